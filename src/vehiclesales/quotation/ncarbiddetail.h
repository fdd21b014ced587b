#pragma once
// The vehicle quotation ("Árajánlat"): one offer of a vehicle configuration with its prices
// to one customer, kept in a vehicle order row of its own (copied from the deal or the
// quotation it was made from) and headed by its ncar_bid row. The window shows it read-only
// or edits it; a draft it made and never numbered is removed when it closes.

#include "base/decimal.h"
#include "controls/zform.h"
#include "vehiclesales/core/ncarchanges.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

#include <memory>

class TfrmVhcClaimFrame;
class TfrmVhcDiscountFrame;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QRadioButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;
class TDataSource;
class TZComboEdit;
class TZCurrencyEdit;
class TZDBGrid;
class TZDBLookupComboBox;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZRpcClientDBStoredProc;
struct TNcarBidDetail;

class TfrmNcarBidDetail : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmNcarBidDetail(QWidget *owner);
    ~TfrmNcarBidDetail() override;

    // The quotation's own vehicle order row; every query of the window is restricted to it.
    QString FBasicDataId;
    // 1 realised into a new vehicle order, 2 on an existing one, 3 plain.
    int FBidType = 0;
    int FCustomerId = 0, FContactId = 0;
    bool FEditMode = false;
    QString FOwnOrderNumber, FOrigBasicDataId;
    int FExistingOrderAnswer = 0;
    QString FPrefixValue;
    bool FFromDealCard = false, FKeepDraft = false, FLoading = false, FNewVehicle = true;
    QString FOrigBidId;
    // The link ids of the rows a media delete takes, in the order collected.
    QStringList FSelectedAdvertising, FSelectedRecommendations;

    // --- The datasets ---
    void OpenBidData();
    void OpenSeries();
    void OpenExtras();
    void OpenColor();
    void OpenCarpet();
    void OpenAccessories();
    void ReloadAllData();
    // The test drives of the quotation's vehicle order for its customer.
    void LoadTestDriveFrame();
    // The trade-ins of the quotation's vehicle order.
    void LoadCompensationFrame();
    // --- The server calls ---
    // A copy of the quotation on a new vehicle order row, made the window's; false (and
    // nothing changed) when the server gave no new row.
    bool InsertBidCopy();
    // The header and main prices written; the quotation's number shown, edit mode ends.
    bool SaveBidHeader();
    void SaveBidStatus();
    // A quotation past its expiry while still open turns "not realised" on opening.
    void CheckBidExpiry();
    // A quotation on a stock vehicle no longer free can be neither sold nor copied.
    void CheckVehicleStillFree();
    // The controls from the quotation's rows. A refresh (after a change made on the server)
    // keeps the customer, number, make, expiry and status the user may have changed.
    void ShowBid(bool refreshOnly = false);
    // The changed fields of this window: marking one enables OK, a save clears them.
    qiro::vhc::TNcarChangeFlags ChangeFlags;
    void MarkChanged(int position);
    // Writes the marked columns of the quotation's vehicle order row in one bound update;
    // true at once when nothing is marked.
    bool SaveChangedFields();
    // Every position set to ch; OK follows whether anything is marked.
    void ResetChangeFlags(QChar ch);
    // The panel behind OK and Exit: a double click marks every field, a press logs the
    // marked positions.
    void pButtonOkCancelDblClick();
    void pButtonOkCancelMouseDown();
    // The edit state by edit mode, kind and status: the panels editable only in edit mode,
    // the vehicle type and list prices only on a plain quotation, sale and withdrawal only
    // for an open one.
    void ApplyEditState();
    // The amount edits in the session's currency decimals, the discount percents in 2.
    void SetupNumberFormats();
    // Everything read again and shown, a new quotation open and without discounts.
    void InitDetail();
    // Colour and upholstery as one combination where the installation chooses them so.
    void ApplyColorTrimCombination();

    // --- Prices and the customer's account ---
    // The price edits from the server's price functions (the price group, the discounts
    // and the purchase data).
    void LoadPriceControls();
    // The option sums of one option query; 0 when it is closed.
    double SumOptionPurchaseNet(TZRpcClientDBQuery *query);
    double SumOptionPurchaseGross(TZRpcClientDBQuery *query);
    double SumOptionListNet(TZRpcClientDBQuery *query);
    double SumOptionListGross(TZRpcClientDBQuery *query);
    // The price chain from the list and purchase prices, options, discounts, accessories
    // and the registration tax; true when the discounted gross list price is above 0.
    // The VAT percent of the sale: the quotation's own, else the new vehicle's default.
    qiro::Decimal SellVatPercent();
    bool CalcPrices();
    // The total with the registration tax converted into the sell currency; a missing rate
    // gives 0 and a red "???" (told unless silent).
    void CalcSellPriceFull(bool silent);
    bool ConvertRegTaxToSellCurrency(bool silent, double amount, double &converted);
    void ShowCurrencyLabels();
    void ApplyPriceDecimals();
    void btnREG_VAT_PRICE_CALCClick();
    void CalcAccountingTotals();
    void LoadAccountingControls();
    void OpenAccountingPrices();
    void ApplyAccountingPrices();
    void RefreshAccountingFromServer();
    // After the extras changed: the discount items recalculated by the server when the
    // full list price differs from the one it last gave.
    void RecalcDiscountsIfListPriceChanged();
    void btnACCOUNTING_DISCOUNTSClick();
    void btnACCOUNTING_EXTRASClick();
    void btnACCOUNTING_ACCESSORIESClick();
    void btnVEHICLE_PROPERTY_TAX_AMOUNTClick();

    // --- Discounts, marketing action and fleet sale ---
    // One of the twelve discount fields changed: the others follow by the chosen method,
    // the prices are worked out again and a discount eating the price is told.
    void BR_DiscountChangeEvent(TZCurrencyEdit *sender);
    void NE_DiscountChangeEvent(TZCurrencyEdit *sender);
    void LoadDiscountControls();
    void SaveDiscountPrices();
    void cbActionClick();
    void ceACTIONButtonClick();
    void ceACTIONChange();
    void ceACTIONExit();
    void cbFleetClick();
    void eFleetCodeChange();
    void EnableActionDiscountFields(bool on);
    void EnableFleetDiscountFields(bool on);
    void LoadFleetCode();

    // --- Financing ---
    void LoadFinancingControls();
    void rgrpSALES_TYPEClick();
    // The financier chosen; refused while a total price is 0.
    void cmbeFINANCIERButtonClick();
    void cmbeFINANCIERChange();
    void cmbeFINANCIER_CONTACTButtonClick();
    void ClearFinancing();
    void EnableFinancingFields(bool on);
    // The checks before saving, in order: customer, status, expiry, the financier and the
    // credit of a financed sale, an action discount without its action.
    bool ValidateBid();

    // --- Fleet-sale parties ---
    void LoadFleetSaleControls();
    bool CustomerIsFleetManager();
    // Ticking always counts; unticking is refused for a fleet manager's sale.
    void chk_fleet_company_salesClick(bool byUser);

    // --- Sale direction ---
    void LoadSaleDirection();
    // After a new customer: the direction the partner's data give, when it differs, asked.
    void SuggestExportType();
    // The direction changed: checked against the partner, confirmed, the changes saved and
    // the server's prices read again; any refusal puts the old direction back.
    void dblcmbExportTypeKeyValueChanged();

    // --- Media ---
    void LoadMediaControls();
    bool CheckMediaLists();

    // --- Insurance ---
    void LoadInsuranceControls();

    // What a change mark writes: the value the page's control holds now.
    void BindChangeValue(int position, std::function<QVariant()> value);
    // Saving: customer, status and expiry required, then the header.
    void btnOKClick();
    // "Módosít újként": a read-only quotation copied to a new draft to edit; an editable one
    // is saved.
    void btn_edit_as_newClick();
    // The page arrows: one page back or forward, wrapping round and skipping hidden tabs.
    void imgSalesPrevClick();
    void imgSalesNextClick();
    // The customer chosen for the typed text; a changed customer is marked.
    void ceCustomerButtonClick();
    // The customer's contact; with contact types in use only the customer's own, linked to
    // the customer when they were not.
    void ceCustomer_contactButtonClick();
    // "Elállás": the quotation withdrawn with a reason, turning "not realised".
    void btnCancellationClick();
    // "Nyomtat": the quotation from its office template, saved first.
    void btnPrintClick();
    // "Értékesítés": a new vehicle order realised from the quotation, or the quotation
    // attached to its order; the deal card follows.
    void btnContractClick();
    bool RealiseBid();
    bool AttachBidToOrder();
    void btnVistaClick();
    // The customer (or its contact) sent to the user's sales tablet.
    void bt_tabletClick();
    void btnMemoNotEmptyClick();
    void timerMemoNotEmptyTimer();
    // The reminder blinks while the memo holds text.
    void ShowMemoReminder();
    // Asked before the equipment of a quotation tied to an order changes: modify the order,
    // or detach the quotation from it; false when neither.
    bool ConfirmExistingOrderChange();
    // What is unsaved is saved before a print or a sale.
    void SaveUnsavedWork();

    void cmbeColorButtonClick();
    void cmbeCarpetButtonClick();
    void ShowColorCarpetTexts();
    // The option as an extra of the order, unless the series already holds it by name.
    void AddMandatoryExtra(int optionId);
    void btnExtrasInsertClick();
    void btnExtrasDeleteClick();
    void btnFCJNewClick();
    void BtnFCJModeClick();
    void BtnFCJDelClick();
    void RefreshAccessoriesPrice();

    QTabWidget *pcMain;
    QGroupBox *p_basic_data, *gbCustomer, *grpbBidExpiry, *grpbBidCancellation, *grpbExportType;
    QWidget *pBasicContainerPanel;
    QLineEdit *ebVIN, *ebMotorSerialNumber, *ebFactoryOrderNumber, *ebLicPlateNumber;
    // The chosen customer's data and the button of its history.
    QPlainTextEdit *mCustomer;
    QPushButton *ZSpb_cusevents;
    void ZSpb_cuseventsClick();
    QWidget *ts_series, *ts_extras, *ts_accessories, *ts_memo, *ts_discount, *ts_financial, *ts_accounting;
    QWidget *p_extras_button, *p_accessories_button;
    // The test drives and the trade-in, each where the installation keeps them.
    QWidget *ts_vhc_test_drive, *p_vhc_test_drive, *ts_vhc_compensation, *p_vhc_compensation;
    QWidget *FTestDriveFrame = nullptr;
    QWidget *FCompensationFrame = nullptr;
    // The discount items (instead of the discount page), the vehicle claims and the vehicle
    // costs, each where the installation keeps them.
    QWidget *ts_discount_new, *p_vhc_discount, *ts_vhc_claim, *p_vhc_claim, *ts_vhc_cost, *p_vhc_cost;
    TfrmVhcClaimFrame *FClaimFrame = nullptr, *FCostFrame = nullptr;
    // The claims and costs of the quotation's vehicle, on the page shown.
    void LoadClaimFrames();
    TfrmVhcDiscountFrame *FDiscountFrame = nullptr;
    // The discount items of the quotation's vehicle order, priced from its list price.
    void LoadDiscountFrame();
    // Before an item is written: the pending edits first (when asked), and the quotation
    // counts as changed. After one: the quotation read again, and the items where asked.
    void BeforeItemsChange(bool saveFirst);
    void AfterItemsChange(bool reloadAll, bool reloadDiscounts);
    QGroupBox *p_sale;
    QWidget *ts_financing, *pFIN_MARGIN, *ts_insurance, *ts_media;
    QPlainTextEdit *mMEDIA_OTHERS_MEMO;
    QButtonGroup *rgrpSALES_TYPE;
    TZComboEdit *cmbeFINANCIER, *cmbeFINANCIER_CONTACT;
    TZCurrencyEdit *cueFIN_CREDIT_AMOUNT, *cueFIN_SELF_SOURCE_PERCENT, *cueFIN_SELF_SOURCE_AMOUNT,
        *cueFIN_AMOUNT_PER_MONTH, *cueFIN_DURATION, *cueFIN_COMMISSION_PERCENT, *cueFIN_COMMISSION_AMOUNT;
    TZDBLookupComboBox *dblcmbFIN_CURRENCY;
    QCheckBox *cbFIN_MARGIN_ENABLED;
    QPlainTextEdit *mFIN_MEMO;
    QCheckBox *chk_fleet_company_sales;
    QComboBox *dblcmbExportType;
    TZComboEdit *cmbe_end_user_customer, *cmbe_driver_customer;
    QRadioButton *rbDiscountCalculationOriginal, *rbDiscountCalculationModified, *rbDiscountCalculationFixValue,
        *rbDiscountCalculationFixPercent;
    QCheckBox *cbAction, *cbFleet;
    TZComboEdit *ceACTION;
    QLineEdit *eFleetCode;
    QPlainTextEdit *mMemo;
    QLineEdit *ceBidNum, *ebOwnOrderNumber;
    TZComboEdit *cmbeVHC_CANCELLATION_REASON;
    TZComboEdit *ceCustomer, *ceCustomer_contact, *cmbeBrand, *cmbeModel, *cmbeModelYear, *cmbeType, *cmbeDesign, *cmbeMotorType,
        *cmbeGear, *cmbeDrive;
    TZDBLookupComboBox *dblcmbBID_STATUS;
    TZDateEdit *deBID_EXPIRY;
    TZCurrencyEdit *ceLIST_PRICE_BASE_NE, *ceLIST_PRICE_BASE_BR, *ceLIST_PRICE_FULL_NE, *ceLIST_PRICE_FULL_BR,
        *cePURCHASE_PRICE_BASE_NE, *cePURCHASE_PRICE_BASE_BR, *cePURCHASE_PRICE_FULL_NE, *cePURCHASE_PRICE_FULL_BR,
        *ceREG_VAT_PRICE_NE, *ceREG_VAT_PRICE_BR;
    TZCurrencyEdit *ceOPTIONS_LIST_PRICE_NE, *ceOPTIONS_LIST_PRICE_BR, *ceDISCOUNT_PRICE_FULL_NE,
        *ceDISCOUNT_PRICE_FULL_BR, *ceSELL_PRICE_BASE_NE, *ceSELL_PRICE_BASE_BR, *ceACCESSORIES_PRICE_FULL_NE,
        *ceACCESSORIES_PRICE_FULL_BR, *ceSELL_PRICE_FULL_NE, *ceSELL_PRICE_FULL_BR;
    TZCurrencyEdit *ceDISCOUNT_PRICE_BASE_NE, *ceDISCOUNT_PRICE_BASE_BR, *ceDISCOUNT_PERCENTAGE_DEALER_NE,
        *ceDISCOUNT_PERCENTAGE_DEALER_BR, *ceDISCOUNT_PRICE_DEALER_NE, *ceDISCOUNT_PRICE_DEALER_BR,
        *ceDISCOUNT_PERCENTAGE_ACTION_NE, *ceDISCOUNT_PERCENTAGE_ACTION_BR, *ceDISCOUNT_PRICE_ACTION_NE,
        *ceDISCOUNT_PRICE_ACTION_BR, *ceDISCOUNT_PERCENTAGE_FLEET_NE, *ceDISCOUNT_PERCENTAGE_FLEET_BR,
        *ceDISCOUNT_PRICE_FLEET_NE, *ceDISCOUNT_PRICE_FLEET_BR, *ceDiscountPrice_NE_Full, *ceDiscountPrice_BR_Full,
        *ceLIST_PRICE_FULL_WITH_DISCOUNT_NE, *ceLIST_PRICE_FULL_WITH_DISCOUNT_BR;
    TZCurrencyEdit *ceOPTIONS_PURCHASE_PRICE_NE, *ceOPTIONS_PURCHASE_PRICE_BR, *cePURCHASE_PRICE_FULL_WITH_REG_NE,
        *cePURCHASE_PRICE_FULL_WITH_REG_BR, *cePURCHASE_SUPPLIER_PRICE_NE, *cePURCHASE_SUPPLIER_PRICE_BR,
        *cePROFIT_PRICE_NE, *cePROFIT_SUPPLIER_PRICE_NE;
    TZCurrencyEdit *cueACCOUNTING_SELL_PRICE_FULL, *cueACCOUNTING_FIN_CREDIT_AMOUNT,
        *cueACCOUNTING_ACCESSORIES_PRICE_EXCLUDED, *cueACCOUNTING_DEPOSIT_PRICE_FULL,
        *cueACCOUNTING_INS_TPI_AMOUNT_INITIAL, *cueACCOUNTING_INS_CASCO_AMOUNT_INITIAL,
        *cueACCOUNTING_VHC_COMPENSATION_AGREED_PRICE, *cueACCOUNTING_VHC_COMPENSATION_CREDIT_PRICE_FULL,
        *cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT, *cueACCOUNTING_CUS_AC_PAYMENT_VOUCHER_AMOUNT,
        *cueACCOUNTING_CUS_AC_OTHER_INCOMINGS_AMOUNT, *cueACCOUNTING_CUS_AC_OTHER_OUTGOINGS_AMOUNT,
        *cueVEHICLE_PROPERTY_TAX_AMOUNT, *cueACCOUNTING_VHC_DISCOUNT_PRICE_FULL,
        *cueACCOUNTING_VHC_COMPENSATION_DISCOUNT_PRICE_FULL, *cueACCOUNTING_ACCESSORIES_DISCOUNT_PRICE_FULL,
        *cueACCOUNTING_DISCOUNT_PRICE_FULL, *cueACCOUNTING_SUM_PAYABLE_AMOUNT;
    QLabel *lbLIST_PRICE_BASE_CURRENCY, *lbOPTIONS_LIST_PRICE_CURRENCY, *lbLIST_PRICE_FULL_CURRENCY,
        *lbDISCOUNT_PRICE_FULL_CURRENCY, *lbSELL_PRICE_BASE_CURRENCY, *lbACCESSORIES_PRICE_FULL_CURRENCY,
        *lbREG_VAT_PRICE_CURRENCY, *lbSELL_PRICE_FULL_CURRENCY;
    QLabel *lbPURCHASE_PRICE_BASE_CURRECNCY, *lbOPTIONS_PURCHASE_PRICE_CURRECNCY, *lbPURCHASE_PRICE_FULL_CURRECNCY,
        *lbPURCHASE_PRICE_FULL_WITH_REG_CURRECNCY, *lbPURCHASE_SUPPLIER_PRICE_CURRECNCY, *lbPROFIT_PRICE,
        *lbPROFIT_PRICE_CURRENCY, *lbPROFIT_SUPPLIER_PRICE, *lbPROFIT_SUPPLIER_PRICE_CURRENCY;
    QPushButton *btnREG_VAT_PRICE_CALC, *btnACCOUNTING_EXTRAS, *btnACCOUNTING_ACCESSORIES, *btnACCOUNTING_DISCOUNTS,
        *btnVEHICLE_PROPERTY_TAX_AMOUNT;
    TZDBGrid *tvSeries, *tvExtras, *tvAccessories;
    QPushButton *imgSalesPrev, *imgSalesNext;
    QWidget *pButtonOkCancel;
    QPushButton *btnOK, *btnClose, *btnContract, *btnCancellation, *btn_edit_as_new;
    QPushButton *btnPrint, *btnVista, *bt_tablet, *btnMemoNotEmpty;
    QTimer *timerMemoNotEmpty;
    TZComboEdit *cmbeColor, *cmbeCarpet;
    QPushButton *btnExtrasInsert, *btnExtrasDelete, *btnFCJNew, *BtnFCJMode, *BtnFCJDel;

    std::unique_ptr<TZRpcClientDBQuery> qryData, qryDataPrices, qrySeries, qryExtras, qryColor, qryCarpet,
        qryAccessories, qryBlank;
    std::unique_ptr<TDataSource> dsSeries, dsExtras, dsAccessories;
    std::unique_ptr<TZRpcClientDBStoredProc> sp;

    // Whether the draft shown is this window's (a copy it made, or the new quotation it was
    // opened for): only such a draft is removed at close.
    bool FOwnDraft = false;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    TZRpcClientDBStoredProc &proc(const QString &name);
    void bindTypeChoosers();
    void bindOptionHints();
    // The columns, editors and buttons the installation's settings switch on.
    void applyInstallationSwitches();
    void chooseColourOrCarpet(bool colour);
    void afterExtrasChanged();
    void editAccessory(bool current);
    void afterAccessoriesChanged();
    void buildPricePages();
    void buildDiscountGroups();
    void discountChanged(bool gross, TZCurrencyEdit *sender);
    void buildFinancingPage();
    void financingChanged(int field);
    struct TMediaList;
    void buildMediaPage();
    void reloadMediaList(TMediaList &list);
    void enableMediaButtons();
    bool mediaGridKey(QObject *watched, QEvent *event);
    bool mediaHasKey(TMediaList &list, int key);
    void mediaBoxClick(TMediaList &list);
    void mediaAddClick(TMediaList &list);
    void mediaDeleteClick(TMediaList &list);
    std::vector<QCheckBox *> m_mediaBoxes;
    std::vector<std::shared_ptr<TMediaList>> m_mediaLists;
    struct TInsuranceGroup;
    void buildInsurancePage();
    void buildFleetSaleGroup(QWidget *page);
    void buildFramePages();
    void buildSaleDirection(QGridLayout *grid, int row);
    // A partner chooser whose choice (of the partner kind, 0 any) is saved under the mark;
    // party checks: the partner's kind warnings and data-protection declaration.
    void bindPartnerChooser(TZComboEdit *edit, int flag, int custypeCode, bool partyChecks = false);
    void insuranceChanged(TInsuranceGroup &group, int field);
    std::vector<std::shared_ptr<TInsuranceGroup>> m_insuranceGroups;
    std::vector<std::pair<TZDBLookupComboBox *, QString>> m_insuranceLookups;
    std::vector<std::pair<QLineEdit *, QString>> m_insuranceTexts;
    std::vector<std::pair<TZCurrencyEdit *, QString>> m_insuranceAmounts;
    QHash<int, std::function<QVariant()>> m_changeValues;
    bool m_shown = false;
};

// Opens the quotation modally; request.bidNumber holds its number at close (empty when it
// was never numbered). False when the window could not be opened.
bool OpenNcarBidDetail(TNcarBidDetail &request);
// The quotation of an id (ncar_bid.bid_id), read-only.
void ShowNcarBidById(QWidget *owner, const QString &bidId);
// Fills the quotation slots and the opener other areas call.
void RegisterNcarBidDetail();
