/*
 * Prints stock vouchers, orders and tenders through one form class that answers a layout's field
 * names from a table of closures. A run checks the items, settles layout and language, picks row
 * names by document kind, registers the fields, calls begin_voucher and then adds rows. Vouchers
 * and orders repeat the rows in a build closure that vuRenderCopies drives; a tender is composed
 * once. The closures read the item set's current record and often hold references to the head and
 * to locals, so they live no longer than the run. The print counter is stepped only after do_print
 * succeeds.
 */
#include "documents/print/voucherprint.h"

#include "base/conversions.h"
#include "base/datetext.h"
#include "base/exception.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "base/logger.h"
#include "base/programerror.h"
#include "documents/print/bizform.h"
#include "documents/print/printvalues.h"
#include "framework/amounts.h"
#include "framework/appevents.h"
#include "framework/filehelpers.h"
#include "framework/ui/globaldata.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"

#include <QHash>

#include <algorithm>
#include <functional>

namespace {

// Stands for "no value here", as opposed to an empty string, which is a value like any other.
// Unknown field names give it, and so do the page number on page one, an empty copy text and the
// copy total of a proforma.
const QString vuErr = QStringLiteral("*ERR*");

// Without the global data object the text is dropped; the callers return false in either case, so
// the print still stops.
void vuMessage(const QString &text)
{
    if (TZGlobalData::Instance())
        TZGlobalData::Instance()->ShowMessage(text);
}

// Stays empty without a session, so the document then prints with no number instead of a made-up
// one.
QString vuPrefixStr(const QString &prefix, int year, int serial)
{
    QString text;
    if (Tdata_mod *dm = PrintDataModule())
        dm->GetPrefixStr(prefix, year, serial, text);
    return text;
}

// The layout of a format and language: the language version the server resolves.
int vuResolveLayout(int formatId, int language)
{
    // Zero is the answer for "no layout": it stays so without a session, for a format id of 0 or
    // less, or when the server call leaves it untouched. The callers test for it and stop with a
    // message that names the prefix.
    int layout = 0;
    if (Tdata_mod *dm = PrintDataModule(); dm && formatId > 0)
        dm->ResolveBizFormLanguage(formatId, language, layout);
    return layout;
}

// The default print language comes from the data module, so without a session the id is only
// raised to at least 1.
int vuDefaultLanguage(int language)
{
    return PrintDataModule() ? PrintLanguageOrDefault(language) : std::max(language, 1);
}

// The language goes in and out: a 0 comes back as the language of the stored layout or as the
// default one, and the caller takes its headings in that language afterwards.
int vuLayoutOf(int layoutId, int formatId, int &language)
{
    return PrintUnitLayout(layoutId, formatId, language);
}

// A print unit's document: the item data set and the copy texts of the rendering;
// the unit adds its own field names.
class TVoucherUnitForm : public Tbiz_form
{
public:
    using Fields = QHash<QString, std::function<QString(int length, int decimals)>>;

    // Borrowed from the caller, never freed here. Its current record is the line being printed:
    // the item fields hold no copy of their own, so moving this data set changes what they return.
    TDataSet *items = nullptr;
    // Set only while AddPrefixFooters walks the footer list and null otherwise, so the footer
    // fields are empty outside that walk.
    TDataSet *footers = nullptr;
    // State of the copy being composed. vuRenderCopies sets these before it calls the rendering,
    // except that a single copy keeps the copyText the caller chose.
    QString copyText, aktCopyText, sumCopyText;
    bool copyTextSet = false;
    // Read when a field is asked for, not when it is registered, so one registration serves copies
    // with prices and copies without them.
    bool hidePrices = false;
    bool maskPartNumbers = false;
    // The line of a vehicle's extras being added.
    QString carExtraLine;
    // The last registration of a name wins. The units rely on this: they add the common fields
    // first and then put their own meaning on some of the same names.
    Fields fields;
    // Taken once when the form is created, so all copies of one run use the same separators and
    // date formats.
    TFormatSettings formats = TFormatSettings::Current();

    // A null data set, a missing column and an empty value all give an empty string; where a
    // missing column must be told apart, hasItem is asked first. Passing false for trimmed keeps
    // the blanks, as the line memo needs.
    QString item(const char *column, bool trimmed = true) const
    {
        const TField *f = items ? items->FindField(QString::fromLatin1(column)) : nullptr;
        const QString v = f ? f->AsString() : QString();
        return trimmed ? v.trimmed() : v;
    }
    // A missing column counts as 0, so optional columns such as a discount need no test before
    // they enter a calculation.
    double itemNumber(const char *column) const
    {
        const TField *f = items ? items->FindField(QString::fromLatin1(column)) : nullptr;
        return f ? f->AsFloat() : 0;
    }
    bool hasItem(const char *column) const { return items && items->FindField(QString::fromLatin1(column)); }

    // The name must match in upper and lower case too, since the table is a plain hash. An unknown
    // name leaves a debug log entry and gives the error mark instead of stopping the print. The
    // closures get the layout's length and decimals; those registered here make no use of the
    // length.
    QString get_field_value(const QString &field, const QString &, const QString &, int length, int decimals) override
    {
        const auto it = fields.constFind(field);
        if (it == fields.constEnd()) {
            if (Logger)
                Logger->SafeLogSource(qiro::LevelDebug, QStringLiteral("print_voucher"),
                                      QStringLiteral("The voucher has no field %1").arg(field));
            return vuErr;
        }
        return it.value()(length, decimals);
    }

    // Names that share one value.
    void alias(const QStringList &names, const std::function<QString(int, int)> &value)
    {
        // Each name gets its own copy of the closure, so replacing one name later leaves the
        // others of the group as they were.
        for (const QString &n : names)
            fields.insert(n, value);
    }
    void text(const QStringList &names, const std::function<QString()> &value)
    {
        alias(names, [value](int, int) { return value(); });
    }
    // With fixedDecimals at 0 or more the layout's own decimals are ignored; -1 lets the layout
    // decide. Only amounts registered as hideable vanish on a copy without prices, so an amount
    // that must disappear there has to pass true.
    void money(const QStringList &names, const std::function<double()> &value, int fixedDecimals = -1,
               bool hideable = false)
    {
        alias(names, [this, value, fixedDecimals, hideable](int, int decimals) {
            if (hideable && hidePrices)
                return QString();
            return PrintMoney(value(), fixedDecimals >= 0 ? fixedDecimals : decimals, formats);
        });
    }

