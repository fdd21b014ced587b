/*
 * Shows recorded working time on three pages, a monthly summary, a list of entries and a calendar
 * of workers by days, which share one filter bar. Requests go to the server as JSON documents, and
 * the replies fill the grids or the calendar's cells. A changed filter leads to closeSearch, which
 * empties the summary and opens the search again; the other two pages load whenever they are
 * entered. While m_loading is set the main handlers stay silent, so code that sets the filters
 * must set it first. New and modified entries pass through editItem, after which the caller
 * reloads the list or the one calendar row.
 */
#include "frontoffice/scheduling/attendancelist.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/core/scheduleboard.h"
#include "frontoffice/scheduling/terminalcalendar.h"
#include "frontoffice/scheduling/workergridcalendar.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressDialog>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

using namespace qiro::frontoffice;
using qiro::masterdata::TRegisterColumn;

namespace {

const char kHours[] = ",##0.00;-,##0.00";

QString alText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// A null key, one that is no number and one below 1 all give 0, which the code here reads as
// "nothing chosen".
int alKey(const TZDBLookupComboBox *box)
{
    bool ok = false;
    const int key = box->KeyValue().toInt(&ok);
    return ok && key > 0 ? key : 0;
}

double alHours(const QTime &time)
{
    // Hours as a decimal rounded to two places: 07:20 is 26400000 ms, or 7.3333, and gives 7.33.
    // An invalid time gives 0, the same as midnight.
    return time.isValid() ? std::round((time.msecsSinceStartOfDay() / 3600000.0) * 100.0) / 100.0 : 0;
}

QString alDay(const QDate &day)
{
    return day.isValid() ? day.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

// A time system parameter ("hh:mm"); 00:00 when it holds none.
QTime alParamTime(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString text = dm ? dm->GetSysParamStr(QLatin1String(code)).trimmed() : QString();
    // Cut to five characters first, so a stored "07:30:00" reads as 07:30; the whole text would
    // not match the format.
    const QTime time = QTime::fromString(text.left(5), QStringLiteral("HH:mm"));
    return time.isValid() ? time : QTime(0, 0);
}

TRegisterColumn alColumn(const char *field, int textId, const char *caption, const char *format = nullptr)
{
    TRegisterColumn c{QLatin1String(field), textId, QString::fromUtf8(caption)};
    if (format)
        c.displayFormat = QLatin1String(format);
    return c;
}

void alSum(TZcxGridDBTableView *view, const QString &field, const char *format)
{
    // A field without a column is passed over. Otherwise the sum stands in the footer of the grid
    // and in that of each group, in the same format.
    if (TZcxGridDBColumn *column = view->ColumnByFieldName(field)) {
        column->FooterKind = qiro::grid::skSum;
        column->FooterFormat = QLatin1String(format);
        column->GroupFooterKind = qiro::grid::skSum;
        column->GroupFooterFormat = QLatin1String(format);
    }
}

// A day cell of the calendar: its entry as a rounded bar in the entry's colour, the whole
// cell for a day of eight hours or more, else a short bar with the day's total in red.
class TAttendanceCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The first column holds the worker's name and is drawn in the ordinary way; the roles
        // read below are filled for day cells.
        if (index.column() == 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->save();
        const bool selectedRow = option.state & QStyle::State_Selected;
        const QColor background = index.data(Qt::BackgroundRole).value<QColor>();
        painter->fillRect(option.rect, selectedRow ? QColor(Qt::blue).lighter(170) : background);
        const QRect r = option.rect;
        // buildCalendarRow sets crEntry for a day with an entry and leaves it empty otherwise, so
        // an empty text means a free day.
        if (!index.data(Tattandance_register_list_frm::crEntry).toString().isEmpty()) {
            const int total = index.data(Tattandance_register_list_frm::crTotal).toInt();
            // In a cell 34 pixels wide, a day of 8 hours gets a bar of 30 pixels, and one of 5
            // hours a bar of 18 with a red 5 to the right of it.
            const QRect bar(r.left() + 2, r.top() + 2, total >= 8 ? r.width() - 4 : 18, r.height() - 4);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(index.data(Tattandance_register_list_frm::crColor).value<QColor>());
            painter->drawRoundedRect(bar, 5, 5);
            QFont bold = option.font;
            bold.setBold(true);
            bold.setPointSize(7);
            painter->setFont(bold);
            painter->setPen(Qt::black);
            const QString description = index.data(Tattandance_register_list_frm::crDescription).toString();
            painter->drawText(QPoint(r.left() + 5, r.top() + 3 + QFontMetrics(bold).ascent()),
                              description.left(1));
            if (total < 8) {
                painter->setPen(Qt::red);
                painter->drawText(QPoint(r.left() + 22, r.top() + 3 + QFontMetrics(bold).ascent()),
                                  QString::number(total));
                // The brush still holds the entry's colour; without this line drawRect would fill
                // the cell and cover the bar and the number. The red pen set above draws the
                // frame.
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(r.adjusted(0, 0, -1, -1));
            }
        } else if (option.state & QStyle::State_HasFocus) {
            // The focus frame is drawn on free days; a day with an entry shows no focus of its
            // own.
            painter->setPen(Qt::blue);
            painter->drawRect(r.adjusted(0, 0, -1, -1));
        }
        // Pen, brush, font and the antialiasing hint were changed above; without the restore they
        // would carry over into the cells painted next.
        painter->restore();
    }
};

} // namespace

QJsonObject AttendanceRegisterRequest(const TAttendanceFilter &filter)
{
    // Both dates are sent even when one is not set, then as an empty text. AttendanceItemsRequest
    // differs: it leaves such a key out.
    QJsonObject doc{{QStringLiteral("date_from"), alDay(filter.from)},
                    {QStringLiteral("date_to"), alDay(filter.to)}};
    // A chosen worker takes precedence over the group. With neither chosen, worker_type goes out
    // as 0.
    if (filter.worker > 0)
        doc.insert(QStringLiteral("worker"), filter.worker);
    else
        doc.insert(QStringLiteral("worker_type"), filter.group);
    doc.insert(QStringLiteral("wt_start"), alHours(filter.start));
    doc.insert(QStringLiteral("wt_half"), alHours(filter.half));
    doc.insert(QStringLiteral("wt_end"), alHours(filter.end));
    // Minutes become hours with two decimals, like the times above: 30 gives 0.5 and 50 gives
    // 0.83.
    doc.insert(QStringLiteral("wt_lunch"), std::round(filter.lunchMinutes / 60.0 * 100.0) / 100.0);
    if (filter.allTypes)
        doc.insert(QStringLiteral("wall_types"), QStringLiteral("y"));
    if (filter.allWorkers)
        doc.insert(QStringLiteral("wall_workers"), QStringLiteral("y"));
    // The box has three states: checked sends "y", unchecked "n", and the middle state sends no
    // key at all.
    if (filter.subcontractors == Qt::Checked)
        doc.insert(QStringLiteral("wsubcontractors"), QStringLiteral("y"));
    else if (filter.subcontractors == Qt::Unchecked)
        doc.insert(QStringLiteral("wsubcontractors"), QStringLiteral("n"));
    return doc;
}

