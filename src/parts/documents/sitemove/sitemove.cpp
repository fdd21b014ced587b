/*
 * Edits a voucher that moves parts between stores or sites as a draft kept on the server, a
 * temporary head with items, and turns it into the final voucher on Ok. Prepare() starts or reads
 * the draft and must run before the window is shown. Before items are added, head_ok() translates
 * the fields into the head_from and head_to pairs they need, and ensureHead() stores a missing
 * head. After a change qmem_reread() loads the items again and refresh() brings focus, sum and
 * buttons in line. The flag m_loading keeps handlers quiet while code fills the fields.
 */
#include "parts/documents/sitemove/sitemove.h"

#include "admin/worker.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstylesheets.h"
#include "documents/output/bigquestion.h"
#include "framework/appevents.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherform.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/core/sitemoverules.h"
#include "parts/documents/sitemove/siteitem.h"
#include "parts/documents/sitemove/siteitemin.h"
#include "parts/documents/sitemove/sitemoveparts.h"
#include "parts/documents/sitemove/voucherreceived.h"
#include "parts/store/print/storeprints.h"
#include "parts/store/vouchers/storemovewrite.h"
#include "parts/store/vouchers/viewvoucher.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/runslot.h"
#include "shell/shareddatamod.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace md = qiro::masterdata;
namespace inv = qiro::invoicing;
using namespace qiro::parts;

namespace {


// The items of the temporary voucher with what the window and its editors need of each:
// the destination's name, locators, order numbers, the quantity left of a reversed move,
// the free stock and service minimum, the destination store's quantity and the server's
// verdict on the item.
QStringList smItemsSql(bool oneItem)
{
    // The list is the query text in two pieces, the second choosing one item or a whole voucher.
    // Places are pairs of kind and id: kinds 1 and 4 name a store, 2 a worker, 6 a customer, each
    // looked up in its own table. OQ is what is left to reverse, 10 moved less 4 reversed giving
    // 6. SQ is 0 for a destination that is no store. Sorting by temp_id after item_no keeps items
    // with equal numbers in a stable order.
    return {
        QStringLiteral(
            "select t.temp_id, t.original_id, t.temptype_id, t.item_no, t.art_id, a.art_number, t.description, "
            "t.quantity, t.price, t.memo, t.from_type, t.from_id, t.to_type, t.to_id, case when t.to_type in (1, 4) "
            "then (select s.name from stock s where s.stock_id = t.to_id) when t.to_type = 2 then (select "
            "l.cus_link_name from cus_link l where l.cus_link_id = t.to_id) when t.to_type = 6 then (select "
            "c.cus_name from customer c where c.cus_id = t.to_id) end to_name, t.serial_number, t.locator "
            "locator_from, t.locator1 locator_to, (select s.name from stock s where s.stock_id = t.from_id and "
            "t.from_type in (1, 4)) stockname, t.unit_id, unitname(t.unit_id, :langid) unitname, "
            "verify_sitemove_temp(t.temp_id) verify, t.sup_order supplier_order_id, t.buyer_order buyer_order_id, "
            "trim(nvl((select prefix_str(h.order_prefix, h.order_year, h.order_serial) from supplier_order o join "
            "supplier_order_head h on h.supplier_order_head_id = o.supplier_order_head_id where o.supplier_order_id "
            "= t.sup_order), '') || ' ' || nvl((select prefix_str(h.order_prefix, h.order_year, h.order_serial) || "
            "' ' || nvl(h.cus_ord_num, '') from buyer_order b join buyer_order_head h on h.buyer_order_head_id = "
            "b.buyer_order_head_id where b.buyer_order_id = t.buyer_order), '')) order_number, 0 discount, 0 "
            "taxvalue, (select m.quantity - nvl(m.storno_quantity, 0) from storemove m where m.storemove_id = "
            "t.original_id) oq, freestore(t.art_id) free_store, get_service_min_store(t.art_id) service_min_store, "
            "(select nvl(sum(s.quantyty), 0) from store s where s.art_id = t.art_id and s.storetype_id = 1 and "
            "t.to_type in (1, 4) and s.stock_id = t.to_id) sq, t.site_srm_id, nvl(t.change_part_item, 0) "
            "change_part_item, is_artgroup_changepart(a.artgroup_id) is_artgroup_changepart from move_temp_item t "
            "left join article a on a.art_id = t.art_id"),
        oneItem ? QStringLiteral(" where t.temp_id = :tempid")
                : QStringLiteral(" where t.temp_head_id = :headid and t.deleted is null order by t.item_no, t.temp_id"),
    };
}

// With the blank entry the current id is 0 until something is chosen, which the callers read as
// nothing chosen.
void smFillCombo(QComboBox *box, const QList<QVariantMap> &rows, const char *id, const char *name, bool empty)
{
    box->clear();
    if (empty)
        box->addItem(QString(), 0);
    for (const QVariantMap &r : rows)
        box->addItem(r.value(QString::fromLatin1(name)).toString(), r.value(QString::fromLatin1(id)));
}

} // namespace

