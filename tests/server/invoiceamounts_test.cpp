// What an invoice asks for and what is paid on it mean one thing wherever they are
// read: the amount to pay and the amount paid are in the invoice's own currency (a
// foreign invoice's forint value is its net and VAT in forints), the cash desk values
// them at the invoice's rate, and the money's direction decides whether a cash line pays
// a sales invoice or gives back what was paid on it.

#include "salesinvoices.h"
#include "servertest.h"

#include <QDate>

using namespace qiro::test;

namespace {

QJsonObject iaParam(const char *name, const QJsonValue &value)
{
    const QString kind = value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR");
    return RpcTestClient::param(QString::fromLatin1(name), kind, value);
}

class InvoiceAmountsTest : public LoggedInTest
{
protected:
    QString value(const QString &sql)
    {
        const QJsonArray rows =
            client->query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
        return rows.isEmpty() ? QString() : rows.at(0).toArray().at(0).toVariant().toString();
    }
    // The test's own rows, written as the server writes them.
    void exec(const QString &sql)
    {
        const QJsonObject reply = client->seedSql(sql);
        ASSERT_TRUE(errorMessage(reply).isEmpty()) << sql.toStdString() << ": " << errorMessage(reply).toStdString();
    }
    void SetUp() override
    {
        LoggedInTest::SetUp();
        // Invoices and cash documents are dated after the last close of every kind.
        openDay = QDate::fromString(value(QStringLiteral("select substr(max(c_date), 1, 10) from acc_close_date")),
                                    Qt::ISODate)
                      .addDays(3);
        ASSERT_TRUE(openDay.isValid());
    }
    // A written invoice of prefix SZ to the partner, of one line "quantity × price" in the
    // currency at the rate, under the VAT code.
    qint64 invoice(int temp, const char *partner, int currency, double rate, double quantity, double price, int tax)
    {
        QString error;
        const qint64 id = WriteSalesInvoice(
            *client,
            {temp, QString::fromLatin1(partner), currency, rate, u'\'' + day() + u'\'', 2,
             {{quantity, price, tax, QStringLiteral("Alkatrész")}}},
            &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return id;
    }
    QString day() const { return openDay.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"); }
    // A cash document of one line on the invoice at the desk: receipt "J" or payout "T",
    // the amount in forints and in the line's currency. The reply's error, empty when written.
    QString cash(int desk, const char *kind, qint64 invoiceId, double home, double curr, int currency)
    {
        const QJsonObject head = client->procedure(
            QStringLiteral("PTAR_FEJ_INS_TEMP"),
            {iaParam("pptar_id", double(desk)), iaParam("pbeki_tipus", QString::fromLatin1(kind)), iaParam("pptarfej_datum", day())});
        if (!errorMessage(head).isEmpty())
            return errorMessage(head);
        const qint64 temp = value(QStringLiteral("select max(ptarfej_id) from penztar_fej_rogz_temp")).toLongLong();
        const QJsonObject item = client->procedure(
            QStringLiteral("PTAR_TET_INS_TEMP"),
            {iaParam("pptarfej_id", double(temp)), iaParam("pbeki_tipus", QString::fromLatin1(kind)),
             iaParam("pptorzs_megnevezes", "Számla kiegyenlítés"), iaParam("pptorzs_osszeg", home),
             iaParam("pptorzs_dev_osszeg", curr), iaParam("pdevizanem_id", currency),
             iaParam("pszlafej_id", double(invoiceId))});
        if (!errorMessage(item).isEmpty())
            return errorMessage(item);
        const QString written = errorMessage(client->call(QStringLiteral("cash_document.write_cash_document"), {temp}));
        if (!written.isEmpty())
            client->procedure(QStringLiteral("pkg_cash_document.delete_cash_temp"), {iaParam("ptar_fej_id_tmp", double(temp))});
        return written;
    }
    // A forint statement of the first bank account, written by the user, of one line crediting
    // the forints on the invoice. The reply's error, empty when written.
    QString bankStatement(RpcTestClient &user, int serial, double forints, qint64 invoiceId)
    {
        const QJsonObject head =
            user.procedure(QStringLiteral("BANK_FEJ_INS_TEMP"),
                           {iaParam("pbank_id", 1), iaParam("pbankfej_bizszama", serial),
                            iaParam("pbankfej_datum", day()), iaParam("pbankfej_nyitoegyenleg", 0),
                            iaParam("pbankfej_terheles", 0), iaParam("pbankfej_jovairas", forints)});
        EXPECT_TRUE(errorMessage(head).isEmpty()) << errorMessage(head).toStdString();
        const qint64 headId =
            value(QStringLiteral("select max(bankfej_id) from bank_fej_rogz_temp")).toLongLong();
        const QJsonObject line = user.procedure(
            QStringLiteral("BANK_TET_INS_TEMP"),
            {iaParam("pbankfej_id", double(headId)), iaParam("pbeki_tipus", "J"),
             iaParam("pbtorzs_osszeg", forints), iaParam("pbtorzs_dev_osszeg", forints),
             iaParam("pdevizanem_id", 1), iaParam("pszlafej_id", double(invoiceId)), iaParam("psorsz", 1)});
        EXPECT_TRUE(errorMessage(line).isEmpty()) << errorMessage(line).toStdString();
        return errorMessage(user.call(QStringLiteral("bank_document.write_bank_document_from_tmp"),
                                      {QString::number(headId)}));
    }
    std::string paid(qint64 invoiceId)
    {
        return value(QStringLiteral("select nvl(paid_value, 0) from invoice where inv_id = %1").arg(invoiceId))
            .toStdString();
    }
    QDate openDay;
};

} // namespace

TEST_F(InvoiceAmountsTest, AForeignInvoiceAsksForItsGrossInItsCurrencyAndADeskOfEitherCurrencyPaysIt)
{
    // 4 × 85.25 EUR to the Austrian dealer, an intra-community supply (0 %), at 395.12.
    const qint64 atEuroDesk = invoice(801, "P00003", 2, 395.12, 4, 85.25, 4);
    ASSERT_GT(atEuroDesk, 0);
    EXPECT_EQ(value(QStringLiteral("select gross_value || '|' || to_pay || '|' || inv_value || '|' || tax_value from "
                                   "invoice where inv_id = %1")
                        .arg(atEuroDesk))
                  .toStdString(),
              "341|341|134736|0");
    // The cashier's list values what is left in forints at the rate and in the invoice's currency.
    const QJsonObject waiting = client->call(QStringLiteral("invoice_document.get_invoices_for_print_and_cash"),
                                             QJsonArray{QJsonObject{{QStringLiteral("currency_id"), 1},
                                                                    {QStringLiteral("all_site"), QStringLiteral("y")}}});
    const QString rows = rowsOf(waiting);
    ASSERT_TRUE(errorMessage(waiting).isEmpty()) << errorMessage(waiting).toStdString();
    const QJsonArray cols = waiting.value(QStringLiteral("result")).toObject().value(QStringLiteral("cols")).toArray();
    int idCol = -1, valueCol = -1, currCol = -1;
    for (int c = 0; c < cols.size(); ++c) {
        const QString name = cols.at(c).toObject().value(QStringLiteral("name")).toString().toLower();
        if (name == u"inv_id")
            idCol = c;
        else if (name == u"ertek")
            valueCol = c;
        else if (name == u"ertek_dev")
            currCol = c;
    }
    ASSERT_TRUE(idCol >= 0 && valueCol >= 0 && currCol >= 0) << rows.toStdString();
    bool listed = false;
    for (const QJsonValue &row : waiting.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray())
        if (row.toArray().at(idCol).toInteger() == atEuroDesk) {
            listed = true;
            EXPECT_DOUBLE_EQ(row.toArray().at(valueCol).toDouble(), 134735.92);
            EXPECT_DOUBLE_EQ(row.toArray().at(currCol).toDouble(), 341);
        }
    EXPECT_TRUE(listed) << rows.toStdString();

    // The currency desk takes the euros: paid in full, and not a cent more.
    EXPECT_EQ(cash(3, "J", atEuroDesk, 134736, 341, 2).toStdString(), "");
    EXPECT_EQ(paid(atEuroDesk), "341");
    EXPECT_TRUE(cash(3, "J", atEuroDesk, 395, 1, 2).contains(QStringLiteral("ORA-20104")));
    EXPECT_EQ(paid(atEuroDesk), "341");

    // A forint desk takes its forint value: the payment counts at the invoice's rate.
    const qint64 atForintDesk = invoice(802, "P00003", 2, 395.12, 4, 85.25, 4);
    EXPECT_EQ(cash(1, "J", atForintDesk, 67368, 67368, 1).toStdString(), "");
    EXPECT_EQ(paid(atForintDesk), "170.5");
    EXPECT_EQ(cash(1, "J", atForintDesk, 67368, 67368, 1).toStdString(), "");
    EXPECT_EQ(paid(atForintDesk), "341");
}

TEST_F(InvoiceAmountsTest, APayoutNeverPaysASalesInvoiceNorAReceiptACreditNote)
{
    // 100 000 + 27 % VAT.
    const qint64 sale = invoice(811, "P00002", 1, 1, 1, 100000, 1);
    ASSERT_GT(sale, 0);
    ASSERT_EQ(value(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(sale)).toStdString(), "127000");
    // Paying out against an invoice nothing was paid on is refused and leaves it unpaid.
    EXPECT_TRUE(cash(1, "T", sale, 50000, 50000, 1).contains(QStringLiteral("ORA-20104")));
    EXPECT_EQ(paid(sale), "0");
    // What the desk takes in pays it; a payout gives back only what was paid on it.
    EXPECT_EQ(cash(1, "J", sale, 77000, 77000, 1).toStdString(), "");
    EXPECT_EQ(paid(sale), "77000");
    EXPECT_EQ(cash(1, "T", sale, 20000, 20000, 1).toStdString(), "");
    EXPECT_EQ(paid(sale), "57000");
    EXPECT_TRUE(cash(1, "T", sale, 60000, 60000, 1).contains(QStringLiteral("ORA-20104")));
    EXPECT_EQ(paid(sale), "57000");

    // Its cancellation asks the desk to pay out: a receipt is not that payout.
    const QJsonObject storno = client->call(
        QStringLiteral("invoice_document.storno_buyer_invoice"),
        QJsonArray{QJsonObject{{QStringLiteral("pinv"), invoice(812, "P00002", 1, 1, 1, 1000, 1)},
                               {QStringLiteral("pmemo"), QStringLiteral("Téves")},
                               {QStringLiteral("pstornodat"), openDay.toString(QStringLiteral("yyyy.MM.dd"))},
                               {QStringLiteral("puser"), 1},
                               {QStringLiteral("plock"), QStringLiteral("y")}}});
    ASSERT_TRUE(errorMessage(storno).isEmpty()) << errorMessage(storno).toStdString();
    const qint64 credit = storno.value(QStringLiteral("result")).toObject().value(QStringLiteral("STORNOID")).toInteger();
    ASSERT_EQ(value(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(credit)).toStdString(), "-1270");
    EXPECT_TRUE(cash(1, "J", credit, 1270, 1270, 1).contains(QStringLiteral("ORA-20104")));
    EXPECT_EQ(paid(credit), "0");
    EXPECT_EQ(cash(1, "T", credit, 1270, 1270, 1).toStdString(), "");
    EXPECT_EQ(paid(credit), "-1270");
}

TEST_F(InvoiceAmountsTest, ABankLinePaysAForeignInvoiceAtItsRateAndARewrittenStatementPaysItOnce)
{
    const qint64 sale = invoice(821, "P00003", 2, 395.12, 4, 85.25, 4);
    ASSERT_GT(sale, 0);
    RpcTestClient vargae(server.port());
    ASSERT_TRUE(vargae.login(QStringLiteral("vargae"), QStringLiteral("secret3")));
    // A forint statement of the first bank account crediting the forints of half the invoice.
    const auto statement = [&](int serial, double forints) {
        return bankStatement(vargae, serial, forints, sale);
    };
    const auto ofInvoice = [&](const char *function) {
        return value(QStringLiteral("select %1 from invoice where inv_id = %2")
                         .arg(QLatin1String(function))
                         .arg(sale));
    };
    EXPECT_EQ(statement(9401, 67368).toStdString(), "");
    EXPECT_EQ(paid(sale), "170.5");
    // The invoice search's "still to pay" reads the same payment.
    EXPECT_EQ(value(QStringLiteral("select paidvalue_curr(%1) from dual").arg(sale)).toStdString(), "170.5");
    // Paid in part: in forints half the invoice's, no day it was paid in full; the statement paid it.
    EXPECT_EQ(ofInvoice("paidvalue(inv_id) * 2 - (inv_value + tax_value)").toDouble(), 0);
    EXPECT_EQ(ofInvoice("pkg_customer_account.get_doc_paid_date(inv_guid, 1, '')"), QString());
    const QString first = ofInvoice("pkg_customer_account.get_inv_related_document(inv_guid)");
    EXPECT_EQ(first,
              value(QStringLiteral("select max(document_number) from bank_document_item where inv_id = %1")
                        .arg(sale)));
    EXPECT_FALSE(first.isEmpty());
    // Written again from its copy, the statement pays the invoice once.
    const QJsonObject copy = vargae.procedure(
        QStringLiteral("pkg_bank_document.copy_bank_documet_to_temp"),
        {iaParam("pbank_id", 1), iaParam("psorszam", "9401"), iaParam("pev", openDay.year())});
    ASSERT_TRUE(errorMessage(copy).isEmpty()) << errorMessage(copy).toStdString();
    const qint64 copied = value(QStringLiteral("select max(bankfej_id) from bank_fej_rogz_temp")).toLongLong();
    EXPECT_EQ(errorMessage(vargae.call(QStringLiteral("bank_document.write_bank_document_from_tmp"),
                                       {QString::number(copied)}))
                  .toStdString(),
              "");
    EXPECT_EQ(paid(sale), "170.5");
    // More than is left is not taken onto the invoice; the rest is.
    EXPECT_TRUE(statement(9402, 134736).contains(QStringLiteral("ORA-20104")));
    EXPECT_EQ(paid(sale), "170.5");
    EXPECT_EQ(statement(9403, 67368).toStdString(), "");
    EXPECT_EQ(paid(sale), "341");
    // Paid in full: all of its forints, on the last statement's day, by both statements.
    EXPECT_EQ(ofInvoice("paidvalue(inv_id) - (inv_value + tax_value)").toDouble(), 0);
    EXPECT_EQ(ofInvoice("substr(pkg_customer_account.get_doc_paid_date(inv_guid, 1, ''), 1, 10)"),
              day().left(10));
    EXPECT_EQ(
        ofInvoice("pkg_customer_account.get_inv_related_document(inv_guid)"),
        value(QStringLiteral("select group_concat(n, ', ') from (select distinct document_number n from "
                             "bank_document_item where inv_id = %1 order by n)")
                  .arg(sale)));
    EXPECT_NE(ofInvoice("pkg_customer_account.get_inv_related_document(inv_guid)"), first);
}

// A statement written again takes back what its lines paid; what its new lines leave on an
// invoice stays within what the invoice asks: a payment given back at the desk since is not
// taken back a second time.
TEST_F(InvoiceAmountsTest, ARewrittenStatementTakesBackNoMoreThanIsStillPaid)
{
    const qint64 sale = invoice(841, "P00002", 1, 1, 1, 100000, 1);
    ASSERT_GT(sale, 0);
    RpcTestClient vargae(server.port());
    ASSERT_TRUE(vargae.login(QStringLiteral("vargae"), QStringLiteral("secret3")));
    ASSERT_EQ(bankStatement(vargae, 9411, 50000, sale).toStdString(), "");
    EXPECT_EQ(paid(sale), "50000");
    // The desk gives the payment back.
    ASSERT_EQ(cash(1, "T", sale, 50000, 50000, 1).toStdString(), "");
    EXPECT_EQ(paid(sale), "0");
    // The statement written again from its copy, its line no longer naming the invoice.
    const QJsonObject copy = vargae.procedure(
        QStringLiteral("pkg_bank_document.copy_bank_documet_to_temp"),
        {iaParam("pbank_id", 1), iaParam("psorszam", "9411"), iaParam("pev", openDay.year())});
    ASSERT_TRUE(errorMessage(copy).isEmpty()) << errorMessage(copy).toStdString();
    const qint64 copied =
        value(QStringLiteral("select max(bankfej_id) from bank_fej_rogz_temp")).toLongLong();
    exec(QStringLiteral("update bank_torzs_rogz_temp set szlafej_id = null where bankfej_id = %1")
             .arg(copied));
    const QString rewritten = errorMessage(
        vargae.call(QStringLiteral("bank_document.write_bank_document_from_tmp"), {QString::number(copied)}));
    EXPECT_TRUE(rewritten.contains(QStringLiteral("ORA-20104"))) << rewritten.toStdString();
    EXPECT_EQ(paid(sale), "0");
}

TEST_F(InvoiceAmountsTest, ABankCostIsAskedInTheInvoicesCurrencyAndValuedAtItsRate)
{
    // 1.5 % (the demo's bank percent) of 2 × 85.25 EUR: 2.5575, 2.56 EUR, 1 012 forints at 395.12.
    const qint64 sale = invoice(831, "P00003", 2, 395.12, 2, 85.25, 4);
    ASSERT_GT(sale, 0);
    const QJsonObject reply = client->call(QStringLiteral("invoice_document.invoice_bank_t"),
                                           QJsonArray{QJsonObject{{QStringLiteral("pinv"), sale}}});
    ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    const qint64 cost =
        reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("RESULT")).toVariant().toLongLong();
    ASSERT_GT(cost, 0);
    EXPECT_EQ(value(QStringLiteral("select currency_id || '|' || rate || '|' || curr_netto || '|' || to_pay || '|' || "
                                   "inv_value from invoice where inv_id = %1")
                        .arg(cost))
                  .toStdString(),
              "2|395.12|2.56|2.56|1012");
    EXPECT_EQ(value(QStringLiteral("select curr_netto || '|' || netto from inv_item where inv_id = %1").arg(cost))
                  .toStdString(),
              "2.56|1012");
}
