/*
 * Keeps track of which office package is in use, for the whole application and for single windows,
 * and creates documents from it. One shared state holds the global provider and a chain of local
 * providers linked from newest to oldest. A kind change runs through baseSetOfficeKind, which
 * checks the installation, applies the kind and then tells the listeners; the global provider also
 * pushes it to the local ones that follow it. Local providers compare themselves with the global
 * kind again when asked, and storages carry each window's choice to and from the ini file.
 */
#include "office/ovproviders.h"

#include "base/inifile.h"

#include <QApplication>
#include <QWidget>

namespace {

const QString ovProvidersSection = QStringLiteral("OVChooserStates");

struct OvProvidersState
{
    TZOVOfficeProvider *global = nullptr;
    TZOVLocalProvider *newest = nullptr;
};

OvProvidersState &ovProvidersState()
{
    static OvProvidersState state;
    return state;
}

} // namespace

TZOVOfficeProvider *DefaultProvider()
{
    // Created on first need and kept for the life of the process.
    static TZOVDefaultProvider *provider = new TZOVDefaultProvider();
    return provider;
}

TZOVOfficeProvider *GlobalProvider()
{
    OvProvidersState &s = ovProvidersState();
    return s.global ? s.global : DefaultProvider();
}

TZOVLocalProvider *NewestLocalProvider()
{
    return ovProvidersState().newest;
}

// When the active window has no local provider, the newest one is returned even if it belongs to
// another window; the global provider is used only when no local one exists.
TZOVOfficeProvider *GetActiveOfficeProvider()
{
    TZOVLocalProvider *newest = NewestLocalProvider();
    if (QWidget *active = QApplication::activeWindow()) {
        if (newest && newest->parent() == active)
            return newest;
        // The providers have no meta-object of their own (findChild would take any child).
        for (QObject *child : active->children())
            if (auto *local = dynamic_cast<TZOVLocalProvider *>(child))
                return local;
    }
    if (newest)
        return newest;
    return GlobalProvider();
}

// ---------------------------------------------------------------- base provider

TZOVOfficeProvider::TZOVOfficeProvider(QObject *owner) : QObject(owner) {}

TZOVOfficeProvider::~TZOVOfficeProvider() = default;

// The provider's own address serves as the key, so a new handler replaces the previous one and an
// empty handler just removes it.
void TZOVOfficeProvider::SetOnKindChange(const TOVOfficeKindEvent &handler)
{
    RemoveKindListener(this);
    if (handler)
        AddKindListener(this, handler);
}

void TZOVOfficeProvider::AddKindListener(const void *key, const TOVOfficeKindEvent &handler)
{
    m_listeners.append(qMakePair(key, handler));
}

void TZOVOfficeProvider::RemoveKindListener(const void *key)
{
    for (int i = 0; i < m_listeners.size(); ++i)
        if (m_listeners.at(i).first == key) {
            // The last entry fills the gap, so the order of listeners is not kept: removing A from
            // A, B, C leaves C, B. One call removes one entry, even if a key was added twice.
            m_listeners[i] = m_listeners.last();
            m_listeners.removeLast();
            return;
        }
}

void TZOVOfficeProvider::NotifyKindChange()
{
    // The loop runs over a copy because a listener may add or remove listeners while it is being
    // called.
    const auto listeners = m_listeners;
    for (const auto &listener : listeners)
        if (listener.second)
            listener.second(this, GetOfficeKind(), GetPackage());
}

void TZOVOfficeProvider::SetOfficeKind(TOVOfficeKind kind)
{
    baseSetOfficeKind(kind);
}

void TZOVOfficeProvider::baseSetOfficeKind(TOVOfficeKind kind)
{
    if (!m_loading) {
        TOVPackage *package = TOVPackageList::Instance().GetPackageByKind(kind);
        if (!package->IsInstalled()) {
            // Without a handler a missing package throws and the old kind stays. With one, the
            // handler is told and the kind is applied all the same.
            if (!OnPackageNotInstalled)
                throw EOVOfficeError(1009, QStringLiteral("Ovelio: Package %1 not Installed.").arg(package->GetName()));
            OnPackageNotInstalled(this, kind, package);
        }
    }
    ApplyKind(kind);
    NotifyKindChange();
}

TOVSpreadSheet *TZOVOfficeProvider::CreateSpreadSheet()
{
    return TOVPackageList::Instance().CreateSpreadSheet();
}