    // The fields every unit shares: page number, copy texts, item names and numbers, footers.
    void addCommonFields()
    {
        // On the first page these give the error mark, not "1"; from the second page on they give
        // the number. The form's pageNumber is read at each request, so build must set it back to
        // 1 for each copy.
        text({QStringLiteral("LAPSZAM"), QStringLiteral("BEVETJEGY_OLDAL"), QStringLiteral("KIVETJEGY_OLDAL")},
             [this] { return pageNumber > 1 ? QString::number(pageNumber) : vuErr; });
        // A text of one blank is not empty and passes as it is. The proforma and the single
        // vouchers of group 3 use that to print nothing instead of the error mark.
        text({QStringLiteral("PELDANYSZOVEG"), QStringLiteral("BEVETJEGY_PELDANY"), QStringLiteral("KIVETJEGY_PELDANY")},
             [this] { return copyText.isEmpty() ? vuErr : copyText; });
        text({QStringLiteral("AKT_COPYTEXT")}, [this] { return aktCopyText; });
        text({QStringLiteral("SUM_COPYTEXT")}, [this] { return sumCopyText; });
        text({QStringLiteral("CIKKSZAM"), QStringLiteral("BB_ARTNUMBER"), QStringLiteral("BEVETJEGY_CIKKSZAM"),
              QStringLiteral("KIVETJEGY_CIKKSZAM")},
             [this] {
                 // The mark "(R)" goes behind the masked number when the line has a non-zero
                 // add_charge or any text in sell_price_1. If masking leaves "AB12" as it is, a
                 // line with add_charge 1.5 prints "AB12(R)". Both columns are optional, and a
                 // data set without them never gets the mark.
                 QString n = MaskAlternateChars(item("ART_NUMBER"), maskPartNumbers);
                 if ((hasItem("add_charge") && itemNumber("add_charge") != 0) ||
                     (hasItem("sell_price_1") && !item("sell_price_1").isEmpty()))
                     n += QStringLiteral("(R)");
                 return n;
             });
        text({QStringLiteral("MENNYISEGI_EGYSEG"), QStringLiteral("BB_ARTUNIT"), QStringLiteral("BEVETJEGY_M_EGYSEG"),
              QStringLiteral("KIVETJEGY_M_EGYSEG")},
             [this] { return item("unitname"); });
        text({QStringLiteral("VONALKOD"), QStringLiteral("VONALKOD_1")}, [this] { return item("barcode"); });
        text({QStringLiteral("MEGJEGYZES_TETEL")}, [this] { return item("memo", false); });
        // An item set without the column prints nothing here, while a price of 0 in an existing
        // column prints as an amount.
        text({QStringLiteral("LISTAAR")}, [this] {
            return hasItem("AKT_PRICE") ? PrintMoney(itemNumber("AKT_PRICE"), 2, formats) : QString();
        });
        text({QStringLiteral("AFA%")}, [this] { return PrintNumber(itemNumber("tax_rate")); });
        text({QStringLiteral("FOOTER"), QStringLiteral("SZALLEV_FOOTER")}, [this] {
            const TField *f = footers ? footers->FindField(QStringLiteral("DESCRIPTION")) : nullptr;
            return f ? f->AsString().trimmed() : QString();
        });
        // Registered although empty: a layout that holds these names gets a blank instead of the
        // error mark and a log entry.
        text({QStringLiteral("BIZONYLAT_KOD"), QStringLiteral("OBSOLATE")}, [] { return QString(); });
        // A discount of 0 is left blank here, while ENGEDMENY0 among the voucher fields prints the
        // 0.
        text({QStringLiteral("ENGEDMENY")}, [this] {
            return hasItem("DISCOUNT") && itemNumber("DISCOUNT") != 0 ? PrintNumber(itemNumber("DISCOUNT")) : QString();
        });
    }
};

// Hands over the form's own footers pointer by reference, so the walk below can point the footer
// fields at its list and take it away again.
void vuAddFooters(TVoucherUnitForm &doc, TBiz_group &group, int kind, const QString &rowName, const QString &prefix)
{
    AddPrefixFooters(doc, group, kind, rowName, prefix, doc.footers);
}

// The copies of a voucher: one rendering per copy text of the prefix (or a copy count).
// render(copyNumber, withCopyText, hidePrices); false when nothing is to be printed.
bool vuRenderCopies(TVoucherUnitForm &doc, TDataSet *prefixData, bool single, bool hidePricesArg, bool perCopyPrices,
                    const QString &prefix, int language, int &copies, TPrintWaitWindow &wait,
                    const std::function<bool(int copyNumber)> &render, bool copyWordOfLanguageStore = false)
{
    const QString preparing = GetLangText(1000902, QStringLiteral("Nyomtatás előkészítése"));
    const auto showCopy = [&](int n) {
        wait.show(preparing + QStringLiteral("  ") + QString::number(n) + GetLangText(1000905, QStringLiteral(". példány")));
    };
    const auto prefixText = [&](const QString &c) {
        const TField *f = prefixData ? prefixData->FindField(c) : nullptr;
        return f ? f->AsString() : QString();
    };
    // Read before the branches because single copies print it as well. A caller that wants another
    // total has to set it after this function returns, as the proforma does.
    doc.sumCopyText = prefixText(QStringLiteral("SUM_COPYTEXT"));
    // A single copy is rendered once and reports 0 copies. The copy text is left alone, since the
    // caller has already chosen it; prices are hidden only by the argument, as no numbered copy
    // text applies.
    if (single) {
        doc.aktCopyText.clear();
        doc.hidePrices = hidePricesArg;
        copies = 0;
        wait.show(preparing + QLatin1Char(' ') + GetLangText(1000913, QStringLiteral("Másolat")));
        return render(0);
    }
    // Holds the numbers of the filled texts, not their positions, so gaps survive: with texts 1
    // and 3 filled the list is 1, 3, two copies are printed and the second one names itself copy
    // 3. Texts of blanks only count as empty.
    QList<int> texts;
    for (int n = 1; n <= 10; ++n)
        if (!prefixText(QStringLiteral("COPYTEXT%1").arg(n)).trimmed().isEmpty())
            texts << n;
    // With this flag the texts serve only as the suggested count. The user's number decides, and 0
    // or a cancelled question ends the print without an error message.
    if (PrintSysFlag("copytext_not_used")) {
        const int count = AskCopyCount(int(texts.size()));
        if (count <= 0)
            return false;
        copies = count;
        doc.hidePrices = hidePricesArg;
        doc.copyText.clear();
        doc.aktCopyText.clear();
        // One rendering is made, and the number of copies reaches do_print through the copies
        // argument alone.
        if (PrintSysFlag("print_one_copy_in_batch")) {
            showCopy(1);
            return render(0);
        }
        for (int n = 1; n <= count; ++n) {
            showCopy(n);
            if (!render(n))
                return false;
        }
        return true;
    }
    // Without a single copy text there is nothing to loop over, so the user is told which prefix
    // needs them and the caller sees a print that did not happen.
    if (texts.isEmpty()) {
        vuMessage(GetLangText(1000650, QStringLiteral("Please set copy texts for the prefix \"%s\" in Prefix Editor !"))
                      .replace(QStringLiteral("%s"), prefix));
        return false;
    }
    copies = int(texts.size());
    for (int n : texts) {
        // These values must be in place before render, because the rows read them while they are
        // added.
        doc.copyText = prefixText(QStringLiteral("COPYTEXT%1").arg(n)).trimmed();
        // Orders name the copy in the program's language, vouchers in the print language.
        QString copyWord;
        if (copyWordOfLanguageStore)
            LookupLangText(1002371, copyWord);
        else if (Tdata_mod *dm = PrintDataModule())
            dm->GetLingualText(QStringLiteral("INVOICE_HEADERS"), 1002371, language, QString(), false, copyWord);
        // Covers both sources: if the translation or the language store has no word, the program's
        // own text is taken.
        if (copyWord.isEmpty())
            copyWord = GetLangText(1002371, QStringLiteral("példány"));
        // For a total text of "3", copy number 2 and the word "példány" this gives "(3/2. példány)
        // ". The closing blank is part of the text, so a layout can put the next words right
        // behind it.
        doc.aktCopyText = QStringLiteral("(") + doc.sumCopyText + QLatin1Char('/') + QString::number(n) +
                          QStringLiteral(". ") + copyWord + QStringLiteral(") ");
        // Prices vanish when the caller asked for it on all copies or, where per-copy hiding is
        // allowed, when this copy's own mark is non-empty. The value is set anew for each copy, so
        // one copy without prices does not affect the next.
        doc.hidePrices = hidePricesArg || (perCopyPrices && !prefixText(QStringLiteral("price_not_visible%1").arg(n)).isEmpty());
        showCopy(n);
        // A rendering that fails ends the loop, and the copies already composed are not sent,
        // since the caller then returns before do_print.
        if (!render(n))
            return false;
    }
    return true;
}

// The item rows with the closing group around the last one.
template <typename RowOf>
bool vuAddItems(TVoucherUnitForm &doc, TBiz_group &group, RowOf rowOf)
{
    TDataSet *items = doc.items;
    // Alternating colours apply to item rows only, so the setting is taken back after the loop,
    // before totals and footers are written.
    doc.alternateRowColour = PrintSysFlag("biz_row_color");
    for (items->First(); !items->Eof(); items->Next()) {
        // The group must be known to the form before the last record's row is added, not after it.
        // With 3 records it is set when RecNo reaches 3. This is why the callers put at least the
        // first closing rows into the group before they call this function.
        if (items->RecNo() >= items->RecordCount())
            doc.group = &group;
        // An early return leaves the group and the colours set. A caller whose row function can
        // fail has to clear both itself before it adds anything more.
        if (!rowOf())
            return false;
    }
    doc.group = nullptr;
    doc.alternateRowColour = false;
    return true;
}


// The row of a labour line on a delivery note ("szallev_") or an invoice-like internal
// voucher ("szla_"): rounding lines as labour, a menu's own labour as its part or labour
// row (by "print_labour_price"), other labour with a quantity as labour, else as a
// shipment line. Whether a hidden menu leaves its own row out is the caller's.
QString vuLabourRow(const TVoucherUnitForm &doc, bool inMenu, bool labourPrice, const QString &prefix)
{
    // Tested first, so a rounding line stays an ordinary labour row even inside a menu. With the
    // prefix "szallev_" it becomes "szallev_ak_tet".
    const QString memo = doc.item("memo");
    if (memo == QLatin1String("ROUND_ITEM"))
        return prefix + QStringLiteral("ak_tet");
    // Lines with one of these two memo texts are not part of the menu's own labour and fall
    // through to the rules for labour outside a menu. For the rest the flag picks the row:
    // "szla_fcj_anyag" when it is set, "szla_fcj_munka" when not.
    if (inMenu && memo != QLatin1String("OVERHEAD_ITEM") && memo != QLatin1String("VTYPE_2_EXTA_DISCOUNT"))
        return prefix + (labourPrice ? QStringLiteral("fcj_anyag") : QStringLiteral("fcj_munka"));
    // For witype_id 2 the quantity counts only when labour prices are printed; without the flag
    // such a line is a shipment row even with a quantity. Any other type with quantity 1.5 gives
    // the labour row and with quantity 0 the shipment row.
    if (int(doc.itemNumber("witype_id")) != 2 || labourPrice)
        return prefix + (doc.itemNumber("quantity") != 0 ? QStringLiteral("ak_tet") : QStringLiteral("shipment"));
    return prefix + QStringLiteral("shipment");
}

// The extras of a vehicle joined by ", " into lines of at most 90 characters, the first as
// "internal_vou_car_extra_1", the others as "internal_vou_car_extra_2". A used vehicle's
// extra of more than 90 characters is cut to 86 and marked "...".
void vuAddCarExtras(TVoucherUnitForm &doc, TDataSet *extras, bool used)
{
    // A missing or closed data set is no error: the voucher simply has no extras rows.
    if (!extras || !extras->Active())
        return;
    // The name is looked up in both spellings before the extras are given up.
    const TField *name = extras->FindField(QStringLiteral("OPTIONS_NAME"));
    if (!name)
        name = extras->FindField(QStringLiteral("options_name"));
    if (!name)
        return;
    QStringList lines;
    QString line;
    for (int r = 0; r < extras->RecordCount(); ++r) {
        QString extra = extras->ValueAt(r, name).toString().trimmed();
        // The cut text has 86 + 3 = 89 characters, so it fits a line by itself. A new vehicle's
        // extra is not cut; one longer than 90 gets a line of its own that is just as long.
        if (used && extra.size() > 90)
            extra = extra.left(86) + QStringLiteral("...");
        const QString piece = extra + QStringLiteral(", ");
        // Each piece ends in a two-character separator that is chopped off at the end of a line,
        // hence 92 for a limit of 90. A line of 60 takes a piece of 32 and prints 90 characters; a
        // piece of 33 starts the next line. The test for an empty line keeps an overlong first
        // extra from pushing out an empty row.
        if (!line.isEmpty() && line.size() + piece.size() > 90 + 2) {
            lines << line.chopped(2);
            line.clear();
        }
        line += piece;
    }
    if (!line.isEmpty())
        lines << line.chopped(2);
    // The rows are added after all lines are packed, so the first one can take the first row name.
    // The line must be stored in the form before add_row, because the BB_CAR_EXTRA fields read it
    // from there.
    for (int i = 0; i < lines.size(); ++i) {
        doc.carExtraLine = lines.at(i);
        doc.add_row(i == 0 ? QStringLiteral("internal_vou_car_extra_1") : QStringLiteral("internal_vou_car_extra_2"));
    }
    // Later rows that hold an extras field must not repeat the last line.
    doc.carExtraLine.clear();
}

// A heading of the print language from the translated invoice headers; the program's
// own text where the installation has none.
QString vuHeading(int id, int language, const char *fallback)
{
    // The text stays empty without a session or without a translation, and both cases end in the
    // program's own text. The fallback is read as UTF-8 because the captions contain accented
    // letters.
    QString text;
    if (Tdata_mod *dm = PrintDataModule())
        dm->GetLingualText(QStringLiteral("INVOICE_HEADERS"), id, language, QString(), false, text);
    return text.isEmpty() ? GetLangText(id, QString::fromUtf8(fallback)) : text;
}

// A date with its time when the time is not midnight.
QString vuDateTime(const QDateTime &value, const TFormatSettings &formats)
{
    if (!value.isValid())
        return QString();
    QString text = PrintDate(value, formats);
    // Midnight is taken as "no time known": 5 March at 00:00 prints the date alone, at 14:30 the
    // date, a blank and the time in the long format.
    if (value.time() != QTime(0, 0))
        text += QLatin1Char(' ') + qiro::FormatDateText(value, formats.LongTimeFormat, formats);
    return text;
}

// The field names of a stock voucher that read the head, the current line, the rental
// contract and the installation's settings. A caller's own names (extra fields) are set
// afterwards and take precedence.
void vuAddVoucherFields(TVoucherUnitForm &doc, const tvheadrec &head, int language, const QString &home,
                        TDataSet *rental)
{
    Tdata_mod *dm = PrintDataModule();
    // Fixes the value at registration, so it suits head data that stay the same during the run.
    // Anything that changes from line to line needs one of the helpers that read the item when the
    // field is asked for.
    const auto plain = [&doc](std::initializer_list<const char *> names, const QString &value) {
        QStringList list;
        for (const char *n : names)
            list << QString::fromLatin1(n);
        doc.text(list, [value] { return value; });
    };
    // Also fixed at registration. Without fixedDecimals the layout's decimals apply.
    const auto amount = [&doc](const char *name, double value, int fixedDecimals = -1) {
        doc.money({QString::fromLatin1(name)}, [value] { return value; }, fixedDecimals);
    };
    // The column name is kept as a bare pointer, which holds only because the callers pass string
    // literals. These amounts are not hideable, so a copy without prices still shows them where
    // the layout has the field.
    const auto itemMoney = [&doc](const char *name, const char *column, int fixedDecimals = -1) {
        doc.money({QString::fromLatin1(name)}, [&doc, column] { return doc.itemNumber(column); }, fixedDecimals);
    };
    const auto itemText = [&doc](const char *name, const char *column) {
        doc.text({QString::fromLatin1(name)}, [&doc, column] { return doc.item(column); });
    };

    // The parties.
    plain({"OWNSITE_EXCISE_NUMBER", "SUPPLIER_EXCISE_NUMBER"}, head.ownExciseNumber);
    plain({"VEVO_EUSZAM"}, head.customerEuTaxNumber);
    plain({"SZALLITO_EUSZAM"}, head.supplierEuTaxNumber);
    plain({"KSH_ICO"}, head.ownStatNumber);
    plain({"VEVO_KSH_ICO"}, head.customerStatNumber);
    plain({"ORIGINAL_SITE"}, head.siteOfOrigin);
    plain({"CUSTOMER_EXCISE_LABEL"}, head.customerExciseLabel);
    plain({"CUSTOMER_EXCISE_NUMBER"}, head.customerExciseNumber);
    plain({"CUS_LINK_NAME"}, head.issuedBy);
    plain({"MUNKAFELVEVO"}, head.receptionist);
    plain({"OWN_COSTCOVER"}, head.ownCostCentre);
    plain({"CUS_MEMO"}, head.customerMemo);
    plain({"OWNER_NAME"}, head.ownerName);
    plain({"PAYER_NAME"}, head.payerName);
    plain({"ORDER_NAME"}, head.ordererName);
    // The postal address as a whole: its parts when any of zip, street or city is filled.
    const bool postal = !head.postalZip.isEmpty() || !head.postalStreet.isEmpty() || !head.postalCity.isEmpty();
    // The parts switch together, so a postal address that lacks its street prints an empty street
    // and never the customer's street beside a postal city. The county follows the switch but does
    // not cause it: a postal county alone changes nothing.
    plain({"VEVO_IRSZ_POST"}, postal ? head.postalZip : head.customerZip);
    plain({"VEVO_UTCA_POST"}, postal ? head.postalStreet : head.customerStreet);
    plain({"VEVO_VAROS_POST"}, postal ? head.postalCity : head.customerCity);
    plain({"VEVO_MEGYE_POST"}, postal ? head.postalCounty : head.customerCounty);
    // The name is decided apart from the address. A postal name without an address prints above
    // the customer's own address, and a postal address without a name keeps the customer's name.
    plain({"VEVO_NAME_POST"}, head.postalName.isEmpty() ? head.customerName : head.postalName);
    plain({"VEVO_MEMO_POST"}, head.postalMemo);

    // The vehicle and the repair order.
    plain({"GK_TIPUS"}, head.vehicleType);
    plain({"GK_ALVAZSZAM"}, head.vin);
    // Holds a reference to the head, so the head must outlive the form. The public calls guarantee
    // this by running everything before they return.
    doc.text({QStringLiteral("GK_ELSOUZEMBEHELY")}, [&doc, &head] { return PrintDate(head.firstRegistration, doc.formats); });
    // A mileage of 0 counts as not recorded and prints blank.
    plain({"GK_FUTOTTKM"}, head.mileage != 0 ? QString::number(head.mileage) : QString());
    plain({"GK_MOTORSZAM"}, head.engineNumber);
    plain({"GK_RENDSZAM"}, head.plate);
    plain({"JAV_ENG_SZAM"}, head.repairApprovalNumber);
    plain({"GUAR_REQUEST"}, head.guaranteeRequest);
    plain({"BB_CAR_HGK_RENDSZAM"}, head.newPlate);
    plain({"BB_CAR_HGK_ALVAZSZAM"}, head.newVin);
    plain({"BB_CAR_HGK_GYARTMANY"}, head.newMake);
    plain({"BB_CAR_HGK_MODEL"}, head.newModel);
    plain({"BB_CAR_HGK_TIPUS"}, head.newType);
    plain({"BB_CAR_UGK_ALVAZSZAM"}, head.usedVin);
    plain({"BB_CAR_UGK_MOTORSZAM"}, head.usedEngineNumber);
    plain({"BB_CAR_UGK_SZIN"}, head.usedColour);
    plain({"BB_CAR_UGK_GYARTMANY"}, head.usedMake);
    plain({"BB_CAR_UGK_MODEL"}, head.usedModel);
    plain({"BB_CAR_UGK_TIPUS"}, head.usedType);
    plain({"BB_ORDERNO"}, head.orderNumber);
    doc.text({QStringLiteral("BB_CAR_EXTRA_1"), QStringLiteral("BB_CAR_EXTRA_2")}, [&doc] { return doc.carExtraLine; });

    // The document's captions.
    plain({"BIZ_SZAM"}, head.invoiceNumber.isEmpty() ? head.documentNumber : head.invoiceNumber);
    plain({"BIZ_SZOVEG"}, head.documentKind == 20      ? vuHeading(1001301, language, "Rendszám")
                          : !head.invoiceNumber.isEmpty()  ? vuHeading(1002367, language, "Számlaszám")
                          : !head.documentNumber.isEmpty() ? vuHeading(1002368, language, "Szállítólevél szám")
                                                           : QString());
    plain({"DATUM_NEV"}, head.invoiceNumber.isEmpty() ? QString() : vuHeading(2204743, language, "Számla dátum"));
    // Caption and date of the invoice depend on the same test, so a voucher without an invoice
    // shows neither.
    doc.text({QStringLiteral("SZAMLA_DATUM")},
             [&doc, &head] { return head.invoiceNumber.isEmpty() ? QString() : PrintDate(head.voucherDate, doc.formats); });
    plain({"SZALLITO_SZOVEG"}, vuHeading(1002370, language, "Szállító"));
    plain({"VEVO_SZOVEG"}, vuHeading(1002369, language, "Vevő"));
    plain({"AFAS_SZALLEV"}, head.workshop ? vuHeading(1000568, language, "Szerviz szállítólevél")
                                          : vuHeading(1000023, language, "Szállítólevél"));
    plain({"BELSO_SZAMLA"}, dm ? dm->GetSysParamStr(head.internalVoucherType == 2 ? QStringLiteral("vtype_2_name_service")
                                                                                  : QStringLiteral("vtype_2_name_part"))
                               : QString());
    plain({"CAPITAL_SOCIAL"}, dm ? dm->GetSysParamStr(QStringLiteral("site_capital_social_value")) : QString());
    plain({"VERSION"}, GetVersionString(QString()));
    plain({"BB_TO"}, GetLangText(4000803, QStringLiteral("Jóváhagyó ügyintéző")));
    // The server is asked for the time whenever the field is printed, so rows or copies composed
    // later may show a later time.
    doc.text({QStringLiteral("SYSDATE")}, [&doc] {
        Tdata_mod *d = PrintDataModule();
        return d ? vuDateTime(d->GetServerDateTime(), doc.formats) : QString();
    });

    // The line.
    doc.text({QStringLiteral("TETEL_REND_SZ")}, [&doc] {
        const QString supplierOrder = doc.item("supplier_order_number");
        return !supplierOrder.isEmpty() ? supplierOrder : doc.item("buyer_order_number");
    });
    itemText("CUS_ORDER_NO", "cus_order_no");
    itemText("OLD_ARTNUMBERS", "old_artnumbers");
    doc.text({QStringLiteral("S_CIKKSZAM")}, [&doc] { return MaskAlternateChars(doc.item("ART_NUMBER"), doc.maskPartNumbers); });
    itemText("ARTGROUP_CODE", "artgroup_code");
    itemText("KONTIR_SZAM", "kontir_szam");
    itemText("REQUEST_ARTUNIT", "request_artunit");
    // The caption below tests for the same column, so figure and caption appear or vanish
    // together. A free stock of 0 is still printed when the column exists.
    doc.text({QStringLiteral("FREE_STORE")}, [&doc] {
        return doc.hasItem("free_store") ? PrintQuantity(doc.itemNumber("free_store"), doc.formats) : QString();
    });
    doc.text({QStringLiteral("SZABAD_SZOVEG")}, [&doc, language] {
        return doc.hasItem("free_store") ? vuHeading(1002246, language, "Szabad készlet") : QString();
    });
    doc.text({QStringLiteral("REQUEST_QUANTITY")},
             [&doc] { return PrintQuantity(doc.itemNumber("request_quantity"), doc.formats); });
    doc.text({QStringLiteral("REQUEST_VALUE")}, [&doc] { return PrintQuantity(doc.itemNumber("request_value"), doc.formats); });
    doc.text({QStringLiteral("LOKATOR_SZOVEG")}, [&doc, language] {
        // A line without a stock name gets no locator caption. After that the filled sides decide:
        // both give "from - to", the target alone gives "to", and everything else, even no locator
        // at all, gives the plain caption.
        if (doc.item("STOCKNAME").isEmpty())
            return QString();
        if (!doc.item("locator_from").isEmpty() && !doc.item("locator_to").isEmpty())
            return vuHeading(1002364, language, "Lokátor (honnan - hová)");
        return !doc.item("locator_to").isEmpty() ? vuHeading(1002365, language, "Lokátor (hová)")
                                                 : vuHeading(1002366, language, "Lokátor");
    });
    // Excise goods print their excise type and code; other lines their statistical type
    // and number where the installation keeps them.
    const auto statistical = [&doc, &head](const char *exciseColumn, const char *column) {
        // Decided for each line: an excise voucher may hold lines without an excise code, and
        // those fall back to the statistical columns. Where the installation does not use them,
        // five blanks are printed instead of an empty text.
        if (head.exciseGoods && !doc.item("excise_code").isEmpty())
            return doc.item(exciseColumn);
        return PrintSysFlag("use_KSH") ? doc.item(column) : QStringLiteral("     ");
    };
    doc.text({QStringLiteral("KSHTIPUS")}, [statistical] { return statistical("excise_type_name", "ksh_type"); });
    doc.text({QStringLiteral("KSHSZAM")}, [statistical] { return statistical("excise_code", "ksh_number"); });
    doc.text({QStringLiteral("AFA_STR")}, [&doc, language] {
        // A line outside VAT prints the name of its tax and no rate, so this test comes before the
        // ones on id and rate.
        if (!doc.item("out_of_vat").isEmpty())
            return doc.item("taxname");
        // Only when id and rate are both 0 is the line taken as untaxed. A tax with an id and a
        // rate of 0 still prints its 0.
        if (!doc.hasItem("tax_id") || (doc.itemNumber("tax_id") == 0 && doc.itemNumber("tax_rate") == 0))
            return QString();
        Tdata_mod *d = PrintDataModule();
        const int def = d ? d->GetDefLangIndex() + 1 : 1;
        // For a rate of 27 the default language gives "ÁFA 27%" from the caption "ÁFA %s". In
        // another language the translated word follows a slash, so with "VAT" as its heading the
        // text is "ÁFA 27/VAT%".
        const QString rate = PrintNumber(doc.itemNumber("tax_rate"));
        const QString text = vuHeading(1001443, def, "ÁFA %s").replace(QStringLiteral("%s"), rate);
        if (language == def)
            return text + QLatin1Char('%');
        return text + QLatin1Char('/') + vuHeading(1000063, language, "ÁFA") + QLatin1Char('%');
    });
    // A price of 200 with a discount of 15 gives 200 * (1 - 0.15) = 170. An item set without a
    // discount column gives the full price.
    doc.money({QStringLiteral("NE_EGYSEGAR_ENG")},
              [&doc] { return doc.itemNumber("PRICE") * (1 - doc.itemNumber("DISCOUNT") / 100); });
    doc.text({QStringLiteral("ENGEDMENY0")},
             [&doc] { return doc.hasItem("DISCOUNT") ? PrintNumber(doc.itemNumber("DISCOUNT")) : QString(); });
    itemMoney("ELAD_AR", "sellprice", 2);
    itemMoney("ELAD_ERTEK", "sell_value", 2);
    // The amount in the home currency is preferred; sets without that column carry only one VAT
    // amount, which is printed instead.
    doc.money({QStringLiteral("TETEL_AFA_DEFCUR")}, [&doc] {
        return doc.hasItem("tax_value_defcur") ? doc.itemNumber("tax_value_defcur") : doc.itemNumber("tax_value");
    });
    doc.text({QStringLiteral("STOCK_VOUCHER")}, [&doc] {
        // Searches all lines for the first filled value and not just the current one, so the field
        // gives the same number wherever it stands, in the header as well. It reads by row number,
        // since moving the set to another record would change the line being printed.
        TDataSet *items = doc.items;
        const TField *f = items ? items->FindField(QStringLiteral("stock_voucher")) : nullptr;
        for (int r = 0; f && r < items->RecordCount(); ++r) {
            const QString v = items->ValueAt(r, f).toString().trimmed();
            if (!v.isEmpty())
                return v;
        }
        return QString();
    });

    // The workshop sums.
    amount("SZOLG_TETEL_NETTO", head.serviceItemNet);
    amount("PARTS_NETTO", head.partsNet);
    amount("PARTS_VAT", head.partsVat);
    amount("PARTS_BRUTTO", head.partsGross);
    amount("LAB_NETTO", head.labourNet);
    amount("LAB_HOURS", head.labourHours);
    amount("LAB_VAT", head.labourVat);
    amount("LAB_BRUTTO", head.labourGross);
    amount("OTHERS_NETTO", head.othersNet);
    amount("OTHERS_VAT", head.othersVat);
    amount("OTHERS_BRUTTO", head.othersGross);
    amount("PART_ACCEPTED", head.partAccepted, 2);
    amount("LAB_ACCEPTED", head.labourAccepted, 2);
    amount("OTHER_ACCEPTED", head.otherAccepted, 2);
    amount("ACCEPTED", head.accepted, 2);
    amount("PART_GUAR_MARGIN", head.partGuarMargin, 2);
    amount("LAB_GUAR_MARGIN", head.labourGuarMargin, 2);
    amount("OTHER_GUAR_MARGIN", head.otherGuarMargin, 2);
    amount("GUAR_MARGIN", head.guarMargin, 2);

    // A receipt in a foreign currency: both currencies' prices, values and totals.
    itemMoney("DEF_NETTO_EGYSEGAR", "def_price", 2);
    itemMoney("CURR_NETTO_EGYSEGAR", "curr_price", 2);
    itemMoney("DEF_NETTO_ERTEK", "netto_defcur", 2);
    itemMoney("CURR_NETTO_ERTEK", "curr_netto", 2);
    itemMoney("CURR_NETTO", "curr_netto", 2);
    amount("DEF_ERTEK_OSSZES", head.homeTotal, 2);
    amount("CURR_ERTEK_OSSZES", head.documentTotal, 2);
    amount("RATE", head.rate, 2);
    plain({"CURR_DEVNEM"}, head.documentCurrency);
    plain({"DEF_DEVIZA"}, home);

    // Tyre storage.
    plain({"TIRE_TYPE"}, head.tyreType);
    plain({"TIRE_UNIT"}, head.tyreUnit);
    plain({"TIRE_BRAND_1"}, head.tyreBrand1);
    plain({"TIRE_SIZE_1"}, head.tyreSize1);
    plain({"TIRE_BRAND_2"}, head.tyreBrand2);
    plain({"TIRE_SIZE_2"}, head.tyreSize2);
    plain({"TIRE_LOAD"}, head.tyreLoad);
    plain({"TIRE_SPEED"}, head.tyreSpeed);
    plain({"WORKER"}, head.tyreWorker);
    amount("WHEEL_COVERS", head.wheelCovers, 0);
    amount("CENTER_CAPS", head.centerCaps, 0);
    amount("WHEEL_NUTS", head.wheelNuts, 0);
    // The array's order is front left, front right, rear left, rear right; whoever fills the head
    // has to keep it.
    amount("TIRE_STATE_FL", head.tyreStates[0], 1);
    amount("TIRE_STATE_FR", head.tyreStates[1], 1);
    amount("TIRE_STATE_RL", head.tyreStates[2], 1);
    amount("TIRE_STATE_RR", head.tyreStates[3], 1);

    // The rental contract, as the contract's data give it.
    for (const auto &[name, column] :
         {std::pair{"LEND_CONTRACT_NO", "contract_number"}, std::pair{"LEND_APPROVAL", "cus_approval"},
          std::pair{"LEND_DRIVER_MEMO", "driver_memo"}, std::pair{"LEND_ASSET_NAME", "name"},
          std::pair{"LEND_ACQUISITION_VALUE", "beszerz_value"}, std::pair{"LEND_ASSET_GROUP", "asset_group"},
          std::pair{"LEND_PRICE_LIST", "fa_price_list"}, std::pair{"LEND_KM_IN", "km_in"},
          std::pair{"LEND_KM_OUT", "km_out"}, std::pair{"LEND_FUEL_IN", "fuel_in"},
          std::pair{"LEND_FUEL_OUT", "fuel_out"}, std::pair{"LEND_OUT_DATE", "out_date"},
          std::pair{"LEND_OUT_TIME", "out_time"}, std::pair{"LEND_IN_DATE", "in_date"},
          std::pair{"LEND_IN_TIME", "in_time"}})
        doc.text({QString::fromLatin1(name)}, [rental, column = column] {
            // Vouchers without a rental contract pass null and print these fields empty, and so
            // does a contract set that lacks a column. With a contract the set's current record is
            // read, and the values print as the data give them, with no format applied to dates or
            // numbers.
            const TField *f = rental ? rental->FindField(QString::fromLatin1(column)) : nullptr;
            return f ? f->AsString() : QString();
        });
}

// A print unit's run: a failure on the way goes to the error trap under the unit's name and
// the print reports no success; the wait window goes with the run in every case.
bool vuTrapped(const char *sender, const std::function<bool(TPrintWaitWindow &)> &run)
{
    // Created before the try block, so it still exists while an error is handled and goes away on
    // each way out.
    TPrintWaitWindow wait;
    try {
        return run(wait);
    } catch (const Exception &e) {
        // The trap takes the name of the print unit from the sender's object name. Only Exception
        // and classes derived from it are caught here; anything else travels on to the caller.
        QObject trapSender;
        trapSender.setObjectName(QString::fromLatin1(sender));
        TZAppEventsList::HandleException(&trapSender, e);
        return false;
    }
}

// An order's print language: 0 or a language the program does not know is the
// program's current language.
int vuOrderLanguage(int language)
{
    const TZLanguageSource *languages = GetLanguageSource();
    // Orders fall back to the language the program is running in, vouchers and tenders to the
    // default print language. The active language is an index from 0, the print language counts
    // from 1, hence the added 1. Without a language source the id is only raised to at least 1.
    if (languages && (language <= 0 || language >= languages->Languages().size()))
        return languages->ActiveLanguage() + 1;
    return std::max(language, 1);
}

} // namespace

