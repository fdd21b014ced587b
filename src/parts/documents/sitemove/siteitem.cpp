/*
 * Edits one part line of a stock move, either between stores or places of the own site or out to
 * another site, in a modal window. Choosing a part loads its stock rows into the grid, and the
 * focused row decides the source: takeRow copies the row's store or customer into m_args and keeps
 * its quantity, locator and serial number for later. Saving runs verify over those values and then
 * stores the line among the temporary move items. Because m_args is both the request and the
 * working state, the order of loading rows, taking a row and setting the locator matters.
 */
#include "parts/documents/sitemove/siteitem.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/common/partstext.h"
#include "parts/core/sitemoverules.h"
#include "parts/documents/sitemove/sitemoveparts.h"
#include "parts/receipt/supordsearch.h"
#include "parts/store/vouchers/mixitemparts.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/partselection.h"
#include "shell/shareddatamod.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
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

namespace {

// The part's stock rows at the own site the item may leave from, every row with the same
// columns: of the source store (kinds 1 and 4, with the user's store right and of the
// session brand), of the source customer, or, sending to another site, of every such store
// and customer.
QStringList siRowsSql(int moveType, int fromType)
{
    // There is no condition on the quantity here, so a store row with nothing on stock is listed
    // too. Both selects must keep the same seven columns in the same order, since they are joined
    // by union all and sorted by column number.
    const QString storeRows = QStringLiteral(
        "select st.stock_id, 0 cus_id, st.location, st.serial_number, st.quantyty, s.name stockname, "
        "st.storetype_id from store st join stock s on s.stock_id = st.stock_id where st.art_id = :artid and "
        "st.storetype_id in (1, 4) and s.site_id = :site and is_stock_brand(st.stock_id) is not null and "
        "get_sm_right(null, 'STOCK', st.stock_id, get_aktusr_id, null) > 0");
    // A customer row without a site counts as being at the own site, and rows without a positive
    // quantity are left out.
    const QString customerRows = QStringLiteral(
        "select 0 stock_id, st.cus_id, st.location, st.serial_number, st.quantyty, c.cus_name stockname, "
        "st.storetype_id from store st join customer c on c.cus_id = st.cus_id where st.art_id = :artid and "
        "st.storetype_id = 6 and st.quantyty > 0 and nvl(st.site_id, :site) = :site");
    // A deleted store is offered only while it still has the part on stock. The last condition is
    // true for any value; it keeps :fromid in the statement, because loadRows binds that parameter
    // for every variant. The order is by kind of store, then by name.
    if (moveType == SiteMoveOut)
        return {storeRows + QStringLiteral(" and (s.deleted is null or st.quantyty > 0) and nvl(:fromid, 0) = "
                                           "nvl(:fromid, 0)"),
                QStringLiteral("union all"), customerRows, QStringLiteral("order by 7, 6")};
    if (fromType == 6)
        return {customerRows + QStringLiteral(" and st.cus_id = :fromid order by 6")};
    return {storeRows + QStringLiteral(" and st.stock_id = :fromid order by 6")};
}

} // namespace

