/*
 * Exports the EBM statistic of a site, brand and period into a spreadsheet file. convert checks
 * the assignments and parameters, copies a template from the server to the chosen path, asks the
 * server for the figures, and has FillWorkbook write them through the office component before the
 * file is saved and reopened. button1 first starts this run and then, with its caption changed,
 * saves and closes the window. The chosen folder is kept in the user's profile between openings.
 */
#include "statistics/ebm/ebmexport.h"

#include "base/cp1250.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "exchange/jobs/jobshelpers.h"
#include "framework/appevents.h"
#include "office/ovbase.h"
#include "office/ovchooser.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"
#include "shell/shellmessages_p.h"
#include "statistics/core/ebmworkbook.h"
#include "statistics/ebm/bmiparameters.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

using namespace qiro::statistics;
using qiro::exchange::ExchangeMessage;
using qiro::exchange::MainSession;

namespace {

// The constructor reads the folder under this section and key and ShowEbmExport writes it back, so
// both must use the same pair.
const QString kIniSection = QStringLiteral("VNKINI_STORE");
const QString kIniFolder = QStringLiteral("ebm_exp_dir");

// This caption is also the state of button1: button1Click compares the button's text with it to
// choose between starting and finishing. Code that sets the start state must therefore use this
// function, and OkCaption must give a different text.
QString StartCaption()
{
    return GetLangText(1000380, QStringLiteral("Indítás"));
}

QString OkCaption()
{
    return GetLangText(9770011, QStringLiteral("Ok"));
}

QString ErrorLine(const Exception &e)
{
    return FormatB(QStringLiteral("Error %s With message %s"),
                   {QString::fromLatin1(e.ClassName()), e.Message()});
}

// A path that is a symbolic link is never written through: the download would replace
// whatever file it points at.
bool IsLink(const QString &path)
{
    // isSymLink() looks at the path itself, so a link whose target is gone still counts, while a
    // file that does not exist yet gives false and can be created.
    return QFileInfo(path).isSymLink();
}

} // namespace

