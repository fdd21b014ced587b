/*
 * Lists part menus with their items in two grids and lets the user add, change and delete both.
 * The search criteria feed refresh, which opens the menu query, finds the last used menu again and
 * calls loadItems for the lower grid; scrolling in the upper grid reloads the items as well. The
 * grid that last had focus sets m_itemsTarget, and the shared New, Modify and Delete buttons act
 * on that side. While a head or an item is being edited the rest of the window is locked, and a
 * save ends in refresh.
 */
#include "parts/master/menus/artmenu.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsguard.h"
#include "parts/master/search/articlesearch.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "parts/common/partsgrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QString amText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Stops before the where clause; refresh adds the conditions and the order as further lines.
const char kMenuSql[] =
    "select code, description, art_menu_price_n(art_menu_head_id) sellprice, free_art_menu(art_menu_head_id) "
    "free_store, full_store_art_menu(art_menu_head_id) full_store, art_menu_head_id from art_menu_head";
// An article with no store rows gets a full stock of 0 through nvl instead of null. :phead has to
// be bound before each opening, which loadItems does.
const char kItemSql[] =
    "select i.item_no, i.art_id, i.quantity, a.art_name, a.art_number, freestore(i.art_id) free_store, (select "
    "nvl(sum(s.quantyty), 0) from store s where s.art_id = i.art_id) full_store from article a, art_menu_item i where "
    "i.art_menu_head_id = :phead and "
    "a.art_id = i.art_id order by i.item_no";

} // namespace

