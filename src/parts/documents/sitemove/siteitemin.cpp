/*
 * Lets the user give one incoming part its own store, locator, serial number, quantity and price,
 * and stores it as an item of the temporary voucher. Choosing a part or a store runs
 * dbc_stockChanged(), which proposes the part's locator there; a new part also leads to the choice
 * of an open supplier order. On Ok, write() checks the store, calls verify() and saves. The ids
 * found on the way are kept in m_args, the caller's request, so EditSiteMoveInItem() hands them
 * back without copying.
 */
#include "parts/documents/sitemove/siteitemin.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partstext.h"
#include "parts/core/sitemoverules.h"
#include "parts/documents/sitemove/siteitem.h"
#include "parts/documents/sitemove/sitemoveparts.h"
#include "parts/receipt/supordsearch.h"
#include "parts/store/vouchers/mixitemparts.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/partselection.h"
#include "shell/shareddatamod.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace md = qiro::masterdata;
namespace inv = qiro::invoicing;
using namespace qiro::parts;

// The fields are filled before dbc_stock is connected and before finishSetUp(), so that nothing
// reacts to the values of the request.
Tsitemove_in_item_frm::Tsitemove_in_item_frm(TSiteMoveItem &args, QWidget *owner)
    : TSiteItemForm(args, QStringLiteral("sitemove_in_item_frm"), owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();

    dbc_stock = new QComboBox(this);
    dbc_stock->setObjectName(QStringLiteral("dbc_stock"));
    dbc_stock->addItem(QString(), 0);
    if (dm)
        // The parts stores of the own site and make take the parts in.
        for (const QVariantMap &r : SitePartsStores(dm->OwnSiteData().id)) {
            dbc_stock->addItem(r.value(QStringLiteral("N")).toString(), r.value(QStringLiteral("STOCK_ID")));
            // The store's kind travels beside its id; verify() and write() need both, and the
            // blank entry yields kind 0.
            dbc_stock->setItemData(dbc_stock->count() - 1, r.value(QStringLiteral("STORETYPE_ID")), Qt::UserRole + 1);
        }
    e_ser = new QLineEdit(this);
    e_ser->setObjectName(QStringLiteral("e_ser"));
    ne_price = MixNumEdit(this, "ne_price", 2);
    auto *form = new QFormLayout;
    form->addRow(PartsText(1003133, "Store"), dbc_stock);
    form->addRow(PartsText(1003001, "Item num."), ne_item_no);
    form->addRow(PartsText(1003002, "Article"), newPartRow());
    form->addRow(PartsText(1003005, "Quantity"), newQuantityRow());
    form->addRow(PartsText(1004384, "Locator"), e_loc);
    form->addRow(PartsText(0, "Sorozatszám"), e_ser);
    form->addRow(PartsText(0, "Nettó egységár"), ne_price);
    form->addRow(PartsText(1003003, "Memo"), Edit1);
    auto *body = new QVBoxLayout;
    body->addLayout(form);
    body->addLayout(newGroupsRow());
    inv::LayOutFormAndButtons(this, body, bOk, bCancel);

    // Hiding the price does not clear it: write() saves the value of ne_price all the same, so for
    // a user without the right the item keeps the price it came with.
    const bool priceShown = HasRight(QStringLiteral("can_view_beszerzar"), false);
    ne_price->setVisible(priceShown);
    if (QWidget *label = form->labelForField(ne_price))
        label->setVisible(priceShown);
    ne_price->SetValue(args.price);
    ne_freesum->SetValue(args.freeStock);
    e_ser->setText(args.serialNumber);
    e_loc->setText(args.locatorTo);
    // findData() gives -1 for a store that is not in the list, which becomes 0, the blank entry.
    dbc_stock->setCurrentIndex(std::max(0, dbc_stock->findData(args.toId)));
    if (args.supplierOrderId > 0) {
        // What is still open on the order is shown, not what was ordered: 10 ordered and 4
        // completed give 6.
        const QVariantMap o = md::RegisterQueryRow(
            QStringLiteral("select prefix_str(h.order_prefix, h.order_year, h.order_serial) || ' - ' || "
                           "nvl(h.rapid_ord_num, '') n, nvl(s.ordered_quantity, 0) - nvl(s.complete_quantity, 0) q "
                           "from supplier_order s join supplier_order_head h on h.supplier_order_head_id = "
                           "s.supplier_order_head_id where s.supplier_order_id = :id"),
            {{QStringLiteral("id"), args.supplierOrderId}});
        e_ordernumber->setText(o.value(QStringLiteral("N")).toString());
        ce_ordered_q->SetValue(o.value(QStringLiteral("Q")).toDouble());
    }
    showOrderAndReversal();
    SoftDisable(ce_part, args.supplierOrderId > 0 || args.fromReceivedVoucher || args.originalId > 0);
    for (QWidget *w : std::initializer_list<QWidget *>{ne_q, ne_price, e_ser})
        SoftDisable(w, args.fromReceivedVoucher);
    connect(dbc_stock, &QComboBox::currentIndexChanged, this, [this] { dbc_stockChanged(); });
    finishSetUp();
    // Called by hand after finishSetUp(), because dbc_stockChanged() returns at once while
    // m_loading is set. It locks or frees the locator for the store preselected above.
    if (args.partId > 0)
        dbc_stockChanged();
}

