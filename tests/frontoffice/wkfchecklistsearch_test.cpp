// The interactive reception's repair-order search: the criteria document holds only what
// applies and says when too little narrows the search; the window finds repair orders
// with the state of their health check on the reference server and opens the tablet check
// of the chosen one.
#include "../masterdata/registertestsupport.h"
#include "qtwait.h"

#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zcomboedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/core/checklistsearch.h"
#include "frontoffice/reception/wkfchecklistsearch.h"
#include "parts/common/partsservices.h"
#include "repairorder/neighbours.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>

#include <algorithm>

using namespace qiro::frontoffice;
using namespace registertest;

namespace {

// Checks the reception's repair-order search on two levels. The first runs a table of inputs
// through BuildChecklistSearchCriteria without a window, each starting from the blank form made by
// baseInput. The second drives the real window on two seeded orders and compares both the rows
// found and the criteria sent. Requests are recorded, and takeSent empties that record, so calling
// it just before a click leaves only the requests of that click. Neighbouring windows are replaced
// by slot overrides that last as long as their local variable.
TChecklistSearchInput baseInput()
{
    TChecklistSearchInput in;
    // State -1 leaves a switch out of the document, 0 sends "N" and 1 sends "Y". The made-up "S:"
    // captions make it plain in the summary that the caption is shown and not the member name.
    for (const char *member : {"list_closed_repair_orders", "list_repair_orders_if_checklist_exists",
                               "list_repair_orders_if_checklist_checked_fully", "list_repair_orders_if_finalized",
                               "list_repair_orders_if_exported"})
        in.switches << TChecklistSearchSwitch{QLatin1String(member), QStringLiteral("S:") + QLatin1String(member), -1};
    // Goes into the document only when the search is by the user's own session.
    in.userName = QStringLiteral("nagyb");
    in.searchTypeCaption = QStringLiteral("Keresés típus");
    in.sessionCaption = QStringLiteral("Aktuális munkamenet szerint");
    in.noWord = QStringLiteral("NEM");
    // A key of -1 marks a criterion that sends its text, like the plate. A key of 0 marks one that
    // sends an id and has none chosen yet. The last value tells whether the criterion narrows the
    // search enough beside closed orders; for the creator it does not.
    in.texts << TChecklistSearchText{"vehicle_registration_number", "Rendszám", {}, -1, true}
             << TChecklistSearchText{"customer_id", "Partner", {}, 0, true}
             << TChecklistSearchText{"checklist_create_user_id", "Rögzítő", {}, 0, false};
    in.ranges << TChecklistSearchRange{"checklist_create_date_from", "checklist_create_date_to", "Rögzítés", {}, {}, {}, {}};
    in.choices << TChecklistSearchChoice{"site_id", "Telephely", {}, {}};
    return in;
}

} // namespace

