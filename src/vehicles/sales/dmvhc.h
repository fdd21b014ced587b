#pragma once
// The vehicle-sales data module: once per session, it holds the look-up lists the
// vehicle windows bind their controls to (opened by those controls, never here), the
// memory lists of a deal the windows fill, and the scratch query and procedure its
// operations run one statement at a time on. Money is computed on qiro::Decimal
// (vehicles/sales/core/vhcmoney.h) and handed to the callers as double.
//
// The vehicle error convention of the operations: a refusal of the server (-20900) is
// shown translated with what it carries and the operation ends without raising;
// -20010 and -20011 as each operation says; every other error passes on.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QComboBox;
class QButtonGroup;
class TDataSet;
class TDataSource;
class TZCustomMemTable;
class TZDBCheckComboBox;
class TZMemTable;
class TZRpcClientDBQuery;
class TZRpcClientDBStoredProc;
enum TFieldType : int;

class TdmVHC : public QObject
{
    Q_OBJECT
public:
    TdmVHC();
    ~TdmVHC() override;
    // The module of the session, null before EnsureDmVHC made it.
    static TdmVHC *Instance();
    // A fresh common stored procedure on the application session (parameters cleared).
    TZRpcClientDBStoredProc &stpCommon();
    // The scratch query of the module's operations, reset (closed, no SQL, no parameters).
    TZRpcClientDBQuery &qryCommon();
    // The scratch query and procedure of the list loaders.
    TZRpcClientDBQuery &qry();
    TZRpcClientDBStoredProc &stp();
    // The procedures that record a deal document printed for a customer (new and used
    // vehicles); the callers set the parameters.
    TZRpcClientDBStoredProc &spNCAR_PRINT_HIST_CUS_INS();
    TZRpcClientDBStoredProc &sp_UCAR_PRINT_HIST_CUS_INS();

    // Look-up lists (query and source), by the names the windows bind to.
    TZRpcClientDBQuery *qNcarCustomerStatus, *qUcarCustomerStatus, *qVhcClaims, *qyrCusLinks;
    TZRpcClientDBQuery *qryINSURANCE_BONUS_CLASS_TPI, *qryINSURANCE_BONUS_CLASS_CASCO,
        *qryINSURANCE_PAYM_FREQ_CASCO, *qryINSURANCE_PAYM_FREQ_TPI, *qryINSURANCE_PAYM_TYPE;
    TZRpcClientDBQuery *qVHC_BID_STATUS, *qryExportType, *qry_user_searc_crit, *qryAGAZAT, *qryAccessories;
    TZRpcClientDBQuery *qryCustomer, *qrySite, *q_vista, *qryVistaStatus, *qryGyariStatus;
    TZRpcClientDBQuery *qryActionSource, *qryAction, *qryActionCategory, *qryClaimKind, *qry_site_choose;
    TDataSource *dsNcarCustomerStatus, *dsUcarCustomerStatus, *dsVhcClaims, *dsCusLinks;
    TDataSource *dsINSURANCE_BONUS_CLASS_TPI, *dsINSURANCE_BONUS_CLASS_CASCO, *dsINSURANCE_PAYM_FREQ_CASCO,
        *dsINSURANCE_PAYM_FREQ_TPI, *dsINSURANCE_PAYM_TYPE;
    TDataSource *dsVHC_BID_STATUS, *dsExportType, *dsAGAZAT, *dsVistaStatus, *dsGyariStatus;
    TDataSource *dsActionSource, *dsAction, *dsActionCategory, *dsClaimKind, *ds_site_choose;
    // Memory lists of a deal.
    TZMemTable *mdFinancingMissingDocNotRelated, *mdFinancingMissingDocRelated, *mdMediaAdvertising,
        *mdMediaCustomerRecommendation, *mdVhcStockFinancing, *mdGidWidths, *mdPivotGidWidths, *mdVHC_OFFER,
        *mdVHC_NEGOTIATION;
    TDataSource *dsFinancingMissingDocNotRelated, *dsFinancingMissingDocRelated, *dsMediaAdvertising,
        *dsMediaCustomerRecommendation, *dsVhcStockFinancing, *dsVHC_OFFER, *dsVHC_NEGOTIATION;

