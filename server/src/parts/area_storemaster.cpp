// The parts store's code tables on the reference server: the invoicing part numbers
// (search, write) that repair-order, workshop-move and receipt lines carry on the
// invoice; the statistical-code types and codes, the margin groups and the quantity
// units (the common master-data writes with the names per language, the uniqueness
// refusals the registers also check, and the merge of two units); the sale prices of an
// article by their dates; the article groups with their merge; customers' own part
// numbers; the part suppliers; the suppliers' part references.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

bool smFlag(const QJsonValue &v)
{
    return text(v).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
}

// stock.get_invoice_partnumber {art_id, not_part_number, part_number, pdescription,
// deleted, partial_search}: the numbers as "artnumber". An article (unless linking)
// keeps its own numbers; the texts match from their start, or anywhere with
// partial_search; deleted numbers only with deleted = "y". With an article,
// need_inv_partnumber tells whether its lines must name one.
QJsonValue smInvoicePartNumbers(Database &db, const QJsonArray &p)
{
    const QJsonObject filter = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
    const qint64 article = integer(filter.value(QStringLiteral("art_id")));
    const bool linking = smFlag(filter.value(QStringLiteral("not_part_number")));
    const bool anywhere = smFlag(filter.value(QStringLiteral("partial_search")));
    const QString lead = anywhere ? QStringLiteral("'%' || ") : QString();
    QStringList where;
    QJsonArray binds;
    const auto bind = [&binds](const char *name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)}, {QStringLiteral("value"), value}});
    };
    if (!smFlag(filter.value(QStringLiteral("deleted"))))
        where << QStringLiteral("n.deleted is null");
    if (article > 0 && !linking) {
        where << QStringLiteral("n.part_number in (select l.part_number from art_inv_partnumbers l where l.art_id = :a)");
        bind("a", article);
    }
    const QString number = text(filter.value(QStringLiteral("part_number"))).trimmed();
    if (!number.isEmpty()) {
        where << QStringLiteral("upper(n.part_number) like %1upper(:n) || '%'").arg(lead);
        bind("n", number);
    }
    const QString name = text(filter.value(QStringLiteral("pdescription"))).trimmed();
    if (!name.isEmpty()) {
        where << QStringLiteral("upper(n.description) like %1upper(:d) || '%'").arg(lead);
        bind("d", name);
    }
    const QString sql = QStringLiteral("select n.part_number, n.description, n.deleted from invoice_partnumbers n") +
                        (where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and "))) +
                        QStringLiteral(" order by n.description, n.part_number");
    // The part's group says whether a line of the part must name its invoicing number.
    const QJsonValue needed =
        article > 0 ? firstRow(db,
                               QStringLiteral("select g.need_inv_partnumber from article a join artgroup g on "
                                              "g.artgroup_id = a.artgroup_id where a.art_id = :a"),
                               {{"a", article}})
                          .value(QStringLiteral("need_inv_partnumber"))
                    : QJsonValue();
    return QJsonObject{{QStringLiteral("artnumber"), db.executeQuery(sql, binds)},
                       {QStringLiteral("need_inv_partnumber"), needed.isUndefined() ? QJsonValue() : needed}};
}

// write_invoice_partnaumber(ppart_number, pdescription): a new number or a new
// description of one; the number is kept in upper case.
QJsonObject smWriteInvoicePartNumber(Database &db, const ProcedureCall &call)
{
    const QString number = text(call.value("ppart_number")).trimmed().toUpper();
    if (number.isEmpty() || number.size() > 30)
        throw DatabaseError(QStringLiteral("ORA-20900: Hibás számlázási cikkszám: %1").arg(number), -20900);
    execute(db,
            QStringLiteral("insert into invoice_partnumbers (part_number, description) values (:n, :d) "
                           "on conflict (part_number) do update set description = excluded.description"),
            {{"n", number}, {"d", text(call.value("pdescription"))}});
    return QJsonObject{};
}

// The call with one parameter renamed (the name the table's column has); absent: as it is.
ProcedureCall smRenamed(const ProcedureCall &call, const QString &from, const QString &to)
{
    ProcedureCall out = call;
    for (ProcedureParam &p : out.params)
        if (p.name.compare(from, Qt::CaseInsensitive) == 0)
            p.name = to;
    return out;
}

