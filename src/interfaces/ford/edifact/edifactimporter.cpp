/*
 * Runs the import window for four kinds of exchange files and, on one system type, a price export
 * from the same window. A start frames the run in two log files, then takes the ticked kinds one
 * after another through a single replaceable slot and gathers their totals for a closing report.
 * While a kind runs, the other controls are locked, a timer shows the elapsed time, and the stop
 * button sets an abort flag shared with the exchange code. The window lives on its opener's stack,
 * and a guarded pointer makes it reachable from elsewhere while it is open.
 */
#include "interfaces/ford/edifact/edifactimporter.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "exchange/core/edifactreader.h"
#include "framework/ui/globaldata.h"
#include "interfaces/ford/common/fordimportframe.h"
#include "interfaces/ford/edifact/edifactimportlog.h"
#include "interfaces/ford/edifact/fordpriceexport.h"
#include "interfaces/ford/react/edifactdm.h"
#include "shell/datamod.h"
#include "shell/runslot.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Set only while OpenEdifactImporter runs. A QPointer also turns null by itself when its window is
// destroyed, so it cannot be left dangling.
QPointer<Tedifact_importer_frm> currentImporter;

// The default texts contain accented letters in UTF-8; reading them as Latin-1 would garble them.
QString impText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Works on a copy because remove() changes the string in place. A path pasted as "run.log" with
// its quotes gives run.log.
QString unquoted(const QString &path)
{
    QString text = path;
    return text.remove(u'"').trimmed();
}

// The name goes into the log lines and the title, a whole translated sentence, into the closing
// report.
struct FamilyTexts
{
    TEdifactFamily family;
    const char *name;
    int titleId;
    const char *title;
};
// The order is part of the contract: bNewImportClick pairs these entries by index with its list of
// check boxes, so index 2 must be REACTSR here and cb_reactsr there. Moving or adding a row means
// changing that list and its loop bound as well.
const FamilyTexts Families[] = {
    {TEdifactFamily::PartsBilling, "Parts Billing", 1002339, "Processed records in Billing Data import:"},
    {TEdifactFamily::VehicleBilling, "Vehicle Billing", 2204737, "Processed records in Vehicle Billing Data import:"},
    {TEdifactFamily::ReactSr, "REACTSR", 2204738, "Processed records in REACTSR Data import:"},
    {TEdifactFamily::Vista, "VISTA ODT", 2102365, "Processed records in VISTA import:"},
};

} // namespace

