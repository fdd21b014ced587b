// Every invoice writer takes a draft as a proposal, on the demo as scripts/run makes it, over
// the real transport, as the users whose job it is: the figures it stores follow from each
// line's quantity, unit price, discount and VAT code at a finite rate; an article line names
// its unit price; a discount keeps the user's limit whatever the line calls it; a negative
// line credits a named line or is a discount within its invoice; the number is the prefix's
// of a kind the writer issues; the site is one of the user's; the head's days are days. The
// same forged drafts go through the sales window's writer and the workshop's, and the forged
// heads through the supplier invoice window's too, each refused with a sentence and nothing of
// it written; the draft as its window makes it is written by its user.

#include "doorcheck.h"
#include "servertest.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <functional>
#include <map>

using namespace qiro::test;

namespace {

// The tables an invoice's write touches: the invoice and its lines, numbers, stock and its
// voucher, the cash desk's documents, the accounting's tray, the repair order and its jobs.
const QStringList kIwTables{QStringLiteral("invoice"),
                            QStringLiteral("inv_item"),
                            QStringLiteral("serial_number"),
                            QStringLiteral("store"),
                            QStringLiteral("storemove"),
                            QStringLiteral("voucher"),
                            QStringLiteral("cash_doc_cache"),
                            QStringLiteral("cash_doc_cache_item"),
                            QStringLiteral("ptar_rogz"),
                            QStringLiteral("tmp_talca_szamla_fej"),
                            QStringLiteral("tmp_talca_szamla_torzs"),
                            QStringLiteral("customer_account"),
                            QStringLiteral("workform"),
                            QStringLiteral("job"),
                            QStringLiteral("witem_divide"),
                            QStringLiteral("move_temp_head"),
                            QStringLiteral("move_temp_item"),
                            QStringLiteral("cash_document"),
                            QStringLiteral("supplier_order")};

// A forgery of the draft's one part line (2 × 25 000 of part 1 at 27 %) and of its head, as
// SQL assignments; empty where the draft is left as its window made it.
struct IwForgery
{
    const char *name;
    const char *line;    // assignments of the line's columns
    const char *head;    // assignments of the head's columns
    const char *refusal; // what the refusal's sentence says (a pattern)
};

const IwForgery kForgeries[] = {
    // The line's net and VAT set to 1 and 0 as service.update_temp_item_value sets them.
    {"a net of 1 and no VAT", "value = 1, tax_value = 0, curr_netto = 1, curr_vat = 0", "", "nettó értéke"},
    {"no unit price and a net of 1", "price = null, curr_price = null, value = 1, curr_netto = 1", "",
     "egységár"},
    {"50 % off with discount kind 1", "discount = 50, discount_id = 1, value = 25000, curr_netto = 25000", "",
     "engedménye túllépi"},
    {"99 % off with discount kind 1", "discount = 99, discount_id = 1, value = 500, curr_netto = 500", "",
     "engedménye túllépi"},
    {"a unit price of 1", "price = 1, curr_price = 1, value = 2, curr_netto = 2", "", "engedménye túllépi"},
    {"a lone line of -100 000 on cash",
     "art_id = null, temptype_id = 7, quantity = -1, price = 100000, curr_price = 100000, value = -100000, "
     "curr_netto = -100000, from_type = null, from_id = null",
     "paytype_id = 1", "negatív"},
    {"the opening prefix NYV", "", "prefix = 'NYV'", "NYV|Nincsen jogosultsága a\\(z\\) .*\"Nyitó "},
    {"a rate of 'abc' on a euro draft", "", "currency_id = 2, rate = 'abc'", "árfolyama"},
    {"a rate of 0 on a euro draft", "", "currency_id = 2, rate = 0", "árfolyama"},
    // 100 000 EUR would be booked as 10 Ft.
    {"a rate of 0.0001 on a euro draft", "", "currency_id = 2, rate = 0.0001", "árfolyama.*eltér"},
    // Credit lines naming a line of an issued invoice, as the reversal of that line only.
    {"a credit of the vehicle invoice HG-2026/030113's line",
     "art_id = null, temptype_id = 7, from_type = null, from_id = null, quantity = -1, price = 6350000, "
     "curr_price = 6350000, value = -6350000, curr_netto = -6350000, tax_id = 87, tax_rate = 0, original_id = "
     "30113",
     "", "W-INV_TYPE_HGK"},
    {"a credit of another buyer's line of KSZ-2026/000335",
     "art_id = null, temptype_id = 7, from_type = null, from_id = null, quantity = -1, price = 120000, "
     "curr_price = 120000, value = -120000, curr_netto = -120000, original_id = 38706",
     "", "más vevőé"},
    {"a line of 48 000 credited at -100 000",
     "art_id = null, temptype_id = 7, from_type = null, from_id = null, quantity = -1, price = 100000, "
     "curr_price = 100000, value = -100000, curr_netto = -100000, original_id = 9900002",
     "", "egységára szerinti"},
    {"a part credited as a line of no article",
     "art_id = null, temptype_id = 7, from_type = null, from_id = null, quantity = -1, price = 5000, "
     "curr_price = 5000, value = -5000, curr_netto = -5000, original_id = 3",
     "", "más cikket"},
    {"-100 of a line of 1",
     "art_id = null, temptype_id = 7, from_type = null, from_id = null, quantity = -100, price = 48000, "
     "curr_price = 48000, value = -4800000, curr_netto = -4800000, original_id = 9900002",
     "", "több, mint"},
    {"a positive line naming an original at 1 Ft", "price = 1, curr_price = 1, value = 2, curr_netto = 2, original_id = 3",
     "", "engedménye túllépi"},
    // Head days that are no days, or none where the books need one.
    {"a performance day of 'abc'", "", "perform_date = 'abc'", "teljesítés dátuma"},
    {"a VAT day of 30 February", "", "vat_date = '2027-02-30'", "ÁFA dátuma"},
    {"an issue day of 'abc'", "", "cre_date = 'abc'", "kiállítás dátuma"},
    {"an empty performance day", "", "perform_date = ''", "teljesítés dátuma"},
};

// What refuses a forgery of a credit draft's line, which takes back two filters: a forged
// positive net against its negative quantity is refused by its net first, a forged price by the
// net its quantity and the original's price give, and a line of no article naming the filter's
// line as crediting another article; the rest as in the table.
const char *refusalOnACredit(const IwForgery &f)
{
    static const std::map<std::string, const char *> own{
        {"no unit price and a net of 1", "egységár|nettó értéke"},
        {"50 % off with discount kind 1", "nettó értéke"},
        {"99 % off with discount kind 1", "nettó értéke"},
        {"a unit price of 1", "nettó értéke"},
        {"a positive line naming an original at 1 Ft", "nettó értéke"},
        {"a lone line of -100 000 on cash", "más cikket"}};
    const auto it = own.find(f.name);
    return it == own.end() ? f.refusal : it->second;
}

class InvoiceWritersTest : public DemoUsersTest
{
protected:
    void SetUp() override
    {
        DemoUsersTest::SetUp();
        admin = login(QStringLiteral("admin"));
        ASSERT_TRUE(admin);
    }
    QByteArray touched() { return TablesChecksum(server.databaseFile(), kIwTables); }
    QString value(const QString &sql)
    {
        const QJsonArray rows = admin->query(sql)
                                    .value(QStringLiteral("result"))
                                    .toObject()
                                    .value(QStringLiteral("rows"))
                                    .toArray();
        return rows.isEmpty() ? QString() : rows.at(0).toArray().at(0).toVariant().toString();
    }
    void seed(const QString &sql)
    {
        const QJsonObject reply = admin->seedSql(sql);
        ASSERT_EQ(errorMessage(reply).toStdString(), "") << sql.toStdString();
    }
    void forge(qint64 head, const IwForgery &f)
    {
        if (*f.line)
            seed(QStringLiteral(
                     "update move_temp_item set %1 where temp_head_id = %2 and coalesce(art_id, 0) > 0")
                     .arg(QLatin1String(f.line))
                     .arg(head));
        if (*f.head)
            seed(QStringLiteral("update move_temp_head set %1 where temp_head_id = %2")
                     .arg(QLatin1String(f.head))
                     .arg(head));
    }
    // Each forgery of the table (with `headOnly`, those of the head alone) on a fresh draft of
    // `draft`, written by `write`: refused with the sentence `refusal` gives for it, and none
    // of the tables changes.
    void expectForgeriesRefused(const std::function<qint64()> &draft, const std::function<QJsonObject(qint64)> &write,
                                const char *(*refusal)(const IwForgery &) = nullptr, bool headOnly = false)
    {
        for (const IwForgery &f : kForgeries) {
            if (headOnly && *f.line)
                continue;
            SCOPED_TRACE(f.name);
            const qint64 head = draft();
            ASSERT_GT(head, 0);
            forge(head, f);
            const QByteArray before = touched();
            const QJsonObject reply = write(head);
            EXPECT_NE(ReplyErrorCode(reply), 0);
            EXPECT_TRUE(RefusalMatches(errorMessage(reply), QString::fromUtf8(refusal ? refusal(f) : f.refusal)))
                << errorMessage(reply).toStdString();
            EXPECT_EQ(touched().toStdString(), before.toStdString());
        }
    }
    static qint64 invoiceOf(const QJsonObject &reply)
    {
        return reply.value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("INVID"))
            .toVariant()
            .toLongLong();
    }

    // A sales draft of the user: one line of 2 × 25 000 of part 1 from store 1 at 27 %, made
    // as the invoicing window makes it (client SQL into the draft tables).
    qint64 salesDraft(RpcTestClient &user, const QString &prefix = QStringLiteral("KSZ"), int payType = 2,
                      int desk = 0)
    {
        const qint64 head = ++nextHead;
        const QString sqlHead =
            QStringLiteral(
                "insert into move_temp_head (temp_head_id, customer, prefix, cre_date, perform_date, "
                "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport, cashier_id) values "
                "(%1, 10002, '%2', sysdate, sysdate, sysdate, sysdate, 1, 1, %3, 1, '2', %4)")
                .arg(head)
                .arg(prefix)
                .arg(payType)
                .arg(desk > 0 ? QString::number(desk) : QStringLiteral("null"));
        if (const QString e = errorMessage(user.sql(sqlHead)); !e.isEmpty()) {
            ADD_FAILURE() << sqlHead.toStdString() << ": " << e.toStdString();
            return 0;
        }
        const QString sqlLine =
            QStringLiteral(
                "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                "description, quantity, curr_price, price, curr_netto, value, tax_id, tax_rate, from_type, "
                "from_id) values (%1, %2, 1, 1, 1, 'Olajszűrő', 2, 25000, 25000, 50000, 50000, 1, 27, 1, 1)")
                .arg(head * 10 + 1)
                .arg(head);
        if (const QString e = errorMessage(user.sql(sqlLine)); !e.isEmpty()) {
            ADD_FAILURE() << sqlLine.toStdString() << ": " << e.toStdString();
            return 0;
        }
        return head;
    }
    static QJsonObject writeSales(RpcTestClient &user, qint64 head)
    {
        return user.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                         QJsonArray{QJsonObject{{QStringLiteral("pid"), head},
                                                {QStringLiteral("delete_temp"), QStringLiteral("y")},
                                                {QStringLiteral("pproforma"), QString()}}});
    }

    // A repair order of the site with one job of a part line of 2 × 25 000 of part 1 at 27 %,
    // and the customer-pays draft of it its advisor makes (the job moved onto it as the
    // payer sheet moves it); the draft's id.
    qint64 workshopDraft(RpcTestClient &advisor, int site = 1)
    {
        const qint64 order = repairOrder(site);
        const qint64 head = ++nextHead;
        seed(QStringLiteral(
                 "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                 "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, original_id, "
                 "service_type) values (%1, (select user_id from users where username = 'nagyb'), 10002, "
                 "'MSZ', sysdate, sysdate, sysdate, sysdate, 1, 1, 2, %3, %2, 1)")
                 .arg(head)
                 .arg(order)
                 .arg(site));
        const QJsonObject moved = advisor.procedure(
            QStringLiteral("WRITE_JOB_TO_MOVE_TEMP"),
            {CallParam("pjob_id", double(order)), CallParam("phead", double(head)), CallParam("pdec", 0)});
        EXPECT_EQ(errorMessage(moved).toStdString(), "");
        return head;
    }
    // A repair order of the site with one job of a part line of 2 × 25 000 of part 1 at 27 %.
    qint64 repairOrder(int site)
    {
        const qint64 order = ++nextOrder;
        seed(QStringLiteral(
                 "insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, "
                 "wkstat_id, wptype_id, worktype_id, payer, owner, site_id, km_no) values (%1, 12002, "
                 "'MU', 2027, %1, sysdate, 9, 1, 1, 10002, 10002, %2, 1000)")
                 .arg(order)
                 .arg(site));
        seed(QStringLiteral(
                 "insert into job (job_id, wkf_id, job_name, job_status, wkstat_id, worktype_id) values "
                 "(%1, %1, 'Olajcsere', 2, 2, 1)")
                 .arg(order));
        seed(QStringLiteral(
                 "insert into work_item (witem_id, job_id, item_no, witype_id, art_id, description, "
                 "quantity, price, discount, tax_rate, wkstat_id) values (%1, %1, 1, 1, 1, 'Olajszűrő', 2, "
                 "25000, 0, 27, 2)")
                 .arg(order));
        return order;
    }
    QJsonObject writeWorkshop(RpcTestClient &advisor, qint64 head)
    {
        const qint64 order =
            value(QStringLiteral("select original_id from move_temp_head where temp_head_id = %1").arg(head))
                .toLongLong();
        return advisor.call(
            QStringLiteral("service.write_service_invoices"),
            QJsonArray{QJsonObject{{QStringLiteral("pwkfid"), order}, {QStringLiteral("pcustpay"), head}}});
    }

    // A supplier draft of the user, as the supplier invoice window makes it: the supplier
    // 203's invoice of one brake disc (9 800 + 27 %) into store 1, or with `desk` a receipt
    // paid at that desk; `replaced` names a stored invoice the draft writes over.
    qint64 supplierDraft(RpcTestClient &user, const QString &prefix = QStringLiteral("BSZ"), int desk = 0,
                         qint64 replaced = 0)
    {
        const qint64 head = ++nextHead;
        const QString sqlHead =
            QStringLiteral(
                "insert into move_temp_head (temp_head_id, prefix, customer, site_id, cre_date, perform_date, "
                "vat_date, deadline, currency_id, rate, pexport, supply_voucher, paytype_id, cashier_id, "
                "invoice_id) values (%1, '%2', 203, 1, sysdate, sysdate, sysdate, sysdate, 1, 1, '1', "
                "'SZV-%1', %3, %4, %5)")
                .arg(head)
                .arg(prefix)
                .arg(desk > 0 ? 1 : 4)
                .arg(desk > 0 ? QString::number(desk) : QStringLiteral("null"))
                .arg(replaced > 0 ? QString::number(replaced) : QStringLiteral("null"));
        if (const QString e = errorMessage(user.sql(sqlHead)); !e.isEmpty()) {
            ADD_FAILURE() << sqlHead.toStdString() << ": " << e.toStdString();
            return 0;
        }
        const QString sqlLine =
            QStringLiteral(
                "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, description, "
                "quantity, price, value, curr_price, curr_netto, curr_vat, tax_id, tax_rate, tax_value, to_type, "
                "to_id, unit_id) values (%1, %2, 1, 1, 1, 'Féktárcsa első', 1, 9800, 9800, 9800, 9800, 2646, 1, "
                "27, 2646, 1, 1, 1)")
                .arg(head * 10 + 1)
                .arg(head);
        if (const QString e = errorMessage(user.sql(sqlLine)); !e.isEmpty()) {
            ADD_FAILURE() << sqlLine.toStdString() << ": " << e.toStdString();
            return 0;
        }
        return head;
    }
    static QJsonObject writeSupplier(RpcTestClient &user, qint64 head, bool keepDraft = false)
    {
        return user.call(QStringLiteral("invoice_document.write_supplier_invoice"),
                         QJsonArray{QJsonObject{{QStringLiteral("pid"), head},
                                                {QStringLiteral("delete_temp"), keepDraft ? QStringLiteral("n") : QStringLiteral("y")},
                                                {QStringLiteral("pdec"), 0}}});
    }

    std::unique_ptr<RpcTestClient> admin;
    qint64 nextHead = 96400;
    qint64 nextOrder = 96400;
};

