// The vehicle page of the vehicle invoice window: the three currencies with the rate
// surcharge, the payable amount, the deposits to offset and the accessory list.

#include "vehiclesales/invoice/vhcinvoiceform.h"
#include "base/numbertext.h"
#include "base/datetext.h"
#include "vehiclesales/invoice/vhcinvoice_p.h"

#include <QSpinBox>

#include "base/format.h"
#include "controls/zbuttons.h"
#include "framework/amounts.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/invoice/vhcinvcalc.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QScopedValueRollback>
#include <QTableWidget>

using namespace qiro::vhc;
using namespace vhcinv;

namespace {

// A field the dataset lacks reads as empty text here and as 0 in fieldFloat, so a missing column
// is not reported.
QString fieldText(TDataSet *ds, const char *name)
{
    TField *f = ds->FindField(QLatin1String(name));
    return f ? f->AsString() : QString();
}

double fieldFloat(TDataSet *ds, const char *name)
{
    TField *f = ds->FindField(QLatin1String(name));
    return f ? f->AsFloat() : 0;
}

// Writes to the current record, so the caller must set the record number first. Each call does its
// own Edit and Post, and a field that is not there is skipped.
void setField(TDataSet *ds, const char *name, const QVariant &value)
{
    if (TField *f = ds->FindField(QLatin1String(name))) {
        ds->Edit();
        f->SetValue(value);
        ds->Post();
    }
}

} // namespace

// The contract side converts with the full rate, which has the surcharge in it, while InvoiceSide
// takes the plain invoice rate. UpdateRateChargeControls must have refreshed the full rate before
// amounts are calculated.
TVhcCurrencySide TfrmVhcInvoice::ContractSide() const
{
    const int id = lookupInt(cdb_contract_currency);
    return {id, dec(cue_contract_currency_rate_full->Value()), decimalsOf(id)};
}

TVhcCurrencySide TfrmVhcInvoice::InvoiceSide() const
{
    const int id = lookupInt(cdb_invoice_currency);
    return {id, dec(cue_invoice_currency_rate->Value()), decimalsOf(id)};
}

TVhcCurrencySide TfrmVhcInvoice::LocalSide() const
{
    return {localCurrency(), qiro::Decimal(1), localDecimals()};
}

// local and invoiced are written only on success. When a rate is missing they keep what the caller
// put there and the result is false; quiet suppresses the message, not the failure.
bool TfrmVhcInvoice::ConvertAmount(double &local, double &invoiced, const TVhcCurrencySide &from, double amount,
                                   bool quiet)
{
    qiro::Decimal l, i;
    int missing = 0;
    if (!VhcContractToInvoice(dec(amount), from, InvoiceSide(), localCurrency(), localDecimals(), l, i, &missing,
                              flag("inverse_rate"))) {
        if (!quiet)
            warn(FormatB(txt(4200223, "Nincs árfolyam: %s (%s)"),
                         {iso(missing), qiro::ShortDateText(performDate())}));
        return false;
    }
    local = dbl(l);
    invoiced = dbl(i);
    return true;
}

// No currency (0 or less) counts as the home currency at rate 1. The side is set to that first, so
// after a missing rate the caller gets false together with a home currency side that does not
// belong to the currency asked for.
bool TfrmVhcInvoice::PricedSide(TVhcCurrencySide &side, int currency, int decimals)
{
    side = LocalSide();
    if (currency <= 0)
        return true;
    double rate = rateOn(currency, performDate(), false);
    if (rate == 0 && currency == localCurrency())
        rate = 1;
    if (rate == 0) {
        warn(FormatB(txt(4200223, "Nincs árfolyam: %s (%s)"), {iso(currency), qiro::ShortDateText(performDate())}));
        return false;
    }
    side = {currency, dec(rate), decimals};
    return true;
}

bool TfrmVhcInvoice::ContractToInvoiceAmount(double &result, bool quiet, double amount)
{
    double local = 0;
    return ConvertAmount(local, result, ContractSide(), amount, quiet);
}

