// Invoice numbers on the demo as scripts/run makes it, over the real transport, as its
// users: an outgoing prefix's numbers come from its counter alone. The external invoice
// import writes only under the prefixes of imported and incoming invoices, with finite
// amounts, on an open day; the debtor deposit takes its number from the counter, at a site
// of the user, on an open day; and a number another door gave an invoice never stops the
// counter's series.

#include "doorcheck.h"
#include "servertest.h"

#include <QJsonArray>

using namespace qiro::test;

namespace {

// A refused write must leave the checksum of these tables as it was. serial_number is among them,
// so a refusal that used up a number of the counter fails the test just as a leftover invoice row
// does.
const QStringList kNumberTables{QStringLiteral("invoice"), QStringLiteral("inv_item"),
                                QStringLiteral("serial_number"), QStringLiteral("tmp_talca_szamla_fej"),
                                QStringLiteral("tmp_talca_szamla_torzs")};

// The tests act as several users, while the lookups and preparations go through one admin client.
// GoogleTest builds a new fixture for each test, so the admin login and the draft ids start over
// every time.
class InvoiceNumbersTest : public DemoUsersTest
{
protected:
    QByteArray touched() { return TablesChecksum(server.databaseFile(), kNumberTables); }

    // Logs in on first use and keeps the client; value, seed and import all go through it,
    // whichever user the test is about.
    RpcTestClient &adminClient()
    {
        if (!admin)
            admin = login(QStringLiteral("admin"));
        return *admin;
    }
    // Gives the first column of the first row as text. A reply without rows gives an empty string,
    // which callers turning it into a number read as 0.
    QString value(const QString &sql)
    {
        const QJsonArray rows = adminClient()
                                    .query(sql)
                                    .value(QStringLiteral("result"))
                                    .toObject()
                                    .value(QStringLiteral("rows"))
                                    .toArray();
        return rows.isEmpty() ? QString() : rows.at(0).toArray().at(0).toVariant().toString();
    }
    // A failed ASSERT leaves only this helper: the test is marked as failed, but its body runs on
    // after the call.
    void seed(const QString &sql)
    {
        ASSERT_EQ(errorMessage(adminClient().seedSql(sql)).toStdString(), "") << sql.toStdString();
    }
    // The declared type follows the JSON value: a number goes as NUMBER, anything else as CHAR.
    // Amounts given as strings therefore travel as text, which is how import can send "inf" and
    // "nan", for which JSON has no number.
    static QJsonObject param(const char *name, const QJsonValue &value)
    {
        return RpcTestClient::param(QString::fromLatin1(name),
                                    value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR"),
                                    value);
    }
    static QJsonObject outParam(const char *name)
    {
        return RpcTestClient::param(QString::fromLatin1(name), QStringLiteral("CHAR"), QJsonValue(),
                                    QStringLiteral("OUT"));
    }
    // The outputs may be the result object itself or the first element of a result array, and
    // their names are matched without regard to case. A name that is not there gives an empty
    // string.
    static QString outOf(const QJsonObject &reply, const char *name)
    {
        const QJsonValue result = reply.value(QStringLiteral("result"));
        const QJsonObject outputs = result.isArray() ? result.toArray().at(0).toObject() : result.toObject();
        for (auto it = outputs.begin(); it != outputs.end(); ++it)
            if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return it.value().toVariant().toString();
        return QString();
    }
    // The day comes from the database's sysdate and not from the test process's clock; its first
    // four characters serve as the year of the series.
    QString today() { return value(QStringLiteral("select substr(sysdate, 1, 10) from dual")); }

    // The number the prefix's counter gives next in the year.
    QString nextNumber(const QString &prefix, int year)
    {
        // Only reads the counter, without moving it. A prefix with no counter row for the year
        // counts as 0, so its next number is 1; a last_serial of 41 in 2026 gives KSZ-2026/000042.
        const int next =
            value(QStringLiteral("select coalesce((select s.last_serial from serial_number s join prefix "
                                 "p on p.prefix_id = s.prefix_id where p.prefix_value = '%1' and s.year "
                                 "= %2), 0) + 1 from dual")
                      .arg(prefix)
                      .arg(year))
                .toInt();
        return QStringLiteral("%1-%2/%3").arg(prefix).arg(year).arg(next, 6, 10, QLatin1Char('0'));
    }

