#include "documents/print/invoiceprint.h"
#include "shell/runslot.h"

#include "base/advutils.h"
#include "base/datetext.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/numbertext.h"
#include "base/odometertext.h"
#include "base/programerror.h"
#include "documents/output/browserform.h"
#include "documents/output/printerbackend.h"
#include "documents/output/printdialog.h"
#include "documents/output/warrantyprint.h"
#include "documents/print/bizformmodul.h"
#include "documents/print/invoicevehicles.h"
#include "documents/print/printvalues.h"
#include "framework/amounts.h"
#include "framework/mailmessage.h"
#include "framework/vatreasons.h"
#include "framework/ui/globaldata.h"
#include "framework/zizengine.h"
#include "base/conversions.h"
#include "rpc/clientidentity.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/zizdm.h"

#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSaveFile>

#include <cmath>

namespace {

const QString ipErr = QStringLiteral("*ERR*");

const char *const ipSetNames[] = {"q_head",       "q_item",       "q_deposit",          "q_vat_sum",
                                  "q_ugk_data",   "q_hgk_data",   "q_gk_extra",         "q_vhc_seria_detail",
                                  "q_vhc_extra_detail", "q_inv_footer", "q_lend_details", "q_warranty_rtf"};

QString ipSysText(const char *code)
{
    Tdata_mod *dm = PrintDataModule();
    return dm ? dm->GetSysParamStr(QString::fromLatin1(code)) : QString();
}

void ipMessage(const QString &text)
{
    if (Logger)
        Logger->SafeLogSource(qiro::LevelWarning, QStringLiteral("print_invoice"), text);
    if (TZGlobalData::Instance())
        TZGlobalData::Instance()->ShowMessage(text);
}

bool ipAsk(const QString &text)
{
    return TZGlobalData::Instance() &&
           TZGlobalData::Instance()->MessageDlg(text, mtConfirmation, mbYes | mbNo) == mrYes;
}

// A text of the "INVOICE_HEADERS" master data in one language; the default when the
// installation has no translation of it.
QString ipHeaderIn(int id, int language, const QString &defaultText)
{
    QString text;
    if (Tdata_mod *dm = PrintDataModule())
        dm->GetLingualText(QStringLiteral("INVOICE_HEADERS"), id, language, QString(), false, text);
    return text.isEmpty() ? defaultText : text;
}

int ipDefaultLanguage()
{
    Tdata_mod *dm = PrintDataModule();
    return dm ? dm->GetDefLangIndex() + 1 : 1;
}

QString ipMoney(const TInvoicePrintData &d, double value, int decimals)
{
    return PrintMoney(value, decimals, d.formats);
}

QString ipDate(const TInvoicePrintData &d, const QVariant &v)
{
    return PrintDate(v, d.formats);
}

QString ipNumberText(double v)
{
    return PrintNumber(v);
}

QString ipTrimTrailing(QString text, QChar c)
{
    while (text.endsWith(c))
        text.chop(1);
    return text;
}

} // namespace

// --- The data ------------------------------------------------------------------------

struct TInvoicePrintData::Sets
{
    QHash<QString, std::shared_ptr<TZRpcClientDBDataset>> sets;
};

TInvoicePrintData::TInvoicePrintData() : m_sets(std::make_unique<Sets>())
{
    Reset();
}

TInvoicePrintData::~TInvoicePrintData() = default;

TInvoicePrintData &TInvoicePrintData::Instance()
{
    static TInvoicePrintData data;
    return data;
}

void TInvoicePrintData::Reset()
{
    m_sets->sets.clear();
    for (const char *name : ipSetNames)
        m_sets->sets.insert(QString::fromLatin1(name), std::make_shared<TZRpcClientDBDataset>());
    reply = QVariant();
    for (VatRec &v : vatSummary)
        v = VatRec();
    vatListNet = vatListVat = vatListGross = 0;
    proforma = receiptVoucher = authorityFeeSeen = false;
    invoiceType = 0;
    notFordSuppliers.clear();
    newVehicle = usedVehicle = VehicleRec();
    firstInstall = QVariant();
    extrasText.clear();
    nonMarketingMark.clear();
    marketingMark.clear();
    leaseCustomer.clear();
    lendValues.clear();
    printedVehicles.clear();
    formats = TFormatSettings::Current();
}

void TInvoicePrintData::LoadReply(const QVariant &r, QStringList *missing)
{
    reply = r;
    // A result set of the reply, or false when the reply has none of that name.
    const auto load = [&](const QString &name) {
        const QVariant set = JsonReadVar(r, name);
        if (set.isNull() || !qiro::holdsDocument(set) || qiro::documentOf(set).value(QStringLiteral("cols")).isNull())
            return false;
        auto ds = std::make_shared<TZRpcClientDBDataset>();
        ds->LoadJsonResult(set);
        ds->First();
        m_sets->sets.insert(name, ds);
        return true;
    };
    for (const char *n : ipSetNames)
        if (!load(QString::fromLatin1(n)) && missing)
            *missing << QString::fromLatin1(n);
    // The Czech electronic sales record comes only where there is one.
    load(QStringLiteral("q_cz_eet_data"));
    const QVariant suppliers = JsonReadVar(r, QStringLiteral("notfordsuppliers"));
    for (int i = 0; i < JsonCount(suppliers); ++i) {
        QVariant item;
        JsonGetItem(suppliers, i, item);
        notFordSuppliers << item.toString();
    }
}

TZRpcClientDBDataset *TInvoicePrintData::Set(const QString &name) const
{
    return m_sets->sets.value(name).get();
}

bool TInvoicePrintData::HasColumn(const QString &set, const QString &column) const
{
    TZRpcClientDBDataset *ds = Set(set);
    return ds && ds->Active() && ds->FindField(column);
}

QVariant TInvoicePrintData::Value(const QString &set, const QString &column) const
{
    TZRpcClientDBDataset *ds = Set(set);
    if (!ds || !ds->Active() || ds->IsEmpty())
        return QVariant();
    const TField *f = ds->FindField(column);
    return f ? f->Value() : QVariant();
}

QString TInvoicePrintData::Text(const QString &set, const QString &column, bool trimmed) const
{
    const QString t = Value(set, column).toString();
    return trimmed ? t.trimmed() : t;
}

double TInvoicePrintData::Number(const QString &set, const QString &column) const
{
    return Value(set, column).toDouble();
}

namespace {

QString ipBankAccount(const TInvoicePrintData &d)
{
    if (d.HeadNumber(QStringLiteral("bank_id")) != 0)
        return d.HeadText(QStringLiteral("bank_account"));
    Tdata_mod *dm = PrintDataModule();
    return dm ? dm->OwnSiteData().default_bank_account_number : QString();
}

QString ipBankName(const TInvoicePrintData &d)
{
    if (d.HeadNumber(QStringLiteral("bank_id")) != 0)
        return d.HeadText(QStringLiteral("bank_name"));
    Tdata_mod *dm = PrintDataModule();
    return dm ? dm->OwnSiteData().default_bank_name : QString();
}

} // namespace

QString InvoiceWorkFolder()
{
    const QString base = qiro::PrivateTempFolder();
    if (base.isEmpty())
        return QString();
    const QString folder = base + QStringLiteral("invoices/");
    return qiro::ForcePrivateDirectories(folder) ? folder : QString();
}

QString InvoiceWorkFolderLock()
{
    const QString folder = InvoiceWorkFolder();
    return folder.isEmpty() ? QString() : QDir::cleanPath(folder) + QStringLiteral(".lock");
}

void ClearInvoiceTempFolder()
{
    const QString folder = InvoiceWorkFolder();
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
}

QVariant BuildInvoicePrintRequest(int invoiceId, bool workOrderCopy, const QVariant &correction)
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("inv_id"), invoiceId);
    JsonPut(doc, QStringLiteral("dateformat"), TFormatSettings::Current().ShortDateFormat);
    JsonPut(doc, QStringLiteral("pcomputer"), GetWindowsComputerName());
    JsonPut(doc, QStringLiteral("pusername"), GetWindowsUserName());
    JsonPut(doc, QStringLiteral("invoice_correction_for_print"), correction);
    JsonPut(doc, QStringLiteral("shipmentnostr"), GetLangText(1002368, QStringLiteral("Szállítólevél szám")));
    QString brand;
    if (Tdata_mod *dm = PrintDataModule())
        brand = dm->CurrentBrandName().toUpper();
    JsonPut(doc, QStringLiteral("akt_brand"), brand);
    if (workOrderCopy)
        JsonPut(doc, QStringLiteral("print_workform_copy"), QStringLiteral("y"));
    return doc;
}

// --- The fields ------------------------------------------------------------------------

QString InvoiceHeaderText(const TInvoicePrintData &d, int id, const QString &defaultText)
{
    const int language = int(d.HeadNumber(QStringLiteral("inv_lang_id")));
    const int def = ipDefaultLanguage();
    if (language == 0 || language == def)
        return ipHeaderIn(id, def, defaultText);
    return ipHeaderIn(id, def, defaultText) + QLatin1Char('/') + ipHeaderIn(id, language, defaultText);
}

void FillVatSummary(TInvoicePrintData &d, int decimals, int vatDecimals)
{
    for (auto &v : d.vatSummary)
        v = TInvoicePrintData::VatRec();
    TZRpcClientDBDataset *vat = d.Set(QStringLiteral("q_vat_sum"));
    if (!vat || !vat->Active())
        return;
    const int mark = vat->RecNo();
    vat->First();
    // Room for four rates: a fifth row is left out.
    for (int k = 0; k < 4 && !vat->Eof(); ++k, vat->Next()) {
        const QString s = QStringLiteral("q_vat_sum");
        d.vatSummary[k].name = d.Text(s, QStringLiteral("afanev"));
        d.vatSummary[k].base = ipMoney(d, d.Number(s, QStringLiteral("tinv_value")), decimals);
        d.vatSummary[k].gross = ipMoney(d, d.Number(s, QStringLiteral("tbrutto")), decimals);
        d.vatSummary[k].vat = ipMoney(d, d.Number(s, QStringLiteral("ttax_value")), vatDecimals);
    }
    vat->MoveBy(mark - vat->RecNo());
}

namespace {

// What a field of the invoice is read from: the run's data, the document being laid out
// and the placeholder's own decimals, with the readers every family of fields shares.
struct IpField
{
    IpField(TInvoicePrintData &data, Tbiz_form &document, int placeholderDecimals)
        : d(data), doc(document), decimals(placeholderDecimals),
          currDec(int(data.HeadNumber(QStringLiteral("curr_decimal")))),
          taxDec(int(data.HeadNumber(QStringLiteral("tax_dec")))),
          language(int(data.HeadNumber(QStringLiteral("inv_lang_id")))), locality(data.locality),
          privatePerson(head("cus_firm_flg").isEmpty()),
          hidden(data.HasColumn(I, QStringLiteral("lst_hide")) &&
                 item("lst_hide").toUpper() == QLatin1String("Y")),
          notItemCurrency(PrintSysFlag("not_print_inv_item_dev"))
    {}

    TInvoicePrintData &d;
    Tbiz_form &doc;
    const int decimals;
    const QString H = QStringLiteral("q_head"), I = QStringLiteral("q_item"), V = QStringLiteral("q_vat_sum");
    const int currDec, taxDec, language;
    const QString locality;
    const bool privatePerson, hidden, notItemCurrency;

