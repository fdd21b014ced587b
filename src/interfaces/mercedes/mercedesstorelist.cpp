/*
 * A small window has the server produce a stock list file and downloads it into a folder the user
 * picks. Button1Click checks the folder, sets up the progress display and runs convert as a
 * background task, handing it plain copies of the values it needs. convert clears the old server
 * file, calls the server and fetches the result, in that order. The window closes itself after a
 * successful run, and the start button doubles as the close button once a run has begun.
 */
#include "interfaces/mercedes/mercedesstorelist.h"

#include "base/backgroundtask.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/progress.h"
#include "controls/zbuttons.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

QString slTxt(int id, const char *text) { return GetLangText(id, QString::fromUtf8(text)); }

// The folder part must agree with the "tmp/" argument given to the server call in convert, and the
// name with the file the server writes there; the same path is used to remove the old file and to
// download the new one.
const char kServerFile[] = "tmp/mercedes_store.txt";

} // namespace

Tmercedes_storelist_Form::Tmercedes_storelist_Form(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("mercedes_storelist_Form"));
    setWindowTitle(slTxt(1012613, "Mercedes készlet lista"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    e_outputdir = new TZDirectoryEdit(this);
    e_outputdir->setObjectName(QStringLiteral("e_outputdir"));
    form->addRow(slTxt(1010661, "&Cél export könyvtár"), e_outputdir);
    e_artgroup = new TZEdit(this);
    e_artgroup->setObjectName(QStringLiteral("e_artgroup"));
    // Display only: showEvent fills it from a system parameter.
    e_artgroup->setReadOnly(true);
    form->addRow(slTxt(1002006, "Cikkcsoport"), e_artgroup);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Button1 = NamedButton(this, "Button1", GetLangText(1000380, QStringLiteral("Indítás")));
    Button1->setDefault(true);
    buttons->addWidget(Button1);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    resize(520, sizeHint().height());
}

void Tmercedes_storelist_Form::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Qt sends a show event each time the window is shown again, for example after hiding. The
    // flag limits the setup to the first one, so a folder the user has typed is not replaced by
    // the temporary folder.
    if (m_shown)
        return;
    m_shown = true;
    e_outputdir->setText(QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::TempLocation)));
    Tdata_mod *dm = Tdata_mod::Instance();
    const int brand = dm->CurrentBrandId();
    const int group = dm->GetSysParamInt(QStringLiteral("def_artgroup"), brand);
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    // A group number of zero or less counts as no default group. The edit then stays empty, and
    // the same happens when no listed group has the number.
    if (group <= 0 || !lists)
        return;
    TDataSet *groups = lists->GetArtgroupDS(brand, QString(), QString())->DataSet();
    for (groups->First(); !groups->Eof(); groups->Next())
        if (groups->FieldByName(QStringLiteral("ARTGROUP_ID"))->AsInteger() == group) {
            e_artgroup->setText(groups->FieldByName(QStringLiteral("DESCRIPTION"))->AsString());
            break;
        }
}

// Runs on the background task, so it must not touch any control; everything it needs comes in as
// arguments. An exception from any step ends the run, and the later steps do not happen.
void Tmercedes_storelist_Form::convert(const QString &caption, const QString &folder)
{
    TAdvProgressHandler &progress = TAdvProgressHandler::Instance();
    progress.BeginTask(caption, 2);
    // Ends the progress task on every way out, also when a server call throws.
    const auto end = qScopeGuard([&progress] { progress.EndTask(); });
    TZRpcClientDBSession *session = Tdata_mod::Instance()->GetAppSession();
    TZCopy copy(session);
    const QString serverFile = QLatin1String(kServerFile);
    if (copy.ExistsOnServer(serverFile))
        copy.RemoveFromServer(serverFile);
    progress.Step(slTxt(9970022, "Lista készítés"));
    session->Call(QStringLiteral("stock.list_mercedes_store"), {QStringLiteral("tmp/")});
    copy.ReadFromServer(serverFile, QDir(folder).filePath(QStringLiteral("mercedes_store.txt")));
}

// The button's caption is the window's state: the start text means that nothing has run yet, any
// other text means close. The comparison uses the same text id as the constructor, and the two
// must stay equal or the first click would close the window without a run.
void Tmercedes_storelist_Form::Button1Click()
{
    // After a run the same button closes the window.
    if (Button1->text() != GetLangText(1000380, QStringLiteral("Indítás"))) {
        done(mrOk);
        return;
    }
    const QString folder = e_outputdir->text().trimmed();
    // An empty entry is tested on its own, and isDir also rejects a path that names a file. Both
    // cases leave the start caption in place, so the user can correct the folder and try again.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        AppMessageDlg(FormatB(slTxt(2102409, "\"%s\" könyvtár nem található!"), {folder}), mtWarning, mbOK);
        e_outputdir->setFocus();
        return;
    }
    // The caption changes before the work starts, so after a failed run the next click closes the
    // window too.
    Button1->setText(QStringLiteral("Ok"));
    Button1->setEnabled(false);
    // The window goes on handling events during the run; the disabled button keeps a second click
    // from being taken as the close command. The guard enables it again on every way out.
    const auto enable = qScopeGuard([this] { Button1->setEnabled(true); });
    // The progress shows at once and the window keeps answering while the server makes
    // the list; afterwards the display waits its usual moment again.
    TZAdvProgressDisplayer *display = TZAdvProgressDisplayer::Instance();
    if (display) {
        display->SetAutoShow(true);
        display->SetAutoShowDelay(0);
        display->SetAutoProcessMessages(true);
    }
    const auto settle = qScopeGuard([display] {
        if (display) {
            display->SetAutoProcessMessages(false);
            display->SetAutoShowDelay(200);
        }
    });
    try {
        // The task runs beside the window: it gets its values, it reads no control.
        const QString caption = windowTitle();
        RunBlockingBackgroundTask([this, caption, folder] { convert(caption, folder); });
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        // Leaves before the success message; the guards above still restore the button and the
        // progress display.
        return;
    }
    AppMessageDlg(slTxt(1010653, "Az igény elküldése sikeres."), mtInformation, mbOK);
    done(mrOk);
}

namespace qiro::mercedes {

void RegisterMercedesStoreList()
{
    TModuleOpeners::Register(QStringLiteral("Tmercedes_storelist_Form"), [](QWidget *owner, const QVariantList &) {
        Tmercedes_storelist_Form window(owner ? owner : QApplication::activeWindow());
        return window.ShowModal() == mrOk || true;
    });
}

} // namespace qiro::mercedes
