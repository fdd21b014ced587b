/*
 * Builds two printable accounting documents, the posting list of one document and the sheet of a
 * miscellaneous document, and hands them to the print chooser. Each build function runs its
 * queries through one shared helper, turns the rows into bands of positioned texts and installs a
 * header function that draws the top of a page later. Whatever the header needs is read beforehand
 * and copied into it, because the queries are gone by the time a page is drawn. The print
 * functions own the built report until the chooser returns. Registration puts both prints into
 * service slots, which lets other modules reach them without calling this code directly.
 */
#include "accounting/posting/postingprints.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmappserver.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/posting/dmkontirozas.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "documents/output/printdialog.h"
#include "documents/print/bizformmodul.h"
#include "documents/report/bandreport.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QWidget>

using qiro::report::TBand;
using qiro::report::TextElement;

namespace {

// Height of a text line and the step between lines; the header offsets below are multiples of it,
// so changing it moves the whole layout.
constexpr int kLine = 15;
// Usable page width. The last column of each table and the logo box end exactly here, for example
// 636 + 82 = 718 and 560 + 158 = 718.
constexpr int kWidth = 718;

// The head key column of the turnover rows of a document kind; the one place the kind
// letter chooses a column, so an unknown letter never reaches the statement.
const char *documentColumn(const QString &kind)
{
    // The column name is pasted into the SQL text, where a parameter cannot stand, so it has to
    // come from this fixed table and not from the caller. "P" gives t_ptarfej_id, and the
    // statement then filters on f.t_ptarfej_id = :pid.
    static const struct
    {
        const char *kind, *column;
    } columns[] = {{"S", "t_szlafej_id"}, {"P", "t_ptarfej_id"}, {"B", "t_bankfej_id"},
                   {"L", "t_befej_id"},   {"E", "t_egyebfej_id"}, {"V", "k_vegyes_fejid"}};
    // The match is exact and case-sensitive: "s" or "SP" finds nothing.
    for (const auto &c : columns) {
        if (kind == QLatin1String(c.kind))
            return c.column;
    }
    // Null tells the caller that there is no statement to build; BuildPostingList passes it on as
    // a null report.
    return nullptr;
}

// Prepares a query on the accounting backend without opening it. The caller owns it, sets the
// parameters and then calls Open, in that order.
std::unique_ptr<TZRpcClientDBQuery> accountingQuery(const QString &sql)
{
    TKMDataModule *km = TKMDataModule::Instance();
    TdmKontirozas *m = TdmKontirozas::Ensure();
    auto q = std::make_unique<TZRpcClientDBQuery>();
    // The session of the posting module comes first, that of the main data module is the fallback,
    // and with neither module the query gets a null session.
    q->SetSession(m ? m->Session() : km ? km->Session() : nullptr);
    q->SetBackendName(QStringLiteral("accounting"));
    q->SetSql({sql});
    return q;
}

QString amountText(double value)
{
    // The configured amount format wins; the default has two decimals and a second section that
    // puts the minus sign before negative amounts.
    const QString format =
        KMGlobals().amountFormat.isEmpty() ? QStringLiteral(",##0.00;-,##0.00") : KMGlobals().amountFormat;
    return FormatNumberText(format, value);
}

// Gives a date field in the short form of the program, or an empty text when the field holds no
// date, so that a missing date prints as a blank cell.
QString dateText(TDataSet *q, const QString &field)
{
    const QVariant v = PostingFieldValue(q, field);
    QDate d = v.toDateTime().date();
    // Second try for a value that does not convert as a date and time: the first ten characters of
    // its text are read as an ISO date, so "2024-03-05" counts and whatever follows it is ignored.
    if (!d.isValid())
        d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? qiro::ShortDateText(d) : QString();
}

// Name of the clerk from the current row of the clerk query, or empty without the main data
// module; the headers then print their label with nothing after it.
QString listerName()
{
    TKMDataModule *km = TKMDataModule::Instance();
    return km ? PostingFieldText(km->qryUgyintezo(), QStringLiteral("K_UGYI_NEV")).trimmed() : QString();
}

// The own company's lines and the logo of the invoices, the head of both prints.
struct TCompanyHead
{
    QStringList lines;
    QImage logo;
    // Starts as the space reserved for the logo in the top right corner, right of the printing
    // date and page number, which end at 550. Once a logo is loaded it holds the final place of
    // the picture.
    QRect logoBox{560, 0, 158, 60};
};

// Collects the head once per report, so that the header function repeats it on further pages
// without loading the logo again. Without a data module or a logo name the image stays null and
// addCompany leaves the picture out.
TCompanyHead companyHead()
{
    TCompanyHead h;
    KMFillOwnCompanyLines(h.lines);
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        const QString name = dm->GetSysParamStr(QStringLiteral("inv_logo")).trimmed();
        if (!name.isEmpty()) {
            EnsureBizFormModul();
            // The box is handed over at the origin with only the size of the reserved space, and
            // moved to its place on the page after the load.
            QRect box(0, 0, h.logoBox.width(), h.logoBox.height());
            h.logo = LoadQRImageFitted(name, box, false);
            h.logoBox = box.translated(h.logoBox.topLeft());
        }
    }
    return h;
}

