#pragma once
// The job of a Ford OWS warranty claim request: its claim type with the rules the type
// sets, program and complaint codes, approval and repair codes, appeal, previous part
// change, amounts and the diagnostic code series. The claim request window opens it on
// its job row; a write goes to the server and is copied back into that row.

#include "controls/zform.h"

#include <QString>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TZButton;
class TZComboEdit;
class TZCustomNumEdit;
class TZEdit;
class TZMemo;

class Tford_ows_guar_job_edit_frm : public TZForm
{
    Q_OBJECT
public:
    // row: the caller's claim job row (keys in any case), written back after a write.
    Tford_ows_guar_job_edit_frm(QVariantMap &row, bool viewOnly, QWidget *owner = nullptr);
    ~Tford_ows_guar_job_edit_frm() override;

    QTabWidget *pc = nullptr;
    QWidget *ts_base = nullptr, *ts_diag = nullptr;
    QLineEdit *ce_item_no = nullptr;
    QComboBox *dbc_guar_claim_type = nullptr;
    TZEdit *ce_campaign = nullptr;
    QLabel *l_guar_programcode = nullptr, *l_campaign_option = nullptr;
    TZComboEdit *e_guar_programcode = nullptr;
    TZEdit *e_campaign_option = nullptr;
    QCheckBox *chk_RelatedDamageIndicator = nullptr;
    TZComboEdit *e_complient = nullptr;
    TZMemo *m_comlient = nullptr, *m_Appeal_Reason = nullptr, *m_advisormemo = nullptr;
    QPushButton *b_comlient = nullptr, *b_Appeal_Reason = nullptr, *b_advisormemo = nullptr;
    TZEdit *e_approval_1 = nullptr, *e_approval_2 = nullptr, *e_approval_3 = nullptr, *e_approval_4 = nullptr;
    TZEdit *e_prededefined_repair_code = nullptr;
    QWidget *p_appeal = nullptr;
    TZEdit *dbc_AppealReason = nullptr;
    QCheckBox *chk_ManualReview = nullptr, *chk_hold_at_pre_valid = nullptr, *chk_EngineLightIndicator = nullptr;
    QGroupBox *gb_prev_part = nullptr;
    QDateEdit *de_spare_date = nullptr;
    TZCustomNumEdit *ne_spare_km = nullptr;
    TZEdit *e_original_repair = nullptr;
    TZCustomNumEdit *ne_customer_amount = nullptr, *ne_internal_amount = nullptr;
    QComboBox *dbc_status = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;

    QString ClaimType() const;
    // The kept codes of the code fields (the fields show code, blank, name).
    QString ProgramCode() const { return m_programCode; }
    QString ComplaintCode() const { return m_complaintCode; }

    void dbc_guar_claim_typeKeyValueChanged();
    void e_campaign_optionChange();
    void e_guar_programcodeButtonClick();
    void e_complientButtonClick();
    void b_okClick();
    // The write document of the current values, its keys in order.
    QList<QPair<QString, QVariant>> WriteDocument();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Fill();
    void OpenMemo(TZMemo *memo, const QString &caption);

    QVariantMap &m_row;
    bool m_viewOnly;
    bool m_filling = false;
    bool m_shown = false;
    bool m_picking = false;
    // The earlier claim job this one continues (0: none).
    int m_previousJob = 0;
    QString m_programCode, m_complaintCode;
    QString m_claimTypeOnEnter;
};

// The editor on the claim job row; true when the user confirmed with OK after a write.
bool EditOwsClaimJob(QVariantMap &row, bool viewOnly);
