/*
 * Compares last year's results, the plan and this year's results, by month in one grid and by
 * salesperson in another, and lets the user edit some of the figures. Changes of sector, result
 * basis, period, ticked people or shown kinds lead to Refresh, which offers to save, reloads one
 * or both grids and then rebuilds ticks, totals, chart and edit rights. m_busy mutes the change
 * handlers while code fills the widgets. The enabled state of b_save doubles as the mark of
 * unsaved edits, so Save clears it before it calls Refresh.
 */
#include "crm/salesstatistics.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zbarchart.h"
#include "controls/zdateintervaledit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Background of cells that are not meant for typing.
const QColor kSstGrey(0xDA, 0xDA, 0xDA);
// The month grid's column of each row kind (1 last year, 2 plan, 3 result, 4 to 8 the
// categories 5, 1, 4, 2, 3; the categories' columns follow in the order 1 to 5).
constexpr int kSstKindColumn[8] = {3, 4, 5, 10, 6, 9, 7, 8};
// Read together with the table above: kind 4 is category 5 and stands in column 10, kind 5 is
// category 1 in column 6. The column is thus 5 plus the category, and a change in one table needs
// the matching change in the other.
constexpr int kSstKindCategory[8] = {0, 0, 0, 5, 1, 4, 2, 3};
constexpr int kSstFirstCategoryColumn = 6;

QString sstPercent(double part, double whole)
{
    // With nothing to compare against there is no percentage, and the dash avoids a division by
    // zero. A part of 45 in a whole of 60 gives 75.0%.
    if (whole == 0)
        return QStringLiteral("-");
    return qiro::FixedNumberText(Tdata_mod::RoundDecimals(1, part / whole * 100), 1) + QLatin1Char('%');
}

QTableWidgetItem *sstItem(const QVariant &value, bool editable, bool grey)
{
    auto *item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, value);
    // A new table item is editable by default, so the flag has to be taken away explicitly for
    // read-only cells.
    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    if (grey)
        item->setBackground(kSstGrey);
    return item;
}

} // namespace