// Each case changes the blank form and states all three results: the document, the readable
// summary and whether the search is too wide. An empty form gives an empty document and is not
// reported as too few; only the closed-orders switch brings that up.
TEST(ChecklistSearchCriteria, OnlyWhatAppliesIsSentAndClosedOrdersAloneAreTooFew)
{
    struct Case
    {
        const char *name;
        std::function<void(TChecklistSearchInput &)> set;
        const char *document, *summary;
        bool tooFew;
    } cases[] = {
        {"nothing", [](TChecklistSearchInput &) {}, "{}", "", false},
        {"closed orders alone", [](TChecklistSearchInput &in) { in.switches[0].state = 1; },
         R"({"list_closed_repair_orders":"Y"})", "S:list_closed_repair_orders", true},
        {"closed orders with a plate",
         [](TChecklistSearchInput &in) {
             // The plate narrows the search, so the same switch that was too few alone is now
             // enough.
             in.switches[0].state = 1;
             in.texts[0].text = QStringLiteral("ABC-123");
         },
         R"({"list_closed_repair_orders":"Y","vehicle_registration_number":"ABC-123"})",
         "S:list_closed_repair_orders, Rendszám = ABC-123", false},
        {"closed orders with an unchecked switch",
         [](TChecklistSearchInput &in) {
             // An unchecked switch is still a criterion: it sends "N" and puts the word for no in
             // brackets after its caption. It does not count as narrowing.
             in.switches[0].state = 1;
             in.switches[1].state = 0;
         },
         R"({"list_closed_repair_orders":"Y","list_repair_orders_if_checklist_exists":"N"})",
         "S:list_closed_repair_orders, S:list_repair_orders_if_checklist_exists (NEM)", true},
        {"closed orders and a creator",
         [](TChecklistSearchInput &in) {
             // The id 3 goes into the document and the name only into the summary. The result
             // stays too few, because the creator is the text criterion marked as not narrowing.
             in.switches[0].state = 1;
             in.texts[2].text = QStringLiteral("Nagy Béla");
             in.texts[2].key = 3;
         },
         R"({"checklist_create_user_id":3,"list_closed_repair_orders":"Y"})",
         "S:list_closed_repair_orders, Rögzítő = Nagy Béla", true},
        {"closed orders and a date",
         [](TChecklistSearchInput &in) {
             // With only the start given, the document has no end member and the summary keeps an
             // open dash, "2026.03.01-". The document takes the date in ISO form, while the
             // summary takes the text of the field.
             in.switches[0].state = 1;
             in.ranges[0].from = QDate(2026, 3, 1);
             in.ranges[0].fromText = QStringLiteral("2026.03.01");
         },
         R"({"checklist_create_date_from":"2026-03-01","list_closed_repair_orders":"Y"})",
         "S:list_closed_repair_orders, Rögzítés = 2026.03.01-", false},
        {"a customer typed but not chosen",
         [](TChecklistSearchInput &in) { in.texts[1].text = QStringLiteral("Kiss"); }, "{}", "", false},
        {"the own work session with a plate still filled",
         [](TChecklistSearchInput &in) {
             // Searching by session adds the user name and does not drop the criteria that are
             // still filled in.
             in.bySession = true;
             in.texts[0].text = QStringLiteral("ABC-123");
         },
         R"({"lock_user_name":"nagyb","vehicle_registration_number":"ABC-123"})",
         "Keresés típus = Aktuális munkamenet szerint, Rendszám = ABC-123", false},
        {"one site, then two",
         [](TChecklistSearchInput &in) {
             // A single key is sent as a plain string, "1".
             in.choices[0].keys = {QStringLiteral("1")};
             in.choices[0].selectionCaption = QStringLiteral("Budapest");
         },
         R"({"site_id":"1"})", "Telephely = Budapest", false},
        {"two sites",
         [](TChecklistSearchInput &in) {
             // From two keys on the member becomes an array, so the receiver has to accept both
             // forms.
             in.choices[0].keys = {QStringLiteral("1"), QStringLiteral("2")};
             in.choices[0].selectionCaption = QStringLiteral("Budapest, Győr");
         },
         R"({"site_id":["1","2"]})", "Telephely = Budapest, Győr", false},
    };
    for (const Case &c : cases) {
        // A fresh input for each case, so that no setting carries over to the next.
        TChecklistSearchInput in = baseInput();
        c.set(in);
        const TChecklistSearchCriteria out = BuildChecklistSearchCriteria(in);
        // QJsonObject keeps its members sorted by name, so the expected texts list them
        // alphabetically and not in the order they were set.
        EXPECT_EQ(QString::fromUtf8(QJsonDocument(out.document).toJson(QJsonDocument::Compact)),
                  QString::fromUtf8(c.document))
            << c.name;
        EXPECT_EQ(out.summary, QString::fromUtf8(c.summary)) << c.name;
        EXPECT_EQ(out.tooFew, c.tooFew) << c.name;
    }
}

