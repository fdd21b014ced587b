#pragma once
// The vehicle deal card (TfrmNcar, "Új jármű karbantartás"): the deal search, the card of
// the chosen deal under its edit lock, the change marks and the save. One window exists
// at a time; both open routines show it modally and free it when it closes.

#include "controls/childnames.h"
#include "controls/zform.h"
#include "shell/datamod.h"
#include "vehiclesales/core/ncaramounts.h"
#include "vehiclesales/core/ncarchanges.h"
#include "vehiclesales/core/ncarrowcolours.h"
#include "vehiclesales/core/ncarsalesteps.h"
#include "vehiclesales/core/ncartools.h"

#include <QList>
#include <QPair>
#include <QHash>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <vector>

class TfrmVhcClaimFrame;
class TfrmNcarReservingFrame;
class Tcustom_data_frame_frm;
enum class TVhcDealSectionKind;
class QAction;
class QMenu;
class QCheckBox;
class QLabel;
class QTimer;
class QToolButton;
class QGridLayout;
class QBoxLayout;
class QGroupBox;
class QListWidget;
class TZDualListDialog;
class Tattachment_frame_frm;
class QPlainTextEdit;
class QRadioButton;
class TDataSource;
class TRecordLock;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;
class TZDateEdit;
class TZEdit;
class TZPageControl;
class TZRadioGroup;
class Tsscload_frm;
class TZRpcClientDBDataset;
class TZcxGrid;
class TDataSet;
class TZcxGridDBTableView;
class QComboBox;
class QWidget;
class QVBoxLayout;
class QStackedWidget;
class TZcxGridDBCardView;
class TZcxDBPivotGrid;
class TZPivotChartView;
class TZRpcClientDBQuery;
class TZDBGrid;
class TfrmVhcAnalytics;
class TfrmVhcDiscountFrame;
class TZcxGridDBTableView;
class TZOVLocalProvider;
class TZOVChooser;
class QKeyEvent;
namespace qiro {
class NamedValueDocument;
}