// A static inside the function exists from the first call on, so code that fills the slot during
// start-up does not depend on the initialisation order of source files. The reference lets it
// assign to the slot directly.
TEdifactImportFamilies::RunFn &TEdifactImportFamilies::RunSlot()
{
    static RunFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The totals go in by reference, and bNewImportClick reads them after the return for its report.
void TEdifactImportFamilies::Run(Tedifact_importer_frm &window, TEdifactFamily family, TEdifactFamilyTotals &totals)
{
    qiro::RunSlot(RunSlot(), "exchange", qiro::NoAnswer, window, family, totals);
}

Tedifact_importer_frm::Tedifact_importer_frm(QWidget *owner, int enabledMask, int checkedMask,
                                             const QString &settingsKey, const QString &inputFolder)
    : TZForm(owner), m_enabledMask(enabledMask), m_checkedMask(checkedMask), m_settingsKey(settingsKey)
{
    setObjectName(QStringLiteral("edifact_importer_frm"));
    setWindowTitle(impText(1000868, "Edifact importálás"));
    qiro::ford::CreateEdifactDM();
    auto *layout = new QVBoxLayout(this);
    auto *files = new QGridLayout;
    eInputFileDir = new TZDirectoryEdit(this);
    eInputFileDir->setObjectName(QStringLiteral("eInputFileDir"));
    eLogFilePath = new TZFilenameEdit(this);
    eLogFilePath->setObjectName(QStringLiteral("eLogFilePath"));
    eUserLogFilePath = new TZFilenameEdit(this);
    eUserLogFilePath->setObjectName(QStringLiteral("eUserLogFilePath"));
    // Both fields name files that will be written and may not exist yet, hence a save dialog
    // rather than an open one.
    for (TZFilenameEdit *edit : {eLogFilePath, eUserLogFilePath}) {
        edit->Filter = QStringLiteral("Log files (*.log)|*.log");
        edit->DefaultExt = QStringLiteral("log");
        edit->SetDialogKind(TZFilenameEdit::dkSave);
    }
    files->addWidget(new QLabel(impText(1000370, "Input könyvtár"), this), 0, 0);
    files->addWidget(eInputFileDir, 0, 1);
    files->addWidget(new QLabel(impText(1000910, "Program hibalog fájl"), this), 1, 0);
    files->addWidget(eLogFilePath, 1, 1);
    files->addWidget(new QLabel(impText(1000911, "Adat hibalog fájl"), this), 2, 0);
    files->addWidget(eUserLogFilePath, 2, 1);
    layout->addLayout(files);

    auto *middle = new QHBoxLayout;
    gb_file_types = new TZGroupBox(this);
    gb_file_types->setObjectName(QStringLiteral("gb_file_types"));
    gb_file_types->setTitle(impText(1000873, "Fájl típusok"));
    auto *types = new QVBoxLayout(gb_file_types);
    // Taking the member pointer by reference lets one call create the box and store it where the
    // later methods look for it. The boxes appear in the order of the calls.
    const auto box = [&](TZCheckBox *&target, const char *name, int id, const char *text) {
        target = new TZCheckBox(impText(id, text), gb_file_types);
        target->setObjectName(QLatin1String(name));
        types->addWidget(target);
    };
    box(cb_parts_billing_data, "cb_parts_billing_data", 1000872, "Parts Billing Data");
    box(cb_vehicle_billing_data, "cb_vehicle_billing_data", 2204764, "Vehicle Billing Data");
    box(cb_reactsr, "cb_reactsr", 2204765, "REACT");
    box(cb_vistaodt, "cb_vistaodt", 1010896, "VISTA");
    middle->addWidget(gb_file_types);
    auto *counters = new QGridLayout;
    const auto counter = [&](QLabel *&target, const char *name, int row, int id, const char *caption) {
        target = new QLabel(this);
        target->setObjectName(QLatin1String(name));
        counters->addWidget(new QLabel(impText(id, caption), this), row, 0);
        counters->addWidget(target, row, 1);
    };
    counter(labelEdiname, "labelEdiname", 0, 1000371, "Feldolgozott fájl");
    counter(labelFileDate, "labelFileDate", 1, 2102366, "fájl dátum");
    counter(labelPhase, "labelPhase", 2, 1000372, "Feldolgozási fázis");
    counter(labelRecordCount, "labelRecordCount", 3, 1000373, "Fájl ellenőrzés");
    counter(labelProcessedRecord, "labelProcessedRecord", 4, 1000374, "Rekord feldolgozás");
    counter(labelSkippedRecord, "labelSkippedRecord", 5, 1000375, "Átlépett rekord");
    counter(labelInsertedRecord, "labelInsertedRecord", 6, 1000376, "Felvitt rekord");
    counter(labelErrorRecord, "labelErrorRecord", 7, 1000377, "Hibás rekord");
    counter(labelElapsedTime, "labelElapsedTime", 8, 1000498, "Eltelt idő");
    middle->addLayout(counters, 1);
    layout->addLayout(middle);
    // The footer is built in two steps, progress part first and buttons later, so that the export
    // group lands between them. Its pointers are copied into the members only after the second
    // step has filled the rest.
    TFordImportFooter footer;
    AddFordImportProgress(this, layout, footer);

    grp_autofmh = new TZGroupBox(this);
    grp_autofmh->setObjectName(QStringLiteral("grp_autofmh"));
    grp_autofmh->setTitle(impText(0, "Zentho DBF export"));
    auto *fmh = new QHBoxLayout(grp_autofmh);
    ZEdit1 = new TZEdit(grp_autofmh);
    ZEdit1->setObjectName(QStringLiteral("ZEdit1"));
    ZDateEdit1 = new TZDateEdit(grp_autofmh);
    ZDateEdit1->setObjectName(QStringLiteral("ZDateEdit1"));
    fmh_autorun = NamedButton(grp_autofmh, "fmh_autorun", QStringLiteral("Most"));
    fmh->addWidget(new QLabel(impText(0, "Kimeneti mappa"), grp_autofmh));
    fmh->addWidget(ZEdit1, 1);
    fmh->addWidget(new QLabel(impText(0, "Érv.:"), grp_autofmh));
    fmh->addWidget(ZDateEdit1);
    fmh->addWidget(fmh_autorun);
    layout->addWidget(grp_autofmh);
    Tdata_mod *dm = Tdata_mod::Instance();
    // The export group shows only when SYSTEM_TYPE is 1; without a data module it stays hidden.
    grp_autofmh->setVisible(dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 1);

    AddFordImportButtons(this, layout, "import status", footer);
    ProgressBar = footer.progress;
    memoError = footer.lastError;
    b_impstatus = footer.status;
    bNewImport = footer.start;
    bBreak = footer.stop;
    bClose = footer.close;

    timerElapsedTime = new QTimer(this);
    timerElapsedTime->setInterval(1000);
    connect(timerElapsedTime, &QTimer::timeout, this, [this] { timerElapsedTimeTimer(); });
    connect(bNewImport, &QPushButton::clicked, this, [this] { bNewImportClick(); });
    connect(bBreak, &QPushButton::clicked, this, [this] { bBreakClick(); });
    // Closing goes through the overridden done(), which stores the folder; hiding the window
    // directly would skip that.
    connect(bClose, &QPushButton::clicked, this, [this] { done(1); });
    connect(b_impstatus, &QPushButton::clicked, this, [] { ShowEdifactImportLog(); });
    connect(fmh_autorun, &QPushButton::clicked, this, [this] { fmh_autorunClick(); });
    connect(eInputFileDir, &QLineEdit::editingFinished, this, [this] { eInputFileDirExit(); });
    // Setting the text from code does not emit editingFinished, so the log names for this folder
    // are proposed later, in showEvent.
    eInputFileDir->setText(inputFolder);
    resize(820, 620);
}

Tedifact_importer_frm::~Tedifact_importer_frm() = default;

void Tedifact_importer_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A dialog can be shown more than once, and going through the set-up again would overwrite the
    // boxes the user has ticked since.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Bit 16 stands for parts billing and bit 32 for VISTA in both masks. An enabled mask of 48
    // (16 + 32) with a checked mask of 16 makes both available and ticks only parts billing. The
    // other two boxes are not governed by the masks.
    cb_parts_billing_data->setEnabled(m_enabledMask & 16);
    cb_parts_billing_data->setChecked(m_checkedMask & 16);
    cb_vistaodt->setEnabled(m_enabledMask & 32);
    cb_vistaodt->setChecked(m_checkedMask & 32);
    Tdata_mod *dm = Tdata_mod::Instance();
    cb_reactsr->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("demo_mode_enabled")));
    const std::pair<TZCheckBox *, const char *> rights[] = {{cb_vistaodt, "VISTA_importing"},
                                                            {cb_parts_billing_data, "biling_data_import"},
                                                            {cb_vehicle_billing_data, "vehicle_biling_data_import"},
                                                            {cb_reactsr, "reactsr_data_import"}};
    for (const auto &[target, right] : rights) {
        // The rights come after the masks so that a missing right overrides them. Unticking
        // matters as much as disabling, because the start looks only at whether a box is ticked.
        if (!HasRight(QString::fromLatin1(right), false)) {
            target->setEnabled(false);
            target->setChecked(false);
        }
    }
    const TZLanguageSource *language = GetLanguageSource();
    LanguageIndex = language ? language->ActiveLanguage() : 0;
    if (!eInputFileDir->text().trimmed().isEmpty() && bNewImport->isEnabled())
        bNewImport->setFocus();
    // Proposes the log names for a folder handed in by the opener, as if the user had just left
    // the field.
    eInputFileDirExit();
}

