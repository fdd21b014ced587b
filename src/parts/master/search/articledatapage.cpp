/*
 * Shows the data of one part on a page and starts the actions on it. read_rec is the way in: one
 * server call fills m_rec, the header fields, the sales history and the stock places in m_store,
 * and sets m_partId for the later calls. Moves, orders and search data are fetched only when their
 * button is pressed, into groups of which showGroup leaves one visible. The current row of m_store
 * decides which stock actions q_storeAfterScroll allows and which place loadMoves lists. Stock
 * corrections and reservations end in a new read_rec, since the figures in m_rec are not updated
 * in place.
 */
#include "parts/master/search/articledatapage.h"
#include "base/clock.h"

#include "parts/master/article/purchpricehistory.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsguard.h"
#include "parts/common/partsservices.h"
#include "parts/core/movememo.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"
#include "shell/texteditordialog.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <tuple>

using namespace qiro::masterdata;

namespace {

QString dpText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// An order type box: no type, then the types of the list.
QComboBox *dpTypeBox(QWidget *parent, const char *name, const char *list)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The empty entry carries 0, and the list calls send a type only when it is above 0, so this
    // entry means no filter.
    box->addItem(QString(), 0);
    try {
        for (const QVariantMap &row :
             RegisterQueryRows(QStringLiteral("select item_id id, description from code_list where list_name = :l "
                                              "order by 2"),
                               {{QStringLiteral("l"), QString::fromLatin1(list)}}))
            box->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(), row.value(QStringLiteral("ID")).toInt());
    } catch (const std::exception &) {
        // Without the list the box offers no type.
    }
    return box;
}

// RestoreSiteChoice and SaveSiteChoice have to use the same section and key; changing either one
// loses the choices users have already stored.
constexpr char kSiteProfileSection[] = "VNKINI_STORE";
constexpr char kSiteProfileKey[] = "art_search_order_sites";

