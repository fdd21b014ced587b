// "Garančná oprava" against the stand-in importer: the status buttons by access mode, the
// claim filled from the importer, the save checks, the send checks, the repair navigation
// and numbering, deleting the only repair, and a repair order handed over as a claim.

#include "chooserfixture.h"

#include "base/clock.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/core/gweclaimstatus.h"
#include "interfaces/importer/impgwebom.h"
#include "interfaces/importer/impgweclaim.h"
#include "interfaces/importer/impgwecodes.h"
#include "interfaces/importer/impgwedm.h"
#include "qtwait.h"
#include "repairorder/neighbours.h"
#include "rpc/rpcdataset.h"
#include "shell/portalconnection.h"
#include "widgets/onmodal.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>

namespace {

using choosertest::OnModal;
using qiro::interfaces::GweStatusButtons;


// Tests the rule by itself, without window or server; the window tests further down see the same
// captions and status changes on real buttons.
TEST(GweClaimStatus, ButtonsFollowTheStatusAndTheAccessMode)
{
    struct Case
    {
        // Access 2 is the dealer and 1 the importer's administrator. A target of -1 means that
        // there is no step in that direction.
        int status, access;
        bool up, down, closeWithout, save;
        const char *upCaption, *downCaption;
        int upTo, downTo;
    };
    // A dealer can send from status 0 or 1, straight to 2, and after that has no button left, not
    // even for saving. The administrator moves one step at a time from 2 on: up to 3 or back to 1,
    // from 4 up to 5 or back to 3.
    const Case cases[] = {
        {0, 2, true, false, false, true, "Odoslať importérovi", "", 2, -1},
        {1, 2, true, false, false, true, "Odoslať importérovi", "", 2, -1},
        {2, 2, false, false, false, false, "Odoslať importérovi", "", -1, -1},
        {4, 2, false, false, false, false, "Odoslať importérovi", "", -1, -1},
        {0, 1, true, false, false, true, "Odoslať importérovi", "", 2, -1},
        {2, 1, true, true, true, true, "Odoslať do GWE", "Vrátiť dealerovi", 3, 1},
        {3, 1, false, true, false, true, "", "Zrušiť odosl. do GWE", -1, 2},
        {4, 1, true, true, false, true, "Uzavrieť", "Poslať znovu do GWE", 5, 3},
        {5, 1, false, true, false, true, "", "Otvoriť", -1, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " access " << c.access);
        const auto b = GweStatusButtons(c.status, c.access);
        EXPECT_EQ(b.upVisible, c.up);
        EXPECT_EQ(b.downVisible, c.down);
        EXPECT_EQ(b.closeWithoutGweVisible, c.closeWithout);
        EXPECT_EQ(b.saveVisible, c.save);
        // A caption counts only while its button is shown. For a dealer at status 2 the table
        // still names one, but it is not compared; the targets are compared in every case.
        if (c.up) {
            EXPECT_EQ(b.upCaption, QString::fromUtf8(c.upCaption));
        }
        if (c.down) {
            EXPECT_EQ(b.downCaption, QString::fromUtf8(c.downCaption));
        }
        EXPECT_EQ(b.upTo, c.upTo);
        EXPECT_EQ(b.downTo, c.downTo);
    }
}

// Visit 41891 has the repairs 41893 and 41894, visit 41892 only 41895. All are at status 0, so a
// test that needs another status sets it before opening the window or reloads the claim.
class ImpGweClaimWindow : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterInterfacesModule();
        DropImpGweDataModule();
        DropPortalConnection();
        // Midnight of the clock's own day. The sending check compares the repair date with today,
        // so a fixed date would pass or fail depending on when the test runs.
        const QString today = qiro::ClockNow().date().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        // A visit of the demo dealer with repairs numbered 1 and 3 (the first without a
        // condition code), and a visit of one repair.
        serverSql(QStringLiteral("insert into yrc_gwe_visit (repair_visit_id, site_id, brand_id, repair_date, "
                                 "open_date, no_distance, no_distance_open, vin, cartype_id, receptionist_id, "
                                 "ref_cus_id) values (41891, 11, 1, '%1', '%1', 51200, 51190, 'WF0TEST0000041891', "
                                 "41841, 41831, 7301), (41892, 11, 1, '%1', '%1', 100, 90, 'WF0TEST0000041892', "
                                 "41842, 41832, 7301)")
                      .arg(today));
        // The numbers 1 and 3 leave a gap on purpose of the numbering test: the highest plus one
        // is 4, while counting the repairs would give 3. The record types '01' and '04' decide
        // which page of the claim window is shown.
        serverSql(QStringLiteral(
            "insert into yrc_gwe_repair (repair_detail_id, repair_visit_id, repair_order_number, repair_number, "
            "program_code, customer_detail_code, condition_code, record_type_ind, manual_review_ind, "
            "repair_status_id, customer_comments, importer_comments) values (41893, 41891, '418911', 1, 'WAR00', "
            "'P01', null, '01', 'Y', 0, 'Hluk pri štarte', null), (41894, 41891, '418911', 3, null, null, null, "
            "'04', 'N', 0, null, null), (41895, 41892, '418921', 1, null, null, null, '04', 'N', 0, null, null)"));
    }
    void TearDown() override
    {
        DropImpGweDataModule();
        DropPortalConnection();
        serverSql(QStringLiteral("update yrc_account set yrc_gwe_admin = null where usr_id = 1"));
        // The visits are found by query and not by a fixed list, since handing over a repair order
        // creates one with an id of the server's choosing.
        const QString visits = QStringLiteral("select repair_visit_id from yrc_gwe_visit where vin like 'WF0TEST%' or "
                                              "dealer_wkf_id = 41899");
        // The query is pasted into each delete and needs the visit rows to find the others, so the
        // lines go first, then the repairs and the visits last.
        for (const char *t : {"yrc_gwe_part", "yrc_gwe_labour", "yrc_gwe_misc", "yrc_gwe_payment"})
            serverSql(QStringLiteral("delete from %1 where repair_detail_id in (select repair_detail_id from "
                                     "yrc_gwe_repair where repair_visit_id in (%2))")
                          .arg(QLatin1String(t), visits));
        serverSql(QStringLiteral("delete from yrc_gwe_repair where repair_visit_id in (%1)").arg(visits));
        serverSql(QStringLiteral("delete from yrc_gwe_visit where repair_visit_id in (%1)").arg(visits));
        // A test that ends with its window still open could leave a hold behind, which would block
        // the next test's save on the same visit.
        serverSql(QStringLiteral("delete from lock_table where table_name = 'GWE_REPAIR_VISIT_DATA' and record_id in "
                                 "('41891', '41892')"));
        ChooserSessionTest::TearDown();
    }
    // The claim is loaded before the window is shown. A failed load is reported but does not stop
    // the test, and the window is returned all the same.
    std::unique_ptr<TIMP_GWE_Workform_frm> open(int visit, int repair)
    {
        auto w = std::make_unique<TIMP_GWE_Workform_frm>();
        EXPECT_TRUE(w->Open(visit, repair, false));
        w->show();
        return w;
    }
    // The column is put into the statement as it stands, so an SQL expression works too, such as
    // several columns joined by '/' or a coalesce. It must therefore be fixed text from the test.
    QString stored(const char *column, int repair)
    {
        return serverValue(QStringLiteral("select %1 from yrc_gwe_repair where repair_detail_id = %2")
                               .arg(QLatin1String(column))
                               .arg(repair));
    }
    // How many holds the importer keeps on the seeded visit 41891.
    QString holds()
    {
        return serverValue(QStringLiteral("select count(*) from lock_table where table_name = "
                                          "'GWE_REPAIR_VISIT_DATA' and record_id = '41891'"));
    }
    // Goes through real key presses, because setText would not count as editing by the user. The
    // old text is deleted first, so an empty text leaves the field empty.
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
};

