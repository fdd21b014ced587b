/*
 * Runs a window over two linked queries: the lists that match the filters, and the items of the
 * focused list. RefreshHEAD builds and opens the first query, places the focus and calls
 * headRowChanged, which notes the list and calls RefreshITEM, which in turn ends in itemRowChanged
 * to set the item buttons. Editing a filter closes both queries and enables the search again.
 * m_listId links the steps: it is the list to focus after a search, the key of the item query and
 * the result on OK. The free functions at the end open the window or work on a list without it.
 */
#include "parts/store/orders/ecatshoppinglist.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "crm/customerevents.h"
#include "framework/appevents.h"
#include "framework/sessionvalues.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "service/workshopservices.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <tuple>

namespace {

// The captions hold accented letters, so their bytes are read as UTF-8; Latin-1, enough for the
// ASCII field names, would garble them.
QString esText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Each tuple is field name, caption id and caption text. Their order matters beyond the layout:
// putting another column first also changes how the rows are sorted. The parent owns the grid, so
// callers keep a plain pointer and do not delete it.
TZcxGridDBTableView *esGrid(QWidget *parent, const char *name,
                            std::initializer_list<std::tuple<const char *, int, const char *>> columns)
{
    auto *grid = new TZcxGridDBTableView(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bool first = true;
    for (const auto &[field, id, caption] : columns) {
        TZcxGridDBColumn *column = grid->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(esText(id, caption));
        // The first column orders the rows.
        if (first)
            column->SetSortOrder(qiro::grid::SortOrder::Ascending);
        first = false;
    }
    return grid;
}

} // namespace

Tford_ecat_shoppinglist_frm::Tford_ecat_shoppinglist_frm(const TEcatShoppingListChoice &choice, QWidget *owner)
    : TZForm(owner)
{
    SetName(QStringLiteral("ford_ecat_shoppinglist_frm"));
    setWindowTitle(esText(2204273, "ECAT bevásárlólista"));
    // The sources hold plain pointers to the queries. They are declared after them in the class,
    // so they are destroyed first; keep that order.
    m_heads = std::make_unique<TZRpcClientDBQuery>();
    m_heads->SetSession(qiro::masterdata::RegisterSession());
    m_headSource = std::make_unique<TDataSource>();
    m_headSource->SetDataSet(m_heads.get());
    m_items = std::make_unique<TZRpcClientDBQuery>();
    m_items->SetSession(qiro::masterdata::RegisterSession());
    m_itemSource = std::make_unique<TDataSource>();
    m_itemSource->SetDataSet(m_items.get());

    e_list_code = new TZEdit(this);
    e_list_code->setObjectName(QStringLiteral("e_list_code"));
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    l_date = new QLabel(esText(2204276, "Dátum"), this);
    b_interval = NamedButton<TZButton>(this, "b_interval", QStringLiteral("&---"));
    ce_customer = new TZComboEdit(this);
    ce_customer->setObjectName(QStringLiteral("ce_customer"));
    ce_customer->installEventFilter(this);
    b_customer_events = NamedButton<TZButton>(this, "b_customer_events", QStringLiteral("!"));
    b_search = NamedButton<TZButton>(this, "b_search", 1000038, "Search");
    tv_head = esGrid(this, "tv_head",
                     {{"HEAD_CODE", 2204277, "Lista azonosító"},
                      {"CUS_NAME", 2204278, "Partner"},
                      {"LAST_MODIFY_DATE", 2204279, "Dátum"}});
    tv_head->SetDataSource(m_headSource.get());
    tv_head->installEventFilter(this);
    tv_item = esGrid(this, "tv_item",
                     {{"ITEM_TYPE", 2204280, "Típus"},
                      {"ITEM_CODE", 2204281, "Kód"},
                      {"ITEMDESC", 2204282, "Megnevezés"},
                      {"ITEM_QUANTITY", 2204283, "Mennyiség"},
                      {"ITEM_KIND", 2204284, "Eredet"},
                      {"ITEM_PRICE_WITH_DISCOUNT_BR", 1003157, "Bruttó érték"}});
    if (TZcxGridDBColumn *gross = tv_item->ColumnByFieldName(QStringLiteral("ITEM_PRICE_WITH_DISCOUNT_BR")))
        gross->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    tv_item->SetDataSource(m_itemSource.get());
    tv_item->installEventFilter(this);
    b_view = NamedButton<TZButton>(this, "b_view", 2204285, "Megtekint");
    b_delete_list = NamedButton<TZButton>(this, "b_delete_list", 2204286, "Lista törlés");
    b_delete_item = NamedButton<TZButton>(this, "b_delete_item", 2204287, "Tétel törlés");
    chk_ecat_prices = new QCheckBox(esText(4200249, "ECAT árak átvétele"), this);
    chk_ecat_prices->setObjectName(QStringLiteral("chk_ecat_prices"));
    b_ok = NamedButton<TZButton>(this, "b_ok", 1000035, "Ok");
    b_close = NamedButton<TZButton>(this, "b_close", 1000037, "Close");

    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(esText(2204274, "Lista azonosító"), this), 0, 0);
    filters->addWidget(e_list_code, 0, 1, 1, 3);
    filters->addWidget(l_date, 1, 0);
    filters->addWidget(de_from, 1, 1);
    filters->addWidget(de_to, 1, 2);
    filters->addWidget(b_interval, 1, 3);
    filters->addWidget(new QLabel(esText(2204275, "Partner"), this), 2, 0);
    filters->addWidget(ce_customer, 2, 1, 1, 2);
    filters->addWidget(b_customer_events, 2, 3);
    filters->addWidget(b_search, 0, 4, 3, 1);
    auto *itemButtons = new QHBoxLayout;
    itemButtons->addWidget(b_view);
    itemButtons->addWidget(b_delete_list);
    itemButtons->addWidget(b_delete_item);
    itemButtons->addStretch(1);
    itemButtons->addWidget(chk_ecat_prices);
    itemButtons->addWidget(b_ok);
    itemButtons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(tv_head, 1);
    layout->addWidget(tv_item, 2);
    layout->addLayout(itemButtons);
    resize(820, 600);

