/*
 * Shows a modal report window that runs the DCCA_report procedure for an interval, brand, vehicle
 * class and site, and joins its results with figures the user types in. The run fills two
 * in-memory tables, one for the workshop and one for parts, each shown in a grid on its own tab.
 * The hidden code of the focused row selects a detail statement, which is prepared as the focus
 * moves but opened only when the details tab is entered. From a detail row the user goes on to the
 * work order, invoice, voucher or part behind it. Changing the interval, brand or class closes
 * both tables, so the list has to be run again before it can be exported or printed.
 */
#include "serviceadmin/reports/dccareport.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateintervaledit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "framework/sqlbuilders.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/salookups.h"
#include "serviceadmin/core/dccadetails.h"
#include "serviceadmin/core/dccafigures.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/gridlayouts.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

using namespace qiro::serviceadmin;
using namespace qiro::workshop;
using qiro::masterdata::CreateRegisterView;
using qiro::masterdata::SetRegisterParam;
using qiro::masterdata::TRegisterColumn;

namespace {

// The wording of the figure texts.
struct DcText
{
    // The language text id; the figures refer to their names and units by this number alone.
    int id;
    const char *text;
};
// Holds the default wording for figure names and also for units, such as 2001045 for "óra" and
// 1005125 for "db". An id used in a figure's names or units needs a row here to have a default
// wording.
const DcText dcTexts[] = {
    {1012337, "Havi munkanapok száma"},
    {1012338, "Műhelyek száma"},
    {1012339, "Munkaállások száma"},
    {1012340, "Összes munkaerő"},
    {1012341, "Direkt munkaerő"},
    {1012342, "Indirekt munkaerő száma"},
    {1012343, "Direkt munkaerő aránya"},
    {1012344, "Javított gépkocsik száma"},
    {1012345, "Eladott munkaórák összesen"},
    {1012346, "Eladott garanciális munkaórák"},
    {1012347, "Egyéb eladott munkaórák"},
    {1012348, "Garanciális munkaórák aránya"},
    {1012349, "Összes ledolgozott munkaidő"},
    {1003758, "Produktív óraszám"},
    {1012291, "Nem produktív idő"},
    {1012350, "Eladott és produktív órák aránya"},
    {1012353, "Munkadíj árbevétel"},
    {1012356, "Műhely alkatrész árbevétele"},
    {1012358, "Produktív idő aránya"},
    {1012359, "Fedezet"},
    {1012363, "Alkatrész eladás listaáron"},
    {1003193, "Engedmény"},
    {1011785, "Gyári alkatrész érték"},
    {1003988, "ELÁBÉ"},
    {2001424, "Nyereség"},
    {1012364, "Nem garanciális munkalapok alkatrészei"},
    {1012365, "Garanciális munkalapok alkatrészei"},
    {2000030, "Egyéb vevők"},
    {1012366, "Szerződött márkaszervizek"},
    {1012367, "Flották"},
    {1012368, "Független szervizek"},
    {1012369, "Viszonteladók"},
    {1012370, "Egyéb értékesítés"},
    {1012371, "Tartozékok aránya"},
    {1012372, "Készletérték"},
    {1012373, "Cikkek száma"},
    {1012374, "Készleten lévő cikkek száma"},
    {1012375, "Aktív cikkek száma"},
    {1012376, "Sürgős rendelések értéke"},
    {1012377, "Sürgős rendelések száma"},
    {1012378, "Bevételezett cikkek"},
    {1012379, "Kiadott cikkek"},
    {1003247, "Elfekvő készletek"},
    {1012380, "Beszerzés az importőrtől"},
    {1012381, "Egyéb beszerzés"},
    {1012382, "Inaktív cikkek száma"},
    {1012383, "Aránya"},
    {1012384, "Kiszolgálási fok"},
    {1003831, "Forgási sebesség"},
    {2001044, "nap"},
    {2001045, "óra"},
    {1005125, "db"},
    {1003121, "Dolgozó"},
};

QString dcText(int id)
{
    // A linear search is enough for a table this short. If an id occurred twice, the first row
    // would win.
    for (const DcText &t : dcTexts)
        if (t.id == id)
            return GetLangText(id, QString::fromUtf8(t.text));
    // An id without a row here is still looked up, but with an empty default, so the figure may
    // show up without a name or unit.
    return GetLangText(id, QString());
}

QSpinBox *dcNumber(QWidget *parent, const char *name, int value, bool grouped)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The range must be set before the value: a new QSpinBox stops at 99, so the preset 730 would
    // be cut to 99 if setValue came first. Negative input is ruled out here too.
    box->setRange(0, std::numeric_limits<int>::max());
    box->setGroupSeparatorShown(grouped);
    box->setValue(value);
    return box;
}

void dcFigureFields(TZMemTable &table)
{
    // Both figure tables share this layout. The order matters, because the list run appends its
    // records by position: number, name, value, unit, code. A field added or moved here has to be
    // matched there.
    table.FieldDefs().Add(QStringLiteral("rownum"), ftString, 10);
    table.FieldDefs().Add(QStringLiteral("description"), ftString, 255);
    table.FieldDefs().Add(QStringLiteral("value"), ftFloat);
    table.FieldDefs().Add(QStringLiteral("megyseg"), ftString, 30);
    table.FieldDefs().Add(QStringLiteral("code"), ftString, 30);
}

