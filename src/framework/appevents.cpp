#include "framework/appevents.h"

#include "base/componentname.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "base/serverrefusal.h"

#include <QCoreApplication>

namespace {
TZAppEventsList *g_list = nullptr;
TZAppEventsList::TStandardExceptionDisplay g_standardDisplay;
TZAppEventsList::TRefusalDisplay g_refusalDisplay;

// Sets the dispatching flag for one event and clears it again, also after an error. An
// event passed on while another one is (a window message of a dialog that a handler
// opened) leaves the flag of the outer one as it found it.
class DispatchGuard
{
public:
    explicit DispatchGuard(bool &flag) : m_flag(flag), m_outer(flag) { m_flag = true; }
    ~DispatchGuard() { m_flag = m_outer; }
    DispatchGuard(const DispatchGuard &) = delete;
    DispatchGuard &operator=(const DispatchGuard &) = delete;

private:
    bool &m_flag;
    const bool m_outer;
};
} // namespace

TZAppEvents::TZAppEvents(QObject *owner) : QObject(owner)
{
    if (TZAppEventsList *list = TZAppEventsList::Instance())
        list->Register(this);
}

TZAppEvents::~TZAppEvents()
{
    if (TZAppEventsList *list = TZAppEventsList::Instance())
        list->Unregister(this);
}

void TZAppEvents::SetName(const QString &name)
{
    setObjectName(MakeComponentName(this, name));
}

TZAppEventsList::TZAppEventsList() = default;
TZAppEventsList::~TZAppEventsList() = default;

TZAppEventsList *TZAppEventsList::Instance()
{
    return g_list;
}

void TZAppEventsList::CreateInstance()
{
    if (!g_list)
        g_list = new TZAppEventsList;
}

void TZAppEventsList::DestroyInstance()
{
    delete g_list;
    g_list = nullptr;
}

void TZAppEventsList::Register(TZAppEvents *component)
{
    if (!component)
        return;
    for (const QPointer<TZAppEvents> &entry : std::as_const(m_components))
        if (entry == component)
            return;
    m_components.append(component);
}

void TZAppEventsList::Unregister(TZAppEvents *component)
{
    m_components.removeIf(
        [component](const QPointer<TZAppEvents> &entry) { return entry.isNull() || entry == component; });
}

int TZAppEventsList::Count() const
{
    int count = 0;
    for (const QPointer<TZAppEvents> &entry : m_components)
        if (!entry.isNull())
            ++count;
    return count;
}

bool TZAppEventsList::Dispatch(const std::function<bool(TZAppEvents *component)> &visit)
{
    DispatchGuard guard(m_dispatching);
    // A copy: a handler may register or free components while the event is passed on.
    const QList<QPointer<TZAppEvents>> components = m_components;
    for (auto it = components.crbegin(); it != components.crend(); ++it) {
        TZAppEvents *component = it->data();
        if (!component)
            continue;
        if (!visit(component))
            return false;
        if (!m_dispatching)
            return false;
    }
    return true;
}

void TZAppEventsList::DoSettingsChanged()
{
    Dispatch([this](TZAppEvents *c) {
        if (c->OnSettingsChanged)
            c->OnSettingsChanged(this);
        return true;
    });
}

void TZAppEventsList::DoActiveControlChange(QObject *screen)
{
    Dispatch([screen](TZAppEvents *c) {
        if (c->OnActiveControlChange)
            c->OnActiveControlChange(screen);
        return true;
    });
    if (m_previousActiveControlChange)
        m_previousActiveControlChange(screen);
}

void TZAppEventsList::DoActiveFormChange(QObject *screen)
{
    Dispatch([screen](TZAppEvents *c) {
        if (c->OnActiveFormChange)
            c->OnActiveFormChange(screen);
        return true;
    });
    if (m_previousActiveFormChange)
        m_previousActiveFormChange(screen);
}

void TZAppEventsList::DoActionExecute(QObject *action, bool &handled)
{
    Dispatch([&](TZAppEvents *c) {
        if (c->OnActionExecute)
            c->OnActionExecute(action, handled);
        return true;
    });
}

void TZAppEventsList::DoActionUpdate(QObject *action, bool &handled)
{
    Dispatch([&](TZAppEvents *c) {
        if (c->OnActionUpdate)
            c->OnActionUpdate(action, handled);
        return true;
    });
}

void TZAppEventsList::DoActivate(QObject *sender)
{
    Dispatch([sender](TZAppEvents *c) {
        if (c->OnActivate)
            c->OnActivate(sender);
        return true;
    });
}

void TZAppEventsList::DoDeactivate(QObject *sender)
{
    Dispatch([sender](TZAppEvents *c) {
        if (c->OnDeactivate)
            c->OnDeactivate(sender);
        return true;
    });
}