// Tells the server that a record was printed, through the procedure the caller names. An id of 0
// or less means there is no stored record to count, which is a success and not a failure. The
// units return this answer as their own, so it must be called last, after do_print has succeeded.
bool StepPrintCount(int recordId, int layoutId, const QString &procedureName)
{
    if (recordId <= 0)
        return true;
    Tdata_mod *dm = PrintDataModule();
    if (!dm)
        return false;
    TZRpcClientDBStoredProc sp;
    sp.SetSession(dm->GetAppSession());
    sp.SetStoredProcName(procedureName);
    // The procedures passed in by the units must all accept these two parameter names.
    sp.ParamByName(QStringLiteral("pid")).value = recordId;
    sp.ParamByName(QStringLiteral("pform_id")).value = layoutId;
    sp.ExecProc();
    return true;
}

// An equal prefix is enough, whatever the brand. A footer without a prefix belongs to its brand,
// or to all brands when its brand is 0. For prefix "A" and brand 3, the pairs ("A", 7), ("", 3)
// and ("", 0) belong, while ("", 5) and ("B", 3) do not.
bool FooterRowBelongs(const QString &footerPrefix, int footerBrand, const QString &prefix, int brand)
{
    return footerPrefix == prefix || (footerPrefix.isEmpty() && (footerBrand == brand || footerBrand == 0));
}

