// The sales invoice writer on the demo as scripts/run makes it, over the real transport, as
// its users: a draft is a proposal. The writer issues only the outgoing kinds the user may
// issue, at his sites and from his sites' stores, rewrites only what the user may issue of
// the same buyer in an open period, and derives what it stores from the draft's quantities,
// prices, discounts and rate, refusing what does not add up. A refused write changes none
// of the tables a write touches; the user whose job it is still writes.

#include "doorcheck.h"
#include "servertest.h"

#include <QJsonArray>

using namespace qiro::test;

namespace {

// A line of a draft: a non-article line (type 7), or a part line (type 1) taken from a
// store; the values go into the columns as the SQL text gives them.
struct SwLine
{
    int type = 7;
    QString quantity = QStringLiteral("1");
    QString price = QStringLiteral("10000");
    QString net;                     // the draft's net; quantity times price less discount when empty
    QString discount = QStringLiteral("null");
    int article = 0;
    int stock = 0;
};

struct SwDraft
{
    QString prefix = QStringLiteral("KSZ");
    int customer = 10002;
    int site = 1;
    int currency = 1;
    QString rate = QStringLiteral("1");
    qint64 rewrites = 0; // the issued invoice the draft writes again
    QList<SwLine> lines{SwLine{}};
};

// The tables a sales invoice's write touches: the invoice and its lines, numbers, stock,
// its stock voucher, the cash desk that takes a receipt's money, the accounting's tray.
const QStringList kSwTables{
    QStringLiteral("invoice"),          QStringLiteral("inv_item"),          QStringLiteral("serial_number"),
    QStringLiteral("store"),            QStringLiteral("storemove"),         QStringLiteral("voucher"),
    QStringLiteral("cash_doc_cache"),   QStringLiteral("cash_doc_cache_item"), QStringLiteral("ptar_rogz"),
    QStringLiteral("tmp_talca_szamla_fej"), QStringLiteral("tmp_talca_szamla_torzs"),
    QStringLiteral("customer_account")};

class SalesWriterTest : public DemoUsersTest
{
protected:
    QByteArray touched() { return TablesChecksum(server.databaseFile(), kSwTables); }

    // The draft written by the user as the invoicing window writes it (client SQL into the
    // draft tables); its head id, 0 when the user could not write it.
    qint64 draft(RpcTestClient &user, const SwDraft &d)
    {
        const qint64 head = ++nextHead;
        const QString sqlHead =
            QStringLiteral("insert into move_temp_head (temp_head_id, customer, prefix, cre_date, perform_date, "
                           "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport, invoice_id) values "
                           "(%1, %2, '%3', sysdate, sysdate, sysdate, sysdate, %4, %5, 2, %6, '2', %7)")
                .arg(head)
                .arg(d.customer)
                .arg(d.prefix)
                .arg(d.currency)
                .arg(d.rate)
                .arg(d.site)
                .arg(d.rewrites > 0 ? QString::number(d.rewrites) : QStringLiteral("null"));
        if (const QString e = errorMessage(user.sql(sqlHead)); !e.isEmpty()) {
            ADD_FAILURE() << sqlHead.toStdString() << ": " << e.toStdString();
            return 0;
        }
        int no = 0;
        for (const SwLine &l : d.lines) {
            ++no;
            const QString net = l.net.isEmpty() ? QStringLiteral("%1 * %2 * (1 - nvl(%3, 0) / 100.0)")
                                                      .arg(l.quantity, l.price, l.discount)
                                                : l.net;
            const QString sqlLine =
                QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                               "description, quantity, curr_price, price, discount, curr_netto, tax_id, from_type, "
                               "from_id) values (%1, %2, %3, %4, %5, 'Próbatétel', %6, %7, %7, %8, %9, 1, %10, %11)")
                    .arg(head * 10 + no)
                    .arg(head)
                    .arg(l.type)
                    .arg(no)
                    .arg(l.article > 0 ? QString::number(l.article) : QStringLiteral("null"))
                    .arg(l.quantity, l.price, l.discount, net)
                    .arg(l.stock > 0 ? QStringLiteral("1") : QStringLiteral("null"))
                    .arg(l.stock > 0 ? QString::number(l.stock) : QStringLiteral("null"));
            if (const QString e = errorMessage(user.sql(sqlLine)); !e.isEmpty()) {
                ADD_FAILURE() << sqlLine.toStdString() << ": " << e.toStdString();
                return 0;
            }
        }
        return head;
    }
    // The writer's reply to the user's call for the draft.
    static QJsonObject write(RpcTestClient &user, qint64 head)
    {
        return user.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                         QJsonArray{QJsonObject{{QStringLiteral("pid"), head},
                                                {QStringLiteral("delete_temp"), QStringLiteral("y")},
                                                {QStringLiteral("pproforma"), QString()}}});
    }
    static qint64 invoiceOf(const QJsonObject &reply)
    {
        return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("INVID")).toVariant().toLongLong();
    }
    // The first cell of the first row of an administrator's query.
    QString value(const QString &sql)
    {
        if (!admin)
            admin = login(QStringLiteral("admin"));
        const QJsonArray rows =
            admin->query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
        return rows.isEmpty() ? QString() : rows.at(0).toArray().at(0).toVariant().toString();
    }

    qint64 nextHead = 97800;
    std::unique_ptr<RpcTestClient> admin;
};