Tsitemove_in_item_frm::~Tsitemove_in_item_frm() = default;

void Tsitemove_in_item_frm::showEvent(QShowEvent *event)
{
    TSiteItemForm::showEvent(event);
    if (m_args.partId > 0)
        (ne_q->isEnabled() ? static_cast<QWidget *>(ne_q) : dbc_stock)->setFocus();
    else
        ce_part->setFocus();
}

// The part's place in the chosen store: its locator, fixed while the part is on stock
// there; the free stock shown is no more than what the store holds.
void Tsitemove_in_item_frm::dbc_stockChanged()
{
    if (m_loading || m_args.partId <= 0 || dbc_stock->currentData().toInt() <= 0)
        return;
    const QList<QVariantMap> rows = md::RegisterQueryRows(
        QStringLiteral("select s.location, s.quantyty from store s where s.art_id = :artid and s.stock_id = :stid"),
        {{QStringLiteral("artid"), m_args.partId}, {QStringLiteral("stid"), dbc_stock->currentData().toInt()}});
    if (rows.isEmpty()) {
        SoftDisable(e_loc, false);
        return;
    }
    const QVariantMap &last = rows.last();
    const QString location = last.value(QStringLiteral("LOCATION")).toString();
    const double quantity = last.value(QStringLiteral("QUANTYTY")).toDouble();
    if (!location.isEmpty())
        e_loc->setText(location);
    // A locator is locked only while there is something lying on it: with 5 pieces at A-12 the
    // field is fixed, with 0 pieces A-12 is merely proposed. An empty locator stays open even with
    // stock.
    SoftDisable(e_loc, quantity != 0 && !e_loc->text().isEmpty());
    // The figure is only lowered: 12 shown and 7 held in the store become 7, while 5 shown stays
    // 5.
    if (ne_freesum->Value() > quantity)
        ne_freesum->SetValue(quantity);
}

void Tsitemove_in_item_frm::ce_partButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !ce_part->isEnabled())
        return;
    // The lookup context carries ne_price, so a lookup may change it. For an item whose price is
    // fixed the old value is put back, even when the lookup ends without a part.
    const double earlierPrice = ne_price->Value();
    TItemFormContext ctx;
    MixPartContext(ctx, ce_part, ne_price, ne_freesum, m_args.partId);
    ctx.supplierPriceType = dm->GetSysParamInt(QStringLiteral("supplier_price"));
    ctx.needChangePart = dm->GetSysParamFlag(QStringLiteral("auto_changepart"));
    MixSelectPart(dm, ctx, 3, chk_by_name, m_loading);
    if (!ne_price->isEnabled())
        ne_price->SetValue(earlierPrice);
    if (!takePart(ctx))
        return;
    // The lock belonged to the earlier part, so it is lifted before dbc_stockChanged() decides
    // afresh; that call returns early when no store is chosen and would leave the old lock.
    SoftDisable(e_loc, false);
    dbc_stockChanged();
    if (m_args.supplierOrderId <= 0)
        chooseSupplierOrder();
}

// The own site's open supplier orders for the part that the sending site supplies.
void Tsitemove_in_item_frm::chooseSupplierOrder()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBQuery orders;
    orders.SetSession(md::RegisterSession());
    // An order line counts as open when something is left of it and its head's state lies strictly
    // between 20 and 80; 10 ordered with 10 completed leaves 0 and drops out.
    orders.SetSql({QStringLiteral(
        "select s.supplier_order_id, nvl(s.ordered_quantity, 0) - nvl(s.complete_quantity, 0) reserved, "
        "prefix_str(h.order_prefix, h.order_year, h.order_serial) || ' - ' || nvl(h.rapid_ord_num, '') sordnum "
        "from supplier_order s join supplier_order_head h on h.supplier_order_head_id = s.supplier_order_head_id "
        "where s.art_id = :artid and h.site_id = :site and h.supplier_site_id = :fromsite and nvl(s.ordered_quantity, "
        "0) - nvl(s.complete_quantity, 0) > 0 and nvl(h.order_state_id, 0) > 20 and nvl(h.order_state_id, 0) < 80 "
        "order by 1")});
    md::SetRegisterParam(orders, QStringLiteral("artid"), m_args.partId);
    md::SetRegisterParam(orders, QStringLiteral("site"), dm ? dm->OwnSiteData().id : 0);
    md::SetRegisterParam(orders, QStringLiteral("fromsite"), m_args.fromSite);
    try {
        orders.Open();
    } catch (const std::exception &) {
        // An installation without supplier orders between sites offers none.
        return;
    }
    QVariantMap chosen;
    if (orders.RecordCount() == 0 || !PickOrderRow(this, &orders, chosen))
        return;
    m_args.supplierOrderId = chosen.value(QStringLiteral("SUPPLIER_ORDER_ID")).toInt();
    takeOrder(chosen.value(QStringLiteral("SORDNUM")).toString(), chosen.value(QStringLiteral("RESERVED")).toDouble());
}

