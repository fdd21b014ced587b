// The rules of the movement voucher viewer that need no window: direction, storno,
// partner kind, print kind, the computed item columns, the item order put into the
// statement, the print head's address and excise label.

#include "parts/core/movevoucher.h"

#include <gtest/gtest.h>

using namespace qiro::parts;

namespace {

const QVariant none;

TEST(MoveVoucherRules, DirectionSeenFromTheVoucherSite)
{
    struct Case
    {
        QVariant from, to;
        int fromType, toType, direction;
    } cases[] = {
        {1, 2, 1, 1, 2},       // inter-site move out
        {1, none, 1, 0, 2},    // issue to nowhere
        {1, 1, 1, 2, 2},       // to a worker of the own site: out
        {1, 1, 1, 1, 0},       // store to store of the site
        {1, 1, 3, 1, 1},       // back from the customer's consignment
        {none, 1, 0, 1, 1},    // receipt without a from site
        {2, 1, 1, 1, 1},       // arrives from another site
        {2, 3, 1, 1, 0},       // neither side is the voucher's site
        {none, none, 0, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MoveVoucherDirection(1, c.from, c.to, c.fromType, c.toType), c.direction)
            << c.from.toString().toStdString() << ">" << c.to.toString().toStdString() << " " << c.fromType << ">"
            << c.toType;
    EXPECT_TRUE(IsStornoMoveVoucher(2, 1));
    EXPECT_FALSE(IsStornoMoveVoucher(2, 2));
    EXPECT_FALSE(IsStornoMoveVoucher(0, 1));
}

TEST(MoveVoucherRules, PartnerAndPrintKinds)
{
    EXPECT_EQ(MovePartnerKind(true, 19, QStringLiteral("Kiss")), mpCustomer);
    EXPECT_EQ(MovePartnerKind(false, 19, QString()), mpWorker);
    EXPECT_EQ(MovePartnerKind(false, 23, QString()), mpWorker);
    EXPECT_EQ(MovePartnerKind(false, 25, QStringLiteral("Kiss")), mpWorker);
    EXPECT_EQ(MovePartnerKind(false, 25, QString()), mpStore);
    EXPECT_EQ(MovePartnerKind(false, 18, QString()), mpSite);
    EXPECT_EQ(MovePartnerKind(false, 9, QString()), mpSite);

    struct Case
    {
        int group, moveType, kind;
    } cases[] = {{3, 11, 6}, {5, 18, 6}, {4, 1, 6}, {4, 2, 6}, {4, 10, 6}, {4, 20, 6}, {4, 25, 6}, {4, 26, 6},
                 {4, 11, 5}, {4, 19, 5}, {7, 1, 5}, {1, 1, 0}, {0, 2, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(MoveVoucherPrintKind(c.group, c.moveType), c.kind) << c.group << "/" << c.moveType;
}

TEST(MoveVoucherRules, ComputedItemColumns)
{
    const QString certified = QStringLiteral("Igazolva");
    // The invoice number wins; a receipt (type 2) certified in full says so; a partly
    // certified rest and every other type stay empty.
    EXPECT_EQ(MoveItemInvoiceText(QStringLiteral("SZL-2026/000012"), 2, 3, 3, certified),
              QStringLiteral("SZL-2026/000012"));
    EXPECT_EQ(MoveItemInvoiceText(QString(), 2, 5, 5, certified), certified);
    EXPECT_EQ(MoveItemInvoiceText(QString(), 2, 2, 3, certified), QString());
    EXPECT_EQ(MoveItemInvoiceText(QString(), 2, 2, none, certified), QString());
    EXPECT_EQ(MoveItemInvoiceText(QString(), 1, 5, 5, certified), QString());

    EXPECT_EQ(MoveRowDirection(0, 1), 1);
    EXPECT_EQ(MoveRowDirection(1, 0), 2);
    EXPECT_EQ(MoveRowDirection(1, 1), 0);
    EXPECT_EQ(MoveRowDirection(0, 0), 0);
    // A row against the voucher's flag counts negative; internal rows keep their sign.
    EXPECT_DOUBLE_EQ(MoveItemQuantity(4, 2, 1), -4);
    EXPECT_DOUBLE_EQ(MoveItemQuantity(4, 1, 1), 4);
    EXPECT_DOUBLE_EQ(MoveItemQuantity(4, 0, 1), 4);
    EXPECT_DOUBLE_EQ(MoveItemQuantity(4, 2, none), -4);

    EXPECT_TRUE(MoveItemShowsCurrencyPrice(false, 1));
    EXPECT_TRUE(MoveItemShowsCurrencyPrice(false, 2));
    EXPECT_FALSE(MoveItemShowsCurrencyPrice(true, 2));
    EXPECT_FALSE(MoveItemShowsCurrencyPrice(false, 18));

    for (const int t : {1, 2, 8, 10, 25})
        EXPECT_TRUE(MoveVoucherOffersReservations(t)) << t;
    EXPECT_FALSE(MoveVoucherOffersReservations(18));
    EXPECT_TRUE(MoveVoucherOffersBarcodeLabels(8, 1));
    EXPECT_FALSE(MoveVoucherOffersBarcodeLabels(10, 3));
    EXPECT_FALSE(MoveVoucherOffersBarcodeLabels(1, 0));
}

TEST(MoveVoucherRules, ItemOrderReplacesOnlyTheMarkerLine)
{
    // A join line naming an order table is not the order line.
    const QStringList sql{QStringLiteral("select * from storemove sm"),
                          QStringLiteral("left join buyer_order bo on bo.buyer_order_id = sm.buyer_order"),
                          MoveVoucherOrderMarker()};
    const QStringList byLocator = WithMoveVoucherItemOrder(sql, QStringLiteral("locator_to, item_no"));
    EXPECT_EQ(byLocator.at(1), sql.at(1));
    EXPECT_EQ(byLocator.at(2), QStringLiteral("ORDER BY locator_to, item_no"));
    // A parts issue's print: by part number or by the locator the parts come from.
    for (const char *order : {"art_number, item_no", "locator_from,item_no"})
        EXPECT_EQ(WithMoveVoucherItemOrder(sql, QLatin1String(order)).at(2),
                  QStringLiteral("ORDER BY ") + MoveVoucherItemOrder(QLatin1String(order)))
            << order;
    EXPECT_EQ(MoveVoucherItemOrder(QStringLiteral("locator_from,item_no")), QStringLiteral("locator_from, item_no"));
    // Only the callers' orders reach the text.
    for (const char *order : {"item_no; delete from voucher", "art_number", ""})
        EXPECT_EQ(WithMoveVoucherItemOrder(sql, QLatin1String(order)).at(2), QStringLiteral("ORDER BY item_no"))
            << order;
}

TEST(MoveVoucherRules, PrintHeadAddressAndExciseLabel)
{
    const TMovePartnerAddress a = SplitMovePartnerAddress(QStringLiteral("9021 Győr Nagy"), QStringLiteral("Fő u. 1."));
    EXPECT_EQ(a.postcode, QStringLiteral("9021"));
    EXPECT_EQ(a.city, QStringLiteral("Győr Nagy"));
    EXPECT_EQ(a.street, QStringLiteral("Fő u. 1."));
    const TMovePartnerAddress b = SplitMovePartnerAddress(QStringLiteral("1111"), QString());
    EXPECT_EQ(b.postcode, QStringLiteral("1111"));
    EXPECT_TRUE(b.city.isEmpty());

    EXPECT_TRUE(MoveVoucherExciseLabel(1, QString(), QString()).isEmpty());
    const QString supplier = MoveVoucherExciseLabel(1, QStringLiteral("HU123"), QString());
    const QString buyer = MoveVoucherExciseLabel(2, QString(), QStringLiteral("ML-1"));
    EXPECT_TRUE(supplier.endsWith(u':'));
    EXPECT_NE(supplier.section(u' ', 0, 0), buyer.section(u' ', 0, 0));
    EXPECT_NE(supplier.section(u' ', 1), buyer.section(u' ', 1));
}

} // namespace
