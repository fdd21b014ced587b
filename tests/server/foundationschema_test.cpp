// The schema files that align the accounting clerks, the transport requests, the BMI
// categories, the general ledger, the EDIFACT and VISTA tables, the vehicles' cost of goods,
// the type catalogue, the export registers and the importer's reports: they load on a new database and on one that has every
// earlier file, the rows already there stay under the new names, and the earlier names still answer.

#include "testpaths.h"
#include "schemadatabase.h"

#include "database.h"
#include "schemascript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qiro::test;
using qiro::server::Database;

namespace {

// The first of the files that this alignment adds; every file before it is an earlier one.
const QString FirstAligningFile = QStringLiteral("h00_accounting_users.sql");

QDateTime noClock()
{
    return QDateTime();
}

QString rowsText(const QJsonObject &reply)
{
    return QString::fromUtf8(
        QJsonDocument(reply.value(QStringLiteral("rows")).toArray()).toJson(QJsonDocument::Compact));
}

QString rowsOf(Database &db, const char *sql)
{
    return rowsText(db.executeQuery(QString::fromUtf8(sql), {}));
}

void copySchema(const QString &dir, const QString &before = QString())
{
    for (const QString &path : qiro::server::SchemaFiles(ServerSchemaDir())) {
        const QString name = QFileInfo(path).fileName();
        if (!before.isEmpty() && name >= before)
            continue;
        if (QFile::exists(dir + u'/' + name))
            continue;
        ASSERT_TRUE(QFile::copy(path, dir + u'/' + name)) << name.toStdString();
    }
}

QString columnsOf(Database &db)
{
    QString all;
    for (const char *table : {"k_ugyintezok", "fokonyvi_karton", "dimenzio_leiro", "k_jogcimek", "accounting_user", "k_beki_tipus", "transportation_request",
                              "transportation_req_shipm_order", "transportation_request_status",
                              "car_bmi_book_category", "ncar_bmi_model_category", "bmi_seeded_output", "projects",
                              "server_jobs_state", "file_format_head", "edi_file_type", "vistaotd", "vistaspec",
                              "vehicle_billing", "vehicle_billing_inv_line", "vehicle_billing_ext_line",
                              "vehicle_billing_txt_line", "gk_elabe_head", "gk_elabe_torzs", "gk_elabe_jogcimek",
                              "ncar_basic_type", "ncar_basic_type_tmp", "ncar_options_price2", "ncar_options_price2_tmp",
                              "ncar_options_price_tmp", "organization", "items_sent", "items_sent_del",
                              "divide_margin", "yrc_ncar_sell_report_head", "yrc_ncar_sell_report",
                              "yrc_ncar_expected_sell_report"}) {
        const QJsonObject rows = db.executeQuery(
            QStringLiteral("select name from pragma_table_xinfo('%1') order by cid").arg(QLatin1String(table)), {});
        all += QLatin1String(table) + u':' + rowsText(rows) + u'\n';
    }
    return all;
}

} // namespace

TEST(FoundationSchema, LoadsOnANewDatabaseAndOnOneWithTheEarlierFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString schema = dir.filePath(QStringLiteral("schema"));
    ASSERT_TRUE(QDir().mkpath(schema));
    copySchema(schema, FirstAligningFile);
    const QString file = dir.filePath(QStringLiteral("old.sqlite"));
    {
        Database before(file, schema, noClock);
        before.executeSql(QStringLiteral("insert into accounting_user (accounting_user_id, login_name) "
                                         "values (901, 'szaboe')"),
                          {});
        before.executeSql(QStringLiteral("insert into projects (proj_id, proj_name) values ('PRJ-906', 'Régi projekt')"),
                          {});
        before.executeSql(QStringLiteral("insert into ncar_bmi_model_category (bmi_model_category_id, description) "
                                         "values (902, 'L3e motorkerékpár')"),
                          {});
        before.executeSql(QStringLiteral("insert into gk_elabe_jogcimek (book_id, gk_jogc_type) values (907, 'N')"),
                          {});
        before.executeSql(QStringLiteral("insert into vistaotd (vistaotd_id, orbitnumber, vin) values "
                                         "(908, 'ORB-908', 'WF0XXXGCDX5R00908')"),
                          {});
    }
    copySchema(schema);
    Database upgraded(file, schema, noClock);
    QTemporaryDir freshDir;
    ASSERT_TRUE(freshDir.isValid());
    Database fresh(SchemaDatabaseCopy(freshDir), ServerSchemaDir(), noClock);
    EXPECT_EQ(columnsOf(upgraded), columnsOf(fresh));
    EXPECT_EQ(rowsOf(upgraded, "select k_ugyi_id, login_name, status from k_ugyintezok where k_ugyi_id = 901"),
              QStringLiteral("[[901,\"szaboe\",\"E\"]]"));
    EXPECT_EQ(rowsOf(upgraded, "select bmi_model_category, bmi_model_category_id from ncar_bmi_model_category "
                               "where bmi_model_category = 902"),
              QStringLiteral("[[902,902]]"));
    // A project made before statuses were kept counts as active.
    EXPECT_EQ(rowsOf(upgraded, "select proj_status from projects where proj_id = 'PRJ-906'"), QStringLiteral("[[2]]"));
    // A category's name becomes lingual, the ones made before the alignment too.
    EXPECT_EQ(rowsOf(upgraded, "select description from params_name where table_id = 'NCAR_BMI_MODEL_CATEGORY' "
                               "and lang_id = 1 and record_id = 902"),
              QStringLiteral("[[\"L3e motorkerékpár\"]]"));
    // The booking-code links get keys of their own and keep their code and kind.
    EXPECT_EQ(rowsOf(upgraded, "select count(distinct id), count(*) from gk_elabe_jogcimek"),
              rowsOf(upgraded, "select count(*), count(*) from gk_elabe_jogcimek"));
    EXPECT_EQ(rowsOf(upgraded, "select book_id, gk_jogc_type from gk_elabe_jogcimek where book_id in (907, 9604) "
                               "order by book_id"),
              QStringLiteral("[[907,\"N\"],[9604,\"U\"]]"));
    EXPECT_EQ(rowsOf(upgraded, "select vin, orderversion from vistaotd where vistaotd_id = 908"),
              QStringLiteral("[[\"WF0XXXGCDX5R00908\",null]]"));
    // Started again, nothing is applied twice.
    const QString applied = rowsOf(upgraded, "select count(*) from qiro_schema");
    Database again(file, schema, noClock);
    EXPECT_EQ(rowsOf(again, "select count(*) from qiro_schema"), applied);
}

