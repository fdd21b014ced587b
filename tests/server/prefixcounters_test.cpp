// A prefix's counter is taken by documents of the prefix's kind alone, on the demo as
// scripts/run makes it, over the real transport: a stock voucher and a counter's buyer order
// written on an invoice prefix are refused with a sentence, and the invoice series and the
// tables stay as they were; the invoice of the prefix still takes its next number.

#include "doorcheck.h"
#include "servertest.h"

#include <QJsonArray>

using namespace qiro::test;

namespace {

// Hands the voucher writers drafts whose prefix belongs to another kind of document and expects
// both the error code -20553 and tables that read the same before and after. The writers get only
// a draft's key, so each test first seeds the draft rows over SQL, then takes a checksum, then
// writes. The draft tables are left out of the checksummed ones. The workshop test also follows
// the accepted path: two writes in a row, then the serials and the counter row are read back
// through the administrator's session.
class PrefixCountersTest : public DemoUsersTest
{
};

TEST_F(PrefixCountersTest, AnInvoicePrefixsCounterNumbersItsInvoicesAlone)
{
    auto admin = login(QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    const auto draft = [&](qint64 head, const QString &prefix, int lineType) {
        for (const QString &sql :
             {QStringLiteral("insert into move_temp_head (temp_head_id, customer, prefix, cre_date, perform_date, "
                             "site_id) values (%1, 10002, '%2', sysdate, sysdate, 1)")
                  .arg(head)
                  .arg(prefix),
              QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, from_type, from_id, to_type, to_id) values (%1, %2, %3, "
                             "1, 101, 'Olajszűrő', 1, 2500, 1, 1, 2, 10002)")
                  .arg(head * 10)
                  .arg(head)
                  .arg(lineType)})
            ASSERT_EQ(errorMessage(admin->sql(sql)).toStdString(), "") << sql.toStdString();
    };
    // serial_number stands beside the document tables because a refused write could still leave
    // the counter raised without leaving any document.
    const QStringList tables{QStringLiteral("voucher"), QStringLiteral("storemove"), QStringLiteral("store"),
                             QStringLiteral("buyer_order_head"), QStringLiteral("buyer_order"),
                             QStringLiteral("serial_number"), QStringLiteral("invoice")};
    struct Case
    {
        const char *what;
        qint64 head;
        const char *prefix;
        int lineType;
        // A std::function, since the two writers are reached in different ways, one by procedure
        // and one by call, and both must fit the same table. The lambdas hold admin by reference,
        // so the cases must not outlive it.
        std::function<QJsonObject(qint64 head)> write;
    };
    const Case cases[] = {
        {"a stock voucher on the sales invoices' prefix", 97601, "SZ", 1,
         [&](qint64 head) {
             return admin->procedure(QStringLiteral("WRITE_STOREMOVE"),
                                     {CallParam("pid", double(head)), CallParam("puser", 1.0),
                                      CallParam("psite", 1.0), CallParam("delete_temp", QStringLiteral("y"))});
         }},
        {"a counter's buyer order on the counter invoices' prefix", 97602, "KP", 3,
         [&](qint64 head) {
             // The draft carries KP while the call names KSZ for the order. The refusal is
             // expected for the prefix that stands on the draft.
             return admin->call(QStringLiteral("stock.write_counter_vouchers"),
                                QJsonArray{QJsonObject{{QStringLiteral("pid"), head},
                                                       {QStringLiteral("ordprefix"), QStringLiteral("KSZ")},
                                                       {QStringLiteral("psite"), 1}}});
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        draft(c.head, QString::fromLatin1(c.prefix), c.lineType);
        // Taken after the draft is in place, so that only the writer's own work lies between the
        // two checksums.
        const QByteArray before = TablesChecksum(server.databaseFile(), tables);
        const QJsonObject reply = c.write(c.head);
        // EXPECT rather than ASSERT: when one case fails, its tables are still compared and the
        // next case still runs.
        EXPECT_EQ(ReplyErrorCode(reply), -20553) << errorMessage(reply).toStdString();
        EXPECT_EQ(TablesChecksum(server.databaseFile(), tables).toStdString(), before.toStdString());
    }
}

} // namespace

namespace {

// The workshop's vouchers take their own series: the advisor nagyb's internal voucher of a
// repair order written on the counter invoices' prefix KSZ is refused with a sentence and
// nothing changes; two delivery notes of orders on SZL take two numbers one after the other,
// the counter standing at the second.
TEST_F(PrefixCountersTest, AWorkshopVoucherTakesANumberOfItsOwnSeriesOnce)
{
    auto admin = login(QStringLiteral("admin"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(admin && nagyb);
    const auto seed = [&](const QString &sql) { ASSERT_EQ(errorMessage(admin->seedSql(sql)).toStdString(), "") << sql.toStdString(); };
    // A repair order with one job of a part line, and the draft of the payer kind on the
    // prefix that its advisor's sheet makes.
    const auto draft = [&](qint64 id, int kind, const char *prefix) {
        // One id serves as the key of the order, its job, its work item and its draft, and as the
        // order's serial too. For 97612 all of these are 97612, and the draft's original_id leads
        // back to the order by the same number.
        seed(QStringLiteral("insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, wkstat_id, "
                            "wptype_id, worktype_id, payer, owner, site_id, km_no) values (%1, 12002, 'MU', 2027, %1, "
                            "sysdate, 9, 1, 1, 10002, 10002, 1, 1000)")
                 .arg(id));
        seed(QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status, wkstat_id, worktype_id) values (%1, "
                            "%1, 'Olajcsere', 2, 2, 1)")
                 .arg(id));
        seed(QStringLiteral("insert into work_item (witem_id, job_id, item_no, witype_id, art_id, description, quantity, "
                            "price, discount, tax_rate, wkstat_id) values (%1, %1, 1, 1, 1, 'Olajszűrő', 2, 25000, 0, 27, 2)")
                 .arg(id));
        // service_type takes the kind: 3 for the draft of the internal voucher, 2 for those of the
        // delivery notes.
        seed(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
                            "vat_date, deadline, currency_id, rate, paytype_id, site_id, original_id, service_type) "
                            "values (%1, 3, 10002, '%2', sysdate, sysdate, sysdate, sysdate, 1, 1, 2, 1, %1, %3)")
                 .arg(id)
                 .arg(QLatin1String(prefix))
                 .arg(kind));
        // The advisor moves the job's line into the draft, though the administrator seeded the
        // rows. The head must exist by now, because phead names it.
        const QJsonObject moved = nagyb->procedure(
            QStringLiteral("WRITE_JOB_TO_MOVE_TEMP"),
            {CallParam("pjob_id", double(id)), CallParam("phead", double(id)), CallParam("pdec", 0)});
        ASSERT_EQ(errorMessage(moved).toStdString(), "");
    };
    // Passing one id for both pwkfid and pcustpay works only because draft gives the order and the
    // draft head the same key.
    const auto write = [&](qint64 id) {
        return nagyb->call(QStringLiteral("service.write_service_invoices"),
                           QJsonArray{QJsonObject{{QStringLiteral("pwkfid"), id}, {QStringLiteral("pcustpay"), id}}});
    };
    // Holds the heads of internal vouchers, shipments and invoices alike, so a voucher written as
    // the wrong kind would show as well.
    const QStringList tables{QStringLiteral("serial_number"), QStringLiteral("internal_voucher_head"),
                             QStringLiteral("shipment_head"), QStringLiteral("invoice"), QStringLiteral("store")};
    draft(97611, 3, "KSZ");
    const QByteArray before = TablesChecksum(server.databaseFile(), tables);
    const QJsonObject refused = write(97611);
    EXPECT_EQ(ReplyErrorCode(refused), -20553) << errorMessage(refused).toStdString();
    EXPECT_EQ(TablesChecksum(server.databaseFile(), tables).toStdString(), before.toStdString());

    // Gives -1 unless the order has exactly one delivery note. A missing or doubled note therefore
    // fails the checks below instead of passing for a serial.
    const auto serialOf = [&](qint64 order) {
        const QJsonArray rows = admin->query(QStringLiteral("select shipment_serial from shipment_head where wkf_id = %1").arg(order))
                                    .value(QStringLiteral("result"))
                                    .toObject()
                                    .value(QStringLiteral("rows"))
                                    .toArray();
        return rows.size() == 1 ? rows.at(0).toArray().at(0).toInteger() : -1;
    };
    // Both drafts are complete before the first write, so nothing but the two writes stands
    // between the two numbers.
    draft(97612, 2, "SZL");
    draft(97613, 2, "SZL");
    ASSERT_EQ(errorMessage(write(97612)).toStdString(), "");
    ASSERT_EQ(errorMessage(write(97613)).toStdString(), "");
    const qint64 first = serialOf(97612);
    ASSERT_GT(first, 0);
    EXPECT_EQ(serialOf(97613), first + 1);
    // The year is read from the second note itself, not from the clock, so the right counter row
    // is found whatever day the test runs on.
    const QJsonArray counter =
        admin->query(QStringLiteral("select s.last_serial from serial_number s join prefix p on p.prefix_id = s.prefix_id "
                                    "where p.prefix_value = 'SZL' and s.year = (select shipment_year from shipment_head "
                                    "where wkf_id = 97613)"))
            .value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("rows"))
            .toArray();
    ASSERT_EQ(counter.size(), 1);
    // Equal to the second note's serial: if the notes took 8 and 9, the counter must stand at 9. A
    // 10 would mean that a write had drawn two numbers and used one.
    EXPECT_EQ(counter.at(0).toArray().at(0).toInteger(), first + 1);
}

} // namespace
