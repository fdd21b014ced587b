// The parts store's files of the dealer-data export over the reference server: the
// seeded store booking by its booked lines and move by move, the store cost centre of
// the Czech version, and the store voucher without invoice with its signed sums.

#include "q2documentfixture.h"

#include "q2filecheck.h"

using namespace qiro::exchange;

namespace {

class Q2StoreFileTest : public Q2DocumentFileTest
{
protected:
    void SetUp() override
    {
        Q2DocumentFileTest::SetUp();
        // Only the booking and the voucher of this case are still to be sent.
        serverSql(QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) select 37001, "
                                 "'37006', to_char(booking_id) from booking_head where booking_id <> 37241"));
        serverSql(QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) select 37001, "
                                 "'9403', to_char(voucher_id) from voucher where voucher_id <> 37242"));
        if (czech)
            serverSql(QStringLiteral("update system_params set str_value = 'CZ' where code = 'locality_version'"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    bool czech = false;
};

// The Czech version's session.
class Q2StoreFileCzechTest : public Q2StoreFileTest
{
protected:
    void SetUp() override
    {
        czech = true;
        Q2StoreFileTest::SetUp();
    }
};

// The booking by its lines, from its head on; %1 is the note of a store booking.
const char *const kGoldenBookingLines = R"([OTHERHEADER]
{VOUCHERNUMBER	ID	BOOKINGDATE	USERID	CLOSEDATE	NOTE}
RKV-2026/000001	37241	2026.12.01	1	2026.11.30	%1
[END]
[OTHERITEMS]
{ID	HEADERID	SUM	DESCRIPTION	CODEID	COSTCENTERCODE	ARTICLEGROUPID	USERID	BOOKINGDATE	STOREBOOKING	OTHERSITE	CUSTYPEID	SERVICETYPEID}
37241.1	37241	3751,5	%2	37241	3	1	1	2026.11.30	F01		A	S001002000
37241.2	37241	-1500	%3	37242	39601		1	2026.11.30	SZ1F01	002		
[END])";

} // namespace

TEST_F(Q2StoreFileTest, TheBookingGoesByItsLinesOnce)
{
    const QList<TQ2DocumentFile> files = run(Q2Bit(EQ2Kind::StockChange));
    ASSERT_TRUE(result);
    EXPECT_EQ(count, QStringLiteral("1\r\n"));
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.at(0).name, QStringLiteral("V_RKV-2026_000001"));
    const QStringList &lines = files.at(0).lines;
    ASSERT_GT(lines.size(), 12);
    EXPECT_EQ(lines.at(1), QStringLiteral("EXPORT_ID=37241"));
    // Outside CZ and SK only the lines' cost centres; both stocks of the moves.
    EXPECT_EQ(sectionOf(lines, QStringLiteral("COSTCENTER")).mid(2, 2),
              (QStringList{QStringLiteral("3\tALK\tAlkatrész"), QStringLiteral("39601\tSZSZER\tSzerviz - szerelő műhely")}));
    EXPECT_EQ(sectionOf(lines, QStringLiteral("LOCATION")).mid(1, 3),
              (QStringList{QStringLiteral("{ID\tNAME\tSTOREBOOKING}"), QStringLiteral("1\tFőraktár\tF01"),
                           QStringLiteral("3\tSzervizraktár\tSZ1")}));
    EXPECT_EQ(lines.count(QStringLiteral("[CODE]")), 2);
    EXPECT_FALSE(lines.contains(QStringLiteral("[ARTICLE]")));
    const QStringList golden =
        QString::fromUtf8(kGoldenBookingLines)
            .arg(QStringLiteral("Raktári könyvelés"),
                 serverValue(QStringLiteral("select nvl(paramsname('MOVETYPES', 1, 2), description) from movetypes "
                                            "where movetype_id = 2")),
                 serverValue(QStringLiteral("select paramsname('WORKITEM_TYPE', 1, 2) from dual")))
            .split(u'\n');
    const qsizetype head = lines.indexOf(QStringLiteral("[OTHERHEADER]"));
    ASSERT_GT(head, 0);
    EXPECT_EQ(lines.mid(head, lines.size() - head - 1), golden);
    EXPECT_TRUE(Q2FileChecksumVerifies(lines));
    EXPECT_TRUE(run(Q2Bit(EQ2Kind::StockChange)).isEmpty());
    EXPECT_EQ(count, QStringLiteral("0\r\n"));
}

