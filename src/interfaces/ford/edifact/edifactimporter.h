#pragma once
// The workstation's import of the manufacturer's transactional EDIFACT files (parts
// billing, vehicle billing, REACT SR, VISTA): folder, the program and data logs, the
// families to read, the run's counters and its report; and the price files of the older
// parts system. The families themselves are read by the EDI translator's import run,
// which fills TEdifactImportFamilies::RunSlot.

#include "controls/zform.h"

#include <QStringList>

#include <functional>

class QLabel;
class QProgressBar;
class QTimer;
class TZButton;
class TZCheckBox;
class TZDateEdit;
class TZDirectoryEdit;
class TZEdit;
class TZFilenameEdit;
class TZGroupBox;
class TZMemo;

enum class TEdifactFamily
{
    PartsBilling,
    VehicleBilling,
    ReactSr,
    Vista
};

// The totals of a family's run, as the report shows them.
struct TEdifactFamilyTotals
{
    int processed = 0, inserted = 0, skipped = 0, bad = 0, unknown = 0;
    // The files (or their interchanges) not imported, each with its reason.
    QStringList refused;
};

class Tedifact_importer_frm;

class TEdifactImportFamilies
{
public:
    // Reads the family's files of the window's folder (the import run fills the slot; an
    // empty slot says "This function is not available in this version.").
    using RunFn = std::function<void(Tedifact_importer_frm &, TEdifactFamily, TEdifactFamilyTotals &)>;
    static RunFn &RunSlot();
    static void Run(Tedifact_importer_frm &window, TEdifactFamily family, TEdifactFamilyTotals &totals);
};

class Tedifact_importer_frm : public TZForm
{
    Q_OBJECT
public:
    Tedifact_importer_frm(QWidget *owner, int enabledMask, int checkedMask, const QString &settingsKey,
                          const QString &inputFolder);
    ~Tedifact_importer_frm() override;

    TZDirectoryEdit *eInputFileDir = nullptr;
    TZFilenameEdit *eLogFilePath = nullptr, *eUserLogFilePath = nullptr;
    TZGroupBox *gb_file_types = nullptr, *grp_autofmh = nullptr;
    TZCheckBox *cb_parts_billing_data = nullptr, *cb_vehicle_billing_data = nullptr, *cb_reactsr = nullptr,
               *cb_vistaodt = nullptr;
    QLabel *labelEdiname = nullptr, *labelFileDate = nullptr, *labelPhase = nullptr, *labelRecordCount = nullptr,
           *labelProcessedRecord = nullptr, *labelSkippedRecord = nullptr, *labelInsertedRecord = nullptr,
           *labelErrorRecord = nullptr, *labelElapsedTime = nullptr;
    QProgressBar *ProgressBar = nullptr;
    TZMemo *memoError = nullptr;
    TZButton *bNewImport = nullptr, *bBreak = nullptr, *bClose = nullptr, *b_impstatus = nullptr,
             *fmh_autorun = nullptr;
    TZEdit *ZEdit1 = nullptr;
    TZDateEdit *ZDateEdit1 = nullptr;
    QTimer *timerElapsedTime = nullptr;
    // The language of the session when the window was shown (-1 before): the records
    // name their texts' language by it.
    int LanguageIndex = -1;

    void bNewImportClick();
    void bBreakClick();
    void fmh_autorunClick();
    void eInputFileDirExit();
    // The log paths as typed, without their quotes.
    QString ProgramLogPath() const;
    QString DataLogPath() const;
    // Appends "time + text" lines to the program log.
    void LogLines(const QStringList &texts);
    // While a family runs every control but Abort is disabled and the elapsed time runs.
    void SetImportControlsEnabled(bool enabled);
    void timerElapsedTimeTimer();
    // The abort request of the run is the EDIFACT reader's flag, which the translator's
    // scans set too.
    bool AbortRequested() const;
    void SetAbortRequested(bool value);

protected:
    void showEvent(QShowEvent *event) override;

public:
    void done(int result) override;

private:
    bool writeBlock(const QString &path, bool start);

    int m_enabledMask, m_checkedMask;
    QString m_settingsKey;
    bool m_shownOnce = false, m_exportRunning = false;
    qint64 m_familyStartMs = 0;
    // The controls that were enabled before a family ran (masks and rights stay as they were).
    QList<QWidget *> m_wereEnabled;
};

// The window modally over the active window.
void OpenEdifactImporter(int enabledMask, int checkedMask, const QString &settingsKey, const QString &inputFolder);
// The window of the import run (null while none is open).
Tedifact_importer_frm *CurrentEdifactImporter();
