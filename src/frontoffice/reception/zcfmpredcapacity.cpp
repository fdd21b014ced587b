/*
 * Lets a user plan expected hours per worker and day in a grid whose columns are built at run time
 * from the chosen period. Control runs in one chain: BuildDayColumns fixes m_from and m_days and
 * makes a new view, LoadCapacityWorkers refills the in-memory table with one row per worker, and
 * LoadCapacityValues puts the stored values into the day cells. A later step relies on what the
 * earlier ones left behind, and a closed table means that no capacity type is chosen. Edits stay
 * in the table until saving writes the changed cells, or cancelling reads the stored values again.
 */
#include "frontoffice/reception/zcfmpredcapacity.h"
#include "base/sessionlocale.h"
#include "base/numbertext.h"
#include "frontoffice/scheduling/monthdaygrid.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "frontoffice/core/predcapacity.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <memory>

namespace {

QString pcText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// "Please wait!" while the grid is rebuilt or read.
std::unique_ptr<Tfrm_Connecting> pcWait()
{
    // A dialog needs a QApplication; with a plain QCoreApplication the callers get null and simply
    // go on without a window.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto wait = std::make_unique<Tfrm_Connecting>(QApplication::activeWindow());
    wait->show();
    // The caller holds the window in a local variable, so it goes away on every way out of that
    // scope, early returns and exceptions included.
    return wait;
}

} // namespace

// The signals are connected before the type list is filled, so m_loading has to be set first:
// adding the first entry to an empty combo box already changes its current index and would start a
// load without any day columns.
TZCFM_pred_capacity_frm::TZCFM_pred_capacity_frm(QWidget *owner)
    : TZForm(owner), mem_workers(std::make_unique<TZMemTable>()), ds_workers(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("ZCFM_pred_capacity_frm"));
    setWindowTitle(pcText(2002365, "CFM Predikált kapacitások tervezése"));
    ds_workers->SetDataSet(mem_workers.get());
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    cbx_capacity_type = new QComboBox(this);
    cbx_capacity_type->setObjectName(QStringLiteral("cbx_capacity_type"));
    top->addWidget(new QLabel(pcText(2002364, "Kapacitás típus"), this));
    top->addWidget(cbx_capacity_type, 1);
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    btn_set_date = NamedButton(this, "btn_set_date", QStringLiteral("&---"));
    btn_setdate = NamedButton(this, "btn_setdate", 2002443, "Beálít");
    top->addWidget(new QLabel(pcText(2002331, "Megjelenített idöszak"), this));
    top->addWidget(de_from);
    top->addWidget(de_to);
    top->addWidget(btn_set_date);
    top->addWidget(btn_setdate);
    layout->addLayout(top);
    cx_grid = NewPlannerGridArea(this, pnl_grid);
    layout->addWidget(pnl_grid, 1);
    auto *buttons = new QHBoxLayout;
    btn_edit = NamedButton(this, "btn_edit", 1000033, "Modify");
    btn_save = NamedButton(this, "btn_save", -10117, "&Save");
    btn_cancel = NamedButton(this, "btn_cancel", 2002442, "Nem ment");
    b_close = NamedButton(this, "b_close", 2001415, "&Close");
    buttons->addWidget(btn_edit);
    buttons->addWidget(btn_save);
    buttons->addWidget(btn_cancel);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    layout->addLayout(buttons);
    resize(1000, 520);

    connect(btn_edit, &QPushButton::clicked, this, &TZCFM_pred_capacity_frm::btn_editClick);
    connect(btn_save, &QPushButton::clicked, this, &TZCFM_pred_capacity_frm::btn_saveClick);
    connect(btn_cancel, &QPushButton::clicked, this, &TZCFM_pred_capacity_frm::btn_cancelClick);
    connect(btn_setdate, &QPushButton::clicked, this, &TZCFM_pred_capacity_frm::BuildDayColumns);
    connect(btn_set_date, &QPushButton::clicked, this, [this] {
        ShowDateIntervalDialog(pcText(2002331, "Megjelenített idöszak"), de_from, de_to, m_datePreset);
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbx_capacity_type, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            LoadCapacityWorkers();
    });

    // The period: three days back, two months on; the types not deleted, none chosen.
    m_loading = true;
    const QDate today = qiro::ClockNow().date();
    de_from->SetDate(qiro::ToDateTime(today.addDays(-3)));
    // Both ends are counted from the same start. With 10 March as today the period runs from 7
    // March to 6 May, which BuildDayColumns turns into 61 day columns.
    de_to->SetDate(qiro::ToDateTime(today.addDays(-3 + 60)));
    // The item data is a list of type id, worker group and day limit, in that order;
    // LoadCapacityWorkers reads it by position. The blank entry carries zeros, and type id 0
    // stands for no choice.
    cbx_capacity_type->addItem(QString(), QVariantList{0, 0, 0});
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
             QStringLiteral("select capacity_type_id, paramsname('ZCFM_PRED_CAPACITY_TYPE', :pLangId, capacity_type_id) "
                            "name, custype_id, day_limit from zcfm_pred_capacity_type where deleted is null order by 2"),
             {{QStringLiteral("pLangId"), qiro::masterdata::RegisterLanguageId()}}))
        cbx_capacity_type->addItem(row.value(QStringLiteral("NAME")).toString(),
                                   QVariantList{row.value(QStringLiteral("CAPACITY_TYPE_ID")).toInt(),
                                                row.value(QStringLiteral("CUSTYPE_ID")).toInt(),
                                                row.value(QStringLiteral("DAY_LIMIT")).toInt()});
    cbx_capacity_type->setCurrentIndex(0);
    // No view exists yet, so this call sets the buttons and selectors only; BuildDayColumns calls
    // it again for the columns.
    UpdatePredCapacityControls();
    m_loading = false;
    BuildDayColumns();
    FinishCreate();
}

