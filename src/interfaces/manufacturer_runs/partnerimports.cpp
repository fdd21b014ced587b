/*
 * Runs two modal import windows that share one button scheme: the start button turns to "Ok" when
 * a run begins, goes back to its start caption when the run could not begin, and closes the window
 * when clicked as "Ok". The discount import reads the workbook itself, row by row, and sends each
 * discount to the database in a call of its own, so one bad cell does not undo the others. It
 * keeps processing window events between rows, which is how a stop gets through. The compensation
 * import only copies the file to the server and lets a server call do the reading; an empty answer
 * means success. Both windows are reached through openers registered by name at the end.
 */
#include "interfaces/manufacturer_runs/partnerimports.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "exchange/jobs/jobshelpers.h"
#include "interfaces/manufacturer_runs/unattendedrun.h"
#include "office/ovapi.h"
#include "office/ovbase.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSysInfo>
#include <QVBoxLayout>

namespace qiro::runs {

// Codes that differ only before their last three characters come out the same: "12345" and "9345"
// both give "345". An empty cell would give "000", but WalkMliBlock passes over such rows before a
// code is asked for.
QString MliCode(const QString &cell)
{
    const QString code = cell.trimmed();
    return code.size() >= 3 ? code.right(3) : code.rightJustified(3, u'0');
}

// With "7", "", "", "8" in column A, row() gets indexes 0 and 3: the filled row sets the count of
// empty ones back to zero. A row without cells counts as empty, since value(0) then yields an
// invalid variant.
bool WalkMliBlock(const QList<QVariantList> &rows, const std::function<void(int index)> &row,
                  const std::function<bool()> &keepGoing)
{
    int empty = 0;
    for (int i = 0; i < rows.size(); ++i) {
        // A stop is reported like the end of the data, so the caller does not fetch another block
        // after it.
        if (!keepGoing())
            return true;
        if (rows.at(i).value(0).toString().trimmed().isEmpty()) {
            if (++empty >= 3)
                return true;
            continue;
        }
        empty = 0;
        row(i);
    }
    // False means only that the block is used up; whether more rows follow is for the caller to
    // find out.
    return false;
}

// The ending is joined on without a separator: "C:/in/mli.xlsx" gives "C:/in/mlilog.txt", and
// "C:/in.d/mli" gives "C:/in.d/mlilog.txt".
QString MliLogFileName(const QString &importFile)
{
    QString name = importFile;
    name.remove(u'"');
    const int dot = name.lastIndexOf(u'.');
    // A dot of a folder name is no extension.
    const int slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (dot > slash)
        name.truncate(dot);
    return name + QStringLiteral("log.txt");
}

} // namespace qiro::runs

