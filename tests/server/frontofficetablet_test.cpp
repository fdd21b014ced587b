// The tablet check's item calls on the reference server: an item's outcome replaces its
// proposals and refuses unknown states, decisions and dates, and any change once its job
// stands on the repair order; a copy's items are made again only without proposals; the
// e-catalogue load is a job of the caller that the dialog's end deletes.

#include "servertest.h"

using namespace qiro::test;

namespace {

// Success means an empty error message in the reply. Stored effects are checked apart from this,
// with queries, which matters most after refused calls.
bool tabletOk(const QJsonObject &reply)
{
    return errorMessage(reply).isEmpty();
}

// Holds the seeded checklist, a builder for saves and proposals, and a query that shows an item's
// proposals as text. The tests compare that text before and after a call to see whether anything
// changed.
class FrontOfficeTabletTest : public LoggedInTest
{
protected:
    // Builds definition 15995 with header 159951 and two items under it, and repair order 159950
    // with its copy 159955. The copy holds items 159956 and 159957 but no header, so a regenerated
    // copy can be told from the seeded one. Rows are inserted parents first, and the function is
    // void because ASSERT_TRUE returns from it on failure.
    void seed()
    {
        // The tablet fills in the checklist under the repair order's edit right.
        for (const char *sql :
             {"insert into zsm_user_right (user_id, function_code) values (1, 'workform_edit')",
              "insert into workform (wkf_id, visit_date) values (159950, '2026-12-18 00:00:00')",
              "insert into checklist (checklist_id, sablon_kind) values (15995, 1)",
              "insert into checklist_item (checklist_item_id, checklist_id, position, header, ref_id, "
              "item_type_id) "
              "values (159951, 15995, 1, 'y', 0, 0), (159952, 15995, 2, null, 159951, 3), (159953, 15995, 3, "
              "null, "
              "159951, 1)",
              "insert into wkf_checklist (wkf_checklist_id, wkf_id, checklist_id) values (159955, 159950, "
              "15995)",
              "insert into wkf_checklist_item (id, wkf_checklist_id, checklist_item_id, position, header, "
              "ref_id, "
              "item_type_id, name) values (159956, 159955, 159952, 2, null, 159951, 3, 'Fékbetét'), (159957, "
              "159955, 159953, 3, null, 159951, 1, 'Izzók')"})
            ASSERT_TRUE(tabletOk(client->seedSql(QString::fromLatin1(sql)))) << sql;
    }
    // The arguments are positional, so their order in the array is part of the call. The text is
    // fixed to "szöveg", which the first test expects back in string_value. A default QJsonValue
    // is sent as null for no number.
    QJsonObject saveItem(int id, const QString &state, const QString &date, const QJsonValue &number,
                         const QJsonArray &jobs)
    {
        return client->call(QStringLiteral("EvhcInterfaceGUI.tabletSaveItemData"),
                            QJsonArray{id, state, date, number, QStringLiteral("szöveg"), jobs});
    }
    // Builds one proposal with fixed texts and prices. The defaults mean "not given": reason 0 and
    // empty contact and calculated strings all come back as null from jobs().
    static QJsonObject job(const QString &name, const QString &realize, int reason = 0,
                           const QString &contact = QString(), const QString &calculated = QString())
    {
        return QJsonObject{{QStringLiteral("TEXT"), QStringLiteral("megjegyzés")},
                           {QStringLiteral("JOB_NAME"), name},
                           {QStringLiteral("FCJ_CODE"), QString()},
                           {QStringLiteral("NETTO"), 1000},
                           {QStringLiteral("BRUTTO"), 1270},
                           {QStringLiteral("REALIZE"), realize},
                           {QStringLiteral("CONTACT_DATE"), contact},
                           {QStringLiteral("DENIAL_REASON_ID"), reason},
                           {QStringLiteral("CALCULATED_FCJ_PRICE"), calculated}};
    }
    // Returns the item's proposals in item_no order, with the contact date cut to its first ten
    // characters. The calculated flag lives in the price table, so it is fetched by a subquery,
    // which yields null without dropping the proposal when there is no price row.
    QString jobs(int item)
    {
        return rowsOf(client->sql(
            QStringLiteral(
                "select j.item_no, j.job_name, j.realize, j.denial_reason_id, substr(j.contact_date, 1, "
                "10), (select p.calculated_fcj_price from wkf_checklist_job_price p where "
                "p.wkf_checklist_job_id = j.wkf_checklist_job_id) from wkf_checklist_job j where "
                "j.wkf_checklist_item_id = %1 order by j.item_no")
                .arg(item)));
    }
};

} // namespace