    // Opening: the list to start on, the customer given, OK unless only browsing.
    b_ok->setVisible(!choice.browseOnly);
    // Set before the window is shown, because the first RefreshHEAD looks for m_listId among the
    // rows to focus it.
    m_listId = m_returnId = choice.initialListId;
    m_listCode = choice.listCode;
    m_customerId = choice.customerId;
    if (m_customerId > 0)
        ce_customer->setText(qiro::invoicing::CustomerName(m_customerId));
    b_customer_events->setEnabled(m_customerId > 0);
    // These states last only until the first show, when a successful RefreshHEAD disables the
    // search and decides on OK anew.
    b_search->setEnabled(m_listId == 0);
    b_search->setDefault(m_listId == 0);
    Tdata_mod *dm = Tdata_mod::Instance();
    chk_ecat_prices->setChecked(dm && dm->GetSysParamFlag(QStringLiteral("ford_ecat_shoppinglist_import_apply_ecat_prices")));
    b_ok->setEnabled(false);
    b_view->setEnabled(false);
    b_delete_list->setEnabled(false);
    b_delete_item->setEnabled(false);

    connect(e_list_code, &QLineEdit::textEdited, this, [this] { ChangedSerachCriteria(); });
    // The dates listen to textChanged, not textEdited, so text set by code counts as a changed
    // filter too, not only typing.
    for (TZDateEdit *date : {de_from, de_to})
        connect(date, &QLineEdit::textChanged, this, [this] { ChangedSerachCriteria(); });
    connect(b_interval, &QPushButton::clicked, this, [this] {
        // preset is local, so each click opens the interval dialog with -1 and nothing is
        // remembered from the last time.
        int preset = -1;
        ShowDateIntervalDialog(l_date->text(), de_from, de_to, preset);
    });
    // textEdited comes only from typing, so a name set by code, as in the constructor, keeps its
    // id. The first typed character drops the id, since the text no longer stands for that
    // customer.
    connect(ce_customer, &QLineEdit::textEdited, this, [this] {
        m_customerId = 0;
        b_customer_events->setEnabled(false);
        ChangedSerachCriteria();
    });
    connect(ce_customer, &TZCustomComboEdit::OnButtonClick, this, [this] { run([this] { chooseCustomer(); }); });
    connect(b_customer_events, &QPushButton::clicked, this, [this] {
        if (m_customerId > 0)
            ShowCustomerEvents(m_customerId);
    });
    connect(b_search, &QPushButton::clicked, this, [this] { run([this] { RefreshHEAD(); }); });
    connect(tv_head, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { run([this] { headRowChanged(); }); });
    connect(tv_item, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { itemRowChanged(); });
    connect(b_view, &QPushButton::clicked, this, [this] { run([this] { b_viewClick(); }); });
    // The double click asks the button's state, so itemRowChanged alone decides when an item can
    // be viewed.
    connect(tv_item, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_view->isEnabled())
            run([this] { b_viewClick(); });
    });
    connect(b_delete_list, &QPushButton::clicked, this, [this] { run([this] { b_delete_listClick(); }); });
    connect(b_delete_item, &QPushButton::clicked, this, [this] { run([this] { b_delete_itemClick(); }); });
    // A double click on a list stands for OK. While browsing OK is hidden, so it does nothing
    // there.
    connect(tv_head, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_ok->isVisible() && b_ok->isEnabled() && headValue("HEAD_ID").toInt() > 0)
            accept();
    });
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (b_ok->isEnabled())
            accept();
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
}

