#pragma once
// The consent window of a partner's data-protection statement ("Partner -
// adatkezelési nyilatkozat"): the data controller, the statement with its dates, and
// the consents by channel (six channels, marketing and other communication), with the
// column and row headers that tick a whole column or row. It writes the consent row
// through the partner service and, for the own company, the partner record itself; with
// the importer's CRM connected, the own company's consent also carries that CRM's consent
// sources and legitimate interest, read from and written back to it.

#include "controls/zform.h"
#include "shell/customerpdp.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QGroupBox;
class TZButton;
class TZDateEdit;

class Tcustomer_pdp_full_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcustomer_pdp_full_frm(QWidget *owner = nullptr);
    ~Tcustomer_pdp_full_frm() override;

    QLineEdit *cmb_controller = nullptr;
    QPlainTextEdit *mem_controller = nullptr;
    QRadioButton *rb_own_company = nullptr;
    QRadioButton *rb_third_party = nullptr;
    QCheckBox *cbx_statement = nullptr;
    QCheckBox *cbx_transmission = nullptr;
    TZDateEdit *de_begin = nullptr;
    TZDateEdit *de_end = nullptr;
    TZDateEdit *de_revocation = nullptr;
    QGroupBox *gb_consents = nullptr;
    QCheckBox *cbx_marketing = nullptr;     // the marketing column's header
    QCheckBox *cbx_non_marketing = nullptr; // the other column's header
    QCheckBox *cbx_channel[6] = {};         // the rows' headers
    QCheckBox *cbx_consent[6][2] = {};      // [channel][0 marketing, 1 other]
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;
    TZButton *b_generate = nullptr;
    TZButton *b_templates = nullptr;
    // The importer's CRM's fields of the own company's consent.
    QGroupBox *gb_importer_crm = nullptr;
    QComboBox *lc_gdpr_source = nullptr;
    QComboBox *lc_marketing_source = nullptr;
    QCheckBox *cbx_legitimate_interest = nullptr;
    TZDateEdit *de_legitimate_interest = nullptr;
    TZDateEdit *de_legitimate_interest_revoked = nullptr;
    QComboBox *lc_revoke_source = nullptr;

    // Fills the window from the consent (mode 1 modify, 2 view).
    void Load(const TCusPdpConsent &consent);
    const TCusPdpConsent &Consent() const { return m_consent; }
    bool Unsaved() const { return m_unsaved; }

    // Recomputes the headers from the twelve boxes.
    void setPersonalDataProtectionBoxStates();
    void cbx_statementClick();
    void de_beginChange();
    void de_revocationChange();
    // Writes the consent (the begin-date question first); false keeps the window open.
    bool Save();
    void b_okClick();
    void b_generateClick();
    void b_templatesClick();

private:
    void columnHeaderClick(int column);
    void rowHeaderClick(int channel);
    void updateOk();
    QDate dateOf(TZDateEdit *edit) const;
    void setDate(TZDateEdit *edit, const QDate &date);
    QDate serverToday() const;
    void loadImporterCrm();
    void saveImporterCrm();

    TCusPdpConsent m_consent;
    bool m_loadedBoxes[14] = {};
    QDate m_loadedDates[3];
    bool m_loading = true;
    bool m_unsaved = true;
    bool m_importerCrm = false; // the importer's CRM fields are shown and written
};

// The window over the active window for one consent (registered as the consent hook).
bool ShowCustomerPdpConsentWindow(TCusPdpConsent &consent);
