// The temporary invoice of the vehicle invoice window: the head, the vehicle, discount,
// registration tax, official charge, deposit and accessory lines, the totals with the
// rounding line, and the manual lines through the invoicing area's editors.

#include "vehiclesales/invoice/vhcinvoiceform.h"
#include "base/datetext.h"
#include "base/conversions.h"
#include "vehiclesales/invoice/vhcinvoice_p.h"

#include "base/format.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "invoicing/items/sellitemeditors.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/tempvoucherrecords.h"
#include "vehicles/sales/core/vhcmoney.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcsql_p.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableWidget>

using namespace qiro::vhc;
using namespace qiro::vhc::detail;
using namespace vhcinv;
using qiro::masterdata::RunRegisterProc;

namespace {

// Builds a temporary invoice as database rows, a head in move_temp_head and its lines in
// move_temp_item, and shows it in the item and tax grids. BuildTempInvoice drives the build: it
// clears the previous invoice, writes the head, lets the invoice kind choose the lines, has the
// taxes set and reads the items back. FTempHeadId ties the steps together, since the line writers
// store it in their rows and zero means no temporary invoice. A writer that returns false stops
// the build, which then clears what was written. Manual adds, edits and deletes finish with the
// same tax and refresh steps.
QVariant idOrNull(int id)
{
    return id != 0 ? QVariant(id) : QVariant();
}

// An empty date edit gives a null QDateTime instead of a made-up day. For a valid day the invalid
// QTime makes Qt use midnight, so the head stores whole days.
QDateTime dayTimeOf(TZDateEdit *e)
{
    const QDate d = qiro::ToOptionalQDate(e->Date());
    return d.isValid() ? QDateTime(d, QTime()) : QDateTime();
}

} // namespace

// Deletes the temporary rows on the server, then resets what the form remembers about them. With
// rebuild set, an invoice that existed is built again, but only while the invoice page is the
// current one. BuildTempInvoice calls back with rebuild off, so the two do not loop.
void TfrmVhcInvoice::ClearTempInvoice(bool showMessage, bool rebuild)
{
    Q_UNUSED(showMessage);
    // Kept aside because FTempHeadId is zeroed below, before the rebuild test needs to know
    // whether there was an invoice.
    const int previous = FTempHeadId;
    if (FTempHeadId > 0)
        RunRegisterProc(QStringLiteral("DELETEMOVETEMP"),
                        {{QStringLiteral("tempid"), FTempHeadId},
                         {QStringLiteral("border"), QVariant()},
                         {QStringLiteral("sorder"), QVariant()},
                         {QStringLiteral("ptender"), QVariant()},
                         {QStringLiteral("pcommit"), QStringLiteral("y")},
                         {QStringLiteral("porder_no"), eOrderNumber->text()}});
    FTempHeadId = 0;
    FCurrentItemId = 0;
    // The rounding line went with the head, so its id must go too; otherwise the next build would
    // hand INSERT_ROUND_TEMP_ITEM the id of a deleted row instead of null.
    FRoundItemId = 0;
    qryInvItems.clear();
    memDepositProforma.clear();
    qrySumVat.clear();
    // The grid, the buttons and the page control are tested for null, so the reset can run before
    // they exist. Btn_Proforma is reached through the b_Ok test alone and must therefore exist
    // whenever b_Ok does.
    if (tvInvItems)
        tvInvItems->setRowCount(0);
    if (b_Ok) {
        b_Ok->setEnabled(false);
        Btn_Proforma->setEnabled(false);
    }
    if (rebuild && previous > 0 && pctrl_main && pctrl_main->currentWidget() == ts_invoice)
        BuildTempInvoice();
}

// Returns true only when the head, the lines and the reload all succeeded. Nothing is rebuilt once
// FWritten is set. Exceptions thrown while writing are shown as a message and treated like a
// failed step.
bool TfrmVhcInvoice::BuildTempInvoice()
{
    if (FWritten)
        return false;
    ClearTempInvoice(false, false);
    // Allows this build its one rounding line; CalcItemTotals sets the flag again when it writes
    // it.
    FRoundingDone = false;
    bool ok = false;
    try {
        int head = 0;
        if (WriteTempHead(head) && head != 0) {
            // The id is taken over only after the head was accepted. If a check in WriteTempHead
            // refuses, it stays zero and the cleanup below has nothing to delete.
            FTempHeadId = head;
            // The argument of BuildVehicleItems is 1 for a new vehicle and 2 for a used one. An
            // accessory invoice has no vehicle line and bills just the accessories marked 3. A
            // kind not listed leaves ok false, so its head is removed again.
            switch (FInvoiceKind) {
            case VhcInvNewFinal:
            case VhcInvNewDeposit:
                ok = BuildVehicleItems(1);
                break;
            case VhcInvUsedFinal:
            case VhcInvUsedDeposit:
                ok = BuildVehicleItems(2);
                break;
            case VhcInvAccessory:
                ok = WriteAccessoryItems(QStringLiteral("3"));
                break;
            default:
                break;
            }
            if (ok) {
                // Must come before the reload, because it changes tax values on the server that
                // RefreshItems then reads into the grids and totals.
                SetAutoTaxValues();
                ok = RefreshItems();
            }
        }
    } catch (const std::exception &e) {
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        ok = false;
    }
    // A half-built invoice is never left to be written: the lines written so far go.
    if (!ok && FTempHeadId > 0) {
        try {
            ClearTempInvoice(false, false);
        } catch (const std::exception &) {
            // When the delete itself throws, the id is still dropped, so that the add and edit
            // buttons, which test it, cannot work on a half-built head.
            FTempHeadId = 0;
        }
    }
    return ok;
}

