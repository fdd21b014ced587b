/*
 * Plans attendance week by week in a grid with one row per person and a column per day, headed by
 * a common row whose x is 0. Choosing a day fixes the Monday, and the week is then loaded into a
 * memory table that the grid displays. A click in the legend picks a kind and the next click in
 * the grid uses it up. Changes go to the server first; after that either the one cell is patched
 * or the week is reloaded. A second window edits the parts of a single day and returns the kind
 * and the cell text.
 */
#include "crm/leaveplanner.h"

#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcxscheduler.h"
#include "controls/zdbchecklist.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/custype.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/gridexportprint.h"
#include "shell/lookupadapters.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Red goes into the lowest byte and blue into the third: red 255, green 128, blue 0 gives 255 +
// 128 * 256 = 33023. loadLegend turns such a number back into a colour with ColorFromBGR.
int lpBgr(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// The list rows must keep the order of the legend, because the click handlers use the row number
// as an index into it. A kind without a valid colour keeps the list's normal background.
void lpFillLegend(QListWidget *list, const QList<THolidayKind> &legend)
{
    list->clear();
    for (const THolidayKind &k : legend) {
        auto *item = new QListWidgetItem(k.name, list);
        item->setData(Qt::UserRole, k.id);
        if (k.color.isValid())
            item->setBackground(k.color);
    }
}

// The time of day of a date-time text or value.
QTime lpTimeOf(const QVariant &value)
{
    // Values that convert directly are used as they are. Otherwise the first 19 characters are
    // parsed, so "2024-05-06 08:00:00.000" gives 08:00. An empty value gives an invalid time,
    // which QDateTime replaces by midnight when the date is valid.
    const QDateTime dt = value.toDateTime();
    if (dt.isValid())
        return dt.time();
    return QDateTime::fromString(value.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss")).time();
}

} // namespace

Tholidays_frm::Tholidays_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("holidays_frm"));
    setWindowTitle(GetLangText(3000168, QStringLiteral("Szabadság tervező")));
    m_week = std::make_unique<TZMemTable>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_week.get());

    auto *sectorLabel = new QLabel(GetLangText(3000036, QStringLiteral("Üzletág")), this);
    dbc_agazat = new TZDBCheckComboBox(this);
    dbc_agazat->setObjectName(QStringLiteral("dbc_agazat"));
    dbc_agazat->SetName(QStringLiteral("dbc_agazat"));
    dbc_agazat->SetKeyField(QStringLiteral("agazat_id"));
    dbc_agazat->SetListField(QStringLiteral("description"));
    dbc_agazat->MultipleText()->SetDefCaption(QStringLiteral("<Multiple Selected>"));
    dbc_agazat->installEventFilter(this);
    auto *todayLabel = new QLabel(GetLangText(3000048, QStringLiteral("Mai dátum és idő:")), this);
    l_today = new QLabel(qiro::ShortDateText(qiro::ClockToday()), this);
    l_today->setObjectName(QStringLiteral("l_today"));
    cxScheduler2 = new TZcxDateNavigator(this);
    cxScheduler2->setObjectName(QStringLiteral("cxScheduler2"));
    g_colors = new QListWidget(this);
    g_colors->setObjectName(QStringLiteral("g_colors"));
    g_colors->setMaximumHeight(120);
    g_colors->installEventFilter(this);
    b_modify = NamedButton(this, "b_modify", 1000033, "Módosít");
    work_in_saturday = new QCheckBox(GetLangText(3000158, QStringLiteral("Szombat munkanap")), this);
    work_in_saturday->setObjectName(QStringLiteral("work_in_saturday"));
    work_in_sunday = new QCheckBox(GetLangText(3000159, QStringLiteral("Vasárnap munkanap")), this);
    work_in_sunday->setObjectName(QStringLiteral("work_in_sunday"));
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    tv->SetDataSource(m_source.get());
    tv->OptionsCustomize.ColumnSorting = false;
    tv->OptionsSelection.CellSelect = true;
    tv->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Mouse presses in an item view arrive at its viewport, so the filter for the right button has
    // to sit there and not on the view.
    tv->viewport()->installEventFilter(this);
    TZcxGridDBColumn *name = tv->CreateColumn();
    name->SetFieldName(QStringLiteral("cus_link_name"));
    name->SetCaption(GetLangText(3000034, QStringLiteral("Felhasználó név")));
    name->SetWidth(160);
    // The name is column 0, so the column number equals the weekday from 1 for Monday to 7 for
    // Sunday. The drawing handler and gridCellClick rely on this; another column placed in front
    // of these would shift the days.
    for (int d = 1; d <= 7; ++d) {
        TZcxGridDBColumn *day = tv->CreateColumn();
        day->SetFieldName(QStringLiteral("day_%1").arg(d));
        day->SetWidth(100);
    }
    // The colour follows the type_ field and not the text. Cells with no kind, or with a kind that
    // has no colour, keep the brush they came with.
    tv->OnCustomDrawCell = [this](int row, int column, bool, QColor &, QColor &brush) {
        if (column < 1 || column > 7)
            return;
        const QVariant kind = cell(row, QStringLiteral("type_%1").arg(column));
        const QColor color = kindColor(kind);
        if (!kind.isNull() && color.isValid())
            brush = color;
    };
    ZButton1 = NamedButton(this, "ZButton1", 1000033, "Módosít");
    cus_print = NamedButton(this, "cus_print", 1008670, "Nyomtatás");
    cus_export = NamedButton(this, "cus_export", 1001140, "Export xls");
    b_close = NamedButton(this, "b_close", 4000136, "Bezárás");

    auto *left = new QVBoxLayout;
    left->addWidget(sectorLabel);
    left->addWidget(dbc_agazat);
    left->addWidget(todayLabel);
    left->addWidget(l_today);
    left->addWidget(cxScheduler2);
    left->addWidget(g_colors);
    left->addWidget(b_modify);
    left->addWidget(work_in_saturday);
    left->addWidget(work_in_sunday);
    left->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ZButton1);
    buttons->addStretch(1);
    buttons->addWidget(cus_print);
    buttons->addWidget(cus_export);
    buttons->addWidget(b_close);
    auto *right = new QVBoxLayout;
    right->addWidget(grid, 1);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    resize(1100, 600);

    // Shared by both signals of the combo box. m_busy suppresses the reload while the constructor
    // fills the control and while the Delete key clears it.
    const auto sectorsChanged = [this] {
        if (!m_busy)
            re_fresh();
    };
    connect(dbc_agazat, &TZCustomDBLookupComboBox::OnCloseUp, this, sectorsChanged);
    connect(dbc_agazat, &TZDBLookupControl::OnKeyValueChanged, this, sectorsChanged);
    connect(cxScheduler2, &TZcxDateNavigator::SelectionChanged, this, [this] {
        if (!m_busy)
            SelectDay(cxScheduler2->SelectionFirst());
    });
    connect(g_colors, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { g_colorsCellClick(g_colors->row(item)); });
    connect(b_modify, &QPushButton::clicked, this, &Tholidays_frm::b_modifyClick);
    connect(tv, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { gridCellClick(index.row(), index.column(), true); });
    connect(ZButton1, &QPushButton::clicked, this, &Tholidays_frm::ZButton1Click);
    connect(work_in_saturday, &QCheckBox::clicked, this, [this] { work_in_saturdayClick(work_in_saturday); });
    connect(work_in_sunday, &QCheckBox::clicked, this, [this] { work_in_saturdayClick(work_in_sunday); });
    connect(cus_print, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), true, false);
    });
    connect(cus_export, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), false, true);
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);

    // Covers the filling of the sector list and the flags, since the legend and the Monday are not
    // ready for a reload yet.
    m_busy = true;
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->LoadAgazatLookup();
        dbc_agazat->SetListSource(crm->ds_agazat);
        crm->LoadFormDimensions(this);
    }
    loadLegend();
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        work_in_saturday->setChecked(dm->GetSysParamFlag(QStringLiteral("work_in_saturday")));
        work_in_sunday->setChecked(dm->GetSysParamFlag(QStringLiteral("work_in_sunday")));
    }
    m_busy = false;
    // An invalid Monday differs from any real one, so the first SelectDay is sure to load a week.
    m_monday = QDate();
    m_kind = -1;
    m_day = 0;
    m_x = -1;
    // Tomorrow first, so that today is a change that selects the current week.
    cxScheduler2->Select(qiro::ClockToday().addDays(1));
    cxScheduler2->Select(qiro::ClockToday());
    // Makes the first load if the navigator's signals have not done so. If they have already
    // chosen this week, SelectDay returns without loading again.
    SelectDay(qiro::ClockToday());
    FinishCreate();
}

