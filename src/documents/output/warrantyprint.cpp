/*
 * Lays out a warranty certificate as a list of report bands and prints it. The four public print
 * functions fill a TWarrantyData and hand it to wpPrint, which has BuildWarrantyReport make the
 * report and then picks the way to the printer. The flags in the data choose between the rich-text
 * layout, built around two templates from the server, and the plain one, drawn here in full. In
 * both, the order in which bands are appended is the order on paper. Items, templates, site data
 * and footer settings come through Tdata_mod, and their parts stay empty without it.
 */
#include "documents/output/warrantyprint.h"
#include "base/advutils.h"
#include "base/clock.h"

#include "base/conversions.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/print/bizformmodul.h"
#include "documents/print/printvalues.h"
#include "documents/report/bandreport.h"
#include "framework/ui/globaldata.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QFile>
#include <QFont>

namespace {

// All plain text of the certificate takes its font from here. The boxes around the texts have
// fixed heights, so a larger size may need a taller box and band too.
QFont wpFont(int points, bool bold = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

qiro::report::TBandElement wpText(const QRect &rect, const QString &text, const QFont &font, int alignment = 0)
{
    qiro::report::TBandElement e;
    e.rect = rect;
    e.text = text;
    e.font = font;
    e.alignment = alignment;
    return e;
}

// One row of the item list, already turned into text, so that the layout code needs no access to
// the query.
struct WarrantyItem
{
    QString number, name, quantity, unit, memo;
    // Chooses the row's layout in wpItemRow: the memo alone, or number, name, quantity and unit.
    bool memoRow = false;
};

// Reads the invoice's items in item number order. Without a data module or a session the list is
// empty, and the certificate is still built, with no item rows.
QList<WarrantyItem> wpItems(int invoiceId)
{
    QList<WarrantyItem> items;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetAppSession())
        return items;
    TZRpcClientDBQuery q;
    q.SetSession(dm->GetAppSession());
    // The left join keeps an item whose unit is missing from art_unit; an inner join would drop it
    // from the certificate.
    q.SetSql({QStringLiteral("select i.item_no, i.art_number, i.art_name, i.quantity, u.code unit, i.memo, "
                             "i.temptype_id from inv_item i left join art_unit u on u.unit_id = i.unit_id "
                             "where i.inv_id = :headid order by i.item_no")});
    q.ParamByName(QStringLiteral("headid"))->value = invoiceId;
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        WarrantyItem w;
        w.memoRow = q.FieldByName(QStringLiteral("temptype_id"))->AsInteger() == 8;
        w.number = q.FieldByName(QStringLiteral("art_number"))->AsString();
        w.name = q.FieldByName(QStringLiteral("art_name"))->AsString();
        w.quantity = PrintNumber(q.FieldByName(QStringLiteral("quantity"))->AsFloat());
        w.unit = q.FieldByName(QStringLiteral("unit"))->AsString();
        w.memo = q.FieldByName(QStringLiteral("memo"))->AsString();
        items << w;
    }
    return items;
}

// The band under the certificate that names the dealer's sites and shows its makes'
// pictures, each list sharing the width equally; none when neither is set.
void wpAddFooter(QList<qiro::report::TBand> &bands, int width)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    QStringList sites, brands;
    SplitToStrings(dm->GetSysParamStr(QStringLiteral("jotallas_footer_sites")), &sites, QStringLiteral(";"));
    SplitToStrings(dm->GetSysParamStr(QStringLiteral("jotallas_footer_brands")), &brands,
                   QStringLiteral(";"));
    if (sites.isEmpty() && brands.isEmpty())
        return;
    qiro::report::TBand b;
    b.height = 50;
    for (int i = 0; i < sites.size(); ++i) {
        // The position multiplies before it divides, so rounding doesn't add up across the slots:
        // three sites on a width of 700 start at 0, 233 and 466, each 233 wide. An empty list
        // never reaches the division.
        const int w = width / int(sites.size());
        b.elements << wpText(QRect(i * width / int(sites.size()), 3, w, 14), sites.at(i), wpFont(8), 2);
    }
    for (int i = 0; i < brands.size(); ++i) {
        qiro::report::TBandElement e;
        e.kind = qiro::report::TBandElement::Picture;
        e.rect = QRect(i * width / int(brands.size()), 20, width / int(brands.size()), 25);
        // The load works on a copy of the slot, so the element's own rectangle stays the full slot
        // whatever the call does to its argument.
        QRect fitted = e.rect;
        e.picture = LoadQRImageFitted(brands.at(i), fitted, true);
        b.elements << e;
    }
    bands << b;
}

