/*
 * Prints the store's papers: the packing list of a voucher, the reservations made by a receipt,
 * article barcode labels and the tag for a returned part. The work is split in two: Print
 * functions collect the data or ask the user, and stop with false when there is nothing to print,
 * while Build functions turn the data into a report whose callbacks draw the bands. The callbacks
 * run during printing, after the builder has returned, and those that list rows read them through
 * a borrowed dataset pointer. That dataset therefore has to stay open and alive until the print
 * call is over, which the Print functions ensure by holding it in a local variable. The row
 * position is shared between BeforePrint, which resets it, and NeedData, which advances it.
 */
#include "parts/store/print/storeprints.h"
#include "base/numbertext.h"
#include "base/datetext.h"
#include "base/clock.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/output/printdialog.h"
#include "documents/output/workerbarcodes.h"
#include "documents/report/bandreport.h"
#include "documents/report/reportunits.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/core/storelabels.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "vehicles/intake/ncarcolor.h"

#include <QApplication>
#include <QLocale>

#include <cmath>

using qiro::report::TBand;
using qiro::report::TBandElement;
using qiro::report::TZBandReport;

namespace {

// The captions in this code contain accented letters, so the bytes are decoded explicitly as
// UTF-8.
QString spText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

int spMm(double mm)
{
    return int(std::lround(qiro::report::MmToUnits(mm)));
}

QFont spFont(int points, bool bold = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// Shares its name with the caption lookup above, and the first argument selects the overload: in
// spText(rect, spText(id, "...")) the inner call fetches the caption and the outer one places it.
TBandElement spText(const QRect &rect, const QString &text, int points = 9, bool bold = false,
                    int alignment = 0)
{
    TBandElement e;
    e.rect = rect;
    e.text = text;
    e.font = spFont(points, bold);
    e.alignment = alignment;
    return e;
}

TBandElement spLine(int width, int top = 0)
{
    TBandElement e;
    e.kind = TBandElement::Line;
    e.rect = QRect(0, top, width, 1);
    return e;
}

// A null dataset or a column the result lacks reads as empty text, so callers can ask for optional
// fields without checking first. The row number is not checked here; it has to come from the
// caller's own count.
QString spValue(TDataSet *rows, int row, const char *field)
{
    const TField *f = rows ? rows->FindField(QLatin1String(field)) : nullptr;
    return f ? rows->ValueAt(row, f).toString().trimmed() : QString();
}

// Also accepts text, since a QString converts to QVariant: "2.5" is read as 2.5, while a null
// value or text that is not a number counts as 0.
QString spNumber(const QVariant &v, int decimals)
{
    return qiro::AmountText(v.toDouble(), decimals);
}

// NewPartsQuery wants a data source to fill in as well. The rows are read straight from the query
// here, so that object is dropped on return and just the query is handed to the caller.
std::unique_ptr<TZRpcClientDBQuery> spQuery()
{
    std::unique_ptr<TDataSource> unused;
    return NewPartsQuery(nullptr, unused);
}

// Shifts the zero-based language index to ids that start at 1, so index 0 gives 1. Without a data
// module the answer is 1 too.
int spLang()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetDefLangIndex() + 1 : 1;
}

// A page header of the own site's block and a title.
void spSiteHeader(TBand &band, int width, const QString &title, int page, int pageCount)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const TOwnSiteData own = dm ? dm->OwnSiteData() : TOwnSiteData();
    // Callers add their own elements after this call and may enlarge the band. The height set here
    // is a starting value, and both headers that use this block overwrite it.
    band.height = spMm(30);
    band.elements << spText(QRect(0, 0, width, spMm(7)), title, 14, true, 2);
    // The four site lines fill the left half from about 9 to 27 mm in steps of 4.5 mm. On the
    // right only the 9 mm line gets the page number, so callers can place their own lines below it
    // at 13.5, 18 and 22.5 mm.
    int top = spMm(9);
    for (const QString &line : {own.name, own.city, own.address, own.postcode}) {
        band.elements << spText(QRect(0, top, width / 2, spMm(4.5)), line);
        top += spMm(4.5);
    }
    band.elements << spText(QRect(width / 2, spMm(9), width / 2, spMm(4.5)),
                            spText(2000024, "Lapszám:") + u' ' + QString::number(page + 1) + u'/' +
                                QString::number(pageCount),
                            9, false, 1);
}

} // namespace

