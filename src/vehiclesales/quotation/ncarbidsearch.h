#pragma once
// The quotation search ("Tárgyalási napló (Árajánlat)"): quotations filtered by their
// numbers, partner, users, dates, status, withdrawal reason and vehicle, listed with the
// fields the user chose, with saved criteria of the user. From it a quotation is viewed,
// set to "not realised", printed in the list or made anew; with its choose button it is the
// quotation chooser of other windows.

#include "controls/zform.h"
#include "vehiclesales/core/ncarbidsearchsql.h"

#include <QString>
#include <QVariant>

#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TDataSource;
class TZComboEdit;
class TZDBCheckComboBox;
class TZDateEdit;
class TZDualListDialog;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
class Tsscload_frm;

// The presets of the chooser and the chosen quotation back.
struct TNcarBidChoice
{
    QString bidId, bidNumber, ownOrderNumber, factoryOrderNumber;
    int customerId = 0;
    // The main menu's list: no choose button.
    bool browseOnly = false;
};

class TfrmNcarBidSearch : public TZForm
{
    Q_OBJECT
public:
    TfrmNcarBidSearch(QWidget *owner, bool browseOnly);
    ~TfrmNcarBidSearch() override;

    bool BrowseOnly = false;
    bool Loading = false;
    // The presets of the date-interval dialog last applied to the create and expiry dates,
    // -1 when typed or cleared.
    int CreateDatePreset = -1, ExpiryDatePreset = -1;
    QString PrintSubtitle;
    // The focused row's values, given back in choose mode.
    QString CurrentBidId, CurrentBidNumber, CurrentOwnOrderNumber, CurrentFactoryOrderNumber;
    int CurrentCustomerId = 0;

    TZComboEdit *cmbeCustomer, *cmbeVHC_CANCELLATION_REASON, *cmbeBrand, *cmbeModel, *cmbeType, *cmbeDesign,
        *cmbeMotorType, *cmbeColor;
    TZDBCheckComboBox *dbccmbUser;
    TZDateEdit *deBidCreateDateFrom, *deBidCreateDateTo, *deBidExpiryDateFrom, *deBidExpiryDateTo;
    QPushButton *btnBidCreateDate, *btnBidExpiryDate;
    QLineEdit *eOwnOrderNum, *eFactoryOrderNum, *eBidNumber;
    QGroupBox *grpbBidStatus;
    QCheckBox *chb_bid_status_live, *chb_bid_status_cancelled, *chb_bid_status_real;
    QListWidget *lboxFields;
    QPushButton *btnDefineFields, *btn_feltetelek, *b_sscsave, *Btn_del, *btnSearch;
    QPushButton *btnDeatil, *btnPrint, *btnNewBid, *btnDelete, *btnGoFunctions, *b_ok, *btnExit;
    TZcxGridDBTableView *tvSearch;
    TZDualListDialog *dlistdiagFields;
    std::unique_ptr<TZRpcClientDBQuery> qrySearch, qryFelelos;
    std::unique_ptr<TDataSource> dsSearch, dsFelelos;

    qiro::vhc::TNcarBidSearchCriteria Criteria() const;
    void RunSearch();
    void btnDefineFieldsClick();
    void BuildGridColumns();
    void FillFieldLists();
    QStringList ChosenFields() const;
    void LoadDefaultCriteria(bool withFilters);
    void ApplySavedCriteria(Tsscload_frm *load, bool withFilters);
    void b_sscsaveClick();
    void btn_feltetelekClick();
    void Btn_delClick();
    void ResetResult();
    void qrySearchAfterScroll();
    // --- Actions ---
    void btnDeatilClick();
    // "Törlés": the quotation set to "not realised"; no row is removed.
    void btnDeleteClick();
    void btnPrintClick();
    void btnNewBidClick();
    // The named-value document of the configurator sessions: the focused quotation's id,
    // number, customer and contact while the result has rows.
    QVariant GoDocument() const;
    // A configurator session of the menu run; the search repeats when it succeeded and the
    // row stood on is focused again.
    void btnGoFunctionsClick(QAction *item);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildFilters(QWidget *panel);
    void reselect(const QString &bidId);
    QLabel *label(QWidget *control) const;
    bool m_shown = false;
};

// The kind of a new quotation: 1 from the type catalogue, 2 on an existing vehicle order,
// 3 for no specific vehicle; 0 when cancelled.
class Tncar_bid_choose_type_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tncar_bid_choose_type_frm(QWidget *owner);
    QRadioButton *rbNemMeglevo, *rbMeglevo, *rbFictitiousVehicle;
    QPushButton *btn_ok, *btn_cancel;
    int Kind = 0;
    void btn_okClick();
};
int ChooseNcarBidType(QWidget *owner);

// The quotations that already exist for a vehicle order; accepted with "Új árajánlat".
class TfrmNcarBidMore : public TZForm
{
    Q_OBJECT
public:
    TfrmNcarBidMore(QWidget *owner, const QString &basicDataId);
    ~TfrmNcarBidMore() override;
    std::unique_ptr<TZRpcClientDBQuery> qrySearch;
    std::unique_ptr<TDataSource> dsSearch;
    TZcxGridDBTableView *tvSearch;
    QPushButton *btnDeatil, *btnNewBid, *btnKilepes;
};
bool ShowNcarBidMore(QWidget *owner, const QString &basicDataId);

// Whether quotations were made on the vehicle order already.
bool ExistingBidsForVehicle(const QString &basicDataId);
// A new quotation on a copy of the vehicle order (a blank one for an empty id); the new
// quotation's basic data id.
QString InsertBidForVehicle(const QString &basicDataId);

// The search as a chooser (or, browseOnly, the list); true with the chosen row's values.
bool ChooseNcarBid(TNcarBidChoice &choice);
// The main menu's list of quotations.
void ShowNcarBidSearch();
// The openers of the search by their names.
void RegisterNcarBidSearch();
