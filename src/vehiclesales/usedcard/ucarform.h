#pragma once
// "Használt jármű karbantartás": the card of a used vehicle from intake to sale. A search
// tab lists used vehicles; the vehicle page, the finance page and the header show the
// record of the row taken. Edits mark positions of two masks and a save writes only
// those (the basic data in one UPDATE, the vehicle master record through its update
// procedure). The card holds the record lock of its vehicle while a page other than the
// search is open; without the edit right everything is read-only.

#include "controls/zform.h"
#include "vehiclesales/core/ucarmasks.h"

#include <QHash>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <utility>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTimer;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZComboEdit;
class TZCurrencyEdit;
class TZCustomNumEdit;
class TZDateEdit;
class TZDBCheckComboBox;
class TZDualListDialog;
class TZPivotChartView;
class TZRpcClientDBQuery;
class TZcxDBPivotGrid;
class TZcxGridDBCardView;
class Tattachment_frame_frm;
class Tsscload_frm;
class Tvhc_profit_frame;
class TZOVChooser;
class TZOVLocalProvider;
class Tfrm_Connecting;

class TfrmUcar : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmUcar(QWidget *owner = nullptr);
    ~TfrmUcar() override;

    // --- Card state -------------------------------------------------------------
    bool gl_loading = false;
    bool gl_single_vehicle = false;
    QChar gl_site_mode = u'0';
    qiro::vehiclesales::TUcarModifiedMasks gl_modestr;
    int gl_count_basic = 0, gl_count_car = 0;
    bool gl_locked = false;
    // The card this window holds the lock of: one grant, whichever path asks again.
    QString m_lockedCardId;
    bool gl_cancelled = false;
    bool gl_search_stale = false;
    int gl_stock_type = 0;
    QString gl_project_guid, SearchProjectGuid, SearchCriteriaText;
    QList<double> gl_consign_costs;
    bool gl_edit_right = false, gl_read_right = false;

    // --- Main pages ---------------------------------------------------------------
    QTabWidget *PageControlMain = nullptr;
    QWidget *PageUsedCars = nullptr, *PageShow = nullptr, *PageSale = nullptr, *PageMoney = nullptr,
            *PageMerleg = nullptr, *PageListak = nullptr, *PageCarSendToSite = nullptr, *PageCarRequest = nullptr;

    // --- Header and its buttons ---------------------------------------------------
    QFrame *p_basic_data = nullptr, *p_basic_data_button = nullptr;
    QLineEdit *eBrand = nullptr, *eModel = nullptr, *eModelEv = nullptr, *eFelszereltseg = nullptr,
              *eKivitel = nullptr, *eMotortipus = nullptr, *eSzin = nullptr, *eMuszakiVizsga = nullptr,
              *eGyariGar = nullptr, *eRendszam = nullptr, *eKm = nullptr, *eTulszam = nullptr,
              *eVIN_NUMBER = nullptr, *eMotorszam = nullptr, *eMegjegyzes = nullptr, *eOwnOrderNumber = nullptr,
              *eAllapot = nullptr, *ebSiteCode = nullptr;
    QLabel *lbl_message_othersite = nullptr, *lbl_message_othersite2 = nullptr, *lbl_message_othersite3 = nullptr;
    TZButton *btnPreviousRecord = nullptr, *btnNextRecord = nullptr, *aButtonOK = nullptr, *aButtonMegsem = nullptr,
             *sBtnKilepes = nullptr;

    // --- Search tab ----------------------------------------------------------------
    QLineEdit *eOwnOrderNumber_Search = nullptr, *eLicensePlateNumber_Search = nullptr,
              *eVinNumber_Search = nullptr;
    QCheckBox *chkOwnOrderNumber_SearchBySubString = nullptr, *chkLicensePlateNumber_SearchBySubString = nullptr,
              *chkVinNumber_SearchBySubString = nullptr, *cbGridColorsEnabled = nullptr;
    QListWidget *ChkListBoxVevoiStatusz = nullptr, *chk_list_box_sites = nullptr;
    QWidget *PanelSearch = nullptr;
    QTabWidget *PageControllSearch = nullptr;
    // The brand and fuel filters are chosen from their registers by typed text.
    TZComboEdit *cmbeBrand_Search = nullptr, *cmbeFuel_Search = nullptr;
    QLineEdit *cmbboxModel_Search = nullptr, *cmbboxColour_Search = nullptr, *sEvjarat = nullptr,
              *sEvjarat_ig = nullptr, *eOptions_Search = nullptr;
    TZCurrencyEdit *sMinEladar = nullptr, *sMaxEladar = nullptr;
    TZCustomNumEdit *sKm = nullptr, *sKM_ig = nullptr;
    // Financing: normal, leasing, instalment, long-term rental; purchase: Idegen,
    // Bizományos, Megvásárolt; the thirteen date kinds in the order of their conditions.
    QCheckBox *CHBErt[4] = {}, *CHBLok[3] = {}, *CHBDatum[13] = {}, *CHBDatum_Null = nullptr;
    TZDateEdit *sDatumTol = nullptr, *sDatumIg = nullptr;
    TZButton *btn_search = nullptr, *btnDatas = nullptr, *btnSale = nullptr, *btnPurchase = nullptr,
             *btnDelete = nullptr, *btnPrint = nullptr, *btnExport = nullptr, *btnSync = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tvSearch = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qrySearch, qryData;
    std::unique_ptr<TDataSource> dsSearch;

    // The further filters: engine number, fuel and the type texts of the vehicle panel;
    // the contacts of the partners, the trade-in, stock and asset marks; the users and
    // the usage and decommissioning marks of the other-criteria page.
    QLineEdit *eMotorSerialNumber_Search = nullptr, *cmbboxMotorType_Search = nullptr,
              *cmbboxDesign_Search = nullptr, *cmbboxType_Search = nullptr, *cmbboxModelYear_Search = nullptr,
              *cmbe_ugk_own_order_no_Search = nullptr;
    QCheckBox *chkMotorSerialNumber_SearchBySubString = nullptr, *chk_vehicle_leasing_own_managed_search = nullptr,
              *cbSTOCK_ELIMINATION_INDICATOR_Search = nullptr, *cbASSET_FLG_Search = nullptr,
              *cb_Beszamitas = nullptr, *chk_usage_obligation_search = nullptr,
              *chk_decommissioning_flg_search = nullptr;
    TZComboEdit *EditVevoContact = nullptr, *EditLizingContact = nullptr, *EditSellerContact = nullptr;
    QRadioButton *rgVehicleStockInStock = nullptr, *rgVehicleStockNotInStock = nullptr, *rgVehicleStockAll = nullptr;
    QWidget *tsSearchByOthers = nullptr;
    TZDBCheckComboBox *dbccbxPURCHASE_USR_ID = nullptr, *dbccbxCONDITION_SURVEYING_USR_ID = nullptr,
                      *dbccbxSALESMAN_USR_ID = nullptr, *dbccbxLAST_MODIFICATION_USR_ID = nullptr,
                      *dbccbxdecommissioning_usr_id = nullptr;
    TZDateEdit *de_usage_obligation_date_from = nullptr, *de_usage_obligation_date_to = nullptr,
               *de_decommissioning_from_from = nullptr, *de_decommissioning_from_to = nullptr,
               *de_decommissioning_to_from = nullptr, *de_decommissioning_to_to = nullptr;

    // The result views over the search: table, cards, pivot and its chart; the chosen
    // columns by their captions and the dialog that chooses them.
    QStackedWidget *pctrl_search_grid = nullptr;
    QWidget *tsPivotGrid = nullptr, *tsPivotChart = nullptr;
    TZcxGridDBCardView *CardView = nullptr;
    TZcxDBPivotGrid *PivotGrid = nullptr;
    TZPivotChartView *PivotChartView = nullptr;
    QComboBox *cbSourceData = nullptr, *cbSourceForCategorites = nullptr;
    TZButton *btnSetViewType = nullptr, *btnPivotCustomizationSetVisible = nullptr, *btnDefineFields = nullptr;
    QListWidget *lboxFields = nullptr;
    TZDualListDialog *dlistdiagFields = nullptr;
    // Hides the vehicle filters and the filter pages for a larger list, and shows them again.
    TZButton *btn_hide_search = nullptr;
    void btn_hide_searchClick();
    // A press on the filter pages' tab row: a page other than the remembered one
    // unfolds the pages, the remembered page's tab folds or unfolds them.
    int LastFilterPageIndex = 0;
    static constexpr int FilterPagesHeight = 180;
    void PageControllSearchMouseDown(bool onCurrentTab);
    void SetFilterPagesFolded(bool folded);
    bool FilterPagesFolded() const;
    // The focus into the grid of the view shown (the chart takes none).
    void FocusActiveResultView();
    // Which of the four views the installation offers.
    bool gl_view_available[4] = {true, true, true, true};

    // --- Vehicle page ----------------------------------------------------------------
    QTabWidget *PageControll_Car_Datas = nullptr;
    QWidget *gPageVetel = nullptr, *gPageCar = nullptr, *gPageOptions = nullptr;
    TZcxGrid *gridOptions = nullptr;
    TZcxGridDBTableView *tvOptions = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qryOptions;
    std::unique_ptr<TDataSource> dsOptions;
    TZButton *btnOptionsInsert = nullptr, *btnOptionsDelete = nullptr;
    TZComboEdit *aFuel = nullptr;
    void cmbeBrand_SearchButtonClick(bool byButton);
    void chooseFuel(TZComboEdit *edit);
    QComboBox *aMarka = nullptr, *cmbEXHAUST_EMISSION_STANDARD = nullptr, *aVevoiStatus = nullptr,
              *dblcmbVehicleClass = nullptr;
    QLineEdit *aModel = nullptr, *aModelYear = nullptr, *aType = nullptr, *aDesign = nullptr, *aMotorType = nullptr,
              *aColor = nullptr, *aLicensePlateNumber = nullptr, *aVinNumber = nullptr,
              *aMotorSerialNumber = nullptr, *aEnvironmentRate = nullptr, *aEurotaxCode = nullptr,
              *aVehicleLicenceNumber = nullptr, *ebVEHICLE_REGISTRATION_CARD_NUM = nullptr,
              *aGreenCardNumber = nullptr, *aSajatrendelesszam = nullptr, *aBeszerBizSzama = nullptr,
              *aSiteCode = nullptr;
    // Who changed the card last, and when.
    TZDateEdit *aUtolsoMode = nullptr;
    QLineEdit *aUtolsoModosito = nullptr;
    // Partners: the seller of the purchase data, and the partner filters of the search.
    TZComboEdit *aElado = nullptr, *EditVevo = nullptr, *EditLizing = nullptr, *EditSeller = nullptr;
    // The project the search keeps to (its name; the guid is SearchProjectGuid).
    QLineEdit *e_project_search = nullptr;
    // The users of the purchase and of the condition survey, and the card's site.
    TZComboEdit *cmbePURCHASE_USR = nullptr, *cmbeCONDITION_SURVEYING_USR = nullptr;
    TZDateEdit *deCONDITION_SURVEYING_DATE = nullptr;
    QComboBox *dblcmbSiteName = nullptr;
    QPlainTextEdit *aMemoElado = nullptr, *MemoSearch = nullptr;
    // The buyer and the financier of the sale.
    TZComboEdit *ceCustomer = nullptr, *ceCustomerFinance = nullptr;
    QPlainTextEdit *mCustomer = nullptr, *mCustomerFinance = nullptr;
    // Financing: 0 normal, 1 leasing, 2 instalment, 3 long-term rental; the financed amount.
    QButtonGroup *eFinanszirozasmod = nullptr;
    TZCurrencyEdit *e_brutto_finansz = nullptr;
    TZCustomNumEdit *aTachometerState = nullptr, *aNumberOfOwner = nullptr, *aMotorCylinderCapacity = nullptr,
                    *aMotorPerformanceKW = nullptr, *aFuelTankCapacity = nullptr, *aFuelAvgEconomy = nullptr,
                    *aMass = nullptr, *aMassTotal = nullptr, *aNUMBER_OF_PASSENGERS = nullptr;
    TZDateEdit *dePRODUCT_DATE = nullptr, *aFirstInstallDate = nullptr, *aVehicleLicenceValidityDate = nullptr,
               *aGreenCardValidityDate = nullptr, *aGuaranteeValidityDate = nullptr, *aBeszerzesDate = nullptr;
    QCheckBox *cb_product_date_only_year = nullptr;
    QButtonGroup *aBeszerzesModja = nullptr;
    QRadioButton *rbIdegen = nullptr, *rbBizomanyos = nullptr, *rbMegvasarolt = nullptr;
    TZCurrencyEdit *cuePURCHASE_PRICE = nullptr, *aTervBrAr = nullptr, *aTervMinAr = nullptr, *aSzerzBrAr = nullptr;
    QPlainTextEdit *aMegjegyzes = nullptr;
    QLabel *lMemoLength = nullptr, *lbSite = nullptr;
    QCheckBox *cbKulTax = nullptr, *cbSTOCK_ELIMINATION_INDICATOR = nullptr;
    TZCurrencyEdit *aJutalekFix = nullptr;
    TZCustomNumEdit *aJutalekSzLab = nullptr;
    // When the consignment contract is to be reviewed.
    TZDateEdit *aSzerzFelul = nullptr;
    TZButton *BtnVetelijegy = nullptr, *btnJutalekDetail = nullptr, *btnMemoNotEmpty = nullptr,
             *btnVehicle = nullptr, *Btn_Into_Inventory = nullptr, *Btn_Into_exp = nullptr;
    QTimer *timerMemoNotEmpty = nullptr;

    // The "Egyéb adatok" page: the employee using the vehicle, the usage obligation, the
    // trade-in's order number and the decommissioning.
    QWidget *gPageEmloyeeUse = nullptr;
    TZComboEdit *cmbe_EMPLOYEE_USE_USR_ID = nullptr, *cmbe_decommissioning_usr_id = nullptr;
    TZDateEdit *de_EMPLOYEE_USE_FROM = nullptr, *de_EMPLOYEE_USE_TO = nullptr, *de_usage_obligation = nullptr,
               *de_decommissioning_from = nullptr, *de_decommissioning_to = nullptr;
    QLineEdit *e_EMPLOYEE_USE_PURPOSE = nullptr, *e_EMPLOYEE_USE_DOMAIN = nullptr, *cmbe_ugk_own_order_no = nullptr;
    QCheckBox *chk_usage_obligation = nullptr, *chk_decommissioning_flg = nullptr;
    void ShowOtherData();
    // The attachments of the card on the "Mellékletek" tab, where the installation keeps them.
    QWidget *ts_sale_attachment = nullptr;
    Tattachment_frame_frm *gl_attachment_frame = nullptr;
    void PageControll_Car_DatasChange();

    // The purchase's VAT code and statistical (KSH) number, the margin VAT code's name, and
    // the trade-in vehicle of the purchase chosen by its order number.
    TZComboEdit *cmbeTax = nullptr, *cmbeKSH = nullptr;
    QLabel *lbKSH = nullptr;
    QLineEdit *ebKulTax = nullptr;
    void ShowTaxData();

    // The purchase's valuation amounts (market, overvaluation, credit, payment, trade-in
    // and the other prices) and the sale's action source and salesman.
    TZCurrencyEdit *cueMARKET_PRICE = nullptr, *cueOVERVALUATION_PRICE = nullptr, *cueCREDIT_PRICE = nullptr,
                   *cuePAYMENT_PRICE = nullptr, *cueCOMPENSATION_PRICE = nullptr, *cueOTHER_PURCHASE_PRICE = nullptr,
                   *cueOTHER_PURCHASE_PRICE_DIFF = nullptr, *cueOTHER_OVERVALUATION_PRICE = nullptr;
    QWidget *gbOtherPurchasePrices = nullptr;
    TZComboEdit *ceACTION_SOURCE = nullptr, *ceSALESMAN_USR = nullptr;
    void ShowPurchasePrices();
    void ceACTION_SOURCEButtonClick();
    void cmbeTaxButtonClick();
    void cmbeKSHButtonClick();
    // The order-number search for a trade-in edit; true when a vehicle was chosen.
    bool ChooseTradeInVehicle(QLineEdit *edit);

    // --- Sale page ---------------------------------------------------------------------
    TZButton *btnClosing = nullptr, *btnNew = nullptr, *btnClosingHistory = nullptr;
    // The contract and invoicing tab and the contract memo tab.
    QTabWidget *pctrlCarDataSheets = nullptr;
    QWidget *ts_sale_contract = nullptr;
    // The contacts of the buyer, the financier and the purchase's seller; contacts show
    // their partner in a memo nobody sees.
    TZComboEdit *ceCustomer_contact = nullptr, *ceCustomerFinance_contact = nullptr, *aElado_contact = nullptr;
    QPlainTextEdit *technical_invisible_memo = nullptr, *m_FINANCED_MEMO = nullptr, *CONTRACT_MEMO = nullptr;
    QLineEdit *cmbeKSH_Sale = nullptr, *cmbeTax_Sale = nullptr, *ebKulTax_Sale = nullptr, *e_leas_v_nem = nullptr,
              *e_project = nullptr;
    QLabel *lbKSH_Sale = nullptr, *lbEladasiAr = nullptr, *gLabelVegszerz = nullptr, *l_project = nullptr,
           *lPDIValue = nullptr;
    QCheckBox *cbKulTax_Sale = nullptr, *chk_vehicle_leasing_own_managed = nullptr, *cbASSET_FLG = nullptr,
              *Chbkerekit = nullptr, *cbGenerateDotContract = nullptr, *cbGenerateDotReleaseCertificate = nullptr;
    // The purchase kind shown on the sale page: 0 consignment, 1 purchased.
    QButtonGroup *eRGBeszerTipe = nullptr;
    TZCurrencyEdit *eBruttoAr = nullptr, *eBrEladasiAr = nullptr, *eBruttoarToEng = nullptr, *eBrEngedmeny = nullptr,
                   *eEngedmenyesAr = nullptr, *ceDEPOSIT_PRICE_BR = nullptr, *ceDEPOSIT_FULL_PRICE_BR = nullptr,
                   *ceMaradvany_BR = nullptr, *ceFINANCED_PRICE_BR_FOR_DEPOSIT = nullptr;
    TZCustomNumEdit *eBrEngSzazalek = nullptr, *ceDEPOSIT_PRICE_PERCENT = nullptr;
    TZDateEdit *gTeljesites = nullptr, *aAtadas = nullptr;
    QComboBox *dblcmbExportType = nullptr;
    QWidget *gbPartner = nullptr, *GrpB_Foglalo = nullptr, *p_sale_discount = nullptr, *p_sale_finance = nullptr,
            *p_sale_contract = nullptr, *grpbExportType = nullptr;
    TZButton *eBtnSzerzodes = nullptr, *eBtnEloszamla = nullptr, *eBtnVegszamla = nullptr, *BtnHelpSzerz = nullptr,
             *BtnHelpEloszla = nullptr, *BtnHelpVegszla = nullptr, *b_prjsel = nullptr;
    // The consignment commission and what the seller receives at the planned, minimum and
    // contract prices; the PDI value with its sign reversed.
    TZCurrencyEdit *aJutalekTSz = nullptr, *aJutalekMSz = nullptr, *aJutalekSSz = nullptr, *aJutalekTKap = nullptr,
                   *aJutalekMKap = nullptr, *aJutalekSKap = nullptr, *aPDIValue = nullptr;
    double gl_min_sale_price = 0;
    // 0 at rest; 3 while the discount percent drives the amount, 4 the other way round.
    int gl_discount_driver = 0;
    // The default VAT and statistical codes of the vehicle class.
    struct TDefaultTax
    {
        int taxId = 0, kshId = 0;
        QString taxName, kshName;
    } gl_default_tax;
    void Show_Page_Sale();
    void set_szerzodes_buttons_status();
    void ArSzamitas();
    void eBrEngSzazalekChange();
    void eBrEngedmenyChange();
    void ceDEPOSIT_PRICE_BRChange();
    void e_brutto_finanszChange();
    void eFinanszirozasmodClick();
    void aJutalekSzLabExit();
    void ChbkerekitxClick();
    // The rounding of the card's invoices is written at once, outside the save.
    void WriteUcarRoundType();
    // A buyer who is a dealer gets unrounded invoices.
    void ApplyDealerRounding();
    void cbKulTaxClick();
    void b_prjselClick();
    void eBtnSzerzodesxClick();
    void Make_Ucar_szerz();
    bool GenerateUcarContractDocument(const QString &contractNumber);
    void eBtnElolegClick();
    void eBtnVegszamlaClick();
    // The checks the contract and both invoices share; false after the message.
    bool CheckSaleCommands();
    bool CheckSalePrice();
    bool SaleDataMissing() const;
    void DefaultSalesmanToLoggedInUser();
    void ShowPurchaseContactsAndCommission();
    // A consigned vehicle's final invoice: the dealer's commission to the consignor as a
    // temporary voucher opened in the sales invoice window.
    void CreateConsignCommissionInvoice();
    // "Szerződéstörlés": the sale contract of a card in status 2 to 4.
    TZButton *btn_delete_contract = nullptr;
    void btn_delete_contractClick();
    // The sale direction must fit the partner invoiced (the financier of a leased sale);
    // a fitting change is stored at once, after the pending changes.
    int InvoicedPartner(QString &name) const;
    void CheckSaleDirection();
    void dblcmbExportTypeKeyValueChanged();
    // The partner's card beside a locked partner edit, and the partners' histories.
    TZButton *btnCustomer = nullptr, *btnCustomer_contact = nullptr, *ZSpb_cusevents = nullptr,
             *ZSpeedButton1 = nullptr;
    void UpdatePartnerCardButtons();
    // The purchase amounts that follow from each other and the purchase price.
    void wirePurchaseRelations();
    // "Előleg kalkuláció": the deposit as the percent of the sale price.
    TZButton *btnCALC_DEPOSIT_PRICE = nullptr;
    void btnCALC_DEPOSIT_PRICEClick();
    // True when the card's VAT code is valid today or the user goes on anyway.
    bool ConfirmVatCodeValid();
    // The hand-over protocol: made on an invoiced (consigned: contracted) card with its
    // date, taken back on a handed-over one; each moves the status.
    TZButton *btn_release_certificate = nullptr;
    void btn_release_certificateClick();
    bool GenerateReleaseCertificate();

    // --- Reports page ----------------------------------------------------------------------
    QTabWidget *pctrlReportMain = nullptr;
    QWidget *tsDot_service = nullptr, *tsPrintHist = nullptr;
    TZcxGrid *grPrintableReport = nullptr, *grPrintedReport = nullptr;
    TZcxGridDBTableView *tvPrintableReport = nullptr, *tvPrintedReport = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qrydots, qprinthist;
    std::unique_ptr<TDataSource> dsDots, dsPrintHist;
    TZButton *btRipGener = nullptr, *btNyomtat = nullptr, *btnDotAdmin = nullptr;
    void Show_Page_Listak();
    void OpenPrintableTemplates();
    void OpenPrintHistory();
    void pctrlReportMainChange();
    // The card's office package and its chooser on the templates tab.
    TZOVLocalProvider *Provider = nullptr;
    TZOVChooser *ZOVChooser1 = nullptr;
    void ProviderKindChange();
    void ds_dotsDataChange();
    void btRipGenerClick();
    void btNyomtatClick();
    void btnDotAdminClick();
    QVariant TemplateValue(const QString &field) const;
    // Whether a template of the card's group may be printed in the card's state.
    static bool TemplatePrintable(const QString &code, int status, int purchaseType);
    // The consignment contract (numbered on its first print) and its cancellation.
    void BtnMegbizasClick();
    void Btnmegb_torlClick();
    void btnCustomerClick();
    void btnCustomer_contactClick();
    void UpdateContactEdits();

    // --- Profit analysis page ------------------------------------------------------------
    // Made on the first entry of the page; it lives as long as the card.
    Tvhc_profit_frame *gl_profit_frame = nullptr;
    void PageMerlegShow();

    // --- Send and request pages -----------------------------------------------------------
    QComboBox *ceOtherSite = nullptr;
    QLineEdit *ebSendToSiteConfirmation = nullptr, *ebRequestConfirmation = nullptr;
    TZButton *btnSendToSite = nullptr, *btnRequest = nullptr;
    QLabel *lbl_atker_hint = nullptr;

    // --- Finance page ------------------------------------------------------------------
    QWidget *gl_finance_frame = nullptr;
    QLabel *lFinanceNotAvailable = nullptr;

    // --- Routines ------------------------------------------------------------------------
    void ZFormCreate();
    void SetUpCardOnShow();
    // The search of the filters (own site's used vehicles); the first row is current.
    void RunUsedVehicleSearch();
    // The list row of the card with the basic data id; the first row when the list lacks it.
    int SearchRowOf(const QString &basicDataId) const;
    void btn_searchClick();
    void UpdateSearchTabState();
    // Going back to the filters drops the result (and the lock of its vehicle).
    void NewReFresh();
    int SearchRowCount() const;
    QVariant SearchValue(const QString &field) const;
    // The record of the current search row: query, then the controls.
    void OpenUcarRecordQuery();
    void ShowUsedVehicleRecord();
    void ShowBasicDataHeader(bool reopen);
    void ShowBasicDataPanels(bool visible);
    void ShowOtherSiteWarning();
    void ShowFinancePage();
    // The vehicle's equipment lines; changes only up to status 3 and on the own site.
    void OpenEquipmentList();
    void AddEquipment();
    void DeleteEquipment();
    QVariant RecordValue(const QString &field) const;

    void fillmodestr();
    void set_gl_modestr(int number);
    int CountModifiedFields();
    bool SaveUsedVehicleCard(bool silent);
    void aButtonOKClick();
    void aButtonMegsemClick();
    void aBeszerzesModjaClick(int choice);

    // Handing the card to another site and asking it over to the session's site; both
    // are confirmed by typing the word the hint asks for.
    void PrepareSendToSitePage();
    void PrepareRequestPage();
    void btnSendToSiteClick();
    void btnRequestClick();
    void RefreshAfterSiteTransfer(QWidget *doneTab);

    // Filters: back to their defaults, saved as a named set and loaded back (the user's
    // default set when the window opens).
    void Btn_delClick();
    void b_sscsaveClick();
    void btn_feltetelekClick();
    void LoadDefaultSearchCriteria();
    void ApplySavedSearchCriteria(Tsscload_frm *load);
    TZButton *Btn_del = nullptr, *b_sscsave = nullptr, *btn_feltetelek = nullptr;
    // The marker of each filter page (1 nothing set, 2 a filter set), shown as the
    // page's icon and kept as its tab data; the date page also rules its date edits.
    void setSearchImageIndexCustomer();
    void setSearchImageIndexSupplier();
    void setSearchImageIndexDates();
    void setSearchImageIndexOthers();
    int SearchTabMarker(QWidget *page) const;
    // The date-interval dialog on the search dates, the usage-obligation dates and the two
    // decommissioning pairs; each pair keeps its last preset (-1 none), saved with the set.
    int gl_date_presets[4] = {-1, -1, -1, -1};
    TZButton *btn_set_date_supp = nullptr, *btn_usage_obligation_date = nullptr, *btn_decommissioning_from = nullptr,
             *btn_decommissioning_to = nullptr;
    void ChooseSearchDateInterval(int pair);
    std::pair<TZDateEdit *, TZDateEdit *> searchDatePair(int pair) const;
    // The project the search keeps to, chosen or cleared with the Delete key.
    void b_prjsel_searchClick();
    TZButton *b_prjsel_search = nullptr;

    // The side buttons of the open card.
    void UpdatePurchaseVoucherButton();
    void BtnVetelijegyClick();
    void btnJutalekDetailClick();
    void cbSTOCK_ELIMINATION_INDICATORClick();
    void btnMemoNotEmptyClick();
    void lbSiteClick();
    void btnVehicleClick();
    // The change log of the card, and the Ford vehicles' ESBOL registration.
    void btnHistoryClick();
    void btnFordESBOLRegClick();
    TZButton *btnHistory = nullptr, *btnFordESBOLReg = nullptr;
    // The stock receipt and issue vouchers of the vehicle.
    void Btn_Into_InventoryClick();
    void Btn_Into_expClick();

    // Closing a handed-over card (5 -> 6) and reopening it (6 -> 5).
    void btnClosingClick();
    bool CheckUcarClosingRequiredFields();
    // The intake of a new used vehicle; its order number goes into the search filter.
    void btnNewClick();

    bool LockUcarCard();
    void UnlockUcarCard();
    void btnDatasClick();
    // The list commands on the current row (delete and restore are status changes).
    void btnSaleClick();
    void btnPurchaseClick();
    void btnDeleteClick();
    void btnSyncClick();
    // "Nyomtatás" (print) and "Export" of the active view with the criteria as its title.
    void btnPrintClick(bool print);
    // The field list back to its defaults, the views rebuilt from the field list, the
    // define-fields dialog, the view switch.
    void InitUcarSearchFieldLists();
    void RebuildUcarSearchColumns();
    // "Adatok betöltése..." over the shown card while the server or a rebuild works;
    // null while the card is not shown.
    std::shared_ptr<Tfrm_Connecting> ShowLoadingWindow();
    void btnDefineFieldsClick();
    void btnSetViewTypeClick();
    void SetActiveResultView(int page);
    QStringList ChosenSearchFields() const;
    void SetChosenSearchFields(const QStringList &captions);
    // The three data views let go of the search while it changes, and take it back.
    void DetachResultViews();
    void AttachResultViews();
    // The buyer and the financier change only while the card is recorded or free.
    // A financed sale needs its financier and amount; false after the message.
    bool CheckFinancingData();
    bool ConfirmSalePartnerChange(TZComboEdit *edit, QPlainTextEdit *memo, const char *keyField);
    // Shows the partner of the id (none when 0) in its edit and memo; the buyer's and the
    // financier's events buttons take the partner's rank colour.
    void ShowSalePartner(TZComboEdit *edit, QPlainTextEdit *memo, int id);
    void dsCarsDataChange();
    // The card's status on the server; a refusal is shown.
    static bool SetUcarCustomerStatus(int status, const QString &basicDataId);
    // A procedure of the card: false after the server's refusal (-20900) was shown; other
    // errors go on to the caller.
    static bool RunUcarProc(const QString &procedure, const QList<QPair<QString, QVariant>> &params,
                            const QStringList &outputs = {}, QVariantMap *result = nullptr);
    // False, after a message, when the card of the deal is deleted.
    static bool CheckDealCardNotDeleted(const QString &dealNumber, bool deleted);
    // False when the page may not be left (a refused lock or save).
    bool PageControlMainChanging(QWidget *leaving);
    void PageControlMainChange();
    void GoToAdjacentRecord(bool next);

    // Whether the window may close now, and with which result (Yes/No/Cancel when
    // changes are marked).
    bool ZFormCloseQuery(int &result);
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The buttons and pages the search state allows, the keyboard left where it is.
    void ApplySearchTabState();
    void buildHeader(QWidget *parent, QLayout *into);
    void buildSearchPage();
    void buildOtherCriteriaPage();
    void wireSearchMarkers();
    void setSearchTabMarker(QWidget *page, bool set);
    void buildResultViews(QLayout *into);
    // The captions the filters show, by their labels' and boxes' names.
    QHash<QString, QString> searchCaptions() const;
    void buildVehiclePage();
    void buildOtherDataPage();
    void buildTaxControls();
    void buildPurchasePrices();
    // The button of a lookup edit chooses; leaving typed text without a choice chooses too
    // (not towards "Mégsem" when asked).
    void wireLookupExit(TZComboEdit *edit, const std::function<void()> &choose, bool notTowardsCancel);
    void buildTransferPages();
    void buildSideButtons();
    void buildSalePage();
    void buildReportsPage();
    void wireSalePage();
    void applySaleSwitches();
    // A partner edit: its button and a typed name without a choice open the chooser;
    // typing drops the choice. `changed` runs after every change of the key.
    void wireUserEdit(TZComboEdit *edit, int position);
    void wirePartnerEdit(TZComboEdit *edit, QPlainTextEdit *memo, int custypeCode, const std::function<void()> &changed);
    void wireChangeMarks();
    void applyEditRight();
    void applySystemSwitches();
    QHash<int, QVariant> basicRawValues() const;
    QHash<int, QVariant> carRawValues() const;
    bool runBasicUpdate();
    bool runCarUpdate();
    void setPage(QWidget *page);
    bool m_settingPage = false;
    QWidget *m_previousPage = nullptr;
    // The page to return to when the page entered refuses the user.
    QPointer<QWidget> m_previousPageBeforeChange;
    QTimer *m_blink = nullptr;
    bool m_memoTooLong = false;
};

// The card on the used vehicle of the own order number (modal); nothing without the
// read or edit right.
void OpenUsedVehicleCard(QWidget *owner, const QString &ownOrderNumber);
// The card in search mode over the vehicles of a project (all when the guid is empty).
void OpenUsedVehicleCardForProject(QWidget *owner, const QString &projectGuid);