// Creates the window without knowing the voucher: the kind of move, the rights to edit and the
// draft come with Prepare(). The site lists are filled before the handlers are connected, so
// selecting the own site sets nothing off.
Tsite_move_frm::Tsite_move_frm(QWidget *owner) : TTempVoucherForm(owner)
{
    SetName(QStringLiteral("site_move_frm"));
    setWindowTitle(PartsText(0, "Telephelyek közötti mozgás"));
    Tdata_mod *dm = Tdata_mod::Instance();
    m_items = NewPartsQuery(this, m_source);
    const auto combo = [this](QWidget *parent, const char *name) {
        auto *box = new QComboBox(parent);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    const auto comboEdit = [](QWidget *parent, const char *name) {
        auto *edit = new TZComboEdit(parent);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    gb_from = new QGroupBox(PartsText(0, "Honnan"), this);
    gb_to = new QGroupBox(PartsText(0, "To"), this);
    db_fromsite = combo(gb_from, "db_fromsite");
    db_fromsite->setEnabled(false);
    db_fromstore = combo(gb_from, "db_fromstore");
    ce_fromcus = comboEdit(gb_from, "ce_fromcus");
    m_fromcus_address = new QPlainTextEdit(gb_from);
    m_fromcus_address->hide();
    dbc_from_worker = combo(gb_from, "dbc_from_worker");
    db_tosite = combo(gb_to, "db_tosite");
    db_tostore = combo(gb_to, "db_tostore");
    ce_tocus = comboEdit(gb_to, "ce_tocus");
    ce_tocus->setEnabled(false);
    ce_to_worker = comboEdit(gb_to, "ce_to_worker");
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    e_memo->setMaxLength(80);
    DateEdit1 = new QDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit1->setCalendarPopup(true);
    e_vnum = new QLineEdit(this);
    e_vnum->setObjectName(QStringLiteral("e_vnum"));
    e_vnum->setReadOnly(true);
    e_supplier_vnum = new QLineEdit(this);
    e_supplier_vnum->setObjectName(QStringLiteral("e_supplier_vnum"));
    e_supplier_vnum->setReadOnly(true);
    ne_vsum = StoreSumEdit(this, "ne_vsum");
    chk_print = new QCheckBox(PartsText(1003529, "Print after write"), this);
    chk_print->setObjectName(QStringLiteral("chk_print"));

    const bool purchasePrices = HasRight(QStringLiteral("can_view_beszerzar"), false);
    tv = StoreItemGrid(
        this, DbGrid1,
        StoreItemColumns() +
            QList<md::TRegisterColumn>{
                {.field = QStringLiteral("PRICE"),
                 .textId = 1003108,
                 .caption = QStringLiteral("Net price"),
                 .visible = purchasePrices},
                {.field = QStringLiteral("LOCATOR_FROM"),
                 .textId = 0,
                 .caption = QStringLiteral("From locator")},
                {.field = QStringLiteral("LOCATOR_TO"), .textId = 0, .caption = QStringLiteral("To locator")},
                {.field = QStringLiteral("ORDER_NUMBER"),
                 .textId = 0,
                 .caption = QStringLiteral("Order number")}},
        m_source.get());
    ShowColumnByRight(tv, QStringLiteral("PRICE"), purchasePrices);
    setItemView(tv);
    if (TZcxGridDBColumn *number = tv->ColumnByFieldName(QStringLiteral("ART_NUMBER")))
        number->ContentBold = true;
    // The grid row is translated into a dataset position first, and a negative one is left alone.
    // Verdict 1 or a missing part gives style 43, verdict 3 gives 64, and other rows keep their
    // colours. b_OkClick() refuses the same rows that get 43 here.
    tv->OnCustomDrawCell = [this](int row, int, bool selected, QColor &textColor, QColor &brushColor) {
        const int position = tv->RowPosition(row);
        if (position < 0)
            return;
        const int verdict = rowValue(position, "VERIFY").toInt();
        const int style = verdict == 1 || rowValue(position, "ART_ID").toInt() == 0 ? 43 : verdict == 3 ? 64 : 0;
        if (style > 0)
            ApplyGridRowStyle(textColor, brushColor, style, selected, tv->hasFocus());
    };
    tv->OptionsData.OnAfterPaste = [this](TZcxGridDBTableView *) { DbGrid1AfterPaste(); };

    b_received = inv::NewButton(this, "b_received", 0, "Másik telephelyről érkezett bizonylatok");
    B_new_rec = inv::NewButton(this, "B_new_rec", 1000032, "New itm");
    b_mod_rec = inv::NewButton(this, "b_mod_rec", 1000033, "Modify");
    b_del_rec = inv::NewButton(this, "b_del_rec", 1000034, "Delete");
    b_order = inv::NewButton(this, "b_order", 0, "Rendelés");
    b_store = inv::NewButton(this, "b_store", 1003140, "Store");
    b_print = inv::NewButton(this, "b_print", 1000070, "Print");
    b_help = inv::NewButton(this, "b_help", 0, "?");
    b_Ok = inv::NewButton(this, "b_Ok", 1000035, "Ok");
    b_close = inv::NewButton(this, "b_close", 1000036, "Cancel");

    const auto label = [](QWidget *parent, int id, const char *text) {
        return new QLabel(PartsText(id, text), parent);
    };
    auto *from = new QGridLayout(gb_from);
    from->addWidget(label(gb_from, 1003040, "Site"), 0, 0);
    from->addWidget(db_fromsite, 0, 1);
    from->addWidget(label(gb_from, 1003133, "Store"), 1, 0);
    from->addWidget(db_fromstore, 1, 1);
    l_fromcus = label(gb_from, 1003167, "customer");
    from->addWidget(l_fromcus, 2, 0);
    from->addWidget(ce_fromcus, 2, 1);
    l_from_worker = label(gb_from, 0, "Telepközi szállító");
    from->addWidget(l_from_worker, 3, 0);
    from->addWidget(dbc_from_worker, 3, 1);
    auto *to = new QGridLayout(gb_to);
    to->addWidget(label(gb_to, 1003040, "Site"), 0, 0);
    to->addWidget(db_tosite, 0, 1);
    l_tostore = label(gb_to, 1003133, "Store");
    to->addWidget(l_tostore, 1, 0);
    to->addWidget(db_tostore, 1, 1);
    l_tocus = label(gb_to, 1003167, "customer");
    to->addWidget(l_tocus, 2, 0);
    to->addWidget(ce_tocus, 2, 1);
    l_to_worker = label(gb_to, 0, "Telepközi szállító");
    to->addWidget(l_to_worker, 3, 0);
    to->addWidget(ce_to_worker, 3, 1);
    auto *voucher = new QGridLayout;
    voucher->addWidget(label(this, 1003148, "Voucher no."), 0, 0);
    voucher->addWidget(e_vnum, 0, 1);
    l_date = label(this, 1003142, "Date");
    voucher->addWidget(l_date, 0, 2);
    voucher->addWidget(DateEdit1, 0, 3);
    l_supplier_vnum = label(this, 1002368, "Szállítólevél szám");
    voucher->addWidget(l_supplier_vnum, 1, 0);
    voucher->addWidget(e_supplier_vnum, 1, 1);
    voucher->addWidget(label(this, 1003068, "Memo"), 1, 2);
    voucher->addWidget(e_memo, 1, 3);
    l_vsum = label(this, 1003165, "Voucher netto value");
    voucher->addWidget(l_vsum, 2, 0);
    voucher->addWidget(ne_vsum, 2, 1);
    voucher->setColumnStretch(1, 1);
    voucher->setColumnStretch(3, 1);
    auto *groups = new QHBoxLayout;
    groups->addWidget(gb_from);
    groups->addWidget(gb_to);
    auto *buttons =
        VoucherButtonRow({b_received, B_new_rec, b_mod_rec, b_del_rec, b_order, b_store, b_print, b_help},
                         {chk_print, b_Ok, b_close});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(voucher);
    layout->addWidget(DbGrid1, 1);
    layout->addLayout(buttons);

    l_vsum->setVisible(purchasePrices);
    ne_vsum->setVisible(purchasePrices);
    if (dm) {
        // A prefix code of 0 leaves the scanner settings as they are; otherwise prefix and suffix
        // are both given as character codes, 36 for instance meaning the dollar sign.
        const int prefixCode = dm->GetSysParamInt(QStringLiteral("barcode_prefix"));
        if (prefixCode != 0) {
            SetScanPrefix(QString(QChar(prefixCode)));
            SetScanPostfix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_suffix")))));
        }
        from_site = dm->OwnSiteData().id;
        const QList<QVariantMap> sites = md::RegisterQueryRows(
            QStringLiteral("select site_id, code site_code, nvl(site_name, name) site_name from site where deleted is "
                           "null order by site_name, site_id"));
        smFillCombo(db_fromsite, sites, "SITE_ID", "SITE_NAME", true);
        selectId(db_fromsite, from_site);
        smFillCombo(db_tosite, sites, "SITE_ID", "SITE_NAME", true);
        // The site's code is kept beside its id for the supplier number check in b_OkClick(). For
        // the blank entry sites.value(-1) returns an empty map, so it simply gets no code.
        for (int i = 0; i < db_tosite->count(); ++i)
            db_tosite->setItemData(i, sites.value(i - 1).value(QStringLiteral("SITE_CODE")), Qt::UserRole + 1);
    }

    ce_fromcus->installEventFilter(this);
    ce_to_worker->installEventFilter(this);
    connectItems(
        b_mod_rec, b_del_rec, [this] { b_mod_recClick(); }, [this] { b_del_recClick(); },
        [this] { Q_itemAfterScroll(); });
    // Leaving a chooser field with a typed text and nothing chosen opens its chooser.
    chooseOnLeave(
        ce_fromcus, [this] { return from_cus_id > 0; }, b_close, [this] { chooseFromCustomer(); });
    chooseOnLeave(
        ce_to_worker, [this] { return carrier_id > 0; }, b_close, [this] { chooseCarrier(); });
    setItemKeys([this] { B_new_recClick(); }, {ce_fromcus, ce_tocus, e_memo});
    connect(b_received, &QPushButton::clicked, this, [this] { b_receivedClick(); });
    connect(B_new_rec, &QPushButton::clicked, this, [this] { B_new_recClick(); });
    connect(b_order, &QPushButton::clicked, this, [this] { b_orderClick(); });
    connect(b_store, &QPushButton::clicked, this, [this] { b_storeClick(); });
    connect(b_Ok, &QPushButton::clicked, this, [this] { b_OkClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_printClick(); });
    connect(b_help, &QPushButton::clicked, this, [this] {
        TPartsServices::ShowStyleHelp(this, {43, 64},
                                      {PartsText(0, "Hibás tétel"), PartsText(0, "Figyelmeztetés")});
    });
    connect(ce_fromcus, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseFromCustomer(); });
    // textEdited comes only with typing, so a name set by the chooser does not clear the id that
    // belongs to it.
    connect(ce_fromcus, &QLineEdit::textEdited, this, [this] {
        if (!m_loading)
            ClearCustomerSelection(from_cus_id, ce_fromcus, m_fromcus_address, nullptr);
    });
    // Unlike the fields around it this one listens to textChanged, which also follows setText()
    // and clear(); clearing it by code therefore releases the destination store, unless m_loading
    // is set.
    connect(ce_tocus, &QLineEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        to_cus_id = 0;
        SoftDisable(db_tostore, false);
    });
    connect(ce_to_worker, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseCarrier(); });
    connect(ce_to_worker, &QLineEdit::textEdited, this, [this] {
        if (!m_loading)
            carrier_id = 0;
    });
    connect(db_tosite, &QComboBox::currentIndexChanged, this, [this] { db_tositeChanged(); });
    // Parts come either from a store or from a customer, so choosing a store drops the customer on
    // both sides: chooseFromCustomer() enters the same one as destination and locks db_tostore.
    // The blank entry, id 0, changes nothing.
    connect(db_fromstore, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loading || comboId(db_fromstore) <= 0)
            return;
        m_loading = true;
        ce_fromcus->clear();
        ce_tocus->clear();
        from_cus_id = to_cus_id = 0;
        SoftDisable(db_tostore, false);
        m_loading = false;
    });
    connect(db_tostore, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loading || comboId(db_tostore) <= 0)
            return;
        m_loading = true;
        ce_tocus->clear();
        to_cus_id = 0;
        m_loading = false;
        button_enable();
    });
    OnScan = [this](QObject *, const QString &code) { scanned(code); };
    resize(1000, 640);
    FinishCreate();
}

