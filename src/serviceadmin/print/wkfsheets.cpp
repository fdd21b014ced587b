/*
 * Builds fixed-layout sheets for a repair order (brand forms, a number label, a satisfaction
 * sheet) and passes them to the printer dialog. Each builder turns data set columns into texts
 * placed in millimetres, converts them to rectangles and returns a report whose NeedData callback
 * yields one full-height band per page. The public print functions build a report, keep it alive
 * and give it to a shared helper that looks up the assigned printer. Missing sets, rows or columns
 * print as blanks. Listing the jobs moves the current row of the caller's jobs set and does not
 * put it back.
 */
#include "serviceadmin/print/wkfsheets.h"
#include "base/clock.h"

#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "documents/output/printdialog.h"
#include "documents/output/workerbarcodes.h"
#include "documents/print/bizformmodul.h"
#include "documents/print/printvalues.h"
#include "documents/report/bandreport.h"
#include "repairorder/neighbours.h"
#include "rpc/dataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QDateTime>
#include <QMarginsF>
#include <QSizeF>

#include <cmath>
#include <memory>

using qiro::report::TBand;
using qiro::report::TBandElement;
using qiro::report::TZBandReport;

namespace {

// Layout units are 96 to the inch: 10 mm is 37.8 units and becomes 38.
int shMm(double mm)
{
    return int(std::lround(mm / 25.4 * 96));
}

// One text of a fixed layout, placed in millimetres.
struct TSheetText
{
    double left, top, width;
    QString text;
    int points = 10;
    bool bold = false;
};

// Reads the set's current row. A null, closed or empty set and an unknown column give an empty
// text, so the builders need no checks of their own.
QString shCol(TDataSet *set, const char *column)
{
    const TField *f = set && set->Active() && !set->IsEmpty() ? set->FindField(QString::fromLatin1(column)) : nullptr;
    return f ? f->AsString() : QString();
}

// Tries the field's own conversion, then the first 19 characters of its text. A missing or
// unreadable value stays invalid, which shDate and shTime turn into an empty text.
QDateTime shDateTime(TDataSet *set, const char *column)
{
    const TField *f = set && set->Active() && !set->IsEmpty() ? set->FindField(QString::fromLatin1(column)) : nullptr;
    if (!f)
        return {};
    QDateTime t = f->Value().toDateTime();
    if (!t.isValid())
        t = QDateTime::fromString(f->AsString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return t;
}

QString shDate(TDataSet *set, const char *column)
{
    const QDateTime t = shDateTime(set, column);
    return t.isValid() ? qiro::ShortDateText(t.date()) : QString();
}

// The hour has no leading zero: five past eight prints as 8:05.
QString shTime(TDataSet *set, const char *column)
{
    const QDateTime t = shDateTime(set, column);
    return t.isValid() ? t.time().toString(QStringLiteral("H:mm")) : QString();
}

TBandElement shText(const TSheetText &t, double dx, double dy)
{
    TBandElement e;
    // The box height follows the font, half a millimetre per point plus 1 mm, so 10 points give 6
    // mm, the same as the step between job lines.
    e.rect = QRect(shMm(t.left + dx), shMm(t.top + dy), shMm(t.width), shMm(t.points * 0.5 + 1));
    e.text = t.text;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(t.points);
    font.setBold(t.bold);
    e.font = font;
    return e;
}

// A report of fixed pages, each one band of texts (and pictures).
std::unique_ptr<TZBandReport> shReport(const QList<QList<TBandElement>> &pages, bool landscape = false)
{
    auto report = std::make_unique<TZBandReport>();
    report->MarginsMm = QMarginsF(5, 5, 5, 5);
    report->Landscape = landscape;
    report->PrintIfEmpty = true;
    const int height = int(report->PrintableRect().height()) - 2;
    // Both callbacks share this counter and keep it alive after the function returns. BeforePrint
    // sets it back to 0, so a second run of the same report starts again at the first page.
    auto next = std::make_shared<int>(0);
    report->BeforePrint = [next] { *next = 0; };
    report->NeedData = [pages, next, height](TBand &band) {
        if (*next >= pages.size())
            return false;
        band.height = height;
        band.forceNewPage = *next > 0;
        band.elements = pages.at((*next)++);
        return true;
    };
    return report;
}

// The limit counts the rows taken, so refused rows use up no space: with a limit of 7 and 3
// refusals, up to 10 rows are read. A closed set or a missing description column gives an empty
// list.
QList<QString> shJobs(TDataSet *jobs, int limit, const std::function<bool(TDataSet *)> &take = {})
{
    QList<QString> out;
    if (!jobs || !jobs->Active())
        return out;
    const TField *d = jobs->FindField(QStringLiteral("description"));
    for (int i = 0; d && i < jobs->RecordCount() && out.size() < limit; ++i) {
        // The filter reads the current row, so the set must stand on the row being tested.
        // SetRecNo counts from 1, ValueAt from 0.
        jobs->SetRecNo(i + 1);
        if (!take || take(jobs))
            out << jobs->ValueAt(i, d).toString();
    }
    return out;
}

QString shMoney(double value)
{
    const int decimals = Tdata_mod::Instance() ? Tdata_mod::Instance()->DefaultCurrencyData().currency_decimal : 2;
    return PrintMoney(value, decimals, TFormatSettings::Current());
}

} // namespace

// The texts must match exactly, including the spaces around the slash. Anything else gives 0,
// which still marks the first place on the form.
int SheetFuelMark(const QString &fuelLevel)
{
    if (fuelLevel == QLatin1String("1 / 4"))
        return 1;
    if (fuelLevel == QLatin1String("1 / 2"))
        return 2;
    if (fuelLevel == QLatin1String("3 / 4"))
        return 3;
    if (fuelLevel == QLatin1String("100%"))
        return 4;
    return 0;
}

// Gives the position of the level among the first six lines of the list, from 0, or -1 if it is
// not there: with the lines "low", "half", "full", the level "half" gives 1. CR LF is reduced
// first, since a leftover CR would spoil the comparison.
int LeaserFuelMark(const QString &fuelLevel, const QString &levels)
{
    const QStringList lines = QString(levels).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (int i = 0; i < lines.size() && i <= 5; ++i)
        if (lines.at(i) == fuelLevel)
            return i;
    return -1;
}

// Jobs beyond this number are left out. At 6 mm a line, 7 lines from 110 mm put the last at 146
// mm; 13 lines from 116 mm, below the caption, put it at 188 mm.
int SheetJobLines(int sheet)
{
    switch (sheet) {
    case TBrandSheetPrint::Citroen1:
        return 7;
    case TBrandSheetPrint::Peugeot:
        return 8;
    case TBrandSheetPrint::Citroen2:
    case TBrandSheetPrint::Leaser:
        return 13;
    default:
        return 1000;
    }
}

// Collects the texts in millimetres and converts them at the end, so the shift is applied in one
// place. The sheet kind decides which columns are read and where they go; the order's data comes
// from the current row of the workform set.
std::unique_ptr<TZBandReport> BuildBrandSheetReport(const TBrandSheetPrint &r)
{
    TDataSet *w = r.workform;
    const TOwnSiteData site = Tdata_mod::Instance() ? Tdata_mod::Instance()->OwnSiteData() : TOwnSiteData();
    QList<TSheetText> texts;
    const auto at = [&texts](double left, double top, double width, const QString &text, int points = 10,
                             bool bold = false) { texts.append({left, top, width, text, points, bold}); };
    const bool kia = r.sheet == TBrandSheetPrint::Kia;
    // The shop and the order's head, at the places of the forms.
    at(10, 8, 90, site.name, 11, true);
    if (r.sheet == TBrandSheetPrint::Peugeot) {
        at(10, 14, 90, site.postcode + u' ' + site.city);
        at(10, 19, 90, site.address);
        at(10, 24, 90, site.phone);
    } else {
        at(10, 14, 120, QStringList{site.postcode, site.city, site.address}.join(u' '));
    }
    at(140, 8, 60, shCol(w, "wkfserial"), 12, true);
    at(10, 34, 60, shCol(w, "lic_plate_num"), 11, true);
    at(75, 34, 70, shCol(w, "vin_number"));
    at(150, 34, 50, shDate(w, "first_install_date"));
    at(10, 42, 90, shCol(w, "payername"), 10, true);
    // Peugeot prefers order_tel and falls back to payer_tel when it is empty; its e-mail and
    // mobile follow the same pattern. Kia and Citroen1 read payertelno instead.
    const QString phone = [&] {
        if (r.sheet != TBrandSheetPrint::Peugeot)
            return shCol(w, kia || r.sheet == TBrandSheetPrint::Citroen1 ? "payertelno" : "payer_tel");
        const QString order = shCol(w, "order_tel");
        return order.isEmpty() ? shCol(w, "payer_tel") : order;
    }();
    at(110, 42, 60, phone);
    if (r.sheet == TBrandSheetPrint::Peugeot) {
        at(10, 47, 100, shCol(w, "payerpostcode") + u' ' + shCol(w, "payercity") + u' ' + shCol(w, "payeraddress"));
        const QString email = shCol(w, "order_email");
        at(110, 47, 80, email.isEmpty() ? shCol(w, "payer_email") : email);
        const QString mobile = shCol(w, "order_mobil");
        at(110, 52, 80, mobile.isEmpty() ? shCol(w, "payer_mobil") : mobile);
        at(10, 52, 90, shCol(w, "OWNERNAME"));
    } else {
        at(10, 47, 100, shCol(w, "payerpostcode") + u' ' + shCol(w, "payercity"));
        if (r.sheet == TBrandSheetPrint::Citroen1 || kia)
            at(10, 52, 100, shCol(w, "payeraddress"));
        if (!kia)
            at(110, 47, 80, shCol(w, "payer_email"));
    }
    // What each form has a place for besides the common head.
    if (r.sheet == TBrandSheetPrint::Citroen1) {
        at(10, 28, 40, shCol(w, "org_number"));
        at(55, 28, 40, shDate(w, "CRE_DATE"));
        at(100, 28, 40, shDate(w, "SALE_DATE"));
        at(150, 28, 50, shDate(w, "extra_gar_date"));
        at(10, 104, 40, shDate(w, "GUARANTEE_VALIDITY_DATE"));
        at(55, 104, 40, shDate(w, "car_valid"));
    } else if (r.sheet == TBrandSheetPrint::Citroen2 || r.sheet == TBrandSheetPrint::Leaser) {
        at(10, 28, 85, shCol(w, "payeraddress_akt"));
        at(100, 28, 45, shCol(w, "payer_mobil"));
        at(150, 28, 50, shDate(w, "WKF_CRE_DATE") + u' ' + shTime(w, "WKF_CRE_DATE"));
    } else if (r.sheet == TBrandSheetPrint::Peugeot) {
        at(100, 28, 45, shDate(w, "extra_gar_date"));
        at(150, 28, 50, shDate(w, "cldate"));
        at(10, 104, 40, shDate(w, "ARRDATE"));
        at(55, 104, 40, shCol(w, "Brand"));
        // The arrival time a second time, where the form repeats it.
        at(100, 104, 40, shTime(w, "CAR_ARRIVED"));
    }
    at(10, 60, 60, shCol(w, "modell"));
    at(75, 60, 30, shCol(w, kia || r.sheet == TBrandSheetPrint::Citroen1 || r.sheet == TBrandSheetPrint::Peugeot
                                ? "KM_NO"
                                : "km_no"));
    at(110, 60, 80, shCol(w, "advisorname"));
    at(110, 65, 80, shCol(w, "advisortelno"));
    at(10, 70, 60, shDate(w, "CAR_ARRIVED") + u' ' + shTime(w, "CAR_ARRIVED"));
    at(75, 70, 60, shDate(w, "EST_DATE") + u' ' + shTime(w, "EST_DATE"));
    // Repeats three dates printed above, now with captions and as the column's own text instead of
    // the short date and time.
    if (r.sheet == TBrandSheetPrint::Citroen2 && r.duplicateDates) {
        at(10, 76, 60, QStringLiteral("Létrehozás dátuma:"));
        at(75, 76, 60, shCol(w, "WKF_CRE_DATE"));
        at(10, 81, 60, QStringLiteral("Munkafelvétl dátuma:"));
        at(75, 81, 60, shCol(w, "CAR_ARRIVED"));
        at(10, 86, 60, QStringLiteral("A gépjárművisszaadás várható dátuma:"));
        at(75, 86, 60, shCol(w, "EST_DATE"));
    }
    if (!kia)
        at(150, 70, 50, shMoney(r.estimatedPrice));
    if (r.sheet == TBrandSheetPrint::Citroen1) {
        // The returned parts: the cross goes into the form's "yes" box or its "no" box.
        at(shCol(w, "RETURN_PART").isEmpty() ? 170 : 150, 76, 20, QStringLiteral("X"));
        // The first two memo lines are printed and later ones left out. A missing line gives an
        // empty text, and trimming also removes a CR left by the split.
        const QStringList damage = r.damageMemo.split(u'\n');
        at(10, 92, 190, damage.value(0).trimmed());
        at(10, 97, 190, damage.value(1).trimmed());
    }
    // The fuel mark.
    int fuel = SheetFuelMark(r.fuelLevel);
    // Here the levels come from a system parameter instead of fixed texts, and the result can be
    // -1, which leaves the mark out.
    if (r.sheet == TBrandSheetPrint::Leaser)
        fuel = LeaserFuelMark(r.fuelLevel, Tdata_mod::Instance()
                                               ? Tdata_mod::Instance()->GetSysParamStr(QStringLiteral("fuel_levels"))
                                               : QString());
    // The places are 9 mm apart from 150 mm, so mark 2 lands at 168 mm.
    if (fuel >= 0)
        at(150 + fuel * 9, 82, 6, QStringLiteral("X"), 11, true);
    // The job lines (the second sheets begin with the customer's words caption).
    double top = 110;
    if (r.sheet == TBrandSheetPrint::Citroen2 || r.sheet == TBrandSheetPrint::Leaser) {
        at(10, top, 190, QStringLiteral("Az ügyfél észrevétele – szó szerinti elmondása alapján – a következő:"), 9,
           true);
        top += 6;
    }
    const QList<QString> jobs =
        kia ? shJobs(r.jobs, 1000,
                     [](TDataSet *j) {
                         // The Kia sheet lists the jobs of payment type 3; a missing column or an
                         // empty value refuses the row.
                         const TField *p = j->FindField(QStringLiteral("WPTYPE_ID"));
                         return p && p->AsString().toInt() == 3;
                     })
            : shJobs(r.jobs, SheetJobLines(r.sheet));
    for (const QString &job : jobs) {
        at(10, top, 190, job);
        top += 6;
    }
    if (kia) {
        at(10, 20, 120, QStringLiteral("GARANCIÁLIS MUNKALAP"), 14, true);
        at(10, 100, 190, shCol(w, "DAMAGES"));
        at(10, 104, 190, shCol(w, "CAR_MEMO") + u' ' + shCol(w, "CUS_MEMO"));
        at(150, 14, 50, shCol(w, "dealercode"));
    }
    // The Kia sheet ignores the shifts; on the other sheets they move all texts together, in
    // millimetres.
    const double dx = kia ? 0 : r.horizontalShift, dy = kia ? 0 : r.verticalShift;
    QList<TBandElement> page;
    for (const TSheetText &t : texts)
        page << shText(t, dx, dy);
    QList<QList<TBandElement>> pages{page};
    // The Kia form has three pages, each with the order number and the make's emblem from
    // the print pictures.
    if (kia) {
        // The two further pages carry just the title and the order number. The title stands at 8
        // mm here; on the first page the shop's name has that place, so it is at 20 mm.
        for (int i = 0; i < 2; ++i)
            pages << QList<TBandElement>{shText({10, 8, 120, QStringLiteral("GARANCIÁLIS MUNKALAP"), 14, true}, 0, 0),
                                         shText({140, 8, 60, shCol(w, "wkfserial"), 12, true}, 0, 0)};
        TBandElement emblem;
        emblem.kind = TBandElement::Picture;
        emblem.rect = QRect(shMm(165), shMm(21), shMm(35), shMm(12));
        // The picture is fitted to the rectangle, which must therefore be set before. Without a
        // picture the pages print without an emblem.
        emblem.picture = LoadQRImageFitted(QStringLiteral("kia_emblema"), emblem.rect, false);
        if (!emblem.picture.isNull())
            for (QList<TBandElement> &p : pages)
                p << emblem;
    }
    return shReport(pages);
}

// Barcode, number and plate fill the left 80 mm; payer, adviser and date start at 82 mm. The date
// is the day the label is built, not one of the order's dates.
std::unique_ptr<TZBandReport> BuildNumberLabelReport(const QString &number, const QString &plate,
                                                     const QString &payer, const QString &adviser)
{
    // One label of 150 x 35 mm fed turned; the left margin is the label printer's own
    // offset, so the label lands on the printer's label however it is fed.
    const int left = Tdata_mod::Instance() ? Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("barcode_printer_diff"))
                                           : 5;
    QList<TBandElement> label;
    // Code 39 needs an asterisk as start and stop sign, so 123 is encoded as *123*, while the
    // readable number below goes without them.
    const QImage bars = Code39Image(u'*' + number + u'*', 40);
    if (!bars.isNull()) {
        TBandElement barcode;
        barcode.kind = TBandElement::Picture;
        // Each image column is drawn two units wide, up to 80 mm or 302 units: an image 120 wide
        // takes 240, one 200 wide is narrowed from 400 to 302. This keeps the bars clear of the
        // texts at 82 mm.
        barcode.rect = QRect(0, shMm(1), qMin(shMm(80), bars.width() * 2), shMm(12));
        barcode.picture = bars;
        label << barcode;
    }
    label << shText({0, 14, 80, number, 12, true}, 0, 0);
    label << shText({0, 21, 80, plate, 11, true}, 0, 0);
    label << shText({82, 2, 55, payer, 9}, 0, 0);
    label << shText({82, 9, 55, adviser, 9}, 0, 0);
    label << shText({82, 16, 55, qiro::ShortDateText(qiro::ClockToday()), 8}, 0, 0);
    auto report = std::make_unique<TZBandReport>();
    report->PageSizeMm = QSizeF(150, 35);
    report->Landscape = true;
    // A negative offset is raised to 0.
    report->MarginsMm = QMarginsF(qMax(0, left), 0, 8, 1);
    report->PrintIfEmpty = true;
    const int height = int(report->PrintableRect().height());
    // Works as a page counter for a single band: the first call delivers the label, the next ends
    // the report, and BeforePrint clears the flag for another run.
    auto done = std::make_shared<bool>(false);
    report->BeforePrint = [done] { *done = false; };
    report->NeedData = [label, done, height](TBand &band) {
        if (*done)
            return false;
        *done = true;
        band.height = height;
        band.elements = label;
        return true;
    };
    return report;
}