// A figures page: the grid over the table, its row colours, and the buttons under it.
TZcxGridDBTableView *dcFigureGrid(QWidget *page, TZcxGrid *&grid, const char *name, TDataSource *source,
                                  const QString &format, TZMemTable *table)
{
    // The grid pointer is a reference to the form's member, so the caller has the grid as soon as
    // this returns. Of the columns below, "code" is created hidden: it is there for the row's
    // meaning, not for the reader.
    grid = new TZcxGrid(page);
    grid->setObjectName(QLatin1String(name));
    const QList<TRegisterColumn> columns = {
        {QStringLiteral("rownum"), 1010473, QStringLiteral("Sorszám"), false, false, true, 60},
        {QStringLiteral("description"), 1000053, QStringLiteral("Megnevezés"), false, false, true, 320},
        {QStringLiteral("value"), 1002317, QStringLiteral("Érték"), false, false, true, 110, false, format},
        {QStringLiteral("megyseg"), 1002080, QStringLiteral("Menny.egység"), false, false, true, 110},
        {QStringLiteral("code"), 0, QStringLiteral("code"), false, false, false},
    };
    TZcxGridDBTableView *view = CreateRegisterView(grid, columns, source);
    // The row's code decides its colours: an empty code marks a typed-in figure (style 136), "c" a
    // computed one (style 133). Other codes keep the grid's normal look; those are the ones that
    // may have a detail statement behind them.
    view->OnCustomDrawRow = [view, table](int row, bool selected, QColor &text, QColor &brush) {
        // The grid row is translated to a record position first, as the two need not be the same.
        // A negative position has no record to read, and a closed table has no values, so both
        // leave the row as it is.
        const int position = view->RowPosition(row);
        if (position < 0 || !table->Active())
            return;
        const QString code = table->ValueAt(position, table->FieldByName(QStringLiteral("code"))).toString();
        // Typed-in figures and computed ones in their own styles.
        if (code.isEmpty())
            ApplyGridRowStyle(text, brush, 136, selected, view->hasFocus());
        else if (code == QLatin1String("c"))
            ApplyGridRowStyle(text, brush, 133, selected, view->hasFocus());
    };
    return view;
}

} // namespace

