/*
 * Moves SPRINT stock, movement and order files between local folders and the server. An export
 * starts a server job, waits for it and copies the result down; an order import copies the file
 * up, has it verified and then starts a job. The exchange window checks its folders and passes the
 * chosen operation to these functions or, in its external form, to plain folder transfers without
 * a job. Two list windows show the stock and movement rows and can start the same exports. The
 * openers registered at the end lead to all of this, and an unattended run begins when its window
 * is shown.
 */
#include "interfaces/ford/sprint/sprintexchange.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdbctrls.h"
#include "controls/zfiledit.h"
#include "controls/zfileutil.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "exchange/jobs/jobshelpers.h"
#include "framework/appevents.h"
#include "framework/ui/idletimer.h"
#include "interfaces/ford/common/fordrunwindow.h"
#include "interfaces/ford/core/sprintrules.h"
#include "interfaces/manufacturer_runs/runrowslist.h"
#include "invoicing/cashdesk/countdown.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace qiro::ford {

namespace {

// The fallback texts hold accented Hungarian letters, so they are decoded as UTF-8 rather than
// Latin-1.
QString sxTxt(int id, const char *text) { return GetLangText(id, QString::fromUtf8(text)); }

// What every job-starting call carries: date format, brand, site, terminal, user.
QVariantList sessionContext()
{
    // The values are passed by position. An export sends just these five; the order import puts
    // the file name in front of them.
    Tdata_mod *dm = Tdata_mod::Instance();
    return {TFormatSettings::Current().ShortDateFormat, dm->CurrentBrandId(), dm->CurrentSiteId(), dm->TerminalId(),
            dm->LoggedUserData().id};
}

TZRpcClientDBSession *session() { return Tdata_mod::Instance()->GetAppSession(); }

// Tells a missing interface setup from other failures by looking for a word in the exception text.
// The setup case asks the user to call the operator; other errors are shown with the method, class
// and message.
void showCallError(const Exception &e, const QString &method)
{
    const QString className = QString::fromLatin1(e.ClassName());
    if (e.Message().contains(QLatin1String("UnknownInterface")))
        AppMessageDlg(AdvFormat(sxTxt(-30134, "Hibás / hiányos a(z) %s interface beállítása! Kérem értesítse az "
                                            "üzelemtető céget!%b%b(%s:%s)"),
                                {QStringLiteral("qiro-sprint"), className, e.Message()}),
                      mtError, mbOK);
    else
        AppMessageDlg(AdvFormat(QStringLiteral("Error while running \"%s\", interface unsuccessful!%b%b!Error %s with "
                                               "message %s."),
                                {method, className, e.Message()}),
                      mtError, mbOK);
}

// An empty list gives an empty text, so the heading does not appear without names below it.
QString loadedList(const QStringList &names)
{
    return names.isEmpty() ? QString()
                           : AdvFormat(sxTxt(4000365, "Importált állomány: %s"), {names.join(QStringLiteral("\r\n"))});
}

// Returns bare names, leaving out entries of another kind than "file". Callers put the folder in
// front themselves by plain concatenation, so a server folder has to end with a slash.
QStringList serverFiles(TZCopy &copy, const QString &folder)
{
    QStringList names;
    for (const QVariant &entry : copy.ListServerFiles(folder, QString()).toList()) {
        const QVariantMap file = entry.toMap();
        if (file.value(QStringLiteral("kind")).toString() == QLatin1String("file"))
            names << file.value(QStringLiteral("name")).toString();
    }
    return names;
}

// Fetches the files of a server folder into a local one and removes them there.
QStringList fetchServerFolder(const QString &serverFolder, const QString &localFolder)
{
    TZCopy copy(session());
    QStringList fetched;
    for (const QString &name : serverFiles(copy, serverFolder)) {
        // An empty local name means the file is passed over: it stays on the server and is missing
        // from the returned list.
        const QString local = SprintLocalFileName(name);
        if (local.isEmpty())
            continue;
        // Read first, remove second. If the read throws, the server still has the file and a later
        // run can fetch it.
        copy.ReadFromServer(serverFolder + name, QDir(localFolder).filePath(local));
        copy.RemoveFromServer(serverFolder + name);
        fetched << local;
    }
    return fetched;
}

} // namespace

