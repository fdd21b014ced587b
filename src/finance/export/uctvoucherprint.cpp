// The posting sheet of an exported or prepared document ("Likvidačný list"): the
// document's head and how its lines were posted, with room for the signatures.

#include "finance/export/uctexport.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "base/numbertext.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"

#include <QWidget>

namespace md = qiro::masterdata;
using qiro::report::TBand;
using qiro::report::TextElement;

namespace {

// Vertical pitch of one text row; the bands below place their elements at multiples of it, so
// changing it moves the whole sheet while the small fixed offsets stay as they are.
constexpr int kLine = 16;

// Only the first ten characters are parsed, so a timestamp such as 2024-03-05T10:20:00 prints as
// its day. Text that doesn't start with an ISO date comes back unchanged, and a null value gives
// empty text.
QString uvDay(const QVariant &value)
{
    const QString text = value.toString();
    const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    return day.isValid() ? qiro::ShortDateText(day) : text;
}

// A null or non-numeric value converts to 0, so the unused side of a posting is formatted as a
// zero amount and not left blank.
QString uvAmount(const QVariant &value)
{
    return FormatNumberText(QStringLiteral(",0.00"), value.toDouble());
}

} // namespace

// Reads all the data first and only then lays out the bands in printing order: title, one band per
// posting, closing. An id of zero or less, or a head that isn't found, ends the call silently.
void PrintUctVoucher(QWidget *owner, int headId, bool mass)
{
    if (headId <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    QList<QVariantMap> heads, lines;
    try {
        // The caller may pass any head of a chain. The procedure's answer replaces it, so the
        // sheet shows the first head, and the line query then gathers the heads that refer to it.
        const int first = md::RunRegisterProc(QStringLiteral("UCT_PCK.UCT_GET_FIRST_UCT_HEAD_ID"),
                                              {{QStringLiteral("pID"), headId}}, {QStringLiteral("result")})
                              .value(QStringLiteral("result"))
                              .toInt();
        TZLanguageSource *source = GetLanguageSource();
        // The query's language numbers start at 1 while the source counts from 0: active language
        // 2 is passed as 3, and with no language source the value is 1.
        const int language = (source ? source->ActiveLanguage() : 0) + 1;
        // The supplier's number depends on the document type: type 1 takes it from the invoice,
        // type 8 from the voucher, and other types leave it null, which prints as blank. The
        // prefix is the first two characters of the document number; min() keeps the name lookup
        // to one row when several prefixes share that value.
        heads = md::RegisterQueryRows(
            QStringLiteral(
                "SELECT h.vou_number, h.boo_date, h.prf_date, h.vat_date, h.due_date, h.reg_date, "
                "coalesce(h.cre_date, h.boo_date) cre_date, h.ins_date, h.ref_vou_number, h.currency_name, h.memo, "
                "substr(h.ref_vou_number, 1, 2) prefix, paramsname('PREFIX', :pLangID, (SELECT min(p.prefix_id) "
                "FROM prefix p WHERE p.prefix_value = substr(h.ref_vou_number, 1, 2))) prefix_name, CASE "
                "h.ref_vou_type_id WHEN 1 THEN (SELECT i.filing_prefix FROM invoice i WHERE i.inv_id = "
                "h.ref_vou_head_id) WHEN 8 THEN (SELECT v.supply_voucher_number FROM voucher v WHERE "
                "v.voucher_id = h.ref_vou_head_id) END supplier_number, get_user_name(h.usr_id) creator, (SELECT "
                "trim(coalesce(c.cus_code, '') || ' ' || c.cus_name) FROM customer c WHERE c.cus_id = h.cus_id) partner, h.id "
                "first_head_id FROM uct_head h WHERE h.id = :pID"),
            {{QStringLiteral("pID"), first}, {QStringLiteral("pLangID"), language}});
        if (heads.isEmpty())
            return;
        // The outer joins keep postings that have no export batch yet or no cost centre, so a
        // prepared document prints too, with those columns blank. The account join is an inner
        // one, so each printed line has an account code.
        lines = md::RegisterQueryRows(
            QStringLiteral("SELECT e.id export_id, e.file_name, a.code, i.dr, i.cr, c.costcover_code, i.var_symbol, "
                           "i.memo FROM uct_item i JOIN uct_head h ON h.id = i.head_id LEFT JOIN uct_export e ON e.id "
                           "= h.export_id JOIN uct_account a ON a.id = i.account_id LEFT JOIN costcover c ON "
                           "c.costcover_id = i.constcover_id WHERE h.id = :pID OR h.ref_uct_head_id = :pID ORDER BY "
                           "e.id, i.item_type_id, i.id"),
            {{QStringLiteral("pID"), heads.first().value(QStringLiteral("FIRST_HEAD_ID"))}});
    } catch (const std::exception &e) {
        // A failure in the procedure or in either query is shown to the user and nothing is
        // printed, so no sheet goes out with a head but no lines.
        md::ShowRegisterError(owner, e);
        return;
    }
    const QVariantMap h = heads.first();
    // Column names are looked up in upper case, although the SQL writes them in lower case. A name
    // that isn't in the row yields an invalid value, which prints as empty text.
    const auto v = [&](const char *name) { return h.value(QLatin1String(name)); };
    const QString site = dm ? dm->OwnSiteData().name : QString();

    QList<TBand> bands;
    TBand title;
    // A pair is 160 for the caption plus 190 for the value, 350 in all. The second pair therefore
    // starts at 360 and ends at 710, inside the 720 used by the full-width headings.
    const auto pair = [&](TBand &band, int left, int top, const QString &caption, const QString &value) {
        band.elements << TextElement(QRect(left, top, 160, kLine), caption, 8, true)
                      << TextElement(QRect(left + 160, top, 190, kLine), value, 8);
    };
    pair(title, 0, 0, QStringLiteral("Číslo prvotného dokladu:"), v("REF_VOU_NUMBER").toString());
    pair(title, 360, 0, QStringLiteral("Dátum zdan.plnenia:"), uvDay(v("PRF_DATE")));
    pair(title, 0, kLine, QStringLiteral("Dodávateľské č. dokladu:"), v("SUPPLIER_NUMBER").toString());
    pair(title, 360, kLine, QStringLiteral("Dátum prijatia:"), uvDay(v("REG_DATE")));
    pair(title, 0, 2 * kLine, QStringLiteral("Dátum vystavenia:"), uvDay(v("CRE_DATE")));
    pair(title, 360, 2 * kLine, QStringLiteral("Dátum splatnosti:"), uvDay(v("DUE_DATE")));
    pair(title, 0, 3 * kLine, QStringLiteral("Kód meny:"), v("CURRENCY_NAME").toString());
    pair(title, 0, 4 * kLine, QStringLiteral("Partner:"), v("PARTNER").toString());
    title.elements << TextElement(QRect(0, 5 * kLine + 8, 720, kLine + 2), QStringLiteral("ROZÚČTOVANIE"), 10, true, 2);
    // Column starts, captions, widths and the values of each line are parallel arrays of seven,
    // and both loops count to 7; a new column has to be added to all of them. The last column ends
    // at 600 + 120 = 720.
    const int columns[] = {0, 90, 190, 290, 370, 470, 600};
    const char *captions[] = {"Účet", "Má dať", "Dal", "Stredisko", "Var.symbol", "Poznámka", "Dávka"};
    const int widths[] = {88, 96, 96, 78, 98, 128, 120};
    // Columns 1 and 2 hold the amounts and get the same alignment value here as in the lines, so
    // their captions line up with the figures.
    for (int c = 0; c < 7; ++c)
        title.elements << TextElement(QRect(columns[c], 6 * kLine + 14, widths[c], kLine), QString::fromUtf8(captions[c]),
                                      8, true, c == 1 || c == 2 ? 1 : 0);
    // The caption row starts at 6 * 16 + 14 = 110 and ends at 126; the height of 130 leaves 4
    // before the first posting.
    title.height = 7 * kLine + 18;
    bands << title;
    for (const QVariantMap &l : lines) {
        TBand line;
        line.height = kLine;
        const QString values[] = {l.value(QStringLiteral("CODE")).toString(),
                                  uvAmount(l.value(QStringLiteral("DR"))),
                                  uvAmount(l.value(QStringLiteral("CR"))),
                                  l.value(QStringLiteral("COSTCOVER_CODE")).toString(),
                                  l.value(QStringLiteral("VAR_SYMBOL")).toString(),
                                  l.value(QStringLiteral("MEMO")).toString(),
                                  l.value(QStringLiteral("FILE_NAME")).toString()};
        for (int c = 0; c < 7; ++c)
            line.elements << TextElement(QRect(columns[c], 0, widths[c], kLine), values[c], 8, false,
                                         c == 1 || c == 2 ? 1 : 0);
        bands << line;
    }
    TBand closing;
    // The signature row starts at 48 and is 16 high, so it exactly fills the height of 64.
    closing.height = 4 * kLine;
    closing.elements << TextElement(QRect(0, kLine, 200, kLine), QStringLiteral("Zaúčtoval"), 8, true)
                     << TextElement(QRect(360, kLine, 200, kLine), QStringLiteral("Kontroloval"), 8, true)
                     << TextElement(QRect(0, 3 * kLine, 300, kLine), QStringLiteral("Dátum, podpis ....................."), 8)
                     << TextElement(QRect(360, 3 * kLine, 300, kLine), QStringLiteral("Dátum, podpis ....................."), 8);
    bands << closing;

    qiro::report::TZBandReport report;
    report.MarginsMm = QMarginsF(10, 10, 10, 10);
    qiro::report::SetReportBands(report, bands);
    const QString prefix = (v("PREFIX").toString() + u' ' + v("PREFIX_NAME").toString()).trimmed();
    const QString number = v("VOU_NUMBER").toString();
    const QString pageText = GetLangText(1008530, QStringLiteral("Lapszám"));
    // The texts are captured by value, so the header doesn't depend on the local variables. Pages
    // are counted from 0, hence page 0 prints as 1. The last row ends at 3 * 16 + 14 + 16 = 78
    // within the height of 84.
    report.PageHeader = [=](TBand &band, int page, int) {
        band.elements << TextElement(QRect(0, 0, 90, kLine), QStringLiteral("Organizácia:"), 8, true)
                      << TextElement(QRect(90, 0, 300, kLine), site, 8)
                      << TextElement(QRect(0, kLine, 90, kLine), QStringLiteral("Prefix:"), 8, true)
                      << TextElement(QRect(90, kLine, 300, kLine), prefix, 8)
                      << TextElement(QRect(560, 0, 160, kLine), pageText + u' ' + QString::number(page + 1), 8, false, 1)
                      << TextElement(QRect(0, 2 * kLine + 4, 720, kLine + 6), QStringLiteral("LIKVIDAČNÝ LIST"), 12, true, 2)
                      << TextElement(QRect(0, 3 * kLine + 14, 180, kLine), QStringLiteral("Číslo učtovného dokladu:"), 8, true)
                      << TextElement(QRect(180, 3 * kLine + 14, 300, kLine), number, 8);
        band.height = 4 * kLine + 20;
    };
    // A mass print goes through the printer choice, with PDF, HTML and XML offered as export
    // formats; a single sheet takes the quick report path.
    if (mass) {
        int index = -1, printCount = 0, previewCount = 0, exportCount = 0;
        ShowChoosePrinter(owner, index, false, true, true, printCount, previewCount, exportCount, &report,
                          ExportPdf | ExportHtml | ExportXml, false, 1, QString(), QString());
    } else {
        PrintQuickReport(owner, &report, false);
    }
}
