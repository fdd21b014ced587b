/*
 * Drives the portal order window: loads a temporary order from the portal, edits its rows in
 * m_items, writes them back, sends the order and prints the result. The editors below the grid are
 * a copy of the focused row; showCurrentRow fills them and b_okClick writes them back into the
 * dataset. Until a save, changes live only in m_items. m_loading silences the row and focus
 * handlers while code fills the widgets, m_editing separates row entry from browsing, and
 * m_readOnly follows from a failed record lock. The free functions at the end open the window, ask
 * what to do with an unfinished order and print a sent one.
 */
#include "parts/portal/portalorder.h"
#include "base/numbertext.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/output/printdialog.h"
#include "documents/print/voucherprint.h"
#include "documents/report/bandreport.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "parts/core/portalorder.h"
#include "parts/portal/portalpartsearch.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/portalconnection.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

using namespace qiro::workshop;
namespace md = qiro::masterdata;
namespace pc = qiro::parts;

namespace {

// The literals are UTF-8 and carry Slovak letters, so "Zápis" has to pass through fromUtf8;
// fromLatin1 would turn the accented letter into two wrong characters.
QString poText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// Builds the widgets only and reads nothing of the order. InitForm must follow, because it loads
// the rows, takes the lock and sets which buttons are enabled. A tempId below 1 means the portal
// has no temporary order yet; saveToMoveTemp then gets its id.
Tpelbuyordv_frm::Tpelbuyordv_frm(int tempId, QWidget *owner) : TZForm(owner), m_tempId(tempId)
{
    SetName(QStringLiteral("pelbuyordv_frm"));
    setWindowTitle(poText(2050020, "Zápis objednávky ND"));
    m_items = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_items.get());
    e_cusordnum = new QLineEdit(this);
    e_cusordnum->setObjectName(QStringLiteral("e_cusordnum"));
    dblcbox_bordertype = new QComboBox(this);
    dblcbox_bordertype->setObjectName(QStringLiteral("dblcbox_bordertype"));
    // The type's ID goes into the item data, where moveTempLoad finds it with findData and the
    // send reads it with currentData. Without the portal module, or with the dataset closed or a
    // column absent, the list stays empty.
    if (TYRC_Data_Mod *portal = TYRC_Data_Mod::Instance()) {
        TDataSet *types = portal->ds_bordertype.get();
        const TField *id = types->FindField(QStringLiteral("ID")), *name = types->FindField(QStringLiteral("NEV"));
        for (int r = 0; id && name && types->Active() && r < types->RecordCount(); ++r)
            dblcbox_bordertype->addItem(types->ValueAt(r, name).toString(), types->ValueAt(r, id));
    }
    // Qt selects the first item by itself when an empty combo box is filled. Going back to -1
    // keeps the type unchosen, which b_felirClick relies on to ask for one.
    dblcbox_bordertype->setCurrentIndex(-1);
    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setMaximumHeight(60);
    e_cikkszam = new TZComboEdit(this);
    e_cikkszam->setObjectName(QStringLiteral("e_cikkszam"));
    e_qty = WsNumEdit(this, "e_qty", 2);
    e_megj = new QLineEdit(this);
    e_megj->setObjectName(QStringLiteral("e_megj"));
    e_megj->setMaxLength(100);
    e_desc = WsShownEdit(this, "e_desc");
    eeruocode = WsShownEdit(this, "eeruocode");
    // These numbers come from the portal and stay read-only for good: setEditMode switches only
    // the part number, quantity and note editors.
    const auto shown = [this](const char *name) {
        TZCustomNumEdit *e = WsNumEdit(this, name, 2);
        e->setReadOnly(true);
        return e;
    };
    ce_free = shown("ce_free");
    ce_exchange = shown("ce_exchange");
    ce_retail_n = shown("ce_retail_n");
    ce_retail_b = shown("ce_retail_b");
    ceDealerPrice = shown("ceDealerPrice");
    ceDealerVOC = shown("ceDealerVOC");
    ceMinOrder = shown("ceMinOrder");
    ceford_return_price = shown("ceford_return_price");
    lHospice = new QLabel(this);
    lHospice->setObjectName(QStringLiteral("lHospice"));
    cb_nagykerar = new QCheckBox(poText(2050011, "Nákupné ceny"), this);
    cb_nagykerar->setObjectName(QStringLiteral("cb_nagykerar"));

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = md::CreateRegisterView(
        grid,
        {PortalColumn("ART_NUMBER", "Číslo ND"), PortalColumn("QUANTITY", "Množstvo"), PortalColumn("ART_NAME", "Názov"),
         PortalColumn("HAS_STORE", "Stav", false, true, true), PortalColumn("HAS_REPLACE", "Zám.", false, true, true),
         PortalColumn("INFO", "Stav"), PortalColumn("CUSTOMER_PRICE_N", "MOC/MJ", true), PortalColumn("DEALER_PRICE", "VOC/MJ", true, false),
         PortalColumn("DEALER_NETTO", "VOC celkom", true, false), PortalColumn("FREE_STORE", "Voľné zásoby"),
         PortalColumn("KOZOS_KESZLET", "Burza ND"), PortalColumn("HOSPICE", "Mŕtva zásoba")},
        m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    // Both columns hold "y" or "n" as text, so the check boxes need to be told which text counts
    // as checked.
    for (const char *field : {"HAS_STORE", "HAS_REPLACE"})
        if (TZcxGridDBColumn *c = tv->ColumnByFieldName(QString::fromLatin1(field)))
            c->CheckedValue = QStringLiteral("y");
    tv->OptionsData.Pasting = true;
    tv->OptionsData.OnAfterPaste = [this](TZcxGridDBTableView *) {
        // Pasted numbers are checked by the portal at the next verification.
        refreshItemStates();
        showCurrentRow();
        setEditMode(false);
    };

    const auto button = [this](const char *name, int id, const char *text) {
        auto *b = new QPushButton(poText(id, text), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    b_new = button("b_new", 2050021, "&Nový");
    b_mod = button("b_mod", 2050022, "&Upraviť");
    b_del = button("b_del", 2050023, "&Mazať");
    b_check = button("b_check", 2050024, "Overiť položky");
    b_felir = button("b_felir", 2050025, "Odoslať objednávku");
    b_exit = button("b_exit", 2050026, "O&dísť");
    b_ok = button("b_ok", 1000035, "Ok");
    b_cancel = button("b_cancel", 2050027, "Ukončiť");
    b_replace = button("b_replace", 2050028, "Vybrať zámenu");
    b_help = button("b_help", 0, "?");

    auto *head = new QFormLayout;
    head->addRow(poText(0, "Číslo objednávky"), e_cusordnum);
    head->addRow(poText(0, "Typ objednávky"), dblcbox_bordertype);
    head->addRow(poText(0, "Poznámka"), memo);
    auto *editor = new QGridLayout;
    int row = 0;
    // Puts a caption and its editor side by side: logical column 2 takes grid columns 4 and 5. The
    // row is captured by reference, so each ++row below moves the following pairs down. The buddy
    // link is more than a keyboard aid, since pricesToggled finds the captions of the dealer
    // prices through it.
    const auto pair = [&](const char *caption, QWidget *w, int column) {
        auto *label = new QLabel(poText(0, caption), this);
        label->setBuddy(w);
        editor->addWidget(label, row, column * 2);
        editor->addWidget(w, row, column * 2 + 1);
    };
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(e_cikkszam, 1);
    numberRow->addWidget(b_help);
    auto *numberBox = new QWidget(this);
    numberBox->setLayout(numberRow);
    pair("Číslo ND", numberBox, 0);
    pair("Množstvo", e_qty, 1);
    pair("Poznámka", e_megj, 2);
    ++row;
    pair("Názov", e_desc, 0);
    pair("Voľné zásoby", ce_free, 1);
    pair("Burza ND", ce_exchange, 2);
    ++row;
    pair("MOC/MJ", ce_retail_n, 0);
    pair("MOC s DPH/MJ", ce_retail_b, 1);
    pair("Min.order q", ceMinOrder, 2);
    ++row;
    pair("VOC+bonus/MJ", ceDealerPrice, 0);
    pair("VOC/MJ", ceDealerVOC, 1);
    pair("Euro kód", eeruocode, 2);
    ++row;
    pair("Csere felár", ceford_return_price, 0);
    editor->addWidget(lHospice, row, 2, 1, 4);
    auto *editButtons = new QHBoxLayout;
    for (QPushButton *b : {b_ok, b_cancel, b_replace})
        editButtons->addWidget(b);
    editButtons->addStretch(1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_new, b_mod, b_del, b_check, b_felir})
        buttons->addWidget(b);
    buttons->addWidget(cb_nagykerar);
    buttons->addStretch(1);
    buttons->addWidget(b_exit);
    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(grid, 1);
    main->addLayout(editor);
    main->addLayout(editButtons);
    main->addLayout(buttons);
    resize(770, 640);
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->LoadFormDimensions(this);
    e_cikkszam->installEventFilter(this);
    e_cusordnum->installEventFilter(this);

    connect(e_cikkszam, &TZCustomComboEdit::OnButtonClick, this, [this] { e_cikkszamButtonClick(); });
    // textEdited comes only from the user's typing, so the setText here does not call the handler
    // again. setText puts the cursor at the end, hence the saved position. Clearing m_partId marks
    // the number as not looked up, and leaving the field then starts a lookup.
    connect(e_cikkszam, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_loading)
            return;
        const int cursor = e_cikkszam->cursorPosition();
        e_cikkszam->setText(text.toUpper());
        e_cikkszam->setCursorPosition(cursor);
        m_partId = 0;
    });
    connect(b_replace, &QPushButton::clicked, this, [this] { e_cikkszamButtonClick(); });
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_mod, &QPushButton::clicked, this, [this] { b_modClick(); });
    connect(b_del, &QPushButton::clicked, this, [this] { b_delClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { b_cancelClick(); });
    connect(b_check, &QPushButton::clicked, this, [this] { b_checkClick(); });
    connect(b_felir, &QPushButton::clicked, this, [this] { b_felirClick(); });
    connect(b_exit, &QPushButton::clicked, this, [this] { reject(); });
    connect(b_help, &QPushButton::clicked, this, [this] {
        TPartsServices::ShowPartExchangeSearch(this, e_cikkszam->text().trimmed());
    });
    connect(cb_nagykerar, &QCheckBox::toggled, this, [this] { pricesToggled(); });
    // Moving to another row refreshes the editors, except while a row is being typed, when the
    // refresh would overwrite the user's input, or while code itself moves the cursor.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading && !m_editing)
            showCurrentRow();
    });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        // A replacement taken at once: modify, look up and store in one go.
        if (value("HAS_REPLACE").toString() != QStringLiteral("y") || !b_mod->isEnabled())
            return;
        b_modClick();
        e_cikkszamButtonClick();
        b_okClick();
    });
    // Must come after the layout, because it hides columns and looks up captions by their buddy.
    // No rows are loaded yet, so the showCurrentRow inside it just writes empty values.
    pricesToggled();
}

