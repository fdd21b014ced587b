// Opening, page changes and closing of the deal card.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/scrollpage.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "documents/dot/dotdm.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/recordlock.h"
#include "shell/shareddatamod.h"
#include "shell/zizdm.h"
#include "vehicles/sales/dmvhc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

namespace {

TfrmNcar *g_ncarWindow = nullptr;

// The data modules the card reads through, and the rights and brand its kind needs.
bool ncarMayOpen(const QString &kind)
{
    if (!EnsureDotDM() || !EnsureDmVHC() || !EnsureZizDM())
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    if (kind == u"new") {
        if (!HasRight(QStringLiteral("ncar_func_edit"), false) && !HasRight(QStringLiteral("ncar_func_view"), false)) {
            dm->ShowNoRightMsg(QStringLiteral("ncar_func_view"));
            dm->ShowNoRightMsg(QStringLiteral("ncar_func_edit"));
            return false;
        }
        if (dm->CurrentBrandId() <= 0) {
            AppMessageDlg(GetLangText(2204429, QStringLiteral("Kérem előbb válasszon márkát a főablakban!")),
                          mtWarning, mbOK);
            return false;
        }
        return true;
    }
    if (!HasRight(QStringLiteral("ucar_func_edit"), false)) {
        dm->ShowNoRightMsg(QStringLiteral("ucar_func_edit"));
        return false;
    }
    return true;
}

// The search starts on the main window's brand; another brand only with the right.
void ncarStartOnMainBrand(TfrmNcar &window)
{
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        const int index = window.dblcboxBrand_Search->findData(dm->CurrentBrandId());
        window.dblcboxBrand_Search->setCurrentIndex(index < 0 ? 0 : index);
        window.dblcboxBrand_Search->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
    }
}

// The odometer, the registration-record installation date and the organisation number,
// with their captions, are the importer's: its register shows them.
void ncarShowImporterVehicleFields(TfrmNcar &window, bool visible)
{
    for (const char *name : {"aKmNo", "deFirstInstalld", "eOrgNumber"}) {
        QWidget *field = window.findChild<QWidget *>(QLatin1String(name));
        if (!field)
            continue;
        field->setVisible(visible);
        for (QLabel *label : field->parentWidget()->findChildren<QLabel *>())
            if (label->buddy() == field)
                label->setVisible(visible);
    }
}

// Shows the window modally and frees it however the call ends.
bool ncarRun(std::unique_ptr<TfrmNcar> window)
{
    const int result = window->exec();
    return result == QDialog::Accepted;
}

} // namespace

TfrmNcar *TfrmNcar::Current()
{
    return g_ncarWindow;
}