// Builds the whole window in code. The order counts: tables get their fields before their sources
// are used, grids exist before their layout is loaded, and the start values of the selectors are
// set before the change handlers are connected, so that setting them does not run those handlers.
TDCCA_report_frm::TDCCA_report_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("DCCA_report_frm"));
    setWindowTitle(GetLangText(1012391, QStringLiteral("DCAA jelentés")));
    m_labstat = std::make_unique<TZMemTable>();
    m_partstat = std::make_unique<TZMemTable>();
    m_vhcc = std::make_unique<TZMemTable>();
    dcFigureFields(*m_labstat);
    dcFigureFields(*m_partstat);
    m_labstatSource = std::make_unique<TDataSource>();
    m_labstatSource->SetDataSet(m_labstat.get());
    m_partstatSource = std::make_unique<TDataSource>();
    m_partstatSource->SetDataSet(m_partstat.get());
    // The two detail queries run on the registers' session. They have no statement yet;
    // init_detail_q gives them one for each focused figure.
    for (auto *q : {&m_labdetail, &m_partsdetail}) {
        *q = std::make_unique<TZRpcClientDBQuery>();
        (*q)->SetSession(qiro::masterdata::RegisterSession());
    }
    m_labdetailSource = std::make_unique<TDataSource>();
    m_labdetailSource->SetDataSet(m_labdetail.get());
    m_partsdetailSource = std::make_unique<TDataSource>();
    m_partsdetailSource->SetDataSet(m_partsdetail.get());

    auto *page = new QVBoxLayout(this);
    auto *inputs = new QGridLayout;
    dates = new TZDateIntervalEdit(this);
    dates->setObjectName(QStringLiteral("dates"));
    dates->SetSingleMonthMode(true);
    dates->SetToDateOffset(true);
    inputs->addWidget(SaLabel(this, 1004166, "Időszak"), 0, 0);
    inputs->addWidget(dates, 0, 1);
    l_brand = SaLabel(this, 2102554, "Márka");
    dbc_brand = SaLookupBox(this, "dbc_brand", "BRAND_ID", "BRAND");
    inputs->addWidget(l_brand, 1, 0);
    inputs->addWidget(dbc_brand, 1, 1);
    dbc_vehicleclass = SaLookupBox(this, "dbc_vehicleclass", "ID", "DESCRIPTION");
    inputs->addWidget(SaLabel(this, 1010213, "Fajta"), 2, 0);
    inputs->addWidget(dbc_vehicleclass, 2, 1);
    lb_site = SaLabel(this, 1003214, "Site");
    dbc_site = SaLookupBox(this, "dbc_site", "SITE_ID", "SITE_NAME");
    inputs->addWidget(lb_site, 3, 0);
    inputs->addWidget(dbc_site, 3, 1);
    ce_workdays = dcNumber(this, "ce_workdays", 0, false);
    ce_manufacure = dcNumber(this, "ce_manufacure", 0, false);
    ce_workplace = dcNumber(this, "ce_workplace", 0, false);
    improd_workers = new QDoubleSpinBox(this);
    improd_workers->setObjectName(QStringLiteral("improd_workers"));
    improd_workers->setDecimals(1);
    // One decimal allows part-time staff, for example 2.5 indirect workers. This is the only typed
    // figure that is not a whole number, hence the separate box type and its own change connection
    // below.
    improd_workers->setRange(0, 1e6);
    ce_hours = dcNumber(this, "ce_hours", 0, false);
    ce_fedezet = dcNumber(this, "ce_fedezet", 0, true);
    // The limit in days for idle stock. It goes to the procedure as pdays and also sets the h_date
    // of the detail statements, so figure and details use the same limit as long as it is not
    // changed in between.
    ce_hospice_days = dcNumber(this, "ce_hospice_days", 730, true);
    ce_forgas = dcNumber(this, "ce_forgas", 12, true);
    // The typed figures with their labels, in display order. An id of 0 means there is no language
    // text, and the label takes the wording given here as it stands.
    const struct
    {
        QWidget *box;
        int id;
        const char *text;
    } numbers[] = {
        {ce_workdays, 1012337, "Havi munkanapok száma"},  {ce_manufacure, 1012338, "Műhelyek száma"},
        {ce_workplace, 1012339, "Munkaállások száma"},     {improd_workers, 1012342, "Indirekt munkaerő száma"},
        {ce_hours, 1012349, "Összes ledolgozott munkaidő"}, {ce_fedezet, 1012359, "Fedezet"},
        {ce_hospice_days, 1001166, "Elfekvő készlet napszám"},
        {ce_forgas, 0, "Raktár forgási időtartam (hónap)"},
    };
    // The figures are placed in columns 2 and 3, beside the selectors in columns 0 and 1, so this
    // counter starts again from 0 instead of following the selectors' rows.
    int row = 0;
    for (const auto &n : numbers) {
        inputs->addWidget(n.id ? SaLabel(this, n.id, n.text) : new QLabel(QString::fromUtf8(n.text), this), row, 2);
        inputs->addWidget(n.box, row, 3);
        // Every typed figure is needed by the report: an empty one is marked.
        MarkRequiredControl(n.box);
        ++row;
    }
    page->addLayout(inputs);
    auto *run = new QHBoxLayout;
    listaBitBtn = WsButton(this, "listaBitBtn", 1005044, QStringLiteral("Lista"));
    listaBitBtn->setDefault(true);
    // Starts disabled; ce_Change enables it once the typed figures are complete.
    listaBitBtn->setEnabled(false);
    run->addWidget(listaBitBtn);
    run->addStretch();
    page->addLayout(run);

    pg = new QTabWidget(this);
    pg->setObjectName(QStringLiteral("pg"));
    // Makes one side of the report, with a data tab and a details tab inside it. The pointers are
    // passed by reference so that the same code fills the members of either side. Index 0 must
    // stay the data tab and index 1 the details tab, since the tab handlers and the list run
    // address them by number.
    const auto makeSide = [this](QWidget *&side, QTabWidget *&inner, QWidget *&stat, QWidget *&detail,
                                 const char *sideName, const char *innerName) {
        side = new QWidget(pg);
        side->setObjectName(QLatin1String(sideName));
        auto *v = new QVBoxLayout(side);
        inner = new QTabWidget(side);
        inner->setObjectName(QLatin1String(innerName));
        v->addWidget(inner);
        stat = new QWidget(inner);
        detail = new QWidget(inner);
        inner->addTab(stat, GetLangText(1000210, QStringLiteral("Adatok")));
        inner->addTab(detail, GetLangText(1001120, QStringLiteral("Részletek")));
    };
    makeSide(ts_labours, pg_labour, ts_labstat, ts_labdetail, "ts_labours", "pg_labour");
    makeSide(ts_parts, pg_parts, ts_partstat, ts_partsdetail, "ts_parts", "pg_parts");
    pg->addTab(ts_labours, GetLangText(1000079, QStringLiteral("Szerviz")));
    pg->addTab(ts_parts, GetLangText(1000004, QStringLiteral("Alkatrész")));
    page->addWidget(pg, 1);

    // The figures pages.
    const auto figures = [this](QWidget *stat, TZcxGrid *&grid, TZcxGridDBTableView *&view, const char *gridName,
                                TDataSource *source, const QString &format, TZMemTable *table, TZButton *&xls,
                                TZButton *&print, TZButton *&help, const char *xlsName, const char *printName,
                                const char *helpName, bool workshop) {
        // Fills a data page: the grid on top, the buttons below. The workshop flag is captured by
        // the handlers, so each button and grid acts on its own side.
        auto *v = new QVBoxLayout(stat);
        view = dcFigureGrid(stat, grid, gridName, source, format, table);
        v->addWidget(grid, 1);
        auto *h = new QHBoxLayout;
        xls = WsButton(stat, xlsName, 1001140, QStringLiteral("&XLS file"));
        print = WsButton(stat, printName, 1000070, QStringLiteral("Print"));
        help = WsButton(stat, helpName, 0, QStringLiteral("?"));
        auto *cancel = WsButton(stat, workshop ? "b_cancel_s" : "b_cancel_p", 1000037, QStringLiteral("Cancel"));
        // There is nothing to export or print before the first run. The list run enables these
        // buttons and datesChange disables them again.
        xls->setEnabled(false);
        print->setEnabled(false);
        h->addWidget(help);
        h->addStretch();
        h->addWidget(xls);
        h->addWidget(print);
        h->addWidget(cancel);
        v->addLayout(h);
        // Closing stores the window size and the parts grid layout.
        connect(cancel, &QPushButton::clicked, this, &QWidget::close);
        connect(xls, &QPushButton::clicked, this, [this, workshop] { printGrid(workshop, false); });
        connect(print, &QPushButton::clicked, this, [this, workshop] { printGrid(workshop, true); });
        // The legend lists the styles in the same order as their texts: 136 for typed values, 133
        // for computed ones. It has to follow the style numbers used when the rows are drawn.
        connect(help, &QPushButton::clicked, this, [this] {
            TPartsServices::ShowStyleHelp(this, {136, 133},
                                          {QStringLiteral("Rögzített érték"), QStringLiteral("Számított érték")});
        });
        connect(view, &TZcxGridDBTableView::FocusedRowChanged, this, [this, workshop] { figureRowChanged(workshop); });
        connect(view, &QAbstractItemView::doubleClicked, this, [this, workshop] {
            // A figure without a list still shows its details page, empty.
            QTabWidget *inner = workshop ? pg_labour : pg_parts;
            // While this flag is set, the tab handler does not send the user back from an empty
            // details page. The earlier value is kept and put back after the switch, so an
            // ordinary click on the tab is checked again.
            const bool wasForced = std::exchange(m_detailsForced, true);
            inner->setCurrentIndex(1);
            m_detailsForced = wasForced;
            // For a figure without a statement this returns at once and the page stays empty. If
            // the tab change has already opened the query, it is not run a second time.
            openDetails(workshop);
        });
    };
    // Workshop values show up to two decimals, parts values up to four, as the format strings say:
    // 0.1234 appears in full only on the parts side.
    figures(ts_labstat, cxGrid_labstat, tv_labstat, "cxGrid_labstat", m_labstatSource.get(), QStringLiteral(",#0.##"),
            m_labstat.get(), b_xls_s, b_print_s, btn_style_help, "b_xls_s", "b_print_s", "btn_style_help", true);
    figures(ts_partstat, cxgrid_partstat, tv_part_stat, "cxgrid_partstat", m_partstatSource.get(),
            QStringLiteral(",#0.####"), m_partstat.get(), b_xls_p, b_print_p, ZButton1, "b_xls_p", "b_print_p",
            "ZButton1", false);

    // The details pages.
    const auto details = [this](QWidget *detail, TZcxGrid *&grid, TZcxGridDBTableView *&view, const char *gridName,
                                TDataSource *source, const QList<TRegisterColumn> &columns, TZButton *&button,
                                const char *buttonName, bool workshop) {
        auto *v = new QVBoxLayout(detail);
        grid = new TZcxGrid(detail);
        grid->setObjectName(QLatin1String(gridName));
        view = CreateRegisterView(grid, columns, source);
        view->SetFooterVisible(true);
        // Columns with a display format get a sum in the footer, shown in that same format. The
        // text columns have no format and so no sum, and the same goes for the quantity column "q"
        // on the parts side.
        for (int c = 0; c < view->ColumnCount(); ++c) {
            TZcxGridDBColumn *column = view->GetColumn(c);
            if (!column->DisplayFormat.isEmpty()) {
                column->FooterKind = qiro::grid::skSum;
                column->FooterFormat = column->DisplayFormat;
            }
        }
        v->addWidget(grid, 1);
        auto *h = new QHBoxLayout;
        button = WsButton(detail, buttonName, 1001120, QStringLiteral("Details"));
        h->addStretch();
        h->addWidget(button);
        v->addLayout(h);
        connect(button, &QPushButton::clicked, this, [this, workshop] { detailsClick(workshop); });
        // A double click goes through the button, so both ways share one handler and a disabled
        // button blocks both.
        connect(view, &QAbstractItemView::doubleClicked, this, [button] {
            if (button->isEnabled())
                button->click();
        });
    };
    const QString amount = QStringLiteral(",#0.##");
    // The columns s1 and s2 hold something different for each figure, so they are created without
    // a caption; figureRowChanged names them when the focus moves.
    details(ts_labdetail, ZcxGrid_labdetail, tv_lab_detail, "ZcxGrid_labdetail", m_labdetailSource.get(),
            {{QStringLiteral("s1"), 0, QString(), false, false, true, 160},
             {QStringLiteral("s2"), 0, QString(), false, false, true, 160},
             {QStringLiteral("value"), 1002317, QStringLiteral("Érték"), false, false, true, 110, false, amount}},
            btn_details, "btn_details", true);
    // The parts grid has one column for every amount its statements may return. openDetails then
    // hides those the current statement does not deliver, so a new amount needs a line in the list
    // below to be seen.
    QList<TRegisterColumn> partColumns = {{QStringLiteral("s1"), 0, QString(), false, false, true, 140},
                                          {QStringLiteral("s2"), 0, QString(), false, false, true, 140}};
    const struct
    {
        const char *field;
        int id;
        const char *text;
    } amounts[] = {{"value", 1002317, "Érték"},
                   {"tartozek", 1012207, "Tartozék"},
                   {"listprice", 1003961, "Érték lista áron"},
                   {"elabe", 1003988, "ELÁBÉ"},
                   {"markaszerviz", 1012385, "Szerződött márkaszerviz"},
                   {"flotta", 1006051, "Flotta"},
                   {"fuggetlenszerviz", 1012386, "Független szerviz"},
                   {"viszomtelado", 1010872, "Viszonteladó"},
                   {"s_gyors", 1012387, "Gyors rendelések érték"},
                   {"c_gyors", 1012388, "Gyors rendelések db"},
                   {"s_lassu", 1012389, "Rakt.felt. rendelések érték"},
                   {"c_lassu", 1012390, "Rakt.felt. rendelések db"}};
    for (const auto &a : amounts)
        partColumns.append({QString::fromLatin1(a.field), a.id, QString::fromUtf8(a.text), false, false, true, 100,
                            false, amount});
    partColumns.append({QStringLiteral("q"), 1002156, QStringLiteral("Mennyiség"), false, false, true, 80});
    details(ts_partsdetail, ZcxGrid_partsdetail, tv_partsdetail, "ZcxGrid_partsdetail", m_partsdetailSource.get(),
            partColumns, ZBitBtn2, "ZBitBtn2", false);

    // Leaving a figures page needs a statement behind the figure; entering the
    // details page opens it.
    for (const bool workshop : {true, false}) {
        QTabWidget *inner = workshop ? pg_labour : pg_parts;
        // Guards the details tab. Without a statement for the focused figure the user is returned
        // to the data tab, unless a double click has forced the switch; otherwise the query is
        // opened here.
        connect(inner, &QTabWidget::currentChanged, this, [this, workshop, inner](int index) {
            TZRpcClientDBQuery *q = workshop ? m_labdetail.get() : m_partsdetail.get();
            if (index == 1 && !m_detailsForced && q->Sql().join(QString()).trimmed().isEmpty()) {
                // Going back to tab 0 would raise currentChanged again inside its own handler;
                // blocking the signals avoids that. The blocker is released when this branch
                // returns.
                const QSignalBlocker block(inner);
                inner->setCurrentIndex(0);
                return;
            }
            if (index == 1)
                openDetails(workshop);
        });
    }

    // The lists.
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        SaBindLookup(dbc_brand, [base] { return base->GetSystemBrandsDS(WsSiteId()); });
        SaBindLookup(dbc_site, [base] { return base->GetSiteDS(QString(), QString(), 0); });
        // The vehicle classes are copied into a table of the form's own, because a row for "Egyéb"
        // is added that the shared list should not receive.
        m_vhcc->FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        m_vhcc->FieldDefs().Add(QStringLiteral("DESCRIPTION"), ftString, 255);
        m_vhcc->Open();
        if (TDataSource *classes = base->GetVehicleClassDS()) {
            if (TDataSet *set = classes->DataSet()) {
                const TField *id = set->FindField(QStringLiteral("ID"));
                const TField *text = set->FindField(QStringLiteral("DESCRIPTION"));
                // If a field is missing or the source is closed, the loop does not run, and the
                // chooser offers just the "Egyéb" row added after it.
                for (int i = 0; id && text && set->Active() && i < set->RecordCount(); ++i)
                    m_vhcc->AppendRecord({set->ValueAt(i, id), set->ValueAt(i, text)});
            }
        }
        // The key -1 stands for the other vehicles and is passed to the procedure like a real
        // class. That is why "nothing chosen" needs another value, -2.
        m_vhcc->AppendRecord({-1, GetLangText(1003221, QStringLiteral("Egyéb"))});
        m_vhccSource = std::make_unique<TDataSource>();
        m_vhccSource->SetDataSet(m_vhcc.get());
        dbc_vehicleclass->SetListSource(m_vhccSource.get());
    }
    dbc_vehicleclass->SetKeyValue(-2);
    if (WsBrandId() > 0)
        dbc_brand->SetKeyValue(WsBrandId());
    dbc_site->SetKeyValue(WsSiteId() > 0 ? QVariant(WsSiteId()) : QVariant());
    SaFollowMainWindowBoxes(dbc_site, lb_site, dbc_brand, l_brand);
    // Read here directly because the brand was set before its change handler was connected. With
    // no brand or no data module it is 0, which the detail statements receive as null.
    m_artgroup = WsBrandId() > 0 && Tdata_mod::Instance()
                     ? Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("def_artgroup"), WsBrandId())
                     : 0;
    // Looked up once, as it does not depend on any selector. It is passed to those detail
    // statements that name :wstattype.
    m_statcodeType = WsRow(QStringLiteral("SELECT statcodetype_id FROM statcode_type t   WHERE upper(t.code) LIKE "
                                          "'MERCEDES%'"))
                         .value(QStringLiteral("STATCODETYPE_ID"))
                         .toInt();

    for (QSpinBox *box : {ce_workdays, ce_manufacure, ce_workplace, ce_hours, ce_fedezet, ce_hospice_days, ce_forgas})
        connect(box, &QSpinBox::valueChanged, this, [this] { ce_Change(); });
    connect(improd_workers, &QDoubleSpinBox::valueChanged, this, [this] { ce_Change(); });
    connect(dates, &TZDateIntervalEdit::OnChange, this, [this] { datesChange(); });
    connect(dbc_vehicleclass, &TZDBLookupControl::OnClick, this, [this] { datesChange(); });
    connect(dbc_vehicleclass, &TZDBLookupControl::OnKeyValueChanged, this, [this] { datesChange(); });
    // The article group belongs to the brand, so it is read again before the figures are dropped.
    // Otherwise the details would be filtered by the new brand and the old brand's group.
    connect(dbc_brand, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        const int brand = brandKey();
        m_artgroup = brand > 0 && Tdata_mod::Instance()
                         ? Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("def_artgroup"), brand)
                         : 0;
        datesChange();
    });
    connect(listaBitBtn, &QPushButton::clicked, this, [this] { listaBitBtnClick(); });
    // The default size comes first, so that a stored size loaded below can replace it.
    resize(820, 640);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    // Must come after the columns have been created, and under the same key that closeEvent saves
    // with.
    LoadGridLayout(QStringLiteral("DCCA_LIST"), tv_part_stat);
}

