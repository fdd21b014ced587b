/*
 * Collects labour lines for the jobs of one repair order in the table worknorma_tmp, lists them
 * beside the work items that already exist, and hands them to the server to be written on
 * confirmation. The current row of g_job decides what LoadLines reads into m_lines, whose index is
 * also the row in g_lines; edits go back through WriteLine, ModifyLine or DeleteLine. WITEM_ID
 * above 0 marks an existing work item, and EDIT tells a new line that is just in the grid ("INS")
 * from a collected one ("UPD"). m_filling mutes the grid handlers while code fills the grids, and
 * m_rememberedLabour carries the selection over a reload.
 */
#include "workshop/labourgroup.h"

#include "base/langtext.h"
#include "base/numbertext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstylesheets.h"
#include "shell/datamod.h"
#include "workshop/laboursplit.h"
#include "workshop/workshoplogic.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qiro::workshop;

namespace {

// Lines of existing work items are drawn in this shared style, lines without a quantity
// in the warning style.
constexpr int lgItemStyle = 91;
constexpr int lgNoQuantityStyle = 43;

// The literals hold accented letters, so they are decoded as UTF-8 before they go to the lookup.
QString lgText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The translated name wins and the category's own description stands in when there is none; "order
// by 2" sorts by that resulting name. Categories for which is_labour_category_site gives null are
// left out. The panel and the category dialog both fill their lists from here.
QList<QVariantMap> lgCategories()
{
    return WsRows(QStringLiteral("select cat_id id, coalesce(paramsname('LABOUR_CATEGORY', :langid, cat_id), "
                                 "description) name from labour_category where deleted is null and "
                                 "is_labour_category_site(cat_id) is not null order by 2"),
                  {{QStringLiteral("langid"), WsLangId()}});
}

// Looks the id up in rows already loaded, so drawing a line costs no query. The column keys are
// upper case although the statements write their aliases in lower case. An id that no row has
// gives an empty text.
QString lgNameOf(const QList<QVariantMap> &rows, int id)
{
    for (const QVariantMap &r : rows)
        if (r.value(QStringLiteral("ID")).toInt() == id)
            return r.value(QStringLiteral("NAME")).toString();
    return QString();
}

// Ids of 0 and below mean "none" here and become an invalid QVariant, so that the statement gets
// no value instead of the number 0: worker 17 stays 17, worker 0 becomes QVariant().
QVariant lgOptional(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

// Keys of the grid: Ctrl+Delete deletes a line, Insert (or Down on the last line) adds
// one by its short code.
class TLgKeys : public QObject
{
public:
    // The panel is also the QObject parent, so the filter is destroyed together with it and
    // m_panel needs no separate ownership.
    explicit TLgKeys(TLabourGroupPanel *panel) : QObject(panel), m_panel(panel) {}

protected:
    // Returning true consumes the key before the table's own navigation sees it; everything not
    // handled here goes on to the base class.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        // The modifiers are compared for equality, so Ctrl+Shift+Delete is not taken as a
        // deletion. The state of b_del decides whether the line may go, which keeps the rule in
        // UpdateButtons alone; the key is consumed even when the button is disabled.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            if (m_panel->b_del->isEnabled())
                m_panel->DeleteLine();
            return true;
        }
        // This also holds for an empty grid, where the current row is -1 and the row count 0, so
        // -1 == -1 and Down adds the first line. With three rows it holds on row 2.
        const bool atEnd = m_panel->g_lines->currentRow() == m_panel->g_lines->rowCount() - 1;
        if (key->key() == Qt::Key_Insert || (key->key() == Qt::Key_Down && atEnd)) {
            // AppendShortCodeLine may decline, for instance outside short mode; the key is
            // consumed all the same.
            m_panel->AppendShortCodeLine();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TLabourGroupPanel *m_panel;
};

} // namespace

// Builds the widgets, loads the lists, connects the signals and loads the jobs last. The order
// matters: LoadJobs ends in LoadLines, which gives the collected lines their lists from
// m_categories and m_siteWorkers, so both must be filled by then.
TLabourGroupPanel::TLabourGroupPanel(int workOrderId, int jobId, int categoryId, QWidget *parent)
    : QWidget(parent), m_workOrderId(workOrderId)
{
    setObjectName(QStringLiteral("labour_group"));
    pc = new TZPageControl(this);
    pc->setObjectName(QStringLiteral("pc_group"));
    ts_norm = pc->AddPage(lgText(1004216, "Norma tételek"));
    ts_norm->setObjectName(QStringLiteral("ts_norm"));
    ts_workers = pc->AddPage(lgText(1004217, "Workers"));
    ts_workers->setObjectName(QStringLiteral("ts_workers"));

    // One visible column; the job's id travels in the cell's UserRole data, where CurrentJob reads
    // it back.
    g_job = new QTableWidget(0, 1, ts_norm);
    g_job->setObjectName(QStringLiteral("g_job"));
    g_job->setHorizontalHeaderLabels({lgText(1004094, "Description")});
    g_job->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g_job->setSelectionBehavior(QAbstractItemView::SelectRows);
    g_job->setSelectionMode(QAbstractItemView::SingleSelection);
    g_job->horizontalHeader()->setStretchLastSection(true);
    g_job->verticalHeader()->hide();
    g_lines = new QTableWidget(0, ColumnCount, ts_norm);
    g_lines->setObjectName(QStringLiteral("g_lines"));
    g_lines->setHorizontalHeaderLabels({lgText(1004003, "Code"), lgText(1004094, "Description"),
                                        lgText(1004095, "Quantity"), lgText(1004096, "Unit"),
                                        lgText(1004017, "Category"), lgText(1003121, "Worker")});
    // Cells are not edited in place. Changes come from the lists set into the cells of collected
    // lines or from the dialog of ModifyLine.
    g_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g_lines->setSelectionBehavior(QAbstractItemView::SelectRows);
    g_lines->setSelectionMode(QAbstractItemView::SingleSelection);
    g_lines->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Stretch);
    g_lines->verticalHeader()->hide();
    g_lines->installEventFilter(new TLgKeys(this));
    dcb_oradij = new QComboBox(ts_norm);
    dcb_oradij->setObjectName(QStringLiteral("dcb_oradij"));
    b_del = WsButton(ts_norm, "b_norm_del", 1004935, QStringLiteral("Delete"));
    b_mod = WsButton(ts_norm, "b_norm_mod", 1000033, QStringLiteral("Módosít"));
    b_ok = WsButton(ts_norm, "b_norm_ok", 1004936, QStringLiteral("Ok"));

