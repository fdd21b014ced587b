// The small dialogs of a repair order against the reference server: the uniform discount
// (boxes that exclude each other, the user's maximum), the print format (copy kinds,
// a chosen format), the customer notification (the event stored, a second one refused),
// the accepted warranty values and the Hyundai service actions (nothing opens without
// actions; the actions of a VIN shown).

#include "workformfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/acceptedvalues.h"
#include "repairorder/workform/customernotify.h"
#include "repairorder/workform/hyundaiactions.h"
#include "repairorder/workform/printformatchoice.h"
#include "repairorder/workform/rentalcontract.h"
#include "repairorder/workform/uniformdiscount.h"
#include "repairorder/workform/warrantyclaimitem.h"
#include "repairorder/workform/workformhistory.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/runslot.h"
#include "shell/texteditordialog.h"

#include <QColor>
#include <QComboBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace workformtest;
using choosertest::OnModal;

namespace {

// Adds nothing to WorkformSuite; the class exists so that the dialog tests form a suite under
// their own name. Each test logs in first, then opens its dialogs.
class WorkformDialogsTest : public WorkformSuite
{
};

// The dialog is built here directly rather than through EditUniformDiscount, so the test can click
// a box, read the fields and go on without a modal loop. The 20 handed to the constructor is the
// maximum that the 35 typed below is lowered to.
TEST_F(WorkformDialogsTest, TheUniformDiscountKeepsToTheMaximumAndItsBoxesExcludeEachOther)
{
    login();
    Twkf_deposit_frm w(20);
    w.ceServicePartDiscount->SetValue(10);
    w.ceServiceWorkDiscount->SetValue(5);
    // The window has to be visible and active before the focus is moved and the boxes are clicked,
    // since Qt gives the keyboard focus only to a widget in an active window.
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    // Above the maximum: lowered when the field is left.
    w.ceServicePartDiscount->setFocus();
    w.ceServicePartDiscount->SetValue(35);
    w.ceServiceWorkDiscount->setFocus();
    // The exit handler is also called by hand, so the result does not depend on the focus change
    // being delivered. Run twice it must give the same: 35 becomes 20, and 20 stays 20.
    w.DiscountExit(w.ceServicePartDiscount);
    EXPECT_DOUBLE_EQ(w.ceServicePartDiscount->Value(), 20);
    // The own margin takes the place of the parts discount.
    w.ce_own_margin->SetValue(0);
    // The tick swaps two fields: the margin becomes editable, while the parts discount is locked
    // and falls from 20 to 0. The labour discount is independent of the margin and stays open.
    QTest::mouseClick(w.chk_own_margin, Qt::LeftButton);
    EXPECT_TRUE(w.ce_own_margin->isEnabled());
    EXPECT_FALSE(w.ceServicePartDiscount->isEnabled());
    EXPECT_DOUBLE_EQ(w.ceServicePartDiscount->Value(), 0);
    EXPECT_TRUE(w.ceServiceWorkDiscount->isEnabled());
    // Gives the margin a value other than 0, so that the zero expected of it after the full fixed
    // price is ticked proves a clearing. The labour discount still holds its 5 for the same
    // purpose.
    w.ce_own_margin->SetValue(12);
    // The full fixed price unticks and locks the others and zeroes every other value.
    QTest::mouseClick(w.chk_fix_full_price, Qt::LeftButton);
    EXPECT_FALSE(w.chk_own_margin->isChecked());
    EXPECT_FALSE(w.chk_own_margin->isEnabled());
    EXPECT_FALSE(w.chk_fix_lab_price->isEnabled());
    // The field's name goes into the failure text, because a failed check inside the loop would
    // otherwise not tell which of the four fields it was.
    for (TZCustomNumEdit *e :
         {w.ceServicePartDiscount, w.ceServiceWorkDiscount, w.ce_own_margin, w.e_fix_lab_price}) {
        EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
        EXPECT_DOUBLE_EQ(e->Value(), 0) << e->objectName().toStdString();
    }
    EXPECT_TRUE(w.e_fix_full_price->isEnabled());
    // Unticking it gives the boxes back.
    QTest::mouseClick(w.chk_fix_full_price, Qt::LeftButton);
    // The own margin box was unticked by the full price and comes back unticked, which is why the
    // parts discount can be open again at the same time.
    EXPECT_TRUE(w.chk_own_margin->isEnabled());
    EXPECT_TRUE(w.ceServicePartDiscount->isEnabled());
}

TEST_F(WorkformDialogsTest, TheUniformDiscountReturnsItsValuesCappedOnOk)
{
    login();
    // The limit has to be set before the dialog opens: the dialog shows it in ne_maxdisc, and the
    // values are capped to it. The 25 here comes back as the maximum and as the labour discount.
    dm->SetServiceLimits(25, 0);
    TUniformDiscount values;
    values.partsDiscount = 3;
    values.labourDiscount = 4;
    double maximum = -1;
    // The driver is set up before the call that opens the dialog, because that call does not
    // return until the dialog is closed. The function given here works the dialog in the meantime.
    OnModal<Twkf_deposit_frm> driver([&](Twkf_deposit_frm *w) {
        maximum = w->ne_maxdisc->Value();
        EXPECT_DOUBLE_EQ(w->ceServicePartDiscount->Value(), 3);
        // Asks for 25 + 50 = 75 and goes straight to OK, with no call of the exit handler as in
        // the test before; the 25 returned shows that the OK path keeps to the maximum too.
        w->ceServiceWorkDiscount->SetValue(maximum + 50);
        QTest::mouseClick(w->bGlobalOK, Qt::LeftButton);
    });
    // The argument is both input and output: its 3 and 4 fill the fields on opening, and after OK
    // it holds what was accepted, here 3 unchanged and 25.
    ASSERT_TRUE(EditUniformDiscount(values));
    EXPECT_DOUBLE_EQ(values.partsDiscount, 3);
    EXPECT_DOUBLE_EQ(maximum, 25);
    EXPECT_DOUBLE_EQ(values.labourDiscount, 25) << "a labour discount above the user's maximum";
    EXPECT_FALSE(values.ownMarginChosen);
    // Cancel returns nothing.
    OnModal<Twkf_deposit_frm> cancel([](Twkf_deposit_frm *w) { w->reject(); });
    TUniformDiscount untouched;
    untouched.partsDiscount = 7;
    EXPECT_FALSE(EditUniformDiscount(untouched));
    EXPECT_DOUBLE_EQ(untouched.partsDiscount, 7);
}

TEST_F(WorkformDialogsTest, ThePrintFormatGivesTheCopyKind)
{
    login();
    // Each case gives the customer flag, the control to click and the expected return. The flag
    // alone decides nothing about the first choice beyond what OK confirms: true with OK gives 1,
    // the service copy gives 2, and Cancel gives 0 although the flag is true.
    const struct
    {
        bool customer;
        const char *click;
        int result;
    } cases[] = {{true, "btn_Ok", 1}, {false, "rb_service", 2}, {true, "btn_Cancel", 0}};
    for (const auto &c : cases) {
        // Both start as true, so a driver that did not run would fail the checks for false below
        // instead of passing them unnoticed.
        bool reclamationShown = true, formatShown = true;
        OnModal<Tchoose_wkf_format_frm> driver([&](Tchoose_wkf_format_frm *w) {
            // Neither the format list nor the reclamation copy is switched on in the demo.
            reclamationShown = w->rb_reclamation->isVisible();
            formatShown = w->p_format->isVisible();
            // Choosing the service copy does not close the dialog, so this case goes on to the OK
            // click below; only the Cancel case skips it.
            if (QString::fromLatin1(c.click) == u"rb_service")
                QTest::mouseClick(w->rb_service, Qt::LeftButton);
            if (QString::fromLatin1(c.click) == u"btn_Cancel")
                QTest::mouseClick(w->btn_Cancel, Qt::LeftButton);
            else
                QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
        });
        EXPECT_EQ(ChooseWorkformPrintFormat(c.customer), c.result) << c.click;
        EXPECT_FALSE(reclamationShown);
        EXPECT_FALSE(formatShown);
    }
}

TEST_F(WorkformDialogsTest, TheNotificationIsStoredOnceAsAnEvent)
{
    login();
    // The count is taken beforehand and compared as a difference, so events of this type that are
    // already on the server do not disturb the test.
    const QString before = serverValue(QStringLiteral("select count(*) from ziz where ziz_type_id = 15"));
    bool enabled = false;
    OnModal<Tfrm_wkf_advise> driver([&](Tfrm_wkf_advise *w) {
        enabled = w->b_advise->isEnabled();
        QTest::mouseClick(w->b_advise, Qt::LeftButton);
        // A refusal keeps the dialog open; the case then ends it.
        if (w->isVisible())
            w->reject();
    });
    // The empty name and the null date stand for an order with no earlier notification, which is
    // what leaves the button enabled. The return is true when the event was stored.
    EXPECT_TRUE(NotifyCustomer(nullptr, 12561, 2, QString(), QDateTime()))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(enabled);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ziz where ziz_type_id = 15")).toInt(),
              before.toInt() + 1);
    // Sorted by id downwards, the first row is the event just written; its recipient is the 2
    // passed to NotifyCustomer.
    EXPECT_EQ(
        serverValue(QStringLiteral("select recipient_id from ziz where ziz_type_id = 15 order by id desc")),
        QStringLiteral("2"));