Tstatistics_frm::Tstatistics_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("statistics_frm"));
    setWindowTitle(GetLangText(3000091, QStringLiteral("Értékesítési statisztika")));
    m_yearRows = std::make_unique<TZMemTable>();
    m_monthRows = std::make_unique<TZMemTable>();

    cb_agazat = new QComboBox(this);
    cb_agazat->setObjectName(QStringLiteral("cb_agazat"));
    // One translated text holds the three captions, parted by commas, and their order must match
    // the numbers added below. The numbers 4 and 5 are the single sectors, the ones updateEditable
    // opens for editing; 0 takes both together.
    const QStringList sectors =
        GetLangText(3000087, QStringLiteral("Új,Használt,Mindkettő")).split(QLatin1Char(','));
    cb_agazat->addItem(sectors.value(0), 4);
    cb_agazat->addItem(sectors.value(1), 5);
    cb_agazat->addItem(sectors.value(2), 0);
    cb_agazat->setCurrentIndex(2);
    cb_fact = new QComboBox(this);
    cb_fact->setObjectName(QStringLiteral("cb_fact"));
    const QStringList facts = GetLangText(3000090, QStringLiteral("Szerződéskötés,Átadás")).split(QLatin1Char(','));
    // The item data, 2 or 3, is what ResultCategory hands to the loading and saving calls.
    cb_fact->addItem(facts.value(0), 2);
    cb_fact->addItem(facts.value(1), 3);
    cb_fact->setCurrentIndex(1);
    b_prev = NamedButton(this, "b_prev", QStringLiteral("<<"));
    b_next = NamedButton(this, "b_next", QStringLiteral(">>"));
    l_year = new QLabel(this);
    l_year->setObjectName(QStringLiteral("l_year"));
    detail_date = new TZDateIntervalEdit(this);
    detail_date->setObjectName(QStringLiteral("detail_date"));
    chk_all = new QCheckBox(GetLangText(3000130, QStringLiteral("Minden dolgozó")), this);
    chk_all->setObjectName(QStringLiteral("chk_all"));
    g_year = new QTableWidget(this);
    g_year->setObjectName(QStringLiteral("g_year"));
    g_year->setColumnCount(14);
    // Fourteen columns: the row's label in 0, the months in 1 to 12 and their sum in 13. The month
    // captions have consecutive text ids, 3000118 for January up to 3000129 for December.
    QStringList yearHeader{QString()};
    for (int m = 0; m < 12; ++m)
        yearHeader << GetLangText(3000118 + m, qiro::MonthNameText(m + 1));
    yearHeader << QStringLiteral("Σ");
    g_year->setHorizontalHeaderLabels(yearHeader);
    g_month = new QTableWidget(this);
    g_month->setObjectName(QStringLiteral("g_month"));
    g_month->setColumnCount(11);
    chart = new TZBarChart(this);
    chart->setObjectName(QStringLiteral("chart"));
    chart->setMinimumHeight(200);
    chart->SetLegend(false);
    l_year_result = new QLabel(this);
    l_year_result->setObjectName(QStringLiteral("l_year_result"));
    l_month_result = new QLabel(this);
    l_month_result->setObjectName(QStringLiteral("l_month_result"));
    b_save = NamedButton(this, "b_save", 1001341, "Mentés");
    b_save->setEnabled(false);
    b_print = NamedButton(this, "b_print", 1008670, "Nyomtatás");
    b_export = NamedButton(this, "b_export", 1001140, "Export xls");
    // Neither prints nor exports anything here.
    b_print->setEnabled(false);
    b_export->setEnabled(false);
    b_close = NamedButton(this, "b_close", 1000689, "Bezárás");

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(GetLangText(3000036, QStringLiteral("Ágazat")), this));
    top->addWidget(cb_agazat);
    top->addWidget(new QLabel(GetLangText(3000089, QStringLiteral("Tény számítás")), this));
    top->addWidget(cb_fact);
    top->addStretch(1);
    top->addWidget(b_prev);
    top->addWidget(l_year);
    top->addWidget(b_next);
    top->addStretch(1);
    top->addWidget(l_year_result);
    auto *monthBar = new QHBoxLayout;
    monthBar->addWidget(detail_date);
    monthBar->addWidget(chk_all);
    monthBar->addStretch(1);
    monthBar->addWidget(l_month_result);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_save);
    buttons->addWidget(b_print);
    buttons->addWidget(b_export);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(g_year);
    layout->addWidget(chart, 1);
    layout->addLayout(monthBar);
    layout->addWidget(g_month, 1);
    layout->addLayout(buttons);
    resize(1100, 700);

    const QDate today = qiro::ClockToday();
    m_year = today.year();
    m_month = today.month();
    // Stays set while the controls get their first values, so that handlers testing it do not
    // start a load from a half-built window.
    m_busy = true;
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->LoadFormDimensions(this);
        // Has to run before the headers are made, because kindName looks up the category
        // descriptions in this table.
        crm->LoadTaskTypeTypeLookup();
    }
    QStringList monthHeader{QString(), GetLangText(3000034, QStringLiteral(" Felhasználó név")),
                            GetLangText(3000166, QStringLiteral("Ért.hányad")),
                            GetLangText(3000092, QStringLiteral("Tavalyi tény")), GetLangText(2100022, QStringLiteral("Terv")),
                            GetLangText(2100025, QStringLiteral("Tény"))};
    // Walks the categories in column order and finds the kind that belongs to each, so the
    // captions land in columns 6 to 10 in the order 1 to 5, although the kinds are numbered
    // differently.
    for (int category = 1; category <= 5; ++category)
        for (int kind = 4; kind <= 8; ++kind)
            if (kSstKindCategory[kind - 1] == category)
                monthHeader << kindName(kind);
    g_month->setHorizontalHeaderLabels(monthHeader);
    detail_date->SetFromDate(qiro::ToDateTime(QDate(m_year, m_month, 1)));
    // One month on and one day back gives the last day whatever the month's length: from 1
    // February 2024 to 1 March, then 29 February.
    detail_date->SetToDate(qiro::ToDateTime(QDate(m_year, m_month, 1).addMonths(1).addDays(-1)));
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_lastFullYear = dm->GetSysParamInt(QStringLiteral("last_full_year"));
    // Last year, plan and result are shown at the start; the five categories wait for a click on
    // their header.
    m_on = {true, true, true, false, false, false, false, false};
    chk_all->setChecked(true);
    l_year->setText(QString::number(m_year));
    m_busy = false;

    connect(b_prev, &QPushButton::clicked, this, [this] { StepYear(-1); });
    connect(b_next, &QPushButton::clicked, this, [this] { StepYear(1); });
    connect(detail_date, &TZDateIntervalEdit::OnChange, this, [this] { detail_dateChange(); });
    // clicked answers the user alone, unlike toggled, so the setChecked calls in Refresh do not
    // come back through chk_allClick.
    connect(chk_all, &QCheckBox::clicked, this, [this] { chk_allClick(); });
    connect(cb_agazat, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_busy)
            Refresh(true, true);
    });
    connect(cb_fact, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_busy)
            Refresh(true, true);
    });
    // A header click switches the kind shown in that column. Columns 0 to 2 belong to no kind, so
    // a click there does nothing.
    connect(g_month->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        for (int kind = 1; kind <= 8; ++kind)
            if (kSstKindColumn[kind - 1] == column)
                ToggleKind(kind);
    });
    connect(g_month, &QTableWidget::cellChanged, this, &Tstatistics_frm::monthCellChanged);
    connect(g_year, &QTableWidget::cellChanged, this, &Tstatistics_frm::yearCellChanged);
    connect(b_save, &QPushButton::clicked, this, [this] { Save(); });
    connect(b_close, &QPushButton::clicked, this, &Tstatistics_frm::b_closeClick);
    try {
        // Errors are caught here so that a failed first load still leaves a finished window, in
        // which the user can pick another period.
        Refresh(true, true);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    // From here on detail_dateChange reacts; before this point the first period is not fully set
    // up.
    m_shown = true;
    FinishCreate();
}

