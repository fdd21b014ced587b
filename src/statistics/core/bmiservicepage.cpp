/*
 * Lays out the mechanic page (S rows) and the body page (R rows) and computes their cells from the
 * service outputs. Both workshops go through one calculation, run twice with different output
 * names; the few rows that only copy an output are set beside it. That calculation numbers its
 * rows with a running counter, while the layout writes the numbers out, so inserting or moving a
 * row means changing both. The output list must likewise name whatever the calculation reads,
 * because a missing output silently counts as 0.
 */
#include "statistics/core/bmiservicepage.h"

namespace qiro::statistics {

namespace {

// Cells of a labour row that is sold to a customer: it has revenue and therefore an hourly rate.
const QStringList kLabour = {QStringLiteral("netto"), QStringLiteral("elabe"), QStringLiteral("profit"),
                             QStringLiteral("count"), QStringLiteral("rate"),  QStringLiteral("prod"),
                             QStringLiteral("inv")};
// Internal and warranty work has no revenue, so it leaves out "netto" and "rate"; its margin is
// the negative cost.
const QStringList kInternal = {QStringLiteral("elabe"), QStringLiteral("profit"), QStringLiteral("count"),
                               QStringLiteral("prod"), QStringLiteral("inv")};
// The labour total adds "time", which no single labour row has.
const QStringList kTotal = {QStringLiteral("netto"), QStringLiteral("elabe"), QStringLiteral("profit"),
                            QStringLiteral("count"), QStringLiteral("rate"),  QStringLiteral("time"),
                            QStringLiteral("prod"),  QStringLiteral("inv")};
const QStringList kMargin = {QStringLiteral("netto"), QStringLiteral("elabe"), QStringLiteral("profit")};
const QStringList kCostMargin = {QStringLiteral("elabe"), QStringLiteral("profit")};
const QStringList kRevenue = {QStringLiteral("netto")};
// Also used for plain counts such as S14..S16: there the key only says in which column the figure
// is printed.
const QStringList kCostCell = {QStringLiteral("elabe")};
// R15 and R16 print their counts in the margin column, so BmiServiceFigures has to store them
// under "profit", unlike S15 and S16, which use "elabe".
const QStringList kProfitCell = {QStringLiteral("profit")};

// Letter 'S' and number 4 give the code "S4". With no source the caption passed in is the one that
// stands.
TBmiRow srow(char letter, int number, int id, const char *caption, const QStringList &keys, const char *source = "")
{
    TBmiRow r{QStringLiteral("%1%2").arg(QLatin1Char(letter)).arg(number), QString(), id, QString::fromUtf8(caption),
              keys, {}};
    r.captionSource = QString::fromLatin1(source);
    return r;
}

// Every table but the quotation table of the body page uses these eight columns, so a row that has
// few cells still lines up with the labour rows.
QList<TBmiColumn> serviceColumns()
{
    return {{QStringLiteral("netto"), 1003735, QStringLiteral("Árbevétel")},
            {QStringLiteral("elabe"), 1003736, QStringLiteral("Elábé")},
            {QStringLiteral("profit"), 1003737, QStringLiteral("Bruttó nyereség")},
            {QStringLiteral("count"), 1003755, QStringLiteral("Munkalap darabszám")},
            {QStringLiteral("rate"), 1003756, QStringLiteral("Munkaóradíj")},
            {QStringLiteral("time"), 1003757, QStringLiteral("Jelenléti óraszám")},
            {QStringLiteral("prod"), 1003758, QStringLiteral("Produktív óraszá")},
            {QStringLiteral("inv"), 1003759, QStringLiteral("Értékesített óraszám")}};
}

// The eight direct costs of a workshop and their sum; captions from its cost categories.
TBmiTable costTable(char letter, const QStringList &codes)
{
    // Ids, captions and the codes passed in are matched by position, so the three lists must keep
    // the same order and codes must hold eight entries.
    static const int ids[] = {1008486, 1008488, 1003792, 1003793, 1008492, 1003794, 1008490, 1008494};
    static const char *const captions[] = {"Oktatási költségek",          "Reklám költségek",
                                           "Rezsi anyagok",               "Gépezet karbantartási költségek",
                                           "Váll.gépkocsik üz. költségek", "Csereautók üz. költségek",
                                           "Finanszírozási költségek",    "Általános közvetlen költségek"};
    TBmiTable t{0, 1003791, QStringLiteral("Közvetlen költségek"), serviceColumns(), {}};
    for (int i = 0; i < 8; ++i) {
        // The costs begin at row 17 in both workshops, whatever the number of rows above, and end
        // at 24; the sum follows as 25. BmiServiceFigures relies on the same fixed numbers.
        TBmiRow r = srow(letter, 17 + i, ids[i], captions[i], kCostCell);
        // The first mechanic row gets "cost:F18" while its figure comes from output "f18". Code
        // and output must stay in step, or a caption would stand beside another cost's figure.
        r.captionSource = QStringLiteral("cost:") + codes.at(i);
        t.rows << r;
    }
    t.rows << srow(letter, 25, 1003776, "Egyéb közvetlen költségek összesen", kCostCell);
    return t;
}

QList<TBmiServicePage> servicePages()
{
    TBmiServicePage mechanic{1003754, QStringLiteral("SZERVIZ ÁGAZAT - SZERELŐ MŰHELY"), {}};
    // Title id 0 and an empty title mark a table without a heading of its own; the page title
    // above it serves instead.
    mechanic.tables << TBmiTable{
        0,
        0,
        QString(),
        serviceColumns(),
        {srow('S', 1, 9940010, "Revizió", kLabour, "bmi:2"), srow('S', 2, 9940011, "Javítás", kLabour, "bmi:1"),
         srow('S', 3, 9940007, "Reklámakciós javítás", kLabour, "bmi:3"),
         srow('S', 4, 1003729, "Garanciális javítások", kInternal),
         srow('S', 5, 1003730, "Belső elszámolású javítások", kInternal),
         srow('S', 6, 1003769, "Nem prouktív idő munkabére", kCostMargin),
         srow('S', 7, 1003745, "Munkaóradíj értékesítés", kTotal),
         srow('S', 8, 1003746, "Alvállalkozó által végzett jav.", kMargin),
         srow('S', 9, 1003747, "Egyéb szolgáltatás", kRevenue), srow('S', 10, 1003748, "Környezetvédelem", kRevenue),
         srow('S', 11, 1011263, "Alkatrészek megosztott árrése", kRevenue),
         srow('S', 12, 1003760, "Egyéb öszesen", kRevenue), srow('S', 13, 1003749, "Szerelő Műhely Öszesen", kRevenue),
         srow('S', 14, 1003789, "Csereautók darabszáma", kCostCell),
         srow('S', 15, 1003787, "Szerelőállások száma", kCostCell),
         srow('S', 16, 1003788, "Rendelkezésre álló szerelórák száma", kCostCell)}};
    // These codes follow the order of the cost outputs that BmiServiceFigures passes for the
    // mechanic workshop.
    mechanic.tables << costTable('S', {QStringLiteral("F18"), QStringLiteral("F20"), QStringLiteral("F22"),
                                       QStringLiteral("F23"), QStringLiteral("F24"), QStringLiteral("F25"),
                                       QStringLiteral("F26"), QStringLiteral("F28")});
    TBmiServicePage body{1003742, QStringLiteral("SZERVIZ ÁGAZAT - LAKATOS ÉS FÉNYEZŐ MŰHELY"), {}};
    // This workshop has two sold labour rows where the mechanic one has three, so the rows after
    // them sit one number lower: the labour total is R6 here and S7 there.
    body.tables << TBmiTable{0,
                             0,
                             QString(),
                             serviceColumns(),
                             {srow('R', 1, 1003743, "Fizetős javítások", kLabour),
                              srow('R', 2, 1003744, "Biztosítós javítások", kLabour),
                              srow('R', 3, 1003729, "Garanciális javítások", kInternal),
                              srow('R', 4, 1003730, "Belső elszámolású javítások", kInternal),
                              srow('R', 5, 1003769, "Nem prouktív idő munkabére", kCostMargin),
                              srow('R', 6, 1003745, "Munkaóradíj értékesítés", kTotal),
                              srow('R', 7, 1003746, "Alvállalkozó által végzett jav.", kMargin),
                              srow('R', 8, 1003747, "Egyéb szolgáltatás", kRevenue),
                              srow('R', 9, 1003748, "Környezetvédelem", kRevenue),
                              srow('R', 10, 1011263, "Alkatrészek megosztott árrése", kRevenue),
                              srow('R', 11, 1003760, "Egyéb öszesen", kRevenue),
                              srow('R', 12, 1003753, "Lakatos műhely összesen", kRevenue)}};
    // Both quotation rows have these two cells, whose keys are also the suffixes of outputs g31
    // and g32.
    const QStringList quotes = {QStringLiteral("tender"), QStringLiteral("brutto")};
    // Stands apart because its columns differ: its keys do not occur among the eight service
    // columns.
    body.tables << TBmiTable{0,
                             1003750,
                             QStringLiteral("LAKATOS ÉS FÉNYEZŐ MŰHELY STATISZTIKA"),
                             {{QStringLiteral("tender"), 1003761, QStringLiteral("Árajánlat")},
                              {QStringLiteral("brutto"), 1003762, QStringLiteral("Elvégzett")}},
                             {srow('R', 13, 1003751, "Fizetős/Biztosítós FORD Javítások száma", quotes),
                              srow('R', 14, 1003752, "Fizetős/Biztosítós nem FORD Javítások száma", quotes)}};
    // Returns to the eight columns for R15 and R16, which keeps the printed rows in number order
    // before the costs start at R17.
    body.tables << TBmiTable{0,
                             0,
                             QString(),
                             serviceColumns(),
                             {srow('R', 15, 1003787, "Szerelőállások száma", kProfitCell),
                              srow('R', 16, 1003788, "Rendelkezésre álló szerelórák száma", kProfitCell)}};
    body.tables << costTable('R', {QStringLiteral("G17"), QStringLiteral("G19"), QStringLiteral("G21"),
                                   QStringLiteral("G22"), QStringLiteral("G23"), QStringLiteral("G24"),
                                   QStringLiteral("G25"), QStringLiteral("G27")});
    return {mechanic, body};
}

} // namespace

const QList<TBmiServicePage> &BmiServicePages()
{
    // Built once, on the first call; callers get a reference to the same list each time.
    static const QList<TBmiServicePage> pages = servicePages();
    return pages;
}

QStringList BmiServiceOutputs()
{
    QStringList out;
    // Joins one base with each suffix in turn: "f6" and "_elabe" give "f6_elabe".
    const auto add = [&out](const char *base, std::initializer_list<const char *> suffixes) {
        for (const char *s : suffixes)
            out << QLatin1String(base) + QLatin1String(s);
    };
    // Sold labour needs revenue, cost, number of worksheets and both kinds of hours; the rate is
    // derived from these and is not asked for.
    for (const char *b : {"f1", "f2", "f3", "g1", "g2"})
        add(b, {"_netto", "_elabe", "_count", "_prodtime", "_invtime"});
    // The internal rows go without "_netto", since they bring in no revenue.
    for (const char *b : {"f4", "f5", "g3", "g4"})
        add(b, {"_elabe", "_count", "_prodtime", "_invtime"});
    add("f6", {"_elabe"});
    add("g5", {"_elabe"});
    // The count and the attendance time of the total row are outputs of their own and are not
    // summed from the rows above.
    add("f7", {"_count", "_time"});
    add("g6", {"_count", "_time"});
    add("f8", {"_netto", "_elabe"});
    add("g7", {"_netto", "_elabe"});
    for (const char *b : {"f9", "f10", "f11", "g8", "g9", "g10"})
        add(b, {"_netto"});
    // These outputs have no suffix; their whole name is the base.
    for (const char *b : {"f18", "f20", "f22", "f23", "f24", "f25", "f26", "f28", "f32", "f33", "f34", "g17", "g19",
                          "g21", "g22", "g23", "g24", "g25", "g27", "g34", "g35"})
        out << QLatin1String(b);
    add("g31", {"_tender", "_brutto"});
    add("g32", {"_tender", "_brutto"});
    return out;
}

double BmiLabourRate(double netto, double soldHours)
{
    // Only exactly zero hours are caught, which avoids a division by zero. Revenue of 120000 over
    // 40 hours gives 3000.
    return soldHours != 0 ? netto / soldHours : 0;
}

QHash<QString, double> BmiServiceFigures(const QHash<QString, double> &o)
{
    QHash<QString, double> f;
    // An output that is not in the hash reads as 0.0.
    const auto v = [&o](const QString &name) { return o.value(name); };
    const auto set = [&f](const QString &row, const char *key, double value) {
        f.insert(BmiOutputName(row, QLatin1String(key)), value);
    };
    // One workshop's labour rows, totals, other services and costs from its outputs.
    const auto workshop = [&](char letter, const QStringList &sold, const QStringList &internal, const QString &idle,
                              const QString &all, const QString &sub, const QStringList &other,
                              const QStringList &costs) {
        // The counter gives every row its code, so the order of the blocks below is the order of
        // the printed rows. For 'S' it runs through 1-3 sold, 4-5 internal, 6 idle wages, 7 labour
        // total, 8 subcontracted work, 9-11 other services, 12 their sum and 13 the workshop
        // total; for 'R' the last number is 12.
        int row = 1;
        // i gathers the sold hours of all labour rows, soldHours those of the rows with revenue
        // only. The two are kept apart for the rate of the total row.
        double n = 0, e = 0, p = 0, i = 0, soldHours = 0;
        const auto code = [letter](int number) { return QStringLiteral("%1%2").arg(QLatin1Char(letter)).arg(number); };
        for (const QString &b : sold) {
            const double bn = v(b + QStringLiteral("_netto")), be = v(b + QStringLiteral("_elabe"));
            const double bi = v(b + QStringLiteral("_invtime")), bp = v(b + QStringLiteral("_prodtime"));
            const QString c = code(row++);
            set(c, "netto", bn);
            set(c, "elabe", be);
            set(c, "profit", bn - be);
            set(c, "count", v(b + QStringLiteral("_count")));
            set(c, "rate", BmiLabourRate(bn, bi));
            set(c, "prod", bp);
            set(c, "inv", bi);
            n += bn;
            e += be;
            p += bp;
            i += bi;
            // Internal hours must stay out of this sum. With revenue 500000, 100 hours sold to
            // customers and 20 internal ones, the total shows 120 hours but a rate of 5000;
            // dividing by 120 would understate it.
            soldHours += bi;
        }
        // No "netto" or "rate" cell is stored for these rows, in line with the cells their layout
        // names. Their cost and hours still go into the labour total.
        for (const QString &b : internal) {
            const double be = v(b + QStringLiteral("_elabe"));
            const QString c = code(row++);
            set(c, "elabe", be);
            set(c, "profit", -be);
            set(c, "count", v(b + QStringLiteral("_count")));
            set(c, "prod", v(b + QStringLiteral("_prodtime")));
            set(c, "inv", v(b + QStringLiteral("_invtime")));
            e += be;
            p += v(b + QStringLiteral("_prodtime"));
            i += v(b + QStringLiteral("_invtime"));
        }
        // Idle wages add to the cost of the labour total but to none of its hours, so they lower
        // its margin and leave the rate alone.
        const double idleWage = v(idle + QStringLiteral("_elabe"));
        QString c = code(row++);
        set(c, "elabe", idleWage);
        set(c, "profit", -idleWage);
        e += idleWage;
        // Written only after the sold, internal and idle rows, as it prints their sums. The
        // worksheet count and attendance time are read from the outputs named by all.
        c = code(row++);
        set(c, "netto", n);
        set(c, "elabe", e);
        set(c, "profit", n - e);
        set(c, "count", v(all + QStringLiteral("_count")));
        set(c, "rate", BmiLabourRate(n, soldHours));
        set(c, "time", v(all + QStringLiteral("_time")));
        set(c, "prod", p);
        set(c, "inv", i);
        // The cost of subcontracted work shows in this row alone: the sums further down carry
        // revenue only.
        const double sn = v(sub + QStringLiteral("_netto")), se = v(sub + QStringLiteral("_elabe"));
        c = code(row++);
        set(c, "netto", sn);
        set(c, "elabe", se);
        set(c, "profit", sn - se);
        // Starts with the subcontracted revenue, so the "other" sum covers that row too. Revenue
        // of 200 there and 50, 30 and 20 in the next three rows give 300; with labour revenue of
        // 1000 the workshop total is 1300.
        double others = sn;
        for (const QString &b : other) {
            set(code(row++), "netto", v(b + QStringLiteral("_netto")));
            others += v(b + QStringLiteral("_netto"));
        }
        set(code(row++), "netto", others);
        set(code(row++), "netto", n + others);
        double sum = 0;
        // Numbered from 17 and not from the counter, because the rows in between are set outside
        // this lambda. The cost list must not exceed eight entries, or the ninth would land on row
        // 25 and be overwritten by the sum.
        for (int k = 0; k < costs.size(); ++k) {
            set(code(17 + k), "elabe", v(costs.at(k)));
            sum += v(costs.at(k));
        }
        set(code(25), "elabe", sum);
    };
    // The single names are idle wages, labour total and subcontracted work, in that order. All
    // three are strings, so the compiler would not notice two of them swapped.
    workshop('S', {QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3")},
             {QStringLiteral("f4"), QStringLiteral("f5")}, QStringLiteral("f6"), QStringLiteral("f7"),
             QStringLiteral("f8"), {QStringLiteral("f9"), QStringLiteral("f10"), QStringLiteral("f11")},
             {QStringLiteral("f18"), QStringLiteral("f20"), QStringLiteral("f22"), QStringLiteral("f23"),
              QStringLiteral("f24"), QStringLiteral("f25"), QStringLiteral("f26"), QStringLiteral("f28")});
    set(QStringLiteral("S14"), "elabe", v(QStringLiteral("f32")));
    set(QStringLiteral("S15"), "elabe", v(QStringLiteral("f33")));
    set(QStringLiteral("S16"), "elabe", v(QStringLiteral("f34")));
    // Two sold bases here make the counter end at R12, and R13..R16 are filled below.
    workshop('R', {QStringLiteral("g1"), QStringLiteral("g2")}, {QStringLiteral("g3"), QStringLiteral("g4")},
             QStringLiteral("g5"), QStringLiteral("g6"), QStringLiteral("g7"),
             {QStringLiteral("g8"), QStringLiteral("g9"), QStringLiteral("g10")},
             {QStringLiteral("g17"), QStringLiteral("g19"), QStringLiteral("g21"), QStringLiteral("g22"),
              QStringLiteral("g23"), QStringLiteral("g24"), QStringLiteral("g25"), QStringLiteral("g27")});
    // R13 takes both its cells from g31 and R14 from g32, copied without any sum.
    for (const auto &[row, base] : {std::pair{"R13", "g31"}, std::pair{"R14", "g32"}}) {
        set(QLatin1String(row), "tender", v(QLatin1String(base) + QStringLiteral("_tender")));
        set(QLatin1String(row), "brutto", v(QLatin1String(base) + QStringLiteral("_brutto")));
    }
    set(QStringLiteral("R15"), "profit", v(QStringLiteral("g34")));
    set(QStringLiteral("R16"), "profit", v(QStringLiteral("g35")));
    return f;
}

} // namespace qiro::statistics