Tholidays_frm::~Tholidays_frm()
{
    // The child widgets are destroyed by the base class, after m_week, m_source and m_legend are
    // gone. The handler and the data source are taken off the view first, so that it cannot reach
    // them during that time.
    tv->OnCustomDrawCell = nullptr;
    tv->SetDataSource(nullptr);
}

// Fills the member list and the visible list together, so a row in g_colors and an index in
// m_legend mean the same kind. Without the data module both end up empty.
void Tholidays_frm::loadLegend()
{
    m_legend.clear();
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        TZMemTable kinds;
        crm->LoadScheduleTypes(&kinds);
        for (int i = 0; i < kinds.RecordCount(); ++i) {
            THolidayKind k;
            k.id = kinds.ValueAt(i, kinds.FieldByName(QStringLiteral("type_id"))).toInt();
            k.name = kinds.ValueAt(i, kinds.FieldByName(QStringLiteral("description"))).toString();
            const QVariant color = kinds.ValueAt(i, kinds.FieldByName(QStringLiteral("color")));
            // A null colour leaves the QColor invalid, which the painting code takes as "do not
            // colour". Converting the null would give 0, which is black.
            if (!color.isNull())
                k.color = qiro::ColorFromBGR(quint32(color.toLongLong()));
            m_legend.append(k);
        }
    }
    lpFillLegend(g_colors, m_legend);
}

