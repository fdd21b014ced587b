/*
 * Runs a server-side interface from one modal window, by hand or unattended. Run shows the form,
 * and okbtnClick then takes it through ValidateRun, ExecuteRun and FinishRun; derived forms add
 * their rows in the constructor and override these steps. The run flag decides how it starts and
 * ends: an unattended run uses the start timer and closes after a countdown, an interactive one
 * waits for the button and shows messages. The job helpers start a server job, wait for it and
 * fetch its file, all over the session RunSession returns.
 */
#include "interfaces/manufacturer_runs/unattendedrun.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/params.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "exchange/jobs/jobshelpers.h"
#include "interfaces/ford/common/fordrunwindow.h"
#include "interfaces/ford/core/sprintrules.h"
#include "invoicing/cashdesk/countdown.h"
#include "parts/common/partsservices.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace qiro::runs {

TZRpcClientDBSession *RunSession()
{
    return Tdata_mod::Instance()->GetAppSession();
}

// Returns a reference, so a caller can change the wait for the whole program. StartJob reads it
// before each retry; 0 or less means no wait at all.
int &RunRetryWaitMs()
{
    static int wait = 1000;
    return wait;
}

// The inputs are set by name before the call. Each requested output gets a key in the result, with
// an invalid QVariant if the procedure has no such parameter, so callers can test isNull() without
// checking the key. An exception from the call goes to the caller.
QVariantMap CallRunProcedure(const QString &name, const QList<std::pair<QString, QVariant>> &inputs,
                             const QStringList &outputs)
{
    TZRpcClientDBStoredProc proc;
    proc.SetSession(RunSession());
    proc.SetStoredProcName(name);
    for (const auto &[param, value] : inputs)
        proc.ParamByName(param) = {param, qiro::ParamDataTypeOf(value), qiro::ParamType::Input, value};
    proc.ExecProc();
    QVariantMap result;
    for (const QString &out : outputs) {
        const qiro::Param *p = proc.Params().findParam(out);
        result.insert(out, p ? p->value : QVariant());
    }
    return result;
}

QString LocalNameOfServerFile(const QString &serverPath)
{
    return qiro::ford::SprintLocalFileName(serverPath);
}

} // namespace qiro::runs

