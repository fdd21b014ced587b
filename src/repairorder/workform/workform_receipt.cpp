// The customer sheet's document: an invoice or a cash-register receipt. The prefix's data
// say which it is and name its pair; "Számla"/"Blokk" switches to the pair, keeping the
// invoice's pay type and deadline for the way back. A receipt is paid in cash at once, up
// to its limit, and offsets no deposit. A changed prefix also makes the draft a type-2
// voucher or a normal one again.

#include "repairorder/workform/workform.h"
#include "base/numbertext.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "invoicing/cashdesk/cashdesk.h"
#include "repairorder/core/invoicingrules.h"
#include "repairorder/core/payersheetrules.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QScopedValueRollback>

using namespace qiro::repairorder;

// Puts the invoice/receipt choice beside the customer sheet's prefix list. It starts on the
// invoice and disabled; set_receipt enables it once the prefix proves to have a pair. A click that
// switches and a prefix changed by the user both end in e_custpay_prefixChange.
void Tworkform_frm::BuildReceiptChoice()
{
    TPayerSheetView &v = m_payerSheets[1];
    QWidget *headBox = v.prefixList->parentWidget();
    rgrp_receipt = WfMake<TZRadioGroup>(headBox, "rgrp_receipt");
    rgrp_receipt->SetItems({WfText(1003692, "Számla"), WfText(2212736, "Blokk")});
    rgrp_receipt->SetColumns(2);
    rgrp_receipt->SetItemIndex(0);
    rgrp_receipt->setEnabled(false);
    // Beside the prefix it follows.
    if (auto *grid = qobject_cast<QGridLayout *>(headBox->layout())) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        // Only the row and column are used: a prefix list at row 2, column 1 puts the choice at
        // row 2, column 2.
        grid->getItemPosition(grid->indexOf(v.prefixList), &row, &column, &rowSpan, &columnSpan);
        grid->addWidget(rgrp_receipt, row, column + 1);
    }
    connect(rgrp_receipt, &TZRadioGroup::OnClick, this, [this] { rgrp_receiptClick(); });
    connect(v.prefixList, &QComboBox::currentTextChanged, this, [this] {
        // rgrp_receiptClick rewrites the list's first entry under this flag and calls the handler
        // once itself, so the text changes in between must not each start a server query.
        if (!m_state.loading)
            e_custpay_prefixChange();
    });
}

