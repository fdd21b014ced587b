// The delivery note's lines taken from elsewhere: stock rows, open buyer orders and
// tenders loaded by the server's reading procedures in id chunks, the buyer-order prices
// offered again where they changed, and the colours of the lines.

#include "parts/common/partstext.h"
#include "parts/documents/shipment/shipmentv.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "documents/output/bigquestion.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/salesources.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/temp/tempvouchersession.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using qiro::Decimal;
using qiro::parts::PartsText;
using namespace qiro::masterdata;

namespace {

// Returned by ItemRowStyle for a row whose item id is 0, before any other test is made.
constexpr int kNotSentStyle = 91;

} // namespace

// The tests run in order and the first match wins. Item id 0 gives style 91 on temporary and
// written notes alike, any other row of a written note gets 0, and only temporary rows go on to
// SellItemRowStyle, where the price counts merely as zero or not zero.
int Tshipment_v_frm::ItemRowStyle(int itemId, int itemType, int verify, const Decimal &price, bool temporary,
                                  bool zeroPriceWarned)
{
    if (itemId == 0)
        return kNotSentStyle;
    if (!temporary)
        return 0;
    return SellItemRowStyle(itemType, verify, price.IsZero(), zeroPriceWarned);
}

void Tshipment_v_frm::sourcesChanged()
{
    // Without the data module the walk-in test is skipped, and a positive customer id is enough to
    // enable orders and tenders.
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool newNote = can_edit && shipment_id <= 0;
    b_store->setEnabled(newNote);
    // The counter's walk-in buyer has no orders or tenders of its own.
    const bool buyer = newNote && customer_id > 0 &&
                       (!dm || customer_id != dm->GetSysParamInt(QStringLiteral("receipt_customer")));
    btn_orders->setEnabled(buyer);
    btn_tender->setEnabled(buyer);
}

bool Tshipment_v_frm::insert_order_items(const QString &procedure, const QStringList &ids, bool keepUnlocked,
                                         bool allRows)
{
    // Capitals serve the comparisons below only; the loader gets the procedure name as the caller
    // spelled it.
    const QString name = procedure.toUpper();
    TSourceItemsLoad load;
    load.procedure = procedure;
    load.ids = ids;
    load.add("pdec", m_homeDecimals);
    load.add("prate", 1);
    load.add("pcdec", m_homeDecimals);
    load.addSaleSource(customer_id, allRows, cdb_defstore->currentData().toInt());
    if (name == QLatin1String("READ_TENDER_ITEMS"))
        load.add("prendelhet", QStringLiteral("N"));
    if (name == QLatin1String("READ_BUYER_ORDER_ITEMS"))
        load.add("pchangememo", PartsText(1011900, "Rendelés tétel módosítva"));
    // A sale that is not an export sends null here, not 0.
    load.add("pexport", IsExportSaleType(export_type->currentData().toInt()) ? QVariant(1) : QVariant());
    load.errorTexts = {{-20002, 1011459}, {-20001, 1011216}};
    load.keepUnlocked = keepUnlocked;
    load.lockInfo = e_vnumber->text().trimmed();
    load.quiet = DbGrid1;
    const bool ok = LoadSourceItems(*m_voucher, load, [this](int &id) { return write_head(id); });
    // Taken over even when the load failed, because the head may exist by then; btn_tenderClick
    // and b_storeClick look at temp_head_id to decide whether to read the voucher again.
    if (m_voucher->HeadId() > 0)
        temp_head_id = m_voucher->HeadId();
    return ok;
}

void Tshipment_v_frm::btn_ordersClick(bool pressed)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !btn_orders->isEnabled())
        return;
    qiro::parts::TSaleOrderChoice choice;
    choice.customerId = customer_id;
    choice.customerText = cb_customer->text();
    choice.pressed = pressed;
    choice.statesLocked = true;
    QStringList ids;
    if (!qiro::parts::ChooseSaleOrderItems(this, choice, ids) ||
        !insert_order_items(QStringLiteral("READ_BUYER_ORDER_ITEMS"), ids, false, false))
        return;
    items_changed = true;
    read_head();
    qmem_reread();
    // Comes after qmem_reread, since the price offer works on m_items and has to find the new
    // order lines there. Parameter values other than 3 leave the prices alone.
    if (dm->GetSysParamInt(QStringLiteral("order_inv_act_price")) == 3)
        change_order_prices();
    DbGrid1->setFocus();
}

void Tshipment_v_frm::btn_tenderClick()
{
    QStringList ids;
    if (!btn_tender->isEnabled() || !qiro::parts::ChooseSaleTenderItems(this, customer_id, cb_customer->text(), ids))
        return;
    if (insert_order_items(QStringLiteral("READ_TENDER_ITEMS"), ids, false, false))
        items_changed = true;
    // Depends on the head and not on the load's result, so whatever a failed load left on the
    // voucher is shown too.
    if (temp_head_id > 0) {
        read_head();
        qmem_reread();
    }
}

void Tshipment_v_frm::b_storeClick()
{
    QStringList ids;
    bool wholeRows = false;
    if (!b_store->isEnabled() ||
        !qiro::parts::ChooseSaleStockRows(this, cdb_defstore->currentData().toInt(), ids, wholeRows))
        return;
    // The chooser sets wholeRows, which becomes allRows in the load; orders and tenders pass false
    // there.
    if (insert_order_items(QStringLiteral("READ_STORE_ITEMS"), ids, false, wholeRows))
        items_changed = true;
    if (temp_head_id > 0) {
        read_head();
        qmem_reread();
    }
}

void Tshipment_v_frm::change_order_prices()
{
    // The offer needs both a temporary voucher on the server and an open item set, so it does
    // nothing before the first head is written.
    if (temp_head_id <= 0 || !m_items->Active())
        return;
    if (qiro::parts::OfferOrderPrices(this, m_items.get(), temp_head_id, m_homeDecimals)) {
        items_changed = true;
        qmem_reread();
    }
}