Tsitemove_item_frm::Tsitemove_item_frm(TSiteMoveItem &args, QWidget *owner)
    : TSiteItemForm(args, QStringLiteral("sitemove_item_frm"), owner)
{
    // The query and its data source come before the grid, which is built on m_source.
    m_rows = NewPartsQuery(this, m_source);

    ne_price = MixNumEdit(gb_partdata, "ne_price", 2);
    ne_price->setEnabled(false);
    ne_servmin = MixNumEdit(gb_partdata, "ne_servmin", 3);
    ne_servmin->setEnabled(false);
    tv = MixStockGrid(this, grid, m_source.get(), true);
    auto *form = new QFormLayout;
    form->addRow(PartsText(1003001, "Item num."), ne_item_no);
    form->addRow(PartsText(1003002, "Article"), newPartRow());
    form->addRow(PartsText(1003005, "Quantity"), newQuantityRow());
    l_loc = new QLabel(PartsText(0, "Új polchely"), this);
    form->addRow(l_loc, e_loc);
    form->addRow(PartsText(1003003, "Memo"), Edit1);
    QFormLayout *partData = partDataRows();
    partData->insertRow(0, PartsText(1003004, "Netto price"), ne_price);
    partData->addRow(PartsText(0, "Szerviz minimum"), ne_servmin);
    auto *body = new QVBoxLayout;
    body->addLayout(form);
    body->addWidget(grid, 1);
    body->addLayout(newGroupsRow());
    inv::LayOutFormAndButtons(this, body, bOk, bCancel);

    // The purchase price only for those who may see it.
    const bool priceShown = HasRight(QStringLiteral("can_view_beszerzar"), false);
    // Hiding the field does not empty it: write() still takes the item's price from here, whether
    // or not the user may see it.
    ne_price->setVisible(priceShown);
    if (QWidget *label = partData->labelForField(ne_price))
        label->setVisible(priceShown);
    ne_price->SetValue(args.price);
    ne_servmin->SetValue(args.serviceMinimum);
    // Only a move inside the own site gives the parts a new locator.
    const bool sameSites = args.fromSite == args.toSite;
    e_loc->setVisible(sameSites);
    l_loc->setVisible(sameSites);
    if (args.partId > 0)
        loadRows();
    // This has to follow loadRows, which sets the quantity to 0. The sign is dropped for editing,
    // so an item with -3 shows 3.
    ne_q->SetValue(std::abs(args.quantity));
    if (!args.locatorTo.isEmpty())
        e_loc->setText(args.locatorTo);
    set_new_locator();
    double ordered = 0;
    // An item already tied to a buyer order shows that order's number and reserved quantity; the
    // reserved quantity also goes into the free sum below. Without an order it stays 0.
    if (args.buyerOrderId > 0) {
        const QVariantMap o = md::RegisterQueryRow(
            QStringLiteral("select prefix_str(h.order_prefix, h.order_year, h.order_serial) || ' - ' || "
                           "nvl(h.cus_ord_num, '') n, b.reserved_quantity from buyer_order b join buyer_order_head "
                           "h on h.buyer_order_head_id = b.buyer_order_head_id where b.buyer_order_id = :id"),
            {{QStringLiteral("id"), args.buyerOrderId}});
        e_ordernumber->setText(o.value(QStringLiteral("N")).toString());
        ordered = o.value(QStringLiteral("RESERVED_QUANTITY")).toDouble();
        ce_ordered_q->SetValue(ordered);
    }
    showOrderAndReversal();
    ne_freesum->SetValue(SiteMoveOutFreeSum(ordered, args.freeStock, args.tempId > 0, args.quantity, args.moveType,
                                            sameSites));
    SoftDisable(ce_part, args.buyerOrderId > 0 || args.originalId > 0);
    // While rows are loading, focus changes are ignored. Otherwise a passing focus would overwrite
    // the source in m_args, which loadRows still needs to find the right row.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading)
            takeRow();
    });
    finishSetUp();
}

Tsitemove_item_frm::~Tsitemove_item_frm() = default;

void Tsitemove_item_frm::showEvent(QShowEvent *event)
{
    TSiteItemForm::showEvent(event);
    // With a part given, the focus goes to the first field the user can work in: the quantity,
    // then the locator, then the list of rows.
    if (m_args.partId > 0) {
        if (ne_q->isEnabled())
            ne_q->setFocus();
        else if (e_loc->isVisible())
            e_loc->setFocus();
        else
            tv->setFocus();
    } else {
        ce_part->setFocus();
        // A scanned text stands for the part: it is looked up at once.
        if (!m_args.partText.trimmed().isEmpty())
            QMetaObject::invokeMethod(this, [this] { ce_partButtonClick(); }, Qt::QueuedConnection);
    }
}

// True when source and destination are the same place, so that the move changes nothing but the
// locator. takeRow rewrites the source fields, so the answer can change with the focused row.
bool Tsitemove_item_frm::locatorChange() const
{
    return e_loc->isVisible() && m_args.fromSite == m_args.toSite && m_args.fromType == m_args.toType &&
           m_args.fromId == m_args.toId && m_args.fromId > 0;
}

