#pragma once
// The edit dialog of one site: identity and tax numbers, address (with its parts),
// contacts, invoice address, SMTP server, the flags other modules read, the site's
// makes with their dealer codes and the contact data of its tax returns.

#include "controls/zform.h"
#include "masterdata/contacts/addresskinds.h"

#include <QMap>
#include <QVariantMap>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QRadioButton;
class QProgressBar;
class QTimer;

class Tsite_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsite_insupd_frm(QWidget *owner = nullptr);

    QWidget *pnl_edit = nullptr;
    // Identifiers.
    QLineEdit *eb_site_code = nullptr, *eb_site_guid = nullptr, *eb_tax_number = nullptr,
              *eb_eu_tax_number = nullptr, *eb_group_tax_number = nullptr, *eb_ksh_ico = nullptr,
              *eb_excise_number = nullptr, *eb_site_prefix = nullptr;
    QCheckBox *chk_group_tax_representative = nullptr, *cbCentralFlag = nullptr, *cbSelfFlag = nullptr,
              *chk_only_authority = nullptr;
    TZButton *btn_contact_details = nullptr;
    // Address and contacts.
    QLineEdit *eDescription = nullptr, *e_short_name = nullptr, *ePostcode = nullptr, *eCity = nullptr,
              *eAddress = nullptr, *ePhone = nullptr, *eFax = nullptr, *eOpeningHours = nullptr,
              *e_main_e_mail = nullptr;
    TZButton *btn_address_details = nullptr;
    // Invoice address.
    QLineEdit *eInvoiceAddressDescription = nullptr, *eInvoiceAddressPostcode = nullptr,
              *eInvoiceAddressCity = nullptr, *eInvoiceAddressAddress = nullptr, *eInvoiceAddressPhone = nullptr;
    TZButton *bt_CASH_SETTLEMENT = nullptr;
    QPlainTextEdit *mem_reg = nullptr;
    // SMTP server.
    QLineEdit *eSmtpServer = nullptr;
    QSpinBox *eSmtpPort = nullptr;
    TZButton *bSmtpTest = nullptr;
    QLabel *lbl_smtp_status = nullptr;
    // The connection test's progress: shown while it connects, stepped by the timer.
    QProgressBar *pb_smtp = nullptr;
    QTimer *SmtpConnectTimer = nullptr;
    // The connection test itself (mail name, server, port); raises on failure.
    static std::function<void(const QString &, const QString &, int)> &SmtpTester();
    // Makes and dealer codes.
    QListWidget *grid_brand = nullptr;
    QComboBox *dbc_brand = nullptr;
    TZButton *b_brand_ins = nullptr, *b_brand_del = nullptr;
    QLineEdit *eDealerCode = nullptr, *eDealerCodeSuffix = nullptr, *eMainDealerCode = nullptr,
              *eMainDealerCodeSuffix = nullptr, *eRapidOrdNo = nullptr, *eILNNumber = nullptr,
              *eDealerCountryIsoCode = nullptr, *eMainDealerCountryIsoCode = nullptr;
    QSpinBox *ceOrderNumberRangeFrom = nullptr, *ceOrderNumberRangeTo = nullptr, *ceRapidRefNo = nullptr,
             *ceReactRefNo = nullptr;
    QWidget *p_sprint = nullptr;
    QComboBox *dbc_sprint_site = nullptr;
    QRadioButton *rg_sprint_type[3] = {nullptr, nullptr, nullptr};
    TZButton *bbtn_site_interface_dealer_code = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;

    int siteId = 0;
    int langId = 1;
    int mode = 0;
    bool saved = false;
    // 0 ask, 1 copy without asking, -1 never copy into the invoice address.
    int copyState = 0;
    bool loading = false;
    TAddressDetails address;
    QVariantMap contactData;
    // The make rows (site_brand) by make id, kept until the site is saved.
    QMap<int, QVariantMap> q_mem;

    // Fills the dialog from the site row's values (list columns by name).
    void Setup(int aSiteId, int brandId, int aLangId, const QVariantMap &row, int aMode);
    void ZFormShow();
    void btn_OkClick();
    bool write_data();
    void bt_CASH_SETTLEMENTClick();
    void b_brand_insClick();
    void b_brand_delClick();
    void bbtn_site_interface_dealer_codeClick();
    void bSmtpTestClick();
    void dbc_brandKeyValueChanged();
    // Stores the dealer-code fields into the current make's row.
    void editExit();
    void btn_address_detailsClick();
    void btn_contact_detailsClick();
    // The copy of a field into its invoice twin, as the question state decides.
    void ask_copy(QLineEdit *from, QLineEdit *invoiceField);
    int CurrentBrandId() const;
    // Reloads the site's makes into the list and the combo.
    void ReloadBrands();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyProtection(bool editable);
    void showBrandFields(int brandId);
    bool refuse(QWidget *field, const QString &message);
};

// The site editor in mode 0 (new), 1 (modify) or 2 (view); true when saved, savedId
// then holds the site's id (the new one after an insert).
bool EditSite(int siteId, int brandId, int langId, const QVariantMap &row, int mode, int &savedId);
