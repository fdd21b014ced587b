#pragma once
// "OEV átadás engedélyezés (OEV Release Approval)": the register of the hand-over
// approval vouchers and the voucher operations. The vouchers are found by their own and
// their vehicles' data (customer invoice included), saved criteria of form 145; the
// vehicles of the focused voucher are listed below with their customer invoice and
// payment date. Creating, approving and changing memos need ncar_func_edit; a card
// belongs to one voucher at most and an approved voucher is not approved again.

#include "controls/zform.h"
#include "rpc/dataset.h"

#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class Tsscload_frm;
class TZButton;
class TZComboEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateEdit;
class TZMemTable;
class TZRpcClientDBQuery;

class TfrmNcarReleaseApprovalFrame : public TZForm
{
    Q_OBJECT
public:
    TfrmNcarReleaseApprovalFrame(QWidget *owner, const QString &number, bool multiSelect, bool mayCreate,
                                 bool withSearch);
    ~TfrmNcarReleaseApprovalFrame() override;

    void SearchReleaseApprovals();
    void LoadReleaseApprovalItems();
    void UpdateButtons();
    QStringList SelectedApprovalIds() const;

    void btnNewClick();
    void btnApprovalClick();
    void btnMemoClick();
    void btnPrintClick();
    void btnExportClick();
    void btnHideGridSearchItemsClick();
    void b_criteria_deleteClick();
    void b_sscsaveClick();
    void btn_feltetelekClick();

    QLineEdit *ebReleaseApprovalNo = nullptr, *eFactoryOrderNo = nullptr, *eVinNumber = nullptr,
              *eMotorSerialNumber = nullptr, *ebInvoiceNumber = nullptr;
    TZComboEdit *cmbeOwnOrderNo = nullptr, *cmbeCreateUser = nullptr, *cmbeApprovalUser = nullptr;
    // Creation, approval, invoice, performance and payment dates, in the order of the presets.
    TZDateEdit *DateFrom[5] = {}, *DateTo[5] = {};
    QPushButton *DateButton[5] = {};
    int DatePreset[5] = {-1, -1, -1, -1, -1};
    QCheckBox *cbNotApproved = nullptr, *chkSelectAll = nullptr;
    TZButton *btnSearch = nullptr, *b_criteria_delete = nullptr, *b_sscsave = nullptr, *btn_feltetelek = nullptr;
    TZButton *btnApproval = nullptr, *btnMemo = nullptr, *btnPrint = nullptr, *btnExport = nullptr,
             *btnHideGridSearchItems = nullptr, *btnNew = nullptr, *btnShow = nullptr, *btnOk = nullptr,
             *btnClose = nullptr;
    QWidget *pSearch = nullptr, *pnlSearchGrid = nullptr, *pnlSearchItemsGrid = nullptr, *pButtonsOkCancel = nullptr;
    TZcxGrid *gridHead = nullptr, *gridItem = nullptr;
    TZcxGridDBTableView *tvHead = nullptr, *tvItem = nullptr;
    TZMemTable *mdHead = nullptr, *mdItem = nullptr;
    QString FilterText;
    int CurrentApprovalId = 0;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSearchPanel();
    void buildGrids();
    void buildButtons();
    void frameGrid(bool items);
    void ownOrderNoSearch();
    void chooseUser(TZComboEdit *edit);
    void resetDefaults();
    void applySavedCriteria(Tsscload_frm *load);
    void showNumber(const QString &number);

    TDataSource dsHead, dsItem;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    QSplitter *m_splitter = nullptr;
    bool m_withSearch = true, m_mayCreate = false, m_itemsFramed = false;
};

// The register; with a list the ids of the chosen vouchers (the selected ones, else the
// focused one) come back in it on "&Kiválaszt". Browse mode hides "&Kiválaszt".
bool ShowNcarReleaseApprovals(int id, const QString &number, QStringList *ids, bool multiSelect, QWidget *owner,
                              bool mayCreate, bool browse);
void OpenNcarReleaseApprovalRegister();

// A voucher for the cards (none: the vehicle search chooses one); the voucher's number
// comes back, empty when nothing was created.
bool CreateNcarReleaseApproval(QWidget *owner, const QStringList *basicDataIds, QString &number);
QString GetNcarReleaseApprovalNoById(int id);
QString GetVehicleReleaseApprovalNo(const QString &basicDataId);
int FindReleaseApprovalIdByNo(const QString &number);
QString GetApprovedReleaseApprovalNo(int id);
// The voucher print of one voucher through the print dialog.
void PrintNcarReleaseApproval(int id);
