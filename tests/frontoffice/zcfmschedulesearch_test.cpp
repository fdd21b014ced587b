// The planner's appointment search and bulk workplace change against the reference
// server: slots found by name, plate and any of their texts in either case within the
// period, deleted ones never, a slot without workplace with an empty one, the typed
// texts sent only as parameters, the chosen slot handed back; the bulk change refused
// with an input missing, asked first, then moving the interval's uncalled slots of every
// desk of the workplace to the new workplace and worker and staying open. Every case
// uses service types, desks, workers and slots of its own.
#include "../masterdata/registertestsupport.h"

#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "frontoffice/reception/zcfmchangeterminal.h"
#include "frontoffice/reception/zcfmschedulesearch.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QSet>
#include <QTimeEdit>

using namespace registertest;

namespace {

// Fixture for the appointment search dialog. The cases seed through serverSql, drive the real
// dialog and read its grid back, so the query, the parameter passing and the display order are all
// checked together. The seed uses fixed ids from 17901 up, which is what lets shown() tell its own
// rows from others.
class ZcfmScheduleSearch : public RegisterTest
{
protected:
    // Two service types with a desk each; slots of days relative to today.
    void seedSlots()
    {
        serverSql(QStringLiteral("insert into zcfm_service_type (service_type_id) values (17901), (17902)"));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('ZCFM_SERVICE_TYPE', 1, 17901, 'Keresett szerviz 17901'), ('ZCFM_SERVICE_TYPE', 1, "
                                 "17902, 'Keresett alkatrész 17902')"));
        // Only one desk is seeded, and slot 17902 is not given it. That slot must still be found,
        // so a search that dropped slots without a matching desk would fail the cases expecting
        // 17902.
        serverSql(QStringLiteral("insert into terminal (terminal_id, computer_name, zcfm_display_name) values (17901, "
                                 "'K17901', 'Pult K17')"));
        // Days are counted from the same clock that the cases compare the dialog's default period
        // with, which runs from 3 days back to 30 days ahead. Offsets 1 and 2 therefore fall
        // inside it and -10 falls outside, whatever day the test runs.
        const QDate today = qiro::ClockNow().date();
        const auto day = [&today](int offset) { return today.addDays(offset).toString(Qt::ISODate); };
        // Each slot has one distinguishing property: 17901 fills nearly every text column, 17902
        // has a lower-case plate, a quote in the name and no desk, 17903 is deleted but otherwise
        // matches the plate and period, and 17904 lies before the default period. The doubled
        // quote is SQL escaping, so the stored name is O'Neil. The first day replaces both places
        // marked %1.
        serverSql(QStringLiteral(
                      "insert into zcfm_queue (queue_id, service_type_id, schedule_date, terminal_id, temp_lic_plate_num, "
                      "temp_cus_name, temp_cus_tel, temp_model, temp_motortype, customer_memo, other_memo, record_deleted) "
                      "values (17901, 17901, '%1 10:00:00', 17901, 'SRS-701', 'Keresett Kálmán', '+36301117901', "
                      "'Octavia', 'CRKB', 'Fékcsere', null, null), (17902, 17902, '%2 11:30:00', null, 'srs-702', "
                      "'O''Neil Mária', null, 'Fabia', null, null, 'Csereautó', null), (17903, 17901, '%1 12:00:00', "
                      "17901, 'SRS-703', 'Törölt Tamás', null, null, null, null, null, 'Y'), (17904, 17901, "
                      "'%3 09:00:00', 17901, 'SRS-704', 'Régi Rita', null, null, null, null, null, null)")
                      .arg(day(1), day(2), day(-10)));
    }

    // The seeded slots the search shows, in its order.
    static QList<int> shown(TZCFM_schedule_search_frm &w)
    {
        // The ids are collected in grid order, so a comparison with an expected list checks the
        // sorting as well as the matches.
        QList<int> ids;
        TDataSet *rows = w.cxg_searchTV1->DataSource()->DataSet();
        for (int r = 0; r < w.cxg_searchTV1->model()->rowCount(); ++r) {
            // A grid row number is not used as a dataset row directly; RowPosition translates it
            // first, and the value is then read from the dataset by field name.
            const int id = rows->ValueAt(w.cxg_searchTV1->RowPosition(r), rows->FieldByName(QStringLiteral("QUEUE_ID")))
                               .toInt();
            // Rows outside 17900 to 17999 are skipped, so other appointments in the database that
            // happen to match cannot upset the expected lists.
            if (id >= 17900 && id < 18000)
                ids << id;
        }
        return ids;
    }
};

} // namespace