// m_givenMenuId stays fixed and ties the window to one menu when above 0. m_currentMenuId starts
// with the same value but moves on with editing, and refresh uses it to find the row again.
Tart_menu_frm::Tart_menu_frm(int menuId, bool showNew, bool showModify, QWidget *owner)
    : TZForm(owner), m_givenMenuId(menuId), m_currentMenuId(menuId), m_showModify(showModify)
{
    SetName(QStringLiteral("art_menu_frm"));
    setWindowTitle(amText(1011396, "Cikk menü"));
    m_menu = std::make_unique<TZRpcClientDBQuery>();
    m_item = std::make_unique<TZRpcClientDBQuery>();
    for (TZRpcClientDBQuery *q : {m_menu.get(), m_item.get()})
        q->SetSession(RegisterSession());
    // The item statement never changes, so it is set once; the menu statement depends on the
    // criteria and is put together in refresh.
    m_item->SetSql({QString::fromLatin1(kItemSql)});
    m_menuSource = std::make_unique<TDataSource>();
    m_menuSource->SetDataSet(m_menu.get());
    m_itemSource = std::make_unique<TDataSource>();
    m_itemSource->SetDataSet(m_item.get());

    Panel3 = new QWidget(this);
    auto *search = new QHBoxLayout(Panel3);
    e_code = new TZEdit(Panel3);
    e_code->setObjectName(QStringLiteral("e_code"));
    // The code condition in refresh compares without upper(), unlike the one for the description,
    // so the typed code is put in upper case here.
    e_code->SetCharCase2(TZEdit::ecUpperCase);
    e_name = new QLineEdit(Panel3);
    e_name->setObjectName(QStringLiteral("e_name"));
    cb_by_part = new QCheckBox(amText(1002022, "Résznév szerint"), Panel3);
    cb_by_part->setObjectName(QStringLiteral("cb_by_part"));
    btn_search = NamedButton<TZButton>(Panel3, "btn_search", 1000038, "Search");
    search->addWidget(new QLabel(amText(1011397, "Menu kód"), Panel3));
    search->addWidget(e_code);
    search->addWidget(new QLabel(amText(1002007, "Megnevezés"), Panel3));
    search->addWidget(e_name, 1);
    search->addWidget(cb_by_part);
    search->addWidget(btn_search);

    p_head = new QWidget(this);
    tv_head = PartsListGrid(p_head, "tv_head", m_menuSource.get(),
                     {{"CODE", 1011397, "code"}, {"DESCRIPTION", 1002049, "desc"}, {"SELLPRICE", 1002026, "netto"},
                      {"FREE_STORE", 1002246, "free"}, {"FULL_STORE", 1011283, "full"}});
    p_head_edit = new QWidget(p_head);
    auto *headEdit = new QGridLayout(p_head_edit);
    e_code_edit = new TZEdit(p_head_edit);
    e_code_edit->setObjectName(QStringLiteral("e_code_edit"));
    e_code_edit->SetCharCase2(TZEdit::ecUpperCase);
    e_name_edit = new QLineEdit(p_head_edit);
    e_name_edit->setObjectName(QStringLiteral("e_name_edit"));
    b_ok_head = NamedButton<TZButton>(p_head_edit, "b_ok_head", 1000035, "Ok");
    b_close_head = NamedButton<TZButton>(p_head_edit, "b_close_head", 1000036, "Cancel");
    headEdit->addWidget(new QLabel(amText(1011397, "Menu kód"), p_head_edit), 0, 0);
    headEdit->addWidget(e_code_edit, 0, 1);
    headEdit->addWidget(new QLabel(amText(1002007, "Megnevezés"), p_head_edit), 1, 0);
    headEdit->addWidget(e_name_edit, 1, 1);
    headEdit->addWidget(b_ok_head, 0, 2);
    headEdit->addWidget(b_close_head, 1, 2);
    p_head_edit->setVisible(false);
    auto *head = new QVBoxLayout(p_head);
    head->setContentsMargins(2, 2, 2, 2);
    head->addWidget(tv_head);
    head->addWidget(p_head_edit);

    p_item = new QWidget(this);
    tv_item = PartsListGrid(p_item, "tv_item", m_itemSource.get(),
                     {{"ITEM_NO", 1003102, "item_no"}, {"ART_NUMBER", 1003103, "finish"}, {"ART_NAME", 1003104, "name"},
                      {"QUANTITY", 1003161, "Q"}, {"FREE_STORE", 1002246, "FREE"}, {"FULL_STORE", 1011283, "full"}});
    p_item_edit = new QWidget(p_item);
    auto *itemEdit = new QGridLayout(p_item_edit);
    ce_part = new QLineEdit(p_item_edit);
    ce_part->setObjectName(QStringLiteral("ce_part"));
    ne_q = new QDoubleSpinBox(p_item_edit);
    ne_q->setObjectName(QStringLiteral("ne_q"));
    ne_q->setDecimals(0);
    // Zero is allowed in the box so that a new item can start without a quantity; b_ok_itemClick
    // refuses it on saving.
    ne_q->setRange(0, 1e6);
    b_ok_item = NamedButton<TZButton>(p_item_edit, "b_ok_item", 1000035, "Ok");
    b_close_item = NamedButton<TZButton>(p_item_edit, "b_close_item", 1000036, "Cancel");
    auto *partButton = NamedButton<TZButton>(p_item_edit, "b_part", 1057027, "...");
    itemEdit->addWidget(new QLabel(amText(1003002, "Article"), p_item_edit), 0, 0);
    itemEdit->addWidget(ce_part, 0, 1);
    itemEdit->addWidget(partButton, 0, 2);
    itemEdit->addWidget(new QLabel(amText(1003005, "Quantity"), p_item_edit), 1, 0);
    itemEdit->addWidget(ne_q, 1, 1);
    itemEdit->addWidget(b_ok_item, 0, 3);
    itemEdit->addWidget(b_close_item, 1, 3);
    p_item_edit->setVisible(false);
    auto *item = new QVBoxLayout(p_item);
    item->setContentsMargins(2, 2, 2, 2);
    item->addWidget(tv_item);
    item->addWidget(p_item_edit);

    p_buttons = new QWidget(this);
    auto *buttons = new QHBoxLayout(p_buttons);
    B_new_rec = NamedButton<TZButton>(p_buttons, "B_new_rec", 1000032, "New itm");
    b_mod_rec = NamedButton<TZButton>(p_buttons, "b_mod_rec", 1000033, "Modify");
    b_del_rec = NamedButton<TZButton>(p_buttons, "b_del_rec", 1000034, "Delete");
    b_close = NamedButton<TZButton>(p_buttons, "b_close", 1000037, "Close");
    for (TZButton *b : {B_new_rec, b_mod_rec, b_del_rec})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    B_new_rec->setVisible(showNew);
    b_mod_rec->setVisible(showModify);
    b_del_rec->setVisible(showModify);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel3);
    layout->addWidget(p_head, 1);
    layout->addWidget(p_item, 1);
    layout->addWidget(p_buttons);
    resize(760, 560);
    // A window opened for one given menu shows its head for information only: search and head grid
    // are disabled and the head area is kept low, which leaves the room to the items.
    if (m_givenMenuId > 0) {
        Panel3->setEnabled(false);
        p_head->setEnabled(false);
        p_head->setMaximumHeight(53 + 60);
    }

    // textChanged also reports texts set by code, so the criteria ChoosePartMenu fills in pass
    // through criteriaChanged as typed ones do.
    for (QLineEdit *e : {static_cast<QLineEdit *>(e_code), e_name})
        connect(e, &QLineEdit::textChanged, this, [this] { criteriaChanged(); });
    connect(cb_by_part, &QCheckBox::toggled, this, [this] { criteriaChanged(); });
    connect(btn_search, &QPushButton::clicked, this, [this] {
        run([this] {
            refresh();
            tv_head->setFocus();
        });
    });
    connect(B_new_rec, &QPushButton::clicked, this, [this] { run([this] { B_new_recClick(); }); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { run([this] { b_mod_recClick(); }); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { run([this] { b_del_recClick(); }); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_ok_head, &QPushButton::clicked, this, [this] { run([this] { b_ok_headClick(); }); });
    connect(b_close_head, &QPushButton::clicked, this, [this] { head_editing(false); });
    connect(b_ok_item, &QPushButton::clicked, this, [this] { run([this] { b_ok_itemClick(); }); });
    connect(b_close_item, &QPushButton::clicked, this, [this] {
        item_editing(false);
        tv_item->setFocus();
    });
    connect(partButton, &QPushButton::clicked, this, [this] { run([this] { choosePart(); }); });
    // Typing makes the earlier found part invalid. setText() does not raise this signal, so
    // filling the field in b_mod_recClick keeps the part id.
    connect(ce_part, &QLineEdit::textEdited, this, [this] { m_partId = 0; });
    connect(ce_part, &QLineEdit::editingFinished, this, [this] {
        // Leaving the field or pressing Enter starts the search only if text is present and
        // neither a part nor a supplier's article has been found for it. Focus on the item Cancel
        // button means the edit is being given up.
        if (m_partId == 0 && m_supplierId < 1 && !ce_part->text().trimmed().isEmpty() && !b_close_item->hasFocus())
            run([this] { choosePart(); });
    });
    // Moving to another menu row reloads its items. While refresh opens and positions the query,
    // m_loading holds this back, as the rows passed on the way are not the final one.
    m_menu->AfterScroll = [this](TDataSet *) {
        if (!m_loading)
            run([this] { loadItems(); });
    };
    tv_head->installEventFilter(this);
    tv_item->installEventFilter(this);
    // Starts with the head side as target; no query is open yet, so Modify and Delete are
    // disabled.
    dbg_headEnter();
}

Tart_menu_frm::~Tart_menu_frm() = default;

void Tart_menu_frm::run(const std::function<void()> &work)
{
    RunPartsAction(this, work);
}

// Pressing a button takes the focus off the grid, so the side is noted when a grid receives focus
// and is still known when the button's handler runs.
bool Tart_menu_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == tv_head)
            dbg_headEnter();
        else if (watched == tv_item)
            dbg_itemEnter();
    }
    return TZForm::eventFilter(watched, event);
}