// FLoading is held while the controls are written, because a new value in cue_rate_charge or in
// the spin box runs a change handler that would lead back here.
void TfrmVhcInvoice::UpdateRateChargeControls(bool uncheck)
{
    if (FLoading)
        return;
    const QScopedValueRollback<bool> loading(FLoading, true);
    const TVhcRateCharge charge = VhcRateCharge(
        lookupInt(cdb_contract_currency), lookupInt(cdb_invoice_currency), localCurrency(),
        dec(cue_contract_currency_rate->Value()), dec(cue_rate_charge->Value()),
        qiro::Decimal(num(QStringLiteral("vhc_inv_currency_rate_charge_percent"))));
    for (QWidget *w : {static_cast<QWidget *>(cue_rate_charge), static_cast<QWidget *>(cue_contract_currency_rate_full),
                       static_cast<QWidget *>(updnw_rate_charge)})
        w->setVisible(charge.applies);
    for (const char *name : {"lb_rate_charge", "lb_rate_charge_operator"})
        if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
            w->setVisible(charge.applies);
    // Offsetting deposits in the contract currency is offered only on a final invoice and while
    // the surcharge applies. PrepareInvoice passes uncheck as true, so a tick taken over from the
    // caller goes when the box is not offered.
    const bool box = charge.applies && IsVhcFinalKind(FInvoiceKind);
    chbDepositInContractCurrency->setVisible(box);
    if (uncheck && !box && chbDepositInContractCurrency->isChecked())
        chbDepositInContractCurrency->setChecked(false);
    cue_rate_charge->SetValue(dbl(charge.surcharge));
    // The spin box holds whole percents and int() cuts the fraction: a surcharge of 2.75 stays
    // 2.75 in the edit and stands as 2 in the spin box.
    updnw_rate_charge->setValue(int(charge.surcharge.ToDouble()));
    cue_contract_currency_rate_full->SetValue(dbl(charge.fullRate));
}

// Gathers the page's amounts into one TVhcPayableInput and shows what CalcVhcPayable makes of it.
// While FLoading it does nothing, so code that fills the window under that flag has to call it
// afterwards, as PrepareInvoice does.
void TfrmVhcInvoice::CalcPayable(bool quiet)
{
    if (FLoading)
        return;
    // The accessories of the vehicle invoice that are checked (not those of their own invoice).
    qiro::Decimal accessories;
    // List row i belongs to memAccessories.at(i), since FillAccessoryList adds them in that order.
    // Two ticked accessories of 50000 and 30000 gross give 80000; an export sale adds up their net
    // prices instead.
    for (int i = 0; i < memAccessories.size() && i < eChktBoxTartozek->count(); ++i) {
        const QVariantMap &a = memAccessories.at(i);
        if (a.value(QStringLiteral("CHK_SZAMLARA")).toString() != u"3" &&
            eChktBoxTartozek->item(i)->checkState() == Qt::Checked)
            accessories += dec(a.value(FExportFlag ? QStringLiteral("SELL_PRICE_NE") : QStringLiteral("SELL_PRICE_BR"))
                                   .toDouble());
    }
    cueACCESSORIES_PRICE_FULL_BR->SetValue(dbl(accessories));
    qiro::Decimal charges;
    for (const QVariantMap &c : memOfficialCharges)
        charges += dec(c.value(QStringLiteral("VALUE")).toDouble());
    cueOFFICIAL_CHARGES->SetValue(dbl(charges));

    TVhcPayableInput in;
    in.vehicleGross = dec(cueLIST_PRICE_FULL_BR->Value());
    in.accessories = accessories;
    in.regTax = dec(cueREG_VAT_PRICE_BR->Value());
    in.deposit = dec(cueDEPOSIT->Value());
    in.credit = dec(cueCREDIT->Value());
    in.officialCharges = charges;
    // The deposits go in twice: cueDEPOSIT may hold calculation values in the contract currency,
    // while FAssignedDeposits is the sum of the ASSIGNED amounts.
    in.assignedDeposits = dec(FAssignedDeposits);
    in.depositInContractCurrency = chbDepositInContractCurrency->isVisible() && chbDepositInContractCurrency->isChecked();
    in.contract = ContractSide();
    in.invoice = InvoiceSide();
    in.localCurrencyId = localCurrency();
    in.localDecimals = localDecimals();
    in.inverseRate = flag("inverse_rate");
    const TVhcPayable out = CalcVhcPayable(in);
    FDepositDifference = dbl(out.depositDifference);
    if (!out.ok) {
        // Without a rate the amount drops to 0 and red question marks stand in for the currency
        // code. They are a link: a click runs CalcPayable(false), which names the missing rate
        // even if this call was quiet.
        cueFizetendo->SetValue(0);
        // The question marks are built apart from the literal, because two of them followed by "<"
        // form a trigraph, which a compiler that honours trigraphs turns into a brace.
        lbFizetendo_CURRENCY->setText(QStringLiteral("<a href=\"rate\" style=\"color:red\">") + QString(3, u'?') + QStringLiteral("</a>"));
        if (!quiet)
            warn(FormatB(txt(4200223, "Nincs árfolyam: %s (%s)"),
                         {iso(out.missingRateCurrencyId),
                          qiro::ShortDateText(performDate())}));
    } else {
        cueFizetendo->SetValue(dbl(out.payable));
        lbFizetendo_CURRENCY->setText(iso(in.invoice.id));
    }
    // A temporary invoice made from the former amounts no longer fits. pctrl_mainChange builds the
    // next one when the invoicing page is opened and FTempHeadId is 0.
    ClearTempInvoice(false, true);
}

