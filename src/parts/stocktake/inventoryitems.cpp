/*
 * Lists the items of a stock-take, or of one locator range of it, and lets the user add, count,
 * delete, price and look them up by scanned part number. ShowInventoryItems runs the window
 * modally after readHead has set the range, the rights and the sort order and loadItems has
 * fetched the rows. Actions work on the focused grid row, read through field, and a finished edit
 * comes back through refreshItem, which fetches that one item alone. The m_loading flag is shared
 * by nearly every step: while it is up, the guarded signal handlers do nothing, so a method can
 * change several controls and then load or call rowChanged once.
 */
#include "parts/stocktake/inventoryitems.h"

#include "admin/mixedlog.h"
#include "base/exception.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "parts/core/stocktake.h"
#include "parts/master/search/barcodelookup.h"
#include "parts/stocktake/inventoryitem.h"
#include "parts/stocktake/stocktakecalls.h"
#include "parts/store/vouchers/mixinitem.h"
#include "parts/store/vouchers/mixitemparts.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The name under which the grid layout is both loaded in the constructor and saved in closeEvent;
// the two must match or the saved columns are not found again.
const char *const iiLayout = "INVENTORY_ITEMS";

// The columns shown only with the book quantities.
const char *const iiBookColumns[] = {"STORE_QUANTITY", "STORE_PLUS", "DIFF_GENERATED", "STORE_MINUS", "STOREPRICE",
                                      "STORE_PLUS_V", "STORE_MINUS_V", "STORE_DIFF_V", "MEMO"};

// Builds the argument of stock.get_inventory_items. The meaning of id depends on the mode: with
// oneItem it is an item's id, otherwise the id of the stock-take (whole) or of its locator range.
// A single item is asked for without filters, so itemId 57 gives pid 57 and one_item "y" and
// nothing more.
QVariant iiItemsRequest(int id, bool whole, bool diff, bool sum, bool empty, bool oneItem)
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pid"), id);
    // A flag that is off is left out of the document altogether rather than sent as a "no".
    const auto flag = [&doc](const char *key, bool on) {
        if (on)
            JsonPut(doc, QString::fromLatin1(key), QStringLiteral("y"));
    };
    flag("one_item", oneItem);
    flag("full_loc", whole && !oneItem);
    flag("diff", diff && !oneItem);
    flag("sum", sum && !oneItem);
    flag("empty_items", empty && !oneItem);
    return doc;
}

} // namespace