// For movetype 18 the addressee is the voucher's other site. Otherwise it is the customer as
// stored in the version the voucher points to, and nvl falls back field by field to the current
// customer record. The left joins keep the voucher's row when one of these is absent. The langid
// parameter selects nothing but must be bound, because a null there returns no row at all.
QStringList PackageListHeadSql()
{
    return {QStringLiteral(
                "select v.voucher_date, p.csomag_lista, "
                "case when v.movetype = 18 then os.postcode else nvl(ch.cus_h_postcode, c.cus_postcode) end "
                "cus_postcode, "
                "case when v.movetype = 18 then os.city else nvl(ch.cus_h_city, c.cus_city) end city, "
                "case when v.movetype = 18 then os.address else nvl(ch.cus_h_address, c.cus_address) end "
                "cus_address, "
                "case when v.movetype = 18 then nvl(os.site_name, os.name) else nvl(ch.cus_h_name, "
                "c.cus_name) end "
                "cus_name"),
            QStringLiteral("from voucher v left join prefix p on p.prefix_value = v.voucher_prefix "
                           "left join customer c on c.cus_id = v.cus_id "
                           "left join cus_history ch on ch.cus_version_id = v.cus_ver "
                           "left join site os on os.site_id = v.other_site_id"),
            QStringLiteral("where v.voucher_id = :vouid and :langid is not null")};
}

// Nets the voucher's moves per article and location. A move with a source store counts as positive
// at the source's location, and a move with only a target counts as negative at the target's. So 5
// taken from a location and 2 put back there are listed as 3. Moves with a ref_id are left out of
// both branches. The second branch has no column names of its own, since a union takes them from
// the first.
QStringList PackageListItemsSql(int sortColumn)
{
    return {QStringLiteral("select x.art_number, x.location, artname(:deflang, x.art_id) artname, "
                           "unitname(:deflang, x.art_id) unitname, sum(x.q) quantity from ("),
            QStringLiteral(
                "select a.art_id, a.art_number, sf.location, sm.quantity q from storemove sm "
                "join article a on a.art_id = sm.art_id "
                "left join store sf on sf.art_id = sm.art_id and sf.storetype_id = sm.from_storetype_id "
                "and (sf.stock_id = sm.from_id or sf.cus_id = sm.from_id) "
                "where sm.voucher_id = :vouid and sm.from_storetype_id is not null and sm.ref_id is null"),
            QStringLiteral("union all"),
            QStringLiteral(
                "select a.art_id, a.art_number, st.location, -sm.quantity from storemove sm "
                "join article a on a.art_id = sm.art_id "
                "left join store st on st.art_id = sm.art_id and st.storetype_id = sm.to_storetype_id "
                "and (st.stock_id = sm.to_id or st.cus_id = sm.to_id) "
                "where sm.voucher_id = :vouid and sm.from_storetype_id is null and sm.to_storetype_id is "
                "not null and sm.ref_id is null"),
            QStringLiteral(") x group by x.art_id, x.art_number, x.location"),
            QStringLiteral("order by ") + QString::number(std::clamp(sortColumn, 1, 5))};
}

// The head is read once, here, and its texts are copied into the callbacks. The items are read row
// by row during printing, so that dataset has to outlive the report.
std::unique_ptr<TZBandReport> BuildPackageListReport(TDataSet *head, TDataSet *items)
{
    auto report = std::make_unique<TZBandReport>();
    const int width = int(report->PrintableRect().width());
    // When the rows are sorted by location, that column also moves to the front, so the reader can
    // follow the sorted column down the left edge.
    const bool locationFirst = qiro::parts::PackageListSortColumn(spValue(head, 0, "csomag_lista")) == 2;
    const QStringList customer = {spValue(head, 0, "cus_name"), spValue(head, 0, "city"),
                                  spValue(head, 0, "cus_address"), spValue(head, 0, "cus_postcode")};
    const QString date = qiro::ShortDateText(
        head ? head->ValueAt(0, head->FindField(QStringLiteral("voucher_date"))).toDate() : QDate());
    // Column positions: number, location, name, quantity, unit; the location leads at 2.
    const int wNumber = width * 18 / 100, wLocation = width * 14 / 100, wName = width * 40 / 100,
              wQuantity = width * 14 / 100;
    // Number and location trade places within the same total width, so the later columns do not
    // move. With a width of 1000 the name starts at 320, the quantity at 720 and the unit at 860
    // in both layouts. Without the swap the number is at 0 and the location at 180; with it the
    // location is at 0 and the number at 140.
    const int xNumber = locationFirst ? wLocation : 0, xLocation = locationFirst ? 0 : wNumber;
    const int xName = wNumber + wLocation, xQuantity = xName + wName, xUnit = xQuantity + wQuantity;
    report->PageHeader = [=](TBand &band, int page, int pageCount) {
        spSiteHeader(band, width, spText(1011344, "Csomagoló lap"), page, pageCount);
        int top = spMm(9);
        band.elements << spText(QRect(width / 2, top, width / 2, spMm(4.5)), spText(1003065, "Vevő"), 9,
                                true);
        for (const QString &line : customer) {
            top += spMm(4.5);
            band.elements << spText(QRect(width / 2, top, width / 2, spMm(4.5)), line);
        }
        // After four customer lines top has moved from 9 to about 27 mm, which makes the band 39
        // mm high. The column captions then run from 33 to 38 mm with the rule at 38.5 mm, just
        // inside the band. The 30 mm set by spSiteHeader would be too low for them.
        band.height = top + spMm(12);
        band.elements << spText(QRect(0, top, width / 2, spMm(4.5)), spText(1000293, "Dátum") + u' ' + date);
        const int h = top + spMm(6);
        band.elements << spText(QRect(xNumber, h, wNumber, spMm(5)), spText(1003103, "Cikkszám"), 9, true)
                      << spText(QRect(xLocation, h, wLocation, spMm(5)), spText(1003358, "Lokátor"), 9, true)
                      << spText(QRect(xName, h, wName, spMm(5)), spText(1003104, "Cikk megnevezés"), 9, true)
                      << spText(QRect(xQuantity, h, wQuantity, spMm(5)), spText(1003161, "Mennyiség"), 9,
                                true, 1)
                      << spText(QRect(xUnit, h, width - xUnit, spMm(5)), spText(1003107, "M.egység"), 9, true)
                      << spLine(width, h + spMm(5.5));
    };
    const int rows = items && items->Active() ? items->RecordCount() : 0;
    auto next = std::make_shared<int>(0);
    report->BeforePrint = [next] { *next = 0; };
    report->NeedData = [=](TBand &band) {
        // The comparison is > and not >= because one more band follows the rows, the one for the
        // signature. With 3 rows, positions 0 to 2 print articles, position 3 prints the signature
        // line and position 4 ends the report. Without rows the signature band still comes.
        if (*next > rows)
            return false;
        const int r = (*next)++;
        if (r == rows) {
            band.height = spMm(20);
            band.elements << spText(QRect(width / 2, spMm(12), width / 2, spMm(5)),
                                    QStringLiteral("....................  ") + spText(2001455, "Aláírás"), 9,
                                    false, 2);
            return true;
        }
        // The unit starts 2 mm inside its column and loses the same 2 mm in width. This keeps it
        // apart from the quantity printed just before it and still ends it at the page edge.
        band.height = spMm(5);
        band.elements << spText(QRect(xNumber, 0, wNumber, spMm(5)), spValue(items, r, "art_number"))
                      << spText(QRect(xLocation, 0, wLocation, spMm(5)), spValue(items, r, "location"))
                      << spText(QRect(xName, 0, wName, spMm(5)), spValue(items, r, "artname"))
                      << spText(QRect(xQuantity, 0, wQuantity, spMm(5)),
                                spNumber(items->ValueAt(r, items->FindField(QStringLiteral("quantity"))), 2),
                                9, false, 1)
                      << spText(QRect(xUnit + spMm(2), 0, width - xUnit - spMm(2), spMm(5)),
                                spValue(items, r, "unitname"));
        return true;
    };
    return report;
}

