#pragma once
// Parts of the program that only some windows need (charts, the PDF viewer, serial
// devices, the office bridge), built as shared modules and opened when first used, so
// that their libraries are not loaded and relocated at every start.
//
// A module is the file lib<name>.so in the program's own folder (the installed layout)
// or in the build's "modules" folder two levels above it (the developer layout, for the
// program and every test executable). The executable's folder is read from the system,
// never from the current directory or the environment.

#include <QString>
#include <QStringList>

// The folders a module is looked for in, in order.
QStringList ProgramModuleFolders();

// Whether the modules opened later see what a module defines: a module whose classes
// others derive from (the areas' module, whose office classes the office bridge takes)
// shares them.
enum class ProgramModuleSymbols { Own, Shared };

// The function `function` of module `name`, the module opened on the first call and
// kept for the life of the program; null when the module or the function is missing,
// with the reason in `error` (the file names tried and the loader's message).
// Whether the file of module `name` lies in one of those folders, without opening it (a
// module's libraries may be heavy to load); with the file names tried in `missing` when not.
bool ProgramModulePresent(const QString &name, QString *missing = nullptr);
void *ProgramModuleFunction(const QString &name, const char *function, QString *error = nullptr,
                            ProgramModuleSymbols symbols = ProgramModuleSymbols::Own);
