// Customers' data-protection statements on the server: the consent rows of a partner
// per data controller and their write (the controllers are the partner register's). An empty date is stored as
// null (a stored revocation date means a revoked permission); flags are "Y" or null.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Reads and writes the consent statements of a partner towards each data controller, and keeps a
// small set of CRM consent extras in a table of their own. The two consent getters build their SQL
// with pdpSelect and run it through pdpReply; pdpWrite finds or makes the consent row first and
// then sets its columns one by one. Reading and writing both take the flag columns from the array
// below, so a name added here is selected and stored alike. setupCrmPdp ties the functions to
// their RPC names and rights.
const char *const pdpFlagColumns[] = {
    "pdp_statement_exists",     "pdp_enable_data_transmission", "pdp_marketing_postal",    "pdp_marketing_email",
    "pdp_marketing_phone",      "pdp_marketing_fax",            "pdp_marketing_ziz",       "pdp_marketing_social",
    "pdp_non_marketing_postal", "pdp_non_marketing_email",      "pdp_non_marketing_phone", "pdp_non_marketing_fax",
    "pdp_non_marketing_ziz",    "pdp_non_marketing_social"};
// Only pdpWrite loops over these names. pdpSelect spells the same three columns out in its SQL, so
// a date column added here must be added there too, or it is stored but not returned.
const char *const pdpDateColumns[] = {"pdp_licence_begin_date", "pdp_licence_end_date", "pdp_licence_revocation_date"};

// Finds a member whatever the case of its key, which QJsonObject's own lookup does not do. An
// absent name gives a null value, so callers cannot tell it from a member sent as null.
QJsonValue pdpMember(const QJsonObject &doc, const char *name)
{
    // Keys that differ only in case are separate members of the object; the first one met is
    // returned.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return it.value();
    return QJsonValue();
}

// The consent rows of a partner: one per live controller, with the stored row when there is one.
QString pdpSelect(const QString &where)
{
    // Each flag is brought to "Y" or "N" under its own column name, for example "case when
    // upper(g.pdp_marketing_fax) = 'Y' then 'Y' else 'N' end pdp_marketing_fax". Without a consent
    // row g's columns are null, so the flags read "N".
    QString flags;
    for (const char *column : pdpFlagColumns)
        flags += QStringLiteral(", case when upper(g.%1) = 'Y' then 'Y' else 'N' end %1").arg(QLatin1String(column));
    // The conditions on g stand in the join, not in the where clause, so a controller with no live
    // consent row still gives a line, with id 0. pdpWrite takes such an id as a request to find or
    // make the row. `where` is put after "d.deleted is null", so it must be empty or begin with
    // "and".
    return QStringLiteral("select nvl(g.id, 0) id, :p partner_id, d.controller_id, d.data_controller_id, "
                          "case when d.self_flag = 'Y' then 'Y' else 'N' end data_controller_self_flag, "
                          "(select cus_name from customer where cus_id = d.data_controller_id) data_controller_name, "
                          "d.data_controller_guid, d.brand_name, null template_id, d.template_code, null template_name, "
                          "d.default_retention_time, "
                          "(select case when upper(cus_firm_flg) in ('T', 'Y') then 'Y' else 'N' end from customer where cus_id "
                          "= :p) is_corporation, g.pdp_licence_begin_date, g.pdp_licence_end_date, "
                          "g.pdp_licence_revocation_date") +
           flags +
           QStringLiteral(" from data_controller d left join customer_gdpr_data g on g.controller_id = "
                          "d.controller_id and g.partner_id = :p and g.deleted_flag is null where d.deleted is null ") +
           where + QStringLiteral(" order by d.controller_id");
}

// asRows chooses the shape of the answer: true gives an array of row objects, while false or a
// missing argument gives the result of executeQuery as it is.
QJsonValue pdpReply(Database &db, const QString &sql, Binds binds, const QJsonValue &asRows)
{
    const QJsonObject result = db.executeQuery(sql, bindList(binds));
    if (!asRows.toBool())
        return result;
    QJsonArray rows;
    for (const QJsonObject &row : rowsOf(result))
        rows.append(row);
    return rows;
}

// Throws instead of returning 0, so its callers can bind the id without a test of their own.
qint64 pdpPartner(const QJsonObject &doc)
{
    const qint64 partner = integer(pdpMember(doc, "partner_id"));
    if (partner <= 0)
        throw RpcError(QStringLiteral("partner_id is missing"));
    return partner;
}

