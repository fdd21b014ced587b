// What is marked on a written invoice beside its head and lines, on the demo as scripts/run
// makes it, over the real transport, as its users: the buyer's take-over of the printed
// invoice and its hand-over to the document exchange, a supplier invoice's payability, a
// vehicle deposit's calculation currency, an opening invoice's change, and a deletion that
// takes the invoice's customer-account item with it. Each asks who may mark it, what the
// invoice is and that the values are values; a refusal says why and changes none of the
// tables; the user whose job it is still marks it.

#include "doorcheck.h"
#include "servertest.h"

#include <QJsonArray>

#include <functional>

using namespace qiro::test;

namespace {

const QStringList kImTables{QStringLiteral("invoice"),
                            QStringLiteral("inv_item"),
                            QStringLiteral("customer_account"),
                            QStringLiteral("customer_account_relation"),
                            QStringLiteral("exchange_request"),
                            QStringLiteral("tmp_talca_szamla_fej")};

// Demo invoices.
constexpr qint64 kImProforma = 40504;        // FRS-2026/000104, a pro-forma of site 1
constexpr qint64 kImSite2Received = 71607;   // RL-2210, a received invoice of site 2
constexpr qint64 kImSite1Received = 71604;   // BE-2026/0175, a received invoice of site 1
constexpr qint64 kImSalesInvoice = 6801;     // KSZ-2024/000101, a sales invoice of site 1
constexpr qint64 kImOtherSales = 71618;      // SZ-2027/00527, a sales invoice of site 1
constexpr qint64 kImDeposit = 10;            // ESZ-2024/000003, a deposit invoice of site 1
constexpr qint64 kImOtherDeposit = 11;       // ESZ-2024/000004
constexpr qint64 kImThirdDeposit = 13;       // VSZ-2024/000044
constexpr qint64 kImBuyersDeposit = 35401;   // KBE-2026/000031, of the same buyer, of no order
constexpr qint64 kImOthersDeposit = 38675;   // BSZ-2026/000391, another buyer's, of no order

class InvoiceMarksTest : public DemoUsersTest
{
protected:
    void SetUp() override
    {
        DemoUsersTest::SetUp();
        admin = login(QStringLiteral("admin"));
        kissa = login(QStringLiteral("kissa"));
        ASSERT_TRUE(admin && kissa);
    }
    QByteArray tables() { return TablesChecksum(server.databaseFile(), kImTables); }
    QString value(const QString &sql)
    {
        const QJsonArray rows =
            admin->query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
        return rows.isEmpty() ? QString() : rows.at(0).toArray().at(0).toVariant().toString();
    }
    void seed(const QString &sql)
    {
        ASSERT_EQ(errorMessage(admin->seedSql(sql)).toStdString(), "") << sql.toStdString();
    }