// Returns false when the voucher is not found, when its csomag_lista value yields no sort column,
// or when a query fails, which is shown to the user. True means the report was handed to the print
// window, not that paper came out: the counts are not looked at.
bool PrintPackageList(QObject *owner, int voucherId, bool printDirectly)
{
    // Declared outside the try block because the report reads the items while printing, further
    // down.
    std::unique_ptr<TZRpcClientDBQuery> head = spQuery(), items = spQuery();
    try {
        head->SetSql(PackageListHeadSql());
        qiro::masterdata::SetRegisterParam(*head, QStringLiteral("vouid"), voucherId);
        qiro::masterdata::SetRegisterParam(*head, QStringLiteral("langid"), spLang());
        head->Open();
        if (head->RecordCount() == 0)
            return false;
        // The head has to be opened first: its csomag_lista decides both whether a list is wanted
        // and how the items are sorted. The items query does not run when the result is 0 or less.
        const int sort = qiro::parts::PackageListSortColumn(spValue(head.get(), 0, "csomag_lista"));
        if (sort <= 0)
            return false;
        items->SetSql(PackageListItemsSql(sort));
        qiro::masterdata::SetRegisterParam(*items, QStringLiteral("vouid"), voucherId);
        // Article and unit names are requested in language 1 whatever language the user works in,
        // unlike the reservation list, which passes spLang().
        qiro::masterdata::SetRegisterParam(*items, QStringLiteral("deflang"), 1);
        items->Open();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(owner, e);
        return false;
    }
    const std::unique_ptr<TZBandReport> report = BuildPackageListReport(head.get(), items.get());
    QObject *parent = owner ? owner : QApplication::activeWindow();
    if (printDirectly) {
        int index = -1, printCount = 0, previewCount = 0, exportCount = 0;
        ShowChoosePrinter(parent, index, true, true, false, printCount, previewCount, exportCount,
                          report.get(), 0, true, 1, QString(), QString());
    } else {
        PrintQuickReport(parent, report.get(), true);
    }
    return true;
}

