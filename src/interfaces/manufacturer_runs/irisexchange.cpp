/*
 * Runs the IRIS stock and movement exports and the order import through server jobs, and shows the
 * stock and movement rows in list windows. The chosen operation decides which inputs are visible,
 * what ValidateRun demands and which job runOperation starts. ExecuteRun goes through runForBrand
 * for the chosen brand, or for two fixed brands when none is chosen. Selecting a brand in the
 * combo triggers FetchDealerCode, and runForBrand relies on the code shown afterwards to decide
 * whether the brand can run. The list windows lead back to the export window with the matching
 * operation preselected.
 */
#include "interfaces/manufacturer_runs/irisexchange.h"

#include "base/exception.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdbctrls.h"
#include "controls/zfiledit.h"
#include "controls/zstdctrls.h"
#include "interfaces/manufacturer_runs/runrowslist.h"
#include "rpc/dataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Decodes the literal as UTF-8, which the accented letters in the captions need.
QString irisTxt(int id, const char *text) { return GetLangText(id, QString::fromUtf8(text)); }

// Used for the partner naming as well as for the export folder; each has its own key in this
// store.
const QString IrisStore = QStringLiteral("VNKINI_STORE");

// The partner naming of the movement export is the user's on every terminal.
QString partnerNaming()
{
    return Tdata_mod::Instance()
        ->ReadUserProfileValue(IrisStore, QStringLiteral("iris_cus_name"), 0, 0)
        .toString();
}

// Writes to the store and key that partnerNaming reads. ExecuteRun passes guid or cus_name; when
// reading, a value other than guid, including an unset one, selects the name button.
void savePartnerNaming(const QString &value)
{
    Tdata_mod::Instance()->WriteUserProfileValue(IrisStore, QStringLiteral("iris_cus_name"), 0, 0, 0, QVariant(),
                                                 QVariant(), value, QStringLiteral("S"));
}

// The values double as the radio button ids given in the constructor, so the two orders must
// agree. No choice is -1, which is outside this list.
enum IrisOperation
{
    Inventory = 0,
    Movements = 1,
    Orders = 2
};

} // namespace

