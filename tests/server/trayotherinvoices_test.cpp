// The invoices written from one amount reach the books as the others do, on the demo as
// scripts/run makes it: a repair order's deposit invoice and a debtor deposit, the bank
// cost of a card-paid invoice, an opening invoice of a customer account (and its
// cancellation), an invoice of the former system imported and a received invoice imported
// from an ISDOC document, each written through its server procedure by
// the user whose job it is, wait on the staging tray with their lines; the accountant's
// pre-posting proposes balanced lines on the chart's accounts, booking takes them, and the
// deposit's VAT stands in the month's VAT list.

#include "servertest.h"

#include <functional>

namespace {

using qiro::test::errorMessage;
using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

// Fixture whose tests share one running server and its database. Whatever a test writes stays
// there for the next one, so documents made in different tests need different numbers, as with
// R-2026/0815 and R-2026/0816 below. The admin client and the day are made anew for each test.
class TrayOtherInvoicesTest : public ::testing::Test
{
protected:
    // The declared kind follows the JSON type of the value: a JSON number goes as NUMBER, anything
    // else as CHAR. So 5080 is sent as a number, while "20000" in quotes is sent as text.
    static QJsonObject param(const char *name, const QJsonValue &value)
    {
        return RpcTestClient::param(QString::fromLatin1(name),
                                    value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR"),
                                    value);
    }
    // An output parameter carries no value of its own, only its name, kind and direction; the
    // answer is read back with outOf().
    static QJsonObject outParam(const char *name, const char *kind = "NUMBER")
    {
        return RpcTestClient::param(QString::fromLatin1(name), QString::fromLatin1(kind), QJsonValue(),
                                    QStringLiteral("OUT"));
    }
    // Reads an output of a procedure's reply by name. A missing output gives a JSON null, which
    // callers see as 0 or as an empty string after conversion, so they check ids with "greater
    // than 0".
    static QJsonValue outOf(const QJsonObject &reply, const char *name)
    {
        const QJsonValue result = reply.value(QStringLiteral("result"));
        // The outputs come either as the first element of an array or as the result object itself;
        // both shapes are accepted here.
        const QJsonObject outputs = result.isArray() ? result.toArray().at(0).toObject() : result.toObject();
        // The names are compared without regard to case, so a caller need not know in which case
        // the server returns a parameter. This rules out a direct lookup by key.
        for (auto it = outputs.begin(); it != outputs.end(); ++it)
            if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return it.value();
        return QJsonValue();
    }
    // What one kind's case expects of its invoice on the tray and in its posting.
    struct Kind
    {
        // Shown by SCOPED_TRACE, so that a failed check inside the shared loop tells which kind of
        // invoice it belongs to.
        const char *name;
        // Writes the invoice as its desk does; its id.
        std::function<qint64()> write;
        // Decides the expected direction code on the tray (B or K) and swaps the sides of the
        // posting: an outgoing invoice has its partner on T, an incoming one on K.
        bool incoming;
        // The partner's account, the account the title names, and the VAT the lines carry.
        const char *partnerAccount, *titleAccount;
        // An amount, not a rate. It is 0 where the whole sum is expected on the title's account.
        double vat;
        // Null when no VAT line is expected; the test then checks that no posted line carries a
        // VAT base, instead of looking for an amount.
        const char *vatAccount;
    };

    // Runs once before the first test of the suite, so the server is started and the demo data
    // made a single time.
    static void SetUpTestSuite()
    {
        server = new ReferenceServer;
        server->start(qiro::test::DemoAsRunMakesIt());
    }
    static void TearDownTestSuite()
    {
        // The suite owns the server through a raw pointer, so it is deleted by hand here; clients
        // must not be used after this.
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        // The server must be up before this login, which the suite's set-up ensures by running
        // before any SetUp().
        admin = as("admin", server->adminPassword());
        // The day is asked from the server, not from this machine's clock, so that the dates
        // written on the documents and the month of the VAT list agree with the server's own day.
        today =
            QDate::fromString(value(QStringLiteral("select substr(sysdate, 1, 10) from dual")), Qt::ISODate);
        // A fatal failure in SetUp() keeps the test's body from running, so no document is written
        // with an invalid date.
        ASSERT_TRUE(today.isValid());
    }