// Checks the form first and writes nothing until every check has passed. A refusal generally warns
// and puts the focus on the field concerned. headId goes in as zero for a new head and comes back
// as the id the lines refer to; a positive id means an existing head, whose lines are then checked
// as well.
bool TfrmVhcInvoice::WriteTempHead(int &headId)
{
    Tdata_mod *d = dm();
    if (!d)
        return false;
    // Returns false in every case so a check can warn and leave in one statement. The page is
    // switched before the focus is set, since the field may sit on a page that is not showing.
    const auto fail = [this](const QString &message, QWidget *focus, QWidget *page = nullptr) {
        if (page)
            pctrl_main->setCurrentWidget(page);
        warn(message);
        if (focus)
            focus->setFocus();
        return false;
    };
    for (const auto &[edit, caption] : {std::pair{de_perform_d, lb_perform_d}, std::pair{de_vat_date, lb_vat_date},
                                        std::pair{de_create_d, lb_create_d}})
        if (!qiro::ToOptionalQDate(edit->Date()).isValid())
            return fail(required(caption), edit);
    // A currency counts as given only with both an id and a nonzero rate, so a chosen currency
    // with rate 0 is refused with the same message as a missing one. The contract currency below
    // follows the same rule.
    if (lookupInt(cdb_invoice_currency) <= 0 || cue_invoice_currency_rate->Value() == 0)
        return fail(FormatB(txt(2205198, "%s kötelező!"),
                            {lb_invoice_currency->text() + QStringLiteral(" / ") + lb_invoice_currency_rate->text()}),
                    cdb_invoice_currency);
    if (lookupInt(cdb_contract_currency) <= 0 || cue_contract_currency_rate->Value() == 0)
        return fail(FormatB(txt(2205198, "%s kötelező!"),
                            {lb_contract_currency->text() + QStringLiteral(" / ") + lb_contract_currency_rate->text()}),
                    cdb_contract_currency);
    if (FCustomerId <= 0)
        return fail(txt(1008076, "Nincs megadva vevő. Számlázás nem lehetséges"), Ce_Customer);
    if (IsVhcDepositKind(FInvoiceKind) && cueEloFizetendo->Value() == 0)
        return fail(txt(1008075, "Nulla forint előleg nem számlázható."), cueEloFizetendo, ts_cardatas);
    const QDate perform = qiro::ToOptionalQDate(de_perform_d->Date());
    const QDate vat = qiro::ToOptionalQDate(de_vat_date->Date());
    const QDateTime closeOut = d->CloseDateOutInv();
    // The closing day itself is already closed: with a close on the 31st, a performance date of
    // the 31st is refused and the following day passes. An invalid closing date means there is no
    // limit. The VAT date is held to its own closing date in the same way.
    if (closeOut.isValid() && perform <= closeOut.date())
        return fail(FormatB(txt(1011206, "A %s kisebb, mint a legnagyobb zárás dátum! (%s)"),
                            {lb_perform_d->text(), qiro::ShortDateText(closeOut.date())}),
                    de_perform_d);
    const QDateTime closeVat = d->CloseDateVat();
    if (closeVat.isValid() && vat <= closeVat.date())
        return fail(FormatB(txt(1011206, "A %s kisebb, mint a legnagyobb zárás dátum! (%s)"),
                            {lb_vat_date->text(), qiro::ShortDateText(closeVat.date())}),
                    de_vat_date);
    // No warning is raised here when the dates are refused; this branch just moves the focus and
    // stops.
    if (!d->VerifyInvoiceDates(FPrefixValue, 0, false, qiro::ToOptionalQDate(de_create_d->Date()), perform)) {
        de_create_d->setFocus();
        return false;
    }
    const int maxDiff = num(QStringLiteral("max_date_diff"));
    // Midnight of the performance day is compared with the server's current time plus the allowed
    // days. With a limit of 0, today passes because its midnight is not later than now, and
    // tomorrow is refused. Server time keeps the result independent of the clock of the
    // workstation.
    if (QDateTime(perform, QTime()) > d->GetServerDateTime().addDays(maxDiff))
        return fail(FormatB(txt(1011441, "A bizonylat dátuma nem lehet mai nap + %s napnál nagyobb!(\"Maximális "
                                         "bizonylat dátum eltérés a aktuális rendszerdátumtól felfelé\" "
                                         "rendszerkapcsoló)"),
                            {QString::number(maxDiff)}),
                    de_perform_d);
    // Lines exist only under an existing head, so their tax codes are checked just for a positive
    // headId; a first build has none to check yet.
    if (headId > 0 && (!CheckItemTaxCodes() || !CheckOfficialChargeValues()))
        return false;
    if (!CheckOfficialChargeValues())
        return false;
    // Stays zero for deposit and accessory invoices and for a deal whose SALES_TYPE is 0.
    // Otherwise it is the credit amount converted from the contract currency to the invoice
    // currency, and a failed conversion stops the head.
    double credit = 0;
    if (IsVhcFinalKind(FInvoiceKind) && deal().value(QStringLiteral("SALES_TYPE")).toInt() != 0 &&
        !ContractToInvoiceAmount(credit, false, cueCREDIT->Value()))
        return false;
    // Receives the memo edit together with both dates, so it has to run before the memo text is
    // copied into the head on the following lines.
    d->EditSetVatDateNote(e_memo, lb_vat_date->text(), vat, perform);
    TMoveTempHead h;
    h.memo = e_memo->text();
    h.creDate = dayTimeOf(de_create_d);
    h.performDate = dayTimeOf(de_perform_d);
    h.vatDate = dayTimeOf(de_vat_date);
    h.deadline = dayTimeOf(d_dedal_d);
    h.customer = FCustomerId;
    h.prefix = FPrefixValue;
    h.paytypeId = lookupInt(cdb_paytype);
    h.orderNo = eOrderNumber->text();
    h.siteId = d->OwnSiteId();
    h.insurance = credit;
    h.insuranceId = FFinancierId;
    h.currencyId = lookupInt(cdb_invoice_currency);
    h.rate = cue_invoice_currency_rate->Value();
    h.bankId = lookupInt(dbc_bank);
    h.pexport = FExportType;
    h.footerString = FFooterText;
    h.delegat = JoinFourLines(e_deleget_name->text(), e_derlegat_licplate->text(), e_delegat_personnumber->text(),
                              e_delegat_time->text());
    h.calculationCurrencyId = lookupInt(cdb_contract_currency);
    h.calculationCurrencyRate = cue_contract_currency_rate_full->Value();
    h.cashSettlement = d->OwnSiteData().cash_settlement;
    // From here on headId must hold the id of the written head: the cashier row and the rounding
    // update below use it, and BuildTempInvoice treats zero as a failure.
    d->WriteMoveTempHead(headId, d->LoggedUserData().id, h);
    if (!FCashierNumber.isEmpty())
        RunRegisterProc(QStringLiteral("INSERT_CASHIER_INTO_TEMP"),
                        {{QStringLiteral("cashierid"), QVariant()},
                         {QStringLiteral("tmp_id"), headId},
                         {QStringLiteral("pcashier_number"), FCashierNumber}});
    // The customer's rounding when the box is ticked, the dealer's otherwise.
    VhcExecBlock(QStringLiteral("begin update move_temp_head set gk_round_type = :roundtype where temp_head_id = "
                                ":headid; commit; end;"),
                 {{QStringLiteral("roundtype"), Chbkerekit->isChecked() ? num(QStringLiteral("invoice_round_gk_cus"))
                                                                        : num(QStringLiteral("invoice_round_gk_dealer"))},
                  {QStringLiteral("headid"), headId}});
    return true;
}