void Tsitemove_item_frm::takeRow()
{
    // The grid row is translated to a record position, as the two need not be the same. With no
    // row focused the position is -1 and each value is empty, so the source type, source id and
    // row quantity become 0.
    const int r = tv->FocusedRowIndex();
    const int position = r >= 0 && r < tv->RowCount() ? tv->RowPosition(r) : -1;
    const auto value = [this, position](const char *field) {
        const TField *f = m_rows->Active() ? m_rows->FindField(QLatin1String(field)) : nullptr;
        return position >= 0 && f ? m_rows->ValueAt(position, f) : QVariant();
    };
    const int stock = value("STOCK_ID").toInt();
    const int customer = value("CUS_ID").toInt();
    m_args.fromType = value("STORETYPE_ID").toInt();
    // Store rows carry cus_id 0 and customer rows carry stock_id 0, so one of the two names the
    // source. A row with stock_id 0 and cus_id 57 gives 57, and its kind 6 tells that this is a
    // customer.
    m_args.fromId = stock > 0 ? stock : customer;
    m_rowQuantity = value("QUANTYTY").toDouble();
    m_rowLocation = value("LOCATION").toString();
    m_rowSerial = value("SERIAL_NUMBER").toString();
    m_rowStockName = value("STOCKNAME").toString();
    if (locatorChange()) {
        // The whole row takes the new place.
        e_loc->setText(m_rowLocation);
        ne_q->SetValue(m_rowQuantity);
        SoftDisable(ne_q, true);
    } else {
        // Unlocks the quantity again after a row that had to move as a whole.
        SoftDisable(ne_q, false);
    }
}

// Reloads the stock rows of the part in m_args and focuses the one the item belongs to. The
// quantity is lost here, so a caller that wants to keep one sets it afterwards.
void Tsitemove_item_frm::loadRows()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_rows->Close();
    ne_q->SetValue(0);
    if (!dm || m_args.partId <= 0)
        return;
    // The earlier value is put back at the end, so a load started inside another loading phase
    // does not end that phase.
    const bool was = m_loading;
    m_loading = true;
    m_rows->SetSql(siRowsSql(m_args.moveType, m_args.fromType));
    md::SetRegisterParam(*m_rows, QStringLiteral("artid"), m_args.partId);
    md::SetRegisterParam(*m_rows, QStringLiteral("fromid"), m_args.fromId);
    md::SetRegisterParam(*m_rows, QStringLiteral("site"), dm->OwnSiteData().id);
    // A failed query is reported and then treated as an empty list, so takeRow below clears the
    // row values.
    try {
        m_rows->Open();
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
    // The row of the item's serial number, else the row of its source.
    const int count = m_rows->Active() ? m_rows->RecordCount() : 0;
    const TField *stock = count > 0 ? m_rows->FindField(QStringLiteral("STOCK_ID")) : nullptr;
    const TField *customer = count > 0 ? m_rows->FindField(QStringLiteral("CUS_ID")) : nullptr;
    const TField *serial = count > 0 ? m_rows->FindField(QStringLiteral("SERIAL_NUMBER")) : nullptr;
    // The first row is the fallback when nothing matches; -1 means there are no rows. A given
    // serial number decides alone and the source is then not compared. Without one, source type 6
    // with id 57 and rows of customers 12 and 57 gives position 1.
    int wanted = count > 0 ? 0 : -1;
    for (int position = 0; position < count; ++position) {
        const bool match =
            !m_args.serialNumber.isEmpty()
                ? m_rows->ValueAt(position, serial).toString() == m_args.serialNumber
                : (m_args.fromType == 6 ? m_rows->ValueAt(position, customer).toInt() == m_args.fromId
                                        : m_rows->ValueAt(position, stock).toInt() == m_args.fromId);
        if (match) {
            wanted = position;
            break;
        }
    }
    for (int r = 0; wanted >= 0 && r < tv->RowCount(); ++r)
        if (tv->RowPosition(r) == wanted)
            tv->SetFocusedRowIndex(r);
    // Called directly, because the focus handler is silent while m_loading is set.
    takeRow();
    m_loading = was;
}

void Tsitemove_item_frm::set_new_locator()
{
    // Concerns only a move to a different place of the same site whose destination is a store of
    // kind 1.
    if (m_args.fromId == m_args.toId || m_args.fromSite != m_args.toSite || m_args.toType != 1)
        return;
    const QVariantMap r = md::RegisterQueryRow(
        QStringLiteral("select location, quantyty from store where stock_id = :akt_toid and art_id = :akt_art"),
        {{QStringLiteral("akt_toid"), m_args.toId}, {QStringLiteral("akt_art"), m_args.partId}});
    // The part has no row in the destination store, so the locator stays as it is and the user may
    // fill it in.
    if (r.isEmpty())
        return;
    e_loc->setText(r.value(QStringLiteral("LOCATION")).toString());
    // A part already on stock there keeps its locator.
    SoftDisable(e_loc, r.value(QStringLiteral("QUANTYTY")).toDouble() != 0);
}