// Lines of type 1 are the reservations the receipt made. Lines of type 2, added only when
// all_lines is 'y', show what it brought in beyond them: 10 received and 6 reserved give a
// remainder of 4, and 10 reserved gives no line. Both branches must keep the same twelve columns
// in the same sequence, as the union matches them by position and the order by names positions
// too: 2 is the article number, 4 the customer and 7 the worksheet number. On type 2 lines,
// position 4 carries the article's locator instead of a customer.
QStringList ReservationsAfterReceiptSql(bool byArticleNumber)
{
    return {
        QStringLiteral(
            "select 1 line_type, a.art_number, artname(:langid, a.art_id) artname, "
            "nvl(s.name, '') || nvl(c.cus_name, '') customer, "
            "prefix_str(bh.order_prefix, bh.order_year, bh.order_serial) order_number, "
            "(select max(c2.lic_plate_num) from car c2 where c2.car_id = wf.car_id) lic_plate_num, "
            "prefix_str(wf.wkf_prefix, wf.wkf_year, wf.wkf_serial) wkf_number, r.quantity reserved, "
            "nvl(bo.ordered_quantity, 0) - nvl(bo.complete_quantity, 0) - nvl(bo.reserved_quantity, 0) "
            "remainder, trim(nvl(bh.memo, '') || ' ' || nvl(bo.memo, '')) memo, wf.reserved_flag, "
            "(select min(st.location) from storemove sm, store st where sm.voucher_id = r.voucher_id "
            "and sm.art_id = a.art_id and st.art_id = sm.art_id and st.stock_id = sm.to_id) location"),
        QStringLiteral(
            "from reserve_after_supply r join buyer_order bo on bo.buyer_order_id = r.buyer_order_id "
            "join buyer_order_head bh on bh.buyer_order_head_id = bo.buyer_order_head_id "
            "join article a on a.art_id = bo.art_id left join site s on s.site_id = bh.site_id "
            "left join customer c on c.cus_id = bh.cus_id "
            "left join workform wf on wf.wkf_id = bh.wkf_id"),
        QStringLiteral("where r.voucher_id = :voucherid"),
        QStringLiteral("union all"),
        QStringLiteral(
            "select 2, a.art_number, artname(:langid, a.art_id), a.locator, null, null, null, 0, "
            "sm.quantity - nvl((select sum(r2.quantity) from reserve_after_supply r2, buyer_order b2 "
            "where r2.voucher_id = sm.voucher_id and b2.buyer_order_id = r2.buyer_order_id and "
            "b2.art_id = sm.art_id), 0), null, null, st.location"),
        QStringLiteral(
            "from storemove sm join article a on a.art_id = sm.art_id left join store st on st.art_id = "
            "sm.art_id and st.storetype_id = sm.to_storetype_id and st.stock_id = sm.to_id"),
        QStringLiteral(
            "where sm.voucher_id = :voucherid and "
            ":all_lines = 'y' and sm.quantity > nvl((select sum(r2.quantity) from reserve_after_supply r2, "
            "buyer_order b2 where r2.voucher_id = sm.voucher_id and b2.buyer_order_id = "
            "r2.buyer_order_id and b2.art_id = sm.art_id), 0)"),
        byArticleNumber ? QStringLiteral("order by 1, 2") : QStringLiteral("order by 1, 4, 7")};
}