QJsonObject AttendanceItemsRequest(int worker, const QDate &from, const QDate &to, bool allTypes)
{
    // The worker is sent even when it is 0, as on the items page with no worker chosen. The other
    // keys appear just when they are set.
    QJsonObject doc{{QStringLiteral("worker"), worker}};
    if (from.isValid())
        doc.insert(QStringLiteral("date_from"), alDay(from));
    if (to.isValid())
        doc.insert(QStringLiteral("date_to"), alDay(to));
    if (allTypes)
        doc.insert(QStringLiteral("all_types"), QStringLiteral("y"));
    return doc;
}

QString AttendanceDayCaption(const QDate &day)
{
    // Day before month, without leading zeros or the year: 5 March gives "5.3.". Days of different
    // years therefore look alike in a long period.
    return QStringLiteral("%1.%2.").arg(day.day()).arg(day.month());
}

Tattandance_register_list_frm::Tattandance_register_list_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("attandance_register_list_frm"));
    setWindowTitle(alText(1012883, "Jelenlét lista"));
    for (auto *q : {&q_monthly, &q_items}) {
        *q = std::make_unique<TZRpcClientDBQuery>();
        (*q)->SetSession(qiro::masterdata::RegisterSession());
    }
    q_monthly->Name = QStringLiteral("q_monthly");
    q_items->Name = QStringLiteral("q_items");
    ds_monthly = std::make_unique<TDataSource>();
    ds_monthly->SetDataSet(q_monthly.get());
    ds_items = std::make_unique<TDataSource>();
    ds_items->SetDataSet(q_items.get());

    auto *page = new QVBoxLayout(this);
    auto *filter = new QGridLayout;
    cb_worktype = new TZDBLookupComboBox(this);
    cb_worktype->setObjectName(QStringLiteral("cb_worktype"));
    cb_worktype->SetKeyField(QStringLiteral("CUSTYPE_ID"));
    cb_worktype->SetListField(QStringLiteral("DESCRIPTION"));
    cb_worker = new TZDBLookupComboBox(this);
    cb_worker->setObjectName(QStringLiteral("cb_worker"));
    cb_worker->SetKeyField(QStringLiteral("CUS_LINK_ID"));
    cb_worker->SetListField(QStringLiteral("NAME"));
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    b_period = NamedButton(this, "b_period", QStringLiteral("&---"));
    const auto timeEdit = [this](const char *name, const QTime &value) {
        auto *edit = new QTimeEdit(value, this);
        edit->setObjectName(QLatin1String(name));
        edit->setDisplayFormat(QStringLiteral("HH:mm"));
        return edit;
    };
    dtp_wt_start = timeEdit("dtp_wt_start", alParamTime("min_attandance_start_time"));
    // 00:00, also the result for a missing parameter, means that the day is not split;
    // searchMonthly then shows one duration column in place of morning and afternoon.
    dtp_wt_half = timeEdit("dtp_wt_half", alParamTime("attandance_half_time"));
    dtp_wt_end = timeEdit("dtp_wt_end", alParamTime("max_attandance_start_time"));
    dtp_lunch = new QSpinBox(this);
    dtp_lunch->setObjectName(QStringLiteral("dtp_lunch"));
    dtp_lunch->setRange(0, 600);
    dtp_lunch->setValue(30);
    dtp_lunch->setSuffix(QStringLiteral(" Min"));
    chk_all_types = new QCheckBox(alText(1158002, "Minden típus"), this);
    chk_all_types->setObjectName(QStringLiteral("chk_all_types"));
    chk_all_workers = new QCheckBox(alText(3000130, "Minden dolgozó"), this);
    chk_all_workers->setObjectName(QStringLiteral("chk_all_workers"));
    chk_subcontractors = new QCheckBox(alText(9664001, "Alvállalkozók"), this);
    chk_subcontractors->setObjectName(QStringLiteral("chk_subcontractors"));
    chk_subcontractors->setTristate(true);
    // The middle state is the start: neither the requests nor the calendar then make a difference
    // between subcontractors and others.
    chk_subcontractors->setCheckState(Qt::PartiallyChecked);
    b_search = NamedButton(this, "b_search", alText(1005305, "Keresés"));
    filter->addWidget(new QLabel(QStringLiteral("Dolgozó csoport"), this), 0, 0);
    filter->addWidget(cb_worktype, 0, 1);
    filter->addWidget(new QLabel(QStringLiteral("Dolgozó"), this), 0, 2);
    filter->addWidget(cb_worker, 0, 3);
    filter->addWidget(new QLabel(QStringLiteral("Dátum"), this), 0, 4);
    filter->addWidget(de_from, 0, 5);
    filter->addWidget(de_to, 0, 6);
    filter->addWidget(b_period, 0, 7);
    filter->addWidget(new QLabel(QStringLiteral("Munkaidő"), this), 1, 0);
    filter->addWidget(dtp_wt_start, 1, 1);
    filter->addWidget(new QLabel(QStringLiteral("Fél nap"), this), 1, 2);
    filter->addWidget(dtp_wt_half, 1, 3);
    filter->addWidget(new QLabel(QStringLiteral("Vége"), this), 1, 4);
    filter->addWidget(dtp_wt_end, 1, 5);
    filter->addWidget(new QLabel(QStringLiteral("Ebédidő"), this), 1, 6);
    filter->addWidget(dtp_lunch, 1, 7);
    auto *checks = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(chk_all_types), static_cast<QWidget *>(chk_all_workers),
                       static_cast<QWidget *>(chk_subcontractors)})
        checks->addWidget(w);
    checks->addStretch();
    checks->addWidget(b_search);
    filter->addLayout(checks, 2, 0, 1, 8);
    page->addLayout(filter);

    pc_main = new QTabWidget(this);
    pc_main->setObjectName(QStringLiteral("pc_main"));
    grid_monthly = new TZcxGrid(pc_main);
    tv_monthly = qiro::masterdata::CreateRegisterView(
        grid_monthly,
        {alColumn("CUS_LINK_NAME", 1094622, "Worker"), alColumn("DAT", 0, "Dátum"),
         alColumn("DAY_NAME", 9664002, "Nap neve"), alColumn("FIRST_IN", 0, "Beérkezés"),
         alColumn("AM", 1012881, "Délelőtt", kHours), alColumn("PM", 0, "Délután", kHours),
         alColumn("LAST_OUT", 0, "Eltávozás")},
        ds_monthly.get());
    tv_monthly->setObjectName(QStringLiteral("tv_monthly"));
    if (TZcxGridDBColumn *name = tv_monthly->ColumnByFieldName(QStringLiteral("CUS_LINK_NAME"))) {
        // The worker's name heads the groups, so as a column of its own it would repeat the same
        // text in every row.
        name->SetGroupIndex(0);
        name->SetVisible(false);
    }
    tv_monthly->SetFooterVisible(true);
    tv_monthly->SetGroupFootersVisible(true);
    alSum(tv_monthly, QStringLiteral("AM"), kHours);
    alSum(tv_monthly, QStringLiteral("PM"), kHours);
    pc_main->addTab(grid_monthly, alText(1008505, "Monthly"));
    grid_items = new TZcxGrid(pc_main);
    tv_items = qiro::masterdata::CreateRegisterView(
        grid_items,
        {alColumn("NAME", 1094622, "Worker"), alColumn("TYPE_DESC", 0, "Jelenlét típusú"),
         alColumn("DESCRIPTION", 0, "Megnevezés"), alColumn("W_START", 0, "Munka kezdete"),
         alColumn("W_END", 0, "Munka vége"), alColumn("HOURS", 0, "Óra", ",0.00;-,0.00"),
         alColumn("MEMO", 0, "Megjegyzés")},
        ds_items.get());
    tv_items->setObjectName(QStringLiteral("tv_items"));
    tv_items->SetMultiSelect(true);
    tv_items->SetFooterVisible(true);
    alSum(tv_items, QStringLiteral("HOURS"), ",0.00;-,0.00");
    pc_main->addTab(grid_items, alText(1003940, "Items"));
    tv_calendar = new QTableWidget(pc_main);
    tv_calendar->setObjectName(QStringLiteral("tv_calendar"));
    tv_calendar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view does not take ownership of its delegate; the table as parent deletes it.
    tv_calendar->setItemDelegate(new TAttendanceCellDelegate(tv_calendar));
    tv_calendar->horizontalHeader()->setSectionsMovable(false);
    tv_calendar->verticalHeader()->hide();
    pc_main->addTab(tv_calendar, alText(2001005, "Calendar"));
    page->addWidget(pc_main, 1);

    auto *buttons = new QHBoxLayout;
    b_details = NamedButton(this, "b_details", alText(1001120, "Details"));
    b_mod = NamedButton(this, "b_mod", QStringLiteral("Módosít"));
    b_del = NamedButton(this, "b_del", QStringLiteral("Töröl"));
    b_expand = NamedButton(this, "b_expand", QStringLiteral("Minden csoportot kinyit"));
    b_collapse = NamedButton(this, "b_collapse", QStringLiteral("Minden csoportot bezár"));
    b_print = NamedButton(this, "b_print", alText(1000070, "Print"));
    b_xls = NamedButton(this, "b_xls", alText(1104553, "XLS fájl"));
    b_types = NamedButton(this, "b_types", QStringLiteral("?"));
    b_close = NamedButton(this, "b_close", alText(1000037, "Close"));
    for (TZButton *b : {b_details, b_mod, b_del, b_expand, b_collapse, b_print, b_xls, b_types})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_close);
    page->addLayout(buttons);
    // The window opens on the summary, whose rows are days and not single entries. pageChanged
    // shows these two buttons on the items page.
    b_mod->hide();
    b_del->hide();
    // There is nothing to print or export before the first load; each page's loading code enables
    // the two buttons when it has rows.
    b_print->setEnabled(false);
    b_xls->setEnabled(false);

    // Another group means another list of workers. reloadWorkers clears the worker box under
    // m_loading, so the handler below does not run for it.
    connect(cb_worktype, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (m_loading)
            return;
        closeSearch();
        reloadWorkers();
    });
    connect(cb_worker, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (!m_loading)
            workerChanged();
    });
    // workerChanged also serves the filters that are not the worker: when the chosen worker equals
    // m_currentWorker it stops after closeSearch.
    for (QTimeEdit *t : {dtp_wt_start, dtp_wt_half, dtp_wt_end})
        connect(t, &QTimeEdit::timeChanged, this, [this] { workerChanged(); });
    connect(dtp_lunch, qOverload<int>(&QSpinBox::valueChanged), this, [this] { workerChanged(); });
    connect(chk_all_workers, &QCheckBox::toggled, this, [this] { workerChanged(); });
    for (TZDateEdit *d : {de_from, de_to})
        connect(d, &QLineEdit::textChanged, this, [this] { workerChanged(); });
    connect(chk_all_types, &QCheckBox::toggled, this, [this] { closeSearch(); });
    // This box decides which workers get a calendar row, so a shown calendar is built again at
    // once and does not wait for the search button.
    connect(chk_subcontractors, &QCheckBox::stateChanged, this, [this] {
        closeSearch();
        if (pc_main->currentIndex() == pgCalendar)
            BuildCalendar();
    });
    connect(b_period, &QPushButton::clicked, this, [this] {
        int preset = -1;
        ShowDateIntervalDialog(windowTitle(), de_from, de_to, preset);
        // Called whether or not the interval dialog changed a date, so the summary is emptied even
        // when the user just closes it.
        closeSearch();
    });
    connect(b_search, &QPushButton::clicked, this, [this] { b_searchClick(); });
    connect(b_details, &QPushButton::clicked, this, [this] { b_detailsClick(); });
    connect(b_mod, &QPushButton::clicked, this, [this] { b_modClick(); });
    connect(b_del, &QPushButton::clicked, this, [this] { b_delClick(); });
    connect(b_expand, &QPushButton::clicked, this, [this] { tv_monthly->FullExpand(); });
    connect(b_collapse, &QPushButton::clicked, this, [this] { tv_monthly->FullCollapse(); });
    connect(b_print, &QPushButton::clicked, this, [this] { exportPage(true); });
    connect(b_xls, &QPushButton::clicked, this, [this] { exportPage(false); });
    connect(b_types, &QPushButton::clicked, this, [this] {
        // The register of the attendance types.
        TModuleOpeners::Call(this, QStringLiteral("Twscheduletype_frm"), {}, QStringLiteral("serviceadmin"));
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(pc_main, &QTabWidget::currentChanged, this, [this](int index) { pageChanged(index); });
    // The worker of the clicked row becomes the one a new entry is made for, see b_detailsClick. A
    // negative position means the row has no record to read from.
    connect(tv_items, &QAbstractItemView::clicked, this, [this] {
        const int position = tv_items->RowPosition(tv_items->FocusedRowIndex());
        if (position >= 0) {
            m_currentWorker = int(
                q_items->ValueAt(position, q_items->FieldByName(QStringLiteral("CUS_LINK_ID"))).toDouble());
            b_details->setEnabled(true);
        }
    });
    connect(tv_items, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_details->isEnabled())
            b_modClick();
    });
    connect(tv_calendar, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { CalendarDoubleClick(row, column); });
    // The filter clears a box on Delete, which gives the user a way back to "no group" or "no
    // worker".
    for (QWidget *w : {static_cast<QWidget *>(cb_worktype), static_cast<QWidget *>(cb_worker)})
        w->installEventFilter(this);
    // The lists are read when the window is shown, not while it is being built.
    OnShowModal = [this](QObject *) { ZFormShow(); };
    resize(1100, 720);
    FinishCreate();
}