int PrintUnitLayout(int layoutId, int formatId, int &language)
{
    // A given layout is used as it is and the format id is ignored. The language is then read from
    // the layout only if the caller left it 0, so an explicit language stays.
    if (layoutId > 0) {
        if (language == 0 && PrintDataModule())
            language = PrintDataModule()->GetBizFormLangId(layoutId);
        return layoutId;
    }
    // The language has to be settled first, because the layout is looked up by format and language
    // together.
    language = vuDefaultLanguage(language);
    return vuResolveLayout(formatId, language);
}

void AddPrefixFooters(Tbiz_form &doc, TBiz_group &group, int kind, const QString &rowName, const QString &prefix,
                      TDataSet *&current)
{
    // Asked first so that nothing is read for a layout that has no such row.
    if (!doc.has_row(rowName) || !Tbase_datas_modul::Instance())
        return;
    TDataSource *source = Tbase_datas_modul::Instance()->GetFootersDS(kind);
    TDataSet *list = source ? source->DataSet() : nullptr;
    if (!list || !list->Active())
        return;
    const int brand = PrintDataModule() ? PrintDataModule()->CurrentBrandId() : 0;
    // Points the caller's field source at the list for the length of the walk. The list's cursor
    // is moved and is not put back.
    current = list;
    for (list->First(); !list->Eof(); list->Next()) {
        const auto col = [&](const char *c) {
            const TField *f = list->FindField(QString::fromLatin1(c));
            return f ? f->AsString().trimmed() : QString();
        };
        // Rows without a text would only leave empty lines, so they are passed over before the
        // test on prefix and brand.
        if (col("DESCRIPTION").isEmpty())
            continue;
        if (FooterRowBelongs(col("prefix_value"), col("brand_id").toInt(), prefix, brand))
            group.add(rowName);
    }
    // The footer list belongs to the base data module and may change after this call, so the form
    // must not keep pointing at it.
    current = nullptr;
}

// --- Stock vouchers --------------------------------------------------------------------

void SetVoucherOwnSite(tvheadrec &head, const TOwnSiteData &own)
{
    head.ownTaxNumber = own.tax_number;
    head.bankAccount = own.default_bank_account_number;
    head.supplierZip = own.postcode;
    head.supplierName = own.name;
    head.supplierCity = own.city;
    head.supplierStreet = own.address;
}

// The own site always goes into the supplier fields, for orders to a supplier as well. Which side
// of the paper it appears on is settled in vuPrintOrder by the field names the layout uses.
void SetOrderOwnSite(TOrderHeadRec &head, const TOwnSiteData &own)
{
    head.supplierName = own.name;
    head.supplierCity = own.city;
    head.supplierZip = own.postcode;
    head.supplierStreet = own.address;
    head.supplierTaxNumber = own.tax_number;
}

void FillOwnCompany(tvheadrec &h)
{
    // Without a session the head keeps what it had. On a voucher, name and address fall back to
    // the own site again while printing, but tax number and bank account do not.
    if (Tdata_mod *dm = PrintDataModule())
        SetVoucherOwnSite(h, dm->OwnSiteData());
}

bool PrintVoucher(const tvheadrec &head, TDataSet *items, TDataSet *prefixData, int recordId, int formatKind,
                  double valueTotal, double sellValueTotal, bool stornoBanner, bool printerIsDefault,
                  bool directPrint, const QString &currencyName, int counterpartKind, double ownValueTotal,
                  bool hidePrices, TDataSet *rentalData, TDataSet *usedExtras, TDataSet *newExtras)
{
    // Passes no VAT summary and zero VAT and gross totals. For a delivery note this is more than
    // missing figures: the null summary selects the simple set of rows, without VAT columns and
    // without the workshop blocks.
    return PrintVoucherFull(head, items, prefixData, nullptr, recordId, formatKind, valueTotal, 0, 0, sellValueTotal,
                            stornoBanner, printerIsDefault, directPrint, currencyName, counterpartKind, ownValueTotal,
                            hidePrices, rentalData, usedExtras, newExtras);
}

