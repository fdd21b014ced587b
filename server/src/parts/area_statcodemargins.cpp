// Margins by the manufacturer's statistical code: a row names the code of a statistical
// code type (made when the type has none of that code), the margin value, a margin group
// by its code and the retail price multiplier; an existing code's margin is replaced.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace qiro::server {

namespace {

// The code is passed as a negative number and brings its own minus sign, so -20001 yields
// "ORA-20001: ...". Callers rely on noreturn and carry on without an else branch.
[[noreturn]] void scmRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// -20001: the margin value is no number; -20002: no margin group has the code.
QJsonObject scmWrite(Database &db, const ProcedureCall &call)
{
    const qint64 type = integer(call.value("pstatcode_type"));
    const QString code = text(call.value("pstatcode")).trimmed();
    if (type <= 0 || code.isEmpty())
        scmRefuse(-20900, QStringLiteral("A statisztikai kód és típusa kötelező"));
    const QString value = text(call.value("pmargin_value")).trimmed();
    // An empty margin value is allowed and stored as null. Otherwise a decimal comma is accepted
    // like a point: "12,5" is tested as 12.5, while "abc" is refused.
    bool numeric = value.isEmpty();
    if (!numeric)
        QString(value).replace(u',', u'.').toDouble(&numeric);
    if (!numeric)
        scmRefuse(-20001, QStringLiteral("Hibás árrés érték: %1").arg(value));
    const QString marginCode = text(call.value("pmargin_code")).trimmed();
    // The id stays null when no margin code is given. A given code is matched without regard to
    // case and only among margins that are not deleted.
    QJsonValue marginId;
    if (!marginCode.isEmpty()) {
        const QJsonObject margin = firstRow(
            db, QStringLiteral("select margin_id from margin where upper(code) = upper(:c) and deleted is null"),
            {{"c", marginCode}});
        if (margin.isEmpty())
            scmRefuse(-20002, QStringLiteral("Ismeretlen árréskód: %1").arg(marginCode));
        marginId = margin.value(QStringLiteral("margin_id"));
    }
    // Unlike the margin code, the statistical code is compared exactly as written, within its
    // type. All refusals of this procedure lie above, before its first write.
    QJsonObject statcode = firstRow(
        db, QStringLiteral("select statcode_id from user_statcode where statcodetype_id = :t and statcode = :c"),
        {{"t", type}, {"c", code}});
    if (statcode.isEmpty()) {
        // The description is used only for a code made here; an existing code keeps its name.
        const qint64 id = nextKey(db, "user_statcode", "statcode_id");
        execute(db,
                QStringLiteral("insert into user_statcode (statcode_id, statcodetype_id, statcode, name) values (:id, "
                               ":t, :c, :n)"),
                {{"id", id}, {"t", type}, {"c", code}, {"n", text(call.value("pdescription"))}});
        // The new id is wrapped like a selected row, so the next step reads both cases the same
        // way.
        statcode = {{QStringLiteral("statcode_id"), id}};
    }
    const QJsonValue statcodeId = statcode.value(QStringLiteral("statcode_id"));
    // Delete and insert leave one margin row per code. Nothing is carried over from the old row,
    // so a field left empty in the call clears the earlier value.
    execute(db, QStringLiteral("delete from statcode_margin where statcode_id = :s"), {{"s", statcodeId}});
    execute(db,
            QStringLiteral("insert into statcode_margin (statcode_margin_id, statcode_id, margin_value, margin_id, "
                           "retail_price_multiplier) values (:id, :s, :v, :m, :r)"),
            {{"id", nextKey(db, "statcode_margin", "statcode_margin_id")},
             {"s", statcodeId},
             {"v", value.isEmpty() ? QJsonValue() : QJsonValue(value)},
             {"m", marginId},
             {"r", text(call.value("pretail_price_multiplier")).trimmed()}});
    return {};
}

void setupStatcodeMargins(AppServer &server)
{
    // scmWrite tests no right in its own body; the requirement for part_edit is stated here.
    server.database().registerProcedure(QStringLiteral("write_statcode_margin"), anyRightOf({"part_edit"}), &scmWrite);
}

} // namespace

const AreaRegistration statcodeMarginsArea("parts.statcode_margins", &setupStatcodeMargins);

} // namespace qiro::server