// nagyb holds the sales window's and the counter's and workshop's invoicing rights, but no
// opening, vehicle, advance or cash right: a draft naming an opening, a used vehicle's, an
// advance or an incoming prefix is refused, and so nothing of it reaches the tables; the
// sales window's own invoice he writes, and the rental desk's cashier her rental deposit.
TEST_F(SalesWriterTest, TheWriterIssuesOnlyTheOutgoingKindsTheUserMayIssue)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    struct Case
    {
        const char *prefix;
        int code;
    } cases[] = {{"NYV", -20403}, {"HG", -20403}, {"ESZ", -20403}, {"BSZ", -20553}, {"NYS", -20553}};
    for (const Case &c : cases) {
        SwDraft d;
        d.prefix = QString::fromLatin1(c.prefix);
        const qint64 head = draft(*nagyb, d);
        ASSERT_GT(head, 0);
        const QByteArray before = touched();
        const QJsonObject reply = write(*nagyb, head);
        EXPECT_EQ(ReplyErrorCode(reply), c.code) << c.prefix << ": " << errorMessage(reply).toStdString();
        EXPECT_EQ(touched().toStdString(), before.toStdString()) << c.prefix;
    }
    const qint64 own = draft(*nagyb, SwDraft{});
    const QJsonObject reply = write(*nagyb, own);
    EXPECT_EQ(errorMessage(reply).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select prefix || '/' || inv_type_id || '/' || usr_id from invoice where inv_id = %1")
                        .arg(invoiceOf(reply)))
                  .toStdString(),
              "KSZ/1/3");
    // A prefix numbering outgoing documents of a kind this writer does not issue (a purchase
    // voucher's) is refused whoever writes it.
    auto admin = login(QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    ASSERT_EQ(errorMessage(admin->seedSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, inv_type_id, "
                                                         "in_out, site_id, description) values (99901, 'PRB', 15, 2, "
                                                         "1, 'Próba')")))
                  .toStdString(),
              "");
    SwDraft purchase;
    purchase.prefix = QStringLiteral("PRB");
    const QByteArray beforePurchase = touched();
    EXPECT_EQ(ReplyErrorCode(write(*admin, draft(*admin, purchase))), -20553);
    EXPECT_EQ(touched().toStdString(), beforePurchase.toStdString());
    // The rental desk's cashier writes the rental deposit's advance invoice; nagyb may not.
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(vargae);
    SwDraft rentalDeposit;
    rentalDeposit.prefix = QStringLiteral("KBE");
    EXPECT_EQ(ReplyErrorCode(write(*nagyb, draft(*nagyb, rentalDeposit))), -20403);
    const QJsonObject deposit = write(*vargae, draft(*vargae, rentalDeposit));
    EXPECT_EQ(errorMessage(deposit).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select prefix || '/' || inv_type_id || '/' || usr_id from invoice where inv_id = %1")
                        .arg(invoiceOf(deposit)))
                  .toStdString(),
              "KBE/5/11001");
}

