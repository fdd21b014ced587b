// The stand-in's invoicing model: a temporary voucher becomes an invoice in one
// transaction, numbered by its prefix and year without gaps, with each line's VAT rounded
// in the invoice currency and the home amounts converted by the rate (the amount to pay
// stays in the invoice currency); a refused write leaves nothing behind; a pro-forma write
// keeps the voucher and takes no number; an issued invoice is copied back into a temporary
// voucher for a change or a copy.

#include "servertest.h"

#include <QHash>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using qiro::test::errorMessage;
using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

class InvoicingServerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new ReferenceServer;
        ReferenceServer::Options options;
        options.extraArguments = {QStringLiteral("--clock"), QString::fromLatin1(qiro::test::FixedClock)};
        server->start(options);
        // The books stand closed where a dealership has them on the clock's day: the vouchers
        // of that day lie in open periods, as the writers require.
        RpcTestClient admin(server->port());
        ASSERT_TRUE(admin.login());
        for (const char *sql : {"update acc_close_date set c_date = '2023-12-31 00:00:00' where c_date > '2023-12-31'",
                                "update acc_module_close_date set c_date = '2023-12-31 00:00:00' where c_date > "
                                "'2023-12-31'",
                                "update acc_year set status = 'E' where ev >= 2024"}) {
            const QJsonObject reply = admin.seedSql(QString::fromLatin1(sql));
            ASSERT_TRUE(errorMessage(reply).isEmpty()) << sql << ": " << errorMessage(reply).toStdString();
        }
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        client = std::make_unique<RpcTestClient>(server->port());
        ASSERT_TRUE(client->login());
    }

    QStringList rows(const QString &sql)
    {
        QStringList out;
        for (const QJsonValue &row :
             client->query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray()) {
            QStringList cells;
            for (const QJsonValue &v : row.toArray())
                cells << v.toVariant().toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // The test's own rows, written as the server writes them.
    void exec(const QString &sql)
    {
        const QJsonObject reply = client->seedSql(sql);
        ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    }
    // A temporary invoice of prefix SZ with the lines "type|net|tax id|description".
    int voucher(int id, int currency, double rate, const QStringList &lines)
    {
        exec(
            QStringLiteral(
                "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
                "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) values (%1, 1, "
                "(select cus_id from customer where cus_code = 'P00002'), 'SZ', '2024-03-01 00:00:00', "
                "'2024-03-01 00:00:00', '2024-03-01 00:00:00', '2024-03-09 00:00:00', %2, %3, 2, 1, '1')")
                .arg(id)
                .arg(currency)
                .arg(rate));
        int no = 0;
        for (const QString &line : lines) {
            const QStringList f = line.split(u'|');
            ++no;
            exec(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                                "description, quantity, curr_netto, tax_id) values (%1, %2, %3, %4, '%5', 1, %6, %7)")
                     .arg(id * 100 + no)
                     .arg(id)
                     .arg(f[0])
                     .arg(no)
                     .arg(f[3])
                     .arg(f[1].isEmpty() ? QStringLiteral("null") : f[1])
                     .arg(f[2].isEmpty() ? QStringLiteral("null") : f[2]));
        }
        return id;
    }
    QJsonObject write(int tempId, const QString &proforma = QString())
    {
        return client->call(QStringLiteral("invoice_document.write_buyer_invoice"),
                            QJsonArray{QJsonObject{{QStringLiteral("pid"), tempId},
                                                   {QStringLiteral("puser"), 99},
                                                   {QStringLiteral("psite"), 1},
                                                   {QStringLiteral("delete_temp"), QStringLiteral("y")},
                                                   {QStringLiteral("pdec"), 0},
                                                   {QStringLiteral("plang"), 1},
                                                   {QStringLiteral("pproforma"), proforma}}});
    }
    static qint64 invoiceIdOf(const QJsonObject &reply)
    {
        return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("INVID")).toInteger();
    }

    static ReferenceServer *server;
    std::unique_ptr<RpcTestClient> client;
};

ReferenceServer *InvoicingServerTest::server = nullptr;

} // namespace