    // Notified before: the previous notification is shown and cannot be repeated.
    QString shownUser;
    // The variable still holds true from the first dialog, so the false expected below has to come
    // from this one.
    OnModal<Tfrm_wkf_advise> again([&](Tfrm_wkf_advise *w) {
        enabled = w->b_advise->isEnabled();
        shownUser = w->e_advise_user->text();
        w->reject();
    });
    // The same order and recipient, now with the name and time of an earlier notification. These
    // lock the button and fill the user field, and closing without a notification returns false.
    EXPECT_FALSE(NotifyCustomer(nullptr, 12561, 2, QStringLiteral("Nagy Béla"),
                                QDateTime(QDate(2026, 12, 14), QTime(10, 0))));
    EXPECT_FALSE(enabled);
    EXPECT_EQ(shownUser, QStringLiteral("Nagy Béla"));
}

TEST_F(WorkformDialogsTest, TheAcceptedValuesAreStoredForTheClaimJob)
{
    login();
    // Parts are left as they are, labour is overwritten and a third amount is added in the dialog,
    // so the stored row 1000/1500/300 shows both that untouched values are saved and that typed
    // ones replace those passed in.
    TAcceptedClaimValues values;
    values.workOrderNumber = QStringLiteral("MU/2026/102");
    values.jobDescription = QStringLiteral("Éves szerviz");
    values.dealerClaimNumber = QStringLiteral("CLM-12562");
    values.jobNumber = 2;
    values.parts = 1000;
    values.labour = 2000;
    QString jobLabel;
    OnModal<TReconciliation_mod_frm> driver([&](TReconciliation_mod_frm *w) {
        jobLabel = w->l_job->text();
        w->ne_labour->SetValue(1500);
        w->ne_mellek->SetValue(300);
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
    });
    EXPECT_TRUE(EditAcceptedClaimValues(values));
    EXPECT_EQ(jobLabel, QStringLiteral("2 Éves szerviz"));
    // The row is found by the dealer's claim number and by damage_seq, which holds the job number
    // 2. The same number heads the label, joined with the description to "2 Éves szerviz".
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select part_sum || '/' || labour_sum || '/' || dh_sum from "
                  "wkf_job_accept_value where dealer_claim_no = 'CLM-12562' and damage_seq = 2")),
              QStringLiteral("1000/1500/300"));
}

