/*
 * Builds the warranty claim pages of a job, fills them from a job request and turns them back into
 * named save parameters. ShowTab sets m_tab, and filling, checking and saving all branch on it, so
 * it has to run before them. On the OWS page a coded field has two halves: the text in the box and
 * the code in a member, kept in step by typing and by the pickers. m_filling silences the handlers
 * that would treat Fill's own writes as user input. The locality "SK" switches the code fields to
 * other lookups and to codes read from the typed text.
 */
#include "repairorder/jobs/jobclaims.h"

#include "base/conversions.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "invoicing/invoicingwidgets.h"
#include "parts/common/partsservices.h"
#include "repairorder/jobs/jobdata.h"
#include "repairorder/jobs/owsclaimcodes.h"
#include "repairorder/neighbours.h"
#include "repairorder/repairorder.h"
#include "shell/datamod.h"
#include "shell/texteditordialog.h"
#include "workshop/wsdata.h"

#include <algorithm>
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace qiro::repairorder;
using namespace qiro::workshop;

namespace {

// A widget that tells when the layout has given it a new size.
class TJobClaimResizeArea : public QWidget
{
public:
    using QWidget::QWidget;
    // May stay empty. It runs after the base class has handled the event, so the callback already
    // sees the new size.
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (onResize)
            onResize();
    }
};

QString jcText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

TZComboEdit *jcCodeEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new TZComboEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

// The diagnostic code series of the OWS claim with the parameter and request value of each.
struct TDiagSeries
{
    int series;
    const char *param;
    // A pointer to the request's member lets one table serve both directions: Fill reads
    // r.*(s.value), and SaveParams sends the edits of the same series under param.
    QString JobEditRequest::*value;
};

// Fill and SaveParams both loop over this table, so a series without a row here would be neither
// shown nor saved by them.
const TDiagSeries jcSeries[] = {
    {KoeoSeries, "pKOEOCodes", &JobEditRequest::koeoCodes},
    {KoecSeries, "pKOECCodes", &JobEditRequest::koecCodes},
    {KoerSeries, "pKOERCodes", &JobEditRequest::koerCodes},
    {BodySeries, "pBodyCodes", &JobEditRequest::bodyCodes},
    {ChassisSeries, "pChassisCodes", &JobEditRequest::chassisCodes},
    {UndefinedSeries, "pUndefinedDiagnosticCodes", &JobEditRequest::undefinedDiagnosticCodes},
    {OtherSeries, "pDiagnosticCodes", &JobEditRequest::diagnosticCodes},
    {ResultsSeries, "pReqMeasurementOrResults", &JobEditRequest::reqMeasurementOrResults},
    {BatterySeries, "pBatteryCodes", &JobEditRequest::batteryCodes},
    {ReplacedTireSeries, "pReplacedTireDOTCode", &JobEditRequest::replacedTireDotCode},
    {ReplacementTireSeries, "pReplacementTireDOTCode", &JobEditRequest::replacementTireDotCode},
};

} // namespace

