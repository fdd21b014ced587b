// The master-data sections of the dealer-data export over row fixtures: cut lengths,
// the first line of a bank account, one address per run of a customer, stock types at
// each change, customer types and their links, and the transaction-type codes.

#include "exchange/core/q2sections.h"

#include <gtest/gtest.h>

using namespace qiro::exchange;

namespace {

QStringList Written(TQ2Writer &w)
{
    QStringList lines = w.Lines();
    w.Finish();
    return lines;
}

TQ2Row Customer(qint64 id, const QString &name = QStringLiteral("Kiss Anna"),
                const QString &account = QString())
{
    return Q2MapRow({{QStringLiteral("customer"), id},
                     {QStringLiteral("CUS_GUID"), QStringLiteral("G%1").arg(id)},
                     {QStringLiteral("CUS_NAME"), name},
                     {QStringLiteral("CITY"), QStringLiteral("Székesfehérvár")},
                     {QStringLiteral("CUS_ADDRESS"), QStringLiteral("Budai út 12.")},
                     {QStringLiteral("CUS_POSTCODE"), QStringLiteral("8000")},
                     {QStringLiteral("CUS_CESSNUM"), QVariant()},
                     {QStringLiteral("KSH_ICO"), QStringLiteral("")},
                     {QStringLiteral("PHONE"), QStringLiteral("+36 22 123 456")},
                     {QStringLiteral("cush_bank_accountno"), account}});
}

} // namespace

TEST(Q2Sections, AddressCutsAndFirstAccountLine)
{
    TQ2Writer w;
    const QString longName = QString(65, u'Á') + QStringLiteral("vége");
    ASSERT_TRUE(WriteAddressSection(
        w, Customer(7, longName, QStringLiteral("  11773016-11111018\r\n10918001-00000012  "))));
    const QStringList lines = Written(w);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0), QStringLiteral("[ADDRESS]"));
    EXPECT_EQ(lines.at(1), u'{' + kQ2AddressColumns.join(u'\t') + u'}');
    EXPECT_EQ(lines.at(2), QStringLiteral("7\tG7\t") + QString(60, u'Á') +
                               QStringLiteral("\tSzékesfehérvár\tBudai út 12.\t8000\t\t\t+36 22 123 456\t11773016-11111018"));
    EXPECT_EQ(lines.at(3), QStringLiteral("[END]"));
}

TEST(Q2Sections, OneAddressPerRunOfACustomer)
{
    TQ2Writer w;
    const QList<qint64> customers{5, 5, 6, 5, 0};
    QList<bool> written;
    for (const qint64 c : customers)
        written.append(WriteAddressSection(w, Customer(c)));
    EXPECT_EQ(written, (QList<bool>{true, false, true, true, false}));
    EXPECT_EQ(Written(w).count(QStringLiteral("[ADDRESS]")), 3);
}

TEST(Q2Sections, StockTypeAtEachChange)
{
    auto row = [](const char *id, const char *name) {
        return Q2MapRow({{QStringLiteral("stock_type_id"), QString::fromUtf8(id)},
                         {QStringLiteral("name"), QString::fromUtf8(name)},
                         {QStringLiteral("stock_type_code"), QStringLiteral("K") + QString::fromUtf8(id)}});
    };
    TQ2Writer w;
    WriteStockTypeSections(w, {row("1", " Új "), row("", ""), row("1", " Új "), row("2", "Használt"),
                               row("1", " Új ")});
    const QStringList lines = Written(w);
    EXPECT_EQ(lines.count(QStringLiteral("[STOCKTYPE]")), 3);
    EXPECT_EQ(lines.at(1), QStringLiteral("{STOCKTYPEID\tSTOCKTYPENAME\tSTOCKTYPE}"));
    EXPECT_EQ(lines.at(2), QStringLiteral("1\tÚj\tK1"));
    EXPECT_EQ(lines.at(6), QStringLiteral("2\tHasznált\tK2"));
}