TEST_F(WorkformDialogsTest, HyundaiActionsOpenOnlyForAVinWithActions)
{
    login();
    // The two windows read different tables, so the VIN needs a row in each: this one feeds the
    // grid, the next one the memo text.
    serverSql(QStringLiteral(
        "insert into hyundai_cz_action (vin, action_number, description, recall_order, active_flg) "
        "values ('TMAJ3812ABJ012563', 'HCZ-T1', 'Teszt akció', 1, 'Y')"));
    // No columns are named, so the values must follow the table's column order. 120 and 'T1'
    // reappear in the memo behind "KM:" and "Code:", and 'Teszt' is its first line.
    serverSql(QStringLiteral(
        "insert into hyundai_crm_vin_action values ('TMAJ3812ABJ012563', 'Teszt', 'Szöveg', 120, "
        "'T1')"));
    // A VIN without actions opens neither window.
    bool opened = false;
    {
        // Watches for a dialog of whatever class, since neither window may open, and rejects one
        // that does so that the test fails instead of hanging. The enclosing block ends the watch
        // before the drivers for the expected windows are set up.
        OnModal<QDialog> none(
            [&](QDialog *d) {
                opened = true;
                d->reject();
            },
            300);
        ShowHyundaiCzActions(QStringLiteral("TMAJ3812ABJ099999"));
        ShowHyundaiCzVinActions(QStringLiteral("TMAJ3812ABJ099999"));
    }
    EXPECT_FALSE(opened);

    int rows = -1;
    OnModal<Thyundai_cz_actions_frm> grid([&](Thyundai_cz_actions_frm *w) {
        rows = w->qrySearch->RecordCount();
        QTest::mouseClick(w->btn_exit, Qt::LeftButton);
    });
    ShowHyundaiCzActions(QStringLiteral("TMAJ3812ABJ012563"));
    EXPECT_EQ(rows, 1);

    QString memo;
    OnModal<Thyundai_cz_vin_actions_frm> text([&](Thyundai_cz_vin_actions_frm *w) {
        memo = w->m_memo->toPlainText();
        QTest::mouseClick(w->btn_exit, Qt::LeftButton);
    });
    ShowHyundaiCzVinActions(QStringLiteral("TMAJ3812ABJ012563"));
    EXPECT_TRUE(memo.startsWith(QStringLiteral("Teszt\n"))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("KM: 120"))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("Code: T1"))) << memo.toStdString();
}