TDCCA_report_frm::~TDCCA_report_frm() = default;

void TDCCA_report_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A window can be shown more than once, for instance after being minimised. Only the first
    // time sets the interval; later ones leave the user's dates alone.
    if (std::exchange(m_shownOnce, true))
        return;
    // The server's date is preferred, so a wrong clock on the workstation does not shift the
    // month. The local clock is used only when there is no data module or no valid server time.
    const QDate today = Tdata_mod::Instance() && Tdata_mod::Instance()->GetServerDateTime().isValid()
                            ? Tdata_mod::Instance()->GetServerDateTime().date()
                            : qiro::ClockToday();
    // Goes to the first day of this month, then one month back. Opened on 31 March, this gives 1
    // February; opened in January, it gives 1 December of the year before.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    dates->SetFromDate(qiro::ToDateTime(first));
    // One month on and one day back is the last day of that month, whatever its length: from 1
    // February to 1 March, then to 28 or 29 February.
    dates->SetToDate(qiro::ToDateTime(first.addMonths(1).addDays(-1)));
    // Brings the list button in line with the typed figures, which may not have changed since the
    // handlers were connected.
    ce_Change();
    dates->setFocus();
}

void TDCCA_report_frm::closeEvent(QCloseEvent *event)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    SaveGridLayout(QStringLiteral("DCCA_LIST"), tv_part_stat);
    TZForm::closeEvent(event);
}

