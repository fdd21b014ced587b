/*
 * Runs the import from folder to server and holds the window that starts it. RunGweImport picks
 * the matching files, cuts them into temporary parts, lets ReadGweStatementFile fill the in-memory
 * repair tables and hands these to WriteGweRepairsToDatabase once the files are read. The
 * counters, the log file name and the current reading position sit in the one state object behind
 * GweReader, so LogGweError can tell where a failure happened without being passed the place. The
 * tables must be defined and the log file name set before the first part is read. A reading error
 * travels as TGweRunEnded up to the window, which then closes itself.
 */
#include "interfaces/ford/gwe/gweimport.h"

#include "base/clock.h"
#include "base/cp1250.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "framework/textfile.h"
#include "framework/ui/globaldata.h"
#include "interfaces/ford/common/fordimportframe.h"
#include "interfaces/ford/gwe/gwestatement.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/servercopy.h"
#include "serviceadmin/warranty/gweexport.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace qiro::ford {

namespace {

const QString GweImportCrlf = QStringLiteral("\r\n");

QString gwiText(int id, const char *text)
{
    // The literals are UTF-8 because some of the captions hold accented letters; the id selects
    // the text in GetLangText.
    return GetLangText(id, QString::fromUtf8(text));
}

// A statement that failed to read ends the run where it stands.
struct TGweRunEnded
{
};

// What the run shows of its phases, and the plain waits that let a user read them.
struct TGwePhase
{
    // A reference to the caller's callback, so this object must not outlive the phase argument of
    // RunGweImport.
    const std::function<void(const QString &)> &show;
    void operator()(const QString &text, int pauseMs) const
    {
        // The callback is optional and an empty std::function would throw when called.
        if (show)
            show(text);
        // Blocks the calling thread for the whole pause, with or without a callback; 0 means no
        // wait.
        QThread::msleep(ulong(pauseMs));
    }
};

QString stamp()
{
    return qiro::ClockNow().toString(QStringLiteral("yyyy.dd.MM HH:mm:ss - "));
}

QString errorText(const std::exception &error)
{
    // The program's own exceptions carry a class name and a Unicode message. Other standard
    // exceptions come out under the plain name "Exception", with what() decoded from the local
    // 8-bit code page.
    const auto *own = dynamic_cast<const Exception *>(&error);
    return FormatB(QStringLiteral("Error %s with message %s"),
                   {own ? QString::fromLatin1(own->ClassName()) : QStringLiteral("Exception"),
                    own ? own->Message() : QString::fromLocal8Bit(error.what())});
}

// A part file name of its own in the temporary folder (the current one when there is none).
QString makeGweTempFileName()
{
    // GetTempDirectory may name a folder that does not exist, so it is tested before use.
    const QString folder = QFileInfo(GetTempDirectory()).isDir() ? GetTempDirectory() : QDir::currentPath();
    // Opening the template creates the file under a free name, Qt replacing the six X. With
    // auto-remove off the empty file stays behind when this object goes, which keeps the name
    // taken until SplitGweStatementFile opens it again for writing.
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("gweXXXXXX")));
    file.setAutoRemove(false);
    if (!file.open())
        throw Exception(FormatB(QStringLiteral("Cannot create file \"%s\""), {file.fileTemplate()}));
    return file.fileName();
}

void removeFiles(const QStringList &files)
{
    // The result of remove is ignored: a part that cannot be deleted does not stop the run.
    for (const QString &file : files)
        QFile::remove(file);
}

} // namespace

void AppendGweLogLine(const QString &fileName, const QString &line)
{
    // The file is opened and closed for each line, so lines already logged survive if the program
    // ends right afterwards. The text is stored in code page 1250.
    QFile file(fileName);
    // The flush belongs to the test because write may only fill a buffer; a full disk could
    // otherwise pass unnoticed. A failure is shown to the user and the run goes on.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) ||
        file.write(UnicodeToCp1250(line + GweImportCrlf)) < 0 || !file.flush())
        AppMessageDlg(FormatB(QStringLiteral("Error %s with message %s"),
                              {QStringLiteral("EInOutError"), file.errorString()}),
                      mtError, mbOK);
}

