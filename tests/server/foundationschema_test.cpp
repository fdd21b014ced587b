// The schema files that align the accounting clerks, the transport requests, the BMI
// categories, the general ledger, the finance and accounting model, the EDIFACT and VISTA
// tables, the vehicles' cost of goods, the type catalogue, the export registers and the
// importer's reports: they load on a new database and on one that has every earlier file, the
// rows already there stay under the new names, and the earlier names still answer.

#include "testpaths.h"
#include "schemadatabase.h"

#include "database.h"
#include "schemascript.h"
#include "serverclock.h"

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
                              "server_jobs_state", "file_format_head", "costcover", "agazat", "art_booking_group",
                              "art_booking_group_type", "art_booking_group_types", "ptar_rogz", "bank_rogz", "bank",
                              "bank_document", "bank_document_item", "customer_account", "customer_account_relation",
                              "customer_account_relation_log", "kompenzal", "k_koltseghely", "k_ptar", "k_bank",
                              "k_afakodok", "k_tax_type_head", "talca_szamla_fej", "tmp_talca_szamla_fej",
                              "talca_szamla_torzs", "talca_penztar_fej", "talca_belsobiz_fej", "talca_bank_fej",
                              "talca_bank_torzs", "talca_egyeb_fej", "tmp_talca_egyeb_torzs", "talca_kapcsolo",
                              "fkv_forgalom", "tmp_fkv_forgalom", "fkv_kiegyenlites", "k_vegyes_fej", "k_vegyes_torzs",
                              "kontir_torzs", "acc_close_date", "acc_close_date_log", "acc_year", "vat_list_rec",
                              "edi_file_type", "vistaotd", "vistaspec",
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
        for (const char *sql :
             {"insert into bank (bank_id, code, name, account, site_id, deviza) values "
              "(907, 'CIB', 'CIB Bank Zrt.', '10700000-11223344-00000000', 2, 2)",
              "insert into costcover (costcover_id, costcover_code, name) values (908, 'FLOTTA', "
              "'Flottakezelés')",
              "insert into art_booking_group (artgroup_id, code, description) values (909, 'GUM', "
              "'Gumiabroncs értékesítés')",
              "insert into art_booking_group_types (artgroup_id, art_booking_group_type) values (909, "
              "'A')",
              "insert into ptar_rogz (ptar_id, ptar_nev, deviza, site_id) values (910, "
              "'Győri valutapénztár', 2, 2)"})
            before.executeSql(QString::fromUtf8(sql), {});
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
    // The bank accounts, cost centres, booking-group types and cash desks made before keep
    // their rows under the new names, their names becoming lingual.
    const struct
    {
        const char *sql;
        const char *expected;
    } kept[] = {
        {"select bank_teljes_szam, dev_tip, (select description from params_name where table_id = "
         "'BANK_ROGZ' and lang_id = 1 and record_id = bank_id) from bank_rogz where bank_id = 907",
         "[[\"10700000-11223344-00000000\",\"y\",\"CIB Bank Zrt.\"]]"},
        {"select account, deviza from bank where bank_id = 907", "[[\"10700000-11223344-00000000\",2]]"},
        {"select (select description from params_name where table_id = 'COSTCOVER' and lang_id = 1 and "
         "record_id = costcover_id), zentho_code_flag from costcover where costcover_id = 908",
         "[[\"Flottakezelés\",null]]"},
        {"select art_booking_group_type from art_booking_group where artgroup_id = 909", "[[\"A\"]]"},
        {"select art_booking_group_type from art_booking_group_types where artgroup_id = 909", "[[\"A\"]]"},
        {"select dev_tip, (select description from params_name where table_id = 'PTAR_ROGZ' and lang_id = 1 "
         "and record_id = ptar_id) from ptar_rogz where ptar_id = 910",
         "[[\"y\",\"Győri valutapénztár\"]]"},
    };
    for (const auto &c : kept) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(rowsOf(upgraded, c.sql), QString::fromUtf8(c.expected));
    }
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
    EXPECT_EQ(rowsOf(db, "select code from car_bmi_book_category where bmi_car_category in (1, 2) order by "
                         "bmi_car_category"),
              QStringLiteral("[[\"UJ\"],[\"HASZN\"]]"));
}

