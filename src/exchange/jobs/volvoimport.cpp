/*
 * Imports part prices, part replacements and delivery lines from the text files of a folder by
 * calling a stored procedure for each accepted record. The window's Start checks the folder, opens
 * a block in the log file and runs the checked kinds one after the other. Each kind picks its
 * files by name prefix, and each file is read line by line, with the record kind of a line
 * deciding what is called. Everything runs on the window's own thread, so events are pumped
 * between lines to let Stop and the clock work. Errors travel as exceptions up to Start, which
 * ends the run there.
 */
#include "exchange/jobs/volvoimport.h"
#include "base/datetext.h"

#include "base/clock.h"
#include "base/cp1250.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "exchange/core/ediappend.h"
#include "exchange/core/volvorecords.h"
#include "exchange/jobs/jobshelpers.h"
#include "framework/appevents.h"
#include "framework/ui/smallhelpers.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

using qiro::exchange::VolvoUnitPrice;

namespace {

const QString VolvoIniSection = QStringLiteral("VNKINI_STORE");

// The field type is set along with the value, so the parameter's database type does not have to be
// inferred from the QVariant.
void bindParam(TZRpcClientDBQuery &q, const char *name, TFieldType type, const QVariant &value)
{
    qiro::Param *p = q.ParamByName(QString::fromLatin1(name));
    p->dataType = type;
    p->value = value;
}

// Prices are rounded to two decimals before they go to the stored procedures, so 12.3456 is sent
// as 12.35.
double round2(double value)
{
    return Tdata_mod::RoundDecimals(2, value);
}

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// The lines of a file, read as UTF-8, else as code page 1250.
QStringList fileLines(const QString &path, bool &readable)
{
    // The whole file is held in memory. A file that cannot be opened gives an empty list just as
    // an empty file does, so callers must look at readable to tell the two apart.
    QFile file(path);
    readable = file.open(QIODevice::ReadOnly);
    if (!readable)
        return {};
    QString text = DecodeUtf8OrCp1250(file.readAll());
    // Carriage returns are dropped wherever they stand, so Windows and Unix line ends split alike.
    text.remove(u'\r');
    QStringList lines = text.split(u'\n');
    // A closing line break leaves an empty last piece, which would be counted as a record:
    // "a\nb\n" splits into three pieces and is returned as two lines. Blank lines inside the file
    // are kept.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// The two kind arguments are bit masks: enabledKinds says which imports may be chosen,
// checkedKinds which start out checked. They are just stored here and applied to the check boxes
// on showing. folderKey names the profile entry under which the input folder is saved on closing;
// when empty, the general import folder's entry is used.
Tvolvo_importer_frm::Tvolvo_importer_frm(QWidget *owner, int enabledKinds, int checkedKinds,
                                         const QString &inputFolder, const QString &folderKey)
    : TZForm(owner), m_folderKey(folderKey.isEmpty() ? QStringLiteral("edifact_imp_dir") : folderKey),
      m_enabled(enabledKinds), m_checked(checkedKinds)
{
    SetName(QStringLiteral("volvo_importer_frm"));
    setWindowTitle(GetLangText(1012630, QStringLiteral("VOLVO importálás")));
    m_proc = std::make_unique<TZRpcClientDBStoredProc>();
    if (TZRpcClientDBSession *session = qiro::exchange::MainSession())
        m_proc->SetSession(session);

    e_input = new TZEdit(this);
    e_input->setObjectName(QStringLiteral("e_input"));
    b_input = new TZButton(QStringLiteral("..."), this);
    b_input->setObjectName(QStringLiteral("b_input"));
    e_log = new TZEdit(this);
    e_log->setObjectName(QStringLiteral("e_log"));
    b_log = new TZButton(QStringLiteral("..."), this);
    b_log->setObjectName(QStringLiteral("b_log"));
    cb_parts = new TZCheckBox(GetLangText(0, QStringLiteral("Cikkszámok")), this);
    cb_parts->setObjectName(QStringLiteral("cb_parts"));
    // The parts box is hidden, but its checked state still counts: Start reads it, so a caller
    // that checks the parts kind gets that import without the user seeing the choice.
    cb_parts->setVisible(false);
    cb_delivery = new TZCheckBox(GetLangText(0, QStringLiteral("Szállítólevelek")), this);
    cb_delivery->setObjectName(QStringLiteral("cb_delivery"));
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lbl_file = label("lbl_file");
    lbl_phase = label("lbl_phase");
    lbl_processed = label("lbl_processed");
    lbl_inserted = label("lbl_inserted");
    lbl_skipped = label("lbl_skipped");
    lbl_bad = label("lbl_bad");
    lbl_elapsed = label("lbl_elapsed");
    pb_file = new QProgressBar(this);
    pb_file->setObjectName(QStringLiteral("pb_file"));
    m_last = new QPlainTextEdit(this);
    m_last->setObjectName(QStringLiteral("m_last"));
    m_last->setReadOnly(true);
    b_start = new TZButton(GetLangText(1000380, QStringLiteral("Start")), this);
    b_start->setObjectName(QStringLiteral("b_start"));
    b_stop = new TZButton(GetLangText(1000381, QStringLiteral("Megszakítás")), this);
    b_stop->setObjectName(QStringLiteral("b_stop"));
    b_stop->setEnabled(false);
    b_close = new TZButton(GetLangText(1000382, QStringLiteral("Bezárás")), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    // In a dialog, Enter presses an auto-default button. Turning this off for the others keeps
    // Enter in an edit field from opening a file picker or closing the window, and leaves b_start
    // as the candidate.
    for (TZButton *b : {b_input, b_log, b_stop, b_close})
        b->setAutoDefault(false);

    auto *grid = new QGridLayout;
    int row = 0;
    // The row counter is shared by reference and moves on after each call. The two check boxes
    // below are placed without this helper, so they advance the counter by hand; a row added
    // between them must do the same or it will overlap.
    auto addRow = [&](const QString &caption, QWidget *field, QWidget *button = nullptr) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(field, row, 1);
        if (button)
            grid->addWidget(button, row, 2);
        ++row;
    };
    addRow(GetLangText(0, QStringLiteral("Input könyvtár")), e_input, b_input);
    addRow(GetLangText(0, QStringLiteral("Program hibalog fájl")), e_log, b_log);
    grid->addWidget(cb_parts, row, 1);
    grid->addWidget(cb_delivery, ++row, 1);
    ++row;
    addRow(GetLangText(0, QStringLiteral("Feldolgozott fájl")), lbl_file);
    addRow(GetLangText(0, QStringLiteral("Feldolgozási fázis")), lbl_phase);
    addRow(GetLangText(0, QStringLiteral("Rekord feldolgozás")), lbl_processed);
    addRow(GetLangText(0, QStringLiteral("Felvitt rekord")), lbl_inserted);
    addRow(GetLangText(0, QStringLiteral("Átlépett rekord")), lbl_skipped);
    addRow(GetLangText(0, QStringLiteral("Hibás rekord")), lbl_bad);
    addRow(GetLangText(0, QStringLiteral("Eltelt idő")), lbl_elapsed);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_start);
    buttons->addWidget(b_stop);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(pb_file);
    layout->addWidget(new QLabel(GetLangText(0, QStringLiteral("Utolsó Hiba")), this));
    layout->addWidget(m_last, 1);
    layout->addLayout(buttons);
    resize(720, 560);

    m_elapsedTimer = new QTimer(this);
    m_elapsedTimer->setInterval(1000);
    connect(m_elapsedTimer, &QTimer::timeout, this, [this] {
        // The elapsed milliseconds are added to midnight to get a clock text: 90500 ms shows as
        // 00:01:30. The value wraps to zero after 24 hours.
        lbl_elapsed->setText(QTime(0, 0).addMSecs(int(m_elapsed.elapsed())).toString(QStringLiteral("hh:mm:ss")));
    });
    connect(b_start, &QPushButton::clicked, this, [this] { Start(); });
    connect(b_stop, &QPushButton::clicked, this, [this] { StopClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { accept(); });
    connect(b_input, &QPushButton::clicked, this, [this] {
        QString folder = e_input->text();
        if (SelectFolderDialog(folder))
            e_input->setText(folder);
    });
    connect(b_log, &QPushButton::clicked, this, [this] {
        const QString file =
            QFileDialog::getSaveFileName(this, QString(), e_log->text(), QStringLiteral("Log files (*.log)"));
        if (!file.isEmpty())
            e_log->setText(file);
    });
    // Leaving the folder proposes a log file as showing does: for an existing folder, when
    // none is given.
    connect(e_input, &QLineEdit::editingFinished, this, [this] {
        if (QFileInfo(e_input->text()).isDir() && e_log->text().trimmed().isEmpty())
            e_log->setText(ProposedLogFile());
    });

    // A folder given by the caller wins; otherwise the user's stored import folder is proposed.
    // With neither, the field stays empty and Start will refuse to run until a folder is entered.
    QString folder = inputFolder;
    if (folder.isEmpty())
        if (Tdata_mod *dm = Tdata_mod::Instance())
            folder = dm->IniFileValues().edifact_imp_dir;
    e_input->setText(folder);
    FinishCreate();
}

Tvolvo_importer_frm::~Tvolvo_importer_frm() = default;

// Puts a dated log file into the input folder: "C:/in" on 5 March 2024 gives
// "C:/in/implig_prg20240305.LOG". Runs of the same day share the name, and their lines are
// appended. An empty folder would yield a path in the root, so the callers first check that the
// folder exists.
QString Tvolvo_importer_frm::ProposedLogFile() const
{
    QString folder = e_input->text();
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return folder + QStringLiteral("implig_prg") + qiro::ClockNow().date().toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral(".LOG");
}

// Applies the kind masks and then the user's rights. The order matters: a missing right must also
// clear the check mark set just before, because Start looks at the check marks and does not ask
// for the rights again.
void Tvolvo_importer_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    cb_parts->setEnabled((m_enabled & VolvoPartsKind) != 0);
    cb_parts->setChecked((m_checked & VolvoPartsKind) != 0);
    cb_delivery->setEnabled((m_enabled & VolvoDeliveryKind) != 0);
    cb_delivery->setChecked((m_checked & VolvoDeliveryKind) != 0);
    if (!HasRight(QStringLiteral("edifact_importing"), false)) {
        cb_parts->setEnabled(false);
        cb_parts->setChecked(false);
    }
    if (!HasRight(QStringLiteral("biling_data_import"), false)) {
        cb_delivery->setEnabled(false);
        cb_delivery->setChecked(false);
    }
    if (QFileInfo(e_input->text()).isDir() && e_log->text().isEmpty())
        e_log->setText(ProposedLogFile());
    // The focus goes to Start when a folder is already filled in, so the proposed import can be
    // launched with a key press.
    if (!e_input->text().isEmpty() && b_start->isEnabled())
        b_start->setFocus();
}

QString Tvolvo_importer_frm::timeText() const
{
    // Day before month, two blanks before the time.
    return qiro::ClockNow().toString(QStringLiteral("yyyy.dd.MM  hh:mm:ss"));
}

// A failed write is reported through the result alone, without a message. The progress lines
// ignore it; the start and stop blocks are what tell the user that the log cannot be written.
bool Tvolvo_importer_frm::logLine(const QString &text)
{
    return qiro::exchange::EdiAppendLine(e_log->text(), text);
}

// Writes the opening or closing block line by line and stops at the first line that fails, after
// showing the system's error text. Start relies on the result: a failed opening block means
// nothing is imported, a failed closing block means no summary is shown.
bool Tvolvo_importer_frm::writeLogBlock(bool start)
{
    const QDateTime now = qiro::ClockNow();
    const QString stamp = QStringLiteral("Date :") + qiro::ShortDateText(now.date()) +
                          QStringLiteral(" - Time :") + now.time().toString(QStringLiteral("hh:mm:ss"));
    const QStringList lines =
        start ? QStringList{QStringLiteral("------------------> VOLVO import log start <-------------------"), stamp,
                            QString()}
              : QStringList{QString(), stamp,
                            QStringLiteral("------------------> VOLVO inport log stop <-------------------"),
                            QString()};
    for (const QString &line : lines) {
        QString error;
        if (!qiro::exchange::EdiAppendLine(e_log->text(), line, &error)) {
            AppMessageDlg(QStringList{quoted(e_log->text()) + u' ' +
                                          GetLangText(1000908, QStringLiteral("Cannot create logfile!")),
                                      FormatB(QStringLiteral("Error %s With message %s"),
                                              {QStringLiteral("EInOutError"), error}),
                                      QStringLiteral(" - ") +
                                          (start ? GetLangText(2204678, QStringLiteral(
                                                                            "Lehet, hogy írásvédett vagy betelt a meghajtó!"))
                                                 : QStringLiteral("Lehet, hogy írásvédett vagy betelt a meghajtó!"))}
                              .join(u'\n'),
                          mtError, mbOK);
            return false;
        }
    }
    return true;
}

void Tvolvo_importer_frm::Start()
{
    // The totals are cleared once per run, before any check can return, so figures of an earlier
    // run never reach the new summary.
    m_partsSummary = Counts();
    m_deliverySummary = Counts();
    const QString folder = e_input->text();
    if (!QFileInfo(folder).isDir()) {
        AppMessageDlg(quoted(folder) + u' ' + GetLangText(1000907, QStringLiteral("Import directory does not exist!")),
                      mtError, mbOK);
        return;
    }
    if (e_log->text().trimmed().isEmpty())
        e_log->setText(ProposedLogFile());
    // The opening block doubles as a test that the log is writable, so it has to come before the
    // first database call.
    if (!writeLogBlock(true))
        return;
    const bool parts = cb_parts->isChecked(), delivery = cb_delivery->isChecked();
    try {
        if (parts) {
            logLine(timeText() + QStringLiteral(" - Cikkszámok import start ..."));
            importKind(VolvoPartsKind);
            logLine(timeText() + QStringLiteral(" - Cikkszámok import end."));
        }
        if (delivery) {
            logLine(timeText() + QStringLiteral(" - Szállítólevelek import start ..."));
            importKind(VolvoDeliveryKind);
            logLine(timeText() + QStringLiteral(" - Szállítólevelek import end."));
        }
    } catch (const Exception &e) {
        // An exception ends the whole run: a kind still waiting is not started, the closing block
        // is not written and no summary appears. Records already passed to the procedures are not
        // taken back here.
        setRunning(false);
        TZAppEventsList::HandleException(this, e);
        return;
    }
    if (!writeLogBlock(false))
        return;
    // With neither kind checked, the log still receives its opening and closing blocks, but there
    // is nothing to sum up.
    if (!parts && !delivery)
        return;
    QString summary = QStringLiteral("VOLVO adat import befejezodött\n\n");
    auto kind = [&summary](const QString &title, const Counts &c) {
        summary += title + QString::number(c.processed) + QStringLiteral("\n\n\t") +
                   GetLangText(1002340, QStringLiteral("- inserted record:")) + QString::number(c.inserted) +
                   QStringLiteral("\n\t") + GetLangText(1002341, QStringLiteral("- skipped record:")) +
                   QString::number(c.skipped) + QStringLiteral("\n\t") +
                   GetLangText(1002342, QStringLiteral("- bad record:")) + QString::number(c.bad) +
                   QStringLiteral("\n\n\n");
    };
    if (parts)
        kind(GetLangText(1002338, QStringLiteral("Processed records in Parts import:")), m_partsSummary);
    if (delivery)
        kind(GetLangText(1002339, QStringLiteral("Processed records in Billing Data import:")), m_deliverySummary);
    summary += GetLangText(1002346, QStringLiteral("For more information see the")) + u'\n' +
               GetLangText(1002347, QStringLiteral("\"Program error log file - \"")) + e_log->text();
    qiro::exchange::ExchangeMessage(summary);
}

// Checks that the system parameters for origin, supplier and part group are set, where 0 counts as
// not set. The loop does not stop at the first gap, so the user gets one message for each missing
// setting and can enter them all in one go.
bool Tvolvo_importer_frm::loadDefaults()
{
    lbl_phase->setText(GetLangText(1000901, QStringLiteral("Loading default data ...")));
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const struct
    {
        const char *code;
        int textId;
        const char *text;
    } defaults[] = {
        {"def_imp_origin", 2102320, "Alapértelmezésű origin kód (importkor) nincs beállítva!"},
        {"def_sup", 2102321, "Alap szállító nincs beállítva!"},
        {"def_artgroup", 2102322, "Alapérletmezett cikkcsoport nincs beállítva!"},
    };
    bool complete = true;
    for (const auto &d : defaults)
        if (dm->GetSysParamInt(QString::fromLatin1(d.code)) == 0) {
            complete = false;
            AppMessageDlg(GetLangText(d.textId, QString::fromUtf8(d.text)) + u'\n' +
                              GetLangText(2102323, QStringLiteral("Kérem adja meg a Rendszerkapcsolók - Raktári "
                                                                  "rendszerparaméterek - Cikktörzs paraméterek "
                                                                  "között!")),
                          mtError, mbOK);
        }
    return complete;
}

// Switches the window between editing and running. While running, the inputs, Start and Close are
// locked and Stop is open, which keeps a second run from being started through the event pump.
void Tvolvo_importer_frm::setRunning(bool running)
{
    m_running = running;
    for (QWidget *w : std::initializer_list<QWidget *>{e_input, b_input, e_log, b_log, cb_parts, cb_delivery,
                                                       b_start, b_close})
        w->setEnabled(!running);
    // The loop above has just enabled both check boxes, so they are narrowed again to the
    // permitted kinds and the user's rights. Without this a finished run would unlock a kind that
    // showing had locked.
    if (!running) {
        cb_parts->setEnabled((m_enabled & VolvoPartsKind) && HasRight(QStringLiteral("edifact_importing"), false));
        cb_delivery->setEnabled((m_enabled & VolvoDeliveryKind) &&
                                HasRight(QStringLiteral("biling_data_import"), false));
    }
    b_stop->setEnabled(running);
    if (running) {
        // This happens at the start of each kind, so the elapsed time shown covers the current
        // kind and not the whole run.
        m_stopRequested = false;
        m_elapsed.start();
        m_elapsedTimer->start();
    } else {
        m_elapsedTimer->stop();
    }
}

void Tvolvo_importer_frm::showCounts()
{
    lbl_processed->setText(QString::number(m_display.processed));
    lbl_inserted->setText(QString::number(m_display.inserted));
    lbl_skipped->setText(QString::number(m_display.skipped));
    lbl_bad->setText(QString::number(m_display.bad));
}

// Runs one kind over the folder. The display is cleared first, so when a default setting is
// missing the window shows zeros instead of the previous kind's figures. That early return comes
// before the window is switched to running, so nothing needs to be undone.
void Tvolvo_importer_frm::importKind(int kind)
{
    m_display = Counts();
    showCounts();
    pb_file->setValue(0);
    lbl_file->clear();
    lbl_phase->clear();
    m_last->clear();
    if (!loadDefaults())
        return;
    setRunning(true);
    // The guard's destructor unlocks the window on every way out of this method: normal end, stop
    // request or exception.
    struct Ended
    {
        Tvolvo_importer_frm *w;
        ~Ended() { w->setRunning(false); }
    } ended{this};
    // Part prices need the id of the euro and the VAT rate. Once found they are kept for the life
    // of the window; while the query finds no euro row, it is repeated at the next parts import.
    if (kind == VolvoPartsKind && !m_eurKnown) {
        TZRpcClientDBQuery q;
        q.SetSession(qiro::exchange::MainSession());
        q.SetSql({QStringLiteral("select c.currency_id, (select t.tax_value from ksh_number k, taxcode t "
                                 "where k.ksh_id = :ksh and t.tax_id = k.tax_id) tax_value "
                                 "from currency c where c.iso_code = 'EUR'")});
        bindParam(q, "ksh", ftInteger, Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("def_ksh_A")));
        q.Open();
        if (!q.IsEmpty()) {
            m_eurCurrencyId = q.FieldByName(QStringLiteral("currency_id"))->AsInteger();
            // The table holds a percentage and the price formula needs a fraction: 25 becomes
            // 0.25.
            m_vatRate = q.FieldByName(QStringLiteral("tax_value"))->AsFloat() / 100;
            m_eurKnown = true;
        }
    }
    // The list order is the processing order: all N10 files are read before the first N11 file.
    const QStringList prefixes = kind == VolvoPartsKind ? QStringList{QStringLiteral("N10"), QStringLiteral("N11")}
                                                        : QStringList{QStringLiteral("N70")};
    // A reference, so that the counts made in importFile land directly in the totals that Start
    // reports.
    Counts &summary = kind == VolvoPartsKind ? m_partsSummary : m_deliverySummary;
    const QDir dir(e_input->text());
    if (!dir.exists())
        throw Exception(QStringLiteral("A megadott alkönyvtár nem létezik: ") + e_input->text());
    for (const QString &prefix : prefixes) {
        // The directory's own order; the names that begin with the prefix.
        for (const QString &name : dir.entryList(QDir::Files, QDir::Unsorted)) {
            if (!name.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            // importFile returns normally when it is stopped, so the request is tested before the
            // next file and again after each prefix.
            if (m_stopRequested)
                return;
            importFile(dir.filePath(name), prefix, summary);
        }
        if (m_stopRequested)
            return;
    }
}

// One procedure object serves all calls of the window; each call hands over its name and full
// parameter list.
void Tvolvo_importer_frm::callProcedure(const QString &name,
                                        const QList<std::pair<QString, QVariant>> &params)
{
    qiro::exchange::CallStoredProcedure(*m_proc, name, params);
}

// Reads one file and handles each line by its own record kind. The prefix serves just to identify
// the file in the import log, so an N11 line inside an N10 file is still treated as a replacement.
// An exception from a procedure leaves the file at that line and ends the run.
void Tvolvo_importer_frm::importFile(const QString &path, const QString &prefix, Counts &summary)
{
    lbl_file->setText(QFileInfo(path).fileName());
    bool readable = false;
    const QStringList lines = fileLines(path, readable);
    if (!readable)
        throw Exception(QStringLiteral("A fájl nem olvasható: ") + path);
    pb_file->setRange(0, int(qMin<qint64>(QFileInfo(path).size(), std::numeric_limits<int>::max())));
    pb_file->setValue(0);
    // Reset for each file. A header found in the import log sets it, and from then on the data
    // records of this file are skipped.
    m_alreadyImported = false;
    Tdata_mod *dm = Tdata_mod::Instance();
    for (const QString &line : lines) {
        // The request is looked at between lines, so a record that has been begun is always
        // completed.
        if (m_stopRequested)
            break;
        const QString kind = qiro::exchange::VolvoRecordKind(line);
        if (kind == QLatin1String("NHD")) {
            // The whole trimmed header line is the file's identity, together with the prefix. The
            // same header under N10 and N11 therefore counts as two separate imports, and renaming
            // a file does not make it new.
            const QString identifier = line.trimmed();
            TZRpcClientDBQuery q;
            q.SetSession(qiro::exchange::MainSession());
            q.SetSql({QStringLiteral("select import_date from volvo_import_log where file_type = :t and "
                                     "identifier = :i")});
            bindParam(q, "t", ftString, prefix);
            bindParam(q, "i", ftString, identifier);
            q.Open();
            if (!q.IsEmpty()) {
                m_alreadyImported = true;
                const QString note = QStringLiteral("Egyszer már feldogozva: ") +
                                     q.FieldByName(QStringLiteral("import_date"))->AsString();
                logLine(prefix + u' ' + identifier);
                logLine(note);
                m_last->setPlainText(note);
            } else {
                // A new header is registered before its data records are handled, so reading the
                // same header again under this prefix finds it and skips them.
                callProcedure(QStringLiteral("insert_volvo_import_log"),
                              {{QStringLiteral("pfile_type"), prefix}, {QStringLiteral("pidentifier"), identifier}});
                lbl_phase->setText(identifier);
            }
        } else if (kind == QLatin1String("N10") || kind == QLatin1String("N11") || kind == QLatin1String("N70")) {
            // Replacements are parsed ahead of the skip test because the parsed record itself says
            // whether it is to be imported. For the other kinds an empty record stands in and is
            // not looked at.
            const qiro::exchange::TVolvoReplacement replacement =
                kind == QLatin1String("N11") ? qiro::exchange::ParseVolvoN11(line) : qiro::exchange::TVolvoReplacement();
            if (m_alreadyImported || (kind == QLatin1String("N11") && !replacement.imported)) {
                ++m_display.skipped;
                ++summary.skipped;
            } else {
                if (kind == QLatin1String("N10")) {
                    const qiro::exchange::TVolvoPartPrice p = qiro::exchange::ParseVolvoN10(line);
                    callProcedure(QStringLiteral("volvo_cikk_import"),
                                  {{QStringLiteral("cikkszam"), p.partNumber},
                                   {QStringLiteral("eladar"), round2(p.grossPrice / (1 + m_vatRate))},
                                   {QStringLiteral("beszar"), round2(VolvoUnitPrice(p.purchasePrice, p.priceUnit))},
                                   {QStringLiteral("beszar_1"), round2(VolvoUnitPrice(p.purchasePrice1, p.priceUnit))},
                                   {QStringLiteral("cikkcsoport"), p.partGroup},
                                   {QStringLiteral("cikknev"), p.partName},
                                   {QStringLiteral("pcurrency_id"), m_eurCurrencyId},
                                   {QStringLiteral("rate"), 1}});
                } else if (kind == QLatin1String("N11")) {
                    callProcedure(QStringLiteral("insert_replace_art"),
                                  {{QStringLiteral("oldart"), replacement.oldPart},
                                   {QStringLiteral("newart"), replacement.newPart},
                                   {QStringLiteral("replace_new"), 1},
                                   {QStringLiteral("quantity"), 1},
                                   {QStringLiteral("pcommit"), QStringLiteral("y")}});
                } else {
                    const qiro::exchange::TVolvoDeliveryLine d = qiro::exchange::ParseVolvoN70(line);
                    callProcedure(QStringLiteral("import_volvo_billing_data"),
                                  {{QStringLiteral("pFINISCODE"), d.partNumber},
                                   {QStringLiteral("pINVOICED_QUANTITY"), d.quantity},
                                   {QStringLiteral("pSHIPMENT_NOTE_NUM"), d.noteNumber},
                                   {QStringLiteral("pORDER_REFERENCE_NUM"), d.orderReference},
                                   {QStringLiteral("pline_reference"), d.lineReference},
                                   {QStringLiteral("pUNIT_NET_PRICE"), round2(VolvoUnitPrice(d.netAmount, d.priceUnit))},
                                   {QStringLiteral("psite"), dm ? dm->CurrentSiteId() : 0}});
                }
                // Counted after the procedure has returned, so a call that throws is not counted
                // as inserted. The display figures and the kind's totals are raised side by side
                // and must stay in step.
                ++m_display.inserted;
                ++summary.inserted;
            }
        }
        // Every line read counts as processed, headers and unknown kinds included. A new file with
        // one NHD line and three N10 lines ends with 4 processed and 3 inserted.
        ++m_display.processed;
        ++summary.processed;
        // The progress is an estimate: characters plus one for the line break, measured against
        // the file size in bytes. The cap is needed because a last line without a break would push
        // the sum past the maximum.
        pb_file->setValue(qMin(pb_file->maximum(), pb_file->value() + int(line.size()) + 1));
        showCounts();
        // Without this the window would freeze until the end of the file: the labels would not
        // repaint, the clock would stand still and a click on Stop would not arrive.
        QApplication::processEvents();
    }
}

// Runs inside the import's event pump, so the import stands still until the question is answered.
// Both answers are logged. Yes sets the flag that the line and file loops test; No leaves the
// import to carry on with the next line.
void Tvolvo_importer_frm::StopClick()
{
    const bool abort = AppMessageDlg(GetLangText(1000518, QStringLiteral("Abort?")), mtConfirmation,
                                     mbYes | mbNo) == mrYes;
    const QString stars = abort ? QStringLiteral("     **********************")
                                : QStringLiteral("     **************************");
    logLine(timeText() + stars);
    logLine(timeText() + (abort ? QStringLiteral("     - Cancel request: Ok.")
                                : QStringLiteral("     - Cancel request: Cancel.")));
    logLine(timeText() + stars);
    m_stopRequested = abort;
}

// Closing by button, Escape or window frame ends up here. While an import runs the request is
// ignored, since the import loop still uses this window's controls.
void Tvolvo_importer_frm::done(int result)
{
    if (m_running)
        return;
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        try {
            // The folder is saved however the window is closed, even if nothing was imported. A
            // failed save is reported but does not keep the window open.
            dm->ProfileWriteString(VolvoIniSection, m_folderKey, e_input->text());
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    }
    TZForm::done(result);
}

void ShowVolvoImporter(QWidget *owner, int enabledKinds, int checkedKinds, const QString &inputFolder,
                       const QString &folderKey)
{
    // Without an owner the active window becomes the parent, so the modal window stays on top of
    // it. The form lives on the stack, and the call returns when it is closed.
    Tvolvo_importer_frm form(owner ? owner : QApplication::activeWindow(), enabledKinds, checkedKinds, inputFolder,
                             folderKey);
    form.exec();
}

void ShowVolvoImport(QWidget *owner)
{
    ShowVolvoImporter(owner, VolvoPartsKind | VolvoDeliveryKind, VolvoPartsKind | VolvoDeliveryKind);
}

void RegisterVolvoImport()
{
    TModuleOpeners::Register(QStringLiteral("Open_volvo_importer"), [](QWidget *owner, const QVariantList &) {
        ShowVolvoImport(owner);
        return true;
    });
    // The parts billing-data import: one kind, enabled and checked, and the folder (empty
    // for the user's import folder).
    TModuleOpeners::Register(QStringLiteral("ShowVolvoImport"), [](QWidget *owner, const QVariantList &args) {
        // The number is used as both masks, so the kind is enabled and checked at once. A missing
        // argument reads as 0, which opens the window with neither kind available.
        const int kind = args.value(0).toInt();
        ShowVolvoImporter(owner, kind, kind, args.value(1).toString());
        return true;
    });
}