// Builds the controls and connects them but fetches nothing: readHead and then loadItems have to
// be called before the window is of use. The id is that of the stock-take when whole is set,
// otherwise that of one locator range.
Tinventory_items_frm::Tinventory_items_frm(int id, bool editable, bool whole, QWidget *owner)
    : TZForm(owner), m_id(id), m_editable(editable), m_whole(whole)
{
    SetName(QStringLiteral("inventory_items_frm"));
    setWindowTitle(StText(1075032, "Leltár tételek"));
    qiro::parts::MixSetUpScanner(this);
    m_items = NewPartsQuery(this, m_source);
    e_range = StReadOnlyEdit(this, "e_range");
    const auto box = [this](const char *name, int textId, const char *text) {
        auto *b = new QCheckBox(StText(textId, text), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    cb_book = box("cb_book", 1075033, "Készlet mennyiségek is");
    cb_diff = box("cb_diff", 1075034, "Csak az eltérések");
    cb_sum = box("cb_sum", 1075035, "Lokátor összevonás");
    cb_empty = box("cb_empty", 1075036, "Csak a nem rögzítettek");
    cb_locfilter = box("cb_locfilter", 1075037, "Use filter location");
    b_new = StButton(this, "b_new", 1000032, "Új");
    b_modify = StButton(this, "b_modify", 1000033, "Modify");
    b_delete = StButton(this, "b_delete", 1000356, "Törlés");
    b_price = StButton(this, "b_price", 1075038, "Price mod.");
    b_barcode = StButton(this, "b_barcode", 1075039, "Vonalkód");
    b_order = StButton(this, "b_order", 1075040, "Alap sorend");
    b_print = StButton(this, "b_print", 1075041, "Nyomtatás, export");
    b_xls = StButton(this, "b_xls", 1075042, "&XLS file");
    b_log = StButton(this, "b_log", 4000297, "Eseménynapló");
    b_close = StButton(this, "b_close", 1000037, "&Bezárás");

    QGridLayout *head = StHeadGrid(this, e_id, e_create, e_closed);
    head->addWidget(new QLabel(StText(1075043, "Lokátor tartomány"), this), 1, 0);
    head->addWidget(e_range, 1, 1, 1, 3);
    head->addWidget(cb_locfilter, 1, 4, 1, 2);
    auto *boxes = new QHBoxLayout;
    for (QCheckBox *b : {cb_book, cb_diff, cb_sum, cb_empty})
        boxes->addWidget(b);
    boxes->addStretch();

    m_grid = new TZcxGrid(this);
    tv = m_grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    const QString quantity = QStringLiteral(",##0.000;-,##0.000");
    const QString value = QStringLiteral(",##0.00;-,##0.00");
    struct Column
    {
        const char *field;
        int textId;
        const char *caption;
        // Points at one of the two local format strings above, or is null for a column without a
        // number format; the text is copied into the column in the loop, while those locals still
        // live.
        const QString *format;
        bool footer;
    };
    for (const Column &c : std::initializer_list<Column>{
             {"LOCATION", 1004384, "Lokátor", nullptr, false},
             {"ART_NUMBER", 1075044, "Finis code", nullptr, false},
             {"ARTNAME", 1002049, "Megnevezés", nullptr, false},
             {"OLD_NUMBERS", 1075027, "Régi ckkszámok", nullptr, false},
             {"INVENTORY_QUANTITY", 1075045, "Lelt.menny.", &quantity, false},
             {"STORE_QUANTITY", 1075025, "Készlet m.", &quantity, false},
             {"UNITNAME", 1004096, "Egység", nullptr, false},
             {"STORE_PLUS", 1075046, "Többlet", &quantity, false},
             {"STORE_PLUS_V", 1075020, "Többlet érték", &value, true},
             {"STORE_MINUS", 1075047, "Hiány", &quantity, false},
             {"STORE_MINUS_V", 1075021, "Hiány érték", &value, true},
             {"STORE_DIFF_V", 1075048, "Elt. érték", &value, true},
             {"STOREPRICE", 1075049, "Egységár", &value, false},
             {"DIFF_GENERATED", 1075050, "Elt.Feladva", nullptr, false},
             {"MEMO", 1000044, "Memo", nullptr, false},
             {"MOD_USER", 1075028, "Módosította", nullptr, false},
             {"COMPUTER", 1075029, "Terminál", nullptr, false},
             {"MOD_DATE", 1075051, "Módosítás dátum", nullptr, false}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QLatin1String(c.field));
        column->SetCaption(StText(c.textId, c.caption));
        if (c.format)
            column->DisplayFormat = *c.format;
        // Only the three value columns carry a sum in the footer, and the footer itself is shown
        // together with the book quantities by bookChanged.
        if (c.footer) {
            column->FooterKind = qiro::grid::skSum;
            column->FooterFormat = value;
        }
    }
    tv->SetDataSource(m_source.get());

    auto *side = new QVBoxLayout;
    for (QPushButton *b : {b_new, b_modify, b_delete, b_price, b_barcode, b_order, b_print, b_xls, b_log})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(b_close);
    auto *body = new QHBoxLayout;
    body->addWidget(m_grid, 1);
    body->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(boxes);
    layout->addLayout(body, 1);
    resize(1100, 620);
    b_modify->setDefault(true);

    connect(b_new, &QPushButton::clicked, this, StGuarded(this, [this] { b_newClick(); }));
    connect(b_modify, &QPushButton::clicked, this, StGuarded(this, [this] { b_modifyClick(true); }));
    connect(b_delete, &QPushButton::clicked, this, StGuarded(this, [this] { b_deleteClick(); }));
    connect(b_price, &QPushButton::clicked, this, StGuarded(this, [this] { b_priceClick(); }));
    connect(b_barcode, &QPushButton::clicked, this, StGuarded(this, [this] { b_barcodeClick(); }));
    connect(b_order, &QPushButton::clicked, this, [this] { defaultOrder(); });
    // After the grid's own sorting by the clicked header (connected before this).
    connect(tv->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { userSortChanged(); });
    // Print and XLS pass the stored range text and not the content of e_range, because that edit
    // holds the typed filter while the location filter is ticked.
    connect(b_print, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, m_grid, windowTitle(), m_rangeText, true, true);
    });
    connect(b_xls, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, m_grid, windowTitle(), m_rangeText, false, true);
    });
    connect(b_log, &QPushButton::clicked, this, [this] {
        if (const int item = focusedItemId(); item > 0)
            ShowMixedLog(QStringLiteral("INVENTORY_ITEMS"), item, field("ART_NUMBER").toString());
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // A double click edits just the one row, while the Modify button walks on to the following
    // rows. The enabled state is tested here because the double click does not pass through the
    // button.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_modify->isEnabled())
            StGuarded(this, [this] { b_modifyClick(false); })();
    });
    // Methods that move the focus under m_loading call rowChanged themselves once the rows are
    // settled, so the buttons are not worked out from a half-loaded list.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading)
            rowChanged();
    });
    connect(cb_book, &QCheckBox::toggled, this, [this] { bookChanged(); });
    for (QCheckBox *b : {cb_diff, cb_empty})
        connect(b, &QCheckBox::toggled, this, StGuarded(this, [this] {
                    if (!m_loading)
                        loadItems();
                }));
    // Merging by locator and showing only unrecorded items exclude each other. Unticking cb_empty
    // would start a load of its own through its toggled signal, so the flag is held up until both
    // boxes are right and the list is loaded once.
    connect(cb_sum, &QCheckBox::toggled, this, StGuarded(this, [this](void) {
                if (m_loading)
                    return;
                m_loading = true;
                if (cb_sum->isChecked())
                    cb_empty->setChecked(false);
                cb_empty->setEnabled(!cb_sum->isChecked());
                m_loading = false;
                loadItems();
            }));
    connect(cb_locfilter, &QCheckBox::toggled, this, StGuarded(this, [this] {
                // The range text edit becomes the filter while the box is ticked.
                m_loading = true;
                // Emptying the edit while the box is already ticked would reach the textChanged
                // handler and load the list a second time; the raised flag stops that. Unticking
                // puts the range text back and drops the filter.
                e_range->setReadOnly(!cb_locfilter->isChecked());
                e_range->setText(cb_locfilter->isChecked() ? QString() : m_rangeText);
                m_loading = false;
                m_locationFilter.clear();
                loadItems();
                if (cb_locfilter->isChecked())
                    e_range->setFocus();
            }));
    connect(e_range, &QLineEdit::textChanged, this, StGuarded(this, [this] {
                if (m_loading || !cb_locfilter->isChecked())
                    return;
                // Every change of the text fetches the items again, because applyLocationFilter
                // removes rows from the dataset and a shorter text could not bring them back.
                m_locationFilter = e_range->text();
                loadItems();
            }));
    // A scanned code is first turned into a part number; when that yields nothing, the code itself
    // is searched as the part number.
    OnScan = [this](QObject *, const QString &code) {
        StGuarded(this, [this, code] {
            QString number;
            BarcodeToPartNumber(code, false, number);
            findPartNumber(number.isEmpty() ? code : number, true);
        })();
    };
    // The layout can be applied only now, when the columns it refers to exist.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->LoadFormDimensions(this);
        crm->LoadGridLayout(QLatin1String(iiLayout), tv);
    }
}

