#pragma once
// The call trace of the data objects: while switched on, each traced operation adds an entry
// (unit, class, method, parameters, the instance and the machine's memory status), and the
// debug window saves the entries to a file. Off when the program starts.

#include <QString>
#include <QStringList>

#include <cstddef>

namespace ade {

class TADRoot;

enum TraceKind { tkProcedure = 0, tkMethod = 1, tkConstructor = 2, tkDestructor = 3, tkProperty = 4 };

bool CallTraceOn();
void SetCallTrace(bool on);
void TraceCall(TraceKind kind, const TADRoot *obj, const char *method, const char *params,
               const char *unit = "ade_core");
// The same for an instance of the named class at that address and of that size.
void TraceCallOf(TraceKind kind, const QString &className, const void *address, std::size_t instanceSize,
                 const char *method, const char *params, const char *unit = "ade_core");
QStringList TraceEntries();
void ClearTrace();
bool SaveTrace(const QString &fileName);

} // namespace ade