// Fills in the log files once a valid folder is known, but only while the program log is still
// empty. A name already there, typed or proposed, survives a later change of folder. The data log
// has no test of its own and is set together with the program log.
void Tedifact_importer_frm::eInputFileDirExit()
{
    const QString folder = eInputFileDir->text().trimmed();
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || !ProgramLogPath().isEmpty())
        return;
    // The day is part of both names, so runs of one day append to the same pair of files and the
    // next day's proposal starts a new pair.
    const QString day = qiro::ClockNow().date().toString(QStringLiteral("yyyyMMdd"));
    const QDir dir(folder);
    eLogFilePath->SetFileName(dir.filePath(QStringLiteral("edilog_prg") + day + QStringLiteral(".LOG")));
    eUserLogFilePath->SetFileName(dir.filePath(QStringLiteral("edilog_usr") + day + QStringLiteral(".LOG")));
}

// Read from the field on each call, not remembered. The field is locked while a family runs, so
// the user cannot redirect the log in the middle of one.
QString Tedifact_importer_frm::ProgramLogPath() const
{
    return unquoted(eLogFilePath->text());
}

QString Tedifact_importer_frm::DataLogPath() const
{
    return unquoted(eUserLogFilePath->text());
}

// Qt's accept and reject both end in done(), so the folder is remembered however the dialog is
// finished, cancelling included. A blank settings key falls back to edifact_imp_dir.
void Tedifact_importer_frm::done(int result)
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"),
                               m_settingsKey.trimmed().isEmpty() ? QStringLiteral("edifact_imp_dir") : m_settingsKey,
                               eInputFileDir->text());
    TZForm::done(result);
}