// Returns the id of the row written, found or new. The document is taken as the full state of the
// row: each flag and date column is updated, so a member left out clears its column to null. A
// caller that wants to keep a value must send it back.
QJsonValue pdpWrite(Database &db, const QJsonObject &doc)
{
    qint64 id = integer(pdpMember(doc, "id"));
    if (id <= 0) {
        // Without an id the row is named by its partner and controller, so both are needed only on
        // this path.
        const qint64 partner = pdpPartner(doc);
        const qint64 controller = integer(pdpMember(doc, "controller_id"));
        // Tested before the insert, so that no consent row is made for an unknown or deleted
        // controller.
        if (firstRow(db, QStringLiteral("select controller_id from data_controller where controller_id = :c and "
                                        "deleted is null"),
                     {{"c", controller}})
                .isEmpty())
            throw RpcError(QStringLiteral("write_customer_gdpr_data: no such data controller"));
        // A client that was given id 0 may write twice. The live row of the pair is looked for
        // first and reused; without this a second write would add another live row and pdpSelect
        // would return the controller twice.
        id = integer(firstRow(db, QStringLiteral("select id from customer_gdpr_data where partner_id = :p and "
                                                 "controller_id = :c and deleted_flag is null"),
                              {{"p", partner}, {"c", controller}})
                         .value(QStringLiteral("id")));
        if (id <= 0) {
            // The new row gets only its keys here. The loops below fill the other columns just as
            // they do for a row that was already there.
            id = integer(firstRow(db, QStringLiteral("select CUSTOMER_GDPR_DATA_SEQ.NEXTVAL id from dual")).value(QStringLiteral("id")));
            execute(db, QStringLiteral("insert into customer_gdpr_data (id, partner_id, controller_id) values (:i, :p, :c)"),
                    {{"i", id}, {"p", partner}, {"c", controller}});
        }
    } else if (firstRow(db, QStringLiteral("select id from customer_gdpr_data where id = :i"), {{"i", id}}).isEmpty()) {
        // An update with an unknown id would change no row and raise no error, so the row is
        // looked for first.
        throw RpcError(QStringLiteral("write_customer_gdpr_data: no such consent row"));
    }
    // A column name cannot be a bind, so it is put into the SQL text; it comes from the fixed
    // array and not from the document.
    for (const char *column : pdpFlagColumns) {
        // "y" is true; an empty text or a blank is false.
        const bool set = text(pdpMember(doc, column)).trimmed().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
        execute(db, QStringLiteral("update customer_gdpr_data set %1 = :v where id = :i").arg(QLatin1String(column)),
                {{"v", set ? QJsonValue(QStringLiteral("Y")) : QJsonValue()}, {"i", id}});
    }
    for (const char *column : pdpDateColumns) {
        // A text of blanks counts as empty, so "  " clears the date just as "" does.
        const QString value = text(pdpMember(doc, column)).trimmed();
        execute(db, QStringLiteral("update customer_gdpr_data set %1 = :v where id = :i").arg(QLatin1String(column)),
                {{"v", value.isEmpty() ? QJsonValue() : QJsonValue(value)}, {"i", id}});
    }
    return id;
}

