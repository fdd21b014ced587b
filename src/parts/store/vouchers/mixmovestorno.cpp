/*
 * Takes parts issued to a worker back into a stock through a temporary voucher on the server.
 * Prepare starts an empty voucher or loads and locks a saved one. Items then arrive from the item
 * editor or from the list of what the worker holds, and the head is written only when the first
 * item needs it. After each change refresh rereads the items from the server, so the grid, the
 * total and the buttons follow the stored rows. Ok writes the head, has the items verified and
 * posts; any other way of closing passes through closeproc, which drops or keeps the temporary
 * voucher. m_headId, m_currentItem and m_locked carry the state between these steps.
 */
#include "parts/store/vouchers/mixmovestorno.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "base/progress.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/print/printvalues.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherform.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/core/stockquery.h"
#include "parts/store/master/issuedtools.h"
#include "parts/store/vouchers/mixinitem.h"
#include "parts/store/vouchers/storemovewrite.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

using qiro::parts::PartsText;
namespace md = qiro::masterdata;
namespace inv = qiro::invoicing;

namespace {

// Together with the head id this names the record lock. Taking and releasing the lock must both
// use this name, or the voucher stays held.
const char kMsLockTable[] = "MOVE_TEMP_HEAD";

// The voucher's items: to a stock with the stock's name and the part's free stock, to a
// worker with his name and what he holds of the part; quantities as the user entered them.
QStringList msItemsSql()
{
    // The two halves cannot overlap: a null or 1 in to_type lands in the first, 2 in the second,
    // and a row with another to_type is not listed. Quantities are stored negated, so a stored -3
    // is listed as 3. "order by 5" sorts the joined result by the fifth column, item_no; a column
    // put in before it would change the sort.
    return {
        QStringLiteral("select t.temp_id, t.original_id, t.temptype_id, t.temptype_id itemtype, t.item_no, t.art_id,"),
        QStringLiteral("       t.arv_id bookid, a.art_number, t.description, -t.quantity quantity, t.price, t.memo,"),
        QStringLiteral("       t.from_type, t.from_id, t.to_type, t.to_id, t.serial_number, t.locator locator_from,"),
        QStringLiteral("       t.locator1 locator_to, 0 reserved_quantity, t.unit_id, unitname(t.unit_id, :langid) unitname,"),
        QStringLiteral("       (select s.name from stock s where s.stock_id = t.to_id) stockname,"),
        QStringLiteral("       freestore(t.art_id) freestore, null excise_code, null excise_type_name"),
        QStringLiteral("  from move_temp_item t, article a"),
        QStringLiteral(" where t.temp_head_id = :headid and t.temptype_id = 1 and t.deleted is null"),
        QStringLiteral("   and a.art_id = t.art_id and nvl(t.to_type, 1) = 1"),
        QStringLiteral("union all"),
        QStringLiteral("select t.temp_id, t.original_id, t.temptype_id, t.temptype_id itemtype, t.item_no, t.art_id,"),
        QStringLiteral("       t.arv_id bookid, a.art_number, t.description, -t.quantity quantity, t.price, t.memo,"),
        QStringLiteral("       t.from_type, t.from_id, t.to_type, t.to_id, t.serial_number, t.locator locator_from,"),
        QStringLiteral("       t.locator1 locator_to, 0 reserved_quantity, t.unit_id, unitname(t.unit_id, :langid) unitname,"),
        QStringLiteral("       (select l.cus_link_name from cus_link l where l.cus_link_id = t.to_id) stockname,"),
        QStringLiteral("       (select nvl(sum(s.quantyty), 0) from store s where s.storetype_id = 2 and"),
        QStringLiteral("        s.cus_link_id = t.to_id and s.art_id = t.art_id) freestore,"),
        QStringLiteral("       null excise_code, null excise_type_name"),
        QStringLiteral("  from move_temp_item t, article a"),
        QStringLiteral(" where t.temp_head_id = :headid and t.temptype_id = 1 and t.deleted is null"),
        QStringLiteral("   and a.art_id = t.art_id and t.to_type = 2"),
        QStringLiteral(" order by 5"),
    };
}

} // namespace