Tattandance_register_list_frm::~Tattandance_register_list_frm() = default;

void Tattandance_register_list_frm::ZFormShow()
{
    // Without the flag, setting the dates and the group below would run their handlers step by
    // step, and the group's one would load the workers an extra time.
    QScopedValueRollback<bool> loading(m_loading, true);
    ApplyDateIntervalPreset(de_from, de_to, 6);
    try {
        if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
            cb_worktype->SetListSource(base->GetCustypeWorkersDS(0, 0, 0));
            OpenLookupListQuiet(cb_worktype);
            cb_worktype->SetKeyValue(QVariant());
        }
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
    }
    // Needed here because the group's own handler does nothing while m_loading is set. It also
    // runs when the groups could not be read.
    reloadWorkers();
    closeSearch();
}

void Tattandance_register_list_frm::reloadWorkers()
{
    // The rollback puts back the value it found, not simply false, so a call from ZFormShow leaves
    // the flag set for the rest of that function.
    QScopedValueRollback<bool> loading(m_loading, true);
    const int group = alKey(cb_worktype), site = qiro::workshop::WsSiteId();
    try {
        if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
            cb_worker->SetListSource(base->GetWorkersDS(QStringLiteral("y"), group, site, QString(), true));
            OpenLookupListQuiet(cb_worker);
        }
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
    }
    // The earlier choice may not belong to the new group. Under m_loading this does not reach
    // workerChanged.
    cb_worker->SetKeyValue(QVariant());
}

