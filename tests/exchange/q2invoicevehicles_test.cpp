// The vehicle sections of the dealer-data export's invoice file over the reference
// server: a used vehicle sold under the margin scheme, described by the invoice's
// comments, and a new vehicle described by its line, with its salesman.

#include "q2documentfixture.h"

#include "q2filecheck.h"

using namespace qiro::exchange;

namespace {

class Q2InvoiceVehiclesTest : public Q2DocumentFileTest
{
protected:
    void SetUp() override
    {
        Q2DocumentFileTest::SetUp();
        // Only the two vehicle sales are still to be sent.
        serverSql(QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) select 37001, "
                                 "'37001', to_char(inv_id) from invoice where inv_id not in (37261, 37262)"));
        // The Kuga's salesman.
        serverSql(QStringLiteral("update vehicle_order set salesman_usr_id = 2 where own_order_number = 'UJ-2024-0117'"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // The sections from the first vehicle section up to the invoice's head.
    static QStringList vehicleSections(const QStringList &lines)
    {
        qsizetype start = lines.indexOf(QStringLiteral("[VEHICLEBRAND]"));
        const qsizetype head = lines.indexOf(QStringLiteral("[INVOICEHEADER]"));
        return start < 0 || head < 0 ? QStringList() : lines.mid(start, head - start);
    }
};

} // namespace

TEST_F(Q2InvoiceVehiclesTest, TheUsedAndTheNewVehicleSaleDescribeTheirVehicles)
{
    const QList<TQ2DocumentFile> files = run(Q2Bit(EQ2Kind::InvoiceVoucher));
    ASSERT_TRUE(result);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files.at(0).name, QStringLiteral("S_HGE-2026_000001"));
    EXPECT_EQ(files.at(1).name, QStringLiteral("S_UGE-2026_000001"));

    const QStringList &used = files.at(0).lines;
    EXPECT_EQ(vehicleSections(used),
              (QStringList{QStringLiteral("[VEHICLEBRAND]"), QStringLiteral("{ID\tNAME}"), QStringLiteral("KIA.Ceed\tKIA - Ceed"),
                           QStringLiteral("[END]"), QStringLiteral("[VEHICLEEQUIPPEDEXPORT]"), QStringLiteral("{ID\tNAME}"),
                           QStringLiteral("Ceed 1.6 CRDi Gold\tCeed 1.6 CRDi Gold"), QStringLiteral("[END]"),
                           QStringLiteral("[STOCKTYPE]"), QStringLiteral("{STOCKTYPEID\tSTOCKTYPENAME\tSTOCKTYPE}"),
                           QStringLiteral("1\tÜgyfél jármű\t0"), QStringLiteral("[END]"), QStringLiteral("[VEHICLEBOARD_1]"),
                           QStringLiteral("{VIN\tCAR_ID\tBRANDNAME\tSTOCKTYPEID\tCAR_GUID}"),
                           QStringLiteral("U5YHN516AHL012345\t23\tKIA Ceed Ceed 1.6 CRDi Gold\t0\t"
                                          "7E1C0A52-0000-4000-8000-000000000023"),
                           QStringLiteral("[END]")}));
    // VAT type 1 of a used-vehicle invoice: the margin case. The vehicle line carries
    // what the vehicle brought in under its used-vehicle codes, the check-up nothing.
    const qsizetype items = used.indexOf(QStringLiteral("[INVOICEITEMS]"));
    ASSERT_GT(items, 0);
    const QStringList columns = used.at(items + 1).mid(1, used.at(items + 1).size() - 2).split(u'\t');
    const qsizetype elabe = columns.indexOf(QStringLiteral("ELABE")), profit = columns.indexOf(QStringLiteral("HGKPROFIT"));
    ASSERT_GT(profit, 0);
    const QStringList vehicleLine = used.at(items + 2).split(u'\t'), checkUp = used.at(items + 3).split(u'\t');
    EXPECT_EQ(vehicleLine.value(0), QStringLiteral("37261"));
    EXPECT_EQ(vehicleLine.value(elabe), QStringLiteral("0"));
    EXPECT_EQ(vehicleLine.value(profit), QStringLiteral("2800000"));
    EXPECT_EQ(checkUp.value(0), QStringLiteral("37262"));
    EXPECT_EQ(checkUp.value(profit), QStringLiteral("0"));
    EXPECT_TRUE(Q2FileChecksumVerifies(used));

    // The new vehicle: its line's make and model, the order's salesman in "[USER]".
    const QStringList &sold = files.at(1).lines;
    EXPECT_EQ(vehicleSections(sold),
              (QStringList{QStringLiteral("[VEHICLEBRAND]"), QStringLiteral("{ID\tNAME}"), QStringLiteral("1.Kuga\tFORD - Kuga"),
                           QStringLiteral("[END]"), QStringLiteral("[STOCKTYPE]"),
                           QStringLiteral("{STOCKTYPEID\tSTOCKTYPENAME\tSTOCKTYPE}"), QStringLiteral("3\tBemutató jármű\t7"),
                           QStringLiteral("[END]"), QStringLiteral("[USER]"), QStringLiteral("{ID\tNAME}"),
                           QStringLiteral("2\tFekete Gábor"), QStringLiteral("[END]"), QStringLiteral("[VEHICLEBOARD]"),
                           QStringLiteral("{VIN\tCAR_ID\tORDERID\tBRANDID\tDESIGNID\tSTOCKTYPEID\tUSERID\tCAR_GUID\t"
                                          "ORDER_TYPE\tFLEET}"),
                           QStringLiteral("WF0AXXWPMARB54321\t24\tUJ-2024-0117\t1.Kuga\t\t7\t2\t"
                                          "7E1C0A52-0000-4000-8000-000000000024\t\t"),
                           QStringLiteral("[END]")}));
    // A new vehicle sale has no used vehicles' board.
    EXPECT_FALSE(sold.contains(QStringLiteral("[VEHICLEBOARD_1]")));
    EXPECT_TRUE(Q2FileChecksumVerifies(sold));
}