Tsite_move_frm::~Tsite_move_frm() = default;

// Gives 0 for the blank entry and for an empty box, whose current data is an invalid QVariant; a
// value above 0 thus means that something is chosen.
int Tsite_move_frm::comboId(const QComboBox *box) const
{
    return box->currentData().toInt();
}

// Meant for boxes filled by fillStores(), which puts the kind beside the id. The head pairs need
// both, for an id alone does not tell a store from a customer.
int Tsite_move_frm::storeTypeOf(const QComboBox *box)
{
    return box->currentData(Qt::UserRole + 1).toInt();
}

// An id that is not in the box selects the first entry, as findData() returns -1 and the larger of
// 0 and -1 is taken. After a failed selection comboId() is 0 wherever that entry is the blank one.
void Tsite_move_frm::selectId(QComboBox *box, const QVariant &id)
{
    box->setCurrentIndex(std::max(0, box->findData(id.toInt())));
}



// The own site's stores of kinds 1 and 4 of the session brand, their kind beside the id.
void Tsite_move_frm::fillStores(QComboBox *box, int siteId)
{
    const QList<QVariantMap> rows = SitePartsStores(siteId);
    smFillCombo(box, rows, "STOCK_ID", "N", true);
    for (int i = 1; i < box->count(); ++i)
        box->setItemData(i, rows.at(i - 1).value(QStringLiteral("STORETYPE_ID")), Qt::UserRole + 1);
}

// The workers of the inter-site carriers' group.
void Tsite_move_frm::fillCarriers(QComboBox *box)
{
    box->clear();
    box->addItem(QString(), 0);
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    TDataSource *carriers = base ? base->GetWorkersByCodeDS(190, QStringLiteral("y"), 0) : nullptr;
    TDataSet *rows = carriers ? carriers->DataSet() : nullptr;
    const TField *id = rows && rows->Active() ? rows->FindField(QStringLiteral("CUS_LINK_ID")) : nullptr;
    const TField *name = id ? rows->FindField(QStringLiteral("NAME")) : nullptr;
    for (int row = 0; name && row < rows->RecordCount(); ++row)
        box->addItem(rows->ValueAt(row, name).toString(), rows->ValueAt(row, id));
}

// False means that the window must not be opened: there is no data module, or lockHead() refused
// the draft. A request without a temporary head starts a new voucher of the given prefix;
// otherwise the stored head decides the kind of move.
bool Tsite_move_frm::Prepare(const TSiteMoveVoucherRequest &request)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    editable = HasRight(QStringLiteral("voucher_edit"), false) &&
               (HasRight(QStringLiteral("MOVETYPE_raktkoz"), false) ||
                HasRight(QStringLiteral("MOVETYPE_sitemove_out"), false) ||
                HasRight(QStringLiteral("MOVETYPE_sitemove_in"), false));
    voucher_id = request.voucherId;
    drop_on_cancel = request.dropOnCancel;
    // The guard clears m_loading on each way out, the early return after a refused lock included.
    // Until then the handlers of the boxes filled below stay idle.
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    if (request.tempHeadId <= 0) {
        prefix = request.prefix;
        e_vnum->setText(prefix);
        int inOut = 0, defaultInvoiceBook = 0, defaultStoreBook = 0, autoPrint = 0;
        // The prefix decides which kind of move this is, and set_from_to() must wait for it.
        // Nothing is stored yet: the head is written when the first item needs it.
        movetype = dm->GetPrefixMoveSettings(prefix, inOut, defaultInvoiceBook, defaultStoreBook, autoPrint,
                                             print_barcode_list);
        chk_print->setChecked(autoPrint != 0);
        set_from_to();
    } else {
        temp_head_id = request.tempHeadId;
        read_head();
        if (!lockHead(e_vnum->text()))
            return false;
    }
    // read_head() derives the flag from the stored original id; the request can add it but not
    // take it away.
    reversal = reversal || request.reversal;
    // The items are loaded before set_head_itemdata() below, which takes the places from the first
    // of them. As m_loading is set, Q_itemAfterScroll() does nothing yet; showEvent() calls
    // refresh() again to find the current item.
    qmem_reread(temp_head_id);
    fillStores(db_fromstore, from_site);
    if (movetype == SiteMoveIn) {
        // The parts taken in come from the carrier; no store of the own site gives them.
        SoftDisable(db_fromstore, true);
        if (db_fromstore->count() > 1)
            db_fromstore->setCurrentIndex(1);
    }
    if (movetype == SiteMoveOut) {
        // Another site is the destination: the own one is not offered.
        for (int i = db_tosite->count() - 1; i > 0; --i)
            if (db_tosite->itemData(i).toInt() == from_site)
                db_tosite->removeItem(i);
    }
    if (reversal) {
        setWindowTitle(windowTitle() + u' ' + PartsText(1011192, "Credit"));
        ce_fromcus->hide();
        l_fromcus->hide();
    }
    if (temp_head_id > 0)
        set_head_itemdata();
    button_enable();
    return true;
}

