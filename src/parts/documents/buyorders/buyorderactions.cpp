// The actions of the buyer orders window on its orders and items, and the delivery notes
// and invoices made from them.

#include "parts/documents/buyorders/buyorder.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "documents/prefixes/prefixchooser.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "partners/documentagent.h"
#include "parts/common/partsservices.h"
#include "parts/core/buyerorder.h"
#include "parts/documents/shipment/shipmentv.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/qirosession.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>

#include <memory>

using namespace qiro::parts;
using namespace qiro::workshop;

namespace {

// The order types the buyer order voucher handles; the others are site orders.
bool boCustomerOrderType(int type)
{
    // This test routes existing rows in b_mod_recClick. B_new_recClick keeps its own shorter list
    // of 1, 13 and 15, so a change to the voucher's types has to be made in both places.
    return type == 1 || type == 3 || type == 13 || type == 15;
}

} // namespace

// The checked order types limit which prefixes the user can choose, and the order type that comes
// back with the chosen prefix decides which voucher opens. Only the buyer order voucher reports an
// order id, so only that path moves the list to the new order.
void Tbuyorder_frm::B_new_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || m_readOnly)
        return;
    // With the main_brand_required parameter on, a new order needs a brand chosen in the main
    // menu. The test comes before the right check, so a user without a brand sees this message
    // first.
    if (dm->CurrentBrandId() <= 0 && dm->GetSysParamFlag(QStringLiteral("main_brand_required"))) {
        WsMessage(1012012, QStringLiteral("A főmenüben válasszon márkát!"));
        return;
    }
    if (!dm->CheckRight(QStringLiteral("customer_order_edit")))
        return;
    QStringList types;
    for (int i = 0; i < cdb_ordertype->count(); ++i)
        if (cdb_ordertype->item(i)->checkState() == Qt::Checked)
            types << cdb_ordertype->item(i)->data(Qt::UserRole).toString();
    // Types 1 and 13 checked give "(1,13)". With nothing checked the fixed list stands in, so the
    // chooser does not get empty parentheses.
    const QString filter = types.isEmpty() ? QStringLiteral("(1,2,4,13,15)") : u'(' + types.join(u',') + u')';
    int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0, orderType = 0;
    const QString prefix = ChoosePrefixSimple(2, 0, 0, QString(), QString(), QString(), filter, prefixId,
                                              moveType, payType, invoiceType, orderType);
    // An empty prefix means that no choice was made, so the method ends before a voucher opens.
    if (prefix.isEmpty())
        return;
    int headId = 0;
    if (orderType == 1 || orderType == 13 || orderType == 15) {
        TBuyerOrderVoucherRequest request;
        request.owner = this;
        request.prefix = prefix;
        request.customerId = m_customerId;
        // The id is taken over only when the voucher returns true. Otherwise headId stays 0 and
        // the list is left as it is.
        if (TPartsServices::OpenBuyerOrderVoucher(request))
            headId = request.orderId;
    } else {
        // The arguments are order id, order type, prefix and editable, in the same order as in
        // b_mod_recClick. Id 0 stands for an order that does not exist yet.
        TModuleOpeners::Call(this, QStringLiteral("OpenSiteOrderVoucher"), {0, orderType, prefix, true},
                             QStringLiteral("parts"));
    }
    if (headId > 0) {
        // The new order is made the current one before the list is rebuilt, so that refresh
        // already runs with its id.
        m_currentHeadId = headId;
        refresh();
    }
}