TAttendanceFilter Tattandance_register_list_frm::Filter() const
{
    TAttendanceFilter f;
    // Either date can come out invalid, so whoever uses them tests isValid first.
    f.from = qiro::ToOptionalQDate(de_from->Date());
    f.to = qiro::ToOptionalQDate(de_to->Date());
    f.worker = alKey(cb_worker);
    f.group = alKey(cb_worktype);
    f.start = dtp_wt_start->time();
    f.half = dtp_wt_half->time();
    f.end = dtp_wt_end->time();
    f.lunchMinutes = dtp_lunch->value();
    f.allTypes = chk_all_types->isChecked();
    f.allWorkers = chk_all_workers->isChecked();
    f.subcontractors = chk_subcontractors->checkState();
    return f;
}

void Tattandance_register_list_frm::closeSearch()
{
    // While the code itself sets the filters there is no user change to react to.
    if (m_loading)
        return;
    m_searchOpen = false;
    // Just the summary loses its rows; the entries and the calendar keep what they show until they
    // are loaded again.
    q_monthly->Close();
    b_search->setEnabled(true);
    b_search->setDefault(true);
    b_print->setEnabled(false);
    b_xls->setEnabled(false);
}

void Tattandance_register_list_frm::workerChanged()
{
    if (m_loading)
        return;
    // Any change of these filters makes the shown summary stale: the search opens again.
    closeSearch();
    // From here on just a change of worker counts. Times, lunch and dates come through this method
    // too and would otherwise rebuild the calendar, with a server call for each worker, at every
    // keystroke.
    if (alKey(cb_worker) == m_currentWorker)
        return;
    m_currentWorker = alKey(cb_worker);
    if (m_currentWorker > 0) {
        // For a single worker the box returns to its middle state, so the summary is asked for
        // without a subcontractor condition. The flag keeps the box's handler from closing the
        // search a second time.
        QScopedValueRollback<bool> loading(m_loading, true);
        chk_subcontractors->setCheckState(Qt::PartiallyChecked);
    }
    if (pc_main->currentIndex() == pgCalendar)
        BuildCalendar();
}

void Tattandance_register_list_frm::b_searchClick()
{
    switch (pc_main->currentIndex()) {
    case pgMonthly:
        searchMonthly();
        break;
    case pgItems:
        loadItems();
        break;
    default:
        BuildCalendar();
    }
}

void Tattandance_register_list_frm::searchMonthly()
{
    const TAttendanceFilter f = Filter();
    // exportPage passes this text on with the grid, so it is put together at the time of the
    // search, from the filters the rows were read with.
    m_title = QStringLiteral("Dátum") + QStringLiteral(": ");
    if (f.from.isValid())
        m_title += de_from->text() + QStringLiteral(" - ");
    if (f.to.isValid())
        m_title += de_to->text() + QStringLiteral(".  ");
    if (f.worker > 0)
        m_title += QStringLiteral("Dolgozó") + QStringLiteral(": ") + cb_worker->Text();
    else
        m_title += QStringLiteral("Dolgozó csoport") + QStringLiteral(": ") + cb_worktype->Text();
    // Midnight as the half-day time stands for "no split"; the two branches below then use the
    // undivided APM value.
    const bool half = f.half.isValid() && f.half != QTime(0, 0);
    // One column serves both layouts and is renamed in place. After a search without a split it is
    // found under APM and no longer under AM, so both names are tried; looking for AM alone would
    // leave the column on APM for good.
    if (TZcxGridDBColumn *am = tv_monthly->ColumnByFieldName(QStringLiteral("AM"))) {
        am->SetFieldName(half ? QStringLiteral("AM") : QStringLiteral("APM"));
        am->SetCaption(half ? alText(1012881, "Délelőtt") : alText(1008373, "Időtartam"));
    } else if (TZcxGridDBColumn *apm = tv_monthly->ColumnByFieldName(QStringLiteral("APM"))) {
        apm->SetFieldName(half ? QStringLiteral("AM") : QStringLiteral("APM"));
        apm->SetCaption(half ? alText(1012881, "Délelőtt") : alText(1008373, "Időtartam"));
    }
    // Without a split the afternoon is already part of the single duration, so its column is
    // hidden.
    if (TZcxGridDBColumn *pm = tv_monthly->ColumnByFieldName(QStringLiteral("PM")))
        pm->SetVisible(half);
    try {
        q_monthly->LoadJsonResult(qiro::masterdata::RegisterSession()->Call(
            QStringLiteral("service.get_attendance_register"),
            {ScheduleDocument(AttendanceRegisterRequest(f).toVariantMap())}));
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
        // After an error the columns and buttons stay as they were, and m_searchOpen is not set by
        // this attempt.
        return;
    }
    // The type columns follow from the fields of the result, so they are made after loading it and
    // before the arrangement is applied to the full set of columns.
    rebuildTypeColumns();
    tv_monthly->ApplyArrangement();
    const bool rows = q_monthly->Active() && q_monthly->RecordCount() > 0;
    if (rows)
        tv_monthly->FullExpand();
    b_print->setEnabled(rows);
    b_xls->setEnabled(rows);
    // The button rests until closeSearch enables it at the next change of a filter, also when the
    // search found nothing. m_searchOpen lets pageChanged repeat the search on the way back to
    // this page.
    b_search->setEnabled(false);
    b_search->setDefault(false);
    m_searchOpen = true;
}