// Runs on a new currency and, with fromDate, on a new performance date. When there is no rate,
// whichever of the two was changed is put back and the rate edit keeps its value, so currency,
// date and rate still belong together.
void TfrmVhcInvoice::cdb_invoice_currencyKeyValueChanged(bool fromDate)
{
    if (FLoading)
        return;
    const int currency = lookupInt(cdb_invoice_currency);
    double rate = 0;
    if (currency > 0)
        rate = rateOn(currency, performDate(), true);
    if (rate == 0) {
        const QScopedValueRollback<bool> loading(FLoading, true);
        if (fromDate) {
            de_perform_d->SetDate(qiro::ToDateTime(FPrevPerformDate));
            de_perform_d->setFocus();
        } else {
            setLookup(cdb_invoice_currency, FPrevInvoiceCurrencyId);
            cdb_invoice_currency->setFocus();
        }
    } else {
        cue_invoice_currency_rate->SetValue(rate);
    }
    // The picks depend on the invoice currency, so ticks and amounts the user set by hand give way
    // to a fresh preselection.
    if (memDeposit->RecordCount() > 0)
        PreselectDeposits();
    UpdateRateChargeControls(false);
    lbDEPOSIT_CURRENCY->setText(iso(chbDepositInContractCurrency->isVisible() && chbDepositInContractCurrency->isChecked()
                                        ? lookupInt(cdb_contract_currency)
                                        : lookupInt(cdb_invoice_currency)));
    CalcPayable(false);
    // Taken last, after a possible put-back, so the next failed change returns to the currency in
    // force now.
    FPrevInvoiceCurrencyId = lookupInt(cdb_invoice_currency);
}

// Moves memDeposit to record row + 1, as grid rows count from 0 and records from 1, and leaves it
// there. PreselectDeposits relies on this: its setField calls after DepositMemo write to that
// record.
QString TfrmVhcInvoice::DepositMemo(int row) const
{
    memDeposit->SetRecNo(row + 1);
    QString memo = fieldText(memDeposit, "EXPTYPENAME");
    const double calcValue = fieldFloat(memDeposit, "CALCULATION_VALUE_BR");
    // The calculation value is added only when there is one in a currency other than the deposit's
    // own, and the order number only when the deposit belongs to another order.
    if (calcValue != 0 && fieldFloat(memDeposit, "CURRENCY_ID") != fieldFloat(memDeposit, "CALCULATION_CURRENCY_ID"))
        memo += QStringLiteral(" /") + txt(4300004, "Kalk. deviza érték") + QLatin1Char(':') +
                FormatMoneyValue(int(fieldFloat(memDeposit, "CALCULATION_CURRENCY_DEC")), calcValue) +
                QLatin1Char(' ') + fieldText(memDeposit, "CALCULATION_CURRENCY_CODE") + QLatin1Char('/');
    if (fieldText(memDeposit, "ORDER_NO") != eOrderNumber->text())
        memo += QLatin1Char('/') + txt(1004565, "Rendelés szám") + QStringLiteral(": ") +
                fieldText(memDeposit, "ORDER_NO");
    return memo;
}