qint64 smOwnId(const ProcedureCall &call, bool insert)
{
    return insert ? 0 : integer(call.value("pid"));
}

[[noreturn]] void smRefuse(const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA-20900: %1").arg(message), -20900);
}

qint64 smLanguage(const ProcedureCall &call)
{
    const qint64 language = integer(call.value("plang"));
    return language > 0 ? language : 1;
}

// Another record of the table with the name in the language, deleted ones included.
bool smNameTaken(Database &db, const char *table, const QString &name, qint64 language, qint64 ownId)
{
    return !firstRow(db,
                     QStringLiteral("select 1 x from params_name where upper(table_id) = :t and lang_id = :l "
                                    "and upper(trim(description)) = upper(trim(:n)) and record_id <> :i"),
                     {{"t", QString::fromLatin1(table)}, {"l", language}, {"n", name}, {"i", ownId}})
                .isEmpty();
}

// INSERT_/UPDATE_STATCODE_TYPE: the type's name once per language.
QJsonObject smWriteStatcodeType(Database &db, const ProcedureCall &call, bool insert)
{
    const QString name = text(call.value("pdescription")).trimmed();
    if (name.isEmpty())
        smRefuse(QStringLiteral("Description required!"));
    if (smNameTaken(db, "STATCODE_TYPE", name, smLanguage(call), smOwnId(call, insert)))
        smRefuse(QStringLiteral("Duplicated description!"));
    return db.writeMasterData(call, insert, QStringLiteral("statcode_type"));
}

// INSERT_/UPDATE_STATCODE: a code unique within its type in any letter case, deleted
// codes included; a code the system defines keeps its code.
QJsonObject smWriteStatcode(Database &db, const ProcedureCall &call, bool insert)
{
    const QString code = text(call.value("pstatcode")).trimmed().toUpper();
    if (code.isEmpty())
        smRefuse(QStringLiteral("Code required !"));
    const qint64 type = integer(call.value("pstatcodetype_id"));
    if (!firstRow(db,
                  QStringLiteral("select 1 x from user_statcode where statcodetype_id = :t and upper(statcode) = :c "
                                 "and statcode_id <> :i"),
                  {{"t", type}, {"c", code}, {"i", smOwnId(call, insert)}})
             .isEmpty())
        smRefuse(QStringLiteral("Van már ilyen kód!"));
    if (!insert) {
        const QJsonObject own = firstRow(db, QStringLiteral("select statcode, system_type from user_statcode "
                                                            "where statcode_id = :i"),
                                         {{"i", smOwnId(call, insert)}});
        if (!text(own.value(QStringLiteral("system_type"))).isEmpty() &&
            text(own.value(QStringLiteral("statcode"))).compare(code, Qt::CaseInsensitive) != 0)
            smRefuse(QStringLiteral("A rendszer kódja nem módosítható!"));
    }
    ProcedureCall c = call;
    for (ProcedureParam &p : c.params)
        if (p.name.compare(QLatin1String("pstatcode"), Qt::CaseInsensitive) == 0)
            p.value = code;
    return db.writeMasterData(c, insert, QStringLiteral("user_statcode"));
}

// INSERT_/UPDATE_MARGIN: a code unique among the live margins in any letter case.
QJsonObject smWriteMargin(Database &db, const ProcedureCall &call, bool insert)
{
    const QString code = text(call.value("pmargin_code")).trimmed();
    if (code.isEmpty())
        smRefuse(QStringLiteral("Code required !"));
    if (!firstRow(db,
                  QStringLiteral("select 1 x from margin where upper(code) = upper(:c) and deleted is null "
                                 "and margin_id <> :i"),
                  {{"c", code}, {"i", smOwnId(call, insert)}})
             .isEmpty())
        smRefuse(QStringLiteral("Van már ilyen kód!"));
    return db.writeMasterData(smRenamed(call, QStringLiteral("pmargin_code"), QStringLiteral("pcode")), insert,
                              QStringLiteral("margin"));
}