// nagyb's own customer-pays draft of a repair order, as the payer sheet makes it: the line's
// net set to 1 and its VAT to 0 from outside, and its head's prefix changed to the opening
// invoices' NYV by his own SQL. The workshop's writer refuses it with a sentence; the
// numbers, the jobs and the order stay as they were. As made, it is written at 50 000 + 27 %.
TEST_F(InvoiceWritersTest, TheWorkshopWriterTakesNoFigureOrPrefixTheDraftForges)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const qint64 head = workshopDraft(*nagyb);
    const qint64 line =
        value(QStringLiteral("select temp_id from move_temp_item where temp_head_id = %1 and art_id = 1")
                  .arg(head))
            .toLongLong();
    ASSERT_GT(line, 0);
    const QJsonObject set =
        nagyb->call(QStringLiteral("service.update_temp_item_value"), QJsonArray{line, 1, 0});
    ASSERT_EQ(errorMessage(set).toStdString(), "");
    // The prefix by his own SQL where the reach rules let it, else as it could be forged.
    const QString toNyv =
        QStringLiteral("update move_temp_head set prefix = 'NYV' where temp_head_id = %1").arg(head);
    if (!errorMessage(nagyb->sql(toNyv)).isEmpty())
        seed(toNyv);
    ASSERT_EQ(
        value(QStringLiteral("select prefix || '/' || (select curr_netto || '/' || curr_vat from "
                             "move_temp_item where temp_id = %2) from move_temp_head where temp_head_id = %1")
                  .arg(head)
                  .arg(line)),
        QStringLiteral("NYV/1/0"));
    const QByteArray before = touched();
    const QJsonObject reply = writeWorkshop(*nagyb, head);
    EXPECT_NE(ReplyErrorCode(reply), 0);
    EXPECT_FALSE(errorMessage(reply).isEmpty());
    EXPECT_EQ(touched().toStdString(), before.toStdString()) << errorMessage(reply).toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from invoice where prefix = 'NYV' and inv_year = 2027")),
              "0");

    // The same order's draft as the sheet made it.
    const qint64 sound = workshopDraft(*nagyb);
    const QJsonObject written = writeWorkshop(*nagyb, sound);
    ASSERT_EQ(errorMessage(written).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral(
                        "select prefix || '/' || inv_type_id || '/' || curr_netto || '/' || curr_vat || "
                        "'/' || inv_value || '/' || tax_value || '/' || site_id from invoice where inv_id = "
                        "%1")
                        .arg(invoiceOf(written))),
              QStringLiteral("MSZ/2/50000/13500/50000/13500/1"));
    // Its part line names the part's number, is booked as the work item's type (a part) and
    // counts under its job's work type.
    EXPECT_EQ(value(QStringLiteral("select (l.art_number = a.art_number) || '/' || l.booked || '/' || l.wjobtype from "
                                   "inv_item l join article a on a.art_id = l.art_id where l.inv_id = %1")
                        .arg(invoiceOf(written))),
              QStringLiteral("1/1/1"));
}

// The same forged drafts through every writer that takes such lines: the sales window's
// (nagyb's counter-sale draft) and the workshop's (nagyb's customer-pays draft). Each is
// refused with a sentence naming what is wrong, and none of the tables changes.
TEST_F(InvoiceWritersTest, EveryWriterRefusesTheSameForgedDrafts)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    struct Writer
    {
        const char *name;
        std::function<qint64()> draft;
        std::function<QJsonObject(qint64)> write;
    } writers[] = {
        {"sales", [&] { return salesDraft(*nagyb); }, [&](qint64 h) { return writeSales(*nagyb, h); }},
        {"workshop", [&] { return workshopDraft(*nagyb); },
         [&](qint64 h) { return writeWorkshop(*nagyb, h); }},
    };
    for (const Writer &w : writers) {
        SCOPED_TRACE(w.name);
        expectForgeriesRefused(w.draft, w.write);
    }
    // The supplier invoice window's writer takes kissa's draft of a received invoice: every
    // forgery of the head alone is refused the same way.
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(kissa);
    {
        SCOPED_TRACE("supplier");
        expectForgeriesRefused([&] { return supplierDraft(*kissa); }, [&](qint64 h) { return writeSupplier(*kissa, h); },
                               nullptr, true);
    }
    // As made, each writes: its figures follow from 2 × 25 000 at 27 %.
    for (const Writer &w : writers) {
        SCOPED_TRACE(w.name);
        const QJsonObject reply = w.write(w.draft());
        ASSERT_EQ(errorMessage(reply).toStdString(), "");
        EXPECT_EQ(
            value(QStringLiteral("select curr_netto || '/' || curr_vat || '/' || to_pay from invoice where "
                                 "inv_id = %1")
                      .arg(invoiceOf(reply))),
            QStringLiteral("50000/13500/63500"));
        // The 8 % the discount rule it names gives the part's group is no discount of his.
        const qint64 byRule = w.draft();
        forge(byRule, IwForgery{"8 % by rule 1",
                                "discount = 8, discount_id = 1, value = 46000, curr_netto = 46000", "", ""});
        const QJsonObject ruled = w.write(byRule);
        ASSERT_EQ(errorMessage(ruled).toStdString(), "");
        EXPECT_EQ(
            value(QStringLiteral("select curr_netto from invoice where inv_id = %1").arg(invoiceOf(ruled))),
            QStringLiteral("46000"));
        // A line of no article the clerk typed by its amount alone (quantity 1, no unit
        // price, the print showing only its value) is written at that amount.
        const qint64 byAmount = w.draft();
        forge(byAmount, IwForgery{"a line of its amount alone",
                                  "art_id = null, temptype_id = 7, from_type = null, from_id = null, "
                                  "quantity = 1, price = 0, curr_price = 0, discount = 0, discount_id = null, "
                                  "value = 100000, curr_netto = 100000, tax_value = 27000, curr_vat = 27000",
                                  "", ""});
        const QJsonObject amount = w.write(byAmount);
        ASSERT_EQ(errorMessage(amount).toStdString(), "");
        EXPECT_EQ(value(QStringLiteral("select curr_netto || '/' || curr_vat from invoice where inv_id = %1")
                            .arg(invoiceOf(amount))),
                  QStringLiteral("100000/27000"));
    }
}

// The cashier vargae's own counter-sale draft of one line of -100 000 on cash at desk 1 is no
// discount within an invoice and credits nothing: refused, and the desk pays nothing out. Her
// counter sale of the part on cash is written and paid in at the desk; kissa's sales invoice
// is written; a discount line within an invoice that stays positive stands.
TEST_F(InvoiceWritersTest, ANegativeLineCreditsANamedLineOrIsADiscountWithinItsInvoice)
{
    auto vargae = login(QStringLiteral("vargae"));
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(vargae && kissa);
    const qint64 payout = salesDraft(*vargae, QStringLiteral("KSZ"), 1, 1);
    ASSERT_GT(payout, 0);
    forge(payout, kForgeries[5]);
    const QByteArray before = touched();
    const QJsonObject refused = writeSales(*vargae, payout);
    EXPECT_NE(ReplyErrorCode(refused), 0);
    EXPECT_TRUE(errorMessage(refused).contains(QStringLiteral("negatív")))
        << errorMessage(refused).toStdString();
    EXPECT_EQ(touched().toStdString(), before.toStdString());

    // Named a credit note of an invoice, it is refused for another buyer's invoice and for
    // more than the buyer's invoice holds.
    const QJsonObject own = writeSales(*kissa, salesDraft(*kissa, QStringLiteral("SZ")));
    ASSERT_EQ(errorMessage(own).toStdString(), "");
    const qint64 otherBuyers =
        value(QStringLiteral("select min(inv_id) from invoice where cus_id <> 10002 and "
                             "proforma is null and in_out = 2"))
            .toLongLong();
    ASSERT_GT(otherBuyers, 0);
    for (const auto &[credited, code] : {std::pair{otherBuyers, -20105}, std::pair{invoiceOf(own), -20106}}) {
        const qint64 credit = salesDraft(*vargae, QStringLiteral("KSZ"), 1, 1);
        forge(credit, kForgeries[5]);
        seed(QStringLiteral("update move_temp_head set original_id = -%1 where temp_head_id = %2")
                 .arg(credited)
                 .arg(credit));
        const QByteArray beforeCredit = touched();
        const QJsonObject reply = writeSales(*vargae, credit);
        EXPECT_EQ(ReplyErrorCode(reply), code) << errorMessage(reply).toStdString();
        EXPECT_EQ(touched().toStdString(), beforeCredit.toStdString());
    }

    const QString stock = QStringLiteral("select quantyty from store where stock_id = 1 and art_id = 1");
    const double inStock = value(stock).toDouble();
    const QJsonObject sale = writeSales(*vargae, salesDraft(*vargae, QStringLiteral("KSZ"), 1, 1));
    ASSERT_EQ(errorMessage(sale).toStdString(), "");
    EXPECT_EQ(
        value(QStringLiteral("select prefix || '/' || to_pay || '/' || usr_id from invoice where inv_id = %1")
                  .arg(invoiceOf(sale))),
        QStringLiteral("KSZ/63500/11001"));
    EXPECT_EQ(value(stock).toDouble(), inStock - 2);

    // kissa's sales invoice with a discount line of -5 000 within it.
    const qint64 withDiscount = salesDraft(*kissa, QStringLiteral("SZ"));
    ASSERT_GT(withDiscount, 0);
    ASSERT_EQ(errorMessage(
                  kissa->sql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, "
                                            "item_no, description, quantity, curr_price, price, curr_netto, "
                                            "tax_id) values (%1, %2, 7, 2, 'Engedmény', 1, -5000, -5000, "
                                            "-5000, 1)")
                                 .arg(withDiscount * 10 + 2)
                                 .arg(withDiscount)))
                  .toStdString(),
              "");
    const QJsonObject invoice = writeSales(*kissa, withDiscount);
    ASSERT_EQ(errorMessage(invoice).toStdString(), "");
    EXPECT_EQ(
        value(QStringLiteral("select prefix || '/' || curr_netto || '/' || curr_vat || '/' || usr_id from "
                             "invoice where inv_id = %1")
                  .arg(invoiceOf(invoice))),
        QStringLiteral("SZ/45000/12150/2"));
}