TZCFM_pred_capacity_frm::~TZCFM_pred_capacity_frm()
{
    // The members, and with them the table and its data source, are destroyed before the base
    // class deletes the child widgets. Detaching here keeps the view from pointing at a data
    // source that is already gone.
    if (cx_gridTV1)
        cx_gridTV1->SetDataSource(nullptr);
}

int TZCFM_pred_capacity_frm::capacityType() const
{
    // An empty list gives an invalid value here, which converts to 0, the same as the blank entry.
    return cbx_capacity_type->currentData().toList().value(0).toInt();
}

void TZCFM_pred_capacity_frm::BuildDayColumns()
{
    // The dates are taken over only when this method runs, from the button or the constructor.
    // Changing the date fields alone leaves the grid and m_from as they were.
    const QDate from = qiro::ToOptionalQDate(de_from->Date());
    const QDate to = qiro::ToOptionalQDate(de_to->Date());
    const QList<qiro::frontoffice::TMonthBand> months = qiro::frontoffice::PredCapacityMonths(from, to);
    // The month list serves as the check of the period: when it is empty, the grid shown so far
    // stays with its old m_from and m_days.
    if (months.isEmpty())
        return;
    m_loading = true;
    const auto wait = pcWait();
    m_from = from;
    // Both end days count: 1 to 3 March is a distance of 2 and makes 3 columns.
    m_days = int(from.daysTo(to)) + 1;
    // The old view lets go of the table before the table is closed and the view is replaced.
    if (cx_gridTV1)
        cx_gridTV1->SetDataSource(nullptr);
    mem_workers->Close();
    cx_gridTV1 = NewMonthDayView(cx_grid, from, to, 30);
    cx_gridTV1->setObjectName(QStringLiteral("cx_gridTV1"));
    // Each day's hours summed under it; codes count nothing.
    cx_gridTV1->OnFooterText = [this](const TZcxGridDBColumn *column) {
        // The function is kept by the view and reads the table when a footer is drawn, so it must
        // cope with a table that is closed between two loads.
        if (!column->FieldName().startsWith(QLatin1String("NEW_")) || !mem_workers->Active())
            return QString();
        QStringList cells;
        // The sum is taken from the cell texts of all rows at that moment, unsaved edits included.
        // A column without a field in the table hands over an empty list.
        TField *f = mem_workers->FindField(column->FieldName());
        for (int r = 0; f && r < mem_workers->RecordCount(); ++r)
            cells << mem_workers->ValueAt(r, f).toString();
        return qiro::AmountText(qiro::frontoffice::PredCapacitySum(cells, qiro::SessionLocale()), 1);
    };
    cx_gridTV1->SetFooterVisible(true);
    m_loading = false;
    // The worker table gets its fields from m_days, so it can be filled only after the new period
    // is set.
    LoadCapacityWorkers();
    // The new view has columns that have not been given their editing flags yet, so the controls
    // are set once more.
    UpdatePredCapacityControls();
}