// The pages are later addressed by position through the page constants, in ShowTab as well as
// through widget() and setCurrentIndex(). The addTab calls must therefore keep the order those
// constants expect, with the diagnostic page last.
Tjob_claim_panel::Tjob_claim_panel(QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("p_guar"));
    // Ford GWE.
    auto *gwe = new QWidget(this);
    gwe->setObjectName(QStringLiteral("ts_guar_ford_gwe"));
    rg_gwe_claim_type = new QComboBox(gwe);
    rg_gwe_claim_type->setObjectName(QStringLiteral("rg_gwe_claim_type"));
    // The blank entry at index 0 stands for "nothing chosen". The three others sit at the index
    // equal to their code, "02" at index 2 for instance, and Fill relies on that.
    rg_gwe_claim_type->addItem(QString());
    rg_gwe_claim_type->addItem(QStringLiteral("Garancia/Extra G., Speciális program, Hibás felszereltség"),
                               QStringLiteral("01"));
    rg_gwe_claim_type->addItem(QStringLiteral("Visszahívás / Kampány / Szervíz akció"), QStringLiteral("02"));
    rg_gwe_claim_type->addItem(QStringLiteral("Alkatrész garancia"), QStringLiteral("03"));
    (new QFormLayout(gwe))->addRow(jcText(2102458, "Garancia igény tÍpusa"), rg_gwe_claim_type);
    addTab(gwe, jcText(2300008, "Ford GWE garancia adatok"));

    // Ford OWS.
    auto *ows = new QWidget(this);
    ows->setObjectName(QStringLiteral("ts_guar_ford_ows_base_data"));
    dbc_guar_claim_type = new QComboBox(ows);
    dbc_guar_claim_type->setObjectName(QStringLiteral("dbc_guar_claim_type"));
    // The blank entry carries an empty string as data, so ClaimType() is empty while nothing is
    // chosen. The entries below show code and description but carry the bare code.
    dbc_guar_claim_type->addItem(QString(), QString());
    for (const QVariantMap &row : JobLookupRows(QStringLiteral("get_guar_claim_type"))) {
        const QString code = JobRowValue(row, {"guar_claim_type_code", "CODE"}).toString();
        dbc_guar_claim_type->addItem(code + QStringLiteral(" ") + JobRowValue(row, {"DESCRIPTION"}).toString(), code);
    }
    qiro::invoicing::MarkRequired(dbc_guar_claim_type);
    e_guar_programcode = jcCodeEdit(ows, "e_guar_programcode", 120);
    e_campaign_option = jcCodeEdit(ows, "e_campaign_option", 20);
    e_acp_code = jcCodeEdit(ows, "e_acp_code", 120);
    e_condition_code = jcCodeEdit(ows, "e_condition_code", 120);
    e_complient = jcCodeEdit(ows, "e_complient", 120);
    l_guar_programcode = new QLabel(jcText(2205105, "Program kód"), ows);
    l_campaign_option = new QLabel(jcText(1012550, "Kampány opció kód"), ows);
    l_condition_code = new QLabel(jcText(1012436, "Hiba kód (CC)"), ows);
    m_complaint_description = ClaimMemo(ows, "m_complaint_description");
    p_appeal = new QWidget(ows);
    p_appeal->setObjectName(QStringLiteral("p_appeal"));
    // Creates the three buttons through pointers to the members. The appeal button gets p_appeal
    // as its parent, so it disappears together with the appeal fields.
    for (auto *b : {&b_complaint_memo, &b_appeal_memo, &b_notes_memo}) {
        *b = new QPushButton(QStringLiteral("..."), b == &b_appeal_memo ? p_appeal : ows);
        (*b)->setMaximumWidth(28);
    }
    e_appeal_reason = ClaimEdit(p_appeal, "e_appeal_reason", 20);
    m_appeal_comments = ClaimMemo(p_appeal, "m_appeal_comments");
    {
        auto *appeal = new QFormLayout(p_appeal);
        appeal->setContentsMargins(0, 0, 0, 0);
        appeal->addRow(jcText(1012352, "Igény változás indoka"), e_appeal_reason);
        auto *comments = new QHBoxLayout;
        comments->addWidget(m_appeal_comments, 1);
        comments->addWidget(b_appeal_memo, 0, Qt::AlignTop);
        appeal->addRow(QString(), comments);
    }
    m_technician_notes = ClaimMemo(ows, "m_technician_notes");
    chk_manual_review = ClaimCheck(ows, "chk_manual_review", 2102695, "Szakértői vizsgálatot kér");
    // The approval edits are placed by hand: four equal widths up to the previous part
    // change's group (see ts_guar_ford_ows_base_data_topResize).
    auto *approvalArea = new TJobClaimResizeArea(ows);
    approvalArea->setObjectName(QStringLiteral("p_ows_approvals"));
    // The edits in this area are in no layout, so nothing would place them without this callback.
    approvalArea->onResize = [this] { ts_guar_ford_ows_base_data_topResize(); };
    p_ows_approvals = approvalArea;
    e_approval_1 = ClaimEdit(p_ows_approvals, "e_approval_1", 20);
    e_approval_2 = ClaimEdit(p_ows_approvals, "e_approval_2", 20);
    e_approval_3 = ClaimEdit(p_ows_approvals, "e_approval_3", 20);
    e_approval_4 = ClaimEdit(p_ows_approvals, "e_approval_4", 20);
    // Without a layout the area has no size hint from its children. The height is taken from one
    // edit, and the width may shrink to 80 before the row refuses.
    p_ows_approvals->setFixedHeight(e_approval_1->sizeHint().height());
    p_ows_approvals->setMinimumWidth(80);
    p_ows_approvals->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    l_predefined_repair = new QLabel(jcText(1012426, "Előre meghatározott javítási kód"), ows);
    e_predefined_repair = ClaimEdit(ows, "e_predefined_repair", 12);
    gb_prev_part = new QGroupBox(jcText(1012133, "Előző alkatrészcsere"), ows);
    gb_prev_part->setObjectName(QStringLiteral("gb_prev_part"));
    ne_spare_km = WsNumEdit(gb_prev_part, "ne_spare_km", 0);
    de_spare_date = ClaimDateEdit(gb_prev_part, "de_spare_date");
    e_OriginalRepair = ClaimEdit(gb_prev_part, "e_OriginalRepair", 10);
    {
        auto *prev = new QFormLayout(gb_prev_part);
        prev->addRow(jcText(1004070, "Km óra állás"), ne_spare_km);
        prev->addRow(jcText(1010400, "dátuma"), de_spare_date);
        prev->addRow(jcText(1012354, "Referencia száma"), e_OriginalRepair);
    }
    chk_hold_at_pre_valid = ClaimCheck(ows, "chk_hold_at_pre_valid", 1012505, "Várakozás az előzetes jóváhagyás jelzőnél");
    chk_consequential_damage = ClaimCheck(ows, "chk_consequential_damage", 2060263, "Consequental damage");
    chk_one_item_guuar_request = ClaimCheck(ows, "chk_one_item_guuar_request", 2300006, "Igény egy tételen");
    e_one_item_code = ClaimEdit(ows, "e_one_item_code", 20);
    chk_related_damage = ClaimCheck(ows, "chk_related_damage", 2300005, "Kapcsolódó sérülés indikátor");
    chk_send_campaign_items = ClaimCheck(ows, "chk_send_campaign_items", 2300014, "Kampány feladása tételesen");
    {
        auto *form = new QFormLayout(ows);
        // The code boxes take the claim type box's width: they share its column and grow with it.
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        form->addRow(jcText(2102458, "Garancia igény tÍpusa"), dbc_guar_claim_type);
        form->addRow(l_guar_programcode, e_guar_programcode);
        form->addRow(l_campaign_option, e_campaign_option);
        form->addRow(jcText(2060262, "ACP Code"), e_acp_code);
        form->addRow(l_condition_code, e_condition_code);
        form->addRow(jcText(1012429, "Hiba kód (DCC)"), e_complient);
        auto *description = new QHBoxLayout;
        description->addWidget(m_complaint_description, 1);
        description->addWidget(b_complaint_memo, 0, Qt::AlignTop);
        form->addRow(QString(), description);
        form->addRow(p_appeal);
        auto *notes = new QHBoxLayout;
        notes->addWidget(m_technician_notes, 1);
        notes->addWidget(b_notes_memo, 0, Qt::AlignTop);
        form->addRow(jcText(1004362, "Service notes"), notes);
        auto *approvals = new QHBoxLayout;
        approvals->setSpacing(6);
        // Kept because the resize handler needs this row's spacing to work out where the group
        // beside the edits begins.
        m_approvalRow = approvals;
        approvals->addWidget(p_ows_approvals, 1);
        approvals->addWidget(gb_prev_part, 0, Qt::AlignTop);
        form->addRow(jcText(1012489, "RVC - ACESII Javítás érvényesítő kód"), approvals);
        form->addRow(l_predefined_repair, e_predefined_repair);
        auto *oneItem = new QHBoxLayout;
        oneItem->addWidget(chk_one_item_guuar_request);
        oneItem->addWidget(new QLabel(jcText(2300007, "Egy tételes igény kód"), ows));
        oneItem->addWidget(e_one_item_code);
        form->addRow(oneItem);
        for (QCheckBox *c : {chk_manual_review, chk_hold_at_pre_valid, chk_related_damage, chk_send_campaign_items})
            form->addRow(c);
        // "Consequental damage" ends where the program code box ends.
        auto *consequential = new QHBoxLayout;
        consequential->addStretch(1);
        consequential->addWidget(chk_consequential_damage);
        form->addRow(QString(), consequential);
    }
    addTab(ows, jcText(1012402, "Ford OWS adatok"));

    // Mercedes.
    auto *mb = new QWidget(this);
    mb->setObjectName(QStringLiteral("ts_guar_mercedes"));
    e_mb_defect = ClaimEdit(mb, "e_mb_defect", 9);
    // The defect code is marked as recommended, not required: VerifyTab asks about an empty one
    // and accepts a refusal.
    if (TZCustomRequiredField *mark = GetRequiredField(e_mb_defect))
        mark->SetRecommended(true);
    cb_mb_service_reason = new QComboBox(mb);
    cb_mb_service_reason->setObjectName(QStringLiteral("cb_mb_service_reason"));
    // The order matters: Fill selects index 1, "X", for a new job.
    cb_mb_service_reason->addItems({QString(), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
    chk_mb_part_warranty = ClaimCheck(mb, "chk_mb_part_warranty", 1012214, "Alkatrész garancia");
    ne_mb_km = WsNumEdit(mb, "ne_mb_km", 0);
    de_mb_date = ClaimDateEdit(mb, "de_mb_date");
    e_mb_part = ClaimEdit(mb, "e_mb_part", 15);
    e_mb_dealer = ClaimEdit(mb, "e_mb_dealer", 24);
    e_mb_damage = ClaimEdit(mb, "e_mb_damage", 20);
    // Display text from the job row; SaveParams does not send it.
    e_mb_damage->setReadOnly(true);
    {
        auto *form = new QFormLayout(mb);
        form->addRow(jcText(2205104, "Hiba kód"), e_mb_defect);
        form->addRow(jcText(1012441, "Szerviz ok"), cb_mb_service_reason);
        form->addRow(chk_mb_part_warranty);
        form->addRow(jcText(1012133, "Előző alkatrészcsere") + QStringLiteral(" ") + jcText(1004070, "Km óra állás"),
                     ne_mb_km);
        form->addRow(jcText(1010400, "dátuma"), de_mb_date);
        form->addRow(jcText(1000389, "Cikkszám"), e_mb_part);
        form->addRow(jcText(2300010, "Cserélő Dealer"), e_mb_dealer);
        form->addRow(QString(), e_mb_damage);
    }
    addTab(mb, jcText(1012439, "Mercedes garancia adatok"));

    // Hyundai.
    auto *czh = new QWidget(this);
    czh->setObjectName(QStringLiteral("ts_guar_hyundai"));
    e_czh_claim_type = ClaimEdit(czh, "e_czh_claim_type", 1);
    de_czh_date = ClaimDateEdit(czh, "de_czh_date");
    ne_czh_km = WsNumEdit(czh, "ne_czh_km", 0);
    ne_czh_km->SetMaxValue(999999);
    e_czh_nature = ClaimEdit(czh, "e_czh_nature", 3);
    e_czh_cause = ClaimEdit(czh, "e_czh_cause", 3);
    e_czh_original = ClaimEdit(czh, "e_czh_original", 6);
    e_czh_pwa = ClaimEdit(czh, "e_czh_pwa", 2);
    e_czh_import_auth = ClaimEdit(czh, "e_czh_import_auth", 11);
    ce_czh_causal_art = jcCodeEdit(czh, "ce_czh_causal_art", 40);
    {
        auto *form = new QFormLayout(czh);
        form->addRow(jcText(2060253, "Reklamáció típus"), e_czh_claim_type);
        form->addRow(jcText(2060256, "Alkatrész beszerelés eredeti dátuma"), de_czh_date);
        form->addRow(jcText(2060257, "KM óra álasa a eredeti beszereléskor"), ne_czh_km);
        form->addRow(jcText(2060254, "Sérülés kód"), e_czh_nature);
        form->addRow(jcText(2060255, "Hiba kód"), e_czh_cause);
        form->addRow(jcText(2060258, "Dealer reklamáció száma a eredeti beszereléskor"), e_czh_original);
        form->addRow(jcText(2060259, "PWA-kod1,PWA-kod2"), e_czh_pwa);
        form->addRow(jcText(2060260, "Importőr autorizálás száma"), e_czh_import_auth);
        form->addRow(jcText(1012335, "Hibát okozó alkatrész"), ce_czh_causal_art);
    }
    addTab(czh, jcText(2300009, "Hyundai garancia adatok"));

    // Ford OWS diagnostic codes.
    ts_ows_diag = new QWidget(this);
    ts_ows_diag->setObjectName(QStringLiteral("ts_guar_ford_ows_diag"));
    {
        auto *grid = new QGridLayout(ts_ows_diag);
        // The callback is asked at the moment of use, so it follows later changes of m_readOnly
        // and m_filling. The returned row places the engine light box in the same grid as the
        // series.
        const int row = AddOwsCodeSeriesEdits(ts_ows_diag, grid, [this] { return m_readOnly || m_filling; });
        chk_engine_light = ClaimCheck(ts_ows_diag, "chk_engine_light", 1012411, "Check Engine lámpa jelez");
        grid->addWidget(chk_engine_light, row, 0, 1, 4);
    }
    addTab(ts_ows_diag, jcText(1012403, "Ford OWS diagnosztikai kódok"));

    connect(dbc_guar_claim_type, &QComboBox::currentIndexChanged, this,
            [this] { dbc_guar_claim_typeKeyValueChanged(); });
    // The filter notes the claim type at focus in, the value to go back to when "A1" is refused.
    dbc_guar_claim_type->installEventFilter(this);
    // clicked comes from the user and not from setChecked, so Fill has to call the handler itself
    // after it has set the boxes.
    for (QCheckBox *c : {chk_one_item_guuar_request, chk_send_campaign_items})
        connect(c, &QCheckBox::clicked, this, [this] { chk_one_item_guuar_requestClick(); });
    // One picker at a time: its window takes the focus from the field, which must not
    // open another one.
    const auto picker = [this](void (Tjob_claim_panel::*handler)()) {
        return [this, handler] {
            if (m_picking)
                return;
            // Resets m_picking on every way out of the handler, including the early returns after
            // a cancelled choice.
            const QScopedValueRollback picking(m_picking, true);
            (this->*handler)();
        };
    };
    connect(e_guar_programcode, &TZCustomComboEdit::OnButtonClick, this,
            picker(&Tjob_claim_panel::e_guar_programcodeButtonClick));
    connect(e_acp_code, &TZCustomComboEdit::OnButtonClick, this,
            picker(&Tjob_claim_panel::e_acp_codeButtonClick));
    connect(e_campaign_option, &TZCustomComboEdit::OnButtonClick, this,
            picker(&Tjob_claim_panel::e_campaign_optionButtonClick));
    connect(e_complient, &TZCustomComboEdit::OnButtonClick, this,
            picker(&Tjob_claim_panel::e_complientButtonClick));
    connect(e_condition_code, &TZCustomComboEdit::OnButtonClick, this,
            picker(&Tjob_claim_panel::e_condition_codeButtonClick));
    connect(ce_czh_causal_art, &TZCustomComboEdit::OnButtonClick, this,
            picker(&Tjob_claim_panel::ce_czh_causal_artButtonClick));
    // textEdited reports typing but not setText. Typed text thus drops the article id, while a
    // number written by program leaves it alone.
    connect(ce_czh_causal_art, &QLineEdit::textEdited, this, [this] { m_causalArticle = 0; });
    // textChanged also reports setText, which is why the handler tests m_filling.
    connect(e_OriginalRepair, &QLineEdit::textChanged, this, [this] { e_OriginalRepairChange(); });
    // Typing drops the chosen code (in the Slovak installation the code is the typed head).
    const struct
    {
        TZComboEdit *edit;
        QString *code;
        // How many leading characters of the typed text form the code where Slovak() holds: with
        // 3, "A12 abc" gives "A12".
        int keep;
    } boxes[] = {{e_guar_programcode, &m_programCode, 3}, {e_acp_code, &m_acpCode, 5},
                 {e_campaign_option, &m_campaignOption, 5}, {e_complient, &m_complaintCode, 3},
                 {e_condition_code, &m_conditionCode, 2}};
    for (const auto &b : boxes) {
        // b is captured by copy because the table is a local array that is gone when the signal
        // arrives.
        connect(b.edit, &QLineEdit::textEdited, this, [this, b](const QString &text) {
            if (m_filling)
                return;
            // In the other branch the cleared code marks the text as unresolved, which makes
            // editingFinished open the picker. The campaign option is left out there because its
            // typed text is itself the value.
            if (Slovak())
                *b.code = text.left(b.keep);
            else if (b.edit != e_campaign_option)
                b.code->clear();
            if (b.edit == e_campaign_option) {
                m_campaignOption = Slovak() ? text.left(5) : text;
                // The related damage mark follows the option: typing the first character clears it
                // and emptying the box sets it, as long as the claim type shows the mark at all.
                chk_related_damage->setChecked(chk_related_damage->isVisibleTo(this) && text.isEmpty());
            }
        });
        // Leaving a box that has text but no code opens its picker. Typing "abc" outside the
        // Slovak installation clears the code, so the chooser comes up on leaving; after a choice
        // the code is filled and nothing more happens. m_picking covers the focus loss that the
        // picker's own window causes.
        connect(b.edit, &QLineEdit::editingFinished, this, [this, b] {
            if (m_filling || m_picking || b.edit->text().trimmed().isEmpty() || !b.code->isEmpty() ||
                !b.edit->isEnabled())
                return;
            // Here the option is free text with its button hidden, so there is nothing to pick.
            if (b.edit == e_campaign_option && !Slovak())
                return;
            // Sent as a button click so that it passes through the same m_picking guard as the
            // real button.
            emit b.edit->OnButtonClick();
        });
    }
    for (TZMemo *memo : {m_complaint_description, m_appeal_comments, m_technician_notes})
        memo->installEventFilter(this);
    const struct
    {
        QPushButton *button;
        TZMemo *memo;
        int textId;
        const char *caption;
    } memoButtons[] = {{b_complaint_memo, m_complaint_description, 1012429, "Hiba kód (DCC)"},
                       {b_appeal_memo, m_appeal_comments, 1012352, "Igény változás indoka"},
                       {b_notes_memo, m_technician_notes, 1004362, "Service notes"}};
    // The text ids and captions are repeated in eventFilter for Alt+Down, so a change has to be
    // made in both places. m is copied for the same reason as the box rows above.
    for (const auto &m : memoButtons)
        connect(m.button, &QPushButton::clicked, this,
                [this, m] { OpenMemoEditor(m.memo, jcText(m.textId, m.caption)); });
}

// Without a data module the answer is no, and the general rules apply.
bool Tjob_claim_panel::Slovak() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->LocalityVersion().trimmed().toUpper() == QLatin1String("SK");
}