// Builds the controls, fills the lists and only then connects the signals, so filling a combo box
// does not run its change handler. Prepare must follow before the window is shown, since it sets
// the voucher and loads the items.
Tmix_move_storno_frm::Tmix_move_storno_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("mix_move_storno_frm"));
    setWindowTitle(PartsText(1003498, "Miscellaneous Movement storno"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // m_source is passed in here and handed to the grid view below, so the query has to be made
    // before the view.
    m_items = NewPartsQuery(this, m_source);

    e_site = new QLineEdit(this);
    e_site->setObjectName(QStringLiteral("e_site"));
    e_site->setEnabled(false);
    dbc_stock = new QComboBox(this);
    dbc_stock->setObjectName(QStringLiteral("dbc_stock"));
    qiro::invoicing::MarkRequired(dbc_stock);
    dbc_movetype = new QComboBox(this);
    dbc_movetype->setObjectName(QStringLiteral("dbc_movetype"));
    dbc_movetype->setEnabled(false);
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    de_date = new QDateEdit(this);
    de_date->setObjectName(QStringLiteral("de_date"));
    de_date->setCalendarPopup(true);
    e_vou_no = new QLineEdit(this);
    e_vou_no->setObjectName(QStringLiteral("e_vou_no"));
    e_vou_no->setEnabled(false);
    dbc_worker = new QComboBox(this);
    dbc_worker->setObjectName(QStringLiteral("dbc_worker"));
    auto *totals = new QGroupBox(PartsText(1003069, "Összesen"), this);
    ne_netto = qiro::parts::StoreSumEdit(totals, "ne_netto");

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    // The field names must match the column aliases of msItemsSql. STOCKNAME holds a stock's name
    // or a worker's name, depending on the half of the query the row came from.
    tv = md::CreateRegisterView(
        grid,
        qiro::parts::StoreItemColumns() +
            QList<md::TRegisterColumn>{
                {.field = QStringLiteral("PRICE"), .textId = 1003108, .caption = QStringLiteral("Net price")},
                {.field = QStringLiteral("STOCKNAME"),
                 .textId = 1003164,
                 .caption = QStringLiteral("Place")}},
        m_source.get());

    b_new = inv::NewButton(this, "b_new", 1000032, "New itm");
    // With the button hidden, the Insert key in the grid is the way to a new item.
    b_new->hide();
    b_mod = inv::NewButton(this, "b_mod", 1000033, "Modify");
    b_del = inv::NewButton(this, "b_del", 1000034, "Delete");
    b_store = inv::NewButton(this, "b_store", 1002044, "Store");
    b_ok = inv::NewButton(this, "b_ok", 1000035, "Ok");
    b_cancel = inv::NewButton(this, "b_cancel", 1000036, "Cancel");
    chk_print = new QCheckBox(PartsText(1003529, "Print after write"), this);
    chk_print->setObjectName(QStringLiteral("chk_print"));
    chk_print->setChecked(true);

    auto *head = new QFormLayout;
    head->addRow(PartsText(1003040, "Site"), e_site);
    head->addRow(PartsText(1003133, "Store"), dbc_stock);
    head->addRow(PartsText(1003401, "movetype"), dbc_movetype);
    head->addRow(PartsText(1003148, "Voucher no."), e_vou_no);
    head->addRow(PartsText(1003142, "Date"), de_date);
    head->addRow(PartsText(1003166, "worker"), dbc_worker);
    head->addRow(PartsText(1003068, "Memo"), e_memo);
    auto *sum = new QFormLayout(totals);
    sum->addRow(PartsText(1003165, "Voucher netto value"), ne_netto);
    auto *top = new QHBoxLayout;
    top->addLayout(head, 1);
    top->addWidget(totals, 0, Qt::AlignTop);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_new, b_mod, b_del, b_store})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(chk_print);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);

    // The site shows as the main window shows its own site field.
    const TMainForm *mainForm = TMainForm::Instance();
    const bool siteShown = !mainForm || !mainForm->e_site || mainForm->e_site->isVisibleTo(mainForm);
    e_site->setVisible(siteShown);
    // The label belongs to the form layout and has to be hidden separately, or it would stand
    // beside an empty place. It can be looked up only after the row was added.
    if (QWidget *label = head->labelForField(e_site))
        label->setVisible(siteShown);
    if (dm) {
        e_site->setText(dm->OwnSiteData().name);
        for (const QVariantMap &row : md::RegisterQueryRows(
                 QStringLiteral("select movetype_id, description from movetypes order by movetype_id")))
            dbc_movetype->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(),
                                  row.value(QStringLiteral("MOVETYPE_ID")));
        // The blank first row with id 0 means "no stock chosen". It is also where a failed lookup
        // ends: findData gives -1 and std::max(0, -1) selects index 0.
        dbc_stock->addItem(QString(), 0);
        for (const qiro::parts::TMixStock &s : qiro::parts::MixMoveSiteStocks(dm->OwnSiteData().id)) {
            dbc_stock->addItem(s.text, s.stockId);
            // The store type travels with the entry in a second data role, where itemStoreType
            // reads it back without another query.
            dbc_stock->setItemData(dbc_stock->count() - 1, s.storeType, Qt::UserRole + 1);
        }
    }
    FillToolWorkers(dbc_worker);

    tv->installEventFilter(this);
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { b_modClick(); });
    // Keeps the current item in step with the focused row. Ok also depends on a focused item, so a
    // voucher without items cannot be posted.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (m_loading)
            return;
        m_currentItem = current("TEMP_ID").toInt();
        b_mod->setEnabled(m_currentItem > 0);
        b_del->setEnabled(m_currentItem > 0);
        b_ok->setEnabled(m_currentItem > 0);
    });
    connect(b_new, &QPushButton::clicked, this, [this] { newItem(); });
    connect(b_mod, &QPushButton::clicked, this, [this] { b_modClick(); });
    connect(b_del, &QPushButton::clicked, this, [this] { b_delClick(); });
    connect(b_store, &QPushButton::clicked, this, [this] { insert_store_items(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(dbc_worker, &QComboBox::currentIndexChanged, this, [this] { dbc_workerChange(); });
    resize(820, 520);
    FinishCreate();
}

Tmix_move_storno_frm::~Tmix_move_storno_frm() = default;

// An entry without data converts to 0, so callers test for a value above 0 to know that a worker
// is chosen.
int Tmix_move_storno_frm::workerId() const
{
    return dbc_worker->currentData().toInt();
}

// The blank stock row carries no store type, so 0 is returned for it without reading the second
// role.
int Tmix_move_storno_frm::itemStoreType() const
{
    return dbc_stock->currentData().toInt() > 0 ? dbc_stock->currentData(Qt::UserRole + 1).toInt() : 0;
}

QVariant Tmix_move_storno_frm::current(const char *field) const
{
    return FocusedRowValue(tv, m_items.get(), field);
}

// A tempHeadId of 0 or less starts a new voucher from the prefix and the given worker; otherwise
// the saved head is read and locked, and worker and prefix are ignored. A false result means the
// window must not be shown.
bool Tmix_move_storno_frm::Prepare(int tempHeadId, int worker, const QString &prefix)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // While this is set, selecting the worker below does not run dbc_workerChange, which would
    // otherwise take the preset for a change made by the user.
    m_loading = true;
    m_headId = tempHeadId;
    if (m_headId <= 0) {
        e_vou_no->setText(prefix);
        int defaultInvoiceBook = 0, defaultStoreBook = 0, autoPrint = 0, barcodeList = 0;
        // The prefix decides the move type, and the same call fills the direction and the print
        // setting. The two default books and the barcode setting are not used further here.
        const int movetype =
            dm->GetPrefixMoveSettings(prefix, m_direction, defaultInvoiceBook, defaultStoreBook, autoPrint, barcodeList);
        dbc_movetype->setCurrentIndex(dbc_movetype->findData(movetype));
        chk_print->setChecked(autoPrint != 0 || chk_print->isChecked());
        dbc_worker->setCurrentIndex(std::max(0, dbc_worker->findData(worker)));
    } else {
        // The head is read before locking because the text given with the lock contains the
        // voucher number that read_head puts into e_vou_no.
        read_head();
        if (!dm->LockRecord(QString::fromLatin1(kMsLockTable), m_headId,
                            PartsText(1003455, "Számla rögzítése") + u' ' + e_vou_no->text())) {
            // m_locked stays false here, so this window will not release a lock that it did not
            // get.
            m_loading = false;
            return false;
        }
        m_locked = true;
    }
    // Records the worker the listed items belong to. dbc_workerChange compares against it to tell
    // a real change from choosing the same worker again.
    m_shownWorker = workerId();
    m_loading = false;
    refresh();
    b_store->setEnabled(workerId() > 0);
    return true;
}

// Fills the head controls from the saved voucher. Worker and stock are not taken from the head row
// but from its items: to_id from the item with the lowest item_no, from_id as the smallest among
// the items. A voucher without items gives null for both, which reads as 0.
void Tmix_move_storno_frm::read_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap head = md::RegisterQueryRow(
        QStringLiteral("select h.cre_date, h.prefix, h.prefix_year, h.prefix_serial, h.memo, p.movetype_id, "
                       "(select m.in_out from movetypes m where m.movetype_id = p.movetype_id) def_in_out, "
                       "p.autoprint, (select min(i.to_id) from move_temp_item i where i.temp_head_id = h.temp_head_id "
                       "and i.item_no = (select min(j.item_no) from move_temp_item j where j.temp_head_id = "
                       "h.temp_head_id)) to_id, (select min(i.from_id) from move_temp_item i where i.temp_head_id = "
                       "h.temp_head_id) from_id from move_temp_head h left join prefix p on p.prefix_value = h.prefix "
                       "and p.deleted is null where h.temp_head_id = :headid"),
        {{QStringLiteral("headid"), m_headId}});
    QString number;
    dm->GetPrefixStr(head.value(QStringLiteral("PREFIX")).toString(), head.value(QStringLiteral("PREFIX_YEAR")).toInt(),
                     head.value(QStringLiteral("PREFIX_SERIAL")).toInt(), number);
    // When no full number comes back, the bare prefix is shown, as for a new voucher.
    e_vou_no->setText(number.isEmpty() ? head.value(QStringLiteral("PREFIX")).toString() : number);
    const int movetype = head.value(QStringLiteral("MOVETYPE_ID")).toInt();
    dbc_movetype->setCurrentIndex(dbc_movetype->findData(movetype));
    m_direction = head.value(QStringLiteral("DEF_IN_OUT")).toInt();
    const QDate day = head.value(QStringLiteral("CRE_DATE")).toDate();
    if (day.isValid())
        de_date->setDate(day);
    e_memo->setText(head.value(QStringLiteral("MEMO")).toString());
    // Only for this move type is the first item's to_id looked up among the workers; for others
    // the box keeps its selection.
    if (movetype == 23)
        dbc_worker->setCurrentIndex(std::max(0, dbc_worker->findData(head.value(QStringLiteral("TO_ID")).toInt())));
    // Without a source id the stock stays on the blank row, and showEvent then tries the default
    // store.
    if (head.value(QStringLiteral("FROM_ID")).toInt() > 0)
        dbc_stock->setCurrentIndex(std::max(0, dbc_stock->findData(head.value(QStringLiteral("FROM_ID")).toInt())));
}

