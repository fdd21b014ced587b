#pragma once
// The warranty claim panel of the job editor: the data a manufacturer's claim system asks
// for a warranty job, on one of its tabs (Ford GWE, Ford OWS with its diagnostic codes,
// Mercedes, Hyundai). It is filled from the job editor's request, and gives back the save
// parameters of the tab shown. In the Slovak installation the Ford OWS codes come from the
// importer's code lists, elsewhere from the client's own OWS code tables.

#include "repairorder/core/jobrules.h"

#include <QTabWidget>
#include <QVariantMap>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class TZComboEdit;
class TZCustomNumEdit;
class TZEdit;
class TZMemo;
struct JobEditRequest;

class Tjob_claim_panel : public QTabWidget
{
    Q_OBJECT
public:
    // The tab pages by their place in the panel.
    enum Page { GwePage, OwsPage, MercedesPage, HyundaiPage, OwsDiagPage };

    explicit Tjob_claim_panel(QWidget *parent = nullptr);

    // Shows only the pages of the claim tab.
    void ShowTab(qiro::repairorder::TJobClaimTab tab);
    qiro::repairorder::TJobClaimTab Tab() const { return m_tab; }
    // Fills the shown tab from the request (and the job row's values it does not carry).
    void Fill(const JobEditRequest &request, const QVariantMap &jobRow, bool readOnly, bool newJob);
    // The save parameters of the tab shown, in their order.
    qiro::repairorder::TJobParams SaveParams() const;
    // The checks of the tab before a save; false (with the message shown and the field
    // focused) when the save must stop. xentryLinked: the repair order has a XENTRY order.
    bool VerifyTab(bool xentryLinked);
    // Activates the shown tab and focuses its first empty mandatory field; false when none
    // is empty.
    bool FocusFirstEmptyRequired();
    // Claim type "31" outside the Slovak installation makes the job's campaign required.
    bool CampaignRequired() const { return m_campaignRequired; }
    // The job the "A1" claim type is checked for.
    void SetJobId(int jobId) { m_jobId = jobId; }
    // Called with the unlocked state of the fixed net price for "Igény egy tételen".
    std::function<void(bool unlocked)> fixedPriceLock;
    int origin = 3;

    // Ford GWE.
    QComboBox *rg_gwe_claim_type = nullptr;
    // Ford OWS.
    QComboBox *dbc_guar_claim_type = nullptr;
    QLabel *l_guar_programcode = nullptr, *l_campaign_option = nullptr, *l_condition_code = nullptr;
    TZComboEdit *e_guar_programcode = nullptr, *e_campaign_option = nullptr, *e_acp_code = nullptr;
    TZComboEdit *e_condition_code = nullptr, *e_complient = nullptr;
    TZMemo *m_complaint_description = nullptr, *m_appeal_comments = nullptr, *m_technician_notes = nullptr;
    // "..." beside each memo: the memo in the text editor.
    QPushButton *b_complaint_memo = nullptr, *b_appeal_memo = nullptr, *b_notes_memo = nullptr;
    QWidget *p_appeal = nullptr;
    TZEdit *e_appeal_reason = nullptr;
    QCheckBox *chk_manual_review = nullptr, *chk_hold_at_pre_valid = nullptr, *chk_consequential_damage = nullptr;
    QCheckBox *chk_one_item_guuar_request = nullptr, *chk_related_damage = nullptr, *chk_send_campaign_items = nullptr;
    TZEdit *e_one_item_code = nullptr;
    // The approval edits' area (the edits placed by hand on resize).
    QWidget *p_ows_approvals = nullptr;
    TZEdit *e_approval_1 = nullptr, *e_approval_2 = nullptr, *e_approval_3 = nullptr, *e_approval_4 = nullptr;
    QLabel *l_predefined_repair = nullptr;
    TZEdit *e_predefined_repair = nullptr;
    QGroupBox *gb_prev_part = nullptr;
    TZCustomNumEdit *ne_spare_km = nullptr;
    QDateEdit *de_spare_date = nullptr;
    TZEdit *e_OriginalRepair = nullptr;
    // Ford OWS diagnostic codes: the series' edits are named by prefix and number.
    QWidget *ts_ows_diag = nullptr;
    QCheckBox *chk_engine_light = nullptr;
    // Mercedes.
    TZEdit *e_mb_defect = nullptr, *e_mb_part = nullptr, *e_mb_dealer = nullptr, *e_mb_damage = nullptr;
    QComboBox *cb_mb_service_reason = nullptr;
    QCheckBox *chk_mb_part_warranty = nullptr;
    TZCustomNumEdit *ne_mb_km = nullptr;
    QDateEdit *de_mb_date = nullptr;
    // Hyundai.
    TZEdit *e_czh_claim_type = nullptr, *e_czh_nature = nullptr, *e_czh_cause = nullptr, *e_czh_original = nullptr;
    TZEdit *e_czh_pwa = nullptr, *e_czh_import_auth = nullptr;
    TZCustomNumEdit *ne_czh_km = nullptr;
    QDateEdit *de_czh_date = nullptr;
    TZComboEdit *ce_czh_causal_art = nullptr;

    void dbc_guar_claim_typeKeyValueChanged();
    void chk_one_item_guuar_requestClick();
    void e_guar_programcodeButtonClick();
    void e_acp_codeButtonClick();
    void e_campaign_optionButtonClick();
    void e_complientButtonClick();
    void e_condition_codeButtonClick();
    void ce_czh_causal_artButtonClick();
    void e_OriginalRepairChange();
    // The approval edits share the room up to the previous part change's group equally.
    void ts_guar_ford_ows_base_data_topResize();
    // The chosen codes of the code boxes (the text shows code and name).
    QString ProgramCode() const { return m_programCode; }
    QString ComplaintCode() const { return m_complaintCode; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString ClaimType() const;
    bool Slovak() const;
    void SetClaimType(const QString &code);
    void OpenMemoEditor(TZMemo *memo, const QString &caption);
    // An importer pick of a kind for a code box: its text shown, its code kept.
    void PickImporterCode(TZComboEdit *edit, int kind, int keep, QString &code);

    QHBoxLayout *m_approvalRow = nullptr;
    qiro::repairorder::TJobClaimTab m_tab = qiro::repairorder::TJobClaimTab::None;
    bool m_readOnly = false, m_filling = false, m_campaignRequired = false, m_picking = false;
    int m_jobId = 0, m_prevClaimJob = 0;
    QString m_claimTypeOnEnter;
    QString m_programCode, m_acpCode, m_campaignOption, m_complaintCode, m_conditionCode;
    int m_causalArticle = 0;
};