TEST_F(ImpGweClaimWindow, ADealerSeesTheClaimAndOnlyTheSendAndSaveButtons)
{
    auto w = open(41891, 41893);
    // The login named admin is still a dealer here, because the importer's own administrator flag
    // is not set for the account.
    EXPECT_EQ(w->AccessMode, 2);
    EXPECT_EQ(w->e_vin->text(), QStringLiteral("WF0TEST0000041891"));
    // text() gives the bare number; the thousands appear only in the shown text, which a later
    // test reads.
    EXPECT_EQ(w->e_distance->text(), QStringLiteral("51200"));
    // The page index is the record type less one: '01' opens page 0 and '04' page 3. The field
    // arrays such as e_RONumber use the same index.
    EXPECT_EQ(w->pc_groups->currentIndex(), 0);
    EXPECT_EQ(w->e_RONumber[0]->text(), QStringLiteral("418911"));
    EXPECT_EQ(w->e_ccc[0]->text(), QStringLiteral("P01"));
    EXPECT_TRUE(w->chk_mr[0]->isChecked());
    EXPECT_EQ(w->e_status[0]->text(), QStringLiteral("Zapisuje sa"));
    EXPECT_EQ(w->m_customerComments->toPlainText(), QStringLiteral("Hluk pri štarte"));
    EXPECT_TRUE(w->btnStatusUp->isVisible());
    EXPECT_EQ(w->btnStatusUp->text(), QStringLiteral("Odoslať importérovi"));
    EXPECT_FALSE(w->btnStatusDown->isVisible());
    EXPECT_FALSE(w->btnCloseWithoutGwe->isVisible());
    EXPECT_TRUE(w->btnNewPayment->isHidden());
    EXPECT_FALSE(w->lcb_dealerCode->isEnabled());
    EXPECT_TRUE(w->m_importerComments->isReadOnly());
    // Filling the fields from the server must not count as a change, or the window would ask to
    // save a claim nobody has touched.
    EXPECT_FALSE(w->Modified);

    // Next on the last repair wraps to the first; previous on the first to the last.
    QTest::mouseClick(w->btnNextRepair, Qt::LeftButton);
    // Moving on loads another repair of the same visit, and its type '04' switches the page as
    // well.
    EXPECT_EQ(w->RepairDetailId, 41894);
    EXPECT_EQ(w->pc_groups->currentIndex(), 3);
    EXPECT_EQ(w->e_repairNumber[3]->text(), QStringLiteral("3"));
    QTest::mouseClick(w->btnNextRepair, Qt::LeftButton);
    EXPECT_EQ(w->RepairDetailId, 41893);
    QTest::mouseClick(w->btnPrevRepair, Qt::LeftButton);
    EXPECT_EQ(w->RepairDetailId, 41894);
}

