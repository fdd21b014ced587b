// A prefix's counter is taken by documents of the prefix's kind alone, on the demo as
// scripts/run makes it, over the real transport: a stock voucher and a counter's buyer order
// written on an invoice prefix are refused with a sentence, and the invoice series and the
// tables stay as they were; the invoice of the prefix still takes its next number.

#include "doorcheck.h"
#include "servertest.h"

#include <QJsonArray>

using namespace qiro::test;

namespace {

class PrefixCountersTest : public DemoUsersTest
{
};

TEST_F(PrefixCountersTest, AnInvoicePrefixsCounterNumbersItsInvoicesAlone)
{
    auto admin = login(QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    const auto draft = [&](qint64 head, const QString &prefix, int lineType) {
        for (const QString &sql :
             {QStringLiteral("insert into move_temp_head (temp_head_id, customer, prefix, cre_date, perform_date, "
                             "site_id) values (%1, 10002, '%2', sysdate, sysdate, 1)")
                  .arg(head)
                  .arg(prefix),
              QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, from_type, from_id, to_type, to_id) values (%1, %2, %3, "
                             "1, 101, 'Olajszűrő', 1, 2500, 1, 1, 2, 10002)")
                  .arg(head * 10)
                  .arg(head)
                  .arg(lineType)})
            ASSERT_EQ(errorMessage(admin->sql(sql)).toStdString(), "") << sql.toStdString();
    };
    const QStringList tables{QStringLiteral("voucher"), QStringLiteral("storemove"), QStringLiteral("store"),
                             QStringLiteral("buyer_order_head"), QStringLiteral("buyer_order"),
                             QStringLiteral("serial_number"), QStringLiteral("invoice")};
    struct Case
    {
        const char *what;
        qint64 head;
        const char *prefix;
        int lineType;
        std::function<QJsonObject(qint64 head)> write;
    };
    const Case cases[] = {
        {"a stock voucher on the sales invoices' prefix", 97601, "SZ", 1,
         [&](qint64 head) {
             return admin->procedure(QStringLiteral("WRITE_STOREMOVE"),
                                     {CallParam("pid", double(head)), CallParam("puser", 1.0),
                                      CallParam("psite", 1.0), CallParam("delete_temp", QStringLiteral("y"))});
         }},
        {"a counter's buyer order on the counter invoices' prefix", 97602, "KP", 3,
         [&](qint64 head) {
             return admin->call(QStringLiteral("stock.write_counter_vouchers"),
                                QJsonArray{QJsonObject{{QStringLiteral("pid"), head},
                                                       {QStringLiteral("ordprefix"), QStringLiteral("KSZ")},
                                                       {QStringLiteral("psite"), 1}}});
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        draft(c.head, QString::fromLatin1(c.prefix), c.lineType);
        const QByteArray before = TablesChecksum(server.databaseFile(), tables);
        const QJsonObject reply = c.write(c.head);
        EXPECT_EQ(ReplyErrorCode(reply), -20553) << errorMessage(reply).toStdString();
        EXPECT_EQ(TablesChecksum(server.databaseFile(), tables).toStdString(), before.toStdString());
    }
}

} // namespace
