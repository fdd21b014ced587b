/*
 * Runs a modal window in which a stock movement voucher is put together as a temporary draft and
 * then written for good, or in which a written voucher is shown. OpenMixedMoveVoucherWindow
 * constructs the form, has Prepare load it and starts it; done is where it ends and where a
 * remaining record lock is released. A new draft gets its head row when ensureHead is first asked
 * for one, and from then on temp_head_id keys the item query, the lock and the final write. Item
 * changes go to the database first and come back by re-running the query: the caller sets loading,
 * then qmem_reread leads to refresh and Q_itemAfterScroll, which set the totals, the current item
 * and the buttons. partner_type and partner_id say where the goods go and are handed to the item
 * editors.
 */
#include "parts/store/vouchers/mixmove.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/progress.h"
#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/print/printvalues.h"
#include "documents/print/voucherprint.h"
#include "framework/appevents.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherform.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/core/stockquery.h"
#include "parts/store/print/storeprints.h"
#include "parts/store/vouchers/mixinitem.h"
#include "parts/store/vouchers/storemovewrite.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"
#include "shell/tempvoucherrecords.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <initializer_list>
#include <optional>

using qiro::parts::TextArray;
using qiro::parts::PartsText;
namespace md = qiro::masterdata;
namespace inv = qiro::invoicing;

namespace {

// The key under which a draft is locked, together with its temp_head_id. Prepare and ensureHead
// take the lock; b_OkClick, closeproc and done release it, so all of them have to use this same
// name.
const char kMmLockTable[] = "MOVE_TEMP_HEAD";

// The move types whose items may be pasted in (with a booking code chosen).
bool mmPastingMoveType(int moveType)
{
    // For 7 and 8 the booking code list is on the form. For 21 applyMoveTypeRules hides it, so the
    // code that pasting needs has to come from def_book_id, which Prepare selects in the hidden
    // list.
    return moveType == 7 || moveType == 8 || moveType == 21;
}

// The item rows of a temporary voucher, by destination: a store (or none), a customer, a
// worker. Every part delivers the same columns.
QStringList mmTempItemsSql(bool oneItem)
{
    // The bind name changes with the filter: :tempid for a single item, :headid for the whole
    // voucher. The caller has to set the matching parameter besides :langid.
    const QString where = oneItem ? QStringLiteral(" where t.temp_id = :tempid and t.temptype_id = 1")
                                  : QStringLiteral(" where t.temp_head_id = :headid and t.temptype_id = 1");
    // Builds one branch of the union. The branches are matched by column position, so the column
    // list stands here once and only the place name, the excise flag and the destination filter
    // differ. A column added here is also needed under the same alias in mmWrittenItemsSql, since
    // the same grid and the same code read both results.
    const auto part = [&](const QString &place, const QString &excise, const QString &destination) {
        // Both locators are delivered under their own names for the editors, and LOCATOR shows the
        // source one or, when that is null, the other. FREE_STORE is a constant 0 here;
        // refreshFreeStock fills it in just before an issue is printed.
        return QStringLiteral(
                   "select t.temp_id, t.temptype_id, t.temptype_id itemtype, t.item_no, t.art_id, t.arv_id bookid, "
                   "paramsname('INV_BOOKING_CODES', :langid, t.arv_id) book_name, a.art_number, t.description, "
                   "t.quantity, t.price, sellprice_n(t.art_id, sysdate) elad_price, t.memo, t.from_type, t.from_id, "
                   "t.to_type, t.to_id, t.serial_number, t.locator1 locator_to, t.locator locator_from, "
                   "nvl(t.locator, t.locator1) locator, t.unit_id, unitname(t.unit_id, :langid) unitname, ") +
               place + QStringLiteral(" stockname, '' supplier_order_number, '' buyer_order_number, 0 discount, 0 "
                                      "taxvalue, 0 free_store, null excise_code, null excise_type_name, ") +
               excise + QStringLiteral(" from_excise, nvl(t.change_part_item, 0) change_part_item, "
                                       "is_artgroup_changepart(a.artgroup_id) is_artgroup_changepart "
                                       "from move_temp_item t join article a on a.art_id = t.art_id") +
               where + QStringLiteral(" and ") + destination;
    };
    // The destination filters do not overlap (null, 1 or 4; 3 or 8; 2), so union all brings no
    // item twice. Order by 4 means the fourth column, item_no; a column inserted before it would
    // silently change the sort order of the grid.
    return {
        part(QStringLiteral("trim(coalesce((select s.name from stock s where s.stock_id = t.to_id), '') || ' ' || "
                            "coalesce((select s.name from stock s where s.stock_id = t.from_id), ''))"),
             QStringLiteral("case when t.from_type is null then null else (select s.excise_allowed from stock s "
                            "where s.stock_id = t.from_id) end"),
             QStringLiteral("(t.to_type is null or t.to_type in (1, 4))")),
        QStringLiteral("union all"),
        part(QStringLiteral("(select c.cus_name from customer c where c.cus_id = t.to_id)"), QStringLiteral("null"),
             QStringLiteral("t.to_type in (3, 8)")),
        QStringLiteral("union all"),
        part(QStringLiteral("(select l.cus_link_name from cus_link l where l.cus_link_id = t.to_id)"),
             QStringLiteral("null"), QStringLiteral("t.to_type = 2")),
        oneItem ? QString() : QStringLiteral(" order by 4"),
    };
}

// The movements of a written voucher into a store (or out of the stock), with the
// quantities that are not zero.
QStringList mmWrittenItemsSql(bool oneItem)
{
    // Uses the aliases of mmTempItemsSql, with blanks or zeros for what a written movement does
    // not deliver here, such as locators and the serial number. The price is the certified
    // purchase price. :headid is a voucher id in this query, which Prepare puts into temp_head_id
    // for that purpose.
    return {
        QStringLiteral("select t.storemove_id temp_id, 1 temptype_id, 1 itemtype, t.item_no, t.art_id, t.book_id "
                       "bookid, paramsname('INV_BOOKING_CODES', :langid, t.book_id) book_name, a.art_number, "
                       "artname(:langid, t.art_id) description, t.quantity, t.certified_purchprice price, "
                       "sellprice_n(t.art_id, sysdate) elad_price, t.memo, t.from_storetype_id from_type, "
                       "t.from_stock_id from_id, t.to_storetype_id to_type, t.to_stock_id to_id, '' serial_number, "
                       "'' locator_to, '' locator_from, '' locator, t.art_unit_id unit_id, unitname(t.art_unit_id, "
                       ":langid) unitname, trim(coalesce((select s.name from stock s where s.stock_id = "
                       "t.to_stock_id), '') || ' ' || coalesce((select s.name from stock s where s.stock_id = "
                       "t.from_stock_id), '')) stockname, '' supplier_order_number, '' buyer_order_number, 0 discount, "
                       "0 taxvalue, 0 free_store, null excise_code, null excise_type_name, '' from_excise, 0 "
                       "change_part_item, '' is_artgroup_changepart from storemove t join article a on a.art_id = "
                       "t.art_id"),
        oneItem ? QStringLiteral(" where t.storemove_id = :tempid")
                : QStringLiteral(" where t.voucher_id = :headid and t.quantity <> 0"),
        QStringLiteral(" and (t.to_storetype_id is null or t.to_storetype_id in (1, 4))"),
        oneItem ? QString() : QStringLiteral(" order by 4"),
    };
}

} // namespace

