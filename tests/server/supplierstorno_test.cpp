// The cancellation and the return of a received invoice on the stand-in: the refusals of
// STORNO_SUPLIER_INVOICE and DELETE_SUPLIER_INVOICE, each answered with the number the
// invoice search shows a message for, and each leaving the invoice as it was.

#include "doorcheck.h"
#include "servertest.h"

namespace {

using qiro::test::errorMessage;
using qiro::test::RpcTestClient;

// The type sent follows the JSON value: a double goes as NUMBER, anything else as CHAR. Callers
// therefore pass an id as double(id) and a user as 1.0, while memos, invoice numbers and days go
// as text.
QJsonObject param(const char *name, const QJsonValue &value)
{
    return RpcTestClient::param(QString::fromLatin1(name),
                                value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR"), value);
}

// A day the demo's store and books keep open.
constexpr const char *kDay = "2026-12-15 00:00:00";

// Steps shared by the tests on the seeded server: SQL run directly through the client sets up or
// reads rows, while the invoice is written, locked, cancelled and given back through the server's
// own calls. A usual run is received(), lock(), then storno() or giveBack() with the id received()
// returned.
class SupplierStornoServerTest : public qiro::test::LoggedInTest
{
protected:
    QString value(const QString &sql)
    {
        const QJsonArray rows =
            client->query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
        return rows.isEmpty() ? QStringLiteral("<none>") : rows.first().toArray().first().toVariant().toString();
    }
    // The assertion inside needs a void function and leaves this helper alone: after a failed
    // statement the failure is recorded, but the calling test goes on.
    void exec(const QString &sql)
    {
        const QJsonObject reply = client->seedSql(sql);
        ASSERT_TRUE(errorMessage(reply).isEmpty()) << sql.toStdString() << ": " << errorMessage(reply).toStdString();
    }
    // The wholesaler's invoice of one brake disc into the main store, as the supplier
    // invoice window writes it.
    qint64 received(int head, const QString &number)
    {
        // The first arg() fills %1 with the head's id; the two-string form then fills %2 with the
        // supplier's number and %3 with the day in one pass. The four dates are thus the same day.
        exec(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, cre_date, "
                            "perform_date, vat_date, deadline, currency_id, rate, pexport, supply_voucher, paytype_id) "
                            "values (%1, 1, 'BSZ', 203, 1, '%3', '%3', '%3', '%3', 1, 1, '1', '%2', 4)")
                 .arg(head)
                 .arg(number, QLatin1String(kDay)));
        // The head's id is the line's id as well, so every invoice of a test needs a head number
        // of its own. The sums agree with each other: 1 × 9800 net at 27% is 2646 VAT. to_type and
        // to_id name where the goods go, in place of an earlier movement.
        exec(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                            "description, quantity, price, value, curr_price, curr_netto, curr_vat, tax_id, tax_rate, "
                            "tax_value, to_type, to_id, unit_id) values (%1, %1, 1, 1, 1, 'Féktárcsa első', 1, 9800, "
                            "9800, 9800, 9800, 2646, 1, 27, 2646, 1, 1, 1)")
                 .arg(head));
        const QJsonObject reply = client->call(
            QStringLiteral("invoice_document.write_supplier_invoice"),
            QJsonArray{QJsonObject{{QStringLiteral("pid"), head}, {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        // A function that returns a value cannot use ASSERT, so a refused write is recorded and
        // the missing INVID converts to 0. That is why callers assert that the id is above 0
        // before going on.
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("INVID")).toVariant().toLongLong();
    }
    // Takes the INVOICE record lock in the session of `who`. The same client must lock and then
    // cancel: without the lock, the refusal expected is -20953, which would hide the one a case is
    // after.
    void lock(RpcTestClient &who, qint64 id)
    {
        const QJsonObject reply = who.call(QStringLiteral("ClientSupportInterface.lock_record"),
                                           QJsonArray{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("INVOICE")},
                                                                  {QStringLiteral("record_id"), QString::number(id)},
                                                                  {QStringLiteral("info"), QStringLiteral("teszt")}}});
        ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    }
    // Returns the refusal's message, or an empty string when the invoice was cancelled. puser is 1
    // whichever client calls, so the refusal expected for the second user has to come from the
    // session that calls. The day is passed as plain text, which lets a case send one that is no
    // date.
    QString storno(RpcTestClient &who, qint64 id, const QString &number, const char *day = kDay)
    {
        return errorMessage(who.procedure(
            QStringLiteral("STORNO_SUPLIER_INVOICE"),
            {param("pinv_id", double(id)), param("puser", 1.0), param("pmemo", QStringLiteral("teszt")),
             param("pinvoice_number", number), param("pstornodat", QString::fromLatin1(day))}));
    }
    // Returns an empty string on success, as storno() does. The procedure is handed neither a day
    // nor a number for a new document, so a test cannot choose the day the return is booked on.
    QString giveBack(RpcTestClient &who, qint64 id)
    {
        return errorMessage(who.procedure(QStringLiteral("DELETE_SUPLIER_INVOICE"),
                                          {param("pinv_id", double(id)), param("puser", 1.0)}));
    }
};

// Runs a table of cases, each on an invoice freshly received for it. The case puts one obstacle in
// the way and returns the message; the loop then checks the number in it, the invoice's links and
// the stock, and takes back what was set up on shared rows.
TEST_F(SupplierStornoServerTest, RefusalsNameTheirNumberAndWriteNothing)
{
    struct Case
    {
        const char *name;
        // Gets the id of the new invoice, prepares the obstacle, takes the lock where the case
        // needs it and returns the message of the refused call.
        std::function<QString(qint64 id)> act;
        // Looked for anywhere in the message, with its minus sign, so the sentence around it may
        // change.
        const char *code;
    };
    // A user without the cancelling right: the salesperson holds it in the demo and gives it up here.
    exec(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code = 'inv_storno'"));
    // A second session beside the fixture's client, for the case that needs a caller without the
    // right.
    RpcTestClient kissa(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    const QList<Case> cases{
        {"not holding the lock", [&](qint64 id) { return storno(*client, id, QStringLiteral("JV-1")); }, "-20953"},
        {"no right",
         [&](qint64 id) {
             // This user takes the lock too, so the missing right is the one obstacle left and the
             // answer is not the missing lock's -20953.
             lock(kissa, id);
             return storno(kissa, id, QStringLiteral("JV-2"));
         },
         "-20111"},
        {"a number the supplier used already",
         [&](qint64 id) {
             lock(*client, id);
             // The cancellation is given the number read back from the invoice being cancelled,
             // which is sure to be one this supplier has used.
             return storno(*client, id,
                           value(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(id)));
         },
         "-20121"},
        {"corrected",
         [&](qint64 id) {
             // Invoice 12001 is made to name the new one as the invoice it corrects. The row is
             // shared by the cases, so the end of the loop sets it back to null.
             exec(QStringLiteral("update invoice set original_inv_id = %1 where inv_id = 12001").arg(id));
             lock(*client, id);
             return storno(*client, id, QStringLiteral("JV-4"));
         },
         "-20103"},
        {"subcontracted work on it",
         [&](qint64 id) {
             // Row 12801 is hung on the new invoice, and released at the end of the loop; left
             // there, it would go on naming an invoice of a finished case.
             exec(QStringLiteral("update external_divide set inv_id = %1 where ext_div_id = 12801").arg(id));
             lock(*client, id);
             return storno(*client, id, QStringLiteral("JV-5"));
         },
         "-20444"},
        {"a closed VAT period",
         [&](qint64 id) {
             // The old closing day is kept and put back inside the case. The period is closed only
             // after the invoice was written, on the very day the cancellation asks for, and must
             // be open again before the next case receives an invoice dated that same day.
             const QString closed = value(QStringLiteral("select c_date from acc_close_date where type = 5"));
             exec(QStringLiteral("update acc_close_date set c_date = '%1' where type = 5").arg(QLatin1String(kDay)));
             lock(*client, id);
             const QString refused = storno(*client, id, QStringLiteral("JV-6"));
             exec(QStringLiteral("update acc_close_date set c_date = '%1' where type = 5").arg(closed));
             return refused;
         },
         "-20100"},
        // A cancellation day that is no day is no other day either.
        {"a day of 'abc'",
         [&](qint64 id) {
             // The lock is taken first, so what is refused is the day and not the missing lock.
             lock(*client, id);
             return storno(*client, id, QStringLiteral("JV-7"), "abc");
         },
         "-20114"},
        {"a day of 30 February",
         [&](qint64 id) {
             // This one has the form of a date but is not in the calendar. It must be refused like
             // 'abc', and not roll over to 2 March 2027.
             lock(*client, id);
             return storno(*client, id, QStringLiteral("JV-8"), "2027-02-30");
         },
         "-20114"},
        {"given back when paid",
         [&](qint64 id) {
             // The payment is put on the case's own invoice, which no later case uses, so nothing
             // has to be undone. This is the one case of the table that goes through giveBack().
             exec(QStringLiteral("update invoice set paid_value = 100 where inv_id = %1").arg(id));
             lock(*client, id);
             return giveBack(*client, id);
         },
         "-20006"},
    };
    // Counted up before use, so the nine cases take heads 97401 to 97409, and the first invoice is
    // numbered ANK-2026/0097401.
    int head = 97400;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++head;
        const qint64 id = received(head, QStringLiteral("ANK-2026/00%1").arg(head));
        ASSERT_GT(id, 0);
        // Read after the receipt, so it already holds the disc just received; a refused call must
        // leave exactly this sum.
        const QString stock = value(QStringLiteral("select sum(quantyty) from store where art_id = 1"));
        const QString refused = c.act(id);
        EXPECT_TRUE(refused.contains(QLatin1String(c.code))) << refused.toStdString();
        // A credit note would name the invoice in inv_std_id and make the count 2. A count of 1 is
        // the invoice itself: it has neither gained a credit note nor been deleted.
        EXPECT_EQ(value(QStringLiteral("select count(*) from invoice where inv_std_id = %1 or inv_id = %1").arg(id)),
                  QStringLiteral("1"));
        // inv_st_id is the link from a cancelled invoice to its credit note. nvl turns an unset
        // link into 0, so null and 0 both count as not cancelled.
        EXPECT_EQ(value(QStringLiteral("select nvl(inv_st_id, 0) from invoice where inv_id = %1").arg(id)),
                  QStringLiteral("0"));
        EXPECT_EQ(value(QStringLiteral("select sum(quantyty) from store where art_id = 1")), stock);
        // These three statements run after every case, whether it touched the rows or not, so that
        // no obstacle and no lock of either user reaches the next one.
        exec(QStringLiteral("update external_divide set inv_id = null where ext_div_id = 12801"));
        exec(QStringLiteral("update invoice set original_inv_id = null where inv_id = 12001"));
        exec(QStringLiteral("delete from lock_table where table_name = 'INVOICE'"));
    }
}

// Cancels one invoice successfully, then tries again from both ends: the cancelled invoice answers
// -20101, while its credit note answers -20102 to a cancellation and to a return alike.
TEST_F(SupplierStornoServerTest, ACreditNoteAndACancelledInvoiceAreNotCancelledAgain)
{
    const qint64 id = received(97451, QStringLiteral("ANK-2026/97451"));
    ASSERT_GT(id, 0);
    lock(*client, id);
    ASSERT_EQ(storno(*client, id, QStringLiteral("JV-97451")), QString());
    // The credit note is found by its link back to the invoice, since storno() returns nothing but
    // the message.
    const qint64 credit = value(QStringLiteral("select inv_id from invoice where inv_std_id = %1").arg(id)).toLongLong();
    ASSERT_GT(credit, 0);
    EXPECT_TRUE(storno(*client, id, QStringLiteral("JV-97451-2")).contains(QLatin1String("-20101")));
    // The credit note is a record of its own and needs its own lock; the one taken earlier was for
    // the invoice.
    lock(*client, credit);
    EXPECT_TRUE(storno(*client, credit, QStringLiteral("JV-97451-3")).contains(QLatin1String("-20102")));
    EXPECT_TRUE(giveBack(*client, credit).contains(QLatin1String("-20102")));
    // The one row is the credit note of the first cancellation. A second note for the invoice, or
    // a note made for the credit note, would raise the count.
    EXPECT_EQ(value(QStringLiteral("select count(*) from invoice where inv_std_id in (%1, %2)").arg(id).arg(credit)),
              QStringLiteral("1"));
}

// An invoice of goods received earlier on a delivery note takes no goods out when it is
// cancelled or given back: the receipt only counts them as not invoiced again.
TEST_F(SupplierStornoServerTest, GoodsReceivedEarlierStayAndCountAsNotInvoicedAgain)
{
    const qint64 delivered = received(97461, QStringLiteral("ANK-2026/97461"));
    ASSERT_GT(delivered, 0);
    // The movement is reached through the voucher that belongs to the invoice. Its id is kept as
    // text, because it is put into SQL again below.
    const QString move = value(QStringLiteral("select min(m.storemove_id) from storemove m join voucher v on "
                                              "v.voucher_id = m.voucher_id where v.inv_id = %1")
                                   .arg(delivered));
    // Kept as a query and not as a value, so that the invoiced quantity of the movement can be
    // read anew after each step. It goes 1, 2, 1, 2, 1 through the test.
    const QString certified = QStringLiteral("select certified_quantity from storemove where storemove_id = ") + move;
    EXPECT_EQ(value(certified), QStringLiteral("1"));
    // Writes an invoice for goods already in the store. It differs from received() in its line,
    // which names the earlier movement in store_move and gives no to_type or to_id.
    const auto later = [&](int head, const QString &number) {
        exec(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, cre_date, "
                            "perform_date, vat_date, deadline, currency_id, rate, pexport, supply_voucher, paytype_id) "
                            "values (%1, 1, 'BSZ', 203, 1, '%3', '%3', '%3', '%3', 1, 1, '1', '%2', 4)")
                 .arg(head)
                 .arg(number, QLatin1String(kDay)));
        exec(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                            "description, quantity, price, value, curr_price, curr_netto, curr_vat, tax_id, tax_rate, "
                            "tax_value, store_move, unit_id) values (%1, %1, 1, 1, 1, 'Féktárcsa első', 1, 9800, 9800, "
                            "9800, 9800, 2646, 1, 27, 2646, %2, 1)")
                 .arg(head)
                 .arg(move));
        const QJsonObject reply = client->call(
            QStringLiteral("invoice_document.write_supplier_invoice"),
            QJsonArray{QJsonObject{{QStringLiteral("pid"), head}, {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("INVID")).toVariant().toLongLong();
    };
    // Taken before either later invoice is written and compared at the very end, so it covers both
    // the writing of the two and their reversal.
    const QString stock = value(QStringLiteral("select sum(quantyty) from store where art_id = 1"));
    const qint64 cancelled = later(97462, QStringLiteral("ANK-2026/97462"));
    ASSERT_GT(cancelled, 0);
    // The first invoice counted one disc of the movement and this one counts another: 1 + 1 = 2.
    // The cancellation below must take off just its own one.
    EXPECT_EQ(value(certified), QStringLiteral("2"));
    lock(*client, cancelled);
    ASSERT_EQ(storno(*client, cancelled, QStringLiteral("JV-97462")), QString());
    EXPECT_EQ(value(certified), QStringLiteral("1"));
    // The return starts from the same state as the cancellation did, with the count back at 1, so
    // the two ways can be compared step by step.
    const qint64 returned = later(97463, QStringLiteral("ANK-2026/97463"));
    ASSERT_GT(returned, 0);
    EXPECT_EQ(value(certified), QStringLiteral("2"));
    lock(*client, returned);
    ASSERT_EQ(giveBack(*client, returned), QString());
    EXPECT_EQ(value(certified), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("select sum(quantyty) from store where art_id = 1")), stock);
}

// The supplier-order lines a received invoice's goods served wait for them again when the
// invoice is cancelled or given back: each line's received quantity drops by what the
// receipt brought, a fulfilled line is partly received again or sent, and the order
// follows; a cancelled invoice's receipt is reversed under its credit note's number.
TEST_F(SupplierStornoServerTest, AReversedReceiptReopensTheSupplierOrderLinesItServed)
{
    // An invoice is given back on the server's day, its receipt reversed on that day: that
    // one is written on the clock's day, with the books open for it.
    const QString clockDay = QString::fromLatin1(qiro::test::FixedClock).left(10) + QStringLiteral(" 00:00:00");
    // Closing days after 2023 are moved back to its last day, the accounting years from 2024 get
    // status 'E', and the store closings from 2024 on are deleted. All four are needed before an
    // invoice is written on the clock's day.
    for (const char *sql : {"update acc_close_date set c_date = '2023-12-31 00:00:00' where c_date > '2023-12-31'",
                            "update acc_module_close_date set c_date = '2023-12-31 00:00:00' where c_date > "
                            "'2023-12-31'",
                            "update acc_year set status = 'E' where ev >= 2024",
                            "delete from store_close_head where close_date >= '2024-01-01'"})
        exec(QString::fromLatin1(sql));
    // Both ways go through the same steps and must leave the order alike; they differ in the day
    // used, in the call made and in the check of the voucher's number.
    const struct
    {
        const char *name;
        bool cancel;
    } ways[] = {{"cancelled", true}, {"given back", false}};
    int n = 0;
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        const QString day = way.cancel ? QString::fromLatin1(kDay) : clockDay;
        // The first way uses 97480 and the second 97490. The number serves as the id of the order,
        // its first line, the temporary head and its first item, and the next one up is the second
        // line's, so the step of 10 keeps the two ways apart.
        const int order = 97480 + 10 * n++;
        // Two lines of a sent order: three brake discs, one received before; two filters.
        exec(QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                            "order_serial, order_state_id, cus_id, site_id, order_cre_date) values (%1, 'SZR', 2026, %1, "
                            "40, 203, 1, '%2')")
                 .arg(order)
                 .arg(day));
        // The starting point the reversal must come back to: line one has 1 of 3 received in state
        // 40, line two has 0 of 2 in state 30.
        exec(QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, "
                            "ordered_quantity, complete_quantity, order_state_id) values (%1, %1, 1, 1, 3, 1, 40), "
                            "(%2, %1, 2, 2, 2, 0, 30)")
                 .arg(order)
                 .arg(order + 1));
        const int head = order;
        exec(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, cre_date, "
                            "perform_date, vat_date, deadline, currency_id, rate, pexport, supply_voucher, paytype_id) "
                            "values (%1, 1, 'BSZ', 203, 1, '%3', '%3', '%3', '%3', 1, 1, '1', '%2', 4)")
                 .arg(head)
                 .arg(QStringLiteral("ANK-2026/%1").arg(head), day));
        // sup_order ties each item to its order line. Two discs bring line one to 1 + 2 = 3 of 3,
        // and two filters bring line two to 0 + 2 = 2 of 2, so both are fulfilled.
        exec(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                            "description, quantity, price, value, curr_price, curr_netto, curr_vat, tax_id, tax_rate, "
                            "tax_value, to_type, to_id, unit_id, sup_order) values (%1, %1, 1, 1, 1, 'Féktárcsa első', "
                            "2, 9800, 19600, 9800, 19600, 5292, 1, 27, 5292, 1, 1, 1, %1), (%2, %1, 1, 2, 2, "
                            "'Olajszűrő', 2, 1450, 2900, 1450, 2900, 783, 1, 27, 783, 1, 1, 1, %2)")
                 .arg(order)
                 .arg(order + 1));
        const QJsonObject reply = client->call(
            QStringLiteral("invoice_document.write_supplier_invoice"),
            QJsonArray{QJsonObject{{QStringLiteral("pid"), head}, {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        const qint64 id =
            reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("INVID")).toVariant().toLongLong();
        ASSERT_GT(id, 0);
        // Gives both lines as one text of received quantity and state. The inner select puts them
        // in the order of item_no, so that the text can be compared as a whole.
        const QString lines = QStringLiteral("select group_concat(complete_quantity || '/' || order_state_id, ' ') from "
                                             "(select * from supplier_order where supplier_order_head_id = %1 order by "
                                             "item_no)")
                                  .arg(order);
        const QString headState =
            QStringLiteral("select order_state_id from supplier_order_head where supplier_order_head_id = %1").arg(order);
        // Checked before the reversal, since otherwise an order the receipt never touched could
        // pass for one that was reopened.
        ASSERT_EQ(value(lines), QStringLiteral("3/80 2/80"));
        ASSERT_EQ(value(headState), QStringLiteral("80"));
        lock(*client, id);
        const QString reversed =
            way.cancel ? storno(*client, id, QStringLiteral("JV-%1").arg(head)) : giveBack(*client, id);
        ASSERT_TRUE(reversed.isEmpty()) << reversed.toStdString();
        // The receipt's two come off each line: 3 - 2 = 1 is still partly received, state 40, and
        // 2 - 2 = 0 is back to sent, state 30. The disc received before this invoice stays
        // counted.
        EXPECT_EQ(value(lines), QStringLiteral("1/40 0/30"));
        EXPECT_EQ(value(headState), QStringLiteral("40"));
        // The receipt's reversal is numbered as the credit note is, as the receipt is as its
        // invoice: the series steps once for the two.
        if (way.cancel) {
            // The comparison in the brackets yields 1 when the serials are equal, so "BSZ/1" means
            // one voucher of that series bearing its credit note's number. A second voucher would
            // add another entry after a comma.
            EXPECT_EQ(value(QStringLiteral("select group_concat(v.voucher_prefix || '/' || (v.voucher_serial = "
                                           "i.inv_serial)) from voucher v join invoice i on i.inv_id = v.inv_id where "
                                           "i.inv_std_id = %1")
                                .arg(id)),
                      QStringLiteral("BSZ/1"));
        }
        // The second way starts without the lock the first one took.
        exec(QStringLiteral("delete from lock_table where table_name = 'INVOICE'"));
    }
}

} // namespace

