// The rental contract register against the reference server: the filter document holds
// only the filters given, the current states travel as numbers and the server applies them
// in each of its three ways, an id list or a column the server does not know is refused,
// the menu item opens the register with its default columns, and the chooser lists one
// customer's contracts and gives back the chosen one.

#include "chooserfixture.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "base/clock.h"
#include "base/exception.h"
#include "base/jsondoc.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/ztabfold.h"
#include "fleet/common/fleetmodule.h"
#include "fleet/rental/facontract.h"
#include "fleet/rental/facontractsearch.h"
#include "service/workshopservices.h"
#include "fleet/rental/fadatamod.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/menudefinition.h"
#include "shell/logindialog.h"
#include "shell/lookupadapters.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using choosertest::OnModal;
using namespace qiro::fleet;

// A click on the button's indicator: the layout may make the button wider than its text.
void CsPick(QRadioButton *button)
{
    // QTest clicks the centre of a widget when no position is given. In a stretched button that
    // point can lie right of the text, where a radio button need not react, so the click goes 8
    // pixels from the left edge at half height.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Text form for the date literals spliced into the seeding SQL. It stops at whole seconds and
// carries no time zone, so the server reads the wall-clock time of the test.
QString CsStamp(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Fixture for the register tests. A test seeds rows straight into the server database, drives the
// window through its widgets, then compares two sides: the filter document that went out and the
// contract/lend pairs that came back. The seeded ids start at 35851 and the contract numbers with
// KSZT-, so typing a prefix of the number keeps other contracts of the database out of the result.
class RentalContractSearchTest : public choosertest::ChooserSessionTest
{
protected:
    // The order matters: the base sets up the session, the login uses it, and the fleet data
    // module comes last. The assertion is fatal, so GoogleTest does not run the test body when the
    // data module is not available.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterFleetModule();
        ASSERT_TRUE(EnsureFaDataMod());
    }

    // The number is built from the id, so 35851 becomes KSZT-35851 and the typed text KSZT-3585
    // matches 35851 to 35859. The date is five days back at 10:00, which the period test relies
    // on. The borrow type 35101 is what the borrow type test narrows by. The customer and the
    // state can be changed by the caller, and the contract has no lend until seedLend adds one.
    void seedContract(int id, int customer = 101, int state = 3)
    {
        serverSql(QStringLiteral("insert into fa_contract (contract_id, contract_number, cus_id, borrow_type_id, "
                                 "contract_state_id, contract_date) values (%1, 'KSZT-%1', %2, 35101, %3, '%4')")
                      .arg(id)
                      .arg(customer)
                      .arg(state)
                      .arg(CsStamp(QDateTime(qiro::ClockToday().addDays(-5), QTime(10, 0)))));
    }

    // Adds one lend to a contract that is already seeded. It starts in two days at 09:00 and ends
    // two days after that, on asset 35101, with a price of 10000 that the footer test adds up. The
    // state is the lend's own and is independent of the contract's state.
    void seedLend(int id, int contract, int state)
    {
        const QDateTime start(qiro::ClockToday().addDays(2), QTime(9, 0));
        serverSql(QStringLiteral("insert into fa_lend (lend_id, contract_id, lend_number, fa_asset_id, lend_state_id, "
                                 "asset_group_id, start_date, end_date, contract_price, contract_price_vat) values "
                                 "(%1, %2, 'KSZT-%2/%1', 35101, %3, 35101, '%4', '%5', 10000, 2700)")
                      .arg(id)
                      .arg(contract)
                      .arg(state)
                      .arg(CsStamp(start), CsStamp(start.addDays(2))));
    }

    // The seeded register: 35851 with a reserved and a returned lend, 35852 with one
    // returned lend, 35853 with one bid.
    void seedRegister()
    {
        // Lend ids and contract ids overlap, so read the expected pairs as contract/lend: lend
        // 35852 belongs to contract 35851, and lend 35853 to contract 35852. State 2 is the
        // reserved lend, 5 a returned one and 1 the bid.
        seedContract(35851);
        seedLend(35851, 35851, 2);
        seedLend(35852, 35851, 5);
        seedContract(35852);
        seedLend(35853, 35852, 5);
        seedContract(35853);
        seedLend(35854, 35853, 1);
    }

    // The caller owns the window, which is shown without a modal loop, so the test goes on at
    // once. Showing it matters because several tests check visibility, focus and layout.
    std::unique_ptr<Tfa_contract_search> open()
    {
        auto w = std::make_unique<Tfa_contract_search>();
        w->show();
        return w;
    }

    // The lends of the result (contract/lend), only of the contracts seeded here.
    QStringList shownLends(Tfa_contract_search *w)
    {
        // Pairs come in the order of the dataset, and the tests compare that order too. A query
        // that is not active gives an empty list, the same as a search that found nothing. The
        // walk moves the current row, so the selected contract has to be read before calling this.
        QStringList out;
        TZRpcClientDBQuery *q = w->qry_contracts.get();
        if (!q->Active())
            return out;
        for (q->First(); !q->Eof(); q->Next())
            out << QStringLiteral("%1/%2").arg(FaInt(q, "CONTRACT_ID")).arg(FaInt(q, "LEND_ID"));
        return out;
    }

    // Builds the filter document of the window as it stands, without a search and without asking
    // the server for the list. It goes through JSON text, so the tests see it as plain Qt JSON
    // objects.
    static QJsonObject documentOf(const Tfa_contract_search *w)
    {
        return QJsonDocument::fromJson(qiro::toJsonText(w->FilterDocument()).toUtf8()).object();
    }

    // Takes the calls sent so far and returns the filter of the last list request. Parameter 0 of
    // that request is the field list and parameter 1 the filter. With no such request the result
    // is an empty object, so a check that a key is absent would pass as well; pair it with a check
    // of the rows. Tests that need several keys keep the returned object instead of calling this
    // again.
    QJsonObject lastFilter()
    {
        const QList<QJsonArray> calls =
            qiro::test::paramsOf(takeSent(), QStringLiteral("RentcarInterface.get_fa_contract_list"));
        return calls.isEmpty() ? QJsonObject() : calls.last().at(1).toObject();
    }
};

// The exact key set is compared, not just the presence of the number. The window starts with the
// dates of the current week filled in, so this also shows that dates without a ticked period box
// do not travel.
TEST_F(RentalContractSearchTest, OnlyTheContractNumberTypedSendsItWithTheLanguageAndDateFormat)
{
    seedRegister();
    auto w = open();
    // Drops the calls made while the window opened, so the next look at the sent calls starts with
    // the search.
    takeSent();
    QTest::keyClicks(w->contract_id, QStringLiteral("KSZT-3585"));
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    const QJsonObject filter = lastFilter();
    QStringList keys = filter.keys();
    // The sort is case sensitive: capitals come before small letters, which is why
    // chkContractNumber_SearchBySubString stands after ShortDateFormat in the expected list.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"ContractNumber_Search", "ShortDateFormat", "chkContractNumber_SearchBySubString",
                                 "lang_id"}));
    EXPECT_EQ(filter.value(QStringLiteral("ContractNumber_Search")).toString(), QStringLiteral("KSZT-3585"));
    // The first row is the current one after the search.
    EXPECT_EQ(w->SelectedContractId(), 35851);
    // Read before shownLends, whose walk through the dataset moves the current row.
    EXPECT_EQ(w->SelectedLendId(), 35851);
    EXPECT_TRUE(w->btn_update->isEnabled());
    EXPECT_EQ(shownLends(w.get()),
              (QStringList{"35851/35851", "35851/35852", "35852/35853", "35853/35854"}));
}