// Starts the selection afresh. On a final invoice a deposit that passes the tests below is ticked
// with its whole free amount; the others, and those of other invoice kinds, begin unticked with 0
// assigned. ApplyDepositSelection then checks and totals the ticks.
void TfrmVhcInvoice::PreselectDeposits()
{
    DepositTableView->setEnabled(false);
    const int invoiceCurrency = lookupInt(cdb_invoice_currency);
    for (int row = 0; row < memDeposit->RecordCount(); ++row) {
        const QString memo = DepositMemo(row);
        setField(memDeposit, "MEMO", memo);
        bool pick = false;
        if (IsVhcFinalKind(FInvoiceKind)) {
            // The export type is compared by its displayed name, so e_export has to hold the same
            // text as EXPTYPENAME.
            pick = fieldText(memDeposit, "ORDER_NO") == eOrderNumber->text() &&
                   int(fieldFloat(memDeposit, "CURRENCY_ID")) == invoiceCurrency &&
                   fieldText(memDeposit, "EXPTYPENAME") == e_export->text();
            // With deposit_with_vat only a fully paid deposit is picked: FTO_PAY 500000 against
            // FPAID_VALUE 300000 stays unticked.
            if (pick && flag("deposit_with_vat"))
                pick = fieldFloat(memDeposit, "FTO_PAY") == fieldFloat(memDeposit, "FPAID_VALUE");
        }
        setField(memDeposit, "SELECTED", pick ? QStringLiteral("y") : QStringLiteral("n"));
        setField(memDeposit, "ASSIGNED", pick ? fieldFloat(memDeposit, "BESZAMITANDO") : 0.0);
    }
    DepositTableView->setEnabled(IsVhcFinalKind(FInvoiceKind) && memDeposit->RecordCount() > 0);
    ApplyDepositSelection();
}

