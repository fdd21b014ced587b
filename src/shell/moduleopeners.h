#pragma once
// The process-wide registry of the routines the main menu runs. Each module registers
// its opening routines under the names the menu data uses ("Open_pnez",
// "ShowCustomerRegister"); a window class that the menu opens by class alone
// (ShowModal(Tclass), Show(Tclass)) is registered under the class name. The main
// window's own commands (mi_connectClick, LockWindow ...) are registered the same way.
//
// Running a command whose routine nobody registered shows "This function is not
// available in this version." with the owning area on a second line, e.g. "(parts)".

#include "shell/menudefinition.h"

#include <QString>
#include <QVariantList>
#include <functional>

class QWidget;

class TModuleOpeners
{
public:
    // owner: the window the routine opens its window over (the main window); args:
    // the literal arguments of the menu data (none for a class opened by ShowModal or
    // Show). Returns the routine's success.
    using Opener = std::function<bool(QWidget *owner, const QVariantList &args)>;

    // A second registration under the same name replaces the first.
    static void Register(const QString &name, Opener opener);
    static void Unregister(const QString &name);
    static bool IsRegistered(const QString &name);

    // The registry name of a call: the class for ShowModal(Tclass) and Show(Tclass),
    // else the routine's name.
    static QString OpenerName(const TMenuCall &call);

    // Runs every call of command in order (several when the data joins them with
    // " + "). Calls nobody registered are skipped and, after the others ran, one
    // message names their areas. True when every call was registered and returned
    // true; false for an empty command (nothing to run, nothing shown). Errors of an
    // opener pass through.
    static bool Run(QWidget *owner, const TMenuCommand &command);
    // Runs the one routine name of area with args, as Run does: a window of an earlier
    // area opens a later area's window this way ("ShowMixedLog" of the admin area).
    static bool Call(QWidget *owner, const QString &name, const QVariantList &args, const QString &area);

    // The text for a function of these areas that is not available. The areas are the
    // program's own names and are not shown; a message for a command the user gave
    // names the command's caption instead (NotAvailableMessage).
    static QString NotAvailableText(const QStringList &areas);
};