void TZAppEventsList::DoException(QObject *sender, const Exception &e)
{
    bool received = false;
    Dispatch([&](TZAppEvents *c) {
        if (!c->OnException)
            return true;
        received = true;
        c->OnException(sender, e);
        return false;
    });
    if (!received)
        ShowStandardException(sender, e);
}

void TZAppEventsList::DoIdle(QObject *sender, bool &done)
{
    Dispatch([&](TZAppEvents *c) {
        if (c->OnIdle)
            c->OnIdle(sender, done);
        return true;
    });
}

bool TZAppEventsList::DoHelp(quint16 command, qintptr data, bool &callHelp)
{
    bool result = false;
    Dispatch([&](TZAppEvents *c) {
        if (c->OnHelp && c->OnHelp(command, data, callHelp)) {
            result = true;
            return false;
        }
        return true;
    });
    return result;
}

void TZAppEventsList::DoHint(QObject *sender)
{
    Dispatch([sender](TZAppEvents *c) {
        if (c->OnHint)
            c->OnHint(sender);
        return true;
    });
}

void TZAppEventsList::SetHint(const QString &hint)
{
    if (hint == m_hint)
        return;
    m_hint = hint;
    // The application's hint changed: the application is the sender.
    DoHint(QCoreApplication::instance());
}

void TZAppEventsList::DoMessage(QEvent *message, bool &handled)
{
    Dispatch([&](TZAppEvents *c) {
        if (c->OnMessage)
            c->OnMessage(message, handled);
        return true;
    });
}

void TZAppEventsList::DoMinimize(QObject *sender)
{
    Dispatch([sender](TZAppEvents *c) {
        if (c->OnMinimize)
            c->OnMinimize(sender);
        return true;
    });
}

void TZAppEventsList::DoRestore(QObject *sender)
{
    Dispatch([sender](TZAppEvents *c) {
        if (c->OnRestore)
            c->OnRestore(sender);
        return true;
    });
}

void TZAppEventsList::DoShowHint(QString &hint, bool &canShow, QVariant &hintInfo)
{
    Dispatch([&](TZAppEvents *c) {
        if (c->OnShowHint)
            c->OnShowHint(hint, canShow, hintInfo);
        return true;
    });
}

void TZAppEventsList::DoShortCut(QEvent *message, bool &handled)
{
    Dispatch([&](TZAppEvents *c) {
        if (c->OnShortCut)
            c->OnShortCut(message, handled);
        return true;
    });
}

void TZAppEventsList::SetPreviousActiveControlChange(TZAppEvents::TNotifyEvent handler)
{
    m_previousActiveControlChange = std::move(handler);
}

void TZAppEventsList::SetPreviousActiveFormChange(TZAppEvents::TNotifyEvent handler)
{
    m_previousActiveFormChange = std::move(handler);
}

void TZAppEventsList::Run(QObject *sender, const std::function<void()> &work)
{
    try {
        work();
    } catch (const Exception &e) {
        HandleException(sender, e);
    }
}

QString TZAppEventsList::ServerRefusalOf(const Exception &e)
{
    const auto *refused = dynamic_cast<const EZClientDBError *>(&e);
    if (!refused)
        return QString();
    const int code = refused->ErrorCode() != 0 ? refused->ErrorCode() : qiro::OraCodeOf(refused->Message());
    if (!qiro::IsServerRuleCode(code))
        return QString();
    // The server's refusal of a door (a right missing, a record of another site) says why in
    // its message itself, without an ORA line.
    if (refused->ServerClass() == QLatin1String("SecurityError") &&
        !refused->Message().contains(QStringLiteral("ORA") + QString::number(code)))
        return qiro::HideSecretValues(refused->Message().trimmed());
    return qiro::ServerRefusalWords(refused->Message(), code);
}

void TZAppEventsList::HandleException(QObject *sender, const Exception &e)
{
    // A rule of the server's that the user's input broke is told in the server's words as
    // a warning, wherever it was not caught: it is no fault of the program to report.
    if (const QString words = ServerRefusalOf(e); !words.isEmpty()) {
        if (g_refusalDisplay)
            g_refusalDisplay(sender, words);
        else
            qiro::ShowBaseMessage(qiro::MessageBoxKind::Warning, words);
        return;
    }
    if (g_list)
        g_list->DoException(sender, e);
    else
        ShowStandardException(sender, e);
}

void TZAppEventsList::SetRefusalDisplay(TRefusalDisplay display)
{
    g_refusalDisplay = std::move(display);
}

void TZAppEventsList::SetStandardExceptionDisplay(TStandardExceptionDisplay display)
{
    g_standardDisplay = std::move(display);
}

void TZAppEventsList::ShowStandardException(QObject *sender, const Exception &e)
{
    if (g_standardDisplay)
        g_standardDisplay(sender, e);
    else
        qiro::ShowBaseMessage(qiro::MessageBoxKind::Error, e.Message());
}

void CancelAppEventsDispatch()
{
    if (TZAppEventsList *list = TZAppEventsList::Instance())
        list->CancelDispatch();
}