    auto *jobs = new QGroupBox(lgText(1004052, "Megrendelt munkák"), ts_norm);
    (new QVBoxLayout(jobs))->addWidget(g_job);
    auto *lines = new QGroupBox(lgText(1004216, "Norma tételek"), ts_norm);
    (new QVBoxLayout(lines))->addWidget(g_lines);
    auto *grids = new QHBoxLayout;
    grids->addWidget(jobs, 2);
    grids->addWidget(lines, 5);
    auto *below = new QHBoxLayout;
    below->addWidget(new QLabel(lgText(1004017, "Category"), ts_norm));
    below->addWidget(dcb_oradij);
    below->addStretch(1);
    below->addWidget(b_del);
    below->addWidget(b_mod);
    below->addWidget(b_ok);
    auto *norm = new QVBoxLayout(ts_norm);
    norm->addLayout(grids, 1);
    norm->addLayout(below);

    workers = new TLabourSplitPanel(workOrderId, ts_workers);
    (new QVBoxLayout(ts_workers))->addWidget(workers);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(pc);

    m_categories = lgCategories();
    WsFillCombo(dcb_oradij, m_categories);
    WsSelect(dcb_oradij, categoryId);
    if (categoryId <= 0)
        dcb_oradij->setCurrentIndex(0);
    // A line's worker is one of the session's site.
    m_siteWorkers = WsSiteWorkers();

    // The signal also fires when just the column changes, hence the row comparison; without it a
    // click within the same job would reload the lines and drop a new line not yet written. While
    // LoadJobs fills the grid the handler stays quiet, as LoadJobs loads the lines itself at the
    // end.
    connect(g_job, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (!m_filling && row != previous)
            LoadLines();
    });
    // A row the user moves to becomes the one a later reload returns to. During a fill the handler
    // must not run, or the intermediate rows would overwrite the remembered labour.
    connect(g_lines, &QTableWidget::currentCellChanged, this, [this] {
        if (m_filling)
            return;
        const int row = g_lines->currentRow();
        if (row >= 0 && row < m_lines.size())
            m_rememberedLabour = m_lines.at(row).value(QStringLiteral("LAB_ID")).toInt();
        UpdateButtons();
    });
    // A double click obeys the same condition as the button, so a new line without a written row
    // can't be opened in the dialog.
    connect(g_lines, &QTableWidget::cellDoubleClicked, this, [this] {
        if (b_mod->isEnabled())
            ModifyLine();
    });
    connect(b_del, &QPushButton::clicked, this, [this] { DeleteLine(); });
    connect(b_mod, &QPushButton::clicked, this, [this] { ModifyLine(); });
    // Confirmed goes out after the server has accepted the lines; a failed check or call leaves
    // the panel as it is.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (Confirm())
            emit Confirmed();
    });

    pc->setCurrentWidget(ts_norm);
    LoadJobs(jobId);
}

TLabourGroupPanel::~TLabourGroupPanel() = default;

// Gives 0 when no job is current; the callers treat 0 as "no job" and neither read nor write lines
// for it.
int TLabourGroupPanel::CurrentJob() const
{
    const int row = g_job->currentRow();
    return row < 0 ? 0 : g_job->item(row, 0)->data(Qt::UserRole).toInt();
}

// Gives 0 when nothing is selected, the same value that stands for "no category" in the lines.
int TLabourGroupPanel::CategoryId() const
{
    return dcb_oradij->currentIndex() < 0 ? 0 : dcb_oradij->currentData().toInt();
}

int TLabourGroupPanel::CurrentLine() const
{
    return g_lines->currentRow();
}

// The code column is where a short code gets picked, so it is shown in this mode alone. The flag
// also guards AppendShortCodeLine, which would otherwise open its list in a hidden column.
void TLabourGroupPanel::SetShortMode(bool value)
{
    m_shortMode = value;
    g_lines->setColumnHidden(ColCode, !value);
}

// The loaded short codes depend on these three values. They are discarded when one of them differs
// and read again at the next ShortCodeRows; a call with the same values keeps them and costs
// nothing.
void TLabourGroupPanel::SetShortCodeFilter(int modelId, int brandId, bool emptyNodes)
{
    if (modelId != m_modelId || brandId != m_brandId || emptyNodes != m_emptyNodes)
        m_shortCodesLoaded = false;
    m_modelId = modelId;
    m_brandId = brandId;
    m_emptyNodes = emptyNodes;
}

