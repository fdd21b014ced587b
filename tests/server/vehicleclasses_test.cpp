// The vehicle classes have one numbering on the demo as scripts/run makes it: 0 the
// passenger car, 1 the light commercial vehicle, 2 the lorry. The cached class list, the
// names the windows show, the new and used vehicles' default taxes and every class id the
// demo's vehicles, models, types, orders, labour-group links and trade-ins carry agree on it.

#include "servertest.h"

namespace {

using qiro::test::errorMessage;
using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

class VehicleClassesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new ReferenceServer;
        server->start(qiro::test::DemoAsRunMakesIt());
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        admin = std::make_unique<RpcTestClient>(server->port());
        ASSERT_TRUE(admin->login(QStringLiteral("admin"), server->adminPassword()));
    }

    // The rows of a reply's result, each row's cells as texts.
    static QList<QStringList> rowsOf(const QJsonObject &reply)
    {
        QList<QStringList> out;
        for (const QJsonValue &row :
             reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray()) {
            QStringList cells;
            for (const QJsonValue &v : row.toArray())
                cells << v.toVariant().toString();
            out << cells;
        }
        return out;
    }
    QList<QStringList> rows(const QString &sql)
    {
        const QJsonObject reply = admin->query(sql);
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << sql.toStdString() << ": " << errorMessage(reply).toStdString();
        return rowsOf(reply);
    }
    // The rows as one text, cells joined by "|" and rows by "; ", as failures show them.
    std::string text(const QString &sql)
    {
        QStringList lines;
        for (const QStringList &row : rows(sql))
            lines << row.join(u'|');
        return lines.join(QStringLiteral("; ")).toStdString();
    }
    QString value(const QString &sql)
    {
        const QList<QStringList> r = rows(sql);
        return r.isEmpty() || r.first().isEmpty() ? QStringLiteral("<none>") : r.first().first();
    }

    // The class list as the client's cache reads it: id and description of each class.
    QMap<int, QString> classList()
    {
        const QJsonObject reply = admin->call(QStringLiteral("ClientSupportInterface.get_vehicle_class"));
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
        int id = -1, description = -1;
        const QJsonArray columns = result.value(QStringLiteral("cols")).toArray();
        for (int i = 0; i < columns.size(); ++i) {
            const QString name = columns.at(i).toObject().value(QStringLiteral("name")).toString();
            if (name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0)
                id = i;
            else if (name.compare(QLatin1String("description"), Qt::CaseInsensitive) == 0)
                description = i;
        }
        EXPECT_GE(id, 0) << QJsonDocument(result).toJson().toStdString();
        EXPECT_GE(description, 0);
        QMap<int, QString> out;
        if (id < 0 || description < 0)
            return out;
        for (const QStringList &row : rowsOf(reply))
            out.insert(row.at(id).toInt(), row.at(description));
        return out;
    }

    // The default tax details of a sector and class as the client asks for them.
    QMap<QString, QString> defaultTaxes(int sector, int vehicleClass)
    {
        QJsonArray params{RpcTestClient::param(QStringLiteral("pAGAZAT_ID"), QStringLiteral("NUMBER"), sector),
                          RpcTestClient::param(QStringLiteral("pVEHICLE_CLASS_ID"), QStringLiteral("NUMBER"),
                                               vehicleClass)};
        for (const char *name : {"wTAX_ID", "wREGTAX_ID", "wVEHICLE_CLASS_NAME", "wREGTAX_NAME"})
            params.append(RpcTestClient::param(QString::fromLatin1(name), QStringLiteral("CHAR"), QJsonValue(),
                                               QStringLiteral("OUT")));
        const QJsonObject reply = admin->procedure(QStringLiteral("VHC_DEFAULT_TAX_DETAILS"), params);
        EXPECT_TRUE(errorMessage(reply).isEmpty())
            << sector << "/" << vehicleClass << ": " << errorMessage(reply).toStdString();
        const QJsonValue result = reply.value(QStringLiteral("result"));
        const QJsonObject outputs = result.isArray() ? result.toArray().at(0).toObject() : result.toObject();
        QMap<QString, QString> out;
        for (auto it = outputs.begin(); it != outputs.end(); ++it)
            out.insert(it.key().toUpper(), it.value().toVariant().toString());
        return out;
    }

    static ReferenceServer *server;
    std::unique_ptr<RpcTestClient> admin;
};

ReferenceServer *VehicleClassesTest::server = nullptr;

} // namespace

TEST_F(VehicleClassesTest, TheListNumbersThePassengerCarZeroAndTheLightCommercialVehicleOne)
{
    const QMap<int, QString> list = classList();
    QStringList shown;
    for (auto it = list.begin(); it != list.end(); ++it)
        shown << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    EXPECT_EQ(shown.join(QStringLiteral("; ")).toStdString(), "0 Személygépkocsi; 1 Kishaszonjármű; 2 Tehergépkocsi");
    // The names the grids and cards show (paramsname) are the list's, in Hungarian and English.
    for (auto it = list.begin(); it != list.end(); ++it)
        EXPECT_EQ(value(QStringLiteral("select paramsname('vehicle_class', 1, %1) from dual").arg(it.key()))
                      .toStdString(),
                  it.value().toStdString())
            << it.key();
    EXPECT_EQ(value(QStringLiteral("select paramsname('VEHICLE_CLASS', 2, 0) || '/' || "
                                   "paramsname('VEHICLE_CLASS', 2, 1) from dual"))
                  .toStdString(),
              "Passenger car/Light commercial vehicle");
    EXPECT_EQ(value(QStringLiteral("select count(*) from params_name where upper(table_id) = 'VEHICLE_CLASS' "
                                   "and record_id not in (select item_id from code_list where list_name = "
                                   "'vehicle_class')"))
                  .toStdString(),
              "0");
}