// Read-only rather than disabled, so users can still select and copy the text.
QLineEdit *dpField(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

// The order inside matters. Widgets and datasets are created first, the type combos are filled
// along the way, and the filter signals are connected after that, so filling a combo does not run
// the handler that closes its list. The page holds no part when the constructor ends; read_rec has
// to follow.
TArticleDataPage::TArticleDataPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet2"));
    m_rec = std::make_unique<TZRpcClientDBDataset>();
    m_store = std::make_unique<TZRpcClientDBDataset>();
    m_storeSource = std::make_unique<TDataSource>();
    m_storeSource->SetDataSet(m_store.get());
    m_history = std::make_unique<TZRpcClientDBDataset>();
    m_historySource = std::make_unique<TDataSource>();
    m_historySource->SetDataSet(m_history.get());
    m_move = std::make_unique<TZRpcClientDBDataset>();
    m_moveSource = std::make_unique<TDataSource>();
    m_moveSource->SetDataSet(m_move.get());

    auto *fields = new QGridLayout;
    e_number = dpField(this, "e_number");
    e_name = dpField(this, "e_name");
    e_artgroup = dpField(this, "e_artgroup");
    e_unit = dpField(this, "e_unit");
    ce_storeprice = dpField(this, "ce_storeprice");
    ce_sellprice = dpField(this, "ce_sellprice");
    l_storeprice = new QLabel(dpText(1002025, "Store price"), this);
    // Places a pair: the label in column c and its field in c + 1. row(2, 2, ...) therefore fills
    // columns 2 and 3 of row 2 and leaves the columns after them to the small buttons.
    const auto row = [&](int r, int c, QLabel *label, QWidget *field) {
        fields->addWidget(label, r, c);
        fields->addWidget(field, r, c + 1);
    };
    row(0, 0, new QLabel(dpText(1002005, "Art number"), this), e_number);
    row(0, 2, new QLabel(dpText(1002007, "Description"), this), e_name);
    l_artgroup = new QLabel(dpText(1002104, "Cikkcsoport"), this);
    row(1, 0, l_artgroup, e_artgroup);
    row(1, 2, new QLabel(dpText(1002092, "Art unit"), this), e_unit);
    row(2, 0, l_storeprice, ce_storeprice);
    rb_date_choi = NamedButton<TZButton>(this, "rb_date_choi", QStringLiteral("&---"));
    rb_date_choi->setMaximumWidth(40);
    fields->addWidget(rb_date_choi, 2, 4, Qt::AlignLeft);
    row(2, 2, new QLabel(dpText(1002026, "Sell price"), this), ce_sellprice);
    rb_sellprice = NamedButton<TZButton>(this, "rb_sellprice", QStringLiteral("&---"));
    rb_sellprice->setMaximumWidth(40);
    fields->addWidget(rb_sellprice, 2, 5, Qt::AlignLeft);
    e_booking_group = dpField(this, "e_booking_group");
    l_booking_group = new QLabel(dpText(1057002, "Könyvelési csoport"), this);
    ce_sellprice_1 = dpField(this, "ce_sellprice_1");
    ce_sup_slow = dpField(this, "ce_sup_slow");
    ce_sup_fast = dpField(this, "ce_sup_fast");
    e_last_modified = dpField(this, "e_last_modified");
    l_sup_slow = new QLabel(dpText(1057060, "Száll. ár (normál)"), this);
    l_sup_fast = new QLabel(dpText(1057061, "Száll. ár (sürgős)"), this);
    row(1, 4, l_booking_group, e_booking_group);
    row(2, 6, new QLabel(dpText(1057062, "Emelt eladási ár"), this), ce_sellprice_1);
    row(3, 4, l_sup_slow, ce_sup_slow);
    row(3, 6, l_sup_fast, ce_sup_fast);
    row(4, 4, new QLabel(dpText(1057063, "Utolsó módosítás"), this), e_last_modified);
    e_margin = dpField(this, "e_margin");
    e_tax = dpField(this, "e_tax");
    e_ksh = dpField(this, "e_ksh");
    l_ksh = new QLabel(dpText(1002008, "KSH"), this);
    row(3, 0, new QLabel(dpText(1002245, "Árréscsoport"), this), e_margin);
    row(3, 2, new QLabel(dpText(1057022, "ÁFA kód"), this), e_tax);
    row(4, 0, l_ksh, e_ksh);
    chk_permanent = new QCheckBox(dpText(1057005, "Állandó"), this);
    chk_stored = new QCheckBox(dpText(1057015, "Készletezett"), this);
    for (QCheckBox *c : {chk_permanent, chk_stored}) {
        c->setObjectName(c == chk_permanent ? QStringLiteral("chk_permanent") : QStringLiteral("chk_stored"));
        c->setEnabled(false);
    }
    fields->addWidget(chk_permanent, 4, 2);
    fields->addWidget(chk_stored, 4, 3);
    // The units stock can be shown in: each with its multiplier or divider where set.
    e_purchase_unit = dpField(this, "e_purchase_unit");
    e_package_unit = dpField(this, "e_package_unit");
    e_purchase_mult = dpField(this, "e_purchase_mult");
    e_purchase_div = dpField(this, "e_purchase_div");
    e_package_mult = dpField(this, "e_package_mult");
    e_package_div = dpField(this, "e_package_div");
    chk_purchase_unit = new QCheckBox(QStringLiteral("Készletek ebben az egységben"), this);
    chk_purchase_unit->setObjectName(QStringLiteral("chk_purchase_unit"));
    chk_package_unit = new QCheckBox(QStringLiteral("Készletek ebben az egységben"), this);
    chk_package_unit->setObjectName(QStringLiteral("chk_package_unit"));
    // The two units take rows 5 and 6, so unitRow is 7 after the loop and the Ford group goes
    // below them.
    int unitRow = 5;
    for (const auto &[id, caption, unit, mult, div, box] :
         {std::tuple{1057023, "Beszerzési egység", e_purchase_unit, e_purchase_mult, e_purchase_div, chk_purchase_unit},
          std::tuple{1057024, "Csomagolási egység", e_package_unit, e_package_mult, e_package_div, chk_package_unit}}) {
        fields->addWidget(new QLabel(dpText(id, caption), this), unitRow, 0);
        fields->addWidget(unit, unitRow, 1);
        fields->addWidget(mult, unitRow, 2);
        fields->addWidget(div, unitRow, 3);
        fields->addWidget(box, unitRow, 4, 1, 2);
        mult->setPlaceholderText(QStringLiteral("×"));
        div->setPlaceholderText(QStringLiteral("÷"));
        ++unitRow;
    }
    ford_group = new QGroupBox(dpText(1002012, "Ford adatok"), this);
    ford_group->setObjectName(QStringLiteral("ford_group"));
    e_eurocode = dpField(ford_group, "e_eurocode");
    e_return_price = dpField(ford_group, "e_return_price");
    e_replacement = dpField(ford_group, "e_replacement");
    auto *ford = new QHBoxLayout(ford_group);
    for (const auto &[id, caption, field] :
         {std::tuple{1057057, "Euro kód", e_eurocode}, std::tuple{1057058, "Csere ár", e_return_price},
          std::tuple{1057059, "Csere fajta", e_replacement}}) {
        ford->addWidget(new QLabel(dpText(id, caption), ford_group));
        ford->addWidget(field);
    }
    // The group stays disabled, being for display only; its visibility is decided anew by read_rec
    // for each part.
    ford_group->setEnabled(false);
    ford_group->setVisible(false);
    fields->addWidget(ford_group, unitRow, 0, 1, 6);
    {
        Tdata_mod *dm = Tdata_mod::Instance();
        const bool ksh = dm && dm->GetSysParamFlag(QStringLiteral("use_KSH"));
        l_ksh->setVisible(ksh);
        e_ksh->setVisible(ksh);
    }
    // This right governs the stock price and its history button, the worth of the limits, the
    // VALUE column, and the supplier prices with their button. It is asked once here, so a right
    // granted later shows only on a newly built page.
    const bool prices = HasRight(QStringLiteral("can_view_beszerzar"), false);
    l_storeprice->setVisible(prices);
    ce_storeprice->setVisible(prices);
    rb_date_choi->setVisible(prices);
    connect(rb_date_choi, &QPushButton::clicked, this, [this] {
        if (m_partId > 0)
            ShowPurchPriceHistory(m_partId, e_number->text() + u' ' + e_name->text(), this);
    });

    store_group = new QGroupBox(dpText(1001116, "Total store data"), this);
    auto *stock = new QGridLayout;
    ce_full_store = dpField(store_group, "ce_full_store");
    ce_own_store = dpField(store_group, "ce_own_store");
    ce_free_store = dpField(store_group, "ce_free_store");
    ce_reserved = dpField(store_group, "ce_reserved");
    ce_othersite = dpField(store_group, "ce_othersite");
    ce_suporder = dpField(store_group, "ce_suporder");
    // i counts the cells of a grid with three label and field pairs per row: the row is i / 3 and
    // the label's column (i % 3) * 2. For i = 4 this gives row 1, the label in column 2 and the
    // field in column 3. The counter runs on through the loops below, so inserting a field shifts
    // those after it.
    int i = 0;
    for (const auto &[field, id, caption] :
         {std::tuple{ce_full_store, 1011283, "Teljes készlet"}, std::tuple{ce_own_store, 1057028, "Saját készlet"},
          std::tuple{ce_free_store, 1002246, "Szabad készlet"}, std::tuple{ce_reserved, 1057029, "Foglalt"},
          std::tuple{ce_othersite, 1011229, "Más telephelyek"}, std::tuple{ce_suporder, 1002249, "Szállítói rendelés"}}) {
        stock->addWidget(new QLabel(dpText(id, caption), store_group), i / 3, (i % 3) * 2);
        stock->addWidget(field, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    ce_buyer_order = dpField(store_group, "ce_buyer_order");
    ce_service_store = dpField(store_group, "ce_service_store");
    ce_consignation = dpField(store_group, "ce_consignation");
    ce_get_sale = dpField(store_group, "ce_get_sale");
    ce_tempq = dpField(store_group, "ce_tempq");
    ce_min = dpField(store_group, "ce_min");
    ce_max = dpField(store_group, "ce_max");
    ce_service_min = dpField(store_group, "ce_service_min");
    ce_min_order = dpField(store_group, "ce_min_order");
    e_lastsupply = dpField(store_group, "e_lastsupply");
    e_lastsale = dpField(store_group, "e_lastsale");
    for (const auto &[field, id, caption] :
         {std::tuple{ce_buyer_order, 1057054, "Vevői rendelés"}, std::tuple{ce_service_store, 1057055, "Szerviz készlet"},
          std::tuple{ce_consignation, 1057056, "Konszignációs készlet"},
          std::tuple{ce_get_sale, 9658001, "Vevőnél lévő készlet"}, std::tuple{ce_tempq, 1003573, "Megkezdett biz."},
          std::tuple{ce_min, 1002164, "Minimum store"}, std::tuple{ce_max, 1002166, "Maximum store"},
          std::tuple{ce_service_min, 1002165, "Min. Service store"}, std::tuple{ce_min_order, 1002030, "Min.order q."},
          std::tuple{e_lastsupply, 1011650, "Utolsó beszerzés"}, std::tuple{e_lastsale, 1003698, "Utolsó fogyás"}}) {
        stock->addWidget(new QLabel(dpText(id, caption), store_group), i / 3, (i % 3) * 2);
        stock->addWidget(field, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    // What partners offer in their slow-moving stock lists, where those lists are kept.
    ce_hospice_q = dpField(store_group, "ce_hospice_q");
    {
        // The pair takes its cell even when hidden. Here i is 17, which is row 5, columns 4 and 5,
        // so the limit values start at row 6 whether partner lists are kept or not.
        Tdata_mod *dm = Tdata_mod::Instance();
        l_hospice_q = new QLabel(dpText(1012086, "Idegen elfekvő készletek"), store_group);
        stock->addWidget(l_hospice_q, i / 3, (i % 3) * 2);
        stock->addWidget(ce_hospice_q, i / 3, (i % 3) * 2 + 1);
        ++i;
        const bool partnerLists = dm && dm->GetSysParamFlag(QStringLiteral("hospice"));
        l_hospice_q->setVisible(partnerLists);
        ce_hospice_q->setVisible(partnerLists);
    }
    ce_min_value = dpField(store_group, "ce_min_value");
    ce_max_value = dpField(store_group, "ce_max_value");
    l_min_value = new QLabel(dpText(1011390, "Minimum készlet érték"), store_group);
    l_max_value = new QLabel(dpText(1011391, "Maximum készlet érték"), store_group);
    for (const auto &[label, field] : {std::pair{l_min_value, ce_min_value}, std::pair{l_max_value, ce_max_value}}) {
        stock->addWidget(label, i / 3, (i % 3) * 2);
        stock->addWidget(field, i / 3, (i % 3) * 2 + 1);
        ++i;
        // What the limits are worth is for those who may see purchase prices.
        label->setVisible(prices);
        field->setVisible(prices);
    }
    wDBGrid = new TZcxGridDBTableView(store_group);
    wDBGrid->setObjectName(QStringLiteral("wDBGrid"));
    wDBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, id, caption] :
         {std::tuple{"PLACENAME", 1057030, "Hely"}, std::tuple{"LOCATION", 1003358, "Location"},
          std::tuple{"QUANTITY", 1003161, "Quantity"}, std::tuple{"UNITNAME", 1002080, "Me.egység"},
          std::tuple{"SELL_PRICE", 1002026, "Sell price"}, std::tuple{"VALUE", 1057031, "Érték"}}) {
        TZcxGridDBColumn *column = wDBGrid->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(dpText(id, caption));
    }
    wDBGrid->ColumnByFieldName(QStringLiteral("VALUE"))->SetVisible(prices);
    wDBGrid->SetDataSource(m_storeSource.get());
    dbg_history = new TZcxGridDBTableView(store_group);
    dbg_history->setObjectName(QStringLiteral("dbg_history"));
    dbg_history->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, id, caption] :
         {std::tuple{"SITE_NAME", 1057038, "Telephely"}, std::tuple{"S_PREV2_YEAR", 1057039, "Tavalyelőtt"},
          std::tuple{"S_PREV_YEAR", 1057040, "Tavaly"}, std::tuple{"S_AKT_YEAR", 1057041, "Idén"}}) {
        TZcxGridDBColumn *column = dbg_history->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(dpText(id, caption));
    }
    // The month columns run from S11 down to S0, left to right. They get no caption here: read_rec
    // fills the captions in and takes an empty S11 caption as the sign that this is still to do.
    // This i is separate from the cell counter above.
    for (int i = 11; i >= 0; --i) {
        TZcxGridDBColumn *column = dbg_history->CreateColumn();
        column->SetFieldName(QStringLiteral("S%1").arg(i));
    }
    dbg_history->SetDataSource(m_historySource.get());
    m_memo = new QPlainTextEdit(store_group);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    m_memo->setReadOnly(true);
    m_memo->setMaximumHeight(60);
    btnCustomerMemo = NamedButton<TZButton>(store_group, "btnCustomerMemo", QStringLiteral("..."));
    auto *storeLayout = new QVBoxLayout(store_group);
    storeLayout->addLayout(stock);
    storeLayout->addWidget(wDBGrid, 1);
    storeLayout->addWidget(dbg_history);
    auto *memoRow = new QHBoxLayout;
    memoRow->addWidget(m_memo, 1);
    memoRow->addWidget(btnCustomerMemo, 0, Qt::AlignTop);
    storeLayout->addLayout(memoRow);

    storemove_group = new QGroupBox(dpText(1001117, "Store moves"), this);
    DateEdit1 = new QDateEdit(storemove_group);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit1->setCalendarPopup(true);
    DateEdit1->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    dbg_move = new TZcxGridDBTableView(storemove_group);
    dbg_move->setObjectName(QStringLiteral("dbg_move"));
    dbg_move->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, id, caption] :
         {std::tuple{"VOUCHER", 1057033, "Bizonylat"}, std::tuple{"MOVE_DATE", 1000347, "Dátum"},
          std::tuple{"CUSTOMER", 1057004, "Vevő"}, std::tuple{"FROM_PLACENAME", 1057034, "Honnan"},
          std::tuple{"TO_PLACENAME", 1057035, "Hová"}, std::tuple{"MOVETYPE", 1057036, "Mozgásnem"},
          std::tuple{"QUANTITY", 1003161, "Quantity"}, std::tuple{"UNITNAME", 1002080, "Me.egység"}}) {
        TZcxGridDBColumn *column = dbg_move->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(dpText(id, caption));
    }
    dbg_move->SetDataSource(m_moveSource.get());
    // The list gets the stretch, so extra height goes to the moves and the memo keeps its size.
    move_splitter = new QSplitter(Qt::Vertical, storemove_group);
    move_splitter->addWidget(dbg_move);
    p_move_memo = new QWidget(move_splitter);
    p_move_memo->setObjectName(QStringLiteral("p_move_memo"));
    m_move_memo = new QPlainTextEdit(p_move_memo);
    m_move_memo->setObjectName(QStringLiteral("m_move_memo"));
    m_move_memo->setReadOnly(true);
    b_memo_cancel = NamedButton<TZButton>(p_move_memo, "b_memo_cancel", 1000036, "Cancel");
    auto *memoLayout = new QHBoxLayout(p_move_memo);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    memoLayout->addWidget(m_move_memo, 1);
    memoLayout->addWidget(b_memo_cancel, 0, Qt::AlignTop);
    move_splitter->addWidget(p_move_memo);
    move_splitter->setStretchFactor(0, 1);
    // The memo opens with the first move whose details are asked for. Its Cancel is enabled only
    // while the memo is open, because it becomes the default button then.
    p_move_memo->setVisible(false);
    b_memo_cancel->setEnabled(false);
    dbc_movetype = new QComboBox(storemove_group);
    dbc_movetype->setObjectName(QStringLiteral("dbc_movetype"));
    // 0 stands for every move type: loadMoves adds movetype_id only for a value above 0.
    dbc_movetype->addItem(QString(), 0);
    try {
        for (const QVariantMap &row : RegisterQueryRows(QStringLiteral("select movetype_id id, description from "
                                                                       "movetype order by 2")))
            dbc_movetype->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(),
                                  row.value(QStringLiteral("ID")).toInt());
    } catch (const std::exception &) {
        // Without the list every move type is listed.
    }
    chk_old = new QCheckBox(dpText(1011614, "Régi tételek is"), storemove_group);
    chk_old->setObjectName(QStringLiteral("chk_old"));
    btn_move_search = NamedButton<TZButton>(storemove_group, "btn_move_search", 1000038, "Keres");
    l_move_place = new QLabel(storemove_group);
    l_move_place->setObjectName(QStringLiteral("l_move_place"));
    auto *moveLayout = new QVBoxLayout(storemove_group);
    auto *period = new QHBoxLayout;
    period->addWidget(l_move_place);
    period->addWidget(new QLabel(dpText(1057037, "Időszak kezdete"), storemove_group));
    period->addWidget(DateEdit1);
    period->addWidget(new QLabel(dpText(1057036, "Mozgásnem"), storemove_group));
    period->addWidget(dbc_movetype);
    period->addWidget(chk_old);
    period->addWidget(btn_move_search);
    period->addStretch(1);
    moveLayout->addLayout(period);
    moveLayout->addWidget(move_splitter, 1);
    storemove_group->setVisible(false);
    {
        // Where the parameter is off the box is hidden, and loadMoves then ignores its state.
        Tdata_mod *dm = Tdata_mod::Instance();
        chk_old->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("old_storemoves_enabled")));
    }

    // Creates a dataset and its source in the two members given and links them. The members own
    // both objects; the grid helper only gets a pointer to the source.
    const auto dataset = [](std::unique_ptr<TZRpcClientDBDataset> &d, std::unique_ptr<TDataSource> &source) {
        d = std::make_unique<TZRpcClientDBDataset>();
        source = std::make_unique<TDataSource>();
        source->SetDataSet(d.get());
        return source.get();
    };
    border_group = new QGroupBox(dpText(1001124, "Buyer orders"), this);
    dbc_border_type = dpTypeBox(border_group, "dbc_border_type", "buyer_order_type");
    // Only prepared here; it is opened near the end of the constructor, where a failure is caught
    // and costs no more than the site choice.
    m_sites = std::make_unique<TZRpcClientDBQuery>();
    m_sites->SetSession(RegisterSession());
    m_sites->SetSql({QStringLiteral("select site_id, nvl(site_name, name) description from site order by site_id")});
    m_sitesSource = std::make_unique<TDataSource>();
    m_sitesSource->SetDataSet(m_sites.get());
    dbc_site = new TZDBCheckComboBox(border_group);
    dbc_site->setObjectName(QStringLiteral("dbc_site"));
    dbc_site->SetKeyField(QStringLiteral("SITE_ID"));
    dbc_site->SetListField(QStringLiteral("DESCRIPTION"));
    dbc_site->SetListSource(m_sitesSource.get());
    l_site = new QLabel(dpText(1057038, "Telephely"), border_group);
    btn_border_search = NamedButton<TZButton>(border_group, "btn_border_search", 1000038, "Keres");
    b_reserve = NamedButton<TZButton>(border_group, "b_reserve", 1003525, "Reserves");
    dbg_border = PartsListGrid(border_group, "dbg_border", dataset(m_border, m_borderSource),
                        {{"SITE_NAME", 1057038, "Telephely"}, {"CUS_NAME", 1057004, "Vevő"},
                         {"ORDER_PREFIX", 1057033, "Bizonylat"}, {"ORDER_DATE", 1000347, "Dátum"},
                         {"OQ", 1057042, "Rendelt"}, {"COQ", 1057043, "Teljesített"}, {"RQ", 1057029, "Foglalt"},
                         {"STATENAME", 1057044, "Állapot"}, {"FILING_PREFIX", 1057045, "Iktatószám"},
                         {"CAR", 1057046, "Jármű"}, {"SUPORDER", 1002249, "Szállítói rendelés"},
                         {"CUS_LINK_NAME", 1000348, "Ügyintéző"}});
    auto *borderHead = new QHBoxLayout;
    borderHead->addWidget(new QLabel(dpText(1057047, "Rendelés típus"), border_group));
    borderHead->addWidget(dbc_border_type);
    borderHead->addWidget(l_site);
    borderHead->addWidget(dbc_site, 1);
    borderHead->addWidget(btn_border_search);
    borderHead->addWidget(b_reserve);
    auto *borderLayout = new QVBoxLayout(border_group);
    borderLayout->addLayout(borderHead);
    borderLayout->addWidget(dbg_border, 1);
    border_group->setVisible(false);

    sorder_group = new QGroupBox(dpText(1001126, "Supplier orders"), this);
    dbc_sorder_type = dpTypeBox(sorder_group, "dbc_sorder_type", "sup_order_type");
    btn_sorder_search = NamedButton<TZButton>(sorder_group, "btn_sorder_search", 1000038, "Keres");
    dbg_suporder = PartsListGrid(sorder_group, "dbg_suporder", dataset(m_suporder, m_suporderSource),
                          {{"SUPPLY_DATE", 1057048, "Várható érkezés"}, {"CUS_NAME", 1000111, "Partner"},
                           {"OQ", 1057042, "Rendelt"}, {"COQ", 1057043, "Teljesített"}, {"RQ", 1057029, "Foglalt"},
                           {"ORDER_PREFIX", 1057033, "Bizonylat"}, {"STATENAME", 1057044, "Állapot"},
                           {"ORDER_DATE", 1000347, "Dátum"}, {"CUS_LINK_NAME", 1000348, "Ügyintéző"}});
    auto *sorderHead = new QHBoxLayout;
    sorderHead->addWidget(new QLabel(dpText(1057047, "Rendelés típus"), sorder_group));
    sorderHead->addWidget(dbc_sorder_type);
    sorderHead->addWidget(btn_sorder_search);
    sorderHead->addStretch(1);
    auto *sorderLayout = new QVBoxLayout(sorder_group);
    sorderLayout->addLayout(sorderHead);
    sorderLayout->addWidget(dbg_suporder, 1);
    sorder_group->setVisible(false);

    search_group = new QGroupBox(dpText(1002042, "Search data"), this);
    const auto titled = [this](int id, const char *caption, TZcxGridDBTableView *grid) {
        auto *box = new QGroupBox(dpText(id, caption), search_group);
        auto *l = new QVBoxLayout(box);
        l->addWidget(grid);
        return box;
    };
    dbg_statcode = PartsListGrid(search_group, "dbg_statcode", dataset(m_statcodes, m_statcodesSource),
                          {{"RYPE_NAME", 1057049, "Típus"}, {"CODE_NAME", 1057050, "Kód"}, {"REQUIRED", 1057051, "Kötelező"}});
    dbg_search = PartsListGrid(search_group, "dbg_search", dataset(m_search, m_searchSource),
                        {{"CODE_NAME", 1057049, "Típus"}, {"SEARCHVALUE", 1057052, "Érték"}});
    dbg_subs = PartsListGrid(search_group, "dbg_subs", dataset(m_subs, m_subsSource),
                      {{"ART_NUMBER", 1002005, "Art number"}, {"ARTNAME", 1002007, "Description"}});
    dbg_subs_d = PartsListGrid(search_group, "dbg_subs_d", dataset(m_subsD, m_subsDSource),
                        {{"ART_NUMBER", 1002005, "Art number"}, {"ARTNAME", 1002007, "Description"}});
    dbg_replace = PartsListGrid(search_group, "dbg_replace", dataset(m_replace, m_replaceSource),
                         {{"PRIORITY", 1057053, "Prioritás"}, {"ART_NUMBER", 1002005, "Art number"},
                          {"ARTNAME", 1002007, "Description"}});
    // Kept as a member, unlike the other frames, because btn_searchdataClick shows or hides it.
    g_replace = titled(1011857, "Cikk csere csoport", dbg_replace);
    auto *searchLayout = new QGridLayout(search_group);
    searchLayout->addWidget(titled(1002038, "User stat. codes", dbg_statcode), 0, 0);
    searchLayout->addWidget(titled(1002039, "Special search data", dbg_search), 0, 1);
    searchLayout->addWidget(g_replace, 0, 2);
    searchLayout->addWidget(titled(1002040, "Suptitute", dbg_subs), 1, 0);
    searchLayout->addWidget(titled(1002041, "Subtituted", dbg_subs_d), 1, 1);
    search_group->setVisible(false);

    btn_storemove = NamedButton<TZButton>(this, "btn_storemove", 1003249, "Storemove");
    btn_mod_loc = NamedButton<TZButton>(this, "btn_mod_loc", 1011592, "Lokátor módosítása");
    btn_prev = NamedButton<TZButton>(this, "btn_prev", 1000133, "Prev. record");
    btn_next = NamedButton<TZButton>(this, "btn_next", 1000132, "Next record");
    b_cancel = NamedButton<TZButton>(this, "b_cancel", 1000036, "Cancel");
    btn_store = NamedButton<TZButton>(this, "btn_store", 1002044, "Store");
    btn_buyorder = NamedButton<TZButton>(this, "btn_buyorder", 1001125, "B.Orders");
    btn_suporder = NamedButton<TZButton>(this, "btn_suporder", 1001127, "S.Orders");
    btn_searchdata = NamedButton<TZButton>(this, "btn_searchdata", 1001128, "Search.d");
    b_store_mod = NamedButton<TZButton>(this, "b_store_mod", 1012637, "Korrekció");
    btn_suplref = NamedButton<TZButton>(this, "btn_suplref", 1002282, "Szá&ll.ár");
    b_order_report = NamedButton<TZButton>(this, "b_order_report", 2002284, "Rendelések");
    b_sale_report = NamedButton<TZButton>(this, "b_sale_report", 2002307, "Vétel/Eladás");
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {btn_store, btn_storemove, btn_buyorder, btn_suporder, btn_searchdata, btn_suplref,
                        b_order_report, b_sale_report})
        buttons->addWidget(b);
    buttons->addWidget(btn_mod_loc);
    buttons->addWidget(b_store_mod);
    buttons->addStretch(1);
    buttons->addWidget(btn_prev);
    buttons->addWidget(btn_next);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    // The five groups get the same stretch. Since showGroup leaves at most one of them visible,
    // that one takes the whole free height.
    layout->addWidget(store_group, 1);
    layout->addWidget(storemove_group, 1);
    for (QGroupBox *g : {border_group, sorder_group, search_group})
        layout->addWidget(g, 1);
    layout->addLayout(buttons);

    // Moving to another stock place reconsiders the buttons that depend on its type, quantity and
    // stock id.
    m_store->AfterScroll = [this](TDataSet *) { q_storeAfterScroll(); };
    connect(btn_mod_loc, &QPushButton::clicked, this, [this] { run([this] { btn_mod_locClick(); }); });
    // btn_store is enabled only for a part kept in stock while another group is open, so its state
    // also serves as the test for a way back. Without the right to the stock data Cancel leaves
    // the page at once.
    connect(b_cancel, &QPushButton::clicked, this, [this] {
        // Back from a detail group to the store data, else to the search page.
        if (btn_store->isEnabled() && !store_group->isVisible() && HasRight(QStringLiteral("store_inf"), false)) {
            showGroup(store_group);
            return;
        }
        if (OnBack)
            OnBack();
    });
    connect(btn_store, &QPushButton::clicked, this, [this] { run([this] { btn_storeClick(); }); });
    // The group button and the Search button inside the group share one handler: opening the list
    // and repeating it with changed filters are the same call.
    connect(btn_buyorder, &QPushButton::clicked, this, [this] { run([this] { btn_buyorderClick(); }); });
    connect(btn_border_search, &QPushButton::clicked, this, [this] { run([this] { btn_buyorderClick(); }); });
    connect(btn_suporder, &QPushButton::clicked, this, [this] { run([this] { btn_suporderClick(); }); });
    connect(btn_sorder_search, &QPushButton::clicked, this, [this] { run([this] { btn_suporderClick(); }); });
    connect(btn_searchdata, &QPushButton::clicked, this, [this] { run([this] { btn_searchdataClick(); }); });
    connect(b_reserve, &QPushButton::clicked, this, [this] { run([this] { b_reserveClick(); }); });
    connect(b_store_mod, &QPushButton::clicked, this, [this] { run([this] { b_store_modClick(); }); });
    // One alternative unit at a time; the page reloads in it, keeping the choice.
    for (QCheckBox *box : {chk_purchase_unit, chk_package_unit})
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            // Ticking one box clears the other with its signals blocked; otherwise the clearing
            // would run this handler again and load the part twice.
            QCheckBox *other = box == chk_purchase_unit ? chk_package_unit : chk_purchase_unit;
            if (on && other->isChecked()) {
                const QSignalBlocker quiet(other);
                other->setChecked(false);
            }
            // Clearing a box comes here too and, with no unit chosen, brings the part back in its
            // store unit. The part id equals m_partId, which is what lets read_rec keep a ticked
            // box.
            if (m_partId > 0)
                run([this] { read_rec(m_partId, QString(), 0); });
        });
    // The part's supplier prices of every supplier.
    connect(btn_suplref, &QPushButton::clicked, this, [this] {
        run([this] {
            TSupplierPartDataRequest request;
            request.owner = this;
            request.supplierId = recText("DEF_SUPPLIER").toInt();
            request.partNumber = e_number->text();
            request.allSuppliers = true;
            TPartsServices::ShowSupplierPartData(request);
        });
    });
    connect(rb_sellprice, &QPushButton::clicked, this, [this] {
        run([this] {
            TArticleSellPricesRequest request;
            request.owner = this;
            request.partId = m_partId;
            request.partText = e_number->text() + u' ' + e_name->text();
            TPartsServices::EditArticleSellPrices(request);
        });
    });
    connect(b_order_report, &QPushButton::clicked, this,
            [this] { run([this] { TPartsServices::ShowPartOrderReport(this, m_partId, e_number->text()); }); });
    connect(b_sale_report, &QPushButton::clicked, this,
            [this] { run([this] { TPartsServices::ShowPartReceiptsSalesReport(this, m_partId, e_number->text()); }); });
    connect(btnCustomerMemo, &QPushButton::clicked, this,
            [this] { ShowTextReadOnly(m_memo->toPlainText(), dpText(2102166, "Megjegyzés")); });
    {
        Tdata_mod *dm = Tdata_mod::Instance();
        b_store_mod->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("stock_correction_enabled")));
    }
    btn_suplref->setVisible(prices);
    // Supplier prices are purchase prices.
    for (QWidget *w : std::initializer_list<QWidget *>{l_sup_slow, ce_sup_slow, l_sup_fast, ce_sup_fast})
        w->setVisible(prices);
    // A changed criterion of a list closes it until searched again.
    const auto stale = [](TZRpcClientDBDataset *list, TZButton *search, TZButton *reserve) {
        // Closing the list keeps rows of the old filter from standing under the new one. Search
        // becomes the default button, so Enter repeats the query. The supplier orders pass null
        // for reserve, having no such button.
        list->Close();
        search->setEnabled(true);
        search->setDefault(true);
        if (reserve)
            reserve->setEnabled(false);
    };
    connect(dbc_border_type, &QComboBox::currentIndexChanged, this,
            [this, stale] { stale(m_border.get(), btn_border_search, b_reserve); });
    // The site box holds several ticks, so the list goes stale when its drop-down closes rather
    // than at an index change.
    connect(dbc_site, &TZCustomDBLookupComboBox::OnCloseUp, this,
            [this, stale] { stale(m_border.get(), btn_border_search, b_reserve); });
    connect(dbc_sorder_type, &QComboBox::currentIndexChanged, this,
            [this, stale] { stale(m_suporder.get(), btn_sorder_search, nullptr); });
    m_border->AfterScroll = [this](TDataSet *) {
        // A reservation can be opened when the row already has one to change or when the part has
        // free stock to reserve: RQ 2 with no free stock enables the button, RQ 0 with none does
        // not. The free stock comes from m_rec, so it is as old as the last read_rec.
        const bool rows = m_border->Active() && m_border->RecordCount() > 0;
        b_reserve->setEnabled(rows && (m_border->FieldByName(QStringLiteral("RQ"))->AsFloat() > 0 ||
                                       recText("FREE_STORE").toDouble() > 0));
    };
    try {
        m_sites->Open();
    } catch (const std::exception &) {
        // Without the site list the buyer orders of every site are listed.
    }
    // The site choice only where the main window shows its site.
    const TMainForm *main = TMainForm::Instance();
    const bool sitesShown = main && main->e_site && !main->e_site->isHidden();
    dbc_site->setVisible(sitesShown);
    l_site->setVisible(sitesShown);
    b_reserve->setEnabled(false);
    connect(btn_storemove, &QPushButton::clicked, this, [this] { run([this] { btn_storemoveClick(); }); });
    connect(dbg_move, &QAbstractItemView::doubleClicked, this, [this] { run([this] { showMoveDetails(); }); });
    dbg_move->installEventFilter(this);
    // While the memo is open it follows the current move, at the price of a server call for each
    // row visited. A closed memo costs nothing.
    m_move->AfterScroll = [this](TDataSet *) {
        if (p_move_memo->isVisible())
            run([this] { showMoveDetails(); });
    };
    connect(btn_move_search, &QPushButton::clicked, this, [this] { run([this] { btn_move_searchClick(); }); });
    // A changed filter closes the moves until searched again.
    const auto movesStale = [this] {
        m_move->Close();
        btn_move_search->setEnabled(true);
        btn_move_search->setDefault(true);
    };
    connect(DateEdit1, &QDateEdit::dateChanged, this, movesStale);
    connect(dbc_movetype, &QComboBox::currentIndexChanged, this, movesStale);
    connect(chk_old, &QCheckBox::toggled, this, movesStale);
    connect(b_memo_cancel, &QPushButton::clicked, this, [this] {
        // The height is kept for the next opening, but at least 40, so a memo dragged nearly shut
        // comes back readable.
        m_memoHeight = std::max(40, p_move_memo->height());
        p_move_memo->setVisible(false);
        b_memo_cancel->setEnabled(false);
        b_memo_cancel->setDefault(false);
        dbg_move->setFocus();
    });
    connect(btn_next, &QPushButton::clicked, this, [this] {
        // The page does not know the list it came from; these callbacks are set from outside, and
        // an unset one makes its button do nothing.
        if (OnNext)
            OnNext();
    });
    connect(btn_prev, &QPushButton::clicked, this, [this] {
        if (OnPrev)
            OnPrev();
    });
    btn_mod_loc->setEnabled(false);
}

