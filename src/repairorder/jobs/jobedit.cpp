/*
 * Builds and runs the modal editor of one job. EditWorkshopJob creates the window, Setup copies a
 * JobEditRequest into the controls, and after closing the job id, order head and price basis flag
 * go back into the request. Change handlers decide which fields show and which may be typed;
 * m_refreshing holds them back while code fills the controls. write_head checks the input and
 * stores the job, and a new job gets its id there, before items can be added. Item changes end in
 * refresh, which reloads the list and recounts sums and buttons. m_opened keeps the price-relevant
 * values that PriceBasisChanged compares at the end.
 */
#include "repairorder/jobs/jobedit.h"

#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/controlhelpers.h"
#include "controls/requiredfield.h"
#include "invoicing/invoicingwidgets.h"
#include "parts/common/partsservices.h"
#include "partners/customerselect.h"
#include "repairorder/jobs/jobclaims.h"
#include "repairorder/jobs/jobdata.h"
#include "repairorder/jobs/jobdivide.h"
#include "repairorder/jobs/jobfluids.h"
#include "repairorder/neighbours.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"
#include "shell/moduleopeners.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

using namespace qiro::repairorder;
using namespace qiro::workshop;
using qiro::invoicing::MarkRequired;

namespace {

// Not owned: it points at a window on the stack of EditWorkshopJob, so whoever asks for it must be
// ready for null and must not keep it past that call.
Tjobedit_frm *jeCurrent = nullptr;

// Decoded as UTF-8 because many of the captions below carry accented Hungarian letters, which a
// Latin-1 reading would garble.
QString jeText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The parent widget owns the new box, so no one deletes it by hand. Latin-1 is enough for the
// object name, since the names passed in are plain ASCII.
QComboBox *jeCombo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QCheckBox *jeCheck(QWidget *parent, const char *name, int id, const char *text)
{
    auto *c = new QCheckBox(jeText(id, text), parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// The editor is the open one while it lives in EditWorkshopJob.
class JeCurrentScope
{
public:
    explicit JeCurrentScope(Tjobedit_frm *w) { jeCurrent = w; }
    ~JeCurrentScope() { jeCurrent = nullptr; }
};

// Change handlers do nothing while the editor itself fills the controls.
class JeRefreshing
{
public:
    // The earlier value is remembered, not assumed to be false, so guards can nest: an inner one
    // that found true leaves true behind and the outer fill stays protected. m_previous is read in
    // the initialiser list, before the body raises the flag.
    explicit JeRefreshing(bool &flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~JeRefreshing() { m_flag = m_previous; }

private:
    // A reference to the form's own flag, so a guard may not outlive the form.
    bool &m_flag;
    bool m_previous;
};

// May return null; the callers here test for it and fall back, for instance to two currency
// decimals or to a parameter value of 0.
Tdata_mod *jeDm()
{
    return Tdata_mod::Instance();
}

} // namespace

Tjobedit_frm *Tjobedit_frm::Current()
{
    return jeCurrent;
}

// Works in a fixed order: controls first, then the layout that places them, then the lookup lists,
// and the signal connections last. Nothing here depends on a particular job; that part belongs to
// Setup.
Tjobedit_frm::Tjobedit_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("jobedit_frm"));
    setWindowTitle(jeText(1004116, "Edit job"));
    // Owned by the form and still without data here; Setup attaches the item list and hands the
    // source to the grid.
    m_itemSource = std::make_unique<TDataSource>();

    p_job = new QWidget(this);
    p_job->setObjectName(QStringLiteral("p_job"));
    e_description = new TZComboEdit(p_job);
    e_description->setObjectName(QStringLiteral("e_description"));
    e_description->setMaxLength(120);
    // Made in the order the window shows them, which Tab follows from the description down.
    cdb_jobtype = jeCombo(p_job, "cdb_jobtype");
    cdb_instrument = jeCombo(p_job, "cdb_instrument");
    cdb_job_paytype = jeCombo(p_job, "cdb_job_paytype");
    cdb_status = jeCombo(p_job, "cdb_status");
    cdb_orign = jeCombo(p_job, "cdb_orign");
    ce_item_no = WsNumEdit(p_job, "ce_item_no", 0);
    ne_overhead = WsNumEdit(p_job, "ne_overhead", 2);
    cb_campaign = jeCombo(p_job, "cb_campaign");
    l_campaign = new QLabel(jeText(1009000, "Kampány"), p_job);
    chk_hide_print_items = jeCheck(p_job, "chk_hide_print_items", 0, "Tételek nem nyomtatódnak");
    chk_labour_multiplayer = jeCheck(p_job, "chk_labour_multiplayer", 0, "Normaidőt módosító szorzót alkalmaz");
    chk_repairpaused = jeCheck(p_job, "chk_repairpaused", 0, "Álló gépkocsi");
    l_checklist = new QLabel(jeText(1012730, "Interaktív munkafelvételről átvett"), p_job);
    b_stat_up = WsButton(p_job, "b_stat_up", 0, QStringLiteral("Megrendel"));
    b_after_quotation = WsButton(p_job, "b_after_quotation", 1012723, QStringLiteral("Árajánlat után"));
    b_deferred = WsButton(p_job, "b_deferred", 2002791, QStringLiteral("Halasztott"));
    b_rejected = WsButton(p_job, "b_rejected", 2002793, QStringLiteral("Elutasított"));
    b_change_menutype = WsButton(p_job, "b_change_menutype", 1012752, QStringLiteral("Normál JOB-ra átmínősítés"));
    // Offered by the origin of an open job only (a closed or viewed job keeps its kind).
    b_change_menutype->hide();
    l_denial_reason = new QLabel(jeText(0, "Elutasítás oka"), p_job);
    cdb_denial_reason = jeCombo(p_job, "cdb_denial_reason");
    cdb_deferred_reason = jeCombo(p_job, "cdb_deferred_reason");
    l_deferred = new QLabel(jeText(0, "Halasztás dátuma"), p_job);
    de_deferred = new QDateEdit(p_job);
    de_deferred->setObjectName(QStringLiteral("de_deferred"));
    de_deferred->setCalendarPopup(true);
    // The minimum date stands for "no date". Setup puts it in when the request has no valid date,
    // and write_head passes on only a date later than it.
    de_deferred->setMinimumDate(QDate(1899, 12, 30));
    // A blank and not an empty string, because Qt takes an empty special text as none set and
    // would then show the minimum date itself.
    de_deferred->setSpecialValueText(QStringLiteral(" "));
    e_rejection_reason = new QLineEdit(p_job);
    e_rejection_reason->setObjectName(QStringLiteral("e_rejection_reason"));
    e_rejection_reason->setMaxLength(300);
    chk_rejected_to_invoice = jeCheck(p_job, "chk_rejected_to_invoice", 0, "Számlára nyomtat");

    g_payer = new QGroupBox(jeText(0, "A munkát fizető partner"), p_job);
    g_payer->setObjectName(QStringLiteral("g_payer"));
    ce_payer = new TZComboEdit(g_payer);
    ce_payer->setObjectName(QStringLiteral("ce_payer"));
    m_payer = new QPlainTextEdit(g_payer);
    m_payer->setObjectName(QStringLiteral("m_payer"));
    // Filled when a partner is chosen or displayed, not by typing, so that it stays in step with
    // m_payerId.
    m_payer->setReadOnly(true);
    m_payer->setMaximumHeight(48);
    chk_discount_to_owner = jeCheck(g_payer, "chk_discount_to_owner", 0, "Az üzembentartó engedményét alkalmzza");
    dbc_export_type = jeCombo(p_job, "dbc_export_type");
    ce_wkf_product_line = new TZComboEdit(p_job);
    ce_wkf_product_line->setObjectName(QStringLiteral("ce_wkf_product_line"));
    ce_wkf_product_line->setMaxLength(120);
    btn_warranty_split = WsButton(p_job, "btn_warranty_split", 0, QStringLiteral("Szavatoság felosztás"));

    p_claims = new Tjob_claim_panel(this);
    // A second pointer to the same panel: showing, enabling or checking p_guar acts on the claim
    // panel.
    p_guar = p_claims;
    // Lets the claim panel open or lock the fixed net price. Locking also sets the price to 0, so
    // a price typed under one claim does not linger. ne_fixedprice is created further down, so the
    // callback must not be called before the constructor has got past that point.
    p_claims->fixedPriceLock = [this](bool unlocked) {
        ne_fixedprice->SetReadOnly(!unlocked);
        if (!unlocked)
            ne_fixedprice->SetValue(0);
    };
    p_category = new QGroupBox(jeText(1011478, "Szerviz kategória"), this);
    p_category->setObjectName(QStringLiteral("p_category"));
    rg_bmi_category = jeCombo(p_category, "rg_bmi_category");
    cb_job_type_1 = jeCombo(p_category, "cb_job_type_1");

    p_totals = new QGroupBox(this);
    p_totals->setObjectName(QStringLiteral("p_totals"));
    const auto shown = [](QWidget *parent, const char *name) {
        TZCustomNumEdit *e = WsNumEdit(parent, name, 2);
        e->SetReadOnly(true);
        return e;
    };
    ne_partnetto = shown(p_totals, "ne_partnetto");
    ne_labnetto = shown(p_totals, "ne_labnetto");
    ne_othersnetto = shown(p_totals, "ne_othersnetto");
    ne_sumnetto = shown(p_totals, "ne_sumnetto");
    ne_partbrutto = shown(p_totals, "ne_partbrutto");
    ne_labbrutto = shown(p_totals, "ne_labbrutto");
    ne_othersbrutto = shown(p_totals, "ne_othersbrutto");
    ne_sumbrutto = shown(p_totals, "ne_sumbrutto");
    auto *prices = new QGroupBox(jeText(2001073, "Fix ár"), this);
    ne_calc_netto = shown(prices, "ne_calc_netto");
    ne_calc_brutto = shown(prices, "ne_calc_brutto");
    ne_calc_vat = shown(prices, "ne_calc_vat");
    chk_fix_price = jeCheck(prices, "chk_fix_price", 1003155, "Nettó érték");
    ne_fixedprice = WsNumEdit(prices, "ne_fixedprice", 2);
    ne_fixedprice_vat = shown(prices, "ne_fixedprice_vat");
    ne_fixed_price_brutto = WsNumEdit(prices, "ne_fixed_price_brutto", 2);
    ne_disc = WsNumEdit(prices, "ne_disc", 2);
    ne_maxdisc = shown(prices, "ne_maxdisc");
    rb_show_discount = WsButton(prices, "rb_show_discount", 0, QStringLiteral("?"));

    g_jobitem = new TZcxGridDBTableView(this);
    g_jobitem->setObjectName(QStringLiteral("g_jobitem"));
    g_jobitem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const struct
    {
        const char *field;
        int id;
        const char *caption;
    } columns[] = {{"ITEM_NO", 1004092, "It.no."},   {"ITEMTYPENAME", 1004093, "Item type"},
                   {"ART_NUMBER", 1004175, "Code"},  {"grid_desc", 1004094, "Description"},
                   {"QUANTITY", 1004095, "Quantity"}, {"UNITNAME", 1004096, "Unit"},
                   {"FREESTORE", 1004309, "Stock"},  {"status_name", 1004100, "Status"}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = g_jobitem->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(jeText(c.id, c.caption));
    }
    if (TZcxGridDBColumn *code = g_jobitem->ColumnByFieldName(QStringLiteral("ART_NUMBER")))
        code->ContentBold = true;
    // Colours the rows that need attention. The values are read by position, without moving the
    // list's current row, because ItemValue and the item buttons depend on where that row stands.
    g_jobitem->OnCustomDrawCell = [this](int row, int, bool selected, QColor &text, QColor &brush) {
        if (!m_items || !m_items->Active())
            return;
        // The grid row is turned into a position in the data first, since the two may differ. With
        // a negative position the cells come back as empty variants, which read as 0 or as empty
        // text.
        const int p = g_jobitem->RowPosition(row);
        const auto cell = [&](const char *name) {
            const TField *f = m_items->FindField(QString::fromLatin1(name));
            return f && p >= 0 ? m_items->ValueAt(p, f) : QVariant();
        };
        if (JobItemRowWarned(cell("witype_id").toInt(), cell("art_id").toInt(), !cell("stored").toString().isEmpty(),
                             cell("wkstat_id").toInt(), cell("q_free").toDouble(), cell("QUANTITY").toDouble()))
            ApplyGridRowStyle(text, brush, 25, selected, g_jobitem->hasFocus());
    };
    b_newitem = WsButton(this, "b_newitem", 0, QStringLiteral("Új tétel"));
    b_mod = WsButton(this, "b_mod", 2050022, QStringLiteral("Modify"));
    b_view = WsButton(this, "b_view", 0, QStringLiteral("Megtekint"));
    b_del = WsButton(this, "b_del", 1003923, QStringLiteral("Delete"));
    b_sign = WsButton(this, "b_sign", 0, QStringLiteral("Aláírás"));
    b_prodtime = WsButton(this, "b_prodtime", 0, QStringLiteral("Munkaidő"));
    b_ok = WsButton(this, "b_ok", 0, QStringLiteral("OK"));
    b_cancel = WsButton(this, "b_cancel", 0, QStringLiteral("Mégsem"));
    // New and View are reached by the keyboard and by a double click only.
    b_newitem->hide();
    b_view->hide();

    // Layout.
    auto *job = new QGridLayout(p_job);
    int row = 0;
    // Puts a caption in column 0 and its control beside it, then moves to the next row. Rows that
    // hold several controls are placed by hand below and advance the counter on their last widget
    // only.
    const auto line = [&](const QString &caption, QWidget *w, int span = 3) {
        job->addWidget(new QLabel(caption, p_job), row, 0);
        job->addWidget(w, row++, 1, 1, span);
    };
    {
        b_jobdelete = WsButton(p_job, "b_jobdelete", 1003923, QStringLiteral("Delete"));
        // Stays hidden until a job has been picked through the description search, see
        // e_descriptionButtonClick.
        b_jobdelete->hide();
        auto *description = new QHBoxLayout;
        description->addWidget(e_description, 1);
        description->addWidget(b_jobdelete);
        job->addWidget(new QLabel(jeText(1004094, "Description"), p_job), row, 0);
        job->addLayout(description, row++, 1, 1, 3);
    }
    line(jeText(0, "Munka típus"), cdb_jobtype);
    line(jeText(0, "Berendezés"), cdb_instrument);
    line(jeText(0, "Fizetési mód"), cdb_job_paytype);
    line(jeText(1004100, "Status"), cdb_status);
    line(jeText(0, "Eredet"), cdb_orign);
    line(jeText(1004113, "Item no."), ce_item_no);
    line(jeText(1011385, "Rezsi anyag %"), ne_overhead);
    job->addWidget(l_campaign, row, 0);
    job->addWidget(cb_campaign, row++, 1, 1, 3);
    line(jeText(0, "Értékesítés iránya"), dbc_export_type);
    line(jeText(0, "Szerviz terméktípus"), ce_wkf_product_line);
    auto *decisions = new QHBoxLayout;
    for (QWidget *b : {static_cast<QWidget *>(b_stat_up), static_cast<QWidget *>(b_after_quotation),
                       static_cast<QWidget *>(b_deferred), static_cast<QWidget *>(b_rejected),
                       static_cast<QWidget *>(b_change_menutype)})
        decisions->addWidget(b);
    job->addLayout(decisions, row++, 0, 1, 4);
    job->addWidget(l_denial_reason, row, 0);
    job->addWidget(cdb_denial_reason, row, 1);
    job->addWidget(e_rejection_reason, row, 2);
    job->addWidget(chk_rejected_to_invoice, row++, 3);
    job->addWidget(l_deferred, row, 0);
    job->addWidget(de_deferred, row, 1);
    job->addWidget(cdb_deferred_reason, row++, 2);
    auto *payer = new QGridLayout(g_payer);
    payer->addWidget(ce_payer, 0, 0);
    payer->addWidget(m_payer, 1, 0);
    payer->addWidget(chk_discount_to_owner, 2, 0);
    job->addWidget(g_payer, row++, 0, 1, 4);
    job->addWidget(chk_hide_print_items, row, 0, 1, 2);
    job->addWidget(chk_labour_multiplayer, row++, 2, 1, 2);
    job->addWidget(chk_repairpaused, row, 0, 1, 2);
    job->addWidget(btn_warranty_split, row, 2);
    job->addWidget(l_checklist, row++, 3);
    // Continues at the row reached so far, so it has to come after the last of the rows placed
    // above.
    CreateManufacturerControls(job, row);

    auto *category = new QFormLayout(p_category);
    category->addRow(rg_bmi_category);
    category->addRow(cb_job_type_1);
    auto *totals = new QGridLayout(p_totals);
    totals->addWidget(new QLabel(jeText(1003072, "Netto"), p_totals), 0, 1);
    totals->addWidget(new QLabel(jeText(1003074, "Brutto"), p_totals), 0, 2);
    const struct
    {
        int id;
        const char *text;
        TZCustomNumEdit *net, *gross;
    } totalRows[] = {{1004101, "Alkatrész", ne_partnetto, ne_partbrutto},
                     {1004102, "Munkadíj", ne_labnetto, ne_labbrutto},
                     {1003221, "Egyéb", ne_othersnetto, ne_othersbrutto},
                     {1004103, "Összesen", ne_sumnetto, ne_sumbrutto}};
    int t = 1;
    for (const auto &r : totalRows) {
        totals->addWidget(new QLabel(jeText(r.id, r.text), p_totals), t, 0);
        totals->addWidget(r.net, t, 1);
        totals->addWidget(r.gross, t++, 2);
    }
    auto *price = new QFormLayout(prices);
    price->addRow(jeText(1012751, "kalkulált ár") + QStringLiteral(" ") + jeText(1003155, "Nettó érték"),
                  ne_calc_netto);
    price->addRow(jeText(1003156, "Áfa érték"), ne_calc_vat);
    price->addRow(jeText(1003157, "Fix ár(bruttó)"), ne_calc_brutto);
    // The fixed net price is named by its box where the box is offered, else by a caption
    // of the same words.
    auto *fixedCaption = new QWidget(prices);
    auto *fixedCaptionRow = new QHBoxLayout(fixedCaption);
    fixedCaptionRow->setContentsMargins(0, 0, 0, 0);
    l_fixedprice = new QLabel(jeText(1003155, "Nettó érték"), fixedCaption);
    l_fixedprice->setObjectName(QStringLiteral("l_fixedprice"));
    l_fixedprice->setBuddy(ne_fixedprice);
    l_fixedprice->hide();
    fixedCaptionRow->addWidget(chk_fix_price);
    fixedCaptionRow->addWidget(l_fixedprice);
    price->addRow(fixedCaption, ne_fixedprice);
    price->addRow(jeText(1003156, "Áfa érték"), ne_fixedprice_vat);
    price->addRow(jeText(1003157, "Fix ár(bruttó)"), ne_fixed_price_brutto);
    auto *discount = new QHBoxLayout;
    discount->addWidget(ne_disc);
    discount->addWidget(rb_show_discount);
    price->addRow(jeText(1003020, "Discount value"), discount);
    price->addRow(jeText(1003376, "Max discount"), ne_maxdisc);

    auto *top = new QHBoxLayout;
    top->addWidget(p_job, 3);
    auto *side = new QVBoxLayout;
    side->addWidget(p_guar);
    side->addWidget(p_category);
    side->addWidget(p_totals);
    side->addWidget(prices);
    top->addLayout(side, 2);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_newitem, b_mod, b_view, b_del, b_sign, b_prodtime, b_byd_attachments})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(g_jobitem, 1);
    main->addLayout(buttons);

    // Creation (before the request applies).
    Tdata_mod *dm = jeDm();
    const double multiplier = dm ? dm->GetSysParamFloat(QStringLiteral("labour_time_multiplayer")) : 0;
    // A parameter of exactly 1 changes nothing, so the box is hidden and unticked. With 1.2 it
    // shows and starts ticked; the same happens with the fallback of 0 when no data module is
    // there.
    chk_labour_multiplayer->setVisible(multiplier != 1);
    chk_labour_multiplayer->setChecked(multiplier != 1);
    // The lists are filled before the handlers are connected below, so filling them does not set
    // off the rules for pay type, status or origin.
    JobFillCombo(cdb_jobtype, JobLookupRows(QStringLiteral("get_work_type")), {"WORKTYPE_ID", "ID"},
                 {"WORKTYPENAME", "DESCRIPTION"});
    JobFillCombo(cdb_instrument, JobLookupRows(QStringLiteral("get_instrument")), {"instrument_id", "ID"},
                 {"DESCRIPTION"});
    JobFillCombo(cdb_orign, JobLookupRows(QStringLiteral("get_orign")), {"ORIGN_ID", "ID"},
                 {"ORIGNNAME", "DESCRIPTION"});
    JobFillCombo(cdb_status, JobLookupRows(QStringLiteral("get_work_status"), QVariant(), QStringLiteral("y")),
                 {"WKSTAT_ID", "ID"}, {"STATUSNAME", "DESCRIPTION"});
    JobFillCombo(cdb_job_paytype, JobLookupRows(QStringLiteral("get_workform_paytype")), {"WPTYPE_ID", "ID"},
                 {"WPTYPENAME", "DESCRIPTION"});
    JobFillCombo(dbc_export_type, JobLookupRows(QStringLiteral("get_export_type"), 2), {"type", "ID"},
                 {"DESCRIPTION"});
    JobFillCombo(cdb_deferred_reason, JobLookupRows(QStringLiteral("get_deferred_reasons")),
                 {"deferred_reason_id", "ID"}, {"DESCRIPTION"});
    for (QWidget *required : {static_cast<QWidget *>(cdb_jobtype), static_cast<QWidget *>(cdb_job_paytype)})
        MarkRequired(required);
    // The fixed prices start locked; the origin rules and the fixed price box open them later.
    SetFixedPriceEditable(false);
    if (TZCustomRequiredField *mark = GetRequiredField(e_description))
        mark->SetRequired(true);
    // The rejection reason has no mark of its own: it gets one here.
    MarkRequired(e_rejection_reason);
    // Only one of the three reason fields shows at a time (see the status change).
    cdb_deferred_reason->hide();
    e_rejection_reason->hide();

    // currentIndexChanged also fires when code changes the selection, which is why the handlers
    // test m_refreshing. It stays silent when the same entry is selected again, so code that needs
    // the rules to run calls the handler itself.
    connect(cdb_job_paytype, &QComboBox::currentIndexChanged, this, [this] { cdb_job_paytypeKeyValueChanged(); });
    connect(cdb_status, &QComboBox::currentIndexChanged, this, [this] { cdb_statusKeyValueChanged(); });
    connect(cdb_orign, &QComboBox::currentIndexChanged, this, [this] { cdb_orignKeyValueChanged(); });
    connect(cdb_jobtype, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_refreshing)
            init_bmi_jobtype();
    });
    // activated fires on the user's choice only. Code that sets the category has to call
    // rg_bmi_categoryClick itself, as Setup and read_head do.
    connect(rg_bmi_category, &QComboBox::activated, this, [this] { rg_bmi_categoryClick(); });
    connect(b_stat_up, &QPushButton::clicked, this, [this] { b_stat_upClick(); });
    for (TZButton *b : {b_after_quotation, b_deferred, b_rejected})
        connect(b, &QPushButton::clicked, this, [this, b] { b_after_checkClick(b); });
    connect(b_change_menutype, &QPushButton::clicked, this, [this] { b_change_menutypeClick(); });
    connect(ce_payer, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_payerButtonClick(); });
    // Typing breaks the link with the partner chosen before, so an old id cannot be saved under a
    // new name. textEdited is not sent for setText, so filling the box from code keeps the id.
    connect(ce_payer, &QLineEdit::textEdited, this, [this] {
        m_payer->clear();
        m_payerId = 0;
    });
    connect(ce_payer, &QLineEdit::editingFinished, this, [this] { ce_payerExit(); });
    connect(dbc_export_type, &QComboBox::currentIndexChanged, this, [this] { dbc_export_typeKeyValueChanged(); });
    connect(ce_wkf_product_line, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_wkf_product_lineButtonClick(); });
    // As with the payer: typed text is not yet a chosen type, and m_productLine stays empty until
    // one is picked.
    connect(ce_wkf_product_line, &QLineEdit::textEdited, this, [this] { m_productLine.clear(); });
    connect(ce_wkf_product_line, &QLineEdit::editingFinished, this, [this] { ce_wkf_product_lineExit(); });
    connect(ce_item_no, &TZCustomNumEdit::OnExit, this, [this] { ce_item_noChange(); });
    // An item number is never negative: a typed sign goes at once.
    connect(ce_item_no, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!text.contains(u'-'))
            return;
        const int cursor = ce_item_no->cursorPosition();
        // setText sends the cursor to the end, so its place is put back, one less for the sign
        // removed: in "1-2" with the cursor at 2 it returns to 1. setText does not send
        // textEdited, so the handler does not call itself.
        ce_item_no->setText(QString(text).remove(u'-'));
        ce_item_no->setCursorPosition(std::max(0, cursor - 1));
    });
    connect(btn_warranty_split, &QPushButton::clicked, this, [this] { btn_warranty_splitClick(); });
    connect(chk_fix_price, &QCheckBox::toggled, this, [this] { chk_fix_priceClick(); });
    connect(ne_fixedprice, &TZCustomNumEdit::OnExit, this, [this] { ne_fixedpriceExit(); });
    connect(ne_fixed_price_brutto, &TZCustomNumEdit::OnExit, this, [this] { ne_fixed_price_bruttoExit(); });
    connect(ne_disc, &TZCustomNumEdit::OnExit, this, [this] { ne_discChange(); });
    // Listens to the text itself, so the discount box opens as soon as a price other than 0 is
    // typed and not only when the field is left.
    connect(ne_fixedprice, &QLineEdit::textChanged, this, [this] { ne_fixedpriceChange(); });
    connect(rb_show_discount, &QPushButton::clicked, this, [this] {
        if (m_discountId == 0)
            return;
        TCustomerDiscountInfo info;
        info.owner = this;
        info.discountId = m_discountId;
        TPartsServices::ShowCustomerDiscountInfo(info);
    });
    connect(g_jobitem, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { buttonenabled(); });
    // The list would otherwise act on the keys before the form sees them; eventFilter gets them
    // first.
    g_jobitem->installEventFilter(this);
    connect(b_jobdelete, &QPushButton::clicked, this, [this] { b_jobdeleteClick(); });
    // A double click modifies where modifying is offered and views otherwise. b_view is hidden, so
    // only its enabled state is asked.
    connect(g_jobitem, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_mod->isVisible() && b_mod->isEnabled())
            b_modClick();
        else if (b_view->isEnabled())
            b_viewClick();
    });
    connect(b_newitem, &QPushButton::clicked, this, [this] { b_newitemClick(); });
    connect(b_mod, &QPushButton::clicked, this, [this] { b_modClick(); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_viewClick(); });
    connect(b_del, &QPushButton::clicked, this, [this] { b_delClick(); });
    // Both buttons share one handler, since both need a stored job first; the argument tells which
    // window to open.
    connect(b_sign, &QPushButton::clicked, this, [this] { b_signClick(false); });
    connect(b_prodtime, &QPushButton::clicked, this, [this] { b_signClick(true); });
    connect(e_description, &TZCustomComboEdit::OnButtonClick, this, [this] { e_descriptionButtonClick(); });
    // Typing the description runs its search by itself once the text is long enough.
    e_description->SetAutoClickLength(WsInt(QStringLiteral("auto_fcjsearch_char")));
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    // Cancel only closes the window. A job or an item stored while it was open is not undone here,
    // and EditWorkshopJob still hands its id back.
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