std::unique_ptr<TZBandReport> BuildReservationReport(TDataSet *rows, const QString &voucherNumber,
                                                     const QDate &voucherDate, bool withMemos,
                                                     bool rowColours, int customColour)
{
    auto report = std::make_unique<TZBandReport>();
    // Set before the width is read, so that the columns are measured on the landscape sheet.
    report->Landscape = true;
    const int width = int(report->PrintableRect().width());
    struct Column
    {
        const char *field;
        int id;
        const char *caption;
        int percent;
        int alignment;
    };
    // The percentages add up to 100, so a column can only be widened at the cost of another. The
    // field names must match the column names of ReservationsAfterReceiptSql, since an unknown one
    // prints as empty. Alignment 1 does double duty: it also makes the row callback format the
    // value as a number with two decimals. Being static, the table still exists when the callbacks
    // run.
    static const Column columns[] = {
        {"art_number", 1003103, "Cikkszám", 12, 0},   {"artname", 1003104, "Cikknév", 18, 0},
        {"customer", 1003122, "vevő", 18, 0},         {"order_number", 1004399, "Rendelés szám", 11, 0},
        {"lic_plate_num", 1004248, "Rendszám", 8, 0}, {"wkf_number", 1004256, "Munkalap", 9, 0},
        {"reserved", 1003014, "Foglalt", 7, 1},       {"remainder", 2001691, "Maradék", 7, 1},
        {"location", 1003218, "Lokátor", 10, 0}};
    const QString printed = qiro::ShortDateText(qiro::ClockToday());
    const QString date = qiro::ShortDateText(voucherDate);
    report->PageHeader = [=](TBand &band, int page, int pageCount) {
        spSiteHeader(band, width, spText(1003609, "Készlet foglalások bevételezéskor"), page, pageCount);
        band.elements << spText(QRect(width / 2, spMm(13.5), width / 2, spMm(4.5)),
                                spText(2000023, "Nyomtatás dátuma") + u' ' + printed, 9, false, 1)
                      << spText(QRect(width / 2, spMm(18), width / 2, spMm(4.5)),
                                spText(1003610, "Bevét bizonylat száma:") + u' ' + voucherNumber, 9, false, 1)
                      << spText(QRect(width / 2, spMm(22.5), width / 2, spMm(4.5)),
                                spText(1003611, "Bevét bizonylat dátuma:") + u' ' + date, 9, false, 1);
        int x = 0;
        for (const Column &c : columns) {
            const int w = width * c.percent / 100;
            band.elements << spText(QRect(x, spMm(28), w, spMm(5)), spText(c.id, c.caption), 8, true,
                                    c.alignment);
            x += w;
        }
        band.elements << spLine(width, spMm(33));
        // The captions start at 28 mm and the rule lies at 33 mm, beyond the 30 mm that
        // spSiteHeader sets, so the height is raised last.
        band.height = spMm(34);
    };
    const int count = rows && rows->Active() ? rows->RecordCount() : 0;
    auto next = std::make_shared<int>(0);
    report->BeforePrint = [next] { *next = 0; };
    report->NeedData = [=](TBand &band) {
        if (*next >= count)
            return false;
        const int r = (*next)++;
        const QString memo = spValue(rows, r, "memo");
        // A memo gets a second text line, so such a band grows from 5 to 9 mm. The memo itself is
        // added after the columns and starts at 12 percent of the width, which is where the
        // article name begins.
        band.height = spMm(withMemos && !memo.isEmpty() ? 9 : 5);
        // Lines counted from 1: even ones take the custom colour or silver.
        if (rowColours && (r + 1) % 2 == 0)
            band.color = customColour > 0 ? qiro::report::ColorRefToQColor(quint32(customColour))
                                          : QColor(0xC0, 0xC0, 0xC0);
        int x = 0;
        for (const Column &c : columns) {
            const int w = width * c.percent / 100;
            QString value = spValue(rows, r, c.field);
            if (c.alignment == 1)
                value = spNumber(value, 2);
            // The worksheet number turns bold when the row's reserved_flag holds anything at all;
            // the value itself is not compared.
            const bool bold = QLatin1String(c.field) == QLatin1String("wkf_number") &&
                              !spValue(rows, r, "reserved_flag").isEmpty();
            band.elements << spText(QRect(x, 0, w, spMm(5)), value, 8, bold, c.alignment);
            x += w;
        }
        if (withMemos && !memo.isEmpty())
            band.elements << spText(QRect(width * 12 / 100, spMm(4.5), width * 88 / 100, spMm(4.5)), memo, 8);
        return true;
    };
    return report;
}

// Returns false when a query fails or the result has no rows, and true once the report has gone to
// the print window. The system parameters decide the sort order, whether unreserved quantities are
// listed, and whether memos and row colours appear.
bool PrintReservationsAfterReceipt(QObject *owner, int voucherId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    std::unique_ptr<TZRpcClientDBQuery> rows = spQuery(), head = spQuery();
    const bool all = dm && dm->GetSysParamFlag(QStringLiteral("reservlist_after_supply_all"));
    try {
        rows->SetSql(ReservationsAfterReceiptSql(
            dm && dm->GetSysParamFlag(QStringLiteral("reservlist_after_supply_artnumber_sort"))));
        qiro::masterdata::SetRegisterParam(*rows, QStringLiteral("voucherid"), voucherId);
        qiro::masterdata::SetRegisterParam(*rows, QStringLiteral("langid"), spLang());
        qiro::masterdata::SetRegisterParam(*rows, QStringLiteral("all_lines"),
                                           all ? QStringLiteral("y") : QStringLiteral("n"));
        rows->Open();
        head->SetSql(
            {QStringLiteral("select prefix_str(voucher_prefix, voucher_year, voucher_serial) vnumber, "
                            "voucher_date from voucher where voucher_id = :vouid")});
        qiro::masterdata::SetRegisterParam(*head, QStringLiteral("vouid"), voucherId);
        head->Open();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(owner, e);
        return false;
    }
    // The message says that the receipt reserved nothing, which is the meaning of an empty result
    // only while unreserved lines are left out. With all set, empty means there was no unreserved
    // quantity either, and the function ends silently.
    if (rows->RecordCount() == 0) {
        if (!all)
            AppMessageDlg(GetLangText(1003721, QStringLiteral("A bevételezés nem foglalt készletet.")),
                          mtInformation, mbOK);
        return false;
    }
    const std::unique_ptr<TZBandReport> report = BuildReservationReport(
        rows.get(), spValue(head.get(), 0, "vnumber"),
        head->RecordCount() > 0 ? head->ValueAt(0, head->FieldByName(QStringLiteral("voucher_date"))).toDate()
                                : QDate(),
        dm && dm->GetSysParamFlag(QStringLiteral("reservlist_with_memos")),
        dm && dm->GetSysParamFlag(QStringLiteral("biz_row_color")),
        dm ? dm->GetSysParamInt(QStringLiteral("biz_row_custom_color")) : 0);
    PrintQuickReport(owner ? owner : QApplication::activeWindow(), report.get(), true);
    return true;
}

