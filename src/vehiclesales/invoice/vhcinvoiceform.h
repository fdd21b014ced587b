#pragma once
// The vehicle invoice window: a deal's deposit, final or accessory invoice. It loads the
// deal, picks the prefix, VAT code, KSH number, payment terms and bank, shows the amounts
// of the three currencies with the deposits to offset, builds a temporary invoice on the
// server line by line and writes it (or prints it as a proforma).

#include "base/decimal.h"
#include "controls/zform.h"
#include "vehiclesales/common/vhclistsources.h"
#include "vehiclesales/core/vhcinvoicelines.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QWidget;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;
class TZDBLookupComboBox;
class TZDateEdit;
class TZCustomMemTable;
class TDataSource;
class TZRpcClientDBQuery;

class TfrmVhcInvoice : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmVhcInvoice(QWidget *owner);
    ~TfrmVhcInvoice() override;

    // --- State ---
    int FInvoiceKind = 0;
    int FTempHeadId = 0, FCurrentItemId = 0, FRoundItemId = 0;
    bool FLoading = false;
    int FCustomerId = 0, FFinancierId = 0;
    int FTaxId = 0;
    double FTaxRate = 0;
    int FKshId = 0;
    double FVehicleNet = 0, FVehicleGross = 0, FDepositDifference = 0, FAssignedDeposits = 0;
    int FExportType = 1;
    bool FExportFlag = false, FGrossContract = false, FAsset = false;
    int FStockStatusId = 0, FDemoStatusId = 0, FFactoryStatusId = 0;
    QString FPrefixValue;
    int FPrefixBrandId = 0, FPrefixInvTypeId = 0;
    QString FCashierNumber;
    int FPrefixPaytypeId = 0, FPrefixDeadlineDays = 0;
    int FCustomerPaytypeId = 0, FCustomerDeadlineDays = 0;
    bool FCustomerDeadlineDefault = false;
    int FDeadlineDays = 0;
    bool FNoCarDataPrint = false, FCompany = false;
    QString FPostcode, FCity, FCounty, FAddress, FCountryIso;
    QString FProjectGuid;
    int FSalesmanId = 0;
    int FPrevInvoiceCurrencyId = 0;
    QDate FPrevPerformDate;
    QString FFooterText;
    bool FCallerDepositInContractCurrency = false;
    // Once an invoice id came back the window never writes again.
    bool FWritten = false;
    // The rounding line is written at most once per build of the temporary invoice.
    bool FRoundingDone = false;

    // The deal (one row of the order, column names upper case) and its lists.
    QVariantMap memNcar, memUcar;
    QList<QVariantMap> memAccessories, memWorkform, memOfficialCharges, memDiscount, qryInvItems, qrySumVat,
        memDepositProforma;
    TZCustomMemTable *memDeposit = nullptr;
    QVariantMap memBookingCode;

    // --- Controls ---
    QTabWidget *pctrl_main = nullptr;
    QWidget *ts_cardatas = nullptr, *ts_invoice = nullptr, *TS_sumtax = nullptr;
    QWidget *PanelVevoFej = nullptr;
    QLineEdit *eOrderNumber = nullptr, *e_inv_number = nullptr, *e_memo = nullptr, *e_export = nullptr;
    TZComboEdit *Ce_Customer = nullptr, *cmbeCustomer = nullptr, *cmbeFinancier = nullptr;
    // The KSH number: its button picks one from the register.
    TZComboEdit *cmbe_ksh = nullptr;
    QLabel *lb_ksh = nullptr;
    // The vehicle line's KSH number, or the booking title of a deposit invoice without VAT.
    QTabWidget *pctrl_ksh = nullptr;
    QWidget *ts_ksh = nullptr, *ts_jogcim = nullptr;
    QComboBox *cdb_elo_jogcim = nullptr;
    // The official charges of the deal; a deposit or accessory invoice takes none.
    QWidget *pg_elo_hatosag = nullptr;
    // The intermediary who collects the vehicle (with deleget_visible).
    QWidget *grp_delegat = nullptr;
    QLineEdit *e_deleget_name = nullptr, *e_derlegat_licplate = nullptr, *e_delegat_personnumber = nullptr,
              *e_delegat_time = nullptr;
    // The invoiced customer's events; coloured by the customer's VIP mark.
    TZButton *ZSpb_cusevents = nullptr;
    // The selling site and its address.
    QLineEdit *ce_own_data = nullptr;
    QPlainTextEdit *Memo3 = nullptr;
    QPlainTextEdit *Memo1 = nullptr, *ZMemo3 = nullptr, *ZMemo4 = nullptr;
    QLineEdit *eMarka = nullptr, *eModel = nullptr, *eFelszereltseg = nullptr, *eMotortipus = nullptr,
              *eKivitel = nullptr, *eMotorszam = nullptr, *eAlvazszam = nullptr, *eRendszam = nullptr;
    QLabel *ZLabel14 = nullptr, *lb_perform_d = nullptr, *lb_vat_date = nullptr, *lb_create_d = nullptr,
           *lb_invoice_currency = nullptr, *lb_invoice_currency_rate = nullptr, *lb_contract_currency = nullptr,
           *lb_contract_currency_rate = nullptr, *lbFizetendo = nullptr, *lbFizetendo_CURRENCY = nullptr,
           *lbDEPOSIT_CURRENCY = nullptr, *lbEloFizetendo = nullptr;
    // The currencies of the amounts: the contract's, the registration tax's, the invoice's.
    QLabel *lbLIST_PRICE_FULL_BR_CURRENCY = nullptr, *lbACCESSORIES_PRICE_FULL_BR_CURRENCY = nullptr,
           *lbREG_VAT_PRICE_BR_CURRENCY = nullptr, *lbCREDIT_CURRENCY = nullptr,
           *lbOFFICIAL_CHARGES_CURRENCY = nullptr, *lbEloFizetendo_CURRENCY = nullptr;
    // The registration tax's caption: its row shows only where the installation keeps the tax.
    QLabel *lbREG_VAT_PRICE_BR = nullptr;
    QCheckBox *chb_fleet = nullptr, *chbkul_afa = nullptr, *Chbkerekit = nullptr, *chbDepositInContractCurrency = nullptr,
              *chk_print_after_write = nullptr;
    // The accessory lines carry the deal's order number as their serial number.
    QCheckBox *chbtart_gkadatok = nullptr;
    QWidget *pWorkformOthers = nullptr;
    TZDBLookupComboBox *cdb_paytype = nullptr, *dbc_bank = nullptr, *cdb_invoice_currency = nullptr,
                       *cdb_contract_currency = nullptr, *cdb_tax = nullptr;
    TZDateEdit *de_create_d = nullptr, *de_perform_d = nullptr, *de_vat_date = nullptr, *d_dedal_d = nullptr;
    // The surcharge's whole percent, stepped up and down.
    QSpinBox *updnw_rate_charge = nullptr;
    TZCurrencyEdit *cue_contract_currency_rate = nullptr, *cue_rate_charge = nullptr,
                   *cue_contract_currency_rate_full = nullptr, *cue_invoice_currency_rate = nullptr;
    TZCurrencyEdit *cueLIST_PRICE_FULL_BR = nullptr, *cueACCESSORIES_PRICE_FULL_BR = nullptr,
                   *cueREG_VAT_PRICE_BR = nullptr, *cueDEPOSIT = nullptr, *cueCREDIT = nullptr,
                   *cueOFFICIAL_CHARGES = nullptr, *cueFizetendo = nullptr, *cueEloFizetendo = nullptr;
    QTableWidget *DepositTableView = nullptr, *gridOfficialCharges = nullptr, *tvInvItems = nullptr,
                 *tvSumVat = nullptr;
    QListWidget *eChktBoxTartozek = nullptr, *eChktBoxMunkalapok = nullptr;
    // The type of a new manual line: 7 non-article, 8 memo.
    QComboBox *cdb_itemtype = nullptr;
    TZCurrencyEdit *ne_netto = nullptr, *ne_tax = nullptr, *ne_brutto = nullptr, *ne_deposit = nullptr,
                   *ne_hitel = nullptr, *cueOfficialCharges = nullptr, *ne_to_pay = nullptr;
    TZButton *Btn_Invoice = nullptr, *b_Ok = nullptr, *Btn_Proforma = nullptr, *Btn_Cancel = nullptr,
             *b_close = nullptr, *btnFooter = nullptr, *b_new_rec = nullptr, *b_mod_rec = nullptr,
             *b_del_rec = nullptr, *B_new_hatosagi_rec = nullptr, *b_del_hatosagi_rec = nullptr,
             *buttonpredepositins = nullptr, *ZButton1 = nullptr;

    // --- Opening and header ---
    bool PrepareInvoice();
    bool FillFromNcar();
    bool FillFromUcar();
    void ShowAmountCurrencies(int contractCurrency, int regTaxCurrency);
    bool PrepareLists();
    bool SetupTaxAndKsh();
    bool ChooseInvoicePrefix(bool exportFlag);
    void LoadCustomerPaymentTerms();
    void SetInvoicedCustomer(int customerId);
    void Ce_CustomerButtonClick();
    void ZSpb_cuseventsClick();
    void cdb_paytypeCloseUp();
    void cdb_taxKeyValueChanged();
    // The deadline never before the creation date nor beyond the prefix's or customer's days.
    void d_dedal_dExit();
    void de_create_dExit();
    void de_perform_dExit();
    void Btn_InvoiceClick();
    void pctrl_mainChange();
    // The KSH number from the register; the temporary invoice is built again.
    void cmbe_kshButtonClick();
    // A deposit invoice made in another system, recorded as an opening invoice of the deal.
    void buttonpredepositinsClick();
    void de_vat_dateExit();
    // The VAT summary, and back to the page it was opened from.
    void ne_taxClick();
    void ZButton1Click();
    // The item types the prefix lets the user add by hand (7 non-article, 8 memo).
    void LoadPrefixItemTypes();

    // --- Amounts, currencies and deposits ---
    qiro::vhc::TVhcCurrencySide ContractSide() const;
    qiro::vhc::TVhcCurrencySide InvoiceSide() const;
    qiro::vhc::TVhcCurrencySide LocalSide() const;
    // The side of an amount priced in its own currency: that currency at its day's rate on
    // the performance date, the local currency at 1 when none is given; false (told) when
    // the currency has no rate that day.
    bool PricedSide(qiro::vhc::TVhcCurrencySide &side, int currency, int decimals);
    bool ContractToInvoiceAmount(double &result, bool quiet, double amount);
    bool ConvertAmount(double &local, double &invoiced, const qiro::vhc::TVhcCurrencySide &from, double amount,
                       bool quiet);
    void UpdateRateChargeControls(bool uncheck);
    void CalcPayable(bool quiet);
    void cdb_invoice_currencyKeyValueChanged(bool fromDate);
    void PreselectDeposits();
    void ApplyDepositSelection();
    void RefreshDepositGrid();
    void DepositSelectedChanged(int row, bool selected);
    void DepositAssignedChanged(int row, double assigned);
    void FillAccessoryList();
    void RefreshOfficialCharges();
    // "&Uj" and "&Módosít" of the official charges, and "&Töröl".
    void B_new_hatosagi_recClick(bool modify);
    void b_del_hatosagi_recClick();
    QString DepositMemo(int row) const;

    // --- The temporary invoice ---
    void ClearTempInvoice(bool showMessage, bool rebuild);
    bool BuildTempInvoice();
    bool WriteTempHead(int &headId);
    bool BuildVehicleItems(int vehicleKind);
    bool WriteVehicleItem(int taxId, int costCover, double taxRate, double vat, double net);
    // The discount rows of a new vehicle's final invoice: the deal's discount items, or its
    // action, dealer and fleet discounts as one row.
    void LoadDiscountItems();
    bool WriteDiscountItems(int bookId, int tempType);
    bool WriteRegTaxItem();
    bool WriteOfficialChargeItems();
    bool WriteDepositItems();
    bool WriteAccessoryItems(const QString &kind);
    bool WriteAccessoryItem(const QVariantMap &accessory);
    bool RefreshItems();
    void CalcItemTotals();
    void SetAutoTaxValues();
    bool CheckItemTaxCodes();
    bool CheckOfficialChargeValues();
    void b_new_recClick();
    void b_mod_recClick();
    void b_del_recClick();

    // --- Writing, proforma, printing ---
    bool write_invoice(bool proforma, int &invoiceId);
    // False when the maker refuses the invoiced customer of a Jaguar or Land Rover deal (told).
    bool MakerAcceptsCustomer();
    void b_OkClick();
    void Btn_ProformaClick();
    void btnFooterClick();
    // Prints the invoice through the sales invoice window's print mode.
    bool PrintInvoice(int invoiceId);

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QWidget *buildVehiclePage();
    QWidget *buildInvoicePage();
    QWidget *buildSumTaxPage();
    const QVariantMap &deal() const;
    bool isUsed() const;
    QDate performDate() const;
    int tempTypeForVehicle() const;
    QString kindRight() const;
    // The look-up lists of the header, opened at creation.
    TVhcListSources m_lists;
    int m_lastPage = 0;
    QWidget *m_sumTaxReturn = nullptr;
    void restoreLayout();
    void saveLayout();
    int m_vehicleBookId = 0;
    QString m_vehicleDescription;
};

// The open routines of the five invoice kinds; each returns when the window is closed.
void OpenVhcFinalInvoice(QWidget *owner, const QString &ownOrderNumber, bool rounding, bool depositInContractCurrency);
void OpenVhcDepositInvoice(QWidget *owner, const QString &ownOrderNumber, bool rounding, double depositGross);
void OpenUcarFinalInvoice(QWidget *owner, const QString &ownOrderNumber, bool rounding);
void OpenUcarDepositInvoice(QWidget *owner, const QString &ownOrderNumber, bool rounding, double depositGross);
void OpenVhcAccessoryInvoice(QWidget *owner, const QString &ownOrderNumber, bool rounding);
// The right an invoice kind needs besides "inv_edit" (none for the accessory invoice).
QString VhcInvoiceKindRight(int kind);
