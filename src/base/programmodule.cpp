/*
 * Finds shared modules in a short list of folders, opens them on demand and resolves functions in
 * them by name. ProgramModuleFunction() looks in a map guarded by one mutex, calls openModule() on
 * a miss and stores the outcome. ProgramModulePresent() just checks for files and touches neither
 * the map nor the lock.
 */
#include "base/programmodule.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <map>
#include <memory>
#include <mutex>

namespace {

struct LoadedModule
{
    std::unique_ptr<QLibrary> library; // null when it could not be opened
    QString error;
};

std::mutex &moduleMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Opened (or failed) modules by name; never unloaded: their code may back live widgets.
std::map<QString, LoadedModule> &loadedModules()
{
    // Never deleted, so the entries stay usable while other static objects are destroyed at exit.
    static auto *modules = new std::map<QString, LoadedModule>;
    return *modules;
}

LoadedModule openModule(const QString &name, ProgramModuleSymbols symbols)
{
    LoadedModule result;
    QStringList failures;
    const QString file = QStringLiteral("lib%1.so").arg(name);
    for (const QString &folder : ProgramModuleFolders()) {
        const QString path = QDir(folder).filePath(file);
        if (!QFileInfo::exists(path)) {
            failures << QStringLiteral("%1: not found").arg(QDir::toNativeSeparators(path));
            continue;
        }
        auto library = std::make_unique<QLibrary>(path);
        // The hint has to be set before load() to have an effect.
        if (symbols == ProgramModuleSymbols::Shared)
            library->setLoadHints(QLibrary::ExportExternalSymbolsHint);
        if (library->load()) {
            result.library = std::move(library);
            return result;
        }
        // A file that exists but fails to load does not end the search; the next folder is tried.
        failures << library->errorString();
    }
    result.error =
        QStringLiteral("The module %1 cannot be loaded (%2).").arg(file, failures.join(QStringLiteral("; ")));
    return result;
}

} // namespace

QStringList ProgramModuleFolders()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (program.isEmpty())
        return {};
    const QDir folder = QFileInfo(program).absoluteDir();
    // A program in /build/src/app gives /build/src/app and /build/modules.
    return {folder.absolutePath(), QDir::cleanPath(folder.absoluteFilePath(QStringLiteral("../../modules")))};
}

bool ProgramModulePresent(const QString &name, QString *missing)
{
    const QString file = QStringLiteral("lib%1.so").arg(name);
    QStringList tried;
    for (const QString &folder : ProgramModuleFolders()) {
        const QString path = QDir(folder).filePath(file);
        if (QFileInfo::exists(path))
            return true;
        tried << QDir::toNativeSeparators(path);
    }
    if (missing)
        *missing = tried.join(QStringLiteral(", "));
    return false;
}

void *ProgramModuleFunction(const QString &name, const char *function, QString *error, ProgramModuleSymbols symbols)
{
    // Held while a module loads, so code that runs during loading must not call this function.
    std::lock_guard lock(moduleMutex());
    auto it = loadedModules().find(name);
    // A failed open is stored too, so a file added later is not noticed by this process. For the
    // same reason `symbols` counts only in the first call for a name.
    if (it == loadedModules().end())
        it = loadedModules().emplace(name, openModule(name, symbols)).first;
    if (!it->second.library) {
        if (error)
            *error = it->second.error;
        return nullptr;
    }
    void *found = reinterpret_cast<void *>(it->second.library->resolve(function));
    if (!found && error)
        *error =
            QStringLiteral("The module %1 has no function %2.")
                .arg(QFileInfo(it->second.library->fileName()).fileName(), QString::fromLatin1(function));
    return found;
}
