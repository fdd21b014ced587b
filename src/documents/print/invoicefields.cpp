/*
 * Turns the name of a placeholder on an invoice layout into the text printed there.
 * Tinvoice_biz_form::get_field_value hands the name to ResolveInvoiceField, which tries a static
 * hash of small reader functions first, then ResolveInvoiceMoreField, then the numbered VATSUM_
 * names, and ends with ipErr. Each reader gets an IpField built for that one lookup over the
 * shared TInvoicePrintData. Item, VAT and deposit readers take the current row of their data set,
 * so the set has to stand on the right row before a field is resolved. FillVatSummary has to have
 * run before the VATSUM_ names give anything but blank records.
 */
#include "base/advutils.h"
#include "base/conversions.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/numbertext.h"
#include "base/odometertext.h"
#include "base/programerror.h"
#include "documents/output/browserform.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/print/bizformmodul.h"
#include "documents/print/invoiceprint.h"
#include "documents/print/invoiceprintsupport.h"
#include "documents/print/invoicevehicles.h"
#include "documents/print/printvalues.h"
#include "framework/amounts.h"
#include "framework/ui/globaldata.h"
#include "framework/zizengine.h"
#include "rpc/clientidentity.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/runslot.h"
#include "shell/zizdm.h"
#include <QHash>
#include <cmath>

namespace {
using namespace qiro::invoiceprint;
} // namespace

// Gives a caption in the default language alone, or in the default language and the invoice's own,
// joined by a slash. With default language 1, an invoice with inv_lang_id 2 gets "A/B", while one
// with 0 or 1 gets just "A". The same defaultText is handed to both lookups.
QString InvoiceHeaderText(const TInvoicePrintData &d, int id, const QString &defaultText)
{
    const int language = int(d.HeadNumber(QStringLiteral("inv_lang_id")));
    const int def = ipDefaultLanguage();
    // Language 0 is treated like the default language; without this test such an invoice would go
    // on to the second lookup with 0 as its language.
    if (language == 0 || language == def)
        return ipHeaderIn(id, def, defaultText);
    return ipHeaderIn(id, def, defaultText) + QLatin1Char('/') + ipHeaderIn(id, language, defaultText);
}

// Copies the first rows of q_vat_sum into d.vatSummary as finished text, so that a layout can show
// several rates side by side through VATSUM_ALAP1, VATSUM_ALAP2 and so on without moving the data
// set. Base and gross are formatted with decimals, the VAT with vatDecimals.
void FillVatSummary(TInvoicePrintData &d, int decimals, int vatDecimals)
{
    // All records are cleared before anything can return: a missing or closed data set, or one
    // with fewer than four rows, then leaves blank records instead of figures from an earlier
    // call.
    for (auto &v : d.vatSummary)
        v = TInvoicePrintData::VatRec();
    // Both tests are needed: the set may not exist at all, or exist without being open. In either
    // case the summary stays blank.
    TZRpcClientDBDataset *vat = d.Set(QStringLiteral("q_vat_sum"));
    if (!vat || !vat->Active())
        return;
    // The loop below moves the data set's own cursor, and the AFAOSSZ_ fields read whatever row
    // that cursor is on. The row is remembered here so that filling the summary goes unnoticed by
    // them.
    const int mark = vat->RecNo();
    vat->First();
    // Room for four rates: a fifth row is left out.
    for (int k = 0; k < 4 && !vat->Eof(); ++k, vat->Next()) {
        const QString s = QStringLiteral("q_vat_sum");
        // Text and Number read the current row, which is why the loop steps the data set along
        // with k instead of reading by position.
        d.vatSummary[k].name = d.Text(s, QStringLiteral("afanev"));
        d.vatSummary[k].base = ipMoney(d, d.Number(s, QStringLiteral("tinv_value")), decimals);
        d.vatSummary[k].gross = ipMoney(d, d.Number(s, QStringLiteral("tbrutto")), decimals);
        d.vatSummary[k].vat = ipMoney(d, d.Number(s, QStringLiteral("ttax_value")), vatDecimals);
    }
    // MoveBy takes a distance, not a row number. With the cursor on row 5 after four copied rows
    // and a mark of 2, the move is 2 - 5 = -3.
    vat->MoveBy(mark - vat->RecNo());
}

