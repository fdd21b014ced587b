#pragma once
// The log of the server's background jobs ("Általános háttérfolyamat eseménynapló"): the
// jobs by start interval, status, file type, file format and file name, the log of the
// current job, refreshing a running job (every 2 seconds while automatic refresh is on),
// stopping jobs, fetching a job's result file and reporting a failed job to support.
// Opened from the menu it browses all of the user's jobs; opened on a job id it follows
// that job, and in waiting mode it closes itself as soon as the job has finished or is no
// longer listed, handing back the job's status and result file.

#include "controls/zform.h"

#include <QString>

#include <functional>
#include <memory>

class QPlainTextEdit;
class QTimer;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZDBCheckComboBox;
class TZDateIntervalEdit;
class TZEdit;
class TZRpcClientDBDataset;
class TZcxGridDBTableView;

// What a job starter or a menu item opens the log with, and what it hands back.
struct TServerJobLogRequest
{
    QWidget *owner = nullptr;
    // In: the job to show (empty: none); out: the job of the current row.
    QString jobId;
    // Comma lists of file-format and file-type keys checked at opening.
    QString formatKeys, typeKeys;
    QString fileName;
    // 0: the interval the user last used; otherwise the interval type to apply.
    int intervalType = 0;
    bool longWait = false;
    // Waiting mode: the window closes itself when the job is finished or gone.
    bool waiting = false;
    // Out: the current row's status and (waiting mode) result file.
    QString status, resultFile;
};

// The server path of a job's result file: a bare name of the generic file-format runner
// lies in "expimp/output/"; a name with a folder is taken as it stands.
QString ServerJobResultPath(const QString &jobName, const QString &fileName);

class Tserver_jobs_view_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tserver_jobs_view_frm(QWidget *owner = nullptr);
    ~Tserver_jobs_view_frm() override;

    TZDateIntervalEdit *de_opendate = nullptr;
    TZDBCheckComboBox *dbc_state = nullptr;
    TZCheckBox *cb_all_state = nullptr;
    TZDBCheckComboBox *dbc_file_type = nullptr;
    TZCheckBox *cb_all_type = nullptr;
    TZDBCheckComboBox *dbc_file_format = nullptr;
    TZCheckBox *cb_all_format = nullptr;
    TZEdit *e_file_name = nullptr;
    TZButton *b_search = nullptr;
    TZButton *b_refresh = nullptr;
    TZCheckBox *cb_auto_refresh = nullptr;
    TZButton *b_report = nullptr;
    TZButton *b_fetch = nullptr;
    TZButton *b_stop = nullptr;
    TZButton *b_new_import = nullptr;
    TZButton *b_close = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPlainTextEdit *m_log = nullptr;
    QWidget *p_search = nullptr;

    TZRpcClientDBDataset *qryHistory() const { return m_history.get(); }
    QTimer *RefreshTimer() const { return m_timer; }

    // The waits before the first search of a job (10 seconds in waiting mode, 5 otherwise)
    // and the automatic refresh's interval; tests shorten them.
    static std::function<void(int ms)> &StartWait();
    static int &RefreshIntervalMs();

    // Fills the controls from the request (steps 2 to 6 of opening) and searches when a
    // job or a file name was given.
    void Prepare(TServerJobLogRequest &request);
    bool FinishedBeforeShow() const { return m_finishedBeforeShow; }

    void re_fresh();
    void refresh_item();
    void refresh_memo();
    void search_clear();
    void b_stopClick();
    void b_fetchClick();
    void b_reportClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void rowChanged();
    void armTimer();
    void fileTypesChanged();
    void saveLayout();

    std::unique_ptr<TZRpcClientDBDataset> m_history, m_item;
    std::unique_ptr<TDataSource> m_historySource;
    QTimer *m_timer = nullptr;
    QString m_jobFilter;
    bool m_loading = false;
    bool m_waiting = false;
    bool m_finishedBeforeShow = false;
    bool m_layoutSaved = false;
};

// The log for a job (or none), with file-format and file-type presets and a file name;
// the job id and status of the current row come back.
void ShowServerJobsView(QWidget *owner, QString &jobId, const QString &formatKeys, const QString &fileName,
                        const QString &typeKeys, int intervalType, bool longWait, QString &status);
// Waits for the job in the log's waiting mode; the job's id, result file and status come back.
void ShowServerJobResult(QWidget *owner, QString &jobId, QString &fileName, QString &status);
// The common body of both; the request's out fields are filled.
void OpenServerJobLog(TServerJobLogRequest &request);

// The menu's job logs by their file-type presets (the number of "Open_server_jobs_view_N").
QString ServerJobsMenuTypes(int menuNumber);

// Fills the job log's slots and menu openers.
void RegisterServerJobsView();