// Adds lines to the program log only, all with the same time stamp. The file is opened for each
// call and closed on return, so nothing is held open between calls. If it cannot be opened, the
// lines are dropped without a message and the import goes on.
void Tedifact_importer_frm::LogLines(const QStringList &texts)
{
    QFile file(ProgramLogPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QString now = qiro::ClockNow().toString(QStringLiteral("yyyy.dd.MM  HH:mm:ss"));
    for (const QString &text : texts)
        file.write((now + text + QStringLiteral("\r\n")).toUtf8());
}

// Writes the opening or closing frame of a run to one log, appended so that earlier runs are kept.
// False comes only after the user has seen the error.
bool Tedifact_importer_frm::writeBlock(const QString &path, bool start)
{
    const TDateTime now = qiro::ToDateTime(qiro::ClockNow());
    const TFormatSettings settings = TFormatSettings::Current();
    // The frame of a run in the log, in the words of the program like the lines inside it.
    const QString stamp = impText(2172309, "Dátum: %1 - Idő: %2")
                              .arg(FormatDateTimeText(settings.ShortDateFormat, now),
                                   FormatDateTimeText(settings.LongTimeFormat, now));
    const QString rule = QStringLiteral("------------------> %1 <-------------------");
    // The frames mirror each other: the opening one is title, time and a blank line, the closing
    // one a blank line, time, title and another blank line, which sets consecutive runs apart.
    const QStringList lines =
        start ? QStringList{rule.arg(impText(2172307, "EDIFACT napló kezdete")), stamp, QString()}
              : QStringList{QString(), stamp, rule.arg(impText(2172308, "EDIFACT napló vége")), QString()};
    // QFile buffers its writes, so the flush belongs to the test: a full disk shows up here and
    // not unnoticed when the file closes.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append) &&
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()) >= 0 && file.flush())
        return true;
    AppMessageDlg(u'"' + path + QStringLiteral("\" ") + impText(1000908, "Cannot create logfile!") +
                      QStringLiteral("\n\r") +
                      FormatB(QStringLiteral("Error %s With message %s"), {QStringLiteral("EInOutError"), file.errorString()}) +
                      QStringLiteral("\n\r\n\r - ") +
                      (start ? impText(2204678, "Lehet, hogy írásvédett vagy betelt a meghajtó!")
                             : QStringLiteral("Lehet, hogy írásvédett vagy betelt a meghajtó!")),
                  mtError, mbOK);
    return false;
}