Tinventory_items_frm::~Tinventory_items_frm() = default;

// Gives the named value of the focused row, or an invalid QVariant when the dataset is closed or
// empty, no row is focused or the field is unknown. Callers lean on this: the invalid value
// converts to 0 or to an empty text, so they need no check of their own.
QVariant Tinventory_items_frm::field(const char *name) const
{
    // Read by the focused row's position: the grid's row, whatever the cursor did.
    const int row = tv->FocusedRowIndex();
    if (!m_items->Active() || m_items->IsEmpty() || row < 0 || row >= tv->RowCount())
        return {};
    const TField *f = m_items->FindField(QLatin1String(name));
    return f ? m_items->ValueAt(tv->RowPosition(row), f) : QVariant();
}

// Returns 0 when no row is focused, which callers take as "no item".
int Tinventory_items_frm::focusedItemId() const
{
    return field("INVENTORY_ITEM_ID").toInt();
}

// Reads the head of the stock-take and sets everything that depends on it: the range, the sort
// mode, the book quantities and the rights of the buttons. Both queries deliver the same column
// names, the one for a whole stock-take with empty locators and stock 0, so the code after Open
// need not tell them apart.
void Tinventory_items_frm::readHead()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    std::unique_ptr<TDataSource> source;
    std::unique_ptr<TZRpcClientDBQuery> q = NewPartsQuery(nullptr, source);
    q->SetSql({m_whole ? QStringLiteral("select h.*, '' from_loc, '' to_loc, 0 stock_id, '' stockname From "
                                        "inventory_head h where h.inventory_id = :headid")
                       : QStringLiteral("select h.*, l.from_loc, l.to_loc, l.stock_id, paramsname('STOCK', :langid, "
                                        "l.stock_id) stockname From inventory_head h, inventory_locators l where "
                                        "h.inventory_id = l.inventory_id and l.inventory_locators_id = :headid")});
    // Only the range query contains :langid. The parameter counts from 1 while the index counts
    // from 0, so index 0 is sent as 1.
    if (!m_whole)
        qiro::masterdata::SetRegisterParam(*q, QStringLiteral("langid"), dm ? dm->GetDefLangIndex() + 1 : 1);
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("headid"), m_id);
    q->Open();
    // Ticking or unticking cb_book below runs bookChanged, which may untick cb_diff; with the flag
    // up that does not load the items before the head is complete.
    m_loading = true;
    const TField *closed = q->FieldByName(QStringLiteral("CLOSE_DATE"));
    m_closeDate = closed->IsNull() ? QDateTime() : closed->AsDateTime();
    e_id->setText(q->FieldByName(QStringLiteral("INVENTORY_ID"))->AsString());
    e_create->setText(StDateText(q->FieldByName(QStringLiteral("CREATE_DATE"))->AsDateTime()));
    e_closed->setText(StDateText(m_closeDate));
    // Any non-blank BY_PART marks a stock-take by part number, which turns the default order round
    // in defaultOrder.
    m_byPart = !q->FieldByName(QStringLiteral("BY_PART"))->AsString().trimmed().isEmpty();
    m_stockId = q->FieldByName(QStringLiteral("STOCK_ID"))->AsInteger();
    m_from = q->FieldByName(QStringLiteral("FROM_LOC"))->AsString().trimmed();
    m_to = q->FieldByName(QStringLiteral("TO_LOC"))->AsString().trimmed();
    // With locators A01 and B20 in a stock named Main the text is "Main: A01 - B20". It counts as
    // the whole store only when both ends are empty; with one end empty the range is still written
    // out, with that side blank.
    m_rangeText = m_from.isEmpty() && m_to.isEmpty()
                      ? StText(1003685, "Teljes raktár")
                      : q->FieldByName(QStringLiteral("STOCKNAME"))->AsString().trimmed() + QStringLiteral(": ") +
                            m_from + QStringLiteral(" - ") + m_to;
    if (!cb_locfilter->isChecked())
        e_range->setText(m_rangeText);
    // Counters without the manager's right see no book quantities while the count runs.
    const bool open = m_closeDate.isNull();
    // A closed stock-take starts with the book quantities shown and the box open to everyone.
    // While it is open they start hidden and only the manager's right enables the box.
    cb_book->setChecked(!open);
    cb_book->setEnabled(cb_book->isChecked() || HasRight(QStringLiteral("inventory_manager"), false));
    b_new->setEnabled(m_editable && open);
    // Price changes belong to a closed stock-take, new items to an open one, so the two buttons
    // are not offered together.
    b_price->setVisible(!open);
    tv->ColumnByFieldName(QStringLiteral("LOCATION"))->SetWidth(m_whole ? 150 : 90);
    m_loading = false;
    // Called directly as well, because setChecked sends no signal when the box already had that
    // state and the columns would then keep the visibility of the loaded layout.
    bookChanged();
    defaultOrder();
}