Tjobedit_frm::~Tjobedit_frm() = default;

// Like the three readers after it, this gives the id now selected on the screen, which may differ
// from the stored job. Use JobValue for what the job list holds.
int Tjobedit_frm::PayType() const
{
    return JobComboId(cdb_job_paytype);
}

int Tjobedit_frm::Status() const
{
    return JobComboId(cdb_status);
}

int Tjobedit_frm::Origin() const
{
    return JobComboId(cdb_orign);
}

int Tjobedit_frm::WorkType() const
{
    return JobComboId(cdb_jobtype);
}

// False without an owner too, so code that has passed this test may use m_owner without a null
// check of its own.
bool Tjobedit_frm::RepairOrderOwner() const
{
    return m_owner && m_owner->JobEditorOwnerKind() == IJobEditorOwner::TOwnerKind::RepairOrder;
}

// Reads the current row of the job list, so the result depends on where that list stands. Code
// that has had the list reloaded must locate the job again before it reads.
QVariant Tjobedit_frm::JobValue(const char *name) const
{
    return JobFieldValue(m_jobs, name);
}

QVariant Tjobedit_frm::ItemValue(const char *name) const
{
    return JobFieldValue(m_items, name);
}

QVariant Tjobedit_frm::HeadValue(const char *name) const
{
    return JobFieldValue(m_head, name);
}