TArticleDataPage::~TArticleDataPage() = default;

void TArticleDataPage::run(const std::function<void()> &work)
{
    RunPartsAction(this, work);
}

QString TArticleDataPage::recText(const char *field) const
{
    if (!m_rec->Active() || m_rec->RecordCount() == 0)
        return QString();
    const TField *f = m_rec->FindField(QString::fromLatin1(field));
    return f ? f->AsString() : QString();
}

// Loads the page for a part id or, with partId 0 or less, for a price list's part number. A
// supplier id of 0 or less falls back to the def_sup parameter. The same call with m_partId, an
// empty number and 0 reloads the current part after a change. The request is built while m_rec
// still holds the previous part; fields, lists and buttons follow only after the new record is in,
// because they read it through recText.
void TArticleDataPage::read_rec(int partId, const QString &priceListNumber, int supplierId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("artid"), partId);
    // The number is sent only when there is no id, so the two cannot contradict each other.
    JsonPut(doc, QStringLiteral("artnumber"), partId > 0 ? QString() : priceListNumber);
    JsonPut(doc, QStringLiteral("supid"), supplierId > 0 ? supplierId
                                                         : (dm ? dm->GetSysParamInt(QStringLiteral("def_sup")) : 0));
    // The flag travels as "y" or an empty text, not as a boolean; the same parameter later shows
    // or hides the yearly columns.
    JsonPut(doc, QStringLiteral("extended_part_movedatas"),
            dm && dm->GetSysParamFlag(QStringLiteral("extended_part_movedatas")) ? QStringLiteral("y") : QString());
    JsonPut(doc, QStringLiteral("site_id"), dm ? dm->CurrentSiteId() : 0);
    // chosenUnitId reads the unit from the old record, so this has to come before m_rec is loaded.
    // The choice survives only a reload of the same part; in all other cases both boxes are
    // cleared.
    if (chosenUnitId() > 0 && partId == m_partId)
        JsonPut(doc, QStringLiteral("unit_id"), chosenUnitId());
    else
        for (QCheckBox *c : {chk_purchase_unit, chk_package_unit}) {
            // Another part starts in its store unit.
            const QSignalBlocker quiet(c);
            // With its signals live, a cleared box could call read_rec again from inside this
            // call.
            c->setChecked(false);
        }
    const QVariant reply = RegisterSession()->Call(QStringLiteral("stock.get_article_datas"), {doc});
    m_rec->LoadJsonResult(JsonReadVar(reply, QStringLiteral("art_datas")));
    // The id comes from the reply, not from the argument. If the reply has no ART_ID, m_partId is
    // 0, and the purchase price history and the reload on a unit change stay idle, as both ask for
    // an id above 0.
    m_partId = recText("ART_ID").toInt();
    e_number->setText(recText("ART_NUMBER").trimmed());
    e_name->setText(recText("ARTNAME"));
    e_artgroup->setText(RegisterQueryRow(QStringLiteral("select code || ' ' || description d from artgroup where "
                                                        "artgroup_id = :g"),
                                         {{QStringLiteral("g"), recText("ARTGROUP_ID").toInt()}})
                            .value(QStringLiteral("D"))
                            .toString());
    e_unit->setText(RegisterQueryRow(QStringLiteral("select nvl(paramsname('ART_UNIT', 1, unit_id), code) d from "
                                                    "art_unit where unit_id = :u"),
                                     {{QStringLiteral("u"), recText("STORE_UNIT_ID").toInt()}})
                        .value(QStringLiteral("D"))
                        .toString());
    ce_storeprice->setText(recText("STOREPRICE"));
    // A flagged stock price is drawn red.
    l_storeprice->setStyleSheet(recText("PRICE_VALID").isEmpty() ? QString() : QStringLiteral("color: red;"));
    ce_sellprice->setText(recText("SELLPRICE"));
    ce_full_store->setText(recText("FULL_STORE"));
    ce_own_store->setText(recText("OWN_STORE"));
    ce_free_store->setText(recText("FREE_STORE"));
    ce_reserved->setText(recText("RESERVED_FOR_ORDER"));
    ce_othersite->setText(recText("OTHERSITE_STORE"));
    ce_suporder->setText(recText("SUPPLIER_ORDER"));
    // For optional references: a key of 0 or less gives an empty text without asking the server.
    // The statement has to bind :k and name its result d.
    const auto lookup = [](const char *sql, int key) {
        return key <= 0 ? QString()
                        : RegisterQueryRow(QString::fromLatin1(sql), {{QStringLiteral("k"), key}})
                              .value(QStringLiteral("D"))
                              .toString();
    };
    e_booking_group->setText(lookup("select code || ' ' || description d from art_booking_group where artgroup_id = :k",
                                    recText("ART_BOOKING_GROUP_ID").toInt()));
    // A price-list row has no groups of its own.
    for (QWidget *w : std::initializer_list<QWidget *>{l_artgroup, e_artgroup, l_booking_group, e_booking_group})
        w->setVisible(partId > 0);
    ce_sellprice_1->setText(recText("SELLPRICE_1"));
    ce_sup_slow->setText(recText("SUPPLIER_PRICE_SLOW"));
    ce_sup_fast->setText(recText("SUPPLIER_PRICE_FAST"));
    // Keeps the day and drops the time: "2024-03-05 10:20:00" becomes "2024.03.05". An empty value
    // stays empty.
    e_last_modified->setText(recText("LAST_MODIFIED").left(10).replace(u'-', u'.'));
    e_margin->setText(lookup("select code || ' ' || description d from margin where margin_id = :k",
                             recText("MARGIN_ID").toInt()));
    e_tax->setText(lookup("select code d from taxcode where tax_id = :k", recText("TAX_ID").toInt()));
    e_ksh->setText(recText("KSHNUMBER"));
    // Flags come as text, and any non-empty text counts as set.
    chk_permanent->setChecked(!recText("PERMANENT").isEmpty());
    chk_stored->setChecked(!recText("STORED").isEmpty());
    for (const auto &[field, key] :
         {std::pair{ce_buyer_order, "BUYER_ORDER"}, std::pair{ce_service_store, "SERVICE_STORE"},
          std::pair{ce_consignation, "CONSIGNATION_STORE"}, std::pair{ce_get_sale, "GET_SALE_STORE"},
          std::pair{ce_tempq, "TEMPQ"},
          std::pair{ce_min, "MIN_STORE"}, std::pair{ce_max, "MAX_STORE"}, std::pair{ce_service_min, "SERVICE_MIN_STORE"},
          std::pair{ce_min_value, "MIN_STORE_VALUE"}, std::pair{ce_max_value, "MAX_STORE_VALUE"},
          std::pair{ce_min_order, "MIN_ORDER_QUANTITY"}, std::pair{e_eurocode, "FORD_EUROCODE"},
          std::pair{e_return_price, "FORD_RETURN_PRICE"}, std::pair{ce_hospice_q, "HOSPICE_Q"}})
        field->setText(recText(key));
    for (const auto &[field, key] : {std::pair{e_lastsupply, "LASTSUPPLYDATE"}, std::pair{e_lastsale, "LASTSALEDATE"}})
        field->setText(recText(key).left(10).replace(u'-', u'.'));
    const QString unitSql = QStringLiteral("select nvl(paramsname('ART_UNIT', 1, unit_id), code) d from art_unit "
                                           "where unit_id = :k");
    for (const auto &[unit, mult, div, box, unitKey, multKey, divKey] :
         {std::tuple{e_purchase_unit, e_purchase_mult, e_purchase_div, chk_purchase_unit, "PURCHASE_UNIT_ID",
                     "PURCHASE_UNIT_MULTIPLIER", "PURCHASE_UNIT_DIVIDER"},
          std::tuple{e_package_unit, e_package_mult, e_package_div, chk_package_unit, "PACKAGE_UNIT_ID",
                     "PACKAGE_UNIT_MULTIPLIER", "PACKAGE_UNIT_DIVIDER"}}) {
        // A missing unit gives 0: its name stays empty and its box cannot be ticked.
        const int id = recText(unitKey).toInt();
        unit->setText(lookup(unitSql.toLatin1().constData(), id));
        box->setEnabled(id > 0);
        mult->setText(recText(multKey));
        div->setText(recText(divKey));
        // A multiplier of 12 with no divider shows only the multiplier. An empty or zero factor
        // hides its field, since there is nothing to convert by.
        mult->setVisible(recText(multKey).toDouble() != 0);
        div->setVisible(recText(divKey).toDouble() != 0);
    }
    // The factory data of a Ford part group, the replacement kind red where it warns.
    const bool fordGroup = recText("ARTGROUP_TYPE_CODE") == QLatin1String("1");
    ford_group->setVisible(fordGroup);
    // -1 marks a missing kind, which gives no text and no warning colour.
    const int replacement = recText("REPLACEMENT_ID").isEmpty() ? -1 : recText("REPLACEMENT_ID").toInt();
    e_replacement->setText(replacement < 0 ? QString()
                                           : lookup("select description d from code_list where list_name = "
                                                    "'replacement' and item_id = :k",
                                                    replacement));
    // Red is for kind 2 and for 6, 7 and 8; kind 5, for example, keeps the normal colour.
    e_replacement->setStyleSheet(replacement == 2 || (replacement >= 6 && replacement <= 8)
                                     ? QStringLiteral("color: red;")
                                     : QString());
    m_memo->setPlainText(recText("MEMO"));
    // The sales history of a part record, at most seven rows high; a price-list row has none.
    m_history->Close();
    dbg_history->setVisible(partId > 0);
    if (partId > 0) {
        m_history->LoadJsonResult(JsonReadVar(reply, QStringLiteral("store_history")));
        const bool yearly = dm && dm->GetSysParamFlag(QStringLiteral("extended_part_movedatas"));
        for (const char *f : {"S_PREV2_YEAR", "S_PREV_YEAR", "S_AKT_YEAR"})
            dbg_history->ColumnByFieldName(QString::fromLatin1(f))->SetVisible(yearly);
        // The captions do not depend on the part, so they are set once. Row 0 of the month list
        // names S0, row 1 names S1 and so on to S11. With fewer than 12 rows S11 stays without a
        // caption and the next load tries again.
        if (dbg_history->ColumnByFieldName(QStringLiteral("S11"))->Caption().isEmpty())
            if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
                if (TDataSet *months = base->GetLast12MonthDS()->DataSet()) {
                    int i = 0;
                    for (months->First(); !months->Eof() && i < 12; months->Next(), ++i)
                        dbg_history->ColumnByFieldName(QStringLiteral("S%1").arg(i))
                            ->SetCaption(months->FieldByName(QStringLiteral("CODE"))->AsString());
                }
        // One row is added to at most six records. With a row height of 20, 3 records give 4 * 20
        // + 4 = 84 and 30 records give 7 * 20 + 4 = 144; further records are reached by scrolling.
        dbg_history->setFixedHeight((qMin(m_history->RecordCount(), 6) + 1) * GridRowHeight() + 4);
    }
    m_store->Close();
    // The moves are listed from the server's date less the days the installation shows.
    DateEdit1->setDate((dm ? dm->GetServerDateTime().date() : qiro::ClockToday())
                           .addDays(-(dm ? dm->GetSysParamInt(QStringLiteral("default_artview_move_days")) : 0)));
    // These lists belong to the previous part. They are closed and not reloaded; each comes back
    // when its button is pressed.
    for (TZRpcClientDBDataset *d : {m_move.get(), m_border.get(), m_suporder.get(), m_statcodes.get(), m_search.get(),
                                    m_subs.get(), m_subsD.get(), m_replace.get()})
        d->Close();
    // Without the right to the stock data no group is shown here. This has to follow the loading
    // of m_rec, as the button states derive from the new STORED flag.
    showGroup(HasRight(QStringLiteral("store_inf"), false) ? store_group : nullptr);
    // Only a part kept in stock has places to list; otherwise m_store stays closed and the stock
    // buttons go off below.
    if (!recText("STORED").isEmpty())
        m_store->LoadJsonResult(JsonReadVar(reply, QStringLiteral("store_list")));
    // Called directly because a closed m_store gives no scroll event to set the buttons.
    q_storeAfterScroll();
    if (AtEnd)
        btn_next->setEnabled(!AtEnd());
    if (AtStart)
        btn_prev->setEnabled(!AtStart());
}