QColor Tholidays_frm::kindColor(const QVariant &kind) const
{
    // Null has to be tested before the conversion: toInt would turn it into 0, and 0 is a kind of
    // its own that gridCellClick can write.
    if (kind.isNull())
        return QColor();
    for (const THolidayKind &k : m_legend)
        if (k.id == kind.toInt())
            return k.color;
    return QColor();
}

// The row is counted as the view shows it, and RowPosition translates it into the position in the
// table. A closed table, a row outside it or an unknown field gives a null value, which callers
// then read as 0 or as an empty text.
QVariant Tholidays_frm::cell(int row, const QString &field) const
{
    if (!m_week->Active() || row < 0 || row >= m_week->RecordCount())
        return QVariant();
    TField *f = m_week->FindField(field);
    const int position = tv->RowPosition(row);
    return f && position >= 0 ? m_week->ValueAt(position, f) : QVariant();
}

QString Tholidays_frm::SectorCondition() const
{
    QString condition;
    AppendCheckComboFilter(qiro::CheckComboOf(dbc_agazat), QStringLiteral(" and "), QStringLiteral("cl.agazat_id"),
                           condition, false, false);
    return condition;
}

void Tholidays_frm::SelectDay(const QDate &day)
{
    if (!day.isValid())
        return;
    // Choosing a day drops a picked kind, even when the week stays the same.
    m_kind = -1;
    // Qt counts Monday as 1 and Sunday as 7: a Sunday belongs to the week before it.
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    // Another day of the week already shown needs no reload. For a Wednesday the line above goes 1
    // - 3 = -2 days, for a Sunday 1 - 7 = -6, so all seven days lead to one Monday.
    if (monday == m_monday)
        return;
    // Stored before the reload, because re_fresh takes the week to load from this member.
    m_monday = monday;
    for (int d = 1; d <= 7; ++d) {
        const QDate date = monday.addDays(d - 1);
        tv->ColumnByFieldName(QStringLiteral("day_%1").arg(d))
            ->SetCaption(qiro::ShortDateText(date) + QLatin1Char('\n') + qiro::DayNameText(date.dayOfWeek()));
    }
    try {
        re_fresh();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void Tholidays_frm::re_fresh()
{
    m_kind = -1;
    grid->unsetCursor();
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    Tdata_mod *dm = Tdata_mod::Instance();
    // Also covers the time before a first day is chosen, when the Monday is still invalid.
    if (!crm || !dm || !m_monday.isValid())
        return;
    // The week is read into a dataset of its own first. If the call throws, the rows on display
    // have not been touched yet.
    TZRpcClientDBDataset week;
    crm->LoadAttendanceItems(&week, SectorCondition(), TFormatSettings::Current().ShortDateFormat,
                             dm->CurrentBrandId(), QDateTime(m_monday, QTime(0, 0)));
    if (m_week->Active())
        m_week->Close();
    m_week->CopyFromDataSet(&week);
    tv->ApplyArrangement();
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
}

void Tholidays_frm::g_colorsCellClick(int row)
{
    if (row < 0 || row >= m_legend.size())
        return;
    // The kind stays picked until the next click in the grid, the choice of a day or a reload. The
    // hand cursor shows that a click will now set it.
    m_kind = m_legend.at(row).id;
    grid->setCursor(Qt::PointingHandCursor);
}

void Tholidays_frm::gridCellClick(int row, int day, bool left)
{
    // Kept in a member because ZButton1Click later edits the day clicked last. The name column and
    // clicks outside the cells give 0, which stands for no day.
    m_day = day >= 1 && day <= 7 ? day : 0;
    m_x = cell(row, QStringLiteral("x")).toInt();
    // Runs on each way out, early returns and errors included, so one pick serves for one click at
    // most.
    const auto forget = qScopeGuard([this] {
        m_kind = -1;
        grid->unsetCursor();
    });
    if (!left || m_day == 0 || !m_week->Active())
        return;
    int kind = m_kind;
    const bool common = m_x == 0;
    const QString dayField = QString::number(m_day);
    // The common row is the first the server delivers.
    const QVariant commonKind = cell(0, QStringLiteral("type_") + dayField);
    // The common row accepts kinds up to 3, and also a click with nothing picked. A person's row
    // needs a picked kind, and 0, 2 and 3 are refused there while the common row has a kind for
    // that day. With kind 1 in the common row, picking 2 for a person does nothing, whereas
    // picking 5 goes on.
    if ((common && kind > 3) || (!common && kind < 0) ||
        (!common && (kind == 0 || kind == 2 || kind == 3) && !commonKind.isNull()))
        return;
    const QDate date = m_monday.addDays(m_day - 1);
    // The hours are taken from the common row, also when a person's cell is set. The date comes
    // from the column: day 3 is the Monday plus two days.
    const QDateTime start(date, lpTimeOf(cell(0, QStringLiteral("startime_") + dayField)));
    const QDateTime end(date, lpTimeOf(cell(0, QStringLiteral("endtime_") + dayField)));
    const QVariant cellKind = cell(row, QStringLiteral("type_") + dayField);
    QString guid = cell(row, QStringLiteral("id_") + dayField).toString();
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    if (!crm)
        return;
    try {
        if (common) {
            // A click on the common row without a pick applies the kind already there again, or 0
            // for an empty cell.
            if (kind < 0)
                kind = cellKind.isNull() ? 0 : cellKind.toInt();
            QString ids;
            GetCheckComboKeyList(qiro::CheckComboOf(dbc_agazat), false, ids);
            crm->WriteAttendanceGroups(ids, kind, start, end);
            // The group call is made in any case, but the common row's own item is written only if
            // it has no id or no kind yet, or if its kind changes. Clicking a cell that holds kind
            // 1 with an id, without a pick, skips this write.
            if (cellKind.isNull() || cellKind.toInt() != kind || guid.isEmpty())
                crm->WriteWorkerSchedule(u'W', cell(row, QStringLiteral("cus_link_id")).toInt(), kind, QString(),
                                         QString(), start, end, QDate(), guid);
            // The common row takes part in the rule for the persons' rows and supplies their
            // hours, so the week is read again instead of one cell being patched.
            re_fresh();
            return;
        }
        // The cell's present id goes in with the call, and what guid holds afterwards is stored in
        // the id_ field below, so a later click on the cell hands it in again.
        crm->WriteWorkerSchedule(u'W', cell(row, QStringLiteral("cus_link_id")).toInt(), kind, QString(), QString(),
                                 start, end, QDate(), guid);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    const int position = tv->RowPosition(row);
    // RowPosition counts from 0 and SetRecNo from 1, so position 4 is record 5. The patch is made
    // after the server call, since an error has already returned by now.
    m_week->SetRecNo(position + 1);
    m_week->Edit();
    m_week->FieldByName(QStringLiteral("id_") + dayField)->SetValue(guid);
    m_week->FieldByName(QStringLiteral("type_") + dayField)->SetValue(kind);
    // The text names the kind now painted, not the one it replaced.
    for (const THolidayKind &k : std::as_const(m_legend))
        if (k.id == kind)
            m_week->FieldByName(QStringLiteral("day_") + dayField)->SetValue(k.name);
    m_week->Post();
    // The drawing handler takes the colour from the table, so a repaint is enough to show the new
    // kind.
    tv->viewport()->update();
}

bool Tholidays_frm::eventFilter(QObject *watched, QEvent *event)
{
    // A right click sets nothing. It remembers the day, drops the picked kind and is swallowed, so
    // the view itself does not see the press.
    if (watched == tv->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        const QModelIndex index = tv->indexAt(static_cast<QMouseEvent *>(event)->pos());
        gridCellClick(index.row(), index.column(), false);
        return true;
    }
    // Only the cursor is reset. The picked kind has to survive this, because the click into the
    // grid that uses it also takes the focus from the list.
    if (watched == g_colors && event->type() == QEvent::FocusOut)
        grid->unsetCursor();
    if (watched == dbc_agazat && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Delete clears the choice: one reload for all of it.
        m_busy = true;
        ClearCheckedOnDeleteKey(dbc_agazat, 46);
        m_busy = false;
        re_fresh();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

void Tholidays_frm::b_modifyClick()
{
    // Works on the current legend row. It can be -1 when no row has been chosen, and then nothing
    // opens.
    const int row = g_colors->currentRow();
    if (row < 0 || row >= m_legend.size())
        return;
    QColorDialog dialog(m_legend.at(row).color, this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return;
    const QColor color = dialog.selectedColor();
    try {
        if (Tcrm_Data_Mod *crm = crm_Data_Mod())
            crm->SetScheduleTypeColor(m_legend.at(row).id, lpBgr(color));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // Changed after the server has accepted the colour, so a failed call leaves the old one
    // everywhere. kindColor reads m_legend, hence the grid needs this assignment and the repaint,
    // while the list item has a background of its own.
    m_legend[row].color = color;
    g_colors->item(row)->setBackground(color);
    tv->viewport()->update();
}

void Tholidays_frm::ZButton1Click()
{
    // Combines the focused row with the day of the last click; without such a day there is nothing
    // to edit.
    const int row = tv->FocusedRowIndex();
    if (m_day < 1 || row < 0)
        return;
    const QString dayField = QString::number(m_day);
    const int x = cell(row, QStringLiteral("x")).toInt();
    int kind = cell(row, QStringLiteral("type_") + dayField).toInt();
    // A person's day can be edited unless its kind is 2 or 3; an empty cell counts as 0 and
    // qualifies. In the common row only kind 1 can be edited.
    if (!((x != 0 && kind != 2 && kind != 3) || (x == 0 && kind == 1)))
        return;
    QString text = cell(row, QStringLiteral("day_") + dayField).toString();
    bool saved = false;
    try {
        // Kind and text are passed by reference and carry the result back when the window is
        // saved. Both are then put into the table, so no reload is needed.
        saved = EditHolidayItem(m_legend, cell(row, QStringLiteral("cus_link_name")).toString(),
                                cell(row, QStringLiteral("cus_link_id")).toInt(), kind, text,
                                m_monday.addDays(m_day - 1), x);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    if (!saved)
        return;
    m_week->SetRecNo(tv->RowPosition(row) + 1);
    m_week->Edit();
    m_week->FieldByName(QStringLiteral("type_") + dayField)->SetValue(kind);
    m_week->FieldByName(QStringLiteral("day_") + dayField)->SetValue(text);
    m_week->Post();
}

void Tholidays_frm::work_in_saturdayClick(QCheckBox *box)
{
    if (m_busy)
        return;
    try {
        // For the session's make where the main window shows its make, else for every make.
        Tdata_mod *dm = Tdata_mod::Instance();
        const int brand = qiro::masterdata::MainWindowShowsBrand() && dm ? dm->CurrentBrandId() : 0;
        if (Tcrm_Data_Mod *crm = crm_Data_Mod())
            crm->WriteSystemParam(box->objectName(), QStringLiteral("F"), box->isChecked(), 0, QString(), brand);
        // The rows are fetched again, so the grid shows what the server returns under the changed
        // setting.
        re_fresh();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

// ---------------------------------------------------------------------------------

Tholiday_item_frm::Tholiday_item_frm(const QList<THolidayKind> &legend, const QString &name, int personId,
                                     const QDate &date, int rowKind, QWidget *owner)
    : TZForm(owner), m_personId(personId), m_date(date), m_rowKind(rowKind)
{
    SetName(QStringLiteral("holiday_item_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Jelenléti ív tétel")));
    // Kinds 2 and 3 are not offered here. The rows of this window's list therefore index its own
    // shortened legend and not the planner's.
    for (const THolidayKind &k : legend)
        if (k.id != 2 && k.id != 3)
            m_legend.append(k);
    auto *nameLabel = new QLabel(GetLangText(3000034, QStringLiteral("Felhasználó név")), this);
    l_name = new QLabel(name, this);
    l_name->setObjectName(QStringLiteral("l_name"));
    cal = new TZcxScheduler(this);
    cal->setObjectName(QStringLiteral("cal"));
    cal->GoToDate(date, TZcxViewMode::Day);
    cal->SetTimeScale(60);
    cal->installEventFilter(this);
    g_colors = new QListWidget(this);
    g_colors->setObjectName(QStringLiteral("g_colors"));
    lpFillLegend(g_colors, m_legend);
    de_date = new TZDateEdit(this);
    de_date->setObjectName(QStringLiteral("de_date"));
    b_save = NamedButton(this, "b_save", 1001341, "Mentés");
    auto *cancel = NamedButton(this, "b_cancel", 1000036, "Mégsem");
    connect(g_colors, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { g_colorsCellClick(g_colors->row(item)); });
    connect(b_save, &QPushButton::clicked, this, [this] {
        // Errors from saving are caught here. b_saveClick accepts as its last step, so after an
        // error the window stays open with the day as edited.
        try {
            b_saveClick();
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
        }
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *side = new QVBoxLayout;
    side->addWidget(nameLabel);
    side->addWidget(l_name);
    side->addWidget(g_colors, 1);
    side->addWidget(de_date);
    side->addWidget(b_save);
    side->addWidget(cancel);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(cal, 1);
    layout->addLayout(side);
    resize(640, 520);

    // Puts the parts stored for the day into the calendar. Each brings its guid along, so that
    // saving can pass the id of the stored item back.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        TZMemTable items;
        crm->LoadWorkerScheduleOfDay(&items, personId, date);
        for (int i = 0; i < items.RecordCount(); ++i)
            insert_event(items.ValueAt(i, items.FieldByName(QStringLiteral("w_start"))).toDateTime(),
                         items.ValueAt(i, items.FieldByName(QStringLiteral("w_end"))).toDateTime(),
                         items.ValueAt(i, items.FieldByName(QStringLiteral("type_id"))).toInt(),
                         items.ValueAt(i, items.FieldByName(QStringLiteral("guid"))).toString());
    }
    FinishCreate();
}

void Tholiday_item_frm::insert_event(const QDateTime &start, const QDateTime &end, int kind, const QString &guid)
{
    TZcxSchedulerEvent e;
    e.Start = start;
    e.Finish = end;
    // Starting colour for a kind that is missing from the shortened legend or has no colour.
    e.LabelColor = palette().color(QPalette::Window);
    for (const THolidayKind &k : std::as_const(m_legend))
        if (k.id == kind && k.color.isValid())
            e.LabelColor = k.color;
    // These two fields are how the calendar event remembers what it stands for; b_saveClick reads
    // them back under the same names. A newly inserted part has an empty id.
    e.SetCustomFieldValueByName(QStringLiteral("wsch_id"), guid);
    e.SetCustomFieldValueByName(QStringLiteral("type_id"), kind);
    cal->AddEvent(e);
}

void Tholiday_item_frm::g_colorsCellClick(int row)
{
    if (row < 0 || row >= m_legend.size())
        return;
    // A new part needs a marked span of time with no event selected. Marking 10:00 to 12:00 and
    // clicking a kind adds it, while an empty span adds nothing.
    if (cal->SelectedEvent() >= 0 || !(cal->SelectionStart() < cal->SelectionFinish()))
        return;
    insert_event(cal->SelectionStart(), cal->SelectionFinish(), m_legend.at(row).id, QString());
}

bool Tholiday_item_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Delete removes the selected part of the day.
    if (watched == cal && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && cal->SelectedEvent() >= 0) {
        // This changes the calendar alone; the server is not called until the day is saved.
        cal->RemoveEvent(cal->SelectedEvent());
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

void Tholiday_item_frm::b_saveClick()
{
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    if (!crm)
        return;
    const TDateTime typed = de_date->Date();
    // An empty date field becomes an invalid QDate, which stands for "no date" in the rest of the
    // method.
    const QDate dateValue = typed == NoDate ? QDate() : qiro::ToQDate(typed);
    // A day without parts is saved as a single item of kind 0 that starts at midnight and has no
    // end. The loop below then has nothing to do.
    if (cal->EventCount() == 0) {
        QString guid;
        crm->WriteWorkerSchedule(u'W', m_personId, 0, QString(), QString(), QDateTime(m_date, QTime(0, 0)),
                                 QDateTime(), QDate(), guid);
        m_savedKind = 0;
    }
    for (int i = 0; i < cal->EventCount(); ++i) {
        const TZcxSchedulerEvent &e = cal->Event(i);
        const int kind = e.GetCustomFieldValueByName(QStringLiteral("type_id")).toInt();
        QString guid = e.GetCustomFieldValueByName(QStringLiteral("wsch_id")).toString();
        // The typed date goes along with parts of kind 6; other kinds are written without a date.
        const QDate date1 = kind == 6 ? dateValue : QDate();
        // The first part is written with 'W' and gives the kind shown in the planner; the others
        // follow with 'I'. Three parts on a person's day make one 'W' and two 'I' calls, whereas
        // the common row stops after its first.
        if (i == 0) {
            crm->WriteWorkerSchedule(u'W', m_personId, kind, QString(), QString(), e.Start, e.Finish, date1, guid);
            m_savedKind = kind;
            if (m_rowKind == 0)
                break;
        } else {
            crm->WriteWorkerSchedule(u'I', m_personId, kind, QString(), QString(), e.Start, e.Finish, date1, guid);
        }
    }
    // A person's day names the date typed, or nothing: its kind's colour tells the rest.
    if (m_rowKind == 1)
        m_dayText = dateValue.isValid() ? de_date->text() : QString();
    else if (cal->EventCount() > 0)
        m_dayText = qiro::LongTimeText(cal->Event(0).Start.time()) + QStringLiteral(" - ") +
                    qiro::LongTimeText(cal->Event(0).Finish.time());
    // Reached when all writes have gone through. For row kind 1 the text is now the typed date or
    // empty; for other rows it is the span of the first event, if there is one.
    accept();
}

// Returns false and leaves kind and dayText alone if the window is cancelled. The incoming kind is
// not used to fill the window, while the incoming text may supply the date.
bool EditHolidayItem(const QList<THolidayKind> &legend, const QString &name, int personId, int &kind,
                     QString &dayText, const QDate &date, int rowKind)
{
    Tholiday_item_frm window(legend, name, personId, date, rowKind, QApplication::activeWindow());
    const QDate typed = qiro::ScanDateText(dayText, TFormatSettings::Current());
    // The cell text may also be a kind's name or a span of hours. If it does not read as a date,
    // the date field is left as it was created.
    if (typed.isValid())
        window.de_date->SetDate(qiro::ToDateTime(typed));
    if (window.exec() != QDialog::Accepted)
        return false;
    kind = window.SavedKind();
    dayText = window.DayText();
    return true;
}

void ShowLeavePlanner()
{
    Tholidays_frm window(QApplication::activeWindow());
    window.exec();
    // Saved while the window object still exists; its constructor loads the dimensions again the
    // next time.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(&window, QString(), true);
}