// Gives 0 when there is no row, no such field or no number, which is why callers test ids with <=
// 0.
int Tart_menu_frm::rowInt(TZRpcClientDBQuery *q, const char *field) const
{
    return rowText(q, field).toInt();
}

// The checks come first because the current row can only be read from an open query that has rows.
// Otherwise the result is an empty string.
QString Tart_menu_frm::rowText(TZRpcClientDBQuery *q, const char *field) const
{
    if (!q->Active() || q->RecordCount() == 0)
        return QString();
    const TField *f = q->FindField(QString::fromLatin1(field));
    return f ? f->AsString() : QString();
}

// The shown rows no longer match the criteria, so both lists are closed rather than left stale,
// and Search becomes the default button so that Enter runs it.
void Tart_menu_frm::criteriaChanged()
{
    m_menu->Close();
    m_item->Close();
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
}

// Rebuilds the menu list from the criteria and restores position, items, focus and buttons. It is
// called after a search and after saving or deleting, so it relies on m_currentMenuId and
// m_currentItemNo being set beforehand. With no criteria and no given menu it lists all menus.
void Tart_menu_frm::refresh()
{
    m_menu->Close();
    QStringList where;
    QList<QPair<QString, QVariant>> params;
    if (m_givenMenuId > 0) {
        where << QStringLiteral("art_menu_head_id = :pmenu");
        params.append({QStringLiteral("pmenu"), m_givenMenuId});
    } else {
        // Typed texts go to the server as values, never as part of the statement.
        if (!e_code->text().isEmpty()) {
            where << QStringLiteral("code like :pcode || '%'");
            // The server appends the percent sign: the code "AB" finds the codes that begin with
            // AB.
            params.append({QStringLiteral("pcode"), e_code->text()});
        }
        if (!e_name->text().isEmpty()) {
            where << QStringLiteral("upper(description) like upper(:pname) || '%'");
            // A leading percent sign turns the search from the start of the name into one anywhere
            // in it: "oil" becomes '%OIL%' with the box checked and 'OIL%' without.
            params.append({QStringLiteral("pname"), cb_by_part->isChecked() ? u'%' + e_name->text() : e_name->text()});
        }
    }
    // Conditions are joined with "and", and with none the middle line stays empty. Code and name
    // together give "where code like :pcode || '%' and upper(description) like upper(:pname) ||
    // '%'".
    m_menu->SetSql({QString::fromLatin1(kMenuSql),
                    where.isEmpty() ? QString() : QStringLiteral("where ") + where.join(QStringLiteral(" and ")),
                    QStringLiteral("order by code")});
    for (const auto &[name, value] : params)
        SetRegisterParam(*m_menu, name, value);
    // Holds back the AfterScroll handler, so the items are loaded once, by the call below, and not
    // for each move of the cursor.
    m_loading = true;
    m_menu->Open();
    // Returns to the menu last edited. If it is gone or does not meet the criteria, the first row
    // is taken; a menu just saved with code "X1" is not found while the search is for "AB".
    if (!(m_currentMenuId > 0 && m_menu->Locate(QStringLiteral("ART_MENU_HEAD_ID"), m_currentMenuId, 0)))
        m_menu->First();
    m_loading = false;
    // The list now matches the criteria, so searching again is pointless until criteriaChanged
    // enables the button.
    btn_search->setEnabled(false);
    btn_search->setDefault(false);
    loadItems();
    // ChoosePartMenu calls this before the window is shown, when there is no focus to move. Later
    // the head grid is preferred; with a given menu it is disabled and the items receive the
    // focus.
    if (isVisible()) {
        if (p_head->isEnabled() && tv_head->isVisible())
            tv_head->setFocus();
        else if (p_item->isEnabled() && tv_item->isVisible())
            tv_item->setFocus();
    }
    // The row counts may have changed, so the side in use is entered again to set Modify and
    // Delete anew.
    if (m_itemsTarget)
        dbg_itemEnter();
    else
        dbg_headEnter();
}

