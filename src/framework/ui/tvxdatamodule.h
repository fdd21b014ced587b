#pragma once
// The error-report module: it owns the exception trap, keeps the user, site,
// workstation and session values every report carries, writes each report to a file
// in a private folder before delivering it (by mail, by "trevix.insert_tvx", or both)
// and deletes the file only when it was delivered; files left over are offered again
// at the next start (CheckPendingErrorReports).
//
// What it reads of the session (system parameters, the logged-in user, the own site,
// rights, the terminal profile) comes through qiro::ErrorReportServices, which the
// session layer installs; tests install their own.

#include "framework/errorreport.h"
#include "controls/zform.h"

#include <QImage>
#include <QObject>
#include <QVariant>

#include <memory>

class QAction;
class QLabel;
class QPushButton;
class TZExceptionTrap;
class TZCustomExceptionTrap;
class TZRpcClientDBSession;

namespace qiro {

class ErrorReportServices
{
public:
    virtual ~ErrorReportServices() = default;
    // `GetSysParamFlag` / `GetSysParamStr`.
    virtual bool SysParamFlag(const QString &code) const;
    virtual QString SysParamStr(const QString &code) const;
    // `CheckInterface`(name, kind) and `HasRight`(right) without a message.
    virtual bool CheckInterface(const QString &name, const QString &kind) const;
    virtual bool HasRight(const QString &right) const;
    // The application session (`GetAppSession`); by default the global session.
    virtual TZRpcClientDBSession *AppSession() const;
    // Documents of the login: the user (`id`, `guid`, `username`, `displayname`, `email`,
    // `phone`, `mobile`, `fax`), the own site (`code`, `name`, ..., `smtp_server`,
    // `smtp_port`) and the server's system data.
    virtual QVariant LoggedInUser() const;
    virtual QVariant OwnSite() const;
    virtual QVariant SystemData() const;
    virtual QString SystemLangIsoCode() const;
    virtual QString SessionBrand() const;
    // The terminal's profile on the server (`ProfileReadString` / `ProfileWriteString`).
    virtual QString ProfileReadString(const QString &section, const QString &key) const;
    virtual void ProfileWriteString(const QString &section, const QString &key, const QString &value);
    // The user's data folder (the private report folder goes under it) and the program's title.
    virtual QString DataFolder() const;
    virtual QString AppTitle() const;
};

std::shared_ptr<ErrorReportServices> CurrentErrorReportServices();
// Installs services (null: the defaults) and returns the previous ones.
std::shared_ptr<ErrorReportServices> SetErrorReportServices(std::shared_ptr<ErrorReportServices> services);

// The support mailbox of this deployment; empty until set.
QString BuiltInReportEmail();
void SetBuiltInReportEmail(const QString &address);

} // namespace qiro

class TTvxDataModule : public QObject
{
    Q_OBJECT
public:
    explicit TTvxDataModule(QObject *owner = nullptr);
    ~TTvxDataModule() override;

    static TTvxDataModule *Instance();

    TZExceptionTrap *Trap() const { return m_trap; }

    // The private folder of unsent reports, created (mode 0700) when missing.
    QString OfflineFolder() const;
    int PendingCount = 0;
    TZRpcClientDBSession *RpcSession = nullptr;
    QString ReportEmail;
    bool MailEnabled = true;
    QString ReportUrl;
    bool RpcEnabled = false;
    qiro::TvxReportValues Values;

    void SetUpErrorReports(QAction *menuItem);
    void SendPendingReports();
    void CheckPendingErrorReports();

    // The trap's events.
    void ExceptionTrapBeforeShowForm(QObject *sender);
    void ExceptionTrapSend(TZCustomExceptionTrap *sender, const QString &user, const QString &email,
                           const QString &phone, const QString &comment, const QImage *picture, QPoint errorPos,
                           QPoint panelPos);

    // Writes the report file; false (the user was told) when that fails.
    bool WriteReportFile(const QString &fileName, const qiro::TvxReport &report, const QString &comment);
    // Delivers a report through the channels that are on; true when every one delivered it.
    bool SendReport(const QString &fileName, const QString &user, const QString &email, const QString &phone,
                    const QString &comment, const QImage &picture, QPoint errorPos, QPoint panelPos,
                    const QStringList &info);
    bool CheckMailSettings();
    bool CheckReportUrl();

private:
    void errorBox(const QString &text);
    bool silent() const;
    QString pictureFile(const QImage &picture, const QString &guid) const;

    TZExceptionTrap *m_trap = nullptr;
    QString m_lastProblem;
};

// Creates the module when it does not exist; false when that failed.
bool EnsureTvxDataModule();
// A report of the user's own (no sender, no exception) when the trap is active.
void OpenErrorReport(bool interactive, bool automatic);
// The error report of a fault the user saw, with the comment and the sending window
// (a failed server job's log, for example); nothing while reports are off.
void ReportUserError(QObject *sender, const QString &comment);
void SetUpErrorReports(QAction *menuItem);
void CheckPendingErrorReports();

// The critical-error window.
class TZErrorForm : public TZForm
{
    Q_OBJECT
public:
    static constexpr int mrReport = 100;
    static constexpr int mrShowLog = 120;

    explicit TZErrorForm(QWidget *owner = nullptr);
    QLabel *lbl_message = nullptr;
    QPushButton *b_ok = nullptr;
    QPushButton *b_report = nullptr;
    QPushButton *b_showlog = nullptr;
};

// Shows the critical-error window with the message: "Report..." opens an error report,
// "Show Log..." the log viewer (signal 1000 of the core's channel).
void ShowCriticalError(const QString &message);