// Opens the moves of the current stock place. Types 9 and 10 are refused here as in
// q_storeAfterScroll, which already keeps the button off for them; the two tests have to stay
// alike. The heading repeats quantity, unit and place of the row, as the grid of places is hidden
// from now on.
void TArticleDataPage::btn_storemoveClick()
{
    if (!HasRight(QStringLiteral("store_inf"), true) || !m_store->Active() || m_store->RecordCount() == 0)
        return;
    const auto value = [this](const char *field) { return m_store->FieldByName(QString::fromLatin1(field))->AsString(); };
    const int type = value("STORETYPE_ID").toInt();
    if (type == 9 || type == 10)
        return;
    showGroup(storemove_group);
    l_move_place->setText(value("QUANTITY") + u' ' + value("UNITNAME") + u' ' + value("PLACENAME").trimmed());
    {
        // Each opening starts without the old moves. The signal is blocked because loadMoves
        // follows at once and needs no stale mark before it.
        const QSignalBlocker quiet(chk_old);
        chk_old->setChecked(false);
    }
    loadMoves();
}

// Unlike btn_storemoveClick this keeps the old-moves box as the user set it and leaves the heading
// alone.
void TArticleDataPage::btn_move_searchClick()
{
    if (!HasRight(QStringLiteral("store_inf"), true) || !m_store->Active() || m_store->RecordCount() == 0)
        return;
    loadMoves();
}