QString Tjob_claim_panel::ClaimType() const
{
    return dbc_guar_claim_type->currentData().toString();
}

// A stored code that the lookup no longer offers gets an entry of its own, showing the bare code,
// so that opening and saving a job does not lose it. An empty code selects the blank entry.
void Tjob_claim_panel::SetClaimType(const QString &code)
{
    int index = dbc_guar_claim_type->findData(code);
    if (index < 0 && !code.isEmpty()) {
        dbc_guar_claim_type->addItem(code, code);
        index = dbc_guar_claim_type->count() - 1;
    }
    dbc_guar_claim_type->setCurrentIndex(std::max(0, index));
    // The box sends no signal when its index stays the same, for example when blank follows blank.
    // The direct call makes sure the visible fields fit the type in that case too.
    dbc_guar_claim_typeKeyValueChanged();
}

// Determines the branch that Fill, the checks and SaveParams take. The OWS tab shows two pages,
// its base data and the diagnostic codes, and opens on the first; the other tabs show one, and
// None hides them all.
void Tjob_claim_panel::ShowTab(TJobClaimTab tab)
{
    m_tab = tab;
    const int page = tab == TJobClaimTab::FordGwe    ? GwePage
                     : tab == TJobClaimTab::FordOws  ? OwsPage
                     : tab == TJobClaimTab::Mercedes ? MercedesPage
                                                     : HyundaiPage;
    for (int i = 0; i < count(); ++i)
        setTabVisible(i, tab != TJobClaimTab::None && (i == page || (tab == TJobClaimTab::FordOws && i == OwsDiagPage)));
    if (tab != TJobClaimTab::None)
        setCurrentIndex(page);
}

