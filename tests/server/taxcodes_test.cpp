// The VAT code's gross share, the constant the invoices take VAT out of gross prices with,
// is never left 0 for a positive rate, whoever writes the code: its procedures or client SQL.

#include "servertest.h"

#include <QJsonArray>
#include <QJsonObject>

#include <utility>

using qiro::test::RpcTestClient;

namespace {

// Writes rows to the taxcode table in three ways, by the insert procedure, by the update procedure
// and by plain SQL, and reads the stored rate and share back after each write. write() completes a
// procedure's parameters and sends it, and row() gives the stored pair as text to compare with the
// literal in the case. The expected share is rate / (100 + rate) to four decimals when the caller
// gives none, and the caller's own figure when he does. The steps after the inserts work on the
// row with tax_id 3 and build on one another, so their order counts.
class TaxCodeServer : public qiro::test::LoggedInTest
{
protected:
    // The parameters are taken by value, so the two common ones are appended to a copy and the
    // caller's array stays as it was. The language sent is 1, the same one the test later looks
    // the names up in.
    QJsonObject write(const char *procedure, QJsonArray params)
    {
        params.append(RpcTestClient::param(QStringLiteral("plang"), QStringLiteral("NUMBER"), 1));
        params.append(RpcTestClient::param(QStringLiteral("pcommit"), QStringLiteral("CHAR"), QStringLiteral("y")));
        return client->procedure(QString::fromLatin1(procedure), params);
    }
    // The condition is pasted into the statement as it stands, so it must be complete SQL and
    // should match one row: a second match would add a second pair to the text and the comparison
    // would fail.
    QString row(const QString &where)
    {
        return rowsOf(client->query(QStringLiteral("select tax_value, tax_cz_const from taxcode where ") + where));
    }
};

// With 12 the share is 12 / 112 = 0.1071, with 18 it is 18 / 118 = 0.1525. The 0.09 given for 10
// stays, though the formula would give 0.0909, and a rate of 0 keeps the share 0.
TEST_F(TaxCodeServer, APositiveRateWrittenWithoutItsShareGetsRateOverHundredPlusRate)
{
    const struct
    {
        const char *description;
        double rate;
        QJsonValue constant; // undefined: not sent
        const char *stored;
    } cases[] = {
        {"Tizenkettő", 12, QJsonValue(QJsonValue::Undefined), "[[12,0.1071]]"},
        {"Tizennyolc", 18, 0, "[[18,0.1525]]"},
        {"Saját", 10, 0.09, "[[10,0.09]]"},
        {"Nulla", 0, 0, "[[0,0]]"},
    };
    for (const auto &c : cases) {
        QJsonArray params{
            RpcTestClient::param(QStringLiteral("pdescription"), QStringLiteral("CHAR"), QString::fromUtf8(c.description)),
            RpcTestClient::param(QStringLiteral("ptax_value"), QStringLiteral("NUMBER"), c.rate),
            RpcTestClient::param(QStringLiteral("preverse_vat"), QStringLiteral("CHAR"),
                                 c.rate == 0 ? QJsonValue(QStringLiteral("y")) : QJsonValue()),
            RpcTestClient::param(QStringLiteral("pid"), QStringLiteral("NUMBER"), QJsonValue(), QStringLiteral("INOUT"))};
        // An undefined constant leaves the parameter out of the call, while 0 is sent as a value;
        // the first two cases need this difference.
        if (!c.constant.isUndefined())
            params.append(RpcTestClient::param(QStringLiteral("ptax_cz_const"), QStringLiteral("NUMBER"), c.constant));
        const QJsonObject reply = write("INSERT_TAXCODE", params);
        ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
        EXPECT_EQ(row(QStringLiteral("paramsname('TAXCODE', 1, tax_id) = '%1'").arg(QString::fromUtf8(c.description))),
                  QString::fromLatin1(c.stored))
            << c.description;
    }
    // A change that sends 0 for the constant of a positive rate is written the same way.
    const QJsonObject reply = write("UPDATE_TAXCODE",
                                    {RpcTestClient::param(QStringLiteral("pid"), QStringLiteral("NUMBER"), 3),
                                     RpcTestClient::param(QStringLiteral("pdescription"), QStringLiteral("CHAR"),
                                                          QStringLiteral("5% ÁFA")),
                                     RpcTestClient::param(QStringLiteral("ptax_value"), QStringLiteral("NUMBER"), 27),
                                     RpcTestClient::param(QStringLiteral("ptax_cz_const"), QStringLiteral("NUMBER"), 0)});
    ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
    // The call above sent 27 with a share of 0, so 27 / 127 = 0.2126 is stored.
    EXPECT_EQ(row(QStringLiteral("tax_id = 3")), QStringLiteral("[[27,0.2126]]"));
    // Client SQL under the register's right is held to the same rule; a share given is kept.
    for (const auto &[sql, stored] :
         {std::pair{"update taxcode set tax_value = 15, tax_cz_const = 0 where tax_id = 3", "[[15,0.1304]]"},
          std::pair{"update taxcode set tax_cz_const = null where tax_id = 3", "[[15,0.1304]]"},
          std::pair{"update taxcode set tax_cz_const = 0.13 where tax_id = 3", "[[15,0.13]]"}}) {
        // The second statement names no rate: its null share is worked out from the 15 the first
        // one left, 15 / 115 = 0.1304.
        const QJsonObject written = client->sql(QString::fromLatin1(sql));
        ASSERT_TRUE(qiro::test::errorMessage(written).isEmpty()) << qiro::test::errorMessage(written).toStdString();
        EXPECT_EQ(row(QStringLiteral("tax_id = 3")), QString::fromLatin1(stored)) << sql;
    }
}

} // namespace
