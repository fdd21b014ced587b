// The billing-data window's side of the reference server: the rows of a brand by the
// window's filters (with what the receipts took of each), the article-number lookups
// its replacement check and card copy use, and the deleted flag it turns over.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace qiro::server {

namespace {

bool bwFlag(const QJsonObject &doc, const char *name)
{
    return text(memberOf(doc, QString::fromLatin1(name))).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
}

QString bwText(const QJsonObject &doc, const char *name)
{
    return text(memberOf(doc, QString::fromLatin1(name))).trimmed();
}

// stock.get_billing_data {document}: the brand's rows (a row a shared-make import kept
// without a brand belongs to the brand its make names), filtered as the window asks.
QJsonValue bwBillingData(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
    QStringList where;
    QJsonArray binds;
    const auto bind = [&binds](const QString &name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    };
    where << QStringLiteral("(b.brand_id = :brand or (b.brand_id is null and instr(upper(b.make), (select "
                            "upper(n.brand) from ncar_brand n where n.brand_id = :brand)) > 0))");
    bind(QStringLiteral("brand"), integer(memberOf(doc, QStringLiteral("pbrand_id"))));
    if (!bwFlag(doc, "cbx_deleted_too"))
        where << QStringLiteral("b.deleted is null");
    const struct
    {
        const char *key, *column;
    } texts[] = {{"e_finiscode", "b.art_number"},
                 {"e_invoicenumber", "b.invoice_number"},
                 {"e_shipmentnote", "b.shipment_note_num"},
                 {"e_orderref", "b.order_reference"}};
    for (const auto &t : texts) {
        const QString value = bwText(doc, t.key);
        if (value.isEmpty())
            continue;
        where << QStringLiteral("upper(%1) like upper(:%2) || '%'").arg(QLatin1String(t.column), QLatin1String(t.key));
        bind(QString::fromLatin1(t.key), value);
    }
    const QString from = bwText(doc, "de_importfrom");
    if (!from.isEmpty()) {
        const QDate day = clientDate(from, bwText(doc, "ShortDateFormat"));
        if (!day.isValid())
            throw DatabaseError(QStringLiteral("ORA-20001: Hibás dátum: %1").arg(from), -20001);
        where << QStringLiteral("b.import_date >= :importfrom");
        bind(QStringLiteral("importfrom"), day.toString(Qt::ISODate));
    }
    if (bwFlag(doc, "cb_anomalies")) {
        // The codes without an anomaly come as a list of integers; anything else in it is
        // refused rather than placed into the statement.
        QStringList codes;
        for (const QString &c : bwText(doc, "no_billing_data_anomalies").split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int code = c.trimmed().toInt(&ok);
            if (!ok)
                throw DatabaseError(QStringLiteral("ORA-20001: Hibás szállítási kód: %1").arg(c), -20001);
            codes << QString::number(code);
        }
        if (!codes.isEmpty())
            where << QStringLiteral("nvl(b.shipment_code, 0) not in (%1)").arg(codes.join(u','));
    }
    if (bwFlag(doc, "cb_not_received"))
        where << QStringLiteral("not exists (select 1 from storemove m where m.billing_data_id = b.billing_data_id)");
    // Without the main-site switch a site sees its own rows (and those kept without one).
    if (!bwFlag(doc, "system_flag_value") && ctx.session.siteId > 0) {
        where << QStringLiteral("(b.site_id is null or b.site_id = :site)");
        bind(QStringLiteral("site"), ctx.session.siteId);
    }
    const QString sql =
        QStringLiteral(
            "select b.billing_data_id, b.invoice_number, b.art_number finiscode, b.invoice_date, b.quantity "
            "invoiced_quantity, b.price unit_net_price, b.sell_price retail_price, b.order_reference "
            "order_reference_num, b.shipment_note_num, b.delivery_status shipcode, (select prefix_str(v.voucher_prefix, "
            "v.voucher_year, v.voucher_serial) from storemove m join voucher v on v.voucher_id = m.voucher_id where "
            "m.billing_data_id = b.billing_data_id order by m.storemove_id limit 1) vserial, (select sum(m.quantity) "
            "from storemove m where m.billing_data_id = b.billing_data_id) q_bev, b.replacement_finis, case when "
            "b.deleted is null then 'n' else 'y' end deleteds, nvl(articleid(b.replacement_finis), 0) replace_id, "
            "nvl(articleid(b.art_number), 0) art_id, b.shipment_code nshipment_code, b.repltype, "
            "b.adjustment_quantity from billing_data b where ") +
        where.join(QStringLiteral(" and ")) + QStringLiteral(" order by b.invoice_number, b.art_number");
    return db.executeQuery(sql, binds);
}

// articleid(number): the article of that number (not deleted), null when none.
void bwArticleId(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT min(art_id) FROM article WHERE upper(art_number) = upper(trim(?1)) AND deleted IS NULL",
                 {argText(v[0])});
}

// inverse_deleted(flag): a deleted row's flag cleared, an active row's set.
void bwInverseDeleted(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL || argText(v[0]).trimmed().isEmpty())
        sqlite3_result_text(ctx, "y", 1, SQLITE_STATIC);
    else
        sqlite3_result_null(ctx);
}

// copy_article(pART_ID, pNEW_FINIS): a new article card of the number as a copy of the
// card given; the number must not have a card yet.
QJsonObject bwCopyArticle(Database &db, const ProcedureCall &call)
{
    const qint64 source = integer(call.value("pART_ID"));
    const QString number = text(call.value("pNEW_FINIS")).trimmed();
    if (number.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: Hiányzó cikkszám!"), -20001);
    if (firstRow(db, QStringLiteral("select art_id from article where art_id = :a"), {{"a", source}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20002: A(z) %1 cikk nem található.").arg(source), -20002);
    if (!firstRow(db, QStringLiteral("select art_id from article where upper(art_number) = upper(:n) and deleted is null"),
                  {{"n", number}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: A(z) %1 cikkszám már létezik.").arg(number), -20001);
    QStringList key;
    QStringList columns = db.tableColumns(QStringLiteral("article"), &key);
    columns.removeIf([](const QString &c) {
        return c.compare(QLatin1String("art_id"), Qt::CaseInsensitive) == 0 ||
               c.compare(QLatin1String("art_number"), Qt::CaseInsensitive) == 0;
    });
    const qint64 id = nextKey(db, "article", "art_id");
    execute(db,
            QStringLiteral("insert into article (art_id, art_number%1) select :id, :n%1 from article where art_id = :a")
                .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns.join(QStringLiteral(", "))),
            {{"id", id}, {"n", number}, {"a", source}});
    return QJsonObject{{QStringLiteral("pNEW_ART_ID"), id}};
}

void setupBillingData(AppServer &server)
{
    Database &db = server.database();
    server.registerDbMethod("stock.get_billing_data", anyUser(AnyUser::Lookup), &bwBillingData);
    db.registerFunction("ARTICLEID", 1, SQLITE_UTF8, nullptr, bwArticleId);
    db.registerFunction("INVERSE_DELETED", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, bwInverseDeleted);
    db.registerProcedure(QStringLiteral("copy_article"), anyRightOf({"part_edit"}), &bwCopyArticle);
}

} // namespace

const AreaRegistration billingDataArea("parts.billing_data", &setupBillingData);

} // namespace qiro::server