    QJsonObject received(RpcTestClient &who, qint64 id)
    {
        return who.call(QStringLiteral("invoice_document.set_transmission_state"),
                        QJsonArray{QJsonObject{{QStringLiteral("inv_id"), id}}});
    }
    QJsonObject handedToExchange(RpcTestClient &who, qint64 id)
    {
        return who.call(QStringLiteral("Qexchange.upload_document"),
                        QJsonArray{QJsonObject{{QStringLiteral("document_type"), QStringLiteral("invoice")},
                                               {QStringLiteral("inv_id"), id}}});
    }
    QJsonObject payable(RpcTestClient &who, qint64 id, const QString &memo = QStringLiteral("Rendben"))
    {
        return who.procedure(QStringLiteral("write_sup_inv_payable_info"),
                             {CallParam("pINV_GUID", QString()), CallParam("pINV_ID", double(id)),
                              CallParam("pPAYABLE_FLAG", QStringLiteral("y")), CallParam("pPAYABLE_MEMO", memo)});
    }
    QJsonObject calculation(RpcTestClient &who, qint64 id, const QJsonValue &currency, const QJsonValue &rate,
                            const QJsonValue &gross, const QString &order = QStringLiteral("R-IM/1"))
    {
        return who.procedure(QStringLiteral("UPDATE_INV_CALC_CURRENCY"),
                             {CallParam("pINV_ID", double(id)), CallParam("pORDER_NO", order),
                              CallParam("pCALCULATION_CURRENCY_ID", currency),
                              CallParam("pCALCULATION_CURRENCY_RATE", rate),
                              CallParam("pCALCULATION_VALUE_BR", gross)});
    }
    // The opening invoices' window's write of a customer's opening item of yesterday at the
    // site, or its change of the invoice `changed`.
    QJsonObject opening(RpcTestClient &who, double site, qint64 changed = 0)
    {
        const QString day =
            value(QStringLiteral("select substr(date(sysdate, '-1 day'), 1, 10) || ' 00:00:00'"));
        QJsonArray params;
        if (changed > 0)
            params.append(CallParam("pinv_id", double(changed)));
        const std::pair<const char *, QJsonValue> given[] = {
            {"PINV_TYPE_ID", 21},
            {"piktatszam", QStringLiteral("NYV")},
            {"pszlaszam", QStringLiteral("R-IM/%1").arg(++number)},
            {"pcustomer", 2},
            {"pperform_date", day},
            {"pcreate_date", day},
            {"pDeadline_date", day},
            {"pPAYTYPE_ID", 2},
            {"psite", site},
            {"pNetto", 10000},
            {"pbrutto", 12700},
            {"pcurr_Netto", 10000},
            {"pcurr_brutto", 12700},
            {"pcurrency_id", 1},
            {"prate", 1},
            {"pbookid", 9602},
            {"ptax_id", 1},
            {"pCikknev", QStringLiteral("Nyitó vevő tétel")},
        };
        for (const auto &[name, v] : given)
            params.append(CallParam(name, v));
        if (changed == 0)
            params.append(RpcTestClient::param(QStringLiteral("OINVID"), QStringLiteral("NUMBER"), QJsonValue(),
                                               QStringLiteral("OUT")));
        return who.procedure(changed > 0 ? QStringLiteral("UPDATE_OPEN_INVOICE") : QStringLiteral("INSERT_OPEN_INVOICE"),
                             params);
    }
    qint64 writtenOpening(double site)
    {
        const QJsonObject reply = opening(*admin, site);
        EXPECT_EQ(errorMessage(reply).toStdString(), "");
        return value(QStringLiteral("select inv_id from invoice where filing_prefix = 'R-IM/%1'").arg(number))
            .toLongLong();
    }

