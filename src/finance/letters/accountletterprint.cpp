/*
 * Prints compensation letters and payment reminders from a head record and an item data set. The
 * head is filled from the session and the partner's data, then both public print functions pass it
 * to one common run that picks the layout, computes the totals, adds the rows and sends the result
 * to a printer or a PDF file. Rows get their texts through a field callback that reads the current
 * item record, so the position of the item cursor decides what is printed. Kind 16 selects the
 * compensation rows; other kinds use the demand rows.
 */
#include "finance/letters/accountletterprint.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/odometertext.h"
#include "base/programerror.h"
#include "documents/print/bizform.h"
#include "documents/print/bizformmodul.h"
#include "documents/output/printdialog.h"
#include "documents/print/printvalues.h"
#include "documents/print/voucherprint.h"
#include "framework/appevents.h"
#include "framework/filehelpers.h"
#include "framework/ui/globaldata.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"

#include <QApplication>

#include <cmath>

namespace {

// Returned for a field name the resolver doesn't know, which keeps a misspelt name in a layout
// distinct from a field that is merely empty.
const QString alpErr = QStringLiteral("*ERR*");

// Null for a missing set as well as a missing column, so it also serves as the test for whether a
// query delivers an optional column.
const TField *alpField(TDataSet *set, const char *name)
{
    return set ? set->FindField(QString::fromLatin1(name)) : nullptr;
}

// A missing column reads as empty text, the same as an empty value.
QString alpText(TDataSet *set, const char *name)
{
    const TField *f = alpField(set, name);
    return f ? f->AsString().trimmed() : QString();
}

// A missing column reads as 0. Where that differs from a real zero, the caller has to test the
// column with alpField first.
double alpNumber(TDataSet *set, const char *name)
{
    const TField *f = alpField(set, name);
    return f ? f->AsFloat() : 0;
}

// The letter's document: the head, the items and the footer text being printed.
class ttbiz_form : public Tbiz_form
{
public:
    // Borrowed from the caller and never freed here. The head must be set before the first row is
    // added, because the field callback dereferences it unchecked.
    const THeadRec *head = nullptr;
    TDataSet *items = nullptr;
    // While this is null the FOOTER field resolves to empty text.
    TDataSet *footers = nullptr;
    int kind = 0;
    // Computed once before any row is added, since the calculation moves the same item cursor that
    // the rows read from.
    TLetterTotals totals;

