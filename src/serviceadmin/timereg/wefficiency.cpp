/*
 * Runs the technician efficiency window as one form with two states: a summary grid, and a details
 * panel that takes its place for the worker picked there. The filter edits become SQL text and
 * parameters for three queries, which feed the three grids through their data sources. A summary
 * row supplies the worker of the breakdown, and a breakdown row supplies the period of the item
 * list. Whether pnl_details is visible decides what searching, the buttons and the export act on.
 * m_loading mutes the change handlers while code, not the user, sets the controls.
 */
#include "serviceadmin/timereg/wefficiency.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/salookups.h"
#include "serviceadmin/common/sareport.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

using namespace qiro::serviceadmin;
using namespace qiro::workshop;
using qiro::masterdata::TRegisterColumn;

namespace {

// Two patterns parted by a semicolon: the first for positive values, the second for negative ones
// with their minus sign.
const char kHours[] = ",##0.00;-,##0.00";
const char kPercent[] = ",0.00 %;-,0.00 %";

// The chosen key as a number. An empty box has a null key that does not convert, so it yields 0,
// as does text that is no number. Callers pass that 0 on as "nothing chosen".
int weKey(const TZDBLookupComboBox *box)
{
    bool ok = false;
    const int key = box->KeyValue().toInt(&ok);
    return ok ? key : 0;
}

TRegisterColumn weColumn(const char *field, int textId, const char *caption, const char *format = nullptr,
                         bool sorted = false)
{
    // Field names are plain ASCII, but captions hold accented letters and must be read as UTF-8.
    TRegisterColumn c{QLatin1String(field), textId, QString::fromUtf8(caption), sorted};
    if (format)
        c.displayFormat = QLatin1String(format);
    // Without a format the column keeps the display format that TRegisterColumn starts with, as
    // the text and time columns here do.
    return c;
}

// The hours of the named columns summed in the grid's footer.
void weSums(TZcxGridDBTableView *view, const QStringList &fields)
{
    SaSumFooters(view, fields, QLatin1String(kHours));
}

// A closed query without a statement, on the register session. The SQL and the parameters are set
// anew before each Open, because both depend on the filters of that moment. The caller owns the
// result.
std::unique_ptr<TZRpcClientDBQuery> weQuery(const char *name)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->Name = QLatin1String(name);
    q->SetSession(qiro::masterdata::RegisterSession());
    return q;
}

} // namespace