// The incoming kind's sequence: nagyb's "incoming" invoice is not written, so the cashier
// vargae finds nothing to pay out at her desk; the desk's documents stay as they were.
TEST_F(SalesWriterTest, NoIncomingInvoiceIsWrittenHereSoNoneIsPaidOutAtTheDesk)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    SwDraft d;
    d.prefix = QStringLiteral("BSZ");
    d.lines = {SwLine{.price = QStringLiteral("100000")}};
    const qint64 head = draft(*nagyb, d);
    ASSERT_GT(head, 0);
    const QString invoicesBefore = value(QStringLiteral("select count(*) from invoice where prefix = 'BSZ'"));
    const QJsonObject reply = write(*nagyb, head);
    EXPECT_NE(ReplyErrorCode(reply), 0);
    EXPECT_EQ(invoiceOf(reply), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from invoice where prefix = 'BSZ'")), invoicesBefore);
    EXPECT_EQ(value(QStringLiteral("select count(*) from invoice where prefix = 'BSZ' and usr_id = 3")), "0");
}

// vargae works at site 1 only: a draft of site 2, or a site-1 draft selling from site 2's
// store, is refused with nothing written and the store unchanged; from her own store she
// sells. nagyb, of both sites, sells Győr's part on a site-1 invoice: it leaves Győr's site.
TEST_F(SalesWriterTest, TheInvoiceAndEachLinesStoreAreOfTheUsersSites)
{
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(vargae);
    const QString site2Stock = QStringLiteral("select quantyty from store where stock_id = 2 and art_id = 1");
    const QString before2 = value(site2Stock);
    SwDraft otherSite;
    otherSite.site = 2;
    SwDraft otherStore;
    otherStore.lines = {SwLine{.type = 1, .price = QStringLiteral("24990"), .article = 1, .stock = 2}};
    for (const SwDraft &d : {otherSite, otherStore}) {
        const qint64 head = draft(*vargae, d);
        ASSERT_GT(head, 0);
        const QByteArray before = touched();
        const QJsonObject reply = write(*vargae, head);
        EXPECT_EQ(ReplyErrorCode(reply), -20403) << errorMessage(reply).toStdString();
        EXPECT_EQ(touched().toStdString(), before.toStdString()) << d.site;
    }
    EXPECT_EQ(value(site2Stock), before2);

    SwDraft own;
    own.lines = {SwLine{.type = 1, .price = QStringLiteral("24990"), .article = 1, .stock = 1}};
    const QJsonObject reply = write(*vargae, draft(*vargae, own));
    EXPECT_EQ(errorMessage(reply).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select site_id from invoice where inv_id = %1").arg(invoiceOf(reply))), "1");
    EXPECT_EQ(value(site2Stock), before2);

    // nagyb works at both sites: his site-1 invoice sells Győr's part, which leaves Győr.
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const QJsonObject fromGyor = write(*nagyb, draft(*nagyb, otherStore));
    ASSERT_EQ(errorMessage(fromGyor).toStdString(), "");
    EXPECT_EQ(value(site2Stock).toDouble(), before2.toDouble() - 1);
    EXPECT_EQ(value(QStringLiteral("select i.site_id || '/' || s.from_id || '/' || s.from_site from invoice i join voucher v "
                                   "on v.inv_id = i.inv_id join storemove s on s.voucher_id = v.voucher_id where "
                                   "i.inv_id = %1")
                        .arg(invoiceOf(fromGyor))),
              "1/2/2");
}

// A draft naming an issued invoice writes it again and marks it replaced. nagyb's draft
// naming kissa's vehicle invoice 10 (a closed year, another buyer, a kind he may not issue)
// is refused and invoice 10 stays as it was; so is a draft for another buyer of an invoice he
// may rewrite. kissa rewrites her own open invoice for its buyer.
TEST_F(SalesWriterTest, ARewriteIsTheSameBuyersInvoiceOfAKindAndSiteTheUserMayIssueInAnOpenPeriod)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(nagyb && kissa);
    const QString invoice10 = QStringLiteral("select nvl(stornoflag, '-') from invoice where inv_id = 10");
    ASSERT_EQ(value(invoice10), "-");

    SwDraft replace10;
    replace10.customer = 2;
    replace10.rewrites = 10;
    replace10.lines = {SwLine{.price = QStringLiteral("1")}};
    qint64 head = draft(*nagyb, replace10);
    ASSERT_GT(head, 0);
    QByteArray before = touched();
    QJsonObject reply = write(*nagyb, head);
    EXPECT_NE(ReplyErrorCode(reply), 0);
    EXPECT_EQ(touched().toStdString(), before.toStdString());
    EXPECT_EQ(value(invoice10), "-");

    // kissa's invoice of today, open: another buyer's draft may not replace it.
    const qint64 issued = invoiceOf(write(*kissa, draft(*kissa, SwDraft{})));
    ASSERT_GT(issued, 0);
    SwDraft otherBuyer;
    otherBuyer.customer = 112;
    otherBuyer.rewrites = issued;
    head = draft(*kissa, otherBuyer);
    before = touched();
    reply = write(*kissa, head);
    EXPECT_EQ(ReplyErrorCode(reply), -20105) << errorMessage(reply).toStdString();
    EXPECT_EQ(touched().toStdString(), before.toStdString());

    SwDraft sameBuyer;
    sameBuyer.rewrites = issued;
    sameBuyer.lines = {SwLine{.price = QStringLiteral("12000")}};
    reply = write(*kissa, draft(*kissa, sameBuyer));
    EXPECT_EQ(errorMessage(reply).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select stornoflag from invoice where inv_id = %1").arg(issued)), "m");
}

} // namespace

