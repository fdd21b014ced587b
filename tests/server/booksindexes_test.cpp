// The books' daily statements read what they return through an index, not the whole
// ledger, the trays, the invoices or the reminders: a year's turnover per account and the
// accounts without items in it, a period's VAT items, the trays' document and item keys,
// and the invoice search's counts per invoice. A new database has the indexes from its tables'
// files; a database made before them gets them on its next start.

#include "schemadatabase.h"
#include "testpaths.h"

#include "database.h"
#include "schemascript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qiro::test;
using qiro::server::Database;

namespace {

QDateTime noClock()
{
    return QDateTime();
}

// Each index with its table, and a statement of the shape the daily calls run that it
// serves.
struct Served
{
    const char *index, *table, *statement;
};
const Served kServed[] = {
    {"fkv_forgalom_chart_day", "fkv_forgalom",
     "select count(*) from fokonyvi_karton fk where fk.fkv_ervenyessegiev = 2026 and not exists (select 1 "
     "from "
     "fkv_forgalom ff where ff.fkv_id = fk.fkv_id and ff.dim2_kont_datum between :a and :b)"},
    {"fkv_forgalom_day", "fkv_forgalom",
     "select f.kont_id from fkv_forgalom f where f.kont_status = 'K' and f.dim2_kont_datum >= :a and "
     "f.dim2_kont_datum < :b"},
    {"fkv_forgalom_invoice_item", "fkv_forgalom",
     "select 1 x from fkv_forgalom where t_sztorzs_id = :i and (kont_status <> 'N' or :keep = 1)"},
    // The lines a new proposal replaces (the booking deletes them by the same condition).
    {"fkv_forgalom_invoice_item", "fkv_forgalom",
     "select kont_id from fkv_forgalom where t_sztorzs_id = :i and kont_status = 'N'"},
    {"fkv_forgalom_cash", "fkv_forgalom", "select 1 x from fkv_forgalom where t_ptarfej_id = :i"},
    {"fkv_forgalom_cash_item", "fkv_forgalom", "select 1 x from fkv_forgalom where t_ptorzs_id = :i"},
    {"fkv_forgalom_bank", "fkv_forgalom", "select 1 x from fkv_forgalom where t_bankfej_id = :i"},
    {"fkv_forgalom_bank_item", "fkv_forgalom", "select 1 x from fkv_forgalom where t_btorzs_id = :i"},
    {"fkv_forgalom_internal", "fkv_forgalom", "select 1 x from fkv_forgalom where t_befej_id = :i"},
    {"fkv_forgalom_internal_item", "fkv_forgalom", "select 1 x from fkv_forgalom where t_betorz_id = :i"},
    {"fkv_forgalom_other", "fkv_forgalom", "select 1 x from fkv_forgalom where t_egyebfej_id = :i"},
    {"fkv_forgalom_other_item", "fkv_forgalom", "select 1 x from fkv_forgalom where t_etorzs_id = :i"},
    {"talca_szamla_torzs_head", "talca_szamla_torzs",
     "select * from talca_szamla_torzs where t_szlafej_id = :h"},
    {"talca_penztar_torzs_head", "talca_penztar_torzs",
     "select * from talca_penztar_torzs where t_ptarfej_id = :h"},
    {"talca_bank_torzs_head", "talca_bank_torzs", "select * from talca_bank_torzs where t_bankfej_id = :h"},
    {"talca_belsobiz_torzs_head", "talca_belsobiz_torzs",
     "select * from talca_belsobiz_torzs where t_befej_id = :h"},
    {"talca_egyeb_torzs_head", "talca_egyeb_torzs",
     "select * from talca_egyeb_torzs where t_egyebfej_id = :h"},
    // The start's look for the seed's invoices waiting to be booked.
    {"talca_szamla_fej_origin", "talca_szamla_fej",
     "select 1 from talca_szamla_fej h where h.t_szlafej_kulsoid = :o or h.t_szlafej_bizszama = :n"},
    {"talca_szamla_fej_number", "talca_szamla_fej",
     "select 1 from talca_szamla_fej h where h.t_szlafej_kulsoid = :o or h.t_szlafej_bizszama = :n"},
    {"invoice_modified", "invoice",
     "select i.inv_id, (select count(*) from invoice m where m.proforma is null and m.inv_std_id = i.inv_id) "
     "modified from invoice i where i.inv_id = :i"},
    {"invoice_site_day", "invoice", "select inv_id from invoice where site_id = :s and perform_date >= :a"},
    {"invoice_day", "invoice", "select inv_id from invoice where perform_date >= :a and perform_date <= :b"},
    {"ert_tet_invoice", "ert_tet",
     "select i.inv_id, (select count(*) from ert_tet et where et.nyomtatando is null and "
     "et.invoice_document_guid = "
     "i.inv_guid) demands from invoice i where i.inv_id = :i"},
};

QStringList indexesOf(Database &db)
{
    QStringList names;
    for (const QJsonValue &row :
         db.executeQuery(QStringLiteral("select name from sqlite_master where type = 'index'"), {})
             .value(QStringLiteral("rows"))
             .toArray())
        names << row.toArray().at(0).toString();
    return names;
}

void expectIndexes(Database &db, const char *which)
{
    const QStringList names = indexesOf(db);
    for (const Served &s : kServed)
        EXPECT_TRUE(names.contains(QLatin1String(s.index))) << which << ": " << s.index;
}

} // namespace

