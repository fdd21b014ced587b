// The repair-order search by a vehicle's plate, VIN or chassis number costs the orders it
// finds, not every order of the workshop: as the search window sends it, it reads as many
// rows after 20,000 other vehicles, each with a repair order, are added as before (the cost
// is the virtual machine's steps of the call, which the server counts in its test mode).

#include "referenceserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

namespace {

// Reduces a reply to one comparable string: the repair order numbers, sorted and joined by commas,
// so that two runs can be compared whatever order their rows come in. No rows give an empty
// string. A failed reply, or one whose pack has no array of rows, gives text that starts with
// "error", which the test looks for.
QString foundOrders(const QJsonObject &reply)
{
    const QJsonObject pack =
        reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("pack")).toObject();
    // The reply has to carry an explicit null as its error: a missing member reads as undefined,
    // for which isNull() is false, and so counts as a failure here.
    if (!reply.value(QStringLiteral("error")).isNull() || !pack.value(QStringLiteral("rows")).isArray())
        return QStringLiteral("error: ") + QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
    // Stays -1 when no column has the wanted name. Each row then counts as "?", so two rows give
    // "?,?" and are still told apart from an empty result.
    int numberAt = -1;
    const QJsonArray columns = pack.value(QStringLiteral("cols")).toArray();
    for (int i = 0; i < columns.size(); ++i) {
        // A column description may be an object with a name or the bare name itself; both forms
        // are accepted.
        const QJsonValue c = columns.at(i);
        const QString name = c.isObject() ? c.toObject().value(QStringLiteral("name")).toString() : c.toString();
        if (name.compare(QLatin1String("repair_order_number"), Qt::CaseInsensitive) == 0)
            numberAt = i;
    }
    QStringList numbers;
    // Going through a variant gives text for a number sent as a JSON number as well as for one
    // sent as a string; toString() on the JSON value alone would give an empty string for the
    // former.
    for (const QJsonValue &row : pack.value(QStringLiteral("rows")).toArray())
        numbers << (numberAt >= 0 ? row.toArray().at(numberAt).toVariant().toString() : QStringLiteral("?"));
    // This is a text sort, so "10" comes before "9". That is enough, since the order only has to
    // be the same in both runs.
    numbers.sort();
    return numbers.join(u',');
}

} // namespace

// Each search is measured on the demo data, the tables are enlarged, and the same searches are
// measured again. The admin connection runs the SQL and nagyb makes the measured calls, so the
// seeding never becomes the last call whose steps are read.
TEST(RepairOrderSearchScale, AVehiclesNumbersFindItsOrdersWithoutReadingEveryOrder)
{
    ReferenceServer server;
    server.start(qiro::test::DemoAsRunMakesIt());
    RpcTestClient admin(server.port()), nagyb(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), qiro::test::DemoRunPassword()));
    ASSERT_TRUE(nagyb.login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword()));

    // The chosen car must have a repair order, or the searches would have nothing to find.
    // Ordering by car_id makes the choice the same on every run over the same data.
    const QJsonArray car =
        admin.query(QStringLiteral("select c.lic_plate_num, c.vin_number, c.fin from car c where c.lic_plate_num is "
                                   "not null and c.vin_number is not null and exists (select 1 from workform w where "
                                   "w.car_id = c.car_id) order by c.car_id limit 1"))
            .value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("rows"))
            .toArray();
    ASSERT_EQ(car.size(), 1);
    const QString plate = car.at(0).toArray().at(0).toString(), vin = car.at(0).toArray().at(1).toString();
    ASSERT_GE(plate.size(), 3);
    ASSERT_GE(vin.size(), 8);

    const struct
    {
        const char *name, *key;
        QString value;
    } searches[] = {
        // Typed as the counter's staff type it: in lower case.
        {"by the plate", "lisence_plate_num", plate.toLower()},
        {"by the VIN", "vin_number", vin.toLower()},
    };
    // Sends the date format and exactly one search key, hands the orders back through found and
    // returns the steps of that call. The steps have to be read before nagyb calls anything else.
    const auto run = [&](const char *key, const QString &value, QString &found) {
        const QJsonObject doc{{QStringLiteral("shortdateformat"), QStringLiteral("yyyy.mm.dd.")},
                              {QLatin1String(key), value}};
        found = foundOrders(nagyb.call(QStringLiteral("service.get_repair_orders"), {doc, QJsonArray()}));
        return qiro::test::LastCallSteps(nagyb);
    };
    std::vector<double> before;
    std::vector<QString> foundBefore;
    // The baseline has to be taken before the inserts below. Requiring a real result here keeps
    // the later comparison from passing on two empty or two equal error strings.
    for (const auto &s : searches) {
        QString found;
        before.push_back(run(s.key, s.value, found));
        foundBefore.push_back(found);
        EXPECT_FALSE(found.isEmpty() || found.startsWith(QLatin1String("error"))) << s.name << ": " << found.toStdString();
    }

    // 20,000 other vehicles with a repair order each; no plate or VIN is the searched one's.
    const QString numbers =
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) ");
    // Each statement is appended to the recursive n, which yields 1 to 20,000. Cars and repair
    // orders get the same ids, 700001 to 720000, so each order belongs to its own new car.
    for (const char *sql :
         {"insert into car (car_id, ref_id, car_guid, lic_plate_num, vin_number, fin, brand_id, cartype_desc) "
          "select 700000 + i, 700000 + i, 'scale-' || i, 'Q' || i, 'QQ' || i, 'QF' || i, 1, 'Zseed' from n",
          "insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, wkstat_id, payer, owner, "
          "site_id, brand_id, worktype_id, wptype_id) select 700000 + i, 700000 + i, 'MB', 2019, 700000 + i, "
          "'2019-05-01 08:00:00', 12, (select min(cus_id) from customer), (select min(cus_id) from customer), 1, 1, "
          "1, 1 from n"}) {
        const QJsonObject seeded = admin.seedSql(numbers + QLatin1String(sql));
        // A failed insert has to stop the test: with the tables still small, the step limit below
        // would hold without proving anything.
        ASSERT_EQ(qiro::test::errorMessage(seeded).toStdString(), "") << sql;
    }

    for (size_t i = 0; i < std::size(searches); ++i) {
        QString found;
        const double after = run(searches[i].key, searches[i].value, found);
        EXPECT_EQ(found.toStdString(), foundBefore[i].toStdString()) << searches[i].name;
        // The limit leaves room for small growth but not for a scan. A baseline of 10,000 steps
        // allows up to 15,500, while a single step for each added order would already bring 20,000
        // more. This holds for baselines below 39,000 steps.
        EXPECT_LT(after, before[i] * 1.5 + 500) << searches[i].name << ": " << before[i]
                                                << " steps at the demo's size, " << after
                                                << " with 20,000 more repair orders";
    }
}