void setupCrmPdp(AppServer &server)
{
    // The lambdas below keep a reference to the server's database, so it must live as long as the
    // methods can be called.
    Database &db = server.database();
    server.registerMethod(QStringLiteral("PartyInterface.get_customer_gdpr_data"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // QJsonArray::at gives an undefined value past the end. A call without a document
        // therefore ends in pdpPartner's "partner_id is missing", and one without a second
        // argument gets the unconverted result.
        const QJsonObject doc = p.at(0).toObject();
        const QString brand = text(pdpMember(doc, "brand_name"));
        // Controllers without a brand stay in the list beside those of the brand asked for. With
        // "abc", a row of brand "ABC" and one with no brand are returned, and one of "XYZ" is not.
        return pdpReply(db,
                        pdpSelect(brand.isEmpty() ? QString()
                                                  : QStringLiteral("and (d.brand_name is null or upper(d.brand_name) "
                                                                   "= upper(:b))")),
                        {{"p", pdpPartner(doc)}, {"b", brand}}, p.at(1));
    });
    server.registerMethod(QStringLiteral("PartyInterface.get_customer_gdpr_data_base"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // The same reading narrowed to the controllers marked with self_flag
                              // 'Y'; a brand_name in the document has no effect here.
                              return pdpReply(db, pdpSelect(QStringLiteral("and d.self_flag = 'Y'")),
                                              {{"p", pdpPartner(p.at(0).toObject())}}, p.at(1));
                          });
    server.registerMethod(QStringLiteral("PartyInterface.write_customer_gdpr_data"), anyRightOf({"customer_editing", "workform_edit", "ncar_func_edit", "ucar_func_edit", "customer_order_edit"}),
                          [&db](RpcContext &, const QJsonArray &p) { return pdpWrite(db, p.at(0).toObject()); });

    // The importer's CRM (its stand-in): the code lists of the consent sources, one data
    // set each under its list's name.
    server.registerMethod(QStringLiteral("connectclient.sfGetGDPRSources"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &) {
                              QJsonObject lists;
                              // Each list gets its key in the answer even when its query finds no
                              // codes.
                              for (const char *list : {"SALESFORCE_CONSENT_GDPR_SOURCE", "SALESFORCE_CNS_MARKETING_SRC",
                                                       "SALESFORCE_OPR_ZAU_REVOKE_SRC"})
                                  lists.insert(QLatin1String(list),
                                               db.executeQuery(QStringLiteral("select code from importer_crm_consent_source "
                                                                              "where list_name = :l order by code"),
                                                               bindList({{"l", QLatin1String(list)}})));
                              return QJsonValue(lists);
                          });
    // A partner's consent extras under the CRM's field names ("True"/"False" for the
    // legitimate interest, dates as yyyy-mm-dd); a partner the CRM does not know has none.
    server.registerMethod(QStringLiteral("connectclient.sfGetGDPRData"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // For a partner without a row the object is empty, and the answer
                              // still carries its six fields: empty texts, and "False" for the
                              // interest.
                              const QJsonObject row = firstRow(
                                  db, QStringLiteral("select * from importer_crm_consent_extra where cus_id = :c"),
                                  {{"c", integer(p.at(0))}});
                              // Null and absent columns both become an empty text, so the client
                              // does not meet a null in these fields.
                              const auto field = [&row](const char *column) {
                                  const QJsonValue v = row.value(QLatin1String(column));
                                  return v.isNull() || v.isUndefined() ? QJsonValue(QString()) : v;
                              };
                              return QJsonValue(QJsonObject{
                                  {QStringLiteral("Consent_GDPR_Source__c"), field("gdpr_source")},
                                  {QStringLiteral("Consent_Marketing_Source__c"), field("marketing_source")},
                                  {QStringLiteral("Consent_Opravneny_Zaujem__c"),
                                   text(row.value(QStringLiteral("legitimate_interest"))) == QLatin1String("y")
                                       ? QStringLiteral("True")
                                       : QStringLiteral("False")},
                                  {QStringLiteral("Consent_Opravneny_Zaujem_Date__c"), field("legitimate_interest_date")},
                                  {QStringLiteral("Consent_Opravneny_Zaujem_Revoke_Date__c"),
                                   field("legitimate_interest_revoke_date")},
                                  {QStringLiteral("Consent_Opravneny_Zaujem_Revoke_Source__c"),
                                   field("legitimate_interest_revoke_source")}});
                          });
    // Writes a partner's consent extras (the partner id and the document of the CRM's
    // fields); "OK".
    server.registerMethod(QStringLiteral("connectclient.sfSetGDPRDataExtra"), anyRightOf({"customer_editing", "workform_edit", "ncar_func_edit", "ucar_func_edit", "customer_order_edit"}),
                          [&db](RpcContext &, const QJsonArray &p) {
                              const qint64 partner = integer(p.at(0));
                              // The customer is looked for before anything is deleted, so an
                              // unknown id leaves the table as it was.
                              if (firstRow(db, QStringLiteral("select cus_id from customer where cus_id = :c"),
                                           {{"c", partner}})
                                      .isEmpty())
                                  throw RpcError(QStringLiteral("Unknown customer"));
                              const QJsonObject doc = p.at(1).toObject();
                              // This lookup is case-sensitive, unlike pdpMember, so the field
                              // names must match exactly. Blank texts become null.
                              const auto member = [&doc](const char *name) {
                                  const QString v = text(doc.value(QLatin1String(name))).trimmed();
                                  return v.isEmpty() ? QJsonValue() : QJsonValue(v);
                              };
                              // Delete and insert together replace the partner's row, which keeps
                              // it to one row, the number sfGetGDPRData reads. A field left out of
                              // the document becomes null instead of keeping its old value.
                              execute(db, QStringLiteral("delete from importer_crm_consent_extra where cus_id = :c"),
                                      {{"c", partner}});
                              execute(db,
                                      QStringLiteral("insert into importer_crm_consent_extra (cus_id, "
                                                     "gdpr_source, marketing_source, legitimate_interest, "
                                                     "legitimate_interest_date, legitimate_interest_revoke_date, "
                                                     "legitimate_interest_revoke_source) values (:c, :g, :m, :o, :od, "
                                                     ":rd, :rs)"),
                                      {{"c", partner},
                                       {"g", member("Consent_GDPR_Source__c")},
                                       {"m", member("Consent_Marketing_Source__c")},
                                       {"o", member("Consent_Opravneny_Zaujem__c")},
                                       {"od", member("Consent_Opravneny_Zaujem_Date__c")},
                                       {"rd", member("Consent_Opravneny_Zaujem_Revoke_Date__c")},
                                       {"rs", member("Consent_Opravneny_Zaujem_Revoke_Source__c")}});
                              return QJsonValue(QStringLiteral("OK"));
                          });
}

// Hands setupCrmPdp over under the area's name while the program's static objects are built;
// nothing else here calls it.
const AreaRegistration crmPdpArea("crm_pdp", &setupCrmPdp);

} // namespace

} // namespace qiro::server
