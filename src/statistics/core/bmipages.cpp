/*
 * Holds the layout of the vehicle statistics as data: tables with a page number, heading, columns
 * and rows, built once per vehicle kind. A row code and a column key together form an output name,
 * and the same name serves to ask the procedure for a figure and to find its cell.
 * BmiVehicleOutputs therefore derives its list from the tables, so a row added there is also asked
 * for. No totals are computed here; total rows are outputs like the others. The remaining
 * functions supply the page titles, the procedure name, the figure format and the end-of-day time.
 */
#include "statistics/core/bmipages.h"

#include "base/numbertext.h"

#include <QSet>

namespace qiro::statistics {

namespace {

// The key lists say which cells a row fills, independently of the columns its table shows. A
// column whose key is not in the row's list has no output there. These lists are built during
// static initialisation, so the tables must first be asked for after it.
const QStringList kCount5 = {QStringLiteral("count"), QStringLiteral("netto"), QStringLiteral("elabe"),
                             QStringLiteral("profit"), QStringLiteral("tamogat")};
const QStringList kCount4 = {QStringLiteral("count"), QStringLiteral("netto"), QStringLiteral("elabe"),
                             QStringLiteral("profit")};
const QStringList kSale3 = {QStringLiteral("netto"), QStringLiteral("elabe"), QStringLiteral("profit")};
const QStringList kCostProfit = {QStringLiteral("elabe"), QStringLiteral("profit")};
const QStringList kCost = {QStringLiteral("elabe")};

// The key is plain ASCII, but the caption holds accented letters and must be read as UTF-8. The
// key becomes part of the output name, so changing it changes what is asked of the server, while
// changing the caption does not.
TBmiColumn col(const char *key, int id, const char *caption)
{
    return {QString::fromLatin1(key), id, QString::fromUtf8(caption)};
}

// The common columns have one helper each, so that key, text id and caption stay the same in every
// table that uses them. A table that needs another heading over the same key calls col() itself.
TBmiColumn countCol() { return col("count", 1008436, "Darabszám"); }
TBmiColumn nettoCol() { return col("netto", 1008439, "Árbevétel"); }
TBmiColumn elabeCol() { return col("elabe", 1003736, "Elábé"); }
TBmiColumn profitCol() { return col("profit", 1003737, "Bruttó nyereség"); }
TBmiColumn supportCol() { return col("tamogat", 1008438, "Memo Támogatás"); }

QList<TBmiColumn> fiveColumns() { return {countCol(), nettoCol(), elabeCol(), profitCol(), supportCol()}; }
QList<TBmiColumn> fourColumns() { return {countCol(), nettoCol(), elabeCol(), profitCol()}; }

// Builds a row with its own text id and caption: 'B' and 15 give the code "B15". The category
// code, the second value, stays empty; category() does the opposite with id 0 and no caption, so a
// row is named in one way or the other.
TBmiRow fixed(char letter, int number, int id, const char *caption, const QStringList &keys)
{
    return {QStringLiteral("%1%2").arg(QLatin1Char(letter)).arg(number), QString(), id, QString::fromUtf8(caption),
            keys};
}

// The category code is data, not a caption: correcting its spelling changes the code the row
// carries. All category rows fill the five figures, support included.
TBmiRow category(int number, const char *categoryCode)
{
    return {QStringLiteral("B%1").arg(number), QString::fromUtf8(categoryCode), 0, QString(), kCount5};
}

// The rows of the name "other costs and support" that show only cost and profit.
TBmiRow costProfitRow(int number)
{
    // Serves B14, B29, B44, B56 and B60, which differ only in their number. Their count, revenue
    // and support cells have no output name.
    return fixed('B', number, 1008440, "Egyéb költségek és támogatások", kCostProfit);
}

// The thirteen passenger-car categories from the row number given.
QList<TBmiRow> passengerCars(int first)
{
    // The position in this array fixes the row number: with first = 16, "Ka" is B16 and "Other3"
    // is B28. Inserting or reordering a code therefore moves the categories to other outputs in
    // all three tables that use the list.
    static const char *const codes[] = {"Ka",       "Fiesta",   "Fusion", "Focus",  "Mondeo", "Think", "Unused",
                                        "Galaxy",   "Maverick", "Explorer", "Other1", "Other2", "Other3"};
    QList<TBmiRow> rows;
    // The bound must equal the array's length. The callers also rely on thirteen rows, numbering
    // their next row first + 13; a fourteenth category would take the code of the cost row that
    // follows, B14 in the first table.
    for (int i = 0; i < 13; ++i)
        rows << category(first + i, codes[i]);
    return rows;
}

// The rows run from B1 to B105 without a gap across the ten tables, on pages 1 to 4. The numbers
// are part of the output names, so a new row cannot simply be squeezed in by renumbering those
// after it unless the procedure's outputs change as well.
QList<TBmiTable> newVehicleTables()
{
    QList<TBmiTable> t;
    {
        // The values are page, heading id, heading, columns and rows. The table is held in a local
        // first because its closing rows are appended to the generated category rows.
        TBmiTable s{1, 1008435, QStringLiteral("ÚJ SZEMÉLYGÉPKOCSIK - SZALON"), fiveColumns(), passengerCars(1)};
        // The total row B15 has four keys under five columns, so its support cell stays without an
        // output: there is a pB14_profit and a pB15_count, but no pB15_tamogat.
        s.rows << costProfitRow(14) << fixed('B', 15, 1008441, "Új személygépkocsik - Szalon", kCount4);
        t << s;
    }
    {
        TBmiTable s{1, 1008442, QStringLiteral("ÚJ SZEMÉLYGÉPKOCSIK - FORD ALKALMAZOTTAK"), fiveColumns(),
                    passengerCars(16)};
        s.rows << costProfitRow(29) << fixed('B', 30, 1008443, "Új szgk - Alkalmazottak", kCount4);
        t << s;
    }
    {
        TBmiTable s{2, 1008444, QStringLiteral("ÚJ SZEMÉLYGÉPKOCSIK - FLOTTA"), fiveColumns(), passengerCars(31)};
        // Besides the fleet total B45 this table closes with B46, showroom and fleet together.
        // That figure is also an output of its own, not a sum of B15 and B45 made here.
        s.rows << costProfitRow(44) << fixed('B', 45, 1008445, "Új szgk - Flotta", kCount4)
               << fixed('B', 46, 1008450, "Új szgk - Szalon és Flotta", kCount4);
        t << s;
    }
    // Subtotals stand between the category rows here, so the rows are listed by hand. The
    // subtotals B50 and B55 include support, while the final total B57 does not.
    t << TBmiTable{2,
                   1008446,
                   QStringLiteral("ÚJ HASZONGÉPKOCSIK - SZALON ÉS FLOTTA"),
                   fiveColumns(),
                   {category(47, "Transit Connect"), category(48, "Turneo Connect"),
                    category(49, "Ford kis haszongepkocsi 3"),
                    fixed('B', 50, 1008447, "Új kis haszon gk. összesen", kCount5), category(51, "Ranger"),
                    category(52, "Transit"), category(53, "Ford kozepes haszongepkocsi 3"),
                    category(54, "Ford kozepes haszongepkocsi 4"),
                    fixed('B', 55, 1008448, "Új közepes haszongk. össz.", kCount5), costProfitRow(56),
                    fixed('B', 57, 1008449, "Új haszongk. összesen", kCount4)}};
    // Only the first two rows fill the support column; B60 fills cost and profit, and the rows
    // from B61 on fill four figures.
    t << TBmiTable{3,
                   1008451,
                   QStringLiteral("ÚJ GÉPKOCSI ÉRTÉKESÍTÉS - EGYÉB"),
                   fiveColumns(),
                   {fixed('B', 58, 1008452, "Szgk alkereskedőknek", kCount5),
                    fixed('B', 59, 1008453, "Haszongk. alkereskedőknek", kCount5), costProfitRow(60),
                    fixed('B', 61, 1008454, "Szgk - Más gyártók", kCount4),
                    fixed('B', 62, 1008455, "Haszongépkocsi - Más gyártók", kCount4),
                    fixed('B', 63, 1008456, "Egyéb új gk. értékesítés össz.", kCount4),
                    fixed('B', 64, 1008457, "Új gk. saját értékesítés össz.", kCount4)}};
    // There is no count column here, and the rows accordingly use kSale3, whose keys match the
    // three columns.
    t << TBmiTable{3,
                   1008459,
                   QStringLiteral("ÚJ GÉPKOCSIK - EGYÉB ÉRTÉKESÍTÉS"),
                   {nettoCol(), elabeCol(), profitCol()},
                   {fixed('B', 65, 1008460, "Forgalomba hozás", kSale3),
                    fixed('B', 66, 1008461, "Extra garancia", kSale3),
                    fixed('B', 67, 1008462, "Alvállalkozó által végzett átalakítások", kSale3),
                    fixed('B', 68, 1008463, "Egyéb szolgáltatások", kSale3),
                    fixed('B', 69, 1008740, "Egyéb értékesítés összesen", kSale3)}};
    // The count column is there for the last row alone: B77 fills it, while B70 to B76 have only
    // revenue, cost and profit.
    t << TBmiTable{3,
                   1008458,
                   QStringLiteral("ÚJ GÉPKOCSIK - EGYÉB BEVÉTELEK"),
                   fourColumns(),
                   {fixed('B', 70, 1008464, "Egyéb kedvezmények, jutalékok", kSale3),
                    fixed('B', 71, 1008465, "Ford Credit finanszírozási jutalék", kSale3),
                    fixed('B', 72, 1008466, "Ford Credit biztosítási jutalék", kSale3),
                    fixed('B', 73, 1008467, "Más finanszírozási jutalék", kSale3),
                    fixed('B', 74, 1008468, "Más biztosítási jutalék", kSale3),
                    fixed('B', 75, 1008469, "Alkatrész megosztott árrése", kSale3),
                    fixed('B', 76, 1008470, "Egyéb bevételek összesen", kSale3),
                    fixed('B', 77, 1008471, "Új gk. értékesítés összesen", kCount4)}};
    // The single column keeps the key "elabe" under the heading for costs, so the outputs are
    // still named like pB78_elabe. The heading does not show which key lies behind it.
    t << TBmiTable{4,
                   1008473,
                   QStringLiteral("VÁLTOZÓ KÖLTSÉGEK"),
                   {col("elabe", 1008474, "Költségek")},
                   {fixed('B', 78, 1008475, "Üzletkötők jutaléka eladások után", kCost),
                    fixed('B', 79, 1008476, "Közvetítői jutalékok eladások után", kCost),
                    fixed('B', 80, 1008477, "Gépkocsi átadás előkészítés költsége", kCost),
                    fixed('B', 81, 1008478, "Térítésmentes revízió költsége", kCost),
                    fixed('B', 82, 1008479, "Gépkocsi szállítási költsége", kCost),
                    fixed('B', 83, 1008480, "Egyéb változó költségek", kCost),
                    fixed('B', 84, 1008481, "Változó költségek összesen", kCost)}};
    // Same key as in the variable costs, with another heading. B89 and B96 to B99 are totals or
    // results, yet they too are read from the cost output.
    t << TBmiTable{4,
                   1008482,
                   QStringLiteral("FÉL - ÁLLANDÓ KÖLTSÉGEK"),
                   {col("elabe", 1008498, "Total")},
                   {fixed('B', 85, 1008483, "Üzletkötők munkabére", kCost),
                    fixed('B', 86, 1008484, "Más alkalmazottak munkabére", kCost),
                    fixed('B', 87, 1008485, "Egyéb kifizetések, bérjárulékok", kCost),
                    fixed('B', 88, 1008486, "Oktatás", kCost),
                    fixed('B', 89, 1008487, "Személyi költségek összesen", kCost),
                    fixed('B', 90, 1008488, "Reklám költségek", kCost),
                    fixed('B', 91, 1008489, "Tesztautók üzemelési költsége", kCost),
                    fixed('B', 92, 1008490, "Finanszírozási költségek", kCost),
                    fixed('B', 93, 1008491, "Tárolási költségek", kCost),
                    fixed('B', 94, 1008492, "Vállalati gépkocsik üzemelési költségei", kCost),
                    fixed('B', 95, 1008493, "Egyéb költség 2", kCost),
                    fixed('B', 96, 1008494, "Általános közvetlen költségek", kCost),
                    fixed('B', 97, 1008495, "Fél-állandó költségek összesen", kCost),
                    fixed('B', 98, 1008496, "Közvetlen költségek összesen", kCost),
                    fixed('B', 99, 1008497, "ÚJ GÉPKOCSI KERESKEDELEM NYERESÉGE", kCost)}};
    // The new vehicles' stock value has a key of its own, giving pB100_value; the used vehicles'
    // stock table shows its value from "elabe" instead, so the two lists named stock are not
    // interchangeable.
    const QStringList stock = {QStringLiteral("count"), QStringLiteral("value")};
    const QStringList countOnly = {QStringLiteral("count")};
    t << TBmiTable{4,
                   1008582,
                   QStringLiteral("ÚJ GÉPKOCSI KÉSZLET ÁLLOMÁNY"),
                   {countCol(), col("value", 1008583, "Érték")},
                   {fixed('B', 100, 1008499, "Új személygépkocsi készlet", stock),
                    fixed('B', 101, 1008577, "Új haszongépkocsi készlet", stock),
                    fixed('B', 102, 1008578, "Újgépkocsi készlet összesen", stock),
                    fixed('B', 103, 1008579, "Flottásoknak kölcsönadott gépkocsik", stock),
                    fixed('B', 104, 1008580, "Nem üzletkötők által értékesített gépkocsik", countOnly),
                    fixed('B', 105, 1008581, "Saját használatra forgalomba hozott gépkocsik", countOnly)}};
    return t;
}

// The letter C keeps the used vehicles' codes apart from the B codes of the new ones, so both can
// count from 1: pC1_count and pB1_count are different outputs.
TBmiRow used(int number, int id, const char *caption, const QStringList &keys)
{
    return fixed('C', number, id, caption, keys);
}

// The rows run from C1 to C45 without a gap, on pages 5 and 6. As with the B rows, a number is
// part of the output name and has to stay with its figure.
QList<TBmiTable> usedVehicleTables()
{
    QList<TBmiTable> t;
    t << TBmiTable{5,
                   1008589,
                   QStringLiteral("HASZNÁLT GÉPKOCSIK - SAJÁT ÉRTÉKESÍTÉS"),
                   fourColumns(),
                   {used(1, 1008584, "Személygépkocsik", kCount4),
                    used(2, 1008585, "Fordtól megvásárolt gépkocsik", kCount4),
                    used(3, 1008586, "Haszongépkocsik", kCount4),
                    used(4, 1008587, "Tesztautók/Csereautók", kCount4),
                    used(5, 1008588, "Szalon összesen", kCount4)}};
    t << TBmiTable{5,
                   1008590,
                   QStringLiteral("HASZNÁLT GÉPKOCSIK - VISZONTELADÓK"),
                   fourColumns(),
                   {used(6, 1008591, "Személygk -Viszontel./Alker.", kCount4),
                    used(7, 1008592, "Haszongk -Viszontel./Alker", kCount4), used(8, 1008593, "Bontó", kCount4),
                    used(9, 1008594, "Viszonteladók összesen", kCount4)}};
    // Three key sets meet under the same four columns: C10 to C17 have no count, C18 has cost and
    // profit only, and just the total C19 fills all four.
    t << TBmiTable{5,
                   1008598,
                   QStringLiteral("EGYÉB ÉRTÉKESÍTÉS ÉS BEVÉTEL"),
                   fourColumns(),
                   {used(10, 1008595, "Garancia", kSale3),
                    used(11, 1008596, "Alvállalk. által végzett javítások", kSale3),
                    used(12, 1008597, "Egyéb szolgálatatások", kSale3),
                    used(13, 1008599, "Ügynöki értékesítés jutaléka", kSale3),
                    used(14, 1008703, "Ford Credit finansz/bizt. jutalékok", kSale3),
                    used(15, 1008704, "Más finansz. / bizt. jutalékok", kSale3),
                    used(16, 1008705, "Alkatrész megosztott árrése", kSale3),
                    used(17, 1008706, "Egyéb ért. és bevétel össz.", kSale3),
                    used(18, 1008708, "Készlet értékvesztése", kCostProfit),
                    used(19, 1008707, "Használt gépkocsik összesen", kCount4)}};
    // Shared by the variable costs, the semi-fixed costs and the reconditioning table, so a change
    // of its key or heading reaches all three.
    const TBmiColumn costs = col("elabe", 1008474, "Költségek");
    t << TBmiTable{6,
                   1008709,
                   QStringLiteral("VÁLTOZÓ KÖLTSÉGEK"),
                   {costs},
                   {used(20, 1008710, "Üzletkötők jutaléka eladások után", kCost),
                    used(21, 1008711, "Közvetítői jutalék eladások után", kCost),
                    used(22, 1008712, "Helyreállítási költségek", kCost),
                    used(23, 1008713, "Egyéb változó költségek", kCost),
                    used(24, 1008714, "Változó költségek összesen", kCost)}};
    t << TBmiTable{6,
                   1008482,
                   QStringLiteral("FÉL - ÁLLANDÓ KÖLTSÉGEK"),
                   {costs},
                   {used(25, 1008483, "Üzletkötők munkabére", kCost),
                    used(26, 1008484, "Más alkalmazottak munkabére", kCost),
                    used(27, 1008485, "Egyéb kifizetések, bérjárulékok", kCost), used(28, 1008486, "Oktatás", kCost),
                    used(29, 1008487, "Személyi költségek összesen", kCost),
                    used(30, 1008488, "Reklám költségek", kCost),
                    used(31, 1008715, "Próbaút üzemanyag költsége", kCost),
                    used(32, 1008490, "Finanszírozási költségek", kCost),
                    used(33, 1008492, "Vállalati gépkocsik üzemelési költségei", kCost),
                    used(34, 1008494, "Általános közvetlen költségek", kCost),
                    used(35, 1008495, "Fél-állandó költségek összesen", kCost),
                    used(36, 1008496, "Közvetlen költségek összesen", kCost),
                    used(37, 1008716, "HASZNÁLT GÉPKOCSI KERESKEDELEM NYERESÉGE", kCost)}};
    const QStringList countOnly = {QStringLiteral("count")};
    t << TBmiTable{6,
                   1008717,
                   QStringLiteral("HASZNÁLT GÉPKOCSI STATISZTIKA"),
                   {countCol()},
                   {used(38, 1008719, "Nem üzletkötők által eladott gépkocsik", countOnly),
                    used(39, 9940001, "Ügynőki értékesítés", countOnly)}};
    // The only table with hours. Its one row names all three keys, giving pC40_hours, pC40_count
    // and pC40_elabe.
    t << TBmiTable{6,
                   1008721,
                   QStringLiteral("HELYREÁLLÍTÁS"),
                   {col("hours", 1008718, "Órák"), countCol(), costs},
                   {used(40, 1008720, "Helyreállítás",
                         {QStringLiteral("hours"), QStringLiteral("count"), QStringLiteral("elabe")})}};
    // The stock value stands under "Érték" but is the rows' cost output.
    const QStringList stock = {QStringLiteral("count"), QStringLiteral("elabe")};
    t << TBmiTable{6,
                   1008722,
                   QStringLiteral("HASZNÁLT GÉPKOCSI KÉSZLET"),
                   {countCol(), col("elabe", 1008583, "Érték")},
                   {used(41, 1008723, "30 nap alatti készlet", stock), used(42, 1008724, "31-60 napos készlet", stock),
                    used(43, 1008725, "61-90 napos készlet", stock), used(44, 1008726, "90 nap feletti készlet", stock),
                    used(45, 1008727, "Használt gépkocsi összesen", stock)}};
    return t;
}

} // namespace

// Both sets are built on the first call, whichever kind is asked for, and live until the program
// ends, so the reference may be kept. A kind other than NewVehicles gets the used vehicles'
// tables.
const QList<TBmiTable> &BmiVehicleTables(EBmiVehicleKind kind)
{
    static const QList<TBmiTable> newTables = newVehicleTables();
    static const QList<TBmiTable> usedTables = usedVehicleTables();
    return kind == EBmiVehicleKind::NewVehicles ? newTables : usedTables;
}

// Text id of the page title, with pages counted from 1; pages 1 to 3 share one id. A page outside
// 1 to 6 gives 0 instead of reading past the array.
int BmiPageTitleId(int page)
{
    static const int ids[] = {1008434, 1008434, 1008434, 1008472, 1008735, 1008736};
    return page >= 1 && page <= 6 ? ids[page - 1] : 0;
}

// The built-in title of the page, grouped as in BmiPageTitleId: 1 to 3 share a text, and 4, 5 and
// 6 have their own. There is no neutral answer here: a number above 5 gets the title of page 6.
QString BmiPageTitle(int page)
{
    if (page <= 3)
        return QStringLiteral("ÚJ GÉPKOCSI ÁGAZAT - ÉRTÉKESÍTÉS");
    if (page == 4)
        return QStringLiteral("ÚJ GÉPKOCSI ÁGAZAT - KÖZVETLEN KÖLTSÉGEK");
    if (page == 5)
        return QStringLiteral("HASZNÁLT GÉPKOCSI ÁGAZAT -  ÉRTÉKESÍTÉS");
    return QStringLiteral("HASZNÁLT GÉPKOCSI ÁGAZAT - KÖZVETLEN KÖLTSÉGEK");
}

// These must be the page numbers that the kind's tables carry, so a table put on a new page needs
// that page added here too.
QList<int> BmiVehiclePages(EBmiVehicleKind kind)
{
    return kind == EBmiVehicleKind::NewVehicles ? QList<int>{1, 2, 3, 4} : QList<int>{5, 6};
}

QString BmiVehicleProcedure(EBmiVehicleKind kind)
{
    return kind == EBmiVehicleKind::NewVehicles ? QStringLiteral("BMI_NCAR_SALE") : QStringLiteral("BMI_UCAR_SALE");
}

// Row "B14" and key "elabe" give "pB14_elabe". Requesting and filling must both build the name
// here, since a differing letter would leave the figure unmatched.
QString BmiOutputName(const QString &rowCode, const QString &key)
{
    return u'p' + rowCode + u'_' + key;
}

// Lists the names in page order: table by table, row by row, and within a row in the order of its
// keys. The keys come from the rows, not from the columns, so cells that are empty by design are
// not asked for.
QStringList BmiVehicleOutputs(EBmiVehicleKind kind)
{
    QStringList out;
    QSet<QString> seen;
    for (const TBmiTable &table : BmiVehicleTables(kind))
        for (const TBmiRow &row : table.rows)
            for (const QString &key : row.keys) {
                const QString name = BmiOutputName(row.code, key);
                // The set only answers whether a name was already taken, while the list keeps the
                // order, which a QSet does not. Each row code now occurs once; the check keeps a
                // row shown in two tables from being requested twice.
                if (!seen.contains(name)) {
                    seen.insert(name);
                    out << name;
                }
            }
    return out;
}

QString BmiFigureText(double value)
{
    // The mask has one section for positive and one for negative figures, both with grouped
    // thousands and no decimals, so fractions are not shown.
    return FormatNumberText(QStringLiteral(",##0;-,##0"), value);
}

QDateTime BmiDayEnd(const QDate &day, double fraction)
{
    // The fraction is a part of a 24-hour day of 86,400,000 ms: 0.5 gives 12:00, and 0.99999 gives
    // 86,399,136 ms, that is 23:59:59.136. The cast drops any part of a millisecond. A fraction of
    // 1 would already be midnight of the next day, and an invalid date gives an invalid time.
    return QDateTime(day, QTime(0, 0)).addMSecs(qint64(fraction * 86400000.0));
}

} // namespace qiro::statistics