// One handler serves several buttons, and the pointer passed in decides the mode: b_view opens
// read-only, b_reserve asks for reservation, b_notify for notification. b_reserveClick comes here
// after checking its own right. The order is taken from the focused row, so an open list with at
// least one row is required.
void Tbuyorder_frm::b_mod_recClick(TZButton *button)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !listOpen() || m_list->RecordCount() == 0)
        return;
    const bool view = button == b_view;
    if (view) {
        // The edit right includes viewing, so the view is refused only when both rights are
        // missing. CheckRight is then called on the view right, and its result is not needed
        // because the method ends either way.
        if (!WsRight(QStringLiteral("customer_order_view"), false) &&
            !WsRight(QStringLiteral("customer_order_edit"), false)) {
            dm->CheckRight(QStringLiteral("customer_order_view"));
            return;
        }
    } else if (button == b_mod_rec && !dm->CheckRight(QStringLiteral("customer_order_edit"))) {
        return;
    }
    const int head = rowValue("buyer_order_head_id").toInt();
    const int type = rowValue("order_type_id").toInt();
    bool changed = false;
    // An empty order type reads as 0 and also goes to the buyer order voucher. The remaining types
    // open the site order voucher through the module opener.
    if (boCustomerOrderType(type) || type == 0) {
        TBuyerOrderVoucherRequest request;
        request.owner = this;
        request.orderId = head;
        request.editable = !view;
        request.reservation = button == b_reserve;
        // Notifying for the first time, or again after an earlier notice.
        request.notify = button == b_notify && rowValue("order_state_id").toInt() <= 10;
        // For b_notify exactly one of the two flags is set: state 10 gives notify, state 11 gives
        // notified. For the other buttons both stay false.
        request.notified = button == b_notify && rowValue("order_state_id").toInt() > 10;
        changed = TPartsServices::OpenBuyerOrderVoucher(request);
    } else {
        changed = TModuleOpeners::Call(this, QStringLiteral("OpenSiteOrderVoucher"),
                                       {head, type, QString(), !view}, QStringLiteral("parts"));
    }
    // The list is rebuilt only when the voucher reports a change, with the same order kept as the
    // current one. Focus returns to the grid in both cases.
    if (changed) {
        m_currentHeadId = head;
        refresh();
    }
    dbgrid1->setFocus();
}

// Deletes the focused item, not the whole order. The user's confirmation comes first, then the
// check whether the item may go, and only then the write.
void Tbuyorder_frm::b_del_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_del_rec->isEnabled() || !dm->CheckRight(QStringLiteral("customer_order_edit")))
        return;
    if (!WsAsk(1003450, QStringLiteral("Biztos hogy törli a rekordot?")))
        return;
    const int item = rowValue("buyer_order_id").toInt();
    // A false result ends the method before anything has been written.
    if (!dm->CheckBuyerOrderItemDelete(item, rowValue("art_number").toString(), false))
        return;
    try {
        // The item is removed through the procedure that also writes items, with pdeleted set to
        // y, not by a delete statement of its own.
        WsProc(QStringLiteral("WRITE_BUYER_ORDER_ITEM"), {{QStringLiteral("poriginal_id"), item},
                                                          {QStringLiteral("pdeleted"), QStringLiteral("y")},
                                                          {QStringLiteral("part_id"), rowValue("art_id")},
                                                          {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        // The database's text is shown under the general error line, and the return leaves the
        // list as it was because the item has not been deleted.
        WsMessage(0, GetLangText(1001098, QStringLiteral("Adatbázis hiba!")) + u'\n' +
                         QString::fromUtf8(e.what()));
        return;
    }
    refresh();
}

// In a list of heads there is no single item to reserve, so the order's voucher opens in
// reservation mode. In item mode the focused item goes straight to the reservation window.
void Tbuyorder_frm::b_reserveClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("reserve_edit")))
        return;
    if (!m_itemMode) {
        b_mod_recClick(b_reserve);
        return;
    }
    // Quantities are read through their text into Decimal, so comparing them and working out the
    // proposal involve no binary rounding. They become double only when they are put into the
    // request.
    const auto dec = [this](const char *f) { return qiro::Decimal::FromString(rowValue(f).toString()); };
    const int item = rowValue("buyer_order_id").toInt();
    QString address;
    // The customer's address is looked up only when the item already has a reserved quantity.
    // Otherwise the query is saved and the address stays empty.
    if (dec("rq") > qiro::Decimal()) {
        // The outer join on customer keeps the row when the order has no matching customer; the
        // address parts are then empty. Column names come back in upper case, hence the keys CITY
        // and CUS_ADDRESS.
        const QVariantMap row = WsRow(
            QStringLiteral(
                "select c.cus_postcode||' '||c.cus_city city, c.cus_address  from customer c, "
                "buyer_order_head h, buyer_order b  where c.cus_id(+) = h.cus_id and h.buyer_order_head_id "
                "= b.buyer_order_head_id and b.buyer_order_id = :porder_id"),
            {{QStringLiteral("porder_id"), item}});
        address = row.value(QStringLiteral("CITY")).toString() + QStringLiteral("\r\n") +
                  row.value(QStringLiteral("CUS_ADDRESS")).toString();
    }
    TBuyerReserveRequest request;
    request.owner = this;
    request.buyerOrderItemId = item;
    request.partId = rowValue("art_id").toInt();
    request.orderNumber = rowValue("ORDER_PREFIX").toString();
    request.unitMultiplier = rowValue("unit_multiplayer").toDouble();
    request.freeStock = -1;
    request.proposedQuantity =
        ProposedReservation(dec("oq"), dec("coq"), dec("rq"), dec("free"), qiro::Decimal(1)).ToDouble();
    request.reservedQuantity = dec("rq").ToDouble();
    request.orderedQuantity = dec("oq").ToDouble();
    request.unitName = rowValue("UNITNAME").toString();
    request.partText = rowValue("ART_NUMBER").toString() + rowValue("DESCRIPTION").toString();
    request.buyerAddress = address;
    request.buyerName = rowValue("CUS_NAME").toString();
    if (TPartsServices::OpenBuyerReserve(request))
        refresh();
    dbgrid1->setFocus();
}