void TZCFM_pred_capacity_frm::LoadCapacityWorkers()
{
    if (cx_gridTV1)
        cx_gridTV1->SetDataSource(nullptr);
    mem_workers->Close();
    // The number of fields depends on the period, so the old definitions must go before
    // OpenPlannerTable sets up the new ones.
    mem_workers->FieldDefs().Clear();
    const QVariantList type = cbx_capacity_type->currentData().toList();
    // Without a type or a period the table stays closed. LoadCapacityValues, Cell and saving test
    // for exactly this through Active().
    if (type.value(0).toInt() <= 0 || m_days <= 0)
        return;
    const auto wait = pcWait();
    Tdata_mod *dm = Tdata_mod::Instance();
    // An appointment-count type lists the opening-hours row too.
    const QVariant openHours = type.value(2).toInt() != 0 && dm
                                   ? QVariant(dm->GetSysParamInt(QStringLiteral("opening_hours_worker")))
                                   : QVariant();
    OpenPlannerTable(mem_workers.get(), m_days, ftString, 20);
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
             QStringLiteral("select l.cus_link_id, l.cus_link_name from cus_link l where l.deleted is null and "
                            "(is_cus_link_in_custype(l.cus_link_id, :pCustype_id) > 0 or l.cus_link_id = "
                            ":pOpen_hours_worker) order by l.cus_link_name"),
             {{QStringLiteral("pCustype_id"), type.value(1).toInt()}, {QStringLiteral("pOpen_hours_worker"), openHours}})) {
        // The values go in by position: name, id, then two fields for each day. A period of 61
        // days gives 2 + 122 = 124 values, so this count has to stay in step with the fields
        // OpenPlannerTable creates.
        QVariantList values{row.value(QStringLiteral("CUS_LINK_NAME")), row.value(QStringLiteral("CUS_LINK_ID"))};
        for (int i = 0; i < m_days * 2; ++i)
            values << QVariant();
        mem_workers->AppendRecord(values);
    }
    // A positive m_days comes only from BuildDayColumns, which also makes the view, so the view
    // exists here.
    cx_gridTV1->SetDataSource(ds_workers.get());
    LoadCapacityValues();
}

void TZCFM_pred_capacity_frm::LoadCapacityValues()
{
    if (!mem_workers->Active())
        return;
    const auto wait = pcWait();
    // Maps a worker id to its row in the table, which spares a search through the rows for every
    // stored value.
    const QHash<int, int> rowOf = PlannerRowsByWorker(mem_workers.get());
    // The cells are emptied first because the query returns stored values only; without this, an
    // edit in a cell with nothing stored would survive a cancel.
    ClearPlannerCells(mem_workers.get(), m_days);
    // The last day is m_days - 1 after the first; the query takes it in whole, up to 23:59:59.
    const QDate to = m_from.addDays(m_days - 1);
    const QLocale locale = qiro::SessionLocale();
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
             QStringLiteral("select worker_id, work_date, hours, memo_char, case when nvl(hours, 0) = 0 then memo_char "
                            "else to_char(hours) end val from zcfm_pred_capacity where capacity_type_id = "
                            ":pCAPACITY_TYPE_ID and work_date >= :pFromDate and work_date <= :pToDate order by worker_id"),
             {{QStringLiteral("pCAPACITY_TYPE_ID"), capacityType()},
              {QStringLiteral("pFromDate"), m_from.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))},
              {QStringLiteral("pToDate"), to.toString(QStringLiteral("yyyy-MM-dd 23:59:59"))}})) {
        const auto at = rowOf.constFind(row.value(QStringLiteral("WORKER_ID")).toInt());
        // A stored value may belong to a worker who is not listed for the type; it has no row and
        // is passed over.
        if (at == rowOf.cend())
            continue;
        const QDate day = QDate::fromString(row.value(QStringLiteral("WORK_DATE")).toString().left(10), Qt::ISODate);
        // The day index counts from 0: with a period from 7 March, a value of 10 March goes to
        // index 3.
        const int k = int(m_from.daysTo(day));
        if (k < 0 || k >= m_days)
            continue;
        const QVariant hours = row.value(QStringLiteral("HOURS"));
        // A code shows only where the hours are null or 0; otherwise the number wins. It is
        // written in the session's locale, because saving reads the cell text with that same
        // locale: 7.5 appears as "7,5" where the comma is the decimal sign.
        const QString value = hours.isNull() || hours.toDouble() == 0 ? row.value(QStringLiteral("MEMO_CHAR")).toString()
                                                                      : locale.toString(hours.toDouble());
        PutPlannerCell(mem_workers.get(), *at, k, value);
    }
    if (mem_workers->RecordCount() > 0) {
        // Records count from 1 and view rows from 0, so both lines mean the first worker.
        mem_workers->SetRecNo(1);
        cx_gridTV1->setCurrentIndex(cx_gridTV1->model()->index(0, 0));
    }
}