// Shows or hides the book columns and the footer. Differences make sense only beside book
// quantities, so hiding these also unticks and disables cb_diff; if it was ticked, its own handler
// then loads the list anew, unless m_loading is up.
void Tinventory_items_frm::bookChanged()
{
    const bool shown = cb_book->isChecked();
    for (const char *name : iiBookColumns)
        tv->ColumnByFieldName(QLatin1String(name))->SetVisible(shown);
    tv->SetFooterVisible(shown);
    tv->OptionsView.ColumnAutoWidth = !shown;
    if (!shown)
        cb_diff->setChecked(false);
    cb_diff->setEnabled(shown);
    tv->ApplyArrangement();
}

// Sorts by locator and then part number, or the other way round for a stock-take by part number,
// and moves these two columns to the front in the same order.
void Tinventory_items_frm::defaultOrder()
{
    // The old sorting is cleared first, so that a column the user had sorted by does not stay
    // among the keys beside the two set below.
    for (int i = 0; i < tv->ColumnCount(); ++i)
        tv->GetColumn(i)->SetSortOrder(qiro::grid::SortOrder::None);
    TZcxGridDBColumn *loc = tv->ColumnByFieldName(QStringLiteral("LOCATION"));
    TZcxGridDBColumn *number = tv->ColumnByFieldName(QStringLiteral("ART_NUMBER"));
    TZcxGridDBColumn *first = m_byPart ? number : loc;
    TZcxGridDBColumn *second = m_byPart ? loc : number;
    first->SetIndex(0);
    second->SetIndex(1);
    first->SetSortOrder(qiro::grid::SortOrder::Ascending);
    first->SetSortIndex(0);
    second->SetSortOrder(qiro::grid::SortOrder::Ascending);
    second->SetSortIndex(1);
    tv->SetUseSortingForIncSearch(m_byPart);
    tv->ApplyArrangement();
}