// Builds the window in an order that matters: queries, data sources, then the views bound to them.
// Lists and presets follow, and the signals are connected last, so filling the controls here runs
// none of the handlers below. updateButtons then sets the buttons for the still closed queries.
Tworker_efficiency_frm::Tworker_efficiency_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("worker_efficiency_frm"));
    setWindowTitle(GetLangText(1000118, QStringLiteral("Technician work efficiency")));
    m_sum = weQuery("q_sum");
    m_details = weQuery("q_details");
    m_items = weQuery("q_items");
    // The data sources point at the queries without owning them. They are declared after the
    // queries in the class and are therefore destroyed before them.
    ds_sum = std::make_unique<TDataSource>();
    ds_sum->SetDataSet(m_sum.get());
    ds_details = std::make_unique<TDataSource>();
    ds_details->SetDataSet(m_details.get());
    ds_items = std::make_unique<TDataSource>();
    ds_items->SetDataSet(m_items.get());

    auto *page = new QVBoxLayout(this);
    pnl_filter = new QWidget(this);
    pnl_filter->setObjectName(QStringLiteral("pnl_filter"));
    auto *g = new QGridLayout(pnl_filter);
    de_from = new TZDateEdit(pnl_filter);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(pnl_filter);
    de_to->setObjectName(QStringLiteral("de_to"));
    b_interval = WsButton(pnl_filter, "b_interval", 0, QStringLiteral("&---"));
    g->addWidget(new QLabel(QStringLiteral("Produktív idők dátuma"), pnl_filter), 0, 0);
    g->addWidget(de_from, 0, 1);
    g->addWidget(de_to, 0, 2);
    g->addWidget(b_interval, 0, 3);
    cb_worktype = SaLookupBox(pnl_filter, "cb_worktype", "CUSTYPE_ID", "DESCRIPTION");
    cb_skill = SaLookupBox(pnl_filter, "cb_skill", "ID", "DESCRIPTION");
    cb_worker = SaLookupBox(pnl_filter, "cb_worker", "CUS_LINK_ID", "NAME");
    dbc_site = SaLookupBox(pnl_filter, "dbc_site", "SITE_ID", "SITE_NAME");
    lbl_skill = new QLabel(QStringLiteral("Skill"), pnl_filter);
    lbl_site = new QLabel(GetLangText(1003040, QStringLiteral("Site")), pnl_filter);
    g->addWidget(new QLabel(GetLangText(2002366, QStringLiteral("Worker group")), pnl_filter), 1, 0);
    g->addWidget(cb_worktype, 1, 1, 1, 2);
    g->addWidget(lbl_skill, 2, 0);
    g->addWidget(cb_skill, 2, 1, 1, 2);
    g->addWidget(new QLabel(GetLangText(1094622, QStringLiteral("Worker")), pnl_filter), 3, 0);
    g->addWidget(cb_worker, 3, 1, 1, 2);
    g->addWidget(lbl_site, 4, 0);
    g->addWidget(dbc_site, 4, 1, 1, 2);
    chk_nemszamlazott = new QCheckBox(QStringLiteral("Nem számlázott munkák is"), pnl_filter);
    chk_nemszamlazott->setObjectName(QStringLiteral("chk_nemszamlazott"));
    chk_del_link = new QCheckBox(QStringLiteral("Már nem szerviz/karosszéria dolgozók is"), pnl_filter);
    chk_del_link->setObjectName(QStringLiteral("chk_del_link"));
    g->addWidget(chk_nemszamlazott, 1, 4);
    g->addWidget(chk_del_link, 2, 4);
    auto *views = new QHBoxLayout;
    rbtn_dayView = new QRadioButton(GetLangText(2001732, QStringLiteral("Day")), pnl_filter);
    rbtn_weekView = new QRadioButton(GetLangText(2001734, QStringLiteral("Week")), pnl_filter);
    rbtn_monthView = new QRadioButton(GetLangText(2001735, QStringLiteral("Month")), pnl_filter);
    rbtn_dayView->setObjectName(QStringLiteral("rbtn_dayView"));
    rbtn_weekView->setObjectName(QStringLiteral("rbtn_weekView"));
    rbtn_monthView->setObjectName(QStringLiteral("rbtn_monthView"));
    // The three buttons share one parent, so Qt keeps exactly one of them checked. periodKind
    // relies on this when it takes the month as its last case.
    rbtn_monthView->setChecked(true);
    for (QRadioButton *r : {rbtn_dayView, rbtn_weekView, rbtn_monthView})
        views->addWidget(r);
    g->addLayout(views, 3, 4);
    b_search = WsButton(pnl_filter, "b_search", 1000038, QStringLiteral("Search"));
    g->addWidget(b_search, 4, 4);
    page->addWidget(pnl_filter);

    grid_sum = new TZcxGrid(this);
    grid_sum->setObjectName(QStringLiteral("grid_sum"));
    // Shows names and figures only. CUS_LINK_ID is no column here; btn_detailsClick reads it from
    // the dataset, so the summary statement has to deliver it all the same.
    tv = qiro::masterdata::CreateRegisterView(
        grid_sum,
        {weColumn("CUS_LINK_NAME", 0, "Employee", nullptr, true), weColumn("BASE_WORKTIME", 9664018, "Full time", kHours),
         weColumn("HOURS", 1004315, "Productive time", kHours), weColumn("INV_TIME", 9664019, "Invoiced time", kHours),
         weColumn("PROD_FULL", 9664020, "Prod/Full %", kPercent), weColumn("INV_FULL", 9664021, "Inv/Full %", kPercent),
         weColumn("INV_PROD", 9664022, "Inv/Prod %", kPercent)},
        ds_sum.get());
    tv->setObjectName(QStringLiteral("tv"));
    // The percent columns stay out of the footer, as adding ratios means nothing: 80 % and 90 %
    // would show as 170 %.
    weSums(tv, {"BASE_WORKTIME", "HOURS", "INV_TIME"});
    page->addWidget(grid_sum, 1);

    pnl_details = new QWidget(this);
    pnl_details->setObjectName(QStringLiteral("pnl_details"));
    auto *details = new QVBoxLayout(pnl_details);
    lbl_worker_name = new QLabel(pnl_details);
    lbl_worker_name->setObjectName(QStringLiteral("lbl_worker_name"));
    details->addWidget(lbl_worker_name);
    pc_details = new QTabWidget(pnl_details);
    pc_details->setObjectName(QStringLiteral("pc_details"));
    grid_weekly = new TZcxGrid(pc_details);
    tv_weekly = qiro::masterdata::CreateRegisterView(
        grid_weekly,
        {weColumn("BEGIN_TIME", 0, "Időszak kesdete"), weColumn("END_TIME", 0, "Időszak vége"),
         weColumn("BASE_WORKTIME", 0, "Jelenléti idő", kHours), weColumn("OTHER_WORKTIME", 0, "Nem produktív idő", kHours),
         weColumn("HOURS", 1004315, "Productive time", kHours), weColumn("INV_TIME", 9664019, "Invoiced time", kHours),
         weColumn("PRODTIME_SAT", 0, "szombat", kHours), weColumn("PRODTIME_SUN", 0, "Vasárnap", kHours)},
        ds_details.get());
    tv_weekly->setObjectName(QStringLiteral("tv_weekly"));
    weSums(tv_weekly, {"BASE_WORKTIME", "OTHER_WORKTIME", "HOURS", "INV_TIME", "PRODTIME_SAT", "PRODTIME_SUN"});
    // Becomes tab 0; the items page added below becomes tab 1. The handlers compare with these
    // numbers, so another tab order means changing them too.
    pc_details->addTab(grid_weekly, QStringLiteral("Idő adatok"));
    auto *itemsPage = new QWidget(pc_details);
    auto *itemsLayout = new QVBoxLayout(itemsPage);
    chk_by_paytype = new QCheckBox(QStringLiteral("By work paytype"), itemsPage);
    chk_by_paytype->setObjectName(QStringLiteral("chk_by_paytype"));
    itemsLayout->addWidget(chk_by_paytype);
    grid_detail = new TZcxGrid(itemsPage);
    tv_detail = qiro::masterdata::CreateRegisterView(
        grid_detail,
        {weColumn("WKF", 0, "Munkalap szám"), weColumn("DESCRIPTION", 0, "Megnevezés"), weColumn("W_START", 0, "Munka kezdete"),
         weColumn("W_END", 0, "Munka vége"), weColumn("INPRODTIME", 0, "Nem produktív ", kHours),
         weColumn("PRODTIME", 0, "Óra", kHours), weColumn("INV_TIME", 9664019, "Invoiced time", kHours),
         weColumn("WPTYPE", 0, "Work paytype")},
        ds_items.get());
    tv_detail->setObjectName(QStringLiteral("tv_detail"));
    weSums(tv_detail, {"INPRODTIME", "PRODTIME", "INV_TIME"});
    itemsLayout->addWidget(grid_detail, 1);
    pc_details->addTab(itemsPage, QStringLiteral("Tételek"));
    details->addWidget(pc_details, 1);
    page->addWidget(pnl_details, 1);
    // The window starts in its summary state. btn_return is hidden and shown together with this
    // panel.
    pnl_details->hide();

    auto *buttons = new QHBoxLayout;
    btn_details = WsButton(this, "btn_details", 1057032, QStringLiteral("Details"));
    btn_return = WsButton(this, "btn_return", 0, QStringLiteral("Vissza"));
    b_print = WsButton(this, "b_print", 1000070, QStringLiteral("Print"));
    b_xls = WsButton(this, "b_xls", 1104553, QStringLiteral("&XLS file"));
    b_close = WsButton(this, "b_close", 1000037, QStringLiteral("Close"));
    for (TZButton *b : {btn_details, btn_return, b_print, b_xls})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_close);
    page->addLayout(buttons);
    btn_return->hide();

    // Lists, presets and what the main window shows.
    {
        // The block keeps the flag set to its end. reloadWorkers sets it once more inside; each
        // rollback restores the value it found, so the inner one leaves it true.
        QScopedValueRollback<bool> loading(m_loading, true);
        if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
            SaBindLookup(cb_worktype, [base] { return base->GetCustypeWorkersDS(1, 2, 0); });
            SaBindLookup(cb_skill, [base] { return base->GetLabourSkillDS(); });
            SaBindLookup(dbc_site, [base] { return base->GetSiteDS(QString(), QString(), 0); });
        }
        Tdata_mod *dm = Tdata_mod::Instance();
        // Without a data module the skill box stays hidden as well, and Filter then reports 0 for
        // it.
        const bool skills = dm && dm->GetSysParamFlag(QStringLiteral("skill_visible"));
        cb_skill->setVisible(skills);
        lbl_skill->setVisible(skills);
        // The call below wants a brand box and its label too, which this form does not offer. Two
        // throwaway widgets stand in for them and are hidden after the call, so they stay out of
        // sight whatever it does with them.
        auto *brandDummy = new QWidget(this);
        auto *brandLabel = new QLabel(this);
        SaFollowMainWindowBoxes(dbc_site, lbl_site, brandDummy, brandLabel);
        brandDummy->hide();
        brandLabel->hide();
        // A site number that is not positive becomes a null key, meaning no site chosen. This has
        // to precede reloadWorkers, which reads the site from the box.
        dbc_site->SetKeyValue(WsSiteId() > 0 ? QVariant(WsSiteId()) : QVariant());
        ApplyDateIntervalPreset(de_from, de_to, 6);
        reloadWorkers();
    }

    connect(b_interval, &QPushButton::clicked, this, [this] {
        int preset = -1;
        if (ShowDateIntervalDialog(windowTitle(), de_from, de_to, preset))
            filterChanged();
    });
    connect(b_search, &QPushButton::clicked, this, [this] { b_searchClick(); });
    connect(btn_details, &QPushButton::clicked, this, [this] { btn_detailsClick(); });
    connect(btn_return, &QPushButton::clicked, this, [this] { btn_returnClick(); });
    connect(b_print, &QPushButton::clicked, this, [this] { exportShown(true); });
    connect(b_xls, &QPushButton::clicked, this, [this] { exportShown(false); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(chk_by_paytype, &QCheckBox::clicked, this, [this] { chk_by_paytypeClick(); });
    // The one place that loads the items: whoever switches to tab 1, the user or btn_detailsClick,
    // gets them read afresh for the focused period. The buttons are updated on each switch, since
    // they follow the grid on show.
    connect(pc_details, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1 && !m_loading)
            openItems();
        updateButtons();
    });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { btn_detailsClick(); });
    for (TZDBLookupComboBox *box : {cb_worktype, cb_skill, cb_worker, dbc_site}) {
        // A new worker group or site first rebuilds the worker list. That clears cb_worker, whose
        // own signal is swallowed by m_loading, so filterChanged runs once for the whole change.
        connect(box, &TZDBLookupControl::OnKeyValueChanged, this, [this, box] {
            if (m_loading)
                return;
            if (box == cb_worktype || box == dbc_site)
                reloadWorkers();
            filterChanged();
        });
        // This class has no eventFilter of its own; the boxes' events go to the one inherited
        // through TZForm.
        box->installEventFilter(this);
    }
    for (QCheckBox *c : {chk_nemszamlazott, chk_del_link})
        connect(c, &QCheckBox::toggled, this, [this] { filterChanged(); });
    for (TZDateEdit *d : {de_from, de_to})
        connect(d, &TZDateEdit::OnChange, this, [this] { filterChanged(); });
    // Unlike the other filters, the period length searches at once. The signal is clicked, not
    // toggled, so one choice gives one search although two buttons change their state.
    for (QRadioButton *r : {rbtn_dayView, rbtn_weekView, rbtn_monthView})
        connect(r, &QRadioButton::clicked, this, [this] { b_searchClick(); });
    resize(980, 640);
    updateButtons();
    FinishCreate();
}

