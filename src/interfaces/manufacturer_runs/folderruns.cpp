/*
 * Runs jobs whose files pass between local folders and the server, in two unattended-run windows
 * and one plain dialog. In the run windows ValidateRun checks the inputs first, then ExecuteRun
 * starts the server jobs inside Guarded and returns a result text, empty when nothing was
 * transferred. Exports end in DownloadJobResult, while the DIMS import uploads a file, waits for
 * its job and then archives it. Folder choices live in the user's profile and are loaded by the
 * constructors, except the Kompakt Zoll folder, which is a system parameter. RegisterFolderRuns
 * makes the windows reachable by name.
 */
#include "interfaces/manufacturer_runs/folderruns.h"

#include "base/format.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zfiledit.h"
#include "controls/zfileutil.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "interfaces/common/interfacesservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qiro::runs {

// Builds the name in one arg call, so a percent sign in the site code is not taken for a
// placeholder. With site code B1, dates 2030.01.01 and 2030.01.31 and a dot as separator, it gives
// suzuki_service_crm_B1_20300101_20300131.csv.
QString SuzukiReportFileName(const QString &siteCode, const QString &fromText, const QString &toText,
                             QChar dateSeparator)
{
    // The text is taken by value because remove changes the string in place. Characters other than
    // the separator stay in the name.
    const auto digits = [dateSeparator](QString text) { return text.remove(dateSeparator); };
    return QStringLiteral("suzuki_service_crm_%1_%2_%3.csv").arg(siteCode, digits(fromText), digits(toText));
}

} // namespace qiro::runs

namespace {

// The literals hold accented letters in UTF-8, so they must be decoded as such before they reach
// GetLangText.
QString frTxt(int id, const char *text) { return GetLangText(id, QString::fromUtf8(text)); }

// Shared by reading and writing below; a folder is found again only if both use the same store and
// key.
const QString FolderStore = QStringLiteral("VNKINI_STORE");

// The parent given here owns the edit, so the windows keep plain pointers and never delete them.
TZDirectoryEdit *folderEdit(QWidget *parent, const char *name)
{
    auto *edit = new TZDirectoryEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// An empty string is the default for a key that was never stored. The edit then starts empty, and
// the Required check in ValidateRun catches it.
QString profileFolder(const char *key)
{
    return Tdata_mod::Instance()->ProfileReadString(FolderStore, QString::fromLatin1(key), QString());
}

void saveProfileFolder(const char *key, const QString &folder)
{
    Tdata_mod::Instance()->ProfileWriteString(FolderStore, QString::fromLatin1(key), folder);
}

} // namespace

// ---- Suzuki CRM service report --------------------------------------------------------

Tsuzuki_crm_service_report::Tsuzuki_crm_service_report(QWidget *owner, bool runFlag)
    : TUnattendedRunForm(owner, runFlag)
{
    setObjectName(QStringLiteral("suzuki_crm_service_report"));
    setWindowTitle(frTxt(9960062, "Suzuki crm szerviz riport"));
    // The site row comes first because ExecuteRun takes both the site id and the site code from
    // this combo's list.
    dblcmb_site = AddSiteRow();
    deExportDir = folderEdit(pMain, "deExportDir");
    AddRow(frTxt(4000858, "Export könyvtár"), deExportDir);
    AddDateRangeRow(frTxt(9960063, "Riport időszak"), deFrom, deTo, 0);
    deExportDir->setText(profileFolder("suzuki_service_report_dir"));
    resize(560, 220);
}

// The folder is checked for being filled in before FolderExists looks for it, and the first failed
// check ends the validation.
bool Tsuzuki_crm_service_report::ValidateRun()
{
    const QString caption = frTxt(4000858, "Export könyvtár");
    if (!Required(deExportDir, deExportDir->text(), caption) || !FolderExists(deExportDir, deExportDir->text()))
        return false;
    const QString period = frTxt(9960063, "Riport időszak");
    return Required(deFrom, IsoDateText(deFrom), period) && Required(deFrom, IsoDateText(deTo), period);
}

// The file name is settled here, not on the server: it is sent as a job parameter, and the
// finished file is then downloaded to the chosen folder. The result stays empty when StartJob
// gives no id.
QString Tsuzuki_crm_service_report::ExecuteRun()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QString siteCode;
    // The combo holds only the site id, so the code is read from the list row that Locate moves
    // to. Without a matching row the code stays empty and the name has two underscores in a row,
    // as in suzuki_service_crm__20300101_20300131.csv.
    if (TDataSet *sites = dblcmb_site->ListDataSet();
        sites && sites->Locate(QStringLiteral("SITE_ID"), dblcmb_site->KeyValue(), 0))
        siteCode = sites->FieldByName(QStringLiteral("SITE_CODE"))->AsString();
    const QString name = qiro::runs::SuzukiReportFileName(siteCode, deFrom->text(), deTo->text(),
                                                           TFormatSettings::Current().DateSeparator);
    const QString method = QStringLiteral("brand_suzuki_service_report.send_suzuki_service_report");
    QString result;
    Guarded(QStringLiteral("iris"), method, [&] {
        // The dates travel as the text shown in the edits, together with the short date format,
        // and are the same texts that went into the file name. The parameters are positional, so
        // their order has to be kept.
        const QString jobId = StartJob(method,
                                       {TFormatSettings::Current().ShortDateFormat, 0, dblcmb_site->KeyValue(),
                                        dm->TerminalId(), dm->LoggedUserData().id, name, deFrom->text(), deTo->text()},
                                       frTxt(0, "A eervice riport generálás nem indítható"));
        if (!jobId.isEmpty())
            result = DownloadJobResult(jobId, deExportDir->text());
    });
    saveProfileFolder("suzuki_service_report_dir", deExportDir->text());
    return result;
}

