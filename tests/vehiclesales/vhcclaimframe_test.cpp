// The claims and costs list against the reference server: docked in the quotation window
// its claims page lists the claims of the quotation's vehicle with their totals and closes
// the focused row from the keyboard; as the register it searches by the filters, approves
// only claims awaiting a decision, reopens closed rows only when each is confirmed, and
// writes internal vouchers row by row (closed periods and vehicles not invoiced refused
// with their messages, a deleted claim ending the run), never leaving a row locked.

#include "../vehicles/vhcsalesfixture.h"
#include "waitwindowwatch.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zduallist.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/znumedit.h"
#include "rpc/memtable.h"
#include "shell/savedsearch.h"
#include "vehiclesales/claims/vhcclaimframe.h"
#include "vehiclesales/claims/vhcclaimrecord.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/quotation/ncarbiddetail.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

using choosertest::OnModal;

// Each case seeds rows directly in the server's database, switches settings on, logs in and then
// drives a real window through OnModal. Values seen in the window are copied into locals there and
// compared after it closes, next to what the server now holds. Every case uses its own id range,
// so rows of one do not show up in another's searches.
class VhcClaimFrameTest : public vhcsalestest::VhcSalesSuite
{
protected:
    // The settings the lists need, taken back at the end of the case.
    void enableClaims(bool booking)
    {
        // Each FlagSetting is kept in m_flags rather than in a local, because a local would take
        // the setting back as soon as this helper returned, before any window opened.
        for (const char *code : {"vhc_claim_enabled", "vhc_cost_enabled"})
            m_flags.push_back(std::make_unique<qiro::test::FlagSetting>(s_server->port(), QLatin1String(code), true));
        // Needed only by the case that writes vouchers; the others pass false and run without
        // booking.
        if (booking)
            m_flags.push_back(std::make_unique<qiro::test::FlagSetting>(
                s_server->port(), QStringLiteral("vhc_claim_booking_enabled"), true));
    }
    void TearDown() override
    {
        // Clearing destroys the FlagSetting objects while the base fixture is still set up. Left
        // to the member's own destructor, they would go only after VhcSalesSuite::TearDown had
        // run.
        m_flags.clear();
        VhcSalesSuite::TearDown();
    }
    std::vector<std::unique_ptr<qiro::test::FlagSetting>> m_flags;
    void loginWithClaimRights()
    {
        // The login comes first, since the rights are set for the user in session. Callers enable
        // the settings before this call, so the session starts with them already on.
        login();
        SetUserRights(QStringLiteral("NCAR_FUNC_VIEW,NCAR_FUNC_BID_CREATE,NCAR_FUNC_CLAIM_VIEW,"
                                     "NCAR_FUNC_CLAIM_UPDATE,NCAR_FUNC_CLAIM_INSERT,"));
    }
    // A claim (claim_cost 1) or cost (2) of a vehicle.
    static void seedClaim(int id, const QString &vehicle, int kind, int claimCost, double plan, double fact,
                          const QString &description, const QString &status = QString())
    {
        // The first arg fills both places of %1, so id 18811 also gives the guid G-18811. Text
        // goes into the statement unescaped, so descriptions must hold no apostrophe and no
        // percent marker that a later arg would fill. An empty status becomes a bare NULL, any
        // other is quoted, which is why %8 has no quotes of its own.
        serverSql(QStringLiteral("insert into vhc_claim (claim_id, claim_guid, description, claim_type_id, "
                                 "claim_kind_id, claim_cost, in_out, netto_price, netto_price_fact, "
                                 "ncar_basic_data_id, site_id, status) values (%1, 'G-%1', '%2', 16001, %3, %4, 1, "
                                 "%5, %6, '%7', 1, %8)")
                      .arg(id)
                      .arg(description)
                      .arg(kind)
                      .arg(claimCost)
                      .arg(plan)
                      .arg(fact)
                      .arg(vehicle)
                      .arg(status.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + status + QLatin1Char('\'')));
    }
    static QString claimState(int id)
    {
        // Packs status and kind into one string so that a single comparison covers both: a claim
        // of kind 5 with no status reads "-/5", a closed one of kind 1 reads "y/1".
        return serverValue(QStringLiteral("select nvl(status, '-') || '/' || claim_kind_id from vhc_claim where "
                                          "claim_id = %1")
                               .arg(id));
    }
    static int claimLocks()
    {
        // Counts the locks of the whole table, not just those of the case's own claims, so zero
        // also means that no other claim row was left locked.
        return serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'VHC_CLAIM'")).toInt();
    }
    static QStringList shownDescriptions(TfrmVhcClaimFrame *f)
    {
        // Reads the grid's rows in displayed order, so the result also shows the sorting. Cases
        // that do not care about the order sort the list before comparing.
        QStringList out;
        for (int row = 0; row < f->tvSearch->RowCount(); ++row)
            out << f->tvSearch->CellText(row, f->tvSearch->ColumnByFieldName(QStringLiteral("DESCRIPTION"))->Index());
        return out;
    }
    // The register of new-vehicle claims, searched by the test's description prefix.
    bool inRegister(const QString &prefix, const std::function<void(TfrmVhcClaimFrame *)> &action)
    {
        // Stays false if the window never opens, which lets the caller's ASSERT_TRUE tell that
        // apart from an action that ran. An ASSERT inside the action returns only from the
        // action's own lambda, so the close button is still clicked and the window does not stay
        // open.
        bool answered = false;
        OnModal<TfrmVhcClaimFrame> onWindow([&](TfrmVhcClaimFrame *f) {
            answered = true;
            f->eClaimDescription->setFocus();
            QTest::keyClicks(f->eClaimDescription, prefix);
            QTest::mouseClick(f->btnSearch, Qt::LeftButton);
            action(f);
            QTest::mouseClick(f->btnClose, Qt::LeftButton);
        });
        // The handler has to be in place before this call, which returns only once the window has
        // been closed from inside the handler.
        ShowNcarClaimRegister();
        return answered;
    }
};

