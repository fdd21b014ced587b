/*
 * Turns typed inputs and a map of procedure outputs into two ordered lists of report rows. Both
 * builders read the map through dcOut and divide through RatioOrZero, so an absent output or a
 * zero divisor yields 0 rather than an error. The code stored in a row links it to its detail
 * list: an output name can be looked up in the statement library, while "c" and an empty code lead
 * to no statement. The rows are built afresh on each call, and the order in the initializer is the
 * order of the report.
 */
#include "serviceadmin/core/dccafigures.h"

#include <cmath>

namespace qiro::serviceadmin {

double RatioOrZero(double a, double b, double multiplier)
{
    if (b == 0)
        return 0;
    // The factor 100 around std::round keeps two decimals: 1 of 3 with multiplier 100 is 33.333,
    // becomes 3333 after scaling and rounding, and returns as 33.33. Halves round away from zero.
    return std::round(a / b * multiplier * 100.0) / 100.0;
}

bool DccaInputsComplete(const TDccaInputs &in)
{
    // Zero and negative values both count as not filled in. Workdays, bays and hours are divisors
    // in DccaWorkshopFigures, where a zero would turn the ratios built on them into 0 without any
    // notice.
    return in.workdays > 0 && in.workshops > 0 && in.bays > 0 && in.indirect > 0 && in.hours > 0 && in.margin > 0;
}

const QStringList &DccaOutputNames()
{
    // Built on the first call and shared afterwards. The spelling matters in three places: these
    // names are the keys dcOut looks up, the codes stored in the rows, and the text
    // DccaDetailStatement searches for in the library. A name changed here alone makes its figure
    // read as 0.
    static const QStringList names = {
        QStringLiteral("l_4_1dolg"),         QStringLiteral("l_5_jav_gkdb"),
        QStringLiteral("l_6_1_gar_hours"),   QStringLiteral("l_6_2_not_gar_hours"),
        QStringLiteral("l_8_1_prodtime"),    QStringLiteral("l_12_labours"),
        QStringLiteral("l_15_parts"),        QStringLiteral("p_1_listprice"),
        QStringLiteral("p_3_partsum"),       QStringLiteral("p_4_elabe"),
        QStringLiteral("p_6_1_wkf_not_gar"), QStringLiteral("p_7_1_wkf_gar"),
        QStringLiteral("p_8_1_egyeb"),       QStringLiteral("p_9_1_markaszerviz"),
        QStringLiteral("p_10_1_flotta"),     QStringLiteral("p_11_1_fuggetlenszerviz"),
        QStringLiteral("p_12_1_viszomtelado"), QStringLiteral("p_14_tartozek"),
        QStringLiteral("p_15_store"),        QStringLiteral("p_16_artcount"),
        QStringLiteral("p_17_storecount"),   QStringLiteral("p_18_1_aktiv"),
        QStringLiteral("p_19_forgas"),       QStringLiteral("p_20_szervizfok"),
        QStringLiteral("p_21_1_VOR"),        QStringLiteral("p_21_2_VOR_count"),
        QStringLiteral("p_22_bevett"),       QStringLiteral("p_23_kiadott"),
        QStringLiteral("p_24_elfekvo"),      QStringLiteral("p_26_importortbol"),
        QStringLiteral("p_27_egyebbesz"),
    };
    return names;
}

namespace {

double dcOut(const QVariantMap &out, const char *name)
{
    // A key that is not in the map, or a value that does not convert to a number, gives 0, so such
    // an output looks the same as a real zero.
    return out.value(QString::fromLatin1(name)).toDouble();
}

constexpr int dcDays = 2001044, dcHours = 2001045, dcPieces = 1005125, dcWorker = 1003121;
// DccaDetailStatement returns an empty statement for this code, which is how computed rows stay
// without a detail list.
const QString dcComputed = QStringLiteral("c");

} // namespace

QList<TDccaFigure> DccaWorkshopFigures(const TDccaInputs &in, const QVariantMap &out)
{
    const double direct = dcOut(out, "l_4_1dolg"), cars = dcOut(out, "l_5_jav_gkdb");
    const double g = dcOut(out, "l_6_1_gar_hours"), n = dcOut(out, "l_6_2_not_gar_hours");
    const double prod = dcOut(out, "l_8_1_prodtime"), labours = dcOut(out, "l_12_labours"),
                 parts = dcOut(out, "l_15_parts");
    // Neither sum comes from the procedure. With 40 warranty and 120 other hours, sold is 160 and
    // row 7 shows 25; with 200 productive hours row 9 shows 80, and with 250 typed hours row 8.2
    // shows 50 and row 19 shows 80.
    const double sold = g + n, workers = in.indirect + direct;
    const auto R100 = [](double a, double b) { return RatioOrZero(a, b, 100); };
    const auto R1 = [](double a, double b) { return RatioOrZero(a, b, 1); };
    // The empty code of typed rows; in DccaPartsFigures the same name holds the currency unit
    // instead.
    const QString cur = QString();
    // Rows 11 and 13 divide twice, and the inner quotient is already rounded when the second
    // division starts: 100 cars in 21 days give 4.76, and 4.76 over 3 bays gives 1.59.
    return {
        {QStringLiteral("1"), {1012337}, {dcDays}, in.workdays, cur},
        {QStringLiteral("2"), {1012338}, {dcPieces}, in.workshops, cur},
        {QStringLiteral("3"), {1012339}, {dcPieces}, in.bays, cur},
        {QStringLiteral("4"), {1012340}, {dcWorker}, workers, dcComputed},
        {QStringLiteral("4.1"), {1012341}, {dcWorker}, direct, QStringLiteral("l_4_1dolg")},
        {QStringLiteral("4.2"), {1012342}, {dcWorker}, in.indirect, cur},
        {QStringLiteral("4.3"), {1012343}, {DccaPercentUnit}, R100(direct, workers), dcComputed},
        {QStringLiteral("5"), {1012344}, {dcPieces}, cars, QStringLiteral("l_5_jav_gkdb")},
        {QStringLiteral("6"), {1012345}, {dcHours}, sold, dcComputed},
        {QStringLiteral("6.1"), {1012346}, {dcHours}, g, QStringLiteral("l_6_1_gar_hours")},
        {QStringLiteral("6.2"), {1012347}, {dcHours}, n, QStringLiteral("l_6_2_not_gar_hours")},
        {QStringLiteral("7"), {1012348}, {DccaPercentUnit}, R100(g, sold), dcComputed},
        {QStringLiteral("8"), {1012349}, {dcHours}, in.hours, cur},
        {QStringLiteral("8.1"), {1003758}, {dcHours}, prod, QStringLiteral("l_8_1_prodtime")},
        {QStringLiteral("8.2"), {1012291}, {dcHours}, in.hours - prod, dcComputed},
        {QStringLiteral("9"), {1012350}, {DccaPercentUnit}, R100(sold, prod), dcComputed},
        {QStringLiteral("10"), {1012345, 1012344}, {dcHours, dcPieces}, R1(sold, cars), dcComputed},
        {QStringLiteral("11"), {1012344, 1012339, 1012337}, {}, R1(R1(cars, in.workdays), in.bays), dcComputed},
        {QStringLiteral("12"), {1012353}, {DccaCurrencyUnit}, labours, QStringLiteral("l_12_labours")},
        {QStringLiteral("13"), {1012344, 1012341, 1012337}, {}, R1(R1(cars, direct), in.workdays), dcComputed},
        {QStringLiteral("14"), {1012353, 1012339}, {DccaCurrencyUnit, dcPieces}, R1(labours, in.bays), dcComputed},
        {QStringLiteral("15"), {1012356}, {DccaCurrencyUnit}, parts, QStringLiteral("l_15_parts")},
        {QStringLiteral("16"), {1012353, 1012341}, {}, R1(labours, direct), dcComputed},
        {QStringLiteral("17"), {1012356, 1012344}, {DccaCurrencyUnit, dcPieces}, R1(parts, cars), dcComputed},
        {QStringLiteral("18"), {1012359}, {DccaCurrencyUnit}, in.margin, cur},
        {QStringLiteral("19"), {1012358}, {DccaPercentUnit}, R100(prod, in.hours), dcComputed},
        {QStringLiteral("20"), {1012341, 1012339}, {}, R1(direct, in.bays), dcComputed},
        {QStringLiteral("21"), {1012345, 1012341}, {}, R1(sold, direct), dcComputed},
        {QStringLiteral("22"), {1012345, 1012339}, {}, R1(sold, in.bays), dcComputed},
    };
}

QList<TDccaFigure> DccaPartsFigures(const QVariantMap &out)
{
    const auto o = [&out](const char *name) { return dcOut(out, name); };
    const double p3 = o("p_3_partsum");
    const auto R100 = [](double a, double b) { return RatioOrZero(a, b, 100); };
    // A row shown just as the procedure returned it. Using one name for both the value and the
    // code keeps the number and its detail list in step.
    const auto fromProc = [&o](const char *number, int name, QList<int> unit, const char *output) {
        return TDccaFigure{QString::fromLatin1(number), {name}, std::move(unit), o(output), QString::fromLatin1(output)};
    };
    // A group's percentage of p3, marked as computed and so without a detail list: 150 of 1000
    // gives 15. All shares carry the same name id and are told apart by their number.
    const auto share = [&](const char *number, const char *output) {
        return TDccaFigure{QString::fromLatin1(number), {1012383}, {DccaPercentUnit}, R100(o(output), p3), dcComputed};
    };
    const QList<int> cur{DccaCurrencyUnit}, pcs{dcPieces};
    // Other customers: what the genuine parts value leaves after the named groups; its
    // share is the procedure's own figure.
    const double others = p3 - o("p_6_1_wkf_not_gar") - o("p_7_1_wkf_gar") - o("p_9_1_markaszerviz") -
                          o("p_10_1_flotta") - o("p_11_1_fuggetlenszerviz") - o("p_12_1_viszomtelado");
    // Row 18.2 is the difference of these two and row 25.1 its share of the stocked count: 500
    // stocked with 380 active give 120 and 24 percent.
    const double stocked = o("p_17_storecount"), active = o("p_18_1_aktiv");
    return {
        fromProc("1", 1012363, cur, "p_1_listprice"),
        {QStringLiteral("2"), {1003193}, cur, o("p_1_listprice") - p3, dcComputed},
        fromProc("3", 1011785, cur, "p_3_partsum"),
        fromProc("4", 1003988, cur, "p_4_elabe"),
        {QStringLiteral("5"), {2001424}, cur, p3 - o("p_4_elabe"), dcComputed},
        fromProc("6.1", 1012364, cur, "p_6_1_wkf_not_gar"),
        share("6.2", "p_6_1_wkf_not_gar"),
        fromProc("7.1", 1012365, cur, "p_7_1_wkf_gar"),
        share("7.2", "p_7_1_wkf_gar"),
        {QStringLiteral("8.1"), {2000030}, cur, others, dcComputed},
        share("8.2", "p_8_1_egyeb"),
        fromProc("9.1", 1012366, cur, "p_9_1_markaszerviz"),
        share("9.2", "p_9_1_markaszerviz"),
        fromProc("10.1", 1012367, cur, "p_10_1_flotta"),
        share("10.2", "p_10_1_flotta"),
        fromProc("11.1", 1012368, cur, "p_11_1_fuggetlenszerviz"),
        share("11.2", "p_11_1_fuggetlenszerviz"),
        fromProc("12.1", 1012369, cur, "p_12_1_viszomtelado"),
        share("12.2", "p_12_1_viszomtelado"),
        {QStringLiteral("13.1"), {1012370}, cur, 0, QString()},
        {QStringLiteral("14"), {1012371}, {DccaPercentUnit}, R100(o("p_14_tartozek"), p3), dcComputed},
        fromProc("15", 1012372, cur, "p_15_store"),
        fromProc("16", 1012373, pcs, "p_16_artcount"),
        fromProc("17", 1012374, pcs, "p_17_storecount"),
        fromProc("18.1", 1012375, pcs, "p_18_1_aktiv"),
        {QStringLiteral("18.2"), {1012382}, pcs, stocked - active, dcComputed},
        fromProc("19", 1003831, {}, "p_19_forgas"),
        fromProc("20", 1012384, {DccaPercentUnit}, "p_20_szervizfok"),
        fromProc("21.1", 1012376, {}, "p_21_1_VOR"),
        fromProc("21.2", 1012377, {}, "p_21_2_VOR_count"),
        fromProc("22", 1012378, pcs, "p_22_bevett"),
        fromProc("23", 1012379, pcs, "p_23_kiadott"),
        fromProc("24", 1003247, cur, "p_24_elfekvo"),
        {QStringLiteral("25.1"), {1012382, 1012374}, {DccaPercentUnit}, R100(stocked - active, stocked), dcComputed},
        {QStringLiteral("25.2"), {1003247, 1012372}, {DccaPercentUnit}, R100(o("p_24_elfekvo"), o("p_15_store")),
         dcComputed},
        fromProc("26", 1012380, cur, "p_26_importortbol"),
        fromProc("27", 1012381, cur, "p_27_egyebbesz"),
    };
}

} // namespace qiro::serviceadmin