// Switches the focused item between the two ways of ordering, so a second click turns the first
// one back for types 7 and 16.
void Tbuyorder_frm::b_sup_order_typeClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Moving an item between customer and stock ordering changes the order: the edit right.
    if (!dm || !dm->CheckRight(QStringLiteral("customer_order_edit")))
        return;
    const int type = rowValue("sup_order_type").toInt();
    // Types 0, 7 and 17 become 16, and every other type becomes 7. An item that started at 0 or 17
    // therefore goes to 16 and then to 7, and does not regain its first type.
    const bool toStock = type == 0 || type == 7 || type == 17;
    // The type was read from the focused row while the id comes from m_currentItemId, so both must
    // belong to the same row. The sell price argument is y only on the way to 7 and null on the
    // way to 16.
    WsProc(QStringLiteral("modify_buyer_order"),
           {{QStringLiteral("pbuyer_order_id"), m_currentItemId},
            {QStringLiteral("psup_order_type"), toStock ? 16 : 7},
            {QStringLiteral("psell_price_1"), toStock ? QVariant() : QVariant(QStringLiteral("y"))}});
    refresh();
    dbgrid1->setFocus();
}

// Opens the delivery note linked to the focused row, read-only and in print mode. A row without
// one reads as id 0, and nothing opens.
void Tbuyorder_frm::b_shipment_viewClick()
{
    TShipmentVoucherRequest request;
    request.owner = this;
    request.shipmentId = rowValue("border_shipment_id").toInt();
    request.printMode = true;
    request.editable = false;
    if (request.shipmentId > 0)
        TPartsServices::OpenShipmentVoucher(request);
}

// The invoice counterpart of b_shipment_viewClick: a row with no linked invoice gives id 0 and is
// ignored.
void Tbuyorder_frm::b_invoice_viewClick()
{
    TSellFormArgs args;
    args.owner = this;
    args.invoiceId = rowValue("border_inv_id").toInt();
    if (args.invoiceId > 0)
        ShowSellForm(args);
}