// Returns a reference to the static value, so a caller can change the pause between start
// attempts. Zero or less switches the pause off.
int &SprintStartRetryWaitMs()
{
    static int wait = 1000;
    return wait;
}

// Returns the message text about the exported file, not its path, and an empty text when nothing
// was copied. An empty folder means that the user only wants to start the job and watch it in the
// server job view.
QString RunSprintExport(QWidget *owner, TSprintKind kind, const QString &folder)
{
    const bool inventory = kind == TSprintKind::Inventory;
    const QString method = inventory ? QStringLiteral("Sprint.send_process_parts_inventory")
                                     : QStringLiteral("Sprint.send_process_order_information");
    try {
        QString jobId;
        // Repeats only while the reply carries no job id; an exception leaves the loop at once for
        // the handler below. The pause comes before attempts two to five, so with the default of
        // 1000 ms the thread sleeps four seconds at most.
        for (int attempt = 0; attempt < 5 && jobId.isEmpty(); ++attempt) {
            if (attempt > 0 && SprintStartRetryWaitMs() > 0)
                QThread::msleep(ulong(SprintStartRetryWaitMs()));
            jobId = qiro::exchange::ReplyItemText(session()->Call(method, sessionContext()), 0);
        }
        if (jobId.isEmpty()) {
            if (inventory)
                AppMessageDlgByID(2204383, mtWarning, mbOK, QStringLiteral("A SPRINT készlet generálás nem indítható"));
            else
                AppMessageDlgByID(2204384, mtWarning, mbOK, QStringLiteral("A SPRINT forgalom generálás nem indítható"));
            return QString();
        }
        if (folder.isEmpty()) {
            TPartsServices::ShowServerJobsView(owner, jobId, false);
            return QString();
        }
        // The wait object carries the owner and job id in, and the status and server file name
        // out. A status other than "finished" ends the export without a copy.
        TServerJobWait wait;
        wait.owner = owner;
        wait.jobId = jobId;
        TPartsServices::ShowServerJobResult(wait);
        if (wait.status != QLatin1String("finished"))
            return QString();
        // The server's name is reduced to a local one before it is joined to the folder. If that
        // gives nothing, the path would be the folder itself, so the next test stops before the
        // copy and does not ask the server either.
        const QString local = QDir(folder).filePath(SprintLocalFileName(wait.fileName));
        TZCopy copy(session());
        if (SprintLocalFileName(wait.fileName).isEmpty() || !copy.ExistsOnServer(wait.fileName)) {
            AppMessageDlg(AdvFormat(sxTxt(2204381, "A %s fájl nem található"), {wait.fileName}), mtWarning, mbOK);
            return QString();
        }
        copy.ReadFromServer(wait.fileName, local);
        return AdvFormat(sxTxt(4000364, "Exportált állomány: %s"), {QDir::toNativeSeparators(local)});
    } catch (const Exception &e) {
        // Also reached by exceptions from the job wait or the file copy; the message then still
        // names the call that starts the job.
        showCallError(e, method);
        return QString();
    }
}

