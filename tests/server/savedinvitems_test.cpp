// The saved invoice lines on the demo as scripts/run makes it, over the real transport: the
// invoicing clerk stores a line and deletes one through the windows' own calls; a line of a
// deleted booking title or cost cover, or with an amount that is no number, is refused; and
// a user whose windows write no invoice line neither stores nor deletes one.

#include "doorcheck.h"
#include "servertest.h"

#include <QJsonArray>

using namespace qiro::test;

namespace {

class SavedInvoiceItemsTest : public DemoUsersTest
{
protected:
    QByteArray checksum()
    {
        return TablesChecksum(server.databaseFile(), {QStringLiteral("saved_invitems")});
    }

    static QJsonArray line(const QJsonValue &book, const QJsonValue &costCover, const QJsonValue &quantity)
    {
        return {CallParam("pBOOK_ID", book),
                CallParam("pCOSTCOVER_ID", costCover),
                CallParam("pDESCRIPTION", QStringLiteral("Kerékcsere")),
                CallParam("pQUANTITY", quantity),
                CallParam("pUNIT_ID", 1),
                CallParam("pNETTO_PRICE", 7500),
                CallParam("pKSH_ID", 13),
                CallParam("pTAX_ID", 1),
                CallParam("pNETTO_VALUE", 15000),
                CallParam("pMEMO", QStringLiteral("Téli gumi")),
                CallParam("pVALUE_ONLY", QString())};
    }
};

TEST_F(SavedInvoiceItemsTest, TheClerkStoresAndDeletesASavedLineAndOnlyALiveLineOfNumbersIsStored)
{
    auto admin = login(QStringLiteral("admin"));
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(admin && kissa);
    const QJsonObject stored = kissa->procedure(QStringLiteral("INSERT_SAVED_INVITEM"), line(3, 2, 2));
    ASSERT_EQ(errorMessage(stored).toStdString(), "");
    const int id = stored.value(QStringLiteral("result")).toObject().value(QStringLiteral("pOWNID")).toInt();
    ASSERT_GT(id, 0);
    const QJsonObject row =
        admin->query(QStringLiteral("select book_id, costcover_id, description, quantity, unit_id, "
                                    "netto_price, ksh_id, tax_id, netto_value, memo, "
                                    "nvl(value_only, '-') from saved_invitems where ownid = %1")
                         .arg(id));
    EXPECT_EQ(row.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray(),
              (QJsonArray{QJsonArray{3, 2, QStringLiteral("Kerékcsere"), 2, 1, 7500, 13, 1, 15000,
                                     QStringLiteral("Téli gumi"), QStringLiteral("-")}}));

    // Title 14 is deleted in the demo; a cost cover deleted here; a quantity that is no number.
    ASSERT_EQ(errorMessage(
                  admin->seedSql(QStringLiteral("update costcover set deleted = 'y' where costcover_id = 3")))
                  .toStdString(),
              "");
    const QByteArray before = checksum();
    const struct
    {
        const char *name;
        QJsonArray params;
        int code;
    } refused[] = {
        {"a deleted booking title", line(14, 2, 1), -20930},
        {"no booking title", line(0, 2, 1), -20930},
        {"a deleted cost cover", line(3, 3, 1), -20932},
        {"a quantity that is no number", line(3, 2, QStringLiteral("sok")), -20931},
    };
    for (const auto &c : refused) {
        const QJsonObject reply = kissa->procedure(QStringLiteral("INSERT_SAVED_INVITEM"), c.params);
        EXPECT_EQ(ReplyErrorCode(reply), c.code) << c.name << ": " << errorMessage(reply).toStdString();
    }
    EXPECT_EQ(checksum(), before);

    EXPECT_EQ(errorMessage(
                  kissa->sql(QStringLiteral("begin delete from saved_invitems where ownid = :pownid; commit; "
                                            "end;"),
                             {RpcTestClient::param(QStringLiteral("pownid"), QStringLiteral("NUMBER"), id)}))
                  .toStdString(),
              "");
    EXPECT_NE(checksum(), before);
}

TEST_F(SavedInvoiceItemsTest, AUserWhoseWindowsWriteNoInvoiceLineNeitherStoresNorDeletesASavedLine)
{
    auto admin = login(QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    ASSERT_EQ(errorMessage(
                  admin->seedSql(QStringLiteral(
                      "insert into saved_invitems (ownid, book_id, costcover_id, description, quantity, "
                      "netto_price, netto_value, tax_id) values (16701, 3, 2, 'Kerékcsere', 1, 10, 10, 1)")))
                  .toStdString(),
              "");
    // kissa with the one right of those windows she holds, the invoices', withdrawn.
    ASSERT_EQ(errorMessage(
                  admin->seedSql(QStringLiteral(
                      "insert into zsm_user_function_d (sm_user_id, sm_function_id) values (2, 'inv_edit')")))
                  .toStdString(),
              "");
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(kissa);
    const QByteArray before = checksum();
    const QJsonObject reply = kissa->procedure(QStringLiteral("INSERT_SAVED_INVITEM"), line(3, 2, 1));
    EXPECT_EQ(ReplyErrorCode(reply), -20403) << errorMessage(reply).toStdString();
    EXPECT_NE(errorMessage(kissa->sql(QStringLiteral("delete from saved_invitems where ownid = 16701"))),
              QString());
    EXPECT_EQ(checksum(), before);
    // The list stays open to her: saved lines are shared by every user.
    EXPECT_EQ(errorMessage(kissa->query(QStringLiteral("select ownid from saved_invitems"))).toStdString(),
              "");
}

} // namespace