namespace {

bool vuPrintVoucherFull(const tvheadrec &head, TDataSet *items, TDataSet *prefixData, TDataSet *vatSummary,
                        int recordId, int formatKind, double valueTotal, double vatTotal, double grossTotal,
                        double sellValueTotal, bool stornoBanner, bool printerIsDefault, bool directPrint,
                        const QString &currencyName, int counterpartKind, double ownValueTotal, bool hidePrices,
                        TDataSet *rentalData, TDataSet *usedExtras, TDataSet *newExtras, TPrintWaitWindow &wait)
{
    // An empty set is a mistake of the calling code, so it is reported as a program error and not
    // as a message about settings.
    if (!items || items->IsEmpty()) {
        ShowProgramError(QStringLiteral("Print_voucher programmer error: item query is empty!"));
        return false;
    }
    Tdata_mod *dm = PrintDataModule();
    if (!dm)
        return false;
    int language = head.printLanguage;
    // Format kind 5 prints with the prefix's default format, any other kind with its voucher
    // format, and the message below names the one that is missing. A layout stored in the head
    // goes before both.
    const int layout = vuLayoutOf(head.layoutId, formatKind == 5 ? head.defaultFormatId : head.voucherFormatId, language);
    if (layout == 0) {
        vuMessage((formatKind == 5
                       ? GetLangText(1000874, QStringLiteral("Please set the default format for the prefix \"%s\" in Prefix Editor !"))
                       : GetLangText(1000875, QStringLiteral("Please set the voucher format for the prefix \"%s\" in Prefix Editor !")))
                      .replace(QStringLiteral("%s"), head.prefix));
        return false;
    }
    const int group = head.prefixGroup;
    // Group 3 has no kind 5 printout here, and it gets a message of its own before the general one
    // for undefined groups could apply.
    if (group == 3 && formatKind == 5) {
        ShowProgramError(QStringLiteral("Print_voucher programmer error: default invoice cannot printed !!"));
        return false;
    }
    const bool receipt = head.direction == 1;
    const QString home = dm->DefaultCurrencyData().currency_iso_code;
    const QString currency = currencyName.isEmpty() ? home : currencyName;
    // Group 5 uses the voucher rows for any format kind; groups 3, 4 and 7 only for kind 6. The
    // same test decides the header names here and the first branch of build, so the two always
    // agree.
    const bool voucherRows = (group == 3 && formatKind == 6) || (group == 4 && formatKind == 6) || group == 5 ||
                             (group == 7 && formatKind == 6);
    // A receipt in a foreign currency prints both currencies where the store asks for it.
    const bool foreignReceipt = receipt && voucherRows && group != 5 && PrintSysFlag("bevetjegy_mindketto_devizaban") &&
                                !head.documentCurrency.isEmpty() && head.documentCurrency != home;
    // The header row and the item header row, chosen once for all copies. A kind of document with
    // no match leaves through an error below, so both names are filled when begin_voucher gets
    // them.
    QString first, itemHeader;
    if (voucherRows) {
        if (foreignReceipt) {
            first = QStringLiteral("voucher_fej_be_curr");
            itemHeader = QStringLiteral("voucher_be_item_header_curr");
        } else if (receipt) {
            first = QStringLiteral("voucher_fej_be");
            itemHeader = QStringLiteral("voucher_be_item_header");
        } else if (sellValueTotal != 0) {
            // An issue with a selling total uses the variant with selling prices, and the closing
            // row and the item rows in build test the same total. Group 4 has its own item header
            // in this case.
            first = QStringLiteral("voucher_fej_ki_sellp");
            itemHeader = group == 4 ? QStringLiteral("voucher_ki_item_sellp") : QStringLiteral("voucher_ki_item_header_sellp");
        } else {
            first = QStringLiteral("voucher_fej_ki");
            itemHeader = QStringLiteral("voucher_ki_item_header");
        }
    } else if (group == 4 && formatKind == 5) {
        // The VAT summary is tested before the price switch, so without a summary the simple rows
        // are used whether or not prices are wanted.
        if (!vatSummary) {
            first = QStringLiteral("szallev_fej_bizo");
            itemHeader = QStringLiteral("szallev_item_header_bizo");
        } else if (head.withoutPrices) {
            first = QStringLiteral("Szallev_fej_arnelkul");
            itemHeader = QStringLiteral("Szallev_item_header_arnelkul");
        } else {
            first = QStringLiteral("Szallev_fej_afa");
            itemHeader = QStringLiteral("Szallev_item_header_afa");
        }
    } else if (group == 7 && formatKind == 5) {
        switch (head.internalVoucherType) {
        case 1:
        case 2:
            // Types 1 and 2 can look like an invoice. The choice must match invoiceRows in build,
            // which picks the item and closing rows by the same two conditions.
            first = head.invoiceLike ? QStringLiteral("szla_fej") : QStringLiteral("internal_vou_header");
            itemHeader = head.invoiceLike ? QStringLiteral("szla_item_header") : QStringLiteral("internal_vou_item_header");
            break;
        case 5:
            first = QStringLiteral("internal_vou_header_misc");
            itemHeader = QStringLiteral("internal_vou_item_header_misc");
            break;
        case 100:
            first = QStringLiteral("guar_request_header");
            itemHeader = QStringLiteral("guar_request_item_header");
            break;
        default:
            // Type 5 has its own case above, so this range means 3, 4 and 6 to 14, the vehicle
            // vouchers.
            if (head.internalVoucherType >= 3 && head.internalVoucherType <= 14) {
                first = QStringLiteral("internal_vou_header_car");
                itemHeader = QStringLiteral("internal_vou_item_header_car");
            } else {
                ShowProgramError(QStringLiteral("Programmer error in print_voucher : undefined internal voucher type: \"%1\" !")
                                     .arg(head.internalVoucherType));
                return false;
            }
        }
    } else {
        ShowProgramError(QStringLiteral("Print_voucher programmer error: undefined prefix group \"%1\" !").arg(group));
        return false;
    }
    // The head's own number goes first; otherwise it is put together from prefix, year and serial.
    // The same text is printed and handed to do_print.
    const QString number = head.voucherNumber.isEmpty() ? vuPrefixStr(head.prefix, head.year, head.serial)
                                                        : head.voucherNumber;
    int printerIndex = -1;
    {
        // Printers are assigned by document kind: 7 for the delivery note, 8 for the internal
        // voucher, both in format kind 5, and 3 for all the rest, including group 4 and 7 in the
        // voucher format.
        int document = 3;
        if (group == 4 && formatKind == 5)
            document = 7;
        else if (group == 7 && formatKind == 5)
            document = 8;
        printerIndex = dm->GetAssignedPrinterIndex(document, QString());
    }
    TVoucherUnitForm doc;
    doc.items = items;
    doc.maskPartNumbers = head.maskPartNumbers;
    // Comes before the fields below, since a later registration of the same name replaces an
    // earlier one.
    doc.addCommonFields();
    const TOwnSiteData &site = dm->OwnSiteData();
    const auto orOwn = [](const QString &v, const QString &own) { return v.isEmpty() ? own : v; };
    // Each part falls back by itself, so a head with a name but no city prints its own name with
    // the city of the own site. The closures hold references to head and site, which both outlast
    // the form.
    doc.text({QStringLiteral("SZALLITO_NEVE"), QStringLiteral("TH_NEVE")}, [&] { return orOwn(head.supplierName, site.name); });
    doc.text({QStringLiteral("SZALLITO_IRSZ"), QStringLiteral("TH_IRSZ")}, [&] { return orOwn(head.supplierZip, site.postcode); });
    doc.text({QStringLiteral("SZALLITO_VAROS"), QStringLiteral("TH_VAROS")}, [&] { return orOwn(head.supplierCity, site.city); });
    doc.text({QStringLiteral("SZALLITO_UTCA"), QStringLiteral("TH_UTCA")}, [&] { return orOwn(head.supplierStreet, site.address); });
    doc.text({QStringLiteral("SZALLITO_ADOSZAM")}, [&] { return head.ownTaxNumber; });
    doc.text({QStringLiteral("SZALLITO_BANKSZAM")}, [&] { return head.bankAccount; });
    doc.text({QStringLiteral("VEVO_ADOSZAM")}, [&] { return head.customerTaxNumber; });
    doc.text({QStringLiteral("VEVO_IRSZ")}, [&] { return head.customerZip; });
    doc.text({QStringLiteral("VEVO_VAROS")}, [&] { return head.customerCity; });
    doc.text({QStringLiteral("VEVO_MEGYE")}, [&] { return head.customerCounty; });
    doc.text({QStringLiteral("VEVO_UTCA")}, [&] { return head.customerStreet; });
    doc.text({QStringLiteral("CUS_TELNO")}, [&] { return head.customerPhone; });
    doc.text({QStringLiteral("VEVO_NEVE"), QStringLiteral("BB_CUSTOMER"), QStringLiteral("BEVETJEGY_UGYFEL"),
              QStringLiteral("KIVETJEGY_UGYFEL")},
             [&] { return head.customerName; });
    doc.text({QStringLiteral("DOLGOZO")}, [&] { return head.workerName; });
    doc.text({QStringLiteral("KIALLITOTTA"), QStringLiteral("BB_FROM"), QStringLiteral("BEVETJEGY_KIALLITOTTA"),
              QStringLiteral("KIVETJEGY_KIALLITOTTA")},
             [&] { return head.issuedBy; });
    doc.text({QStringLiteral("CUS_LINK_PERSON_NUMBER")}, [&] { return head.contactPersonNumber; });
    doc.text({QStringLiteral("SZALLITO_SZAMA"), QStringLiteral("BB_NUMBER"), QStringLiteral("BEVETJEGY_SZAMA"),
              QStringLiteral("KIVETJEGY_SZAMA")},
             [&] { return number; });
    doc.text({QStringLiteral("KELTDAT"), QStringLiteral("BB_DATE"), QStringLiteral("BEVETJEGY_DATUMA"),
              QStringLiteral("KIVETJEGY_DATUMA")},
             [&] {
                 // Romanian vouchers carry the time of the issue as well.
                 return dm->LocalityVersion() == QLatin1String("RO") ? vuDateTime(head.voucherDate, doc.formats)
                                                                     : PrintDate(head.voucherDate, doc.formats);
             });
    doc.text({QStringLiteral("BB_MEMO"), QStringLiteral("BEVETJEGY_MEGJ"), QStringLiteral("KIVETJEGY_MEGJ")},
             [&] { return head.memo; });
    // With a reference number "123" and the memo "abc" the text is the caption, a blank, "123", a
    // blank and "abc"; without one it is the memo alone.
    doc.text({QStringLiteral("EGYEB_ADATOK1")}, [&] {
        if (head.referenceNumber.isEmpty())
            return head.memo;
        return GetLangText(2002359, QStringLiteral("Cégjegyzékszám:")) + QLatin1Char(' ') + head.referenceNumber +
               QLatin1Char(' ') + head.memo;
    });
    doc.text({QStringLiteral("MUNKALAPSZAM")}, [&] {
        return head.workOrderPrefix.isEmpty() ? QString()
                                              : vuPrefixStr(head.workOrderPrefix, head.workOrderYear, head.workOrderSerial);
    });
    doc.text({QStringLiteral("INVOICE_NUMBER")}, [&] { return head.invoiceNumber; });
    doc.text({QStringLiteral("CUS_CODE")}, [&] { return head.customerCode; });
    doc.text({QStringLiteral("KOLTSEGHELY"), QStringLiteral("BB_COSTCOVER")}, [&] { return head.costCentre; });
    doc.text({QStringLiteral("PREFIX_SZOVEG")}, [&] { return head.prefixText; });
    // An internal voucher's banner says whether it cancels another one.
    doc.text({QStringLiteral("STORNO_FELIRAT")}, [&] { return stornoBanner ? QStringLiteral("STORNO") : QString(); });
    vuAddVoucherFields(doc, head, language, home, rentalData);
    // These replace names registered above this line. A name registered further down replaces them
    // in turn, because the last registration counts.
    for (auto it = head.extraFields.cbegin(); it != head.extraFields.cend(); ++it)
        doc.text({it.key()}, [value = it.value()] { return value; });
    doc.text({QStringLiteral("CUSTOMER_CAPTION")}, [&] {
        // The caption follows the kind of counterpart: 2, 3 and 4 have a text of their own and all
        // other kinds share the last one. If the print language has no translation, one general
        // caption serves all kinds.
        const int id = counterpartKind == 2 ? 1003121 : counterpartKind == 3 ? 1000101 : counterpartKind == 4 ? 1000098 : 1000111;
        QString t;
        dm->GetLingualText(QStringLiteral("INVOICE_HEADERS"), id, language, QString(), false, t);
        return t.isEmpty() ? GetLangText(1003065, QStringLiteral("Vevő")) : t;
    });
    // The currency is hidden together with the prices, so no bare currency sign stays behind on a
    // copy without them.
    doc.text({QStringLiteral("DEVNEM"), QStringLiteral("TETEL_DEVNEM"), QStringLiteral("SZAMLA_DEVNEM"),
              QStringLiteral("EGYSEGAR_DEVNEM"), QStringLiteral("SZOLG_TETEL_DEVNEM"), QStringLiteral("BB_DEVIZA")},
             [&] { return doc.hidePrices ? QString() : currency; });
    doc.text({QStringLiteral("CIKKNEV"), QStringLiteral("BB_DESCRIPTION"), QStringLiteral("AK_NEV"),
              QStringLiteral("MEGRENDELT_MUNKA"), QStringLiteral("BEVETJEGY_CIKKNEV"),
              QStringLiteral("MEGNEVEZES")},
             [&] { return doc.item("description"); });
    // The store can name a part's former numbers on the issue, so a picker finds a box
    // still labelled with one of them.
    doc.text({QStringLiteral("KIVETJEGY_CIKKNEV")}, [&] {
        const QString old = doc.item("old_artnumbers");
        return !old.isEmpty() && PrintSysFlag("old_parts_in_voucher")
                   ? QStringLiteral("(") + old + QStringLiteral(") ") + doc.item("description")
                   : doc.item("description");
    });
    doc.text({QStringLiteral("MENNYISEG"), QStringLiteral("BB_QUANTITY"), QStringLiteral("BEVETJEGY_MENNYISEG"),
              QStringLiteral("KIVETJEGY_MENNYISEG")},
             [&] { return PrintQuantity(doc.itemNumber("quantity"), doc.formats); });
    doc.money({QStringLiteral("NETTO_EGYSEGAR"), QStringLiteral("NE_EGYSEGAR"), QStringLiteral("BB_ITEM_NETTO")},
              [&] { return doc.itemNumber("PRICE"); }, 2, true);
    doc.money({QStringLiteral("NETTO_ERTEK"), QStringLiteral("TETEL_NETTO"), QStringLiteral("BB_VALUE_NETTO")},
              [&] {
                  // A value given with the line wins, even if it differs from quantity times
                  // price. Only a missing or empty one is calculated.
                  if (doc.hasItem("value") && !doc.item("value").isEmpty())
                      return doc.itemNumber("value");
                  const double q = doc.itemNumber("quantity");
                  // Rounded to two decimals: 3 pieces at 0.333 make 0.999, then 99.9, rounded 100,
                  // and so 1.00. A line with quantity 0 shows its price, so a charge without a
                  // quantity still has a value.
                  return q != 0 ? std::round(q * doc.itemNumber("PRICE") * 100) / 100 : doc.itemNumber("PRICE");
              },
              2, true);
    doc.money({QStringLiteral("TETEL_AFA")}, [&] { return doc.itemNumber("tax_value"); });
    doc.money({QStringLiteral("TETEL_BRUTTO")}, [&] { return doc.itemNumber("brutto"); });
    doc.money({QStringLiteral("ERTEK_OSSZES"), QStringLiteral("BB_VALUE_ALL")}, [&] { return valueTotal; }, 2, true);
    // An own total of 0 counts as not given, and the general total is printed instead.
    doc.money({QStringLiteral("SAJAT_ERTEK_OSSZES")}, [&] { return ownValueTotal != 0 ? ownValueTotal : valueTotal; }, 2, true);
    doc.money({QStringLiteral("ELAD_ERTEK_OSSZES")}, [&] { return sellValueTotal; }, 2);
    doc.money({QStringLiteral("AFA_OSSZESEN")}, [&] { return vatTotal; });
    doc.money({QStringLiteral("BRUTTO_OSSZESEN")}, [&] { return grossTotal; });
    doc.money({QStringLiteral("FIZETENDO_BRUTTO"), QStringLiteral("Fizetendo")}, [&] { return grossTotal + head.payableAddition; });
    // The words are Hungarian whatever the print language is, and they spell the net total
    // valueTotal, not the gross one.
    doc.text({QStringLiteral("ERTEK_BETUVEL")}, [&] {
        bool negative = false;
        QString words;
        AmountToWords(negative, qiro::kWordsHungarian, words, valueTotal);
        return words;
    });
    doc.text({QStringLiteral("STOCKNAME")}, [&] {
        return doc.hasItem("STOCKNAME") && PrintSysFlag("print_stockname") ? doc.item("STOCKNAME") : QString();
    });
    doc.text({QStringLiteral("LOKATOR_FROM")}, [&] {
        // The dash appears only when both sides are filled. From "A1" to "B2" this field gives "A1
        // - " and LOKATOR_TO gives "B2", so the two read as one text when a layout places them
        // side by side.
        return doc.item("locator_from") + (doc.item("locator_to").isEmpty() || doc.item("locator_from").isEmpty()
                                                ? QString()
                                                : QStringLiteral(" - "));
    });
    doc.text({QStringLiteral("LOKATOR_TO")}, [&] { return doc.item("locator_to"); });
    doc.text({QStringLiteral("AFAOSSZ_AFANEV")}, [&] {
        // Reads the summary's current record. The loop over the summary in build moves it on for
        // each VAT row, so these fields make sense only in the rows added there.
        const TField *f = vatSummary ? vatSummary->FindField(QStringLiteral("afanev")) : nullptr;
        return f ? f->AsString() : QString();
    });
    for (const auto &[name, column] : {std::pair{"AFAOSSZ_ALAP", "tinv_value"}, std::pair{"AFAOSSZ_AFAOSSZEG", "ttax_value"},
                                       std::pair{"AFAOSSZ_BRUTTO", "tbrutto"}})
        doc.money({QString::fromLatin1(name)}, [&, column = column] {
            const TField *f = vatSummary ? vatSummary->FindField(QString::fromLatin1(column)) : nullptr;
            return f ? f->AsFloat() : 0.0;
        });
    // Opens the document once, after the fields are registered and before the first copy is
    // composed. All copies that follow go into this same document.
    doc.begin_voucher(QString::number(layout), directPrint, printerIsDefault, true,
                      group == 5 && receipt ? head.singleCopy != 0 : true, first, first, itemHeader,
                      QStringLiteral("biz_lapalja"), QStringLiteral("biz_lapalja"), printerIndex, 0, 0);
    const bool test = PrintSysFlag("istestsys");
    const auto build = [&](int) -> bool {
        // The form is reused for each copy, so page number and last-page state must start afresh;
        // otherwise the second copy would go on counting where the first one ended.
        doc.pageNumber = 1;
        doc.lastPageMode = false;
        // Collects the closing rows and writes them on flush. It is created anew for each copy, so
        // nothing is carried over from the copy before.
        TBiz_group g(&doc);
        if (voucherRows) {
            doc.add_row(first);
            if (stornoBanner)
                doc.add_row(receipt ? QStringLiteral("voucher_str_banner_be") : QStringLiteral("voucher_str_banner_ki"));
            if (head.proforma)
                doc.add_row(receipt ? QStringLiteral("voucher_proforma_be") : QStringLiteral("voucher_proforma_ki"));
            if (test)
                doc.add_row(QStringLiteral("voucher_teszt"));
            if (!receipt && head.workshop)
                doc.add_row(QStringLiteral("voucher_szerviz_gk_ki"));
            // Added before the items because vuAddItems hands the group to the form together with
            // the last record.
            g.add(foreignReceipt ? QStringLiteral("voucher_lab_be_curr")
                  : receipt      ? QStringLiteral("voucher_lab_be")
                  : (sellValueTotal != 0 ? QStringLiteral("voucher_lab_ki_sellp") : QStringLiteral("voucher_lab_ki")));
            const bool ok = vuAddItems(doc, g, [&] {
                // A line without a part but with a description is plain text and gets a row of its
                // own.
                const bool memoLine = doc.itemNumber("art_id") < 1 && !doc.item("description").isEmpty();
                QString row;
                // The order of these tests matters. On an issue with selling prices even a memo
                // line takes the selling price row; after that come memo lines, then receipts in
                // two currencies, then excise goods, and the plain row is left for the rest. An
                // excise line on a two-currency receipt therefore prints as a currency row.
                if (!receipt && sellValueTotal != 0)
                    row = QStringLiteral("voucher_tetel_ki_sellp");
                else if (memoLine)
                    row = QStringLiteral("voucher_memo");
                else if (foreignReceipt)
                    row = QStringLiteral("voucher_tetel_be_curr");
                else if (head.exciseGoods && !doc.item("excise_code").isEmpty())
                    row = receipt ? QStringLiteral("voucher_tetel_be_excise") : QStringLiteral("voucher_tetel_ki_excise");
                else
                    row = receipt ? QStringLiteral("voucher_tetel_be") : QStringLiteral("voucher_tetel_ki");
                doc.add_row(row, 0, true);
                return true;
            });
            if (!ok)
                return false;
            // Kind 5 selects the footer list of the vouchers. The footers join the closing group
            // after the items, and the last-page state is set just before the group is written.
            vuAddFooters(doc, g, 5, QStringLiteral("voucher_footer"), head.prefix);
            doc.lastPageMode = true;
            g.flush();
        } else if (group == 4) {
            doc.add_row(first);
            if (stornoBanner)
                doc.add_row(QStringLiteral("szallev_str_banner"));
            if (test)
                doc.add_row(vatSummary ? QStringLiteral("szallev_teszt") : QStringLiteral("voucher_teszt"));
            // The vehicle block needs all three: a VAT summary, a workshop document and a head
            // that does not suppress vehicle data.
            if (vatSummary && head.workshop && !head.noVehicleData)
                doc.add_row(QStringLiteral("szallev_szerviz_gk"));
            // Three cases: without a VAT summary the simple total, with one the VAT total, and
            // with a summary but without prices no total row at all.
            if (!vatSummary)
                g.add(QStringLiteral("szallev_lab"));
            else if (!head.withoutPrices)
                g.add(QStringLiteral("Szallev_lab_afa"));
            bool undefined = false;
            // A fixed-price menu (opened by its menu line) prints its parts and labour as
            // its own lines, or not at all when the menu is hidden; authority fees (menu
            // kind 100) print in a block of their own after the lines.
            bool inMenu = false, menuHidden = false, extraCharge = false;
            int authorityFees = 0;
            const bool labourPrice = PrintSysFlag("print_labour_price");
            // All rows inside a menu that can be hidden must go through here. Calling add_row
            // directly would let a hidden menu show its parts.
            const auto inMenuRow = [&](const QString &row) {
                if (!menuHidden)
                    doc.add_row(row, 0, true);
            };
            vuAddItems(doc, g, [&] {
                // Without a VAT summary the item type is not looked at: menus, labour and comments
                // all use the same row.
                if (!vatSummary) {
                    doc.add_row(QStringLiteral("szallev_tet"), 0, true);
                    return true;
                }
                const int type = int(doc.itemNumber("itemtype"));
                if (type == 1) {
                    // Parts of a menu leave before the surcharge test, so they do not cause the
                    // surcharge row at the end of the document.
                    if (inMenu) {
                        inMenuRow(QStringLiteral("szallev_fcj_anyag"));
                        return true;
                    }
                    // The same two conditions put "(R)" behind the part number. Here they are
                    // remembered, so that the closing block can add the row that belongs to the
                    // mark.
                    if ((doc.hasItem("add_charge") && doc.itemNumber("add_charge") != 0) ||
                        (doc.hasItem("sell_price_1") && !doc.item("sell_price_1").isEmpty()))
                        extraCharge = true;
                    doc.add_row(head.withoutPrices      ? QStringLiteral("Szallev_tet_arnelkul")
                                : head.alternativeItemRow ? QStringLiteral("szallev_tet_afa_1")
                                                          : QStringLiteral("Szallev_tet_afa"),
                                0, true);
                } else if (type == 7) {
                    // Menu rows are recognised by "_fcj_" in the name that vuLabourRow returns. A
                    // new menu row name needs that piece too, or a hidden menu would print it.
                    const QString row = vuLabourRow(doc, inMenu, labourPrice, QStringLiteral("szallev_"));
                    // A hidden menu leaves out its own labour.
                    if (row.contains(QLatin1String("_fcj_")))
                        inMenuRow(row);
                    else
                        doc.add_row(row, 0, true);
                } else if (type == 8) {
                    // A line without a menu kind counts as 3 in the workshop, which closes an open
                    // menu and prints as ordered work. Elsewhere it becomes -1 and prints as a
                    // comment.
                    const int menuType = doc.item("menutype").isEmpty() ? (head.workshop ? 3 : -1)
                                                                        : int(doc.itemNumber("menutype"));
                    // Kinds 1 and 2 open a menu, which stays open until a line of kind 3 or 4
                    // comes. Fees and comments in between do not close it. A hidden menu still
                    // prints its own line, but as a labour row, so its price stays on the paper
                    // while its contents do not.
                    if (menuType == 1 || menuType == 2) {
                        inMenu = true;
                        menuHidden = doc.hasItem("lst_hide") && !doc.item("lst_hide").isEmpty();
                        doc.add_row(menuHidden ? QStringLiteral("szallev_ak_tet") : QStringLiteral("szallev_fcj_ugk"), 0,
                                    true);
                    } else if (menuType == 3 || menuType == 4) {
                        doc.add_row(QStringLiteral("szallev_megr_munka"), 0, true);
                        inMenu = false;
                        menuHidden = false;
                    } else if (menuType == 100) {
                        // Only counted here; their rows are added in a second walk once the totals
                        // have been written.
                        ++authorityFees;
                    } else {
                        doc.add_row(QStringLiteral("szallev_megj"), 0, true);
                    }
                } else if (type == 11) {
                    doc.add_row(QStringLiteral("szallev_shipment"), 0, true);
                } else {
                    ShowProgramError(QStringLiteral("Print_voucher programmer error: undefined item type \"%1\" !")
                                         .arg(doc.item("itemtype")));
                    undefined = true;
                    return false;
                }
                return true;
            });
            // An unknown item type leaves vuAddItems early with the group and the colours still
            // set, so both are cleared here. After a full walk this changes nothing.
            doc.group = nullptr;
            doc.alternateRowColour = false;
            if (undefined)
                return true; // the section ends without its closing block; the rows so far print
            g.flush();
            if (authorityFees > 0) {
                g.add(QStringLiteral("szla_hatosagi_dijak"));
                // Walks the items a second time with the same test that counted the fees: type 8,
                // a filled menu kind, and that kind equal to 100. The cursor stands past the end
                // afterwards, so the item fields belong to no line any more.
                for (doc.items->First(); !doc.items->Eof(); doc.items->Next())
                    if (int(doc.itemNumber("itemtype")) == 8 && !doc.item("menutype").isEmpty() &&
                        int(doc.itemNumber("menutype")) == 100)
                        g.add(QStringLiteral("inv_item_deposit"));
                g.add(QStringLiteral("szla_fizetendo"));
                g.flush();
            }
            if (vatSummary && !head.withoutPrices) {
                g.add(QStringLiteral("Szallev_lab_afa_fej"));
                // One row per VAT rate. Moving the summary's cursor is what gives each row its own
                // figures in the AFAOSSZ_ fields.
                for (vatSummary->First(); !vatSummary->Eof(); vatSummary->Next())
                    g.add(QStringLiteral("Szallev_lab_afa_tet"));
                g.flush();
            }
            // The signature row closes both forms. The simple one has only the footers before it;
            // with a VAT summary a workshop's part, labour and other sums come first, then
            // services, surcharge and workshop closing rows where they apply, then the footers.
            if (!vatSummary) {
                vuAddFooters(doc, g, 4, QStringLiteral("szallev_footer"), head.prefix);
                doc.lastPageMode = true;
                g.add(QStringLiteral("Szallev_lab_alairas"));
            } else {
                if (head.workshop) {
                    for (const char *row : {"szallev_parts_sum", "szallev_lab_sum", "szallev_others_sum"})
                        g.add(QString::fromLatin1(row));
                    g.flush();
                }
                doc.lastPageMode = true;
                if (head.serviceItemNet != 0)
                    g.add(QStringLiteral("szallev_kozv_szolg"));
                if (extraCharge)
                    g.add(QStringLiteral("add_charge"));
                if (head.workshop)
                    g.add(QStringLiteral("szallev_lab_veg"));
                vuAddFooters(doc, g, 4, QStringLiteral("szallev_footer"), head.prefix);
                g.add(QStringLiteral("Szallev_lab_alairas"));
            }
            g.flush();
        } else {
            // Internal vouchers.
            const int type = head.internalVoucherType;
            const bool request = type == 100;
            doc.add_row(first);
            // The banner row is added to every internal voucher but a guarantee request. Its text
            // comes from STORNO_FELIRAT, which is empty unless the voucher cancels another one.
            if (!request)
                doc.add_row(QStringLiteral("internal_vou_strbanner"));
            if (test)
                doc.add_row(QStringLiteral("szla_teszt"));
            if ((type <= 2 || request) && head.workshop)
                doc.add_row(QStringLiteral("internal_vou_data_service"));
            // A vehicle voucher names its vehicle and the vehicle's extras.
            if (type == 3 || type == 6 || type == 9 || type == 11) {
                doc.add_row(QStringLiteral("internal_vou_data_car_ugk"));
                vuAddCarExtras(doc, usedExtras, true);
            } else if (type == 4 || type == 7 || type == 10 || type == 12) {
                doc.add_row(QStringLiteral("internal_vou_data_car_hgk"));
                vuAddCarExtras(doc, newExtras, false);
            }
            // The type is tested too, because a guarantee request may also be marked as
            // invoice-like and must not take the invoice rows.
            const bool invoiceRows = type <= 2 && head.invoiceLike;
            if (request) {
                g.add(QStringLiteral("guar_request_footer"));
            } else if (invoiceRows) {
                g.add(QStringLiteral("szla_lab_ossz"));
            } else {
                g.add(QStringLiteral("internal_vou_footer"));
                if (type <= 2 && !head.guaranteeRequest.isEmpty())
                    g.add(QStringLiteral("internal_vou_guar_request"));
            }
            // The plain row of a line for the vouchers that do not look like an invoice. The
            // request is tested first, since its type 100 would otherwise fall to the vehicle row.
            const QString itemRow = request     ? QStringLiteral("guar_request_item")
                                    : type == 5 ? QStringLiteral("internal_vou_item_misc")
                                    : type <= 2 ? QStringLiteral("internal_vou_item")
                                                : QStringLiteral("internal_vou_item_car");
            bool inMenu = false, undefined = false;
            const bool labourPrice = PrintSysFlag("print_labour_price");
            vuAddItems(doc, g, [&] {
                const int itemType = int(doc.itemNumber("itemtype"));
                // A request in the invoice-like form prints no item rows. The lines are still
                // walked, so the group is handed to the form at the last record as usual.
                if (request && head.invoiceLike)
                    return true;
                if (!invoiceRows) {
                    // Lines of type 8 are comments on part, service and request vouchers; on
                    // miscellaneous and vehicle vouchers they print like any other line.
                    doc.add_row(itemType == 8 && (type <= 2 || request) ? QStringLiteral("szla_megj_tet") : itemRow, 0,
                                true);
                    return true;
                }
                // The invoice-like voucher prints its lines as an invoice does; its menus
                // are never hidden.
                if (itemType == 1) {
                    doc.add_row(inMenu ? QStringLiteral("szla_fcj_anyag") : QStringLiteral("szla_tet_cikk"), 0, true);
                } else if (itemType == 7) {
                    doc.add_row(vuLabourRow(doc, inMenu, labourPrice, QStringLiteral("szla_")), 0, true);
                } else if (itemType == 8) {
                    // An empty menu kind is always a comment here; the delivery note's workshop
                    // default of 3 does not apply.
                    const int menuType = doc.item("menutype").isEmpty() ? -1 : int(doc.itemNumber("menutype"));
                    if (menuType == 1 || menuType == 2) {
                        doc.add_row(QStringLiteral("szla_fcj_ugk"), 0, true);
                        inMenu = true;
                    } else if (menuType == 3 || menuType == 4) {
                        doc.add_row(QStringLiteral("szla_megr_munka"), 0, true);
                        inMenu = false;
                    } else {
                        doc.add_row(QStringLiteral("szla_megj_tet"), 0, true);
                    }
                } else {
                    ShowProgramError(QStringLiteral("Print_voucher programmer error: undefined item type \"%1\" !")
                                         .arg(doc.item("itemtype")));
                    undefined = true;
                    return false;
                }
                return true;
            });
            // Needed for the early exit on an unknown item type, which leaves the group and the
            // colours set.
            doc.group = nullptr;
            doc.alternateRowColour = false;
            if (undefined)
                return true; // the section ends without its closing block; the rows so far print
            if (!request)
                vuAddFooters(doc, g, 7, QStringLiteral("intv_footer"), head.prefix);
            doc.lastPageMode = true;
            g.flush();
            if (invoiceRows) {
                // Written as a group of its own after the totals: type 2 ends with the summary
                // row, type 1 with the signature row.
                g.add(type == 2 ? QStringLiteral("szla_alk_osszesito") : QStringLiteral("szla_alairas"));
                g.flush();
            }
        }
        // A page foot that has a height still has to be placed once the last row is known, so this
        // stays the last step of a copy.
        if (doc.lastFootHeight != 0)
            doc.add_row(doc.lastPageFoot, doc.lastFootHeight);
        return true;
    };
    int copies = 0;
    // A proforma and the vouchers of group 3 are single whatever the head says, so no copy texts
    // are needed for their prefix.
    const bool single = head.singleCopy != 0 || head.proforma || group == 3;
    // The blank makes the copy text field print nothing on proformas and group 3. Other single
    // copies leave it empty, and the field then gives the error mark.
    doc.copyText = single && (head.proforma || group == 3) ? QStringLiteral(" ") : QString();
    // A cancelled copy count and missing copy texts both end here, before anything reaches the
    // printer and before the counter is stepped.
    if (!vuRenderCopies(doc, prefixData, single, hidePrices, true, head.prefix, language, copies, wait, build))
        return false;
    // Has to stand between the two calls: vuRenderCopies fills this text from the prefix, and
    // do_print comes after it.
    if (head.proforma)
        doc.sumCopyText = vuErr;
    if (!doc.do_print(copies, number, QString()))
        return false;
    // Internal vouchers have their own counter in both format kinds. A group 4 document counts as
    // a delivery note only in format kind 5; printed in the voucher format it steps the voucher
    // counter like the rest.
    const QString step = group == 7 ? QStringLiteral("STEP_INTVOUCHER_PCOUNT")
                         : group == 4 && formatKind == 5 ? QStringLiteral("step_shipment_print_count")
                                                          : QStringLiteral("STEP_VOUCHER_PRINT_COUNT");
    return StepPrintCount(recordId, layout, step);
}

} // namespace