// Shows the fields that the kind of move uses: customers for a move between stores, the supplier's
// number and the sending carrier for an incoming one. The receiving carrier is hidden at first;
// db_tositeChanged() shows it when another site is chosen. head_ok() tests the visibility of the
// carriers and of the destination store, so what is shown also decides what counts there.
void Tsite_move_frm::set_from_to()
{
    const bool customers = movetype == StoreToStoreMove;
    for (QWidget *w : std::initializer_list<QWidget *>{ce_fromcus, l_fromcus, ce_tocus, l_tocus})
        w->setVisible(customers);
    const bool incoming = movetype == SiteMoveIn;
    for (QWidget *w : std::initializer_list<QWidget *>{e_supplier_vnum, l_supplier_vnum, dbc_from_worker, l_from_worker})
        w->setVisible(incoming);
    ce_to_worker->hide();
    l_to_worker->hide();
    if (incoming)
        fillCarriers(dbc_from_worker);
}

// Reads the stored head into the fields and sets movetype, to_site and reversal from it. Callers
// set m_loading first, because selecting the site would otherwise run db_tositeChanged() in the
// middle of it.
void Tsite_move_frm::read_head()
{
    // Should several prefix rows carry the same value, the one of the voucher's own site is sorted
    // first; the left join keeps the head even when there is none.
    const QVariantMap h = md::RegisterQueryRow(
        QStringLiteral("select t.cre_date, t.prefix prefix_id, t.prefix_year, t.prefix_serial, t.customer, "
                       "t.other_site, t.memo, t.supply_voucher, nvl(t.original_id, 0) original_id, p.movetype_id, "
                       "p.in_out, p.autoprint, nvl(p.print_barcode_list, '0') print_barcode_list, 0 site_voucher_id, "
                       "(select min(i.from_id) from move_temp_item i where i.temp_head_id = t.temp_head_id and "
                       "i.from_type = 2) from_worker, (select min(i.to_id) from move_temp_item i where "
                       "i.temp_head_id = t.temp_head_id and i.to_type = 2) to_worker from move_temp_head t left join "
                       "prefix p on p.prefix_value = t.prefix and p.deleted is null where t.temp_head_id = :headid "
                       "order by case when p.site_id = t.site_id then 0 else 1 end"),
        {{QStringLiteral("headid"), temp_head_id}});
    e_vnum->setText(TempHeadNumber(h, prefix));
    movetype = h.value(QStringLiteral("MOVETYPE_ID")).toInt();
    e_supplier_vnum->setText(h.value(QStringLiteral("SUPPLY_VOUCHER")).toString().toUpper());
    const QDate day = h.value(QStringLiteral("CRE_DATE")).toDate();
    if (day.isValid())
        DateEdit1->setDate(day);
    e_memo->setText(h.value(QStringLiteral("MEMO")).toString());
    to_site = h.value(QStringLiteral("OTHER_SITE")).toInt();
    reversal = h.value(QStringLiteral("ORIGINAL_ID")).toInt() != 0;
    chk_print->setChecked(!h.value(QStringLiteral("AUTOPRINT")).toString().isEmpty());
    print_barcode_list = h.value(QStringLiteral("PRINT_BARCODE_LIST")).toInt();
    set_from_to();
    if (to_site > 0)
        selectId(db_tosite, to_site);
}

// Restores the places from the first item, since the items carry them and the head does not. An
// item from 1/5 to 2/40 selects store 5 as source and makes worker 40 the carrier. Without items
// the fields stay as they are. The old state of m_loading is restored at the end, so this can be
// called with the flag set or not.
void Tsite_move_frm::set_head_itemdata()
{
    if (!m_items->Active() || m_items->RecordCount() == 0)
        return;
    const bool was = m_loading;
    m_loading = true;
    const int fromType = rowValue(0, "FROM_TYPE").toInt(), fromId = rowValue(0, "FROM_ID").toInt();
    const int toType = rowValue(0, "TO_TYPE").toInt(), toId = rowValue(0, "TO_ID").toInt();
    if (fromType == 6) {
        from_cus_id = fromId;
        DisplayCustomer(from_cus_id, 0, ce_fromcus, m_fromcus_address);
    } else if (fromType == 1 || fromType == 4) {
        selectId(db_fromstore, fromId);
    } else if (fromType == 2) {
        selectId(dbc_from_worker, fromId);
    }
    if (toType == 1 || toType == 4) {
        // A box with just the blank entry has not been filled yet; without its stores the id could
        // not be found and selectId() would fall back to the blank.
        if (db_tostore->count() <= 1)
            fillStores(db_tostore, from_site);
        selectId(db_tostore, toId);
    } else if (toType == 6) {
        to_cus_id = toId;
        DisplayCustomer(to_cus_id, 0, ce_tocus);
    } else if (toType == 2) {
        carrier_id = toId;
        ce_to_worker->setText(rowValue(0, "TO_NAME").toString());
        SoftDisable(ce_to_worker, true);
    }
    m_loading = was;
}

// Fills what is still open and then lets the choices take effect. With m_loading set the defaults
// are selected silently; db_tositeChanged() is then called once with the flag cleared, since it
// would return early otherwise. It refills stores and carriers, which is why the places of a draft
// are restored again after it.
void Tsite_move_frm::showEvent(QShowEvent *event)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool was = m_loading;
    m_loading = true;
    if (comboId(db_tosite) <= 0) {
        if (movetype == SiteMoveOut) {
            SoftDisable(db_tosite, false);
            for (int i = 1; i < db_tosite->count(); ++i)
                if (db_tosite->itemData(i).toInt() != 0 && db_tosite->itemData(i).toInt() != from_site) {
                    db_tosite->setCurrentIndex(i);
                    break;
                }
            if (comboId(db_tosite) <= 0)
                AppMessageDlg(
                    PartsText(1003613,
                              "Ehhez a bizonylattípushoz másik telephely kell, de nincs másik telephely!"),
                    mtWarning, mbOK);
        } else {
            selectId(db_tosite, from_site);
        }
    }
    if (movetype != SiteMoveOut)
        SoftDisable(db_tosite, true);
    // The default store is proposed only where a store can be the source and neither a store nor a
    // customer has been chosen.
    if (dm && comboId(db_fromstore) <= 0 && movetype != SiteMoveIn && from_cus_id <= 0)
        selectId(db_fromstore, dm->GetSysParamInt(QStringLiteral("def_store")));
    if (dm && temp_head_id <= 0)
        DateEdit1->setDate(dm->GetServerDateTime().date());
    m_loading = false;
    db_tositeChanged();
    m_loading = was;
    if (temp_head_id > 0)
        set_head_itemdata();
    refresh();
    TZForm::showEvent(event);
    // Called for its side effect: it fills the head_from and head_to members from the restored
    // fields. As it tests isVisible(), it gives useful results only for a window that is being
    // shown, not from Prepare().
    if (temp_head_id > 0)
        head_ok(false);
    if (!gb_to->isEnabled())
        tv->setFocus();
    else if (comboId(db_tosite) <= 0)
        db_tosite->setFocus();
    else if (db_fromstore->isEnabled())
        db_fromstore->setFocus();
}