// Completes the head just before it appears. The default store is filled in only when no stock is
// selected, so a stock read from a saved voucher is kept. Focus goes to the items when a worker is
// set, otherwise to the worker box.
void Tmix_move_storno_frm::showEvent(QShowEvent *event)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && !m_loading) {
        if (dbc_stock->currentData().toInt() <= 0) {
            const int def = dm->GetSysParamInt(QStringLiteral("def_store"));
            dbc_stock->setCurrentIndex(std::max(0, dbc_stock->findData(def)));
        }
        // The storno takes the tools back on the day it is entered, a kept voucher too.
        de_date->setDate(dm->GetServerDateTime().date());
    }
    TZForm::showEvent(event);
    (workerId() > 0 ? static_cast<QWidget *>(tv) : dbc_worker)->setFocus();
}

// Reloads the items and sets everything derived from them. Callers put the item they want focused
// into m_currentItem first, or 0 when it was deleted.
void Tmix_move_storno_frm::refresh()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_items->Close();
    m_items->SetSql(msItemsSql());
    // The language index counts from 0 and the query parameter from 1, so index 0 is sent as 1,
    // the same value used without the data module.
    md::SetRegisterParam(*m_items, QStringLiteral("langid"), dm ? dm->GetDefLangIndex() + 1 : 1);
    md::SetRegisterParam(*m_items, QStringLiteral("headid"), m_headId);
    try {
        m_items->Open();
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
    double sum = 0;
    int focused = -1;
    // If opening failed and the query is not active, these pointers stay null, the loop below does
    // not run and the total becomes 0.
    const TField *id = m_items->Active() ? m_items->FindField(QStringLiteral("TEMP_ID")) : nullptr;
    const TField *q = m_items->Active() ? m_items->FindField(QStringLiteral("QUANTITY")) : nullptr;
    const TField *price = m_items->Active() ? m_items->FindField(QStringLiteral("PRICE")) : nullptr;
    for (int row = 0; id && row < tv->RowCount(); ++row) {
        const int position = tv->RowPosition(row);
        // A grid row that has no record behind it adds nothing to the total.
        if (position < 0)
            continue;
        // The net total is quantity times price over the listed rows: 3 at 10 and 2 at 4.5 give 30
        // + 9 = 39.
        sum += m_items->ValueAt(position, q).toDouble() * m_items->ValueAt(position, price).toDouble();
        if (m_items->ValueAt(position, id).toInt() == m_currentItem)
            focused = row;
    }
    // The wanted item is not in the list, for example after a delete, so the first row takes the
    // focus.
    if (focused < 0 && tv->RowCount() > 0)
        focused = 0;
    if (focused >= 0)
        tv->SetFocusedRowIndex(focused);
    // Taken again from the row that really has the focus. The buttons are set here as well,
    // because an empty list or an unchanged focus row need not raise a focus change.
    m_currentItem = current("TEMP_ID").toInt();
    const bool row = m_currentItem > 0;
    b_mod->setEnabled(row);
    b_del->setEnabled(row);
    b_ok->setEnabled(row);
    b_new->setEnabled(true);
    ne_netto->SetValue(sum);
}

