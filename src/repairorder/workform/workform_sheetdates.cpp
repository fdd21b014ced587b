// The payer sheets' totals and their date and currency rules: each sheet totals its items
// by part, labour and other (the invoices in their own currency), the deadline follows the
// issue date within the days the prefix or the customer allows, the performance date
// carries the VAT date (and the issue date where it is not typed), and a changed currency
// or performance date re-prices the draft at the rate of the day.

#include "repairorder/workform/workform.h"

#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "repairorder/core/payersheetrules.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QScopedValueRollback>

using namespace qiro::repairorder;

// Adds up the payer sheets' items for display and enforces the rules that tie their dates, pay
// types and currencies together. SetupSheetDates wires the controls once; from then on each edit
// runs a handler that checks the new value, stores it or puts an allowed one back, and passes the
// change on: performance date to issue date, issue date to deadline, date or currency to the
// draft's prices. The sheets share m_payerSheets, indexed by kind, and m_state. Handlers raise
// m_state.loading while they write values back, so that the resulting change signals do not set
// off the same rules again.
TSheetTotals Tworkform_frm::SheetTotalsOf(int kind) const
{
    const TDataSet *items = m_payerSheets[kind].items;
    QList<TSheetItem> rows;
    // The customer's, the gatherer's and the warranty customer's invoices are totalled in
    // their own currency.
    const bool currency = kind == 1 || kind == 2 || kind == 10;
    // A column the item set does not have reads as an empty value, so it counts as 0 or as an
    // empty text instead of failing.
    const auto at = [items](int r, const char *name) {
        const TField *f = items->FindField(QLatin1String(name));
        return f ? items->ValueAt(r, f) : QVariant();
    };
    // One entry is appended per data row, in row order. The claim pass below relies on this when
    // it writes back to rows[r] from row r.
    for (int r = 0; WfHasRows(items) && r < items->RecordCount(); ++r) {
        TSheetItem i;
        i.witypeId = at(r, "WITYPE_ID").toInt();
        i.itemType = at(r, "itemtype").toInt();
        i.menuType = at(r, "menutype").toInt();
        i.lstHide = at(r, "lst_hide").toString().trimmed();
        i.quantity = at(r, "QUANTITY").toDouble();
        i.net = currency ? at(r, "curr_netto").toDouble() : at(r, "VALUE").toDouble();
        // The tax is added on top of the net value: net 100 with tax 27 gives gross 127, and
        // ShowSheetTotals later gets the 27 back as gross minus net.
        i.gross = i.net + (currency ? at(r, "curr_vat").toDouble() : at(r, "tax_value").toDouble());
        rows << i;
    }
    TSheetTotals totals = SheetTotals(rows, currency);
    // A claim's lines are summed also by what is claimed of each.
    if (kind == 3 && m_state.claimHead && WfHasRows(items) && items->FindField(QStringLiteral("claim_value"))) {
        // The net values are overwritten in place because the first totals have already been
        // taken. Gross is left as it was, which does no harm since just the net sums of this
        // second pass are read.
        for (int r = 0; r < rows.size(); ++r)
            rows[r].net = at(r, "claim_value").toDouble();
        const TSheetTotals claimed = SheetTotals(rows, false);
        for (int k = 0; k < 4; ++k)
            totals.claimed[k] = claimed.net[k];
    }
    return totals;
}

void Tworkform_frm::ShowSheetTotals(int kind)
{
    // The view's boxes are tested one by one, so a sheet may lack some of them. The second index
    // of totals is 0 for net, 1 for gross and 2 for the tax between them.
    TPayerSheetView &v = m_payerSheets[kind];
    const TSheetTotals t = SheetTotalsOf(kind);
    for (int r = 0; r < 4; ++r) {
        if (v.totals[r][0])
            v.totals[r][0]->SetValue(t.net[r]);
        if (v.totals[r][1])
            v.totals[r][1]->SetValue(t.gross[r]);
        if (v.totals[r][2])
            v.totals[r][2]->SetValue(t.gross[r] - t.net[r]);
    }
    if (v.fees)
        v.fees->SetValue(t.fees);
    for (int r = 0; r < 4; ++r)
        if (v.claimed[r])
            v.claimed[r]->SetValue(t.claimed[r]);
}

