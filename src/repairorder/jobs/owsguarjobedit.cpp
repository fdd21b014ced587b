/*
 * Edits one warranty claim job in a modal window with a base tab and a tab of diagnostic codes.
 * The constructor builds and connects the controls, then Fill loads them from the caller's row,
 * completed from the stored job, and applies the claim type's rules. On OK the required fields are
 * checked, WriteDocument collects the values, the server stores them, and only after a usable
 * reply is the row updated and the window accepted. While m_filling is set, the change handlers
 * keep loaded values instead of clearing them; m_picking stops a second picker from opening over
 * the first.
 */
#include "repairorder/jobs/owsguarjobedit.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "repairorder/jobs/complient.h"
#include "repairorder/jobs/jobdata.h"
#include "repairorder/jobs/owsclaimcodes.h"
#include "repairorder/jobs/owsprogramcode.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/texteditordialog.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

using namespace qiro::repairorder;
using namespace qiro::workshop;

namespace {

QString ogText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The row's field of that name in any case.
QVariant ogValue(const QVariantMap &row, const char *name)
{
    // QVariantMap looks keys up case-sensitively, hence the walk over the row. A missing field
    // gives an invalid QVariant, which Fill uses to tell an absent value from an empty one.
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

QString ogString(const QVariantMap &row, const char *name)
{
    return ogValue(row, name).toString();
}

// The text a code field shows: code, blank, name (nothing without a code).
QString ogCodeText(const QString &code, const QString &name)
{
    // The single blank is what ogNameOf relies on to split the text again. A code without a name
    // is shown with the blank at its end.
    return code.isEmpty() ? QString() : code + QStringLiteral(" ") + name;
}

// The name part of a code field's text.
QString ogNameOf(const QString &shown, const QString &code)
{
    // For "E12 Pump" and the code "E12" the name starts at position 4 and is "Pump". Text that
    // does not begin with the code and a blank yields no name.
    return shown.startsWith(code + QStringLiteral(" ")) ? shown.mid(code.size() + 1) : QString();
}

// The claim job's columns that hold a diagnostic series, in the order of the series.
const char *const ogSeriesFields[OwsSeriesCount] = {
    "KOEOCODES",    "KOECCODES",           "KOERCODES",          "BODYCODES",
    "CHASSISCODES", "UNDEFINEDDIAGNOSTICCODES", "DIAGNOSTICCODES", "REQMEASUREMENTORRESULTS",
    "BATTERYCODES", "REPLACEDTIREDOTCODE", "REPLACEMENTTIREDOTCODE"};

} // namespace

// The order matters here: the controls must exist before they are laid out and connected, and Fill
// comes after the connections. Its changes therefore run the handlers, which m_filling keeps from
// clearing data.
Tford_ows_guar_job_edit_frm::Tford_ows_guar_job_edit_frm(QVariantMap &row, bool viewOnly, QWidget *owner)
    : TZForm(owner), m_row(row), m_viewOnly(viewOnly)
{
    SetName(QStringLiteral("ford_ows_guar_job_edit_frm"));
    setWindowTitle(ogText(1004116, "Garanciális igény") + QStringLiteral(" ") + ogText(0, "Munka (JOB) szerkesztés"));
    pc = new QTabWidget(this);
    pc->setObjectName(QStringLiteral("pc"));
    ts_base = new QWidget(pc);
    ts_base->setObjectName(QStringLiteral("ts_base"));
    ts_diag = new QWidget(pc);
    ts_diag->setObjectName(QStringLiteral("ts_diag"));

    ce_item_no = WsShownEdit(ts_base, "ce_item_no");
    dbc_guar_claim_type = new QComboBox(ts_base);
    dbc_guar_claim_type->setObjectName(QStringLiteral("dbc_guar_claim_type"));
    // The blank first item carries an empty code, so ClaimType is empty until a type is chosen. It
    // also gives index 0 a meaning as the fallback when a code is not found.
    dbc_guar_claim_type->addItem(QString(), QString());
    for (const QVariantMap &r : JobLookupRows(QStringLiteral("get_guar_claim_type"))) {
        // The code is stored as the item's data and the text is for display only; searches with
        // findData and ClaimType work on the code.
        const QString code = JobRowValue(r, {"guar_claim_type_code", "CODE"}).toString();
        dbc_guar_claim_type->addItem(code + QStringLiteral(" ") + JobRowValue(r, {"DESCRIPTION"}).toString(), code);
    }
    qiro::invoicing::MarkRequired(dbc_guar_claim_type);
    ce_campaign = ClaimEdit(ts_base, "ce_campaign", 120);
    // The label is kept as a member because the claim type hides it together with its field.
    l_guar_programcode = new QLabel(ogText(2205105, "Program kód"), ts_base);
    e_guar_programcode = new TZComboEdit(ts_base);
    e_guar_programcode->setObjectName(QStringLiteral("e_guar_programcode"));
    l_campaign_option = new QLabel(ogText(1012550, "Kampány opció kód"), ts_base);
    e_campaign_option = ClaimEdit(ts_base, "e_campaign_option", 20);
    chk_RelatedDamageIndicator =
        ClaimCheck(ts_base, "chk_RelatedDamageIndicator", 2300005, "Kapcsolódó sérülés indikátor");
    e_complient = new TZComboEdit(ts_base);
    e_complient->setObjectName(QStringLiteral("e_complient"));
    m_comlient = ClaimMemo(ts_base, "m_comlient");
    m_advisormemo = ClaimMemo(ts_base, "m_advisormemo");
    // The reason, its comment and the comment's button share this panel, so one show or hide
    // covers them.
    p_appeal = new QWidget(ts_base);
    p_appeal->setObjectName(QStringLiteral("p_appeal"));
    dbc_AppealReason = ClaimEdit(p_appeal, "dbc_AppealReason", 20);
    m_Appeal_Reason = ClaimMemo(p_appeal, "m_Appeal_Reason");
    // The loop goes over the addresses of the members so that it can assign the new buttons. The
    // appeal button needs p_appeal as its parent to vanish with the panel.
    for (auto *b : {&b_comlient, &b_Appeal_Reason, &b_advisormemo}) {
        *b = new QPushButton(QStringLiteral("..."), b == &b_Appeal_Reason ? p_appeal : ts_base);
        (*b)->setMaximumWidth(28);
    }
    b_comlient->setObjectName(QStringLiteral("b_comlient"));
    b_Appeal_Reason->setObjectName(QStringLiteral("b_Appeal_Reason"));
    b_advisormemo->setObjectName(QStringLiteral("b_advisormemo"));
    // The three long texts are limited to 2000 characters each.
    for (TZMemo *memo : {m_comlient, m_Appeal_Reason, m_advisormemo})
        qiro::masterdata::LimitMemoLength(memo, 2000);
    e_approval_1 = ClaimEdit(ts_base, "e_approval_1", 20);
    e_approval_2 = ClaimEdit(ts_base, "e_approval_2", 20);
    e_approval_3 = ClaimEdit(ts_base, "e_approval_3", 20);
    e_approval_4 = ClaimEdit(ts_base, "e_approval_4", 20);
    e_prededefined_repair_code = ClaimEdit(ts_base, "e_prededefined_repair_code", 12);
    chk_ManualReview = ClaimCheck(ts_base, "chk_ManualReview", 2102695, "Szakértői vizsgálatot kér");
    chk_hold_at_pre_valid =
        ClaimCheck(ts_base, "chk_hold_at_pre_valid", 1012505, "Várakozás az előzetes jóváhagyás jelzőnél");
    gb_prev_part = new QGroupBox(ogText(1012133, "Előző alkatrészcsere"), ts_base);
    gb_prev_part->setObjectName(QStringLiteral("gb_prev_part"));
    de_spare_date = ClaimDateEdit(gb_prev_part, "de_spare_date");
    ne_spare_km = WsNumEdit(gb_prev_part, "ne_spare_km", 0);
    e_original_repair = ClaimEdit(gb_prev_part, "e_original_repair", 20);
    chk_EngineLightIndicator = ClaimCheck(ts_base, "chk_EngineLightIndicator", 1012411, "Check Engine lámpa jelez");
    ne_customer_amount = WsNumEdit(ts_base, "ne_customer_amount", 2);
    ne_internal_amount = WsNumEdit(ts_base, "ne_internal_amount", 2);
    for (TZCustomNumEdit *amount : {ne_customer_amount, ne_internal_amount})
        amount->SetDisplayFormat(QStringLiteral(",##0.00;-,##0.00"));
    dbc_status = new QComboBox(ts_base);
    dbc_status->setObjectName(QStringLiteral("dbc_status"));
    // The status is for display: WriteDocument does not send it.
    dbc_status->setEnabled(false);
    JobFillCombo(dbc_status, JobLookupRows(QStringLiteral("get_ows_status")), {"OWS_STATUS_ID", "ID"},
                 {"STATUSNAME", "DESCRIPTION"});

    {
        auto *appeal = new QFormLayout(p_appeal);
        appeal->setContentsMargins(0, 0, 0, 0);
        appeal->addRow(ogText(1012352, "Igény változás indoka"), dbc_AppealReason);
        auto *comments = new QHBoxLayout;
        comments->addWidget(m_Appeal_Reason, 1);
        comments->addWidget(b_Appeal_Reason, 0, Qt::AlignTop);
        appeal->addRow(QString(), comments);
        auto *prev = new QFormLayout(gb_prev_part);
        prev->addRow(ogText(1010400, "dátuma"), de_spare_date);
        prev->addRow(ogText(1004070, "Km óra állás"), ne_spare_km);
        prev->addRow(ogText(1012354, "Referencia száma"), e_original_repair);
        auto *form = new QFormLayout(ts_base);
        form->addRow(ogText(0, "Tételszám"), ce_item_no);
        form->addRow(ogText(0, "Garancia igény típusa"), dbc_guar_claim_type);
        form->addRow(ogText(0, "Kampány"), ce_campaign);
        form->addRow(l_guar_programcode, e_guar_programcode);
        form->addRow(l_campaign_option, e_campaign_option);
        form->addRow(chk_RelatedDamageIndicator);
        form->addRow(ogText(1012429, "Hiba kód (DCC)"), e_complient);
        auto *description = new QHBoxLayout;
        description->addWidget(m_comlient, 1);
        description->addWidget(b_comlient, 0, Qt::AlignTop);
        form->addRow(QString(), description);
        auto *approvals = new QHBoxLayout;
        for (TZEdit *e : {e_approval_1, e_approval_2, e_approval_3, e_approval_4})
            approvals->addWidget(e);
        form->addRow(ogText(1012489, "RVC - ACESII Javítás érvényesítő kód"), approvals);
        form->addRow(ogText(1012426, "Előre meghatározott javítási kód"), e_prededefined_repair_code);
        form->addRow(p_appeal);
        auto *notes = new QHBoxLayout;
        notes->addWidget(m_advisormemo, 1);
        notes->addWidget(b_advisormemo, 0, Qt::AlignTop);
        form->addRow(ogText(1004362, "Service notes"), notes);
        form->addRow(chk_ManualReview);
        form->addRow(chk_hold_at_pre_valid);
        form->addRow(gb_prev_part);
        form->addRow(chk_EngineLightIndicator);
        form->addRow(ogText(0, "Ügyfél által fizetendő"), ne_customer_amount);
        form->addRow(ogText(0, "Saját rész"), ne_internal_amount);
        form->addRow(ogText(0, "Állapot"), dbc_status);
        auto *grid = new QGridLayout(ts_diag);
        // The function is asked at each text change, not now, so it follows m_filling: filling a
        // code leaves the next edit locked, and typing one later unlocks it.
        AddOwsCodeSeriesEdits(ts_diag, grid, [this] { return m_viewOnly || m_filling; });
    }
    pc->addTab(ts_base, ogText(0, "OWS adatok"));
    pc->addTab(ts_diag, ogText(1012403, "OWS diagnosztikai kódok"));
    b_ok = new TZButton(QStringLiteral("OK"), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_cancel = new TZButton(ogText(1000036, "Cancel"), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(pc, 1);
    main->addLayout(buttons);

    // This signal also comes when code changes the index, so Fill runs the handler too, and the
    // handler has to block the signal when it sets the type back.
    connect(dbc_guar_claim_type, &QComboBox::currentIndexChanged, this, [this] { dbc_guar_claim_typeKeyValueChanged(); });
    connect(e_campaign_option, &QLineEdit::textChanged, this, [this] { e_campaign_optionChange(); });
    connect(e_guar_programcode, &TZCustomComboEdit::OnButtonClick, this, [this] { e_guar_programcodeButtonClick(); });
    connect(e_complient, &TZCustomComboEdit::OnButtonClick, this, [this] { e_complientButtonClick(); });
    // Typing drops the kept code; leaving the field with text but no code opens its picker.
    const struct
    {
        TZComboEdit *edit;
        QString *code;
    } codeFields[] = {{e_guar_programcode, &m_programCode}, {e_complient, &m_complaintCode}};
    // Each lambda copies its pair because the array ends with the constructor; the pointers in the
    // pair lead to members of the form and stay valid as long as it does.
    for (const auto &f : codeFields) {
        // textEdited reports typing only. The setText calls of Fill and the pickers do not raise
        // it, so a code set along with its text survives.
        connect(f.edit, &QLineEdit::textEdited, this, [this, f] {
            if (!m_filling)
                f.code->clear();
        });
        // Leaving the field for Cancel opens no picker, so the user can give up with an unresolved
        // text. A field that is empty or already has its code needs none either.
        connect(f.edit, &QLineEdit::editingFinished, this, [this, f] {
            // Not while a picker is open: its window takes the focus from the field.
            if (m_filling || m_viewOnly || m_picking || f.edit->text().trimmed().isEmpty() || !f.code->isEmpty() ||
                QApplication::focusWidget() == b_cancel)
                return;
            // Raising the button's own signal takes the same path as a click, and the picker
            // starts from the typed text.
            emit f.edit->OnButtonClick();
        });
    }
    const struct
    {
        QPushButton *button;
        TZMemo *memo;
        int textId;
        const char *caption;
    } memoButtons[] = {{b_comlient, m_comlient, 1012429, "Hiba kód (DCC)"},
                       {b_Appeal_Reason, m_Appeal_Reason, 1012352, "Igény változás indoka"},
                       {b_advisormemo, m_advisormemo, 1004362, "Service notes"}};
    for (const auto &m : memoButtons)
        connect(m.button, &QPushButton::clicked, this, [this, m] { OpenMemo(m.memo, ogText(m.textId, m.caption)); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);

    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->LoadFormDimensions(this);
    // Filling precedes the view-mode lock below; the claim type handler changes the enabled state
    // of single controls as it runs.
    Fill();
    if (m_viewOnly) {
        // Disabling a page disables its children as well, including the memo and picker buttons,
        // while the tabs can still be switched. With OK hidden, a view cannot end as accepted.
        ts_base->setEnabled(false);
        ts_diag->setEnabled(false);
        b_ok->hide();
    }
}

Tford_ows_guar_job_edit_frm::~Tford_ows_guar_job_edit_frm()
{
    // Counterpart of the load in the constructor; it runs however the window was closed.
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->SaveFormDimensions(this, QString(), true);
}

QString Tford_ows_guar_job_edit_frm::ClaimType() const
{
    // Gives the code from the item data, not the shown text, and an empty string for the blank
    // item.
    return dbc_guar_claim_type->currentData().toString();
}

void Tford_ows_guar_job_edit_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Show events can come again, for example after minimising; only the first one moves the
    // focus, so the user's place is kept later.
    if (!m_shown) {
        m_shown = true;
        dbc_guar_claim_type->setFocus();
    }
}

void Tford_ows_guar_job_edit_frm::Fill()
{
    // The flag stays up until the last line of this method. An early return added in between would
    // leave it set, and the handlers would go on treating the user's changes as loading.
    m_filling = true;
    // The caller's list row carries only some of the job's values: the stored job gives the rest.
    QVariantMap values = m_row;
    // A new job has id 0 and nothing stored, so only the caller's row is used.
    const int jobId = ogValue(m_row, "GUAR_TEMP_JOB_ID").toInt();
    if (jobId > 0) {
        const QVariantMap stored = WsRow(QStringLiteral("select j.*, (select min(g.description) from "
                                                        "guar_programcode g where g.program_code = j.programcode and "
                                                        "g.deleted is null) program_name from guar_temp_job j where "
                                                        "j.guar_temp_job_id = :pid"),
                                         {{QStringLiteral("pid"), jobId}});
        // The caller's row wins: a stored value is taken only where the row has no valid one. An
        // empty string is valid, so a field emptied in the row is not refilled from the database.
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            if (!ogValue(values, it.key().toLatin1().constData()).isValid())
                values.insert(it.key(), it.value());
    }
    // A positive id shows that this job continues an earlier one, the condition for choosing "A1".
    m_previousJob = ogValue(values, "prev_guar_temp_job_id").toInt();
    // Reading as a double and rounding also copes with a number held as text with decimals: "2.0"
    // gives 2, where toInt would give 0.
    ce_item_no->setText(QString::number(qRound(ogValue(values, "JOB_ITEM_NO").toDouble())));
    const QString claimType = ogString(values, "CLAIM_TYPE_CODE");
    // A code the lookup does not offer is added under its own name; otherwise opening the job
    // would silently show it as blank and saving would lose the type.
    if (!claimType.isEmpty() && dbc_guar_claim_type->findData(claimType) < 0)
        dbc_guar_claim_type->addItem(claimType, claimType);
    // findData returns -1 for a code it cannot find, which the lower limit turns into the blank
    // item.
    dbc_guar_claim_type->setCurrentIndex(std::max(0, dbc_guar_claim_type->findData(claimType)));
    ce_campaign->setText(ogString(values, "CAMPAIGN_CODE"));
    m_programCode = ogString(values, "PROGRAMCODE");
    e_guar_programcode->setText(ogCodeText(m_programCode, ogString(values, "PROGRAM_NAME")));
    e_campaign_option->setText(ogString(values, "campain_option"));
    chk_RelatedDamageIndicator->setChecked(!ogString(values, "relateddamageindicator").isEmpty());
    m_complaintCode = ogString(values, "COMPLAINTCODE");
    QString complaintName = ogString(values, "CONPLIENT_NAME");
    // The name is looked up only for a job that has a complaint code but brought no name with it.
    if (complaintName.isEmpty() && !m_complaintCode.isEmpty())
        complaintName = WsRow(QStringLiteral("select paramsname('complient', Null, complient_id) description from "
                                             "complient where complient_code = :pcode and deleted is null"),
                              {{QStringLiteral("pcode"), m_complaintCode}})
                            .value(QStringLiteral("DESCRIPTION"))
                            .toString();
    e_complient->setText(ogCodeText(m_complaintCode, complaintName));
    m_comlient->setPlainText(ogString(values, "COMPLAINTDESCRIPTION"));
    // The codes go into the edits by position: "A,B" fills the first two, and value(i) returns an
    // empty string for the others, which empties them.
    const QStringList approvals = ogString(values, "APPROVAL_CODES").split(u',');
    const QList<TZEdit *> approvalEdits{e_approval_1, e_approval_2, e_approval_3, e_approval_4};
    for (int i = 0; i < approvalEdits.size(); ++i)
        approvalEdits[i]->setText(approvals.value(i).trimmed());
    e_prededefined_repair_code->setText(ogString(values, "PREDEDEFINED_REPAIR_CODE"));
    dbc_AppealReason->setText(ogString(values, "APPEALREASONCODE"));
    m_Appeal_Reason->setPlainText(ogString(values, "APPEALCOMMENTS"));
    m_advisormemo->setPlainText(ogString(values, "TECHNICIANNOTES"));
    // Only a "Y" in either case counts as set; a null or another text leaves the box unchecked.
    chk_ManualReview->setChecked(ogString(values, "MANUALREVIEWCODE").toUpper() == u"Y");
    // Always waiting at the pre-validation mark.
    chk_hold_at_pre_valid->setChecked(true);
    // As the user cannot change the box, WriteDocument sends "Y" for it on each save.
    chk_hold_at_pre_valid->setEnabled(false);
    SetClaimDate(de_spare_date, ogValue(values, "SPAREPARTDATE").toDate());
    ne_spare_km->SetValue(ogValue(values, "SPAREPARTKM").toDouble());
    e_original_repair->setText(ogString(values, "ORIGINALREPAIRORDERNO"));
    chk_EngineLightIndicator->setChecked(ogString(values, "ENGINELIGHTINDICATOR").toUpper() == u"Y");
    ne_customer_amount->SetValue(ogValue(values, "CUSTOMER_AMOUNT").toDouble());
    ne_internal_amount->SetValue(ogValue(values, "INTERNAL_AMOUNT").toDouble());
    JobSelect(dbc_status, ogValue(values, "OWS_STATUS_ID").toInt());
    // ogSeriesFields and the series table are read with the same index, so both must keep the
    // enum's order. Index 6, for instance, puts DIAGNOSTICCODES into the "Other_" edits.
    for (int s = 0; s < OwsSeriesCount; ++s)
        FillOwsSeries(ts_diag, OwsCodeSeries(s), ogString(values, ogSeriesFields[s]), m_viewOnly);
    // The direct call is needed: setting an index that is already current raises no signal, and a
    // signal raised above came before the campaign option and the other fields had their values.
    dbc_guar_claim_typeKeyValueChanged();
    // Taken only now because the handler does not record the type while filling.
    m_claimTypeOnEnter = ClaimType();
    m_filling = false;
}

// Adapts the fields to the chosen claim type. A change by the user also clears what belonged to
// the former type, whereas the run from Fill only sets visibility, marks and check boxes and keeps
// the loaded texts.
void Tford_ows_guar_job_edit_frm::dbc_guar_claim_typeKeyValueChanged()
{
    const QString type = ClaimType();
    const TOwsClaimTypeRules rules = OwsClaimTypeRules(type);
    gb_prev_part->setVisible(rules.previousPartChange);
    // "A1" changes a claim already sent: only a job that continues an earlier claim job.
    if (rules.changeOfSentClaim && !m_filling && !m_viewOnly && m_previousJob <= 0) {
        // The refusal comes before the other fields are touched, so returning to the former type
        // loses no input.
        WsMessage(1012357, QStringLiteral("Az A1 igénytípus csak a munka már elküldött igényére adható meg!"));
        // Without the blocker, setting the index back would run this handler again as a user's
        // change and clear the program code.
        const QSignalBlocker block(dbc_guar_claim_type);
        // Despite its name the member holds the last accepted type, not only the one on opening.
        // If the user went from "11" to "21" and then tries "A1", the box returns to "21".
        dbc_guar_claim_type->setCurrentIndex(std::max(0, dbc_guar_claim_type->findData(m_claimTypeOnEnter)));
        // The group was already switched for the refused type at the top, so it is set again for
        // the restored one.
        gb_prev_part->setVisible(OwsClaimTypeRules(m_claimTypeOnEnter).previousPartChange);
        return;
    }
    if (rules.changeOfSentClaim) {
        // A change of a sent claim must go to manual review, so the box is checked and locked.
        // Moving to another type unlocks it but leaves it checked.
        chk_ManualReview->setChecked(true);
        chk_ManualReview->setEnabled(false);
        p_appeal->show();
    } else {
        chk_ManualReview->setEnabled(!m_viewOnly);
        p_appeal->hide();
        // WriteDocument reads hidden fields as well, so the appeal data must be emptied when the
        // user leaves "A1", or it would be sent with the new type.
        if (!m_filling) {
            dbc_AppealReason->clear();
            m_Appeal_Reason->clear();
        }
    }
    // The mark follows the panel's visibility, so the reason is not demanded while it cannot be
    // seen.
    SetClaimRequired(dbc_AppealReason, rules.changeOfSentClaim);
    // The program code and the campaign option with its related-damage box replace each other: a
    // campaign type shows the latter, the other types the former.
    l_guar_programcode->setVisible(!rules.campaign);
    e_guar_programcode->setVisible(!rules.campaign);
    l_campaign_option->setVisible(rules.campaign);
    e_campaign_option->setVisible(rules.campaign);
    chk_RelatedDamageIndicator->setVisible(rules.campaign);
    if (rules.campaign) {
        // The indicator is derived: for a campaign it is checked exactly while the option code is
        // empty, and for other types it is off.
        chk_RelatedDamageIndicator->setChecked(e_campaign_option->text().isEmpty());
    } else {
        // Clearing the option raises its change handler, but the box is already hidden by now, so
        // that handler leaves it alone.
        if (!m_filling)
            e_campaign_option->clear();
        chk_RelatedDamageIndicator->setChecked(false);
    }
    for (QWidget *w : {static_cast<QWidget *>(e_complient), static_cast<QWidget *>(m_comlient),
                       static_cast<QWidget *>(m_advisormemo)})
        SetClaimRequired(w, rules.complaintRequired);
    if (!m_filling) {
        // The program code picker works from the claim type, so a code chosen under the former
        // type is dropped together with its text.
        m_programCode.clear();
        e_guar_programcode->clear();
        m_claimTypeOnEnter = type;
    }
}

void Tford_ows_guar_job_edit_frm::e_campaign_optionChange()
{
    // isHidden reports only an explicit hide. isVisible would also be false before the window is
    // shown or while the other tab is in front, and the indicator would then miss a change.
    if (!chk_RelatedDamageIndicator->isHidden())
        chk_RelatedDamageIndicator->setChecked(e_campaign_option->text().isEmpty());
}

void Tford_ows_guar_job_edit_frm::e_guar_programcodeButtonClick()
{
    if (m_picking)
        return;
    // The rollback resets the flag on each way out, including a cancelled choice. While it is set,
    // the field's loss of focus to the picker cannot open another one.
    const QScopedValueRollback picking(m_picking, true);
    // A kept code is the starting point; without one the typed text is, so "E1" typed into the
    // field is handed to the picker. The variable then brings back the chosen code.
    QString code = m_programCode.isEmpty() ? e_guar_programcode->text().trimmed() : m_programCode;
    QString name;
    if (!ChooseOwsProgramCode(ClaimType(), code, name))
        return;
    m_programCode = code;
    // setText does not raise textEdited, so the code stored just before is not cleared again.
    e_guar_programcode->setText(ogCodeText(code, name));
}

void Tford_ows_guar_job_edit_frm::e_complientButtonClick()
{
    if (m_picking)
        return;
    // Works as for the program code, except that the choice does not depend on the claim type.
    const QScopedValueRollback picking(m_picking, true);
    QString code = m_complaintCode.isEmpty() ? e_complient->text().trimmed() : m_complaintCode;
    QString name;
    // Cancelling leaves both the text and the kept code as they were.
    if (!ChooseComplientCode(code, name))
        return;
    m_complaintCode = code;
    e_complient->setText(ogCodeText(code, name));
}

void Tford_ows_guar_job_edit_frm::OpenMemo(TZMemo *memo, const QString &caption)
{
    // isEnabled is also false when a parent is disabled, so a locked page makes its memos
    // read-only in the large editor too.
    ShowTextEditor(memo, memo->isEnabled() && !memo->isReadOnly() && !m_viewOnly, caption);
}

// Collects the server call's parameters in a fixed order from the controls, hidden ones included,
// and from the row's ids. It changes nothing itself; b_okClick uses the same list for the call and
// for some of the row's values.
QList<QPair<QString, QVariant>> Tford_ows_guar_job_edit_frm::WriteDocument()
{
    QList<QPair<QString, QVariant>> d;
    const auto add = [&d](const char *key, const QVariant &value) { d.append({QString::fromLatin1(key), value}); };
    const auto series = [this](int s) { return OwsSeriesText(ts_diag, OwsCodeSeries(s)); };
    QStringList approvals;
    // Blank approval edits are skipped: "A" in the first and "C" in the third give "A,C", which
    // the next opening shows in the first two edits.
    for (const TZEdit *e : {e_approval_1, e_approval_2, e_approval_3, e_approval_4})
        if (!e->text().trimmed().isEmpty())
            approvals << e->text().trimmed();
    // A job not yet stored sends 0 here and receives its id in the reply.
    add("pguar_temp_job_id", ogValue(m_row, "GUAR_TEMP_JOB_ID").toInt());
    add("pvoucher_id", ogValue(m_row, "VOUCHER_ID").toInt());
    add("pjob_item_no", qRound(ogValue(m_row, "JOB_ITEM_NO").toDouble()));
    add("pclaim_type_code", ClaimType());
    add("pcomplaintcode", m_complaintCode);
    add("pcomplaintdescription", m_comlient->toPlainText());
    add("ptechniciannotes", m_advisormemo->toPlainText());
    const QVariant spareDate = ClaimDateValue(de_spare_date);
    // Without a date the parameter is left out altogether, unlike the empty texts, which are sent.
    // A date goes as text with the time 00:00:00.
    if (spareDate.isValid())
        add("psparepartdate", QDateTime(spareDate.toDate(), QTime(0, 0)).toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")));
    add("psparepartkm", qRound(ne_spare_km->Value()));
    add("pappealreasoncode", dbc_AppealReason->text());
    add("pmanualreviewcode", ClaimFlag(chk_ManualReview));
    add("poriginalrepairorderno", e_original_repair->text());
    add("pappealcomments", m_Appeal_Reason->toPlainText());
    add("pcampaign_code", ce_campaign->text());
    // The general name belongs to the series of other codes; the body, chassis and undefined ones
    // have parameters of their own.
    add("pdiagnosticcodes", series(OtherSeries));
    add("penginelightindicator", ClaimFlag(chk_EngineLightIndicator));
    add("preqmeasurementorresults", series(ResultsSeries));
    add("pbatterycodes", series(BatterySeries));
    add("pbodycodes", series(BodySeries));
    add("pchassiscodes", series(ChassisSeries));
    add("pundefineddiagnosticcodes", series(UndefinedSeries));
    add("pkoeocodes", series(KoeoSeries));
    add("pkoeccodes", series(KoecSeries));
    add("pkoercodes", series(KoerSeries));
    add("preplacedtiredotcode", series(ReplacedTireSeries));
    add("preplacementtiredotcode", series(ReplacementTireSeries));
    add("pprededefined_repair_code", e_prededefined_repair_code->text());
    // Only the kept code is sent, never the text of the field. Text typed without a resolved code
    // therefore does not reach the server.
    add("pprogramcode", m_programCode);
    add("pcampain_option", e_campaign_option->text());
    add("phold_at_pre_valid", ClaimFlag(chk_hold_at_pre_valid));
    add("papproval_codes", approvals.join(u','));
    add("pcustomer_amount", ne_customer_amount->Value());
    add("pinternal_amount", ne_internal_amount->Value());
    // The related-damage indicator the window shows goes with the job too.
    add("prelateddamageindicator", ClaimFlag(chk_RelatedDamageIndicator));
    return d;
}

// Saves the job in steps that each may stop with the window still open: the claim type, the
// required fields, the server call and the returned id. The caller's row is changed only after all
// of them.
void Tford_ows_guar_job_edit_frm::b_okClick()
{
    if (m_viewOnly)
        return;
    // The edit in progress is committed first.
    b_ok->setFocus();
    // Moving the focus can end an edit and open a picker, so the checks start only after that. The
    // claim type comes first, with its own message and the focus set to it.
    if (ClaimType().isEmpty()) {
        WsMessage(1004548, QStringLiteral("Kérem, töltse ki a kötelező mezőket!"));
        pc->setCurrentWidget(ts_base);
        dbc_guar_claim_type->setFocus();
        return;
    }
    // The base tab is brought to the front before the check, so that a field still to be filled is
    // in view.
    pc->setCurrentWidget(ts_base);
    if (!Tdata_mod::CheckRequiredFieldsFilled(ts_base))
        return;
    // Collected once, so that what is written to the row below is what the server received.
    const QList<QPair<QString, QVariant>> values = WriteDocument();
    QVariant doc;
    JsonNewObject(doc);
    for (const auto &v : values)
        JsonPut(doc, v.first, v.second);
    QVariant reply;
    try {
        // A failed call leaves by the exception path, before the row is touched, so the user can
        // correct the input and press OK again.
        reply = WsCall(QStringLiteral("service.write_request_job"), {doc});
    } catch (const std::exception &e) {
        // The row stays as it was and the editor open.
        WsShowError(this, e);
        return;
    }
    const int id = JsonReadInt(reply, QStringLiteral("guar_temp_job_id"));
    // A reply without a positive id counts as not saved, even though the call raised no error.
    if (id < 1) {
        // A write that names no job wrote nothing the request can show.
        WsMessage(0, QStringLiteral("A szerver nem adta vissza a munka azonosítóját, a munka nincs mentve."));
        return;
    }
    // Finds a sent parameter by name, for values that WriteDocument had to compute: an odometer
    // value of 15000.4 is 15000 both at the server and in the row. An unknown name gives an
    // invalid QVariant.
    const auto value = [&values](const char *key) {
        for (const auto &v : values)
            if (v.first == QLatin1String(key))
                return v.second;
        return QVariant();
    };
    // With the id in the row, a later edit of the same row sends it instead of 0 and Fill can read
    // the stored job.
    JobSetRowValue(m_row, "GUAR_TEMP_JOB_ID", id);
    // The item number comes from the reply, not from the one sent.
    JobSetRowValue(m_row, "JOB_ITEM_NO", JsonReadInt(reply, QStringLiteral("job_item_no")));
    JobSetRowValue(m_row, "CLAIM_TYPE_CODE", ClaimType());
    JobSetRowValue(m_row, "CAMPAIGN_CODE", ce_campaign->text());
    JobSetRowValue(m_row, "PROGRAMCODE", m_programCode);
    // The row keeps code and name in separate fields, so the name is cut out of the shown text;
    // Fill joins them again.
    JobSetRowValue(m_row, "PROGRAM_NAME", ogNameOf(e_guar_programcode->text(), m_programCode));
    JobSetRowValue(m_row, "campain_option", e_campaign_option->text());
    JobSetRowValue(m_row, "COMPLAINTCODE", m_complaintCode);
    JobSetRowValue(m_row, "CONPLIENT_NAME", ogNameOf(e_complient->text(), m_complaintCode));
    JobSetRowValue(m_row, "COMPLAINTDESCRIPTION", m_comlient->toPlainText());
    JobSetRowValue(m_row, "APPROVAL_CODES", value("papproval_codes"));
    JobSetRowValue(m_row, "PREDEDEFINED_REPAIR_CODE", e_prededefined_repair_code->text());
    JobSetRowValue(m_row, "APPEALREASONCODE", dbc_AppealReason->text());
    JobSetRowValue(m_row, "APPEALCOMMENTS", m_Appeal_Reason->toPlainText());
    JobSetRowValue(m_row, "TECHNICIANNOTES", m_advisormemo->toPlainText());
    JobSetRowValue(m_row, "ORIGINALREPAIRORDERNO", e_original_repair->text());
    JobSetRowValue(m_row, "MANUALREVIEWCODE", ClaimFlag(chk_ManualReview));
    JobSetRowValue(m_row, "hold_at_pre_valid", ClaimFlag(chk_hold_at_pre_valid));
    // The row gets the date itself or a null, not the formatted text of the call, and SetClaimDate
    // can take it back on the next opening.
    JobSetRowValue(m_row, "SPAREPARTDATE", ClaimDateValue(de_spare_date));
    JobSetRowValue(m_row, "SPAREPARTKM", value("psparepartkm"));
    JobSetRowValue(m_row, "ENGINELIGHTINDICATOR", ClaimFlag(chk_EngineLightIndicator));
    // Uses the same field order as Fill, so each list returns to the column it was loaded from.
    for (int s = 0; s < OwsSeriesCount; ++s)
        JobSetRowValue(m_row, ogSeriesFields[s], OwsSeriesText(ts_diag, OwsCodeSeries(s)));
    JobSetRowValue(m_row, "CUSTOMER_AMOUNT", value("pcustomer_amount"));
    JobSetRowValue(m_row, "INTERNAL_AMOUNT", value("pinternal_amount"));
    // Accepting comes last, so an accepted result means the job is stored and the row is up to
    // date.
    accept();
}

// Runs the editor for one row and returns true only after a successful save. Cancelling or viewing
// returns false and leaves the row unchanged.
bool EditOwsClaimJob(QVariantMap &row, bool viewOnly)
{
    auto form = std::make_unique<Tford_ows_guar_job_edit_frm>(row, viewOnly, QApplication::activeWindow());
    return form->exec() == QDialog::Accepted;
}
