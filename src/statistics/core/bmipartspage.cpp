/*
 * Describes the thirty rows P1..P30 of the page in six tables and works out their cells from the
 * procedure's named outputs. One function gives the layout, one the output names to ask for, and
 * one turns the answers into a hash of cells, which a drawer looks up by row code and column key.
 * Nothing but these text names ties the three together, so a row renumbered or an output renamed
 * in one must follow in the others. They share no changing state and can be called in any order.
 */
#include "statistics/core/bmipartspage.h"

namespace qiro::statistics {

namespace {

// The key lists decide which cells a row prints, not which are computed: BmiPartsFigures may store
// a cell the row does not name.
const QStringList kPartsSale = {QStringLiteral("netto"), QStringLiteral("elabe"), QStringLiteral("profit")};
const QStringList kPartsCost = {QStringLiteral("elabe")};
const QStringList kPartsProfit = {QStringLiteral("profit")};

// Number 7 gives the code "P7". An empty source leaves captionSource empty, so the given caption
// stands.
TBmiRow row(int number, int id, const char *caption, const QStringList &keys = kPartsSale, const char *source = "")
{
    TBmiRow r{QStringLiteral("P%1").arg(number), QString(), id, QString::fromUtf8(caption), keys, {}};
    r.captionSource = QString::fromLatin1(source);
    return r;
}

// The cost rows get the same three headings, though each fills a single cell, which keeps the
// columns of all tables aligned.
QList<TBmiColumn> saleColumns()
{
    return {{QStringLiteral("netto"), 1003735, QStringLiteral("Árbevétel")},
            {QStringLiteral("elabe"), 1003736, QStringLiteral("Elábé")},
            {QStringLiteral("profit"), 1003737, QStringLiteral("Bruttó nyereség")}};
}

// These tables carry page 0, outside the numbered pages 1..6 of the vehicle statistics.
TBmiTable table(int id, const char *title, const QList<TBmiRow> &rows)
{
    return {0, id, QString::fromUtf8(title), saleColumns(), rows};
}

} // namespace

const QList<TBmiTable> &BmiPartsTables()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The row numbers run on across the tables and are the same ones BmiPartsFigures writes
    // as literals.
    static const QList<TBmiTable> tables = {
        table(1003725, "Közvetken értékesítés", {row(1, 1003726, "Pulton keresztüli értékesítés")}),
        table(1003727, "Viszonteladók",
              {row(2, 9940002, "Ford kereskedők", kPartsSale, "dealer:F"), row(3, 9940003, "Alkereskedők", kPartsSale, "dealer:A"),
               row(4, 9940004, "Független viszonteladók", kPartsSale, "dealer:V"),
               row(5, 9940005, "Saját külső üzlet", kPartsSale, "dealer:K"),
               row(6, 1003738, "Közvetken értékesítés Összesen")}),
        table(1003728, "Szerelő Műhelyen Keresztüli Értékesítés",
              {row(7, 9940006, "Revízió / javítás", kPartsSale, "bmi:12"),
               row(8, 9940007, "Reklámakciós javítás", kPartsSale, "bmi:3"), row(9, 1003729, "Garanciális javítások"),
               row(10, 1003730, "Belső elszámolású javítások"),
               row(11, 1003728, "Szerelő Műhelyen Keresztüli Értékesítés")}),
        table(1003731, "Karosszéria Műhelyen Keresztüli Értékesítés",
              {row(12, 1003732, "Biztosítós / Kiszámlázott javítások"), row(13, 1003729, "Garanciális javítások"),
               row(14, 1003730, "Belső elszámolású javítások"),
               row(15, 1003731, "Karosszéria Műhelyen Keresztüli Értékesítés")}),
        table(1003733, "Egyéb Értékesítés",
              {row(16, 9940008, "Gumiabroncsok", kPartsSale, "group:G"), row(17, 9940009, "Olajok", kPartsSale, "group:O"),
               row(18, 1003734, "Gépkocsi tartozékok"), row(19, 1003740, "Egyéb Értékesítés Összesen"),
               row(20, 1003739, "Alkatrész Értékesítés Összesen")}),
        table(1003791, "Közvetlen költségek",
              {row(21, 1011263, "Alkatrészek megosztott árrése", kPartsCost), row(22, 1008488, "Reklám költségek", kPartsCost),
               row(23, 1003795, "Kiszállítási költségek vevőknek", kPartsCost),
               row(24, 1003793, "Gépezet karbantartási költségek", kPartsCost),
               row(25, 1008492, "Váll.gépkocsik üz. költségek", kPartsCost),
               row(26, 1008490, "Finanszírozási költségek", kPartsCost),
               row(27, 1008494, "Általános közvetlen költségek", kPartsCost),
               row(28, 1008496, "Közvetlen költségek összesen", kPartsCost),
               row(29, 1003796, "Alkatrész kereskededelem nyeresége", kPartsProfit),
               row(30, 1003797, "Alkatrész készlet értéke", kPartsCost)}),
    };
    return tables;
}