// Fills the job grid and makes jobId current. If that job is not among the rows, the first one is
// taken; with no rows at all nothing is current. A job without a status counts as status 0 through
// coalesce and so passes the "<= 5" condition.
void TLabourGroupPanel::LoadJobs(int jobId)
{
    const QList<QVariantMap> rows =
        WsRows(QStringLiteral("select job_id, description from job where wkf_id = :wkfid and coalesce(wkstat_id, 0) <= 5 "
                              "and orign_id in (3, 4, 5) order by job_id"),
               {{QStringLiteral("wkfid"), m_workOrderId}});
    // Emptying the grid and setting the current cell both change the current row. Unmuted, that
    // would run LoadLines in the middle of the fill.
    m_filling = true;
    g_job->setRowCount(0);
    int at = rows.isEmpty() ? -1 : 0;
    for (const QVariantMap &r : rows) {
        const int row = g_job->rowCount();
        g_job->insertRow(row);
        auto *cell = new QTableWidgetItem(r.value(QStringLiteral("DESCRIPTION")).toString());
        cell->setData(Qt::UserRole, r.value(QStringLiteral("JOB_ID")).toInt());
        g_job->setItem(row, 0, cell);
        if (r.value(QStringLiteral("JOB_ID")).toInt() == jobId)
            at = row;
    }
    if (at >= 0)
        g_job->setCurrentCell(at, 0);
    m_filling = false;
    // The handler was muted above, so the lines are loaded explicitly, once. With no job current
    // this empties the line grid.
    LoadLines();
}

// Reads the lines of the current job afresh and redraws the grid. m_lines is replaced as a whole,
// so a new line still marked "INS" disappears, and references into m_lines taken before the call
// are no longer valid.
void TLabourGroupPanel::LoadLines()
{
    const int job = CurrentJob();
    m_lines.clear();
    // The first half reads the job's work items, the second the collected lines with WITEM_ID 0
    // and EDIT "UPD". A union takes its column names from the first half, so t.hours arrives as
    // QUANTITY and l.hours, the norm, as HOURS. min(lab_id) keeps one row per work item when
    // several labours share a code. A work item shows a worker if it has exactly one worker row
    // and that row's time equals the quantity. Sorting by description, then code, mixes both
    // kinds.
    if (job > 0)
        m_lines = WsRows(
            QStringLiteral(
                "select w.cat_id, coalesce(paramsname('LABOUR_CATEGORY', :langid, w.cat_id), c.description) cat_name, "
                "w.labour_code, w.description, w.quantity, paramsname('ART_UNIT', :langid, w.unit_id) unit_name, "
                "w.witem_id, l.lab_id, l.hours, l.derivative_3an, l.old_lon6, coalesce(w.skill_id, l.skill_id) skill_id, "
                "(select max(lw.cus_link_id) from labour_worker lw where lw.witem_id = w.witem_id having count(*) = 1 "
                "and max(lw.inv_time) = w.quantity) cus_link_id, '' edit from work_item w left join labour_category c "
                "on c.cat_id = w.cat_id left join labour_codes l on l.lab_id = (select min(x.lab_id) from labour_codes x "
                "where x.code = w.labour_code and x.last_level = 'y') where w.job_id = :jobid and w.witype_id = 2 "
                "union all "
                "select t.cat_id, coalesce(paramsname('LABOUR_CATEGORY', :langid, t.cat_id), c.description) cat_name, "
                "t.lab_code, t.description, t.hours, paramsname('ART_UNIT', :langid, t.unit_id) unit_name, 0, t.lab_id, "
                "l.hours, l.derivative_3an, l.old_lon6, t.skill_id, t.cus_link_id, 'UPD' edit from worknorma_tmp t "
                "left join labour_category c on c.cat_id = t.cat_id left join labour_codes l on l.lab_id = t.lab_id "
                "where t.wkf_id = :wkfid and t.job_id = :jobid order by 4, 3"),
            {{QStringLiteral("langid"), WsLangId()},
             {QStringLiteral("jobid"), job},
             {QStringLiteral("wkfid"), m_workOrderId}});
    m_filling = true;
    // Going through 0 rows removes the old cells and their lists before the new rows are made.
    g_lines->setRowCount(0);
    g_lines->setRowCount(int(m_lines.size()));
    // The first row is the fallback. Among several lines with the remembered labour the last one
    // wins, since the loop goes on after a match.
    int at = m_lines.isEmpty() ? -1 : 0;
    for (int row = 0; row < m_lines.size(); ++row) {
        FillLineRow(row);
        if (m_rememberedLabour > 0 && m_lines.at(row).value(QStringLiteral("LAB_ID")).toInt() == m_rememberedLabour)
            at = row;
    }
    if (at >= 0)
        g_lines->setCurrentCell(at, ColDescription);
    m_filling = false;
    // The muted handler did not note the row chosen above, so it is noted here; after a fallback
    // the remembered labour is that of the first row.
    if (at >= 0)
        m_rememberedLabour = m_lines.at(at).value(QStringLiteral("LAB_ID")).toInt();
    UpdateButtons();
}