Tworker_efficiency_frm::~Tworker_efficiency_frm() = default;

// Collects the filter values for the summary statement. Keys are 0 where nothing is chosen, and a
// hidden site or skill box counts as not chosen even if it holds a key. isHidden tests the box's
// own flag, so the result does not depend on the window being on screen.
TEfficiencyFilter Tworker_efficiency_frm::Filter() const
{
    TEfficiencyFilter f;
    f.worker = weKey(cb_worker);
    f.site = !dbc_site->isHidden() ? weKey(dbc_site) : 0;
    f.skill = !cb_skill->isHidden() ? weKey(cb_skill) : 0;
    f.group = weKey(cb_worktype);
    f.notInvoicedToo = chk_nemszamlazott->isChecked();
    f.deletedLinksToo = chk_del_link->isChecked();
    return f;
}

// The chosen dates as a period. With an empty start the first store close date goes along as a
// third value for EfficiencyPeriod; it stays an invalid date when a start is given or there is no
// data module.
TEfficiencyPeriod Tworker_efficiency_frm::Period() const
{
    QDate first;
    const QDate from = qiro::ToOptionalQDate(de_from->Date());
    if (!from.isValid())
        if (Tdata_mod *dm = Tdata_mod::Instance())
            first = dm->GetFirstStoreCloseDate().date();
    return EfficiencyPeriod(from, qiro::ToOptionalQDate(de_to->Date()), first);
}