    std::unique_ptr<RpcTestClient> admin, kissa;
    int number = 0;
};

// Every mark refused where the invoice is another site's, no invoice, of the wrong kind or
// state, or the value no value; nothing is written.
TEST_F(InvoiceMarksTest, AMarkAsksWhoMayMarkWhatTheInvoiceIsAndThatItsValuesAreValues)
{
    // kissa works at site 1 and writes vehicle deals; she is given the opening invoices'
    // window's rights, so that only the site stands between.
    seed(QStringLiteral("insert into zsm_user_right (user_id, function_code) select 2, 'vhc_func_elabe_recording' "
                        "union all select 2, 'W-INV_TYPE_nyito_ki'"));
    seed(QStringLiteral("insert or replace into zsm_record_right (user_id, table_id, record_id, write_right) values (2, "
                        "'INV_TYPE', 21, 'y')"));
    // Deposit invoices of one order: one of site 2, one cancelled.
    seed(QStringLiteral("update invoice set order_no = 'R-IM/1' where inv_id in (%1, %2, %3)")
             .arg(kImDeposit)
             .arg(kImOtherDeposit)
             .arg(kImThirdDeposit));
    seed(QStringLiteral("update invoice set site_id = 2 where inv_id = %1").arg(kImOtherDeposit));
    seed(QStringLiteral("update invoice set inv_st_id = %1 where inv_id = %2").arg(kImSalesInvoice).arg(kImThirdDeposit));
    // A new vehicle's deal of the deposits' buyer: the deposit window offers his deposits of no
    // order to offset on it.
    seed(QStringLiteral("update vehicle_order set customer_id = 10002 where own_order_number = 'UJ-2024-0117'"));
    // An invoice the document exchange took over.
    seed(QStringLiteral("update invoice set transmission_state = 'BEF' where inv_id = %1").arg(kImOtherSales));
    const qint64 site2Opening = writtenOpening(2);
    const qint64 site1Opening = writtenOpening(1);
    const qint64 bookedOpening = writtenOpening(1);
    ASSERT_GT(site2Opening, 0);
    ASSERT_GT(site1Opening, 0);
    ASSERT_GT(bookedOpening, 0);
    // The third booked: its ledger lines stand.
    seed(QStringLiteral("insert into fkv_forgalom (kont_id, kont_status, kont_t_k, kont_osszeg, fkv_id, t_szlafej_id, "
                        "t_sztorzs_id, bizonylattipus) select 979901, 'K', 'T', 12700, min(fkv_id), '001.S%1', "
                        "'001.S%1.1', 'S' from fokonyvi_karton union all select 979902, 'K', 'K', 12700, min(fkv_id), "
                        "'001.S%1', '001.S%1.1', 'S' from fokonyvi_karton")
             .arg(bookedOpening));
    const QString euro = value(QStringLiteral("select min(currency_id) from currency where currency_id <> 1"));
    ASSERT_FALSE(euro.isEmpty());
    struct Case
    {
        const char *what;
        std::function<QJsonObject()> call;
        int code;
    };
    const Case cases[] = {
        {"the take-over of no invoice", [&] { return received(*kissa, 999999); }, -20001},
        {"the take-over of another site's invoice", [&] { return received(*kissa, kImSite2Received); }, -20403},
        {"the take-over of a pro-forma", [&] { return received(*kissa, kImProforma); }, -20553},
        {"the take-over of an invoice the exchange delivered", [&] { return received(*kissa, kImOtherSales); },
         -20553},
        {"another site's invoice handed to the exchange",
         [&] { return handedToExchange(*kissa, kImSite2Received); }, -20403},
        {"another site's supplier invoice payable", [&] { return payable(*kissa, kImSite2Received); }, -20403},
        {"a sales invoice payable", [&] { return payable(*kissa, kImSalesInvoice); }, -20553},
        {"no invoice payable", [&] { return payable(*kissa, 999999); }, -20001},
        {"a calculation rate that is no number",
         [&] { return calculation(*kissa, kImDeposit, euro.toDouble(), QStringLiteral("abc"), 1000); }, -20110},
        {"a negative calculation rate", [&] { return calculation(*kissa, kImDeposit, euro.toDouble(), -1, 1000); },
         -20110},
        {"a calculation rate beyond any", [&] { return calculation(*kissa, kImDeposit, euro.toDouble(), 1e300, 1000); },
         -20110},
        {"a calculation gross beyond any",
         [&] { return calculation(*kissa, kImDeposit, euro.toDouble(), 390, 1e300); }, -20110},
        {"a calculation currency that does not exist",
         [&] { return calculation(*kissa, kImDeposit, 999, 390, 1000); }, -20900},
        {"another site's deposit", [&] { return calculation(*kissa, kImOtherDeposit, euro.toDouble(), 390, 1000); },
         -20403},
        {"another buyer's deposit on the deal",
         [&] { return calculation(*kissa, kImOthersDeposit, euro.toDouble(), 390, 1000, QStringLiteral("UJ-2024-0117")); },
         -20900},
        {"a cancelled deposit", [&] { return calculation(*kissa, kImThirdDeposit, euro.toDouble(), 390, 1000); },
         -20900},
        {"another site's opening invoice changed", [&] { return opening(*kissa, 2, site2Opening); }, -20403},
        {"an opening invoice moved to another site", [&] { return opening(*kissa, 2, site1Opening); }, -20403},
        {"a booked opening invoice changed", [&] { return opening(*kissa, 1, bookedOpening); }, -20005},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = tables();
        const QJsonObject reply = c.call();
        EXPECT_EQ(ReplyErrorCode(reply), c.code) << errorMessage(reply).toStdString();
        EXPECT_FALSE(errorMessage(reply).trimmed().isEmpty());
        EXPECT_EQ(tables().toStdString(), before.toStdString());
    }

    // The user whose job it is still marks: kissa records the take-over of her site's invoice
    // (its day kept when it is recorded again), hands one to the exchange, marks a supplier
    // invoice payable, sets deposits' calculation currency, and changes her site's opening
    // invoice.
    ASSERT_EQ(errorMessage(received(*kissa, kImSalesInvoice)).toStdString(), "");
    const QString receivedOn =
        value(QStringLiteral("select transmission_state || '/' || receive_date from invoice where inv_id = %1")
                  .arg(kImSalesInvoice));
    EXPECT_TRUE(receivedOn.startsWith(QStringLiteral("received/2"))) << receivedOn.toStdString();
    ASSERT_EQ(errorMessage(received(*kissa, kImSalesInvoice)).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select transmission_state || '/' || receive_date from invoice where inv_id = %1")
                        .arg(kImSalesInvoice)),
              receivedOn);
    ASSERT_EQ(errorMessage(handedToExchange(*kissa, kImSite1Received)).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select transmission_state from invoice where inv_id = %1").arg(kImSite1Received)),
              "ELK");
    ASSERT_EQ(errorMessage(payable(*kissa, kImSite1Received, QString(600, u'x'))).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select payable_flag || '/' || length(payable_memo) || '/' || payable_usr_id from "
                                   "invoice where inv_id = %1")
                        .arg(kImSite1Received)),
              "y/500/2");
    ASSERT_EQ(errorMessage(calculation(*kissa, kImDeposit, euro.toDouble(), 390.5, 1000)).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select group_concat(distinct calculation_currency_id || '/' || "
                                   "calculation_currency_rate || '/' || calculation_value_br) from inv_item where "
                                   "inv_id = %1 and temptype_id not in (8, 20)")
                        .arg(kImDeposit)),
              euro + QStringLiteral("/390.5/1000"));
    // So is a deposit of the deal's buyer that names no order, which the deal's window offers.
    ASSERT_EQ(errorMessage(calculation(*kissa, kImBuyersDeposit, euro.toDouble(), 391, 64.96,
                                       QStringLiteral("UJ-2024-0117")))
                  .toStdString(),
              "");
    EXPECT_EQ(value(QStringLiteral("select group_concat(distinct calculation_currency_id || '/' || "
                                   "calculation_currency_rate || '/' || calculation_value_br) from inv_item where "
                                   "inv_id = %1 and temptype_id not in (8, 20)")
                        .arg(kImBuyersDeposit)),
              euro + QStringLiteral("/391/64.96"));
    ASSERT_EQ(errorMessage(opening(*kissa, 1, site1Opening)).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select filing_prefix || '/' || usr_id || '/' || site_id from invoice where inv_id = "
                                   "%1")
                        .arg(site1Opening)),
              QStringLiteral("R-IM/%1/2/1").arg(number));
}