TEST_F(InvoicingServerTest, AWriteNumbersWithoutGapsAndRoundsVatPerLine)
{
    // Euros at 390.5: 33.33 × 27 % = 8.9991 → 9.00; 0.50 × 27 % = 0.135 → 0.14 (half away from zero).
    voucher(501, 2, 390.5, {QStringLiteral("7|33.33|1|Munkadíj"), QStringLiteral("7|0.5|1|Kezelési díj"),
                            QStringLiteral("8|||Köszönjük a vásárlást")});
    const QJsonObject first = write(501);
    ASSERT_TRUE(errorMessage(first).isEmpty()) << errorMessage(first).toStdString();
    const qint64 id = invoiceIdOf(first);
    ASSERT_GT(id, 0);
    // Other cases of the suite may have written invoices of the prefix before: the serial
    // is checked against the number it is written into, and the next one against it.
    const QStringList numbered =
        rows(QStringLiteral("select filing_prefix, inv_serial from invoice where inv_id = %1").arg(id));
    ASSERT_EQ(numbered.size(), 1);
    const int serial = numbered.first().section(u'|', 1).toInt();
    ASSERT_GT(serial, 0);
    EXPECT_EQ(numbered.first().section(u'|', 0, 0), QStringLiteral("SZ-2024/%1").arg(serial, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(rows(QStringLiteral("select inv_year, curr_netto, curr_vat, gross_value, "
                                  "inv_value, tax_value, to_pay, usr_id from invoice where inv_id = %1")
                       .arg(id)),
              QStringList{QStringLiteral("2024|33.83|9.14|42.97|13210|3570|42.97|1")});
    EXPECT_EQ(rows(QStringLiteral("select item_no, temptype_id, curr_netto, curr_vat, netto, tax_value, art_name "
                                  "from inv_item where inv_id = %1 order by item_no")
                       .arg(id)),
              (QStringList{QStringLiteral("1|7|33.33|9|13015|3515|Munkadíj"),
                           QStringLiteral("2|7|0.5|0.14|195|55|Kezelési díj"),
                           QStringLiteral("3|8|||||Köszönjük a vásárlást")}));
    EXPECT_TRUE(rows(QStringLiteral("select temp_id from move_temp_head where temp_id = 501")).isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("select temp_id from move_temp_item where temp_head_id = 501")).isEmpty());

    // The next invoice of the prefix takes the next serial.
    voucher(502, 1, 1, {QStringLiteral("7|1000|1|Olajcsere")});
    const qint64 second = invoiceIdOf(write(502));
    EXPECT_EQ(rows(QStringLiteral("select filing_prefix, curr_netto, curr_vat, inv_value, to_pay from invoice "
                                  "where inv_id = %1")
                       .arg(second)),
              QStringList{QStringLiteral("SZ-2024/%1|1000|270|1000|1270").arg(serial + 1, 6, 10, QLatin1Char('0'))});
}

TEST_F(InvoicingServerTest, ARefusedWriteLeavesNothingBehind)
{
    const QStringList before = rows(QStringLiteral("select count(*) from invoice"));
    const QStringList serial = rows(QStringLiteral("select nvl(max(last_serial), 0) from serial_number "
                                                   "where prefix_id = 1 and year = 2024"));
    // The second line names a tax code that does not exist: the first line and the head
    // were already written when the refusal came.
    voucher(511, 1, 1, {QStringLiteral("7|100|1|Munkadíj"), QStringLiteral("7|50|99|Ismeretlen")});
    const QJsonObject reply = write(511);
    EXPECT_TRUE(errorMessage(reply).contains(QStringLiteral("ORA-20102"))) << errorMessage(reply).toStdString();
    EXPECT_EQ(rows(QStringLiteral("select count(*) from invoice")), before);
    EXPECT_EQ(rows(QStringLiteral("select nvl(max(last_serial), 0) from serial_number where prefix_id = 1 and "
                                  "year = 2024")),
              serial);
    EXPECT_TRUE(rows(QStringLiteral("select inv_id from inv_item where art_name = 'Ismeretlen'")).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select count(*) from move_temp_item where temp_head_id = 511")),
              QStringList{QStringLiteral("2")});
    // Only memo lines, or no buyer: refused before anything is written.
    voucher(512, 1, 1, {QStringLiteral("8|||Csak megjegyzés")});
    EXPECT_TRUE(errorMessage(write(512)).contains(QStringLiteral("ORA-20100")));
    voucher(513, 1, 1, {QStringLiteral("7|100|1|Munkadíj")});
    exec(QStringLiteral("update move_temp_head set customer = null where temp_id = 513"));
    EXPECT_TRUE(errorMessage(write(513)).contains(QStringLiteral("ORA-20011")));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from invoice")), before);
}

TEST_F(InvoicingServerTest, AProformaKeepsTheVoucherAndTakesNoNumber)
{
    const QStringList serial = rows(QStringLiteral("select nvl(max(last_serial), 0) from serial_number "
                                                   "where prefix_id = 1 and year = 2024"));
    voucher(521, 1, 1, {QStringLiteral("7|200|1|Átvizsgálás")});
    const qint64 id = invoiceIdOf(write(521, QStringLiteral("P")));
    EXPECT_EQ(rows(QStringLiteral("select nvl(filing_prefix, '-'), proforma, curr_netto from invoice where inv_id = %1")
                       .arg(id)),
              QStringList{QStringLiteral("-|P|200")});
    EXPECT_EQ(rows(QStringLiteral("select count(*) from move_temp_item where temp_head_id = 521")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(rows(QStringLiteral("select nvl(max(last_serial), 0) from serial_number where prefix_id = 1 and "
                                  "year = 2024")),
              serial);
}

TEST_F(InvoicingServerTest, AnIssuedInvoiceIsCopiedBackForAChangeOrACopy)
{
    voucher(531, 1, 1, {QStringLiteral("7|1500|1|Futómű beállítás"), QStringLiteral("8|||Garancia 6 hónap")});
    const qint64 id = invoiceIdOf(write(531));
    // The voucher's buyer, the demo's fleet partner.
    const int fleet = qiro::test::PartnerId(server->port(), qiro::test::kDunakanyarFlotta);
    const auto copy = [this, id](const char *procedure, const char *in, const char *out) {
        const QJsonObject reply = client->procedure(
            QString::fromLatin1(procedure),
            QJsonArray{RpcTestClient::param(QString::fromLatin1(in), QStringLiteral("NUMBER"), id),
                       RpcTestClient::param(QStringLiteral("puser"), QStringLiteral("NUMBER"), 77),
                       RpcTestClient::param(QString::fromLatin1(out), QStringLiteral("NUMBER"), QJsonValue(),
                                            QStringLiteral("OUT"))});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        return reply.value(QStringLiteral("result")).toObject().value(QString::fromLatin1(out)).toInteger();
    };
    const qint64 change = copy("READ_INVOICE_TO_TMP", "pid", "tempid");
    const qint64 duplicate = copy("invoice_copy", "pinv", "temp_id");
    ASSERT_GT(change, 0);
    ASSERT_GT(duplicate, change);
    // The change keeps the invoice's id and dates; the copy is a new invoice of today.
    EXPECT_EQ(rows(QStringLiteral(
                       "select temp_id, nvl(invoice_id, 0), prefix, customer, substr(perform_date, 1, 10), "
                       "user_id from move_temp_head where temp_id in (%1, %2) order by temp_id")
                       .arg(change)
                       .arg(duplicate)),
              (QStringList{QStringLiteral("%1|%2|SZ|%3|2024-03-01|1").arg(change).arg(id).arg(fleet),
                           QStringLiteral("%1|0|SZ|%2|2024-03-01|1").arg(duplicate).arg(fleet)}));
    EXPECT_EQ(rows(QStringLiteral("select temptype_id, curr_netto, description from move_temp_item where "
                                  "temp_head_id = %1 order by item_no")
                       .arg(duplicate)),
              (QStringList{QStringLiteral("7|1500|Futómű beállítás"), QStringLiteral("8||Garancia 6 hónap")}));
    // An invoice that does not exist gives no voucher.
    const QJsonObject none = client->procedure(
        QStringLiteral("READ_INVOICE_TO_TMP"),
        QJsonArray{RpcTestClient::param(QStringLiteral("pid"), QStringLiteral("NUMBER"), 999999),
                   RpcTestClient::param(QStringLiteral("tempid"), QStringLiteral("NUMBER"), QJsonValue(),
                                        QStringLiteral("OUT"))});
    EXPECT_EQ(none.value(QStringLiteral("result")).toObject().value(QStringLiteral("tempid")).toInteger(), 0);
}

TEST_F(InvoicingServerTest, PrefixSettingsListTheItemTypesAndTheHeadReadsItsBuyer)
{
    const auto types = [this](const char *prefix) {
        const QJsonObject reply =
            client->call(QStringLiteral("invoice_document.sell_prefix_datas"), QJsonArray{QString::fromLatin1(prefix)});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
        int column = -1;
        const QJsonArray cols = result.value(QStringLiteral("cols")).toArray();
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i].toObject().value(QStringLiteral("name")).toString().compare(QLatin1String("temptype_id"),
                                                                                     Qt::CaseInsensitive) == 0)
                column = i;
        QStringList out;
        for (const QJsonValue &row : result.value(QStringLiteral("rows")).toArray())
            out << row.toArray().at(column).toVariant().toString();
        return out.join(u',');
    };
    // An outgoing invoice prefix without item settings takes article, non-article and memo lines.
    EXPECT_EQ(types("SZ"), QStringLiteral("1,7,8"));
    EXPECT_EQ(types("NOSUCH"), QString());

    voucher(541, 1, 1, {QStringLiteral("7|100|1|Munkadíj")});
    const QJsonObject head = client->call(QStringLiteral("invoice_document.sell_read_head"),
                                          QJsonArray{QJsonObject{{QStringLiteral("langid"), 1},
                                                                 {QStringLiteral("headid"), 541}}});
    const QJsonObject result = head.value(QStringLiteral("result")).toObject();
    ASSERT_EQ(result.value(QStringLiteral("rows")).toArray().size(), 1) << errorMessage(head).toStdString();
    EXPECT_TRUE(QJsonDocument(result).toJson().contains("Dunakanyar Flotta Kft."));
}

TEST_F(InvoicingServerTest, DepositLinesOfWrittenInvoicesSettleTheDepositInTheOneLineTable)
{
    // Offsets of deposit 10 are its suite's: other cases read what is free of it.
    const qiro::test::KeptRows offsets(server->port(), QStringLiteral("inv_item"),
                                       QStringLiteral("temptype_id = 20 and original_inv_id = 10"));
    // Deposit ESZ-2024/000003: 127 000 gross, 50 800 settled by VSZ-2024/000043 (its lines
    // are in inv_item with the invoices the form writes).
    EXPECT_EQ(rows(QStringLiteral("select temptype_id, curr_netto, curr_vat, netto, original_inv_id from inv_item "
                                  "where inv_id = 12 order by item_no")),
              (QStringList{QStringLiteral("1|100000|27000|100000|"), QStringLiteral("20|-40000|-10800|-40000|10")}));
    EXPECT_EQ(rows(QStringLiteral("select free_deposit(10) from dual")), QStringList{QStringLiteral("76200")});
    // The temporary voucher keeps the offset as a positive amount; the invoice takes it off.
    voucher(561, 1, 1, {QStringLiteral("7|30000|1|Fékjavítás"), QStringLiteral("20|10000|1|Előleg beszámítása")});
    exec(QStringLiteral("update move_temp_item set deposit_id = 10 where temp_head_id = 561 and temptype_id = 20"));
    const QJsonObject reply = write(561);
    ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    EXPECT_EQ(rows(QStringLiteral("select original_inv_id, curr_netto, curr_vat from inv_item where inv_id = %1 and "
                                  "temptype_id = 20")
                       .arg(invoiceIdOf(reply))),
              QStringList{QStringLiteral("10|-10000|-2700")});
    EXPECT_EQ(rows(QStringLiteral("select curr_netto, curr_vat, to_pay from invoice where inv_id = %1").arg(invoiceIdOf(reply))),
              QStringList{QStringLiteral("20000|5400|25400")});
    EXPECT_EQ(rows(QStringLiteral("select free_deposit(10) from dual")), QStringList{QStringLiteral("63500")});
}

// An issued invoice that offsets a deposit, copied back for a change, holds the offset as
// a voucher does (positive): written again unchanged it still takes the deposit off,
// and a copy of it offsets the same amount.
TEST_F(InvoicingServerTest, AnInvoiceCopiedBackKeepsItsDepositOffsetTakenOff)
{
    // Offsets of deposit 10 are its suite's: other cases read what is free of it.
    const qiro::test::KeptRows offsets(server->port(), QStringLiteral("inv_item"),
                                       QStringLiteral("temptype_id = 20 and original_inv_id = 10"));
    voucher(590, 1, 1, {QStringLiteral("7|30000|1|Fékjavítás"), QStringLiteral("20|5000|1|Előleg beszámítása")});
    exec(QStringLiteral("update move_temp_item set deposit_id = 10 where temp_head_id = 590 and temptype_id = 20"));
    const qint64 issued = invoiceIdOf(write(590));
    ASSERT_GT(issued, 0);
    const QJsonObject copied = client->procedure(
        QStringLiteral("READ_INVOICE_TO_TMP"),
        QJsonArray{RpcTestClient::param(QStringLiteral("pid"), QStringLiteral("NUMBER"), issued),
                   RpcTestClient::param(QStringLiteral("tempid"), QStringLiteral("NUMBER"), QJsonValue(),
                                        QStringLiteral("OUT"))});
    const qint64 change = copied.value(QStringLiteral("result")).toObject().value(QStringLiteral("tempid")).toInteger();
    ASSERT_GT(change, 0) << errorMessage(copied).toStdString();
    EXPECT_EQ(rows(QStringLiteral("select curr_netto, curr_vat, value, tax_value from move_temp_item where "
                                  "temp_head_id = %1 and temptype_id = 20")
                       .arg(change)),
              QStringList{QStringLiteral("5000|1350|5000|1350")});
    const QJsonObject rewritten = write(int(change));
    ASSERT_TRUE(errorMessage(rewritten).isEmpty()) << errorMessage(rewritten).toStdString();
    EXPECT_EQ(rows(QStringLiteral("select curr_netto, curr_vat, to_pay from invoice where inv_id = %1")
                       .arg(invoiceIdOf(rewritten))),
              QStringList{QStringLiteral("25000|6750|31750")});
}

// A repair order's invoice cancelled by its negated copy: each copied line keeps the work-item
// division of the line it cancels, so the dealer-data export books both to one division.
TEST_F(InvoicingServerTest, ARepairOrderInvoicesCancellationKeepsEachLinesWorkItemDivision)
{
    const qint64 id = invoiceIdOf(write(voucher(547, 1, 1, {QStringLiteral("7|18000|1|Munkadíj"),
                                                            QStringLiteral("7|4000|1|Anyag"),
                                                            QStringLiteral("8|||Köszönjük")})));
    ASSERT_GT(id, 0);
    exec(QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status, wkstat_id) values (55301, 55301, "
                        "'Fékjavítás', 2, 2)"));
    exec(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price, item_no, "
                        "wkstat_id) values (55301, 55301, 2, 'Munkadíj', 1, 18000, 1, 2), (55302, 55301, 1, 'Anyag', "
                        "1, 4000, 2, 2)"));
    exec(QStringLiteral("update invoice set wkf_id = 55301 where inv_id = %1").arg(id));
    const QStringList lines =
        rows(QStringLiteral("select invitem_id from inv_item where inv_id = %1 and temptype_id = 7 order by item_no").arg(id));
    ASSERT_EQ(lines.size(), 2);
    for (int i = 0; i < 2; ++i) {
        exec(QStringLiteral("insert into witem_divide (witdivide_id, witem_id, invitem_id, wptype_id) values (%1, %2, "
                            "%3, %4)")
                 .arg(55301 + i)
                 .arg(55301 + i)
                 .arg(lines.at(i))
                 .arg(i == 0 ? 1 : 3));
        exec(QStringLiteral("update inv_item set witdivide_id = %1 where invitem_id = %2").arg(55301 + i).arg(lines.at(i)));
    }
    const QJsonObject reply = client->call(
        QStringLiteral("service.service_inv_storno"),
        QJsonArray{QJsonObject{{QStringLiteral("pinv"), id}, {QStringLiteral("pstornodat"), QStringLiteral("2024.03.05")}}});
    ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    const qint64 credit = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("STORNOID")).toInteger();
    ASSERT_GT(credit, id);
    // The text line has no work item and so no division; the others mirror their originals.
    EXPECT_EQ(rows(QStringLiteral("select i.art_name || ':' || i.netto || ':' || coalesce(d.witem_id, '-') || ':' || "
                                  "coalesce(d.wptype_id, '-') || ':' || coalesce(d.invitem_id = i.invitem_id, '-') from "
                                  "inv_item i left join witem_divide d on d.witdivide_id = i.witdivide_id where i.inv_id = "
                                  "%1 order by i.item_no")
                       .arg(credit)),
              (QStringList{QStringLiteral("Munkadíj:-18000:55301:1:1"), QStringLiteral("Anyag:-4000:55302:3:1"),
                           QStringLiteral("Köszönjük::-:-:-")}));
}

