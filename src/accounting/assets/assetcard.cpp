// The asset card: one asset as of a day with its values, its depreciation keys, every
// movement with the increases, decreases and balances of gross value and of accounting
// and tax depreciation, and (when asked) its accessories; printed through the report
// engine's print dialog (preview, printer, PDF).

#include "accounting/assets/assetregister.h"
#include "accounting/assets/assetwidgets.h"

#include "accounting/core/kmglobals.h"
#include "accounting/data/kmappserver.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"

#include <QLocale>

using namespace assetui;
using qiro::report::TBand;
using qiro::report::TextElement;

namespace {

// The layout below works in these units, and the columns are placed by hand. kWidth is the right
// edge that the last column of the card's widest rows reaches: 654 + 64 for the tax net value, 540
// + 178 for the technical data heading, 468 + 250 for the page header's right block. Widening one
// column means moving its neighbours too.
constexpr int kLine = 13;
constexpr int kWidth = 718;

QString amountText(const QVariant &v, int decimals = 0)
{
    return QLocale(QLocale::Hungarian).toString(v.toDouble(), 'f', decimals);
}

// Only the first ten characters are parsed, so a timestamp such as "2024-03-05T00:00:00" gives its
// day. Null, empty or otherwise unreadable input gives an empty string, which leaves the cell
// blank on the card.
QString dayText(const QVariant &v)
{
    const QString t = v.toString();
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    return d.isValid() ? qiro::ShortDateText(d) : QString();
}

// A row of up to three captioned values.
TBand captionedRow(const QList<QPair<QString, QString>> &cells)
{
    // Each cell takes 240 units: a bold caption of 110, a gap of 2, the value of 126 and another
    // gap of 2. The third cell starts at 480 and its value ends at 480 + 112 + 126 = 718, exactly
    // kWidth, so a fourth cell would start beyond the printable width.
    TBand band;
    band.height = kLine + 2;
    int left = 0;
    for (const auto &[caption, value] : cells) {
        band.elements << TextElement(QRect(left, 0, 110, kLine), caption + u':', 8, true)
                      << TextElement(QRect(left + 112, 0, 126, kLine), value, 8);
        left += 240;
    }
    return band;
}

// Each tuple is left edge, width, text and whether the text is right aligned. Nothing here checks
// for overlap or for kWidth; the callers keep heading and data rows aligned by giving both the
// same left edges and widths.
TBand textRow(const QList<std::tuple<int, int, QString, bool>> &cells, bool bold = false)
{
    TBand band;
    band.height = kLine + 1;
    for (const auto &[left, width, text, right] : cells)
        band.elements << TextElement(QRect(left, 0, width, kLine), text, 7, bold, right ? 1 : 0);
    return band;
}

// The placeholders are filled by assetValueSums, and the aliases tell their roles: %1 is the gross
// value, %2 and %3 the accumulated accounting and tax depreciation, %4 and %5 the yearly ones.
// Both net values are the gross less the matching accumulated sum. The site, group and movement
// tables are inner joined, so an asset without a movement returns no row and gets no card. The
// group's name falls back to its own megnev when the user's language has no translation.
QString headSql()
{
    return assetValueSums(QStringLiteral(
        "select te.azonosito AZONOSITO, te.megnevezes MEGNEVEZES, nvl(cp.description, tcs.megnev) CSNEV, "
        "te.ebrutto EBRUTTO, %1 BRUTTO, %1 - %2 NETTO, %1 - %3 TNETTO, %4 EVESECS, %5 TEVESECS, %2 "
        "HALMECS, %3 THALMECS, "
        "nvl(te.fejl_tartertek, 0) FEJL_TARTERTEK, te.fejl_tarttol FEJL_TARTTOL, te.fejl_tartig FEJL_TARTIG, "
        "te.leltszam LELTSZAM, te.gyari_szam GYARI_SZAM, te.itj_bto ITJ_BTO, te.garancia_v GARANCIA_V, "
        "nvl(te.maradvert, 0) MARADVERT, te.megjegyzes MEGJEGYZES, kt.nev TELEPNEV, tcs.tfokonyv FKV_SZAM "
        "from targyi_eszk te join k_telephely kt on kt.telephely = te.telep join targyi_eszk_csop tcs on "
        "tcs.id = te.csoport join targyi_forg tf on tf.targyi_id = te.id join targyi_mozg tm on tm.id = "
        "tf.mozgaskod left join params_name cp on cp.table_id = 'TARGYI_ESZK_CSOP' and cp.lang_id = :plang "
        "and cp.record_id = tcs.id where te.id = :pid group by te.id"));
}

// A value split by the kind's sign: "+" or none is an increase, anything else a decrease.
QString splitSql(const char *column, const char *sign, bool increase)
{
    // The column is the amount on the movement row (tf), the sign a column of the movement kind
    // (tm). Called with "ertek", "brutto" and false, it gives: case when nvl(tm.brutto, '+') = '+'
    // then 0 else nvl(tf.ertek, 0) end. A stored 500 of a "-" kind therefore shows 0 as increase
    // and 500 as decrease; the decrease keeps the stored sign and is not negated.
    return QStringLiteral("case when nvl(tm.%1, '+') = '+' then %2 else %3 end")
        .arg(QLatin1String(sign),
             increase ? QStringLiteral("nvl(tf.%1, 0)").arg(QLatin1String(column)) : QStringLiteral("0"),
             increase ? QStringLiteral("0") : QStringLiteral("nvl(tf.%1, 0)").arg(QLatin1String(column)));
}

} // namespace