Tiris_export_import_frm::Tiris_export_import_frm(QWidget *owner, bool runFlag, const QString &operation)
    : TUnattendedRunForm(owner, runFlag)
{
    setObjectName(QStringLiteral("iris_export_import_frm"));
    setWindowTitle(irisTxt(9960001, "IRIS export/import"));
    Tdata_mod *dm = Tdata_mod::Instance();
    dblcmb_site = AddSiteRow();
    // Makes 0 the key for no site chosen, as for the brand below. FetchDealerCode therefore tests
    // for 0 as well as for a missing value.
    dblcmb_site->SetNullValue(0);
    dblcmb_brand = new TZDBLookupComboBox(pMain);
    dblcmb_brand->setObjectName(QStringLiteral("dblcmb_brand"));
    dblcmb_brand->SetKeyField(QStringLiteral("BRAND_ID"));
    dblcmb_brand->SetListField(QStringLiteral("BRAND"));
    dblcmb_brand->SetNullValue(0);
    // Without the lookup module the combo gets no list source. The list holds the brands of the
    // session's site.
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
        dblcmb_brand->SetListSource(lookups->GetSystemBrandsDS(dm->CurrentSiteId()));
    // Set before the change signals are connected, so no dealer code is fetched yet; the
    // constructor does that once at its end.
    dblcmb_brand->SetKeyValue(dm->CurrentBrandId());
    AddRow(irisTxt(9960002, "Márka"), dblcmb_brand);
    eDealerCode = new TZEdit(pMain);
    eDealerCode->setObjectName(QStringLiteral("eDealerCode"));
    eDealerCode->setReadOnly(true);
    m_dealerLabel = AddRow(irisTxt(9960003, "Dealer kód"), eDealerCode);

    auto *box = new QGroupBox(irisTxt(9890018, "Művelet típusa"), pMain);
    // ValidateRun finds the box by this name when no operation is chosen, so the two strings must
    // stay equal.
    box->setObjectName(QStringLiteral("rgOperation"));
    box->setFocusPolicy(Qt::StrongFocus);
    auto *boxLayout = new QVBoxLayout(box);
    operations = new QButtonGroup(this);
    rbInventory = new QRadioButton(irisTxt(9960005, "IRIS készlet export"), box);
    rbMovements = new QRadioButton(irisTxt(9960006, "IRIS forgalom export"), box);
    rbOrders = new QRadioButton(irisTxt(9960007, "IRIS rendelés import"), box);
    // Gives the buttons the ids 0, 1 and 2 in list order, which have to match Inventory, Movements
    // and Orders.
    int id = 0;
    for (QRadioButton *radio : {rbInventory, rbMovements, rbOrders}) {
        operations->addButton(radio, id++);
        boxLayout->addWidget(radio);
    }
    MainGrid()->addWidget(box, MainGrid()->rowCount(), 0, 1, 2);

    pFolders = new QWidget(pMain);
    pFolders->setObjectName(QStringLiteral("pFolders"));
    auto *folders = new QGridLayout(pFolders);
    folders->setContentsMargins(0, 0, 0, 0);
    folders->setColumnStretch(1, 1);
    deExportDir = new TZDirectoryEdit(pFolders);
    deExportDir->setObjectName(QStringLiteral("deExportDir"));
    feImportFile = new TZFilenameEdit(pFolders);
    feImportFile->setObjectName(QStringLiteral("feImportFile"));
    m_exportLabel = new QLabel(irisTxt(4000858, "Export könyvtár"), pFolders);
    m_importLabel = new QLabel(irisTxt(9960008, "Import fájl"), pFolders);
    folders->addWidget(m_exportLabel, 0, 0);
    folders->addWidget(deExportDir, 0, 1);
    folders->addWidget(m_importLabel, 1, 0);
    folders->addWidget(feImportFile, 1, 1);
    // These start hidden because no operation is chosen yet; OperationClicked shows the ones that
    // belong to the choice. The casts give the braced list a single pointer type, which the loop
    // needs.
    for (QWidget *w : {m_exportLabel, static_cast<QWidget *>(deExportDir), m_importLabel,
                       static_cast<QWidget *>(feImportFile)})
        w->hide();
    MainGrid()->addWidget(pFolders, MainGrid()->rowCount(), 0, 1, 2);

    rgPartnerExport = new QGroupBox(irisTxt(9960009, "Partner export"), pMain);
    rgPartnerExport->setObjectName(QStringLiteral("rgPartnerExport"));
    auto *partnerLayout = new QHBoxLayout(rgPartnerExport);
    rbPartnerName = new QRadioButton(irisTxt(9960010, "Név"), rgPartnerExport);
    rbPartnerGuid = new QRadioButton(QStringLiteral("GUID"), rgPartnerExport);
    partnerLayout->addWidget(rbPartnerName);
    partnerLayout->addWidget(rbPartnerGuid);
    rbPartnerName->setChecked(true);
    rgPartnerExport->hide();
    MainGrid()->addWidget(rgPartnerExport, MainGrid()->rowCount(), 0, 1, 2);

    // Opening: the folder only when the files come to this computer.
    pFolders->setVisible(folderPanelShown());
    deExportDir->setText(dm->ProfileReadString(IrisStore, QStringLiteral("iris_export_dir"), QString()));
    connect(dblcmb_site, &TZDBLookupControl::OnKeyValueChanged, this, [this] { FetchDealerCode(); });
    connect(dblcmb_brand, &TZDBLookupControl::OnKeyValueChanged, this, [this] { FetchDealerCode(); });
    // idClicked comes from a user's click and not from setChecked, which is why a preselected
    // operation needs the direct call further down.
    connect(operations, &QButtonGroup::idClicked, this, [this] { OperationClicked(); });
    // An empty or different operation name leaves the buttons unchecked, so the user has to choose
    // before ValidateRun lets the run go on.
    if (operation == QLatin1String("Iris_export_prtstk"))
        rbInventory->setChecked(true);
    else if (operation == QLatin1String("Iris_export_prtlns"))
        rbMovements->setChecked(true);
    if (operations->checkedId() >= 0)
        OperationClicked();
    // Fetches the code for the site and brand set above, before their signals were connected.
    FetchDealerCode();
    resize(560, 420);
}

