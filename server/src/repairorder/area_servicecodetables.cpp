// The service module's code tables kept by their registers (vehicle colours, repair-order
// product types, OWS program codes): their cached lists read the tables themselves, so
// what a register writes reaches the other windows at their next reload; the writes of
// the program codes and product types; and the job of an OWS warranty claim request as
// its editor writes it.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// The sequence name is bound as a value of qiro_nextval, and the single row from dual carries the
// number under the name n. Callers ask for a number only when they are about to insert a new row.
qint64 sctNextId(Database &db, const char *sequence)
{
    return integer(firstRow(db, QStringLiteral("select qiro_nextval(:s) n from dual"), {{"s", sequence}})
                       .value(QStringLiteral("n")));
}

// Empty text becomes JSON null; other text is passed on untrimmed, so a single blank stays a
// blank. The list filters below depend on this, as their ":t is null" and ":b is null" tests mean
// that no filter was given.
QJsonValue sctTextOrNull(const QJsonValue &v)
{
    const QString s = text(v);
    return s.isEmpty() ? QJsonValue() : QJsonValue(s);
}

// The record's name in the language, replacing an earlier one.
void sctWriteName(Database &db, const char *table, const QJsonValue &language, qint64 id, const QJsonValue &name)
{
    // A missing or non-positive language falls back to 1, the language in which the lists below
    // ask paramsname for a name. A name written with language 0 is therefore the one those lists
    // show, while one written with language 3 is stored beside it.
    const qint64 lang = integer(language) > 0 ? integer(language) : 1;
    // Deleting before inserting leaves one name per table, language and record, and names in other
    // languages stay. The stored table name is compared in upper case, so the caller has to pass
    // the table in upper case for an earlier name to be found.
    execute(db,
            QStringLiteral("delete from params_name where upper(table_id) = :t and lang_id = :l and record_id = :i"),
            {{"t", table}, {"l", lang}, {"i", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values (:t, :l, :i, :d)"),
            {{"t", table}, {"l", lang}, {"i", id}, {"d", name}});
}

// write_guar_programcode: a new code without pid, else the code's change; output pid.
QJsonObject sctWriteProgramCode(Database &db, const ProcedureCall &call)
{
    // The right is checked for the calling user before anything is read or written, in addition to
    // the right named when the procedure is registered.
    requireOneRight(db, call.userId, {QStringLiteral("service_params")});
    // Blanks around the code are cut first, so a code of blanks counts as empty, and the trimmed
    // form is both compared and stored.
    const QString code = text(call.value("pcode")).trimmed();
    if (code.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A kód kötelező!"), -20900);
    // For a new code the id is not positive and excludes no stored row from the duplicate search;
    // for a change it excludes the code itself. If row 7 holds "AB1", then "ab1" is accepted for
    // id 7 and refused for id 9. Codes marked deleted count as taken too, since the search does
    // not look at that mark.
    qint64 id = integer(call.value("pid"));
    // Two codes differing only in letter case would be one code to the warranty system.
    const QJsonObject same = firstRow(db,
                                      QStringLiteral("select guar_programcode_id from guar_programcode where "
                                                     "upper(program_code) = upper(:c) and guar_programcode_id <> :i"),
                                      {{"c", code}, {"i", id}});
    if (!same.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Van már ilyen kód! (%1)").arg(code), -20900);
    // A new code is first inserted as a bare row with its key, so that the update further down
    // fills the columns for a new and a changed code alike.
    if (id <= 0) {
        id = sctNextId(db, "GUAR_PROGRAMCODE_SEQ");
        execute(db, QStringLiteral("insert into guar_programcode (guar_programcode_id) values (:i)"), {{"i", id}});
    } else if (firstRow(db, QStringLiteral("select 1 f from guar_programcode where guar_programcode_id = :i"),
                        {{"i", id}})
                   .isEmpty()) {
        // A positive id without a row is refused here, because the update would match nothing and
        // the caller would still get the id back.
        throw DatabaseError(QStringLiteral("ORA-20900: A program kód nem létezik: %1").arg(id), -20900);
    }
    execute(db,
            QStringLiteral("update guar_programcode set program_code = :c, description = :d where "
                           "guar_programcode_id = :i"),
            {{"c", code}, {"d", call.value("pdescription")}, {"i", id}});
    // The description is kept twice: in the code's own row and as its name in the given language.
    // The list shows the name in language 1 and falls back to the row's description when there is
    // none.
    sctWriteName(db, "GUAR_PROGRAMCODE", call.value("plang"), id, call.value("pdescription"));
    return QJsonObject{{QStringLiteral("pid"), id}};
}

// write_work_order_product_line: insert (no pid), update, or with pdeleted "y"/"n" the
// deleted mark; output result, the row's id.
QJsonObject sctWriteProductLine(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("service_params")});
    qint64 id = integer(call.value("pid"));
    // A non-empty pdeleted turns the call into a mere change of the mark, and the other values are
    // ignored. " Y " is trimmed and lowered to "y" and sets the mark; other text such as "n"
    // clears it to null, which the list reads as live.
    const QString deleted = text(call.value("pdeleted")).trimmed().toLower();
    if (!deleted.isEmpty()) {
        execute(db, QStringLiteral("update work_order_product_line set deleted = :d where id = :i"),
                {{"d", deleted == QLatin1String("y") ? QJsonValue(QStringLiteral("y")) : QJsonValue()}, {"i", id}});
        return QJsonObject{{QStringLiteral("result"), id}};
    }
    if (text(call.value("pcode")).trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A megnevezés kötelező!"), -20900);
    const qint64 original = integer(call.value("poriginal_id"));
    // A product line may not name itself as its original. A new line cannot do so, as its id is
    // drawn only afterwards, so the test concerns existing rows.
    if (id > 0 && original == id)
        throw DatabaseError(QStringLiteral("ORA-20900: Az eredeti kód nem lehet azonos a saját kóddal!"), -20900);
    // As with the program codes, a bare row is inserted first and filled by the shared update, and
    // a positive id must belong to an existing row.
    if (id <= 0) {
        id = sctNextId(db, "WORK_ORDER_PRODUCT_LINE_SEQ");
        execute(db, QStringLiteral("insert into work_order_product_line (id) values (:i)"), {{"i", id}});
    } else if (firstRow(db, QStringLiteral("select 1 f from work_order_product_line where id = :i"), {{"i", id}})
                   .isEmpty()) {
        throw DatabaseError(QStringLiteral("ORA-20900: A terméktípus nem létezik: %1").arg(id), -20900);
    }
    // Name, MRA code, brand and original are written together, so a caller changing one of them
    // has to send the others as well: an empty MRA code is stored as null and replaces the earlier
    // one. The trimmed pcode goes into description, which the list returns both as code and as
    // description.
    execute(db,
            QStringLiteral("update work_order_product_line set description = :d, mra_code = :m, brand_id = :b, "
                           "original_id = :o where id = :i"),
            {{"d", text(call.value("pcode")).trimmed()},
             {"m", sctTextOrNull(call.value("pmra_code"))},
             {"b", keyOrNull(call.value("pbrand_id"))},
             {"o", keyOrNull(call.value("poriginal_id"))},
             {"i", id}});
    return QJsonObject{{QStringLiteral("result"), id}};
}

// The columns of a claim job the editor's document names, by the document's key.
const char *const sctClaimJobColumns[][2] = {
    {"pclaim_type_code", "claim_type_code"},
    {"pcomplaintcode", "complaintcode"},
    {"pcomplaintdescription", "complaintdescription"},
    {"ptechniciannotes", "techniciannotes"},
    {"pappealreasoncode", "appealreasoncode"},
    {"pmanualreviewcode", "manualreviewcode"},
    {"poriginalrepairorderno", "originalrepairorderno"},
    {"pappealcomments", "appealcomments"},
    {"pcampaign_code", "campaign_code"},
    {"pdiagnosticcodes", "diagnosticcodes"},
    {"penginelightindicator", "enginelightindicator"},
    {"preqmeasurementorresults", "reqmeasurementorresults"},
    {"pbatterycodes", "batterycodes"},
    {"pbodycodes", "bodycodes"},
    {"pchassiscodes", "chassiscodes"},
    {"pundefineddiagnosticcodes", "undefineddiagnosticcodes"},
    {"pkoeocodes", "koeocodes"},
    {"pkoeccodes", "koeccodes"},
    {"pkoercodes", "koercodes"},
    {"preplacedtiredotcode", "replacedtiredotcode"},
    {"preplacementtiredotcode", "replacementtiredotcode"},
    {"pprededefined_repair_code", "prededefined_repair_code"},
    {"pprogramcode", "programcode"},
    {"pcampain_option", "campain_option"},
    {"phold_at_pre_valid", "hold_at_pre_valid"},
    {"papproval_codes", "approval_codes"},
    {"prelateddamageindicator", "relateddamageindicator"},
};

// service.write_request_job(document): a new job (no pguar_temp_job_id) of the request
// or a change of one of its jobs; answers the job's id and item number.
QJsonObject sctWriteRequestJob(Database &db, const QJsonObject &d)
{
    // The request has to exist before a job is touched, as its voucher id ties the job to it.
    const qint64 voucher = integer(memberOf(d, QStringLiteral("pvoucher_id")));
    if (firstRow(db, QStringLiteral("select 1 f from guar_temp where voucher_id = :v"), {{"v", voucher}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A garanciális igény nem létezik: %1").arg(voucher), -20900);
    qint64 job = integer(memberOf(d, QStringLiteral("pguar_temp_job_id")));
    qint64 itemNo = integer(memberOf(d, QStringLiteral("pjob_item_no")));
    if (job <= 0) {
        job = sctNextId(db, "GUAR_TEMP_JOB_SEQ");
        // A positive item number from the document is kept; otherwise the job goes after the
        // highest one of the request. Jobs 1, 2 and 5 make the next one 6, and a request without
        // jobs starts at 1.
        if (itemNo <= 0)
            itemNo = integer(firstRow(db,
                                      QStringLiteral("select coalesce(max(job_item_no), 0) + 1 n from guar_temp_job "
                                                     "where voucher_id = :v"),
                                      {{"v", voucher}})
                                 .value(QStringLiteral("n")));
        execute(db,
                QStringLiteral("insert into guar_temp_job (guar_temp_job_id, voucher_id, job_item_no) values (:j, :v, "
                               ":n)"),
                {{"j", job}, {"v", voucher}, {"n", itemNo}});
    } else if (firstRow(db, QStringLiteral("select 1 f from guar_temp_job where guar_temp_job_id = :j and voucher_id = :v"),
                        {{"j", job}, {"v", voucher}})
                   .isEmpty()) {
        // The job was looked up together with the voucher, so a job of another request is refused
        // just like an unknown one.
        throw DatabaseError(QStringLiteral("ORA-20900: A garanciális igény munkája nem létezik: %1").arg(job), -20900);
    } else if (itemNo > 0) {
        // An existing job is renumbered only for a positive number; without one it keeps its
        // place.
        execute(db, QStringLiteral("update guar_temp_job set job_item_no = :n where guar_temp_job_id = :j"),
                {{"n", itemNo}, {"j", job}});
    }
    // One update runs per column. The column name is put into the statement as text, which works
    // because it comes from the constant table above, while the value is bound. A field sent empty
    // is cleared to null, so the document should carry the values that are to stay.
    for (const auto &c : sctClaimJobColumns)
        execute(db, QStringLiteral("update guar_temp_job set %1 = :v where guar_temp_job_id = :j").arg(QLatin1String(c[1])),
                {{"v", sctTextOrNull(memberOf(d, QLatin1String(c[0])))}, {"j", job}});
    // An unset mileage is stored as null, not as 0, so that an unknown value can be told from a
    // real zero. The date arrives as text such as "2024.03.05 00:00:00"; when it is empty, the
    // case expression stores null without calling to_date.
    const QJsonValue km = memberOf(d, QStringLiteral("psparepartkm"));
    const QJsonValue date = memberOf(d, QStringLiteral("psparepartdate"));
    execute(db,
            QStringLiteral("update guar_temp_job set sparepartkm = :k, sparepartdate = case when :d is null then null "
                           "else to_date(:d, 'yyyy.mm.dd hh24:mi:ss') end, customer_amount = :c, internal_amount = :o "
                           "where guar_temp_job_id = :j"),
            {{"k", isSet(km) ? QJsonValue(integer(km)) : QJsonValue()},
             {"d", sctTextOrNull(date)},
             {"c", decimalNumber(memberOf(d, QStringLiteral("pcustomer_amount")))},
             {"o", decimalNumber(memberOf(d, QStringLiteral("pinternal_amount")))},
             {"j", job}});
    // The item number is read back from the row, since a change sent without a number leaves the
    // local value at 0 while the row still holds its own.
    const QJsonObject row = firstRow(db, QStringLiteral("select job_item_no from guar_temp_job where guar_temp_job_id = :j"),
                                     {{"j", job}});
    return QJsonObject{{QStringLiteral("guar_temp_job_id"), job},
                       {QStringLiteral("job_item_no"), row.value(QStringLiteral("job_item_no"))}};
}

void setupServiceCodeTables(AppServer &server)
{
    // The handlers capture this reference; they refer to the server's database itself and not to
    // the local name, so they stay valid after this function returns, as long as the server lives.
    Database &db = server.database();
    const QString cs = QStringLiteral("ClientSupportInterface.get_");
    // The colours of the register; the colours kept before it as a code list stay listed
    // while the register does not hold their ids.
    server.registerMethod(cs + QStringLiteral("colour"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &) {
        // Names in language 1 come first, then the row's own description. The old code list is
        // checked against the register without regard to its deleted mark: if colour 12 is marked
        // deleted in the register, an old entry with id 12 does not reappear in the list.
        return QJsonValue(db.executeQuery(
            QStringLiteral("select c.colour_id id, c.colour_code code, coalesce(paramsname('COLOUR', 1, c.colour_id), "
                           "c.description) description, c.colour_id, c.colour_code from colour c where c.deleted is "
                           "null union all select l.item_id, l.code, l.description, l.item_id, l.code from code_list l "
                           "where l.list_name = 'colour' and l.deleted is null and not exists (select 1 from colour c "
                           "where c.colour_id = l.item_id) order by 1"),
            QJsonArray()));
    });
    // (deleted too "y" or empty, claim type code or empty for every type)
    server.registerMethod(cs + QStringLiteral("guar_programcode"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // A code without a claim type passes each claim type filter, so asking for one type
        // returns its codes together with the general ones. An empty filter is bound as null and
        // switches the condition off.
        return QJsonValue(db.executeQuery(
            QStringLiteral("select g.guar_programcode_id id, g.program_code code, coalesce(paramsname("
                           "'GUAR_PROGRAMCODE', 1, g.guar_programcode_id), g.description) description, "
                           "g.guar_programcode_id, g.program_code, g.guar_claim_type_code, g.deleted from "
                           "guar_programcode g where (g.deleted is null or upper(:d) = 'Y') and (:t is null or "
                           "g.guar_claim_type_code is null or g.guar_claim_type_code = :t) order by g.program_code"),
            bindList({{"d", text(p.at(0))}, {"t", sctTextOrNull(p.at(1))}})));
    });
    // (deleted too "y" or empty, comma list of brand ids or empty for every brand)
    server.registerMethod(cs + QStringLiteral("work_order_product_line"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // The brand list is searched with commas around both sides, so ids match whole: "1, 12"
        // becomes ",1,12,", where ",12," is found and ",2," is not. The second join of the table
        // to itself brings the name of the original product line.
        return QJsonValue(db.executeQuery(
            QStringLiteral("select l.id, l.description code, l.brand_id, b.brand brand_name, l.description, "
                           "o.description original_code, l.original_id, l.mra_code, l.deleted from "
                           "work_order_product_line l left join ncar_brand b on b.brand_id = l.brand_id left join "
                           "work_order_product_line o on o.id = l.original_id where (l.deleted is null or upper(:d) = "
                           "'Y') and (:b is null or instr(',' || replace(:b, ' ', '') || ',', ',' || l.brand_id || "
                           "',') > 0) order by b.brand, l.description"),
            bindList({{"d", text(p.at(0))}, {"b", sctTextOrNull(p.at(1))}})));
    });
    // These two are database procedures reached by name with named values, unlike the lists above,
    // which are server methods with parameters by position.
    db.registerProcedure(QStringLiteral("write_guar_programcode"), anyRightOf({"service_params"}), &sctWriteProgramCode);
    db.registerProcedure(QStringLiteral("write_work_order_product_line"), anyRightOf({"service_params"}), &sctWriteProductLine);
    // Either of the two rights suffices. The document is the first parameter; something other than
    // an object becomes an empty object, in which no request is named.
    server.registerMethod(QStringLiteral("service.write_request_job"), anyRightOf({"GWE", "workform_edit"}), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(sctWriteRequestJob(db, p.at(0).toObject()));
    });
}

// This constant hands the setup function to AreaRegistration during static initialisation; nothing
// else in this code refers to that function.
const AreaRegistration serviceCodeTablesArea("repairorder.code_tables", &setupServiceCodeTables);

} // namespace

} // namespace qiro::server
