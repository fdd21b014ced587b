/*
 * Compares what each advertising medium cost with the visitors, test drives and contracts it
 * brought, by month. Two queries over the same period fill m_costRows, split by medium, and
 * m_eventRows, for all media together. The grid and the cost chart are fed from the first, the
 * event chart from the second. A change of the period runs re_fresh, which reloads both tables
 * before it redraws the charts.
 */
#include "crm/mediareport.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateintervaledit.h"
#include "controls/zdateutils.h"
#include "controls/zbarchart.h"
#include "controls/zgrid.h"
#include "crm/mediainput.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The period's bounds; an open bound reaches from 1900 or to 2900.
void mrpBindPeriod(TZRpcClientDBQuery &query, const QDate &from, const QDate &to)
{
    // The queries test for >= pfrom and < pto. A period from the 1st to the 31st of March is bound
    // as the 1st of March and the 1st of April, both at midnight, so an entry late on the 31st is
    // still included.
    qiro::masterdata::SetRegisterParam(query, QStringLiteral("pfrom"),
                                       QDateTime(from.isValid() ? from : QDate(1900, 1, 1), QTime(0, 0)));
    // The last day counts whole: the bound is the next day's start.
    qiro::masterdata::SetRegisterParam(query, QStringLiteral("pto"),
                                       QDateTime((to.isValid() ? to : QDate(2900, 1, 1)).addDays(1), QTime(0, 0)));
}

// Runs one of the report's queries and copies the result into a memory table, so the rows outlive
// the query object. The SQL must use both pfrom and pto, as both are bound.
void mrpLoad(TZMemTable *target, const QString &sql, const QDate &from, const QDate &to)
{
    TZRpcClientDBQuery query;
    query.SetSession(qiro::masterdata::RegisterSession());
    query.SetSql({sql});
    mrpBindPeriod(query, from, to);
    query.Open();
    // The target is closed after the query has opened, so a query that fails leaves the earlier
    // rows in place.
    if (target->Active())
        target->Close();
    target->CopyFromDataSet(&query);
}

// Takes a row number counted from 0, while the "f" fields of the cost chart are numbered from 2.
QString mrpText(const TZMemTable *t, int row, const char *field)
{
    return t->ValueAt(row, t->FieldByName(QString::fromLatin1(field))).toString();
}

// An empty value, or one that is not a number, counts as 0.
double mrpNumber(const TZMemTable *t, int row, const char *field)
{
    return t->ValueAt(row, t->FieldByName(QString::fromLatin1(field))).toDouble();
}

} // namespace

// Returns one row per medium and month, sorted by name and then by month. Test drives are dated by
// the creation of their bid, not by the drive, so they fall in the same month as the visitor.
// Contracts are orders that have no bid but have an own order number, at the own site. A bid
// linked to two media counts once for each of them.
void LoadMediaEfficiency(TZMemTable *target, const QDate &from, const QDate &to)
{
    // Each branch fills one measure and puts 0 in the others, and the outer sum merges them: a
    // month with a cost of 500 and three bids, one of them with a test drive, becomes 500, 3, 1
    // and 0. It has to be "union all", because a plain union would collapse two visitors of the
    // same medium and month into one.
    mrpLoad(target,
            QStringLiteral(
                "select paramsname('ACTION_SOURCE', null, x.mid) data_str, paramsmemo('ACTION_SOURCE', null, x.mid) "
                "memo, x.d, to_char(x.d, 'YYYY.MM') dd, sum(x.cost) cost, sum(x.visitors) visitors, "
                "sum(x.testdrive) testdrive, sum(x.contracts) contracts from ( "
                "select m.media_id mid, trunc(m.perform_date, 'MM') d, m.cost cost, 0 visitors, 0 testdrive, "
                "0 contracts from media_cost m where m.perform_date >= :pfrom and m.perform_date < :pto "
                "union all "
                "select l.media_id, trunc(b.create_date, 'MM'), 0, 1, 0, 0 from ncar_bid b, media_advertising_link l "
                "where l.bid_id = b.bid_id and l.deleted is null and b.create_date >= :pfrom and b.create_date < :pto "
                "union all "
                "select l.media_id, trunc(b.create_date, 'MM'), 0, 0, 1, 0 from vhc_test_drive t, ncar_bid b, "
                "media_advertising_link l where t.bid_id = b.bid_id and t.deleted is null and l.bid_id = b.bid_id "
                "and l.deleted is null and b.create_date >= :pfrom and b.create_date < :pto "
                "union all "
                "select l.media_id, trunc(o.vegszerzodes_date, 'MM'), 0, 0, 0, 1 from vehicle_order o, "
                "media_advertising_link l where l.vehicle_order_id = o.vehicle_order_id and l.deleted is null "
                "and o.bid is null and o.own_order_number is not null and o.vegszerzodes_date >= :pfrom "
                "and o.vegszerzodes_date < :pto and o.site_id = self_site "
                ") x group by x.mid, x.d order by 1, 3"),
            from, to);
}

