// A repair order's job taken onto its invoice draft, on the demo as scripts/run makes it, over
// the real transport: each line keeps the unit it is counted in.

#include "doorcheck.h"
#include "servertest.h"

using namespace qiro::test;

namespace {

using WorkformBillingTest = DemoUsersTest;

// The demo's part lines name no unit of their own (the part's is meant): on the invoice
// draft each is counted in its part's unit, so the invoice line reads "1 DB", not "1".
TEST_F(WorkformBillingTest, APartLineWithoutAUnitOfItsOwnGoesOnTheInvoiceInItsPartsUnit)
{
    // The service advisor bills; the case reads and seeds as the administrator.
    auto advisor = login(QStringLiteral("nagyb"));
    auto admin = login(QStringLiteral("admin"));
    ASSERT_TRUE(advisor && admin);
    const auto value = [&](const QString &sql) {
        return admin->query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows"))
            .toArray().at(0).toArray().at(0).toVariant().toString();
    };
    // Repair order 101's part line, as seeded: no unit of its own; its part's is "DB".
    ASSERT_EQ(value(QStringLiteral("select coalesce(w.unit_id, 0) || '/' || a.art_unit_id from work_item w join "
                                   "article a on a.art_id = w.art_id where w.witem_id = 101")),
              QStringLiteral("0/1"));
    ASSERT_EQ(errorMessage(admin->seedSql(QStringLiteral(
                  "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
                  "vat_date, deadline, currency_id, rate, paytype_id, site_id, original_id, service_type) values "
                  "(98801, (select user_id from users where username = 'nagyb'), 2, 'MSZ', date('now'), date('now'), "
                  "date('now'), date('now'), 1, 1, 2, 1, 101, 1)")))
                  .toStdString(),
              "");
    const QJsonObject moved = advisor->procedure(
        QStringLiteral("WRITE_JOB_TO_MOVE_TEMP"),
        {CallParam("pjob_id", 101), CallParam("phead", 98801), CallParam("pdec", 0)});
    ASSERT_EQ(errorMessage(moved).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select group_concat(coalesce(unit_id, 0), ',') from move_temp_item where "
                                   "temp_head_id = 98801 and art_id = 101")),
              QStringLiteral("1"));
    // No line of the draft is left without a unit.
    EXPECT_EQ(value(QStringLiteral("select count(*) from move_temp_item where temp_head_id = 98801 and "
                                   "temptype_id = 7 and unit_id is null")),
              QStringLiteral("0"));
}

} // namespace