namespace {

// The literals hold accented Hungarian letters, so they have to be read as UTF-8.
QString piTxt(int id, const char *text) { return GetLangText(id, QString::fromUtf8(text)); }

// The start button's caption is also the window's state: it reads "Ok" once a run ended.
QString startCaption()
{
    // The text depends on the language, so state tests must compare with this function's result
    // and not with a literal.
    return piTxt(1000380, "Start");
}
QString stopCaption()
{
    return piTxt(1000381, "Stop");
}

QLabel *captionFor(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// ---- MLI discount import --------------------------------------------------------------

TMLI_discountimport_frm::TMLI_discountimport_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("MLI_discountimport_frm"));
    setWindowTitle(piTxt(9960080, "Akciós engedmény import"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    feFile = new TZFilenameEdit(this);
    feFile->setObjectName(QStringLiteral("feFile"));
    eProcessed = new TZEdit(this);
    eProcessed->setObjectName(QStringLiteral("eProcessed"));
    eProcessed->setReadOnly(true);
    eWritten = new TZEdit(this);
    eWritten->setObjectName(QStringLiteral("eWritten"));
    eWritten->setReadOnly(true);
    top->addWidget(captionFor(this, piTxt(9960008, "Import fájl"), feFile), 0, 0);
    top->addWidget(feFile, 0, 1, 1, 3);
    top->addWidget(captionFor(this, piTxt(9960081, "Feld.sorszám"), eProcessed), 1, 0);
    top->addWidget(eProcessed, 1, 1);
    top->addWidget(captionFor(this, piTxt(9960082, "Felírt új tétel"), eWritten), 1, 2);
    top->addWidget(eWritten, 1, 3);
    layout->addLayout(top);
    auto *buttons = new QHBoxLayout;
    btnStart = NamedButton(this, "btnStart", startCaption());
    btnStop = NamedButton(this, "btnStop", stopCaption());
    buttons->addStretch();
    buttons->addWidget(btnStart);
    buttons->addWidget(btnStop);
    layout->addLayout(buttons);
    mLog = new QPlainTextEdit(this);
    mLog->setObjectName(QStringLiteral("mLog"));
    mLog->setReadOnly(true);
    layout->addWidget(mLog, 1);
    connect(btnStart, &QPushButton::clicked, this, &TMLI_discountimport_frm::btnStartClick);
    connect(btnStop, &QPushButton::clicked, this, &TMLI_discountimport_frm::btnStopClick);
    resize(720, 480);
}

// One handler for two roles: the first click runs the import, and a click after a finished run
// closes the window with mrOk.
void TMLI_discountimport_frm::btnStartClick()
{
    if (btnStart->text() != startCaption()) {
        done(mrOk);
        return;
    }
    // The caption changes before the import starts, because btnStopClick tells a running import by
    // it. The button is disabled as well: the import processes events, and a second click would
    // otherwise close the window in the middle of the run.
    btnStart->setText(QStringLiteral("Ok"));
    btnStart->setEnabled(false);
    runImport();
    btnStart->setEnabled(true);
    // runImport restores the start caption when it could not open its files; Stop then stays
    // usable and the next click tries again. With "Ok" still showing, the run is over and there is
    // nothing left to stop.
    if (btnStart->text() != startCaption())
        btnStop->setEnabled(false);
}

// During a run the click arrives through processEvents in runImport's keepGoing, which then
// returns false, so no further row is begun. done() does not end the import by itself: its loop is
// still on the call stack and has to unwind through the flags.
void TMLI_discountimport_frm::btnStopClick()
{
    if (btnStart->text() != startCaption()) {
        m_stop = m_cancelled = true;
        logLine(QStringLiteral("Import canceled by user"));
    }
    done(mrCancel);
}

// Does nothing while the log is closed. Each line is flushed, so the file shows the progress up to
// the last row even if the run breaks off.
void TMLI_discountimport_frm::logLine(const QString &line)
{
    if (m_log.isOpen()) {
        m_log.write((line + QStringLiteral("\r\n")).toUtf8());
        m_log.flush();
    }
}

// The count decides at the end whether the import is reported as successful. The leading blank
// sets errors apart from the other lines of the log.
void TMLI_discountimport_frm::logError(const QString &line)
{
    ++m_errors;
    logLine(u' ' + line);
    mLog->appendPlainText(u' ' + line);
}

// Writes up to three discounts of one row: columns E, F and G are cells 4 to 6 and belong to the
// customer types at 0 to 2 in m_typeIds. If all three types are known and only G is empty, the row
// adds two to m_written and one to m_errors.
void TMLI_discountimport_frm::importRow(const QVariantList &cells)
{
    const QString mli = cells.value(0).toString();
    const QString code = qiro::runs::MliCode(mli);
    static const char *const Columns[] = {"E", "F", "G"};
    for (int t = 0; t < 3; ++t) {
        // A column without a known customer type is skipped silently here; an unknown code was
        // already logged once, when the header was read.
        if (m_typeIds.value(t).isEmpty())
            continue;
        // Messages carry the cell's own text, not the three-character code, so that the row can be
        // found again in the workbook.
        const QString prefix = mli + QStringLiteral(" - ") + m_typeCodes.value(t) + QStringLiteral(": ");
        const QString discount = cells.value(4 + t).toString().trimmed();
        if (discount.isEmpty()) {
            logError(prefix + QStringLiteral("No discount defined"));
            continue;
        }
        try {
            // The discount goes out as text; whether it is a number is decided by the called
            // procedure, which answers with -20001 if not.
            qiro::runs::CallRunProcedure(QStringLiteral("write_mli_discount"),
                                         {{QStringLiteral("pcustype_id"), m_typeIds.at(t).toInt()},
                                          {QStringLiteral("pmli_code"), code},
                                          {QStringLiteral("pdiscount"), discount}},
                                         {});
            eWritten->setText(QString::number(++m_written));
            logLine(prefix + discount + QStringLiteral(" OK"));
        } catch (const EZClientDBError &e) {
            // The number may stand in the message text or in the exception's own code, so both are
            // checked.
            const int error = Tdata_mod::ExtractOraErrorCode(e.Message());
            if (error == -20002 || e.ErrorCode() == -20002) {
                logError(AdvFormat(QStringLiteral("MLI %s not found. "), {mli}));
                // An unknown MLI code concerns the whole row, so the remaining columns would fail
                // the same way and are not tried.
                return;
            }
            if (error == -20001 || e.ErrorCode() == -20001)
                logError(prefix + AdvFormat(QStringLiteral("invalid number in the column %s: %s "),
                                            {QString::fromLatin1(Columns[t]), discount}));
            else
                logError(prefix + e.Message());
        }
    }
}

// Checks the file, opens the log, opens the workbook, reads the customer types from row 4 and then
// walks the data from row 5. The types must come first, because importRow relies on both type
// lists being filled.
void TMLI_discountimport_frm::runImport()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString fileName = feFile->text().trimmed();
    const auto backToStart = [this] {
        btnStart->setText(startCaption());
        feFile->setFocus();
    };
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        AppMessageDlg(fileName + u' ' + piTxt(2002324, "nem található!"), mtWarning, mbOK);
        backToStart();
        return;
    }
    // The same window can start again after a failed attempt, so flags, counters and type lists
    // must begin empty; leftover types would shift the columns.
    m_stop = m_cancelled = false;
    m_errors = m_processed = m_written = 0;
    m_typeIds.clear();
    m_typeCodes.clear();
    mLog->clear();
    m_log.setFileName(qiro::runs::MliLogFileName(fileName));
    // Truncate drops the log of an earlier run with the same import file.
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        AppMessageDlg(m_log.fileName() + u' ' + piTxt(2002324, "nem található!"), mtWarning, mbOK);
        backToStart();
        return;
    }
    logLine(QStringLiteral("Start import file %1: %2 Username = %3 Terminal = %4")
                .arg(fileName, qiro::ClockNow().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")),
                     dm->LoggedUserData().username, QSysInfo::machineHostName()));
    TZOVLocalProvider provider(this);
    TZOVSpreadSheet sheet(this);
    // Needed on every way out once the log is open. A failure to close the workbook is swallowed
    // so that the log still gets closed.
    const auto finish = [&] {
        try {
            sheet.CloseDoc(false);
        } catch (const std::exception &) {
            // The workbook was only read.
        }
        m_log.close();
    };
    bool opened = false;
    try {
        provider.SetOfficeKind(ovWorkbookFile);
        sheet.OpenDoc(fileName);
        sheet.SetWindowState(ovwsHidden);
        opened = sheet.GetDocOpen();
    } catch (const std::exception &) {
        opened = false;
    }
    raise();
    if (!opened) {
        const QString text = piTxt(1012112, "A fájl megnyitása nem sikerült!");
        // Logged before finish(), which closes the log; afterwards the line would reach only the
        // window.
        logError(text);
        AppMessageDlg(text, mtWarning, mbOK);
        btnStart->setText(startCaption());
        finish();
        return;
    }
    // Rows are numbered as in the sheet, from 1, and both ends are included: readRows(5, 1004)
    // asks for A5:G1004, which is 1000 rows.
    const auto readRows = [&sheet](int first, int last) {
        TOVAbstractSheetRange *range =
            sheet.GetRange(QStringLiteral("A%1").arg(first), QStringLiteral("G%1").arg(last));
        return VariantArrayRows(range ? range->GetValue() : QVariant());
    };
    try {
        // If the read gives no rows, value(0) yields an empty list, all three codes stay empty and
        // no discount is written.
        const QVariantList header = readRows(4, 4).value(0);
        for (int t = 0; t < 3; ++t) {
            const QString code = header.value(4 + t).toString().trimmed();
            QString id;
            if (!code.isEmpty()) {
                const QVariant found =
                    qiro::runs::CallRunProcedure(QStringLiteral("import_custype"),
                                                 {{QStringLiteral("pcode"), code},
                                                  {QStringLiteral("pdescription"), code},
                                                  {QStringLiteral("pstandard_flag"), QStringLiteral("R")},
                                                  {QStringLiteral("psystem_category"), QString()},
                                                  {QStringLiteral("pnot_insert"), QStringLiteral("y")}},
                                                 {QStringLiteral("result")})
                        .value(QStringLiteral("result"));
                id = found.isNull() ? QString() : found.toString();
            }
            // An empty header cell just means an unused column and is no error; a code without an
            // id is one, yet the other columns are still imported.
            if (id.isEmpty() && !code.isEmpty())
                logError(AdvFormat(QStringLiteral("Custype code %s not found"), {code}));
            // Both lists get an entry for each column, even an empty one, so that their index
            // keeps matching the column.
            m_typeIds << id;
            m_typeCodes << code;
        }
        const auto keepGoing = [this] {
            // Lets the window repaint its counters and delivers a click on Stop; without it the
            // flags could not change during the loop.
            QCoreApplication::processEvents();
            return !m_stop && !m_cancelled;
        };
        // Blocks cover rows 5 to 1004, 1005 to 2004 and so on.
        for (int first = 5;; first += 1000) {
            const QList<QVariantList> rows = readRows(first, first + 999);
            const bool ended = qiro::runs::WalkMliBlock(
                rows,
                [&](int index) {
                    importRow(rows.at(index));
                    // Counts each row handed to importRow, including those that ended in an error.
                    eProcessed->setText(QString::number(++m_processed));
                },
                keepGoing);
            // A block shorter than asked for is the last one, even if no three empty rows closed
            // it.
            if (ended || rows.size() < 1000)
                break;
        }
    } catch (...) {
        // importRow handles only database errors; anything else ends the import here, and the
        // workbook and log are closed before the error travels on.
        finish();
        throw;
    }
    finish();
    // After errors the window stays open so that mLog can be read, and the "Ok" button closes it.
    // After a stop, done() has already been called.
    if (m_errors == 0 && !m_cancelled) {
        AppMessageDlg(AdvFormat(piTxt(2204292, "\"%s\" import fájl betöltése sikeresen befejeződött!"), {fileName}),
                      mtInformation, mbOK);
        done(mrOk);
    }
}