    QString head(const char *c) const { return d.HeadText(QString::fromLatin1(c)); }
    QString headRaw(const char *c) const { return d.Text(H, QString::fromLatin1(c), false); }
    QString item(const char *c) const { return d.Text(I, QString::fromLatin1(c)); }
    QString itemIf(const char *c) const
    {
        return d.HasColumn(I, QString::fromLatin1(c)) ? item(c) : QString();
    }
    QString money(double v) const { return ipMoney(d, v, currDec); }
    QString vatMoney(double v) const { return ipMoney(d, v, taxDec); }
    QString labelMoney(double v) const { return ipMoney(d, v, decimals); }
    QString header(int id, const QString &defaultText) const { return InvoiceHeaderText(d, id, defaultText); }
    // A VAT row in a third currency (its language's) names it; its amounts are in it.
    bool vatRowOtherCurrency() const
    {
        const QString code = d.Text(V, QStringLiteral("lang_code"));
        return !code.isEmpty() && code != head("curr_iso_code");
    }
    QString vatRowHomeAmount(const char *other, const char *home) const
    {
        if (vatRowOtherCurrency())
            return ipMoney(d, d.Number(V, QString::fromLatin1(other)), 0);
        Tdata_mod *dm = PrintDataModule();
        return ipMoney(d, d.Number(V, QString::fromLatin1(home)),
                       dm ? dm->DefaultCurrencyData().currency_decimal : 0);
    }
    QString buyerName() const
    {
        return head("cus_title").isEmpty() ? head("cus_name")
                                           : head("cus_title") + QLatin1Char(' ') + head("cus_name");
    }
    QString bankAccount() const { return ipBankAccount(d); }
    QString bankName() const { return ipBankName(d); }
    QString postal(const char *postColumn, const char *ownColumn) const
    {
        const bool anyPost = !head("post_cus_postcode").isEmpty() || !head("post_cus_address").isEmpty() ||
                             !head("post_cus_city").isEmpty();
        return anyPost ? head(postColumn) : head(ownColumn);
    }
    static QString homeCurrency()
    {
        Tdata_mod *dm = PrintDataModule();
        return dm ? dm->DefaultCurrencyData().currency_iso_code : QString();
    }
    // An excise item shows its excise data, other items their statistical number.
    QString exciseOrKsh(const char *excise, const char *ksh) const
    {
        if (d.HeadNumber(QStringLiteral("excise_voucher")) > 0 && !itemIf("excise_code").isEmpty())
            return item(excise);
        return PrintSysFlag("use_KSH") && d.HasColumn(I, QString::fromLatin1(ksh)) ? item(ksh)
                                                                                   : QStringLiteral("     ");
    }
};

using IpFieldTable = QHash<QString, QString (*)(const IpField &)>;

// The document, its numbers, dates and captions.
void ipDocumentFields(IpFieldTable &t)
{
    t.insert({
        {QStringLiteral("SZLA_FEJ"),
         [](const IpField &c) { return JsonReadStr(c.d.reply, QStringLiteral("headname")); }},
        {QStringLiteral("SZLA_FEJ_E"),
         [](const IpField &c) { return JsonReadStr(c.d.reply, QStringLiteral("headname_e")); }},
        {QStringLiteral("ELOLEG_STR"),
         [](const IpField &c) {
             return c.d.invoiceType == 13 ? ipHeaderIn(1011310, c.language, QStringLiteral("Végszámla"))
                                          : ipHeaderIn(1003506, c.language, QStringLiteral("Előlegszámla"));
         }},
        {QStringLiteral("SZAMLA_SZAMA"), [](const IpField &c) { return c.head("invoice_number"); }},
        {QStringLiteral("RECEIPT_CASHIER_NUMBER"),
         [](const IpField &c) { return c.head("cashier_document_number"); }},
        {QStringLiteral("FILING_NUMBER"), [](const IpField &c) { return c.headRaw("filing_number"); }},
        {QStringLiteral("STOCK_VOUCHER"),
         [](const IpField &c) -> QString {
             TZRpcClientDBDataset *items = c.d.items();
             if (!items || !items->FindField(QStringLiteral("stock_voucher")))
                 return QString();
             const TField *f = items->FindField(QStringLiteral("stock_voucher"));
             for (int p = 0; p < items->RecordCount(); ++p) {
                 const QString v = items->ValueAt(p, f).toString().trimmed();
                 if (!v.isEmpty())
                     return v;
             }
             return QString();
         }},
        {QStringLiteral("FIZMOD"), [](const IpField &c) { return c.head("paytype"); }},
        {QStringLiteral("FIZHDAT"),
         [](const IpField &c) { return ipDate(c.d, c.d.Value(c.H, QStringLiteral("deadline"))); }},
        {QStringLiteral("TELJDAT"),
         [](const IpField &c) {
             if (!c.head("elolegszla").isEmpty() &&
                 JsonReadStr(c.d.reply, QStringLiteral("eloleg_fizetve")).isEmpty() &&
                 int(c.d.HeadNumber(QStringLiteral("ptype_type"))) == 2 &&
                 !PrintSysFlag("dep_inv_performdate_always_fill"))
                 return c.header(1002358, QStringLiteral("Előleg"));
             return ipDate(c.d, c.d.Value(c.H, QStringLiteral("perform_date")));
         }},
        {QStringLiteral("TELJDAT_P6"),
         [](const IpField &c) {
             const QDateTime t = c.d.Value(c.H, QStringLiteral("perform_date")).toDateTime();
             return t.isValid() ? ipDate(c.d, t.addMonths(6)) : QString();
         }},
        {QStringLiteral("CAR_ARRIVED"),
         [](const IpField &c) { return ipDate(c.d, c.d.Value(c.H, QStringLiteral("car_arrived"))); }},
        {QStringLiteral("VATDATE"),
         [](const IpField &c) { return ipDate(c.d, c.d.Value(c.H, QStringLiteral("vat_date"))); }},
        {QStringLiteral("KELTDAT"),
         [](const IpField &c) { return ipDate(c.d, c.d.Value(c.H, QStringLiteral("cre_date"))); }},
        {QStringLiteral("EGYEB_ADATOK1"), [](const IpField &c) { return c.headRaw("memo"); }},
        {QStringLiteral("EGYEB_ADATOK2"),
         [](const IpField &c) {
             const QString orig = c.head("ST_ORIG_INV_NUMBER");
             if (!orig.isEmpty())
                 return c.header(1002356, QStringLiteral("Eredeti számla")) + QLatin1Char(' ') + orig;
             if (c.d.invoiceType == 9 &&
                 c.d.Number(QStringLiteral("q_hgk_data"), QStringLiteral("VAT_TYPE")) == 1) {
                 const QVariant perform = c.d.Value(c.H, QStringLiteral("perform_date"));
                 const int year = perform.toDate().isValid()
                                      ? perform.toDate().year()
                                      : QDate::fromString(perform.toString().left(10), Qt::ISODate).year();
                 return year > 2007
                            ? QString()
                            : c.header(1002357, QStringLiteral("Különbözeti adózás - használt cikkek"));
             }
             return QString();
         }},
        {QStringLiteral("ST_ORIG_INV_NUMBER"), [](const IpField &c) { return c.head("ST_ORIG_INV_NUMBER"); }},
        {QStringLiteral("DELEGAT"), [](const IpField &c) { return c.headRaw("delegat"); }},
        {QStringLiteral("MUNKALAPSZAM"), [](const IpField &c) { return c.head("WKF_PREFIX"); }},
        {QStringLiteral("MUNKAFELVEVO"), [](const IpField &c) { return c.headRaw("ADVISOR_NAME"); }},
        {QStringLiteral("ORDER_NUMBER"), [](const IpField &c) { return c.head("order_no"); }},
        {QStringLiteral("LAPSZAM"),
         [](const IpField &c) {
             return c.doc.pageNumber <= 1 ? QString()
                                          : QStringLiteral("#lap#") + QString::number(c.doc.pageNumber);
         }},
        {QStringLiteral("LAPSZAM1"),
         [](const IpField &c) { return QStringLiteral("#lap#") + QString::number(c.doc.pageNumber); }},
        {QStringLiteral("footer_string"), [](const IpField &c) { return c.headRaw("footer_String"); }},
        {QStringLiteral("CAPITAL_SOCIAL"),
         [](const IpField &) { return ipSysText("site_capital_social_value"); }},
        {QStringLiteral("LEMONDO_EMAIL"), [](const IpField &) { return ipSysText("undo_e_mail"); }},
        {QStringLiteral("BIZONYLAT_KOD"), [](const IpField &) { return QString(); }},
        {QStringLiteral("MENUSZAM"), [](const IpField &) { return QString(); }},
        {QStringLiteral("BIZT_SZOV1"), [](const IpField &) { return QStringLiteral(" "); }},
        {QStringLiteral("Fizetendo"),
         [](const IpField &c) {
             return c.d.HeadNumber(QStringLiteral("insurance_ver_id")) != 0
                        ? c.header(1005545, QStringLiteral("Ügyfél fizet"))
                        : c.header(1005544, QStringLiteral("Fizetendő"));
         }},
        {QStringLiteral("UGYFEL_FIZET"),
         [](const IpField &c) {
             TZRpcClientDBDataset *dep = c.d.Set(QStringLiteral("q_deposit"));
             return (dep && dep->Active() && !dep->IsEmpty()) || c.d.authorityFeeSeen
                        ? c.header(1005546, QStringLiteral("Fizetendő különbözet"))
                        : c.header(1005545, QStringLiteral("Ügyfél fizet"));
         }},
        {QStringLiteral("PELDANYSZOVEG"), [](const IpField &) { return ipErr; }},
        {QStringLiteral("SUM_COPYTEXT"), [](const IpField &) { return ipErr; }},
        {QStringLiteral("AKT_COPYTEXT"), [](const IpField &) { return QString(); }},
    });
}

// The buyer, its addresses and contact person.
void ipBuyerFields(IpFieldTable &t)
{
    t.insert({
        {QStringLiteral("VEVO_NEVE"), [](const IpField &c) { return c.buyerName(); }},
        {QStringLiteral("VEVO_IRSZ"), [](const IpField &c) { return c.head("cus_postcode"); }},
        {QStringLiteral("VEVO_UTCA"), [](const IpField &c) { return c.head("cus_address"); }},
        {QStringLiteral("VEVO_VAROS"), [](const IpField &c) { return c.head("city"); }},
        {QStringLiteral("VEVO_MEGYE"), [](const IpField &c) { return c.head("county"); }},
        {QStringLiteral("VEVO_TEL"), [](const IpField &c) { return c.head("cus_tel"); }},
        {QStringLiteral("VEVO_ADOSZAM"),
         [](const IpField &c) {
             return c.privatePerson && c.locality == QLatin1String("RO") ? c.head("Person_Number")
                                                                         : c.head("cus_cessnum");
         }},
        {QStringLiteral("VEVO_EUSZAM"), [](const IpField &c) { return c.head("CUS_EU_CESSNUM"); }},
        {QStringLiteral("VEVO_KSH_ICO"),
         [](const IpField &c) {
             return c.privatePerson && c.locality == QLatin1String("RO") ? c.head("identity_card_number")
                                                                         : c.head("cus_ksh_ico");
         }},
        {QStringLiteral("VEVO_BANKSZAM"),
         [](const IpField &c) { return ipTrimTrailing(c.head("bank_accountno"), QLatin1Char('-')); }},
        {QStringLiteral("VEVO_BANKNEV"), [](const IpField &) { return QString(); }},
        {QStringLiteral("CUS_CODE"), [](const IpField &c) { return c.headRaw("cus_code"); }},
        {QStringLiteral("CUSTOMER_EMAIL"), [](const IpField &c) { return c.head("cus_email"); }},
        {QStringLiteral("CUS_LINK_NAME"), [](const IpField &c) { return c.headRaw("CUS_LINK_NAME"); }},
        {QStringLiteral("CUS_LINK_PERSON_NUMBER"),
         [](const IpField &c) { return c.headRaw("CUS_LINK_PERSON_NUMBER"); }},
        {QStringLiteral("CUS_LINK_MOBIL"), [](const IpField &c) { return c.headRaw("CUS_LINK_MOBIL"); }},
        {QStringLiteral("CUS_LINK_EMAIL"), [](const IpField &c) { return c.headRaw("CUS_LINK_EMAIL"); }},
        {QStringLiteral("VEVO_NAME_POST"),
         [](const IpField &c) {
             return c.head("post_cus_name").isEmpty() ? c.buyerName() : c.head("post_cus_name");
         }},
        {QStringLiteral("VEVO_MEMO_POST"), [](const IpField &c) { return c.head("post_cus_memo"); }},
        {QStringLiteral("VEVO_IRSZ_POST"),
         [](const IpField &c) { return c.postal("post_cus_postcode", "cus_postcode"); }},
        {QStringLiteral("VEVO_UTCA_POST"),
         [](const IpField &c) { return c.postal("post_cus_address", "cus_address"); }},
        {QStringLiteral("VEVO_VAROS_POST"),
         [](const IpField &c) { return c.postal("post_cus_city", "city"); }},
        {QStringLiteral("VEVO_MEGYE_POST"),
         [](const IpField &c) { return c.postal("post_county", "county"); }},
        {QStringLiteral("SHIPMENT_POST_CITY"),
         [](const IpField &c) {
             return c.head("SHIP_CUS_POSTCODE") + QLatin1Char(' ') + c.head("SHIP_CUS_CITY");
         }},
        {QStringLiteral("SHIPMENT_ADDRESS"), [](const IpField &c) { return c.head("SHIP_CUS_ADDRESS"); }},
    });
}

// The seller and the account the buyer pays to.
void ipSellerFields(IpFieldTable &t)
{
    t.insert({
        {QStringLiteral("SZALLITO_NEVE"), [](const IpField &c) { return c.head("ownsite_billing_name"); }},
        {QStringLiteral("SZALLITO_IRSZ"),
         [](const IpField &c) { return c.head("ownsite_billing_postcode"); }},
        {QStringLiteral("SZALLITO_VAROS"), [](const IpField &c) { return c.head("ownsite_billing_city"); }},
        {QStringLiteral("SZALLITO_UTCA"), [](const IpField &c) { return c.head("ownsite_billing_address"); }},
        {QStringLiteral("SZALLITO_TEL"), [](const IpField &c) { return c.headRaw("ownsite_billing_phone"); }},
        {QStringLiteral("SZALLITO_E_MAIL"), [](const IpField &c) { return c.headRaw("ownsite_e_mail"); }},
        {QStringLiteral("SZALLITO_FAX"),
         [](const IpField &) {
             Tdata_mod *dm = PrintDataModule();
             return dm ? dm->OwnSiteData().fax : QString();
         }},
        {QStringLiteral("SZALLITO_ADOSZAM"), [](const IpField &c) { return c.head("ownsite_tax_number"); }},
        {QStringLiteral("SZALLITO_EUSZAM"), [](const IpField &c) { return c.head("ownsite_eu_tax_number"); }},
        {QStringLiteral("KSH_ICO"), [](const IpField &c) { return c.headRaw("ownsite_ksh_ico"); }},
        {QStringLiteral("SZALLITO_KSH_ICO"),
         [](const IpField &) {
             Tdata_mod *dm = PrintDataModule();
             return dm ? dm->OwnSiteData().corporate_registration_number : QString();
         }},
        {QStringLiteral("SELLER_GROUP_TAX_NUMBER"),
         [](const IpField &c) { return c.head("ownsite_group_tax_number"); }},
        {QStringLiteral("KIALLITOTTA"), [](const IpField &c) { return c.head("issuer_name"); }},
        {QStringLiteral("SZALLITO_BANKSZAM"),
         [](const IpField &c) { return ipTrimTrailing(c.bankAccount(), QLatin1Char('-')); }},
        {QStringLiteral("BANKSZLASZAM"),
         [](const IpField &c) { return ipTrimTrailing(c.bankAccount(), QLatin1Char('-')); }},
        {QStringLiteral("BANKNEV"), [](const IpField &c) { return c.bankName(); }},
        {QStringLiteral("IBAN_NUMBER"),
         [](const IpField &c) { return ipTrimTrailing(c.head("iban_number"), QLatin1Char('-')); }},
        {QStringLiteral("SWIFT_CODE"), [](const IpField &c) { return c.head("swift_code"); }},
        {QStringLiteral("VARIABLE_SYMBOL"), [](const IpField &c) { return c.head("variable_symbol"); }},
    });
}

// The totals, the currency and the amount in words.
void ipTotalsFields(IpFieldTable &t)
{
    t.insert({
        {QStringLiteral("SZAMLA_NETTO_OSSZESEN"),
         [](const IpField &c) { return c.money(c.d.HeadNumber(QStringLiteral("inv_value"))); }},
        {QStringLiteral("SZAMLA_BRUTTO_OSSZESEN"),
         [](const IpField &c) { return c.money(c.d.HeadNumber(QStringLiteral("brutto"))); }},
        {QStringLiteral("SZAMLA_AFA_OSSZESEN"),
         [](const IpField &c) { return c.vatMoney(c.d.HeadNumber(QStringLiteral("tax_value"))); }},
        {QStringLiteral("FIZETENDO_BRUTTO"),
         [](const IpField &c) { return c.money(c.d.HeadNumber(QStringLiteral("to_pay"))); }},
        {QStringLiteral("TETEL_DEVNEM"),
         [](const IpField &c) { return c.notItemCurrency ? QString() : c.head("curr_iso_code"); }},
        {QStringLiteral("SZAMLA_DEVNEM"),
         [](const IpField &c) { return c.notItemCurrency ? QString() : c.head("curr_iso_code"); }},
        {QStringLiteral("SZOLG_TETEL_DEVNEM"),
         [](const IpField &c) { return c.notItemCurrency ? QString() : c.head("curr_iso_code"); }},
        {QStringLiteral("SZAMLA_DEVNEM_FEJ"),
         [](const IpField &c) { return c.notItemCurrency ? c.head("curr_iso_code") : QString(); }},
        {QStringLiteral("SZAMLA_DEVNEM_AFAFEJ"), [](const IpField &c) { return c.head("curr_iso_code"); }},
        {QStringLiteral("SZAMLA_DEVNEM_FULL"), [](const IpField &c) { return c.head("curr_full_name"); }},
        {QStringLiteral("SZAMLA_DEFCURR"),
         [](const IpField &c) {
             const QString code = c.d.Text(c.V, QStringLiteral("lang_code"));
             return !code.isEmpty() && code != c.head("curr_iso_code") ? code : c.homeCurrency();
         }},
        {QStringLiteral("RATE"),
         [](const IpField &c) {
             Tdata_mod *dm = PrintDataModule();
             return ipMoney(c.d, c.d.HeadNumber(QStringLiteral("rate")),
                            (dm ? dm->DefaultCurrencyData().currency_decimal : 0) + 2);
         }},
        {QStringLiteral("ERTEK_BETUVEL"),
         [](const IpField &c) -> QString {
             const double toPay = c.d.HeadNumber(QStringLiteral("to_pay"));
             if (toPay == 0)
                 return GetLangText(1012039, QStringLiteral("Nulla"));
             bool negative = false;
             QString words;
             AmountToWords(negative, qiro::kWordsHungarian, words, std::fabs(toPay));
             return ((negative || toPay < 0 ? QStringLiteral("mínusz ") : QString()) + words).trimmed();
         }},
        {QStringLiteral("VALTOPENZ"),
         [](const IpField &c) -> QString {
             const double toPay = std::fabs(c.d.HeadNumber(QStringLiteral("to_pay")));
             if (toPay == std::floor(toPay))
                 return QString();
             QString words;
             CentsToWords(qiro::kWordsHungarian, words, toPay);
             return words + QLatin1Char(' ') + c.head("decimals_name");
         }},
        {QStringLiteral("VAT_LIST_SUM_NETTO"), [](const IpField &c) { return c.money(c.d.vatListNet); }},
        {QStringLiteral("VAT_LIST_SUM_BRUTTO"), [](const IpField &c) { return c.money(c.d.vatListGross); }},
        {QStringLiteral("VAT_LIST_SUM_VAT"), [](const IpField &c) { return c.vatMoney(c.d.vatListVat); }},
    });
}

// The current VAT summary row.
void ipVatFields(IpFieldTable &t)
{
    t.insert({
        {QStringLiteral("AFAOSSZ_AFANEV"),
         [](const IpField &c) { return c.d.Text(c.V, QStringLiteral("afanev")); }},
        {QStringLiteral("AFAOSSZ_ALAP"),
         [](const IpField &c) { return c.money(c.d.Number(c.V, QStringLiteral("tinv_value"))); }},
        {QStringLiteral("AFAOSSZ_BRUTTO"),
         [](const IpField &c) { return c.money(c.d.Number(c.V, QStringLiteral("tbrutto"))); }},
        {QStringLiteral("AFAOSSZ_AFAOSSZEG"),
         [](const IpField &c) { return c.vatMoney(c.d.Number(c.V, QStringLiteral("ttax_value"))); }},
        {QStringLiteral("SZAMLA_OSSZENGEDMENY"),
         [](const IpField &c) { return c.money(c.d.Number(c.V, QStringLiteral("tdiscount"))); }},
        // The rate of a VAT row and its amounts in the home currency (in a third currency
        // the row names, the row's own values in it).
        {QStringLiteral("AFAOSSZ_RATE"),
         [](const IpField &c) {
             return ipMoney(c.d,
                            c.vatRowOtherCurrency() ? c.d.Number(c.V, QStringLiteral("tlang_rate"))
                                                    : c.d.HeadNumber(QStringLiteral("rate")),
                            4);
         }},
        {QStringLiteral("AFAOSSZ_ALAP_DEFCURR"),
         [](const IpField &c) { return c.vatRowHomeAmount("tlang_curr_netto", "tinv_value_defcurr"); }},
        {QStringLiteral("AFAOSSZ_AFA_DEFCURR"),
         [](const IpField &c) { return c.vatRowHomeAmount("tlang_curr_vat", "ttax_value_defcurr"); }},
        {QStringLiteral("AFAOSSZ_BR_DEFCURR"),
         [](const IpField &c) { return c.vatRowHomeAmount("tlang_brutto", "tbrutto_defcurr"); }},
    });
}

// The current item row.
void ipItemFields(IpFieldTable &t)
{
    t.insert({
        {QStringLiteral("CIKKSZAM"),
         [](const IpField &c) {
             QString number = c.item("art_number");
             if (c.d.Number(c.I, QStringLiteral("art_id")) == 0)
                 return number;
             number = MaskAlternateChars(number, c.head("encrypt_artnumber").toUpper() == QLatin1String("Y"));
             const QVariant marks = JsonReadVar(c.d.reply, QStringLiteral("notfordparts"));
             if (qiro::holdsDocument(marks))
                 number += JsonReadStr(marks, c.d.Text(c.I, QStringLiteral("art_number"), false));
             if ((c.d.HasColumn(c.I, QStringLiteral("add_charge")) &&
                  c.d.Number(c.I, QStringLiteral("add_charge")) != 0) ||
                 (c.d.HasColumn(c.I, QStringLiteral("sell_price_1")) && !c.item("sell_price_1").isEmpty()))
                 number += QStringLiteral("(R)");
             return number;
         }},
        {QStringLiteral("S_CIKKSZAM"), [](const IpField &c) { return c.itemIf("cus_part_number"); }},
        {QStringLiteral("VONALKOD"), [](const IpField &c) { return c.itemIf("barcode"); }},
        {QStringLiteral("VONALKOD_1"), [](const IpField &c) { return c.itemIf("barcode_1"); }},
        {QStringLiteral("CIKKNEV"),
         [](const IpField &c) {
             return c.item("description").isEmpty() ? QStringLiteral(" ") : c.item("description");
         }},
        {QStringLiteral("MEGNEVEZES"),
         [](const IpField &c) {
             return c.item("description").isEmpty() ? QStringLiteral(" ") : c.item("description");
         }},
        {QStringLiteral("MEGRENDELT_MUNKA"),
         [](const IpField &c) {
             return c.item("description").isEmpty() ? QStringLiteral(" ") : c.item("description");
         }},
        {QStringLiteral("AK_NEV"),
         [](const IpField &c) {
             const QString number = c.d.Text(c.I, QStringLiteral("art_number"), false);
             return number.isEmpty() ? c.item("description")
                                     : number + QLatin1Char(' ') + c.item("description");
         }},
        {QStringLiteral("MEGJEGYZES_TETEL"),
         [](const IpField &c) { return c.d.Text(c.I, QStringLiteral("description"), false); }},
        {QStringLiteral("MENNYISEG"),
         // A quantity in the session's number format, in its shortest form ("1,5").
         [](const IpField &c) {
             return c.hidden ? QStringLiteral(" ")
                             : FormatNumberText(QString(), c.d.Number(c.I, QStringLiteral("quantity")));
         }},
        {QStringLiteral("MENNYISEGI_EGYSEG"),
         [](const IpField &c) { return c.hidden ? QStringLiteral(" ") : c.item("unitname"); }},
        {QStringLiteral("NE_EGYSEGAR"),
         [](const IpField &c) {
             return c.hidden ? QStringLiteral(" ")
                             : c.labelMoney(c.d.Number(c.I, QStringLiteral("curr_price")));
         }},
        {QStringLiteral("NE_EGYSEGAR_ENG"),
         [](const IpField &c) {
             return c.hidden ? QStringLiteral(" ")
                             : c.labelMoney(c.d.Number(c.I, QStringLiteral("curr_price")) *
                                            (1 - c.d.Number(c.I, QStringLiteral("discount")) / 100));
         }},
        {QStringLiteral("LIST_PRICE"),
         [](const IpField &c) {
             return c.hidden || !c.d.HasColumn(c.I, QStringLiteral("akt_price"))
                        ? (c.hidden ? QStringLiteral(" ") : QString())
                        : c.labelMoney(c.d.Number(c.I, QStringLiteral("akt_price")));
         }},
        {QStringLiteral("EGYSEGAR_DEVNEM"),
         [](const IpField &c) {
             return c.hidden ? QStringLiteral(" ")
                             : (c.notItemCurrency ? QString() : c.head("curr_iso_code"));
         }},
        {QStringLiteral("TETEL_NETTO"),
         [](const IpField &c) { return c.money(c.d.Number(c.I, QStringLiteral("curr_netto"))); }},
        // A job's heading with the job sums asked for: what the job's lines come to.
        {QStringLiteral("JOB_NETTO"),
         [](const IpField &c) { return c.money(c.d.Number(c.I, QStringLiteral("job_netto"))); }},
        {QStringLiteral("JOB_BRUTTO"),
         [](const IpField &c) { return c.money(c.d.Number(c.I, QStringLiteral("job_brutto"))); }},
        {QStringLiteral("TETEL_BRUTTO"),
         [](const IpField &c) { return c.money(c.d.Number(c.I, QStringLiteral("curr_brutto"))); }},
        {QStringLiteral("TETEL_AFA"),
         [](const IpField &c) { return c.vatMoney(c.d.Number(c.I, QStringLiteral("curr_vat"))); }},
        {QStringLiteral("AFA%"),
         [](const IpField &c) { return ipNumberText(c.d.Number(c.I, QStringLiteral("tax_rate"))); }},
        // The line's VAT as the summary names it: the ground of a line that bears no VAT
        // (its exemption or why it is outside the scope of VAT), else its rate.
        {QStringLiteral("AFA_JEL"),
         [](const IpField &c) -> QString {
             for (const char *code : {"vat_exemption", "out_of_vat"})
                 if (const QString ground = c.itemIf(code).trimmed(); !ground.isEmpty())
                     return ground;
             return ipNumberText(c.d.Number(c.I, QStringLiteral("tax_rate"))) + QLatin1Char('%');
         }},
        {QStringLiteral("AFA_STR"),
         [](const IpField &c) -> QString {
             if (!c.itemIf("out_of_vat").isEmpty())
                 return c.item("taxname");
             if (!c.d.HasColumn(c.I, QStringLiteral("tax_id")) ||
                 (c.d.Number(c.I, QStringLiteral("tax_id")) == 0 &&
                  c.d.Number(c.I, QStringLiteral("tax_rate")) == 0))
                 return QString();
             const QString rate =
                 ipNumberText(c.d.Number(c.I, QStringLiteral("tax_rate"))) + QLatin1Char('%');
             const int def = ipDefaultLanguage();
             QString text =
                 ipHeaderIn(1001443, def, QStringLiteral("ÁFA %s")).replace(QStringLiteral("%s"), rate);
             if (c.language != 0 && c.language != def)
                 text += QLatin1Char('/') + ipHeaderIn(1000063, c.language, QStringLiteral("VAT"));
             return text;
         }},
        {QStringLiteral("ENGEDMENY"),
         [](const IpField &c) {
             const double v = c.d.Number(c.I, QStringLiteral("discount"));
             return v != 0 ? ipNumberText(v) : QString();
         }},
        {QStringLiteral("AFA_MENTESSEG"), [](const IpField &c) { return c.d.vatReason; }},
        {QStringLiteral("ENGEDMENY0"),
         [](const IpField &c) { return ipNumberText(c.d.Number(c.I, QStringLiteral("discount"))); }},
        {QStringLiteral("KSHTIPUS"),
         [](const IpField &c) { return c.exciseOrKsh("excise_type_name", "ksh_type"); }},
        {QStringLiteral("KSHSZAM"),
         [](const IpField &c) { return c.exciseOrKsh("excise_code", "ksh_number"); }},
        {QStringLiteral("TETEL_REND_SZ"), [](const IpField &c) { return c.item("order_no"); }},
        {QStringLiteral("ITEM_ORDER_NO"), [](const IpField &c) { return c.item("order_number"); }},
        {QStringLiteral("CUS_ORDER_NO"),
         [](const IpField &c) {
             return c.item("cus_order_number").isEmpty() ? ipErr : c.item("cus_order_number");
         }},
        {QStringLiteral("CUS_ORDER_NUMBER"), [](const IpField &c) { return c.item("CUS_ORD_NUM"); }},
        {QStringLiteral("EREDETI_SZAMLASZAM"),
         [](const IpField &c) {
             const QString v = c.itemIf("original_variable_symbol");
             return v.isEmpty() ? QString()
                                : GetLangText(1011950, QStringLiteral("Eredeti adó bizonylat szám:")) +
                                      QLatin1Char(' ') + v;
         }},
    });
}

// The current deposit and footer rows.
void ipDepositFields(IpFieldTable &t)
{
    t.insert({
        {QStringLiteral("ELOLEGSZAMLA_SZAMA"),
         [](const IpField &c) {
             return c.d.Text(QStringLiteral("q_deposit"), QStringLiteral("filing_prefix"));
         }},
        {QStringLiteral("ELOLEG_NETTO"),
         [](const IpField &c) {
             return c.money(c.d.Number(QStringLiteral("q_deposit"), QStringLiteral("inv_value")));
         }},
        // The VAT rate of an advance's deduction, as an item's "AFA%".
        {QStringLiteral("ELOLEG_AFA%"),
         [](const IpField &c) { return ipNumberText(c.d.Number(QStringLiteral("q_deposit"), QStringLiteral("tax_rate"))); }},
        {QStringLiteral("ELOLEG_BRUTTO"),
         [](const IpField &c) {
             return c.money(c.d.Number(QStringLiteral("q_deposit"), QStringLiteral("brutto")));
         }},
        {QStringLiteral("ELOLEG_AFA"),
         [](const IpField &c) {
             return c.vatMoney(c.d.Number(QStringLiteral("q_deposit"), QStringLiteral("tax_value")));
         }},
        {QStringLiteral("INV_FOOTER"),
         [](const IpField &c) {
             return c.d.Text(QStringLiteral("q_inv_footer"), QStringLiteral("DESCRIPTION"));
         }},
    });
}

// The vehicle of a workshop invoice.
void ipVehicleFields(IpFieldTable &t)
{
    t.insert({
        {QStringLiteral("GK_ALVAZSZAM"), [](const IpField &c) { return c.head("vin_number"); }},
        {QStringLiteral("GK_FUTOTTKM"),
         // The odometer reads as the order's card and every amount of the invoice: grouped.
         [](const IpField &c) { return qiro::OdometerText(c.d.HeadNumber(QStringLiteral("car_km"))); }},
        {QStringLiteral("GK_MOTORSZAM"), [](const IpField &c) { return c.head("motor_serial"); }},
        {QStringLiteral("GK_RENDSZAM"), [](const IpField &c) { return c.head("lic_plate_num"); }},
        {QStringLiteral("GK_TIPUS"), [](const IpField &c) { return c.head("cartype_desc"); }},
        {QStringLiteral("MODELL"), [](const IpField &c) { return c.head("modell"); }},
    });
}

// Every field name of the invoice, each with the reader of its family.
const IpFieldTable &ipFieldTable()
{
    static const IpFieldTable table = [] {
        IpFieldTable t;
        for (void (*family)(IpFieldTable &) :
             {ipDocumentFields, ipBuyerFields, ipSellerFields, ipTotalsFields, ipVatFields, ipItemFields,
              ipDepositFields, ipVehicleFields})
            family(t);
        return t;
    }();
    return table;
}

} // namespace