// Writes the lines of a vehicle invoice, 1 meaning new and 2 used. A final invoice can get the
// vehicle, discounts, registration tax, accessories, official charges and deposits, in that order;
// a deposit invoice ends after the vehicle line. The booking code and the registration tax data
// are checked first, before a line is written.
bool TfrmVhcInvoice::BuildVehicleItems(int vehicleKind)
{
    Tdata_mod *d = dm();
    if (!d)
        return false;
    TVhcPrefixChoice choice;
    choice.kind = FInvoiceKind;
    choice.asset = FAsset;
    choice.factoryStatusId = FFactoryStatusId;
    choice.stockStatusId = FStockStatusId;
    choice.demoStatusId = FDemoStatusId;
    const QString bookCode = VhcInvoiceBookSetting(choice);
    int bookId = 0;
    // A deposit invoiced without VAT takes the booking code chosen on the form, so a missing one
    // sends the user to that page. Every other case reads the code from a setting, whose name
    // depends on the kind and the vehicle's statuses.
    if (IsVhcDepositKind(FInvoiceKind) && !flag("deposit_with_vat")) {
        bookId = memBookingCode.value(QStringLiteral("BOOK_ID")).toInt();
        if (bookId == 0) {
            pctrl_main->setCurrentWidget(ts_cardatas);
            warn(txt(1011384, "Nincs jogcím megadva"));
            return false;
        }
    } else {
        // bookCode is the name of a setting and bookId its numeric value. Zero counts as not set,
        // and the name is then reported to the user.
        bookId = num(bookCode);
        if (bookId == 0) {
            d->ShowSysParamNotSet(bookCode);
            return false;
        }
    }
    const QVariantMap &deal = this->deal();
    // A registration tax amount without a booking id would give a line that cannot be booked, so
    // the whole build stops before its first line.
    if (FInvoiceKind == VhcInvNewFinal && deal.value(QStringLiteral("REG_VAT_PRICE_NE")).toDouble() != 0 &&
        deal.value(QStringLiteral("REG_VAT_BOOK_ID")).toInt() == 0) {
        warn(txt(1011842, "A kartonon hibás regisztrációs adó jogcím(ksh szám) van megadva. A rendelés módosítás "
                          "funkcióval kérem, módosítsa!"));
        return false;
    }
    QString description;
    // The text falls through several sources, and the first that is not empty wins: the
    // description of the chosen booking code, its name from the database, the vehicle class for a
    // new vehicle, and last the fixed text for new or used. The first two apply only to deposits
    // with vhc_deposit_desc on.
    if (IsVhcDepositKind(FInvoiceKind) && flag("vhc_deposit_desc") && !memBookingCode.isEmpty())
        description = memBookingCode.value(QStringLiteral("DESCRIPTION")).toString();
    if (IsVhcDepositKind(FInvoiceKind) && flag("vhc_deposit_desc") && description.isEmpty())
        description = VhcQueryRow(QStringLiteral("select paramsname('inv_booking_codes', null, :pbook) name from dual"),
                                  {{QStringLiteral("pbook"), bookId}})
                          .value(QStringLiteral("NAME"))
                          .toString();
    if (description.isEmpty() && vehicleKind == 1 && flag("new_vhehicle_item_desc_inherit_from_cat"))
        description = txt(2060040, "Új") + u' ' + deal.value(QStringLiteral("VEHICLE_CLASS")).toString().toLower();
    if (description.isEmpty())
        description = vehicleKind == 1 ? txt(1008289, "Új jármű") : txt(1008290, "Használt jármű");
    const int costCover = vehicleKind == 1 ? deal.value(QStringLiteral("COSTCOVER_ID")).toInt() : 0;
    // WriteVehicleItem reads the booking id and the text from these two fields instead of taking
    // them as arguments, so they must be set before its first call.
    m_vehicleBookId = bookId;
    m_vehicleDescription = description;

    qiro::Decimal net, vat;
    const qiro::Decimal rate = dec(FTaxRate);
    if (IsVhcDepositKind(FInvoiceKind)) {
        // The deposit in the invoice currency, its net rounded there.
        double gross = 0, grossNet = 0;
        // The paid amount is converted as a gross figure first and split into net and VAT
        // afterwards. The split is thus made with the decimals of the invoice currency, not those
        // of the contract currency.
        if (!ContractToInvoiceAmount(gross, false, cueEloFizetendo->Value()))
            return false;
        const TVhcNetVat line = VhcDepositInvoiceLine(dec(gross), rate, InvoiceSide().decimals);
        Q_UNUSED(grossNet);
        net = line.net;
        vat = line.vat;
    } else {
        // Takes effect only while the box is both visible and ticked, so a tick left in a hidden
        // box is ignored.
        const bool inContract = chbDepositInContractCurrency->isVisible() && chbDepositInContractCurrency->isChecked();
        if (inContract) {
            // The difference is taken off the gross and the net is worked out anew. With a gross
            // of 1,270 and a difference of 70, an amount of 1,200 is split. VAT is whatever
            // remains after the net, so the two parts add up to the gross exactly.
            const qiro::Decimal gross = dec(FVehicleGross) - dec(FDepositDifference);
            net = qiro::vhc::VhcNetFromGross(gross, rate);
            vat = gross - net;
        } else {
            net = dec(FVehicleNet);
            vat = dec(FVehicleGross) - net;
        }
        // The vehicle line carries the price before the discounts; they follow as their own lines.
        if (FInvoiceKind == VhcInvNewFinal &&
            (flag("use_vhc_discount_items") || flag("ncar_discount_in_one_new_invitem"))) {
            // Adds the discounts back onto the discounted price. With a net of 9,000 after a
            // discount of 1,000, the vehicle line becomes 10,000 and WriteDiscountItems later
            // writes -1,000 from the same memDiscount rows, which leaves the sum at 9,000. This
            // condition and the one guarding that call must stay the same.
            LoadDiscountItems();
            for (const QVariantMap &row : memDiscount) {
                net += dec(row.value(QStringLiteral("DISCOUNT_VALUE_NE")).toDouble());
                vat += dec(row.value(QStringLiteral("DISCOUNT_VALUE_VAT")).toDouble());
            }
        }
        // Ticked accessories marked 1 have no line of their own; their price goes into the vehicle
        // line. Those marked 2 get separate lines further down. Row i of the check list belongs to
        // row i of memAccessories, and the loop stops at the shorter of the two.
        for (int i = 0; i < memAccessories.size() && i < eChktBoxTartozek->count(); ++i) {
            const QVariantMap &a = memAccessories.at(i);
            if (a.value(QStringLiteral("CHK_SZAMLARA")).toString() == u"1" &&
                eChktBoxTartozek->item(i)->checkState() == Qt::Checked) {
                net += dec(a.value(QStringLiteral("SELL_PRICE_NE")).toDouble());
                vat += dec(a.value(QStringLiteral("SELL_PRICE_BR")).toDouble()) -
                       dec(a.value(QStringLiteral("SELL_PRICE_NE")).toDouble());
            }
        }
        // Placed after the discounts and accessories so that the VAT they added is cleared as
        // well. The net keeps their amounts.
        if (FExportFlag)
            vat = qiro::Decimal();
    }
    if (FInvoiceKind == VhcInvUsedFinal && chbkul_afa->isChecked() &&
        (locality() == u"CZ" || locality() == u"SK")) {
        // The sale is split in two when the procedure returns a positive net. With pKulTaxNetto
        // 12,000 and a purchase price of 10,000, the first line carries 10,000 with no VAT under
        // KULONB_TAX_ID, and the second carries the remaining 2,000 with pKulTaxValue as its VAT
        // under SELL_TAX_ID.
        const QVariantMap margin = RunRegisterProc(QStringLiteral("GETKULAFA"),
                                                   {{QStringLiteral("pOrderno"), eOrderNumber->text()},
                                                    {QStringLiteral("pRate"), cue_invoice_currency_rate->Value()},
                                                    {QStringLiteral("pcurrency_id"), lookupInt(cdb_invoice_currency)}},
                                                   {QStringLiteral("pKulTaxNetto"), QStringLiteral("pKulTaxValue"),
                                                    QStringLiteral("pPURCHASE_PRICE_NE")});
        const double kulNet = margin.value(QStringLiteral("pKulTaxNetto")).toDouble();
        // A zero or negative net from the procedure falls back to one ordinary vehicle line with
        // the amounts worked out above.
        if (kulNet > 0) {
            const double purchase = margin.value(QStringLiteral("pPURCHASE_PRICE_NE")).toDouble();
            if (!WriteVehicleItem(deal.value(QStringLiteral("KULONB_TAX_ID")).toInt(), costCover, 0, 0, purchase) ||
                !WriteVehicleItem(deal.value(QStringLiteral("SELL_TAX_ID")).toInt(), costCover,
                                  deal.value(QStringLiteral("SELL_TAX_VALUE")).toDouble(),
                                  margin.value(QStringLiteral("pKulTaxValue")).toDouble(), kulNet - purchase))
                return false;
        } else if (!WriteVehicleItem(FTaxId, costCover, FTaxRate, dbl(vat), dbl(net))) {
            return false;
        }
    } else if (!net.IsZero()) {
        // Reached only with a nonzero net. A zero net skips the vehicle line without failing, and
        // the lines after it are still written.
        if (!WriteVehicleItem(FTaxId, costCover, FTaxRate, dbl(vat), dbl(net)))
            return false;
    }
    if (FInvoiceKind == VhcInvNewFinal &&
        (flag("use_vhc_discount_items") || flag("ncar_discount_in_one_new_invitem")) &&
        !WriteDiscountItems(bookId, tempTypeForVehicle()))
        return false;
    if (FInvoiceKind == VhcInvNewFinal && !WriteRegTaxItem())
        return false;
    if (IsVhcFinalKind(FInvoiceKind) && !WriteAccessoryItems(QStringLiteral("2")))
        return false;
    // A deposit invoice carries no official charges and settles no earlier deposits, so it is
    // complete here.
    if (IsVhcDepositKind(FInvoiceKind))
        return true;
    return WriteOfficialChargeItems() && WriteDepositItems();
}