TEST(Q2Sections, SmallSections)
{
    TQ2Writer w;
    WriteIdNameSection(w, QStringLiteral("USER"), 12, QStringLiteral("Nagy Péter"));
    WriteIdNameSection(w, QStringLiteral("[PAYTYPE]"), 3, QStringLiteral("Átutalás"));
    WriteCodeNameSection(w, QStringLiteral("TRANSACTION_TYPE"), QStringLiteral("U001003"), QString());
    WriteCurrencySection(w, 2, QStringLiteral("Euró"), QStringLiteral("EUR"));
    EXPECT_EQ(Written(w),
              (QStringList{QStringLiteral("[USER]"), QStringLiteral("{ID\tNAME}"), QStringLiteral("12\tNagy Péter"),
                           QStringLiteral("[END]"), QStringLiteral("[PAYTYPE]"), QStringLiteral("{ID\tNAME}"),
                           QStringLiteral("3\tÁtutalás"), QStringLiteral("[END]"), QStringLiteral("[TRANSACTION_TYPE]"),
                           QStringLiteral("{ID\tNAME}"), QStringLiteral("U001003\t"), QStringLiteral("[END]"),
                           QStringLiteral("[CURRENCY]"), QStringLiteral("{ID\tNAME\tSHORTNAME}"),
                           QStringLiteral("2\tEuró\tEUR"), QStringLiteral("[END]")}));
}

TEST(Q2Sections, CustomerTypesAndLinks)
{
    TQ2Writer w;
    WriteCustomerTypeSections(w, 44, {});
    EXPECT_TRUE(w.Lines().isEmpty());
    WriteCustomerTypeSections(w, 44, {{QStringLiteral("M"), QStringLiteral("Márkakereskedő")},
                                      {QString(), QStringLiteral("névtelen")},
                                      {QStringLiteral("S"), QStringLiteral("Szerviz partner")}});
    EXPECT_EQ(Written(w),
              (QStringList{QStringLiteral("[CUSTOMERTYPE]"), QStringLiteral("{ID\tNAME}"),
                           QStringLiteral("M\tMárkakereskedő"), QStringLiteral("S\tSzerviz partner"),
                           QStringLiteral("[END]"), QStringLiteral("[CUSTYPE_LINK]"), QStringLiteral("{ID\tADDRESSID}"),
                           QStringLiteral("M\t44"), QStringLiteral("[END]"), QStringLiteral("[CUSTYPE_LINK]"),
                           QStringLiteral("{ID\tADDRESSID}"), QStringLiteral("S\t44"), QStringLiteral("[END]")}));
}

TEST(Q2Sections, TransactionTypes)
{
    EXPECT_EQ(BuildTransactionTypeCode(QStringLiteral("1"), QStringLiteral("3")), QStringLiteral("U001003"));
    EXPECT_EQ(BuildTransactionTypeCode(QStringLiteral("102"), QStringLiteral("1")), QStringLiteral("U102001"));
    // Only the first ten characters of the padded code count.
    EXPECT_EQ(BuildTransactionTypeCode(QStringLiteral("12345678901"), QStringLiteral("")), QStringLiteral("U567000"));
    const struct { const char *code; int id; } cases[] = {
        {"U001003", 1010868}, {"U002001", 1010869}, {"U002004", 1010870}, {"U005009", 1010863},
        {"U005010", 1010864}, {"U005020", 1011209}, {"U005001", 1010865}, {"U008000", 1010866},
        {"U009005", 1010867}, {"U013009", 1011579}, {"U013010", 1011580}, {"U013002", 1011581},
        {"U102001", 1011544}, {"U102007", 1011545}, {"U102005", 0},       {"U003001", 0},
        {"UABC001", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TransactionTypeTextId(QString::fromLatin1(c.code)), c.id) << c.code;
}

TEST(Q2Sections, ValueTexts)
{
    EXPECT_EQ(Q2ValueText(QVariant()), QString());
    EXPECT_EQ(Q2ValueText(QVariant(2.5)), QStringLiteral("2,5"));
    EXPECT_EQ(Q2ValueText(QVariant(QDate(2026, 2, 3))), QStringLiteral("2026.02.03"));
    EXPECT_EQ(Q2ValueText(QVariant(QDateTime(QDate(2026, 2, 3), QTime(8, 1)))), QStringLiteral("2026.02.03 08:01:00"));
    EXPECT_EQ(Q2ValueText(QVariant(qint64(-17))), QStringLiteral("-17"));
}

TEST(Q2Sections, DeletedVoucherTypes)
{
    const struct { const char *table, *id, *type, *voucher; } cases[] = {
        {"INVOICE", "77", "SF", "77"},         {"KOMPENZAL", "123", "ET", "K123"},
        {"BANK_DOCUMENT_ITEM", "5", "BT", "5"}, {"gk_elabe_torzs", "9", "GE", "GKE9"},
        {"OPENED_INVOICE", "4", "NS", "S4"},    {"CASH_DOCUMENT", "31", "CASH_DOCUMENT", "31"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Q2DeletedVoucherValues(QString::fromLatin1(c.table), QString::fromLatin1(c.id)),
                  (QStringList{QString::fromLatin1(c.type), QString::fromLatin1(c.voucher)}))
            << c.table;
}