// Runs the checks in turn and stops at the first that fails. Needs Tdata_mod and a chosen store,
// which write() has made sure of, and may set m_args.partId from the typed text.
bool Tsitemove_in_item_frm::verify()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int store = dbc_stock->currentData().toInt();
    if (m_args.partId <= 0) {
        // Without a chosen part the first word typed is tried as its number: "ABC12 Oil filter" is
        // looked up as ABC12. A failed lookup puts 0 back, the mark for no part.
        int discount = 0, marketing = 0;
        m_args.partId =
            dm->ResolveItemArticle(0, 0, ce_part->text().section(u' ', 0, 0), nullptr, discount, marketing);
        if (m_args.partId <= 0) {
            m_args.partId = 0;
            MixWarn(1003456, "Ismeretlen cikk!", ce_part);
            return false;
        }
    }
    if (!dm->CheckExciseStockArticle(m_args.partId, store, ce_part->text().section(u' ', 0, 0),
                                     dbc_stock->currentText()))
        return false;
    if (!SiteMoveInQuantityFits(std::abs(ne_q->Value()), m_args.originalId > 0, ne_original_q->Value())) {
        MixWarn(1004387, "Mennyiség kötelező!", ne_q);
        return false;
    }
    if (!CheckDestinationLocator(e_loc, store, m_args.partId))
        return false;
    const int storeType = dbc_stock->currentData(Qt::UserRole + 1).toInt();
    if ((storeType == 1 || storeType == 4) && dm->CheckInventoryLocationBusy(store, e_loc->text().trimmed()) == 1)
        return false;
    // When a stored item is edited the search can return that item itself, hence the comparison
    // with tempId.
    const int found = dm->FindMoveTempItem(m_args.tempHeadId, m_args.partId, 1, m_args.supplierOrderId, 0, storeType,
                                           store);
    // Only told: the same part may come twice from one note.
    if (found > 0 && found != m_args.tempId)
        AppMessageDlg(PartsText(1003584, "A cikk már szerepel a bizonylaton!"), mtWarning, mbOK);
    return true;
}

QWidget *Tsitemove_in_item_frm::fieldAfterPart() const
{
    return dbc_stock->isEnabled() ? static_cast<QWidget *>(dbc_stock) : ne_q;
}

bool Tsitemove_in_item_frm::write()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const int store = dbc_stock->currentData().toInt();
    const int storeType = dbc_stock->currentData(Qt::UserRole + 1).toInt();
    if (store <= 0 || storeType <= 0 || dbc_stock->currentText().isEmpty()) {
        dbc_stock->setFocus();
        return false;
    }
    if (!verify())
        return false;
    // The request takes the store over only after verify() has passed, so a refused item leaves
    // the earlier destination in it.
    m_args.toType = storeType;
    m_args.toId = store;
    TMoveTempItem item;
    fillItem(item, storeType, store);
    // A locator of an own store makes sense only where the destination is the own site; otherwise
    // the item is stored without one.
    item.locator1 = m_args.toSite == dm->OwnSiteData().id ? e_loc->text().trimmed() : QString();
    item.serialNumber = e_ser->text().trimmed();
    item.price = ne_price->Value();
    item.currPrice = ne_price->Value();
    item.memo = Edit1->text();
    item.unitId = m_args.unitId;
    item.supOrder = m_args.supplierOrderId;
    item.originalId = m_args.originalId;
    item.writeChangePart = dm->GetSysParamFlag(QStringLiteral("auto_changepart"));
    // WriteMoveTempItem1() gets a copy of the id, so m_args.tempId changes only after success and
    // a failed write leaves a new item new.
    int id = m_args.tempId;
    if (!dm->WriteMoveTempItem1(id, m_args.tempHeadId, 1, item))
        return false;
    m_args.tempId = id;
    return true;
}

// The next flag is cleared before the dialog and again when nothing was saved, because the caller
// goes on opening items for as long as it comes back true.
bool EditSiteMoveInItem(TSiteMoveItem &request)
{
    request.next = false;
    Tsitemove_in_item_frm form(request, request.owner ? request.owner : QApplication::activeWindow());
    const bool saved = form.exec() == QDialog::Accepted;
    if (!saved)
        request.next = false;
    return saved;
}