    // Bridges the form engine to the free resolver function: it adds the document's own state and
    // current page number to the requested field name.
    QString get_field_value(const QString &field, const QString &, const QString &, int length, int decimals) override
    {
        return ResolveAccountLetterField(field, *head, items, footers, kind, totals, pageNumber, length, decimals);
    }
};

// The row names of one letter kind and direction.
struct TLetterRows
{
    // The order matters: alpRows fills these members by position, so a name inserted here must be
    // inserted at the same place in both of its lists.
    QString header, nextHeader, secondHeader, subject, item, itemHeader, footer, pageFooter, testNotice;
};

// For kind 16 the direction only changes the prefix: direction 2 gives "comp_header", any other
// gives "sup_comp_header". The test notice is shared by both directions. Demand letters have no
// second header, so that name stays empty.
TLetterRows alpRows(int kind, int direction)
{
    if (kind != 16)
        return {QStringLiteral("demand_header"), QStringLiteral("demand_header_next"), QString(),
                QStringLiteral("demand_subject"), QStringLiteral("demand_item"), QStringLiteral("demand_item_header"),
                QStringLiteral("demand_footer"), QStringLiteral("demand_footer_page"), QStringLiteral("demand_teszt")};
    const QString p = direction == 2 ? QStringLiteral("comp_") : QStringLiteral("sup_comp_");
    return {p + QStringLiteral("header"), p + QStringLiteral("header_next"), p + QStringLiteral("header_2"),
            p + QStringLiteral("subject"), p + QStringLiteral("item"), p + QStringLiteral("item_header"),
            p + QStringLiteral("footer"), p + QStringLiteral("footer_page"), QStringLiteral("comp_teszt")};
}

// Without the global data object the message is dropped, and the caller still ends its run.
void alpMessage(const QString &text)
{
    if (TZGlobalData::Instance())
        TZGlobalData::Instance()->ShowMessage(text);
}

// Runs a print-count procedure for the letter; the keys are the procedure's own.
void alpStepCount(const QString &procedure, const char *key, const QVariant &id, int layout)
{
    Tdata_mod *dm = PrintDataModule();
    if (!dm)
        return;
    TZRpcClientDBStoredProc sp;
    sp.SetSession(dm->GetAppSession());
    sp.SetStoredProcName(procedure);
    // The key's name and type differ between procedures: compensation letters pass a text under
    // "pguid", reminders a number under "pid".
    sp.ParamByName(QString::fromLatin1(key)).value = id;
    sp.ParamByName(QStringLiteral("pform_id")).value = layout;
    sp.ExecProc();
}

// One print run of either letter. stepCount runs when the document went out.
bool alpPrint(const THeadRec &head, TDataSet *items, int kind, const QString &pdfFile, bool printerIsDefault,
              bool directPrint, const std::function<void(int layout)> &stepCount)
{
    // Checked before anything else because the header fields and totals read from the items too;
    // an empty set is reported as a programming error, not as a user's mistake.
    if (!items || items->IsEmpty()) {
        ShowProgramError(QStringLiteral("Print_compensation programmer error: item query is empty!"));
        return false;
    }
    Tdata_mod *dm = PrintDataModule();
    if (!dm)
        return false;
    int language = head.languageId;
    int layout = 0;
    // A layout given by id wins over the prefix's default format. With layoutId 0 and
    // defaultFormatId 7 the lookup runs on 7; with both at 0 the user is told to set a default for
    // the prefix.
    if (head.layoutId > 0) {
        layout = PrintUnitLayout(head.layoutId, 0, language);
    } else if (head.defaultFormatId <= 0) {
        alpMessage(GetLangText(1000874, QStringLiteral("Please set the default format for the prefix \"%s\" in Prefix Editor !"))
                       .replace(QStringLiteral("%s"), head.prefix));
        return false;
    } else {
        layout = PrintUnitLayout(0, head.defaultFormatId, language);
    }
    // The lookup itself can come back without a layout, even for an id that was given; that ends
    // with the same message.
    if (layout <= 0) {
        alpMessage(GetLangText(1000874, QStringLiteral("Please set the default format for the prefix \"%s\" in Prefix Editor !"))
                       .replace(QStringLiteral("%s"), head.prefix));
        return false;
    }
    // The wait window names the copy: the first of the default layout, or the copy of a
    // layout given by id.
    TPrintWaitWindow wait;
    const QString preparing = GetLangText(1000902, QStringLiteral("Nyomtatás előkészítése"));
    wait.show(head.layoutId > 0 ? preparing + u' ' + GetLangText(1000913, QStringLiteral("Másolat"))
                                : preparing + QStringLiteral("  1") + GetLangText(1000905, QStringLiteral(". példány")));
    const TLetterRows rows = alpRows(kind, head.direction);
    bool result = false;
    // Stays null until the voucher has begun, so the cleanup at the end touches the shared module
    // only if this run got as far as using it.
    Tbiz_form_modul *modul = nullptr;
    try {
        ttbiz_form doc;
        doc.setParent(QApplication::activeWindow());
        doc.head = &head;
        doc.items = items;
        doc.kind = kind;
        // Besides the sums, this leaves the cursor on the first item, so header fields that read
        // an item column take the first record.
        doc.totals = ComputeLetterTotals(items, kind);
        if (!doc.begin_voucher(QString::number(layout), directPrint, printerIsDefault, true, true, rows.header,
                               rows.nextHeader, rows.itemHeader, rows.pageFooter, rows.pageFooter,
                               dm->GetAssignedPrinterIndex(4, QString()), 0, 0))
            return false;
        modul = Tbiz_form_modul::Instance();
        // Collects the rows that must stay together at the end: the last item, the footer and the
        // prefix's footers.
        TBiz_group group(&doc);
        doc.add_row(rows.header);
        // Compensation letters print the subject ahead of the items, demand letters after them.
        // The second header is left out when customer and supplier are the same partner.
        if (kind == 16) {
            if (head.customerId != head.supplierId)
                doc.add_row(rows.secondHeader);
            doc.add_row(rows.subject);
        }
        if (PrintSysFlag("istestsys"))
            doc.add_row(rows.testNotice);
        doc.alternateRowColour = PrintSysFlag("biz_row_color");
        // Each row is added while its record is current, because the callback reads the values
        // from the cursor. With three items the group is attached at record 3; with a single item
        // it is attached at once.
        for (items->First(); !items->Eof(); items->Next()) {
            // The last item and the closing group stay on one page.
            if (items->RecNo() >= items->RecordCount())
                doc.group = &group;
            doc.add_row(rows.item, 0, true);
        }
        if (kind != 16)
            doc.add_row(rows.subject);
        group.add(rows.footer);
        AddPrefixFooters(doc, group, kind, rows.footer, head.prefix, doc.footers);
        // Detached before the flush, so the rows added from here on go to the document and not
        // back into the group. Last page mode is also switched on first, so that it already
        // applies to the flushed rows.
        doc.group = nullptr;
        doc.alternateRowColour = false;
        doc.lastPageMode = true;
        group.flush();
        if (doc.lastFootHeight != 0)
            doc.add_row(doc.lastPageFoot, doc.lastFootHeight);
        // The PDF branch doesn't step the print count; only the printer branch does, and only
        // after do_print reports success.
        if (!pdfFile.isEmpty() && modul) {
            modul->NoPageBreaks = false;
            modul->QuickRep1().Invalidate();
            // A file that cannot be written leaves the choice to the user, with the name.
            if (!SaveReportAsPdf(modul->QuickRep1(), pdfFile))
                doc.do_print(0, pdfFile, QString());
            result = true;
        } else if (doc.do_print(0, QString(), QString())) {
            stepCount(layout);
            result = true;
        }
    } catch (const Exception &e) {
        // The exception goes to the application's event list under a fixed sender name, and the
        // caller just sees false. The print count is stepped inside the same try block, so its
        // errors arrive here too.
        QObject sender;
        sender.setObjectName(QStringLiteral("Sender: print_cus_account.do_print_cus_account"));
        TZAppEventsList::HandleException(&sender, e);
        result = false;
    }
    // The module is a shared instance, so rows left in its list would still be there for the next
    // document. Clearing sits after the catch so that it also runs when printing threw.
    if (modul)
        modul->RowsToPrint().clear();
    return result;
}

} // namespace