// Asks the server for the current prefix's data and brings the sheet into line with it: the limit,
// both names of the pair, the locked fields and m_receipt.on, which the limit check and the cash
// desk read later.
void Tworkform_frm::set_receipt()
{
    Tdata_mod *dm = WfDm();
    TPayerSheetView &v = m_payerSheets[1];
    TDepositSheetView &deposits = m_depositSheets[0];
    // The button's state is read when this is called, not here, so on the full path it is called
    // last, after ApplyDepositButtons.
    const auto showDepositTotal = [&] {
        WfShowWithLabel(deposits.depositTotal, deposits.openButton->isEnabled());
    };
    // Without a prefix there is nothing to ask the server: the choice is locked and the sheet
    // counts as no receipt. The old limit and names stay, but VerifyReceiptLimit tests
    // m_receipt.on before the limit.
    if (v.prefixList->count() == 0 || v.prefixList->itemText(0).trimmed().isEmpty()) {
        rgrp_receipt->setEnabled(false);
        m_receipt.on = false;
        showDepositTotal();
        return;
    }
    const QVariant reply = WfCall(QStringLiteral("service.wkf_q_prefix_data"), {v.prefixList->currentText()});
    TZRpcClientDBDataset data;
    data.LoadJsonResult(reply);
    const auto at = [&data](const char *name) { return WfField(&data, name); };
    v.printAfterWrite->setChecked(WfSet(at("autoprint")));
    if (WfSet(at("IS_RECEIPT"))) {
        {
            // The choice only shows the state here. Under the flag rgrp_receiptClick returns at
            // once, so this is not taken for a user's switch.
            const QScopedValueRollback<bool> loading(m_state.loading, true);
            rgrp_receipt->SetItemIndex(1);
        }
        v.prefixList->setStyleSheet(QStringLiteral("color: green"));
        m_receipt.limit = at("receipt_limit").toDouble();
        // Entry 0 of the list holds whichever name of the pair is in use; the other name comes
        // from the server and is what a switch writes into that entry.
        m_receipt.receiptPrefix = v.prefixList->itemText(0);
        m_receipt.invoicePrefix = at("invoice_prefix").toString().trimmed();
        // A receipt prefix without an invoice pair cannot be switched; over the limit the user
        // then gets only a warning.
        rgrp_receipt->setEnabled(!m_receipt.invoicePrefix.isEmpty());
        if (dm && v.creDate)
            WfSetDate(v.creDate, dm->GetServerDateTime());
        // A receipt is paid in cash: the default cash pay type.
        const int cash = WfDefaultPayType(v.payType, true);
        if (cash == 0) {
            WfWarn(WfText(1003708, "Nincs alapértelmezett készpénzes fizetési mód!"));
            v.prefixList->setItemText(0, m_receipt.invoicePrefix);
            return;
        }
        v.payType->SetKeyValue(cash);
        // A sheet may lack some of these date fields, hence the null check.
        for (TZControlBehavior *c : std::initializer_list<TZControlBehavior *>{v.creDate, v.performDate, v.deadline})
            if (c)
                c->SetSoftDisabled(true);
        v.payType->SetSoftDisabled(true);
        // A receipt offsets no deposit.
        if (m_depositOffsets[0] && m_depositOffsets[0]->Active()) {
            if (dm && m_state.sheets[1].tempHeadId > 0)
                dm->DeleteMoveTempItemsByType(m_state.sheets[1].tempHeadId, {20});
            m_depositOffsets[0]->Close();
        }
        // The totals are zeroed on each deposit sheet, not only on the first one, whose offsets
        // were closed above.
        for (TDepositSheetView &d : m_depositSheets)
            if (d.depositTotal)
                d.depositTotal->SetValue(0);
        m_receipt.on = true;
        ApplyDepositButtons(0);
    } else {
        {
            const QScopedValueRollback<bool> loading(m_state.loading, true);
            rgrp_receipt->SetItemIndex(0);
        }
        v.prefixList->setStyleSheet(QStringLiteral("color: red"));
        m_receipt.limit = at("receiptlimit").toDouble();
        // The mirror of the receipt branch: entry 0 is now the invoice's name and the server
        // supplies the receipt's.
        m_receipt.receiptPrefix = at("receipt_prefix").toString().trimmed();
        m_receipt.invoicePrefix = v.prefixList->itemText(0);
        rgrp_receipt->setEnabled(!m_receipt.receiptPrefix.isEmpty());
        v.payType->SetSoftDisabled(false);
        // The creation date stays locked where the system parameter demands it, while the
        // performance date and the deadline are always freed again.
        if (v.creDate)
            v.creDate->SetSoftDisabled(dm && dm->GetSysParamFlag(QStringLiteral("inv_cre_date_sysdate")));
        for (TZControlBehavior *c : std::initializer_list<TZControlBehavior *>{v.performDate, v.deadline})
            if (c)
                c->SetSoftDisabled(false);
        m_receipt.on = false;
        ApplyDepositButtons(0);
    }
    showDepositTotal();
}