// Lists the moves of the current m_store row from the chosen day on. m_store must be open with a
// row, which both callers check, because its fields are read here without a test.
void TArticleDataPage::loadMoves()
{
    const auto value = [this](const char *field) { return m_store->FieldByName(QString::fromLatin1(field))->AsString(); };
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant doc = detailDocument();
    JsonPut(doc, QStringLiteral("fromdate"), DateEdit1->date().toString(QStringLiteral("yyyy.MM.dd")));
    // An id the row does not have is left out rather than sent as 0.
    for (const char *key : {"stock_id", "cus_link_id", "cus_id"})
        if (!value(key).isEmpty())
            JsonPut(doc, QString::fromLatin1(key), value(key).toInt());
    JsonPut(doc, QStringLiteral("site_id"), dm ? dm->CurrentSiteId() : 0);
    if (const int type = dbc_movetype->currentData().toInt(); type > 0)
        JsonPut(doc, QStringLiteral("movetype_id"), type);
    // isVisibleTo tells whether the box is hidden within the page, whatever the state of the page
    // itself. A box the installation hides can thus not switch the old moves on.
    if (chk_old->isVisibleTo(this) && chk_old->isChecked())
        JsonPut(doc, QStringLiteral("old"), QStringLiteral("y"));
    QVariant reply = RegisterSession()->Call(QStringLiteral("stock.get_article_movelist"), {doc});
    m_move->LoadJsonResult(reply);
    if (m_move->RecordCount() == 0) {
        // Nothing since the period start: the part's whole history.
        JsonPut(doc, QStringLiteral("fromdate"), QString());
        // The document is sent again with only the start day emptied, so the place and the move
        // type still apply. The date edit keeps showing the day that gave no rows.
        reply = RegisterSession()->Call(QStringLiteral("stock.get_article_movelist"), {doc});
        m_move->LoadJsonResult(reply);
    }
    if (m_move->RecordCount() > 0)
        m_move->Last();
    // An open memo is refreshed for the new current row; a closed one is emptied so it cannot show
    // an earlier move later.
    if (p_move_memo->isVisible())
        showMoveDetails();
    else
        m_move_memo->clear();
    // The list now matches its filters, so Search rests until movesStale wakes it.
    btn_move_search->setEnabled(false);
    btn_move_search->setDefault(false);
    // While the moves are shown, the way on leads back to the stock places through Store or
    // Cancel.
    for (TZButton *b : {btn_storemove, btn_buyorder, btn_suporder, btn_searchdata})
        b->setEnabled(false);
    btn_store->setEnabled(!recText("STORED").isEmpty());
    dbg_move->setFocus();
}

