// The hand-over to accounting: every document a module writes through its own procedure
// waits on the staging tray with its head, items and VAT; the pre-posting batch's
// procedure takes it into the tray with posting lines whose debits equal their credits;
// booking a payment and the invoice it settles links their partner-account lines.

#include "servertest.h"

#include <cmath>

namespace {

using qiro::test::errorMessage;
using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

// Drives documents from a module's write procedure to booked ledger lines, entirely through calls
// to a reference server. A test seeds a temporary voucher, cash or bank document, has the server
// write it, and finds its key on the staging tables; prePost then turns it into lines of
// fkv_forgalom, and book marks those lines as booked. The order is binding, since posted and book
// work on the lines that prePost brings about. One server serves the whole suite, so rows pile up
// from test to test: voucher ids must differ between tests, and counts are tied to a key or
// compared with an earlier count.
QJsonObject param(const char *name, const QJsonValue &value)
{
    // The declared type follows the JSON type: a number goes as NUMBER and anything else as CHAR,
    // so an id passed as text is declared as CHAR.
    return RpcTestClient::param(QString::fromLatin1(name),
                                value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR"), value);
}

QJsonObject outParam(const char *name, const char *kind = "NUMBER")
{
    // An output carries a null value on the way in; text results such as guids need "CHAR" in
    // place of the default.
    return RpcTestClient::param(QString::fromLatin1(name), QString::fromLatin1(kind), QJsonValue(),
                                QStringLiteral("OUT"));
}

QJsonValue outOf(const QJsonObject &reply, const char *name)
{
    const QJsonValue result = reply.value(QStringLiteral("result"));
    // The outputs come either as the result object itself or as the first element of a result
    // array, and both shapes are accepted.
    const QJsonObject outputs = result.isArray() ? result.toArray().at(0).toObject() : result.toObject();
    // Names are compared without regard to case, so a test can spell an output differently from
    // the reply.
    for (auto it = outputs.begin(); it != outputs.end(); ++it)
        if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return it.value();
    // A missing output is a null value, which converts to 0 or to empty text; a caller that needs
    // an id has to check that it is above 0.
    return QJsonValue();
}

class AccountingTrayTest : public ::testing::Test
{
protected:
    // Runs once for all the tests of the fixture, so whatever a test writes stays in the database
    // for the tests after it.
    static void SetUpTestSuite()
    {
        server = new ReferenceServer;
        ReferenceServer::Options options;
        // The documents are dated 2026-12-01 and the VAT check expects the year 2026, so both rest
        // on the server's clock being pinned.
        options.extraArguments = {QStringLiteral("--clock"), QString::fromLatin1(qiro::test::FixedClock)};
        server->start(options);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        // Each test has its own connection and login, though the server behind them is shared.
        client = std::make_unique<RpcTestClient>(server->port());
        // A fatal failure in SetUp makes gtest skip the test's body, so no test runs without a
        // login.
        ASSERT_TRUE(client->login());
        // The administrator keeps the bank statements too.
        exec(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) select user_id, "
                            "'bank_karbant' from users where username = 'admin'"));
    }