void Tworkform_frm::SetupSheetDates()
{
    // These three sheets have a deadline, an issue date and a performance date. The controls are
    // used without a null test, so they must exist before this method runs.
    for (int kind : {1, 4, 10}) {
        TPayerSheetView &v = m_payerSheets[kind];
        connect(v.deadline, &TZCustomDateEdit::OnExit, this, [this, kind] { SheetDeadlineExit(kind); });
        connect(v.creDate, &TZCustomDateEdit::OnExit, this, [this, kind] { SheetCreDateExit(kind); });
        connect(v.performDate, &TZCustomDateEdit::OnExit, this, [this, kind] { SheetPerformDateExit(kind); });
        v.performDate->installEventFilter(this);
    }
    m_payerSheets[2].creDate->installEventFilter(this);
    // On sheet 2 the issue date stands in for the performance date: leaving it with another day
    // than performAtEntry re-prices the draft. An unchanged day costs no rate query.
    connect(m_payerSheets[2].creDate, &TZCustomDateEdit::OnExit, this, [this] {
        if (!m_state.loading && WfDateTime(m_payerSheets[2].creDate, nullptr).date() != m_payerSheets[2].performAtEntry)
            cdb_currencyKeyValueChanged(2, true);
    });
    // Sheet 4 is left out, as it is in the currency totals: the insurer's sheet is not re-priced
    // by currency.
    for (int kind : {1, 2, 10}) {
        TZDBLookupComboBox *box = m_payerSheets[kind].currency;
        connect(box, &TZDBLookupComboBox::OnKeyValueChanged, this,
                [this, kind] { cdb_currencyKeyValueChanged(kind, false); });
    }
    // The customer's and the insurer's pay types as the user chooses them; the warranty
    // customer's however it changes.
    connect(m_payerSheets[1].payType, &TZDBLookupComboBox::OnCloseUp, this, [this] { dbc_custpay_paytypeCloseUp(); });
    connect(m_payerSheets[4].payType, &TZDBLookupComboBox::OnCloseUp, this, [this] { dbc_ins_paytypeCloseUp(); });
    connect(m_payerSheets[10].payType, &TZDBLookupComboBox::OnKeyValueChanged, this,
            [this] { dbc_guarcustpay_paytypeKeyValueChanged(); });
    connect(cdb_payer_paytype, &TZDBLookupComboBox::OnKeyValueChanged, this,
            [this] { cdb_payer_paytypeKeyValueChanged(); });
    connect(dbc_export_type, &TZDBLookupComboBox::OnKeyValueChanged, this, [this] { dbc_export_typeKeyValueChanged(); });
    connect(m_payerSheets[2].exportType, &TZDBLookupComboBox::OnKeyValueChanged, this,
            [this] { export_type_KeyValue_Changed(m_payerSheets[2].exportType); });
    connect(m_payerSheets[10].exportType, &TZDBLookupComboBox::OnKeyValueChanged, this,
            [this] { export_type_KeyValue_Changed(m_payerSheets[10].exportType); });
}

// Checks a newly chosen export type against the payer. It is shared by the order's own box and the
// boxes of sheets 2 and 10, and does nothing while loading or while no payer is set.
void Tworkform_frm::export_type_KeyValue_Changed(TZDBLookupComboBox *box)
{
    Tdata_mod *dm = WfDm();
    int exportType = box->KeyValue().toInt();
    if (!dm || m_state.loading || exportType <= 0 || m_state.payerId <= 0)
        return;
    // The payer's tax data decide which export types it may be invoiced with; a refused one
    // is put right by the check.
    const QScopedValueRollback<bool> loading(m_state.loading, true);
    // exportType is handed to the check as a variable and written back to the box afterwards.
    // Loading is on by then, so setting the box does not start a second check.
    if (!dm->CheckExportTypeForPartner(m_state.payerId, exportType, box->Text(), false, false))
        box->SetKeyValue(exportType);
}