QString ResolveInvoiceField(TInvoicePrintData &d, Tbiz_form &doc, const QString &field, int length,
                            int decimals)
{
    Q_UNUSED(length)
    const IpFieldTable &table = ipFieldTable();
    if (const auto it = table.constFind(field); it != table.constEnd())
        return it.value()(IpField(d, doc, decimals));
    if (QString more; ResolveInvoiceMoreField(d, field, decimals, more))
        return more;
    for (const char *prefix : {"VATSUM_AFANEV", "VATSUM_ALAP", "VATSUM_AFAOSSZEG", "VATSUM_BRUTTO"}) {
        if (!field.contains(QLatin1String(prefix)))
            continue;
        const int k = field.right(1).toInt();
        if (k < 1 || k > 4)
            return ipErr;
        const TInvoicePrintData::VatRec &v = d.vatSummary[k - 1];
        const QString p = QString::fromLatin1(prefix);
        return p.endsWith(QLatin1String("AFANEV"))      ? v.name
               : p.endsWith(QLatin1String("ALAP"))      ? v.base
               : p.endsWith(QLatin1String("AFAOSSZEG")) ? v.vat
                                                        : v.gross;
    }
    return ipErr;
}

Tinvoice_biz_form::Tinvoice_biz_form(TInvoicePrintData &data, QObject *owner) : Tbiz_form(owner), m_data(data) {}