// Covers a window that is destroyed without passing through done(). After a normal close m_locked
// is already false and the call does nothing.
Tpelbuyordv_frm::~Tpelbuyordv_frm()
{
    unlock();
}

// Reads the current record. A closed or empty dataset and an unknown column all give an invalid
// QVariant, which converts to 0 or an empty text, so showCurrentRow can clear the editors without
// a special case for an empty order.
QVariant Tpelbuyordv_frm::value(const char *field) const
{
    const TField *f = m_items->Active() ? m_items->FindField(QString::fromLatin1(field)) : nullptr;
    return f && m_items->RecordCount() > 0 ? f->Value() : QVariant();
}

// The dataset must already be in edit or append state, and the caller posts afterwards. A column
// that the dataset lacks is skipped silently.
void Tpelbuyordv_frm::setField(const char *field, const QVariant &v)
{
    if (TField *f = m_items->FindField(QString::fromLatin1(field)))
        f->SetValue(v);
}

// Locks the temporary order's head record for this window. A new order has no id to lock yet, so
// the call returns at once and leaves m_readOnly as it was; saveToMoveTemp calls it again as soon
// as the portal has assigned one. A second call while the lock is held has no effect.
void Tpelbuyordv_frm::lock()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TYRC_Data_Mod *portal = TYRC_Data_Mod::Instance();
    if (!dm || !portal || m_tempId <= 0 || m_locked)
        return;
    m_locked = dm->LockRecord(QStringLiteral("MOVE_TEMP_HEAD"), m_tempId, portal->borderprefix,
                              poText(2050035, "Doklad tvorí niekto iný!"));
    // Another user writes this voucher: this window only shows it.
    m_readOnly = !m_locked;
}