// ---- Mercedes-Benz DIMS -------------------------------------------------------------

Tmercedes_dims_export_import_frm::Tmercedes_dims_export_import_frm(QWidget *owner, bool runFlag)
    : TUnattendedRunForm(owner, runFlag)
{
    setObjectName(QStringLiteral("mercedes_dims_export_import_frm"));
    setWindowTitle(frTxt(9960064, "Mercedes Dims export/import"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // Has to come before the dealer code call below and before any export, since both read
    // CurrentBrandId from the session. Otherwise they would work with the brand that was active
    // earlier.
    dm->SwitchBrandByName(QStringLiteral("MERCEDES-BENZ"));
    dblcmb_site = AddSiteRow();
    eDealerCode = new TZEdit(pMain);
    eDealerCode->setObjectName(QStringLiteral("eDealerCode"));
    eDealerCode->setReadOnly(true);
    AddRow(frTxt(9960065, "Dims dealer kód"), eDealerCode);

    auto *types = new QGroupBox(frTxt(9960066, "Export típusa"), pMain);
    auto *typesLayout = new QHBoxLayout(types);
    exportTypes = new QButtonGroup(this);
    rbInitial = new QRadioButton(frTxt(9960067, "Induló"), types);
    rbDaily = new QRadioButton(frTxt(9960068, "Napi"), types);
    rbSync = new QRadioButton(frTxt(9960069, "Szinkron"), types);
    // The button ids are the mode numbers that send_process passes to the server: 1 initial, 2
    // daily, 3 sync. Reordering the list would change what each button requests.
    int mode = 1;
    for (QRadioButton *radio : {rbInitial, rbDaily, rbSync}) {
        exportTypes->addButton(radio, mode++);
        typesLayout->addWidget(radio);
    }
    deFromDate = new TZDateEdit(types);
    deFromDate->setObjectName(QStringLiteral("deFromDate"));
    typesLayout->addWidget(deFromDate);
    typesLayout->addStretch();
    rbDaily->setChecked(true);
    // Hidden by hand because the toggle handler is connected only further down and does not see
    // the daily button being checked.
    deFromDate->hide();
    MainGrid()->addWidget(types, MainGrid()->rowCount(), 0, 1, 2);
    // The signal comes for the button switched off as well as for the one switched on, so the
    // handler ignores its arguments and asks rbInitial directly.
    connect(exportTypes, &QButtonGroup::idToggled, this, [this] { deFromDate->setVisible(rbInitial->isChecked()); });

    pOperations = new QGroupBox(frTxt(9890018, "Művelet típusa"), pMain);
    pOperations->setObjectName(QStringLiteral("pOperations"));
    // A plain group box takes no focus by default. ValidateRun names this box as the control to
    // correct when neither operation is ticked.
    pOperations->setFocusPolicy(Qt::StrongFocus);
    auto *operations = new QHBoxLayout(pOperations);
    cbExport = new QCheckBox(QStringLiteral("Export"), pOperations);
    cbImport = new QCheckBox(QStringLiteral("Import"), pOperations);
    cbExport->setChecked(true);
    cbImport->setChecked(true);
    operations->addWidget(cbExport);
    operations->addWidget(cbImport);
    operations->addStretch();
    MainGrid()->addWidget(pOperations, MainGrid()->rowCount(), 0, 1, 2);

    deExportDir = folderEdit(pMain, "deExportDir");
    deImportDir = folderEdit(pMain, "deImportDir");
    deArchiveDir = folderEdit(pMain, "deArchiveDir");
    AddRow(frTxt(4000858, "Export könyvtár"), deExportDir);
    AddRow(frTxt(9890010, "Import könyvtár"), deImportDir);
    AddRow(frTxt(9890011, "Import archív könyvtár"), deArchiveDir);
    deExportDir->setText(profileFolder("dims_export_dir"));
    deImportDir->setText(profileFolder("dims_import_dir"));
    deArchiveDir->setText(profileFolder("dims_archive_dir"));

    // The code belongs to the brand switched to above. When the call yields null the read-only
    // edit stays empty, and ValidateRun then refuses to run.
    Guarded(QStringLiteral("qiro-dims"), QStringLiteral("get_own_dealercode"), [&] {
        const QVariant code =
            qiro::runs::CallRunProcedure(QStringLiteral("get_own_dealercode"),
                                         {{QStringLiteral("pbrandid"), dm->CurrentBrandId()},
                                          {QStringLiteral("pinterface_type_code"), QStringLiteral("mb_dims")}},
                                         {QStringLiteral("RESULT")})
                .value(QStringLiteral("RESULT"));
        eDealerCode->setText(code.isNull() ? QString() : code.toString());
    });
    resize(600, 460);
}

void Tmercedes_dims_export_import_frm::saveFolders()
{
    saveProfileFolder("dims_export_dir", deExportDir->text());
    saveProfileFolder("dims_import_dir", deImportDir->text());
    saveProfileFolder("dims_archive_dir", deArchiveDir->text());
}

bool Tmercedes_dims_export_import_frm::ValidateRun()
{
    // Kept even when a check below stops the run.
    saveFolders();
    // There is no text to test for two check boxes, so an empty string is handed to Required to
    // get its usual refusal for a missing value.
    if (!cbExport->isChecked() && !cbImport->isChecked())
        return Required(pOperations, QString(), frTxt(9890018, "Művelet típusa"));
    if (!Required(eDealerCode, eDealerCode->text(), frTxt(9960065, "Dims dealer kód")))
        return false;
    // Existence is tested only for a folder that was filled in, so an empty edit gets one message,
    // not two.
    const auto folder = [this](TZDirectoryEdit *edit, int id, const char *caption) {
        return Required(edit, edit->text(), frTxt(id, caption)) && FolderExists(edit, edit->text());
    };
    // Folders count only for the ticked operation. With just Export ticked, empty import and
    // archive folders do not stop the run.
    if (cbExport->isChecked() && !folder(deExportDir, 4000858, "Export könyvtár"))
        return false;
    return !cbImport->isChecked() || (folder(deImportDir, 9890010, "Import könyvtár") &&
                                      folder(deArchiveDir, 9890011, "Import archív könyvtár"));
}

QString Tmercedes_dims_export_import_frm::ExecuteRun()
{
    QString result;
    if (cbExport->isChecked())
        result = send_process(deExportDir->text().trimmed());
    if (cbImport->isChecked())
        result = process_receive_notify(deImportDir->text().trimmed(), deArchiveDir->text().trimmed());
    saveFolders();
    return result;
}

// Runs the export job in the mode of the checked radio button and downloads its file. An empty
// return means that no job was started or no result came back.
QString Tmercedes_dims_export_import_frm::send_process(const QString &exportFolder)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int mode = exportTypes->checkedId();
    const QDate from = qiro::ToOptionalQDate(deFromDate->Date());
    // Only mode 1 sends a start date, in a fixed pattern whatever the local format is: 5 March
    // 2030 becomes 2030.03.05. Modes 2 and 3, or an initial export without a valid date, send an
    // empty text.
    const QString fromText = mode == 1 && from.isValid() ? from.toString(QStringLiteral("yyyy.MM.dd")) : QString();
    const QString method = QStringLiteral("Dims.send_process_order_information");
    QString result;
    Guarded(QStringLiteral("qiro-crm-mercedes"), method, [&] {
        const QString jobId = StartJob(method,
                                       {TFormatSettings::Current().ShortDateFormat, dm->CurrentBrandId(),
                                        dm->CurrentSiteId(), dm->TerminalId(), dm->LoggedUserData().id, mode, fromText},
                                       frTxt(2204384, "A DIMS export nem indítható"));
        if (!jobId.isEmpty())
            result = DownloadJobResult(jobId, exportFolder);
    });
    return result;
}

// The return value decides whether process_receive_notify archives the file. It starts as false,
// so a step that breaks off inside Guarded leaves the file in the import folder.
bool Tmercedes_dims_export_import_frm::receive(const QString &filePath)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString method = QStringLiteral("Dims.receive_notify_parts_order");
    bool done = false;
    Guarded(QStringLiteral("qiro-dims"), method, [&] {
        const QString name = QFileInfo(filePath).fileName();
        // The upload must be complete before the job starts, because the job gets just the bare
        // file name and not the contents or the local path.
        TZCopy(qiro::runs::RunSession()).WriteToServer(filePath, QStringLiteral("dims/input/"), name);
        const QString jobId = StartJobOnce(
            method, {name, TFormatSettings::Current().ShortDateFormat, dm->TerminalId(), dm->LoggedUserData().id});
        // The empty id is tested first, so WaitForJob is never called without a job. An end state
        // other than finished counts as not received.
        done = !jobId.isEmpty() && WaitForJob(jobId) == QLatin1String("finished");
    });
    return done;
}

