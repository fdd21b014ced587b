#pragma once
// The server's import of the manufacturer's EDIFACT master-data files: the files of a
// local folder go to the server's file store, the server's import job is started for
// the chosen file types and followed (state, log lines, file progress) until it ends.
// The same window shows a job that already ran or runs, and runs unattended in the
// EDIFACT run modes.

#include "controls/zform.h"
#include "exchange/common/exchangeservices.h"

#include <QPointer>

class QLabel;
class QProgressBar;
class QTimer;
class QWidget;
class TGroupButton;
class TZButton;
class TZCheckBox;
class TZCustomNumEdit;
class TZDirectoryEdit;
class TZEdit;
class TZGroupBox;
class TZMemo;
class TZRadioGroup;

namespace qiro::exchange {
class TJobFollower;
}

// The bits of the kind masks of the callers and run modes.
enum TEdifactKindBit : int
{
    ekPartsAmendment = 1,
    ekPartsFull = 2,
    ekLabour = 4,
    ekFcj = 8,
    ekPartsBilling = 16,
    ekVista = 32,
    ekVehicleBilling = 64,
};

class Tedifact_importer_s_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tedifact_importer_s_frm(QWidget *owner);
    ~Tedifact_importer_s_frm() override;

    TZGroupBox *gb_types = nullptr;
    TZCheckBox *cb_partsmaster = nullptr, *cb_labourmaster = nullptr, *cb_fcjmaster = nullptr,
               *cb_parts_billing_data = nullptr, *cb_vistaodt = nullptr, *cb_vehicle_billing_data = nullptr,
               *cb_emp = nullptr, *cbAll_language = nullptr, *chk_do_not_delete_local_files_after_upload_to_server = nullptr;
    TZRadioGroup *rg_parts = nullptr;
    QLabel *l_input = nullptr;
    TZDirectoryEdit *eInputFileDir = nullptr;
    QWidget *p_currency = nullptr, *p_progress = nullptr;
    TZEdit *e_curr = nullptr;
    TZCustomNumEdit *ne_rate = nullptr;
    TZButton *bDownloadFromServer = nullptr, *bNewImport = nullptr, *bBreak = nullptr, *bClose = nullptr;
    QLabel *labelEdiname = nullptr, *labelStatus = nullptr, *l_close = nullptr;
    QProgressBar *filegauge = nullptr;
    TZMemo *memoError = nullptr;
    QTimer *timerElapsedTime = nullptr;

    // The opening steps: folder, masks, rights, the boxes ticked.
    void Setup(const TEdifactServerImport &request);
    QString JobId() const { return m_jobId; }
    QString JobStatus() const { return m_status; }

    void bNewImportClick();
    void bBreakClick();
    void bCloseClick();
    void bDownloadFromServerClick();
    // Every way of closing keeps the folder for the next run.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    QList<TZCheckBox *> typeBoxes() const;
    void partsClick();
    void labourFcjClick();
    void empClick();
    void currencyRule();
    bool conversion();
    bool upload();
    void showStatus(const QString &status);
    void follow();
    void addLogLine(const QString &line);
    void writeFolderSetting();

    QString m_jobId, m_status, m_settingsKey;
    int m_enabledMask = 0;
    bool m_unattended = false, m_stopAsked = false, m_closing = false, m_following = false;
    bool m_shownOnce = false, m_folderWritten = false;
    // The type boxes the masks and the rights left enabled at opening.
    QList<TZCheckBox *> m_allowed;
    QPointer<qiro::exchange::TJobFollower> m_follower;
};

// The window modally; returns when it closed.
void ShowEdifactServerImport(const TEdifactServerImport &request);
// A job of the server jobs window: every kind enabled, none ticked.
void ShowEdifactServerJob(QWidget *owner, const QString &jobId);
// The wait between starting a job and following it (3 seconds; tests shorten it).
int &EdifactServerImportStartWaitMs();