// Lays out a grid of labels in which one band is one row of the sheet. The dataset is only
// borrowed and is read during printing. Zero or negative column counts are treated as 1, and a
// missing sheet side falls back to 210 by 297 mm, each side on its own.
std::unique_ptr<TZBandReport> BuildBarcodeLabelReport(TDataSet *labels, int columns, int rowsPerPage,
                                                      QSizeF sheetMm)
{
    auto report = std::make_unique<TZBandReport>();
    // The job is named as the list, whichever window (or none) asked for it.
    report->Title = spText(6300002, "Vonalkód lista");
    // The sheet the label stock comes on, so that the printer feeds that and not A4.
    report->PageSizeMm = QSizeF(sheetMm.width() > 0 ? sheetMm.width() : 210.0,
                                sheetMm.height() > 0 ? sheetMm.height() : 297.0);
    // The sheet size and the margins both come before PrintableRect is read, because the label
    // width and height are divided out of that area.
    report->MarginsMm = QMarginsF(1, 0, 0, 0);
    const int width = int(report->PrintableRect().width());
    const int cols = std::max(1, columns);
    const int labelWidth = width / cols;
    const int pageHeight = int(report->PrintableRect().height());
    const int labelHeight = qiro::parts::LabelHeight(pageHeight, rowsPerPage);
    const qiro::parts::TLabelGeometry g = qiro::parts::LabelGeometry(labelHeight);
    const int count = labels && labels->Active() ? labels->RecordCount() : 0;
    auto next = std::make_shared<int>(0);
    report->BeforePrint = [next] { *next = 0; };
    report->NeedData = [=](TBand &band) {
        if (*next >= count)
            return false;
        // Must be worked out before the inner loop advances the counter. With 3 columns and 8 rows
        // per page, label 24 opens band 8, and 8 % 8 == 0 starts a new page there. Band 0 is
        // excluded, as it would otherwise ask for a page break before the first label.
        const int bandIndex = *next / cols;
        band.height = labelHeight;
        band.forceNewPage = bandIndex > 0 && bandIndex % std::max(1, rowsPerPage) == 0;
        // The second condition ends a row early when the labels run out: 10 labels in 3 columns
        // give bands of 3, 3, 3 and 1.
        for (int c = 0; c < cols && *next < count; ++c) {
            const int r = (*next)++;
            const int x = c * labelWidth;
            // Code 39 has capital letters only and uses the asterisk as its start and stop
            // character, hence the upper-casing and the added asterisks.
            const QString code = spValue(labels, r, "barcode").toUpper();
            const QImage bars = Code39Image(u'*' + code + u'*', 37);
            // If no picture could be made from the code, the label keeps its place in the grid and
            // still shows number, name and location.
            if (!bars.isNull()) {
                TBandElement barcode;
                barcode.kind = TBandElement::Picture;
                // The bars are drawn at twice the picture's width if that fits, and otherwise
                // squeezed to leave 2 units free on both sides. On a label 260 wide, a picture of
                // 100 is drawn 200 wide and starts 30 in; one of 150 would need 300, so it gets
                // 256 and starts 2 in.
                const int barWidth = std::min(labelWidth - 4, bars.width() * 2);
                barcode.rect = QRect(x + (labelWidth - barWidth) / 2, g.barcodeTop, barWidth, 37);
                barcode.picture = bars;
                band.elements << barcode;
            }
            band.elements << spText(QRect(x, g.numberTop, labelWidth, 20), spValue(labels, r, "art_number"),
                                    10, false, 2)
                          << spText(QRect(x, g.nameTop, labelWidth, 20), spValue(labels, r, "artname"), 10,
                                    false, 2)
                          << spText(QRect(x, g.locationTop, labelWidth, 20), spValue(labels, r, "location"),
                                    10, false, 2);
        }
        return true;
    };
    return report;
}