// Three claims of kinds 1, 5 and 6 on one vehicle give every total a different value, so a sum put
// in the wrong field is noticed. The cost and the claim of another vehicle must stay out of the
// claims list and its totals.
TEST_F(VhcClaimFrameTest, TheQuotationsClaimsPageListsItsVehiclesClaimsWithTotalsAndClosesTheFocusedOne)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18811, 'Igénylő 18811')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, brand_id, "
                             "site_id, bid, customer_status, customer_id, sell_currency_id) values (18811, 18811, "
                             "'new', 1, 1, 1, 0, 18811, 1)"));
    serverSql(QStringLiteral("insert into ncar_bid (bid_id, cus_id, bid_status, ncar_basic_datas_id, bid_expiry) "
                             "values (18811, 18811, 1, 18811, '2099-01-31 00:00:00')"));
    seedClaim(18811, QStringLiteral("18811"), 1, 1, 1000, 0, QStringLiteral("Bónusz 18811"));
    seedClaim(18812, QStringLiteral("18811"), 5, 1, 300, 0, QStringLiteral("Elutasított 18812"));
    seedClaim(18813, QStringLiteral("18811"), 6, 1, 500, 50, QStringLiteral("Törölt 18813"));
    // With claim_cost 2 this row belongs to the costs page; its 7000 would stand out in any claim
    // total that took it in by mistake.
    seedClaim(18814, QStringLiteral("18811"), 1, 2, 7000, 0, QStringLiteral("Szállítás 18814"));
    // Belongs to vehicle 18819, so it must appear on neither page.
    seedClaim(18815, QStringLiteral("18819"), 1, 1, 99, 0, QStringLiteral("Más jármű 18815"));
    enableClaims(false);
    loginWithClaimRights();
    QStringList claims, costs;
    // Starting values that no expected result equals, so a total that was never read cannot pass
    // for a right one.
    double sentIn = -1, credited = -1, refused = -1, remaining = -1;
    bool costTotals = true;
    QString closeCaption, typeName, kindName;
    TNcarBidDetail request;
    request.bidType = 3;
    request.basicDataId = QStringLiteral("18811");
    request.editMode = true;
    request.keepDraft = true;
    OnModal<TfrmNcarBidDetail> onWindow([&](TfrmNcarBidDetail *w) {
        QTabBar *tabs = w->pcMain->tabBar();
        // Clicks the middle of the tab's header as a user would. Both frames are expected to exist
        // once the claims tab has been opened, before the costs tab is touched.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(w->pcMain->indexOf(w->ts_vhc_claim)).center());
        ASSERT_TRUE(w->FClaimFrame && w->FCostFrame);
        claims = shownDescriptions(w->FClaimFrame);
        // The names are read from the dataset's current record, so it is moved to a known one
        // first. All three claims share type 16001 but their kinds differ, so the kind name
        // depends on which record is current.
        w->FClaimFrame->mdSearch->First();
        typeName = w->FClaimFrame->mdSearch->FieldByName(QStringLiteral("CLAIM_TYPE_DESC"))->AsString();
        kindName = w->FClaimFrame->mdSearch->FieldByName(QStringLiteral("CLAIM_KIND_DESC"))->AsString();
        sentIn = w->FClaimFrame->ceSendInPrice->Value();
        credited = w->FClaimFrame->cePaidPrice->Value();
        refused = w->FClaimFrame->ceReturnedPrice->Value();
        remaining = w->FClaimFrame->ceOtherPrice->Value();
        // Delete on the list closes the focused claim after the question.
        const int row = claims.indexOf(QStringLiteral("Bónusz 18811"));
        // The row is looked up by its description, so the case does not rely on the order in which
        // the claims are listed.
        w->FClaimFrame->tvSearch->SetFocusedRowIndex(row);
        // The answer is queued before the key press because the question comes up while the key is
        // being handled.
        dialogs.answerNext(mrYes);
        w->FClaimFrame->tvSearch->setFocus();
        QTest::keyClick(w->FClaimFrame->tvSearch, Qt::Key_Delete);
        // Read while the closed claim still has the focus: the button's caption now offers
        // reopening instead of closing.
        closeCaption = w->FClaimFrame->btnCloseStatus->text();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(w->pcMain->indexOf(w->ts_vhc_cost)).center());
        costs = shownDescriptions(w->FCostFrame);
        // isVisibleTo asks whether the panel would show if the frame did, so the result does not
        // depend on whether the frame itself is on screen at that moment.
        costTotals = w->FCostFrame->pSummary->isVisibleTo(w->FCostFrame);
        w->reject();
    });
    OpenNcarBidDetail(request);
    ASSERT_TRUE(onWindow.answered());
    claims.sort();
    EXPECT_EQ(claims, (QStringList{"Bónusz 18811", "Elutasított 18812", "Törölt 18813"}));
    EXPECT_EQ(costs, QStringList{"Szállítás 18814"});
    // A deleted claim is not sent in but its fact is credited; a refused one does not remain.
    EXPECT_DOUBLE_EQ(sentIn, 1300);
    // Sent in is 1000 + 300 = 1300, without the deleted 500. The only fact amount is the deleted
    // claim's 50, and the refused plan is 300, which leaves 1300 - 300 - 50 = 950.
    EXPECT_DOUBLE_EQ(credited, 50);
    EXPECT_DOUBLE_EQ(refused, 300);
    EXPECT_DOUBLE_EQ(remaining, 950);
    EXPECT_FALSE(costTotals);
    // The type and the kind by their names in the user's language.
    EXPECT_EQ(typeName, QStringLiteral("Finanszírozási jutalék"));
    EXPECT_EQ(kindName, QStringLiteral("Tervezett"));
    // Closing sets the status and keeps the kind, so the claim becomes y/1; the refused neighbour
    // below must be untouched, which shows that only the focused row was closed.
    EXPECT_EQ(claimState(18811), QStringLiteral("y/1")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(claimState(18812), QStringLiteral("-/5"));
    EXPECT_EQ(closeCaption, GetLangText(2204593, QStringLiteral("Visszanyitás")));
    EXPECT_EQ(claimLocks(), 0);
}