// Used for a whole order, when the list shows heads. The caller must have created the temporary
// voucher already, as its id tells the procedure where to put the items. It returns true only when
// at least one item was read; a known database error, a busy stock location or an empty result is
// reported here and gives false.
bool Tbuyorder_frm::read_buyer_order_for_sh(int tempHeadId, int stock, int currencyDecimals, double rate)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int exportType = rowValue("export_type").toInt();
    QVariantMap out;
    try {
        // The last argument names the two values to bring back. The export flag is 1 for export
        // types 2 and 3 and null for the rest.
        out = qiro::masterdata::RunRegisterProc(
            QStringLiteral("read_buyer_order_for_sh"),
            {{QStringLiteral("pid"), rowValue("buyer_order_head_id")},
             {QStringLiteral("phead"), tempHeadId},
             {QStringLiteral("langid"), WsLangId()},
             {QStringLiteral("pdec"), WsHomeDecimals()},
             {QStringLiteral("prate"), rate},
             {QStringLiteral("pcdec"), currencyDecimals},
             {QStringLiteral("pstock"), stock},
             {QStringLiteral("pchangememo"),
              GetLangText(1011900, QStringLiteral("Rendelés tétel módosítva"))},
             {QStringLiteral("pexport"), exportType == 2 || exportType == 3 ? QVariant(1) : QVariant()}},
            {QStringLiteral("ocount"), QStringLiteral("oinventory_busy")});
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        const int code = Tdata_mod::ExtractOraErrorCode(message);
        // These codes lie in the range Oracle leaves to applications, and each has its own
        // message: -20002, for example, gives text 1011459. Any other code leaves 0, and the
        // original exception is thrown on to the caller.
        const int textId = code == -20900 ? 1000996 : code == -20002 ? 1011459 : code == -20001 ? 1011216 : 0;
        if (!textId)
            throw;
        Tdata_mod::ShowOraErrorFormatted(message, code, textId, QStringLiteral("%s"));
        return false;
    }
    // Tested before the count, so that a busy location is reported as such and not as an order
    // without items.
    const QString busy = out.value(QStringLiteral("oinventory_busy")).toString();
    if (!busy.isEmpty() && dm) {
        int item = 0;
        dm->ReportInventoryLocationBusy(item, busy);
        return false;
    }
    // Nothing was read, so the temporary voucher is deleted at once. create_voucher runs its own
    // cleanup after every false result, so this head passes through DeleteMoveTemp again there.
    if (out.value(QStringLiteral("ocount")).toInt() == 0) {
        WsMessage(1003868, QStringLiteral("Nincs kiválasztott tétel!"));
        if (dm)
            dm->DeleteMoveTemp(tempHeadId, 0, 0, 0);
        return false;
    }
    return true;
}