// Copies the own company's data and the user's mobile and position. The user's name, email and
// phone come from FillLetterHeadPartner, so a complete contact block needs both calls. Without a
// data module the head stays as it was.
void FillLetterHeadSession(THeadRec &head)
{
    Tdata_mod *dm = PrintDataModule();
    if (!dm)
        return;
    const TOwnSiteData &own = dm->OwnSiteData();
    head.ownName = own.name;
    head.ownPhone = own.phone;
    head.ownCity = own.city;
    head.ownPostcode = own.postcode;
    head.ownAddress = own.address;
    head.ownTaxNumber = own.tax_number;
    head.ownRegistrationNumber = own.corporate_registration_number;
    head.bankName = own.default_bank_name;
    head.bankAccountNumber = own.default_bank_account_number;
    head.iban = own.default_bank_iban_number;
    head.swift = own.default_bank_swift_code;
    const TLoggedUserData &user = dm->LoggedUserData();
    head.contactMobile = user.mobile;
    head.contactPosition = user.positon;
}

void FillLetterHeadPartner(THeadRec &head, int customerId)
{
    Tdata_mod *dm = PrintDataModule();
    if (!dm)
        return;
    const TLoggedUserData &user = dm->LoggedUserData();
    head.contactName = user.displayname;
    head.contactEmail = user.email;
    head.contactPhone = user.phone;
    head.customerId = customerId;
    // The contact fields and the id are already set at this point; without a valid partner the
    // customer's name and address fields keep their previous values.
    if (customerId <= 0)
        return;
    const QVariant partner = dm->GetAppSession()->Call(QStringLiteral("Ares.GetCustomerDataByCusID"), {customerId});
    // A key missing from the reply reads as empty text. The key names, including "addres", must
    // match the reply's spelling.
    const auto read = [&partner](const char *key) { return JsonReadStr(partner, QLatin1String(key), QString(), false); };
    head.customerName = read("name");
    head.customerCity = read("city");
    head.customerPostcode = read("postal_code");
    head.customerAddress = read("addres");
    // The country code stands in when the reply has no country name.
    head.customerCountry = read("cus_country").isEmpty() ? read("cus_country_code") : read("cus_country");
    head.customerKshIco = read("ksh_ico");
    head.customerCessnum = read("vatnum");
}