// Fetches one move and writes it as caption and text lines into the memo, opening the memo if
// needed. It runs on a double click, on Enter and, while the memo is open, after a reload and on a
// change of row, so it returns quietly when there is no move to show.
void TArticleDataPage::showMoveDetails()
{
    if (!m_move->Active() || m_move->RecordCount() == 0)
        return;
    const int move = m_move->FieldByName(QStringLiteral("STOREMOVE_ID"))->AsInteger();
    if (move <= 0)
        return;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("srmid"), move);
    const QVariant reply = RegisterSession()->Call(QStringLiteral("stock.get_article_move_details"), {doc});
    // A local dataset is enough: only the first row is used, and its values are copied under
    // upper-case names for MoveMemoLines.
    TZRpcClientDBDataset details;
    details.LoadJsonResult(JsonReadVar(reply, QStringLiteral("move_list")));
    TMoveMemoInput in;
    if (details.RecordCount() > 0)
        for (int i = 0; i < details.FieldCount(); ++i)
            in.details.insert(details.Fields(i)->FieldName().toUpper(), details.Fields(i)->AsString());
    in.quantity = m_move->FieldByName(QStringLiteral("QUANTITY"))->AsFloat();
    if (const TField *user = m_move->FindField(QStringLiteral("CUS_LINK_NAME")))
        in.moveUser = user->AsString();
    // The right is asked at each call and handed on, so the line builder knows whether prices may
    // appear.
    in.canViewPrices = HasRight(QStringLiteral("can_view_beszerzar"), false);
    QStringList lines;
    for (const auto &[id, text] : MoveMemoLines(in))
        lines << GetLangText(id, QString()).trimmed() + QStringLiteral(": ") + text;
    m_move_memo->setPlainText(lines.join(u'\n'));
    // The sizes are set only when the memo opens, so a splitter the user has moved stays where it
    // is. With a height of 400 and a kept memo height of 120 the list is given 280; it is not
    // given less than 40.
    if (!p_move_memo->isVisible()) {
        p_move_memo->setVisible(true);
        move_splitter->setSizes({std::max(40, move_splitter->height() - m_memoHeight), m_memoHeight});
    }
    b_memo_cancel->setEnabled(true);
    // From now on Enter closes the memo, unless the move list has the focus, where eventFilter
    // takes the key.
    b_memo_cancel->setDefault(true);
}