TEST_F(Q2StoreFileCzechTest, TheCzechVersionLeadsWithTheStoresCostCentre)
{
    const QList<TQ2DocumentFile> files = run(Q2Bit(EQ2Kind::StockChange));
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(sectionOf(files.at(0).lines, QStringLiteral("COSTCENTER")).mid(2, 3),
              (QStringList{QStringLiteral("39603\tRAKTAR\tAlkatrész raktár"), QStringLiteral("3\tALK\tAlkatrész"),
                           QStringLiteral("39601\tSZSZER\tSzerviz - szerelő műhely")}));
    // Without a store cost centre its row stays, empty.
    serverSql(QStringLiteral("delete from items_sent where org_id = 37001 and table_id = '37006' and identifier = '37241'"));
    serverSql(QStringLiteral("update costcover set zentho_code = null where zentho_code = 'RAKT'"));
    const QList<TQ2DocumentFile> again = run(Q2Bit(EQ2Kind::StockChange));
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(sectionOf(again.at(0).lines, QStringLiteral("COSTCENTER")).value(2), QStringLiteral("\t\t"));
}

TEST_F(Q2StoreFileTest, UnderTheStoreBookingPrefixTheBookingGoesMoveByMove)
{
    setFlag("send_store_byitem", true);
    // Issues carry an internal voucher's code, and the surplus was booked once before.
    serverSql(QStringLiteral("update movetype set intv_booking_code = 37242 where movetype_id = 2"));
    serverSql(QStringLiteral("insert into booking_items (booking_item_id, booking_id, storemove_id, item_no, value) "
                             "values (37961, 29001, 37242, 9, 1250.5)"));
    const QList<TQ2DocumentFile> files = run(Q2Bit(EQ2Kind::StockChange));
    ASSERT_EQ(files.size(), 1);
    const QStringList &lines = files.at(0).lines;
    EXPECT_EQ(sectionOf(lines, QStringLiteral("ARTICLE")).mid(1, 2),
              (QStringList{QStringLiteral("{ID\tCODE\tNAME\t}"), QStringLiteral("37241\t1K0615301AB\tFéktárcsa első")}));
    EXPECT_FALSE(lines.contains(QStringLiteral("[OTHERITEMS]")));
    const QStringList items = sectionOf(lines, QStringLiteral("STOCKCHANGEITEM"));
    // The surplus (no code of its own) in three groups, then the purchase and its second
    // row under the internal voucher's code with only the move's own cost centre.
    EXPECT_EQ(items.mid(2),
              (QStringList{
                  QStringLiteral("37241.1\t37241\t-1250,5\t\t39601\t1\t1\t2026.11.20\t2026.11.20\tF01\t \t\t\t37241\t0\tRBE-2026/000001\t"),
                  QStringLiteral("37241.2\t37241\t1250,5\t\t39601\t1\t1\t2026.11.20\t2026.11.20\tSZ1\t\t\t\t37241\t0\tRBE-2026/000001\t"),
                  QStringLiteral("37241.3\t37241\t1250,5\t\t39601\t1\t1\t2026.11.20\t2026.11.20\tSZ1\t \t\t\t37241\t0\tRBE-2026/000001\t"),
                  QStringLiteral("37241.4\t37241\t3751,5\t37241\t3\t1\t1\t2026.11.12\t2026.11.12\tF01\t\t\t\t37241\t3\tRBE-2026/000001\t"),
                  QStringLiteral("37241.5\t37241\t3751,5\t37242\t\t1\t1\t2026.11.12\t2026.11.12\tF01\t\t\t\t37241\t3\tRBE-2026/000001\t"),
                  QStringLiteral("[END]")}));
    EXPECT_TRUE(Q2FileChecksumVerifies(lines));

    // Another prefix: by its lines again.
    serverSql(QStringLiteral("delete from items_sent where org_id = 37001 and table_id = '37006' and identifier = '37241'"));
    serverSql(QStringLiteral("update system_params set str_value = 'KV' where code = 'Store_booking_prefix'"));
    dm->ReloadSysParamCache();
    const QList<TQ2DocumentFile> again = run(Q2Bit(EQ2Kind::StockChange));
    ASSERT_EQ(again.size(), 1);
    EXPECT_TRUE(again.at(0).lines.contains(QStringLiteral("[OTHERITEMS]")));
    EXPECT_FALSE(again.at(0).lines.contains(QStringLiteral("[ARTICLE]")));
}