// Shows the items of the current menu row. Without such a row the item query stays closed and the
// lower grid is empty. It does not touch the buttons, so a caller that changes the number of items
// has to update them itself.
void Tart_menu_frm::loadItems()
{
    m_item->Close();
    if (!m_menu->Active() || m_menu->RecordCount() == 0)
        return;
    SetRegisterParam(*m_item, QStringLiteral("phead"), rowInt(m_menu.get(), "ART_MENU_HEAD_ID"));
    m_item->Open();
    // Item number 0 means no remembered item, and the first one is selected.
    if (!(m_currentItemNo >= 1 && m_item->Locate(QStringLiteral("ITEM_NO"), m_currentItemNo, 0)))
        m_item->First();
}

// Makes the head the target of the buttons and marks it by colour. Modify and Delete need both the
// right to modify and at least one row, here a menu row and in dbg_itemEnter an item row.
void Tart_menu_frm::dbg_headEnter()
{
    m_itemsTarget = false;
    const bool rows = m_menu->Active() && m_menu->RecordCount() > 0;
    b_mod_rec->setEnabled(m_showModify && rows);
    b_del_rec->setEnabled(m_showModify && rows);
    p_head->setStyleSheet(QStringLiteral("background-color: #f4c7c3;"));
    p_item->setStyleSheet(QString());
}