// One item goes through two accepted saves, a series of refused ones, and a last refusal once a
// job points to its proposal. From the second save on, the expected proposals stay the same to the
// end.
TEST_F(FrontOfficeTabletTest, AnItemsOutcomeReplacesItsProposalsAndIsRefusedOnceOnTheRepairOrder)
{
    seed();
    ASSERT_TRUE(tabletOk(saveItem(159956, QStringLiteral("e"), QStringLiteral("2026.12.20."), 2.5,
                                  QJsonArray{job(QStringLiteral("Egy"), QStringLiteral("y")),
                                             job(QStringLiteral("Kettő"), QStringLiteral("d"), 0,
                                                 QStringLiteral("2027.03.22."), QStringLiteral("y"))})));
    // The date is sent as 2026.12.20. with a closing dot and stored with dashes; the number and
    // text are kept as sent.
    EXPECT_EQ(rowsOf(client->sql(QStringLiteral("select checked, substr(date_value, 1, 10), number_value, "
                                                "string_value from wkf_checklist_item where id = 159956"))),
              QStringLiteral("[[\"e\",\"2026-12-20\",2.5,\"szöveg\"]]"));
    // Proposals are numbered from 1 in the order they were sent.
    EXPECT_EQ(jobs(159956),
              QStringLiteral("[[1,\"Egy\",\"y\",null,null,null],[2,\"Kettő\",\"d\",null,\"2027-03-22\","
                             "\"y\"]]"));
    // A shorter list shows replacement best: two proposals were stored, and if saving merged or
    // appended, "Egy" or "Kettő" would still appear beside the new one. The given reason 7 is
    // stored, unlike the 0 before it.
    ASSERT_TRUE(tabletOk(saveItem(159956, QStringLiteral("w"), QString(), QJsonValue(),
                                  QJsonArray{job(QStringLiteral("Csak ez"), QStringLiteral("n"), 7)})));
    EXPECT_EQ(jobs(159956), QStringLiteral("[[1,\"Csak ez\",\"n\",7,null,null]]"))
        << "the proposals are replaced";

    // Unknown states, decisions and dates change nothing.
    const struct
    {
        // The first two rows vary the item's state, the third its date, the fourth the proposal's
        // decision and the fifth its contact date. The third date is refused for its form: dashes
        // are how dates are stored, but the call takes them with dots.
        const char *state, *date, *realize, *contact;
    } bad[] = {{"x", "", "y", ""},
               {"ok", "", "y", ""},
               {"y", "2026-12-20", "y", ""},
               {"y", "", "z", ""},
               {"y", "", "d", "jövő héten"}};
    // The strings are read as UTF-8 because the last contact text has letters outside ASCII. The
    // loop doesn't stop at a failure, and the message prints the whole row.
    for (const auto &b : bad)
        EXPECT_FALSE(
            tabletOk(saveItem(159956, QString::fromUtf8(b.state), QString::fromUtf8(b.date), QJsonValue(),
                              QJsonArray{job(QStringLiteral("Rossz"), QString::fromUtf8(b.realize), 0,
                                             QString::fromUtf8(b.contact))})))
            << b.state << " " << b.date << " " << b.realize << " " << b.contact;
    // Checked once after the loop, this covers all the rows: had any refused save been written,
    // "Rossz" would have taken the place of "Csak ez".
    EXPECT_EQ(jobs(159956), QStringLiteral("[[1,\"Csak ez\",\"n\",7,null,null]]"));
    EXPECT_FALSE(tabletOk(saveItem(159999, QStringLiteral("y"), QString(), QJsonValue(), QJsonArray())))
        << "no such item";

    // Its job on the repair order keeps the item as it is.
    ASSERT_TRUE(tabletOk(client->seedSql(QStringLiteral(
        "insert into job (job_id, wkf_id, job_name, wkf_checklist_job_id) select 159958, 159950, 'Csak ez', "
        "wkf_checklist_job_id from wkf_checklist_job where wkf_checklist_item_id = 159956"))));
    // The list is empty, so accepting this save would delete the proposal that the job row now
    // refers to.
    EXPECT_FALSE(tabletOk(saveItem(159956, QStringLiteral("y"), QString(), QJsonValue(), QJsonArray())));
    EXPECT_EQ(jobs(159956), QStringLiteral("[[1,\"Csak ez\",\"n\",7,null,null]]"));
}

