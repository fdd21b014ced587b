#pragma once
// The partner card's small dialogs: one e-mail address of a partner or contact person
// (with its role, default and invoice marks) and its validation, one relation between
// two partners, and one code of the partner in an outside system. The card's lists
// (partners area) open them through the module openers of the same names.

#include "controls/zform.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class TZButton;
class TZCheckBox;
class TZComboEdit;
class TZEdit;

class Tcus_email_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcus_email_insupd_frm(QWidget *owner = nullptr);

    TZEdit *e_email = nullptr, *e_validation_status = nullptr;
    QLabel *l_validation_status = nullptr;
    TZCheckBox *cb_default = nullptr, *cb_inv_email = nullptr;
    QComboBox *lc_email_role = nullptr; // key: the role's code
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;

    int EmailId = 0, OwnerId = 0, Mode = 0;
    bool OwnerIsCustomer = true, WasDefault = false, RoleRequired = false;
    void Prepare(const QString &roleCode, bool notification);
    QString RoleCode() const;
    // The checks and the write; true (and accepted) when the address was written.
    bool btn_OkClick();

protected:
    void showEvent(QShowEvent *event) override;
};

// Mode 0 new, 1 modify, 2 view. True when written; emailId then holds the address's id.
bool EditCusEmail(int &emailId, int ownerId, const QString &validationStatus, bool invoiceEmail, bool notification,
                  bool isDefault, bool businessPartner, bool ownerIsCustomer, const QString &roleCode,
                  const QString &email, int mode, QWidget *owner = nullptr);

class Tcus_email_validate_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcus_email_validate_frm(QWidget *owner = nullptr);

    TZEdit *e_email = nullptr, *e_confirm = nullptr;
    QLabel *l_prompt = nullptr, *l_word = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;
    bool btn_OkClick();
};

// The user confirms by hand that the address is right; true when it was recorded.
bool ManualValidateEmail(const QString &email, QWidget *owner = nullptr);
// Asks the exchange service to mail the partner a validation request (not awaited).
void StartEmailValidation(QObject *owner, const QString &email, const QString &partnerName, bool businessPartner);

class TfrmCusContactInsUpd : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmCusContactInsUpd(QWidget *owner = nullptr);

    TZComboEdit *cmbe_cus_1 = nullptr, *cmbe_cus_2 = nullptr, *cmbe_type = nullptr;
    QPlainTextEdit *m_cus_1 = nullptr, *m_cus_2 = nullptr;
    QLabel *l_type = nullptr, *l_cus_1 = nullptr, *l_cus_2 = nullptr;
    TZCheckBox *cb_default = nullptr, *cb_postal = nullptr, *cb_deleted = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;

    int RelationId = 0, LangId = 1, Mode = 0, RelationCount = 0;
    int TypeId() const;
    int PartnerId(const TZComboEdit *edit) const;
    bool btn_OkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void choosePartner(TZComboEdit *edit, QPlainTextEdit *memo);
    void chooseType();
};

// Mode 0 new, 1 modify, 2 view. True when a relation was written; the relation id and
// its type (id and text) come back then.
bool EditCusContact(int &relationId, int langId, int mode, int relationCount, int &typeId, QString &typeText,
                    int ownPartnerId, int superiorId, int inferiorId, bool isDefault, bool postal, bool deleted,
                    QWidget *owner = nullptr);

class Tcus_partner_outer_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcus_partner_outer_frm(QWidget *owner = nullptr);

    QComboBox *lc_brand = nullptr; // key: BRAND_ID
    TZEdit *e_code = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;
    int CusId = 0, Mode = 0;
    void Prepare(int brandId, const QString &code);
    bool btn_OkClick();
};

// Mode 0 new, 1 modify (the brand stays).
void EditCusPartnerOuter(int cusId, int mode, int brandId, const QString &code, QWidget *owner = nullptr);

// The club membership tab: the layout of a membership with sample values, no data.
class Tmotorliga_tag_frm : public QWidget
{
    Q_OBJECT
public:
    explicit Tmotorliga_tag_frm(QWidget *parent);
};

void RegisterPartnerCardDialogOpeners();