// INSERT_/UPDATE_ART_UNIT: a name once per language, deleted units included; a new
// unit's short code is its name in capitals.
QJsonObject smWriteArtUnit(Database &db, const ProcedureCall &call, bool insert)
{
    const QString name = text(call.value("pdescription")).trimmed();
    if (name.isEmpty())
        smRefuse(QStringLiteral("Description required!"));
    if (smNameTaken(db, "ART_UNIT", name, smLanguage(call), smOwnId(call, insert)))
        smRefuse(QStringLiteral("Duplicated description!"));
    ProcedureCall c = call;
    if (insert)
        c.params.append(ProcedureParam{QStringLiteral("pcode"), QStringLiteral("CHAR"), QStringLiteral("IN"),
                                       QJsonValue(name.left(10).toUpper())});
    return db.writeMasterData(c, insert, QStringLiteral("art_unit"));
}

// concatenate_art_unit(pold_id, pnew_id): whatever was measured in the old unit is
// measured in the remaining one, and the old unit is deleted.
QJsonObject smConcatenateArtUnit(Database &db, const ProcedureCall &call)
{
    const qint64 oldId = integer(call.value("pold_id"));
    const qint64 newId = integer(call.value("pnew_id"));
    if (oldId <= 0 || newId <= 0)
        smRefuse(QStringLiteral("Nincs kiválasztva összevezetendő!"));
    if (oldId == newId)
        smRefuse(QStringLiteral("Az összevezetendő és akire össze kell vezetni azonos!"));
    for (const qint64 unit : {oldId, newId})
        if (firstRow(db, QStringLiteral("select 1 x from art_unit where unit_id = :u"), {{"u", unit}}).isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20001: Nincs ilyen mennyiségi egység!"), -20001);
    execute(db, QStringLiteral("update article set art_unit_id = :n where art_unit_id = :o"),
            {{"n", newId}, {"o", oldId}});
    execute(db, QStringLiteral("update art_unit set deleted = 'y' where unit_id = :o"), {{"o", oldId}});
    return QJsonObject{};
}

// The start of a sale price as the client sends it (empty: now), refused before today.
QString smPriceStart(Database &db, const QJsonValue &sent)
{
    const QJsonObject now = firstRow(db, QStringLiteral("select sysdate() now, date(sysdate()) today"));
    QString start = text(sent).trimmed().replace(u'T', u' ');
    if (start.isEmpty())
        return text(now.value(QStringLiteral("now")));
    if (start.size() == 10)
        start += QStringLiteral(" 00:00:00");
    if (start.left(10) < text(now.value(QStringLiteral("today"))))
        smRefuse(QStringLiteral("Az érvényesség kezdete nem lehet a mai napnál korábbi!"));
    return start.left(19);
}

// A price row changed or deleted here has not started and has no end.
void smRequireComingPrice(Database &db, qint64 id)
{
    if (firstRow(db,
                 QStringLiteral("select 1 x from sell_price where sell_price_id = :i and valid_to is null and "
                                "valid_from > sysdate()"),
                 {{"i", id}})
            .isEmpty())
        smRefuse(QStringLiteral("Csak még nem érvényes, nyitott végű ár módosítható!"));
}

// INSERT_/UPDATE_SELLPRICE: a price above 0 from today on; a new price ends the price
// that holds at its start.
QJsonObject smWriteSellPrice(Database &db, const ProcedureCall &call, bool insert)
{
    requireOneRight(db, call.userId, {QStringLiteral("part_price_mod")});
    const double price = call.value("psell_price").toDouble();
    if (price <= 0)
        smRefuse(QStringLiteral("Az eladási árnak nullánál nagyobbnak kell lennie!"));
    const QString start = smPriceStart(db, call.value("pvalid_from"));
    const QJsonValue margin = integer(call.value("pmargin")) > 0 ? call.value("pmargin") : QJsonValue(0);
    qint64 id = integer(call.value("pid"));
    if (insert) {
        const qint64 article = integer(call.value("partid"));
        // The price that holds at the start ends there; the new one holds until the
        // next coming price of the article, if there is one.
        execute(db,
                QStringLiteral("update sell_price set valid_to = :s where art_id = :a and valid_from < :s and "
                               "(valid_to is null or valid_to > :s)"),
                {{"s", start}, {"a", article}});
        execute(db,
                QStringLiteral("insert into sell_price (art_id, margin_id, price, valid_from, valid_to, sell_price_1, "
                               "pricemod_type_id, chg_user) values (:a, :m, :p, :s, (select min(n.valid_from) from "
                               "sell_price n where n.art_id = :a and n.valid_from > :s), :r, :k, :u)"),
                {{"a", article}, {"m", margin}, {"p", price}, {"s", start}, {"r", call.value("psell_price_1")},
                 {"k", call.value("ppricemod_type_id")}, {"u", call.userId}});
        id = integer(firstRow(db, QStringLiteral("select last_insert_rowid() id")).value(QStringLiteral("id")));
    } else {
        smRequireComingPrice(db, id);
        const QJsonObject row = firstRow(db, QStringLiteral("select art_id, valid_from from sell_price where "
                                                            "sell_price_id = :i"),
                                         {{"i", id}});
        // The price before it ends where this one now starts.
        execute(db,
                QStringLiteral("update sell_price set valid_to = :s where art_id = :a and valid_to = :old"),
                {{"s", start}, {"a", row.value(QStringLiteral("art_id"))}, {"old", row.value(QStringLiteral("valid_from"))}});
        execute(db,
                QStringLiteral("update sell_price set margin_id = :m, price = :p, valid_from = :s, sell_price_1 = :r, "
                               "pricemod_type_id = :k, chg_user = :u where sell_price_id = :i"),
                {{"m", margin}, {"p", price}, {"s", start}, {"r", call.value("psell_price_1")},
                 {"k", call.value("ppricemod_type_id")}, {"u", call.userId}, {"i", id}});
    }
    return QJsonObject{{QStringLiteral("pid"), id}};
}

// DELETE_SELLPRICE(pid): a coming price goes, and the price before it is open again.
QJsonObject smDeleteSellPrice(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("part_price_mod")});
    const qint64 id = integer(call.value("pid"));
    smRequireComingPrice(db, id);
    const QJsonObject row = firstRow(db, QStringLiteral("select art_id, valid_from from sell_price where "
                                                        "sell_price_id = :i"),
                                     {{"i", id}});
    execute(db, QStringLiteral("delete from sell_price where sell_price_id = :i"), {{"i", id}});
    execute(db, QStringLiteral("update sell_price set valid_to = null where art_id = :a and valid_to = :s"),
            {{"a", row.value(QStringLiteral("art_id"))}, {"s", row.value(QStringLiteral("valid_from"))}});
    return QJsonObject{};
}

