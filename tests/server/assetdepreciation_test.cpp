// The depreciation the reference server computes for the fixed-asset windows
// ("accounting.ecs_szamolas"): by the key in force and its method's settings (basis,
// first-year and later percentages, start of the depreciation, days or equal months,
// the method's years), never past the key's expiry nor below the residual value.

#include "servertest.h"

#include <QJsonArray>

using namespace qiro::test;

namespace {

class AssetDepreciationTest : public LoggedInTest
{
protected:
    void adminSql(const QString &sql)
    {
        const QJsonObject reply = client->seedSql(sql);
        ASSERT_TRUE(errorMessage(reply).isEmpty())
            << sql.toStdString() << ": " << errorMessage(reply).toStdString();
    }
    // The amount and the last day depreciated, as "amount|yyyy.mm.dd".
    QString depreciation(int asset, const char *from, const char *to, const char *kind = "a")
    {
        const QJsonObject reply = client->call(QStringLiteral("accounting.ecs_szamolas"),
                                               {asset, QString(), QString::fromLatin1(from),
                                                QString::fromLatin1(to), QString::fromLatin1(kind)});
        if (!errorMessage(reply).isEmpty())
            return errorMessage(reply);
        const QJsonArray answer = reply.value(QStringLiteral("result")).toArray();
        return QString::number(answer.at(0).toDouble(), 'f', 2) + u'|' + answer.at(1).toString();
    }
};

} // namespace

TEST_F(AssetDepreciationTest, TheKeysMethodDecidesThePeriodsAmount)
{
    // Methods: by days on the gross; equal months from the month after putting into use;
    // twice the net; smaller in the first year; four years charged for whole years.
    adminSql(QStringLiteral(
        "insert into ecs_tipus (id, megnev, ev, ecs_alap, ecs_azonos, elso_ev, tovabbi_ev, ecs_mikortol, "
        "ecs_nap_honap) values (44901, 'Napi', 0, 0, 0, null, null, 0, 0), (44902, 'Havi', 0, 0, 0, null, "
        "null, 2, "
        "1), (44903, 'Csökkenő', 0, 2, 0, null, null, 0, 0), (44904, 'Első év kisebb', 0, 0, 1, 10, 30, 0, "
        "0), "
        "(44905, 'Négy év', 4, 0, 0, null, null, 1, 0)"));
    // Asset id, gross, accounting and tax residual values, accumulated depreciation on the
    // card, the day put into use.
    adminSql(QStringLiteral(
        "insert into targyi_eszk (id, azonosito, megnevezes, brutto, maradvert, tmaradvert, halmecs, "
        "thalmecs, "
        "uzhely_dat) values (44911, '44911', 'Napi', 120000, 0, 0, 0, 0, '2023-03-01'), (44912, '44912', "
        "'Havi', "
        "60000, 0, 0, 0, 0, '2024-03-15'), (44913, '44913', 'Csökkenő', 100000, 0, 0, 0, 0, '2022-01-01'), "
        "(44914, "
        "'44914', 'Első év', 100000, 0, 0, 0, 0, '2023-01-01'), (44915, '44915', 'Négy év', 80000, 0, 0, 0, "
        "0, "
        "'2024-09-10'), (44916, '44916', 'Maradvány', 10000, 1000, 1000, 8500, 8500, '2020-01-01'), (44917, "
        "'44917', 'Lejár', 36600, 0, 0, 0, 0, '2020-01-01'), (44918, '44918', 'Adó', 10000, 1000, 0, 0, 0, "
        "'2020-01-01'), (44919, '44919', 'Később', 10000, 0, 0, 0, 0, '2020-01-01'), (44920, '44920', "
        "'Raktáron', "
        "10000, 0, 0, 0, 0, null)"));
    adminSql(QStringLiteral(
        "insert into targyi_kulcsok (id, targyi_id, leirasimod, kulcs, leirasimod_ado, torvkulcs, mikortol, "
        "lej_datum) values (44911, 44911, 44901, 20, 44901, 20, '2023-03-01', null), (44912, 44912, 44902, "
        "12, "
        "44902, 12, '2024-03-15', null), (44913, 44913, 44903, 20, 44903, 20, '2022-01-01', null), (44914, "
        "44914, "
        "44904, 25, 44904, 25, '2023-01-01', null), (44915, 44915, 44905, 0, 44905, 0, '2024-09-10', null), "
        "(44916, 44916, 44901, 50, 44901, 50, '2020-01-01', null), (44917, 44917, 44901, 100, 44901, 100, "
        "'2020-01-01', '2024-06-30'), (44918, 44918, 44901, 10, 44901, 50, '2020-01-01', null), (44919, "
        "44919, "
        "44901, 10, 44901, 10, '2025-01-01', null), (44920, 44920, 44901, 10, 44901, 10, '2020-01-01', "
        "null)"));
    // The declining asset lost 40 000 last year: its movement keeps the values.
    adminSql(QStringLiteral(
        "insert into targyi_forg (id, targyi_id, sorszam, mozgaskod, datumtol, datumig, brutto, "
        "halmertekcsokk, "
        "thalmertekcsokk) values (44913, 44913, 1, 7, '2023-01-01', '2023-12-31', 100000, 40000, 40000)"));
    const struct
    {
        int asset;
        const char *from, *to, *kind, *expected;
    } cases[] = {
        // 20 % of 120 000 a year: a leap year by its 366 days, the first year from 1 March.
        {44911, "2024.01.01", "2024.12.31", "a", "24000.00|2024.12.31"},
        {44911, "2023.01.01", "2023.12.31", "a", "20120.55|2023.12.31"},
        // Across a new year each part by the days of its own year: 184/365 + 182/366.
        {44911, "2023.07.01", "2024.06.30", "a", "24033.06|2024.06.30"},
        // From April, nine equal months of 600.
        {44912, "2024.01.01", "2024.12.31", "a", "5400.00|2024.12.31"},
        {44912, "2024.01.01", "2024.03.31", "a", "0.00|"},
        // Twice the net of 60 000 at 20 %.
        {44913, "2024.01.01", "2024.12.31", "a", "24000.00|2024.12.31"},
        // 10 % in the first year, 30 % in the later ones, whatever the key's rate.
        {44914, "2023.01.01", "2023.12.31", "a", "10000.00|2023.12.31"},
        {44914, "2024.01.01", "2024.12.31", "a", "30000.00|2024.12.31"},
        // No rate on the key: a quarter a year, the whole year of putting into use.
        {44915, "2024.01.01", "2024.12.31", "a", "20000.00|2024.12.31"},
        // 4 500 by the rate, but only 500 is left above the residual value.
        {44916, "2024.01.01", "2024.12.31", "a", "500.00|2024.12.31"},
        // The key expires on 30 June: 182 of 366 days.
        {44917, "2024.01.01", "2024.12.31", "a", "18200.00|2024.06.30"},
        // Tax by the tax rate and the tax residual value, accounting by its own.
        {44918, "2024.01.01", "2024.12.31", "t", "5000.00|2024.12.31"},
        {44918, "2024.01.01", "2024.12.31", "a", "900.00|2024.12.31"},
        // No key in force yet, and an asset not put into use: nothing.
        {44919, "2024.01.01", "2024.12.31", "a", "0.00|"},
        {44920, "2024.01.01", "2024.12.31", "a", "0.00|"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(depreciation(c.asset, c.from, c.to, c.kind), QString::fromLatin1(c.expected))
            << c.asset << ' ' << c.from << ' ' << c.kind;
    EXPECT_TRUE(depreciation(44911, "2024-01-01", "2024.12.31").contains(QStringLiteral("Hibás időszak")));
}