// Draws one entry of m_lines and can be repeated for the same row, as ChooseShortCode does.
// Callers raise m_filling around it.
void TLabourGroupPanel::FillLineRow(int row)
{
    const QVariantMap &line = m_lines.at(row);
    const bool item = line.value(QStringLiteral("WITEM_ID")).toInt() > 0;
    const double quantity = line.value(QStringLiteral("QUANTITY")).toDouble();
    // The order of the texts has to match the column order of the grid, because they are taken by
    // column index below.
    const QStringList texts{line.value(QStringLiteral("OLD_LON6")).toString(),
                            line.value(QStringLiteral("DESCRIPTION")).toString(),
                            qiro::FixedNumberText(quantity, 2),
                            line.value(QStringLiteral("UNIT_NAME")).toString(),
                            line.value(QStringLiteral("CAT_NAME")).toString(),
                            lgNameOf(m_siteWorkers, line.value(QStringLiteral("CUS_LINK_ID")).toInt())};
    // Both colours start invalid and are set to a cell only when valid, so a line without a style
    // keeps the look of the table.
    QColor text, brush;
    // Being a work item takes precedence over the quantity: a work item with quantity 0 gets style
    // 91, a collected line with 0 gets 43, and a collected line with 1.5 gets none.
    const int style = item ? lgItemStyle : quantity == 0 ? lgNoQuantityStyle : 0;
    if (style > 0)
        ApplyGridRowStyle(text, brush, style, false, false);
    for (int column = 0; column < ColumnCount; ++column) {
        auto *cell = new QTableWidgetItem(texts.at(column));
        if (text.isValid())
            cell->setForeground(text);
        if (brush.isValid())
            cell->setBackground(brush);
        g_lines->setItem(row, column, cell);
        // A redraw has to clear lists from the previous one, the short code list of a new line
        // included; whoever wants a list in the code column sets it after this method.
        g_lines->removeCellWidget(row, column);
    }
    if (item)
        return;
    // A collected line takes its category and worker from the lists in the grid.
    auto *category = new QComboBox(g_lines);
    category->setObjectName(QStringLiteral("dcb_line_category"));
    WsFillCombo(category, m_categories);
    WsSelect(category, line.value(QStringLiteral("CAT_ID")).toInt());
    if (line.value(QStringLiteral("CAT_ID")).toInt() <= 0)
        category->setCurrentIndex(0);
    auto *worker = new QComboBox(g_lines);
    worker->setObjectName(QStringLiteral("dcb_line_worker"));
    WsFillCombo(worker, m_siteWorkers);
    WsSelect(worker, line.value(QStringLiteral("CUS_LINK_ID")).toInt());
    if (line.value(QStringLiteral("CUS_LINK_ID")).toInt() <= 0)
        worker->setCurrentIndex(0);
    g_lines->setCellWidget(row, ColCategory, category);
    g_lines->setCellWidget(row, ColWorker, worker);
    // Connected after the list was filled and positioned, so that the preparation itself writes
    // nothing. The row is found by the widget when the signal comes, not captured, so the handler
    // doesn't depend on a row number from the time of drawing.
    connect(category, &QComboBox::currentIndexChanged, this, [this, category] {
        for (int r = 0; r < g_lines->rowCount(); ++r)
            if (g_lines->cellWidget(r, ColCategory) == category) {
                // m_lines is changed first because WriteLine takes its values from there, not from
                // the list.
                m_lines[r][QStringLiteral("CAT_ID")] = category->currentData().toInt();
                m_lines[r][QStringLiteral("CAT_NAME")] = category->currentText();
                WriteLine(r);
            }
    });
    connect(worker, &QComboBox::currentIndexChanged, this, [this, worker] {
        for (int r = 0; r < g_lines->rowCount(); ++r)
            if (g_lines->cellWidget(r, ColWorker) == worker) {
                // On a new line without a labour, WriteLine returns without writing, but the
                // worker stays in m_lines. ChooseShortCode doesn't touch it, so it is sent with
                // the insert later.
                m_lines[r][QStringLiteral("CUS_LINK_ID")] = worker->currentData().toInt();
                WriteLine(r);
            }
    });
}

// A work item can be modified but not deleted, a collected line can be both, and a new "INS" line
// neither, as it has no row in the table yet. Has to run whenever the current row or its EDIT
// value changes.
void TLabourGroupPanel::UpdateButtons()
{
    const int row = g_lines->currentRow();
    const bool collected = row >= 0 && row < m_lines.size() && m_lines.at(row).value(QStringLiteral("WITEM_ID")).toInt() == 0;
    // "collected" includes the range check on the row, so it must be tested before m_lines is
    // accessed.
    b_del->setEnabled(collected && m_lines.at(row).value(QStringLiteral("EDIT")).toString() != QLatin1String("INS"));
    b_mod->setEnabled(!m_lines.isEmpty() && row >= 0 &&
                      m_lines.at(row).value(QStringLiteral("EDIT")).toString() != QLatin1String("INS"));
}

// Error -20900, from the range Oracle reserves for application errors (-20000 to -20999), goes
// through the formatted message. The cast gives null for exceptions that are no database error,
// and those take the general path.
void TLabourGroupPanel::ShowServerError(const std::exception &e)
{
    const auto *db = dynamic_cast<const EZClientDBError *>(&e);
    if (db && db->ErrorCode() == -20900)
        Tdata_mod::ShowOraErrorFormatted(QString::fromUtf8(e.what()), db->ErrorCode(), 1000996, QStringLiteral("%s"));
    else
        WsShowError(this, e);
}