// Returns 0 for no brand. The callers turn values that are not positive into a null parameter, so
// 0 must not be used as a real brand key.
int TDCCA_report_frm::brandKey() const
{
    return LookupValueIsEmpty(dbc_brand) ? 0 : dbc_brand->KeyValue().toInt();
}

int TDCCA_report_frm::vehicleClassKey() const
{
    // -1 is a class here ("Egyéb"); no choice is -2.
    const QVariant key = dbc_vehicleclass->KeyValue();
    // The empty cases are tested before the conversion, because toInt would turn them into 0, and
    // the callers pass on any key from -1 upwards as a chosen class.
    return !key.isValid() || key.isNull() || key.toString().isEmpty() ? -2 : key.toInt();
}

int TDCCA_report_frm::siteKey() const
{
    return LookupValueIsEmpty(dbc_site) ? 0 : dbc_site->KeyValue().toInt();
}

// Collects the typed figures that the workshop figures are calculated from. The idle stock days
// and the turnover months are left out: they go to the procedure as parameters and so have no part
// in the completeness check.
TDccaInputs TDCCA_report_frm::inputs() const
{
    TDccaInputs in;
    in.workdays = ce_workdays->value();
    in.workshops = ce_manufacure->value();
    in.bays = ce_workplace->value();
    in.indirect = improd_workers->value();
    in.hours = ce_hours->value();
    in.margin = ce_fedezet->value();
    return in;
}