// The same window is saved three times: with an empty order number, with one used elsewhere and
// with a free one. The stored number may change only at the last.
TEST_F(ImpGweClaimWindow, SaveRefusesEmptyFieldsAndAUsedOrderNumberAndWritesTheRest)
{
    auto w = open(41891, 41893);
    type(w->e_RONumber[0], QString());
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    // Just the word for "required" is looked for, as the rest of the message is of no interest
    // here.
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("kötelező"))) << dialogs.messages().join(u'|').toStdString();
    // The order number of the demo's other visit.
    dialogs.clear();
    type(w->e_RONumber[0], QStringLiteral("418921"));
    EXPECT_TRUE(w->Modified);
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Toto číslo zákazky už bolo použité !")});
    // The refused number has not reached the table; the seeded one is still there.
    EXPECT_EQ(stored("repair_order_number", 41893), QStringLiteral("418911"));
    dialogs.clear();
    type(w->e_RONumber[0], QStringLiteral("418919"));
    type(w->e_approval[0], QStringLiteral("APR1"));
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // A successful save clears the mark, so closing or changing the status no longer asks about
    // changes.
    EXPECT_FALSE(w->Modified);
    // One query reads three columns as a single text. The "Y" for manual review was seeded and
    // never touched, so it shows that saving keeps the values that were not edited.
    EXPECT_EQ(stored("repair_order_number || '/' || approval_code_1 || '/' || manual_review_ind", 41893),
              QStringLiteral("418919/APR1/Y"));
}

