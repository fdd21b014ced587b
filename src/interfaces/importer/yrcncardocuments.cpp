/*
 * Lets a user list, add, open, delete and export the registration documents of reported vehicles,
 * and look through vehicle claims. The search window fills two grids from one set of filters, one
 * row per vehicle or per file, and opens the one-vehicle dialog, whose changed flag decides
 * whether the search runs again. Document bytes travel through a staging folder on the server
 * under a guid, while server calls carry the records, so staging must come before a download and
 * an upload before its record. A null session sends calls over the portal connection.
 */
#include "interfaces/importer/yrcncardocuments.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "interfaces/common/interfacesservices.h"
#include "interfaces/core/yrcncarreportdocs.h"
#include "interfaces/importer/yrcgrid.h"
#include "interfaces/importer/yrcncarreports.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/portalconnection.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace md = qiro::masterdata;
using qiro::workshop::WsButton;
using qiro::workshop::WsShowError;

namespace {

// The profile section shared by ndProfile() and ndSetProfile(). A folder written under one section
// and read under another would not be found again.
const char kStore[] = "VNKINI_STORE";

// Takes the method name without its prefix: "YRCNcarClaims" goes out as
// "connectclient.YRCNcarClaims". A given session carries the call itself; a null one means the
// portal connection.
QVariant ndCall(TZRpcClientDBSession *session, const char *method, const QVariantList &params, bool wait)
{
    const QString name = QStringLiteral("connectclient.") + QLatin1String(method);
    return session ? CallOnSession(session, name, params, wait) : PortalCall(name, params, wait);
}

// File copies need a session object even where calls go over the portal, so a null session is
// replaced by the application's own. The result is still null when there is no data module.
TZRpcClientDBSession *ndSession(TZRpcClientDBSession *session)
{
    if (session)
        return session;
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

// The user id written with new and deleted documents; 0 when the importer data module does not
// exist.
int ndUser()
{
    TYRC_Data_Mod *yrc = TYRC_Data_Mod::Instance();
    return yrc ? yrc->userid : 0;
}

// An unset key and a missing data module both come back as an empty string, so callers test for
// empty before they use the folder.
QString ndProfile(const char *key)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->ProfileReadString(QLatin1String(kStore), QLatin1String(key), QString()) : QString();
}

// Without a data module the value is dropped silently; a folder that is not remembered does not
// stop the work.
void ndSetProfile(const char *key, const QString &value)
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteString(QLatin1String(kStore), QLatin1String(key), value);
}

// The file of the document as the importer staged it; false (told, with the server path)
// when the store does not hold it.
bool ndStaged(TZCopy &copy, const QString &serverPath)
{
    // Callers ask for staging first and check here second. The path must be the staging folder
    // plus the guid, because that is the name the download uses.
    if (copy.ExistsOnServer(serverPath))
        return true;
    AppMessageDlg(FormatB(GetLangText(2204381, QStringLiteral("A %s fájl nem található")), {serverPath}),
                  mtWarning, mbOK);
    return false;
}

// Asks the importer to stage the document and downloads it into the temporary folder,
// then lets the desktop open it. A download that leaves no file opens nothing.
void ndOpenDocument(QWidget *owner, TZRpcClientDBSession *session, const QString &guid,
                    const QString &extension)
{
    // The local name is worked out before any server call, so a document that yields no name costs
    // no staging and shows no message.
    const QString local = qiro::interfaces::NcarDocumentOpenName(guid, extension);
    if (local.isEmpty())
        return;
    try {
        // Must precede the existence check below, which looks for the file this call puts in the
        // staging folder.
        ndCall(session, "YRCDealerDocumentGetDocument", {YrcDocument({{"pfile_guid", guid}})}, false);
        TZCopy copy(ndSession(session));
        // On the server the file goes by its guid alone; the extension plays a part only in the
        // local name made above.
        const QString serverPath = NcarDocumentStagingFolder() + guid;
        if (!ndStaged(copy, serverPath))
            return;
        const QString path =
            QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(local);
        // The local name is built from the guid and extension, not from the user's file name.
        copy.ReadFromServer(serverPath, path);
        if (QFileInfo::exists(path))
            YrcDocumentOpener()(QUrl::fromLocalFile(path));
    } catch (const std::exception &e) {
        WsShowError(owner, e);
    }
}

// Creates the grid and its view together and hands the grid back through the reference. The view
// is named after the grid, so "grid" gives "gridTV"; a caller that needs another name sets it
// afterwards.
TZcxGridDBTableView *ndGrid(QWidget *parent, TZcxGrid *&grid, const char *name,
                            const QList<md::TRegisterColumn> &columns, TDataSource *source)
{
    grid = new TZcxGrid(parent);
    grid->setObjectName(QLatin1String(name));
    TZcxGridDBTableView *view = md::CreateRegisterView(grid, columns, source);
    view->setObjectName(QLatin1String(name) + QStringLiteral("TV"));
    return view;
}

