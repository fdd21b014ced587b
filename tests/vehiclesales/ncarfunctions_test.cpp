// The deal card's functions menu over the reference server: the selected deals put into a
// vehicle group, a quotation refused for a sold deal, and the financing payment order that
// stops before the bank window at a deal without an account and marks deals cleared only
// after a written order.

#include "ncardealsuite.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "rpc/rpcdataset.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/quotation/ncarreleaseapproval.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QScopeGuard>
#include <QtTest/QTest>

namespace {

// Each test seeds the server with SQL, drives the window inside the lambda given to onDeals or
// onDeal, and copies what it saw into locals that are checked after the lambda returns. The two
// seeded deals share the number prefix NFM-1776, so one search finds both, while a full number
// narrows it to one. Both start on the financing type that has an account, and tests that need
// another state update the rows themselves.
class NcarFunctions : public ncartest::NcarDealSuite
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first. The clean-up then runs before the inserts because the
        // ids are fixed: rows left behind by an interrupted run would otherwise collide with them.
        NcarDealSuite::SetUp();
        cleanUp();
        // Type 17761 has an account and 17762 has NULL. No deal uses the second one until the
        // payment order test moves a deal onto it.
        serverSql(QStringLiteral("insert into ncar_finance_type (id, name, account_no, supplier_id) values (17761, "
                                 "'Próba finanszírozás', '11600006-00000000-17761000', 1), (17762, 'Számla nélküli', "
                                 "NULL, 1)"));
        // The deals differ in customer_status: 17762 carries 3 and is the one the quotation test
        // expects to be refused.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status, factory_order_number, "
                                 "list_price_full_br, ncar_finance_type_id) values (17761, '17761', 'NFM-17761', 'new', "
                                 "1, 1, 0, 'FNF17761', 9000000, 17761), (17762, '17762', 'NFM-17762', 'new', 1, 1, 3, "
                                 "'FNF17762', 8000000, 17761)"));
        // The quotation marks inside the name are deliberate, since the group test checks that
        // they reach the user's message unchanged.
        serverSql(QStringLiteral("insert into ncar_vehicle_group (id, name) values (17761, 'Tavaszi \"flotta\"')"));
    }
    void TearDown() override
    {
        // The rows go while the base fixture is still up, the reverse of the order in SetUp.
        cleanUp();
        NcarDealSuite::TearDown();
    }
    // Runs both before and after each test, so it must also succeed when nothing is there to
    // delete. Links go before their group and deals before the financing types they name. Only the
    // fixed ids are touched. A test that adds rows under new ids has to list them here.
    void cleanUp()
    {
        serverSql(QStringLiteral("delete from ncar_vehicle_group_link where ncar_vehicle_group_id = 17761"));
        serverSql(QStringLiteral("delete from ncar_vehicle_group where id = 17761"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id in (17761, 17762)"));
        serverSql(QStringLiteral("delete from ncar_finance_type where id in (17761, 17762)"));
        serverSql(QStringLiteral("delete from ncar_release_approval where release_approval_id in (17765, 17766)"));
    }
};

// The functions menu's items read as the system names them, the foreign ones included.
TEST_F(NcarFunctions, TheMenuItemsCarryTheirCaptions)
{
    const struct
    {
        const char *item;
        const char *caption;
    } items[] = {{"miFunctionsBid", "Árajánlat"},
                 {"miFunctionsEventLog", "Eseménynapló"},
                 {"miFunctionsModifyOrder", "Rendelés módosítás"},
                 {"miFunctionsDeleteExpiredReserving", "Lejárt foglalások törlése"},
                 {"miFunctionsUpdateFromExcel", "Hromadná úprava z excelu"},
                 {"miFunctionsCopyOrder", "Rendelés duplikálás"},
                 {"miFunctionsAnalytics", "Nyereség analitika lekérdezés"},
                 {"miFunctionsVehicleGroupLink", "Jármű csoport hozzárendelés"},
                 {"miFunctionsSync", "Szinkronizációs feladás"},
                 {"miFunctionsFinancingPaymentOrder", "Create payment Order"},
                 {"miFunctionsReleaseApprovalInsert", "Bizonylat létrehozás"},
                 {"miFunctionsReleaseApprovalShow", "Bizonylat megtekintés"}};
    QStringList shown, expected;
    onDeals("NFM-1776", [&](TfrmNcar *w) {
        for (const auto &i : items) {
            QAction *a = item(w, i.item);
            // A missing action gives an entry with nothing after the equals sign, so it shows up
            // as a difference in the list instead of a null dereference.
            shown << QLatin1String(i.item) + u'=' + (a ? a->text() : QString());
        }
    });
    for (const auto &i : items)
        expected << QLatin1String(i.item) + u'=' + QString::fromUtf8(i.caption);
    // If the lambda never ran, shown would be empty and this comparison would fail as well.
    EXPECT_EQ(shown, expected);
}

TEST_F(NcarFunctions, TheSelectedDealsGoIntoTheChosenVehicleGroup)
{
    // Takes the place of the chooser window: the return value is the group's id, and the name goes
    // back through the reference.
    TSlotOverride chooser(TVehicleSalesServices::ChooseNcarVehicleGroupSlot(), [](QWidget *, int, QString &name) {
        name = QStringLiteral("Tavaszi \"flotta\"");
        return 17761;
    });
    QString told;
    int rows = 0;
    onDeals("NFM-177", [&](TfrmNcar *w) {
        // Kept so that the check for 2 proves the wider prefix NFM-177 found just the seeded deals
        // before SelectAll took them all.
        rows = w->qrySearch->RecordCount();
        w->tvSearch->SelectAll();
        // Earlier messages stay in the list, so the count taken before the trigger limits told to
        // what this action raised. An unexpected second message would appear after a bar and fail
        // the comparison.
        const qsizetype before = dialogs.messages().size();
        item(w, "miFunctionsVehicleGroupLink")->trigger();
        told = dialogs.messages().mid(before).join(u'|');
    });
    EXPECT_EQ(rows, 2);
    // The link rows hold the deal's own order number, not its id. The inner query sorts them so
    // the joined text does not depend on insertion order.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(own_order_number, ',') from (select own_order_number "
                                         "from ncar_vehicle_group_link where ncar_vehicle_group_id = 17761 order by 1)")),
              QStringLiteral("NFM-17761,NFM-17762"));
    // The message puts its own quotation marks around the name, hence the doubled one after
    // flotta.
    EXPECT_EQ(told, QStringLiteral("\"Tavaszi \"flotta\"\" gépkocsi csoport hozzárendelése a kijelölt karton(ok)hez "
                                   "sikeresen befejeződött!"));
}

