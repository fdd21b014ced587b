#pragma once
// Where this build folder keeps what the tests start or read: the reference server,
// the program, the language file and the server's schema folder.
//
// The paths are written into one small generated source of the build folder instead of
// compile definitions: a definition holding an absolute path would differ in every
// checkout and make every file of a test executable miss the compiler cache, while this
// way a fresh clone elsewhere misses only the generated file.

#include <QString>

namespace qiro::test {

QString ServerExecutable();
QString ServerSchemaDir();
QString LanguageFile();
// The root of the checkout this build folder was made from.
QString SourceFolder();
// Empty when the program is not part of this build.
QString ProgramExecutable();
// The developer launcher qiro-try; empty when it is not part of this build.
QString TryExecutable();
// The areas' module the program opens after its login dialog (shell/programareas.h);
// empty when the program is not part of this build.
QString AreasModule();

} // namespace qiro::test
