// The counter voucher's lines taken from elsewhere: stock rows, the buyer's open orders,
// tenders and earlier invoices loaded by the server's reading procedures in id chunks,
// the order prices offered again where they changed; and a scanned barcode, which opens
// the part's line when the voucher has one and starts a new part line otherwise.

#include "parts/counter/counter.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "invoicing/search/billlist.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/salesources.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/master/search/barcodelookup.h"
#include "parts/temp/tempvouchersession.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using namespace qiro::masterdata;

void Tcounter_frm::sourcesChanged()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool parts = cdb_itemtype->findData(1) >= 0;
    for (QPushButton *b : {b_store, b_orders, b_tender})
        b->setVisible(parts);
    // The lines are chosen among the store's stock, which only a user with the stock query
    // right may see: anyone else takes the parts through "Új tétel".
    b_store->setVisible(parts && HasRight(QStringLiteral("store_inf"), false));
    b_store->setEnabled(parts && !m_writing);
    // The walk-in buyer of the receipts has no orders or tenders of his own.
    const bool buyer = parts && customer_id > 0 &&
                       (!dm || customer_id != dm->GetSysParamInt(QStringLiteral("receipt_customer")));
    b_orders->setEnabled(buyer && !m_writing);
    b_tender->setEnabled(buyer && !m_writing);
    b_old_invoice->setEnabled(!m_writing);
}

bool Tcounter_frm::insert_order_items(const QString &procedure, const QStringList &ids, bool allRows)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const QString name = procedure.toUpper();
    TSourceItemsLoad load;
    load.procedure = procedure;
    load.ids = ids;
    load.add("pdec", dm->DefaultCurrencyData().currency_decimal);
    load.add("prate", rate().ToDouble());
    load.add("pcdec", decimals());
    load.add("ptemp_type", cdb_itemtype->currentData().toInt());
    load.add("pexport", export_flag_text.isEmpty() ? QVariant() : QVariant(1));
    load.addSaleSource(customer_id, allRows, cdb_defstore->currentData().toInt());
    if (name == QLatin1String("READ_TENDER_ITEMS")) {
        load.add("prendelhet", QStringLiteral("Y"));
        load.add("ptemptype", cdb_itemtype->currentData().toInt());
    }
    if (name == QLatin1String("READ_INVOICE_ITEMS")) {
        load.add("pprefix", current_prefix);
        load.add("porder_no", e_order_number->text());
        load.add("pcustomer", customer_id);
    }
    if (name == QLatin1String("READ_BUYER_ORDER_ITEMS")) {
        load.add("pchangememo", GetLangText(1011900, QStringLiteral("Rendelés tétel módosítva")));
        load.add("pchange_cus",
                 dm->GetSysParamFlag(QStringLiteral("part_sales_from_different_customer_order"))
                     ? QVariant(QStringLiteral("y"))
                     : QVariant());
    }
    load.errorTexts = {{-20003, 1011218},
                       {-20001, 1011216},
                       {-20002, name == QLatin1String("READ_INVOICE_ITEMS") ? 1011217 : 1011459}};
    load.lockInfo = e_inv_number->currentText().trimmed();
    load.quiet = DbGrid1;
    const bool ok = LoadSourceItems(*m_voucher, load, [this](int &id) { return write_head(id); });
    if (m_voucher->HeadId() > 0)
        temp_head_id = m_voucher->HeadId();
    return ok;
}

void Tcounter_frm::afterSourceLoad(bool retax)
{
    modified = true;
    // The sale direction's VAT goes onto the lines just taken.
    if (retax && !export_flag_text.isEmpty())
        set_to_export();
    else
        qmem_reread();
    DbGrid1->setFocus();
}

void Tcounter_frm::b_storeClick()
{
    QStringList ids;
    bool wholeRows = false;
    if (!b_store->isEnabled() ||
        !qiro::parts::ChooseSaleStockRows(this, cdb_defstore->currentData().toInt(), ids, wholeRows))
        return;
    if (insert_order_items(QStringLiteral("READ_STORE_ITEMS"), ids, wholeRows))
        afterSourceLoad(true);
}

void Tcounter_frm::b_ordersClick(bool pressed)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_orders->isEnabled())
        return;
    qiro::parts::TSaleOrderChoice choice;
    choice.customerId = customer_id;
    choice.customerText = cb_customer->text();
    choice.pressed = pressed;
    choice.otherCustomersOrders = dm->GetSysParamFlag(QStringLiteral("part_sales_from_different_customer_order"));
    QStringList ids;
    if (!qiro::parts::ChooseSaleOrderItems(this, choice, ids) ||
        !insert_order_items(QStringLiteral("READ_BUYER_ORDER_ITEMS"), ids, false))
        return;
    afterSourceLoad(true);
    if (dm->GetSysParamInt(QStringLiteral("order_inv_act_price")) == 3)
        change_order_prices();
}

void Tcounter_frm::b_tenderClick()
{
    QStringList ids;
    if (!b_tender->isEnabled() || !qiro::parts::ChooseSaleTenderItems(this, customer_id, cb_customer->text(), ids))
        return;
    if (insert_order_items(QStringLiteral("READ_TENDER_ITEMS"), ids, false))
        afterSourceLoad(false);
}

void Tcounter_frm::b_old_invoiceClick()
{
    if (!b_old_invoice->isEnabled())
        return;
    TInvoiceItemSearchArgs args;
    args.owner = this;
    args.invoiceTypeId = inv_type_id;
    args.chooseItems = true;
    args.multiSelect = true;
    args.fields = {16, 3, 17, 10, 18, 11};
    args.customerId = customer_id;
    args.documentNumber = current_prefix;
    if (!ChooseOldInvoiceItems(args) || args.chosenItems.isEmpty())
        return;
    if (insert_order_items(QStringLiteral("READ_INVOICE_ITEMS"), args.chosenItems, false))
        afterSourceLoad(true);
}

void Tcounter_frm::change_order_prices()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || temp_head_id <= 0)
        return;
    const bool was = DbGrid1->updatesEnabled();
    DbGrid1->setUpdatesEnabled(false);
    const auto restore = qScopeGuard([this, was] { DbGrid1->setUpdatesEnabled(was); });
    if (qiro::parts::OfferOrderPrices(this, m_items.get(), temp_head_id, dm->DefaultCurrencyData().currency_decimal)) {
        modified = true;
        qmem_reread();
    }
}

void Tcounter_frm::ZFormScan(const QString &code)
{
    scanned_text = code;
    // A barcode is a part's: the part line type, when the prefix takes it.
    if (cdb_itemtype->currentData().toInt() != 1) {
        const int index = cdb_itemtype->findData(1);
        if (index < 0)
            return;
        cdb_itemtype->setCurrentIndex(index);
    }
    if (m_items->Active()) {
        QString number;
        BarcodeToPartNumber(code, true, number);
        number = number.trimmed();
        // A code that names no part was told; nothing is added for it.
        if (number.isEmpty())
            return;
        // The part's line when the voucher has one: opened, not added twice.
        const TField *part = m_items->FindField(QStringLiteral("ART_NUMBER"));
        for (int r = 0; part && r < DbGrid1->RowCount(); ++r)
            if (m_items->ValueAt(DbGrid1->RowPosition(r), part).toString().trimmed().compare(number, Qt::CaseInsensitive) ==
                0) {
                DbGrid1->SetFocusedRowIndex(r);
                rowChanged();
                if (b_mod_rec->isEnabled())
                    b_mod_recClick();
                return;
            }
    }
    if (B_new_rec->isEnabled())
        newLines(true);
}