void Tattandance_register_list_frm::rebuildTypeColumns()
{
    // Runs backwards, since deleting a column moves the later ones down by one index; a forward
    // loop would skip the neighbour of each deleted column.
    for (int c = tv_monthly->ColumnCount() - 1; c >= 0; --c)
        if (tv_monthly->GetColumn(c)->FieldName().startsWith(QLatin1String("TYPE_"), Qt::CaseInsensitive))
            tv_monthly->DeleteColumn(tv_monthly->GetColumn(c));
    for (int f = 0; f < q_monthly->FieldCount(); ++f) {
        const QString field = q_monthly->Fields(f)->FieldName();
        if (!field.startsWith(QLatin1String("TYPE_"), Qt::CaseInsensitive))
            continue;
        // The part after "TYPE_" is the type's number: the field TYPE_12 gives "12", which serves
        // as the caption unless a name is found for it.
        const QString id = field.mid(5);
        TZcxGridDBColumn *column = tv_monthly->CreateColumn();
        column->SetFieldName(field);
        // The type's name in the session's language.
        QString caption = id;
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            try {
                QString name;
                dm->GetLingualText(QStringLiteral("wschedule_type"), id.toInt(), 0, QString(), false, name);
                if (!name.isEmpty())
                    caption = name;
            } catch (const std::exception &) {
                // Without a name the column keeps the type's number.
            }
        }
        column->SetCaption(caption);
        column->DisplayFormat = QLatin1String(kHours);
        // alSum finds the column by its field name, so the call has to come after SetFieldName.
        alSum(tv_monthly, field, kHours);
    }
}

void Tattandance_register_list_frm::pageChanged(int index)
{
    const int previous = m_page;
    m_page = index;
    const bool items = index == pgItems;
    b_mod->setVisible(items);
    b_del->setVisible(items);
    // One button with two uses: on the summary it leads to the items page, on the other pages it
    // makes a new entry. b_detailsClick branches in the same way.
    b_details->setText(index == pgMonthly ? alText(1001120, "Details") : alText(1000071, "New"));
    b_details->setEnabled(true);
    if (index == pgMonthly) {
        // Back on the summary: the last search again, when no filter changed since.
        if (previous != pgMonthly && m_searchOpen)
            searchMonthly();
        else
            b_print->setEnabled(q_monthly->Active() && q_monthly->RecordCount() > 0);
        return;
    }
    if (items) {
        {
            QScopedValueRollback<bool> loading(m_loading, true);
            // No worker is preset for a new entry until a row is clicked or the worker filter
            // changes.
            m_currentWorker = 0;
        }
        loadItems();
        return;
    }
    BuildCalendar();
}

void Tattandance_register_list_frm::loadItems()
{
    const TAttendanceFilter f = Filter();
    try {
        q_items->LoadJsonResult(qiro::masterdata::RegisterSession()->Call(
            QStringLiteral("service.get_attendance_items"),
            {ScheduleDocument(AttendanceItemsRequest(f.worker, f.from, f.to, f.allTypes).toVariantMap())}));
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
        // On an error the earlier rows remain and the buttons keep their state.
        return;
    }
    // These fields are of use to the code, not to the reader. Hiding the columns leaves the values
    // in q_items, where b_modClick and b_delClick read the keys and the type.
    for (const char *hidden : {"COLOR", "WSCHD_ID", "TYPE_ID", "CUS_LINK_ID", "HOURS_TOTAL"})
        if (TZcxGridDBColumn *c = tv_items->ColumnByFieldName(QLatin1String(hidden)))
            c->SetVisible(false);
    tv_items->ApplyArrangement();
    updateItemButtons();
}

void Tattandance_register_list_frm::updateItemButtons()
{
    const bool rows = q_items->Active() && q_items->RecordCount() > 0;
    // b_details is left out on purpose of the list: on this page it makes a new entry, which needs
    // no existing row.
    for (TZButton *b : {b_print, b_xls, b_mod, b_del})
        b->setEnabled(rows);
}

bool Tattandance_register_list_frm::editItem(int mode, const QVariantMap &row, const QDateTime &start,
                                             const QDateTime &end, int type, bool allTypes)
{
    // The right is tested before anything is read, so without it no query runs and the dialog does
    // not open.
    if (!HasRight(QStringLiteral("attandance_modify"), true))
        return false;
    TAttendanceItemEdit request;
    request.owner = this;
    request.mode = mode;
    request.workerId = row.value(QStringLiteral("CUS_LINK_ID")).toInt();
    request.workerName = row.value(QStringLiteral("NAME")).toString();
    request.description = row.value(QStringLiteral("DESCRIPTION")).toString();
    request.memo = row.value(QStringLiteral("MEMO")).toString();
    request.entryId = row.value(QStringLiteral("WSCHD_ID")).toInt();
    request.start = start;
    request.end = end;
    request.scheduleTypeId = type;
    // Two opposite flags from one argument. An empty calendar cell is the one case that asks for
    // all types; the other callers pass false.
    request.restrictedTypes = !allTypes;
    request.allowAllTypes = allTypes;
    request.workerGroupId = alKey(cb_worktype);
    // The request holds a plain pointer to this query and the dialog reads its rows, so it has to
    // live until the call at the end has returned.
    std::unique_ptr<TZRpcClientDBQuery> workers;
    try {
        workers = std::make_unique<TZRpcClientDBQuery>();
        workers->SetSession(qiro::masterdata::RegisterSession());
        QVariantList list;
        // The ids become an "in" list: workers 12 and 15 give in (12,15). With no worker at all a
        // 0 is put in, because in () is not valid SQL.
        QStringList ids;
        for (const QVariantMap &w : calendarWorkers())
            ids << QString::number(w.value(QStringLiteral("CUS_LINK_ID")).toInt());
        // The entry's own worker may lie outside the present filters and is added, so that the
        // dialog offers it as well.
        if (request.workerId > 0 && !ids.contains(QString::number(request.workerId)))
            ids << QString::number(request.workerId);
        // Numbers only: the list is made of the workers' keys read above.
        workers->SetSql(
            {QStringLiteral("select cus_link_id, cus_link_name name from cus_link where cus_link_id in (%1) "
                            "order by nls_name")
                 .arg(ids.isEmpty() ? QStringLiteral("0") : ids.join(u','))});
        workers->Open();
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
        return false;
    }
    request.workers = workers.get();
    return TFrontOfficeServices::EditAttendanceRegisterItem(request);
}