    // Logs a new client in. A refused login is recorded with EXPECT, since ASSERT cannot be used
    // in a function that returns a value; the client is returned all the same.
    std::unique_ptr<RpcTestClient> as(const char *user, const QString &password)
    {
        auto client = std::make_unique<RpcTestClient>(server->port());
        EXPECT_TRUE(client->login(QString::fromLatin1(user), password)) << user;
        return client;
    }
    std::unique_ptr<RpcTestClient> demoUser(const char *user)
    {
        return as(user, qiro::test::DemoRunPassword());
    }

    // Runs a query as the administrator and turns every cell into text. A reply that holds no
    // result or rows gives an empty list, so a failed query looks the same here as one that found
    // nothing.
    QList<QStringList> rows(const QString &sql)
    {
        QList<QStringList> out;
        for (const QJsonValue &row : admin->query(sql)
                                         .value(QStringLiteral("result"))
                                         .toObject()
                                         .value(QStringLiteral("rows"))
                                         .toArray()) {
            QStringList cells;
            for (const QJsonValue &v : row.toArray())
                cells << v.toVariant().toString();
            out << cells;
        }
        return out;
    }
    QString value(const QString &sql)
    {
        const QList<QStringList> r = rows(sql);
        return r.isEmpty() || r.first().isEmpty() ? QStringLiteral("<none>") : r.first().first();
    }
    double number(const QString &sql) { return value(sql).toDouble(); }
    // The ASSERT leaves only this helper, not the test that called it: the failure is recorded and
    // the caller goes on with its next line.
    static void ok(const QJsonObject &reply, const char *what)
    {
        ASSERT_TRUE(errorMessage(reply).isEmpty()) << what << ": " << errorMessage(reply).toStdString();
    }
    // The sum of a document's lines on an account and side.
    double posted(const QString &key, const QString &account, const char *side)
    {
        // With no matching line coalesce gives 0, so a posting on the wrong account or side shows
        // up as 0 against the expected amount.
        return number(
            QStringLiteral("select coalesce(sum(kont_osszeg), 0) from fkv_forgalom where t_szlafej_id = "
                           "'%1' and dim1_kont_fkv_szam = '%2' and kont_t_k = '%3'")
                .arg(key, account, QLatin1String(side)));
    }

    // Static because the suite-wide hooks, which have no fixture object, create and delete it.
    static ReferenceServer *server;
    std::unique_ptr<RpcTestClient> admin;
    QDate today;
};

ReferenceServer *TrayOtherInvoicesTest::server = nullptr;

} // namespace

