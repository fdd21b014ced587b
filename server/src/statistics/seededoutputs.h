#pragma once
// Procedures of the BMI statistics whose figures come from the dealer's real accounting
// and cannot be computed on the reference server: each answers its output parameters
// with the values seeded for it in bmi_seeded_output (procedure, output, value). An
// output the call asks for that has no seeded value is an error naming it, never a
// silent null.

#include <QJsonObject>
#include <QStringList>

class Database;
struct ProcedureCall;

namespace qiro::server {

// The call's outputs answered from the values seeded for the procedure.
QJsonObject seededOutputs(Database &db, const QString &procedure, const ProcedureCall &call);

void registerSeededOutputs(Database &db, const QStringList &procedures);

} // namespace qiro::server