namespace {

// Two repair orders of one vehicle: an open one whose health check has one of its two
// items ticked, and a closed one without a check.
class WkfChecklistSearch : public RegisterTest
{
protected:
    // Has to run before a window is built, as it also logs in. Both orders belong to car 15871 and
    // customer 15871, so a search by plate or by customer finds the two.
    void seed()
    {
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (15871, 'Ellenőrző Elek')"));
        serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, brand_id, payer, owner, "
                                 "cartype_desc) values (15871, 'ECH-871', 'WF0XXXGCDX15871AB', 1, 15871, 15871, "
                                 "'Focus Kombi')"));
        // Status 2 is the open order and 9 the closed one. Prefix, year and serial make the number
        // shown in the list, MUN/2026/15871.
        serverSql(QStringLiteral("insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, wkstat_id, "
                                 "payer) values (15871, 15871, 'MUN', 2026, 15871, 2, 15871), (15872, 15871, 'MUN', "
                                 "2026, 15872, 9, 15871)"));
        // Uses the lowest checklist id the server has instead of a fixed one. The creation date is
        // the day that the period search below asks for.
        serverSql(QStringLiteral("insert into wkf_checklist (wkf_checklist_id, wkf_id, checklist_id, create_date) "
                                 "select 15871, 15871, min(checklist_id), '2026-03-02 10:00:00' from checklist"));
        // One of two items ticked gives 1/2, the "50%" expected below, and a check that exists but
        // is not filled.
        serverSql(QStringLiteral("insert into wkf_checklist_item (id, wkf_checklist_id, checklist_item_id, name, "
                                 "checked) values (15871, 15871, 1, 'Fékek', 'y'), (15872, 15871, 2, 'Gumik', null)"));
    }

    // Reads the value from the dataset and not from the painted cell. RowPosition translates the
    // grid row to the record, so the helper holds when the grid shows the rows in another order.
    static QString cell(TWKF_Checklist_search_frm &w, int row, const char *field)
    {
        TZRpcClientDBDataset *rows = w.Result();
        return rows->ValueAt(w.tv->RowPosition(row), rows->FieldByName(QLatin1String(field))).toString();
    }

    // The criteria documents the window sent to the search.
    QList<QJsonObject> searches()
    {
        QList<QJsonObject> out;
        // Takes the recorded requests while reading them, so a second call without a new search
        // gives an empty list.
        for (const QJsonArray &p : qiro::test::paramsOf(takeSent(), QStringLiteral("EvhcInterfaceGUI.get_wkf_checklist")))
            out << p.at(0).toObject();
        return out;
    }
};

} // namespace

