#pragma once
// The frame every manufacturer export and import window shares, interactively and in a
// run mode: the start button pressed 300 ms after the window shows unattended, the idle
// timer off and the panels soft-disabled while a run goes, the field checks ("%s
// required!", a folder that must exist), the job start asked up to five times a second
// apart, the wait for the job and the download of its file, the closing message or the
// 30-second countdown that closes the window with OK, and the failure texts that name the
// unit's configuration.
//
// A window derives from TUnattendedRunForm, puts its fields into MainGrid(), and fills
// ValidateRun (the checks, false to stop) and ExecuteRun (the operation; its result text).

#include "controls/zform.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

#include <functional>

class QGridLayout;
class QProgressBar;
class QTimer;
class TZButton;
class TZDateEdit;
class TZDBLookupComboBox;

class TZRpcClientDBSession;

namespace qiro::runs {

// The application session the runs call.
TZRpcClientDBSession *RunSession();

// How long a start waits before it asks again (1000 ms; tests shorten it).
int &RunRetryWaitMs();

// Runs a stored procedure of the application session with the named inputs; the
// outputs by name (null when the server gave none).
QVariantMap CallRunProcedure(const QString &name, const QList<std::pair<QString, QVariant>> &inputs,
                             const QStringList &outputs);

// The last part of a server path ("/" and "\" both separate); empty for "." and "..", so
// that a name from the server never leaves the folder it is written into.
QString LocalNameOfServerFile(const QString &serverPath);

} // namespace qiro::runs

class TUnattendedRunForm : public TZForm
{
    Q_OBJECT
public:
    TUnattendedRunForm(QWidget *owner, bool runFlag);

    bool RunFlag() const { return m_runFlag; }

    QWidget *pMain = nullptr, *pButtons = nullptr;
    TZButton *okbtn = nullptr, *cancelbtn = nullptr;
    QProgressBar *gg = nullptr;
    QTimer *startTimer = nullptr;

    // Shows the window modally; true when it closed with OK.
    bool Run();
    // The session's context that starting calls send as a document: brand, site,
    // terminal and user ("brand_id", "site_id", "terminal_id", "user_id"); more members
    // go in with JsonPut.
    static QVariant SessionDocument();
    // One run: the frame, the checks, the operation and its end.
    void okbtnClick();

    // Where the window's labels and fields go (two columns: label, field).
    QGridLayout *MainGrid() const { return m_grid; }
    // Adds a labelled row to the main grid; the label is returned.
    QWidget *AddRow(const QString &caption, QWidget *field);
    // The session's site, read-only, in a lookup of the site list.
    TZDBLookupComboBox *AddSiteRow();
    // A period row: two date edits and the "&---" button of the period dialog; the dates
    // start at the preset (0 today, 1 yesterday), typing a date forgets the preset.
    void AddDateRangeRow(const QString &caption, TZDateEdit *&from, TZDateEdit *&to, int preset);
    int DatePreset() const { return m_datePreset; }
    // A date edit's day as "yyyy-mm-dd", empty for an empty edit.
    static QString IsoDateText(TZDateEdit *edit);

protected:
    // Before the run's frame is put up: false ends the click with nothing else shown.
    virtual bool EnterRun() { return true; }
    // The checks before the operation; false stops the run (the message was shown).
    virtual bool ValidateRun() = 0;
    // The operation; its result text goes into the end message.
    virtual QString ExecuteRun() = 0;
    // The end of a run (step after the operation): the message or the countdown.
    virtual void FinishRun(const QString &result);
    // Unattended: the 30-second countdown with the text and the closing sentence; the
    // window closes with OK when it ran out.
    void CountdownAndClose(const QString &text);

    // "%s required!" with the caption when the value is empty after trimming; the focus
    // goes to the field. False when it was missing.
    bool Required(QWidget *field, const QString &value, const QString &caption);
    // "Directory "%s" does not found." when the folder does not exist.
    bool FolderExists(QWidget *field, const QString &folder);

    // Calls the method until item 0 of its answer is a job id, at most five times; the
    // cannot-start message when none came. Exceptions pass on (see Guarded).
    QString StartJob(const QString &method, const QVariantList &params, const QString &cannotStart);
    // The job id of a single start (item 0 of the answer).
    QString StartJobOnce(const QString &method, const QVariantList &params);
    // Waits for the job; when it finished, its file is downloaded into the folder and the
    // "Exportált állomány: %s" text returned. Empty otherwise.
    QString DownloadJobResult(const QString &jobId, const QString &folder);
    // Waits for the job; its status ("finished" when done) and, when asked, the server's
    // name of its result file.
    QString WaitForJob(const QString &jobId, QString *resultFile = nullptr);
    // The job's log window for the job.
    void ShowJobLog(const QString &jobId);
    // One start (no retry); unattended the job is waited for, interactively its log shows.
    void StartAndFollowJob(const QString &method, const QVariantList &params);

    // Runs the body; a failure of a server call is shown with the configuration name (for
    // an unknown interface) or with the method. False when it failed.
    bool Guarded(const QString &configName, const QString &method, const std::function<void()> &body);

    void showEvent(QShowEvent *event) override;

private:
    bool m_runFlag;
    bool m_shownOnce = false;
    int m_datePreset = 0;
    QGridLayout *m_grid = nullptr;
};

// Shows the failure of a server call of a manufacturer interface: the configuration is
// named when the server does not know the interface, else the failed call.
class Exception;
void ShowRunCallFailure(const Exception &failure, const QString &configName, const QString &method);
