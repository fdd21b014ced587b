#pragma once
// The lend window ("Kölcsönzés"): one rental of an asset to a customer with the agreed
// period, the price from the price list (or given by hand), the hand-over and the return
// with their km, fuel and over-time settlement. What may be changed follows the lend's
// state (1 bid … 11 credited) and its contract's state; every write goes to the server and
// is followed by a full reload, so that the window never shows what the server refused.

#include "base/decimal.h"
#include "controls/zform.h"

#include <QDateTime>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TZComboEdit;
class TZCurrencyEdit;
class TZDateEdit;
class TZDBLookupComboBox;
class TZcxTimeEdit;
class Tattachment_frame_frm;

namespace qiro::fleet {
class TFA_lend_items;
class Tfa_invoices_frame;
class Tfa_dot;
}

namespace qiro::fleet {

// What a caller opens the window with; the contract and lend ids come back.
struct TLendRequest
{
    QWidget *owner = nullptr;
    // 1 from the contract window, 0 from the repair order; others their own.
    int mode = 2;
    int contractId = 0, lendId = 0, borrowTypeId = 0;
    QString kind;
    QDateTime start, end;
    int assetId = 0, workOrderId = 0, customerId = 0, workOrderState = 0, driverId = 0;
    bool workOrderRequired = false;
};

class TFA_lend_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TFA_lend_frm(QWidget *owner = nullptr);
    ~TFA_lend_frm() override;

    // False when the window must not open (missing setting, refused lock).
    bool InitLendWindow(TLendRequest &request);
    void RefreshLendWindow();
    void ApplyLendStateRules();
    // Red while either memo holds text.
    void ShowMemoButtonColour();

    void ApplyDefaultPriceList();
    void LoadPriceTypes();
    void LoadPriceValues();
    void RecalcLendPrices();
    void CalcLendDays();
    void ApplyTaxCode();
    void ApplyManualPriceMode();
    void ApplyDiscount(QWidget *sender);
    void ApplyCurrency();
    void ShowFeeInCurrency(int currency);
    void ChangePriceClick();

    bool ValidateLend();
    bool SaveLend();
    bool AskSaveLend();
    void SaveClick();
    void ReserveClick();
    void OutClick();
    // A km reading below the vehicle card's odometer: true when it is below none or the user
    // keeps it; No puts the focus back on it. Leaving the field asks once per reading.
    bool KmBelowCardAccepted(TZCurrencyEdit *km, bool onLeaving);
    void OutDelClick();
    void InClick();
    void InDelClick();
    bool CheckBeforeHandOver();
    bool CheckBeforeReturn();
    void CalcReturnSettlement(QWidget *sender);
    void ShowCarInfo();

    void ShowLendAsset(bool loading);
    int AssetKey() const;
    void SetAssetKey(int assetId, bool clearText = true);
    void AssetClick();
    // The asset as chosen: shown, its groups followed, the lend modified.
    void ChangeAsset(int assetId);
    void SetDriverFromCustomer(int customerId);
    void ShowDriverLicence();
    void CustomerClick();
    void DriverClick();
    void RepairOrderClick();
    // The lend's items after a change of the lend or of an item.
    void ReloadLendItems();
    void UpdateBillingButton();
    void StornoClick();
    void ChangeContractClick();
    void NewAdvanceClick();
    void BillingClick();

    int ContractId() const { return m_contractId; }
    int LendId() const { return m_lendId; }
    int LendState() const { return m_state; }
    bool Changed() const { return m_saved || m_stateChanged; }

