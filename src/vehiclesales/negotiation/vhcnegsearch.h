#pragma once
// The negotiation log's search ("Jármű tárgyalási napló lekérdezés"): the negotiations of
// a kind (0 all, 1 new-vehicle, 2 used-vehicle log) filtered by the base panel and the
// filter tabs, listed with the chosen fields and, under the list, the focused one's
// financing offers, vehicles, media and trade-ins. From it the user creates, modifies or
// views a negotiation in the editor; with its choose button it is the negotiation chooser
// of other windows.

#include "controls/zform.h"
#include "vehiclesales/core/vhcnegsearchsql.h"

#include <QString>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class TZComboEdit;
class TZCurrencyEdit;
class TZDBCheckComboBox;
class TZDateEdit;
class TZcxGridDBTableView;
class TZDualListDialog;
class QAction;
class QComboBox;
class QMenu;
class QSplitter;
class QStackedWidget;
class TVhcNegPivotTables;
class TZcxDBPivotGrid;
class TZcxGridDBCardView;
class TZPivotChartView;
class Tsscload_frm;

// Presets into the choose mode and the choice back.
struct TVhcNegotiationFilterRec
{
    int NegotiationId = 0;
    QString SerialNumber;
    int CustomerId = 0;
    QString CustomerName;
    int ContactId = 0;
    QString ContactName;
    QString OrderNo, OrderKey;
    // Out: the chosen row, 0 and empty when nothing was chosen.
    int ResultId = 0;
    QString ResultSerialNumber;
};

class TfrmVhcNegotiationSearch : public TZForm
{
    Q_OBJECT
public:
    TfrmVhcNegotiationSearch(QWidget *owner, int kind);
    ~TfrmVhcNegotiationSearch() override;

    int Kind = 0;
    bool Loading = false;
    QString FilterDescription;

    // The criteria of the filter controls as the query builder takes them.
    qiro::vhcneg::TNegSearchCriteria Criteria();
    void btnSearchClick();
    void RunSearch();
    void UpdateButtons();
    void btnInsertClick();
    void btnUpdateClick();
    // The start section follows the sender (an item view), else the item grid in focus.
    void btnDetailsClick(QObject *sender = nullptr);
    void btnSelectClick();
    void ShowItemGrids(bool visible);

    // --- The chosen fields and the saved criteria ---
    QStringList ChosenFields() const;
    void SetChosenFields(const QStringList &captions);
    // The chooser lists anew with the default choice.
    void ResetFieldLists();
    void BuildResultColumns();
    void btnDefineFieldsClick();
    void btnSaveFilterClick();
    void btnLoadFilterClick();
    // Every filter to its built-in default, then the default criteria.
    void btnDeleteFilterClick();
    // The user's default set of the search (else everybody's), or the built-in fields.
    void LoadDefaultCriteria();
    void ApplySavedCriteria(Tsscload_frm *load);
    // The presets the date pairs were last filled from (-1 typed by hand), in the order
    // of the saved criteria: the five base pairs, then the five of the others tab.
    int DatePreset(int pair) const { return m_presets[pair]; }