// INSERT_/UPDATE_ARTGROUP: a code no other group has (deleted ones and other types
// included); the margin under its column; a new group joins the brand it was made for.
QJsonObject smWriteArtGroup(Database &db, const ProcedureCall &call, bool insert)
{
    const QString code = text(call.value("partgroup_code")).trimmed();
    if (code.isEmpty())
        smRefuse(QStringLiteral("A kód megadása kötelező!"));
    const qint64 ownId = insert ? 0 : integer(call.value("pARTGROUP_ID"));
    if (!firstRow(db, QStringLiteral("select 1 x from artgroup where code = :c and artgroup_id <> :i"),
                  {{"c", code}, {"i", ownId}})
             .isEmpty())
        smRefuse(QStringLiteral("Van már ilyen kód!"));
    ProcedureCall c = smRenamed(smRenamed(call, QStringLiteral("partgroup_code"), QStringLiteral("pcode")),
                                QStringLiteral("pdef_margin_id"), QStringLiteral("pmargin_id"));
    c = smRenamed(c, QStringLiteral("part_name_upper_case"), QStringLiteral("pART_NAME_UPPER_CASE"));
    ProcedureCall own;
    own.name = c.name;
    own.userId = c.userId;
    for (const ProcedureParam &p : c.params) {
        if (p.name.compare(QLatin1String("pbrand_id"), Qt::CaseInsensitive) == 0)
            continue;
        if (insert && p.name.compare(QLatin1String("pARTGROUP_ID"), Qt::CaseInsensitive) == 0)
            continue;
        own.params.append(p);
    }
    QJsonObject out = db.writeMasterData(own, insert, QStringLiteral("artgroup"));
    qint64 id = ownId;
    if (insert) {
        id = integer(firstRow(db, QStringLiteral("select artgroup_id from artgroup where code = :c"), {{"c", code}})
                         .value(QStringLiteral("artgroup_id")));
        const qint64 brand = integer(call.value("pbrand_id"));
        if (brand > 0)
            execute(db, QStringLiteral("insert or ignore into artgroup_brand (artgroup_id, brand_id) values (:g, :b)"),
                    {{"g", id}, {"b", brand}});
    }
    out.insert(QStringLiteral("pARTGROUP_ID"), id);
    return out;
}

