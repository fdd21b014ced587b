#pragma once
// The window "Renelési szám keresés": one vehicle found by its own order number, VIN,
// plate, engine number or factory order number among the used, new and fixed-asset
// vehicles and handed back to the window that asked.

#include "controls/zform.h"
#include "vehicles/intake/ordernosearch.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class TfrmCarSearch : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmCarSearch(QWidget *owner = nullptr);
    ~TfrmCarSearch() override;

    int Mode = 1;
    bool SettingUp = false;
    bool FirstSearch = true;
    bool BrandRestriction = true;
    int RestrictionBrandId = 0;
    // The current row as last copied.
    QString OwnOrderNo, Vin, Plate, MotorSerial, Kind, CarId, FactoryOrderNo, Brand, IsBrandBrand;
    int BrandId = 0;

    QLineEdit *eOwnOrderNo = nullptr, *eVinNumber = nullptr, *eRegistrationNumber = nullptr,
              *eMotorSerialNumber = nullptr, *eFactoryOrderNo = nullptr;
    QCheckBox *cbSubstrOrderNo = nullptr, *cbSubstrVinNum = nullptr, *cbSubstrRegistNum = nullptr,
              *cbSubstrMotorSerialNum = nullptr, *cbSubstrFactoryOrderNo = nullptr;
    TZComboEdit *SBrand = nullptr, *SModel = nullptr, *SType = nullptr, *SDesign = nullptr, *sMotortype = nullptr,
                *ceColor = nullptr, *ce_owner = nullptr, *ce_payer = nullptr;
    QCheckBox *Hasznalt_chb = nullptr, *Uj_chb = nullptr, *chbFaAsset = nullptr, *chb_free = nullptr,
              *chb_reserved = nullptr, *chb_can_to_compensate = nullptr, *chb_deleted_too = nullptr,
              *chblezart = nullptr, *chbAtvett = nullptr, *chbAtadott = nullptr, *chb_other_site = nullptr;
    TZButton *b_search = nullptr, *b_ok = nullptr, *b_exit = nullptr, *btnList = nullptr, *btnInsertHGK = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tvSearch = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qrySearch;
    std::unique_ptr<TDataSource> dsSearch;

    TOrderNoSearchCriteria Criteria() const;
    void b_searchClick(bool byButton);
    void b_okClick();
    void enable_search();
    void Hasznalt_chbClick(QCheckBox *clicked);
    void comboeditButtonClick(TZComboEdit *edit);
    void ce_customerButtonClick(TZComboEdit *edit);
    void CopyCurrentRow();
    int RowCount() const;
    // Sorts the result by that column alone, ascending.
    void SortBy(const QString &field);
    QVariant Value(const QString &field) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_shown = false;
};

// The order-number search; true when a vehicle was chosen (the in-out texts then hold
// the chosen row), false with the texts as given.
bool VhcOrderNoSearch(QString &ownOrderNo, QString &vin, QString &plate, QString &motorSerial, QString &carId,
                      QChar &kind, QString &factoryOrderNo, bool unused1, bool unused2, bool unused3,
                      bool notYetSold, int transferMode, int ownerId, int payerId, bool excludeClosed,
                      bool otherSites, bool alwaysShow, bool brandRestriction, bool offerNewUsedVehicle,
                      bool receivedTicked, bool receivedEnabled, bool handedOverTicked, bool handedOverEnabled,
                      bool free, bool reserved, int restrictionBrandId);
bool VhcOrderNoSearchShort(QString &ownOrderNo, QString &vin, QString &plate, QString &motorSerial, QString &carId,
                           QChar &kind, QString &factoryOrderNo, bool unused1, bool unused2, bool unused3,
                           bool notYetSold, int transferMode, int ownerId, int payerId, bool offerNewUsedVehicle);
// A new vehicle's order: the order number and its basic data id (cleared when none).
bool ChooseNewVehicleOrder(QString &ownOrderNo, QString &basicDataId);
// A vehicle for a bid: free (and, unless unticked, reserved) vehicles of the kind, the
// basic-type filters preset from the ids or texts given; true with the row's vehicle id
// and order number, else false with both cleared.
bool ChooseVehicleForBid(QString &carId, QString &ownOrderNo, QChar kind, int brandId, const QString &brand,
                         int modelId, const QString &model, int typeId, const QString &type, int designId,
                         const QString &design, int motorTypeId, const QString &motorType, bool otherSites);