void Tsitemove_item_frm::ce_partButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !ce_part->isEnabled())
        return;
    TItemFormContext ctx;
    MixPartContext(ctx, ce_part, ne_price, ne_freesum, m_args.partId);
    ctx.serviceMinEdit = ne_servmin;
    // write() uses the same condition to decide on writing the change part; the two belong
    // together.
    ctx.needChangePart = m_args.moveType != StoreToStoreMove && dm->GetSysParamFlag(QStringLiteral("auto_changepart"));
    MixSelectPart(dm, ctx, 2, chk_by_name, m_loading);
    if (!takePart(ctx))
        return;
    // The rows come first: takeRow sets the source that set_new_locator compares with the
    // destination.
    loadRows();
    set_new_locator();
    if (m_args.moveType == SiteMoveOut && !m_args.reversal && m_args.buyerOrderId <= 0)
        chooseSiteOrder();
}

// The buyer orders the destination site placed with this site for the part, with stock
// reserved: one chosen, the item serves it.
void Tsitemove_item_frm::chooseSiteOrder()
{
    TZRpcClientDBQuery orders;
    orders.SetSession(md::RegisterSession());
    // An order without a state counts as state 0 and is offered; the oldest order comes first.
    orders.SetSql({QStringLiteral(
        "select b.buyer_order_id, b.reserved_quantity reserved, prefix_str(h.order_prefix, h.order_year, "
        "h.order_serial) || ' - ' || nvl(h.cus_ord_num, '') sordnum, h.order_cre_date from buyer_order b join "
        "buyer_order_head h on h.buyer_order_head_id = b.buyer_order_head_id where b.art_id = :artid and "
        "h.supplier_seat_id = :tosite and b.reserved_quantity > 0 and nvl(b.order_state_id, 0) < 80 order by "
        "h.order_cre_date")});
    md::SetRegisterParam(orders, QStringLiteral("artid"), m_args.partId);
    md::SetRegisterParam(orders, QStringLiteral("tosite"), m_args.toSite);
    try {
        orders.Open();
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    QVariantMap chosen;
    if (orders.RecordCount() == 0 || !PickOrderRow(this, &orders, chosen))
        return;
    m_args.buyerOrderId = chosen.value(QStringLiteral("BUYER_ORDER_ID")).toInt();
    const double reserved = chosen.value(QStringLiteral("RESERVED")).toDouble();
    takeOrder(chosen.value(QStringLiteral("SORDNUM")).toString(), reserved);
    // Serving the order makes its reserved stock available to this item: a free sum of 2 with 5
    // reserved becomes 7.
    ne_freesum->SetValue(ne_freesum->Value() + reserved);
}

// Needs a live data module, which write() tests before calling. The checks stop at the first
// refusal, having told the user or left that to the check called.
bool Tsitemove_item_frm::verify()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_args.partId <= 0) {
        MixWarn(1003456, "Ismeretlen cikk!", ce_part);
        return false;
    }
    // Stays 0 when the source is a customer, which also skips the inventory check of the source
    // below.
    const int store = m_args.fromType == 1 || m_args.fromType == 4 ? m_args.fromId : 0;
    if (!dm->CheckArtGroupStock(m_args.partId, store) ||
        !dm->CheckExciseStockArticle(m_args.partId, store, ce_part->text().section(u' ', 0, 0), m_rowStockName))
        return false;
    // A reversal is looked up by its destination instead of its source.
    const bool linkIsSource = !m_args.reversal;
    const int found = dm->FindMoveTempItem(m_args.tempHeadId, m_args.partId, 1, 0, m_args.buyerOrderId,
                                           linkIsSource ? m_args.fromType : m_args.toType,
                                           linkIsSource ? m_args.fromId : m_args.toId);
    // Finding the item being edited is no duplicate: with tempId 12, a found 12 passes and a found
    // 15 is refused.
    if (found > 0 && found != m_args.tempId) {
        MixWarn(1003584, "A cikk már szerepel a bizonylaton!", ce_part);
        return false;
    }
    const bool reversing = m_args.originalId > 0;
    if (e_loc->isVisible() && ((m_args.moveType != SiteMoveOut && !reversing) ||
                               (m_args.moveType == SiteMoveOut && reversing))) {
        if (!CheckDestinationLocator(e_loc, m_args.toId, m_args.partId))
            return false;
    }
    // Trimmed texts are compared, so adding a space is not a new locator. The quantity is set back
    // to that of the whole row, and the free stock and service minimum checks are skipped.
    if (locatorChange()) {
        if (e_loc->text().trimmed() == m_rowLocation.trimmed()) {
            MixWarn(1004412, "Az új lokátor nem egyezhet a régivel!", e_loc);
            return false;
        }
        ne_q->SetValue(m_rowQuantity);
    } else {
        const int ownSite = dm->OwnSiteData().id;
        TSiteMoveOutQuantity q;
        q.quantity = std::abs(ne_q->Value());
        q.rowQuantity = m_rowQuantity;
        q.hasOrder = !e_ordernumber->text().isEmpty();
        q.ordered = ce_ordered_q->Value();
        q.reversing = reversing;
        q.reversed = ne_original_q->Value();
        // Free stock limits only what leaves the own site's stock by something other than a store
        // to store move.
        q.limitedByFreeStock = m_args.fromSite == ownSite && m_args.moveType != StoreToStoreMove;
        q.freeSum = ne_freesum->Value();
        if (!SiteMoveOutQuantityFits(q)) {
            MixWarn(1004387, "Mennyiség kötelező!", ne_q);
            return false;
        }
        // The service minimum matters only when parts go from the own site to another one. A
        // warning still lets the item through; only a refusal stops it.
        if (m_args.fromSite == ownSite && m_args.fromSite != m_args.toSite) {
            switch (SiteMoveServiceMinimum(q.quantity, q.freeSum, ne_servmin->Value(),
                                           dm->GetSysParamFlag(QStringLiteral("sell_under_service_min")),
                                           HasRight(QStringLiteral("sell_under_service_min"), false))) {
            case TServiceMinimumCheck::Refuse:
                MixWarn(1003627, "Szerviz minimum alá nem értékesíthet!", ne_q);
                return false;
            case TServiceMinimumCheck::Warn:
                AppMessageDlg(PartsText(1011677, "Szerviz minimum alá értékesít!"), mtWarning, mbOK);
                break;
            case TServiceMinimumCheck::Pass:
                break;
            }
        }
    }
    if (store > 0 && dm->CheckInventoryLocationBusy(store, m_rowLocation) == 1)
        return false;
    // For a store to store move the new locator must not be under inventory either, just as the
    // old one above.
    if (m_args.moveType == StoreToStoreMove && (m_args.toType == 1 || m_args.toType == 4) &&
        dm->CheckInventoryLocationBusy(m_args.toId, e_loc->text().trimmed()) == 1)
        return false;
    return true;
}