// Checks the ticked rows against the invoice, unticks those that are refused with a message,
// totals the rest, then redraws the grid and recalculates. It has to follow each change of
// SELECTED or ASSIGNED, or the totals fall behind the records.
void TfrmVhcInvoice::ApplyDepositSelection()
{
    cueDEPOSIT->SetValue(0);
    FAssignedDeposits = 0;
    // A deposit invoice offsets no deposits: both totals stay 0, but the grid and the payable
    // amount are still refreshed.
    if (IsVhcDepositKind(FInvoiceKind) || memDeposit->RecordCount() == 0) {
        RefreshDepositGrid();
        CalcPayable(true);
        return;
    }
    const bool inContract = chbDepositInContractCurrency->isVisible() && chbDepositInContractCurrency->isChecked();
    TVhcDepositContext ctx;
    ctx.direction = e_export->text();
    ctx.invoiceCurrencyId = lookupInt(cdb_invoice_currency);
    ctx.taxId = lookupInt(cdb_tax);
    ctx.contractCurrencyId = lookupInt(cdb_contract_currency);
    ctx.inContractCurrency = inContract;
    qiro::Decimal deposit, assigned;
    for (int row = 0; row < memDeposit->RecordCount(); ++row) {
        memDeposit->SetRecNo(row + 1);
        if (fieldText(memDeposit, "SELECTED") != u"y")
            continue;
        // The loop repeats only after a missing calculation value was recorded, so that the row is
        // read and checked again with its new fields. Otherwise the break at the end leaves it
        // after one pass.
        for (;;) {
            TVhcDepositRow d;
            d.direction = fieldText(memDeposit, "EXPTYPENAME");
            d.currencyId = int(fieldFloat(memDeposit, "CURRENCY_ID"));
            d.taxId = int(fieldFloat(memDeposit, "TAX_ID"));
            d.calculationCurrencyId = int(fieldFloat(memDeposit, "CALCULATION_CURRENCY_ID"));
            d.free = dec(fieldFloat(memDeposit, "BESZAMITANDO"));
            d.gross = dec(fieldFloat(memDeposit, "BRUTTO"));
            d.calculationValue = dec(fieldFloat(memDeposit, "CALCULATION_VALUE_BR"));
            const TVhcDepositRefusal refusal = CheckVhcDepositRow(d, ctx);
            QString message;
            switch (refusal) {
            case TVhcDepositRefusal::None:
                break;
            case TVhcDepositRefusal::Direction:
                message = txt(3000138, "Eltérő export típusú előleg nem számítható be!");
                break;
            case TVhcDepositRefusal::Currency:
                message = FormatB(txt(4300009, "A számlázás devizanemétől (%s) eltérő devizájú előleg (%s) nem "
                                               "számítható be!"),
                                  {iso(ctx.invoiceCurrencyId), fieldText(memDeposit, "CURRENCY_CODE")});
                break;
            case TVhcDepositRefusal::TaxCode:
                message = txt(4300010, "Eltérő ÁFA kódú előleg nem számítható be!");
                break;
            case TVhcDepositRefusal::PartlyOffset:
                message = txt(4300011, "Részben már beszámított előleg nem számítható be!");
                break;
            case TVhcDepositRefusal::CalculationCurrency:
                message = FormatB(txt(4300013, "A szerződés devizanemétől (%s) eltérő kalkulációs devizájú előleg "
                                               "(%s) nem számítható be!"),
                                  {iso(ctx.contractCurrencyId), fieldText(memDeposit, "CALCULATION_CURRENCY_CODE")});
                break;
            case TVhcDepositRefusal::NoCalculationValue:
                if (AppMessageDlg(txt(4300012, "A kalkulációs deviza érték a szerződés devizanemében még nem lett "
                                               "berögzítve, ezért az előlegszámla így nem számítható be! Rögzíti most?"),
                                  mtConfirmation, mbYes | mbNo) != mrYes)
                    break;
                {
                    double value = fieldFloat(memDeposit, "BESZAMITANDO_FT");
                    int currency = ctx.contractCurrencyId;
                    double rate = 0;
                    // The first ten characters are the yyyy-MM-dd part, so a time behind the date
                    // does not spoil the parsing. The empty QTime gives midnight, and as rate is 0
                    // EditInvCalcCurrency looks up the rate of that day.
                    const QDateTime date =
                        QDateTime(QDate::fromString(fieldText(memDeposit, "SZLADATE").left(10), Qt::ISODate), QTime());
                    const int row1 = row + 1;
                    if (EditInvCalcCurrency(eOrderNumber->text(), int(fieldFloat(memDeposit, "INV_ID")), value, date,
                                            currency, rate)) {
                        memDeposit->SetRecNo(row1);
                        setField(memDeposit, "CALCULATION_CURRENCY_ID", currency);
                        setField(memDeposit, "CALCULATION_CURRENCY_DEC", decimalsOf(currency));
                        setField(memDeposit, "CALCULATION_CURRENCY_CODE", iso(currency));
                        setField(memDeposit, "CALCULATION_CURRENCY_RATE", rate);
                        setField(memDeposit, "CALCULATION_VALUE_BR", value);
                        setField(memDeposit, "MEMO", DepositMemo(row));
                        memDeposit->SetRecNo(row1);
                        continue;
                    }
                    memDeposit->SetRecNo(row1);
                    // One blank is a signal to the code below: the text is not empty, so the row
                    // is unticked, but trimmed it is, so no warning follows a dialog closed
                    // without storing.
                    message = QStringLiteral(" ");
                }
                break;
            }
            if (!message.isEmpty()) {
                if (!message.trimmed().isEmpty())
                    warn(message);
                setField(memDeposit, "ASSIGNED", 0.0);
                setField(memDeposit, "SELECTED", QStringLiteral("n"));
            }
            break;
        }
        memDeposit->SetRecNo(row + 1);
        if (fieldText(memDeposit, "SELECTED") == u"y") {
            // Two sums are kept. With ASSIGNED 400000 and a calculation value of 1000, offsetting
            // in the contract currency adds 400000 to assigned and 1000 to deposit; otherwise both
            // grow by 400000.
            assigned += dec(fieldFloat(memDeposit, "ASSIGNED"));
            deposit += dec(inContract ? fieldFloat(memDeposit, "CALCULATION_VALUE_BR")
                                      : fieldFloat(memDeposit, "ASSIGNED"));
        }
    }
    FAssignedDeposits = dbl(assigned);
    cueDEPOSIT->SetValue(dbl(deposit));
    RefreshDepositGrid();
    CalcPayable(true);
}

void TfrmVhcInvoice::RefreshDepositGrid()
{
    // Filling the cells fires itemChanged, whose handler changes the selection and ends up here
    // again; FLoading stops that.
    const QScopedValueRollback<bool> loading(FLoading, true);
    DepositTableView->setRowCount(0);
    for (int row = 0; row < memDeposit->RecordCount(); ++row) {
        memDeposit->SetRecNo(row + 1);
        DepositTableView->insertRow(row);
        auto *selected = new QTableWidgetItem;
        selected->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        selected->setCheckState(fieldText(memDeposit, "SELECTED") == u"y" ? Qt::Checked : Qt::Unchecked);
        DepositTableView->setItem(row, 0, selected);
        const auto readOnly = [](const QString &text) {
            auto *item = new QTableWidgetItem(text);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            return item;
        };
        DepositTableView->setItem(row, 1, readOnly(fieldText(memDeposit, "SZLASZAM")));
        DepositTableView->setItem(row, 2, readOnly(FormatMoneyValue(2, fieldFloat(memDeposit, "BESZAMITANDO"))));
        DepositTableView->setItem(row, 3, readOnly(fieldText(memDeposit, "CURRNAME")));
        // The only text column the user may edit. Its handler reads the text back with
        // ReadNumberText, hence a fixed number text and not the money format of column 2.
        DepositTableView->setItem(row, 4,
                                  new QTableWidgetItem(qiro::FixedNumberText(fieldFloat(memDeposit, "ASSIGNED"), 2)));
        DepositTableView->setItem(row, 5, readOnly(fieldText(memDeposit, "MEMO")));
    }
    if (auto *none = DepositTableView->viewport()->findChild<QLabel *>(QStringLiteral("lbNoFreeDeposit")))
        none->setVisible(memDeposit->RecordCount() == 0);
}

