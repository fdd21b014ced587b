// Writing the vehicle invoice: the step to the invoicing page, the checks before the
// server turns the temporary invoice into the invoice, the proforma and the print.

#include "vehiclesales/invoice/vhcinvoiceform.h"
#include "vehiclesales/invoice/vhcinvoice_p.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "invoicing/nav/navonlineinvoice.h"
#include "invoicing/sell/sellform.h"
#include "partners/creditcheck.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/customerpdp.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcsql_p.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>

using namespace qiro::vhc;
using namespace qiro::vhc::detail;
using namespace vhcinv;

// Guards the step to the invoicing page. The tests run in order and the first failure warns and
// returns, so ts_invoice opens with an address (where the flag asks for it), a currency and
// non-zero rate for both invoice and contract, a bank and the maker's consent in place. The maker
// test comes last because it may call the server.
void TfrmVhcInvoice::Btn_InvoiceClick()
{
    if (flag("need_address_in_invoice")) {
        // The county is asked for just when both the installation and the customer are Romanian.
        // With locality RO and country HU an empty county passes, while an empty postcode, city or
        // address still stops the step.
        const bool county = locality() == u"RO" && FCountryIso == u"RO";
        if (FPostcode.trimmed().isEmpty() || FCity.trimmed().isEmpty() || FAddress.trimmed().isEmpty() ||
            (county && FCounty.trimmed().isEmpty())) {
            warn(txt(1005415, "A vevő címe hiányos!"));
            return;
        }
    }
    // A lookup id of 0 or less counts as nothing chosen, and a rate of 0 is refused like a missing
    // currency. A currency with id 3 and rate 0 therefore stops here too.
    if (lookupInt(cdb_invoice_currency) <= 0 || cue_invoice_currency_rate->Value() == 0) {
        warn(FormatB(txt(2205198, "%s kötelező!"),
                     {lb_invoice_currency->text() + QStringLiteral(" / ") + lb_invoice_currency_rate->text()}));
        cdb_invoice_currency->setFocus();
        return;
    }
    if (lookupInt(dbc_bank) <= 0) {
        warn(txt(9000466, "A prefixben beállított bank törölt!  Állítson be másik bankszámlát!"));
        dbc_bank->setFocus();
        return;
    }
    if (lookupInt(cdb_contract_currency) <= 0 || cue_contract_currency_rate->Value() == 0) {
        warn(FormatB(txt(2205198, "%s kötelező!"),
                     {lb_contract_currency->text() + QStringLiteral(" / ") + lb_contract_currency_rate->text()}));
        cdb_contract_currency->setFocus();
        return;
    }
    if (!MakerAcceptsCustomer())
        return;
    pctrl_main->setCurrentWidget(ts_invoice);
}

// Returns true when the check does not apply: another brand, no data module, or the server
// interface not installed. The brand is compared trimmed and in upper case, so " Jaguar " is
// checked too.
bool TfrmVhcInvoice::MakerAcceptsCustomer()
{
    // The Jaguar and Land Rover maker checks the invoiced customer, the financier and the
    // salesman where its check is installed; its answer names what it refuses.
    const QString brand = eMarka->text().trimmed().toUpper();
    Tdata_mod *d = dm();
    if ((brand != u"JAGUAR" && brand != u"LAND ROVER") || !d ||
        !d->CheckInterface(QStringLiteral("RodiviDOVAVuraviziv")))
        return true;
    // A financier equal to the customer is sent as 0, so the same partner is not passed twice.
    // With customer 15, financier 15 gives 0 and financier 22 gives 22.
    const int financier = FFinancierId > 0 && FFinancierId != FCustomerId ? FFinancierId : 0;
    const QString answer = d->GetAppSession()
                               ->Call(QStringLiteral("RodiviDOVAVuraviziv.verify_customers_and_salesmans"),
                                      {FCustomerId, financier, 0, 0, FSalesmanId, eMarka->text()})
                               .toString();
    // An empty answer means that nothing was refused; other text is shown to the user as it came
    // and blocks the step.
    if (answer.isEmpty())
        return true;
    warn(txt(1014079, "A gyártói ellenőrzés hibát jelzett:") + QStringLiteral("\n\r") + answer);
    return false;
}