// Works in two stages: a preparing form builds a temporary voucher from the order or the selected
// items, then the real document window opens on that voucher by its id. In item mode the checked
// ids are handed over; in head mode the whole focused order is read. If the first stage fails, the
// temporary voucher is dropped and no document window opens.
void Tbuyorder_frm::create_voucher(bool invoice)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !listOpen() || m_list->RecordCount() == 0)
        return;
    QStringList items;
    // The focused row's customer holds for a whole order. In item mode it is replaced by the
    // customer that the check found for the selected items.
    int customer = rowValue("cus_id").toInt();
    if (m_itemMode) {
        const TBuyOrderDocumentItems checked = CheckBuyOrderDocumentItems(
            selectedRows(), dm->GetSysParamFlag(QStringLiteral("not_reserve_orders")));
        if (checked.refusalTextId) {
            // The texts and the ids below are parallel and matched by position, so a new refusal
            // needs an entry in both and a higher loop bound.
            const QString texts[] = {QStringLiteral("Csak vevői rendelés tétel választható!"),
                                     QStringLiteral("A tétel teljesített vagy nincs foglalva!"),
                                     QStringLiteral("Stornózott tétel nem választható!"),
                                     QStringLiteral("Csak egy vevő tételei választhatók!"),
                                     QStringLiteral("Nincs kiválasztott tétel!")};
            const int ids[] = {1011773, 1011774, 1011775, 1011776, 1003868};
            for (int i = 0; i < 5; ++i)
                if (ids[i] == checked.refusalTextId)
                    WsMessage(ids[i], texts[i]);
            return;
        }
        items = checked.ids;
        customer = checked.customerId;
    }
    if (!dm->CheckRight(invoice ? QStringLiteral("inv_edit") : QStringLiteral("voucher_edit")))
        return;
    int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0;
    QString receiptPrefix;
    const QString prefix = invoice ? ChoosePrefixForInvTypes(3, 2, QStringLiteral("(1)"), prefixId, moveType,
                                                             payType, invoiceType, receiptPrefix)
                                   : ChoosePrefix(4, 0, 0, 0, 0, QStringLiteral("(11)"), QString(), prefixId,
                                                  moveType, payType, invoiceType);
    if (prefix.trimmed().isEmpty())
        return;
    TQiroSession *session = TQiroSession::Current();
    // The same name serves the lookup, the removal and the scope guard, so it must be the one
    // under which the session knows the added form.
    const QString formName = invoice ? QStringLiteral("sell_frm") : QStringLiteral("shipment_v_frm");
    // This is null when no window of the application is active; the preparing form then has no
    // parent, and only the session or the local owner can free it.
    QWidget *mainWindow = QApplication::activeWindow();
    int tempHead = 0;
    bool outcome = false;
    // The document window is prepared in the session's list and always leaves it.
    const auto forget = qScopeGuard([session, formName] {
        // The guard also runs when read_buyer_order_for_sh throws an error on. For an invoice it
        // is a second removal, after the one made before the invoice opens.
        if (session)
            session->RemoveForm(formName);
    });
    // Releases the lock before deleting the voucher it belongs to. A head of 0 means that none was
    // created, and nothing is done.
    const auto dropTemp = [dm](int head) {
        if (head > 0) {
            dm->UnlockRecord(QStringLiteral("MOVE_TEMP_HEAD"), head, QStringLiteral("default"));
            dm->DeleteMoveTemp(head, 0, 0, 0);
        }
    };
    if (!invoice) {
        // A window the session keeps is freed by the session; one of our own by us.
        auto *note = session ? qobject_cast<Tshipment_v_frm *>(session->FindForm(formName)) : nullptr;
        std::unique_ptr<Tshipment_v_frm> owned;
        if (!note) {
            note = new Tshipment_v_frm(mainWindow);
            if (session)
                session->AddForm(note);
            else
                owned.reset(note);
        }
        note->init_head(prefix);
        // cus_datas takes no argument, so the customer has to be in the form before it is called.
        // init_head comes first, and the items are added only after the head data are filled in.
        note->customer_id = customer;
        note->prefix_datas(prefix);
        note->cus_datas();
        bool ok = false;
        // The form's own method takes the selected items. For a whole order new_head must succeed
        // first, because it supplies the temporary id that the reading needs; if it fails, ok
        // stays false.
        if (m_itemMode) {
            ok = note->insert_order_items(QStringLiteral("READ_BUYER_ORDER_ITEMS"), items, true, false);
        } else if (note->new_head(true)) {
            // The store is the one set in the note's own box, and the amounts use the home
            // currency's decimals with a rate of 1.
            ok = read_buyer_order_for_sh(note->temp_head_id, note->cdb_defstore->currentData().toInt(),
                                         WsHomeDecimals(), 1.0);
        }
        tempHead = note->temp_head_id;
        // The note's window takes the lock again when it opens on the voucher.
        if (tempHead > 0)
            dm->UnlockRecord(QStringLiteral("MOVE_TEMP_HEAD"), tempHead, QStringLiteral("default"));
        if (ok) {
            TShipmentVoucherRequest request;
            request.owner = this;
            request.tempHeadId = tempHead;
            request.prefix = prefix;
            request.repriceOrders = request.closeAfterWrite = request.printMode = request.editable = true;
            request.printOnly = false;
            outcome = TPartsServices::OpenShipmentVoucher(request);
        } else {
            dropTemp(tempHead);
            // The voucher has just been deleted, so the form must no longer hold its id.
            note->temp_head_id = 0;
        }
    } else {
        auto *sale = new Tsell_frm(mainWindow);
        std::unique_ptr<Tsell_frm> owned;
        if (session)
            session->AddForm(sale);
        else
            owned.reset(sale);
        // The invoice branch starts from a new form each time, where the note branch takes one the
        // session already has. The order of the following calls is the same as there.
        sale->form_clear();
        sale->init_head(prefix);
        sale->customer_id = customer;
        sale->prefix_datas(prefix);
        sale->cus_datas();
        const int shipmentType = rowValue("shipment_type_id").toInt();
        // findData gives -1 for a type that is not in the box; the maximum turns that into 0, so
        // the first entry is chosen instead of none.
        if (shipmentType > 0)
            sale->dbc_shipment_type->setCurrentIndex(
                std::max(0, sale->dbc_shipment_type->findData(shipmentType)));
        bool ok = false;
        if (m_itemMode) {
            ok = sale->insert_order_items(QStringLiteral("READ_BUYER_ORDER_ITEMS"), items);
        } else {
            const int exportType = rowValue("export_type").toInt();
            // Set before new_head and only for a whole order. An unknown export type falls back to
            // the first entry, as with the shipment type.
            if (exportType > 0)
                sale->export_type->setCurrentIndex(std::max(0, sale->export_type->findData(exportType)));
            // Unlike the delivery note, the store comes from the def_store parameter and the
            // decimals from the sale's own currency.
            if (sale->new_head())
                ok = read_buyer_order_for_sh(sale->temp_head_id,
                                             dm->GetSysParamInt(QStringLiteral("def_store")),
                                             sale->currency_decimals, 1.0);
        }
        // Copied while the form still exists: it is removed or destroyed below, but the invoice is
        // opened by this id afterwards. The sale pointer must not be used after that removal.
        tempHead = sale->temp_head_id;
        if (!ok) {
            dropTemp(tempHead);
            // The temporary voucher is gone; the form has nothing left to unlock.
            sale->temp_head_id = 0;
        }
        // The preparing window goes (releasing its lock) before the invoice opens on the voucher.
        if (session)
            session->RemoveForm(formName);
        // Destroys the form when there is no session. With a session the pointer was never set,
        // and this does nothing.
        owned.reset();
        if (ok) {
            int invoiceId = 0;
            outcome = ShowSellInvoice(this, tempHead, invoiceId, prefix, true, true, false, false, false,
                                      false, 0, true, false, QString());
        }
    }
    // Only a document window that returned true leads to a new query; after a cancel the list
    // stays as it was.
    if (outcome)
        refresh();
}