class TfrmNcar : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmNcar(const QString &kind, QWidget *owner);
    ~TfrmNcar() override;

    // The window while it is open (one at a time), else nullptr.
    static TfrmNcar *Current();

    // --- Deal card (subsystem 29, first share) ---

    // Card state.
    QString Kind; // "new", "used" or "new_and_used"
    bool FLoading = false, FOpenedForOrder = false, FNoAlerts = false, FApplySavedFilters = false;
    // The list read again after a change of selected deals: an empty one is not told.
    bool FQuietEmptySearch = false;
    bool FChangesDiscarded = false, FReloadDeal = false, FResearchOnReturn = false, FNoSearchRow = true;
    bool FVinRejected = false, FDealLocked = false;
    int FOpenPage = 0;
    QChar FCardMode = u'0';
    int CanModify = 0;
    qiro::vhc::TNcarChangeFlags FieldChangeFlags;

    // Main pages.
    TZPageControl *PageControlMain = nullptr;
    QWidget *PageCarSearch = nullptr, *PageCarSale = nullptr;
    // The financial data, the profit analysis, the site moves and the reports.
    QWidget *PagePenzugy = nullptr, *PageMerleg = nullptr, *PageCarSendToSite = nullptr, *PageCarRequest = nullptr,
            *PageListak = nullptr;
    TZPageControl *pctrlPageMerleg = nullptr, *pctrlReportMain = nullptr;
    QWidget *PageMerleg_new = nullptr, *tsDot_service = nullptr, *tsPrintHist = nullptr;
    TZEdit *ebSendToSiteConfirmation = nullptr, *ebRequestConfirmation = nullptr;
    QLabel *lbl_atker_hint = nullptr;
    // Stepping through the found deals on a deal page; printing, exporting and selecting
    // the result; the buyer's event history.
    TZButton *bbtn_prev = nullptr, *bbtn_next = nullptr, *btnPrint = nullptr, *btnExport = nullptr,
             *btnCustomerEvents = nullptr;
    QCheckBox *chk_all = nullptr;
    void StepDealList(bool forward);
    void UpdateStepButtons();
    void PrintOrExportResult(bool print);
    // The warning of a deal standing at another site, blinking with the site's controls.
    QLabel *lbl_message_othersite = nullptr, *lbl_message_othersite2 = nullptr, *lbl_message_othersite3 = nullptr;
    QTimer *timerOtherSiteLabel = nullptr;
    void ShowOtherSiteWarning();
    QLabel *lbSite = nullptr;
    void lbSiteClick();
    void timerOtherSiteLabelTimer();
    // What the selected row allows (recomputed with it).
    qiro::vhc::TNcarToolSet FToolSet;

    // Search page.
    TZEdit *eOwnOrderNumber_Search = nullptr, *eVinNumber_Search = nullptr,
           *eFactoryOrderNumber_Search = nullptr, *eLicensePlateNumber_Search = nullptr,
           *eMotorSerialNumber_Search = nullptr;
    QCheckBox *chkOwnOrderNumber_SearchBySubString = nullptr, *chkFactoryOrderNumber_SearchBySubString = nullptr,
              *chkLicensePlateNumber_SearchBySubString = nullptr, *chkVinNumber_SearchBySubString = nullptr,
              *chkMotorSerialNumber_SearchBySubString = nullptr;
    QComboBox *dblcboxBrand_Search = nullptr;
    // The deal states searched: free, reserved, pre-contracted, contracted (both), invoiced,
    // handed over, closed, suspended, deleted, sent to another dealer, recorded.
    QCheckBox *chk_cus_szabad = nullptr, *chk_cus_foglalt = nullptr, *chk_cus_eloszerz = nullptr,
              *chk_cus_vegszerz = nullptr, *chk_cus_szerz = nullptr, *szchk_cus_szamlazott = nullptr,
              *chk_cus_atadott = nullptr, *chk_cus_lezart = nullptr, *chk_cus_felfugg = nullptr,
              *chk_cus_deleted = nullptr, *chk_cus_send_other_dealer = nullptr, *chk_cus_felvett = nullptr;
    // The states the boxes ask for (empty: every state).
    QList<int> SearchedDealStates() const;
    // The codes of the ticked state boxes in the request's order (a code may come twice).
    QList<int> DealStateCodes() const;
    QRadioButton *rgSearchNCAR = nullptr, *rgSearchUCAR = nullptr, *rgSearchALLCAR = nullptr;
    QWidget *rgSearchNewUsedAllCar = nullptr;
    TZButton *btn_search = nullptr, *btnDatas = nullptr, *btnClose = nullptr;
    QCheckBox *cbGridColorsEnabled = nullptr;
    bool FGateReleaseWarning = false;
    QList<qiro::vhc::TGateReleaseColor> FGateReleaseColors;
    void LoadGateReleaseColors();
    TZcxGrid *cxGridSearch = nullptr;
    TZcxGridDBTableView *tvSearch = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> qrySearch;
    std::unique_ptr<TDataSource> dsSearch;

    // The card: head, vehicle and prices.
    TZEdit *ebOwnOrderNumber = nullptr, *ebBrand = nullptr, *ebModel = nullptr, *ebModelYear = nullptr,
           *ebType = nullptr, *ebDesign = nullptr, *ebMotorType = nullptr, *ebFactoryOrderNumber = nullptr,
           *ebLicPlateNumber = nullptr, *ebVIN = nullptr, *ebMotorSerialNumber = nullptr, *ebSiteCode = nullptr,
           *ebVehicleClass = nullptr, *ebColor = nullptr, *ebLastModifyUser = nullptr, *e_orbitno = nullptr;
    // The model year as a pick list of the used deals' years, in place of the edit for used vehicles.
    QComboBox *ebModellev = nullptr;
    TZButton *btnModifySellCurrency = nullptr;
    // The nine cost amounts of a consignment, beside its fixed cost.
    TZButton *btnJutalekDetail = nullptr;
    TZComboEdit *ceCustomer = nullptr, *ceCustomer_contact = nullptr, *ceSALESMAN_USR = nullptr,
                *cmbeADMINISTRATOR_USR = nullptr;
    QComboBox *dblcmbCustomerStatus = nullptr, *dblcmbFactoryStatus = nullptr;
    // The deal's site, changed by hand where the setting and the right allow.
    QComboBox *dblcmbSiteName = nullptr;
    TZDateEdit *deEXPECTED_RELEASE_DATE = nullptr, *deLastModifyDate = nullptr;
    TZCurrencyEdit *ceLIST_PRICE_FULL_NE = nullptr, *ceLIST_PRICE_FULL_BR = nullptr,
                   *ceSELL_PRICE_BASE_NE = nullptr, *ceSELL_PRICE_BASE_BR = nullptr,
                   *ceACCESSORIES_PRICE_FULL_BR = nullptr, *ceSELL_PRICE_FULL_BR = nullptr,
                   *ceDEPOSIT_PRICE_BR = nullptr;
    QPlainTextEdit *aMemo = nullptr;
    // The sell currency and its rate (0 stored: the daily rate).
    QComboBox *dblcmbSellCurrency = nullptr, *dblcmbSellCurrencyUcar = nullptr;
    TZCurrencyEdit *cueSellCurrencyRate = nullptr, *cueSellCurrencyRateUcar = nullptr;
    QRadioButton *rbtnSellCurrencyRateDaily = nullptr, *rbtnSellCurrencyRateFix = nullptr,
                 *rbtnSellCurrencyRateDailyUcar = nullptr, *rbtnSellCurrencyRateFixUcar = nullptr;
    // "Kalkulációs árfolyam terv": the sale page's rate buttons.
    QWidget *grpbSellCurrencyRate = nullptr;
    // The used page's rate buttons take the sale page's states.
    void grpbSellCurrencyRateClick();
    // The base list price, the extras' list price, the registration tax and the net
    // accessory price.
    TZCurrencyEdit *ceLIST_PRICE_BASE_NE = nullptr, *ceLIST_PRICE_BASE_BR = nullptr,
                   *ceOPTIONS_LIST_PRICE_NE = nullptr, *ceOPTIONS_LIST_PRICE_BR = nullptr,
                   *ceREG_VAT_PRICE_NE = nullptr, *ceREG_VAT_PRICE_BR = nullptr,
                   *ceACCESSORIES_PRICE_FULL_NE = nullptr;
    TZEdit *ebCarpet = nullptr;
    // The full net sell price, the deal's remaining amount and what the customer still
    // pays (in the chosen currency), with the currency codes beside the amounts.
    TZCurrencyEdit *ceSELL_PRICE_FULL_NE = nullptr, *ceMaradvany_BR = nullptr, *ceCUSTOMER_TO_PAY_BR = nullptr;
    QLabel *lbLIST_PRICE_BASE_CURRENCY = nullptr, *lbREG_VAT_PRICE_CURRENCY = nullptr,
           *lbSELL_PRICE_FULL_CURRENCY = nullptr, *lbDEPOSIT_FULL_PRICE_BR_CURRENCY = nullptr,
           *lbINCLUSION_PRICE_BR_CURRENCY = nullptr, *lbMaradvany_BR_CURRENCY = nullptr,
           *lbCUSTOMER_TO_PAY_BR_CURRENCY = nullptr;
    // The currency combos keep each currency's decimals under this role.
    static constexpr int CurrencyDecimalsRole = Qt::UserRole + 1;
    void SetCurrencyLabels();
    void SetPriceFormats();
    // quiet: a missing rate is not told; the amounts show "???".
    void RecalcSellPriceFull(bool quiet);
    void RecalcRemainingAmounts(bool quiet);
    bool DepositsInContractCurrency() const;
    // "Előleg kalkuláció": the deposit to pay as a percentage of the full sell price.
    TZCurrencyEdit *ceDEPOSIT_PRICE_PERCENT = nullptr;
    TZButton *btnCALC_DEPOSIT_PRICE = nullptr;
    void btnCALC_DEPOSIT_PRICEClick();
    // "Részletek": the deposit invoices the deal may offset.
    TZButton *btnShowVehicleDepositInvoices = nullptr;
    void btnShowVehicleDepositInvoicesClick();
    // The deposit to pay typed or worked out marks its position.
    void ceDEPOSIT_PRICE_BRExit();
    TZCurrencyEdit *aKM_WHEN_PURCHASING = nullptr, *aKM_WHEN_SELLING = nullptr;
    TZEdit *aRendelo = nullptr, *eCAR_KEY_IDENTIFICATOR = nullptr;
    TZComboEdit *ceORDERING_RESPONSIBLE_USR = nullptr;
    QLabel *lbMotorType = nullptr;
    TZButton *btnMemoNotEmpty = nullptr;
    // The memo hint: the button shown (and blinking) while the deal's memo is not empty.
    QTimer *timerMemoNotEmpty = nullptr;
    void ShowMemoHint(bool show);
    void timerMemoNotEmptyTimer();
    TZButton *btn_ok2 = nullptr, *Btn_Cancel_Panel_Data = nullptr;
    // The card page's button row: it stays under the page's scrolled content.
    QWidget *pnlCardButtons = nullptr;
    TZButton *btnReservingHistory = nullptr, *btnClosingHistory = nullptr, *btnEventLog = nullptr;

    // The deal shown: its row and its price row.
    std::unique_ptr<TZRpcClientDBDataset> qryData, qryDataPrices;

    // The sale tab and its pages: media sources, discounts, financing, insurance,
    // contract, invoicing, hand-over, reservation and repurchase.
    TZPageControl *pcSales = nullptr;
    QWidget *ts_sales = nullptr, *ts_media = nullptr, *ts_discount = nullptr, *ts_financing = nullptr,
            *ts_insurance = nullptr, *ts_contract = nullptr, *ts_invoice = nullptr, *ts_release = nullptr,
            *ts_reserve = nullptr, *ts_repurchase = nullptr;
    // The financing page's group of how the buyer pays, and its commission panel.
    QWidget *grpb_financing = nullptr, *pFIN_MARGIN = nullptr;
    QCheckBox *cbMEDIA_ADVERTISING = nullptr, *cbMEDIA_CUSTOMER_RECOMMENDATION = nullptr, *cbMEDIA_OTHERS = nullptr,
              *cbMEDIA_EXTERNAL_RECOMMENDATION = nullptr, *cbMEDIA_RETURNING_CUSTOMER = nullptr,
              *cbMEDIA_SERVICE_REPAIR_CUSTOMER = nullptr, *cbMEDIA_TEST_VEHICLE_PROGRAM = nullptr,
              *cbMEDIA_INCOMING_CUSTOMER = nullptr, *cbMEDIA_WEB_INTEREST_CUSTOMER = nullptr;
    TZButton *btnMediaAdvertisingAdd = nullptr, *btnMediaAdvertisingDel = nullptr,
             *btnMediaCustomerRecommendationAdd = nullptr, *btnMediaCustomerRecommendationDel = nullptr;
    QPlainTextEdit *mMEDIA_OTHERS_MEMO = nullptr;
    TZCurrencyEdit *ceDISCOUNT_PERCENTAGE_DEALER_NE = nullptr, *ceDISCOUNT_PERCENTAGE_DEALER_BR = nullptr,
                   *ceDISCOUNT_PERCENTAGE_ACTION_NE = nullptr, *ceDISCOUNT_PERCENTAGE_ACTION_BR = nullptr,
                   *ceDISCOUNT_PERCENTAGE_FLEET_NE = nullptr, *ceDISCOUNT_PERCENTAGE_FLEET_BR = nullptr,
                   *ceDISCOUNT_PRICE_DEALER_NE = nullptr, *ceDISCOUNT_PRICE_DEALER_BR = nullptr,
                   *ceDISCOUNT_PRICE_ACTION_NE = nullptr, *ceDISCOUNT_PRICE_ACTION_BR = nullptr,
                   *ceDISCOUNT_PRICE_FLEET_NE = nullptr, *ceDISCOUNT_PRICE_FLEET_BR = nullptr,
                   *ceDISCOUNT_PRICE_FULL_NE = nullptr, *ceDISCOUNT_PRICE_FULL_BR = nullptr;
    TZEdit *eFleetCode = nullptr;
    QCheckBox *cbFleet = nullptr, *cbAction = nullptr;
    TZComboEdit *ceACTION = nullptr;
    TZComboEdit *cmbeFINANCIER = nullptr, *cmbeFINANCIER_CONTACT = nullptr, *cmbe_end_user_customer = nullptr,
                *cmbe_driver_customer = nullptr;
    TZRadioGroup *rgrpSALES_TYPE = nullptr;
    TZCurrencyEdit *cueFIN_CREDIT_AMOUNT = nullptr, *cueFIN_SELF_SOURCE_PERCENT = nullptr,
                   *cueFIN_SELF_SOURCE_AMOUNT = nullptr, *cueFIN_AMOUNT_PER_MONTH = nullptr,
                   *cueFIN_DURATION = nullptr, *cueFIN_COMMISSION_PERCENT = nullptr,
                   *cueFIN_COMMISSION_AMOUNT = nullptr;
    QComboBox *dblcmbFIN_CURRENCY = nullptr;
    QPlainTextEdit *mFIN_MEMO = nullptr;
    QCheckBox *chk_fleet_company_sales = nullptr, *chk_welcome_package = nullptr,
              *chk_vehicle_leasing_own_managed = nullptr;
    QComboBox *dblcmbExportType = nullptr;
    QLabel *gLabelEloszerz = nullptr, *gLabelVegszerz = nullptr;
    QCheckBox *cbBRUTTO_CONTRACT_INDICATOR = nullptr;
    QPlainTextEdit *contr_memo = nullptr;
    TZComboEdit *cmbeVHC_CANCELLATION_REASON = nullptr, *cmbeVHC_CANCELLATION_REASON_PRECONTRACT = nullptr,
                *cmbePreContractDealerUsrID = nullptr, *cmbeContractDealerUsrID = nullptr;
    QLabel *lbVHC_CANCELLATION_REASON = nullptr, *lbVHC_CANCELLATION_REASON_PRECONTRACT = nullptr;
    TZCurrencyEdit *ceFINANCED_PRICE_BR_FOR_DEPOSIT = nullptr, *ceCUS_DEPOSIT_FULL_PRICE_BR = nullptr,
                   *ceDEPOSIT_FULL_PRICE_BR = nullptr, *ceINCLUSION_PRICE_BR = nullptr;
    // Shown beside the deposit amounts when deposits may be counted in the contract's currency.
    QCheckBox *chbDepositInContractCurrency = nullptr;
    QCheckBox *cbKerekit = nullptr;
    QPlainTextEdit *mINVOICING_MEMO = nullptr;
    QCheckBox *cbINS_TPI_SELF_CONTRACT = nullptr, *cbINS_CASCO_SELF_CONTRACT = nullptr;
    QRadioButton *rbtnINS_TPI_NEW_ENTRANT = nullptr, *rbtnINS_TPI_OLD_ENTRANT = nullptr,
                 *rbtnINS_TPI_PARALLEL = nullptr, *rbtnINS_CASCO_NO_CASCO = nullptr,
                 *rbtnINS_CASCO_BUILT_IN_CASCO = nullptr;
    TZComboEdit *cmbeINS_TPI_INSURER = nullptr, *cmbeINS_TPI_PREV_INSURER = nullptr,
                *cmbeINS_CASCO_INSURER = nullptr;
    TZEdit *eINS_TPI_PREV_LIC_PLATE_NUMBER = nullptr, *eINS_TPI_PREV_POLICY_NUMBER = nullptr;
    QComboBox *dblcmbINS_TPI_PREV_BONUS_CLASS = nullptr, *dblcmbINS_TPI_CURR_BONUS_CLASS = nullptr,
              *dblcmbINS_TPI_PAYMENT_TYPE = nullptr, *dblcmbINS_TPI_PAYMENT_FREQ = nullptr,
              *dblcmbINS_CASCO_PREV_BONUS_CLASS = nullptr, *dblcmbINS_CASCO_CURR_BONUS_CLASS = nullptr,
              *dblcmbINS_CASCO_PAYMENT_TYPE = nullptr, *dblcmbINS_CASCO_PAYMENT_FREQ = nullptr;
    TZCurrencyEdit *cueINS_TPI_AMOUNT_PER_YEAR = nullptr, *cueINS_TPI_AMOUNT_INITIAL = nullptr,
                   *cueINS_TPI_COMMISSION_PERCENT = nullptr, *cueINS_TPI_COMMISSION_AMOUNT = nullptr,
                   *cueINS_CASCO_SELF_SOURCE_PERCENT = nullptr, *cueINS_CASCO_SELF_SOURCE_AMOUNT = nullptr,
                   *cueINS_CASCO_AMOUNT_PER_YEAR = nullptr, *cueINS_CASCO_AMOUNT_INITIAL = nullptr,
                   *cueINS_CASCO_COMMISSION_PERCENT = nullptr, *cueINS_CASCO_COMMISSION_AMOUNT = nullptr;
    TZComboEdit *cmbeRELEASE_FINAL_REVIEW_USR = nullptr, *cmbeRELEASE_SCHEDULE_USR = nullptr;
    TZDateEdit *deRELEASE_FINAL_REVIEW_DATE = nullptr, *deRELEASE_SCHEDULE_DATE = nullptr,
               *deRELEASE_PLANNED_DATE_SALES = nullptr, *deRELEASE_DATE_SALES = nullptr;
    QCheckBox *cbRELEASE_FINAL_REVIEW = nullptr, *cbRELEASE_SCHEDULE = nullptr;
    QPlainTextEdit *mRELEASE_MEMO = nullptr;
    TZComboEdit *ce_RESERVING_USR = nullptr;
    TZDateEdit *de_RESERVING_DATE_FROM = nullptr, *de_RESERVING_DATE_TO = nullptr;
    TZEdit *e_RESERVING_DATE = nullptr;
    QPlainTextEdit *m_reserve_memo = nullptr;
    QCheckBox *chk_repurchase = nullptr;
    // The sale steps on the sale pages: reserve or release, pre-contract and contract with
    // their deletion and help, deposit and final invoice, hand-over certificate, closing and
    // the hand-over to another dealer; the contract documents' boxes.
    TZButton *ButtonFoglalas = nullptr, *btnPreContract = nullptr, *btnContract = nullptr,
             *btnPreContractDelete = nullptr, *btnContractDelete = nullptr, *btnPreContractHelp = nullptr,
             *btnContractHelp = nullptr, *btnPreInvoice = nullptr, *btnInvoice = nullptr,
             *btnPreInvoiceHelp = nullptr, *btnInvoiceHelp = nullptr,
             *btn_release_certificate = nullptr, *btnClosing = nullptr, *btnSendToOtherDealer = nullptr;
    QCheckBox *cbGenerateDotPrecontract = nullptr, *cbGenerateDotContract = nullptr;
    void buildSaleStepButtons();
    // Run by the enabled state in its order: the steps by state, mode and level, and the
    // financing block by sales type and financier.
    void UpdateSaleStepButtons();
    void UpdateFinancingBlock();
    void SetSaleStepCaptions();
    qiro::vhc::TNcarSaleSteps EvaluateSaleStepFlags() const;
    void DisableSaleSteps();
    void ClearFinancingFields();
    void EnableFinancingFields(bool enabled);
    // The financier's chooser found none: the financing is cleared.
    void FinancierCleared();
    // The financier's chooser closed: without a financier the financing is cleared; with
    // one the credit is proposed, the financing opened and the sale direction checked.
    void FinancierChosen();
    // "Margin" shows the commission of the financing and of each insurance.
    void LoadMarginSwitches();
    void ApplyMarginSwitches();
    void ButtonFoglalasClick();
    void btnPreContractHelpClick();
    void btnContractHelpClick();
    // Salesman defaulting and validation before the pre-contract and the contract.
    bool CheckSalesmanForPreContract();
    bool CheckSalesmanForContract();
    bool ContractVinGiven() const;
    bool ConfirmFleetWithoutDiscount();
    // The two contract steps share one routine; precontract picks the differences.
    void MakeContractStep(bool precontract);
    void btnPreContractClick();
    void btnContractClick();
    void btnContractDeleteClick();
    // The deposit and the final invoice: checked, saved, then the vehicle invoice window in
    // the kind of the deal; afterwards the deal reloads and keeps the salesperson's sell
    // currency.
    void btnPreInvoiceClick();
    void btnInvoiceClick();
    void AfterDepositInvoice();
    void btnPreInvoiceHelpClick();
    void btnInvoiceHelpClick();
    bool CheckInvoiceStepAllowed(TZButton *button);
    struct TNcarSellCurrency
    {
        int currencyId = 0;
        double rate = 0;
        bool daily = false;
    };
    TNcarSellCurrency RememberSellCurrency() const;
    void KeepSellCurrency(const TNcarSellCurrency &remembered);
    // The rights of the deal's vehicle kind (the search panel's used choice: ucar_...).
    QString SaleRight(const char *suffix) const;
    // The VAT codes and the list price checked before a contract or an invoice; true when
    // the step may go on.
    bool CheckSaleTaxCodes();
    bool CheckTaxCode(int taxId, const QString &ownOrderNumber, const QString &shownName);
    bool CheckAccessoryTaxCodes();
    bool CheckSalePrices();
    // The invoice total rounding stored at the click.
    void cbKerekitClick();
    // The discount page's base, price after discount and calculation methods; the three
    // discounts worked out from the one edited, then the sale price totals.
    TZCurrencyEdit *ceDISCOUNT_PRICE_BASE_BR = nullptr, *ceDISCOUNT_PRICE_BASE_NE = nullptr,
                   *ceLIST_PRICE_FULL_WITH_DISCOUNT_BR = nullptr, *ceLIST_PRICE_FULL_WITH_DISCOUNT_NE = nullptr;
    // The full sell price again where the discounts and the invoicing are worked out.
    TZCurrencyEdit *ceSELL_PRICE_FULL_DISC_NE = nullptr, *ceSELL_PRICE_FULL_DISC_BR = nullptr,
                   *ceSELL_PRICE_FULL_BR_IN_INVOICE = nullptr;
    QRadioButton *rbDiscountCalculationOriginal = nullptr, *rbDiscountCalculationModified = nullptr,
                 *rbDiscountCalculationFixValue = nullptr, *rbDiscountCalculationFixPercent = nullptr;
    void buildDiscountControls();
    void BR_DiscountChangeEvent(TZCurrencyEdit *sender);
    void NE_DiscountChangeEvent(TZCurrencyEdit *sender);
    void DiscountChanged(bool gross, TZCurrencyEdit *sender);
    // The discount base by the setting and the currencies (gross, net).
    QPair<double, double> DiscountBase() const;
    // True when the gross price after discount is above 0.
    bool RecalcSalePrices();
    // The gross base list price given: its net by the sale's VAT, the full list price with
    // the options, marked for the save and the sale prices worked out again.
    void TakeListPriceBase(double gross);
    // After an order change: the discounts in force again from the new prices, marked for the save.
    void RecalcDiscountChains();
    void EnableActionDiscountFields(bool enabled);
    void EnableFleetDiscountFields(bool enabled);
    void cbActionClick();
    void ceACTIONChange();
    void ceACTIONButtonClick();
    void ceACTIONExit();
    // The hand-over to the customer and its take-back; its certificate.
    QCheckBox *cbGenerateDotReleaseCertificate = nullptr;
    void btn_release_certificateClick();
    bool CheckNextRevisionDate();
    bool CheckDriverGiven();
    bool PrintReleaseCertificate();
    // The deal's state set by the server (hand-over and take-back); false after a refusal.
    bool SetDealCustomerStatus(int state);
    // Moving the deal to another site of the dealer and requesting one to the own site,
    // each after the confirmation word.
    TZComboEdit *ceOtherSite = nullptr;
    TZButton *btnSendToSite = nullptr, *btnRequest = nullptr;
    void buildSiteMoveControls();
    void ebSendToSiteConfirmationChange();
    void ebRequestConfirmationChange();
    void btnSendToSiteClick();
    void btnRequestClick();
    void ceOtherSiteButtonClick();
    void LeaveTransferPage(QWidget *page);
    void ebOwnOrderNumberDblClick();
    TZDateEdit *de_repurchase_date = nullptr;
    TZCurrencyEdit *cue_repurchase_amount = nullptr;
    QPlainTextEdit *mem_repurchase_memo = nullptr;
    void LoadSaleFields();
    // The deposits issued to the buyer and so far, and the deposit still to pay.
    void LoadDepositAmounts();

    // The used-vehicle purchase page: purchase and trade-in prices, the purchase record,
    // the seller, consignment, employee use, decommissioning and the tax codes.
    QWidget *ts_ucar_purchase = nullptr;
    TZCurrencyEdit *aTervBrAr = nullptr, *aTervMinAr = nullptr, *aSzerzBrAr = nullptr, *cueMARKET_PRICE = nullptr,
                   *cueOVERVALUATION_PRICE = nullptr, *cueCREDIT_PRICE = nullptr, *cuePAYMENT_PRICE = nullptr,
                   *cueCOMPENSATION_PRICE = nullptr, *cueOTHER_PURCHASE_PRICE = nullptr,
                   *cueOTHER_PURCHASE_PRICE_DIFF = nullptr, *cueOTHER_OVERVALUATION_PRICE = nullptr,
                   *cuePURCHASE_PRICE = nullptr, *aJutalekFix = nullptr, *aJutalekSzLab = nullptr,
                   *aPDIValue = nullptr;
    // The consignment commission on the planned, minimum and contracted price, and what the
    // seller gets of each.
    TZCurrencyEdit *aJutalekTSz = nullptr, *aJutalekMSz = nullptr, *aJutalekSSz = nullptr, *aJutalekTKap = nullptr,
                   *aJutalekMKap = nullptr, *aJutalekSKap = nullptr;
    void aJutalekSzLabExit();
    TZEdit *aBeszerBizSzama = nullptr, *e_EMPLOYEE_USE_PURPOSE = nullptr, *e_EMPLOYEE_USE_DOMAIN = nullptr,
           *ebKulTax = nullptr;
    TZDateEdit *aBeszerzesDate = nullptr, *deCONDITION_SURVEYING_DATE = nullptr, *aSzerzFelul = nullptr,
               *de_EMPLOYEE_USE_FROM = nullptr, *de_EMPLOYEE_USE_TO = nullptr, *de_usage_obligation = nullptr,
               *de_decommissioning_from = nullptr, *de_decommissioning_to = nullptr;
    TZRadioGroup *aBeszerzesModja = nullptr;
    TZComboEdit *aElado = nullptr, *aElado_contact = nullptr, *cmbePURCHASE_USR = nullptr,
                *cmbeCONDITION_SURVEYING_USR = nullptr, *cmbe_EMPLOYEE_USE_USR_ID = nullptr,
                *cmbe_decommissioning_usr_id = nullptr, *cmbeTax = nullptr, *cmbeKSH = nullptr;
    QPlainTextEdit *aMemoElado = nullptr, *lb_related_order_no = nullptr;
    QCheckBox *chk_usage_obligation = nullptr, *chk_trade_in = nullptr, *chk_decommissioning_flg = nullptr,
              *cbKulTax = nullptr;
    // The consignment's cost details (insurance, official charges, transport, other,
    // action, export fee, parking, registration, future cost) for the consignment window.
    QList<double> FConsignCostDetails;
    // The vehicle kind of the deal and the default taxes of a used sale of that kind.
    int FVehicleKind = 0;
    TVhcDefaultTaxDetails FUsedSaleTaxDetails;
    void LoadPurchaseFields();
    // The purchase type, changed only with the used-vehicle edit right.
    void aBeszerzesModjaClick();
    void UpdateMarginVatControls();
    // "Vételi jegy": the purchase voucher of a vehicle bought in, with margin VAT.
    TZButton *BtnVetelijegy = nullptr;
    // The settlement's jumps to the discounts and the extras.
    TZButton *btnACCOUNTING_DISCOUNTS = nullptr, *btnACCOUNTING_EXTRAS = nullptr, *btnACCOUNTING_ACCESSORIES = nullptr,
             *btnVEHICLE_PROPERTY_TAX_AMOUNT = nullptr;
    void UpdatePurchaseVoucherButtons();
    void BtnVetelijegyClick();
    // "Bizományosi megbízás": the consignment order document, with a contract number made first
    // where the deal has none.
    TZButton *BtnMegbizas = nullptr;
    void BtnMegbizasClick();

    // The customer settlement page and its sums.
    QWidget *ts_accounting = nullptr;
    TZCurrencyEdit *cueACCOUNTING_SELL_PRICE_FULL = nullptr, *cueACCOUNTING_FIN_CREDIT_AMOUNT = nullptr,
                   *cueACCOUNTING_ACCESSORIES_PRICE_EXCLUDED = nullptr, *cueACCOUNTING_DEPOSIT_PRICE_FULL = nullptr,
                   *cueACCOUNTING_INS_TPI_AMOUNT_INITIAL = nullptr, *cueACCOUNTING_INS_CASCO_AMOUNT_INITIAL = nullptr,
                   *cueACCOUNTING_VHC_COMPENSATION_AGREED_PRICE = nullptr,
                   *cueACCOUNTING_VHC_COMPENSATION_CREDIT_PRICE_FULL = nullptr,
                   *cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT = nullptr,
                   *cueACCOUNTING_CUS_AC_PAYMENT_VOUCHER_AMOUNT = nullptr,
                   *cueACCOUNTING_CUS_AC_OTHER_INCOMINGS_AMOUNT = nullptr,
                   *cueACCOUNTING_CUS_AC_OTHER_OUTGOINGS_AMOUNT = nullptr, *cueVEHICLE_PROPERTY_TAX_AMOUNT = nullptr,
                   *cueACCOUNTING_VHC_DISCOUNT_PRICE_FULL = nullptr,
                   *cueACCOUNTING_VHC_COMPENSATION_DISCOUNT_PRICE_FULL = nullptr,
                   *cueACCOUNTING_ACCESSORIES_DISCOUNT_PRICE_FULL = nullptr,
                   *cueACCOUNTING_DISCOUNT_PRICE_FULL = nullptr, *cueACCOUNTING_SUM_PAYABLE_AMOUNT = nullptr;
    bool AccountingShown() const;
    void LoadAccountingFields();
    void SumAccounting();

    // The card's data tabs: the sale tab, the follow-up tab, the codes and the VISTA record.
    TZPageControl *pctrlCarDataSheets = nullptr, *pcFollowUp = nullptr;
    QWidget *ts_koordinalas = nullptr, *ts_codes = nullptr, *ts_vista = nullptr, *ts_vista_wers = nullptr;
    // Follow-up controls with rules of their own; the plain ones are found by their names.
    QCheckBox *cb_product_date_only_year = nullptr;
    TZDateEdit *dePRODUCT_DATE = nullptr;
    QComboBox *cmbEXHAUST_EMISSION_STANDARD = nullptr;
    TZRadioGroup *aRendelesTipus = nullptr, *aDLR_REPORT_cus_firm_flag = nullptr, *aDEALER_REPORT_SALE_TYPE = nullptr,
                 *aDLR_REPORT_customer_status = nullptr;
    TZComboEdit *e_project = nullptr;
    QWidget *grpbFordESBOLReg = nullptr, *grpbVISTA = nullptr, *grpbProject = nullptr;
    TZButton *btnFordESBOLReg = nullptr;
    TZButton *btnSellAsAsset = nullptr;
    // "VISTA adatok": the VISTA order query on the deal's orbit number, VIN or factory order.
    TZButton *vistaadat = nullptr;
    QLabel *statuslabel = nullptr;
    void LoadAdministrationFields();
    void LoadFollowUpFields();
    void LoadStorageAndCodeFields();
    void LoadVistaFields();
    // The sell-as-asset button's caption for the factory status chosen.
    void SetSellAsAssetCaption();
    // The sale kind switched by its button, the sale direction checked, saved and priced.
    void btnSellAsAssetClick();
    void dblcmbExportTypeKeyValueChanged();
    void CheckSaleDirection();
    // The partner the deal is sold to: a leased vehicle's financier, else the buyer.
    int SalesPartner(QString *name) const;

    // The deal's small lists beside its row: media-advertising and recommendation links,
    // and the financing documents still missing (linked to the deal) and not linked.
    TZcxGrid *gridMediaAdvertising = nullptr, *gridMediaCustomerRecommendation = nullptr,
             *gridFinancingMissingDocRelated = nullptr, *gridFinancingMissingDocNotRelated = nullptr;
    std::unique_ptr<TDataSource> dsMediaAdvertising, dsMediaCustomerRecommendation, dsFinancingMissingDocRelated,
        dsFinancingMissingDocNotRelated;
    void LoadMediaAdvertisingLinks();
    void LoadMediaRecommendationLinks();
    void LoadFinancingMissingDocsLinked();
    void LoadFinancingMissingDocsNotLinked();
    // The moves between the missing financing documents and the others, written at once.
    TZButton *btnFinancingMissingDoc_AddOne = nullptr, *btnFinancingMissingDoc_AddAll = nullptr,
             *btnFinancingMissingDoc_DelOne = nullptr, *btnFinancingMissingDoc_DelAll = nullptr,
             *btn_financing_missing_doc = nullptr;
    void buildMissingDocButtons(QWidget *box, QGridLayout *row);
    void ReloadMissingDocLists();
    // The quotations and the negotiations of the deal, each on its page of the data tabs.
    QWidget *ts_offers = nullptr, *ts_negotiations = nullptr;
    TZcxGridDBTableView *tvItemsOffers = nullptr, *tvItemsNegotiations = nullptr;
    QCheckBox *chkStatusLive = nullptr, *chkStatusCancelled = nullptr, *chkStatusRealized = nullptr,
              *chkShowCurrentUserRecords = nullptr, *chkShowCustomerAllRecords = nullptr,
              *chkShowOrderAllRecords = nullptr, *chkStatusLiveNeg = nullptr, *chkStatusCancelledNeg = nullptr,
              *chkStatusRealizedNeg = nullptr, *chkShowCurrentUserRecordsNeg = nullptr,
              *chkShowCustomerAllRecordsNeg = nullptr, *chkShowOrderAllRecordsNeg = nullptr;
    TZButton *btnDetailsOffers = nullptr, *btnDetailsNegotiations = nullptr;
    void buildDealOfferPages();
    void LoadDealOffers(bool reload);
    void LoadDealNegotiations(bool reload);
    bool tvItemsOffersDataControllerFilterRecord(TDataSet *row) const;
    bool tvItemsNegotiationsDataControllerFilterRecord(TDataSet *row) const;
    void refreshDataControllerOffers();
    void refreshDataControllerNegotiations();
    void UpdateOffersButton();
    void UpdateNegotiationsButton();
    void btnDetailsOffersClick();
    void btnDetailsNegotiationsClick();
    // The media link lists: the guarded boxes, adding (no duplicates) and deleting links.
    void connectMediaLists();
    void cbMediaBoxClick(bool advertising);
    void btnMediaAddClick(bool advertising);
    void btnMediaDelClick(bool advertising);
    void ReloadMediaList(bool advertising);
    qiro::vhc::TNcarChangeFlags m_mediaFlagsBefore;
    void MoveMissingDocs(bool toMissing, bool all);
    // The data tabs' attachments and equipment pages; the extras tab shows for new vehicles.
    QWidget *ts_attachment = nullptr, *ts_felszereltsegek = nullptr, *ts_extras = nullptr;
    // The deal's attachments (where the installation keeps them), read for the shown deal.
    Tattachment_frame_frm *m_attachmentFrame = nullptr;
    void LoadAttachmentSection();
    void LoadTestDriveSection();
    // The claims, other incomes and costs frames of the deal, loaded on their page.
    TfrmVhcClaimFrame *m_claimFrame = nullptr, *m_claimFrame2 = nullptr, *m_costFrame = nullptr;
    void LoadClaimFrame(TfrmVhcClaimFrame *frame);
    void LoadClaimSection();
    void LoadOtherIncomeSection();
    void LoadCostSection();
    // The reservation queue of the deal shown, where the installation keeps one.
    TfrmNcarReservingFrame *m_reservingQueue = nullptr;
    void LoadReservingSection();
    // The deal's lists of later areas by their kind (null where the area offers none), the
    // GO order data and the VISTA order query; each loads only while its tab is in front.
    QWidget *m_sectionFrames[7] = {};
    QWidget *ts_mb_go_order_data = nullptr, *m_vistaQuery = nullptr, *ts_financing_corp_communication = nullptr;
    bool m_pageTurning = false;
    Tcustom_data_frame_frm *m_goOrderDataFrame = nullptr;
    struct TNcarSectionDeal
    {
        QString basicDataId, ownOrderNumber, motorSerial, vin;
        int state = 0;
        bool ownSite = false;
    };
    TNcarSectionDeal SectionDeal() const;
    bool SectionInFront(QWidget *frame) const;
    void LoadDealSection(TVhcDealSectionKind kind, bool withVin);
    void LoadComplaintSection();
    void LoadTransportRequestSection();
    void LoadTransportDamageSection();
    void LoadLocationHistorySection();
    void LoadStockFinancingSection();
    void LoadCompensationSection();
    void LoadGoOrderDataSection();
    void LoadFinCorpSection();
    // Offers the financing company the order (1, after a contract) or the invoice (2, after
    // the vehicle invoice), where the deal card has that exchange.
    void OfferFinCorpSend(int what);
    void LoadVistaSection();
    // Every section of the deal shown, in the card's order; the one of a data tab entered.
    void LoadDealCardSections();
    void LoadSectionOfPage(QWidget *page);
    // An embedded frame changed the deal: the amounts it keeps are read again.
    void FrameChanged(bool doIt);
    // A claims or discount frame is about to change the deal (the card's edits are saved
    // first), and has changed it (the card, and the discount list, are read again).
    void FrameBeforeChange(bool doIt);
    void FrameAfterChange(bool reload, bool reloadDiscounts);
    void RefreshFloatingWindows();
    std::unique_ptr<TZRpcClientDBDataset> qryBlank;
    TZPageControl *pcEquipment = nullptr;
    bool pctrlCarDataSheetsChanging(int currentIndex, int newIndex);
    void pctrlCarDataSheetsChange();

    // The reports page: the templates printable for the deal and the documents printed for
    // it, the card's office package, and "Tablet" beside the customer.
    std::unique_ptr<TZRpcClientDBQuery> QryDots, QPrintHist;
    std::unique_ptr<TDataSource> DSDots, dsPrintHist;
    TZcxGrid *grPrintableReport = nullptr, *grPrintedReport = nullptr;
    TZcxGridDBTableView *tvPrintableReport = nullptr, *tvPrintedReport = nullptr;
    TZButton *btRipGener = nullptr, *btnDotAdmin = nullptr, *btnNcarAnotherReports = nullptr, *btNyomtat = nullptr,
             *bt_tablet = nullptr;
    // Why "Riport nyomtatás" cannot print the template row, beside the button.
    QLabel *lRipGenerReason = nullptr;
    TZOVLocalProvider *ovLocProv = nullptr;
    TZOVChooser *ZOVChooser1 = nullptr;
    bool m_creatingReports = false;
    // The deal's discount items where the installation uses them.
    QWidget *ts_discount_new = nullptr;
    TfrmVhcDiscountFrame *m_discountFrame = nullptr;
    TfrmVhcAnalytics *m_analyticsFrame = nullptr;
    void buildDiscountItemsFrame();
    void LoadDiscountSection();
    void buildReportControls();
    void buildTabletButton();
    // 1 for the new vehicles' templates, 2 for the used ones'.
    int DotTemplateType() const;
    void pctrlReportMainChange();
    void DSDotsDataChange();
    void btRipGenerClick();
    void btNyomtatClick();
    void btnDotAdminClick();
    void btnNcarAnotherReportsClick();
    void ovLocProvKindChange();
    void bt_tabletClick();

    // The deal's accessories, each fitted through a workshop job: the list with its totals,
    // and buttons by the deal's level and its work orders' states; the used vehicle's
    // series equipment and extras.
    QWidget *ts_accessories = nullptr, *p_accessories = nullptr;
    TZDBGrid *tvAccessories = nullptr, *tvSeries = nullptr, *tvExtras = nullptr;
    TZButton *btnFCJNew = nullptr, *BtnFCJMode = nullptr, *BtnFCJDel = nullptr, *Btn_FCJ_Inv = nullptr,
             *btnOptionsInsert = nullptr, *btnOptionsDelete = nullptr;
    std::unique_ptr<TDataSource> dsAccessories, dsSeries, dsExtras;
    std::unique_ptr<TZRpcClientDBQuery> qrySeries, qryExtras;
    void buildAccessoryPages();
    void RefreshAccessories();
    void LoadAccessoryTotals();
    void SetAccessoryButtons();
    bool AccessoryIsDeletable(bool silent);
    // What every accessory change runs afterwards.
    void AfterAccessoryChange();
    void EditAccessory(bool current, bool priceAndKindOnly);
    void dsAccessoriesDataChange();
    void btnFCJNewClick();
    void BtnFCJModeClick();
    void BtnFCJDelClick();
    void Btn_FCJ_InvClick();
    bool tvAccessoriesKeyDown(QKeyEvent *event);
    void LoadSeries();
    void LoadExtras();
    void LoadOptionLists();
    void pctrlEquipmentsChange();
    void qrySeriesAfterOpen();
    void qryExtrasAfterOpen();
    void btnOptionsInsertClick();
    void btnOptionsDeleteClick();
    // Guards of the series buttons: the right, the state and the own site.
    bool SeriesChangeAllowed();
    // Whether the installation keeps the series and extras code column of the field.
    static bool SeriesCodeColumnUsed(const char *field);

    // Saved search criteria: sets stored per window (158 new vehicles, 157 used or all;
    // 106 the fallback default) and user, one loaded automatically when it is the only
    // default.
    TZButton *btn_feltetelek = nullptr, *b_sscsave = nullptr, *Btn_del = nullptr;
    int SearchCriteriaFormId() const;
    void LoadDefaultSearchCriteria();
    void btn_feltetelekClick();
    void b_sscsaveClick();
    void Btn_delClick();
    void ApplySearchCriteria(Tsscload_frm *load, bool defaultSet);

    // The stock vouchers of the deal's vehicle, where the installation keeps its vehicles
    // in stock through internal vouchers.
    QGroupBox *grpbIN_OUT_INVENTORY = nullptr;
    TZButton *Btn_Into_Inventory = nullptr, *Btn_Into_exp = nullptr;
    void buildStockVoucherButtons(QBoxLayout *row);
    void ShowStockVoucherButtons();
    void Btn_Into_InventoryClick();
    void Btn_Into_expClick();

    // Opening, pages and closing.
    void PrepareOnShow();
    // Takes the pre-contract step off the search and the card.
    void HidePreContractStep();
    // Colours the guarded controls by the right they need (where the installation does so).
    void ColourControlsByRights();
    bool PageControlMainChanging(int currentIndex, int newIndex);
    // A page change by the program asked like a tab click; false when refused.
    bool GoToPage(QWidget *page);
    void PageControlMainChange();
    void SetHelpPage();
    void ReloadDealCard();

    // Alerts on opening and on entering a deal.
    void AlertOverdueHandOvers();
    void WarnOverdueHandOver();
    void AlertImporterDifferences();
    void CheckImporterDifference();

    // Loading.
    void RefreshPriceData();
    void LoadCardFields();
    void LoadHeadFields();
    void SetCardMode();
    // The stock type the vehicle is invoiced with (position 46), set by the invoicing steps.
    int FStockType = 0;
    void SetStockTypeForSale();
    // The "ZIZ / E-mail" tab: the partner's arrival notice requests and the notices.
    QWidget *ts_ziz = nullptr;
    QCheckBox *chk_ziz = nullptr, *chk_mail = nullptr;
    TZButton *btn_ziz = nullptr, *btn_mail = nullptr, *btn_show_ziz = nullptr, *btn_show_mail = nullptr;
    // The contact person when one is chosen, else the buyer.
    int MessagePartner() const;
    void LoadDealMessageRequests();
    void UpdateDealMessageButtons();
    void ToggleDealMessageRequest(QCheckBox *box, int type);
    void SendDealArrivalNotice(int type);
    void ShowDealNotices(int type);
    // Empties the vehicle head when no deal is shown.
    void ClearVehicleHead();
    // The vehicle head stands above the pages of a deal and is put away on the search.
    QWidget *p_basic_data_button = nullptr, *pBasicContainerPanel = nullptr;
    QToolButton *btnPanelBasicDataResize = nullptr, *btnPanelBasicContainerResize = nullptr;
    void ShowBasicDataPanel(bool show);
    void btnPanelBasicDataResizeClick();
    void btnPanelBasicContainerResizeClick();
    void cb_product_date_only_yearClick();
    void UpdateToolsForSelectedDeal();
    void MarkForReload();
    void ShowSearchPage();
    void ShowCardPage();
    void ShowFinancePage();
    void ShowBalancePage();
    void ShowSendToSitePage();
    void ShowRequestFromSitePage();
    void ShowReportsPage();
    // The entry routine of a page other than the search.
    void EnterDealPage(QWidget *page);

    // Which parts of the card may be edited for the deal's state, the card mode and the rights.
    QWidget *p_basic_data = nullptr, *gbPartner = nullptr, *grpbEXPECTED_RELEASE_DATE = nullptr;
    void setFieldsEnabledState();
    // The card's parts that the enabled state opens and closes as one.
    enum class TNcarEnabledPart
    {
        VehicleDataPage,
        FactoryData,
        OtherData,
        Memo,
        FinanceType,
        Locator,
        SuspendedFrames,
        Fleet,
        FleetSales
    };
    QList<QWidget *> EnabledStateParts(TNcarEnabledPart part) const;

    // Change marks.
    void ResetFieldChanges(QChar ch = u' ');
    void MarkFieldChanged(int position);
    bool HasFieldChanges() const;

    // Partners.
    QPlainTextEdit *mCustomer = nullptr;
    void ceCustomerButtonClick();
    void ceCustomerChange();
    // Empties the buyer's memo, contact, end user and driver and a fleet manager's sale.
    void ClearBuyerDependants();
    void ceCustomerExit();
    void ceCustomer_contactButtonClick();
    void ceCustomer_contactChange();
    void ceCustomer_contactExit();
    // The small buttons beside a fixed buyer and contact.
    TZButton *btnCustomer = nullptr, *btnCustomer_contact = nullptr;
    void AdjustCustomerButtons();
    void btnCustomerClick();
    void btnCustomer_contactClick();
    // The buyer's fleet facts: a fleet manager, a company, a fleet discount and its code.
    struct TNcarFleetFacts
    {
        bool fleetManager = false, company = false, fleetDiscount = false;
        QString fleetCode;
    };
    static bool ReadCustomerFleetFacts(int customerId, TNcarFleetFacts &facts);
    // After a new buyer: the fleet-company sale, end user and driver, and the fleet question.
    void CheckCustomerFleet();
    // A fleet manager's deal is a fleet-company sale; another buyer is its own end user and,
    // unless a company, its own driver.
    void ApplyEndUserAndDriverDefaults(const TNcarFleetFacts &facts);
    void chk_fleet_company_salesClick();
    // The fleet sale box clicked (by the user or the fleet question).
    void cbFleetClick();
    // The deal state stored with the shown deal (0 free).
    int StoredDealState() const;

    // Saving.
    void aButtonOKClick();
    void aButtonMegsemClick();
    bool SaveCardChanges();
    bool CheckFleetEndUser();
    bool CheckMediaAdvertising();
    bool CheckMediaRecommendation();
    bool CheckFinancierData();
    bool CheckActionDiscount();
    // The own (dealer) discount within the user's limit, once its prices are marked.
    bool CheckUserMaxDiscount();
    // Leaving the reserved state for `target`: asks, and marks the reservation's deletion.
    bool ConfirmLeaveReserved(int target);
    // The single positions' own steps while the save is built (the reservation deleted,
    // the fleet's cost cover, the prices, the model year); false ends the save.
    bool RunPositionActions();
    // Values the steps give their positions (the model year's key).
    QHash<int, QVariant> m_positionActionValues;
    // "Rendelés módosítás": the deal's order form, the edits saved first.
    TZButton *btnModifyOrder = nullptr;
    void btnModifyOrderClick();
    // "PDP": the importer's personal-data limitation of the deal.
    TZButton *btn_importer_pdp_limitation = nullptr;
    // The importer CRM (Salesforce) record of the card, with the system flag for it.
    TZButton *btnImporterCrmData = nullptr;
    // "Összehasonlítás": the dealer's card against the importer's.
    TZButton *btnImporterDif = nullptr;
    void btn_importer_pdp_limitationClick();
    // "Jármű karton": the deal's vehicle in the vehicle register, the card's edits saved or
    // dropped first; a vehicle changed there reloads the card.
    TZButton *btnVehicleData = nullptr;
    void btnVehicleClick();
    // The sale tab with one of its pages in front.
    void ShowSalePage(QWidget *page);
    bool CheckFactoryStatus();
    bool CheckOrbitNumberUnique();
    bool CheckSalesmanGroups();
    void ceSALESMAN_USRButtonClick();
    void ebVINExit();
    void ebMotorSerialNumberExit();
    void vistaadatClick();
    // The vehicle's current record id, by the deal's vehicle key.
    int GetActCarId();
    // Writes the marked vehicle positions through the vehicle update; false after a
    // refusal (shown).
    bool ExecUpdateCar();

    // The search page's panels and filter tabs (customer, supplier, other, marketing,
    // importer, importer's own and the used-vehicle extras), their markers (image 2 with a
    // filter set, else 1), the date pairs' interval presets by slot, the reset and the
    // criteria each filter sends.
    QWidget *pnlSearchBase = nullptr, *pnlSearchBaseFilters = nullptr, *pnlSearchBaseButtons = nullptr;
    TZPageControl *pctrlSearch = nullptr;
    QWidget *tsSearchByCustomer = nullptr, *tsSearchBySupplier = nullptr, *tsSearchByOthers = nullptr,
            *tsSearchByAction = nullptr, *tsSearchByImporter = nullptr, *tsSearchByImporterOwn = nullptr,
            *tsSearchByOthersFromUcar = nullptr;
    TZButton *btn_hide_search = nullptr;
    TZComboEdit *cmbeBrand_Search = nullptr, *cmbeModel_Search = nullptr, *cmbeModelYear_Search = nullptr,
                *cmbeType_Search = nullptr, *cmbeDesign_Search = nullptr, *cmbeMotortype_Search = nullptr;
    QCheckBox *chkMotortype_SearchBySubString = nullptr;
    TZEdit *eOptions_Search = nullptr, *eColour_Search = nullptr, *eAccessories_Search = nullptr,
           *eMemo_Search = nullptr;
    TZCurrencyEdit *sMinEladar = nullptr, *sMaxEladar = nullptr;
    static constexpr int DatePresetCount = 23;
    int FDatePresets[DatePresetCount] = {};
    int FSearchTabIndex = -1;
    bool FSearchTabsCollapsed = false;
    // A filter control of the tabs by its name.
    template <class T> T *SearchFilter(const char *name) const { return m_searchFilters.find<T *>(name); }
    // Any control of the window by its name, from the same table.
    template <class T> T *Named(const char *name) const { return m_searchFilters.find<T *>(name); }
    // The search reads every filter by name at every run, a deal's load a hundred fields:
    // one table of the window's names for all of them.
    TZChildNames m_searchFilters{this};
    int SearchTabImageIndex(QWidget *tab) const;
    bool SearchTabFilterSet(int tab) const;
    void setSearchImageIndexCustomer();
    void setSearchImageIndexSupplier();
    void setSearchImageIndexOthers();
    void setSearchImageIndexAction();
    void setSearchImageIndexImporter();
    void setSearchImageIndexImporterOwn();
    void setSearchImageIndexOthersFromUcar();
    void ResetSearchFilters();
    // Applies the slot's stored preset to its date pair (-1 leaves the dates).
    void ApplyDatePreset(int slot);
    void PutSearchCriteria(qiro::NamedValueDocument &criteria) const;
    // The set filters in words, in the order they are sent: the subtitle of the printed,
    // exported and analysed result.
    QString SearchCriteriaSummary() const;
    void rgSearchNCARClick();
    void btn_hide_searchClick();
    void pctrlSearchMouseDown(int index);
    void FillSearchSiteList();
    // The sites the site filter offers: the user's own where deal cards are opened only
    // from those (enable_vehicle_cards_only_from_allowed_sites), else every site.
    TDataSource *FSiteListSource = nullptr;
    // The filter groups shown by the settings and the interfaces in use.
    void PrepareSearchTabs();
    void OpenSearchLists();
    // The GO order states (the GO interface's list), owned by the window, read once.
    TDataSource *GetDaimlerGoStatusDS();
    // The marker (and the date-pair states) of one filter tab, by its index.
    void refreshSearchMarker(int tab);
    // The brand text the vehicle look-ups narrow by.
    QString SearchBrandText() const;
    // A marketing action's models, types, designs, engines and model years.
    void ApplyActionVehicleScope(int actionId);

    // The result views (table, card, pivot and its chart) and the view button.
    static constexpr int ResultViewCount = 4;
    QStackedWidget *pctrlSearchGrids = nullptr;
    QWidget *CardGrid = nullptr, *tsPivotView = nullptr, *tsPivotChartView = nullptr;
    TZcxGridDBCardView *CardView = nullptr;
    TZcxDBPivotGrid *PivotGrid = nullptr;
    TZPivotChartView *PivotChartView = nullptr;
    QComboBox *cbSourceData = nullptr, *cbSourceForCategorites = nullptr;
    TZButton *btnSetViewType = nullptr, *btnPivotCustomizationSetVisible = nullptr;
    void SetActiveResultView(int view);
    int ActiveResultView() const;
    void btnSetViewTypeClick();
    void FocusResultView();

    // The result fields: the chosen captions (hidden list), the field dialog and its
    // button; the export of the result to a file; the used-vehicle intake and price entry.
    QListWidget *lboxFields = nullptr;
    TZDualListDialog *dlistdiagFields = nullptr;
    TZButton *btnDefineFields = nullptr, *btnNew = nullptr, *btnPurchase = nullptr;
    TZEdit *e_export_filename = nullptr, *deExportFileDir = nullptr;
    QLabel *lbExportFileDir = nullptr;
    // The criteria of the last search in words, for what prints or exports its result.
    QString SearchCriteriaText;
    QStringList ChosenSearchFields() const;
    void SetChosenSearchFields(const QStringList &captions);
    void InitSearchFieldLists();
    void RebuildSearchColumns();
    void btnDefineFieldsClick();
    void btnNewClick();
    void btnPurchaseClick();
    // The export keys of the request; false (nothing sent) for a file name with a folder.
    bool PutExportRequest(qiro::NamedValueDocument &criteria);

    // The selected search row's key ("" without a row).
    QString SelectedBasicDataId() const;
    QString SelectedText(const char *field) const;

    // The status commands of the search page and the release page: suspend and resume,
    // delete (with a reason) and undelete, copy as a new order, close and reopen, hand
    // over to another dealer and take back.
    TZButton *btnSuspend = nullptr, *btnDelete = nullptr, *btnCopyAsNew = nullptr;
    void UpdateStatusButtonCaptions();
    void btnSuspendClick();
    void btnDeleteClick();
    void btnCopyAsNewClick();
    void btnClosingClick();
    void btnSendToOtherDealerClick();
    bool CheckClosingRequiredFields();
    void WriteDealDeleteReason(const QString &reason);
    // The state set by the server; a refusal is shown and gives false.
    bool UpdateDealCustomerStatus(int state, const QString &dealKey);
    // A used vehicle's sale contract and acceptance certificate from their templates.
    TZButton *BtnSzerzodes = nullptr, *btn_ucar_acceptance_certificate = nullptr;
    void BtnSzerzodesClick();
    void btn_ucar_acceptance_certificateClick();

    // The functions menu of the search page and the selected-deal loop its bulk items share.
    TZButton *btnFunctions = nullptr;
    QMenu *pmnFunctions = nullptr;
    QAction *miFunctionsBid = nullptr, *miFunctionsSync = nullptr, *miFunctionsVehicleGroupLink = nullptr,
            *miFunctionsAnalytics = nullptr;
    void buildFunctionsMenu();
    void UpdateFunctionsMenu();
    // The field's text of each selected deal row, in the selection's order.
    QStringList SelectedDealValues(const char *field);
    void ResetSearchSelection();
    void miFunctionsBidClick();
    void miFunctionsCopyOrderClick();
    void miFunctionsSyncClick();
    void miFunctionsVehicleGroupLinkClick();
    void miFunctionsDeleteExpiredReservingClick();
    void miFunctionsAnalyticsClick();
    void miFunctionsFinancingPaymentOrderClick();
    // The hand-over approval number of the importer's page, chosen from the register.
    void connectReleaseApprovalLookup();
    // The storage locator's two copies and the deal's project.
    void connectLocatorAndProjectLookups();
    void cmbeReleaseApprovalNoButtonClick(TZComboEdit *edit);
    // The price and field changes of the selected deals; the clicked item's data is its tag.
    struct TBulkDeal
    {
        QString key, order, site;
        int state = 0;
    };
    QList<TBulkDeal> SelectedBulkDeals();
    QVariantMap BulkResultLine(const TBulkDeal &deal, const QString &task, const QString &errors,
                               const QString &before, const QString &after) const;
    QString BulkSiteAndStatusErrors(const TBulkDeal &deal, bool statusFits, bool siteChecked) const;
    template <typename Step>
    void RunBulkDeals(const QList<TBulkDeal> &deals, const QString &task, Step step);
    void FinishBulkRun(const QVariantList &lines);
    // The search run again after a bulk change, the given deal focused again.
    void SearchAgainAfterBulkRun(const QString &focused);
    bool AskBulkNumber(const QString &prompt, const QStringList &valid, int &number);
    // A new discount item on the deal through the discount frame; its gross value.
    bool AddBulkDiscountItem(const QString &key, QString &value);
    void buildBulkPriceMenus(QMenu *multi);
    QMenu *addBulkFieldItems(QMenu *parent, const char *name, const char *caption, std::initializer_list<int> tags);
    void miFunctionsRecalculateNcarPrices(QAction *sender);
    void miFunctionsModifyConfigurationEvent(QAction *sender);
    // The configurator sessions of the deal under the cursor.
    TZButton *btnGoFunctions = nullptr, *btn_SearchSimilar = nullptr;
    void btn_SearchSimilarClick();
    void buildGoFunctionsButton();
    QVariant GoDocument() const;
    void btnGoFunctionsClick(QAction *item);

    // Claims made from the card's values: the three commissions, the fleet and the action.
    TZButton *btnClaimFinance = nullptr, *btnClaimInsuranceThirdParty = nullptr, *btnClaimInsuranceCasco = nullptr,
             *btnClaimFleet = nullptr, *btnClaimAction = nullptr;
    void buildClaimButtons();
    void SyncCommissionClaim(int partnerId, const QString &partnerName, bool noCreate, double amount,
                             const QString &claimTypeCode);
    void btnClaimFinanceClick();
    void btnClaimInsuranceThirdPartyClick();
    void btnClaimInsuranceCascoClick();
    void btnClaimFleetClick();
    void btnClaimActionClick();

    // --- Interim routines of the card's second share (search request, data sets, lock) ---
    void RunSearch();
    void btn_searchClick();
    void LoadDealDataSets();
    bool LockSelectedDeal();
    void UnlockSelectedDeal();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCurrencyLabels();
    bool CurrencyLabelClicked(QObject *watched);
    bool ConvertDealAmount(double amount, const qiro::vhc::TNcarCurrency &from, const qiro::vhc::TNcarCurrency &to,
                           bool quiet, double &converted);
    qiro::vhc::TNcarConvert DealConverter(bool quiet);
    qiro::vhc::TNcarCurrency DealCurrency(const char *id, const char *rate, const char *decimals) const;
    void buildSearchPage();
    void buildSearchTabs(QWidget *parent, QVBoxLayout *page);
    void buildResultViews(QVBoxLayout *page, const QList<QPair<QString, QString>> &fields);
    void buildFieldControls(QWidget *parent, QGridLayout *filters, int row);
    bool m_viewAvailable[ResultViewCount] = {true, false, false, false};
    void connectSearchTabs();
    void setSearchTabImage(int tab, bool set);
    void setDateKindPairState(int slot, bool anyKind, const char *nullName);
    bool m_resettingFilters = false, m_searchLookupRunning = false, m_refreshingMarker = false;
    // The ordering, salesman and reserving users' lists, each by its role.
    std::vector<std::unique_ptr<TZRpcClientDBQuery>> m_userListQueries;
    std::vector<std::unique_ptr<TDataSource>> m_userListSources;
    std::unique_ptr<TZRpcClientDBDataset> m_goStatus;
    std::unique_ptr<TDataSource> m_goStatusSource;
    void buildCardPage();
    void buildMainPages();
    void buildOtherSiteWarning();
    void buildListNavigation();
    void buildLaterFrameTabs();
    // The frames of the later tabs, made once on the data sheets' first showing or the
    // first deal loaded.
    void ensureLaterFrames();
    bool m_laterFramesBuilt = false;
    // The partner edits' automatic search and the VIN's length by the settings.
    void PrepareEditorsOnCreate();
    QWidget *m_testDriveFrame = nullptr;
    QList<QWidget *> OtherSiteBlinking() const;
    void ApplyToolSet();
    // The page's right, asked with its message; true when the page may be shown.
    bool MainPageAllowed(QWidget *page);
    // A page other than the card reads the deal afresh and sets what may be edited.
    void RefreshDealForPage();
    // The card's pages and order controls that follow the shown deal's brand and kind.
    void AdjustCardPagesForDeal();
    void PrepareSiteMovePage(TZEdit *confirmation, const QString &usedRight, const QString &newRight);
    QWidget *m_financeFrame = nullptr;
    void buildSalePages(QWidget *parent);
    void buildPurchaseAndAccountingPages();
    // The used sale's currency and rate, asked in a dialog; the prices follow.
    void btnModifySellCurrencyClick();
    void btnJutalekDetailClick();
    void buildFollowUpPages();
    void buildSideLists();
    // The data tabs' page change started by the user: its preparation marks nothing.
    bool m_dataTabChanging = false;
    // The deal the small lists were read for: another deal reads them afresh.
    QString m_sideListsDeal;
    void connectChangeHandlers();
    void connectLookups();
    void connectHandOverSteps();
    void connectFinancing();
    void connectFieldRules();
    void connectSaleKindAndDirection();
    void buildZizPage();
    void buildPageArrows();
    void buildCustomerButtons();
    bool m_zizChanging = false;
    // A date shown twice being copied into its twin: the twin marks its own position and
    // keeps its box in step, but does not copy back.
    bool m_copyingTwin = false;
    bool m_proposingDirection = false;
    // Shows the refusal and the stored financier again when the financier may not change.
    bool FinancierChangeRefused();
    // The sales type: a change the order's modification level forbids is refused and undone.
    void rgrpSALES_TYPEClick();
    int m_salesTypeOption = 0;
    // The value a marked order position writes, from its control.
    QVariant positionValue(int position) const;
    // The value of a position written from one control, by its row of the source table.
    QVariant sourceValue(int position) const;
    // The value a vehicle position sends to the vehicle update.
    QVariant vehicleSourceValue(int position) const;
    bool closeQuery();
    // A media box against the number of its links (site modes '0' and '1' only).
    bool CheckMediaLinks(QCheckBox *box, int links, int missingId, const char *missing, int boxId,
                         const char *boxText);

    std::unique_ptr<TRecordLock> m_dealLock;
    bool m_shown = false, m_closing = false;
    // A partner chooser is open: leaving its edit for it opens no second one.
    bool m_choosingPartner = false;
    // The loader shows the rate of the day for a daily rate: the used page keeps its 0.
    bool m_showingDailyRate = false;
};

// A deal card look-up combo's list, filled once from rows of ID and DESCRIPTION (an empty
// first item of key -1), and its item chosen by key (none for null or an unknown key).
void NcarFillLookup(QComboBox *combo, const QString &sql, const QList<QPair<QString, QVariant>> &params = {});
void NcarSetLookupKey(QComboBox *combo, const QVariant &key);

// The card as a register, its search starting at the order number or the vehicle group;
// true when it closed with OK.
bool OpenNcarDealCard(QWidget *owner, const QString &ownOrderNumber, int unused, int vehicleGroupId,
                      bool applySavedFilters, const QString &kind);
// The card on one own order number, the search run at once and the card or finance page
// shown (page 1 or 2); true when it closed with OK.
bool ShowNcarDealCard(QWidget *owner, const QString &ownOrderNumber, int openPage, int dealState, bool noAlerts,
                      bool applySavedFilters, const QString &kind);
// The deals of a kind; with a project the project's deals, the search run at once.
bool ShowNcarDealList(QWidget *owner, const QString &kind, const QString &projectGuid);