// Runs after the user has sorted by a header and keeps the part number as second key behind the
// locator. A stock-take by part number is left as the user sorted it.
void Tinventory_items_frm::userSortChanged()
{
    if (m_byPart)
        return;
    TZcxGridDBColumn *number = tv->ColumnByFieldName(QStringLiteral("ART_NUMBER"));
    // While the locator leads, the part number follows it, and the incremental search
    // keeps to the grid's own order.
    if (sortedByLocator()) {
        // A direction the user has already chosen for the part number is kept; ascending is set
        // only when the column was not sorted at all.
        if (number->SortOrder() == qiro::grid::SortOrder::None)
            number->SetSortOrder(qiro::grid::SortOrder::Ascending);
        number->SetSortIndex(1);
        tv->SetUseSortingForIncSearch(false);
        tv->ApplyArrangement();
    } else {
        tv->SetUseSortingForIncSearch(true);
    }
    // Walking with Modify follows the locator order; any other order is worth a word.
    const bool locatorThenNumber = sortedByLocator() && number->SortOrder() != qiro::grid::SortOrder::None &&
                                   number->SortIndex() == 1;
    // No message when the focused row cannot be modified, since there is then no walk to lose.
    if (!locatorThenNumber && b_modify->isEnabled())
        AppMessageDlg(StText(1012108, "A tételek nem lokátor és cikkszám szerint rendezettek: a módosítás nem "
                                      "lép tovább a következő tételre."),
                      mtInformation, mbOK);
}

// True when the locator is the first sort key, in either direction; the walk in b_modifyClick
// depends on it.
bool Tinventory_items_frm::sortedByLocator() const
{
    const TZcxGridDBColumn *loc = tv->ColumnByFieldName(QStringLiteral("LOCATION"));
    return loc->SortOrder() != qiro::grid::SortOrder::None && loc->SortIndex() == 0;
}

// Fetches the whole list anew with the ticked filters and puts the focus back on the item that had
// it. If the call fails, the dataset stays closed, field returns empty values and the exception
// goes on to the caller.
void Tinventory_items_frm::loadItems()
{
    // Has to be read before Close, since field gives nothing from a closed dataset.
    const int keep = focusedItemId();
    m_loading = true;
    m_items->Close();
    try {
        m_items->LoadJsonResult(qiro::masterdata::RegisterSession()->Call(
            QStringLiteral("stock.get_inventory_items"),
            {iiItemsRequest(m_id, m_whole, cb_diff->isChecked(), cb_sum->isChecked(), cb_empty->isChecked(), false)}));
    } catch (...) {
        // Without this the flag would stay up after a failed call and the guarded handlers would
        // ignore the user from then on.
        m_loading = false;
        throw;
    }
    applyLocationFilter();
    // Rows merged over the locators of one range have no single locator to show; for a whole
    // stock-take the column stays.
    tv->ColumnByFieldName(QStringLiteral("LOCATION"))->SetVisible(m_whole || !cb_sum->isChecked());
    tv->ApplyArrangement();
    // The first row is the fallback: focusItem leaves the focus alone when the kept item is no
    // longer in the list.
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
    focusItem(keep);
    m_loading = false;
    b_log->setEnabled(tv->RowCount() > 0);
    rowChanged();
}

