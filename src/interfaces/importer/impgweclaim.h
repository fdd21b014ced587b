#pragma once
// "Garančná oprava": one warranty claim kept at the importer, a repair visit (vehicle,
// dealer, dates, distances, service advisor, comments) with its repairs, shown one at a
// time with the header fields of the repair's type (1 warranty, ESP and programs; 2 recall
// and campaign; 3 service parts; 4 maintenance), its status, lines, payments and diagnostic
// codes. The importer's warranty administrator (access mode 1) reviews, returns, forwards,
// closes and pays claims; a dealer (2) writes them and sends them to the importer.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class TDataSource;
class TIMP_GWE_Workform_Details_frm;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateEdit;
class TZDBLookupComboBox;
class TZCustomNumEdit;
class TZEdit;
class TZMemo;

class TIMP_GWE_Workform_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TIMP_GWE_Workform_frm(QWidget *owner = nullptr);
    ~TIMP_GWE_Workform_frm() override;

    // The state the bill of materials and the line dialogs share with the window.
    int VisitId = 0, RepairDetailId = 0, RepairType = 1, ClaimStatus = 0, AccessMode = 2;
    bool ViewOnly = false, Modified = false, Loading = false, ImporterCommentsUnread = false;
    QString ClaimConditionCode, ClaimConditionDescription;
    int DealerCustomerId = 0;
    double DealerLabourPrice = 0, ImporterLabourPrice = 0, DealerMaintenancePrice = 0;
    int PartDawa = 0, LabourDawa = 0, MiscDawa = 0;

    // The visit.
    TZDBLookupComboBox *lcb_dealerCode = nullptr, *dbc_ModelCode = nullptr, *lcb_advisor = nullptr;
    TZDateEdit *de_openDate = nullptr, *de_repairDate = nullptr;
    TZEdit *e_vin = nullptr;
    TZCustomNumEdit *e_distanceOpen = nullptr, *e_distance = nullptr;
    QWidget *gb_visit = nullptr;
    // The groups of the repair types (index 0 for type 1).
    QStackedWidget *pc_groups = nullptr;
    QWidget *gb_group[4] = {};
    TZEdit *e_RONumber[4] = {}, *e_status[4] = {}, *e_repairNumber[4] = {};
    TZEdit *e_programCode[3] = {}, *e_ccc[3] = {}, *e_approval[3] = {};
    // e_ConditionCode100, 200, 300.
    TZEdit *e_ConditionCode[3] = {};
    QCheckBox *chk_mr[3] = {};
    TZEdit *e_operationCode = nullptr, *e_campaignCode = nullptr, *e_refInvoice = nullptr,
           *e_servicePartDistance = nullptr;
    QCheckBox *chk_consequentalDamage = nullptr;
    TZDateEdit *de_servicePartDate = nullptr;
    QToolButton *btn_programCode[2] = {}, *btn_ccc[2] = {}, *btn_campaignCode = nullptr;
    TZButton *btnSave = nullptr, *btnNewRepair = nullptr, *btnPrevRepair = nullptr, *btnNextRepair = nullptr,
             *btnDetails = nullptr, *btnDiagnostic = nullptr, *btnDeleteRepair = nullptr, *btnStatusUp = nullptr,
             *btnStatusDown = nullptr, *btnCancel = nullptr, *btnCloseWithoutGwe = nullptr, *btnPrint = nullptr;
    QTabWidget *pages = nullptr;
    TZcxGrid *grid_labour = nullptr, *grid_parts = nullptr, *grid_misc = nullptr, *grid_fordPayments = nullptr,
             *grid_payments = nullptr;
    TZcxGridDBTableView *tv_labour = nullptr, *tv_parts = nullptr, *tv_misc = nullptr, *tv_fordPayments = nullptr,
                        *tv_payments = nullptr;
    TZEdit *e_fordPay[3] = {};
    // The "Labour", "Parts" and "Misc" panels of the bill of materials page.
    QWidget *gb_bom[3] = {};
    QPlainTextEdit *m_customerComments = nullptr, *m_dealerComments = nullptr, *m_fordComments = nullptr,
                   *m_importerComments = nullptr;
    TZButton *btnNewPayment = nullptr, *btnModifyPayment = nullptr, *btnDeletePayment = nullptr;

    // Opening: a new claim (visit 0) asks its repair type first; false when cancelled.
    bool Open(int visitId, int repairDetailId, bool viewOnly);
    void LoadClaim();
    void ResetClaimForm();
    void FillClaimControls();
    void RefreshStatusView();
    void ShowRepairGroup();
    bool SaveClaim();
    bool ConfirmSavePending();
    void StatusUp();
    void StatusDown();
    void CloseWithoutGwe();
    void NewRepair();
    void StepRepair(int step);
    void DeleteRepair();
    void EditDiagnostics();
    void EditPayment(bool isNew);
    void DeletePayment();
    // True when the close may go on (asked, the payment written when wanted).
    void CheckPaymentBeforeClose();
    // The bill of materials on page 1 labour, 2 parts, 3 misc (after saving pending changes).
    void ShowDetails(int page);
    TIMP_GWE_Workform_Details_frm *Details() const { return m_details.get(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    // A click on a panel of the bill of materials page opens that page of the details.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // However the window ends (closed, rejected), the importer's hold on the claim goes.
    void done(int result) override;

private:
    void build();
    void setModified();
    void takeDealer(int siteId);
    int repairPosition(int repairDetailId) const;
    int repairAt(int position) const;
    int paymentPosition() const;
    bool moveStatus(int to, bool withoutGwe = false);
    void dealerChanged();
    void codeFieldLeft(int group, bool ccc);
    void chooseCode(int group, bool ccc);
    void chooseCampaign();
    QDate day(TZDateEdit *edit) const;
    void setDay(TZDateEdit *edit, const QDate &value);
    int groupIndex() const { return RepairType - 1; }

    std::unique_ptr<TDataSource> ds_dealer, ds_cartype, ds_advisor, ds_labour, ds_parts, ds_misc, ds_payments,
        ds_payments_ford;
    std::unique_ptr<TIMP_GWE_Workform_Details_frm> m_details;
};

class TIMP_GWE_payment_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TIMP_GWE_payment_insupd_frm(QWidget *owner = nullptr);
    TZCustomNumEdit *e_payment = nullptr;
    TZDateEdit *de_date = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    TZButton *btnOk = nullptr, *btnCancel = nullptr;
};

// The claim window, modal; the repair shown last comes back through repairDetailId.
void ShowImporterGweClaim(int visitId, int &repairDetailId, bool viewOnly);
// The dealer's repair order handed to the importer as a new claim, then opened; its visit
// id, 0 when the login to the importer fails.
int SendWorkformToImporterClaim(int workformId);
// The dealer payment dialog; true on OK (the payment written).
bool EditDealerPayment(int repairDetailId, int paymentId, const QString &memo, const QDateTime &date,
                       double amount);
