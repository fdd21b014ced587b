// The print of one hand-over approval voucher: a page header on every page (number,
// day, units and the column headings), a numbered line per vehicle in the order of the
// basic data ids, and at the end two signature boxes at the foot of the page. Its texts
// are English and stay so in every language; a voucher without vehicles still prints.

#include "vehiclesales/quotation/ncarreleaseapprovalprint.h"

#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "documents/report/reportunits.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcsql_p.h"
#include "vehiclesales/core/ncarreleaseapprovalsql.h"
#include "vehiclesales/quotation/ncarreleaseapproval.h"

#include <QApplication>
#include <QDate>
#include <QLocale>

#include <cmath>
#include <memory>

using qiro::report::TBand;
using qiro::report::TBandElement;
using qiro::report::TextElement;

namespace {

int rpMm(double mm)
{
    return int(std::lround(qiro::report::MmToUnits(mm)));
}

QString rpDay(const QVariant &value)
{
    const QString text = value.toString();
    const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    return day.isValid() ? QLocale().toString(day, QLocale::ShortFormat) : text;
}

TBandElement rpLine(int width)
{
    TBandElement line;
    line.kind = TBandElement::Line;
    line.rect = QRect(0, 0, width, 1);
    line.penWidth = 2;
    return line;
}

} // namespace

Tncar_release_approval_print_frm::Tncar_release_approval_print_frm(QObject *owner)
    : QObject(owner), mem_head(std::make_unique<TZMemTable>()), mem_items(std::make_unique<TZMemTable>())
{
    setObjectName(QStringLiteral("ncar_release_approval_print_frm"));
}

Tncar_release_approval_print_frm::~Tncar_release_approval_print_frm() = default;

void Tncar_release_approval_print_frm::LoadReleaseApprovalPrint(int id)
{
    if (!EnsureDmVHC())
        return;
    TZRpcClientDBQuery &query = TdmVHC::Instance()->qry();
    qiro::vhc::detail::PrepareVhcQuery(query, {qiro::vhcrelease::ReleaseApprovalPrintHeadSql()},
                                       {{QStringLiteral("pRELEASE_APPROVAL_ID"), id}});
    qiro::vhc::detail::VhcLoadInto(query, mem_head.get(), this, QStringLiteral("qry_head"));
    qiro::vhc::detail::PrepareVhcQuery(query, {qiro::vhcrelease::ReleaseApprovalPrintItemsSql()},
                                       {{QStringLiteral("prelease_approval_id"), id}});
    qiro::vhc::detail::VhcLoadInto(query, mem_items.get(), this, QStringLiteral("qry_items"));
    // The lines numbered from 1 in their order.
    head = {};
    lines.clear();
    if (!mem_head->IsEmpty()) {
        mem_head->First();
        head = {mem_head->FieldByName(QStringLiteral("RELEASE_APPROVAL_NO"))->AsString(),
                rpDay(mem_head->FieldByName(QStringLiteral("RECORD_CREATE_DATE"))->Value()),
                mem_head->FieldByName(QStringLiteral("UNITS"))->AsString()};
    }
    int position = 0;
    for (mem_items->First(); !mem_items->Eof(); mem_items->Next()) {
        const auto value = [this](const char *field) {
            const TField *f = mem_items->FindField(QLatin1String(field));
            return f ? f->AsString() : QString();
        };
        lines.append({QString::number(++position), value("MODEL"), value("VIN_NUMBER"), value("INVOICE_NUMBER"),
                      rpDay(value("INVOICE_PAYMENT_DATE")), value("RELEASE_APPROVAL_MEMO")});
    }
    buildReport();
}