// Invoices a delivery note that already exists for the focused row. No temporary voucher is
// prepared here; the sell form gets the note and the customer as presets.
void Tbuyorder_frm::b_shipment_invoiceClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("inv_edit")))
        return;
    const int note = rowValue("border_shipment_id").toInt();
    const QVariantMap row =
        WsRow(QStringLiteral("select inv_id from shipment_head where shipment_id = :shid"),
              {{QStringLiteral("shid"), note}});
    // The state is read from the note itself, not from the list row, which may be older. An empty
    // inv_id reads as 0 and lets the invoicing go on.
    if (row.value(QStringLiteral("INV_ID")).toInt() >= 1) {
        WsMessage(1011899, QStringLiteral("A szállítólevél már számlázva van!"));
        return;
    }
    int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0;
    QString receiptPrefix;
    const QString prefix = ChoosePrefixForInvTypes(3, 2, QStringLiteral("(1)"), prefixId, moveType, payType,
                                                   invoiceType, receiptPrefix);
    // The right on the invoice type can be checked only now, because the type is known only once a
    // prefix has been chosen.
    if (prefix.trimmed().isEmpty() || !dm->CheckRecordRight(QStringLiteral("INV_TYPE"), invoiceType, false))
        return;
    TSellFormArgs args;
    args.owner = this;
    args.prefix = prefix;
    args.edit = true;
    args.presetShipmentId = note;
    args.presetCustomerId = rowValue("cus_id").toInt();
    if (ShowSellForm(args))
        refresh();
}