void Tjob_claim_panel::Fill(const JobEditRequest &r, const QVariantMap &jobRow, bool readOnly, bool newJob)
{
    // Both values are set before the switch because the claim type handler, run from inside it,
    // reads them.
    m_readOnly = readOnly;
    m_prevClaimJob = r.prevGuarTempJobId;
    const bool slovak = Slovak();
    // Held until the end of the method. Each case leaves by break; a return from inside the switch
    // would keep the handlers silent for good.
    m_filling = true;
    switch (m_tab) {
    case TJobClaimTab::FordGwe: {
        // "01", "02" and "03" pick the three entries.
        const int code = r.gweRepairDataType.trimmed().toInt();
        rg_gwe_claim_type->setCurrentIndex(code >= 1 && code <= 3 ? code : 0);
        break;
    }
    case TJobClaimTab::FordOws: {
        // chk_one_item_guuar_requestClick, called at the end of this case, unlocks the code edit
        // while this page is current, so the page is chosen first.
        setCurrentIndex(OwsPage);
        Tdata_mod *dm = Tdata_mod::Instance();
        // The box can be used when the job is writable and the system parameter is on; further
        // down a stored tick is shown under the same condition.
        chk_hold_at_pre_valid->setEnabled(!readOnly && dm && dm->GetSysParamFlag(QStringLiteral("hold_at_pre_valid")));
        // Goes before the other fields: for types without an appeal or a campaign the handler
        // clears those fields, and for a campaign it sets the related damage mark itself. The
        // stored values written afterwards replace what it did.
        SetClaimType(r.warrantyCode.trimmed());
        chk_send_campaign_items->setChecked(!JobRowValue(jobRow, {"ford_ows_send_campaingn_items"}).toString().isEmpty());
        // The codes are kept apart from the texts below, which add or show names. SaveParams sends
        // these members and does not take the codes out of the boxes again.
        m_programCode = r.programCode;
        m_complaintCode = r.complaintCode;
        m_acpCode = r.acpCode;
        m_conditionCode = r.conditionCode;
        m_campaignOption = r.campaignOption;
        if (!slovak) {
            // Shows the code and the name with a space between them. An empty code gives an empty
            // box, not a lone space.
            e_guar_programcode->setText(r.programCode.isEmpty() ? QString()
                                                                : r.programCode + QStringLiteral(" ") + r.programName);
            e_campaign_option->setText(r.campaignOption);
            e_complient->setText(r.complaintCode.isEmpty() ? QString()
                                                           : r.complaintCode + QStringLiteral(" ") + r.complaintName);
            e_acp_code->setText(r.acpCode.isEmpty() ? QString() : r.acpCode + QStringLiteral(" ") + r.acpName);
            // The approval codes are held as one string, which is spread over the four edits here
            // and joined again with commas in SaveParams.
            FillNumberedEdits(e_approval_1->parentWidget(), r.approvalCodes, QStringLiteral("e_approval_"), true);
            e_campaign_option->SetButtonVisible(false);
            for (QWidget *w : {static_cast<QWidget *>(chk_consequential_damage), static_cast<QWidget *>(e_condition_code),
                               static_cast<QWidget *>(l_condition_code)})
                w->hide();
        } else {
            // In the Slovak installation a single edit holds the whole approval string, and the
            // other three are hidden below.
            e_approval_1->setText(r.approvalCodes);
            // The kind numbers here match those in the button handlers: 1 for the program code, 3
            // for the ACP code, 8 for the campaign option and 2 for the condition code. A box
            // filled with one kind and picked with another would mix two code lists.
            e_guar_programcode->setText(TRepairOrderNeighbours::GetImporterCodeText(1, r.programCode));
            e_complient->setText(TRepairOrderNeighbours::GetImporterConcernText(r.complaintCode));
            e_acp_code->setText(TRepairOrderNeighbours::GetImporterCodeText(3, r.acpCode));
            chk_consequential_damage->setChecked(!r.consequentialDamage.isEmpty());
            e_campaign_option->setText(TRepairOrderNeighbours::GetImporterCodeText(8, r.campaignOption));
            for (QWidget *w : {static_cast<QWidget *>(e_approval_2), static_cast<QWidget *>(e_approval_3),
                               static_cast<QWidget *>(e_approval_4), static_cast<QWidget *>(l_predefined_repair),
                               static_cast<QWidget *>(e_predefined_repair)})
                w->hide();
            e_condition_code->setText(TRepairOrderNeighbours::GetImporterCodeText(2, r.conditionCode));
        }
        // Set after the claim type, whose handler ticks this box for a campaign without an option;
        // the stored mark wins.
        chk_related_damage->setChecked(r.relatedDamageIndicator);
        e_predefined_repair->setText(r.predefinedRepairCode);
        e_appeal_reason->setText(r.appealReasonCode);
        m_complaint_description->setPlainText(r.complaintDescription);
        m_appeal_comments->setPlainText(r.appealComments);
        m_technician_notes->setPlainText(r.technicianNotes);
        e_OriginalRepair->setText(r.originalRepairOrderNo);
        chk_manual_review->setChecked(r.manualReviewCode);
        SetClaimDate(de_spare_date, r.sparePartDate);
        ne_spare_km->SetValue(r.sparePartKm);
        chk_engine_light->setChecked(r.engineLightIndicator);
        chk_hold_at_pre_valid->setChecked(chk_hold_at_pre_valid->isEnabled() && r.holdAtPreValid);
        // The tick is derived: a job with a one-item code counts as a one-item request.
        chk_one_item_guuar_request->setChecked(!r.oneItemGuarRequestCode.isEmpty());
        e_one_item_code->setText(r.oneItemGuarRequestCode);
        for (const TDiagSeries &s : jcSeries)
            FillOwsSeries(ts_ows_diag, OwsCodeSeries(s.series), r.*(s.value), readOnly);
        // setChecked sends no clicked signal, so the read-only state of the code edit and the
        // fixed price lock are brought up to date here.
        chk_one_item_guuar_requestClick();
        // Gives the "A1" check a type to go back to even before the box has had the focus.
        m_claimTypeOnEnter = ClaimType();
        break;
    }
    case TJobClaimTab::Mercedes: {
        // This page borrows request fields named for other uses: the manual review code holds the
        // part warranty tick, and the two tire codes hold the part number and the dealer.
        // SaveParams uses the same pairs, so both must change together.
        chk_mb_part_warranty->setChecked(r.manualReviewCode);
        e_mb_defect->setText(r.warrantyCode);
        // A job with a service measure type shows its defect code locked, and VerifyTab then does
        // not ask for it.
        e_mb_defect->setReadOnly(readOnly || !r.serviceMeasureType.isEmpty());
        e_mb_damage->setText(JobRowValue(jobRow, {"damage_description"}).toString());
        // A new job starts with "X", an existing one with a blank. A stored code overrides this by
        // its first letter, so "Y2" selects "Y"; a letter not in the list leaves the start value.
        cb_mb_service_reason->setCurrentIndex(newJob ? 1 : 0);
        const int reason = cb_mb_service_reason->findText(r.complaintCode.left(1));
        if (!r.complaintCode.isEmpty() && reason > 0)
            cb_mb_service_reason->setCurrentIndex(reason);
        SetClaimDate(de_mb_date, r.sparePartDate);
        ne_mb_km->SetValue(r.sparePartKm);
        e_mb_part->setText(r.replacedTireDotCode);
        e_mb_dealer->setText(r.replacementTireDotCode);
        break;
    }
    case TJobClaimTab::Hyundai: {
        e_czh_claim_type->setText(r.warrantyCode);
        e_czh_nature->setText(r.natureCode);
        e_czh_cause->setText(r.causeCode);
        SetClaimDate(de_czh_date, r.sparePartDate);
        ne_czh_km->SetValue(r.sparePartKm);
        e_czh_original->setText(r.originalRepairOrderNo);
        // "12,AB345" gives "12" and "AB345". value() returns an empty string for a missing part,
        // so a string without a comma fills just the first edit.
        const QStringList approvals = r.approvalCodes.split(u',');
        e_czh_pwa->setText(approvals.value(0));
        e_czh_import_auth->setText(approvals.value(1));
        ce_czh_causal_art->setText(r.causalArtNumber);
        break;
    }
    case TJobClaimTab::None:
        break;
    }
    m_filling = false;
}