// Takes the files one by one from a single listing, so files that arrive meanwhile wait for the
// next run. If the job for b fails among a, b and c, then a and c are archived and listed in the
// result, and b stays to be tried again.
QString Tmercedes_dims_export_import_frm::process_receive_notify(const QString &importFolder,
                                                                 const QString &archiveFolder)
{
    const QDir dir(importFolder);
    QStringList done;
    for (const QString &file : dir.entryList(QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(file);
        // Another process may have taken it since the listing.
        if (!QFileInfo::exists(path) || !receive(path))
            continue;
        MoveFileForced(path, QDir(archiveFolder).filePath(file));
        // Success is judged by the source being gone. A file that is still there is reported and
        // left out of the result, although its job has finished.
        if (QFileInfo::exists(path)) {
            AppMessageDlg(AdvFormat(frTxt(9960070, "A(z) %s fájl nem helyezhető át az archív könyvtárba"), {path}),
                          mtWarning, mbOK);
            continue;
        }
        done << path;
    }
    // The result lists the paths in the import folder, one per line, and is empty when no file was
    // both received and archived.
    return done.isEmpty() ? QString()
                          : AdvFormat(frTxt(4000365, "Importált állomány: %s"), {done.join(QStringLiteral("\r\n"))});
}

// ---- Kompakt Zoll master data ---------------------------------------------------------

Tkompaktzoll_params_frm::Tkompaktzoll_params_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("kompaktzoll_params_frm"));
    setWindowTitle(frTxt(9960071, "Jövedéki alapadatok exportálása"));
    // Read once when the window is built; ShowKompaktZollParams checks it before the window is
    // shown, so Export can count on a non-blank folder.
    exportFolder = Tdata_mod::Instance()->GetSysParamStr(QStringLiteral("kompakt_zoll_export_dir"));
    auto *layout = new QVBoxLayout(this);
    btnCustomers = NamedButton(this, "btnCustomers", 9960072, "Partner adatok exportálása");
    btnParts = NamedButton(this, "btnParts", 9960073, "Cikk adatok exportálása");
    btnClose = NamedButton(this, "btnClose", 1000037, "Bezár");
    layout->addWidget(btnCustomers);
    layout->addWidget(btnParts);
    layout->addStretch();
    layout->addWidget(btnClose, 0, Qt::AlignRight);
    connect(btnCustomers, &QPushButton::clicked, this, [this] { Export(false); });
    connect(btnParts, &QPushButton::clicked, this, [this] { Export(true); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(380, 180);
}

// The server writes the file during the call and returns its name without extension. There is no
// Guarded here, so an exception from the call or the copy goes to the caller and the success
// message is not shown.
void Tkompaktzoll_params_frm::Export(bool parts)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariant base = dm->GetAppSession()->Call(parts ? QStringLiteral("kompakt_zoll.send_parts")
                                                          : QStringLiteral("kompakt_zoll.send_customer"));
    // A returned name of parts_1 becomes parts_1.csx. The same name is used for the copy and in
    // the message.
    lastFile = base.toString() + QStringLiteral(".csx");
    dm->CopyServerFileToLocalDir(exportFolder, QStringLiteral("kompakt_zoll"), lastFile);
    const QString text =
        parts ? frTxt(9960074, "A jövedéki cikkek export fájl sikeresen elmentésre került %s néven a %s mappába")
              : frTxt(9960075, "A jövedéki partner export fájl sikeresen elmentésre került %s néven a %s mappába");
    // The file name fills the first placeholder and the folder the second, so both texts must keep
    // that order.
    AppMessageDlg(AdvFormat(text, {lastFile, exportFolder}), mtInformation, mbOK);
}

