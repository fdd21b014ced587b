// The negotiation data module against the reference server: a new head written with the
// value rules and numbered by the server, its section rows taking the head's new id, a
// refused row shown and the next one written, filters set back, versions copied, the
// substatus list by lead type, and the media list of links and flags.

#include "../vehicles/vhcsalesfixture.h"

#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "vehiclesales/core/vhcnegtables.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"
#include "framework/sessionvalues.h"

#include <QJsonValue>
#include <QScopeGuard>

namespace {

using qiro::vhcneg::TNegValueRule;

// Fixture for the tests that talk to the server. The three groups of plain `TEST`s in between call
// only free functions of `qiro::vhcneg`, so they need neither a login nor this class.
class VhcNegotiationData : public vhcsalestest::VhcSalesSuite
{
protected:
    // Creates the module if need be and returns the shared instance. Calling it twice in a test
    // gives the same object, so tables loaded through one call are still there after the next. The
    // tests log in before they use it.
    TdmVhcNegotiation *module()
    {
        EXPECT_TRUE(EnsureDmVhcNegotiation());
        return TdmVhcNegotiation::Instance();
    }
    // Writes into the current record only. Callers bring the table into `Append()` or `Edit()`
    // first and end with `Post()`.
    static void set(TZMemTable *t, const char *column, const QVariant &value)
    {
        t->FieldByName(QLatin1String(column))->SetValue(value);
    }
    // A head of this test (its own guid) in state 1.
    static void seedHead(int id, const QString &guid, int revision, int state)
    {
        // `%1` fills both the id and the serial number, and `%3` both the revision and the month
        // of creation. `seedHead(18911, "T18911", 2, 1)` gives TN/2026/18911, revision 2, created
        // on 2026-02-01. Later revisions are thus also created later, which the history test
        // needs, and the revision has to stay within 1 to 9 for the date to be valid.
        serverSql(QStringLiteral("insert into vhc_negotiation (id, guid, serial_number, serial_number_prefix, "
                                 "serial_number_revision, state_id, status_id, cus_id, record_create_date) values "
                                 "(%1, '%2', 'TN/2026/%1', 'TN', %3, %4, 1, 6, '2026-0%3-01 10:00:00')")
                      .arg(id)
                      .arg(guid)
                      .arg(revision)
                      .arg(state));
    }
};

// A table of cases: each one puts a value through `NegParamValue` under one rule and states
// whether null or a value must come out.
TEST(VhcNegotiationRules, ValuesAreSentByTheirColumnsRule)
{
    // An invalid QVariant, used as the value of a column that was never filled.
    const QVariant nothing;
    // When `null` is true, `out` is not looked at.
    struct Case
    {
        TNegValueRule rule;
        QVariant in;
        QVariant out;
        bool null;
    } cases[] = {
        {TNegValueRule::Int, 0, {}, true},
        {TNegValueRule::Int, nothing, {}, true},
        {TNegValueRule::Int, 7, 7, false},
        {TNegValueRule::Date, nothing, {}, true},
        {TNegValueRule::Text, nothing, QStringLiteral(""), false},
        {TNegValueRule::Number, nothing, 0.0, false},
        {TNegValueRule::Number, 12.5, 12.5, false},
        {TNegValueRule::TextOrNull, QStringLiteral(""), {}, true},
        {TNegValueRule::TextOrNull, QStringLiteral("A1"), QStringLiteral("A1"), false},
        {TNegValueRule::IntOrMinusOne, nothing, -1, false},
        {TNegValueRule::IntOrMinusOne, 0, -1, false},
        {TNegValueRule::IntOrMinusOne, 4, 4, false},
        {TNegValueRule::IntOrZero, nothing, 0, false},
        {TNegValueRule::HeadId, 0, 55, false},
        {TNegValueRule::HeadId, 12, 12, false},
        {TNegValueRule::Yes, nothing, QStringLiteral("y"), false},
    };
    for (const Case &c : cases) {
        // 55 plays the id of the saved head. Only the `HeadId` rule may use it, and only for a row
        // without a head: 0 becomes 55, while 12 stays 12.
        const QVariant v = qiro::vhcneg::NegParamValue(c.in, c.rule, 55);
        // Null is checked apart from the text, because a null QVariant also turns into an empty
        // string. Without this check `Text`, which must send "", and `TextOrNull`, which must send
        // null, would look the same.
        EXPECT_EQ(v.isNull(), c.null) << int(c.rule) << ' ' << c.in.toString().toStdString();
        if (!c.null) {
            // Compared as text, so the case fixes the value but not the QVariant's inner type.
            EXPECT_EQ(v.toString(), c.out.toString()) << int(c.rule);
        }
    }
    // The head's writer sends its 69 parameters, the substatus as -1 when missing.
    EXPECT_EQ(qiro::vhcneg::NegHeadWriter().params.size(), 69);
}

TEST(VhcNegotiationRules, SectorTaskAndBrandQuestions)
{
    // The result is not the bits of the single answers put together: type 2 alone gives 5 and a
    // repeated type 1 gives 4, which would combine to 5, yet both types together must give 7.
    // Types other than 1 and 2 add nothing, so {0, 3} gives 0.
    EXPECT_EQ(qiro::vhcneg::NegVehicleTypeFlags({1, 2}), 7);
    EXPECT_EQ(qiro::vhcneg::NegVehicleTypeFlags({1, 1}), 4);
    EXPECT_EQ(qiro::vhcneg::NegVehicleTypeFlags({2}), 5);
    EXPECT_EQ(qiro::vhcneg::NegVehicleTypeFlags({0, 3}), 0);
    // The brand may stand anywhere in the list, here second, but a mere beginning of the name such
    // as "Merc" does not count.
    EXPECT_TRUE(qiro::vhcneg::HasMercedesBrand({QStringLiteral("Škoda"), QStringLiteral("Mercedes-Benz")}));
    EXPECT_FALSE(qiro::vhcneg::HasMercedesBrand({QStringLiteral("Merc")}));

    // A fixed day passed in as "today" keeps the answers independent of the clock.
    const QDate today(2026, 3, 10);
    // Each row holds the status, the type id, the type's code and the due time. The last two rows
    // differ only in the day, so they tell apart whether the due date is looked at.
    const QList<qiro::vhcneg::TNegTaskRow> tasks{
        {3, 18002, QStringLiteral("NEGOTIATION_NEXT_CALLBACK"), QDateTime(today, QTime(9, 0))},
        {2, 18001, QStringLiteral("NEGOTIATION_PLAN_PURCHASE"), QDateTime(today, QTime(9, 0))},
        {1, 18003, QStringLiteral("NEGOTIATION_NEXT_NEGOTIOATE"), QDateTime(today.addDays(-1), QTime(9, 0))},
        {1, 18003, QStringLiteral("NEGOTIATION_NEXT_NEGOTIOATE"), QDateTime(today, QTime(0, 0))}};
    // Id 0 together with an empty code asks for no task at all, so the answer is false although
    // the list has rows.
    EXPECT_FALSE(qiro::vhcneg::HasNegTaskIn(tasks, 0, QString(), false, false, today));
    EXPECT_FALSE(qiro::vhcneg::HasNegTaskIn(tasks, 18002, QString(), false, false, today)); // status 3
    // The same task of status 2 counts here and no longer counts in the next question, where only
    // the first flag has changed.
    EXPECT_TRUE(qiro::vhcneg::HasNegTaskIn(tasks, 18001, QString(), false, false, today));
    EXPECT_FALSE(qiro::vhcneg::HasNegTaskIn(tasks, 18001, QString(), true, false, today)); // not open
    // Found by its code, with id 0. Both flags are on, so only the last row fits: status 1 and due
    // today. Its time is 00:00, which shows that the very start of the day already belongs to
    // today.
    EXPECT_TRUE(qiro::vhcneg::HasNegTaskIn(tasks, 0, QStringLiteral("NEGOTIATION_NEXT_NEGOTIOATE"), true, true, today));
    // `mid(0, 3)` cuts off the row that is due today. What remains of type 18003 is yesterday's
    // task, open but not accepted under the second flag.
    EXPECT_FALSE(qiro::vhcneg::HasNegTaskIn(tasks.mid(0, 3), 18003, QString(), true, true, today)); // yesterday
}

// Runs `BuildNegMediaRows` on plain values, so the order of the rows, their captions and their
// media ids are fixed without a server.
TEST(VhcNegotiationRules, TheMediaListHoldsLiveLinksTheFreeTextAndTheSetFlags)
{
    QStringList captions;
    // Caption C1 lands at index 0, so a type's caption is found at type - 1.
    for (int t = 1; t <= 10; ++t)
        captions << QStringLiteral("C%1").arg(t);
    // Seven flags follow the three types that carry names, so index 4 stands for type 4 + 4 = 8.
    // The other six stay empty and must not give a row.
    QStringList flags(7);
    flags[4] = QStringLiteral("y"); // type 8
    // Of the two links the second is marked deleted and has to drop out; the second list of links
    // is empty. One link, the free text and one flag leave three rows.
    const auto rows = qiro::vhcneg::BuildNegMediaRows(
        {{1, QStringLiteral("Internet"), false}, {2, QStringLiteral("Újság"), true}}, {}, QStringLiteral("Kiállítás"),
        flags, captions);
    // An ASSERT, because the lines below index into the rows.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].displayName, QStringLiteral("C1: Internet"));
    EXPECT_EQ(rows[1].typeId, 3);
    EXPECT_EQ(rows[1].displayName, QStringLiteral("C3: Kiállítás"));
    // The free text has no media record and is marked by -1, whereas a flag's row has a null media
    // id, as the last check shows.
    EXPECT_EQ(rows[1].mediaId.toInt(), -1);
    EXPECT_EQ(rows[2].typeId, 8);
    EXPECT_EQ(rows[2].displayName, QStringLiteral("C8"));
    EXPECT_TRUE(rows[2].mediaId.isNull());
}

// Follows a new negotiation from an empty row to the server and back: the head's write brings its
// id, number and guid into the table, and the section's write then uses that id.
TEST_F(VhcNegotiationData, ANewHeadIsNumberedAndItsRowsTakeItsId)
{
    login();
    TdmVhcNegotiation *m = module();
    // Id 0 gives one row with nothing in it rather than an empty table, so there is a record for
    // `Edit()` to work on.
    m->LoadVhcNegotiation(0);
    TZMemTable *head = m->mdVHC_NEGOTIATION;
    ASSERT_EQ(head->RecordCount(), 1);
    // The lead type has to be a column of the empty head too; the loop below then shows that it is
    // null like the others.
    ASSERT_NE(head->FindField(QStringLiteral("mercedes_lead_type")), nullptr);
    for (int i = 0; i < head->FieldCount(); ++i)
        EXPECT_TRUE(head->Fields(i)->IsNull()) << head->Fields(i)->FieldName().toStdString();
    // Only four columns are filled. The others stay null on purpose, so that the checks on the
    // sent parameters show what the value rules make of missing values.
    head->Edit();
    set(head, "SERIAL_NUMBER_PREFIX", QStringLiteral("TN"));
    set(head, "STATUS_ID", 1);
    set(head, "STATE_ID", 1);
    set(head, "CUS_ID", 6);
    head->Post();
    // The vehicle is added while the head has no id yet, and the row itself names no negotiation.
    // The id has to come from the head at the time of writing.
    m->LoadNegVehicles(0);
    m->mdVHC_NEG_VEHICLE->Append();
    set(m->mdVHC_NEG_VEHICLE, "VHC_NEG_VEHICLE_TYPE_ID", 1);
    set(m->mdVHC_NEG_VEHICLE, "BRAND", QStringLiteral("Škoda"));
    m->mdVHC_NEG_VEHICLE->Post();
    // The result is dropped: this only leaves the calls made by loading behind.
    methodsSinceLastLook();

    // The head must be written before its sections, since the vehicle rows need the id that this
    // call brings back.
    m->WriteVhcNegotiation();
    const auto heads = procedureCalls(QStringLiteral("PKG_VHC_NEGOTIATION.WRITE_VHC_NEGOTIATION"));
    m->WriteNegVehicles();
    // Refusals are shown as dialogs, so an empty list means both writes went through. On a failure
    // the messages are printed.
    EXPECT_TRUE(dialogs.records().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(heads.size(), 1);
    // A null id is what asks the server to number a new head.
    EXPECT_TRUE(heads[0].value(QStringLiteral("PID")).isNull());
    // A missing substatus is sent as -1, but a missing range, checked next, as null: the two
    // columns follow different rules.
    EXPECT_EQ(heads[0].value(QStringLiteral("PSUBSTATUS_ID")).toInt(), -1);
    EXPECT_TRUE(heads[0].value(QStringLiteral("PRANGE_ID")).isNull());
    // The head's empty texts go out as empty texts; the vehicle's, as every other write's, as null.
    for (const char *name : {"PGUID", "PMEMO", "PMEDIA_ADVERTISING", "PRECORD_CREATE_USR_NAME"}) {
        // `isString()` is needed because `toString()` gives an empty text for a JSON null as well,
        // so `isEmpty()` alone would let a null pass.
        const QJsonValue v = heads[0].value(QLatin1String(name));
        EXPECT_TRUE(v.isString() && v.toString().isEmpty()) << name;
    }
    const auto vehicles = procedureCalls(QStringLiteral("PKG_VHC_NEGOTIATION.WRITE_VHC_NEG_VEHICLE"));
    ASSERT_EQ(vehicles.size(), 1);
    EXPECT_TRUE(vehicles[0].value(QStringLiteral("PGUID")).isNull());

    // Read from the table and not from the server: the write has to put the new id back into the
    // head's row.
    const int id = head->FieldByName(QStringLiteral("ID"))->AsInteger();
    ASSERT_GT(id, 0);
    const QString serial = head->FieldByName(QStringLiteral("SERIAL_NUMBER"))->AsString();
    EXPECT_TRUE(serial.startsWith(QStringLiteral("TN/"))) << serial.toStdString();
    // The guid was left empty and sent as an empty text, so the value here is the server's own,
    // brought back into the row.
    EXPECT_EQ(head->FieldByName(QStringLiteral("GUID"))->AsString(),
              serverValue(QStringLiteral("select guid from vhc_negotiation where id = %1").arg(id)));
    // The -1 that went out for the substatus is stored as null.
    EXPECT_EQ(serverValue(QStringLiteral("select substatus_id from vhc_negotiation where id = %1").arg(id)),
              QStringLiteral("<null>"));
    // The row is looked up by the head's new id, so this holds only if the vehicle was written
    // under it.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '|' || max(brand) from vhc_neg_vehicle "
                                         "where vhc_negotiation_id = %1")
                              .arg(id)),
              QStringLiteral("1|Škoda"));
    // The vehicle's own id comes back too. The second save below depends on it: without an id the
    // row would be inserted again and the count would be 2.
    EXPECT_GT(m->mdVHC_NEG_VEHICLE->FieldByName(QStringLiteral("ID"))->AsInteger(), 0);

    // A second save updates what the first wrote.
    m->WriteNegVehicles();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_neg_vehicle where vhc_negotiation_id = %1").arg(id)),
              QStringLiteral("1"));
}