// ---- Brovan compensation import ------------------------------------------------------

Tbrovan_comp_import_Form::Tbrovan_comp_import_Form(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("brovan_comp_import_Form"));
    setWindowTitle(piTxt(9960083, "Brovan kompenzáció import"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    feFile = new TZFilenameEdit(this);
    feFile->setObjectName(QStringLiteral("feFile"));
    top->addWidget(captionFor(this, piTxt(9960008, "Import fájl"), feFile));
    top->addWidget(feFile, 1);
    layout->addLayout(top);
    lProgress = new QLabel(piTxt(9960084, "A feldolgozás folyamattban!"), this);
    lProgress->hide();
    layout->addWidget(lProgress);
    mResult = new QPlainTextEdit(this);
    mResult->setObjectName(QStringLiteral("mResult"));
    mResult->setReadOnly(true);
    layout->addWidget(mResult, 1);
    auto *buttons = new QHBoxLayout;
    btnStart = NamedButton(this, "btnStart", startCaption());
    // Enter triggers this button: it starts the import, and after the run it closes the window.
    btnStart->setDefault(true);
    btnStop = NamedButton(this, "btnStop", stopCaption());
    buttons->addStretch();
    buttons->addWidget(btnStart);
    buttons->addWidget(btnStop);
    layout->addLayout(buttons);
    connect(btnStart, &QPushButton::clicked, this, &Tbrovan_comp_import_Form::btnStartClick);
    connect(btnStop, &QPushButton::clicked, this, &Tbrovan_comp_import_Form::btnStopClick);
    resize(640, 420);
}

void Tbrovan_comp_import_Form::btnStartClick()
{
    if (btnStart->text() != startCaption()) {
        done(mrOk);
        return;
    }
    btnStart->setText(QStringLiteral("Ok"));
    btnStart->setEnabled(false);
    Tdata_mod *dm = Tdata_mod::Instance();
    // The main form's timers rest during the run, so restore() has to follow on both ways out,
    // after an exception too.
    dm->StopMainFormTimers();
    const auto restore = [this, dm] {
        dm->RestartMainFormTimers();
        btnStop->setEnabled(false);
        btnStart->setEnabled(true);
        lProgress->hide();
    };
    try {
        runImport();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// Leaves its outcome in the button caption: only a missing file brings the start caption back.
// After a cancelled copy or a reported problem it stays "Ok", and the next click closes the
// window.
void Tbrovan_comp_import_Form::runImport()
{
    const QString path = feFile->text().trimmed();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        AppMessageDlg(path + piTxt(9960085, " file nem található!"), mtWarning, mbOK);
        btnStart->setText(startCaption());
        feFile->setFocus();
        return;
    }
    // Only the bare file name goes to the server: "C:/in/komp.csv" is addressed as "tmp/komp.csv".
    // The upload and the later call both build on this name and the "tmp/" folder, so they must
    // change together.
    const QString name = QFileInfo(path).fileName();
    // The copy runs as a task of its own with its progress; a cancelled one ends the run.
    if (!qiro::exchange::UploadWithProgress(qiro::runs::RunSession(), path, QStringLiteral("tmp/"), name,
                                            piTxt(0, "Fájl másolás"), piTxt(1000414, "Feldolgozás")))
        return;
    lProgress->show();
    const QVariant answer = qiro::runs::RunSession()->Call(QStringLiteral("financial.brovan_comp_import"),
                                                           {QStringLiteral("tmp/") + name});
    mResult->setPlainText(answer.isNull() ? QString() : answer.toString());
    // Any text in the answer counts as failure and stays readable in the window; a null or empty
    // answer is success.
    if (!mResult->toPlainText().isEmpty()) {
        AppMessageDlg(AdvFormat(piTxt(2204291, "\"%s\" import fájl letöltése sikertelen!"), {path}), mtWarning, mbOK);
        return;
    }
    AppMessageDlg(AdvFormat(piTxt(2204292, "\"%s\" import fájl betöltése sikeresen befejeződött!"), {path}),
                  mtInformation, mbOK);
    done(mrOk);
}

// The cancel call goes to the server before the window closes, whether or not an import was
// started.
void Tbrovan_comp_import_Form::btnStopClick()
{
    qiro::runs::RunSession()->Call(QStringLiteral("stock.cancel_import"));
    done(mrCancel);
}

// ---- openers --------------------------------------------------------------------------

void ShowMliDiscountImport()
{
    TMLI_discountimport_frm w(QApplication::activeWindow());
    w.ShowModal();
}

// The names are the keys under which the windows are opened, so callers depend on their exact
// spelling. Both openers ignore their arguments, and the forms live on the stack, since ShowModal
// returns only after the window has closed.
void RegisterPartnerImports()
{
    TModuleOpeners::Register(QStringLiteral("Open_MLI_discountimport"), [](QWidget *, const QVariantList &) {
        ShowMliDiscountImport();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tbrovan_comp_import_Form"), [](QWidget *, const QVariantList &) {
        Tbrovan_comp_import_Form w(QApplication::activeWindow());
        w.ShowModal();
        return true;
    });
}