void Tpelbuyordv_frm::unlock()
{
    if (!m_locked)
        return;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->UnlockRecord(QStringLiteral("MOVE_TEMP_HEAD"), m_tempId);
    m_locked = false;
}

// Loading comes before locking, so an exception from the portal leaves no lock behind. setEditMode
// comes last because it needs both results: the row count and m_readOnly. Errors are not caught
// here but reach OpenPortalOrder.
void Tpelbuyordv_frm::InitForm()
{
    m_continuous = true;
    moveTempLoad();
    lock();
    setEditMode(false);
}

// Replaces the head fields and all rows with the portal's stored state. Whatever was changed in
// the window and not saved is lost, so b_checkClick and b_felirClick save first. Errors from the
// portal call go to the caller.
void Tpelbuyordv_frm::moveTempLoad()
{
    m_loading = true;
    // Resets the flag when the portal call or the JSON reading throws; otherwise the window would
    // go on ignoring row changes and focus events.
    const auto done = qScopeGuard([this] { m_loading = false; });
    const QVariant reply = PortalCall(QStringLiteral("connectclient.YRCLoadMoveTemp"), {m_tempId});
    e_cusordnum->setText(JsonReadVar(reply, QStringLiteral("OWN_ORDER_NUMBER")).toString().trimmed());
    memo->setPlainText(JsonReadVar(reply, QStringLiteral("MEMO")).toString().trimmed());
    // findData gives -1 for an id that is not in the list, so an order saved without a known type
    // comes back with nothing chosen.
    dblcbox_bordertype->setCurrentIndex(
        dblcbox_bordertype->findData(JsonReadVar(reply, QStringLiteral("ORDER_TYPE")).toInt()));
    m_items->LoadJsonResult(JsonReadVar(reply, QStringLiteral("ITEMS")));
    refreshItemStates();
    // Cleared before the first row is focused, so that the row handler works again from here on.
    // The explicit showCurrentRow covers an empty order and a focus that did not change.
    m_loading = false;
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
    showCurrentRow();
}

// Works out the two derived columns, HAS_STORE and INFO, from the current record's stock, quantity
// and ids. It writes through setField, so it belongs between Edit or Append and Post, and after
// the fields it reads have been set.
void Tpelbuyordv_frm::setItemState()
{
    const double free = value("FREE_STORE").toDouble(), quantity = value("QUANTITY").toDouble();
    setField("HAS_STORE", pc::PortalHasStore(free, quantity));
    pc::TPortalItemState s;
    s.itemId = value("ITEM_ID");
    s.articleId = value("ART_ID");
    s.packageSize = value("MIN_ORDER_QUANTITY").toDouble();
    s.freeStock = free;
    s.quantity = quantity;
    setField("INFO", pc::PortalItemStatusText(s));
}

// Walks the dataset's own cursor through the rows and leaves it at the end, so callers have to set
// or show a row again afterwards. Disabled controls keep the grid from following each step.
void Tpelbuyordv_frm::refreshItemStates()
{
    if (!m_items->Active())
        return;
    // The old value is put back instead of a plain false, because moveTempLoad calls this while
    // its own loading is still going on.
    const bool wasLoading = std::exchange(m_loading, true);
    m_items->DisableControls();
    for (m_items->First(); !m_items->Eof(); m_items->Next()) {
        m_items->Edit();
        setItemState();
        m_items->Post();
    }
    m_items->EnableControls();
    m_loading = wasLoading;
}

// The one place that derives button and field states from three facts: editing or not, rows or
// none, writable or not. It has to be called again whenever one of them changes, for example after
// the last row is deleted, when b_mod, b_del, b_check and b_felir must go grey.
void Tpelbuyordv_frm::setEditMode(bool on)
{
    m_editing = on;
    const bool rows = m_items->Active() && m_items->RecordCount() > 0;
    const bool writable = !m_readOnly;
    b_ok->setVisible(on);
    b_cancel->setVisible(on);
    // The "offered" property remembers that the part has a replacement, since the button's
    // visibility alone cannot: it is hidden outside edit mode even when a replacement exists.
    b_replace->setVisible(on && b_replace->property("offered").toBool());
    for (QWidget *w : {static_cast<QWidget *>(grid), static_cast<QWidget *>(e_cusordnum),
                       static_cast<QWidget *>(dblcbox_bordertype), static_cast<QWidget *>(memo)})
        w->setEnabled(!on);
    b_new->setEnabled(!on && writable);
    b_exit->setEnabled(!on);
    b_mod->setEnabled(!on && rows && writable);
    b_del->setEnabled(!on && rows && writable);
    b_check->setEnabled(!on && rows && writable);
    b_felir->setEnabled(!on && rows && writable);
    for (QLineEdit *e : {static_cast<QLineEdit *>(e_cikkszam), static_cast<QLineEdit *>(e_qty), e_megj})
        e->setReadOnly(!on);
    e_cusordnum->setReadOnly(!writable);
    memo->setReadOnly(!writable);
    b_help->setEnabled(true);
}