// Checks that `WriteNegFinancing` goes on after a refused row, reaches the rows hidden by a filter
// and leaves the filter as it found it.
TEST_F(VhcNegotiationData, ARefusedRowIsShownTheOthersAreWrittenAndTheFilterStays)
{
    seedHead(18901, QStringLiteral("T18901"), 1, 1);
    login();
    TdmVhcNegotiation *m = module();
    m->LoadVhcNegotiation(18901);
    m->LoadNegFinancing(18901);
    TZMemTable *rows = m->mdVHC_NEG_FINANCING;
    // Three rows of 1000000, 2000000 and 3000000. The refused one is in the middle, so a write
    // that stopped at the first refusal would lose the third.
    for (int i = 0; i < 3; ++i) {
        rows->Append();
        set(rows, "FIN_CREDIT_AMOUNT", 1000000 * (i + 1));
        if (i == 1)
            set(rows, "ID", 18999999); // a row the server does not know
        rows->Post();
    }
    // Lets only amounts above 2500000 through, which hides the first two rows.
    rows->OnFilterRecord = [](TDataSet *set, bool &accept) {
        accept = set->FieldByName(QStringLiteral("FIN_CREDIT_AMOUNT"))->AsInteger() > 2500000;
    };
    rows->SetFiltered(true);
    // Runs with the filter on. Both hidden rows must still be handled: one is to be stored and the
    // other is to be refused.
    m->WriteNegFinancing();
    // One dialog for the one refused row.
    EXPECT_EQ(dialogs.records().size(), 1);
    // The inner select sorts by amount, so the joined text does not depend on the order of
    // insertion. The 2000000 is missing because its row was refused.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(fin_credit_amount, ',') from (select fin_credit_amount "
                                         "from vhc_neg_financing where vhc_negotiation_id = 18901 order by 1)")),
              QStringLiteral("1000000,3000000"));
    // The filter is on again after the write and still hides two of the three rows.
    EXPECT_TRUE(rows->Filtered());
    EXPECT_EQ(rows->RecordCount(), 1);

    // A section of a negotiation the server does not know is refused, nothing is written.
    rows->SetFiltered(false);
    // Takes the row of 1000000, which was already stored, and turns it into a new one: the id goes
    // to 0 and the negotiation to 18999, which was never seeded.
    rows->First();
    rows->Edit();
    set(rows, "ID", 0);
    set(rows, "VHC_NEGOTIATION_ID", 18999);
    rows->Post();
    // Any dialog this write brings up is answered with OK.
    dialogs.setDefaultAnswer(mrOk);
    const int before = int(dialogs.records().size());
    m->WriteNegFinancing();
    // Only "more than before" is asked, since the row with the unknown id 18999999 is still in the
    // table and can be refused here as well.
    EXPECT_GT(int(dialogs.records().size()), before);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_neg_financing where vhc_negotiation_id = 18999")),
              QStringLiteral("0"));
}

