// The conditions of the modifying vouchers' search: the number ranges by prefix, year
// and serial, a date range dropping the years, one day, the print state, the movement
// types and the corrected voucher, typed values only as parameters.

#include "parts/core/modvouchers.h"

#include <gtest/gtest.h>

using namespace qiro::parts;

namespace {

// Each argument has an empty default, so a case names the conditions it tests. An argument left
// out, or passed as {} to reach a later one, is expected to add nothing to the statement.
TModVoucherCriteria crit(TVoucherNumberParts from = {}, TVoucherNumberParts to = {}, QDate fromDate = {},
                         QDate toDate = {}, bool notPrinted = false, QList<int> types = {},
                         QString corrected = {})
{
    TModVoucherCriteria c;
    c.from = from;
    c.to = to;
    c.fromDate = fromDate;
    c.toDate = toDate;
    c.notPrinted = notPrinted;
    c.moveTypes = types;
    c.correctedVoucher = corrected;
    return c;
}

} // namespace

TEST(ModVoucherConditions, NumberDateAndTypeConditions)
{
    // The where text is compared whole, so the leading " and " and the order (number, date, and
    // print state before movement types) belong to the expectation. Swapping two conditions fails
    // here even if the query finds the same vouchers.
    struct Case
    {
        const char *name;
        TModVoucherCriteria c;
        // Equal ends collapse to one equality: BEV to BEV gives a single =, while BEV to BEVZ
        // needs >= and <=. With no to number the prefix still takes =, but year and serial become
        // lower bounds.
        const char *where;
    } cases[] = {
        {"nothing", crit(), ""},
        {"one number", crit({"BEV", 2026, 5}, {"BEV", 2026, 5}),
         " and v.voucher_prefix = :p_from_prefix and v.voucher_year = :p_from_year and v.voucher_serial = "
         ":p_from_serial"},
        {"from only", crit({"BEV", 2026, 5}),
         " and v.voucher_prefix = :p_from_prefix and v.voucher_year >= :p_from_year and v.voucher_serial >= "
         ":p_from_serial"},
        {"range", crit({"BEV", 2025, 7}, {"BEVZ", 2026, 3}),
         " and v.voucher_prefix >= :p_from_prefix and v.voucher_prefix <= :p_to_prefix and v.voucher_year >= "
         ":p_from_year and v.voucher_year <= :p_to_year and v.voucher_serial >= :p_from_serial and "
         "v.voucher_serial <= :p_to_serial"},
        {"dates drop the years",
         crit({"BEV", 2025, 7}, {"BEV", 2026, 9}, QDate(2026, 11, 1), QDate(2026, 11, 30)),
         " and v.voucher_prefix = :p_from_prefix and v.voucher_serial >= :p_from_serial and v.voucher_serial "
         "<= "
         ":p_to_serial and v.voucher_date >= :p_from_date and v.voucher_date < :p_to_date"},
        {"one day", crit({}, {}, QDate(2026, 11, 5), QDate(2026, 11, 5)),
         " and trunc(v.voucher_date) = :p_date"},
        {"not printed, one type", crit({}, {}, {}, {}, true, {2}),
         " and nvl(v.print_count, 0) = 0 and v.movetype = 2"},
        {"types", crit({}, {}, {}, {}, false, {2, 9}), " and v.movetype in (2,9)"},
        {"corrected", crit({}, {}, {}, {}, false, {}, QStringLiteral(" BEV/2026/5 ")),
         " and v.memo like :p_corrected"},
    };
    for (const Case &k : cases) {
        const TModVoucherConditions out = ModVoucherConditions(k.c);
        EXPECT_EQ(out.where, QString::fromUtf8(k.where)) << k.name;
    }
    // Cases are picked by position: 8 is "corrected" and 4 is "dates drop the years", so a case
    // inserted before them shifts both indexes. The blanks around the typed number are trimmed
    // before the % is added.
    const TModVoucherConditions corrected = ModVoucherConditions(cases[8].c);
    EXPECT_EQ(corrected.params.value(QStringLiteral("p_corrected")).toString(),
              QStringLiteral("BEV/2026/5%"));
    // The end of the to day: before the next day.
    const TModVoucherConditions dated = ModVoucherConditions(cases[4].c);
    // The bound is used with <, so a voucher of 30 November at any hour still belongs to the
    // range.
    EXPECT_EQ(dated.params.value(QStringLiteral("p_to_date")).toDate(), QDate(2026, 12, 1));
    // The dropped year leaves no parameter behind either, matching the text that no longer names
    // it.
    EXPECT_FALSE(dated.params.contains(QStringLiteral("p_from_year")));
}

TEST(ModVoucherConditions, MoveTypesFromRunsOfDigits)
{
    // Whatever is not a digit ends a run, and the numbers keep the order in which they were typed.
    EXPECT_EQ(DigitRuns(QStringLiteral("1, 2;15")), (QList<int>{1, 2, 15}));
    EXPECT_EQ(DigitRuns(QStringLiteral("(4)(16)x7")), (QList<int>{4, 16, 7}));
    EXPECT_TRUE(DigitRuns(QStringLiteral("nincs")).isEmpty());
}