// Clears what a lookup has delivered. Number, quantity, note and name stay, so a failed lookup
// does not wipe what the user typed.
void Tpelbuyordv_frm::clearPartValues()
{
    for (TZCustomNumEdit *e : {ce_free, ce_exchange, ce_retail_n, ce_retail_b, ceDealerPrice, ceDealerVOC, ceMinOrder,
                               ceford_return_price})
        e->SetValue(0);
    lHospice->clear();
    eeruocode->clear();
}

// Copies the current record into the editors, overwriting them. It also sets m_partId and the
// "offered" property, so b_modClick can open the row for editing without a new lookup.
void Tpelbuyordv_frm::showCurrentRow()
{
    const bool wasLoading = std::exchange(m_loading, true);
    e_cikkszam->setText(value("ART_NUMBER").toString());
    e_qty->SetValue(value("QUANTITY").toDouble());
    e_megj->setText(value("MEMO").toString());
    e_desc->setText(value("ART_NAME").toString());
    ce_free->SetValue(value("FREE_STORE").toDouble());
    ce_exchange->SetValue(value("KOZOS_KESZLET").toDouble());
    ce_retail_n->SetValue(value("CUSTOMER_PRICE_N").toDouble());
    ce_retail_b->SetValue(value("CUSTOMER_PRICE_B").toDouble());
    ceDealerPrice->SetValue(value("DEALER_PRICE").toDouble());
    ceDealerVOC->SetValue(value("DEALER_VOC").toDouble());
    ceMinOrder->SetValue(value("MIN_ORDER_QUANTITY").toDouble());
    lHospice->setText(value("HOSPICE").toString());
    // Euro code and exchange surcharge are not kept in the rows; they are known only right after a
    // lookup. Clearing them stops the values of one part from standing beside another.
    eeruocode->clear();
    ceford_return_price->SetValue(0);
    m_partId = value("ART_ID").toInt();
    b_replace->setProperty("offered", value("HAS_REPLACE").toString() == QStringLiteral("y"));
    m_loading = wasLoading;
}

// Starts a row that exists only in the editors. Nothing is appended to m_items until b_okClick
// sees m_append, so Cancel has no record to remove.
void Tpelbuyordv_frm::b_newClick()
{
    if (m_readOnly || !b_new->isEnabled())
        return;
    m_partId = 0;
    setEditMode(true);
    m_continuous = true;
    m_append = true;
    b_replace->setProperty("offered", false);
    b_replace->hide();
    const bool wasLoading = std::exchange(m_loading, true);
    for (QLineEdit *e : {static_cast<QLineEdit *>(e_cikkszam), e_megj, e_desc})
        e->clear();
    e_qty->SetValue(0);
    clearPartValues();
    m_loading = wasLoading;
    e_cikkszam->setFocus();
}

// The editors already show the focused row, so switching them to writable is enough. With m_append
// false, b_okClick edits the current record instead of adding one.
void Tpelbuyordv_frm::b_modClick()
{
    if (m_readOnly || !b_mod->isEnabled())
        return;
    setEditMode(true);
    m_continuous = false;
    m_append = false;
    e_qty->setFocus();
}

// The dataset was not touched during typing, so reading the current row again undoes the input.
void Tpelbuyordv_frm::b_cancelClick()
{
    m_continuous = false;
    setEditMode(false);
    showCurrentRow();
}