// With the box for the returned states ticked, contract 35851 has one lend inside the set (state
// 5) and one outside (state 2), 35852 has its single lend inside, and 35853 has none inside. These
// three situations tell the search types apart.
TEST_F(RentalContractSearchTest, TheCurrentStatesTravelAsNumbersAndHoldInEachWay)
{
    seedRegister();
    // The type is the index of the radio button: 0 wants at least one lend in the states, 1 wants
    // them all, 2 wants some but not all. With allItems the matching contracts show their other
    // lends too. For type 0 contracts 35851 and 35852 match; lend 35851 in state 2 appears only
    // with allItems. For type 2 only contract 35851 matches, and without allItems its lend outside
    // the states is the one listed.
    struct Case
    {
        int type;
        bool allItems;
        QStringList lends;
    };
    // The box "Recived" stands for 5, 6, 7, 8 and 11.
    const Case cases[] = {
        {0, false, {"35851/35852", "35852/35853"}},
        {0, true, {"35851/35851", "35851/35852", "35852/35853"}},
        {1, false, {"35852/35853"}},
        {2, false, {"35851/35851"}},
        {2, true, {"35851/35851", "35851/35852"}},
    };
    auto w = open();
    QTest::keyClicks(w->contract_id, QStringLiteral("KSZT-3585"));
    // One box can stand for several state numbers, so the position in cb_now is not a state id.
    w->cb_now[4]->setChecked(true);
    for (const Case &c : cases) {
        CsPick(w->rb_search_type[c.type]);
        w->cb_all_items->setChecked(c.allItems);
        // The same window serves all the cases, so the calls of the previous round are dropped
        // before the next search.
        takeSent();
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        const QJsonObject filter = lastFilter();
        EXPECT_EQ(filter.value(QStringLiteral("NowStatus")).toArray(), (QJsonArray{5, 6, 7, 8, 11}));
        EXPECT_EQ(filter.value(QStringLiteral("NowStatusType")).toString(),
                  QString::fromLatin1(c.type == 0 ? "One_and_more" : c.type == 1 ? "All" : "Not_all"));
        EXPECT_EQ(shownLends(w.get()), c.lends) << c.type << c.allItems;
    }
    // Bid and Recived together: every lend of 35852 and of 35853 is in one of them.
    w->cb_now[0]->setChecked(true);
    // Taken off again because the last case left it ticked, and it would widen the list.
    w->cb_all_items->setChecked(false);
    CsPick(w->rb_search_type[1]);
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    // The numbers of both boxes are merged into one array, the bid's 1 in front. Contract 35851
    // drops out of the result because its reserved lend has state 2, which is in neither box.
    EXPECT_EQ(lastFilter().value(QStringLiteral("NowStatus")).toArray(), (QJsonArray{1, 5, 6, 7, 8, 11}));
    EXPECT_EQ(shownLends(w.get()), (QStringList{"35852/35853", "35853/35854"}));
    // No state box: no state key whatever the search type.
    for (QCheckBox *c : w->cb_now)
        c->setChecked(false);
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    const QJsonObject none = lastFilter();
    EXPECT_FALSE(none.contains(QStringLiteral("NowStatus")));
    EXPECT_FALSE(none.contains(QStringLiteral("NowStatusType")));
    // The typed contract number still applies, so the four seeded lends come back and nothing else
    // from the database.
    EXPECT_EQ(shownLends(w.get()).size(), 4);
}

// Lends are kept or dropped one by one here: contract 35853 disappears because its one lend is
// moved to an asset without a brand.
TEST_F(RentalContractSearchTest, ABrandChosenKeepsOnlyTheLendsOfItsCars)
{
    seedRegister();
    // The child seat is no car: it has no brand.
    serverSql(QStringLiteral("update fa_lend set fa_asset_id = 35103 where lend_id = 35854"));
    auto w = open();
    QTest::keyClicks(w->contract_id, QStringLiteral("KSZT-3585"));
    // The brand key is read from the server, so the test does not depend on how the brands are
    // numbered there.
    const QString brand = serverValue(QStringLiteral("select brand_id from car where car_id = 35101"));
    w->cbe_s_brand->setText(QStringLiteral("FORD"));
    // The key is what goes into the filter; the text is for the eye. Below, the key changes while
    // the text still says FORD, and the result follows the key.
    w->cbe_s_brand->SetCustomValue(brand.toInt());
    takeSent();
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    EXPECT_EQ(lastFilter().value(QStringLiteral("Brand")).toInt(), brand.toInt());
    EXPECT_EQ(shownLends(w.get()), (QStringList{"35851/35851", "35851/35852", "35852/35853"}));
    // Another brand keeps none of them.
    w->cbe_s_brand->SetCustomValue(brand.toInt() + 1000);
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    EXPECT_TRUE(shownLends(w.get()).isEmpty());
}