// One of the warranty card's templates: its height (row 1 the head, 2 the body) and its
// rich text from the server's store; a missing file leaves the text empty.
struct WarrantyTemplate
{
    int height = 0;
    // Shared and constant, so the copies made of elements and bands all point to the same bytes.
    std::shared_ptr<const QByteArray> rtf;
};

// Gets the height from the database first and the file afterwards. When the file can't be had, the
// height is still returned, and the layout reserves the same room with no text in it. Without a
// session both stay unset, and the height is 0.
WarrantyTemplate wpTemplate(int row, const char *file)
{
    WarrantyTemplate t;
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = dm ? dm->GetAppSession() : nullptr;
    if (!session)
        return t;
    TZRpcClientDBQuery q;
    q.SetSession(session);
    q.SetSql({QStringLiteral("select sor, rtf_height from jotalas_rtf order by sor")});
    q.Open();
    // If several rows carry the same number, the last one read sets the height; if none does, it
    // stays 0.
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("sor"))->AsInteger() == row)
            t.height = q.FieldByName(QStringLiteral("rtf_height"))->AsInteger();
    TZCopy *copy = session->GetCopy();
    const QString server = QStringLiteral("rtf/") + QString::fromLatin1(file);
    const QString folder = qiro::PrivateTempFolder();
    if (!copy || folder.isEmpty() || !copy->ExistsOnServer(server))
        return t;
    // The file name is appended directly, so the folder has to end with its own separator.
    const QString local = folder + QString::fromLatin1(file);
    copy->ReadFromServer(server, local);
    QFile read(local);
    // Reads at most 16 MB; whatever lies beyond that is not taken. If the file can't be opened,
    // the text pointer stays null.
    if (read.open(QIODevice::ReadOnly))
        t.rtf = std::make_shared<const QByteArray>(read.read(16 * 1024 * 1024));
    read.close();
    // The local copy only serves the read above and is removed whether or not it could be opened.
    QFile::remove(local);
    return t;
}

qiro::report::TBandElement wpRich(const QRect &rect, const std::shared_ptr<const QByteArray> &rtf)
{
    qiro::report::TBandElement e;
    e.kind = qiro::report::TBandElement::RichText;
    e.rect = rect;
    e.rtf = rtf;
    return e;
}

// A repaired item of the list: a text row shows its memo only.
QList<qiro::report::TBandElement> wpItemRow(const WarrantyItem &i, int width)
{
    // The memo starts at 120, where the other rows have their name, and runs to the right edge,
    // leaving the number column blank.
    if (i.memoRow)
        return {wpText(QRect(120, 1, width - 120, 18), i.memo, wpFont(8))};
    // The columns begin at 0, 120, 504 and 590, and the unit takes what remains, so the printable
    // width has to exceed 590. With a width of 700 the unit gets 110.
    return {wpText(QRect(0, 1, 116, 18), i.number, wpFont(8)), wpText(QRect(120, 1, 380, 18), i.name, wpFont(8)),
            wpText(QRect(504, 1, 80, 18), i.quantity, wpFont(8), 1),
            wpText(QRect(590, 1, width - 590, 18), i.unit, wpFont(8))};
}