QString Tinvoice_biz_form::get_field_value(const QString &field, const QString &, const QString &, int length,
                                           int decimals)
{
    QString value = ResolveInvoiceField(m_data, *this, field, length, decimals);
    if (value == ipErr && Logger)
        Logger->SafeLogSource(qiro::LevelDebug, QStringLiteral("print_invoice"),
                              QStringLiteral("The invoice has no field %1").arg(field));
    return value;
}

// --- The rows ----------------------------------------------------------------------------

namespace {

struct InvoiceLineState
{
    bool inMenu = false, menuHidden = false, extraCharge = false;
    bool artHeaderPending = true, labHeaderPending = true, otherHeaderPending = true, memoHeaderPending = true;
    int authorityFees = 0;
    bool vehicleRowsAllowed = true, leasePending = true, firstVehicleRow = true, optionsPending = true;
    bool kulRowDone = false;
    QString lastRentalContract;
    // The rows of lines the layout could not print at all.
    QStringList unprintedRows;
};

// The row of one invoice line. A layout that lacks the row of this kind of line prints the
// line on its general item row: a line left out would leave the printed lines short of the
// totals under them. A layout without any item row keeps the row's name, to be told.
void ipAddLine(Tbiz_form &doc, InvoiceLineState &st, const QString &row, int height = 0, bool repeat = false)
{
    if (doc.has_row(row)) {
        doc.add_row(row, height, repeat);
        return;
    }
    for (const char *general : {"szla_ak_tet", "szla_tet_cikk", "receipt_item"})
        if (const QString name = QString::fromLatin1(general); doc.has_row(name)) {
            doc.add_row(name, height, repeat);
            return;
        }
    if (!st.unprintedRows.contains(row))
        st.unprintedRows << row;
}

// A vehicle row is printed with the row colour switched off.
void ipAddPlainRow(Tbiz_form &doc, const QString &row, int height = 0, bool repeat = false)
{
    const bool colour = doc.alternateRowColour;
    doc.alternateRowColour = false;
    doc.add_row(row, height, repeat);
    doc.alternateRowColour = colour;
}

// The leasing customer's row once, before the first sold vehicle of a leasing sale.
void ipAddLeaseRow(Tbiz_form &doc, TInvoicePrintData &d, InvoiceLineState &st, double salesType)
{
    if (!st.leasePending)
        return;
    if (salesType == 1 || (salesType == 3 && d.locality != QLatin1String("CZ")))
        ipAddPlainRow(doc, QStringLiteral("szla_lease_cus"));
    st.leasePending = false;
}

// A type-8 invoice with a negative net total on a system of type 4 prints no sold vehicle.
bool ipNegativeVehicleInvoice(const TInvoicePrintData &d)
{
    Tdata_mod *dm = PrintDataModule();
    return d.invoiceType == 8 && d.HeadNumber(QStringLiteral("inv_std_id")) == 0 &&
           d.HeadNumber(QStringLiteral("inv_value")) < 0 && dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4;
}

// The sold vehicle rows that go before an item (the vehicle of the invoice itself).
void ipAddInvoiceVehicleRows(Tbiz_form &doc, TInvoicePrintData &d, InvoiceLineState &st)
{
    const QString orderNo = d.HeadText(QStringLiteral("order_no"));
    const bool leaseFirst = PrintSysFlag("vhc_leas_cus_first_on_invoice");
    if (st.vehicleRowsAllowed && !d.usedVehicle.vin.isEmpty()) {
        if (leaseFirst)
            ipAddLeaseRow(doc, d, st, d.Number(QStringLiteral("q_hgk_data"), QStringLiteral("SALES_TYPE")));
        ipAddPlainRow(doc, QStringLiteral("szla_tet_hgk_auto"));
        st.vehicleRowsAllowed = false;
        d.printedVehicles << orderNo;
    }
    if (st.vehicleRowsAllowed && !d.newVehicle.model.isEmpty()) {
        if (leaseFirst)
            ipAddLeaseRow(doc, d, st, d.Number(QStringLiteral("q_ugk_data"), QStringLiteral("sales_type")));
        ipAddPlainRow(doc, QStringLiteral("szla_tet_ugk_auto"));
        st.vehicleRowsAllowed = false;
        d.printedVehicles << orderNo;
    }
    if (!d.HeadText(QStringLiteral("NO_CARDATA_PRINT")).isEmpty())
        d.printedVehicles << orderNo;
}

// The item of a deposit invoice whose deposit is not paid: the vehicle it is paid on,
// then the deposit row.
void ipAddDepositVehicleItem(Tbiz_form &doc, TInvoicePrintData &d, InvoiceLineState &st)
{
    if (st.vehicleRowsAllowed && !d.newVehicle.model.isEmpty()) {
        ipAddPlainRow(doc, QStringLiteral("szla_tet_ugk_auto"));
        if (doc.has_row(QStringLiteral("szla_tet_ugk_auto_deposit")) &&
            d.Text(QStringLiteral("q_ugk_data"), QStringLiteral("UGK_DEPOSIT_PERCENT")).toDouble() != 0)
            ipAddPlainRow(doc, QStringLiteral("szla_tet_ugk_auto_deposit"));
        st.vehicleRowsAllowed = false;
    }
    if (st.vehicleRowsAllowed && !d.usedVehicle.vin.isEmpty()) {
        ipAddPlainRow(doc, QStringLiteral("szla_tet_hgk_auto"));
        st.vehicleRowsAllowed = false;
    }
    ipAddLine(doc, st, QStringLiteral("inv_item_deposit"), 0, true);
}

// The vehicle and rental contract of a work or service item.
void ipAddItemVehicleRows(Tbiz_form &doc, TInvoicePrintData &d, InvoiceLineState &st)
{
    const QString I = QStringLiteral("q_item");
    const QString serial = d.HasColumn(I, QStringLiteral("serial_number")) ? d.Text(I, QStringLiteral("serial_number"))
                                                                          : QString();
    if (d.HeadNumber(QStringLiteral("wkf_id")) == 0 && !serial.isEmpty() && !d.printedVehicles.contains(serial)) {
        if (TakeItemNewVehicle(d, serial)) {
            if (!ipNegativeVehicleInvoice(d))
                doc.add_row(QStringLiteral("szla_tet_ugk_auto"), 0, true);
            d.printedVehicles << serial;
            st.vehicleRowsAllowed = false;
            d.newVehicle.model.clear();
        }
        if (TakeItemUsedVehicle(d, serial)) {
            doc.add_row(QStringLiteral("szla_tet_hgk_auto"), 0, true);
            d.printedVehicles << serial;
            st.vehicleRowsAllowed = false;
            d.usedVehicle.vin.clear();
        }
    }
    QString contract;
    if (d.invoiceType == 10 && TakeItemRental(d, contract) && contract != st.lastRentalContract) {
        doc.add_row(QStringLiteral("szla_tet_rent"));
        st.lastRentalContract = contract;
    }
}

bool ipAddByKind(Tbiz_form &doc, TInvoicePrintData &d, InvoiceLineState &st)
{
    const QString I = QStringLiteral("q_item");
    const int kind = int(d.Number(I, QStringLiteral("itemtype")));
    const bool workshop = d.invoiceType == 2;
    const bool priceColumns = d.HeadNumber(QStringLiteral("count_szla_fej_eng")) > 0 && PrintSysFlag("print_list_price") &&
                              PrintSysFlag("discount_to_price");
    const bool labourPrice = PrintSysFlag("print_labour_price");
    const bool creditItem = d.HasColumn(I, QStringLiteral("original_variable_symbol")) &&
                            !d.Text(I, QStringLiteral("original_variable_symbol")).isEmpty();
    const bool lstHide = d.HasColumn(I, QStringLiteral("lst_hide")) && !d.Text(I, QStringLiteral("lst_hide")).isEmpty();
    const QString memo = d.Text(I, QStringLiteral("memo"));
    switch (kind) {
    case 1: {
        if (st.inMenu) {
            if (!st.menuHidden)
                ipAddLine(doc, st, QStringLiteral("szla_fcj_anyag"), 0, true);
            return true;
        }
        if ((d.HasColumn(I, QStringLiteral("add_charge")) && d.Number(I, QStringLiteral("add_charge")) != 0) ||
            (d.HasColumn(I, QStringLiteral("sell_price_1")) && !d.Text(I, QStringLiteral("sell_price_1")).isEmpty()))
            st.extraCharge = true;
        if (workshop && st.artHeaderPending) {
            doc.add_row(QStringLiteral("szla_tet_service_art_header"), 0, true);
            st.artHeaderPending = false;
        }
        if (d.receiptVoucher) {
            ipAddLine(doc, st, QStringLiteral("receipt_item_article"), 0, true);
        } else {
            const bool customerNumbers =
                d.HeadNumber(QStringLiteral("cusart")) >= 1 && PrintSysFlag("use_customer_partnumber");
            QString name = customerNumbers ? (priceColumns ? QStringLiteral("szla_tet_cikk_1_eng")
                                                           : QStringLiteral("szla_tet_cikk_1"))
                                           : (priceColumns ? QStringLiteral("szla_tet_cikk_eng")
                                                           : QStringLiteral("szla_tet_cikk"));
            if (creditItem && doc.has_row(QStringLiteral("szla_tet_cikk_storno")))
                name += QStringLiteral("_storno");
            ipAddLine(doc, st, name, 0, true);
        }
        if (d.HasColumn(I, QStringLiteral("STATCODE_ARTICLE")) && !d.Text(I, QStringLiteral("STATCODE_ARTICLE")).isEmpty())
            doc.add_row(QStringLiteral("szla_tet_cikk_statcodes"), 0, true);
        return true;
    }
    case 7:
    case 12: {
        ipAddItemVehicleRows(doc, d, st);
        if (d.invoiceType == 15) {
            ipAddLine(doc, st, QStringLiteral("inv_item_deposit"), 0, true);
            return true;
        }
        if (memo == QLatin1String("ROUND_ITEM")) {
            ipAddLine(doc, st, QStringLiteral("szla_ak_tet"), 0, true);
            return true;
        }
        if (st.inMenu && memo != QLatin1String("OVERHEAD_ITEM") && memo != QLatin1String("VTYPE_2_EXTA_DISCOUNT")) {
            if (!st.menuHidden)
                ipAddLine(doc, st, labourPrice ? QStringLiteral("szla_fcj_anyag") : QStringLiteral("szla_fcj_munka"));
            return true;
        }
        const bool labour = d.Text(I, QStringLiteral("witype_id")) == QLatin1String("2");
        if (workshop) {
            if (labour && st.labHeaderPending) {
                doc.add_row(QStringLiteral("szla_tet_service_lab_header"), 0, true);
                st.labHeaderPending = false;
            } else if (!labour && st.otherHeaderPending) {
                doc.add_row(QStringLiteral("szla_tet_service_other_header"), 0, true);
                st.otherHeaderPending = false;
            }
        }
        if (d.receiptVoucher) {
            ipAddLine(doc, st, labour ? QStringLiteral("inv_item_deposit") : QStringLiteral("receipt_item"), 0, true);
            return true;
        }
        if (!labour || labourPrice) {
            const bool zero = d.Number(I, QStringLiteral("quantity")) == 0;
            if (creditItem && doc.has_row(QStringLiteral("szla_ak_tet_storno")))
                ipAddLine(doc, st, zero || !priceColumns ? QStringLiteral("szla_ak_tet_storno")
                                                  : QStringLiteral("szla_ak_tet_eng_storno"),
                            0, true);
            else
                ipAddLine(doc, st, zero           ? QStringLiteral("szla_shipment")
                            : priceColumns ? QStringLiteral("szla_ak_tet_eng")
                                           : QStringLiteral("szla_ak_tet"),
                            0, true);
        } else {
            ipAddLine(doc, st, QStringLiteral("szla_shipment"), 0, true);
        }
        return true;
    }
    case 8: {
        const QString typeText = d.Text(I, QStringLiteral("menutype"));
        const int menuType = typeText.isEmpty() ? -1 : typeText.toInt();
        if (menuType >= 1 && menuType <= 4)
            st.artHeaderPending = st.labHeaderPending = st.otherHeaderPending = st.memoHeaderPending = true;
        if (menuType == 1 || menuType == 2) {
            st.inMenu = true;
            st.menuHidden = lstHide;
            if (st.menuHidden)
                ipAddLine(doc, st, d.receiptVoucher ? QStringLiteral("receipt_item") : QStringLiteral("szla_ak_tet"), 0, true);
            else
                ipAddLine(doc, st, d.receiptVoucher ? QStringLiteral("receipt_item_fcj") : QStringLiteral("szla_fcj_ugk"), 0,
                            true);
        } else if (menuType == 3) {
            ipAddLine(doc, st, PrintSysFlag("print_jobsum") ? QStringLiteral("szla_megr_munka_sum") : QStringLiteral("szla_megr_munka"),
                        0, true);
            st.inMenu = st.menuHidden = false;
        } else if (menuType == 4) {
            if (d.receiptVoucher)
                ipAddLine(doc, st, QStringLiteral("receipt_item_fcj"));
            else
                ipAddLine(doc, st, QStringLiteral("szla_megr_munka"), 0, true);
            st.inMenu = false;
            st.menuHidden = lstHide;
        } else {
            if (workshop && st.memoHeaderPending) {
                doc.add_row(QStringLiteral("szla_tet_service_memo_header"), 0, true);
                st.memoHeaderPending = false;
            }
            if (lstHide)
                return true;
            if (menuType == 100) {
                ++st.authorityFees;
                d.authorityFeeSeen = true;
                return true;
            }
            ipAddLine(doc, st, QStringLiteral("szla_megj_tet"), 0, true);
        }
        return true;
    }
    case 9:
    case 10: {
        if (kind == 9 && st.inMenu) {
            if (!st.menuHidden)
                ipAddLine(doc, st, labourPrice ? QStringLiteral("szla_fcj_anyag") : QStringLiteral("szla_fcj_munka"));
            return true;
        }
        if ((PrintSysFlag("auto_show_extars_on_print") || PrintSysFlag("auto_show_extars_on_print_details") ||
             PrintSysFlag("auto_show_serias_on_print_details")) &&
            st.optionsPending) {
            if (kind == 9)
                AddVehicleOptionLines(doc, d);
            else
                AddVehicleExtrasLines(doc, d);
            st.optionsPending = false;
        }
        ipAddLeaseRow(doc, d, st,
                      kind == 9 ? d.Number(QStringLiteral("q_ugk_data"), QStringLiteral("sales_type"))
                                : d.Number(QStringLiteral("q_hgk_data"), QStringLiteral("SALES_TYPE")));
        if (d.receiptVoucher) {
            ipAddLine(doc, st, QStringLiteral("receipt_item"), 0, kind == 9);
            return true;
        }
        const bool czsk = d.locality == QLatin1String("CZ") || d.locality == QLatin1String("SK");
        if (kind == 10 && czsk && d.invoiceType == 9 &&
            d.Number(QStringLiteral("q_hgk_data"), QStringLiteral("VAT_TYPE")) == 1) {
            if (!st.kulRowDone)
                ipAddLine(doc, st, QStringLiteral("szla_tet_ugk_kul"), 0, true);
            st.kulRowDone = true;
            return true;
        }
        ipAddLine(doc, st, !st.firstVehicleRow && doc.has_row(QStringLiteral("szla_tet_ugk2")) ? QStringLiteral("szla_tet_ugk2")
                                                                                         : QStringLiteral("szla_tet_ugk"),
                    0, true);
        st.firstVehicleRow = false;
        return true;
    }
    case 11:
        ipAddLine(doc, st, QStringLiteral("szla_shipment"));
        return true;
    case 20:
        ipAddLine(doc, st, d.receiptVoucher ? QStringLiteral("receipt_item") : QStringLiteral("szla_ak_tet"), 0, true);
        return true;
    default:
        ShowProgramError(QStringLiteral("Print_invoice programmer error: undefined item type \"%1\" !")
                             .arg(d.Text(I, QStringLiteral("itemtype"))));
        return false;
    }
}

} // namespace

