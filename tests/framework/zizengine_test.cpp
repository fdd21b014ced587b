// The message text engine: templates, fills, the ZIZ length and folding rules and the
// address checks, as tables of cases.

#include "framework/zizengine.h"

#include <gtest/gtest.h>

namespace {

std::string s(const QString &t)
{
    return t.toStdString();
}

TEST(ZizTemplates, BracketCheckAndScan)
{
    const std::pair<const char *, bool> brackets[] = {
        {"", true}, {"a [ 1 ] b [x]", true}, {"[ 1 [ 2 ]", false}, {"] [ 1 ]", false}, {"[ 1 ] [ 2", true}};
    for (const auto &[text, ok] : brackets)
        EXPECT_EQ(CheckTemplateBrackets(QString::fromLatin1(text)), ok) << text;

    const TZizFieldList numbers = ParseTemplateFields(QStringLiteral("[ 1 ] x [ 12 ][ 1 ] [\t7 ] [] [ ]"), 1, true);
    EXPECT_EQ(numbers, (TZizFieldList{{"1", ""}, {"12", ""}, {"7", ""}}));
    const TZizFieldList names = ParseTemplateFields(QStringLiteral("[NEV] [ NEV ] [NEV]"), 0, false);
    EXPECT_EQ(names, (TZizFieldList{{"", "NEV"}, {"", " NEV "}}));
    // Unbalanced text ends the scan: a "]" before the "[" does not close it.
    EXPECT_EQ(ParseTemplateFields(QStringLiteral("a ] [ 3 ] [ 4"), 1, true), (TZizFieldList{{"3", ""}}));
    EXPECT_TRUE(ParseTemplateFields(QStringLiteral("[ 4 without end"), 1, true).isEmpty());
}

TEST(ZizTemplates, ValuesPlaceholdersAndReplacement)
{
    TZizFieldList list{{"1", ""}, {"12", ""}};
    SetTemplateFieldValue(list, QStringLiteral("12"), QStringLiteral("R-7"), false);
    SetTemplateFieldValue(list, QStringLiteral("99"), QStringLiteral("nobody"), false);
    EXPECT_EQ(list, (TZizFieldList{{"1", ""}, {"12", "R-7"}}));
    EXPECT_EQ(ReplaceTemplateFields(QStringLiteral("[ 1 ]/[ 12 ]/[ 12 ]/[12]"), list, true), QStringLiteral("/R-7/R-7/[12]"));

    TZizFieldList byName{{"", "NEV"}, {"", "ISMERETLEN"}};
    SetTemplateFieldValue(byName, QStringLiteral("1"), QStringLiteral("NEV"), true);
    EXPECT_EQ(byName.first().first, QStringLiteral("[ 1 ]"));
    // Names match exactly; a pair without a key replaces its name by nothing.
    EXPECT_EQ(ReplaceTemplateFields(QStringLiteral("Kedves [NEV], [ISMERETLEN] [nev]"), byName, false),
              QStringLiteral("Kedves [ 1 ],  [nev]"));
    // A value holding its own placeholder is inserted once.
    EXPECT_EQ(ReplaceTemplateFields(QStringLiteral("[ 1 ] és [ 1 ]"), {{"1", "[ 1 ]!"}}, true),
              QStringLiteral("[ 1 ]! és [ 1 ]!"));
}

TEST(ZizTemplates, PositionalFills)
{
    const QString templ = QStringLiteral("Kedves [ 1 ]! Rendelés: [ 12 ] ( [ 7 ] ) [x]");
    EXPECT_EQ(FillVehicleArrivalFields(templ, QStringLiteral("Kiss Anna"), QString(), QString(), QString(), QString(),
                                       QStringLiteral("nincs adat")),
              QStringLiteral("Kedves Kiss Anna! Rendelés: nincs adat (  ) [x]"));
    EXPECT_EQ(FillWorkFinishedFields(QStringLiteral("[ 1 ];[ 2 ];[ 3 ];[ 4 ];[ 5 ];[ 6 ];[ 9 ]"), "A", "B", "C", "D", "E",
                                     "F", "-"),
              QStringLiteral("A;B;C;D;E;F;"));
    EXPECT_EQ(FillOrderArrivedFields(QStringLiteral("[ 13 ]|[ 16 ]|[ 17 ]|[ 18 ]|[ 19 ]"), "A", {"C1", "C2"}, {}, {},
                                     {}, {"U1"}, "T", "N", "-"),
              QStringLiteral("C1, C2, |-|U1, |T|N"));
}

TEST(ZizTemplates, NamedFills)
{
    const struct
    {
        QString (*fill)(const QString &, const QStringList &);
        const char *templ;
        QStringList values;
        const char *result;
    } cases[] = {
        {FillInvoiceFields, "Számla [ 20 ], összeg [ 28 ] [ 29 ], [ 41 ]", {"filing_prefix=SZ-2026/12", "BRUTTO=12 700", "curr_name="},
         "Számla SZ-2026/12, összeg 12 700 , [ 41 ]"},
        {FillBookingFields, "[ 44 ]: [ 45 ]", {"CUS_LINK_NAME=Kiss Anna", "CUS_LINK_PHONE=+3611234567"}, "Kiss Anna: +3611234567"},
        {FillBookingFields, "[ 45 ]", {"CUS_LINK_PHONE=+3611234567", "CUS_LINK_MOBIL=+36301234567"}, "+36301234567"},
        {FillDebtNoticeFields, "[ 38 ] / [ 39 ] / [ 20 ]", {"invoice_list=A, B", "total_debt=100"}, "A, B / 100 / [ 20 ]"},
        {FillVehicleFields, "[ 49 ] [ 53 ]", {"license_plate_number=ABC-123"}, "ABC-123 "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(s(c.fill(QString::fromUtf8(c.templ), c.values)), c.result) << c.templ;
}

TEST(ZizTexts, PhoneAndEmailChecks)
{
    const struct
    {
        const char *in;
        const char *out;
        int code;
    } phones[] = {{"+36 (30) 123-4567", "+36301234567", 0}, {"06 30 123 4567", "06301234567", 102},
                  {"+3630", "+3630", 101},                  {"tel: +36 1 234", "+361234", 0},
                  {"3+6301234567", "36301234567", 102},     {"", "", 102}};
    for (const auto &p : phones) {
        QString phone = QString::fromLatin1(p.in);
        EXPECT_EQ(NormalizePhoneNumber(phone), p.code) << p.in;
        EXPECT_EQ(s(phone), p.out) << p.in;
    }
    const std::pair<const char *, int> mails[] = {{"@demo.hu", 202}, {"kiss", 202}, {"kiss@demo", 201},
                                                  {"a.b@demo.hu", 201}, {"abc.d@x.hu", 0}, {"abcd.e@x", 0},
                                                  {"kissa@demo.example", 0}};
    for (const auto &[mail, code] : mails)
        EXPECT_EQ(CheckEmailAddress(QString::fromLatin1(mail)), code) << mail;
}

TEST(ZizTexts, LengthInfoAndFolding)
{
    const std::pair<int, const char *> lengths[] = {{0, "160 / 1"}, {1, "159 / 1"},   {160, "0 / 1"},
                                                    {161, "145 / 2"}, {306, "0 / 2"}, {307, "152 / 3"}};
    for (const auto &[length, info] : lengths)
        EXPECT_EQ(s(GetZizLengthInfo(QString(length, QLatin1Char('x')))), info) << length;

    const QString accented = QStringLiteral("ÁÉÍÓÖŐÚÜŰáéíóöőúüű<>\u00A0ÿ1,ä");
    const QString tail = QString(300, QLatin1Char('-')) + accented;
    EXPECT_EQ(FoldZizText(tail), QString(300, QLatin1Char('-')) + QStringLiteral("AEIOOOUUUaeiooouuu-- ÿ1,ä"));
}

TEST(ZizTexts, GatewayParameters)
{
    EXPECT_EQ(ZizGatewayRequiredParams(QStringLiteral("SEEME")),
              (QStringList{"ziz_seeme_gateway_url", "ziz_seeme_api_key"}));
    EXPECT_TRUE(ZizGatewayRequiredParams(QStringLiteral("seeme")).isEmpty());
    EXPECT_TRUE(ZizGatewayRequiredParams(QStringLiteral("OTHER")).isEmpty());
    EXPECT_TRUE(ZizGatewayRequiredParams(QStringLiteral("ZIZ_SLUZBA")).contains(QStringLiteral("ZIZ sluzba url")));
}

} // namespace