// Shared by the final invoice and the pro-forma. It runs the local and partner checks, stores the
// temporary head, runs the credit, cash and chassis number checks, then lets the server build the
// document from the temporary id. False means that the user was stopped or that a known server
// error was shown; an unknown error is thrown on to the caller.
bool TfrmVhcInvoice::write_invoice(bool proforma, int &invoiceId)
{
    // Cleared first, so that a caller sees 0 after a refusal at whatever step.
    invoiceId = 0;
    Tdata_mod *d = dm();
    // Without a temporary head there is nothing for the server to convert, and FWritten keeps a
    // finished invoice from being written a second time.
    if (!d || FTempHeadId <= 0 || FWritten)
        return false;
    if (locality() == u"HU" && IsNavOnlineInvoiceActive())
        for (const QVariantMap &row : qryInvItems) {
            // Lines with a VAT rate, a KULONBOZET or REVERSE_VAT mark, or template type 8 need no
            // question. A line with TAX_VALUE 27 is skipped; one with 0 and both marks empty goes
            // to QueryNavVat, and a refusal there ends the writing.
            if (row.value(QStringLiteral("TAX_VALUE")).toDouble() != 0 ||
                !row.value(QStringLiteral("KULONBOZET")).toString().isEmpty() ||
                !row.value(QStringLiteral("REVERSE_VAT")).toString().isEmpty() ||
                row.value(QStringLiteral("TEMPTYPE_ID")).toInt() == 8)
                continue;
            QVariantMap line;
            line.insert(QStringLiteral("out_of_vat"), row.value(QStringLiteral("OUT_OF_VAT")));
            line.insert(QStringLiteral("vat_exemption"), row.value(QStringLiteral("VAT_EXEMPTION")));
            line.insert(QStringLiteral("modify_without_master"), false);
            line.insert(QStringLiteral("vat_description"), row.value(QStringLiteral("TAX_NAME")));
            line.insert(QStringLiteral("storno_flag"), QString());
            line.insert(QStringLiteral("export_type"), QString::number(FExportType));
            line.insert(QStringLiteral("vat_percent"), row.value(QStringLiteral("TAX_VALUE")).toString());
            line.insert(QStringLiteral("item_number"), row.value(QStringLiteral("ITEM_NO")).toString());
            line.insert(QStringLiteral("item_type"), QStringLiteral("0"));
            if (!QueryNavVat(line))
                return false;
        }
    // The tax data and PDP checks take the customer of the deal record, whereas the maker, credit
    // and cash checks use FCustomerId. Keep the two apart when changing either.
    const int dealCustomer = deal().value(QStringLiteral("CUSTOMER_ID")).toInt();
    if (!d->CheckPartnerTaxDataForInvoice(dealCustomer, false)) {
        Ce_Customer->setFocus();
        return false;
    }
    if (!CheckBankForPayMode(cdb_paytype, dbc_bank))
        return false;
    if (!CheckCusPdpBeforeVouchering(dealCustomer, FPrefixValue, eMarka->text())) {
        Ce_Customer->setFocus();
        return false;
    }
    if (!d->CheckDepositOffsetNavLimit(ne_brutto->Value(), ne_deposit->Value()))
        return false;
    if (!CheckMercedesCrmContact(FCustomerId, 0, FPrefixValue, eMarka->text()))
        return false;
    const QVariantMap bank = VhcQueryRow(QStringLiteral("select deviza from bank where bank_id = :pid"),
                                         {{QStringLiteral("pid"), lookupInt(dbc_bank)}});
    // Asks just when the bank account has a currency of its own and it differs from the invoice's.
    // Bank currency 2 against invoice currency 1 asks; a bank row without one (0) does not. Yes
    // goes back to the bank field, No carries on with the differing account.
    if (!bank.isEmpty() && bank.value(QStringLiteral("DEVIZA")).toInt() > 0 &&
        bank.value(QStringLiteral("DEVIZA")).toInt() != lookupInt(cdb_invoice_currency) &&
        AppMessageDlg(txt(1012606, "A bankszámla devizaneme eltér a számla devizanemétől! Másik bankot választ?"),
                      mtConfirmation, mbYes | mbNo) == mrYes) {
        dbc_bank->setFocus();
        return false;
    }
    int head = FTempHeadId;
    // The following steps receive FTempHeadId instead of the values on the form, so the head has
    // to be written before them. A refusal after this point leaves the temporary head written, and
    // the next attempt writes it again.
    if (!WriteTempHead(head))
        return false;
    if (!d->ConfirmInvoiceNotificationEmail(FTempHeadId)) {
        Ce_CustomerButtonClick();
        return false;
    }
    // A pay type that is not found reads as 0, which runs neither the credit check (type 2) nor
    // the cash check (type 1).
    const int payType = VhcQueryRow(QStringLiteral("select ptype_type from paytype where paytype_id = :pid"),
                                    {{QStringLiteral("pid"), lookupInt(cdb_paytype)}})
                            .value(QStringLiteral("PTYPE_TYPE"))
                            .toInt();
    // A missing FIN_CORP_STATUS counts as 1 and so keeps the credit check. The check is dropped
    // for a new vehicle's final invoice on system type 4 with another status, such as 2.
    const bool creditSkipped = d->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4 &&
                               FInvoiceKind == VhcInvNewFinal &&
                               memNcar.value(QStringLiteral("FIN_CORP_STATUS"), 1).toInt() != 1;
    // Credit matters when money is still owed on a real invoice: an amount of 0 or less, a deposit
    // kind and a pro-forma all pass without the check.
    if (payType == 2 && ne_to_pay->Value() > 0 && !IsVhcDepositKind(FInvoiceKind) && !proforma && !creditSkipped) {
        int paytype = lookupInt(cdb_paytype);
        if (!CheckCustomerCreditLimit(FCustomerId, FInvoiceKind, paytype, ne_to_pay->Value(),
                                      cue_invoice_currency_rate->Value(), true, false)) {
            // The combo is set from the local pay type that went into the credit check, and the OK
            // button is enabled so that the user can try again.
            setLookup(cdb_paytype, paytype);
            b_Ok->setEnabled(true);
            return false;
        }
    }
    // The direction follows the sign of the amount: 500 to pay gives "J", while 0 and -500 give
    // "T". Unlike the credit check, this one also runs for a pro-forma.
    if (payType == 1 &&
        !d->CheckCashLimit(FCustomerId, ne_to_pay->Value() > 0 ? QStringLiteral("J") : QStringLiteral("T"),
                           qiro::ToOptionalQDate(d_dedal_d->Date()), ne_to_pay->Value()))
        return false;
    if (flag("ncar_no_vin_no_invoice") && FInvoiceKind == VhcInvNewFinal && eAlvazszam->text().trimmed().isEmpty()) {
        warn(FormatB(txt(2205198, "%s kötelező!"), {ZLabel14->text()}));
        return false;
    }
    // Its outcome is not tested here, so it does not hold up the writing.
    CheckNavOnlineInvoiceWarnings(FTempHeadId);
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pid"), FTempHeadId);
    JsonPut(doc, QStringLiteral("puser"), d->LoggedUserData().id);
    JsonPut(doc, QStringLiteral("psite"), d->OwnSiteId());
    JsonPut(doc, QStringLiteral("pmemo1"), GetLangText(1003692, QStringLiteral("Számla")));
    JsonPut(doc, QStringLiteral("pdec"), d->DefaultCurrencyData().currency_decimal);
    // The language index counts from 0 and the parameter from 1, so index 0 is sent as 1.
    JsonPut(doc, QStringLiteral("plang"), d->GetDefLangIndex() + 1);
    JsonPut(doc, QStringLiteral("pcommit"), QStringLiteral("y"));
    // The key is left out for a final invoice; its presence is what tells the two documents apart
    // in this call.
    if (proforma)
        JsonPut(doc, QStringLiteral("pproforma"), QStringLiteral("P"));
    QVariant reply;
    try {
        reply = d->GetAppSession()->Call(QStringLiteral("invoice_document.write_gk_invoices"), {doc});
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        const int code = Tdata_mod::ExtractOraErrorCode(message);
        // Server errors whose message is found by a text id alone. The codes handled in the chain
        // below need arguments, a fallback text or a handler of their own.
        static const QHash<int, int> byTextId = {{-20556, 1012689}, {-20555, 1012688}, {-20554, 1012685},
                                                 {-20553, 1012684}, {-20552, 1005564}, {-20551, 1012683},
                                                 {-20020, 1}};
        // Code 100 goes to the online invoice handler with the whole message. The handled codes
        // fall through to the false return, so the form stays open with its data for another try.
        if (code == 100)
            HandleNavOnlineInvoiceError(message);
        else if (code == -20999)
            {
            QVariantList args;
            for (const QString &a : Tdata_mod::GetOraErrorArgs(message, code))
                args << a;
            warn(FormatB(GetLangText(1013133, QStringLiteral("%s")), args));
        }
        else if (code == -20900)
            Tdata_mod::ShowOraErrorFormatted(message, code, 1000996, QStringLiteral("%s"));
        else if (code == -20667)
            warn(GetLangText(1012833, QStringLiteral("A számla nem készíthető el.")));
        else if (byTextId.contains(code))
            Tdata_mod::ShowOraErrorByTextId(message, code, byTextId.value(code));
        else if (code == -20195)
            warn(GetLangText(1013067, QStringLiteral("A számla nem készíthető el.")));
        else if (code == -20100)
            warn(GetLangText(1011476, QStringLiteral("Zárás megsértése")));
        else
            throw;
        return false;
    }
    // A reply without "invid" gives 0 although the method returns true, so callers test the id as
    // well as the result.
    invoiceId = JsonReadInt(reply, QStringLiteral("invid"), 0, false);
    return true;
}