// The chart of the demo year is whole: collectors above, accounts with their kind (the
// registration tax's liability 479 and the rate losses' financial expenses 87 under the
// expenses 8 among them), and every account number once a year.
TEST(FoundationSchema, TheLedgerOfTheDemoYear)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Database db(SchemaDatabaseCopy(dir), ServerSchemaDir(), noClock);
    EXPECT_EQ(rowsOf(db, "select count(*), sum(fkv_gyujtoszam = 'Y') from fokonyvi_karton "
                         "where fkv_ervenyessegiev = 2025 and fkv_torolt is null"),
              QStringLiteral("[[34,10]]"));
    EXPECT_EQ(rowsOf(db, "select fkv_szamlaszam, fkv_folyoszamlas, fkv_afa from fokonyvi_karton "
                         "where fkv_szamlaszam in ('311', '454', '466', '467') and fkv_ervenyessegiev = 2025 "
                         "order by fkv_szamlaszam"),
              QStringLiteral("[[\"311\",\"V\",null],[\"454\",\"S\",null],[\"466\",\"N\",\"V\"],[\"467\",\"N\",\"F\"]]"));
    EXPECT_ANY_THROW(db.executeSql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, "
                                                  "fkv_megnevezes, fkv_ervenyessegiev) values (99001, '311', "
                                                  "'Belföldi vevők', 2025)"),
                                   {}));
    EXPECT_EQ(rowsOf(db, "select cegnev, varos from sajat_cegadatok s join k_telephely t on t.telephely = "
                         "s.telephely where t.status = 'E' order by s.telephely"),
              QStringLiteral("[[\"Demo Autóház Kft.\",\"Budapest\"],[\"Demo Autóház Kft.\",\"Győr\"]]"));
}

// The built windows still write the own bank accounts by the earlier table and column
// names; the sectors, booking-group types and debit/credit amounts follow what they are
// derived from and cannot be written themselves.
TEST(FoundationSchema, EarlierFinanceNamesWriteThrough)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Database db(SchemaDatabaseCopy(dir), ServerSchemaDir(), noClock);
    db.executeSql(QStringLiteral("insert into bank (bank_id, code, name, account, site_id, deviza) values "
                                 "(911, 'UCB', 'UniCredit Bank Zrt.', '10918001-00000012-34560001', 1, 1)"),
                  {});
    db.executeSql(QStringLiteral("update bank set account = '10918001-00000012-34560002', deleted = 'Y' "
                                 "where bank_id = 911"),
                  {});
    EXPECT_EQ(rowsOf(db, "select code, bank_teljes_szam, deleted from bank_rogz where bank_id = 911"),
              QStringLiteral("[[\"UCB\",\"10918001-00000012-34560002\",\"Y\"]]"));
    db.executeSql(QStringLiteral("delete from bank where bank_id = 911"), {});
    EXPECT_EQ(rowsOf(db, "select count(*) from bank_rogz where bank_id = 911"), QStringLiteral("[[0]]"));

    db.executeSql(QStringLiteral("update agazat set deleted = 'y' where agazat_id = 2"), {});
    EXPECT_EQ(rowsOf(db, "select id, torolt from agazat where agazat_id in (1, 2) order by id"),
              QStringLiteral("[[1,null],[2,\"Y\"]]"));
    db.executeSql(
        QStringLiteral("update art_booking_group set art_booking_group_type = 'K' where artgroup_id = 1"),
        {});
    EXPECT_EQ(
        rowsOf(db, "select artgroup_id, art_booking_group_type from art_booking_group_types order by 1"),
        QStringLiteral("[[1,\"K\"],[2,\"K\"]]"));
    for (const char *sql : {"update agazat set torolt = 'N' where agazat_id = 1",
                            "update fkv_forgalom set t_osszeg = 1 where kont_id = 1",
                            "update talca_bank_fej set zaroegyenleg = 0"}) {
        SCOPED_TRACE(sql);
        EXPECT_ANY_THROW(db.executeSql(QString::fromUtf8(sql), {}));
    }
}