    // A one-line KSZ sale the user writes through the sales writer: its number, or the error.
    QString sell(RpcTestClient &user)
    {
        // Each sale gets a draft head of its own, so one test can sell several times. The first is
        // 97951, and its single line takes the id 979510.
        const qint64 head = ++nextHead;
        const QString sqls[] = {
            QStringLiteral(
                "insert into move_temp_head (temp_head_id, customer, prefix, cre_date, perform_date, "
                "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) values (%1, 10002, "
                "'KSZ', sysdate, sysdate, sysdate, sysdate, 1, 1, 2, 1, '2')")
                .arg(head),
            QStringLiteral(
                "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                "quantity, curr_price, price, curr_netto, tax_id) values (%1, %2, 7, 1, 'Munkadíj', 1, "
                "10000, 10000, 10000, 1)")
                .arg(head * 10)
                .arg(head)};
        // The draft is written as the selling user, head before line, and the first error ends the
        // sale. The error comes back as text marked "draft: ", so a caller's check for a number
        // beginning with KSZ- fails and can print the reason.
        for (const QString &sql : sqls)
            if (const QString e = errorMessage(user.sql(sql)); !e.isEmpty())
                return QStringLiteral("draft: ") + e;
        const QJsonObject reply =
            user.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                      QJsonArray{QJsonObject{{QStringLiteral("pid"), head},
                                             {QStringLiteral("delete_temp"), QStringLiteral("y")},
                                             {QStringLiteral("pproforma"), QString()}}});
        if (const QString e = errorMessage(reply); !e.isEmpty())
            return QStringLiteral("error: ") + e;
        // The number is read from the stored invoice by the id in the reply, so the tests compare
        // what was really written.
        return value(QStringLiteral("select filing_prefix from invoice where inv_id = %1")
                         .arg(reply.value(QStringLiteral("result"))
                                  .toObject()
                                  .value(QStringLiteral("INVID"))
                                  .toVariant()
                                  .toLongLong()));
    }

    // Only the prefix, number, net amount and day vary; the other values are fixed, so a refusal
    // can be traced to one of these four. The partner is passed by name, looked up from customer
    // 2.
    QJsonObject import(const QString &prefix, const QString &number, const QString &net, const QString &day)
    {
        return adminClient().procedure(
            QStringLiteral("IMPORT_EXTERNAL_INVOICE"),
            {param("pprefix", prefix), param("pinvoice_number", number), param("pperform_date", day),
             param("pcreate_date", day), param("pdeadline_date", day), param("pnetto_0", "0"),
             param("pnetto", net), param("pvat", "2700"),
             param("pcus_name", value(QStringLiteral("select cus_name from customer where cus_id = 2"))),
             param("pcash_type", 1), param("pbank_type", 2), param("pitemname", "Import"),
             outParam("result")});
    }

    // sell raises this before using it, so the value itself is never a draft's id.
    qint64 nextHead = 97950;
    std::unique_ptr<RpcTestClient> admin;
};