// Runs once, after construction and before the window is shown. The request is kept by pointer and
// used until the window closes, so it must outlive the window. The order matters: m_refreshing is
// switched by hand so that some handlers run with their rules while later fields are filled
// without them.
void Tjobedit_frm::Setup(JobEditRequest &r)
{
    // The user's own size and place of the window and columns of its items, before the
    // request decides what shows.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    LoadGridLayout(QStringLiteral("JOB_ITEM"), g_jobitem);
    m_request = &r;
    m_head = r.head;
    m_jobs = r.jobs;
    // The item list is taken only together with a job list, so an editor opened without jobs has
    // no items either.
    m_items = r.jobs ? r.items : nullptr;
    m_itemSource->SetDataSet(m_items);
    g_jobitem->SetDataSource(m_itemSource.get());
    // Modify and Delete show only when the job's row carries an item id; a request without a job
    // list hides both.
    const bool jobRow = m_jobs && JobValue("witem_id").toInt() != 0;
    b_mod->setVisible(jobRow);
    b_del->setVisible(jobRow);

    JeRefreshing refreshing(m_refreshing);
    m_readOnly = r.readOnly;
    m_owner = r.callbacks;
    m_gathererId = r.gathererCustomerId;
    m_jobId = r.jobId;
    m_workOrderId = r.workOrderId;
    m_bookingId = r.bookingId;
    Tdata_mod *dm = jeDm();
    // Trimmed and in capitals, so the comparisons below do not depend on how the brand was typed.
    const QString brand = r.brand.trimmed().toUpper();
    m_bydKind.clear();
    m_bydBoxShown = true;
    m_bydMode = dm && brand == QLatin1String("BYD") && dm->CheckInterface(QStringLiteral("BydDmsInterface"));
    p_byd->setVisible(m_bydMode);
    // Needs both the brand and the interface switched on; write_head then refuses to save without
    // a chosen product type.
    m_productLineRequired = dm && brand == QLatin1String("SUZUKI") &&
                            dm->CheckInterface(QStringLiteral("brand_suzuki_service_report"));
    // Start values for a new job. For a stored one read_head replaces them with what the job
    // holds.
    m_discountId = 0;
    m_opened.discountId = 0;
    m_opened.fixedPrice = 0;

    const bool repairOrder = RepairOrderOwner() && m_jobs && m_owner->JobListOpen();
    if (repairOrder) {
        const QSignalBlocker block(cb_campaign);
        cb_campaign->clear();
        // The empty first entry means "no campaign". A code missing from the list also ends up
        // there, see the selection further down.
        cb_campaign->addItem(QString());
        cb_campaign->addItems(m_owner->CampaignCodes());
        m_signer = m_owner->CurrentJobSigner();
        l_checklist->setVisible(JobValue("wkf_checklist_job_id").toInt() != 0);
        e_byd_order_no->setText(JobValue("byd_order_no").toString());
    } else {
        // Outside an open repair order there is no adding, deleting or booking of work time by
        // button, and no totals from the order. Only a booking keeps the campaign box, filled with
        // its own codes.
        b_newitem->hide();
        b_del->hide();
        b_prodtime->hide();
        const bool booking = m_owner && m_owner->JobEditorOwnerKind() == IJobEditorOwner::TOwnerKind::Booking;
        cb_campaign->clear();
        cb_campaign->addItem(QString());
        if (booking)
            cb_campaign->addItems(m_owner->CampaignCodes());
        cb_campaign->setVisible(booking);
        l_campaign->setVisible(booking);
        m_signer = 0;
        l_checklist->hide();
        p_totals->hide();
    }
    // A request with a maximum of 12 limits the number to 12. Without one, 1e9 serves as a bound
    // that in practice does not limit.
    ce_item_no->SetMaxValue(r.maximumItemNo > 0 ? r.maximumItemNo : 1e9);
    ce_item_no->SetValue(r.itemNo);
    m_overheadBook = r.overheadBookId;
    m_customerId = r.customerId;
    m_labourCategory = r.labourCategoryId;

    // The pay type (its change runs with the refreshing flag off so that the rules apply).
    {
        m_refreshing = false;
        if (r.payTypeId < 1)
            cdb_job_paytype->setCurrentIndex(0);
        else
            JobSelectOrAdd(cdb_job_paytype, r.payTypeId, QStringLiteral("WORKFORM_PAYTYPE"));
        // Called directly because selecting the entry already shown sends no signal, and the
        // visibility of the payer, split and claim fields must be worked out in any case.
        cdb_job_paytypeKeyValueChanged();
        m_refreshing = true;
    }
    m_originalPayType = PayType();

    m_refreshing = false;
    JobSelectOrAdd(cdb_jobtype, r.workTypeId, QStringLiteral("WORK_TYPE"));
    // Called directly for the same reason: if the work type was already the selected one, no
    // signal has filled the categories.
    init_bmi_jobtype();
    m_xentryLinked = r.xentryLinked;
    m_serviceMeasure = !r.serviceMeasureType.isEmpty();
    if (r.jobId == 0) {
        // A new job takes its category from the order head when that holds an index of 0 or more,
        // otherwise the first one in the list.
        const QVariant index = HeadValue("ITEM_INDEX");
        if (m_head && !index.isNull() && index.toInt() >= 0) {
            ne_overhead->SetValue(HeadValue("overhead_percent").toDouble());
            // An index past the end is cut to the last entry: with three categories, 5 becomes 2.
            // For an empty list the result is -1, which selects nothing.
            rg_bmi_category->setCurrentIndex(std::min(index.toInt(), rg_bmi_category->count() - 1));
        } else if (rg_bmi_category->count() > 0) {
            rg_bmi_category->setCurrentIndex(0);
        }
        // Selecting by code does not count as a user's choice, so the overhead that belongs to the
        // category is set by calling the handler.
        rg_bmi_categoryClick();
    } else if (m_jobs) {
        read_head();
    }
    m_refreshing = true;
    // Forgets the kind of item chosen last, so the first new item added from this window starts
    // from the default that b_newitemClick puts in for 0.
    LastWorkItemChoices().kind = 0;
    m_orderHead = r.orderHead;

    SelectStatus(r.status);
    JobSelect(cdb_orign, r.originId);
    // Only a job of origin 3 has a description to be typed; with other origins the text is locked.
    e_description->SetReadOnly(r.originId != 3);
    if (m_readOnly)
        p_job->setEnabled(false);
    // The decision buttons need a stored job, an editable window and a repair order with a status
    // below 5: with order status 4 they show, with 5 they do not.
    const bool decisions = r.jobId != 0 && !m_readOnly && RepairOrderOwner() && m_owner->OwnerStatus() < 5;
    for (TZButton *b : {b_stat_up, b_after_quotation, b_deferred, b_rejected})
        b->setVisible(decisions);

    // These reasons depend on the job's checklist and on the site, so they can be loaded only now
    // and not in the constructor. Without a valid site the list stays empty.
    if (dm && dm->CurrentSiteId() >= 0)
        JobFillCombo(cdb_denial_reason,
                     JobLookupRows(QStringLiteral("get_checklist_denial_reasons"), r.checklistId, dm->CurrentSiteId()),
                     {"ID"}, {"DESCRIPTION"});
    de_deferred->setDate(r.deferredDate.isValid() ? r.deferredDate : de_deferred->minimumDate());
    JobSelect(cdb_denial_reason, r.denialReasonId);
    JobSelect(cdb_deferred_reason, r.deferredReasonId);
    chk_rejected_to_invoice->setChecked(r.rejectedToInvoice);
    const QString campaign = r.campaignCode.trimmed();
    // findText gives -1 for an unknown code, which becomes 0, the empty entry.
    cb_campaign->setCurrentIndex(std::max(0, cb_campaign->findText(campaign)));
    // Hiding the items in print is offered for origins 1 and 2 only.
    chk_hide_print_items->setVisible(r.originId == 1 || r.originId == 2);
    m_refreshing = false;
    // Status and origin were selected with the handlers held back, so their rules run here. They
    // must come after the reasons are selected: the status rule clears a reason that does not
    // belong to the status, and write_head would otherwise save it although its box is hidden.
    cdb_statusKeyValueChanged();
    cdb_orignKeyValueChanged();
    m_refreshing = true;

    if (r.fixedWorkType && !m_readOnly) {
        cdb_jobtype->setEnabled(false);
        cdb_job_paytype->setEnabled(false);
    }
    // Set only now because the pay type rules above empty the payer and its id when the payer
    // group is hidden.
    m_payerId = r.payerId;
    if (r.payerId != 0)
        DisplayCustomer(r.payerId, 0, ce_payer, m_payer);
    // The handlers are held back here, so a stored export type is shown as it is and not checked
    // against the payer.
    JobSelect(dbc_export_type, r.exportType);
    chk_discount_to_owner->setChecked(r.discountToOwner);
    // Part of the snapshot for PriceBasisChanged. The discount id, fixed price and overhead of a
    // stored job are taken in read_head.
    m_opened.keeperDiscount = r.discountToOwner;
    m_opened.payerId = r.payerId;
    m_opened.payTypeId = m_originalPayType;
    // The claim panel may have been filled already by the pay type rules, but for a new job the
    // origin was not selected then. Filling it again passes the right one.
    if (p_claims->Tab() != TJobClaimTab::None)
        FillClaims();
    SetupManufacturerData();
    if (m_jobs && r.jobId != 0) {
        m_productLine = JobValue("wkf_product_line").toString();
        ce_wkf_product_line->setText(m_productLine);
        e_rejection_reason->setText(JobValue("measure_rejectionreason").toString());
        chk_repairpaused->setChecked(!JobValue("repairpaused").toString().isEmpty());
    }
    chk_repairpaused->setVisible(m_xentryLinked);
    // A new job's overhead comes from its category or from the order head. Taking it as the
    // opening value keeps this preset from looking like a change made by the user.
    if (r.jobId == 0)
        m_opened.overheadPercent = ne_overhead->Value();
    // Runs while m_refreshing is still raised, so it only locks or opens the discount box and
    // leaves the stored discount in place.
    ne_fixedpriceChange();
    // buttonenabled returns at once while the flag is up, so the flag has to fall first.
    m_refreshing = false;
    buttonenabled();
}