bool Tjob_claim_panel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbc_guar_claim_type && event->type() == QEvent::FocusIn)
        m_claimTypeOnEnter = ClaimType();
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Alt+Down in one of the three memos opens the large editor. Returning true uses up the
        // key, so the memo does not move its cursor as well; other watched widgets keep their
        // normal handling.
        if (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)) {
            if (watched == m_complaint_description)
                OpenMemoEditor(m_complaint_description, jcText(1012429, "Hiba kód (DCC)"));
            else if (watched == m_appeal_comments)
                OpenMemoEditor(m_appeal_comments, jcText(1012352, "Igény változás indoka"));
            else if (watched == m_technician_notes)
                OpenMemoEditor(m_technician_notes, jcText(1004362, "Service notes"));
            else
                return QTabWidget::eventFilter(watched, event);
            return true;
        }
    }
    return QTabWidget::eventFilter(watched, event);
}

void Tjob_claim_panel::OpenMemoEditor(TZMemo *memo, const QString &caption)
{
    // The flag is true when the memo is enabled and neither it nor the panel is read-only.
    ShowTextEditor(memo, memo->isEnabled() && !memo->isReadOnly() && !m_readOnly, caption);
}

// Fits the OWS page to the chosen claim type: which fields show, which are marked required and
// which are emptied. It runs on a user's choice and from SetClaimType, and m_filling separates the
// two, so that loading a job neither queries for a sent claim nor resets values that Fill takes
// from the request.
void Tjob_claim_panel::dbc_guar_claim_typeKeyValueChanged()
{
    const QString type = ClaimType();
    const TOwsClaimTypeRules rules = OwsClaimTypeRules(type);
    gb_prev_part->setVisible(rules.previousPartChange);
    // The query is skipped when the job already has a previous claim job, and also for a read-only
    // panel, where the type cannot be changed anyway.
    if (!m_readOnly && !m_filling && rules.changeOfSentClaim && m_prevClaimJob == 0) {
        // "A1" changes a claim already sent: without one the previous claim type comes back.
        const QVariantMap row =
            WsRow(QStringLiteral("select count(*) db from guar_temp_item i, guar_temp_head h where i.job_id = :pjob_id "
                                 "and h.voucher_id = i.voucher_id and h.send_date is not null"),
                  {{QStringLiteral("pjob_id"), m_jobId}});
        // The count of this job's claim items whose voucher has a send date; zero means there is
        // no sent claim to change.
        if (row.value(QStringLiteral("DB")).toInt() == 0) {
            // Without the blocker, setting the box back would run this handler again from within
            // itself. A remembered type that cannot be found gives the blank entry.
            const QSignalBlocker block(dbc_guar_claim_type);
            dbc_guar_claim_type->setCurrentIndex(std::max(0, dbc_guar_claim_type->findData(m_claimTypeOnEnter)));
            WsMessage(1012357, QStringLiteral("Az A1 igénytípus csak a munka már elküldött igényére adható meg!"));
            return;
        }
    }
    if (rules.changeOfSentClaim) {
        // A change of a sent claim goes with an expert review: the box is ticked and locked.
        // Another type unlocks it again but leaves the tick for the user to remove.
        chk_manual_review->setChecked(true);
        chk_manual_review->setEnabled(false);
        p_appeal->show();
    } else {
        chk_manual_review->setEnabled(!m_readOnly);
        p_appeal->hide();
        // Emptied, not just hidden, because SaveParams reads these fields whether they are visible
        // or not.
        e_appeal_reason->clear();
        m_appeal_comments->clear();
    }
    SetClaimRequired(e_appeal_reason, rules.changeOfSentClaim);
    const bool campaign = rules.campaign;
    // The program code and the campaign option exclude each other, so exactly one of the two rows
    // is shown.
    l_guar_programcode->setVisible(!campaign);
    e_guar_programcode->setVisible(!campaign);
    l_campaign_option->setVisible(campaign);
    e_campaign_option->setVisible(campaign);
    chk_related_damage->setVisible(campaign);
    chk_send_campaign_items->setVisible(campaign);
    if (campaign) {
        // During Fill the program code is assigned after this handler has run; a user's change to
        // a campaign type drops it here so that it is not saved with the campaign.
        if (!m_filling) {
            m_programCode.clear();
        }
        chk_related_damage->setChecked(e_campaign_option->text().isEmpty());
        m_campaignRequired = !Slovak();
        Tdata_mod *dm = Tdata_mod::Instance();
        // A user's choice of a campaign type starts from the system parameter, while Fill sets the
        // box from the job row instead.
        if (!m_filling)
            chk_send_campaign_items->setChecked(dm && dm->GetSysParamFlag(QStringLiteral("ford_ows_send_campaingn_items")));
    } else {
        // Text and code are both cleared because SaveParams sends one or the other depending on
        // the installation.
        e_campaign_option->clear();
        m_campaignOption.clear();
        chk_related_damage->setChecked(false);
        m_campaignRequired = false;
    }
    const bool complaint = rules.complaintRequired;
    for (QWidget *w : {static_cast<QWidget *>(e_complient), static_cast<QWidget *>(m_complaint_description),
                       static_cast<QWidget *>(m_technician_notes)})
        SetClaimRequired(w, complaint);
    if (!m_filling)
        e_guar_programcode->clear();
}