// Goes through the filters one after the other in a single window, so each step starts from what
// the step before left set. Inserting or moving a step means checking which filters still stand.
TEST_F(WkfChecklistSearch, FindsTheVehiclesRepairOrdersWithTheirCheckAndOpensTheTabletCheck)
{
    seed();
    // The window makes sure the tablet check's module exists before anything opens it.
    int modules = 0;
    // Stands in for creating the module: it counts the calls and reports success. It has to be in
    // place before the window is constructed, because the constructor is what calls it.
    TSlotOverride module(TFrontOfficeServices::CreateChecklistDataModuleSlot(), [&modules] { return ++modules > 0; });
    TWKF_Checklist_search_frm w;
    EXPECT_EQ(modules, 1);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.rb_manual->isChecked());
    // No list has been searched yet, so there is no order to open.
    EXPECT_FALSE(w.btn_ford_echeck->isEnabled());
    w.eb_vehicle_registration_number->setFocus();
    QTest::keyClicks(w.eb_vehicle_registration_number, QStringLiteral("ech-871"));
    // Drops the requests made while the window opened.
    takeSent();
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    // Both orders come back although the plate was typed in lower case, so the match does not
    // depend on case. The untouched closed-orders switch leaves open and closed orders in.
    ASSERT_EQ(w.tv->RowCount(), 2) << (errors + dialogs.messages()).join(u'|').toStdString();
    const QList<QJsonObject> sent = searches();
    ASSERT_EQ(sent.size(), 1);
    // The whole document is compared, which shows that untouched filters send nothing, and that
    // the plate goes out as typed.
    EXPECT_EQ(sent.at(0), (QJsonObject{{"vehicle_registration_number", "ech-871"}}));

    // Without the closed one; the open one with the state of its check.
    w.chk_list_closed_repair_orders->setCheckState(Qt::Unchecked);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_EQ(w.tv->RowCount(), 1);
    EXPECT_EQ(cell(w, 0, "repair_order_number"), QStringLiteral("MUN/2026/15871"));
    EXPECT_EQ(cell(w, 0, "customer_name"), QStringLiteral("Ellenőrző Elek"));
    EXPECT_EQ(cell(w, 0, "vehicle_desc"), QStringLiteral("Focus Kombi"));
    EXPECT_EQ(cell(w, 0, "checklist_exists"), QStringLiteral("Y"));
    EXPECT_EQ(cell(w, 0, "checklist_filled"), QStringLiteral("N"));
    EXPECT_EQ(cell(w, 0, "checklist_filling_state"), QStringLiteral("50%"));

    // The closed one too, but only orders without a check.
    w.chk_list_closed_repair_orders->setCheckState(Qt::Checked);
    EXPECT_FALSE(w.btn_ford_echeck->isEnabled()) << "a changed filter drops the list";
    // The switch has three states: unchecked asks for orders without a check, partially checked
    // does not ask at all.
    w.chk_list_repair_orders_if_checklist_exists->setCheckState(Qt::Unchecked);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_EQ(w.tv->RowCount(), 1);
    EXPECT_EQ(cell(w, 0, "repair_order_number"), QStringLiteral("MUN/2026/15872"));
    EXPECT_EQ(cell(w, 0, "checklist_exists"), QStringLiteral("N"));

    // The checklist's creation period from the date-interval dialog: the day it was made.
    {
        // Both ends are the same day, yet the check was made at 10:00 on it, so the end of the
        // period has to include the whole day.
        OnModal<TfrmDateInterval> period([](TfrmDateInterval *d) {
            d->medFrom->SetDate(qiro::ToDateTime(QDate(2026, 3, 2)));
            d->medTo->SetDate(qiro::ToDateTime(QDate(2026, 3, 2)));
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(w.btn_checklist_create_date, Qt::LeftButton);
        EXPECT_TRUE(period.answered());
    }
    // Lifts the previous filter, which would leave out the only order that has a check. The
    // closed-orders switch is still checked, and the open order is found all the same: checked
    // adds the closed orders and does not limit the list to them.
    w.chk_list_repair_orders_if_checklist_exists->setCheckState(Qt::PartiallyChecked);
    takeSent();
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_EQ(w.tv->RowCount(), 1);
    EXPECT_EQ(cell(w, 0, "repair_order_number"), QStringLiteral("MUN/2026/15871"));
    const QList<QJsonObject> byDate = searches();
    ASSERT_EQ(byDate.size(), 1);
    EXPECT_EQ(byDate.at(0).value(QStringLiteral("checklist_create_date_from")).toString(), QStringLiteral("2026-03-02"));
    // A null date empties a field. Left filled, the period would keep out order 15872, which has
    // no check and so no creation date.
    w.de_checklist_create_date_from->SetDate(qiro::ToDateTime(QDate()));
    w.de_checklist_create_date_to->SetDate(qiro::ToDateTime(QDate()));

    // By status: the one closed (9) chosen in the status list.
    CheckComboSelectKeys(w.dbccmb_repair_order_status, QStringLiteral("9"), QStringLiteral(","), true);
    // Cleared after the filter is set, so that the one recorded search is the one by status.
    takeSent();
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_EQ(w.tv->RowCount(), 1);
    EXPECT_EQ(cell(w, 0, "repair_order_number"), QStringLiteral("MUN/2026/15872"));
    const QList<QJsonObject> byStatus = searches();
    ASSERT_EQ(byStatus.size(), 1);
    // One chosen status is sent as a plain string, as with a single site.
    EXPECT_EQ(byStatus.at(0).value(QStringLiteral("repair_order_status_id")).toString(), QStringLiteral("9"));

    // e-CHECK opens the tablet check of the chosen order under the button's caption.
    int checked = 0;
    QString caption;
    // Takes the place of the tablet check and notes what it is given. The window must report that
    // it does not hold the order's lock.
    TSlotOverride tablet(TRepairOrderNeighbours::ShowTabletCheckSlot(),
                         [&](QWidget *, int order, const QString &title, bool lockHeld) {
                             checked = order;
                             caption = title;
                             EXPECT_FALSE(lockHeld);
                         });
    ASSERT_TRUE(w.btn_ford_echeck->isEnabled());
    // No row was clicked: after a search the window already stands on a row, here the only one.
    QTest::mouseClick(w.btn_ford_echeck, Qt::LeftButton);
    // The id passed is that of the repair order and not that of its checklist.
    EXPECT_EQ(checked, 15872);
    EXPECT_EQ(caption, w.btn_ford_echeck->text());
}

// Covers the question asked when the search is too wide, and then the search by the user's own
// session, in the same window.
TEST_F(WkfChecklistSearch, ClosedOrdersAloneAskFirstAndTheOwnSessionSendsTheLoginName)
{
    seed();
    // The window makes sure the tablet check's module exists before anything opens it.
    int modules = 0;
    TSlotOverride module(TFrontOfficeServices::CreateChecklistDataModuleSlot(), [&modules] { return ++modules > 0; });
    TWKF_Checklist_search_frm w;
    EXPECT_EQ(modules, 1);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The only criterion set, which is the case BuildChecklistSearchCriteria reports as too few.
    w.chk_list_closed_repair_orders->setCheckState(Qt::Checked);
    takeSent();
    // The answer is queued before the click, because the question comes up while the click is
    // being handled.
    dialogs.answerNext(mrYes); // the user adds criteria
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    // Yes means going back to the filters, so no request may have left the window.
    EXPECT_TRUE(searches().isEmpty());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Kevés szűrő"))) << dialogs.messages().join(u'|').toStdString();
    // No goes on with the same criteria, and exactly one search is sent.
    dialogs.answerNext(mrNo); // searched all the same
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_EQ(searches().size(), 1);

    // A customer typed but not chosen names nothing; the own session keeps the plate.
    QTest::keyClicks(w.cmbe_customer, QStringLiteral("Ellen"));
    QTest::keyClicks(w.eb_vehicle_registration_number, QStringLiteral("ECH-871"));
    QTest::mouseClick(w.rb_session, Qt::LeftButton);
    // The group is disabled as a whole, but its contents are kept, and the plate in it is still
    // sent below.
    EXPECT_FALSE(w.gb_search_base_parameters->isEnabled());
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    const QList<QJsonObject> sent = searches();
    ASSERT_EQ(sent.size(), 1);
    // The login name is sent here, not the display name that the export column shows.
    EXPECT_EQ(sent.at(0).value(QStringLiteral("lock_user_name")).toString(),
              Tdata_mod::Instance()->LoggedUserData().username);
    EXPECT_EQ(sent.at(0).value(QStringLiteral("vehicle_registration_number")).toString(), QStringLiteral("ECH-871"));
    // The typed "Ellen" has no chosen id behind it, so the member is left out altogether and not
    // sent as 0.
    EXPECT_FALSE(sent.at(0).contains(QStringLiteral("customer_id")));
}

// A customer name left without choosing opens the customer chooser with it; the chosen
// customer's id is what the search sends.
TEST_F(WkfChecklistSearch, ANameLeftUnchosenOpensItsChooser)
{
    seed();
    QString asked;
    // Plays the customer chooser: it notes the text it was opened with, writes the full name back
    // through the reference and returns the id.
    TSlotOverride chooser(TNeighbourServices::CustomerChooserHook(), [&asked](QWidget *, int, QString &text, int) {
        asked = text;
        text = QStringLiteral("Ellenőrző Elek");
        return 15871;
    });
    TWKF_Checklist_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.cmbe_customer->setFocus();
    QTest::keyClicks(w.cmbe_customer, QStringLiteral("Ellen"));
    // Moving the focus away is what opens the chooser; typing alone does not.
    w.eb_vehicle_vin->setFocus();
    // Waits up to 5000 ms for the id, so the test does not rely on the chooser having answered by
    // the time setFocus returns.
    QIRO_WAIT_TRUE(w.cmbe_customer->CustomValue().toInt() == 15871, 5000);
    EXPECT_EQ(asked, QStringLiteral("Ellen"));
    EXPECT_EQ(w.cmbe_customer->text(), QStringLiteral("Ellenőrző Elek"));
    takeSent();
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    const QList<QJsonObject> sent = searches();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).value(QStringLiteral("customer_id")).toInt(), 15871);
    EXPECT_EQ(w.tv->RowCount(), 2) << "both repair orders of the customer";
    // Typing again forgets the chosen customer.
    w.cmbe_customer->setFocus();
    // One changed character is enough to drop the id. Otherwise the search could send a customer
    // whose name is no longer in the field.
    QTest::keyClick(w.cmbe_customer, Qt::Key_Backspace);
    EXPECT_EQ(w.cmbe_customer->CustomValue().toInt(), 0);
}