// Another site is reached through a carrier and has no store to choose, while the own site needs a
// store, so the one field is swapped for the other. Without a chosen site the store list is
// emptied even during loading; all else waits until m_loading is clear.
void Tsite_move_frm::db_tositeChanged()
{
    const int site = comboId(db_tosite);
    if (site <= 0)
        db_tostore->clear();
    if (m_loading)
        return;
    button_enable();
    if (site <= 0)
        return;
    to_site = site;
    if (site != from_site) {
        db_tostore->clear();
        db_tostore->hide();
        l_tostore->hide();
        ce_to_worker->show();
        l_to_worker->show();
        // A throwaway box, filled just to count the carriers: one entry is the blank, so 1 or less
        // means that there is none. The chooser still opens after the warning.
        QComboBox carriers;
        fillCarriers(&carriers);
        if (carriers.count() <= 1) {
            AppMessageDlg(
                FormatB(PartsText(1013022,
                                  "FIGYELEM! \"Telepközi átadás\" esetén \"Telepközi szállító\" dolgozó "
                                  "csoportba sorolt dolgozó megadása kötelező!%bAzonban a rendszerben "
                                  "jelenleg NINCS \"Telepközi szállító\" dolgozó csoportba besorolt "
                                  "dolgozó definiálva!")) +
                    u'\n' +
                    FormatB(PartsText(1013023, "A besorolást \"Dolgozó karbantartás\" jogosultság birtokában "
                                               "elvégezhetik a \"Karbantartás - Dolgozók / Felhasználók\" "
                                               "menüpontban, %b a \"Dolgozó adatok\" - \"Dolgozó csoportok\" "
                                               "szekcióban (a megfelelő dolgozó rögzítését/kiválasztását "
                                               "követően)!%bAmennyiben önnek nincs jogosultsága a művelet "
                                               "elvégzéséhez, kérjük értesítse cége rendszergazdáját!")),
                mtWarning, mbOK);
            chooseCarrier();
        }
        fillCarriers(dbc_from_worker);
        // head_ok() puts a customer before a carrier, so a customer left over here would become
        // the destination instead of the carrier.
        ce_tocus->clear();
        to_cus_id = 0;
        if (movetype == SiteMoveOut && B_new_rec->isEnabled() && temp_head_id <= 0) {
            const int reserved =
                md::RegisterQueryRow(QStringLiteral("select count(*) n from buyer_order b join buyer_order_head h on "
                                                    "h.buyer_order_head_id = b.buyer_order_head_id where "
                                                    "b.reserved_quantity > 0 and h.supplier_seat_id = :site"),
                                     {{QStringLiteral("site"), site}})
                    .value(QStringLiteral("N"))
                    .toInt();
            if (reserved > 0)
                AppMessageDlg(PartsText(1003538, "A vevőnek számlázatlan nyitott rendelése van!"),
                              mtInformation, mbOK);
        }
    } else {
        ce_to_worker->hide();
        l_to_worker->hide();
        db_tostore->show();
        l_tostore->show();
        // The choice is remembered first because fillStores() clears the box. It is selected again
        // under m_loading, as the store's handler would otherwise drop the destination customer
        // that the last line still looks at.
        const int kept = comboId(db_tostore);
        fillStores(db_tostore, site);
        m_loading = true;
        if (kept > 0)
            selectId(db_tostore, kept);
        else if (Tdata_mod *dm = Tdata_mod::Instance())
            selectId(db_tostore, dm->GetSysParamInt(QStringLiteral("def_store")));
        m_loading = false;
        SoftDisable(db_tostore, to_cus_id > 0);
    }
}

// The rules stand in SiteMoveButtons() and depend on the kind of move, the right to edit, whether
// a head is stored and the current item, so this has to be called again when the head comes into
// being. Pasting is off for incoming vouchers.
void Tsite_move_frm::button_enable()
{
    const TSiteMoveButtons b = SiteMoveButtons(movetype, editable, temp_head_id > 0, current_item);
    b_received->setVisible(b.receivedVisible);
    b_received->setEnabled(b.receivedEnabled);
    B_new_rec->setEnabled(b.newEnabled);
    b_Ok->setEnabled(b.okEnabled);
    b_order->setVisible(b.orderVisible);
    b_order->setEnabled(b.orderEnabled);
    b_print->setVisible(b.printVisible);
    b_store->setVisible(b.storeVisible);
    b_store->setEnabled(b.storeEnabled);
    tv->OptionsData.Pasting = editable && movetype != SiteMoveIn;
}

// Checks the head and, when it is complete, leaves its places in head_from and head_to for the
// item editors and loaders. On false the focus goes to a field that needs input. With skipSource
// the source may be missing, as for b_receivedClick(), where the received voucher supplies the
// items; without one the source pair is then 0/0.
bool Tsite_move_frm::head_ok(bool skipSource)
{
    const auto focusFirst = [](std::initializer_list<QWidget *> fields) {
        for (QWidget *w : fields)
            if (w->isVisible() && w->isEnabled()) {
                w->setFocus();
                return;
            }
    };
    const bool sourceStore = comboId(db_fromstore) > 0;
    const bool sourceCarrier = dbc_from_worker->isVisible() && comboId(dbc_from_worker) > 0;
    if (!skipSource && !sourceStore && !sourceCarrier && from_cus_id <= 0) {
        focusFirst({db_fromstore, dbc_from_worker, ce_fromcus});
        return false;
    }
    if (movetype == StoreToStoreMove && gb_to->isEnabled() && comboId(db_tostore) <= 0 && to_cus_id <= 0) {
        db_tostore->setFocus();
        return false;
    }
    if (!SiteMoveDestinationSiteOk(movetype, from_site, comboId(db_tosite))) {
        db_tosite->setFocus();
        return false;
    }
    to_site = comboId(db_tosite);
    // A customer goes before a store and a store before a carrier. With customer 12 the pair is
    // 6/12 even if a store is selected; with store 5 of kind 4 it is 4/5, and with carrier 40 it
    // is 2/40.
    if (to_cus_id > 0) {
        head_to_type = 6;
        head_to_id = to_cus_id;
    } else if (db_tostore->isVisible() && comboId(db_tostore) > 0) {
        head_to_type = storeTypeOf(db_tostore);
        head_to_id = comboId(db_tostore);
    } else if (ce_to_worker->isVisible()) {
        head_to_type = 2;
        head_to_id = carrier_id;
    } else {
        head_to_id = 0;
    }
    if (head_to_id <= 0) {
        (db_tostore->isVisible() ? static_cast<QWidget *>(db_tostore) : ce_to_worker)->setFocus();
        return false;
    }
    if (from_cus_id > 0) {
        head_from_type = 6;
        head_from_id = from_cus_id;
    } else if (sourceStore) {
        head_from_type = storeTypeOf(db_fromstore);
        head_from_id = comboId(db_fromstore);
    } else if (sourceCarrier) {
        head_from_type = 2;
        head_from_id = comboId(dbc_from_worker);
    } else {
        head_from_type = head_from_id = 0;
    }
    return true;
}

// Stores the head fields under headId: 0 asks for a new head, whose id comes back in the
// parameter. False means a date not after the store closing, a voucher number that cannot be
// split, or a failed write.
bool Tsite_move_frm::write_head(int &headId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate day = DateEdit1->date();
    if (!VoucherDateAfterStoreClosing(DateEdit1))
        return false;
    if (DateEdit1->isEnabled() && day.year() != dm->GetServerDateTime().date().year() &&
        dm->ConfirmDateInCurrentYear(day))
        DateEdit1->setFocus();
    TMoveTempHead h;
    if (!SplitTempHeadNumber(e_vnum->text(), day, h))
        return false;
    h.memo = e_memo->text();
    h.supplyVoucher = e_supplier_vnum->text();
    h.creDate = QDateTime(day, QTime());
    h.otherSite = comboId(db_tosite);
    h.siteId = from_site;
    return dm->WriteMoveTempHeadBasic(headId, dm->LoggedUserData().id, h);
}


// May be called before each addition: a stored head is kept, and a new one is written only when it
// is first needed, so that merely opening the window stores nothing. temp_head_id is set only
// after the write has succeeded.
bool Tsite_move_frm::ensureHead()
{
    if (temp_head_id > 0)
        return true;
    int id = 0;
    if (!write_head(id) || id <= 0)
        return false;
    temp_head_id = id;
    lockHead(e_vnum->text());
    return true;
}

