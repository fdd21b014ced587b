#pragma once
// The list frame shared by the records that accompany a vehicle deal (stock financing and
// the other deal records). One frame serves three uses: docked into a host's panel it
// lists the deal's records without its search panel; opened from the main menu it searches
// all records; as a chooser it gives back the ids of the rows picked. A member brings its
// table, filters, statement and edit dialog; the frame runs the rest: the chosen columns,
// the saved and default criteria, the row actions under the rights and the deal's flags,
// deleting and undeleting under the record lock (held for that action only), the change
// log, the print and a member's reports.

#include "controls/zform.h"
#include "framework/columndefs.h"
#include "vehiclesales/core/vhcrecordsql.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZDateEdit;
class TZDualListDialog;
class TZMemTable;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;
class TZcxGridDBTableView;
class Tssc_saveform;
class Tsscload_frm;

// What a member of the record lists is.
struct TVhcRecordListMember
{
    // The record's server table (the lock's and the change log's name).
    QString table;
    // The frame's caption.
    int captionId = 0;
    QString caption;
    // The saved criteria's form id (0: none).
    int formId = 0;
    // The procedure that marks a record deleted or live (pID, pDELETED).
    QString deleteProcedure;
    // The column definitions to choose from, or the fixed columns.
    const std::vector<TZColumnDef> *columns = nullptr;
    bool fixedColumns = false;
    bool hasReports = false;
    // Search and the deleted-too switch tell the host (with false) that the list reloaded.
    bool reportsSearch = false;
    // A search again comes back on the row index that was focused (the last row when fewer
    // come back), so that a change of a row's status leaves the user where they were.
    bool keepsRowIndex = false;
    // A changed filter leaves the rows found on show until the next search.
    bool filtersKeepResult = false;
};

// What the editor of a deal's record (a trade-in, a stock financing, a complaint) opens with.
struct TVhcDealRecordEdit
{
    QWidget *owner = nullptr;
    // 0 a new record, else the record shown or changed.
    int id = 0;
    // 0 new, 1 modify, 2 show.
    int mode = 0;
    bool searchMode = false;
    int vehicleKind = 1;
    // The deal's vehicle a new record belongs to (empty: chosen in the dialog).
    QString orderKey, orderNo, motorSerial;
    TZRpcClientDBSession *session = nullptr;
    // Out: the record's id after OK.
    int newId = 0;
};

class TVhcRecordListFrame : public TZForm
{
    Q_OBJECT
public:
    // Called with true after a record was saved, deleted or undeleted.
    using ChangeCallback = std::function<void(bool)>;
    ~TVhcRecordListFrame() override;

    // Search panel, Select and Close shown, multi-select: the stand-alone and chooser uses.
    bool SearchMode = false;
    bool CanInsert = false, CanEdit = false;
    // 1 new-vehicle deals, 2 used-vehicle deals.
    int VehicleKind = 1;
    // The row under the cursor, 0 when none.
    int CurrentId = 0;

    QWidget *pSearch = nullptr;
    // The member's filters are laid out here, label and control side by side.
    QGridLayout *gridFilters = nullptr;
    QPushButton *btnSearch, *b_criteria_delete, *b_sscsave, *btn_feltetelek, *btnDefineFields;
    QCheckBox *chkSelectAll, *cbDeletedToo;
    QLabel *lbFields;
    QListWidget *lboxFields;
    TZDualListDialog *dlistdiagFields;

    TZcxGridDBTableView *tvSearch;
    TZMemTable *mdSearch;
    TDataSource *dsSearch;
    QWidget *pButtons, *pButtonsOkCancel;
    QPushButton *btnNew, *btnModify, *btnDelete, *btnShow, *btnHistory, *btnPrint, *btnReports, *btnOk, *btnClose;

    const TVhcRecordListMember &Member() const { return m_member; }
    // The search with the current filter and flags (Search, Deleted too, after an edit).
    void Reload();
    // Closes the result and sets the buttons for a closed result.
    void ResetResult();
    // A filter changed: the result closes, unless the member keeps it until the next search.
    void FilterChanged();
    void UpdateRowState();
    QStringList ChosenFields() const;
    // The ids of the selected rows, else of the current one.
    QStringList SelectedIds() const;

