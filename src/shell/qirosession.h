#pragma once
// The client's session: on connecting it builds the global data module and the
// security module, then logs the user in (token, Kerberos name or the credentials
// dialog) and loads the start-up data. The chain of steps after the login is not part
// of this version; the session stays connected without it.

#include "framework/ui/zsession.h"

class Tdata_mod;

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

    // The steps after a successful login; false when the session was given up.
    bool PostLogin();

    Tdata_mod *DataModule() const { return m_dataMod; }

    // Makes TQiroSession the session class of the client's core.
    static void Register();

private:
    Tdata_mod *m_dataMod = nullptr;
};