// Regenerating is tried twice on the same copy, first with a proposal on one item and then with
// none. The save in between is what changes the outcome.
TEST_F(FrontOfficeTabletTest, TheItemsAreMadeAgainOnlyWithoutProposals)
{
    seed();
    const auto regenerate = [this] {
        return client->call(QStringLiteral("EvhcInterfaceGUI.tabletReGenerateChecklistItems"),
                            QJsonArray{159955, 15995, 1});
    };
    // One proposal on a single item, 159957, is enough to block regeneration of the whole copy.
    ASSERT_TRUE(tabletOk(saveItem(159957, QStringLiteral("e"), QString(), QJsonValue(),
                                  QJsonArray{job(QStringLiteral("Izzócsere"), QStringLiteral("y"))})));
    EXPECT_FALSE(tabletOk(regenerate()));
    // The state "e" is still there, so the refused call didn't rebuild the items before it gave
    // up.
    EXPECT_EQ(rowsOf(client->sql(QStringLiteral("select checked from wkf_checklist_item where id = 159957"))),
              QStringLiteral("[[\"e\"]]"));
    // Saving an empty list removes the proposal but sends the state "e" again. The item is
    // therefore still checked when the copy is made again, and the blank states below can't come
    // from this save.
    ASSERT_TRUE(tabletOk(saveItem(159957, QStringLiteral("e"), QString(), QJsonValue(), QJsonArray())));
    // The call in the message runs just when the assertion fails, so a passing test regenerates
    // once here.
    ASSERT_TRUE(tabletOk(regenerate())) << errorMessage(regenerate()).toStdString();
    // The seeded copy had two items and this one has three, because the header 159951 now comes
    // from the definition. A null state is shown as "-", which proves that the earlier "e" is
    // gone.
    EXPECT_EQ(rowsOf(client->sql(QStringLiteral("select checklist_item_id, coalesce(checked, '-') from "
                                                "wkf_checklist_item where wkf_checklist_id = 159955 order by "
                                                "position"))),
              QStringLiteral("[[159951,\"-\"],[159952,\"-\"],[159953,\"-\"]]"))
        << "the definition's items, the header first, none checked";
}

// Follows one load through its life: started, recorded under its id, then deleted and stopped. A
// second load in between shows that ids are not shared.
TEST_F(FrontOfficeTabletTest, TheCatalogueLoadIsTheCallersJobUntilItIsDeleted)
{
    // The VIN is sent in small letters on purpose, as the stored row is expected in capitals.
    const QJsonObject started =
        client->call(QStringLiteral("EvhcInterfaceGUI.tabletLoadFCJCodesFromECATById"),
                     QJsonArray{QStringLiteral("wf0xxxgcdx8e12345"), 159952});
    ASSERT_TRUE(tabletOk(started)) << errorMessage(started).toStdString();
    // The job id is the first element of the result array. A reply without one gives an empty
    // string here instead of an error, so the next assertion has to catch it before the id goes
    // into the queries.
    const QString id = started.value(QStringLiteral("result")).toArray().at(0).toString();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(
        rowsOf(client->sql(
            QStringLiteral("select vin, checklist_item_id from fo_ecat_job where job_id = '%1'").arg(id))),
        QStringLiteral("[[\"WF0XXXGCDX8E12345\",159952]]"));
    // This repeats the VIN and item of the first load, so that a server handing back the existing
    // job for equal input would be noticed.
    const QJsonObject second = client->call(QStringLiteral("EvhcInterfaceGUI.tabletLoadFCJCodesFromECATById"),
                                            QJsonArray{QStringLiteral("WF0XXXGCDX8E12345"), 159952});
    EXPECT_NE(second.value(QStringLiteral("result")).toArray().at(0).toString(), id)
        << "every load is a job of its own";
    ASSERT_TRUE(tabletOk(
        client->call(QStringLiteral("EvhcInterfaceGUI.tabletDeleteWkfChecklistFCJCodes"), QJsonArray{id})));
    // Stopping still succeeds after the load's codes were deleted, and it is called with the same
    // id.
    ASSERT_TRUE(tabletOk(client->call(QStringLiteral("jobs.stop"), QJsonArray{id})));
    EXPECT_EQ(
        rowsOf(client->sql(QStringLiteral("select count(*) from fo_ecat_job where job_id = '%1'").arg(id))),
        QStringLiteral("[[0]]"));
    // The row in fo_ecat_job is gone by now, yet the job's state can still be asked for by id.
    // Here the result is a plain string, not an array as in the reply to the load.
    EXPECT_EQ(
        client->call(QStringLiteral("jobs.state"), QJsonArray{id}).value(QStringLiteral("result")).toString(),
        QStringLiteral("stopped"));
}