TEST_F(Q2StoreFileTest, TheStoreVoucherWithoutInvoiceAndItsSignedSums)
{
    // Not taken while the system sends no store vouchers of their own.
    EXPECT_THROW(run(Q2Bit(EQ2Kind::NonInvStoreMoves)), EQ2ExportError);
    setFlag("not_inv_storemoves", true);
    // December: internal use and its taking back are store vouchers without invoice.
    const QList<TQ2DocumentFile> files =
        run(Q2Bit(EQ2Kind::NonInvStoreMoves), QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_TRUE(result);
    EXPECT_EQ(count, QStringLiteral("1\r\n"));
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.at(0).name, QStringLiteral("V_RBF-2026_000001"));
    const QStringList &lines = files.at(0).lines;
    EXPECT_EQ(lines.value(1), QStringLiteral("EXPORT_ID=RA37242"));
    // The move types' and moves' cost centres.
    EXPECT_EQ(sectionOf(lines, QStringLiteral("COSTCENTER")).mid(2, 3),
              (QStringList{QStringLiteral("3\tALK\tAlkatrész"), QStringLiteral("39601\tSZSZER\tSzerviz - szerelő műhely"),
                           QStringLiteral("[END]")}));
    EXPECT_EQ(sectionOf(lines, QStringLiteral("OTHERHEADER")).value(2),
              QStringLiteral("RBF-2026/000001\tRA37242\t2026.12.15\t1\t2026.12.15\tMűhely belső felhasználás"));
    EXPECT_EQ(sectionOf(lines, QStringLiteral("OTHERITEMS")).mid(1),
              (QStringList{QStringLiteral("{ID\tHEADERID\tSUM\tDESCRIPTION\tCODEID\tCOSTCENTERCODE\tARTICLEGROUPID\t"
                                          "USERID\tBOOKINGDATE\tOTHERSITE\tSERVICETYPEID}"),
                           QStringLiteral("RA37243\tRA37242\t3751,50\tFéktárcsa első\t37241\t3\t1\t1\t2026.12.15\t\t"),
                           QStringLiteral("RA37244\tRA37242\t-200,00\tOlajszűrő\t\t39601\t\t1\t2026.12.15\t\t"),
                           QStringLiteral("[END]")}));
    EXPECT_TRUE(Q2FileChecksumVerifies(lines));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from items_sent where org_id = 37001 and table_id = '9403' "
                                         "and identifier = '37242'")),
              QStringLiteral("1"));
    // November has none.
    EXPECT_TRUE(run(Q2Bit(EQ2Kind::NonInvStoreMoves), QDate(2026, 11, 1), QDate(2026, 11, 30)).isEmpty());
}