// The system type picks the exchange: 5 sends the current order's id and number, 4 sends the
// customer's order number. With any other value only the list is refreshed.
void Tbuyorder_frm::b_pel_plvClick()
{
    // The server does the exchange with the importer's parts portal.
    if (m_systemType == 5)
        WsProc(QStringLiteral("send_receive_plv_order"),
               {{QStringLiteral("pid"), m_currentHeadId},
                {QStringLiteral("porder_number"), rowValue("order_prefix")}});
    else if (m_systemType == 4)
        WsProc(QStringLiteral("send_reserved_vuv_order"),
               {{QStringLiteral("porder_number"), rowValue("cus_ord_num")},
                {QStringLiteral("pchangememo"),
                 GetLangText(1011900, QStringLiteral("Rendelés tétel módosítva"))}});
    refresh();
}

// Finds the repair order to move parts to, and in item mode also which items go along. Without a
// usable repair order the user is sent to the search window instead.
void Tbuyorder_frm::b_workmoveClick(bool withRepairOrder)
{
    // Both -1 and a 0 read from an empty field mean that there is no repair order, which is why
    // the later tests compare with 1.
    int workOrder = -1;
    QString ids;
    if (withRepairOrder && !m_itemMode) {
        // Heads carry their repair order in the row set, not as a grid column.
        if (hasColumn("wkf_id") && rowValue("wkstat_id").toInt() <= 8)
            workOrder = rowValue("wkf_id").toInt();
    } else if (withRepairOrder) {
        // The first selected item with a repair order fixes it; its open items go along.
        const TField *wkf = m_list->FindField(QStringLiteral("wkf_id"));
        const TField *stat = m_list->FindField(QStringLiteral("wkstat_id"));
        const TField *item = m_list->FindField(QStringLiteral("buyer_order_id"));
        for (int p : selectedPositions()) {
            const int id = m_list->ValueAt(p, wkf).toInt();
            // Selected rows with repair orders 0, 12, 15 and 12 fix 12 at the second row. The
            // first and third rows are left out, and the fourth goes along if its state allows.
            if (workOrder < 1 && id > 0)
                workOrder = id;
            // States below 9 count as open, the same limit as the 8 used for heads. The first item
            // fixes the repair order even when its own state keeps it off the list. Each id is
            // followed by a comma, so the text ends with one.
            if (id > 0 && id == workOrder && (!stat || m_list->ValueAt(p, stat).toInt() < 9) && item)
                ids += m_list->ValueAt(p, item).toString() + u',';
        }
    }
    // Also reached when the call did not ask for a repair order. The search window gets no item
    // ids, so the selection has no effect on this path.
    if (workOrder < 1) {
        TPartsServices::ShowWorkformSearchForMove(this, true);
        if (!b_search->isEnabled())
            refresh();
        return;
    }
    // For a whole order the item ids stay empty, and only the repair order is passed on.
    TWorkformPartsMoveArgs args;
    args.owner = this;
    args.workOrderId = workOrder;
    args.buyerOrderItemIds = ids;
    args.fromBuyerOrders = true;
    if (TPartsServices::OpenWorkformPartsMove(args))
        refresh();
}

// Decides on each opening of the menu which changes are offered. Each entry needs its system
// parameter and at least one row, and then either an item list showing the matching column or the
// list of orders.
void Tbuyorder_frm::itemmenuPopup()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool any = listOpen() && m_list->RecordCount() > 0;
    // Only the grouping by voucher has one order behind each row; rows grouped by customer or part
    // give no single order to change.
    const bool heads = ListBox1->currentRow() == bogVoucher && !m_itemMode;
    m_mod_project->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("project_exists")) && any &&
                              ((hasColumn("buyer_order_id") && hasColumn("proj_name")) || heads));
    m_mod_agent->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("use_agent")) && any &&
                            ((hasColumn("buyer_order_id") && hasColumn("agent_name")) || heads));
}