// Loading moves the focus in the grid, so m_loading is set to protect current_item. Row 0 is
// focused as a fallback, and refresh() then goes to the row of current_item if it is still there.
// Callers set current_item beforehand to steer the focus.
void Tsite_move_frm::qmem_reread(int headId)
{
    const bool was = m_loading;
    m_loading = true;
    readItems(smItemsSql(false), headId);
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
    m_loading = was;
    refresh();
}

// Sums quantity times price over the loaded records, not over the rows of the grid: 2 at 100 and 3
// at 50 give 350. It is 0 while the query is closed.
double Tsite_move_frm::v_sum() const
{
    double sum = 0;
    for (int position = 0; m_items->Active() && position < m_items->RecordCount(); ++position)
        sum += rowValue(position, "QUANTITY").toDouble() * rowValue(position, "PRICE").toDouble();
    return sum;
}

// The focus is set by the item's id because row numbers can change with each load. The last call
// makes current_item and the row buttons agree with the focused row even if the focus did not
// move.
void Tsite_move_frm::refresh()
{
    ne_vsum->SetValue(v_sum());
    if (current_item > 0) {
        for (int row = 0; row < tv->RowCount(); ++row)
            if (rowValue(tv->RowPosition(row), "TEMP_ID").toInt() == current_item) {
                tv->SetFocusedRowIndex(row);
                break;
            }
    }
    // Once the voucher has items its source and destination stay as they are.
    const bool hasItems = m_items->Active() && m_items->RecordCount() > 0;
    gb_from->setEnabled(!hasItems);
    gb_to->setEnabled(!hasItems);
    Q_itemAfterScroll();
}

// Makes the focused row the current item, the one that b_mod_recClick() and b_del_recClick() work
// on. An id of 0, for want of a row, switches Ok off, so a voucher without items cannot be
// written.
void Tsite_move_frm::Q_itemAfterScroll()
{
    if (m_loading)
        return;
    current_item = current("TEMP_ID").toInt();
    Tdata_mod *dm = Tdata_mod::Instance();
    const TSiteMoveRowButtons rows =
        SiteMoveRowButtons(editable, current_item, dm && dm->GetSysParamFlag(QStringLiteral("auto_changepart")),
                           !current("IS_ARTGROUP_CHANGEPART").toString().isEmpty(), b_received->isVisible());
    b_mod_rec->setEnabled(rows.modify);
    b_del_rec->setEnabled(rows.remove);
    b_Ok->setEnabled(editable && current_item > 0);
}

// Checks the head, stores it if need be and opens one editor after another for as long as the user
// saves with the wish to go on (item.next). Each round starts from an empty request, so nothing is
// carried over but the head's data.
void Tsite_move_frm::B_new_recClick(bool fromScan)
{
    if (!B_new_rec->isEnabled())
        return;
    if (!head_ok(false)) {
        AppMessageDlg(PartsText(1004410, "Hiányos fejadatok!"), mtWarning, mbOK);
        return;
    }
    if (!ensureHead())
        return;
    for (bool first = true;; first = false) {
        // A scanned number is offered once, in the first editor of a scan; without clearing it the
        // next new item would start with the same part.
        if (!fromScan || !first)
            last_scanned.clear();
        TSiteMoveItem item;
        item.owner = this;
        item.tempHeadId = temp_head_id;
        item.moveType = movetype;
        item.fromReceivedVoucher = b_received->isVisible();
        item.reversal = reversal;
        item.partText = last_scanned;
        item.fromSite = from_site;
        item.toSite = to_site;
        item.fromType = head_from_type;
        item.fromId = head_from_id;
        item.toType = head_to_type;
        item.toId = head_to_id;
        const bool saved = movetype == SiteMoveIn ? EditSiteMoveInItem(item) : EditSiteMoveOutItem(item);
        if (!saved)
            break;
        current_item = item.tempId;
        qmem_reread(temp_head_id);
        if (!item.next)
            break;
    }
    tv->setFocus();
}