TfrmNcar::TfrmNcar(const QString &kind, QWidget *owner) : TZForm(owner), Kind(kind)
{
    const QScopedValueRollback<bool> loading(FLoading, true);
    setObjectName(QStringLiteral("frmNcar"));
    g_ncarWindow = this;
    qrySearch = std::make_unique<TZRpcClientDBDataset>();
    qrySearch->SetOwner(this);
    qryData = std::make_unique<TZRpcClientDBDataset>();
    qryData->SetOwner(this);
    qryDataPrices = std::make_unique<TZRpcClientDBDataset>();
    qryDataPrices->SetOwner(this);
    qryBlank = std::make_unique<TZRpcClientDBDataset>();
    qryBlank->SetOwner(this);

    auto *layout = new QVBoxLayout(this);
    PageControlMain = new TZPageControl(this);
    PageControlMain->setObjectName(QStringLiteral("PageControlMain"));
    layout->addWidget(PageControlMain);
    buildSearchPage();
    buildCardPage();
    buildMainPages();
    buildListNavigation();
    PrepareEditorsOnCreate();
    connectChangeHandlers();
    connectLookups();
    connectReleaseApprovalLookup();
    connectMediaLists();
    buildDealOfferPages();
    connectHandOverSteps();
    connectFinancing();
    connectFieldRules();
    buildCurrencyLabels();
    connectSaleKindAndDirection();
    buildPageArrows();
    buildCustomerButtons();
    buildTabletButton();
    // The deal's head stands above the pages: under it the prices and sale tabs, and the
    // search's criteria and results, are taller than a small screen leaves. Both pages
    // scroll; the card's buttons stand under its scrolled content, where "Változtatás OK"
    // and "Mégsem" are at hand however far the page is scrolled.
    ScrollPageContent(PageCarSale);
    if (QLayout *content = pnlCardButtons->parentWidget()->layout())
        content->removeWidget(pnlCardButtons);
    PageCarSale->layout()->addWidget(pnlCardButtons);
    ScrollPageContent(PageCarSearch);
    PageControlMain->SetOnChanging([this](int current, int next) { return PageControlMainChanging(current, next); });
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this](int) { PageControlMainChange(); });

    // The kind picks the vehicle kind of the search and the caption.
    rgSearchNCAR->setChecked(kind == u"new");
    rgSearchUCAR->setChecked(kind == u"used");
    rgSearchALLCAR->setChecked(kind == u"new_and_used");
    rgSearchNewUsedAllCar->setVisible(kind == u"new_and_used");
    if (kind == u"new")
        setWindowTitle(GetLangText(1000553, QStringLiteral("Új jármű ügylet")));
    else if (kind == u"used")
        setWindowTitle(GetLangText(1010003, QStringLiteral("Használt jármű ügylet")));
    else
        setWindowTitle(GetLangText(2060722, QStringLiteral("Jármű ügylet")));
    eVinNumber_Search->setMaxLength(17);
    // A used vehicle's model year is picked from the years of the used deals or typed.
    ebModelYear->setVisible(kind != u"used");
    ebModellev->setVisible(kind == u"used");
    if (kind == u"used")
        FillPickListFromQuery(QStringLiteral("select distinct model_year result from vehicle_order where "
                                             "new_used_flag = 'used' and model_year is not null order by 1"),
                              ebModellev, this, QStringLiteral("ebModellev"));
    // The currencies of the sell currency.
    for (QComboBox *currency : {dblcmbSellCurrency, dblcmbSellCurrencyUcar})
        currency->addItem(QString(), 0);
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
             QStringLiteral("select currency_id id, iso_code description, dec from currency where deleted is null "
                            "order by currency_id")))
        for (QComboBox *currency : {dblcmbSellCurrency, dblcmbSellCurrencyUcar}) {
            currency->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(), row.value(QStringLiteral("ID")).toInt());
            currency->setItemData(currency->count() - 1, row.value(QStringLiteral("DEC")).toInt(), CurrencyDecimalsRole);
        }
    // The session's brands for the brand filter.
    dblcboxBrand_Search->addItem(QString(), 0);
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
             QStringLiteral("select brand_id id, brand description from ncar_brand where deleted is null order by brand")))
        dblcboxBrand_Search->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(),
                                     row.value(QStringLiteral("ID")).toInt());
    // The installation's default for deposits offset in the contract's currency, set before
    // a deal is loaded: a card opened for one order shows its deposits before the window does.
    chbDepositInContractCurrency->setChecked(IsVhcDepositInContractCurrency());
    ResetFieldChanges();
    LoadGateReleaseColors();
    ncarShowImporterVehicleFields(*this, false);
    // Wide enough for the sale tabs without scrolling sideways; a smaller screen shrinks it.
    resize(1200, 720);
}

TfrmNcar::~TfrmNcar()
{
    UnlockSelectedDeal();
    if (g_ncarWindow == this)
        g_ncarWindow = nullptr;
}

void TfrmNcar::showEvent(QShowEvent *event)
{
    // Enter in a field belongs to the field (the order number searches): no button of the
    // card may become the dialog's default and take it, as the showing dialog would make
    // its first such button.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    TZForm::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    PrepareOnShow();
    SetHelpPage();
    bbtn_next->parentWidget()->setVisible(PageControlMain->currentWidget() != PageCarSearch);
    // The alerts come once the window stands.
    QMetaObject::invokeMethod(
        this,
        [this] {
            AlertOverdueHandOvers();
            AlertImporterDifferences();
        },
        Qt::QueuedConnection);
}

void TfrmNcar::PrepareOnShow()
{
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        // The card is tall: it starts at the top of the screen.
        move(x(), 1);
        ColourControlsByRights();
        ShowStockVoucherButtons();
        // The filter lists, the sites and the brand editors for the vehicle kind.
        OpenSearchLists();
        PrepareSearchTabs();
        FillSearchSiteList();
        rgSearchNCARClick();
        for (int tab = 0; tab < pctrlSearch->count(); ++tab)
            refreshSearchMarker(tab);
        if (Tdata_mod *dm = Tdata_mod::Instance();
            dm && dm->GetSysParamFlag(QStringLiteral("no_cus_status_pro_contract")))
            HidePreContractStep();
        if (FOpenedForOrder) {
            if (FOpenPage == 1 && !FNoSearchRow)
                PageControlMain->setCurrentWidget(PageCarSale);
            else if (FOpenPage == 2 && !FNoSearchRow)
                PageControlMain->setCurrentWidget(PagePenzugy);
            return;
        }
        // No deal is selected before the first search: what acts on one is not offered.
        UpdateToolsForSelectedDeal();
        for (QWidget *page : {PageCarSale, PagePenzugy, PageMerleg, PageCarSendToSite, PageCarRequest})
            PageControlMain->setTabVisible(PageControlMain->indexOf(page), false);
        btnDatas->setEnabled(false);
        btnPrint->setEnabled(false);
        btnExport->setEnabled(false);
        LoadDefaultSearchCriteria();
    }
    ShowSearchPage();
}

