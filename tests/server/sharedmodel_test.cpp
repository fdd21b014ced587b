// The shared model of the stock, order, repair-order and deal tables: the schema files
// that align it load on a new database and on one made before them, the old column
// names still answer, the procedures write the new ones, and a schema file that adds
// an existing column stops the load naming it.

#include "testpaths.h"
#include "servertest.h"
#include "schemadatabase.h"

#include "database.h"
#include "schemascript.h"
#include "servererror.h"
#include "sqlcompat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

using namespace qiro::test;
using qiro::server::Database;

namespace {

QDateTime noClock()
{
    return QDateTime();
}

QString rowsText(const QJsonObject &reply)
{
    return QString::fromUtf8(
        QJsonDocument(reply.value(QStringLiteral("rows")).toArray()).toJson(QJsonDocument::Compact));
}

// Copies the schema files into dir (one folder); with before set, only those whose names
// sort before it.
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

// The columns of the tables the alignment changes, hidden generated ones included.
QString columnsOf(Database &db)
{
    QString all;
    for (const char *table : {"store", "store_close_head", "article", "move_temp_head", "buyer_order",
                              "buyer_order_head", "supplier_order_head", "discount", "workform", "worker_schedule",
                              "media_advertising_link", "vehicle_order"}) {
        const QJsonObject rows = db.executeQuery(
            QStringLiteral("select name from pragma_table_xinfo('%1') order by cid").arg(QLatin1String(table)), {});
        all += QLatin1String(table) + u':' + rowsText(rows) + u'\n';
    }
    return all;
}

} // namespace

// A database made before the alignment takes it on its next start and ends with the
// same tables as a new one; its rows stay, under the new names.
TEST(SharedModelSchema, LoadsOnANewDatabaseAndOnOneMadeBeforeIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString schema = dir.filePath(QStringLiteral("schema"));
    ASSERT_TRUE(QDir().mkpath(schema));
    copySchema(schema, QStringLiteral("a"));
    const QString file = dir.filePath(QStringLiteral("old.sqlite"));
    {
        Database before(file, schema, noClock);
        before.executeSql(QStringLiteral("insert into store (store_id, art_id, store_type, stock_id, quantyty) "
                                         "values (99101, 1, 6, 1, 2.5)"),
                          {});
        before.executeSql(QStringLiteral("insert into move_temp_head (temp_id, user_id, prefix) "
                                         "values (99102, 77, 'SZL')"),
                          {});
    }
    copySchema(schema);
    Database upgraded(file, schema, noClock);
    QTemporaryDir freshDir;
    ASSERT_TRUE(freshDir.isValid());
    Database fresh(SchemaDatabaseCopy(freshDir), ServerSchemaDir(), noClock);
    EXPECT_EQ(columnsOf(upgraded), columnsOf(fresh));
    EXPECT_EQ(rowsText(upgraded.executeQuery(
                  QStringLiteral("select storetype_id, quantyty from store where store_id = 99101"), {})),
              QStringLiteral("[[6,2.5]]"));
    EXPECT_EQ(rowsText(upgraded.executeQuery(
                  QStringLiteral("select usr_id, prefix_id from move_temp_head where temp_head_id = 99102"), {})),
              QStringLiteral("[[77,\"SZL\"]]"));
}