// Copies a negotiation by `CopyVhcNegotiation` and checks the new head, the old head's state, the
// copied section and the history of the guid.
TEST_F(VhcNegotiationData, ACopyIsTheNewVersionAndTheHistoryIsInCreationOrder)
{
    // Two versions under one guid. The higher revision has the lower id, so a history sorted by id
    // would start with revision 2 and not pass for one sorted by creation.
    seedHead(18911, QStringLiteral("T18911"), 2, 1);
    seedHead(18912, QStringLiteral("T18911"), 1, 2);
    serverSql(QStringLiteral("insert into vhc_neg_compensation (id, guid, vhc_negotiation_id, brand, tachometer_state) "
                             "values (18911, 'C18911', 18911, 'Opel', 150000)"));
    login();
    TdmVhcNegotiation *m = module();
    // The id is passed by reference: it goes in as the version to copy and comes out as the new
    // one. After a refusal it stays unchanged, and one dialog is shown.
    int id = 18912;
    m->CopyVhcNegotiation(id); // an archived version is not copied
    EXPECT_EQ(id, 18912);
    EXPECT_EQ(dialogs.records().size(), 1);

    id = 18911;
    m->CopyVhcNegotiation(id);
    // An ASSERT, because everything below reads the copy through this id.
    ASSERT_NE(id, 18911);
    // The copy is in state 1, its revision is 2 + 1 = 3, and it keeps the guid, which is what ties
    // the versions together.
    EXPECT_EQ(serverValue(QStringLiteral("select state_id || '|' || serial_number_revision || '|' || guid from "
                                         "vhc_negotiation where id = %1")
                              .arg(id)),
              QStringLiteral("1|3|T18911"));
    // The source moves from state 1 to 2, so only the copy is left in state 1.
    EXPECT_EQ(serverValue(QStringLiteral("select state_id from vhc_negotiation where id = 18911")), QStringLiteral("2"));
    // The section's rows are copied with the head and can be loaded under the new id.
    m->LoadNegCompensation(id);
    ASSERT_EQ(m->mdVHC_NEG_COMPENSATION->RecordCount(), 1);
    // The server's `tachometer_state` is named ODOMETER_READING in the module's table.
    EXPECT_EQ(m->mdVHC_NEG_COMPENSATION->FieldByName(QStringLiteral("ODOMETER_READING"))->AsInteger(), 150000);
    // The copied row keeps its guid, although it belongs to another head now.
    EXPECT_EQ(m->mdVHC_NEG_COMPENSATION->FieldByName(QStringLiteral("GUID"))->AsString(), QStringLiteral("C18911"));

    m->LoadNegHistory(QStringLiteral("T18911"));
    QStringList revisions;
    for (m->mdVHC_NEG_HISTORY->First(); !m->mdVHC_NEG_HISTORY->Eof(); m->mdVHC_NEG_HISTORY->Next())
        revisions << m->mdVHC_NEG_HISTORY->FieldByName(QStringLiteral("SERIAL_NUMBER_REVISION"))->AsString();
    // Creation order: 18912 of January, 18911 of February, then the copy.
    EXPECT_EQ(revisions, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

// The same list is loaded with and without a lead type on the loaded head, into the module's own
// table and into the search table.
TEST_F(VhcNegotiationData, SubstatusesFollowTheLeadType)
{
    seedHead(18921, QStringLiteral("T18921"), 1, 1);
    // The lead type is not stored in the head's record but as a named value under the
    // negotiation's guid, so it has to be seeded separately.
    serverSql(QStringLiteral("insert into table_str_value (table_name, data_name, record_guid, str_value) values "
                             "('VHC_NEGOTIATION', 'MERCEDES_LEAD_TYPE', 'T18921', 'F')"));
    login();
    TdmVhcNegotiation *m = module();
    // Joins the ids in the table's order, so each comparison checks the order as well as the
    // contents.
    auto codes = [m](TZMemTable *t) {
        QStringList ids;
        for (t->First(); !t->Eof(); t->Next())
            ids << t->FieldByName(QStringLiteral("ID"))->AsString();
        return ids.join(u',');
    };
    m->LoadVhcNegotiation(0); // no lead type
    m->LoadNegSubstatuses(1);
    EXPECT_EQ(codes(m->mdVHC_NEG_SUBSTATUS), QStringLiteral("1,2,3"));
    // The second argument names the table to fill; without it the rows go to
    // `mdVHC_NEG_SUBSTATUS`.
    m->LoadNegSubstatuses(0, m->mdVHC_NEG_SUBSTATUS_SEARCH);
    EXPECT_EQ(codes(m->mdVHC_NEG_SUBSTATUS_SEARCH), QStringLiteral("1,2,3,4,5,6,7"));
    m->LoadVhcNegotiation(18921);
    // Loading the head has made its lead type current, and the next load of substatuses follows
    // it.
    EXPECT_EQ(GetMercedesLeadType(), QStringLiteral("F"));
    // The argument is 0 as for the search list, which had all seven, but with lead type F only 4
    // and 5 remain.
    m->LoadNegSubstatuses(0);
    EXPECT_EQ(codes(m->mdVHC_NEG_SUBSTATUS), QStringLiteral("4,5"));
}

// Links are read for all versions of a guid, yet each is written back under the version it belongs
// to.
TEST_F(VhcNegotiationData, LinksOfEveryVersionAreListedAndWrittenWithTheirVersion)
{
    // The link seeded below hangs on the older version, 18930, while the test works with 18931.
    seedHead(18930, QStringLiteral("T18930"), 1, 2);
    seedHead(18931, QStringLiteral("T18930"), 2, 1);
    serverSql(QStringLiteral("insert into media_advertising_link (id, media_id, action_source_id, vhc_negotiation_id) "
                             "values (18930, 2, 2, 18930)"));
    // The free text and one flag sit on the head itself, so the media list has to join them with
    // the links from their own table.
    serverSql(QStringLiteral("update vhc_negotiation set media_others = 'Autószalon', media_importer_lead = 'y' "
                             "where id = 18931"));
    login();
    TdmVhcNegotiation *m = module();
    m->LoadVhcNegotiation(18931);
    // Asked for by guid and not by id; by the id of the loaded head the older version's link would
    // be missed.
    m->LoadAdvertisingLinks(QStringLiteral("T18930"));
    m->LoadCustRecommLinks(QStringLiteral("T18930"));
    ASSERT_EQ(m->mdMEDIA_ADVERTISING_LINK->RecordCount(), 1);
    TdmVhcNegotiation::AppendAdvertisingLink(m->mdMEDIA_ADVERTISING_LINK, 18931, 1, QStringLiteral("Internet"));
    // Back to the seeded link, as the appended one is the current record. It is marked as deleted
    // and not removed, so the write still has a row to tell the server about.
    m->mdMEDIA_ADVERTISING_LINK->First();
    m->mdMEDIA_ADVERTISING_LINK->Edit();
    set(m->mdMEDIA_ADVERTISING_LINK, "DELETED", QStringLiteral("Y"));
    m->mdMEDIA_ADVERTISING_LINK->Post();
    // Works on the rows in memory: the new link is shown before it has been written, and the one
    // just marked is left out.
    m->BuildMediaList();
    QStringList shown;
    for (m->mdVHC_NEG_MEDIA->First(); !m->mdVHC_NEG_MEDIA->Eof(); m->mdVHC_NEG_MEDIA->Next())
        shown << m->mdVHC_NEG_MEDIA->FieldByName(QStringLiteral("MEDIA_DISPLAY_NAME"))->AsString();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Hirdetés: Internet"), QStringLiteral("Egyéb: Autószalon"),
                                  QStringLiteral("Importőr lead")}));
    m->WriteMediaLinks();
    EXPECT_TRUE(dialogs.records().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // The query covers both versions, so a link moved or copied to 18931 would show up. The old
    // one stays with 18930 and is only marked.
    EXPECT_EQ(serverValue(QStringLiteral("select vhc_negotiation_id || '|' || deleted from media_advertising_link "
                                         "where action_source_id = 2 and vhc_negotiation_id in (18930, 18931)")),
              QStringLiteral("18930|Y"));
    // The new link went to the version given when it was appended, with no deletion mark.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from media_advertising_link where action_source_id = 1 and "
                                         "vhc_negotiation_id = 18931 and deleted is null")),
              QStringLiteral("1"));
}