// A new repair order asks whether the customer or the vehicle has open buyer orders: by the
// vehicle's plate or VIN it counts that vehicle's orders, not every order head.
TEST(RepairOrderSearchScale, TheOpenBuyerOrdersOfAVehicleAreCountedWithoutReadingEveryOrder)
{
    ReferenceServer server;
    server.start(qiro::test::DemoAsRunMakesIt());
    RpcTestClient admin(server.port()), nagyb(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), qiro::test::DemoRunPassword()));
    ASSERT_TRUE(nagyb.login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword()));
    // A vehicle of the demo with an open buyer order of its own (the demo's orders name none).
    const QJsonArray car = admin.query(QStringLiteral("select car_id, lic_plate_num, vin_number from car where "
                                                      "lic_plate_num is not null and vin_number is not null order "
                                                      "by car_id limit 1"))
                               .value(QStringLiteral("result"))
                               .toObject()
                               .value(QStringLiteral("rows"))
                               .toArray();
    ASSERT_EQ(car.size(), 1);
    // The id may arrive as a JSON number, so it goes through a variant to become text for the
    // insert below.
    const QString carId = car.at(0).toArray().at(0).toVariant().toString();
    const QString plate = car.at(0).toArray().at(1).toString(), vin = car.at(0).toArray().at(2).toString();
    // The head comes first and the line refers to it by 690001. The head has no customer, so only
    // the vehicle can lead to it, and the line has 2 ordered and 0 reserved.
    for (const QString &sql :
         {QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, car_id) values (690001, null, %1)")
              .arg(carId),
          QStringLiteral("insert into buyer_order (buyer_order_head_id, art_id, ordered_quantity, reserved_quantity) "
                         "values (690001, (select min(art_id) from article), 2, 0)")}) {
        ASSERT_EQ(qiro::test::errorMessage(admin.seedSql(sql)).toStdString(), "") << sql.toStdString();
    }

    const struct
    {
        const char *name;
        QString plate, vin;
        int expected;
    } counts[] = {
        {"by the plate, typed in lower case", plate.toLower(), QString(), 1},
        {"by the VIN", QString(), vin, 1},
        {"by a plate no vehicle has", QStringLiteral("NINCS-1"), QString(), 0},
    };
    // A failed call, or a result that is not a number, gives -1. It can't be mistaken for the 0
    // that the unknown plate expects.
    const auto run = [&](const QString &p, const QString &v, int &count) {
        const QJsonObject reply =
            nagyb.call(QStringLiteral("stock.find_buyer_order_count"), {p, v, 0, 0});
        count = reply.value(QStringLiteral("error")).isNull() ? reply.value(QStringLiteral("result")).toInt(-1) : -1;
        return qiro::test::LastCallSteps(nagyb);
    };
    std::vector<double> before;
    for (const auto &c : counts) {
        int count = -2;
        before.push_back(run(c.plate, c.vin, count));
        EXPECT_EQ(count, c.expected) << c.name;
    }

    // 20,000 other vehicles, each with an open buyer order.
    const QString numbers =
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) ");
    // Car, order head and order line are added in this order under the ids 710001 to 730000, one
    // of each per vehicle, so every table the count may read grows by 20,000 rows.
    for (const char *sql :
         {"insert into car (car_id, ref_id, car_guid, lic_plate_num, vin_number, brand_id, cartype_desc) "
          "select 710000 + i, 710000 + i, 'scale-bo-' || i, 'QB' || i, 'QQB' || i, 1, 'Zseed' from n",
          "insert into buyer_order_head (buyer_order_head_id, cus_id, car_id) select 710000 + i, "
          "(select min(cus_id) from customer), 710000 + i from n",
          "insert into buyer_order (buyer_order_head_id, art_id, ordered_quantity, reserved_quantity) "
          "select 710000 + i, (select min(art_id) from article), 1, 0 from n"}) {
        ASSERT_EQ(qiro::test::errorMessage(admin.seedSql(numbers + QLatin1String(sql))).toStdString(), "") << sql;
    }
    // The counts must be unchanged and the steps within the limit. This covers the plate no
    // vehicle has too: finding nothing must not cost a pass over all the orders.
    for (size_t i = 0; i < std::size(counts); ++i) {
        int count = -2;
        const double after = run(counts[i].plate, counts[i].vin, count);
        EXPECT_EQ(count, counts[i].expected) << counts[i].name;
        EXPECT_LT(after, before[i] * 1.5 + 500) << counts[i].name << ": " << before[i]
                                                << " steps at the demo's size, " << after
                                                << " with 20,000 more orders";
    }
}