// Checks the date, the voucher number and the worker in that order, then creates or updates the
// temporary head. It returns false at the first failure, with nothing written and m_headId
// unchanged.
bool Tmix_move_storno_frm::write_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate day = de_date->date();
    if (!VoucherDateAfterStoreClosing(de_date))
        return false;
    QString prefix;
    int year = 0, serial = 0;
    if (!dm->SplitVoucherNumber(e_vou_no->text().trimmed(), prefix, year, serial, true))
        return false;
    if (workerId() <= 0) {
        AppMessageDlg(PartsText(1003562, "Dolgozó megadása kötelező!"), mtWarning, mbOK);
        dbc_worker->setFocus();
        return false;
    }
    TMoveTempHead h;
    h.memo = e_memo->text();
    h.prefix = prefix;
    h.prefixYear = year;
    h.prefixSerial = serial;
    // With a valid date, Qt turns the null QTime into midnight, so the head carries the day alone.
    h.creDate = QDateTime(day, QTime());
    h.siteId = dm->OwnSiteData().id;
    // The id goes in and comes back through this local: 0 or less asks for a new head, and
    // m_headId takes the result only after a successful write.
    int id = m_headId;
    if (!dm->WriteMoveTempHeadBasic(id, dm->LoggedUserData().id, h))
        return false;
    m_headId = id;
    return true;
}