// Adds the company lines from the given height down and returns the height below the last one:
// three lines from 23 end at 23 + 3 * 15 = 68. The logo keeps its own fixed place and does not
// count in the result, so callers apply a minimum height of their own.
int addCompany(TBand &band, const TCompanyHead &h, int top)
{
    for (const QString &l : h.lines) {
        band.elements << TextElement(QRect(0, top, 420, kLine), l, 8);
        top += kLine;
    }
    if (!h.logo.isNull()) {
        qiro::report::TBandElement picture;
        picture.kind = qiro::report::TBandElement::Picture;
        picture.rect = h.logoBox;
        picture.picture = h.logo;
        band.elements << picture;
    }
    return top;
}

// Shows the report through the print chooser; a direct print starts on the default printer.
void showReport(QWidget *owner, qiro::report::TZBandReport &report, bool directPrint, const QString &title)
{
    // The chooser needs variables for these values, but nothing reads them after the call. The
    // report is passed by address and belongs to the caller, which destroys it soon after this
    // function returns.
    int index = -1, printCount = 0, previewCount = 0, exportCount = 0;
    ShowChoosePrinter(owner, index, directPrint, directPrint, true, printCount, previewCount, exportCount, &report,
                      ExportPdf | ExportHtml | ExportXml, false, 1, title, QString());
}

// A table column: its position and width on the page and whether it is set to the right, as
// amounts are. The same entry places both the caption and the cells, which keeps them aligned.
struct TColumn
{
    const char *caption;
    int left, width;
    bool right;
};

// One printed line of texts under the columns.
template <std::size_t N> TBand columnLine(const TColumn (&columns)[N], const QString (&texts)[N])
{
    TBand line;
    line.height = kLine;
    for (std::size_t i = 0; i < N; ++i)
        line.elements << TextElement(QRect(columns[i].left, 0, columns[i].width, kLine), texts[i], 7, false,
                                     columns[i].right ? 1 : 0);
    return line;
}

QString postingListTitle()
{
    return GetLangText(9633001, QStringLiteral("Kontírozási lista"));
}

} // namespace