// Collects a labour for the current job and gives false if nothing was written. With the switch
// on, a labour of category 7 is stored with 7 even if 3 is chosen below the grid; a labour without
// a category, or the switch off, gives 3. The new row reaches the grid by the reload, so it shows
// what the server stored.
bool TLabourGroupPanel::AddLabour(const TGroupLabour &labour)
{
    // The labour's own category when the system takes it from the labour, else the one
    // chosen below the grid; without either the user chooses first.
    const int category = WsFlag(QStringLiteral("lab_cat_from_labour")) && labour.categoryId > 0 ? labour.categoryId
                                                                                                : CategoryId();
    if (category <= 0) {
        dcb_oradij->setFocus();
        return false;
    }
    const int job = CurrentJob();
    if (job <= 0) {
        WsMessage(1004934, QStringLiteral("Nincs kiválasztott munka!"));
        return false;
    }
    try {
        TWsParams params{{QStringLiteral("PWKF_ID"), m_workOrderId},
                         {QStringLiteral("PJOB_ID"), job},
                         {QStringLiteral("PLAB_ID"), labour.labourId},
                         {QStringLiteral("PUNIT_ID"), lgOptional(WsInt(QStringLiteral("def_lab_unit")))},
                         {QStringLiteral("PLANG"), WsLangId()},
                         {QStringLiteral("pcat_id"), category}};
        WsProc(QStringLiteral("INSERT_WORKNORMA_TMP"), params);
    } catch (const std::exception &e) {
        ShowServerError(e);
        return false;
    }
    // Set before the reload, so that LoadLines selects the line just added.
    m_rememberedLabour = labour.labourId;
    LoadLines();
    return true;
}

// Runs the query at first use and then answers from memory until SetShortCodeFilter discards the
// result. The flag is raised after the query, so a query that throws is tried again at the next
// call.
QList<QVariantMap> TLabourGroupPanel::ShortCodeRows()
{
    if (!m_shortCodesLoaded) {
        // The model is passed as a plain number because the statement tests ":pmodel = 0" for "no
        // restriction". A null there would make that test fail and leave just the labours without
        // a car type. With a model given, labours of that model and those without one are listed.
        m_shortCodes = WsRows(
            QStringLiteral("select l.lab_id, l.old_lon6, l.derivative_3an, l.hours, labourname(:langid, l.lab_id) "
                           "description, paramsname('DERIVATIVE', :langid, l.der_id) der_name, l.code, l.skill_id, "
                           "l.cat_id from labour_codes l where l.old_lon6 is not null and l.last_level = 'y' and "
                           "labour_has_child(l.lab_id, null, l.cartype_id, l.last_level, :pempty, :pbrand) > 0 and "
                           "(:pmodel = 0 or l.cartype_id is null or l.cartype_id = :pmodel) order by 2, 3"),
            {{QStringLiteral("langid"), WsLangId()},
             {QStringLiteral("pempty"), m_emptyNodes ? QVariant(QStringLiteral("y")) : QVariant()},
             {QStringLiteral("pbrand"), lgOptional(m_brandId)},
             {QStringLiteral("pmodel"), m_modelId}});
        m_shortCodesLoaded = true;
    }
    return m_shortCodes;
}

// Adds a line that lives just in m_lines and the grid, and opens the list of short codes in it.
// The table row follows once WriteLine has a labour and a category.
void TLabourGroupPanel::AppendShortCodeLine()
{
    if (!m_shortMode || CurrentJob() <= 0)
        return;
    for (const QVariantMap &line : m_lines)
        if (line.value(QStringLiteral("EDIT")).toString() == QLatin1String("INS"))
            return; // one new line at a time
    // The missing values read as 0 or empty. LAB_ID 0 in particular keeps WriteLine from writing
    // the line before a code is chosen.
    QVariantMap line{{QStringLiteral("WITEM_ID"), 0}, {QStringLiteral("EDIT"), QStringLiteral("INS")}};
    m_lines.append(line);
    const int row = g_lines->rowCount();
    // The muting also keeps m_rememberedLabour on the previous line, so a reload that drops the
    // new line returns there.
    m_filling = true;
    g_lines->insertRow(row);
    FillLineRow(row);
    auto *code = new QComboBox(g_lines);
    code->setObjectName(QStringLiteral("dcb_line_code"));
    // An empty entry with id 0 comes first, so no labour is preselected; ChooseShortCode refuses
    // the id 0.
    code->addItem(QString(), 0);
    for (const QVariantMap &r : ShortCodeRows())
        code->addItem(QStringList{r.value(QStringLiteral("OLD_LON6")).toString(),
                                  r.value(QStringLiteral("DERIVATIVE_3AN")).toString(),
                                  qiro::FixedNumberText(r.value(QStringLiteral("HOURS")).toDouble(), 2),
                                  r.value(QStringLiteral("DESCRIPTION")).toString(),
                                  r.value(QStringLiteral("DER_NAME")).toString()}
                          .join(QStringLiteral("  ")),
                      r.value(QStringLiteral("LAB_ID")));
    // Set after FillLineRow, which removes the widgets from the cells it draws.
    g_lines->setCellWidget(row, ColCode, code);
    g_lines->setCurrentCell(row, ColCode);
    m_filling = false;
    // "activated" comes from the user's choice alone, and also when the same entry is picked
    // again, whereas currentIndexChanged would fire when the first entry is added.
    connect(code, &QComboBox::activated, this, [this, code](int index) {
        for (int r = 0; r < g_lines->rowCount(); ++r)
            if (g_lines->cellWidget(r, ColCode) == code)
                ChooseShortCode(r, code->itemData(index).toInt());
    });
    UpdateButtons();
    code->setFocus();
    code->showPopup();
}

