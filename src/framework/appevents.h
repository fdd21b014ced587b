#pragma once
// Application-wide events for any number of receivers. The platform offers each of
// these events once; the one TZAppEventsList takes them and passes each on to every
// registered TZAppEvents component, the last registered first. The widget layer
// feeds the list from the application object (see framework/ui/zapplication.h).

#include "base/exception.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

class QEvent;

class TZAppEvents : public QObject
{
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject *sender)>;
    using TActionEvent = std::function<void(QObject *action, bool &handled)>;
    using TExceptionEvent = std::function<void(QObject *sender, const Exception &e)>;
    using TIdleEvent = std::function<void(QObject *sender, bool &done)>;
    using THelpEvent = std::function<bool(quint16 command, qintptr data, bool &callHelp)>;
    using TMessageEvent = std::function<void(QEvent *message, bool &handled)>;
    using TShowHintEvent = std::function<void(QString &hint, bool &canShow, QVariant &hintInfo)>;
    using TShortCutEvent = std::function<void(QEvent *message, bool &handled)>;

    // Registers with the process-wide list (when it exists); destruction unregisters.
    explicit TZAppEvents(QObject *owner = nullptr);
    ~TZAppEvents() override;

    // Names go through the house naming rule.
    void SetName(const QString &name);

    TNotifyEvent OnSettingsChanged;
    TNotifyEvent OnActiveControlChange;
    TNotifyEvent OnActiveFormChange;
    TActionEvent OnActionExecute;
    TActionEvent OnActionUpdate;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TExceptionEvent OnException;
    TIdleEvent OnIdle;
    THelpEvent OnHelp;
    TNotifyEvent OnHint;
    TMessageEvent OnMessage;
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;
    TShowHintEvent OnShowHint;
    TShortCutEvent OnShortCut;
};

class TZAppEventsList : public QObject
{
    Q_OBJECT

public:
    using TStandardExceptionDisplay = std::function<void(QObject *sender, const Exception &e)>;

    // The process-wide list; null before CreateInstance and after DestroyInstance.
    static TZAppEventsList *Instance();
    static void CreateInstance();
    static void DestroyInstance();

    // Registering twice keeps one entry; freed components drop out by themselves.
    void Register(TZAppEvents *component);
    void Unregister(TZAppEvents *component);
    int Count() const;
    bool Dispatching() const { return m_dispatching; }
    // Stops the event being passed on.
    void CancelDispatch() { m_dispatching = false; }

    // The dispatchers the platform side calls.
    void DoSettingsChanged();
    void DoActiveControlChange(QObject *screen);
    void DoActiveFormChange(QObject *screen);
    void DoActionExecute(QObject *action, bool &handled);
    void DoActionUpdate(QObject *action, bool &handled);
    void DoActivate(QObject *sender);
    void DoDeactivate(QObject *sender);
    // Only the most recently registered component with OnException gets it; without
    // one the standard exception display shows it.
    void DoException(QObject *sender, const Exception &e);
    void DoIdle(QObject *sender, bool &done);
    bool DoHelp(quint16 command, qintptr data, bool &callHelp);
    void DoHint(QObject *sender);
    void DoMessage(QEvent *message, bool &handled);
    void DoMinimize(QObject *sender);
    void DoRestore(QObject *sender);
    void DoShowHint(QString &hint, bool &canShow, QVariant &hintInfo);
    void DoShortCut(QEvent *message, bool &handled);

    // The status hint of the control under the mouse; a new one is passed on as OnHint.
    QString Hint() const { return m_hint; }
    void SetHint(const QString &hint);

    // The previous screen handlers run after the registered components.
    void SetPreviousActiveControlChange(TZAppEvents::TNotifyEvent handler);
    void SetPreviousActiveFormChange(TZAppEvents::TNotifyEvent handler);

    // An exception that nothing else caught: to the list when it exists, else to the
    // standard exception display.
    static void HandleException(QObject *sender, const Exception &e);
    // The server's words of a refusal by one of its rules (told as a warning, not as a
    // fault); empty for any other error.
    static QString ServerRefusalOf(const Exception &e);
    // Runs the work; an exception of the program it throws is handled as above, so that a
    // refused action tells the user and the window goes on.
    static void Run(QObject *sender, const std::function<void()> &work);
    // The standard display; by default the base library's error message box.
    static void SetStandardExceptionDisplay(TStandardExceptionDisplay display);
    // What shows the words of a server's refusal no window caught; empty: a warning box.
    using TRefusalDisplay = std::function<void(QObject *sender, const QString &words)>;
    static void SetRefusalDisplay(TRefusalDisplay display);
    static void ShowStandardException(QObject *sender, const Exception &e);

private:
    TZAppEventsList();
    ~TZAppEventsList() override;

    // Calls visit for each live component, last registered first, until visit
    // returns false or the dispatch is cancelled. True when it ran to the end.
    bool Dispatch(const std::function<bool(TZAppEvents *component)> &visit);

    QList<QPointer<TZAppEvents>> m_components;
    QString m_hint;
    bool m_dispatching = false;
    TZAppEvents::TNotifyEvent m_previousActiveControlChange;
    TZAppEvents::TNotifyEvent m_previousActiveFormChange;
};

// Stops the event that is being passed on: the components not yet reached do not get it.
void CancelAppEventsDispatch();