// Writes one vehicle line, and the caller may use it twice to split the price. The booking id and
// text come from the fields set by BuildVehicleItems. Every amount is stored twice, in the local
// currency and in the invoice currency.
bool TfrmVhcInvoice::WriteVehicleItem(int taxId, int costCover, double taxRate, double vat, double net)
{
    Tdata_mod *d = dm();
    if (!d)
        return false;
    double localNet = 0, invoicedNet = 0, localVat = 0, invoicedVat = 0, calculation = 0;
    // Deposit amounts were already converted by the caller, so they start from the invoice
    // currency. Final amounts are still in the contract currency. Using the wrong side would
    // convert a deposit twice.
    const TVhcCurrencySide from = IsVhcDepositKind(FInvoiceKind) ? InvoiceSide() : ContractSide();
    if (!ConvertAmount(localNet, invoicedNet, from, net, false) || !ConvertAmount(localVat, invoicedVat, from, vat, false))
        return false;
    // Keeps the deposit as entered, in the contract currency, beside the converted amounts. On
    // final invoices it stays zero.
    if (IsVhcDepositKind(FInvoiceKind))
        calculation = cueEloFizetendo->Value();
    TMoveTempItem item;
    item.arvId = m_vehicleBookId;
    item.description = m_vehicleDescription;
    item.quantity = 1;
    item.qMultiplayer = 1;
    // The quantity is 1, so the unit price and the line value are the same figure, in both
    // currencies.
    item.price = item.value = localNet;
    item.currPrice = item.currNetto = invoicedNet;
    item.currVat = invoicedVat;
    item.taxId = taxId;
    item.taxValue = localVat;
    item.taxRate = taxRate;
    item.storeMove = 1;
    item.serialNumber = item.orderNo = eOrderNumber->text();
    item.kshId = FKshId;
    item.costCoverId = costCover;
    item.projectGuid = FProjectGuid;
    item.mayReturnVat = true;
    item.sellPrice1 = FGrossContract;
    item.calculationValueBr = calculation;
    item.rate = cue_invoice_currency_rate->Value();
    int tempId = 0;
    return d->WriteMoveTempItem1(tempId, FTempHeadId, tempTypeForVehicle(), item);
}

// Fills memDiscount, which BuildVehicleItems adds to the vehicle price and WriteDiscountItems
// turns into lines. Amounts are positive here; the sign is turned when the lines are written.
void TfrmVhcInvoice::LoadDiscountItems()
{
    const QVariant deal = memNcar.value(QStringLiteral("BASIC_DATA_ID"));
    const QVariant listPrice = memNcar.value(QStringLiteral("LIST_PRICE_FULL_NE"));
    // With use_vhc_discount_items alone, each stored discount with a nonzero net and an inv_item
    // gives a row, in position order. With that flag off, the action, dealer and fleet discounts
    // are summed into a single row, nulls counting as zero. With both flags on the list is
    // emptied, so the vehicle price is not raised and no discount lines follow.
    if (flag("use_vhc_discount_items") && !flag("ncar_discount_in_one_new_invitem"))
        memDiscount = VhcQueryRows(
            QStringLiteral("select d.position, d.discount_value_ne, d.discount_value_br, nvl(d.discount_value_br, 0) - "
                           "nvl(d.discount_value_ne, 0) discount_value_vat, d.description, d.discount, "
                           "d.print_percents, d.print_disc_base, vhc_discount_pck.get_vhc_discount_base_ne(d.id, "
                           ":pLIST_PRICE_BASE_NE) discount_base_ne from vhc_discount d where d.ncar_basic_data_id = "
                           ":pNCAR_BASIC_DATA_ID and d.deleted is null and nvl(d.discount_value_ne, 0) <> 0 and "
                           "d.inv_item is not null order by d.position"),
            {{QStringLiteral("pNCAR_BASIC_DATA_ID"), deal}, {QStringLiteral("pLIST_PRICE_BASE_NE"), listPrice}});
    else if (!flag("use_vhc_discount_items"))
        memDiscount = VhcQueryRows(
            QStringLiteral("select 1 position, nvl(n.discount_price_action_ne, 0) + nvl(n.discount_price_dealer_ne, 0) + "
                           "nvl(n.discount_price_fleet_ne, 0) discount_value_ne, nvl(n.discount_price_action_br, 0) + "
                           "nvl(n.discount_price_dealer_br, 0) + nvl(n.discount_price_fleet_br, 0) discount_value_br, "
                           "nvl(n.discount_price_action_br, 0) + nvl(n.discount_price_dealer_br, 0) + "
                           "nvl(n.discount_price_fleet_br, 0) - nvl(n.discount_price_action_ne, 0) - "
                           "nvl(n.discount_price_dealer_ne, 0) - nvl(n.discount_price_fleet_ne, 0) discount_value_vat, "
                           ":pDISCOUNT_STR || ' ' || (nvl(n.discount_percentage_action, 0) + "
                           "nvl(n.discount_percentage_dealer, 0) + nvl(n.discount_percentage_fleet, 0)) description, "
                           "null discount, null print_percents, null print_disc_base, null discount_base_ne "
                           "from vehicle_order n where n.basic_data_id = :pNCAR_BASIC_DATA_ID"),
            {{QStringLiteral("pNCAR_BASIC_DATA_ID"), deal}, {QStringLiteral("pDISCOUNT_STR"), txt(1003193, "Engedmény")}});
    else
        memDiscount.clear();
}

// Writes a negative line for each row of memDiscount, which must already be loaded. The lines use
// the vehicle's tax code and rate, so they reduce the tax group the vehicle line belongs to.
bool TfrmVhcInvoice::WriteDiscountItems(int bookId, int tempType)
{
    Tdata_mod *d = dm();
    if (!d)
        return false;
    // The discounts have their own booking code when a positive one is set, and otherwise go to
    // the booking code of the vehicle line.
    const int discountBook = num(QStringLiteral("inv_booking_code_UGK_discount")) > 0
                                 ? num(QStringLiteral("inv_booking_code_UGK_discount"))
                                 : bookId;
    for (const QVariantMap &row : memDiscount) {
        const double net = row.value(QStringLiteral("DISCOUNT_VALUE_NE")).toDouble();
        // The summed query returns its row even when the order has no discount, and this keeps an
        // empty line off the invoice.
        if (net == 0)
            continue;
        QString description = row.value(QStringLiteral("DESCRIPTION")).toString();
        // PRINT_PERCENTS and PRINT_DISC_BASE act as switches: any text in them adds the percentage
        // or the base amount to the description. The summed row has null in both, since its
        // percentages are already part of its text.
        if (!row.value(QStringLiteral("PRINT_PERCENTS")).toString().isEmpty())
            description += QLatin1Char(' ') + FormatB(txt(2002587, "%f %s"),
                                                      {row.value(QStringLiteral("DISCOUNT")).toDouble(),
                                                       QStringLiteral("%")});
        if (!row.value(QStringLiteral("PRINT_DISC_BASE")).toString().isEmpty())
            description += QLatin1Char(' ') +
                           FormatB(txt(2002588, "(alap %f)"),
                                   {row.value(QStringLiteral("DISCOUNT_BASE_NE")).toDouble()});
        double localNet = 0, invoicedNet = 0, localVat = 0, invoicedVat = 0;
        // The signs are turned before the conversion: a discount of 1,000 net and 270 VAT goes in
        // as -1,000 and -270. The amounts are in the contract currency, like the final vehicle
        // line they offset.
        if (!ConvertAmount(localNet, invoicedNet, ContractSide(), -net, false) ||
            !ConvertAmount(localVat, invoicedVat, ContractSide(), -row.value(QStringLiteral("DISCOUNT_VALUE_VAT")).toDouble(),
                           false))
            return false;
        TMoveTempItem item;
        item.arvId = discountBook;
        item.description = description;
        item.quantity = 1;
        item.qMultiplayer = 1;
        item.price = item.value = localNet;
        item.currPrice = item.currNetto = invoicedNet;
        item.currVat = invoicedVat;
        item.taxId = FTaxId;
        item.taxValue = localVat;
        item.taxRate = FTaxRate;
        item.storeMove = 1;
        item.serialNumber = item.orderNo = eOrderNumber->text();
        item.kshId = FKshId;
        item.projectGuid = FProjectGuid;
        item.mayReturnVat = true;
        item.rate = cue_invoice_currency_rate->Value();
        int tempId = 0;
        if (!d->WriteMoveTempItem1(tempId, FTempHeadId, tempType, item))
            return false;
    }
    return true;
}