// Looks the typed number up in the portal and fills the editors from the answer. The resulting id
// has three cases: above 0 is a known part, below 0 an unknown number that can still be stored as
// a row, and 0 no part, which clears the part values. An error leaves the editors and m_partId as
// they were.
void Tpelbuyordv_frm::e_cikkszamButtonClick()
{
    // Kept apart from number, which may come back changed, so that the two can be compared at the
    // end and the user told of the switch.
    const QString typed = e_cikkszam->text().trimmed();
    QString number = typed;
    TPortalPartChoice c;
    int id = 0;
    try {
        id = ChoosePortalPart(number, false, &c);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    const bool wasLoading = std::exchange(m_loading, true);
    m_partId = id;
    if (id != 0) {
        e_cikkszam->setText(number);
        e_desc->setText(c.name);
        b_replace->setProperty("offered", c.replacement == QStringLiteral("y"));
        b_replace->setVisible(m_editing && c.replacement == QStringLiteral("y"));
        lHospice->setText(c.hospice);
        ce_free->SetValue(c.freeStock);
        ce_exchange->SetValue(c.exchangeQuantity);
        ce_retail_n->SetValue(c.retailNet);
        ce_retail_b->SetValue(c.retailGross);
        ceDealerVOC->SetValue(c.dealerVoc);
        ceDealerPrice->SetValue(c.dealerPrice);
        ceMinOrder->SetValue(c.packageSize);
        eeruocode->setText(c.euroCode);
        ceford_return_price->SetValue(c.exchangeSurcharge);
        // Set after the hospice text from the answer so that it replaces it. b_okClick stores the
        // label's text in HOSPICE, so the remark stays with the row.
        if (id < 0)
            lHospice->setText(poText(2050039, "Neznámy ND"));
        if (pc::PortalNumberChanged(typed, number))
            WsMessage(0, FormatB(poText(2050176, "Warning, %s is not possible order, change to %s."), {typed, number}));
    } else {
        b_replace->setProperty("offered", false);
        b_replace->hide();
        clearPartValues();
        e_qty->SetValue(e_qty->Value());
    }
    m_loading = wasLoading;
}

// Checks the input and moves it from the editors into a new or the current record. An empty number
// or a quantity of 0 or less only puts the focus on the field in question. The portal learns of
// the row at the next save.
void Tpelbuyordv_frm::b_okClick()
{
    if (m_readOnly || !m_editing)
        return;
    const QString number = e_cikkszam->text().trimmed();
    if (number.isEmpty()) {
        e_cikkszam->setFocus();
        return;
    }
    if (e_qty->Value() <= 0) {
        e_qty->setFocus();
        return;
    }
    QList<QString> numbers;
    const TField *numberField = m_items->FindField(QStringLiteral("ART_NUMBER"));
    int changed = -1;
    for (int r = 0; numberField && r < m_items->RecordCount(); ++r)
        numbers << m_items->ValueAt(r, numberField).toString();
    // RecNo counts from 1 and the list from 0: editing the third row gives RecNo 3 and index 2.
    // The index lets the duplicate check tell the edited row from the others, as its own number is
    // in the list too. For a new row it stays -1.
    if (!m_append && m_items->RecordCount() > 0)
        changed = m_items->RecNo() - 1;
    if (pc::PortalNumberTaken(numbers, number, changed)) {
        WsMessage(2060191, QStringLiteral("Tento diel sa už v objednávke nachádza!"));
        return;
    }
    // Append moves the current record, and the row handler must not answer by filling the editors
    // from it before the values below are read.
    m_loading = true;
    if (m_append)
        m_items->Append();
    else
        m_items->Edit();
    setField("ART_ID", m_partId);
    setField("ART_NUMBER", number);
    setField("ART_NAME", e_desc->text());
    setField("QUANTITY", e_qty->Value());
    setField("MEMO", e_megj->text().trimmed());
    // The replacement flag goes back into the row, from where showCurrentRow restores the property
    // the next time the row is shown.
    setField("HAS_REPLACE", b_replace->property("offered").toBool() ? QStringLiteral("y") : QStringLiteral("n"));
    setField("HOSPICE", lHospice->text());
    setField("FREE_STORE", ce_free->Value());
    setField("KOZOS_KESZLET", ce_exchange->Value());
    setField("CUSTOMER_PRICE_N", ce_retail_n->Value());
    setField("CUSTOMER_PRICE_B", ce_retail_b->Value());
    setField("DEALER_PRICE", ceDealerPrice->Value());
    setField("DEALER_VOC", ceDealerVOC->Value());
    // Rounds the line value to two decimals: 1.234 times 3 is 3.702, times 100 is 370.2, rounded
    // 370, stored as 3.70.
    setField("DEALER_NETTO", std::round(ceDealerPrice->Value() * e_qty->Value() * 100.0) / 100.0);
    setField("MIN_ORDER_QUANTITY", ceMinOrder->Value());
    // Only now are the quantity, stock, part id and package size of the record set, from which the
    // status is worked out.
    setItemState();
    m_items->Post();
    m_loading = false;
    if (m_continuous)
        b_newClick();
    else
        setEditMode(false);
}

// Asks first, then deletes in the portal and only after that in the dataset. If the portal
// refuses, the row stays visible and nothing has drifted apart. A row without a positive ITEM_ID
// was never saved, so it is removed here alone.
void Tpelbuyordv_frm::b_delClick()
{
    if (m_readOnly || m_items->RecordCount() == 0 ||
        !WsAsk(2050043, QStringLiteral("Chcete skutočne zmazať vybrané položky?")))
        return;
    try {
        if (value("ITEM_ID").toInt() > 0)
            PortalCall(QStringLiteral("connectclient.YRCDeleteMoveTempItem"), {value("ITEM_ID")});
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    m_items->Delete();
    showCurrentRow();
    setEditMode(false);
}

// Writes the head and then each row to the temporary order, without sending it. Returns false when
// a data module is absent or the order is read-only; portal errors are thrown to the caller. Rows
// written before an error stay written in the portal.
bool Tpelbuyordv_frm::saveToMoveTemp()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TYRC_Data_Mod *portal = TYRC_Data_Mod::Instance();
    if (!dm || !portal || m_readOnly)
        return false;
    // With no type chosen, 0 is written, because a draft may be saved incomplete; only sending
    // insists on a type.
    const int type = dblcbox_bordertype->currentIndex() >= 0 ? dblcbox_bordertype->currentData().toInt() : 0;
    const int id = PortalCall(QStringLiteral("connectclient.YRCWriteMoveTempHead"),
                              {m_tempId, portal->brand_id, portal->cus_id, portal->userid,
                               e_cusordnum->text().trimmed(), type, memo->toPlainText()})
                       .toInt();
    // The first save of a new order: the head call has returned the new id, and the record can be
    // locked only now. When somebody else holds it, the rows are not written.
    if (m_tempId < 1) {
        m_tempId = id;
        lock();
        if (m_readOnly)
            return false;
    }
    // SetRecNo below moves the current record, which would otherwise make the row handler refill
    // the editors. The guard resets the flag when a portal call throws as well.
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    const TField *item = m_items->FindField(QStringLiteral("ITEM_ID"));
    for (int r = 0; item && r < m_items->RecordCount(); ++r) {
        const auto at = [&](const char *field) {
            return m_items->ValueAt(r, m_items->FindField(QString::fromLatin1(field)));
        };
        // 0 tells the portal that the row is new, a positive id that it exists. With rows of id 41
        // and null, the calls carry 41 and 0, and an answer of 42 is then stored in the second
        // row.
        const int written = at("ITEM_ID").isNull() ? 0 : at("ITEM_ID").toInt();
        const QVariant reply =
            PortalCall(QStringLiteral("connectclient.YRCWriteMoveTempItem"),
                       {m_tempId, written, at("ART_NUMBER").toString().trimmed(), at("QUANTITY").toDouble(),
                        at("MEMO").toString(), r, portal->cus_id});
        // A row the portal has just taken keeps its id: when a later row is refused, the next
        // write updates it instead of ordering the part a second time.
        if (written <= 0 && reply.toInt() > 0) {
            // Records are numbered from 1 here, while the loop index starts at 0.
            m_items->SetRecNo(r + 1);
            m_items->Edit();
            setField("ITEM_ID", reply.toInt());
            m_items->Post();
        }
    }
    return true;
}

// Verification is a save followed by a reload, so that the rows then show what the portal returns
// for them. The reload is skipped when nothing could be saved.
void Tpelbuyordv_frm::b_checkClick()
{
    if (m_busy || m_readOnly)
        return;
    m_busy = true;
    const auto idle = qScopeGuard([this] { m_busy = false; });
    try {
        if (saveToMoveTemp())
            moveTempLoad();
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    // Runs after an error too: the save may have made the window read-only or the reload may have
    // changed the number of rows.
    setEditMode(false);
}

// True only when the portal answers res = 1 for this order number and customer. Any other answer,
// a reply without "res" included, counts as a duplicate and shows the message. Portal errors are
// thrown, so both callers catch them.
bool Tpelbuyordv_frm::checkOwnOrderNumber()
{
    TYRC_Data_Mod *portal = TYRC_Data_Mod::Instance();
    if (!portal)
        return false;
    const QVariant reply = PortalCall(QStringLiteral("connectclient.YRCCheckDuplicateOrderNumber"),
                                      {e_cusordnum->text().trimmed(), portal->cus_id}, false);
    if (JsonReadVar(reply, QStringLiteral("res")).toInt() == 1)
        return true;
    WsMessage(2060193, QStringLiteral("Už existuje objednávka s týmto číslom !"));
    return false;
}

// Sends the order in a fixed sequence: question, own number, duplicate check, type, save, reload,
// question for unknown parts, send. Leaving at any point before the send keeps the window open,
// and what has been saved by then remains a draft in the portal.
void Tpelbuyordv_frm::b_felirClick()
{
    TYRC_Data_Mod *portal = TYRC_Data_Mod::Instance();
    if (m_busy || m_readOnly || !portal)
        return;
    // Message boxes run their own event loop, so another click could arrive while one is open;
    // m_busy turns it away, and the guard clears it on every way out.
    m_busy = true;
    const auto idle = qScopeGuard([this] { m_busy = false; });
    if (!WsAsk(2050044, QStringLiteral("Skutočne odošlete objednávku?")))
        return;
    if (e_cusordnum->text().trimmed().isEmpty()) {
        WsMessage(2050046, QStringLiteral("Zadajte vlastné číslo objednávky !"));
        e_cusordnum->setFocus();
        return;
    }
    QString orderNumber;
    int headId = 0;
    try {
        if (!checkOwnOrderNumber())
            return;
        if (dblcbox_bordertype->currentIndex() < 0) {
            WsMessage(2050047, QStringLiteral("Zadajte typ objednávky !"));
            dblcbox_bordertype->setFocus();
            return;
        }
        if (!saveToMoveTemp())
            return;
        // The reload brings the ART_ID values as the portal has them. The loop below needs these,
        // not the ids from the lookup, because a null there marks a part the portal does not know.
        moveTempLoad();
        const TField *part = m_items->FindField(QStringLiteral("ART_ID"));
        for (int r = 0; part && r < m_items->RecordCount(); ++r) {
            if (!m_items->ValueAt(r, part).isNull())
                continue;
            const QString line =
                m_items->ValueAt(r, m_items->FindField(QStringLiteral("ART_NUMBER"))).toString() +
                QStringLiteral(" - ") + m_items->ValueAt(r, m_items->FindField(QStringLiteral("ART_NAME"))).toString() +
                u'\n' + poText(2060595, "This article was never ordered before, do you want continue ?");
            // Asked once for each such row; a single No stops the sending of the whole order.
            if (!WsAsk(0, line))
                return;
        }
        TBuyerOrderSend send;
        send.tempHeadId = m_tempId;
        send.userId = portal->userid;
        send.siteId = portal->site_id;
        send.ownOrderNumber = e_cusordnum->text().trimmed();
        send.orderTypeId = dblcbox_bordertype->currentData().toInt();
        send.memo = memo->toPlainText();
        if (!TPartsServices::SendBuyerOrder(send))
            return;
        orderNumber = send.orderNumber;
        headId = send.headId;
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // Released before the print question, so the record is not held while the user decides or the
    // order prints.
    unlock();
    // Must be set before accept(), which ends in done(): without it, done() would ask whether to
    // discard the order and could delete its head.
    m_sent = true;
    if (WsAsk(0, poText(2050048, "Vznikla objednávka číslo:") + u' ' + orderNumber + QStringLiteral("\n\n") +
                     poText(2050049, "Prajete si ju vytlačiť ?")))
        PrintPortalOrder(headId);
    accept();
}

// Shows or hides the dealer prices in the grid and the editors and widens the window for the extra
// columns. The VOC field needs the check box and, in addition, a system parameter that does not
// forbid it: with the flag set, ticking the box shows VOC+bonus/MJ but not VOC/MJ.
void Tpelbuyordv_frm::pricesToggled()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool on = cb_nagykerar->isChecked();
    const bool voc = on && !(dm && dm->GetSysParamFlag(QStringLiteral("qiroconnect_not_show_supply_price")));
    for (const char *field : {"DEALER_PRICE", "DEALER_NETTO"})
        if (TZcxGridDBColumn *c = tv->ColumnByFieldName(QString::fromLatin1(field)))
            c->SetVisible(on);
    ceDealerPrice->setVisible(on);
    ceDealerVOC->setVisible(voc);
    for (QLabel *label : findChildren<QLabel *>())
        if (label->buddy() == ceDealerPrice || label->buddy() == ceDealerVOC)
            label->setVisible(label->buddy() == ceDealerPrice ? on : voc);
    resize(on ? 995 : 770, height());
    showCurrentRow();
}

// Looks at focus changes without consuming them. Leaving a part number that has no id yet starts
// its lookup, and leaving the own order number checks it for duplicates.
bool Tpelbuyordv_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && !m_loading) {
        if (watched == e_cikkszam && m_editing && m_partId == 0 && !e_cikkszam->text().trimmed().isEmpty()) {
            // Queued, because the lookup and its messages should not run in the middle of a focus
            // change. By the time it runs, a click on Cancel may have ended the editing or another
            // lookup may have found the part, hence the repeated conditions.
            QMetaObject::invokeMethod(this, [this] {
                if (!m_editing || m_partId != 0 || e_cikkszam->text().trimmed().isEmpty())
                    return;
                e_cikkszamButtonClick();
                if (e_qty->isEnabled())
                    e_qty->setFocus();
            }, Qt::QueuedConnection);
        } else if (watched == e_cusordnum && !m_readOnly && !e_cusordnum->text().trimmed().isEmpty()) {
            QMetaObject::invokeMethod(this, [this] {
                try {
                    checkOwnOrderNumber();
                } catch (const std::exception &e) {
                    WsShowError(this, e);
                }
            }, Qt::QueuedConnection);
        }
    }
    return TZForm::eventFilter(watched, event);
}