// Switches between the pair by renaming the list's first entry and then running the prefix change.
// It acts only when the choice differs from m_receipt.on, so a click on the kind already in force
// changes nothing.
void Tworkform_frm::rgrp_receiptClick()
{
    if (m_state.loading)
        return;
    Tdata_mod *dm = WfDm();
    TPayerSheetView &v = m_payerSheets[1];
    {
        // The flag covers only this block. It must be back to its old value before
        // e_custpay_prefixChange below, which skips the server's voucher update while loading.
        const QScopedValueRollback<bool> loading(m_state.loading, true);
        const QDateTime created = WfDateTime(v.creDate, nullptr);
        if (m_receipt.on && rgrp_receipt->ItemIndex() == 0) {
            v.prefixList->setItemText(0, m_receipt.invoicePrefix);
            // With no pay type remembered from an earlier invoice, the payer's own is used.
            v.payType->SetKeyValue(m_receipt.invoicePayType > 0 ? m_receipt.invoicePayType : m_state.payerPayType);
            // The deadline keeps its distance from the creation date, not its day: an invoice of 1
            // March due on 9 March stored 8, so a creation date of 5 March gives 13 March. A
            // negative offset means none is stored and takes the payer's deadline in days.
            if (created.isValid())
                WfSetDate(v.deadline, created.addDays(m_receipt.deadlineOffset >= 0 ? m_receipt.deadlineOffset
                                                                                     : m_state.payerDeadline));
        } else if (!m_receipt.on && rgrp_receipt->ItemIndex() == 1) {
            const bool offsets = m_depositOffsets[0] && WfHasRows(m_depositOffsets[0].get());
            // The question comes last in the condition, so it is asked only when the parameter is
            // on and offsets exist. On "No" the choice goes back to the invoice before anything
            // was changed.
            if (dm && dm->GetSysParamFlag(QStringLiteral("paragon_deposit_disabled")) && offsets &&
                !WfAskYesNo(WfText(1012659, "Blokkba előleget nem számíthat be!") + QLatin1Char('\n') +
                            WfText(1012660, "A kiválasztott előlegek törlódnek, Folytatja a blokk készítést? "))) {
                rgrp_receipt->SetItemIndex(0);
                return;
            }
            m_receipt.invoicePayType = v.payType->KeyValue().toInt();
            const QDateTime deadline = WfDateTime(v.deadline, nullptr);
            // Zero is a real offset, due on the same day, so -1 stands for a missing date.
            m_receipt.deadlineOffset = created.isValid() && deadline.isValid() ? int(created.daysTo(deadline)) : -1;
            v.prefixList->setItemText(0, m_receipt.receiptPrefix);
        } else {
            return;
        }
        // The renamed entry is the first, so it is selected; at index 0 the prefix change also
        // takes back a type-2 voucher.
        v.prefixList->setCurrentIndex(0);
    }
    e_custpay_prefixChange();
}

// Applies a changed prefix: first the receipt state, then the voucher type, which is type 2 when
// the list's second entry is chosen, and at the end the invoice button. The server is updated only
// when the tick really changes.
void Tworkform_frm::e_custpay_prefixChange()
{
    Tdata_mod *dm = WfDm();
    TPayerSheetView &v = m_payerSheets[1];
    set_receipt();
    const bool second = v.prefixList->currentIndex() == 1;
    if (second != chk_vt_2->isChecked()) {
        chk_vt_2->setChecked(second);
        // The temp head is updated first and the sheet refreshed after it; the other way round the
        // sheet would be read before the voucher type changed.
        if (!m_state.loading && SheetInUse(1) && dm) {
            TZRpcClientDBStoredProc sp;
            WfPrepareProc(sp, QStringLiteral("UPDATE_INSPAY_TEMP"));
            WfSetParam(sp, "tempheadid", ftInteger, m_state.sheets[1].tempHeadId);
            WfSetParam(sp, "pins", ftInteger, m_state.payerId);
            WfSetParam(sp, "pdec", ftInteger, CustomerCurrencyDecimals());
            WfSetParam(sp, "VOUCHERTYPE_2", ftString, second ? QStringLiteral("y") : QString());
            const int age = m_state.vehicleAgeCategory;
            // An age category below 1 means none and goes as null.
            WfSetParam(sp, "pvhc_age_category_id", ftInteger, age >= 1 ? QVariant(age) : QVariant());
            sp.ExecProc();
            RefreshPayerSheet(1, false);
        }
    }
    make_inv_button_enable();
}

