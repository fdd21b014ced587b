#pragma once
// "Jármű visszaigénylések / költségek": the claims and costs of vehicles. Docked into a
// deal card's or a quotation's page it lists the claims of that vehicle with their totals;
// as the main menu's register it searches the claims of all vehicles of one kind; as a
// chooser it gives back the ids of the rows picked. Rows are closed and reopened,
// approved and refused, given internal vouchers and, for one partner's approved dealer
// claims, put onto a sales invoice; each row is worked on under its record lock, released
// on every exit.

#include "controls/zform.h"
#include "vehiclesales/core/vhcclaimsearch.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZCurrencyEdit;
class TZDateEdit;
class TZDBCheckComboBox;
class TZDualListDialog;
class TZMemTable;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;
class TZcxGridDBTableView;
class Tsscload_frm;

class TfrmVhcClaimFrame : public TZForm
{
    Q_OBJECT
public:
    // Called with true before a claim is added or changed, so the host saves its edits.
    using BeforeChange = std::function<void(bool)>;
    // Called with (true, true) after claims changed, so the host recomputes its amounts.
    using AfterChange = std::function<void(bool, bool)>;

    // Builds the frame; with a parent panel it fills the panel, else it is a window.
    static TfrmVhcClaimFrame *CreateFrame(QWidget *owner, QWidget *parentPanel, int vehicleKind, int claimCostKind,
                                          int direction, int category, BeforeChange beforeChange,
                                          AfterChange afterChange, bool standAlone, bool mayInsert, bool mayModify,
                                          bool closedTooEnabled, TZRpcClientDBSession *session = nullptr);
    ~TfrmVhcClaimFrame() override;

    // The host's refresh; nothing while the frame is not visible.
    void LoadForOrder(const QString &basicDataId, const QString &ownOrderNumber, const QString &engineNumber,
                      bool mayInsert, bool mayModify);
    // The same with the frame's current vehicle and permissions.
    void Reload();

    int VehicleKind = 1, AskedClaimCostKind = 0, ClaimCostKind = 0, Direction = 0, Category = 0;
    bool StandAlone = false, MayInsert = false, MayModify = false, ChooserFlag = false;
    int CurrentClaimId = 0;
    QString EngineNumber, CriteriaText;

    // The filters.
    QWidget *pSearch;
    TZComboEdit *cmbeOwnOrderNo, *cmbeBrand, *cmbeModel, *cmbeClaimType, *cmbeModifyUser, *cmbeCustomer,
        *cmbeCurrency, *cmbeBookingCode;
    QLineEdit *eFactoryOrderNo, *eVinNumber, *eRegistrationNumber, *eMotorSerialNumber, *eClaimDescription,
        *eClaimMemo;
    QLabel *lFactoryOrderNo, *lbBookingCode;
    TZDBCheckComboBox *dblcmbClaimKind, *dblcmbSite;
    TZCurrencyEdit *cuePRICE_NE_FROM, *cuePRICE_NE_TO, *cuePRICE_FACT_NE_FROM, *cuePRICE_FACT_NE_TO;
    // The nine date ranges in the order of their presets: recording, last modification,
    // send-in, plan performance, fact performance, sell date, invoice performance,
    // customer notification, reporting.
    TZDateEdit *DateFrom[9], *DateTo[9];
    QPushButton *DateButton[9];
    int DatePreset[9];
    QCheckBox *cbClosedToo, *cbClaim, *cbCost, *cbIncoming, *cbOutgoing, *cbClaimDirect, *cbClaimIndirect,
        *chkManualBonificationsOnly, *chkExpiredPerformance, *chkDelayedPerformance, *chkVHC_DISCOUNT_BASE_MOD_ITEM,
        *chkBookedClaims, *chkBookedOpen, *chkIMPHasDealerFile, *chkSelectAll;
    QGroupBox *gbclaimdirection;
    QPushButton *btnSearch, *b_criteria_delete, *btnDefineFields, *b_sscsave, *btn_feltetelek;
    QListWidget *lboxFields;
    TZDualListDialog *dlistdiagFields;

    // The list, its buttons and totals.
    TZcxGridDBTableView *tvSearch;
    TZMemTable *mdSearch;
    TDataSource *dsSearch;
    QWidget *pButtons, *pButtonsOkCancel, *pSummary;
    QPushButton *btnNew, *btnModify, *btnCloseStatus, *btnShow, *btnHistory, *btnPrint, *btnShowCard, *btnVoucher,
        *btnFunctions, *btnOk, *btnClose;
    QMenu *pmnFunctions;
    QAction *miImporterDealerClaimsRecalc, *miImporterDealerClaimsInvoice, *miApprove, *miRefuse;
    TZCurrencyEdit *ceSendInPrice, *cePaidPrice, *ceReturnedPrice, *ceOtherPrice;

    // The filters as the statement takes them.
    qiro::vhcclaim::TVhcClaimCriteria Criteria() const;
    QStringList ChosenFields() const;
    // The claim-or-cost and direction boxes from the asked kind and direction.
    void setKindBoxes();
    void FillFieldLists();
    void BuildGridColumns();
    void btnDefineFieldsClick();
    void btnSearchClick();
    // Every filter back to its start, then the default columns.
    void b_criteria_deleteClick();
    void btnDateIntervalClick(int range);
    // The saved criteria sets of the register.
    void b_sscsaveClick();
    void btn_feltetelekClick();
    void LoadDefaultCriteria();
    void ApplySavedCriteria(Tsscload_frm *load);
    void FilterLookupClick(TZComboEdit *edit);
    void ClearResult();
    void UpdateButtons();
    void UpdateTotals();
    // The claim ids of the selected rows, else of the focused one.
    QStringList SelectedClaimIds() const;

    // --- Row actions ---
    void btnNewClick();
    void btnModifyClick();
    void btnShowClick();
    void btnCloseStatusClick();
    void btnCreateVoucherClick();
    void miImporterDealerClaimsRecalcClick();
    void miImporterDealerClaimsInvoiceClick();
    void miApproveClick(bool approve);
    void btnHistoryClick();
    void btnPrintClick();
    void btnShowCardClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TfrmVhcClaimFrame(QWidget *owner, TZRpcClientDBSession *session);
    void buildSearchPanel();
    void buildButtons();
    void openRecordDialog(int mode);
    // The rows an action works on, in grid order: the selection, else the focused row.
    QList<int> actionRows() const;
    // The field of the current row of the list.
    QVariant rowValue(const char *field) const;
    QString rowDetailLine() const;
    bool lockRow();
    void unlockRow();
    void reloadAfterAction();

    TZRpcClientDBSession *m_session = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    QString m_basicDataId;
    bool m_loading = false;
    BeforeChange m_beforeChange;
    AfterChange m_afterChange;
};

// The register over all vehicles of a kind (1 new, 2 used).
void ShowVhcClaimRegister(int vehicleKind, int claimCostKind, int direction, int category);
void ShowNcarClaimRegister();
void ShowUcarClaimRegister();

struct TVhcClaimChooser
{
    QWidget *owner = nullptr;
    int vehicleKind = 1, claimCostKind = 0, direction = 0, category = 0;
    TfrmVhcClaimFrame::BeforeChange beforeChange;
    TfrmVhcClaimFrame::AfterChange afterChange;
    QString ownOrderNumber;
    bool mayInsert = true, mayModify = true, closedTooEnabled = true, hideOk = false, chooserFlag = false;
};
// Modal; on OK the claim ids picked (the selected rows, else the focused one) and true.
bool ChooseVhcClaims(const TVhcClaimChooser &request, QStringList &claimIds);