void LogGweError(const std::exception &error, bool writeLog, bool showAndEnd)
{
    TGweReaderState &state = GweReader();
    // Counted even when nothing is logged or shown; the window reads this number after the run.
    ++state.errorCount;
    const QString text = errorText(error);
    // The position comes from the shared reader state. After ClearPosition the names and the
    // buffer are empty and the line is 0, as is the case for errors raised while writing to the
    // database.
    const QString debug = FormatB(
        QStringLiteral("Debug info - filename: \"%s\", statement_no: \"%s\", line: \"%d\", buffer: \"%s\""),
        {state.fileName, state.statementNo, state.lineNo, state.currentLine});
    // The log is written before the message box, so the entry exists while the user is still
    // reading the message.
    if (writeLog) {
        AppendGweLogLine(state.logFileName, stamp() + text);
        AppendGweLogLine(state.logFileName, stamp() + debug);
    }
    if (showAndEnd) {
        AppMessageDlg(text + GweImportCrlf + GweImportCrlf + debug, mtError, mbOK);
        // Termination is asked for first, then the throw unwinds the run. TGweRunEnded is not
        // derived from std::exception, so handlers for ordinary errors let it pass and
        // bNewImportClick catches it by its own type.
        Tdata_mod::TerminateApplication()();
        throw TGweRunEnded{};
    }
}

void ListGweStatementFiles(const QString &folder, const QString &kind, QStringList &files)
{
    // Cleared before the folder test, so the caller's list is empty when this throws.
    files.clear();
    const QDir dir(folder);
    if (folder.trimmed().isEmpty() || !dir.exists())
        throw Exception(FormatB(QStringLiteral("Directory \"%s\" does not found"), {folder}));
    // Hidden files count as well, subfolders are not entered, and the order is whatever the file
    // system gives.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    // IsGweStatementFile reads the content, not the name. It throws on a transmission header with
    // an impossible date or time, and that ends the whole listing, not just this file.
    for (const QFileInfo &entry : entries)
        if (IsGweStatementFile(entry.absoluteFilePath(), kind))
            files << entry.absoluteFilePath();
}

bool SplitGweStatementFile(const QString &fileName, QStringList &parts)
{
    parts.clear();
    // A trial open that turns an unreadable file into a plain false before Text_File reads it.
    QFile input(fileName);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    // The part being written; null until the first transmission header has been met.
    std::unique_ptr<QFile> part;
    try {
        Text_File lines(fileName, true);
        while (true) {
            const QByteArray line = lines.ReadLine();
            // Both conditions are needed: a last line without a line end can come together with
            // Eof and still has to be written.
            if (lines.Eof && line.isEmpty())
                break;
            // Each transmission header starts a new part and is itself the part's first line. A
            // file with two headers gives two parts, each reaching up to the next header or the
            // end of the file.
            if (line.startsWith("AAAAAAAAAA")) {
                // Closes the previous part first, which writes out what it still buffers.
                part.reset();
                parts << makeGweTempFileName();
                part = std::make_unique<QFile>(parts.last());
                if (!part->open(QIODevice::WriteOnly | QIODevice::Truncate))
                    return false;
            }
            // A line ahead of the first header belongs to no statement, so the file is refused.
            // The bytes are copied undecoded, with CR LF as the line end.
            if (!part || part->write(line + "\r\n") < 0)
                return false;
        }
    } catch (const Exception &) {
        return false;
    }
    // Part is still null here for an empty file, which therefore gives false. The flush reports a
    // write error of the last part.
    return part && part->flush();
}

bool IsGweStatementStored(const QString &statementNo)
{
    TZRpcClientDBQuery q;
    q.SetSession(Tdata_mod::Instance()->GetAppSession());
    // The number is passed as a parameter, not built into the SQL text.
    q.SetSql(
        {QStringLiteral("select count(*) cnt from GWE_REPAIRS_TEMP where STATEMENT_NO = :pSTATEMENT_NO")});
    qiro::masterdata::SetRegisterParam(q, QStringLiteral("pSTATEMENT_NO"), statementNo);
    q.Open();
    return !q.IsEmpty() && q.Fields(0)->AsInteger() > 0;
}

