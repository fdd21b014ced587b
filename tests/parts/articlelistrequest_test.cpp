// The part search's filter document and column list built from criteria alone: which
// key a later rule overwrites, how typed numbers become LIKE values (wildcards, a
// trailing "%", apostrophes, "ö" of a scanner), and which searches count as restricted.

#include "base/jsondoc.h"
#include "parts/core/articlelistrequest.h"

#include <QMap>
#include <gtest/gtest.h>

#include <functional>

namespace {

// One search and what its request must hold. Each row starts from fresh criteria, so it names just
// the fields it changes and the keys it cares about.
struct DocumentCase
{
    const char *name;
    // Receives the criteria after the site has been set, so a row may leave everything untouched,
    // as "nothing restricts" does with its empty body.
    std::function<void(TArticleSearchCriteria &)> set;
    // Values are compared as text, so a numeric id is written as its digits, for example buyer 17
    // as "17".
    QMap<QString, QString> expected;
    // Keys that must be missing altogether. An extra key in the document goes unnoticed unless it
    // is listed here.
    QStringList absent;
    bool restricted;
};

QString valueOf(const QVariant &doc, const QString &key)
{
    const QVariant v = JsonReadVar(doc, key);
    return JsonIsNone(v) ? QStringLiteral("<none>") : JsonToStrDef(v);
}

TEST(ArticleListRequest, DocumentKeysFollowTheCriteria)
{
    const DocumentCase cases[] = {
        {"trailing star dropped", [](auto &c) { c.number = QStringLiteral(" 1k0* "); },
         {{"art_number", "1K0"}, {"art_number_eq", "like"}, {"only_stored", "y"}}, {"searchtype"}, true},
        {"part name search puts a percent in front",
         [](auto &c) {
             c.number = QStringLiteral("615");
             c.name = QStringLiteral("tárcsa");
             c.byPart = true;
         },
         {{"art_number", "%615"}, {"description", "%tárcsa"}}, {}, true},
        {"a leading percent is not doubled",
         [](auto &c) {
             c.number = QStringLiteral("%615");
             c.byPart = true;
         },
         {{"art_number", "%615"}}, {}, true},
        {"apostrophes doubled", [](auto &c) { c.number = QStringLiteral("AB'C"); }, {{"art_number", "AB''C"}}, {},
         true},
        {"scanned zeros read from ö",
         [](auto &c) {
             // Both cases of the letter count as zero: "4ö5Ö12" becomes "405012". The value
             // travels as searchvalue, and the part number keys stay out.
             c.number = QStringLiteral("4ö5Ö12");
             c.barcode = true;
         },
         {{"searchtype", "3"}, {"searchvalue", "405012"}}, {"art_number", "art_number_eq"}, true},
        {"barcode as part number",
         [](auto &c) {
             // Same digits as the scan above, but now they go to art_number and are compared with
             // "=" instead of "like".
             c.number = QStringLiteral("405012");
             c.barcode = true;
             c.barcodePartNumber = true;
         },
         {{"art_number", "405012"}, {"art_number_eq", "="}}, {"searchtype", "searchvalue"}, true},
        {"barcode of unique-barcode suppliers",
         [](auto &c) {
             c.number = QStringLiteral("X1");
             c.barcode = true;
             c.uniqueBarcodeSuppliers = true;
         },
         {{"searchtype", "3"}, {"searchvalue", "X1"}, {"unique_barcode", "y"}}, {}, true},
        {"replacement search overwrites the factory number",
         [](auto &c) {
             // Both numbers are filled in to show which wins: searchtype is 1 with "1K0", where
             // the factory number alone gives 2 with "F-77".
             c.number = QStringLiteral("1K0");
             c.factoryNumber = QStringLiteral("F-77");
             c.replacements = true;
             c.changeGroupMode = true;
         },
         {{"searchtype", "1"}, {"searchvalue", "1K0"}, {"need_change_group", "y"}, {"change_group", "y"}}, {},
         true},
        {"factory number alone",
         [](auto &c) { c.factoryNumber = QStringLiteral(" F-77 "); },
         {{"searchtype", "2"}, {"searchvalue", "F-77"}, {"art_number", " "}}, {}, true},
        {"customer part number",
         [](auto &c) {
             // cus_partnumber carries the buyer's id, not the typed number. The number goes to
             // art_number, with the leading percent that byPart adds.
             c.number = QStringLiteral("C-1");
             c.customerPartNumber = true;
             c.buyerId = 17;
             c.byPart = true;
         },
         {{"cus_partnumber", "17"}, {"art_number", "%C-1"}}, {"art_number_eq"}, true},
        {"nothing restricts", [](auto &) {}, {{"art_number", " "}, {"site_id", "3"}}, {"description"}, false},
        {"a booking group alone restricts",
         [](auto &c) { c.bookingGroupId = 2; },
         {{"art_booking_group_id", "2"}, {"art_booking_group", "2"}}, {}, true},
        {"a given part asks for itself alone",
         [](auto &c) {
             // The number and the group are set only to prove that they are dropped once a part id
             // is given; the site is still sent.
             c.partId = 42;
             c.number = QStringLiteral("1K0");
             c.partGroupId = 5;
         },
         {{"art_id", "42"}, {"site_id", "3"}}, {"art_number", "only_stored", "artgroup"}, true},
        {"stored choice and change parts",
         [](auto &c) {
             // Choice 1 asks for only_not_stored, while the first row, which leaves the choice at
             // its default, gets only_stored. The comparison is case-sensitive, so the capital "N"
             // is part of the expectation.
             c.number = QStringLiteral("A");
             c.storedChoice = 1;
             c.needChangePart = 2;
         },
         {{"only_not_stored", "y"}, {"not_need_changepart", "N"}}, {"only_stored"}, true},
        {"all stored states send nothing",
         [](auto &c) {
             c.number = QStringLiteral("A");
             c.storedChoice = 2;
         },
         {}, {"only_stored", "only_not_stored"}, true},
        {"supplier, menus, vehicle type, raised price",
         [](auto &c) {
             // Without byPart the name gets no percent in front: "olaj" stays as typed, unlike
             // "%tárcsa" above.
             c.name = QStringLiteral("olaj");
             c.defaultSupplierId = 9;
             c.partMenus = true;
             c.vehicleTypeCode = QStringLiteral("GOLF");
             c.raisedPrice = true;
             c.uniqueSiteSupplier = true;
         },
         {{"def_supplier", "9"}, {"menu", "y"}, {"car_type_code", "GOLF"}, {"sell_price_1", "y"},
          {"partnumber_unique_site_supplier", "y"}, {"description", "olaj"}},
         {},
         true},
    };
    for (const DocumentCase &tc : cases) {
        TArticleSearchCriteria c;
        // Set for every row, yet "nothing restricts" expects false: a site alone doesn't make a
        // search restricted.
        c.siteId = 3;
        tc.set(c);
        const TArticleListRequest r = BuildArticleListRequest(c);
        for (auto it = tc.expected.begin(); it != tc.expected.end(); ++it)
            EXPECT_EQ(valueOf(r.document, it.key()).toStdString(), it.value().toStdString())
                << tc.name << ": " << it.key().toStdString();
        for (const QString &key : tc.absent)
            EXPECT_EQ(valueOf(r.document, key).toStdString(), "<none>") << tc.name << ": " << key.toStdString();
        EXPECT_EQ(r.restricted, tc.restricted) << tc.name;
    }
}

TEST(ArticleListRequest, ScannedNumberShownWithZeros)
{
    // The same criteria are built twice with only the barcode flag changed, so the difference in
    // the shown number comes from that flag alone.
    TArticleSearchCriteria c;
    c.number = QStringLiteral("4ö5ö");
    c.barcode = true;
    EXPECT_EQ(BuildArticleListRequest(c).shownNumber, QStringLiteral("4050"));
    c.barcode = false;
    EXPECT_EQ(BuildArticleListRequest(c).shownNumber, QStringLiteral("4ö5ö"));
}

TEST(ArticleListRequest, ColumnsAskedForOnlyWhenShown)
{
    TArticleSearchCriteria c;
    c.number = QStringLiteral("A");
    // List equality also checks the order, so a column added to the plain search, or moved within
    // it, fails here.
    const QStringList plain = BuildArticleListRequest(c).columns;
    EXPECT_EQ(plain, (QStringList{"artgroup", "factory_statcode", "sellprice_b", "replacement", "buyer_order",
                                  "supplier_order"}));
    c.stockData = true;
    c.systemType = 5;
    c.hospice = true;
    c.photos = true;
    c.lastSupplyWarningDays = 30;
    c.discountPrice = true;
    c.buyerId = 8;
    c.actionPrice = true;
    c.memoEnabled = true;
    const TArticleListRequest r = BuildArticleListRequest(c);
    // The first seven columns are checked in order; those in the loop below may stand anywhere
    // after or among the rest.
    EXPECT_EQ(r.columns.mid(0, 7), (QStringList{"locator", "free_store", "full_store", "othersite_store",
                                                 "service_min", "free_store_link", "hospice_q"}));
    for (const char *col : {"part_foto_no", "last_move_dates", "discount_price_b", "action_price_b", "memo"})
        EXPECT_TRUE(r.columns.contains(QString::fromLatin1(col))) << col;
    // The buyer set for the discount price also reaches the document, here under cus_id.
    EXPECT_EQ(valueOf(r.document, QStringLiteral("cus_id")), QStringLiteral("8"));
}

TEST(ArticleListRequest, NumberLikeValue)
{
    // A trailing star or percent is dropped, but a lone "*" becomes "%" instead of an empty value,
    // and empty input stays empty.
    const std::pair<const char *, const char *> cases[] = {
        {"abc", "ABC"}, {"a*", "A"}, {"*", "%"}, {"a%", "A"}, {"o'neil", "O''NEIL"}, {"  x1  ", "X1"}, {"", ""}};
    for (const auto &[typed, like] : cases)
        EXPECT_EQ(ArticleNumberLikeValue(QString::fromUtf8(typed)).toStdString(), like) << typed;
}

} // namespace
