#pragma once
// "Jármű visszaigénylés / költség sablonok": the claim and cost templates of new or of
// used vehicles (a template without a vehicle type is in both lists), searched by the
// filters with the columns the user chooses, criteria kept as named sets (form 147).
// Templates are made, changed, viewed, marked deleted and live again here, their change
// log shown and the list printed; as a chooser it gives back the ids of the rows picked.

#include "controls/zform.h"
#include "vehiclesales/core/vhcclaimtemplatesql.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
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

class TfrmVhcClaimTemplateFrame : public TZForm
{
    Q_OBJECT
public:
    TfrmVhcClaimTemplateFrame(QWidget *owner, TZRpcClientDBSession *session, bool mayInsert, bool mayModify,
                              int direction, int claimCostKind, int vehicleKind, QWidget *parentPanel = nullptr);
    ~TfrmVhcClaimTemplateFrame() override;

    int VehicleKind = 1, ClaimCostKind = 0, Direction = 0, NewClaimCostKind = 0;
    bool MayInsert = true, MayModify = true;
    int CurrentId = 0, DatePreset = -1;
    QString CriteriaText;

    QWidget *pSearch;
    TZComboEdit *cmbeBrand, *cmbeModel, *cmbeClaimType, *cmbeModifyUser, *cmbeCustomer;
    QLineEdit *eDescription, *eMemo;
    TZDateEdit *deModifyFrom, *deModifyTo;
    QPushButton *btnDateInterval;
    TZCurrencyEdit *cuePriceFrom, *cuePriceTo;
    TZDBCheckComboBox *dblcmbSite;
    QCheckBox *cbIncoming, *cbOutgoing, *cbClaim, *cbCost, *cbManualCredit, *cbDeleted, *cbDiscountBaseItem;
    QPushButton *btnSearch, *b_criteria_delete, *b_sscsave, *btn_feltetelek, *btnDefineFields;
    QListWidget *lboxFields;
    TZDualListDialog *dlistdiagFields;

    TZcxGridDBTableView *tvSearch;
    TZMemTable *mdSearch;
    TDataSource *dsSearch;
    QWidget *pButtonsOk;
    QPushButton *btnNew, *btnModify, *btnShow, *btnHistory, *btnPrint, *btnDelete, *btnClose, *btnOk;

    qiro::vhcclaim::TVhcClaimTemplateCriteria Criteria() const;
    QStringList ChosenFields() const;
    void FillFieldLists();
    void BuildGridColumns();
    void btnSearchClick();
    void ClearResult();
    void UpdateButtons();
    void b_criteria_deleteClick();
    void b_sscsaveClick();
    void btn_feltetelekClick();
    void LoadDefaultCriteria();
    void ApplySavedCriteria(Tsscload_frm *load);
    void FilterLookupClick(TZComboEdit *edit);
    void btnNewClick();
    void btnModifyClick();
    void btnShowClick();
    void btnDeleteClick();
    void btnHistoryClick();
    void btnPrintClick();
    // The ids of the selected rows, else of the focused one.
    QStringList SelectedIds() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSearchPanel();
    void buildButtons();
    QVariant rowValue(const char *field) const;
    void searchAndFocus(int id);

    TZRpcClientDBSession *m_session = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    bool m_loading = false;
};

// The chooser: modal; on OK the ids picked and true (false with the list cleared else).
bool ChooseVhcClaimTemplates(int vehicleKind, int claimCostKind, int direction, bool hideChoose, bool mayModify,
                             bool mayInsert, QWidget *owner, QStringList &ids);
// The register of the main menu (vehicle kind 1 new, 2 used).
void ShowVhcClaimTemplates(int vehicleKind, int claimCostKind, int direction);
