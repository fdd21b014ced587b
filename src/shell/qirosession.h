#pragma once
// The client's session: on connecting it builds the global data modules and the main
// window, then logs the user in (token, Kerberos name or the credentials dialog) and
// runs the post-login chain of named steps; a user change inside the session runs
// the chain again on the same window.

#include "framework/ui/zsession.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class TMainForm;
class TShared_Data_Mod;
class Tbase_datas_modul;
class Tdata_mod;

QIRO_DECLARE_LOGGED_EXCEPTION(EQiroSessionError, EZSessionError)

class TQiroSession : public TZApplicationSession
{
    Q_OBJECT

public:
    TQiroSession(const QString &serverUrl, TZApplicationCore *core);
    ~TQiroSession() override;

    void InitSession() override;
    void Login() override;
    void FinalizeSession() override;
    void DestroySession() override;
    void PollSessionOpened(TZApplicationSession *poll) override;

    // The post-login chain; false when the session was given up.
    bool PostLogin();
    // The chain again after a change of user (the progress stays interactive).
    bool RunUserChange();

    Tdata_mod *DataModule() const { return m_dataMod; }
    TMainForm *MainWindowForm() const { return m_mainForm; }

    // Module windows the session keeps for reuse, found by their object names. A window
    // destroyed elsewhere drops out of the list.
    // The first kept window whose object name equals the name (case-sensitive), or null.
    QWidget *FindForm(const QString &name) const;
    // Keeps the window and returns it.
    QWidget *AddForm(QWidget *form);
    // Frees the kept window of that name and drops it; nothing when there is none.
    void RemoveForm(const QString &name);
    // The session of the program's core, null when none is open.
    static TQiroSession *Current();
    // Closes every shown kept window (queued, like a close request).
    void CloseModuleForms();
    // Frees every kept window.
    void ClearForms();

    // Makes TQiroSession the session class of the client's core.
    static void Register();

    // The exit code a run mode asked for (-1: none); the program ends with it.
    static int RunModeExitCode();

    // Work a later area does while the server session is still connected at its end
    // (closing an outside session it opened); one entry per name, run in name order. It
    // must not raise and must not wait for the user.
    static void BeforeSessionEnds(const QString &name, std::function<void()> work);
    // Runs that work (the session's end does, while still connected).
    static void RunBeforeSessionEnds();

private:
    bool runStep(const char *name, int textId, const char *defaultText);

    TShared_Data_Mod *m_sharedDataMod = nullptr;
    Tdata_mod *m_dataMod = nullptr;
    TMainForm *m_mainForm = nullptr;
    Tbase_datas_modul *m_baseDatas = nullptr;
    QList<QPointer<QWidget>> m_moduleForms;
};
