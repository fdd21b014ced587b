#include "frontoffice/scheduling/workingshiftworker.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "controls/zgridlookup.h"
#include "frontoffice/scheduling/monthdaygrid.h"
#include "frontoffice/scheduling/workingshift.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/logindialog.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <exception>

namespace {

QVariant swwCall(const char *method, const QVariantList &args)
{
    return qiro::masterdata::RegisterSession()->Call(QStringLiteral("WorkingShiftInterface.") + QLatin1String(method), args);
}

// A day as the interface takes it.
QString swwDay(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy.MM.dd.")) + QStringLiteral(" 00:00");
}

} // namespace

Tworking_shift_worker_frm::Tworking_shift_worker_frm(QWidget *owner)
    : TZForm(owner), m_table(std::make_unique<TZMemTable>()), m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("working_shift_worker_frm"));
    setWindowTitle(GetLangText(2003036, QStringLiteral("Műszak beosztás tervező")));
    m_source->SetDataSet(m_table.get());
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    cb_group = new QComboBox(this);
    cb_group->setObjectName(QStringLiteral("cb_group"));
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    btn_interval = NamedButton(this, "btn_interval", QStringLiteral("&---"));
    btn_set = NamedButton(this, "btn_set", 2002443, "Beálít");
    top->addWidget(new QLabel(QStringLiteral("Dolgozó csoport"), this));
    top->addWidget(cb_group, 1);
    top->addWidget(de_from);
    top->addWidget(de_to);
    top->addWidget(btn_interval);
    top->addWidget(btn_set);
    layout->addLayout(top);
    cx_grid = NewPlannerGridArea(this, pnl_grid);
    layout->addWidget(pnl_grid, 1);
    auto *buttons = new QHBoxLayout;
    btn_edit = NamedButton(this, "btn_edit", QStringLiteral("&Módosít"));
    btn_save = NamedButton(this, "btn_save", QStringLiteral("Menté&s"));
    btn_cancel = NamedButton(this, "btn_cancel", 2002442, "Nem ment");
    b_close = NamedButton(this, "b_close", 2001415, "&Close");
    for (TZButton *b : {btn_edit, btn_save, btn_cancel})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    layout->addLayout(buttons);
    resize(1000, 520);

    connect(btn_set, &QPushButton::clicked, this, [this] { BuildGrid(); });
    connect(btn_interval, &QPushButton::clicked, this, [this] {
        ShowDateIntervalDialog(windowTitle(), de_from, de_to, m_preset);
    });
    connect(btn_edit, &QPushButton::clicked, this, [this] { setEditMode(true); });
    connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] {
        LoadAssignments();
        setEditMode(false);
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(cb_group, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            LoadWorkers();
    });

    // Three days back, sixty days on; the groups and the shifts not deleted, no group chosen.
    m_loading = true;
    const QDate start = qiro::ClockNow().date().addDays(-3);
    de_from->SetDate(qiro::ToDateTime(start));
    de_to->SetDate(qiro::ToDateTime(start.addDays(60)));
    cb_group->addItem(QString(), 0);
    try {
        TZRpcClientDBDataset rows;
        rows.LoadJsonResult(swwCall("getWorkerGroups", {}));
        for (int r = 0; r < rows.RecordCount(); ++r)
            cb_group->addItem(rows.ValueAt(r, rows.FieldByName(QStringLiteral("DESCRIPTION"))).toString(),
                              rows.ValueAt(r, rows.FieldByName(QStringLiteral("ID"))).toInt());
        rows.LoadJsonResult(swwCall("getWorkingShifts", {QStringLiteral("n")}));
        for (int r = 0; r < rows.RecordCount(); ++r)
            m_shifts << qMakePair(QVariant(rows.ValueAt(r, rows.FieldByName(QStringLiteral("ID"))).toInt()),
                                  rows.ValueAt(r, rows.FieldByName(QStringLiteral("CODE"))).toString());
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    cb_group->setCurrentIndex(0);
    m_loading = false;
    BuildGrid();
    setEditMode(false);
    FinishCreate();
}

Tworking_shift_worker_frm::~Tworking_shift_worker_frm()
{
    if (tv)
        tv->SetDataSource(nullptr);
}