// Each row of a table writes one invoice through its procedure, then the same loop follows it from
// the staging tray through pre-posting to booking. The VAT list is read only after the loop, since
// it looks for the deposit that the first row wrote and the loop booked.
TEST_F(TrayOtherInvoicesTest, EachInvoiceWrittenFromAnAmountWaitsOnTheTrayAndPrePostsBalanced)
{
    std::unique_ptr<RpcTestClient> nagyb = demoUser("nagyb");
    std::unique_ptr<RpcTestClient> vargae = demoUser("vargae");
    std::unique_ptr<RpcTestClient> kissa = demoUser("kissa");
    const QString day = today.toString(Qt::ISODate);
    // Filled by the first row's writer and used at the end to pick the deposit's rows out of the
    // VAT list.
    QString depositNumber;

    // Shared between rows through the captures by reference: the first writer sets it and the
    // second reads it. The writers run in the loop, not when the table is built, so the deposit's
    // row must stay before the debtor deposit's.
    qint64 deposit = 0;
    // After the writer each row gives the direction, the partner's account, the title's account,
    // the VAT and its account. For the first one: 12700 on 311 side T, against 10000 on 453 and
    // 2700 on 467, both side K.
    const Kind kinds[] = {
        // The service advisor asks the repair order's payer for an advance of 12 700 (27% VAT in it).
        {"repair order deposit",
         [&]() -> qint64 {
             // The lowest order with a payer is taken. With none in the data the value converts to
             // 0, which the next check reports.
             const qint64 order =
                 number(QStringLiteral("select min(wkf_id) from workform where payer is not null"));
             EXPECT_GT(order, 0);
             const QJsonObject reply =
                 nagyb->call(QStringLiteral("invoice_document.insert_order_deposit"),
                             QJsonArray{QJsonObject{{QStringLiteral("deposit"), 12700},
                                                    {QStringLiteral("pwkf_id"), order}}});
             EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
             const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
             // The reply gives both the printed number and the id: the number is what the VAT list
             // shows, the id is what the tray's key is built from.
             depositNumber = result.value(QStringLiteral("INV_NUMBER")).toString();
             deposit = result.value(QStringLiteral("DEP_INVID")).toVariant().toLongLong();
             return deposit;
         },
         false, "311", "453", 2700, "467"},
        // The invoice header search's debtor deposit made from the deposit's unsettled part.
        {"debtor deposit",
         [&]() -> qint64 {
             // Takes 5080 out of the 12700 deposit: 4000 net and 1080 VAT at 27%. The first row
             // must have run, or the id passed here is still 0.
             const QJsonObject reply = admin->procedure(
                 QStringLiteral("pkg_customer_account.deposit_foly_tax"),
                 {param("pinv_id", double(deposit)), param("pdeposit", 5080), param("pmanual_create", "y"),
                  param("pdate", day), outParam("pnew_nv_id", "CHAR")});
             EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
             // The procedure answers with the new invoice's GUID, not its id, so the id is looked
             // up by it.
             return number(QStringLiteral("select inv_id from invoice where inv_guid = '%1'")
                               .arg(outOf(reply, "pnew_nv_id").toString()));
         },
         false, "311", "453", 1080, "467"},
        // An invoice the former system issued, imported with its net and VAT but no rate,
        // under the prefix kept for outgoing invoices issued in another program.
        {"external invoice import",
         [&]() -> qint64 {
             // The amounts are given as text and no rate is passed; 5400 on 20000 is 27%, which
             // the loop later expects to be recognised as the VAT code of the line. The customer
             // is named, not given by id, so the name is read from the data first.
             const QJsonObject reply = admin->procedure(
                 QStringLiteral("IMPORT_EXTERNAL_INVOICE"),
                 {param("pprefix", "KJSZ"), param("pinvoice_number", "KULSO-207"),
                  param("pperform_date", day), param("pcreate_date", day), param("pdeadline_date", day),
                  param("pnetto_0", "0"), param("pnetto", "20000"), param("pvat", "5400"),
                  param("pcus_name", value(QStringLiteral("select cus_name from customer where cus_id = 2"))),
                  param("pcash_type", 1), param("pbank_type", 2), param("pitemname", "Szerviz")});
             EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
             // The procedure reports success in a text that repeats the invoice number, not the
             // id; the id is then found by that number.
             EXPECT_EQ(outOf(reply, "result").toString(), QStringLiteral("OK KULSO-207"));
             return number(
                 QStringLiteral("select max(inv_id) from invoice where filing_prefix = 'KULSO-207'"));
         },
         false, "311", "913", 5400, "467"},
        // The cashier passes the bank's charge of a card payment on to the customer.
        {"bank cost",
         [&]() -> qint64 {
             // Looks for an invoice that can still take a bank cost: not a proforma, at least 1000
             // to pay, and without a bank cost already recorded.
             const qint64 paid = number(QStringLiteral("select min(inv_id) from invoice where prefix = 'SZ' "
                                                       "and proforma is null and to_pay >= 1000 and "
                                                       "inv_id not in (select inv_id from inv_bank_cost)"));
             EXPECT_GT(paid, 0);
             const QJsonObject reply = vargae->call(
                 QStringLiteral("invoice_document.invoice_bank_t"),
                 QJsonArray{QJsonObject{{QStringLiteral("pinv"), paid}, {QStringLiteral("plangid"), 2}}});
             EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
             return reply.value(QStringLiteral("result"))
                 .toObject()
                 .value(QStringLiteral("RESULT"))
                 .toVariant()
                 .toLongLong();
         },
         false, "311", "97", 0, nullptr},
        // The administrator takes over a customer's open invoice of the former system.
        {"opening customer invoice",
         [&]() -> qint64 {
             // Net 40000 and gross 50800 differ by 10800, yet the row expects no VAT: an opening
             // invoice posts its whole amount to pay between 311 and 491. The currency amounts
             // equal the others because the rate is 1.
             const QJsonObject reply = admin->procedure(
                 QStringLiteral("INSERT_OPEN_INVOICE"),
                 {param("PINV_TYPE_ID", 21), param("piktatszam", "NYV"), param("pszlaszam", "R-2026/0815"),
                  param("pcustomer", 2), param("pperform_date", day + QStringLiteral(" 00:00:00")),
                  param("pcreate_date", day + QStringLiteral(" 00:00:00")),
                  param("pDeadline_date", day + QStringLiteral(" 00:00:00")), param("pPAYTYPE_ID", 2),
                  param("psite", 1), param("pNetto", 40000), param("pbrutto", 50800),
                  param("pcurr_Netto", 40000), param("pcurr_brutto", 50800), param("pcurrency_id", 1),
                  param("prate", 1), param("pbookid", 9602), param("ptax_id", 1),
                  param("pCikknev", "Nyitó vevő tétel"), outParam("OINVID")});
             EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
             return outOf(reply, "OINVID").toVariant().toLongLong();
         },
         false, "311", "491", 0, nullptr},
        // The goods-in clerk imports a supplier's ISDOC invoice of 10 000 net and 2 700 VAT.
        {"imported ISDOC invoice",
         [&]() -> qint64 {
             // The supplier is passed to the import by GUID, in the options beside the document.
             const QString supplierGuid =
                 value(QStringLiteral("select cus_guid from customer where cus_id = 203"));
             // The first arg() fills the document number with the day of the year, the second puts
             // the same day in both dates, so their order matters. The amounts must agree with
             // each other: 10000 + 2700 = 12700.
             const QString xml =
                 QStringLiteral(
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<Invoice xmlns=\"http://isdoc.cz/namespace/2013\" version=\"6.0.1\">"
                     "<DocumentType>1</DocumentType><ID>ISD-%1</"
                     "ID><UUID>0F1E2D3C-0000-4000-8000-000000000207</UUID>"
                     "<IssueDate>%2</IssueDate><TaxPointDate>%2</TaxPointDate><VATApplicable>true</"
                     "VATApplicable>"
                     "<AccountingSupplierParty><Party><PartyIdentification><ID>26912345</ID></"
                     "PartyIdentification>"
                     "<PartyName><Name>Szállító</Name></PartyName></Party></AccountingSupplierParty>"
                     "<TaxTotal><TaxSubTotal><TaxableAmount>10000.00</TaxableAmount><TaxAmount>2700.00</"
                     "TaxAmount>"
                     "<TaxInclusiveAmount>12700.00</TaxInclusiveAmount><TaxCategory><Percent>27</Percent>"
                     "</TaxCategory></TaxSubTotal><TaxAmount>2700.00</TaxAmount></TaxTotal>"
                     "<LegalMonetaryTotal><TaxExclusiveAmount>10000.00</TaxExclusiveAmount>"
                     "<PayableAmount>12700.00</PayableAmount></LegalMonetaryTotal></Invoice>")
                     .arg(today.dayOfYear())
                     .arg(day);
             // The first argument is the document's text, the second the choices made by the
             // clerk. The dates here are written with dots, unlike the ISO dates inside the
             // document.
             const QJsonObject reply = vargae->call(
                 QStringLiteral("Isdoc.WriteIsdoc"),
                 QJsonArray{
                     xml, QJsonObject{
                              {QStringLiteral("party_guid"), supplierGuid},
                              {QStringLiteral("prefix"), QStringLiteral("BSZ")},
                              {QStringLiteral("booking_code"), QStringLiteral("ANYAG")},
                              {QStringLiteral("perform_date"), today.toString(QStringLiteral("yyyy.MM.dd"))},
                              {QStringLiteral("vat_date"), today.toString(QStringLiteral("yyyy.MM.dd"))},
                              {QStringLiteral("site_id"), 1},
                              {QStringLiteral("item_desc"), QStringLiteral("Alkatrész")}}});
             EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
             const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
             // The import can report a problem inside its result, so this text is checked as well
             // as the reply's own error.
             EXPECT_EQ(result.value(QStringLiteral("error_str")).toString(), QString());
             return result.value(QStringLiteral("invoice_id")).toVariant().toLongLong();
         },
         true, "454", "52", 2700, "466"},
    };

    // The ASSERTs in this loop end the whole test, so after one of them fails the remaining kinds
    // and the VAT list are not tried.
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.name);
        const qint64 invoice = k.write();
        // A writer whose reply lacked the id gives 0, and there would be nothing to look for on
        // the tray.
        ASSERT_GT(invoice, 0);
        // On the staging tray as written, with its lines.
        const QString key = value(
            QStringLiteral("select t_szlafej_id from tmp_talca_szamla_fej where t_szlafej_kulsoid = 'S%1'")
                .arg(invoice));
        // The tray has a key of its own and names the module invoice as "S" and its id, so invoice
        // 123 is found as S123. Without this check the queries below would match nothing and a sum
        // would read as 0.
        ASSERT_NE(key, QStringLiteral("<none>"));
        // This K is the direction of an outgoing invoice, not the K side of a posting used further
        // down.
        EXPECT_EQ(
            value(QStringLiteral("select beki_tipus from tmp_talca_szamla_fej where t_szlafej_id = '%1'")
                      .arg(key)),
            k.incoming ? QStringLiteral("B") : QStringLiteral("K"));
        // The expected total comes from the written invoice itself, so the tray and the posting
        // are compared with what the module stored, not with a figure repeated here.
        const double gross =
            number(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(invoice));
        ASSERT_GT(gross, 0);
        // The amounts are compared as doubles, so a difference below half a hundredth counts as
        // equal.
        EXPECT_NEAR(number(QStringLiteral(
                               "select sum(fkv_osszeg) from tmp_talca_szamla_torzs where t_szlafej_id = '%1'")
                               .arg(key)),
                    gross, 0.005);
        // Each tray line holds its gross and its net, and their difference is the VAT: 12700 -
        // 10000 = 2700 for the first deposit.
        EXPECT_NEAR(number(QStringLiteral("select sum(fkv_osszeg - netto) from tmp_talca_szamla_torzs where "
                                          "t_szlafej_id = '%1'")
                               .arg(key)),
                    k.vat, 0.005);
        // A line with VAT names the 27% VAT code, a line without names none.
        EXPECT_EQ(
            value(QStringLiteral("select count(*) from tmp_talca_szamla_torzs where t_szlafej_id = '%1' and "
                                 "nvl(k_afakod_id, 0) <> case when abs(fkv_osszeg - netto) >= 0.005 then 1 "
                                 "else 0 end")
                      .arg(key)),
            QStringLiteral("0"));
        // The accountant's pre-posting: balanced, on accounts of the chart.
        ok(kissa->procedure(QStringLiteral("tmp_SZAMLA_KONTIROZO"), {param("pt_szlafej_id", key)}),
           "pre-posting");
        // Pre-posting takes the document off the staging tray, which is why the checks on the
        // staging tables stand before it.
        EXPECT_EQ(value(QStringLiteral("select count(*) from tmp_talca_szamla_fej where t_szlafej_id = '%1'")
                            .arg(key)),
                  QStringLiteral("0"));
        // The common tail of the queries on the posted lines; it starts with a space because it is
        // appended to a select list.
        const QString lines = QStringLiteral(" from fkv_forgalom where t_szlafej_id = '%1'").arg(key);
        // Must hold for the balance check to mean anything: with no lines both sums would read as
        // 0 and be equal.
        EXPECT_GE(number(QStringLiteral("select count(*)") + lines), 2);
        // Counts lines whose account is not among the chart's accounts; there must be none.
        EXPECT_EQ(value(QStringLiteral("select count(*)") + lines +
                        QStringLiteral(" and fkv_id not in (select fkv_id from fokonyvi_karton)")),
                  QStringLiteral("0"));
        EXPECT_NEAR(number(QStringLiteral("select sum(t_osszeg)") + lines),
                    number(QStringLiteral("select sum(k_osszeg)") + lines), 0.005);
        // The title and the VAT stand on the side opposite the partner. The ISDOC invoice thus has
        // 12700 on 454 side K, and 10000 on 52 and 2700 on 466, both side T.
        const char *partnerSide = k.incoming ? "K" : "T", *otherSide = k.incoming ? "T" : "K";
        EXPECT_NEAR(posted(key, QLatin1String(k.partnerAccount), partnerSide), gross, 0.005);
        // Without VAT this is the whole gross, as for the bank cost on 97.
        EXPECT_NEAR(posted(key, QLatin1String(k.titleAccount), otherSide), gross - k.vat, 0.005);
        if (k.vatAccount)
            EXPECT_NEAR(posted(key, QLatin1String(k.vatAccount), otherSide), k.vat, 0.005);
        else
            EXPECT_EQ(value(QStringLiteral("select count(*)") + lines +
                            QStringLiteral(" and kont_afaalap is not null")),
                      QStringLiteral("0"));
        // Booked.
        const QJsonObject booked =
            kissa->procedure(QStringLiteral("CHK_AND_KONTIR"),
                             {param("pBizTipus", QStringLiteral("S")), param("pBizID", key), outParam("pOUT"),
                              outParam("perrfkv", "CHAR"), outParam("perrkont_id")});
        ok(booked, "booking");
        // The procedure's own result is checked apart from the reply's error, and the status of
        // the lines apart from both.
        EXPECT_EQ(outOf(booked, "pOUT").toVariant().toInt(), 0);
        EXPECT_EQ(
            value(QStringLiteral("select count(*)") + lines + QStringLiteral(" and kont_status <> 'K'")),
            QStringLiteral("0"));
    }

    // The month's VAT list, payable and reclaimable, item by item: the deposit's VAT.
    const QDate first(today.year(), today.month(), 1);
    // The period is the whole current month: adding a month to its first day and taking one day
    // off gives the last day whatever its length, as 2026.02.01 to 2026.02.28.
    const QJsonObject list = kissa->call(
        QStringLiteral("accounting.get_vat"),
        QJsonArray{QJsonObject{
            {QStringLiteral("dattol"), first.toString(QStringLiteral("yyyy.MM.dd"))},
            {QStringLiteral("datig"), first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy.MM.dd"))},
            {QStringLiteral("fizetendo"), 0},
            {QStringLiteral("type"), 1},
            {QStringLiteral("order"), 2}}});
    ok(list, "VAT list");
    const QJsonObject result = list.value(QStringLiteral("result")).toObject();
    const QJsonArray columns = result.value(QStringLiteral("cols")).toArray();
    // The value -1 stands for a column not found. The columns are looked up by lower-case name, so
    // the test does not depend on their order in the list.
    int numberColumn = -1, vat = -1, base = -1;
    for (int i = 0; i < columns.size(); ++i) {
        const QString c = columns.at(i).toObject().value(QStringLiteral("name")).toString().toLower();
        numberColumn = c == u"biz_szam" ? i : numberColumn;
        vat = c == u"afa_ert" ? i : vat;
        base = c == u"netto" ? i : base;
    }
    // On failure the columns that did come are printed, which shows at once whether one was
    // renamed.
    ASSERT_GE(numberColumn, 0) << QJsonDocument(columns).toJson().toStdString();
    ASSERT_GE(vat, 0);
    // Summed, because the list goes item by item and one invoice may have several rows. Matching
    // on the number keeps out the other invoices booked in the same month.
    double depositVat = 0, depositBase = 0;
    for (const QJsonValue &row : result.value(QStringLiteral("rows")).toArray())
        if (row.toArray().at(numberColumn).toString() == depositNumber) {
            depositVat += row.toArray().at(vat).toVariant().toDouble();
            depositBase += row.toArray().at(base).toVariant().toDouble();
        }
    // Of the 12700 deposit, 12700 * 27 / 127 = 2700 is VAT and the remaining 10000 its base.
    EXPECT_NEAR(depositVat, 2700, 0.005) << depositNumber.toStdString();
    EXPECT_NEAR(depositBase, 10000, 0.005) << depositNumber.toStdString();
}