// Items are stored under a head id, so code that adds one calls this first. A head already written
// is left as it is; later edits to the memo or date reach the server through write_head on Ok or
// on keeping the voucher.
bool Tmix_move_storno_frm::ensureHead()
{
    if (m_headId > 0)
        return true;
    if (!write_head())
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    // The lock can be taken only now, since the id did not exist before the write. m_locked
    // remembers whether it was obtained, so that closing releases only a lock held here.
    m_locked = dm->LockRecord(QString::fromLatin1(kMsLockTable), m_headId,
                              PartsText(1003455, "Számla rögzítése") + u' ' + e_vou_no->text());
    return true;
}

// Opens the item editor again and again while the user asks for a next item. The head is written
// before the first one, so cancelling the editor still leaves a temporary voucher that closeproc
// will ask about.
void Tmix_move_storno_frm::newItem()
{
    if (!ensureHead())
        return;
    TMixedMoveReceiptItem item;
    do {
        // Each round starts from a fresh item, so no part, quantity or price carries over from the
        // previous one; only the head's values are filled in again.
        item = TMixedMoveReceiptItem();
        item.owner = this;
        item.tempHeadId = m_headId;
        item.workerId = workerId();
        item.stockId = dbc_stock->currentData().toInt();
        item.destinationStoreType = itemStoreType();
        item.moveType = dbc_movetype->currentData().toInt();
        if (!EditMixedMoveInItem(item))
            break;
        m_currentItem = item.tempId;
        // Reloading inside the loop shows every saved item behind the editor before the next one
        // opens.
        refresh();
    } while (item.next);
    tv->setFocus();
}