// Copies the current row of the job list into the controls and renews the discount, price and
// overhead of the snapshot. Whoever calls it must have placed the list on the job. It is also used
// after the job was converted or picked in the search, not only on opening.
void Tjobedit_frm::read_head()
{
    JeRefreshing refreshing(m_refreshing);
    const int origin = JobValue("ORIGN_ID").toInt();
    JobSelect(cdb_orign, origin);
    if (!m_readOnly)
        e_description->SetReadOnly(origin != 3);
    rg_bmi_category->setEnabled(origin == 3);
    // The work type and the instrument stay open for origin 3, and for other origins as long as
    // the job has none yet, so a missing one can still be given.
    cdb_jobtype->setEnabled(origin == 3 || JobValue("WORKTYPE_ID").toInt() == 0);
    cdb_instrument->setEnabled(origin == 3 || JobValue("instrument_id").toInt() == 0);
    SelectStatus(JobValue("WKSTAT_ID").toInt());
    e_description->setText(JobValue("DESCRIPTION").toString());
    Tdata_mod *dm = jeDm();
    ne_maxdisc->SetValue(dm ? dm->GetMaxDiscountForGroup(0) : 0);
    ne_disc->SetValue(JobValue("DISCOUNT").toDouble());
    m_discountId = JobValue("DISCOUNT_ID").toInt();
    m_opened.discountId = m_discountId;
    ne_fixedprice->SetValue(JobValue("FIXED_PRICE").toDouble());
    m_opened.fixedPrice = ne_fixedprice->Value();
    ne_fixedprice_vat->SetValue(JobValue("fixed_price_vat").toDouble());
    ne_fixed_price_brutto->SetValue(ne_fixedprice->Value() + ne_fixedprice_vat->Value());
    // Ticking the box calls chk_fix_priceClick. With the flag raised that handler stops after
    // setting the lock, so the stored price just filled in is not replaced by the menu price.
    chk_fix_price->setChecked(ne_fixedprice->Value() != 0);
    rb_show_discount->setEnabled(m_discountId != 0);
    ne_overhead->SetValue(JobValue("OVERHEAD_PERCENT").toDouble());
    m_opened.overheadPercent = ne_overhead->Value();
    // Flags like this one are kept as text: empty means no, anything else means yes.
    chk_hide_print_items->setChecked(!JobValue("hide_print_items").toString().isEmpty());
    // No stored index selects nothing, and one past the end falls back to the first entry: with
    // three categories, 5 becomes 0. This differs from a new job in Setup, where it is cut to the
    // last entry.
    const QVariant index = JobValue("ITEM_INDEX");
    if (index.isNull())
        rg_bmi_category->setCurrentIndex(-1);
    else
        rg_bmi_category->setCurrentIndex(index.toInt() < rg_bmi_category->count() ? index.toInt() : 0);
    JobSelect(cdb_instrument, JobValue("instrument_id").toInt());
    if (cb_job_type_1->isVisible())
        cb_job_type_1->setCurrentIndex(JobValue("job_type_1_id").toInt() - 1);
    if (chk_labour_multiplayer->isVisible())
        chk_labour_multiplayer->setChecked(!JobValue("use_labour_multiplayer").toString().isEmpty());
    std::array<double, 8> split{};
    // The order must be that of the split dialog, parts before labour for each bearer, since the
    // array goes to ShowJobDivide and to the save by position. Swapping two names would move
    // percentages to another bearer.
    const char *const splitNames[8] = {"custpay_part",  "custpay_labour", "warranty_parts", "warranty_labour",
                                       "selfpay_part",  "selfpay_labour", "gatherer_part",  "gatherer_labour"};
    for (int i = 0; i < 8; ++i)
        split[size_t(i)] = JobValue(splitNames[i]).toDouble();
    SetSplit(split);
    // Kept aside from the price on screen: chk_fix_priceClick puts these back when the box is
    // ticked, and ne_discChange measures a typed price against them.
    m_menuFixedPrice = JobValue("menu_fixed_price").toDouble();
    m_menuFixedPriceVat = JobValue("menu_fixed_price_vat").toDouble();
    m_taxRate = JobValue("tax_rate").toDouble();
    m_taxConstant = JobValue("tax_constans").toDouble();
    m_refreshing = false;
    // A category with its own overhead replaces the stored percentage here. The snapshot above has
    // already taken the stored one, so the two can differ when PriceBasisChanged compares them.
    rg_bmi_categoryClick();
    m_refreshing = true;
    // The order's totals are asked for only when the job is stored and belongs to a repair order;
    // the item sums below are counted for any list.
    if (m_jobId != 0 && RepairOrderOwner())
        jobprice();
    v_sum();
}

// Stores the split and shows the button's text in red while the split is empty. Calling it with
// m_split itself only renews the colour.
void Tjobedit_frm::SetSplit(const std::array<double, 8> &split)
{
    m_split = split;
    QPalette palette = btn_warranty_split->palette();
    palette.setColor(QPalette::ButtonText, JobWarrantySplitEmpty(m_split) ? QColor(Qt::red)
                                                                          : QApplication::palette().color(QPalette::WindowText));
    btn_warranty_split->setPalette(palette);
}

// Fills the totals from the server procedure, which returns three sets of net figures: plain,
// guar_ and self_. The job's pay type decides which set shows; the sums are added up here.
void Tjobedit_frm::jobprice()
{
    Tdata_mod *dm = jeDm();
    const int decimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    const QVariantMap out = WsProc(QStringLiteral("JOBPRICE"),
                                   {{QStringLiteral("wkfid"), m_workOrderId},
                                    {QStringLiteral("pjobid"), m_jobId},
                                    {QStringLiteral("pten"), 0},
                                    {QStringLiteral("prefresh"), QString()},
                                    {QStringLiteral("pdec"), decimals},
                                    {QStringLiteral("partsum"), QVariant()}},
                                   {QStringLiteral("partnetto"), QStringLiteral("labnetto"),
                                    QStringLiteral("othersnetto"), QStringLiteral("partbrutto"),
                                    QStringLiteral("labbrutto"), QStringLiteral("othersbrutto"),
                                    QStringLiteral("guar_partnetto"), QStringLiteral("guar_labnetto"),
                                    QStringLiteral("guar_othersnetto"), QStringLiteral("self_partnetto"),
                                    QStringLiteral("self_labnetto"), QStringLiteral("self_othersnetto")});
    // The pay type from the request decides, so a choice made in the window since then does not
    // switch the set of figures.
    const int pay = m_request ? m_request->payTypeId : PayType();
    const auto value = [&out](const char *name) { return out.value(QString::fromLatin1(name)).toDouble(); };
    // Pay type 3 reads the guar_ figures and 6 the self_ ones. Anything else has an empty prefix
    // and reads the plain ones.
    const char *prefix = pay == 3 ? "guar_" : pay == 6 ? "self_" : "";
    const QString p = QString::fromLatin1(prefix);
    // Builds the output's name from its pieces: "guar_" with "part" gives guar_partnetto, and an
    // empty prefix gives partnetto. The names have to be in the list of outputs requested above.
    const auto net = [&](const char *kind) { return value((p + QLatin1String(kind) + QLatin1String("netto")).toLatin1().constData()); };
    // The procedure is asked for gross figures of the plain set only, so with a prefix the net
    // figure is shown in the gross column as well.
    const auto gross = [&](const char *kind) {
        return *prefix ? net(kind) : value((QLatin1String(kind) + QLatin1String("brutto")).toLatin1().constData());
    };
    ne_partnetto->SetValue(net("part"));
    ne_labnetto->SetValue(net("lab"));
    ne_othersnetto->SetValue(net("others"));
    ne_partbrutto->SetValue(gross("part"));
    ne_labbrutto->SetValue(gross("lab"));
    ne_othersbrutto->SetValue(gross("others"));
    ne_sumnetto->SetValue(net("part") + net("lab") + net("others"));
    ne_sumbrutto->SetValue(gross("part") + gross("lab") + gross("others"));
}

// Adds up the net and gross values of the loaded items and shows the difference as VAT: 100 net
// and 127 gross give 27. Without an open list all three become 0.
void Tjobedit_frm::v_sum()
{
    double net = 0, gross = 0;
    if (m_items && m_items->Active()) {
        // The loop walks the list's own cursor, so the current row is noted and put back;
        // otherwise the next action would work on another item. Positions count from 1, and a
        // remembered 0 is not restored.
        const int keep = m_items->RecNo();
        for (m_items->First(); !m_items->Eof(); m_items->Next()) {
            net += JobFieldValue(m_items, "netto_value").toDouble();
            gross += JobFieldValue(m_items, "brutto_value").toDouble();
        }
        if (keep > 0 && keep <= m_items->RecordCount())
            m_items->SetRecNo(keep);
    }
    ne_calc_netto->SetValue(net);
    ne_calc_brutto->SetValue(gross);
    ne_calc_vat->SetValue(gross - net);
}

// Fills the service categories that belong to the selected work type and leaves none selected, so
// the caller has to choose one. It also reloads m_jobTypes, which verify and write_head use to
// turn the selected category into ids.
void Tjobedit_frm::init_bmi_jobtype()
{
    m_jobTypes = JobLookupRows(QStringLiteral("get_job_type"));
    const QSignalBlocker block(rg_bmi_category);
    rg_bmi_category->clear();
    const int work = WorkType();
    if (work == 3) {
        // Squeezed and not hidden, because showing and hiding this group belongs to the pay type
        // rules. The list stays empty, so no category can apply.
        p_category->setMaximumHeight(1);
        return;
    }
    p_category->setMaximumHeight(QWIDGETSIZE_MAX);
    // A work type may borrow the categories of another: if the row of type 7 names 2, those of
    // type 2 are listed. Without such an entry its own id is used.
    int bmiWorkType = work;
    for (const QVariantMap &row : JobLookupRows(QStringLiteral("get_work_type")))
        if (JobRowValue(row, {"WORKTYPE_ID", "ID"}).toInt() == work && !JobRowValue(row, {"bmi_work_type_id"}).isNull())
            bmiWorkType = JobRowValue(row, {"bmi_work_type_id"}).toInt();
    // The entry's data holds the overhead text that rg_bmi_categoryClick reads. Entries are added
    // in the order of the rows, and later code compares an entry's position with item_index, so
    // that order must not be changed by sorting the box.
    for (const QVariantMap &row : m_jobTypes)
        if (JobRowValue(row, {"worktype_id"}).toInt() == bmiWorkType)
            rg_bmi_category->addItem(JobRowValue(row, {"job_type_name", "DESCRIPTION"}).toString().trimmed(),
                                     JobRowValue(row, {"rezsi_s_0"}));
    // Qt selects the first entry added to an empty box by itself; this takes that selection back.
    rg_bmi_category->setCurrentIndex(-1);
    const QString mainBrand = jeDm() ? jeDm()->CurrentBrandName().trimmed().toUpper() : QString();
    const bool experience = work == 1 && (mainBrand == QLatin1String("PEUGEOT") || mainBrand == QLatin1String("CITROEN"));
    cb_job_type_1->setVisible(experience);
    // Filled on first need only, as its entries do not depend on the work type. When the box is
    // not offered its selection is dropped.
    if (experience && cb_job_type_1->count() == 0) {
        const QSignalBlocker blockType(cb_job_type_1);
        for (const QVariantMap &row :
             WsRows(QStringLiteral("select job_type_1_id, paramsname('job_type_1', :langid, job_type_1_id) "
                                   "job_type_name from job_type_1 order by job_type_1_id"),
                    {{QStringLiteral("langid"), WsLangId()}}))
            cb_job_type_1->addItem(row.value(QStringLiteral("JOB_TYPE_NAME")).toString().trimmed());
        cb_job_type_1->setCurrentIndex(0);
    } else if (!experience) {
        cb_job_type_1->setCurrentIndex(-1);
    }
}

// A category with its own overhead text sets that percentage and locks the field: "5" gives 5 and
// no typing. Without one, a new job takes the order head's percentage, a stored job keeps its own,
// and the status decides whether the field is open.
void Tjobedit_frm::rg_bmi_categoryClick()
{
    const QString overhead = rg_bmi_category->currentIndex() >= 0 ? rg_bmi_category->currentData().toString() : QString();
    // isVisibleTo instead of isVisible because this also runs before the window is shown, when
    // isVisible would be false for every control. The same holds for the other tests of this kind.
    if (!m_readOnly && p_category->isVisibleTo(this) && rg_bmi_category->currentIndex() >= 0 &&
        !overhead.trimmed().isEmpty()) {
        ne_overhead->SetValue(overhead.trimmed().toDouble());
        ne_overhead->SetReadOnly(true);
        return;
    }
    if (m_jobId == 0 && m_head)
        ne_overhead->SetValue(HeadValue("overhead_percent").toDouble());
    SetOverheadLock();
}

// Opens the overhead for job status 2 to 5 in an editable window: 1 and 6 are locked. Pay types
// without overhead are left alone, since their handler has already set 0 and locked the field.
void Tjobedit_frm::SetOverheadLock()
{
    if (JobPayTypeWithoutOverhead(PayType()))
        return;
    ne_overhead->SetReadOnly(m_readOnly || Status() < 2 || Status() > 5);
}