namespace {

// Clicks the middle of the row's first column in viewport coordinates. Without a modifier the
// click selects that row alone; with Control it adds the row to the selection.
void clickRow(TWKF_Checklist_search_frm &w, int row, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, modifiers,
                      w.tv->visualRect(w.tv->GridModel()->index(row, 0)).center());
}

// The session switched to the FORD brand, as the main window shows it, until the guard goes.
auto fordSession()
{
    // The old brand is read before the switch and captured by value, so the guard can restore it
    // after this function has returned.
    Tdata_mod *dm = Tdata_mod::Instance();
    const int id = dm->CurrentBrandId();
    const QString name = dm->CurrentBrandName();
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    // The caller has to keep the returned guard in a variable; dropped at once, it would switch
    // the brand back before the test begins.
    return qScopeGuard([dm, id, name] { dm->SetCurrentBrand(id, name); });
}

// Finds an order's grid row by its id, so the tests do not depend on how a repeated search sorts
// the list. Gives -1 when the order is not listed.
int rowOfOrder(TWKF_Checklist_search_frm &w, int order)
{
    TZRpcClientDBDataset *rows = w.Result();
    for (int r = 0; r < w.tv->RowCount(); ++r)
        if (rows->ValueAt(w.tv->RowPosition(r), rows->FieldByName(QStringLiteral("repair_order_id"))).toInt() == order)
            return r;
    return -1;
}

} // namespace