// Mode 0 of the system parameter means that export files are downloaded to this computer. In other
// modes no export folder is asked for, and runOperation just waits for the job.
bool Tiris_export_import_frm::folderPanelShown() const
{
    return Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("iris_send_mode")) == 0;
}

// Called whenever the site or the brand changes, and once on opening. It asks the server for the
// dealer code of that pair.
void Tiris_export_import_frm::FetchDealerCode()
{
    const QVariant site = dblcmb_site->KeyValue(), brand = dblcmb_brand->KeyValue();
    // Cleared before anything else, so that a missing choice or a failed call leaves an empty code
    // and not the one of the previous brand. runForBrand would otherwise start a job on the
    // strength of an old code.
    eDealerCode->clear();
    if (JsonIsNone(site) || JsonIsNone(brand) || site.toInt() == 0 || brand.toInt() == 0)
        return;
    Guarded(QStringLiteral("iris"), QStringLiteral("Iris.get_own_dealercode"), [&] {
        const QVariant code = qiro::runs::RunSession()->Call(QStringLiteral("Iris.get_own_dealercode"), {site, brand});
        eDealerCode->setText(JsonIsNone(code) ? QString() : code.toString());
    });
}

// Fits the inputs to the checked operation: the export folder for the two exports, the import file
// for orders and the partner naming for movements.
void Tiris_export_import_frm::OperationClicked()
{
    const int operation = operations->checkedId();
    const bool exporting = operation == Inventory || operation == Movements;
    m_exportLabel->setVisible(exporting);
    deExportDir->setVisible(exporting);
    m_importLabel->setVisible(operation == Orders);
    feImportFile->setVisible(operation == Orders);
    rgPartnerExport->setVisible(operation == Movements);
    // The stored naming is loaded again on each click. Other operations put the hidden buttons
    // back to the name choice, which does no harm to the stored value because ExecuteRun saves it
    // for movements only.
    if (operation == Movements && partnerNaming() == QLatin1String("guid"))
        rbPartnerGuid->setChecked(true);
    else
        rbPartnerName->setChecked(true);
}

// Checks what holds for the run as a whole. The dealer code is left to runForBrand, since one run
// can cover two brands with different codes.
bool Tiris_export_import_frm::ValidateRun()
{
    const int operation = operations->checkedId();
    // checkedId is -1 here, and there is no text to test, so an empty string makes Required refuse
    // and point at the group box.
    if (operation < 0)
        return Required(findChild<QGroupBox *>(QStringLiteral("rgOperation")), QString(),
                        irisTxt(9890018, "Művelet típusa"));
    // An order import needs no export folder, and neither does an export whose file does not come
    // to this computer.
    if (operation != Orders && folderPanelShown()) {
        if (!Required(deExportDir, deExportDir->text(), irisTxt(4000858, "Export könyvtár")) ||
            !FolderExists(deExportDir, deExportDir->text()))
            return false;
    }
    if (operation == Orders && !Required(feImportFile, feImportFile->text(), irisTxt(9960008, "Import fájl")))
        return false;
    return true;
}

QString Tiris_export_import_frm::ExecuteRun()
{
    // Stored before the first job starts, because runOperation does not send the naming among the
    // job's parameters. For other operations the buttons do not reflect a choice and must not
    // overwrite the profile.
    if (operations->checkedId() == Movements)
        savePartnerNaming(rbPartnerGuid->isChecked() ? QStringLiteral("guid") : QStringLiteral("cus_name"));
    QString result;
    const QVariant brand = dblcmb_brand->KeyValue();
    // Both a missing key and 0 mean that no brand is chosen, in line with the null value set in
    // the constructor.
    if (!JsonIsNone(brand) && brand.toInt() != 0) {
        // The chosen brand runs as each brand of a run without one: with its dealer code.
        runForBrand(dblcmb_brand->Text(), result);
    } else {
        // No brand chosen: the dealer's two IRIS brands one after the other; a brand that
        // did not run leaves the result as it was.
        for (const char *name : {"Kia", "Hyundai"})
            runForBrand(QString::fromLatin1(name), result);
    }
    Tdata_mod::Instance()->ProfileWriteString(IrisStore, QStringLiteral("iris_export_dir"), deExportDir->text());
    return result;
}