bool PrintVoucherFull(const tvheadrec &head, TDataSet *items, TDataSet *prefixData, TDataSet *vatSummary,
                      int recordId, int formatKind, double valueTotal, double vatTotal, double grossTotal,
                      double sellValueTotal, bool stornoBanner, bool printerIsDefault, bool directPrint,
                      const QString &currencyName, int counterpartKind, double ownValueTotal, bool hidePrices,
                      TDataSet *rentalData, TDataSet *usedExtras, TDataSet *newExtras)
{
    // The wait window belongs to the trap and is lent to the run, so it disappears whether the
    // print succeeds, stops or fails.
    return vuTrapped("Sender: print_voucher.do_print_voucher", [&](TPrintWaitWindow &wait) {
        return vuPrintVoucherFull(head, items, prefixData, vatSummary, recordId, formatKind, valueTotal, vatTotal,
                                  grossTotal, sellValueTotal, stornoBanner, printerIsDefault, directPrint, currencyName,
                                  counterpartKind, ownValueTotal, hidePrices, rentalData, usedExtras, newExtras, wait);
    });
}

// --- Orders --------------------------------------------------------------------------------

namespace {

bool vuPrintOrder(const TOrderHeadRec &head, TDataSet *items, TDataSet *prefixData, int recordId, double netTotal,
                  double grossTotal, double vatTotal, bool printerIsDefault, bool directPrint, TPrintWaitWindow &wait)
{
    if (!items || items->IsEmpty()) {
        ShowProgramError(QStringLiteral("Print_order programmer error: item query is empty!"));
        return false;
    }
    Tdata_mod *dm = PrintDataModule();
    if (!dm)
        return false;
    const int language = vuOrderLanguage(head.printLanguage);
    // A stored layout is used as it is, and the language is not taken from it, unlike for vouchers
    // and tenders: headings and copies keep the language of the order.
    const int layout = head.layoutId > 0 ? head.layoutId : vuResolveLayout(head.prefixFormatId, language);
    if (layout == 0) {
        vuMessage(GetLangText(1000874, QStringLiteral("Please set the default format for the prefix \"%s\" in Prefix Editor !"))
                      .replace(QStringLiteral("%s"), head.prefix));
        return false;
    }
    // The type selects a whole family of rows at once. Types outside the lists below stop the
    // print with a program error, so a new order type has to be added here before it can be
    // printed.
    const int t = head.orderType;
    struct Rows
    {
        // The names are string literals, so keeping bare pointers is enough for the length of the
        // run.
        const char *head, *itemHeader, *footer, *item;
        // True for customer and service orders. These get the sum and advance rows and leave out
        // the lines in state 90.
        bool customer;
    } rows{};
    if (t == 1 || t == 13 || t == 15)
        rows = {"order_header_cus", "order_item_header_cus", "order_footer_cus", "order_item_cus", true};
    else if (t == 2 || t == 4 || t == 9 || t == 10)
        rows = {"order_header_site", "order_item_header_site", "order_footer_site", "order_item_site", false};
    else if (t == 3)
        rows = {"order_header_service", "order_item_header_service", "order_footer_cus", "order_item_service", true};
    else if ((t >= 5 && t <= 8) || t == 16 || t == 17 || (t >= 19 && t <= 22))
        rows = {"order_header_supplier", "order_item_header_suplier", "order_footer_supplier", "order_item_supplier", false};
    else if (t == 14)
        rows = {"order_header_alv", "order_item_header_alv", "order_footer_alv", "order_item_alv", false};
    else {
        ShowProgramError(QStringLiteral("Print_order programmer error: undefined order type \"%1\" !").arg(t));
        return false;
    }
    const QString number = vuPrefixStr(head.prefix, head.year, head.serial);
    // The default here is the currency's name, while the stock vouchers use its ISO code.
    const QString currency = head.currency.isEmpty() ? dm->DefaultCurrencyData().currency_name : head.currency;
    TVoucherUnitForm doc;
    doc.items = items;
    doc.maskPartNumbers = head.maskPartNumbers;
    doc.addCommonFields();
    // Puts each prefix before one base name: "NEVE" with "VEVO_" and "VEVO_SERVICE_" gives
    // "VEVO_NEVE" and "VEVO_SERVICE_NEVE".
    const auto names = [](const char *base, std::initializer_list<const char *> prefixes) {
        QStringList out;
        for (const char *p : prefixes)
            out << QString::fromLatin1(p) + QString::fromLatin1(base);
        return out;
    };
    // The supplier data of the head serve the seller's names on customer and service orders and
    // the buyer's names on site and supplier orders, since there the own company is the one that
    // orders. The loop after this one gives the customer data the opposite names.
    for (const auto &[base, value] :
         {std::pair<const char *, QString>{"NEVE", head.supplierName}, {"VAROS", head.supplierCity},
          {"UTCA", head.supplierStreet}, {"IRSZ", head.supplierZip}})
        doc.text(names(base, {"SZALLITO_", "SZALLITO_SERVICE_", "VEVOSITE_", "VEVO_SUPPLIER_"}), [v = value] { return v; });
    for (const auto &[base, value] :
         {std::pair<const char *, QString>{"NEVE", head.customerName}, {"VAROS", head.customerCity},
          {"UTCA", head.customerStreet}, {"IRSZ", head.customerZip}})
        doc.text(names(base, {"VEVO_", "VEVO_SERVICE_", "SZALLSITE_", "SZALLITO_SUPPLIER_"}), [v = value] { return v; });
    doc.text(names("SAJATRSZAM", {"VEVO_", "VEVO_SERVICE_", "VEVOSITE_", "VEVO_SUPPLIER_"}),
             [&] { return head.customerOwnNumber; });
    doc.text({QStringLiteral("ORDER_TEL"), QStringLiteral("SZAL_TEL")}, [&] { return head.ordererPhone; });
    doc.text({QStringLiteral("VEVO_TEL")}, [&] { return head.customerPhone; });
    doc.text({QStringLiteral("CUS_EMAIL")}, [&] { return head.customerEmail; });
    doc.text({QStringLiteral("ADVISOR_NAME")}, [&] { return head.adviserName; });
    doc.text({QStringLiteral("FOOTER_MEMO")}, [&] { return head.footerMemo; });
    doc.text({QStringLiteral("SZALL_ADOSZAM")}, [&] { return head.supplierTaxNumber; });
    doc.text({QStringLiteral("EGYEB_ADATOK1")}, [&] { return head.memo; });
    doc.text({QStringLiteral("KELTDAT")}, [&] { return PrintDate(head.orderDate, doc.formats); });
    doc.text({QStringLiteral("RENDELES_SZAMA")}, [&] { return number; });
    doc.text({QStringLiteral("CUS_CODE")}, [&] { return head.customerCode; });
    doc.text({QStringLiteral("KIALLITOTTA")}, [&] { return head.issuedBy; });
    doc.text({QStringLiteral("CUS_LINK_PERSON_NUMBER")}, [&] { return head.contactPersonNumber; });
    doc.text({QStringLiteral("ELOLEGSZAMLA_SZAMA")}, [&] { return head.advanceInvoiceNumber; });
    // Lines without a description, such as free text, print their memo instead.
    doc.text({QStringLiteral("CIKKNEV"), QStringLiteral("MEGNEVEZES")},
             [&] { return doc.item("DESCRIPTION").isEmpty() ? doc.item("MEMO") : doc.item("DESCRIPTION"); });
    doc.text({QStringLiteral("MENNYISEG")}, [&] {
        // A quantity of 0 prints blank, unlike on vouchers, where it prints as 0.
        const double q = doc.itemNumber("QUANTITY");
        return q == 0 ? QString() : PrintQuantity(q, doc.formats);
    });
    doc.text({QStringLiteral("MENNYISEGI_EGYSEG")}, [&] { return doc.item("UNITNAME"); });
    doc.text({QStringLiteral("KSHTIPUS")}, [&] { return doc.item("KSHTYPE"); });
    doc.text({QStringLiteral("KSHSZAM")}, [&] { return doc.item("KSH_NUMBER"); });
    doc.text({QStringLiteral("CARDATA")}, [&] { return doc.item("CARDATA"); });
    doc.text({QStringLiteral("LOKATOR_FROM")}, [&] { return doc.item("LOCATION"); });
    doc.text({QStringLiteral("FACTORY_STATCODE")}, [&] { return doc.item("FACTORY_STATCODE"); });
    doc.text({QStringLiteral("TETEL_DEVNEM"), QStringLiteral("ORDER_DEVNEM"), QStringLiteral("SZAMLA_DEVNEM")},
             [&] { return currency; });
    // The column is tested before it is read because the field is used directly here; without the
    // test a set that lacks it would give a null pointer.
    doc.text({QStringLiteral("EST_PERFORM_DATE")}, [&] {
        return doc.hasItem("date2") ? PrintDate(doc.items->FindField(QStringLiteral("date2"))->Value(), doc.formats)
                                    : QString();
    });
    doc.money({QStringLiteral("EGYSEGAR")}, [&] { return doc.itemNumber("PRICE"); });
    // The price after discounts, worked back from the line's value: 900 for 4 pieces gives 225,
    // while EGYSEGAR prints the line's own price. Quantity 0 gives the value itself and avoids the
    // division.
    doc.money({QStringLiteral("NE_EGYSEGAR")}, [&] {
        const double q = doc.itemNumber("QUANTITY");
        return q != 0 ? doc.itemNumber("VALUE") / q : doc.itemNumber("VALUE");
    });
    doc.money({QStringLiteral("TETEL_NETTO")}, [&] { return doc.itemNumber("VALUE"); });
    doc.money({QStringLiteral("TETEL_BRUTTO")}, [&] { return doc.itemNumber("BRUTTO_VALUE"); });
    doc.money({QStringLiteral("TETEL_AFA")}, [&] { return doc.itemNumber("TAX_VALUE"); });
    doc.money({QStringLiteral("ORDER_NETTO")}, [&] { return netTotal; });
    doc.money({QStringLiteral("ORDER_AFA")}, [&] { return vatTotal; });
    doc.money({QStringLiteral("ORDER_BRUTTO")}, [&] { return grossTotal; });
    doc.money({QStringLiteral("ELOLEG_BRUTTO")}, [&] { return head.advanceGross; });
    for (const auto &[name, value] :
         {std::pair<const char *, QString>{"USR_1", head.userField}, {"KSH_ICO", head.ownStatNumber},
          {"VEVO_KSH_ICO", head.customerStatNumber}, {"CUS_COUNTRY", head.customerCountry},
          {"CUS_PAYTYPE", head.paymentType}, {"SHIPMENT_TYPE", head.shipmentType}, {"CUS_CONTACT", head.contact},
          {"VERSION", GetVersionString(QString())}})
        doc.text({QString::fromLatin1(name)}, [v = value] { return v; });
    // The column pointer is captured by value, since the loop variable is gone by the time the
    // field is asked for.
    for (const char *column : {"BORDER_RESERVED_FLAG", "BORDER_ITEM_MEMO", "BUYER_ITEM_MEMO"})
        doc.text({QString::fromLatin1(column)}, [&doc, column] { return doc.item(column); });
    // All fields must be registered by now, and the copies that follow are composed into this one
    // document.
    doc.begin_voucher(QString::number(layout), directPrint, printerIsDefault, true, true, QString::fromLatin1(rows.head),
                      QString::fromLatin1(rows.head), QString::fromLatin1(rows.itemHeader), QStringLiteral("order_lapalja"),
                      QStringLiteral("order_lapalja"), dm->GetAssignedPrinterIndex(5, QString()), 0, 0);
    const bool test = PrintSysFlag("istestsys");
    // A customer order (not a service order) names the change parts its lines need.
    const bool changeParts = (t == 1 || t == 13 || t == 15) && PrintSysFlag("auto_changepart");
    const auto build = [&](int) -> bool {
        doc.pageNumber = 1;
        doc.lastPageMode = false;
        // Cleared along with the page state, because the group of the copy before is a local of
        // the previous call and no longer exists.
        doc.group = nullptr;
        TBiz_group g(&doc);
        doc.add_row(QString::fromLatin1(rows.head));
        if (test)
            doc.add_row(QStringLiteral("order_teszt"));
        // The closing rows go into the group before the items: first the sums, then the advance if
        // there is an advance invoice, then the footer of the order type.
        if (rows.customer) {
            g.add(QStringLiteral("order_footer_sum_cus"));
            if (!head.advanceInvoiceNumber.isEmpty())
                g.add(QStringLiteral("order_eloleg"));
        }
        g.add(QString::fromLatin1(rows.footer));
        vuAddItems(doc, g, [&] {
            // Such lines stay in the data and in the totals passed in by the caller; only their
            // row is left out, and only on customer and service orders.
            if (rows.customer && doc.itemNumber("order_state_id") == 90)
                return true;
            QString row = QString::fromLatin1(rows.item);
            // A supplier line without a part id has its own row. The test on the row name keeps
            // the other order types out.
            if (row == QLatin1String("order_item_supplier") && doc.itemNumber("art_id") == 0)
                row = QStringLiteral("order_item_ak");
            doc.add_row(row);
            // The memo follows directly under the line it belongs to. The column is optional, and
            // a set without it prints no memo.
            if (changeParts && doc.hasItem("is_artgroup_changepart") &&
                !doc.item("is_artgroup_changepart").isEmpty())
                doc.add_row(QStringLiteral("changepart_memo"), 0, true);
            return true;
        });
        // Kind 2 selects the footer list of the orders.
        vuAddFooters(doc, g, 2, QStringLiteral("order_footer"), head.prefix);
        doc.lastPageMode = true;
        g.flush();
        if (doc.lastFootHeight != 0)
            doc.add_row(doc.lastPageFoot, doc.lastFootHeight);
        return true;
    };
    int copies = 0;
    doc.copyText.clear();
    // Orders never hide prices, neither for all copies nor by the mark of a single copy text. The
    // last argument takes the word for "copy" from the program's language store.
    if (!vuRenderCopies(doc, prefixData, head.singleCopy != 0, false, false, head.prefix, language, copies, wait, build,
                        true))
        return false;
    if (!doc.do_print(copies, number, QString()))
        return false;
    // Types 1 to 4, 13 and 15 step the buyer counter and the rest the supplier counter. This is
    // not the same split as the rows: types 9 and 10 print as site orders but count on the
    // supplier side.
    const bool buyer = (t >= 1 && t <= 4) || t == 13 || t == 15;
    return StepPrintCount(recordId, layout,
                          buyer ? QStringLiteral("STEP_BUYER_ORDER_PRINT_COUNT") : QStringLiteral("STEP_SUPPL_ORDER_PRINT_COUNT"));
}

} // namespace