// Applies the consequences of the pay type: payer group, split button, claim tab, category group
// and overhead. Setup calls it directly with the flag down, so it must cope with a window that is
// only partly filled.
void Tjobedit_frm::cdb_job_paytypeKeyValueChanged()
{
    if (m_refreshing)
        return;
    const int pay = PayType();
    // An entry past the first that yields no usable id is ignored; the empty choice goes on and
    // shows the fields for "no pay type".
    if (pay <= 0 && cdb_job_paytype->currentIndex() > 0)
        return;
    // A refused pay type leaves here, before any of the fields below are shown, hidden or emptied.
    if (!BydPayTypeAllowed(pay))
        return;
    Tdata_mod *dm = jeDm();
    const QString country = dm ? dm->LocalityVersion() : QString();
    const bool payer = JobPayerGroupShown(RepairOrderOwner(), pay, country);
    g_payer->setVisible(payer);
    // A hidden payer is emptied together with its id and discount box, since write_head saves
    // these values whether they show or not.
    if (!payer) {
        ce_payer->clear();
        m_payer->clear();
        m_payerId = 0;
        chk_discount_to_owner->setChecked(false);
    }
    // The split between the bearers belongs to pay type 5 alone, and verify demands it there.
    btn_warranty_split->setVisible(pay == 5);
    SetSplit(m_split);
    const QString mainBrand = dm ? dm->CurrentBrandName() : QString();
    const bool hyundaiExport = dm && dm->GetSysParamFlag(QStringLiteral("enable_cz_hyundai_guarantee_export"));
    // Picks the claim form from the pay type, brand and request. The claim panel and the category
    // group exclude each other: a tab shows the one, and None shows the other.
    const TJobClaimTab tab = JobClaimTab(pay, m_gathererId != 0, mainBrand, m_request && m_request->mercedesBrand,
                                         m_request && m_request->owsClaim, hyundaiExport);
    p_guar->setVisible(tab != TJobClaimTab::None);
    p_claims->ShowTab(tab);
    if (tab != TJobClaimTab::None) {
        if (tab == TJobClaimTab::Mercedes)
            chk_labour_multiplayer->setChecked(false);
        FillClaims();
    }
    // Leaving the claim form would hide the defect text typed there, so it is carried over to the
    // job's own defect field, which is shown for it.
    if (tab == TJobClaimTab::None && m_serviceMeasure && !p_claims->e_mb_defect->text().isEmpty()) {
        e_xentry_defect->setText(p_claims->e_mb_defect->text());
        e_xentry_defect->show();
        l_xentry_defect->show();
    }
    p_category->setVisible(tab == TJobClaimTab::None);
    // For pay types without overhead the percentage goes to 0 and is locked; this must stay in
    // step with SetOverheadLock, which leaves these pay types untouched.
    if (JobPayTypeWithoutOverhead(pay)) {
        ne_overhead->SetValue(0);
        ne_overhead->SetReadOnly(true);
    } else {
        ne_overhead->SetReadOnly(!JobOverheadEditable(Status(), pay, m_readOnly));
    }
    if (pay > 0)
        BydPayTypeChanged(pay);
}

// Sets the decision buttons and the reason fields to suit the status. A selected reason whose box
// disappears is cleared, because write_head reads the boxes even when they are hidden.
void Tjobedit_frm::cdb_statusKeyValueChanged()
{
    if (m_refreshing)
        return;
    const int status = Status();
    const TJobDecisionButtons d = JobDecisionButtons(status);
    b_stat_up->setEnabled(d.order);
    b_after_quotation->setEnabled(d.afterQuotation);
    b_deferred->setEnabled(d.deferred);
    b_rejected->setEnabled(d.rejected);
    const TJobStatusFields f = JobStatusFields(status, m_xentryLinked && m_serviceMeasure);
    l_denial_reason->setVisible(f.denialLabel);
    cdb_denial_reason->setVisible(f.denialBox);
    if (!f.denialBox)
        JobSelect(cdb_denial_reason, 0);
    e_rejection_reason->setVisible(f.rejectionText);
    de_deferred->setVisible(f.deferral);
    l_deferred->setVisible(f.deferral);
    cdb_deferred_reason->setVisible(f.deferral);
    if (!f.deferral)
        JobSelect(cdb_deferred_reason, 0);
    chk_rejected_to_invoice->setVisible(f.printOnInvoice);
    // The same range as in SetOverheadLock: open from status 2 to 5 in an editable window.
    if (!JobPayTypeWithoutOverhead(PayType()))
        ne_overhead->SetReadOnly(m_readOnly || status < 2 || status > 5);
}

// Decides what conversion is offered and whether a fixed price may be typed. In a read-only window
// or from status 9 on it changes nothing, so the conversion button stays hidden as the constructor
// left it.
void Tjobedit_frm::cdb_orignKeyValueChanged()
{
    if (m_refreshing || m_readOnly || Status() >= 9)
        return;
    const int origin = Origin();
    // Offered for every origin but 4. From 3 and 5 the button turns the job into a fixed price
    // one; from the others its caption names the way back to a normal job.
    b_change_menutype->setVisible(origin != 4);
    b_change_menutype->setText(origin == 3 || origin == 5 ? jeText(1013362, "Fix áras JOB-ra minősítés")
                                                          : jeText(1012752, "Normál JOB-ra átmínősítés"));
    // The box is offered only with a job list, for origin 6 or where the menu brought a fixed
    // price. Otherwise the plain caption takes its place.
    const bool fixedBox = m_jobs && (origin == 6 || JobValue("menu_fixed_price").toDouble() != 0);
    chk_fix_price->setVisible(fixedBox);
    l_fixedprice->setVisible(!fixedBox);
    if (origin == 6) {
        // For origin 6 the fixed price is not optional, so the box is ticked and locked. If it was
        // not ticked yet, this runs chk_fix_priceClick, which puts in the menu price and may look
        // up a discount.
        chk_fix_price->setChecked(true);
        chk_fix_price->setEnabled(false);
    } else {
        chk_fix_price->setEnabled(true);
    }
    // Set here as well because showing or hiding the box changes the lock without any tick being
    // changed.
    SetFixedPriceEditable(chk_fix_price->isVisibleTo(this) && chk_fix_price->isChecked());
}

void Tjobedit_frm::SetFixedPriceEditable(bool editable)
{
    // The fixed prices are required exactly while they may be typed.
    for (TZCustomNumEdit *e : {ne_fixedprice, ne_fixed_price_brutto}) {
        e->SetReadOnly(!editable);
        if (TZCustomRequiredField *mark = GetRequiredField(e))
            mark->SetRequired(editable);
    }
}

void Tjobedit_frm::SelectStatus(int status)
{
    JobSelectOrAdd(cdb_status, status, QStringLiteral("WORK_STATUS"));
}

// The handler is called directly so that the buttons and fields are set even if the status was
// already the selected one and no signal is sent.
void Tjobedit_frm::SetStatus(int status)
{
    SelectStatus(status);
    cdb_statusKeyValueChanged();
}

// Gives the job the status the whole order has at this moment.
void Tjobedit_frm::b_stat_upClick()
{
    if (m_owner)
        SetStatus(m_owner->OwnerStatus());
}

// Shared by the three decision buttons; the sender decides the new status. The change is refused
// while work on any of the job's items has gone too far, and it is kept on the screen until
// write_head saves it.
void Tjobedit_frm::b_after_checkClick(TZButton *sender)
{
    // Counts the items that bar the change; one is enough. An item counts with a status above 6,
    // or at 6 and below with a buyer order in state 30. It also counts when normazva is filled, or
    // when it is of type 4 with an external_divide row that has alv_cus but neither of the two
    // invoice item ids.
    const QVariantMap row = WsRow(
        QStringLiteral("select count(*) db from work_item w where w.job_id = :job_id and (w.wkstat_id > :pstat "
                       "or (w.wkstat_id <= :pstat and exists (select 1 from buyer_order b where b.witem_id = "
                       "w.witem_id and b.order_state_id = :order_state)) or w.normazva is not null or "
                       "(w.witype_id = 4 and exists (select 1 from external_divide e where e.witem_id = w.witem_id "
                       "and e.alv_cus is not null and e.invitem_id is null and e.intvitem_id is null)))"),
        {{QStringLiteral("job_id"), m_jobId}, {QStringLiteral("pstat"), 6}, {QStringLiteral("order_state"), 30}});
    // The count is read under the name in capitals, though the query writes it in small letters.
    if (row.value(QStringLiteral("DB")).toInt() > 0) {
        // The ampersand marks the keyboard shortcut in a caption and would look out of place in a
        // message.
        const QString caption = sender->text().remove(u'&');
        const QStringList lines{jeText(1004597, "A munkalapon munka van folyamatban!"),
                                jeText(1012726, "A(z) „%s” gomb nem használható.").replace(QStringLiteral("%s"), caption),
                                jeText(1011514, "vagy a szerelőnek ki kell jelentkeznie róla,"),
                                jeText(1011515, "mielőtt a munkalap állapota visszaállítható."),
                                jeText(1011516, "Kérje a műhelyvezető segítségét!")};
        AppMessageDlg(lines.join(QStringLiteral("\n\r")), mtWarning, mbOK);
        return;
    }
    // A rejection with its reason field on screen needs at least 10 characters: 9 are refused, 10
    // pass. Blanks count too, as the text is not trimmed.
    if (sender == b_rejected && e_rejection_reason->isVisibleTo(this) &&
        e_rejection_reason->text().length() < 10) {
        WsMessage(0, QStringLiteral("Az elutasítás oka legalább 10 kerekter hosszú kell legyen!"));
        return;
    }
    SetStatus(sender == b_after_quotation ? 15 : sender == b_deferred ? 16 : 17);
}

// The two directions differ in when they take effect. Origins 1, 2 and 6 are turned into a normal
// job on the server at once, after a question. Origins 3 and 5 become 6 on the screen only, and
// the change is stored with the job.
void Tjobedit_frm::b_change_menutypeClick()
{
    const int origin = Origin();
    if (origin == 1 || origin == 2 || origin == 6) {
        if (!WsAsk(1012753, QStringLiteral("Valóban átminősíti a menüt normál JOB-ra?")))
            return;
        WsProc(QStringLiteral("clear_job_menu_status"), {{QStringLiteral("pjob_id"), m_jobId}});
        if (m_owner)
            m_owner->RefreshJobsRecalculated();
        if (m_jobs) {
            // The owner's reload can move the list, so the job is located again before read_head
            // copies the current row.
            m_jobs->Locate(QStringLiteral("job_id"), m_jobId, {});
            read_head();
        }
    } else if (origin == 3 || origin == 5) {
        Tdata_mod *dm = jeDm();
        if (!dm || !dm->CheckRight(QStringLiteral("fix_price_job_discount")))
            return;
        if (!WsAsk(0, QStringLiteral("Valóban átminősíti a JOB-ot fix áras JOB-ra?")))
            return;
        // The handler after it makes the fixed price required and fills in the menu price.
        JobSelect(cdb_orign, 6);
        cdb_orignKeyValueChanged();
    }
}

// Chooses the payer in one of two ways: an empty box offers the vehicle's owner or another
// partner, while typed text goes to the customer search as it stands.
void Tjobedit_frm::ce_payerButtonClick()
{
    // The dialogs work on a copy, so cancelling leaves m_payerId as it was.
    int chosen = m_payerId;
    if (ce_payer->text().trimmed().isEmpty() && m_owner) {
        // An empty box offers the vehicle's owner or another partner.
        QString name = m_owner->VehicleOwnerName(), memo = m_owner->VehicleOwnerAddress();
        if (!ShowPayerChoice(chosen, m_owner->VehicleOwnerId(), name, memo))
            return;
        JeRefreshing refreshing(m_refreshing);
        ce_payer->setText(name);
        m_payer->setPlainText(memo);
    } else if (!ChooseCustomer(chosen, ce_payer, m_payer, nullptr)) {
        return;
    }
    m_payerId = chosen;
    Tdata_mod *dm = jeDm();
    // The new payer brings its own default export type. The handler is held back, so this preset
    // is not checked as if the user had picked it.
    if (dm && m_payerId > 0) {
        JeRefreshing refreshing(m_refreshing);
        JobSelect(dbc_export_type, dm->GetDefaultExportType(m_payerId));
    }
}

// Text without a chosen partner opens the search when the box is left, so a typed name does not
// stay without an id. Going to Cancel is let through, as the user is about to drop the input.
void Tjobedit_frm::ce_payerExit()
{
    if (m_refreshing || ce_payer->text().trimmed().isEmpty() || m_payerId != 0)
        return;
    if (QApplication::focusWidget() == b_cancel)
        return;
    ce_payerButtonClick();
}

// Only a type picked in the dialog gets into m_productLine; the text in the box is just where the
// search starts. write_head saves and checks m_productLine, not the box.
void Tjobedit_frm::ce_wkf_product_lineButtonClick()
{
    TProductLineChoice choice;
    choice.owner = this;
    choice.brandFilter = QString::number(jeDm() ? jeDm()->CurrentBrandId() : 0);
    choice.description = ce_wkf_product_line->text();
    if (TPartsServices::ChooseWorkOrderProductLine(choice)) {
        m_productLine = choice.description;
        ce_wkf_product_line->setText(choice.description);
    }
}