namespace {

// What a field of the invoice is read from: the run's data, the document being laid out
// and the placeholder's own decimals, with the readers every family of fields shares.
struct IpField
{
    // Members are initialised in the order of their declaration, not of this list. head() needs d,
    // and item() needs both d and I, so those have to stay declared above privatePerson and
    // hidden. For hidden, HasColumn is asked first so that lst_hide is read just from an item set
    // that has the column.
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

    // A reference, so a reader can change the run's data even though it receives a const IpField;
    // SZLA_FEJ_E relies on this.
    TInvoicePrintData &d;
    Tbiz_form &doc;
    // The decimals written in the placeholder itself. They count for labelMoney, which the unit
    // and list prices use; totals and line amounts take theirs from the invoice head.
    const int decimals;
    const QString H = QStringLiteral("q_head"), I = QStringLiteral("q_item"), V = QStringLiteral("q_vat_sum");
    // currDec rounds net and gross amounts, taxDec VAT amounts. The head gives them separately, so
    // a currency with two decimals can still print its VAT with none.
    const int currDec, taxDec, language;
    const QString locality;
    // privatePerson means that the head's cus_firm_flg is empty. hidden belongs to the item row
    // that is current when the IpField is built, so an IpField kept across a row change would hold
    // the wrong answer. notItemCurrency is the system flag that moves the currency code from the
    // amounts to the head field SZAMLA_DEVNEM_FEJ.
    const bool privatePerson, hidden, notItemCurrency;