// During row entry, Escape gives up only the row. Otherwise the base class gets the key.
void Tpelbuyordv_frm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && b_cancel->isVisible()) {
        b_cancelClick();
        return;
    }
    TZForm::keyPressEvent(event);
}

// The common end of accept and reject, and the place where an unsent order is either kept or
// deleted. Returning without calling the base class keeps the window open, both for the answer 2
// and after a portal error, so the user can try again.
void Tpelbuyordv_frm::done(int result)
{
    if (!m_sent && !m_readOnly) {
        const bool rows = m_items->Active() && m_items->RecordCount() > 0;
        // An order without rows is not worth a question and is treated as discarded (6). Its head
        // is deleted in the portal only if it ever got an id.
        const int answer = rows ? AskPortalOrderClose(this) : 6;
        if (answer == 2)
            return;
        try {
            if (answer == 7)
                saveToMoveTemp();
            else if (m_tempId > 0)
                PortalCall(QStringLiteral("connectclient.YRCDeleteMoveTempHead"), {m_tempId});
        } catch (const std::exception &e) {
            WsShowError(this, e);
            return;
        }
    }
    unlock();
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::done(result);
}

// The result is the number of the button: 6 discards, 7 postpones, 2 goes back. done() compares
// against exactly these values, so both places have to change together.
int AskPortalOrderClose(QWidget *owner)
{
    const QString discard = poText(2050090, "Zahodiť"), postpone = poText(2050091, "Odložiť"),
                  back = poText(2050092, "Návrat");
    return BigQuestionText(
        owner, poText(2050087, "Ak chcete rozpracovanú objednávku zahodiť, stlačte ") + u'"' + discard + u'"',
        poText(2050088, "Ak budete chcieť pokračovať v tvorbe objednávky, stlačte ") + u'"' + postpone + u'"',
        QStringLiteral("Ak sa chcete vrátiť späť do tvorby objednávky, stlačte Návrat"), false, false, false, discard,
        postpone, back, 6, 7, 2, 3);
}