TEST_F(InvoicingServerTest, ACancellationNegatesTheInvoiceOnceAndNeverTakesBackMoreThanIsLeft)
{
    const auto storno = [this](qint64 id, const QString &date = QStringLiteral("2024.03.05")) {
        return client->call(QStringLiteral("invoice_document.storno_buyer_invoice"),
                            QJsonArray{QJsonObject{{QStringLiteral("pinv"), id},
                                                   {QStringLiteral("pmemo"), QStringLiteral("Téves számlázás")},
                                                   {QStringLiteral("pstornodat"), date},
                                                   {QStringLiteral("puser"), 77},
                                                   {QStringLiteral("plock"), QStringLiteral("y")}}});
    };
    const qint64 id = invoiceIdOf(write(voucher(551, 1, 1, {QStringLiteral("7|1000|1|Olajcsere"),
                                                            QStringLiteral("8|||Köszönjük")})));
    const QJsonObject reply = storno(id);
    ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    const qint64 cancel = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("STORNOID")).toInteger();
    ASSERT_GT(cancel, id);
    // The credit note: the same prefix, the next serial, every line negated, linked both ways.
    EXPECT_EQ(rows(QStringLiteral("select substr(filing_prefix, 1, 8), curr_netto, curr_vat, to_pay, inv_std_id, "
                                  "memo1, substr(perform_date, 1, 10), usr_id from invoice where inv_id = %1")
                       .arg(cancel)),
              QStringList{QStringLiteral("SZ-2024/|-1000|-270|-1270|%1|Téves számlázás|2024-03-05|1").arg(id)});
    EXPECT_EQ(rows(QStringLiteral("select temptype_id, quantity, curr_netto, original_inv_id from inv_item where "
                                  "inv_id = %1 order by item_no")
                       .arg(cancel)),
              (QStringList{QStringLiteral("7|-1|-1000|%1").arg(id), QStringLiteral("8|-1||%1").arg(id)}));
    EXPECT_EQ(rows(QStringLiteral("select inv_st_id from invoice where inv_id = %1").arg(id)),
              QStringList{QString::number(cancel)});

    // Refusals, each leaving nothing behind.
    const qint64 partly = invoiceIdOf(write(voucher(552, 1, 1, {QStringLiteral("7|3000|1|Fékbetét csere")})));
    const QString lineOfPartly = rows(QStringLiteral("select invitem_id from inv_item where inv_id = %1").arg(partly)).first();
    exec(QStringLiteral("update inv_item set quantity = 3 where inv_id = %1").arg(partly));
    const auto credit = [&](int temp, const QString &quantity) {
        voucher(temp, 1, 1, {QStringLiteral("7|-1000|1|Fékbetét visszavét")});
        exec(QStringLiteral("update move_temp_item set quantity = %1, original_id = %2 where temp_head_id = %3")
                 .arg(quantity, lineOfPartly)
                 .arg(temp));
        return write(temp);
    };
    EXPECT_TRUE(errorMessage(credit(553, QStringLiteral("-4"))).contains(QStringLiteral("ORA-20106")));
    EXPECT_TRUE(errorMessage(credit(554, QStringLiteral("-2"))).isEmpty());
    EXPECT_TRUE(errorMessage(credit(555, QStringLiteral("-2"))).contains(QStringLiteral("ORA-20106")));
    const QStringList before = rows(QStringLiteral("select count(*) from invoice"));
    const struct
    {
        qint64 invoice;
        const char *code;
    } refused[] = {{id, "ORA-20103"}, {cancel, "ORA-20102"}, {partly, "ORA-20104"}};
    for (const auto &r : refused)
        EXPECT_TRUE(errorMessage(storno(r.invoice)).contains(QLatin1String(r.code)))
            << r.code << ": " << errorMessage(storno(r.invoice)).toStdString();
    EXPECT_EQ(rows(QStringLiteral("select count(*) from invoice")), before);
    // A credit of a cancelled invoice is refused too.
    voucher(556, 1, 1, {QStringLiteral("7|-1000|1|Olajcsere visszavét")});
    exec(QStringLiteral("update move_temp_item set quantity = -1, original_id = (select invitem_id from inv_item "
                        "where inv_id = %1 and temptype_id = 7) where temp_head_id = 556")
             .arg(id));
    EXPECT_TRUE(errorMessage(write(556)).contains(QStringLiteral("ORA-20103")));
    // Without the right the server cancels nothing, whatever the client allows: the
    // salesperson, whose job the sales invoices are, holds it in the demo and gives it up here.
    exec(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code = 'inv_storno'"));
    RpcTestClient kissa(server->port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    const QJsonObject noRight = kissa.call(QStringLiteral("invoice_document.storno_buyer_invoice"),
                                           QJsonArray{QJsonObject{{QStringLiteral("pinv"), partly}}});
    EXPECT_TRUE(errorMessage(noRight).contains(QStringLiteral("ORA-20111"))) << errorMessage(noRight).toStdString();
}

// A sold part leaves its store on the invoice's stock voucher and delivers the order item
// it was sold for; the same order item is not sold a second time, a store never goes below
// zero, and a cancellation or a credit line brings the part back.
TEST_F(InvoicingServerTest, PartLinesLeaveTheStockAndDeliverTheirOrderItem)
{
    const int article = 95301, order = 95301;
    // The fixture's vouchers are dated 2024: the main store's later closings would refuse them.
    exec(QStringLiteral("delete from store_close_head where stock_id = 1 and close_date > '2024-03-01 00:00:00'"));
    exec(QStringLiteral("insert into article (art_id, art_number, art_name, art_unit_id, certified_purchprice) "
                        "values (%1, 'INV-%1', 'Ablaktörlő lapát', 1, 1800)")
             .arg(article));
    exec(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty) values (%1, %1, 1, 1, 5)")
             .arg(article));
    exec(QStringLiteral("insert into buyer_order (buyer_order_id, art_id, ordered_quantity, reserved_quantity, "
                        "cus_id, site_id, order_state_id) values (%1, %2, 2, 2, 2, 1, 20)")
             .arg(order)
             .arg(article));
    const QString onHand = QStringLiteral("select quantyty from store where art_id = %1 and stock_id = 1").arg(article);
    const QString orderState = QStringLiteral("select complete_quantity, reserved_quantity, order_state_id from "
                                              "buyer_order where buyer_order_id = %1")
                                   .arg(order);
    // Part lines of a voucher: "quantity|order item (empty: none)".
    const auto partVoucher = [&](int id, const QStringList &lines) {
        QStringList plain;
        for (int i = 0; i < lines.size(); ++i)
            plain << QStringLiteral("1|%1|1|Ablaktörlő lapát").arg(2500 * lines.at(i).section(u'|', 0, 0).toDouble());
        voucher(id, 1, 1, plain);
        for (int i = 0; i < lines.size(); ++i)
            exec(QStringLiteral("update move_temp_item set art_id = %1, quantity = %2, price = 2500, from_type = 1, "
                                "from_id = 1, buyer_order = %3 where temp_id = %4")
                     .arg(article)
                     .arg(lines.at(i).section(u'|', 0, 0))
                     .arg(lines.at(i).section(u'|', 1).isEmpty() ? QStringLiteral("null") : lines.at(i).section(u'|', 1))
                     .arg(id * 100 + i + 1));
        return id;
    };

    const QJsonObject sold = write(partVoucher(561, {QStringLiteral("2|%1").arg(order), QStringLiteral("1|")}));
    ASSERT_TRUE(errorMessage(sold).isEmpty()) << errorMessage(sold).toStdString();
    const qint64 invoice = invoiceIdOf(sold);
    const qint64 stockVoucher = sold.value(QStringLiteral("result")).toObject().value(QStringLiteral("VOUID")).toInteger();
    ASSERT_GT(stockVoucher, 0);
    EXPECT_EQ(rows(onHand), QStringList{QStringLiteral("2")});
    EXPECT_EQ(rows(orderState), QStringList{QStringLiteral("2|0|80")});
    EXPECT_EQ(rows(QStringLiteral("select inv_id, movetype, voucher_serial = (select inv_serial from invoice where "
                                  "inv_id = %1) from voucher where voucher_id = %2")
                       .arg(invoice)
                       .arg(stockVoucher)),
              QStringList{QStringLiteral("%1|10|1").arg(invoice)});
    EXPECT_EQ(rows(QStringLiteral("select i.item_no, s.quantity, s.from_stock_id, nvl(s.to_storetype_id, 0), "
                                  "nvl(s.buyer_order_id, 0), s.sellprice from inv_item i join storemove s on "
                                  "s.storemove_id = i.storemove_id where i.inv_id = %1 order by i.item_no")
                       .arg(invoice)),
              (QStringList{QStringLiteral("1|2|1|0|%1|2500").arg(order), QStringLiteral("2|1|1|0|0|2500")}));

    // Refused, each leaving the stock, the order item and the invoices as they were.
    const QStringList invoices = rows(QStringLiteral("select count(*) from invoice"));
    const struct
    {
        QStringList lines;
        const char *code;
    } refused[] = {
        {{QStringLiteral("1|%1").arg(order)}, "ORA-20669"}, // the order item is delivered already
        {{QStringLiteral("3|")}, "ORA-20122"},                // only 2 are left in the store
        {{QStringLiteral("1|95399")}, "ORA-20900"},           // no such order item
    };
    int temp = 562;
    for (const auto &r : refused) {
        const QJsonObject reply = write(partVoucher(temp++, r.lines));
        EXPECT_TRUE(errorMessage(reply).contains(QLatin1String(r.code))) << r.code << ": "
                                                                          << errorMessage(reply).toStdString();
    }
    exec(QStringLiteral("update buyer_order set order_state_id = 90 where buyer_order_id = %1").arg(order));
    EXPECT_TRUE(errorMessage(write(partVoucher(temp++, {QStringLiteral("1|%1").arg(order)})))
                    .contains(QStringLiteral("ORA-20668")));
    exec(QStringLiteral("update buyer_order set order_state_id = 80 where buyer_order_id = %1").arg(order));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from invoice")), invoices);
    EXPECT_EQ(rows(onHand), QStringList{QStringLiteral("2")});
    EXPECT_EQ(rows(orderState), QStringList{QStringLiteral("2|0|80")});

    // A credit line of the second line brings its piece back to the store it left.
    voucher(temp, 1, 1, {QStringLiteral("1|-2500|1|Ablaktörlő lapát vissza")});
    exec(QStringLiteral("update move_temp_item set art_id = %1, quantity = -1, original_id = (select invitem_id from "
                        "inv_item where inv_id = %2 and item_no = 2) where temp_head_id = %3")
             .arg(article)
             .arg(invoice)
             .arg(temp));
    const QJsonObject credit = write(temp++);
    ASSERT_TRUE(errorMessage(credit).isEmpty()) << errorMessage(credit).toStdString();
    EXPECT_EQ(rows(onHand), QStringList{QStringLiteral("3")});

    // A cancelled sale brings its parts back on the reversal of its stock voucher.
    const qint64 second = invoiceIdOf(write(partVoucher(temp++, {QStringLiteral("3|")})));
    ASSERT_GT(second, 0);
    EXPECT_EQ(rows(onHand), QStringList{QStringLiteral("0")});
    const QJsonObject storno = client->call(
        QStringLiteral("invoice_document.storno_buyer_invoice"),
        QJsonArray{QJsonObject{{QStringLiteral("pinv"), second}, {QStringLiteral("pstornodat"), QStringLiteral("2024.03.05")}}});
    ASSERT_TRUE(errorMessage(storno).isEmpty()) << errorMessage(storno).toStdString();
    const qint64 cancel = storno.value(QStringLiteral("result")).toObject().value(QStringLiteral("STORNOID")).toInteger();
    EXPECT_EQ(rows(onHand), QStringList{QStringLiteral("3")});
    EXPECT_EQ(rows(QStringLiteral("select count(*) from voucher v join voucher o on o.voucher_id = v.vou_std_id where "
                                  "v.inv_id = %1 and o.inv_id = %2")
                       .arg(cancel)
                       .arg(second)),
              QStringList{QStringLiteral("1")});
}

