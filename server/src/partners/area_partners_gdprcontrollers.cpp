// The register of data controllers on the server: the own company and the third
// parties that process partners' data, each responsible for some brands. Reads filter
// by the own-company, deleted and controller-partner flags; the writes need the
// register's right, keep one live record per controller partner and one controller per
// brand, and never change or delete the own company's record.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Serves four RPC methods over data_controller and its brand rows in data_controller_brand. The
// two reads turn the request's members into extra conditions on a fixed query and pass the result
// through gdcRows, which picks its shape. The two writes first check the caller's right, then load
// the stored record, whose self_flag decides what may change, and run their checks before the
// first statement that writes. Brand rows hang on controller_id, while the uniqueness checks
// compare the partner in data_controller_id. Request members are looked up by gdcMember without
// regard to case.
QJsonValue gdcMember(const QJsonObject &doc, const char *name)
{
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return it.value();
    // An absent member gives null, so callers treat it like one sent as null.
    return QJsonValue();
}

// "Y" and "N" filter; anything else (absent, null) does not.
QString gdcFlagFilter(const QJsonObject &doc, const char *name, const QString &setCondition,
                      const QString &clearCondition)
{
    const QString flag = text(gdcMember(doc, name)).trimmed().toUpper();
    // The condition starts with " and ", so the query it is added to must already have a where
    // clause; the reads end theirs with "where 1 = 1" for this.
    if (flag == QLatin1String("Y"))
        return QStringLiteral(" and ") + setCondition;
    if (flag == QLatin1String("N"))
        return QStringLiteral(" and ") + clearCondition;
    return QString();
}

QJsonValue gdcRows(const QJsonObject &result, const QJsonValue &asRows)
{
    // toBool() is true only for a JSON true. A missing second argument, or a number such as 1,
    // therefore returns the query result as it came, not the plain array of rows.
    if (!asRows.toBool())
        return result;
    QJsonArray rows;
    for (const QJsonObject &row : rowsOf(result))
        rows.append(row);
    return rows;
}

// Both writes call this before they read the request, so a user without the right learns nothing
// about which records exist.
void gdcRequireRight(Database &db, qint64 userId)
{
    if (!userHasRight(db, userId, QStringLiteral("func_car_discount_edit")))
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs jogosultsága: func_car_discount_edit"), -20900);
}

// The brand ids of a write: one id as text or number, or an array of them.
QList<qint64> gdcBrands(const QJsonValue &value)
{
    // Ids of 0 or less are dropped without an error: [3, 0, 5] gives 3 and 5. An empty list is a
    // valid answer and means the controller holds no brand.
    QList<qint64> ids;
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            if (integer(v) > 0)
                ids << integer(v);
    } else if (integer(value) > 0) {
        ids << integer(value);
    }
    return ids;
}

QJsonValue gdcGetControllers(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    // Only fixed text is joined into the condition; the partner id from the request goes in as a
    // bound value.
    QString where = gdcFlagFilter(doc, "data_controller_self_flag", QStringLiteral("d.self_flag = 'Y'"),
                                  QStringLiteral("d.self_flag is null"));
    where += gdcFlagFilter(doc, "deleted_flag", QStringLiteral("d.deleted is not null"),
                           QStringLiteral("d.deleted is null"));
    // In this read data_controller_id is the partner's id (a cus_id), not the key of the
    // register's row. Without a value above 0 no condition is added and all partners are listed.
    const qint64 partner = integer(gdcMember(doc, "data_controller_id"));
    if (partner > 0)
        where += QStringLiteral(" and d.data_controller_id = :p");
    // The row stores a template code, not an id, so template_id is looked up as the lowest
    // print_dot_id with that code. The template's name is the language 1 description of that id,
    // or the code itself when there is none. The customer join is a left join, so a controller
    // whose partner row is missing is still listed, with a null name. The own company sorts first.
    const QJsonObject result = db.executeQuery(
        QStringLiteral("select d.controller_id id, d.controller_id, d.data_controller_guid, d.data_controller_id, "
                       "c.cus_name data_controller_name, case when d.self_flag = 'Y' then 'Y' else 'N' end "
                       "data_controller_self_flag, d.self_flag, d.brand_name, "
                       "(select min(t.print_dot_id) from dot t where t.sablon_code = d.template_code) template_id, "
                       "d.template_code, coalesce((select n.description from params_name n where n.table_id = 'DOT' "
                       "and n.lang_id = 1 and n.record_id = (select min(t.print_dot_id) from dot t where "
                       "t.sablon_code = d.template_code)), d.template_code) template_name, d.default_retention_time, "
                       "case when d.deleted is not null then 'Y' else 'N' end deleted_flag from data_controller d "
                       "left join customer c on c.cus_id = d.data_controller_id where 1 = 1") +
            where + QStringLiteral(" order by case when d.self_flag = 'Y' then 0 else 1 end, c.cus_name, d.controller_id"),
        bindList({{"p", partner}}));
    return gdcRows(result, p.at(1));
}