void Tbuyorder_frm::m_mod_projectClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("customer_order_edit")))
        return;
    TDocumentProjectRequest request;
    request.owner = this;
    request.headCaption = rowValue("ORDER_PREFIX").toString();
    // Without an item id column the row stands for an order, and the chosen project is written to
    // all its items.
    if (!hasColumn("buyer_order_id")) {
        const QList<QVariantMap> projects =
            WsRows(QStringLiteral(
                       "select distinct projectguid from buyer_order where buyer_order_head_id = :phead and "
                       "projectguid is not null"),
                   {{QStringLiteral("phead"), m_currentHeadId}});
        // The query returns different, non-empty projects, so two or more mean that the items
        // disagree and the user must agree to overwrite them. An order whose items have project A
        // or none gives one row and raises no question.
        if (projects.size() > 1 &&
            !WsAsk(1011438,
                   QStringLiteral("A rendelés tételei különböző projekthez tartoznak. Mindet átírja?")))
            return;
        // With no project on any item the list is empty, and value(0) gives an empty map instead
        // of failing, so the dialog starts without a project.
        request.projectGuid = projects.value(0).value(QStringLiteral("PROJECTGUID")).toString();
        if (!TPartsServices::AskDocumentProject(request))
            return;
        WsExec(
            QStringLiteral(
                "update buyer_order set projectguid = :pproject where buyer_order_head_id = :phead"),
            {{QStringLiteral("pproject"), request.projectGuid}, {QStringLiteral("phead"), m_currentHeadId}});
        return;
    }
    // The outer join keeps the order item when its part has no article row, so its present project
    // is still found.
    const QVariantMap item =
        WsRow(QStringLiteral("select b.projectguid, a.art_number || ' ' || artname(1, b.art_id) "
                             "part from buyer_order b, article a where a.art_id(+) = b.art_id "
                             "and b.buyer_order_id = :pitem"),
              {{QStringLiteral("pitem"), m_currentItemId}});
    request.projectGuid = item.value(QStringLiteral("PROJECTGUID")).toString();
    request.itemCaption = item.value(QStringLiteral("PART")).toString();
    if (!TPartsServices::AskDocumentProject(request))
        return;
    WsExec(QStringLiteral("update buyer_order set projectguid = :pproject where buyer_order_id = :pitem"),
           {{QStringLiteral("pproject"), request.projectGuid}, {QStringLiteral("pitem"), m_currentItemId}});
    refresh();
}

// Works like the project change: the presence of the item id column decides between one item and
// all items of the current order.
void Tbuyorder_frm::m_mod_agentClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("customer_order_edit")))
        return;
    const bool head = !hasColumn("buyer_order_id");
    // For an order the dialog starts from an agent found on one of its items; items without an
    // agent are passed over.
    const QVariantMap first =
        head ? WsRow(QStringLiteral(
                         "select agent_item_id from buyer_order where buyer_order_head_id = :pid and "
                         "agent_item_id is not null"),
                     {{QStringLiteral("pid"), m_currentHeadId}})
             : WsRow(QStringLiteral("select agent_item_id from buyer_order where buyer_order_id = :pid"),
                     {{QStringLiteral("pid"), m_currentItemId}});
    // An item without an agent reads as 0. The variable carries the present agent into the dialog
    // and the chosen one back out.
    int agent = first.value(QStringLiteral("AGENT_ITEM_ID")).toInt();
    if (!AskDocumentAgent(agent, rowValue("ORDER_PREFIX").toString(), QString()))
        return;
    // An agent below 1 is written as null, which clears the field: 0 becomes null, while 25 is
    // stored as 25.
    const QVariant value = agent < 1 ? QVariant() : QVariant(agent);
    if (head)
        WsExec(
            QStringLiteral("update buyer_order set agent_item_id = :pagent where buyer_order_head_id = :pid"),
            {{QStringLiteral("pagent"), value}, {QStringLiteral("pid"), m_currentHeadId}});
    else
        WsExec(QStringLiteral("update buyer_order set agent_item_id = :pagent where buyer_order_id = :pid"),
               {{QStringLiteral("pagent"), value}, {QStringLiteral("pid"), m_currentItemId}});
    refresh();
}
