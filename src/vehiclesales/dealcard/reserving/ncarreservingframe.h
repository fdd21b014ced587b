#pragma once
// The reservation queue of new vehicles ("Foglalási sor"): every reservation of a deal
// with its place in the queue, period, partner and handling user. A window of its own
// from the main menu (a filter panel over all vehicles, saved criteria, choose button), or
// embedded in the deal card's tab showing the card's deal. Rows with a place of 0 or less
// are deleted ones: shown greyed only with "&Törölttek is", never changed.

#include "controls/zform.h"

#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZCurrencyEdit;
class TZDateEdit;
class TZDualListDialog;
class TZEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
class Tsscload_frm;

class TfrmNcarReservingFrame : public TZForm
{
    Q_OBJECT
public:
    TfrmNcarReservingFrame(QWidget *owner, QWidget *parentPanel, bool searchMode, bool allowInsert,
                           bool allowModifyDelete);
    ~TfrmNcarReservingFrame() override;

    // State.
    int FCurrentId = 0;
    bool FSearchMode = false, FAllowInsert = false, FAllowModifyDelete = false;
    // The interval presets of the reservation date, the begin and the end (-1: none).
    int FReservingDatePreset = -1, FBeginPreset = -1, FEndPreset = -1;
    bool FLoading = false;
    // Run after a change of the queue while the list sits in a deal card.
    std::function<void()> OnDealChanged;

    // Filters.
    QWidget *pnlFilter = nullptr, *pnlOkCancel = nullptr;
    TZComboEdit *cmbeOwnOrderNo = nullptr, *cmbeUsr = nullptr, *cmbeReservingCustomer = nullptr;
    TZEdit *eFactoryOrderNo = nullptr, *eVinNumber = nullptr, *eMotorSerialNumber = nullptr, *eMemo = nullptr;
    TZCurrencyEdit *cuePriorityFrom = nullptr, *cuePriorityTo = nullptr;
    TZDateEdit *deReservingDateFrom = nullptr, *deReservingDateTo = nullptr, *deReservingDateBeginFrom = nullptr,
               *deReservingDateBeginTo = nullptr, *deReservingDateEndFrom = nullptr, *deReservingDateEndTo = nullptr;
    QPushButton *btnReservingDate = nullptr, *btnReservingDateBegin = nullptr, *btnReservingDateEnd = nullptr;
    QCheckBox *chkDeletedToo = nullptr;
    QListWidget *lboxFields = nullptr;
    TZDualListDialog *dlistdiagFields = nullptr;
    QPushButton *btnDefineFields = nullptr, *btnSearch = nullptr, *btnClearFilters = nullptr, *btnSaveCriteria = nullptr,
                *btnLoadCriteria = nullptr;
    // The list and its commands.
    TZcxGridDBTableView *tvSearch = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qrySearch;
    std::unique_ptr<TDataSource> dsSearch;
    QPushButton *btnNew = nullptr, *btnModify = nullptr, *btnDelete = nullptr, *btnDetails = nullptr,
                *btnLog = nullptr, *btnReservingHistory = nullptr, *btnPrint = nullptr, *btnSelectAll = nullptr,
                *btnChoose = nullptr, *btnCancel = nullptr;

    // The deal shown (its key and order number), its engine number, the two permissions;
    // reloads the list. Nothing while the window is hidden.
    void RefreshReservings(const QString &dealKey, const QString &orderNumber, bool allowModifyDelete,
                           bool allowInsert, const QString &engineNumber);
    // The list again with the filters as they stand.
    void Reload();
    QStringList ChosenFields() const;
    void InitReservingFieldLists();
    void BuildReservingColumns();
    void UpdateButtons();
    // The order filter shows the number with its key and cannot be changed.
    void FixOrderNumber(const QString &orderNumber, const QString &dealKey);

    void btnNewClick();
    void btnModifyClick();
    void btnDeleteClick();
    void btnDetailsClick();
    void btnClearFiltersClick();
    void btnSaveCriteriaClick();
    void btnLoadCriteriaClick();
    void btnDefineFieldsClick();
    void LoadDefaultReservingCriteria();
    void ApplyReservingCriteria(Tsscload_frm *load);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFilters();
    void buildList();
    QVariant current(const char *field) const;
    bool m_shown = false;
};

// The menu's queue (no order number, every permission) or a deal's; modal. True when it
// closed with "&Kiválaszt" (or a double click while that shows).
bool ShowReservingQueue(const QString &orderNumber, QWidget *owner, bool allowInsert, bool hideChooseButton,
                        bool allowModifyDelete);
// The queue embedded in a panel of its host (filling it, no border) or standing alone.
TfrmNcarReservingFrame *CreateReservingQueue(QWidget *owner, QWidget *parentPanel, bool searchMode, bool allowInsert,
                                             bool allowModifyDelete);
