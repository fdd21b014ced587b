#pragma once
// "Új jármű rendelés karbantartás": the salesperson finds an orderable type of the new-vehicle
// catalogue, configures it (series, extras, colour, upholstery or colour variants), prices it
// and places factory orders, writes a quotation or saves an existing order. The order being
// edited lives on the server as a temporary record (head id) with its option rows; every
// change of the equipment is written at once, confirming turns the record into orders, and
// every way out of the order page deletes it.

#include "controls/zform.h"
#include "vehiclesales/core/ncarpricecalc.h"

#include <QPoint>

#include <QHash>

#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;
class TZDateEdit;
class TZDBLookupComboBox;
class TZDualListDialog;
class TZMemTable;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;
class Tsscload_frm;

class TfrmNcarOrder : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmNcarOrder(QWidget *owner = nullptr);
    ~TfrmNcarOrder() override;

    // 0 new order, 1 modify an order, 2 quotation, 3 vehicle of a negotiation.
    int OrderFormMode = 0;
    bool EditAllowed = true, CopyMode = false;
    int HeadId = 0;
    QString BasicDataId;
    int BasicTypeId = 0;
    QString ResultText;
    double SellTaxRate = 0, PurcTaxRate = 0, RegVatTaxRate = 0;
    bool Calculating = false;
    QString MarginHandling = QStringLiteral("N");
    bool UseNchPrice = false;
    int PendingExtraPrice = 0;
    // The catalogue's own prices (sell net and gross, purchase net and gross, in the
    // option's currencies) of the extras put on in this window, by option id: taken off,
    // an extra is offered again at these, not at its prices in the order's currencies,
    // which a new "<<" would convert once more.
    QHash<int, std::array<double, 4>> CatalogueExtraPrices;
    QString KeptFactoryOrderNumber, KeptMemo;
    QString CriteriaSummary;
    // The own order numbers the last confirmation made (comma-separated).
    QString CreatedOrders;
    bool Variants = false;

    // --- pages
    QTabWidget *pctrlNcarOrder = nullptr;
    QWidget *tsSearch = nullptr, *tsOrder = nullptr;

    // --- search page
    QWidget *PanelSearch = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qry_multibrands;
    std::unique_ptr<TDataSource> ds_multibrands;
    TZComboEdit *SModel = nullptr, *sModelYear = nullptr, *SType = nullptr, *SDesign = nullptr,
                *SMotorType = nullptr, *SGear = nullptr, *SDrive = nullptr;
    QLineEdit *eTypeCodeSearch = nullptr;
    QListWidget *lboxFields = nullptr;
    TZDualListDialog *dlistdiagFields = nullptr;
    TZButton *btnDefineFields = nullptr, *b_sscsave = nullptr, *btn_feltetelek = nullptr,
             *b_criteria_delete = nullptr, *btn_search = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qrySearch;
    std::unique_ptr<TDataSource> dsSearch;
    TZcxGridDBTableView *tvSearch = nullptr;
    TZButton *ButtonRendel = nullptr, *ButtonNyomtat = nullptr, *btnExport = nullptr, *btn_exit = nullptr;

    // --- order page: top
    TZButton *ButtonRendelesOK = nullptr, *ButtonRendelesMegsem = nullptr, *btnOrderModify = nullptr,
             *btnSetMultipleColour = nullptr;
    QGroupBox *RG_OrderType = nullptr;
    QButtonGroup *RG_OrderTypeButtons = nullptr;
    QLineEdit *cmbeBrand = nullptr, *cmbeModel = nullptr, *cmbeModelYear = nullptr, *cmbeType = nullptr,
              *cmbeDesign = nullptr, *cmbeMotorType = nullptr, *cmbeGear = nullptr, *cmbeDrive = nullptr;
    QLabel *lbRendelsSzorzo = nullptr, *lbRendelsSzorzoUnit = nullptr;
    TZCurrencyEdit *aRendelsSzorzo = nullptr;

    // --- prices
    QWidget *pPrices = nullptr, *pProfitPercent = nullptr;
    TZCurrencyEdit *ceLIST_PRICE_BASE_NE = nullptr, *ceLIST_PRICE_BASE_BR = nullptr,
                   *ceOPTIONS_LIST_PRICE_NE = nullptr, *ceOPTIONS_LIST_PRICE_BR = nullptr,
                   *ceLIST_PRICE_FULL_NE = nullptr, *ceLIST_PRICE_FULL_BR = nullptr,
                   *ceLIST_PRICE_FULL_WITH_REG_NE = nullptr, *ceLIST_PRICE_FULL_WITH_REG_BR = nullptr,
                   *cePURCHASE_PRICE_BASE_NE = nullptr, *cePURCHASE_PRICE_BASE_BR = nullptr,
                   *ceOPTIONS_PURCHASE_PRICE_NE = nullptr, *ceOPTIONS_PURCHASE_PRICE_BR = nullptr,
                   *cePURCHASE_PRICE_FULL_NE = nullptr, *cePURCHASE_PRICE_FULL_BR = nullptr,
                   *cePURCHASE_PRICE_FULL_WITH_REG_NE = nullptr, *cePURCHASE_PRICE_FULL_WITH_REG_BR = nullptr,
                   *cePURCHASE_PRICE_FIX_NE = nullptr, *cePURCHASE_PRICE_FIX_BR = nullptr,
                   *ceREG_VAT_PRICE_NE = nullptr, *ceREG_VAT_PRICE_BR = nullptr;
    TZCurrencyEdit *tArreslent = nullptr, *tArresfent = nullptr, *tExtraArresLent = nullptr,
                   *tExtraArresFent = nullptr;
    QLabel *lbLIST_CURRENCY[4] = {}, *lbPURCHASE_CURRENCY[5] = {}, *lbREG_VAT_PRICE_CURRENCY = nullptr;
    QGroupBox *rgrpCalculatedField = nullptr;
    QButtonGroup *rgrpCalculatedFieldButtons = nullptr;
    TZButton *btnREG_VAT_PRICE_CALC = nullptr;

    // --- lower tabs
    QTabWidget *pctrlAdditionalDatas = nullptr;
    QWidget *tsAdditionalSellDatas = nullptr, *tsAdditionalPurcDatas = nullptr, *tsAdditionalRegVatDatas = nullptr,
            *tsAdditionalOtherDatas = nullptr;
    // One side's VAT, currency, rate and rate plan.
    struct TSide
    {
        TZComboEdit *tax = nullptr;
        TZDBLookupComboBox *currency = nullptr;
        TZCurrencyEdit *rate = nullptr;
        QRadioButton *daily = nullptr, *fixed = nullptr;
        TZButton *modify = nullptr;
        QWidget *tab = nullptr;
        QLabel *taxLabel = nullptr, *currencyLabel = nullptr, *rateLabel = nullptr;
    };
    TSide Sell, Purc, RegVat;
    TZCurrencyEdit *eScore = nullptr;
    TZComboEdit *EditFelelos = nullptr, *cmbeKSH = nullptr;
    TZDateEdit *deExpectedArrival = nullptr;
    TZDBLookupComboBox *dblcmbVehicleClass = nullptr;
    QLineEdit *eFACTORY_ORDER_NUMBER = nullptr, *eOrderCode = nullptr, *aTipusCode = nullptr;
    QPlainTextEdit *aMemo = nullptr;
    QCheckBox *ChB_PriceMayChange = nullptr, *chk_AllowVariableMargin = nullptr, *chk_extra_price_edit = nullptr;
    QLabel *lbFactoryOrderNumber = nullptr, *lbKSH = nullptr, *lbRegVatTax = nullptr, *lbColor = nullptr,
           *lbCarpet = nullptr, *lbVehicleClass = nullptr, *lbFelelos = nullptr, *lbExpectedArrival = nullptr;

    // --- equipment (series, extras, options)
    QWidget *PanelSzeriaExtra = nullptr, *PanelRendelesMuvelet = nullptr, *PanelRendelesAr = nullptr,
            *PanelRendelesArAlap = nullptr;
    std::unique_ptr<TZMemTable> memData, memSeries, memExtras, memColor, memCarpet, memOptions;
    std::unique_ptr<TDataSource> dsSeries, dsExtras, dsOptions;
    TZcxGridDBTableView *tvSeries = nullptr, *tvExtras = nullptr, *tvOptions = nullptr;
    QGroupBox *RGrpExtrak = nullptr;
    QButtonGroup *RGrpExtrakButtons = nullptr;
    TZButton *ButtonExtraIns = nullptr, *ButtonExtraDel = nullptr, *ButtonRendelesArOK = nullptr,
             *ButtonRendelesArMegsem = nullptr;
    TZCurrencyEdit *aExtraPrice = nullptr;
    TZComboEdit *cmbeColor = nullptr, *cmbeCarpet = nullptr;

    // --- operations
    void ButtonRendelClick();
    void ButtonRendelesOKClick();
    void ButtonRendelesMegsemClick();
    void btnOrderModifyClick();
    void DropTempOrder();
    void ShowSearchPage();
    void ShowOrderPage();
    void RunTypeSearch();
    void FillFieldChooser();
    void BuildGridColumns();
    void btnDefineFieldsClick();
    void b_sscsaveClick();
    void btn_feltetelekClick();
    void b_criteria_deleteClick();
    void ApplyCriteriaSet(Tsscload_frm *load);
    void LoadDefaultCriteria();
    QStringList ChosenFields() const;
    void LoadOrder();
    void ButtonExtraInsClick();
    void ButtonExtraDelClick();
    void ButtonRendelesArOKClick();
    void ButtonRendelesArMegsemClick();
    void KotelezoExtraInsClick(int optionId);
    void cmbeColorButtonClick();
    void cmbeCarpetButtonClick();
    void btnSetMultipleColourClick();
    void LoadAvailableOptions();
    void calculatePrices(QWidget *changed);
    void UpdateEditState();
    bool SaveOrder();
    bool ValidateOrder();
    void ChooseTax(TSide &side);
    void ModifyCurrency(TSide &side);
    void CalcRegTax();

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void BuildSearchPage();
    void BuildOrderPage();
    QWidget *BuildSideTab(TSide &side, bool regVat);
    QWidget *BuildOtherTab();
    QWidget *BuildSpecPanel();
    QWidget *BuildPricePanel();
    void LookupCriterion(TZComboEdit *edit, bool typed);
    void LoadKind(const char *kind, TZMemTable &table);
    void ShowColourText(TZComboEdit *box, TZMemTable &table);
    bool CheckVatAndCurrency();
    bool AddOptionToOrder(const QString &kind, double grossSellPrice);
    bool OptionPriceToOrderCurrency(bool sell, double &amount, bool quiet);
    void MoveOptionRow(TZMemTable &from, TZMemTable &to, int itemId, const double prices[4]);
    void BuildOrderCode();
    void ApplyMultipleColourState();
    void AfterColourChange(TZMemTable &table);
    void LoadOrderFields();
    void ReloadOptionRows();
    void ApplyTaxChange(qiro::vhc::TNcarPriceField box);
    bool ApplyCurrencyChange(bool sellChanged);
    void PricesFromEdits();
    void PricesToEdits();
    void ShowCurrencyCodes();
    qiro::vhc::TNcarRecalcHooks Hooks();
    qiro::vhc::TNcarOptionTotals OptionTotals();
    int SideCurrency(const TSide &side) const;
    double SideRate(const TSide &side) const;
    void SetSide(TSide &side, int taxId, const QString &taxName, int currencyId, double rate);
    void SetSideRate(TSide &side, int currencyId, double storedRate);
    bool Fail(int textId, const char *text, QWidget *tab, QWidget *focus, const QString &arg = QString());
    QString Caption(QLabel *label) const;
    void SetTabVisible(QWidget *page, bool visible);
    void RepeatRegTaxConversion();
    bool m_creating = true;
    bool m_quietConversion = true;
    bool m_leaving = false;
    // A row dragged from the available options onto the extras adds it, the other way
    // removes it.
    QWidget *m_dragFrom = nullptr;
    QPoint m_dragStart;
    // Set while a page is shown: the focus that moves with it does not enter the criteria.
    bool m_pageChanging = false;
    qiro::vhc::TNcarOrderPrices m_prices;
    QList<QPair<TZCurrencyEdit *, qiro::vhc::TNcarPriceField>> m_priceEdits;
};

// The menu's window: new orders one after another from the type search.
void ShowNcarOrder(QWidget *owner);
// The type search with presets for a quotation (mode 2) or a negotiation's vehicle (mode 3);
// true with the written record's key in result.
bool ShowNcarOrderForBid(QWidget *owner, int mode, int brandId, QString &result, int modelId,
                         const QString &model, int typeId, const QString &type, int designId,
                         const QString &design, int motorTypeId, const QString &motorType, const QString &brand);
// An existing order (or, with a head id, a temporary record made elsewhere) on the order page.
bool EditNcarOrder(QWidget *owner, const QString &basicDataId, QString &result, bool quotation, bool copy,
                   bool editAllowed, int headId, QString *createdOrders = nullptr);