    void btnNewClick();
    void btnModifyClick();
    void btnShowClick();
    void btnDeleteClick();
    void btnHistoryClick();
    void btnPrintClick();
    void btnReportsClick();
    void btnSearchClick();
    void b_criteria_deleteClick();
    void btnDefineFieldsClick();
    void b_sscsaveClick();
    void btn_feltetelekClick();
    // The field chooser with the default fields, then the columns.
    void FillFieldChooser();
    void BuildGridColumns();

protected:
    TVhcRecordListFrame(QWidget *owner, TZRpcClientDBSession *session, TVhcRecordListMember member,
                        ChangeCallback onChange);
    // The construction steps after the member made its filters: the uses' visibility,
    // the field list, the default criteria in a search window, docking into the panel.
    void FinishCreate(QWidget *panel, bool searchMode, bool canInsert, bool canEdit);
    // The load of a LoadForDeal after the member stored the deal's values; nothing while
    // the frame is hidden (the member checks before storing).
    void LoadResult();
    // LoadForDeal of a list filtered by the deal's order: the order filter takes the deal,
    // the flags are stored, the list loads; nothing while the frame is hidden.
    void LoadDeal(TZComboEdit *orderFilter, const QString &basicDataId, const QString &orderNo, bool canInsert,
                  bool canEdit);

    // --- What a member brings ---
    virtual qiro::vhcrecords::TVhcRecordQuery SearchQuery() const = 0;
    // The member's edit dialog (mode 0 new, 1 modify, 2 show); true when saved, with the
    // record's id in id.
    virtual bool EditRecord(int mode, int &id) = 0;
    // The value that names the current row in the lock's information.
    virtual QString RowName() const = 0;
    virtual QStringList DefaultFields() const { return {}; }
    // Empties the member's filters (deal links that are read-only stay).
    virtual void ClearMemberFilters() = 0;
    // The member's filters into and out of a saved set.
    virtual void SaveMemberCriteria(Tssc_saveform &) {}
    virtual void ApplyMemberCriteria(Tsscload_frm &) {}
    // The right that New, Modify and Delete need.
    virtual QString EditRight() const;
    virtual void OpenReports(int) {}
    virtual QString PrintSubtitle() const { return {}; }
    // After the current row or the result changed (the row state is set).
    virtual void RowChanged() {}
    // True when the rows are to show in the statement's order (no column sorts).
    virtual bool KeepServerOrder() const { return false; }

    // A filter control with its label into the search panel; every change closes the result.
    QLabel *AddFilter(int textId, const char *caption, QWidget *control, int span = 1);
    // A date range with its "&---" button; the preset chosen there is kept in preset.
    QWidget *AddDateRange(int textId, const char *caption, TZDateEdit *&from, TZDateEdit *&to, int &preset);
    // The caption of a filter's label (without the accelerator), as the description names it.
    QString FilterCaption(const QWidget *control) const;
    bool Loading() const { return m_loading; }
    TZRpcClientDBSession *Session() const { return m_session; }
    // Opens the editor of a deal's record: the record (none for a new one), the mode, the
    // list's search mode, vehicle kind and session, and the deal's vehicle from order and
    // motorSerial where order is given; on a save id is the record's. Whether it saved.
    bool EditDealRecord(int mode, int &id, const TZComboEdit *order, const QString &motorSerial,
                        const std::function<bool(TVhcDealRecordEdit &)> &edit);
    // Opens the editor of a transport record (a request, a damage): the record (none for a
    // new one), the mode, the caller's language, the list's session, the vehicle free to
    // change in a search list, and the vehicle of order, motorSerial and vin; on a write id
    // is the record written. Whether it was written. Defined in vhctransportrecordedit.h.
    template <class Edit>
    bool EditTransportRecord(int mode, int &id, const TZComboEdit *order, const QString &motorSerial,
                             const QString &vin, bool (*edit)(Edit &));
    ChangeCallback m_onChange;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildButtons();
    void LoadDefaultCriteria();
    void ApplySavedCriteria(Tsscload_frm &load);
    void afterEdit(bool saved, int id);
    void searched();
    QVariant rowValue(const QString &field) const;

    TVhcRecordListMember m_member;
    TZRpcClientDBSession *m_session = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TZMemTable> m_layout;
    bool m_loading = false;
    int m_filterCount = 0;
};

// A record list opened as a chooser or a search window.
struct TVhcRecordChooser
{
    QWidget *owner = nullptr;
    int vehicleKind = 1;
    // A deal's order number fixes the order filter (read-only).
    QString orderNo;
    TVhcRecordListFrame::ChangeCallback onChange;
    bool canInsert = true, canEdit = true, hideSelect = false;
};
// The search window of the main menu: the active window's, Select hidden.
TVhcRecordChooser VhcRecordSearchWindow(int vehicleKind);
// Runs the frame (taking it) modally; on Select the ids of the rows picked (else the
// current row's) and true.
bool RunVhcRecordChooser(const TVhcRecordChooser &request, TVhcRecordListFrame *frame, QStringList &ids);
