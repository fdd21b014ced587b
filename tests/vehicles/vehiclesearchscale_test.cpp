// The vehicle search by the beginning of a plate or a VIN costs what it finds, not what the
// vehicle register holds: as the search window builds its statement, it reads as many rows
// after 20,000 other vehicles are added as before (the cost is the virtual machine's steps
// of the call, which the server counts in its test mode).

#include "referenceserver.h"
#include "vehicles/register/vehiclesearch.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>

using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

TEST(VehicleSearchScale, APlateOrVinBeginningReadsTheVehiclesItFinds)
{
    ReferenceServer server;
    server.start(qiro::test::DemoAsRunMakesIt());
    RpcTestClient admin(server.port()), nagyb(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), qiro::test::DemoRunPassword()));
    ASSERT_TRUE(nagyb.login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword()));
    const QJsonArray car =
        admin.query(QStringLiteral("select lic_plate_num, vin_number from car where lic_plate_num is not null and "
                                   "vin_number is not null and deleted is null order by car_id limit 1"))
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
        const char *name;
        std::function<void(TVehicleSearchCriteria &)> set;
    } searches[] = {
        {"by the plate's beginning", [&](TVehicleSearchCriteria &c) { c.plate = plate.left(3); }},
        {"by the VIN's beginning", [&](TVehicleSearchCriteria &c) { c.vin = vin.left(8); }},
    };
    const auto run = [&](const std::function<void(TVehicleSearchCriteria &)> &set, QString &found) {
        TVehicleSearchCriteria c;
        set(c);
        const TVehicleSearchStatement s = BuildVehicleSearch(c, 1);
        const QJsonObject reply = nagyb.query(s.sql, qiro::test::QueryParams(s.params));
        const QJsonValue rows = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows"));
        found = reply.value(QStringLiteral("error")).isNull() && rows.isArray()
                    ? QString::fromUtf8(QJsonDocument(rows.toArray()).toJson(QJsonDocument::Compact))
                    : QStringLiteral("error: ") + QString::fromUtf8(QJsonDocument(reply).toJson());
        return qiro::test::LastCallSteps(nagyb);
    };
    std::vector<double> before;
    std::vector<QString> foundBefore;
    for (const auto &s : searches) {
        QString found;
        before.push_back(run(s.set, found));
        foundBefore.push_back(found);
        EXPECT_FALSE(found.startsWith(QLatin1String("error")) || found == QLatin1String("[]"))
            << s.name << ": " << found.toStdString();
    }
    // 20,000 other vehicles, none of whose plates or VINs begin as the searched ones.
    const QJsonObject seeded = admin.seedSql(QStringLiteral(
        "insert into car (car_id, ref_id, car_guid, lic_plate_num, vin_number, brand_id, cartype_desc) "
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
        "select 700000 + i, 700000 + i, 'scale-' || i, 'Q' || i, 'QQ' || i, 1, 'Zseed' from n"));
    ASSERT_EQ(qiro::test::errorMessage(seeded).toStdString(), "");
    for (size_t i = 0; i < std::size(searches); ++i) {
        QString found;
        const double after = run(searches[i].set, found);
        EXPECT_EQ(found.toStdString(), foundBefore[i].toStdString()) << searches[i].name;
        EXPECT_LT(after, before[i] * 1.5 + 500) << searches[i].name << ": " << before[i]
                                                << " steps at the demo's size, " << after
                                                << " with 20,000 more vehicles";
    }
}
