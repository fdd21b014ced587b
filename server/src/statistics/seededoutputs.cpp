/*
 * Registers a handler per listed procedure; each call loads that procedure's stored rows into a
 * map and answers the non-input parameters from it.
 */
#include "seededoutputs.h"

#include "arearows.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

QJsonObject seededOutputs(Database &db, const QString &procedure, const ProcedureCall &call)
{
    // Names are upper-cased here and at the lookup, so a stored "total" answers a parameter
    // "Total"; the reply keeps the call's spelling.
    QJsonObject seeded;
    for (const QJsonObject &row :
         select(db, QStringLiteral("select output, value from bmi_seeded_output where upper(procedure) = upper(:p)"),
                {{"p", procedure}}))
        seeded.insert(text(row.value(QStringLiteral("output"))).toUpper(), row.value(QStringLiteral("value")));
    QJsonObject out;
    for (const ProcedureParam &param : call.params) {
        // Only a plain IN is skipped: an IN OUT parameter needs a stored value too.
        if (param.inout.compare(QLatin1String("IN"), Qt::CaseInsensitive) == 0)
            continue;
        const auto found = seeded.constFind(param.name.toUpper());
        if (found == seeded.constEnd())
            throw DatabaseError(
                QStringLiteral("ORA-20900: %1: nincs tárolt érték a kimenethez: %2").arg(procedure, param.name), -20900);
        out.insert(param.name, *found);
    }
    return out;
}

void registerSeededOutputs(Database &db, const QStringList &procedures)
{
    // The handler copies the name because it can run after this loop's reference is gone.
    for (const QString &procedure : procedures)
        db.registerProcedure(procedure, anyUser(AnyUser::Lookup, "answers the figures stored for a report"), [procedure](Database &d, const ProcedureCall &call) {
            return seededOutputs(d, procedure, call);
        });
}

} // namespace qiro::server