// Writes the registration tax as a line of its own. An order without such an amount counts as
// success, so the build goes on; false is returned for a missing tax code or a conversion or write
// that failed.
bool TfrmVhcInvoice::WriteRegTaxItem()
{
    Tdata_mod *d = dm();
    const QVariantMap &n = memNcar;
    const double regNet = n.value(QStringLiteral("REG_VAT_PRICE_NE")).toDouble();
    if (!d || regNet == 0)
        return true;
    double vat = 0, rate = 0;
    int taxId = 0;
    // On an export invoice a taxable registration tax takes the tax code of the invoice, and its
    // VAT and rate stay zero. In the other cases it keeps its recorded code, without which the
    // line is refused.
    if (FExportFlag && n.value(QStringLiteral("REG_VAT_TAX_VALUE")).toDouble() > 0) {
        taxId = FTaxId;
    } else {
        vat = dbl(dec(n.value(QStringLiteral("REG_VAT_PRICE_BR")).toDouble()) - dec(regNet));
        rate = n.value(QStringLiteral("REG_VAT_TAX_VALUE")).toDouble();
        taxId = n.value(QStringLiteral("REG_VAT_TAX_ID")).toInt();
        if (taxId == 0) {
            warn(txt(1011507, "Nincs beállítva a regisztrációs adó ÁFA kódja"));
            return false;
        }
    }
    TVhcCurrencySide from;
    // The tax may have been recorded in a currency different from that of the contract, so the
    // starting side is determined from the row itself.
    if (!PricedSide(from, n.value(QStringLiteral("REG_VAT_CURRENCY_ID")).toInt(),
                    n.value(QStringLiteral("REG_VAT_CURRENCY_DEC")).toInt()))
        return false;
    double localNet = 0, invoicedNet = 0, localVat = 0, invoicedVat = 0;
    if (!ConvertAmount(localNet, invoicedNet, from, regNet, false) || !ConvertAmount(localVat, invoicedVat, from, vat, false))
        return false;
    TMoveTempItem item;
    item.arvId = n.value(QStringLiteral("REG_VAT_BOOK_ID")).toInt();
    item.description = txt(1011505, "Regisztrációs adó");
    // Quantity and price are zero and the amount sits in the value alone, which makes it a lump
    // sum rather than a price per piece.
    item.quantity = 0;
    item.qMultiplayer = 1;
    item.price = 0;
    item.value = localNet;
    item.currNetto = invoicedNet;
    item.currVat = invoicedVat;
    item.taxId = taxId;
    item.taxValue = localVat;
    item.taxRate = rate;
    item.storeMove = 1;
    item.serialNumber = item.orderNo = eOrderNumber->text();
    item.costCoverId = n.value(QStringLiteral("COSTCOVER_ID")).toInt();
    item.projectGuid = FProjectGuid;
    item.mayReturnVat = true;
    item.rate = cue_invoice_currency_rate->Value();
    int tempId = 0;
    // Type 7 is also what the accessory lines use. b_mod_recClick opens the non-article editor for
    // it, as for every type other than 8.
    return d->WriteMoveTempItem1(tempId, FTempHeadId, 7, item);
}

// Writes the official charges as lines of type 8, without tax code or VAT. They are entered in the
// local currency, so that is where the conversion starts.
bool TfrmVhcInvoice::WriteOfficialChargeItems()
{
    Tdata_mod *d = dm();
    if (!d)
        return false;
    for (const QVariantMap &c : memOfficialCharges) {
        const double value = c.value(QStringLiteral("VALUE")).toDouble();
        if (value == 0)
            continue;
        double local = 0, invoiced = 0;
        if (!ConvertAmount(local, invoiced, LocalSide(), value, false))
            return false;
        TMoveTempItem item;
        item.arvId = c.value(QStringLiteral("BOOK_ID")).toInt();
        // The text goes into the memo and not the description; the item query in RefreshItems
        // shows the memo for type 8 for this reason.
        item.memo = c.value(QStringLiteral("JOGCIM")).toString();
        item.quantity = 0;
        item.qMultiplayer = 1;
        item.value = local;
        item.currNetto = invoiced;
        item.unitId = 100;
        item.storeMove = 1;
        item.projectGuid = FProjectGuid;
        item.mayReturnVat = true;
        item.rate = cue_invoice_currency_rate->Value();
        int tempId = 0;
        if (!d->WriteMoveTempItem1(tempId, FTempHeadId, 8, item))
            return false;
    }
    return true;
}

// Writes a line of type 20 for each deposit the user selected. These lines stay out of the item
// grid and the tax summary, and RefreshItems reads them separately for the deposit total.
bool TfrmVhcInvoice::WriteDepositItems()
{
    Tdata_mod *d = dm();
    if (!d)
        return false;
    const int invoiceCurrency = lookupInt(cdb_invoice_currency);
    const int decimals = InvoiceSide().decimals;
    int written = 0;
    for (int row = 0; row < memDeposit->RecordCount(); ++row) {
        // Record numbers start at 1 while the loop counts from 0. Moving the record changes what
        // the field reads below return, so nothing in the loop body may move it again.
        memDeposit->SetRecNo(row + 1);
        // A field missing from the dataset reads as 0 instead of failing.
        const auto f = [this](const char *name) {
            TField *field = memDeposit->FindField(QLatin1String(name));
            return field ? field->AsFloat() : 0.0;
        };
        TField *selected = memDeposit->FindField(QStringLiteral("SELECTED"));
        // A deposit in another currency is passed over even when selected, because its amounts
        // could not be set against this invoice without conversion.
        if (!selected || selected->AsString() != u"y" || int(f("CURRENCY_ID")) != invoiceCurrency)
            continue;
        // The amounts of this line are in the invoice currency and rounded with its decimals; the
        // local amounts are derived from them below.
        const TVhcNetVat line = VhcDepositOffsetLine(dec(f("ASSIGNED")), dec(f("BESZAMITANDO")), dec(f("TAX_RATE")),
                                                     dec(f("TAX_VALUE")), dec(f("OLD_VAT")), decimals);
        const double rate = f("RATE");
        double localNet = dbl(line.net), localVat = dbl(line.vat);
        // The conversion uses the rate recorded with the deposit, not the rate of this invoice. A
        // rate of 1 or 0 leaves the local amounts equal to the invoice amounts, which also covers
        // a deposit without a recorded rate.
        if (rate != 1 && rate != 0) {
            const bool inverse = flag("inverse_rate");
            // Net and VAT are each rounded to the local decimals, so the local gross is the sum of
            // two rounded figures.
            localNet = dbl(VhcFromCurrency(line.net, dec(rate), inverse).Rounded(localDecimals()));
            localVat = dbl(VhcFromCurrency(line.vat, dec(rate), inverse).Rounded(localDecimals()));
        }
        TMoveTempItem item;
        item.quantity = 0;
        item.qMultiplayer = 1;
        item.value = localNet;
        item.taxId = int(f("TAX_ID"));
        item.taxValue = localVat;
        item.taxRate = f("TAX_RATE");
        item.currNetto = dbl(line.net);
        item.currVat = dbl(line.vat);
        item.depositId = int(f("INV_ID"));
        item.rate = rate;
        item.projectGuid = FProjectGuid;
        item.mayReturnVat = true;
        int tempId = 0;
        if (!d->WriteMoveTempItem1(tempId, FTempHeadId, 20, item))
            return false;
        ++written;
    }
    // Runs once, after the last deposit line is in, because it receives only the head id and has
    // to find the lines there. Without deposit lines it is not called.
    if (written > 0)
        d->GetAppSession()->Call(QStringLiteral("stock.split_deposit_temp"), {FTempHeadId});
    return true;
}

