#pragma once
// The partner card's satisfaction surveys ("Ügyfél elégedettség (CSI)"): each contact's
// business branch, vehicle category, channel, the employee who asked, whether the
// partner was satisfied, a grade of 0 to 5 and a note; the editor writes a survey
// through the partner service at once, and a survey is deleted or restored under its lock.

#include "partners/customerpages.h"

#include <QDate>

class QComboBox;
class QPlainTextEdit;
class TZComboEdit;
class TZEdit;
class TZRadioButton;
class TZRpcClientDBDataset;
class TdmCustomer;

// One survey as the page hands it to the editor.
struct TCustomerCsi
{
    int id = 0;
    QString guid;
    int customerId = 0;
    QString customerName;
    int userId = 0;
    QString userName;
    int channelId = 0, categoryId = 0, branchId = 0;
    QDate date;
    QString satisfied; // "Y", "N" or empty
    int rate = 0;
    QString memo;
};

class Tcus_csi_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcus_csi_insupd_frm(TdmCustomer *module, QWidget *owner = nullptr);
    ~Tcus_csi_insupd_frm() override;

    QComboBox *dbcmb_category = nullptr, *dbcmb_branch = nullptr, *dbcmb_channel = nullptr;
    TZComboEdit *cmbe_user = nullptr;
    TZDateEdit *de_date = nullptr;
    TZRadioButton *rb_satisfied_yes = nullptr, *rb_satisfied_no = nullptr;
    TZEdit *e_rate = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;

    // mode 0 new, 1 modify, 2 view.
    void Prepare(const TCustomerCsi &csi, int mode);
    void cmbe_userButtonClick();
    void b_okClick();
    int WrittenId = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool refuse(const QString &label, QWidget *focus);
    TCustomerCsi m_csi;
    int m_mode = 0;
};

// True when the survey was written; its id comes back in outId.
bool EditCustomerCsi(const TCustomerCsi &csi, int mode, int &outId, TdmCustomer *module, QWidget *owner = nullptr);
// PartyInterface.set_customer_csi_data; the written record's id, 0 after a shown error.
int SetCustomerCsiData(const QVariant &document);

class TCusCsiPage : public TCusCardPage
{
    Q_OBJECT
public:
    explicit TCusCsiPage(QWidget *parent = nullptr);
    ~TCusCsiPage() override;
    void Load(const qiro::partners::TCardPageContext &context, bool force = false) override;

    TZcxGridDBTableView *tv_customer_csi_data = nullptr;
    TZButton *btn_customer_csi_data_ins = nullptr, *btn_customer_csi_data_mod = nullptr,
             *btn_customer_csi_data_del = nullptr, *btn_customer_csi_data_view = nullptr,
             *btn_customer_csi_data_log = nullptr;
    TZCheckBox *chk_customer_csi_data_deleted = nullptr;
    TZRpcClientDBDataset *q_customer_csi_data() const { return m_rows.get(); }
    // The card's data module (the code lists) and caption (the lock's text).
    TdmCustomer *Module = nullptr;
    QString CardCaption;

    void ReloadCustomerCsiData(bool force, int positionOn = 0);
    void SetButtons();
    // mode 0 new, 1 modify, 2 view.
    void EditSurvey(int mode);
    void btn_customer_csi_data_delClick();
    void btn_customer_csi_data_logClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariant rowValue(const char *field) const;
    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    std::unique_ptr<TDataSource> m_source;
    int m_loadedFor = -1;
};