TOVWordProcessor *TZOVOfficeProvider::CreateWordProcessor()
{
    return TOVPackageList::Instance().CreateWordProcessor();
}

TOVPackage *TZOVOfficeProvider::GetPackage()
{
    return TOVPackageList::Instance().Active();
}

TOVSpreadSheet *TZOVOfficeProvider::GetSpreadSheet()
{
    try {
        return CreateSpreadSheet();
    } catch (const EOVOfficeError &e) {
        // Only the code for a missing spreadsheet program goes to the handler, and callers must
        // then expect null; other errors, or a missing handler, let the exception through.
        if (e.Code() != 1002 || !OnSpreadSheetNotInstalled)
            throw;
        OnSpreadSheetNotInstalled(this);
        return nullptr;
    }
}

TOVWordProcessor *TZOVOfficeProvider::GetWordProcessor()
{
    try {
        return CreateWordProcessor();
    } catch (const EOVOfficeError &e) {
        if (e.Code() != 1003 || !OnWordProcessorNotInstalled)
            throw;
        OnWordProcessorNotInstalled(this);
        return nullptr;
    }
}

// ---------------------------------------------------------------- global provider

TZOVGlobalProvider::TZOVGlobalProvider(QObject *owner) : TZOVOfficeProvider(owner)
{
    OvProvidersState &s = ovProvidersState();
    if (s.global && s.global != this)
        throw EOVOfficeError(2003, QStringLiteral("Ovelio: Only one Global Provider allowed!"));
    s.global = this;
    // Local providers created before this one are taken over here; later ones add themselves in
    // their constructor.
    for (TZOVLocalProvider *local = s.newest; local; local = local->m_previous)
        m_locals.append(local);
}

TZOVGlobalProvider::~TZOVGlobalProvider()
{
    OvProvidersState &s = ovProvidersState();
    if (s.global == this)
        s.global = nullptr;
    // The provider owns the storages, so pointers obtained from GetStorage end with it.
    qDeleteAll(m_storages);
}

void TZOVGlobalProvider::ApplyKind(TOVOfficeKind kind)
{
    m_kind = kind;
    TOVPackageList::Instance().SetActiveKind(kind);
    // Each takeGlobalKind calls listeners, and a listener that creates a local provider would
    // change m_locals during the loop; hence the copy.
    const auto locals = m_locals;
    for (TZOVLocalProvider *local : locals)
        if (local->UseGlobal())
            local->takeGlobalKind(kind);
}

TOVProviderStorage *TZOVGlobalProvider::GetStorage(const QString &name)
{
    const QString lower = name.toLower();
    for (TOVProviderStorage *storage : m_storages)
        if (storage->Name() == lower)
            return storage;
    auto *storage = new TOVProviderStorage(lower);
    m_storages.append(storage);
    return storage;
}

void TZOVGlobalProvider::LoadStates(TCustomIniFile &ini)
{
    QStringList names;
    ini.ReadSection(ovProvidersSection, names);
    for (const QString &name : names) {
        auto *storage = new TOVProviderStorage(name);
        storage->Load(ini);
        m_storages.append(storage);
    }
}

void TZOVGlobalProvider::SaveStates(TCustomIniFile &ini)
{
    for (TOVProviderStorage *storage : m_storages)
        storage->Save(ini);
}

// ---------------------------------------------------------------- local provider

TZOVLocalProvider *TZOVLocalProvider::CreateForWindow(QObject *owner, TOVOfficeKind kind)
{
    auto *provider = new TZOVLocalProvider(owner);
    provider->OnPackageNotInstalled = [](TZOVOfficeProvider *, TOVOfficeKind, TOVPackage *) {};
    provider->OnSpreadSheetNotInstalled = [](TZOVOfficeProvider *) {};
    provider->OnWordProcessorNotInstalled = [](TZOVOfficeProvider *) {};
    provider->SetLoading(true);
    // Has to come before SetOfficeKind. While loading, SetOfficeKind leaves m_useGlobal as it is,
    // so a provider still following would return to the global kind at the next GetOfficeKind.
    provider->SetUseGlobal(false);
    provider->SetOfficeKind(kind);
    provider->SetLoading(false);
    return provider;
}