// Brand names are compared exactly, and a switch changes the session's brand without a call to the
// server. The end of the test checks the loading of a customer into a table of the caller's.
TEST_F(VhcNegotiationData, BrandsAreFoundByTheirExactNameAndSwitchOnlyTheSessionsBrand)
{
    login();
    TDataSource *source = base->GetSystemBrandsDS(dm->CurrentSiteId());
    ASSERT_TRUE(source && source->DataSet() && source->DataSet()->Active());
    TDataSet *brands = source->DataSet();
    QString other;
    int otherId = 0;
    // Takes the first brand that is not the current one, so the switch below is a real change. The
    // site needs at least two brands; the ASSERT after the loop stops the test otherwise.
    for (brands->First(); !brands->Eof(); brands->Next())
        if (brands->FieldByName(QStringLiteral("brand_id"))->AsInteger() != dm->CurrentBrandId()) {
            other = brands->FieldByName(QStringLiteral("brand"))->AsString();
            otherId = brands->FieldByName(QStringLiteral("brand_id"))->AsInteger();
            break;
        }
    ASSERT_FALSE(other.isEmpty());
    EXPECT_TRUE(TdmVhcNegotiation::SiteHasBrand(other));
    // Changes the case in either direction: "Ford" would be asked as "ford", and a name already in
    // lower case in capitals. The same name in another case must not be found.
    EXPECT_FALSE(TdmVhcNegotiation::SiteHasBrand(other.toLower() == other ? other.toUpper() : other.toLower()));
    EXPECT_FALSE(TdmVhcNegotiation::SiteHasBrand(QString()));
    const int before = dm->CurrentBrandId();
    // An unknown name leaves the current brand as it is.
    TdmVhcNegotiation::SwitchSessionBrand(QStringLiteral("Nincs ilyen márka"));
    EXPECT_EQ(dm->CurrentBrandId(), before);
    methodsSinceLastLook();
    TdmVhcNegotiation::SwitchSessionBrand(other);
    EXPECT_EQ(dm->CurrentBrandId(), otherId);
    // The new brand is already in force here, yet no `set_session_brand` went out.
    EXPECT_FALSE(methodsSinceLastLook().contains(QStringLiteral("ClientSupportInterface.set_session_brand")));

    // A party of id 0 leaves the caller's rows as they were.
    TZMemTable rows;
    // The rows go into the table passed in, so the caller keeps them independently of the module's
    // own tables.
    module()->LoadCustomer(6, &rows);
    ASSERT_EQ(rows.RecordCount(), 1);
    module()->LoadCustomer(0, &rows);
    EXPECT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Nagy Bt."));
}