void NameGweStatementParts(QStringList &parts, const QString &kind)
{
    // Parts of another kind keep their temporary names and are not checked against the database.
    if (kind != QLatin1String("GWE"))
        return;
    // Collects the parts that stay; the caller's list is replaced by it at the end.
    QStringList named;
    for (const QString &part : std::as_const(parts)) {
        // Empty when the part has no readable number in its fourth line; such a part is deleted
        // below.
        const QString number = ReadGweStatementNo(part);
        // The part stays in its folder and only changes its name: number 123456 gives GWE_123456.
        const QString target = QFileInfo(part).absoluteDir().filePath(kind + u'_' + number);
        // The tests run from cheap to final and the rename comes last. When two parts carry the
        // same number, the first rename creates the target and the second part is then deleted as
        // a duplicate.
        if (!number.isEmpty() && !IsGweStatementStored(number) && !QFileInfo::exists(target) &&
            QFile::rename(part, target))
            named << target;
        else
            QFile::remove(part);
    }
    parts = named;
}

void WriteGweRepairsToDatabase()
{
    // Plain pointers into the data module's tables, which stay owned there.
    const TGweRepairTables t = GweRepairTables();
    const struct
    {
        // The flags tell which optional columns a table has. The table for held repairs has none
        // beyond the common ones, so its flags are all false.
        TZMemTable *table;
        bool paid, returned, review, deleted, scheduled;
    } kinds[] = {
        {t.paid, true, false, false, false, false},        {t.returned, false, true, false, false, false},
        {t.underReview, false, false, true, false, false}, {t.deleted, false, false, false, true, false},
        {t.scheduled, false, false, false, false, true},   {t.held, false, false, false, false, false}};
    // One procedure object serves every row, so each parameter has to be set again for each row;
    // one left out would keep the value of the row before.
    TZRpcClientDBStoredProc sp_write;
    sp_write.SetSession(Tdata_mod::Instance()->GetAppSession());
    sp_write.SetStoredProcName(QStringLiteral("INSERT_GWE_REPAIRS_TEMP"));
    const auto param = [&sp_write](const char *name, TFieldType type, const QVariant &value) {
        qiro::Param &p = sp_write.ParamByName(QString::fromLatin1(name));
        p.dataType = type;
        p.paramType = qiro::ParamType::Input;
        p.value = value;
    };
    for (const auto &kind : kinds) {
        TZMemTable &table = *kind.table;
        // A table that was not opened is passed over.
        if (!table.Active())
            continue;
        for (table.First(); !table.Eof(); table.Next()) {
            const auto value = [&table](const char *column) {
                return table.FieldByName(QLatin1String(column))->Value();
            };
            // The column is looked up only when wanted, because the other tables do not have it.
            // An unwanted amount goes to the server as 0.0.
            const auto amount = [&](bool wanted, const char *column) {
                return wanted ? QVariant(table.FieldByName(QLatin1String(column))->AsFloat()) : QVariant(0.0);
            };
            // Works like amount, but an unwanted text is sent as null, which differs from an empty
            // text.
            const auto text = [&](bool wanted, const char *column) {
                return wanted ? QVariant(table.FieldByName(QLatin1String(column))->AsString()) : QVariant();
            };
            // The reader keeps the file's date and time in two columns. The date part of one and
            // the time part of the other are joined here into a single value for the procedure.
            const QDateTime created(
                table.FieldByName(QStringLiteral("FILE_CREATION_DATE"))->AsDateTime().date(),
                table.FieldByName(QStringLiteral("FILE_CREATION_TIME"))->AsDateTime().time());
            param("pSTATEMENT_NO", ftString, value("STATEMENT_NO"));
            param("pFILE_CREATION_DATE", ftDateTime, created);
            param("pPROC_DATE", ftDateTime, value("PROC_DATE"));
            param("pREPAIR_DATE", ftDateTime, value("REPAIR_DATE"));
            // The parameter names are the column names with a leading p, so VIN fills pVIN.
            for (const char *column :
                 {"DEALER_CODE", "SUBDEALER_CODE", "GEOGRAPHIC_SALES_AREA", "SECTION", "RECORD_TYPE",
                  "RO_NUMBER", "RPR_SEQ_NUMBER", "VIN", "ONLINE_BATCH_INDC"})
                param((QByteArray("p") + column).constData(), ftString, value(column));
            // REPAIR_AMOUNT exists in the paid and the under-review table; the VAT and cost
            // columns exist in the paid table alone.
            param("pREPAIR_AMOUNT", ftFloat, amount(kind.paid || kind.review, "REPAIR_AMOUNT"));
            for (const char *column : {"VAT_RATE", "VAT_AMOUNT", "COST_PART", "COST_LABOUR", "COST_OTHER",
                                       "COST_CUSTOMER", "COST_FORD"})
                param((QByteArray("p") + column).constData(), ftFloat, amount(kind.paid, column));
            param("pPAID_MEMO", ftString, text(kind.paid, "PAID_MEMO"));
            param("pADJUSTMENT_COMMENT", ftString, text(kind.paid, "ADJUSTMENT_COMMENT"));
            param("pERROR_MEMO", ftString, text(kind.returned, "ERROR_MEMO"));
            param("pSYSTEM_OR_DEALER", ftString, text(kind.deleted, "SYSTEM_OR_DEALER"));
            param("pSCHED_DELETE_DATE", ftDateTime, kind.scheduled ? value("SCHED_DELETE_DATE") : QVariant());
            // A row the server refuses is counted and logged, and the loop goes on with the next,
            // so one bad repair does not hold back the others.
            try {
                sp_write.ExecProc();
            } catch (const Exception &e) {
                LogGweError(e, true, false);
            }
        }
    }
}