Tford_ecat_shoppinglist_frm::~Tford_ecat_shoppinglist_frm() = default;

// Handlers that query or delete go through here, so that TZAppEventsList::Run carries out their
// work with this window as its owner argument.
void Tford_ecat_shoppinglist_frm::run(const std::function<void()> &work)
{
    TZAppEventsList::Run(this, work);
}

// The first load waits for the first show instead of running in the constructor. Later shows do
// not query again, so the rows and focus stay. The flag is set before the work, so another show
// event during the load cannot start a second one.
void Tford_ecat_shoppinglist_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    run([this] { RefreshHEAD(); });
}

// Sees the events of the customer field and both grids, where it was installed. Qt has already
// moved the focus when FocusOut arrives, so the test on b_close lets the user leave by Close
// without the customer chooser opening. The FocusOut itself still goes on to the field.
bool Tford_ecat_shoppinglist_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the customer field with a typed name and no customer chooses one.
    if (watched == ce_customer && event->type() == QEvent::FocusOut && m_customerId <= 0 &&
        !ce_customer->text().trimmed().isEmpty() && !b_close->hasFocus())
        run([this] { chooseCustomer(); });
    // Delete in a grid deletes its row while its button may.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Returning true keeps the key from the grid. With the button disabled the key passes on
        // as usual.
        if (watched == tv_head && b_delete_list->isEnabled()) {
            run([this] { b_delete_listClick(); });
            return true;
        }
        if (watched == tv_item && b_delete_item->isEnabled()) {
            run([this] { b_delete_itemClick(); });
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Translates the focused grid row to a row of the query, as sorting can make them differ. A closed
// query, no focus, an unknown field or a position out of range gives an empty QVariant, which
// callers read as 0 or an empty text.
QVariant Tford_ecat_shoppinglist_frm::headValue(const char *field) const
{
    const int row = tv_head->FocusedRowIndex();
    if (!m_heads->Active() || row < 0)
        return QVariant();
    const int position = tv_head->RowPosition(row);
    const TField *f = m_heads->FindField(QString::fromLatin1(field));
    return f && position >= 0 && position < m_heads->RecordCount() ? m_heads->ValueAt(position, f) : QVariant();
}

// The same lookup for the item grid. An empty result reads as id 0, which b_viewClick and
// b_delete_itemClick take as nothing to do.
QVariant Tford_ecat_shoppinglist_frm::itemValue(const char *field) const
{
    const int row = tv_item->FocusedRowIndex();
    if (!m_items->Active() || row < 0)
        return QVariant();
    const int position = tv_item->RowPosition(row);
    const TField *f = m_items->FindField(QString::fromLatin1(field));
    return f && position >= 0 && position < m_items->RecordCount() ? m_items->ValueAt(position, f) : QVariant();
}

// Works on a copy of the id, so a cancelled choice leaves m_customerId as it was. Only the id
// filters the lists; a typed name without one has no effect on the query.
void Tford_ecat_shoppinglist_frm::chooseCustomer()
{
    int id = m_customerId;
    if (!ChooseCustomer(id, ce_customer, nullptr, nullptr, false, false) || id <= 0)
        return;
    m_customerId = id;
    b_customer_events->setEnabled(true);
    ChangedSerachCriteria();
}

void Tford_ecat_shoppinglist_frm::RefreshHEAD()
{
    // Closing, opening and focusing below can signal a row change; the flag makes headRowChanged
    // ignore these until the final focus is set. The guard clears it even when the query throws,
    // or the window would stay deaf to its filters.
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    // Only the filters that are set take part, each as a bound value.
    QString sql = QStringLiteral("select h.*, get_cus_name_by_id(h.account_number) cus_name from "
                                 "ecat_shoppinglist_head h where 1 = 1");
    QList<QPair<QString, QVariant>> params;
    const QString code = e_list_code->text().trimmed();
    // Both sides are upper-cased and the code may stand anywhere: "ab" finds "XAB12". A typed % or
    // _ acts as a wildcard, as usual with LIKE.
    if (!code.isEmpty()) {
        sql += QStringLiteral(" and nls_upper(h.head_code) like '%' || nls_upper(:pcode) || '%'");
        params.append({QStringLiteral("pcode"), code});
    }
    if (m_customerId > 0) {
        sql += QStringLiteral(" and h.account_number = :pcus");
        params.append({QStringLiteral("pcus"), QString::number(m_customerId)});
    }
    const QDate from = qiro::ToOptionalQDate(de_from->Date());
    if (from.isValid()) {
        sql += QStringLiteral(" and h.last_modify_date >= :pfrom");
        params.append({QStringLiteral("pfrom"), from});
    }
    // The closing day counts too: in date arithmetic 0.99999 is a fraction of a day, about 86,399
    // seconds, so a list changed at 15:00 on that day is still found.
    const QDate to = qiro::ToOptionalQDate(de_to->Date());
    if (to.isValid()) {
        sql += QStringLiteral(" and h.last_modify_date < :pto + 0.99999");
        params.append({QStringLiteral("pto"), to});
    }
    m_items->Close();
    m_heads->Close();
    m_heads->SetSql(QStringList{sql});
    // Each filter adds its condition and its value together, so the bound names match those in the
    // text. Binding comes after SetSql, which brings in the names.
    for (const auto &[name, value] : params)
        qiro::masterdata::SetRegisterParam(*m_heads, name, value);
    m_heads->Open();
    // Back on the current list when it is among the rows.
    int focus = m_heads->RecordCount() > 0 ? 0 : -1;
    // Runs over grid rows because the focus is a grid index, while HEAD_ID is read by query
    // position. If the filters left the list out, the first row takes the focus and becomes the
    // current list.
    if (m_listId != 0)
        for (int row = 0; row < tv_head->RowCount(); ++row) {
            const int position = tv_head->RowPosition(row);
            if (m_heads->ValueAt(position, m_heads->FindField(QStringLiteral("HEAD_ID"))).toInt() == m_listId)
                focus = row;
        }
    tv_head->SetFocusedRowIndex(focus);
    // Cleared by hand before the guard does it, because headRowChanged returns at once while the
    // flag is set and the items would not load.
    m_loading = false;
    headRowChanged();
    b_search->setEnabled(false);
    b_search->setDefault(false);
    // isHidden is true only when OK was hidden on purpose, as for browsing; isVisible would also
    // be false while the window itself is not on screen.
    b_ok->setEnabled(!b_ok->isHidden() && m_heads->RecordCount() > 0);
    b_ok->setDefault(b_ok->isEnabled());
}

void Tford_ecat_shoppinglist_frm::headRowChanged()
{
    if (m_loading)
        return;
    const bool row = m_heads->Active() && m_heads->RecordCount() > 0 && tv_head->FocusedRowIndex() >= 0;
    // Without a focused row the id and code stay, so after a changed filter closes the queries,
    // the next search can still return to the same list.
    if (row) {
        m_listId = headValue("HEAD_ID").toInt();
        m_listCode = headValue("HEAD_CODE").toString();
    }
    b_delete_list->setEnabled(row);
    RefreshITEM();
}

// Loads the items of m_listId, so that must be set first. With the list query closed it only
// empties the grid and switches the item buttons off.
void Tford_ecat_shoppinglist_frm::RefreshITEM()
{
    if (!m_heads->Active()) {
        m_items->Close();
        itemRowChanged();
        return;
    }
    m_items->Close();
    // Items that refer to a menu item are left out. An item's own name wins over the looked-up
    // description. item_id is the row's key, used for deleting, while the alias itemid is a
    // looked-up id; modelid serves b_viewClick.
    m_items->SetSql(QStringList{QStringLiteral(
        "select i.head_id, i.item_id, i.item_guid, i.item_type, i.item_kind, i.item_code, i.item_quantity, "
        "i.item_name, i.item_tax_value, i.item_tax_rate, i.item_price_ne, i.item_price_with_discount_br, "
        "i.item_menu_ref_id, nvl(i.item_name, get_ecat_item_desc(i.item_type, i.item_kind, i.item_code, "
        ":plang)) itemdesc, get_ecat_item_id(i.item_type, i.item_kind, i.item_code) itemid, "
        "get_ecat_model_id(i.item_type, i.item_kind, i.item_code) modelid from ecat_shoppinglist_item i "
        "where i.head_id = :phead and i.item_menu_ref_id is null order by i.item_type")});
    qiro::masterdata::SetRegisterParam(*m_items, QStringLiteral("phead"), m_listId);
    // The session counts languages from 0 and the database function gets them from 1: language 0
    // is sent as 1.
    qiro::masterdata::SetRegisterParam(*m_items, QStringLiteral("plang"),
                                       qiro::CurrentSessionValues()->ActiveLanguage() + 1);
    m_items->Open();
    tv_item->SetFocusedRowIndex(m_items->RecordCount() > 0 ? 0 : -1);
    // Called directly, so the buttons are right even if setting the focus gave no signal.
    itemRowChanged();
}

void Tford_ecat_shoppinglist_frm::itemRowChanged()
{
    const bool item = m_items->Active() && m_items->RecordCount() > 0 && !itemValue("ITEM_ID").isNull() &&
                      itemValue("ITEM_ID").toInt() != 0;
    b_view->setEnabled(item);
    b_delete_item->setEnabled(item);
}

// Drops the rows but keeps the filters, m_listId and m_listCode. The buttons go off here because
// no row is left for them to act on.
void Tford_ecat_shoppinglist_frm::closeResults()
{
    m_items->Close();
    m_heads->Close();
    b_view->setEnabled(false);
    b_delete_list->setEnabled(false);
    b_delete_item->setEnabled(false);
}

// OK goes off together with the results, so a list cannot be accepted under filters it was not
// searched with; only a new RefreshHEAD enables it again.
void Tford_ecat_shoppinglist_frm::ChangedSerachCriteria()
{
    if (m_loading)
        return;
    b_search->setEnabled(true);
    b_search->setDefault(true);
    b_ok->setEnabled(false);
    b_ok->setDefault(false);
    closeResults();
}

// The item type decides which window opens: SPN a part, LON a labour code, FCJ a menu job. Type is
// trimmed and upper-cased first, so " spn" counts as SPN; another type does nothing. What the
// choosers return is not used, as the item is only looked at.
void Tford_ecat_shoppinglist_frm::b_viewClick()
{
    const QString code = itemValue("ITEM_CODE").toString().trimmed();
    if (itemValue("ITEM_ID").toInt() == 0 || code.isEmpty())
        return;
    const QString type = itemValue("ITEM_TYPE").toString().trimmed().toUpper();
    if (type == QLatin1String("SPN")) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(code);
    } else if (type == QLatin1String("LON")) {
        TLabourCodeRequest request;
        request.code = code;
        request.modelId = itemValue("MODELID").toInt();
        TWorkshopServices::ChooseLabourCode(request);
    } else if (type == QLatin1String("FCJ")) {
        TFcjMenuJobRequest request;
        request.carTypeId = itemValue("MODELID").toInt();
        request.code = code;
        request.browseOnly = true;
        TWorkshopServices::ChooseFcjMenuJob(request);
    }
}