// Selects the brand, checks its dealer code and runs the operation. The result is passed by
// reference so that the early returns can leave it untouched.
void Tiris_export_import_frm::runForBrand(const QString &brandName, QString &result)
{
    TDataSet *brands = dblcmb_brand->ListDataSet();
    // The search ignores case, so KIA in the list matches Kia. A brand that the list does not have
    // is skipped without a message.
    if (!brands || !brands->Locate(QStringLiteral("BRAND"), brandName, loCaseInsensitive))
        return;
    // Choosing it fetches its dealer code; the brand already chosen has its code shown.
    dblcmb_brand->SetKeyValue(brands->FieldByName(QStringLiteral("BRAND_ID"))->AsInteger());
    // Tests the code fetched for this brand. If Kia has no code and Hyundai has one, the user is
    // told about Kia and only Hyundai runs.
    if (!Required(eDealerCode, eDealerCode->text(), irisTxt(9960003, "Dealer kód")))
        return;
    result = runOperation();
}

// Starts one job for the brand and site now selected. Text comes back only from an export
// downloaded to a folder; in the other cases the result is empty.
QString Tiris_export_import_frm::runOperation()
{
    const int operation = operations->checkedId();
    const QString folder = folderPanelShown() ? deExportDir->text().trimmed() : QString();
    QString result;
    if (operation == Orders) {
        const QString method = QStringLiteral("Iris.receive_notify_parts_order");
        Guarded(QStringLiteral("qiro-sprint"), method, [&] {
            const QString path = feImportFile->text().trimmed();
            const QString name = QFileInfo(path).fileName();
            // The upload comes before the job, which is told just the bare file name. Starting the
            // job first could let it look for a file that is not there yet.
            TZCopy(qiro::runs::RunSession()).WriteToServer(path, QStringLiteral("expimp/input/"), name);
            // The session's brand and site, whatever the window shows.
            QVariant document = SessionDocument();
            JsonPut(document, QStringLiteral("file_name"), name);
            JsonPut(document, QStringLiteral("dateformat"), TFormatSettings::Current().ShortDateFormat);
            ShowJobLog(StartJobOnce(method, {document}));
        });
        return result;
    }
    const bool inventory = operation == Inventory;
    const QString method = inventory ? QStringLiteral("Iris.send_process_parts_inventory")
                                     : QStringLiteral("Iris.send_process_order_information");
    Guarded(inventory ? QStringLiteral("iris") : QStringLiteral("Iris"), method, [&] {
        Tdata_mod *dm = Tdata_mod::Instance();
        // Both export methods take the same positional parameters. The brand is the one
        // runForBrand has just selected in the combo, not the session's brand.
        const QString jobId =
            StartJob(method,
                     {TFormatSettings::Current().ShortDateFormat, dblcmb_brand->KeyValue(), dblcmb_site->KeyValue(),
                      dm->TerminalId(), dm->LoggedUserData().id},
                     inventory ? irisTxt(0, "A IRIS készlet generálás nem indítható")
                               : irisTxt(0, "Az IRIS forgalom generálás nem indítható"));
        // This leaves the lambda only; runOperation goes on and returns the still empty result.
        if (jobId.isEmpty())
            return;
        if (folderPanelShown() && folder.isEmpty())
            ShowJobLog(jobId);
        else if (folderPanelShown())
            result = DownloadJobResult(jobId, folder);
        else
            WaitForJob(jobId);
    });
    return result;
}

// The window is a local variable, so it lives just as long as Run and its outcome is returned to
// the caller.
bool ShowIrisExportImport(bool runFlag, const QString &operation)
{
    Tiris_export_import_frm w(QApplication::activeWindow(), runFlag, operation);
    return w.Run();
}

namespace {

using Column = qiro::masterdata::TRegisterColumn;

// Asks for the session's site and brand, independent of what an export window has selected. The
// call is not wrapped in Guarded, so an exception reaches the code that loads the list.
QVariant irisRows(const char *method)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return qiro::runs::RunSession()->Call(QString::fromLatin1(method), {dm->CurrentSiteId(), dm->CurrentBrandId()});
}