// stock.artgroup_stored_may_modify(group, stored before): not empty when the group's
// parts have moved already, so their being stock items can no longer change.
QJsonValue smArtGroupStoredMayModify(Database &db, const QJsonArray &p)
{
    const qint64 group = integer(p.at(0));
    const bool moved = !firstRow(db,
                                 QStringLiteral("select 1 x from storemove m, article a where a.art_id = m.art_id "
                                                "and a.artgroup_id = :g"),
                                 {{"g", group}})
                            .isEmpty();
    return QJsonValue(moved ? QStringLiteral("Y") : QString());
}

// concatenate_artgroup(pold_id, pnew_id): the old group's parts join the remaining
// group, and the old group is deleted.
QJsonObject smConcatenateArtGroup(Database &db, const ProcedureCall &call)
{
    const qint64 oldId = integer(call.value("pold_id"));
    const qint64 newId = integer(call.value("pnew_id"));
    if (oldId <= 0 || newId <= 0 || oldId == newId)
        smRefuse(QStringLiteral("Az összevezetendő és akire össze kell vezetni azonos!"));
    execute(db, QStringLiteral("update article set artgroup_id = :n where artgroup_id = :o"),
            {{"n", newId}, {"o", oldId}});
    execute(db, QStringLiteral("update artgroup set deleted = 'y' where artgroup_id = :o"), {{"o", oldId}});
    return QJsonObject{};
}

// WRITE_CUS_ARTICLE(oldcusid, oldartid, pcusid, partid, partnumber): a customer's own
// number of a part; the row of the old pair takes the new values (none: a new row). A
// number belongs to one part of a customer.
QJsonObject smWriteCustomerArticle(Database &db, const ProcedureCall &call)
{
    const qint64 oldCustomer = integer(call.value("oldcusid"));
    const qint64 oldArticle = integer(call.value("oldartid"));
    const qint64 customer = integer(call.value("pcusid"));
    const qint64 article = integer(call.value("partid"));
    const QString number = text(call.value("partnumber")).trimmed().toUpper();
    if (customer <= 0 || article <= 0 || number.isEmpty())
        smRefuse(QStringLiteral("Vevő, cikk és vevői cikkszám kötelező!"));
    if (!firstRow(db,
                  QStringLiteral("select 1 x from cus_article where cus_id = :c and upper(cus_part_number) = :n and "
                                 "art_id <> :a and not (cus_id = :oc and art_id = :oa)"),
                  {{"c", customer}, {"n", number}, {"a", article}, {"oc", oldCustomer}, {"oa", oldArticle}})
             .isEmpty())
        smRefuse(QStringLiteral("A vevő ezt a cikkszámot már másik cikkhez használja!"));
    const bool moving = oldCustomer > 0 && oldArticle > 0 &&
                        !firstRow(db, QStringLiteral("select 1 x from cus_article where cus_id = :c and art_id = :a"),
                                  {{"c", oldCustomer}, {"a", oldArticle}})
                             .isEmpty();
    if (moving)
        execute(db,
                QStringLiteral("update cus_article set cus_id = :c, art_id = :a, cus_part_number = :n where "
                               "cus_id = :oc and art_id = :oa"),
                {{"c", customer}, {"a", article}, {"n", number}, {"oc", oldCustomer}, {"oa", oldArticle}});
    else
        execute(db,
                QStringLiteral("insert into cus_article (cus_id, art_id, cus_part_number) values (:c, :a, :n) "
                               "on conflict (cus_id, art_id) do update set cus_part_number = excluded.cus_part_number"),
                {{"c", customer}, {"a", article}, {"n", number}});
    return QJsonObject{};
}

