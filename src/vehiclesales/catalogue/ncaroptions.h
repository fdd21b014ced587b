#pragma once
// "Új jármű típusválaszték karbantartás": the new-vehicle type catalogue of a make. Its type
// search finds the types by make, model, model year, equipment level, design, engine type,
// gearbox, drive, type code and orderability and lists them with the columns the user
// chooses; the list is printed or exported, the criteria with the columns and the layout are
// saved as named sets, a type that is not orderable is deleted under its record lock, and a
// type's orderability is switched. A type is created, copied or changed on its server working
// copy (locked while it is changed): its key, class, statistical number, VAT codes,
// currencies, base prices and margins, written back in one call when saved and dropped on
// every other way out.

#include "controls/zform.h"
#include "vehiclesales/core/ncarpricecalc.h"

#include <QPoint>
#include <QString>
#include <QVariantMap>

#include <memory>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TZCurrencyEdit;
class TDataSource;
class TZComboEdit;
class TZDBLookupComboBox;
class TZDualListDialog;
class TZMemTable;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
class Tsscload_frm;
struct TNcarOptionPriceRecord;

class TfrmNcarOptions : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmNcarOptions(QWidget *owner = nullptr);
    ~TfrmNcarOptions() override;

    bool EditMode = false;
    // A search is due: set by the search button, a deletion and the orderability switch.
    bool SearchNeeded = false;
    QString CriteriaText;

    QTabWidget *pcMain;
    QWidget *tsSearch;
    // The criteria.
    QWidget *pCriteria;
    TZDBLookupComboBox *dbc_brand;
    TZComboEdit *SModel, *sModelYear, *SType, *SDesign, *SMotorType, *SGear, *SDrive;
    QLineEdit *eTypeCodeSearch;
    QLabel *lbBrand, *lbGear, *lbDrive, *lbTypeCode;
    QCheckBox *cbOrderable, *cbNotOrderable;
    QListWidget *lboxFields;
    TZDualListDialog *dlistdiagFields;
    QPushButton *btnDefineFields, *btnSearch, *btnClearCriteria, *btnSaveCriteria, *btnLoadCriteria;
    // The result.
    TZcxGridDBTableView *tvSearch;
    TZMemTable *mdSearch;
    TDataSource *dsSearch;
    QPushButton *btnNew, *btnModify, *btnEditAsNew, *btnDelete, *btnOrderable, *btnPrint, *btnExport, *btnExit;

    // --- The type page ---
    QWidget *tsType;
    TZDBLookupComboBox *dbc_typeBrand, *dbc_vehicleClass;
    TZComboEdit *cmbeTypeBrand, *TModel, *TModelYear, *TType, *TDesign, *TMotorType, *TGear, *TDrive, *cmbeKsh;
    QLabel *lbTypeBrand, *lbTGear, *lbTDrive, *lbKsh, *lbTypeCodeEdit;
    QLineEdit *eTypeCode;
    QCheckBox *cbTypeNotOrderable;
    QTabWidget *pcPrices;
    QRadioButton *rbCalcList, *rbCalcMargin, *rbCalcPurchase;
    TZCurrencyEdit *neMarginBelow, *neMarginAbove, *neExtraBelow, *neExtraAbove;
    TZCurrencyEdit *ceListNet, *ceListGross, *ceListRegNet, *ceListRegGross, *cePurcNet, *cePurcGross,
        *cePurcRegNet, *cePurcRegGross, *ceRegNet, *ceRegGross;
    QLabel *lbListCurrency, *lbListRegCurrency, *lbPurcCurrency, *lbPurcRegCurrency, *lbRegCurrency;
    // Per side (0 selling, 1 purchase, 2 registration tax): VAT code, currency, rate, daily or
    // fixed, and the currency change button.
    TZComboEdit *cmbeTax[3];
    QLineEdit *eCurrency[3], *eRate[3];
    QRadioButton *rbDaily[3], *rbFixed[3];
    QPushButton *btnCurrency[3];
    QPushButton *btnSave, *btnLeaveEdit, *btnRegTaxCalc;
    // The working copy as read: the engine's fuel and capacity for the tax calculator.
    QVariantMap TypeRow;
    void btnRegTaxCalcClick();
    // Leaving a purchase price: a warning when it is above the list price of one currency.
    void PurchasePriceLeft();
    // A click on a currency label: the registration tax converted again, a missing rate told.
    void DevLabelClicked();
    // The working copy's option rows after a VAT code (taxSides: 1 selling, 2 purchase) or a
    // side's currency (currencySide: 1 selling, 2 purchase) changed; true when done.
    bool repriceOptions(int taxSides, int currencySide);

    // The equipment of the type: assigned series (0), extras (1), colours (2) and upholstery
    // (3), and the catalogue options still available by the filter.
    static constexpr int kAssignedLists = 4;
    QTabWidget *pcAssigned;
    TZcxGridDBTableView *tvAssigned[kAssignedLists];
    TZMemTable *mdAssigned[kAssignedLists];
    TDataSource *dsAssigned[kAssignedLists];
    TZcxGridDBTableView *tvAvailable;
    TZMemTable *mdAvailable;
    TDataSource *dsAvailable;
    QComboBox *cbOptionFilter;
    // Series, extras, colours and upholstery: assign ("<<") and remove (">>").
    QPushButton *btnAssign[3], *btnRemove[3];

    // --- The option catalogue page ---
    QWidget *tsOptions;
    QComboBox *cbCatalogueFilter;
    QCheckBox *cbShowDeleted;
    TZcxGridDBTableView *tvOptions, *tvPackage;
    TZMemTable *mdOptions, *mdPackage;
    TDataSource *dsOptions, *dsPackage;
    QPushButton *btnOptionNew, *btnOptionModify, *btnOptionDelete, *btnOptionPrint, *btnPackageAdd,
        *btnPackageRemove;
    void PrepareOptionsPage();
    void LoadOptions();
    void OptionMoved();
    void NewOption();
    void ModifyOption();
    void DeleteOrRestoreOption();
    void AddToPackage();
    void RemoveFromPackage();

    void LoadEquipment();
    void LoadAvailable();
    // The selected available options assigned as series (0), extras (1) or colours and
    // upholstery (2); a wrong kind stops at that row.
    void AssignSelected(int group);
    void RemoveAssigned(int list);
    void EditAssignedPrices(int list);
    void AssignMandatoryExtra(int optionId);
    void SetEquipmentStates();
    // The colour and code captions the system parameters and the filter choose.
    void SetColourCaptions();
    // Drag and drop between the available and the assigned lists; true when handled.
    bool EquipmentDrop(QObject *target, QEvent *event);

    int HeadId = 0, LockedTypeId = 0;
    bool NewType = false, KeyChanged = false, Changed = false, Loading = false;
    QString MarginHandling = QStringLiteral("N");
    qiro::vhc::TNcarOrderPrices Prices;

    // Starting an edit: a new type, the focused one (under its lock) or a copy of it.
    enum class TEditStart
    {
        New,
        Modify,
        Copy
    };
    bool StartEdit(TEditStart start);
    void LoadTypePage();
    // The checks before a save, in order; the first failing one tells and focuses.
    bool ValidateType();
    bool SaveType();
    // Drops the working copy and the lock.
    void DiscardType();
    void btnLeaveEditClick();
    void SetTypeFieldStates();
    void ShowPrices();
    void PricesChanged(qiro::vhc::TNcarPriceField field);

    // The creation steps that need the session: the makes, the session's make, the fields
    // the system parameters show and the user's default criteria.
    void Prepare(bool editMode);
    QStringList ChosenFields() const;
    void FillFieldLists();
    void BuildGridColumns();
    // Runs the search when the window is visible and a search is due.
    void RunSearch();
    void btnSearchClick();
    void btnDefineFieldsClick();
    void btnClearCriteriaClick();
    void btnSaveCriteriaClick();
    void btnLoadCriteriaClick();
    void LoadDefaultCriteria();
    void ApplySavedCriteria(Tsscload_frm *load);
    void btnDeleteClick();
    void btnOrderableClick();
    void ClearResult();
    void UpdateButtons();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCriteria();
    void buildTypePage();
    void buildEquipment(QBoxLayout *into);
    void buildOptionsPage();
    void clearOptionsPage();
    void closeEquipment();
    // 1 assigned, 0 cancelled or refused, -1 of a kind the group does not take.
    int assignOne(int group, const QVariantMap &option);
    QVariantMap availableRow(int optionId) const;
    // The type's VAT codes, currencies, rates and margin handling for the price dialog.
    void typeSides(TNcarOptionPriceRecord &record) const;
    std::unique_ptr<TZRpcClientDBQuery> m_equipmentQuery;
    QPoint m_dragStart;
    int m_lastColourList = 3;
    void chooseTypeKey(TZComboEdit *edit, bool always);
    void chooseTax(int side, bool always);
    void changeCurrency(int side);
    void readPriceEdits();
    void applyDefaults();
    bool lockFocusedType();
    QString typeBrandName() const;
    int typeBrandId() const;
    qiro::vhc::TNcarOrderCurrency currencyOf(int id, double rate) const;
    void chooseCriterion(TZComboEdit *edit, bool always);
    void pageChanged(int index);
    bool m_pageGuard = false;
    QVariant rowValue(const char *field) const;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    // With multi-make sales the search's makes are those the catalogue holds: read when the
    // window opens and again after a save, which may have brought a new make.
    void ReloadCatalogueBrands();
    std::unique_ptr<TZMemTable> m_brands;
    std::unique_ptr<TDataSource> m_brandSource;
    bool m_loading = false;
};

// The drag of equipment rows: its data names the list it comes from (-1 the available list,
// else the assigned list's number).
inline constexpr char kNcarEquipmentMime[] = "application/x-qiro-ncar-equipment";
class QMimeData;
QMimeData *NcarEquipmentDragData(int fromList);

// The catalogue window of the session's make, modally; with edit mode the user needs the
// catalogue maintenance right.
void ShowNcarTypeCatalogue(QWidget *owner, bool editMode);