// Returns filePath as the sign of success and an empty text otherwise. Only the emptiness of
// folder counts: empty means one file chosen by the user, who may be asked about a sequence gap
// and then sees the job view; anything else means a batch that waits for the job's end.
QString ProcessSprintPartsOrderFile(QWidget *owner, const QString &filePath, const QString &folder)
{
    const QString method = QStringLiteral("Sprint.receive_notify_parts_order");
    try {
        const QString name = QFileInfo(filePath).fileName();
        TZCopy copy(session());
        // The upload has to come first, because the verifying call and the job get only the bare
        // name and not the contents.
        copy.WriteToServer(filePath, QStringLiteral("sprint/input/"), name);
        const QVariant reply = session()->Call(QStringLiteral("Sprint.verify_notify_parts_order"), {name});
        const auto value = [&reply](const char *key) { return JsonReadStr(reply, QString::fromLatin1(key)); };
        const QString error = value("error");
        // The message puts both codes of the reply in brackets, the one from the file first, and
        // the file path below. No job is started.
        if (error == QLatin1String("not_self_dealercode")) {
            AppMessageDlg(AdvFormat(sxTxt(1014013, "Nem megfelelő a dealerkód: %s"),
                                    {u'(' + value("xml_dealercode") + QStringLiteral(" - ") + value("self_dealercode") +
                                     u')'}) +
                              QStringLiteral("\r\n(") + filePath + u')',
                          mtWarning, mbOK);
            return QString();
        }
        if (error == QLatin1String("not_NotifyPartsOrder_file")) {
            AppMessageDlg(sxTxt(1014014, "Ez nem egy raktárfeltöltő rendelés fájl") + QStringLiteral("\r\n(") + filePath +
                              u')',
                          mtWarning, mbOK);
            return QString();
        }
        // A missing or non-numeric sequence becomes 0 through toLongLong. An empty warning text
        // means that there is nothing to ask about.
        const QString warning =
            SprintSequenceWarning(value("last_sequence").toLongLong(), value("akt_sequence").toLongLong());
        // In a batch the gap is accepted silently; one chosen file is the user's decision.
        if (!warning.isEmpty() && folder.isEmpty() &&
            AppMessageDlg(warning + QStringLiteral("\r\n") + sxTxt(1012856, "Ennek ellenére betölti a rendelést?"),
                          mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
            return QString();
        QVariantList params{name};
        // Appending a list to a list of the same type adds its elements, so the call receives six
        // flat values and not a name plus a nested list.
        params << sessionContext();
        const QString jobId = qiro::exchange::ReplyItemText(session()->Call(method, params), 0);
        if (jobId.isEmpty())
            return QString();
        if (folder.isEmpty()) {
            TPartsServices::ShowServerJobsView(owner, jobId, false);
            // For a single file, success means that the job was started; its outcome is left to
            // the job view.
            return filePath;
        }
        TServerJobWait wait;
        wait.owner = owner;
        wait.jobId = jobId;
        TPartsServices::ShowServerJobResult(wait);
        // In a batch only a finished job counts, because the caller moves the file to the archive
        // on the strength of this result.
        return wait.status == QLatin1String("finished") ? filePath : QString();
    } catch (const Exception &e) {
        showCallError(e, method);
        return QString();
    }
}

// Loads the waiting order files of one dealer code, one after the other, and returns the text
// listing those that were loaded. Files that fail stay in the import folder and are tried again by
// the next run.
QString ImportSprintPartsOrders(QWidget *owner, const QString &importFolder, const QString &archiveFolder,
                                const QString &dealerCode)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The returned names are not needed: the files land in the import folder, and the listing
    // below finds them together with those already there.
    if (dm->GetSysParamFlag(QStringLiteral("ford_dcdshub_enaled")))
        fetchServerFolder(QStringLiteral("edifact/RIMO/"), importFolder);
    QDir dir(importFolder);
    // With dealer code 12345 the pattern is rim_npo*12345*.*, so files of other codes are left
    // alone. An empty code would let every rim_npo file through; the window refuses to run without
    // one. The list is taken before the loop, so moving files does not disturb it.
    const QStringList files = dir.entryList({QStringLiteral("rim_npo*%1*.*").arg(dealerCode)}, QDir::Files, QDir::Name);
    QStringList loaded;
    for (const QString &file : files) {
        // The folder is passed to mark the batch, which suppresses the sequence question and makes
        // the call wait for the job.
        const QString path = ProcessSprintPartsOrderFile(owner, dir.filePath(file), importFolder);
        if (path.isEmpty())
            continue;
        // The file may have disappeared while the job ran. It still counts as loaded, only the
        // move is left out.
        if (QFileInfo::exists(path))
            MoveFileForced(path, QDir(archiveFolder).filePath(file));
        loaded << path;
    }
    return loadedList(loaded);
}

} // namespace qiro::ford

using namespace qiro::ford;