// The workshop's invoice is of the repair order's site, which has to be one of the user's:
// with his site 2 taken away nagyb's draft of a site-2 order is refused; of a site-1 order it
// is written at site 1 whatever site his session is at.
TEST_F(InvoiceWritersTest, TheWorkshopInvoiceIsOfTheOrdersSiteAmongTheUsers)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const qint64 site2 = workshopDraft(*nagyb, 2);
    seed(QStringLiteral("delete from usr_site where user_id = 3 and site_id = 2"));
    const QByteArray before = touched();
    const QJsonObject refused = writeWorkshop(*nagyb, site2);
    EXPECT_EQ(ReplyErrorCode(refused), -20403) << errorMessage(refused).toStdString();
    EXPECT_EQ(touched().toStdString(), before.toStdString());
    const QJsonObject written = writeWorkshop(*nagyb, workshopDraft(*nagyb, 1));
    ASSERT_EQ(errorMessage(written).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select site_id from invoice where inv_id = %1").arg(invoiceOf(written))),
              "1");
}

// nagyb cancels his workshop invoice of a site-1 repair order: its credit note is of the
// invoice's site, whatever site his session names.
TEST_F(InvoiceWritersTest, AWorkshopCancellationIsOfTheInvoicesSite)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const QJsonObject written = writeWorkshop(*nagyb, workshopDraft(*nagyb, 1));
    ASSERT_EQ(errorMessage(written).toStdString(), "");
    const QJsonObject cancelled = nagyb->call(
        QStringLiteral("service.service_inv_storno"),
        QJsonArray{QJsonObject{{QStringLiteral("pinv"), invoiceOf(written)},
                               {QStringLiteral("pstornodat"), value(QStringLiteral("select substr(sysdate, 1, 10)"))}}});
    ASSERT_EQ(errorMessage(cancelled).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select site_id || '/' || gross_value from invoice where original_inv_id = %1 and "
                                   "stornoflag = 's'")
                        .arg(invoiceOf(written))),
              QStringLiteral("1/-63500"));
}

// kissa records the supplier's credit note of the demo's SZA-4471, whose prefix numbers no
// series of the prefix table: it is written under the supplier's number, the invoice named
// cancelled by it; the series' counters stay as they were.
TEST_F(InvoiceWritersTest, ASupplierCreditNoteOfAnInvoiceOfNoSeriesIsWritten)
{
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(kissa);
    const qint64 invoice = value(QStringLiteral("select inv_id from invoice where filing_prefix = 'SZA-4471'")).toLongLong();
    ASSERT_GT(invoice, 0);
    const QString counters = value(QStringLiteral("select count(*) || '/' || sum(last_serial) from serial_number"));
    // The window holds the invoice's lock while it cancels it.
    const QJsonObject locked = kissa->call(
        QStringLiteral("ClientSupportInterface.lock_record"),
        QJsonArray{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("INVOICE")},
                               {QStringLiteral("record_id"), QString::number(invoice)},
                               {QStringLiteral("info"), QStringLiteral("Szállítói számla")}}});
    ASSERT_EQ(errorMessage(locked).toStdString(), "");
    const QJsonObject reply = kissa->procedure(
        QStringLiteral("STORNO_SUPLIER_INVOICE"),
        {CallParam("pinv_id", double(invoice)), CallParam("pmemo", QStringLiteral("Szállítói jóváírás")),
         CallParam("pinvoice_number", QStringLiteral("SZA-4471-J")),
         CallParam("pstornodat", value(QStringLiteral("select substr(sysdate, 1, 10)")))});
    ASSERT_EQ(errorMessage(reply).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select c.prefix || '/' || (c.gross_value = -o.gross_value) || '/' || (o.inv_st_id = "
                                   "c.inv_id) || '/' || c.site_id || '/' || c.usr_id from invoice c join invoice o on "
                                   "o.inv_id = c.inv_std_id where c.filing_prefix = 'SZA-4471-J'")),
              QStringLiteral("SZA/1/1/1/2"));
    EXPECT_EQ(value(QStringLiteral("select count(*) || '/' || sum(last_serial) from serial_number")), counters);
}

// The payer sheet's uniform discount sets the draft's net at home: nagyb's draft of the part
// at 25 000 less 0.04 % (its list price, so within his limit) is invoiced at that net in both
// the invoice's columns.
TEST_F(InvoiceWritersTest, TheSheetsUniformDiscountIsInvoicedAsItLeavesTheDraft)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const qint64 head = workshopDraft(*nagyb);
    const QJsonObject discounted =
        nagyb->procedure(QStringLiteral("DELETE_TEMP_DISCOUNTS"),
                         {CallParam("pjob_id", 0), CallParam("ptempid", double(head)),
                          CallParam("pmax_user_disc", 0), CallParam("part_discount", 0.04),
                          CallParam("lab_discount", 0), CallParam("pdiscount_id", 0), CallParam("pdec", 0)});
    ASSERT_EQ(errorMessage(discounted).toStdString(), "");
    const QJsonObject written = writeWorkshop(*nagyb, head);
    ASSERT_EQ(errorMessage(written).toStdString(), "");
    EXPECT_EQ(
        value(QStringLiteral("select curr_netto || '/' || inv_value || '/' || tax_value from invoice where "
                             "inv_id = %1")
                  .arg(invoiceOf(written))),
        QStringLiteral("49980/49980/13494.6"));
}

// A correction of nagyb's workshop invoice takes back its part line at the figures it was
// invoiced with: a credit line whose net is forged beyond its quantity and price is refused
// with nothing written; as taken over from the invoice, it is written as a credit of it.
TEST_F(InvoiceWritersTest, AWorkshopCorrectionCreditsItsLinesAtTheirOwnFigures)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const QJsonObject written = writeWorkshop(*nagyb, workshopDraft(*nagyb));
    ASSERT_EQ(errorMessage(written).toStdString(), "");
    const qint64 invoice = invoiceOf(written);
    const QJsonObject draft = nagyb->procedure(
        QStringLiteral("read_wkf_invoice_storno_temp"),
        {CallParam("phead", double(invoice)), CallParam("ps1", QStringLiteral("Helyesbítés"))});
    ASSERT_EQ(errorMessage(draft).toStdString(), "");
    const qint64 head =
        value(QStringLiteral("select max(temp_head_id) from move_temp_head where site_voucher_id = %1")
                  .arg(invoice))
            .toLongLong();
    ASSERT_GT(head, 0);
    const qint64 line =
        value(QStringLiteral("select invitem_id from inv_item where inv_id = %1 and art_id = 1").arg(invoice))
            .toLongLong();
    const QJsonObject taken =
        nagyb->procedure(QStringLiteral("READ_WKF_INV_STORNO_ITEM"),
                         {CallParam("pinvitemid", double(line)), CallParam("phead", double(head))});
    ASSERT_EQ(errorMessage(taken).toStdString(), "");
    const auto credit = [&] {
        return nagyb->call(QStringLiteral("service.wkf_invoice_storno"),
                           QJsonArray{QJsonObject{{QStringLiteral("ptemphead"), head}}});
    };
    seed(QStringLiteral(
             "update move_temp_item set value = -1000000, curr_netto = -1000000 where temp_head_id = %1")
             .arg(head));
    const QByteArray before = touched();
    const QJsonObject forged = credit();
    EXPECT_TRUE(errorMessage(forged).contains(QStringLiteral("nettó értéke")))
        << errorMessage(forged).toStdString();
    EXPECT_EQ(touched().toStdString(), before.toStdString());
    seed(QStringLiteral(
             "update move_temp_item set value = -50000, curr_netto = -50000 where temp_head_id = %1")
             .arg(head));
    const QJsonObject corrected = credit();
    ASSERT_EQ(errorMessage(corrected).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral(
                        "select curr_netto || '/' || curr_vat || '/' || stornoflag || '/' || original_inv_id "
                        "from invoice where inv_id = %1")
                        .arg(corrected.value(QStringLiteral("result"))
                                 .toObject()
                                 .value(QStringLiteral("STORNOID"))
                                 .toVariant()
                                 .toLongLong())),
              QStringLiteral("-50000/-13500/h/%1").arg(invoice));
}