// get_part_suppliers(brand, deleted too, the two order surcharge labels): the part
// suppliers of the brand (and those of no brand), with their partner's guid and code,
// under the id, code and description every lookup has.
QJsonValue smPartSuppliers(Database &db, const QJsonArray &p)
{
    const qint64 brand = integer(p.at(0));
    const bool deletedToo = text(p.at(1)).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    return db.executeQuery(
        QStringLiteral("select s.sup_id id, c.cus_code code, c.cus_name description, s.supplier_id, c.cus_guid, "
                       "c.cus_name cusname, c.cus_code cuscode, "
                       "(select g.description from artgroup g where g.artgroup_id = s.artgroup_id) artgroup_name, "
                       "(select b.brand from ncar_brand b where b.brand_id = s.brand_id) brand, s.system_type, "
                       "case s.add_charge_type when 1 then :l1 when 2 then :l2 end add_charge_type, s.deleted "
                       "from part_suppliers s left join customer c on c.cus_id = s.supplier_id "
                       "where (:b <= 0 or s.brand_id is null or s.brand_id = :b) and (:d = 1 or s.deleted is null) "
                       "order by c.cus_name"),
        bindList({{"b", brand}, {"d", deletedToo ? 1 : 0}, {"l1", p.at(2)}, {"l2", p.at(3)}}));
}

// stock.load_part_supplier(id): the record as one document, its brands as a dataset.
QJsonValue smLoadPartSupplier(Database &db, const QJsonArray &p)
{
    const qint64 id = integer(p.at(0));
    QJsonObject doc = firstRow(db,
                               QStringLiteral("select sup_id id, supplier_id, brand_id, artgroup_id, system_type, deleted, "
                                              "qr_code_type_id, margin_percent, complain_fee, add_charge_type "
                                              "from part_suppliers where sup_id = :i"),
                               {{"i", id}});
    doc.insert(QStringLiteral("brands"),
               db.executeQuery(QStringLiteral("select brand_id from part_supplier_brands where sup_id = :i "
                                              "order by brand_id"),
                               bindList({{"i", id}})));
    return doc;
}

// stock.write_part_supplier(document): the record written back whole, its brand rows
// replaced; the record id.
QJsonValue smWritePartSupplier(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    // The loaded document carries its record's id; a new record's has none.
    qint64 id = integer(doc.value(QStringLiteral("id")));
    const qint64 supplier = integer(doc.value(QStringLiteral("supplier_id")));
    if (supplier <= 0)
        smRefuse(QStringLiteral("Szállító kötelező"));
    const QString name = text(firstRow(db, QStringLiteral("select cus_name from customer where cus_id = :c"),
                                       {{"c", supplier}})
                                  .value(QStringLiteral("cus_name")));
    const auto value = [&doc](const char *key) { return doc.value(QLatin1String(key)); };
    if (id <= 0) {
        execute(db,
                QStringLiteral("insert into part_suppliers (name, supplier_id, brand_id, artgroup_id, system_type, "
                               "qr_code_type_id, margin_percent, complain_fee, add_charge_type) values (:n, :s, :b, "
                               ":g, :t, :q, :m, :f, :a)"),
                {{"n", name}, {"s", supplier}, {"b", value("brand_id")}, {"g", value("artgroup_id")},
                 {"t", value("system_type")}, {"q", value("qr_code_type_id")}, {"m", value("margin_percent")},
                 {"f", value("complain_fee")}, {"a", value("add_charge_type")}});
        id = integer(firstRow(db, QStringLiteral("select last_insert_rowid() id")).value(QStringLiteral("id")));
    } else {
        execute(db,
                QStringLiteral("update part_suppliers set name = :n, supplier_id = :s, brand_id = :b, artgroup_id = :g, "
                               "system_type = :t, qr_code_type_id = :q, margin_percent = :m, complain_fee = :f, "
                               "add_charge_type = :a where sup_id = :i"),
                {{"n", name}, {"s", supplier}, {"b", value("brand_id")}, {"g", value("artgroup_id")},
                 {"t", value("system_type")}, {"q", value("qr_code_type_id")}, {"m", value("margin_percent")},
                 {"f", value("complain_fee")}, {"a", value("add_charge_type")}, {"i", id}});
    }
    execute(db, QStringLiteral("delete from part_supplier_brands where sup_id = :i"), {{"i", id}});
    for (const QJsonValue &row : doc.value(QStringLiteral("brands")).toObject().value(QStringLiteral("rows")).toArray())
        execute(db, QStringLiteral("insert or ignore into part_supplier_brands (sup_id, brand_id) values (:i, :b)"),
                {{"i", id}, {"b", row.toArray().at(0)}});
    return QJsonValue(id);
}