TEST_F(VehicleClassesTest, TheDefaultTaxesOfClassZeroAndOneAreThePassengerCarsAndTheLightCommercials)
{
    const QMap<int, QString> list = classList();
    const struct
    {
        int sector, vehicleClass;
        const char *taxId, *regTaxId, *regTaxName;
    } cases[] = {
        {4, 0, "1", "41", "Regisztrációs adó (M1)"},
        {4, 1, "1", "42", "Regisztrációs adó (N1)"},
        // Used vehicles pay the margin-scheme VAT and no registration tax.
        {5, 0, "87", "", ""},
        {5, 1, "87", "", ""},
    };
    for (const auto &c : cases) {
        const QMap<QString, QString> d = defaultTaxes(c.sector, c.vehicleClass);
        const std::string where = std::to_string(c.sector) + "/" + std::to_string(c.vehicleClass);
        EXPECT_EQ(d.value(QStringLiteral("WVEHICLE_CLASS_NAME")).toStdString(),
                  list.value(c.vehicleClass, QStringLiteral("<not on the list>")).toStdString())
            << where;
        EXPECT_EQ(d.value(QStringLiteral("WTAX_ID")).toStdString(), c.taxId) << where;
        EXPECT_EQ(d.value(QStringLiteral("WREGTAX_ID")).toStdString(), c.regTaxId) << where;
        EXPECT_EQ(d.value(QStringLiteral("WREGTAX_NAME")).toStdString(), c.regTaxName) << where;
    }
    // Every default row names its class as the list does.
    EXPECT_EQ(text(QStringLiteral("select agazat_id || '/' || vehicle_class_id || ' ' || class_name from "
                                  "vhc_default_tax t where class_name is null or class_name <> (select "
                                  "description from code_list where list_name = 'vehicle_class' and item_id = "
                                  "t.vehicle_class_id) order by 1")),
              "");
}

TEST_F(VehicleClassesTest, EveryClassTheDemoCarriesIsOnTheListWithItsMeaning)
{
    // Each column that holds a vehicle class, with the rows whose class is not on the list.
    const char *const columns[][2] = {
        {"car", "fajta"},
        {"ncar_model", "fajta"},
        {"ncar_basic_type", "fajta"},
        {"vehicle_order", "fajta"},
        {"vin_number_labour_group", "vehicle_class_id"},
        {"vhc_neg_compensation", "vehicle_class_id"},
        {"vhc_neg_compensation_hist", "vehicle_class_id"},
        {"vhc_default_tax", "vehicle_class_id"},
        {"t_gk_karton", "fajta"},
    };
    for (const auto &c : columns)
        EXPECT_EQ(text(QStringLiteral("select distinct %2 from %1 where %2 is not null and cast(%2 as integer) not "
                                      "in (select item_id from code_list where list_name = 'vehicle_class')")
                           .arg(QLatin1String(c[0]), QLatin1String(c[1]))),
                  "")
            << c[0] << "." << c[1];

    // The demo's Transit is a van, its Focus, Kuga, Fiesta and Ceed are passenger cars, and so are
    // the cars and types of those models.
    EXPECT_EQ(text(QStringLiteral("select model || ' ' || fajta from ncar_model where model_id in (1, 2, 3, 5, 7) "
                                  "order by model_id")),
              "Focus 0; Kuga 0; Ceed 0; Transit 1; Fiesta 0");
    EXPECT_EQ(value(QStringLiteral("select paramsname('vehicle_class', 1, c.fajta) from car c join vehicle_order o "
                                   "on o.car_guid = c.car_guid join ncar_model m on m.model_id = o.model_id "
                                   "where m.model = 'Transit' and o.own_order_number = 'UJ-2026-1713'"))
                  .toStdString(),
              "Kishaszonjármű");
    EXPECT_EQ(value(QStringLiteral("select paramsname('vehicle_class', 1, fajta) from car where lic_plate_num = "
                                   "'AAKK-452'"))
                  .toStdString(),
              "Személygépkocsi");
    EXPECT_EQ(text(QStringLiteral("select distinct m.model, t.fajta from ncar_basic_type t join ncar_model m on "
                                  "m.model_id = t.model_id where m.model in ('Focus', 'Kuga') and "
                                  "cast(t.fajta as integer) <> 0")),
              "");
    // The cars of a model with a class are of the model's class.
    EXPECT_EQ(text(QStringLiteral("select c.car_id, c.fajta, m.fajta from car c join ncar_model m on "
                                  "upper(m.model) = upper(c.modell) where c.fajta is not null and m.fajta is not "
                                  "null and cast(c.fajta as integer) <> cast(m.fajta as integer)")),
              "");
}
