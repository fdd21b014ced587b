/*
 * Three dialogs move rights data through the server's expimp folders. Both exports let the server
 * write a file, then copy it from expimp/output/ to the folder typed in; the import sends a local
 * file to expimp/input and then names it to a server procedure. Those that finish within one click
 * hold a PexBusy guard, while the list export starts a job, keeps its id and lets a timer poll
 * until the state is no longer running. An exception during a run goes to HandleException and
 * leaves the dialog open.
 */
#include "admin/permissionexport.h"

#include "admin/adminhelpers.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QTimer>

namespace {

TZEdit *pexEdit(QWidget *parent, const char *name)
{
    auto *e = new TZEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// Looked up anew for each use, so no dialog keeps a session pointer of its own.
TZRpcClientDBSession *pexSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

// A procedure of the exchange with one optional text parameter; its "result".
QString pexProc(const QString &name, const QString &param = QString(), const QString &value = QString())
{
    TZRpcClientDBStoredProc sp;
    sp.SetSession(pexSession());
    sp.SetStoredProcName(name);
    if (!param.isEmpty())
        sp.ParamByName(param) = {param, ftString, qiro::ParamType::Input, value};
    // The output has to be declared before ExecProc, because the value is read back from it under
    // the same name afterwards.
    sp.ParamByName(QStringLiteral("result")) = {QStringLiteral("result"), ftString, qiro::ParamType::Output, {}};
    sp.ExecProc();
    return sp.ParamByName(QStringLiteral("result")).value.toString();
}

// The buttons stay off and the connecting window shows the work while the server works;
// both are undone on every way out.
class PexBusy
{
public:
    // The guard keeps plain pointers, so both buttons must outlive it; here they are members of
    // the dialog whose click handler holds it.
    PexBusy(TZButton *a, TZButton *b, const QString &text) : m_a(a), m_b(b)
    {
        m_a->setEnabled(false);
        m_b->setEnabled(false);
        Show(text);
    }
    ~PexBusy()
    {
        m_wait.reset();
        m_a->setEnabled(true);
        m_b->setEnabled(true);
    }
    void Show(const QString &text)
    {
        // The old window is dropped first. A plain assignment would create the new one while the
        // old one was still up.
        m_wait.reset();
        m_wait = qiro::detail::ShowWaitWindow(text);
    }

private:
    TZButton *m_a, *m_b;
    std::unique_ptr<Tfrm_Connecting> m_wait;
};

} // namespace

// An empty list gives an empty text, which the list export takes as no restriction to send. The
// names a"b and c become "a""b","c".
QString LoginNamesCommaText(const QStringList &names)
{
    QStringList quoted;
    // Taken by value because replace changes the string in place, and the caller's list must stay
    // as it is.
    for (QString name : names)
        quoted << u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return quoted.join(u',');
}

Texport_permission_frm::Texport_permission_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("export_permission_frm"));
    setWindowTitle(QStringLiteral("Jogosultságok export"));
    e_outputdir = pexEdit(this, "e_outputdir");
    btn_Ok = NamedButton(this, "btn_Ok", QStringLiteral("Export"));
    btn_Cancel = NamedButton(this, "btn_Cancel", GetLangText(0, QStringLiteral("&Mégsem")));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Cél export könyvtár"), e_outputdir);
    AdminDialogLayout(this, form, btn_Ok, btn_Cancel);
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    resize(480, 120);
    FinishCreate();
}

// The procedure returns the name of the file it wrote, and that name drives both the copy and the
// closing message. An empty name or a refused copy ends the click without a message from here,
// with the dialog still open.
void Texport_permission_frm::btn_OkClick()
{
    QString name;
    {
        // The inner block ends the guard's life before the closing message, so the wait window is
        // gone and the buttons work again when it appears.
        PexBusy busy(btn_Ok, btn_Cancel, windowTitle());
        try {
            name = pexProc(QStringLiteral("expimp.export_permission"));
            if (name.isEmpty())
                return;
            if (!Tdata_mod::Instance()->CopyServerFileToLocalDir(e_outputdir->text().trimmed(),
                                                                 QStringLiteral("expimp/output/"), name))
                return;
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
            return;
        }
    }
    AppMessageDlg(name, mtInformation, mbOK);
    accept();
}