QString TZCFM_pred_capacity_frm::Cell(int workerId, int day) const
{
    // A closed table and a day outside 0 to m_days - 1 give an empty text, just like an unknown
    // worker or an empty cell.
    if (!mem_workers->Active() || day < 0 || day >= m_days)
        return QString();
    TField *id = mem_workers->FindField(QStringLiteral("WORKER_ID"));
    TField *cell = mem_workers->FindField(PlannerNewField(day));
    for (int r = 0; id && cell && r < mem_workers->RecordCount(); ++r)
        if (mem_workers->ValueAt(r, id).toInt() == workerId)
            return mem_workers->ValueAt(r, cell).toString();
    return QString();
}

void TZCFM_pred_capacity_frm::UpdatePredCapacityControls()
{
    btn_edit->setEnabled(!m_editMode);
    ShowPlannerEditMode(pnl_grid, m_editMode);
    btn_save->setEnabled(m_editMode);
    btn_cancel->setEnabled(m_editMode);
    // Type and period are locked while editing, since changing either reloads the table and would
    // drop the unsaved cells.
    for (QWidget *w : std::initializer_list<QWidget *>{cbx_capacity_type, de_from, de_to, btn_set_date, btn_setdate})
        w->setEnabled(!m_editMode);
    if (cx_gridTV1) {
        // Only the day columns take a value, and only while editing.
        cx_gridTV1->OptionsData.Editing = m_editMode;
        for (int c = 0; c < cx_gridTV1->ColumnCount(); ++c)
            cx_gridTV1->GetColumn(c)->Editing = cx_gridTV1->GetColumn(c)->FieldName().startsWith(u"NEW_");
    }
}

void TZCFM_pred_capacity_frm::btn_editClick()
{
    m_editMode = true;
    UpdatePredCapacityControls();
}

void TZCFM_pred_capacity_frm::btn_cancelClick()
{
    m_editMode = false;
    UpdatePredCapacityControls();
    // Rereading the stored values is what discards the edits; the worker rows stay as they are.
    LoadCapacityValues();
}

void TZCFM_pred_capacity_frm::btn_saveClick()
{
    if (!mem_workers->Active())
        return;
    // Moving the focus to the grid makes a cell editor that is still open hand in its text before
    // the cells are compared.
    cx_gridTV1->setFocus();
    const auto wait = pcWait();
    const QLocale locale = qiro::SessionLocale();
    // Only the changed cells go; a server error stops here, the cells written before keep
    // what they were saved with.
    SaveChangedPlannerCells(mem_workers.get(), m_days, [this, &locale](int worker, int day, const QVariant &now) {
        // The cell text is split into hours and code with the session's locale, the reverse of
        // what LoadCapacityValues does when it fills the cell.
        const qiro::frontoffice::TPredCapacityValue value = qiro::frontoffice::PredCapacityCell(now.toString(), locale);
        qiro::masterdata::RunRegisterProc(QStringLiteral("WRITE_ZCFM_PRED_CAPACITY"),
                                          {{QStringLiteral("pCAPACITY_TYPE_ID"), capacityType()},
                                           {QStringLiteral("pWORKER_ID"), worker},
                                           {QStringLiteral("pWORK_DATE"), QDateTime(m_from.addDays(day), QTime(0, 0))},
                                           {QStringLiteral("pHOURS"), value.hours},
                                           {QStringLiteral("pMEMO_CHAR"), value.memoChar}});
    });
    // Reached only after the last changed cell is written; an exception on the way leaves the
    // window in edit mode with the entered values still in the table.
    m_editMode = false;
    UpdatePredCapacityControls();
}

void ShowZCFMPredCapacity(QWidget *owner)
{
    // The window lives on the stack and runs modally, so its table and edits are gone when the
    // call returns.
    TZCFM_pred_capacity_frm form(owner ? owner : QApplication::activeWindow());
    form.exec();
}
