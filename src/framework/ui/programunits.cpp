#include "framework/ui/programunits.h"

#include "base/logger.h"
#include "controls/zextctrls.h"
#include "controls/zmenus.h"
#include "framework/classregistry.h"
#include "framework/ui/applicationcore.h"
#include "framework/ui/startupdialogs.h"
#include "framework/unitinit.h"

#include <QWidget>

namespace {

// The classes that window definitions create by name, in the order their areas start.
void registerClasses()
{
    qiro::RegisterClass(QStringLiteral("TZTabSheet"), [](QObject *owner) -> QObject * {
        return new TZTabSheet(QString(), qobject_cast<QWidget *>(owner));
    });
    qiro::RegisterClass(QStringLiteral("TZMenuItem"),
                        [](QObject *owner) -> QObject * { return new TZMenuItem(owner); });
}

// The application core is no component: the log names it by its class alone.
void registerDescriptors()
{
    if (!ObjectDescriptors)
        return;
    ObjectDescriptors->RegisterDescriptor<TZApplicationBaseCore>(
        [](TAdvObjectDescMode mode, const qiro::ObjectRef &object) {
            return mode == dmSenderInfo ? object.className() : QStringLiteral("\r");
        });
}

} // namespace

void qiro::InitializeProgramUnits()
{
    // Qt's warnings and the program's own qWarning lines belong in the log the user sends
    // with an error report, not on a standard error nobody reads.
    InstallQtMessageLog();
    registerDescriptors();
    InitializeFrameworkUnits();
    registerClasses();
    // Headless runs: every program dialog answers itself instead of waiting.
    InstallAutoAnswerFromEnvironment();
}

void qiro::FinalizeProgramUnits()
{
    ClearRegisteredClasses();
    FinalizeFrameworkUnits();
}