// Creates all fields regardless of the move type; applyMoveTypeRules later hides those that the
// type does not use. The lists filled here are filled before the signals are connected, so that
// filling them does not run the change handlers.
Tmix_move_frm::Tmix_move_frm(QWidget *owner) : TStoreMoveVoucherForm(owner)
{
    SetName(QStringLiteral("mix_move_frm"));
    setWindowTitle(PartsText(0, "Vegyes mozgások"));
    Tdata_mod *dm = Tdata_mod::Instance();
    m_items = NewPartsQuery(this, m_source);

    const auto combo = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    // This list stays hidden and disabled. It serves as the holder of the voucher's move type:
    // MoveType reads its current id, and showEvent uses its text as the window title.
    dbc_movetype = combo("dbc_movetype");
    dbc_movetype->setEnabled(false);
    dbc_movetype->hide();
    dbc_site = new QLineEdit(this);
    dbc_site->setObjectName(QStringLiteral("dbc_site"));
    dbc_site->setEnabled(false);
    dbc_stock = combo("dbc_stock");
    dbc_jogcim = combo("dbc_jogcim");
    dbc_costcover = combo("dbc_costcover");
    dbc_worker = combo("dbc_worker");
    e_customer = new TZComboEdit(this);
    e_customer->setObjectName(QStringLiteral("e_customer"));
    if (Tdata_mod *data = Tdata_mod::Instance())
        e_customer->SetAutoClickLength(data->GetSysParamInt(QStringLiteral("auto_cussearch_char")));
    ce_from_customer = new TZComboEdit(this);
    ce_from_customer->setObjectName(QStringLiteral("ce_from_customer"));
    // What "Ok" asks for one by one, where the voucher shows it, is marked before it is asked.
    for (QWidget *w : std::initializer_list<QWidget *>{e_customer, dbc_costcover, dbc_worker, dbc_jogcim})
        MarkRequiredControl(w);
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    DateEdit1 = new QDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit1->setCalendarPopup(true);
    e_voucherno = new QLineEdit(this);
    e_voucherno->setObjectName(QStringLiteral("e_voucherno"));
    ne_value = qiro::parts::StoreSumEdit(this, "ne_value");
    chk_print = new QCheckBox(PartsText(1003529, "Print after write"), this);
    chk_print->setObjectName(QStringLiteral("chk_print"));

    // The same right governs the PRICE column and the voucher value below the head. If just the
    // column were hidden, the sum of a voucher with a single item would still give its purchase
    // price away.
    const bool purchasePrices = HasRight(QStringLiteral("can_view_beszerzar"), false);
    tv = qiro::parts::StoreItemGrid(
        this, DbGrid1,
        qiro::parts::StoreItemColumns() +
            QList<md::TRegisterColumn>{
                // Without the right to see purchase prices the column is not even offered.
                {.field = QStringLiteral("PRICE"), .textId = 1003108, .caption = QStringLiteral("Net price"),
                 .visible = purchasePrices},
                {.field = QStringLiteral("ELAD_PRICE"), .textId = 1000935, .caption = QStringLiteral("Nettó elad.ár")},
                {.field = QStringLiteral("STOCKNAME"), .textId = 1003164, .caption = QStringLiteral("Place")},
                {.field = QStringLiteral("LOCATOR"), .textId = 1004384, .caption = QStringLiteral("Lokátor")},
                {.field = QStringLiteral("BOOK_NAME"), .textId = 1003116, .caption = QStringLiteral("Jogcím")}},
        m_source.get());
    qiro::parts::ShowColumnByRight(tv, QStringLiteral("PRICE"), purchasePrices);
    // The pasted cells land in the item dataset first. The handler then reads them back from
    // m_items, sends them to the server and rereads the grid, so what stays on screen is what was
    // stored.
    tv->OptionsData.OnAfterPaste = [this](TZcxGridDBTableView *) { DbGrid1OptionsDataAfterPaste(); };

    B_new_rec = inv::NewButton(this, "B_new_rec", 1000032, "New itm");
    b_mod_rec = inv::NewButton(this, "b_mod_rec", 1000033, "Modify");
    b_del_rec = inv::NewButton(this, "b_del_rec", 1000034, "Delete");
    b_Ok = inv::NewButton(this, "b_Ok", 1000035, "Ok");
    b_close = inv::NewButton(this, "b_close", 1000036, "Cancel");
    btn_store = inv::NewButton(this, "btn_store", 1003140, "Store");

    auto *head = new QGridLayout;
    const auto label = [this](int id, const char *text) { return new QLabel(PartsText(id, text), this); };
    l_site = label(1003040, "Site");
    l_customer = label(1003167, "customer");
    l_from_customer = label(1003167, "customer");
    l_jogcim = label(1003116, "Item type");
    l_costcover = label(1003168, "Costcover");
    l_worker = label(1003166, "worker");
    l_value = label(1003165, "Voucher netto value");
    int row = 0;
    // Puts a label and its field side by side, a pair taking two grid columns: column 0 becomes 0
    // and 1, column 1 becomes 2 and 3. The stretch set below on 1 and 3 therefore widens the
    // fields and not the labels. The row is captured by reference, so ++row moves the next pairs
    // down.
    const auto add = [&](QLabel *l, QWidget *field, int column) {
        head->addWidget(l, row, column * 2);
        head->addWidget(field, row, column * 2 + 1);
    };
    add(l_site, dbc_site, 0);
    add(label(1003148, "Voucher no."), e_voucherno, 1);
    ++row;
    add(label(1003133, "Store"), dbc_stock, 0);
    add(label(1003142, "Date"), DateEdit1, 1);
    ++row;
    add(l_customer, e_customer, 0);
    add(l_from_customer, ce_from_customer, 1);
    ++row;
    add(l_jogcim, dbc_jogcim, 0);
    add(l_costcover, dbc_costcover, 1);
    ++row;
    add(l_worker, dbc_worker, 0);
    add(label(1003068, "Memo"), e_memo, 1);
    ++row;
    add(l_value, ne_value, 0);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {B_new_rec, b_mod_rec, b_del_rec, btn_store})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(chk_print);
    buttons->addWidget(b_Ok);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(DbGrid1, 1);
    layout->addLayout(buttons);

    l_value->setVisible(purchasePrices);
    ne_value->setVisible(purchasePrices);
    // The source customer's field starts hidden but is still filled by read_head when a draft was
    // issued out of a customer's stock (from type 3). from_customer_id then serves as the source
    // of new items.
    ce_from_customer->hide();
    l_from_customer->hide();
    // The site shows as the main window shows its own site field.
    const TMainForm *mainForm = TMainForm::Instance();
    // Without a main window or without its site field the site is shown. isVisibleTo asks whether
    // the field would show if the main window did, so a main window that is itself hidden at the
    // moment does not hide the site here.
    const bool siteShown = !mainForm || !mainForm->e_site || mainForm->e_site->isVisibleTo(mainForm);
    dbc_site->setVisible(siteShown);
    l_site->setVisible(siteShown);
    // Without a data module the lists stay empty; Prepare then refuses to open the window, so the
    // user does not get to see it in that state.
    if (dm) {
        dbc_site->setText(dm->OwnSiteData().name);
        for (const QVariantMap &r : md::RegisterQueryRows(
                 QStringLiteral("select movetype_id, description from movetypes order by movetype_id")))
            dbc_movetype->addItem(r.value(QStringLiteral("DESCRIPTION")).toString(), r.value(QStringLiteral("MOVETYPE_ID")));
        inv::FillComboFromQuery(dbc_costcover,
                                QStringLiteral("select costcover_id, name from costcover where deleted is null order by "
                                               "name"),
                                "COSTCOVER_ID", "NAME", true);
        inv::FillComboFromQuery(dbc_worker,
                                QStringLiteral("select cus_link_id, cus_link_name from cus_link where deleted is null "
                                               "order by cus_link_name"),
                                "CUS_LINK_ID", "CUS_LINK_NAME", true);
    }

    tv->installEventFilter(this);
    e_customer->installEventFilter(this);
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { b_mod_recClick(); });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { Q_itemAfterScroll(); });
    connect(B_new_rec, &QPushButton::clicked, this, [this] { B_new_recClick(); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { b_mod_recClick(); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { b_del_recClick(); });
    connect(btn_store, &QPushButton::clicked, this, [this] { btn_storeClick(); });
    connect(b_Ok, &QPushButton::clicked, this, [this] { b_OkClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(e_customer, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseCustomer(false); });
    connect(ce_from_customer, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseCustomer(true); });
    // A typed name no longer names the chosen partner.
    connect(e_customer, &QLineEdit::textEdited, this, [this] {
        // textEdited is sent for typing and not for setText, so read_head can put a name in
        // without losing the id. One character typed over a chosen customer sets the id to 0, and
        // leaving the field afterwards opens the chooser, see eventFilter.
        if (!loading)
            customer_id = 0;
    });
    connect(ce_from_customer, &QLineEdit::textEdited, this, [this] {
        if (!loading)
            from_customer_id = 0;
    });
    // currentIndexChanged, unlike textEdited, is also sent when the code itself changes the
    // selection. That is why the store handler tests loading, while the booking code handler may
    // run at any time, as it just recomputes whether pasting is allowed.
    connect(dbc_jogcim, &QComboBox::currentIndexChanged, this, [this] { dbc_jogcimKeyValueChanged(); });
    connect(dbc_stock, &QComboBox::currentIndexChanged, this, [this] { dbc_stockKeyValueChanged(); });
    resize(980, 600);
    FinishCreate();
}

Tmix_move_frm::~Tmix_move_frm() = default;

// An entry without data and a list without a selection both give 0, because an invalid variant
// converts to 0. Callers therefore treat any id of 0 or less as nothing chosen.
int Tmix_move_frm::comboId(const QComboBox *box) const
{
    return box->currentData().toInt();
}

// An id that is not in the list falls back to the first entry: findData gives -1 and max(0, -1) is
// 0. In the lists that begin with an empty entry this means nothing chosen, for example for a
// store that has been deleted since. A null id is looked up as 0.
void Tmix_move_frm::selectId(QComboBox *box, const QVariant &id)
{
    box->setCurrentIndex(std::max(0, box->findData(id.toInt())));
}

int Tmix_move_frm::MoveType() const
{
    return comboId(dbc_movetype);
}

// Reads the store type from the database at every call. A move type without one counts as store
// type 1 through nvl; if the move type itself is not found, the missing value converts to 0.
int Tmix_move_frm::storeTypeOfMoveType() const
{
    return md::RegisterQueryRow(QStringLiteral("select nvl(storetype_id, 1) st from movetypes where movetype_id = :m"),
                                {{QStringLiteral("m"), MoveType()}})
        .value(QStringLiteral("ST"))
        .toInt();
}

// Both statements deliver the same column names and take :langid and :headid, so qmem_reread, the
// grid and the sums work alike for a draft and for a written voucher.
QStringList Tmix_move_frm::itemsSql() const
{
    return m_viewMode ? mmWrittenItemsSql(false) : mmTempItemsSql(false);
}

// Loads the window in one of three ways: a voucherId above 0 shows a written voucher, otherwise a
// tempHeadId above 0 reopens a draft, otherwise a new voucher starts from the prefix. False means
// that the window must not be shown, the user having been told where there was a reason to tell.
bool Tmix_move_frm::Prepare(const TMixedMoveVoucherRequest &request)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // Editing needs the general voucher right and at least one of the three movement rights.
    // Without them the window still opens, but New, Modify, Delete and OK stay disabled and
    // closing asks nothing.
    can_edit = HasRight(QStringLiteral("voucher_edit"), false) &&
               (HasRight(QStringLiteral("MOVETYPE_raktkoz"), false) || HasRight(QStringLiteral("MOVETYPE_Kiad"), false) ||
                HasRight(QStringLiteral("MOVETYPE_bev"), false));
    drop_temp_on_close = request.dropTempOnClose;
    // Keeps dbc_stockKeyValueChanged quiet while the lists are filled and selected; otherwise
    // selecting the draft's store would clear the source customer and write the head again. The
    // guard resets the flag on the early returns as well.
    loading = true;
    const auto done = qScopeGuard([this] { loading = false; });
    if (request.voucherId <= 0) {
        // The empty entry carries id 0. The store entries also keep their excise flag under
        // UserRole + 1, which showEvent and dbc_stockKeyValueChanged read to keep such a store
        // from being selected.
        dbc_stock->addItem(QString(), 0);
        for (const qiro::parts::TMixStock &s : qiro::parts::MixMoveSiteStocks(dm->OwnSiteData().id)) {
            dbc_stock->addItem(s.text, s.stockId);
            dbc_stock->setItemData(dbc_stock->count() - 1, s.excise, Qt::UserRole + 1);
        }
        if (request.tempHeadId <= 0) {
            prefix = request.prefix;
            e_voucherno->setText(prefix);
            int defaultInvoiceBook = 0, autoPrint = 0;
            // The move type of a new voucher follows from its number prefix. The same call
            // supplies the direction, the default booking code and the label setting; the
            // direction is needed further down for the booking code query and for
            // applyMoveTypeRules.
            const int moveType = dm->GetPrefixMoveSettings(prefix, in_out, defaultInvoiceBook, def_book_id, autoPrint,
                                                           print_barcode_list);
            selectId(dbc_movetype, moveType);
            // A counted surplus comes from the stock-taking, never typed in by hand.
            if (moveType == 21) {
                AppMessageDlg(GetLangText(0, QStringLiteral("Leltár többlet bizonylat nem szerkeszthető!")), mtWarning,
                              mbOK);
                return false;
            }
            chk_print->setChecked(autoPrint != 0);
        } else {
            // The id has to be set before read_head, which binds it in its query. The head is read
            // before the lock is asked for because the lock carries the voucher number that
            // read_head puts into e_voucherno.
            temp_head_id = request.tempHeadId;
            read_head(false);
            // When the lock is not granted, m_locked stays false, so nothing later releases a lock
            // that this window does not hold.
            if (!dm->LockRecord(QString::fromLatin1(kMmLockTable), temp_head_id, e_voucherno->text(),
                                PartsText(1003455, "Számla rögzítése")))
                return false;
            m_locked = true;
        }
    } else {
        // From here on temp_head_id holds the id of the written voucher, so that read_head and
        // qmem_reread can bind it like a draft's. It must not reach the code that deletes or
        // unlocks drafts: closeproc returns early for a voucher_id above 0, and m_locked stays
        // false in this mode.
        m_viewMode = true;
        voucher_id = request.voucherId;
        int_voucher_id = request.intVoucherId;
        temp_head_id = request.voucherId;
        dbc_stock->addItem(QString(), 0);
        for (const QVariantMap &r : md::RegisterQueryRows(
                 QStringLiteral("select stock_id, code || ' - ' || name n from stock where deleted is null order by "
                                "code")))
            dbc_stock->addItem(r.value(QStringLiteral("N")).toString(), r.value(QStringLiteral("STOCK_ID")));
        read_head(true);
        // The memo is left out of this list on purpose, since b_OkClick can still save it on a
        // written voucher. Modify is not among the hidden buttons either: the receipt editor is
        // told through writtenVoucher what it is dealing with.
        for (QWidget *w : std::initializer_list<QWidget *>{dbc_stock, e_customer, dbc_jogcim, dbc_costcover,
                                                           dbc_worker, DateEdit1, e_voucherno})
            w->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{B_new_rec, btn_store, chk_print, b_del_rec})
            w->hide();
    }
    // The booking codes of the direction: the store's own codes.
    inv::FillComboFromRows(dbc_jogcim,
                           md::RegisterQueryRows(QStringLiteral("select book_id, booking_code || ' - ' || description n "
                                                                "from inv_booking_codes where deleted is null and "
                                                                "booking_category_id = 2 and in_out_flag = :io order "
                                                                "by booking_code"),
                                                 {{QStringLiteral("io"), in_out}}),
                           "BOOK_ID", "N", true);
    // The order matters. The rules need the move type and direction set above; the booking code
    // can be selected once its list is filled, and its change handler then recomputes whether
    // pasting is allowed. The items come last, because rereading them clears loading and sets the
    // buttons for the first row.
    applyMoveTypeRules();
    selectId(dbc_jogcim, def_book_id);
    qmem_reread(temp_head_id);
    return true;
}