// Ticking assigns the whole free amount and unticking assigns 0; a part amount comes only through
// DepositAssignedChanged.
void TfrmVhcInvoice::DepositSelectedChanged(int row, bool selected)
{
    memDeposit->SetRecNo(row + 1);
    setField(memDeposit, "SELECTED", selected ? QStringLiteral("y") : QStringLiteral("n"));
    setField(memDeposit, "ASSIGNED", selected ? fieldFloat(memDeposit, "BESZAMITANDO") : 0.0);
    ApplyDepositSelection();
}

// An accepted amount also decides the tick: with 80000 free, 30000 ticks the deposit and 0 unticks
// it. A refused amount is reported and ends as 0 and unticked; it is not cut down to what is free.
void TfrmVhcInvoice::DepositAssignedChanged(int row, double assigned)
{
    memDeposit->SetRecNo(row + 1);
    const double free = fieldFloat(memDeposit, "BESZAMITANDO");
    if (IsVhcAssignedAmountValid(dec(assigned), dec(free))) {
        setField(memDeposit, "ASSIGNED", assigned);
        setField(memDeposit, "SELECTED", assigned != 0 ? QStringLiteral("y") : QStringLiteral("n"));
    } else {
        warn(FormatB(txt(2001687, "You have entered bad amount ! You can use at most %s."),
                     {FormatMoneyValue(2, free)}));
        setField(memDeposit, "ASSIGNED", 0.0);
        setField(memDeposit, "SELECTED", QStringLiteral("n"));
    }
    ApplyDepositSelection();
}

// Adds one row for each accessory record in the same order, because CalcPayable pairs the two by
// index. FLoading keeps the itemChanged handler still meanwhile.
void TfrmVhcInvoice::FillAccessoryList()
{
    const QScopedValueRollback<bool> loading(FLoading, true);
    eChktBoxTartozek->clear();
    for (const QVariantMap &a : memAccessories) {
        const QString name = a.value(QStringLiteral("FCJ_NAME")).toString();
        const QString text = FExportFlag ? name + a.value(QStringLiteral("SELL_PRICE_NE")).toString()
                                         : name + QLatin1Char(' ') + a.value(QStringLiteral("SELL_PRICE_BR")).toString();
        auto *item = new QListWidgetItem(text, eChktBoxTartozek);
        const QString kind = a.value(QStringLiteral("CHK_SZAMLARA")).toString();
        bool checked = false, enabled = true;
        // Kinds 1 and 2 are the ones ticked on the vehicle's invoice below, so here they are
        // barred and stay unticked.
        if (FInvoiceKind == VhcInvAccessory) {
            if (kind == u"1" || kind == u"2")
                enabled = false;
            else if (a.value(QStringLiteral("STAT_ID")).toInt() == 12)
                // A closed accessory has had its invoice: it is not offered again.
                enabled = false;
            else {
                // An open accessory starts ticked even without a VAT code; the warning does not
                // take the tick away.
                checked = true;
                if (a.value(QStringLiteral("SELL_TAX_ID")).toInt() == 0)
                    warn(txt(1006197, "Nem adott meg ÁFA kódot!"));
            }
        } else {
            checked = kind == u"1" || kind == u"2";
            enabled = checked;
        }
        item->setFlags(enabled ? (Qt::ItemIsUserCheckable | Qt::ItemIsEnabled) : Qt::ItemIsUserCheckable);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    // On the other invoices the ticks only show what is included, and the whole list is locked.
    eChktBoxTartozek->setEnabled(FInvoiceKind == VhcInvAccessory);
}