// Writes the ticked accessories whose CHK_SZAMLARA equals kind: 2 for separate lines on a final
// vehicle invoice, 3 for an accessory invoice. The first failing line ends the loop, and the
// caller's build is then cleared.
bool TfrmVhcInvoice::WriteAccessoryItems(const QString &kind)
{
    for (int i = 0; i < memAccessories.size() && i < eChktBoxTartozek->count(); ++i)
        if (eChktBoxTartozek->item(i)->checkState() == Qt::Checked &&
            memAccessories.at(i).value(QStringLiteral("CHK_SZAMLARA")).toString() == kind &&
            !WriteAccessoryItem(memAccessories.at(i)))
            return false;
    return true;
}

// Writes one accessory line through the database procedure directly, which also stores the
// accessory's own id in pncar_tartozek. A missing booking code or a failed conversion returns
// false before anything is written.
bool TfrmVhcInvoice::WriteAccessoryItem(const QVariantMap &a)
{
    Tdata_mod *d = dm();
    if (!d)
        return false;
    int bookId = a.value(QStringLiteral("BOOK_ID")).toInt();
    // The booking code of the accessory comes first, then the general setting. If both are zero
    // the user is told which setting to fill in.
    if (bookId == 0)
        bookId = num(QStringLiteral("inv_booking_code_TART"));
    if (bookId == 0) {
        d->ShowSysParamNotSet(QStringLiteral("inv_booking_code_TART"));
        return false;
    }
    int kshId = a.value(QStringLiteral("KSH_ID")).toInt();
    // An accessory without its own KSH_ID takes that of the deal; if that is zero too, null is
    // stored.
    if (kshId == 0)
        kshId = deal().value(QStringLiteral("KSH_ID")).toInt();
    const double net = a.value(QStringLiteral("SELL_PRICE_NE")).toDouble();
    double vat = 0, rate = 0;
    int taxId = 0;
    // On export the line gets an exemption tax code chosen by the export type, with VAT and rate
    // zero. Otherwise VAT is gross minus net, so a net of 100 and a gross of 127 give 27, under
    // the accessory's own code.
    if (FExportFlag) {
        taxId = d->GetVatExemptionTaxId(FExportType, 1, 1, 0, false);
    } else {
        vat = dbl(dec(a.value(QStringLiteral("SELL_PRICE_BR")).toDouble()) - dec(net));
        taxId = a.value(QStringLiteral("SELL_TAX_ID")).toInt();
        rate = a.value(QStringLiteral("SELL_TAX_VALUE")).toDouble();
    }
    // Each accessory is priced in the currency recorded with it, the local one when none is.
    TVhcCurrencySide from;
    if (!PricedSide(from, a.value(QStringLiteral("SELL_CURRENCY_ID")).toInt(),
                    a.value(QStringLiteral("SELL_CURRENCY_DEC")).toInt()))
        return false;
    double localNet = 0, invoicedNet = 0, localVat = 0, invoicedVat = 0;
    if (!ConvertAmount(localNet, invoicedNet, from, net, false) || !ConvertAmount(localVat, invoicedVat, from, vat, false))
        return false;
    // Ids that are zero are passed as null by idOrNull, so the row holds no reference to a record
    // 0. The amounts come in both currencies, and with quantity 1 the price equals the value.
    RunRegisterProc(QStringLiteral("INSERT_MOVE_TEMP_ITEM"),
                    {{QStringLiteral("ptemp_head_id"), FTempHeadId},
                     {QStringLiteral("pitem_no"), 0},
                     {QStringLiteral("pdescription"), a.value(QStringLiteral("FCJ_NAME"))},
                     {QStringLiteral("ptemptype_id"), 7},
                     {QStringLiteral("pncar_tartozek"), a.value(QStringLiteral("NCAR_TARTOZEK_ID"))},
                     {QStringLiteral("pquantity"), 1},
                     {QStringLiteral("pq_multiplayer"), 1},
                     {QStringLiteral("pprice"), localNet},
                     {QStringLiteral("pvalue"), localNet},
                     {QStringLiteral("ptax_id"), idOrNull(taxId)},
                     {QStringLiteral("ptax_value"), localVat},
                     {QStringLiteral("pcurr_price"), invoicedNet},
                     {QStringLiteral("pcurr_netto"), invoicedNet},
                     {QStringLiteral("pcurr_vat"), invoicedVat},
                     {QStringLiteral("pmemo"), e_memo->text()},
                     {QStringLiteral("pksh_id"), idOrNull(kshId)},
                     {QStringLiteral("ptax_rate"), rate},
                     {QStringLiteral("pARV_ID"), bookId},
                     {QStringLiteral("pcostcoverid"), idOrNull(deal().value(QStringLiteral("COSTCOVER_ID")).toInt())},
                     {QStringLiteral("pSTORE_MOVE"), 1},
                     {QStringLiteral("pserial_number"),
                      chbtart_gkadatok->isChecked() ? QVariant(eOrderNumber->text()) : QVariant()},
                     {QStringLiteral("pcommit"), QStringLiteral("y")}});
    return true;
}