TEST_F(ZcfmScheduleSearch, SlotsAreFoundByNamePlateOrAnyTextInEitherCaseWithinThePeriodAndNeverDeleted)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedSlots();
    struct Case
    {
        // An empty string leaves that field blank, and expected lists the ids in display order.
        // Without a period "SRS-70" gives 17904, 17901, 17902, that is days -10, +1 and +2, so the
        // earliest appointment comes first; 17903 has the same plate prefix but is deleted.
        const char *name, *plate, *fullText;
        bool keepPeriod;
        QList<int> expected;
    } const cases[] = {
        {"keresett", "", "", true, {17901}},
        {"", "srs-70", "", true, {17901, 17902}},
        {"", "SRS-70", "", true, {17901, 17902}},
        {"", "SRS-70", "", false, {17904, 17901, 17902}},
        {"", "", "FÉKCSERE", true, {17901}},
        {"", "", "csereautó", true, {17902}},
        {"", "", "octavia", true, {17901}},
        {"", "", "+3630111", true, {17901}},
        {"", "", "crkb", true, {17901}},
        // A quote is a letter of the name, not a piece of the statement.
        {"o'neil", "", "", true, {17902}},
        {"nincs ilyen", "", "", true, {}},
    };
    // A new dialog is built for each case, so the default period and the disabled OK button are
    // checked afresh and no text or result carries over from the case before.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + "|" + c.plate + "|" + c.fullText);
        TZCFM_schedule_search_frm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_FALSE(w.btn_ok->isEnabled()) << "nothing to show before a search";
        EXPECT_EQ(qiro::ToOptionalQDate(w.de_from->Date()), qiro::ClockNow().date().addDays(-3));
        EXPECT_EQ(qiro::ToOptionalQDate(w.de_to->Date()), qiro::ClockNow().date().addDays(30));
        // Clearing both dates removes the limits at either end, which is the one way the
        // ten-day-old slot 17904 can appear.
        if (!c.keepPeriod) {
            w.de_from->SetDate(NoDate);
            w.de_to->SetDate(NoDate);
        }
        qiro::test::typeText(w.e_name, QString::fromUtf8(c.name));
        qiro::test::typeText(w.e_lic_plate, QString::fromUtf8(c.plate));
        qiro::test::typeText(w.e_fulltext, QString::fromUtf8(c.fullText));
        // Requests sent while the dialog opened are discarded here, so the loop below looks only
        // at what the click on search sent.
        takeSent();
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        EXPECT_EQ(shown(w), c.expected) << dialogs.messages().join(u'|').toStdString();
        // RowCount also counts rows that shown() filters out, so the button is compared with it
        // and not with the expected list.
        EXPECT_EQ(w.btn_ok->isEnabled(), w.RowCount() > 0);
        // The typed texts travel as parameters, never in the statement.
        for (const auto &request : takeSent()) {
            // The whole parameter array is serialised, so this one string holds both the SQL text
            // and the values bound to it, and both checks below can search it.
            const QString statement = QString::fromUtf8(QJsonDocument(request.params).toJson(QJsonDocument::Compact));
            if (!statement.contains(QLatin1String("zcfm_queue")))
                continue;
            for (const char *typed : {c.name, c.plate, c.fullText})
                if (*typed) {
                    // The text must appear between percent signs exactly as typed: for "FÉKCSERE"
                    // the request has to contain %FÉKCSERE%, although the stored memo is
                    // "Fékcsere".
                    EXPECT_TRUE(statement.contains(u'%' + QString::fromUtf8(typed) + u'%'))
                        << "the typed text is a parameter of the search";
                }
            // A pattern written into the SQL would show up as like followed directly by a quoted
            // percent sign; a bound value leaves no such sequence.
            EXPECT_FALSE(statement.contains(QLatin1String("like '%"))) << statement.toStdString();
        }
    }
}