void Tedifact_importer_frm::bNewImportClick()
{
    const QString folder = eInputFileDir->text().trimmed();
    if (!QFileInfo(folder).isDir()) {
        TZGlobalData::Instance()->ShowMessage(u'"' + folder + QStringLiteral("\" ") +
                                              impText(1000907, "Import directory does not exist!"));
        return;
    }
    // Both logs must take their opening frame before any data is imported. If the program log
    // fails, the data log is not tried.
    if (!writeBlock(ProgramLogPath(), true) || !writeBlock(DataLogPath(), true))
        return;
    QList<std::pair<const FamilyTexts *, TEdifactFamilyTotals>> ran;
    // Same order as Families, since the loop uses one index for both.
    const QList<TZCheckBox *> boxes = {cb_parts_billing_data, cb_vehicle_billing_data, cb_reactsr, cb_vistaodt};
    for (int i = 0; i < 4; ++i) {
        if (!boxes.at(i)->isChecked())
            continue;
        const QString name = QString::fromLatin1(Families[i].name);
        LogLines({QStringLiteral(" - ") + impText(2172310, "%1 import kezdete ...").arg(name)});
        TEdifactFamilyTotals totals;
        // The abort flag outlives a family, so it is cleared before each one. A confirmed stop
        // therefore ends at most the family that is running, and the next ticked one still starts.
        SetAbortRequested(false);
        SetImportControlsEnabled(false);
        try {
            TEdifactImportFamilies::Run(*this, Families[i].family, totals);
        } catch (...) {
            // Without this the window would stay locked after an exception, its close button
            // included. The exception then travels on, and the closing frames and the report are
            // skipped.
            SetImportControlsEnabled(true);
            throw;
        }
        SetImportControlsEnabled(true);
        LogLines({QStringLiteral(" - ") + impText(2172311, "%1 import vége.").arg(name)});
        // The pointer leads into the static table and remains valid; the totals are stored by
        // value because the variable ends with this pass.
        ran.append({&Families[i], totals});
    }
    // The results are not needed: a failure has shown its own message, and the report should
    // appear all the same.
    writeBlock(ProgramLogPath(), false);
    writeBlock(DataLogPath(), false);
    // With no box ticked, the logs hold an empty frame and there is nothing to report.
    if (ran.isEmpty())
        return;
    const QString crlf = QStringLiteral("\r\n");
    QString report = impText(1002335, "Edifact import finished!") + crlf + crlf;
    // One paragraph per family that ran, in table order: the processed count follows the title,
    // then come the four counters and one line for each refusal reason.
    for (const auto &[family, totals] : ran) {
        report += impText(family->titleId, family->title) + QString::number(totals.processed) + crlf + crlf;
        report += u'\t' + impText(1002340, "- inserted record:") + QString::number(totals.inserted) + crlf;
        report += u'\t' + impText(1002341, "- skipped record:") + QString::number(totals.skipped) + crlf;
        report += u'\t' + impText(1002342, "- bad record:") + QString::number(totals.bad) + crlf;
        report += u'\t' + impText(2170208, "- unknown error:") + QString::number(totals.unknown) + crlf;
        for (const QString &reason : totals.refused)
            report += u'\t' + impText(2170207, "- nem importálva:") + u' ' + reason + crlf;
        report += crlf;
    }
    report += impText(1002346, "For more information see the") + crlf + impText(1002347, "\"Program error log file - \"") +
              ProgramLogPath() + impText(1002349, "\" and\"") + crlf + impText(1002348, "\"Data error log file - \"") +
              DataLogPath() + u'"';
    TZGlobalData::Instance()->ShowMessage(report);
}

// Locks the window for a run and undoes exactly that afterwards. Only controls that were enabled
// are remembered, so a box disabled for lack of a right is still disabled after the run. The stop
// button goes the opposite way and is available only during a run.
void Tedifact_importer_frm::SetImportControlsEnabled(bool enabled)
{
    if (enabled) {
        for (QWidget *control : std::as_const(m_wereEnabled))
            control->setEnabled(true);
        m_wereEnabled.clear();
    } else {
        for (QWidget *control : QList<QWidget *>{eInputFileDir, eLogFilePath, eUserLogFilePath, cb_parts_billing_data,
                                                 cb_vehicle_billing_data, cb_reactsr, cb_vistaodt, bNewImport, bClose,
                                                 b_impstatus, fmh_autorun, ZEdit1, ZDateEdit1}) {
            // The state has to be read before the control is disabled, or nothing would be
            // remembered and the unlock would bring nothing back.
            if (control->isEnabled())
                m_wereEnabled << control;
            control->setEnabled(false);
        }
    }
    bBreak->setEnabled(!enabled);
    if (enabled) {
        // With the timer stopped, one last direct call shows the final time, which can be almost a
        // second ahead of the last tick.
        timerElapsedTime->stop();
        timerElapsedTimeTimer();
    } else {
        // The clock restarts for each family, so the label shows the duration of the current one
        // and not of the whole run.
        m_familyStartMs = QDateTime::currentMSecsSinceEpoch();
        labelElapsedTime->setText(QStringLiteral("00:00:00"));
        timerElapsedTime->start();
    }
}

void Tedifact_importer_frm::timerElapsedTimeTimer()
{
    // Zero means that no family has been started in this window yet.
    if (m_familyStartMs == 0)
        return;
    // For example, 3,725,000 ms are 3725 seconds and show as 01:02:05. A QTime covers one day
    // only, hence the remainder: after 25 hours the label reads 01:00:00.
    const qint64 seconds = (QDateTime::currentMSecsSinceEpoch() - m_familyStartMs) / 1000;
    labelElapsedTime->setText(QTime(0, 0).addSecs(int(seconds % 86400)).toString(QStringLiteral("HH:mm:ss")));
    // Paints at once instead of waiting for the event loop, which a running import may keep busy.
    labelElapsedTime->repaint();
}