TEST_F(NcarFunctions, ASoldDealGetsNoQuotationUnlessTheSettingAllowsEveryState)
{
    bool opened = false;
    TSlotOverride bid(TVehicleSalesServices::OpenNcarBidDetailSlot(), [&opened](TNcarBidDetail &) {
        opened = true;
        return true;
    });
    QString told;
    onDeals("NFM-17762", [&](TfrmNcar *w) {
        const qsizetype before = dialogs.messages().size();
        item(w, "miFunctionsBid")->trigger();
        told = dialogs.messages().mid(before).join(u'|');
    });
    EXPECT_EQ(told, QStringLiteral("Nem adhat ajánlatot csak szabad/foglalt, saját telephelyi autóra !"));
    EXPECT_FALSE(opened);
}

TEST_F(NcarFunctions, APaymentOrderStopsAtADealWithoutAccountAndMarksOnlyAfterAWrittenOrder)
{
    int shown = 0;
    QDateTime statement(QDate(2026, 3, 14), QTime(0, 0));
    bool written = false;
    int items = 0;
    TSlotOverride bank(TVehicleSalesServices::ShowFinancingPaymentOrderSlot(), [&](TVhcPaymentOrder &order) {
        ++shown;
        items = int(order.items.size());
        order.statementDate = written ? statement : QDateTime();
        return written;
    });
    const auto cleared = [this] {
        return serverValue(QStringLiteral("select count(*) from vehicle_order where vehicle_order_id in (17761, 17762) "
                                          "and finance_clearing_date is not null"));
    };
    // A deal whose financing type has no account ends the order before the bank window.
    serverSql(QStringLiteral("update vehicle_order set ncar_finance_type_id = 17762 where vehicle_order_id = 17762"));
    QString told;
    onDeals("NFM-177", [&](TfrmNcar *w) {
        w->tvSearch->SelectAll();
        const qsizetype before = dialogs.messages().size();
        item(w, "miFunctionsFinancingPaymentOrder")->trigger();
        told = dialogs.messages().mid(before).join(u'|');
    });
    EXPECT_EQ(told, QStringLiteral("Finance type \"Számla nélküli\" has not assigned account no.!"));
    EXPECT_EQ(shown, 0);
    serverSql(QStringLiteral("update vehicle_order set ncar_finance_type_id = 17761 where vehicle_order_id = 17762"));
    // A cancelled bank window marks nothing; a written order marks both deals.
    for (bool write : {false, true}) {
        // The cancelled pass must come first. It has to leave the count at 0, and the written pass
        // then starts from uncleared deals and brings it to 2.
        written = write;
        onDeals("NFM-177", [&](TfrmNcar *w) {
            w->tvSearch->SelectAll();
            item(w, "miFunctionsFinancingPaymentOrder")->trigger();
        });
        EXPECT_EQ(cleared(), write ? QStringLiteral("2") : QStringLiteral("0"));
    }
    // One opening for each pass of the loop; the stopped attempt earlier added none.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(items, 2);
}