void Tart_menu_frm::dbg_itemEnter()
{
    m_itemsTarget = true;
    const bool rows = m_item->Active() && m_item->RecordCount() > 0;
    b_mod_rec->setEnabled(m_showModify && rows);
    b_del_rec->setEnabled(m_showModify && rows);
    p_item->setStyleSheet(QStringLiteral("background-color: #f4c7c3;"));
    p_head->setStyleSheet(QString());
}

// Swaps the head grid for its edit fields, or back. Buttons, search and items are locked
// meanwhile, so the list cannot be searched again or another record opened in the middle of an
// edit.
void Tart_menu_frm::head_editing(bool on)
{
    if (on)
        p_head->setMinimumHeight(95);
    p_head_edit->setVisible(on);
    tv_head->setVisible(!on);
    p_buttons->setEnabled(!on);
    // Leaving the edit must not unlock the search of a window that was opened for one given menu.
    Panel3->setEnabled(!on && m_givenMenuId <= 0);
    p_item->setEnabled(!on);
    if (on)
        e_code_edit->setFocus();
}

void Tart_menu_frm::item_editing(bool on)
{
    p_item_edit->setVisible(on);
    tv_item->setVisible(!on);
    p_buttons->setEnabled(!on);
    Panel3->setEnabled(!on && m_givenMenuId <= 0);
    // Besides keeping a given menu locked, this holds the menu row still during an item edit:
    // b_ok_itemClick takes the menu id from the current row when saving, so a move would put the
    // item into another menu.
    p_head->setEnabled(!on && m_givenMenuId <= 0);
    if (on)
        ce_part->setFocus();
}

void Tart_menu_frm::B_new_recClick()
{
    // A disabled side takes no new record, so no head can be added in a window opened for a given
    // menu.
    if (!m_itemsTarget && p_head->isEnabled()) {
        // Id 0 tells b_ok_headClick to insert instead of update; m_currentItemNo does the same for
        // items.
        m_currentMenuId = 0;
        e_code_edit->clear();
        e_name_edit->clear();
        head_editing(true);
    } else if (m_itemsTarget && p_item->isEnabled()) {
        m_currentItemNo = 0;
        ne_q->setValue(0);
        ce_part->clear();
        // Both ids are cleared so that a part found in an earlier edit cannot be saved with the
        // new item.
        m_partId = 0;
        m_supplierId = 0;
        item_editing(true);
    }
}