void Tjobedit_frm::ce_wkf_product_lineExit()
{
    // A type typed but not chosen is looked up as the box is left, unless the user cancels.
    if (m_refreshing || ce_wkf_product_line->text().trimmed().isEmpty() || !m_productLine.isEmpty() ||
        QApplication::focusWidget() == b_cancel)
        return;
    ce_wkf_product_lineButtonClick();
}

// The export type is checked against the payer, so there is nothing to do until both are chosen.
void Tjobedit_frm::dbc_export_typeKeyValueChanged()
{
    if (m_refreshing || m_payerId <= 0 || JobComboId(dbc_export_type) <= 0)
        return;
    Tdata_mod *dm = jeDm();
    if (!dm)
        return;
    int exportType = JobComboId(dbc_export_type);
    if (!dm->CheckExportTypeForPartner(m_payerId, exportType, dbc_export_type->currentText(), false, false)) {
        // After a refusal the box is set to exportType as the check left it; the guard keeps this
        // selection from starting the check again.
        JeRefreshing refreshing(m_refreshing);
        JobSelect(dbc_export_type, exportType);
    }
}

void Tjobedit_frm::ce_item_noChange()
{
    // Turns -5 into 5. Typed signs are removed at once, so this covers a negative value that got
    // in by another way.
    if (ce_item_no->Value() < 0)
        ce_item_no->SetValue(-ce_item_no->Value());
}

void Tjobedit_frm::btn_warranty_splitClick()
{
    // A copy, so that Cancel in the dialog leaves the stored split untouched. In a read-only
    // window the dialog can still be opened to look at the split.
    std::array<double, 8> split = m_split;
    if (ShowJobDivide(e_description->text(), split, m_readOnly))
        m_split = split;
    SetSplit(m_split);
}

// Ticking puts in the menu's fixed price and, if the job has no discount yet, looks one up for the
// payer and vehicle. Unticking sets price, VAT, gross and discount to 0.
void Tjobedit_frm::chk_fix_priceClick()
{
    // Comes before the test of the flag, so the price fields follow the box even when code ticks
    // it while filling the window.
    SetFixedPriceEditable(chk_fix_price->isVisibleTo(this) && chk_fix_price->isChecked());
    if (m_refreshing)
        return;
    // Setting the price sends a text change to ne_fixedpriceChange, which drops the discount when
    // the price is 0. The guard limits that handler to the lock while the fields are being set.
    JeRefreshing refreshing(m_refreshing);
    if (chk_fix_price->isChecked()) {
        ne_fixedprice->SetValue(m_menuFixedPrice);
        ne_fixedprice_vat->SetValue(m_menuFixedPriceVat);
        ne_fixed_price_brutto->SetValue(m_menuFixedPrice + m_menuFixedPriceVat);
        // A discount already on the job is kept; the lookup fills a gap only.
        if (m_discountId == 0) {
            const QVariantMap out =
                WsProc(QStringLiteral("get_discount_value"),
                       {{QStringLiteral("pcus"), HeadValue("payer")},
                        {QStringLiteral("pcarguid"), HeadValue("car_guid")},
                        {QStringLiteral("pricetype"), 6},
                        {QStringLiteral("pvhc_age_category_id"), HeadValue("vhc_age_category_id")}},
                       {QStringLiteral("discontvalue"), QStringLiteral("discountid")});
            ne_disc->SetValue(out.value(QStringLiteral("discontvalue")).toDouble());
            m_discountId = out.value(QStringLiteral("discountid")).toInt();
        }
    } else {
        ne_fixedprice->SetValue(0);
        ne_fixed_price_brutto->SetValue(0);
        ne_fixedprice_vat->SetValue(0);
        m_discountId = 0;
        ne_disc->SetValue(0);
    }
    rb_show_discount->setEnabled(m_discountId != 0);
}

void Tjobedit_frm::ne_fixedpriceChange()
{
    // A discount is given on a fixed price, by a user who may give one, while the job is
    // at work; one that cannot stay is dropped with its rule.
    const bool open = ne_fixedprice->Value() != 0 && !m_readOnly && ne_maxdisc->Value() != 0 && Status() < 9;
    ne_disc->SetReadOnly(!open);
    // While code fills the fields only the lock is set. Otherwise a price passing through 0 would
    // wipe a stored discount.
    if (open || m_refreshing)
        return;
    ne_disc->SetValue(0);
    m_discountId = 0;
    rb_show_discount->setEnabled(false);
}

// Compares the typed net price with the net sum of the items, using a limit in percent from the
// system parameters. On refusal it names the limit and sets all three price fields to 0, so the
// caller has to send the user back to the field and stop.
bool Tjobedit_frm::verify_fixprice_job_maxdiff()
{
    Tdata_mod *dm = jeDm();
    const double p = dm ? dm->GetSysParamFloat(QStringLiteral("fixprice_job_maxdiff")) : 0;
    if (JobFixedPriceWithinLimit(ne_calc_netto->Value(), ne_fixedprice->Value(), p))
        return true;
    WsMessage(0, QStringLiteral("A manuális fixár során maximum %s kedvezmény adtható. (a \"Fix áras JOB-ra minősítés "
                                "során listaártól eltérés maximális értéke százalékban\" rendzserparaméterben ez "
                                "módosítható)")
                     .replace(QStringLiteral("%s"), QString::number(p)));
    ne_fixedprice->SetValue(0);
    ne_fixedprice_vat->SetValue(0);
    ne_fixed_price_brutto->SetValue(0);
    return false;
}

// Works out VAT and gross from the typed net price when the field is left, then lets ne_discChange
// judge the discount. For origin 6 the limit is checked first, as a refused price is set to 0.
void Tjobedit_frm::ne_fixedpriceExit()
{
    if (ne_fixedprice->ReadOnly())
        return;
    if (Origin() == 6 && !verify_fixprice_job_maxdiff()) {
        ne_fixedprice->setFocus();
        return;
    }
    Tdata_mod *dm = jeDm();
    const int decimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    // Net times the rate in percent, rounded to the currency's decimals: 1000 at 27 gives 270, and
    // the gross becomes 1270.
    const double vat = Tdata_mod::RoundDecimals(decimals, ne_fixedprice->Value() * m_taxRate / 100);
    ne_fixedprice_vat->SetValue(vat);
    ne_fixed_price_brutto->SetValue(ne_fixedprice->Value() + vat);
    ne_discChange();
}

// The way back from a typed gross price. A gross of 0 is ignored, so passing through an empty
// field does not touch the net price.
void Tjobedit_frm::ne_fixed_price_bruttoExit()
{
    if (ne_fixed_price_brutto->ReadOnly() || ne_fixed_price_brutto->Value() == 0)
        return;
    Tdata_mod *dm = jeDm();
    const int decimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    // m_taxConstant is the share of VAT within the gross: 1270 with 0.2126 gives 270.00 at two
    // decimals. The net is the gross less this rounded VAT, so net and VAT add up to exactly what
    // was typed.
    const double vat = Tdata_mod::RoundDecimals(decimals, ne_fixed_price_brutto->Value() * m_taxConstant);
    ne_fixedprice_vat->SetValue(vat);
    ne_fixedprice->SetValue(ne_fixed_price_brutto->Value() - vat);
    // The limit is about the net price, so the check has to wait until the net has been worked out
    // from the gross.
    if (!verify_fixprice_job_maxdiff()) {
        ne_fixed_price_brutto->setFocus();
        return;
    }
    ne_discChange();
}

// Settles which discount the job has after a price or discount was typed. There are three
// outcomes: none applies and the id becomes 0, the discount is too large and the stored values
// come back, or it counts as given by hand and gets the id for that.
void Tjobedit_frm::ne_discChange()
{
    if (m_refreshing)
        return;
    JeRefreshing refreshing(m_refreshing);
    const double fixed = ne_fixedprice->Value();
    // With a menu price of 1000, a price of 1000 and a discount of 0 is no discount. A price of
    // 900 is one, and so is any discount other than 0.
    const bool applies = (fixed != 0 && fixed != m_menuFixedPrice) || ne_disc->Value() != 0;
    if (!applies) {
        m_discountId = 0;
    } else if (!JobDiscountAllowed(m_menuFixedPrice, ne_maxdisc->Value(), fixed, ne_disc->Value())) {
        WsMessage(2000005, QStringLiteral("A kedvezmény meghaladja a megengedett legnagyobb mértéket!"));
        // Price, VAT, discount and id go back together to what the job row holds, so the fields
        // agree with each other again. Under the guard the tick set below only changes the lock
        // and does not load the menu price.
        ne_fixedprice->SetValue(JobValue("FIXED_PRICE").toDouble());
        ne_fixedprice_vat->SetValue(JobValue("fixed_price_vat").toDouble());
        ne_fixed_price_brutto->SetValue(ne_fixedprice->Value() + ne_fixedprice_vat->Value());
        ne_disc->SetValue(JobValue("DISCOUNT").toDouble());
        m_discountId = JobValue("DISCOUNT_ID").toInt();
        chk_fix_price->setChecked(ne_fixedprice->Value() != 0);
        ne_disc->setFocus();
    } else {
        Tdata_mod *dm = jeDm();
        m_discountId = dm ? dm->HandDiscountId() : 0;
    }
    rb_show_discount->setEnabled(m_discountId != 0);
}

// Gathers the state of the window, job and current item, and lets JobItemButtons decide what is
// allowed. It runs again whenever another item row gets the focus.
void Tjobedit_frm::buttonenabled()
{
    if (m_refreshing)
        return;
    TJobItemState s;
    s.readOnly = m_readOnly;
    s.listOpen = m_items && m_items->Active();
    s.listEmpty = !s.listOpen || m_items->IsEmpty();
    s.jobStatus = m_jobs ? JobValue("WKSTAT_ID").toInt() : Status();
    s.originId = m_jobs ? JobValue("ORIGN_ID").toInt() : Origin();
    // A job not stored yet has no row of its own in the list, so its origin and status are taken
    // from the boxes on screen.
    if (m_jobs == nullptr || m_jobId == 0)
        s.originId = Origin(), s.jobStatus = Status();
    s.itemKind = ItemValue("witype_id").toInt();
    s.itemStatus = ItemValue("wkstat_id").toInt();
    s.itemNo = ItemValue("ITEM_NO").toInt();
    s.bookId = ItemValue("book_id").toInt();
    s.overheadBookId = m_overheadBook;
    s.tempId = ItemValue("TEMP_ID").toInt();
    const TJobItemButtons b = JobItemButtons(s);
    // Without the caller's lists the editor has nothing to change items in.
    const bool lists = m_jobs && m_items;
    b_newitem->setEnabled(lists && b.newItem);
    b_mod->setEnabled(lists && b.modify);
    b_view->setEnabled(lists && b.view);
    b_del->setEnabled(lists && b.remove);
    b_sign->setEnabled(b.sign);
    // OK follows the same rule as signing: where signing is barred, the job cannot be saved with
    // OK either.
    b_ok->setEnabled(b.sign);
    b_prodtime->setEnabled(b.prodTime);
    p_category->setEnabled(!m_readOnly);
    p_guar->setEnabled(!m_readOnly);
}

// To be called after any change of the items. It reloads the list, puts the cursor back, tells the
// owner and then recounts the sums and buttons, in that order, since the last steps read the new
// rows.
void Tjobedit_frm::refresh()
{
    if (!m_items)
        return;
    // The request can carry a flag that is raised for the time of the reload. It falls only when
    // the cursor stands on its final row, before the owner is told.
    bool *reload = m_request ? m_request->itemReload : nullptr;
    if (reload)
        *reload = true;
    // Only a list of this kind can take the server's answer; for any other the rows are left as
    // they are and just walked through.
    auto *rpcItems = dynamic_cast<TZRpcClientDBDataset *>(m_items);
    if (rpcItems)
        rpcItems->LoadJsonResult(WsCall(QStringLiteral("service.get_wkf_item_list"),
                                        {m_jobId, m_jobs ? JobValue("WPTYPE_ID").toInt() : PayType()}));
    // The category of the last labour row, type 2, becomes the preset for the next new item. If
    // there is no such row the earlier value stays.
    for (m_items->First(); !m_items->Eof(); m_items->Next())
        if (JobFieldValue(m_items, "witype_id").toInt() == 2)
            m_labourCategory = JobFieldValue(m_items, "CAT_ID").toInt();
    // The item edited last gets the cursor again. With 0, as after a deletion, the list stays on
    // its first row.
    const int current = m_request && m_request->currentItem ? *m_request->currentItem : 0;
    m_items->First();
    if (current != 0)
        m_items->Locate(QStringLiteral("witem_id"), current, {});
    if (reload)
        *reload = false;
    if (m_owner)
        m_owner->JobItemsReloaded();
    v_sum();
    buttonenabled();
}

