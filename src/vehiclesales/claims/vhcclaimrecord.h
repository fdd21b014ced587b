#pragma once
// "Jármű visszaigénylések / költségek": one claim or cost of a vehicle, new, changed or
// viewed, written to the server or, in document mode, handed back to the caller as a
// named-value document. The status follows the plan and fact amounts (rounded to whole
// units) and is checked against them exactly on saving. Below the record: the invoice
// items that credit it ("Számlák") and the internal vouchers that booked it ("Belső
// bizonylat").

#include "controls/zform.h"

#include <QDateTime>
#include <QVariant>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;
struct TVhcClaimRecordEdit;

// The presets of a claim opened from a deal (the deal card, the discount dialog and the
// bulk changes).
struct TVhcClaimRec
{
    bool checkAgainstCard = false;
    double percentageForCalculation = 0;
    double currencyRate = 0; // 0: the daily rate
    int currencyId = 0;
    QString customerName;
    int customerId = 0;
    QDateTime fixedRateDate, factPerformanceDate, planPerformanceDate, sendInDate, recordingDate;
    double nettoPriceFactInv = 0, nettoPriceFactMan = 0, nettoPrice = 0;
    int inOut = 0;
    QString vhcDiscountBaseModItem, memo, description, motorSerial, ownOrderNumber, basicDataId, claimTypeDesc;
    int claimKindId = 1, claimTypeId = 0;
    QString claimGuid;
    int claimCost = 0;
    int vhcKind = 1;
    int mode = 0;
};

class TfrmVhcClaimInsUpd : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmVhcClaimInsUpd(QWidget *owner = nullptr);
    ~TfrmVhcClaimInsUpd() override;

    QLabel *lOrderNo = nullptr, *lMotorSerialNumber = nullptr, *lClaimType = nullptr, *lClaimKind = nullptr,
           *lbClaimCost = nullptr, *lbDirection = nullptr, *lbRECORDING_DATE = nullptr, *lbCurrency = nullptr,
           *lbPRICE = nullptr, *lbPRICE_FACT = nullptr, *lDescription = nullptr, *lbPERCENTAGE = nullptr;
    TZComboEdit *cmbeOrderNo = nullptr, *cmbeMotorSerialNumber = nullptr, *cmbeClaimType = nullptr,
                *cmbeCustomer = nullptr;
    QComboBox *dblcmbClaimKind = nullptr, *dblcmbCurrency = nullptr;
    QGroupBox *gbClaimCost = nullptr, *gbDirection = nullptr, *grpbCurrencyRate = nullptr;
    QRadioButton *rbClaim = nullptr, *rbCost = nullptr, *rbIncoming = nullptr, *rbOutgoing = nullptr,
                 *rbtnCurrencyRateDaily = nullptr, *rbtnCurrencyRateFix = nullptr;
    TZDateEdit *deRECORDING_DATE = nullptr, *deSENDIN_DATE = nullptr, *dePLAN_PERFORMANCE_DATE = nullptr,
               *deFACT_PERFORMANCE_DATE = nullptr, *deCLAIM_FIXED_RATE_DATE = nullptr;
    TZCurrencyEdit *cuePRICE_NE = nullptr, *cuePRICE_FACT_NE = nullptr, *cueCurrencyRate = nullptr,
                   *cuePERCENTAGE_FOR_CALCULATION = nullptr;
    QCheckBox *chkManualBonifications = nullptr, *chkVHC_DISCOUNT_BASE_MOD_ITEM = nullptr;
    TZButton *btnModifyCurrency = nullptr;
    QLineEdit *eDescription = nullptr;
    QPlainTextEdit *mMemo = nullptr;
    QWidget *pnlEdit = nullptr;
    // The lower half: invoices and internal vouchers.
    QTabWidget *pgctrl_datas = nullptr;
    QWidget *tsInvoices = nullptr, *tsIntvouchers = nullptr, *pnlGrid = nullptr;
    TZcxGrid *grdInvoices = nullptr, *grdIntvouchers = nullptr;
    TZcxGridDBTableView *tvInvoices = nullptr, *tvIntvouchers = nullptr;
    TZButton *btnInsert = nullptr, *btnDelete = nullptr, *btnDetails = nullptr, *btnStorno = nullptr,
             *btnView = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;

    // The dialog's state (set by the opening routines).
    int mode = 0, vehicleKind = 1, claimCostLock = 0, claimId = 0;
    QString claimGuid;
    bool checkAgainstCard = false, documentMode = false, written = false;
    QVariant document;

    void load_record();
    void load_list_price();
    void fillFromRec(const TVhcClaimRec &rec);
    // Both claim/cost radios fixed by the lock (1 claim, 2 cost; else free).
    void lockClaimCost(int lock);
    bool write_data(bool insert);
    bool check_claim_kind();
    void auto_status();

    int ClaimKind() const;
    void SetClaimKind(int kind);
    int ClaimCostValue() const;
    int DirectionValue() const;
    int CurrencyId() const;
    double FactFromInvoices() const { return m_factInv; }
    QString ServerStatus() const { return m_serverStatus; }

    void btn_OkClick();
    void cmbeClaimTypeButtonClick();
    void vehicleButtonClick(TZComboEdit *edit);
    void cmbeCustomerButtonClick();
    void chkManualBonificationsClick();
    void chkVHC_DISCOUNT_BASE_MOD_ITEMClick();
    void dblcmbClaimKindKeyValueChanged();
    void cuePRICE_NEExit();
    void cuePERCENTAGE_FOR_CALCULATIONExit();
    void btnModifyCurrencyClick();

    // The lower half.
    void openInvoices();
    void openIntvouchers();
    void recalc_fact_from_invoices();
    void btnInsertClick();
    void btnDeleteClick();
    void btnDetailsClick();
    void btnViewClick();
    void btnStornoClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLowerHalf();
    void showRateOf(double storedRate);
    void setRadioPair(QRadioButton *first, QRadioButton *second, int value);
    void setClaimCostEnabled();
    void setFactEnabled();
    bool refuseRequired(const QLabel *label, QWidget *focus);
    bool askGoOn(const QString &text);
    bool check_direction();
    bool check_commission_claim(const QString &code);
    bool check_action_claim();
    void write_claim_document();
    QVariant invoiceValue(const char *field) const;
    QVariant voucherValue(const char *field) const;

    std::unique_ptr<TZRpcClientDBQuery> qInvoices, qIntvouchers;
    std::unique_ptr<TDataSource> dsInvoices, dsIntvouchers;
    bool m_loading = false, m_shown = false, m_claimCostFixed = false;
    int m_previousKind = 1;
    double m_factInv = 0, m_factMan = 0, m_listPrice = 0;
    QString m_serverStatus;
};

// The claim list frame's opening: true when the claim was written (its id in outId).
bool OpenVhcClaim(int &outId, int claimId, int mode, bool vehicleChangeable, int vehicleKind, int claimCostLock,
                  const QString &basicDataId, const QString &ownOrderNumber, const QString &motorSerial,
                  bool checkAgainstCard);
// The deal's opening: the record's presets; a valid document selects document mode (the
// claim is only handed back in it).
bool EditVhcClaim(int &outId, QVariant *document, int claimId, const TVhcClaimRec &rec);
// The sales services' slot of the record dialog.
void RegisterVhcClaimRecord();