void Tworkform_frm::dbc_export_typeKeyValueChanged()
{
    if (m_state.loading || dbc_export_type->KeyValue().toInt() <= 0)
        return;
    export_type_KeyValue_Changed(dbc_export_type);
    // The drafts that take the order's export type follow it.
    const QScopedValueRollback<bool> loading(m_state.loading, true);
    // The order's type has just been checked, so it is copied with loading on; otherwise the boxes
    // of sheets 10 and 2 would each ask for the same check again.
    for (int kind : {4, 10, 2})
        m_payerSheets[kind].exportType->SetKeyValue(dbc_export_type->KeyValue());
    m_state.baseDataChanged = true;
}

void Tworkform_frm::dbc_custpay_paytypeCloseUp()
{
    paytypeCloseup(1, m_state.customerPrefixPayType, m_state.payerPayType);
}

void Tworkform_frm::dbc_ins_paytypeCloseUp()
{
    paytypeCloseup(4, m_state.insurancePayType, m_state.insurancePayType);
}

void Tworkform_frm::dbc_guarcustpay_paytypeKeyValueChanged()
{
    paytypeCloseup(10, m_state.guarCustomerPrefixPayType, m_state.guarCustomer.payType);
}

// Applies a chosen pay type to a sheet's dates. Cash sets both dates to now, another kind must
// pass verify_deadline before its days are taken over, and a refused choice falls back to the
// prefix's pay type or, where that is not set, to defaultPayType.
void Tworkform_frm::paytypeCloseup(int kind, int prefixPayType, int defaultPayType)
{
    Tdata_mod *dm = WfDm();
    TPayerSheetView &v = m_payerSheets[kind];
    const int chosen = v.payType->KeyValue().toInt();
    if (!dm || m_state.workOrderId <= 0 || chosen <= 0)
        return;
    // The sheet's present days are the fallback, so a pay type without days of its own leaves the
    // deadline's distance as it is.
    int deadlineDays = PayTypeDeadlineDays(v.payType, v.deadlineDays);
    const int payKind = SheetPayKind(kind);
    if (payKind == 1) {
        // Cash is paid the day the document is issued.
        const QScopedValueRollback<bool> loading(m_state.loading, true);
        // The date comes from the server, so a wrong clock on the workstation does not get onto
        // the document. This branch also runs while loading, unlike the deadline check of the
        // other pay kinds.
        const QDateTime now = dm->GetServerDateTime();
        WfSetDate(v.creDate, now);
        WfSetDate(v.deadline, now);
        v.deadlineDays = 0;
    } else if (!m_state.loading) {
        if (!verify_deadline(kind, deadlineDays)) {
            const QScopedValueRollback<bool> loading(m_state.loading, true);
            // verify_deadline has already put the allowed deadline on the sheet, so just the pay
            // type is left to reset. Loading must be on, because sheet 10 listens to every key
            // change and would run the check again.
            v.payType->SetKeyValue(prefixPayType > 0 ? prefixPayType : defaultPayType);
            return;
        }
        // The accepted days are kept as well as the date, since SheetCreDateExit moves the
        // deadline by them later. An issue date of 3 March with 8 days gives 11 March.
        v.deadlineDays = deadlineDays;
        if (WfHasDate(v.creDate)) {
            const QScopedValueRollback<bool> loading(m_state.loading, true);
            WfSetDate(v.deadline, WfDateTime(v.creDate, nullptr).addDays(deadlineDays));
        }
    }
    // A bank is named only for a transfer.
    v.bank->setEnabled(payKind == 2);
}