namespace {

class DemoSupplierStornoTest : public qiro::test::DemoUsersTest
{
};

} // namespace

// The demo's received invoices, as the invoice search cancels them: each is cancelled by its
// credit note, or refused with a sentence; none fails on the database's own rules.
TEST_F(DemoSupplierStornoTest, EveryDemoSupplierInvoiceIsCancelledOrRefusedWithASentence)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    // Picks incoming invoices of type 3 with neither link set: inv_st_id would mark one already
    // cancelled, inv_std_id one that is itself a credit note.
    const QJsonArray rows =
        nagyb->query(QStringLiteral("select i.inv_id, i.filing_prefix from invoice i join inv_type t on t.inv_type_id = "
                                    "i.inv_type_id where t.in_out = 1 and i.inv_type_id = 3 and i.inv_st_id is null "
                                    "and i.inv_std_id is null order by i.inv_id"))
            .value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("rows"))
            .toArray();
    // With an empty list the loop would check nothing and the test would pass, so a minimum is
    // asked for.
    ASSERT_GE(rows.size(), 5);
    int n = 0, cancelled = 0;
    for (const QJsonValue &row : rows) {
        const qint64 id = row.toArray().at(0).toVariant().toLongLong();
        const QString number = row.toArray().at(1).toString();
        SCOPED_TRACE(number.toStdString());
        const QJsonObject locked = nagyb->call(
            QStringLiteral("ClientSupportInterface.lock_record"),
            QJsonArray{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("INVOICE")},
                                   {QStringLiteral("record_id"), QString::number(id)},
                                   {QStringLiteral("info"), QStringLiteral("teszt")}}});
        ASSERT_TRUE(errorMessage(locked).isEmpty()) << errorMessage(locked).toStdString();
        // The counter steps for each invoice, refused or not, so no two cancellations ask for the
        // same number and none is refused for a number used earlier in the loop.
        const QString refused = errorMessage(nagyb->procedure(
            QStringLiteral("STORNO_SUPLIER_INVOICE"),
            {param("pinv_id", double(id)), param("puser", 3.0), param("pmemo", QStringLiteral("teszt")),
             param("pinvoice_number", QStringLiteral("JV-D%1").arg(++n)), param("pstornodat", QString::fromLatin1(kDay))}));
        // The join asks for the link in both directions, note to invoice and invoice to note.
        // Without grouping, the sums give one row even when nothing matches, with a count of 0, so
        // taking the first row is valid for a refused invoice too.
        const QJsonArray note =
            nagyb->query(QStringLiteral("select count(*), sum(s.gross_value + o.gross_value), min(s.site_id - o.site_id) "
                                        "from invoice s join invoice o on o.inv_id = s.inv_std_id and o.inv_st_id = "
                                        "s.inv_id where o.inv_id = %1")
                             .arg(id))
                .value(QStringLiteral("result"))
                .toObject()
                .value(QStringLiteral("rows"))
                .toArray()
                .at(0)
                .toArray();
        if (refused.isEmpty()) {
            ++cancelled;
            EXPECT_EQ(note.at(0).toInt(), 1) << "no credit note names it";
            // The note carries the opposite sign: an invoice of 12446 and its note of -12446 add
            // up to 0. An empty sum also reads as 0, so this means something only together with
            // the count of 1 above.
            EXPECT_EQ(note.at(1).toDouble(), 0) << "the credit note does not negate it";
            EXPECT_EQ(note.at(2).toInt(), 0) << "the credit note is of another site";
        } else {
            // A refusal has to carry a number from -20000 to -20999 and then a text beginning with
            // "A"; a bare error of the database does not have that form.
            EXPECT_TRUE(refused.contains(QRegularExpression(QStringLiteral("-20[0-9]{3}: A"))))
                << refused.toStdString();
            EXPECT_EQ(note.at(0).toInt(), 0);
        }
    }
    // Refusals with a proper sentence pass inside the loop, so this keeps the test from passing
    // when hardly any invoice can be cancelled.
    EXPECT_GE(cancelled, 5);
}