    // Base panel.
    QLineEdit *ebSerialNumber;
    QCheckBox *chkebSerialNumber_SearchBySubString;
    TZDBCheckComboBox *dbccboxStatus, *dbccboxSubStatus, *dbccboxState, *dbccmb_site, *dbccboxSalesCategory;
    QCheckBox *chbSalesCategoryNonCategorized;
    TZComboEdit *cmbeCustomer, *cmbeContact, *cmbeSalesman, *cmbeAdministrator, *cmbeRecordCreateUser,
        *cmbeRecordModifyUser;
    TZDateEdit *dePlanPurchaseDateFrom, *dePlanPurchaseDateTo, *deNextCallbackDateFrom, *deNextCallbackDateTo,
        *deNextNegotioationDateFrom, *deNextNegotioationDateTo, *deRecordCreateDateFrom, *deRecordCreateDateTo,
        *deRecordModifyDateFrom, *deRecordModifyDateTo;
    QTabWidget *pctrlSearchOthers;
    // Financing tab.
    TZCurrencyEdit *cueMaxPurchasePriceFrom, *cueMaxPurchasePriceTo, *cueMaxSelfSourceAmountFrom,
        *cueMaxSelfSourceAmountTo, *cueMaxAmountPerMonthFrom, *cueMaxAmountPerMonthTo;
    QCheckBox *cbFinancedVehicle;
    TZComboEdit *cmbeFinancier;
    TZDBCheckComboBox *dblcmbFinancingType, *dblcmbCurrency;
    // Vehicle tab.
    QCheckBox *cbVehicleTypeNew, *cbVehicleTypeUsed;
    TZDBCheckComboBox *dbccboxVehicleKind;
    TZComboEdit *cmbeOrderNo;
    QLineEdit *ebMemo, *ebColor, *ebModelCode, *ebColorCode;
    TZComboEdit *cmbeBrand, *cmbeModel, *cmbeType, *cmbeDesign, *cmbeMotorType, *cmbeModelYear;
    // Media tab.
    QCheckBox *cbMEDIA_ADVERTISING, *cbMEDIA_CUSTOMER_RECOMMENDATION, *cbMEDIA_OTHERS, *cbMEDIA_TEST_VEHICLE_PROGRAM,
        *cbMEDIA_EXTERNAL_RECOMMENDATION, *cbMEDIA_INCOMING_CUSTOMER, *cbMEDIA_RETURNING_CUSTOMER,
        *cbMEDIA_WEB_INTEREST_CUSTOMER, *cbMEDIA_SERVICE_REPAIR_CUSTOMER, *cbMEDIA_IMPORTER_LEAD;
    QLineEdit *ebMediaOthersMemo;
    TZComboEdit *cmbeMediaAdvertising, *cmbeMediaCustomerRecommendation;
    // Trade-in tab.
    QCheckBox *cbCompensationExists, *cbCompensationCreditExists;
    TZDBCheckComboBox *dbccboxCompensationKind;
    QLineEdit *ebCompensationMemo, *ebCompensationColor, *ebCompensationProductDate;
    TZComboEdit *cmbeCompensationLicPlateNo, *cmbeCompensationBrand, *cmbeCompensationModel, *cmbeCompensationOrderNo,
        *cmbeCompensationType, *cmbeCompensationDesign, *cmbeCompensationMotorType, *cmbeCompensationFuel;
    // Others tab.
    TZDateEdit *deRealizeDateFrom, *deRealizeDateTo, *deDelayDateFrom, *deDelayDateTo, *deCancelDateFrom,
        *deCancelDateTo, *deDeleteDateFrom, *deDeleteDateTo, *deCloseDateFrom, *deCloseDateTo;
    TZComboEdit *cmbeRealizeUser, *cmbeDelayUser, *cmbeCancelUser, *cmbeDeleteUser, *cmbeCloseUser;
    TZComboEdit *cmbeDelayReason, *cmbeCancelReason, *cmbeDeleteReason;

    // The lookup behind a filter's combo edit (the chosen text and key written back).
    void FilterLookupClick(TZComboEdit *edit);
    // The filter area shown or hidden; a click on the active filter tab collapses it.
    QPushButton *btnHideSearch;
    void ShowSearchFilters(bool visible);
    void FilterTabClicked(int index);
    bool FilterTabsCollapsed() const { return m_tabsCollapsed; }
    // The "---" button of a date pair (order of DatePreset) and its interval dialog.
    QPushButton *DateIntervalButton(int pair) const { return m_dateButtons.value(pair); }
    void btnDateIntervalClick(int pair);
    // Whether a filter tab holds a filter (its tab then shows the filled mark).
    bool FilterTabHasFilter(int tab);
    void UpdateFilterTabImages();