// Shows the fields of the move type: 7 and 8 take a booking code and a cost cover, 20 a customer,
// 23 a worker, the rest none of these. Visibility is more than looks: b_OkClick demands a value
// from the shown fields, and write_head ignores a cost cover or worker that is hidden.
void Tmix_move_frm::applyMoveTypeRules()
{
    const int moveType = MoveType();
    const bool costFields = moveType == 7 || moveType == 8;
    e_customer->setVisible(moveType == 20);
    l_customer->setVisible(moveType == 20);
    dbc_jogcim->setVisible(costFields);
    l_jogcim->setVisible(costFields);
    dbc_costcover->setVisible(costFields);
    l_costcover->setVisible(costFields);
    dbc_worker->setVisible(moveType == 23);
    l_worker->setVisible(moveType == 23);
    btn_store->setVisible(in_out == 2 && !m_viewMode);
    B_new_rec->setEnabled(can_edit);
    // OK needs a current item, so a voucher without items cannot be written. Q_itemAfterScroll
    // sets the button by the same rule whenever the focused row changes.
    b_Ok->setEnabled(can_edit && current_temp_id > 0);
    tv->OptionsData.Pasting = !m_viewMode && mmPastingMoveType(moveType) && comboId(dbc_jogcim) > 0;
}

// Fills the head fields from a draft or from a written voucher. The two queries use the same
// aliases, so everything after them is shared. The lists have to be filled beforehand, because
// selectId can select nothing that is not in them.
void Tmix_move_frm::read_head(bool writtenVoucher)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The language index counts from 0 and the database from 1, so index 0 is bound as 1.
    const int lang = dm->GetDefLangIndex() + 1;
    QVariantMap h;
    if (!writtenVoucher) {
        // The source and destination are taken from the draft's items, which are joined in and
        // ordered by item number; a draft without items yields nulls, which turn into 0 below. The
        // default booking code is the prefix's own or, failing that, the lowest one found among
        // the items.
        h = md::RegisterQueryRow(
            QStringLiteral("select nvl(t.cre_date, sysdate) cre_date, t.prefix prefix_id, t.prefix_year, "
                           "t.prefix_serial, t.customer, t.cus_ver, t.costcover, t.memo, c.cus_name, p.movetype_id, "
                           "m.def_in_out, nvl(p.def_store_book_id, (select min(j.arv_id) from move_temp_item j where "
                           "j.temp_head_id = t.temp_head_id)) def_store_book_id, p.autoprint, "
                           "nvl(p.print_barcode_list, '0') print_barcode_list, paramsname('PREFIX', :plang, "
                           "p.prefix_id) prefix_szoveg, i.to_type, i.from_type, i.to_id, i.from_id, i.from_id from_cus_id "
                           "from move_temp_head t left join move_temp_item i on i.temp_head_id = t.temp_head_id left "
                           "join prefix p on p.prefix_value = t.prefix left join movetypes m on m.movetype_id = "
                           "p.movetype_id left join customer c on c.cus_id = t.customer where t.temp_head_id = :headid "
                           "order by i.item_no"),
            {{QStringLiteral("plang"), lang}, {QStringLiteral("headid"), temp_head_id}});
    } else {
        // A movement names its destination in one of three columns. The nested nvl takes the store
        // first, then the worker, then the customer, and delivers it as TO_ID just as a draft
        // does.
        h = md::RegisterQueryRow(
            QStringLiteral("select t.voucher_prefix prefix_id, t.voucher_year prefix_year, t.voucher_serial "
                           "prefix_serial, t.voucher_date cre_date, t.cus_id customer, t.memo, t.movetype movetype_id, "
                           "t.in_out_flag def_in_out, 0 def_store_book_id, '' autoprint, '0' print_barcode_list, "
                           "c.cus_name, s.costcover_id costcover, s.to_storetype_id to_type, s.from_storetype_id "
                           "from_type, nvl(s.to_stock_id, nvl(s.to_cus_link_id, s.to_cus_id)) to_id, s.from_stock_id "
                           "from_id, s.from_cus_id from_cus_id from voucher t left join storemove s on s.voucher_id = "
                           "t.voucher_id left join customer c on c.cus_id = t.cus_id where t.voucher_id = :headid "
                           "order by s.item_no"),
            {{QStringLiteral("headid"), temp_head_id}});
    }
    chk_print->setChecked(!h.value(QStringLiteral("AUTOPRINT")).toString().isEmpty());
    print_barcode_list = h.value(QStringLiteral("PRINT_BARCODE_LIST")).toInt();
    e_voucherno->setText(TempHeadNumber(h, prefix));
    const int moveType = h.value(QStringLiteral("MOVETYPE_ID")).toInt();
    selectId(dbc_movetype, moveType);
    in_out = h.value(QStringLiteral("DEF_IN_OUT")).toInt();
    e_customer->setText(h.value(QStringLiteral("CUS_NAME")).toString());
    customer_id = h.value(QStringLiteral("CUSTOMER")).toInt();
    const QDate day = h.value(QStringLiteral("CRE_DATE")).toDate();
    if (day.isValid())
        DateEdit1->setDate(day);
    e_memo->setText(h.value(QStringLiteral("MEMO")).toString());
    if (moveType == 7 || moveType == 8)
        selectId(dbc_costcover, h.value(QStringLiteral("COSTCOVER")));
    // For move type 23 the destination is the worker, so TO_ID is an id of the worker list here.
    // For other types it may be a store's or a customer's id, hence the test on the type.
    if (moveType == 23)
        selectId(dbc_worker, h.value(QStringLiteral("TO_ID")));
    def_book_id = h.value(QStringLiteral("DEF_STORE_BOOK_ID")).toInt();
    const int fromType = h.value(QStringLiteral("FROM_TYPE")).toInt();
    // A customer on the head comes before everything else. For example, customer 55 on an issue
    // gives partner type 3 and id 55; on a receipt the id stays 55, but the type is the store type
    // of the move type. Without a customer, an issue looks at the worker and then at the source of
    // its items, and a receipt takes the destination of its items.
    if (customer_id > 0) {
        partner_type = in_out == 2 ? 3 : storeTypeOfMoveType();
        partner_id = customer_id;
    } else if (in_out == 2) {
        if (comboId(dbc_worker) > 0) {
            partner_type = 2;
            partner_id = comboId(dbc_worker);
        } else {
            partner_type = fromType;
            // Goods come either from a store or from a customer, so the store is emptied when the
            // source is a customer. This relies on loading being set by Prepare: otherwise the
            // store's change handler would reset the from_customer_id just read.
            if (fromType == 3) {
                partner_id = from_customer_id = h.value(QStringLiteral("FROM_CUS_ID")).toInt();
                DisplayCustomer(from_customer_id, 0, ce_from_customer);
                dbc_stock->setCurrentIndex(0);
            } else {
                partner_id = h.value(QStringLiteral("FROM_ID")).toInt();
                selectId(dbc_stock, partner_id);
                ce_from_customer->clear();
            }
        }
    } else {
        partner_type = h.value(QStringLiteral("TO_TYPE")).toInt();
        partner_id = h.value(QStringLiteral("TO_ID")).toInt();
        selectId(dbc_stock, partner_id);
    }
}

