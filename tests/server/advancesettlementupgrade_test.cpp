// A database whose books settled an advance by another invoice's deduction of it, started on
// the schema files: the settlement is moved to the deducting invoice's own line, so that the
// advance stands open for what pays it, and an advance a credit note gave back names the
// credited invoice no more.

#include "schemadatabase.h"
#include "testpaths.h"

#include "database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qiro::server::Database;

namespace {

QString rowsText(Database &db, const QString &sql)
{
    return QString::fromUtf8(
        QJsonDocument(db.executeQuery(sql, {}).value(QStringLiteral("rows")).toArray()).toJson(QJsonDocument::Compact));
}

const QString kFile = QStringLiteral("i97_advance_deductions_settle_their_own_invoice.sql");

} // namespace

TEST(AdvanceSettlementUpgrade, AnAdvanceSettledByADeductionIsLeftForWhatPaysIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime clock(QDate(2026, 12, 28), QTime(9, 0));
    const QString made = qiro::test::SchemaDatabaseCopy(dir, clock);
    {
        // The books as they stood before the file: the advance ADV-9901 (12,700) settled by
        // the deduction of END-9901 (50,800 less 12,700), which a credit note gave back.
        Database db(made, qiro::test::ServerSchemaDir(), [clock] { return clock; });
        ASSERT_EQ(rowsText(db, QStringLiteral("select count(*) from qiro_schema where file = '%1'").arg(kFile)),
                  QStringLiteral("[[1]]"));
        for (const char *sql : {
                 "delete from qiro_schema where file = 'i97_advance_deductions_settle_their_own_invoice.sql'",
                 "insert into invoice (inv_id, inv_type_id, filing_prefix, end_inv_id) values (990001, 5, "
                 "'ADV-9901', 990002), (990002, 1, 'END-9901', null), (990004, 5, 'ADV-9902', 990002)",
                 "insert into invoice (inv_id, inv_type_id, filing_prefix, inv_std_id) values (990003, 1, "
                 "'JSZ-9901', 990002)",
                 "insert into inv_item (invitem_id, inv_id, temptype_id, item_no, original_inv_id, netto, tax_value) "
                 "values (990011, 990002, 20, 2, 990001, -10000, -2700), (990012, 990003, 20, 2, 990001, 10000, "
                 "2700), (990013, 990002, 20, 3, 990004, -1000, -270)",
                 "insert into talca_szamla_fej (t_szlafej_id, t_szlafej_kulsoid, t_szlafej_bizszama) values "
                 "('001.S990001', 'S990001', 'ADV-9901'), ('001.S990002', 'S990002', 'END-9901')",
                 "insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, dim1_kont_fkv_szam, "
                 "dim9_knyvcim_id, t_szlafej_id, bizonylattipus) select v.id, v.tk, v.a, 'K', (select "
                 "min(fkv_id) from fokonyvi_karton where fkv_szamlaszam = '311'), '311', 77, v.doc, 'S' from "
                 "(select 990101 id, 'T' tk, 12700 a, '001.S990001' doc union all select 990102, 'T', 50800, "
                 "'001.S990002' union all select 990103, 'K', 12700, '001.S990002') v",
                 "insert into fkv_kiegyenlites (kapcsolo_id, kont_id_tartozik, kont_id_kovetel, kapcsolo_osszeg, "
                 "kapcsolo_status) values (990201, 990101, 990103, 12700, 'E')"}) {
            const QJsonObject r = db.executeSql(QString::fromLatin1(sql), {});
            ASSERT_FALSE(r.contains(QStringLiteral("error"))) << sql;
        }
    }
    Database db(made, qiro::test::ServerSchemaDir(), [clock] { return clock.addDays(1); });
    EXPECT_EQ(rowsText(db, QStringLiteral("select kont_id_tartozik, kont_id_kovetel, kapcsolo_osszeg from "
                                          "fkv_kiegyenlites where kapcsolo_id = 990201"))
                  .toStdString(),
              "[[990102,990103,12700]]");
    // The credited invoice's advance may be deducted anew; another one it deducted and the
    // credit note gave nothing back of still names it.
    EXPECT_EQ(rowsText(db, QStringLiteral("select inv_id, end_inv_id from invoice where inv_id in (990001, 990004) "
                                          "order by 1"))
                  .toStdString(),
              "[[990001,null],[990004,990002]]");
}