// Covers the way of a model from the chooser through the picker into the filter, and the mark on
// the tab of the page that holds it.
TEST_F(RentalContractSearchTest, AModelChosenKeepsTheLendsOfThatCarTypeAndMarksTheAssetPage)
{
    seedRegister();
    // Car 35101 gets the model searched for. The description gives that model a name the picker
    // can show, and lend 35853 moves to another car so that one lend has to fall out.
    serverSql(QStringLiteral("update car set cartype_id = 35601 where car_id = 35101"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ('CAR_TYPE', "
                             "1, 35601, 'Fiesta Titanium 1.0')"));
    serverSql(QStringLiteral("update fa_lend set fa_asset_id = 35102 where lend_id = 35853"));
    auto w = open();
    QTest::keyClicks(w->contract_id, QStringLiteral("KSZT-3585"));
    const QString assetTab = w->pc_filters->tabText(0);
    // The mark must be missing at first, otherwise finding it later would prove nothing. The clean
    // title is kept for that comparison.
    ASSERT_FALSE(assetTab.endsWith(QStringLiteral(" *")));
    // Starts at -1 because 0 is the value expected for a picker without a model. If the hook were
    // never called, the check for 0 would fail.
    int asked = -1;
    // The hook stands in for the car type chooser and returns the picked id. It holds a reference
    // to a local variable and is shared beyond this test, so it is taken out right after the
    // click.
    TWorkshopServices::CarTypeHook() = [&asked](int current, bool) {
        asked = current;
        return 35601;
    };
    w->cbe_s_Model->ClickButton();
    TWorkshopServices::CarTypeHook() = nullptr;
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(w->cbe_s_Model->CustomValue().toInt(), 35601);
    // The hook returned an id and no name, so this text has to come from the description inserted
    // above.
    EXPECT_EQ(w->cbe_s_Model->text(), QStringLiteral("Fiesta Titanium 1.0"));
    EXPECT_EQ(w->pc_filters->tabText(0), assetTab + QStringLiteral(" *"));
    takeSent();
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    EXPECT_EQ(lastFilter().value(QStringLiteral("Model")).toInt(), 35601);
    // The Kuga's lend is left out.
    EXPECT_EQ(shownLends(w.get()), (QStringList{"35851/35851", "35851/35852", "35853/35854"}));
}

// The chosen project travels by its guid while the field shows its name. The two lends given the
// project belong to different contracts, so the result must hold one lend of 35851 and the single
// lend of 35852.
TEST_F(RentalContractSearchTest, AProjectChosenKeepsItsLendsAndTheDeleteKeyForgetsIt)
{
    seedRegister();
    const QString guid = QStringLiteral("5E1C0A52-0000-4000-8000-000000035851");
    serverSql(QStringLiteral("update fa_lend set projectguid = '%1' where lend_id in (35852, 35853)").arg(guid));
    auto w = open();
    // Cleared, the page of other criteria has none (the week's dates are gone too).
    QTest::mouseClick(w->btn_clear, Qt::LeftButton);
    // Typed after the clearing, which empties this field as well.
    QTest::keyClicks(w->contract_id, QStringLiteral("KSZT-3585"));
    const QString otherTab = w->pc_filters->tabText(1);
    ASSERT_FALSE(otherTab.endsWith(QStringLiteral(" *")));
    // A reference, since the slot itself has to be replaced for the window to see it. The previous
    // content is copied first and put back straight after the click, because the replacement
    // refers to a local variable.
    auto &slot = TNeighbourServices::SelectProjectSlot();
    const auto previous = slot;
    slot = [&guid](QWidget *, int, QString &projectGuid, QString &name) {
        projectGuid = guid;
        name = QStringLiteral("Flotta bővítés 2027");
        return true;
    };
    QTest::mouseClick(w->b_prjsel, Qt::LeftButton);
    slot = previous;
    EXPECT_EQ(w->e_project->text(), QStringLiteral("Flotta bővítés 2027"));
    EXPECT_EQ(w->pc_filters->tabText(1), otherTab + QStringLiteral(" *"));
    takeSent();
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    EXPECT_EQ(lastFilter().value(QStringLiteral("Project")).toString(), guid);
    EXPECT_EQ(shownLends(w.get()), (QStringList{"35851/35852", "35852/35853"}));
    // Delete in the field forgets it: every lend again.
    w->e_project->setFocus();
    // Delete has to drop the guid along with the name: the mark on the tab disappears and the next
    // search returns the four lends again.
    QTest::keyClick(w->e_project, Qt::Key_Delete);
    EXPECT_TRUE(w->e_project->text().isEmpty());
    EXPECT_EQ(w->pc_filters->tabText(1), otherTab);
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    EXPECT_EQ(shownLends(w.get()).size(), 4);
}

// A search without the box leaves a cancelled contract out even when its full number is typed. The
// 5 set here is a contract state; the 5 in seedLend calls is a lend state and means something
// else.
TEST_F(RentalContractSearchTest, CancelledContractsShowOnlyWhenAsked)
{
    seedRegister();
    serverSql(QStringLiteral("update fa_contract set contract_state_id = 5 where contract_id = 35853"));
    auto w = open();
    QTest::keyClicks(w->contract_id, QStringLiteral("KSZT-35853"));
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    EXPECT_TRUE(shownLends(w.get()).isEmpty());
    // With no row there is no current contract: the id reads 0 and the update button is off, so
    // nothing can be opened.
    EXPECT_FALSE(w->btn_update->isEnabled());
    EXPECT_EQ(w->SelectedContractId(), 0);
    w->cb_canceled->setChecked(true);
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    EXPECT_EQ(shownLends(w.get()), QStringList{"35853/35854"});
}

// The seeded contracts are dated five days back at 10:00. A start six days back lies before them
// and keeps the four lends; a start four days back lies after them and leaves none.
TEST_F(RentalContractSearchTest, APeriodWithOnlyAFromDateSendsTheFromKeyAlone)
{
    seedRegister();
    auto w = open();
    QTest::keyClicks(w->contract_id, QStringLiteral("KSZT-3585"));
    // This box applies the two dates to the contract date, as the key checked below shows.
    w->cb_period[2]->setChecked(true);
    const QDate from = qiro::ClockToday().addDays(-6);
    w->de_from->SetDate(qiro::ToDateTime(from));
    // The end date is emptied by hand, because the window opens with the current week in both
    // dates.
    w->de_to->SetDate(NoDate);
    takeSent();
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    const QJsonObject filter = lastFilter();
    // The start is sent as text with midnight as its time, so contracts made at any hour of that
    // day are included.
    EXPECT_EQ(filter.value(QStringLiteral("ContractDateFrom")).toString(),
              from.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" 00:00:00"));
    EXPECT_FALSE(filter.contains(QStringLiteral("ContractDateFo")));
    EXPECT_EQ(shownLends(w.get()).size(), 4);
    // A from date after the contracts' date finds none of them.
    w->de_from->SetDate(qiro::ToDateTime(qiro::ClockToday().addDays(-4)));
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    EXPECT_TRUE(shownLends(w.get()).isEmpty());
}