QString NumberLabelTitle(const QString &plate)
{
    return QStringLiteral("wkfnumber ") + plate;
}

std::unique_ptr<TZBandReport> BuildSatisfactionReport(TDataSet *w, TDataSet *jobs)
{
    const TOwnSiteData site = Tdata_mod::Instance() ? Tdata_mod::Instance()->OwnSiteData() : TOwnSiteData();
    QList<TSheetText> texts{
        {10, 8, 120, site.name, 12, true},
        {140, 8, 60, site.main_dealer_code},
        {10, 20, 190, GetLangText(1401008, QStringLiteral("Ügyfél elégedettségi lap")), 14, true},
        {10, 32, 90, shCol(w, "wkfserial"), 10, true},
        {110, 32, 90, shCol(w, "vin_number")},
        {10, 38, 90, shCol(w, "payername")},
        {110, 38, 90, shCol(w, "payer_email")},
        {10, 44, 90, shCol(w, "advisorname")},
        {110, 44, 90, shCol(w, "payertelno")},
        {10, 50, 90, shCol(w, "modell")},
        {110, 50, 40, shCol(w, "KM_NO")},
        {150, 50, 50, shDate(w, "arrdate")},
    };
    double top = 60;
    // Jobs are listed without a filter, 6 mm apart from 60 mm, so the third stands at 72 mm.
    for (const QString &job : shJobs(jobs, 1000)) {
        texts.append({10, top, 190, QStringLiteral("- ") + job});
        top += 6;
    }
    QList<TBandElement> page;
    for (const TSheetText &t : texts)
        page << shText(t, 0, 0);
    return shReport({page});
}

