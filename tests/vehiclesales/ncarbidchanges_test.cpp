// The quotation's change marks: the marked columns in ascending order as one update of its
// vehicle order row, every value bound by its kind, positions without a column only marked.

#include "vehiclesales/core/ncarbidchanges.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using namespace qiro::vhc;

// The test marks twelve positions and expects nine columns, since three of them have no column. It
// also checks that no marks give an empty statement instead of an update without columns.
TEST(NcarBidChanges, TheMarkedColumnsAreWrittenInOrderAsBoundValuesOfTheirKinds)
{
    TNcarChangeFlags flags;
    EXPECT_FALSE(flags.HasChanges());
    EXPECT_TRUE(BuildNcarBidUpdate(flags, QStringLiteral("18511"), [](int) { return QVariant(); }).sql.isEmpty());
    // Marked out of order; 2 and 3 (expiry, status) and 1 (discounts) have no column.
    for (int position : {220, 6, 4, 217, 1, 2, 3, 127, 205, 9, 215, 218})
        flags.Mark(position);
    // The values show how a kind changes what is bound. A sales type of 0 stays 0, while 0 for the
    // end user's key becomes null. True is written as y, false as null, and -1 for the
    // cancellation reason as null. Position 217 has no value at all and is bound as null.
    const QHash<int, QVariant> values{{4, 6},    {6, 0},   {9, true}, {127, 36.0}, {205, -1}, {215, QString()},
                                     {218, 0},  {220, false}};
    const TNcarOrderUpdate update =
        BuildNcarBidUpdate(flags, QStringLiteral("18511"), [&](int p) { return values.value(p); });
    EXPECT_EQ(update.sql,
              QStringLiteral("begin update vehicle_order set CHANGED_BY_SYNC = NULL, CUSTOMER_ID = :pCUSTOMER_ID, "
                             "SALES_TYPE = :pSALES_TYPE, FLEET = :pFLEET, FIN_DURATION = :pFIN_DURATION, "
                             "VHC_CANCELLATION_REASON_ID = :pVHC_CANCELLATION_REASON_ID, MEGJEGYZES = :pMEGJEGYZES, "
                             "IMPORTER_VISIBLE_INDICATOR = :pIMPORTER_VISIBLE_INDICATOR, END_USER_CUSTOMER_ID = "
                             ":pEND_USER_CUSTOMER_ID, FLEET_COMPANY_SALES = :pFLEET_COMPANY_SALES where BASIC_DATA_ID "
                             "= :pBASIC_DATA_ID; commit; end;"));
    QStringList bound;
    // Names and values are joined into one list so that order, names and nulls are compared
    // together. The row's key comes last, after the nine columns.
    for (const auto &p : update.params)
        bound << p.first + u'=' + (p.second.isNull() ? QStringLiteral("null") : p.second.toString());
    EXPECT_EQ(bound, (QStringList{"pCUSTOMER_ID=6", "pSALES_TYPE=0", "pFLEET=y", "pFIN_DURATION=36",
                                  "pVHC_CANCELLATION_REASON_ID=null", "pMEGJEGYZES=null",
                                  "pIMPORTER_VISIBLE_INDICATOR=null", "pEND_USER_CUSTOMER_ID=null",
                                  "pFLEET_COMPANY_SALES=null", "pBASIC_DATA_ID=18511"}));
}

TEST(NcarBidChanges, EveryColumnPositionIsOnceInTheTableWithinTheQuotationsRange)
{
    QSet<int> positions;
    QSet<QString> columns;
    int previous = 0;
    for (const TNcarBidChangePosition &p : NcarBidChangePositions()) {
        // Starting from 0 and rising strictly, the table can hold neither a position below 1 nor
        // the same position twice.
        EXPECT_GT(p.position, previous);
        EXPECT_LE(p.position, NcarBidChangePositionCount);
        previous = p.position;
        EXPECT_FALSE(columns.contains(QLatin1String(p.column))) << p.column;
        columns.insert(QLatin1String(p.column));
        positions.insert(p.position);
    }
    EXPECT_EQ(positions.size(), 66);
    // A position without a column is answered with a null pointer, so callers have to test the
    // result before using it.
    for (int none : {1, 2, 3, 10, 122, 203, 221})
        EXPECT_EQ(FindNcarBidChangePosition(none), nullptr) << none;
}

} // namespace
