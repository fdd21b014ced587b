// The vehicle classes have one numbering on the demo as scripts/run makes it: 0 the
// passenger car, 1 the light commercial vehicle, 3 the lorry (2 is the registration tax's
// motorcycle). The cached class list, the
// names the windows show, the new and used vehicles' default taxes and every class id the
// demo's vehicles, models, types, orders, labour-group links and trade-ins carry agree on it;
// a database made with the list that ran from 1 takes the same numbering at its next start.

#include "schemascript.h"
#include "servertest.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using qiro::test::errorMessage;
using qiro::test::FixedClock;
using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;
using qiro::test::ServerSchemaDir;

// The tests of this fixture share one running server on the demo data and only look things up, so
// their order does not matter. The upgrade test further down stays outside the fixture because it
// needs a database file of its own and two server starts.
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
    // Each test logs in with a client of its own. A fatal failure in SetUp keeps the test body
    // from running, so the tests can use admin without checking the login again.
    void SetUp() override
    {
        admin = std::make_unique<RpcTestClient>(server->port());
        ASSERT_TRUE(admin->login(QStringLiteral("admin"), server->adminPassword()));
    }

    // The rows of a reply's result, each row's cells as texts.
    static QList<QStringList> rowsOf(const QJsonObject &reply)
    {
        // Qt turns an absent result or rows entry into an empty object or array, so an error reply
        // comes out as no rows at all. That is why callers look at errorMessage() themselves. A
        // null cell becomes an empty text.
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
    // Reports a failed query with its SQL and goes on with an empty list. The check is not fatal
    // because GoogleTest allows fatal assertions only in functions that return void.
    QList<QStringList> rows(const QString &sql)
    {
        const QJsonObject reply = admin->query(sql);
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << sql.toStdString() << ": " << errorMessage(reply).toStdString();
        return rowsOf(reply);
    }
    // The rows as one text, cells joined by "|" and rows by "; ", as failures show them.
    std::string text(const QString &sql)
    {
        // A query without rows gives an empty text, which the tests below use as "no offending
        // rows". A failed query gives the same text, but rows() has by then recorded the failure.
        // Two rows of two cells read like "1|a; 2|b".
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
        // The columns are found by name in any letter case, so their order in the reply does not
        // matter; -1 means not found.
        int id = -1, description = -1;
        const QJsonArray columns = result.value(QStringLiteral("cols")).toArray();
        for (int i = 0; i < columns.size(); ++i) {
            const QString name = columns.at(i).toObject().value(QStringLiteral("name")).toString();
            if (name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0)
                id = i;
            else if (name.compare(QLatin1String("description"), Qt::CaseInsensitive) == 0)
                description = i;
        }
        // These checks record a failure but do not leave the function. The return below does that,
        // since reading a cell at position -1 would be out of range.
        EXPECT_GE(id, 0) << QJsonDocument(result).toJson().toStdString();
        EXPECT_GE(description, 0);
        QMap<int, QString> out;
        if (id < 0 || description < 0)
            return out;
        // The map sorts by class id, so walking through it gives a fixed order whatever order the
        // rows came in. Of two rows with the same id the later one would win.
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
        // The outputs have to be declared in the call as well, as OUT parameters with a null
        // value.
        for (const char *name : {"wTAX_ID", "wREGTAX_ID", "wVEHICLE_CLASS_NAME", "wREGTAX_NAME"})
            params.append(RpcTestClient::param(QString::fromLatin1(name), QStringLiteral("CHAR"), QJsonValue(),
                                               QStringLiteral("OUT")));
        const QJsonObject reply = admin->procedure(QStringLiteral("VHC_DEFAULT_TAX_DETAILS"), params);
        EXPECT_TRUE(errorMessage(reply).isEmpty())
            << sector << "/" << vehicleClass << ": " << errorMessage(reply).toStdString();
        const QJsonValue result = reply.value(QStringLiteral("result"));
        // The outputs are taken from the result itself or, if that is an array, from its first
        // element.
        const QJsonObject outputs = result.isArray() ? result.toArray().at(0).toObject() : result.toObject();
        QMap<QString, QString> out;
        // Names are raised to upper case, so the tests look up WTAX_ID although the parameter is
        // sent as wTAX_ID. A null output becomes an empty text, just like a name that is not in
        // the map.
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
    // The list from the remote call is the yardstick here: it is first compared with the fixed
    // texts, then paramsname() is asked for each of its ids and has to give the same name.
    const QMap<int, QString> list = classList();
    QStringList shown;
    for (auto it = list.begin(); it != list.end(); ++it)
        shown << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    // Id 2 must not appear, so the ids have a gap and a loop from 0 to the number of classes would
    // be wrong.
    EXPECT_EQ(shown.join(QStringLiteral("; ")).toStdString(), "0 Személygépkocsi; 1 Kishaszonjármű; 3 Tehergépkocsi");
    // The names the grids and cards show (paramsname) are the list's, in Hungarian and English.
    for (auto it = list.begin(); it != list.end(); ++it)
        EXPECT_EQ(value(QStringLiteral("select paramsname('vehicle_class', 1, %1) from dual").arg(it.key()))
                      .toStdString(),
                  it.value().toStdString())
            << it.key();
    // The second argument is the language: 1 gives the Hungarian names above, 2 the English ones.
    // The table name is in upper case here and in lower case above, and both have to work.
    EXPECT_EQ(value(QStringLiteral("select paramsname('VEHICLE_CLASS', 2, 0) || '/' || "
                                   "paramsname('VEHICLE_CLASS', 2, 1) from dual"))
                  .toStdString(),
              "Passenger car/Light commercial vehicle");
    // The opposite direction: a name whose id is not on the list, for example one left under 2,
    // would be counted here.
    EXPECT_EQ(value(QStringLiteral("select count(*) from params_name where upper(table_id) = 'VEHICLE_CLASS' "
                                   "and record_id not in (select item_id from code_list where list_name = "
                                   "'vehicle_class')"))
                  .toStdString(),
              "0");
}

TEST_F(VehicleClassesTest, TheDefaultTaxesOfClassZeroAndOneAreThePassengerCarsAndTheLightCommercials)
{
    const QMap<int, QString> list = classList();
    // The tax ids are compared as texts, and an empty text stands for no tax. Within sector 4 the
    // two classes share tax 1 but differ in registration tax, 41 against 42, so swapped classes
    // would show up there.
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
        // The class name is compared with the list and not with a fixed text. The fallback keeps a
        // class that is not on the list from matching an empty name in the reply.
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
    // For the first pair the query reads "select distinct fajta from car where fajta is not null
    // ...", and a class off the list shows up as its number. The cast makes '1' and 1 the same
    // class where a column holds texts. vhc_default_tax belongs here too: the name comparison in
    // the test above passes over a class that is not on the list, because comparing with null is
    // never true.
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
    // Goes from the order to its car by the guid and reads the class stored on the car, while the
    // model comes from the order. The car itself has to be a light commercial, not just its model.
    EXPECT_EQ(value(QStringLiteral("select paramsname('vehicle_class', 1, c.fajta) from car c join vehicle_order o "
                                   "on o.car_guid = c.car_guid join ncar_model m on m.model_id = o.model_id "
                                   "where m.model = 'Transit' and o.own_order_number = 'UJ-2026-1713'"))
                  .toStdString(),
              "Kishaszonjármű");
    EXPECT_EQ(value(QStringLiteral("select paramsname('vehicle_class', 1, fajta) from car where lic_plate_num = "
                                   "'AAKK-452'"))
                  .toStdString(),
              "Személygépkocsi");
    // Asks for the exceptions: types of these two models with a class other than 0. A type without
    // a class is not reported, as its comparison gives null.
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

namespace {

// The state a database was left in while the list ran 1 passenger car, 2 light commercial
// vehicle, 3 lorry, with a user's van and lorry besides the demo's vehicles.
const char *const OldNumbering = R"(
UPDATE code_list SET item_id = 2, description = 'Kishaszongépjármű' WHERE list_name = 'vehicle_class' AND item_id = 1;
UPDATE code_list SET item_id = 1 WHERE list_name = 'vehicle_class' AND item_id = 0;
UPDATE params_name SET record_id = record_id + 1 WHERE table_id = 'VEHICLE_CLASS' AND record_id < 3;
UPDATE params_name SET description = 'Kishaszongépjármű' WHERE table_id = 'VEHICLE_CLASS' AND lang_id = 1 AND record_id = 2;
UPDATE car SET fajta = 1 WHERE car_id IN (22, 23, 24, 26, 28, 16001, 17101, 17102, 17103, 19901, 35101, 35102);
INSERT INTO car (car_id, car_guid, lic_plate_num, brand_id, fajta) VALUES
    (16998, 'C16998', 'VAN-998', 1, 2), (16999, 'C16999', 'TGK-999', 1, 3);
UPDATE ncar_model SET fajta = CASE model_id WHEN 5 THEN '2' ELSE '1' END WHERE model_id IN (1, 2, 3, 4, 5, 6, 7);
UPDATE ncar_basic_type SET fajta = 1 WHERE basic_type_id IN (1, 2, 3, 19350, 20001, 20002, 20003);
UPDATE vin_number_labour_group SET vehicle_class_id = 3 WHERE id = 3;
UPDATE vhc_neg_compensation SET vehicle_class_id = 2 WHERE id = 18001;
UPDATE vhc_default_tax SET vehicle_class_id = 2, id = 20092, class_name = 'Kishaszongépjármű'
 WHERE agazat_id = 5 AND vehicle_class_id = 1;
UPDATE vhc_default_tax SET vehicle_class_id = 1, id = 20091 WHERE agazat_id = 5 AND vehicle_class_id = 0;
INSERT INTO vhc_default_tax (agazat_id, vehicle_class_id, agazat_name, class_name, ksh_id, tax_id, id)
VALUES (5, 0, 'Használt gépjármű értékesítés', 'Személygépkocsi', 11, 4, 20090);
UPDATE stock_types SET name = CASE stock_type_id WHEN 21 THEN 'Használt egyéb jármű készlet' ELSE 'Használt gépjármű készlet' END
 WHERE stock_type_id IN (21, 22);
)";

// Does for the upgrade test what text() does in the fixture, with the same separators. The client
// is a parameter because the test talks to two servers one after the other.
QString rowsText(RpcTestClient &client, const QString &sql)
{
    const QJsonObject reply = client.query(sql);
    EXPECT_TRUE(errorMessage(reply).isEmpty()) << sql.toStdString() << ": " << errorMessage(reply).toStdString();
    QStringList lines;
    for (const QJsonValue &row :
         reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray()) {
        QStringList cells;
        for (const QJsonValue &v : row.toArray())
            cells << v.toVariant().toString();
        lines << cells.join(u'|');
    }
    return lines.join(QStringLiteral("; "));
}

} // namespace

// Starts the server twice on one database file. The first start has a schema folder without the
// renumbering but with a script that puts the data into the old state; the second has the
// renumbering added. The final checks therefore show what the second start did to existing data.
TEST(VehicleClassUpgrade, ADatabaseOfTheListFromOneTakesTheNumberingFromZero)
{
    // Declared first and so destroyed last, after the second server and its client. The folder
    // with the schema copy and the database goes away with it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString schema = dir.filePath(QStringLiteral("schema"));
    ASSERT_TRUE(QDir().mkpath(schema));
    const QString renumbering = QStringLiteral("i04_vehicle_classes_from_zero.sql");
    QString renumberingFile;
    // The schema folder is copied so that the test can leave out and add files without touching
    // the real one. The renumbering file is only remembered here and copied in before the second
    // start.
    for (const QString &file : qiro::server::SchemaFiles(ServerSchemaDir())) {
        if (QFileInfo(file).fileName() == renumbering) {
            renumberingFile = file;
            continue;
        }
        ASSERT_TRUE(QFile::copy(file, schema + QLatin1Char('/') + QFileInfo(file).fileName()));
    }
    // If the file were renamed, the loop would copy it like any other and the first start would
    // already renumber. This stops the test before that.
    ASSERT_FALSE(renumberingFile.isEmpty()) << "the renumbering is one of the schema files";
    // By name this file sorts before i04_vehicle_classes_from_zero.sql, because 0 comes before v.
    QFile old(schema + QStringLiteral("/i04_0_old_numbering.sql"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The order of the statements in the script matters: class 1 becomes 2 before class 0 becomes
    // 1. The other way round, the passenger car would be moved on to 2 as well and the two classes
    // could no longer be told apart.
    old.write(OldNumbering);
    // Closing writes out what is still buffered, so the server reads the whole script.
    old.close();
    // Both starts use these same options. The shared database file is what carries the old state
    // from the first server to the second.
    ReferenceServer::Options options;
    options.databaseFile = dir.filePath(QStringLiteral("old.db"));
    options.extraArguments = {QStringLiteral("--schema-dir"), schema, QStringLiteral("--clock"),
                              QString::fromLatin1(FixedClock)};
    {
        // The inner block ends the first server and its client before the second server opens the
        // same database file.
        ReferenceServer first;
        first.start(options);
        RpcTestClient client(first.port());
        ASSERT_TRUE(client.login());
        // Proves the starting point. Without it the checks at the end could pass on a database
        // that had the new numbering from the beginning.
        ASSERT_EQ(rowsText(client, QStringLiteral("select item_id from code_list where list_name = "
                                                  "'vehicle_class' order by 1"))
                      .toStdString(),
                  "1; 2; 3")
            << "the database starts on the old list";
    }
    ASSERT_TRUE(QFile::copy(renumberingFile, schema + QLatin1Char('/') + renumbering));
    ReferenceServer second;
    // An exception from the start, for example over a failing schema script, is reported as a
    // failure of this step and ends the test.
    ASSERT_NO_THROW(second.start(options));
    RpcTestClient client(second.port());
    ASSERT_TRUE(client.login());
    // The van 16998 goes from 2 to 1 and the lorry 16999 stays at 3, so not every id moves. Car
    // 17103 was set to 1 by the script and is still expected at 1, unlike 17101, which goes from 1
    // to 0; subtracting one from each car would not pass. Among the used vehicles' defaults, the
    // row with tax 87 that the script moved to class 1 is expected back at class 0 under id 20090,
    // in place of the row with tax 4 inserted there.
    const struct
    {
        // The expected text is in the form rowsText() gives, so each query that can return several
        // rows needs a fixed order.
        const char *what, *sql, *expected;
    } checks[] = {
        {"the list", "select item_id || ' ' || code || ' ' || description from code_list where list_name = "
                     "'vehicle_class' order by item_id",
         "0 M1 Személygépkocsi; 1 N1 Kishaszonjármű; 3 N2 Tehergépkocsi"},
        {"its names", "select lang_id || '/' || record_id || ' ' || description from params_name where table_id = "
                      "'VEHICLE_CLASS' order by lang_id, record_id",
         "1/0 Személygépkocsi; 1/1 Kishaszonjármű; 1/3 Tehergépkocsi; 2/0 Passenger car; "
         "2/1 Light commercial vehicle; 2/3 Truck"},
        {"the vehicles", "select car_id || ' ' || fajta from car where car_id in (22, 17101, 17103, 16998, 16999, "
                         "38663) order by car_id",
         "22 0; 16998 1; 16999 3; 17101 0; 17103 1; 38663 0"},
        {"the models", "select model || ' ' || fajta from ncar_model where model_id in (1, 5) order by model_id",
         "Focus 0; Transit 1"},
        {"the types", "select distinct fajta from ncar_basic_type where basic_type_id in (1, 2, 3, 19350, 20001, "
                      "20002, 20003, 43001)",
         "0"},
        {"the labour-group link", "select vehicle_class_id from vin_number_labour_group where id = 3", "3"},
        {"the trade-in", "select vehicle_class_id from vhc_neg_compensation where id = 18001", "1"},
        {"the used vehicles' defaults", "select id || ' ' || vehicle_class_id || ' ' || class_name || ' ' || "
                                        "coalesce(tax_id, '-') from vhc_default_tax where agazat_id = 5 order by "
                                        "vehicle_class_id",
         "20090 0 Személygépkocsi 87; 20091 1 Kishaszonjármű 87; 20093 3 Tehergépkocsi -"},
        {"the stock types", "select name from stock_types where stock_type_id in (21, 22) order by 1",
         "Használt haszonjármű készlet; Használt személygépkocsi készlet"},
        {"no work table left", "select count(*) from sqlite_master where name = 'qiro_vehicle_class_renumber'", "0"},
    };
    // The checks are not fatal, so one run shows every table that was left with wrong values, each
    // under its label.
    for (const auto &c : checks)
        EXPECT_EQ(rowsText(client, QString::fromUtf8(c.sql)).toStdString(), c.expected) << c.what;
}