// The supplier invoice window's writer changes only what is its own: a draft naming a stored
// invoice writes over a received invoice of the window's kinds, of the user's site, kept at
// that site, the books have not taken; it numbers only on an incoming prefix; it pays out at
// a desk only for a cashier; it deducts only the supplier's own deposit; a negative receipt
// names the invoice it credits. Each forged draft is refused with a sentence and nothing of
// it written; kissa's invoice is written and written over, vargae's receipt paid out.
TEST_F(InvoiceWritersTest, TheSupplierWriterChangesOnlyAReceivedInvoiceOfItsOwnAndPaysOnlyForACashier)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    auto kissa = login(QStringLiteral("kissa"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(nagyb && kissa && vargae);
    const QJsonObject own = writeSupplier(*kissa, supplierDraft(*kissa));
    ASSERT_EQ(errorMessage(own).toStdString(), "");
    const qint64 kissas = invoiceOf(own);
    // An invoice of kissa's the accounting has taken over.
    const QJsonObject taken = writeSupplier(*kissa, supplierDraft(*kissa));
    ASSERT_EQ(errorMessage(taken).toStdString(), "");
    seed(QStringLiteral("insert into talca_szamla_fej (t_szlafej_id) values ('001.S%1')").arg(invoiceOf(taken)));
    const auto number = [&](const char *filing) {
        return value(QStringLiteral("select inv_id from invoice where filing_prefix = '%1'").arg(QLatin1String(filing)))
            .toLongLong();
    };
    struct Case
    {
        const char *name;
        RpcTestClient *user;
        std::function<qint64()> draft;
        const char *refusal;
        bool keepDraft = false; // written asking to keep the draft
    } cases[] = {
        {"kissa's sales invoice KSZ-2026/000335", nagyb.get(),
         [&] { return supplierDraft(*nagyb, QStringLiteral("BSZ"), 0, number("KSZ-2026/000335")); },
         "nem szállítói számla"},
        {"the vehicle invoice HG-2026/030113", nagyb.get(),
         [&] { return supplierDraft(*nagyb, QStringLiteral("BSZ"), 0, number("HG-2026/030113")); },
         "nem szállítói számla"},
        {"the booked workshop invoice MSZ-7301", nagyb.get(),
         [&] { return supplierDraft(*nagyb, QStringLiteral("BSZ"), 0, number("MSZ-7301")); },
         "nem szállítói számla"},
        {"site 2's RL-2210 moved to site 1", nagyb.get(),
         [&] { return supplierDraft(*nagyb, QStringLiteral("BSZ"), 0, number("RL-2210")); }, "telephely"},
        {"an invoice the books took", kissa.get(),
         [&] { return supplierDraft(*kissa, QStringLiteral("BSZ"), 0, invoiceOf(taken)); }, "könyvelés"},
        {"a supplier invoice numbered on KSZ", kissa.get(), [&] { return supplierDraft(*kissa, QStringLiteral("KSZ")); },
         "nem bejövő"},
        {"kissa's own invoice written over with a performance day of 'abc'", kissa.get(),
         [&] {
             const qint64 h = supplierDraft(*kissa, QStringLiteral("BSZ"), 0, kissas);
             seed(QStringLiteral("update move_temp_head set perform_date = 'abc' where temp_head_id = %1").arg(h));
             return h;
         },
         "teljesítés dátuma"},
        {"kissa's draft written by nagyb", nagyb.get(), [&] { return supplierDraft(*kissa); }, "más felhasználó", true},
        {"a receipt paid out at desk 1 by nagyb", nagyb.get(),
         [&] { return supplierDraft(*nagyb, QStringLiteral("BNY"), 1); }, "penzt_felvitel"},
        {"a receipt paid out at desk 1 by kissa", kissa.get(),
         [&] { return supplierDraft(*kissa, QStringLiteral("BNY"), 1); }, "penzt_felvitel"},
        {"a lone receipt of -100 000", vargae.get(),
         [&] {
             const qint64 h = supplierDraft(*vargae, QStringLiteral("BNY"), 1);
             seed(QStringLiteral("update move_temp_item set art_id = null, temptype_id = 7, to_type = null, to_id = "
                                 "null, quantity = -1, price = 100000, curr_price = 100000, value = -100000, "
                                 "curr_netto = -100000, curr_vat = 0, tax_value = 0 where temp_head_id = %1")
                      .arg(h));
             return h;
         },
         "negatív"},
        {"another supplier's deposit deducted", kissa.get(),
         [&] {
             const qint64 h = supplierDraft(*kissa);
             seed(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                                 "description, quantity, curr_netto, curr_vat, value, tax_value, tax_id, tax_rate, "
                                 "deposit_id) values (%1, %2, 20, 2, 'Előleg', 1, 5000, 0, 5000, 0, 1, 27, %3)")
                      .arg(h * 10 + 2)
                      .arg(h)
                      .arg(number("AA-ELO-2025-07")));
             return h;
         },
         "más szállító"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 head = c.draft();
        ASSERT_GT(head, 0);
        const QByteArray before = touched();
        const QJsonObject reply = writeSupplier(*c.user, head, c.keepDraft);
        EXPECT_NE(ReplyErrorCode(reply), 0);
        EXPECT_TRUE(RefusalMatches(errorMessage(reply), QString::fromUtf8(c.refusal)))
            << errorMessage(reply).toStdString();
        EXPECT_EQ(touched().toStdString(), before.toStdString());
    }
    // kissa's own invoice written over by her draft naming it: the same invoice at the new sum.
    const qint64 again = supplierDraft(*kissa, QStringLiteral("BSZ"), 0, kissas);
    seed(QStringLiteral("update move_temp_item set quantity = 2, value = 19600, curr_netto = 19600, curr_vat = 5292, "
                        "tax_value = 5292 where temp_head_id = %1")
             .arg(again));
    const QJsonObject rewritten = writeSupplier(*kissa, again);
    ASSERT_EQ(errorMessage(rewritten).toStdString(), "");
    EXPECT_EQ(invoiceOf(rewritten), kissas);
    EXPECT_EQ(value(QStringLiteral("select gross_value || '/' || usr_id from invoice where inv_id = %1").arg(kissas)),
              QStringLiteral("24892/2"));
    // The cashier's receipt is paid out at her desk.
    const QJsonObject receipt = writeSupplier(*vargae, supplierDraft(*vargae, QStringLiteral("BNY"), 1));
    ASSERT_EQ(errorMessage(receipt).toStdString(), "");
    EXPECT_FALSE(receipt.value(QStringLiteral("result")).toObject().value(QStringLiteral("PTAR_FEJ_ID")).toString().isEmpty());
}

// One issued line is credited once across the writers: vargae's counter credit note takes
// back the 48 000 line of KSZ-2024/000042 in full, at its own figures; after it the same line
// is credited by neither the sales writer nor nagyb's workshop draft, nothing of either
// written.
TEST_F(InvoiceWritersTest, ALineCreditedInFullByOneWriterIsCreditedByNoOther)
{
    auto vargae = login(QStringLiteral("vargae"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(vargae && nagyb);
    const IwForgery credit{"the 48 000 line credited in full",
                           "art_id = null, temptype_id = 7, from_type = null, from_id = null, quantity = -1, "
                           "price = 48000, curr_price = 48000, value = -48000, curr_netto = -48000, original_id = "
                           "9900002",
                           "", ""};
    const qint64 first = salesDraft(*vargae);
    forge(first, credit);
    const QJsonObject written = writeSales(*vargae, first);
    ASSERT_EQ(errorMessage(written).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select curr_netto || '/' || curr_vat from invoice where inv_id = %1")
                        .arg(invoiceOf(written))),
              QStringLiteral("-48000/-12960"));
    const qint64 again = salesDraft(*vargae);
    const qint64 workshop = workshopDraft(*nagyb);
    forge(again, credit);
    forge(workshop, credit);
    const QByteArray before = touched();
    for (const QJsonObject &reply : {writeSales(*vargae, again), writeWorkshop(*nagyb, workshop)}) {
        EXPECT_EQ(ReplyErrorCode(reply), -20106) << errorMessage(reply).toStdString();
        EXPECT_TRUE(errorMessage(reply).contains(QStringLiteral("KSZ-2024/000042"))) << errorMessage(reply).toStdString();
    }
    EXPECT_EQ(touched().toStdString(), before.toStdString());
}

// The cashier vargae passes a card payment's bank charge on as an invoice of its own: only for
// an issued sales invoice of her site (not a supplier's, a pro-forma or site 2's, each refused
// with a sentence and nothing written), under her own name whatever user the request names,
// numbered by the billed invoice's prefix's counter.
TEST_F(InvoiceWritersTest, ABankCostInvoiceBillsAnIssuedSalesInvoiceOfTheCashiersSite)
{
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(vargae);
    const auto bankCost = [&](qint64 invoice) {
        return vargae->call(QStringLiteral("invoice_document.invoice_bank_t"),
                            QJsonArray{QJsonObject{{QStringLiteral("pinv"), invoice},
                                                   {QStringLiteral("plangid"), 1},
                                                   {QStringLiteral("puser"), 1}}});
    };
    const auto number = [&](const char *filing) {
        return value(QStringLiteral("select inv_id from invoice where filing_prefix = '%1'").arg(QLatin1String(filing)))
            .toLongLong();
    };
    seed(QStringLiteral("update invoice set site_id = 2 where filing_prefix = 'SZ-2026/035501'"));
    const struct
    {
        const char *name;
        qint64 invoice;
        const char *refusal;
    } cases[] = {{"a supplier's invoice", number("ANK-2025/004512"), "nem kiállított vevői"},
                 {"a pro-forma", number("FRS-2026/000104"), "nem kiállított vevői"},
                 {"site 2's invoice", number("SZ-2026/035501"), "site 2"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.invoice, 0);
        const QByteArray before = touched();
        const QJsonObject reply = bankCost(c.invoice);
        EXPECT_NE(ReplyErrorCode(reply), 0);
        EXPECT_TRUE(RefusalMatches(errorMessage(reply), QString::fromUtf8(c.refusal)))
            << errorMessage(reply).toStdString();
        EXPECT_EQ(touched().toStdString(), before.toStdString());
    }
    const QJsonObject reply = bankCost(number("SZ-2026/035862"));
    ASSERT_EQ(errorMessage(reply).toStdString(), "");
    const qint64 cost = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("RESULT")).toVariant().toLongLong();
    ASSERT_GT(cost, 0);
    EXPECT_EQ(value(QStringLiteral("select usr_id || '|' || prefix || '|' || (filing_prefix = 'SZ-' || inv_year || "
                                   "'/' || substr('000000' || inv_serial, -6)) from invoice where inv_id = %1")
                        .arg(cost)),
              QStringLiteral("11001|SZ|1"));
    // The next SZ invoice takes the counter's next number.
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(kissa);
    const QJsonObject sale = writeSales(*kissa, salesDraft(*kissa, QStringLiteral("SZ")));
    ASSERT_EQ(errorMessage(sale).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select inv_serial from invoice where inv_id = %1").arg(invoiceOf(sale))).toLongLong(),
              value(QStringLiteral("select inv_serial from invoice where inv_id = %1").arg(cost)).toLongLong() + 1);
}

// The bank-cost invoice is numbered under the billed invoice's prefix and is of that prefix's
// invoice kind: vargae's bank cost of the workshop invoice MSZ-2024/000055 is a workshop
// invoice of the MSZ series, as every invoice numbered there is.
TEST_F(InvoiceWritersTest, ABankCostInvoiceIsOfItsPrefixsInvoiceKind)
{
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(vargae);
    const qint64 billed =
        value(QStringLiteral("select inv_id from invoice where filing_prefix = 'MSZ-2024/000055'")).toLongLong();
    ASSERT_GT(billed, 0);
    const QString kind = value(QStringLiteral("select inv_type_id from prefix where prefix_value = 'MSZ' and deleted is null"));
    ASSERT_NE(kind, QString());
    ASSERT_NE(kind, QStringLiteral("1"));
    const QJsonObject reply = vargae->call(
        QStringLiteral("invoice_document.invoice_bank_t"),
        QJsonArray{QJsonObject{{QStringLiteral("pinv"), billed}, {QStringLiteral("plangid"), 1}, {QStringLiteral("puser"), 1}}});
    ASSERT_EQ(errorMessage(reply).toStdString(), "");
    const qint64 cost = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("RESULT")).toVariant().toLongLong();
    ASSERT_GT(cost, 0);
    EXPECT_EQ(value(QStringLiteral("select prefix || '|' || inv_type_id from invoice where inv_id = %1").arg(cost)).toStdString(),
              (QStringLiteral("MSZ|") + kind).toStdString());
}

// A bank cost passed on is a financial service exempt of VAT: where the installation's bank-cost
// booking code names its VAT code (an exempt one), the bank-cost invoice's line carries it at
// 0 %, as the online report and the VAT list need a code of every line; without one it stays
// without.
TEST_F(InvoiceWritersTest, ABankCostLineCarriesTheVatCodeOfItsBookingCode)
{
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(vargae);
    seed(QStringLiteral(
        "insert into taxcode (tax_id, code, tax_value, valid_from, vat_exemption) values (9254, 'TAM', "
        "0, '2004-05-01 00:00:00', 'TAM')"));
    seed(QStringLiteral(
        "update inv_booking_codes set def_tax_id = 9254 where book_id = (select num_value from "
        "system_params where code = 'inv_booking_code_bank_cost')"));
    const qint64 billed =
        value(QStringLiteral("select inv_id from invoice where filing_prefix = 'MSZ-2024/000055'"))
            .toLongLong();
    ASSERT_GT(billed, 0);
    const QJsonObject reply = vargae->call(QStringLiteral("invoice_document.invoice_bank_t"),
                                           QJsonArray{QJsonObject{{QStringLiteral("pinv"), billed},
                                                                  {QStringLiteral("plangid"), 1},
                                                                  {QStringLiteral("puser"), 1}}});
    ASSERT_EQ(errorMessage(reply).toStdString(), "");
    const qint64 cost = reply.value(QStringLiteral("result"))
                            .toObject()
                            .value(QStringLiteral("RESULT"))
                            .toVariant()
                            .toLongLong();
    ASSERT_GT(cost, 0);
    EXPECT_EQ(value(QStringLiteral(
                        "select tax_id || '/' || tax_rate || '/' || curr_vat from inv_item where inv_id = %1")
                        .arg(cost))
                  .toStdString(),
              "9254/0/0");
}

// A repair order's customer sheet is invoiced under the prefix its order's prefix names for the
// customer: for nagyb's MU and MUN orders alike it is a live outgoing prefix of a kind the
// workshop writer takes, not the order's own number series.
TEST_F(InvoiceWritersTest, ARepairOrdersCustomerSheetNamesAnInvoicePrefixTheWriterTakes)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    for (const char *order : {"MU", "MUN"}) {
        SCOPED_TRACE(order);
        const qint64 id = value(QStringLiteral("select min(wkf_id) from workform where wkf_prefix = '%1' and wkstat_id = 2")
                                    .arg(QLatin1String(order)))
                              .toLongLong();
        ASSERT_GT(id, 0);
        const QJsonObject reply = nagyb->call(QStringLiteral("service.get_repair_order_datas_for_edit"),
                                              QJsonArray{QJsonObject{{QStringLiteral("wkf_id"), id}}});
        ASSERT_EQ(errorMessage(reply).toStdString(), "");
        QString customerPrefix;
        for (const QJsonValue &row : reply.value(QStringLiteral("result"))
                                          .toObject()
                                          .value(QStringLiteral("qprefixitems"))
                                          .toObject()
                                          .value(QStringLiteral("rows"))
                                          .toArray())
            if (row.toArray().at(0).toInt() == 1)
                customerPrefix = row.toArray().at(1).toString();
        ASSERT_FALSE(customerPrefix.isEmpty());
        EXPECT_EQ(value(QStringLiteral("select count(*) from prefix where prefix_value = '%1' and in_out = 2 and "
                                       "inv_type_id in (1, 2, 23) and coalesce(deleted, 'N') <> 'Y'")
                            .arg(customerPrefix))
                      .toStdString(),
                  "1")
            << customerPrefix.toStdString();
    }
}