void Tart_menu_frm::b_mod_recClick()
{
    if (!m_itemsTarget) {
        // With no menu row the id is 0 and there is nothing to edit.
        const int id = rowInt(m_menu.get(), "ART_MENU_HEAD_ID");
        if (id <= 0)
            return;
        m_currentMenuId = id;
        e_code_edit->setText(rowText(m_menu.get(), "CODE"));
        e_name_edit->setText(rowText(m_menu.get(), "DESCRIPTION"));
        head_editing(true);
    } else {
        if (!m_item->Active() || m_item->RecordCount() == 0)
            return;
        m_currentItemNo = rowInt(m_item.get(), "ITEM_NO");
        ne_q->setValue(rowText(m_item.get(), "QUANTITY").toDouble());
        // The article number has to come first, followed by a space, as b_ok_itemClick takes the
        // text up to the first space as the number.
        ce_part->setText(rowText(m_item.get(), "ART_NUMBER") + u' ' + rowText(m_item.get(), "ART_NAME"));
        // The stored part stays valid as long as the text is not retyped, so changing only the
        // quantity needs no new search.
        m_partId = rowInt(m_item.get(), "ART_ID");
        item_editing(true);
    }
}

void Tart_menu_frm::b_ok_headClick()
{
    const QList<QPair<QString, QVariant>> values{{QStringLiteral("PCODE"), e_code_edit->text()},
                                                 {QStringLiteral("PDESCRIPTION"), e_name_edit->text()}};
    if (m_currentMenuId > 0) {
        auto params = values;
        params.append({QStringLiteral("PART_MENU_HEAD_ID"), m_currentMenuId});
        RunRegisterProc(QStringLiteral("UPDATE_ART_MENU_HEAD"), params);
    } else {
        // The procedure hands back the id of the new menu, and remembering it lets refresh select
        // that row.
        m_currentMenuId = RunRegisterProc(QStringLiteral("INSERT_ART_MENU_HEAD"), values,
                                          {QStringLiteral("PART_MENU_HEAD_ID")})
                              .value(QStringLiteral("PART_MENU_HEAD_ID"))
                              .toInt();
    }
    // If the save or the reload throws, the edit fields are not closed and what was typed is still
    // there.
    refresh();
    head_editing(false);
}

// The supplier id is reset to -1 before each search so that an earlier result cannot be taken for
// a new one. The menu variable is only there for the call.
void Tart_menu_frm::choosePart()
{
    m_supplierId = -1;
    int menu = -1;
    SearchArticleIntoEdit(ce_part, m_partId, m_supplierId, menu);
}

void Tart_menu_frm::b_ok_itemClick()
{
    // The search may have given a supplier's article instead of an own part. It is resolved to a
    // part id here, at saving time, from the supplier and the number before the first space: "AB12
    // Filter" is looked up as "AB12". The two discount ids are needed by the call but not used.
    if (m_partId <= 0 && m_supplierId > 0) {
        Tdata_mod *dm = Tdata_mod::Instance();
        int discountId = 0, marketingDiscountId = 0;
        const int part = dm ? dm->ResolveItemArticle(m_supplierId, 0, ce_part->text().section(u' ', 0, 0), nullptr,
                                                     discountId, marketingDiscountId)
                            : 0;
        // Without a resolved part nothing is saved and the editor stays open.
        if (part <= 0)
            return;
        m_partId = part;
    }
    if (m_partId <= 0) {
        AppMessageDlg(amText(1003456, "Ismeretlen cikk!"), mtWarning, mbOK);
        ce_part->setFocus();
        return;
    }
    if (ne_q->value() == 0) {
        AppMessageDlg(amText(1003457, "Mennyiség kötelező!"), mtWarning, mbOK);
        ne_q->setFocus();
        return;
    }
    // Besides being the key for the save, this makes refresh come back to the menu the item
    // belongs to.
    m_currentMenuId = rowInt(m_menu.get(), "ART_MENU_HEAD_ID");
    QList<QPair<QString, QVariant>> params{{QStringLiteral("PART_MENU_HEAD_ID"), m_currentMenuId},
                                           {QStringLiteral("PART_ID"), m_partId},
                                           {QStringLiteral("PQUANTITY"), ne_q->value()}};
    if (m_currentItemNo > 0) {
        params.append({QStringLiteral("PITEM_NO"), m_currentItemNo});
        RunRegisterProc(QStringLiteral("UPDATE_ART_MENU_ITEM"), params);
    } else {
        // The new item's number comes back from the procedure, so loadItems, called through
        // refresh, can select it.
        m_currentItemNo = RunRegisterProc(QStringLiteral("INSERT_ART_MENU_ITEM"), params, {QStringLiteral("PITEM_NO")})
                              .value(QStringLiteral("PITEM_NO"))
                              .toInt();
    }
    refresh();
    item_editing(false);
}