// Reloads the lines, the tax summary and the deposits of the current head, redraws the grids and
// recalculates the totals. It has to follow every change to the temporary lines, since the totals
// and the edit button work from the lists filled here. CalcItemTotals may call it once more after
// adding a rounding line.
bool TfrmVhcInvoice::RefreshItems()
{
    // Deposits (type 20) and rows with the memo SUM_ROUND_VAT are left out of the grid. The nvl
    // around the memo matters: comparing a null memo with <> is not true in SQL, so ordinary lines
    // without a memo would vanish too.
    qryInvItems = VhcQueryRows(
        QStringLiteral(
            "select t.temp_id, t.temptype_id, t.item_no, case when t.temptype_id = 8 then t.memo else "
            "t.description end description, nvl(t.curr_netto, 0) curr_netto, nvl(t.curr_vat, 0) curr_vat, "
            "nvl(t.curr_netto, 0) + nvl(t.curr_vat, 0) curr_brutto, t.tax_id, t.tax_value, t.to_id1, "
            "t.new_item, t.memo, t.arv_id, t.unit_id, t.costcoverid, t.ksh_id, t.curr_price, t.quantity, "
            "t.tax_rate, t.serial_number, t.lst_hide, t.projectguid, t.discount, t.discount_id, t.original_id, "
            "t.original_inv_id, t.not_prev_invoice, t.variable_symbol, x.code tax_name, x.out_of_vat, "
            "x.vat_exemption, x.kulonbozet, x.reverse_vat "
            "from move_temp_item t left join taxcode x on x.tax_id = t.tax_id where t.temp_head_id = "
            ":headid and t.deleted is null and t.temptype_id <> 20 and nvl(t.memo, ' ') <> "
            "'SUM_ROUND_VAT' order by t.temp_id"),
        {{QStringLiteral("headid"), FTempHeadId}});
    tvInvItems->setRowCount(0);
    // The selection is found again by TEMP_ID because row positions can shift when lines are added
    // or removed.
    int current = -1;
    // Both grids show their amounts in the invoice currency's amount format.
    const int decimals = InvoiceSide().decimals;
    const auto amount = [decimals](const QVariantMap &row, const char *key) {
        return new QTableWidgetItem(FormatMoneyValue(decimals, row.value(QLatin1String(key)).toDouble()));
    };
    for (const QVariantMap &row : qryInvItems) {
        const int r = tvInvItems->rowCount();
        tvInvItems->insertRow(r);
        tvInvItems->setItem(r, 0, new QTableWidgetItem(row.value(QStringLiteral("ITEM_NO")).toString()));
        tvInvItems->setItem(r, 1, new QTableWidgetItem(row.value(QStringLiteral("DESCRIPTION")).toString()));
        tvInvItems->setItem(r, 2, amount(row, "CURR_NETTO"));
        tvInvItems->setItem(r, 3, amount(row, "CURR_VAT"));
        tvInvItems->setItem(r, 4, amount(row, "CURR_BRUTTO"));
        if (row.value(QStringLiteral("TEMP_ID")).toInt() == FCurrentItemId)
            current = r;
    }
    if (current >= 0)
        tvInvItems->setCurrentCell(current, 0);
    const bool rows = !qryInvItems.isEmpty();
    // Writing is offered only while there is at least one line and the invoice has not been
    // written yet.
    b_Ok->setEnabled(rows && !FWritten);
    Btn_Proforma->setEnabled(rows && !FWritten);
    // The tax summary is loaded only while its tab is offered. It groups by tax code and rate and
    // leaves out official charges (8) and deposits (20).
    if (pctrl_main->isTabVisible(pctrl_main->indexOf(TS_sumtax))) {
        qrySumVat = VhcQueryRows(
            QStringLiteral("select x.code tax_name, t.tax_rate, sum(t.curr_netto) curr_netto, sum(t.curr_vat) "
                           "curr_tax_value, sum(t.curr_netto + t.curr_vat) curr_brutto from move_temp_item t left join "
                           "taxcode x on x.tax_id = t.tax_id where t.temp_head_id = :headid and t.deleted is null and "
                           "t.temptype_id not in (8, 20) group by x.code, t.tax_rate"),
            {{QStringLiteral("headid"), FTempHeadId}});
        tvSumVat->setRowCount(0);
        for (const QVariantMap &row : qrySumVat) {
            const int r = tvSumVat->rowCount();
            tvSumVat->insertRow(r);
            tvSumVat->setItem(r, 0, new QTableWidgetItem(row.value(QStringLiteral("TAX_NAME")).toString()));
            tvSumVat->setItem(r, 1, new QTableWidgetItem(row.value(QStringLiteral("TAX_RATE")).toString()));
            tvSumVat->setItem(r, 2, amount(row, "CURR_NETTO"));
            tvSumVat->setItem(r, 3, amount(row, "CURR_TAX_VALUE"));
            tvSumVat->setItem(r, 4, amount(row, "CURR_BRUTTO"));
        }
    }
    // The gross of each deposit line is read with its sign turned, so that CalcItemTotals can
    // simply add it: a line stored as 3,000 arrives as -3,000 and lowers the amount to pay.
    if (IsVhcFinalKind(FInvoiceKind))
        memDepositProforma = VhcQueryRows(
            QStringLiteral("select t.temp_id, t.deposit_id, -(t.curr_netto + t.curr_vat) brutto from move_temp_item t "
                           "where t.temp_head_id = :pheadid and t.temptype_id = :ptemptype_id and t.deleted is null"),
            {{QStringLiteral("pheadid"), FTempHeadId}, {QStringLiteral("ptemptype_id"), 20}});
    // Comes last because the totals use the items, the tax summary and the deposits loaded above.
    CalcItemTotals();
    return true;
}

// Works out the totals from the loaded lists. With net 10,000, VAT 2,700, charges 500, a deposit
// of -3,000 and a credit of 4,000, the amount to pay is 6,200. It can also write a rounding line,
// after which everything is loaded and summed again.
void TfrmVhcInvoice::CalcItemTotals()
{
    qiro::Decimal net, vat, charges, deposit;
    for (const QVariantMap &row : qryInvItems) {
        // Type 8 lines count as charges and are kept out of the net and the gross shown, but they
        // are part of the amount to pay.
        if (row.value(QStringLiteral("TEMPTYPE_ID")).toInt() == 8) {
            charges += dec(row.value(QStringLiteral("CURR_NETTO")).toDouble());
        } else {
            net += dec(row.value(QStringLiteral("CURR_NETTO")).toDouble());
            vat += dec(row.value(QStringLiteral("CURR_VAT")).toDouble());
        }
    }
    if (IsVhcFinalKind(FInvoiceKind))
        for (const QVariantMap &row : memDepositProforma)
            deposit += dec(row.value(QStringLiteral("BRUTTO")).toDouble());
    double credit = 0;
    if (IsVhcFinalKind(FInvoiceKind) && cueCREDIT->Value() != 0)
        ContractToInvoiceAmount(credit, true, cueCREDIT->Value());
    // The VAT is replaced by the sum from the tax summary when that is available. Its query does
    // not filter out the SUM_ROUND_VAT rows that the item query hides, so their VAT can reach the
    // total only this way.
    if (pctrl_main->isTabVisible(pctrl_main->indexOf(TS_sumtax)) && !qrySumVat.isEmpty()) {
        vat = qiro::Decimal();
        for (const QVariantMap &row : qrySumVat)
            vat += dec(row.value(QStringLiteral("CURR_TAX_VALUE")).toDouble());
    }
    ne_netto->SetValue(dbl(net));
    ne_tax->SetValue(dbl(vat));
    ne_brutto->SetValue(dbl(net + vat));
    cueOfficialCharges->SetValue(dbl(charges));
    ne_deposit->SetValue(dbl(deposit));
    // Shown with its sign turned, as an amount that lowers the total.
    ne_hitel->SetValue(-credit);
    const qiro::Decimal toPay = net + vat + charges + deposit - dec(credit);
    ne_to_pay->SetValue(dbl(toPay));
    const int roundType = num(QStringLiteral("invoice_round_gk_cus"));
    // One rounding line per build: its reload must not write another.
    if (!FRoundingDone && FTempHeadId > 0 &&
        VhcNeedsRoundingLine(Chbkerekit->isVisible() && Chbkerekit->isChecked(), dec(cue_invoice_currency_rate->Value()),
                             toPay, roundType)) {
        // Has to be set before the reload below, because RefreshItems calls this method again and
        // would otherwise come back to the same test.
        FRoundingDone = true;
        const QVariantMap r = RunRegisterProc(QStringLiteral("INSERT_ROUND_TEMP_ITEM"),
                                              {{QStringLiteral("tempid"), FTempHeadId},
                                               {QStringLiteral("tempitem_in"), idOrNull(FRoundItemId)},
                                               {QStringLiteral("gk_rouund_type"), roundType},
                                               {QStringLiteral("insurance"), QVariant()},
                                               {QStringLiteral("to_pay"), dbl(toPay)},
                                               {QStringLiteral("pexport"), FExportFlag ? QStringLiteral("y") : QString()}},
                                              {QStringLiteral("result")});
        // Remembered so that a later call could name this row as tempitem_in; zero is sent as
        // null. ClearTempInvoice resets it with the invoice.
        FRoundItemId = r.value(QStringLiteral("result")).toInt();
        // Reads the new line into the grid and repeats the totals with it included. The flag set
        // above ends the recursion after this one round.
        RefreshItems();
    }
}

