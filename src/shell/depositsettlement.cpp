// The deposit invoices settled on a voucher and the reference invoice of a credit
// item, both chosen in the invoice header search.

#include "shell/datamod.h"

#include "base/decimal.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zcomboedit.h"
#include "framework/amounts.h"
#include "rpc/rpcdataset.h"
#include "shell/neighbourservices.h"
#include "shell/procparams_p.h"
#include "shell/shellmessages_p.h"

QString Tdata_mod::DepositOffsetQuestion(int headId, int currencyId)
{
    // The deposits the count before billing counts: the buyer's (a repair order's insurer
    // draft: the insurer's) deposit invoices in the voucher's currency with something left
    // to offset that the voucher does not offset yet.
    TZRpcClientDBQuery *q = prepareQuery(
        {QStringLiteral("select i.filing_prefix, free_deposit(i.inv_id) free_deposit, c.iso_code, c.dec"),
         QStringLiteral("from invoice i, move_temp_head h, currency c"),
         QStringLiteral("where h.temp_id = :phead and c.currency_id = nvl(i.currency_id, 1)"),
         QStringLiteral("  and i.cus_id = nvl(decode(h.service_type, 4, h.insurance_id), h.customer)"),
         QStringLiteral("  and i.inv_type_id in (5, 13) and i.proforma is null and i.inv_st_id is null"),
         QStringLiteral("  and nvl(i.currency_id, 1) = :pcurrency and free_deposit(i.inv_id) > 0"),
         QStringLiteral("  and not exists (select 1 from move_temp_item t where t.temp_head_id = h.temp_id"),
         QStringLiteral("                   and t.temptype_id = 20 and t.deleted is null and t.deposit_id = i.inv_id)"),
         QStringLiteral("order by i.inv_id")},
        {{QStringLiteral("phead"), ftInteger, headId},
         {QStringLiteral("pcurrency"), ftInteger, currencyId > 0 ? currencyId : 1}});
    q->Open();
    QStringList deposits;
    for (q->First(); !q->Eof(); q->Next())
        deposits << FormatB(GetLangText(9523203, QStringLiteral("%s, beszámítható: %s %s")),
                            {q->FieldByName(QStringLiteral("filing_prefix"))->AsString(),
                             qiro::AmountText(q->FieldByName(QStringLiteral("free_deposit"))->AsFloat(),
                                              q->FieldByName(QStringLiteral("dec"))->AsInteger()),
                             q->FieldByName(QStringLiteral("iso_code"))->AsString()});
    q->Close();
    const QString question =
        GetLangText(1011278, QStringLiteral("A vevőnek van beszámítható előleg számlája! Beszámítja most?"));
    return deposits.isEmpty() ? question : question + u'\r' + deposits.join(u'\r');
}

bool Tdata_mod::AddDepositSettlementItems(QWidget *owner, int partnerId, int currencyId, int headId,
                                          int workOrderId)
{
    if (headId == 0)
        return false;
    TInvoiceSearchRequest request;
    request.owner = owner;
    request.multiSelect = true;
    request.partnerId = partnerId;
    // The search in its deposit mode: the advances the voucher (and its repair order) may
    // deduct, shown by number, performance date, order number, free deposit and paid.
    request.invoiceTypes = {5, 13, 85};
    request.fieldList = {8, 1, 10, 23, 42};
    request.currencyId = currencyId;
    request.tempHeadId = headId;
    request.workOrderId = workOrderId;
    if (!TNeighbourServices::ShowInvoiceHeaderSearch(request) || request.chosen.isEmpty())
        return false;
    // An advance is deducted rate by rate with the net and VAT it was invoiced with, less
    // what written invoices and vouchers already deduct at that rate: the two invoices
    // together then charge the VAT of the whole supply to the unit.
    const QStringList sql{
        QStringLiteral(
            "select it.tax_id, max(it.tax_rate) tax_rate, sum(it.curr_netto) net, sum(it.curr_vat) vat,"),
        QStringLiteral("       max(i.rate) rate, max(i.filing_prefix) filing_prefix,"),
        QStringLiteral("       (select nvl(sum(o.curr_netto), 0) from inv_item o, invoice oi"),
        QStringLiteral("         where oi.inv_id = o.inv_id and o.temptype_id = 20 and oi.proforma is null"),
        QStringLiteral("           and o.original_inv_id = i.inv_id and o.tax_id = it.tax_id) old_net,"),
        QStringLiteral("       (select nvl(sum(o.curr_vat), 0) from inv_item o, invoice oi"),
        QStringLiteral("         where oi.inv_id = o.inv_id and o.temptype_id = 20 and oi.proforma is null"),
        QStringLiteral("           and o.original_inv_id = i.inv_id and o.tax_id = it.tax_id) old_vat,"),
        QStringLiteral(
            "       (select nvl(sum(t.curr_netto), 0) from move_temp_item t where t.temptype_id = 20"),
        QStringLiteral(
            "         and t.deleted is null and t.deposit_id = i.inv_id and t.tax_id = it.tax_id) old_tnet,"),
        QStringLiteral(
            "       (select nvl(sum(t.curr_vat), 0) from move_temp_item t where t.temptype_id = 20"),
        QStringLiteral(
            "         and t.deleted is null and t.deposit_id = i.inv_id and t.tax_id = it.tax_id) old_tvat"),
        QStringLiteral("from invoice i, inv_item it"),
        QStringLiteral("where it.inv_id = i.inv_id and it.temptype_id <> 20 and it.tax_id is not null"),
        QStringLiteral("  and (it.temptype_id <> 8 or it.menutype = 100) and i.inv_id = :pinv_id"),
        QStringLiteral("group by i.inv_id, it.tax_id"),
        QStringLiteral("order by min(it.item_no)")};
    const auto money = [](TField *f) { return qiro::Decimal::FromDouble(f->AsFloat()); };
    for (const int invoiceId : std::as_const(request.chosen)) {
        // The lines are read first: writing them runs on the module's common objects too.
        QList<TMoveTempItem> items;
        TZRpcClientDBQuery *q = prepareQuery(sql, {{QStringLiteral("pinv_id"), ftInteger, invoiceId}});
        q->Open();
        for (q->First(); !q->Eof(); q->Next()) {
            // Written deductions are stored negative, a voucher's wait positive.
            const qiro::Decimal net = money(q->FieldByName(QStringLiteral("net"))) +
                                      money(q->FieldByName(QStringLiteral("old_net"))) -
                                      money(q->FieldByName(QStringLiteral("old_tnet")));
            const qiro::Decimal vat = money(q->FieldByName(QStringLiteral("vat"))) +
                                      money(q->FieldByName(QStringLiteral("old_vat"))) -
                                      money(q->FieldByName(QStringLiteral("old_tvat")));
            if (!(net + vat > qiro::Decimal()))
                continue;
            const double rate = q->FieldByName(QStringLiteral("rate"))->AsFloat();
            TMoveTempItem item;
            item.itemNo = 0;
            item.description = q->FieldByName(QStringLiteral("filing_prefix"))->AsString();
            item.quantity = 1;
            item.depositId = invoiceId;
            item.rate = rate;
            item.currVat = vat.ToDouble();
            item.currNetto = net.ToDouble();
            item.currPrice = item.currNetto;
            const bool foreign = rate != 1 && rate != 0;
            item.taxValue = foreign ? RoundDecimals(m_amountDecimals, ConvertFromCurrency(item.currVat, rate))
                                    : item.currVat;
            item.value = foreign ? RoundDecimals(m_amountDecimals, ConvertFromCurrency(item.currNetto, rate))
                                 : item.currNetto;
            item.price = item.value;
            item.taxRate = q->FieldByName(QStringLiteral("tax_rate"))->AsFloat();
            item.taxId = q->FieldByName(QStringLiteral("tax_id"))->AsInteger();
            items << item;
        }
        q->Close();
        for (TMoveTempItem &item : items) {
            int tempId = 0;
            WriteMoveTempItem1(tempId, headId, 20, item);
        }
    }
    return true;
}