// The quotation window is left with reject, so the memo text can be in the database afterwards
// only if it was written when the claim was modified.
TEST_F(VhcClaimFrameTest, AClaimChangedInAnEditedQuotationWritesItsChangesFirstAndLeavesItInEdit)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (28611, 'Igénylő 28611')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, brand_id, "
                             "site_id, bid, customer_status, customer_id, sell_currency_id) values (28611, 28611, "
                             "'new', 1, 1, 1, 0, 28611, 1)"));
    serverSql(QStringLiteral("insert into ncar_bid (bid_id, cus_id, bid_status, ncar_basic_datas_id, bid_expiry) "
                             "values (28611, 28611, 1, 28611, '2099-01-31 00:00:00')"));
    seedClaim(28611, QStringLiteral("28611"), 1, 1, 1000, 0, QStringLiteral("Bónusz 28611"));
    serverSql(QStringLiteral("update vhc_claim set recording_date = '2026-04-01 00:00:00' where claim_id = 28611"));
    enableClaims(false);
    // The claim's own dialog is the vehicle sales area's.
    RegisterVehicleSalesModule();
    loginWithClaimRights();
    TNcarBidDetail request;
    request.bidType = 3;
    request.basicDataId = QStringLiteral("28611");
    request.editMode = true;
    request.keepDraft = true;
    bool editing = false, okEnabled = false;
    // A placeholder that is not empty, so the check for a missing number passes only if the
    // window's own field was really read and was empty.
    QString number = QStringLiteral("?");
    OnModal<TfrmNcarBidDetail> onWindow([&](TfrmNcarBidDetail *w) {
        // A change of the quotation's own, not yet saved.
        w->pcMain->setCurrentWidget(w->ts_memo);
        w->mMemo->setPlainText(QStringLiteral("Jegyzet 28611"));
        QTabBar *tabs = w->pcMain->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(w->pcMain->indexOf(w->ts_vhc_claim)).center());
        ASSERT_TRUE(w->FClaimFrame);
        w->FClaimFrame->tvSearch->SetFocusedRowIndex(0);
        // The claim modified in its own dialog.
        OnModal<TfrmVhcClaimInsUpd> dialog([&](TfrmVhcClaimInsUpd *d) {
            // If OK does not close the dialog, the guard rejects it when the handler ends.
            // Otherwise the click on Modify would never return and the case would hang instead of
            // reporting its messages.
            const auto closeLeftOpen = qScopeGuard([d] {
                if (d->isVisible())
                    d->reject();
            });
            d->eDescription->setFocus();
            d->eDescription->selectAll();
            qiro::test::typeText(d->eDescription, QStringLiteral("Bónusz 28611 új"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_FALSE(d->isVisible()) << dialogs.messages().join(u'|').toStdString();
        });
        // Returns only after the claim dialog has closed, so the state read next is the
        // quotation's state after the claim was saved.
        QTest::mouseClick(w->FClaimFrame->btnModify, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered()) << dialogs.messages().join(u'|').toStdString();
        // These are taken before reject, while the window is still in the state under test.
        editing = w->FEditMode;
        okEnabled = w->btnOK->isEnabled();
        number = w->ceBidNum->text();
        w->reject();
    });
    OpenNcarBidDetail(request);
    ASSERT_TRUE(onWindow.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select description from vhc_claim where claim_id = 28611")),
              QStringLiteral("Bónusz 28611 új"));
    // The quotation's changes went first; the quotation itself stays in its edit, unnumbered.
    EXPECT_EQ(serverValue(QStringLiteral("select megjegyzes from vehicle_order where basic_data_id = '28611'")),
              QStringLiteral("Jegyzet 28611"));
    EXPECT_TRUE(editing);
    EXPECT_TRUE(okEnabled);
    EXPECT_TRUE(number.isEmpty()) << number.toStdString();
    EXPECT_EQ(claimLocks(), 0);
}