// INSERT_/UPDATE_SUPPLIER_REF: a supplier's reference of a part number. An update
// addresses the reference the dialog opened (pold_artnumber, else the number sent) and
// is refused when the supplier has no such reference, rather than making a second one.
QJsonObject smWriteSupplierRef(Database &db, const ProcedureCall &call, bool insert)
{
    requireOneRight(db, call.userId, {QStringLiteral("supplier_part_ref")});
    const qint64 supplier = integer(call.value("pcus_id"));
    const QString number = text(call.value("pARTNUMBER")).trimmed().toUpper();
    if (supplier <= 0 || number.isEmpty())
        smRefuse(QStringLiteral("Szállító és cikkszám kötelező!"));
    const QString old = text(call.value("pold_artnumber")).trimmed().toUpper();
    const QString addressed = insert || old.isEmpty() ? number : old;
    const bool exists = !firstRow(db, QStringLiteral("select 1 x from supplier_ref where cus_id = :c and "
                                                     "upper(artnumber) = :n"),
                                  {{"c", supplier}, {"n", addressed}})
                             .isEmpty();
    if (insert && exists)
        smRefuse(QStringLiteral("A szállítónak már van ilyen cikkszáma!"));
    if (!insert && !exists)
        smRefuse(QStringLiteral("A szállítónak nincs %1 cikkszámú tétele!").arg(addressed));
    if (!insert && addressed != number &&
        !firstRow(db, QStringLiteral("select 1 x from supplier_ref where cus_id = :c and upper(artnumber) = :n"),
                  {{"c", supplier}, {"n", number}})
             .isEmpty())
        smRefuse(QStringLiteral("A szállítónak már van ilyen cikkszáma!"));
    const auto v = [&call](const char *name) { return call.value(name); };
    const QString columns = QStringLiteral(
        "artnumber = :n, art_descripion = :d, price = :p, sell_price_1 = :p1, qmb_recommended_price = :w, "
        "art_unit = :u, kshnumber = :k, tax_id = :t, artgroup_id = :g, recomended_price = :r, "
        "recomended_price_1 = :r1, margin_id = :m, rabat_margin_id = :m1, e_part_number = :e, net_weight = :nw, "
        "min_order_quantity = :mo, ford_mli = :mli, index_code = :ix, country_of_production = :cp, "
        "ford_eurocode = :fe, ford_origin_code = :fo, ford_return_price = :fr, division_code = :dc, "
        "daimler_rabatt_group = :dg, "
        "last_modified = date('now')");
    if (insert)
        execute(db, QStringLiteral("insert into supplier_ref (cus_id, artnumber) values (:c, :n)"),
                {{"c", supplier}, {"n", number}});
    execute(db, QStringLiteral("update supplier_ref set %1 where cus_id = :c and upper(artnumber) = :a").arg(columns),
            {{"n", number}, {"d", v("pART_DESCRIPION")}, {"p", v("pSELL_PRICE")}, {"p1", v("pSELL_PRICE_1")},
             {"w", v("pQMB_RECOMMENDED_PRICE")}, {"u", v("pART_UNIT")}, {"k", v("pKSHNUMBER")}, {"t", v("pTAX_ID")},
             {"g", v("partgroup_id")}, {"r", v("pprecomended_price")}, {"r1", v("precomended_price_1")},
             {"m", v("ppmargin_id")}, {"m1", v("pprabat_margin_id")}, {"e", v("ppe_part_number")},
             {"nw", v("pnet_weight")}, {"mo", v("pmin_order_quantity")}, {"mli", v("pFORD_MLI")},
             {"ix", v("pindex_code")}, {"cp", v("pcountry_of_production")}, {"fe", v("pFORD_EUROCODE")},
             {"fo", v("pFORD_ORIGIN_CODE")}, {"fr", v("pFORD_RETURN_PRICE")}, {"dc", v("pdivision_code")},
             {"dg", v("pdaimler_rabatt_group")}, {"c", supplier},
             {"a", insert ? number : addressed}});
    return QJsonObject{};
}