// Also reached by double click and Ctrl+Enter, which do not pass through the button, hence the
// check of its enabled state. The editor is filled from the focused row, while the destination
// store type and move type come from the head controls.
void Tmix_move_storno_frm::b_modClick()
{
    if (!b_mod->isEnabled() || m_currentItem <= 0)
        return;
    TMixedMoveReceiptItem item;
    item.owner = this;
    item.tempHeadId = m_headId;
    item.tempId = m_currentItem;
    item.itemNo = current("ITEM_NO").toInt();
    item.unitName = current("UNITNAME").toString();
    item.memo = current("MEMO").toString();
    item.partText = (current("ART_NUMBER").toString() + u' ' + current("DESCRIPTION").toString()).trimmed();
    item.freeStock = current("FREESTORE").toDouble();
    item.quantity = current("QUANTITY").toDouble();
    item.price = current("PRICE").toDouble();
    item.workerId = current("TO_ID").toInt();
    item.stockId = current("FROM_ID").toInt();
    item.itemType = current("BOOKID").toInt();
    item.unitId = current("UNIT_ID").toInt();
    item.partId = current("ART_ID").toInt();
    item.locator = current("LOCATOR_TO").toString();
    item.destinationStoreType = itemStoreType();
    item.moveType = dbc_movetype->currentData().toInt();
    if (EditMixedMoveInItem(item)) {
        m_currentItem = item.tempId;
        refresh();
    }
    tv->setFocus();
}

// The Delete key calls this directly, so the button state is checked here too.
void Tmix_move_storno_frm::b_delClick()
{
    if (!b_del->isEnabled() || m_currentItem <= 0)
        return;
    if (AppMessageDlg(PartsText(1003450, "Biztos hogy törli a rekordot?"), mtConfirmation, mbYes | mbNo) !=
        mrYes)
        return;
    Tdata_mod::Instance()->DeleteMoveTempItem(m_currentItem, false);
    // The deleted id must not be looked for again; with 0, refresh moves to the first row.
    m_currentItem = 0;
    refresh();
    tv->setFocus();
}

// Removes the listed items without asking when another worker is picked. Choosing the same worker
// again leaves them alone.
void Tmix_move_storno_frm::dbc_workerChange()
{
    if (m_loading)
        return;
    // The items came from the worker chosen before: none of them stays.
    if (m_items->Active() && m_items->RecordCount() > 0 && workerId() != m_shownWorker) {
        const TField *id = m_items->FindField(QStringLiteral("TEMP_ID"));
        // The ids are collected before anything is deleted, so the loop over the query does not
        // depend on the deletions, and the list is reloaded once at the end.
        QList<int> ids;
        for (int position = 0; position < m_items->RecordCount(); ++position)
            ids << m_items->ValueAt(position, id).toInt();
        for (int item : ids)
            Tdata_mod::Instance()->DeleteMoveTempItem(item, false);
        m_currentItem = 0;
        refresh();
    }
    // The new worker becomes the one to compare with, even when there were no items to remove.
    m_shownWorker = workerId();
    b_store->setEnabled(workerId() > 0);
}

// Adds items in bulk from the rows chosen among what the worker holds. Cancelling or choosing
// nothing returns before a head is written.
void Tmix_move_storno_frm::insert_store_items()
{
    if (!b_store->isEnabled() || workerId() <= 0)
        return;
    QStringList storeIds;
    if (!ChooseIssuedTools(workerId(), false, storeIds, this) || storeIds.isEmpty())
        return;
    TStoreItemsTakeOver target;
    target.toType = itemStoreType();
    target.toId = dbc_stock->currentData().toInt();
    target.storno = 1;
    // The head is created through the callback, which gives 0 when write_head refuses, for example
    // because of the date.
    TakeOverStoreItems(storeIds, [this] { return ensureHead() ? m_headId : 0; }, target);
    refresh();
    tv->setFocus();
}

// Turns the temporary voucher into a final one and keeps the new id. On failure m_voucherId is
// unchanged; marking the window as posted is left to b_okClick.
bool Tmix_move_storno_frm::post()
{
    QVariantMap out;
    if (!qiro::parts::WriteStoreMove(m_headId, QString(), out))
        return false;
    m_voucherId = out.value(QStringLiteral("VOUID")).toInt();
    return true;
}