// The four rows cover each outcome: awaiting (kind 1), already refused (5), approved (7) and a
// closed cost that is still of kind 1. All are selected for both actions, so the window itself has
// to decide which rows each action may change.
TEST_F(VhcClaimFrameTest, TheRegisterApprovesOnlyAwaitingClaimsAndReopensOnlyConfirmedRows)
{
    seedDeal(18821, QStringLiteral("18821"), 3, 0);
    seedClaim(18821, QStringLiteral("18821"), 1, 1, 100, 0, QStringLiteral("Reg18821 várakozó"));
    seedClaim(18822, QStringLiteral("18821"), 5, 1, 200, 0, QStringLiteral("Reg18821 elutasított"));
    seedClaim(18823, QStringLiteral("18821"), 7, 1, 300, 0, QStringLiteral("Reg18821 jóváhagyott"));
    seedClaim(18824, QStringLiteral("18821"), 1, 2, 400, 0, QStringLiteral("Reg18821 zárt"), QStringLiteral("y"));
    enableClaims(false);
    loginWithClaimRights();
    QStringList found;
    ASSERT_TRUE(inRegister(QStringLiteral("reg18821"), [&](TfrmVhcClaimFrame *f) {
        found = shownDescriptions(f);
        // The click lands near the left edge, on the box itself. The middle of a wide checkbox may
        // lie beyond its label, where a click does not toggle it.
        QTest::mouseClick(f->chkSelectAll, Qt::LeftButton, {}, QPoint(6, f->chkSelectAll->height() / 2));
        f->miRefuse->trigger();
        // The closed cost is reopened only when its own question is confirmed; the open ones
        // are closed without one.
        QTest::mouseClick(f->chkSelectAll, Qt::LeftButton, {}, QPoint(6, f->chkSelectAll->height() / 2));
        // Two clicks bring the box back to the state it had while selecting all the rows afresh
        // for the second action.
        QTest::mouseClick(f->chkSelectAll, Qt::LeftButton, {}, QPoint(6, f->chkSelectAll->height() / 2));
        dialogs.answerNext(mrYes);
        // Answers are used in the order they were queued, so this No must come second: it declines
        // the reopening of 18824, the one row that was closed beforehand.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(f->btnCloseStatus, Qt::LeftButton);
    }));
    found.sort();
    EXPECT_EQ(found, (QStringList{"Reg18821 elutasított", "Reg18821 jóváhagyott", "Reg18821 várakozó",
                                  "Reg18821 zárt"}));
    // Refusing moved this claim from kind 1 to 5, then closing gave it the status y. The approved
    // claim below keeps its 7 because it was no longer awaiting a decision.
    EXPECT_EQ(claimState(18821), QStringLiteral("y/5"));
    EXPECT_EQ(claimState(18822), QStringLiteral("y/5"));
    EXPECT_EQ(claimState(18823), QStringLiteral("y/7"));
    // The closed cost awaited its decision too; its reopening was declined.
    EXPECT_EQ(claimState(18824), QStringLiteral("y/5"));
    EXPECT_EQ(claimLocks(), 0);
    const QList<QJsonObject> calls = procedureCalls(QStringLiteral("vhc_claim_pck.update_vhc_claim_status"));
    // One call for each of 18821, 18822 and 18823. A fourth would mean that the declined row 18824
    // was sent to the server as well.
    ASSERT_EQ(calls.size(), 3);
    for (const QJsonObject &call : calls) {
        EXPECT_EQ(call.value(QStringLiteral("PSTATUS")).toString(), QStringLiteral("y"));
        EXPECT_EQ(call.value(QStringLiteral("PSYNC")).toString(), QStringLiteral("y"));
    }
}