// Typing changes only the button. A list already on screen keeps the values it was run with until
// the next run.
void TDCCA_report_frm::ce_Change()
{
    listaBitBtn->setEnabled(DccaInputsComplete(inputs()));
}

// The figures on screen no longer belong to the selection, so they are closed rather than left to
// be printed under a new heading, which ReportTitle builds from the current selectors.
void TDCCA_report_frm::datesChange()
{
    m_labstat->Close();
    m_partstat->Close();
    for (TZButton *b : {b_xls_s, b_print_s, b_xls_p, b_print_p})
        b->setEnabled(false);
}

void TDCCA_report_frm::listaBitBtnClick()
{
    if (!listaBitBtn->isEnabled())
        return;
    // The selectors are read once, before the call. A missing brand or site is sent as null; for
    // the class, -1 is a valid choice and only -2 becomes null.
    const QDateTime from = qiro::ToQDateTime(dates->FromDate());
    const QDateTime to = qiro::ToQDateTime(dates->ToDate());
    const int brand = brandKey(), vclass = vehicleClassKey(), site = siteKey();
    QVariantMap out;
    try {
        // The procedure runs before the tables are touched, so a failed call leaves the earlier
        // list, its buttons and the focused details unchanged.
        out = WsProc(QStringLiteral("DCCA_report"),
                     {{QStringLiteral("pfrom_date"), from},
                      {QStringLiteral("pto_date"), to},
                      {QStringLiteral("pbrand_id"), brand > 0 ? QVariant(brand) : QVariant()},
                      {QStringLiteral("pdays"), ce_hospice_days->value()},
                      {QStringLiteral("pforgas_ho"), ce_forgas->value()},
                      {QStringLiteral("pvehicle_class_id"), vclass >= -1 ? QVariant(vclass) : QVariant()},
                      {QStringLiteral("psite"), site > 0 ? QVariant(site) : QVariant()}},
                     DccaOutputNames());
    } catch (const std::exception &e) {
        // The figures stay as they were.
        WsShowError(this, e);
        return;
    }
    // Stays empty when there is no data module; amounts then appear without a currency, though the
    // "/" of a combined unit remains.
    QString currency;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->GetLingualMemo(QStringLiteral("CURRENCY"), dm->DefaultCurrencyData().currency_id, 0, QString(), currency);
    // Joins the parts of a unit with "/". If the currency text were "Ft", the currency unit
    // followed by 2001045 would give "Ft/óra". Currency and percent have marker values of their
    // own and are not looked up as texts.
    const auto unitText = [&currency](const QList<int> &units) {
        QStringList parts;
        for (int u : units)
            parts << (u == DccaCurrencyUnit ? currency : u == DccaPercentUnit ? QStringLiteral("%") : dcText(u));
        return parts.join(u'/');
    };
    // A figure that is a ratio carries several name ids, joined the same way: 1012344 and 1012339
    // give "Javított gépkocsik száma/Munkaállások száma".
    const auto nameText = [](const QList<int> &names) {
        QStringList parts;
        for (int n : names)
            parts << dcText(n);
        return parts.join(u'/');
    };
    const TDccaInputs in = inputs();
    // Keeps figureRowChanged quiet while the tables are closed, reopened and filled. Without it
    // each move of the focus could rebuild a detail query from a half-filled table.
    m_filling = true;
    const auto fill = [&](TZMemTable &table, const QList<TDccaFigure> &rows) {
        // Closing and reopening starts the table afresh, so a second run does not add its rows to
        // those of the first.
        table.Close();
        table.Open();
        for (const TDccaFigure &f : rows)
            table.AppendRecord({f.number, nameText(f.names), f.value, unitText(f.units), f.code});
        table.First();
    };
    // Only the workshop side uses the typed figures; the parts side is made from the procedure's
    // outputs alone.
    fill(*m_labstat, DccaWorkshopFigures(in, out));
    fill(*m_partstat, DccaPartsFigures(out));
    // Both sides return to their data tab, as an open details page would still show rows of the
    // previous run.
    pg_labour->setCurrentIndex(0);
    pg_parts->setCurrentIndex(0);
    m_filling = false;
    // The row changes were ignored during the fill, so both sides are brought up to date once
    // here, after the flag is cleared. This gives the detail queries the parameters of the new
    // run.
    figureRowChanged(true);
    figureRowChanged(false);
    for (TZButton *b : {b_xls_s, b_print_s, b_xls_p, b_print_p})
        b->setEnabled(true);
}