namespace {

// Every outgoing invoice of the seed data has a print layout through its prefix, so that
// the demo can print and preview each of them.
TEST_F(InvoicingServerTest, EverySeededOutgoingInvoiceHasAPrintLayout)
{
    EXPECT_EQ(rows(QStringLiteral("select i.filing_prefix from invoice i left join prefix p on p.prefix_value = "
                                  "i.prefix left join inv_type t on t.inv_type_id = i.inv_type_id where "
                                  "nvl(t.in_out, 2) = 2 and not exists (select 1 from biz_formatum_lang l where "
                                  "l.biz_form_id = p.default_format_id)")),
              QStringList());
}

} // namespace

// A site's submitted statistics keep the period sent and the count and net of its
// invoices: a written invoice adds one and its net, its cancellation takes both out
// again; a period without invoices keeps nothing and answers 0; no date is refused.
TEST_F(InvoicingServerTest, SubmittedStatisticsKeepThePeriodsInvoicesForTheExport)
{
    const auto submit = [&](const QString &from, const QString &to) {
        const QJsonObject reply = client->procedure(
            QStringLiteral("PRE_BMI_DATA"),
            {RpcTestClient::param(QStringLiteral("psite"), QStringLiteral("NUMBER"), 1),
             RpcTestClient::param(QStringLiteral("pfromdate"), QStringLiteral("CHAR"), from),
             RpcTestClient::param(QStringLiteral("ptodate"), QStringLiteral("CHAR"), to),
             RpcTestClient::param(QStringLiteral("pbmi_id"), QStringLiteral("NUMBER"), QJsonValue(),
                                  QStringLiteral("OUT"))});
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
        return reply.value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("pbmi_id"))
            .toVariant()
            .toLongLong();
    };
    // The period's invoice count and net over the kept items of a result.
    const auto totals = [&](qint64 id) {
        return rows(QStringLiteral("select coalesce(sum(value1), 0), coalesce(sum(value2), 0) from bmi_items "
                                   "where bmi_id = %1")
                        .arg(id))
            .value(0);
    };
    const QString from = QStringLiteral("2024-03-01");
    const QString to = QStringLiteral("2024-03-01 23:59:59");
    const qint64 before = submit(from, to);
    const QStringList counted = totals(before).split(u'|');

    const qint64 invoice =
        invoiceIdOf(write(voucher(591, 1, 1, {QStringLiteral("7|1000|1|Futómű beállítás")})));
    ASSERT_GT(invoice, 0);
    const qint64 after = submit(from, to);
    ASSERT_GT(after, before);
    EXPECT_EQ(rows(QStringLiteral("select fromdate, todate from bmi_head where bmi_id = %1").arg(after)),
              QStringList{QStringLiteral("2024-03-01 00:00:00|2024-03-01 00:00:00")});
    EXPECT_EQ(
        totals(after),
        QStringLiteral("%1|%2").arg(counted.value(0).toDouble() + 1).arg(counted.value(1).toDouble() + 1000));
    // The earlier result keeps what it was sent with.
    EXPECT_EQ(totals(before), counted.join(u'|'));

    const QJsonObject storno =
        client->call(QStringLiteral("invoice_document.storno_buyer_invoice"),
                     QJsonArray{QJsonObject{{QStringLiteral("pinv"), invoice},
                                            {QStringLiteral("pstornodat"), QStringLiteral("2024.03.01")}}});
    ASSERT_TRUE(errorMessage(storno).isEmpty()) << errorMessage(storno).toStdString();
    EXPECT_EQ(totals(submit(from, to)), counted.join(u'|'));

    const QString heads = QStringLiteral("select count(*) from bmi_head");
    const QStringList kept = rows(heads);
    EXPECT_EQ(submit(QStringLiteral("1990-01-01"), QStringLiteral("1990-01-31")), 0);
    EXPECT_EQ(rows(heads), kept);
    const QJsonObject noDate = client->procedure(
        QStringLiteral("PRE_BMI_DATA"),
        {RpcTestClient::param(QStringLiteral("psite"), QStringLiteral("NUMBER"), 1),
         RpcTestClient::param(QStringLiteral("pfromdate"), QStringLiteral("CHAR"), QString()),
         RpcTestClient::param(QStringLiteral("ptodate"), QStringLiteral("CHAR"), to)});
    EXPECT_TRUE(errorMessage(noDate).contains(QStringLiteral("20975"))) << errorMessage(noDate).toStdString();
    EXPECT_EQ(rows(heads), kept);
}