// ---- openers --------------------------------------------------------------------------

bool ShowSuzukiCrmServiceReport(bool runFlag)
{
    Tsuzuki_crm_service_report w(QApplication::activeWindow(), runFlag);
    return w.Run();
}

namespace {

// The window is a local variable of ShowMercedesDimsExportImport. A QPointer turns null by itself
// when the window is destroyed, so no dangling pointer remains.
QPointer<Tmercedes_dims_export_import_frm> &shownDims()
{
    static QPointer<Tmercedes_dims_export_import_frm> window;
    return window;
}

} // namespace

bool ShowMercedesDimsExportImport(bool runFlag)
{
    // The window switches the session to the make and reads its site and dealer code:
    // without a session there is nothing to work on.
    if (!Tdata_mod::Instance() || !Tdata_mod::Instance()->GetAppSession()) {
        AppMessageDlg(GetLangText(-30253, QStringLiteral("Nincs bejelentkezve")), mtWarning, mbOK);
        return false;
    }
    Tmercedes_dims_export_import_frm w(QApplication::activeWindow(), runFlag);
    shownDims() = &w;
    return w.Run();
}

void ShowKompaktZollParams()
{
    Tkompaktzoll_params_frm w(QApplication::activeWindow());
    // The window is built first because its constructor reads the setting. A folder of nothing but
    // spaces counts as not set, and the window is then never shown.
    if (w.exportFolder.trimmed().isEmpty()) {
        AppMessageDlg(frTxt(9960078, "Nincs beállítva a \"Kompakt Zoll interfész export mappája\" rendszerkapcsoló"),
                      mtWarning, mbOK);
        return;
    }
    w.ShowModal();
}