// Each statement's plan names its index: none reads its table whole, nor builds an index
// of its own for the statement.
TEST(BooksIndexes, TheDailyStatementsReadThroughTheirIndexes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Database db(SchemaDatabaseCopy(dir), ServerSchemaDir(), noClock);
    for (const Served &s : kServed) {
        // The values do not shape the plan; each parameter gets one.
        QJsonArray params;
        QRegularExpressionMatchIterator names =
            QRegularExpression(QStringLiteral(":(\\w+)")).globalMatch(QLatin1String(s.statement));
        while (names.hasNext())
            params.append(RpcTestClient::param(names.next().captured(1), QStringLiteral("STRING"),
                                               QStringLiteral("1")));
        const QJsonObject plan =
            db.executeQuery(QStringLiteral("explain query plan ") + QLatin1String(s.statement), params);
        QString details;
        for (const QJsonValue &row : plan.value(QStringLiteral("rows")).toArray())
            details += row.toArray().last().toString() + u'\n';
        EXPECT_TRUE(details.contains(QStringLiteral("INDEX %1 ").arg(QLatin1String(s.index))))
            << s.statement << "\n"
            << details.toStdString();
        EXPECT_FALSE(details.contains(QLatin1String("AUTOMATIC"))) << s.statement << "\n"
                                                                   << details.toStdString();
    }
}

// A database made with the tables' files of before (without the indexes) takes them on its
// next start; one made now has them from the start, and its next start changes nothing.
TEST(BooksIndexes, ADatabaseMadeBeforeTheIndexesGetsThemOnItsNextStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString schema = dir.filePath(QStringLiteral("schema"));
    ASSERT_TRUE(QDir().mkpath(schema));
    QStringList later;
    for (const QString &path : qiro::server::SchemaFiles(ServerSchemaDir())) {
        const QString name = QFileInfo(path).fileName();
        if (name >= QLatin1String("i67"))
            later << name;
        else
            ASSERT_TRUE(QFile::copy(path, schema + u'/' + name)) << name.toStdString();
    }
    ASSERT_TRUE(later.contains(QStringLiteral("i67_accounting_ledger_indexes.sql")));
    ASSERT_TRUE(later.contains(QStringLiteral("i68_invoice_search_indexes.sql")));
    const QString file = dir.filePath(QStringLiteral("old.sqlite"));
    {
        Database before(file, schema, noClock);
        expectIndexes(before, "the tables' files");
        // As the tables' files made them before they had the indexes.
        for (const Served &s : kServed)
            before.executeSql(QStringLiteral("drop index if exists %1").arg(QLatin1String(s.index)), {});
        for (const Served &s : kServed)
            ASSERT_FALSE(indexesOf(before).contains(QLatin1String(s.index))) << s.index;
    }
    {
        Database after(file, ServerSchemaDir(), noClock);
        expectIndexes(after, "the next start");
    }
    Database again(file, ServerSchemaDir(), noClock);
    expectIndexes(again, "a start after");
}