void Tford_ecat_shoppinglist_frm::b_delete_listClick()
{
    // With no current list the condition ends before the question is asked.
    if (m_listId == 0 ||
        AppMessageDlg(esText(1003450, "Biztos hogy törli a rekordot?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    qiro::masterdata::RunRegisterProc(QStringLiteral("DELETE_ECAT_SHOPPINGLIST_HEAD"),
                                      {{QStringLiteral("PHEAD_ID"), m_listId}}, {});
    // The deleted list is no longer the one to come back to.
    if (m_returnId == m_listId)
        m_returnId = 0;
    // Cleared before the refresh, so RefreshHEAD does not look for the deleted list and focuses
    // the first row left.
    m_listId = 0;
    m_listCode.clear();
    RefreshHEAD();
}

void Tford_ecat_shoppinglist_frm::b_delete_itemClick()
{
    // The id is read before the question, so the item deleted is the one that was focused when it
    // was asked.
    const int item = itemValue("ITEM_ID").toInt();
    if (item == 0 ||
        AppMessageDlg(esText(1003450, "Biztos hogy törli a rekordot?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    qiro::masterdata::RunRegisterProc(QStringLiteral("DELETE_ECAT_SHOPPINGLIST_ITEM"),
                                      {{QStringLiteral("PITEM_ID"), item}}, {});
    // Only the items are read again; the lists and their focus stay.
    RefreshITEM();
}

// To be called after exec, while the form still exists. When not accepted it writes only chosen,
// so initialListId and listCode keep what the caller gave.
void Tford_ecat_shoppinglist_frm::TakeResult(TEcatShoppingListChoice &choice) const
{
    choice.chosen = result() == QDialog::Accepted;
    if (!choice.chosen)
        return;
    choice.initialListId = m_listId;
    choice.listCode = m_listCode;
    choice.applyEcatPrices = chk_ecat_prices->isChecked();
}

// chosen is cleared first, so leaving early for want of the right also reads as not chosen.
// Starting on list 12 and focusing 15, OK returns 15 and Close returns 12.
int ChooseEcatShoppingList(TEcatShoppingListChoice &choice)
{
    choice.chosen = false;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("srv_func_ecat_edit")))
        return choice.initialListId;
    Tford_ecat_shoppinglist_frm form(choice, choice.owner);
    form.exec();
    form.TakeResult(choice);
    return choice.initialListId;
}

// With OK hidden nothing can be accepted, so the result is dropped. The right is still checked:
// without it no window opens.
void ShowEcatShoppingLists(QWidget *owner)
{
    TEcatShoppingListChoice choice;
    choice.owner = owner;
    choice.browseOnly = true;
    ChooseEcatShoppingList(choice);
}

// Appends one entry to each of the two lists per item, so equal positions belong together. They
// are not emptied first: a caller that reuses them gets the new parts after the old.
void ReadEcatShoppingListParts(int listId, QStringList &parts, QStringList &quantities)
{
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
             QStringLiteral("select item_code, quantity from ecat_shoppinglist_item where head_id = :h and "
                            "item_type = 'SPN' order by item_id"),
             {{QStringLiteral("h"), listId}})) {
        parts << row.value(QStringLiteral("ITEM_CODE")).toString().trimmed();
        // Fifteen significant digits without trailing zeros: 3 gives "3", 2.5 gives "2.5".
        // QString::number writes a decimal point whatever the locale, so the reader must expect
        // one.
        quantities << QString::number(row.value(QStringLiteral("QUANTITY")).toDouble(), 'g', 15);
    }
}

// The code only fills the question, where a translation must keep %s for it to appear; the
// deletion goes by listId. Any answer but Yes keeps the list.
void OfferEcatShoppingListDelete(int listId, const QString &code)
{
    const QString question =
        GetLangText(2204271, QStringLiteral("Törli a \"%s\" számú ECAT bevásárlólistát?"))
            .replace(QLatin1String("%s"), code);
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) == mrYes)
        qiro::masterdata::RunRegisterProc(QStringLiteral("DELETE_ECAT_SHOPPINGLIST_HEAD"),
                                          {{QStringLiteral("PHEAD_ID"), listId}});
}