// Reads orders into one table that is filled again each time; a count of 1 after a second load
// also shows that the old row was replaced.
TEST_F(VhcNegotiationData, OrdersAreReadWithTheirCarNewOnesAlsoWithout)
{
    login();
    // A new order with its car, a new one without a car, a used one without a car; the car
    // is found by the order's guid.
    serverSql(QStringLiteral("insert into car (car_id, car_guid, lic_plate_num, vin_number, modell, fuel_id) values "
                             "(18501, 'NEG-T-CAR-18501', 'TNT-185', 'VF1TESTNEG0018501', 'Kuga', 1)"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, model_id, car_guid, model_code) values "
                             "(18501, 18501, 'T-18501', 'new', 1, 2, 'NEG-T-CAR-18501', 'KG-24'), "
                             "(18502, 18502, 'T-18502', 'new', 1, 1, null, 'FC-23'), "
                             "(18503, 18503, 'T-18503', 'used', 1, 1, 'NEG-T-NO-CAR', null)"));
    // The colour's name and code come from this option of the order. It carries no colour id, so
    // COLOR_ID stays null below.
    serverSql(QStringLiteral("insert into ncar_options_price (options_price_id, basic_data_id, options_type, "
                             "options_name, options_code) values (18501, '18501', 'C', 'Magnetic szürke', 'J7')"));
    TdmVhcNegotiation *m = module();
    TZMemTable rows;
    // Holds `rows` by reference, so it reads whatever the latest load has put there.
    auto text = [&rows](const char *c) { return rows.FieldByName(QLatin1String(c))->AsString(); };

    m->LoadNewVehicle(QStringLiteral("18501"), &rows);
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("CAR_ID"))->AsInteger(), 18501);
    EXPECT_EQ(text("LIC_PLATE_NO"), QStringLiteral("TNT-185"));
    EXPECT_EQ(text("MODEL"), QStringLiteral("Kuga"));
    EXPECT_EQ(text("MODEL_CODE"), QStringLiteral("KG-24"));
    EXPECT_EQ(text("COLOR"), QStringLiteral("Magnetic szürke"));
    EXPECT_EQ(text("COLOR_CODE"), QStringLiteral("J7"));
    EXPECT_TRUE(rows.FieldByName(QStringLiteral("COLOR_ID"))->IsNull());

    // Without a car: the order's descriptions, the car's columns empty.
    m->LoadNewVehicle(QStringLiteral("18502"), &rows);
    ASSERT_EQ(rows.RecordCount(), 1);
    // This order names its model only by `model_id` 1, so the text has to be looked up.
    EXPECT_EQ(text("MODEL"), QStringLiteral("Focus"));
    EXPECT_EQ(text("MODEL_CODE"), QStringLiteral("FC-23"));
    EXPECT_TRUE(rows.FieldByName(QStringLiteral("CAR_ID"))->IsNull());
    EXPECT_TRUE(text("VIN_NUMBER").isEmpty());

    // A used order is read only with its car.
    m->LoadUsedVehicle(QStringLiteral("18501"), &rows);
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(text("VIN_NUMBER"), QStringLiteral("VF1TESTNEG0018501"));
    EXPECT_EQ(text("MODEL"), QStringLiteral("Kuga"));
    // This order has a car guid, but no car with it exists, so the table ends up empty.
    m->LoadUsedVehicle(QStringLiteral("18503"), &rows);
    EXPECT_EQ(rows.RecordCount(), 0);

    // An empty key leaves the rows as they were.
    m->LoadNewVehicle(QStringLiteral("18502"), &rows);
    // The table was filled again just before: after the used order it was empty, and kept rows
    // could not have been told from none.
    m->LoadUsedVehicle(QString(), &rows);
    m->LoadNewVehicle(QString(), &rows);
    EXPECT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(text("MODEL_CODE"), QStringLiteral("FC-23"));
}