// The same button is pressed three times, and each time one more condition is met: first the code
// is missing, then the date lies ahead, then the claim goes out.
TEST_F(ImpGweClaimWindow, SendingNeedsAConditionCodeAndNoFutureRepairDate)
{
    auto w = open(41891, 41893);
    // Any question on the way is answered with yes, so only a failed check can stop the sending.
    // The messages are searched and not compared as a whole, since such questions may be among
    // them.
    dialogs.setDefaultAnswer(mrYes);
    QTest::mouseClick(w->btnStatusUp, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Zadajte Kód závady (CC kód)!")));
    EXPECT_EQ(stored("repair_status_id", 41893), QStringLiteral("0"));
    // Both changes are made in the table behind the open window, which does not see them until
    // LoadClaim reads the claim again.
    serverSql(QStringLiteral("update yrc_gwe_repair set condition_code = '42' where repair_detail_id = 41893"));
    serverSql(QStringLiteral("update yrc_gwe_visit set repair_date = date(repair_date, '+1 day') where "
                             "repair_visit_id = 41891"));
    w->LoadClaim();
    EXPECT_EQ(w->e_ConditionCode[0]->text(), QStringLiteral("42"));
    dialogs.clear();
    // The condition code is there now, so the sending gets as far as the check of the date.
    QTest::mouseClick(w->btnStatusUp, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Nie je možné odoslať opravy do budúcnosti!")));
    EXPECT_EQ(stored("repair_status_id", 41893), QStringLiteral("0"));
    // Dated today it goes, and the dealer can no longer save or send it.
    serverSql(QStringLiteral("update yrc_gwe_visit set repair_date = date(repair_date, '-1 day') where "
                             "repair_visit_id = 41891"));
    w->LoadClaim();
    dialogs.clear();
    QTest::mouseClick(w->btnStatusUp, Qt::LeftButton);
    // The dealer's step leads from 0 directly to 2, as in the table of the status test.
    EXPECT_EQ(stored("repair_status_id", 41893), QStringLiteral("2"));
    EXPECT_EQ(w->e_status[0]->text(), QStringLiteral("Odoslaná importérovi"));
    EXPECT_FALSE(w->btnStatusUp->isVisible());
    EXPECT_FALSE(w->btnSave->isVisible());
    EXPECT_FALSE(w->gb_group[0]->isEnabled());
}

TEST_F(ImpGweClaimWindow, AnswerNoToSavingCancelsTheStatusChange)
{
    auto w = open(41891, 41893);
    serverSql(QStringLiteral("update yrc_gwe_repair set condition_code = '42' where repair_detail_id = 41893"));
    // The typed approval code leaves the claim unsaved, so the status button has to ask about
    // saving before anything else.
    type(w->e_approval[0], QStringLiteral("X1"));
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w->btnStatusUp, Qt::LeftButton);
    // No second question follows the refusal: the status stays 0 and the typed text is still
    // waiting to be saved.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Chcete uložiť zmeny?")});
    EXPECT_EQ(stored("repair_status_id", 41893), QStringLiteral("0"));
    EXPECT_TRUE(w->Modified);
}

TEST_F(ImpGweClaimWindow, ANewRepairIsNumberedAfterTheHighestAndSavedAsItsOwn)
{
    auto w = open(41891, 41893);
    // Index 3 in the list is type 4. The choice is a modal window, so the handler must be ready
    // before the button is clicked.
    OnModal<TIMP_GWE_choose_type_frm> type4([](TIMP_GWE_choose_type_frm *t) {
        t->rgrp_types->SetItemIndex(3);
        QTest::mouseClick(t->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(w->btnNewRepair, Qt::LeftButton);
    EXPECT_EQ(w->RepairType, 4);
    // A new repair has the id 0 until it is saved; the save below gives it the server's id.
    EXPECT_EQ(w->RepairDetailId, 0);
    EXPECT_EQ(w->e_repairNumber[3]->text(), QStringLiteral("4"));
    // The order number is carried over from the repair that was open, so the user need not type it
    // again.
    EXPECT_EQ(w->e_RONumber[3]->text(), QStringLiteral("418911"));
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_GT(w->RepairDetailId, 0);
    // The inner query sorts first, because group_concat promises no order of its own. The free
    // number 2 is not filled.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(repair_number, ',') from (select repair_number from "
                                         "yrc_gwe_repair where repair_visit_id = 41891 order by repair_number)")),
              QStringLiteral("1,3,4"));
    EXPECT_EQ(stored("record_type_ind", w->RepairDetailId), QStringLiteral("04"));
}

TEST_F(ImpGweClaimWindow, DeletingTheOnlyRepairClosesTheWindow)
{
    auto w = open(41892, 41895);
    ASSERT_TRUE(w->btnDeleteRepair->isEnabled());
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btnDeleteRepair, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Skutočne chcete zmazať zákazku?")});
    // The closing may come through the event loop after the click has returned, so the test waits
    // for it.
    QIRO_WAIT_TRUE(!w->isVisible(), 5000);
    // The visit is gone too: with its only repair deleted it has nothing left to hold.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from yrc_gwe_visit where repair_visit_id = 41892")),
              QStringLiteral("0"));
}