void Tjob_claim_panel::chk_one_item_guuar_requestClick()
{
    // The code can be edited on the OWS base page, with the box ticked and the panel writable. All
    // three are needed.
    const bool unlocked = currentIndex() == OwsPage && chk_one_item_guuar_request->isChecked() && !m_readOnly;
    if (unlocked) {
        e_one_item_code->setReadOnly(false);
    } else {
        e_one_item_code->setReadOnly(true);
        // A read-only job with the box ticked keeps its code on view; removing the tick empties
        // it, and an empty code is what marks the request as off after saving.
        if (!chk_one_item_guuar_request->isChecked())
            e_one_item_code->clear();
    }
    // The optional callback hears true whenever the code edit is unlocked. It hears false for
    // origins other than 6; with origin 6 a locked state is not reported, so the caller's lock
    // stays as it was.
    if (fixedPriceLock && (unlocked || origin != 6))
        fixedPriceLock(unlocked);
}

// Shared by the coded boxes of the Slovak installation. The first keep characters of the text go
// in as the starting code, and a cancelled choice leaves box and code as they were. code refers to
// the panel's member; setText does not count as typing, so the new code is not overwritten by the
// textEdited handler.
void Tjob_claim_panel::PickImporterCode(TZComboEdit *edit, int kind, int keep, QString &code)
{
    TClaimCodeChoice choice;
    choice.owner = this;
    choice.kind = kind;
    choice.code = edit->text().left(keep);
    if (!TRepairOrderNeighbours::ChooseImporterCode(choice))
        return;
    code = choice.code;
    edit->setText(choice.text.isEmpty() ? choice.code : choice.text);
}