// Typed text alone is no choice: the key stays 0, and neither the customer nor the BorderType that
// goes with it enters the document.
TEST_F(RentalContractSearchTest, ACustomerTypedButNotChosenSendsNoCustomer)
{
    auto w = open();
    QTest::keyClicks(w->cbe_s_customer, QStringLiteral("Kovacs"));
    EXPECT_EQ(w->cbe_s_customer->CustomValue().toInt(), 0);
    EXPECT_FALSE(documentOf(w.get()).contains(QStringLiteral("Customer")));
    EXPECT_FALSE(documentOf(w.get()).contains(QStringLiteral("BorderType")));
}

TEST_F(RentalContractSearchTest, WithoutShownFieldsNothingIsAsked)
{
    auto w = open();
    // An empty field list would leave the request without columns, so the window has to stop
    // before calling the server.
    w->lboxFields->clear();
    takeSent();
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Nincs megjelenítendő mező kiválasztva")));
    // Looks at the sent calls directly. lastFilter would return an empty object here, which does
    // not tell a missing call from an empty filter.
    EXPECT_TRUE(qiro::test::paramsOf(takeSent(), QStringLiteral("RentcarInterface.get_fa_contract_list")).isEmpty());
}

// The requests go to the server directly, since the window would not build such filters from its
// own controls. What is tested is the server's reading of the parameters.
TEST_F(RentalContractSearchTest, TheServerRefusesSplicedFiltersAndUnknownColumns)
{
    seedRegister();
    // A client with its own login, apart from the session of the fixture.
    qiro::test::RpcTestClient client(server.port());
    ASSERT_TRUE(client.login());
    const QJsonArray fields{QStringLiteral("CONTRACT_NUMBER")};
    struct Case
    {
        QJsonArray fields;
        QJsonObject filter;
    };
    // Each row puts SQL text where ids, a code or a column name belong. The last one does it in
    // the field list and leaves the filter empty.
    const Case refused[] = {
        {fields, {{"NowStatus", "1) or (1=1"}, {"NowStatusType", "All"}}},
        {fields, {{"BorrowTypes", " IN (1) or 1=1 --"}}},
        {fields, {{"SitesContract", "=1; delete from fa_contract"}}},
        {fields, {{"BorderType", "K' or 'a'='a"}}},
        {QJsonArray{QStringLiteral("c.contract_id from fa_contract --")}, {}},
    };
    for (const Case &c : refused) {
        const QJsonObject reply = client.call(QStringLiteral("RentcarInterface.get_fa_contract_list"),
                                              QJsonArray{c.fields, c.filter});
        // Any error message will do; its wording is not checked. The filter is printed so that a
        // failing row can be found.
        EXPECT_FALSE(qiro::test::errorMessage(reply).isEmpty()) << QJsonDocument(c.filter).toJson().toStdString();
    }
    // The lookups' own form is read as numbers.
    const QJsonObject reply = client.call(
        QStringLiteral("RentcarInterface.get_fa_contract_list"),
        QJsonArray{fields, QJsonObject{{"BorrowTypes", " IN (35101,35102)"}, {"ContractNumber_Search", "KSZT-3585"}}});
    ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
    // Borrow type 35101 is in the list and the seeded contracts have it, so their four lends come
    // back.
    EXPECT_EQ(reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray().size(), 4);
    // One of the refused filters carried a delete statement. The three contracts still being there
    // shows that it was not run.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fa_contract where contract_id between 35851 and 35853")),
              QStringLiteral("3"));
}

// Goes through the menu's opener instead of creating the window, so the name under which the
// register is registered is covered too.
TEST_F(RentalContractSearchTest, TheMenuOpensTheRegisterWithItsDefaultColumns)
{
    bool reached = false;
    // Set up before the menu call, which returns once the window is closed. The checks run while
    // the window is open, and the click on the close button at the end is what lets the call
    // return.
    OnModal<Tfa_contract_search> window([&](Tfa_contract_search *w) {
        reached = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Szerződések"));
        EXPECT_EQ(w->TV_contracts->ColumnCount(), 21);
        EXPECT_EQ(w->ShownFieldNames().first(), QStringLiteral("CONTRACT_NUMBER"));
        EXPECT_EQ(w->ShownFieldNames().last(), QStringLiteral("LEND_NUMBER"));
        EXPECT_FALSE(w->btn_ok->isVisible());
        // Opening the register runs no search by itself; the list stays empty until the user asks.
        EXPECT_EQ(w->Rows(), 0);
        QTest::mouseClick(w->btn_close, Qt::LeftButton);
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Open_u_fa_contract_search"), {}, QString(),
                                   QStringLiteral("Open_u_fa_contract_search")});
    TModuleOpeners::Run(nullptr, command);
    // The expectations above sit in the callback. Without this line the test would pass even if no
    // window had appeared.
    EXPECT_TRUE(reached);
}

