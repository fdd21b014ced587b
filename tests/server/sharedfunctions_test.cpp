// The SQL functions that the statements of several areas call: the shipment order's
// number, the session's accounting user, the accounting country and the texts of the
// in/out sides, each with what it answers for a value it does not know.

#include "servertest.h"

using namespace qiro::test;

namespace {

QJsonObject charParam(const char *name, const QString &value)
{
    return RpcTestClient::param(QString::fromLatin1(name), QStringLiteral("CHAR"), value);
}

TEST_F(LoggedInTest, ShipmentOrderNumberOfAnIdAndNullForAnUnknownOne)
{
    ASSERT_EQ(errorMessage(client->seedSql(
                  QStringLiteral("insert into transportation_req_shipm_order (shipment_order_id, shipment_order_no, "
                                 "record_create_date) values (TRANSPORTATION_REQ_SHIPM_ORDER_SEQ.NEXTVAL, :no, "
                                 "sysdate)"),
                  {charParam("no", QStringLiteral("SZL-2025/000017"))})),
              QString());
    const QString id = rowsOf(client->query(QStringLiteral(
        "select shipment_order_id from transportation_req_shipm_order where shipment_order_no = 'SZL-2025/000017'")));
    ASSERT_NE(id, QStringLiteral("[]"));
    const QString shipmentId = id.mid(2, id.size() - 4);
    const struct
    {
        QString id, rows;
    } cases[] = {
        {shipmentId, QStringLiteral("[[\"SZL-2025/000017\"]]")},
        {QStringLiteral("999999999"), QStringLiteral("[[null]]")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        EXPECT_EQ(rowsOf(client->query(QStringLiteral("SELECT GET_TREQ_SHIPMENT_ORDER_NO(:pID) AS ORDER_NO FROM DUAL"),
                                       {charParam("pID", c.id)})),
                  c.rows);
    }
}

// Written without parentheses, as the accounting statements write them.
TEST_F(LoggedInTest, AccountingUserAndCountryOfTheSession)
{
    EXPECT_EQ(rowsOf(client->query(QStringLiteral(
                  "select k_ugyi_nev from k_ugyintezok where k_ugyi_id = get_ugyi_id"))),
              QStringLiteral("[[\"Rendszergazda\"]]"));
    EXPECT_EQ(rowsOf(client->query(QStringLiteral("select def_locality from dual"))), QStringLiteral("[[\"HU\"]]"));

    // A login whose accounting user is deleted has none; the earlier name of the table
    // answers the built query as a view of the same rows.
    ASSERT_EQ(errorMessage(client->sql(QStringLiteral("update k_ugyintezok set deleted = 'Y' where k_ugyi_id = 1"))),
              QString());
    EXPECT_EQ(rowsOf(client->query(QStringLiteral("select get_ugyi_id from dual"))), QStringLiteral("[[null]]"));
    EXPECT_EQ(rowsOf(client->query(QStringLiteral(
                  "select accounting_user_id, deleted from accounting_user where login_name = 'admin'"))),
              QStringLiteral("[[1,\"Y\"]]"));

    ASSERT_EQ(errorMessage(client->sql(
                  QStringLiteral("update system_params set str_value = 'SK' where code = 'locality_version'"))),
              QString());
    EXPECT_EQ(rowsOf(client->query(QStringLiteral("select def_locality from dual"))), QStringLiteral("[[\"SK\"]]"));
}

TEST_F(LoggedInTest, InOutSideTexts)
{
    const struct
    {
        const char *kind, *column, *rows;
    } cases[] = {
        {"T", "f_rov", "[[\"T\"]]"},
        {"k", "F_NEV", "[[\"Követel\"]]"},
        {"X", "f_rov", "[[null]]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(rowsOf(client->query(QStringLiteral("select get_in_out_typ(:k, :c) from dual"),
                                       {charParam("k", QString::fromUtf8(c.kind)),
                                        charParam("c", QString::fromUtf8(c.column))})),
                  QString::fromUtf8(c.rows));
    }
    // Only the text columns can be read.
    EXPECT_NE(errorMessage(client->query(QStringLiteral("select get_in_out_typ('T', 'id') from dual"))), QString());
}

} // namespace