// The claim columns common to the one-vehicle list and the list of all claims, kept in one place
// so that both show them in the same order.
QList<md::TRegisterColumn> ndClaimColumns()
{
    return {YrcColumn("recording_date", 2204556, "Rögzítés dátum"),
            YrcColumn("description", 1000155, "Megnevezés"),
            YrcColumn("netto_price", 2205892, "Terv összeg (NE)"),
            YrcColumn("status", 2204555, "Státusz"),
            YrcColumn("netto_price_fact", 2205893, "Tény összeg (NE)"),
            YrcColumn("plan_performance_date", 2205887, "Várható teljesítés dátum"),
            YrcColumn("fact_performance_date", 2205888, "Tényleges teljesítés dátum"),
            YrcColumn("last_modify_date", 9001519, "Utolsó mod.")};
}

// The VIN box and "Jármű karton" of the dialogs of one vehicle.
QHBoxLayout *ndVehicleRow(QWidget *owner, QLineEdit *&vin, TZButton *&card)
{
    // Both controls are created here and returned through the references, so the caller may
    // connect the button only after this call. The row itself has no parent until the caller adds
    // it to a layout.
    vin = new QLineEdit(owner);
    vin->setObjectName(QStringLiteral("eVin"));
    vin->setReadOnly(true);
    card = WsButton(owner, "btnShowCard", 2205255, QStringLiteral("Jármű karton"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // The card can be opened only where the system parameter is on; without a data module the
    // button stays disabled.
    card->setEnabled(dm && dm->GetSysParamFlag(QStringLiteral("active_ncar_module")));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(GetLangText(1001425, QStringLiteral("VIN")), owner));
    row->addWidget(vin, 1);
    row->addWidget(card);
    return row;
}

} // namespace

QString NcarDocumentStagingFolder()
{
    // The closing slash is part of the contract, since callers append the guid directly: guid
    // "ab12" gives "qiro_connect/ncar_documents_tmp/ab12".
    return QStringLiteral("qiro_connect/ncar_documents_tmp/");
}

std::function<void(const QUrl &)> &YrcDocumentOpener()
{
    // One opener for the whole process, returned by reference: assigning to the result replaces
    // what later calls use to open a document.
    static std::function<void(const QUrl &)> opener = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    return opener;
}

// ---- Document types

