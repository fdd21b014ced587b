/*
 * Shows two record lists on two tabs and acts on whichever tab is in front. The constructor builds
 * both grids in one loop over data sets that the caller passes in and must keep alive, as only the
 * data sources are owned here. Double-click and the View button share one method that opens the
 * focused row's repair order. The dialog result carries meaning: printing ends in accept(), which
 * the weekly report window takes as the order to print its own two lists, while leaving by the
 * exit button rejects.
 */
#include "serviceadmin/reports/weeklydetails.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "repairorder/neighbours.h"
#include "rpc/dataset.h"
#include "shell/gridexportprint.h"
#include "shell/neighbourservices.h"
#include "workshop/wsdata.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;
using qiro::workshop::WsButton;

Twekly_details::Twekly_details(QWidget *owner, TDataSet *opened, TDataSet *invoiced)
    : TZForm(owner), m_opened(opened), m_invoiced(invoiced)
{
    setObjectName(QStringLiteral("wekly_details"));
    setWindowTitle(GetLangText(1004776, QStringLiteral("Szerviz heti riport - Megnyitott munkalapok")));
    // Each data source is owned by this window but points to a borrowed data set, and the raw
    // pointers are kept as well for reading the focused row.
    ds_opened = std::make_unique<TDataSource>();
    ds_opened->SetDataSet(opened);
    ds_invoiced = std::make_unique<TDataSource>();
    ds_invoiced->SetDataSet(invoiced);
    auto *page = new QVBoxLayout(this);
    pg_details = new QTabWidget(this);
    ts_open = new QWidget(pg_details);
    ts_close = new QWidget(pg_details);
    pg_details->addTab(ts_open, GetLangText(1004787, QStringLiteral("Megnyitott munkalapok")));
    pg_details->addTab(ts_close, GetLangText(1004788, QStringLiteral("Lezárt(számlázott) munkalapok")));
    const QString amount = QStringLiteral(",##0.00;-,##0.00");
    // Fills a register column from its four main parts; an empty format leaves the value without a
    // display format. The sorted flag is set for the date column of each list only.
    const auto column = [](const char *field, int id, const char *caption, bool sorted = false,
                           const QString &format = QString()) {
        TRegisterColumn c{QLatin1String(field), id, QString::fromUtf8(caption), sorted};
        c.displayFormat = format;
        return c;
    };
    // The order of these columns matters outside this window: the weekly report takes the visible
    // captions from left to right and puts them over its own fixed column list. A column added or
    // moved here needs the same change there.
    const QList<TRegisterColumn> openColumns{
        column("CRE_DATE", 1004774, "Nyitás 222 dátum", true), column("DAY", 1004777, "Nap"),
        column("WSERIAL", 1004256, "Munkalapsz"), column("LIC_PLATE_NUM", 1004064, "Rendszám"),
        column("ADV_BOOK", 1004778, "Előj."), column("TENDER_EXIST", 1004783, "Árajánlat"),
        column("ISMETELT", 1004779, "Ismételt"), column("PREWIEW", 1004780, "Átvizsg."),
        column("Q_PART", 1004781, "Alk.össz", false, amount), column("Q_PART_NOW", 1004782, "Alk.azonnal", false, amount),
        column("IDOBEN", 1004784, "Időben száml"), column("REPAIR_OK_DATE", 1004785, "Elégedett"),
        column("INV_EXPLAINED", 1004786, "Magyarázva")};
    const QList<TRegisterColumn> closeColumns{
        column("PERFORM_DATE", 1004774, "Nyitás 222 dátum", true), column("DAY", 1004777, "Nap"),
        column("VNUMBER", 1004794, "Szla/Biz.sz."), column("WSERIAL", 1004256, "Munkalapsz"),
        column("LIC_PLATE_NUM", 1004064, "Rendszám"), column("WPTYPE", 1004789, "Fiz.típus"),
        column("SZAMLAZOTT_ORA", 1004790, "Telj.órák", false, amount),
        column("BELSO_ORA", 1004791, "Belső órák", false, amount),
        column("SZAMLAZOTT_ALKATRESZ", 1004792, "Net. alkatrész", false, amount),
        column("BELSO_ALKATRESZ", 1004793, "Bel. alkatrész", false, amount)};
    // Pointers to the grid and view members are passed so that one loop body can fill both tabs.
    // The column lists are locals and are read only during this loop.
    for (auto [tab, grid, view, columns, source, name] :
         {std::tuple{ts_open, &grid_open, &tv_open, &openColumns, ds_opened.get(), "grid_open"},
          std::tuple{ts_close, &grid_close, &tv_close, &closeColumns, ds_invoiced.get(), "grid_close"}}) {
        auto *v = new QVBoxLayout(tab);
        *grid = new TZcxGrid(tab);
        (*grid)->setObjectName(QLatin1String(name));
        *view = CreateRegisterView(*grid, *columns, source);
        v->addWidget(*grid);
        // Both views call the same method, which looks at the current tab and not at the sender.
        connect(*view, &QAbstractItemView::doubleClicked, this, [this] { tv_openDblClick(); });
    }
    page->addWidget(pg_details, 1);
    auto *buttons = new QHBoxLayout;
    BitBtn3 = WsButton(this, "BitBtn3", 1003057, QStringLiteral("View"));
    b_print = WsButton(this, "b_print", 1000070, QStringLiteral("Print"));
    ZButton3 = WsButton(this, "ZButton3", 1001140, QStringLiteral("&XLS file"));
    kilepbtn = WsButton(this, "kilepbtn", 1005009, QStringLiteral("Kilép"));
    BitBtn3->setDefault(true);
    for (TZButton *b : {BitBtn3, b_print, ZButton3})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(kilepbtn);
    page->addLayout(buttons);
    // Evaluated at the click, so it yields the grid of the tab in front at that time.
    const auto activeGrid = [this] { return pg_details->currentWidget() == ts_open ? grid_open : grid_close; };
    connect(BitBtn3, &QPushButton::clicked, this, [this] { tv_openDblClick(); });
    // Printing the grid, then (the window closing with OK) the report window's two lists.
    connect(b_print, &QPushButton::clicked, this, [this, activeGrid] {
        ShowGridExportPrint(this, activeGrid(), windowTitle(), QString(), true, false);
        accept();
    });
    connect(ZButton3, &QPushButton::clicked, this,
            [this, activeGrid] { ShowGridExportPrint(this, activeGrid(), windowTitle(), QString(), false, true); });
    // Rejecting tells the caller that no lists are to be printed.
    connect(kilepbtn, &QPushButton::clicked, this, [this] { reject(); });
    resize(1000, 600);
}

// Defined here, where TDataSource is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
Twekly_details::~Twekly_details() = default;

// Does nothing when the set is closed or empty, when no row is focused, or when the row has no
// positive WKF_ID, so it can be wired to a button without further checks.
void Twekly_details::tv_openDblClick()
{
    const bool open = pg_details->currentWidget() == ts_open;
    TDataSet *set = open ? m_opened : m_invoiced;
    TZcxGridDBTableView *view = open ? tv_open : tv_close;
    if (!set || !set->Active() || set->IsEmpty())
        return;
    const TField *id = set->FindField(QStringLiteral("WKF_ID"));
    // The focused row is a position in the view, which sorting can make different from the
    // record's position; RowPosition converts it before ValueAt is used.
    const int row = view->RowPosition(view->FocusedRowIndex());
    const int wkfId = id && row >= 0 ? set->ValueAt(row, id).toInt() : 0;
    if (wkfId <= 0)
        return;
    TWorkformOpenRequest request;
    request.owner = this;
    request.workOrderId = wkfId;
    request.modify = true;
    TNeighbourServices::OpenWorkform(request);
    (open ? grid_open : grid_close)->setFocus();
}