// Has the server set the tax values of the whole head, but only while the tax summary tab is
// offered. Since it changes stored lines and not the loaded lists, callers must run RefreshItems
// afterwards.
void TfrmVhcInvoice::SetAutoTaxValues()
{
    if (!pctrl_main->isTabVisible(pctrl_main->indexOf(TS_sumtax)))
        return;
    RunRegisterProc(QStringLiteral("set_invoice_aut_tax_value"),
                    {{QStringLiteral("phead_id"), FTempHeadId},
                     {QStringLiteral("pdecimal_no"), decimalsOf(lookupInt(cdb_invoice_currency))},
                     {QStringLiteral("pround_item"), IsVhcDepositKind(FInvoiceKind) ? QStringLiteral("y") : QString()}});
}

// Checks the tax code of each loaded line against the performance date and stops at the first
// refusal. It reads qryInvItems, so it sees the lines as of the last RefreshItems.
bool TfrmVhcInvoice::CheckItemTaxCodes()
{
    Tdata_mod *d = dm();
    if (!d)
        return false;
    for (const QVariantMap &row : qryInvItems) {
        // Skipped are lines with a TO_ID1, official charges and memos of type 8, which have no tax
        // code to check, and lines marked as new items.
        if (row.value(QStringLiteral("TO_ID1")).toInt() != 0 || row.value(QStringLiteral("TEMPTYPE_ID")).toInt() == 8 ||
            row.value(QStringLiteral("NEW_ITEM")).toString() == u"y")
            continue;
        if (!d->CheckTaxCodeValidOnDate(row.value(QStringLiteral("TAX_ID")).toInt(), true, false, performDate(),
                                        row.value(QStringLiteral("ITEM_NO")).toInt()))
            return false;
    }
    return true;
}

// A single listed charge with value zero is enough to refuse, and the user is taken to the grid to
// fill it in. A disabled charge page or an empty list passes.
bool TfrmVhcInvoice::CheckOfficialChargeValues()
{
    // Every kind that offers the official charges asks for their values.
    if (!pg_elo_hatosag->isEnabled() || memOfficialCharges.isEmpty())
        return true;
    for (const QVariantMap &c : memOfficialCharges)
        if (c.value(QStringLiteral("VALUE")).toDouble() == 0) {
            pctrl_main->setCurrentWidget(ts_cardatas);
            warn(txt(1011327, "Nem adott meg hatósági díjat!"));
            gridOfficialCharges->setFocus();
            return false;
        }
    return true;
}

// Adds a manual line through the editor that fits the chosen type. It needs a temporary invoice,
// since the editor receives its head id. When the editor returns false, the method leaves without
// recalculating or reloading.
void TfrmVhcInvoice::b_new_recClick()
{
    if (FTempHeadId <= 0)
        return;
    int itemNo = 0;
    for (const QVariantMap &row : qryInvItems)
        itemNo = std::max(itemNo, row.value(QStringLiteral("ITEM_NO")).toInt());
    // Item type 8 is a memo line, 7 (and anything else the prefix offers) a non-article line.
    const int itemType = cdb_itemtype->currentData().toInt();
    if (itemType == 8) {
        TSellMemoArgs memo;
        memo.tempHeadId = FTempHeadId;
        memo.itemNo = itemNo + 1;
        memo.orderNo = eOrderNumber->text();
        if (!EditSellMemo(this, memo))
            return;
    } else if (itemType == 7) {
        TSellNonArticleItemArgs args;
        args.tempHeadId = FTempHeadId;
        args.itemNo = itemNo + 1;
        args.customerId = FCustomerId;
        args.exportType = FExportType;
        args.currencyDecimals = InvoiceSide().decimals;
        args.currencyCode = iso(lookupInt(cdb_invoice_currency));
        args.rate = dec(cue_invoice_currency_rate->Value());
        args.orderNo = eOrderNumber->text();
        args.projectGuid = FProjectGuid;
        args.vatExemption = FExportFlag;
        args.vatDate = qiro::ToOptionalQDate(de_vat_date->Date());
        if (!EditSellNonArticleItem(this, args))
            return;
    } else {
        AppMessageDlg(QStringLiteral("Cannot add this itemtype !!"), mtError, mbOK);
        return;
    }
    // A manual line changes the tax base, so the tax values are set again before the reload shows
    // them.
    SetAutoTaxValues();
    RefreshItems();
    tvInvItems->setFocus();
}

// Opens the selected line in its editor, the memo editor for type 8 and the non-article editor for
// every other type. The taxes and grids are refreshed only if the editor reports a change.
void TfrmVhcInvoice::b_mod_recClick()
{
    // Grid rows and qryInvItems run in the same order because RefreshItems fills one from the
    // other, so the row number serves as the index. The range check covers an empty grid, where
    // the current row is -1.
    const int row = tvInvItems->currentRow();
    if (FTempHeadId <= 0 || FCurrentItemId == 0 || row < 0 || row >= qryInvItems.size())
        return;
    // A reference into qryInvItems, valid only until RefreshItems replaces the list; everything
    // needed from the line is read before that.
    const QVariantMap &line = qryInvItems.at(row);
    const auto v = [&line](const char *key) { return line.value(QLatin1String(key)); };
    const int tempType = v("TEMPTYPE_ID").toInt();
    bool written = false;
    if (tempType == 8) {
        TSellMemoArgs memo;
        memo.tempHeadId = FTempHeadId;
        memo.itemNo = v("ITEM_NO").toInt();
        memo.memo = v("MEMO").toString();
        // An empty LST_HIDE means the memo is listed, so the stored flag is inverted for the
        // editor.
        memo.toList = v("LST_HIDE").toString().isEmpty();
        memo.tempItemId = FCurrentItemId;
        memo.orderNo = eOrderNumber->text();
        written = EditSellMemo(this, memo);
    } else {
        TSellNonArticleItemArgs args;
        // The keys are raised to upper case because the rows use upper-case column names. The
        // line's stored values are taken first, and the assignments below then set the values that
        // depend on the form, such as the current rate and VAT date.
        TakeSellNonArticleLine(args, [&line](const QString &key) { return line.value(key.toUpper()); });
        args.tempHeadId = FTempHeadId;
        args.tempTypeId = tempType;
        args.tempItemId = FCurrentItemId;
        args.exportType = FExportType;
        args.customerId = FCustomerId;
        args.currencyDecimals = InvoiceSide().decimals;
        args.currencyCode = iso(lookupInt(cdb_invoice_currency));
        args.rate = dec(cue_invoice_currency_rate->Value());
        args.vatDate = qiro::ToOptionalQDate(de_vat_date->Date());
        written = EditSellNonArticleItem(this, args);
    }
    if (!written)
        return;
    SetAutoTaxValues();
    RefreshItems();
    tvInvItems->setFocus();
}

// Deletes the selected line after a confirmation. If the delete is refused, the selection and the
// grids stay as they are.
void TfrmVhcInvoice::b_del_recClick()
{
    Tdata_mod *d = dm();
    if (!d || FCurrentItemId == 0)
        return;
    if (AppMessageDlg(txt(1003450, "Valóban törli?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    if (d->DeleteMoveTempItem(FCurrentItemId, false)) {
        // Cleared before the reload, which looks for this id to restore the selection; the deleted
        // line is no longer there to be found.
        FCurrentItemId = 0;
        SetAutoTaxValues();
        RefreshItems();
        tvInvItems->setFocus();
    }
}
