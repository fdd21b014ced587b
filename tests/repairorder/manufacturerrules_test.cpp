// The rules of the repair order's manufacturer services that need no window: shopping-list
// quantities read with "." whatever the locale, the lines a shipment stops on, the price of
// an accepted line, the shipment's remark, the addresses the browser may get and the
// e-vignette check pages.

#include "repairorder/core/manufacturerrules.h"

#include <QLocale>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace qiro::repairorder;

TEST(ManufacturerRules, ShoppingListQuantitiesAreReadWithAPointWhateverTheLocale)
{
    // The default locale belongs to the whole process, so it is kept here and put back after the
    // loop; later tests would otherwise run with Hungarian number formats.
    const QLocale before;
    // Hungarian writes decimals with a comma, so reading by the default locale would accept "1,5"
    // and fail on "1.5". The table expects the opposite.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    const struct
    {
        const char *text;
        // Unreadable text gives the fallback, which is why "abc" appears with both 1 and 0. Blanks
        // around a number are ignored, and a negative quantity passes through unchanged.
        double fallback, expected;
    } cases[] = {{"2", 1, 2}, {"1.5", 1, 1.5}, {" 3.25 ", 0, 3.25}, {"abc", 1, 1}, {"abc", 0, 0},
                 {"", 1, 1},  {"1,5", 0, 0},   {"-2", 0, -2}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(ShoppingListQuantity(QString::fromLatin1(c.text), c.fallback), c.expected) << c.text;
    QLocale::setDefault(before);
    // The line type is matched without regard to blanks or letter case; an empty type is not
    // taken.
    EXPECT_TRUE(EcatFileLineTaken(QStringLiteral("SPN")));
    EXPECT_TRUE(EcatFileLineTaken(QStringLiteral(" lon ")));
    EXPECT_FALSE(EcatFileLineTaken(QStringLiteral("TXT")));
    EXPECT_FALSE(EcatFileLineTaken(QString()));
}

TEST(ManufacturerRules, AShipmentStopsOnTheFirstLineNeitherAcceptedNorCertified)
{
    TAcceptedClaimLine text;
    // A line of type 8 has nothing accepted here and still does not stop the shipment.
    text.itemType = 8;
    TAcceptedClaimLine accepted;
    accepted.itemType = 1;
    accepted.acceptedLabour = 0.01;
    TAcceptedClaimLine certified;
    certified.itemType = 2;
    // Nothing is accepted on this line; the reconciliation quantity alone lets it pass.
    certified.reconciliationQuantity = 1;
    TAcceptedClaimLine open;
    open.itemType = 1;
    open.articleNumber = QStringLiteral("A1");
    // 10 for the part and -10 for the rest cancel out. The sum is what counts, so this line is as
    // open as one without any amounts.
    TAcceptedClaimLine refunded = open;
    refunded.acceptedPart = 10;
    refunded.acceptedOther = -10;
    EXPECT_EQ(FirstUncertifiedLine({}), -1);
    EXPECT_EQ(FirstUncertifiedLine({text, accepted, certified}), -1);
    // The result is an index counted from 0: the first three lines are passed or examined in turn,
    // and "open" stands at 2. -1 means that no line stops the shipment, which includes an empty
    // list.
    EXPECT_EQ(FirstUncertifiedLine({text, accepted, open, refunded}), 2);
    EXPECT_EQ(FirstUncertifiedLine({refunded, open}), 0);
    EXPECT_DOUBLE_EQ(AcceptedValue(refunded), 0);
}

TEST(ManufacturerRules, AnAcceptedLinesPriceAndTheShipmentsRemark)
{
    EXPECT_DOUBLE_EQ(AcceptedUnitPrice(300, 4), 75);
    // A quantity of zero cannot divide the amount, so the full 300 is the price. A negative
    // quantity does divide and turns the sign.
    EXPECT_DOUBLE_EQ(AcceptedUnitPrice(300, 0), 300);
    EXPECT_DOUBLE_EQ(AcceptedUnitPrice(300, -2), -150);
    const QString claim = QStringLiteral("Gar. igényszám"), order = QStringLiteral("Munkalapszám:");
    EXPECT_EQ(ShipmentRemark(QStringLiteral("Szállítás. "), QStringLiteral("C-77"), claim, order,
                             QStringLiteral("MU/2026/5")),
              QStringLiteral("Szállítás. Gar. igényszám: C-77 (Munkalapszám: MU/2026/5)"));
    // A remark that already holds the claim number comes back unchanged, so building it again does
    // not append the number twice. A claim number of blanks adds nothing either.
    EXPECT_EQ(ShipmentRemark(QStringLiteral("Már benne: C-77"), QStringLiteral("C-77"), claim, order,
                             QStringLiteral("MU/2026/5")),
              QStringLiteral("Már benne: C-77"));
    EXPECT_EQ(ShipmentRemark(QStringLiteral("x"), QStringLiteral("  "), claim, order, QStringLiteral("MU/2026/5")),
              QStringLiteral("x"));
}

TEST(ManufacturerRules, OnlyWebAddressesGoToTheBrowser)
{
    // The scheme may be in capitals, but it has to be http or https and there must be a host. A
    // bare identification number has no scheme and is refused.
    const struct
    {
        const char *url;
        bool web;
    } cases[] = {{"https://xfi.example/alert?vin=WF0X", true},
                 {"HTTP://xfi.example/", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"smb://server/share", false},
                 {"https:///nohost", false},
                 {"WF0XXXXGCDJ123456", false}};
    for (const auto &c : cases)
        EXPECT_EQ(IsWebAddress(QUrl(QString::fromLatin1(c.url))), c.web) << c.url;
}

TEST(ManufacturerRules, TheEVignettePageOfTheCountry)
{
    TVignettePages pages{QStringLiteral("https://cz.example/check"), QStringLiteral("https://sk.example/"),
                         QStringLiteral("https://hu.example/"), QStringLiteral("CZ-ID")};
    // The country is given in lower case and still matches. The blank and the "&" in the plate
    // test the query: left unencoded, the "&" would split the plate into two parameters.
    const QUrl czech = VignetteCheckUrl(QStringLiteral("cz"), pages, QStringLiteral("1A2 3&45"));
    EXPECT_EQ(czech.scheme(), QStringLiteral("https"));
    EXPECT_EQ(czech.host(), QStringLiteral("cz.example"));
    const QUrlQuery query(czech);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("countryId")), QStringLiteral("CZ-ID"));
    // The plate without its blanks stays one value, whatever it holds.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("licensePlate"), QUrl::FullyDecoded), QStringLiteral("1A23&45"));
    // Exactly two items prove that the plate did not spill over into a third.
    EXPECT_EQ(query.queryItems().size(), 2);
    // The Slovak and Hungarian pages are opened as configured, without the plate. A country with
    // no page gives an empty address.
    EXPECT_EQ(VignetteCheckUrl(QStringLiteral("SK"), pages, QStringLiteral("BA 123")), QUrl(pages.slovak));
    EXPECT_EQ(VignetteCheckUrl(QStringLiteral("HU"), pages, QStringLiteral("ABC-123")), QUrl(pages.hungarian));
    EXPECT_TRUE(VignetteCheckUrl(QStringLiteral("AT"), pages, QStringLiteral("W 1")).isEmpty());
    // The built-in pages must pass the same test as any address handed to the browser.
    for (const QString &page : {DefaultVignettePages().czech, DefaultVignettePages().slovak,
                                DefaultVignettePages().hungarian})
        EXPECT_TRUE(IsWebAddress(QUrl(page))) << page.toStdString();
}

TEST(ManufacturerRules, AServersFileNameIsSavedOnlyWhenItIsAPlainName)
{
    // Blanks, dots and accented letters are allowed. Both kinds of slash, a colon, "..", a line
    // break and an empty name are refused, since the name must not lead out of the chosen folder
    // on any platform.
    const struct
    {
        const char *name;
        bool plain;
    } cases[] = {{"claim_13851.xml", true}, {"válasz 2026.12.18.xml", true}, {"", false},
                 {"../claim.xml", false},   {"ows/claim.xml", false},       {"ows\\claim.xml", false},
                 {"C:claim.xml", false},    {"..", false},                  {"claim\n.xml", false}};
    // Read as UTF-8 because one name holds an accented letter.
    for (const auto &c : cases)
        EXPECT_EQ(IsPlainFileName(QString::fromUtf8(c.name)), c.plain) << c.name;
}