// Copies the current row into a request and opens the editor that fits the kind of move;
// b_OkClick() and scanned() also come here after focusing a row. The places are those of the item,
// not of the head.
void Tsite_move_frm::b_mod_recClick()
{
    if (!b_mod_rec->isEnabled() || current_item <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    TSiteMoveItem item;
    item.owner = this;
    item.tempHeadId = temp_head_id;
    item.moveType = movetype;
    item.tempId = current_item;
    ReadStoreItem(item, [this](const char *field) { return current(field); });
    item.fromType = current("FROM_TYPE").toInt();
    item.fromId = current("FROM_ID").toInt();
    item.toType = current("TO_TYPE").toInt();
    item.toId = current("TO_ID").toInt();
    // A reversal's item is stored swapped: the editor shows it the way it was entered.
    if (reversal) {
        // An item stored as 2/40 to 1/5 is shown as 1/5 to 2/40; fillItem() swaps the places again
        // on saving.
        std::swap(item.fromType, item.toType);
        std::swap(item.fromId, item.toId);
    }
    item.fromSite = from_site;
    item.toSite = to_site;
    item.buyerOrderId = current("BUYER_ORDER_ID").toInt();
    item.supplierOrderId = current("SUPPLIER_ORDER_ID").toInt();
    item.originalId = current("ORIGINAL_ID").toInt();
    item.locatorFrom = current("LOCATOR_FROM").toString();
    item.locatorTo = current("LOCATOR_TO").toString();
    item.reversedQuantity = current("OQ").toDouble();
    item.reversal = reversal;
    item.fromReceivedVoucher = b_received->isVisible() || current("SITE_SRM_ID").toInt() > 0;
    bool saved = false;
    if (movetype == SiteMoveIn) {
        item.freeStock = dm->GetPartFreeStock(item.partId);
        saved = EditSiteMoveInItem(item);
    } else {
        item.freeStock = current("FREE_STORE").toDouble();
        item.serviceMinimum = current("SERVICE_MIN_STORE").toDouble();
        saved = EditSiteMoveOutItem(item);
    }
    if (!saved)
        return;
    current_item = item.tempId;
    qmem_reread(temp_head_id);
    tv->setFocus();
}

void Tsite_move_frm::b_del_recClick()
{
    if (!removeItem(b_del_rec, current_item))
        return;
    qmem_reread(temp_head_id);
    tv->setFocus();
}

// Turns the draft into the final voucher in stages: the head is saved, the supplier's number, the
// items and the date are checked here, the server checks the draft, and only then is it written
// and printed. A stage that fails returns with the window open, so the user can correct the
// voucher and press Ok again.
void Tsite_move_frm::b_OkClick()
{
    if (!b_Ok->isEnabled() || !head_ok(false))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // Both buttons are locked so that a second click cannot start the writing again while messages
    // or the server keep this one busy.
    B_new_rec->setEnabled(false);
    b_Ok->setEnabled(false);
    // Unless the window closes, both come back as the voucher allows.
    const auto again = qScopeGuard([this] {
        if (closingWritten())
            return;
        b_Ok->setEnabled(editable && current_item > 0);
        B_new_rec->setEnabled(editable && !b_received->isVisible());
    });
    int head = temp_head_id;
    if (!write_head(head))
        return;
    if (e_supplier_vnum->isVisible() && e_supplier_vnum->text().trimmed().isEmpty() &&
        movetype != StoreToStoreMove) {
        AppMessageDlg(PartsText(1011225, "A szállítói bizonylatszám megadása kötelező!"), mtWarning, mbOK);
        e_supplier_vnum->setFocus();
        return;
    }
    // The same number may be used by different partners, so the search is limited to the
    // destination customer or, where that field is not shown, to the site's code.
    if (!e_supplier_vnum->text().trimmed().isEmpty()) {
        QVariantMap found;
        if (ce_tocus->isVisible())
            found = md::RegisterQueryRow(QStringLiteral("select voucher_id from voucher where supply_voucher_number = "
                                                        ":vnum and nvl(cus_id, 0) = :pcus_id"),
                                         {{QStringLiteral("vnum"), e_supplier_vnum->text().trimmed()},
                                          {QStringLiteral("pcus_id"), to_cus_id}});
        else if (db_tosite->isVisible())
            found = md::RegisterQueryRow(QStringLiteral("select voucher_id from voucher where supply_voucher_number = "
                                                        ":vnum and other_site_code = :psite_code"),
                                         {{QStringLiteral("vnum"), e_supplier_vnum->text().trimmed()},
                                          {QStringLiteral("psite_code"), db_tosite->currentData(Qt::UserRole + 1)}});
        // Nothing found reads as 0. The voucher's own id is excepted, so writing a voucher that
        // already carries the number is no duplicate.
        const int id = found.value(QStringLiteral("VOUCHER_ID")).toInt();
        if (id >= 1 && id != voucher_id) {
            AppMessageDlg(FormatB(PartsText(1003561, "Ez a %s már létezik!"),
                                  {PartsText(1002368, "Szállítólevél szám")}),
                          mtWarning, mbOK);
            if (e_supplier_vnum->isEnabled())
                e_supplier_vnum->setFocus();
            return;
        }
    }
    const bool needLocator = dm->GetSysParamFlag(QStringLiteral("need_locator"));
    for (int row = 0; row < tv->RowCount(); ++row) {
        const int position = tv->RowPosition(row);
        const bool invalid = rowValue(position, "VERIFY").toInt() == 1 || rowValue(position, "ART_ID").toInt() == 0;
        // A locator is needed where the part is not yet in the destination: an SQ of 0 without a
        // locator stops the voucher, while 3 pieces there or a locator A-12 let it pass.
        const bool locatorMissing = needLocator && (movetype == StoreToStoreMove || movetype == SiteMoveIn) &&
                                    rowValue(position, "SQ").toDouble() == 0 &&
                                    rowValue(position, "LOCATOR_TO").toString().trimmed().isEmpty();
        if (!invalid && !locatorMissing)
            continue;
        AppMessageDlg(invalid ? PartsText(1003468, "Hibás tétel!")
                              : PartsText(1011555, "A lokátor megadása kötelező!"),
                      mtWarning, mbOK);
        // The first bad row is opened for correction and the run ends. current_item and the row
        // buttons have to be set before, because b_mod_recClick() reads the one and returns if its
        // button is disabled.
        tv->SetFocusedRowIndex(row);
        current_item = rowValue(position, "TEMP_ID").toInt();
        Q_itemAfterScroll();
        b_mod_recClick();
        return;
    }
    if (DateEdit1->date() > dm->GetServerDateTime().date()) {
        AppMessageDlg(FormatB(PartsText(1011441, "A teljesítés dátuma legfeljebb %s nappal lehet később!"),
                              {QStringLiteral("0")}),
                      mtWarning, mbOK);
        DateEdit1->setFocus();
        return;
    }
    // 0 lets the voucher through. A positive result is taken as the id of the rejected item and
    // focused by refresh(); a negative one just ends the run.
    const int rejected = dm->VerifyMoveTempOnServer(temp_head_id, true, false, QDateTime());
    if (rejected != 0) {
        if (rejected > 0)
            current_item = rejected;
        refresh();
        tv->setFocus();
        return;
    }
    QVariantMap result;
    if (!writeDraft(voucher_id, result))
        return;
    // From here on there is a final voucher: the prints and lists below take voucher_id, and
    // written must be set before the window closes, as closeproc() passes it on.
    written = true;
    if (chk_print->isChecked())
        TPartsServices::PrintMoveVoucher(this, voucher_id, true, QStringLiteral("item_no"));
    if (print_barcode_list > 0)
        PrintArticleBarcodeLabels(this, nullptr, nullptr, nullptr, voucher_id, print_barcode_list == 1);
    if (movetype == SiteMoveIn && dm->GetSysParamFlag(QStringLiteral("reservlist_after_supply")))
        PrintReservationsAfterReceipt(this, voucher_id);
    if (result.value(QStringLiteral("EXCISE_VOUCHER")).toInt() > 0 &&
        dm->GetSysParamFlag(QStringLiteral("kompakt_zoll_auto_export")))
        TPartsServices::RunKompaktZollExport(this, false);
    closeWritten();
}

void Tsite_move_frm::b_printClick()
{
    // Nothing is on the server to print before the first item writes the head.
    if (temp_head_id <= 0 || !m_items->Active() || m_items->RecordCount() == 0)
        return;
    PrintMoveVoucher(this, temp_head_id, false, QStringLiteral("item_no"), TMoveVoucherKind::Temporary);
}

// Builds the draft from a voucher received from another site. The source is not demanded yet, but
// the destination is, because the server procedure is given head_to_id as the receiving store.
void Tsite_move_frm::b_receivedClick()
{
    if (!b_received->isEnabled())
        return;
    if (!head_ok(true)) {
        AppMessageDlg(PartsText(1004410, "Hiányos fejadatok!"), mtWarning, mbOK);
        return;
    }
    const int chosen = ChooseReceivedVoucher(this, SiteMoveOut, 0, e_supplier_vnum->text().trimmed(),
                                             comboId(dbc_from_worker));
    if (chosen <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap out =
        md::RunRegisterProc(QStringLiteral("read_sitemove_voucher"),
                            {{QStringLiteral("pid"), chosen},
                             {QStringLiteral("puser"), dm->LoggedUserData().id},
                             {QStringLiteral("pstock_id"), head_to_id},
                             {QStringLiteral("pprefix"), e_vnum->text().trimmed()},
                             {QStringLiteral("pdate"), QDateTime(DateEdit1->date(), QTime())}},
                            {QStringLiteral("RESULT")});
    // The procedure answers with the id of the temporary head; 0 means that none came about, and
    // the window stays as it was.
    const int head = out.value(QStringLiteral("RESULT")).toInt();
    if (head == 0)
        return;
    // The steps follow Prepare() for a stored draft: head, lock, items, then the places taken from
    // the first item, and finally the buttons, which depend on the head now being there.
    temp_head_id = head;
    m_loading = true;
    read_head();
    m_loading = false;
    lockHead(e_vnum->text());
    qmem_reread(temp_head_id);
    set_head_itemdata();
    button_enable();
    tv->setFocus();
}

// Adds items from buyer orders of the destination site, to_site, which head_ok() has just set. The
// head is stored only when the loader asks for its id, so backing out of the chooser leaves no
// draft behind.
void Tsite_move_frm::b_orderClick()
{
    if (!b_order->isEnabled())
        return;
    if (!head_ok(false)) {
        AppMessageDlg(PartsText(1004410, "Hiányos fejadatok!"), mtWarning, mbOK);
        return;
    }
    TBuyerOrderItemsChoice choice;
    choice.owner = this;
    choice.orderTypeId = 2;
    choice.orderTypes = QStringLiteral("2,4");
    choice.statusBits = 24;
    choice.siteId = to_site;
    if (!TPartsServices::ChooseBuyerOrderItems(choice) || choice.chosen.isEmpty())
        return;
    QStringList ids;
    for (const int id : choice.chosen)
        ids << QString::number(id);
    const bool loaded = LoadItemsInChunks(
        QStringLiteral("READ_SITE_ORDER_ITEMS"), ids, [this] { return ensureHead() ? temp_head_id : 0; },
        {{QStringLiteral("pstock"), comboId(db_fromstore)},
         {QStringLiteral("pto_cus_link"), carrier_id > 0 ? QVariant(carrier_id) : QVariant()}});
    if (loaded && temp_head_id > 0) {
        m_loading = true;
        read_head();
        m_loading = false;
        qmem_reread(temp_head_id);
    }
    tv->setFocus();
}

// Adds items picked from the stock of the source. The choice is narrowed to the store or customer
// given as source, and the destination pair from head_ok() goes to the server with the chosen ids.
void Tsite_move_frm::b_storeClick()
{
    if (!b_store->isEnabled())
        return;
    if (!head_ok(false)) {
        AppMessageDlg(PartsText(1004410, "Hiányos fejadatok!"), mtWarning, mbOK);
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    TStoreListChoice choice;
    choice.owner = this;
    choice.siteId = from_site;
    choice.changePart = dm->GetSysParamFlag(QStringLiteral("auto_changepart"));
    choice.columnPreset = QStringLiteral("4\n6\n7");
    // The source limits the list: a store gives kind 1, a customer kind 4, and with neither the
    // bits 1 and 4 add up to 5, so both are offered.
    choice.sourceStoreId = comboId(db_fromstore);
    choice.sourceCustomerId = from_cus_id;
    // Holder kinds as bits: 1 stores, 2 workers, 4 customers.
    choice.storeKinds = QString::number(comboId(db_fromstore) > 0 ? 1 : from_cus_id <= 0 ? 5 : 4);
    choice.fullStock = movetype == StoreToStoreMove;
    if (!TPartsServices::OpenStoreListChooser(choice) || choice.chosen.isEmpty())
        return;
    QStringList ids;
    for (const int id : choice.chosen)
        ids << QString::number(id);
    const bool loaded = LoadItemsInChunks(
        QStringLiteral("READ_STORE_SITEMOVE_ITEMS"), ids, [this] { return ensureHead() ? temp_head_id : 0; },
        {{QStringLiteral("pTO_TYPE"), head_to_type > 0 ? QVariant(head_to_type) : QVariant()},
         {QStringLiteral("pto_id"), head_to_id > 0 ? QVariant(head_to_id) : QVariant()},
         {QStringLiteral("only_1"), choice.fullStock ? QStringLiteral("n") : QStringLiteral("y")}});
    if (loaded && temp_head_id > 0)
        qmem_reread(temp_head_id);
    tv->setFocus();
}

// Pasted rows are in the loaded dataset only, until the server has turned them into items. They
// are therefore collected column by column, sent in one call, and replaced by the reload at the
// end, which also runs after an error reported here.
void Tsite_move_frm::DbGrid1AfterPaste()
{
    const QStringList numbers = PastedColumn(m_items.get(), "ART_NUMBER", false);
    if (numbers.isEmpty())
        return;
    const QStringList quantities = PastedColumn(m_items.get(), "QUANTITY", true);
    const QStringList locators = PastedColumn(m_items.get(), "LOCATOR_TO", false);
    if (!head_ok(false)) {
        AppMessageDlg(PartsText(1004410, "Hiányos fejadatok!"), mtWarning, mbOK);
        qmem_reread(temp_head_id);
        return;
    }
    if (!ensureHead())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const int decimals = dm->DefaultCurrencyData().currency_decimal;
    const QVariant none;
    // The arguments go by position, so each placeholder has to stay. The destination takes one of
    // two places: the carrier for an outgoing voucher, otherwise head_to_id; the other is left
    // null.
    const QVariantList args{temp_head_id,
                            0,
                            qiro::parts::TextArray(numbers),
                            qiro::parts::TextArray(quantities),
                            1,
                            comboId(db_fromstore),
                            decimals,
                            1,
                            decimals,
                            none,
                            none,
                            QString(),
                            movetype == SiteMoveOut && carrier_id > 0 ? QVariant(carrier_id) : none,
                            none,
                            QStringLiteral("T"),
                            QString(),
                            none,
                            none,
                            none,
                            movetype != SiteMoveOut && head_to_id > 0 ? QVariant(head_to_id) : none,
                            qiro::parts::TextArray(locators)};
    try {
        TellUnknownPartNumbers(md::RegisterSession()->Call(QStringLiteral("stock.write_article_temp_items"), args),
                               false);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    qmem_reread(temp_head_id);
}

// Makes the customer source and destination at once and takes the stores out of play: both boxes
// go to blank and db_tostore is locked. Choosing a source store later undoes this. m_loading keeps
// the handlers from reacting to fields that the code sets itself.
void Tsite_move_frm::chooseFromCustomer()
{
    if (!ChooseCustomer(from_cus_id, ce_fromcus, m_fromcus_address, nullptr) || from_cus_id <= 0)
        return;
    m_loading = true;
    db_fromstore->setCurrentIndex(0);
    DisplayCustomer(from_cus_id, 0, ce_tocus);
    to_cus_id = from_cus_id;
    db_tostore->setCurrentIndex(0);
    SoftDisable(db_tostore, true);
    m_loading = false;
}

// The text typed so far is handed to the chooser. Backing out leaves carrier_id and the field
// alone; with a choice both change together, so name and id do not drift apart.
void Tsite_move_frm::chooseCarrier()
{
    QString name;
    const int id = ChooseWorker(190, ce_to_worker->text().trimmed(), false, false, &name, nullptr, nullptr, false,
                                false, 0, QString());
    if (id <= 0)
        return;
    carrier_id = id;
    m_loading = true;
    ce_to_worker->setText(name);
    m_loading = false;
}

// A part already on the voucher is opened for editing instead of being entered twice; case does
// not matter, so ab12 finds AB12. Without a match, or when the code yields no part number, a new
// item starts with the scanned code as its text.
void Tsite_move_frm::scanned(const QString &code)
{
    last_scanned = code;
    if (m_items->Active() && m_items->RecordCount() > 0) {
        const QString number = TPartsServices::BarcodeToPartNumber(code, false);
        if (!number.isEmpty()) {
            for (int row = 0; row < tv->RowCount(); ++row)
                if (rowValue(tv->RowPosition(row), "ART_NUMBER").toString().compare(number, Qt::CaseInsensitive) ==
                    0) {
                    tv->SetFocusedRowIndex(row);
                    Q_itemAfterScroll();
                    b_mod_recClick();
                    return;
                }
        }
    }
    B_new_recClick(true);
}

// Leaves the decision to askAboutDraft(), which is told whether the voucher may be edited and
// whether it has been written; the callback saves the head under its present id.
bool Tsite_move_frm::closeproc()
{
    // Kept for later, with the head as it stands now.
    return askAboutDraft(
        editable, written,
        [this] {
            int head = temp_head_id;
            write_head(head);
        },
        drop_on_cancel);
}

// When Prepare() refuses, the request comes back unchanged and no window is shown. Otherwise
// voucherId returns the id of the written voucher, or 0 when nothing was written. The lock on a
// written voucher is released here, after the window has done its prints.
bool OpenSiteMoveVoucherWindow(TSiteMoveVoucherRequest &request)
{
    Tsite_move_frm form(request.owner ? request.owner : QApplication::activeWindow());
    if (!form.Prepare(request))
        return false;
    form.exec();
    if (form.Written()) {
        request.voucherId = form.VoucherId();
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->UnlockRecord(QStringLiteral("VOUCHER"), form.VoucherId());
    } else {
        request.voucherId = 0;
    }
    return form.Written();
}