// The run windows are registered twice. The Open_ names start them with the run flag off and
// report true whatever the outcome, while the class names take the flag from the first argument
// and return the outcome of Run.
void RegisterFolderRuns()
{
    TModuleOpeners::Register(QStringLiteral("Open_crm_service_report"), [](QWidget *, const QVariantList &) {
        ShowSuzukiCrmServiceReport(false);
        return true;
    });
    // A missing first argument counts as false, which opens the window without the run flag.
    TModuleOpeners::Register(QStringLiteral("Tsuzuki_crm_service_report"), [](QWidget *, const QVariantList &args) {
        return ShowSuzukiCrmServiceReport(args.value(0, false).toBool());
    });
    TModuleOpeners::Register(QStringLiteral("Open_mercedes_dims_export_import"), [](QWidget *, const QVariantList &) {
        ShowMercedesDimsExportImport(false);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tmercedes_dims_export_import_frm"), [](QWidget *, const QVariantList &args) {
        return ShowMercedesDimsExportImport(args.value(0, false).toBool());
    });
    // The window works on the session's site and its own folders, never on one order.
    TInterfacesServices::OpenMercedesDimsWindowSlot() = [](QWidget *, int) {
        ShowMercedesDimsExportImport(false);
    };
    TModuleOpeners::Register(QStringLiteral("Open_kompaktzoll_params"), [](QWidget *, const QVariantList &) {
        ShowKompaktZollParams();
        return true;
    });
}