namespace {

// A line's net follows from its quantity, unit price and discount: a draft's net beyond the
// rounding of the invoice's currency is refused, one within it (a receipt's gross-first
// rounding) stands. A lone negative line credits no line and is no discount within an
// invoice: it is refused.
TEST_F(SalesWriterTest, ALinesNetFollowsFromItsQuantityPriceAndDiscount)
{
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(kissa);
    struct Case
    {
        const char *quantity, *price, *discount, *net;
        bool written;
    } cases[] = {
        {"1", "100000", "null", "1", false},      {"2", "100000", "null", "100000", false},
        {"1", "100000", "5", "100000", false},    {"3", "333.33", "null", "1000", true},
        {"1", "100000", "5", "95000", true},      {"1", "100000", "null", "100001", true},
        {"1", "100000", "null", "100002", false}, {"-1", "100000", "null", "-100000", false},
    };
    for (const Case &c : cases) {
        SwDraft d;
        d.lines = {SwLine{.quantity = QString::fromLatin1(c.quantity),
                          .price = QString::fromLatin1(c.price),
                          .net = QString::fromLatin1(c.net),
                          .discount = QString::fromLatin1(c.discount)}};
        const qint64 head = draft(*kissa, d);
        ASSERT_GT(head, 0);
        const QByteArray before = touched();
        const QJsonObject reply = write(*kissa, head);
        const std::string what = std::string(c.quantity) + " x " + c.price + " -" + c.discount + "% = " + c.net;
        if (c.written) {
            EXPECT_EQ(errorMessage(reply).toStdString(), "") << what;
            EXPECT_EQ(value(QStringLiteral("select curr_netto from invoice where inv_id = %1").arg(invoiceOf(reply))),
                      QString::fromLatin1(c.net))
                << what;
        } else {
            const bool negative = c.net[0] == '-';
            EXPECT_EQ(ReplyErrorCode(reply), negative ? -20117 : -20110)
                << what << ": " << errorMessage(reply).toStdString();
            EXPECT_TRUE(errorMessage(reply).contains(negative ? QStringLiteral("negatív")
                                                              : QStringLiteral("nettó értéke")))
                << what;
            EXPECT_EQ(touched().toStdString(), before.toStdString()) << what;
        }
    }
}

// A euro invoice's home amounts are taken at its rate: a rate that is no finite positive
// number the rate column keeps is refused with nothing written; so is a line's quantity that
// is no finite number in a stock quantity's range, or a discount that is no percentage. A
// sound rate gives the home net at that rate.
TEST_F(SalesWriterTest, ARateQuantityOrDiscountIsAFiniteNumberInItsRange)
{
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(kissa);
    struct Case
    {
        const char *rate, *quantity, *discount, *refused;
    } cases[] = {
        {"'abc'", "1", "null", "árfolyama"},
        {"''", "1", "null", "árfolyama"},
        {"null", "1", "null", "árfolyama"},
        {"'nan'", "1", "null", "árfolyama"},
        {"9e999", "1", "null", "árfolyama"},
        {"1e300", "1", "null", "árfolyama"},
        {"123456789012345678901234567890123456789", "1", "null", "árfolyama"},
        {"-1000", "1", "null", "árfolyama"},
        {"0", "1", "null", "árfolyama"},
        {"390", "'abc'", "null", "mennyisége"},
        {"390", "1e300", "null", "mennyisége"},
        {"390", "9e999", "null", "mennyisége"},
        {"390", "1", "'sok'", "engedménye"},
        {"390", "1", "120", "engedménye"},
        {"390", "1", "-5", "engedménye"},
    };
    for (const Case &c : cases) {
        SwDraft d;
        d.currency = 2;
        d.rate = QString::fromLatin1(c.rate);
        d.lines = {SwLine{.quantity = QString::fromLatin1(c.quantity),
                          .price = QStringLiteral("127000"),
                          .net = QStringLiteral("127000"),
                          .discount = QString::fromLatin1(c.discount)}};
        const qint64 head = draft(*kissa, d);
        ASSERT_GT(head, 0);
        const QByteArray before = touched();
        const QJsonObject reply = write(*kissa, head);
        const std::string what = std::string(c.rate) + " / " + c.quantity + " / " + c.discount;
        EXPECT_EQ(ReplyErrorCode(reply), -20110) << what << ": " << errorMessage(reply).toStdString();
        EXPECT_TRUE(errorMessage(reply).contains(QString::fromUtf8(c.refused))) << what << ": "
                                                                                 << errorMessage(reply).toStdString();
        EXPECT_EQ(touched().toStdString(), before.toStdString()) << what;
    }
    SwDraft euro;
    euro.currency = 2;
    euro.rate = QStringLiteral("390.5");
    euro.lines = {SwLine{.quantity = QStringLiteral("2"), .price = QStringLiteral("50")}};
    const QJsonObject reply = write(*kissa, draft(*kissa, euro));
    ASSERT_EQ(errorMessage(reply).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select curr_netto || '/' || inv_value || '/' || rate from invoice where inv_id = %1")
                        .arg(invoiceOf(reply))),
              "100/39050/390.5");
    EXPECT_EQ(value(QStringLiteral("select typeof(quantity) || ' ' || quantity from inv_item where inv_id = %1")
                        .arg(invoiceOf(reply))),
              "integer 2");
}