// What the cash, bank, posting and close-date windows find in the demo: a tray document of
// every kind with items, booked documents whose postings balance, invoices waiting in
// the temporary tray, a close date of every kind with its history, and cash desks and bank
// accounts booked on accounts of the chart.
TEST(FoundationSchema, TheFinanceAndAccountingDemo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Database db(SchemaDatabaseCopy(dir), ServerSchemaDir(), noClock);
    EXPECT_EQ(
        rowsOf(
            db,
            "select 'S', count(*) from talca_szamla_fej h join talca_szamla_torzs i using (t_szlafej_id) "
            "union all select 'P', count(*) from talca_penztar_fej h join talca_penztar_torzs i using "
            "(t_ptarfej_id) union all select 'B', count(*) from talca_bank_fej h join talca_bank_torzs i "
            "using (t_bankfej_id) union all select 'L', count(*) from talca_belsobiz_fej h join "
            "talca_belsobiz_torzs i using (t_befej_id) union all select 'E', count(*) from talca_egyeb_fej "
            "h join talca_egyeb_torzs i using (t_egyebfej_id) union all select 'tmp S', count(*) from "
            "tmp_talca_szamla_fej h join tmp_talca_szamla_torzs i using (t_szlafej_id)"),
        QStringLiteral("[[\"S\",19],[\"P\",1],[\"B\",2],[\"L\",1],[\"E\",1],[\"tmp S\",4]]"));
    // Booked documents balance debit against credit, kind by kind, each line on an account
    // of the chart and, where it stands on a partner's account, under its customer.
    EXPECT_EQ(rowsOf(db,
                     "select bizonylattipus, cast(round(sum(t_osszeg) - sum(k_osszeg), 2) as integer), "
                     "count(*) - count(fkv_id), sum(case when (dim1_kont_fkv_szam like '31%' or "
                     "dim1_kont_fkv_szam like '45%') and cus_id is null then 1 else 0 end) from fkv_forgalom "
                     "where kont_status = 'K' group by bizonylattipus order by 1"),
              QStringLiteral("[[\"B\",0,0,0],[\"E\",0,0,0],[\"N\",0,0,0],[\"P\",0,0,0],[\"S\",0,0,0],"
                             "[\"V\",0,0,0]]"));
    EXPECT_EQ(rowsOf(db, "select t_bankfej_bizszama, zaroegyenleg from talca_bank_fej"),
              QStringLiteral("[[\"OTP-2025/042\",1364300]]"));
    EXPECT_EQ(
        rowsOf(db,
               "select d.type, count(l.id) from acc_close_date d left join acc_close_date_log l on l.type = "
               "d.type and l.c_date = d.c_date group by d.type order by d.type"),
        QStringLiteral("[[1,1],[2,1],[3,1],[4,1],[5,1],[6,1],[7,1]]"));
    // The closes are a working dealership's on the day the database is made: the VAT to the
    // month whose return is due (after the return's 20th the last one, else the one before),
    // the year to the end of last year once January is over.
    const QDate today = ServerToday();
    const QDate monthStart(today.year(), today.month(), 1);
    const QDate vatClose = today.day() > 20 ? monthStart.addDays(-1) : monthStart.addMonths(-1).addDays(-1);
    const QDate yearClose(today.month() > 1 ? today.year() - 1 : today.year() - 2, 12, 31);
    // The months to the January after the closed year, before the demo's documents.
    const QDate fortnightStart = qMax(today.addDays(-12), QDate(today.year(), 1, 1)).addDays(-2);
    const QDate periodClose = qMin(QDate(yearClose.year() + 1, 1, 31), fortnightStart.addDays(-1));
    const auto day = [](const QDate &d) { return d.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"); };
    EXPECT_EQ(rowsOf(db,
                     "select type, c_date from acc_close_date where type >= 5 union all select -type, c_date "
                     "from acc_module_close_date where type = 5 order by 1"),
              QStringLiteral("[[-5,\"%1\"],[5,\"%1\"],[6,\"%2\"],[7,\"%3\"]]")
                  .arg(day(vatClose), day(periodClose), day(yearClose)));
    const int closedYear = yearClose.year();
    EXPECT_EQ(rowsOf(db,
                     "select ev, status from acc_year where ev >= cast(strftime('%Y', 'now') as integer) - 2 "
                     "order by ev"),
              QStringLiteral("[[%1,\"%2\"],[%3,\"%4\"],[%5,\"E\"]]")
                  .arg(today.year() - 2)
                  .arg(QLatin1String("Z"))
                  .arg(today.year() - 1)
                  .arg(QLatin1String(closedYear == today.year() - 1 ? "Z" : "E"))
                  .arg(today.year()));
    // The demo's fortnight of documents, posted and waiting, lies after every close and ends
    // on the day the database is made (in the year's first days a little later, so that the
    // year's journal starts on its first day); its postings on the 10th and 12th stay two
    // days apart.
    EXPECT_EQ(
        rowsOf(db, "with d(x) as (select t_szlafej_teljdat from talca_szamla_fej where t_szlafej_id glob "
                   "'00[0-9].S00[0-9][0-9]' union all select t_szlafej_teljdat from tmp_talca_szamla_fej "
                   "where t_szlafej_id glob '00[0-9].S00[0-9][0-9]' union all select t_ptarfej_datum from "
                   "talca_penztar_fej where t_ptarfej_id glob '00[0-9].P00[0-9][0-9]' union all select "
                   "t_bankfej_datum from talca_bank_fej where t_bankfej_id glob '00[0-9].B00[0-9][0-9]') "
                   "select count(*), sum(x > (select max(c_date) from acc_close_date where type >= 5)), "
                   "sum(x <= date(max(date('now', '-12 days'), date('now', 'start of year')), '+12 days') || "
                   "' 23:59:59') from d"),
        QStringLiteral("[[6,6,6]]"));
    EXPECT_EQ(
        rowsOf(db, "select julianday(max(dim2_kont_datum)) - julianday(min(dim2_kont_datum)), "
                   "max(dim2_kont_datum) = max(date('now', '-12 days'), date('now', 'start of year')) || "
                   "' 00:00:00' from fkv_forgalom where kont_bizszam in ('SZ-2025/00112', 'PB-2025/00041')"),
        QStringLiteral("[[2,1]]"));
    EXPECT_EQ(
        rowsOf(db,
               "select p.ptar_telephely, p.k_ptar_fkvszam, k.fkv_megnevezes from k_ptar p join "
               "fokonyvi_karton k "
               "on k.fkv_szamlaszam = p.k_ptar_fkvszam and k.fkv_ervenyessegiev = 2025 where p.status = 'E' "
               "order by p.k_ptar_id"),
        QStringLiteral("[[\"001\",\"381\",\"Pénztár\"],[\"002\",\"3811\",\"Pénztár Győr\"]]"));
    EXPECT_EQ(
        rowsOf(db,
               "select count(*), sum(b.alap_ert = 'y') from k_bank b join fokonyvi_karton k on "
               "k.fkv_szamlaszam = b.k_bank_fkvszam and k.fkv_ervenyessegiev = 2025 where b.status = 'E'"),
        QStringLiteral("[[2,1]]"));
    EXPECT_EQ(rowsOf(db, "select count(*), sum(alap_ert = 'y') from bank_rogz where deleted is null"),
              QStringLiteral("[[2,1]]"));
    // Cost centres: one default and one with a system code, named in the first language.
    EXPECT_EQ(
        rowsOf(db,
               "select costcover_code, zentho_code_flag, zentho_code, (select description from params_name p "
               "where p.table_id = 'COSTCOVER' and p.lang_id = 1 and p.record_id = costcover_id) from "
               "costcover where costcover_id in (1, 2, 3) order by costcover_id"),
        QStringLiteral("[[\"ERT\",\"y\",null,\"Értékesítés\"],[\"SZERV\",null,\"SZERVIZ\",\"Szerviz\"],"
                       "[\"ALK\",null,null,\"Alkatrész\"]]"));
    EXPECT_EQ(rowsOf(db, "select k_ktg_id, (select description from params_name where table_id = "
                         "'K_KOLTSEGHELY' and lang_id = 1 and record_id = k_ktg_id) from k_koltseghely "
                         "where zentho_code_flag is not null"),
              QStringLiteral("[[\"01\",\"Értékesítés\"]]"));
    EXPECT_EQ(
        rowsOf(db,
               "select code, coalesce(str_value, num_value) from system_params where code in ('fillerek szama', "
               "'locality_version') order by code"),
        QStringLiteral("[[\"fillerek szama\",\"2\"],[\"locality_version\",\"HU\"]]"));
    // Every parameter's code is its own: a code read alone finds one row.
    EXPECT_EQ(rowsOf(db, "select count(*) from (select code from system_params group by code having count(*) > 1)"),
              QStringLiteral("[[0]]"));
}