// True means that the window was shown, whatever the user did in it, discarding included. False
// stands for no connection or an error, for instance while loading. The window lives on the stack,
// so its destructor gives the lock back on each of these ways.
bool OpenPortalOrder(int tempId, QWidget *owner)
{
    try {
        if (!EnsurePortalConnection())
            return false;
        Tpelbuyordv_frm w(tempId, owner ? owner : QApplication::activeWindow());
        w.InitForm();
        w.exec();
        return true;
    } catch (const std::exception &e) {
        WsShowError(nullptr, e);
        return false;
    }
}

// The portal first turns the supplier order into a temporary order and returns its id, which then
// opens like any other draft. An id of 0 or less gives false without a message.
bool OpenPortalOrderFromSupplierOrder(int supplierOrderId, QWidget *owner)
{
    try {
        if (!EnsurePortalConnection())
            return false;
        TYRC_Data_Mod *portal = TYRC_Data_Mod::Instance();
        const int temp = PortalCall(QStringLiteral("connectclient.YRCSendSupporderToTemp"),
                                    {supplierOrderId, portal->brand_id, portal->cus_id, portal->userid})
                             .toInt();
        if (temp <= 0)
            return false;
        return OpenPortalOrder(temp, owner);
    } catch (const std::exception &e) {
        WsShowError(nullptr, e);
        return false;
    }
}

