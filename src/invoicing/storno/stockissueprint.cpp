#include "invoicing/storno/stockissueprint.h"

#include "base/decimal.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "documents/print/voucherprint.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <memory>

namespace inv = qiro::invoicing;

TDataSet *IssueTicketCopyTexts(const QString &voucherPrefix, const QString &documentPrefix)
{
    if (!Tdata_mod::Instance() || !Tbase_datas_modul::Instance())
        return nullptr;
    const bool ownPrefix = !voucherPrefix.isEmpty() && voucherPrefix != documentPrefix;
    const QString copyPrefix =
        ownPrefix ? voucherPrefix : Tdata_mod::Instance()->GetSysParamStr(QStringLiteral("copytext_ident_prefix")).trimmed();
    if (copyPrefix.isEmpty()) {
        AppMessageDlg(GetLangText(1100607, QStringLiteral("Kivétjegy nyomtatás nem lehetséges, kérem előbb állítsa "
                                                          "be a prefixet a következő rendszerparaméterhez:")) +
                          QLatin1Char('\n') +
                          GetLangText(1100608, QStringLiteral("\"Rendszerkapcsolók - Raktári rendszerparaméterek - "
                                                              "Számla nyomtatás utáni kivétjegy példányszövegeit "
                                                              "meghatározó prefix\" !")),
                      mtWarning, mbOK);
        return nullptr;
    }
    TDataSource *copyTexts = Tbase_datas_modul::Instance()->GetCopyTextDS(copyPrefix);
    TDataSet *copies = copyTexts ? copyTexts->DataSet() : nullptr;
    const TField *first = copies && copies->Active() ? copies->FindField(QStringLiteral("COPYTEXT1")) : nullptr;
    if (!first || copies->RecordCount() == 0 || copies->ValueAt(0, first).toString().trimmed().isEmpty()) {
        AppMessageDlg(FormatB(GetLangText(1000650, QStringLiteral("Please set copy texts for the prefix \"%s\" in "
                                                                  "Prefix Editor !")),
                              {copyPrefix}),
                      mtWarning, mbOK);
        return nullptr;
    }
    return copies;
}

bool PrintStockIssueVoucher(QWidget *owner, const TStockIssuePrint &p)
{
    Q_UNUSED(owner);
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || p.stockVoucherId <= 0 || p.invoiceId <= 0 || !dm->GetSysParamFlag(QStringLiteral("kivet_after_szla")))
        return false;
    // The written invoice's head with its stock voucher.
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("langid"), dm->GetDefLangIndex() + 1);
    JsonPut(doc, QStringLiteral("headid"), p.invoiceId);
    TZRpcClientDBDataset head;
    head.LoadJsonResult(dm->GetAppSession()->Call(QStringLiteral("invoice_document.sell_read_inv_head"), {doc}));
    const auto v = [&head](const char *name) {
        const TField *f = head.Active() ? head.FindField(QString::fromLatin1(name)) : nullptr;
        return f && head.RecordCount() > 0 ? head.ValueAt(0, f) : QVariant();
    };
    const QString invoicePrefix = v("prefix_id").toString().trimmed();
    const QString voucherPrefix = v("voucher_prefix").toString().trimmed();
    // A stock voucher of its own prefix keeps that prefix's copy texts; one numbered as the
    // invoice takes those of the prefix the installation names for it.
    const bool ownPrefix = !voucherPrefix.isEmpty() && voucherPrefix != invoicePrefix;
    TDataSet *copies = IssueTicketCopyTexts(voucherPrefix, invoicePrefix);
    if (!copies)
        return false;
    // The part lines at the certified purchase prices of the stock moves, by locator.
    TZRpcClientDBQuery items;
    items.SetSession(dm->GetAppSession());
    items.SetSql(QStringList{
        QStringLiteral("select a.art_number, i.art_name description, i.quantity, (select u.code from art_unit u where "
                       "u.unit_id = a.unit_id) unitname, nvl((select max(s.certified_purchprice) from storemove s "
                       "where s.voucher_id = :voucher and s.art_id = i.art_id), i.price) price, i.art_id, a.locator%1")
            .arg(p.freeStock ? QStringLiteral(", freestore(i.art_id) free_store") : QString()),
        QStringLiteral("from inv_item i, article a"),
        QStringLiteral("where i.inv_id = :inv and i.temptype_id = 1 and a.art_id = i.art_id"),
        QStringLiteral("order by a.locator, i.item_no")});
    qiro::masterdata::SetRegisterParam(items, QStringLiteral("voucher"), p.stockVoucherId);
    qiro::masterdata::SetRegisterParam(items, QStringLiteral("inv"), p.invoiceId);
    items.Open();
    if (items.RecordCount() == 0)
        return false;

    tvheadrec h;
    h.defaultFormatId = v("default_format_id").toInt();
    h.voucherFormatId = ownPrefix ? v("voucher_format").toInt() : v("voucher_format_id").toInt();
    h.prefixGroup = v("prefix_group_id").toInt();
    h.prefix = voucherPrefix;
    h.year = v("voucher_year").toInt();
    h.serial = v("voucher_serial").toInt();
    h.voucherNumber = ownPrefix ? QStringLiteral("%1-%2/%3")
                                      .arg(voucherPrefix)
                                      .arg(h.year)
                                      .arg(h.serial, 6, 10, QLatin1Char('0'))
                                : v("filing_number").toString().trimmed();
    h.direction = 2;
    h.voucherDate = QDateTime(inv::ReplyDate(v("cre_date")), QTime(0, 0));
    h.customerZip = v("cus_postcode").toString().trimmed();
    h.customerStreet = v("cus_address").toString().trimmed();
    h.customerName = v("cus_name").toString().trimmed();
    h.customerCity = v("city").toString().trimmed();
    h.customerTaxNumber = v("cus_cessnum").toString();
    h.customerCode = v("cus_code").toString();
    h.customerStatNumber = v("cus_ksh_ico").toString();
    // In the buyer's language of vouchers, where he has one.
    h.printLanguage = v("inv_lang_id").toInt();
    FillOwnCompany(h);
    h.memo = p.memo;
    h.issuedBy = v("cus_link_name").toString();
    h.invoiceNumber = v("filing_number").toString().trimmed();
    h.prefixText = v("prefix_szoveg").toString();
    // A credit note cancelling an invoice prints the cancellation banner.
    const bool storno = v("inv_std_id").toInt() != 0;
    // A caller that has not summed the stock value (the sales invoice, the counter) gets the
    // sum of the printed lines, so the total matches them.
    double total = p.stockValueTotal;
    if (total == 0) {
        const TField *quantity = items.FindField(QStringLiteral("quantity"));
        const TField *price = items.FindField(QStringLiteral("price"));
        qiro::Decimal sum;
        for (int row = 0; quantity && price && row < items.RecordCount(); ++row)
            sum += qiro::Decimal::FromVariant(items.ValueAt(row, quantity)) * qiro::Decimal::FromVariant(items.ValueAt(row, price));
        total = sum.ToDouble();
    }
    // The draft the invoice was written from is gone with the write: the print counts on
    // the stock voucher it printed.
    return PrintVoucher(h, &items, copies, p.stockVoucherId, 6, total, 0, storno, true, true, QString(), 1, 0,
                        false);
}

bool PrintSaleIssueVoucher(QWidget *owner, int invoiceId, int stockVoucherId, const QString &memo)
{
    TStockIssuePrint issue;
    issue.invoiceId = invoiceId;
    issue.stockVoucherId = stockVoucherId;
    issue.memo = memo;
    issue.freeStock = true;
    return PrintStockIssueVoucher(owner, issue);
}