void setupStoreMaster(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("stock.get_invoice_partnumber"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return smInvoicePartNumbers(db, p); });
    db.registerProcedure(QStringLiteral("write_invoice_partnaumber"), anyRightOf({"service_params"}), &smWriteInvoicePartNumber);
    const struct
    {
        const char *table;
        QJsonObject (*write)(Database &, const ProcedureCall &, bool);
    } codeTables[] = {{"STATCODE_TYPE", &smWriteStatcodeType},
                      {"STATCODE", &smWriteStatcode},
                      {"MARGIN", &smWriteMargin},
                      {"ART_UNIT", &smWriteArtUnit}};
    // The parts' code registers (statistic code types and codes, margins, units, article
    // groups) are opened from the menu under the part master's right, and written under it.
    for (const auto &table : codeTables) {
        const auto write = table.write;
        db.registerProcedure(QStringLiteral("INSERT_") + QLatin1String(table.table), anyRightOf({"part_edit"}),
                             [write](Database &d, const ProcedureCall &c) { return write(d, c, true); });
        db.registerProcedure(QStringLiteral("UPDATE_") + QLatin1String(table.table), anyRightOf({"part_edit"}),
                             [write](Database &d, const ProcedureCall &c) { return write(d, c, false); });
    }
    db.registerProcedure(QStringLiteral("concatenate_art_unit"), anyRightOf({"part_edit"}), &smConcatenateArtUnit);
    db.registerProcedure(QStringLiteral("INSERT_SELLPRICE"), byData("the part prices' right", {"part_price_mod"}),
                         [](Database &d, const ProcedureCall &c) { return smWriteSellPrice(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_SELLPRICE"), byData("the part prices' right", {"part_price_mod"}),
                         [](Database &d, const ProcedureCall &c) { return smWriteSellPrice(d, c, false); });
    db.registerProcedure(QStringLiteral("DELETE_SELLPRICE"), anyRightOf({"part_price_mod"}), &smDeleteSellPrice);
    db.registerProcedure(QStringLiteral("INSERT_ARTGROUP"), anyRightOf({"part_edit"}),
                         [](Database &d, const ProcedureCall &c) { return smWriteArtGroup(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_ARTGROUP"), anyRightOf({"part_edit"}),
                         [](Database &d, const ProcedureCall &c) { return smWriteArtGroup(d, c, false); });
    db.registerProcedure(QStringLiteral("concatenate_artgroup"), anyRightOf({"part_edit"}), &smConcatenateArtGroup);
    db.registerProcedure(QStringLiteral("WRITE_CUS_ARTICLE"), anyRightOf({"supplier_part_ref"}), &smWriteCustomerArticle);
    db.registerProcedure(QStringLiteral("INSERT_SUPPLIER_REF"), byData("the supplier references' right", {"supplier_part_ref"}),
                         [](Database &d, const ProcedureCall &c) { return smWriteSupplierRef(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_SUPPLIER_REF"), byData("the supplier references' right", {"supplier_part_ref"}),
                         [](Database &d, const ProcedureCall &c) { return smWriteSupplierRef(d, c, false); });
    // The part suppliers' list is their own table's, not a code list's.
    server.wrapMethod(QStringLiteral("ClientSupportInterface.get_part_suppliers"), [&db](RpcHandler) {
        return RpcHandler([&db](RpcContext &, const QJsonArray &p) { return smPartSuppliers(db, p); });
    });
    server.registerMethod(QStringLiteral("stock.load_part_supplier"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return smLoadPartSupplier(db, p); });
    server.registerMethod(QStringLiteral("stock.write_part_supplier"), anyRightOf({"supplier_part_ref"}),
                          [&db](RpcContext &, const QJsonArray &p) { return smWritePartSupplier(db, p); });
    server.registerMethod(QStringLiteral("stock.artgroup_stored_may_modify"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return smArtGroupStoredMayModify(db, p); });
}

} // namespace

const AreaRegistration storeMasterArea("parts.store_master", &setupStoreMaster);

} // namespace qiro::server