TEST_F(VhcClaimFrameTest, VouchersAreRefusedForClosedPeriodsAndUninvoicedVehiclesAndStopAtADeletedClaim)
{
    // Invoiced after the closing date, invoiced inside the closed period, not invoiced.
    seedDeal(18831, QStringLiteral("18831"), 4, 0);
    seedDeal(18832, QStringLiteral("18832"), 4, 0);
    // Uses 3 where the two invoiced deals have 4, and gets no invoice row below.
    seedDeal(18833, QStringLiteral("18833"), 3, 0);
    // The order numbers tie the invoices to the deals. With the period closed up to 2025.12.31, as
    // the expected message shows, 2026-03-02 falls after it and 2025-11-20 inside it.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, order_no, perform_date) values "
                             "(18831, 8, 'T-18831', '2026-03-02 00:00:00'), (18832, 8, 'T-18832', "
                             "'2025-11-20 00:00:00')"));
    seedClaim(18831, QStringLiteral("18831"), 7, 1, 100, 100, QStringLiteral("Biz18831 a"));
    seedClaim(18832, QStringLiteral("18832"), 7, 1, 200, 200, QStringLiteral("Biz18831 b"));
    seedClaim(18833, QStringLiteral("18833"), 7, 1, 300, 300, QStringLiteral("Biz18831 c"));
    // The second run's three claims all belong to the vehicle invoiced in the open period, so only
    // the deleted one between them can stop it. Their different prefix keeps them out of the first
    // search.
    seedClaim(18834, QStringLiteral("18831"), 7, 1, 40, 40, QStringLiteral("Biz18834 a"));
    seedClaim(18835, QStringLiteral("18831"), 6, 1, 50, 50, QStringLiteral("Biz18834 b"));
    seedClaim(18836, QStringLiteral("18831"), 7, 1, 60, 60, QStringLiteral("Biz18834 c"));
    enableClaims(true);
    loginWithClaimRights();
    // Returns count and sum together, such as 1:100 for one voucher of 100; nvl turns the missing
    // sum of a claim without vouchers into 0, giving 0:0.
    const auto vouchers = [](int claim) {
        return serverValue(QStringLiteral("select count(*) || ':' || nvl(sum(netto_price), 0) from "
                                          "vhc_claim_int_voucher where claim_id = %1")
                               .arg(claim));
    };
    const auto runVouchers = [&](TfrmVhcClaimFrame *f) {
        QTest::mouseClick(f->chkSelectAll, Qt::LeftButton, {}, QPoint(6, f->chkSelectAll->height() / 2));
        // The date of the final invoice.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(f->btnVoucher, Qt::LeftButton);
    };
    QStringList messages;
    ASSERT_TRUE(inRegister(QStringLiteral("biz18831"), [&](TfrmVhcClaimFrame *f) {
        ASSERT_EQ(f->tvSearch->RowCount(), 3);
        const int before = dialogs.messages().size();
        runVouchers(f);
        // Keeps only this run's messages: those logged earlier are skipped, and the extra 1 drops
        // the question about the invoice date, leaving the two refusals.
        messages = dialogs.messages().mid(before + 1);
    }));
    EXPECT_EQ(vouchers(18831), QStringLiteral("1:100"));
    EXPECT_EQ(vouchers(18832), QStringLiteral("0:0"));
    EXPECT_EQ(vouchers(18833), QStringLiteral("0:0"));
    // Compared without sorting, so the refusals must come in the order of the rows, 18832 before
    // 18833. The first also shows that a refused row does not end the run.
    EXPECT_EQ(messages, (QStringList{FormatB(GetLangText(2206020, QStringLiteral("%s close date %s!")),
                                             {QStringLiteral("T-18832"), QStringLiteral("2025.12.31")}),
                                     FormatB(GetLangText(2206021, QStringLiteral("Vehicle %s was not invoiced!")),
                                             {QStringLiteral("T-18833")})}));
    // A deleted claim in the middle: the earlier row gets its voucher, nothing after it.
    ASSERT_TRUE(inRegister(QStringLiteral("biz18834"), [&](TfrmVhcClaimFrame *f) { runVouchers(f); }));
    EXPECT_EQ(vouchers(18834), QStringLiteral("1:40"));
    EXPECT_EQ(vouchers(18835), QStringLiteral("0:0"));
    // This claim has the same kind and vehicle as 18834, which did get its voucher, so nothing but
    // the deleted claim before it explains the zero.
    EXPECT_EQ(vouchers(18836), QStringLiteral("0:0"));
    EXPECT_TRUE(dialogs.messages().last().startsWith(
        GetLangText(2206006, QStringLiteral("This claim was deleted, voucher didn´t be created"))));
    EXPECT_EQ(claimLocks(), 0);
}