TEST_F(WorkformDialogsTest, AWarrantyClaimItemMarksItsDifferencesAndIsStored)
{
    login();
    // The row must be there before the dialog runs, because item.tempId points to it and the saved
    // values are read back from it at the end.
    serverSql(QStringLiteral(
        "insert into guar_temp_item (item_id, voucher_id, guar_temp_job_id, item_no, witemtype, "
        "item_code, description, quantyty, list_price, claim_value, q_multiplayer) values (125801, "
        "9601, 9601, 3, 2, 'LAB1', 'Munkadíj', 1, 10000, 10100, 100)"));
    TWarrantyClaimItem item;
    item.tempId = 125801;
    item.itemNo = 3;
    item.itemType = 2;
    item.partMargin = 15;
    // Each original value is set equal to its current one, so no field counts as changed at the
    // start and the difference labels are empty until the quantity is edited.
    item.originalCode = item.code = QStringLiteral("LAB1");
    item.originalDescription = item.description = QStringLiteral("Munkadíj");
    item.originalQuantity = item.quantity = 1;
    item.originalPrice = item.listPrice = 10000;
    // The claim value agrees with the labour rule checked below: 1 × 10000 plus 1 percent is
    // 10100.
    item.originalValue = item.claimValue = 10100;
    item.originalReturnPrice = item.returnPrice = 0;
    item.currencyId = 2;
    {
        Tservice_guar_item_frm w(item);
        // The line's kind and the claim's currency are shown by name.
        EXPECT_EQ(w.cdb_item_type->currentText(), QStringLiteral("Munkadíj"));
        EXPECT_FALSE(w.cdb_item_type->isEnabled());
        EXPECT_EQ(w.cdb_currency_guar->Text(), QStringLiteral("Euró"));
        // A labour item: no return prices, no margin field, and 1 percent in the value.
        EXPECT_FALSE(w.ce_return_price->isVisibleTo(&w));
        // The window is not shown in this block, so isVisible would be false for every child.
        // isVisibleTo asks whether the child would appear if the window did, which tells hidden
        // fields from the others.
        EXPECT_FALSE(w.ce_guar_margin->isVisibleTo(&w));
        EXPECT_TRUE(w.e_technician_id->isVisibleTo(&w));
        // The 15 in partMargin is not used for this line: as a labour item it carries 1 percent.
        EXPECT_DOUBLE_EQ(w.ce_guar_margin->Value(), 1);
        EXPECT_TRUE(w.l_kod->text().isEmpty());
        EXPECT_TRUE(w.l_returnprice->text().isEmpty());
    }
    QString editorTitle;
    bool viewEditable = true;
    OnModal<Tservice_guar_item_frm> driver([&](Tservice_guar_item_frm *w) {
        w->ne_q->setFocus();
        w->ne_q->SetValue(2);
        // Leaving the field recalculates the claim value and the marks: 2 × 10000 × 1.01 = 20200.
        // Quantity and value now differ from their originals and get "<>", while the price is
        // still 10000 and stays unmarked.
        w->ClaimFieldLeft(w->ne_q);
        EXPECT_DOUBLE_EQ(w->ce_value->Value(), 20200);
        EXPECT_EQ(w->l_quantity->text(), QStringLiteral("<>"));
        EXPECT_EQ(w->l_value->text(), QStringLiteral("<>"));
        EXPECT_TRUE(w->l_price->text().isEmpty());
        // The memo is written in the large editor its button opens.
        OnModal<TfrmTextEditor> editor([&](TfrmTextEditor *e) {
            // This driver sits inside the outer one because the editor opens on top of the item
            // dialog. The click on the memo button returns after the editor has closed, so the
            // text can be checked right after it.
            editorTitle = e->windowTitle();
            e->mData->setPlainText(QStringLiteral("Két óra"));
            QTest::mouseClick(e->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnCustomerMemo, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        EXPECT_EQ(w->e_memo->text(), QStringLiteral("Két óra"));
        QTest::mouseClick(w->bOk, Qt::LeftButton);
    });
    EXPECT_TRUE(EditWarrantyClaimItem(item));
    EXPECT_EQ(
        serverValue(QStringLiteral("select quantyty || '/' || claim_value || '/' || memo from guar_temp_item "
                                   "where item_id = 125801")),
        QStringLiteral("2/20200/Két óra"));

    // To view: everything shown, nothing saved.
    item.readOnly = true;
    // Starts as true, like viewEditable, so the false expected of both has to be read from the
    // dialogs opened to view.
    bool okShown = true;
    OnModal<Tservice_guar_item_frm> view([&](Tservice_guar_item_frm *w) {
        okShown = w->bOk->isVisible();
        // Shown to read only.
        OnModal<TfrmTextEditor> reader([&](TfrmTextEditor *e) {
            viewEditable = !e->mData->isReadOnly();
            e->reject();
        });
        QTest::mouseClick(w->btnCustomerMemo, Qt::LeftButton);
        EXPECT_TRUE(reader.answered());
        w->reject();
    });
    EXPECT_FALSE(EditWarrantyClaimItem(item));
    EXPECT_FALSE(okShown);
    // The title was taken in the editing run; the reader opened to view does not set it.
    EXPECT_EQ(editorTitle, QStringLiteral("Megjegyzés"));
    EXPECT_FALSE(viewEditable);
}

TEST_F(WorkformDialogsTest, TheRentalIsTakenSilentlyOrChosen)
{
    login();
    // Without the lending register nothing is chosen.
    TRentalChoice missing;
    // This call has to come before the override below, which makes the lending register available
    // for the rest of the test.
    missing.workOrderId = 12581;
    EXPECT_FALSE(ChooseRentalContract(missing));

    TSlotOverride<TRepairOrderNeighbours::FaDataModuleAvailableFn> lending(
        TRepairOrderNeighbours::FaDataModuleAvailableSlot(), [] { return true; });
    // Declared before the override whose function writes to it, so the list outlives that
    // function. It collects the ids of the lends handed over to the repair order.
    QList<int> moved;
    TSlotOverride<TRepairOrderNeighbours::InvoiceLendOnWorkformFn> invoice(
        TRepairOrderNeighbours::InvoiceLendOnWorkformSlot(), [&](int lend, int, int) { moved << lend; });
    serverSql(QStringLiteral(
        "insert into fa_contract (contract_id, contract_number, cus_id, borrow_type_id) values "
        "(125811, 'KOL-125811', 125811, 12001), (125821, 'KOL-125821', 125821, 12001)"));
    // Three lends: 125811 is on order 12582 and not returned, 125821 is on order 12583 and
    // returned on 12 December, and 125822 belongs to the same contract as 125821 but is on no
    // order. The first is found silently, the other two fill the chooser.
    serverSql(
        QStringLiteral("insert into fa_lend (lend_id, contract_id, fa_asset_id, wkf_id, out_date, in_date, "
                       "contract_price, contract_days, lend_state_id) values (125811, 125811, 1, 12582, "
                       "'2026-12-14 08:00:00', null, 15000, 3, 2), (125821, 125821, 1, 12583, '2026-12-10 "
                       "08:00:00', '2026-12-12 08:00:00', 30000, 2, 8), (125822, 125821, 1, null, "
                       "'2026-12-13 08:00:00', null, 9000, 1, 1)"));
    bool shown = false;
    {
        // Covers both silent calls in this block; a chooser that opens is closed again and
        // recorded, so it shows up as a failed check and does not block the test.
        OnModal<Tfa_contract_search_wkf> unexpected(
            [&](Tfa_contract_search_wkf *w) {
                shown = true;
                w->reject();
            },
            500);
        // No rental of the payer and none of the repair order: a new rental.
        TRentalChoice none;
        none.workOrderId = 12581;
        none.payerId = 125801;
        ASSERT_TRUE(ChooseRentalContract(none));
        // A true return with lend id 0 means that the caller goes on with a new rental.
        EXPECT_EQ(none.lendId, 0);
        // The one running lend of this repair order.
        TRentalChoice running;
        running.workOrderId = 12582;
        // This payer has no contract among the rows above, so lend 125811 is found through the
        // repair order 12582 alone.
        running.payerId = 125801;
        running.status = 4;
        ASSERT_TRUE(ChooseRentalContract(running));
        EXPECT_EQ(running.lendId, 125811);
        EXPECT_EQ(running.contractNumber, QStringLiteral("KOL-125811"));
    }
    EXPECT_FALSE(shown);

    // A finished lend is shown and can be moved onto the repair order.
    bool toWorkform = false;
    QStringList marked;
    OnModal<Tfa_contract_search_wkf> chooser([&](Tfa_contract_search_wkf *w) {
        // A lend on a repair order stands out in red bold on the caption colour; the
        // payer's lend on none is drawn plainly.
        int onOrder = -1;
        // Calls the grid's drawing hooks as painting would, starting from the palette's colours.
        // Each row becomes its lend id and three digits for red text, bold and changed background:
        // 125821:111 is marked in all three ways, 125822:000 in none.
        for (int r = 0; r < w->tv_lends->RowCount(); ++r) {
            QColor text = w->tv_lends->palette().color(QPalette::Text);
            QColor brush = w->tv_lends->palette().color(QPalette::Base);
            if (w->tv_lends->OnCustomDrawRow)
                w->tv_lends->OnCustomDrawRow(r, false, text, brush);
            const bool bold = w->tv_lends->OnRowBold && w->tv_lends->OnRowBold(r);
            const QString lend =
                w->qry_lends->ValueAt(r, w->qry_lends->FieldByName(QStringLiteral("lend_id"))).toString();
            if (lend == u"125821")
                onOrder = r;
            marked << lend + u':' + QString::number(text == QColor(Qt::red)) + QString::number(bold) +
                          QString::number(brush != w->tv_lends->palette().color(QPalette::Base));
        }
        ASSERT_GE(onOrder, 0);
        // The button acts on the focused lend, so the row found by its id is focused before the
        // button is read and clicked.
        w->tv_lends->SetFocusedRowIndex(onOrder);
        toWorkform = w->btn_to_wkf->isEnabled();
        QTest::mouseClick(w->btn_to_wkf, Qt::LeftButton);
    });
    TRentalChoice finished;
    finished.workOrderId = 12583;
    finished.payerId = 125821;
    finished.status = 4;
    ASSERT_TRUE(ChooseRentalContract(finished));
    EXPECT_TRUE(toWorkform);
    // -1 sets this outcome apart from 0 for a new rental and from the id of a running lend: the
    // finished lend was passed on through the slot, as the list of moved ids confirms.
    EXPECT_EQ(finished.lendId, -1);
    EXPECT_EQ(moved, QList<int>{125821});
    // Sorted because the order of the rows in the chooser is not what is tested.
    marked.sort();
    EXPECT_EQ(marked, (QStringList{QStringLiteral("125821:111"), QStringLiteral("125822:000")}));
}

TEST_F(WorkformDialogsTest, TheHistoryShowsTheLastSessionAndFiltersByJobOrItem)
{
    login();
    seedWorkform(12571, site(), 4, {4, 4});
    // Three sessions an hour apart; 125713 at ten o'clock is the latest, the one expected to be
    // chosen when nothing is filtered.
    serverSql(
        QStringLiteral("insert into wkf_modify_head values (125711, 12571, 3, null, '2026-12-15 08:00:00'), "
                       "(125712, 12571, 3, null, '2026-12-15 09:00:00'), (125713, 12571, 3, null, "
                       "'2026-12-15 10:00:00')"));
    // The first two sessions hold one change each, the last one two: a deleted item 125712 and a
    // change of the order's memo, which belongs to no job and no item.
    serverSql(QStringLiteral(
        "insert into wkf_modify_item values (125711, 125711, 'M', 'WORKFORM', 'KM_NO', '900', "
        "'1000', null, null), (125712, 125712, 'I', 'JOB', 'JOB_NAME', null, 'Teszt job', 125711, "
        "null), (125713, 125713, 'D', 'WORK_ITEM', 'DESCRIPTION', 'Régi', null, null, 125712), "
        "(125714, 125713, 'M', 'WORKFORM', 'MEMO', 'a', 'b', null, null)"));
    // The job filter leaves session 125712 and the item filter session 125713. In the latter the
    // memo change is dropped from the list as well, so the filter applies to the changes and not
    // just to the sessions. The filter texts are compared exactly, leading spaces included.
    const struct
    {
        int job, item;
        const char *headFilter;
        int sessions;
        QStringList lastChanges;
    } cases[] = {
        {0, 0, "   AND i.wkf_id = :wkfid", 3, {QStringLiteral("DESCRIPTION"), QStringLiteral("MEMO")}},
        {125711,
         0,
         "   AND i.wkf_modify_id = j.wkf_modify_id and j.job_id = :jobid",
         1,
         {QStringLiteral("JOB_NAME")}},
        {0,
         125712,
         "   AND i.wkf_modify_id = j.wkf_modify_id and j.witem_id = :witemid",
         1,
         {QStringLiteral("DESCRIPTION")}},
    };
    for (const auto &c : cases) {
        Twkf_history_frm w(12571, c.job, c.item, QStringLiteral("MU/2026/1"));
        w.LoadHistory();
        EXPECT_EQ(w.HeadFilterLine(), QLatin1String(c.headFilter));
        // The session query needs the join to the changes just when a job or an item is given,
        // since those ids stand in the change rows.
        EXPECT_EQ(w.HeadJoinLine().isEmpty(), c.job == 0 && c.item == 0);
        ASSERT_TRUE(w.q_head->Active());
        EXPECT_EQ(w.q_head->RecordCount(), c.sessions) << c.job << "/" << c.item;
        EXPECT_EQ(w.tv_head->RowCount(), c.sessions);
        // The latest session is chosen and only its changes are listed.
        QStringList fields;
        // Column 2 of the lower grid holds the name of the changed field.
        for (int r = 0; r < w.tv_item->RowCount(); ++r)
            fields << w.tv_item->CellText(r, 2);
        EXPECT_EQ(fields, c.lastChanges) << c.job << "/" << c.item;
    }
    // An order without sessions must load into two empty grids, although there is no latest
    // session to choose.
    Twkf_history_frm none(12572, 0, 0, QString());
    none.LoadHistory();
    EXPECT_EQ(none.tv_head->RowCount(), 0);
    EXPECT_EQ(none.tv_item->RowCount(), 0);
}

} // namespace