// For kind 16 both sides of the settlement are summed as absolute values and then halved. Customer
// rows of 100 and 50 against a type 2 row of -150 give (100 + 50 + 150) / 2 = 150, with sides of
// 150 and -150. Kind 10 adds up the open amounts; for other kinds, or without a data set, all
// totals are 0.
TLetterTotals ComputeLetterTotals(TDataSet *items, int kind)
{
    TLetterTotals t;
    if (!items)
        return t;
    for (items->First(); !items->Eof(); items->Next()) {
        if (kind == 16) {
            const double value = alpNumber(items, "COMP_VALUE");
            t.total += std::fabs(value);
            if (alpNumber(items, "CUSTOMER_ACCOUNT_TYPE_ID") == 2)
                t.supplierSide += value;
            else
                t.customerSide += value;
        } else if (kind == 10) {
            t.total += alpNumber(items, "OSSZ_CURR");
        }
    }
    if (kind == 16)
        t.total /= 2;
    // Nonzero only if at least one side is zero: the example with 150 and -150 gives 0, while a
    // kind 10 letter has no sides and gets its full total.
    t.relation = t.supplierSide == 0 || t.customerSide == 0 ? t.total : 0;
    // Rewinds the cursor for the caller, which goes on to print header rows from the current
    // record.
    items->First();
    return t;
}