namespace {

// Becomes null by itself when the window is destroyed, which lets openExchange open the next one.
QPointer<Tford_sprint_export_import_frm> shownExchange;

// One folder line of the window: the widget's object name, the profile key it is stored under, and
// the caption with its text id. The position in the array matters too, since the operations pick
// their folders by index.
struct FolderRow
{
    const char *name, *key;
    int id;
    const char *caption;
};

// Index 0 is the export target, 1 the import source and 2 the import archive, as okbtnClick uses
// them.
const FolderRow ExchangeFolders[] = {
    {"deExportDir", "sprint_export_dir", 4000858, "Export könyvtár"},
    {"deImportDir", "sprint_import_dir", 9890010, "Import könyvtár"},
    {"deImportArchiveDir", "sprint_import_archive_dir", 9890011, "Import archív könyvtár"}};
// Index 0 receives the orders, 1 and 2 are the source and archive for movements, 3 and 4 those for
// stock. The keys name the direction from the other side: the "export" folder is filled from the
// server, and the "import" folders are emptied to it.
const FolderRow ExternalFolders[] = {
    {"deNpoDir", "sprint_export_dir_ext", 9890012, "Rendelés fájlok (rim_npo) könyvtár"},
    {"deCoiDir", "sprint_import_dir_d_ext", 9890013, "Forgalom fájlok (rim_coi) könyvtár"},
    {"deCoiArchiveDir", "sprint_import_archive_dir_d_ext", 9890014, "Forgalom fájlok (rim_coi) archív könyvtár"},
    {"deDpiiDir", "sprint_import_dir_i_ext", 9890015, "Készlet fájlok ((rim_dpii) könyvtár"},
    {"deDpiiArchiveDir", "sprint_import_archive_dir_i_ext", 9890016, "Készlet fájlok ((rim_dpii) archív könyvtár"}};

QList<FolderRow> folderRows(bool external)
{
    return external ? QList<FolderRow>(std::begin(ExternalFolders), std::end(ExternalFolders))
                    : QList<FolderRow>(std::begin(ExchangeFolders), std::end(ExchangeFolders));
}

// Maps a run mode to the id of its radio button. The external modes share the ids, so
// "ford_sprint_export_rim_coi_external" loses its ending and gives 1. An unknown or empty mode
// gives -1, and no button is chosen.
int operationOfMode(QString mode)
{
    mode.remove(QStringLiteral("_external"));
    if (mode == QLatin1String("ford_sprint_export_rim_dpii"))
        return 0;
    if (mode == QLatin1String("ford_sprint_export_rim_coi"))
        return 1;
    if (mode == QLatin1String("ford_sprint_import_rim_npo"))
        return 2;
    return -1;
}

// Uploads the files of a folder to the server folder and moves each into the archive.
QStringList uploadFolder(const QString &folder, const QString &archive, const QString &serverFolder)
{
    TZCopy copy(Tdata_mod::Instance()->GetAppSession());
    QStringList sent;
    const QDir dir(folder);
    // No name filter is applied, so a file of another kind lying in the folder is sent and
    // archived as well.
    for (const QString &file : dir.entryList(QDir::Files, QDir::Name)) {
        // The file is archived after the upload; if the upload throws, it stays in the folder for
        // the next run.
        copy.WriteToServer(dir.filePath(file), serverFolder, file);
        if (QFileInfo::exists(dir.filePath(file)))
            MoveFileForced(dir.filePath(file), QDir(archive).filePath(file));
        sent << file;
    }
    return sent;
}

} // namespace

