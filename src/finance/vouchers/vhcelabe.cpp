/*
 * A tabbed window over the purchase cost items of vehicles: closings, the items of one closing,
 * the analysis of one order, a new closing with its booking codes, sold vehicles and margin scheme
 * sales. Each tab has its own query, data source and grid; a search sets the SQL, reopens the
 * query through geReopen and lets the grid show it. The tabs feed each other: the current closing
 * selects the items list, and the current item or sale selects the order that RunAnalytics
 * examines. The tab indexes are fixed numbers shared by pageChanged and the methods that switch
 * tabs, and signals are blocked where a switch must not start a second load. Changes go through
 * stored procedures, after which the affected list is read again.
 */
#include "finance/vouchers/vhcelabe.h"

#include "base/clock.h"
#include "base/decimal.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "base/numbertext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "finance/core/vhccostsql.h"
#include "finance/desks/deskgrid.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "service/jogcim.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/gridexportprint.h"
#include "shell/gridlayouts.h"
#include "shell/lookupadapters.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Either right opens the window in ShowVhcElabeWindow; the actions that check a right inside it
// ask for kClosingRight.
const QString kViewRight = QStringLiteral("vhc_func_elabe_view");
const QString kClosingRight = QStringLiteral("vhc_func_elabe_closing");
const QString kProfileSection = QStringLiteral("VNKINI_STORE");
// The stored setting is the opposite of the check box: TRUE means that prepared items are hidden.
// The constructor and done() both turn it round.
const QString kProfileKey = QStringLiteral("prepared_vhc_purchase_items_not");
// The part after the semicolon formats negative numbers, here with a leading minus. Both parts
// group thousands and show two decimals.
const QString kAmountFormat = QStringLiteral(",##0.00;-,##0.00");

QString geText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

int geLanguageNumber()
{
    // The language source counts from one lower than the :langid parameter of kCodes expects, so
    // active language 0 is sent as 1. Without a source the result is also 1.
    TZLanguageSource *source = GetLanguageSource();
    return (source ? source->ActiveLanguage() : 0) + 1;
}

TZDateEdit *geDate(QWidget *owner, const char *name)
{
    auto *e = new TZDateEdit(owner);
    e->setObjectName(QLatin1String(name));
    return e;
}

QLineEdit *geReadOnly(QWidget *owner, const char *name)
{
    auto *e = new QLineEdit(owner);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

std::unique_ptr<TZRpcClientDBQuery> geQuery(QObject *owner)
{
    // The caller's unique_ptr owns the query. The session comes from the application's data
    // module; if that does not exist, the query is returned without one.
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetOwner(owner);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        q->SetSession(dm->GetAppSession());
    return q;
}

TZcxGridDBTableView *geGrid(QWidget *owner, const char *name, TDataSource *source,
                            std::initializer_list<TDeskColumn> columns, QList<const char *> amounts = {})
{
    // Builds grid, view and columns, then gives the listed amount fields a number format and a
    // footer sum. An amount name with no matching column is skipped. The data source is attached
    // last, when the columns are already in place.
    auto *grid = new TZcxGrid(owner);
    TZcxGridDBTableView *view = grid->CreateView();
    view->setObjectName(QLatin1String(name));
    AddDeskColumns(view, columns);
    for (const char *field : amounts)
        if (TZcxGridDBColumn *c = view->ColumnByFieldName(QLatin1String(field))) {
            c->DisplayFormat = kAmountFormat;
            c->FooterKind = qiro::grid::skSum;
            c->FooterFormat = kAmountFormat;
        }
    // The footer is shown only for grids that sum something.
    if (!amounts.isEmpty())
        view->SetFooterVisible(true);
    view->SetDataSource(source);
    return view;
}

QWidget *geGridWidget(TZcxGridDBTableView *view)
{
    // The view sits inside the TZcxGrid that geGrid created, and it is that outer widget which has
    // to go into a layout.
    return view->parentWidget();
}

// A page: its criteria above its list, its buttons below it.
void geAddPage(QTabWidget *tabs, QWidget *page, std::initializer_list<QLayout *> above,
               TZcxGridDBTableView *view, std::initializer_list<QPushButton *> buttons, const QString &title)
{
    // The order of the geAddPage and addTab calls decides the tab index, which other methods use
    // as a plain number.
    auto *layout = new QVBoxLayout(page);
    for (QLayout *l : above)
        layout->addLayout(l);
    layout->addWidget(geGridWidget(view), 1);
    auto *row = new QHBoxLayout;
    for (QPushButton *b : buttons)
        row->addWidget(b);
    row->addStretch();
    layout->addLayout(row);
    tabs->addTab(page, title);
}

// The day of a date edit as the queries bind it (a date-time at the start of the day).
QDateTime geDay(TZDateEdit *edit)
{
    // The time part is cut to midnight, so the same day always binds as the same value whatever
    // time the editor holds.
    return QDateTime(qiro::ToQDate(edit->Date()), QTime(0, 0));
}

void geReopen(TZRpcClientDBQuery *query, const QList<QPair<QString, QVariant>> &params)
{
    // SetSql must have been called before this. The old parameters are dropped first because one
    // query may run different statements in turn: m_anal binds :porder in its first search and
    // :pser, :pyear and :pprefix in its second. Errors are not caught here; the callers show them.
    query->Close();
    query->SetParams(qiro::Params());
    for (const auto &[name, value] : params)
        qiro::masterdata::SetRegisterParam(*query, name, value);
    query->Open();
}

// The status texts of an item the item statements derive.
QList<QPair<QString, QVariant>> geStatusParams()
{
    // kAnalytics names these three as bind parameters, so every opening of that statement has to
    // pass them. openAnalyticsQuery does this for its callers.
    return {{QStringLiteral("prepared"), geText(1013009, "Előkészített")},
            {QStringLiteral("wait_for_send"), geText(1013010, "Feladásra vár")},
            {QStringLiteral("sended"), geText(1006044, "Feladott")}};
}

// The site is shown as code and name joined by a dash, while old_head_id is the head id converted
// with that site's code. head_id itself is selected without a grid column, because ShowHeadItems
// and HandOver read it from the current record.
const char kHeads[] =
    "select h.head_id, prefix_str(h.booking_prefix, h.booking_year, h.booking_serial) booking_number, "
    "h.close_date, "
    "h.create_date, get_user_name(h.create_ugyi) create_user_name, h.megjegyzes, (select s.code || '-' || "
    "s.name "
    "from site s where s.site_id = get_gk_elabe_head_site(h.head_id)) telephely, "
    "pkg_convert_site.get_convert_site_old_value((select s.code from site s where s.site_id = "
    "get_gk_elabe_head_site(h.head_id)), 'GK_ELABE_HEAD', 'HEAD_ID', h.head_id) old_head_id from "
    "gk_elabe_head h "
    "where h.close_date between :pdat_tol and :pdat_ig";

// loadItems puts this list into both halves of its union, which keeps their columns equal in
// number and order. Both halves must therefore use the aliases t and ii.
const char kItemColumns[] =
    "t.own_order_number, t.vin_number, t.purchase_invitem_id, t.purchase_invoice_number, t.purchase_amount, "
    "t.end_invoice_id, t.end_invoice_number, t.end_invoice_create_date, t.booking_date, t.memo, t.storno_id, "
    "t.original_id, t.id, ii.inv_id purchase_invoice_id";

// Ends in an open "where ", to which openAnalyticsQuery appends the condition. The status is
// decided in order: no end invoice means prepared, an end invoice without a closing means waiting,
// and the rest are sent. An item with end invoice 7 and no closing thus gets the :wait_for_send
// text.
const char kAnalytics[] =
    "select t.record_create_date, t.purchase_invitem_id, t.purchase_invoice_number, t.purchase_amount, "
    "t.end_invoice_id, t.end_invoice_number, t.end_invoice_create_date, t.booking_date, t.memo, "
    "prefix_str(h.booking_prefix, h.booking_year, h.booking_serial) booking_number, h.create_date "
    "head_create_date, t.storno_id, t.original_id, t.not_need_send_to_booking, "
    "get_user_name(t.record_create_user) "
    "create_user_name, tr.computer_name || ' ' || tr.user_name record_create_terminal, t.id, ii.inv_id "
    "purchase_invoice_id, t.vhc_purchase_head_id, case when t.end_invoice_id is null then :prepared when "
    "t.vhc_purchase_head_id is null then :wait_for_send else :sended end status from vhc_purchase_items t "
    "left "
    "join terminal tr on tr.terminal_id = t.record_create_terminal left join inv_item ii on ii.invitem_id = "
    "t.purchase_invitem_id left join gk_elabe_head h on h.head_id = t.vhc_purchase_head_id where ";

// The vehicle of an order: the new-vehicle form through the catalogue, the used-vehicle
// form from its car row.
const char kVehicle[] =
    "select b.brand, m.model, get_car_model_year_desc(o.model_year_id) model_year, c.felszereltseg, "
    "c.kivitel, "
    "c.motor_type, (select max(x.vin_number) from car x where x.car_guid = o.car_guid and x.deleted is null) "
    "vin_number, (select max(x.motor_serial) from car x where x.car_guid = o.car_guid and x.deleted is null) "
    "motor_serial from vehicle_order o left join car c on c.car_id = o.car_id left join ncar_brand b on "
    "b.brand_id = o.brand_id left join ncar_model m on m.model_id = o.model_id where o.own_order_number = "
    ":porder_no and o.new_used_flag = 'new' union all select b.brand, c.modell, o.model_year, "
    "c.felszereltseg, "
    "c.kivitel, c.motor_type, c.vin_number, c.motor_serial from vehicle_order o join car c on c.car_id = "
    "o.car_id "
    "left join ncar_brand b on b.brand_id = c.brand_id where o.own_order_number = :porder_no and "
    "o.new_used_flag = 'used'";

// The name is looked up in the :langid language, then in the default language, and falls back to
// the code's own description. With :history = 'y' deleted rows are listed too; with any other
// value only those without a delete date.
const char kCodes[] =
    "select g.id, g.book_id, b.k_jogc_id, coalesce(paramsname('inv_booking_codes', :langid, g.book_id), "
    "paramsname('inv_booking_codes', def_language(), g.book_id), b.description) k_jogc_megnevezes, "
    "b.booking_code, g.vat_difference, g.record_create_date, "
    "get_user_name(g.record_create_user) create_user_name, (select t.computer_name from terminal t where "
    "t.terminal_id = g.record_create_terminal) create_terminal, g.record_delete_date, "
    "get_user_name(g.record_delete_user) delete_user_name, (select t.computer_name from terminal t where "
    "t.terminal_id = g.record_delete_terminal) delete_terminal from gk_elabe_jogcimek g join "
    "inv_booking_codes b "
    "on b.book_id = g.book_id where g.gk_jogc_type = :ptype and (:history = 'y' or g.record_delete_date is "
    "null) "
    "order by b.k_jogc_id, g.id";

// These columns are hidden when the grids are built, and LoadCodes shows them together with the
// history. Each name must also be a column in buildClosingPage, since the result of
// ColumnByFieldName is used there without a check.
const char *const kAuditFields[] = {"record_create_date", "create_user_name", "create_terminal",
                                    "record_delete_date", "delete_user_name", "delete_terminal"};

} // namespace

