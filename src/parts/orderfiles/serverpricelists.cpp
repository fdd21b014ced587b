/*
 * Sends a chosen local file to the server's temporary folder, calls the server method that imports
 * it, and shows the text that comes back; one window works the other way and downloads a list the
 * server has made. The forms derived from TServerPriceListForm use its runOnServer, which runs the
 * work in a background task and handles cancelling, while the other two windows have a convert of
 * their own. The copy has to end before the call that reads the file. While a background task
 * runs, a flag keeps the window from closing and the main window's timers are off. Controls are
 * read before a task and filled after it.
 */
#include "parts/orderfiles/serverpricelists.h"

#include "base/backgroundtask.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/loggedexception.h"
#include "base/progress.h"
#include "controls/requiredfield.h"
#include "controls/zdbctrls.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "parts/stocktake/stocktakecalls.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace qiro::parts {

QString StoredFileName(const QString &fileName)
{
    // Names written on another system may carry its folder marks too.
    QString name = QFileInfo(fileName).fileName();
    // QFileInfo cuts at the separators of the running system; this takes what follows the last
    // backslash or colon left over, so "lists\a.txt" gives "a.txt". With neither mark the result
    // is -1 and the name stays.
    const int cut = qMax(name.lastIndexOf(u'\\'), name.lastIndexOf(u':'));
    if (cut >= 0)
        name = name.mid(cut + 1);
    // These names would point at a folder once joined to the temporary path, so they give an empty
    // result, which callers treat as no usable name.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

QString HalStoredFileName(const QString &fileName)
{
    QString name = StoredFileName(fileName);
    // The name changes only for the server's copy: "my stock.txt" is stored as "my_stock.txt", and
    // the local file keeps its name.
    name.replace(u' ', u'_').remove(u'"');
    // Tested again because dropping the quotes can make a new bad name: two dots inside quotes
    // pass StoredFileName and become ".." here.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

bool HasZipExtension(const QString &fileName)
{
    // The last dot decides, in either case of letters: "list.Zip" is accepted, "list.zip.txt" and
    // a name without a dot are not.
    const int dot = fileName.lastIndexOf(u'.');
    return dot >= 0 && fileName.mid(dot + 1).toUpper() == QLatin1String("ZIP");
}

} // namespace qiro::parts

using namespace qiro::parts;

namespace {

// Ends with the slash because file names are appended directly, and TNissan_hal_Form::convert cuts
// exactly this length off again.
const QString TmpFolder = QStringLiteral("tmp/");

// The main window's timers are off for as long as this lives.
class TimersOff
{
public:
    TimersOff()
    {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->StopMainFormTimers();
    }
    ~TimersOff()
    {
        // Being in the destructor, the restart also happens when the work ends with an exception.
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->RestartMainFormTimers();
    }
    // A copy would restart the timers when it went away, while the work was still running.
    TimersOff(const TimersOff &) = delete;
    TimersOff &operator=(const TimersOff &) = delete;
};

// A progress task of the handler for as long as this lives.
class ProgressTaskScope
{
public:
    ProgressTaskScope(const QString &caption, int steps) { TAdvProgressHandler::Instance().BeginTask(caption, steps); }
    // Closes the task when a copy or call throws too, so that none stays open in the shared
    // handler.
    ~ProgressTaskScope() { TAdvProgressHandler::Instance().EndTask(); }
    ProgressTaskScope(const ProgressTaskScope &) = delete;
    ProgressTaskScope &operator=(const ProgressTaskScope &) = delete;
};

TZRpcClientDBSession *appSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

} // namespace

TServerPriceListForm::TServerPriceListForm(const TPriceListMember &member, QWidget *owner)
    : TPriceListImportForm(member, owner)
{
}

TZRpcClientDBSession *TServerPriceListForm::session() const
{
    return appSession();
}

void TServerPriceListForm::cancelImport()
{
    session()->Call(QStringLiteral("stock.cancel_import"), {});
}

void TServerPriceListForm::Button2Click()
{
    // During a run this notes the request and asks the progress handler to stop. Telling the
    // server and closing the window are left to runOnServer, once the task has ended.
    if (m_worker) {
        m_cancelAsked = true;
        TAdvProgressHandler::Instance().Cancel();
        return;
    }
    cancelImport();
    reject();
}

void TServerPriceListForm::reject()
{
    // Closing during a run becomes a cancel request. There is no endless loop, because
    // Button2Click calls reject() only when no task is running.
    if (m_worker) {
        Button2Click();
        return;
    }
    TPriceListImportForm::reject();
}

// True means the work ran to its end and nobody cancelled. On false the caller has to return at
// once, as the window may already be closed. Exceptions other than EHalt pass through to the
// caller.
bool TServerPriceListForm::runOnServer(const std::function<void()> &work, bool importing)
{
    // Declared first and so released last: the timers stay off during the cancel call below as
    // well.
    TimersOff timers;
    bool halted = false;
    m_cancelAsked = false;
    // Has to be set before the task starts, since Button2Click and reject() decide by it whether
    // to close or to ask for a stop.
    m_worker = true;
    // "Ok" waits for the server: the window's controls are touched only before and after.
    const bool okEnabled = Button1->isEnabled();
    Button1->setEnabled(false);
    {
        // The guard ends with this inner block, so m_worker is already false when reject() is
        // called below. Were it still true, reject() would just ask for another cancel and the
        // window would stay open.
        const auto done = qScopeGuard([this, okEnabled] {
            m_worker = false;
            Button1->setEnabled(okEnabled);
        });
        try {
            RunBlockingBackgroundTask(work);
        } catch (const EHalt &) {
            // Only noted here; the server is told after the guard has put the window's state back.
            halted = true;
        }
    }
    if (halted || m_cancelAsked) {
        // A request by the user cancels on the server and closes the window, even if the work had
        // finished meanwhile. A halt without such a request cancels on the server if an import was
        // part of the work, and leaves the window open.
        if (m_cancelAsked || importing)
            cancelImport();
        if (m_cancelAsked)
            reject();
        return false;
    }
    return true;
}

// --- Kawasaki ------------------------------------------------------------------------

namespace {
TPriceListMember kawasakiMember()
{
    TPriceListMember m;
    m.caption = QStringLiteral("Kawasaki cikk import");
    m.currency = true;
    m.supplierNoRestores = true;
    m.groupNoKeepsChoice = true;
    return m;
}
} // namespace

Tkawasaki_conv_Form::Tkawasaki_conv_Form(QWidget *owner) : TServerPriceListForm(kawasakiMember(), owner)
{
    setObjectName(QStringLiteral("kawasaki_conv_Form"));
    ce_rush_order_multiplayer = new TZCurrencyEdit(this);
    ce_rush_order_multiplayer->setObjectName(QStringLiteral("ce_rush_order_multiplayer"));
    ce_rush_order_multiplayer->SetDecimalPlaces(5);
    MarkRequiredControl(ce_rush_order_multiplayer);
    // The base constructor has already built the form's rows, so the field is added below them;
    // without a form layout the row is left out.
    if (auto *form = findChild<QFormLayout *>())
        form->addRow(new QLabel(QStringLiteral("Gyors felár %"), this), ce_rush_order_multiplayer);
}

void Tkawasaki_conv_Form::convert()
{
    const QString local = fileName();
    if (local.isEmpty() || !QFileInfo(local).isFile()) {
        reportMissingFile(Edit7->text() + QStringLiteral(" file nem található!"));
        backToStart();
        return;
    }
    // Read before the task, because the work must not touch the window's controls.
    const TPriceListChoices c = choices();
    const double rush = ce_rush_order_multiplayer->Value();
    TZRpcClientDBSession *s = session();
    QVariant reply;
    // From here on each way out disables the cancel button, a cancelled run and an exception
    // included.
    const auto after = qScopeGuard([this] { Button2->setEnabled(false); });
    const bool finished = runOnServer([&] {
        ProgressTaskScope task(QStringLiteral("Cikk import"), 3);
        // The stored name is fixed whatever the local file is called, as the import call below is
        // given the folder and no file name.
        TZCopy(s).WriteToServer(local, TmpFolder, QStringLiteral("kawasaki_cikk_import.txt"));
        TAdvProgressHandler::Instance().Step(QStringLiteral("Feldolgozás"));
        reply = s->Call(QStringLiteral("stock.kawasaki_cikk_import"),
                        {TmpFolder, c.currencyId, c.rate, c.artgroupId, rush});
    });
    // The reply is empty or incomplete in this case, and the window may be closed.
    if (!finished)
        return;
    Memo1->setPlainText(JsonReadVar(reply, QStringLiteral("errors")).toString());
    Edit3->setText(QString::number(JsonReadVar(reply, QStringLiteral("processcount")).toInt()));
    Edit2->setText(QString::number(JsonReadVar(reply, QStringLiteral("recordcount")).toInt()));
    // A single line is the server's summary, not a failure.
    TellPriceListImportOutcome(Memo1->document()->lineCount() > 1, Edit7->text());
    // The window closes by itself if the server sent no text at all. A one-line summary counts as
    // success but keeps the window open so that it can be read.
    if (Memo1->toPlainText().isEmpty())
        accept();
}

// --- Suzuki --------------------------------------------------------------------------

namespace {
TPriceListMember suzukiMember()
{
    TPriceListMember m;
    m.caption = QStringLiteral("Suzuki cikk import");
    return m;
}
} // namespace

Tsuzuki_conv_Form::Tsuzuki_conv_Form(QWidget *owner) : TServerPriceListForm(suzukiMember(), owner)
{
    setObjectName(QStringLiteral("suzuki_conv_Form"));
    L_progress = new QLabel(QStringLiteral("A feldolgozás folyamattban!"), this);
    L_progress->setObjectName(QStringLiteral("L_progress"));
    L_progress->setVisible(false);
    // Placed just before the last item of the base window's layout, and hidden until the copy has
    // ended.
    if (auto *layout = qobject_cast<QVBoxLayout *>(this->layout()))
        layout->insertWidget(layout->count() - 1, L_progress);
}

bool Tsuzuki_conv_Form::copyfile(const QString &localFile, const QString &storedName)
{
    TZRpcClientDBSession *s = session();
    // The false says that no import has begun on the server, so a halted copy needs no cancel
    // call; a cancel by the user still sends one.
    return runOnServer(
        [&] {
            ProgressTaskScope task(QStringLiteral("Fájl másolás"), 2);
            TZCopy(s).WriteToServer(localFile, TmpFolder, storedName);
            TAdvProgressHandler::Instance().Step(QStringLiteral("Feldolgozás"));
        },
        false);
}

void Tsuzuki_conv_Form::convert()
{
    // Switched off before runOnServer, which restores the state it found. The button thus stays
    // off through the import call as well, until the guard enables it.
    Button1->setEnabled(false);
    const auto after = qScopeGuard([this] {
        Button2->setEnabled(false);
        Button1->setEnabled(true);
        L_progress->setVisible(false);
    });
    const QString local = fileName();
    if (local.isEmpty() || !QFileInfo(local).isFile()) {
        reportMissingFile(Edit7->text() + QStringLiteral(" file nem található!"));
        backToStart();
        return;
    }
    const QString stored = StoredFileName(local);
    // An unusable name comes back empty from StoredFileName and fails here too, so it needs no
    // test of its own.
    if (!HasZipExtension(stored)) {
        AppMessageDlg(QStringLiteral("Hibás fájlnév! (nem ZIP kiterjesztés)"), mtError, mbOK);
        backToStart();
        return;
    }
    if (!copyfile(local, stored))
        return;
    L_progress->setVisible(true);
    const int userId = Tdata_mod::Instance() ? Tdata_mod::Instance()->LoggedUserData().id : 0;
    // Called after the copy and outside runOnServer, with the label in place of a progress task.
    // Unlike the Kawasaki call, the reply is the error text itself, and an empty one counts as
    // success.
    const QVariant reply = session()->Call(QStringLiteral("stock.suzuki_cikk_import"), {TmpFolder + stored, userId});
    Memo1->setPlainText(reply.toString());
    TellPriceListImportOutcome(!Memo1->toPlainText().isEmpty(), Edit7->text());
    if (Memo1->toPlainText().isEmpty())
        accept();
}

// --- Nissan dealer stock -------------------------------------------------------------

TNissan_hal_Form::TNissan_hal_Form(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("Nissan_hal_Form"));
    setWindowTitle(QStringLiteral("Nissan HAL keszlet import"));
    Edit7 = new TZFilenameEdit(this);
    Edit7->setObjectName(QStringLiteral("Edit7"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Button1 = new QPushButton(GetLangText(1000380, QStringLiteral("Indítás")), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(GetLangText(1000381, QStringLiteral("Megszakítás")), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Disabled until a run has ended; Button1Click enables it again after success, errors or a
    // halt.
    Button2->setEnabled(false);
    ZLabel1 = new QLabel(QStringLiteral("Adatok feldolgozása folyamatban..."), this);
    ZLabel1->setObjectName(QStringLiteral("ZLabel1"));
    ZLabel1->setVisible(false);
    auto *form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Importfájl"), this), Edit7);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ZLabel1);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(560, 360);
    connect(Button1, &QPushButton::clicked, this, StGuarded(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
}

void TNissan_hal_Form::reject()
{
    // A request to close is ignored during the run, as the task still works with variables of the
    // waiting convert().
    if (!m_running)
        TZForm::reject();
}

// serverPath has to begin with TmpFolder. The copy takes folder and name apart ("tmp/" and
// "stock.txt"), the import call takes the whole path, and errors is filled from the reply.
void TNissan_hal_Form::convert(const QString &localFile, const QString &serverPath, QString &errors)
{
    m_running = true;
    const auto ended = qScopeGuard([this] { m_running = false; });
    TimersOff timers;
    TZRpcClientDBSession *s = appSession();
    try {
        RunBlockingBackgroundTask([&] {
            ProgressTaskScope task(QStringLiteral("Cikk import"), 3);
            TZCopy(s).WriteToServer(localFile, TmpFolder, serverPath.mid(TmpFolder.size()));
            TAdvProgressHandler::Instance().Step(QStringLiteral("Feldolgozás"));
            errors = JsonReadVar(s->Call(QStringLiteral("stock.Nissan_hal"), {serverPath}),
                                 QStringLiteral("errors"))
                         .toString();
        });
    } catch (const EHalt &) {
        // Tells the server to drop the import, then passes the halt on so that Button1Click skips
        // the result. Other exceptions leave without this call.
        s->Call(QStringLiteral("stock.cancel_import"), {});
        throw;
    }
}

void TNissan_hal_Form::Button1Click()
{
    if (Button1->text() != GetLangText(1000380, QStringLiteral("Indítás"))) {
        accept();
        return;
    }
    QString local = Edit7->text().trimmed();
    // A path pasted in quotes loses them. The length test keeps a single quote character from
    // being taken for both the opening and the closing one.
    if (local.size() >= 2 && local.startsWith(u'"') && local.endsWith(u'"'))
        local = local.mid(1, local.size() - 2);
    const auto backToStart = [this] {
        Button1->setText(GetLangText(1000380, QStringLiteral("Indítás")));
        Edit7->setFocus();
    };
    // Stricter than HasZipExtension: ".zip" anywhere in the file name is refused, "stock.zip.txt"
    // included, while a folder of that name does not matter.
    if (QFileInfo(local).fileName().toUpper().contains(QLatin1String(".ZIP"))) {
        AppMessageDlg(QStringLiteral("\".zip\" fájlt nem lehet feldolgozni! Csomagolja ki!"), mtError, mbOK);
        backToStart();
        return;
    }
    if (local.isEmpty() || !QFileInfo(local).isFile()) {
        AppMessageDlg(Edit7->text() + QStringLiteral(" file nem található!"), mtError, mbOK);
        backToStart();
        return;
    }
    const QString stored = HalStoredFileName(local);
    // An existing file can still end here, for instance one whose name consists of quotes alone;
    // it gets the message for a missing file.
    if (stored.isEmpty()) {
        AppMessageDlg(Edit7->text() + QStringLiteral(" file nem található!"), mtError, mbOK);
        backToStart();
        return;
    }
    Button1->setText(QStringLiteral("Ok"));
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    ZLabel1->setVisible(true);
    QString errors;
    try {
        convert(local, TmpFolder + stored, errors);
    } catch (const EHalt &) {
        // After a halt the window stays open without a result, and this button is what closes it.
        Button2->setEnabled(true);
        return;
    }
    Button2->setEnabled(true);
    Memo1->setPlainText(errors);
    TellPriceListImportOutcome(!errors.isEmpty(), Edit7->text());
    // With errors the window stays open so that the list in the memo can be read.
    if (errors.isEmpty())
        accept();
}

// --- Kawasaki retail list ------------------------------------------------------------

Tkawasaki_pricelist_Form::Tkawasaki_pricelist_Form(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("kawasaki_pricelist_Form"));
    setWindowTitle(QStringLiteral("Kawasaki kisker árlista"));
    e_outputdir = new TZDirectoryEdit(this);
    e_outputdir->setObjectName(QStringLiteral("e_outputdir"));
    ne_rate = new TZCurrencyEdit(this);
    ne_rate->setObjectName(QStringLiteral("ne_rate"));
    ne_rate->SetDecimalPlaces(5);
    Button1 = new QPushButton(GetLangText(1000380, QStringLiteral("Indítás")), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    auto *form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("&Cél export könyvtár"), this), e_outputdir);
    form->addRow(new QLabel(QStringLiteral("Árfolyam"), this), ne_rate);
    MarkRequiredControl(e_outputdir);
    MarkRequiredControl(ne_rate);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Button1, 0, Qt::AlignRight);
    connect(Button1, &QPushButton::clicked, this, StGuarded(this, [this] { Button1Click(); }));
    // The folder is proposed when the window is shown, so it replaces whatever the field held
    // before.
    OnShowModal = [this](QObject *) { ZFormShowModal(); };
}

void Tkawasaki_pricelist_Form::ZFormShowModal()
{
    QString folder;
    Tdata_mod::GetWindowsTempDir(folder);
    // Trailing separators go, but the last character stays: "/tmp/" becomes "/tmp" and "/" is
    // kept.
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    e_outputdir->setText(folder);
}

void Tkawasaki_pricelist_Form::Button1Click()
{
    // The caption serves as the state: once a run has begun it reads "Ok", and a click then closes
    // the window without making another list.
    if (Button1->text() != GetLangText(1000380, QStringLiteral("Indítás"))) {
        accept();
        return;
    }
    const QString folder = e_outputdir->text().trimmed();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        AppMessageDlg(QStringLiteral("&Cél export könyvtár").remove(u'&') + QStringLiteral(": ") + folder, mtError,
                      mbOK);
        e_outputdir->setFocus();
        return;
    }
    // Written as a negation so that a value that is not a number is refused along with zero and
    // negative rates.
    if (!(ne_rate->Value() > 0)) {
        AppMessageDlg(QStringLiteral("Nincs árfolyam megadva!"), mtError, mbOK);
        ne_rate->setFocus();
        return;
    }
    Button1->setText(QStringLiteral("Ok"));
    Button1->setEnabled(false);
    // Also runs when convert() throws. The button then reads "Ok" and is enabled, so the next
    // click closes the window.
    const auto enable = qScopeGuard([this] { Button1->setEnabled(true); });
    convert(folder, ne_rate->Value());
    // Reached only if convert() did not throw, that is, with the finished list in its place.
    AppMessageDlg(GetLangText(1010653, QString()), mtInformation, mbOK);
    accept();
}

void Tkawasaki_pricelist_Form::reject()
{
    // The background task refers to local variables of convert(), so the window has to stay until
    // it ends.
    if (!m_running)
        TZForm::reject();
}

void Tkawasaki_pricelist_Form::convert(const QString &folder, double rate)
{
    m_running = true;
    const auto ended = qScopeGuard([this] { m_running = false; });
    // The call below passes the folder and the rate but no name, so this has to match the file the
    // server makes there.
    const QString serverFile = QStringLiteral("tmp/kawasaki_pricelist.txt");
    const QString target = QDir(folder).filePath(QStringLiteral("kawasaki_pricelist.txt"));
    // In the same folder as the target, so that the final rename does not have to move data
    // between drives.
    const QString partial = target + QStringLiteral(".part");
    TZRpcClientDBSession *s = appSession();
    // Taken before the task starts, which keeps the background work away from the window.
    const QString caption = windowTitle();
    TimersOff timers;
    // The progress window shows at once and keeps repainting while the list is made.
    TZAdvProgressDisplayer *displayer = TZAdvProgressDisplayer::Instance();
    // The displayer is shared by the program, so its settings are kept here and put back at the
    // end; it may also be absent, in which case nothing is changed.
    const bool autoShow = displayer && displayer->AutoShow();
    const int delay = displayer ? displayer->AutoShowDelay() : 0;
    const bool pumping = displayer && displayer->AutoProcessMessages();
    if (displayer) {
        displayer->SetAutoShow(true);
        displayer->SetAutoShowDelay(0);
        displayer->SetAutoProcessMessages(true);
    }
    // Restores the settings on an exception too; otherwise later tasks would show their progress
    // window at once as well.
    const auto restore = qScopeGuard([&] {
        if (displayer) {
            displayer->SetAutoProcessMessages(pumping);
            displayer->SetAutoShowDelay(delay);
            displayer->SetAutoShow(autoShow);
        }
    });
    RunBlockingBackgroundTask([&] {
        ProgressTaskScope task(caption, 2);
        TZCopy copy(s);
        // An older list is removed first, so that a call which makes no file cannot lead to the
        // old one being downloaded as new.
        if (copy.ExistsOnServer(serverFile))
            copy.RemoveFromServer(serverFile);
        TAdvProgressHandler::Instance().Step(QStringLiteral("Lista készítés"));
        s->Call(QStringLiteral("stock.kawasaki_pricelist"), {TmpFolder, rate});
        // Clears what an interrupted earlier download may have left.
        QFile::remove(partial);
        copy.ReadFromServer(serverFile, partial);
    });
    // The earlier list is replaced only by a complete download.
    QFile::remove(target);
    // QFile::rename does not overwrite, hence the removal just before. If it fails, the download
    // remains under its ".part" name and the message names the target. A failed task never gets
    // this far, so the earlier list then stays.
    if (!QFile::rename(partial, target))
        throw Exception(QStringLiteral("%1: %2").arg(target, QStringLiteral("cannot be written")));
}