// The period length in the words the server procedure takes as ptimetype.
QString Tworker_efficiency_frm::periodKind() const
{
    return rbtn_dayView->isChecked() ? QStringLiteral("DAY") : rbtn_weekView->isChecked() ? QStringLiteral("WEEK")
                                                                                          : QStringLiteral("MONTH");
}

// Rebuilds the worker list for the chosen group and site, and drops the chosen worker, who may be
// absent from the new list. The loader captures group and site by value, so it keeps working with
// the values of this moment.
void Tworker_efficiency_frm::reloadWorkers()
{
    const int group = weKey(cb_worktype);
    const int site = !dbc_site->isHidden() ? weKey(dbc_site) : 0;
    QScopedValueRollback<bool> loading(m_loading, true);
    cb_worker->SetKeyValue(QVariant());
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        SaBindLookup(cb_worker, [base, group, site] { return base->GetWorkersDS(QStringLiteral("y"), group, site, QString()); });
}

// Marks the shown result as outdated. While the details are open the summary keeps its rows,
// because btn_returnClick shows it again without a new search.
void Tworker_efficiency_frm::filterChanged()
{
    if (m_loading)
        return;
    // A changed filter empties the summary until it is searched again.
    if (!pnl_details->isVisible())
        m_sum->Close();
    b_search->setEnabled(true);
    b_search->setDefault(true);
    updateButtons();
}