// Returns false when the asset has no head row, without a message, and when a query throws, after
// showing the error. In all other cases it returns true, whatever the user then does in the print
// dialog.
bool PrintAssetCard(QWidget *owner, qint64 assetId, QChar mode, bool accessories, const QString &dateText)
{
    // The date may come as "2024.05.31" or as "2024-05-31"; text after the tenth character is
    // ignored.
    QDate day = QDate::fromString(dateText.left(10), QStringLiteral("yyyy.MM.dd"));
    if (!day.isValid())
        day = QDate::fromString(dateText.left(10), Qt::ISODate);
    // An unreadable or empty date is not an error: the head is then asked for as of the server's
    // day, while the movement list is left unlimited. That is why the flag is kept apart from the
    // day, which is filled in either case.
    const bool dated = day.isValid();
    if (!dated)
        day = KMGetServerDate().date();
    // The order matters: the movement query picks its parameters from this list by position, 0 for
    // the asset, 2 for the day and 3 for the language. It takes the day only when its text
    // contains :pdat, so inserting an entry in front of these would bind wrong values.
    const QList<QPair<QString, QVariant>> params{{QStringLiteral("pid"), assetId},
                                                 {QStringLiteral("pev"), KMGlobals().workingYear},
                                                 {QStringLiteral("pdat"), QDateTime(day, QTime(0, 0))},
                                                 {QStringLiteral("plang"), RegisterLanguageId()}};
    QVariantMap head;
    // The keys are read whole, whatever the card's day. Movements of a dated card stop at that
    // day, but those with no datumig are kept, and they come in id order, not in date order. The
    // accessories list stays empty unless it was asked for.
    QList<QVariantMap> keys, movements, parts;
    // All reading is done before any band is built, so a failing query leaves no half-made card to
    // print.
    try {
        head = RegisterQueryRow(headSql(), params);
        // The head decides whether there is a card at all, so the remaining queries are not run
        // for an asset it does not find.
        if (head.isEmpty())
            return false;
        keys = RegisterQueryRows(
            QStringLiteral("select kulcs KULCS, torvkulcs TORVKULCS, mikortol MIKORTOL, lej_datum "
                           "LEJ_DATUM, torvlej_datum TORVLEJ_DATUM from targyi_kulcsok where "
                           "targyi_id = :pid order by mikortol, id"),
            {{QStringLiteral("pid"), assetId}});
        // The balances after each movement are the values the movement row keeps.
        movements = RegisterQueryRows(
            QStringLiteral("select nvl(p.description, tm.megnev) MM, tf.datumig DATUMIG, ") +
                splitSql("ertek", "brutto", true) + QStringLiteral(" ERTEK, ") +
                splitSql("ertek", "brutto", false) + QStringLiteral(" NERTEK, ") +
                splitSql("ertekcsokk", "halmertekcsokk", true) + QStringLiteral(" ERTEKCSOKK, ") +
                splitSql("ertekcsokk", "halmertekcsokk", false) + QStringLiteral(" NERTEKCSOKK, ") +
                splitSql("tertekcsokk", "thalmertekcsokk", true) + QStringLiteral(" TERTEKCSOKK, ") +
                splitSql("tertekcsokk", "thalmertekcsokk", false) +
                QStringLiteral(" NTERTEKCSOKK, nvl(tf.brutto, 0) BRUTTO, nvl(tf.halmertekcsokk, 0) HECS, "
                               "nvl(tf.thalmertekcsokk, "
                               "0) THECS, nvl(tf.netto, 0) NETTO, nvl(tf.tnetto, 0) TNETTO from targyi_forg "
                               "tf join targyi_mozg "
                               "tm on tm.id = tf.mozgaskod left join params_name p on p.table_id = "
                               "'TARGYI_MOZG' and p.lang_id "
                               "= :plang and p.record_id = tm.id where tf.targyi_id = :pid") +
                (dated ? QStringLiteral(" and (tf.datumig is null or tf.datumig <= :pdat)") : QString()) +
                QStringLiteral(" order by tf.id"),
            dated ? QList<QPair<QString, QVariant>>{params.at(0), params.at(2), params.at(3)}
                  : QList<QPair<QString, QVariant>>{params.at(0), params.at(3)});
        // Accessories carry no date condition, so a card for an earlier day lists the same ones as
        // today's card.
        if (accessories)
            parts = RegisterQueryRows(
                QStringLiteral("select sorszam SORSZAM, megnevezes MEGNEVEZES, biz_szam BIZ_SZAM, "
                               "ertek ERTEK, muszaki_adatok MUSZAKI_ADATOK from targyi_tartozek "
                               "where targyi_id = :pid and torolve = 6 order by sorszam, id"),
                {{QStringLiteral("pid"), assetId}});
    } catch (const std::exception &e) {
        ShowRegisterError(owner, e);
        return false;
    }
    // The names must match the upper-case aliases in headSql. A name that is not there gives an
    // invalid value, which prints as an empty text or as 0 and raises no error.
    const auto v = [&head](const char *f) { return head.value(QString::fromLatin1(f)); };
    // The bands are appended in the order in which they are to appear on the card.
    QList<TBand> bands;
    bands << captionedRow({{tr9(9637030, "Azonositó"), v("AZONOSITO").toString()},
                           {tr9(9000893, "Csoport"), v("CSNEV").toString()}})
          << captionedRow({{tr9(9000032, "Megnevezés"), v("MEGNEVEZES").toString()}})
          << captionedRow({{tr9(9000914, "Brutto"), amountText(v("BRUTTO"))},
                           {tr9(9000919, "Nettó"), amountText(v("NETTO"))},
                           {tr9(9637031, "Adótörvény sz. nettó"), amountText(v("TNETTO"))}})
          << captionedRow({{tr9(9637032, "Eredeti bruttó"), amountText(v("EBRUTTO"))},
                           {tr9(9001017, "Éves écs."), amountText(v("EVESECS"))},
                           {tr9(9637033, "Adótörvény sz. éves écs."), amountText(v("TEVESECS"))}})
          << captionedRow({{tr9(9000967, "Maradványérték"), amountText(v("MARADVERT"))},
                           {tr9(9637034, "Halmozott écs."), amountText(v("HALMECS"))},
                           {tr9(9637035, "Adótörvény sz. halm. écs."), amountText(v("THALMECS"))}})
          << captionedRow({{tr9(9637036, "Leltári szám"), v("LELTSZAM").toString()},
                           {tr9(9000897, "Gyári szám"), v("GYARI_SZAM").toString()},
                           {tr9(9637037, "VTSZ-BTO"), v("ITJ_BTO").toString()}})
          << captionedRow({{tr9(9637038, "Garancia vége"), dayText(v("GARANCIA_V"))},
                           {tr9(9637039, "Telephely"), v("TELEPNEV").toString()},
                           {tr9(9637021, "Főkönyvi szám"), v("FKV_SZAM").toString()}})
          << captionedRow({{tr9(9637040, "Feljesztési tart."), amountText(v("FEJL_TARTERTEK"))},
                           {tr9(9002267, "Fejl. t. tol"), dayText(v("FEJL_TARTTOL"))},
                           {tr9(9002268, "Fejl. t. ig "), dayText(v("FEJL_TARTIG"))}})
          << captionedRow({{tr9(9637041, "Megjegyzés"), v("MEGJEGYZES").toString()}});
    // The headings are added even when the asset has no keys, so the section then shows its titles
    // alone. The column edges 0, 90, 200, 320 and 430 are repeated in the loop below and have to
    // change together with it.
    bands << textRow({{0, 300, tr9(9637042, "Leírási kulcsok"), false}}, true)
          << textRow({{0, 80, tr9(9637043, "Százalék"), true},
                      {90, 90, tr9(9637044, "Adó torvény %"), true},
                      {200, 110, tr9(9637045, "Érvényesség kezdete"), false},
                      {320, 100, tr9(9637046, "Lejárat"), false},
                      {430, 120, tr9(9637047, "Adó törvény lejárat"), false}},
                     true);
    for (const QVariantMap &k : keys)
        bands << textRow({{0, 80, amountText(k.value(QStringLiteral("KULCS")), 2), true},
                          {90, 90, amountText(k.value(QStringLiteral("TORVKULCS")), 2), true},
                          {200, 110, dayText(k.value(QStringLiteral("MIKORTOL"))), false},
                          {320, 100, dayText(k.value(QStringLiteral("LEJ_DATUM"))), false},
                          {430, 120, dayText(k.value(QStringLiteral("TORVLEJ_DATUM"))), false}});
    // Movement columns: kind, date, three groups of increase / decrease / balance, nets.
    const QString increase = tr9(9637048, "Növekedés"), decrease = tr9(9637049, "Csökkenés"),
                  balance = tr9(9637050, "Egyenleg");
    // The group titles sit above the first column of each group. A group is three columns of 52
    // units, hence 156 between the starts 120, 276 and 432.
    bands << textRow({{0, 300, tr9(9637051, "Forgalom"), false}}, true)
          << textRow({{120, 150, tr9(9000914, "Brutto"), false},
                      {276, 150, tr9(9637052, "Értékcsökkenés"), false},
                      {432, 150, tr9(9637052, "Értékcsökkenés"), false}},
                     true);
    QList<std::tuple<int, int, QString, bool>> titles{{0, 70, tr9(9000903, "Mozgás"), false},
                                                      {72, 46, tr9(9000929, "Dátumig"), false}};
    // Column i of group g starts at 120 + g * 156 + i * 52. The last one, g = 2 and i = 2, starts
    // at 536 and ends at 586, just before the net value at 588.
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 3; ++i)
            titles.append(
                {120 + g * 156 + i * 52, 50, i == 0 ? increase : (i == 1 ? decrease : balance), true});
    titles.append({588, 64, tr9(9000919, "Nettó"), true});
    titles.append({654, 64, tr9(9637053, "Adót. sz. nettó"), true});
    bands << textRow(titles, true);
    for (const QVariantMap &m : movements) {
        QList<std::tuple<int, int, QString, bool>> cells{
            {0, 70, m.value(QStringLiteral("MM")).toString(), false},
            {72, 46, dayText(m.value(QStringLiteral("DATUMIG"))), false}};
        // Rows are the groups and columns are increase, decrease and balance, in the same order as
        // the titles above. The names are the aliases of the movement query; swapping two of them
        // would print amounts under the wrong title without any error.
        const char *const fields[3][3] = {{"ERTEK", "NERTEK", "BRUTTO"},
                                          {"ERTEKCSOKK", "NERTEKCSOKK", "HECS"},
                                          {"TERTEKCSOKK", "NTERTEKCSOKK", "THECS"}};
        for (int g = 0; g < 3; ++g)
            for (int i = 0; i < 3; ++i)
                cells.append({120 + g * 156 + i * 52, 50,
                              amountText(m.value(QString::fromLatin1(fields[g][i]))), true});
        // Both net values are the ones stored on the movement row. They are not recalculated from
        // the balances printed beside them.
        cells.append({588, 64, amountText(m.value(QStringLiteral("NETTO"))), true});
        cells.append({654, 64, amountText(m.value(QStringLiteral("TNETTO"))), true});
        bands << textRow(cells);
    }
    if (accessories) {
        bands << textRow({{0, 300, tr9(9637054, "Tartozékok"), false}}, true)
              << textRow({{0, 40, tr9(9637055, "Sorsz."), false},
                          {44, 250, tr9(9000032, "Megnevezés"), false},
                          {300, 130, tr9(9637056, "Bizonylatszám"), false},
                          {436, 90, tr9(9000495, "Érték"), true},
                          {540, 178, tr9(9637057, "Műszaki adatok"), false}},
                         true);
        for (const QVariantMap &a : parts) {
            bands << textRow({{0, 40, a.value(QStringLiteral("SORSZAM")).toString(), false},
                              {44, 250, a.value(QStringLiteral("MEGNEVEZES")).toString(), false},
                              {300, 130, a.value(QStringLiteral("BIZ_SZAM")).toString(), false},
                              {436, 90, amountText(a.value(QStringLiteral("ERTEK")), 2), true}});
            // The technical data gets a row of its own, from 44 to the right edge (44 + 674 =
            // 718), because it may be long. It is left out when empty, so such an accessory takes
            // a single line.
            if (!a.value(QStringLiteral("MUSZAKI_ADATOK")).toString().isEmpty())
                bands << textRow({{44, 674, a.value(QStringLiteral("MUSZAKI_ADATOK")).toString(), false}});
        }
    }
    QStringList company;
    KMFillOwnCompanyLines(company);
    // Without a data module instance the user's name stays empty and the card still prints.
    TKMDataModule *km = TKMDataModule::Instance();
    const QString user = km ? RepFieldText(km->qryUgyintezo(), "K_UGYI_NEV").trimmed() : QString();
    // Taken once, before the report runs, so every page carries the same time.
    const QString printed = qiro::ShortDateText(qiro::ClockToday()) + u' ' +
                            qiro::ClockNow().time().toString(QStringLiteral("hh:mm"));
    qiro::report::TZBandReport report;
    qiro::report::SetReportBands(report, bands);
    // The lambda copies the company lines, the time and the user's name, so it does not depend on
    // this function's locals when the engine calls it. Pages are counted from 0 here, hence the
    // page + 1 in the text.
    report.PageHeader = [=](TBand &band, int page, int) {
        int top = 0;
        for (const QString &l : company) {
            band.elements << TextElement(QRect(0, top, 420, kLine), l, 8);
            top += kLine;
        }
        // The title goes below the taller of the two blocks. The right one always has three lines,
        // 39 units; with four company lines the title starts at 52 and ends at 71, in a band of 52
        // + 13 + 10 = 75.
        band.elements << TextElement(QRect(0, qMax(top, 3 * kLine), kWidth, kLine + 6),
                                     tr9(9200448, "Tárgyieszköz"), 12, true, 2)
                      << TextElement(QRect(468, 0, 250, kLine),
                                     tr9(1008342, "Nyomtatás dátuma") + QStringLiteral(": ") + printed, 8,
                                     false, 1)
                      << TextElement(QRect(468, kLine, 250, kLine),
                                     tr9(9637058, "Oldalszám") + QStringLiteral(": ") +
                                         QString::number(page + 1),
                                     8, false, 1)
                      << TextElement(QRect(468, 2 * kLine, 250, kLine),
                                     tr9(9637059, "Listázó") + QStringLiteral(": ") + user, 8, false, 1);
        band.height = qMax(top, 3 * kLine) + kLine + 10;
    };
    if (mode == u'P') {
        // Printed at once on the default printer; the dialog shows only where it cannot print.
        int printer = -1, printed = 0, previewed = 0, exported = 0;
        // The counters are required by the call but not read afterwards. This printed is a number
        // that hides the time text of the same name in this block only.
        ShowChoosePrinter(owner, printer, true, true, true, printed, previewed, exported, &report,
                          ExportPdf | ExportHtml | ExportXml, false, 1, QString(), QString());
    } else {
        // Any mode other than 'P' comes here, so an unknown letter does not print directly.
        PrintQuickReport(owner, &report, false);
    }
    return true;
}