// Looks in the head's plain texts first, then tries the computed and item fields one by one, and
// ends with the error mark. Names are compared in upper case, so a layout may write them in any
// case.
QString ResolveAccountLetterField(const QString &field, const THeadRec &head, TDataSet *items, TDataSet *footer,
                                  int kind, const TLetterTotals &totals, int pageNumber, int digits, int precision)
{
    Q_UNUSED(digits);
    const TFormatSettings formats = TFormatSettings::Current();
    const auto number = [&](double value) { return PrintMoney(value, precision, formats); };
    const auto optional = [&](const char *column) { return alpField(items, column) ? alpText(items, column) : QString(); };
    const QString f = field.toUpper();
    // BIZONYLAT_KOD is listed with an empty value on purpose of lookup: the name counts as known
    // and prints blank instead of the error mark.
    const QHash<QString, QString> plain = {
        {QStringLiteral("DOCUMENT_MEMO"), head.memo},
        {QStringLiteral("DOCUMENT_NUMBER"), head.documentNumber},
        {QStringLiteral("SUBJECT"), head.subject},
        {QStringLiteral("OWN_COMPANY_NAME"), head.ownName},
        {QStringLiteral("OWN_COMPANY_PHONE"), head.ownPhone},
        {QStringLiteral("OWN_COMPANY_CITY"), head.ownCity},
        {QStringLiteral("OWN_COMPANY_ADDRESS"), head.ownAddress},
        {QStringLiteral("OWN_COMPANY_POSTCODE"), head.ownPostcode},
        {QStringLiteral("OWN_COMPANY_ICO"), head.ownRegistrationNumber},
        {QStringLiteral("OWN_COMPANY_VAT"), head.ownTaxNumber},
        {QStringLiteral("BANK_NAME"), head.bankName.trimmed()},
        {QStringLiteral("BANK_ACCOUNT_NUMBER"), head.bankAccountNumber.trimmed()},
        {QStringLiteral("IBAN_NUMBER"), head.iban.trimmed()},
        {QStringLiteral("SWIFT_CODE"), head.swift.trimmed()},
        {QStringLiteral("CUS_NAME"), head.customerName},
        {QStringLiteral("CUS_CITY"), head.customerCity},
        {QStringLiteral("CUS_ADDRESS"), head.customerAddress},
        {QStringLiteral("CUS_POSTCODE"), head.customerPostcode},
        {QStringLiteral("CUS_KSH_ICO"), head.customerKshIco},
        {QStringLiteral("CUS_CESSNUM"), head.customerCessnum},
        {QStringLiteral("SUP_NAME"), head.supplierName},
        {QStringLiteral("SUP_CITY"), head.supplierCity},
        {QStringLiteral("SUP_ADDRESS"), head.supplierAddress},
        {QStringLiteral("SUP_POSTCODE"), head.supplierPostcode},
        {QStringLiteral("SUP_KSH_ICO"), head.supplierKshIco},
        {QStringLiteral("SUP_CESSNUM"), head.supplierCessnum},
        {QStringLiteral("CUS_LINK_NAME"), head.contactName},
        {QStringLiteral("CUS_LINK_MAIL"), head.contactEmail},
        {QStringLiteral("CUS_LINK_TEL"), head.contactPhone},
        {QStringLiteral("CUS_LINK_MOBIL"), head.contactMobile},
        {QStringLiteral("CUS_LINK_POSITION"), head.contactPosition},
        {QStringLiteral("BIZONYLAT_KOD"), QString()},
    };
    if (const auto it = plain.constFind(f); it != plain.constEnd())
        return it.value();
    if (f == QLatin1String("DOCUMENT_DATE"))
        return PrintDate(head.documentDate, formats);
    // DOCUMENT_NUM is the number of the current item's document, whereas DOCUMENT_NUMBER above is
    // the number of the letter itself.
    if (f == QLatin1String("DOCUMENT_NUM"))
        return alpText(items, "DOCUMENT_NUMBER");
    if (f == QLatin1String("VARIABLE_SYMBOL"))
        return alpText(items, "VARIABLE_SYMBOL");
    if (f == QLatin1String("DEADLINE_DATE")) {
        // A missing column, a null and an invalid date all print as blank.
        const TField *d = alpField(items, "PAYMENT_DEADLINE_DATE");
        return d && !d->IsNull() && d->AsDateTime().isValid() ? PrintDate(d->AsDateTime(), formats) : QString();
    }
    if (f == QLatin1String("DOCUMENT_VALUE"))
        return number(alpNumber(items, "DOCUMENT_AMOUNT_CURR"));
    // Kind 16 has the settled value in its own column. For other kinds it is derived as the
    // document's amount less what is still open: 100 with 30 open prints 70.
    if (f == QLatin1String("COMP_VALUE"))
        return number(kind == 16 ? alpNumber(items, "COMP_VALUE")
                                 : alpNumber(items, "DOCUMENT_AMOUNT_CURR") - alpNumber(items, "OSSZ_CURR"));
    if (f == QLatin1String("DOC_TO_BE_PAY"))
        return number(alpNumber(items, "OSSZ_CURR"));
    // An item in the home currency shows that currency's name; any other shows its ISO code. Codes
    // are compared trimmed and without regard to case.
    if (f == QLatin1String("TETEL_DEVNEM")) {
        const TCurrencyData *home = PrintDataModule() ? &PrintDataModule()->DefaultCurrencyData() : nullptr;
        const QString iso = alpText(items, "CURRENCY_ISO_CODE");
        if (home && iso.compare(home->currency_iso_code.trimmed(), Qt::CaseInsensitive) == 0)
            return home->currency_name;
        return iso;
    }
    if (f == QLatin1String("DOC_TYPE")) {
        // The sign is read the other way round on supplier rows: 50 is a credit on a customer row
        // but a debit on a type 2 row, and -50 on a type 2 row is a credit. Zero counts as not
        // positive, so it is a debit on a customer row. Supplier rows are recognised only if the
        // query has the COMP_LETTER_HEAD_ID column.
        const bool credit = alpNumber(items, "COMP_VALUE_CURR") > 0;
        const bool supplierRow =
            alpField(items, "COMP_LETTER_HEAD_ID") && alpNumber(items, "CUSTOMER_ACCOUNT_TYPE_ID") == 2;
        return credit != supplierRow ? GetLangText(1011980, QStringLiteral("Credit"))
                                     : GetLangText(1005803, QStringLiteral("Debit"));
    }
    // This and the other optional columns print blank when the query doesn't deliver them.
    if (f == QLatin1String("GK_RENDSZAM"))
        return optional("RENDSZ");
    if (f == QLatin1String("KARSZAM"))
        return optional("KARSZAM");
    if (f == QLatin1String("MUNKALAPSZAM"))
        return optional("WKF_NO");
    // The column is tested first because a missing one would otherwise read as 0 and be printed as
    // an odometer reading.
    if (f == QLatin1String("GK_FUTOTTKM"))
        return alpField(items, "CAR_KM") ? qiro::OdometerText(alpNumber(items, "CAR_KM")) : QString();
    if (f == QLatin1String("ORDER_NUMBER"))
        return optional("ORDER_NUMBER");
    if (f == QLatin1String("COMP_TOTAL"))
        return number(totals.total);
    if (f == QLatin1String("COMP_TOTAL_SUP"))
        return number(totals.supplierSide);
    if (f == QLatin1String("COMP_TOTAL_CUS"))
        return number(totals.customerSide);
    if (f == QLatin1String("COMP_TOTAL_REL"))
        return number(totals.relation);
    // Blank on the first page and "#lap#2" on the second; LAPSZAM1 gives the number on page 1 as
    // well.
    if (f == QLatin1String("LAPSZAM"))
        return pageNumber <= 1 ? QString() : QStringLiteral("#lap#") + QString::number(pageNumber);
    if (f == QLatin1String("LAPSZAM1"))
        return QStringLiteral("#lap#") + QString::number(pageNumber);
    if (f == QLatin1String("VERSION"))
        return GetVersionString(QString());
    if (f == QLatin1String("FOOTER"))
        return alpText(footer, "DESCRIPTION");
    return alpErr;
}