bool RunGweImport(const QString &folder, const QString &kind, const QString &logFile,
                  const std::function<void(const QString &)> &phase)
{
    TGweReaderState &state = GweReader();
    // Must come before anything that may call LogGweError, which takes the log file name from the
    // state.
    state.logFileName = logFile;
    // Rebuilds the tables empty, so rows of an earlier run are not written a second time.
    DefineGweRepairTables();
    const TGwePhase show{phase};
    show(gwiText(2102422, "Checking files ..."), 1000);
    QStringList files;
    ListGweStatementFiles(folder, kind, files);
    bool result = false;
    for (const QString &file : std::as_const(files)) {
        show(FormatB(gwiText(2102423, "Splitting file \"%s\" ..."), {file}), 1000);
        QStringList parts;
        // A file that cannot be cut is left out and the run continues with the next one.
        if (!SplitGweStatementFile(file, parts))
            continue;
        // Works on the list in place; afterwards it holds only parts with a new statement number,
        // under their final names.
        NameGweStatementParts(parts, kind);
        // A later file without new statements, or one the user declines, ends the run: what
        // the run read stays unwritten, so that the next run offers the same statements.
        if (parts.isEmpty()) {
            TZGlobalData::Instance()->ShowMessage(gwiText(2102424, "There are no new data found."));
            return result;
        }
        QStringList names;
        for (const QString &part : std::as_const(parts))
            names << QFileInfo(part).fileName();
        const QString question = gwiText(2102425, "These new datas found:") + GweImportCrlf + GweImportCrlf +
                                 names.join(GweImportCrlf) + GweImportCrlf + GweImportCrlf +
                                 gwiText(2102426, "Are you sure to import it?");
        // "No" is the preset button, so a hasty Enter does not start the import.
        if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes) {
            removeFiles(parts);
            return result;
        }
        // One confirmation is enough to make the result true, whatever follows with later files.
        result = true;
        for (const QString &part : std::as_const(parts)) {
            show(FormatB(gwiText(2102427, "Processing file \"%s\" ..."), {QFileInfo(part).fileName()}), 100);
            // Rows of all parts gather in the same tables. A failure is logged with file, line and
            // buffer, shown, and rethrown by LogGweError as TGweRunEnded, so control does not
            // return from the handler and nothing is written.
            try {
                ReadGweStatementFile(part);
            } catch (const std::exception &e) {
                LogGweError(e, true, true);
            }
            QFile::remove(part);
        }
    }
    // Clears the position so that errors of the database phase do not point at the last line read.
    // The counters stay for the summary.
    state.ClearPosition();
    show(gwiText(2102428, "Writing datas to database ..."), 0);
    WriteGweRepairsToDatabase();
    return result;
}

} // namespace qiro::ford

using namespace qiro::ford;