// Looks up the days of the chosen pay type in the box's own list. The value given in otherwise
// comes back when the list has no rows, has no DEF_DEADLINE column or does not contain the chosen
// key.
int Tworkform_frm::PayTypeDeadlineDays(TZDBLookupComboBox *payType, int otherwise) const
{
    TDataSet *types = payType->ListSource() ? payType->ListSource()->DataSet() : nullptr;
    // The pay type's own days; a list of pay kinds keeps the days given.
    if (WfHasRows(types) && types->FindField(QStringLiteral("DEF_DEADLINE")) &&
        types->Locate(QStringLiteral("id"), payType->KeyValue(), 0))
        return WfField(types, "DEF_DEADLINE").toInt();
    return otherwise;
}

// Checks the payer's pay type by the same rule as the sheets, but against the order's payer data
// and without touching a date. A refusal puts back payerPayType.
void Tworkform_frm::cdb_payer_paytypeKeyValueChanged()
{
    Tdata_mod *dm = WfDm();
    const int chosen = cdb_payer_paytype->KeyValue().toInt();
    // The payer's own pay type, set with the payer, needs no check.
    if (!dm || m_state.loading || chosen <= 0 || chosen == m_state.payerPayType)
        return;
    const int days = PayTypeDeadlineDays(cdb_payer_paytype, m_state.payerDeadline);
    const int prefixPayType = m_state.customerPrefixPayType;
    const int customerDeadline = WfField(q_workform, "cus_deadline").toInt();
    // The short circuit keeps CheckPaymentDeadline from being called when the prefix has a pay
    // type, because the prefix's own days then decide.
    const bool customerPasses = prefixPayType != 0 || dm->CheckPaymentDeadline(customerDeadline, days);
    const TDeadlineVerdict verdict =
        VerifyDeadline(days, prefixPayType, m_state.customerPrefixDeadline, customerDeadline, customerPasses);
    if (verdict.accepted) {
        // The accepted days become the fallback for the next pay type that has none of its own.
        m_state.payerDeadline = days;
        return;
    }
    if (verdict.textId)
        WfWarn(WfText(verdict.textId, "Nem állíthat be a prefixben megadottnál nagyobb fizetési határidőt!"));
    const QScopedValueRollback<bool> loading(m_state.loading, true);
    cdb_payer_paytype->SetKeyValue(m_state.payerPayType);
}

// Tells whether a sheet may have this many days. On true the sheet is untouched and the caller
// stores the days; on false the deadline and deadlineDays have already been set to what is
// allowed, so the caller must not store its own value.
bool Tworkform_frm::verify_deadline(int kind, int days)
{
    Tdata_mod *dm = WfDm();
    TPayerSheetView &v = m_payerSheets[kind];
    // Sheet 1 takes the customer's prefix, sheet 4 the insurer's terms and any other kind the
    // warranty customer's. A new sheet with a deadline needs its own case here and in the next
    // choice.
    const int prefixPayType = kind == 1    ? m_state.customerPrefixPayType
                              : kind == 4  ? m_state.insurancePayType
                                           : m_state.guarCustomerPrefixPayType;
    const int prefixDeadline = kind == 1    ? m_state.customerPrefixDeadline
                               : kind == 4  ? m_state.insuranceDeadline
                                            : m_state.guarCustomerPrefixDeadline;
    const int customerDeadline = WfField(q_workform, "cus_deadline").toInt();
    // The customer's check is asked only where the prefix leaves the days open.
    const bool customerPasses = prefixPayType != 0 || !dm || dm->CheckPaymentDeadline(customerDeadline, days);
    const TDeadlineVerdict verdict = VerifyDeadline(days, prefixPayType, prefixDeadline, customerDeadline, customerPasses);
    if (verdict.accepted)
        return true;
    // A verdict without a text id refuses silently: the date is corrected but no message appears.
    if (verdict.textId)
        WfWarn(WfText(verdict.textId, "Nem állíthat be a prefixben megadottnál nagyobb fizetési határidőt!"));
    const QScopedValueRollback<bool> loading(m_state.loading, true);
    // The deadline is counted from the issue date, not from today: issued on 1 March with 8 days
    // allowed, it becomes 9 March. The days are stored with it so that both stay in step.
    WfSetDate(v.deadline, WfDateTime(v.creDate, nullptr).addDays(verdict.days));
    v.deadlineDays = verdict.days;
    return false;
}