TEST_F(VhcNegotiationData, TheDealsListNamesTheVehicleTypeInTheDefaultLanguage)
{
    login();
    // Gives vehicle type 1 a second name in language 2, so a list that followed the session's
    // language would show "New vehicle".
    serverSql(QStringLiteral("insert into params_name values ('VHC_NEG_VEHICLE_TYPE', 2, 1, NULL, 'New vehicle', "
                             "NULL)"));
    serverSql(QStringLiteral("insert into car (car_id, car_guid, lic_plate_num) values (18521, '18521', 'NYE-521')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, customer_id, customer_status) values "
                             "(18521, '18521', 'T-18521', 'new', 1, 18521, 1)"));
    // Removes the extra name however the test is left, including the early return of a failed
    // ASSERT.
    const auto cleanUp = qScopeGuard([] {
        serverSql(QStringLiteral("delete from params_name where table_id = 'VHC_NEG_VEHICLE_TYPE' and lang_id = 2"));
    });
    // A session whose texts are in the second language.
    struct SecondLanguage : qiro::SessionValues
    {
        // Languages count from 0 here, so 1 goes with `lang_id` 2.
        int ActiveLanguage() const override { return 1; }
    };
    const auto previous = qiro::SetSessionValues(std::make_shared<const SecondLanguage>());
    TdmVhcNegotiation *m = module();
    m->LoadNegSales(18521, 0);
    // Put back straight after the load and before the first ASSERT, which could leave the test
    // with the other session values still set.
    qiro::SetSessionValues(previous);
    TZMemTable *deals = m->mdVHC_NEG_SALES;
    // Also moves to the row found, which the checks below read.
    ASSERT_TRUE(deals->Locate(QStringLiteral("OWN_ORDER_NUMBER"), QStringLiteral("T-18521"), {}));
    EXPECT_EQ(deals->FieldByName(QStringLiteral("VEHICLE_TYPE_NAME"))->AsString(), QStringLiteral("Új jármű"));
    EXPECT_EQ(deals->FieldByName(QStringLiteral("VEHICLE_TYPE_ID"))->AsInteger(), 1);
}