// Searches for the state the window is in: the breakdown of m_worker while the details panel is
// visible, otherwise the summary. Only the summary uses the whole filter; the breakdown takes the
// dates, the period length and the not-invoiced box.
void Tworker_efficiency_frm::b_searchClick()
{
    const TEfficiencyPeriod period = Period();
    if (pnl_details->isVisible()) {
        // The breakdown again with the chosen period length.
        try {
            // The select below gets just the worker as a parameter. Dates and period length reach
            // the server through this call alone, so it has to run before Open. If it throws,
            // Close has not run yet and the earlier breakdown stays on show.
            qiro::masterdata::RunRegisterProc(QStringLiteral("write_prodtime_temp"),
                                              {{QStringLiteral("pworker"), m_worker},
                                               {QStringLiteral("pdate_from"), period.from},
                                               {QStringLiteral("pdate_to"), period.to},
                                               {QStringLiteral("ptimetype"), periodKind()}});
            m_details->Close();
            m_details->SetSql(EfficiencyDetailsSql(chk_nemszamlazott->isChecked()));
            // Drops the parameters of the previous run before the new ones are set.
            m_details->SetParams(qiro::Params());
            qiro::masterdata::SetRegisterParam(*m_details, QStringLiteral("worker"), m_worker);
            m_details->Open();
        } catch (const std::exception &e) {
            WsShowError(this, e);
        }
        // Shown items belong to a row of the previous breakdown, so the view goes back to the time
        // tab. The next switch to tab 1 loads them for the new rows.
        pc_details->setCurrentIndex(0);
        updateButtons();
        return;
    }
    try {
        m_sum->Close();
        m_sum->SetSql(EfficiencySummarySql(Filter()));
        m_sum->SetParams(qiro::Params());
        qiro::masterdata::SetRegisterParam(*m_sum, QStringLiteral("fromdate"), period.from);
        qiro::masterdata::SetRegisterParam(*m_sum, QStringLiteral("todate"), period.to);
        m_sum->Open();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        // After an error the search button stays enabled, so the same filter can be tried again.
        return;
    }
    // Puts the focus on the first row, so that Details has a worker to open without a click in the
    // grid.
    tv->SetFocusedRowIndex(0);
    // The grid now matches the filter, so a repeated search is blocked until filterChanged enables
    // the button again.
    b_search->setEnabled(false);
    updateButtons();
}