// Builds either form of the window. The external form has five folders and no dealer code box, so
// the later methods test eDealerCode before using it. The stored folders and the dealer code are
// filled in by Prepare, not here.
Tford_sprint_export_import_frm::Tford_sprint_export_import_frm(QWidget *owner, bool external, bool automatic,
                                                               const QString &runMode)
    : TZForm(owner), m_external(external), m_automatic(automatic)
{
    setObjectName(external ? QStringLiteral("ford_sprint_export_import_external_frm")
                           : QStringLiteral("ford_sprint_export_import_frm"));
    setWindowTitle(sxTxt(4000354, "Ford Sprint export/import"));
    auto *layout = new QVBoxLayout(this);
    auto *pMain = new QWidget(this);
    // okbtnClick finds this panel and pButtons by their object names, so the names have to stay
    // the same in both places.
    pMain->setObjectName(QStringLiteral("pMain"));
    auto *grid = new QGridLayout(pMain);
    int row = 0;
    dblcmb_site = new TZDBLookupComboBox(pMain);
    dblcmb_site->setObjectName(QStringLiteral("dblcmb_site"));
    dblcmb_site->SetKeyField(QStringLiteral("SITE_ID"));
    dblcmb_site->SetListField(QStringLiteral("SITE_NAME"));
    grid->addWidget(new QLabel(sxTxt(1000101, "Telephely"), pMain), row, 0);
    grid->addWidget(dblcmb_site, row++, 1);
    if (!external) {
        eDealerCode = new TZEdit(pMain);
        eDealerCode->setObjectName(QStringLiteral("eDealerCode"));
        eDealerCode->setReadOnly(true);
        grid->addWidget(new QLabel(sxTxt(9890017, "Sprint dealer kód"), pMain), row, 0);
        grid->addWidget(eDealerCode, row++, 1);
    }
    // The edits are collected in table order; folders.at(i) therefore belongs to row i here, in
    // folderKeys and in the checks of okbtnClick.
    for (const FolderRow &f : folderRows(external)) {
        auto *edit = new TZDirectoryEdit(pMain);
        edit->setObjectName(QLatin1String(f.name));
        folders << edit;
        grid->addWidget(new QLabel(sxTxt(f.id, f.caption), pMain), row, 0);
        grid->addWidget(edit, row++, 1);
    }
    auto *box = new QGroupBox(sxTxt(9890018, "Művelet típusa"), pMain);
    auto *boxLayout = new QVBoxLayout(box);
    operations = new QButtonGroup(this);
    rbInventory = new QRadioButton(sxTxt(9890019, "SPRINT készlet export"), box);
    rbMovements = new QRadioButton(sxTxt(9890020, "SPRINT forgalom export"), box);
    rbOrders = new QRadioButton(sxTxt(9890021, "SPRINT rendelés import"), box);
    // The ids run 0 for stock, 1 for movements and 2 for orders. operationOfMode, runExternal and
    // okbtnClick rely on these numbers, so a new button belongs at the end.
    int id = 0;
    for (QRadioButton *rb : {rbInventory, rbMovements, rbOrders}) {
        operations->addButton(rb, id++);
        boxLayout->addWidget(rb);
    }
    grid->addWidget(box, row++, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addWidget(pMain);
    gg = new QProgressBar(this);
    gg->setObjectName(QStringLiteral("gg"));
    gg->setValue(0);
    gg->setTextVisible(false);
    layout->addWidget(gg);
    auto *pButtons = new QWidget(this);
    pButtons->setObjectName(QStringLiteral("pButtons"));
    auto *buttons = new QHBoxLayout(pButtons);
    buttons->addStretch();
    okbtn = NamedButton(pButtons, "okbtn", 1000380, "Indítás");
    okbtn->setDefault(true);
    cancelbtn = NamedButton(pButtons, "cancelbtn", 2204780, "Kilépés");
    buttons->addWidget(okbtn);
    buttons->addWidget(cancelbtn);
    layout->addWidget(pButtons);
    startTimer = MakeStartTimer(this, okbtn);
    connect(okbtn, &QPushButton::clicked, this, [this] { okbtnClick(); });
    connect(cancelbtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // The group returns null for -1, so without a known run mode nothing is preselected and the
    // user has to choose.
    if (QAbstractButton *chosen = operations->button(operationOfMode(runMode)))
        chosen->setChecked(true);
    resize(620, 360);
}

QStringList Tford_sprint_export_import_frm::folderKeys() const
{
    QStringList keys;
    for (const FolderRow &f : folderRows(m_external))
        keys << QLatin1String(f.key);
    return keys;
}

// Fills in the site, the dealer code and the stored folders. It has to run before the window is
// shown, because showing it can start the unattended run, which checks these values.
void Tford_sprint_export_import_frm::Prepare()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    ShowOwnSiteForFord(dblcmb_site);
    if (eDealerCode) {
        // The left joins keep the site's row even when a code is missing. The code kept for the
        // SPRINT interface wins, and the brand's dealer code fills in when that one is blank. If
        // both are blank the box stays empty and okbtnClick refuses to run.
        const QVariantMap codes = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select d.dealer_code sprint_dealer_code, b.dealercode ford_dealer_code from site s "
                           "left join site_brand b on b.site_id = s.site_id and b.brand_id = get_brand_id('FORD') "
                           "left join site_interface_dealer_code d on d.site_id = s.site_id "
                           "and d.brand_id = get_brand_id('FORD') "
                           "and d.interface_type_id = get_interface_type_id('ford_sprint') "
                           "where s.site_id = self_site"));
        const QString sprint = codes.value(QStringLiteral("SPRINT_DEALER_CODE")).toString().trimmed();
        eDealerCode->setText(sprint.isEmpty() ? codes.value(QStringLiteral("FORD_DEALER_CODE")).toString().trimmed()
                                              : sprint);
    }
    const QStringList keys = folderKeys();
    for (int i = 0; i < folders.size(); ++i)
        folders.at(i)->setText(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), keys.at(i), QString()));
}