// Nothing is stopped here: the answer only sets the shared flag, and the running import has to
// look at it. Both answers go into the program log.
void Tedifact_importer_frm::bBreakClick()
{
    const bool yes = AppMessageDlgByID(1000518, mtConfirmation, mbYes | mbNo, QStringLiteral("Abort?")) == mrYes;
    if (yes)
        LogLines({QStringLiteral("     **********************"),
                  QStringLiteral("     - ") + impText(2172312, "Megszakítás kérése: igen."),
                  QStringLiteral("     **********************")});
    else
        LogLines({QStringLiteral("     **************************"),
                  QStringLiteral("     - ") + impText(2172313, "Megszakítás kérése: nem."),
                  QStringLiteral("     **************************")});
    // A No is written too, so it withdraws an earlier Yes that has not been acted on yet.
    SetAbortRequested(yes);
}

// One button starts and stops the export. The flag is set only while the export call at the end is
// on the stack, so a click that finds it set was delivered from within that export, and asks it to
// stop instead of starting a second one.
void Tedifact_importer_frm::fmh_autorunClick()
{
    if (m_exportRunning) {
        qiro::ford::StopFordPriceFiles();
        m_exportRunning = false;
        return;
    }
    if (ZEdit1->text().trimmed().isEmpty()) {
        TZGlobalData::Instance()->ShowMessage(impText(1011199, "Directory required !"));
        ZEdit1->setFocus();
        return;
    }
    if (ZDateEdit1->Date() == NoDate) {
        TZGlobalData::Instance()->ShowMessage(impText(1011200, "Validity date required !"));
        ZDateEdit1->setFocus();
        return;
    }
    m_exportRunning = true;
    // The guard resets the flag on every way out, an exception included; a flag left set would
    // turn the next click into a stop request.
    const auto done = qScopeGuard([this] { m_exportRunning = false; });
    // The export reports through these callbacks and needs no knowledge of the window. They
    // capture it by pointer, so they must not be called after it has closed.
    qiro::ford::TFordPriceExportView view;
    view.phase = [this](const QString &text) { labelPhase->setText(text); };
    view.progress = [this](int maximum, int position) {
        // A QProgressBar whose minimum and maximum are both 0 shows a busy animation instead of a
        // position, so an empty export gets a maximum of 1.
        ProgressBar->setMaximum(qMax(maximum, 1));
        ProgressBar->setValue(position);
        labelProcessedRecord->setText(QString::number(position));
    };
    view.message = [](const QString &text) { TZGlobalData::Instance()->ShowMessage(text); };
    qiro::ford::ExportFordPriceFiles(ZEdit1->text(), qiro::ToQDate(ZDateEdit1->Date()), view);
}

// The flag belongs to the exchange code and the window keeps no copy, so both sides see the same
// value at any moment.
bool Tedifact_importer_frm::AbortRequested() const
{
    return qiro::exchange::AbortRequested;
}

void Tedifact_importer_frm::SetAbortRequested(bool value)
{
    qiro::exchange::AbortRequested = value;
}

// Null when no import window is open, so callers have to test it. The pointer is not to be kept,
// as the window ends with its opener's call.
Tedifact_importer_frm *CurrentEdifactImporter()
{
    return currentImporter.data();
}

// Blocks until the window is closed. A folder given by the caller wins; a blank one is replaced by
// the stored setting, and without a data module it stays blank.
void OpenEdifactImporter(int enabledMask, int checkedMask, const QString &settingsKey, const QString &inputFolder)
{
    QString folder = inputFolder;
    if (folder.trimmed().isEmpty())
        if (Tdata_mod *dm = Tdata_mod::Instance())
            folder = dm->IniFileValues().edifact_imp_dir;
    Tedifact_importer_frm window(QApplication::activeWindow(), enabledMask, checkedMask, settingsKey, folder);
    currentImporter = &window;
    // Declared after the window and therefore run before its destructor, so nobody can reach a
    // window that is already being taken apart.
    const auto clear = qScopeGuard([] { currentImporter = nullptr; });
    window.exec();
}