// Copies the chosen labour into the new line, redraws it and tries to write it. False means the
// row or labour was not usable; true does not tell whether the write succeeded.
bool TLabourGroupPanel::ChooseShortCode(int row, int labourId)
{
    if (row < 0 || row >= m_lines.size() || labourId <= 0)
        return false;
    QVariantMap labour;
    for (const QVariantMap &r : ShortCodeRows())
        if (r.value(QStringLiteral("LAB_ID")).toInt() == labourId)
            labour = r;
    if (labour.isEmpty())
        return false;
    const int own = labour.value(QStringLiteral("CAT_ID")).toInt();
    const int category = WsFlag(QStringLiteral("lab_cat_from_labour")) && own > 0 ? own : CategoryId();
    // A reference into m_lines, so nothing up to its last use may reload or extend the list.
    QVariantMap &line = m_lines[row];
    const QString shortCode = labour.value(QStringLiteral("OLD_LON6")).toString();
    line[QStringLiteral("LAB_ID")] = labourId;
    // The short code is put in front: code "123456" and "Brake pads" give "123456 Brake pads".
    line[QStringLiteral("DESCRIPTION")] = shortCode + u' ' + labour.value(QStringLiteral("DESCRIPTION")).toString();
    line[QStringLiteral("DERIVATIVE_3AN")] = labour.value(QStringLiteral("DERIVATIVE_3AN"));
    // The unit comes from the system setting def_lab_unit, the same one WriteLine passes as
    // PUNIT_ID, not from the labour.
    line[QStringLiteral("UNIT_NAME")] =
        WsRow(QStringLiteral("select paramsname('ART_UNIT', :langid, :unit) n from dual"),
              {{QStringLiteral("langid"), WsLangId()}, {QStringLiteral("unit"), WsInt(QStringLiteral("def_lab_unit"))}})
            .value(QStringLiteral("N"));
    // The quantity starts at the norm hours. HOURS keeps the norm separately, because ModifyLine
    // decides by it whether the quantity may be changed.
    line[QStringLiteral("QUANTITY")] = labour.value(QStringLiteral("HOURS"));
    line[QStringLiteral("HOURS")] = labour.value(QStringLiteral("HOURS"));
    line[QStringLiteral("OLD_LON6")] = shortCode;
    line[QStringLiteral("LABOUR_CODE")] = labour.value(QStringLiteral("CODE"));
    line[QStringLiteral("SKILL_ID")] = labour.value(QStringLiteral("SKILL_ID"));
    line[QStringLiteral("CAT_ID")] = category;
    line[QStringLiteral("CAT_NAME")] = lgNameOf(m_categories, category);
    m_filling = true;
    FillLineRow(row);
    // Lowered before WriteLine, which returns at once while m_filling is set.
    m_filling = false;
    // The row is written once it has a category; without one the user picks it first,
    // else the worker comes next.
    WriteLine(row);
    if (category > 0)
        if (auto *worker = qobject_cast<QComboBox *>(g_lines->cellWidget(row, ColWorker))) {
            g_lines->setCurrentCell(row, ColWorker);
            worker->setFocus();
            worker->showPopup();
        }
    return true;
}

// Writes one collected line: an insert while it is "INS", an update afterwards. It does not reload
// the grid, so the lists in the row and the focus survive and the user can go on from category to
// worker.
void TLabourGroupPanel::WriteLine(int row)
{
    if (m_filling || row < 0 || row >= m_lines.size())
        return;
    QVariantMap &line = m_lines[row];
    // Work items are changed through ModifyLine alone, and a line without a labour has nothing to
    // write yet.
    if (line.value(QStringLiteral("WITEM_ID")).toInt() > 0 || line.value(QStringLiteral("LAB_ID")).toInt() <= 0)
        return;
    const int category = line.value(QStringLiteral("CAT_ID")).toInt();
    // Not an error: the category list is opened instead, and the choice made there changes its
    // index, whose handler calls WriteLine again.
    if (category <= 0) {
        if (auto *combo = qobject_cast<QComboBox *>(g_lines->cellWidget(row, ColCategory))) {
            g_lines->setCurrentCell(row, ColCategory);
            combo->setFocus();
            combo->showPopup();
        }
        return;
    }
    const int job = CurrentJob();
    const int labour = line.value(QStringLiteral("LAB_ID")).toInt();
    const int worker = line.value(QStringLiteral("CUS_LINK_ID")).toInt();
    try {
        if (line.value(QStringLiteral("EDIT")).toString() == QLatin1String("INS")) {
            if (job <= 0) {
                WsMessage(1004934, QStringLiteral("Nincs kiválasztott munka!"));
                return;
            }
            TWsParams params{{QStringLiteral("PWKF_ID"), m_workOrderId},
                             {QStringLiteral("PJOB_ID"), job},
                             {QStringLiteral("PLAB_ID"), labour},
                             {QStringLiteral("PUNIT_ID"), lgOptional(WsInt(QStringLiteral("def_lab_unit")))},
                             {QStringLiteral("PLANG"), WsLangId()},
                             {QStringLiteral("pcat_id"), category}};
            // Without a worker the parameter is left out of the call rather than passed as 0.
            if (worker > 0)
                params.append({QStringLiteral("pcus_link_id"), worker});
            WsProc(QStringLiteral("INSERT_WORKNORMA_TMP"), params);
            // From here on a change must update the row; left at "INS", the next choice of a
            // worker would insert the labour a second time.
            line[QStringLiteral("EDIT")] = QStringLiteral("UPD");
            // The labour is now fixed and its code becomes plain text. LAB_ID is part of the
            // condition by which the update and the deletion find the row.
            g_lines->removeCellWidget(row, ColCode);
            g_lines->setItem(row, ColCode, new QTableWidgetItem(line.value(QStringLiteral("OLD_LON6")).toString()));
        } else {
            // A collected line is addressed by repair order, job and labour, as m_lines carries no
            // row id for it. The hours are rounded to two decimals, so 1.234 is stored as 1.23,
            // and worker 0 clears the column.
            WsExec(QStringLiteral("update worknorma_tmp set cat_id = :catid, hours = round(:hours, 2), cus_link_id = "
                                  ":cuslinkid where wkf_id = :wkfid and job_id = :jobid and lab_id = :labid"),
                   {{QStringLiteral("catid"), category},
                    {QStringLiteral("hours"), line.value(QStringLiteral("QUANTITY")).toDouble()},
                    {QStringLiteral("cuslinkid"), lgOptional(worker)},
                    {QStringLiteral("wkfid"), m_workOrderId},
                    {QStringLiteral("jobid"), job},
                    {QStringLiteral("labid"), labour}});
        }
    } catch (const std::exception &e) {
        // EDIT keeps its value after a failure, so the next change of category or worker tries the
        // same statement again.
        ShowServerError(e);
        return;
    }
    m_rememberedLabour = labour;
    // After an insert the line is no longer "INS", which makes deleting and modifying available.
    UpdateButtons();
}