// Tries the default printer first when asked to print at once. With no default printer, or after
// an error that is shown to the user, control falls through to the print dialog, so another
// printer can still be chosen. The report belongs to this function and is gone when it returns.
void wpPrint(const TWarrantyData &data, bool printAtOnce)
{
    const std::unique_ptr<qiro::report::TZBandReport> report = BuildWarrantyReport(data);
    if (printAtOnce) {
        TPrinterBackend &printers = TPrinterBackend::Current();
        const int index = printers.DefaultPrinter();
        if (index >= 0) {
            try {
                printers.Print(*report, printers.Printers().value(index));
                return;
            } catch (const std::exception &e) {
                if (TZGlobalData::Instance())
                    TZGlobalData::Instance()->ShowMessage(QString::fromUtf8(e.what()));
            }
        }
    }
    PrintQuickReport(QApplication::activeWindow(), report.get(), true);
}

} // namespace

// Builds the whole report without printing it. The item query runs only when withItems is set. The
// rich-text form returns early, so the page header, title, logo, legal text, signature and footer
// further down belong to the plain form alone.
std::unique_ptr<qiro::report::TZBandReport> BuildWarrantyReport(const TWarrantyData &data)
{
    const TFormatSettings fs = TFormatSettings::Current();
    TOwnSiteData site;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        site = dm->OwnSiteData();
    const QList<WarrantyItem> items = data.withItems ? wpItems(data.invoiceId) : QList<WarrantyItem>();
    auto report = std::make_unique<qiro::report::TZBandReport>();
    // The certificate is named after its invoice.
    report->Title = QStringLiteral("jotallas ") + data.invoiceNumber;
    const int width = int(report->PrintableRect().width());
    QList<qiro::report::TBand> bands;
    // Appends one band to the list; a band's elements are placed relative to the band, so their
    // rectangles start again near 0 in each one.
    const auto band = [&](int height, const QList<qiro::report::TBandElement> &elements) {
        qiro::report::TBand b;
        b.height = height;
        b.elements = elements;
        bands << b;
    };
    if (data.richText) {
        // The head's text on top, the values below it at the head's height plus their own
        // offsets, the body's text under them (in the detail form after the items).
        const WarrantyTemplate head = wpTemplate(1, "jotallas_head.rtf");
        const WarrantyTemplate body = wpTemplate(2, "jotallas_body.rtf");
        // With a head height of 200 and a body height of 300, the values start at 201 and the form
        // without items puts the body at 321, in one band 621 high. With items the first band is
        // 340 high and the body follows the rows in its own band of 301.
        const int h = head.height;
        const int half = width / 2;
        QList<qiro::report::TBandElement> title{wpRich(QRect(0, 0, width, h), head.rtf)};
        // Places one caption and its value, offset being counted from the end of the head text. On
        // a width of 700, half is 350: the caption takes 180, and the value starts at 185 and is
        // 160 wide, so a left pair ends at 345, just before the right column. This form doesn't
        // look at withCarType or withDates.
        const auto pair = [&](int offset, int left, const QString &caption, const QString &value) {
            title << wpText(QRect(left, h + offset + 2, 180, 18), caption + QLatin1Char(':'), wpFont(9))
                  << wpText(QRect(left + 185, h + offset, half - 190, 18), value, wpFont(10, true));
        };
        pair(1, 0, GetLangText(0, QStringLiteral("Ügyfél")), data.customerName);
        pair(21, 0, GetLangText(0, QStringLiteral("Gépkocsi rendszáma")), data.licencePlate);
        pair(21, half, GetLangText(0, QStringLiteral("Gépkocsi Típusa")), data.carType);
        pair(41, 0, GetLangText(0, QStringLiteral("Javítási költség")), PrintMoney(data.repairCost, 2, fs));
        pair(61, 0, GetLangText(0, QStringLiteral("Km óra állása")),
             PrintMoney(data.odometer, 0, fs) + QStringLiteral(" Km"));
        pair(81, 0, GetLangText(0, QStringLiteral("Számlaszám")), data.invoiceNumber);
        pair(81, half, GetLangText(0, QStringLiteral("Fogyasztónak visszaadás dátuma")),
             PrintDate(data.completion, fs));
        pair(101, 0, GetLangText(0, QStringLiteral("Javítás kezdete")), PrintDate(data.repairStart, fs));
        pair(101, half, GetLangText(0, QStringLiteral("Jótállás határideje")),
             PrintDate(data.warrantyEnd, fs));
        if (data.withItems) {
            title << wpText(QRect(0, h + 123, width, 18),
                            GetLangText(0, QStringLiteral("Elvégzett munkák és felhasznált alkatrészek:")),
                            wpFont(10, true));
            band(h + 140, title);
        } else {
            // The last pair's captions end exactly here: 101 + 2 + 18 = 121. A further row of
            // values would need this offset and the band's height raised together.
            title << wpRich(QRect(0, h + 121, width, body.height), body.rtf);
            band(h + 121 + body.height, title);
        }
        for (const WarrantyItem &i : items)
            band(20, wpItemRow(i, width));
        if (data.withItems)
            band(body.height + 1, {wpRich(QRect(0, 0, width, body.height), body.rtf)});
        qiro::report::SetReportBands(*report, bands);
        return report;
    }
    // The print date and the page's number head every page, a long item list included.
    const QString printedText = GetLangText(0, QStringLiteral("Nyomtatás dátuma: ")) + PrintDate(qiro::ClockNow(), fs);
    const QString pageCaption = GetLangText(0, QStringLiteral("Lapszám:"));
    // The callback runs after this function has returned, so it captures its values by copy. The
    // date was formatted once above and is therefore the same on all pages; the page index counts
    // from 0 and is printed plus one.
    report->PageHeader = [width, printedText, pageCaption](qiro::report::TBand &b, int page, int) {
        b.height = 22;
        b.elements = {wpText(QRect(0, 0, width / 2, 18), printedText, wpFont(8)),
                      wpText(QRect(width / 2, 0, width / 2, 18), pageCaption + QLatin1Char(' ') + QString::number(page + 1),
                             wpFont(8), 1)};
    };
    band(48, {wpText(QRect(0, 0, width, 34), GetLangText(0, QStringLiteral("J Ó T Á L L Á S I   J E G Y")), wpFont(18, true), 2)});
    // The simple form carries the dealer's logo, the site's address beside it.
    QRect logoBox(0, 0, 120, 76);
    qiro::report::TBandElement logo;
    logo.kind = qiro::report::TBandElement::Picture;
    if (data.withLogoAndFooter && Tdata_mod::Instance())
        logo.picture = LoadQRImageFitted(Tdata_mod::Instance()->GetSysParamStr(QStringLiteral("own_logo")),
                                         logoBox, false);
    logo.rect = logoBox;
    // Reads the box after the load, so a size set by the call moves the text as well. With the box
    // left at 120 wide the address starts at 130; without a picture it starts at 0 and uses the
    // whole left half.
    const int memoLeft = logo.picture.isNull() ? 0 : logoBox.x() + logoBox.width() + 10;
    QList<qiro::report::TBandElement> siteBand = {
        wpText(QRect(memoLeft, 0, width / 2 - memoLeft, 76),
               QStringList{site.name, site.city, site.address, site.postcode}.join(QLatin1Char('\n')),
               wpFont(9)),
        wpText(QRect(width / 2, 0, width / 2, 76), data.customerName, wpFont(10, true))};
    if (!logo.picture.isNull())
        siteBand.prepend(logo);
    band(80, siteBand);
    // Collects the caption and value rows first, so that an optional row left out takes no space.
    // The shortest form has five rows, 110 high in total, and the form with car type and dates has
    // eight, 176 high.
    QList<QPair<QString, QString>> fields = {{GetLangText(0, QStringLiteral("Számlaszám")), data.invoiceNumber},
                                             {GetLangText(0, QStringLiteral("Gépkocsi rendszáma")), data.licencePlate}};
    if (data.withCarType)
        fields << qMakePair(GetLangText(0, QStringLiteral("Gépkocsi Típusa")), data.carType);
    fields << qMakePair(GetLangText(0, QStringLiteral("Javítási költség")), PrintMoney(data.repairCost, 2, fs))
           << qMakePair(GetLangText(0, QStringLiteral("Km óra állása")), PrintMoney(data.odometer, 0, fs) + QStringLiteral(" Km"));
    // The flag is tested twice because the completion date, which is always printed, stands
    // between the start and the end of the warranty.
    if (data.withDates)
        fields << qMakePair(GetLangText(0, QStringLiteral("Javítás kezdete")), PrintDate(data.repairStart, fs));
    fields << qMakePair(GetLangText(0, QStringLiteral("Fogyasztónak visszaadás dátuma")), PrintDate(data.completion, fs));
    if (data.withDates)
        fields << qMakePair(GetLangText(0, QStringLiteral("Jótállás határideje")), PrintDate(data.warrantyEnd, fs));
    for (const auto &[label, value] : fields)
        band(22, {wpText(QRect(0, 2, 260, 18), label + QLatin1Char(':'), wpFont(10)),
                  wpText(QRect(270, 2, width - 270, 18), value, wpFont(10, true))});
    // The heading depends on the flag and not on the list, so it appears even when no items were
    // read.
    if (data.withItems) {
        band(30, {wpText(QRect(0, 8, width, 18), GetLangText(0, QStringLiteral("Elvégzett munkák és felhasznált alkatrészek:")),
                         wpFont(10, true))});
        for (const WarrantyItem &i : items)
            band(20, wpItemRow(i, width));
    }
    // These sentences are literals that don't go through GetLangText, so they stay Hungarian in
    // any program language. Their box ends at 146 in a band of 150; longer wording needs both
    // enlarged.
    band(150, {wpText(QRect(0, 10, width, 136),
                      QStringLiteral("Hivatkozva a kormány 249/2004 (VIII.27) számú rendeletére a ") + site.name +
                          QStringLiteral(" az általa végzett javításért jótállást vállal.\n\nÖnnek az általunk elvégzett "
                                         "javításra 6 hónap jótállást biztosít. ") +
                          // The detail form goes with the make's own warranty conditions.
                          (data.withItems ? QStringLiteral("A Ford gyártói garancia feltételeit a Ford jótállási "
                                                           "szabályai tartalmazzák")
                                          : QStringLiteral("A gyártói garanciák feltételeit a gyártók jótállási "
                                                           "szabályai tartalmazzák")) +
                          QStringLiteral("; a fogyasztót megillető jogokat ez a jótállás nem érinti."),
                      wpFont(9))});
    band(80, {wpText(QRect(0, 20, width / 2, 18), site.city + QStringLiteral(", ") + PrintDate(data.completion, fs), wpFont(9)),
              wpText(QRect(width / 2, 40, width / 2, 18), site.name, wpFont(9), 2)});
    // Has to come after the signature band, as the footer is simply the last band of the list and
    // not tied to the bottom of a page.
    if (data.withLogoAndFooter)
        wpAddFooter(bands, width);
    // Both callbacks have to move the same counter, and it has to live as long as they do, hence
    // the shared pointer. BeforePrint sets it back to 0, so that the report can be run again, for
    // example for a preview and then for the printer; otherwise the second run would find no bands
    // left.
    auto next = std::make_shared<int>(0);
    report->BeforePrint = [next] { *next = 0; };
    // Hands out one band per call from its own copy of the list. With three bands, the calls
    // return indexes 0, 1 and 2, and the fourth returns false, which ends the report.
    report->NeedData = [bands, next](qiro::report::TBand &b) {
        if (*next >= bands.size())
            return false;
        b = bands.at((*next)++);
        return true;
    };
    return report;
}