TEST_F(ImpGweClaimWindow, AnAdministratorTakesASentRepairBackAndSeesThePayments)
{
    // The flag has to be set before the window opens; it decides the access mode the claim is
    // shown in.
    serverSql(QStringLiteral("update yrc_account set yrc_gwe_admin = 'y' where usr_id = 1"));
    serverSql(QStringLiteral("update yrc_gwe_repair set repair_status_id = 3 where repair_detail_id = 41893"));
    auto w = open(41891, 41893);
    EXPECT_EQ(w->AccessMode, 1);
    // Status 3 offers the administrator only the way back, which leads to 2.
    EXPECT_FALSE(w->btnStatusUp->isVisible());
    ASSERT_TRUE(w->btnStatusDown->isVisible());
    EXPECT_EQ(w->btnStatusDown->text(), QStringLiteral("Zrušiť odosl. do GWE"));
    EXPECT_FALSE(w->btnNewPayment->isHidden());
    dialogs.setDefaultAnswer(mrYes);
    QTest::mouseClick(w->btnStatusDown, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Skutočne si prajete zrušiť odoslanie do GWE?")});
    EXPECT_EQ(stored("repair_status_id", 41893), QStringLiteral("2"));
    // The button for closing without GWE belongs to status 2 alone, so it appears only after the
    // step back.
    EXPECT_TRUE(w->btnCloseWithoutGwe->isVisible());
    // The payments equal the approved amount (none of either): closed without the payment question.
    dialogs.clear();
    QTest::mouseClick(w->btnCloseWithoutGwe, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Skutočne si prajete uzavrieť zákazku bez odoslania do GWE?")});
    // Closing this way skips the statuses 3 and 4 and ends at 5, from where the claim can be
    // opened again.
    EXPECT_EQ(stored("repair_status_id", 41893), QStringLiteral("5"));
    EXPECT_EQ(w->btnStatusDown->text(), QStringLiteral("Otvoriť"));
}

// The bill of materials opens on the page of the panel clicked; a double click on a payment
// opens its labour page; a recall whose lines its campaign brings opens none.
TEST_F(ImpGweClaimWindow, ThePanelsAndThePaymentsOpenTheBillOfMaterialsOnTheirPage)
{
    // The only payment in the table, there to be double-clicked; the test waits for this one row
    // below.
    serverSql(QStringLiteral("insert into yrc_gwe_payment (payment_id, repair_detail_id, payment_date, payment_value, "
                             "payment_memo) values (41896, 41893, '2026-11-20', 120, 'Záloha')"));
    // Makes the second repair a recall with a campaign, the case in which the bill of materials
    // must not open.
    serverSql(QStringLiteral("update yrc_gwe_repair set record_type_ind = '02', operation_code = '01', campaign_code = "
                             "'C0001' where repair_detail_id = 41894"));
    auto w = open(41891, 41893);
    ASSERT_TRUE(w->btnDetails->isVisible());
    // Runs an action and returns the page the details dialog opened on, or -1 if none opened. The
    // dialog is closed straight away, so the next action starts from the claim window again.
    const auto detailsPage = [&](const std::function<void()> &action) {
        int page = -1;
        OnModal<TIMP_GWE_Workform_Details_frm> details([&page](TIMP_GWE_Workform_Details_frm *d) {
            page = d->pages->currentIndex();
            d->reject();
        });
        action();
        return details.answered() ? page : -1;
    };
    // The click lands near the panel's corner, on the panel itself. Panel and page share their
    // index.
    for (int panel = 0; panel < 3; ++panel)
        EXPECT_EQ(detailsPage([&] { QTest::mouseClick(w->gb_bom[panel], Qt::LeftButton, {}, QPoint(4, 4)); }), panel)
            << panel;
    w->pages->setCurrentIndex(3);
    // visualRect is empty until the row has arrived, so the double click would miss its target
    // without this wait.
    QIRO_WAIT_TRUE(w->tv_payments->model() && w->tv_payments->model()->rowCount() == 1, 5000);
    const QPoint payment = w->tv_payments->visualRect(w->tv_payments->model()->index(0, 0)).center();
    EXPECT_EQ(detailsPage([&] {
                  QTest::mouseClick(w->tv_payments->viewport(), Qt::LeftButton, {}, payment);
                  QTest::mouseDClick(w->tv_payments->viewport(), Qt::LeftButton, {}, payment);
              }),
              0);

    // Going on to the recall hides the details button; clicking its panel must have no effect
    // either, hence the -1 at the end.
    QTest::mouseClick(w->btnNextRepair, Qt::LeftButton);
    ASSERT_EQ(w->RepairDetailId, 41894);
    EXPECT_FALSE(w->btnDetails->isVisible());
    w->pages->setCurrentIndex(0);
    EXPECT_EQ(detailsPage([&] { QTest::mouseClick(w->gb_bom[0], Qt::LeftButton, {}, QPoint(4, 4)); }), -1);
}

// The distances and a dealer payment are shown in the house format, and an amount typed as
// on the desk ("1234,5") is the amount written.
TEST_F(ImpGweClaimWindow, DistancesAndPaymentsShowTheThousandsAndTakeTheDesksDecimals)
{
    // Dealers do not see the payment button, so the test needs the administrator flag.
    serverSql(QStringLiteral("update yrc_account set yrc_gwe_admin = 'y' where usr_id = 1"));
    auto w = open(41891, 41893);
    EXPECT_EQ(choosertest::ShownText(w->e_distance), FormatNumberText(QStringLiteral(",##0;-,##0"), 51200));
    EXPECT_EQ(choosertest::ShownText(w->e_distanceOpen), FormatNumberText(QStringLiteral(",##0;-,##0"), 51190));
    // Noted inside the dialog and compared after it has closed, when the fields themselves are
    // gone.
    QString proposed, typed;
    OnModal<TIMP_GWE_payment_insupd_frm> payment([&](TIMP_GWE_payment_insupd_frm *d) {
        proposed = choosertest::ShownText(d->e_payment);
        EXPECT_TRUE(qiro::test::showAndActivate(d));
        d->e_payment->setFocus();
        d->e_payment->selectAll();
        QTest::keyClick(d->e_payment, Qt::Key_Delete);
        QTest::keyClicks(d->e_payment, QStringLiteral("1234,5"));
        // The field formats its text when it loses the focus, so the focus has to move before the
        // shown text is read.
        d->m_memo->setFocus();
        typed = choosertest::ShownText(d->e_payment);
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(w->btnNewPayment, Qt::LeftButton);
    ASSERT_TRUE(payment.answered());
    // The claim has no approved amount, so the dialog proposes zero, shown with two decimals.
    EXPECT_EQ(proposed, FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), 0));
    EXPECT_EQ(typed, FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), 1234.5));
    // The comma typed at the desk ends up as a plain decimal number in the table: 1234.5, neither
    // 1234 nor 12345.
    EXPECT_EQ(serverValue(QStringLiteral("select payment_value from yrc_gwe_payment where repair_detail_id = 41893")),
              QStringLiteral("1234.5"));
}