void Tford_sprint_export_import_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A window can get more than one show event, for example after being hidden; the flag makes
    // sure that the timer is started by the first one only.
    if (m_automatic && !m_started) {
        m_started = true;
        startTimer->start();
    }
}

// Transfers files without starting a job. Uploads go to a server folder of the own dealer code,
// such as edifact/RIMI/12345/ for stock, while orders are fetched from one common folder.
QString Tford_sprint_export_import_frm::runExternal(int operation)
{
    const QString dealer = Tdata_mod::Instance()->OwnSiteData().self_dealer_code;
    switch (operation) {
    case 0:
        return loadedList(uploadFolder(folders.at(3)->text(), folders.at(4)->text(),
                                       QStringLiteral("edifact/RIMI/") + dealer + u'/'));
    case 1:
        return loadedList(uploadFolder(folders.at(1)->text(), folders.at(2)->text(),
                                       QStringLiteral("edifact/RIMD/") + dealer + u'/'));
    // This is operation 2, the orders; okbtnClick has already turned away the case of no choice.
    default:
        return loadedList(fetchServerFolder(QStringLiteral("edifact/RIMO/"), folders.at(0)->text()));
    }
}

// Checks the input, runs the chosen operation, stores the folders and reports. A failed check
// returns before anything is transferred or stored, with the focus on the field concerned.
void Tford_sprint_export_import_frm::okbtnClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The object lives until the function returns, so the early returns below end the run frame as
    // well.
    const TFordRunFrame frame(gg, {findChild<QWidget *>(QStringLiteral("pMain")), findChild<QWidget *>(QStringLiteral("pButtons"))},
                              m_automatic);
    const auto required = [this](QWidget *control, const QString &caption) {
        AppMessageDlg(AdvFormat(sxTxt(-30089, "%s required!"), {caption}), mtWarning, mbOK);
        control->setFocus();
    };
    if (eDealerCode && eDealerCode->text().trimmed().isEmpty()) {
        required(eDealerCode, sxTxt(9890017, "Sprint dealer kód"));
        return;
    }
    const QList<FolderRow> rows = folderRows(m_external);
    // Every folder shown has to be filled in and exist, even one that the chosen operation does
    // not use: a stock export also needs the import archive.
    for (int i = 0; i < folders.size(); ++i) {
        const QString folder = folders.at(i)->text().trimmed();
        if (folder.isEmpty()) {
            required(folders.at(i), sxTxt(rows.at(i).id, rows.at(i).caption));
            return;
        }
        if (!QFileInfo(folder).isDir()) {
            AppMessageDlg(AdvFormat(sxTxt(2102409, "\"%s\" könyvtár nem található!"), {folder}), mtWarning, mbOK);
            folders.at(i)->setFocus();
            return;
        }
    }
    // The group gives -1 when no button is checked.
    const int operation = operations->checkedId();
    if (operation < 0) {
        required(rbInventory, sxTxt(9890018, "Művelet típusa"));
        return;
    }
    QString result;
    if (m_external) {
        result = runExternal(operation);
    } else if (operation == 2) {
        result = ImportSprintPartsOrders(this, folders.at(1)->text().trimmed(), folders.at(2)->text().trimmed(),
                                         eDealerCode->text().trimmed());
    } else {
        result = RunSprintExport(this, operation == 0 ? TSprintKind::Inventory : TSprintKind::Movements,
                                 folders.at(0)->text().trimmed());
    }
    // The folders are stored once the operation has returned, whatever its result, so the next
    // Prepare offers them again.
    const QStringList keys = folderKeys();
    for (int i = 0; i < folders.size(); ++i)
        dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), keys.at(i), folders.at(i)->text());
    const QString finished = sxTxt(4000363, "Feldolgozás befejeződött!") + QStringLiteral("\r\n\r\n") + result;
    if (!m_automatic) {
        AppMessageDlg(finished, mtInformation, mbOK);
        return;
    }
    // Closing with mrOk is what makes openExchange return true for a run mode. If the countdown
    // returns false, the window stays open.
    if (ShowCountdownDialog(30, windowTitle(),
                            finished + QStringLiteral("\r\n\r\n") +
                                sxTxt(-30140, "A program automatikusan bezárja önmagát a megadott idő után.")))
        done(mrOk);
}

