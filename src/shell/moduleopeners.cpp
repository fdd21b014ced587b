/*
 * Maps names to opener routines and runs menu commands through that map. Run resolves the name of
 * a call with OpenerName, copies the opener out under the registry's mutex and calls it after the
 * lock is released. Call wraps a single routine as a command and takes the same path.
 */
#include "shell/moduleopeners.h"
#include "shell/moduleopenerlookup.h"

#include "base/langtext.h"
#include "controls/controlhooks.h"
#include "shell/shellmessages_p.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

struct Registry
{
    QMutex mutex;
    QHash<QString, TModuleOpeners::Opener> openers;
};

Registry &registry()
{
    static Registry *r = new Registry; // never destroyed: modules may unregister at exit
    return *r;
}

// ShowModal or Show without arguments counts as a plain routine name. With the arguments (Tclass,
// 5) the registry name is Tclass and the opener gets just 5.
bool isClassOpen(const TMenuCall &call)
{
    return (call.name == QLatin1String("ShowModal") || call.name == QLatin1String("Show")) &&
           !call.args.isEmpty();
}

} // namespace

void TModuleOpeners::Register(const QString &name, Opener opener)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.openers.insert(name, std::move(opener));
}

void TModuleOpeners::Unregister(const QString &name)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.openers.remove(name);
}

bool TModuleOpeners::IsRegistered(const QString &name)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    return r.openers.contains(name);
}

QString TModuleOpeners::OpenerName(const TMenuCall &call)
{
    return isClassOpen(call) ? call.args.front().toString() : call.name;
}

QString TModuleOpeners::NotAvailableText(const QStringList &)
{
    return NotAvailableMessage(QString());
}

bool TModuleOpeners::Call(QWidget *owner, const QString &name, const QVariantList &args, const QString &area)
{
    TMenuCommand command;
    command.calls.append(TMenuCall{name, args, area, name});
    return Run(owner, command);
}

bool TModuleOpeners::Run(QWidget *owner, const TMenuCommand &command)
{
    if (command.IsEmpty())
        return false;
    bool ok = true;
    bool missing = false;
    for (const TMenuCall &call : command.calls) {
        Opener opener;
        {
            Registry &r = registry();
            QMutexLocker lock(&r.mutex);
            // Taken as a copy, so an opener that is unregistered or replaced while it runs stays
            // alive. An unknown name gives an empty one.
            opener = r.openers.value(OpenerName(call));
        }
        if (!opener) {
            missing = true;
            ok = false;
            continue;
        }
        // The opener runs without the lock: it may open windows that register others.
        const QVariantList args = isClassOpen(call) ? call.args.mid(1) : call.args;
        // A false result does not stop the calls that follow.
        if (!opener(owner, args))
            ok = false;
    }
    if (missing)
        qiro::detail::ShowShellMessage(NotAvailableMessage());
    return ok;
}

TModuleOpeners::Opener FindModuleOpener(const QString &name)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    return r.openers.value(name);
}
