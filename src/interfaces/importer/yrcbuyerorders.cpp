/*
 * Lets a dealer work with buyer orders over the importer connection: pick up an unfinished order,
 * search the existing ones and look at one in detail. Each of the three windows owns its in-memory
 * datasets, which the Yrc calls fill and the grids show through data sources. Control passes
 * between windows by id: TEMPID leads from the list of open orders to the portal order,
 * BUYER_ORDER_HEAD_ID from a search row to the detail. The search and the detail ask for the
 * connection when opened, while the list of open orders requires a login that already exists.
 */
#include "interfaces/importer/yrcbuyerorders.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "interfaces/core/yrcparams.h"
#include "interfaces/importer/yrccalls.h"
#include "interfaces/importer/yrcgrid.h"
#include "parts/portal/portalorder.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/portalconnection.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <exception>
#include <tuple>

namespace md = qiro::masterdata;
using qiro::workshop::WsButton;

namespace {

// The fallback texts are narrow literals with Slovak letters such as "Dátum", so they are decoded
// as UTF-8; reading them as Latin-1 would garble the accents.
QString boText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The item columns of the search; the detail leaves out the order numbers and the discount.
QList<md::TRegisterColumn> boItemColumns(bool search)
{
    // The list is built in pieces because the optional columns stand between the common ones. With
    // search true it has 18 columns; with false the two order numbers and the discount drop out
    // and 15 remain.
    QList<md::TRegisterColumn> c{YrcColumn("art_number", 2050053, "Č.dielu"),
                                 YrcColumn("original_art_number", 2050109, "Pôvodné č.dielu"),
                                 YrcColumn("artname", 2050066, "Názov"),
                                 YrcColumn("ordered_quantity", 2050054, "Množstvo"),
                                 YrcColumn("reserved_quantity", 2050110, "Rezevované"),
                                 YrcColumn("complete_quantity", 2050111, "Splnené"),
                                 YrcColumn("artunit", 2050112, "MJ", false)};
    c << YrcColumn("order_date", 2050113, "Dátum");
    if (search)
        c << YrcColumn("order_num", 2050114, "Č.objednávky") << YrcColumn("cus_ord_num", 2050115, "Vl.č.objednávky");
    c << YrcColumn("order_state", 2050116, "Stav") << YrcColumn("est_perform_date", 2050117, "Očakávané dod.");
    c << YrcColumn("order_price", 2050118, "J.cena") << YrcColumn("memo", 2050055, "Poznánka")
      << YrcColumn("info_memo", 2050119, "Info");
    if (search)
        c << YrcColumn("order_discount", 2050120, "Zľava");
    // The head id is passed with false like the unit column, yet it has to stay in the list: the
    // search window reads BUYER_ORDER_HEAD_ID from the current row to open the detail.
    c << YrcColumn("akt_sell_price", 2050121, "Aktuálna MOC")
      << YrcColumn("buyer_order_head_id", 0, "buyer_order_head_id", false);
    return c;
}

// Makes a field for display whose text can still be selected and copied. The parent owns it, and
// the name must be plain Latin-1 because of the conversion used.
QLineEdit *boReadOnly(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

// Builds the chooser without loading anything: the caller fills mem_items() and then decides
// whether the window is shown at all.
Ttemp_border_frm::Ttemp_border_frm(QWidget *owner)
    : TZForm(owner), m_items(std::make_unique<TZRpcClientDBDataset>()), m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("temp_border_frm"));
    setWindowTitle(boText(2050171, "Otvorené objednávky"));
    m_source->SetDataSet(m_items.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = md::CreateRegisterView(grid,
                                {YrcColumn("supply_voucher", 2050050, "Číslo objednávky"),
                                 YrcColumn("cre_date", 2050095, "Dátum"),
                                 YrcColumn("ORDERTYPE", 2050051, "Typ objednávky"),
                                 YrcColumn("tempid", 0, "tempid", false)},
                                m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    btn_new = WsButton(this, "btn_new", 2050172, QStringLiteral("&Nová objednávka"));
    btn_continue = WsButton(this, "btn_continue", 2050173, QStringLiteral("&Pokračovať v objednávke"));
    btn_exit = WsButton(this, "btn_exit", 2050065, QStringLiteral("O&dísť"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_new);
    buttons->addWidget(btn_continue);
    buttons->addStretch(1);
    buttons->addWidget(btn_exit);
    auto *main = new QVBoxLayout(this);
    main->addWidget(grid, 1);
    main->addLayout(buttons);
    resize(640, 400);
    // The three buttons answer through the modal result, which ShowOpenBuyerOrders reads: mrNo
    // starts a new order, mrOk continues the current row, mrCancel opens nothing.
    connect(btn_new, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(btn_continue, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btn_exit, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // A double click means the same as the continue button, but it also arrives from an empty grid
    // area, so it is ignored while the list has no rows.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (YrcRowCount(*m_items) > 0)
            done(mrOk);
    });
}

Ttemp_border_frm::~Ttemp_border_frm() = default;

// Gives the id of the current row. A value that cannot be read as a number becomes 0, which
// ShowOpenBuyerOrders also uses for no chosen order.
int Ttemp_border_frm::CurrentTempId() const
{
    return YrcCurrentValue(*m_items, tv, "TEMPID").toInt();
}

// Opens the portal order, on an unfinished order if the user picks one. The result is false
// without a login or when the list is left, otherwise it is whatever OpenPortalOrder returns.
bool ShowOpenBuyerOrders(QWidget *owner)
{
    TYRC_Data_Mod *portal = TYRC_Data_Mod::Instance();
    if (!portal || !portal->LoggedIn)
        return false;
    // Stays 0 unless an open order is continued. With no open orders the list is skipped and
    // OpenPortalOrder gets 0; continuing a row whose TEMPID is 37 passes 37.
    int chosen = 0;
    {
        // The list is created before it is known to be needed, because it owns the dataset the
        // call fills. The surrounding block destroys it before the order window opens, so only the
        // id is carried over.
        Ttemp_border_frm list(owner);
        YrcFindMovetemp(portal->cus_id, *list.mem_items());
        if (YrcRowCount(*list.mem_items()) > 0) {
            // Puts the focus on a row beforehand, so that continuing without a click in the grid
            // still has a current row to take the id from.
            list.tv->SetFocusedRowIndex(0);
            // A result other than mrOk or mrNo counts as leaving, which covers closing the window
            // without a button.
            const int result = list.ShowModal();
            if (result == mrOk)
                chosen = list.CurrentTempId();
            else if (result != mrNo)
                return false;
        }
    }
    return OpenPortalOrder(chosen, owner);
}

// Builds the criteria, both result grids and the connections; byItems chooses which of the two
// lists the window starts with. No search runs until the user asks for one.
Tborder_head_search_frm::Tborder_head_search_frm(bool byItems, QWidget *owner)
    : TZForm(owner), m_head(std::make_unique<TZRpcClientDBDataset>()),
      m_items(std::make_unique<TZRpcClientDBDataset>()), m_headSource(std::make_unique<TDataSource>()),
      m_itemsSource(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("border_head_search_frm"));
    setWindowTitle(boText(2050093, "Hľadanie objednávok"));
    m_headSource->SetDataSet(m_head.get());
    m_itemsSource->SetDataSet(m_items.get());

    auto *states = new QGroupBox(boText(2050097, "Stav objednávky"), this);
    auto *stateLayout = new QGridLayout(states);
    // The order of this table matters: box i is copied to states[i] of the criteria, so moving a
    // row here would change which state is searched for. Finished and cancelled orders start
    // unticked, which leaves the orders still in progress as the first selection.
    const struct
    {
        int id;
        const char *text;
        bool checked;
    } stateBoxes[8] = {{2050098, "Zadaná", true},           {2050099, "Povolená", true},
                       {2050100, "Podaná", true},           {2050101, "Z časti dodateľná", true},
                       {2050102, "Dodateľná", true},        {2050103, "Z časti splnená", true},
                       {2050104, "Splnená", false},         {2050105, "Stornovaná", false}};
    for (int i = 0; i < 8; ++i) {
        chk_state[i] = new QCheckBox(boText(stateBoxes[i].id, stateBoxes[i].text), states);
        // Object names count from 1 while the array counts from 0: chk_state[0] is named
        // chk_state1.
        chk_state[i]->setObjectName(QStringLiteral("chk_state%1").arg(i + 1));
        chk_state[i]->setChecked(stateBoxes[i].checked);
        // Fills two columns of four from top to bottom: box 5 goes to row 1, column 1, and box 3
        // to row 3, column 0.
        stateLayout->addWidget(chk_state[i], i % 4, i / 4);
    }
    chk_by_items = new QCheckBox(boText(2050106, "Po položkách"), this);
    chk_by_items->setObjectName(QStringLiteral("chk_by_items"));
    chk_by_items->setChecked(byItems);

    const auto dateEdit = [this](const char *name) {
        auto *d = new TZDateEdit(this);
        d->setObjectName(QLatin1String(name));
        return d;
    };
    de_date_from = dateEdit("de_date_from");
    de_date_to = dateEdit("de_date_to");
    de_estdate_from = dateEdit("de_estdate_from");
    de_estdate_to = dateEdit("de_estdate_to");
    btn_dates = WsButton(this, "btn_dates", 0, QStringLiteral("&---"));
    btn_estdates = WsButton(this, "btn_estdates", 0, QStringLiteral("---"));
    e_ordernum = new QLineEdit(this);
    e_ordernum->setObjectName(QStringLiteral("e_ordernum"));
    e_cusordernum = new QLineEdit(this);
    e_cusordernum->setObjectName(QStringLiteral("e_cusordernum"));
    e_artnum = new QLineEdit(this);
    e_artnum->setObjectName(QStringLiteral("e_artnum"));
    for (QLineEdit *e : {e_ordernum, e_cusordernum, e_artnum})
        e->setMaxLength(40);
    // Lays out one period as from, dash, to and button. The dash label has no parent at first; it
    // gets one when the layouts are attached to the window further down.
    const auto pair = [](TZDateEdit *from, TZDateEdit *to, TZButton *button) {
        auto *row = new QHBoxLayout;
        row->addWidget(from);
        row->addWidget(new QLabel(QStringLiteral("-")));
        row->addWidget(to);
        row->addWidget(button);
        row->addStretch(1);
        return row;
    };
    auto *criteria = new QFormLayout;
    criteria->addRow(boText(2050095, "Dátum objednávky"), pair(de_date_from, de_date_to, btn_dates));
    criteria->addRow(boText(2050096, "Dátum očakávaného dodania"), pair(de_estdate_from, de_estdate_to, btn_estdates));
    criteria->addRow(boText(2050094, "Číslo objednávky dodávateľa"), e_ordernum);
    criteria->addRow(boText(2050050, "Vlastné číslo objednávky"), e_cusordernum);
    criteria->addRow(boText(2050053, "Číslo ND"), e_artnum);
    criteria->addRow(QString(), chk_by_items);

    btn_seach = WsButton(this, "btn_seach", 2050083, QStringLiteral("&Hľadať"));
    btn_orderbview = WsButton(this, "btn_orderbview", 2050107, QStringLiteral("Náhľad"));
    btn_print = WsButton(this, "btn_print", 2050108, QStringLiteral("Tlačiť"));
    btn_exit = WsButton(this, "btn_exit", 2050065, QStringLiteral("O&dísť"));

    // Both grids exist for the whole life of the window, each with its own dataset, and
    // chk_by_itemsClick decides which one is visible.
    cxg_head = new TZcxGrid(this);
    cxg_head->setObjectName(QStringLiteral("cxg_head"));
    tv_head = md::CreateRegisterView(cxg_head,
                                     {YrcColumn("order_num", 1003902, "Č.objednávky"),
                                      YrcColumn("cus_ord_num", 2204918, "Vl.č.objednávky"),
                                      YrcColumn("order_cre_date", 1000293, "Dátum"),
                                      YrcColumn("est_perform_date", 2050117, "Očakávané dod."),
                                      YrcColumn("order_state", 1000803, "Stav"), YrcColumn("memo", 1000044, "Poznámka"),
                                      YrcColumn("buyer_order_head_id", 0, "buyer_order_head_id", false)},
                                     m_headSource.get());
    tv_head->setObjectName(QStringLiteral("tv_head"));
    cxg_items = new TZcxGrid(this);
    cxg_items->setObjectName(QStringLiteral("cxg_items"));
    tv_items = md::CreateRegisterView(cxg_items, boItemColumns(true), m_itemsSource.get());
    tv_items->setObjectName(QStringLiteral("tv_items"));

    auto *top = new QHBoxLayout;
    top->addWidget(states);
    top->addLayout(criteria, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_seach);
    buttons->addWidget(btn_orderbview);
    buttons->addWidget(btn_print);
    buttons->addStretch(1);
    buttons->addWidget(btn_exit);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(cxg_head, 1);
    main->addWidget(cxg_items, 1);
    main->addLayout(buttons);
    resize(1150, 640);

    // The signal is clicked, not toggled, so it reports the user's action; a setChecked from code
    // does not run the handler.
    connect(chk_by_items, &QCheckBox::clicked, this, [this] { chk_by_itemsClick(); });
    connect(btn_seach, &QPushButton::clicked, this, [this] { btn_seachClick(); });
    connect(btn_orderbview, &QPushButton::clicked, this, [this] { btn_orderbviewClick(); });
    // Double clicks in both grids share the button's handler, which itself checks for an empty
    // list.
    connect(tv_head, &QAbstractItemView::doubleClicked, this, [this] { btn_orderbviewClick(); });
    connect(tv_items, &QAbstractItemView::doubleClicked, this, [this] { btn_orderbviewClick(); });
    connect(btn_print, &QPushButton::clicked, this, [this] {
        // The list as it shows, through the program's grid export and print.
        ShowGridExportPrint(this, chk_by_items->isChecked() ? cxg_items : cxg_head, windowTitle(), windowTitle(),
                            true, true);
    });
    connect(btn_exit, &QPushButton::clicked, this, [this] { close(); });
    // Each button's handler copies its own pair of date edit pointers, so the one connect serves
    // both periods and does not depend on the loop variables afterwards.
    for (auto [button, from, to] : {std::tuple{btn_dates, de_date_from, de_date_to},
                                    std::tuple{btn_estdates, de_estdate_from, de_estdate_to}})
        connect(button, &QPushButton::clicked, this, [this, from, to] {
            // The preset is a local that starts at -1 on every click, so no earlier choice is
            // carried into the dialog, unlike a preset kept in a member.
            int preset = -1;
            ShowDateIntervalDialog(windowTitle(), from, to, preset);
        });
    // Called by hand because the constructor's setChecked did not trigger it. It has to come after
    // both grids are created, since it shows one and hides the other.
    chk_by_itemsClick();
}

Tborder_head_search_frm::~Tborder_head_search_frm() = default;

// Switches between orders and items. Both datasets are closed, so the list that appears is empty
// until the next search and does not show rows found under earlier criteria.
void Tborder_head_search_frm::chk_by_itemsClick()
{
    m_head->Close();
    m_items->Close();
    const bool items = chk_by_items->isChecked();
    cxg_head->setVisible(!items);
    cxg_items->setVisible(items);
}

// Collects the criteria from the form and fills the dataset of the visible list. Without a login
// it returns before anything is read or changed.
void Tborder_head_search_frm::btn_seachClick()
{
    TYRC_Data_Mod *portal = TYRC_Data_Mod::Instance();
    if (!portal || !portal->LoggedIn)
        return;
    qiro::interfaces::TYrcBorderCriteria c;
    // The customer comes from the login and not from the form, so the search is made for the
    // account that is connected.
    c.customerId = portal->cus_id;
    for (int i = 0; i < 8; ++i)
        c.states[i] = chk_state[i]->isChecked();
    c.byItems = chk_by_items->isChecked();
    // A date left empty is passed on as an invalid QDate, so each bound can be given without the
    // other.
    c.orderFrom = qiro::ToOptionalQDate(de_date_from->Date());
    c.orderTo = qiro::ToOptionalQDate(de_date_to->Date());
    c.expectedFrom = qiro::ToOptionalQDate(de_estdate_from->Date());
    c.expectedTo = qiro::ToOptionalQDate(de_estdate_to->Date());
    // Outer blanks are removed, so a number pasted as " 123 " is searched as "123" and a field
    // with blanks alone counts as empty.
    c.orderNumber = e_ordernum->text().trimmed();
    c.ownOrderNumber = e_cusordernum->text().trimmed();
    c.articleNumber = e_artnum->text().trimmed();
    // The dataset here and the view below are both chosen by c.byItems, the same value the search
    // gets, so the rows land in the list that is showing.
    TZRpcClientDBDataset &target = c.byItems ? *m_items : *m_head;
    try {
        YrcBorderSearch(c, target);
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    TZcxGridDBTableView *view = c.byItems ? tv_items : tv_head;
    // The first row becomes current so that the detail button works right after a search; an empty
    // result has no row 0 to focus.
    if (YrcRowCount(target) > 0)
        view->SetFocusedRowIndex(0);
}

// Opens the order behind the current row of the visible list. In the item list several rows can
// carry the same head id, and each of them leads to the same detail window.
void Tborder_head_search_frm::btn_orderbviewClick()
{
    const bool items = chk_by_items->isChecked();
    const TZRpcClientDBDataset &set = items ? *m_items : *m_head;
    if (YrcRowCount(set) == 0)
        return;
    // Both lists have this column, so one lookup serves the two modes. A missing or non-numeric
    // value turns into 0 and is stopped by the check that follows.
    const int head = YrcCurrentValue(set, items ? tv_items : tv_head, "BUYER_ORDER_HEAD_ID").toInt();
    if (head > 0)
        ShowBuyerOrderView(head);
}

// Builds the read-only detail and loads it at once, so the window is already filled when ShowModal
// displays it. The head id is kept for printing later.
Tborder_view_frm::Tborder_view_frm(int headId, QWidget *owner)
    : TZForm(owner), m_headId(headId), m_items(std::make_unique<TZRpcClientDBDataset>()),
      m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("border_view_frm"));
    setWindowTitle(boText(1003136, "Detail objednávky"));
    m_source->SetDataSet(m_items.get());
    e_order_num = boReadOnly(this, "e_order_num");
    e_cus_order_num = boReadOnly(this, "e_cus_order_num");
    e_order_type = boReadOnly(this, "e_order_type");
    e_order_memo = boReadOnly(this, "e_order_memo");
    e_order_state = boReadOnly(this, "e_order_state");
    e_order_date = boReadOnly(this, "e_order_date");
    e_est_date = boReadOnly(this, "e_est_date");
    auto *head = new QFormLayout;
    head->addRow(boText(2050094, "Číslo objednávky:"), e_order_num);
    head->addRow(boText(2050050, "Vlastné číslo objednávky:"), e_cus_order_num);
    head->addRow(boText(2050051, "Typ objednávky:"), e_order_type);
    head->addRow(boText(2050052, "Poznámka:"), e_order_memo);
    auto *dates = new QFormLayout;
    dates->addRow(boText(2050097, "Stav objednávky"), e_order_state);
    dates->addRow(boText(2050095, "Dátum objednávky:"), e_order_date);
    dates->addRow(boText(2050122, "Očakávané dodanie :"), e_est_date);
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    // The same column builder as in the search, here without the order numbers, which stand in the
    // fields above the grid.
    tv = md::CreateRegisterView(grid, boItemColumns(false), m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    btn_print = WsButton(this, "btn_print", 2050108, QStringLiteral("Tlačiť"));
    btn_exit = WsButton(this, "btn_exit", 2050065, QStringLiteral("O&dísť"));
    auto *top = new QHBoxLayout;
    top->addLayout(head, 1);
    top->addLayout(dates, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_print);
    buttons->addWidget(btn_exit);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(grid, 1);
    main->addLayout(buttons);
    resize(1000, 560);
    // Printing goes by the order's id and does not use the rows or the fields shown here.
    connect(btn_print, &QPushButton::clicked, this, [this] { PrintPortalOrder(m_headId); });
    connect(btn_exit, &QPushButton::clicked, this, [this] { close(); });

    // One call fills the head and the item rows. It runs after the grid has been bound to m_items,
    // and the head's values are copied into the fields afterwards.
    TYrcBorderHead h;
    try {
        YrcBorderDetail(headId, h, *m_items);
    } catch (const std::exception &e) {
        // The error is shown and construction goes on: the window still opens, with whatever h and
        // the dataset hold at that point.
        md::ShowRegisterError(this, e);
    }
    e_order_num->setText(h.orderNumber);
    e_cus_order_num->setText(h.ownOrderNumber);
    e_order_type->setText(h.orderType);
    e_order_memo->setText(h.memo);
    e_order_state->setText(h.state);
    e_order_date->setText(h.orderDate);
    e_est_date->setText(h.expectedDate);
}

Tborder_view_frm::~Tborder_view_frm() = default;

// Nothing opens when the connection cannot be established. Otherwise the search runs modally and
// byItems presets its check box.
void ShowBuyerOrderSearch(bool byItems)
{
    if (!EnsureYrcDataModule())
        return;
    Tborder_head_search_frm window(byItems);
    window.ShowModal();
}

// The connection is checked here too, so the function can be called on its own and not just from
// the search window, which has passed the same check.
void ShowBuyerOrderView(int headId)
{
    if (!EnsureYrcDataModule())
        return;
    Tborder_view_frm window(headId);
    window.ShowModal();
}