    QList<QStringList> rows(const QString &sql)
    {
        QList<QStringList> out;
        // A reply without rows runs through empty objects and arrays to an empty list, so a query
        // that yields nothing is not reported as a failure here.
        for (const QJsonValue &row : client->query(sql)
                                         .value(QStringLiteral("result"))
                                         .toObject()
                                         .value(QStringLiteral("rows"))
                                         .toArray()) {
            QStringList cells;
            // Cells are turned into text whatever their type, and an SQL null becomes empty text.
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
    // The test's own rows, written as the server writes them.
    void exec(const QString &sql)
    {
        const QJsonObject reply = client->seedSql(sql);
        // The assertion leaves only this method: the test is marked failed, but its next statement
        // still runs.
        ASSERT_TRUE(errorMessage(reply).isEmpty())
            << sql.toStdString() << ": " << errorMessage(reply).toStdString();
    }
    QJsonObject procedure(const char *name, const QJsonArray &params)
    {
        const QJsonObject reply = client->procedure(QString::fromLatin1(name), params);
        // A method that returns a value cannot use ASSERT_, so an error is recorded here and the
        // reply is still handed back.
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << name << ": " << errorMessage(reply).toStdString();
        return reply;
    }

    // The documents are dated in the test clock's month, a period the books keep open.
    // A temporary voucher of the prefix with the lines "type|net|tax id|description" and
    // one more head column as "column=value".
    int voucher(int id, const QString &prefix, int customer, const QStringList &lines,
                const QString &extra = {})
    {
        // The last arg() call fills %4 with the value and %5 with the column, although the column
        // stands first in the statement. For "car_id=21" the column list ends in ", car_id" and
        // the value list in ", 21"; an empty extra adds nothing to either.
        exec(
            QStringLiteral(
                "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
                "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport, supply_voucher%5) "
                "values (%1, 1, %3, '%2', '2026-12-01 00:00:00', '2026-12-01 00:00:00', '2026-12-01 "
                "00:00:00', '2026-12-09 00:00:00', 1, 1, 2, 1, '1', 'SUP-%1'%4)")
                .arg(id)
                .arg(prefix)
                .arg(customer)
                .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(u'=', 1),
                     extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(u'=', 0, 0)));
        int no = 0;
        for (const QString &line : lines) {
            // The four fields are read by position, so a line must have all of them, and a
            // description must not contain "|".
            const QStringList f = line.split(u'|');
            ++no;
            // The VAT is 27 percent of the net rounded to two decimals, whatever tax id the line
            // names: 10000 gives 2700.
            const double net = f[1].toDouble(), vat = std::round(net * 0.27 * 100) / 100;
            // The item's id is the voucher's id times 100 plus the line number, so voucher 9601
            // has items 960101 and 960102. Ids stay unique up to 99 lines. %6 and %7 each appear
            // twice, because with a rate of 1 the amounts in both pairs of columns are the same.
            exec(
                QStringLiteral(
                    "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                    "quantity, curr_netto, curr_vat, value, tax_value, tax_id, tax_rate) values (%1, %2, %3, "
                    "%4, '%5', 1, %6, %7, %6, %7, %8, 27)")
                    .arg(id * 100 + no)
                    .arg(id)
                    .arg(f[0])
                    .arg(no)
                    .arg(f[3])
                    .arg(net)
                    .arg(vat)
                    .arg(f[2]));
        }
        return id;
    }
    qint64 writeSale(int headId)
    {
        // delete_temp asks for the temporary voucher to be removed once the invoice is written.
        const QJsonObject reply =
            client->call(QStringLiteral("invoice_document.write_buyer_invoice"),
                         QJsonArray{QJsonObject{{QStringLiteral("pid"), headId},
                                                {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        // A reply without INVID ends as 0, which a caller can test before it looks for the invoice
        // on the tray.
        return reply.value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("INVID"))
            .toVariant()
            .toLongLong();
    }
    QString trayKey(qint64 invoiceId)
    {
        return value(
            QStringLiteral("select t_szlafej_id from tmp_talca_szamla_fej where t_szlafej_kulsoid = 'S%1'")
                .arg(invoiceId));
    }

    // A cash document of one item from the partner 2 at the main desk, written through the
    // desk's procedures ("J" in, "T" out), under a booking code, paying an invoice or none;
    // its key on the staging tray.
    QString cashDocument(const char *kind, double amount, int bookingCode, qint64 invoice)
    {
        // The head comes first because its generated id ties the item and the final write to it.
        const QJsonObject head =
            procedure("PTAR_FEJ_INS_TEMP", {param("pptar_id", 1), param("pbeki_tipus", kind),
                                            param("pptarfej_datum", "2026-12-01 00:00:00"),
                                            param("pknyvcim_id", 2), outParam("pptarfej_id")});
        const int temp = outOf(head, "pptarfej_id").toVariant().toInt();
        EXPECT_GT(temp, 0) << errorMessage(head).toStdString();
        // The amount and the currency amount are equal, as the item is in currency 1 at a rate of
        // 1.
        QJsonArray item{param("pptarfej_id", temp),
                        param("pbeki_tipus", kind),
                        param("pptorzs_megnevezes", "Befizetés"),
                        param("pptorzs_osszeg", amount),
                        param("pptorzs_dev_osszeg", amount),
                        param("pdevizanem_id", 1),
                        param("prate", 1),
                        param("pknyvcim_id", 2),
                        param("pjogcim_id", bookingCode)};
        // The parameter is left out altogether when no invoice is paid, instead of being sent as
        // 0.
        if (invoice > 0)
            item << param("pszlafej_id", double(invoice));
        const QJsonObject line = client->procedure(QStringLiteral("PTAR_TET_INS_TEMP"), item);
        EXPECT_TRUE(errorMessage(line).isEmpty()) << errorMessage(line).toStdString();
        const QJsonObject written =
            procedure("pkg_cash_document.write_cash_document",
                      {param("ptar_fej_id_tmp", temp), outParam("cash_document_guid", "CHAR")});
        EXPECT_TRUE(errorMessage(written).isEmpty()) << errorMessage(written).toStdString();
        // The write returns only a guid, which the tray lookup does not use, so the document
        // number from cash_doc_cache leads from one to the other.
        const QString key =
            value(QStringLiteral("select t_ptarfej_id from tmp_talca_penztar_fej where t_ptarfej_bizszama = "
                                 "(select document_number from cash_doc_cache where document_guid = '%1')")
                      .arg(outOf(written, "cash_document_guid").toString()));
        return key == QStringLiteral("<none>") ? QString() : key;
    }

    // Takes a staged document over as the pre-posting batch does and checks its lines:
    // some, every one on an account of the chart, debits equal to credits.
    void prePost(const char *procedure, const char *param, const char *keyColumn, const QString &key)
    {
        // The parameter named procedure hides the method of that name here, hence the helper with
        // the underscore.
        procedure_(procedure, param, key);
        // The head must have left its staging table. The table is derived from the key column, and
        // the last branch takes any column not named before it, so a new kind of document needs a
        // branch of its own.
        EXPECT_EQ(
            value(QStringLiteral("select count(*) from tmp_%1 where %2 = '%3'")
                      .arg(QLatin1String(keyColumn) == u"t_szlafej_id"   ? QStringLiteral("talca_szamla_fej")
                           : QLatin1String(keyColumn) == u"t_ptarfej_id" ? QStringLiteral("talca_penztar_fej")
                           : QLatin1String(keyColumn) == u"t_bankfej_id" ? QStringLiteral("talca_bank_fej")
                           : QLatin1String(keyColumn) == u"t_befej_id" ? QStringLiteral("talca_belsobiz_fej")
                                                                       : QStringLiteral("talca_egyeb_fej"),
                           QLatin1String(keyColumn), key)),
            QStringLiteral("0"));
        // The shared tail of the queries below. It ends in a condition, so a further one can be
        // added with "and".
        const QString lines =
            QStringLiteral("from fkv_forgalom where %1 = '%2'").arg(QLatin1String(keyColumn), key);
        // Balanced books need at least one debit and one credit line, so a single line is not
        // enough.
        EXPECT_GT(number(QStringLiteral("select count(*) ") + lines), 1) << key.toStdString();
        // Counts the lines whose account id is not found in the chart of accounts.
        EXPECT_EQ(value(QStringLiteral("select count(*) ") + lines +
                        QStringLiteral(" and fkv_id not in (select fkv_id from fokonyvi_karton)")),
                  QStringLiteral("0"));
        // The sums are decimal amounts held as doubles, so they may differ by up to half a
        // hundredth.
        EXPECT_NEAR(number(QStringLiteral("select sum(t_osszeg) ") + lines),
                    number(QStringLiteral("select sum(k_osszeg) ") + lines), 0.005)
            << key.toStdString();
    }
    void procedure_(const char *procedure, const char *param, const QString &key)
    {
        // The parameter named param hides the helper function, which is reached through the global
        // scope instead.
        const QJsonObject reply = client->procedure(QString::fromLatin1(procedure), {::param(param, key)});
        ASSERT_TRUE(errorMessage(reply).isEmpty()) << procedure << ": " << errorMessage(reply).toStdString();
    }
    // The sum of a document's lines on an account and side.
    double posted(const char *keyColumn, const QString &key, const QString &account, const char *side)
    {
        // The account must match in full, so "91" does not take in lines on "914". The side is "T"
        // for debit and "K" for credit, and no matching line gives 0 instead of a null.
        return number(
            QStringLiteral("select coalesce(sum(kont_osszeg), 0) from fkv_forgalom where %1 = '%2' and "
                           "dim1_kont_fkv_szam = '%3' and kont_t_k = '%4'")
                .arg(QLatin1String(keyColumn), key, account, QLatin1String(side)));
    }
    void book(const char *kind, const QString &key)
    {
        // The kind tells which document the key belongs to: "S" for an invoice, "P" for cash, "B"
        // for a bank document. It has to fit the tray the key came from.
        const QJsonObject reply = procedure(
            "CHK_AND_KONTIR", {param("pBizTipus", QString::fromLatin1(kind)), param("pBizID", key),
                               outParam("pOUT"), outParam("perrfkv", "CHAR"), outParam("perrkont_id")});
        // An output of 0 means success. The check ends only this method, so the caller goes on and
        // its status checks fail as well.
        ASSERT_EQ(outOf(reply, "pOUT").toVariant().toInt(), 0) << kind << " " << key.toStdString();
    }

    static ReferenceServer *server;
    std::unique_ptr<RpcTestClient> client;
};

ReferenceServer *AccountingTrayTest::server = nullptr;

// Sales, vehicle and supplier invoices: the head's side, the titles of the lines, the VAT
// code, and the pre-posting's partner, revenue or cost and VAT accounts.
TEST_F(AccountingTrayTest, InvoicesOfEveryKindWaitWithTheirVatAndPrePostBalanced)
{
    // The titles run parallel to the lines, one expected title for each line in the same order.
    // For the incoming case the revenue field holds a cost account.
    struct Case
    {
        const char *name, *prefix;
        int customer;
        QStringList lines;
        const char *extra;
        bool incoming;
        QStringList titles;
        const char *revenue;
    } cases[] = {
        {"counter sale",
         "SZ",
         2,
         {"2|10000|1|Munkadíj", "3|5000|1|Kenőanyag"},
         "",
         false,
         {"914001", "913001"},
         "914"},
        {"vehicle sale", "SZ", 5, {"7|1000000|1|Új gépkocsi"}, "car_id=21", false, {"911001"}, "911"},
        // On the demo's new-vehicle prefix (invoice type 8): in the VAT list as any outgoing invoice.
        {"new-vehicle invoice",
         "GKSZ",
         5,
         {"7|1000000|1|Új gépkocsi"},
         "car_id=21",
         false,
         {"911001"},
         "911"},
        {"supplier invoice", "BSZ", 203, {"7|40000|1|Szállítási díj"}, "", true, {"521001"}, "52"},
    };
    // Incremented before each use, so the four cases take the vouchers 9601 to 9604.
    int head = 9600;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int id =
            voucher(++head, QString::fromLatin1(c.prefix), c.customer, c.lines, QString::fromLatin1(c.extra));
        qint64 invoice = 0;
        if (c.incoming) {
            const QJsonObject reply =
                client->call(QStringLiteral("invoice_document.write_supplier_invoice"),
                             QJsonArray{QJsonObject{{QStringLiteral("pid"), id},
                                                    {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
            ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
            // The id is not taken from the reply but is the highest under the prefix, which holds
            // because the tests write one invoice at a time.
            invoice = number(QStringLiteral("select max(inv_id) from invoice where prefix = 'BSZ'"));
        } else {
            invoice = writeSale(id);
        }
        ASSERT_GT(invoice, 0);
        const QString key = trayKey(invoice);
        // Without a key the queries below would find nothing and fail one after another with less
        // telling messages.
        ASSERT_NE(key, QStringLiteral("<none>"));
        const QList<QStringList> headRow = rows(
            QStringLiteral("select beki_tipus, t_biz_all_azonosito, t_szlafej_iktatszam, knyvcim_id from "
                           "tmp_talca_szamla_fej where t_szlafej_id = '%1'")
                .arg(key));
        ASSERT_EQ(headRow.size(), 1);
        // "B" marks an incoming invoice and "K" an outgoing one.
        EXPECT_EQ(headRow[0][0], c.incoming ? QStringLiteral("B") : QStringLiteral("K"));
        EXPECT_EQ(headRow[0][1], QStringLiteral("N"));
        EXPECT_EQ(headRow[0][2],
                  value(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(invoice)));
        // A null cell reads as empty text, so this demands that the partner is linked to an
        // accounting address.
        EXPECT_NE(headRow[0][3], QString());
        // Sorted by the item's key, since the loop below compares the items with the case's lines
        // by position.
        const QList<QStringList> items =
            rows(QStringLiteral(
                     "select k_jogc_id, netto, fkv_osszeg, k_afakod_id from tmp_talca_szamla_torzs where "
                     "t_szlafej_id = '%1' order by t_sztorzs_id")
                     .arg(key));
        // Fatal, because the loop uses the same index on the items, the lines and the titles.
        ASSERT_EQ(items.size(), c.lines.size());
        double gross = 0, vat = 0;
        for (int i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i][0], c.titles.at(i));
            const double net = c.lines.at(i).section(u'|', 1, 1).toDouble();
            EXPECT_DOUBLE_EQ(items[i][1].toDouble(), net);
            // The staged amount of a line is its gross: 10000 net at 27 percent gives 12700.
            EXPECT_NEAR(items[i][2].toDouble(), net * 1.27, 0.01);
            EXPECT_EQ(items[i][3], QStringLiteral("1"));
            // The totals come from the staged items and are held against the posting below; the
            // counter sale has 12700 and 6350, so a gross of 19050 with a VAT of 4050.
            gross += items[i][2].toDouble();
            vat += items[i][2].toDouble() - net;
        }
        prePost("tmp_SZAMLA_KONTIROZO", "pt_szlafej_id", "t_szlafej_id", key);
        // An outgoing invoice debits the partner with the gross and credits revenue and VAT; an
        // incoming one turns both sides round and uses 454 and 466 in place of 311 and 467. The
        // supplier case, 40000 net, puts 50800 on 454 and 10800 on 466.
        const char *partnerSide = c.incoming ? "K" : "T";
        EXPECT_NEAR(posted("t_szlafej_id", key, c.incoming ? QStringLiteral("454") : QStringLiteral("311"),
                           partnerSide),
                    gross, 0.01);
        EXPECT_NEAR(posted("t_szlafej_id", key, c.incoming ? QStringLiteral("466") : QStringLiteral("467"),
                           c.incoming ? "T" : "K"),
                    vat, 0.01);
        // Only the presence of an amount is checked, since the net can be spread over several
        // accounts, as with the two titles of the counter sale.
        EXPECT_GT(posted("t_szlafej_id", key, QString::fromLatin1(c.revenue), c.incoming ? "T" : "K"), 0);
        // The VAT lines count in the VAT list of their period under the year's VAT type.
        EXPECT_EQ(value(QStringLiteral(
                            "select count(*) from fkv_forgalom f join k_tax_type t on t.tax_type_id = "
                            "f.dim32_afatip_id where f.t_szlafej_id = '%1' and f.dim10_k_afakod_id = 1 and "
                            "f.kont_afaalap is not null and t.ev = 2026")
                            .arg(key)),
                  QString::number(c.lines.size()));
        // Booking follows the checks on the pre-posted lines; after it no line of the invoice may
        // have a status other than "K".
        book("S", key);
        EXPECT_EQ(value(QStringLiteral(
                            "select count(*) from fkv_forgalom where t_szlafej_id = '%1' and kont_status <> "
                            "'K'")
                            .arg(key)),
                  QStringLiteral("0"));
    }
}

// A credit note lands as a document of its own with the amounts negated; its lines stay
// balanced with the partner's account on the other side.
TEST_F(AccountingTrayTest, ACreditNoteLandsNegatedAndPostsTheOtherWayRound)
{
    // 20000 net carries 5400 VAT, so the invoice to be reversed has a gross of 25400.
    const qint64 invoice = writeSale(voucher(9700, QStringLiteral("SZ"), 2, {"2|20000|1|Munkadíj"}));
    ASSERT_GT(invoice, 0);
    const QJsonObject reply =
        client->call(QStringLiteral("invoice_document.storno_buyer_invoice"),
                     QJsonArray{QJsonObject{{QStringLiteral("pinv"), invoice},
                                            {QStringLiteral("pstornodat"), QStringLiteral("2026-12-01")}}});
    ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    const qint64 credit = reply.value(QStringLiteral("result"))
                              .toObject()
                              .value(QStringLiteral("STORNOID"))
                              .toVariant()
                              .toLongLong();
    ASSERT_GT(credit, 0);
    // The credit note has an invoice id of its own, and so a tray entry apart from that of the
    // invoice it reverses.
    const QString key = trayKey(credit);
    EXPECT_DOUBLE_EQ(
        number(QStringLiteral("select sum(fkv_osszeg) from tmp_talca_szamla_torzs where t_szlafej_id = '%1'")
                   .arg(key)),
        -25400);
    prePost("tmp_SZAMLA_KONTIROZO", "pt_szlafej_id", "t_szlafej_id", key);
    // The staged amount is negative, but the posting is a positive amount on the opposite side:
    // 311 is credited and 467 debited, where a sale does the reverse.
    EXPECT_DOUBLE_EQ(posted("t_szlafej_id", key, QStringLiteral("311"), "K"), 25400);
    EXPECT_DOUBLE_EQ(posted("t_szlafej_id", key, QStringLiteral("467"), "T"), 5400);
}

// A cash receipt and a bank credit each settle an invoice: the link waits on the tray,
// and once both documents are booked their partner-account lines are settled in the books.
TEST_F(AccountingTrayTest, CashAndBankPaymentsLandWithTheirLinksAndSettleTheBookedInvoice)
{
    // The kind selects the branch below and serves again as the document type in the link and in
    // booking.
    struct Case
    {
        const char *name, *kind;
        int voucherId;
    } cases[] = {{"cash receipt", "P", 9710}, {"bank credit", "B", 9711}};
    int serial = 800;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // 10000 net makes a gross of 12700, which both payments match exactly, so the invoice is
        // settled in full.
        const qint64 invoice =
            writeSale(voucher(c.voucherId, QStringLiteral("SZ"), 2, {"3|10000|1|Olajszűrő"}));
        const QString invoiceKey = trayKey(invoice);
        // The invoice is pre-posted and booked before its payment is written, because the
        // settlement joins lines of both documents once the payment is booked too.
        prePost("tmp_SZAMLA_KONTIROZO", "pt_szlafej_id", "t_szlafej_id", invoiceKey);
        book("S", invoiceKey);
        QString key;
        if (QLatin1String(c.kind) == u"P") {
            key = cashDocument("J", 12700, 10, invoice);
            ASSERT_FALSE(key.isEmpty());
            EXPECT_EQ(
                value(QStringLiteral(
                          "select t_ptarfej_osszeg from tmp_talca_penztar_fej where t_ptarfej_id = '%1'")
                          .arg(key)),
                QStringLiteral("12700"));
            prePost("tmp_PENZTAR_KONTIROZO", "pt_ptarfej_id", "t_ptarfej_id", key);
            // Money in is a debit on the cash account 381 and a credit on the customer account
            // 311, which offsets the invoice's debit there.
            EXPECT_DOUBLE_EQ(posted("t_ptarfej_id", key, QStringLiteral("381"), "T"), 12700);
            EXPECT_DOUBLE_EQ(posted("t_ptarfej_id", key, QStringLiteral("311"), "K"), 12700);
        } else {
            // The bank document is built as the cash one is: a temporary head, an item tied to it
            // by id, then the write. The head's credit total equals the amount of its only item.
            const QJsonObject head =
                procedure("BANK_FEJ_INS_TEMP",
                          {param("pbank_id", 1), param("pbankfej_bizszama", QString::number(++serial)),
                           param("pbankfej_datum", "2026-12-01"), param("pbankfej_jovairas", 12700),
                           outParam("pbankfej_id")});
            const int temp = outOf(head, "pbankfej_id").toVariant().toInt();
            ASSERT_GT(temp, 0);
            procedure("BANK_TET_INS_TEMP",
                      {param("pbankfej_id", temp), param("psorsz", 1), param("pbeki_tipus", "J"),
                       param("pbtorzs_megnevezes", "Átutalás"), param("pbtorzs_osszeg", 12700),
                       param("pfkv_osszeg", 12700), param("pknyvcim_id", 2),
                       param("pszlafej_id", double(invoice)), outParam("pbtorzs_id", "CHAR")});
            const QJsonObject written =
                client->call(QStringLiteral("bank_document.write_bank_document_from_tmp"),
                             QJsonArray{QString::number(temp)});
            ASSERT_TRUE(errorMessage(written).isEmpty()) << errorMessage(written).toStdString();
            // The staged bank document is known by "B" and its id; the highest id is the document
            // just written.
            key = value(
                QStringLiteral("select t_bankfej_id from tmp_talca_bank_fej where t_bankfej_kulsoid = 'B' || "
                               "(select max(id) from bank_document)"));
            prePost("tmp_BANK_KONTIROZO", "pt_bankfej_id", "t_bankfej_id", key);
            // A bank credit is debited to 384 where the cash receipt used 381.
            EXPECT_DOUBLE_EQ(posted("t_bankfej_id", key, QStringLiteral("384"), "T"), 12700);
        }
        // section() gives the part of the tray key after its first dot, so a key of the form a.b
        // is searched as "b.%". The "%" before the quote has no digit after it, so arg() leaves it
        // in place as the SQL wildcard.
        const QString link =
            QStringLiteral("from talca_kapcsolo where t_kapcs_biz1_type = '%1' and "
                           "t_kapcs_biz1_kulsoid like '%2.%' and t_kapcs_biz2_kulsoid = 'S%3'")
                .arg(QLatin1String(c.kind), key.section(u'.', 1), QString::number(invoice));
        // Before the payment is booked the link has status 0 and already carries the full amount.
        EXPECT_EQ(value(QStringLiteral("select status || '/' || t_kapcs_osszeg ") + link),
                  QStringLiteral("0/12700"));
        book(c.kind, key);
        // Booking the payment is what moves the link to "Y"; the same query gave 0 just before.
        EXPECT_EQ(value(QStringLiteral("select status ") + link), QStringLiteral("Y"));
        // The settlement row points to the debit line it covers, which here belongs to the
        // invoice, so the join leads from the invoice's tray key to the settled amount.
        EXPECT_DOUBLE_EQ(
            number(QStringLiteral("select sum(k.kapcsolo_osszeg) from fkv_kiegyenlites k join fkv_forgalom f "
                                  "on f.kont_id = k.kont_id_tartozik where f.t_szlafej_id = '%1'")
                       .arg(invoiceKey)),
            12700);
    }
}

// Which account a cash item from a named payer takes: one that pays an invoice the
// payer's customer account (and is settled against it once booked), even under an
// income title; one under a title of the desk's own income or expense that title's
// account, with nothing on the payer's account; one whose title names no account the
// payer's account.
TEST_F(AccountingTrayTest, ACashItemOfANamedPayerPostsToItsTitlesAccountUnlessItPaysAnInvoice)
{
    // The kind is "J" for money in and "T" for money out, and the counter account is the one
    // expected opposite the cash account.
    struct Case
    {
        const char *name, *kind;
        int bookingCode;
        bool paysInvoice;
        const char *counter, *counterSide;
    } cases[] = {
        {"other cash income", "J", 9103, false, "96", "K"},
        {"other cash expense", "T", 9104, false, "53", "T"},
        {"cash payment without an accounting title", "J", 10, false, "311", "K"},
        {"invoice paid under the income title", "J", 9103, true, "311", "K"},
    };
    int voucherId = 9740;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        qint64 invoice = 0;
        QString invoiceKey;
        // Only the last case pays an invoice; in the others the id stays 0 and cashDocument sends
        // no reference to one.
        if (c.paysInvoice) {
            invoice = writeSale(voucher(++voucherId, QStringLiteral("SZ"), 2, {"3|10000|1|Olajszűrő"}));
            invoiceKey = trayKey(invoice);
            prePost("tmp_SZAMLA_KONTIROZO", "pt_szlafej_id", "t_szlafej_id", invoiceKey);
            book("S", invoiceKey);
        }
        // The paying case has to match the invoice's gross of 12700; the others pay no invoice, so
        // their amount is free.
        const double amount = c.paysInvoice ? 12700 : 15000;
        const QString key = cashDocument(c.kind, amount, c.bookingCode, invoice);
        ASSERT_FALSE(key.isEmpty());
        prePost("tmp_PENZTAR_KONTIROZO", "pt_ptarfej_id", "t_ptarfej_id", key);
        const bool in = QLatin1String(c.kind) == u"J";
        const QString counter = QLatin1String(c.counter);
        // Money in debits the cash account and money out credits it, while the counter account
        // takes the same amount on the other side.
        EXPECT_DOUBLE_EQ(posted("t_ptarfej_id", key, QStringLiteral("381"), in ? "T" : "K"), amount);
        EXPECT_DOUBLE_EQ(posted("t_ptarfej_id", key, counter, c.counterSide), amount);
        // Nothing on a partner's account but what the case expects there.
        EXPECT_EQ(value(QStringLiteral("select count(*) from fkv_forgalom where t_ptarfej_id = '%1' and "
                                       "dim1_kont_fkv_szam in ('311', '454') and dim1_kont_fkv_szam <> '%2'")
                            .arg(key, counter)),
                  QStringLiteral("0"));
        book("P", key);
        // Exactly two booked lines, cash and counter account, so the item brought no VAT line or
        // other extra posting with it.
        EXPECT_EQ(value(QStringLiteral("select count(*) from fkv_forgalom where t_ptarfej_id = '%1' and "
                                       "kont_status = 'K'")
                            .arg(key)),
                  QStringLiteral("2"));
        if (c.paysInvoice) {
            // Here the title alone would have led to account 96, so the settled amount confirms
            // that the invoice reference took precedence.
            EXPECT_DOUBLE_EQ(
                number(
                    QStringLiteral("select sum(k.kapcsolo_osszeg) from fkv_kiegyenlites k join fkv_forgalom "
                                   "f on f.kont_id = k.kont_id_tartozik where f.t_szlafej_id = '%1'")
                        .arg(invoiceKey)),
                12700);
        }
    }
}

// A counter invoice paid in cash at a desk chosen on it (not the main desk): the desk's
// document waits on the cash tray beside the invoice; both pre-posted and booked, the
// ledger holds the sale on the partner's account, its payment on the chosen desk's cash
// account back off it, every line booked and the debits equal to the credits.
TEST_F(AccountingTrayTest, ACounterInvoicePaidAtAChosenDeskIsBookedBalancedInTheLedger)
{
    // The extra column puts desk 2 on the voucher's head.
    const int id =
        voucher(9730, QStringLiteral("SZ"), 2, {"3|20000|1|Akkumulátor"}, QStringLiteral("cashier_id=2"));
    // voucher() writes payment type 2, so it is changed to 1, the one paid at the desk, before the
    // invoice is written.
    exec(QStringLiteral("update move_temp_head set paytype_id = 1 where temp_head_id = %1").arg(id));
    // The desk may already hold documents, so its balance is taken first; documents with in_out 1
    // add to it and the rest subtract.
    const double deskBefore = number(QStringLiteral(
        "select coalesce(sum(case when in_out = 1 then document_amount else -document_amount end), 0) from "
        "cash_doc_cache where ptar_id = 2"));
    // Called directly instead of through writeSale, since the reply's cash document guid and error
    // text are needed besides the invoice id.
    const QJsonObject reply =
        client->call(QStringLiteral("invoice_document.write_buyer_invoice"),
                     QJsonArray{QJsonObject{{QStringLiteral("pid"), id},
                                            {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
    ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    const QJsonObject written = reply.value(QStringLiteral("result")).toObject();
    EXPECT_EQ(written.value(QStringLiteral("banktech_error")).toString(), QString());
    const qint64 invoice = written.value(QStringLiteral("INVID")).toVariant().toLongLong();
    const QString guid = written.value(QStringLiteral("PTAR_FEJ_ID")).toString();
    ASSERT_GT(invoice, 0);
    ASSERT_FALSE(guid.isEmpty()) << "the invoice is paid at the desk";
    // A document of the chosen desk, which took the invoice's gross in.
    EXPECT_EQ(
        value(QStringLiteral("select ptar_id || '/' || in_out || '/' || document_amount from cash_doc_cache "
                             "where document_guid = '%1'")
                  .arg(guid)),
        QStringLiteral("2/1/25400"));
    // A rise of exactly one gross, 25400, also rules out a second cash document for the same
    // invoice on this desk.
    EXPECT_DOUBLE_EQ(
        number(QStringLiteral("select coalesce(sum(case when in_out = 1 then document_amount else "
                              "-document_amount end), 0) from cash_doc_cache where ptar_id = 2")),
        deskBefore + 25400);
    const QString invoiceKey = trayKey(invoice);
    const QString cashKey = value(
        QStringLiteral("select t_ptarfej_id from tmp_talca_penztar_fej where t_ptarfej_bizszama = (select "
                       "document_number from cash_doc_cache where document_guid = '%1')")
            .arg(guid));
    ASSERT_NE(invoiceKey, QStringLiteral("<none>"));
    ASSERT_NE(cashKey, QStringLiteral("<none>"));
    // Both documents are pre-posted before either is booked, so each has its ledger lines when the
    // booking links them.
    prePost("tmp_SZAMLA_KONTIROZO", "pt_szlafej_id", "t_szlafej_id", invoiceKey);
    prePost("tmp_PENZTAR_KONTIROZO", "pt_ptarfej_id", "t_ptarfej_id", cashKey);
    book("S", invoiceKey);
    book("P", cashKey);
    // The brackets keep the "or" together when the queries below add further conditions with
    // "and".
    const QString both =
        QStringLiteral("(t_szlafej_id = '%1' or t_ptarfej_id = '%2')").arg(invoiceKey, cashKey);
    EXPECT_EQ(
        value(QStringLiteral("select count(*) from fkv_forgalom where %1 and kont_status <> 'K'").arg(both)),
        QStringLiteral("0"));
    // The ledger extract's figures of the two documents, by account: debit and credit.
    QStringList extract;
    // Each row becomes "account/debit/credit", so one text comparison covers an account and both
    // of its sums.
    for (const QStringList &r :
         rows(QStringLiteral(
                  "select dim1_kont_fkv_szam, sum(case when kont_t_k = 'T' then kont_osszeg else 0 end), "
                  "sum(case when kont_t_k = 'K' then kont_osszeg else 0 end) from fkv_forgalom where %1 and "
                  "kont_status = 'K' group by dim1_kont_fkv_szam order by 1")
                  .arg(both)))
        extract << r.join(u'/');
    // The invoice debits the customer with 25400 and the payment credits the same amount, so the
    // account closes at zero.
    EXPECT_TRUE(extract.contains(QStringLiteral("311/25400/25400"))) << extract.join(u' ').toStdString();
    // The money came in on the chosen desk's own cash account, not the main desk's.
    const QString deskAccount =
        value(QStringLiteral("select k_ptar_fkvszam from k_ptar where k_ptar_id = 2"));
    // The two desks must have different accounts, otherwise the next check could not tell which
    // desk took the money.
    EXPECT_NE(deskAccount, value(QStringLiteral("select k_ptar_fkvszam from k_ptar where k_ptar_id = 1")));
    EXPECT_TRUE(extract.contains(deskAccount + QStringLiteral("/25400/0")))
        << extract.join(u' ').toStdString();
    // The VAT on 20000 net is posted once, by the invoice; the payment adds nothing to this
    // account.
    EXPECT_TRUE(extract.contains(QStringLiteral("467/0/5400"))) << extract.join(u' ').toStdString();
    // Debits count as positive and credits as negative over both documents together, so a balanced
    // ledger sums to zero within half a hundredth.
    EXPECT_NEAR(
        number(QStringLiteral("select sum(case when kont_t_k = 'T' then kont_osszeg else -kont_osszeg end) "
                              "from fkv_forgalom where %1 and kont_status = 'K'")
                   .arg(both)),
        0, 0.005);
    // The payment settles the invoice's partner line in the books.
    EXPECT_DOUBLE_EQ(
        number(QStringLiteral(
                   "select coalesce(sum(k.kapcsolo_osszeg), 0) from fkv_kiegyenlites k join fkv_forgalom f "
                   "on f.kont_id = k.kont_id_tartozik where f.t_szlafej_id = '%1'")
                   .arg(invoiceKey)),
        25400);
}

// An internal voucher and a miscellaneous account document reach their own trays.
TEST_F(AccountingTrayTest, InternalVouchersAndMiscellaneousDocumentsLandAndPrePostBalanced)
{
    procedure("write_vehicle_inout_voucher",
              {param("pown_order_number", "UJ-2025-0201"), param("inout", 1), param("pvalue", 11811024),
               param("pdate", "2026-12-01 00:00:00")});
    // The voucher is found by "L" and the highest id in internal_voucher_head, so no other voucher
    // may be written between the two calls.
    const QString voucherKey = value(
        QStringLiteral("select t_befej_id from tmp_talca_belsobiz_fej where t_befej_kulsoid = 'L' || (select "
                       "max(voucher_id) from internal_voucher_head)"));
    ASSERT_NE(voucherKey, QStringLiteral("<none>"));
    // The staged items add up to the value passed in, with no VAT on top.
    EXPECT_DOUBLE_EQ(
        number(QStringLiteral("select sum(fkv_osszeg) from tmp_talca_belsobiz_torzs where t_befej_id = '%1'")
                   .arg(voucherKey)),
        11811024);
    prePost("tmp_BELSOBIZ_KONTIROZO", "pt_befej_id", "t_befej_id", voucherKey);

    procedure("pkg_comp_misc_document.insert_misc_document",
              {param("pcustomer_account_type_id", 1), param("pcustomer_id", 2), param("ppretence_id", 31001),
               param("pdocument_date", "2026-12-01"), param("pcurrency_iso_code", "HUF"),
               param("pmemo", "Rendezés"), param("pdocument_amount", 3000), outParam("pguid", "CHAR")});
    // These documents are known on their tray by "E" and the id; the highest id is again the one
    // just written.
    const QString miscKey = value(QStringLiteral(
        "select t_egyebfej_id from tmp_talca_egyeb_fej where t_egyebfej_kulsoid = 'E' || (select "
        "max(id) from misc_document)"));
    ASSERT_NE(miscKey, QStringLiteral("<none>"));
    EXPECT_EQ(
        value(QStringLiteral("select t_etorzs_osszeg || '/' || beki_tipus from tmp_talca_egyeb_torzs where "
                             "t_egyebfej_id = '%1'")
                  .arg(miscKey)),
        QStringLiteral("3000/K"));
    prePost("tmp_EGYEB_KONTIROZO", "pt_egyebfej_id", "t_egyebfej_id", miscKey);
    // The 3000 goes to the debit side of the customer account 311, as the gross of an outgoing
    // invoice does.
    EXPECT_DOUBLE_EQ(posted("t_egyebfej_id", miscKey, QStringLiteral("311"), "T"), 3000);
}

// A pro-forma is no document of the books: it stays off the tray.
// A buyer whom accounting does not know yet comes into its address book with the address
// and tax numbers of the partner record, so that the posting window and the lists drawn
// from the books name the buyer as the invoice does.
TEST_F(AccountingTrayTest, ABuyerNewToAccountingComesWithTheAddressOfThePartnerRecord)
{
    // The row goes straight into the partner table. Its guid is what ties the partner to the
    // accounting address book in the queries below.
    exec(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address, cus_cessnum, "
                        "cus_eu_cessnum, cus_guid) values (97310, 'Tóth Ferenc Kft.', '6720', 'Szeged', "
                        "'Kárász utca 5.', '12121212-2-06', 'HU12121212', 'case-guid-97310')"));
    // Makes sure that the address found at the end was brought in by the sale and was not there
    // before.
    ASSERT_EQ(value(QStringLiteral("select count(*) from konyvelesi_cimek where cus_guid = 'case-guid-97310'")),
              QStringLiteral("0"));
    // Writing the invoice is enough to bring the address over; nothing is pre-posted or booked in
    // this test.
    ASSERT_GT(writeSale(voucher(9731, QStringLiteral("SZ"), 97310, {"2|1000|1|Munkadíj"})), 0);
    // The fields are joined into one text, and in SQL a null in such a join makes the whole result
    // null, so a single field left unfilled fails the check.
    EXPECT_EQ(value(QStringLiteral("select knyvcim_nev || '|' || knyvcim_irszam || '|' || knyvcim_varos || '|' || "
                                   "knyvcim_utca || '|' || knyvcim_adoszam || '|' || knyvcim_euadoszam from "
                                   "konyvelesi_cimek where cus_guid = 'case-guid-97310'")),
              QStringLiteral("Tóth Ferenc Kft.|6720|Szeged|Kárász utca 5.|12121212-2-06|HU12121212"));
}

TEST_F(AccountingTrayTest, AProformaStaysOffTheTray)
{
    // Other tests leave rows on the shared tray, so the count is compared with its earlier value
    // and not with 0.
    const QString before = value(QStringLiteral("select count(*) from tmp_talca_szamla_fej"));
    const QJsonObject proforma =
        client->call(QStringLiteral("invoice_document.write_buyer_invoice"),
                     QJsonArray{QJsonObject{{QStringLiteral("pid"),
                                             voucher(9720, QStringLiteral("SZ"), 2, {"2|1000|1|Munkadíj"})},
                                            {QStringLiteral("pproforma"), QStringLiteral("P")}}});
    ASSERT_TRUE(errorMessage(proforma).isEmpty()) << errorMessage(proforma).toStdString();
    // Shows that the pro-forma was really written; without this an unchanged tray would prove
    // nothing.
    EXPECT_GT(proforma.value(QStringLiteral("result"))
                  .toObject()
                  .value(QStringLiteral("INVID"))
                  .toVariant()
                  .toLongLong(),
              0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from tmp_talca_szamla_fej")), before);
}

} // namespace
