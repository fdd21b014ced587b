#pragma once
// "GWE importálás": the manufacturer's warranty statement files of a folder are cut into
// single statements, the statements not stored yet are read after the user confirms
// them and their repairs are written to the server, one row at a time; errors go to the
// run's log file. The input files are never changed.

#include "controls/zform.h"

#include <functional>

class QLabel;
class QProgressBar;
class QTimer;
class TZButton;
class TZDirectoryEdit;
class TZFilenameEdit;
class TZMemo;

namespace qiro::ford {

// The run of a folder: true when the user confirmed at least one statement.
bool RunGweImport(const QString &folder, const QString &kind, const QString &logFile,
                  const std::function<void(const QString &)> &phase = {});
// The files of the folder that are statement files of the kind, by full name.
void ListGweStatementFiles(const QString &folder, const QString &kind, QStringList &files);
// Cuts a file into single statements in the temporary folder; false when it cannot.
bool SplitGweStatementFile(const QString &fileName, QStringList &parts);
// Renames the parts after their statement numbers and drops those already stored.
void NameGweStatementParts(QStringList &parts, const QString &kind);
bool IsGweStatementStored(const QString &statementNo);
// Every row of the repair tables through the server's procedure; failures are logged.
void WriteGweRepairsToDatabase();
// Counts and logs an error; showing it also ends the program.
void LogGweError(const std::exception &error, bool writeLog, bool showAndEnd);
void AppendGweLogLine(const QString &fileName, const QString &line);

} // namespace qiro::ford

class Tford_gwe_import_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tford_gwe_import_frm(QWidget *owner);
    ~Tford_gwe_import_frm() override;

    TZDirectoryEdit *deInputFileDir = nullptr;
    TZFilenameEdit *feLogFilePath = nullptr;
    QLabel *l_processed_phase = nullptr, *l_elapsed_time = nullptr, *l_processed_line = nullptr,
           *l_error_count = nullptr;
    QProgressBar *ProgressBar = nullptr;
    TZMemo *memoError = nullptr;
    TZButton *bNewImport = nullptr, *bBreak = nullptr, *b_impstatus = nullptr, *bClose = nullptr;
    QTimer *timerElapsedTime = nullptr;

    void bNewImportClick();
    void deInputFileDirExit();
    void timerElapsedTimeTimer();
    // While running every edit and button but the break button is disabled.
    void SetRunning(bool running);

    void done(int result) override;

private:
    qint64 m_startTicks = 0;
};

void ShowGweImport();
