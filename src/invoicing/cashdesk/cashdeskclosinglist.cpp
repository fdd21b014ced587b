/*
 * Collects the data of one cash-desk closing and lays it out as a printable band report.
 * PrintCashDeskClosingList sets the order: the desk's name goes into title, Load reads the
 * vouchers, balances and denominations and adds the closing date, the day caption is set, and
 * Build turns the fields into bands. Build changes none of those fields. The report's callbacks
 * hold their own copies of the bands and the width, so they do not depend on the TpzlistForm when
 * the report is printed.
 */
#include "invoicing/cashdesk/cashdeskclosinglist.h"
#include "base/clock.h"
#include "base/datetext.h"

#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "documents/output/printdialog.h"
#include "documents/print/printvalues.h"
#include "documents/report/bandreport.h"
#include "framework/amounts.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QDateTime>
#include <QFont>

namespace {

using qiro::report::TBand;
using qiro::report::TBandElement;

QString plAmount(double value)
{
    return qiro::AmountText(value, 2);
}

TBandElement plText(const QRect &rect, const QString &text, int points = 9, bool bold = false, int align = 0)
{
    TBandElement e;
    e.rect = rect;
    e.text = text;
    e.font = QFont(QStringLiteral("Liberation Sans"));
    e.font.setPointSize(points);
    e.font.setBold(bold);
    e.alignment = align;
    return e;
}

// A line is an element one unit high; left comes last with a default of 0, so a full-width rule
// needs only its top and width.
TBandElement plLine(int top, int width, int left = 0)
{
    TBandElement e;
    e.kind = TBandElement::Line;
    e.rect = QRect(left, top, width, 1);
    return e;
}

// A date of the list as the session writes it ("2024.03.05."), not as the server sends it.
QString plDate(const TDataSet &set, const char *name)
{
    const TField *f = set.FindField(QString::fromLatin1(name));
    // A missing column and a null date both give an empty text, so the voucher is still listed,
    // with a blank date.
    return f && !f->IsNull() ? qiro::ShortDateText(f->AsDateTime().date()) : QString();
}

// A column that is not in the result reads as empty text here and as 0 in plNumber, so it leaves a
// blank or a zero on the paper instead of stopping the list.
QString plField(const TDataSet &set, const char *name)
{
    const TField *f = set.FindField(QString::fromLatin1(name));
    return f ? f->AsString() : QString();
}

double plNumber(const TDataSet &set, const char *name)
{
    const TField *f = set.FindField(QString::fromLatin1(name));
    return f ? f->AsFloat() : 0;
}

} // namespace

void TpzlistForm::Load(int cashDeskId, int closingId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the data module nothing is loaded: the lists stay empty, the balances 0 and title
    // keeps only what the caller put there.
    if (!dm)
        return;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("in_str"), GetLangText(1006108, QStringLiteral("Bevét")));
    JsonPut(doc, QStringLiteral("out_str"), GetLangText(1006109, QStringLiteral("Kiadás")));
    JsonPut(doc, QStringLiteral("stornostr"), GetLangText(1000589, QStringLiteral("Storno")));
    JsonPut(doc, QStringLiteral("stornozottstr"), GetLangText(1003300, QStringLiteral("Stornózott")));
    JsonPut(doc, QStringLiteral("cash_desk_id"), cashDeskId);
    JsonPut(doc, QStringLiteral("cash_reg_closing_id"), closingId);
    // Build prints the vouchers in the order they arrive, so this clause alone decides their
    // sequence: by date, then by number within a date.
    JsonPut(doc, QStringLiteral("order_by"), QStringLiteral("order by f.document_date, f.document_number"));
    TZRpcClientDBDataset items;
    items.LoadJsonResult(dm->GetAppSession()->Call(QStringLiteral("cash_document.get_cash_document_list"), {doc}));
    // Both lists are emptied before they are filled, so a second Load replaces the vouchers and
    // denominations and does not add to them.
    q_tetelek.clear();
    for (items.First(); !items.Eof(); items.Next())
        q_tetelek.append({.date = plDate(items, "document_date"),
                          .direction = plField(items, "BEKI"),
                          .number = plField(items, "bizsz"),
                          .partner = plField(items, "CUS_NAME"),
                          .receipt = plNumber(items, "BEFIZ"),
                          .payment = plNumber(items, "KIFIZ")});

    namespace md = qiro::masterdata;
    // The server formats the date with the session's short date pattern, so closingDate is
    // finished text and is not parsed again. The values are looked up under upper-case names
    // although the select writes them in lower case.
    const QList<QVariantMap> head = md::RegisterQueryRows(
        QStringLiteral("select penz_hely_id, napsorszam, to_char(datum, :ShortDateFormat) datum, indulo_ossz, zaro_ossz, "
                       "ki_db, be_db, ki_ossz, be_ossz, kezelo, id from ny_zaro_rek where id = :psz"),
        {{QStringLiteral("ShortDateFormat"), TFormatSettings::Current().ShortDateFormat},
         {QStringLiteral("psz"), closingId}});
    // If no closing has this id, both balances and the date keep their earlier values, which are 0
    // and empty in a new object.
    if (!head.isEmpty()) {
        openingBalance = head.first().value(QStringLiteral("INDULO_OSSZ")).toDouble();
        closingBalance = head.first().value(QStringLiteral("ZARO_OSSZ")).toDouble();
        closingDate = head.first().value(QStringLiteral("DATUM")).toString();
    }
    q_cimlet.clear();
    for (const QVariantMap &row :
         md::RegisterQueryRows(QStringLiteral("select ct_db, osszeg from cimlet where ny_zaro_id = :psz order by osszeg desc"),
                               {{QStringLiteral("psz"), closingId}}))
        q_cimlet.append({row.value(QStringLiteral("CT_DB")).toInt(), row.value(QStringLiteral("OSSZEG")).toDouble()});
    // The date is appended to what is already there, so title must hold the desk's name before
    // Load runs. Each further Load on the same object would append a date again.
    title += u' ' + closingDate;
    dm->FillReportSiteHeader(siteHeader);
    // The desk's list is the site's paper: it names the site, not the application server.
    siteHeader.removeAll(dm->SystemData().server_name);
    denominationsOnNewPage = dm->GetSysParamFlag(QStringLiteral("pzar_lapd"));
}