// Null lists and a voucher id of 0 or less are left out of the request altogether, and
// onlyOwnCodes has an effect only together with a voucher. The lists are joined with commas, so
// their entries have to correspond by position.
bool PrintArticleBarcodeLabels(QObject *owner, const QStringList *artIds, const QStringList *quantities,
                               const QStringList *stockIds, int voucherId, bool onlyOwnCodes)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A missing data module gives 0 here and leaves through the check below. The later code relies
    // on that when it uses dm without testing it again.
    const int rowsPerPage = dm ? dm->GetSysParamInt(QStringLiteral("barcodelist_rowno")) : 0;
    // Without rows per page there is no label layout to print on.
    if (rowsPerPage <= 0) {
        AppMessageDlg(
            GetLangText(0, QStringLiteral("A címkeív sorainak száma (barcodelist_rowno) nincs beállítva.")),
            mtWarning, mbOK);
        return false;
    }
    QVariant request;
    JsonNewObject(request);
    if (artIds)
        JsonPut(request, QStringLiteral("artlist"), artIds->join(u','));
    if (quantities)
        JsonPut(request, QStringLiteral("quantitylist"), quantities->join(u','));
    if (stockIds)
        JsonPut(request, QStringLiteral("stockidlist"), stockIds->join(u','));
    if (voucherId > 0) {
        JsonPut(request, QStringLiteral("voucher_id"), voucherId);
        if (onlyOwnCodes)
            JsonPut(request, QStringLiteral("only_qiro_code"), QStringLiteral("y"));
    }
    // Declared before the report, so it is destroyed after it; the label callback reads its rows
    // up to the end of printing.
    TZRpcClientDBDataset labels;
    try {
        const QVariant reply =
            dm->GetAppSession()->Call(QStringLiteral("stock.create_print_article_barcode_list"), {request});
        labels.LoadJsonResult(JsonReadVar(reply, QStringLiteral("labels")));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(owner, e);
        return false;
    }
    if (!labels.Active() || labels.RecordCount() == 0) {
        AppMessageDlg(GetLangText(1004865, QStringLiteral("Nincs nyomtatható vonalkód.")), mtInformation,
                      mbOK);
        return false;
    }
    const std::unique_ptr<TZBandReport> report = BuildBarcodeLabelReport(
        &labels, dm->GetSysParamInt(QStringLiteral("barcodelist_colno")), rowsPerPage,
        QSizeF(dm->GetSysParamInt(QStringLiteral("barcodelist_page_width")),
               dm->GetSysParamInt(QStringLiteral("barcodelist_page_height"))));
    // Labels assigned to a printer of this workstation, the first of its list as well, print
    // on it at once; the print window sees whether it takes jobs, else it opens.
    int index = dm->GetAssignedPrinterIndex(16, QString());
    int printCount = 0, previewCount = 0, exportCount = 0;
    ShowChoosePrinter(owner ? owner : QApplication::activeWindow(), index, index >= 0, true, true, printCount,
                      previewCount, exportCount, report.get(), ExportPdf | ExportHtml | ExportXml, true, 1,
                      QString(), QString());
    // Printing or exporting counts as done. Closing the window after a mere preview returns false.
    return printCount != 0 || exportCount != 0;
}

// Works on the selected rows of the grid. Only the article column is required; the others may be
// negative, meaning the grid does not have them. Their cells are then collected as empty text and
// the matching list is not sent on.
bool PrintArticleBarcodesFromGrid(QObject *owner, TZcxGridDBTableView *view, int artIdColumn,
                                  int quantityColumn, int groupedColumn, int stockIdColumn)
{
    if (!view || artIdColumn < 0)
        return false;
    QList<qiro::parts::TLabelGridRow> rows;
    for (int row : view->SelectedRows()) {
        // A group row is a heading in the grid and stands for no single article, so it yields no
        // label.
        if (view->IsGroupRow(row))
            continue;
        const auto cell = [&](int column) {
            return column >= 0 ? view->CellValue(row, column).toString() : QString();
        };
        rows.append({cell(artIdColumn), cell(quantityColumn), cell(groupedColumn), cell(stockIdColumn)});
    }
    // The flags tell CollectLabelRows which columns really exist, so that an empty cell can be
    // told apart from a column that is not there.
    const qiro::parts::TLabelLists lists =
        qiro::parts::CollectLabelRows(rows, {quantityColumn >= 0, groupedColumn >= 0, stockIdColumn >= 0});
    // The refusal value is also the id of the text to show. The row limit is put into the text's
    // %s by hand, so a translation has to keep that placeholder.
    if (lists.refusal == 1008805) {
        AppMessageDlg(GetLangText(1008805, QStringLiteral("Legfeljebb %s sor választható ki!"))
                          .replace(QLatin1String("%s"), QStringLiteral("1000")),
                      mtWarning, mbOK);
        return false;
    }
    if (lists.refusal == 1004865) {
        AppMessageDlg(GetLangText(1004865, QStringLiteral("Nincs nyomtatható vonalkód.")), mtInformation,
                      mbOK);
        return false;
    }
    // Passing null instead of an empty list keeps the key out of the request. The voucher id of 0
    // makes the selection the sole source of the labels.
    return PrintArticleBarcodeLabels(owner, &lists.artIds, quantityColumn >= 0 ? &lists.quantities : nullptr,
                                     stockIdColumn >= 0 ? &lists.stockIds : nullptr, 0, false);
}