// Goes one level deeper: from the summary to the breakdown of the focused worker, or from the
// breakdown to the items of the focused period. Does nothing when the summary is closed or empty.
void Tworker_efficiency_frm::btn_detailsClick()
{
    if (!pnl_details->isVisible()) {
        if (!m_sum->Active() || m_sum->RecordCount() == 0)
            return;
        // A negative index, with no row focused, counts as the first row. RowPosition then turns
        // the row on screen into a record position, because sorting the grid can make the two
        // differ.
        const int row = std::max(0, tv->FocusedRowIndex());
        const int position = tv->RowPosition(row);
        // Read as a double and cut to int, so that a number arriving as 412.0 gives 412. A null or
        // non-numeric value gives 0 and is turned away by the check below.
        m_worker = int(m_sum->ValueAt(position, m_sum->FieldByName(QStringLiteral("CUS_LINK_ID"))).toDouble());
        m_workerName = m_sum->ValueAt(position, m_sum->FieldByName(QStringLiteral("CUS_LINK_NAME"))).toString();
        if (m_worker <= 0)
            return;
        grid_sum->hide();
        // The panel must be visible before b_searchClick is called further down, since that method
        // picks the breakdown by this very state.
        pnl_details->show();
        btn_return->show();
        lbl_worker_name->setText(m_workerName);
        // From here on m_worker decides whose data is read, so the boxes that select workers are
        // locked until btn_returnClick frees them.
        for (QWidget *w : {static_cast<QWidget *>(cb_worktype), static_cast<QWidget *>(cb_skill),
                           static_cast<QWidget *>(cb_worker)})
            w->setEnabled(false);
        SetSoftDisabled(false);
        {
            QScopedValueRollback<bool> loading(m_loading, true);
            pc_details->setCurrentIndex(0);
        }
        b_searchClick();
        return;
    }
    // On the time tab: the items of the current period.
    pc_details->setCurrentIndex(1);
}

