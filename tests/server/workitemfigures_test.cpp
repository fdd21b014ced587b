// What a repair order's invoice takes from its lines, on the demo as scripts/run makes it,
// over the real transport, as the service advisor: a line's quantity and what is done of it
// are written by the job-item write alone, which keeps a part line at no less than what left
// the store for it. Client SQL writes neither; a refusal changes nothing.

#include "doorcheck.h"
#include "servertest.h"

#include <QJsonArray>

using namespace qiro::test;

namespace {

constexpr qint64 kPartLine = 107; // a part line of an open job of repair order 101

class WorkItemFiguresTest : public DemoUsersTest
{
};

TEST_F(WorkItemFiguresTest, ALinesQuantityIsTheJobItemWritesAndNotBelowWhatIsIssued)
{
    auto admin = login(QStringLiteral("admin"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(admin && nagyb);
    // Two of the line's parts left the store, as the parts issue records it.
    ASSERT_EQ(errorMessage(admin->seedSql(QStringLiteral(
                  "update work_item set quantity = 4, kiadott = 2, complete_quantity = 2 where witem_id = %1")
                                              .arg(kPartLine)))
                  .toStdString(),
              "");
    const QStringList tables{QStringLiteral("work_item"), QStringLiteral("buyer_order")};
    const auto update = [&](const QJsonValue &quantity) {
        return nagyb->procedure(QStringLiteral("UPDATE_JOBITEM"),
                                {CallParam("pWITEM_ID", double(kPartLine)), CallParam("pQUANTITY", quantity)});
    };
    struct Case
    {
        const char *what;
        std::function<QJsonObject()> call;
    };
    const Case cases[] = {
        {"client SQL lowers the quantity",
         [&] { return nagyb->sql(QStringLiteral("update work_item set quantity = 0.01 where witem_id = %1").arg(kPartLine)); }},
        {"client SQL clears what is done",
         [&] {
             return nagyb->sql(
                 QStringLiteral("update work_item set complete_quantity = 0 where witem_id = %1").arg(kPartLine));
         }},
        {"the job-item write below what is issued", [&] { return update(0.01); }},
        {"the job-item write of a quantity that is no number", [&] { return update(QStringLiteral("abc")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = TablesChecksum(server.databaseFile(), tables);
        const QJsonObject reply = c.call();
        EXPECT_FALSE(errorMessage(reply).trimmed().isEmpty());
        EXPECT_EQ(TablesChecksum(server.databaseFile(), tables).toStdString(), before.toStdString());
    }
    // The advisor still changes the line to what is issued and more, and its labour category.
    EXPECT_EQ(errorMessage(update(2.0)).toStdString(), "");
    EXPECT_EQ(errorMessage(nagyb->sql(QStringLiteral("update work_item set cat_id = cat_id where witem_id = %1").arg(kPartLine)))
                  .toStdString(),
              "");
    const QJsonArray rows = admin->query(QStringLiteral("select quantity || '/' || complete_quantity from work_item "
                                                        "where witem_id = %1")
                                             .arg(kPartLine))
                                .value(QStringLiteral("result"))
                                .toObject()
                                .value(QStringLiteral("rows"))
                                .toArray();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).toArray().at(0).toString().toStdString(), "2/2");
}

} // namespace
