// The opening invoices file of the dealer-data export: the balances of the invoices that
// open the year, with their partners and booking titles.

#include "exchange/q2export/q2exportrun.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "exchange/core/q2sections.h"
#include "exchange/jobs/jobshelpers.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

namespace qiro::exchange {

namespace {

// The head of an opening invoice with its first line's booking title; the address as
// the invoice's partner version gives it, the phone of the partner as it is now.
const QString kOpeningInvoiceSql = QStringLiteral(
    "select i.inv_id, i.cus_id customer, c.cus_guid, h.cus_h_name cus_name, h.cus_h_cessnum cus_cessnum, "
    "h.cus_h_postcode cus_postcode, h.cus_h_city city, h.cus_h_address cus_address, h.ksh_ico, "
    "h.cush_bank_accountno, c.cus_tel phone, nvl(i.inv_value, 0) + nvl(i.tax_value, 0) amount, i.filing_prefix, "
    "(select t.book_id from inv_item t where t.inv_id = i.inv_id order by t.item_no, t.invitem_id limit 1) book_id "
    "from invoice i left join customer c on c.cus_id = i.cus_id left join cus_history h on h.cus_version_id = "
    "i.cus_version_id where i.inv_id = :pinv");

} // namespace

void TQ2ExportRun::ExportOpeningInvoices(const QList<qint64> &ids, const QString &period, const QString &toDate,
                                         QStringList &out, QString &name, const bool &stop)
{
    if (stop || ids.isEmpty())
        return;
    const qint64 largest = *std::max_element(ids.begin(), ids.end());
    StartOpeningFile(QStringLiteral("NS_") + QString::number(largest));

    QList<QStringList> rows;
    QStringList titles;
    const QString head = QStringLiteral("NS") + QString::number(largest);
    const QString firstOfYear = Q2Date(QDate(ClockNow().date().year(), 1, 1));
    for (const qint64 id : ids) {
        TZRpcClientDBQuery q;
        OpenQuery(q, kOpeningInvoiceSql, {{QStringLiteral("pinv"), id}});
        if (q.IsEmpty())
            continue;
        WriteAddressSection(m_writer, CurrentRowOf(q));
        rows.append({QStringLiteral("S") + QString::number(id),
                     Q2NumberText(q.FieldByName(QStringLiteral("amount"))->Value()), Field(q, "customer"),
                     firstOfYear, Field(q, "book_id"), head, Field(q, "filing_prefix")});
    }
    {
        // The titles of every line of the invoices, each once, in the order read.
        QStringList idTexts;
        for (const qint64 id : ids)
            idTexts.append(QString::number(id));
        TZRpcClientDBQuery q;
        OpenQuery(q,
                  QStringLiteral("select b.book_id code, b.booking_code, b.k_jogc_id, b.in_out_flag, "
                                 "paramsname('INV_BOOKING_CODES', :langid, b.book_id) name, min(t.invitem_id) "
                                 "first_item from inv_booking_codes b join inv_item t on t.book_id = b.book_id "
                                 "where instr(:pids, ',' || t.inv_id || ',') > 0 group by b.book_id, "
                                 "b.booking_code, b.k_jogc_id, b.in_out_flag order by first_item"),
                  {{QStringLiteral("langid"), LanguageParam()},
                   {QStringLiteral("pids"), u',' + idTexts.join(u',') + u','}});
        WriteBookingCodeSections(q, QStringLiteral("E"));
    }
    FinishOpeningFile(head, period, head, toDate, rows, out, name);
}

void TQ2ExportRun::StartOpeningFile(const QString &fileName)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // No id of its own: the header keeps the id of the file before it in this run.
    m_writer.site = dm ? dm->OwnSiteData().code : QString();
    m_writer.fileName = fileName;
    m_writer.WriteHeader(dm ? dm->GetServerDateTime().date() : ClockNow().date());
    m_writer.lastAddressCustomer = 0;
}

void TQ2ExportRun::FinishOpeningFile(const QString &compNumber, const QString &period, const QString &id,
                                     const QString &toDate, const QList<QStringList> &rows, QStringList &out,
                                     QString &name)
{
    m_writer.WriteSection(
        QStringLiteral("OPENINGYEARHEADER"),
        {QStringLiteral("COMPNUMBER"), QStringLiteral("NAME"), QStringLiteral("ID"),
         QStringLiteral("CLOSEDATE"), QStringLiteral("NOTE"), QStringLiteral("TYPE")},
        {{compNumber, period, id, toDate, GetLangText(1011340, QString()), QStringLiteral("N")}});
    m_writer.WriteSection(QStringLiteral("OPENYEAR"),
                          {QStringLiteral("ID"), QStringLiteral("SUM"), QStringLiteral("ADDRESSID"),
                           QStringLiteral("DATE"), QStringLiteral("CODEID"), QStringLiteral("HEADID"),
                           QStringLiteral("DESCRIPTION")},
                          rows);
    name = m_writer.fileName;
    out = m_writer.Finish();
}

} // namespace qiro::exchange