// Removes a collected line; work items are refused. An "INS" line has no table row, so for it the
// reload alone is enough.
void TLabourGroupPanel::DeleteLine()
{
    const int row = g_lines->currentRow();
    if (row < 0 || row >= m_lines.size() || m_lines.at(row).value(QStringLiteral("WITEM_ID")).toInt() > 0)
        return;
    if (m_lines.at(row).value(QStringLiteral("EDIT")).toString() != QLatin1String("INS"))
        WsExec(QStringLiteral("delete from worknorma_tmp where wkf_id = :wkfid and job_id = :jobid and lab_id = :labid"),
               {{QStringLiteral("wkfid"), m_workOrderId},
                {QStringLiteral("jobid"), CurrentJob()},
                {QStringLiteral("labid"), m_lines.at(row).value(QStringLiteral("LAB_ID"))}});
    // With nothing remembered, LoadLines selects the first line.
    m_rememberedLabour = 0;
    LoadLines();
}

// Changes category and quantity of a work item or a collected line in the dialog and stores them
// at once. Which of four statements runs depends on whether the line is a work item and whether
// its quantity was editable.
void TLabourGroupPanel::ModifyLine()
{
    const int row = g_lines->currentRow();
    if (row < 0 || row >= m_lines.size())
        return;
    // A copy, because LoadLines replaces m_lines; a reference would not outlast the reload.
    const QVariantMap line = m_lines.at(row);
    int category = line.value(QStringLiteral("CAT_ID")).toInt();
    double quantity = line.value(QStringLiteral("QUANTITY")).toDouble();
    // Only a labour without norm hours gets its quantity from the user.
    const bool editable = line.value(QStringLiteral("HOURS")).toDouble() == 0;
    // On Cancel the two variables keep their values and nothing is written.
    if (!EditNormItemCategory(category, quantity, editable))
        return;
    const int item = line.value(QStringLiteral("WITEM_ID")).toInt();
    try {
        // Where the quantity was not editable, the statement sets the category alone and the
        // stored quantity stays untouched.
        if (item > 0)
            // A quantity goes through the job-item write, which keeps the line's rules.
            if (editable)
                WsProc(QStringLiteral("UPDATE_JOBITEM"), {{QStringLiteral("pWITEM_ID"), item},
                                                          {QStringLiteral("pCAT_ID"), category},
                                                          {QStringLiteral("pQUANTITY"), quantity}});
            else
                WsExec(QStringLiteral("update work_item set cat_id = :catid where witem_id = :witemid"),
                       TWsParams{{QStringLiteral("catid"), category}, {QStringLiteral("witemid"), item}});
        else
            WsExec(editable ? QStringLiteral("update worknorma_tmp set cat_id = :catid, hours = :hours where wkf_id = "
                                             ":wkfid and job_id = :jobid and lab_id = :labid")
                            : QStringLiteral("update worknorma_tmp set cat_id = :catid where wkf_id = :wkfid and "
                                             "job_id = :jobid and lab_id = :labid"),
                   editable ? TWsParams{{QStringLiteral("catid"), category},
                                        {QStringLiteral("hours"), quantity},
                                        {QStringLiteral("wkfid"), m_workOrderId},
                                        {QStringLiteral("jobid"), CurrentJob()},
                                        {QStringLiteral("labid"), line.value(QStringLiteral("LAB_ID"))}}
                            : TWsParams{{QStringLiteral("catid"), category},
                                        {QStringLiteral("wkfid"), m_workOrderId},
                                        {QStringLiteral("jobid"), CurrentJob()},
                                        {QStringLiteral("labid"), line.value(QStringLiteral("LAB_ID"))}});
    } catch (const std::exception &e) {
        ShowServerError(e);
        return;
    }
    m_rememberedLabour = line.value(QStringLiteral("LAB_ID")).toInt();
    LoadLines();
    // The remembered labour is not exact enough for work items: several can share one, or have
    // none. The changed item is therefore looked up by its own id. m_filling is down, so the
    // handler notes the row and updates the buttons.
    if (item > 0)
        for (int r = 0; r < m_lines.size(); ++r)
            if (m_lines.at(r).value(QStringLiteral("WITEM_ID")).toInt() == item)
                g_lines->setCurrentCell(r, ColDescription);
}