// The base gets no parent at first, so the search below cannot meet the new object itself, and a
// refused provider never becomes a child of the window.
TZOVLocalProvider::TZOVLocalProvider(QObject *owner) : TZOVOfficeProvider(nullptr)
{
    if (owner)
        for (QObject *child : owner->children())
            if (dynamic_cast<TZOVLocalProvider *>(child))
                throw EOVOfficeError(2004, QStringLiteral("Ovelio: Only one Local Provied allowed on a single form!"));
    setParent(owner);
    OvProvidersState &s = ovProvidersState();
    m_previous = s.newest;
    s.newest = this;
    if (auto *global = dynamic_cast<TZOVGlobalProvider *>(GlobalProvider()))
        global->m_locals.append(this);
    m_kind = GlobalProvider()->GetOfficeKind();
}

TZOVLocalProvider::~TZOVLocalProvider()
{
    OvProvidersState &s = ovProvidersState();
    if (s.newest == this) {
        s.newest = m_previous;
    } else {
        // Removes a provider from the middle of the chain: with C, B, A from newest to oldest,
        // deleting B makes C point to A.
        for (TZOVLocalProvider *p = s.newest; p; p = p->m_previous)
            if (p->m_previous == this) {
                p->m_previous = m_previous;
                break;
            }
    }
    if (auto *global = dynamic_cast<TZOVGlobalProvider *>(GlobalProvider()))
        global->m_locals.removeAll(this);
}

void TZOVLocalProvider::takeGlobalKind(TOVOfficeKind kind)
{
    // The application-wide provider has already decided about a missing package
    // (raised, or let its handler take it); a provider that follows it does not ask
    // again.
    ApplyKind(kind);
    NotifyKindChange();
}

// Catches up with a global kind that was not pushed here, for instance after another global
// provider took over. The listeners' call of GetOfficeKind comes back here, but m_kind already
// matches by then, so the recursion ends.
void TZOVLocalProvider::followGlobal()
{
    const TOVOfficeKind global = GlobalProvider()->GetOfficeKind();
    if (m_useGlobal && global != m_kind)
        takeGlobalKind(global);
}

void TZOVLocalProvider::SetUseGlobal(bool value)
{
    m_useGlobal = value;
    if (value) {
        followGlobal();
        NotifyKindChange();
    }
}

TOVOfficeKind TZOVLocalProvider::GetOfficeKind()
{
    followGlobal();
    return m_kind;
}

// Choosing a kind normally ends following the global provider; only a following provider that is
// still loading goes on following.
void TZOVLocalProvider::SetOfficeKind(TOVOfficeKind kind)
{
    if (!(Loading() && m_useGlobal))
        m_useGlobal = false;
    baseSetOfficeKind(kind);
}

TOVSpreadSheet *TZOVLocalProvider::CreateSpreadSheet()
{
    followGlobal();
    return TOVPackageList::Instance().CreateSpreadSheetByKind(m_kind);
}

TOVWordProcessor *TZOVLocalProvider::CreateWordProcessor()
{
    followGlobal();
    return TOVPackageList::Instance().CreateWordProcessorByKind(m_kind);
}

TOVPackage *TZOVLocalProvider::GetPackage()
{
    return TOVPackageList::Instance().GetPackageByKind(m_kind);
}

// ---------------------------------------------------------------- storage

void TOVProviderStorage::SetUseGlobal(bool value)
{
    m_useGlobal = value;
    m_isNew = false;
}

void TOVProviderStorage::SetKind(TOVOfficeKind kind)
{
    m_kind = kind;
    m_isNew = false;
}

void TOVProviderStorage::Load(TCustomIniFile &ini)
{
    m_isNew = false;
    const int value = ini.ReadInteger(ovProvidersSection, m_name, -1);
    const TOVOfficeKind global = GlobalProvider()->GetOfficeKind();
    // -1 stands for following the global choice; other values are positions in the package list. A
    // position without a package keeps the window independent but gives it the present global
    // kind.
    if (value == -1) {
        m_useGlobal = true;
        m_kind = global;
        return;
    }
    m_useGlobal = false;
    TOVPackage *package = TOVPackageList::Instance().GetPackage(value);
    m_kind = package ? package->GetKind() : global;
}

void TOVProviderStorage::Save(TCustomIniFile &ini)
{
    int value = -1;
    if (!m_useGlobal) {
        try {
            // A kind that is not in the list throws here and is stored as -1, which Load reads
            // back as following the global provider.
            value = TOVPackageList::Instance().IndexOfKind(m_kind);
        } catch (const EOVOfficeError &) {
            value = -1;
        }
    }
    ini.WriteInteger(ovProvidersSection, m_name, value);
}