// Sets the buttons that depend on the current stock place. Without a row every value is empty, the
// type is 0 and all three buttons go off. It reads STORED and the chosen unit from m_rec, so m_rec
// has to be loaded first.
void TArticleDataPage::q_storeAfterScroll()
{
    const bool row = m_store->Active() && m_store->RecordCount() > 0;
    const auto value = [this, row](const char *field) {
        const TField *f = row ? m_store->FindField(QString::fromLatin1(field)) : nullptr;
        return f ? f->AsString() : QString();
    };
    const int type = value("STORETYPE_ID").toInt();
    // A locator can be changed only at a place of type 1, 4 or 6 that is empty: type 4 with
    // quantity 0 enables the button, type 4 with quantity 3 does not. An empty quantity counts as
    // 0.
    btn_mod_loc->setEnabled(row && (type == 1 || type == 4 || type == 6) && value("QUANTITY").toDouble() == 0);
    btn_storemove->setEnabled(row && !recText("STORED").isEmpty() && type != 0 && type != 9 && type != 10);
    // A correction needs a stock id above 0 and the part in its store unit; as soon as an
    // alternative unit is chosen the button goes off.
    b_store_mod->setEnabled(row && value("STOCK_ID").toInt() > 0 && type != 9 && chosenUnitId() == 0);
}

// Corrects the current stock place. The quantity right alone is enough to go on without a warning;
// the locator right alone allows only the locator; with neither, the user is warned and nothing
// opens.
void TArticleDataPage::b_store_modClick()
{
    if (!b_store_mod->isEnabled() || !m_store->Active() || m_store->RecordCount() == 0)
        return;
    const bool locator = HasRight(QStringLiteral("stock_correction_locator"), false);
    const bool quantity = HasRight(QStringLiteral("stock_correct_qantitylocator"), false);
    if (!quantity) {
        // Name what is missing; with the locator right alone the locator can still change.
        Tdata_mod *dm = Tdata_mod::Instance();
        // Holding only the locator right lists one missing right and goes on with quantityAllowed
        // false. Holding neither lists both and stops after the message. Without the data module
        // the bare name of the right is shown.
        QStringList missing;
        for (const auto &[right, held] : {std::pair{"stock_correction_locator", locator},
                                          std::pair{"stock_correct_qantitylocator", quantity}})
            if (!held)
                missing << QStringLiteral("    ") + (dm ? dm->GetRightMemo(QString::fromLatin1(right), QString(), 0, true)
                                                      : QString::fromLatin1(right));
        AppMessageDlg(dpText(1012647, "Figyelem! Ön nem rendelkezik a funkcióhoz szükséges alábbi joggal:") + u'\n' +
                          missing.join(u'\n'),
                      mtWarning, mbOK);
        if (!locator)
            return;
    }
    const auto value = [this](const char *f) { return m_store->FieldByName(QString::fromLatin1(f))->AsString(); };
    TStockCorrectionRequest request;
    request.owner = this;
    request.partId = m_partId;
    request.partNumber = e_number->text();
    request.partName = e_name->text();
    request.stockId = value("STOCK_ID").toInt();
    request.quantity = value("QUANTITY").toDouble();
    request.location = value("LOCATION");
    request.unitName = value("UNITNAME");
    request.quantityAllowed = quantity;
    // All places of the part go along with the chosen one. They are read by row number, so the
    // cursor stays on the place to be corrected.
    const TField *stock = m_store->FieldByName(QStringLiteral("STOCK_ID"));
    const TField *onHand = m_store->FieldByName(QStringLiteral("QUANTITY"));
    const TField *place = m_store->FieldByName(QStringLiteral("LOCATION"));
    for (int r = 0; r < m_store->RecordCount(); ++r)
        request.rows.append({m_store->ValueAt(r, stock).toInt(), m_store->ValueAt(r, onHand).toDouble(),
                             m_store->ValueAt(r, place).toString()});
    // A false result leaves the page and its cursor as they are; a true one reloads the whole
    // part, since totals such as the free stock come from m_rec and not from m_store.
    if (TPartsServices::ShowStockCorrection(request))
        read_rec(m_partId, QString(), 0);
}

// Gives an empty stock place a new locator. The enabled state of the button stands for the checks
// made in q_storeAfterScroll, among them that m_store has a current row, on which the field reads
// below depend.
void TArticleDataPage::btn_mod_locClick()
{
    if (!btn_mod_loc->isEnabled())
        return;
    bool ok = false;
    const QString location = QInputDialog::getText(this, dpText(1011592, "Lokátor módosítása"),
                                                   dpText(1004411, "Új lokátor:"), QLineEdit::Normal, QString(), &ok);
    // ok tells Cancel from an empty text; OK with nothing typed goes on with an empty locator.
    if (!ok)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // 0 means no limit. With a limit of 8, a text of 9 characters is refused before anything is
    // sent.
    const int maxLength = dm ? dm->GetSysParamInt(QStringLiteral("max_locator_length")) : 0;
    if (maxLength > 0 && location.size() > maxLength) {
        AppMessageDlg(dpText(1012845, "A lokátor túl hosszú!"), mtWarning, mbOK);
        return;
    }
    // Kept in a variable because the reload below replaces the rows; Locate uses it to return to
    // the same place.
    const int stockId = m_store->FieldByName(QStringLiteral("STOCK_ID"))->AsInteger();
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("part_id"), m_store->FieldByName(QStringLiteral("ART_ID"))->AsInteger());
    JsonPut(doc, QStringLiteral("location"), location.toUpper());
    JsonPut(doc, QStringLiteral("stock_id"), stockId);
    if (chosenUnitId() > 0)
        JsonPut(doc, QStringLiteral("unit_id"), chosenUnitId());
    // One document serves both calls: the update and then the new list of places, in the chosen
    // unit if there is one. If the update throws, the list is left as it was.
    RegisterSession()->Call(QStringLiteral("stock.update_article_location"), {doc});
    const QVariant reply = RegisterSession()->Call(QStringLiteral("stock.get_article_storelist"), {doc});
    m_store->LoadJsonResult(reply);
    m_store->Locate(QStringLiteral("STOCK_ID"), stockId, 0);
    q_storeAfterScroll();
}

// Shows the given group and hides the others; a null pointer hides them all. groupButtons has to
// come after, as it derives the button states from which group is visible.
void TArticleDataPage::showGroup(QGroupBox *group)
{
    for (QGroupBox *g : {store_group, storemove_group, border_group, sorder_group, search_group})
        g->setVisible(g == group);
    btn_mod_loc->setVisible(group == store_group);
    groupButtons();
}

void TArticleDataPage::groupButtons()
{
    // Another group than the stock places can go back to them; the detail lists are for
    // parts kept in stock.
    const bool stored = !recText("STORED").isEmpty();
    btn_store->setEnabled(!store_group->isVisible() && stored);
    btn_buyorder->setEnabled(stored && !border_group->isVisible());
    btn_suporder->setEnabled(stored && !sorder_group->isVisible());
    btn_searchdata->setEnabled(stored && !search_group->isVisible());
    btn_suplref->setEnabled(stored);
}

// What the calls for the detail lists have in common: the part and, where one is chosen, the
// alternative unit. Callers add their own filters.
QVariant TArticleDataPage::detailDocument() const
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("artid"), m_partId);
    if (chosenUnitId() > 0)
        JsonPut(doc, QStringLiteral("unit_id"), chosenUnitId());
    return doc;
}