// --- the two small dialogs ---------------------------------------------------------

bool AskItemsStornoMemo(QWidget *owner, QString &memo)
{
    // The dialog is modal and lives on the stack. memo is written only after OK, so a cancelled
    // dialog leaves the caller's string as it was. An empty text is accepted; the length is
    // limited to 60 characters.
    QDialog d(owner ? owner : QApplication::activeWindow());
    d.setObjectName(QStringLiteral("storno_memo_frm"));
    d.setWindowTitle(geText(1003563, "Enter the storno memo!"));
    auto *question = new QLabel(geText(1013007, "Valóban viszavonja a kijelölt tételeket?"), &d);
    auto *edit = new QLineEdit(&d);
    edit->setObjectName(QStringLiteral("Edit1"));
    edit->setMaxLength(60);
    auto *label = new QLabel(geText(1000982, "Megjegyzes :"), &d);
    label->setBuddy(edit);
    auto *ok = DeskButton(&d, "bOk", 9730001, "Ok");
    auto *cancel = DeskButton(&d, "bCancel", 9730002, "Megsem");
    ok->setDefault(true);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(edit, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(&d);
    layout->addWidget(question);
    layout->addLayout(row);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    edit->setFocus();
    if (d.exec() != QDialog::Accepted)
        return false;
    memo = edit->text();
    return true;
}

void EditElabeVatDifference(QWidget *owner, int linkId, const QString &code, const QString &name,
                            const QString &vatFlag)
{
    // linkId is the id column of a kCodes row. The code and name are shown for orientation and
    // cannot be edited; only the VAT check box can change.
    QDialog d(owner ? owner : QApplication::activeWindow());
    d.setObjectName(QStringLiteral("ecs_upd_frm"));
    d.setWindowTitle(geText(2102098, "Tevékenységi kör módosítása"));
    auto *e_code = new QLineEdit(code, &d);
    e_code->setObjectName(QStringLiteral("e_code"));
    auto *e_name = new QLineEdit(name, &d);
    e_name->setObjectName(QStringLiteral("e_name"));
    for (QLineEdit *e : {e_code, e_name}) {
        e->setMaxLength(40);
        e->setEnabled(false);
    }
    auto *cb_vat = new QCheckBox(geText(1001445, "Áfa"), &d);
    cb_vat->setObjectName(QStringLiteral("cb_vat"));
    // Only a capital Y ticks the box. An empty or any other flag shows as unticked and is stored
    // as N if the user confirms.
    cb_vat->setChecked(vatFlag == QLatin1String("Y"));
    auto *panel = new QWidget(&d);
    auto *grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(geText(1000404, "Azonosító"), panel), 0, 0);
    grid->addWidget(e_code, 0, 1);
    grid->addWidget(new QLabel(geText(1000155, "M&egnevezés"), panel), 1, 0);
    grid->addWidget(e_name, 1, 1);
    grid->addWidget(cb_vat, 2, 1);
    TZButton *ok = nullptr, *cancel = nullptr;
    // Fills in ok and cancel, so the click handler can be connected only after this call.
    qiro::masterdata::LayOutEditDialog(&d, panel, ok, cancel);
    QObject::connect(ok, &QAbstractButton::clicked, &d, [&] {
        try {
            qiro::masterdata::RunRegisterProc(
                QStringLiteral("update_gk_elabe_jogcimek"),
                {{QStringLiteral("pbook_id"), linkId},
                 {QStringLiteral("pvat_difference"),
                  cb_vat->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")}});
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(&d, e);
            // Leaves the dialog open with the user's choice after a failed save; accept is reached
            // only when the procedure has succeeded.
            return;
        }
        d.accept();
    });
    d.exec();
}

// --- the window ------------------------------------------------------------------------

Tfrm_gk_elabe::Tfrm_gk_elabe(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frm_gk_elabe"));
    setWindowTitle(geText(1010131, "Jármű ELÁBÉ számítás és lekérdezés"));
    // The queries come first, then their sources, then the pages, since each geGrid call takes a
    // finished data source. m_vehicle has no source because showVehicleData copies its fields into
    // edits by hand.
    m_heads = geQuery(this);
    m_items = geQuery(this);
    m_anal = geQuery(this);
    m_vehicle = geQuery(this);
    m_codesNew = geQuery(this);
    m_codesUsed = geQuery(this);
    m_sales = geQuery(this);
    m_margin = geQuery(this);
    const auto source = [](std::unique_ptr<TDataSource> &s, TZRpcClientDBQuery *q) {
        s = std::make_unique<TDataSource>();
        s->SetDataSet(q);
    };
    source(m_headsSource, m_heads.get());
    source(m_itemsSource, m_items.get());
    source(m_analSource, m_anal.get());
    source(m_codesNewSource, m_codesNew.get());
    source(m_codesUsedSource, m_codesUsed.get());
    source(m_salesSource, m_sales.get());
    source(m_marginSource, m_margin.get());

    pc_main = new QTabWidget(this);
    pc_main->setObjectName(QStringLiteral("pc_main"));
    // These six calls fix the tab indexes: 0 closings, 1 items, 2 analysis, 3 new closing, 4 sold
    // vehicles, 5 margin sales. A page added or moved here means changing the numbers in
    // pageChanged and in every setCurrentIndex call.
    buildHeadsPage();
    buildItemsPage();
    buildAnalyticsPage();
    buildClosingPage();
    buildSalesPage();
    buildMarginPage();
    b_exit = DeskButton(this, "b_exit", 1010152, "&Kilépés");
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(b_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pc_main, 1);
    layout->addLayout(bottom);
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the pages are in place: QTabWidget reports a change when its first page is
    // added, and pageChanged must not run on a half-built window.
    connect(pc_main, &QTabWidget::currentChanged, this, [this](int index) { pageChanged(index); });
    resize(1300, 700);
    setWindowState(windowState() | Qt::WindowMaximized);

    // The next closing starts the day after the last one; before the first, yesterday.
    readLastClosing(QStringLiteral("Select max(close_date) close_date from gk_elabe_head "));
    // The list of directions comes from a shared data module. Without that module the combo box
    // stays without a source.
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        dbc_direction->SetKeyField(QStringLiteral("ID"));
        dbc_direction->SetListField(QStringLiteral("DESCRIPTION"));
        dbc_direction->SetListSource(base->GetExportTypeDS(1));
    }
    for (auto [from, to] : {std::pair{de_head_from, de_head_to}, std::pair{de_sales_from, de_sales_to},
                            std::pair{de_margin_from, de_margin_to}})
        ApplyDateIntervalPreset(from, to, 5);
    // The layouts are loaded once the grids have their columns. done() saves these four under the
    // same names, so a name changed here has to be changed there too.
    LoadGridLayout(QStringLiteral("GK_ELABE_HEAD"), tv_heads);
    LoadGridLayout(QStringLiteral("GK_ELABE_ITEMS"), tv_items);
    LoadGridLayout(QStringLiteral("GK_ELABE_ANAL"), tv_anal);
    LoadGridLayout(QStringLiteral("GK_ELABE_SALES"), tv_sales);
    bool hidePrepared = false;
    // Without a data module, or with no stored TRUE, prepared items are shown. The comparison
    // ignores case.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        hidePrepared = dm->ReadUserProfileValue(kProfileSection, kProfileKey, dm->LoggedUserData().id, 0)
                           .toString()
                           .compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    // Ticking the box fires toggled and so runs applyPreparedFilter while m_anal is still closed;
    // that method and updateRevoke check Active for this reason.
    cb_prepared->setChecked(!hidePrepared);
    pc_main->setCurrentIndex(0);
}

// Defined here, where the query and data source types are complete, as the unique_ptr members need
// in order to delete them.
Tfrm_gk_elabe::~Tfrm_gk_elabe() = default;

void Tfrm_gk_elabe::buildHeadsPage()
{
    auto *page = new QWidget(pc_main);
    de_head_from = geDate(page, "de_head_from");
    de_head_to = geDate(page, "de_head_to");
    b_head_search = DeskButton(page, "b_head_search", 1008309, "Keresés");
    b_details = DeskButton(page, "b_details", 1010133, "Részletezés");
    b_waiting = DeskButton(page, "b_waiting", 9730005, "Feladásra váró tételek");
    b_new_closing = DeskButton(page, "b_new_closing", 1010134, "Új zárás");
    b_send = DeskButton(page, "b_send", 1010635, "Feladás, export könyvelésre");
    tv_heads = geGrid(page, "tv_heads", m_headsSource.get(),
                      {{"old_head_id", 9730006, "Azonosító"},
                       {"booking_number", 9730007, "Feladás bizonylatszám"},
                       {"close_date", 9730008, "Zárás dátuma"},
                       {"create_date", 9730009, "Elkészítve"},
                       {"create_user_name", 9730010, "Ügyintéző"},
                       {"telephely", 9730011, "telephely"},
                       {"megjegyzes", 9730012, "Megjegyzés"}});
    auto *criteria = new QHBoxLayout;
    criteria->addWidget(de_head_from);
    criteria->addWidget(new QLabel(QStringLiteral("-"), page));
    criteria->addWidget(de_head_to);
    criteria->addWidget(
        DeskDateIntervalButton(page, de_head_from, de_head_to, 2, geText(2204418, "Időszak")));
    criteria->addWidget(b_head_search);
    criteria->addStretch();
    geAddPage(pc_main, page, {criteria}, tv_heads, {b_details, b_waiting, b_new_closing, b_send},
              geText(1010636, "ELÁBÉ feladások lekérdezése"));

    connect(b_head_search, &QPushButton::clicked, this, &Tfrm_gk_elabe::SearchHeads);
    connect(b_details, &QPushButton::clicked, this, &Tfrm_gk_elabe::ShowHeadItems);
    // A double click does the same as the details button, and eventFilter adds the Enter key to
    // the two.
    connect(tv_heads, &QAbstractItemView::doubleClicked, this, &Tfrm_gk_elabe::ShowHeadItems);
    connect(b_waiting, &QPushButton::clicked, this, &Tfrm_gk_elabe::ShowWaitingItems);
    connect(b_new_closing, &QPushButton::clicked, this, [this] {
        // The right is asked before the switch to the closing tab, and StartClosing asks for it
        // once more before anything is written.
        if (Tdata_mod::Instance()->CheckRight(kClosingRight))
            pc_main->setCurrentIndex(3);
    });
    connect(b_send, &QPushButton::clicked, this, &Tfrm_gk_elabe::HandOver);
    // A changed date empties the list, so the rows on screen never belong to a period other than
    // the one in the fields.
    for (TZDateEdit *e : {de_head_from, de_head_to})
        connect(e, &TZDateEdit::OnChange, this, [this] { m_heads->Close(); });
    // Lets eventFilter see Enter and Insert before the grid handles them.
    tv_heads->installEventFilter(this);
}

void Tfrm_gk_elabe::buildItemsPage()
{
    auto *page = new QWidget(pc_main);
    l_booking_number = new QLabel(page);
    l_booking_number->setObjectName(QStringLiteral("l_booking_number"));
    b_items_print = DeskButton(page, "b_items_print", 1010642, "Nyomtatás");
    b_items_supplier = DeskButton(page, "b_items_supplier", 1012981, "Szállítói számla megtekintése");
    b_items_end = DeskButton(page, "b_items_end", 1012982, "Végszámla megtekintése");
    b_items_analytics = DeskButton(page, "b_items_analytics", 1010136, "Gépkocsi analitika");
    tv_items = geGrid(page, "tv_items", m_itemsSource.get(),
                      {{"own_order_number", 9730014, "Rendelésszám"},
                       {"vin_number", 9730015, "Alvázszám"},
                       {"purchase_invoice_number", 9730016, "Szállítói számla iktatási száma"},
                       {"purchase_amount", 9730017, "érték"},
                       {"end_invoice_number", 9730018, "Végszámla száma"},
                       {"end_invoice_create_date", 9730019, "Végszámla felírás dátuma"},
                       {"booking_date", 9730020, "Könyvelés dátuma"},
                       {"booking_number", 9730007, "Feladás bizonylatszám"},
                       {"memo", 9730012, "Megjegyzés"},
                       {"storno_id", 9730021, "Stornó tétel azonosító"},
                       {"original_id", 9730022, "Erdeti tétel azonosító"}},
                      {"purchase_amount"});
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(geText(9730023, "Bizonylatszám"), page));
    top->addWidget(l_booking_number);
    top->addStretch();
    geAddPage(pc_main, page, {top}, tv_items,
              {b_items_print, b_items_supplier, b_items_end, b_items_analytics},
              geText(1010637, "Feladott tételek"));

    connect(b_items_print, &QPushButton::clicked, this, [this] {
        // Keeps a second click from starting another print before this one has returned.
        b_items_print->setEnabled(false);
        const QString title =
            m_loadedHead < 1
                ? geText(9730024, "Feladásra váró ELÁBÉ tételek")
                : geText(9730025, "Zárás: ") +
                      (m_heads->Active() && !m_heads->IsEmpty()
                           ? m_heads->FieldByName(QStringLiteral("close_date"))->AsString().left(10)
                           : QString());
        ShowGridExportPrint(this, tv_items, geText(1011974, "Gépkocsi ELÁBÉ lista"), title, true, true,
                            QString(), QString(), 0);
        b_items_print->setEnabled(true);
    });
    connect(b_items_supplier, &QPushButton::clicked, this, [this] { openSupplierInvoice(m_items.get()); });
    connect(b_items_end, &QPushButton::clicked, this, [this] { openEndInvoice(m_items.get()); });
    // Shared by the button and the double click. An empty or closed list does nothing, as there
    // would be no current record to read the order number from.
    const auto analyse = [this] {
        if (m_items->Active() && !m_items->IsEmpty())
            analyseOrder(m_items->FieldByName(QStringLiteral("own_order_number"))->AsString());
    };
    connect(b_items_analytics, &QPushButton::clicked, this, analyse);
    connect(tv_items, &QAbstractItemView::doubleClicked, this, analyse);
}

void Tfrm_gk_elabe::buildAnalyticsPage()
{
    auto *page = new QWidget(pc_main);
    e_order_number = new QLineEdit(page);
    e_order_number->setObjectName(QStringLiteral("e_order_number"));
    e_order_number->setMaxLength(30);
    b_analytics = DeskButton(page, "b_analytics", 1010136, "Gépkocsi analitika");
    b_recalc = DeskButton(page, "b_recalc", 1013061, "Újra számol");
    b_revoke = DeskButton(page, "b_revoke", 1013006, "Visszavon");
    b_anal_supplier = DeskButton(page, "b_anal_supplier", 1012981, "Szállítói számla megtekintése");
    b_anal_end = DeskButton(page, "b_anal_end", 1012982, "Végszámla megtekintése");
    cb_prepared = new QCheckBox(geText(1013011, "Előkészített tételek is"), page);
    cb_prepared->setObjectName(QStringLiteral("cb_prepared"));
    e_brand = geReadOnly(page, "e_brand");
    e_model = geReadOnly(page, "e_model");
    e_model_year = geReadOnly(page, "e_model_year");
    e_equipment = geReadOnly(page, "e_equipment");
    e_design = geReadOnly(page, "e_design");
    e_motor_type = geReadOnly(page, "e_motor_type");
    e_vin = geReadOnly(page, "e_vin");
    e_motor_serial = geReadOnly(page, "e_motor_serial");
    e_net_price = geReadOnly(page, "e_net_price");
    e_posted = geReadOnly(page, "e_posted");
    for (QLineEdit *e : {e_net_price, e_posted})
        e->setAlignment(Qt::AlignRight);
    tv_anal = geGrid(page, "tv_anal", m_analSource.get(),
                     {{"status", 9730026, "Állapot"},
                      {"purchase_invoice_number", 9730016, "Szállítói számla iktatási száma"},
                      {"purchase_amount", 9730017, "érték"},
                      {"end_invoice_number", 9730018, "Végszámla száma"},
                      {"end_invoice_create_date", 9730019, "Végszámla felírás dátuma"},
                      {"booking_date", 9730020, "Könyvelés dátuma"},
                      {"booking_number", 9730007, "Feladás bizonylatszám"},
                      {"head_create_date", 9730009, "Elkészítve"},
                      {"memo", 9730012, "Megjegyzés"},
                      {"storno_id", 9730021, "Stornó tétel azonosító"},
                      {"original_id", 9730022, "Erdeti tétel azonosító"},
                      {"not_need_send_to_booking", 9730027, "Könyvelésre NEM kell feladnil"},
                      {"record_create_date", 9730028, "Rögzítve"},
                      {"create_user_name", 9730010, "Ügyintéző"},
                      {"record_create_terminal", 9730029, "Számítógép"}},
                     {"purchase_amount"});
    // Revoke works on all selected rows, so the user can pick several items at once.
    tv_anal->SetMultiSelect(true);

    auto *criteria = new QHBoxLayout;
    criteria->addWidget(DeskLabel(geText(1003010, "Rendelési szám"), e_order_number));
    criteria->addWidget(e_order_number);
    criteria->addWidget(b_analytics);
    criteria->addWidget(b_recalc);
    criteria->addWidget(cb_prepared);
    criteria->addStretch();
    auto *vehicle = new QGridLayout;
    const struct
    {
        QLineEdit *edit;
        int id;
        const char *caption;
    } fields[] = {{e_brand, 9730030, "Márka"},
                  {e_model, 9730031, "Model"},
                  {e_model_year, 9730032, "Model év"},
                  {e_equipment, 9730033, "Felszereltség"},
                  {e_design, 9730034, "Kivitel"},
                  {e_motor_type, 9730035, "Motortípus"},
                  {e_vin, 9730015, "Alvázszám"},
                  {e_motor_serial, 9730036, "Motorszám"},
                  {e_net_price, 1010140, "Ne. beszerzési ár"},
                  {e_posted, 1010141, "Elszámolt ELÁBÉ"}};
    int i = 0;
    // The ten fields fill two rows of five, each taking a label column and an edit column. The
    // eighth, with i = 7, lands in row 7 / 5 = 1 with its label in column (7 % 5) * 2 = 4 and its
    // edit in column 5.
    for (const auto &f : fields) {
        vehicle->addWidget(DeskLabel(geText(f.id, f.caption), f.edit), i / 5, (i % 5) * 2);
        vehicle->addWidget(f.edit, i / 5, (i % 5) * 2 + 1);
        ++i;
    }
    geAddPage(pc_main, page, {criteria, vehicle}, tv_anal, {b_revoke, b_anal_supplier, b_anal_end},
              geText(1010638, "ELÁBÉ analitika"));

    // Both buttons wait for data: RunAnalytics enables the first after a successful search,
    // updateRevoke the second according to the focused row.
    b_recalc->setEnabled(false);
    b_revoke->setEnabled(false);
    connect(b_analytics, &QPushButton::clicked, this, &Tfrm_gk_elabe::RunAnalytics);
    connect(e_order_number, &QLineEdit::returnPressed, this, &Tfrm_gk_elabe::RunAnalytics);
    // textEdited fires for typing but not for setText, so a number put in by analyseOrder leaves
    // the button alone. After typing, the new number has to be analysed before it can be
    // recalculated.
    connect(e_order_number, &QLineEdit::textEdited, this, [this] { b_recalc->setEnabled(false); });
    connect(b_recalc, &QPushButton::clicked, this, &Tfrm_gk_elabe::Recalculate);
    connect(b_revoke, &QPushButton::clicked, this, &Tfrm_gk_elabe::Revoke);
    connect(cb_prepared, &QCheckBox::toggled, this, [this] { applyPreparedFilter(); });
    // Moving to another row may change whether the item can be revoked, so the button follows the
    // focus.
    connect(tv_anal, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { updateRevoke(); });
    connect(b_anal_supplier, &QPushButton::clicked, this, [this] { openSupplierInvoice(m_anal.get()); });
    connect(b_anal_end, &QPushButton::clicked, this, [this] { openEndInvoice(m_anal.get()); });
}

void Tfrm_gk_elabe::buildClosingPage()
{
    auto *page = new QWidget(pc_main);
    de_last_close = geDate(page, "de_last_close");
    // Display only: readLastClosing fills it from the database, and the user chooses just the new
    // date.
    de_last_close->setEnabled(false);
    de_new_close = geDate(page, "de_new_close");
    e_memo = new QLineEdit(page);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    e_memo->setMaxLength(2000);
    b_start = DeskButton(page, "b_start", 1010149, "ELÁBÉ számítás indítása");
    l_wait =
        new QLabel(geText(1010148, "A zárás folyamata néhány percet is igénybe vehet. Kis türelmet!"), page);
    l_wait->setObjectName(QStringLiteral("l_wait"));
    // Shown by StartClosing for the length of its database call.
    l_wait->setVisible(false);
    cb_log_new = new QCheckBox(geText(1000352, "Napló"), page);
    cb_log_new->setObjectName(QStringLiteral("cb_log_new"));
    cb_log_used = new QCheckBox(geText(1000352, "Napló"), page);
    cb_log_used->setObjectName(QStringLiteral("cb_log_used"));
    b_new_add = DeskButton(page, "b_new_add", 1000354, "Felvitel");
    b_new_delete = DeskButton(page, "b_new_delete", 1000356, "Törlés");
    b_used_add = DeskButton(page, "b_used_add", 1000354, "Felvitel");
    b_used_delete = DeskButton(page, "b_used_delete", 1000356, "Törlés");
    b_used_modify = DeskButton(page, "b_used_modify", 1000046, "Módosít");
    // Builds one of the two code grids. They share all columns, but the VAT flag is shown for used
    // vehicles only, in line with AddCode, which passes that flag only for them.
    const auto codeGrid = [&](const char *name, TDataSource *source, bool used) {
        TZcxGridDBTableView *view = geGrid(page, name, source,
                                           {{"k_jogc_id", 1000404, "Azonosító"},
                                            {"booking_code", 9730037, "Jogcím kód"},
                                            {"k_jogc_megnevezes", 9730038, "Megnevezés"},
                                            {"vat_difference", 1001445, "Áfa"},
                                            {"record_create_date", 9730028, "Rögzítve"},
                                            {"create_user_name", 9730039, "Rögzítette"},
                                            {"create_terminal", 9730029, "Számítógép"},
                                            {"record_delete_date", 9730040, "Törölve"},
                                            {"delete_user_name", 9730041, "Törölte"},
                                            {"delete_terminal", 9730042, "Törlés számítógépe"}});
        view->ColumnByFieldName(QStringLiteral("vat_difference"))->SetVisible(used);
        for (const char *f : kAuditFields)
            view->ColumnByFieldName(QLatin1String(f))->SetVisible(false);
        // Makes Insert and Delete work in the code lists through eventFilter.
        view->installEventFilter(this);
        return view;
    };
    tv_codes_new = codeGrid("tv_codes_new", m_codesNewSource.get(), false);
    tv_codes_used = codeGrid("tv_codes_used", m_codesUsedSource.get(), true);

    auto *closing = new QGridLayout;
    closing->addWidget(DeskLabel(geText(1010146, "Utolsó zárás"), de_last_close), 0, 0);
    closing->addWidget(de_last_close, 0, 1);
    closing->addWidget(DeskLabel(geText(1010147, "Új zárás időpontja"), de_new_close), 1, 0);
    closing->addWidget(de_new_close, 1, 1);
    closing->addWidget(DeskLabel(geText(9730012, "Megjegyzés"), e_memo), 2, 0);
    closing->addWidget(e_memo, 2, 1, 1, 3);
    closing->addWidget(b_start, 3, 1);
    closing->addWidget(l_wait, 3, 2, 1, 2);
    closing->setColumnStretch(3, 1);
    // Arranges a caption with its history check box, the grid and a row of buttons. The layout it
    // returns has no parent until the caller adds it to codes.
    const auto codesBox = [&](int id, const char *caption, QCheckBox *log, TZcxGridDBTableView *view,
                              QList<QPushButton *> buttons) {
        auto *box = new QVBoxLayout;
        auto *head = new QHBoxLayout;
        head->addWidget(new QLabel(geText(id, caption), page));
        head->addStretch();
        head->addWidget(log);
        box->addLayout(head);
        box->addWidget(geGridWidget(view), 1);
        auto *row = new QHBoxLayout;
        for (QPushButton *b : buttons)
            row->addWidget(b);
        row->addStretch();
        box->addLayout(row);
        return box;
    };
    auto *codes = new QHBoxLayout;
    codes->addLayout(codesBox(1010150, "Új gépkocsi beszerzési ár jogcímek", cb_log_new, tv_codes_new,
                              {b_new_add, b_new_delete}));
    codes->addLayout(codesBox(1010151, "Használt gépkocsi beszerzési ár jogcímek", cb_log_used, tv_codes_used,
                              {b_used_add, b_used_delete, b_used_modify}));
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(closing);
    layout->addLayout(codes, 1);
    pc_main->addTab(page, geText(1010639, "Új ELÁBÉ zárás"));

    connect(b_start, &QPushButton::clicked, this, &Tfrm_gk_elabe::StartClosing);
    // Toggling changes the history value, and LoadCodes compares that with the value of the last
    // load. The list is therefore read again even though force is false.
    connect(cb_log_new, &QCheckBox::toggled, this, [this] { LoadCodes(false, false); });
    connect(cb_log_used, &QCheckBox::toggled, this, [this] { LoadCodes(true, false); });
    connect(b_new_add, &QPushButton::clicked, this, [this] { AddCode(false); });
    connect(b_used_add, &QPushButton::clicked, this, [this] { AddCode(true); });
    connect(b_new_delete, &QPushButton::clicked, this, [this] { DeleteCode(false); });
    connect(b_used_delete, &QPushButton::clicked, this, [this] { DeleteCode(true); });
    connect(b_used_modify, &QPushButton::clicked, this, &Tfrm_gk_elabe::ModifyUsedCode);
}

void Tfrm_gk_elabe::buildSalesPage()
{
    auto *page = new QWidget(pc_main);
    de_sales_from = geDate(page, "de_sales_from");
    de_sales_to = geDate(page, "de_sales_to");
    rb_new = new QRadioButton(geText(1008289, "Új gépkocsik"), page);
    rb_new->setObjectName(QStringLiteral("rb_new"));
    // The two radio buttons share a parent, so Qt keeps exactly one of them checked. That is why
    // watching rb_new alone is enough to notice a switch in either direction.
    rb_new->setChecked(true);
    rb_used = new QRadioButton(geText(1008290, "Használt gépkocsik"), page);
    rb_used->setObjectName(QStringLiteral("rb_used"));
    cb_full_net = new QCheckBox(geText(1011971, "Gépkocsi végszámla teljes nettó összege"), page);
    cb_full_net->setObjectName(QStringLiteral("cb_full_net"));
    cb_full_net->setChecked(true);
    dbc_direction = new TZDBCheckComboBox(page);
    dbc_direction->setObjectName(QStringLiteral("dbc_direction"));
    dbc_direction->SetExclusiveSelect(false);
    b_sales_search = DeskButton(page, "b_sales_search", 1008309, "Keresés");
    b_sales_analytics = DeskButton(page, "b_sales_analytics", 1010136, "Gépkocsi analitika");
    b_sales_print = DeskButton(page, "b_sales_print", 1010642, "Nyomtatás");
    tv_sales = geGrid(page, "tv_sales", m_salesSource.get(),
                      {{"own_order_number", 1010675, "Rendelésszám"},
                       {"pszam", 1010676, "Végszámla száma"},
                       {"pdate", 1010677, "Teljesítés"},
                       {"vnetto", 1010678, "Értékesítve"},
                       {"elabe", 1006202, "Feladott ELÁBÉ"},
                       {"elabeo", 1006203, "Feladott ELÁBÉ"},
                       {"vin", 1010680, "Alvázszám"},
                       {"lic", 2200120, "Rendszám"},
                       {"brand", 1000692, "Gyártmány"},
                       {"model", 1000696, "Modell"}},
                      {"vnetto", "elabe"});
    // elabeo is formatted like the other amounts but is left out of the list given to geGrid, so
    // it gets no footer sum.
    tv_sales->ColumnByFieldName(QStringLiteral("elabeo"))->DisplayFormat = kAmountFormat;
    auto *criteria = new QGridLayout;
    criteria->addWidget(de_sales_from, 0, 0);
    criteria->addWidget(de_sales_to, 0, 1);
    criteria->addWidget(
        DeskDateIntervalButton(page, de_sales_from, de_sales_to, 2, geText(2204418, "Időszak")), 0, 2);
    criteria->addWidget(rb_new, 0, 3);
    criteria->addWidget(rb_used, 0, 4);
    criteria->addWidget(cb_full_net, 1, 0, 1, 3);
    criteria->addWidget(DeskLabel(geText(1011981, "Értékesítés iránya"), dbc_direction), 1, 3);
    criteria->addWidget(dbc_direction, 1, 4);
    criteria->addWidget(b_sales_search, 1, 5);
    criteria->setColumnStretch(6, 1);
    geAddPage(pc_main, page, {criteria}, tv_sales, {b_sales_analytics, b_sales_print},
              geText(1010673, "Értékesített gépkocsik"));

    connect(b_sales_search, &QPushButton::clicked, this, &Tfrm_gk_elabe::SearchSales);
    for (TZDateEdit *e : {de_sales_from, de_sales_to})
        connect(e, &TZDateEdit::OnChange, this, [this] { m_sales->Close(); });
    // The kind of vehicle and the net option are part of the SQL, not a filter on the grid. A
    // change closes the list, and the user has to search again.
    connect(rb_new, &QRadioButton::toggled, this, [this] { m_sales->Close(); });
    connect(cb_full_net, &QCheckBox::toggled, this, [this] { m_sales->Close(); });
    const auto analyse = [this] {
        if (m_sales->Active() && !m_sales->IsEmpty())
            analyseOrder(m_sales->FieldByName(QStringLiteral("own_order_number"))->AsString());
    };
    connect(b_sales_analytics, &QPushButton::clicked, this, analyse);
    connect(tv_sales, &QAbstractItemView::doubleClicked, this, analyse);
    connect(b_sales_print, &QPushButton::clicked, this, [this] {
        QString title = geText(1011972, "Értékesített gépkocsik ELÁBÉ listája");
        // The suffix follows the check box as it stands now. This matches the printed rows,
        // because toggling the box closes the list.
        if (cb_full_net->isChecked())
            title += u' ' + geText(1011973, "(a végszámla teljes nettó összegével)");
        ShowGridExportPrint(this, tv_sales, title, periodText(de_sales_from, de_sales_to), true, true,
                            QString(), QString(), 0);
    });
}

void Tfrm_gk_elabe::buildMarginPage()
{
    auto *page = new QWidget(pc_main);
    de_margin_from = geDate(page, "de_margin_from");
    de_margin_to = geDate(page, "de_margin_to");
    cb_storno = new QCheckBox(geText(1011596, "Storno bizonylatok látszanak"), page);
    cb_storno->setObjectName(QStringLiteral("cb_storno"));
    b_margin_search = DeskButton(page, "b_margin_search", 1008309, "Keresés");
    b_margin_print = DeskButton(page, "b_margin_print", 1010642, "Nyomtatás");
    tv_margin = geGrid(page, "tv_margin", m_marginSource.get(),
                       {{"idate", 9730043, "Eladás dátuma"},
                        {"filing_prefix", 9730044, "Eladási számla szám"},
                        {"netto", 9730045, "Eladási ár"},
                        {"bdate", 9730046, "Beszerzés dátuma"},
                        {"szamla", 9730047, "Beszerzési számla"},
                        {"bbeszar", 9730048, "Beszerzési ár"},
                        {"arres", 9730049, "Árrés"},
                        {"afa", 1001445, "Áfa"},
                        {"cartype_desc", 9730050, "Típus"},
                        {"alvazszam", 1010680, "Alvázszám"},
                        {"lic_plate_num", 2200120, "Rendszám"},
                        {"own_order_number", 9730051, "Rendelésiszám"},
                        {"elado_nev", 1008779, "Eladó"},
                        {"vevonev", 1008777, "Vevő"}},
                       {"netto", "bbeszar", "arres", "afa"});
    // Sets the sale date as the column for the grid's incremental search.
    tv_margin->IncSearchItem = tv_margin->ColumnByFieldName(QStringLiteral("idate"));
    auto *criteria = new QHBoxLayout;
    criteria->addWidget(de_margin_from);
    criteria->addWidget(de_margin_to);
    criteria->addWidget(
        DeskDateIntervalButton(page, de_margin_from, de_margin_to, 2, geText(2204418, "Időszak")));
    criteria->addWidget(cb_storno);
    criteria->addWidget(b_margin_search);
    criteria->addStretch();
    geAddPage(pc_main, page, {criteria}, tv_margin, {b_margin_print},
              geText(1011590, "Különbözeti adóval ért. hgk"));

    connect(b_margin_search, &QPushButton::clicked, this, &Tfrm_gk_elabe::SearchMargin);
    for (TZDateEdit *e : {de_margin_from, de_margin_to})
        connect(e, &TZDateEdit::OnChange, this, [this] { m_margin->Close(); });
    // A list with rows is read again at once with the new setting. If nothing is listed, the
    // choice simply waits for the next search.
    connect(cb_storno, &QCheckBox::toggled, this, [this] {
        if (m_margin->Active() && !m_margin->IsEmpty())
            SearchMargin();
    });
    connect(b_margin_print, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, tv_margin, geText(1011590, "Különbözeti adóval ért. hgk"),
                            periodText(de_margin_from, de_margin_to), true, true, QString(), QString(), 0);
    });
}