bool PrintInvoiceLines(Tbiz_form &doc, TInvoicePrintData &d)
{
    if (!Tbiz_form_modul::Instance() && !EnsureBizFormModul() && !doc.layout.rows.size())
        return false;
    const QString H = QStringLiteral("q_head");
    doc.pageNumber = 1;
    doc.lastPageMode = false;
    doc.group = nullptr;
    // Sums of an earlier invoice never reach this one.
    d.vatListNet = d.vatListVat = d.vatListGross = 0;
    for (auto &v : d.vatSummary)
        v = TInvoicePrintData::VatRec();
    d.authorityFeeSeen = false;
    const bool deposit = !d.HeadText(QStringLiteral("elolegszla")).isEmpty();
    const bool depositPaid = !JsonReadStr(d.reply, QStringLiteral("eloleg_fizetve")).isEmpty();
    const bool depositWithVat = PrintSysFlag("deposit_with_vat");
    const bool czsk = d.locality == QLatin1String("CZ") || d.locality == QLatin1String("SK");
    const bool usedVatType1 = d.Number(QStringLiteral("q_hgk_data"), QStringLiteral("VAT_TYPE")) == 1;
    doc.add_row(doc.firstHead);
    if (d.HeadNumber(QStringLiteral("inv_std_id")) != 0)
        doc.add_row(deposit ? QStringLiteral("szla_strbanner_elo") : QStringLiteral("szla_strbanner"));
    if (d.proforma)
        doc.add_row(QStringLiteral("szla_proforma"));
    if (PrintSysFlag("istestsys"))
        doc.add_row(QStringLiteral("szla_teszt"));
    InvoiceLineState st;
    LoadInvoiceVehicleValues(d);
    st.vehicleRowsAllowed = d.HeadText(QStringLiteral("NO_CARDATA_PRINT")).isEmpty() && !ipNegativeVehicleInvoice(d);
    if (d.HeadNumber(QStringLiteral("wkf_id")) != 0) {
        if (d.HeadText(QStringLiteral("not_vhc_print")).isEmpty())
            doc.add_row(d.workOrderCopy ? QStringLiteral("szla_szerviz_gk_workform") : QStringLiteral("szla_szerviz_gk"));
        st.vehicleRowsAllowed = false;
    }
    if (deposit && (depositWithVat || depositPaid))
        doc.add_row(QStringLiteral("szla_eloleg_banner"));
    doc.alternateRowColour = PrintSysFlag("biz_row_color");
    TBiz_group group(&doc);
    {
        QString first;
        if (d.receiptVoucher || d.invoiceType == 15)
            first = d.workOrderCopy ? QStringLiteral("szla_lab_ossz_workform") : QStringLiteral("receipt_footer_sum");
        else if (!deposit || depositWithVat || depositPaid) {
            TZRpcClientDBDataset *dep = d.Set(QStringLiteral("q_deposit"));
            const bool deposits = dep && dep->Active() && !dep->IsEmpty();
            // An end invoice whose layout heads its advances apart opens its closing block with
            // that head, in every locality: its totals, after the advances' deductions, follow
            // them, so the sums before and the one amount due after the deductions both read.
            if (czsk && d.invoiceType == 9 && usedVatType1)
                first = QStringLiteral("szla_lab_ossz_kul");
            else if (d.workOrderCopy)
                first = QStringLiteral("szla_lab_ossz_workform");
            else if (deposits && doc.has_row(QStringLiteral("szla_lab_ossz_with_deposit")))
                first = QStringLiteral("szla_lab_ossz_with_deposit");
            else
                first = QStringLiteral("szla_lab_ossz");
        } else
            first = QStringLiteral("inv_footer_deposit");
        group.add(first);
    }
    TZRpcClientDBDataset *items = d.items();
    if (items && items->Active()) {
        items->First();
        while (!items->Eof()) {
            const bool last = items->RecNo() >= items->RecordCount();
            if (last)
                doc.group = &group;
            if (!last && items->FindField(QStringLiteral("NON_PRINTABLE_ITEM")) &&
                !items->FindField(QStringLiteral("NON_PRINTABLE_ITEM"))->IsNull()) {
                items->Next();
                if (items->RecNo() >= items->RecordCount())
                    doc.group = &group;
            }
            if (deposit && !depositWithVat && !depositPaid && d.Number(QStringLiteral("q_item"), QStringLiteral("itemtype")) != 8) {
                ipAddDepositVehicleItem(doc, d, st);
                items->Next();
                continue;
            }
            ipAddInvoiceVehicleRows(doc, d, st);
            if (!ipAddByKind(doc, d, st)) {
                doc.group = nullptr;
                return false;
            }
            items->Next();
        }
    }
    doc.alternateRowColour = false;
    doc.group = nullptr;
    group.flush();
    // The insurer's share of a repair, or of a vehicle sale that is no leasing sale.
    if (d.HeadNumber(QStringLiteral("insurance_ver_id")) != 0) {
        const double newSales = d.Number(QStringLiteral("q_ugk_data"), QStringLiteral("sales_type"));
        const double usedSales = d.Number(QStringLiteral("q_hgk_data"), QStringLiteral("SALES_TYPE"));
        const auto leasing = [](double t) { return t == 1 || t == 3; };
        if ((d.invoiceType == 2 && !PrintSysFlag("insurace_no_kompenzal")) ||
            ((d.invoiceType == 8 || d.invoiceType == 9) && !leasing(newSales) && !leasing(usedSales))) {
            const auto addIf = [&](const char *column, const char *row) {
                if (d.HeadNumber(QString::fromLatin1(column)) != 0)
                    group.add(QString::fromLatin1(row));
            };
            addIf("obsolate_painting", "szla_obsolate_painting");
            group.add(QStringLiteral("szla_bizt_bizt_fizet"));
            addIf("biztosito_ugyfel_onresz_eng", "szla_bizt_ugyf_onr_eng");
            addIf("biztosito_ugyfel_onresz", "szla_bizt_ugyf_onr");
            addIf("biztosito_ugyfel_avulas", "szla_bizt_ugyf_av");
            if (d.invoiceType == 2)
                addIf("biztosito_ugyfel_afa", "szla_bizt_ugyf_AFA");
            group.add(QStringLiteral("szla_bizt_ugyf_fizet"));
        }
    }
    // Deposits and authority fees.
    TZRpcClientDBDataset *dep = d.Set(QStringLiteral("q_deposit"));
    const bool deposits = dep && dep->Active() && !dep->IsEmpty();
    if (deposits || st.authorityFees > 0) {
        if (deposits)
            for (dep->First(); !dep->Eof(); dep->Next())
                group.add(QStringLiteral("szla_eloleg"));
        if (st.authorityFees > 0) {
            group.add(QStringLiteral("szla_hatosagi_dijak"));
            for (items->First(); !items->Eof(); items->Next())
                if (d.Number(QStringLiteral("q_item"), QStringLiteral("itemtype")) == 8 &&
                    d.Number(QStringLiteral("q_item"), QStringLiteral("menutype")) == 100)
                    group.add(QStringLiteral("inv_item_deposit"));
        }
        group.add(QStringLiteral("szla_fizetendo"));
    }
    // The amount in words.
    if (d.invoiceType != 15) {
        const double toPay = d.HeadNumber(QStringLiteral("to_pay"));
        QString words = QStringLiteral("szla_azaz");
        if (d.locality != QLatin1String("RO") && toPay != 0) {
            const int payKind = int(d.HeadNumber(QStringLiteral("ptype_type")));
            if (payKind == 1)
                words = toPay > 0 ? QStringLiteral("szla_azaz_kp_p") : QStringLiteral("szla_azaz_kp_p_storno");
            else if (payKind == 2)
                words = toPay > 0 ? QStringLiteral("szla_azaz_atut_p") : QStringLiteral("szla_azaz_atut_p_storno");
        }
        // A layout without the payment-kind rows prints the plain one.
        group.add(doc.has_row(words) ? words : QStringLiteral("szla_azaz"));
    }
    if (st.authorityFees > 0)
        group.add(QStringLiteral("szla_remat"));
    group.flush();
    // The VAT block.
    TZRpcClientDBDataset *vat = d.Set(QStringLiteral("q_vat_sum"));
    if ((!deposit || depositWithVat || depositPaid) && d.invoiceType != 15 && !(czsk && d.invoiceType == 9 && usedVatType1) &&
        vat && vat->Active() && !vat->IsEmpty()) {
        const QString currency = d.HeadText(QStringLiteral("curr_iso_code"));
        const double rate = d.HeadNumber(QStringLiteral("rate"));
        const auto foreign = [&] {
            const QString code = d.Text(QStringLiteral("q_vat_sum"), QStringLiteral("lang_code"));
            return (rate != 1 || !code.isEmpty()) && code != currency;
        };
        // A layout without the foreign-currency VAT rows prints the rates on the plain ones:
        // their figures are the invoice's currency too.
        const auto orPlain = [&](const QString &row, const QString &plain) { return doc.has_row(row) ? row : plain; };
        const QString plainHead = d.workOrderCopy ? QStringLiteral("szla_lab_afafej_workform") : QStringLiteral("szla_lab_afafej");
        const QString plainRow = d.workOrderCopy ? QStringLiteral("szla_lab_afa_workform") : QStringLiteral("szla_lab_afa");
        vat->First();
        group.add(foreign() ? orPlain(QStringLiteral("szla_lab_afafej_dev"), plainHead) : plainHead);
        d.vatListNet = d.vatListVat = d.vatListGross = 0;
        for (; !vat->Eof(); vat->Next()) {
            const QString S = QStringLiteral("q_vat_sum");
            if (foreign()) {
                group.add(orPlain(QStringLiteral("szla_lab_afa_dev"), plainRow));
                d.vatListNet += d.Number(S, QStringLiteral("tlang_curr_netto"));
                d.vatListVat += d.Number(S, QStringLiteral("tlang_curr_vat"));
                d.vatListGross +=
                    d.Number(S, QStringLiteral("tlang_curr_netto")) + d.Number(S, QStringLiteral("tlang_curr_vat"));
            } else {
                group.add(plainRow);
                d.vatListNet += d.Number(S, QStringLiteral("tinv_value"));
                d.vatListVat += d.Number(S, QStringLiteral("ttax_value"));
                d.vatListGross += d.Number(S, QStringLiteral("tbrutto"));
            }
        }
        if (PrintSysFlag("print_vat_sum_after_recap") && vat->RecordCount() > 1) {
            vat->Last();
            group.add(foreign() ? QStringLiteral("szla_lab_afa_dev_sum") : QStringLiteral("szla_lab_afa_sum"));
        }
    }
    // Why a line bears no VAT, once per reason, as the lines' VAT codes give it.
    if (doc.has_row(QStringLiteral("szla_afa_mentesseg")) && items && items->Active()) {
        QStringList reasons;
        for (items->First(); !items->Eof(); items->Next())
            for (const char *code : {"vat_exemption", "out_of_vat"}) {
                const QString reason = qiro::VatReasonText(d.Text(QStringLiteral("q_item"), QString::fromLatin1(code)));
                if (!reason.isEmpty() && !reasons.contains(reason))
                    reasons << reason;
            }
        for (const QString &reason : std::as_const(reasons)) {
            d.vatReason = reason;
            group.add(QStringLiteral("szla_afa_mentesseg"));
        }
        d.vatReason.clear();
    }
    if (czsk && d.invoiceType == 9 && usedVatType1) {
        group.add(QStringLiteral("szla_lab_afafejKUL"));
        group.add(QStringLiteral("szla_lab_afaKUL"));
    }
    if (!d.HeadText(QStringLiteral("CASH_SETTLEMENT")).isEmpty())
        group.add(QStringLiteral("CASH_SETTLEMENT"));
    group.flush();
    if (d.invoiceType == 2 && PrintSysFlag("print_parts_sum") &&
        (d.HeadNumber(QStringLiteral("inv_parts_netto")) != 0 || d.HeadNumber(QStringLiteral("inv_lab_netto")) != 0 ||
         d.HeadNumber(QStringLiteral("inv_other_netto")) != 0)) {
        group.add(QStringLiteral("szla_parts_sum"));
        group.add(QStringLiteral("szla_lab_sum"));
        group.add(QStringLiteral("szla_others_sum"));
        group.flush();
    }
    doc.lastPageMode = true;
    if (d.invoiceType != 15) {
        if (d.HeadNumber(QStringLiteral("rate")) != 1 && PrintSysFlag("print_szla_rate") && czsk)
            group.add(QStringLiteral("szla_rate"));
        if (!d.notFordSuppliers.isEmpty()) {
            group.add(QStringLiteral("not_ford_parts"));
            d.notFordSuppliers.clear();
        }
        if (st.extraCharge)
            group.add(QStringLiteral("add_charge"));
        if (d.HeadNumber(QStringLiteral("alv_sum")) != 0)
            group.add(QStringLiteral("szla_kozv_szolg"));
        if (d.HeadNumber(QStringLiteral("tax_value")) == 0) {
            const int exportType = int(d.HeadNumber(QStringLiteral("export_type_id")));
            if (exportType == 6)
                group.add(QStringLiteral("szla_tax_stock"));
            else if (exportType == 7)
                group.add(QStringLiteral("szla_group_tax_sale"));
            else if (!usedVatType1 && !d.HeadText(QStringLiteral("export_type")).isEmpty() &&
                     d.HeadNumber(QStringLiteral("szolg_count")) == 0)
                group.add(QStringLiteral("szla_eu_afa"));
        }
    }
    SetDataProtectionMarks(group, doc, d);
    const bool fromWorkOrder = d.HeadNumber(QStringLiteral("wkf_id")) != 0;
    if (!d.receiptVoucher) {
        TZRpcClientDBDataset *footers = d.Set(QStringLiteral("q_inv_footer"));
        if (doc.has_row(QStringLiteral("szla_footer")) && footers && footers->Active())
            for (footers->First(); !footers->Eof(); footers->Next())
                if (!d.Text(QStringLiteral("q_inv_footer"), QStringLiteral("DESCRIPTION")).isEmpty())
                    group.add(QStringLiteral("szla_footer"));
        if (d.HeadNumber(QStringLiteral("excise_voucher")) == 3)
            group.add(QStringLiteral("excise_to_not_excise"));
        if (!czsk && d.HeadText(QStringLiteral("export_type")).isEmpty() && d.invoiceType == 9 && usedVatType1)
            doc.add_row(QStringLiteral("szla_kulonb_afa"));
        const bool noSignature = !d.HeadText(QStringLiteral("not_print_subscribe")).isEmpty();
        if (fromWorkOrder) {
            if (d.workOrderCopy)
                group.add(QStringLiteral("szla_lab_veg_workform"));
            else if (!noSignature)
                group.add(QStringLiteral("szla_lab_veg"));
        } else if (d.invoiceType == 15) {
            group.add(QStringLiteral("szla_alairas_1"));
        } else if (!noSignature) {
            group.add(QStringLiteral("szla_alairas"));
        }
    } else if (d.workOrderCopy) {
        group.add(QStringLiteral("szla_lab_veg_workform"));
    }
    group.flush();
    if (doc.isCitroen)
        FillVatSummary(d, int(d.HeadNumber(QStringLiteral("curr_decimal"))), int(d.HeadNumber(QStringLiteral("tax_dec"))));
    if (!d.HeadText(QStringLiteral("suzuki_pro_logo")).isEmpty())
        doc.add_row(QStringLiteral("suzuki_pro_logo"));
    if (doc.pageNumber == 1) {
        if (doc.footHeight != 0)
            doc.add_row(doc.pageFoot, doc.footHeight);
    } else if (doc.lastFootHeight != 0) {
        doc.add_row(doc.lastPageFoot, doc.lastFootHeight);
    }
    if (!doc.backSide.isEmpty())
        doc.add_row(doc.backSide);
    if (!st.unprintedRows.isEmpty())
        ipMessage(GetLangText(2170201, QStringLiteral("A nyomtatási formában nincs tételsor (%s): a számla ezen tételei "
                                                      "nem kerültek nyomtatásra!"))
                      .replace(QStringLiteral("%s"), st.unprintedRows.join(QStringLiteral(", "))));
    return true;
}