    // Head.
    QLabel *l_contractnumber = nullptr, *l_statusvalue = nullptr, *l_price_list = nullptr, *l_price_type = nullptr;
    TZComboEdit *cbe_customer = nullptr, *cbe_driver = nullptr, *cmbe_wkf = nullptr;
    QPlainTextEdit *m_customer_adress = nullptr, *m_driver_adress = nullptr, *driver_memo = nullptr,
                   *m_contract = nullptr, *m_memo = nullptr;
    QLineEdit *e_licenseNum = nullptr, *e_project = nullptr, *e_approval = nullptr;
    TZDateEdit *de_licenseValid = nullptr;
    TZDBLookupComboBox *export_type = nullptr, *dbcmbCostcover = nullptr;
    // Period and asset.
    TZDateEdit *de_start_date = nullptr, *de_end_date = nullptr, *de_expected_date = nullptr;
    TZcxTimeEdit *dp_start_time = nullptr, *dp_end_time = nullptr, *dp_expected_time = nullptr;
    TZDBLookupComboBox *cbe_asset_group = nullptr, *cbe_real_asset_group = nullptr;
    // The asset is chosen from the asset register; its key is the edit's custom value.
    TZComboEdit *cbe_asset = nullptr;
    QLineEdit *e_cardesc = nullptr, *e_regnum = nullptr, *e_vin = nullptr, *e_fuel = nullptr;
    TZCurrencyEdit *e_FUEL_CONSUMPTION_COMBINED = nullptr, *ce_min_advance = nullptr, *ce_max_damage = nullptr,
                   *ce_max_damage_perc = nullptr;
    // Price.
    TZDBLookupComboBox *lcb_borrow_type = nullptr, *lcb_price_list = nullptr, *lcb_price_type = nullptr,
                       *cdb_currency = nullptr;
    QCheckBox *chk_No_PriceList = nullptr;
    QRadioButton *rbtn_day = nullptr, *rbtn_fix = nullptr;
    TZCurrencyEdit *ce_days = nullptr, *ce_period_from = nullptr, *ce_period_to = nullptr, *ce_price = nullptr,
                   *ce_free_km = nullptr, *ce_up_km_price = nullptr, *ce_penale = nullptr, *ce_counted_n = nullptr,
                   *ce_counted_b = nullptr, *ce_contract_price_n = nullptr, *ce_contract_price_b = nullptr,
                   *ce_discount_N = nullptr, *ce_discount = nullptr, *ce_disc_v_n = nullptr, *ce_disc_v_b = nullptr,
                   *ne_rate = nullptr, *ce_ts_topay_n = nullptr, *ce_ts_topay_b = nullptr;
    // Hand-over and return.
    TZDateEdit *de_date_out = nullptr, *de_date_in = nullptr;
    TZcxTimeEdit *dp_out_time = nullptr, *dp_in_time = nullptr;
    TZCurrencyEdit *ce_diff_real_time = nullptr, *ce_diff_q_time = nullptr, *ce_diff_p_time = nullptr,
                   *ce_diff_topay_time = nullptr, *ce_km_out = nullptr, *ce_km_in = nullptr,
                   *ce_diff_real_km = nullptr, *ce_diff_q_km = nullptr, *ce_diff_p_km = nullptr,
                   *ce_diff_topay_km = nullptr, *ce_fuel_out = nullptr, *ce_fuel_in = nullptr,
                   *ce_car_fuel_out = nullptr, *ce_diff_real_fuel = nullptr, *ce_diff_q_fuel = nullptr,
                   *ce_diff_p_fuel = nullptr, *ce_diff_topay_fuel = nullptr;
    QCheckBox *chk_diff_time = nullptr, *cbx_diff_km = nullptr, *cbx_fuel_pay = nullptr, *chk_print_out = nullptr,
              *chk_print_in = nullptr;
    TZDBLookupComboBox *lcb_out_site = nullptr, *lcb_in_site = nullptr, *lcb_petrolp = nullptr;
    QLineEdit *e_place_out = nullptr, *e_place_in = nullptr, *e_worker_out = nullptr, *e_worker_in = nullptr;
    QPlainTextEdit *mMemoOut = nullptr, *mMemoIn = nullptr;
    QPushButton *btn_out = nullptr, *btn_out_del = nullptr, *btn_in = nullptr, *btn_in_del = nullptr,
                *btn_reserve = nullptr, *btn_save = nullptr, *btn_close = nullptr, *btn_change_price = nullptr,
                *btn_memo = nullptr, *btn_serpay = nullptr, *b_prjsel = nullptr, *btn_petrol = nullptr,
                *rb_show_discount = nullptr, *btn_storno = nullptr, *btn_change_contract = nullptr,
                *btn_new_advance = nullptr, *btn_billing = nullptr, *btn_calendar = nullptr;
    TZCurrencyEdit *ce_deposit = nullptr;
    QTabWidget *pctrl_main = nullptr;
    QWidget *TS_main = nullptr, *TS_Memos = nullptr, *TS_items = nullptr, *TS_invoices = nullptr, *TS_dots = nullptr,
            *TS_attachement = nullptr;
    TFA_lend_items *items = nullptr;
    // The documents of the lend's contract.
    Tfa_invoices_frame *invoices = nullptr;
    // The office documents of the lend's contract.
    Tfa_dot *dots = nullptr;
    // The contract's attachments (only where attachments are enabled).
    Tattachment_frame_frm *attachment_frame = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowDiscountButton();
    // The hand-over or return sheet of the lend from its template (document type 1).
    void ShowContractAttachments();
    void CalendarClick();
    void PrintLendSheet(const QString &code, const QString &title, const char *sheetFlag);
    void Guarded(const std::function<void()> &action);
    QDateTime StartDT() const;
    QDateTime EndDT() const;
    QDateTime ExpectedDT() const;
    QDateTime OutDT() const;
    QDateTime InDT() const;
    void SetLendModified();
    bool IsCar() const;
    int Decimals() const;
    void BuildLayout();
    void Connect();
    void LoadLend();
    void ClearNewLend();

    TLendRequest m_request;
    int m_contractId = 0, m_lendId = 0, m_borrowTypeId = 0, m_state = 1, m_priceUnit = 1, m_priceListId = 0,
        m_priceValueId = 0, m_taxId = 0, m_lastCurrencyId = 0, m_customerId = 0, m_driverId = 0, m_workOrderId = 0,
        m_workOrderState = 0, m_discountId = 0, m_witemId = 0, m_homeCurrencyId = 1;
    QString m_kind, m_exportFlag, m_projectGuid;
    Decimal m_taxRate;
    double m_kmInAsked = -1, m_kmOutAsked = -1;
    bool m_workOrderRequired = false, m_loading = false, m_recalcFromActual = false, m_saved = false,
         m_stateChanged = false, m_locked = false, m_carAsset = false;
};

// A modal list of names and values with an icon (0 warning, 1 error, 2 information,
// 3 question, 4 none); lists of unequal length raise an exception.
void ShowNameValueDialog(const QString &caption, const QStringList &names, const QStringList &values, int height,
                         int width, int iconKind, QWidget *owner = nullptr);

// Opens the lend window modally; true when the lend was saved or its state changed.
bool ShowLend(TLendRequest &request);

} // namespace qiro::fleet