// ---- stock and movements ----------------------------------------------------------

namespace {

// The column set of the stock or the movement list. The field names have to match the rows that
// sprintStoreRows gets from the server.
QList<qiro::masterdata::TRegisterColumn> sprintStoreColumns(bool movements)
{
    using Column = qiro::masterdata::TRegisterColumn;
    const Column part{QStringLiteral("ART_NUMBER"), 1003103, QStringLiteral("Finis code"), true};
    const Column name{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés")};
    // Quantities with the decimals of their field in every row.
    const auto quantity = [](const char *field, int id, const char *caption) {
        // The fixed format pads the decimals, so 2.5 is shown with three of them, as 2.500, and
        // the numbers line up.
        Column c{QString::fromLatin1(field), id, QString::fromUtf8(caption)};
        c.displayFormat = QStringLiteral("0.000");
        return c;
    };
    const Column freeStore = quantity("FREE_STORE", 1002246, "Szabad készlet");
    return movements ? QList<Column>{part,
                                     name,
                                     {QStringLiteral("CRE_DATE"), 1000293, QStringLiteral("Dátum")},
                                     {QStringLiteral("CATEGORY"), 9890022, QStringLiteral("Forgalom típus")},
                                     {QStringLiteral("QUANTITY"), 9890023, QStringLiteral("Mennyiség")},
                                     {QStringLiteral("SOURCE_DEPOT_DMS"), 1000101, QStringLiteral("Telephely")},
                                     {QStringLiteral("RECEIVING_DEPOT_DMS"), 9890024, QStringLiteral("Átvevő telephely")},
                                     {QStringLiteral("RECEIVING_DEPOT_FORD"), 9890025, QStringLiteral("Dealerkód")}}
                     : QList<Column>{part,
                                     name,
                                     quantity("FULL_STORE", 1011283, "Teljes készlet"),
                                     quantity("RESERVED", 9890026, "foglalt"),
                                     freeStore,
                                     quantity("SUPPLIER_ORDER_OPEN", 9890027, "Úton lévő"),
                                     {QStringLiteral("UNIT_NAME"), 1000092, QStringLiteral("Mennyiségi egység")},
                                     {QStringLiteral("LOCATION"), 9890028, QStringLiteral("Lokátor")},
                                     {QStringLiteral("SOURCE_DEPOT_DMS"), 1000101, QStringLiteral("Telephely")}};
}

// The stock is asked for the current site; the movement call takes no arguments.
QVariant sprintStoreRows(bool movements)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return movements ? dm->GetAppSession()->Call(QStringLiteral("Sprint.list_process_order_information"))
                     : dm->GetAppSession()->Call(QStringLiteral("Sprint.list_process_parts_inventory"),
                                                 {dm->CurrentSiteId()});
}

} // namespace