QString TDCCA_report_frm::PrintHeading(bool workshop) const
{
    return windowTitle() + u' ' +
           (workshop ? GetLangText(1000079, QStringLiteral("Szerviz")) : GetLangText(1000004, QStringLiteral("Alkatrész")));
}

// Builds the line with the interval and the choices. The printed workshop page names its site and
// brand with labels, leaving out those whose label is hidden; the other outputs carry just the
// brand and class names. A class of -1 is included as "Egyéb", while -2 adds no name.
QString TDCCA_report_frm::ReportTitle(bool workshop, bool print) const
{
    QString title = DateRangeText(qiro::ToQDate(dates->FromDate()), qiro::ToQDate(dates->ToDate()));
    const QString vclass = vehicleClassKey() >= -1 ? dbc_vehicleclass->Text() : QString();
    const QString brand = LookupValueIsEmpty(dbc_brand) ? QString() : dbc_brand->Text();
    if (workshop && print) {
        // isHidden asks whether the label itself was hidden, not whether it can be seen at the
        // moment.
        if (!lb_site->isHidden())
            title += u' ' + lb_site->text() + QStringLiteral(": ") + dbc_site->Text();
        if (!l_brand->isHidden())
            title += u' ' + l_brand->text() + QStringLiteral(": ") + brand;
        return title + u' ' + vclass;
    }
    return title + u' ' + brand + u' ' + vclass;
}

void TDCCA_report_frm::printGrid(bool workshop, bool print)
{
    // Export and print share this call and differ in the two opposite flags and in the title.
    ShowGridExportPrint(this, workshop ? cxGrid_labstat : cxgrid_partstat, PrintHeading(workshop),
                        ReportTitle(workshop, print), print, !print, QString(), QString(), 1);
}

// Prepares the details of the focused figure: sets the statement and the captions of the two text
// columns. Nothing is fetched yet, so moving through the rows stays quick.
void TDCCA_report_frm::figureRowChanged(bool workshop)
{
    if (m_filling)
        return;
    TZMemTable *table = workshop ? m_labstat.get() : m_partstat.get();
    TZcxGridDBTableView *view = workshop ? tv_labstat : tv_part_stat;
    TZcxGridDBTableView *detail = workshop ? tv_lab_detail : tv_partsdetail;
    // With no focused row the index is -1; the first row is then taken, so a freshly filled list
    // has its details prepared without a click.
    const int position = view->RowPosition(std::max(0, view->FocusedRowIndex()));
    const QString code = table->Active() && position >= 0
                             ? table->ValueAt(position, table->FieldByName(QStringLiteral("code"))).toString()
                             : QString();
    const QStringList captions = init_detail_q(code, workshop ? m_labdetail.get() : m_partsdetail.get());
    // The captions arrive in reverse order, the one for s2 first, so index 1 belongs to column 0,
    // which shows s1.
    detail->GetColumn(0)->SetCaption(captions.value(1));
    detail->GetColumn(1)->SetCaption(captions.value(0));
}