// Counts by month without looking at the media links. A bid with no medium is included and one
// with two media counts once, so these figures need not equal the sums of the grid's columns.
// Months that have costs but no events do not appear.
void LoadMonthlyResults(TZMemTable *target, const QDate &from, const QDate &to)
{
    // Sorting by the month's date matters to buildEventChart, which takes its categories in row
    // order.
    mrpLoad(target,
            QStringLiteral("select x.d, to_char(x.d, 'YYYY.MM') dd, sum(x.visitors) visitors, sum(x.testdrive) "
                           "testdrive, sum(x.contracts) contracts from ( "
                           "select trunc(b.create_date, 'MM') d, 1 visitors, 0 testdrive, 0 contracts from ncar_bid b "
                           "where b.create_date >= :pfrom and b.create_date < :pto "
                           "union all "
                           "select trunc(b.create_date, 'MM'), 0, 1, 0 from vhc_test_drive t, ncar_bid b "
                           "where t.bid_id = b.bid_id and t.deleted is null and b.create_date >= :pfrom "
                           "and b.create_date < :pto "
                           "union all "
                           "select trunc(o.vegszerzodes_date, 'MM'), 0, 0, 1 from vehicle_order o where o.bid is null "
                           "and o.own_order_number is not null and o.vegszerzodes_date >= :pfrom "
                           "and o.vegszerzodes_date < :pto "
                           ") x group by x.d order by 1"),
            from, to);
}

Tmedia_report_frm::Tmedia_report_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("media_report_frm"));
    setWindowTitle(GetLangText(3000160, QStringLiteral("Média hatékonyság")));
    m_costRows = std::make_unique<TZMemTable>();
    m_eventRows = std::make_unique<TZMemTable>();
    m_costChartRows = std::make_unique<TZMemTable>();
    m_source = std::make_unique<TDataSource>();
    // The view is bound to the table object and not to its contents, so later loads into
    // m_costRows reach the grid without a new binding.
    m_source->SetDataSet(m_costRows.get());

    auto *periodLabel = new QLabel(GetLangText(3000170, QStringLiteral("Költség időszak")), this);
    cost_date = new TZDateIntervalEdit(this);
    cost_date->setObjectName(QStringLiteral("cost_date"));
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = qiro::masterdata::CreateRegisterView(
        grid,
        {{.field = QStringLiteral("data_str"), .textId = 1001037, .caption = QStringLiteral("Név"), .width = 160},
         {.field = QStringLiteral("d"), .textId = 3000047, .caption = QStringLiteral("Időpont"), .width = 90},
         {.field = QStringLiteral("cost"), .textId = 3000161, .caption = QStringLiteral("Költség"), .width = 100,
          .displayFormat = QStringLiteral(",##0;-,##0")},
         {.field = QStringLiteral("memo"), .textId = 3000162, .caption = QStringLiteral("Jelleg"), .width = 140},
         {.field = QStringLiteral("visitors"), .textId = 3000163, .caption = QStringLiteral("Látogatók"), .width = 80},
         {.field = QStringLiteral("testdrive"), .textId = 4000607, .caption = QStringLiteral("Tesztvezetés"),
          .width = 80},
         {.field = QStringLiteral("contracts"), .textId = 2001003, .caption = QStringLiteral("Szerződések"),
          .width = 80}},
        m_source.get());
    // The footer adds up the cost column with the same number format as its cells.
    if (TZcxGridDBColumn *cost = tv->ColumnByFieldName(QStringLiteral("cost"))) {
        cost->FooterKind = qiro::grid::skSum;
        cost->FooterFormat = QStringLiteral(",##0;-,##0");
        tv->SetFooterVisible(true);
    }
    cost_chart = new TZBarChart(this);
    cost_chart->setObjectName(QStringLiteral("cost_chart"));
    event_chart = new TZBarChart(this);
    event_chart->setObjectName(QStringLiteral("event_chart"));
    for (TZBarChart *view : {cost_chart, event_chart}) {
        view->setMinimumHeight(220);
        view->SetLegend(true, Qt::AlignBottom);
    }
    cost_chart->SetTitle(GetLangText(3000164, QStringLiteral("Média költségek")));
    event_chart->SetTitle(GetLangText(3000165, QStringLiteral("Eredmények")));

    b_media = NamedButton(this, "b_media", 3000108, "Média rögzítés");
    b_print = NamedButton(this, "b_print", 1008670, "Nyomtatás");
    b_export = NamedButton(this, "b_export", 1001140, "Export xls");
    b_close = NamedButton(this, "b_close", 1000689, "Bezárás");
    connect(b_media, &QPushButton::clicked, this, &Tmedia_report_frm::b_mediaClick);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // Neither prints nor exports anything here.
    b_print->setEnabled(false);
    b_export->setEnabled(false);
    // This is the one place where the window starts a load, including the first one, which
    // ShowMediaReport causes by setting the interval. The exception is caught here because Qt does
    // not support exceptions that leave a handler run from a signal.
    connect(cost_date, &TZDateIntervalEdit::OnChange, this, [this] {
        try {
            re_fresh();
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
        }
    });

    auto *top = new QHBoxLayout;
    top->addWidget(periodLabel);
    top->addWidget(cost_date);
    top->addStretch(1);
    auto *charts = new QHBoxLayout;
    charts->addWidget(cost_chart, 1);
    charts->addWidget(event_chart, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_media);
    buttons->addStretch(1);
    buttons->addWidget(b_print);
    buttons->addWidget(b_export);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(charts, 1);
    layout->addLayout(buttons);
    resize(1000, 700);
    // Comes after the default size, so that stored dimensions win over 1000 by 700.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    FinishCreate();
}

