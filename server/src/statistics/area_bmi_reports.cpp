// The preliminary BMI statistics: the figures of the vehicle pages come from the
// dealer's accounting, which the reference server does not keep, so the two vehicle
// procedures answer the figures seeded for them; the new-vehicle model categories are
// kept here with their names per language and a change log.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "seededoutputs.h"
#include "servererror.h"

namespace qiro::server {

namespace {

// pid (in and out): the category's number; none or 0 takes the next free one. The name
// and memo of the language plang are replaced; a number not yet kept is a new category.
QJsonObject bmiWriteModelCategory(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("func_car_discount_edit")});
    qint64 id = integer(call.value("pid"));
    const bool known =
        id > 0 && !firstRow(db, QStringLiteral("select 1 x from ncar_bmi_model_category where bmi_model_category = :id"),
                            {{"id", id}})
                       .isEmpty();
    if (id <= 0)
        id = nextKey(db, "ncar_bmi_model_category", "bmi_model_category");
    if (!known)
        execute(db, QStringLiteral("insert into ncar_bmi_model_category (bmi_model_category, description) values (:id, :n)"),
                {{"id", id}, {"n", call.value("pdescription")}});
    const QJsonValue language = integer(call.value("plang")) > 0 ? call.value("plang") : QJsonValue(1);
    execute(db,
            QStringLiteral("delete from params_name where upper(table_id) = 'NCAR_BMI_MODEL_CATEGORY' and lang_id = :l "
                           "and record_id = :id"),
            {{"l", language}, {"id", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                           "('NCAR_BMI_MODEL_CATEGORY', :l, :id, :n, :m)"),
            {{"l", language}, {"id", id}, {"n", call.value("pdescription")}, {"m", call.value("pmemo")}});
    execute(db,
            QStringLiteral("insert into mixed_log (table_id, record_id, mixlog_chgdata, mixlog_chgdate, mixlog_action, "
                           "modify_user_name, modify_site_code, ugyint_kontakt_id, terminal_id) "
                           "select table_id, :id, 'DESCRIPTION(' || :l || '):' || coalesce(:n, ''), sysdate, :a, "
                           "mixlog_actor('user'), mixlog_actor('site'), mixlog_actor('contact'), "
                           "mixlog_actor('terminal') from tables where table_name = 'NCAR_BMI_MODEL_CATEGORY'"),
            {{"id", id},
             {"l", language},
             {"n", call.value("pdescription")},
             {"a", known ? QStringLiteral("UPD") : QStringLiteral("INS")}});
    return {{QStringLiteral("pid"), id}};
}

// The service figures need the workers' wage categories; a dealer without them gets the
// refusal the application server gives (-20000). The demo says so by a seeded row.
QJsonObject bmiService(Database &db, const ProcedureCall &call)
{
    if (!firstRow(db, QStringLiteral("select 1 x from bmi_seeded_output where procedure = 'BMI_SERVICE' and output = "
                                     "'wage_categories' and value = 'missing'"))
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20000: A dolgozók bérkategóriái nincsenek beállítva"), -20000);
    return seededOutputs(db, QStringLiteral("BMI_SERVICE"), call);
}

void setupBmiReports(AppServer &server)
{
    Database &db = server.database();
    registerSeededOutputs(db, {QStringLiteral("BMI_NCAR_SALE"), QStringLiteral("BMI_UCAR_SALE")});
    db.registerProcedure(QStringLiteral("UPDATE_NCAR_BMI_MODEL_CATEGORY"), bmiWriteModelCategory);
    db.registerProcedure(QStringLiteral("BMI_SERVICE"), bmiService);
}

const AreaRegistration bmiReportsArea("statistics_bmi_reports", &setupBmiReports);

} // namespace

} // namespace qiro::server