void Tworking_shift_worker_frm::BuildGrid()
{
    const QDate from = qiro::ToOptionalQDate(de_from->Date());
    const QDate to = qiro::ToOptionalQDate(de_to->Date());
    if (!from.isValid() || !to.isValid() || to < from)
        return;
    Tfrm_Connecting wait(this);
    wait.setWindowTitle(GetLangText(1000906, QStringLiteral("Please wait!")));
    if (isVisible())
        wait.show();
    if (tv)
        tv->SetDataSource(nullptr);
    m_table->Close();
    m_from = from;
    m_days = int(from.daysTo(to)) + 1;
    tv = NewMonthDayView(cx_grid, from, to, 40);
    tv->setObjectName(QStringLiteral("tv"));
    for (int c = 0; c < tv->ColumnCount(); ++c) {
        TZcxGridDBColumn *column = tv->GetColumn(c);
        if (!column->FieldName().startsWith(u"NEW_"))
            continue;
        column->Editing = false;
        SetColumnLookupItems(column, m_shifts);
    }
    // Saturdays and Sundays in aqua.
    tv->OnCustomDrawCell = [this](int, int column, bool, QColor &, QColor &brush) {
        const TZcxGridDBColumn *c = tv->VisibleColumns(column);
        if (!c || !c->FieldName().startsWith(u"NEW_"))
            return;
        if (m_from.addDays(c->FieldName().mid(4).toInt()).dayOfWeek() >= 6)
            brush = QColor(0x00, 0xFF, 0xFF);
    };
    if (!m_loading)
        LoadWorkers();
}

void Tworking_shift_worker_frm::LoadWorkers()
{
    if (!tv)
        return;
    tv->SetDataSource(nullptr);
    OpenPlannerTable(m_table.get(), m_days, ftInteger);
    const int group = cb_group->currentData().toInt();
    if (group > 0) {
        try {
            TZRpcClientDBDataset rows;
            rows.LoadJsonResult(swwCall("getWorkers", {group}));
            for (int r = 0; r < rows.RecordCount(); ++r) {
                QVariantList values{rows.ValueAt(r, rows.FieldByName(QStringLiteral("CUS_LINK_NAME"))),
                                    rows.ValueAt(r, rows.FieldByName(QStringLiteral("CUS_LINK_ID"))).toInt()};
                for (int i = 0; i < m_days * 2; ++i)
                    values << QVariant();
                m_table->AppendRecord(values);
            }
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
        }
    }
    tv->SetDataSource(m_source.get());
    LoadAssignments();
}

void Tworking_shift_worker_frm::LoadAssignments()
{
    if (!m_table->Active())
        return;
    const QHash<int, int> rowOf = PlannerRowsByWorker(m_table.get());
    ClearPlannerCells(m_table.get(), m_days);
    try {
        TZRpcClientDBDataset rows;
        rows.LoadJsonResult(swwCall("getWorkingShiftWorkers", {swwDay(m_from), swwDay(m_from.addDays(m_days - 1))}));
        for (int r = 0; r < rows.RecordCount(); ++r) {
            const auto at = rowOf.constFind(rows.ValueAt(r, rows.FieldByName(QStringLiteral("WORKER_ID"))).toInt());
            if (at == rowOf.cend())
                continue;
            const QDate day = QDate::fromString(
                rows.ValueAt(r, rows.FieldByName(QStringLiteral("WORK_DATE"))).toString().left(10), Qt::ISODate);
            const int i = int(m_from.daysTo(day));
            if (i >= 0 && i < m_days)
                PutPlannerCell(m_table.get(), *at, i, rows.ValueAt(r, rows.FieldByName(QStringLiteral("WORKING_SHIFT_ID"))).toInt());
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void Tworking_shift_worker_frm::btn_saveClick()
{
    try {
        SaveChangedPlannerCells(m_table.get(), m_days, [this](int worker, int day, const QVariant &shift) {
            swwCall("writeWorkingShiftWorker", {worker, swwDay(m_from.addDays(day)), shift.isNull() ? 0 : shift.toInt()});
        });
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    setEditMode(false);
}

void Tworking_shift_worker_frm::setEditMode(bool on)
{
    m_editMode = on;
    ShowPlannerEditMode(pnl_grid, on);
    for (int c = 0; tv && c < tv->ColumnCount(); ++c)
        if (tv->GetColumn(c)->FieldName().startsWith(u"NEW_"))
            tv->GetColumn(c)->Editing = on;
    btn_edit->setEnabled(!on);
    btn_save->setEnabled(on);
    btn_cancel->setEnabled(on);
    for (QWidget *w : std::initializer_list<QWidget *>{cb_group, de_from, de_to, btn_interval, btn_set})
        w->setEnabled(!on);
}

void ShowWorkingShiftWorkers(QWidget *owner)
{
    Tworking_shift_worker_frm form(owner ? owner : QApplication::activeWindow());
    form.exec();
}