void Tncar_release_approval_print_frm::buildReport()
{
    qr_voucher = std::make_unique<qiro::report::TZBandReport>();
    qiro::report::TZBandReport *report = qr_voucher.get();
    report->PrintIfEmpty = true;
    const QRectF area = report->PrintableRect();
    const int width = int(area.width());
    const int row = rpMm(5);
    // No., Model, VIN, Invoice, Date, Way.
    const int left[6] = {0, rpMm(12), rpMm(57), rpMm(97), rpMm(132), rpMm(157)};
    const int right = width;
    const auto cell = [=](int column, const QString &text, int points = 8, bool bold = false) {
        const int end = column < 5 ? left[column + 1] - rpMm(1) : right;
        return TextElement(QRect(left[column], 0, end - left[column], row), text, points, bold);
    };
    const THead h = head;
    const int headerHeight = row * 7;
    report->PageHeader = [=](TBand &band, int, int) {
        band.height = headerHeight;
        TBandElement title = TextElement(QRect(0, 0, width / 2, row * 2), QStringLiteral("OEV RELEASE APPROVAL"), 14, true);
        TBandElement number = TextElement(QRect(width / 2, 0, width / 2, row * 2), h.number, 14, true, 1);
        band.elements << title << number;
        band.elements << TextElement(QRect(0, row * 2, rpMm(20), row), QStringLiteral("Date:"), 9, true)
                      << TextElement(QRect(rpMm(20), row * 2, rpMm(50), row), h.day, 9)
                      << TextElement(QRect(0, row * 3, rpMm(20), row), QStringLiteral("Units:"), 9, true)
                      << TextElement(QRect(rpMm(20), row * 3, rpMm(50), row), h.units, 9)
                      << TextElement(QRect(0, row * 4, rpMm(60), row), QStringLiteral("Vehicles List"), 10, true)
                      << TextElement(QRect(left[3], row * 4, left[5] - left[3], row), QStringLiteral("Payment"), 9, true);
        const char *headings[6] = {"No.", "Model", "VIN", "Invoice", "Date", "Way"};
        for (int c = 0; c < 6; ++c) {
            TBandElement e = cell(c, QLatin1String(headings[c]), 8, true);
            e.rect.moveTop(row * 5);
            band.elements << e;
        }
        TBandElement line = rpLine(width);
        line.rect.moveTop(row * 6 + rpMm(1));
        band.elements << line;
    };
    const QList<TLine> rows = lines;
    auto next = std::make_shared<int>(0);
    report->BeforePrint = [next] { *next = 0; };
    // The signature boxes stand at the foot of the last page: the summary band takes what
    // the lines leave of it, or a page of its own when too little is left.
    const int body = int(area.height()) - headerHeight;
    const int boxes = rpMm(35);
    report->NeedData = [=](TBand &band) {
        const int index = (*next)++;
        if (index < rows.size()) {
            const TLine &l = rows[index];
            band.height = row;
            const QString texts[6] = {l.pos, l.model, l.vin, l.invoice, l.date, l.memo};
            for (int c = 0; c < 6; ++c)
                band.elements << cell(c, texts[c]);
            return true;
        }
        if (index > rows.size())
            return false;
        const int perPage = std::max(1, body / row);
        const int used = (int(rows.size()) % perPage) * row;
        int height = body - used;
        if (height < boxes) {
            band.forceNewPage = true;
            height = body;
        }
        band.height = height;
        TBandElement line = rpLine(width);
        line.rect.moveTop(height - boxes);
        band.elements << line;
        const int boxWidth = rpMm(70), boxTop = height - boxes + rpMm(5), boxHeight = boxes - rpMm(7);
        const QString captions[2] = {QStringLiteral("Accounting"), QStringLiteral("Approval")};
        for (int b = 0; b < 2; ++b) {
            const int x = b == 0 ? 0 : width - boxWidth;
            TBandElement box = TextElement(QRect(x, boxTop, boxWidth, boxHeight), captions[b], 9, true, 2);
            box.frameWidth = 1;
            box.frameTop = box.frameBottom = box.frameLeft = box.frameRight = true;
            band.elements << box;
        }
        return true;
    };
}

void PrintNcarReleaseApproval(int id)
{
    QWidget *owner = QApplication::activeWindow();
    Tncar_release_approval_print_frm form(owner);
    form.LoadReleaseApprovalPrint(id);
    if (form.qr_voucher)
        PrintQuickReport(owner, form.qr_voucher.get(), false);
    form.mem_head->Close();
    form.mem_items->Close();
}
