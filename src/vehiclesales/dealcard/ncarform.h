#pragma once
// The vehicle deal card (TfrmNcar, "Új jármű karbantartás"): the deal search, the card of
// the chosen deal under its edit lock, the change marks and the save. One window exists
// at a time; both open routines show it modally and free it when it closes.

#include "controls/zform.h"
#include "vehiclesales/core/ncarchanges.h"
#include "vehiclesales/core/ncarrowcolours.h"

#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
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
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;
class QComboBox;
class QWidget;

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
    bool FChangesDiscarded = false, FReloadDeal = false, FResearchOnReturn = false, FNoSearchRow = true;
    bool FVinRejected = false, FDealLocked = false;
    int FOpenPage = 0;
    QChar FCardMode = u'0';
    int CanModify = 0;
    qiro::vhc::TNcarChangeFlags FieldChangeFlags;

    // Main pages.
    TZPageControl *PageControlMain = nullptr;
    QWidget *PageCarSearch = nullptr, *PageCarSale = nullptr;

    // Search page.
    TZEdit *eOwnOrderNumber_Search = nullptr, *eCustomer_Search = nullptr, *eVinNumber_Search = nullptr,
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
    TZComboEdit *ceCustomer = nullptr, *ceCustomer_contact = nullptr, *ceSALESMAN_USR = nullptr,
                *cmbeADMINISTRATOR_USR = nullptr;
    QComboBox *dblcmbCustomerStatus = nullptr, *dblcmbFactoryStatus = nullptr;
    TZDateEdit *deEXPECTED_RELEASE_DATE = nullptr, *deLastModifyDate = nullptr;
    TZCurrencyEdit *ceLIST_PRICE_FULL_NE = nullptr, *ceLIST_PRICE_FULL_BR = nullptr,
                   *ceSELL_PRICE_BASE_NE = nullptr, *ceSELL_PRICE_BASE_BR = nullptr,
                   *ceACCESSORIES_PRICE_FULL_BR = nullptr, *ceSELL_PRICE_FULL_BR = nullptr,
                   *ceDEPOSIT_PRICE_BR = nullptr;
    QPlainTextEdit *aMemo = nullptr;
    // The sell currency and its rate (0 stored: the daily rate).
    QComboBox *dblcmbSellCurrency = nullptr;
    TZCurrencyEdit *cueSellCurrencyRate = nullptr;
    QRadioButton *rbtnSellCurrencyRateDaily = nullptr, *rbtnSellCurrencyRateFix = nullptr;
    TZCurrencyEdit *aKM_WHEN_PURCHASING = nullptr, *aKM_WHEN_SELLING = nullptr;
    TZEdit *aRendelo = nullptr, *eCAR_KEY_IDENTIFICATOR = nullptr;
    TZComboEdit *ceORDERING_RESPONSIBLE_USR = nullptr;
    QLabel *lbMotorType = nullptr;
    TZButton *btnMemoNotEmpty = nullptr;
    TZButton *btn_ok2 = nullptr, *Btn_Cancel_Panel_Data = nullptr;
    TZButton *btnReservingHistory = nullptr, *btnClosingHistory = nullptr, *btnEventLog = nullptr;

    // The deal shown: its row and its price row.
    std::unique_ptr<TZRpcClientDBDataset> qryData, qryDataPrices;

    // Opening, pages and closing.
    void PrepareOnShow();
    bool PageControlMainChanging(int currentIndex, int newIndex);
    // A page change by the program asked like a tab click; false when refused.
    bool GoToPage(QWidget *page);
    void PageControlMainChange();
    void SetHelpPage();
    void ReloadDealCard();

    // Alerts on opening and on entering a deal.
    void AlertOverdueHandOvers();
    void WarnOverdueHandOver();

    // Loading.
    void RefreshPriceData();
    void LoadCardFields();
    void LoadHeadFields();
    void SetCardMode();
    void UpdateToolsForSelectedDeal();
    void MarkForReload();
    void ShowSearchPage();
    void ShowCardPage();

    // Which parts of the card may be edited for the deal's state, the card mode and the rights.
    QWidget *p_basic_data = nullptr, *gbPartner = nullptr, *grpbEXPECTED_RELEASE_DATE = nullptr;
    void setFieldsEnabledState();

    // Change marks.
    void ResetFieldChanges(QChar ch = u' ');
    void MarkFieldChanged(int position);
    bool HasFieldChanges() const;

    // Partners.
    QPlainTextEdit *mCustomer = nullptr;
    void ceCustomerButtonClick();
    void ceCustomerChange();
    void ceCustomerExit();
    void ceCustomer_contactButtonClick();
    void ceCustomer_contactChange();
    void ceCustomer_contactExit();
    // The deal state stored with the shown deal (0 free).
    int StoredDealState() const;

    // Saving.
    void aButtonOKClick();
    void aButtonMegsemClick();
    bool SaveCardChanges();
    bool CheckFactoryStatus();
    bool CheckOrbitNumberUnique();
    bool CheckSalesmanGroups();
    void ceSALESMAN_USRButtonClick();
    // The vehicle's current record id, by the deal's vehicle key.
    int GetActCarId();
    // Writes the marked vehicle positions through the vehicle update; false after a
    // refusal (shown).
    bool ExecUpdateCar();

    // The selected search row's key ("" without a row).
    QString SelectedBasicDataId() const;
    QString SelectedText(const char *field) const;

    // --- Interim routines of the card's second share (search request, data sets, lock) ---
    void RunSearch();
    void btn_searchClick();
    void LoadDealDataSets();
    bool LockSelectedDeal();
    void UnlockSelectedDeal();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildSearchPage();
    void buildCardPage();
    void connectChangeHandlers();
    // The value a marked order position writes, from its control.
    QVariant positionValue(int position) const;
    bool closeQuery();

    std::unique_ptr<TRecordLock> m_dealLock;
    bool m_shown = false, m_closing = false;
    // A partner chooser is open: leaving its edit for it opens no second one.
    bool m_choosingPartner = false;
};

// The card as a register, its search starting at the order number or the vehicle group;
// true when it closed with OK.
bool OpenNcarDealCard(QWidget *owner, const QString &ownOrderNumber, int unused, int vehicleGroupId,
                      bool applySavedFilters, const QString &kind);
// The card on one own order number, the search run at once and the card or finance page
// shown (page 1 or 2); true when it closed with OK.
bool ShowNcarDealCard(QWidget *owner, const QString &ownOrderNumber, int openPage, int dealState, bool noAlerts,
                      bool applySavedFilters, const QString &kind);
