// Cost lines of supplier invoices on the reference server: the allocation of a cost over
// article lines (terms_temp), the division of a line over cost centres and the like
// (receitem_divide_temp) and of a vehicle credit over vehicle claims
// (vhc_claim_divide_temp). Rows belong to the cost's stored invoice item or, while the
// invoice is being recorded, to its temporary line.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

// DELETE_TERMS_TMP: the cost's whole allocation goes.
QJsonObject clDeleteTerms(Database &db, const ProcedureCall &call)
{
    execute(db,
            QStringLiteral("delete from terms_temp where nvl(invitem_id, 0) = :i and nvl(temp_id, 0) = :t"),
            {{"i", integer(call.value("pinvitem_id"))}, {"t", integer(call.value("ptemp_id"))}});
    return QJsonObject();
}

// INSERT_TERMS_TEMP: one share, on a received movement or a line being recorded.
QJsonObject clInsertTerms(Database &db, const ProcedureCall &call)
{
    const qint64 invItem = integer(call.value("pinvitem_id"));
    const qint64 temp = integer(call.value("ptemp_id"));
    const qint64 move = integer(call.value("pstoremove_id"));
    const qint64 line = integer(call.value("ptmp_id"));
    if (invItem <= 0 && temp <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A költség tétel nincs megadva!"), -20900);
    if (move <= 0 && line <= 0)
        throw DatabaseError(QStringLiteral("ORA-20901: A felosztás tétele nincs megadva!"), -20901);
    const qint64 id =
        integer(firstRow(db, QStringLiteral("select nvl(max(terms_temp_id), 0) + 1 n from terms_temp"))
                    .value(QStringLiteral("n")));
    execute(db,
            QStringLiteral(
                "insert into terms_temp (terms_temp_id, storemove_id, invitem_id, temp_id, tmp_id, value) "
                "values (:id, :m, :i, :t, :l, :v)"),
            {{"id", id},
             {"m", move},
             {"i", keyOrNull(call.value("pinvitem_id"))},
             {"t", keyOrNull(call.value("ptemp_id"))},
             {"l", keyOrNull(call.value("ptmp_id"))},
             {"v", decimalNumber(call.value("pvalue"))}});
    return QJsonObject();
}

// ENABLE_RECEITEM_DIVIDE: the divided total of the line and which of its fields the
// division decides ("y" when any row names one).
QJsonObject clEnableDivide(Database &db, const ProcedureCall &call)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral(
            "select nvl(sum(value), 0) s, max(case when costcover_id is not null then 'y' end) c, "
            "max(case when project_guid is not null then 'y' end) p, max(case when order_no is not "
            "null then 'y' end) o, max(case when site_id is not null then 'y' end) si, max(case when "
            "brand_id is not null then 'y' end) b from receitem_divide_temp where temp_id = :t and "
            "nvl(:t, 0) > 0"),
        {{"t", integer(call.value("ptemp_id"))}});
    return QJsonObject{{QStringLiteral("psum"), row.value(QStringLiteral("s"))},
                       {QStringLiteral("pcostcover"), row.value(QStringLiteral("c"))},
                       {QStringLiteral("pproject"), row.value(QStringLiteral("p"))},
                       {QStringLiteral("porder"), row.value(QStringLiteral("o"))},
                       {QStringLiteral("psite"), row.value(QStringLiteral("si"))},
                       {QStringLiteral("pbrand"), row.value(QStringLiteral("b"))}};
}

// VHC_CLAIM_PCK.DELETE_VHC_CLAIM_DIVIDE_TEMP: the line's claim division goes.
QJsonObject clDeleteClaims(Database &db, const ProcedureCall &call)
{
    execute(db,
            QStringLiteral("delete from vhc_claim_divide_temp where nvl(invitem_id, 0) = :i and "
                           "nvl(move_temp_item_id, 0) = :t"),
            {{"i", integer(call.value("pinvitem_id"))}, {"t", integer(call.value("pMOVE_TEMP_ITEM_ID"))}});
    return QJsonObject();
}

void setupCostLines(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("DELETE_TERMS_TMP"), &clDeleteTerms);
    db.registerProcedure(QStringLiteral("INSERT_TERMS_TEMP"), &clInsertTerms);
    db.registerProcedure(QStringLiteral("ENABLE_RECEITEM_DIVIDE"), &clEnableDivide);
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.DELETE_VHC_CLAIM_DIVIDE_TEMP"), &clDeleteClaims);
}

} // namespace

const AreaRegistration costLinesArea("parts.costlines", &setupCostLines);

} // namespace qiro::server