namespace {

// A wait that keeps the window painted: the panels are disabled meanwhile, so input
// given during it reaches nothing.
void waitRunMs(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // Timers and repaints go on while user input is held back. The single shot is set before exec,
    // otherwise nothing would end the loop.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void ShowRunCallFailure(const Exception &failure, const QString &configName, const QString &method)
{
    const QString className = QString::fromLatin1(failure.ClassName());
    QString text;
    // The server marks missing settings only by this word in the message, so the test is on the
    // text. This branch names the configuration, the other one the method that failed.
    if (failure.Message().contains(QLatin1String("UnknownInterface")))
        text = AdvFormat(
            GetLangText(-30134, QStringLiteral("Hibás / hiányos a(z) %s interface beállítása! Kérem "
                                               "értesítse az üzelemtető céget!%b%b(%s:%s)")),
            {configName, className, failure.Message()});
    else
        text =
            AdvFormat(QStringLiteral("Error while running \"%s\", interface unsuccessful!%b%b!Error %s with "
                                     "message %s."),
                      {method, className, failure.Message()});
    // A scheduled run's failure must be visible in the log as well as on the screen.
    Logger->ErrorFmt(QStringLiteral("%s"), {text});
    AppMessageDlg(text, mtError, mbOK);
}

// Subclasses can call AddRow and its relatives right away, because pMain and m_grid exist once
// this constructor is done. Qt's parent links own the widgets.
TUnattendedRunForm::TUnattendedRunForm(QWidget *owner, bool runFlag) : TZForm(owner), m_runFlag(runFlag)
{
    auto *layout = new QVBoxLayout(this);
    pMain = new QWidget(this);
    pMain->setObjectName(QStringLiteral("pMain"));
    m_grid = new QGridLayout(pMain);
    m_grid->setColumnStretch(1, 1);
    layout->addWidget(pMain, 1);
    gg = new QProgressBar(this);
    gg->setObjectName(QStringLiteral("gg"));
    gg->setValue(0);
    layout->addWidget(gg);
    pButtons = new QWidget(this);
    pButtons->setObjectName(QStringLiteral("pButtons"));
    auto *buttons = new QHBoxLayout(pButtons);
    buttons->addStretch();
    okbtn = NamedButton(pButtons, "okbtn", 1000380, "Indítás");
    cancelbtn = NamedButton(pButtons, "cancelbtn", 2204780, "Kilépés");
    buttons->addWidget(okbtn);
    buttons->addWidget(cancelbtn);
    layout->addWidget(pButtons);
    connect(okbtn, &QPushButton::clicked, this, &TUnattendedRunForm::okbtnClick);
    connect(cancelbtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    startTimer = qiro::ford::MakeStartTimer(this, okbtn);
}

bool TUnattendedRunForm::Run()
{
    return ShowModal() == mrOk;
}

QWidget *TUnattendedRunForm::AddRow(const QString &caption, QWidget *field)
{
    // An empty QGridLayout already counts one row, so the first field lands in row 1 and each
    // later one below the last.
    const int row = m_grid->rowCount();
    auto *label = new QLabel(caption, pMain);
    label->setBuddy(field);
    m_grid->addWidget(label, row, 0);
    m_grid->addWidget(field, row, 1);
    return label;
}

TZDBLookupComboBox *TUnattendedRunForm::AddSiteRow()
{
    auto *site = new TZDBLookupComboBox(pMain);
    site->setObjectName(QStringLiteral("dblcmb_site"));
    site->SetKeyField(QStringLiteral("SITE_ID"));
    site->SetListField(QStringLiteral("SITE_NAME"));
    // Without the lookup module the box has no list to show, but its key value is still set, so
    // callers that read KeyValue() get the current site.
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
        site->SetListSource(lookups->GetSiteDS(QString(), QString(), 0));
    site->SetKeyValue(Tdata_mod::Instance()->CurrentSiteId());
    // The site is for display: SessionDocument reads it from the session, not from this box.
    site->SetSoftDisabled(true);
    AddRow(GetLangText(1000101, QStringLiteral("Telephely")), site);
    return site;
}

void TUnattendedRunForm::AddDateRangeRow(const QString &caption, TZDateEdit *&from, TZDateEdit *&to,
                                         int preset)
{
    auto *row = new QWidget(pMain);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    from = new TZDateEdit(row);
    from->setObjectName(QStringLiteral("deFrom"));
    to = new TZDateEdit(row);
    to->setObjectName(QStringLiteral("deTo"));
    auto *button = NamedButton(row, "bInterval", QStringLiteral("&---"));
    layout->addWidget(from);
    layout->addWidget(to);
    layout->addWidget(button);
    layout->addStretch();
    AddRow(caption, row);
    m_datePreset = preset;
    // Applied before the OnChange connections below, so filling the fields does not reset
    // m_datePreset. Opened with preset 1, it stays 1 until a date is changed, then becomes -1.
    ApplyDateIntervalPreset(from, to, preset);
    // A date changed in its field, typed or taken from its calendar, is no preset any more;
    // the interval dialog sets its own preset after it has filled the fields.
    for (TZDateEdit *edit : {from, to})
        connect(edit, &TZCustomMaskEdit::OnChange, this, [this] { m_datePreset = -1; });
    // from and to refer to the caller's variables; the lambda keeps plain copies of the pointers.
    // m_datePreset is one member, so a form can hold one date range.
    TZDateEdit *f = from, *t = to;
    connect(button, &QPushButton::clicked, this,
            [this, caption, f, t] { ShowDateIntervalDialog(caption, f, t, m_datePreset); });
}

QString TUnattendedRunForm::IsoDateText(TZDateEdit *edit)
{
    // For example 5 March 2024 gives "2024-03-05"; an empty or invalid date gives an empty string,
    // which Required treats as missing.
    const QDate day = qiro::ToOptionalQDate(edit->Date());
    return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

void TUnattendedRunForm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The timer starts on the first show only, so hiding and showing the window does not start a
    // second run. A non-modal show never starts one.
    if (m_runFlag && !m_shownOnce && isModal())
        startTimer->start();
    m_shownOnce = true;
}

void TUnattendedRunForm::okbtnClick()
{
    if (!EnterRun())
        return;
    // The frame is a local that lives to the end of this method, so it spans the checks, the run
    // and the closing message, and ends on the early return as well.
    const qiro::ford::TFordRunFrame frame(gg, {pMain, pButtons}, m_runFlag);
    // Clears the result of an earlier run in the same window.
    setResult(0);
    if (!ValidateRun())
        return;
    FinishRun(ExecuteRun());
}

void TUnattendedRunForm::FinishRun(const QString &result)
{
    const QString finished = GetLangText(4000363, QStringLiteral("Feldolgozás befejeződött!")) +
                             QStringLiteral("\r\n\r\n") + result;
    if (!m_runFlag)
        AppMessageDlg(finished, mtInformation, mbOK);
    else
        CountdownAndClose(finished);
}

// The form closes with mrOk, making Run return true, only if the countdown dialog answers true.
// Otherwise the window stays open.
void TUnattendedRunForm::CountdownAndClose(const QString &text)
{
    if (ShowCountdownDialog(
            30, windowTitle(),
            text + QStringLiteral("\r\n\r\n") +
                GetLangText(-30140, QStringLiteral("A program automatikusan bezárja önmagát a "
                                                   "megadott idő után."))))
        done(mrOk);
}

// Text of blanks alone counts as missing. The field may be null; then only the message and the log
// entry are made.
bool TUnattendedRunForm::Required(QWidget *field, const QString &value, const QString &caption)
{
    if (!value.trimmed().isEmpty())
        return true;
    const QString text = AdvFormat(GetLangText(-30089, QStringLiteral("%s required!")), {caption});
    Logger->WarningFmt(QStringLiteral("%s: %s"), {windowTitle(), text});
    AppMessageDlg(text, mtWarning, mbOK);
    if (field && field->isEnabled() && field->focusPolicy() != Qt::NoFocus)
        field->setFocus();
    return false;
}

bool TUnattendedRunForm::FolderExists(QWidget *field, const QString &folder)
{
    // An empty path and the path of a plain file both fail here, as isDir is true only for an
    // existing folder.
    if (QFileInfo(folder.trimmed()).isDir())
        return true;
    const QString text =
        AdvFormat(GetLangText(2102409, QStringLiteral("\"%s\" könyvtár nem található!")), {folder.trimmed()});
    Logger->WarningFmt(QStringLiteral("%s: %s"), {windowTitle(), text});
    AppMessageDlg(text, mtWarning, mbOK);
    if (field && field->isEnabled())
        field->setFocus();
    return false;
}

QString TUnattendedRunForm::StartJobOnce(const QString &method, const QVariantList &params)
{
    return qiro::exchange::ReplyItemText(qiro::runs::RunSession()->Call(method, params), 0);
}

// Only an empty job id is retried; an exception leaves at once. With five attempts there are four
// waits, so the default of 1000 ms adds up to 4 seconds. After the last failure the caller gets an
// empty id and must check for it.
QString TUnattendedRunForm::StartJob(const QString &method, const QVariantList &params,
                                     const QString &cannotStart)
{
    QString jobId;
    for (int attempt = 0; attempt < 5 && jobId.isEmpty(); ++attempt) {
        if (attempt > 0)
            waitRunMs(qiro::runs::RunRetryWaitMs());
        jobId = StartJobOnce(method, params);
    }
    if (jobId.isEmpty())
        AppMessageDlg(cannotStart, mtWarning, mbOK);
    return jobId;
}

namespace {

// Status and file name are read back from the same structure that carries the owner and job id in.
TServerJobWait waitForRunJob(QWidget *owner, const QString &jobId)
{
    TServerJobWait wait;
    wait.owner = owner;
    wait.jobId = jobId;
    TPartsServices::ShowServerJobResult(wait);
    return wait;
}

} // namespace

QString TUnattendedRunForm::WaitForJob(const QString &jobId, QString *resultFile)
{
    const TServerJobWait wait = waitForRunJob(this, jobId);
    if (resultFile)
        *resultFile = wait.fileName;
    return wait.status;
}

QString TUnattendedRunForm::DownloadJobResult(const QString &jobId, const QString &folder)
{
    const TServerJobWait wait = waitForRunJob(this, jobId);
    // Any status other than "finished" gives an empty text without a further message here.
    if (wait.status != QLatin1String("finished"))
        return QString();
    const QString name = qiro::runs::LocalNameOfServerFile(wait.fileName);
    TZCopy copy(qiro::runs::RunSession());
    // The name is tested first, so the server is not asked when no local name could be made.
    if (name.isEmpty() || !copy.ExistsOnServer(wait.fileName)) {
        AppMessageDlg(
            AdvFormat(GetLangText(2204381, QStringLiteral("A %s fájl nem található")), {wait.fileName}),
            mtWarning, mbOK);
        return QString();
    }
    // Folder "C:/out " and name "a.csv" give "C:/out/a.csv"; the message shows it with the
    // platform's separators.
    const QString local = QDir(folder.trimmed()).filePath(name);
    copy.ReadFromServer(wait.fileName, local);
    return AdvFormat(GetLangText(4000364, QStringLiteral("Exportált állomány: %s")),
                     {QDir::toNativeSeparators(local)});
}

void TUnattendedRunForm::ShowJobLog(const QString &jobId)
{
    TPartsServices::ShowServerJobsView(this, jobId, false);
}

// Makes a single attempt, unlike StartJob. An unattended run has to wait here, because the closing
// countdown follows as soon as ExecuteRun returns; an interactive one shows the job's log instead.
void TUnattendedRunForm::StartAndFollowJob(const QString &method, const QVariantList &params)
{
    const QString jobId = StartJobOnce(method, params);
    if (m_runFlag)
        WaitForJob(jobId);
    else
        ShowJobLog(jobId);
}

// Only the program's own Exception is caught; other types pass through. Whatever the body did
// before the throw stays done, so bodies make the server call before they touch the fields.
bool TUnattendedRunForm::Guarded(const QString &configName, const QString &method,
                                 const std::function<void()> &body)
{
    try {
        body();
        return true;
    } catch (const Exception &e) {
        ShowRunCallFailure(e, configName, method);
        return false;
    }
}

// Built anew on each call, so it reflects the brand and site at that moment.
QVariant TUnattendedRunForm::SessionDocument()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("brand_id"), dm->CurrentBrandId());
    JsonPut(doc, QStringLiteral("site_id"), dm->CurrentSiteId());
    JsonPut(doc, QStringLiteral("terminal_id"), dm->TerminalId());
    JsonPut(doc, QStringLiteral("user_id"), dm->LoggedUserData().id);
    return doc;
}