void Tattandance_register_list_frm::b_detailsClick()
{
    const int index = pc_main->currentIndex();
    if (index == pgMonthly) {
        // Changing the page runs pageChanged, which loads the entries; nothing more is needed
        // here.
        pc_main->setCurrentIndex(pgItems);
        return;
    }
    if (index == pgItems) {
        const TAttendanceFilter f = Filter();
        QVariantMap row;
        // The description of the focused row, if there is one, is offered for the new entry.
        const int position = tv_items->RowPosition(tv_items->FocusedRowIndex());
        if (position >= 0)
            row.insert(QStringLiteral("DESCRIPTION"),
                       q_items->ValueAt(position, q_items->FieldByName(QStringLiteral("DESCRIPTION"))));
        // m_currentWorker can be 0 here, when no row was clicked and no worker chosen; the dialog
        // then opens with nobody checked, and its OK asks for a worker.
        row.insert(QStringLiteral("CUS_LINK_ID"), m_currentWorker);
        for (const QVariantMap &w : calendarWorkers())
            if (w.value(QStringLiteral("CUS_LINK_ID")).toInt() == m_currentWorker)
                row.insert(QStringLiteral("NAME"), w.value(QStringLiteral("NAME")));
        // Start and end are both midnight of the filter's last day, or of today without one, for
        // the user to set. For a filter up to 31 March that is 31 March 00:00 twice.
        const QDateTime at(f.to.isValid() ? f.to : qiro::ClockToday(), QTime(0, 0));
        if (editItem(0, row, at, at, 1, false))
            loadItems();
        return;
    }
    // Calendar: the selected days of one worker.
    const QList<QTableWidgetSelectionRange> ranges = tv_calendar->selectedRanges();
    int top = -1, bottom = -1, left = -1, right = -1;
    // No selection at all counts as not contiguous and ends in the interval warning below.
    bool contiguous = !ranges.isEmpty();
    // Merges the selected ranges into one block. Columns 3 to 4 followed by 5 to 6 grow to 3 to 6;
    // with 3 to 4 and then 6 there is a gap and contiguous turns false.
    for (const QTableWidgetSelectionRange &r : ranges) {
        if (top < 0) {
            top = r.topRow(), bottom = r.bottomRow(), left = r.leftColumn(), right = r.rightColumn();
            continue;
        }
        top = std::min(top, r.topRow());
        bottom = std::max(bottom, r.bottomRow());
        // Ranges of one row are contiguous only when they touch.
        if (r.leftColumn() == right + 1)
            right = r.rightColumn();
        else if (r.rightColumn() == left - 1)
            left = r.leftColumn();
        else
            contiguous = false;
    }
    // Column 0 is the name. A selection of a whole row is cut to start at the first day; if just
    // the name was selected, right stays 0, falls below left and is refused by the next test.
    if (left == 0)
        left = 1;
    if (!contiguous || left < 1 || right < left) {
        AppMessageDlg(alText(2002321, "Nem jó intervallum!"), mtWarning, mbOK);
        return;
    }
    // The new entry belongs to a single worker, so the block may cover one row.
    if (top != bottom) {
        AppMessageDlg(alText(2002320, "Nem választhat ki több sort egyszerre!"), mtWarning, mbOK);
        return;
    }
    const QTableWidgetItem *name = tv_calendar->item(top, 0);
    // Each day cell carries its date, set before the entries are loaded, so first and last are
    // known on free days too.
    const QDate first = tv_calendar->item(top, left)->data(crDay).toDate();
    const QDate last = tv_calendar->item(top, right)->data(crDay).toDate();
    QVariantMap row{{QStringLiteral("CUS_LINK_ID"), name->data(crWorker)},
                    {QStringLiteral("NAME"), name->text()},
                    {QStringLiteral("DESCRIPTION"), name->text()}};
    // One entry spans the selection, from the start of work on the first day to the end of work on
    // the last. In a calendar from 1 March, columns 3 to 5 give 3 March to 5 March. The type is
    // that of the entry last double-clicked, kept in m_lastType.
    if (editItem(0, row, QDateTime(first, dtp_wt_start->time()), QDateTime(last, dtp_wt_end->time()),
                 m_lastType, false))
        buildCalendarRow(top);
}

void Tattandance_register_list_frm::b_modClick()
{
    const int position = tv_items->RowPosition(tv_items->FocusedRowIndex());
    if (position < 0)
        return;
    const auto value = [this, position](const char *field) {
        return q_items->ValueAt(position, q_items->FieldByName(QLatin1String(field)));
    };
    // The numeric keys pass through double before int, so a value delivered as a decimal number
    // keeps its whole part.
    QVariantMap row{{QStringLiteral("CUS_LINK_ID"), int(value("CUS_LINK_ID").toDouble())},
                    {QStringLiteral("NAME"), value("NAME")},
                    {QStringLiteral("DESCRIPTION"), value("DESCRIPTION")},
                    {QStringLiteral("MEMO"), value("MEMO")},
                    {QStringLiteral("WSCHD_ID"), int(value("WSCHD_ID").toDouble())}};
    if (editItem(1, row, ScheduleTimeOf(value("W_START")), ScheduleTimeOf(value("W_END")),
                 int(value("TYPE_ID").toDouble()), false))
        loadItems();
}

