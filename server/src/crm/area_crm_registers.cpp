// The partner code tables on the reference server: settlements and postcodes are
// written through the master-data write of their tables with the older name columns
// kept filled beside the new ones; name conversion rules and relation types are deleted
// and restored by their own procedures; salutation templates are keyed by their text
// and e-mail roles by their code (their names in params_name by that code); the
// warnings of a partner's groups come through customer_type.get_warning_messages.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

// A copy of the call with `from` written under `to` as well (or instead, when `move`).
ProcedureCall crCopyParam(const ProcedureCall &call, const QString &from, const QString &to, bool move)
{
    ProcedureCall out = call;
    out.params.clear();
    for (const ProcedureParam &p : call.params) {
        if (p.name.compare(from, Qt::CaseInsensitive) == 0) {
            out.params.append(ProcedureParam{to, p.kind, p.inout, p.value});
            if (move)
                continue;
        }
        out.params.append(p);
    }
    return out;
}

QJsonObject crWriteSettlement(Database &db, const ProcedureCall &call, bool insert)
{
    // The name is the settlement's name, and its older name column as well.
    ProcedureCall c = crCopyParam(call, QStringLiteral("pdescription"), QStringLiteral("pDOMICILIATION_NAME"), true);
    c = crCopyParam(c, QStringLiteral("pDOMICILIATION_NAME"), QStringLiteral("pDOMICILIATION"), false);
    return db.writeMasterData(c, insert, QStringLiteral("domiciliation"));
}

QJsonObject crWritePostcode(Database &db, const ProcedureCall &call, bool insert)
{
    const ProcedureCall c = crCopyParam(call, QStringLiteral("pZIP_CODE"), QStringLiteral("pPOSTCODE"), false);
    return db.writeMasterData(c, insert, QStringLiteral("postcode"));
}