void Tmix_move_frm::showEvent(QShowEvent *event)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A draft that already has a store keeps it. Partner type 3 is left out as well, since
    // read_head empties the store when the goods come from a customer, and a preset store would
    // then become the source of new items.
    if (dm && !m_viewMode && comboId(dbc_stock) <= 0 && partner_type != 3) {
        // The installation's default store, as the other store documents preset it; not
        // an excise store, which the window refuses when it is chosen.
        const bool before = loading;
        // Selecting the preset would otherwise run dbc_stockKeyValueChanged, which shows a refusal
        // for an excise store and writes the head of an existing draft. The former value is put
        // back instead of false, because the flag may already have been set.
        loading = true;
        selectId(dbc_stock, dm->GetSysParamInt(QStringLiteral("def_store")));
        if (dbc_stock->currentData(Qt::UserRole + 1).toBool())
            dbc_stock->setCurrentIndex(0);
        loading = before;
    }
    if (dm)
        DateEdit1->setDate(dm->GetServerDateTime().date());
    const QString caption = dbc_movetype->currentText().trimmed();
    if (!caption.isEmpty())
        setWindowTitle(caption);
    TZForm::showEvent(event);
    // The focus goes to the first shown field that still lacks its value, in the order cost cover,
    // customer, worker, and to the grid when nothing is missing.
    if (dbc_costcover->isVisible() && comboId(dbc_costcover) <= 0)
        dbc_costcover->setFocus();
    else if (e_customer->isVisible() && customer_id <= 0)
        e_customer->setFocus();
    else if (dbc_worker->isVisible() && comboId(dbc_worker) <= 0)
        dbc_worker->setFocus();
    else
        tv->setFocus();
}

// Checks the head fields and stores them as the draft's head. headId is 0 for a head yet to be
// created and comes back with its id; otherwise it names the head to update. False means that the
// date, the number, the destination or the write itself was refused; partner_type and partner_id
// then stay as they were.
bool Tmix_move_frm::write_head(int &headId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate day = DateEdit1->date();
    if (!VoucherDateAfterStoreClosing(DateEdit1))
        return false;
    QString splitPrefix;
    int year = 0, serial = 0;
    if (!dm->SplitVoucherNumber(e_voucherno->text().trimmed(), splitPrefix, year, serial, true))
        return false;
    prefix = splitPrefix;
    // isVisible is true only while the dialog itself is on screen. Called before the window is
    // shown or after it is hidden, this would take the cost cover and the worker as 0 even where
    // they are chosen.
    const int costCover = dbc_costcover->isVisible() ? comboId(dbc_costcover) : 0;
    const int worker = dbc_worker->isVisible() ? comboId(dbc_worker) : 0;
    // An issue needs somewhere to go, and one of the three is enough: a cost cover, a worker or a
    // customer. Receipts skip this test because they go to the chosen store or the customer.
    if (in_out == 2 && costCover <= 0 && worker <= 0 && customer_id <= 0) {
        AppMessageDlg(PartsText(1003562, "Dolgozó megadása kötelező!"), mtWarning, mbOK);
        (dbc_costcover->isVisible() ? static_cast<QWidget *>(dbc_costcover) : e_customer)->setFocus();
        return false;
    }
    TMoveTempHead h;
    h.memo = e_memo->text();
    // A valid date with a null time becomes midnight, so the draft carries the day without the
    // time at which it was written.
    h.creDate = QDateTime(day, QTime());
    h.costCover = costCover;
    h.customer = customer_id;
    h.prefix = prefix;
    h.prefixYear = year;
    h.prefixSerial = serial;
    h.siteId = dm->OwnSiteData().id;
    if (!dm->WriteMoveTempHeadBasic(headId, dm->LoggedUserData().id, h))
        return false;
    // For issues the cost cover, worker and customer are passed on in a second call. What is not
    // chosen goes as SQL null, not as the 0 that stands for nothing chosen in this window.
    if (in_out == 2)
        md::RunRegisterProc(QStringLiteral("UPDATE_MIXMOVE_HEAD"),
                            {{QStringLiteral("pid"), headId},
                             {QStringLiteral("pcostcover"), costCover > 0 ? QVariant(costCover) : QVariant()},
                             {QStringLiteral("pworker"), worker > 0 ? QVariant(worker) : QVariant()},
                             {QStringLiteral("pcus_id"), customer_id >= 1 ? QVariant(customer_id) : QVariant()}});
    // Sets the destination that new items receive, so it follows the successful write. On an
    // issue, worker 12 without a customer gives type 2 and id 12, while a cost cover alone gives 0
    // and 0. A receipt without a customer goes to the chosen store.
    if (customer_id > 0) {
        partner_type = in_out == 2 ? 3 : storeTypeOfMoveType();
        partner_id = customer_id;
    } else if (in_out == 2) {
        partner_type = worker > 0 ? 2 : 0;
        partner_id = worker > 0 ? worker : 0;
    } else {
        partner_type = storeTypeOfMoveType();
        partner_id = comboId(dbc_stock);
    }
    return true;
}