QJsonValue gdcGetBrands(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    QString where;
    // Here data_controller_id is matched with controller_id, the key of the register's row; the
    // partner's id goes out as brand_data_controller_id.
    const qint64 controller = integer(gdcMember(doc, "data_controller_id"));
    const qint64 brand = integer(gdcMember(doc, "brand_id"));
    if (controller > 0)
        where += QStringLiteral(" and b.controller_id = :c");
    if (brand > 0)
        where += QStringLiteral(" and b.brand_id = :b");
    where += gdcFlagFilter(doc, "deleted_flag", QStringLiteral("d.deleted is not null"),
                           QStringLiteral("d.deleted is null"));
    // A brand row needs its controller, but the partner and the make are left joins: if one of
    // them is missing, the brand is still listed with a null name.
    const QJsonObject result = db.executeQuery(
        QStringLiteral("select b.brand_id, n.brand brand_name, b.controller_id, d.data_controller_id "
                       "brand_data_controller_id, c.cus_name brand_data_controller_name from data_controller_brand b "
                       "join data_controller d on d.controller_id = b.controller_id left join customer c on c.cus_id "
                       "= d.data_controller_id left join ncar_brand n on n.brand_id = b.brand_id where 1 = 1") +
            where + QStringLiteral(" order by b.brand_id"),
        bindList({{"c", controller}, {"b", brand}}));
    return gdcRows(result, p.at(1));
}