bool PrintCompensationLetter(const THeadRec &head, TDataSet *items, int kind, bool printerIsDefault,
                             bool directPrint, double difference, const QString &letterGuid)
{
    Q_UNUSED(difference);
    // The empty file name sends the run down the printer branch, so a letter that went out is
    // counted under its guid with the layout actually used.
    return alpPrint(head, items, kind, QString(), printerIsDefault, directPrint, [&](int layout) {
        alpStepCount(QStringLiteral("STEP_COMP_LETTER_PRINT_COUNT"), "pguid", letterGuid, layout);
    });
}

bool PrintReminderLetter(const THeadRec &head, TDataSet *items, int kind, const QString &pdfFile,
                         bool printerIsDefault, bool directPrint, int unused1, int unused2, int reminderHeadId)
{
    Q_UNUSED(unused1);
    Q_UNUSED(unused2);
    int headId = reminderHeadId;
    // If the items carry the head's id, the value from the first item replaces the argument: with
    // 5 passed in and 12 in the column, 12 is counted.
    if (items && !items->IsEmpty() && alpField(items, "ert_fej_id")) {
        items->First();
        headId = int(alpNumber(items, "ert_fej_id"));
    }
    return alpPrint(head, items, kind, pdfFile, printerIsDefault, directPrint, [&](int layout) {
        // Without a positive head id there is nothing to count against, so the letter prints and
        // the procedure isn't called.
        if (headId > 0)
            alpStepCount(QStringLiteral("STEP_ERT_FEJ_PRINT_COUNT"), "pid", headId, layout);
    });
}