// Reads all turnover rows of one document, booked and staged, and lays them out with totals,
// signature lines and, where there are any, the VAT records. The result belongs to the caller and
// is null for an unknown kind. A known kind without rows still gives a report, with the footer but
// no lines.
std::unique_ptr<qiro::report::TZBandReport> BuildPostingList(const QString &kind, const QString &documentId)
{
    const char *column = documentColumn(kind);
    if (!column)
        return nullptr;
    // One half per store: the booked turnover rows first, then the staged ones; the notes
    // of the document's head by the row's kind, from the head of the same store.
    auto half = [column](const QString &prefix, const char *status, int order) {
        // An empty prefix reads the booked tables and "tmp_" the staged ones, so both halves must
        // have the same columns in the same order to fit the union. The debit account goes into
        // t_fkv_szam and the credit account into k_fkv_szam, with a blank in the other one.
        // Without a currency code the currency value becomes 0, which later prints as an empty
        // cell. Rows with kit_javit or ki_javit set are left out. The notes of kind "V" are looked
        // up for booked rows only; the staged half puts a blank there.
        return QStringLiteral(
                   "select %3 ord, f.kont_id, nvl(f.t_szlafej_iktatszam, f.kont_bizszam) kont_bizszam, "
                   "case when f.kont_t_k = 'T' then f.dim1_kont_fkv_szam else ' ' end t_fkv_szam, "
                   "case when f.kont_t_k = 'T' then ' ' else f.dim1_kont_fkv_szam end k_fkv_szam, "
                   "f.kont_osszeg, f.kont_megjegyzes, f.variable_symbol, "
                   "(select c.k_ktg_rovidnev from k_koltseghely c where c.k_ktg_id = f.dim3_k_ktg_id) ktg, "
                   "(select g.k_gkmarka_id || ' ' || nvl(paramsname('K_GK_MARKA', 1, g.k_gkmarka_id), "
                   "g.k_gkmarka_megnev) from k_gk_marka g where g.k_gkmarka_id = f.dim14_k_gkmarka_id) gk, "
                   "(select a.knyvcim_nev from konyvelesi_cimek a where a.knyvcim_id = f.dim9_knyvcim_id) knyvcim_nev, "
                   "f.dim2_kont_datum, f.kont_kontirdat, "
                   "(select u.k_ugyi_nev from k_ugyintezok u where u.k_ugyi_id = f.dim7_k_ugyi_id) ugyi, "
                   "(select u.k_ugyi_nev from k_ugyintezok u where u.k_ugyi_id = f.k_ugyi_id_kontirozo) kont, "
                   "case when nvl(f.iso_code, ' ') = ' ' then ' ' else f.iso_code end iso_code, f.rate, "
                   "case when nvl(f.iso_code, ' ') = ' ' then 0 else nvl(f.curr_value, 0) end curr_value, "
                   "case f.bizonylattipus "
                   "when 'S' then (select h.t_szlafej_megjegyzes1 from %1talca_szamla_fej h where h.t_szlafej_id = f.t_szlafej_id) "
                   "when 'E' then (select h.t_egyebfej_megjegyzes1 from %1talca_egyeb_fej h where h.t_egyebfej_id = f.t_egyebfej_id) "
                   "when 'L' then (select h.t_befej_megjegyzes1 from %1talca_belsobiz_fej h where h.t_befej_id = f.t_befej_id) "
                   "when 'V' then %4 "
                   "when 'P' then (select h.t_ptarfej_megjegyzes from %1talca_penztar_fej h where h.t_ptarfej_id = f.t_ptarfej_id) "
                   "else ' ' end megjegyzes1, "
                   "case f.bizonylattipus "
                   "when 'S' then (select h.t_szlafej_megjegyzes2 from %1talca_szamla_fej h where h.t_szlafej_id = f.t_szlafej_id) "
                   "when 'E' then (select h.t_egyebfej_megjegyzes2 from %1talca_egyeb_fej h where h.t_egyebfej_id = f.t_egyebfej_id) "
                   "when 'L' then (select h.t_befej_megjegyzes2 from %1talca_belsobiz_fej h where h.t_befej_id = f.t_befej_id) "
                   "when 'V' then %5 "
                   "else ' ' end megjegyzes2, "
                   ":%6 status from %1fkv_forgalom f where f.%2 = :pid and f.kit_javit is null and f.ki_javit is null")
            .arg(prefix, QLatin1String(column), QString::number(order),
                 prefix.isEmpty() ? QStringLiteral("(select h.megjegyzes1 from k_vegyes_fej h where h.k_vegyes_fejid = "
                                                   "f.k_vegyes_fejid)")
                                  : QStringLiteral("' '"),
                 prefix.isEmpty() ? QStringLiteral("(select h.megjegyzes2 from k_vegyes_fej h where h.k_vegyes_fejid = "
                                                   "f.k_vegyes_fejid)")
                                  : QStringLiteral("' '"),
                 QLatin1String(status));
    };
    // The order by ord keeps the booked rows ahead of the staged ones, and kont_id settles the
    // order within a day. The head fields rely on this, since they are taken from the first row.
    auto rows = accountingQuery(QStringLiteral("select * from (") + half(QString(), "booked", 1) +
                                QStringLiteral(" union all ") + half(QStringLiteral("tmp_"), "unbooked", 2) +
                                QStringLiteral(") order by ord, dim2_kont_datum, kont_id"));
    SetPostingQueryParam(*rows, QStringLiteral("pid"), documentId);
    // The translated status words are bound as parameters, so a quote in a translation cannot
    // break the statement.
    SetPostingQueryParam(*rows, QStringLiteral("booked"), GetLangText(1003304, QStringLiteral("Könyvelt")));
    SetPostingQueryParam(*rows, QStringLiteral("unbooked"), GetLangText(1003305, QStringLiteral("Nem könyvelt")));
    rows->Open();

    // The VAT records exist for invoices, cash documents and own documents only.
    std::unique_ptr<TZRpcClientDBQuery> vat;
    // For the other kinds vat stays null, which the later test reads as no VAT section.
    if (kind == QLatin1String("S") || kind == QLatin1String("P") || kind == QLatin1String("V")) {
        auto vatHalf = [column](const QString &prefix) {
            // The join to the turnover rows is what limits the VAT records to this document. The
            // invoice head is joined loosely, because a record without one must still appear; its
            // VAT date then falls back to k_date. With an invoice head, direction 1 takes
            // t_szlafej_afadat and the others t_szlafej_iktatdat.
            return QStringLiteral(
                       "select a.kod afa_code, v.afa_tip, v.biz_szam, a.k_afakod_id, "
                       "nvl(paramsname('K_AFAKODOK', 1, a.k_afakod_id), a.k_afakod_megnevezes) afakod, "
                       "a.k_afakod_erteke taxrate, v.adoszam, v.eu_adosz, v.k_date, "
                       "nvl(case when v.afa_irany = 1 then h.t_szlafej_afadat else h.t_szlafej_iktatdat end, v.k_date) "
                       "szlafej_iktatdat, v.netto, v.vat from %1vat_list_rec_item v "
                       "join %1fkv_forgalom f on f.kont_id = v.kont_id "
                       "left join k_afakodok a on a.k_afakod_id = v.k_afakod_id "
                       "left join %1talca_szamla_fej h on h.t_szlafej_id = f.t_szlafej_id where f.%2 = :pid")
                .arg(prefix, QLatin1String(column));
        };
        // Sums base and tax per VAT code and type over both stores. The halves are joined with
        // union all because two records may agree in every selected column, and a plain union
        // would drop one of them from the sums. The date goes through max so that different dates
        // do not split a group. k_afakod_id is grouped but not selected, which keeps codes with
        // the same text apart.
        vat = accountingQuery(
            QStringLiteral("select afa_code, afa_tip, biz_szam, afakod, taxrate, adoszam, eu_adosz, k_date, "
                           "max(szlafej_iktatdat) szlafej_iktatdat, sum(netto) netto, sum(vat) vat from (") +
            vatHalf(QString()) + QStringLiteral(" union all ") + vatHalf(QStringLiteral("tmp_")) +
            QStringLiteral(") group by afa_code, afa_tip, biz_szam, k_afakod_id, afakod, taxrate, adoszam, eu_adosz, "
                           "k_date order by afa_code, afa_tip"));
        SetPostingQueryParam(*vat, QStringLiteral("pid"), documentId);
        vat->Open();
    }

    // The head fields come from the first row.
    rows->First();
    // Copies of the fields the header shows, since the row loop moves the cursor and the query
    // ends with this function. In a document with rows in both stores the first row is a booked
    // one, so the header shows the booked status.
    struct THead
    {
        QString ugyi, kont, date, posted, customer, memo1, memo2, number, status;
    } head{PostingFieldText(rows.get(), QStringLiteral("ugyi")),
           PostingFieldText(rows.get(), QStringLiteral("kont")),
           dateText(rows.get(), QStringLiteral("dim2_kont_datum")),
           dateText(rows.get(), QStringLiteral("kont_kontirdat")),
           PostingFieldText(rows.get(), QStringLiteral("knyvcim_nev")),
           PostingFieldText(rows.get(), QStringLiteral("megjegyzes1")).trimmed(),
           PostingFieldText(rows.get(), QStringLiteral("megjegyzes2")).trimmed(),
           PostingFieldText(rows.get(), QStringLiteral("kont_bizszam")),
           PostingFieldText(rows.get(), QStringLiteral("status"))};

    // The entries must stand in the order of the texts built for each row. The array is static, so
    // the header function can still read it after this function has returned.
    static const TColumn columns[] = {{"kont_date", 0, 62, false},     {"T", 64, 58, false},
                                      {"K", 124, 58, false},           {"costcover", 184, 56, false},
                                      {"Megnevezes", 242, 190, false}, {"variable symbol", 434, 72, false},
                                      {"Osszeg", 508, 88, true},       {"Deviza", 598, 36, false},
                                      {"Deviza összeg", 636, 82, true}};
    QList<TBand> bands;
    // Both sums run over the debit and the credit rows alike. An amount of 1000 posted to both
    // sides adds up to 2000, and the footer halves it back to 1000.
    double total = 0, currencyTotal = 0;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const double amount = PostingFieldValue(rows.get(), QStringLiteral("kont_osszeg")).toDouble();
        const double currency = PostingFieldValue(rows.get(), QStringLiteral("curr_value")).toDouble();
        total += amount;
        currencyTotal += currency;
        const QString texts[] = {dateText(rows.get(), QStringLiteral("dim2_kont_datum")),
                                 PostingFieldText(rows.get(), QStringLiteral("t_fkv_szam")).trimmed(),
                                 PostingFieldText(rows.get(), QStringLiteral("k_fkv_szam")).trimmed(),
                                 PostingFieldText(rows.get(), QStringLiteral("ktg")),
                                 PostingFieldText(rows.get(), QStringLiteral("kont_megjegyzes")),
                                 PostingFieldText(rows.get(), QStringLiteral("variable_symbol")),
                                 amountText(amount),
                                 PostingFieldText(rows.get(), QStringLiteral("iso_code")).trimmed(),
                                 currency == 0 ? QString() : amountText(currency)};
        bands << columnLine(columns, texts);
    }
    // Every amount stands once on each side, so half the sums are the document's total.
    TBand footer;
    // The totals use the positions of the amount columns, 508 and 636, and have to move with them.
    // The two signature captions stand three lines lower, at 4 + 45 = 49, which leaves room for
    // signing above them.
    footer.elements << TextElement(QRect(0, 4, 400, kLine), QStringLiteral("Összesen:"), 8, true)
                    << TextElement(QRect(508, 4, 88, kLine), amountText(total / 2), 8, true, 1)
                    << TextElement(QRect(636, 4, 82, kLine), currencyTotal == 0 ? QString() : amountText(currencyTotal / 2),
                                   8, true, 1)
                    << TextElement(QRect(60, 4 + 3 * kLine, 200, kLine), QStringLiteral("Lekönyvelte"), 8, false, 2)
                    << TextElement(QRect(440, 4 + 3 * kLine, 200, kLine), QStringLiteral("Elfogadta"), 8, false, 2);
    qiro::report::TBandElement rule;
    rule.kind = qiro::report::TBandElement::Line;
    rule.rect = QRect(0, 1, kWidth, 1);
    footer.elements << rule;
    // The height is set by hand and must cover the lowest element: the signature line ends at 64
    // and the band is 75 high.
    footer.height = 5 * kLine;
    bands << footer;

    // The VAT section is added only when there are records, so its heading does not stand over an
    // empty table. Its document number, tax numbers and dates come from the first record, the
    // table below from all of them.
    if (vat && !vat->IsEmpty()) {
        vat->First();
        TBand vatHead;
        vatHead.elements
            << TextElement(QRect(0, 4, kWidth, kLine), QStringLiteral("VAT summary"), 9, true)
            << TextElement(QRect(0, 4 + kLine, 350, kLine),
                           QStringLiteral("Document number: ") + PostingFieldText(vat.get(), QStringLiteral("biz_szam")), 8)
            << TextElement(QRect(360, 4 + kLine, 358, kLine),
                           QStringLiteral("VAT no: ") + PostingFieldText(vat.get(), QStringLiteral("adoszam")), 8)
            << TextElement(QRect(0, 4 + 2 * kLine, 350, kLine),
                           QStringLiteral("EU VAT no: ") + PostingFieldText(vat.get(), QStringLiteral("eu_adosz")), 8)
            << TextElement(QRect(0, 4 + 3 * kLine, 350, kLine),
                           QStringLiteral("Date arrival: ") + dateText(vat.get(), QStringLiteral("k_date")), 8)
            << TextElement(QRect(360, 4 + 3 * kLine, 358, kLine),
                           QStringLiteral("VAT date: ") + dateText(vat.get(), QStringLiteral("szlafej_iktatdat")), 8);
        // The widths and order belong to the texts of the VAT rows below. These captions are read
        // as Latin-1, which is enough for plain ASCII; an accented one would need the UTF-8
        // reading used for the posting columns.
        static const TColumn vatColumns[] = {{"AFA code", 0, 80, false},   {"TAX code", 82, 220, false},
                                             {"VAT base", 304, 110, true}, {"VAT value", 416, 110, true},
                                             {"VAT row", 530, 188, false}};
        for (const TColumn &c : vatColumns)
            vatHead.elements << TextElement(QRect(c.left, 4 + 5 * kLine, c.width, kLine), QLatin1String(c.caption), 8,
                                            true, c.right ? 1 : 0);
        // The caption line starts at 4 + 75 = 79 and is 15 high, so the band ends exactly under it
        // at 94 and the rows follow without a gap.
        vatHead.height = 4 + 6 * kLine;
        bands << vatHead;
        for (vat->First(); !vat->Eof(); vat->Next()) {
            const QString texts[] = {PostingFieldText(vat.get(), QStringLiteral("afa_code")),
                                     PostingFieldText(vat.get(), QStringLiteral("afakod")),
                                     amountText(PostingFieldValue(vat.get(), QStringLiteral("netto")).toDouble()),
                                     amountText(PostingFieldValue(vat.get(), QStringLiteral("vat")).toDouble()),
                                     PostingFieldText(vat.get(), QStringLiteral("afa_tip"))};
            bands << columnLine(vatColumns, texts);
        }
    }

    auto report = std::make_unique<qiro::report::TZBandReport>();
    qiro::report::SetReportBands(*report, bands);
    // The values from here to the title are read before the header function is made, because it
    // captures them by value and runs after this function has ended.
    const TCompanyHead company = companyHead();
    const QString printed = qiro::ShortDateText(qiro::ClockToday());
    const QString lister = listerName();
    const QString title = postingListTitle();
    // Draws the top of a page, from the title through the company and document fields to the
    // column captions. It must capture by copy: a reference to a local would dangle once the
    // report is returned. The page number comes in counted from 0 and is printed from 1.
    report->PageHeader = [=](TBand &band, int page, int) {
        band.elements << TextElement(QRect(0, 0, kWidth, kLine + 6), title, 12, true, 2);
        int top = addCompany(band, company, kLine + 8);
        band.elements << TextElement(QRect(420, kLine + 8, 130, kLine),
                                     QStringLiteral("Nyomtatás dátuma: ") + printed, 8)
                      << TextElement(QRect(420, 2 * kLine + 8, 130, kLine),
                                     QStringLiteral("Oldal: ") + QString::number(page + 1), 8);
        // The document fields start below whichever block reaches lower. The minimum of 68 clears
        // the page number line, which ends at 53, and the 60 high space of the logo; five company
        // lines reach 23 + 75 = 98 and push the fields down to 102.
        top = qMax(top, 4 * kLine + 8) + 4;
        const QPair<QString, QString> fields[] = {
            {QStringLiteral("rögzítő"), head.ugyi},           {QStringLiteral("Listázó"), lister},
            {QStringLiteral("könyvelő"), head.kont},          {QStringLiteral("Datum"), head.date},
            {QStringLiteral("Könyvelési dátum:"), head.posted}, {QStringLiteral("Customer"), head.customer},
            {QStringLiteral("Memo"), QStringList{head.memo1, head.memo2}.join(QLatin1Char(' ')).trimmed()},
            {QStringLiteral("Bizonylatszám:"), head.number},  {QStringLiteral("status"), head.status}};
        int i = 0;
        // Lays the fields out in two columns, at 0 and 360; the height moves on only after the
        // right-hand one.
        for (const auto &f : fields) {
            const int left = (i % 2) * 360;
            band.elements << TextElement(QRect(left, top, 100, kLine), f.first, 8, true)
                          << TextElement(QRect(left + 102, top, 256, kLine), f.second, 8);
            if (i % 2 == 1)
                top += kLine;
            ++i;
        }
        // With nine fields the loop moves down four times and the last one stands alone on the
        // left, so this step closes its line and adds a gap of 6. With an even number of fields
        // the same step would leave an empty line.
        top += kLine + 6;
        for (const TColumn &c : columns)
            band.elements << TextElement(QRect(c.left, top, c.width, kLine), QString::fromUtf8(c.caption), 7, true,
                                         c.right ? 1 : 0);
        // The height depends on the number of company lines, so it can be set only now, after the
        // last element is placed.
        band.height = top + kLine + 4;
    };
    return report;
}