TEST_F(VhcClaimFrameTest, ASavedCriteriaSetBringsBackItsFiltersPresetsThirdStatesAndColumns)
{
    enableClaims(false);
    loginWithClaimRights();
    // The name stands in the set's head row, the one without a field id, and the inner select
    // finds the set's id through it, so all rows of the set go. As a guard it also runs when an
    // ASSERT leaves the case early.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from saved_search_crit where ssc_id in (select ssc_id from "
                                 "saved_search_crit where ssc_field_id is null and ssc_field_value = "
                                 "'Igények 18841')"));
    });
    QString setId;
    QStringList chosenBefore, chosenAfter;
    QString vinAfter, monthFrom;
    // Each of these starts at a value other than the expected one, so a filter that was never read
    // back is noticed.
    Qt::CheckState closedAfter = Qt::Checked;
    bool incomingAfter = true;
    int presetAfter = -1;
    ASSERT_TRUE(inRegister(QStringLiteral("nincs18841"), [&](TfrmVhcClaimFrame *f) {
        QTest::keyClicks(f->eVinNumber, QStringLiteral("WVW18841"));
        QTest::mouseClick(f->cbIncoming, Qt::LeftButton, {}, QPoint(6, f->cbIncoming->height() / 2));
        // The invoice performance range from this month's preset.
        OnModal<TfrmDateInterval> period([](TfrmDateInterval *d) {
            QTest::mouseClick(d->btnActualMonth, Qt::LeftButton);
            // The month button may close the dialog by itself, so OK is clicked only if it is
            // still open.
            if (d->isVisible())
                QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        // Index 6 addresses the same range in DateButton, DateFrom and DatePreset, so the three
        // must stay in step.
        QTest::mouseClick(f->DateButton[6], Qt::LeftButton);
        ASSERT_TRUE(period.answered());
        monthFrom = f->DateFrom[6]->text();
        chosenBefore = f->ChosenFields();
        OnModal<Tssc_saveform> save([](Tssc_saveform *s) {
            s->e_sscname->setText(QStringLiteral("Igények 18841"));
            QTest::mouseClick(s->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(f->b_sscsave, Qt::LeftButton);
        ASSERT_TRUE(save.answered());
        setId = serverValue(QStringLiteral("select ssc_id from saved_search_crit where ssc_field_id is null and "
                                           "ssc_field_value = 'Igények 18841'"));
        // Everything changed, then the set again.
        f->eVinNumber->clear();
        // Each filter is moved away from its saved value: the box was saved unticked, the closed
        // filter in its third state, and the range with a preset. Whatever matches afterwards must
        // have come from the set.
        f->cbIncoming->setChecked(true);
        f->cbClosedToo->setCheckState(Qt::Checked);
        f->DateFrom[6]->SetDate(0);
        f->DatePreset[6] = -1;
        f->lboxFields->clear();
        // The set is opened by its id without showing the choosing window, then handed to the
        // frame, which copies the values from it into its own controls.
        Tsscload_frm load(f);
        ASSERT_TRUE(load.open_ssc(setId));
        f->ApplySavedCriteria(&load);
        vinAfter = f->eVinNumber->text();
        incomingAfter = f->cbIncoming->isChecked();
        closedAfter = f->cbClosedToo->checkState();
        presetAfter = f->DatePreset[6];
        chosenAfter = f->ChosenFields();
        EXPECT_EQ(f->DateFrom[6]->text(), monthFrom);
    }));
    ASSERT_NE(setId, QStringLiteral("<none>"));
    EXPECT_FALSE(monthFrom.trimmed().isEmpty());
    EXPECT_EQ(vinAfter, QStringLiteral("WVW18841"));
    EXPECT_FALSE(incomingAfter);
    EXPECT_EQ(closedAfter, Qt::PartiallyChecked);
    EXPECT_EQ(presetAfter, 4);
    EXPECT_EQ(chosenAfter, chosenBefore);
    // The columns were not changed before saving, so the set must bring back the default list
    // after lboxFields was emptied.
    EXPECT_EQ(chosenAfter, qiro::vhcclaim::VhcClaimDefaultColumns(true));
}

// The register rebuilds its columns after "Define" under the shared wait window with its bar.
TEST_F(VhcClaimFrameTest, TheRegisterRebuildsItsChosenColumnsUnderTheWaitWindow)
{
    enableClaims(false);
    loginWithClaimRights();
    // The caption is fetched by its text id, so the item is found in the list whatever language
    // the user has.
    const QString added = GetLangText(2204539, QStringLiteral("Rendszám"));
    QStringList shown;
    int position = -1, chosen = 0;
    bool leftOpen = true, hasColumn = false;
    ASSERT_TRUE(inRegister(QStringLiteral("nincs18871"), [&](TfrmVhcClaimFrame *f) {
        vhcsalestest::TWaitWindowWatch watch;
        OnModal<TZDualListForm> define([&](TZDualListForm *d) {
            const QList<QListWidgetItem *> items = d->SrcList->findItems(added, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            // Whatever was selected before is dropped first, so that the button moves this one
            // column only and the other chosen fields stay as they were.
            d->SrcList->clearSelection();
            d->SrcList->setCurrentItem(items.first());
            items.first()->setSelected(true);
            QTest::mouseClick(d->IncBtn, Qt::LeftButton);
            QTest::mouseClick(d->OkBtn, Qt::LeftButton);
        });
        QTest::mouseClick(f->btnDefineFields, Qt::LeftButton);
        ASSERT_TRUE(define.answered());
        // The rebuild is over when the click returns, so the watch already holds the texts shown
        // and the bar's last position.
        shown = watch.shown;
        position = watch.position;
        chosen = f->lboxFields->count();
        leftOpen = vhcsalestest::TWaitWindowWatch::anyLeftOpen();
        hasColumn = f->tvSearch->ColumnByFieldName(QStringLiteral("LIC_PLATE_NUM")) != nullptr;
    }));
    EXPECT_TRUE(hasColumn);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Adatok betöltése...")});
    // The bar counts columns from zero: with 12 chosen columns, for example, it ends at 11.
    EXPECT_EQ(position, chosen - 1);
    EXPECT_FALSE(leftOpen);
}

// Another area's window picks claims of one vehicle: the order number's filter is fixed and
// OK gives back the rows selected.
// A grid without an incremental-search column is ordered by its first visible column (the
// own order number of the register), whatever order the rows came in.
TEST_F(VhcClaimFrameTest, TheRegisterOrdersItsRowsByItsFirstColumn)
{
    seedDeal(18861, QStringLiteral("18861"), 3, 0);
    seedDeal(18862, QStringLiteral("18862"), 3, 0);
    // The numbers are crossed on purpose: claim 18861 is inserted first but sits on vehicle 18862.
    // Ordering by claim id or by insertion would put it on top, while ordering by order number
    // puts claim 18862 of vehicle 18861 first.
    seedClaim(18861, QStringLiteral("18862"), 1, 1, 100, 0, QStringLiteral("Rend18861 második"));
    seedClaim(18862, QStringLiteral("18861"), 1, 1, 200, 0, QStringLiteral("Rend18861 első"));
    enableClaims(false);
    loginWithClaimRights();
    QStringList found;
    QString firstColumn;
    ASSERT_TRUE(inRegister(QStringLiteral("rend18861"), [&](TfrmVhcClaimFrame *f) {
        // Not sorted here, since the displayed order is what the case checks.
        found = shownDescriptions(f);
        firstColumn = f->tvSearch->GetColumn(FirstVisibleColumnIndex(f->tvSearch))->FieldName();
    }));
    EXPECT_EQ(firstColumn, QStringLiteral("OWN_ORDER_NUMBER"));
    EXPECT_EQ(found, (QStringList{QStringLiteral("Rend18861 első"), QStringLiteral("Rend18861 második")}));
}

TEST_F(VhcClaimFrameTest, TheChooserOfOtherAreasGivesBackTheSelectedClaimsOfItsVehicle)
{
    seedDeal(18851, QStringLiteral("18851"), 3, 0);
    seedDeal(18852, QStringLiteral("18852"), 3, 0);
    seedClaim(18851, QStringLiteral("18851"), 1, 1, 100, 0, QStringLiteral("Vál18851 egy"));
    seedClaim(18852, QStringLiteral("18851"), 1, 1, 200, 0, QStringLiteral("Vál18851 kettő"));
    // Has the same description prefix but sits on the other vehicle, so only the fixed order
    // number can keep it out of the list.
    seedClaim(18853, QStringLiteral("18852"), 1, 1, 300, 0, QStringLiteral("Vál18851 másik"));
    enableClaims(false);
    loginWithClaimRights();
    TVhcClaimChooser choice;
    choice.vehicleKind = 1;
    choice.ownOrderNumber = QStringLiteral("T-18851");
    choice.chooserFlag = true;
    // A leftover entry shows that the chooser replaces the caller's list instead of adding to it.
    QStringList ids{QStringLiteral("stale")};
    bool orderFixed = false;
    QStringList listed;
    OnModal<TfrmVhcClaimFrame> onWindow([&](TfrmVhcClaimFrame *f) {
        orderFixed = !f->cmbeOwnOrderNo->isEnabled() && f->cmbeOwnOrderNo->text() == u"T-18851";
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
        listed = shownDescriptions(f);
        // Focusing the row is enough to select it; no box is ticked, and OK returns this single
        // claim.
        f->tvSearch->SetFocusedRowIndex(listed.indexOf(QStringLiteral("Vál18851 kettő")));
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(ChooseVhcClaims(choice, ids));
    ASSERT_TRUE(onWindow.answered());
    EXPECT_TRUE(orderFixed);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Vál18851 egy"), QStringLiteral("Vál18851 kettő")}));
    // This is the id of the second claim, not the vehicle that happens to have the same number.
    EXPECT_EQ(ids, QStringList{QStringLiteral("18852")});
}

} // namespace