namespace {

// Takes the printer assigned to the document kind, or -1 without a data module. The dialog gets
// the report by address, so the caller must hold it until this returns. The three results are not
// passed on, so callers do not learn whether anything was printed.
void shPrint(TZBandReport &report, int documentKind, bool flagWhenAssigned, bool exports,
             const QString &title = QString())
{
    Tdata_mod *dm = Tdata_mod::Instance();
    int printer = dm ? dm->GetAssignedPrinterIndex(documentKind, QString()) : -1;
    int printed = 0, previewed = 0, exported = 0;
    ShowChoosePrinter(QApplication::activeWindow(), printer, false, flagWhenAssigned && printer > 0, true, printed,
                      previewed, exported, &report, exports ? 7 : 0, true, 1, title, QString());
}

} // namespace

void PrintBrandWorkformSheet(const TBrandSheetPrint &request)
{
    const auto report = BuildBrandSheetReport(request);
    // Kia sheets use the printer assigned to document kind 6, the other sheets that of kind 11.
    shPrint(*report, request.sheet == TBrandSheetPrint::Kia ? 6 : 11, true, true);
}

void PrintWorkformNumberLabel(const QString &number, const QString &plate, const QString &payer,
                              const QString &adviser)
{
    const auto report = BuildNumberLabelReport(number, plate, payer, adviser);
    // The label has a document kind of its own, so its printer can be assigned apart from that of
    // the sheets.
    shPrint(*report, 13, true, true, NumberLabelTitle(plate));
}

void PrintSatisfactionSheet(TDataSet *workform, TDataSet *jobs)
{
    const auto report = BuildSatisfactionReport(workform, jobs);
    // Shares document kind 11 with the sheets other than Kia, but keeps the flag off even when a
    // printer is assigned.
    shPrint(*report, 11, false, true);
}