// An unknown document kind gives no report, and then nothing is shown.
void PrintPostingList(QWidget *owner, const QString &kind, const QString &documentId, bool directPrint)
{
    std::unique_ptr<qiro::report::TZBandReport> report = BuildPostingList(kind, documentId);
    if (report)
        showReport(owner, *report, directPrint, postingListTitle());
}

// Lists the items of one miscellaneous document, each on a line with its debit and credit account.
// It reads the booked turnover table only and never returns null. The caller owns the result.
std::unique_ptr<qiro::report::TZBandReport> BuildMiscDocumentSheet(const QString &number, const QString &headId)
{
    QString shownNumber = number;
    // A caller may know only the head id; a blank number is then looked up from the head, as the
    // subtitle needs it.
    if (shownNumber.trimmed().isEmpty()) {
        auto n = accountingQuery(QStringLiteral("select sorszam from k_vegyes_fej where k_vegyes_fejid = :pheadid"));
        SetPostingQueryParam(*n, QStringLiteral("pheadid"), headId);
        n->Open();
        shownNumber = PostingFieldText(n.get(), QStringLiteral("sorszam"));
    }
    // Each row of the document with its debit and credit turnover row.
    auto rows = accountingQuery(QStringLiteral(
        "select t.k_vegyes_torzsid, t.megjegyzes, ft.dim1_kont_fkv_szam t_szam, fk.dim1_kont_fkv_szam k_szam, "
        "ft.kont_osszeg, ft.dim2_kont_datum from k_vegyes_torzs t "
        "join fkv_forgalom ft on ft.k_vegyes_torzsid = t.k_vegyes_torzsid and ft.kont_t_k = 'T' and "
        "nvl(ft.bizonylattipus, ' ') <> 'N' and ft.ki_javit is null and ft.kit_javit is null "
        "join fkv_forgalom fk on fk.k_vegyes_torzsid = t.k_vegyes_torzsid and fk.kont_t_k = 'K' and "
        "nvl(fk.bizonylattipus, ' ') <> 'N' and fk.ki_javit is null and fk.kit_javit is null "
        "where t.k_vegyes_fejid = :pheadid order by ft.dim2_kont_datum, t.k_vegyes_torzsid"));
    SetPostingQueryParam(*rows, QStringLiteral("pheadid"), headId);
    rows->Open();
    QList<TBand> bands;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        TBand line;
        line.height = kLine;
        line.elements << TextElement(QRect(0, 0, 80, kLine), dateText(rows.get(), QStringLiteral("dim2_kont_datum")), 8)
                      << TextElement(QRect(82, 0, 160, kLine),
                                     PostingFieldText(rows.get(), QStringLiteral("t_szam")).trimmed() +
                                         QStringLiteral(" - ") +
                                         PostingFieldText(rows.get(), QStringLiteral("k_szam")).trimmed(),
                                     8)
                      << TextElement(QRect(244, 0, 360, kLine), PostingFieldText(rows.get(), QStringLiteral("megjegyzes")), 8)
                      << TextElement(QRect(606, 0, 112, kLine),
                                     amountText(PostingFieldValue(rows.get(), QStringLiteral("kont_osszeg")).toDouble()),
                                     8, false, 1);
        bands << line;
    }
    auto report = std::make_unique<qiro::report::TZBandReport>();
    qiro::report::SetReportBands(*report, bands);
    const TCompanyHead company = companyHead();
    const QString printed = qiro::ShortDateText(qiro::ClockToday());
    const QString lister = listerName();
    const QString title = GetLangText(9200338, QStringLiteral("Vegyes bizonylat reszletezo"));
    const QString subtitle = FormatB(GetLangText(9200339, QStringLiteral("%s szamu vegyes bizonylat")), {shownNumber});
    // Runs when a page is drawn, so it too works on copies. The subtitle takes an extra line here,
    // which is why the company block starts at 2 * 15 + 12 = 42 and not at 23 as in the posting
    // list.
    report->PageHeader = [=](TBand &band, int page, int) {
        band.elements << TextElement(QRect(0, 0, kWidth, kLine + 6), title, 12, true, 2)
                      << TextElement(QRect(0, kLine + 8, kWidth, kLine), subtitle, 10, true, 2);
        int top = addCompany(band, company, 2 * kLine + 12);
        band.elements << TextElement(QRect(420, 2 * kLine + 12, 130, kLine),
                                     QStringLiteral("Nyomtatás dátuma: ") + printed, 8)
                      << TextElement(QRect(420, 3 * kLine + 12, 130, kLine),
                                     QStringLiteral("Oldal: ") + QString::number(page + 1), 8)
                      << TextElement(QRect(420, 4 * kLine + 12, 130, kLine), QStringLiteral("Listázó: ") + lister, 8);
        // Three lines stand on the right here, date, page and clerk, ending at 87, so the captions
        // start at 95 or lower when the company block is longer.
        top = qMax(top, 5 * kLine + 12) + 8;
        // The caption positions repeat those of the row texts above by hand; a column moved in one
        // place has to be moved in the other.
        band.elements << TextElement(QRect(0, top, 80, kLine), QStringLiteral("Datum"), 8, true)
                      << TextElement(QRect(82, top, 160, kLine), QStringLiteral("T - K"), 8, true)
                      << TextElement(QRect(244, top, 360, kLine), QStringLiteral("Megnevezes"), 8, true)
                      << TextElement(QRect(606, top, 112, kLine), QStringLiteral("Osszeg"), 8, true, 1);
        band.height = top + kLine + 4;
    };
    return report;
}

void PrintMiscDocument(QWidget *owner, const QString &number, const QString &headId)
{
    std::unique_ptr<qiro::report::TZBandReport> report = BuildMiscDocumentSheet(number, headId);
    // No null test is needed, as the sheet is built for any head id. The chooser is asked for
    // without a direct print.
    showReport(owner, *report, false, GetLangText(9200338, QStringLiteral("Vegyes bizonylat reszletezo")));
}

// Has to run before the slots are first used. Running it again only assigns the same functions
// once more.
void RegisterPostingPrints()
{
    // The slot takes no direct print flag, so the wrapper fixes it to false and a print asked for
    // through the slot goes through the chooser. PrintMiscDocument needs no wrapper.
    TAccountingServices::PrintPostingListSlot() = [](QWidget *owner, const QString &kind, const QString &id) {
        PrintPostingList(owner, kind, id, false);
    };
    TAccountingServices::PrintMiscDocumentSlot() = &PrintMiscDocument;
}