// 0 means the store unit. The boxes exclude each other, so the order of the tests does not matter.
// The id comes from the loaded record, so a ticked box can still give 0 if the record has no such
// unit.
int TArticleDataPage::chosenUnitId() const
{
    if (chk_purchase_unit->isChecked())
        return recText("PURCHASE_UNIT_ID").toInt();
    if (chk_package_unit->isChecked())
        return recText("PACKAGE_UNIT_ID").toInt();
    return 0;
}

// Nothing is fetched: m_store still holds the places loaded by read_rec or by the last locator
// change.
void TArticleDataPage::btn_storeClick()
{
    if (!HasRight(QStringLiteral("store_inf"), true))
        return;
    showGroup(store_group);
    wDBGrid->setFocus();
}

void TArticleDataPage::btn_buyorderClick()
{
    // Either right is enough. Only when both are missing is the view right asked again with true,
    // for the effect of that call, as its result is not used.
    if (!HasRight(QStringLiteral("customer_order_view"), false) && !HasRight(QStringLiteral("customer_order_edit"), false)) {
        HasRight(QStringLiteral("customer_order_view"), true);
        return;
    }
    // The group must be visible before the site box is read: isVisibleTo also looks at the parents
    // up to the page, so inside a hidden group it would say no and the ticked sites would be
    // ignored.
    showGroup(border_group);
    QVariant doc = detailDocument();
    if (const int type = dbc_border_type->currentData().toInt(); type > 0)
        JsonPut(doc, QStringLiteral("order_type_id"), type);
    // No ticked site adds no site key; sites 1 and 3 go as "1,3".
    const QStringList sites = dbc_site->isVisibleTo(this) ? CheckComboSelectedKeys(dbc_site) : QStringList();
    if (!sites.isEmpty())
        JsonPut(doc, QStringLiteral("sites"), sites.join(u','));
    // The site column where more than the session's own site is asked for.
    Tdata_mod *dm = Tdata_mod::Instance();
    // For own site 3: a tick on 3 alone or no tick hides the column, while 4 alone or 3 and 4
    // together show it.
    const QString ownSite = QString::number(dm ? dm->CurrentSiteId() : 0);
    dbg_border->ColumnByFieldName(QStringLiteral("SITE_NAME"))
        ->SetVisible(!sites.isEmpty() && (sites.size() > 1 || sites.first() != ownSite));
    m_border->LoadJsonResult(RegisterSession()->Call(QStringLiteral("stock.get_article_buyorders"), {doc}));
    m_border->First();
    // Run by hand so that b_reserve is set for an empty list as well, whether or not a scroll
    // event came.
    m_border->AfterScroll(m_border.get());
    btn_border_search->setEnabled(false);
    btn_border_search->setDefault(false);
    dbg_border->setFocus();
}

// Works like btn_buyorderClick, but sends the current site only; there is no site choice and no
// reservation here.
void TArticleDataPage::btn_suporderClick()
{
    if (!HasRight(QStringLiteral("supplier_order_view"), false) && !HasRight(QStringLiteral("supplier_order_edit"), false)) {
        HasRight(QStringLiteral("supplier_order_view"), true);
        return;
    }
    showGroup(sorder_group);
    QVariant doc = detailDocument();
    if (const int type = dbc_sorder_type->currentData().toInt(); type > 0)
        JsonPut(doc, QStringLiteral("order_type_id"), type);
    Tdata_mod *dm = Tdata_mod::Instance();
    JsonPut(doc, QStringLiteral("site_id"), dm ? dm->CurrentSiteId() : 0);
    m_suporder->LoadJsonResult(RegisterSession()->Call(QStringLiteral("stock.get_article_suporders"), {doc}));
    m_suporder->First();
    btn_sorder_search->setEnabled(false);
    btn_sorder_search->setDefault(false);
    dbg_suporder->setFocus();
}

// One reply carries all five lists, each under its own key, so they are loaded together. The
// number and name on the page go along with the part id.
void TArticleDataPage::btn_searchdataClick()
{
    showGroup(search_group);
    QVariant doc = detailDocument();
    JsonPut(doc, QStringLiteral("artnumber"), e_number->text());
    JsonPut(doc, QStringLiteral("art_name"), e_name->text());
    const QVariant reply = RegisterSession()->Call(QStringLiteral("stock.get_article_search_datas"), {doc});
    for (const auto &[list, key] :
         {std::pair{m_statcodes.get(), "statcodes"}, std::pair{m_search.get(), "search"},
          std::pair{m_subs.get(), "synonym"}, std::pair{m_subsD.get(), "synonym_d"},
          std::pair{m_replace.get(), "change_group"}})
        list->LoadJsonResult(JsonReadVar(reply, QString::fromLatin1(key)));
    // The replacement group only where parts are grouped by replacement.
    Tdata_mod *dm = Tdata_mod::Instance();
    // dm is tested first, which also guards CurrentBrandId in the arguments; the parameter is read
    // for the current brand.
    g_replace->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("change_group_enable"), dm->CurrentBrandId()));
}

// Opens the reservation of the current buyer order row. The button state, set by m_border's
// AfterScroll, stands for the check that there is a row.
void TArticleDataPage::b_reserveClick()
{
    if (!b_reserve->isEnabled() || !HasRight(QStringLiteral("reserve_edit"), true))
        return;
    const auto number = [this](const char *f) { return m_border->FieldByName(QString::fromLatin1(f))->AsFloat(); };
    const auto value = [this](const char *f) { return m_border->FieldByName(QString::fromLatin1(f))->AsString(); };
    // BUYER_ORDER_ID names the order item, not the order: the address query below reaches the head
    // through buyer_order_head_id.
    const int order = value("BUYER_ORDER_ID").toInt();
    const double rq = number("RQ"), oq = number("OQ"), coq = number("COQ");
    const double freeStock = recText("FREE_STORE").toDouble();
    TBuyerReserveRequest request;
    request.owner = this;
    request.buyerOrderItemId = order;
    request.partId = m_partId;
    request.orderNumber = value("ORDER_PREFIX");
    request.unitMultiplier = number("UNIT_MULTIPLAYER");
    request.freeStock = freeStock;
    // What is still to be reserved, as far as the free stock reaches.
    request.proposedQuantity = rq;
    // With 10 ordered, 3 completed and 2 reserved, 5 are still open. A free stock of 4 proposes 2
    // + 4 = 6, a free stock of 20 proposes 2 + 5 = 7. With no free stock, or with nothing open,
    // the proposal stays at what is reserved already.
    if (oq != rq + coq && freeStock > 0)
        request.proposedQuantity = rq + std::min(freeStock, oq - coq - rq);
    request.reservedQuantity = rq;
    request.orderedQuantity = oq;
    request.unitName = e_unit->text();
    request.partText = e_number->text() + u' ' + e_name->text();
    request.buyerName = value("CUS_NAME");
    if (rq > 0) {
        // The address is looked up only when something is reserved already, which saves the query
        // otherwise. The outer join keeps the row when the order's customer is not found.
        const QVariantMap address = RegisterQueryRow(
            QStringLiteral("select c.cus_postcode||' '||c.cus_city city, c.cus_address  from customer c, "
                           "buyer_order_head h, buyer_order b  where b.buyer_order_id = :b and h.buyer_order_head_id "
                           "= b.buyer_order_head_id and c.cus_id(+) = h.cus_id"),
            {{QStringLiteral("b"), order}});
        request.buyerAddress = address.value(QStringLiteral("CITY")).toString() + u'\n' +
                               address.value(QStringLiteral("CUS_ADDRESS")).toString();
    }
    if (TPartsServices::OpenBuyerReserve(request)) {
        // The order matters: read_rec brings the new free stock but closes the order list and
        // leaves its group; btn_buyorderClick then opens the list again and sets b_reserve from
        // the new free stock.
        read_rec(m_partId, QString(), 0);
        btn_buyorderClick();
    }
}

void TArticleDataPage::RestoreSiteChoice()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dbc_site->isVisibleTo(this))
        return;
    QString kept;
    try {
        kept = dm->ReadUserProfileValue(QString::fromLatin1(kSiteProfileSection), QString::fromLatin1(kSiteProfileKey),
                                        0, 0)
                   .toString();
    } catch (const std::exception &) {
        kept.clear();
    }
    // The stored text is a comma list such as "1,3". A blank or unreadable one ticks the current
    // site instead.
    CheckComboSelectKeys(dbc_site, kept.trimmed().isEmpty() ? QString::number(dm->CurrentSiteId()) : kept,
                         QStringLiteral(","), true);
}

void TArticleDataPage::SaveSiteChoice()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dbc_site->isVisibleTo(this))
        return;
    // Written with the same comma that RestoreSiteChoice splits by. With nothing ticked an empty
    // text is stored, which a later restore turns into the current site.
    dm->WriteUserProfileValue(QString::fromLatin1(kSiteProfileSection), QString::fromLatin1(kSiteProfileKey), 0, 0, 0,
                              QVariant(), QVariant(), CheckComboSelectedKeys(dbc_site).join(u','), QStringLiteral("S"));
}

bool TArticleDataPage::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a move shows its details and goes no further: the memo's Cancel is then
    // the default button and would close it at once.
    if (watched == dbg_move && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad. Other keys go on to the
        // base class, so the grid keeps its own keyboard handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            run([this] { showMoveDetails(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