void Tart_menu_frm::b_del_recClick()
{
    // No is the preselected answer, so pressing Enter by habit deletes nothing.
    if (AppMessageDlg(amText(1003450, "Biztos hogy törli a rekordot?"), mtConfirmation, mbYes | mbNo, mbNo) == mrNo)
        return;
    if (!m_itemsTarget) {
        RunRegisterProc(QStringLiteral("DELETE_ART_MENU_HEAD"),
                        {{QStringLiteral("PART_MENU_HEAD_ID"), rowInt(m_menu.get(), "ART_MENU_HEAD_ID")}});
        // The deleted menu cannot be found again, so refresh is told to start from the first row.
        m_currentMenuId = 0;
        refresh();
    } else {
        RunRegisterProc(QStringLiteral("DELETE_ART_MENU_ITEM"),
                        {{QStringLiteral("PART_MENU_HEAD_ID"), rowInt(m_menu.get(), "ART_MENU_HEAD_ID")},
                         {QStringLiteral("PITEM_NO"), rowInt(m_item.get(), "ITEM_NO")}});
        m_currentItemNo = 0;
        // Only the items changed, so the menu list stays as it is. loadItems leaves the buttons
        // alone, hence the next call, which disables Modify and Delete when the last item has
        // gone.
        loadItems();
        dbg_itemEnter();
    }
}

void Tart_menu_frm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12 && event->modifiers() == Qt::NoModifier) {
        Tdata_mod *dm = Tdata_mod::Instance();
        // The article number is passed on only when F12 is pressed in the item grid; elsewhere the
        // part search opens with an empty number.
        const bool item = tv_item->hasFocus() && m_item->Active();
        if (dm)
            run([&] { dm->ShowPartInfoSearch(item ? rowText(m_item.get(), "ART_NUMBER") : QString()); });
        // The key counts as handled even without a data module and does not reach the base class.
        return;
    }
    TZForm::keyPressEvent(event);
}

// With menuId 0 the window opens with the given code and name as criteria but no list, which
// appears after Search. With a menuId above 0 that menu is loaded before the window is shown. The
// caller's code and name are overwritten only when the dialog is accepted; otherwise they stay as
// they were and the result is 0.
int ChoosePartMenu(int menuId, QString &code, QString &name, bool showNew, bool showModify, QWidget *owner)
{
    Tart_menu_frm w(menuId, showNew, showModify, owner ? owner : QApplication::activeWindow());
    w.e_code->setText(code);
    w.e_name->setText(name);
    if (menuId > 0) {
        try {
            w.refresh();
        } catch (const Exception &e) {
            // A failed load is reported and the window still opens, with its lists empty or
            // incomplete.
            TZAppEventsList::HandleException(&w, e);
        }
    }
    if (w.exec() != QDialog::Accepted)
        return 0;
    code = w.q_menu()->FieldByName(QStringLiteral("CODE"))->AsString();
    name = w.q_menu()->FieldByName(QStringLiteral("DESCRIPTION"))->AsString();
    return w.q_menu()->FieldByName(QStringLiteral("ART_MENU_HEAD_ID"))->AsInteger();
}

// Opens the window for maintenance, with adding and changing allowed and no menu given; the chosen
// menu is not used.
void ShowPartMenus(QWidget *owner)
{
    QString code, name;
    ChoosePartMenu(0, code, name, true, true, owner);
}