void TfrmNcar::HidePreContractStep()
{
    // Where deals have no pre-contract, neither the search nor the card offers it: its
    // state and date filters, its step with its document box, its caption and its date.
    for (const char *name :
         {"chk_cus_eloszerz", "chk_cus_szerz", "CHB_Date_Elo_Contract", "CHB_Date_Contract", "btnPreContract",
          "btnPreContractHelp", "cbGenerateDotPrecontract", "gLabelEloszerz", "cbELOSZERZODES_DATE",
          "deELOSZERZODES_DATE"}) {
        QWidget *control = findChild<QWidget *>(QLatin1String(name));
        if (!control)
            continue;
        control->setVisible(false);
        for (QLabel *caption : control->parentWidget()->findChildren<QLabel *>())
            if (caption->buddy() == control)
                caption->setVisible(false);
    }
}

void TfrmNcar::ColourControlsByRights()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetSysParamFlag(QStringLiteral("coloring_by_rights")))
        return;
    // Where the installation colours by rights, each colour stands for the right that guards
    // the control: the user sees at a glance which steps need which right.
    const auto paint = [this](const char *name, const QColor &colour) {
        QWidget *control = findChild<QWidget *>(QLatin1String(name));
        if (!control)
            return;
        QPalette palette = control->palette();
        palette.setColor(qobject_cast<QAbstractButton *>(control) ? QPalette::Button : QPalette::Base, colour);
        control->setPalette(palette);
        // An editor paints its background again from its marker's filled colour (on
        // entering and leaving it, on a new value): the colour must be that one, or the
        // first visit to the field wipes it.
        if (auto *edit = qobject_cast<TZCustomMaskEdit *>(control))
            edit->Required()->SetNonEmptyColor(colour);
    };
    for (const char *name : {"btnPreContractDelete", "btnContractDelete"})
        paint(name, QColor(0, 128, 0));
    for (const char *name :
         {"vistaadat", "e_orbitno", "ceSALESMAN_USR", "ceORDERING_RESPONSIBLE_USR", "deORDER_DATE",
          "deCONFIRMATION_DATE", "deEXPECTED_ARRIVAL_DATE", "deGATE_RELEASE_DATE", "deCOMPOUND_IN_DATE",
          "deCOMPOUND_OUT_DATE", "deIMPORTER_REQUEST_DATE", "deACCOMPANYING_DOC_REQUEST_DATE", "deDEALER_DELIVERY_DATE",
          "deCUSTOMER_NOTIFICATION_DATE", "deELOSZERZODES_DATE", "deVEGSZERZODES_DATE", "deRELEASE_PLANNED_DATE",
          "deRELEASE_DATE", "deREPORTING_DATE", "deCLOSING_DATE", "dePRODUCT_REQUEST_PLANNED_DATE",
          "dePRODUCT_REQUEST_CONFIRM_DATE", "deTEST_VEHICLE_SIGN_IN_DATE", "deTEST_VEHICLE_SIGN_OUT_DATE"})
        paint(name, QColor(255, 128, 128));
    for (const char *name : {"btnSuspend", "btnDelete"})
        paint(name, QColor(255, 128, 0));
    paint("ebSendToSiteConfirmation", QColor(0, 0, 255));
    paint("btnModifyOrder", QColor(255, 255, 0));
}