// The demo's projects of 2025: two top-level trees under the null GUID, one closed project.
TEST(FoundationSchema, TheDemoProjects)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Database db(SchemaDatabaseCopy(dir), ServerSchemaDir(), noClock);
    EXPECT_EQ(rowsOf(db, "select p.proj_name, count(c.proj_id) from projects p left join projects c on "
                         "c.parent_proj_id = p.proj_id where p.parent_proj_id = "
                         "'{00000000-0000-0000-0000-000000000000}' and p.proj_status = 2 group by p.proj_name "
                         "order by p.proj_name"),
              QStringLiteral("[[\"Flotta 2025\",2],[\"Szervizkampány\",0]]"));
    EXPECT_EQ(rowsOf(db, "select proj_name from projects where proj_status = 3 and proj_id like '{%' "),
              QStringLiteral("[[\"Téli gumiakció 2024\"]]"));
}

// The queries the built code writes against the earlier names read what the new names hold.
TEST(FoundationSchema, EarlierNamesStillAnswer)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Database db(SchemaDatabaseCopy(dir), ServerSchemaDir(), noClock);
    db.executeSql(QStringLiteral("insert into k_ugyintezok (k_ugyi_id, login_name, k_ugyi_nev) "
                                 "values (903, 'tothp', 'Tóth Péter')"),
                  {});
    db.executeSql(QStringLiteral("insert into ncar_bmi_model_category (bmi_model_category, code, description) "
                                 "values (904, 'N2', 'N2 tehergépkocsi')"),
                  {});
    const struct
    {
        const char *oldSql;
        const char *newSql;
        const char *expected;
    } cases[] = {
        {"select accounting_user_id from accounting_user where login_name = 'tothp' and deleted is null",
         "select k_ugyi_id from k_ugyintezok where login_name = 'tothp' and deleted is null", "[[903]]"},
        {"select bc.description from ncar_bmi_model_category bc where bc.bmi_model_category_id = 904",
         "select description from ncar_bmi_model_category where bmi_model_category = 904",
         "[[\"N2 tehergépkocsi\"]]"},
        // A link written as before, by its booking code alone, gets its key.
        {"select count(*) from gk_elabe_jogcimek g where g.gk_jogc_type = 'U' and g.book_id = 9604",
         "select count(*) from gk_elabe_jogcimek where gk_jogc_type = 'U' and book_id = 9604 and id > 0", "[[1]]"},
        {"select v.vistastatus_id from vistaotd v where v.deleted is null and v.orbitnumber = 'ORB-25001'",
         "select vistastatus_id from vistaotd where orbitnumber = 'ORB-25001' and orderversion = '2'", "[[2]]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.oldSql);
        EXPECT_EQ(rowsOf(db, c.oldSql), QString::fromUtf8(c.expected));
        EXPECT_EQ(rowsOf(db, c.newSql), QString::fromUtf8(c.expected));
    }
    // The earlier key is read-only: it follows the new one.
    EXPECT_ANY_THROW(db.executeSql(QStringLiteral("update ncar_bmi_model_category set bmi_model_category_id = 905 "
                                                  "where bmi_model_category = 904"),
                                   {}));
    EXPECT_EQ(rowsOf(db, "select code from car_bmi_book_category order by bmi_car_category"),
              QStringLiteral("[[\"UJ\"],[\"HASZN\"]]"));
}

// The chart of the demo year is whole: collectors above, accounts with their kind, and
// every account number once a year.
TEST(FoundationSchema, TheLedgerOfTheDemoYear)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Database db(SchemaDatabaseCopy(dir), ServerSchemaDir(), noClock);
    EXPECT_EQ(rowsOf(db, "select count(*), sum(fkv_gyujtoszam = 'Y') from fokonyvi_karton "
                         "where fkv_ervenyessegiev = 2025 and fkv_torolt is null"),
              QStringLiteral("[[30,9]]"));
    EXPECT_EQ(rowsOf(db, "select fkv_szamlaszam, fkv_folyoszamlas, fkv_afa from fokonyvi_karton "
                         "where fkv_szamlaszam in ('311', '454', '466', '467') order by fkv_szamlaszam"),
              QStringLiteral("[[\"311\",\"V\",null],[\"454\",\"S\",null],[\"466\",\"N\",\"V\"],[\"467\",\"N\",\"F\"]]"));
    EXPECT_ANY_THROW(db.executeSql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, "
                                                  "fkv_megnevezes, fkv_ervenyessegiev) values (99001, '311', "
                                                  "'Belföldi vevők', 2025)"),
                                   {}));
    EXPECT_EQ(rowsOf(db, "select cegnev, varos from sajat_cegadatok s join k_telephely t on t.telephely = "
                         "s.telephely where t.status = 'E' order by s.telephely"),
              QStringLiteral("[[\"Qiro Autóház Kft.\",\"Budapest\"],[\"Qiro Autóház Kft.\",\"Győr\"]]"));
}