QStringList BmiPartsOutputs()
{
    QStringList out;
    // Sold bases are asked for in pairs: "d1" gives "d1_netto" and then "d1_elabe".
    for (const char *sale : {"d1", "d2", "d3", "d4", "d5", "d11", "d12", "d17", "d22", "d23", "d24"})
        out << QLatin1String(sale) + QStringLiteral("_netto") << QLatin1String(sale) + QStringLiteral("_elabe");
    // Rows without revenue need one output each; from "d39" on the name has no suffix.
    for (const char *name : {"d13_elabe", "d14_elabe", "d18_elabe", "d19_elabe", "d31_elabe", "d39", "d41", "d42",
                             "d43", "d44", "d45", "d48"})
        out << QLatin1String(name);
    return out;
}

QHash<QString, double> BmiPartsFigures(const QHash<QString, double> &o)
{
    QHash<QString, double> f;
    // An absent name yields 0.0 from QHash::value, so a partial answer still fills every cell.
    const auto v = [&o](const char *name) { return o.value(QLatin1String(name)); };
    const auto put = [&f](int number, double netto, double elabe, double profit) {
        const QString code = QStringLiteral("P%1").arg(number);
        f.insert(BmiOutputName(code, QStringLiteral("netto")), netto);
        f.insert(BmiOutputName(code, QStringLiteral("elabe")), elabe);
        f.insert(BmiOutputName(code, QStringLiteral("profit")), profit);
    };
    // A sold row: revenue, cost and their margin; a warranty or internal row has no
    // revenue, so its margin is its cost with a minus.
    const auto sale = [&](int number, const char *base) {
        // The joined name is a temporary that lives until the end of this statement, long enough
        // for the lookup; its pointer must not be kept.
        const double n = v((QByteArray(base) + "_netto").constData());
        const double e = v((QByteArray(base) + "_elabe").constData());
        put(number, n, e, n - e);
        return std::pair{n, e};
    };
    // With d13_elabe = 300, row P9 becomes revenue 0, cost 300, margin -300. Only the cost is
    // returned, as there is no revenue to add.
    const auto costOnly = [&](int number, const char *name) {
        const double e = v(name);
        put(number, 0, e, -e);
        return e;
    };
    // Running sums of the current section, which add changes by reference. Each section prints its
    // subtotal, passes the sums to the page totals and then clears them; clearing earlier would
    // lose the section from P20.
    double n = 0, e = 0;
    const auto add = [&](std::pair<double, double> s) {
        n += s.first;
        e += s.second;
    };
    add(sale(1, "d1"));
    add(sale(2, "d2"));
    add(sale(3, "d3"));
    add(sale(4, "d4"));
    add(sale(5, "d5"));
    // The subtotal takes in P1 as well as the dealers: sales of 1000 at cost 700 and 500 at cost
    // 300 give 1500, 1000 and 500.
    put(6, n, e, n - e);
    double totalN = n, totalE = e;
    n = e = 0;
    add(sale(7, "d11"));
    add(sale(8, "d12"));
    // Warranty and internal work raises the section's cost only, so it lowers the margin of P11.
    e += costOnly(9, "d13_elabe");
    e += costOnly(10, "d14_elabe");
    put(11, n, e, n - e);
    totalN += n;
    totalE += e;
    n = e = 0;
    add(sale(12, "d17"));
    e += costOnly(13, "d18_elabe");
    e += costOnly(14, "d19_elabe");
    put(15, n, e, n - e);
    totalN += n;
    totalE += e;
    n = e = 0;
    add(sale(16, "d22"));
    add(sale(17, "d23"));
    add(sale(18, "d24"));
    put(19, n, e, n - e);
    totalN += n;
    totalE += e;
    // The margin of every row above summed is revenue less cost of the whole page.
    put(20, totalN, totalE, totalN - totalE);
    // The order is that of rows P21..P27: index 0 feeds P21 and index 6 feeds P27.
    const char *const costs[] = {"d31_elabe", "d39", "d41", "d42", "d43", "d44", "d45"};
    double direct = 0;
    for (int i = 0; i < 7; ++i) {
        f.insert(BmiOutputName(QStringLiteral("P%1").arg(21 + i), QStringLiteral("elabe")), v(costs[i]));
        direct += v(costs[i]);
    }
    f.insert(BmiOutputName(QStringLiteral("P28"), QStringLiteral("elabe")), direct);
    // Sales of 5000 at cost 3200 with direct costs of 800 leave 1000.
    f.insert(BmiOutputName(QStringLiteral("P29"), QStringLiteral("profit")), totalN - totalE - direct);
    // The stock value is copied as it comes and enters neither the direct costs nor the result in
    // P29.
    f.insert(BmiOutputName(QStringLiteral("P30"), QStringLiteral("elabe")), v("d48"));
    return f;
}

QString BmiRevisionCaption(const QList<QPair<int, QString>> &categories)
{
    // Growing the text on both sides of the slash makes the order irrelevant: category 1 is
    // appended, category 2 put in front. Names "A" for 1 and "B" for 2 give "B/A" either way.
    // Other ids are skipped, an empty list leaves "/", and a repeated id adds its name again.
    QString caption = QStringLiteral("/");
    for (const auto &[id, name] : categories) {
        if (id == 1)
            caption = caption + name.trimmed();
        else if (id == 2)
            caption = name.trimmed() + caption;
    }
    return caption;
}

} // namespace qiro::statistics