    QString head(const char *c) const { return d.HeadText(QString::fromLatin1(c)); }
    QString headRaw(const char *c) const { return d.Text(H, QString::fromLatin1(c), false); }
    QString item(const char *c) const { return d.Text(I, QString::fromLatin1(c)); }
    // For columns that an item set may lack: a missing column reads as an empty string, so callers
    // can test the column and its content with one isEmpty().
    QString itemIf(const char *c) const
    {
        return d.HasColumn(I, QString::fromLatin1(c)) ? item(c) : QString();
    }
    // A line's name; on the repair order's copy the workshop may name who did the work.
    QString lineName() const
    {
        // An empty description becomes a single space, not an empty string.
        const QString name = item("description").isEmpty() ? QStringLiteral(" ") : item("description");
        const QString workers = itemIf("invitem_lab_workers");
        // The workers are added when three things hold together: this is the repair order's copy,
        // the row names workers, and the system flag allows it. The text starts from the
        // description itself and not from name, so the substitute space is not used here.
        if (d.workOrderCopy && !workers.isEmpty() && PrintSysFlag("lab_workers_on_wkfcopy_inv"))
            return item("description") + QStringLiteral(" (") + workers + QLatin1Char(')');
        return name;
    }
    // money, vatMoney and labelMoney differ just in the decimals they pass on: the currency's, the
    // tax's or the placeholder's. Choosing the wrong one changes how an amount is rounded, not
    // only how it looks.
    QString money(double v) const { return ipMoney(d, v, currDec); }
    QString vatMoney(double v) const { return ipMoney(d, v, taxDec); }
    QString labelMoney(double v) const { return ipMoney(d, v, decimals); }
    QString header(int id, const QString &defaultText) const { return InvoiceHeaderText(d, id, defaultText); }
    QString buyerName() const
    {
        // The title is joined on only when there is one, since otherwise the name would start with
        // a space.
        return head("cus_title").isEmpty() ? head("cus_name")
                                           : head("cus_title") + QLatin1Char(' ') + head("cus_name");
    }
    QString bankAccount() const { return ipBankAccount(d); }
    QString bankName() const { return ipBankName(d); }
    QString postal(const char *postColumn, const char *ownColumn) const
    {
        // One filled part among postcode, address and city switches every postal field to the post
        // columns, so that two addresses are not mixed. With just post_cus_city filled, the
        // postcode field prints the empty post_cus_postcode and not the buyer's own. The county is
        // not part of the test: post_county alone does not switch anything.
        const bool anyPost = !head("post_cus_postcode").isEmpty() || !head("post_cus_address").isEmpty() ||
                             !head("post_cus_city").isEmpty();
        return anyPost ? head(postColumn) : head(ownColumn);
    }
    static QString homeCurrency()
    {
        // Without a data module there is no home currency to name, and the result is empty.
        Tdata_mod *dm = PrintDataModule();
        return dm ? dm->DefaultCurrencyData().currency_iso_code : QString();
    }
    // An excise item shows its excise data, other items their statistical number.
    QString exciseOrKsh(const char *excise, const char *ksh) const
    {
        // Excise data need both a head with excise_voucher above 0 and an item with an excise
        // code; on the same invoice an item without a code falls through to its statistical
        // column.
        if (d.HeadNumber(QStringLiteral("excise_voucher")) > 0 && !itemIf("excise_code").isEmpty())
            return item(excise);
        // The statistical column prints if the system flag asks for it and the item set has it.
        // Otherwise the field is five spaces, not an empty string.
        return PrintSysFlag("use_KSH") && d.HasColumn(I, QString::fromLatin1(ksh)) ? item(ksh)
                                                                                   : QStringLiteral("     ");
    }
};

using IpFieldTable = QHash<QString, QString (*)(const IpField &)>;

// The document, its numbers, dates and captions.
void ipDocumentFields(IpFieldTable &t)
{
    // The readers are stored as plain function pointers, so a lambda here cannot capture anything;
    // whatever it needs has to come through the IpField. The names are matched exactly, including
    // upper and lower case, as "Fizetendo" and "footer_string" show.
    t.insert({
        {QStringLiteral("SZLA_FEJ"),
         [](const IpField &c) { return JsonReadStr(c.d.reply, QStringLiteral("headname")); }},
        {QStringLiteral("SZLA_FEJ_E"),
         [](const IpField &c) {
             // Resolving this field has a side effect: it marks the proforma banner as suppressed
             // in the run's shared data. Asking for its value just to look at it therefore changes
             // the state too.
             c.d.proformaBannerSuppressed = true;
             return JsonReadStr(c.d.reply, QStringLiteral("headname_e"));
         }},
        {QStringLiteral("ELOLEG_STR"),
         [](const IpField &c) {
             // Type 13 is captioned as the final invoice, any other type as an advance invoice.
             // ipHeaderIn is called directly with the invoice's language, so this caption comes in
             // one language and not as the pair that header() may build.
             return c.d.invoiceType == 13 ? ipHeaderIn(1011310, c.language, QStringLiteral("Végszámla"))
                                          : ipHeaderIn(1003506, c.language, QStringLiteral("Előlegszámla"));
         }},
        {QStringLiteral("SZAMLA_SZAMA"), [](const IpField &c) { return c.head("invoice_number"); }},
        {QStringLiteral("RECEIPT_CASHIER_NUMBER"),
         [](const IpField &c) { return c.head("cashier_document_number"); }},
        {QStringLiteral("FILING_NUMBER"), [](const IpField &c) { return c.headRaw("filing_number"); }},
        {QStringLiteral("STOCK_VOUCHER"),
         [](const IpField &c) -> QString {
             // Gives the first voucher that is not blank among all item rows, whatever row is
             // current. With the rows "", " ", "R12", "R13" the result is R12. Rows are read by
             // position, so the item cursor that the other fields depend on is not used.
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
             // The word for an advance replaces the date when four conditions meet: the head has
             // elolegszla filled, the reply's eloleg_fizetve is empty, the payment type's
             // ptype_type is 2, and the system flag that forces the date is off. If any one fails,
             // the perform date is printed.
             if (!c.head("elolegszla").isEmpty() &&
                 JsonReadStr(c.d.reply, QStringLiteral("eloleg_fizetve")).isEmpty() &&
                 int(c.d.HeadNumber(QStringLiteral("ptype_type"))) == 2 &&
                 !PrintSysFlag("dep_inv_performdate_always_fill"))
                 return c.header(1002358, QStringLiteral("Előleg"));
             return ipDate(c.d, c.d.Value(c.H, QStringLiteral("perform_date")));
         }},
        {QStringLiteral("TELJDAT_P6"),
         [](const IpField &c) {
             // addMonths keeps to the end of a shorter month: 31 August plus six months gives 28
             // February, or 29 in a leap year. A perform date that does not convert prints
             // nothing.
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
             // The original invoice number goes first. Where it is filled, the margin taxation
             // text below is not considered, even for an invoice of type 9.
             const QString orig = c.head("ST_ORIG_INV_NUMBER");
             if (!orig.isEmpty())
                 return c.header(1002356, QStringLiteral("Eredeti számla")) + QLatin1Char(' ') + orig;
             if (c.d.invoiceType == 9 &&
                 c.d.Number(QStringLiteral("q_hgk_data"), QStringLiteral("VAT_TYPE")) == 1) {
                 const QVariant perform = c.d.Value(c.H, QStringLiteral("perform_date"));
                 // The date may arrive as a date or as text. For text its first ten characters are
                 // read, so "2007-05-14 08:00" gives 2007. If neither works, year() of an invalid
                 // date is 0, which counts as not later than 2007 in the test below.
                 const int year = perform.toDate().isValid()
                                      ? perform.toDate().year()
                                      : QDate::fromString(perform.toString().left(10), Qt::ISODate).year();
                 // The text is printed for perform dates up to the end of 2007: 2007 gives the
                 // caption, 2008 an empty field.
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
             // The first page stays without a number, and page 2 gives "#lap#2". LAPSZAM1 is the
             // variant that numbers the first page as well.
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
             // With an insurance version in the head the caption names the customer as the one who
             // pays; without one it is the plain amount payable.
             return c.d.HeadNumber(QStringLiteral("insurance_ver_id")) != 0
                        ? c.header(1005545, QStringLiteral("Ügyfél fizet"))
                        : c.header(1005544, QStringLiteral("Fizetendő"));
         }},
        {QStringLiteral("UGYFEL_FIZET"),
         [](const IpField &c) {
             // The caption speaks of a difference once something has been set against the total:
             // at least one deposit row, or an authority fee. authorityFeeSeen is state of the
             // run, so the answer holds for the moment at which the field is resolved.
             TZRpcClientDBDataset *dep = c.d.Set(QStringLiteral("q_deposit"));
             return (dep && dep->Active() && !dep->IsEmpty()) || c.d.authorityFeeSeen
                        ? c.header(1005546, QStringLiteral("Fizetendő különbözet"))
                        : c.header(1005545, QStringLiteral("Ügyfél fizet"));
         }},
        // The legend of the parts not of the manufacturer: each supplier of the reply's list
        // (the one the legend's row is printed for), marked by as many asterisks as its place,
        // the marks padded to one width. It is built afresh each time, so a layout may show it
        // more than once.
        {QStringLiteral("NOT_FORD_SUPPLIERS"),
         [](const IpField &c) {
             const QVariant list = JsonReadVar(c.d.reply, QStringLiteral("notfordsuppliers"));
             // A reply without the list, or with something other than an array under this key,
             // prints no legend.
             if (!qiro::holdsDocument(list) || !qiro::documentOf(list).isArray())
                 return QString();
             const QStringList entries = qiro::documentTexts(list);
             const int n = int(entries.size());
             QStringList lines;
             for (int i = 0; i < n; ++i) {
                 // An entry of exactly one space stands for parts whose supplier is not known and
                 // gets a caption of its own.
                 const QString entry = entries.at(i) == QLatin1String(" ")
                                           ? GetLangText(1012568, QStringLiteral("Nem meghatározott szállító"))
                                           : entries.at(i);
                 // The width is one more than the longest mark. With three suppliers the marks *,
                 // ** and *** are all brought to four characters, so even the last one does not
                 // touch its supplier's name.
                 lines << FixWidth(QString(i + 1, QLatin1Char('*')), QLatin1Char(' '), n + 1, false) + entry;
             }
             return lines.join(QLatin1Char('\n'));
         }},
        {QStringLiteral("PELDANYSZOVEG"), [](const IpField &) { return ipErr; }},
        {QStringLiteral("SUM_COPYTEXT"), [](const IpField &) { return ipErr; }},
        // A reprint says that it is a copy, as a cash document's does.
        {QStringLiteral("AKT_COPYTEXT"),
         [](const IpField &c) { return CopyMark(QString(), c.d.HeadNumber(QStringLiteral("print_count"))); }},
    });
}

// The buyer, its addresses and contact person.
void ipBuyerFields(IpFieldTable &t)
{
    // The buyer's fields come from the invoice head, so they do not depend on the current item
    // row. The postal address fields go through postal(), which decides for the whole address at
    // once.
    t.insert({
        {QStringLiteral("VEVO_NEVE"), [](const IpField &c) { return c.buyerName(); }},
        {QStringLiteral("VEVO_IRSZ"), [](const IpField &c) { return c.head("cus_postcode"); }},
        {QStringLiteral("VEVO_UTCA"), [](const IpField &c) { return c.head("cus_address"); }},
        {QStringLiteral("VEVO_VAROS"), [](const IpField &c) { return c.head("city"); }},
        {QStringLiteral("VEVO_MEGYE"), [](const IpField &c) { return c.head("county"); }},
        {QStringLiteral("VEVO_TEL"), [](const IpField &c) { return c.head("cus_tel"); }},
        {QStringLiteral("VEVO_ADOSZAM"),
         [](const IpField &c) {
             // For a private person where the locality is RO, the personal number takes the place
             // of the tax number. VEVO_KSH_ICO makes the same choice with the identity card
             // number; both conditions must hold, so a firm there keeps its ordinary numbers.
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
             // The postal name is decided on its own, apart from postal(): an invoice with a
             // postal address but no post_cus_name prints the buyer's own name above that address.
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
    // Most of the seller's data come from the ownsite_ columns of the invoice head. The fax and
    // the corporate registration number are the exceptions: they are read from the data module's
    // record of the own site.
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
             // The data module can be absent, in which case the field is empty.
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
    // Net and gross totals are formatted with the currency's decimals, VAT totals with the tax
    // decimals. The three item currency fields and SZAMLA_DEVNEM_FEJ are opposites: the flag
    // notItemCurrency empties the first and fills the second, so a layout holding both shows the
    // code in one place.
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
             // The VAT row's lang_code counts only if it differs from the invoice's currency. On
             // an EUR invoice, HUF in the row gives HUF, while EUR or an empty code gives the home
             // currency from the data module.
             const QString code = c.d.Text(c.V, QStringLiteral("lang_code"));
             return !code.isEmpty() && code != c.head("curr_iso_code") ? code : c.homeCurrency();
         }},
        {QStringLiteral("RATE"),
         [](const IpField &c) {
             // An exchange rate needs more places than an amount, so two are added to the home
             // currency's decimals: 0 becomes 2, and 2 becomes 4. Without a data module the count
             // starts from 0.
             Tdata_mod *dm = PrintDataModule();
             return ipMoney(c.d, c.d.HeadNumber(QStringLiteral("rate")),
                            (dm ? dm->DefaultCurrencyData().currency_decimal : 0) + 2);
         }},
        {QStringLiteral("ERTEK_BETUVEL"),
         [](const IpField &c) -> QString {
             const double toPay = c.d.HeadNumber(QStringLiteral("to_pay"));
             // Zero is answered with its own word and does not reach AmountToWords.
             if (toPay == 0)
                 return GetLangText(1012039, QStringLiteral("Nulla"));
             bool negative = false;
             QString words;
             // The absolute value is converted, so the sign has to be put back afterwards from
             // toPay: -1200 becomes "mínusz " followed by the words for 1200. The words are
             // Hungarian whatever the invoice's language is.
             AmountToWords(negative, qiro::kWordsHungarian, words, std::fabs(toPay));
             return ((negative || toPay < 0 ? QStringLiteral("mínusz ") : QString()) + words).trimmed();
         }},
        {QStringLiteral("VALTOPENZ"),
         [](const IpField &c) -> QString {
             const double toPay = std::fabs(c.d.HeadNumber(QStringLiteral("to_pay")));
             // A whole amount has no fraction to spell out: 1200 gives an empty field, while
             // 1200.5 goes on to the words. The sign was dropped just above, since ERTEK_BETUVEL
             // carries it.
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
    // These fields read the row of q_vat_sum that is current at the time, so they suit a band
    // printed once per VAT row. The numbered VATSUM_ fields read the copies made by FillVatSummary
    // and work wherever the cursor is.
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
        // The rate of a VAT row and its amounts in the home currency are the vehicle and
        // currency fields' (ResolveInvoiceMoreField).
    });
}

// The current item row.
void ipItemFields(IpFieldTable &t)
{
    // The item fields all work on the current row of q_item, or on data prepared for it. For a row
    // with lst_hide set to Y, the quantity, unit, unit price and currency fields give one space
    // instead of their value.
    t.insert({
        {QStringLiteral("CIKKSZAM"),
         [](const IpField &c) {
             QString number = c.item("art_number");
             // A line without an article of its own keeps its number as it stands; it gets neither
             // masking nor any of the marks below.
             if (c.d.Number(c.I, QStringLiteral("art_id")) == 0)
                 return number;
             // Masking comes before the marks are appended, so that the marks stay readable behind
             // a masked number.
             number = MaskAlternateChars(number, c.head("encrypt_artnumber").toUpper() == QLatin1String("Y"));
             const QVariant marks = JsonReadVar(c.d.reply, QStringLiteral("notfordparts"));
             // The marks by part number; a list of the suppliers alone marks no part.
             if (qiro::holdsDocument(marks) && !qiro::documentOf(marks).isArray())
                 number += JsonReadStr(marks, c.d.Text(c.I, QStringLiteral("art_number"), false));
             // Either an additional charge other than zero or a filled sell_price_1 earns the (R).
             // It comes after the supplier mark: an unmasked 123 with the mark * and an add_charge
             // of 5 prints as 123*(R). Each column is checked for before it is read.
             if ((c.d.HasColumn(c.I, QStringLiteral("add_charge")) &&
                  c.d.Number(c.I, QStringLiteral("add_charge")) != 0) ||
                 (c.d.HasColumn(c.I, QStringLiteral("sell_price_1")) && !c.item("sell_price_1").isEmpty()))
                 number += QStringLiteral("(R)");
             return number;
         }},
        {QStringLiteral("S_CIKKSZAM"), [](const IpField &c) { return c.itemIf("cus_part_number"); }},
        {QStringLiteral("VONALKOD"), [](const IpField &c) { return c.itemIf("barcode"); }},
        {QStringLiteral("VONALKOD_1"), [](const IpField &c) { return c.itemIf("barcode_1"); }},
        {QStringLiteral("CIKKNEV"), [](const IpField &c) { return c.lineName(); }},
        {QStringLiteral("MEGNEVEZES"), [](const IpField &c) { return c.lineName(); }},
        {QStringLiteral("MEGRENDELT_MUNKA"), [](const IpField &c) { return c.lineName(); }},
        {QStringLiteral("AK_NEV"),
         [](const IpField &c) {
             const QString number = c.d.Text(c.I, QStringLiteral("art_number"), false);
             // A line without a part number prints its description alone, with no leading space.
             return number.isEmpty() ? c.item("description")
                                     : number + QLatin1Char(' ') + c.item("description");
         }},
        {QStringLiteral("MEGJEGYZES_TETEL"),
         [](const IpField &c) { return c.d.Text(c.I, QStringLiteral("description"), false); }},
        {QStringLiteral("MENNYISEG"),
         // A quantity in the session's number format, in its shortest form ("1,5").
         [](const IpField &c) {
             // A hidden line still fills its place with a space.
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
             // The unit price after the line's discount, which is a percentage: a price of 200
             // with a discount of 15 gives 200 * (1 - 0.15) = 170. The result is rounded to the
             // placeholder's decimals and not to the currency's.
             return c.hidden ? QStringLiteral(" ")
                             : c.labelMoney(c.d.Number(c.I, QStringLiteral("curr_price")) *
                                            (1 - c.d.Number(c.I, QStringLiteral("discount")) / 100));
         }},
        {QStringLiteral("LIST_PRICE"),
         [](const IpField &c) {
             // Two cases print no price, and they differ: a hidden line gives one space, an item
             // set without the akt_price column an empty string.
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
             // The order of the two codes matters: if a line had both, its exemption would be
             // printed. A code made of blanks counts as none, because the text is trimmed before
             // the test. A line with neither and a rate of 27 prints 27%.
             for (const char *code : {"vat_exemption", "out_of_vat"})
                 if (const QString ground = c.itemIf(code).trimmed(); !ground.isEmpty())
                     return ground;
             return ipNumberText(c.d.Number(c.I, QStringLiteral("tax_rate"))) + QLatin1Char('%');
         }},
        {QStringLiteral("AFA_STR"),
         [](const IpField &c) -> QString {
             // A line outside the scope of VAT shows the name of its tax; this comes first because
             // its rate could otherwise be printed as if it were a real one.
             if (!c.itemIf("out_of_vat").isEmpty())
                 return c.item("taxname");
             // Nothing is printed when no tax is known: the column is missing, or both the tax's
             // id and its rate are 0. A genuine zero rate has an id, passes this test and prints
             // as 0%.
             if (!c.d.HasColumn(c.I, QStringLiteral("tax_id")) ||
                 (c.d.Number(c.I, QStringLiteral("tax_id")) == 0 &&
                  c.d.Number(c.I, QStringLiteral("tax_rate")) == 0))
                 return QString();
             const QString rate =
                 ipNumberText(c.d.Number(c.I, QStringLiteral("tax_rate"))) + QLatin1Char('%');
             const int def = ipDefaultLanguage();
             // The rate replaces %s in the caption: 27 turns "ÁFA %s" into "ÁFA 27%". The default
             // language's caption holds the rate; the second language adds just its word for the
             // tax behind a slash, as in "ÁFA 27%/VAT".
             QString text =
                 ipHeaderIn(1001443, def, QStringLiteral("ÁFA %s")).replace(QStringLiteral("%s"), rate);
             if (c.language != 0 && c.language != def)
                 text += QLatin1Char('/') + ipHeaderIn(1000063, c.language, QStringLiteral("VAT"));
             return text;
         }},
        {QStringLiteral("ENGEDMENY"),
         [](const IpField &c) {
             // No discount leaves the field empty. ENGEDMENY0 is the variant that prints the 0.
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
             // An empty order number is answered with ipErr, the same value as for an unknown
             // field, so get_field_value writes its debug line for it as well.
             return c.item("cus_order_number").isEmpty() ? ipErr : c.item("cus_order_number");
         }},
        {QStringLiteral("CUS_ORDER_NUMBER"), [](const IpField &c) { return c.item("CUS_ORD_NUM"); }},
        {QStringLiteral("EREDETI_SZAMLASZAM"),
         [](const IpField &c) {
             // The caption belongs to the value: without an original number neither is printed.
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
    // These fields read the current row of q_deposit. It holds a deducted advance as a positive
    // amount, which the ELOLEG_ amounts print unchanged and the ELOLEG_LEVONAS_ amounts print with
    // the sign turned.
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
         [](const IpField &c) {
             return ipNumberText(c.d.Number(QStringLiteral("q_deposit"), QStringLiteral("tax_rate")));
         }},
        // What a deduction's lines hold: taken off on the invoice (negative), given back on
        // its credit note or storno.
        {QStringLiteral("ELOLEG_LEVONAS_NETTO"),
         [](const IpField &c) {
             // An advance of 1000 prints as -1000 on the invoice that deducts it; on its credit
             // note the row holds -1000 and the field prints 1000.
             return c.money(-c.d.Number(QStringLiteral("q_deposit"), QStringLiteral("inv_value")));
         }},
        {QStringLiteral("ELOLEG_LEVONAS_AFA"),
         [](const IpField &c) {
             return c.vatMoney(-c.d.Number(QStringLiteral("q_deposit"), QStringLiteral("tax_value")));
         }},
        {QStringLiteral("ELOLEG_LEVONAS_BRUTTO"),
         [](const IpField &c) {
             return c.money(-c.d.Number(QStringLiteral("q_deposit"), QStringLiteral("brutto")));
         }},
        // What a deduction's line is: an advance taken off, or on a credit note or storno the
        // deduction given back, as the invoice's own PDF names it.
        {QStringLiteral("ELOLEG_FELIRAT"),
         [](const IpField &c) {
             // The sign of the stored gross decides, before it is turned round for printing: below
             // 0 the deduction is being given back, while 0 or more is an advance taken off.
             // BuildInvoiceReport tests for the opposite sign because it works with the deduction
             // line itself.
             return c.d.Number(QStringLiteral("q_deposit"), QStringLiteral("brutto")) < 0
                        ? GetLangText(0, QStringLiteral("Levont előleg visszaírása"))
                        : GetLangText(0, QStringLiteral("Levont előleg"));
         }},
        // An advance taken off at another rate than the invoice's names its rate.
        {QStringLiteral("ELOLEG_ARFOLYAM"),
         [](const IpField &c) {
             // The rate is tested as text, since as a number a missing rate could not be told from
             // 0. The leading comma is part of the value, so a layout can set the field right
             // behind the advance's number and no stray comma is left when there is no rate.
             const QString rate = c.d.Text(QStringLiteral("q_deposit"), QStringLiteral("deposit_rate"));
             return rate.isEmpty()
                        ? QString()
                        : QStringLiteral(", ") + GetLangText(1000107, QStringLiteral("Árfolyam")) +
                              QStringLiteral(": ") +
                              ipMoney(c.d,
                                      c.d.Number(QStringLiteral("q_deposit"), QStringLiteral("deposit_rate")),
                                      4);
         }},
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
             // One footer text per row of q_inv_footer; the current row decides which one is
             // printed.
             return c.d.Text(QStringLiteral("q_inv_footer"), QStringLiteral("DESCRIPTION"));
         }},
    });
}

// The vehicle of a workshop invoice.
void ipVehicleFields(IpFieldTable &t)
{
    // The vehicle comes from the invoice head, so these fields give the same text on every page
    // and for every item row.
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
    // Built once, on first use, and shared by all invoices afterwards. That works because the
    // readers hold no invoice data: everything that changes reaches them through the IpField.
    static const IpFieldTable table = [] {
        IpFieldTable t;
        // Inserting a name that is already in the hash replaces its reader, so if two families
        // defined the same name, the one later in this list would win.
        for (void (*family)(IpFieldTable &) :
             {ipDocumentFields, ipBuyerFields, ipSellerFields, ipTotalsFields, ipVatFields, ipItemFields,
              ipDepositFields, ipVehicleFields})
            family(t);
        return t;
    }();
    return table;
}

} // namespace

// Finds the text of one field by trying its sources in a fixed order; the first one that knows the
// name answers. A name added to the table therefore hides the same name in
// ResolveInvoiceMoreField.
QString ResolveInvoiceField(TInvoicePrintData &d, Tbiz_form &doc, const QString &field, int length,
                            int decimals)
{
    Q_UNUSED(length)
    const IpFieldTable &table = ipFieldTable();
    // The IpField is a temporary that lives for this one call, so values it works out at
    // construction, such as hidden, match the row that is current now.
    if (const auto it = table.constFind(field); it != table.constEnd())
        return it.value()(IpField(d, doc, decimals));
    if (QString more; ResolveInvoiceMoreField(d, field, decimals, more))
        return more;
    for (const char *prefix : {"VATSUM_AFANEV", "VATSUM_ALAP", "VATSUM_AFAOSSZEG", "VATSUM_BRUTTO"}) {
        // The name just has to contain the prefix, so a layout may put something in front of it.
        if (!field.contains(QLatin1String(prefix)))
            continue;
        // The row number is the last character of the name: VATSUM_ALAP2 reads vatSummary[1].base.
        // A name without a digit at the end converts to 0 and VATSUM_ALAP5 to 5; both are refused
        // below, which keeps the index within the four records.
        const int k = field.right(1).toInt();
        if (k < 1 || k > 4)
            return ipErr;
        const TInvoicePrintData::VatRec &v = d.vatSummary[k - 1];
        const QString p = QString::fromLatin1(prefix);
        // The ending is tested on the prefix and not on the field, whose last character is the row
        // number. VATSUM_BRUTTO is the one prefix left for the final branch.
        return p.endsWith(QLatin1String("AFANEV"))      ? v.name
               : p.endsWith(QLatin1String("ALAP"))      ? v.base
               : p.endsWith(QLatin1String("AFAOSSZEG")) ? v.vat
                                                        : v.gross;
    }
    // ipErr tells the caller that no source knows the name, as distinct from a known field that is
    // empty.
    return ipErr;
}

Tinvoice_biz_form::Tinvoice_biz_form(TInvoicePrintData &data, QObject *owner) : Tbiz_form(owner), m_data(data)
{}

// The form's hook for filling a placeholder. The two unnamed arguments play no part in the result;
// the form passes itself on because the page number fields read its pageNumber.
QString Tinvoice_biz_form::get_field_value(const QString &field, const QString &, const QString &, int length,
                                           int decimals)
{
    QString value = ResolveInvoiceField(m_data, *this, field, length, decimals);
    // An unresolved name is logged at debug level and ipErr is still returned, so the log changes
    // nothing in what is printed. Logger may be null and is tested first.
    if (value == ipErr && Logger)
        Logger->SafeLogSource(qiro::LevelDebug, QStringLiteral("print_invoice"),
                              QStringLiteral("The invoice has no field %1").arg(field));
    return value;
}