// The rows whose locator is not like the typed text are dropped from what the list shows.
void Tinventory_items_frm::applyLocationFilter()
{
    // An empty filter text keeps every row, so ticking the box alone hides nothing.
    if (!cb_locfilter->isChecked() || m_locationFilter.isEmpty() || m_items->IsEmpty())
        return;
    m_items->DisableControls();
    m_items->First();
    while (!m_items->Eof()) {
        // Next is called only for a row that stays. Delete leaves the cursor on the following
        // record, and a further Next would skip that one untested.
        if (InventoryLocationLike(m_items->FieldByName(QStringLiteral("LOCATION"))->AsString(), m_locationFilter))
            m_items->Next();
        else
            m_items->Delete();
    }
    m_items->EnableControls();
}

// Collects the facts of the focused row and lets InventoryItemButtons decide which actions it
// allows. On an empty list the facts taken from the row are zero or false, so the buttons still
// get a defined state.
void Tinventory_items_frm::rowChanged()
{
    TInventoryItemRow row;
    row.editable = m_editable;
    row.whole = m_whole;
    row.itemId = focusedItemId();
    row.fromStock = field("STORE_ID").toInt() > 0;
    row.statusSet = !field("STATUS").toString().trimmed().isEmpty();
    row.hasMove = field("STOREMOVE_ID").toInt() > 0;
    row.surplus = field("STORE_PLUS").toDouble();
    row.price = field("STOREPRICE").toDouble();
    const TInventoryItemButtons b = InventoryItemButtons(row);
    b_delete->setEnabled(b.deleteItem);
    b_modify->setEnabled(b.modify);
    b_price->setEnabled(b.priceMod);
}

// Brings one item up to date without loading the list again. The filters are not applied here, so
// an edited row stays in view even if it no longer matches them, until the next loadItems. When
// the server returns nothing, the list is left as it was.
void Tinventory_items_frm::refreshItem(int itemId)
{
    std::unique_ptr<TDataSource> source;
    std::unique_ptr<TZRpcClientDBQuery> one = NewPartsQuery(nullptr, source);
    one->LoadJsonResult(qiro::masterdata::RegisterSession()->Call(
        QStringLiteral("stock.get_inventory_items"), {iiItemsRequest(itemId, false, false, false, false, true)}));
    if (one->IsEmpty())
        return;
    m_loading = true;
    // An item already listed is overwritten in place; a new one, or one the filters had left out,
    // is appended.
    if (m_items->Locate(QStringLiteral("INVENTORY_ITEM_ID"), itemId, 0))
        m_items->Edit();
    else
        m_items->Append();
    // Values are matched by field name, not by position: a field the list lacks is skipped, and
    // one missing from the reply keeps its old value.
    for (int i = 0; i < one->FieldCount(); ++i)
        if (TField *target = m_items->FindField(one->Fields(i)->FieldName()))
            target->SetValue(one->Fields(i)->Value());
    m_items->Post();
    tv->ApplyArrangement();
    // The new values can move the row to another place in the sort order, so it is looked up again
    // by its id.
    focusItem(itemId);
    m_loading = false;
    rowChanged();
}

// Searches along the grid rows, because a row's index in the sorted grid differs from its position
// in the dataset. An id of 0 or one that is not listed leaves the focus where it is.
void Tinventory_items_frm::focusItem(int itemId)
{
    const TField *f = m_items->Active() ? m_items->FindField(QStringLiteral("INVENTORY_ITEM_ID")) : nullptr;
    for (int row = 0; f && itemId > 0 && row < tv->RowCount(); ++row)
        if (m_items->ValueAt(tv->RowPosition(row), f).toInt() == itemId) {
            tv->SetFocusedRowIndex(row);
            return;
        }
}

void Tinventory_items_frm::b_newClick()
{
    TInventoryItemRequest r;
    r.owner = this;
    r.stockId = m_stockId;
    r.showBook = cb_book->isChecked();
    r.upperLocator = m_to;
    r.lowerLocator = m_from;
    // A whole stock-take has no single range, so 0 is passed; otherwise m_id is the id of the
    // range itself.
    r.rangeId = m_whole ? 0 : m_id;
    r.stockTakeId = e_id->text().toInt();
    // The request is handed over by reference, and the id of the new item comes back in itemId.
    if (EditInventoryItem(r) && r.itemId > 0)
        refreshItem(r.itemId);
}