// Imported as KSZ-2026/… beside the counter, a number stopped every later KSZ sale. The import
// now writes under the prefixes of imported and incoming kinds only, with finite amounts
// on an open day; what it refuses changes nothing, and nagyb's next KSZ sale is written.
TEST_F(InvoiceNumbersTest, TheImportWritesOnlyImportedAndIncomingPrefixesWithFiniteAmountsOnAnOpenDay)
{
    const QString day = today();
    const int year = day.left(4).toInt();
    struct Case
    {
        QString prefix, number, net, day;
        bool written;
    };
    // KULSO-10 is the accepted pattern, and the refused KJSZ rows differ from it, apart from their
    // number, only in amount or day. 1e400 is beyond a double's range, about 1.8e308, while 1e15
    // is finite and still refused, so being finite is not enough. The KSZ row asks for exactly the
    // number the counter would give next, the one that would collide with nagyb's sale below.
    const Case cases[] = {
        {QStringLiteral("KSZ"), nextNumber(QStringLiteral("KSZ"), year), QStringLiteral("10000"), day, false},
        {QStringLiteral("SZ"), QStringLiteral("KULSO-1"), QStringLiteral("10000"), day, false},
        {QStringLiteral("ESZ"), QStringLiteral("KULSO-2"), QStringLiteral("10000"), day, false},
        {QStringLiteral("MSZ"), QStringLiteral("KULSO-3"), QStringLiteral("10000"), day, false},
        {QStringLiteral("KJSZ"), QStringLiteral("KULSO-4"), QStringLiteral("inf"), day, false},
        {QStringLiteral("KJSZ"), QStringLiteral("KULSO-5"), QStringLiteral("nan"), day, false},
        {QStringLiteral("KJSZ"), QStringLiteral("KULSO-6"), QStringLiteral("1e400"), day, false},
        {QStringLiteral("KJSZ"), QStringLiteral("KULSO-7"), QStringLiteral("1e15"), day, false},
        {QStringLiteral("KJSZ"), QStringLiteral("KULSO-8"), QStringLiteral("10000"),
         QStringLiteral("2026-01-15"), false},
        {QStringLiteral("BKSZ"), QStringLiteral("SZALL-9"), QStringLiteral("10000"),
         QStringLiteral("2026-01-15"), false},
        {QStringLiteral("KJSZ"), QStringLiteral("KULSO-10"), QStringLiteral("10000"), day, true},
        {QStringLiteral("GKSZ"), QStringLiteral("KULSO-11"), QStringLiteral("10000"), day, false},
        {QStringLiteral("BKSZ"), QStringLiteral("SZALL-12"), QStringLiteral("10000"), day, true},
    };
    for (const Case &c : cases) {
        const std::string what =
            (c.prefix + QLatin1Char(' ') + c.number + QLatin1Char(' ') + c.net + QLatin1Char(' ') + c.day)
                .toStdString();
        SCOPED_TRACE(what);
        // Taken anew for each row, because an accepted row changes the tables: GKSZ is tried after
        // KULSO-10 has been written.
        const QByteArray before = touched();
        const QJsonObject reply = import(c.prefix, c.number, c.net, c.day);
        const QString result = outOf(reply, "result");
        if (c.written) {
            EXPECT_EQ(errorMessage(reply).toStdString(), "");
            // An accepted import answers in its OUT parameter with the number it was given, as in
            // "OK KULSO-10".
            EXPECT_EQ(result.toStdString(), ("OK " + c.number).toStdString());
            EXPECT_EQ(
                value(
                    QStringLiteral("select count(*) from invoice where filing_prefix = '%1'").arg(c.number)),
                "1");
        } else {
            // A refusal may arrive as an error or as text in the OUT parameter. Either will do,
            // but one that says nothing in both fails.
            EXPECT_FALSE(result.startsWith(QLatin1String("OK")));
            EXPECT_FALSE((errorMessage(reply) + result).trimmed().isEmpty());
            EXPECT_EQ(touched().toStdString(), before.toStdString());
        }
    }
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    // Runs after all the imports, so it shows the series still goes on. A failed sale returns text
    // beginning with "draft: " or "error: " and does not pass.
    EXPECT_TRUE(sell(*nagyb).startsWith(QStringLiteral("KSZ-%1/").arg(year)));
}

// A number another door gave an invoice of the prefix (an import, a former writer) is
// stepped past: nagyb's next two KSZ sales take the numbers after it.
TEST_F(InvoiceNumbersTest, ANumberTakenBesideTheCounterNeverStopsTheSeries)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const int year = today().left(4).toInt();
    // Must be read before any sale, while it is still the number the counter gives next.
    const QString taken = nextNumber(QStringLiteral("KSZ"), year);
    // The row goes straight into invoice and leaves serial_number alone, so the counter still
    // points at the taken number. With last_serial at 41, 000042 is now occupied and the first
    // sale has to get past it.
    seed(QStringLiteral(
             "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
             "perform_date, vat_date, deadline_date, currency_id, rate, site_id, inv_value, tax_value, "
             "curr_netto, curr_vat, to_pay, gross_value, external_invoice_indicator, in_out) values (97990, "
             "1, "
             "'KSZ', 10002, '%1', sysdate, sysdate, sysdate, sysdate, 1, 1, 1, 10000, 2700, 10000, 2700, "
             "12700, 12700, 'y', '2')")
             .arg(taken));
    const QString first = sell(*nagyb);
    const QString second = sell(*nagyb);
    EXPECT_TRUE(first.startsWith(QStringLiteral("KSZ-%1/").arg(year))) << first.toStdString();
    EXPECT_TRUE(second.startsWith(QStringLiteral("KSZ-%1/").arg(year))) << second.toStdString();
    EXPECT_NE(first, taken);
    EXPECT_NE(second, first);
    // The taken number still belongs to one invoice: neither sale wrote it a second time.
    EXPECT_EQ(value(QStringLiteral("select count(*) from invoice where filing_prefix = '%1'").arg(taken)),
              "1");
}