TEST_F(ZcfmScheduleSearch, TheChosenSlotIsHandedBackWithItsServiceTypeAndTimeAndAnEmptyResultChoosesNothing)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedSlots();
    // The marker differs from an empty string on purpose: the check for an empty workplace after
    // the dialog passes only if the handler really read the cell.
    QString workplace = QStringLiteral("<unread>");
    {
        // The handler has to be in place before ChooseZCFMAppointment is called, because that call
        // runs the dialog modally and returns only once the handler has closed it.
        OnModal<TZCFM_schedule_search_frm> user([&](TZCFM_schedule_search_frm *w) {
            qiro::test::typeText(w->e_lic_plate, QStringLiteral("srs-702"));
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            // The plate is unique in the seed, so row 0 is certain to be slot 17902 for the reads
            // and the double click that follow.
            ASSERT_EQ(w->RowCount(), 1);
            TDataSet *rows = w->cxg_searchTV1->DataSource()->DataSet();
            workplace = rows->ValueAt(w->cxg_searchTV1->RowPosition(0), rows->FieldByName(QStringLiteral("ZCFM_DISPLAY_NAME")))
                            .toString();
            // A double click as the mouse makes it: the first click, then the double click.
            const QPoint at = w->cxg_searchTV1->visualRect(w->cxg_searchTV1->model()->index(0, 0)).center();
            QTest::mouseClick(w->cxg_searchTV1->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(w->cxg_searchTV1->viewport(), Qt::LeftButton, {}, at);
        });
        // The start values differ from the expected 17902, so the comparisons show that the call
        // filled in both outputs.
        int serviceType = 0, queue = 0;
        QDateTime at;
        ASSERT_TRUE(ChooseZCFMAppointment(serviceType, at, queue));
        EXPECT_EQ(serviceType, 17902);
        EXPECT_EQ(queue, 17902);
        // The time matches the seed of slot 17902: two days ahead at 11:30.
        EXPECT_EQ(at, QDateTime(qiro::ClockNow().date().addDays(2), QTime(11, 30)));
    }
    EXPECT_TRUE(workplace.isEmpty()) << "a slot without workplace shows none";
    {
        // Nothing found: a double click does nothing and the dialog is left by cancel.
        OnModal<TZCFM_schedule_search_frm> user([&](TZCFM_schedule_search_frm *w) {
            qiro::test::typeText(w->e_name, QStringLiteral("nincs ilyen ügyfél"));
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            // The double click handler is called directly, since an empty grid has no row to aim
            // the mouse at.
            w->cxg_searchTV1DblClick();
            EXPECT_TRUE(w->isVisible());
            QTest::mouseClick(w->btn_cancel, Qt::LeftButton);
        });
        // The value -1 is no seeded id, so finding it afterwards proves that a cancelled dialog
        // leaves the caller's variables untouched.
        int serviceType = -1, queue = -1;
        QDateTime at;
        EXPECT_FALSE(ChooseZCFMAppointment(serviceType, at, queue));
        EXPECT_EQ(serviceType, -1);
        EXPECT_EQ(queue, -1);
    }
}

