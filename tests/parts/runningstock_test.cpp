// The running stock of one article: from the opening stock through each signed move, the
// first move that takes it below zero, kept exactly over many small quantities.

#include "parts/core/runningstock.h"

#include <gtest/gtest.h>

using namespace qiro::parts;

TEST(RunningStock, RunsFromTheOpeningAndFindsTheFirstNegative)
{
    struct Case
    {
        double opening;
        QList<double> moves;
        QList<double> running;
        int firstNegative;
    } cases[] = {
        {0, {}, {}, -1},
        // No closing: from 0; the pending issue of 3 is the first to go below.
        {0, {2, -1, -3, 5}, {2, 1, -2, 3}, 2},
        {4, {-4, 1}, {0, 1}, -1},
        {1.5, {-2.25, -1}, {-0.75, -1.75}, 0},
    };
    for (const Case &k : cases) {
        const TRunningStock r = RunningStock(k.opening, k.moves);
        EXPECT_EQ(r.running, k.running);
        EXPECT_EQ(r.firstNegative, k.firstNegative);
    }
    // Ten issues of 0.1 from 1 end at exactly 0, not a hair below.
    const TRunningStock tenths = RunningStock(1, QList<double>(10, -0.1));
    EXPECT_EQ(tenths.running.last(), 0.0);
    EXPECT_EQ(tenths.firstNegative, -1);
}