// --- The e-mail ----------------------------------------------------------------------------

namespace {

// A file name made from an invoice number: no path separators.
QString ipLocalName(const QString &number)
{
    QString name = number;
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("invoice");
    return name;
}

// Only the file-name part of a name the server gives.
QString ipPlainName(const QString &name)
{
    const QString plain = QFileInfo(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    return plain == QLatin1String("..") || plain == QLatin1String(".") ? QString() : plain;
}

} // namespace

bool SendInvoiceByEmail(TInvoicePrintData &d)
{
    EnsureZizDM();
    const QString number = d.HeadText(QStringLiteral("invoice_number"));
    QString recipient = d.HeadText(QStringLiteral("cus_inv_email"));
    if (recipient.isEmpty())
        recipient = d.HeadText(QStringLiteral("cus_email"));
    if (recipient.isEmpty()) {
        ipMessage(GetLangText(1104692, QStringLiteral("No email selected for sending invoice! Invoice was not sent.")));
        return false;
    }
    // A malformed address is refused before anything is made or sent.
    for (const QString &address : qiro::detail::splitMailAddresses(recipient))
        if (CheckEmailAddress(address) != ZizAddressOk) {
            ipMessage(GetLangText(99999, QStringLiteral("A(z) \"%s\" e-mail cím hibás! A számla nem lett elküldve."))
                          .replace(QStringLiteral("%s"), address));
            return false;
        }
    const int currDec = 2;
    const QStringList values = {
        QStringLiteral("filing_prefix=") + number,
        QStringLiteral("variable_symbol=") + d.HeadText(QStringLiteral("variable_symbol")),
        QStringLiteral("bank_account=") + ipBankAccount(d),
        QStringLiteral("bank_name=") + ipBankName(d),
        QStringLiteral("iban_number=") + d.HeadText(QStringLiteral("iban_number")),
        QStringLiteral("deadline=") + ipDate(d, d.Value(QStringLiteral("q_head"), QStringLiteral("deadline"))),
        QStringLiteral("netto=") + ipMoney(d, d.HeadNumber(QStringLiteral("inv_value")), currDec),
        QStringLiteral("tax=") + ipMoney(d, d.HeadNumber(QStringLiteral("tax_value")), currDec),
        QStringLiteral("brutto=") + ipMoney(d, d.HeadNumber(QStringLiteral("brutto")), currDec),
        QStringLiteral("curr_name=") + d.HeadText(QStringLiteral("curr_iso_code")),
        QStringLiteral("cus_link_name=") + d.HeadText(QStringLiteral("CUS_LINK_NAME")),
        QStringLiteral("cus_link_mobil=") + d.HeadText(QStringLiteral("CUS_LINK_MOBIL")),
        QStringLiteral("cus_link_email=") + d.HeadText(QStringLiteral("CUS_LINK_EMAIL")),
        QStringLiteral("workform=") + d.HeadText(QStringLiteral("WKF_PREFIX")),
        QStringLiteral("car_km=") + QString::number(qint64(d.HeadNumber(QStringLiteral("car_km")))),
        QStringLiteral("car_licence_plate=") + d.HeadText(QStringLiteral("lic_plate_num")),
        QStringLiteral("car_vin=") + d.HeadText(QStringLiteral("vin_number")),
        QStringLiteral("car_desc=") + d.HeadText(QStringLiteral("cartype_desc"))};
    const QString text = FillInvoiceFields(GetZizTypeText(18), values);
    QString subject = FillInvoiceFields(GetZizTypeText(18, true), values);
    if (subject.trimmed().isEmpty())
        subject = GetLangText(1003692, QStringLiteral("SZÁMLA")) + QLatin1Char(' ') + number;
    const QString folder = InvoiceWorkFolder();
    const QString pdf = folder + ipPlainName(d.HeadText(QStringLiteral("pdf_file_name")));
    QStringList attachments;
    const QStringList formats = d.HeadText(QStringLiteral("invoice_file_format_id")).split(QLatin1Char(','));
    for (const QString &f : formats)
        if (f.trimmed() == QLatin1String("INVOICE_PDF_EXPORT"))
            attachments << pdf;
    if (attachments.isEmpty() && PrintSysFlag("cus_partner_invoice_mail_default"))
        attachments << pdf;
    TZRpcClientDBSession *session = PrintDataModule() ? PrintDataModule()->GetAppSession() : nullptr;
    const int invoiceId = int(d.HeadNumber(QStringLiteral("inv_id")));
    for (const QString &f : formats) {
        if (f.trimmed() == QLatin1String("invoice_isdoc") && session) {
            const QString isdoc = session->Call(QStringLiteral("Isdoc.GetIsdoc"), {invoiceId}).toString();
            const QString file = folder + ipLocalName(number) + QStringLiteral(".isdoc");
            QSaveFile out(file);
            if (!out.open(QIODevice::WriteOnly) || out.write(isdoc.toUtf8()) < 0 || !out.commit())
                throw Exception(QStringLiteral("The file %1 cannot be written").arg(file));
            attachments << file;
        } else if (f.trimmed() == QLatin1String("invoice_isdocx") && session) {
            const QString name = ipPlainName(session->Call(QStringLiteral("Isdoc.GetIsdocx"),
                                                           {invoiceId, d.HeadText(QStringLiteral("pdf_file_name"))})
                                                 .toString());
            if (name.isEmpty())
                continue;
            const QString file = folder + ipLocalName(number) + QStringLiteral(".isdocx");
            session->GetCopy()->ReadFromServer(name, file);
            session->GetCopy()->RemoveFromServer(name);
            attachments << file;
        }
    }
    TZizSendRequest request;
    Tdata_mod *dm = PrintDataModule();
    request.senderId = dm ? dm->LoggedUserData().id : 0;
    request.recipientCustomerId = int(d.HeadNumber(QStringLiteral("cus_id")));
    request.zizTypeId = 18;
    request.events = QString::number(invoiceId);
    request.senderEmail = dm ? dm->LoggedUserData().email : QString();
    request.recipient = recipient;
    request.text = text;
    request.note = number;
    request.subject = subject;
    request.noteInt1 = invoiceId;
    request.attachments = attachments;
    request.showSendingProcess = false;
    request.deleteAttachments = false;
    bool sent = false;
    if (TsmsDM::SendZizDialogHook()) {
        sent = SendZizDialog(nullptr, request);
    } else if (dm) {
        // Without the messaging window the message goes straight through the own
        // site's mail server, as the error reports do.
        const TOwnSiteData &site = dm->OwnSiteData();
        const TLoggedUserData &user = dm->LoggedUserData();
        try {
            SendMailMessage(user.email.section(QLatin1Char('@'), 0, 0), site.smtp_server, site.smtp_port, subject,
                            text.split(QLatin1Char('\n')), recipient, user.email, user.displayname, user.email,
                            QString(), QString(), attachments, false);
            sent = true;
        } catch (const std::exception &e) {
            if (Logger)
                Logger->SafeLogSource(qiro::LevelError, QStringLiteral("print_invoice"),
                                      QStringLiteral("invoice mail not sent: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    if (sent)
        ipMessage(GetLangText(1104693, QStringLiteral("Invoice \"%s\" sent successfully.")).replace(QStringLiteral("%s"), number));
    else
        ipMessage(GetLangText(1104696, QStringLiteral("The invoice \"%s\" was not send!")).replace(QStringLiteral("%s"), number));
    return sent;
}

// --- The run -----------------------------------------------------------------------------

TInvoiceShowPdf &InvoiceShowPdfHook()
{
    static TInvoiceShowPdf hook;
    QIRO_NOTE_SLOT_OR(hook, "the invoice's PDF is shown in the program's own viewer");
    return hook;
}

std::function<bool(QWidget *owner, int invoiceId, bool automatic)> &InvoiceTransmissionHook()
{
    static std::function<bool(QWidget *, int, bool)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}


namespace {

// Whether a copy reached the printer; a hook in place stands for the printer.
bool ipShowPdf(const QString &file, bool printMode, int copies, const QString &printer)
{
    if (InvoiceShowPdfHook()) {
        InvoiceShowPdfHook()(file, printMode, copies, printer);
        return true;
    }
    return ShowBrowser(file, true, printMode, copies, printer, false);
}

// Whether the invoice is handed to the electronic delivery: a delivery kind is chosen
// (an invoice without one is printed), it is not a paper kind, and the invoice has not
// been sent yet, so that a reprint does not send it again.
bool ipSendsElectronically(const QString &transmission, const QString &state)
{
    return !transmission.isEmpty() && transmission != QLatin1String("print") &&
           transmission != QLatin1String("invoice_in_email") && (state.isEmpty() || state == QLatin1String("not_sent"));
}

int ipAskCopies(int copies)
{
    return AskCopyCount(copies);
}

// The layout of the head row's choice; 0 after the message of the case.
int ipChooseLayout(TInvoicePrintData &d)
{
    int layout = int(d.HeadNumber(QStringLiteral("biz_formatum")));
    if (layout >= 1)
        return layout;
    layout = int(d.HeadNumber(QStringLiteral("inv_lang_format_id")));
    if (layout == 0)
        layout = int(d.HeadNumber(QStringLiteral("def_lang_format_id")));
    if (layout != 0)
        return layout;
    if (d.HeadNumber(QStringLiteral("pref_default_format_id")) == 0) {
        ipMessage(GetLangText(1000874, QStringLiteral("Please set the default format for the prefix \"%s\" in Prefix Editor !"))
                      .replace(QStringLiteral("%s"), d.HeadText(QStringLiteral("prefix_id"))));
    } else if (d.HeadNumber(QStringLiteral("inv_lang_format_id")) == 0 && TZGlobalData::Instance()) {
        const QString text = FormatB(GetLangText(1100604, QStringLiteral("A(z) \"%s\" bizonylathoz nem található \"%s\" nyelvű "
                                                                     "formátum,%b ezért az alapértelmezett \"%s\" nyelvhez "
                                                                     "tartozó formátumot fogom használni a nyomtatáshoz.")),
                                     {d.HeadText(QStringLiteral("form_name")), d.HeadText(QStringLiteral("inv_lang_name")),
                                      d.HeadText(QStringLiteral("def_lang_name"))});
        TZGlobalData::Instance()->MessageDlg(
            text + QStringLiteral("\n\n") +
                GetLangText(1100605, QStringLiteral("Kérem ellenőrizze a \"Törzsadatok - Partner - Partnerek\" menüpont "
                                                    "alatt a partnerhez rendelt \"Bizonylat nyelv\" paraméter értékét !")),
            mtError, mbOK);
    }
    return 0;
}

bool ipStartDocument(Tinvoice_biz_form &doc, TInvoicePrintData &d, int layout)
{
    const QString format = QString::number(layout);
    const int brand = int(d.HeadNumber(QStringLiteral("pbrand_id"))), site = int(d.HeadNumber(QStringLiteral("site_id")));
    const int b = brand == 0 ? -1 : brand, s = site == 0 ? -1 : site;
    const bool czsk = d.locality == QLatin1String("CZ") || d.locality == QLatin1String("SK");
    const auto full = [&](const char *first, const char *next, const char *header) {
        return doc.begin_print(format, d.directPrint, true, true, true, QString::fromLatin1(first),
                               QString::fromLatin1(next), QString::fromLatin1(header), QStringLiteral("szla_hatoldal"),
                               QStringLiteral("szla_lapalja"), QStringLiteral("szla_utolso_lapalja"), 0, b, s);
    };
    const auto voucher = [&](const char *first, const char *next, const char *header, bool feet) {
        return doc.begin_voucher(format, d.directPrint, true, true, true, QString::fromLatin1(first),
                                 QString::fromLatin1(next), QString::fromLatin1(header),
                                 feet ? QStringLiteral("szla_lapalja") : QString(),
                                 feet ? QStringLiteral("szla_utolso_lapalja") : QString(), 0, b, s);
    };
    if (czsk && d.invoiceType == 9 && d.Number(QStringLiteral("q_hgk_data"), QStringLiteral("VAT_TYPE")) == 1)
        return full("szla_fej_kul", "szla_fej_kul", "szla_item_header_kul");
    if (d.invoiceType == 15)
        return voucher("purchase_voucher", "purchase_voucher", "purchase_voucher_item_header", true);
    if (d.workOrderCopy)
        return voucher("szla_fej_workform", "szla_fej2_workform", "szla_item_header_workform", false);
    if (d.receiptVoucher)
        return voucher("receipt_header", "receipt_header", "receipt_item_header", true);
    if (d.HeadNumber(QStringLiteral("count_szla_fej_eng")) > 0 && PrintSysFlag("print_list_price") && PrintSysFlag("discount_to_price"))
        return full("szla_fej_eng", "szla_fej_eng2", "szla_item_header_eng");
    if (d.Value(QStringLiteral("q_head"), QStringLiteral("vat_date")).toDateTime().date() !=
            d.Value(QStringLiteral("q_head"), QStringLiteral("perform_date")).toDateTime().date() &&
        !d.Value(QStringLiteral("q_head"), QStringLiteral("vat_date")).isNull()) {
        if (!full("szla_fej_vat_dat", "szla_fej_vat_dat", "szla_item_header"))
            return false;
        if (doc.has_row(QStringLiteral("szla_fej_vat_dat")))
            return true;
    }
    return full("szla_fej", "szla_fej2", "szla_item_header");
}

// Empties the work folder however the run ends.
struct InvoiceFolderGuard
{
    bool armed = false;
    ~InvoiceFolderGuard()
    {
        if (armed)
            ClearInvoiceTempFolder();
    }
};

} // namespace

bool do_print_invoice(int invoiceId, bool directPrint, bool workOrderCopy, bool generateOnly, QVariant *headOut,
                      const QVariant &correction)
{
    TInvoicePrintData &d = TInvoicePrintData::Instance();
    const QString folder = InvoiceWorkFolder();
    if (folder.isEmpty()) {
        ipMessage(GetLangText(1013329, QStringLiteral("A %s file írása nem sikerült!"))
                      .replace(QStringLiteral("%s"), QDir::tempPath()));
        return false;
    }
    // The run holds the folder while it works in it. Files left by a program that ended
    // without emptying it (killed, crashed) belong to no living run: they are cleared
    // without a question. Only files of a run that still holds the folder, in this or
    // another copy of the program of this user, are a print in progress. The hold never
    // grows stale by age: a preview may stay open for long.
    QLockFile hold(InvoiceWorkFolderLock());
    hold.setStaleLockTime(0);
    const bool held = hold.tryLock(0);
    if (!QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty()) {
        // A declined question is no success: nothing was made.
        if (!held && !ipAsk(GetLangText(1011912, QStringLiteral("Ezen a munkaállomáson folyamatban van egy számla "
                                                                "nyomtatás! Folytatja a műveletet?"))))
            return false;
        ClearInvoiceTempFolder();
    }
    if (!EnsureBizFormModul())
        return false;
    Tdata_mod *dm = PrintDataModule();
    TZRpcClientDBSession *session = dm->GetAppSession();
    d.Reset();
    d.directPrint = directPrint;
    d.workOrderCopy = workOrderCopy;
    d.generateOnly = generateOnly;
    d.locality = dm->GetSysParamStr(QStringLiteral("locality_version"));
    const QVariant reply =
        session->Call(QStringLiteral("CustomDataInterface.get_inv_datas_for_print"),
                      {BuildInvoicePrintRequest(invoiceId, workOrderCopy, correction)});
    const int error = JsonReadInt(reply, QStringLiteral("error_lang_code"), 0, true);
    if (error >= 0) {
        ipMessage(GetLangText(error, QStringLiteral("Imeretlen hiba")));
        return false;
    }
    InvoiceFolderGuard guard{true};
    const bool printMode = !generateOnly;
    const QString serverPdf = ipPlainName(JsonReadStr(reply, QStringLiteral("pdf_file_name")));
    const QString warrantyName = ipPlainName(JsonReadStr(reply, QStringLiteral("warranty_file_name")));
    const bool printWarranty = !JsonReadStr(reply, QStringLiteral("print_warranty")).isEmpty();
    const QString printer = JsonReadStr(reply, QStringLiteral("akt_printer"));
    int copies = 1;
    QStringList missing;
    d.LoadReply(reply, &missing);
    if (missing.contains(QStringLiteral("q_head")) || missing.contains(QStringLiteral("q_item"))) {
        ShowProgramError(QStringLiteral("Print_invoice programmer error: the print data lack the result sets %1!")
                             .arg(missing.join(QStringLiteral(", "))));
        return false;
    }
    if (headOut) {
        QVariant head;
        JsonNewObject(head);
        if (TZRpcClientDBDataset *h = d.head())
            for (int i = 0; i < h->FieldCount(); ++i)
                JsonPut(head, h->Fields(i)->FieldName(), h->Fields(i)->Value());
        *headOut = head;
    }
    d.proforma = !d.HeadText(QStringLiteral("proforma")).isEmpty();
    d.receiptVoucher = !d.HeadText(QStringLiteral("is_receipt_voucher")).isEmpty();
    d.invoiceType = int(d.HeadNumber(QStringLiteral("inv_type_id")));
    const QString transmission = d.HeadText(QStringLiteral("transmission_type"));
    const QString transmissionState = d.HeadText(QStringLiteral("transmission_state"));
    const bool qexchange = dm->CheckInterface(QStringLiteral("Qexchange"), QString(), QStringLiteral("rpc"));
    // A direct print that goes to the printer by itself, to a printer that is missing or
    // takes no jobs, is told before the print is counted or the invoice sent: nothing
    // would reach the paper. A print window that is shown lets the user choose instead.
    if (printMode && directPrint && !d.proforma && PrintSysFlag("webview_autoprint")) {
        QString reason;
        if (!PrinterTakesPrint(printer, &reason)) {
            ipMessage(reason);
            return false;
        }
    }
    // The print is counted (with an authority correction, its pay type and dates) once the
    // invoice exists for its reader: stored for a delivery, sent, or a copy on paper. A
    // print window closed without printing counts nothing.
    const auto countPrint = [&](int layout) {
        TZRpcClientDBStoredProc sp;
        sp.SetSession(session);
        sp.SetStoredProcName(QStringLiteral("STEP_INVOICE_PRINT_COUNT"));
        sp.ParamByName(QStringLiteral("pid")).value = invoiceId;
        sp.ParamByName(QStringLiteral("pform_id")).value = layout;
        const bool corrected = !d.proforma && !JsonReadStr(correction, QStringLiteral("perform_date")).isEmpty();
        const int payType = corrected ? JsonReadInt(correction, QStringLiteral("paytypeid")) : 0;
        sp.ParamByName(QStringLiteral("pPAYTYPE_ID")).value = payType != 0 ? QVariant(payType) : QVariant();
        const struct
        {
            const char *param, *member;
        } dates[] = {{"pPERFORM_DATE", "perform_date_d"}, {"pCREATE_DATE", "cre_date_d"}, {"pDEADLINE_DATE", "deadline_d"}};
        for (const auto &dt : dates) {
            const QVariant v = corrected ? JsonReadVar(correction, QString::fromLatin1(dt.member)) : QVariant();
            sp.ParamByName(QString::fromLatin1(dt.param)).value = JsonIsBlank(v) ? QVariant() : v;
        }
        sp.ExecProc();
    };
    bool sent = false;
    int layout = 0; // of the layout made here; a PDF the server made is not counted
    QString pdfName;
    if (!serverPdf.isEmpty()) {
        if (generateOnly)
            return true;
        pdfName = serverPdf;
        try {
            session->GetCopy()->ReadFromServer(QStringLiteral("invoice/") + pdfName, folder + pdfName);
        } catch (const std::exception &) {
            try {
                session->GetCopy()->RemoveFromServer(QStringLiteral("invoice/") + pdfName);
            } catch (const std::exception &) {
            }
            ipMessage(GetLangText(1013328, QStringLiteral("A %s file generálása hibás volt. Ismételje meg a nyomtatást."))
                          .replace(QStringLiteral("%s"), pdfName));
            return false;
        }
        d.directPrint = directPrint;
    } else {
        TZRpcClientDBDataset *items = d.items();
        if (!items || items->IsEmpty()) {
            ShowProgramError(QStringLiteral("Print_invoice programmer error: item query is empty!"));
            return false;
        }
        pdfName = ipPlainName(d.HeadText(QStringLiteral("pdf_file_name")));
        if (pdfName.isEmpty())
            pdfName = ipLocalName(d.HeadText(QStringLiteral("invoice_number"))) + QStringLiteral(".pdf");
        d.directPrint = !d.proforma && directPrint;
        copies = int(d.HeadNumber(QStringLiteral("copy_count")));
        layout = ipChooseLayout(d);
        if (layout == 0)
            return false;
        // A thousand separator other than blank, comma or point prints as a blank; the
        // run keeps its own copy of the number format, nothing else sees the change.
        const QChar sep = d.formats.ThousandSeparator;
        if (sep != QLatin1Char(' ') && sep != QLatin1Char(',') && sep != QLatin1Char('.'))
            d.formats.ThousandSeparator = QLatin1Char(' ');
        bool saved = false, warrantySaved = false;
        try {
            Tinvoice_biz_form doc(d);
            if (!ipStartDocument(doc, d, layout))
                return false;
            if (!PrintInvoiceLines(doc, d))
                return false;
            Tbiz_form_modul *modul = Tbiz_form_modul::Instance();
            modul->NoPageBreaks = false;
            modul->QuickRep1().Invalidate();
            saved = SaveReportAsPdf(modul->QuickRep1(), folder + pdfName);
            if (saved && !d.proforma && qexchange && transmission != QLatin1String("print") &&
                transmission != QLatin1String("invoice_in_email") && printWarranty && d.invoiceType == 2 &&
                !warrantyName.isEmpty()) {
                doc.pageNumber = 1;
                doc.pageUsed = 0;
                doc.firstHead.clear();
                doc.nextHead.clear();
                doc.pageFoot.clear();
                doc.Rows().clear();
                const bool rtf = PrintSysFlag("jotallas_rtf");
                doc.add_row(rtf ? QStringLiteral("jotallas_rtf_head") : QStringLiteral("jotallas_header"));
                doc.add_row(QStringLiteral("jotallas_data"));
                if (PrintSysFlag("warranty_detail")) {
                    doc.add_row(QStringLiteral("jotallas_item_head"));
                    for (d.items()->First(); !d.items()->Eof(); d.items()->Next())
                        doc.add_row(d.Number(QStringLiteral("q_item"), QStringLiteral("itemtype")) == 8
                                        ? QStringLiteral("jotallas_item_memo")
                                        : QStringLiteral("jotallas_item"));
                    doc.add_row(QStringLiteral("jotallas_item_footer"));
                }
                doc.add_row(rtf ? QStringLiteral("jotallas_rtf_body") : QStringLiteral("jotallas_body"));
                modul->QuickRep1().Invalidate();
                warrantySaved = SaveReportAsPdf(modul->QuickRep1(), folder + warrantyName);
            }
            modul->RowsToPrint().clear();
            if (saved) {
                session->GetCopy()->WriteToServer(folder + pdfName, QStringLiteral("invoice/"), pdfName);
                QFile::remove(folder + pdfName);
                if (printMode)
                    session->GetCopy()->ReadFromServer(QStringLiteral("invoice/") + pdfName, folder + pdfName);
                if (warrantySaved) {
                    session->GetCopy()->WriteToServer(folder + warrantyName, QStringLiteral("invoice/"), warrantyName);
                    QFile::remove(folder + warrantyName);
                }
                // Stored for a delivery, or handed to one, the invoice counts as printed now.
                if (!printMode)
                    countPrint(layout);
                // Delivered electronically, the invoice is not printed by this run as well.
                if (printMode && !d.proforma && qexchange && ipSendsElectronically(transmission, transmissionState) &&
                    InvoiceTransmissionHook() && InvoiceTransmissionHook()(nullptr, invoiceId, true)) {
                    --copies;
                    sent = true;
                    countPrint(layout);
                }
            }
        } catch (const std::exception &e) {
            TZGlobalData *g = TZGlobalData::Instance();
            if (g)
                g->ShowMessage(QStringLiteral("Sender: print_invoice.do_print_invoice\n") + QString::fromUtf8(e.what()));
            return false;
        }
        if (!saved)
            return false;
    }
    if (!printMode || sent)
        return true;
    const QString pdf = folder + pdfName;
    // A direct print answers whether the invoice reached the printer.
    bool printed = false;
    bool mailed = false;
    if (!d.proforma &&
        (!d.HeadText(QStringLiteral("invoice_file_format_id")).isEmpty() || PrintSysFlag("cus_partner_invoice_mail_default")) &&
        PrintSysFlag("legacy_send_invoice_by_email") && !d.receiptVoucher &&
        d.HeadText(QStringLiteral("cus_email")).toUpper() !=
            dm->GetSysParamStr(QStringLiteral("cus_default_text_if_data_not_provided")).toUpper() &&
        ipAsk(GetLangText(1104694, QStringLiteral("The customer has the format for electronic sending of invoices set on "
                                                  "the card, do you want to send the invoice by email now? ")))) {
        mailed = true;
        const bool sentByMail = SendInvoiceByEmail(d);
        if (sentByMail && d.directPrint &&
            !ipAsk(GetLangText(1104695, QStringLiteral("Do you want to print a copy for the customer at the same time?"))))
            --copies;
        if (PrintSysFlag("copytext_not_used"))
            copies = ipAskCopies(copies);
        // Sent by e-mail, the paper copy is the customer's choice.
        printed = sentByMail;
        if (copies > 0)
            printed = ipShowPdf(pdf, d.directPrint, copies, printer) || sentByMail;
    }
    // Whether a copy reached the printer is what the print window answers, whether it
    // printed by itself or the user printed from it; no copy asked is no copy printed.
    if (!mailed) {
        if (d.directPrint && PrintSysFlag("copytext_not_used"))
            copies = ipAskCopies(copies);
        if (!d.directPrint || copies > 0)
            printed = ipShowPdf(pdf, PrintSysFlag("webview_autoprint") && d.directPrint, qMax(copies, 1), printer);
    }
    if (!printed)
        return false;
    if (layout != 0) {
        try {
            countPrint(layout);
        } catch (const std::exception &e) {
            if (TZGlobalData *g = TZGlobalData::Instance())
                g->ShowMessage(QStringLiteral("Sender: print_invoice.do_print_invoice\n") + QString::fromUtf8(e.what()));
            return false;
        }
    }
    // The paper warranty certificate of a workshop invoice.
    if (copies > 0 && d.invoiceType == 2 && d.HeadText(QStringLiteral("shipment_invoice")).isEmpty() && !d.proforma &&
        printWarranty) {
        const QString number = d.HeadText(QStringLiteral("invoice_number"));
        const QString customer = d.HeadText(QStringLiteral("cus_name"));
        const QString plate = d.HeadText(QStringLiteral("lic_plate_num"));
        const QString carType = d.HeadText(QStringLiteral("cartype_desc"));
        const QDateTime perform = d.Value(QStringLiteral("q_head"), QStringLiteral("perform_date")).toDateTime();
        const QDateTime arrived = d.Value(QStringLiteral("q_head"), QStringLiteral("car_arrived")).toDateTime();
        const double km = d.HeadNumber(QStringLiteral("car_km")), gross = d.HeadNumber(QStringLiteral("brutto"));
        const bool rtf = PrintSysFlag("jotallas_rtf"), detail = PrintSysFlag("warranty_detail");
        if (rtf && detail)
            PrintWarrantyCertificateRtfDetail(invoiceId, number, customer, plate, carType, gross, km, arrived, perform,
                                              perform.addMonths(6), d.directPrint);
        else if (rtf)
            PrintWarrantyCertificateRtf(number, customer, plate, carType, gross, km, arrived, perform, perform.addMonths(6),
                                        d.directPrint);
        else if (detail)
            PrintWarrantyCertificateDetail(invoiceId, number, customer, plate, carType, gross, km, arrived, perform,
                                           perform.addMonths(6), d.directPrint);
        else
            PrintWarrantyCertificate(number, customer, plate, gross, km, perform, d.directPrint);
    }
    if (!d.proforma && qexchange && transmission == QLatin1String("print")) {
        const QString state = d.HeadText(QStringLiteral("transmission_state"));
        if ((state.isEmpty() || state == QLatin1String("not_sent")) &&
            // Named, for a settled advance prints as its end invoice: the question is about
            // the invoice printed.
            ipAsk(GetLangText(1104698, QStringLiteral("A számlát az ügyfél átvette?")) + QLatin1Char('\n') +
                  d.HeadText(QStringLiteral("invoice_number")))) {
            QVariant doc;
            JsonNewObject(doc);
            JsonPut(doc, QStringLiteral("inv_id"), invoiceId);
            session->Call(QStringLiteral("invoice_document.set_transmission_state"), {doc});
        }
    }
    return true;
}
