#pragma once
// The security module as far as logging in needs it: password and quick-code
// authentication, password change, and the checks of an authentication token and a
// Kerberos user name given at start. The session decides the login order; these
// routines only ask the server and show what went wrong.
//
// Passwords pass through here on their way to the server and are never logged. The
// session must call qiro::ClearIdentityRecords() at logout, which empties the login
// record with its password.

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class TZGlobalData;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;
class TZRpcClientDBStoredProc;

class TdmSecurity : public QObject
{
    Q_OBJECT
public:
    explicit TdmSecurity(QObject *owner = nullptr);
    ~TdmSecurity() override;

    TZGlobalData *GlobalData() const { return m_globalData; }
    void SetGlobalData(TZGlobalData *globalData) { m_globalData = globalData; }
    TZRpcClientDBSession *Session() const;
    // Binds the query and stored-procedure components to the session as well.
    void SetSession(TZRpcClientDBSession *session);

    int SecurityLanguageId() const { return m_languageId; }
    QString SecurityLanguage() const { return m_language; }
    // The security language the manager's names are read in: its id from zsm_language
    // (0 for a short name the table does not hold).
    void SetSecurityLanguage(const QString &shortName);
    // A new GUID from the server, for a new user or user group.
    QString NewGuid();

    TZRpcClientDBQuery *Query() const { return m_query.get(); }
    TZRpcClientDBStoredProc *StoredProc() const { return m_storedProc.get(); }

    // True when the server accepts the user (quick: a two-character code and its PIN).
    // Without a session, the module's. Every failure has been shown when it returns.
    bool Authenticate(const QString &userName, const QString &password, bool quick,
                      TZRpcClientDBSession *session = nullptr);
    // True when the server changed the password; the login record follows when it is
    // the logged-in user's.
    bool ChangePassword(const QString &userName, const QString &oldPassword, TZRpcClientDBSession *session,
                        const QString &newPassword);

private:
    TZRpcClientDBSession *sessionOr(TZRpcClientDBSession *session) const;

    TZGlobalData *m_globalData = nullptr;
    QPointer<QObject> m_session; // the session; cleared when it goes
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TZRpcClientDBStoredProc> m_storedProc;
    int m_languageId = 1;
    QString m_language = QStringLiteral("HU");
};

// The module of the session, or nullptr before CreateSecurityModule.
TdmSecurity *dmSecurity();
// Creates the module, owned by the session, when there is none yet, and sets its
// global data and session.
void CreateSecurityModule(TZGlobalData *globalData, TZRpcClientDBSession *session);

// Login by the authentication token and run mode of the command line; true when the
// server logged the session in. The second form is given the values.
bool CheckTokenLogin();
bool CheckTokenLogin(const QString &token, const QString &runMode);
// Login by the Kerberos user name of the module's session; true when the server
// logged the session in.
bool CheckKerberosLogin();

// The operating-system kind of the last CheckOsVersion.
int OsKind();
// Shows the start-up warning when the operating system is not a supported one.
void CheckOsVersion();
