// The memo lines of a stock move: which details make a line, the value of a move of no
// quantity, the references only where the prices differ, and no price line for a user
// who does not see purchase prices.

#include "parts/core/movememo.h"

#include <gtest/gtest.h>

namespace {

QList<int> ids(const QList<QPair<int, QString>> &lines)
{
    QList<int> out;
    for (const auto &[id, value] : lines)
        out << id;
    return out;
}

TEST(MoveMemo, LinesFollowTheDetails)
{
    TMoveMemoInput in;
    in.details = {{"CUS_LINK_NAME", " Kiss Anna "}, {"CERTIFIED_PURCHPRICE", "1000"}, {"PURCHPRICE", "1000"},
                  {"VALUE", "3000"}};
    in.quantity = 3;
    // Without price rights only the handling user.
    EXPECT_EQ(ids(MoveMemoLines(in)), QList<int>{1001416});
    EXPECT_EQ(MoveMemoLines(in).first().second, QStringLiteral("Kiss Anna"));

    in.canViewPrices = true;
    EXPECT_EQ(ids(MoveMemoLines(in)), (QList<int>{1001416, 1001417, 1001418}));
    EXPECT_EQ(MoveMemoLines(in).at(2).second, QStringLiteral("3000"));
    in.quantity = 0;
    EXPECT_EQ(MoveMemoLines(in).at(2).second, QStringLiteral("1000"));

    // Differing prices list the references.
    in.details.insert("PURCHPRICE", "1100");
    in.references = {{"BEV/2024/7", "1000"}, {"BEV/2024/9", "1200"}};
    const auto withRefs = MoveMemoLines(in);
    EXPECT_EQ(ids(withRefs).last(), 1003872);
    EXPECT_EQ(withRefs.last().second, QStringLiteral("BEV/2024/7 1000; BEV/2024/9 1200"));
}

TEST(MoveMemo, OptionalDetailsInTheirOrder)
{
    TMoveMemoInput in;
    in.details = {{"BOOK_ID", "4"},           {"BOOKING", "Alkatrész értékesítés"},
                  {"WKF_ID", "12"},           {"WKF_NUMBER", "MUN/2024/12"},
                  {"LIC_PLATE_NUM", "ABC-123"}, {"VIN_NUMBER", "WVW123"},
                  {"VOU_ST_ID", "8"},         {"STORNO_NUMBER", "SZL/2024/8"},
                  {"STORNO_QUANTITY", "0"},   {"BUYER_ORDER_ID", "3"},
                  {"BORDER_NUMBER", "VR/2024/3"}, {"MOVETYPE_ID", "2"},
                  {"CERT_INV", "SZ-77"},      {"CERT_DATE", "2024.03.01"}};
    in.moveUser = QStringLiteral("Nagy Béla");
    EXPECT_EQ(ids(MoveMemoLines(in)),
              (QList<int>{1001415, 1001416, 1001422, 1001423, 1001425, 1001426, 1001430, 1001433, 1000348}));
    EXPECT_EQ(MoveMemoLines(in).at(7).second, QStringLiteral("SZ-77 2024.03.01"));
    // A certification is shown only for receipts (move types 1, 2 and 15).
    in.details.insert("MOVETYPE_ID", "11");
    EXPECT_FALSE(ids(MoveMemoLines(in)).contains(1001433));
}

} // namespace