bool PrintOrder(const TOrderHeadRec &head, TDataSet *items, TDataSet *prefixData, int recordId, double netTotal,
                double grossTotal, double vatTotal, bool printerIsDefault, bool directPrint)
{
    return vuTrapped("Sender: print_order.do_print_order", [&](TPrintWaitWindow &wait) {
        return vuPrintOrder(head, items, prefixData, recordId, netTotal, grossTotal, vatTotal, printerIsDefault,
                            directPrint, wait);
    });
}

// --- Tenders -----------------------------------------------------------------------------

namespace {

bool vuPrintTender(const TTenderHeadRec &head, TDataSet *items, int recordId, double netTotal, double grossTotal,
                   double vatTotal, bool printerIsDefault, bool directPrint, TPrintWaitWindow &wait)
{
    if (!items || items->IsEmpty()) {
        ShowProgramError(QStringLiteral("Print_tender programmer error: item query is empty!"));
        return false;
    }
    Tdata_mod *dm = PrintDataModule();
    if (!dm)
        return false;
    // A copy of the head's value, because the layout lookup may change it.
    int language = head.printLanguage;
    const int layout = vuLayoutOf(head.layoutId, head.prefixFormatId, language);
    if (layout <= 0) {
        vuMessage(GetLangText(1000874, QStringLiteral("Please set the default format for the prefix \"%s\" in Prefix Editor !"))
                      .replace(QStringLiteral("%s"), head.prefix));
        return false;
    }
    const QString preparing = GetLangText(1000902, QStringLiteral("Nyomtatás előkészítése"));
    // There is only one rendering, so the wait text is set once. A stored layout marks the print
    // as a copy; otherwise it is announced as copy 1.
    wait.show(head.layoutId > 0 ? preparing + QLatin1Char(' ') + GetLangText(1000913, QStringLiteral("Másolat"))
                                : preparing + QStringLiteral("  1") + GetLangText(1000905, QStringLiteral(". példány")));
    // Kind 2 is a tender to a customer; every other kind takes the supplier rows.
    const bool customer = head.tenderKind == 2;
    const QString header = customer ? QStringLiteral("tender_header") : QStringLiteral("sup_tender_header");
    const QString itemRow = customer ? QStringLiteral("tender_item") : QStringLiteral("sup_tender_item");
    const QString itemHeader = customer ? QStringLiteral("tender_item_header") : QStringLiteral("sup_tender_item_header");
    const QString footer = customer ? QStringLiteral("tender_footer") : QStringLiteral("sup_tender_footer");
    const TOwnSiteData &site = dm->OwnSiteData();
    const QString home = dm->DefaultCurrencyData().currency_name;
    TVoucherUnitForm doc;
    doc.items = items;
    doc.maskPartNumbers = head.maskPartNumbers;
    doc.addCommonFields();
    // The values are copied into the closures below, so this list is needed only while the fields
    // are registered. The EU tax number, phone and e-mail come from the own site and not from the
    // head.
    const QList<std::pair<const char *, QString>> plain = {
        {"SZALLITO_NEVE", head.ownName},          {"SZALLITO_VAROS", head.ownCity},
        {"SZALLITO_UTCA", head.ownStreet},        {"SZALLITO_IRSZ", head.ownZip},
        {"SZALLITO_ADOSZAM", head.ownTaxNumber},  {"BANKNEV", head.bankName.trimmed()},
        {"SZALLITO_BANKSZAM", head.bankAccount.trimmed()}, {"SZALLITO_IBAN_NUMBER", head.iban.trimmed()},
        {"SZALLITO_SWIFT_CODE", head.swift.trimmed()}, {"SZALLITO_KSH_ICO", head.ownStatNumber},
        {"VEVO_NEVE", head.customerName},         {"VEVO_VAROS", head.customerCity},
        {"VEVO_UTCA", head.customerStreet},       {"VEVO_IRSZ", head.customerZip},
        {"KIALLITOTTA", head.issuedBy},           {"CUS_LINK_PERSON_NUMBER", head.contactPersonNumber},
        {"KIALLITOTTA_TEL", head.issuerPhone},    {"EGYEB_ADATOK1", head.memo},
        {"KSH_ICO", head.customerStatNumber},     {"VEVO_KSH_ICO", head.customerStatNumber},
        {"VEVO_ADOSZAM", head.customerTaxNumber}, {"SZALLITO_EUSZAM", site.eu_tax_number},
        {"SZALLITO_TEL", site.phone},             {"SZALLITO_E_MAIL", site.email},
        {"TETEL_DEVNEM", home},                   {"AJANLAT_DEVNEM", home},
        {"VERSION", GetVersionString(QString())},
        {"AJANLAT_SZAMA", vuPrefixStr(head.prefix, head.year, head.serial)}};
    for (const auto &[name, value] : plain)
        doc.text({QString::fromLatin1(name)}, [v = value] { return v; });
    // The time is added only when the tender shows free stock: the short date, a blank and for
    // example "14:30:00".
    doc.text({QStringLiteral("KELTDAT")}, [&] {
        QString d = PrintDate(head.tenderDate, doc.formats);
        if (head.showFreeStock)
            d += head.tenderDate.toString(QStringLiteral(" hh:mm:ss"));
        return d;
    });
    doc.text({QStringLiteral("VALID_TO")}, [&] { return PrintDate(head.validTo, doc.formats); });
    // Replaces the common field of this name: the first page prints nothing here, later ones
    // "#lap#" and the number, while LAPSZAM1 gives the number on page one as well.
    doc.text({QStringLiteral("LAPSZAM")},
             [&] { return doc.pageNumber <= 1 ? QString() : QStringLiteral("#lap#") + QString::number(doc.pageNumber); });
    doc.text({QStringLiteral("LAPSZAM1")}, [&] { return QStringLiteral("#lap#") + QString::number(doc.pageNumber); });
    doc.text({QStringLiteral("CIKKNEV")}, [&] { return doc.item("DESCRIPTION"); });
    doc.text({QStringLiteral("MEMO")}, [&] { return doc.item("MEMO"); });
    doc.text({QStringLiteral("MENNYISEG")}, [&] { return PrintQuantity(doc.itemNumber("QUANTITY"), doc.formats); });
    doc.text({QStringLiteral("MENNYISEGI_EGYSEG")}, [&] { return doc.item("UNITNAME"); });
    // Figure, caption and unit of the free stock hang on the same switch, so they show or
    // disappear together.
    doc.text({QStringLiteral("FREE_STORE")}, [&] { return head.showFreeStock ? doc.item("freestore") : QString(); });
    doc.text({QStringLiteral("FREE_STORE_STR")}, [&] { return head.showFreeStock ? head.freeStockText : QString(); });
    doc.text({QStringLiteral("FREESTORE_UNIT")}, [&] { return head.showFreeStock ? doc.item("UNITNAME") : QString(); });
    doc.text({QStringLiteral("KSHTIPUS")}, [&] { return PrintSysFlag("use_KSH") ? doc.item("ksh_type") : QStringLiteral("     "); });
    doc.text({QStringLiteral("KSHSZAM")}, [&] { return PrintSysFlag("use_KSH") ? doc.item("ksh_number") : QStringLiteral("     "); });
    doc.text({QStringLiteral("AFA%")}, [&] { return PrintNumber(doc.itemNumber("TAX_RATE")); });
    doc.money({QStringLiteral("EGYSEGAR")}, [&] { return doc.itemNumber("PRICE"); });
    // Registered through alias and not money, because a set without the column must print nothing
    // where money would print 0.
    for (const auto &[name, column] : {std::pair{"TETEL_NETTO", "VALUE"}, std::pair{"TETEL_BRUTTO", "BRUTTO_VALUE"},
                                       std::pair{"TETEL_AFA", "TAX_VALUE"}})
        doc.alias({QString::fromLatin1(name)}, [&doc, column = column](int, int decimals) {
            return doc.hasItem(column) ? PrintMoney(doc.itemNumber(column), decimals, doc.formats) : QString();
        });
    doc.money({QStringLiteral("AJANLAT_NETTO")}, [&] { return netTotal; });
    doc.money({QStringLiteral("AJANLAT_AFA")}, [&] { return vatTotal; });
    doc.money({QStringLiteral("AJANLAT_BRUTTO")}, [&] { return grossTotal; });
    doc.begin_voucher(QString::number(layout), directPrint, printerIsDefault, true, true, header, header, itemHeader,
                      QStringLiteral("tender_lapalja"), QStringLiteral("tender_lapalja"),
                      dm->GetAssignedPrinterIndex(4, QString()), 0, 0);
    TBiz_group g(&doc);
    doc.add_row(header);
    // Marks prints of a test installation, right below the header.
    if (PrintSysFlag("istestsys"))
        doc.add_row(QStringLiteral("tnder_teszt"));
    // Goes into the group before the items, so it is there when vuAddItems hands the group to the
    // form with the last line.
    g.add(footer);
    const bool changeParts = customer && PrintSysFlag("auto_changepart");
    vuAddItems(doc, g, [&] {
        // Lines of temptype_id 8 are text and take the memo row on customer and supplier tenders
        // alike.
        doc.add_row(doc.itemNumber("temptype_id") == 8 ? QStringLiteral("tender_memo") : itemRow, 0, true);
        // Only customer tenders print this memo, and only when the flag is on and the line is
        // marked. A set without the column reads as empty, so no separate test is needed.
        if (changeParts && !doc.item("is_artgroup_changepart").isEmpty())
            doc.add_row(QStringLiteral("changepart_memo"), 0, true);
        return true;
    });
    // Kind 1 selects the tenders' footer list. They come after the footer row that was put into
    // the group before the items.
    vuAddFooters(doc, g, 1, QStringLiteral("ten_footer"), head.prefix);
    doc.lastPageMode = true;
    g.flush();
    if (doc.lastFootHeight != 0)
        doc.add_row(doc.lastPageFoot, doc.lastFootHeight);
    // A tender asks for no copy count and passes no number. As with the other documents, a failed
    // print returns here and leaves the counter alone.
    if (!doc.do_print(0, QString(), QString()))
        return false;
    return StepPrintCount(recordId, layout, QStringLiteral("STEP_TENDER_PRINT_COUNT"));
}

} // namespace

bool PrintTender(const TTenderHeadRec &head, TDataSet *items, int recordId, double netTotal, double grossTotal,
                 double vatTotal, bool printerIsDefault, bool directPrint)
{
    // An error raised while the tender is composed is reported under this unit's name, and the
    // caller gets false.
    return vuTrapped("Sender: print_tender.do_print_tender", [&](TPrintWaitWindow &wait) {
        return vuPrintTender(head, items, recordId, netTotal, grossTotal, vatTotal, printerIsDefault, directPrint, wait);
    });
}