// Edits the focused item and, with walk, goes on to the next row after each save until the dialog
// is cancelled, a row may not be modified or the list ends. With five rows and the focus at index
// 2, three saves cover indexes 2, 3 and 4. The list is refreshed only after the loop, so the rows
// do not change places under the walk.
void Tinventory_items_frm::b_modifyClick(bool walk)
{
    int saved = 0, last = 0;
    while (focusedItemId() > 0 && b_modify->isEnabled()) {
        TInventoryItemRequest r;
        r.owner = this;
        r.storeId = field("STORE_ID").toInt();
        r.stockId = field("STOCK_ID").toInt();
        r.articleId = field("ART_ID").toInt();
        r.lastTerminal = field("COMPUTER").toString();
        r.lastUser = field("MOD_USER").toString();
        r.showBook = cb_book->isChecked();
        r.itemId = focusedItemId();
        r.bookQuantity = field("STORE_QUANTITY").toDouble();
        r.countedQuantity = field("INVENTORY_QUANTITY").toDouble();
        r.oldNumbers = field("OLD_NUMBERS").toString();
        r.memo = field("MEMO").toString();
        r.location = field("LOCATION").toString();
        r.partText = field("ART_NUMBER").toString().trimmed() + u' ' + field("ARTNAME").toString().trimmed();
        r.upperLocator = m_to;
        r.lowerLocator = m_from;
        r.unitId = field("UNIT_ID").toInt();
        r.rangeId = m_whole ? 0 : m_id;
        r.stockTakeId = e_id->text().toInt();
        // Cancelling ends the walk but not the method: the items saved before it are still
        // refreshed below.
        if (!EditInventoryItem(r))
            break;
        ++saved;
        last = r.itemId;
        // Walking goes down a list sorted by locator and stops at its end.
        const int row = tv->FocusedRowIndex();
        // The index counts from 0, so with five rows index 4 is the last one: 4 + 1 reaches the
        // row count and the walk stops.
        if (!walk || !sortedByLocator() || row + 1 >= tv->RowCount())
            break;
        m_loading = true;
        tv->SetFocusedRowIndex(row + 1);
        m_loading = false;
        // Has to run before the loop condition, which reads the state of b_modify for the row just
        // reached.
        rowChanged();
    }
    // One saved item is fetched alone. After several the whole list is loaded, and refreshItem
    // then puts the focus on the last one, adding it again if the filters have dropped it.
    if (saved == 1) {
        refreshItem(last);
    } else if (saved > 1) {
        loadItems();
        refreshItem(last);
    }
}