Tford_gwe_import_frm::Tford_gwe_import_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ford_gwe_import_frm"));
    setWindowTitle(gwiText(2102289, "GWE importálás"));
    SetTopic(QStringLiteral("html/gweimp.html"));
    ::EnsureGWEDataModule();
    auto *layout = new QVBoxLayout(this);
    auto *files = new QGridLayout;
    deInputFileDir = new TZDirectoryEdit(this);
    deInputFileDir->setObjectName(QStringLiteral("deInputFileDir"));
    feLogFilePath = new TZFilenameEdit(this);
    feLogFilePath->setObjectName(QStringLiteral("feLogFilePath"));
    feLogFilePath->Filter = QStringLiteral("Log files (*.log)|*.log");
    feLogFilePath->DefaultExt = QStringLiteral("log");
    feLogFilePath->SetDialogKind(TZFilenameEdit::dkSave);
    files->addWidget(new QLabel(gwiText(1000370, "Input könyvtár"), this), 0, 0);
    files->addWidget(deInputFileDir, 0, 1);
    files->addWidget(new QLabel(gwiText(2102408, "Hibalog fájl"), this), 1, 0);
    files->addWidget(feLogFilePath, 1, 1);
    layout->addLayout(files);

    auto *counters = new QGridLayout;
    // Takes the label pointer by reference, so one call both creates the value label and stores it
    // in the window's member.
    const auto counter = [&](QLabel *&target, const char *name, int row, int id, const char *caption) {
        target = new QLabel(QStringLiteral(".........."), this);
        target->setObjectName(QLatin1String(name));
        counters->addWidget(new QLabel(gwiText(id, caption), this), row, 0);
        counters->addWidget(target, row, 1);
    };
    counter(l_processed_phase, "l_processed_phase", 0, 1000372, "Feldolgozási fázis");
    counter(l_elapsed_time, "l_elapsed_time", 1, 1000498, "Eltelt idő");
    counter(l_processed_line, "l_processed_line", 2, 1000374, "Rekord feldolgozás");
    counter(l_error_count, "l_error_count", 3, 1000377, "Hibás rekord");
    counters->setColumnStretch(1, 1);
    layout->addLayout(counters);
    // The two helpers fill this structure, and the members can be taken from it only after both
    // have run.
    TFordImportFooter footer;
    AddFordImportProgress(this, layout, footer);
    AddFordImportButtons(this, layout, "Importok log...", footer);
    ProgressBar = footer.progress;
    memoError = footer.lastError;
    b_impstatus = footer.status;
    bNewImport = footer.start;
    bBreak = footer.stop;
    bClose = footer.close;

    timerElapsedTime = new QTimer(this);
    timerElapsedTime->setInterval(100);
    connect(timerElapsedTime, &QTimer::timeout, this, [this] { timerElapsedTimeTimer(); });
    connect(bNewImport, &QPushButton::clicked, this, [this] { bNewImportClick(); });
    // Closing goes through done, which saves the folder.
    connect(bClose, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(deInputFileDir, &QLineEdit::editingFinished, this, [this] { deInputFileDirExit(); });
    // The remembered folder is read only while the edit does not already hold an existing one.
    if (!QFileInfo(deInputFileDir->text()).isDir())
        if (Tdata_mod *dm = Tdata_mod::Instance())
            deInputFileDir->setText(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"),
                                                          QStringLiteral("gwe_imp_dir"), QString()));
    resize(640, 380);
}

Tford_gwe_import_frm::~Tford_gwe_import_frm() = default;

void Tford_gwe_import_frm::done(int result)
{
    // Runs for every result code, so the folder is remembered after a cancelled window too.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("gwe_imp_dir"),
                               deInputFileDir->text());
    TZForm::done(result);
}

void Tford_gwe_import_frm::deInputFileDirExit()
{
    const QString folder = deInputFileDir->text().trimmed();
    // A name is proposed only for an existing folder and an empty log field; a name already
    // entered is not overwritten.
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || !feLogFilePath->text().trimmed().isEmpty())
        return;
    feLogFilePath->SetFileName(QDir(folder).filePath(
        QStringLiteral("gwe_") + qiro::ClockNow().date().toString(QStringLiteral("yyyyMMdd")) +
        QStringLiteral(".LOG")));
}

void Tford_gwe_import_frm::timerElapsedTimeTimer()
{
    // Counts from m_startTicks, set at the start of the run. The remainder keeps the number below
    // one day and so within int: 90061000 ms leaves 3661000 and shows 01:01:01.
    const qint64 elapsed = QDateTime::currentMSecsSinceEpoch() - m_startTicks;
    l_elapsed_time->setText(
        QTime(0, 0).addMSecs(int(elapsed % (24 * 3600 * 1000))).toString(QStringLiteral("HH:mm:ss")));
    // Paints at once instead of waiting for the event loop, which the import on this same thread
    // holds up.
    l_elapsed_time->repaint();
}