bool TfrmNcar::PageControlMainChanging(int currentIndex, int newIndex)
{
    if (FLoading || currentIndex == newIndex)
        return true;
    QWidget *next = PageControlMain->widget(newIndex);
    // A new vehicle of another brand than the main window's is not opened (unless the
    // brand is sold by every site).
    if (next != PageCarSearch && qrySearch->Active() && qrySearch->RecordCount() > 0 &&
        SelectedText("NEW_USED_FLAG") == u"new") {
        Tdata_mod *dm = Tdata_mod::Instance();
        const QString rowBrand = SelectedText("BRAND").toUpper();
        const QString mainBrand = dm ? dm->CurrentBrandName().toUpper() : QString();
        const bool ucSameId = mainBrand.contains(QStringLiteral("UC")) && dm &&
                              SelectedText("BRAND_ID").toInt() == dm->CurrentBrandId();
        if (rowBrand != mainBrand && !ucSameId && !(dm && dm->GetSysParamFlag(QStringLiteral("ncar_vehicle_multibrand_sales")))) {
            AppMessageDlg(FormatB(GetLangText(4000019, QStringLiteral("A művelet nem hajtható végre, mivel a "
                                                                      "kiválasztott jármű (%s) és a főablakban "
                                                                      "kiválasztott \"Márka\" (%s) nem egyezik!")),
                                  {SelectedText("BRAND"), dm ? dm->CurrentBrandName() : QString()}),
                          mtWarning, mbOK);
            return false;
        }
    }
    if (!FDealLocked && qrySearch->Active() && qrySearch->RecordCount() > 0 && next != PageCarSearch &&
        !LockSelectedDeal())
        return false;
    if (HasFieldChanges())
        aButtonOKClick();
    return !FVinRejected;
}

bool TfrmNcar::GoToPage(QWidget *page)
{
    const int target = PageControlMain->indexOf(page);
    if (target < 0 || target == PageControlMain->currentIndex())
        return target >= 0;
    if (!FLoading && !PageControlMainChanging(PageControlMain->currentIndex(), target))
        return false;
    PageControlMain->setCurrentIndex(target);
    return true;
}

void TfrmNcar::PageControlMainChange()
{
    if (FLoading)
        return;
    QWidget *page = PageControlMain->currentWidget();
    if (!MainPageAllowed(page)) {
        ShowSearchPage();
        SetHelpPage();
        return;
    }
    ShowMemoHint(false);
    UpdateStepButtons();
    bbtn_next->parentWidget()->setVisible(page != PageCarSearch);
    if (page == PageCarSearch) {
        if (FDealLocked)
            UnlockSelectedDeal();
        ShowSearchPage();
    } else if (FNoSearchRow && page != PageListak) {
        ShowSearchPage();
        AppMessageDlg(GetLangText(1008420, QString()), mtWarning, mbOK);
    } else {
        EnterDealPage(page);
    }
    SetHelpPage();
}

void TfrmNcar::EnterDealPage(QWidget *page)
{
    if (page == PageCarSale) {
        ShowCardPage();
        return;
    }
    // The other pages fill their controls as a load does.
    const QScopedValueRollback<bool> loading(FLoading, true);
    if (page == PagePenzugy)
        ShowFinancePage();
    else if (page == PageMerleg)
        ShowBalancePage();
    else if (page == PageCarSendToSite)
        ShowSendToSitePage();
    else if (page == PageCarRequest)
        ShowRequestFromSitePage();
    else if (page == PageListak)
        ShowReportsPage();
}

void TfrmNcar::ReloadDealCard()
{
    FResearchOnReturn = true;
    FReloadDeal = true;
    LoadDealDataSets();
    LoadCardFields();
    setFieldsEnabledState();
}

bool TfrmNcar::closeQuery()
{
    if (!FOpenedForOrder && !FDealLocked)
        return true;
    if (HasFieldChanges()) {
        const int answer = AppMessageDlg(GetLangText(1008653, QStringLiteral("Valóban véglegesíti a változásokat?")),
                                         mtConfirmation, mbYes | mbNo | mbCancel);
        if (answer == mrCancel)
            return false;
        if (answer == mrNo) {
            FChangesDiscarded = true;
            UnlockSelectedDeal();
            return true;
        }
        if (!SaveCardChanges())
            return false;
    } else {
        FChangesDiscarded = true;
    }
    UnlockSelectedDeal();
    return true;
}

void TfrmNcar::keyPressEvent(QKeyEvent *event)
{
    // On a deal's page, whichever of its tabs or lists has the focus, Esc is the page's
    // "Mégsem": back to the deal list as it was searched, not out of the window with the
    // search. Pending edits are asked about first, as leaving the window asks.
    if (event->matches(QKeySequence::Cancel) && !FOpenedForOrder && PageControlMain->currentWidget() == PageCarSale &&
        Btn_Cancel_Panel_Data->isVisible() && Btn_Cancel_Panel_Data->isEnabled()) {
        event->accept();
        if (FDealLocked && HasFieldChanges()) {
            const int answer = AppMessageDlg(
                GetLangText(1008653, QStringLiteral("Valóban véglegesíti a változásokat?")), mtConfirmation,
                mbYes | mbNo | mbCancel);
            if (answer == mrCancel || (answer == mrYes && !SaveCardChanges()))
                return;
        }
        aButtonMegsemClick();
        return;
    }
    TZForm::keyPressEvent(event);
}

