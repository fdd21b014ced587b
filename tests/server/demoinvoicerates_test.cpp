// The demo's invoice lines as a VAT return reads them: every line of an issued invoice
// carries a VAT code, and its rate is the one its amounts give.

#include "appserver.h"
#include "database.h"
#include "schemadatabase.h"
#include "testpaths.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qiro::server;

namespace {

TEST(DemoInvoiceLines, EveryIssuedLineCarriesItsVatCodeAndTheRateItsAmountsGive)
{
    // The directory is declared before the server, so it is destroyed after it and the database
    // copy outlives its user.
    ServerOptions options;
    options.schemaDir = qiro::test::ServerSchemaDir();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    options.databaseFile = qiro::test::SchemaDatabaseCopy(dir);
    AppServer server(options);
    const auto query = [&](const QString &sql) {
        return server.database().executeQuery(sql, {}).value(QStringLiteral("rows")).toArray();
    };
    // The select returns only the offending lines, so no rows means a pass. A net of 10000 with a
    // tax of 2700 gives 27 and fits a rate of 27; a tax of 2650 gives 26.5, and a gap of 0.5 is
    // already reported. Lines whose net is null or zero give no rate and are left out.
    QStringList wrong;
    for (const QJsonValue &row : query(QStringLiteral(
             "select i.filing_prefix, t.item_no, t.tax_id, t.tax_rate, t.tax_value, t.netto from inv_item t, invoice i "
             "where i.inv_id = t.inv_id and i.filing_prefix is not null and t.temptype_id <> 8 and nvl(t.netto, 0) <> 0 "
             "and i.inv_type_id in (select inv_type_id from inv_type where in_out = 2) "
             "and (t.tax_id is null or t.tax_rate is null or t.tax_value is null or "
             "abs(t.tax_value * 100.0 / t.netto - t.tax_rate) >= 0.5) order by 1, 2"))) {
        // A null cell is shown as a dash, so a missing code or rate stays visible in the joined
        // text.
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells << (cell.isNull() ? QStringLiteral("-") : cell.toVariant().toString());
        wrong << cells.join(u' ');
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
    // The one the mend is about, by name.
    const auto line = [&](const char *number) {
        // An unknown number yields an empty array, which fails the comparison below.
        return query(QStringLiteral("select t.tax_id, t.tax_rate from inv_item t, invoice i where i.inv_id = t.inv_id "
                                    "and i.filing_prefix = '%1'")
                         .arg(QLatin1String(number)))
            .at(0)
            .toArray();
    };
    EXPECT_EQ(line("GKSZ-2025/030901"), (QJsonArray{1, 27}));
}

} // namespace
