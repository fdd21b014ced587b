#pragma once
// The importer's new-vehicle report lists: the sales report, the expected sales and the
// company cars. On a dealer's system the dealer fills the rows through the entry dialogs
// and closes the open ones into a head sent to the importer; on the importer's own system
// (SYSTEM_TYPE 4) the dealers' closed rows are listed by dealer, taken over onto the
// vehicle cards or given back. A reload keeps the cursor on the same vehicle.

#include "interfaces/core/yrcncarreportdocs.h"
#include "interfaces/importer/yrcncarsalereport.h"

#include <initializer_list>
#include <memory>
#include <utility>

class QFormLayout;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class TZcxGrid;
class TZcxGridDBTableView;

// What the importer's list windows share: a date range (label, two editors, the interval
// button with its remembered preset, the "Nincs megadva" box where it has one) on a grid
// row, the dealer combo and its list (importer's system), the importer-system test.
struct TYrcDateRangeNames
{
    int textId;
    const char *caption, *from, *to, *button, *chk;
};
QLabel *AddYrcDateRange(QWidget *owner, QGridLayout *grid, int row, const TYrcDateRangeNames &names,
                        TZDateEdit *&from, TZDateEdit *&to, TZButton *&button, QCheckBox **chk, int &preset);
// The dealer combo (keyed by cus_id) with its label, the order and chassis number boxes.
QFormLayout *AddYrcVehicleFilters(QWidget *owner, TDataSource *sites, QLabel *&siteLabel,
                                  TZDBLookupComboBox *&site, QLineEdit *&orderNo, QLineEdit *&vin);
// Those boxes, the side and the connection's dealer and user into a search's criteria.
void FillYrcVehicleCriteria(qiro::interfaces::TYrcNcarReportCriteria &c, bool importer,
                            const TZDBLookupComboBox *site, const QLineEdit *orderNo, const QLineEdit *vin);
// The vehicle (basic_data_id) of the current row, and a reload of the rows that keeps it
// current (the first row when it is gone).
QString YrcKeptVehicle(const TZRpcClientDBDataset &set, const TZcxGridDBTableView *view);
void YrcLoadKeepingVehicle(TZRpcClientDBDataset &set, TZcxGridDBTableView *view, const QVariant &rows,
                           const QString &key);
void LoadYrcSites(QWidget *owner, TZRpcClientDBDataset &sites, const QVariantList &params);
bool YrcImporterInstallation();
// A call on the session (null: the application's), with the wait window over it when asked.
QVariant CallOnSession(TZRpcClientDBSession *session, const QString &method, const QVariantList &params,
                       bool wait);
// A call of the importer connection (with the wait window unless told not to); false, the
// error shown, when it failed.
bool RunYrcCall(QWidget *owner, const QString &method, const QVariantList &params, bool wait = true);
// A named-value document of the importer's calls.
QVariant YrcDocument(std::initializer_list<std::pair<const char *, QVariant>> values);

class TYrcNcarReportForm : public TZForm
{
    Q_OBJECT
public:
    using Kind = qiro::interfaces::TYrcReportKind;
    TYrcNcarReportForm(Kind kind, QWidget *owner);
    ~TYrcNcarReportForm() override;

    // The filters (the date ones and the vehicle type are not in the expected sales).
    TZDateEdit *de_from = nullptr, *de_to = nullptr, *de_report_from = nullptr, *de_report_to = nullptr,
               *de_finalized_from = nullptr, *de_finalized_to = nullptr, *de_RetailDateForm = nullptr,
               *de_RetailDateto = nullptr;
    TZButton *rb_date = nullptr, *btnDateReport = nullptr, *btn_date_finalize = nullptr,
             *btnRetailDate = nullptr;
    QCheckBox *chk_report = nullptr, *chk_finalized = nullptr, *chk_RetailDate = nullptr;
    QLabel *lbl_site = nullptr, *lbl_finalized = nullptr;
    TZDBLookupComboBox *dbc_site = nullptr;
    QLineEdit *eOrderNo = nullptr, *e_vin = nullptr;
    TZRadioGroup *rgVehicleType = nullptr;
    TZButton *btnSearch = nullptr;
    TZcxGrid *cx_gridHeads = nullptr, *cx_grid = nullptr;
    TZcxGridDBTableView *tvHeads = nullptr, *cx_gridTV1 = nullptr;
    TZButton *btn_exit = nullptr, *btn_send = nullptr, *btnFinilize = nullptr, *btnEdit = nullptr,
             *btnShowCard = nullptr, *btnBackToDealer = nullptr, *btnClaims = nullptr;

    TZRpcClientDBDataset *qrySearch() const { return m_items.get(); }
    TZRpcClientDBDataset *qryHeads() const { return m_heads.get(); }
    bool Importer() const { return m_importer; }

    // The search document as the filters stand.
    QVariant SearchDocument() const;
    void btnSearchClick();
    void btn_sendClick();
    void btnFinilizeClick();
    void btnBackToDealerClick();
    void btnEditClick();
    void btnShowCardClick();
    void btnClaimsClick();
    // The current row's value (null without a row).
    QVariant Current(const char *field) const;

protected:
    // Every way out (its exit button, Escape, the close box) keeps the size and layout.
    void done(int result) override;

private:
    Kind m_kind;
    bool m_importer = false;
    int m_presets[4] = {-1, -1, -1, -1};
    std::unique_ptr<TZRpcClientDBDataset> m_items, m_heads, m_sites;
    std::unique_ptr<TDataSource> m_itemSource, m_headSource, m_siteSource;

    QString FormName() const;
    QString LayoutName() const;
    bool HasRows() const;
    // A call of the importer connection with the wait window; false (told) on failure.
    bool Run(const QString &method, const QVariantList &params);
};

class Tyrc_car_sell_report_frm : public TYrcNcarReportForm
{
    Q_OBJECT
public:
    explicit Tyrc_car_sell_report_frm(QWidget *owner = nullptr) : TYrcNcarReportForm(Kind::Sell, owner) {}
};

class Tyrc_car_expected_sell_report_frm : public TYrcNcarReportForm
{
    Q_OBJECT
public:
    explicit Tyrc_car_expected_sell_report_frm(QWidget *owner = nullptr)
        : TYrcNcarReportForm(Kind::Expected, owner)
    {}
};

class Tyrc_car_sell_cc_report_frm : public TYrcNcarReportForm
{
    Q_OBJECT
public:
    explicit Tyrc_car_sell_cc_report_frm(QWidget *owner = nullptr) : TYrcNcarReportForm(Kind::SellCC, owner)
    {}
};

// A company car's entry: the sale's entry with the remark for the other dealers; the
// invoice data are locked once the row is closed, the remark stays editable.
class Tfrmcar_sell_cc_reportInsUpd : public Tfrmcar_sell_reportInsUpd
{
    Q_OBJECT
public:
    explicit Tfrmcar_sell_cc_reportInsUpd(TZRpcClientDBSession *session, QWidget *owner = nullptr);

    QPlainTextEdit *m_imp_cc_memo = nullptr;

    void Load(const TSellReportEntry &entry) override;
    void SetMemo(const QString &memo);
    bool Save() override;
};

// The dialog for a company-car row; true when it wrote the row (its id into entry).
bool ShowCarSellCCReportInsUpd(TSellReportEntry &entry, const QString &memo);

void ShowCarSellReport();
void ShowCarExpectedSellReport();
void ShowCarSellCCReport();