// A factory invoice of a new vehicle's order is received at a positive net of forints on an
// open day, at the site of the order whose stock the vehicle comes to: nagyb's of 'abc', of
// -5 000 000, of 1e300, one dated into the closed 2024 and one of an order of a site not his
// are refused with a sentence and nothing written; of 5 000 000 today it is written at the
// order's site.
TEST_F(InvoiceWritersTest, AFactoryInvoiceIsReceivedAtAPositiveNetOnAnOpenDay)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const QString today = value(QStringLiteral("select substr(sysdate, 1, 10)"));
    const auto factory = [&](const QJsonValue &net, const QString &day) {
        return nagyb->call(QStringLiteral("NewVehicleInterface.write_stock_in_invoice"),
                           QJsonArray{QJsonObject{{QStringLiteral("order_no"), QStringLiteral("UJ-2026-101")},
                                                  {QStringLiteral("cus_id"), 203},
                                                  {QStringLiteral("inv_num"), QStringLiteral("GY-77")},
                                                  {QStringLiteral("date"), day},
                                                  {QStringLiteral("perf_date"), day},
                                                  {QStringLiteral("deadl_date"), day},
                                                  {QStringLiteral("value"), net}}});
    };
    const struct
    {
        const char *name;
        QJsonValue net;
        QString day;
        const char *refusal;
    } cases[] = {{"a net of 'abc'", QStringLiteral("abc"), today, "nettó értéke"},
                 {"a net of -5 000 000", -5000000, today, "nettó értéke"},
                 {"a net of 1e300", 1e300, today, "nettó értéke"},
                 {"a day of the closed 2024", 5000000, QStringLiteral("2024-03-01"), "zárás|lezárt"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = touched();
        const QJsonObject reply = factory(c.net, c.day);
        EXPECT_NE(ReplyErrorCode(reply), 0);
        EXPECT_TRUE(RefusalMatches(errorMessage(reply), QString::fromUtf8(c.refusal)))
            << errorMessage(reply).toStdString();
        EXPECT_EQ(touched().toStdString(), before.toStdString());
    }
    // The factory invoices' counter has given numbers up to 41 this year: the invoice takes
    // the next one from it, and the counter stands at that number.
    const QString year = today.left(4);
    seed(QStringLiteral("insert or replace into serial_number (prefix_id, year, last_serial) select prefix_id, %1, "
                        "41 from prefix where prefix_value = 'GYSZ'")
             .arg(year));
    // The vehicle comes to the stock of its order's site 2: while that site is not nagyb's, he
    // receives no invoice there.
    seed(QStringLiteral("update vehicle_order set site_id = 2 where own_order_number = 'UJ-2026-101'"));
    seed(QStringLiteral("delete from usr_site where user_id = 3 and site_id = 2"));
    {
        const QByteArray before = touched();
        const QJsonObject refused = factory(5000000, today);
        EXPECT_EQ(ReplyErrorCode(refused), -20403) << errorMessage(refused).toStdString();
        EXPECT_EQ(touched().toStdString(), before.toStdString());
    }
    seed(QStringLiteral("insert into usr_site (user_id, site_id) values (3, 2)"));
    const QJsonObject written = factory(5000000, today);
    ASSERT_EQ(errorMessage(written).toStdString(), "");
    EXPECT_EQ(written.value(QStringLiteral("result")).toString(), QStringLiteral("GYSZ-%1/000042").arg(year));
    EXPECT_EQ(value(QStringLiteral("select inv_value || '/' || usr_id || '/' || site_id from invoice where "
                                   "filing_prefix = '%1'")
                        .arg(written.value(QStringLiteral("result")).toString())),
              QStringLiteral("5000000/3/2"));
    EXPECT_EQ(value(QStringLiteral("select s.last_serial from serial_number s join prefix p on p.prefix_id = "
                                   "s.prefix_id where p.prefix_value = 'GYSZ' and s.year = %1")
                        .arg(year)),
              QStringLiteral("42"));
}

// The advisor nagyb asks a repair order's payer for an advance: of 1e300 and of 0.001 Ft it is
// refused with a sentence, and for an order of site 2 once that site is not his; nothing of
// them is written. Of 10 000 for his site's order it is invoiced.
TEST_F(InvoiceWritersTest, AnOrdersAdvanceIsAnAmountOfForintsOfTheUsersSite)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const auto advance = [&](qint64 order, double amount) {
        return nagyb->call(QStringLiteral("invoice_document.insert_order_deposit"),
                           QJsonArray{QJsonObject{{QStringLiteral("pwkf_id"), order},
                                                  {QStringLiteral("deposit"), amount},
                                                  {QStringLiteral("pdec"), 0}}});
    };
    const qint64 own = repairOrder(1);
    const qint64 site2 = repairOrder(2);
    seed(QStringLiteral("delete from usr_site where user_id = 3 and site_id = 2"));
    const struct
    {
        const char *name;
        qint64 order;
        double amount;
        const char *refusal;
    } cases[] = {{"1e300", own, 1e300, "előleg összege"},
                 {"0.001", own, 0.001, "előleg összege"},
                 {"site 2's order", site2, 10000, "site 2"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = touched();
        const QJsonObject reply = advance(c.order, c.amount);
        EXPECT_NE(ReplyErrorCode(reply), 0);
        EXPECT_TRUE(RefusalMatches(errorMessage(reply), QString::fromUtf8(c.refusal)))
            << errorMessage(reply).toStdString();
        EXPECT_EQ(touched().toStdString(), before.toStdString());
    }
    const QJsonObject written = advance(own, 10000);
    ASSERT_EQ(errorMessage(written).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select gross_value || '/' || cus_id from invoice where inv_id = %1")
                        .arg(written.value(QStringLiteral("result")).toObject().value(QStringLiteral("DEP_INVID")).toVariant().toLongLong())),
              QStringLiteral("10000/10002"));
}

// The goods-in clerk vargae imports a supplier's ISDOC invoice at one of her sites: named at
// site 2, where she does not work, or with a taxable amount of 1e300 or 'abc', a VAT of
// 1e300 or a payable amount of 'abc', it is refused with a sentence and nothing written; at
// her site 1 it is written there, numbered by the prefix's counter, with its sums.
TEST_F(InvoiceWritersTest, AnIsdocInvoiceIsWrittenAtOneOfTheUsersSites)
{
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(vargae);
    const QString guid = value(QStringLiteral("select cus_guid from customer where cus_id = 203"));
    ASSERT_FALSE(guid.isEmpty());
    const QString day = value(QStringLiteral("select substr(sysdate, 1, 10)"));
    const auto import = [&](int site, const QString &id, const QString &taxable = QStringLiteral("10000.00"),
                            const QString &tax = QStringLiteral("2700.00"),
                            const QString &payable = QStringLiteral("12700.00")) {
        const QString xml =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Invoice xmlns=\"http://isdoc.cz/namespace/2013\" "
                           "version=\"6.0.1\"><DocumentType>1</DocumentType><ID>%1</ID><IssueDate>%2</IssueDate>"
                           "<TaxPointDate>%2</TaxPointDate><AccountingSupplierParty><Party><PartyIdentification><ID>"
                           "26912345</ID></PartyIdentification></Party></AccountingSupplierParty><TaxTotal><TaxSubTotal>"
                           "<TaxableAmount>%3</TaxableAmount><TaxAmount>%4</TaxAmount><TaxCategory><Percent>"
                           "27</Percent></TaxCategory></TaxSubTotal></TaxTotal><LegalMonetaryTotal><PayableAmount>"
                           "%5</PayableAmount></LegalMonetaryTotal></Invoice>")
                .arg(id, day, taxable, tax, payable);
        const QString dotted = QString(day).replace(u'-', u'.');
        return vargae->call(QStringLiteral("Isdoc.WriteIsdoc"),
                            QJsonArray{xml, QJsonObject{{QStringLiteral("party_guid"), guid},
                                                        {QStringLiteral("prefix"), QStringLiteral("BSZ")},
                                                        {QStringLiteral("booking_code"), QStringLiteral("ANYAG")},
                                                        {QStringLiteral("perform_date"), dotted},
                                                        {QStringLiteral("vat_date"), dotted},
                                                        {QStringLiteral("site_id"), site},
                                                        {QStringLiteral("item_desc"), QStringLiteral("Alkatrész")}}});
    };
    const struct
    {
        const char *name;
        int site;
        const char *taxable, *tax, *payable, *refusal;
    } cases[] = {{"at site 2", 2, "10000.00", "2700.00", "12700.00", "site 2"},
                 {"a taxable amount of 1e300", 1, "1e300", "2700.00", "12700.00", "adóalapja.*túl nagy"},
                 {"a taxable amount of 'abc'", 1, "abc", "2700.00", "12700.00", "adóalapja.*nem szám"},
                 {"a VAT of 1e300", 1, "10000.00", "1e300", "12700.00", "adója.*túl nagy"},
                 {"a payable amount of 'abc'", 1, "10000.00", "2700.00", "abc", "fizetendő.*nem szám"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = touched();
        const QJsonObject refused = import(c.site, QStringLiteral("ISD-FORGED"), QString::fromUtf8(c.taxable),
                                           QString::fromUtf8(c.tax), QString::fromUtf8(c.payable));
        EXPECT_NE(ReplyErrorCode(refused), 0);
        EXPECT_TRUE(RefusalMatches(errorMessage(refused), QString::fromUtf8(c.refusal)))
            << errorMessage(refused).toStdString();
        EXPECT_EQ(touched().toStdString(), before.toStdString());
    }
    // The counter of BSZ has given numbers up to 500 this year.
    seed(QStringLiteral("insert or replace into serial_number (prefix_id, year, last_serial) values (5, %1, 500)")
             .arg(day.left(4)));
    const QJsonObject written = import(1, QStringLiteral("ISD-SITE-1"));
    ASSERT_EQ(errorMessage(written).toStdString(), "");
    const QJsonObject result = written.value(QStringLiteral("result")).toObject();
    ASSERT_EQ(result.value(QStringLiteral("error_str")).toString().toStdString(), "");
    EXPECT_EQ(result.value(QStringLiteral("invoice_number")).toString(), QStringLiteral("BSZ-%1/000501").arg(day.left(4)));
    EXPECT_EQ(value(QStringLiteral("select site_id || '/' || inv_value || '/' || tax_value || '/' || gross_value || '/' "
                                   "|| to_pay || '/' || usr_id from invoice where inv_id = %1")
                        .arg(result.value(QStringLiteral("invoice_id")).toVariant().toLongLong())),
              QStringLiteral("1/10000/2700/12700/12700/11001"));
}

// A debtor deposit is an advance invoice made of a repair order's deposit: the advisor nagyb,
// who issues no advance invoices, is refused; the cashier vargae's of 1e300, of -5 080, of
// 0.001, of 'abc' and of more than the deposit holds free are refused with a sentence, nothing
// of any written; of 5 080 it is written at 4 000 + 1 080 under her name.
TEST_F(InvoiceWritersTest, ADebtorDepositIsAnAmountOfForintsByWhoIssuesAdvances)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(nagyb && vargae);
    const QJsonObject ordered = nagyb->call(
        QStringLiteral("invoice_document.insert_order_deposit"),
        QJsonArray{QJsonObject{{QStringLiteral("pwkf_id"), repairOrder(1)}, {QStringLiteral("deposit"), 12700}}});
    ASSERT_EQ(errorMessage(ordered).toStdString(), "");
    const qint64 deposit =
        ordered.value(QStringLiteral("result")).toObject().value(QStringLiteral("DEP_INVID")).toVariant().toLongLong();
    ASSERT_GT(deposit, 0);
    const QString day = value(QStringLiteral("select substr(sysdate, 1, 10)"));
    const auto debtor = [&](RpcTestClient &user, const QJsonValue &amount) {
        return user.procedure(QStringLiteral("pkg_customer_account.deposit_foly_tax"),
                              {CallParam("pinv_id", double(deposit)), CallParam("pdeposit", amount),
                               CallParam("pmanual_create", QStringLiteral("y")), CallParam("pdate", day),
                               RpcTestClient::param(QStringLiteral("pnew_nv_id"), QStringLiteral("CHAR"), QJsonValue(),
                                                    QStringLiteral("OUT"))});
    };
    const struct
    {
        const char *name;
        RpcTestClient *user;
        QJsonValue amount;
        const char *refusal;
    } cases[] = {{"by nagyb", nagyb.get(), 5080, "W-INV_TYPE_eloleg"},
                 {"of 1e300", vargae.get(), 1e300, "előleg összege"},
                 {"of -5 080", vargae.get(), -5080, "előleg összege"},
                 {"of 0.001", vargae.get(), 0.001, "előleg összege"},
                 {"of 'abc'", vargae.get(), QStringLiteral("abc"), "előleg összege"},
                 {"of 12 701, above the 12 700 it holds free", vargae.get(), 12701, "szabadon maradt \\(12700\\)"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = touched();
        const QJsonObject reply = debtor(*c.user, c.amount);
        EXPECT_NE(ReplyErrorCode(reply), 0);
        EXPECT_TRUE(RefusalMatches(errorMessage(reply), QString::fromUtf8(c.refusal)))
            << errorMessage(reply).toStdString();
        EXPECT_EQ(touched().toStdString(), before.toStdString());
    }
    const QJsonObject written = debtor(*vargae, 5080);
    ASSERT_EQ(errorMessage(written).toStdString(), "");
    const QJsonValue result = written.value(QStringLiteral("result"));
    const QJsonObject outputs = result.isArray() ? result.toArray().at(0).toObject() : result.toObject();
    EXPECT_EQ(value(QStringLiteral("select inv_value || '/' || tax_value || '/' || gross_value || '/' || usr_id from "
                                   "invoice where inv_guid = '%1'")
                        .arg(outputs.value(QStringLiteral("pnew_nv_id")).toString())),
              QStringLiteral("4000/1080/5080/11001"));
}