// Carries the job's data to the item dialog. The first part is common; a new item then gets
// presets and returns, while an existing one takes its values from the current row of the list, so
// that row must be the item meant.
void Tjobedit_frm::FillWorkItemRequest(TWorkItemEditRequest &r, bool forNew)
{
    r.owner = this;
    r.items = m_items;
    r.workOrderId = m_workOrderId;
    r.jobId = m_jobId;
    r.customerId = m_customerId;
    r.gathererId = m_gathererId;
    r.payType = PayType();
    r.jobStatus = Status();
    r.labourModel = m_request ? m_request->labourModel : 0;
    r.carGuid = m_request ? m_request->carGuid : QString();
    r.vin = m_request ? m_request->vin : QString();
    r.vehicleKind = m_request ? m_request->vehicleKind : 0;
    r.vehicleAgeCategory = m_request ? m_request->vehicleAgeCategory : 0;
    r.workTypeId = WorkType();
    r.noDiscount = m_request && m_request->noDiscount;
    r.jobDescription = e_description->text();
    r.onlyWorkJob = jeDm() && jeDm()->GetSysParamFlag(QStringLiteral("only_work")) && (Origin() == 3 || Origin() == 4);
    // Items of a job may be changed in content for origins 3 and 4; for the others the content is
    // marked as fixed.
    r.contentFixed = Origin() != 3 && Origin() != 4;
    r.editable = !m_readOnly;
    r.defaultWorker = m_signer;
    r.orderHead = m_orderHead;
    r.owsClaim = m_request && m_request->owsClaim;
    r.byd = m_request && m_request->brand.trimmed().compare(QLatin1String("BYD"), Qt::CaseInsensitive) == 0;
    r.firstInstallDate = m_owner ? m_owner->FirstInstallDate() : QDate();
    r.odometer = HeadValue("KM_NO").toDouble();
    // Repeats kind, book, skill and cost cover of the item entered before, which spares typing in
    // a series. Nothing is taken from the current row.
    if (forNew) {
        const TLastWorkItemChoices &last = LastWorkItemChoices();
        r.kind = last.kind;
        r.labourCategoryId = m_labourCategory;
        r.bookId = last.bookId;
        r.skillId = last.skill;
        r.costCoverId = last.costCover;
        r.itemStatus = Status();
        r.description = e_description->text();
        r.defaultLabourDescription = e_description->text();
        return;
    }
    const auto v = [this](const char *name) { return ItemValue(name); };
    r.itemId = v("witem_id").toInt();
    r.itemNo = v("item_no").toInt();
    r.kind = v("witype_id").toInt();
    r.partId = v("art_id").toInt();
    r.partGroupId = v("artgroup_id").toInt();
    r.labourCategoryId = v("cat_id").toInt();
    r.bookId = v("book_id").toInt();
    r.unitId = v("art_unit_id").toInt();
    // A missing skill becomes -1, because toInt would turn it into 0 and the difference would be
    // lost.
    r.skillId = v("skill_id").isNull() ? -1 : v("skill_id").toInt();
    r.taxId = v("tax_id").toInt();
    r.kshId = v("ksh_id").toInt();
    r.discountId = v("discount_id").toInt();
    r.priceListDiscountId = v("pm_discount_id").toInt();
    r.itemStatus = v("wkstat_id").toInt();
    r.lendId = v("lend_id").toInt();
    r.quantity = v("quantity").toDouble();
    r.reserved = v("reserved_quantity").toDouble();
    r.issued = v("KIADOTT").toDouble();
    r.price = v("price").toDouble();
    r.discount = v("discount").toDouble();
    r.vatPercent = v("tax_value").toDouble();
    r.referenceSupplierPrice = v("refence_supl_price").toDouble();
    r.itemDate = v("item_date").toDate();
    r.partNumber = v("art_number").toString().trimmed();
    r.description = v("description").toString().trimmed();
    r.kshNumber = v("kshnumber").toString().trimmed();
    r.discountName = v("discname").toString().trimmed();
    r.summaryType = v("fcj_code").toString().trimmed();
    r.labourCode = v("labour_code").toString().trimmed();
    r.labourCode1 = v("labour_code_1").toString().trimmed();
    r.memo = v("memo").toString();
    r.conditionCode = v("CONDITION_CODE").toString().trimmed();
    r.orderType = v("order_type").toString().trimmed();
    r.orderTypeFixed = v("order_type_fixed").toString().trimmed();
    r.warrantyCategoryCode = v("gar_item_category_code").toString().trimmed();
    r.warrantyReferenceInvoice = v("gar_ref_invoice_num").toString().trimmed();
    r.causalPart = !v("main_item").toString().trimmed().isEmpty();
    r.sprintArticle = !v("is_sprint_article").toString().trimmed().isEmpty();
    r.sprintSaleType = v("sprint_sale_type_id").toInt();
    r.sprintModifiable = !v("sprint_modifiable").toString().trimmed().isEmpty();
    r.hidePrice = !v("hide_price").toString().trimmed().isEmpty();
    r.stockPart = !v("stored").toString().trimmed().isEmpty();
    // What the editor does not show of the line is written back as it stands.
    r.obsolescence = v("obsolate_percent").toDouble();
    r.obsolescenceValue = v("obsolate_value").toDouble();
    r.supplierOrderType = v("sup_order_type").toInt();
    r.sellAtRaisedPrice = !v("sell_price_1").toString().trimmed().isEmpty();
    r.addCharge = v("add_charge").toDouble();
    r.orderMemo = v("border_memo").toString();
    r.buyerOrderState = v("order_state_id").toInt();
    r.costCoverId = v("costcover_id").toInt();
    // The order head's vehicle id wins when it is filled; otherwise the one from the request, set
    // above, stays.
    r.carGuid = HeadValue("CAR_GUID").toString().isEmpty() ? r.carGuid : HeadValue("CAR_GUID").toString();
}

// Adds items one after another for as long as the dialog asks for the next one. An item needs a
// job to belong to, so a new job is stored first, and if write_head refuses nothing is added.
void Tjobedit_frm::b_newitemClick()
{
    if (m_jobId == 0 && !write_head())
        return;
    // These choices are shared between calls; 0 means not chosen yet and is replaced by a preset
    // here, kind 2 and skill 1.
    TLastWorkItemChoices &last = LastWorkItemChoices();
    if (last.kind == 0)
        last.kind = 2;
    if (last.labourCategory == 0)
        last.labourCategory = m_labourCategory;
    if (last.skill == 0)
        last.skill = 1;
    bool next = true;
    while (next && m_jobId != 0) {
        // A fresh request in each round, so no value of the item just entered slips into the next
        // except those meant to be repeated.
        TWorkItemEditRequest r;
        FillWorkItemRequest(r, true);
        r.labourCategoryId = m_labourCategory;
        if (!TPartsServices::EditJobWorkItem(r))
            break;
        // Noted before refresh, which places the cursor on this item.
        if (m_request && m_request->currentItem)
            *m_request->currentItem = r.itemId;
        m_orderHead = r.orderHead;
        next = r.nextItem;
        refresh();
    }
}

// Opens the current item for changing. If the dialog gives false, neither the remembered item nor
// the list is touched.
void Tjobedit_frm::b_modClick()
{
    if (!m_items || m_items->IsEmpty())
        return;
    TWorkItemEditRequest r;
    FillWorkItemRequest(r, false);
    if (!TPartsServices::EditJobWorkItem(r))
        return;
    if (m_request && m_request->currentItem)
        *m_request->currentItem = r.itemId;
    refresh();
}

void Tjobedit_frm::b_viewClick()
{
    if (!m_items || m_items->IsEmpty())
        return;
    TWorkItemEditRequest r;
    FillWorkItemRequest(r, false);
    // The same data as for modifying, with editing switched off afterwards. The result is ignored
    // and the list is not reloaded, as viewing leaves nothing to store.
    r.viewOnly = true;
    r.editable = false;
    r.labourTimeMultiplier = !JobValue("use_labour_multiplayer").toString().isEmpty();
    TPartsServices::EditJobWorkItem(r);
}

void Tjobedit_frm::b_delClick()
{
    if (!m_items || m_items->IsEmpty())
        return;
    if (!WsAsk(1003450, QStringLiteral("Biztos hogy törli a rekordot?")))
        return;
    const QString partNumber = ItemValue("ART_NUMBER").toString();
    QVariantMap out;
    try {
        out = WsProc(QStringLiteral("DELETE_WORKITEM"),
                     {{QStringLiteral("pitem"), ItemValue("witem_id")}, {QStringLiteral("pcommit"), QStringLiteral("y")}},
                     {QStringLiteral("result")});
    } catch (const EZClientDBError &e) {
        // Three error codes stand for refusals that have a text of their own and are shown as
        // messages. Any other code leaves textId at 0 and is thrown on, so an unexpected failure
        // is not mistaken for a refusal.
        const int code = e.ErrorCode();
        const int textId = code == -20900 ? 1000996 : code == -20104 ? 1011224 : code == -20103 ? 1011223 : 0;
        if (textId == 0)
            throw;
        Tdata_mod::ShowOraErrorFormatted(QString::fromUtf8(e.what()), code, textId, QStringLiteral("%s"));
        return;
    }
    // A result of 1 is answered with the message that the part's reservation has ended.
    if (out.value(QStringLiteral("result")).toInt() == 1)
        WsMessage(0, jeText(1004847, "A(z) %s cikk foglalása megszűnt.").replace(QStringLiteral("%s"), partNumber));
    // The deleted item can no longer be found, so refresh is told to stay on the first row.
    if (m_request && m_request->currentItem)
        *m_request->currentItem = 0;
    refresh();
}

// Opens the work times or the roster of workers. Both refer to the job by its id, so a new job is
// stored first unless the window is read-only.
void Tjobedit_frm::b_signClick(bool prodTime)
{
    if (m_jobId == 0 && !m_readOnly && !write_head())
        return;
    if (prodTime) {
        TJobProductiveTimes times;
        times.owner = this;
        times.jobId = m_jobId;
        times.workOrderId = m_workOrderId;
        times.jobDescription = e_description->text();
        times.editable = !m_readOnly;
        times.vin = m_request ? m_request->vin : QString();
        times.workOrderText = (m_request ? m_request->workOrderNumber : QString()) + QStringLiteral(" - ") +
                              (m_request ? m_request->licencePlate : QString());
        TRepairOrderNeighbours::ShowJobProductiveTimes(times);
        return;
    }
    TServiceWorkerRoster roster;
    roster.owner = this;
    roster.jobId = m_jobId;
    roster.descriptionFirst = e_description->text();
    roster.descriptionSecond = m_request ? m_request->workOrderNumber : QString();
    roster.plannedHours = JobValue("LABOUR_TIME").toDouble();
    roster.memo = m_request ? m_request->licencePlate : QString();
    TRepairOrderNeighbours::ShowServiceWorkerRoster(roster);
    // The roster may have changed who is signed on, so the worker is asked for again; new items
    // get him as their preset. No worker gives 0.
    m_signer = WsRow(QStringLiteral("select signed_worker(:job_id) def_worker from dual"),
                     {{QStringLiteral("job_id"), m_jobId}})
                   .value(QStringLiteral("DEF_WORKER"))
                   .toInt();
}

// Searches for a ready-made job by the typed text and takes it over. This is possible only while
// the job is new and has no items, as the pick brings in a job of its own.
void Tjobedit_frm::e_descriptionButtonClick()
{
    if (m_jobId != 0 || (m_items && m_items->Active() && !m_items->IsEmpty()))
        return;
    // Locked so that the text cannot change while the search is running. Afterwards the origin
    // decides again whether it may be typed.
    e_description->SetReadOnly(true);
    TFcjQuickSearchJob pick;
    pick.owner = this;
    pick.edit = e_description;
    pick.workOrderId = m_workOrderId;
    pick.bookingId = m_bookingId;
    pick.customerId = m_customerId;
    pick.orderHead = m_orderHead;
    pick.expectedCarTypeId = m_request ? m_request->labourModel : 0;
    // Text typed past the length that searches by itself was meant as a search of its own:
    // the list is shown even when one entry matches.
    pick.forceDialog = e_description->text().size() > e_description->AutoClickLength();
    const bool picked = TRepairOrderNeighbours::AddFcjJobByQuickSearch(pick);
    e_description->SetReadOnly(Origin() != 3);
    if (picked && pick.jobId != 0) {
        m_jobId = pick.jobId;
        m_orderHead = pick.orderHead;
        NoteJobCreatedHere(m_jobId);
        // The pick has already created the job. If the owner's fluid step does not succeed the id
        // is dropped here, and the window goes on as for a job not stored.
        if (RepairOrderOwner() && !m_owner->ResolveFluidItems(m_jobId))
            m_jobId = 0;
        if (m_jobs && m_jobId != 0 && m_jobs->Locate(QStringLiteral("job_id"), m_jobId, {}))
            read_head();
        refresh();
        // The button to delete the picked job shows only when the pick left a job behind.
        b_jobdelete->setVisible(m_jobId != 0);
    }
    g_jobitem->setFocus();
}

void Tjobedit_frm::b_jobdeleteClick()
{
    // The picked job goes through the owner's own job deletion, with its refusals.
    if (m_owner)
        m_owner->DeleteCurrentJob();
    // From here the window stands for a new, empty job again: no id, origin 3, and with it a
    // description that can be typed and searched anew.
    m_jobId = 0;
    e_description->SetReadOnly(false);
    e_description->clear();
    JobSelect(cdb_orign, 3);
    cdb_jobtype->setEnabled(true);
    p_category->setEnabled(true);
    rg_bmi_category->setEnabled(true);
    refresh();
    b_jobdelete->hide();
}