// Creates the draft's head when an item is first about to be added, so opening and cancelling the
// window leaves no empty draft behind. Once there is an id it returns at once, without writing
// later changes of the head fields.
bool Tmix_move_frm::ensureHead()
{
    if (temp_head_id != 0)
        return true;
    // A local id is used so that a refused write leaves temp_head_id at 0; the next attempt then
    // starts over, and closeproc has nothing to ask about.
    int id = 0;
    if (!write_head(id) || id <= 0)
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    m_locked = dm->LockRecord(QString::fromLatin1(kMmLockTable), id, e_voucherno->text(),
                              PartsText(1003455, "Számla rögzítése"));
    temp_head_id = id;
    return true;
}

// Runs the item query again and sets the window by its result. current_temp_id decides which row
// is focused afterwards, so a caller that wants a certain item focused sets it beforehand. loading
// is true during the work and false on return, whatever it was before.
void Tmix_move_frm::qmem_reread(int headId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    loading = true;
    m_items->Close();
    m_items->SetSql(itemsSql());
    md::SetRegisterParam(*m_items, QStringLiteral("langid"), dm ? dm->GetDefLangIndex() + 1 : 1);
    md::SetRegisterParam(*m_items, QStringLiteral("headid"), headId);
    // A failed query is reported and leaves the dataset closed. The code after it copes with that:
    // the sums give 0 and refresh looks for no row.
    try {
        m_items->Open();
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
    // Focusing the first row raises FocusedRowChanged, but loading is still set, so
    // Q_itemAfterScroll returns at once. Without that, current_temp_id would be overwritten with
    // the first row's id before refresh could look for the wanted item.
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
    refresh();
}

// Does its main work only when loading is set: it recomputes the value and moves the focus to the
// item with current_temp_id. A caller that wants this without a new query, as b_OkClick does for
// an offending item, has to set loading first.
void Tmix_move_frm::refresh()
{
    if (loading) {
        ne_value->SetValue(v_sum());
        if (current_temp_id > 0) {
            const TField *id = m_items->Active() ? m_items->FindField(QStringLiteral("TEMP_ID")) : nullptr;
            for (int row = 0; id && row < tv->RowCount(); ++row) {
                // The grid's row number and the record's position in the dataset are two different
                // counts, so the row is translated before the record is read. A negative position
                // stands for no record and is passed over.
                const int position = tv->RowPosition(row);
                if (position >= 0 && m_items->ValueAt(position, id).toInt() == current_temp_id) {
                    tv->SetFocusedRowIndex(row);
                    break;
                }
            }
        }
    }
    // The flag has to fall before the call, which does nothing while it is set. If the wanted item
    // was not found, current_temp_id now takes the id of the row that has the focus.
    loading = false;
    Q_itemAfterScroll();
}

double Tmix_move_frm::v_sum()
{
    return sumTimesQuantity("PRICE");
}

// The same sum at selling prices; print_voucher uses it for move type 11 instead of the value
// shown on the form.
double Tmix_move_frm::v_sum_elad()
{
    return sumTimesQuantity("ELAD_PRICE");
}

// Quantity times the price column over every item row, an empty value counting 0.
double Tmix_move_frm::sumTimesQuantity(const char *priceField) const
{
    // Runs over the records of the dataset and not over the grid rows, so the order in the grid
    // has no part in it. Items of 2 at 150 and 3 at an empty price give 300. A closed dataset or a
    // missing column gives 0, and nothing is rounded here.
    double sum = 0;
    const TField *q = m_items->Active() ? m_items->FindField(QStringLiteral("QUANTITY")) : nullptr;
    const TField *price = m_items->Active() ? m_items->FindField(QLatin1String(priceField)) : nullptr;
    for (int position = 0; q && price && position < m_items->RecordCount(); ++position)
        sum += m_items->ValueAt(position, q).toDouble() * m_items->ValueAt(position, price).toDouble();
    return sum;
}

// Makes the focused row the current item and sets the buttons for it. While loading is set the
// focus moves for technical reasons, and taking its row then would lose the item that refresh is
// to return to.
void Tmix_move_frm::Q_itemAfterScroll()
{
    if (loading)
        return;
    current_temp_id = current("TEMP_ID").toInt();
    Tdata_mod *dm = Tdata_mod::Instance();
    bool modify = can_edit && current_temp_id > 0;
    // Items of a change-part group are changed only where the exchange is booked.
    if (modify && dm && dm->GetSysParamFlag(QStringLiteral("auto_changepart")) &&
        !current("IS_ARTGROUP_CHANGEPART").toString().isEmpty())
        modify = MoveType() == 8;
    b_mod_rec->setEnabled(modify);
    b_del_rec->setEnabled(modify);
    b_Ok->setEnabled(can_edit && current_temp_id > 0);
}

// Tests the button itself instead of relying on the click, so another route to this method cannot
// get past a disabled or hidden button. ensureHead is asked last: a call that is turned away
// earlier creates no draft.
void Tmix_move_frm::B_new_recClick()
{
    if (!B_new_rec->isEnabled() || !B_new_rec->isVisible() || !ensureHead())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // Goes round as long as the editor is accepted with next set, so that several items can be
    // entered in a row. The items are reread after each one; cancelling the editor ends the loop
    // and keeps what was saved before.
    for (;;) {
        bool next = false, accepted = false;
        int id = 0;
        if (in_out == 2) {
            TMixedMoveIssueItem item;
            item.owner = this;
            item.tempHeadId = temp_head_id;
            item.partnerId = partner_id;
            item.partnerType = partner_type;
            item.bookingCode = comboId(dbc_jogcim);
            item.moveType = MoveType();
            item.customerId = customer_id;
            // A chosen store is the source with type 1; without one the source is the customer
            // with type 3. For example, store 4 gives 1 and 4, and an empty store with source
            // customer 70 gives 3 and 70.
            item.sourceType = comboId(dbc_stock) > 0 ? 1 : 3;
            item.sourceId = comboId(dbc_stock) > 0 ? comboId(dbc_stock) : from_customer_id;
            accepted = TPartsServices::EditMixedMoveIssueItem(item);
            next = item.next;
            id = item.tempId;
        } else {
            TMixedMoveReceiptItem item;
            item.owner = this;
            item.tempHeadId = temp_head_id;
            item.destinationId = partner_id;
            item.destinationStoreType = partner_type;
            item.bookingCode = comboId(dbc_jogcim);
            item.moveType = MoveType();
            accepted = TPartsServices::EditMixedMoveReceiptItem(item);
            next = item.next;
            id = item.tempId;
        }
        if (!accepted)
            break;
        // Setting the new item's id before the reread puts the focus on that item. The code that
        // reads the booking code below depends on it, since current reads the focused row.
        current_temp_id = id;
        loading = true;
        qmem_reread(temp_head_id);
        // The editor may have changed the booking code. Taking it over into the head list makes it
        // the preset of the next item in the loop; an item without a code leaves the list as it
        // is.
        const int book = current("BOOKID").toInt();
        if (book > 0)
            selectId(dbc_jogcim, book);
        if (!next)
            break;
    }
    (void)dm;
    tv->setFocus();
}

// Opens the editor of the direction for the current item and rereads the items if it was accepted.
// Double click and Ctrl+Enter lead here as well as the button, hence the test at the start.
void Tmix_move_frm::b_mod_recClick()
{
    if (!b_mod_rec->isEnabled() || current_temp_id <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto value = [this](const char *field) { return current(field); };
    const int part = current("ART_ID").toInt();
    bool accepted = false;
    if (in_out == 2) {
        TMixedMoveIssueItem item;
        item.owner = this;
        item.tempHeadId = temp_head_id;
        item.tempId = current_temp_id;
        ReadStoreItem(item, value);
        // The source, destination and booking code come from the item's own row, not from the head
        // fields, which may have changed since the item was added.
        item.sourceType = current("FROM_TYPE").toInt();
        item.sourceId = current("FROM_ID").toInt();
        item.bookingCode = current("BOOKID").toInt();
        item.partnerType = current("TO_TYPE").toInt();
        item.partnerId = current("TO_ID").toInt();
        item.locator = current("LOCATOR_FROM").toString();
        item.unitName = current("UNITNAME").toString();
        item.freeStock = dm->GetPartFreeStock(part);
        item.customerId = customer_id;
        item.moveType = MoveType();
        accepted = TPartsServices::EditMixedMoveIssueItem(item);
    } else {
        TMixedMoveReceiptItem item;
        item.owner = this;
        item.tempHeadId = temp_head_id;
        item.tempId = current_temp_id;
        ReadStoreItem(item, value);
        item.bookingCode = current("BOOKID").toInt();
        item.destinationId = current("TO_ID").toInt();
        item.locator = current("LOCATOR_TO").toString();
        item.unitName = current("UNITNAME").toString();
        item.freeStock = dm->GetPartFreeStock(part);
        item.moveType = MoveType();
        // The destination's store type is taken from the move type, while the destination's id
        // comes from the row.
        item.destinationStoreType = storeTypeOfMoveType();
        item.writtenVoucher = voucher_id > 0;
        // The same two conditions as in Q_itemAfterScroll: the system setting is on and the part's
        // group is one of change parts. The two places have to agree, or the button and the editor
        // would judge the same item differently.
        item.changePart = dm->GetSysParamFlag(QStringLiteral("auto_changepart")) &&
                          !current("IS_ARTGROUP_CHANGEPART").toString().isEmpty();
        accepted = TPartsServices::EditMixedMoveReceiptItem(item);
    }
    if (accepted) {
        loading = true;
        qmem_reread(temp_head_id);
    }
    tv->setFocus();
}

void Tmix_move_frm::b_del_recClick()
{
    if (!b_del_rec->isEnabled() || !b_del_rec->isVisible() || current_temp_id <= 0)
        return;
    if (AppMessageDlg(PartsText(1003450, "Biztos hogy törli a rekordot?"), mtConfirmation, mbYes | mbNo) !=
        mrYes)
        return;
    if (Tdata_mod::Instance()->RemoveMoveTempItemRow(m_items.get(), current_temp_id, false)) {
        // The deleted item must not be looked for any more. With 0, refresh leaves the focus on
        // the first row, whose id then becomes the current one.
        current_temp_id = 0;
        loading = true;
        qmem_reread(temp_head_id);
    }
    tv->setFocus();
}

// Has no test of loading, because Prepare relies on it: the booking code is selected after
// applyMoveTypeRules has run, and this handler then allows pasting.
void Tmix_move_frm::dbc_jogcimKeyValueChanged()
{
    tv->OptionsData.Pasting = !m_viewMode && mmPastingMoveType(MoveType()) && comboId(dbc_jogcim) > 0;
}

// Reacts to a store chosen by the user. An excise store is refused; any other choice replaces the
// source customer and, if the draft has a head, is written at once so that partner_type and
// partner_id follow it. Without a head, ensureHead does this when the first item is added.
void Tmix_move_frm::dbc_stockKeyValueChanged()
{
    if (loading)
        return;
    if (comboId(dbc_stock) != 0 && dbc_stock->currentData(Qt::UserRole + 1).toBool()) {
        AppMessageDlg(PartsText(1012842, "Jövedéki raktárba nem vehető fel tétel!"), mtWarning, mbOK);
        // Going back to the empty entry changes the index and would call this handler again; the
        // flag makes that inner call return at once.
        loading = true;
        dbc_stock->setCurrentIndex(0);
        loading = false;
        return;
    }
    ce_from_customer->clear();
    from_customer_id = 0;
    if (temp_head_id != 0) {
        // write_head returns the id through its argument, so it gets a copy and temp_head_id is
        // left untouched.
        int id = temp_head_id;
        write_head(id);
    }
}

// Serves both customer fields; source selects the id and the field that are worked on. The chooser
// gets a copy of the id, so closing it without a choice keeps the former customer.
void Tmix_move_frm::chooseCustomer(bool source)
{
    int &id = source ? from_customer_id : customer_id;
    int chosen = id;
    if (!ChooseCustomer(chosen, source ? ce_from_customer : e_customer, nullptr, nullptr, false, false) ||
        chosen <= 0)
        return;
    id = chosen;
    if (source) {
        // The store has to be emptied, as the source is now a customer. Without the flag, the
        // store's handler would clear ce_from_customer and set the from_customer_id just chosen
        // back to 0.
        loading = true;
        dbc_stock->setCurrentIndex(0);
        loading = false;
    } else {
        // A customer is the destination: neither a cost cover nor a worker.
        dbc_costcover->setCurrentIndex(0);
        dbc_worker->setCurrentIndex(0);
    }
}

// Takes over rows pasted into the grid. Until the server has stored them they exist in the dataset
// alone, so a missing booking code or a failed write rereads the items and thereby drops the
// pasted rows.
void Tmix_move_frm::DbGrid1OptionsDataAfterPaste()
{
    if (comboId(dbc_jogcim) <= 0) {
        AppMessageDlg(PartsText(1004388, "Jogcím kötelező!"), mtWarning, mbOK);
        dbc_jogcim->setFocus();
        qmem_reread(temp_head_id);
        return;
    }
    // A pasted cell left empty travels as one blank; decimal commas as points.
    const QStringList numbers = qiro::parts::PastedColumn(m_items.get(), "ART_NUMBER", false);
    const QStringList quantities = qiro::parts::PastedColumn(m_items.get(), "QUANTITY", true);
    const QStringList prices = qiro::parts::PastedColumn(m_items.get(), "PRICE", true);
    if (numbers.isEmpty())
        return;
    if (!write_article_temp_items(numbers, quantities, prices))
        qmem_reread(temp_head_id);
}

// The three lists belong together by index: entry n of each comes from the same pasted row. An
// empty cell therefore has to keep its place in the list, or the quantities and prices after it
// would move to the wrong parts. On success the items are already reread here; after a false the
// caller does it.
bool Tmix_move_frm::write_article_temp_items(const QStringList &numbers, const QStringList &quantities,
                                             const QStringList &prices)
{
    if (!ensureHead())
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    const int moveType = MoveType();
    // Types 8 and 21 send the partner and leave the store null; type 7 sends the chosen store and
    // leaves the partner null. With store 4 and partner 9, type 7 passes 4 and a null partner,
    // type 8 a null store and 9.
    const bool toPartner = moveType == 8 || moveType == 21;
    const int decimals = dm->DefaultCurrencyData().currency_decimal;
    QVariant reply;
    // The arguments are matched by position, so the nulls and empty strings hold the places of
    // values not used here and must not be left out.
    try {
        reply = qiro::masterdata::RegisterSession()->Call(
            QStringLiteral("stock.write_article_temp_items"),
            {temp_head_id, customer_id, TextArray(numbers), TextArray(quantities), 1,
             toPartner ? QVariant() : QVariant(comboId(dbc_stock)), decimals, 1, decimals, QVariant(), QVariant(),
             QString(), QVariant(), QVariant(), toPartner ? QStringLiteral("R") : QString(), QString(),
             TextArray(prices), QVariant(), QVariant(), toPartner ? QVariant(partner_id) : QVariant(), QVariantList(),
             QString(), comboId(dbc_jogcim)});
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return false;
    }
    qiro::parts::TellUnknownPartNumbers(reply, false);
    loading = true;
    qmem_reread(temp_head_id);
    return true;
}

// Adds items picked from a stock list to an issue. The booking code is asked for before the
// chooser opens, because insert_store_items gives it to all the chosen items.
void Tmix_move_frm::btn_storeClick()
{
    if (!btn_store->isVisible() || !btn_store->isEnabled())
        return;
    if (dbc_jogcim->isVisible() && comboId(dbc_jogcim) <= 0) {
        AppMessageDlg(PartsText(1004388, "Jogcím kötelező!"), mtWarning, mbOK);
        dbc_jogcim->setFocus();
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    TStoreItemsRequest choice;
    choice.owner = this;
    choice.siteId = dm->OwnSiteData().id;
    choice.columnItems = QStringLiteral("4\n6\n7");
    // From the chosen store's own and foreign rows, available or not; else what the
    // source customer holds of his own.
    if (comboId(dbc_stock) > 0) {
        choice.storeId = comboId(dbc_stock);
        choice.placeTypes = 1;
        choice.ownerTypes = 3;
        choice.availabilityTypes = 3;
    } else {
        choice.sourceCustomerId = from_customer_id;
        choice.placeTypes = 4;
        choice.ownerTypes = 1;
        choice.availabilityTypes = 2;
    }
    // Closing the chooser or choosing nothing ends here, before a head is created.
    if (!TPartsServices::ChooseStoreItems(choice) || choice.chosen.isEmpty())
        return;
    QStringList ids;
    for (const int id : choice.chosen)
        ids << QString::number(id);
    if (insert_store_items(ids)) {
        loading = true;
        qmem_reread(temp_head_id);
    }
}

bool Tmix_move_frm::insert_store_items(const QStringList &ids)
{
    // Parts of a worker's voucher go to the worker, the others where the head sends them.
    const bool toWorker = dbc_worker->isVisible();
    // The worker's type and id are either both set or both null. The null pair leaves the
    // destination to the head.
    TStoreItemsTakeOver target;
    target.toType = toWorker ? QVariant(2) : QVariant();
    target.toId = toWorker ? QVariant(comboId(dbc_worker)) : QVariant();
    target.bookId = comboId(dbc_jogcim);
    // The head id is passed as a function rather than a value, so the draft is created when the
    // take-over asks for it. It yields 0 when ensureHead was refused.
    return TakeOverStoreItems(ids, [this] { return ensureHead() ? temp_head_id : 0; }, target);
}

// Writes the voucher for good, step by step: the shown fields are checked, the head is stored, the
// items are tested, the draft is turned into a voucher, the lock is released, and the number is
// shown before printing. A refusal on the way returns with the window open and the draft still
// there.
void Tmix_move_frm::b_OkClick()
{
    if (!b_Ok->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // The checks below are for drafts and are skipped here. When there is also an internal
    // voucher, its memo is kept equal to the voucher's.
    if (voucher_id >= 1) {
        // A written voucher keeps everything but its memo.
        qiro::workshop::WsExec(QStringLiteral("update voucher set memo = :pmemo where voucher_id = :vouid"),
                                 {{QStringLiteral("pmemo"), e_memo->text()}, {QStringLiteral("vouid"), voucher_id}});
        if (int_voucher_id > 0)
            qiro::workshop::WsExec(
                QStringLiteral("update internal_voucher_head set memo = :pmemo where voucher_id = :intvid"),
                {{QStringLiteral("pmemo"), e_memo->text()}, {QStringLiteral("intvid"), int_voucher_id}});
        written = true;
        m_closing = true;
        accept();
        return;
    }
    if (e_customer->isVisible() && customer_id <= 0) {
        AppMessageDlg(PartsText(1004409, "Nincs vevő kiválasztva!"), mtWarning, mbOK);
        e_customer->setFocus();
        return;
    }
    if (dbc_costcover->isVisible() && comboId(dbc_costcover) <= 0) {
        AppMessageDlg(PartsText(1004550, "Költséghely kötelező!"), mtWarning, mbOK);
        dbc_costcover->setFocus();
        return;
    }
    if (dbc_worker->isVisible() && comboId(dbc_worker) <= 0) {
        AppMessageDlg(PartsText(1000744, "Válasszon dolgozót!"), mtWarning, mbOK);
        dbc_worker->setFocus();
        return;
    }
    if (dbc_jogcim->isVisible() && comboId(dbc_jogcim) <= 0) {
        AppMessageDlg(PartsText(1004388, "Jogcím kötelező!"), mtWarning, mbOK);
        dbc_jogcim->setFocus();
        return;
    }
    // Today is the server's date, so a wrong clock on the workstation does not shift the
    // comparisons below.
    const QDate today = dm->GetServerDateTime().date();
    int head = temp_head_id;
    if (!write_head(head))
        return;
    // For a draft without a head this is where its id is learned; for an existing one the same id
    // comes back. The verification, the final write and the unlocking below all need it.
    temp_head_id = head;
    if (DateEdit1->date() > today) {
        qiro::parts::RefuseVoucherDateAhead(DateEdit1);
        return;
    }
    // Items carry their own source store, which need not be the one in the head list, so the
    // refusal made when a store is chosen there is not enough by itself. Any non-empty value in
    // the column stops the write.
    const TField *excise = m_items->Active() ? m_items->FindField(QStringLiteral("FROM_EXCISE")) : nullptr;
    for (int position = 0; excise && position < m_items->RecordCount(); ++position)
        if (!m_items->ValueAt(position, excise).toString().isEmpty()) {
            AppMessageDlg(PartsText(1012842, "Jövedéki raktárba nem vehető fel tétel!"), mtWarning, mbOK);
            return;
        }
    // An issue dated before today and any voucher of type 21 get an extra verification; an issue
    // dated today or a receipt of another type does not. The result is 0 or the id of an offending
    // item, and refresh moves the focus to that item because loading is set first.
    if ((DateEdit1->date() < today && in_out == 2) || MoveType() == 21) {
        const int offending = dm->VerifyMoveTemp(temp_head_id);
        if (offending != 0) {
            current_temp_id = offending;
            loading = true;
            refresh();
            tv->setFocus();
            return;
        }
    }
    QVariantMap result;
    if (!qiro::parts::WriteStoreMove(temp_head_id, QString(), result))
        return;
    // From here on the voucher counts as written: a positive voucher_id makes closeproc return
    // without offering to delete the draft.
    voucher_id = result.value(QStringLiteral("VOUID")).toInt();
    int_voucher_id = result.value(QStringLiteral("INTVOUID")).toInt();
    // The lock is released before the message appears, so it is not held while the user leaves the
    // message open. Clearing m_locked keeps done from releasing it a second time.
    if (m_locked)
        dm->UnlockRecord(QString::fromLatin1(kMmLockTable), temp_head_id);
    m_locked = false;
    // When an internal voucher was made too, its number is the one shown to the user, and
    // print_voucher below also prints from the internal head.
    const QVariantMap number =
        int_voucher_id != 0
            ? md::RegisterQueryRow(QStringLiteral("select prefix_str(voucher_prefix, voucher_year, voucher_serial) n "
                                                  "from internal_voucher_head where voucher_id = :id"),
                                   {{QStringLiteral("id"), int_voucher_id}})
            : md::RegisterQueryRow(QStringLiteral("select prefix_str(voucher_prefix, voucher_year, voucher_serial) n "
                                                  "from voucher where voucher_id = :id"),
                                   {{QStringLiteral("id"), voucher_id}});
    AppMessageDlg(PartsText(1003510, "A bizonylat elkészült:") + u'\r' +
                      number.value(QStringLiteral("N")).toString().trimmed(),
                  mtInformation, mbOK);
    written = true;
    if (chk_print->isChecked()) {
        // Has to come before printing, because print_voucher passes on the item dataset itself,
        // with the free stock it holds at that moment.
        if (in_out == 2)
            refreshFreeStock();
        print_voucher(int_voucher_id != 0);
    }
    if (print_barcode_list >= 1)
        PrintArticleBarcodeLabels(this, nullptr, nullptr, nullptr, voucher_id, print_barcode_list == 1);
    m_closing = true;
    accept();
}

// An issue prints the free stock of its parts as the write left it, not as the rows held it
// when they were read.
void Tmix_move_frm::refreshFreeStock()
{
    // Keyed by part, since a part may occur in several movements of the voucher. The repeated rows
    // ask for the free stock of the same part, so it does not matter which of them is kept.
    QHash<int, QVariant> freeStock;
    for (const QVariantMap &r : md::RegisterQueryRows(QStringLiteral("select art_id, freestore(art_id) freestore from "
                                                                     "storemove where voucher_id = :headid and art_id "
                                                                     "is not null"),
                                                      {{QStringLiteral("headid"), voucher_id}}))
        freeStock.insert(r.value(QStringLiteral("ART_ID")).toInt(), r.value(QStringLiteral("FREESTORE")));
    // free stays null when the dataset is closed or lacks one of the two columns, and the rows are
    // then left as they are.
    TField *part = m_items->Active() ? m_items->FindField(QStringLiteral("ART_ID")) : nullptr;
    TField *free = part ? m_items->FindField(QStringLiteral("FREE_STORE")) : nullptr;
    if (!free)
        return;
    // The grid does not follow the cursor while the rows are edited one after another. The guard
    // switches it on again on any way out, including an exception.
    m_items->DisableControls();
    const auto enable = qScopeGuard([this] { m_items->EnableControls(); });
    for (m_items->First(); !m_items->Eof(); m_items->Next()) {
        const auto found = freeStock.constFind(part->AsInteger());
        // A part that is not among the voucher's movements keeps the value it was read with.
        if (found == freeStock.constEnd())
            continue;
        m_items->Edit();
        free->SetValue(*found);
        m_items->Post();
    }
    // The loop leaves the cursor behind the last row; printing gets the dataset back at its first
    // item.
    m_items->First();
}

// Collects the head data and hands them to PrintVoucher with the item dataset. The queries for the
// internal and the ordinary head deliver the same names, the internal one with blanks for the
// customer. In the ordinary one, the address from the customer version recorded on the voucher
// comes before the customer's present address.
void Tmix_move_frm::print_voucher(bool internalVoucher)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int id = internalVoucher ? int_voucher_id : voucher_id;
    const QVariantMap h =
        internalVoucher
            ? md::RegisterQueryRow(
                  QStringLiteral("select t.voucher_prefix prefix_id, t.voucher_year prefix_year, t.voucher_serial "
                                 "prefix_serial, t.memo, pref.movetype_id, t.in_out_flag def_in_out, "
                                 "pref.voucher_format_id, pref.prefix_group_id, pref.default_format_id, "
                                 "pref.internal_voucher_type_id, paramsname('PREFIX', :plang, pref.prefix_id) "
                                 "prefix_szoveg, cusl.cus_link_name, cusl.person_number cus_link_person_number, '' "
                                 "cus_postcode, '' cus_address, '' city, '' cus_ksh_ico, '' cus_code, "
                                 "0 inv_lang_id, '' toworker, "
                                 "t.excise_voucher from internal_voucher_head t left join prefix pref on "
                                 "pref.prefix_value = t.voucher_prefix left join cus_link cusl on cusl.cus_link_id = "
                                 "t.usr_id where t.voucher_id = :headid"),
                  {{QStringLiteral("plang"), dm->GetDefLangIndex() + 1}, {QStringLiteral("headid"), id}})
            : md::RegisterQueryRow(
                  QStringLiteral("select t.voucher_prefix prefix_id, t.voucher_year prefix_year, t.voucher_serial "
                                 "prefix_serial, t.memo, t.movetype movetype_id, t.in_out_flag def_in_out, "
                                 "pref.voucher_format_id, pref.prefix_group_id, pref.default_format_id, "
                                 "pref.internal_voucher_type_id, paramsname('PREFIX', :plang, pref.prefix_id) "
                                 "prefix_szoveg, cusl.cus_link_name, cusl.person_number cus_link_person_number, "
                                 "nvl(ch.cus_h_postcode, c.cus_postcode) cus_postcode, nvl(ch.cus_h_address, "
                                 "c.cus_address) cus_address, nvl(ch.cus_h_city, c.cus_city) city, nvl(ch.ksh_ico, "
                                 "c.ksh_ico) cus_ksh_ico, c.cus_code, nvl(c.inv_lang_id, 0) inv_lang_id, (select "
                                 "l.cus_link_name from storemove s join cus_link l on l.cus_link_id = "
                                 "s.to_cus_link_id where s.voucher_id = t.voucher_id and rownum = 1) toworker, "
                                 "nvl(t.excise_voucher, 0) excise_voucher from voucher t left join prefix pref on "
                                 "pref.prefix_value = t.voucher_prefix left join cus_link cusl on cusl.cus_link_id = "
                                 "t.usr_id left join customer c on c.cus_id = t.cus_id left join cus_history ch on "
                                 "ch.cus_version_id = t.cus_ver where t.voucher_id = :headid"),
                  {{QStringLiteral("plang"), dm->GetDefLangIndex() + 1}, {QStringLiteral("headid"), id}});
    const TOwnSiteData &site = dm->OwnSiteData();
    tvheadrec rec;
    rec.printLanguage = h.value(QStringLiteral("INV_LANG_ID")).toInt();
    rec.defaultFormatId = h.value(QStringLiteral("DEFAULT_FORMAT_ID")).toInt();
    rec.voucherFormatId = h.value(QStringLiteral("VOUCHER_FORMAT_ID")).toInt();
    rec.prefixGroup = h.value(QStringLiteral("PREFIX_GROUP_ID")).toInt();
    rec.prefix = h.value(QStringLiteral("PREFIX_ID")).toString();
    rec.year = h.value(QStringLiteral("PREFIX_YEAR")).toInt();
    rec.serial = h.value(QStringLiteral("PREFIX_SERIAL")).toInt();
    rec.direction = in_out;
    rec.voucherDate = QDateTime(DateEdit1->date(), QTime());
    // A voucher of type 23 is made out to a worker: his name stands in the customer's place, and
    // the postcode and street stay empty.
    const bool toWorker = MoveType() == 23;
    rec.customerZip = toWorker ? QString() : h.value(QStringLiteral("CUS_POSTCODE")).toString();
    rec.customerStreet = toWorker ? QString() : h.value(QStringLiteral("CUS_ADDRESS")).toString();
    rec.customerName = toWorker ? h.value(QStringLiteral("TOWORKER")).toString() : e_customer->text();
    rec.issuedBy = h.value(QStringLiteral("CUS_LINK_NAME")).toString();
    rec.contactPersonNumber = h.value(QStringLiteral("CUS_LINK_PERSON_NUMBER")).toString();
    rec.customerCity = h.value(QStringLiteral("CITY")).toString();
    rec.ownTaxNumber = site.tax_number;
    rec.bankAccount = site.default_bank_account_number;
    rec.supplierZip = site.postcode;
    rec.supplierName = site.name;
    rec.supplierCity = site.city;
    rec.supplierStreet = site.address;
    rec.referenceNumber = site.corporate_registration_number;
    rec.memo = e_memo->text();
    rec.workerName = rec.issuedBy;
    rec.prefixText = h.value(QStringLiteral("PREFIX_SZOVEG")).toString().trimmed();
    rec.internalVoucherType = h.value(QStringLiteral("INTERNAL_VOUCHER_TYPE_ID")).toInt();
    // The cost cover is printed as the text of its list, and only where the field is shown and
    // something is chosen.
    rec.costCentre = dbc_costcover->isVisible() && comboId(dbc_costcover) > 0 ? dbc_costcover->currentText() : QString();
    rec.customerTaxNumber = h.value(QStringLiteral("CUS_KSH_ICO")).toString().trimmed();
    rec.customerCode = h.value(QStringLiteral("CUS_CODE")).toString();
    rec.exciseGoods = h.value(QStringLiteral("EXCISE_VOUCHER")).toInt() > 0;
    const double value = MoveType() == 11 ? v_sum_elad() : ne_value->Value();
    TDataSource *copyTexts = Tbase_datas_modul::Instance() ? Tbase_datas_modul::Instance()->GetCopyTextDS(prefix) : nullptr;
    // Prefix group 7 prints as kind 5 with the internal voucher's id, the others as kind 6 with
    // the ordinary voucher's id. The id and the kind have to change together.
    const bool kind5 = rec.prefixGroup == 7;
    PrintVoucher(rec, m_items.get(), copyTexts ? copyTexts->DataSet() : nullptr, kind5 ? int_voucher_id : voucher_id,
                 kind5 ? 5 : 6, value, 0, false, true, true, QString(), 0, 0,
                 dm->GetSysParamFlag(QStringLiteral("Not_print_price_intvoucher")));
    loading = true;
}

// Decides what becomes of the draft when the window closes; false keeps the window open. Nothing
// is asked without the right to edit, for a written voucher or while no head exists.
bool Tmix_move_frm::closeproc()
{
    if (!can_edit || voucher_id > 0 || temp_head_id <= 0)
        return true;
    // With drop_temp_on_close the answer is yes without asking. Yes deletes the draft, cancel
    // returns to the window, and any other answer stores the head fields as they stand, so the
    // draft can be reopened through its tempHeadId.
    const int answer = drop_temp_on_close ? 6 : AskDiscardTempVoucher(this);
    if (answer == 2 || answer == mrCancel)
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (answer == 6 || answer == mrYes) {
        DeleteTempStoreVoucher(temp_head_id);
    } else {
        // Kept for later: the head as it stands now.
        int head = temp_head_id;
        write_head(head);
    }
    // The lock is given up after the draft is deleted or stored, so nobody else can take it up in
    // between. With m_locked false, done does not unlock it again.
    dm->UnlockRecord(QString::fromLatin1(kMmLockTable), temp_head_id);
    m_locked = false;
    return true;
}

// The item grid's keys are tried first. The chooser is opened through a queued call, so that the
// focus change is finished before a modal window takes the focus. Moving to the Cancel button does
// not open it, as the user is leaving anyway.
bool Tmix_move_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (itemGridKey(watched, event))
        return true;
    // Leaving the customer field with a typed name and nobody chosen opens the chooser.
    if (watched == e_customer && event->type() == QEvent::FocusOut && customer_id <= 0 &&
        !e_customer->text().trimmed().isEmpty() && QApplication::focusWidget() != b_close)
        QMetaObject::invokeMethod(this, [this] { chooseCustomer(false); }, Qt::QueuedConnection);
    return TZForm::eventFilter(watched, event);
}

// The shared keys of the item windows are handled first. Ctrl+Enter, on the main block or the
// keypad, modifies the current item, and Delete removes it unless the focus is in one of the three
// text fields, where it belongs to the text.
void Tmix_move_frm::keyPressEvent(QKeyEvent *event)
{
    if (itemWindowKey(event, {e_customer, ce_from_customer, e_memo}))
        return;
    QWidget *focus = QApplication::focusWidget();
    const bool inText = focus == e_customer || focus == ce_from_customer || focus == e_memo;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ControlModifier) && b_mod_rec->isEnabled()) {
        b_mod_recClick();
        return;
    }
    if (event->key() == Qt::Key_Delete && !inText && b_del_rec->isEnabled() && b_del_rec->isVisible()) {
        b_del_recClick();
        return;
    }
    TZForm::keyPressEvent(event);
}

// Accepting, cancelling and closing by the window frame all come through here. A refusal by
// closeproc returns before the base class is called, so the dialog stays open. m_closing marks the
// closes already settled by b_OkClick.
void Tmix_move_frm::done(int result)
{
    if (result != QDialog::Accepted && !m_closing && !closeproc())
        return;
    if (m_locked && temp_head_id > 0)
        Tdata_mod::Instance()->UnlockRecord(QString::fromLatin1(kMmLockTable), temp_head_id);
    m_locked = false;
    m_items->Close();
    TZForm::done(result);
}

// Shows the window and waits until it is closed. The ids in the request change only if a voucher
// was written; false covers both a window that Prepare refused to open and one closed without
// writing.
bool OpenMixedMoveVoucherWindow(TMixedMoveVoucherRequest &request)
{
    Tmix_move_frm form(request.owner ? request.owner : QApplication::activeWindow());
    if (!form.Prepare(request))
        return false;
    form.exec();
    if (form.Written()) {
        request.voucherId = form.VoucherId();
        request.intVoucherId = form.IntVoucherId();
    }
    return form.Written();
}