Timport_permission_frm::Timport_permission_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("import_permission_frm"));
    setWindowTitle(QStringLiteral("Jogosultságok import"));
    e_inputfile = pexEdit(this, "e_inputfile");
    btn_Ok = NamedButton(this, "btn_Ok", QStringLiteral("Import"));
    btn_Cancel = NamedButton(this, "btn_Cancel", QStringLiteral("Kilép"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Input könyvtár"), e_inputfile);
    AdminDialogLayout(this, form, btn_Ok, btn_Cancel);
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    resize(480, 120);
    FinishCreate();
}

bool Timport_permission_frm::CheckDirPath()
{
    QString path = e_inputfile->text().trimmed();
    if (path.isEmpty()) {
        AppMessageDlgByID(9002666, mtWarning, mbOK, QStringLiteral("Válassza ki az import mappát!"));
        return false;
    }
    // The length test matters for a single quote character, which both starts and ends with a
    // quote but encloses nothing.
    if (path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    // A folder is refused just like a missing path. The message shows the field as typed, quotes
    // included.
    if (!QFileInfo(path).isFile()) {
        AppMessageDlg(FormatB(GetLangText(2204381, QStringLiteral("A %s fájl nem található")), {e_inputfile->text()}),
                      mtWarning, mbOK);
        return false;
    }
    return true;
}

void Timport_permission_frm::btn_OkClick()
{
    if (!CheckDirPath())
        return;
    // CheckDirPath hands back only yes or no, so the path is worked out again. Trimming and quote
    // removal must stay alike in both places, or the file sent would differ from the one checked.
    QString path = e_inputfile->text().trimmed();
    if (path.startsWith(u'"') && path.endsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    const QFileInfo file(path);
    {
        PexBusy busy(btn_Ok, btn_Cancel, GetLangText(1012697, QStringLiteral("Fájlok másolása")));
        try {
            TZCopy copy(pexSession());
            // The copy must come first, since the procedure below receives only the bare file name
            // and not the local path.
            copy.WriteToServer(file.absoluteFilePath(), QStringLiteral("expimp/input"), file.fileName());
            busy.Show(windowTitle());
            pexProc(QStringLiteral("expimp.import_permission"), QStringLiteral("pfile_name"), file.fileName());
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
            return;
        }
    }
    accept();
}

Texport_permission_list_frm::Texport_permission_list_frm(QWidget *owner, const QVariant &filter,
                                                         const QString &loginNames)
    : TZForm(owner), m_filter(filter), m_loginNames(loginNames)
{
    SetName(QStringLiteral("export_permission_list_frm"));
    setWindowTitle(GetLangText(1013393, QStringLiteral("Eredő jogosultságok listázása")));
    e_outputdir = pexEdit(this, "e_outputdir");
    e_filename = pexEdit(this, "e_filename");
    btn_Ok = NamedButton(this, "btn_Ok", QStringLiteral("Export"));
    btn_Cancel = NamedButton(this, "btn_Cancel", GetLangText(0, QStringLiteral("&Mégsem")));
    tmr = new QTimer(this);
    tmr->setObjectName(QStringLiteral("tmr"));
    tmr->setInterval(2000);
    // Each poll arms the next one itself, so a slow state call cannot be followed by ticks piling
    // up behind it.
    tmr->setSingleShot(true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Cél export könyvtár"), e_outputdir);
    form->addRow(QStringLiteral("Fájl név"), e_filename);
    AdminDialogLayout(this, form, btn_Ok, btn_Cancel);
    // Cancel stops a running job first.
    disconnect(btn_Cancel, &QPushButton::clicked, this, nullptr);
    // The disconnect above drops all links from this signal to the form, so it has to stay ahead
    // of this connection.
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { btn_CancelClick(); });
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    connect(tmr, &QTimer::timeout, this, [this] { TimerTick(); });
    resize(480, 150);
    FinishCreate();
}

// Defined here because the header only forward-declares Tfrm_Connecting, and the unique_ptr needs
// the full type to delete it.
Texport_permission_list_frm::~Texport_permission_list_frm() = default;

// Only starts the job and returns; fetching the file and closing the dialog happen in TimerTick.
void Texport_permission_list_frm::btn_OkClick()
{
    // A filter that holds no document is replaced by an empty one, so the call still gets a
    // document with the file name.
    qiro::NamedValueDocument doc =
        qiro::holdsDocument(m_filter) ? qiro::documentOf(m_filter) : qiro::NamedValueDocument();
    if (!m_loginNames.isEmpty())
        doc.put(QStringLiteral("login_names"), m_loginNames);
    doc.put(QStringLiteral("file_name"), e_filename->text().trimmed());
    try {
        m_jobId = pexSession()->Call(QStringLiteral("SecurityInterface.get_all_user_right"), {QVariant(doc)}).toString();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    if (m_jobId.isEmpty())
        return;
    // Set by hand because the first poll comes two seconds later, and Cancel stops the job only
    // when the state reads running.
    m_state = QStringLiteral("running");
    btn_Ok->setEnabled(false);
    m_wait = qiro::detail::ShowWaitWindow(windowTitle());
    tmr->start();
}

void Texport_permission_list_frm::TimerTick()
{
    tmr->stop();
    if (m_jobId.isEmpty())
        return;
    try {
        m_state = pexSession()->Call(QStringLiteral("jobs.state"), {m_jobId}).toString();
    } catch (const Exception &e) {
        // A failed poll ends the watch. With the id cleared, Cancel just closes the dialog and
        // Export can start a new job.
        m_state.clear();
        m_jobId.clear();
        m_wait.reset();
        btn_Ok->setEnabled(true);
        TZAppEventsList::HandleException(this, e);
        return;
    }
    // The id and the wait window stay as they are until the next tick. A job that ends right after
    // a poll is noticed about two seconds later.
    if (m_state == QLatin1String("running")) {
        tmr->start();
        return;
    }
    m_wait.reset();
    btn_Ok->setEnabled(true);
    const QString job = m_jobId;
    // Forgotten before the outcome is examined, so a later Cancel sends no stop for a job that has
    // already ended.
    m_jobId.clear();
    // Whatever is neither running nor finished counts as an error, an empty state included, and is
    // shown as received.
    if (m_state != QLatin1String("finished")) {
        AppMessageDlg(QStringLiteral("bad job_state: ") + m_state, mtError, mbOK);
        return;
    }
    const QString name = e_filename->text().trimmed();
    try {
        if (!Tdata_mod::Instance()->CopyServerFileToLocalDir(e_outputdir->text().trimmed(),
                                                             QStringLiteral("expimp/output/"), name))
            return;
        // Reached only after a successful copy, so a refused copy leaves the server's file in
        // place. If the removal throws, the local copy exists but the dialog stays open without
        // the Ok message.
        TZCopy(pexSession()).RemoveFromServer(QStringLiteral("expimp/output/") + name);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    AppMessageDlg(QStringLiteral("Ok"), mtInformation, mbOK);
    accept();
}

void Texport_permission_list_frm::btn_CancelClick()
{
    // Stopped first, so that no poll is started for a job that is being cancelled.
    tmr->stop();
    if (!m_jobId.isEmpty() && m_state == QLatin1String("running")) {
        try {
            pexSession()->Call(QStringLiteral("jobs.stop"), {m_jobId});
        } catch (const Exception &e) {
            // A failed stop is reported but does not keep the dialog open.
            TZAppEventsList::HandleException(this, e);
        }
        m_wait.reset();
        m_jobId.clear();
    }
    reject();
}