// A deleted invoice takes its item on the partner's account with it: the search's deletion
// of an invoice marked for it, and the return of a received invoice to its supplier.
TEST_F(InvoiceMarksTest, ADeletedInvoiceLeavesNoItemOnItsPartnersAccount)
{
    const QString open = value(QStringLiteral("select date(sysdate) || ' 00:00:00'"));
    // The sales invoice marked for deletion, dated in an open period.
    seed(QStringLiteral("update invoice set stornoflag = '*', perform_date = '%1', vat_date = '%1', create_date = "
                        "'%1' where inv_id = %2")
             .arg(open)
             .arg(kImSalesInvoice));
    const auto items = [&](qint64 id) {
        return value(QStringLiteral("select count(*) from customer_account where inv_id = %1 and document_type_id = 1")
                         .arg(id));
    };
    ASSERT_NE(items(kImSalesInvoice), "0");
    ASSERT_NE(items(kImSite1Received), "0");
    ASSERT_EQ(errorMessage(admin->procedure(QStringLiteral("DELETE_INVOICE"),
                                            {CallParam("pinv_id", double(kImSalesInvoice))}))
                  .toStdString(),
              "");
    EXPECT_EQ(value(QStringLiteral("select count(*) from invoice where inv_id = %1").arg(kImSalesInvoice)), "0");
    EXPECT_EQ(items(kImSalesInvoice), "0");

    ASSERT_EQ(errorMessage(admin->call(QStringLiteral("ClientSupportInterface.lock_record"),
                                       QJsonArray{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("INVOICE")},
                                                              {QStringLiteral("record_id"),
                                                               QString::number(kImSite1Received)},
                                                              {QStringLiteral("info"), QStringLiteral("teszt")}}}))
                  .toStdString(),
              "");
    ASSERT_EQ(errorMessage(admin->procedure(QStringLiteral("DELETE_SUPLIER_INVOICE"),
                                            {CallParam("pinv_id", double(kImSite1Received)), CallParam("puser", 1.0)}))
                  .toStdString(),
              "");
    EXPECT_EQ(value(QStringLiteral("select count(*) from invoice where inv_id = %1").arg(kImSite1Received)), "0");
    EXPECT_EQ(items(kImSite1Received), "0");
    EXPECT_EQ(value(QStringLiteral("select count(*) from customer_account_relation r where not exists (select 1 from "
                                   "customer_account a where a.guid = r.acc_guid_1) or not exists (select 1 from "
                                   "customer_account a where a.guid = r.acc_guid_2)")),
              "0");
}

} // namespace