// Turns a typed deadline into days and has them checked. It needs both dates; with either one
// empty there is nothing to compare.
void Tworkform_frm::SheetDeadlineExit(int kind)
{
    if (m_state.loading)
        return;
    TPayerSheetView &v = m_payerSheets[kind];
    if (!WfHasDate(v.creDate) || !WfHasDate(v.deadline))
        return;
    const QDate issued = WfDateTime(v.creDate, nullptr).date(), deadline = WfDateTime(v.deadline, nullptr).date();
    // A deadline on the issue date itself passes and counts as 0 days. An earlier one stays in the
    // box as typed, with the focus put back, and deadlineDays keeps its old value.
    if (issued > deadline) {
        WfWarn(WfText(1012651, "A fizetési határidő nem lehet kisebb, mint a kiállítás dátuma!"));
        v.deadline->setFocus();
        return;
    }
    // Issued on 10 March and due on 25 March gives 15 days.
    const int days = int(issued.daysTo(deadline));
    if (verify_deadline(kind, days))
        v.deadlineDays = days;
    else
        v.deadline->setFocus();
}

// Keeps the distance and not the date: with 8 days, moving the issue date from 1 to 5 March moves
// the deadline from 9 to 13 March. The stored days are used without another check.
void Tworkform_frm::SheetCreDateExit(int kind)
{
    TPayerSheetView &v = m_payerSheets[kind];
    if (!m_state.loading && WfHasDate(v.creDate))
        WfSetDate(v.deadline, WfDateTime(v.creDate, nullptr).addDays(v.deadlineDays));
}

// Passes the performance date on in a fixed order: the VAT date, then an issue date that is not
// shown together with its deadline, and the re-pricing last.
void Tworkform_frm::SheetPerformDateExit(int kind)
{
    if (m_state.loading)
        return;
    TPayerSheetView &v = m_payerSheets[kind];
    if (!WfHasDate(v.performDate)) {
        // A text that is no date gives back the date it had when entered.
        if (v.performAtEntry.isValid() && v.performDate->HasDateText())
            WfSetDate(v.performDate, QDateTime(v.performAtEntry, QTime()));
        return;
    }
    const QDateTime performed = WfDateTime(v.performDate, nullptr);
    // A corrected invoice keeps its VAT date.
    if (!(kind == 1 && m_state.reversalMode))
        WfSetDate(v.vatDate, performed);
    // isHidden is true just for a control that was hidden itself, so an issue date the user could
    // type is not overwritten merely because its page is not in front.
    if (v.creDate->isHidden()) {
        WfSetDate(v.creDate, performed);
        SheetCreDateExit(kind);
    }
    // The day is compared with the one at entry, so passing through the field does not re-price
    // the draft. Sheet 4 has no such re-pricing.
    if (kind != 4 && performed.date() != v.performAtEntry)
        cdb_currencyKeyValueChanged(kind, true);
}

// An id of 0 or less means the home currency, whose decimals are already held by the data module.
// Without a data module 2 is assumed.
int Tworkform_frm::CurrencyDecimals(int currencyId) const
{
    Tdata_mod *dm = WfDm();
    if (!dm)
        return 2;
    if (currencyId <= 0 || currencyId == dm->DefaultCurrencyData().currency_id)
        return dm->DefaultCurrencyData().currency_decimal;
    return dm->GetCurrencyDecimals(currencyId);
}

// Follows the same cases as CurrencyDecimals, but the tax decimals of a foreign currency are
// queried from the currency table on each call.
int Tworkform_frm::CurrencyTaxDecimals(int currencyId) const
{
    Tdata_mod *dm = WfDm();
    if (!dm)
        return 2;
    if (currencyId <= 0 || currencyId == dm->DefaultCurrencyData().currency_id)
        return dm->DefaultCurrencyData().currency_tax_decimal;
    return qiro::masterdata::RegisterQueryRow(QStringLiteral("select tax_dec from currency where currency_id = :pcurrency_id"),
                            {{QStringLiteral("pcurrency_id"), currencyId}})
        .value(QStringLiteral("TAX_DEC"))
        .toInt();
}