// The pro-forma path hands the result on to TellProformaKept; the final invoice path ignores it,
// since by then the invoice exists whether or not it is printed.
bool TfrmVhcInvoice::PrintInvoice(int invoiceId)
{
    int id = invoiceId;
    return ShowSellInvoice(this, 0, id, QString(), false, true, true, false, false, false, 0, false, true, QString());
}

// Writes the final invoice, shows its number, prints it if asked and closes the form. Once
// write_invoice has succeeded the invoice exists on the server, so the later steps cannot take it
// back; they just decide what the user sees.
void TfrmVhcInvoice::b_OkClick()
{
    if (qryInvItems.isEmpty() || FWritten)
        return;
    // Disabled while writing; enabled again on every way out.
    setEnabled(false);
    // The guard also covers an exception thrown on by write_invoice or by the forwarding below,
    // which would otherwise leave the window disabled.
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    int invoiceId = 0;
    if (!write_invoice(false, invoiceId))
        return;
    // The temporary invoice is the server's now: never written or deleted again.
    if (invoiceId > 0) {
        FWritten = true;
        FTempHeadId = 0;
        b_Ok->setEnabled(false);
        Btn_Proforma->setEnabled(false);
    }
    // With the item list empty, a further click on either button returns at its first test.
    qryInvItems.clear();
    memDepositProforma.clear();
    qrySumVat.clear();
    const QVariantMap row = VhcQueryRow(QStringLiteral("select filing_prefix, nvl(transmission_type, 'print') "
                                                       "transmission_type from invoice where inv_id = :invid"),
                                        {{QStringLiteral("invid"), invoiceId}});
    const QString number = row.value(QStringLiteral("FILING_PREFIX")).toString().trimmed();
    e_inv_number->setText(number + QLatin1Char('\r'));
    if (number.isEmpty()) {
        AppMessageDlg(txt(1011301, "Unknown message arrived !"), mtError, mbOK);
        return;
    }
    AppMessageDlg(txt(1008077, "Az elkészült számla száma: ") + QLatin1Char(' ') + number, mtInformation, mbOK);
    // A null transmission type reads as 'print' through the query. With the cashier flag on, such
    // an invoice is not printed here even if the box is ticked; with another type or the flag off,
    // the box decides.
    const bool cashierPrints =
        row.value(QStringLiteral("TRANSMISSION_TYPE")).toString() == u"print" && flag("invoice_print_from_cashier");
    if (!cashierPrints && chk_print_after_write->isChecked())
        PrintInvoice(invoiceId);
    Tdata_mod *d = dm();
    if (d && d->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4 &&
        FCustomerId == num(QStringLiteral("QDP_QDL_customer"))) {
        // The invoice is already written and numbered, so a failed forwarding does not undo it.
        // The four listed codes give a warning and leave the window open without accept(); other
        // errors are thrown on.
        try {
            qiro::masterdata::RunRegisterProc(QStringLiteral("send_invoice_to_vuv"), {{QStringLiteral("pid"), invoiceId}});
        } catch (const std::exception &e) {
            const QString message = QString::fromUtf8(e.what());
            static const QHash<int, int> texts = {{-20605, 2300034}, {-20603, 2300033}, {-20602, 2300032},
                                                  {-20600, 2300031}};
            const int code = Tdata_mod::ExtractOraErrorCode(message);
            if (!texts.contains(code))
                throw;
            warn(GetLangText(texts.value(code), QStringLiteral("A számla továbbítása nem sikerült!")));
            return;
        }
    }
    accept();
}

// Neither FWritten nor FTempHeadId is touched, so after a pro-forma the same temporary invoice can
// still be turned into the final one.
void TfrmVhcInvoice::Btn_ProformaClick()
{
    // A field still being edited loses the focus here, so its focus-out handling runs before the
    // values are read.
    Btn_Proforma->setFocus();
    if (qryInvItems.isEmpty() || FWritten)
        return;
    int invoiceId = 0;
    if (!write_invoice(true, invoiceId) || invoiceId <= 0)
        return;
    // The pro-forma is kept among the invoices, which the user is told with its print.
    TellProformaKept(this, PrintInvoice(invoiceId));
}

void TfrmVhcInvoice::btnFooterClick()
{
    // The editor works on a copy, so closing it without confirming keeps the earlier footer. The
    // red button shows that a footer text is set.
    QString text = FFooterText;
    if (EditInvoiceFooterMemo(text, true))
        FFooterText = text;
    btnFooter->setStyleSheet(FFooterText.isEmpty() ? QString() : QStringLiteral("color: red"));
}