// A move booked for a repair order carries the workshop's kind of work: the booking's
// purchase sold on a warranty repair order's invoice is warranty work (2) in its own
// groups and in none of the voucher groups, and a store voucher's move of a repair order's
// internal voucher is internal work (3), named in the voucher's service types.
TEST_F(Q2StoreFileTest, TheMovesOfARepairOrderCarryTheirServiceType)
{
    serverSql(QStringLiteral(
        "insert into invoice (inv_id, inv_type_id, prefix, wptype_id) values (37291, 2, 'MLS', 3)"));
    serverSql(QStringLiteral(
        "insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name) values (37291, 37291, 1, 1, "
        "'Féktárcsa első')"));
    serverSql(QStringLiteral("update storemove set invitem_id = 37291 where storemove_id = 37241"));
    setFlag("send_store_byitem", true);
    const QList<TQ2DocumentFile> files = run(Q2Bit(EQ2Kind::StockChange));
    ASSERT_EQ(files.size(), 1);
    const QStringList items = sectionOf(files.at(0).lines, QStringLiteral("STOCKCHANGEITEM"));
    ASSERT_GT(items.size(), 3);
    const QStringList columns = items.at(1).mid(1, items.at(1).size() - 2).split(u'\t');
    const qsizetype service = columns.indexOf(QStringLiteral("SERVICETYPEID"));
    const qsizetype site = columns.indexOf(QStringLiteral("OTHERSITE"));
    ASSERT_GE(service, 0);
    ASSERT_GE(site, 0);
    int warranty = 0;
    for (const QString &row : items.mid(2, items.size() - 3)) {
        const QStringList values = row.split(u'\t');
        if (values.value(site) == QLatin1String(" "))
            EXPECT_EQ(values.value(service), QString()) << row.toStdString();
        else if (values.value(service) == QLatin1String("2"))
            ++warranty;
    }
    EXPECT_GT(warranty, 0) << items.join(u'\n').toStdString();

    serverSql(QStringLiteral(
        "insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                             "voucher_date, internal_voucher_type_id) values (37292, 'BBZ', 2026, 37292, '2026-12-15 "
                             "00:00:00', 2)"));
    serverSql(QStringLiteral(
        "insert into internal_voucher_item (item_id, voucher_id, item_no, storemove_id) values "
        "(37292, 37292, 1, 37243)"));
    setFlag("not_inv_storemoves", true);
    const QList<TQ2DocumentFile> vouchers =
        run(Q2Bit(EQ2Kind::NonInvStoreMoves), QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_EQ(vouchers.size(), 1);
    const QStringList &lines = vouchers.at(0).lines;
    const QStringList other = sectionOf(lines, QStringLiteral("OTHERITEMS"));
    ASSERT_GE(other.size(), 4);
    EXPECT_TRUE(other.at(2).startsWith(QStringLiteral("RA37243\t")) &&
                other.at(2).endsWith(QStringLiteral("\t3")))
        << other.at(2).toStdString();
    EXPECT_TRUE(other.at(3).endsWith(QStringLiteral("\t"))) << other.at(3).toStdString();
    EXPECT_EQ(sectionOf(lines, QStringLiteral("SERVICE_TYPE")).value(2),
              QStringLiteral("3\t") +
                  serverValue(QStringLiteral("select service_type_name(3, 1) from dual")));
    EXPECT_TRUE(Q2FileChecksumVerifies(lines));
}

TEST(Q2StoreVoucherSum, TheSignFollowsTheDefaultDirection)
{
    EXPECT_EQ(Q2StoreVoucherSum(3, 1250.5, 1, 1), QStringLiteral("3751,50"));
    EXPECT_EQ(Q2StoreVoucherSum(3, 1250.5, -1, 2), QStringLiteral("3751,50"));
    EXPECT_EQ(Q2StoreVoucherSum(3, 1250.5, 1, 2), QStringLiteral("-3751,50"));
    EXPECT_EQ(Q2StoreVoucherSum(3, 1250.5, -1, 1), QStringLiteral("-3751,50"));
    // A move that moves no stock runs against every direction.
    EXPECT_EQ(Q2StoreVoucherSum(1, 0.126, 0, 1), QStringLiteral("-0,13"));
}