Tebm_export_frm::Tebm_export_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("ebm_export_frm"));
    setWindowTitle(GetLangText(9770010, QStringLiteral("EBM export")));
    RegisterOfficePackages();
    // The window keeps its own package choice, starting with the spreadsheet of Office.
    Provider = TZOVLocalProvider::CreateForWindow(this, ovMicrosoftOffice);
    ebm = new TZOVSpreadSheet(this);
    ebm->InitWindowState = ovwsHidden;

    l_site = new QLabel(GetLangText(1003214, QStringLiteral("Telephely")), this);
    dbc_site = new TZDBLookupComboBox(this);
    dbc_site->SetName(QStringLiteral("dbc_site"));
    dbc_site->SetKeyField(QStringLiteral("SITE_ID"));
    dbc_site->SetListField(QStringLiteral("SITE_NAME"));
    dbc_site->SetNullValue(0);
    l_brand = new QLabel(GetLangText(2102554, QStringLiteral("Márka")), this);
    dbc_brand = new TZDBLookupComboBox(this);
    dbc_brand->SetName(QStringLiteral("dbc_brand"));
    dbc_brand->SetKeyField(QStringLiteral("BRAND_ID"));
    dbc_brand->SetListField(QStringLiteral("BRAND"));
    dbc_brand->SetNullValue(0);

    grpbDate = new QGroupBox(GetLangText(1004166, QStringLiteral("Időszak")), this);
    grpbDate->setObjectName(QStringLiteral("grpbDate"));
    dattol = new TZDateEdit(grpbDate);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(grpbDate);
    datig->setObjectName(QStringLiteral("datig"));
    b_period = new TZButton(QStringLiteral("&---"), grpbDate);
    b_period->setObjectName(QStringLiteral("b_period"));
    b_period->setAutoDefault(false);
    auto *dates = new QGridLayout(grpbDate);
    dates->addWidget(new QLabel(GetLangText(1005047, QStringLiteral("Dátumtól")), grpbDate), 0, 0);
    dates->addWidget(dattol, 0, 1);
    dates->addWidget(new QLabel(GetLangText(1005048, QStringLiteral("Dátumig")), grpbDate), 0, 2);
    dates->addWidget(datig, 0, 3);
    dates->addWidget(b_period, 0, 4);

    chk_full_vegszla_netto = new TZCheckBox(
        GetLangText(1011971, QStringLiteral("Gépkocsi végszámla teljes nettó összegel")), this);
    chk_full_vegszla_netto->setObjectName(QStringLiteral("chk_full_vegszla_netto"));
    chk_full_vegszla_netto->setChecked(true);
    l_file_name = new QLabel(GetLangText(1101270, QStringLiteral("Fájl név")), this);
    // A memo set up as a one-line field: one line, at most 255 characters, and Enter adds no line
    // break, which would otherwise end up in the workbook path.
    e_file_name = new TZMemo(this);
    e_file_name->setObjectName(QStringLiteral("e_file_name"));
    e_file_name->SetMaxLine(1);
    e_file_name->SetMaxLineLength(255);
    e_file_name->SetWantReturns(false);
    e_file_name->setFixedHeight(28);
    l_output_dir = new QLabel(GetLangText(1010661, QStringLiteral("&Cél export könyvtár")), this);
    e_outputdir = new TZDirectoryEdit(this);
    e_outputdir->setObjectName(QStringLiteral("e_outputdir"));
    l_output_dir->setBuddy(e_outputdir);

    button1 = new TZButton(StartCaption(), this);
    button1->setObjectName(QStringLiteral("button1"));
    button1->setEnabled(false);
    b_details = new TZButton(GetLangText(1001120, QStringLiteral("Részletek")), this);
    b_details->setObjectName(QStringLiteral("b_details"));
    b_details->setAutoDefault(false);
    b_close = new TZButton(GetLangText(1000142, QStringLiteral("Kilép")), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    b_close->setAutoDefault(false);
    chooser = new TZOVChooser(this);
    chooser->setObjectName(QStringLiteral("chooser"));

    auto *form = new QGridLayout;
    form->addWidget(l_site, 0, 0);
    form->addWidget(dbc_site, 0, 1);
    form->addWidget(l_brand, 1, 0);
    form->addWidget(dbc_brand, 1, 1);
    form->addWidget(grpbDate, 2, 0, 1, 2);
    form->addWidget(chk_full_vegszla_netto, 3, 0, 1, 2);
    form->addWidget(l_file_name, 4, 0);
    form->addWidget(e_file_name, 4, 1);
    form->addWidget(l_output_dir, 5, 0);
    form->addWidget(e_outputdir, 5, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chooser);
    buttons->addStretch();
    buttons->addWidget(b_details);
    buttons->addWidget(button1);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);

    Tdata_mod *dm = Tdata_mod::Instance();
    // The folder is loaded before the change signals are connected, so e_file_nameChange does not
    // run for it. The start button is rightly still off, since the file name is empty at this
    // point.
    if (dm)
        e_outputdir->setText(dm->ProfileReadString(kIniSection, kIniFolder, QString()));
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        dbc_site->SetListSource(base->GetSiteDS(QString(), QString(), 0));
        dbc_brand->SetListSource(base->GetSystemBrandsDS(0));
    }
    if (dm) {
        dbc_site->SetKeyValue(dm->CurrentSiteId());
        dbc_brand->SetKeyValue(dm->CurrentBrandId());
    }
    TMainForm *mainForm = TMainForm::Instance();
    // The boxes follow the ones on the main form. Hiding one does not clear it: SiteId() and
    // BrandId() still return the session's values set above.
    const bool siteShown = mainForm && mainForm->e_site && !mainForm->e_site->isHidden();
    const bool brandShown = mainForm && mainForm->e_brand && !mainForm->e_brand->isHidden();
    dbc_site->setVisible(siteShown);
    l_site->setVisible(siteShown);
    dbc_brand->setVisible(brandShown);
    l_brand->setVisible(brandShown);
    dbc_brand->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
    ApplyDateIntervalPreset(dattol, datig, m_preset);

    connect(e_file_name, &QPlainTextEdit::textChanged, this, [this] { e_file_nameChange(); });
    connect(e_outputdir, &TZCustomComboEdit::OnChange, this, [this] { e_file_nameChange(); });
    connect(button1, &QPushButton::clicked, this, [this] { button1Click(); });
    connect(b_period, &QPushButton::clicked, this, [this] { b_periodClick(); });
    connect(b_details, &QPushButton::clicked, this, [this] { b_detailsClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    resize(560, 330);
    chooser->Loaded();
    FinishCreate();
}

Tebm_export_frm::~Tebm_export_frm() = default;

// The four getters read the filters at the time of the call. The assignment check, the statistic
// call and the details window take their values from here, so they cover the same site, brand and
// period.
int Tebm_export_frm::SiteId() const
{
    return dbc_site->KeyValue().toInt();
}

int Tebm_export_frm::BrandId() const
{
    return dbc_brand->KeyValue().toInt();
}

QDate Tebm_export_frm::From() const
{
    return qiro::ToOptionalQDate(dattol->Date());
}

QDate Tebm_export_frm::To() const
{
    return qiro::ToOptionalQDate(datig->Date());
}

QString Tebm_export_frm::WorkbookPath() const
{
    return EbmWorkbookPath(e_outputdir->text(), e_file_name->toPlainText());
}

// Both fields are needed to form the path, so a name without a folder, or a folder without a name,
// keeps the button off.
void Tebm_export_frm::e_file_nameChange()
{
    button1->setEnabled(!e_file_name->toPlainText().isEmpty() && !e_outputdir->text().isEmpty());
}

void Tebm_export_frm::b_periodClick()
{
    m_preset = -1;
    ShowDateIntervalDialog(grpbDate->title(), dattol, datig, m_preset);
}

// Opened by registered name, with the arguments in the order that RegisterEbmDetails reads them.
// The code is empty, so the details window opens with these filters but does not search until the
// user enters a code.
void Tebm_export_frm::b_detailsClick()
{
    TModuleOpeners::Call(this, QStringLiteral("ShowEbmDetails"),
                         {SiteId(), BrandId(), QString(), From(), To()}, QStringLiteral("statistics"));
}

// With the start caption a click runs convert; with any other it saves the open document and
// closes the window. A failed save is reported, but the window still closes.
void Tebm_export_frm::button1Click()
{
    if (button1->text() != StartCaption()) {
        try {
            if (ebm->GetDocOpen())
                ebm->SaveDoc();
        } catch (const EOVOfficeError &e) {
            ExchangeMessage(ErrorLine(e));
        }
        accept();
        return;
    }
    // The caption changes before convert runs, because convert sets it back to the start caption
    // on failures that can be tried again. Changing it afterwards would overwrite that. The button
    // is disabled because convert calls processEvents, which could deliver a second click.
    button1->setText(OkCaption());
    button1->setEnabled(false);
    try {
        convert();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    button1->setEnabled(true);
}

// Returns true when the server lists nothing unassigned for the period. Otherwise the list is
// shown, written to a file whose name is derived from the workbook path, and false is returned. A
// file that cannot be written throws, which ends the whole export in button1Click.
bool Tebm_export_frm::verify_notAssigned_items()
{
    const QVariant reply =
        MainSession()->Call(QStringLiteral("EBMInterface.verify_assigned_items"),
                            {SiteId(), BrandId(), EbmPeriodFrom(From()), EbmPeriodTo(To())});
    const QString list = EbmErrorList(reply);
    if (list.isEmpty())
        return true;
    ExchangeMessage(
        GetLangText(1013071, QStringLiteral("Az alábbi új jármű modellek illetve jogcímek nincsenek "
                                            "besorolva EBM jármű kastágóriához:")) +
        QStringLiteral("\n\r") + list);
    const QString path = EbmErrorListPath(WorkbookPath());
    QFile file(path);
    // The link test comes first, so that the open, which truncates, is not reached for a link.
    // flush() is part of the test because QFile buffers: a full disk may not show up until the
    // data is really written.
    if (IsLink(path) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(UnicodeToCp1250(list)) < 0 || !file.flush())
        throw Exception(FormatB(QStringLiteral("I/O error: %s"), {path}));
    file.close();
    ExchangeMessage(FormatB(GetLangText(1013072, QStringLiteral("A hibalista a %s fájlba mentve.")), {path}));
    return false;
}

// Asks whether to open the parameters the server reports as not filled in, limited to that list.
// Either answer lets the export go on, since nothing is returned to convert.
void Tebm_export_frm::verify_settings()
{
    const QVariant reply = MainSession()->Call(QStringLiteral("EBMInterface.verify_settings"), {});
    const QVariant funclist = JsonReadVar(reply, QStringLiteral("funclist"));
    if (JsonCount(funclist) <= 0)
        return;
    if (AppMessageDlgByID(
            1013058, mtConfirmation, mbYes | mbNo,
            QStringLiteral("Nincs minden statisztika paraméter kitöltve! Megnyitja a kitöltetlen "
                           "beállításokat?"),
            mbYes) == mrYes)
        ShowBmiParameters(true, funclist);
}

// The steps run from cheap checks to the file copy, the server statistic and the spreadsheet. Up
// to the opening of the workbook, a failure shows its message and returns, or throws to
// button1Click.
void Tebm_export_frm::convert()
{
    TOVPackage *package = Provider->GetPackage();
    if (!package || !package->IsSpreadSheetInstalled()) {
        ExchangeMessage(FormatB(GetLangText(2205821, QStringLiteral("Nincs \"%s\" alkalmazás telepítve.")),
                                {GetLangText(1014007, QStringLiteral("Táblázatkezelő"))}));
        return;
    }
    if (e_file_name->toPlainText().isEmpty() || e_outputdir->text().isEmpty()) {
        QString missing;
        if (e_file_name->toPlainText().isEmpty())
            missing = l_file_name->text();
        if (e_outputdir->text().isEmpty())
            missing += QLatin1Char(' ') + l_output_dir->text();
        ExchangeMessage(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {missing}));
        return;
    }
    // Unassigned items do not stop the export: the parameter window opens and the run continues
    // after it. verify_settings is asked when the assignments are complete, so one run opens the
    // parameters at most once.
    if (verify_notAssigned_items())
        verify_settings();
    else
        ShowBmiParameters(false, QVariant());

    TZRpcClientDBSession *session = MainSession();
    const QString folder = JsonToStrDef(session->Call(QStringLiteral("EBMInterface.get_dir_xls"), {}));
    // No separator is added, so the folder from the server must end with one: "xls/" and a
    // locality of "hu" give "xls/ebm_hu.xls". Without the data module the name is just "ebm_.xls".
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString templateName =
        folder + QStringLiteral("ebm_") + (dm ? dm->LocalityVersion() : QString()) + QStringLiteral(".xls");
    // Taken once, so that download, opening and saving use the same path even if the fields change
    // meanwhile.
    const QString workbook = WorkbookPath();
    try {
        // Checked before the download, so nothing is copied onto a link.
        if (IsLink(workbook))
            throw Exception(workbook);
        TZCopy *copy = session->GetCopy();
        if (!copy->ExistsOnServer(templateName)) {
            ExchangeMessage(
                FormatB(GetLangText(2204381, QStringLiteral("A %s fájl nem található")), {templateName}));
            button1->setText(StartCaption());
            return;
        }
        copy->ReadFromServer(templateName, workbook);
    } catch (const std::exception &) {
        ExchangeMessage(FormatB(
            GetLangText(1013062,
                        QStringLiteral("A fájl (%s) foglalt, vagy a mappa írásvédett, ezért nem írható")),
            {workbook}));
        button1->setText(StartCaption());
        e_file_name->setFocus();
        return;
    }

    QVariant reply;
    {
        // The block limits the life of the wait window: it is gone before the spreadsheet opens,
        // and also when the call throws. processEvents lets it paint before the call starts.
        const std::unique_ptr<Tfrm_Connecting> wait =
            qiro::detail::ShowWaitWindow(GetLangText(1001434, QStringLiteral("Kérem várjon!")));
        QApplication::processEvents();
        reply = session->Call(QStringLiteral("EBMInterface.EBM_stat"),
                              {SiteId(), BrandId(), EbmPeriodFrom(From()), EbmPeriodTo(To()),
                               chk_full_vegszla_netto->isChecked() ? QStringLiteral("y") : QString()});
    }
    try {
        ebm->OpenDoc(workbook);
        raise();
    } catch (const EOVOfficeError &e) {
        ExchangeMessage(
            GetLangText(1012112, QStringLiteral("Az Excel file nem nyitható meg. Ellenőrizze, hogy a "
                                                "kiválasztott Office program telepítve van-e, és az "
                                                "aktuális felhasználónak van-e joga futtani.")) +
            QStringLiteral("\r\n\r\n - ") +
            GetLangText(2204309, QStringLiteral("Indítsa újra a Qiro2 -t, majd ismételje meg a kívánt "
                                                "műveletet!")) +
            QStringLiteral("\r\n\r\n") + ErrorLine(e));
        button1->setText(StartCaption());
        e_file_name->setFocus();
        return;
    }
    try {
        FillWorkbook(reply);
    } catch (const EOVOfficeError &e) {
        ExchangeMessage(GetLangText(1013064, QStringLiteral("Hiba a táblázat íráskor")) +
                        QStringLiteral("\r\n\r\n") + ErrorLine(e));
        button1->setText(StartCaption());
    }
    // Saved, closed and opened again so that it stays open in the spreadsheet application.
    try {
        // If one of these steps fails, the message asks the user to save in the spreadsheet
        // application. The caption is not changed here, so while it is the Ok one the next click
        // on button1 tries to save again.
        ebm->SaveDoc(workbook);
        ebm->CloseDoc(true);
        ebm->OpenDoc(workbook);
    } catch (const EOVOfficeError &e) {
        ExchangeMessage(
            FormatB(GetLangText(1013063, QStringLiteral("A fájl (%s) mentése nem sikerült.!")), {workbook}) +
            QStringLiteral("\r\n\r\n - ") +
            GetLangText(1013065, QStringLiteral("Próbálja meg a megyitott offce alkalmazásban a mentést!")) +
            QStringLiteral("\r\n\r\n") + ErrorLine(e));
    }
}

// Cells and values belong together by index, so EbmCellValues must return one value for each entry
// of EbmCells, in the same order.
void Tebm_export_frm::FillWorkbook(const QVariant &reply)
{
    // What the reply lacks is told once for the run: a missing department would otherwise
    // stop the user once for each of its cells.
    QStringList missing;
    const QList<double> values = EbmCellValues(reply, missing);
    const QList<TEbmCell> &cells = EbmCells();
    int sheet = 0;
    for (int i = 0; i < cells.size(); ++i) {
        const TEbmCell &cell = cells.at(i);
        // Changes the sheet when the number differs from the previous cell's. Sheet numbers start
        // at 1 and the index at 0: cells on sheets 1, 1, 2 select index 0, nothing, then index 1.
        // Starting from 0 makes the first cell select its sheet.
        if (cell.sheet != sheet) {
            sheet = cell.sheet;
            ebm->SetSheetIndex(sheet - 1);
        }
        ebm->SetRangeValue(cell.address, values.at(i));
    }
    if (!missing.isEmpty())
        ExchangeMessage(
            FormatB(GetLangText(9695101, QStringLiteral("A statisztika válaszából hiányzik, 0 került a "
                                                        "helyére: %s")),
                    {missing.join(QStringLiteral(", "))}));
}

void ShowEbmExport()
{
    Tebm_export_frm form(QApplication::activeWindow());
    if (QScreen *screen = form.screen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    // The folder is saved after the window closes, whether by Ok or by the close button, so it is
    // remembered even when no export was made. The file name is not kept.
    form.exec();
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteString(kIniSection, kIniFolder, form.e_outputdir->text());
}

void RegisterEbmExport()
{
    // The arguments are ignored, because the window takes site and brand from the session and its
    // period from a preset.
    TModuleOpeners::Register(QStringLiteral("Open_ebm_export"), [](QWidget *, const QVariantList &) {
        ShowEbmExport();
        return true;
    });
}