void PrintWarrantyCertificate(const QString &invoiceNumber, const QString &customerName, const QString &licencePlate,
                              double repairCost, double odometer, const QDateTime &completion, bool printAtOnce)
{
    TWarrantyData d;
    d.invoiceNumber = invoiceNumber;
    d.customerName = customerName;
    d.licencePlate = licencePlate;
    d.repairCost = repairCost;
    d.odometer = odometer;
    d.completion = completion;
    // This form receives neither car type nor repair dates; with the flags left at their default
    // of true, those rows would be printed without real values.
    d.withCarType = false;
    d.withDates = false;
    d.withLogoAndFooter = true;
    wpPrint(d, printAtOnce);
}

namespace {

// Fills the data shared by the three fuller forms. Car type and dates stay switched on by their
// defaults, the logo and footer stay off, and richText is left for the caller to set.
TWarrantyData wpFull(int invoiceId, const QString &invoiceNumber, const QString &customerName,
                            const QString &licencePlate, const QString &carType, double repairCost, double odometer,
                            const QDateTime &repairStart, const QDateTime &completion, const QDateTime &warrantyEnd,
                            bool items)
{
    TWarrantyData d;
    d.invoiceId = invoiceId;
    d.invoiceNumber = invoiceNumber;
    d.customerName = customerName;
    d.licencePlate = licencePlate;
    d.carType = carType;
    d.repairCost = repairCost;
    d.odometer = odometer;
    d.repairStart = repairStart;
    d.completion = completion;
    d.warrantyEnd = warrantyEnd;
    d.withItems = items;
    return d;
}

} // namespace