void Tworkform_frm::RefreshSheetAfterItemChange(int kind)
{
    // The deposit offsets exist for two sheets: index 0 is the customer's and index 1 the
    // insurer's. Other sheets get -1 and go straight to the refresh.
    const int which = kind == 1 ? 0 : kind == 4 ? 1 : -1;
    // When split_deposit_temp reports success this method reads nothing again; when it fails, or
    // there are no offsets, the items are closed and the sheet is refreshed here.
    if (which >= 0 && WfHasRows(m_depositOffsets[which].get()) &&
        split_deposit_temp(m_state.sheets[kind].tempHeadId))
        return;
    m_payerSheets[kind].items->Close();
    RefreshPayerSheet(kind, false);
}

// Re-prices a draft after its currency or its rate date changed. fromDate tells which of the two
// the user touched, and so which one is undone when there is no rate.
void Tworkform_frm::cdb_currencyKeyValueChanged(int kind, bool fromDate)
{
    Tdata_mod *dm = WfDm();
    TPayerSheetView &v = m_payerSheets[kind];
    if (!dm || m_state.loading || !v.currency)
        return;
    const int currency = v.currency->KeyValue().toInt();
    if (currency <= 0)
        return;
    const int home = dm->DefaultCurrencyData().currency_id;
    TZDateEdit *dateEdit = kind == 2 ? v.creDate : v.performDate;
    // Two currencies are remembered, one per trigger, and the sheets share them. The reference
    // makes the assignments below go to the right one.
    int &remembered = fromDate ? m_state.currencyFromDate : m_state.currencyFromCombo;
    double rate = 1;
    if (currency != home) {
        rate = dm->GetCurrencyRate(currency, QStringLiteral("N"), false, WfDateTime(dateEdit, nullptr).date(),
                                   v.currency->Text());
        if (rate == 0) {
            // No rate for the day: the change is undone.
            const QScopedValueRollback<bool> loading(m_state.loading, true);
            if (fromDate) {
                // The date goes back to the day at entry and the currency stays, so the draft's
                // rate and amounts are still right and nothing is recalculated.
                WfSetDate(dateEdit, QDateTime(v.performAtEntry, QTime()));
                dateEdit->setFocus();
                remembered = currency;
                return;
            }
            v.currency->SetKeyValue(remembered > 0 ? remembered : home);
            if (v.currency->isEnabled())
                v.currency->setFocus();
            // Going back to a remembered currency ends here, as its rate is still in place. With
            // none remembered the box now holds the home currency, and the method goes on at rate
            // 1 to convert the amounts to it.
            if (remembered > 0)
                return;
            rate = 1;
        }
    }
    v.rate->SetValue(rate);
    // The currency is read back from the box because the fallback above may have replaced the
    // chosen one.
    remembered = v.currency->KeyValue().toInt();
    const int head = m_state.sheets[kind].tempHeadId;
    // Without a saved draft head or without items there are no amounts to convert, and showing the
    // rate is enough.
    if (rate == 0 || head <= 0 || !WfHasRows(v.items))
        return;
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("UPDATE_TMP_CURRENCY"));
    WfSetParam(sp, "pid", ftInteger, head);
    WfSetParam(sp, "pcurrency_id", ftInteger, remembered);
    WfSetParam(sp, "prate", ftFloat, rate);
    // The draft's amounts are rounded as its own currency is kept.
    WfSetParam(sp, "pcdec", ftInteger, CurrencyDecimals(remembered));
    WfSetParam(sp, "pdec", ftInteger, dm->AmountDecimals());
    WfSetParam(sp, "change_curr_value", ftString, QStringLiteral("y"));
    sp.ExecProc();
    // The customer's deposits offset on the draft follow its new amounts.
    if (kind == 1) {
        RefreshSheetAfterItemChange(kind);
        return;
    }
    v.items->Close();
    RefreshPayerSheet(kind, false);
}