Tmedia_report_frm::~Tmedia_report_frm()
{
    // The grid is a child widget and is destroyed by the QWidget base class, after m_source and
    // m_costRows are gone. Detaching the view first keeps it from using them.
    tv->SetDataSource(nullptr);
}

void Tmedia_report_frm::re_fresh()
{
    const TDateTime from = cost_date->FromDate(), to = cost_date->ToDate();
    // An end that is not set becomes an invalid QDate, which mrpBindPeriod replaces with its far
    // bound.
    const QDate fromDay = from == NoDate ? QDate() : qiro::ToQDate(from);
    const QDate toDay = to == NoDate ? QDate() : qiro::ToQDate(to);
    // The view is held still while its table is closed and refilled, and its arrangement is
    // applied to the new rows before it is released.
    tv->BeginUpdateWithCursor();
    LoadMediaEfficiency(m_costRows.get(), fromDay, toDay);
    LoadMonthlyResults(m_eventRows.get(), fromDay, toDay);
    tv->ApplyArrangement();
    tv->EndUpdateWithCursor();
    // The charts read the memory tables and not the database, so they have to follow both loads.
    buildCostChart();
    buildEventChart();
}

// Turns the cost rows into a table of months by series. With rows A January 100, B January 50 and
// A February 70, the fields are f2, f3 and f4. January gets f2 = 100 and f3 = 50, February gets f4
// = 70, and the remaining cells are not written.
void Tmedia_report_frm::buildCostChart()
{
    // One number field per cost row ("f2", "f3" ...) over the months: every cost row is
    // a series of its own with one bar in its month.
    if (m_costChartRows->Active())
        m_costChartRows->Close();
    // The number of fields depends on the number of cost rows, so the structure is defined anew on
    // each call, with the table closed.
    m_costChartRows->FieldDefs().Clear();
    m_costChartRows->FieldDefs().Add(QStringLiteral("d"), ftDateTime);
    m_costChartRows->FieldDefs().Add(QStringLiteral("dd"), ftString, 10);
    const int rows = m_costRows->Active() ? m_costRows->RecordCount() : 0;
    for (int n = 1; n <= rows; ++n)
        m_costChartRows->FieldDefs().Add(QStringLiteral("f%1").arg(n + 1), ftFloat);
    m_costChartRows->Open();
    // Remembers the months that already have a record. Its sorted keys later serve as the chart's
    // categories.
    QMap<QString, int> months;
    for (int n = 1; n <= rows; ++n) {
        const QString dd = mrpText(m_costRows.get(), n - 1, "dd");
        // The first cost row of a month creates that month's record, and later ones reuse it.
        if (!months.contains(dd)) {
            m_costChartRows->Append();
            m_costChartRows->FieldByName(QStringLiteral("d"))
                ->SetValue(m_costRows->ValueAt(n - 1, m_costRows->FieldByName(QStringLiteral("d"))));
            m_costChartRows->FieldByName(QStringLiteral("dd"))->SetValue(dd);
            m_costChartRows->Post();
            months.insert(dd, 0);
        }
        // The record needed may not be the last one added, so it is located again before the edit.
        m_costChartRows->Locate(QStringLiteral("dd"), dd, 0);
        TField *field = m_costChartRows->FieldByName(QStringLiteral("f%1").arg(n + 1));
        m_costChartRows->Edit();
        field->SetValue(field->AsFloat() + mrpNumber(m_costRows.get(), n - 1, "cost"));
        m_costChartRows->Post();
    }
    // Without rows the chart is cleared, as it would otherwise go on showing the bars of the
    // previous period.
    if (rows == 0) {
        cost_chart->Clear();
        return;
    }
    const QStringList categories = months.keys(); // "yyyy.mm" sorts by date
    QList<TZBarSet> sets;
    for (int n = 1; n <= rows; ++n) {
        // Labels repeat when a medium has costs in several months, since each of those rows is a
        // series of its own.
        TZBarSet set{.label = mrpText(m_costRows.get(), n - 1, "data_str"), .values = {}, .color = {}};
        for (const QString &dd : categories) {
            // Records were added in the order of the cost rows, which are sorted by name first,
            // while the categories are sorted by month. Looking the month up keeps each value
            // under its own category.
            m_costChartRows->Locate(QStringLiteral("dd"), dd, 0);
            set.values << m_costChartRows->FieldByName(QStringLiteral("f%1").arg(n + 1))->AsFloat();
        }
        sets << set;
    }
    QString currency;
    // The currency name is passed to the chart along with the bars. It stays empty when there is
    // no data module.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        currency = dm->DefaultCurrencyData().currency_name;
    cost_chart->SetBars(categories, sets, currency);
}

