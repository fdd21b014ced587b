#pragma once
// The importer's stock of new vehicles as the dealer sees it ("Sklad nových vozidiel"):
// searched by make, model, equipment and status, one vehicle's details (series, extras,
// reservations, locations, transports, programmes, claims), reserving a vehicle and
// cancelling one's own reservation, pre-contracting it with the expected-sale data, and
// taking it over into the dealer's own system as a deal card, a quotation or a used-vehicle
// card. Every list comes from the importer over the importer connection.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TDataSource;
class TZButton;
class TZDBCheckComboBox;
class TZDBLookupComboBox;
class TZDateEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class Tyrc_ncar_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tyrc_ncar_frm(QWidget *owner = nullptr);
    ~Tyrc_ncar_frm() override;

    // The picker kinds of the criteria, as ChooseNcarSpec takes them.
    enum TSpecKind
    {
        skModel = 2,
        skModelYear = 3,
        skType = 4,
        skDesign = 5,
        skMotor = 6,
        skColor = 7
    };

    QTabWidget *pcPages = nullptr;
    QWidget *tsSearch = nullptr, *tsData = nullptr;
    TZDBLookupComboBox *dblcboxBrand = nullptr;
    // The criteria's combo edits by kind (index skModel .. skColor) and their buttons.
    QLineEdit *cmbeSpec[8] = {};
    QPushButton *btnSpec[8] = {};
    QLineEdit *eOwnOrderNumber = nullptr, *eFactoryOrderNumber = nullptr, *eVinNumber = nullptr,
              *eMemo = nullptr;
    TZDBCheckComboBox *dbccboxCustomerStatus = nullptr, *dbccboxFactoryStatus = nullptr;
    TZcxGridDBTableView *tvSearch = nullptr;
    // The details: make, model, model year, type, design, motor type, own order number,
    // customer status, VIN, colour, factory status, memo.
    QLineEdit *eDetail[12] = {};
    QTabWidget *pcDetails = nullptr;
    QWidget *tsReservations = nullptr, *tsIdp = nullptr;
    TZcxGridDBTableView *tvReserving = nullptr, *tvSeries = nullptr, *tvExtras = nullptr,
                        *tvLocations = nullptr, *tvTransports = nullptr, *tvClaims = nullptr;
    QCheckBox *chkShowroom = nullptr, *chkDemo = nullptr, *chkExchange = nullptr;
    TZDateEdit *deProgram[3][2] = {};
    QPlainTextEdit *mImpCcMemo = nullptr;
    TZButton *btnSearch = nullptr, *btnClearCriteria = nullptr, *btnDetails = nullptr, *btnReserve = nullptr,
             *btnReserveDetail = nullptr, *btnCancelReservation = nullptr, *btnPrecontract = nullptr,
             *btnDealCard = nullptr, *btnBid = nullptr, *btnUsedCard = nullptr, *btnBack = nullptr,
             *btnNext = nullptr, *btnPrior = nullptr, *btnClose = nullptr;

    // The lookup lists of the importer; false when the importer login fails.
    bool LoadLookups();
    void SearchClick();
    void ClearCriteria();
    // The vehicle of the current row on the details page (emptied without one).
    void LoadNcarDetail();
    void ShowDetails();
    // Opens the criterion's picker; true with a choice.
    bool ChooseSpec(TSpecKind kind);
    int SpecId(TSpecKind kind) const { return m_specIds[kind]; }
    void ReserveClick();
    void CancelReservationClick();
    void PrecontractClick();
    void TakeOverClick(bool quotation);
    void UsedCardClick();
    // "Következő" moves to the prior row and "&Előző" to the following one.
    void MoveClick(int step);
    int SearchRowCount() const;
    int ClaimRowCount() const;
    QVariant CurrentValue(const char *field) const;
    // The status condition of a multi-select box: "= 1", " IN (1,2)" or empty.
    static QString StatusCondition(TZDBCheckComboBox *box);

private:
    void RefreshVehicle();
    void enableDetailButtons();
    TZRpcClientDBDataset &specList(TSpecKind kind);

    int m_specIds[8] = {};
    std::unique_ptr<TZRpcClientDBDataset> mem_brand, mem_customer_status, mem_factory_status, mem_spec[8],
        mem_search, mem_bdata, mem_series, mem_extras, mem_reserving, mem_locations, mem_transports,
        qryClaims;
    std::unique_ptr<TDataSource> m_sources[16];
    QWidget *m_finCorpFrame = nullptr;
};

// Shows the importer's stock modally; from the main window's menu and the run mode.
void ShowYrcNcarStock(QWidget *owner = nullptr);
// The criterion picker of the stock window: true (with the chosen id and text, or id 0 and
// an empty text for an empty list) on OK, false on Cancel.
bool ChooseNcarSpec(Tyrc_ncar_frm *stock, int kind, int brandId, QString &text, int &id,
                    const QString &model);