// A debtor deposit of a deposit in euros is in euros at the deposit's rate: of a deposit of
// 100 + 27 EUR at 395.50 Ft (the register's rate of the day is 395.20), vargae's debtor deposit
// of 127 EUR is 100 + 27 EUR at 395.50, 39 550 + 10 679 Ft at home (10 678.50 to whole forints),
// on its head and its line alike; the euros are not taken for forints at a rate of 1.
TEST_F(InvoiceWritersTest, ADebtorDepositOfAEuroDepositIsInEurosAtTheDepositsRate)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(nagyb && vargae);
    const QJsonObject ordered =
        nagyb->call(QStringLiteral("invoice_document.insert_order_deposit"),
                    QJsonArray{QJsonObject{{QStringLiteral("pwkf_id"), repairOrder(1)},
                                           {QStringLiteral("deposit"), 12700}}});
    ASSERT_EQ(errorMessage(ordered).toStdString(), "");
    const qint64 deposit = ordered.value(QStringLiteral("result"))
                               .toObject()
                               .value(QStringLiteral("DEP_INVID"))
                               .toVariant()
                               .toLongLong();
    ASSERT_GT(deposit, 0);
    // The deposit as a euro deposit's writer leaves it: its amounts in euros, at home at its rate.
    seed(QStringLiteral(
             "update invoice set currency_id = 2, rate = 395.5, curr_netto = 100, curr_vat = 27, "
             "gross_value = 127, to_pay = 127, inv_value = 39550, tax_value = 10679 where inv_id = %1")
             .arg(deposit));
    seed(QStringLiteral(
             "update inv_item set curr_price = 100, curr_netto = 100, curr_vat = 27, price = 39550, "
             "netto = 39550, tax_value = 10679 where inv_id = %1")
             .arg(deposit));
    ASSERT_EQ(value(QStringLiteral("select free_deposit(%1)").arg(deposit)), QStringLiteral("127"));
    const QJsonObject written =
        vargae->procedure(QStringLiteral("pkg_customer_account.deposit_foly_tax"),
                          {CallParam("pinv_id", double(deposit)), CallParam("pdeposit", 127),
                           CallParam("pmanual_create", QStringLiteral("y")),
                           CallParam("pdate", value(QStringLiteral("select substr(sysdate, 1, 10)"))),
                           RpcTestClient::param(QStringLiteral("pnew_nv_id"), QStringLiteral("CHAR"),
                                                QJsonValue(), QStringLiteral("OUT"))});
    ASSERT_EQ(errorMessage(written).toStdString(), "");
    const QJsonValue result = written.value(QStringLiteral("result"));
    const QJsonObject outputs = result.isArray() ? result.toArray().at(0).toObject() : result.toObject();
    const QString guid = outputs.value(QStringLiteral("pnew_nv_id")).toString();
    EXPECT_EQ(
        value(QStringLiteral(
                  "select currency_id || '/' || rate || '/' || curr_netto || '/' || curr_vat || '/' || "
                  "gross_value || '/' || inv_value || '/' || tax_value from invoice where inv_guid = '%1'")
                  .arg(guid))
            .toStdString(),
        "2/395.5/100/27/127/39550/10679");
    EXPECT_EQ(value(QStringLiteral(
                        "select curr_price || '/' || curr_netto || '/' || curr_vat || '/' || price || '/' || "
                        "netto || '/' || tax_value from inv_item where inv_id = (select inv_id from invoice "
                        "where inv_guid = '%1')")
                        .arg(guid))
                  .toStdString(),
              "100/100/27/39550/39550/10679");
}

// A cancelled invoice is as gone from the vehicle's values as its storno: of a vehicle's sales
// invoice of 1 000 cancelled by its storno of -1 000 (as the cancellation leaves them: the
// original names its storno, the storno is flagged and names its original) and a standing one
// of 500, the sales value and the purchase value read 500, not 1 500 with the cancelled one in.
TEST_F(InvoiceWritersTest, ACancelledInvoiceCountsInNoValueOfTheVehicleAsItsStornoDoesNot)
{
    const QString book = value(QStringLiteral("select min(book_id) from gk_elabe_jogcimek"));
    ASSERT_FALSE(book.isEmpty());
    const struct
    {
        const char *name;
        int kind;
        const char *read;
        const char *line = nullptr; // what the case's lines are besides
    } cases[] = {
        {"sales value", 8, "select VHC_PRICE_PCK__VHC_SELL_PRICE_INV_STOCK('T-25401', null, null)"},
        {"purchase value", 14,
         "select VHC_PRICE_PCK__VHC_PURCHASE_PRICE_INV_VALUE('1', 'T-25401', null, null)"},
        {"vehicle's sale on the used-vehicle card", 9,
         "select VHC_PRICE_PCK__VHC_SELL_PRICE_INV_VALUE('1', 'T-25401')"},
        {"other purchases on the used-vehicle card", 2,
         "select VHC_PRICE_PCK__VHC_PURC_PRICE_INV_OTHER_VALUE('1', 'T-25401')", "vin_number = null"},
        {"a booking's value on the card", 8,
         "select VHC_PRICE_PCK__VHC_BMI_PRICE_VALUE(1, 'T-25401', 'Bónusz', null)", "art_name = 'Bónusz'"},
        {"the manufacturer's support in the brand statistics", 8,
         "select VHC_PRICE_PCK__VHC_BMI_SUPPORT_PRICE_VALUE(1, 'T-25401')",
         "book_id = (select l.book_id from bmi_book_category_link l join car_bmi_book_category c on "
         "c.bmi_car_category = l.bmi_category where c.typ = 'N' and c.code = 'Gyartoi tamogatas' limit 1)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seed(QStringLiteral("delete from inv_item where inv_id between 925401 and 925403"));
        seed(QStringLiteral("delete from invoice where inv_id between 925401 and 925403"));
        seed(QStringLiteral(
                 "insert into invoice (inv_id, inv_type_id, cus_id, filing_prefix, perform_date, inv_st_id, "
                 "inv_std_id, stornoflag, inv_value, order_no) values (925401, %1, 201, 'T/925401', "
                 "'2026-12-01 "
                 "00:00:00', 925402, null, null, 1000, 'T-25401'), (925402, %1, 201, 'T/925402', '2026-12-02 "
                 "00:00:00', null, 925401, 's', -1000, 'T-25401'), (925403, %1, 201, 'T/925403', '2026-12-03 "
                 "00:00:00', null, null, null, 500, 'T-25401')")
                 .arg(c.kind));
        seed(
            QStringLiteral(
                "insert into inv_item (invitem_id, inv_id, temptype_id, item_no, netto, tax_value, order_no, "
                "book_id, vin_number) values (925401, 925401, 7, 1, 1000, 0, 'T-25401', %1, 'V25401'), "
                "(925402, "
                "925402, 7, 1, -1000, 0, 'T-25401', %1, 'V25401'), (925403, 925403, 7, 1, 500, 0, 'T-25401', "
                "%1, 'V25401')")
                .arg(book));
        if (c.line)
            seed(QStringLiteral("update inv_item set %1 where inv_id between 925401 and 925403")
                     .arg(QString::fromUtf8(c.line)));
        EXPECT_EQ(value(QString::fromUtf8(c.read)).toDouble(), 500);
    }
    seed(QStringLiteral("delete from inv_item where inv_id between 925401 and 925403"));
    seed(QStringLiteral("delete from invoice where inv_id between 925401 and 925403"));
}

// kissa's sale of two oil filters cancelled by her: the credit note takes the next number of
// KSZ and the parts come back on the reversal of the sale's stock voucher, numbered as the
// credit note is, as the sale's voucher is numbered as the sale: the next sale takes the
// number after the credit note's, none of the series skipped.
TEST_F(InvoiceWritersTest, ASalesCancellationsStockReversalTakesTheCreditNotesNumber)
{
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(kissa);
    const QJsonObject sale = writeSales(*kissa, salesDraft(*kissa));
    ASSERT_EQ(errorMessage(sale).toStdString(), "");
    const qint64 sold = invoiceOf(sale);
    const QJsonObject cancelled =
        kissa->call(QStringLiteral("invoice_document.storno_buyer_invoice"),
                    QJsonArray{QJsonObject{{QStringLiteral("pinv"), sold},
                                           {QStringLiteral("pmemo"), QStringLiteral("Téves számlázás")}}});
    ASSERT_EQ(errorMessage(cancelled).toStdString(), "");
    const qint64 note =
        cancelled.value(QStringLiteral("result")).toObject().value(QStringLiteral("STORNOID")).toVariant().toLongLong();
    ASSERT_GT(note, 0);
    const qint64 serial = value(QStringLiteral("select inv_serial from invoice where inv_id = %1").arg(sold)).toLongLong();
    EXPECT_EQ(value(QStringLiteral("select inv_serial from invoice where inv_id = %1").arg(note)).toLongLong(), serial + 1);
    // The sale's voucher and its reversal, each with its document's number.
    EXPECT_EQ(value(QStringLiteral("select group_concat(voucher_prefix || '/' || voucher_serial || '/' || (i.inv_id = "
                                   "%1), ' ') from (select v.voucher_prefix, v.voucher_serial, v.inv_id from voucher v "
                                   "where v.inv_id in (%1, %2) order by v.voucher_id) x join invoice i on i.inv_id = "
                                   "x.inv_id and i.inv_serial = x.voucher_serial")
                        .arg(sold)
                        .arg(note))
                  .toStdString(),
              QStringLiteral("KSZ/%1/1 KSZ/%2/0").arg(serial).arg(serial + 1).toStdString());
    const QJsonObject next = writeSales(*kissa, salesDraft(*kissa));
    ASSERT_EQ(errorMessage(next).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select inv_serial from invoice where inv_id = %1").arg(invoiceOf(next))).toLongLong(),
              serial + 2);
}

// A cancellation's lines are the reversals of the lines it cancels, inserted as every credit
// line is: nagyb's repair order invoice whose part line another writer's credit note has taken
// back already is not cancelled over it (the line would be credited twice), refused with a
// sentence and nothing written; once that credit is gone the invoice is cancelled, each line
// of the credit note naming the line it reverses.
TEST_F(InvoiceWritersTest, ACancellationTakesBackNoMoreOfALineThanIsLeft)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const QJsonObject workshop = writeWorkshop(*nagyb, workshopDraft(*nagyb));
    ASSERT_EQ(errorMessage(workshop).toStdString(), "");
    const qint64 invoice =
        value(QStringLiteral("select max(inv_id) from invoice where prefix = 'MSZ' and proforma is null")).toLongLong();
    const qint64 line = value(QStringLiteral("select invitem_id from inv_item where inv_id = %1 and art_id = 1")
                                  .arg(invoice))
                            .toLongLong();
    ASSERT_GT(line, 0);
    // Another writer's credit note of the buyer took both filters back.
    seed(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, inv_year, inv_serial, "
                        "perform_date, site_id, curr_netto, curr_vat, gross_value, stornoflag) values (96999, 1, 'KSZ', "
                        "10002, 'KSZ-JV-96999', 2027, 96999, sysdate, 1, -50000, -13500, -63500, 's')"));
    seed(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, quantity, curr_price, "
                        "curr_netto, curr_vat, tax_id, original_id) values (9699901, 96999, 1, 1, 1, -2, 25000, -50000, "
                        "-13500, 1, %1)")
             .arg(line));
    const auto cancel = [&] {
        return nagyb->call(QStringLiteral("service.service_inv_storno"),
                           QJsonArray{QJsonObject{{QStringLiteral("pinv"), invoice}}});
    };
    const QByteArray before = touched();
    const QJsonObject refused = cancel();
    EXPECT_EQ(ReplyErrorCode(refused), -20106) << errorMessage(refused).toStdString();
    EXPECT_TRUE(errorMessage(refused).contains(QStringLiteral("maradt (0)"))) << errorMessage(refused).toStdString();
    EXPECT_EQ(touched().toStdString(), before.toStdString());
    seed(QStringLiteral("delete from inv_item where inv_id = 96999"));
    seed(QStringLiteral("delete from invoice where inv_id = 96999"));
    const QJsonObject written = cancel();
    ASSERT_EQ(errorMessage(written).toStdString(), "");
    const qint64 note =
        written.value(QStringLiteral("result")).toObject().value(QStringLiteral("STORNOID")).toVariant().toLongLong();
    // Each of the original's lines is reversed by one line of the credit note that names it.
    const QString lines = value(QStringLiteral("select count(*) from inv_item where inv_id = %1").arg(invoice));
    EXPECT_NE(lines, QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from inv_item c join inv_item o on o.invitem_id = c.original_id and "
                                   "o.inv_id = %1 where c.inv_id = %2 and coalesce(c.quantity, 0) = -coalesce(o.quantity, "
                                   "0) and coalesce(c.curr_netto, 0) = -coalesce(o.curr_netto, 0)")
                        .arg(invoice)
                        .arg(note)),
              lines);
    EXPECT_EQ(value(QStringLiteral("select count(*) from inv_item where inv_id = %1").arg(note)), lines);
    EXPECT_EQ(value(QStringLiteral("select inv_st_id from invoice where inv_id = %1").arg(invoice)).toLongLong(), note);
}

} // namespace