// Two subjects: a lead written, read again and turned into customers, and then two rating lookups
// that must not share a data set.
TEST_F(VhcNegotiationData, TheLeadRoundTripsByTheNegotiationsGuidAndCrmListsAreIndependent)
{
    seedHead(18941, QStringLiteral("T18941"), 1, 1);
    login();
    TdmVhcNegotiation *m = module();
    m->LoadVhcNegotiation(18941);
    m->LoadLmsData(18941);
    EXPECT_EQ(m->mdFORDCZ_LMS_REJECTION->RecordCount(), 2);
    EXPECT_EQ(m->mdFORDCZ_LMS_SALE_MAN->RecordCount(), 2);
    ASSERT_EQ(m->mdVHC_NEG_LMS->RecordCount(), 1); // no lead yet: one empty row to edit
    TZMemTable *lead = m->mdVHC_NEG_LMS;
    lead->Edit();
    set(lead, "SURENAME", QStringLiteral("Szabó"));
    set(lead, "FORENAME", QStringLiteral("Péter"));
    set(lead, "FIRM_FLAG", QStringLiteral("True"));
    set(lead, "COMPANY", QStringLiteral("Szabó és Társa Kft."));
    lead->Post();
    m->WriteLmsData();
    // The head was loaded by its id, but the lead is stored under the negotiation's guid. `nvl`
    // makes the lead id, which was never set, visible as "-".
    EXPECT_EQ(serverValue(QStringLiteral("select surename || '|' || company || '|' || nvl(lead_id, '-') from "
                                         "fordcz_lms_lead where negotiation_guid = 'T18941'")),
              QStringLiteral("Szabó|Szabó és Társa Kft.|-"));
    // Loads again, so the name checked next comes from the server and not from the edited row.
    m->LoadLmsData(18941);
    EXPECT_EQ(m->mdVHC_NEG_LMS->FieldByName(QStringLiteral("FORENAME"))->AsString(), QStringLiteral("Péter"));
    int customer = 0, contact = 0;
    // Both ids go in as 0 and come back filled. With the firm flag set, the company becomes the
    // customer and the person the contact, named surname first.
    m->ProcessCustomerFromLead(customer, contact);
    EXPECT_EQ(serverValue(QStringLiteral("select cus_name from customer where cus_id = %1").arg(customer)),
              QStringLiteral("Szabó és Társa Kft."));
    EXPECT_EQ(serverValue(QStringLiteral("select cus_name from customer where cus_id = %1").arg(contact)),
              QStringLiteral("Szabó Péter"));

    // Parent of what the lookups create, which is deleted along with it.
    QObject owner;
    TDataSource *first = m->CreateOpportunityRatingLookup(&owner);
    TDataSource *second = m->CreateOpportunityRatingLookup(&owner);
    ASSERT_TRUE(first && second);
    // Each call has its own data set, so closing or moving in one list leaves the other alone, as
    // the closing of the first shows.
    EXPECT_NE(first->DataSet(), second->DataSet());
    EXPECT_EQ(first->DataSet()->RecordCount(), 3);
    first->DataSet()->Close();
    EXPECT_EQ(second->DataSet()->RecordCount(), 3);
    const QObjectList holders = owner.children();
    // Each lookup adds one child to the owner, and their names share a beginning but must differ.
    ASSERT_EQ(holders.size(), 2);
    EXPECT_NE(holders[0]->objectName(), holders[1]->objectName());
    EXPECT_TRUE(holders[0]->objectName().startsWith(QStringLiteral("ds_get_crm_opportunity_rating")));
}

} // namespace