// Writes, verifies and posts, and stops at the first step that fails, leaving the window open with
// the temporary voucher still there for correction.
void Tmix_move_storno_frm::b_okClick()
{
    if (!b_ok->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dbc_movetype->currentData().toInt() <= 0 || (dbc_worker->isVisible() && workerId() <= 0)) {
        AppMessageDlg(PartsText(1004409, "Nincs vevő kiválasztva!"), mtWarning, mbOK);
        dbc_worker->setFocus();
        return;
    }
    // The head is written even if it exists already, so that the latest memo, date and
    // stock-taking day shown on screen go into the posting.
    if (!write_head())
        return;
    const int blocking = dm->VerifyMoveTemp(m_headId);
    // A positive result is the id of the item that prevents posting. Putting it into m_currentItem
    // makes refresh focus that row.
    if (blocking > 0) {
        m_currentItem = blocking;
        refresh();
        tv->setFocus();
        return;
    }
    if (!post())
        return;
    // The temporary voucher is gone with the posting.
    const int head = m_headId;
    // From here closeproc has nothing to ask or delete, and the opener reports success.
    m_posted = true;
    if (m_locked)
        dm->UnlockRecord(QString::fromLatin1(kMsLockTable), head);
    m_locked = false;
    // The final number is read back from the posted voucher by its id, because the number box
    // still shows the temporary voucher's text.
    const QVariantMap row = md::RegisterQueryRow(
        QStringLiteral("select prefix_str(voucher_prefix, voucher_year, voucher_serial) n from voucher where "
                       "voucher_id = :id"),
        {{QStringLiteral("id"), m_voucherId}});
    AppMessageDlg(PartsText(1003510, "Following voucher has been created: ") + u'\r' +
                      row.value(QStringLiteral("N")).toString().trimmed(),
                  mtInformation, mbOK);
    if (chk_print->isChecked())
        TPartsServices::PrintMoveVoucher(this, m_voucherId, true, QString());
    // Tells done that the closing work has been carried out already.
    m_closing = true;
    accept();
}

// Decides what happens to an unposted voucher; false means the user wants to stay. Nothing is
// asked after posting or when no head was ever written.
bool Tmix_move_storno_frm::closeproc()
{
    if (m_posted || m_headId <= 0)
        return true;
    const int answer = AskDiscardTempVoucher(this);
    if (answer == 2 || answer == mrCancel)
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (answer == 6 || answer == mrYes) {
        // Deleted while the lock is still held; the lock is released below for both outcomes,
        // using the same head id.
        DeleteTempStoreVoucher(m_headId);
    } else {
        // Kept for later: the head as it stands now.
        write_head();
    }
    if (m_locked)
        dm->UnlockRecord(QString::fromLatin1(kMsLockTable), m_headId);
    m_locked = false;
    return true;
}

// Gives the grid its keyboard commands. Returning true swallows the key so the grid does not act
// on it too; Enter without Ctrl is passed on.
bool Tmix_move_storno_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Insert) {
            newItem();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            b_delClick();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            b_modClick();
            return true;
        }
    }
    // Coming back to the grid, the current item is read again from the focused row, so the next
    // command works on the row the user sees.
    if (watched == tv && event->type() == QEvent::FocusIn)
        m_currentItem = current("TEMP_ID").toInt();
    return TZForm::eventFilter(watched, event);
}

// accept and reject both end here, so the check cannot be bypassed by the way of closing.
// Returning without calling the base class keeps the dialog open.
void Tmix_move_storno_frm::done(int result)
{
    if (result != QDialog::Accepted && !m_closing && !closeproc())
        return;
    // closeproc and b_okClick clear m_locked after releasing, so the lock is not released twice.
    if (m_locked && m_headId > 0)
        Tdata_mod::Instance()->UnlockRecord(QString::fromLatin1(kMsLockTable), m_headId);
    m_locked = false;
    m_items->Close();
    TZForm::done(result);
}

// Runs the window modally and hands the result back. If Prepare fails the request is left
// untouched; if the user closes without posting, voucherId becomes 0 and the result is false.
bool OpenMixedMoveStorno(TMixedMoveStorno &request)
{
    Tmix_move_storno_frm form(request.owner ? request.owner : QApplication::activeWindow());
    if (!form.Prepare(request.tempHeadId, request.workerId, request.prefix))
        return false;
    form.exec();
    request.voucherId = form.PostedVoucherId();
    return form.Posted();
}
