#pragma once
// Coupons: vouchers of a net and gross value issued to a partner and used later. The
// coupon window keeps one coupon through its states (recorded, issued, used,
// invalidated, deleted); the list searches them and chooses some for a caller. Every
// read and write goes through the server's CouponInterface, which numbers the coupons.

#include "controls/zform.h"

#include <QDate>
#include <memory>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZDateEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;

enum TCouponState
{
    csRecorded = 1,
    csIssued = 2,
    csUsed = 3,
    csInvalidated = 4,
    csDeleted = 5
};

class TfrmCouponInsUpd : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmCouponInsUpd(QWidget *owner = nullptr);

    QWidget *p_data = nullptr;
    TZComboEdit *cmbeCustomer = nullptr;
    QLineEdit *eSerialNumber = nullptr;
    QLineEdit *eStatus = nullptr;
    QLineEdit *eDescription = nullptr;
    QDoubleSpinBox *ceAmountNetto = nullptr;
    QDoubleSpinBox *ceAmountBrutto = nullptr;
    QDateEdit *deValidityDate = nullptr;
    QDateEdit *deReleaseDete = nullptr;
    QDateEdit *deApplyDate = nullptr;
    QLineEdit *eReleaseUser = nullptr;
    QLineEdit *eApplyUser = nullptr;
    QPlainTextEdit *mMemoRelease = nullptr;
    QPlainTextEdit *mMemoApply = nullptr;
    TZButton *btnRelease = nullptr;
    TZButton *btnApply = nullptr;
    TZButton *BtnDeplay = nullptr;
    TZButton *BtnDelete = nullptr;
    TZButton *btnPrint = nullptr;
    TZButton *btn_Ok = nullptr;
    TZButton *btn_Cancel = nullptr;

    int CouponId = 0;
    int Mode = 0; // 2: view only
    int State = csRecorded;
    bool Saved = false;

    void LoadCoupon();
    bool write_data(int newState);
    void btn_OkClick();
    double VatRate() const { return m_vatRate; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void action(const char *right, int questionId, const QString &question, int newState);
    void ceAmountNettoChange();
    void ceAmountBruttoChange();
    QVariant m_releaseUser, m_applyUser;
    double m_vatRate = 0;
    bool m_loading = false;
};

class TfrmCouponFrame : public TZForm
{
    Q_OBJECT
public:
    TfrmCouponFrame(QWidget *owner, QWidget *parent, bool showSearch);
    ~TfrmCouponFrame() override;

    QWidget *p_search = nullptr;
    QLineEdit *eSerialNumber = nullptr;
    QLineEdit *eDescription = nullptr;
    QComboBox *lcbStatus = nullptr;
    TZComboEdit *cmbeCustomer = nullptr;
    TZComboEdit *cmbeReleaseUser = nullptr;
    TZComboEdit *cmbeApplyUser = nullptr;
    TZDateEdit *deRelease[2] = {};
    TZDateEdit *deValidity[2] = {};
    TZDateEdit *deApply[2] = {};
    QDoubleSpinBox *ceNetto[2] = {};
    QDoubleSpinBox *ceBrutto[2] = {};
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tvSearch = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> mdSearch;
    std::unique_ptr<TDataSource> dsSearch;
    TZButton *btnNew = nullptr;
    TZButton *btnModify = nullptr;
    TZButton *btnShow = nullptr;
    TZButton *btnLog = nullptr;
    TZButton *btnPrint = nullptr;
    TZButton *btnSearch = nullptr;
    TZButton *b_criteria_delete = nullptr;
    TZButton *btnChoose = nullptr;
    TZButton *btnClose = nullptr;

    void SetChooser(bool on);
    void btnSearchClick();
    void btnNewClick();
    void btnModifyClick();
    void btnShowClick();
    void b_criteria_deleteClick();
    int CurrentId() const;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mdSearchAfterScroll();
    void afterEdit(int id);
    int m_presets[3] = {-1, -1, -1};
};

// Edits (mode other than 2) or shows a coupon; true when something was saved, the id in
// couponId.
bool EditCoupon(int id, int mode, int &couponId);
// The list with its search (a partner's coupons when the id is not 0); in chooser mode
// (not browse) the chosen rows' ids in ids, true; cancelled: ids cleared, false.
bool ShowCouponList(int partnerId, QStringList &ids, QWidget *owner, bool browse);
void ShowCouponMaintenance();
// Tells the user about a partner's usable coupons and lists them.
void CheckCustomerCoupons(int partnerId);