// A hand discount keeps the user's limits as the part line's window does: kissa gives at
// most 10% on a part of a group she has no limit of her own for, and keeps her minimum margin
// over the part's store price; nagyb gives none, and a euro price that is the list price at
// the rate is none. Within them they sell.
TEST_F(SalesWriterTest, AHandDiscountKeepsTheUsersDiscountAndMarginLimits)
{
    auto kissa = login(QStringLiteral("kissa"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(kissa && nagyb);
    const auto part = [](int article, const char *price, const char *discount) {
        SwDraft d;
        d.lines = {SwLine{.type = 1,
                          .price = QString::fromLatin1(price),
                          .discount = QString::fromLatin1(discount),
                          .article = article,
                          .stock = 1}};
        return d;
    };
    // A euro line at the list price taken over at the rate gives no discount.
    SwDraft euro = part(1, "63.99", "null");
    euro.currency = 2;
    euro.rate = QStringLiteral("390.5");
    // Part 101 (list 18 900) lies in stock 1 at 14 538: a 25% margin is more than a 5%
    // discount leaves.
    auto admin = login(QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    ASSERT_EQ(errorMessage(admin->seedSql(QStringLiteral("update usr_data set service_min_margin = 25 where user_id = 2")))
                  .toStdString(),
              "");
    struct Case
    {
        RpcTestClient *user;
        SwDraft draft;
        int code;
    } cases[] = {
        {kissa.get(), part(1, "24990", "15"), -20115},  // above her 10%
        {kissa.get(), part(1, "20000", "null"), -20115}, // a price below what 10% leaves
        {nagyb.get(), part(1, "24990", "1"), -20115},   // he gives no discount
        {kissa.get(), part(101, "18900", "5"), -20116}, // below her margin
        {kissa.get(), part(1, "24990", "10"), 0},
        {kissa.get(), part(101, "18900", "null"), 0},
        {nagyb.get(), part(1, "24990", "null"), 0},
        {nagyb.get(), euro, 0},
    };
    for (const Case &c : cases) {
        const qint64 head = draft(*c.user, c.draft);
        ASSERT_GT(head, 0);
        const QByteArray before = touched();
        const QJsonObject reply = write(*c.user, head);
        const std::string what = c.draft.lines.first().price.toStdString() + " -" +
                                 c.draft.lines.first().discount.toStdString() + "%";
        EXPECT_EQ(ReplyErrorCode(reply), c.code) << what << ": " << errorMessage(reply).toStdString();
        if (c.code != 0) {
            EXPECT_EQ(touched().toStdString(), before.toStdString()) << what;
        }
    }
}

} // namespace