// Checks the input before a save and writes nothing itself. It stops at the first failure, mostly
// with a message and the focus on the field concerned. Fields of the claim panel are checked only
// while that panel is in use, so a hidden form cannot block the save.
bool Tjobedit_frm::verify()
{
    if (p_guar->isVisibleTo(this) && !RequiredFieldsFilled(p_guar))
        return false;
    if (!RequiredFieldsFilled(p_job) || !RequiredFieldsFilled(this))
        return false;
    // Asks for the split on the spot. The split itself is tested again afterwards, so closing the
    // dialog without one still stops the save.
    if (PayType() == 5 && JobWarrantySplitEmpty(m_split)) {
        // Without the split the save stops here; the window stays open with what was entered.
        WsMessage(0, btn_warranty_split->text().remove(u'&') + QStringLiteral(" ") + jeText(1002076, "kötelező"));
        btn_warranty_splitClick();
        if (JobWarrantySplitEmpty(m_split))
            return false;
    }
    if (p_guar->isVisibleTo(this) && !p_claims->VerifyTab(m_xentryLinked))
        return false;
    // The defect key has its place on the job's own page when no claim form is in use, so it is
    // checked there instead.
    if (!p_guar->isVisibleTo(this) && !VerifyXentryDefectKey())
        return false;
    if (WorkType() == 0) {
        WsMessage(1004530, QStringLiteral("A munka típusát meg kell adni!"));
        cdb_jobtype->setFocus();
        return false;
    }
    // An empty description is an error only where it can be typed; in a locked field the user
    // could not mend it.
    if (!e_description->ReadOnly() && e_description->text().trimmed().isEmpty()) {
        WsMessage(1000275, QStringLiteral("A megnevezést meg kell adni!"));
        e_description->setFocus();
        return false;
    }
    int jobType = 0;
    // Turns the selected category into its job type by work type and position, with the same
    // borrowing of another type's categories as in init_bmi_jobtype. Without a category the type
    // stays 0 and passes.
    if (rg_bmi_category->currentIndex() >= 0) {
        int bmiWorkType = WorkType();
        for (const QVariantMap &row : JobLookupRows(QStringLiteral("get_work_type")))
            if (JobRowValue(row, {"WORKTYPE_ID", "ID"}).toInt() == WorkType() &&
                !JobRowValue(row, {"bmi_work_type_id"}).isNull())
                bmiWorkType = JobRowValue(row, {"bmi_work_type_id"}).toInt();
        for (const QVariantMap &row : m_jobTypes)
            if (JobRowValue(row, {"worktype_id"}).toInt() == bmiWorkType &&
                JobRowValue(row, {"item_index"}).toInt() == rg_bmi_category->currentIndex())
                jobType = JobRowValue(row, {"job_type_id"}).toInt();
    }
    Tdata_mod *dm = jeDm();
    // Type 4 is allowed only when the system parameter is on; without a data module it is refused
    // as well.
    if (jobType == 4 && !(dm && dm->GetSysParamFlag(QStringLiteral("need_green_valid")))) {
        WsMessage(1012111, QStringLiteral("Ez a szerviz kategória nem választható!"));
        rg_bmi_category->setFocus();
        return false;
    }
    if (PayType() <= 0) {
        WsMessage(1000977, QStringLiteral("A fizetési módot meg kell adni!"));
        // The box is disabled when the request fixes the work type, and a disabled field cannot
        // take the focus.
        if (cdb_job_paytype->isEnabled())
            cdb_job_paytype->setFocus();
        return false;
    }
    if (p_guar->isVisibleTo(this) && p_claims->CampaignRequired() && cb_campaign->currentText().trimmed().isEmpty()) {
        WsMessage(0, l_campaign->text().remove(u'&') + QStringLiteral(" ") + jeText(1002076, "kötelező"));
        if (cb_campaign->isVisible() && cb_campaign->isEnabled())
            cb_campaign->setFocus();
        return false;
    }
    return !p_guar->isVisibleTo(this) || RequiredFieldsFilled(p_guar);
}

// Hands the request to the claim panel with two values of the stored job; for a new job that row
// stays empty. It runs on opening and on each accepted change to a pay type with a claim form.
void Tjobedit_frm::FillClaims()
{
    if (!m_request)
        return;
    QVariantMap row;
    if (m_jobs && m_jobId != 0)
        for (const char *name : {"ford_ows_send_campaingn_items", "damage_description"})
            row.insert(QString::fromLatin1(name), JobValue(name));
    p_claims->SetJobId(m_jobId);
    p_claims->origin = Origin();
    p_claims->Fill(*m_request, row, m_readOnly, m_jobId == 0);
}

// Stores the job and returns true once it has an id to refer to. On false nothing has been written
// and the window should stay open. It is used by OK, and also before the first item or the roster
// of a new job.
bool Tjobedit_frm::write_head()
{
    if (!verify())
        return false;
    // A job of origin 6 is one at a fixed price, so a price of 0 is refused here in addition to
    // the checks in verify.
    if (Origin() == 6 && ne_fixedprice->Value() == 0) {
        WsMessage(0, jeText(-30089, "%s kötelező!")
                         .replace(QStringLiteral("%s"),
                                  jeText(2001073, "Fix ár") + QStringLiteral(" ") + jeText(1003155, "Nettó érték")));
        return false;
    }
    // Tests the chosen type and not the text in the box, so a name typed without being picked does
    // not pass.
    if (m_productLineRequired && m_productLine.isEmpty()) {
        WsMessage(0, jeText(-30089, "%s kötelező!").replace(QStringLiteral("%s"), QStringLiteral("Szerviz terméktípus")));
        return false;
    }
    TJobWriteValues v;
    v.jobId = m_jobId;
    v.workOrderId = m_workOrderId;
    v.bookingId = m_bookingId;
    v.originId = Origin();
    v.statusId = Status();
    v.campaignCode = cb_campaign->currentText();
    v.workTypeId = WorkType();
    v.instrumentId = JobComboId(cdb_instrument);
    v.payTypeId = PayType();
    v.discountId = m_discountId;
    v.discount = ne_disc->Value();
    v.fixedPrice = ne_fixedprice->Value();
    v.fixedPriceVat = ne_fixedprice_vat->Value();
    v.overheadPercent = ne_overhead->Value();
    v.description = e_description->text();
    v.itemNo = ce_item_no->Value();
    if (rg_bmi_category->currentIndex() >= 0) {
        // m_jobTypes holds the rows of all work types, and a position such as 0 can occur in
        // several of them. The name is therefore compared too. If no row fits, both ids keep their
        // initial values.
        for (const QVariantMap &row : m_jobTypes)
            if (JobRowValue(row, {"item_index"}).toInt() == rg_bmi_category->currentIndex() &&
                JobRowValue(row, {"job_type_name", "DESCRIPTION"}).toString().trimmed() ==
                    rg_bmi_category->currentText()) {
                v.jobTypeId = JobRowValue(row, {"job_type_id"}).toInt();
                v.bmiCategoryId = JobRowValue(row, {"bmi_category_id"}).toInt();
            }
    }
    // -1 tells the save that the box was not offered.
    v.experienceIndex = cb_job_type_1->isVisibleTo(this) ? cb_job_type_1->currentIndex() : -1;
    v.hidePrintItems = chk_hide_print_items->isChecked();
    v.useLabourMultiplier = chk_labour_multiplayer->isChecked();
    v.payerId = m_payerId;
    v.exportType = JobComboId(dbc_export_type);
    v.discountToOwner = chk_discount_to_owner->isChecked();
    // The minimum date is shown as a blank and means no date, so in that case the field is left
    // unset.
    if (de_deferred->date() > de_deferred->minimumDate())
        v.deferredDate = de_deferred->date();
    v.denialReasonId = JobComboId(cdb_denial_reason);
    v.deferredReasonId = JobComboId(cdb_deferred_reason);
    // The visibility goes along with the text, so the save can tell a field that was not offered
    // from one left empty.
    v.rejectionShown = e_rejection_reason->isVisibleTo(this);
    v.rejectionReason = e_rejection_reason->text();
    v.repairPaused = chk_repairpaused->isChecked();
    v.rejectedToInvoice = chk_rejected_to_invoice->isVisibleTo(this) && chk_rejected_to_invoice->isChecked();
    v.split = m_split;
    v.productLine = m_productLine;
    if (p_guar->isVisibleTo(this))
        v.claimParams = p_claims->SaveParams();
    if (cdb_xentry_class->isVisibleTo(this))
        v.classification = cdb_xentry_class->currentData().toString();
    v.defectKeyShown = e_xentry_defect->isVisibleTo(this);
    v.defectKey = e_xentry_defect->text();
    // The id is asked back only for a new job; for a stored one it is already known.
    const QVariantMap out = WsProc(JobWriteProcedure(v), JobWriteParams(v),
                                   m_jobId > 0 ? QStringList{} : QStringList{QStringLiteral("pjob_id")});
    // Kept at once, so a later save from the same window changes this job and does not create a
    // second one: adding an item stores the job, and OK then saves it again.
    if (m_jobId <= 0)
        m_jobId = out.value(QStringLiteral("pjob_id")).toInt();
    // Comes last because it needs the job's id, which a new job has only now.
    WriteJobByd();
    return true;
}

void Tjobedit_frm::b_okClick()
{
    // Takes the focus from the field being edited first, so that its exit handler works out VAT
    // and discount before the values are read. Without this, OK by keyboard could save a price
    // with the VAT of the former one.
    b_ok->setFocus();
    if (write_head())
        accept();
}

// Compares what the controls show now with what m_opened kept at the start, in six values that
// affect prices. It reads the controls, so it must be called while the window still exists.
bool Tjobedit_frm::PriceBasisChanged()
{
    TJobPriceBasis now;
    now.fixedPrice = ne_fixedprice->Value();
    now.discountId = m_discountId;
    now.overheadPercent = ne_overhead->Value();
    now.payTypeId = PayType();
    now.keeperDiscount = chk_discount_to_owner->isChecked();
    now.payerId = m_payerId;
    return JobPriceBasisChanged(m_opened, now);
}

// Ctrl with Insert, Enter or Delete works anywhere in the window; Delete without Ctrl is for the
// item list only. The result tells whether the key is used up.
bool Tjobedit_frm::ItemKey(const QKeyEvent *event, bool inItemList)
{
    if (event->modifiers() == Qt::ControlModifier) {
        TZButton *target = event->key() == Qt::Key_Insert                                       ? b_newitem
                           : event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ? b_mod
                           : event->key() == Qt::Key_Delete                                    ? b_del
                                                                                               : nullptr;
        if (target) {
            // The key counts as used even when the button is disabled, so it does not go on to act
            // on a text field. Visibility is not asked, because the button for a new item is
            // hidden and reached through its key.
            if (target->isEnabled())
                target->click();
            return true;
        }
    }
    // The list deletes its item with Delete whatever else is held (the list itself would take the key).
    if (inItemList && event->key() == Qt::Key_Delete) {
        // Here the button must be visible too, so outside a repair order, where it is hidden, the
        // bare key deletes nothing.
        if (b_del->isVisible() && b_del->isEnabled())
            b_del->click();
        return true;
    }
    return false;
}

bool Tjobedit_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Sees the list's keys before the list does; returning true keeps the list from acting on them
    // as well.
    if (watched == g_jobitem && event->type() == QEvent::KeyPress && ItemKey(static_cast<QKeyEvent *>(event), true))
        return true;
    return TZForm::eventFilter(watched, event);
}

void Tjobedit_frm::keyPressEvent(QKeyEvent *event)
{
    // Gets the keys that the focused control has left unused. Passing whether the list has the
    // focus keeps a bare Delete elsewhere from removing an item.
    if (ItemKey(event, g_jobitem->hasFocus())) {
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}

// Runs the editor for one request and writes the outcome back into it. The result is true whenever
// there is a job afterwards, not only after OK: cancelling after an item was added to a new job
// gives true with the new id.
bool EditWorkshopJob(JobEditRequest &request)
{
    Tjobedit_frm w(request.owner ? request.owner : QApplication::activeWindow());
    // Declared after the window so that it is destroyed first; Current is null again before the
    // window goes away.
    JeCurrentScope current(&w);
    w.Setup(request);
    // A job without a work type starts with type 1 if the list has more than one entry. The
    // handlers are active by now, so this also fills the categories for that type.
    if (w.cdb_jobtype->currentIndex() <= 0 && w.cdb_jobtype->count() > 1)
        JobSelect(w.cdb_jobtype, 1);
    // A claim's first empty mandatory field, else the description while it is empty and
    // open to typing, else the items.
    const bool claimFocused = w.p_guar->isVisibleTo(&w) && w.p_claims->FocusFirstEmptyRequired();
    if (!claimFocused) {
        if (w.e_description->text().isEmpty() && w.e_description->isEnabled() && !w.e_description->ReadOnly())
            w.e_description->setFocus();
        else
            w.g_jobitem->setFocus();
    }
    w.exec();
    // Size and columns are kept however the window was closed, as they are the user's habits and
    // not part of the job.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(&w);
    SaveGridLayout(QStringLiteral("JOB_ITEM"), w.g_jobitem);
    // Taken while the window still exists, because the last of the three reads its controls.
    request.jobId = w.JobId();
    request.orderHead = w.OrderHead();
    request.priceBasisChanged = w.PriceBasisChanged();
    return request.jobId != 0;
}