std::unique_ptr<qiro::report::TZBandReport> TpzlistForm::Build() const
{
    auto report = std::make_unique<qiro::report::TZBandReport>();
    // The two amount columns are fixed at the right edge and the partner column takes what
    // remains. With a width of 700, receipts start at 500, payments at 600, and the partner gets
    // the 210 units from 290 to 500.
    const int width = int(report->PrintableRect().width());
    // Columns: date, direction, voucher number, partner, receipt, payment.
    const int cDate = 0, cDir = 80, cNum = 160, cPartner = 290, cIn = width - 200, cOut = width - 100;
    const QString printed = PrintDate(qiro::ClockNow(), TFormatSettings::Current());
    QList<TBand> bands;
    TBand titleBand;
    titleBand.height = 150;
    // Positions inside a band count from the band's own top. The column captions start at 130 and
    // are 18 high, so they end at 148, exactly where the rule is drawn; the voucher bands then
    // follow below the band's 150.
    titleBand.elements = {
        plText(QRect(0, 0, width, 26), GetLangText(1006106, QStringLiteral("Pénztár zárás")), 14, true, 2),
        plText(QRect(0, 30, width, 20), title, 11, true, 2),
        plText(QRect(0, 52, width, 18), dayNumberCaption, 10, false, 2),
        plText(QRect(0, 74, width / 2, 54), siteHeader.join(u'\n'), 9),
        plText(QRect(width / 2, 74, width / 2, 18),
               GetLangText(1008342, QStringLiteral("Nyomtatás dátuma")) + QStringLiteral(": ") + printed, 8, false, 1),
        plText(QRect(cDate, 130, cDir - cDate, 18), GetLangText(1000293, QStringLiteral("Dátum")), 9, true),
        plText(QRect(cNum, 130, cPartner - cNum, 18), GetLangText(1005484, QStringLiteral("P.biz. szám")), 9, true),
        plText(QRect(cPartner, 130, cIn - cPartner, 18), GetLangText(1005170, QStringLiteral("Partner")), 9, true),
        plText(QRect(cIn, 130, 96, 18), GetLangText(1005486, QStringLiteral("Bevétel")), 9, true, 1),
        plText(QRect(cOut, 130, 100, 18), GetLangText(1005487, QStringLiteral("Kiadás")), 9, true, 1),
        plLine(148, width),
    };
    bands << titleBand;
    double receipts = 0, payments = 0;
    for (const TVoucher &v : q_tetelek) {
        TBand b;
        b.height = 18;
        b.elements = {plText(QRect(cDate, 0, cDir - cDate, 18), v.date),
                      plText(QRect(cDir, 0, cNum - cDir, 18), v.direction),
                      plText(QRect(cNum, 0, cPartner - cNum, 18), v.number),
                      plText(QRect(cPartner, 0, cIn - cPartner, 18), v.partner),
                      plText(QRect(cIn, 0, 96, 18), plAmount(v.receipt), 9, false, 1),
                      plText(QRect(cOut, 0, 100, 18), plAmount(v.payment), 9, false, 1)};
        // The sums come from the vouchers printed here, while the two balances come from the
        // closing record, so the totals below set two separate sources against each other.
        receipts += v.receipt;
        payments += v.payment;
        bands << b;
    }
    // The two sides agree for a correct closing: receipts and the opening balance against
    // payments and the closing balance.
    TBand totals;
    totals.height = 84;
    // Writes one line of the totals in the same columns as the vouchers. An empty text leaves its
    // side blank, which is how each balance appears on one side only.
    const auto totalRow = [&](int top, const QString &caption, const QString &in, const QString &out, bool bold) {
        totals.elements << plText(QRect(cNum, top, cIn - cNum, 18), caption, 9, bold)
                        << plText(QRect(cIn, top, 96, 18), in, 9, bold, 1)
                        << plText(QRect(cOut, top, 100, 18), out, 9, bold, 1);
    };
    totals.elements << plLine(1, width);
    totalRow(4, QString(), plAmount(receipts), plAmount(payments), true);
    totalRow(22, GetLangText(1005471, QStringLiteral("Előző napi záró egyenleg")), plAmount(openingBalance), QString(),
             false);
    totalRow(40, GetLangText(1005472, QStringLiteral("Napi záró egyenleg")), QString(), plAmount(closingBalance), false);
    // With an opening balance of 1000, receipts of 500, payments of 300 and a closing balance of
    // 1200, both sides show 1500. The sums are only printed, not compared, so a difference has to
    // be seen by the reader.
    totalRow(62, GetLangText(1005054, QStringLiteral("Összesen")), plAmount(receipts + openingBalance),
             plAmount(payments + closingBalance), true);
    bands << totals;
    TBand heading;
    heading.height = 30;
    // When the flag is off, the denominations follow directly below the totals.
    heading.forceNewPage = denominationsOnNewPage;
    heading.elements = {plText(QRect(0, 8, width, 20), GetLangText(1005488, QStringLiteral("Címletbontás")), 10, true)};
    bands << heading;
    for (const TDenomination &d : q_cimlet) {
        TBand b;
        b.height = 18;
        b.elements = {plText(QRect(0, 0, 80, 18), QString::number(d.pieces), 9, false, 1),
                      plText(QRect(86, 0, 40, 18), GetLangText(1006151, QStringLiteral("db."))),
                      plText(QRect(130, 0, 120, 18), plAmount(d.value), 9, false, 1)};
        bands << b;
    }
    TBand footer;
    footer.height = 110;
    // The amount beside the caption is the stored closing balance, not a sum of the denomination
    // rows above. The two rules at 86 are signature lines, 200 wide at the left and right edges,
    // with their captions just below.
    footer.elements = {
        plLine(2, width),
        plText(QRect(0, 6, 250, 18), GetLangText(1005054, QStringLiteral("Összesen")) + u' ', 10, true),
        plText(QRect(130, 6, 120, 18), plAmount(closingBalance), 10, true, 1),
        plLine(86, 200),
        plText(QRect(0, 90, 200, 18), GetLangText(1005489, QStringLiteral("Pénztáros")), 9, false, 2),
        plLine(86, 200, width - 200),
        plText(QRect(width - 200, 90, 200, 18), GetLangText(1005490, QStringLiteral("Ellenőr")), 9, false, 2),
    };
    bands << footer;
    // The width is captured by value because this callback runs after Build has returned. Pages
    // are numbered from 0, so the first one prints as 1.
    report->PageHeader = [width](TBand &band, int page, int) {
        band.height = 18;
        band.elements = {plText(QRect(0, 0, width, 16),
                                GetLangText(1008530, QStringLiteral("Lapszám")) + u' ' + QString::number(page + 1), 8,
                                false, 1)};
    };
    // Both callbacks need the same position in the band list, and it has to outlive Build, so they
    // share it through a shared_ptr.
    auto next = std::make_shared<int>(0);
    // Going back to 0 lets the same report run more than once. Without it a second run would start
    // at the end of the list and get no bands.
    report->BeforePrint = [next] { *next = 0; };
    // Hands out one band per call, in the order in which Build added them; false tells the report
    // that there are no more.
    report->NeedData = [bands, next](TBand &band) {
        if (*next >= bands.size())
            return false;
        band = bands.at((*next)++);
        return true;
    };
    return report;
}

void PrintCashDeskClosingList(int cashDeskId, int closingId, int dayNumber, bool choosePrinter,
                              const QString &cashDeskName, QWidget *owner)
{
    TpzlistForm list;
    // Load appends the date to this text, so it is set first. The day caption is not touched by
    // Load and only has to be there before Build.
    list.title = cashDeskName;
    list.Load(cashDeskId, closingId);
    list.dayNumberCaption =
        QString::number(dayNumber) + GetLangText(1005485, QStringLiteral(". sorszámú pénztár forgalom lista"));
    // The report belongs to this function and ends with it. Both print calls below get a plain
    // pointer, which must not be kept after they return.
    const std::unique_ptr<qiro::report::TZBandReport> report = list.Build();
    QWidget *parent = owner ? owner : QApplication::activeWindow();
    if (choosePrinter) {
        PrintQuickReport(parent, report.get(), true);
        return;
    }
    int index = -1, printCount = 0, previewCount = 0, exportCount = 0;
    ShowChoosePrinter(parent, index, true, true, true, printCount, previewCount, exportCount, report.get(),
                      ExportPdf | ExportHtml | ExportXml, true, 1, QString(), QString());
}