void Tdata_mod::ChooseReferenceInvoice(int partnerId, int searchKind, int articleId,
                                       const QString &articleText, const QString &orderNumber,
                                       TZCustomComboEdit *edit, int searchMode)
{
    if (partnerId == 0 || !edit)
        return;
    TInvoiceSearchRequest request;
    request.owner = edit->window();
    request.partnerId = partnerId;
    request.invoiceTypes = {8, 5, 13};
    request.searchKind = searchKind;
    request.searchMode = searchMode;
    request.searchText = edit->text();
    if (!TNeighbourServices::ShowInvoiceHeaderSearch(request) || request.chosen.isEmpty()) {
        edit->clear();
        edit->SetCustomValue(QVariant());
        return;
    }
    const int invoiceId = request.chosen.first();
    const bool countItems = articleId > 0 || !orderNumber.isEmpty();
    QStringList sql{QStringLiteral("select filing_prefix, inv_std_id ")};
    QList<std::tuple<QString, TFieldType, QVariant>> params{
        {QStringLiteral("pinv_id"), ftInteger, invoiceId}};
    if (countItems) {
        sql << QStringLiteral(", (select count(*) from inv_item t where t.inv_id = i.inv_id and ") +
                   (orderNumber.isEmpty() ? QStringLiteral("t.art_id = :part_id) n")
                                          : QStringLiteral("t.order_no = :porder_no) n"));
        if (orderNumber.isEmpty())
            params.append({QStringLiteral("part_id"), ftInteger, articleId});
        else
            params.append({QStringLiteral("porder_no"), ftString, orderNumber});
    }
    sql << QStringLiteral("from invoice i where i.inv_id = :pinv_id");
    QStringList columns{QStringLiteral("filing_prefix"), QStringLiteral("inv_std_id")};
    if (countItems)
        columns << QStringLiteral("n");
    QVariantList v;
    if (!lookupRow(sql, params, columns, v))
        return;
    if (countItems && (!articleText.isEmpty() || !orderNumber.isEmpty()) && JsonToIntDef(v.at(2)) == 0) {
        // The order number names what is missing when there is one, else the article.
        const bool byOrder = !orderNumber.isEmpty();
        qiro::detail::ShowShellMessage(
            FormatB(GetLangText(1013198, QStringLiteral("A kiválasztott számlán nem található a %s %s")),
                    {byOrder ? orderNumber : articleText,
                     byOrder ? GetLangText(1003504, QStringLiteral("Rendelésszám"))
                             : GetLangText(1003002, QStringLiteral("Cikk"))}));
        return;
    }
    if (JsonToIntDef(v.at(1)) != 0) {
        qiro::detail::ShowShellMessage(GetLangText(
            1012926, QStringLiteral("A kiválasztott számla sztornó számla, nem lehet hivatkozni rá!")));
        return;
    }
    edit->setText(JsonToStrDef(v.at(0)));
    edit->SetCustomValue(invoiceId);
}