QJsonValue gdcWrite(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The order below matters: load the stored record, settle partner and brands, check them, and
    // only then write.
    gdcRequireRight(db, ctx.session.userId);
    const QJsonObject doc = p.at(0).toObject();
    // An id above 0 means a change of an existing record and must be found; otherwise a new record
    // is added and id gets its key further down.
    qint64 id = integer(gdcMember(doc, "id"));
    QJsonObject before;
    if (id > 0) {
        before = firstRow(db, QStringLiteral("select * from data_controller where controller_id = :i"), {{"i", id}});
        if (before.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: Az adatkezelő nem található: %1").arg(id), -20900);
    }
    // Taken from the stored record, never from the request. A new record has no stored row, so it
    // is never the own company's.
    const bool self = text(before.value(QStringLiteral("self_flag"))) == QLatin1String("Y");
    qint64 partner = integer(gdcMember(doc, "data_controller_id"));
    QList<qint64> brands = gdcBrands(gdcMember(doc, "brand_id"));
    // The request's partner and brands are replaced by the stored ones, so for the own company
    // only the template and the retention time can change.
    if (self) {
        // The own company stays the controller of every brand it holds.
        partner = integer(before.value(QStringLiteral("data_controller_id")));
        brands.clear();
        for (const QJsonObject &r : select(db, QStringLiteral("select brand_id from data_controller_brand where "
                                                              "controller_id = :i"),
                                           {{"i", id}}))
            brands << integer(r.value(QStringLiteral("brand_id")));
    }
    if (partner <= 0 ||
        firstRow(db, QStringLiteral("select 1 x from customer where cus_id = :c"), {{"c", partner}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Adatkezelő kötelező!"), -20900);
    // Required for the own company's record too, as it is one of the two values a write can change
    // there.
    const qint64 days = integer(gdcMember(doc, "default_retention_time"));
    if (days <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Alap érvényességi idő kötelező!"), -20900);
    // Deleted records do not count, so a partner whose record was deleted can be entered again.
    // The record being saved is left out through controller_id, otherwise each save that keeps the
    // partner would be refused.
    if (!self && !firstRow(db,
                           QStringLiteral("select 1 x from data_controller where data_controller_id = :c and deleted "
                                          "is null and controller_id <> :i"),
                           {{"c", partner}, {"i", id}})
                     .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Duplikált adatkezelő!"), -20900);
    // The check compares partners, not records. If a live controller of partner 10 holds brand 5,
    // a write with brand 5 for partner 11 is refused, while one for partner 10 passes. Brands of
    // deleted controllers are free to take.
    for (qint64 brand : brands)
        if (!firstRow(db,
                      QStringLiteral("select 1 x from data_controller_brand b join data_controller d on "
                                     "d.controller_id = b.controller_id where b.brand_id = :b and d.deleted is null "
                                     "and d.data_controller_id <> :c"),
                      {{"b", brand}, {"c", partner}})
                 .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: Egy márka csak egy adatkezelőnél adható meg!"), -20900);
    // The template is stored by its code. If templates 7 and 12 share a code, saving 12 makes
    // gdcGetControllers show 7, the lowest id with that code. Without a template id the code is
    // written as null.
    const qint64 templateId = integer(gdcMember(doc, "template_id"));
    const QJsonValue templateCode =
        templateId > 0 ? firstRow(db, QStringLiteral("select sablon_code from dot where print_dot_id = :t"),
                                  {{"t", templateId}})
                             .value(QStringLiteral("sablon_code"))
                       : QJsonValue();
    // brand_name holds the name of the first brand only; the full set is in data_controller_brand.
    const QJsonValue brandName =
        brands.isEmpty() ? QJsonValue()
                         : firstRow(db, QStringLiteral("select brand from ncar_brand where brand_id = :b"),
                                    {{"b", brands.first()}})
                               .value(QStringLiteral("brand"));
    if (id > 0) {
        // The own company's brand_name is kept as stored; the other records take the name worked
        // out above.
        execute(db,
                QStringLiteral("update data_controller set data_controller_id = :c, template_code = :t, "
                               "default_retention_time = :d, brand_name = case when :self = 'Y' then brand_name "
                               "else :bn end where controller_id = :i"),
                {{"c", partner},
                 {"t", templateCode},
                 {"d", days},
                 {"self", self ? QStringLiteral("Y") : QString()},
                 {"bn", brandName},
                 {"i", id}});
    } else {
        // The key is fetched before the insert because the brand rows below and the return value
        // need it too.
        id = nextKey(db, "data_controller", "controller_id");
        execute(db,
                QStringLiteral("insert into data_controller (controller_id, data_controller_id, self_flag, brand_name, "
                               "template_code, default_retention_time) values (:i, :c, null, :bn, :t, :d)"),
                {{"i", id}, {"c", partner}, {"bn", brandName}, {"t", templateCode}, {"d", days}});
    }
    if (!self) {
        // The brand set is replaced as a whole: with 3 and 5 stored and 5 and 7 sent, 5 and 7
        // remain. A request without brands leaves the controller with none. The own company is
        // skipped, so its brand rows stay untouched.
        execute(db, QStringLiteral("delete from data_controller_brand where controller_id = :i"), {{"i", id}});
        for (qint64 brand : brands)
            execute(db, QStringLiteral("insert into data_controller_brand (controller_id, brand_id) values (:i, :b)"),
                    {{"i", id}, {"b", brand}});
    }
    return QJsonValue(id);
}

QJsonValue gdcDelete(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    gdcRequireRight(db, ctx.session.userId);
    const QJsonObject doc = p.at(0).toObject();
    const qint64 id = integer(gdcMember(doc, "id"));
    // Unlike gdcWrite, an id of 0 or less is no special case here: it is looked up like the others
    // and refused when no row has it.
    const QJsonObject row =
        firstRow(db, QStringLiteral("select self_flag from data_controller where controller_id = :i"), {{"i", id}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Az adatkezelő nem található: %1").arg(id), -20900);
    // This comes before deleted_flag is read, so the own company's record is refused in both
    // directions, marking and taking back.
    if (text(row.value(QStringLiteral("self_flag"))) == QLatin1String("Y"))
        throw DatabaseError(QStringLiteral("ORA-20900: \"Saját cég\" típusú rekord nem törölhető!"), -20900);
    // One method does both: "y" or "Y" marks the record as deleted, and a different or absent flag
    // takes the mark back.
    const bool deleted = text(gdcMember(doc, "deleted_flag")).trimmed().compare(QLatin1String("y"),
                                                                               Qt::CaseInsensitive) == 0;
    // Taking a deletion back must not make a second live record of the same partner.
    if (!deleted && !firstRow(db,
                              QStringLiteral("select 1 x from data_controller a join data_controller b on "
                                             "b.data_controller_id = a.data_controller_id and b.controller_id <> "
                                             "a.controller_id and b.deleted is null where a.controller_id = :i"),
                              {{"i", id}})
                         .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Duplikált adatkezelő!"), -20900);
    // The record is only marked, and its rows in data_controller_brand stay. Queries that ask who
    // holds a brand must therefore look at the controller's deleted column, as gdcWrite does.
    execute(db, QStringLiteral("update data_controller set deleted = :d where controller_id = :i"),
            {{"d", deleted ? QStringLiteral("y") : QString()}, {"i", id}});
    return QJsonValue(id);
}

void setupGdprControllers(AppServer &server)
{
    // The handlers keep a reference to this database after the setup has returned, so it must live
    // as long as they can be called.
    Database &db = server.database();
    server.registerMethod(QStringLiteral("PartyInterface.get_customer_gdpr_data_controller"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return gdcGetControllers(db, p); });
    server.registerMethod(QStringLiteral("PartyInterface.get_customer_gdpr_data_controller_brand"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return gdcGetBrands(db, p); });
    // The right is named here, and gdcWrite and gdcDelete check it themselves through
    // gdcRequireRight. The two reads above make no such check.
    server.registerMethod(QStringLiteral("PartyInterface.write_customer_gdpr_data_controller"), byData("the data controllers' editing right", {"func_car_discount_edit"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return gdcWrite(db, ctx, p); });
    server.registerMethod(QStringLiteral("PartyInterface.del_customer_gdpr_data_controller"), byData("the data controllers' editing right; the own company's record never", {"func_car_discount_edit"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return gdcDelete(db, ctx, p); });
}

// Constructed at program start, this object ties the area's name to its setup function; nothing
// else here refers to setupGdprControllers.
const AreaRegistration gdprControllersArea("workers.partners.gdprcontrollers", &setupGdprControllers);

} // namespace

} // namespace qiro::server