// 41899 is the dealer's repair order. The claim made from it remembers that number, by which the
// test and the cleanup find its visit.
TEST_F(ImpGweClaimWindow, ARepairOrderBecomesANewClaimOfTheDealer)
{
    int shown = 0;
    OnModal<TIMP_GWE_Workform_frm> window([&](TIMP_GWE_Workform_frm *w) {
        shown = w->VisitId;
        EXPECT_EQ(w->RepairType, 1);
        EXPECT_EQ(w->e_status[0]->text(), QStringLiteral("Zapisuje sa"));
        w->reject();
    });
    // The claim exists before its window is shown, so the id is returned even though the handler
    // rejects the window.
    const int visit = SendWorkformToImporterClaim(41899);
    EXPECT_GT(visit, 0);
    EXPECT_EQ(shown, visit);
    EXPECT_EQ(serverValue(QStringLiteral("select ref_cus_id || '/' || site_id from yrc_gwe_visit where "
                                         "dealer_wkf_id = 41899")),
              QStringLiteral("7301/11"));
}

TEST_F(ImpGweClaimWindow, TheOpenClaimIsHeldForTheWindowUntilItCloses)
{
    auto w = open(41891, 41893);
    EXPECT_EQ(holds(), QStringLiteral("1"));
    // Another session of the same user may look but not change the claim meanwhile.
    qiro::test::RpcTestClient other(server.port());
    ASSERT_TRUE(other.login());
    const QJsonObject refused =
        other.call(QStringLiteral("connectclient.GWESetVisitStatus"), QJsonArray{41893, 2});
    EXPECT_TRUE(qiro::test::errorMessage(refused).contains(QStringLiteral("más felhasználó szerkeszti")))
        << qiro::test::errorMessage(refused).toStdString();
    EXPECT_EQ(stored("repair_status_id", 41893), QStringLiteral("0"));
    // Drops what was sent up to now, so that the unlock found after closing was caused by the
    // closing.
    takeSent();
    w->close();
    EXPECT_FALSE(w->isVisible());
    // Exactly one release is expected, naming the visit and not the repair, with its id as text.
    EXPECT_EQ(paramsOf(takeSent(), QStringLiteral("connectclient.UnLockRecord")),
              (QList<QJsonArray>{QJsonArray{QStringLiteral("GWE_REPAIR_VISIT_DATA"), QStringLiteral("41891")}}));
    EXPECT_EQ(holds(), QStringLiteral("0"));
    // The very call that was refused before now goes through, so the hold was all that stood in
    // its way.
    const QJsonObject moved = other.call(QStringLiteral("connectclient.GWESetVisitStatus"), QJsonArray{41893, 2});
    EXPECT_TRUE(qiro::test::errorMessage(moved).isEmpty()) << qiro::test::errorMessage(moved).toStdString();
    EXPECT_EQ(stored("repair_status_id", 41893), QStringLiteral("2"));
}