void TfrmNcar::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    if (!closeQuery()) {
        event->ignore();
        return;
    }
    m_closing = true;
    timerOtherSiteLabel->stop();
    event->accept();
    setResult(FChangesDiscarded ? QDialog::Rejected : QDialog::Accepted);
    done(FChangesDiscarded ? QDialog::Rejected : QDialog::Accepted);
}

bool OpenNcarDealCard(QWidget *owner, const QString &ownOrderNumber, int, int vehicleGroupId, bool applySavedFilters,
                      const QString &kind)
{
    if (!ncarMayOpen(kind))
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    auto window = std::make_unique<TfrmNcar>(kind, owner ? owner : QApplication::activeWindow());
    QGuiApplication::restoreOverrideCursor();
    window->FOpenedForOrder = false;
    window->FApplySavedFilters = applySavedFilters;
    window->eOwnOrderNumber_Search->setText(ownOrderNumber);
    // A caller's vehicle group narrows the search to the deals linked to it; the group is
    // named in the user's language where it has a translation, else by its own name.
    if (vehicleGroupId != 0) {
        QString name;
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->GetLingualText(QStringLiteral("ncar_vehicle_group"), vehicleGroupId, 0, QString(), false, name);
        if (name.isEmpty()) {
            const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
                QStringLiteral("select name from ncar_vehicle_group where id = :pid"),
                {{QStringLiteral("pid"), vehicleGroupId}});
            if (!rows.isEmpty())
                name = rows.first().value(QStringLiteral("NAME")).toString();
        }
        auto *group = window->SearchFilter<TZComboEdit>("ceNcarVehicleGroup");
        group->setText(name);
        group->SetCustomValue(vehicleGroupId);
    }
    ncarStartOnMainBrand(*window);
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4)
        ncarShowImporterVehicleFields(*window, true);
    return ncarRun(std::move(window));
}

bool ShowNcarDealList(QWidget *owner, const QString &kind, const QString &projectGuid)
{
    if (!ncarMayOpen(kind))
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    auto window = std::make_unique<TfrmNcar>(kind, owner ? owner : QApplication::activeWindow());
    QGuiApplication::restoreOverrideCursor();
    window->FOpenedForOrder = false;
    ncarStartOnMainBrand(*window);
    // A project's deals are listed at once.
    if (!projectGuid.isEmpty()) {
        auto *project = window->SearchFilter<TZComboEdit>("e_project_search");
        project->SetCustomValue(projectGuid);
        project->setText(TNeighbourServices::GetProjectName(projectGuid));
        window->RunSearch();
        window->UpdateToolsForSelectedDeal();
    }
    return ncarRun(std::move(window));
}

bool ShowNcarDealCard(QWidget *owner, const QString &ownOrderNumber, int openPage, int dealState, bool noAlerts,
                      bool applySavedFilters, const QString &kind)
{
    if (!ncarMayOpen(kind))
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    auto window = std::make_unique<TfrmNcar>(kind, owner ? owner : QApplication::activeWindow());
    QGuiApplication::restoreOverrideCursor();
    window->FNoAlerts = noAlerts;
    window->FApplySavedFilters = applySavedFilters;
    window->eOwnOrderNumber_Search->setText(ownOrderNumber);
    window->FOpenPage = openPage;
    window->chk_cus_deleted->setChecked(dealState == 99);
    window->chk_cus_send_other_dealer->setChecked(dealState == 100);
    window->RunSearch();
    window->UpdateToolsForSelectedDeal();
    window->FOpenedForOrder = true;
    if ((openPage == 1 || openPage == 2) && !window->FNoSearchRow && window->LockSelectedDeal()) {
        window->UpdateToolsForSelectedDeal();
        QWidget *page = openPage == 1 ? window->PageCarSale : window->PagePenzugy;
        {
            const QScopedValueRollback<bool> loading(window->FLoading, true);
            window->PageControlMain->setCurrentWidget(page);
        }
        if (openPage == 1)
            window->ShowCardPage();
        else
            window->ShowFinancePage();
        window->SetHelpPage();
    }
    return ncarRun(std::move(window));
}
