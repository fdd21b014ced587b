#pragma once
// The rental fleet's shared data module: what "the selected" contract, lend, asset, car and
// price are, the lookup lists the rental windows bind their drop-downs to, and the server
// procedures through which lends and contracts are written and moved between states. One
// instance serves the session (EnsureFaDataMod); it goes with the session's data module.
// Server errors are not caught here: they reach the calling window, whose action stops.

#include "base/decimal.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>

class Exception;
class QWidget;
class TDataSource;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;

namespace qiro::fleet {

// The named values of a procedure call, in order; the outputs come back by name.
using TFaParams = QList<std::pair<QString, QVariant>>;

class TFaDataMod : public QObject
{
    Q_OBJECT
public:
    explicit TFaDataMod(QObject *owner = nullptr);
    ~TFaDataMod() override;

    std::unique_ptr<TZRpcClientDBQuery> qry_selectedContract, qry_selectedLend, qry_selectedAsset, qry_selectedCar,
        qry_selectedPrice, qry_price_list, qry_price_type, qry_borrow_types, qry_asset_groups, qry_asset_kind,
        qry_fuel, qry_s_price_lists, qry_s_price_types, qry_petrolp, qry_out_site, qry_in_site, qry_assets, qry;
    std::unique_ptr<TDataSource> ds_borrow_types, ds_price_list, ds_price_type, ds_petrolp, ds_out_site, ds_in_site,
        ds_asset_kind, ds_asset_groups, ds_fuel, ds_s_price_lists, ds_s_price_types, ds_assets;

    // Calls fa_change_lend_state for the lend the selected-lend query holds.
    bool ChangeLendState(int newState);
    // The customer's driving licence number and validity (empty and invalid when not found).
    void GetDrivingLicence(int customerId, QString &number, QDate &validTo);
    void OpenSelectedContract(int contractId, bool force);
    void OpenSelectedLend(int lendId);
    void OpenSelectedAsset(int assetId);
    // The default price list of the borrow type: the one flagged default, else the only one, else 0.
    int OpenPriceLists(int borrowTypeId);
    // The only qualifying price value (0 when none or several); noneFound when there is no row.
    int OpenPriceTypes(int assetGroupId, int priceListId, int days, int priceUnitId, bool &noneFound,
                       bool deletedToo);
    void OpenSelectedPrice(int priceValueId);
    void OpenBorrowTypes();
    // Borrow types, asset groups and kinds, fuels, and the price lists and types to search by.
    void OpenContractLookups();
    void OpenAssetGroups();
    void OpenAssetKinds();
    void OpenFuels();
    void OpenSearchPriceLists();
    void OpenSearchPriceTypes();
    void OpenSites();
    void OpenPetrolPrices();
    // The assets of an asset group (every one for 0) that are not deleted.
    void OpenAssets(int assetGroupId);
    // The server's totals of a contract's or a lend's lends; 0 and 0 without an id.
    std::pair<Decimal, Decimal> ContractTotals(int contractId);
    std::pair<Decimal, Decimal> LendTotals(int lendId);
    void DeleteLend(int lendId);
    // The default tax code and rate of a booking code; false (all 0) when it has none.
    bool GetBookingCodeDefaults(int bookId, int &kshId, int &taxId, Decimal &taxValue);
    // Reason 1: free in the period; reason 2: not out on another lend now.
    bool IsAssetFree(int contractId, int assetId, const QDateTime &begin, const QDateTime &end, int reason);
    QString GetAssetName(int assetId);
    void SetContractBillState(int contractId);
    void StornoContract(int contractId);
    // Empties the input controls of a container and its group boxes, panels and pages;
    // a control whose Tag is -1 keeps its value.
    static void ClearControls(QWidget *container);
    // The lend goes to state 8; an open repair order (state below 9) gets it as a job.
    void BillLendOnWorkform(int lendId, int workOrderId, int workOrderState);

    // Runs a rental procedure with commit; the outputs named come back by name.
    QVariantMap RunProc(const QString &name, const TFaParams &params, const QStringList &outputs = {});

    // The language id of the names: the active language plus one.
    static int LangId();
    static TZRpcClientDBSession *Session();
    static void SetParam(TZRpcClientDBQuery &q, const QString &name, const QVariant &value);
};

// A procedure parameter: the id when above 0, else null; 'y' for a set switch, else null.
QVariant FaIdParam(int id);
QVariant FaFlagParam(bool on);
QVariant FaDateParam(const QDateTime &value);
// An amount in the invoice's currency as home currency at the invoice's rate, rounded to
// the home currency's decimals.
double FaHomeAmount(double amount, double rate);

// A refused rental write: the server's own text of a -20900 refusal or of a record lock
// refusal, else the error display.
void ShowFaWriteError(QWidget *owner, const Exception &error);

// The odometer reading of a car's last service: the highest reading of its closed repair
// orders that were not cancelled, 0 without one. A macro, so that constant query texts
// take it in.
#define FA_LAST_SERVICE_KM(car)                                                                                \
    "coalesce((select max(w.km_no) from workform w where w.car_id = " car " and w.close_date is not null and " \
    "coalesce(w.wkstat_id, 0) <> 10), 0)"

// The session's instance, made on first use; false without a session.
bool EnsureFaDataMod();
TFaDataMod *FaDataMod();

// A field of a query's current row (null on an empty or closed query).
QVariant FaField(TZRpcClientDBQuery *q, const char *name);
int FaInt(TZRpcClientDBQuery *q, const char *name);
Decimal FaDecimal(TZRpcClientDBQuery *q, const char *name);
QString FaText(TZRpcClientDBQuery *q, const char *name);
QDateTime FaDateTime(TZRpcClientDBQuery *q, const char *name);
bool FaHasRow(TZRpcClientDBQuery *q);

} // namespace qiro::fleet