// The cashier's debtor deposit of the advisor's order deposit is numbered by the deposit
// prefix's counter, so the next order deposit is written after it; it is refused into a
// closed period and at a site taken away from the cashier, changing nothing.
TEST_F(InvoiceNumbersTest, TheDebtorDepositIsNumberedByTheCounterAtTheUsersSiteOnAnOpenDay)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(nagyb && vargae);
    // With no such order, min gives null, which reads as 0 and stops the test at the next check.
    const qint64 order =
        value(QStringLiteral("select min(wkf_id) from workform where payer is not null")).toLongLong();
    ASSERT_GT(order, 0);
    // The lambda returns a value, so it cannot use ASSERT. An error is recorded by EXPECT, and an
    // id missing from the reply comes back as 0, which the callers check for.
    const auto orderDeposit = [&](RpcTestClient &user) {
        const QJsonObject reply = user.call(
            QStringLiteral("invoice_document.insert_order_deposit"),
            QJsonArray{QJsonObject{{QStringLiteral("deposit"), 12700}, {QStringLiteral("pwkf_id"), order}}});
        EXPECT_EQ(errorMessage(reply).toStdString(), "");
        return reply.value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("DEP_INVID"))
            .toVariant()
            .toLongLong();
    };
    const auto debtorDeposit = [&](RpcTestClient &user, qint64 deposit, const QString &day) {
        return user.procedure(QStringLiteral("pkg_customer_account.deposit_foly_tax"),
                              {param("pinv_id", double(deposit)), param("pdeposit", 5080),
                               param("pmanual_create", "y"), param("pdate", day), outParam("pnew_nv_id")});
    };
    const qint64 deposit = orderDeposit(*nagyb);
    ASSERT_GT(deposit, 0);

    QByteArray before = touched();
    // Tried before her sites are changed, so that only the day stands in the way.
    QJsonObject reply = debtorDeposit(*vargae, deposit, QStringLiteral("2026-01-15"));
    EXPECT_EQ(ReplyErrorCode(reply), -20100) << errorMessage(reply).toStdString();
    EXPECT_EQ(touched().toStdString(), before.toStdString());

    // She works at site 2 instead.
    seed(QStringLiteral("insert into usr_site (user_id, site_id) values (11001, 2)"));
    // Removed only after site 2 has been added, so she has a site throughout.
    seed(QStringLiteral("delete from usr_site where user_id = 11001 and site_id = 1"));
    {
        // A fresh login made after the change of sites. The day is an open one here, so only the
        // site can cause the refusal.
        auto away = login(QStringLiteral("vargae"));
        ASSERT_TRUE(away);
        before = touched();
        reply = debtorDeposit(*away, deposit, today());
        EXPECT_EQ(ReplyErrorCode(reply), -20403) << errorMessage(reply).toStdString();
        EXPECT_EQ(touched().toStdString(), before.toStdString());
    }
    seed(QStringLiteral("insert into usr_site (user_id, site_id) values (11001, 1)"));

    // The same deposit and amount as in both refused calls, now with her site back and on an open
    // day. Its success shows that nothing else caused the refusals and that they left the deposit
    // usable.
    reply = debtorDeposit(*vargae, deposit, today());
    ASSERT_EQ(errorMessage(reply).toStdString(), "");
    // The OUT parameter holds the new invoice's guid, not its number, so the number is looked up
    // by it.
    const QString debtor = value(QStringLiteral("select filing_prefix from invoice where inv_guid = '%1'")
                                     .arg(outOf(reply, "pnew_nv_id")));
    const qint64 next = orderDeposit(*nagyb);
    EXPECT_GT(next, 0);
    // This local hides the fixture's method of the same name for the rest of the test.
    const QString nextNumber =
        value(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(next));
    EXPECT_NE(debtor, nextNumber);
    // The comparison yields 1 only if the counter stands exactly at the highest serial written in
    // the year. A last_serial of 7 over a highest inv_serial of 6 would give 0, and so would a
    // counter left behind by a number taken without it.
    EXPECT_EQ(value(QStringLiteral(
                        "select s.last_serial = (select max(inv_serial) from invoice where prefix = 'ELO' "
                        "and inv_year = s.year) from serial_number s join prefix p on p.prefix_id = "
                        "s.prefix_id where p.prefix_value = 'ELO' and s.year = %1")
                        .arg(today().left(4))),
              "1");
}

} // namespace