void Tattandance_register_list_frm::b_delClick()
{
    if (!HasRight(QStringLiteral("attandance_modify"), true))
        return;
    if (AppMessageDlgByID(1001094, mtConfirmation, mbYes | mbNo,
                          QStringLiteral("Marking record to delete - are you sure?")) != mrYes)
        return;
    // The ids are collected before the first deletion; the selected rows are positions in the view
    // and lose their meaning once the list is loaded again.
    QStringList ids;
    for (const int row : tv_items->SelectedRows()) {
        const int position = tv_items->RowPosition(row);
        if (position >= 0)
            ids << QString::number(qint64(
                q_items->ValueAt(position, q_items->FieldByName(QStringLiteral("WSCHD_ID"))).toDouble()));
    }
    try {
        // Each call is told to commit, so a failure at the third of five entries leaves the first
        // two deleted and the last two not tried.
        for (const QString &id : std::as_const(ids))
            qiro::masterdata::RunRegisterProc(
                QStringLiteral("DELETE_WORKER_SCHEDULE_ITEM"),
                {{QStringLiteral("pid"), id}, {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
    }
    // Runs after an error as well, so the list shows what is really left.
    loadItems();
}

QList<QVariantMap> Tattandance_register_list_frm::calendarWorkers() const
{
    const int chosen = alKey(cb_worker);
    QList<QVariantMap> out;
    // No chosen group is passed as a null value, not as 0.
    for (const QVariantMap &w :
         ReadGroupWorkers(alKey(cb_worktype) > 0 ? QVariant(alKey(cb_worktype)) : QVariant())) {
        const int id = int(w.value(QStringLiteral("CUS_LINK_ID")).toDouble());
        const bool sub = w.value(QStringLiteral("SUBCONTRACTOR")).toString().toUpper() == u"Y";
        const bool subEmpty = w.value(QStringLiteral("SUBCONTRACTOR")).toString().trimmed().isEmpty();
        // With a worker chosen that id alone decides and the box is not looked at. Otherwise
        // checked keeps the workers marked "Y" in either case, unchecked keeps those with a blank
        // mark, and the middle state keeps them all.
        if (chosen > 0 ? id != chosen
                       : (chk_subcontractors->checkState() == Qt::Checked && !sub) ||
                             (chk_subcontractors->checkState() == Qt::Unchecked && !subEmpty))
            continue;
        QVariantMap row = w;
        // The key is stored back as an int and the name trimmed, so the callers can compare and
        // show them directly.
        row.insert(QStringLiteral("CUS_LINK_ID"), id);
        row.insert(QStringLiteral("NAME"), w.value(QStringLiteral("NAME")).toString().trimmed());
        out << row;
    }
    return out;
}

void Tattandance_register_list_frm::BuildCalendar()
{
    const QDate from = qiro::ToOptionalQDate(de_from->Date()), to = qiro::ToOptionalQDate(de_to->Date());
    // Without a complete period in the right order the table keeps its present content.
    if (!from.isValid() || !to.isValid() || to < from)
        return;
    QList<QVariantMap> workers;
    try {
        // Read before the table is touched, so an error here leaves the earlier calendar standing.
        workers = calendarWorkers();
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
        return;
    }
    // An empty label gives a dialog without a cancel button; the loop below has no way to stop
    // halfway.
    QProgressDialog progress(alText(1000906, "Please wait!"), QString(), 0, int(workers.size()), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // Both ends count: 1 to 31 March gives 30 + 1 = 31 days, and with the name column 32 columns.
    const int days = int(from.daysTo(to)) + 1;
    tv_calendar->clear();
    tv_calendar->setColumnCount(days + 1);
    tv_calendar->setRowCount(int(workers.size()));
    QStringList captions{QStringLiteral("Dolgozó")};
    for (int d = 0; d < days; ++d)
        captions << AttendanceDayCaption(from.addDays(d));
    tv_calendar->setHorizontalHeaderLabels(captions);
    for (int d = 0; d < days; ++d) {
        const QDate day = from.addDays(d);
        tv_calendar->setColumnWidth(d + 1, 34);
        // Saturday and Sunday get a bold heading; buildCalendarRow gives their cells a grey
        // ground.
        if (day.dayOfWeek() >= Qt::Saturday) {
            QFont bold = tv_calendar->horizontalHeader()->font();
            bold.setBold(true);
            tv_calendar->horizontalHeaderItem(d + 1)->setFont(bold);
        }
    }
    tv_calendar->setColumnWidth(0, 160);
    for (int r = 0; r < workers.size(); ++r) {
        auto *name = new QTableWidgetItem(workers.at(r).value(QStringLiteral("NAME")).toString());
        // The name cell and its worker id have to be in place before buildCalendarRow runs,
        // because that method reads the id from there.
        name->setData(crWorker, workers.at(r).value(QStringLiteral("CUS_LINK_ID")));
        tv_calendar->setItem(r, 0, name);
        buildCalendarRow(r);
        // On a modal progress dialog setValue also lets waiting events run, which keeps the window
        // painted during one server call per worker.
        progress.setValue(r + 1);
    }
    b_print->setEnabled(tv_calendar->rowCount() > 0);
    b_xls->setEnabled(tv_calendar->rowCount() > 0);
}

void Tattandance_register_list_frm::buildCalendarRow(int row)
{
    const QDate from = qiro::ToOptionalQDate(de_from->Date());
    const int worker = tv_calendar->item(row, 0)->data(crWorker).toInt();
    // Every day gets a fresh cell, and setItem deletes the old one, so an entry that was moved or
    // removed does not linger after a rebuild. The dates are set here, ahead of the request, and
    // survive an error in it.
    for (int c = 1; c < tv_calendar->columnCount(); ++c) {
        auto *cell = new QTableWidgetItem;
        const QDate day = from.addDays(c - 1);
        cell->setData(crDay, day);
        cell->setData(crWorker, worker);
        cell->setBackground(day.dayOfWeek() >= Qt::Saturday ? QColor(Qt::lightGray) : QColor(Qt::white));
        tv_calendar->setItem(row, c, cell);
    }
    // A query of its own, so that filling the calendar leaves the rows of the items page in
    // q_items alone.
    TZRpcClientDBQuery items;
    items.SetSession(qiro::masterdata::RegisterSession());
    try {
        // The calendar asks for all types, whatever the box in the filter says.
        items.LoadJsonResult(qiro::masterdata::RegisterSession()->Call(
            QStringLiteral("service.get_attendance_items"),
            {ScheduleDocument(AttendanceItemsRequest(worker, from, qiro::ToOptionalQDate(de_to->Date()), true)
                                  .toVariantMap())}));
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
        return;
    }
    const auto value = [&items](int r, const char *field) {
        return items.ValueAt(r, items.FieldByName(QLatin1String(field)));
    };
    for (int r = 0; r < items.RecordCount(); ++r) {
        const QDateTime start = ScheduleTimeOf(value(r, "W_START"));
        // Column 0 is the name, so the first day is column 1: with a calendar from 1 March, an
        // entry starting on 4 March is 3 days on and lands in column 4.
        const int column = int(from.daysTo(start.date())) + 1;
        // An entry that began before the period has no cell and is passed over. One that runs over
        // several days stands in the cell of its first day.
        if (column < 1 || column >= tv_calendar->columnCount())
            continue;
        QTableWidgetItem *cell = tv_calendar->item(row, column);
        const QString description = value(r, "DESCRIPTION").toString();
        // Cut to whole hours, so a day of 7.5 hours counts as 7 and is drawn as a short one.
        const int total = int(value(r, "HOURS_TOTAL").toDouble());
        // With several entries on one day each overwrites the cell, and the last one read stays.
        // CalendarDoubleClick detects such a day by comparing hours and total.
        cell->setData(crEntry, QString::number(qint64(value(r, "WSCHD_ID").toDouble())));
        cell->setData(crType, int(value(r, "TYPE_ID").toDouble()));
        cell->setData(crHours, int(value(r, "HOURS").toDouble()));
        cell->setData(crTotal, total);
        cell->setData(crColor, CalendarColor(quint32(qint64(value(r, "COLOR").toDouble()))));
        cell->setData(crStart, start);
        cell->setData(crEnd, ScheduleTimeOf(value(r, "W_END")));
        cell->setData(crDescription, description);
        // The delegate paints from the roles, not from this text; fillMatrix takes it for print
        // and export. A description starting with S and 8 hours give "S 8".
        cell->setText(description.left(1) + u' ' + QString::number(total));
    }
}

void Tattandance_register_list_frm::CalendarDoubleClick(int row, int column)
{
    if (column < 1 || row < 0)
        return;
    if (!HasRight(QStringLiteral("attandance_modify"), true))
        return;
    const QTableWidgetItem *cell = tv_calendar->item(row, column);
    const QTableWidgetItem *name = tv_calendar->item(row, 0);
    // Both cells are missing in a table that has been cleared and not filled yet.
    if (!cell || !name)
        return;
    bool stored = false;
    if (!cell->data(crEntry).toString().isEmpty()) {
        // Remembered even if the entry is not opened below, and used as the type of the next entry
        // made from a selection of days.
        m_lastType = cell->data(crType).toInt();
        // The entry's own hours below the day's total mean that others share the day: 4 of 8, say.
        // The cell knows just one of them, so the user is sent to the items page, where each has a
        // row.
        if (cell->data(crHours).toInt() != cell->data(crTotal).toInt()) {
            AppMessageDlg(alText(1010806, "There is more items, please use Items page"), mtInformation, mbOK);
            return;
        }
        QVariantMap entry{{QStringLiteral("CUS_LINK_ID"), name->data(crWorker)},
                          {QStringLiteral("NAME"), name->text()},
                          {QStringLiteral("DESCRIPTION"), cell->data(crDescription)},
                          {QStringLiteral("WSCHD_ID"), cell->data(crEntry).toInt()}};
        stored = editItem(1, entry, cell->data(crStart).toDateTime(), cell->data(crEnd).toDateTime(),
                          m_lastType, false);
    } else {
        // A free day proposes one working day between the start and end times of the filter bar,
        // described with the worker's name.
        const QDate day = cell->data(crDay).toDate();
        QVariantMap entry{{QStringLiteral("CUS_LINK_ID"), name->data(crWorker)},
                          {QStringLiteral("NAME"), name->text()},
                          {QStringLiteral("DESCRIPTION"), name->text()}};
        stored = editItem(0, entry, QDateTime(day, dtp_wt_start->time()), QDateTime(day, dtp_wt_end->time()),
                          1, true);
    }
    // Just this worker's row is read again, which costs one server call where a full rebuild costs
    // one per worker.
    if (stored)
        buildCalendarRow(row);
}

void Tattandance_register_list_frm::fillMatrix()
{
    // Made at the first export and used again later. The grid stays hidden; it serves as the
    // source for print and export, which need a grid and not a table widget.
    if (!m_matrix) {
        m_matrix = std::make_unique<TZMemTable>();
        ds_matrix = std::make_unique<TDataSource>();
        ds_matrix->SetDataSet(m_matrix.get());
        grid_matrix = new TZcxGrid(this);
        grid_matrix->setObjectName(QStringLiteral("grid_matrix"));
        grid_matrix->hide();
    }
    // A calendar that was not built has no columns; max keeps the count at 0 then, where the
    // subtraction would give -1.
    const int days = std::max(0, tv_calendar->columnCount() - 1);
    // The number of day fields follows the period, so the table is closed and its fields are
    // defined anew on each call: March needs MATRIX_1 to MATRIX_31, a single week just seven.
    m_matrix->Close();
    m_matrix->FieldDefs().Clear();
    m_matrix->FieldDefs().Add("NAME", ftString, 100);
    QList<TRegisterColumn> columns{alColumn("NAME", 1094622, "Worker")};
    for (int d = 1; d <= days; ++d) {
        const QString field = QStringLiteral("MATRIX_%1").arg(d);
        m_matrix->FieldDefs().Add(field, ftString, 20);
        // The caption is the day heading of the same column, so MATRIX_1 carries the first day of
        // the calendar.
        TRegisterColumn c{field, 0, tv_calendar->horizontalHeaderItem(d)->text()};
        c.width = 34;
        columns << c;
    }
    m_matrix->Open();
    for (int r = 0; r < tv_calendar->rowCount(); ++r) {
        // The values go in by position: the name first, then the days in the order of the field
        // definitions. A cell that is missing still adds an empty text, or the later days would
        // slip to the left.
        QVariantList values{tv_calendar->item(r, 0)->text()};
        for (int d = 1; d <= days; ++d)
            values << (tv_calendar->item(r, d) ? tv_calendar->item(r, d)->text() : QString());
        m_matrix->AppendRecord(values);
    }
    qiro::masterdata::CreateRegisterView(grid_matrix, columns, ds_matrix.get());
}

void Tattandance_register_list_frm::exportPage(bool print)
{
    const int index = pc_main->currentIndex();
    // Has to come before the choice of the control, as grid_matrix is null until fillMatrix has
    // run once.
    if (index == pgCalendar)
        fillMatrix();
    QWidget *control = index == pgMonthly ? static_cast<QWidget *>(grid_monthly)
                       : index == pgItems ? static_cast<QWidget *>(grid_items)
                                          : static_cast<QWidget *>(grid_matrix);
    // Exactly one of the two switches is true: print for the print button, its opposite for the
    // export button.
    ShowGridExportPrint(this, control, windowTitle(), m_title, print, !print, QString(), QString(),
                        index == pgCalendar ? 0 : 2);
}

bool Tattandance_register_list_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete &&
        (watched == cb_worktype || watched == cb_worker)) {
        // The null key reads as "nothing chosen" in alKey. closeSearch is called here directly as
        // well, and returning true keeps the key from the box itself.
        static_cast<TZDBLookupComboBox *>(watched)->SetKeyValue(QVariant());
        closeSearch();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

void ShowAttendanceList(QWidget *owner)
{
    // The window lives on the stack for the length of exec, so its queries and grids are gone when
    // the call returns. Without an owner the active window takes that place.
    Tattandance_register_list_frm window(owner ? owner : QApplication::activeWindow());
    window.exec();
}