// Reads the items of m_worker for the period in the focused breakdown row, and then applies the
// settings that depend on the items view.
void Tworker_efficiency_frm::openItems()
{
    // Without a breakdown there is no period to read. Closing the query keeps the items of an
    // earlier period from staying on screen.
    if (!m_details->Active() || m_details->RecordCount() == 0) {
        m_items->Close();
        return;
    }
    // As in the summary, the focused row is mapped to its record position, and no focus means the
    // first row.
    const int position = tv_weekly->RowPosition(std::max(0, tv_weekly->FocusedRowIndex()));
    try {
        m_items->Close();
        m_items->SetSql(EfficiencyItemsSql(chk_nemszamlazott->isChecked()));
        m_items->SetParams(qiro::Params());
        qiro::masterdata::SetRegisterParam(*m_items, QStringLiteral("worker"), m_worker);
        // Both bounds are passed on as the dataset holds them, not rebuilt from displayed text, so
        // the items cover the same span as the row.
        qiro::masterdata::SetRegisterParam(*m_items, QStringLiteral("begin_time"),
                                           m_details->ValueAt(position, m_details->FieldByName(QStringLiteral("BEGIN_TIME"))));
        qiro::masterdata::SetRegisterParam(*m_items, QStringLiteral("end_time"),
                                           m_details->ValueAt(position, m_details->FieldByName(QStringLiteral("END_TIME"))));
        m_items->Open();
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    // The non-productive hours are hidden when the system parameter is 1. It is asked on each
    // load, also after a failed one.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        if (TZcxGridDBColumn *c = tv_detail->ColumnByFieldName(QStringLiteral("INPRODTIME")))
            c->SetVisible(dm->GetSysParamInt(QStringLiteral("prodtime_desc_type")) != 1);
    // Newly loaded items need their groups expanded again, which the handler does along with the
    // grouping.
    if (chk_by_paytype->isChecked())
        chk_by_paytypeClick();
    updateButtons();
}

// Goes back one level: from the items to the time tab, from there to the summary. The summary
// query was left open, so its rows reappear without a search.
void Tworker_efficiency_frm::btn_returnClick()
{
    if (pc_details->currentIndex() == 1) {
        pc_details->setCurrentIndex(0);
        return;
    }
    pnl_details->hide();
    btn_return->hide();
    grid_sum->show();
    for (QWidget *w : {static_cast<QWidget *>(cb_worktype), static_cast<QWidget *>(cb_skill),
                       static_cast<QWidget *>(cb_worker)})
        w->setEnabled(true);
    updateButtons();
}

// Groups the items by WPTYPE, with sums for each group. It runs on a click and after each load
// with the box checked, so its steps have to bear repeating.
void Tworker_efficiency_frm::chk_by_paytypeClick()
{
    // Unchecking changes nothing.
    if (!chk_by_paytype->isChecked())
        return;
    TZcxGridDBColumn *paytype = tv_detail->ColumnByFieldName(QStringLiteral("WPTYPE"));
    if (!paytype)
        return;
    paytype->SetWidth(100);
    paytype->SetSortOrder(qiro::grid::SortOrder::Ascending);
    tv_detail->OptionsView.SetGroupByBox(false);
    tv_detail->OptionsView.ColumnAutoWidth = false;
    // A negative index means not grouped yet. Without the test, each reload would ask for the
    // grouping again.
    if (paytype->GroupIndex() < 0)
        tv_detail->GroupByColumn(paytype);
    // The group rows already carry the value, so the column would only repeat it.
    paytype->SetVisible(false);
    // Just these two hour columns get a sum per group; INPRODTIME is summed in the grid's footer
    // only.
    for (const char *field : {"PRODTIME", "INV_TIME"})
        if (TZcxGridDBColumn *c = tv_detail->ColumnByFieldName(QLatin1String(field))) {
            c->GroupFooterKind = qiro::grid::skSum;
            c->GroupFooterFormat = QLatin1String(kHours);
        }
    tv_detail->FullExpand();
}

// Enables the buttons by the rows of the grid on show: the summary, the breakdown or the items.
// Details also needs a deeper level, so it is off on the items tab. Any code that opens a query or
// switches the view has to end up here.
void Tworker_efficiency_frm::updateButtons()
{
    bool rows = false;
    if (!pnl_details->isVisible())
        rows = m_sum->Active() && m_sum->RecordCount() > 0;
    else if (pc_details->currentIndex() == 0)
        rows = m_details->Active() && m_details->RecordCount() > 0;
    else
        rows = m_items->Active() && m_items->RecordCount() > 0;
    b_print->setEnabled(rows);
    b_xls->setEnabled(rows);
    btn_details->setEnabled(rows && (!pnl_details->isVisible() || pc_details->currentIndex() == 0));
}

// Sends the grid on show to the printer or to a file; the two flags in the last call are
// opposites. In the details state the title is extended, for example "Szerelők teljesítménye", the
// worker's name and "Tételek", each parted by a space.
void Tworker_efficiency_frm::exportShown(bool print)
{
    QString title = GetLangText(1004317, QStringLiteral("Szerelők teljesítménye"));
    QWidget *grid = grid_sum;
    if (pnl_details->isVisible()) {
        title += u' ' + m_workerName + u' ' + pc_details->tabText(pc_details->currentIndex());
        grid = pc_details->currentIndex() == 0 ? grid_weekly : grid_detail;
    }
    ShowGridExportPrint(this, grid, title, QString(), print, !print);
}