namespace {

// Fixture for the bulk change dialog. It seeds workplaces and workers, fills the dialog with a
// complete set of inputs, and counts the procedure calls so that a refusal can be told from a
// change.
class ZcfmChangeTerminals : public RegisterTest
{
protected:
    // A service type with a worker group; workplace "Pult V" of two desks and "Pult W",
    // both serving it, and "Pult X" serving another; a worker of the group and one outside.
    void seedWorkplaces()
    {
        // The second service type has no worker group; it backs the case in which every worker is
        // offered.
        serverSql(QStringLiteral("insert into zcfm_service_type (service_type_id, custype_id) values (17911, 17911), "
                                 "(17912, null)"));
        serverSql(QStringLiteral("insert into custype (custype_id, code, description, standard_flag) values (17911, "
                                 "'V17911', 'Váltó csoport', 'D')"));
        serverSql(QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name) values (17911, 1, 'Váltó "
                                 "Vilmos'), (17912, 1, 'Kívül Károly')"));
        // Only worker 17911 is linked to the group. Worker 17912 stays outside it and must be
        // missing from the list of the grouped service type.
        serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_link_id, custype_id) values (17911, "
                                 "17911, 17911)"));
        // Desk 17912 is inserted ahead of 17911 although both are "Pult V". The expected entry
        // "Pult V=17911" thus depends on the smallest id and not on the order of insertion.
        serverSql(QStringLiteral("insert into terminal (terminal_id, computer_name, zcfm_display_name) values (17912, "
                                 "'V2', 'Pult V'), (17911, 'V1', 'Pult V'), (17913, 'W1', 'Pult W'), (17914, 'X1', "
                                 "'Pult X')"));
        serverSql(QStringLiteral("insert into terminal_zcfm_service (terminal_id, service_type_id) values (17911, "
                                 "17911), (17912, 17911), (17913, 17911), (17914, 17912)"));
    }

    // Joins each entry's text and data as "text=data", so one list comparison covers labels, ids
    // and order. The blank first entry with data 0 reads "=0".
    static QStringList entries(const QComboBox *combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i) + u'=' + combo->itemData(i).toString();
        return texts;
    }

    // Sets every input to a valid value, from 08:00 to 12:00 on the given day. Calling it again
    // also restores an input that an earlier step cleared. The lookups by text rely on
    // seedWorkplaces having run before the dialog was built.
    static void fill(TZCFM_schedule_change_terminal_frm &w, const QDate &day)
    {
        w.cbx_from_terminal->setCurrentIndex(w.cbx_from_terminal->findText(QStringLiteral("Pult V")));
        w.cbx_to_terminal->setCurrentIndex(w.cbx_to_terminal->findText(QStringLiteral("Pult W")));
        w.cbx_to_worker->setCurrentIndex(w.cbx_to_worker->findText(QStringLiteral("Váltó Vilmos")));
        w.de_from->SetDate(qiro::ToDateTime(day));
        w.te_from->setTime(QTime(8, 0));
        w.de_to->SetDate(qiro::ToDateTime(day));
        w.te_to->setTime(QTime(12, 0));
    }

    // Counts the change procedure's calls among the requests taken since the last takeSent. Taking
    // them uses them up, so each result covers only the steps since the previous count.
    int changeCalls()
    {
        int calls = 0;
        // The first parameter of the request is the procedure's name; calls of other procedures
        // add nothing.
        for (const QJsonArray &p : qiro::test::paramsOf(takeSent(), QStringLiteral("db.execute_procedure")))
            calls += p.at(0).toString() == QLatin1String("ZCFM_CHANGE_TERMINALS");
        return calls;
    }
};

} // namespace

TEST_F(ZcfmChangeTerminals, TheListsHoldTheServiceTypesWorkplacesAndTheGroupsWorkersOrEveryWorkerWithoutGroup)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedWorkplaces();
    TZCFM_schedule_change_terminal_frm grouped(17911, 17911);
    // The workplace lists are compared whole, because the service type and its desk links belong
    // to this seed. "Pult X" serves only 17912 and must not appear. The worker lists are merely
    // searched, so further workers in the database do no harm.
    const QStringList workplaces{QString() + u'=' + u'0', QStringLiteral("Pult V=17911"), QStringLiteral("Pult W=17913")};
    EXPECT_EQ(entries(grouped.cbx_from_terminal), workplaces) << "one entry per workplace, its smallest desk";
    EXPECT_EQ(entries(grouped.cbx_to_terminal), workplaces);
    EXPECT_TRUE(entries(grouped.cbx_to_worker).contains(QStringLiteral("Váltó Vilmos=17911")));
    EXPECT_FALSE(entries(grouped.cbx_to_worker).contains(QStringLiteral("Kívül Károly=17912")));
    // An empty group, as stored for service type 17912, lifts the restriction on workers: both
    // seeded workers are now listed.
    TZCFM_schedule_change_terminal_frm everyone(17912, QVariant());
    EXPECT_EQ(entries(everyone.cbx_from_terminal), (QStringList{QString() + u'=' + u'0', QStringLiteral("Pult X=17914")}));
    EXPECT_TRUE(entries(everyone.cbx_to_worker).contains(QStringLiteral("Váltó Vilmos=17911")));
    EXPECT_TRUE(entries(everyone.cbx_to_worker).contains(QStringLiteral("Kívül Károly=17912")));
}