// A cancelled opening invoice: its negated copy waits on the tray too and pre-posts
// balanced, the partner's account on the other side.
TEST_F(TrayOtherInvoicesTest, ACancelledOpeningInvoiceWaitsNegatedAndPrePostsBalanced)
{
    const QString day = today.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    // The same call as for the opening invoice above, with 10000 net and 12700 gross and a number
    // of its own, since the other test's invoice may already be in the shared database.
    const QJsonObject written = admin->procedure(
        QStringLiteral("INSERT_OPEN_INVOICE"),
        {param("PINV_TYPE_ID", 21), param("piktatszam", "NYV"), param("pszlaszam", "R-2026/0816"),
         param("pcustomer", 2), param("pperform_date", day), param("pcreate_date", day),
         param("pDeadline_date", day), param("pPAYTYPE_ID", 2), param("psite", 1), param("pNetto", 10000),
         param("pbrutto", 12700), param("pcurr_Netto", 10000), param("pcurr_brutto", 12700),
         param("pcurrency_id", 1), param("prate", 1), param("pbookid", 9602), param("ptax_id", 1),
         param("pCikknev", "Nyitó vevő tétel"), outParam("OINVID")});
    ok(written, "opening invoice");
    const qint64 invoice = outOf(written, "OINVID").toVariant().toLongLong();
    // The cancellation takes the original's id and gives back the id of the negated copy, which is
    // an invoice of its own.
    const QJsonObject cancelled =
        admin->procedure(QStringLiteral("INVOICE_STORNO"),
                         {param("pinv", double(invoice)), param("pstornodat", day), outParam("end_inv")});
    ok(cancelled, "cancellation");
    const qint64 copy = outOf(cancelled, "end_inv").toVariant().toLongLong();
    // A higher id shows that a new invoice was made; a missing output would read as 0 and fail
    // here too.
    ASSERT_GT(copy, invoice);
    // Looked up by the copy's id, not the original's, because the original went to the tray under
    // its own "S" key.
    const QString key =
        value(QStringLiteral("select t_szlafej_id from tmp_talca_szamla_fej where t_szlafej_kulsoid = 'S%1'")
                  .arg(copy));
    ASSERT_NE(key, QStringLiteral("<none>"));
    // The copy waits with its sign turned; the sides are changed only when it is pre-posted.
    EXPECT_NEAR(
        number(QStringLiteral("select sum(fkv_osszeg) from tmp_talca_szamla_torzs where t_szlafej_id = '%1'")
                   .arg(key)),
        -12700, 0.005);
    std::unique_ptr<RpcTestClient> kissa = demoUser("kissa");
    ok(kissa->procedure(QStringLiteral("tmp_SZAMLA_KONTIROZO"), {param("pt_szlafej_id", key)}),
       "pre-posting");
    // The negative amount becomes a positive one on the other side: the original would have 311 on
    // T and 491 on K, the copy has 12700 on 311 side K and on 491 side T. As with every opening
    // invoice here, no VAT is split off.
    EXPECT_NEAR(posted(key, QStringLiteral("311"), "K"), 12700, 0.005);
    EXPECT_NEAR(posted(key, QStringLiteral("491"), "T"), 12700, 0.005);
}