// Sets or clears the deleted mark of the row whose key column holds pid.
QJsonObject crMarkDeleted(Database &db, const ProcedureCall &call, const QString &table)
{
    const qint64 id = integer(call.value("pid"));
    if (firstRow(db, QStringLiteral("select id from %1 where id = :pid").arg(table), {{"pid", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("%1: no row %2").arg(table).arg(id), -1403);
    const QString deleted = text(call.value("pdeleted"));
    execute(db, QStringLiteral("update %1 set deleted = :pdeleted where id = :pid").arg(table),
            {{"pdeleted", deleted.isEmpty() ? QJsonValue() : QJsonValue(deleted)}, {"pid", id}});
    return QJsonObject();
}

QJsonObject crWriteSalutation(Database &db, const ProcedureCall &call, bool insert)
{
    const QString salutation = text(call.value("psalution"));
    if (salutation.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: A megszólítás nem lehet üres"), -20001);
    if (!firstRow(db, QStringLiteral("select salution_str from cus_salution where salution_str = :s"),
                  {{"s", salutation}})
             .isEmpty() &&
        (insert || salutation != text(call.value("pLastSalution"))))
        throw DatabaseError(QStringLiteral("ORA-20001: Ez a megszólítás már létezik"), -20001);
    if (insert)
        execute(db, QStringLiteral("insert into cus_salution (salution_str) values (:s)"), {{"s", salutation}});
    else
        execute(db, QStringLiteral("update cus_salution set salution_str = :s where salution_str = :old"),
                {{"s", salutation}, {"old", text(call.value("pLastSalution"))}});
    return QJsonObject();
}

// write_email_role: a new code makes a role, a known one gets the name; the name is
// kept in the installation's first language.
QJsonObject crWriteEmailRole(Database &db, const ProcedureCall &call)
{
    const QString code = text(call.value("pcode"));
    const QString name = text(call.value("pdescription"));
    if (code.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: Az e-mail szerepkör kódja kötelező"), -20001);
    if (firstRow(db, QStringLiteral("select code from email_role where code = :c"), {{"c", code}}).isEmpty())
        execute(db, QStringLiteral("insert into email_role (code) values (:c)"), {{"c", code}});
    if (firstRow(db, QStringLiteral("select record_guid from params_name where table_id = 'EMAIL_ROLE' and lang_id = 1 "
                                    "and record_guid = :c"),
                 {{"c", code}})
            .isEmpty())
        execute(db, QStringLiteral("insert into params_name (table_id, lang_id, record_guid, description) values "
                                   "('EMAIL_ROLE', 1, :c, :d)"),
                {{"c", code}, {"d", name}});
    else
        execute(db, QStringLiteral("update params_name set description = :d where table_id = 'EMAIL_ROLE' and "
                                   "lang_id = 1 and record_guid = :c"),
                {{"c", code}, {"d", name}});
    return QJsonObject();
}

QJsonObject crWriteCustypeLinks(Database &db, const ProcedureCall &call);

void setupCrmRegisters(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("INSERT_DOMICILIATION"), byData("the register's write right, as client SQL writes the table", {"cus_params"}),
                         [](Database &d, const ProcedureCall &call) { return crWriteSettlement(d, call, true); });
    db.registerProcedure(QStringLiteral("UPDATE_DOMICILIATION"), anyRightOf({"cus_params"}),
                         [](Database &d, const ProcedureCall &call) { return crWriteSettlement(d, call, false); });
    db.registerProcedure(QStringLiteral("INSERT_POSTCODE"), byData("the register's write right, as client SQL writes the table", {"cus_params", "site_edit"}),
                         [](Database &d, const ProcedureCall &call) { return crWritePostcode(d, call, true); });
    db.registerProcedure(QStringLiteral("UPDATE_POSTCODE"), anyRightOf({"cus_params"}),
                         [](Database &d, const ProcedureCall &call) { return crWritePostcode(d, call, false); });
    db.registerProcedure(QStringLiteral("PKG_cus_name_conv_rules.DELETE_cus_name_conv_rules"), anyRightOf({"cus_params"}),
                         [](Database &d, const ProcedureCall &call) {
                             return crMarkDeleted(d, call, QStringLiteral("cus_name_conv_rules"));
                         });
    db.registerProcedure(QStringLiteral("PKG_CUS_CONTACT_TYPE.DELETE_CUS_CONTACT_TYPE"), anyRightOf({"cus_params"}),
                         [](Database &d, const ProcedureCall &call) {
                             return crMarkDeleted(d, call, QStringLiteral("cus_contact_type"));
                         });
    db.registerProcedure(QStringLiteral("INSERT_CUS_SALUTION"), anyRightOf({"cus_params"}),
                         [](Database &d, const ProcedureCall &call) { return crWriteSalutation(d, call, true); });
    db.registerProcedure(QStringLiteral("UPDATE_CUS_SALUTION"), anyRightOf({"cus_params"}),
                         [](Database &d, const ProcedureCall &call) { return crWriteSalutation(d, call, false); });
    db.registerProcedure(QStringLiteral("write_email_role"), anyRightOf({"service_params"}), crWriteEmailRole);
    db.registerProcedure(QStringLiteral("WRITE_CUSTYPE_LINKS"), anyRightOf({"cust_type_edit", "actions"}), crWriteCustypeLinks);

}

// WRITE_CUSTYPE_LINKS: partner ids and group ids, comma-separated in step; each pair
// becomes a live link (a removed one comes back). A list that is out of step or holds
// anything but whole numbers is refused whole.
QJsonObject crWriteCustypeLinks(Database &db, const ProcedureCall &call)
{
    const QStringList cus = text(call.value("PCUS_ID_S")).split(u',');
    const QStringList custype = text(call.value("PCUSTYPE_ID_S")).split(u',');
    if (cus.size() != custype.size())
        throw DatabaseError(QStringLiteral("ORA-20001: A partner- és csoportlista hossza eltér"), -20001);
    QList<QPair<qint64, qint64>> pairs;
    for (qsizetype i = 0; i < cus.size(); ++i) {
        bool ok1 = false, ok2 = false;
        const qint64 c = cus.at(i).trimmed().toLongLong(&ok1), t = custype.at(i).trimmed().toLongLong(&ok2);
        if (!ok1 || !ok2)
            throw DatabaseError(QStringLiteral("ORA-20001: Hibás azonosító: %1;%2").arg(cus.at(i), custype.at(i)),
                                -20001);
        pairs.append({c, t});
    }
    for (const auto &[c, t] : pairs) {
        execute(db, QStringLiteral("update custype_link set deleted = null where cus_id = :c and custype_id = :t"),
                {{"c", c}, {"t", t}});
        execute(db, QStringLiteral("insert into custype_link (cus_id, custype_id) select :c, :t where not exists "
                                   "(select 1 from custype_link where cus_id = :c and custype_id = :t)"),
                {{"c", c}, {"t", t}});
    }
    return QJsonObject();
}

void setupCustypeWarnings(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("customer_type.get_warning_messages"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select paramsname('CUSTYPE', null, t.custype_id) description, "
                                                 "t.warning_message from custype_link l, custype t where l.cus_id = :c "
                                                 "and l.deleted is null and t.custype_id = l.custype_id and t.deleted "
                                                 "is null and t.warning_message is not null order by 1"),
                                  bindList({{"c", integer(p.at(0))}})));
                          });
}

const AreaRegistration custypeWarningsArea("crm.custype_warnings", &setupCustypeWarnings);

const AreaRegistration crmRegistersArea("crm.registers", &setupCrmRegisters);

} // namespace

} // namespace qiro::server