QString Tfrm_gk_elabe::periodText(TZDateEdit *from, TZDateEdit *to) const
{
    // Uses the text of the editors as shown, so the printed period looks the same as on the
    // screen.
    return from->text() + QStringLiteral(" - ") + to->text();
}

void Tfrm_gk_elabe::pageChanged(int index)
{
    // Runs on tab changes that are not blocked by a QSignalBlocker, that is, mostly when the user
    // clicks a tab. A load begun here may call setCurrentIndex for the tab already shown, which
    // emits no further signal, so it does not loop.
    try {
        // Coming to the items tab by hand shows the items of the current closing, even if the
        // waiting items were listed before. Without a current closing the list stays as it is.
        if (index == 1 && m_heads->Active() && !m_heads->IsEmpty())
            ShowHeadItems();
        else if (index == 2) {
            m_vehicle->Close();
            // The tab always analyses the list's current item, whatever number was typed before.
            if (m_items->Active() && !m_items->IsEmpty())
                analyseOrder(m_items->FieldByName(QStringLiteral("own_order_number"))->AsString());
        } else if (index == 3) {
            // The code lists are first read when their tab is opened. Later visits cost nothing,
            // because LoadCodes skips a list that is already open with the same history setting.
            LoadCodes(false, false);
            LoadCodes(true, false);
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void Tfrm_gk_elabe::readLastClosing(const QString &sql)
{
    // Stays invalid if the query fails or finds no closing, and both cases then take the path
    // without a last date.
    QDate last;
    try {
        // value(0) gives an empty map when there is no row, so the lookups below yield empty
        // values instead of failing.
        const QVariantMap row = qiro::masterdata::RegisterQueryRows(sql).value(0);
        last = row.value(QStringLiteral("CLOSE_DATE")).toDateTime().date();
        // The date may arrive as text Qt does not convert to a date-time. Its first ten characters
        // are then read as year-month-day, which drops any time after them.
        if (!last.isValid())
            last =
                QDate::fromString(row.value(QStringLiteral("CLOSE_DATE")).toString().left(10), Qt::ISODate);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    de_last_close->SetDate(last.isValid() ? qiro::ToDateTime(last) : NoDate);
    // Proposes the day after the last closing: one on the last day of a month gives the first of
    // the next. With no earlier closing the proposal is yesterday.
    const QDate next = last.isValid() ? last.addDays(1) : qiro::ClockNow().date().addDays(-1);
    de_new_close->SetDate(qiro::ToDateTime(next));
}

void Tfrm_gk_elabe::SearchHeads()
{
    try {
        // The statement is set anew on each search and the two days are bound as parameters. If
        // opening fails, the error is shown and the window can still be used.
        m_heads->SetSql({QLatin1String(kHeads)});
        geReopen(m_heads.get(), {{QStringLiteral("pdat_tol"), geDay(de_head_from)},
                                 {QStringLiteral("pdat_ig"), geDay(de_head_to)}});
        tv_heads->ApplyArrangement();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void Tfrm_gk_elabe::loadItems(int head, const QString &caption)
{
    // Loads the items of closing head, or with head 0 the items waiting for one, and then brings
    // their tab to the front. The caption is set first because it applies to both ways out of the
    // method, the shortcut and the full load.
    l_booking_number->setText(caption);
    // The same closing is not read twice. Active is part of the test because a failed reopening
    // leaves the old m_loadedHead in place with a closed query. Head 0 never takes this way, so
    // the waiting items are read afresh each time.
    if (head > 0 && m_itemsLoaded && head == m_loadedHead && m_items->Active()) {
        // This switch is not blocked, so pageChanged calls ShowHeadItems and comes back here with
        // the same head. The tab is then already current and the chain ends.
        pc_main->setCurrentIndex(1);
        return;
    }
    const QString columns = QLatin1String(kItemColumns);
    // Both forms of the list, one of them empty by its head parameter: a closing's items to
    // be booked, or the items of sold vehicles no closing holds.
    const QString sql =
        QStringLiteral("select ") + columns +
        QStringLiteral(
            ", prefix_str(h.booking_prefix, h.booking_year, h.booking_serial) booking_number, "
            "h.create_date head_create_date from vhc_purchase_items t join gk_elabe_head h on "
            "h.head_id = t.vhc_purchase_head_id left join inv_item ii on ii.invitem_id = "
            "t.purchase_invitem_id where nvl(:phead, 0) > 0 and t.vhc_purchase_head_id = :phead and "
            "t.not_need_send_to_booking is null union all select ") +
        columns +
        QStringLiteral(
            ", null booking_number, null head_create_date from vhc_purchase_items t left join inv_item "
            "ii on ii.invitem_id = t.purchase_invitem_id where nvl(:phead, 0) = 0 and "
            "t.vhc_purchase_head_id is null and t.end_invoice_id is not null");
    try {
        m_items->SetSql({sql});
        // No closing is bound as the number 0, on which both halves of the union decide.
        geReopen(m_items.get(), {{QStringLiteral("phead"), head > 0 ? QVariant(head) : QVariant(0)}});
        FormatGridColumns(tv_items, 2);
        tv_items->ApplyArrangement();
        // Recorded only after a successful open, because the shortcut above and the print title
        // both rely on it.
        m_loadedHead = head;
        m_itemsLoaded = true;
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    if (pc_main->currentIndex() != 1) {
        // Without the block pageChanged would call ShowHeadItems for the current closing and
        // replace the waiting items just loaded.
        const QSignalBlocker block(pc_main);
        pc_main->setCurrentIndex(1);
    }
}

void Tfrm_gk_elabe::ShowHeadItems()
{
    if (!m_heads->Active() || m_heads->IsEmpty())
        return;
    // The head id and the caption come from the same current record, so the label over the list
    // names the closing whose items are shown.
    loadItems(m_heads->FieldByName(QStringLiteral("head_id"))->AsInteger(),
              m_heads->FieldByName(QStringLiteral("booking_number"))->AsString());
}

void Tfrm_gk_elabe::ShowWaitingItems()
{
    m_itemsLoaded = false;
    // The button's caption stands in for the booking number, which these items do not have yet.
    loadItems(0, b_waiting->text());
}

void Tfrm_gk_elabe::openSupplierInvoice(TZRpcClientDBQuery *query)
{
    if (!query->Active() || query->IsEmpty())
        return;
    // The id comes from a left join on inv_item and can be missing; 0 is taken as no invoice and
    // nothing opens. The query is passed in because the items and the analysis tab both use this
    // method and both select the column.
    const int id = query->FieldByName(QStringLiteral("purchase_invoice_id"))->AsInteger();
    if (id == 0)
        return;
    TSupplierInvoiceRequest request;
    request.owner = this;
    request.invoiceId = id;
    request.viewOnly = true;
    request.allowEdit = false;
    TPartsServices::OpenSupplierInvoice(request);
}

void Tfrm_gk_elabe::openEndInvoice(TZRpcClientDBQuery *query)
{
    if (!query->Active() || query->IsEmpty())
        return;
    // An item that is only prepared has no end invoice, in which case the button does nothing. The
    // invoice opens with editing turned off.
    const int id = query->FieldByName(QStringLiteral("end_invoice_id"))->AsInteger();
    if (id == 0)
        return;
    TSellFormArgs args;
    args.owner = this;
    args.invoiceId = id;
    args.edit = false;
    ShowSellForm(args);
}

void Tfrm_gk_elabe::analyseOrder(const QString &orderNumber)
{
    // Common way into the analysis tab from the items and sales lists. The number goes into the
    // edit first, since RunAnalytics reads it from there.
    e_order_number->setText(orderNumber);
    {
        // Unblocked, the switch would make pageChanged analyse the current row of the items list
        // and overwrite an order number that came from the sales list.
        const QSignalBlocker block(pc_main);
        pc_main->setCurrentIndex(2);
    }
    RunAnalytics();
}

void Tfrm_gk_elabe::openAnalyticsQuery(const QString &condition,
                                       const QList<QPair<QString, QVariant>> &params)
{
    // The condition becomes part of the SQL text, so callers pass fixed text and hand over typed
    // values in params. The status texts are added here for every caller.
    m_anal->SetSql({QLatin1String(kAnalytics) + condition});
    geReopen(m_anal.get(), geStatusParams() + params);
}

void Tfrm_gk_elabe::RunAnalytics()
{
    const QString number = e_order_number->text().trimmed();
    if (number.isEmpty())
        return;
    // Both queries are closed before the search, so that after a failure no rows or vehicle data
    // of the previous order remain.
    m_vehicle->Close();
    m_anal->Close();
    try {
        // The number is first tried exactly as typed, apart from blanks at the ends. The looser
        // search below runs only if this finds nothing.
        openAnalyticsQuery(QStringLiteral("t.own_order_number = :porder"),
                           {{QStringLiteral("porder"), number}});
        if (m_anal->IsEmpty()) {
            // The number may be written otherwise than stored (a serial without its zeros):
            // its prefix, year and serial find it.
            QString site, prefix;
            int year = 0, serial = 0;
            Tdata_mod *dm = Tdata_mod::Instance();
            // A number that cannot be split closes the query, and the totals are then not summed.
            // One that splits but has no prefix or a zero serial leaves the empty result open.
            if (!dm->SplitVoucherNumberSite(number, site, prefix, year, serial, true))
                m_anal->Close();
            else if (!prefix.isEmpty() && serial != 0) {
                // Before the session has settled its current year the calendar's is meant.
                if (year == 0)
                    year = qiro::ClockNow().date().year();
                // Serial and year are compared as parts of the stored number, and the prefix as
                // its beginning. A serial of 15 with the prefix AB binds :pser = 15 and :pprefix =
                // AB%.
                openAnalyticsQuery(QStringLiteral("str_vnum_prefix(t.own_order_number, 'SER') = :pser and "
                                                  "str_vnum_prefix(t.own_order_number, 'YEAR') = :pyear and "
                                                  "t.own_order_number like :pprefix"),
                                   {{QStringLiteral("pser"), serial},
                                    {QStringLiteral("pyear"), year},
                                    {QStringLiteral("pprefix"), prefix + u'%'}});
            }
        }
        // Reached even when no item was found, so an order without items can still be
        // recalculated. An exception above skips it.
        b_recalc->setEnabled(true);
        // kVehicle has one half for new and one for used vehicles, chosen by the order's
        // new_used_flag, and both halves read the same :porder_no.
        m_vehicle->SetSql({QLatin1String(kVehicle)});
        geReopen(m_vehicle.get(), {{QStringLiteral("porder_no"), number}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    // Runs after errors too: with a closed query it empties the vehicle fields instead of leaving
    // those of the last order.
    showVehicleData();
    qiro::Decimal net, posted;
    if (m_anal->Active()) {
        const TField *amount = m_anal->FieldByName(QStringLiteral("purchase_amount"));
        const TField *booking = m_anal->FieldByName(QStringLiteral("booking_number"));
        // Sums all records of the query by position, without moving the current record and
        // including rows that the prepared filter hides. An item counts as posted once it has a
        // booking number: 100 with a number and 40 without give a net price of 140 and 100 posted.
        for (int i = 0; i < m_anal->RecordCount(); ++i) {
            const qiro::Decimal value = qiro::Decimal::FromVariant(m_anal->ValueAt(i, amount));
            net = net + value;
            if (!m_anal->ValueAt(i, booking).toString().isEmpty())
                posted = posted + value;
        }
        FormatGridColumns(tv_anal, 2);
    }
    e_net_price->setText(FormatNumberText(kAmountFormat, net.ToDouble()));
    e_posted->setText(FormatNumberText(kAmountFormat, posted.ToDouble()));
    // Comes last because it arranges the new rows and then, through updateRevoke, sets the revoke
    // button for the row in focus.
    applyPreparedFilter();
}

void Tfrm_gk_elabe::showVehicleData()
{
    // With no vehicle found, value() returns an empty string for every field, so the edits are
    // cleared by the same lines that fill them.
    const bool any = m_vehicle->Active() && !m_vehicle->IsEmpty();
    const auto value = [&](const char *field) {
        return any ? m_vehicle->FieldByName(QLatin1String(field))->AsString() : QString();
    };
    // The query can return more than one row, and the first one is shown.
    if (any)
        m_vehicle->First();
    e_brand->setText(value("brand"));
    e_model->setText(value("model"));
    e_model_year->setText(value("model_year"));
    e_equipment->setText(value("felszereltseg"));
    e_design->setText(value("kivitel"));
    e_motor_type->setText(value("motor_type"));
    e_vin->setText(value("vin_number"));
    e_motor_serial->setText(value("motor_serial"));
}

void Tfrm_gk_elabe::applyPreparedFilter()
{
    std::vector<qiro::grid::FilterCondition> conditions;
    // Prepared items are those without an end invoice, the same test as in the status of
    // kAnalytics. The filter acts on the view and leaves the query's records untouched. With no
    // condition set, all rows are shown.
    if (m_anal->Active() && !cb_prepared->isChecked())
        conditions.push_back({QStringLiteral("end_invoice_id"), qiro::grid::FilterCondition::NotBlank, {}});
    tv_anal->SetFilterConditions(conditions);
    tv_anal->ApplyArrangement();
    updateRevoke();
}

void Tfrm_gk_elabe::updateRevoke()
{
    // A grid row is not a record number: sorting and filtering change the order, so RowPosition
    // translates it. No focused row, or a row without a record, gives -1 and disables the button.
    const int row = tv_anal->FocusedRowIndex();
    const int position = row >= 0 ? tv_anal->RowPosition(row) : -1;
    b_revoke->setEnabled(
        m_anal->Active() && position >= 0 &&
        m_anal->ValueAt(position, m_anal->FieldByName(QStringLiteral("storno_id"))).toString().isEmpty());
}

void Tfrm_gk_elabe::Revoke()
{
    // Checks the state afresh before acting rather than relying on the last focus change.
    updateRevoke();
    if (!b_revoke->isEnabled())
        return;
    // The selected rows are revoked, or the focused one if nothing is selected.
    QList<int> rows = tv_anal->SelectedRows();
    if (rows.isEmpty())
        rows << tv_anal->FocusedRowIndex();
    // The ids are collected before the dialog opens, so the list of items is settled when the user
    // confirms. Rows that stand for no record are left out.
    QList<int> ids;
    const TField *id = m_anal->FieldByName(QStringLiteral("id"));
    for (int row : std::as_const(rows))
        if (const int position = tv_anal->RowPosition(row); position >= 0)
            ids << m_anal->ValueAt(position, id).toInt();
    QString memo;
    if (!AskItemsStornoMemo(this, memo))
        return;
    try {
        // One memo goes to all items, with one procedure call each. The first failing call ends
        // the loop, so the items after it are not sent.
        for (int item : std::as_const(ids))
            qiro::masterdata::RunRegisterProc(
                QStringLiteral("storno_sended_vhc_p_item"),
                {{QStringLiteral("pid"), item}, {QStringLiteral("pmemo"), memo}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    // Reads the items again after a failure as well, because some may have been revoked before it.
    RunAnalytics();
}

void Tfrm_gk_elabe::Recalculate()
{
    // Works on the number as it stands in the edit. The button is enabled only after a search, and
    // typing disables it again.
    const QString number = e_order_number->text().trimmed();
    if (number.isEmpty())
        return;
    try {
        qiro::masterdata::RunRegisterProc(QStringLiteral("recalculate_vhc_purchase_items"),
                                          {{QStringLiteral("porder_number"), number}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        // After a failure the old analysis stays on screen; only a successful recalculation is
        // followed by a new search.
        return;
    }
    RunAnalytics();
}

void Tfrm_gk_elabe::StartClosing()
{
    if (!Tdata_mod::Instance()->CheckRight(kClosingRight))
        return;
    l_wait->setVisible(true);
    // The call below blocks the event loop, so the notice is painted at once; otherwise it would
    // appear only after the work is done.
    l_wait->repaint();
    int head = 0;
    try {
        // The procedure returns the id of the closing it wrote. A missing or non-numeric result
        // also becomes 0 and is treated as no closing written.
        head = qiro::masterdata::RunRegisterProc(QStringLiteral("write_vhc_purchase_voucher"),
                                                 {{QStringLiteral("pmegjegyzes"), e_memo->text()},
                                                  {QStringLiteral("plast_date"), geDay(de_new_close)}},
                                                 {QStringLiteral("Result")})
                   .value(QStringLiteral("Result"))
                   .toInt();
    } catch (const std::exception &e) {
        // The notice has to go before the error message opens, since that message waits for the
        // user.
        l_wait->setVisible(false);
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    l_wait->setVisible(false);
    if (head == 0) {
        AppMessageDlg(GetLangText(1011588, QString()), mtWarning, mbOK);
        return;
    }
    // Reads back the date of the closing just written and moves the proposed date to the day after
    // it, ready for the next closing.
    readLastClosing(QStringLiteral("Select close_date from gk_elabe_head where head_id = ") +
                    QString::number(head));
    AppMessageDlg(GetLangText(1011589, QString()), mtInformation, mbOK);
}

void Tfrm_gk_elabe::HandOver()
{
    // The right is asked first, so a user without it is turned away even when the list is empty.
    if (!Tdata_mod::Instance()->CheckRight(kClosingRight) || !m_heads->Active() || m_heads->IsEmpty())
        return;
    // The hand-over reports nothing, neither its success nor its failure.
    try {
        qiro::masterdata::RunRegisterProc(
            QStringLiteral("SYNC_GKELABE_KONYV"),
            {{QStringLiteral("pID"), m_heads->FieldByName(QStringLiteral("head_id"))->AsString()}});
    } catch (const std::exception &) {
    }
}

void Tfrm_gk_elabe::LoadCodes(bool used, bool force)
{
    TZRpcClientDBQuery *query = used ? m_codesUsed.get() : m_codesNew.get();
    TZcxGridDBTableView *view = used ? tv_codes_used : tv_codes_new;
    // The value serves three purposes: bound to :history, compared with the last load, and used to
    // show or hide the audit columns.
    const QString history = (used ? cb_log_used : cb_log_new)->isChecked() ? QStringLiteral("y") : QString();
    // Done before the shortcut below, so the columns match the check box even when the list is not
    // read again.
    for (const char *f : kAuditFields)
        view->ColumnByFieldName(QLatin1String(f))->SetVisible(!history.isEmpty());
    // A bool indexes m_codesHistory, 0 for new and 1 for used vehicles, so each list remembers its
    // own setting. force skips this test after a change in the database, when the setting is the
    // same but the rows are not.
    if (!force && query->Active() && m_codesHistory[used] == history)
        return;
    try {
        query->SetSql({QLatin1String(kCodes)});
        // The type separates the two lists held in one table: U for used and N for new vehicles.
        // AddCode writes the same letters.
        geReopen(query, {{QStringLiteral("ptype"), used ? QStringLiteral("U") : QStringLiteral("N")},
                         {QStringLiteral("history"), history},
                         {QStringLiteral("langid"), geLanguageNumber()}});
        // Stored after a successful open, so a failed load is not taken for a valid list next
        // time.
        m_codesHistory[used] = history;
        view->ApplyArrangement();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void Tfrm_gk_elabe::AddCode(bool used)
{
    if (!Tdata_mod::Instance()->CheckRight(kClosingRight))
        return;
    QString code, name;
    int incSearch = 0, bookId = 0;
    // Cancelling the choice, or a choice without a book id, changes nothing.
    if (!ChooseJogcim(this, code, name, 1, QStringLiteral("0"), 1, nullptr, incSearch, bookId) || bookId == 0)
        return;
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("pbook_id"), bookId},
        {QStringLiteral("pgk_jogc_type"), used ? QStringLiteral("U") : QStringLiteral("N")}};
    // New codes for used vehicles start with the VAT flag on, and ModifyUsedCode can change it
    // later. For new vehicles the parameter is not passed at all.
    if (used)
        params.append({QStringLiteral("pvat_difference"), QStringLiteral("Y")});
    try {
        qiro::masterdata::RunRegisterProc(QStringLiteral("insert_gk_elabe_jogcimek"), params);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    // The reload is forced because the history setting has not changed and LoadCodes would
    // otherwise keep the old rows.
    LoadCodes(used, true);
}

void Tfrm_gk_elabe::DeleteCode(bool used)
{
    if (!Tdata_mod::Instance()->CheckRight(kClosingRight))
        return;
    TZRpcClientDBQuery *query = used ? m_codesUsed.get() : m_codesNew.get();
    if (!query->Active() || query->IsEmpty())
        return;
    try {
        // Deletes by the id of the link row, not by the book id. The kCodes statement treats rows
        // with a delete date as deleted and still lists them when the history is switched on.
        qiro::masterdata::RunRegisterProc(
            QStringLiteral("delete_gk_elabe_jogcimek"),
            {{QStringLiteral("pid"), query->FieldByName(QStringLiteral("id"))->AsInteger()}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    LoadCodes(used, true);
}

void Tfrm_gk_elabe::ModifyUsedCode()
{
    if (!m_codesUsed->Active() || m_codesUsed->IsEmpty())
        return;
    // The values are read from the current record and passed as copies, since the reload
    // afterwards closes the query they came from.
    const auto field = [this](const char *name) { return m_codesUsed->FieldByName(QLatin1String(name)); };
    EditElabeVatDifference(this, field("id")->AsInteger(), field("k_jogc_id")->AsString(),
                           field("k_jogc_megnevezes")->AsString(), field("vat_difference")->AsString());
    // The dialog does not say whether it saved, so the list is read again after a cancel too.
    LoadCodes(true, true);
}

void Tfrm_gk_elabe::SearchSales()
{
    TSoldVehicleCriteria criteria;
    criteria.usedVehicles = rb_used->isChecked();
    criteria.fullNet = cb_full_net->isChecked();
    // Turns the ticked directions into a condition beginning with " and ", which becomes part of
    // the criteria the statement is built from. A sale without an export type counts as type 1
    // through the nvl.
    AppendCheckComboFilter(qiro::CheckComboOf(dbc_direction), QStringLiteral(" and "),
                           QStringLiteral("nvl(f.export_type,1)"), criteria.directionCondition, false, false);
    try {
        m_sales->SetSql({SoldVehicleCostSql(criteria)});
        // The dates are bound as parameters, while the vehicle kind, the net option and the
        // directions are already in the SQL text.
        geReopen(m_sales.get(), {{QStringLiteral("pdate1"), geDay(de_sales_from)},
                                 {QStringLiteral("pdate2"), geDay(de_sales_to)}});
        FormatGridColumns(tv_sales, 2);
        tv_sales->ApplyArrangement();
        tv_sales->setFocus();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void Tfrm_gk_elabe::SearchMargin()
{
    try {
        // Whether storno documents appear is decided when the statement is built, so the check box
        // has to trigger a new search to take effect.
        m_margin->SetSql({MarginSchemeSalesSql(cb_storno->isChecked())});
        geReopen(m_margin.get(), {{QStringLiteral("dfrom"), geDay(de_margin_from)},
                                  {QStringLiteral("dto"), geDay(de_margin_to)}});
        FormatGridColumns(tv_margin, 2);
        tv_margin->ApplyArrangement();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

bool Tfrm_gk_elabe::eventFilter(QObject *watched, QEvent *event)
{
    // Handles keys for the three grids that installed this filter. Returning true swallows the key
    // so the grid does not act on it too; anything else goes on to the base class.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == tv_heads && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            ShowHeadItems();
            return true;
        }
        if (watched == tv_heads && key == Qt::Key_Insert) {
            // Clicking the button in code takes the same path as the mouse, including the check of
            // the right.
            b_new_closing->click();
            return true;
        }
        // Tries both code grids in turn, and used then tells AddCode or DeleteCode which list to
        // change.
        for (bool used : {false, true}) {
            if (watched != (used ? tv_codes_used : tv_codes_new))
                continue;
            if (key == Qt::Key_Insert) {
                AddCode(used);
                return true;
            }
            if (key == Qt::Key_Delete) {
                DeleteCode(used);
                return true;
            }
        }
    }
    return TZForm::eventFilter(watched, event);
}

void Tfrm_gk_elabe::done(int result)
{
    // Accepting and rejecting a QDialog both end here, so the settings are saved however the
    // window is closed.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        try {
            dm->WriteUserProfileValue(
                kProfileSection, kProfileKey, dm->LoggedUserData().id, 0, 0, QVariant(), QVariant(),
                cb_prepared->isChecked() ? QStringLiteral("FALSE") : QStringLiteral("TRUE"),
                QStringLiteral("S"));
        } catch (const std::exception &) {
            // Losing the setting must not keep the window open.
        }
    }
    SaveGridLayout(QStringLiteral("GK_ELABE_HEAD"), tv_heads);
    SaveGridLayout(QStringLiteral("GK_ELABE_ITEMS"), tv_items);
    SaveGridLayout(QStringLiteral("GK_ELABE_ANAL"), tv_anal);
    SaveGridLayout(QStringLiteral("GK_ELABE_SALES"), tv_sales);
    // The base call ends the dialog, so the saving comes before it while the grids still have
    // their columns.
    TZForm::done(result);
}

void ShowVhcElabeWindow(QWidget *owner)
{
    // One of the two rights is enough. The first questions pass false; only when both are refused
    // are they repeated with true, and the window is not created.
    if (!HasRight(kViewRight, false) && !HasRight(kClosingRight, false)) {
        HasRight(kViewRight, true);
        HasRight(kClosingRight, true);
        return;
    }
    // The window lives on the stack and runs modally, so its queries are released as soon as exec
    // returns.
    Tfrm_gk_elabe w(owner ? owner : QApplication::activeWindow());
    w.exec();
}

void RegisterVhcElabeWindow()
{
    // Makes the window available under this name to code that opens modules by name. The arguments
    // are ignored, and true is returned even if the user lacked the rights.
    TModuleOpeners::Register(QStringLiteral("Open_gk_elabe_felad"), [](QWidget *owner, const QVariantList &) {
        ShowVhcElabeWindow(owner);
        return true;
    });
}