// Queries written against the earlier names read the same values as the new names.
TEST(SharedModelSchema, OldColumnNamesStillAnswer)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Database db(SchemaDatabaseCopy(dir), ServerSchemaDir(), noClock);
    db.executeSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id) values (99201, 1)"), {});
    db.executeSql(QStringLiteral("insert into buyer_order (buyer_order_id, art_id, ordered_quantity, "
                                 "reserved_quantity, buyer_order_head_id) values (99202, 1, 3, 1.5, 99201)"),
                  {});
    db.executeSql(QStringLiteral("insert into workform (wkf_id, car_id, wkstat_id, wptype_id, worktype_id) "
                                 "values (99203, 1, 9, 3, 2)"),
                  {});
    const struct
    {
        const char *oldSql;
        const char *newSql;
        const char *expected;
    } cases[] = {
        {"select bord_id, quantity, reserved_q, bhead_id from buyer_order where bord_id = 99202",
         "select buyer_order_id, ordered_quantity, reserved_quantity, buyer_order_head_id from buyer_order "
         "where buyer_order_id = 99202",
         "[[99202,3,1.5,99201]]"},
        {"select bhead_id from buyer_order_head where bhead_id = 99201",
         "select buyer_order_head_id from buyer_order_head where buyer_order_head_id = 99201", "[[99201]]"},
        {"select status, paytype_id, work_type_id from workform where wkf_id = 99203",
         "select wkstat_id, wptype_id, worktype_id from workform where wkf_id = 99203", "[[9,3,2]]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.oldSql);
        EXPECT_EQ(rowsText(db.executeQuery(QString::fromLatin1(c.oldSql), {})), QString::fromLatin1(c.expected));
        EXPECT_EQ(rowsText(db.executeQuery(QString::fromLatin1(c.newSql), {})), QString::fromLatin1(c.expected));
    }
    // The old names are read-only: a write by one of them is refused, not lost.
    EXPECT_THROW(db.executeSql(QStringLiteral("update buyer_order set reserved_q = 0 where buyer_order_id = 99202"),
                               {}),
                 qiro::server::DatabaseError);
    // The earlier booking table answers as a view of the advance bookings.
    db.executeSql(QStringLiteral("insert into advanced_booking (adv_book_id, car_id, advisor) values (99205, 4, 2)"),
                  {});
    EXPECT_EQ(rowsText(db.executeQuery(
                  QStringLiteral("select car_id, advisor from inv_book where invbook_id = 99205"), {})),
              QStringLiteral("[[4,2]]"));
    // The earlier supplier-order head table answers as a view of the new one.
    db.executeSql(QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_prefix, "
                                 "order_state_id) values (99204, 'SZR', 20)"),
                  {});
    EXPECT_EQ(rowsText(db.executeQuery(QStringLiteral("select prefix, state from sup_order_head where sord_id = 99204"),
                                       {})),
              QStringLiteral("[[\"SZR\",20]]"));
}

// The used-vehicle card's table name reaches the deal table; a column of that name
// after an alias is left alone.
TEST(SharedModelSchema, UsedVehicleTableNameIsASynonymOfTheDealTable)
{
    const QString sql =
        qiro::server::translateOracleSql(QStringLiteral("select u.x from UCAR_BASIC_DATAS u, t where t.ucar_basic_datas = 1"))
            .sql;
    EXPECT_TRUE(sql.contains(QStringLiteral("from vehicle_order u"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("t.ucar_basic_datas"))) << sql.toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Database db(SchemaDatabaseCopy(dir), ServerSchemaDir(), noClock);
    db.executeSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag) "
                                 "values (99301, 'U99301', 'used')"),
                  {});
    db.executeSql(QStringLiteral("update ucar_basic_datas set megjegyzes = 'Csere' where basic_data_id = 'U99301'"),
                  {});
    EXPECT_EQ(rowsText(db.executeQuery(
                  QStringLiteral("select megjegyzes from vehicle_order where vehicle_order_id = 99301"), {})),
              QStringLiteral("[[\"Csere\"]]"));
}

// The demo data keeps the rules the part window enforces: a live part number stands
// once (a second one makes every edit of that part refuse its own number).
TEST(SharedModelSchema, DemoPartNumbersStandOnceAmongTheLiveParts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Database db(SchemaDatabaseCopy(dir), ServerSchemaDir(), noClock);
    EXPECT_EQ(rowsText(db.executeQuery(QStringLiteral("select art_number from article where deleted is null and "
                                                      "trim(art_number) is not null group by art_number having "
                                                      "count(*) > 1"),
                                       {}))
                  .toStdString(),
              "[]");
}