// Deletes on the server first and removes the row from the list only when that succeeded, without
// a reload. The question defaults to No, so a stray Enter deletes nothing.
void Tinventory_items_frm::b_deleteClick()
{
    const int item = focusedItemId();
    if (item <= 0)
        return;
    if (AppMessageDlg(StText(1003450, "Biztos hogy törli a rekordot?"), mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    if (!RunStockTakeProc(this, QStringLiteral("INVENTORY_ITEM_DELETE"), {{"pid", item}}))
        return;
    const int row = tv->FocusedRowIndex();
    m_loading = true;
    if (m_items->Locate(QStringLiteral("INVENTORY_ITEM_ID"), item, 0))
        m_items->Delete();
    tv->ApplyArrangement();
    // The row that moved up into the gap gets the focus. After deleting index 4 of five rows, four
    // are left and qMin(4, 3) picks the new last row.
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(qMin(row, tv->RowCount() - 1));
    m_loading = false;
    rowChanged();
}

// Opens the surplus of the item as a receipt line in which only the price is to be changed; the
// quantity passed is therefore STORE_PLUS and not the counted quantity.
void Tinventory_items_frm::b_priceClick()
{
    const int item = focusedItemId();
    if (item <= 0 || !b_price->isEnabled())
        return;
    TMixedMoveReceiptItem r;
    r.owner = this;
    r.priceOnly = true;
    r.writtenVoucher = true;
    r.tempId = field("STOREMOVE_ID").toInt();
    r.partId = field("ART_ID").toInt();
    r.partText = field("ART_NUMBER").toString().trimmed() + u' ' + field("ARTNAME").toString().trimmed();
    r.locator = field("LOCATION").toString();
    r.unitName = field("UNITNAME").toString();
    r.quantity = field("STORE_PLUS").toDouble();
    r.price = field("STOREPRICE").toDouble();
    r.stockId = field("STOCK_ID").toInt();
    r.bookingCode = field("BOOK_ID").toInt();
    if (EditMixedMoveInItem(r))
        refreshItem(item);
}

// Finds a part number and opens its item for editing. If the filters hide it, they are lifted for
// the search, the list is loaded without them, and afterwards they are set back. A number found
// nowhere opens nothing.
void Tinventory_items_frm::findPartNumber(const QString &number, bool warnFiltered)
{
    if (number.isEmpty())
        return;
    const TField *f = m_items->Active() ? m_items->FindField(QStringLiteral("ART_NUMBER")) : nullptr;
    if (!f)
        return;
    // The number among what the list shows, else among every item of the range.
    bool shown = false;
    for (int row = 0; row < tv->RowCount() && !shown; ++row)
        shown = m_items->ValueAt(tv->RowPosition(row), f).toString().trimmed() == number;
    const bool filtered = cb_diff->isChecked() || cb_empty->isChecked() ||
                          (cb_locfilter->isChecked() && !m_locationFilter.isEmpty());
    // The filter state is kept before anything is lifted, because the end of the method restores
    // exactly this.
    const bool wasDiff = cb_diff->isChecked(), wasEmpty = cb_empty->isChecked();
    const QString wasFilter = m_locationFilter;
    if (!shown && filtered) {
        // Unticking two boxes would mean two loads; under the flag there is one, below. The
        // location box stays ticked and e_range keeps its text, only the filter in force is
        // emptied, so it agrees with the edit again once restored.
        m_loading = true;
        cb_diff->setChecked(false);
        cb_empty->setChecked(false);
        m_locationFilter.clear();
        m_loading = false;
        loadItems();
    }
    // The reload made the fields anew.
    f = m_items->FindField(QStringLiteral("ART_NUMBER"));
    int found = -1;
    for (int row = 0; f && row < tv->RowCount() && found < 0; ++row)
        if (m_items->ValueAt(tv->RowPosition(row), f).toString().trimmed() == number)
            found = row;
    if (found >= 0) {
        tv->SetFocusedRowIndex(found);
        rowChanged();
        // A row that may not be modified is only focused: no dialog opens, and the warning about
        // the filter is left out too.
        if (b_modify->isEnabled()) {
            if (!shown && warnFiltered && tv->RowCount() > 0)
                AppMessageDlg(StText(1003703, "A \"%s\" cikkszám nem szerepel a leszűrt tételek között!")
                                  .replace(QStringLiteral("%s"), number),
                              mtWarning, mbOK);
            b_modifyClick(false);
        }
    }
    // Loads the filtered list again. The focus stays on the item if it passes the filters,
    // otherwise it goes to the first row.
    if (!shown && filtered) {
        m_loading = true;
        cb_diff->setChecked(wasDiff);
        cb_empty->setChecked(wasEmpty);
        m_locationFilter = wasFilter;
        m_loading = false;
        loadItems();
    }
}

// Asks for codes one after another until the dialog is cancelled. Only the part before the first
// space is searched, so "AB12 0003" looks for "AB12"; unlike a code from OnScan it is not
// converted by BarcodeToPartNumber.
void Tinventory_items_frm::b_barcodeClick()
{
    QString code;
    while (ReadScannedCode(code, this))
        findPartNumber(code.section(u' ', 0, 0).trimmed(), true);
}

// Takes the main menu's part search shortcut for this modal window and starts the search with the
// focused part number, which is empty when no row is focused.
void Tinventory_items_frm::keyPressEvent(QKeyEvent *event)
{
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(field("ART_NUMBER").toString().trimmed());
        return;
    }
    TZForm::keyPressEvent(event);
}

void Tinventory_items_frm::closeEvent(QCloseEvent *event)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->SaveGridLayout(QLatin1String(iiLayout), tv);
        crm->SaveFormDimensions(this);
    }
    TZForm::closeEvent(event);
}

// The head has to be read before the items, as it settles the sort order, the columns and the
// range text the list is shown with. If either step throws an Exception, it is reported and the
// window does not open.
void ShowInventoryItems(int id, bool editable, bool whole, QWidget *owner)
{
    // Without an owner the window attaches itself to whichever window is active.
    Tinventory_items_frm w(id, editable, whole, owner ? owner : QApplication::activeWindow());
    try {
        w.readHead();
        w.loadItems();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(&w, e);
        return;
    }
    w.exec();
}