// Gives the query the statement belonging to the code and binds the parameters that statement
// names. It returns the captions for s2 and s1, in that order.
QStringList TDCCA_report_frm::init_detail_q(const QString &code, TZRpcClientDBQuery *query)
{
    // Closing and clearing come first. A query left empty is the sign for "no details" that both
    // the tab handler and openDetails test, so a code without a statement must not keep the
    // previous one.
    query->Close();
    query->SetSql(QStringList());
    const TDccaDetailStatement st = DccaDetailStatement(DccaDetailLibrary(), code);
    if (st.lines.isEmpty())
        return {QString(), QString()};
    query->SetSql(st.lines);
    // Starts from an empty parameter set, so values of the previous figure's statement are not
    // carried over.
    query->SetParams(qiro::Params());
    const QString sql = st.lines.join(u'\n');
    const QDateTime from = qiro::ToQDateTime(dates->FromDate());
    const QDateTime to = qiro::ToQDateTime(dates->ToDate());
    const int brand = brandKey(), vclass = vehicleClassKey(), site = siteKey();
    // Statements use different parameters, and only those found in the text are set. The search
    // ignores case and includes the colon, so a column called brand_id alone does not count as the
    // parameter :pbrand_id.
    const auto names = [&sql](const char *name) { return sql.contains(QLatin1String(name), Qt::CaseInsensitive); };
    if (names(":pfrom_date"))
        SetRegisterParam(*query, QStringLiteral("pfrom_date"), from);
    if (names(":pto_date"))
        SetRegisterParam(*query, QStringLiteral("pto_date"), to);
    if (names(":pbrand_id"))
        SetRegisterParam(*query, QStringLiteral("pbrand_id"), brand > 0 ? QVariant(brand) : QVariant());
    if (names(":pvehicle_class_id"))
        SetRegisterParam(*query, QStringLiteral("pvehicle_class_id"), vclass >= -1 ? QVariant(vclass) : QVariant());
    if (names(":wartgroup"))
        SetRegisterParam(*query, QStringLiteral("wartgroup"), m_artgroup > 0 ? QVariant(m_artgroup) : QVariant());
    if (names(":wstattype"))
        SetRegisterParam(*query, QStringLiteral("wstattype"), m_statcodeType);
    // The limit date is counted back from the end of the interval, not from today: with 30 days
    // and an interval ending on 31 March it is 1 March.
    if (names(":h_date"))
        SetRegisterParam(*query, QStringLiteral("h_date"), to.addDays(-ce_hospice_days->value()));
    if (names(":psite"))
        SetRegisterParam(*query, QStringLiteral("psite"), site > 0 ? QVariant(site) : QVariant());
    // Translates the statement's caption key into a column heading. A key that is not in the list
    // gives an empty heading, so a new key in the detail library needs a line here.
    const auto caption = [](const QString &key) -> QString {
        static const struct
        {
            const char *key;
            int id;
            const char *text;
        } heads[] = {{"cus_link_name", 1003121, "Dolgozó"},     {"workformnumber", 1004082, "Workform number"},
                     {"vouchernumber", 1003148, "Bizonylat szám"}, {"lic_plate_num", 1001301, "Rendszám"},
                     {"vin_number", 1001425, "Alvázszám"},       {"art_number", 1000389, "Cikkszám"},
                     {"artname", 1003351, "Part description"},   {"ordernumber", 1003062, "Rendelés szám"}};
        // This key stands for a column that holds both numbers, so its heading is put together
        // from two texts: "Bizonylat szám,Cikkszám" in the default wording.
        if (key == QLatin1String("vouchernumber_artnumber"))
            return GetLangText(1003148, QStringLiteral("Bizonylat szám")) + u',' +
                   GetLangText(1000389, QStringLiteral("Cikkszám"));
        for (const auto &h : heads)
            if (key == QLatin1String(h.key))
                return GetLangText(h.id, QString::fromUtf8(h.text));
        return QString();
    };
    return {caption(st.s2), caption(st.s1)};
}

// Opens the prepared statement if needed and fits the columns to it. Returns false when the figure
// has no statement or the query fails; the failure is shown to the user.
bool TDCCA_report_frm::openDetails(bool workshop)
{
    TZRpcClientDBQuery *q = workshop ? m_labdetail.get() : m_partsdetail.get();
    TZcxGridDBTableView *view = workshop ? tv_lab_detail : tv_partsdetail;
    if (q->Sql().join(QString()).trimmed().isEmpty())
        return false;
    // A query that is already open is kept, so switching between the tabs does not fetch the rows
    // again. init_detail_q closes it when the focus moves to another figure.
    if (!q->Active()) {
        try {
            q->Open();
        } catch (const std::exception &e) {
            WsShowError(this, e);
            return false;
        }
    }
    // Only the columns the statement returns.
    for (int c = 0; c < view->ColumnCount(); ++c)
        view->GetColumn(c)->SetVisible(q->FindField(view->GetColumn(c)->FieldName()) != nullptr);
    view->setFocus();
    return true;
}

// Opens the document behind the focused detail row. The key fields the statement returned decide
// which window that is, so a detail statement needs no other setting for this than returning the
// right field.
void TDCCA_report_frm::detailsClick(bool workshop)
{
    TZRpcClientDBQuery *q = workshop ? m_labdetail.get() : m_partsdetail.get();
    TZcxGridDBTableView *view = workshop ? tv_lab_detail : tv_partsdetail;
    const int position = view->RowPosition(std::max(0, view->FocusedRowIndex()));
    if (!q->Active() || position < 0)
        return;
    // Reads a field of the focused record; a field the statement does not return gives an invalid
    // value, which becomes 0 or an empty text.
    const auto value = [q, position](const char *field) {
        const TField *f = q->FindField(QLatin1String(field));
        return f ? q->ValueAt(position, f) : QVariant();
    };
    // The order of these tests is a priority: a statement returning both wkf_id and inv_id opens
    // the work order. The choice depends on the field being present, not on its value, so a row
    // with an empty wkf_id opens nothing and does not fall through to the invoice.
    if (q->FindField(QStringLiteral("wkf_id"))) {
        TWorkformOpenRequest request;
        request.owner = this;
        request.workOrderId = value("wkf_id").toInt();
        request.text = value("s1").toString();
        if (request.workOrderId > 0)
            TNeighbourServices::OpenWorkform(request);
    } else if (q->FindField(QStringLiteral("inv_id"))) {
        TSellFormArgs args;
        args.owner = this;
        args.invoiceId = value("inv_id").toInt();
        if (args.invoiceId > 0)
            ShowSellForm(args);
    } else if (!workshop && q->FindField(QStringLiteral("voucher_id"))) {
        // Vouchers and part searches are offered on the parts side only.
        TPartsServices::ViewMoveVoucher(this, value("voucher_id").toInt());
    } else if (!workshop && q->FindField(QStringLiteral("art_id"))) {
        TPartInfoSearchRequest request;
        // The search takes the part number from s1, not the art_id, so a statement returning
        // art_id must put the part number in its first column.
        request.partNumber = value("s1").toString();
        TNeighbourServices::ShowPartInfoSearch(request);
    }
    view->setFocus();
}

// Runs the report as a modal window and returns once it is closed; the form is then destroyed
// here. Without an owner, the active window is used as the parent.
void ShowDCCAReport(QWidget *owner)
{
    auto form = std::make_unique<TDCCA_report_frm>(owner ? owner : QApplication::activeWindow());
    form->ShowModal();
}