namespace {

// A repair order's pro-forma invoices go with the order's pro-forma documents, for its
// advisor at the order's site: nagyb, while site 2 is not his, removes none of an order of
// site 2 (refused, nothing changed); once it is, they go with their lines, and the order's
// issued invoice stays.
TEST_F(InvoiceWritersTest, AnOrdersProformasAreRemovedAtTheUsersSitesOnly)
{
    const qint64 order = repairOrder(2);
    seed(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, wkf_id, site_id, proforma, "
                        "perform_date, curr_netto) values (96901, 2, 'MSZ', 10002, %1, 2, 'y', sysdate, 50000), "
                        "(96902, 2, 'MSZ', 10002, %1, 2, null, sysdate, 50000)")
             .arg(order));
    seed(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, quantity, curr_netto) "
                        "values (9690101, 96901, 1, 1, 1, 2, 50000), (9690201, 96902, 1, 1, 1, 2, 50000)"));
    const auto remove = [&](RpcTestClient &user) {
        return user.procedure(QStringLiteral("delete_wkf_proforma_vouchers"), {CallParam("pwkf_id", double(order))});
    };
    seed(QStringLiteral("delete from usr_site where user_id = 3 and site_id = 2"));
    {
        auto nagyb = login(QStringLiteral("nagyb"));
        ASSERT_TRUE(nagyb);
        const QByteArray before = touched();
        const QJsonObject refused = remove(*nagyb);
        EXPECT_EQ(ReplyErrorCode(refused), -20403) << errorMessage(refused).toStdString();
        EXPECT_EQ(touched().toStdString(), before.toStdString());
    }
    seed(QStringLiteral("insert into usr_site (user_id, site_id) values (3, 2)"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    ASSERT_EQ(errorMessage(remove(*nagyb)).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select group_concat(i.inv_id || ':' || (select count(*) from inv_item l where "
                                   "l.inv_id = i.inv_id)) from invoice i where i.wkf_id = %1")
                        .arg(order)),
              QStringLiteral("96902:1"));
}

} // namespace

namespace {

// What is left to credit of a sold line is its quantity less the credits that name it: a later
// sale's positive line naming it adds nothing to take back. kissa's second sale of two filters
// names the first sale's line; a credit note of four filters of that line is refused with a
// sentence and nothing written, one of two is written.
TEST_F(InvoiceWritersTest, APositiveLineNamingASoldLineLeavesNoMoreOfItToCredit)
{
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(kissa);
    const QJsonObject sold = writeSales(*kissa, salesDraft(*kissa));
    ASSERT_EQ(errorMessage(sold).toStdString(), "");
    const QString line =
        value(QStringLiteral("select invitem_id from inv_item where inv_id = %1 and art_id = 1").arg(invoiceOf(sold)));
    ASSERT_FALSE(line.isEmpty());
    const qint64 again = salesDraft(*kissa);
    seed(QStringLiteral("update move_temp_item set original_id = %1 where temp_head_id = %2").arg(line).arg(again));
    const QJsonObject second = writeSales(*kissa, again);
    ASSERT_EQ(errorMessage(second).toStdString(), "");
    const auto creditDraft = [&](int quantity) {
        const qint64 head = salesDraft(*kissa);
        seed(QStringLiteral("update move_temp_item set quantity = -%1, value = -%1 * 25000, curr_netto = -%1 * 25000, "
                            "from_type = null, from_id = null, original_id = %2 where temp_head_id = %3")
                 .arg(quantity)
                 .arg(line)
                 .arg(head));
        return head;
    };
    const qint64 four = creditDraft(4);
    const QByteArray before = touched();
    const QJsonObject refused = writeSales(*kissa, four);
    EXPECT_EQ(ReplyErrorCode(refused), -20106) << errorMessage(refused).toStdString();
    EXPECT_TRUE(errorMessage(refused).contains(QStringLiteral("maradt (2)"))) << errorMessage(refused).toStdString();
    EXPECT_EQ(touched().toStdString(), before.toStdString());
    EXPECT_EQ(errorMessage(writeSales(*kissa, creditDraft(2))).toStdString(), "");
}

} // namespace

namespace {

// A credit that is cancelled takes nothing back any more: kissa's second sale credits one of
// the first sale's two filters; once that sale is cancelled, both filters of the first line are
// left to credit, and her credit note of the two is written.
TEST_F(InvoiceWritersTest, ACancelledCreditGivesItsLineBack)
{
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(kissa);
    const QJsonObject sold = writeSales(*kissa, salesDraft(*kissa));
    ASSERT_EQ(errorMessage(sold).toStdString(), "");
    const QString line =
        value(QStringLiteral("select invitem_id from inv_item where inv_id = %1 and art_id = 1").arg(invoiceOf(sold)));
    ASSERT_FALSE(line.isEmpty());
    // A sale of two filters that takes one of the first sale's back.
    const qint64 mixed = salesDraft(*kissa);
    seed(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, description, "
                        "quantity, curr_price, price, curr_netto, value, tax_id, tax_rate, original_id) values (%1, %2, "
                        "1, 2, 1, 'Olajszűrő', -1, 25000, 25000, -25000, -25000, 1, 27, %3)")
             .arg(mixed * 10 + 2)
             .arg(mixed)
             .arg(line));
    const QJsonObject crediting = writeSales(*kissa, mixed);
    ASSERT_EQ(errorMessage(crediting).toStdString(), "");
    const QJsonObject cancelled =
        kissa->call(QStringLiteral("invoice_document.storno_buyer_invoice"),
                    QJsonArray{QJsonObject{{QStringLiteral("pinv"), invoiceOf(crediting)},
                                           {QStringLiteral("pmemo"), QStringLiteral("Téves számlázás")}}});
    ASSERT_EQ(errorMessage(cancelled).toStdString(), "");
    const qint64 head = salesDraft(*kissa);
    seed(QStringLiteral("update move_temp_item set quantity = -2, value = -50000, curr_netto = -50000, from_type = "
                        "null, from_id = null, original_id = %1 where temp_head_id = %2")
             .arg(line)
             .arg(head));
    const QJsonObject credit = writeSales(*kissa, head);
    EXPECT_EQ(errorMessage(credit).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select sum(quantity) from inv_item where inv_id = %1").arg(invoiceOf(credit))),
              QStringLiteral("-2"));
}

} // namespace

namespace {

// A euro invoice's rate keeps within the band the installation sets of the register's rate of
// its day (395.20 today): at a band of 2 % a rate of 414.96 (5 % above) is refused by the sales
// window's, the workshop's and the supplier invoice window's writer with a sentence naming the
// band, nothing written; 399 is written. At the installation's 10 % the 414.96 is written too.
TEST_F(InvoiceWritersTest, AForeignRateKeepsWithinTheInstallationsBandOfTheDaysRate)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(nagyb && kissa);
    ASSERT_EQ(value(QStringLiteral("select rate from rate where currency_id = 2 and substr(curr_date, 1, 10) <= "
                                   "date('now') order by curr_date desc limit 1")),
              QStringLiteral("395.2"));
    struct Writer
    {
        const char *name;
        std::function<qint64()> draft;
        std::function<QJsonObject(qint64)> write;
    } writers[] = {
        {"sales", [&] { return salesDraft(*kissa); }, [&](qint64 h) { return writeSales(*kissa, h); }},
        {"workshop", [&] { return workshopDraft(*nagyb); }, [&](qint64 h) { return writeWorkshop(*nagyb, h); }},
        {"supplier", [&] { return supplierDraft(*kissa); }, [&](qint64 h) { return writeSupplier(*kissa, h); }},
    };
    const auto atRate = [&](const Writer &w, const char *rate) {
        const qint64 head = w.draft();
        EXPECT_GT(head, 0);
        const QByteArray assignment = QByteArray("currency_id = 2, rate = ") + rate;
        forge(head, IwForgery{"a euro rate", "", assignment.constData(), ""});
        return head;
    };
    seed(QStringLiteral("update system_params set num_value = 2 where code = 'invoice_rate_band'"));
    for (const Writer &w : writers) {
        SCOPED_TRACE(w.name);
        const qint64 head = atRate(w, "414.96");
        const QByteArray before = touched();
        const QJsonObject refused = w.write(head);
        EXPECT_EQ(ReplyErrorCode(refused), -20110) << errorMessage(refused).toStdString();
        EXPECT_TRUE(errorMessage(refused).contains(QStringLiteral("2%-kal eltér"))) << errorMessage(refused).toStdString();
        EXPECT_EQ(touched().toStdString(), before.toStdString());
        const QJsonObject written = w.write(atRate(w, "399"));
        ASSERT_EQ(errorMessage(written).toStdString(), "");
        EXPECT_EQ(value(QStringLiteral("select rate from invoice where inv_id = %1").arg(invoiceOf(written))),
                  QStringLiteral("399"));
    }
    seed(QStringLiteral("update system_params set num_value = 10 where code = 'invoice_rate_band'"));
    for (const Writer &w : writers) {
        SCOPED_TRACE(w.name);
        const QJsonObject written = w.write(atRate(w, "414.96"));
        ASSERT_EQ(errorMessage(written).toStdString(), "");
        EXPECT_EQ(value(QStringLiteral("select rate from invoice where inv_id = %1").arg(invoiceOf(written))),
                  QStringLiteral("414.96"));
    }
}

} // namespace

namespace {

// Every invoice the demo's users write can be printed: each live prefix of an invoice kind that
// is not a received one names the print layout its invoices take (the deposit invoices of ELO,
// the workshop's and the debtor deposits, asked for one at print before).
TEST_F(InvoiceWritersTest, EveryDemoPrefixOfAnIssuedInvoiceNamesItsPrintLayout)
{
    EXPECT_EQ(
        value(QStringLiteral(
                  "select coalesce(group_concat(prefix_value), '-') from prefix where inv_type_id is not "
                  "null and coalesce(in_out, 2) = 2 and coalesce(deleted, 'n') <> 'y' and "
                  "default_format_id is null"))
            .toStdString(),
        "-");
}

// The demo's open MUN repair orders can be walked on to their invoicing as the order's window
// walks them: each that nagyb reads names the expected completion the window asks for before
// it moves an order on.
TEST_F(InvoiceWritersTest, TheDemosOpenMunOrdersNameTheirExpectedCompletion)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const QString open = value(QStringLiteral("select group_concat(wkf_id) from workform where wkf_prefix = 'MUN' and "
                                              "wkstat_id <= 4 and site_id = 1"));
    ASSERT_FALSE(open.isEmpty());
    for (const QString &id : open.split(u',')) {
        SCOPED_TRACE(id.toStdString());
        const QJsonObject reply = nagyb->call(QStringLiteral("service.get_repair_order_datas_for_edit"),
                                              QJsonArray{QJsonObject{{QStringLiteral("wkf_id"), id.toLongLong()}}});
        ASSERT_EQ(errorMessage(reply).toStdString(), "");
        const QJsonObject head = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("qworkform")).toObject();
        const QJsonArray columns = head.value(QStringLiteral("cols")).toArray();
        const QJsonArray rows = head.value(QStringLiteral("rows")).toArray();
        ASSERT_EQ(rows.size(), 1);
        int at = -1;
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i).toObject().value(QStringLiteral("name")).toString() == QLatin1String("CLDATE"))
                at = i;
        ASSERT_GE(at, 0);
        EXPECT_EQ(rows.at(0).toArray().at(at).toString().size(), 19) << rows.at(0).toArray().at(at).toString().toStdString();
    }
}

} // namespace