Tstatistics_frm::~Tstatistics_frm() = default;

int Tstatistics_frm::Sector() const
{
    return cb_agazat->currentData().toInt();
}

int Tstatistics_frm::ResultCategory() const
{
    return cb_fact->currentData().toInt();
}

QString Tstatistics_frm::kindName(int kind) const
{
    switch (kind) {
    case 1:
        return GetLangText(3000092, QStringLiteral("Tavalyi tény"));
    case 2:
        return GetLangText(2100022, QStringLiteral("Terv"));
    case 3:
        return GetLangText(2100025, QStringLiteral("Tény"));
    default:
        break;
    }
    // A kind outside 4 to 8 falls back to category 0 instead of reading past the table. If the
    // lookup table is closed or lacks the category, its number serves as the name.
    const int category = kind >= 4 && kind <= 8 ? kSstKindCategory[kind - 1] : 0;
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        TZMemTable *types = crm->m_tasktype_type;
        for (int i = 0; types->Active() && i < types->RecordCount(); ++i)
            if (types->ValueAt(i, types->FieldByName(QStringLiteral("tasktype_type_id"))).toInt() == category)
                return types->ValueAt(i, types->FieldByName(QStringLiteral("description"))).toString();
    }
    return QString::number(category);
}

QColor Tstatistics_frm::kindColor(int kind) const
{
    static const char *const params[3] = {"last_year_color", "plan_color", "fact_color"};
    // Kinds 1 to 3 take their colours from system parameters, the others from the category table.
    // The kind must be 1 to 8, because it is used directly as an index.
    if (kind <= 3) {
        Tdata_mod *dm = Tdata_mod::Instance();
        const int value = dm ? dm->GetSysParamInt(QString::fromLatin1(params[kind - 1])) : 0;
        // A parameter that is missing or 0 gives dark grey, so the bars and labels stay visible.
        return value > 0 ? qiro::ColorFromBGR(quint32(value)) : QColor(Qt::darkGray);
    }
    const int category = kSstKindCategory[kind - 1];
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        TZMemTable *types = crm->m_tasktype_type;
        for (int i = 0; types->Active() && i < types->RecordCount(); ++i)
            if (types->ValueAt(i, types->FieldByName(QStringLiteral("tasktype_type_id"))).toInt() == category)
                return qiro::ColorFromBGR(
                    quint32(types->ValueAt(i, types->FieldByName(QStringLiteral("color"))).toLongLong()));
    }
    return QColor(Qt::gray);
}

// Finds a row by the kind stored in its label cell, since the row numbers shift with the kinds
// loaded. Gives -1 when the kind has no row, which callers must test.
int Tstatistics_frm::YearRow(int kind) const
{
    for (int r = 0; r < g_year->rowCount(); ++r)
        if (g_year->item(r, 0) && g_year->item(r, 0)->data(Qt::UserRole).toInt() == kind)
            return r;
    return -1;
}