void Tjob_claim_panel::ts_guar_ford_ows_base_data_topResize()
{
    // The group's left is where the row puts it after the approval area (the area's own
    // resize comes before the group moves); without the group the area's end counts.
    const int space = p_ows_approvals->width() + (!gb_prev_part->isHidden() ? m_approvalRow->spacing() : 0);
    // With the group hidden and an area 400 wide, each edit gets 400 / 4 - 2 = 98, and they start
    // at 0, 100, 200 and 300. A very narrow area gives 0, not a negative width. isHidden() is used
    // because it tells whether the group itself was hidden, even while the whole page is not on
    // screen.
    const int width = std::max(space / 4 - 2, 0);
    int x = 0;
    for (TZEdit *e : {e_approval_1, e_approval_2, e_approval_3, e_approval_4}) {
        e->setGeometry(x, 0, width, p_ows_approvals->height());
        x += width + 2;
    }
}

void Tjob_claim_panel::e_guar_programcodeButtonClick()
{
    if (Slovak()) {
        PickImporterCode(e_guar_programcode, 1, 3, m_programCode);
        return;
    }
    // The general chooser receives the claim type along with the code. It starts from the stored
    // code, since the box also shows the name.
    TClaimCodeChoice choice;
    choice.owner = this;
    choice.claimType = ClaimType();
    choice.code = m_programCode;
    if (!TRepairOrderNeighbours::ChooseOwsProgramCode(choice))
        return;
    m_programCode = choice.code;
    e_guar_programcode->setText(choice.code + QStringLiteral(" ") + choice.text);
}

void Tjob_claim_panel::e_acp_codeButtonClick()
{
    if (Slovak()) {
        PickImporterCode(e_acp_code, 3, 5, m_acpCode);
        return;
    }
    // Outside the Slovak installation the ACP code is chosen through the article search, which
    // works on the edit itself.
    TArticleIntoEdit pick;
    pick.owner = this;
    pick.edit = e_acp_code;
    pick.options = 0;
    // Cuts the name off before the search, so "12345 abc" is looked up as "12345".
    e_acp_code->setText(e_acp_code->text().left(5));
    if (!TPartsServices::SearchArticleIntoEdit(pick) || pick.articleId <= 0)
        return;
    // The search leaves its result in the edit; the part before the first space is taken as the
    // code. A cancelled search or one without an article id does not get here and keeps the
    // earlier code.
    m_acpCode = e_acp_code->text().section(u' ', 0, 0);
}

void Tjob_claim_panel::e_campaign_optionButtonClick()
{
    if (Slovak())
        PickImporterCode(e_campaign_option, 8, 5, m_campaignOption);
    // Setting the text by program sends no textEdited, so the rule from the typing handler is
    // applied again here.
    chk_related_damage->setChecked(chk_related_damage->isVisibleTo(this) && e_campaign_option->text().isEmpty());
}

void Tjob_claim_panel::e_complientButtonClick()
{
    TClaimCodeChoice choice;
    choice.owner = this;
    // The Slovak chooser starts from the typed head and the general one from the stored code. They
    // also differ in the text shown afterwards: the chooser's own text there, code and name
    // together here.
    choice.code = Slovak() ? e_complient->text().left(3) : m_complaintCode;
    if (!(Slovak() ? TRepairOrderNeighbours::ChooseImporterConcernCode(choice)
                   : TRepairOrderNeighbours::ChooseComplientCode(choice)))
        return;
    m_complaintCode = choice.code;
    e_complient->setText(Slovak() ? (choice.text.isEmpty() ? choice.code : choice.text)
                                  : choice.code + QStringLiteral(" ") + choice.text);
}

void Tjob_claim_panel::e_condition_codeButtonClick()
{
    // Elsewhere the condition code field is hidden by Fill, so there is nothing to do.
    if (Slovak())
        PickImporterCode(e_condition_code, 2, 2, m_conditionCode);
}

void Tjob_claim_panel::ce_czh_causal_artButtonClick()
{
    TArticleIntoEdit pick;
    pick.owner = this;
    pick.edit = ce_czh_causal_art;
    // A cancelled search keeps the previous article id.
    if (TPartsServices::SearchArticleIntoEdit(pick))
        m_causalArticle = pick.articleId;
}

void Tjob_claim_panel::e_OriginalRepairChange()
{
    // Nine characters pass in silence and the tenth brings the message. Loading a stored number of
    // that length stays quiet through m_filling.
    if (!m_filling && e_OriginalRepair->text().size() > 9)
        WsMessage(1012134, QStringLiteral("A referenciaszám maximum 10 karakter hosszú lehet!"));
}

// Finds the first empty mandatory field of the current tab, in the order checked, and moves the
// focus there. True means that a field was found and focused, false that nothing is missing;
// unlike VerifyTab it shows no message.
bool Tjob_claim_panel::FocusFirstEmptyRequired()
{
    const auto focus = [this](int page, QWidget *field) {
        // The page comes first, since a field on a page in the background cannot take the focus.
        setCurrentIndex(page);
        field->setFocus();
        return true;
    };
    switch (m_tab) {
    case TJobClaimTab::FordGwe:
        if (rg_gwe_claim_type->currentIndex() <= 0)
            return focus(GwePage, rg_gwe_claim_type);
        return false;
    case TJobClaimTab::FordOws:
        if (ClaimType().isEmpty())
            return focus(OwsPage, dbc_guar_claim_type);
        if (m_complaintCode.trimmed().isEmpty())
            return focus(OwsPage, e_complient);
        // The appeal reason counts while the claim type shows the appeal block. isHidden() gives
        // that answer even when another page is in front.
        if (!p_appeal->isHidden() && e_appeal_reason->text().trimmed().isEmpty())
            return focus(OwsPage, e_appeal_reason);
        return false;
    case TJobClaimTab::Mercedes:
        if (e_mb_defect->text().trimmed().isEmpty())
            return focus(MercedesPage, e_mb_defect);
        return false;
    case TJobClaimTab::Hyundai:
        if (e_czh_claim_type->text().trimmed().isEmpty())
            return focus(HyundaiPage, e_czh_claim_type);
        return false;
    default:
        return false;
    }
}