// Hands the base list its columns, a loader and an export action. Both lambdas capture the
// parameter by value, because they outlive the constructor and m_movements is not yet set while
// the base is being built. The empty folder makes the export open the job view instead of copying
// a file.
Tsprint_store_frm::Tsprint_store_frm(QWidget *owner, bool movements)
    : TRunRowsList(
          owner, movements ? QStringLiteral("sprint_store_move_frm") : QStringLiteral("sprint_store_frm"),
          movements ? sxTxt(1012770, "Sprint forgalom lekérdezése") : sxTxt(1012760, "Sprint készlet lekérdezése"),
          sprintStoreColumns(movements), [movements] { return sprintStoreRows(movements); },
          [movements](QWidget *w) {
              RunSprintExport(w, movements ? TSprintKind::Movements : TSprintKind::Inventory, QString());
          }),
      m_movements(movements)
{
    resize(1000, 520);
}

// Warns about a receiving site without a dealer code, which concerns movements only. Rows without
// a receiving site are passed over. The loop moves the cursor, so the last line puts it back on
// the first row.
void Tsprint_store_frm::RowsLoaded()
{
    if (!m_movements)
        return;
    // The first movement to a site without a dealer code is named; later ones are not.
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString site = rows->FieldByName(QStringLiteral("RECEIVING_DEPOT_DMS"))->AsString();
        if (!site.isEmpty() && rows->FieldByName(QStringLiteral("RECEIVING_DEPOT_FORD"))->AsString().isEmpty()) {
            AppMessageDlg(AdvFormat(sxTxt(1012841, "A %s telephelynek nics megadva dealerkód!"), {site}), mtWarning,
                          mbOK);
            break;
        }
    }
    rows->First();
}

namespace qiro::ford {

namespace {

// Shows the exchange window and returns true only if it closed with OK. The first argument is the
// unattended flag and the second the run mode; missing ones read as false and empty, which gives
// the window for manual use.
bool openExchange(QWidget *owner, bool external, const QVariantList &args)
{
    // One exchange window at a time.
    if (shownExchange)
        return false;
    Tford_sprint_export_import_frm w(owner ? owner : QApplication::activeWindow(), external,
                                     args.value(0, false).toBool(), args.value(1).toString());
    // Set before the modal loop starts, because another opener can be called while that loop runs
    // and has to find the window taken.
    shownExchange = &w;
    w.Prepare();
    return w.ShowModal() == mrOk;
}

} // namespace

void RegisterSprint()
{
    // The call on the left still runs; "|| true" only discards its result. These openers thus
    // report success even when the user leaves with Exit or a window is already open.
    TModuleOpeners::Register(QStringLiteral("Open_ford_sprint_export_import"),
                             [](QWidget *owner, const QVariantList &) { return openExchange(owner, false, {}) || true; });
    TModuleOpeners::Register(QStringLiteral("Open_ford_sprint_export_import_external"),
                             [](QWidget *owner, const QVariantList &) { return openExchange(owner, true, {}) || true; });
    // The run modes: true only when the unattended run closed the window.
    TModuleOpeners::Register(QStringLiteral("Tford_sprint_export_import_frm"),
                             [](QWidget *owner, const QVariantList &args) { return openExchange(owner, false, args); });
    TModuleOpeners::Register(QStringLiteral("Tford_sprint_export_import_external_frm"),
                             [](QWidget *owner, const QVariantList &args) { return openExchange(owner, true, args); });
    // The flag chooses the list: false for stock here, true for movements in the next opener.
    TModuleOpeners::Register(QStringLiteral("Open_sprint_store"), [](QWidget *, const QVariantList &) {
        Tsprint_store_frm w(QApplication::activeWindow(), false);
        w.exec();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_sprint_store_move"), [](QWidget *, const QVariantList &) {
        Tsprint_store_frm w(QApplication::activeWindow(), true);
        w.exec();
        return true;
    });
    // Lets the parts module load one order file through this code. The empty folder selects the
    // way for a single file, with the sequence question and the job view, and the caller gets the
    // path back in the request as well as a yes or no.
    TPartsServices::ImportSprintPartsOrderFileSlot() = [](TSprintOrderImport &request) {
        request.result = ProcessSprintPartsOrderFile(request.owner, request.fileName, QString());
        return !request.result.isEmpty();
    };
}

} // namespace qiro::ford