// A sale direction is VAT-exempt in every place that asks, or in none: the export-type
// list's "export" column, the exemption code of the direction and the re-taxing of a
// draft's lines with the export code set. The EU sale to a partner without tax number is
// taxed at home (its line keeps its own VAT code), the EU sale to a tax number and the
// sales to a third country take their exemption codes (4 and 5 in the demo).
TEST_F(InvoicingServerTest, AnExportTypeIsExemptInTheListTheExemptionCodeAndTheDraftAlike)
{
    QHash<int, QString> listed;
    const QJsonObject list = client->call(QStringLiteral("ClientSupportInterface.get_export_type"), {1});
    ASSERT_TRUE(errorMessage(list).isEmpty()) << errorMessage(list).toStdString();
    const QJsonObject table = list.value(QStringLiteral("result")).toObject();
    const QJsonArray columns = table.value(QStringLiteral("cols")).toArray();
    int typeColumn = -1, exportColumn = -1;
    for (int i = 0; i < columns.size(); ++i) {
        const QString name = columns.at(i).toObject().value(QStringLiteral("name")).toString().toLower();
        typeColumn = name == u"type" ? i : typeColumn;
        exportColumn = name == u"export" ? i : exportColumn;
    }
    ASSERT_GE(typeColumn, 0);
    ASSERT_GE(exportColumn, 0);
    for (const QJsonValue &row : table.value(QStringLiteral("rows")).toArray())
        listed.insert(row.toArray().at(typeColumn).toVariant().toInt(),
                      row.toArray().at(exportColumn).toVariant().toString());

    const struct
    {
        int exportType;
        bool exempt;
        int taxId;
    } cases[] = {{1, false, 1}, {2, true, 4},  {3, true, 5}, {4, true, 5},
                 {5, false, 1}, {6, false, 1}, {7, false, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.exportType);
        ASSERT_TRUE(listed.contains(c.exportType));
        EXPECT_EQ(!listed.value(c.exportType).isEmpty(), c.exempt);
        const QJsonObject code = client->procedure(
            QStringLiteral("get_vat_exemption_tax_id"),
            {RpcTestClient::param(QStringLiteral("pexport_type_id"), QStringLiteral("NUMBER"), c.exportType),
             RpcTestClient::param(QStringLiteral("pdefault_tax_id"), QStringLiteral("NUMBER"), 1),
             RpcTestClient::param(QStringLiteral("result"), QStringLiteral("NUMBER"), QJsonValue(),
                                  QStringLiteral("OUT"))});
        ASSERT_TRUE(errorMessage(code).isEmpty()) << errorMessage(code).toStdString();
        const QJsonObject outputs = code.value(QStringLiteral("result")).toObject();
        EXPECT_EQ(outputs.value(QStringLiteral("result")).toVariant().toInt(), c.taxId);

        // The draft's line of 10000 at 27 % is re-taxed with the export code set, whatever
        // the direction: only an exempt direction takes its exemption code and no VAT.
        const int draft = voucher(600 + c.exportType, 1, 1, {QStringLiteral("7|10000|1|Szervizdíj")});
        const QJsonObject retaxed = client->procedure(
            QStringLiteral("SET_TMP_EXPORT_TAX"),
            {RpcTestClient::param(QStringLiteral("pdec"), QStringLiteral("NUMBER"), 0),
             RpcTestClient::param(QStringLiteral("ptmp"), QStringLiteral("NUMBER"), draft),
             RpcTestClient::param(QStringLiteral("export"), QStringLiteral("CHAR"), QStringLiteral("y")),
             RpcTestClient::param(QStringLiteral("pexport_type"), QStringLiteral("NUMBER"), c.exportType)});
        ASSERT_TRUE(errorMessage(retaxed).isEmpty()) << errorMessage(retaxed).toStdString();
        EXPECT_EQ(rows(QStringLiteral("select tax_id, curr_vat from move_temp_item where temp_head_id = %1")
                           .arg(draft)),
                  QStringList{QStringLiteral("%1|%2").arg(c.taxId).arg(c.exempt ? 0 : 2700)});
        exec(QStringLiteral("delete from move_temp_item where temp_head_id = %1").arg(draft));
        exec(QStringLiteral("delete from move_temp_head where temp_head_id = %1").arg(draft));
    }
}