TEST_F(RentalContractSearchTest, TheChooserListsOneCustomersContractsAndGivesTheChosenOne)
{
    seedRegister();
    // A contract of another customer, with a lend of its own, so that the chooser has something to
    // leave out.
    seedContract(35854, 2);
    seedLend(35855, 35854, 2);
    // Opens the chooser for customer 101, puts the current row on the given contract and closes
    // with OK or with the close button. The return value is what the caller of the chooser would
    // get.
    const auto choose = [&](int contractId, bool ok) {
        int seen = -1;
        QSet<int> ids;
        OnModal<Tfa_contract_search> window([&](Tfa_contract_search *w) {
            TZRpcClientDBQuery *q = w->qry_contracts.get();
            for (q->First(); !q->Eof(); q->Next())
                ids << FaInt(q, "CONTRACT_ID");
            seen = w->ShownFieldNames().size();
            EXPECT_TRUE(w->btn_ok->isVisible());
            EXPECT_FALSE(w->btn_new->isVisible());
            EXPECT_FALSE(w->contract_id->isEnabled());
            // OK returns the contract of the current row, so the row has to be set after the walk
            // above, which ended at the last one.
            q->Locate(QStringLiteral("CONTRACT_ID"), contractId, {});
            QTest::mouseClick(ok ? w->btn_ok : w->btn_close, Qt::LeftButton);
        });
        const int chosen = ChooseContract(101, -1);
        // The chooser has its own short column set, 7 against the 21 of the register opened from
        // the menu.
        EXPECT_EQ(seen, 7);
        // Checked by membership, not by equality, so other contracts of customer 101 in the
        // database do no harm.
        EXPECT_TRUE(ids.contains(35851) && ids.contains(35852) && ids.contains(35853));
        EXPECT_FALSE(ids.contains(35854));
        return chosen;
    };
    EXPECT_EQ(choose(35852, true), 35852);
    EXPECT_EQ(choose(35852, false), 0);
    // Without a customer there is nothing to choose from, and the answer is 0 as after closing. No
    // callback is set up for a window here.
    EXPECT_EQ(ChooseContract(0, -1), 0);
}

TEST_F(RentalContractSearchTest, UpdateOpensTheCurrentRowsContractAndEnterInTheListDoesTheSame)
{
    seedRegister();
    auto w = open();
    QTest::keyClicks(w->contract_id, QStringLiteral("KSZT-35852"));
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    // The full number matches one contract with one lend, so the current row is known without
    // moving to it.
    ASSERT_EQ(w->Rows(), 1);
    int opened = 0, lend = 0;
    {
        // The block ends the life of this callback before the second one for the same window type
        // is created.
        OnModal<Tfa_contract> contract([&](Tfa_contract *c) {
            opened = c->ContractId();
            lend = c->CurrentLendId();
            c->close();
        });
        QTest::mouseClick(w->btn_update, Qt::LeftButton);
        // Fatal on purpose: if the contract window never opened, the values below would mean
        // nothing.
        ASSERT_TRUE(contract.answered());
    }
    EXPECT_EQ(opened, 35852);
    EXPECT_EQ(lend, 35853);
    // Reset, so that the second check cannot pass on the value left by the button.
    opened = 0;
    OnModal<Tfa_contract> again([&](Tfa_contract *c) {
        opened = c->ContractId();
        c->close();
    });
    // Key presses are handled by the list, so it takes the focus before Enter is sent.
    w->TV_contracts->setFocus();
    QTest::keyClick(w->TV_contracts, Qt::Key_Return);
    ASSERT_TRUE(again.answered());
    EXPECT_EQ(opened, 35852);
}

// A page flag of 1 means that the page holds no filter, 2 that it holds at least one. The star on
// the tab follows the flag.
TEST_F(RentalContractSearchTest, ClearingEmptiesTheFiltersAndTheTabsShowWhichPageHoldsOne)
{
    auto w = open();
    EXPECT_EQ(w->PageFlag(0), 1);
    EXPECT_EQ(w->PageFlag(1), 2); // the current week is given at start
    EXPECT_EQ(w->PageFlag(2), 1);
    QTest::keyClicks(w->e_s_VinNumber, QStringLiteral("WVW"));
    // Fatal, because the next line uses the first site without a check and would follow a null
    // pointer in an empty list.
    ASSERT_GT(w->lb_sites[1]->count(), 0);
    w->lb_sites[1]->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(w->PageFlag(0), 2);
    EXPECT_EQ(w->PageFlag(2), 2);
    EXPECT_TRUE(w->pc_filters->tabText(2).endsWith(QStringLiteral(" *")));
    EXPECT_EQ(documentOf(w.get()).value(QStringLiteral("SitesFrom")).toArray().size(), 1);
    QTest::keyClicks(w->contract_id, QStringLiteral("X"));
    w->cb_now[1]->setChecked(true);
    QTest::mouseClick(w->btn_clear, Qt::LeftButton);
    EXPECT_TRUE(w->contract_id->text().isEmpty());
    EXPECT_TRUE(w->e_s_VinNumber->text().isEmpty());
    EXPECT_FALSE(w->cb_now[1]->isChecked());
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(w->PageFlag(page), 1) << page;
        EXPECT_FALSE(w->pc_filters->tabText(page).endsWith(QStringLiteral(" *"))) << page;
    }
    QStringList keys = documentOf(w.get()).keys();
    keys.sort();
    // After clearing, the document is down to the two keys that are there without any filter. This
    // also covers filters that no page flag would show.
    EXPECT_EQ(keys, (QStringList{"ShortDateFormat", "lang_id"}));
}