Timp_file_type_frm::Timp_file_type_frm(QWidget *owner)
    : TZForm(owner), m_types(std::make_unique<TZRpcClientDBDataset>()),
      m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("imp_file_type_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Typ súboru")));
    // The source is tied to the data set before the view is made, and the rows loaded at the end
    // of the constructor reach the grid through it.
    m_source->SetDataSet(m_types.get());
    tv = ndGrid(this, grid, "grid", {YrcColumn("descrtiption", 2060093, "Description")}, m_source.get());
    b_ok = WsButton(this, "b_ok", 2060070, QStringLiteral("Ok"));
    b_ok->setDefault(true);
    b_cancel = WsButton(this, "b_cancel", 2060071, QStringLiteral("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(grid, 1);
    main->addLayout(buttons);
    resize(420, 360);
    connect(b_ok, &QPushButton::clicked, this, [this] { TakeCurrent(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { TakeCurrent(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Not caught here: an exception leaves the constructor, and ChooseImpFileType() reports it and
    // returns false, so the picker does not appear without its list.
    m_types->LoadJsonResult(PortalCall(QStringLiteral("connectclient.YRCGetDealerDocumentTypes"), {}, false));
}

Timp_file_type_frm::~Timp_file_type_frm() = default;

void Timp_file_type_frm::showEvent(QShowEvent *event)
{
    // The base runs first, then the window is shifted by the distance between the two centres.
    // With the screen centre at 960,540, the frame centre at 700,400 and the window at 500,200, it
    // moves to 760,340.
    TZForm::showEvent(event);
    // The picker stands in the middle of the screen, wherever the dialog that asks for it is.
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - frameGeometry().center() + pos());
}

// Runs for the Ok button and for a double click. When there is no row to take, the dialog stays
// open and the user can still cancel.
void Timp_file_type_frm::TakeCurrent()
{
    // Nothing to take from an empty list.
    if (YrcRowCount(*m_types) == 0 || tv->FocusedRowIndex() < 0)
        return;
    // Stored before accept(), because ChooseImpFileType() reads the type once exec() has returned.
    m_typeId = YrcCurrentValue(*m_types, tv, "code_id").toInt();
    accept();
}

// The type is both input and output: the value passed in is handed to the picker, and it is
// overwritten only when the user accepts. After a cancel or an error it is unchanged and the
// result is false.
bool ChooseImpFileType(int &typeId)
{
    try {
        Timp_file_type_frm w(QApplication::activeWindow());
        w.SetTypeId(typeId);
        if (w.exec() != QDialog::Accepted)
            return false;
        typeId = w.TypeId();
        return true;
    } catch (const std::exception &e) {
        WsShowError(nullptr, e);
        return false;
    }
}

// ---- One vehicle's documents

Tfrmncar_documentInsUpd::Tfrmncar_documentInsUpd(TZRpcClientDBSession *session, QWidget *owner)
    : TZForm(owner), m_session(session), m_docs(std::make_unique<TZRpcClientDBDataset>()),
      m_source(std::make_unique<TDataSource>())
{
    // Builds and connects the controls without fetching anything. Setup() must follow before the
    // dialog is shown, as it brings the vehicle id that the server calls send.
    SetName(QStringLiteral("frmncar_documentInsUpd"));
    setWindowTitle(GetLangText(2060463, QStringLiteral("Adatok importőrnek")));
    m_source->SetDataSet(m_docs.get());
    auto *vehicle = new TZGroupBox(this);
    vehicle->setTitle(GetLangText(1004816, QStringLiteral("Jármú adatok")));
    auto *vehicleLayout = new QVBoxLayout(vehicle);
    // Fills eVin and btnShowCard, which Setup() and the connection further down rely on.
    vehicleLayout->addLayout(ndVehicleRow(vehicle, eVin, btnShowCard));
    tv = ndGrid(this, grid, "grid",
                {YrcColumn("file_name", 2204390, "Fájlnév"), YrcColumn("user_name", 1000348, "Ügyintéző"),
                 YrcColumn("create_date", 1000293, "Dátum"), YrcColumn("file_type_desc", 0, "Typ")},
                m_source.get());
    btnNew = WsButton(this, "btnNew", 1000032, QStringLiteral("&Uj"));
    btnView = WsButton(this, "btnView", 1103022, QStringLiteral("&Megtekintés"));
    btnDel = WsButton(this, "btnDel", 1000034, QStringLiteral("&Vymazat"));
    btndeletedToo = new QCheckBox(GetLangText(2102003, QStringLiteral("&Törölttek is")), this);
    btndeletedToo->setObjectName(QStringLiteral("btndeletedToo"));
    btn_Ok = WsButton(this, "btn_Ok", 0, QStringLiteral("&Rendben"));
    btn_Cancel = WsButton(this, "btn_Cancel", 0, QStringLiteral("&Mégsem"));
    auto *side = new QVBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btnNew, btnView, btnDel, btndeletedToo})
        side->addWidget(w);
    side->addStretch(1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(grid, 1);
    middle->addLayout(side);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(vehicle);
    main->addLayout(middle, 1);
    main->addLayout(buttons);
    setMinimumSize(500, 400);
    resize(640, 440);

    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(btnView, &QPushButton::clicked, this, [this] { btnViewClick(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { btnDelClick(); });
    // Deleted documents are filtered by the server and not in the grid, so a change of the box
    // needs a new fetch.
    connect(btndeletedToo, &QCheckBox::toggled, this, [this] { LoadDocuments(); });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { UpdateButtons(); });
    connect(btn_Ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnShowCard, &QPushButton::clicked, this, [this] {
        // Errors are turned into a message inside the slot, because an exception must not escape
        // into Qt's event loop.
        try {
            // The vehicle's data come from the members at the time of the click, so they are those
            // of the latest Setup().
            ShowYrcReportedVehicleCard(this, m_session, "YRCDealerNcarSellReportNcarDatas", m_vin, m_orderNo,
                                       m_customerStatus.toInt(), false);
        } catch (const std::exception &e) {
            WsShowError(this, e);
        }
    });
}

Tfrmncar_documentInsUpd::~Tfrmncar_documentInsUpd() = default;

void Tfrmncar_documentInsUpd::Setup(int mode, const QString &basicDataId, const QString &vin,
                                    const QString &customerStatus, const QString &orderNo)
{
    m_mode = mode;
    m_basicDataId = basicDataId;
    m_vin = vin;
    m_customerStatus = customerStatus;
    m_orderNo = orderNo;
    eVin->setText(vin);
    // Last, because the fetch reads m_basicDataId set above.
    LoadDocuments();
}

void Tfrmncar_documentInsUpd::LoadDocuments()
{
    try {
        // The answer is held in a local before the data set is closed, so a failed call leaves the
        // earlier rows on screen.
        const QVariant rows = ndCall(
            m_session, "YRCDealerDocumentDocumentsForVHC",
            {YrcDocument({{"pncar_basic_data_id", m_basicDataId},
                          {"pdeleted", btndeletedToo->isChecked() ? QStringLiteral("y") : QString()}})},
            true);
        m_docs->Close();
        m_docs->LoadJsonResult(rows);
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    // View and Delete act on the focused row, so a fresh list starts with one. After a failed
    // fetch this applies to the rows that were kept.
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
    UpdateButtons();
}

void Tfrmncar_documentInsUpd::UpdateButtons()
{
    // Looks at the data and not at the focus: with at least one document both buttons are on, with
    // an empty list both are off.
    const bool rows = YrcRowCount(*m_docs) > 0;
    btnView->setEnabled(rows);
    btnDel->setEnabled(rows);
}

void Tfrmncar_documentInsUpd::btnNewClick()
{
    // The type is asked for before the file, and a cancel in either dialog leaves without touching
    // the server.
    int type = 0;
    if (!ChooseImpFileType(type))
        return;
    const QString start = ndProfile("yrc_ncar_document_dir");
    // The test for an empty string is needed because QDir reads an empty path as the current
    // folder, which exists. An unset or vanished folder thus gives the dialog no starting place.
    QFileDialog dialog(this, QString(), QDir(start).exists() && !start.isEmpty() ? start : QString(),
                       QStringLiteral("*.*"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    // The guid comes from the data module, so without one the upload cannot start.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    try {
        QString guid;
        // The same guid names the uploaded file and goes into the record, and that is how the two
        // are joined later. It also keeps two files of the same name apart in the staging folder.
        dm->GetServerGuid(guid);
        // The file goes up before it is recorded. If the upload throws, the write call is skipped
        // and no record refers to a file that did not arrive.
        TZCopy(ndSession(m_session)).WriteToServer(file, NcarDocumentStagingFolder(), guid);
        // Only the bare file name is recorded: "/home/docs/sale.pdf" is sent as "sale.pdf",
        // without the user's folder.
        ndCall(m_session, "YRCDealerDocumentWriteDocument",
               {YrcDocument({{"pncar_basic_data_id", m_basicDataId},
                             {"pfile_name", QFileInfo(file).fileName()},
                             {"pfile_guid", guid},
                             {"pusr_id", ndUser()},
                             {"pfile_type_id", type}})},
               false);
    } catch (const std::exception &e) {
        // Nothing was recorded: the folder and the changed flag stay as they were.
        WsShowError(this, e);
        return;
    }
    // From here on the document is recorded, so the list is fetched again to show it.
    LoadDocuments();
    const QString folder = QFileInfo(file).absolutePath();
    if (QDir(folder).exists())
        ndSetProfile("yrc_ncar_document_dir", folder);
    // Read through Changed() after the dialog closes, so that the search window knows to refresh.
    m_changed = true;
}

void Tfrmncar_documentInsUpd::btnViewClick()
{
    if (YrcRowCount(*m_docs) == 0)
        return;
    // Passes this dialog's session on, so that staging and download use the same connection as the
    // list.
    ndOpenDocument(this, m_session, YrcCurrentValue(*m_docs, tv, "file_guid").toString(),
                   YrcCurrentValue(*m_docs, tv, "file_extension").toString());
}

void Tfrmncar_documentInsUpd::btnDelClick()
{
    if (YrcRowCount(*m_docs) == 0)
        return;
    try {
        // The record is named by its id, not by the guid used for the file, and the acting user
        // goes along with it.
        ndCall(m_session, "YRCDealerDocumentDeleteDocument",
               {YrcDocument({{"pid", YrcCurrentValue(*m_docs, tv, "id").toInt()}, {"pusr_id", ndUser()}})},
               false);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        // After a failed delete the list and the changed flag stay as they were.
        return;
    }
    // With the deleted-too box checked, this fetch asks for deleted documents as well.
    LoadDocuments();
    m_changed = true;
}

bool ShowNcarDocumentInsUpd(int mode, const QString &basicDataId, const QString &vin,
                            TZRpcClientDBSession *session, const QString &customerStatus,
                            const QString &orderNo)
{
    Tfrmncar_documentInsUpd w(session, QApplication::activeWindow());
    w.Setup(mode, basicDataId, vin, customerStatus, orderNo);
    // Which button closed the dialog does not matter: additions and deletions reach the server at
    // once, so Cancel does not undo them. The answer comes from the changed flag alone.
    w.exec();
    return w.Changed();
}

// ---- The documents window

Tyrc_ncar_document_frm::Tyrc_ncar_document_frm(QWidget *owner)
    : TZForm(owner), m_importer(YrcImporterInstallation()), m_byCar(std::make_unique<TZRpcClientDBDataset>()),
      m_byFile(std::make_unique<TZRpcClientDBDataset>()), m_sites(std::make_unique<TZRpcClientDBDataset>()),
      m_byCarSource(std::make_unique<TDataSource>()), m_byFileSource(std::make_unique<TDataSource>()),
      m_siteSource(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("yrc_ncar_document_frm"));
    setWindowTitle(GetLangText(2060589, QStringLiteral("Jármű regisztrációs dokumentum bejelentése")));
    m_byCarSource->SetDataSet(m_byCar.get());
    m_byFileSource->SetDataSet(m_byFile.get());
    m_siteSource->SetDataSet(m_sites.get());

    auto *filters = new QGridLayout;
    // The null arguments mean that this range has no check box, which is why the search passes a
    // fixed false for it. The sent-date range below does have one.
    AddYrcDateRange(this, filters, 0, {2060443, "Dealerre számlázva", "de_from", "de_to", "rb_date", nullptr},
                    de_from, de_to, rb_date, nullptr, m_presets[0]);
    AddYrcDateRange(this, filters, 1,
                    {2060590, "Documentum küldés dátum", "de_SendlDateForm", "de_SendlDateto", "btnSendDate",
                     "chk_SendlDate"},
                    de_SendlDateForm, de_SendlDateto, btnSendDate, &chk_SendlDate, m_presets[1]);
    // The site label, site picker, order number and VIN controls come back through the references;
    // the returned layout holds the part placed beside the date ranges.
    QFormLayout *numbers =
        AddYrcVehicleFilters(this, m_siteSource.get(), lbl_site, dbc_site, eOrderNo, e_vin);
    btnSearch = WsButton(this, "btnSearch", 1000038, QStringLiteral("Search"));
    auto *top = new QHBoxLayout;
    top->addLayout(filters);
    top->addLayout(numbers);
    top->addWidget(btnSearch, 0, Qt::AlignBottom);
    top->addStretch(1);

    const QList<md::TRegisterColumn> vehicle{YrcColumn("site_name", 2050159, "Dealer"),
                                             YrcColumn("order_no", 2060444, "Rendelés száma"),
                                             YrcColumn("vin", 1001425, "Alvázsám"),
                                             YrcColumn("model", 1000696, "Model"),
                                             YrcColumn("model_year", 2060449, "Árlista"),
                                             YrcColumn("design", 1004517, "Kivitel"),
                                             YrcColumn("car_type", 1000704, "Felszereltség"),
                                             YrcColumn("MOTOR", 2060212, "Motortípus"),
                                             YrcColumn("COLOR", 2060217, "Szín"),
                                             YrcColumn("perform_date", 2060450, "Számlázva dealerre"),
                                             YrcColumn("program_name", 2060451, "Program"),
                                             YrcColumn("retail_date", 2204210, "Lejelentés")};
    // Both tabs start from the same vehicle columns. This one adds the number of documents per
    // vehicle, the other the details of a single file.
    QList<md::TRegisterColumn> byCar = vehicle;
    byCar << YrcColumn("FIRST_INSTALL_DATE", 2205484, "Első üzembe")
          << YrcColumn("doc_number", 2060675, "Počet súborov");
    QList<md::TRegisterColumn> byFile = vehicle;
    byFile << YrcColumn("doc_create_date", 0, "Dátum odoslania")
           << YrcColumn("FIRST_INSTALL_DATE", 2205484, "Első üzembe")
           << YrcColumn("file_type_desc", 0, "Typ súboru") << YrcColumn("file_name", 0, "Názov súboru")
           << YrcColumn("doc_usr", 0, "Užívateľ");

    pctrlData = new QTabWidget(this);
    pctrlData->setObjectName(QStringLiteral("pctrlData"));
    auto *tsByCar = new QWidget(pctrlData);
    tsByCar->setObjectName(QStringLiteral("tsByCar"));
    cx_gridTV1 = ndGrid(tsByCar, cx_grid, "cx_grid", byCar, m_byCarSource.get());
    // Replaces the name "cx_gridTV" that ndGrid() gave it.
    cx_gridTV1->setObjectName(QStringLiteral("cx_gridTV1"));
    // Export works on the selected rows, so several vehicles can go out in one run.
    cx_gridTV1->SetMultiSelect(true);
    btn_exit = WsButton(tsByCar, "btn_exit", 1005022, QStringLiteral("&Kilép"));
    btnFinilize = WsButton(tsByCar, "btnFinilize", 0, QStringLiteral("Export"));
    btnEdit = WsButton(tsByCar, "btnEdit", 1000033, QStringLiteral("&Módosít"));
    btnShowCard = WsButton(tsByCar, "btnShowCard", 2205255, QStringLiteral("Jármű karton"));
    auto *carButtons = new QHBoxLayout;
    for (TZButton *b : {btnEdit, btnShowCard, btnFinilize})
        carButtons->addWidget(b);
    carButtons->addStretch(1);
    carButtons->addWidget(btn_exit);
    auto *carLayout = new QVBoxLayout(tsByCar);
    carLayout->addWidget(cx_grid, 1);
    carLayout->addLayout(carButtons);
    pctrlData->addTab(tsByCar, GetLangText(0, QStringLiteral("Celkom")));

    auto *tsItems = new QWidget(pctrlData);
    tsItems->setObjectName(QStringLiteral("tsItems"));
    ZcxGridDBTableView1 = ndGrid(tsItems, cx_grid2, "cx_grid2", byFile, m_byFileSource.get());
    ZcxGridDBTableView1->setObjectName(QStringLiteral("ZcxGridDBTableView1"));
    ZcxGridDBTableView1->SetMultiSelect(true);
    btn_exit2 = WsButton(tsItems, "btn_exit2", 1005022, QStringLiteral("&Kilép"));
    btmShowCard2 = WsButton(tsItems, "btmShowCard2", 2205255, QStringLiteral("Jármű karton"));
    ZBitBtn2 = WsButton(tsItems, "ZBitBtn2", 0, QStringLiteral("Export"));
    auto *fileButtons = new QHBoxLayout;
    fileButtons->addWidget(btmShowCard2);
    fileButtons->addWidget(ZBitBtn2);
    fileButtons->addStretch(1);
    fileButtons->addWidget(btn_exit2);
    auto *fileLayout = new QVBoxLayout(tsItems);
    fileLayout->addWidget(cx_grid2, 1);
    fileLayout->addLayout(fileButtons);
    pctrlData->addTab(tsItems, GetLangText(0, QStringLiteral("Po súboroch")));

    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(pctrlData, 1);
    resize(1300, 700);

    // The choice of dealer and the export by vehicle belong to the importer's installation; a
    // dealer does not see them.
    lbl_site->setVisible(m_importer);
    dbc_site->setVisible(m_importer);
    btnFinilize->setVisible(m_importer);
    Tdata_mod *dm = Tdata_mod::Instance();
    btnShowCard->setEnabled(dm && dm->GetSysParamFlag(QStringLiteral("active_ncar_module")));
    // Both card buttons follow one system parameter, so the second copies the state of the first.
    btmShowCard2->setEnabled(btnShowCard->isEnabled());
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        // Comes after the columns are built and after the default resize, so that the stored size
        // and layout have something to apply to and are not overwritten. done() writes them back;
        // of the two grids, only the vehicle grid's layout is kept.
        crm->LoadFormDimensions(this);
        crm->LoadGridLayout(QStringLiteral("IMP_Nncar_document"), cx_gridTV1);
    }
    // The site list fills a picker that is hidden at a dealer, so a dealer is spared the call.
    if (m_importer)
        LoadYrcSites(this, *m_sites, {});

    // The opening periods: the dealer invoices of the last year; the importer looks at the
    // documents of the last month, a dealer at its vehicles without documents.
    const QDate today = qiro::ClockToday();
    de_from->SetDate(qiro::ToDateTime(today.addDays(-365)));
    de_to->SetDate(qiro::ToDateTime(today));
    if (m_importer) {
        de_SendlDateForm->SetDate(qiro::ToDateTime(today.addDays(-30)));
        de_SendlDateto->SetDate(qiro::ToDateTime(today));
    } else {
        // The sent dates stay unset here; the search passes the state of this box along with them.
        chk_SendlDate->setChecked(true);
    }

    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { btnEditClick(); });
    connect(cx_gridTV1, &QAbstractItemView::doubleClicked, this, [this] { btnEditClick(); });
    connect(ZcxGridDBTableView1, &QAbstractItemView::doubleClicked, this, [this] { OpenCurrentFile(); });
    connect(btnFinilize, &QPushButton::clicked, this, [this] { Export(false); });
    connect(ZBitBtn2, &QPushButton::clicked, this, [this] { Export(true); });
    connect(btnShowCard, &QPushButton::clicked, this, [this] { ShowCard(false); });
    connect(btmShowCard2, &QPushButton::clicked, this, [this] { ShowCard(true); });
    // Leaves through done() and so stores the window's size and grid layout on the way out.
    for (TZButton *b : {btn_exit, btn_exit2})
        connect(b, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

Tyrc_ncar_document_frm::~Tyrc_ncar_document_frm() = default;

void Tyrc_ncar_document_frm::btnSearchClick()
{
    // Taken before the loads replace the rows; afterwards there would be nothing left to tell
    // which vehicle had the focus in each grid.
    const QString keptCar = YrcKeptVehicle(*m_byCar, cx_gridTV1),
                  keptFile = YrcKeptVehicle(*m_byFile, ZcxGridDBTableView1);
    qiro::interfaces::TYrcNcarReportCriteria c;
    // The two dates are optional: an empty date box becomes a missing bound. The last value stands
    // for the check box this range does not have.
    c.invoiced = {qiro::ToOptionalQDate(de_from->Date()), qiro::ToOptionalQDate(de_to->Date()), false};
    c.sent = {qiro::ToOptionalQDate(de_SendlDateForm->Date()), qiro::ToOptionalQDate(de_SendlDateto->Date()),
              chk_SendlDate->isChecked()};
    FillYrcVehicleCriteria(c, m_importer, dbc_site, eOrderNo, e_vin);
    // The criteria become one document, with the dates written in the current short date format,
    // and it serves both searches below.
    QVariant d = qiro::interfaces::NcarReportSearchDocument(qiro::interfaces::TYrcReportKind::Documents, c,
                                                            TFormatSettings::Current().ShortDateFormat);
    try {
        // The call is finished before the grid is touched, so a failure leaves the old rows
        // standing. If the second search fails, the vehicle tab already shows new rows while the
        // file tab keeps its old ones.
        YrcLoadKeepingVehicle(*m_byCar, cx_gridTV1,
                              PortalCall(QStringLiteral("connectclient.YRCDealerDocumentReport"), {d}),
                              keptCar);
        // Added between the calls because it switches the same report from vehicles to single
        // files. Set any earlier, it would change the vehicle search too.
        JsonPut(d, QStringLiteral("byItem"), QStringLiteral("y"));
        YrcLoadKeepingVehicle(*m_byFile, ZcxGridDBTableView1,
                              PortalCall(QStringLiteral("connectclient.YRCDealerDocumentReport"), {d}),
                              keptFile);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    TZcxGridDBTableView *active = pctrlData->currentIndex() == 0 ? cx_gridTV1 : ZcxGridDBTableView1;
    // Only a view that can take the focus gets it; the search also runs after an edit, not just
    // from its button.
    if (active->isEnabled() && active->isVisible())
        active->setFocus();
}

// Serves the Edit button and a double click on a vehicle. A negative focused index means that no
// row is current.
void Tyrc_ncar_document_frm::btnEditClick()
{
    if (YrcRowCount(*m_byCar) == 0 || cx_gridTV1->FocusedRowIndex() < 0)
        return;
    const auto v = [this](const char *field) {
        return YrcCurrentValue(*m_byCar, cx_gridTV1, field).toString();
    };
    // The null session sends the dialog's calls over the portal connection. The search is repeated
    // only after a change, which also brings the document count up to date.
    if (ShowNcarDocumentInsUpd(1, v("basic_data_id"), v("vin"), nullptr, v("customer_status"), v("order_no")))
        btnSearchClick();
}

void Tyrc_ncar_document_frm::OpenCurrentFile()
{
    if (YrcRowCount(*m_byFile) == 0 || ZcxGridDBTableView1->FocusedRowIndex() < 0)
        return;
    // Reads from the file grid, where a row stands for one document, so guid and extension come
    // straight from the row.
    ndOpenDocument(this, nullptr, YrcCurrentValue(*m_byFile, ZcxGridDBTableView1, "file_guid").toString(),
                   YrcCurrentValue(*m_byFile, ZcxGridDBTableView1, "file_extension").toString());
}

void Tyrc_ncar_document_frm::ShowCard(bool byFile)
{
    // The data set and the view must be picked as a pair, because the focused row of one grid
    // means nothing in the other's data.
    TZRpcClientDBDataset &set = byFile ? *m_byFile : *m_byCar;
    TZcxGridDBTableView *view = byFile ? ZcxGridDBTableView1 : cx_gridTV1;
    if (YrcRowCount(set) == 0 || view->FocusedRowIndex() < 0)
        return;
    try {
        // Uses a different report method from the one-vehicle dialogs, which ask through
        // YRCDealerNcarSellReportNcarDatas.
        ShowYrcReportedVehicleCard(this, nullptr, "YRCDealerNcarSellCCReportNcarDatas",
                                   YrcCurrentValue(set, view, "vin").toString(),
                                   YrcCurrentValue(set, view, "order_no").toString(),
                                   YrcCurrentValue(set, view, "customer_status").toInt(), false);
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
}

void Tyrc_ncar_document_frm::Export(bool byFile)
{
    TZRpcClientDBDataset &set = byFile ? *m_byFile : *m_byCar;
    TZcxGridDBTableView *view = byFile ? ZcxGridDBTableView1 : cx_gridTV1;
    // The selected data rows, in the grid's order.
    QList<int> rows;
    // Group headings can be selected too but have no vehicle behind them, so they are left out.
    // With nothing else selected the folder is still asked for and remembered, but no file is
    // written.
    for (int r : view->SelectedRows())
        if (!view->IsGroupRow(r))
            rows << r;
    // Sorted by index, so the export does not depend on the order in which the rows were selected.
    std::sort(rows.begin(), rows.end());
    const QString start = ndProfile("yrc_ncar_document_exp_dir");
    QFileDialog dialog(this, GetLangText(1003491, QStringLiteral("Export könyvtár")),
                       QDir(start).exists() && !start.isEmpty() ? start : QString());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QDir folder(dialog.selectedFiles().constFirst());
    try {
        TZCopy copy(ndSession(nullptr));
        for (int r : rows) {
            // The focus follows the export, so after an early stop it stands on the row that was
            // being worked on.
            view->SetFocusedRowIndex(r);
            const QString vin = YrcRowValue(set, view, r, "vin").toString();
            // Empty when exporting by vehicle, where the name is not compared and the vehicle's
            // whole list is taken.
            const QString onlyName = byFile ? YrcRowValue(set, view, r, "file_name").toString() : QString();
            TZRpcClientDBDataset files;
            // A file row also fetches the full list of its vehicle, leaving out deleted documents,
            // because the file's place in that list goes into its export name.
            files.LoadJsonResult(
                PortalCall(QStringLiteral("connectclient.YRCDealerDocumentDocumentsForVHC"),
                           {YrcDocument({{"pncar_basic_data_id", YrcRowValue(set, view, r, "basic_data_id")},
                                         {"pdeleted", QString()}})},
                           false));
            // n counts from 1 for the file name, while the rows count from 0. With a.pdf, b.pdf
            // and c.pdf, exporting just b.pdf still passes 2, the same number it gets when the
            // whole vehicle is exported.
            for (int n = 1; n <= YrcRowCount(files); ++n) {
                const QString fileName = YrcValueAt(files, n - 1, "file_name").toString();
                // Matches by name, so two documents of one vehicle with the same name are both
                // exported, told apart by their number.
                if (byFile && fileName != onlyName)
                    continue;
                const QString guid = YrcValueAt(files, n - 1, "file_guid").toString();
                const QString local = qiro::interfaces::NcarDocumentExportName(vin, n, fileName);
                // A document without a usable export name is skipped before it is staged; the
                // others go on, and the count still moves past it.
                if (local.isEmpty())
                    continue;
                PortalCall(QStringLiteral("connectclient.YRCDealerDocumentGetDocument"),
                           {YrcDocument({{"pfile_guid", guid}})}, false);
                const QString serverPath = NcarDocumentStagingFolder() + guid;
                // A file the store does not hold stops the export there; the folder is
                // not remembered.
                if (!ndStaged(copy, serverPath))
                    return;
                // Written straight into the chosen folder one by one, so files from earlier rows
                // remain there if a later one stops the export.
                copy.ReadFromServer(serverPath, folder.filePath(local));
            }
        }
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // Reached only when the loop has run to its end, so a failed or stopped export does not change
    // the remembered folder.
    if (folder.exists())
        ndSetProfile("yrc_ncar_document_exp_dir", folder.absolutePath());
    if (view->isEnabled() && view->isVisible())
        view->setFocus();
}

// Qt routes reject() through here as well, so closing with Escape stores the layout just as the
// exit buttons do.
void Tyrc_ncar_document_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        // Saved before the base class ends the dialog, while the window still has the size the
        // user gave it.
        crm->SaveFormDimensions(this, QString(), true);
        // The key must stay spelled exactly as in the constructor, or the stored layout would not
        // be found at the next opening.
        crm->SaveGridLayout(QStringLiteral("IMP_Nncar_document"), cx_gridTV1);
    }
    TZForm::done(result);
}

void ShowNcarDocuments()
{
    // The documents go through the importer connection: nothing without its login.
    if (!EnsureYrcDataModule())
        return;
    Tyrc_ncar_document_frm window(QApplication::activeWindow());
    window.ShowModal();
}

// ---- Claims

Tfrmncar_claims::Tfrmncar_claims(TZRpcClientDBSession *session, bool all, QWidget *owner)
    : TZForm(owner), m_session(session), m_claims(std::make_unique<TZRpcClientDBDataset>()),
      m_source(std::make_unique<TDataSource>())
{
    // One class serves two windows, and the flag decides the name, the columns, the vehicle box
    // and whether the size is fixed. The separate names keep the two apart.
    SetName(all ? QStringLiteral("frmncar_all_claims") : QStringLiteral("frmncar_claims"));
    setWindowTitle(GetLangText(2301004, QStringLiteral("Jármű visszaigénylések")));
    m_source->SetDataSet(m_claims.get());
    QList<md::TRegisterColumn> columns;
    // In the full list each row may belong to another vehicle, so the vehicle's data come first;
    // the one-vehicle dialog shows the VIN above the grid instead.
    if (all)
        columns << YrcColumn("VIN_NUMBER", 2060215, "Alvázszám") << YrcColumn("MODEL", 2060208, "Modell")
                << YrcColumn("DESIGN", 2060211, "Kivitel") << YrcColumn("TYPE", 2060210, "Felszereltség")
                << YrcColumn("MOTOR", 2060212, "Motortípus") << YrcColumn("COLOR", 2060217, "Szín")
                << YrcColumn("CARPET", 1010219, "Čalúnenie") << YrcColumn("MODEL_YEAR", 2060209, "Modell év");
    columns << ndClaimColumns();
    if (all)
        columns << YrcColumn("D_INV_DATE", 0, "Dátum fakturácie")
                << YrcColumn("D_INV_NUMBER", 0, "Číslo faktúry")
                << YrcColumn("d_status", 0, "Zákaznícky status") << YrcColumn("salesman_name", 0, "Predajca");
    tv = ndGrid(this, grid, "grid", columns, m_source.get());
    for (const char *money : {"NETTO_PRICE", "NETTO_PRICE_FACT"})
        if (TZcxGridDBColumn *c = tv->ColumnByFieldName(QLatin1String(money)))
            c->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    btn_Cancel = WsButton(this, "btn_Cancel", 0, QStringLiteral("&Mégsem"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_Cancel);
    auto *main = new QVBoxLayout(this);
    // eVin and btnShowCard are created only in this branch, so code shared by both windows must
    // test them before use.
    if (!all) {
        auto *vehicle = new TZGroupBox(this);
        vehicle->setTitle(GetLangText(1004816, QStringLiteral("Jármú adatok")));
        auto *vehicleLayout = new QVBoxLayout(vehicle);
        vehicleLayout->addLayout(ndVehicleRow(vehicle, eVin, btnShowCard));
        main->addWidget(vehicle);
        connect(btnShowCard, &QPushButton::clicked, this, [this] {
            try {
                // The members are read at the click and not when connecting, since LoadClaims()
                // fills them after the constructor has run.
                ShowYrcReportedVehicleCard(this, m_session, "YRCDealerNcarSellReportNcarDatas", m_vin,
                                           m_orderNo, m_customerStatus.toInt(), false);
            } catch (const std::exception &e) {
                WsShowError(this, e);
            }
        });
    }
    main->addWidget(grid, 1);
    main->addLayout(buttons);
    // One vehicle's claims: a dialog of one size; the dealer's whole list may be sized.
    if (all)
        resize(1300, 640);
    else
        setFixedSize(760, 420);
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
}

Tfrmncar_claims::~Tfrmncar_claims() = default;

// The first argument is accepted but has no name and no effect here. The vehicle's data are kept
// for the card button, and the claims are fetched by the basic data id.
void Tfrmncar_claims::LoadClaims(int, const QString &basicDataId, const QString &vin,
                                 const QString &customerStatus, const QString &orderNo)
{
    m_vin = vin;
    m_customerStatus = customerStatus;
    m_orderNo = orderNo;
    // The window of all claims has no VIN box.
    if (eVin)
        eVin->setText(vin);
    try {
        // The fetch ends before the data set is loaded, so an error is told to the user and the
        // list stays as it was.
        m_claims->LoadJsonResult(
            ndCall(m_session, "YRCNcarClaims", {YrcDocument({{"pncar_basic_data_id", basicDataId}})}, true));
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
}

void Tfrmncar_claims::LoadAllClaims()
{
    // Without the importer login the list stays empty.
    if (!EnsureYrcDataModule())
        return;
    try {
        // The check above comes first because the importer data module is dereferenced here
        // without a test. Its cus_id limits the claims to the one that is logged in.
        m_claims->LoadJsonResult(ndCall(m_session, "YRCNcarClaimsAll",
                                        {YrcDocument({{"pcus_id", TYRC_Data_Mod::Instance()->cus_id}})},
                                        true));
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
}

void ShowNcarAllClaims()
{
    // With a null session the list is fetched over the portal connection.
    Tfrmncar_claims w(nullptr, true, QApplication::activeWindow());
    w.LoadAllClaims();
    w.exec();
}