std::unique_ptr<TZBandReport> BuildReturnTagReport(const QDate &voucherDate, const QString &voucherNumber,
                                                   const QString &invoiceText, const QString &artNumber,
                                                   const QString &artName, const QString &eurocode,
                                                   double exchangePrice)
{
    auto report = std::make_unique<TZBandReport>();
    const int width = int(report->PrintableRect().width());
    Tdata_mod *dm = Tdata_mod::Instance();
    const TOwnSiteData own = dm ? dm->OwnSiteData() : TOwnSiteData();
    const QString currency = dm ? dm->DefaultCurrencyData().currency_iso_code : QString();
    // The whole tag is one band, so a flag replaces the row counter: the first call draws
    // everything and the second ends the report. BeforePrint clears it so that another run prints
    // the tag again.
    auto done = std::make_shared<bool>(false);
    report->BeforePrint = [done] { *done = false; };
    report->NeedData = [=](TBand &band) {
        if (*done)
            return false;
        *done = true;
        const int line = spMm(5.5);
        // y is the running position down the tag. The two helpers below capture it by reference
        // and move it on by one line per call, so the order of the calls is the order on paper,
        // and the final y becomes the band's height.
        int y = 0;
        const auto add = [&](const QString &label, const QString &value, bool bold = false) {
            band.elements << spText(QRect(0, y, width / 3, line), label, 9, true)
                          << spText(QRect(width / 3, y, width * 2 / 3, line), value, 9, bold);
            y += line;
        };
        const auto text = [&](const QString &t, int points = 9, bool bold = false) {
            band.elements << spText(QRect(0, y, width, line), t, points, bold);
            y += line;
        };
        text(spText(2000023, "Nyomtatás dátuma") + u' ' +
             qiro::ShortDateText(qiro::ClockToday()));
        text(spText(1014029, "Pay attention to the return part of the AT system"), 10, true);
        text(spText(1014030, "Please always return the part with the tag!"), 10, true);
        y += line;
        text(spText(1014031, "Part A"), 12, true);
        add(spText(1002015, "EUROCODE"), eurocode, true);
        add(spText(1002016, "AT poplatek"), qiro::AmountText(exchangePrice, 2) + u' ' + currency);
        add(spText(1000564, "Faktura"), invoiceText);
        add(spText(1000389, "Finis code"), artNumber + QStringLiteral("   ") + artName);
        add(spText(1003610, "Voucher number:"), voucherNumber);
        add(spText(1003611, "Bevét bizonylat dátuma:"),
            qiro::ShortDateText(voucherDate));
        text(u' ' + own.billing_name);
        text(u' ' + own.billing_address);
        text(u' ' + own.billing_postcode + u' ' + own.billing_city);
        text(spText(1014033,
                    "Replaceable spare parts must be returned in their original condition, cleaned and "
                    "including all the packs."),
             8);
        text(spText(1014034,
                    "Return parts in undamaged original packages are no longer within 30 days of invoice "
                    "delivery."),
             8);
        text(spText(1014035,
                    "Replacement parts must not be damaged by accidents and must be removed from all "
                    "service liquids."),
             8);
        y += line;
        // An element without text but with a filled background makes a solid 2 mm bar across the
        // page, dividing part A from part B. The step of 5 mm afterwards leaves 3 mm of space
        // below it.
        TBandElement bar;
        bar.rect = QRect(0, y, width, spMm(2));
        bar.background = Qt::black;
        band.elements << bar;
        y += spMm(5);
        text(spText(1014032, "Part B"), 12, true);
        for (const auto &box : {std::pair<int, const char *>{1003353, "Sale date"},
                                {1002261, "Customer"},
                                {1011948, "Return"},
                                {1003148, "Return"}}) {
            // Each box is 8 mm high while the position moves on by 9 mm, which leaves about 1 mm
            // between the frames. Only the small caption is printed; the rest of the box stays
            // empty.
            TBandElement frame = spText(QRect(0, y, width / 2, spMm(8)), spText(box.first, box.second), 8);
            frame.frameWidth = 1;
            frame.frameTop = frame.frameBottom = frame.frameLeft = frame.frameRight = true;
            band.elements << frame;
            y += spMm(9);
        }
        // Part B repeats the article number and eurocode from part A, so either half identifies
        // the part by itself.
        add(spText(1003103, "Cikkszám"), artNumber, true);
        add(spText(1002015, "EUROCODE"), eurocode, true);
        // Set last, since only now is the full height known; content added below this line would
        // fall outside the band.
        band.height = y;
        return true;
    };
    return report;
}

bool PrintReturnPartTag(QObject *owner, const QDate &voucherDate, const QString &voucherNumber,
                        const QString &invoiceText, const QString &artNumber, double quantity,
                        const QString &artName, const QString &eurocode, double exchangePrice)
{
    // The answer is rounded to whole copies: 2.6 gives 3, 0.5 gives 1, and 0.4 gives 0, which
    // counts as no copies.
    const int copies =
        int(std::lround(AskRegistrationTax(spText(1011898, "Set the copy count"), 0, quantity)));
    // No copies asked for (or the question cancelled): nothing is printed.
    if (copies <= 0)
        return false;
    const std::unique_ptr<TZBandReport> report = BuildReturnTagReport(
        voucherDate, voucherNumber, invoiceText, artNumber, artName, eurocode, exchangePrice);
    int index = -1, printCount = 0, previewCount = 0, exportCount = 0;
    // The copy count goes to the print window with the report, which itself holds a single tag.
    // The returned counts are not evaluated, so the function reports true even if the user closes
    // that window without printing.
    ShowChoosePrinter(owner ? owner : QApplication::activeWindow(), index, false, false, true, printCount,
                      previewCount, exportCount, report.get(), 0, false, copies, QString(), QString());
    return true;
}