// The criteria are saved, wiped from the window and loaded again. The clearing in between matters:
// without it the checks would only read what was set by hand.
TEST_F(RentalContractSearchTest, ASavedCriteriaSetComesBackWithItsFiltersAndColumns)
{
    auto w = open();
    QTest::keyClicks(w->contract_id, QStringLiteral("KSZT"));
    w->cb_now[3]->setChecked(true);
    CsPick(w->rb_search_type[2]);
    w->cb_not_same_group->setChecked(true);
    w->cb_period[4]->setChecked(true);
    // The numbers are positions in the field definitions: 0 is CONTRACT_NUMBER, 9 ASSET_NAME and
    // 45 LEND_NUMBER. They are given as 45, 0, 9 and come back as 0, 9, 45.
    w->SetShownFields({45, 0, 9});
    w->BuildGridColumns();
    // The save dialog is modal, so its answer is prepared before the button is clicked; the click
    // returns after the dialog has closed.
    OnModal<Tssc_saveform> save([](Tssc_saveform *s) {
        QTest::keyClicks(s->e_sscname, QStringLiteral("Kiadott szerzodesek"));
        QTest::mouseClick(s->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(w->btn_save, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    QTest::mouseClick(w->btn_clear, Qt::LeftButton);
    // The columns are changed as well, since clearing the filters is not what resets them here.
    w->SetShownFields({0});
    w->BuildGridColumns();
    ASSERT_FALSE(w->cb_now[3]->isChecked());
    OnModal<Tsscload_frm> load([](Tsscload_frm *l) {
        // Row 0 is the set saved a moment ago.
        l->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(l->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w->btn_load, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    EXPECT_EQ(w->contract_id->text(), QStringLiteral("KSZT"));
    EXPECT_TRUE(w->cb_now[3]->isChecked());
    EXPECT_TRUE(w->rb_search_type[2]->isChecked());
    EXPECT_TRUE(w->cb_not_same_group->isChecked());
    EXPECT_TRUE(w->cb_period[4]->isChecked());
    // The set keeps which fields are shown; their order comes back in definition order.
    EXPECT_EQ(w->ShownFieldNames(), (QStringList{"CONTRACT_NUMBER", "ASSET_NAME", "LEND_NUMBER"}));
    EXPECT_EQ(w->TV_contracts->ColumnCount(), 3);
    EXPECT_EQ(w->PageFlag(0), 2);
}

// What a set stores is checked by what comes back: keys are kept, but a user's name is asked again
// from the server and an unknown user is dropped.
TEST_F(RentalContractSearchTest, ASavedSetKeepsTheModelTheUsersAndTheProjectAndForgetsAnUnknownUser)
{
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ('CAR_TYPE', "
                             "1, 35601, 'Fiesta Titanium 1.0')"));
    auto w = open();
    QTest::mouseClick(w->btn_clear, Qt::LeftButton);
    w->cbe_s_Model->SetCustomValue(35601);
    w->cbe_s_Model->setText(QStringLiteral("Fiesta Titanium 1.0"));
    // The bid user and the billing user, the second no longer known to the server.
    w->cbe_users[4]->SetCustomValue(1);
    // This text differs from the real name of user 1 on purpose. After loading, the field shows
    // the server's name, which proves that the saved text is not simply put back.
    w->cbe_users[4]->setText(QStringLiteral("valaki"));
    w->cbe_users[5]->SetCustomValue(35999);
    w->cbe_users[5]->setText(QStringLiteral("Régi kolléga"));
    auto &slot = TNeighbourServices::SelectProjectSlot();
    const auto previous = slot;
    slot = [](QWidget *, int, QString &projectGuid, QString &name) {
        projectGuid = QStringLiteral("PRJ-FLOTTA-2024");
        name = QStringLiteral("Flotta karbantartás 2024");
        return true;
    };
    QTest::mouseClick(w->b_prjsel, Qt::LeftButton);
    // Put back before saving, so the project's name after loading cannot come from this
    // replacement.
    slot = previous;
    OnModal<Tssc_saveform> save([](Tssc_saveform *s) {
        QTest::keyClicks(s->e_sscname, QStringLiteral("Fiesta ajanlatai"));
        QTest::mouseClick(s->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(w->btn_save, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    QTest::mouseClick(w->btn_clear, Qt::LeftButton);
    ASSERT_TRUE(w->e_project->text().isEmpty());
    OnModal<Tsscload_frm> load([](Tsscload_frm *l) {
        l->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(l->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w->btn_load, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    EXPECT_EQ(w->cbe_s_Model->CustomValue().toInt(), 35601);
    EXPECT_EQ(w->cbe_s_Model->text(), QStringLiteral("Fiesta Titanium 1.0"));
    EXPECT_EQ(w->cbe_users[4]->CustomValue().toInt(), 1);
    EXPECT_EQ(w->cbe_users[4]->text(), serverValue(QStringLiteral("select get_user_name(1)")));
    // User 35999 has no name on the server. Both the key and the text are emptied, so the picker
    // does not filter by someone the reader cannot see.
    EXPECT_EQ(w->cbe_users[5]->CustomValue().toInt(), 0);
    EXPECT_TRUE(w->cbe_users[5]->text().isEmpty());
    EXPECT_EQ(w->e_project->text(), QStringLiteral("Flotta karbantartás 2024"));
    EXPECT_EQ(w->PageFlag(1), 2);
    takeSent();
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    // One search confirms that the loaded values also travel, and are not just shown in the
    // fields.
    const QJsonObject sent = lastFilter();
    EXPECT_EQ(sent.value(QStringLiteral("UserBid")).toInt(), 1);
    EXPECT_EQ(sent.value(QStringLiteral("Project")).toString(), QStringLiteral("PRJ-FLOTTA-2024"));
    EXPECT_EQ(sent.value(QStringLiteral("Model")).toInt(), 35601);
}

// Picker 4 filters by the user who made the bid, stored on the contract, and picker 5 by the user
// on the invoice, reached from the lend through its invoice item.
TEST_F(RentalContractSearchTest, TheBidUserAndTheBillingUserKeepTheirLends)
{
    seedRegister();
    serverSql(QStringLiteral("update fa_contract set bid_usr = 1 where contract_id = 35853"));
    serverSql(QStringLiteral("update fa_contract set bid_usr = 2 where contract_id in (35851, 35852)"));
    // The returned lend of 35852 was billed by user 2.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, filing_prefix, usr_id) values "
                             "(35855, 1, 'KSZT-SZLA-1', 2)"));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, netto) values "
                             "(35855, 35855, 1, 1, 1000)"));
    serverSql(QStringLiteral("insert into fa_lend_inv (lend_id, inv_item_id) values (35853, 35855)"));
    auto w = open();
    QTest::keyClicks(w->contract_id, QStringLiteral("KSZT-3585"));
    // User 1 made the bid of 35853, user 2 those of 35851 and 35852, so picker 4 splits the four
    // lends one to three. For picker 5 user 2 has the one billed lend, and user 1 has billed
    // nothing, which gives an empty list.
    const struct
    {
        int picker, user;
        QStringList lends;
    } cases[] = {{4, 1, {"35853/35854"}}, {4, 2, {"35851/35851", "35851/35852", "35852/35853"}},
                 {5, 2, {"35852/35853"}}, {5, 1, {}}};
    for (const auto &c : cases) {
        // The window is shared by the cases, so the picker of the previous case is emptied first;
        // two users at once would narrow the list further.
        for (TZComboEdit *e : w->cbe_users) {
            e->SetCustomValue(0);
            e->clear();
        }
        w->cbe_users[c.picker]->SetCustomValue(c.user);
        w->cbe_users[c.picker]->setText(QStringLiteral("kolléga"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        EXPECT_EQ(shownLends(w.get()), c.lends) << c.picker << "/" << c.user;
    }
}

TEST_F(RentalContractSearchTest, ChosenBorrowTypesGoAsTheLookupsIdListAndNarrowTheList)
{
    seedRegister();
    auto w = open();
    QTest::keyClicks(w->contract_id, QStringLiteral("KSZT-3585"));
    qiro::CheckComboOf types(w->ccb_s_borrowtypes);
    // Finds the row by its id, as the order of the rows is not fixed here. An id that is missing
    // ticks nothing, which is why the count is asserted after the first call.
    const auto check = [&](int id) {
        for (int row = 0; row < types.RowCount(); ++row)
            if (types.RowFieldText(row, QStringLiteral("BORROW_TYPE_ID")).toInt() == id)
                types.CheckRow(row);
    };
    check(35102);
    ASSERT_EQ(types.CheckedCount(), 1);
    EXPECT_EQ(w->PageFlag(1), 2);
    takeSent();
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    // One id goes as an equality, two as an IN list. Spaces are removed before comparing, so the
    // test does not depend on how the helper spaces them.
    EXPECT_EQ(lastFilter().value(QStringLiteral("BorrowTypes")).toString().remove(u' '), QStringLiteral("=35102"));
    // The seeded contracts have type 35101, so 35102 alone finds none. Ticking 35101 as well
    // brings the four lends back.
    EXPECT_TRUE(shownLends(w.get()).isEmpty());
    check(35101);
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    EXPECT_EQ(lastFilter().value(QStringLiteral("BorrowTypes")).toString().remove(u' ').toUpper(),
              QStringLiteral("IN(35102,35101)"));
    EXPECT_EQ(shownLends(w.get()).size(), 4);
    QTest::mouseClick(w->btn_clear, Qt::LeftButton);
    EXPECT_EQ(types.CheckedCount(), 0);
    EXPECT_FALSE(documentOf(w.get()).contains(QStringLiteral("BorrowTypes")));
}

TEST_F(RentalContractSearchTest, TheReleasingUserPickedGoesAsItsIdAndTypingClearsIt)
{
    seedRegister();
    serverSql(QStringLiteral("update fa_lend set out_usr_id = 1 where lend_id = 35853"));
    auto &hook = TNeighbourServices::WorkerChooserHook();
    const auto saved = hook;
    // The guard restores the shared hook on any way out of the test, including a fatal assertion.
    // It is created before the window, so the window is destroyed first.
    const auto restore = qScopeGuard([&] { hook = saved; });
    // Plays the worker chooser: the return value is the user's key and the name goes back through
    // the reference.
    hook = [](QWidget *, const QString &, QString &name) {
        name = QStringLiteral("Rendszergazda");
        return 1;
    };
    auto w = open();
    QTest::keyClicks(w->contract_id, QStringLiteral("KSZT-3585"));
    w->cbe_users[2]->ClickButton();
    EXPECT_EQ(w->cbe_users[2]->text(), QStringLiteral("Rendszergazda"));
    EXPECT_EQ(w->PageFlag(1), 2);
    takeSent();
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    EXPECT_EQ(lastFilter().value(QStringLiteral("UserOut")).toInt(), 1);
    EXPECT_EQ(shownLends(w.get()), QStringList{"35852/35853"});
    // One typed character is enough to drop the key. The text no longer names the chosen user, so
    // UserOut must leave the document.
    QTest::keyClicks(w->cbe_users[2], QStringLiteral("x"));
    EXPECT_FALSE(documentOf(w.get()).contains(QStringLiteral("UserOut")));
}

// A user name typed in a user picker and left, or confirmed with Enter, is looked up in the
// worker chooser; Enter in the releasing user's picker does not start it.
TEST_F(RentalContractSearchTest, AUserTypedIsLookedUpOnLeavingOrEnterButEnterSparesTheReleasingUser)
{
    // The hook records the typed text of each lookup, so the number of entries tells how often the
    // chooser was started and their order by which picker.
    auto &hook = TNeighbourServices::WorkerChooserHook();
    const auto saved = hook;
    const auto restore = qScopeGuard([&] { hook = saved; });
    QStringList asked;
    hook = [&asked](QWidget *, const QString &typed, QString &name) {
        asked << typed;
        name = QStringLiteral("Rendszergazda");
        return 1;
    };
    auto w = open();
    // Focus changes are delivered in an active window. Without this, leaving a picker might go
    // unnoticed and the lookup would not start.
    qiro::test::showAndActivate(w.get());
    TZComboEdit *bid = w->cbe_users[4], *contract = w->cbe_users[1], *release = w->cbe_users[2];
    bid->setFocus();
    QTest::keyClicks(bid, QStringLiteral("Rend"));
    w->contract_id->setFocus();
    // The lookup after leaving the field need not have run when setFocus returns, so the test
    // waits for it, five seconds at most.
    QIRO_WAIT_TRUE(asked.size() == 1, 5000);
    EXPECT_EQ(asked.value(0), QStringLiteral("Rend"));
    EXPECT_EQ(bid->CustomValue().toInt(), 1);
    EXPECT_EQ(bid->text(), QStringLiteral("Rendszergazda"));
    // Leaving a picker that holds its key asks nothing again.
    bid->setFocus();
    w->contract_id->setFocus();
    contract->setFocus();
    QTest::keyClicks(contract, QStringLiteral("Rg"));
    QTest::keyClick(contract, Qt::Key_Return);
    EXPECT_EQ(asked.value(1), QStringLiteral("Rg"));
    EXPECT_EQ(contract->CustomValue().toInt(), 1);
    release->setFocus();
    QTest::keyClicks(release, QStringLiteral("Ki"));
    QTest::keyClick(release, Qt::Key_Return);
    // Still two: neither leaving the bid picker again nor Enter in the releasing user's picker has
    // asked. The latter keeps its typed text without a key.
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(release->CustomValue().toInt(), 0);
}

// The columns of a shown register are built under the "Adatok betöltése..." window.
TEST_F(RentalContractSearchTest, TheColumnsAreBuiltUnderTheWaitWindow)
{
    auto w = open();
    // Records the label of a wait window at the moment it is shown. The window may be gone again
    // before BuildGridColumns returns, so looking for it afterwards would be too late.
    struct TWaitWatch : QObject
    {
        QStringList shown;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (auto *wait = qobject_cast<Tfrm_Connecting *>(o); wait && e->type() == QEvent::Show)
                shown << wait->Label2->text();
            // False passes the event on, so watching does not change what the application does.
            return false;
        }
    } waits;
    w->SetShownFields({0, 6, 11});
    // Installed on the application, because the wait window does not exist yet and so cannot be
    // watched directly. It is taken off right after the build, so windows shown later are not
    // counted.
    qApp->installEventFilter(&waits);
    w->BuildGridColumns();
    qApp->removeEventFilter(&waits);
    EXPECT_EQ(w->TV_contracts->ColumnCount(), 3);
    EXPECT_EQ(waits.shown, QStringList{QStringLiteral("Adatok betöltése...")});
}

// The list sums the contracted prices and counts the contracts in its footer, and offers
// grouping by a column.
TEST_F(RentalContractSearchTest, TheFooterSumsThePricesAndCountsTheContracts)
{
    seedRegister();
    auto w = open();
    EXPECT_TRUE(w->TV_contracts->OptionsView.Footer);
    EXPECT_TRUE(w->TV_contracts->OptionsView.GroupByBox());
    QTest::keyClicks(w->contract_id, QStringLiteral("KSZT-3585"));
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    ASSERT_EQ(w->Rows(), 4);
    // Columns are found by field name, since their position depends on which fields are shown.
    const int netto = GridColumnIndexByField(w->TV_contracts, QStringLiteral("CONTRACT_PRICE_NETTO"));
    const int number = GridColumnIndexByField(w->TV_contracts, QStringLiteral("CONTRACT_NUMBER"));
    ASSERT_GE(netto, 0);
    ASSERT_GE(number, 0);
    // Four lends at 10000 make 40000. Everything but digits is removed first, so thousands
    // separators do not matter, and comparing the beginning leaves room for decimals: 40 000,00
    // becomes 4000000.
    EXPECT_TRUE(w->TV_contracts->FooterText(netto).remove(QRegularExpression(QStringLiteral("\\D"))).startsWith(
        QStringLiteral("40000")))
        << w->TV_contracts->FooterText(netto).toStdString();
    // The count goes by rows: contract 35851 stands there twice, so three contracts give 4.
    EXPECT_EQ(w->TV_contracts->FooterText(number), QStringLiteral("4"));
}

// Unless a column is the list's incremental search, the result is sorted by its first shown
// column.
TEST_F(RentalContractSearchTest, TheResultIsSortedByItsFirstShownColumn)
{
    seedContract(35871);
    seedContract(35872);
    // The dates run against the ids: 35872 gets March and 35871 May. Sorted by date 35872 comes
    // first, while an order by id or number would put it second.
    serverSql(QStringLiteral("update fa_contract set contract_date = '2026-03-01 10:00:00' where contract_id = 35872"));
    serverSql(QStringLiteral("update fa_contract set contract_date = '2026-05-01 10:00:00' where contract_id = 35871"));
    auto w = open();
    // Position 1 is the contract date and becomes the first column, the one sorted by; position 0,
    // the number, follows it and is read below as column 1.
    w->SetShownFields({1, 0});
    w->BuildGridColumns();
    QTest::keyClicks(w->contract_id, QStringLiteral("KSZT-3587"));
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    // Contracts without a lend are listed too, with one row each.
    ASSERT_EQ(w->Rows(), 2);
    ASSERT_EQ(w->TV_contracts->RowCount(), 2);
    EXPECT_EQ(w->TV_contracts->VisibleColumns(0)->SortOrder(), qiro::grid::SortOrder::Ascending);
    EXPECT_EQ(w->TV_contracts->CellText(0, 1), QStringLiteral("KSZT-35872"));
    EXPECT_EQ(w->TV_contracts->CellText(1, 1), QStringLiteral("KSZT-35871"));
}

} // namespace

namespace {

using namespace qiro::fleet;

// A real click on the tab is needed: setting the index of the page that is already open changes
// nothing in a QTabWidget, and folding is triggered by just that click.
void CsClickTab(QTabWidget *tabs, int index)
{
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

TEST_F(RentalContractSearchTest, TheFilterPagesFoldOnTheirTabAndTheArrowHidesTheFilterArea)
{
    auto w = open();
    // The button row under the pages keeps the register within the screen.
    EXPECT_LE(w->minimumSizeHint().height(), 730);
    EXPECT_LE(w->minimumSizeHint().width(), 1366);
    // A fixed size makes the list heights comparable. Whatever the filter area gives up has to go
    // to the list, and the events are processed so that the layout is settled before measuring.
    w->resize(1300, 700);
    QApplication::processEvents();
    const int listHeight = w->grid->height();
    // This box is on the first page and invoice_no on the second, so their visibility tells which
    // page is open and whether the pages are folded.
    ASSERT_TRUE(w->cb_reg_part->isVisible());
    // The tab of the page open folds the pages to their tab row; the list gets the room.
    CsClickTab(w->pc_filters, 0);
    QApplication::processEvents();
    EXPECT_TRUE(w->filterFold->Folded());
    EXPECT_FALSE(w->cb_reg_part->isVisible());
    EXPECT_TRUE(w->pc_filters->tabBar()->isVisible());
    EXPECT_GT(w->grid->height(), listHeight);
    // Another tab unfolds them on its page.
    CsClickTab(w->pc_filters, 1);
    QApplication::processEvents();
    EXPECT_FALSE(w->filterFold->Folded());
    EXPECT_EQ(w->pc_filters->currentIndex(), 1);
    EXPECT_TRUE(w->invoice_no->isVisible());
    // Back to exactly the first height, so folding and unfolding leaves no lasting change in the
    // layout.
    EXPECT_EQ(w->grid->height(), listHeight);
    // Its own tab folds and unfolds them again.
    CsClickTab(w->pc_filters, 1);
    EXPECT_TRUE(w->filterFold->Folded());
    CsClickTab(w->pc_filters, 1);
    QApplication::processEvents();
    EXPECT_FALSE(w->filterFold->Folded());
    EXPECT_TRUE(w->invoice_no->isVisible());
    // The arrow hides the main panel and the pages together; the button row stays.
    QTest::mouseClick(w->btn_hide_search, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(w->p_main->isVisible());
    EXPECT_FALSE(w->pc_filters->isVisible());
    EXPECT_TRUE(w->btn_search->isVisible());
    // The list grows by the hidden area. Showing the area again below must bring back the same
    // height and the second page, which was open before.
    EXPECT_GT(w->grid->height(), listHeight);
    QTest::mouseClick(w->btn_hide_search, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(w->p_main->isVisible());
    EXPECT_TRUE(w->invoice_no->isVisible());
    EXPECT_EQ(w->grid->height(), listHeight);
}

} // namespace