TEST_F(ImpGweClaimWindow, AClaimHeldElsewhereIsShownButSavedOnlyOnceItIsFree)
{
    qiro::test::RpcTestClient other(server.port());
    ASSERT_TRUE(other.login());
    // Loading the visit is what takes the hold; here the other session is the first to do so.
    ASSERT_TRUE(qiro::test::errorMessage(
                    other.call(QStringLiteral("connectclient.GWELoadVisitData"), QJsonArray{1, 41891, 41893}))
                    .isEmpty());
    EXPECT_EQ(holds(), QStringLiteral("1"));
    // The window opens and shows the claim although it did not get the hold; the conflict comes up
    // only on saving.
    auto w = open(41891, 41893);
    EXPECT_EQ(w->e_RONumber[0]->text(), QStringLiteral("418911"));
    type(w->e_approval[0], QStringLiteral("APR2"));
    QStringList errors;
    // The server's refusal comes through the message box hook, not through the recorded dialogs,
    // so it is caught here. The previous hook is put back right after the click, for later
    // messages to reach it.
    const qiro::MessageBoxHook previous =
        qiro::SetMessageBoxHook([&errors](qiro::MessageBoxKind, const QString &text) { errors << text; });
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    qiro::SetMessageBoxHook(previous);
    EXPECT_TRUE(errors.join(u'|').contains(QStringLiteral("más felhasználó szerkeszti (admin, "))) << errors.join(u'|').toStdString();
    // A refused save keeps the typed text and the mark, so the user can try again.
    EXPECT_TRUE(w->Modified);
    // The column is null in the seed; coalesce turns that into "-", which cannot be mistaken for
    // an empty approval code.
    EXPECT_EQ(stored("coalesce(approval_code_1, '-')", 41893), QStringLiteral("-"));
    // Closing without saving gives back nothing of the other session's hold.
    dialogs.clear();
    dialogs.answerNext(mrNo);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Chcete uložiť zmeny?")});
    // The window never held the visit, so closing it must leave the other session's hold in place.
    EXPECT_EQ(holds(), QStringLiteral("1"));
    ASSERT_TRUE(qiro::test::errorMessage(other.call(QStringLiteral("connectclient.UnLockRecord"),
                                                    QJsonArray{QStringLiteral("GWE_REPAIR_VISIT_DATA"),
                                                               QStringLiteral("41891")}))
                    .isEmpty());
    EXPECT_EQ(holds(), QStringLiteral("0"));
    // A new window opened after the release gets the hold itself, so the same change is now saved
    // without a message.
    auto again = open(41891, 41893);
    type(again->e_approval[0], QStringLiteral("APR2"));
    dialogs.clear();
    QTest::mouseClick(again->btnSave, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(stored("approval_code_1", 41893), QStringLiteral("APR2"));
}

} // namespace