// Builds one of two lists from the same window class; the flag picks the name, title, columns and
// server method together, so that they always fit each other.
void showIrisList(bool movements)
{
    // The part number column is the same in both lists, so it is defined once.
    const Column part{QStringLiteral("ART_NUMBER"), 1003103, QStringLiteral("Finis code"), true};
    const QList<Column> columns =
        movements ? QList<Column>{{QStringLiteral("CRE_DATE"), 1000293, QStringLiteral("Dátum")},
                                  {QStringLiteral("INVOICE_NUMBER"), 9960011, QStringLiteral("Bizonylat szám")},
                                  part,
                                  {QStringLiteral("DESCRIPTION"), 9960012, QStringLiteral("Cikk megnevezés")},
                                  {QStringLiteral("SALESCATEGORY"), 9960013, QStringLiteral("Forg. kategória")},
                                  {QStringLiteral("SALETYPE"), 9960014, QStringLiteral("Forg. típus")},
                                  {QStringLiteral("QUANTITY"), 9890023, QStringLiteral("Mennyiség")},
                                  {QStringLiteral("SALE_VALUE"), 9960015, QStringLiteral("Nettó érték")},
                                  {QStringLiteral("WIPNO"), 9960016, QStringLiteral("Munkalap szám")},
                                  {QStringLiteral("CUS_NAME"), 9960017, QStringLiteral("Partner")}}
                  : QList<Column>{part,
                                  {QStringLiteral("FULL_STOCK_STORE"), 1011283, QStringLiteral("Teljes készlet")},
                                  {QStringLiteral("FREE_STORE"), 1002246, QStringLiteral("Szabad készlet")},
                                  {QStringLiteral("SUPPLIER_ORDER_OPEN"), 9890027, QStringLiteral("Úton lévő")},
                                  {QStringLiteral("DELIVERED_STORE"), 9960018,
                                   QStringLiteral("Kiadott, em számlázott")},
                                  {QStringLiteral("STOREPRICE"), 9960019, QStringLiteral("Nyilvántartási ár")},
                                  {QStringLiteral("LASTSALEDATE"), 9960020, QStringLiteral("Utolsó fogyás")}};
    TRunRowsList w(
        QApplication::activeWindow(), movements ? QStringLiteral("iris_store_move_frm") : QStringLiteral("iris_store_frm"),
        movements ? irisTxt(9960021, "Iris forgalom lekérdezése") : irisTxt(9960022, "IRIS készlet lekérdezése"),
        columns,
        [movements] {
            // The method is called when the list runs this function, not while the window is being
            // set up. The flag is captured by value.
            return irisRows(movements ? "Iris.list_process_order_information" : "Iris.list_process_parts_inventory");
        },
        [movements](QWidget *) {
            // Opens the export with the operation that matches this list. The two names must equal
            // those compared in the constructor of Tiris_export_import_frm, or no operation would
            // be preselected.
            ShowIrisExportImport(false, movements ? QStringLiteral("Iris_export_prtlns")
                                                  : QStringLiteral("Iris_export_prtstk"));
        });
    w.ShowModal();
}

} // namespace

void ShowIrisStore() { showIrisList(false); }
void ShowIrisStoreMove() { showIrisList(true); }

// The Open_ names start their windows without the run flag and return true in any case.
void RegisterIrisExchange()
{
    // The empty operation name opens the window with no operation chosen.
    TModuleOpeners::Register(QStringLiteral("Open_iris_export_import"), [](QWidget *, const QVariantList &) {
        ShowIrisExportImport(false, QString());
        return true;
    });
    // The run modes: true only when the unattended run closed the window with OK.
    TModuleOpeners::Register(QStringLiteral("Tiris_export_import_frm"), [](QWidget *, const QVariantList &args) {
        // Missing arguments become false and an empty operation name. A run without an operation
        // name is then stopped by ValidateRun.
        return ShowIrisExportImport(args.value(0, false).toBool(), args.value(1).toString());
    });
    TModuleOpeners::Register(QStringLiteral("Open_iris_store"), [](QWidget *, const QVariantList &) {
        ShowIrisStore();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_iris_store_move"), [](QWidget *, const QVariantList &) {
        ShowIrisStoreMove();
        return true;
    });
}
