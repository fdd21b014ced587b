// The delivery note's lines taken from elsewhere: stock rows, open buyer orders and
// tenders loaded by the server's reading procedures in id chunks, the buyer-order prices
// offered again where they changed, and the colours of the lines.

#include "parts/documents/shipment/shipmentv.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "documents/output/bigquestion.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "parts/temp/tempvouchersession.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using qiro::Decimal;
using namespace qiro::masterdata;

namespace {

constexpr int kNotSentStyle = 91;

QString siText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QStringList idTexts(const QList<int> &ids)
{
    QStringList out;
    for (int id : ids)
        out << QString::number(id);
    return out;
}

} // namespace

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
    const QString name = procedure.toUpper();
    TSourceItemsLoad load;
    load.procedure = procedure;
    load.ids = ids;
    const auto add = [&load](const char *key, const QVariant &value) {
        load.params << qMakePair(QString::fromLatin1(key), value);
    };
    add("pdec", m_homeDecimals);
    add("prate", 1);
    add("pcdec", m_homeDecimals);
    if (name == QLatin1String("READ_STORE_ITEMS")) {
        add("cusid", customer_id);
        add("only_1", allRows ? QStringLiteral("n") : QStringLiteral("y"));
    } else {
        add("pstock", cdb_defstore->currentData().toInt());
    }
    if (name == QLatin1String("READ_TENDER_ITEMS"))
        add("prendelhet", QStringLiteral("N"));
    if (name == QLatin1String("READ_BUYER_ORDER_ITEMS"))
        add("pchangememo", siText(1011900, "Rendelés tétel módosítva"));
    add("pexport", IsExportSaleType(export_type->currentData().toInt()) ? QVariant(1) : QVariant());
    load.errorTexts = {{-20002, 1011459}, {-20001, 1011216}};
    load.keepUnlocked = keepUnlocked;
    m_voucher->SetLockInfo(e_vnumber->text().trimmed());
    // The grid is not redrawn line by line while many rows arrive.
    DbGrid1->setUpdatesEnabled(false);
    const auto restore = qScopeGuard([this] { DbGrid1->setUpdatesEnabled(true); });
    const bool ok = LoadSourceItems(*m_voucher, load, [this](int &id) { return write_head(id); });
    if (m_voucher->HeadId() > 0)
        temp_head_id = m_voucher->HeadId();
    return ok;
}

void Tshipment_v_frm::btn_ordersClick(bool pressed)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !btn_orders->isEnabled())
        return;
    TBuyerOrdersRequest request;
    request.owner = this;
    request.customerId = customer_id;
    request.customerText = cb_customer->text();
    request.orderTypes = QStringLiteral("1,13,15");
    request.notReserved = dm->GetSysParamFlag(QStringLiteral("sell_not_reserved_orders"));
    request.stateMask = pressed && request.notReserved ? 30 : 24;
    request.stateLocked = true;
    if (!TPartsServices::ShowBuyerOrders(request) || request.chosen.isEmpty())
        return;
    if (!insert_order_items(QStringLiteral("READ_BUYER_ORDER_ITEMS"), idTexts(request.chosen), false, false))
        return;
    items_changed = true;
    read_head();
    qmem_reread();
    if (dm->GetSysParamInt(QStringLiteral("order_inv_act_price")) == 3)
        change_order_prices();
    DbGrid1->setFocus();
}

void Tshipment_v_frm::btn_tenderClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !btn_tender->isEnabled())
        return;
    TTenderItemsChoice choice;
    choice.owner = this;
    choice.siteId = dm->OwnSiteId();
    choice.customerId = customer_id;
    choice.customerText = cb_customer->text();
    if (!TPartsServices::ChooseTenderItems(choice) || choice.chosen.isEmpty())
        return;
    if (insert_order_items(QStringLiteral("READ_TENDER_ITEMS"), idTexts(choice.chosen), false, false))
        items_changed = true;
    if (temp_head_id > 0) {
        read_head();
        qmem_reread();
    }
}

void Tshipment_v_frm::b_storeClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_store->isEnabled())
        return;
    TStoreListChoice choice;
    choice.owner = this;
    choice.siteId = dm->OwnSiteId();
    choice.storeKinds = QStringLiteral("4\n6\n7");
    choice.changePart = dm->GetSysParamFlag(QStringLiteral("auto_changepart"));
    choice.stockId = cdb_defstore->currentData().toInt();
    if (!TPartsServices::OpenStoreListChooser(choice) || choice.chosen.isEmpty())
        return;
    if (insert_order_items(QStringLiteral("READ_STORE_ITEMS"), idTexts(choice.chosen), false, choice.fullStock))
        items_changed = true;
    if (temp_head_id > 0) {
        read_head();
        qmem_reread();
    }
}

void Tshipment_v_frm::change_order_prices()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || temp_head_id <= 0 || !m_items->Active())
        return;
    const auto field = [this](const char *name) { return m_items->FindField(QString::fromLatin1(name)); };
    const TField *order = field("BUYER_ORDER");
    QList<TSellOrderPriceLine> lines;
    for (int p = 0; order && p < m_items->RecordCount(); ++p) {
        if (m_items->ValueAt(p, order).toInt() <= 0)
            continue;
        const auto value = [&](const char *name) {
            const TField *f = field(name);
            return f ? Decimal::FromVariant(m_items->ValueAt(p, f)) : Decimal();
        };
        const TField *art = field("ART_NUMBER");
        lines << TSellOrderPriceLine{art ? m_items->ValueAt(p, art).toString() : QString(), value("ORDER_PRICE"),
                                     value("ORDER_DISCOUNT"), value("PRICE"), value("DISCOUNT")};
    }
    const QStringList differences = SellOrderPriceDifferences(
        lines, m_homeDecimals,
        siText(1012908, "%s: rendelési ár %s, engedmény %s%% - mostani ár %s, engedmény %s%%"));
    if (differences.isEmpty())
        return;
    const int answer = BigQuestionText(
        this, siText(-111, "Figyelmeztetés"), differences.join(QLatin1Char('\n')),
        siText(1005081, "A rendelés óta megváltozott a tételek ára vagy engedménye. Melyik árat számlázza?"), true,
        false, false, siText(1004415, "Rendelési ár"), siText(1005080, "Mostani ár"), siText(1000036, "Mégsem"), 6, 7,
        2, 1);
    if (answer == 7)
        return;
    // The order's price, or else the order lines come off the note again.
    RunRegisterProc(answer == 6 ? QStringLiteral("set_order_price_to_temp")
                                : QStringLiteral("delete_order_items_from_temp"),
                    {{QStringLiteral("pid"), temp_head_id}});
    items_changed = true;
    qmem_reread();
}