QWidget *Tsitemove_item_frm::fieldAfterPart() const
{
    return e_loc->isVisible() && e_loc->isEnabled() ? static_cast<QWidget *>(e_loc) : ne_q;
}

bool Tsitemove_item_frm::write()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !verify())
        return false;
    TMoveTempItem item;
    fillItem(item, m_args.toType, m_args.toId);
    // The first locator is where the parts are taken from, the second where they go. The second
    // stays empty when the destination is another site.
    item.locator = m_rowLocation;
    item.locator1 = m_args.toSite == dm->OwnSiteData().id ? e_loc->text().trimmed() : QString();
    item.serialNumber = m_rowSerial;
    item.price = ne_price->Value();
    item.currPrice = ne_price->Value();
    item.memo = Edit1->text();
    item.unitId = m_args.unitId;
    item.buyerOrder = m_args.buyerOrderId;
    item.originalId = m_args.originalId;
    if (dm->GetSysParamFlag(QStringLiteral("auto_changepart")) && m_args.moveType != StoreToStoreMove) {
        item.writeChangePart = true;
        item.changeSellprice = QStringLiteral("S");
    }
    // The id goes back into m_args only after a successful write, so a refused one leaves the
    // item's identity unchanged.
    int id = m_args.tempId;
    if (!dm->WriteMoveTempItem1(id, m_args.tempHeadId, 1, item))
        return false;
    m_args.tempId = id;
    return true;
}

void Tsitemove_item_frm::closeEvent(QCloseEvent *event)
{
    m_rows->Close();
    TSiteItemForm::closeEvent(event);
}

// Runs the window modally and returns true when the item was saved. The next flag is cleared
// before and again after a cancelled edit, so it can come back true only together with a saved
// item.
bool EditSiteMoveOutItem(TSiteMoveItem &request)
{
    request.next = false;
    Tsitemove_item_frm form(request, request.owner ? request.owner : QApplication::activeWindow());
    const bool saved = form.exec() == QDialog::Accepted;
    if (!saved)
        request.next = false;
    return saved;
}