    QListWidget *lboxFields;
    QPushButton *btnDefineFields, *btnSaveFilter, *btnLoadFilter, *btnDeleteFilter;
    TZDualListDialog *dlistdiagFields;
    QPushButton *btnSearch, *btnHideGridSearchItems;
    QPushButton *btnInsert, *btnUpdate, *btnDetails, *btnSelect, *btnPrint, *btnExport, *btnClose;
    TZcxGridDBTableView *tvSearch;
    QTabWidget *gridSearchItems;
    // The result pages: the list (with the item grids), the cards and the pivot with its
    // chart; the card and pivot pages only where the installation uses them.
    QStackedWidget *pctrlGrids;
    QWidget *tsDBGrid, *tsCardGrid, *tsPivotGrid;
    TZcxGridDBCardView *CardView;
    TZcxDBPivotGrid *PivotGrid;
    QPushButton *btnPivotCustomizationSetVisible, *btnSetViewType, *btnReports;
    QSplitter *splPivot;
    QTabWidget *pctrlSubPivotGrid;
    TVhcNegPivotTables *PivotTables;
    TZPivotChartView *PivotChartView;
    QComboBox *cbSourceData, *cbSourceForCategorites;
    bool ViewAvailable(int page) const { return m_viewAvailable[page]; }
    void SetActiveResultView(int page);
    void btnSetViewTypeClick();
    void btnPrintClick(bool print);
    // "Többes műveletek": the selected live negotiations handed to another salesman (tag 1)
    // or administrator (tag 2), a result line per row, then the search again.
    QPushButton *btnFunctions;
    QMenu *pmnFunctions;
    QAction *miFunctionsModifySalesmanUser, *miFunctionsModifyAdministratorSalesmanUser;
    void miFunctionsModifyEvent(QAction *item);
    // The chart part of the pivot page opened or collapsed.
    void ShowPivotChart(bool shown);
    TZcxGridDBTableView *tvSearchFinancing, *tvSearchVehicles, *tvSearchMedia, *tvSearchCompensation;

    // The item view that holds the focus frame (entered last), null when the list does.
    TZcxGridDBTableView *FocusedItemView() const { return m_focusedItems; }
    // The focus frame: a border round the list or round the item grids, the part entered last.
    void ShowFocusFrame(bool list, bool items);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool listKey(QObject *view, QKeyEvent *event);

private:
    void buildBasePanel(QWidget *panel);
    void buildTabs();
    void buildItemGrids();
    void loadFocusedSections();
    bool editRight();
    void openEditor(int mode, int startSection);
    int itemSection(QObject *view) const;
    bool m_shown = false;
    bool m_tabsCollapsed = false;
    QList<QPushButton *> m_dateButtons;
    int m_lastFilterPage = 1;
    QWidget *m_basePanel = nullptr;
    bool m_viewAvailable[3] = {true, false, false};
    void buildResultPages(QWidget *listPage);
    int m_presets[10] = {-1, -1, -1, 5, -1, -1, -1, -1, -1, -1};
    QList<QPair<TZDateEdit *, TZDateEdit *>> datePairs() const;
    TZcxGridDBTableView *m_focusedItems = nullptr;
    QLabel *label(int id, const char *text, QWidget *parent);
};

// The search of the kind (0 all negotiations, 1 new-vehicle, 2 used-vehicle log).
void ShowVhcNegotiationSearch(int vehicleKind);
void ShowNewVhcNegotiationSearch();
void ShowUsedVhcNegotiationSearch();
// The one routine behind them: with the choose button a chosen row closes the window with
// true; the filter record (or none) carries presets in and the choice out.
bool ChooseVhcNegotiation(int vehicleKind, bool chooseButton, TVhcNegotiationFilterRec *filter);
// Other windows' chooser: true with the chosen negotiation's id, guid and serial number.
bool ChooseVhcNegotiation(QWidget *owner, int vehicleKind, int &id, QString &guid, QString &serialNumber);
