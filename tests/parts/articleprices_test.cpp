// The margin that applies to a part, the sale price a higher maximum supplier price
// proposes (rounded as the home currency rounds), and id lists cut for the server.

#include "parts/core/articleprices.h"
#include "shell/datamod.h"

#include <gtest/gtest.h>

namespace {

TEST(ArticlePrices, MarginPercentTakesTheOwnGroupFirst)
{
    const QMap<int, double> margins{{1, 25}, {2, 35}};
    EXPECT_EQ(ArticleMarginPercent(2, 1, margins), 35);
    EXPECT_EQ(ArticleMarginPercent(0, 1, margins), 25);
    EXPECT_EQ(ArticleMarginPercent(9, 1, margins), 25); // an unknown own group
    EXPECT_EQ(ArticleMarginPercent(0, 0, margins), 0);
}

TEST(ArticlePrices, ProposalFromAHigherMaximumSupplierPrice)
{
    struct Case
    {
        double newMax, loadedMax, percent;
        int decimals;
        std::optional<double> rounded;
    };
    const Case cases[] = {
        {1000, 0, 20, 2, 1250.0},
        {1000, 900, 20, 0, 1250.0},
        {1001, 0, 35, 3, 1540.0},  // 1540.0 exactly
        {1003, 0, 35, 3, 1543.0},  // 1543.08 rounds to a whole unit
        {1003.2, 0, 35, 3, 1543.5}, // 1543.38 rounds to a half
        {800, 900, 20, 2, std::nullopt},  // lowered: nothing
        {900, 900, 20, 2, std::nullopt},  // unchanged: nothing
        {1000, 0, 0, 2, std::nullopt},    // no margin
        {1000, 0, 100, 2, std::nullopt},  // no price gives 100 %
    };
    for (const Case &c : cases) {
        const std::optional<double> p = ProposedSellPrice(c.newMax, c.loadedMax, c.percent);
        ASSERT_EQ(p.has_value(), c.rounded.has_value()) << c.newMax << " " << c.percent;
        if (p) {
            EXPECT_DOUBLE_EQ(Tdata_mod::RoundDecimals(c.decimals, *p), *c.rounded) << c.newMax << " " << c.percent;
        }
    }
}

TEST(ArticlePrices, IdChunksStayWithinTheBound)
{
    QList<int> ids;
    for (int i = 0; i < 1000; ++i)
        ids << 100000 + i;
    const QStringList chunks = ChunkIds(ids, 2000);
    ASSERT_EQ(chunks.size(), 4);
    EXPECT_EQ(chunks.at(0).count(u',') + 1, 285);
    EXPECT_EQ(chunks.at(1).count(u',') + 1, 285);
    EXPECT_EQ(chunks.at(2).count(u',') + 1, 285);
    EXPECT_EQ(chunks.at(3).count(u',') + 1, 145);
    for (const QString &c : chunks)
        EXPECT_LE(c.size(), 2000);
    EXPECT_TRUE(chunks.at(0).startsWith(QStringLiteral("100000,100001,")));
    EXPECT_TRUE(chunks.at(3).endsWith(QStringLiteral(",100999")));
    EXPECT_TRUE(ChunkIds({}, 2000).isEmpty());
    EXPECT_EQ(ChunkIds({12345}, 3), QStringList{QStringLiteral("12345")});
}

} // namespace