// True lets the caller go on. Over the limit it returns false even when it has just switched the
// sheet to an invoice. A limit of zero or less means no limit.
bool Tworkform_frm::VerifyReceiptLimit()
{
    if (!m_receipt.on || m_receipt.limit <= 0 || !SheetInUse(1))
        return true;
    const TSheetTotals sums = SheetTotalsOf(1);
    // Fees count towards the limit, and a sum equal to it passes: with a limit of 900, 850 gross
    // and 50 fees are accepted, 850 and 51 are not.
    if (sums.gross[3] + sums.fees <= m_receipt.limit)
        return true;
    pg_jobs_to_inv->setCurrentWidget(m_payerSheets[1].page);
    if (!m_receipt.invoicePrefix.isEmpty()) {
        WfWarn(WfText(1003706, "A blokk összege meghaladja a blokk limitet, számla készül!"));
        // The index must be set first, as rgrp_receiptClick reads it to know the direction.
        rgrp_receipt->SetItemIndex(0);
        rgrp_receiptClick();
    } else {
        WfWarn(WfText(1003707, "A blokk összege meghaladja a blokk limitet!"));
    }
    return false;
}

// Finds the chosen pay type's row in the list's dataset and returns its kind; 0 when there is no
// list, no row or no match.
int Tworkform_frm::SheetPayKind(int kind) const
{
    const TPayerSheetView &v = m_payerSheets[kind];
    TDataSet *types = v.payType && v.payType->ListSource() ? v.payType->ListSource()->DataSet() : nullptr;
    if (!WfHasRows(types))
        return 0;
    const TField *id = types->FindField(QStringLiteral("id"));
    // A list of the pay kinds themselves has no kind of its own: the id is the kind.
    const TField *type = types->FindField(QStringLiteral("ptype_type"));
    const int chosen = v.payType->KeyValue().toInt();
    for (int r = 0; id && r < types->RecordCount(); ++r)
        if (types->ValueAt(r, id).toInt() == chosen)
            return types->ValueAt(r, type ? type : id).toInt();
    return 0;
}

// Hands the customer sheet's state to the shared cash desk step and returns its answer. The amount
// is the same sum that VerifyReceiptLimit compares, as text with 2 decimals.
bool Tworkform_frm::SettleCustomerCashDesk(bool proforma)
{
    TPayerSheetView &v = m_payerSheets[1];
    const TSheetTotals sums = SheetTotalsOf(1);
    TDocumentCashDesk desk;
    desk.tempHeadId = m_state.sheets[1].tempHeadId;
    desk.payKind = SheetPayKind(1);
    desk.receipt = m_receipt.on;
    desk.proforma = proforma;
    desk.grossText = qiro::AmountText(sums.gross[3] + sums.fees, 2);
    desk.currencyId = v.currency ? v.currency->KeyValue().toInt() : 0;
    // A Czech receipt's lines were split from their gross in the item loop before.
    return SettleDocumentCashDesk(desk, nullptr);
}

// Splits the line's gross into net and VAT and stores both in the temp item on the server. The
// dataset's own row is not changed here. A missing column reads as zero.
void Tworkform_frm::SplitReceiptLineFromGross(int row)
{
    Tdata_mod *dm = WfDm();
    TDataSet *items = m_payerSheets[1].items;
    const auto at = [items, row](const char *name) {
        const TField *f = items->FindField(QLatin1String(name));
        return f ? items->ValueAt(row, f) : QVariant();
    };
    const TDepositSplit split = DepositVatSplit(at("brutto").toDouble(), at("tax_rate").toDouble(),
                                                at("tax_constans").toDouble(), dm ? dm->AmountDecimals() : 2);
    WfCall(QStringLiteral("service.update_temp_item_value"), {at("TEMP_ID"), split.net, split.vat});
}