// Fetches head and rows of a sent order and prints them in one of two ways: through PrintOrder
// when a format is configured, otherwise with the simple list built below. A reply without a head
// record prints nothing.
void PrintPortalOrder(int orderHeadId)
{
    TZRpcClientDBDataset head, items;
    try {
        const QVariant reply =
            PortalCall(QStringLiteral("connectclient.getOrderPrintDatas"), {orderHeadId, TFormatSettings::Current().ShortDateFormat});
        head.LoadJsonResult(JsonReadVar(reply, QStringLiteral("pHeadDatas")));
        items.LoadJsonResult(JsonReadVar(reply, QStringLiteral("pItemDatas")));
    } catch (const std::exception &e) {
        WsShowError(nullptr, e);
        return;
    }
    if (head.RecordCount() == 0)
        return;
    // Reads a column of the single head record as text. A column the portal did not send gives an
    // empty text, so the printout has a gap there and no failure.
    const auto h = [&head](const char *field) {
        const TField *f = head.FindField(QString::fromLatin1(field));
        return f ? head.ValueAt(0, f).toString() : QString();
    };
    Tdata_mod *dm = Tdata_mod::Instance();
    // The installation's own order format, when it has one, prints the order as its vouchers do.
    if (const int format = dm ? dm->GetSysParamInt(QStringLiteral("qiroconnect_order_format")) : 0; format != 0) {
        const TField *dateField = head.FindField(QStringLiteral("ORDER_CRE_DATE"));
        TOrderHeadRec r;
        r.printLanguage = h("inv_lang_id").toInt();
        r.memo = h("MEMO");
        r.customerOwnNumber = h("cus_ord_num");
        r.orderDate = dateField ? head.ValueAt(0, dateField).toDateTime() : QDateTime();
        r.prefix = h("PREFIX_ID").trimmed();
        r.year = h("PREFIX_YEAR").toInt();
        r.serial = h("PREFIX_SERIAL").toInt();
        r.customerCode = h("CUS_CODE");
        r.customerName = h("CUS_NAME");
        r.customerCity = h("CUS_CITY2");
        r.customerZip = h("CUS_POSTCODE");
        r.customerStreet = h("CUS_ADDRESS");
        r.customerPhone = h("CUS_TEL");
        r.customerEmail = h("MAIN_EMAIL");
        r.issuedBy = h("CUS_LINK_NAME");
        r.contactPersonNumber = h("CUS_LINK_PERSON_NUMBER");
        r.orderType = h("ORDER_TYPE_ID").toInt();
        r.maskPartNumbers = h("encrypt_artnumber").compare(QStringLiteral("Y"), Qt::CaseInsensitive) == 0;
        r.currency = h("currency_code");
        SetOrderOwnSite(r, dm->OwnSiteData());
        r.prefixFormatId = format;
        // The rows carry net value and tax separately; an absent column adds 0.
        double net = 0, tax = 0;
        const TField *value = items.FindField(QStringLiteral("VALUE")), *taxValue = items.FindField(QStringLiteral("TAX_VALUE"));
        for (int row = 0; row < items.RecordCount(); ++row) {
            net += value ? items.ValueAt(row, value).toDouble() : 0;
            tax += taxValue ? items.ValueAt(row, taxValue).toDouble() : 0;
        }
        const int decimals = dm->DefaultCurrencyData().currency_decimal;
        // Net and tax are rounded first and the total is made from the rounded figures, so the
        // printed sums agree. With two decimals, 10.004 and 2.004 become 10.00 and 2.00 with a
        // total of 12.00; the raw sum 12.008 would have printed as 12.01.
        net = Tdata_mod::RoundDecimals(decimals, net);
        tax = Tdata_mod::RoundDecimals(decimals, tax);
        Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
        TDataSource *copies = lookups ? lookups->GetCopyTextDS(r.prefix) : nullptr;
        // The head id is the importer's, not one of this system's orders: no print is counted.
        PrintOrder(r, &items, copies ? copies->DataSet() : nullptr, 0, net,
                   Tdata_mod::RoundDecimals(decimals, net + tax), tax, false, false);
        return;
    }
    using qiro::report::TextElement;
    qiro::report::TZBandReport report;
    report.MarginsMm = QMarginsF(12, 12, 12, 12);
    // Called for each page with an index that starts at 0, so the first page shows 1. The header
    // captures the locals of this function by reference and is valid only until it returns.
    report.PageHeader = [&](qiro::report::TBand &band, int pageIndex, int) {
        band = {};
        band.height = 150;
        band.elements << TextElement(QRect(0, 0, 300, 22), QStringLiteral("OBJEDNÁVKA"), 14, true)
                      << TextElement(QRect(560, 0, 120, 14), QString::number(pageIndex + 1), 8, false, 1)
                      << TextElement(QRect(0, 28, 340, 14), h("order_num") + QStringLiteral(" / ") + h("cus_ord_num"))
                      << TextElement(QRect(400, 28, 280, 14), h("order_cre_date"))
                      << TextElement(QRect(0, 48, 340, 60),
                                     QStringList{h("site_name"), h("site_address"), h("site_city"), h("site_ico"),
                                                 h("site_eu_cessnum")}
                                         .join(u'\n'))
                      << TextElement(QRect(360, 48, 320, 60),
                                     QStringList{h("cus_name"), h("cus_address"), h("cus_city"), h("cus_ico"),
                                                 h("cus_eu_cessnum")}
                                         .join(u'\n'))
                      << TextElement(QRect(0, 112, 680, 28), h("memo"));
    };
    // The position and the running total live outside the callback, because they have to survive
    // from one band to the next.
    int next = 0;
    double total = 0;
    const int count = items.RecordCount();
    // Delivers one band per call and false when there are no more. With two rows, next runs
    // through 0 and 1 for the rows and 2 for the total line; at 3 the report ends. An order
    // without rows still prints the total line, with 0.
    report.NeedData = [&](qiro::report::TBand &band) {
        if (next > count)
            return false;
        band = {};
        band.height = 16;
        if (next == count) {
            band.elements << TextElement(QRect(400, 0, 120, 14), QStringLiteral("Celkom:"), 8, true)
                          << TextElement(QRect(520, 0, 160, 14),
                                         qiro::AmountText(total, 2) + u' ' + h("currency_code"), 8, true, 1);
            ++next;
            return true;
        }
        const auto v = [&](const char *field) {
            const TField *f = items.FindField(QString::fromLatin1(field));
            return f ? items.ValueAt(next, f) : QVariant();
        };
        // Summed while the rows are delivered, so the total is complete when the last band is
        // asked for.
        total += v("netto").toDouble();
        band.elements << TextElement(QRect(0, 0, 110, 14), v("art_number_o").toString())
                      << TextElement(QRect(110, 0, 190, 14), v("art_name").toString())
                      << TextElement(QRect(300, 0, 40, 14), v("unit").toString())
                      << TextElement(QRect(340, 0, 60, 14), qiro::AmountText(v("ordered_quantity").toDouble(), 2), 8,
                                     false, 1)
                      << TextElement(QRect(400, 0, 60, 14), v("memo").toString())
                      << TextElement(QRect(460, 0, 70, 14), qiro::AmountText(v("order_price").toDouble(), 2), 8,
                                     false, 1)
                      << TextElement(QRect(530, 0, 50, 14), qiro::AmountText(v("order_discount").toDouble(), 2), 8,
                                     false, 1)
                      << TextElement(QRect(580, 0, 100, 14), qiro::AmountText(v("netto").toDouble(), 2), 8, false,
                                     1);
        ++next;
        return true;
    };
    PrintQuickReport(QApplication::activeWindow(), &report, true);
}