namespace {

// The opening invoices' writer takes a currency's rate as every writer does: the
// administrator's euro opening item of yesterday at a rate of 0.0001 (100 000 EUR booked as
// 10 Ft) is refused with a sentence naming the day's rate, nothing written; at the day's
// register rate it is written, and changed to 0.0001 afterwards it is refused as well.
TEST_F(InvoiceWritersTest, AnOpeningInvoiceInACurrencyIsAtARateWithinTheBandOfItsDay)
{
    const QString day = value(QStringLiteral("select substr(date(sysdate, '-1 day'), 1, 10) || ' 00:00:00'"));
    const QString dayRate = value(QStringLiteral("select rate from rate where currency_id = 2 and substr(curr_date, 1, "
                                                 "10) = '%1'")
                                      .arg(day.left(10)));
    ASSERT_FALSE(dayRate.isEmpty());
    int number = 0;
    const auto opening = [&](qint64 changed, const QJsonValue &rate, double home) {
        QJsonArray params;
        if (changed > 0)
            params.append(CallParam("pinv_id", double(changed)));
        const std::pair<const char *, QJsonValue> given[] = {
            {"PINV_TYPE_ID", 21}, {"piktatszam", QStringLiteral("NYV")},
            {"pszlaszam", QStringLiteral("R-EUR/%1").arg(++number)}, {"pcustomer", 2},
            {"pperform_date", day}, {"pcreate_date", day}, {"pDeadline_date", day}, {"pPAYTYPE_ID", 2},
            {"psite", 1}, {"pNetto", home}, {"pbrutto", home * 1.27}, {"pcurr_Netto", 100000},
            {"pcurr_brutto", 127000}, {"pcurrency_id", 2}, {"prate", rate}, {"pbookid", 9602}, {"ptax_id", 1},
            {"pCikknev", QStringLiteral("Nyitó vevő tétel")}};
        for (const auto &[name, v] : given)
            params.append(CallParam(name, v));
        if (changed == 0)
            params.append(RpcTestClient::param(QStringLiteral("OINVID"), QStringLiteral("NUMBER"), QJsonValue(),
                                               QStringLiteral("OUT")));
        return admin->procedure(changed > 0 ? QStringLiteral("UPDATE_OPEN_INVOICE") : QStringLiteral("INSERT_OPEN_INVOICE"),
                                params);
    };
    const QByteArray before = touched();
    const QJsonObject refused = opening(0, 0.0001, 10);
    EXPECT_EQ(ReplyErrorCode(refused), -20110) << errorMessage(refused).toStdString();
    EXPECT_TRUE(errorMessage(refused).contains(dayRate)) << errorMessage(refused).toStdString();
    EXPECT_EQ(touched().toStdString(), before.toStdString());

    const double home = 100000 * dayRate.toDouble();
    const QJsonObject written = opening(0, dayRate.toDouble(), home);
    ASSERT_EQ(errorMessage(written).toStdString(), "");
    const qint64 id = value(QStringLiteral("select inv_id from invoice where filing_prefix = 'R-EUR/%1'").arg(number)).toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(value(QStringLiteral("select rate from invoice where inv_id = %1").arg(id)), dayRate);
    const QByteArray stored = touched();
    const QJsonObject changed = opening(id, 0.0001, 10);
    EXPECT_EQ(ReplyErrorCode(changed), -20110) << errorMessage(changed).toStdString();
    EXPECT_EQ(touched().toStdString(), stored.toStdString());
}

} // namespace

namespace {

// A repair order's work item that names its VAT rate alone (27 %) is invoiced on a line that
// names the VAT code of that rate, as every stored invoice line with VAT does: the head
// window's rewrite and the VAT records read the line by its code.
TEST_F(InvoiceWritersTest, AWorkshopLineOfARateAloneNamesTheVatCodeOfThatRate)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const qint64 head = workshopDraft(*nagyb);
    ASSERT_EQ(value(QStringLiteral("select coalesce(tax_id, 0) || '/' || tax_rate from move_temp_item where temp_head_id = "
                                   "%1 and art_id = 1")
                        .arg(head)),
              QStringLiteral("0/27"));
    const QJsonObject written = writeWorkshop(*nagyb, head);
    ASSERT_EQ(errorMessage(written).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select group_concat(coalesce(tax_id, 0) || '/' || tax_rate) from inv_item where inv_id "
                                   "= %1 and coalesce(curr_netto, 0) <> 0")
                        .arg(invoiceOf(written))),
              QStringLiteral("1/27"));
}

} // namespace

namespace {

// A repair order's invoice whose head nagyb changes in the invoice's own window (its draft
// read back and written over by the sales writer) stays the order's: the invoice that replaces
// it names the repair order, the payer kind and each line its job and its work item's division,
// as the original did.
TEST_F(InvoiceWritersTest, AWorkshopInvoiceWrittenOverStaysItsRepairOrders)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const qint64 head = workshopDraft(*nagyb);
    const qint64 order =
        value(QStringLiteral("select original_id from move_temp_head where temp_head_id = %1").arg(head)).toLongLong();
    const QJsonObject written = writeWorkshop(*nagyb, head);
    ASSERT_EQ(errorMessage(written).toStdString(), "");
    const qint64 original = invoiceOf(written);
    // The order, the payer kind, and each line's job and the work item its division counts it under.
    const QString shape = QStringLiteral("select coalesce(wkf_id, 0) || '/' || coalesce(wptype_id, 0) || '/' || (select "
                                         "group_concat(item_no || ':' || coalesce(job_id, 0) || ':' || coalesce((select "
                                         "d.witem_id || ':' || d.wptype_id from witem_divide d where d.witdivide_id = "
                                         "l.witdivide_id and d.invitem_id = l.invitem_id), 0)) from inv_item l where "
                                         "l.inv_id = i.inv_id and coalesce(l.curr_netto, 0) <> 0) from invoice i where "
                                         "inv_id = %1");
    ASSERT_EQ(value(shape.arg(original)).section(u'/', 0, 0), QString::number(order));
    const QJsonObject read = nagyb->procedure(QStringLiteral("READ_INVOICE_TO_TMP"),
                                              {CallParam("pid", double(original)), CallParam("puser", 3.0)});
    ASSERT_EQ(errorMessage(read).toStdString(), "");
    const qint64 draft = value(QStringLiteral("select max(temp_head_id) from move_temp_head where invoice_id = %1")
                                   .arg(original))
                             .toLongLong();
    ASSERT_GT(draft, 0);
    seed(QStringLiteral("update move_temp_head set memo2 = 'Fejrész' where temp_head_id = %1").arg(draft));
    const QJsonObject rewritten = writeSales(*nagyb, draft);
    ASSERT_EQ(errorMessage(rewritten).toStdString(), "");
    ASSERT_NE(invoiceOf(rewritten), original);
    EXPECT_EQ(value(shape.arg(invoiceOf(rewritten))).toStdString(), value(shape.arg(original)).toStdString());
    EXPECT_EQ(value(QStringLiteral("select stornoflag from invoice where inv_id = %1").arg(original)), QStringLiteral("m"));
    // The buyer owes the invoice that replaced it, once: the replaced one leaves the partner's
    // account and the accounting's tray, and the cash desk no longer offers it.
    const auto owed = [&](qint64 invoice) {
        return value(QStringLiteral("select (select count(*) from customer_account where inv_id = %1 and document_type_id "
                                    "= 1) || '/' || (select count(*) from tmp_talca_szamla_fej where t_szlafej_id like "
                                    "'%.S' || %1)")
                         .arg(invoice));
    };
    EXPECT_EQ(owed(original).toStdString(), "0/0");
    EXPECT_EQ(owed(invoiceOf(rewritten)).toStdString(), "1/1");
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(vargae);
    const QJsonObject desk = vargae->call(QStringLiteral("invoice_document.get_invoices_for_print_and_cash"),
                                          QJsonArray{QJsonObject{{QStringLiteral("currency_id"), 1}}});
    ASSERT_EQ(errorMessage(desk).toStdString(), "");
    QStringList offered;
    for (const QJsonValue &row : desk.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray())
        offered << row.toArray().at(0).toVariant().toString();
    EXPECT_FALSE(offered.contains(QString::number(original)));
    EXPECT_TRUE(offered.contains(QString::number(invoiceOf(rewritten))));
    const QByteArray before = touched();
    const QJsonObject cost = vargae->call(
        QStringLiteral("invoice_document.invoice_bank_t"),
        QJsonArray{QJsonObject{{QStringLiteral("pinv"), original}, {QStringLiteral("plangid"), 1}, {QStringLiteral("puser"), 11001}}});
    EXPECT_EQ(ReplyErrorCode(cost), -20103) << errorMessage(cost).toStdString();
    EXPECT_EQ(touched().toStdString(), before.toStdString());
}

} // namespace

namespace {

// The invoice's own window writes an issued invoice over from its draft read back (its head
// changed): the same forged drafts are refused there with a sentence and nothing written, and
// nagyb's draft as the window reads it is written over his sale.
TEST_F(InvoiceWritersTest, TheInvoicesRewriteRefusesTheSameForgedDrafts)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const QJsonObject sale = writeSales(*nagyb, salesDraft(*nagyb));
    ASSERT_EQ(errorMessage(sale).toStdString(), "");
    const qint64 original = invoiceOf(sale);
    const auto readBack = [&](qint64 invoice) {
        const QJsonObject read = nagyb->procedure(QStringLiteral("READ_INVOICE_TO_TMP"),
                                                  {CallParam("pid", double(invoice)), CallParam("puser", 3.0)});
        EXPECT_EQ(errorMessage(read).toStdString(), "");
        return value(QStringLiteral("select max(temp_head_id) from move_temp_head where invoice_id = %1").arg(invoice))
            .toLongLong();
    };
    expectForgeriesRefused([&] { return readBack(original); }, [&](qint64 h) { return writeSales(*nagyb, h); });
    const QJsonObject rewritten = writeSales(*nagyb, readBack(original));
    ASSERT_EQ(errorMessage(rewritten).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select curr_netto || '/' || curr_vat || '/' || cus_id from invoice where inv_id = %1")
                        .arg(invoiceOf(rewritten))),
              QStringLiteral("50000/13500/10002"));
    EXPECT_EQ(value(QStringLiteral("select stornoflag from invoice where inv_id = %1").arg(original)), QStringLiteral("m"));
}

} // namespace

namespace {

// The invoice search's correction of an issued invoice is written by the sales writer from the
// draft it reads (each line taking back what is left of its original): the same forged drafts
// are refused there with a sentence and nothing written; as read, the correction is written.
TEST_F(InvoiceWritersTest, ACorrectionRefusesTheSameForgedDrafts)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const QJsonObject sale = writeSales(*nagyb, salesDraft(*nagyb));
    ASSERT_EQ(errorMessage(sale).toStdString(), "");
    const qint64 original = invoiceOf(sale);
    const auto correction = [&] {
        const QJsonObject read = nagyb->procedure(
            QStringLiteral("READ_INVOICE_STORNO_TEMP"),
            {CallParam("phead", double(original)), CallParam("ps1", QStringLiteral("Helyesbítés")),
             CallParam("ps2", QStringLiteral("Eredeti")),
             RpcTestClient::param(QStringLiteral("ptemp"), QStringLiteral("NUMBER"), QJsonValue(), QStringLiteral("OUT")),
             RpcTestClient::param(QStringLiteral("prefixid"), QStringLiteral("NUMBER"), QJsonValue(), QStringLiteral("OUT"))});
        EXPECT_EQ(errorMessage(read).toStdString(), "");
        return value(QStringLiteral("select max(temp_head_id) from move_temp_head where original_id = %1").arg(original))
            .toLongLong();
    };
    expectForgeriesRefused(correction, [&](qint64 h) { return writeSales(*nagyb, h); }, &refusalOnACredit);
    const QJsonObject corrected = writeSales(*nagyb, correction());
    ASSERT_EQ(errorMessage(corrected).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select curr_netto || '/' || curr_vat from invoice where inv_id = %1")
                        .arg(invoiceOf(corrected))),
              QStringLiteral("-50000/-13500"));
}

} // namespace

namespace {

// The repair order's credit of its invoice is written from the draft its window reads (the
// invoice's part line taken back): the same forged drafts are refused there with a sentence
// and nothing written; as read, the credit is written.
TEST_F(InvoiceWritersTest, AWorkshopCreditRefusesTheSameForgedDrafts)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const QJsonObject written = writeWorkshop(*nagyb, workshopDraft(*nagyb));
    ASSERT_EQ(errorMessage(written).toStdString(), "");
    const qint64 invoice = invoiceOf(written);
    const qint64 line =
        value(QStringLiteral("select invitem_id from inv_item where inv_id = %1 and art_id = 1").arg(invoice)).toLongLong();
    ASSERT_GT(line, 0);
    const auto creditDraft = [&] {
        const QJsonObject read = nagyb->procedure(QStringLiteral("read_wkf_invoice_storno_temp"),
                                                  {CallParam("phead", double(invoice)),
                                                   CallParam("ps1", QStringLiteral("Helyesbítés"))});
        EXPECT_EQ(errorMessage(read).toStdString(), "");
        const qint64 head =
            value(QStringLiteral("select max(temp_head_id) from move_temp_head where site_voucher_id = %1").arg(invoice))
                .toLongLong();
        const QJsonObject taken = nagyb->procedure(QStringLiteral("READ_WKF_INV_STORNO_ITEM"),
                                                   {CallParam("pinvitemid", double(line)), CallParam("phead", double(head))});
        EXPECT_EQ(errorMessage(taken).toStdString(), "");
        return head;
    };
    const auto credit = [&](qint64 head) {
        return nagyb->call(QStringLiteral("service.wkf_invoice_storno"),
                           QJsonArray{QJsonObject{{QStringLiteral("ptemphead"), head}}});
    };
    expectForgeriesRefused(creditDraft, credit, &refusalOnACredit);
    const QJsonObject corrected = credit(creditDraft());
    ASSERT_EQ(errorMessage(corrected).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select curr_netto || '/' || curr_vat || '/' || original_inv_id from invoice where "
                                   "inv_id = %1")
                        .arg(corrected.value(QStringLiteral("result"))
                                 .toObject()
                                 .value(QStringLiteral("STORNOID"))
                                 .toVariant()
                                 .toLongLong())),
              QStringLiteral("-50000/-13500/%1").arg(invoice));
}

} // namespace