    // The quotations of a deal: by its partners, its key, its own or its factory order number.
    void LoadVhcOfferList(const QString &basicDataId, const QString &ownOrderNumber,
                          const QString &factoryOrderNumber, int customerId, int contactId);
    // The open negotiations (state 1) of a deal's partners or vehicle, or of the id.
    void LoadVhcNegotiationList(int negotiationId, const QString &basicDataId, int customerId, int contactId);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// Makes the module on first use; true when it exists (a session is open).
bool EnsureDmVHC();

// Sets the procedure's input parameters, each typed by its value; a null QVariant of a
// type goes as a null of that type.
void SetVhcProcInputs(TZRpcClientDBStoredProc &sp, const QList<QPair<QString, QVariant>> &params);
// An id as a parameter: null when 0 or less.
QVariant VhcIdOrNull(int id);
// A date as a parameter: null when not set.
QVariant VhcDateOrNull(const QDateTime &date);
// A flag as a parameter: "y" or null.
QVariant VhcFlag(bool set);
// Runs the procedure by the vehicle error convention: -20900 is shown and gives false;
// -20010/-20011 give false silently when swallowed; any other error passes on. The
// refusal's message goes to `refusal` when one is given.
bool RunVhcProc(TZRpcClientDBStoredProc &sp, bool swallowSettingErrors = false, QString *refusal = nullptr);
// The -20900 case of the convention.
bool ExecVhcProc(TZRpcClientDBStoredProc &sp);

// --- Generic helpers -------------------------------------------------------------------
// The combo's items become the non-blank "result" texts of the query, in row order.
void FillPickListFromQuery(const QString &sql, QComboBox *combo, QObject *owner, const QString &queryName);
// Sets one column of a deal (the column from the fixed list of vehicle/sales/core/vhcrules)
// and clears CHANGED_BY_SYNC, committed; a column outside the list is a program error
// and nothing is sent.
void UpdateVehicleOrderField(const QString &basicDataId, const QString &column, const QVariant &value,
                             TFieldType fieldType);
// Reads one expression of a deal (from the fixed list) under the alias; null when absent.
bool ReadVehicleOrderField(const QString &basicDataId, const QString &expression, const QString &alias,
                           QVariant &value);
// Sets one column of a negotiation, stamps the change and writes its history, committed.
void UpdateVhcNegotiationField(int negotiationId, const QString &column, const QVariant &value,
                               TFieldType fieldType);
bool ReadVhcNegotiationField(int negotiationId, const QString &expression, const QString &alias,
                             QVariant &value);
// Percent / net / gross radio items: "P" 0, "N" 1, "B" 2.
void SetPnbRadioIndex(const QString &code, QButtonGroup *group);
void GetPnbRadioCode(QButtonGroup *group, QString &code);
// Checks the combo's rows whose ID is a "from_id" of the query's rows (others unchecked).
void CheckComboSelectFromQuery(TZDBCheckComboBox *combo, TDataSet *query);
// The checked keys joined by commas; empty when none is checked.
void CheckComboKeysToText(TZDBCheckComboBox *combo, QString &text);

// --- Amounts, currencies and taxes -------------------------------------------------------
double VhcNetFromGross(double gross, double percent);
double VhcGrossFromNet(double net, double percent);
// The amount of the contracted currency in the local and the invoiced currency; a
// missing rate is told (unless silent) naming the currency and the rate date, gives
// false and leaves the outputs as they were. Mode 0 both, 1 local only, 2 invoiced only.
bool ConvertVhcCurrencyAmount(double &localAmount, double &invoicedAmount, int contractedCurrencyId,
                              double amount, double contractedRate, int contractedDecimals,
                              int invoicedCurrencyId, double invoicedRate, int invoicedDecimals,
                              const QDateTime &rateDate, bool silent, int mode);
double GetTaxRateById(int taxId);
bool HasPreinvoiceTaxDiff(const QString &ownOrderNumber, int taxId, int customerId, int financierId);
double GetVhcDepositPriceFull(const QString &ownOrderNumber, int customerId, int financeId,
                              int calcCurrencyId);
void UpdateInvCalcCurrency(const QString &ownOrderNumber, int invoiceId, int calcCurrencyId, double calcRate,
                           double calcGrossValue);
// The deposit invoices of the customer or the financier with an amount still to offset.
void LoadVhcDepositInvoices(TZCustomMemTable *target, const QString &ownOrderNumber, int customerId,
                            int financierId);
bool IsVhcDepositInContractCurrency();
bool IsVhcSellCurrency(const QString &basicDataId, int currencyId, int &sellCurrencyId);
bool IsVhcSellCurrencyRegVatCurrency(const QString &basicDataId, int &sellCurrencyId, int &regVatCurrencyId);

// --- Deal state operations -----------------------------------------------------------------
bool MakeNcarContract(const QString &basicDataId, QString &contractNumber, const QDateTime &contractDate);
bool MakeNcarPrecontract(const QString &basicDataId, QString &contractNumber, const QDateTime &contractDate);
// A new consignment contract number of the used vehicle, dated now by the server (which
// records the session's user as its maker); a refusal of the server is shown and gives
// false.
bool MakeUcarConsignContract(const QString &basicDataId, QString &contractNumber);
bool DeleteNcarContract(const QString &basicDataId, bool deleteAccessories, bool deleteCustomer,
                        bool deletePrecontract);
bool DeleteUcarContract(const QString &basicDataId, bool deleteCustomer);
bool UpdateNcarReserving(const QString &basicDataId, int reservingCustomerId, int reservingUserId,
                         const QDateTime &dateFrom, const QDateTime &dateTo, const QString &memo);
// Asks whether the partners go too only when asked to and a customer is on the card.
bool DeleteNcarReserving(const QString &basicDataId, int cardCustomerId, int reservingUserId,
                         bool askPartners);
bool DeleteNcarExpiredReserving(bool askPartners);
// Vehicle kind 1 new, else used.
bool SetVhcExportType(int vehicleKind, int exportType, const QString &vehicleClassName,
                      const QString &basicDataId);
// Whether the sale direction fits the partner's tax data; a refusal is shown.
bool CheckSaleDirectionPartner(int exportType, int customerId, const QString &customerName);
// A reserved deal asks whether to go on; true when it is not reserved or the user goes on.
bool ConfirmReservedVehicle(const QString &basicDataId);
double GetCusLinkMaxDiscountPercent(int cusLinkId);
// The deal's state moved by the server (the hand-over 5 and its take-back 4).
// The deal's status by its step; byHand: the status set in the card's box or by the list's
// bulk change. False after the server's refusal (-20900) was shown.
bool UpdateNcarCustomerStatus(const QString &basicDataId, int state, bool byHand = false);
// The deal handed to another site of the dealer; true when the server reports it moved.
bool SendNcarToSite(const QString &basicDataId, int siteId);
// Stores the invoice total rounding type of a deal at once (not waiting for the card's save).
void SetNcarRoundType(const QString &basicDataId, int roundType);
int GetCusLinkMaxReservingDays(int cusLinkId);

// --- Look-ups and price updates --------------------------------------------------------------
void GetBasicDataIdByOrderNo(const QString &ownOrderNumber, QString &basicDataId);
void VhcOrderBasicDataId(const QString &ownOrderNumber, QString &basicDataId);
bool GetNcarBasicType(const QString &basicDataId, int &basicTypeId);
int GetNcarBasicTypeId(const QString &basicDataId);
int GetNcarCanMode(const QString &basicDataId);
void GetNcarUserSpecPrefix(QString &prefix);
// The user's order-number prefix when the installation asks for one; false when it is
// not given in its exact length.
bool AskNcarOrderNumberPrefix(QString &prefix);
// The newest car of a car guid, or of the deal whose basic data id is given; 0 for an
// empty or unknown guid.
int GetMaxCarIdByGuid(const QString &guid);
void NcarPriceInitClear();
struct TNcarBasicDataPrices
{
    QString basicDataId;
    int actionId = 0;
    bool fleet = false;
    double discountPercentDealer = 0, discountPercentAction = 0, discountPercentFleet = 0;
    double discountDealerNet = 0, discountDealerGross = 0, discountActionNet = 0, discountActionGross = 0;
    double discountFleetNet = 0, discountFleetGross = 0;
    double listPriceBaseNet = 0, listPriceBaseGross = 0, listPriceFullNet = 0, listPriceFullGross = 0;
    double financingCreditAmount = 0;
};
bool UpdateNcarBasicDataPrices(const TNcarBasicDataPrices &prices);
bool RecalculateNcarPrices(const QString &basicDataId, int fieldIdToModify, int fieldIdToRecalculate,
                           double value, bool commit);

// --- Partner checks ----------------------------------------------------------------------------
// A contact not related to the customer asks to relate them; true when the caller may go on.
bool EnsureCustomerContactLink(int customerId, int contactId, const QString &customerName,
                               const QString &contactName, int &contactTypeId, QString &contactTypeName);
// With the manufacturer's CRM interface on, a company partner needs a "CRM kapcsolat"
// relation before a transaction may go on; true when it may.
bool CheckMercedesCrmContact(int customerId, int contactId, const QString &prefix, const QString &brand);
bool IsNonCompanyCustomer(int customerId);
void LoadCustomerRecord(int customerId, TZCustomMemTable *target);
// The mandatory and recommended partner fields of the caller's settings; true when the
// caller may go on.
bool checkCustomerRequiredFields(int customerId, const QList<int> &fieldCodes,
                                 const QStringList &settingCodes, const QString &roleCaption);

// --- Options ------------------------------------------------------------------------------------
struct TNCAR_OptionsRecord
{
    int HeadId = 0, ItemId = 0, OptionsId = 0;
    QString OptionsType, OptionsName;
    int SellTaxId = 0, SellCurrencyId = 0;
    double SellCurrencyRate = 0, SellPriceNe = 0, SellPriceBr = 0;
    int PurcTaxId = 0, PurcCurrencyId = 0;
    double PurcCurrencyRate = 0, PurcPriceNe = 0, PurcPriceBr = 0;
    double ArresFent = 0, ArresLent = 0;
    int KotelezoExtraId = 0;
};
// One side of an option price: tax code, currency, rate (null when empty), net and gross.
struct TNcarOptionPriceSide
{
    int taxId = 0, currencyId = 0;
    double rate = 0;
    bool rateEmpty = false;
    double net = 0, gross = 0;
};
struct TNcarOptionsPriceInsert
{
    QString basicDataId;
    int optionsId = 0;
    QString optionsType;
    TNcarOptionPriceSide sell, purchase;
    double upperMargin = 0, lowerMargin = 0;
    int mandatoryExtraId = 0;
    // Temporary rows of an order head only.
    int headId = 0, orderQuantity = 0;
    double fixedPurchaseNet = 0, fixedPurchaseGross = 0;
    int position = 0;
    QString factoryOrderNumber;
};
bool InsertNcarOptionsPrice(const TNcarOptionsPriceInsert &row, int &optionsPriceId);
bool InsertNcarOptionsPriceTmp(const TNcarOptionsPriceInsert &row, int &itemId);
bool DeleteNcarOptionsPrice(int optionsPriceId);
// Item 0 removes every temporary row of the head and type.
void DeleteNcarOptionsPriceTmp(int headId, const QString &optionsType, int itemId);
int GetNcarOptionsPriceTmpItemId(int headId, const QString &optionsType, int optionsId);
void GetBrandMarginHandling(int brandId, QString &flag);
int GetColourId(const QString &description, const QString &memo, const QString &code);
bool CheckInvoicedFcjAccessories(const QString &ownOrderNumber);
// The deal's accessories in full, net and gross in the deal's sell currency
// (VHC_PRICE_PCK.NVHC_ACCESSORIES_PRICES).
void GetVhcAccessoriesPrices(const QVariant &basicDataId, double &net, double &gross);

// --- Claims, commissions and marketing ------------------------------------------------------------
int GetVhcClaimTypeId(const QString &claimTypeCode);
int GetVhcClaimTypeInOut(const QString &claimTypeCode);
int GetVhcClaimTypeInOutById(int claimTypeId);
double GetActionSupDiscountPrice(int actionId);
int GetVehicleOrderActionId(const QString &basicDataId);
// 0 for a setting code other than the three commission codes (program error).
double GetVhcCommissionAmount(const QString &basicDataId, const QString &claimTypeSettingCode);
void GetActionCategoryName(int actionId, QString &name);
void SetVhcClaimNetPrice(int claimId, double netPrice);
void SetVhcClaimKind(int claimId, int claimKindId);
void PrepareMediaAdvertisingQuery(TZRpcClientDBQuery *query, const QString &basicDataId);
void PrepareMediaCustRecommQuery(TZRpcClientDBQuery *query, const QString &basicDataId);
// The procedure (its name set) swaps two rows; a refusal asks to force it.
bool SwapVhcRowOrder(int firstId, int secondId, TZRpcClientDBStoredProc &sp);
bool MoveVhcRowUp(TDataSet *query, TZRpcClientDBStoredProc &sp);
bool MoveVhcRowDown(TDataSet *query, TZRpcClientDBStoredProc &sp);

// --- Small dialogs -----------------------------------------------------------------------------------
// The footer memo of a vehicle invoice; true with the text when confirmed.
bool EditInvoiceFooterMemo(QString &text, bool editable);