// The check with messages: false means the user was told or asked and the focus is on the field to
// correct. Tabs without a rule of their own pass.
bool Tjob_claim_panel::VerifyTab(bool xentryLinked)
{
    const auto required = [this](QWidget *page, QWidget *focus) {
        WsMessage(0, jcText(2102458, "Garancia igény tÍpusa") + QStringLiteral(" ") + jcText(1002076, "kötelező"));
        setCurrentWidget(page);
        focus->setFocus();
        return false;
    };
    switch (m_tab) {
    case TJobClaimTab::FordGwe:
        if (rg_gwe_claim_type->currentIndex() <= 0)
            return required(widget(GwePage), rg_gwe_claim_type);
        return true;
    case TJobClaimTab::FordOws:
        if (ClaimType().isEmpty())
            return required(widget(OwsPage), dbc_guar_claim_type);
        return true;
    case TJobClaimTab::Mercedes:
        // An empty defect code may be left out: the user is asked, "yes" stops with the focus on
        // the field and "no" goes on. A locked field is not asked about, as the user could not
        // fill it.
        if (!e_mb_defect->isReadOnly() && e_mb_defect->text().trimmed().isEmpty() &&
            WsAsk(1012425, QStringLiteral("Nem adta meg a hibakódot. Megadja most?"))) {
            setCurrentIndex(MercedesPage);
            e_mb_defect->setFocus();
            return false;
        }
        // Applies to a linked job with a code present: 7 or 9 characters pass, 8 are refused, and
        // an empty code is left to the question above.
        if (xentryLinked && !e_mb_defect->text().isEmpty() && e_mb_defect->text().size() != 7 &&
            e_mb_defect->text().size() != 9) {
            WsMessage(0, QStringLiteral("A %s mezőnek 7 vagy 9 karakteresnek kell lennie, kérjük módosítsa, ezt "
                                        "követően küldhető a XENTRY rendszerbe")
                             .replace(QStringLiteral("%s"), jcText(2205104, "Hiba kód")));
            setCurrentIndex(MercedesPage);
            e_mb_defect->setFocus();
            return false;
        }
        return true;
    default:
        return true;
    }
}

// Collects the current tab's values as name and value pairs; with None the list is empty. Tabs
// share parameter names for different contents, pclaim_type_code for instance, so one tab's values
// must not be mixed with another's. Each value has to mirror the field that Fill reads it into.
TJobParams Tjob_claim_panel::SaveParams() const
{
    TJobParams p;
    const auto add = [&p](const char *name, const QVariant &value) { p.append({QString::fromLatin1(name), value}); };
    switch (m_tab) {
    case TJobClaimTab::FordGwe:
        // The blank entry was added without data, so an unchosen type goes out as an invalid, that
        // is null, value.
        add("PGWE_REPAIR_DATA_TYPE", rg_gwe_claim_type->currentData());
        break;
    case TJobClaimTab::FordOws: {
        const bool slovak = Slovak();
        add("pclaim_type_code", ClaimType());
        // The code comes from the member because the box shows the name with it; the same holds
        // for the complaint and ACP codes.
        add("pprogramcode", m_programCode);
        add("pprededefined_repair_code", e_predefined_repair->text());
        add("pComplaintCode", m_complaintCode);
        add("pComplaintDescription", m_complaint_description->toPlainText());
        add("pTechnicianNotes", m_technician_notes->toPlainText());
        add("pSparePartDate", ClaimDateValue(de_spare_date));
        add("pSparePartkm", ne_spare_km->Value());
        add("pOriginalRepairOrderNo", e_OriginalRepair->text());
        add("pAppealReasonCode", e_appeal_reason->text());
        add("pAppealComments", m_appeal_comments->toPlainText());
        add("pManualReviewCode", ClaimFlag(chk_manual_review));
        add("phold_at_pre_valid", ClaimFlag(chk_hold_at_pre_valid));
        add("pEngineLightIndicator", ClaimFlag(chk_engine_light));
        add("pacpcode", m_acpCode);
        add("pone_item_guuar_request_code", e_one_item_code->text());
        if (!slovak) {
            // Outside the Slovak installation the box holds just what was typed, so its text is
            // the option; in the other branch it may show a description, and the member is sent.
            add("pcampain_option", e_campaign_option->text());
            // Empty edits keep their places: "A" and "C" in the first and third give "A,,C,", so
            // each code can return to its own edit.
            add("papproval_codes", QStringList{e_approval_1->text(), e_approval_2->text(), e_approval_3->text(),
                                               e_approval_4->text()}
                                       .join(u','));
        } else {
            add("papproval_codes", e_approval_1->text());
            add("pconsequentaldamage", ClaimFlag(chk_consequential_damage));
            add("pcampain_option", m_campaignOption);
            add("pcondition_code", m_conditionCode);
        }
        add("prelateddamageindicator", ClaimFlag(chk_related_damage));
        add("pford_ows_send_campaingn_items", ClaimFlag(chk_send_campaign_items));
        // Sends every series of the table, including those without codes.
        for (const TDiagSeries &s : jcSeries)
            add(s.param, OwsSeriesText(ts_ows_diag, OwsCodeSeries(s.series)));
        break;
    }
    case TJobClaimTab::Mercedes:
        add("pclaim_type_code", e_mb_defect->text());
        add("pComplaintCode", cb_mb_service_reason->currentText());
        add("pManualReviewCode", ClaimFlag(chk_mb_part_warranty));
        add("pSparePartDate", ClaimDateValue(de_mb_date));
        add("pSparePartkm", ne_mb_km->Value());
        // The part number and the dealer travel in the tire code parameters, the counterpart of
        // what Fill reads for this page.
        add("pReplacedTireDOTCode", e_mb_part->text());
        add("pReplacementTireDOTCode", e_mb_dealer->text());
        break;
    case TJobClaimTab::Hyundai:
        add("pclaim_type_code", e_czh_claim_type->text());
        add("pSparePartDate", ClaimDateValue(de_czh_date));
        add("pSparePartkm", ne_czh_km->Value());
        add("pnaturecode", e_czh_nature->text());
        add("pcausecode", e_czh_cause->text());
        add("pOriginalRepairOrderNo", e_czh_original->text());
        // The comma is written even when both parts are empty, so Fill can tell a lone second part
        // from a first one: ",AB345" fills just the authorisation edit.
        add("papproval_codes", e_czh_pwa->text() + QStringLiteral(",") + e_czh_import_auth->text());
        // The article number goes out as text; the id in m_causalArticle is not among these
        // parameters.
        add("pcausal_art_number", ce_czh_causal_art->text());
        break;
    case TJobClaimTab::None:
        break;
    }
    return p;
}