// The plain layout with the items; invoiceId selects which invoice's items are read.
void PrintWarrantyCertificateDetail(int invoiceId, const QString &invoiceNumber, const QString &customerName,
                                    const QString &licencePlate, const QString &carType, double repairCost,
                                    double odometer, const QDateTime &repairStart, const QDateTime &completion,
                                    const QDateTime &warrantyEnd, bool printAtOnce)
{
    wpPrint(wpFull(invoiceId, invoiceNumber, customerName, licencePlate, carType, repairCost, odometer, repairStart,
                   completion, warrantyEnd, true),
            printAtOnce);
}

void PrintWarrantyCertificateRtf(const QString &invoiceNumber, const QString &customerName,
                                 const QString &licencePlate, const QString &carType, double repairCost,
                                 double odometer, const QDateTime &repairStart, const QDateTime &completion,
                                 const QDateTime &warrantyEnd, bool printAtOnce)
{
    // The invoice id can be 0 because it is used only by the item query, which doesn't run when
    // items are off.
    TWarrantyData d = wpFull(0, invoiceNumber, customerName, licencePlate, carType, repairCost, odometer,
                             repairStart, completion, warrantyEnd, false);
    d.richText = true;
    wpPrint(d, printAtOnce);
}

void PrintWarrantyCertificateRtfDetail(int invoiceId, const QString &invoiceNumber, const QString &customerName,
                                       const QString &licencePlate, const QString &carType, double repairCost,
                                       double odometer, const QDateTime &repairStart, const QDateTime &completion,
                                       const QDateTime &warrantyEnd, bool printAtOnce)
{
    TWarrantyData d = wpFull(invoiceId, invoiceNumber, customerName, licencePlate, carType, repairCost,
                             odometer, repairStart, completion, warrantyEnd, true);
    // Set after wpFull, which leaves it false; without it the same data would come out in the
    // plain layout. With it, the item rows stand between the head and the body template.
    d.richText = true;
    wpPrint(d, printAtOnce);
}