// Needs no pivot step like the cost chart: m_eventRows already has one row per month, and its
// three measures become three series.
void Tmedia_report_frm::buildEventChart()
{
    const int rows = m_eventRows->Active() ? m_eventRows->RecordCount() : 0;
    if (rows == 0) {
        event_chart->Clear();
        return;
    }
    QList<TZBarSet> sets;
    // Pairs the field to read with the series title. The field names must match the column names
    // of LoadMonthlyResults.
    const std::pair<const char *, QString> parts[] = {
        {"visitors", GetLangText(3000163, QStringLiteral("Látogatók"))},
        {"testdrive", GetLangText(4000607, QStringLiteral("Tesztvezetés"))},
        {"contracts", GetLangText(2001003, QStringLiteral("Szerződések"))}};
    // Filled in the same row order as the values below, so the value at position r belongs to the
    // category at position r.
    QStringList categories;
    for (int r = 0; r < rows; ++r)
        categories << mrpText(m_eventRows.get(), r, "dd");
    for (const auto &[field, title] : parts) {
        TZBarSet set{.label = title, .values = {}, .color = {}};
        for (int r = 0; r < rows; ++r)
            set.values << mrpNumber(m_eventRows.get(), r, field);
        sets << set;
    }
    event_chart->SetBars(categories, sets, GetLangText(1010243, QStringLiteral("db")));
}

void Tmedia_report_frm::b_mediaClick()
{
    ShowMediaInput();
}

void ShowMediaReport()
{
    Tmedia_report_frm window(QApplication::activeWindow());
    // The constructor loads nothing. Setting the interval when the window is shown changes the
    // period, and the handler of cost_date then fills the report for the first time.
    window.OnShowModal = [&window](QObject *) { window.cost_date->SetIntervalType(itPrev365Day); };
    window.exec();
    // Stores the dimensions after the window has closed and while the object still exists, for the
    // constructor to load next time.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(&window, QString(), true);
}