TEST_F(NcarFunctions, TheHandOverApprovalNumberIsChosenFromTheRegisterAndSavedWithTheCard)
{
    serverSql(QStringLiteral("insert into ncar_release_approval (release_approval_id, release_approval_no, "
                             "record_create_date) values (17765, 'T17-RA1', sysdate), (17766, 'T17-RA2', sysdate)"));
    // The deal starts on the first voucher, so ending on 17766 can only come from the choice made
    // in the test.
    serverSql(QStringLiteral("update vehicle_order set factory_status_id = 2, release_approval_id = 17765 where "
                             "vehicle_order_id = 17761"));
    // The importer's data are shown where the importer works through this system.
    const QString was = serverValue(
        QStringLiteral("select nvl(flag, '-') from system_params where code = 'vhc_importer_functions_enabled'"));
    // The flag belongs to the whole system and cleanUp does not touch it, so the guard puts it
    // back on every exit from the test. A dash stands for NULL: a former 'n' is written back
    // quoted, a dash as NULL without quotes.
    const auto restore = qScopeGuard([was] {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'vhc_importer_functions_enabled'")
                      .arg(was == u"-" ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(was)));
    });
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'vhc_importer_functions_enabled'"));
    // The login follows the update, so the session begins with the flag already set.
    loginDealUser();
    QString shownBefore, shownAfter, opened;
    // keyTyped starts at -1 so that the expected 0 proves the value was really read after typing.
    int keyAfter = 0, keyTyped = -1;
    bool markedAfter = false;
    onDeal("NFM-17761", [&](TfrmNcar *w) {
        auto *edit = w->findChild<TZComboEdit *>(QStringLiteral("cmbeReleaseApprovalNo"));
        // A failed assertion leaves only the lambda. The checks below it still run, on the initial
        // values.
        ASSERT_NE(edit, nullptr);
        shownBefore = edit->text();
        // Typing drops the voucher the number named.
        edit->setFocus();
        // End moves the cursor behind the last character, so Backspace turns T17-RA1 into T17-RA
        // and the stored key falls to 0.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        keyTyped = edit->CustomValue().toInt();
        // Set up before the Return key, because a modal window holds up that key call until it is
        // closed. The handler searches, focuses the row whose first column is T17-RA2, notes its
        // id and accepts.
        choosertest::OnModal<TfrmNcarReleaseApprovalFrame> chooser([&](TfrmNcarReleaseApprovalFrame *r) {
            QTest::mouseClick(r->btnSearch, Qt::LeftButton);
            QAbstractItemModel *m = r->tvHead->model();
            for (int row = 0; m && row < m->rowCount(); ++row)
                if (m->index(row, 0).data().toString() == u"T17-RA2")
                    r->tvHead->SetFocusedRowIndex(row);
            opened = QString::number(r->CurrentApprovalId);
            QTest::mouseClick(r->btnOk, Qt::LeftButton);
        });
        // Leaving the edit with a number but no voucher looks it up.
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_TRUE(chooser.answered());
        shownAfter = edit->text();
        keyAfter = edit->CustomValue().toInt();
        markedAfter = w->HasFieldChanges();
        // The answer is queued before the click, since the question is asked while the click is
        // being handled.
        dialogs.answerNext(mrYes);
        EXPECT_TRUE(w->btn_ok2->isEnabled());
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        // No pending changes means the save went through; on failure the collected messages are
        // printed to show why.
        EXPECT_FALSE(w->HasFieldChanges()) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_EQ(shownBefore, QStringLiteral("T17-RA1"));
    EXPECT_EQ(keyTyped, 0);
    EXPECT_EQ(opened, QStringLiteral("17766"));
    EXPECT_EQ(shownAfter, QStringLiteral("T17-RA2"));
    EXPECT_EQ(keyAfter, 17766);
    EXPECT_TRUE(markedAfter);
    // Read from the server, so it proves the voucher's key was stored and not just its number
    // shown in the edit.
    EXPECT_EQ(serverValue(QStringLiteral("select release_approval_id from vehicle_order where vehicle_order_id = "
                                         "17761")),
              QStringLiteral("17766"));
}

} // namespace