// In a FORD session the checks of the selected rows go to central reporting; the list
// then shows which went, and the sent one's log opens from its row.
TEST_F(WkfChecklistSearch, TheSelectedFordChecksGoToCentralReportingAndTheSentOnesLogOpens)
{
    seed();
    // Set before the search, so the check is already finalized when its row is sent. An unfinished
    // check is not tried here.
    serverSql(QStringLiteral("update wkf_checklist set finalized = 'y' where wkf_checklist_id = 15871"));
    // The brand has to be switched before the window is built, as the export controls are expected
    // to be visible from the start.
    const auto brand = fordSession();
    QStringList shownJobs;
    // Notes the job id each time the job view would open, which lets the log button be compared
    // with the sending itself.
    TSlotOverride jobs(TPartsServices::ShowServerJobsViewSlot(),
                       [&shownJobs](QWidget *, const QString &job, bool) { shownJobs << job; });
    TWKF_Checklist_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(w.btn_export->isVisible());
    EXPECT_TRUE(w.chk_list_repair_orders_if_exported->isVisible());
    // No row with a sent check is current yet, so there is no log to show.
    EXPECT_FALSE(w.btn_show_export_log->isVisible());
    QTest::keyClicks(w.eb_vehicle_registration_number, QStringLiteral("ECH-871"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_EQ(w.tv->RowCount(), 2) << (errors + dialogs.messages()).join(u'|').toStdString();
    clickRow(w, 0);
    // Control keeps the first row selected, so both orders are sent together.
    clickRow(w, 1, Qt::ControlModifier);
    ASSERT_TRUE(w.btn_export->isEnabled());
    takeSent();
    QTest::mouseClick(w.btn_export, Qt::LeftButton);
    const QList<choosertest::Sent> sent = takeSent();
    const auto reports =
        qiro::test::paramsOf(sent, QStringLiteral("EvhcInterfaceGUI.send_echeck_to_ford_central_reporting_system"));
    // One request carries all selected orders in an array, not one request per order.
    ASSERT_EQ(reports.size(), 1);
    QList<int> orders;
    for (const QJsonValue &id : reports.first().at(0).toObject().value(QStringLiteral("repair_order_id")).toArray())
        orders << id.toInt();
    // The order of the ids in the request is not part of the contract, so they are sorted before
    // the comparison.
    std::sort(orders.begin(), orders.end());
    EXPECT_EQ(orders, (QList<int>{15871, 15872}));
    EXPECT_EQ(qiro::test::paramsOf(sent, QStringLiteral("EvhcInterfaceGUI.get_wkf_checklist")).size(), 1)
        << "searched again";
    // Sending opens the job view once by itself.
    ASSERT_EQ(shownJobs.size(), 1);

    // The printed check went, the order without one did not.
    ASSERT_EQ(w.tv->RowCount(), 2);
    // The list was filled again after sending, so both rows are looked up anew.
    const int sentRow = rowOfOrder(w, 15871), otherRow = rowOfOrder(w, 15872);
    EXPECT_EQ(cell(w, sentRow, "checklist_exported"), QStringLiteral("Y"));
    EXPECT_EQ(cell(w, sentRow, "checklist_export_user"), Tdata_mod::Instance()->LoggedUserData().displayname);
    // The id of 15872 was sent as well, but without a check there was nothing to report, and its
    // row stays "N".
    EXPECT_EQ(cell(w, otherRow, "checklist_exported"), QStringLiteral("N"));
    clickRow(w, sentRow);
    ASSERT_TRUE(w.btn_show_export_log->isVisible());
    QTest::mouseClick(w.btn_show_export_log, Qt::LeftButton);
    ASSERT_EQ(shownJobs.size(), 2);
    // The log button opens the very job that the sending started, so its id must have come back
    // with the list.
    EXPECT_EQ(shownJobs.at(1), shownJobs.at(0));
    clickRow(w, otherRow);
    // The button follows the current row and goes away again on an order that was not sent.
    EXPECT_FALSE(w.btn_show_export_log->isVisible());
    // Only the sent ones, and those sent by this user today.
    w.chk_list_repair_orders_if_exported->setCheckState(Qt::Checked);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_EQ(w.tv->RowCount(), 1);
    EXPECT_EQ(cell(w, 0, "repair_order_id"), QStringLiteral("15871"));
    w.chk_list_repair_orders_if_exported->setCheckState(Qt::PartiallyChecked);
    // Starts the export period tomorrow. The check was sent today and the other order never, so
    // nothing can match. The switch was set back first, so it is the date alone that empties the
    // list.
    w.de_checklist_export_date_from->SetDate(qiro::ToDateTime(qiro::ClockToday().addDays(1)));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_EQ(w.tv->RowCount(), 0) << "nothing sent from tomorrow on";
    // Emptied again, as the next step needs both orders in the list.
    w.de_checklist_export_date_from->SetDate(qiro::ToDateTime(QDate()));

    // A vehicle of another make is not sent from its row.
    serverSql(QStringLiteral("update workform set brand_id = 2 where wkf_id = 15872"));
    // Searched again so that the list picks up the changed make. It was changed on the order and
    // not on the car, which both orders share, so only one row is affected.
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    clickRow(w, rowOfOrder(w, 15872));
    EXPECT_FALSE(w.btn_export->isEnabled());
    clickRow(w, rowOfOrder(w, 15871));
    // The button comes back on the other row, so it depends on the selected order and not on the
    // session alone.
    EXPECT_TRUE(w.btn_export->isEnabled());
}

// A saved set brings its criteria back; the user's default set gives only the list's
// look, at opening and after "Alap.felt.betöltés".
TEST_F(WkfChecklistSearch, ASavedSetBringsItsCriteriaBackAndTheDefaultSetOnlyTheListsLook)
{
    seed();
    TWKF_Checklist_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The set is given three kinds of content: a text, two switches in opposite states and a
    // hidden column. The last belongs to the look of the list, the others to the criteria.
    QTest::keyClicks(w.eb_vehicle_registration_number, QStringLiteral("ECH-871"));
    w.chk_list_closed_repair_orders->setCheckState(Qt::Checked);
    w.chk_list_repair_orders_if_checklist_exists->setCheckState(Qt::Unchecked);
    w.tv->ColumnByFieldName(QStringLiteral("vehicle_desc"))->SetVisible(false);
    OnModal<Tssc_saveform> save([](Tssc_saveform *d) {
        qiro::test::typeText(d->e_sscname, QStringLiteral("Lezártak 15871"));
        // Makes this set the user's default, which the later steps rely on to tell the look from
        // the criteria.
        d->chk_default_user->setChecked(true);
        QTest::mouseClick(d->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_sscsave, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    // The plate is stored as field 1 of form 152. Saved sets are tied to these numbers, so
    // renumbering would cut them off from their fields.
    EXPECT_EQ(serverValue(QStringLiteral("select ssc_field_value from saved_search_crit where ssc_form_id = 152 and "
                                         "ssc_field_id = 1")),
              QStringLiteral("ECH-871"));

    // Back to the defaults: the filters empty, the default set's look kept.
    w.tv->ColumnByFieldName(QStringLiteral("vehicle_desc"))->SetVisible(true);
    // The column was made visible just before, so finding it hidden afterwards proves that the
    // default set's look was applied again and not merely left alone.
    QTest::mouseClick(w.b_criteria_delete, Qt::LeftButton);
    EXPECT_TRUE(w.eb_vehicle_registration_number->text().isEmpty());
    // Partially checked is the switch's own default; the saved set has it checked.
    EXPECT_EQ(w.chk_list_closed_repair_orders->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(w.tv->ColumnByFieldName(QStringLiteral("vehicle_desc"))->Visible());

    // Loaded: the criteria as they were saved, searched as before.
    OnModal<Tsscload_frm> load([](Tsscload_frm *d) {
        // Only the set saved above may be listed. The row is clicked before OK so that the choice
        // does not depend on a preselected row.
        ASSERT_EQ(d->tv->RowCount(), 1);
        QTest::mouseClick(d->tv->viewport(), Qt::LeftButton, {},
                          d->tv->visualRect(d->tv->GridModel()->index(0, 0)).center());
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.btn_feltetelek, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    EXPECT_EQ(w.eb_vehicle_registration_number->text(), QStringLiteral("ECH-871"));
    EXPECT_EQ(w.chk_list_closed_repair_orders->checkState(), Qt::Checked);
    EXPECT_EQ(w.chk_list_repair_orders_if_checklist_exists->checkState(), Qt::Unchecked);
    // This switch was not touched before saving and has to come back in its neutral state.
    EXPECT_EQ(w.chk_list_repair_orders_if_finalized->checkState(), Qt::PartiallyChecked);
    takeSent();
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    // Plate, closed orders included and no check together leave only order 15872, so the loaded
    // criteria work in a search and are not just displayed.
    ASSERT_EQ(w.tv->RowCount(), 1);
    EXPECT_EQ(cell(w, 0, "repair_order_number"), QStringLiteral("MUN/2026/15872"));
    EXPECT_FALSE(w.tv->ColumnByFieldName(QStringLiteral("vehicle_desc"))->Visible());

    // A new window: the default set's look, the filters as the window makes them.
    TWKF_Checklist_search_frm fresh;
    // Called directly on a window that is not shown. The default set contains the plate and both
    // switches, and none of them may reach the filters.
    fresh.LoadDefaultSearchCriteria();
    EXPECT_TRUE(fresh.eb_vehicle_registration_number->text().isEmpty());
    EXPECT_EQ(fresh.chk_list_closed_repair_orders->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(fresh.tv->ColumnByFieldName(QStringLiteral("vehicle_desc"))->Visible());
    // Loading a set must not run into a field the window cannot place, which would be reported in
    // a message of this kind.
    EXPECT_FALSE(dialogs.messages().join(u'|').contains(QStringLiteral("Programmer error")))
        << dialogs.messages().join(u'|').toStdString();
}

// The brand's default checklist names the window and its e-CHECK button, as it names the
// repair order's checklist button.
TEST_F(WkfChecklistSearch, TheDefaultChecklistsMasterDataNameTheWindowAndItsButton)
{
    seed();
    // A second checklist of the same brand that is not the default. Its own FUNCTION_NAME must not
    // end up in the title.
    serverSql(QStringLiteral("insert into checklist (checklist_id, sablon_kind, brand_id, def) values (15874, 2, 1, "
                             "null)"));
    // Also adds a key that merely begins like the button's key, so a lookup by prefix could pick
    // the wrong value.
    serverSql(QStringLiteral("insert into checklist_master_data (checklist_id, key, value) values (15874, "
                             "'FUNCTION_NAME', 'Másik lista 15874'), (15301, 'FUNCTION_NAME_REPAIR_ORDER_X', 'x')"));
    // This and the next statement change rows that have to exist already for checklist 15301; on a
    // missing row an update does nothing and the old caption would stay.
    serverSql(QStringLiteral("update checklist_master_data set value = 'Átvétel 15871' where checklist_id = 15301 and "
                             "key = 'FUNCTION_NAME'"));
    serverSql(QStringLiteral("update checklist_master_data set value = 'eCHECK 15871' where checklist_id = 15301 and "
                             "key = 'FUNCTION_NAME_REPAIR_ORDER'"));
    // Switched after the data are in place and before the window is built, because the names are
    // looked up for the session's brand.
    const auto brand = fordSession();
    TWKF_Checklist_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Two keys are at work: FUNCTION_NAME gives the window title and FUNCTION_NAME_REPAIR_ORDER
    // the button.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Átvétel 15871"));
    EXPECT_EQ(w.btn_ford_echeck->text(), QStringLiteral("eCHECK 15871"));
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    ASSERT_NE(lists, nullptr);
    // The shared lookup gives the same text as the button, so both places show one name.
    EXPECT_EQ(lists->ChecklistMasterdataValue(QStringLiteral("FUNCTION_NAME_REPAIR_ORDER")),
              QStringLiteral("eCHECK 15871"));
    // An unknown key gives an empty string, which a caller can test before replacing its own
    // caption.
    EXPECT_TRUE(lists->ChecklistMasterdataValue(QStringLiteral("NO_SUCH_KEY_15871")).isEmpty());
}