void Tford_gwe_import_frm::SetRunning(bool running)
{
    // Walks all descendants, so the controls added by the shared footer helpers are covered too.
    for (QWidget *child : findChildren<QWidget *>()) {
        if (child == bBreak)
            child->setEnabled(running);
        else if (qobject_cast<QAbstractButton *>(child) || qobject_cast<QLineEdit *>(child) ||
                 qobject_cast<TZFileDirEdit *>(child))
            child->setEnabled(!running);
    }
    // The wait cursor and the timer are started and ended here in pairs, so each call with true
    // needs exactly one later call with false. The counters are reset at the start, not at the
    // end, because the summary still reads them.
    if (running) {
        ShowWaitCursor();
        GweReader().ResetCounters();
        l_processed_phase->setText(gwiText(2102421, "Initializing ..."));
        timerElapsedTime->start();
    } else {
        timerElapsedTime->stop();
        RestoreCursor();
        l_processed_phase->setText(gwiText(2102420, "Ready"));
    }
    l_processed_phase->repaint();
}

void Tford_gwe_import_frm::bNewImportClick()
{
    const QString folder = deInputFileDir->text().trimmed();
    // Both checks come before SetRunning(true), so these early returns leave nothing to undo.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        TZGlobalData::Instance()->ShowMessage(
            FormatB(gwiText(2102409, "Directory \"%s\" does not found."), {deInputFileDir->text()}));
        deInputFileDir->setFocus();
        return;
    }
    const QString logFile = feLogFilePath->text().trimmed();
    if (logFile.isEmpty()) {
        TZGlobalData::Instance()->ShowMessage(gwiText(2102410, "Please set the logfile name."));
        feLogFilePath->setFocus();
        return;
    }
    // Taken before SetRunning starts the timer that measures from it.
    m_startTicks = QDateTime::currentMSecsSinceEpoch();
    SetRunning(true);
    bool confirmed = false;
    try {
        confirmed = RunGweImport(folder, QStringLiteral("GWE"), logFile, [this](const QString &text) {
            l_processed_phase->setText(text);
            l_processed_phase->repaint();
        });
    } catch (const TGweRunEnded &) {
        // Leaves the running state before the window closes, so the cursor is restored.
        SetRunning(false);
        done(QDialog::Rejected);
        return;
    } catch (const Exception &e) {
        SetRunning(false);
        TZAppEventsList::HandleException(this, e);
        return;
    }
    // The window stays running until the summary and the error count are read.
    const auto idle = qScopeGuard([this] { SetRunning(false); });
    // Without a confirmation there is nothing to sum up; the guard still restores the window.
    if (!confirmed)
        return;
    // The counts are of repairs read, not of rows stored: a row the server refused is in them and
    // in errorCount as well.
    const TGweReaderState &s = GweReader();
    QString summary = gwiText(2102411, "Processed repairs in GWE import: ") + QString::number(s.allRepairs) +
                      GweImportCrlf + GweImportCrlf;
    const std::pair<QString, int> lines[] = {
        {gwiText(2102412, "- paid repairs: "), s.paidRepairs},
        {gwiText(2102413, "- returned repairs: "), s.returnedRepairs},
        {gwiText(2102414, "- repairs under review: "), s.underReviewRepairs},
        {gwiText(2102415, "- deleted repairs: "), s.deletedRepairs},
        {gwiText(2102416, "- repairs scheduled for deletion: "), s.scheduledRepairs},
        {gwiText(2102417, "- repairs held by dealer: "), s.heldRepairs}};
    for (const auto &[label, count] : lines)
        summary += u'\t' + label + QString::number(count) + GweImportCrlf;
    summary += GweImportCrlf;
    TZGlobalData::Instance()->ShowMessage(summary);
    if (s.errorCount > 0)
        AppMessageDlg(
            FormatB(gwiText(2102418, "There was \"%d\" error, for more information see the \"%s\" log file."),
                    {s.errorCount, feLogFilePath->text()}),
            mtError, mbOK);
}

void ShowGweImport()
{
    // The window is created through a callback, so ShowModalForm decides on its owner.
    ShowModalForm([](QWidget *owner) { return new Tford_gwe_import_frm(owner); });
}