// A later schema file that adds a column the model already has stops the start and
// names the file and the column.
TEST(SharedModelSchema, ASchemaFileAddingAnExistingColumnFailsNamingIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A database the other files built, which then meets the new one on its next start.
    const QString file = SchemaDatabaseCopy(dir);
    copySchema(dir.path());
    QFile extra(dir.filePath(QStringLiteral("zz9_again.sql")));
    ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
    extra.write("ALTER TABLE store ADD COLUMN location VARCHAR2(20);\n");
    extra.close();
    try {
        Database db(file, dir.path(), noClock);
        ADD_FAILURE() << "the load went through";
    } catch (const qiro::server::DatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("zz9_again.sql"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("location"))) << e.Message().toStdString();
    }
}

class SharedModelProcedures : public LoggedInTest
{
};

// The temporary-voucher writer fills the head's own user column (its maker's, the
// administrator's), and the schedule check reads the one worker schedule.
TEST_F(SharedModelProcedures, WritesLandInTheRenamedColumns)
{
    const QJsonObject head = client->procedure(
        QStringLiteral("INSERT_MOVE_TEMP_HEAD"),
        QJsonArray{RpcTestClient::param(QStringLiteral("pUSER"), QStringLiteral("NUMBER"), 1),
                   RpcTestClient::param(QStringLiteral("pPREFIX"), QStringLiteral("CHAR"), QStringLiteral("SZL")),
                   RpcTestClient::param(QStringLiteral("tempid"), QStringLiteral("NUMBER"), QJsonValue(),
                                        QStringLiteral("OUT"))});
    const qint64 id = head.value(QStringLiteral("result")).toObject().value(QStringLiteral("tempid")).toInteger();
    ASSERT_GT(id, 0) << QJsonDocument(head).toJson().toStdString();
    EXPECT_EQ(rowsOf(client->query(
                  QStringLiteral("select usr_id, user_id, prefix from move_temp_head where temp_head_id = %1").arg(id))),
              QStringLiteral("[[1,1,\"SZL\"]]"));

    // The roster's entries are written by its procedures: the entry is seeded.
    const QJsonObject entry =
        client->seedSql(QStringLiteral("insert into worker_schedule (wschd_id, cus_link_id, w_start, w_end) "
                                   "values (99402, 99403, '2024-05-06 08:00:00', '2024-05-06 12:00:00')"));
    ASSERT_TRUE(errorMessage(entry).isEmpty()) << errorMessage(entry).toStdString();
    const auto busy = [this](qint64 exclude, const char *from, const char *to) {
        const QJsonObject reply = client->procedure(
            QStringLiteral("check_schedule_time"),
            QJsonArray{RpcTestClient::param(QStringLiteral("pcus_link_id"), QStringLiteral("NUMBER"), 99403),
                       RpcTestClient::param(QStringLiteral("pwschd_id"), QStringLiteral("NUMBER"), exclude),
                       RpcTestClient::param(QStringLiteral("pw_start"), QStringLiteral("DATE"), QLatin1String(from)),
                       RpcTestClient::param(QStringLiteral("pw_end"), QStringLiteral("DATE"), QLatin1String(to)),
                       RpcTestClient::param(QStringLiteral("result"), QStringLiteral("CHAR"), QJsonValue(),
                                            QStringLiteral("OUT"))});
        return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("result")).toString();
    };
    EXPECT_EQ(busy(0, "2024-05-06T11:00:00", "2024-05-06T13:00:00"), QStringLiteral("Y"));
    EXPECT_EQ(busy(99402, "2024-05-06T11:00:00", "2024-05-06T13:00:00"), QString()) << "its own entry is left out";
    EXPECT_EQ(busy(0, "2024-05-06T12:00:00", "2024-05-06T13:00:00"), QString()) << "touching is no overlap";
}