void Tstatistics_frm::ToggleKind(int kind)
{
    m_on[size_t(kind - 1)] = !m_on[size_t(kind - 1)];
    QTableWidgetItem *header = g_month->horizontalHeaderItem(kSstKindColumn[kind - 1]);
    header->setBackground(m_on[size_t(kind - 1)] ? kindColor(kind) : palette().color(QPalette::Button));
    try {
        // The switch affects the year grid and the chart, so the month grid is not reloaded.
        Refresh(true, false);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

bool Tstatistics_frm::askPendingSave()
{
    // An enabled save button means there are unsaved edits. Without any, the answer is true at
    // once and no question appears.
    if (!b_save->isEnabled())
        return true;
    if (AppMessageDlgByID(3000093, mtConfirmation, mbYes | mbNo, QStringLiteral("Menti a változásokat?")) == mrYes)
        return Save();
    return true;
}

void Tstatistics_frm::Refresh(bool year, bool month)
{
    askPendingSave();
    b_save->setEnabled(false);
    // With every kind switched off there is nothing to load. The year grid is emptied, while the
    // month grid keeps its rows and ticks for the next try.
    if (std::none_of(m_on.begin(), m_on.end(), [](bool on) { return on; })) {
        AppMessageDlgByID(3000102, mtWarning, mbOK, QStringLiteral("Nincs kiválasztott feladat típus!"));
        g_year->setRowCount(0);
        return;
    }
    // The ticked salespeople; none or all ticked stands for everybody.
    QList<int> ticked;
    double quota = 0;
    int people = 0;
    // The last row of the month grid is the sum, so the loops over people stop one row short. On
    // the first load the grid is empty and the loop does not run.
    for (int r = 0; r + 1 < g_month->rowCount(); ++r) {
        ++people;
        if (g_month->item(r, 0)->checkState() == Qt::Checked) {
            ticked << g_month->item(r, 0)->data(Qt::UserRole).toInt();
            // The shares of the ticked people add up to the part of the plan to show: ticks on
            // shares of 20 and 30 ask for 50 percent.
            quota += g_month->item(r, 2)->data(Qt::DisplayRole).toDouble();
        }
    }
    QString userIds;
    m_busy = true;
    // Nobody ticked and everybody ticked mean the same: an empty id list and a quota of 100. The
    // first load takes this branch, with no rows yet.
    if (ticked.isEmpty() || ticked.size() == people) {
        chk_all->setChecked(true);
        quota = 100;
    } else {
        chk_all->setChecked(false);
        // The list starts and ends with a comma, so each id has one on both sides: people 12 and
        // 15 give ",12,15,".
        userIds = QStringLiteral(",");
        for (int id : std::as_const(ticked))
            userIds += QString::number(id) + QLatin1Char(',');
    }
    m_busy = false;
    // The year grid follows the ticked people. The loaded year is remembered apart from m_year,
    // which can already have moved on when Save runs.
    if (year) {
        loadYear(userIds, quota);
        m_loadedYear = m_year;
    }
    if (month) {
        loadMonth();
        m_loadedMonth = m_month;
    }
    // The ticks stay on the rows of the same salespeople.
    m_busy = true;
    // loadMonth makes new rows without ticks, so the ticks are put back by the user id kept in the
    // cell and not by row number.
    for (int r = 0; r + 1 < g_month->rowCount(); ++r)
        g_month->item(r, 0)->setCheckState(ticked.contains(g_month->item(r, 0)->data(Qt::UserRole).toInt())
                                               ? Qt::Checked
                                               : Qt::Unchecked);
    m_busy = false;
    const int planRow = YearRow(2), factRow = YearRow(3);
    const auto sumOf = [this](int row) { return row < 0 ? 0.0 : g_year->item(row, 13)->data(Qt::DisplayRole).toDouble(); };
    // With the plan row switched off there is no basis and the label stays empty. A missing result
    // row counts as 0.
    l_year_result->setText(planRow >= 0 ? sstPercent(sumOf(factRow), sumOf(planRow)) : QString());
    double plan = 0, fact = 0;
    // Adds up the people's rows whether ticked or not, so this percentage covers everybody, unlike
    // the yearly one above.
    for (int r = 0; r + 1 < g_month->rowCount(); ++r) {
        plan += g_month->item(r, 4)->data(Qt::DisplayRole).toDouble();
        fact += g_month->item(r, 5)->data(Qt::DisplayRole).toDouble();
    }
    l_month_result->setText(sstPercent(fact, plan));
    if (year)
        fillChart();
    updateEditable();
    b_save->setEnabled(false);
}

void Tstatistics_frm::loadYear(const QString &userIds, double quota)
{
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    if (!crm)
        return;
    // The first result table is filled and the second left out; loadMonth calls the same method
    // the other way round. For May 2024 the three dates are 1 January 2023, 1 January 2024 and 1
    // May 2024.
    crm->LoadSalesStatistics(m_yearRows.get(), nullptr, Sector(), QDate(m_year - 1, 1, 1), QDate(m_year, 1, 1),
                             QDate(m_year, m_month, 1), ResultCategory(), userIds, quota, m_on);
    m_busy = true;
    // The guard clears the flag on an exception as well; a flag left set would make the window
    // ignore later edits.
    const auto done = qScopeGuard([this] { m_busy = false; });
    g_year->setRowCount(m_yearRows->RecordCount());
    for (int r = 0; r < m_yearRows->RecordCount(); ++r) {
        const int kind = m_yearRows->ValueAt(r, m_yearRows->FieldByName(QStringLiteral("y"))).toInt();
        auto *label = sstItem(m_yearRows->ValueAt(r, m_yearRows->FieldByName(QStringLiteral("x"))), false, false);
        // YearRow and fillChart recognise the row by this number, so the label cell has to carry
        // it.
        label->setData(Qt::UserRole, kind);
        label->setBackground(kindColor(kind));
        g_year->setItem(r, 0, label);
        double sum = 0;
        for (int k = 1; k <= 12; ++k) {
            const double v = m_yearRows->ValueAt(r, m_yearRows->FieldByName(QStringLiteral("q_%1").arg(k))).toDouble();
            sum += v;
            // The plan row, kind 2, is left white because it can be opened for typing. The cells
            // start read-only, and updateEditable decides afterwards.
            g_year->setItem(r, k, sstItem(v, false, kind != 2));
        }
        g_year->setItem(r, 13, sstItem(sum, false, true));
    }
}

void Tstatistics_frm::loadMonth()
{
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    if (!crm)
        return;
    // Asks for everybody with a quota of 100, whatever is ticked. If the ticks narrowed this list
    // too, the unticked people would vanish and could not be ticked again.
    crm->LoadSalesStatistics(nullptr, m_monthRows.get(), Sector(), QDate(m_year - 1, 1, 1), QDate(m_year, 1, 1),
                             QDate(m_year, m_month, 1), ResultCategory(), QString(), 100, m_on);
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    const int rows = m_monthRows->RecordCount();
    g_month->setRowCount(rows + 1);
    // The order is that of the grid: field number c goes to column c + 1, behind the tick column.
    // The category fields run from 1 to 5, as the headers do.
    static const char *const fields[] = {"username", "quota", "prev_year", "plan", "fact", "tasktype_1",
                                         "tasktype_2", "tasktype_3", "tasktype_4", "tasktype_5"};
    // Indexed by grid column, so the share's sum is in place 2 and places 0 and 1 stay unused.
    std::array<double, 11> sums{};
    for (int r = 0; r < rows; ++r) {
        auto *chk = sstItem(QVariant(), false, false);
        chk->setFlags(chk->flags() | Qt::ItemIsUserCheckable);
        chk->setCheckState(Qt::Unchecked);
        chk->setData(Qt::UserRole, m_monthRows->ValueAt(r, m_monthRows->FieldByName(QStringLiteral("usr_id"))));
        g_month->setItem(r, 0, chk);
        for (int c = 0; c < 10; ++c) {
            const QVariant v = m_monthRows->ValueAt(r, m_monthRows->FieldByName(QString::fromLatin1(fields[c])));
            // The name stays text and the rest become numbers, so an empty field shows as 0. The
            // share and last year's result are left white, being the columns that can be edited.
            g_month->setItem(r, c + 1, sstItem(c == 0 ? v : QVariant(v.toDouble()), false, c != 1 && c != 2));
            if (c > 0)
                sums[size_t(c + 1)] += v.toDouble();
        }
    }
    // The footer: the sums of the figures.
    g_month->setItem(rows, 0, sstItem(QVariant(), false, true));
    g_month->setItem(rows, 1, sstItem(QStringLiteral("Σ"), false, true));
    for (int c = 2; c <= 10; ++c)
        g_month->setItem(rows, c, sstItem(sums[size_t(c)], false, true));
}

void Tstatistics_frm::updateEditable()
{
    // Figures can be edited for one sector at a time. With both taken together there would be no
    // single sector to save them under.
    const bool sector = Sector() == 4 || Sector() == 5;
    // Changing an item's flags or background also reports a changed cell. Without the flag this
    // method would itself mark the figures as edited.
    m_busy = true;
    const int planRow = YearRow(2);
    if (planRow >= 0)
        for (int k = 1; k <= 12; ++k) {
            QTableWidgetItem *item = g_year->item(planRow, k);
            // The plan can be typed just while it covers everybody. With some people ticked the
            // row holds their part, and saving that would replace the whole.
            const bool editable = sector && chk_all->isChecked();
            item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
        }
    for (int r = 0; r + 1 < g_month->rowCount(); ++r) {
        QTableWidgetItem *share = g_month->item(r, 2);
        share->setFlags(sector ? share->flags() | Qt::ItemIsEditable : share->flags() & ~Qt::ItemIsEditable);
        QTableWidgetItem *previous = g_month->item(r, 3);
        // Last year's results can be typed for years up to the last_full_year parameter; with 2022
        // there, the column opens for 2022 and earlier and is grey from 2023 on.
        const bool past = m_year <= m_lastFullYear;
        previous->setFlags(sector && past ? previous->flags() | Qt::ItemIsEditable
                                          : previous->flags() & ~Qt::ItemIsEditable);
        previous->setBackground(past ? QBrush() : QBrush(kSstGrey));
    }
    m_busy = false;
}

void Tstatistics_frm::fillChart()
{
    // Works from the cells of the year grid, so that grid must be loaded first. A grid row becomes
    // one set of twelve bars in the colour of its label.
    chart->SetTitle(QString::number(m_year));
    QList<TZBarSet> sets;
    for (int r = 0; r < g_year->rowCount(); ++r) {
        const int kind = g_year->item(r, 0)->data(Qt::UserRole).toInt();
        TZBarSet set{.label = g_year->item(r, 0)->text(), .values = {}, .color = kindColor(kind)};
        for (int k = 1; k <= 12; ++k)
            set.values << g_year->item(r, k)->data(Qt::DisplayRole).toDouble();
        sets << set;
    }
    QStringList months;
    for (int m = 0; m < 12; ++m)
        months << GetLangText(3000118 + m, qiro::MonthNameText(m + 1));
    chart->SetBars(months, sets, GetLangText(1010243, QStringLiteral("db")));
}

void Tstatistics_frm::yearCellChanged(int, int)
{
    // Code that fills the grid sets m_busy, so what gets past this test is the user's typing.
    if (!m_busy)
        b_save->setEnabled(true);
}

void Tstatistics_frm::monthCellChanged(int row, int column)
{
    // Besides changes made by code, this leaves out the sum row, which is no person's record.
    if (m_busy || row + 1 >= g_month->rowCount())
        return;
    if (column == 0) {
        // Refresh begins by asking about unsaved edits. While there are some, a tick is just kept
        // in its cell and counts at the next Refresh, so the user is not asked at every tick.
        if (!b_save->isEnabled()) {
            try {
                Refresh(true, false);
            } catch (const std::exception &e) {
                qiro::masterdata::ShowRegisterError(this, e);
            }
        }
        return;
    }
    // Column 2 is the share and column 3 last year's result, the two month columns that Save
    // writes back.
    if (column == 2 || column == 3)
        b_save->setEnabled(true);
}

void Tstatistics_frm::chk_allClick()
{
    if (!chk_all->isChecked()) {
        // It unchecks only itself, when some salespeople are ticked.
        chk_all->setChecked(true);
        return;
    }
    // The ticks are cleared silently, otherwise every cleared box would start its own reload.
    // Refresh then finds nobody ticked and loads everybody.
    m_busy = true;
    for (int r = 0; r + 1 < g_month->rowCount(); ++r)
        g_month->item(r, 0)->setCheckState(Qt::Unchecked);
    m_busy = false;
    try {
        Refresh(true, true);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void Tstatistics_frm::StepYear(int delta)
{
    m_year += delta;
    l_year->setText(QString::number(m_year));
    // The date fields follow the new year under the flag, so detail_dateChange stays quiet and the
    // single Refresh below does the loading. The month is kept.
    m_busy = true;
    const QDate first(m_year, m_month, 1);
    detail_date->SetFromDate(qiro::ToDateTime(first));
    detail_date->SetToDate(qiro::ToDateTime(first.addMonths(1).addDays(-1)));
    m_busy = false;
    try {
        Refresh(true, true);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void Tstatistics_frm::detail_dateChange()
{
    if (m_busy || !m_shown)
        return;
    const TDateTime from = detail_date->FromDate();
    // An emptied date field names no month, so the period shown stays.
    if (from == NoDate)
        return;
    const QDate day = qiro::ToQDate(from);
    const bool yearChanged = day.year() != m_year;
    m_year = day.year();
    m_month = day.month();
    l_year->setText(QString::number(m_year));
    try {
        // The year grid is reloaded when the year changes or edits are pending; a plain change of
        // month needs just the month grid. A start date of 10 March 2024 gives year 2024 and month
        // 3, the day being dropped.
        Refresh(yearChanged || b_save->isEnabled(), true);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

bool Tstatistics_frm::Save()
{
    double shares = 0;
    for (int r = 0; r + 1 < g_month->rowCount(); ++r)
        shares += g_month->item(r, 2)->data(Qt::DisplayRole).toDouble();
    // The shares must add up to 100, or all be left at 0. The small tolerance absorbs the rounding
    // of binary fractions: 60 and 30 are refused, 33.3, 33.3 and 33.4 pass.
    if (shares != 0 && qAbs(shares - 100) > 1e-9) {
        AppMessageDlgByID(3000103, mtWarning, mbOK,
                          QStringLiteral("A százalékos megoszlásnak összesen 100-nak kell lennie!"));
        return false;
    }
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    if (!crm)
        return false;
    // The shares and last year's results as edited, row by row.
    for (int r = 0; r + 1 < g_month->rowCount() && r < m_monthRows->RecordCount(); ++r) {
        // SetRecNo counts records from 1, the grid rows from 0. The rows were filled in record
        // order, so row r belongs to record r + 1; sorting the grid would break this pairing.
        m_monthRows->SetRecNo(r + 1);
        m_monthRows->Edit();
        m_monthRows->FieldByName(QStringLiteral("quota"))->SetValue(g_month->item(r, 2)->data(Qt::DisplayRole).toDouble());
        m_monthRows->FieldByName(QStringLiteral("prev_year"))
            ->SetValue(g_month->item(r, 3)->data(Qt::DisplayRole).toDouble());
        m_monthRows->Post();
    }
    // Stays at twelve zeros when the plan row is not shown; the period passed below is then
    // invalid.
    std::array<int, 12> plan{};
    const int planRow = YearRow(2);
    if (planRow >= 0)
        for (int k = 1; k <= 12; ++k)
            plan[size_t(k - 1)] = g_year->item(planRow, k)->data(Qt::DisplayRole).toInt();
    // The period is given just when the grid holds the plan of everybody. It takes the loaded
    // year, because StepYear has already changed m_year when the question to save comes up.
    const QDate planPeriod = chk_all->isChecked() && planRow >= 0 ? QDate(m_loadedYear, 1, 1) : QDate();
    const QDate previousFact =
        m_year == m_lastFullYear ? QDate(m_year, m_loadedMonth, 1).addYears(-1) : QDate();
    try {
        crm->WriteSalesPlan(m_monthRows.get(), Sector(), ResultCategory(), planPeriod, QDate(m_year, 1, 1), previousFact,
                            plan);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    // Must come before Refresh, which would otherwise ask about saving again and lead back into
    // this method.
    b_save->setEnabled(false);
    Refresh(true, true);
    return true;
}

void Tstatistics_frm::b_closeClick()
{
    askPendingSave();
    // Closes through accept and not reject, since reject asks about pending edits itself and the
    // user would see the question twice.
    accept();
}

// Qt also comes here for the Escape key and the window's close button, so pending edits are
// offered for saving on those ways out too.
void Tstatistics_frm::reject()
{
    askPendingSave();
    TZForm::reject();
}

void ShowSalesStatistics()
{
    Tstatistics_frm window(QApplication::activeWindow());
    window.exec();
    // The window is closed but the object still exists, so its final dimensions can be read. The
    // constructor loads them again at the next opening.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(&window, QString(), true);
}