TEST_F(ZcfmChangeTerminals, AMissingInputIsRefusedAndOtherwiseTheIntervalsUncalledSlotsOfTheWorkplaceMoveAfterYes)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedWorkplaces();
    // A fixed day is enough here, as both the slots and the dialog's interval are set from it and
    // nothing depends on the current date.
    const QDate day(2031, 4, 7);
    // In the interval at both desks of "Pult V", one of them already called; after the
    // interval; at "Pult W" already; of another service type at "Pult V".
    serverSql(QStringLiteral("insert into zcfm_queue (queue_id, service_type_id, schedule_date, terminal_id, cus_link_id, "
                             "temp_lic_plate_num, session_start) values (17911, 17911, '2031-04-07 08:00:00', 17911, 12, "
                             "'VLT-911', null), (17912, 17911, '2031-04-07 11:30:00', 17912, 12, null, null), (17913, "
                             "17911, '2031-04-07 09:00:00', 17911, 12, 'VLT-913', '2031-04-07 09:05:00'), (17914, 17911, "
                             "'2031-04-07 13:00:00', 17911, 12, null, null), (17915, 17911, '2031-04-07 10:00:00', 17913, "
                             "13, null, null), (17916, 17912, '2031-04-07 10:00:00', 17911, 12, null, null)"));
    // Reads each slot as "slot|desk|worker", for example "17911|17911|12", so a snapshot taken
    // before and after shows a change of either value.
    const auto slotRows = [this] {
        return serverValues(QStringLiteral("select queue_id || '|' || terminal_id || '|' || cus_link_id from zcfm_queue "
                                           "where queue_id between 17911 and 17916 order by queue_id"));
    };
    const QStringList before = slotRows();
    TZCFM_schedule_change_terminal_frm w(17911, 17911);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    // Each entry empties one input of an otherwise complete dialog, so a refusal can be traced to
    // that input alone. Index 0 is the blank choice in the workplace lists. The two times have no
    // entry, since a time edit always holds a time.
    const std::function<void(TZCFM_schedule_change_terminal_frm &)> gaps[] = {
        [](TZCFM_schedule_change_terminal_frm &f) { f.de_from->SetDate(NoDate); },
        [](TZCFM_schedule_change_terminal_frm &f) { f.de_to->SetDate(NoDate); },
        [](TZCFM_schedule_change_terminal_frm &f) { f.cbx_from_terminal->setCurrentIndex(0); },
        [](TZCFM_schedule_change_terminal_frm &f) { f.cbx_to_terminal->setCurrentIndex(0); },
        [](TZCFM_schedule_change_terminal_frm &f) { f.cbx_to_worker->setCurrentIndex(0); },
    };
    takeSent();
    int gap = 0;
    for (const auto &leaveOut : gaps) {
        SCOPED_TRACE(gap++);
        // Filling again before each gap puts back what the previous one removed; otherwise the
        // later refusals could come from an earlier gap.
        fill(w, day);
        leaveOut(w);
        const qsizetype shown = dialogs.messages().size();
        QTest::mouseClick(w.btn_Ok, Qt::LeftButton);
        // Exactly one new message is required. The check stops the test on failure, because
        // reading the last message needs a list that is not empty.
        ASSERT_EQ(dialogs.messages().size(), shown + 1);
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Nie sú zadané všetky údaje!"));
        EXPECT_EQ(changeCalls(), 0);
    }
    // Everything given: No changes nothing.
    fill(w, day);
    // The answer is queued before the click, since the question is asked and answered while the
    // click is being handled.
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w.btn_Ok, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("Skutočne si prajete zmeniť pracovisko")));
    EXPECT_EQ(changeCalls(), 0);
    EXPECT_EQ(slotRows(), before);
    // Yes: the two uncalled slots of "Pult V" within 08:00-12:00 go to "Pult W" and its worker.
    dialogs.answerNext(mrYes);
    // The dialog is not filled again: it stayed open after No and still holds the same inputs.
    QTest::mouseClick(w.btn_Ok, Qt::LeftButton);
    EXPECT_EQ(changeCalls(), 1);
    // Slot 17911 at exactly 08:00 moves, so the start of the interval is included. Slot 17912
    // stands at the other desk of "Pult V" and moves too, though the list entry carries only
    // 17911. Unchanged are 17913 (already called), 17914 (13:00), 17915 (at "Pult W", keeping
    // worker 13) and 17916 (another service type).
    EXPECT_EQ(slotRows(), (QStringList{QStringLiteral("17911|17913|17911"), QStringLiteral("17912|17913|17911"),
                                    QStringLiteral("17913|17911|12"), QStringLiteral("17914|17911|12"),
                                    QStringLiteral("17915|17913|13"), QStringLiteral("17916|17911|12")}))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(w.isVisible()) << "the dialog stays open for a further change";
}