// Checks the lines on display, work items included, before the server call. A new line without a
// chosen code has no QUANTITY, which reads as 0, so it stops the confirmation too. True means the
// procedure has run without an error.
bool TLabourGroupPanel::Confirm()
{
    for (int row = 0; row < m_lines.size(); ++row)
        if (m_lines.at(row).value(QStringLiteral("QUANTITY")).toDouble() == 0) {
            // Takes the user to the first line without a quantity; the message itself doesn't name
            // the line.
            g_lines->setCurrentCell(row, ColQuantity);
            WsMessage(1004536, QStringLiteral("Nincs minden adat megadva! !"));
            return false;
        }
    try {
        WsProc(QStringLiteral("WRITE_WORKNORMA_FROM_TMP"), {{QStringLiteral("PWKF_ID"), m_workOrderId}});
    } catch (const EZClientDBError &e) {
        // Error -20990 gets its own text, which asks for the warranty rate category to be set for
        // the site. This handler has to stand before the one for std::exception, or it would not
        // be reached.
        if (e.ErrorCode() == -20990)
            WsMessage(1013376,
                      QStringLiteral("Állítsa be a garanciális óradíjkategória rendszerkapcsolót ehez a telephelyhez!"));
        else
            ShowServerError(e);
        return false;
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
    return true;
}

// Discards what was collected for the whole repair order, not just for the current job, workers
// included. The grid is not refreshed here. If the first deletion fails, the second is skipped and
// the error is shown, not passed on.
void TLabourGroupPanel::DropCollected()
{
    try {
        WsExec(QStringLiteral("delete from worknorma_tmp where wkf_id = :wkfid"), {{QStringLiteral("wkfid"), m_workOrderId}});
        WsExec(QStringLiteral("delete from labour_worker_tmp where wkf_id = :wkfid"),
               {{QStringLiteral("wkfid"), m_workOrderId}});
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
}

// Offers the category and, for labours without norm hours, the quantity. The dialog writes nothing
// itself; EditNormItemCategory reads its fields after it closes.
Tlab_cat_mod_frm::Tlab_cat_mod_frm(int categoryId, double quantity, bool quantityEditable, QWidget *owner)
    : TZForm(owner)
{
    SetName(QStringLiteral("lab_cat_mod_frm"));
    setWindowTitle(lgText(1004017, "Category"));
    dcb_cat = new QComboBox(this);
    dcb_cat->setObjectName(QStringLiteral("dcb_cat"));
    WsFillCombo(dcb_cat, lgCategories());
    WsSelect(dcb_cat, categoryId);
    if (categoryId <= 0)
        dcb_cat->setCurrentIndex(0);
    ce_quantity = WsNumEdit(this, "ce_quantity", 3);
    ce_quantity->SetValue(quantity);
    b_ok = WsButton(this, "b_ok", 1000035, QStringLiteral("Ok"));
    b_cancel = WsButton(this, "b_cancel", 1000036, QStringLiteral("Cancel"));
    auto *form = new QFormLayout;
    form->addRow(lgText(0, "Munkadíj Kategória"), dcb_cat);
    auto *quantityLabel = new QLabel(lgText(1004095, "Quantity"), this);
    form->addRow(quantityLabel, ce_quantity);
    // A quantity that can't be changed is hidden together with its label, and b_okClick takes the
    // hidden field as the sign not to check it.
    quantityLabel->setVisible(quantityEditable);
    ce_quantity->setVisible(quantityEditable);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);
    b_ok->setDefault(true);
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

// Closes the dialog only with a category above 0 and, where the quantity is shown, a quantity
// other than 0. If both are missing, the focus goes to the category first.
void Tlab_cat_mod_frm::b_okClick()
{
    const bool category = dcb_cat->currentIndex() >= 0 && dcb_cat->currentData().toInt() > 0;
    // isHidden tells whether the field was hidden on purpose, which does not depend on the state
    // of the window around it.
    const bool quantity = ce_quantity->isHidden() || ce_quantity->Value() != 0;
    if (!category || !quantity) {
        WsMessage(1004536, QStringLiteral("Nincs minden adat megadva! !"));
        if (category)
            ce_quantity->setFocus();
        else
            dcb_cat->setFocus();
        return;
    }
    accept();
}

// Both references are input and output: they give the dialog its starting values and are
// overwritten on Ok alone, so the caller can go on using them after false.
bool EditNormItemCategory(int &categoryId, double &quantity, bool quantityEditable)
{
    Tlab_cat_mod_frm form(categoryId, quantity, quantityEditable, QApplication::activeWindow());
    if (form.ShowModal() != QDialog::Accepted)
        return false;
    categoryId = form.dcb_cat->currentData().toInt();
    // A hidden field's value is not read back, so the caller's quantity stays exactly as it came
    // in.
    if (quantityEditable)
        quantity = form.ce_quantity->Value();
    return true;
}
