// The vehicle cost-of-sales file of the dealer-data export over the reference server: the
// seeded closing written line for line (the new vehicle first, each with its booking
// code), and a closing without cars or dealer customers.

#include "chooserfixture.h"

#include "exchange/core/q2file.h"
#include "exchange/q2export/q2exportrun.h"
#include "q2filecheck.h"

using namespace choosertest;
using namespace qiro::exchange;

namespace {

// One data file as the export handed it over: the name it was sent under and its content already
// split into lines.
struct TCosFile
{
    QString name;
    QStringList lines;
};

// Each test runs the export through run() and then reads result and count, which belong to the
// latest run. SetUp leaves closing 37141 as the only seeded one not yet recorded in items_sent, so
// a test that wants another closing alone has to record 37141 itself.
class Q2VehicleCosFileTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Only the closings of this case are still to be sent.
        serverSql(QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) select 37001, "
                                 "'37008', to_char(head_id) from gk_elabe_head where head_id <> 37141"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // Runs the vehicle cost-of-sales export for organisation 37001 with null dates, so no period
    // is given. The callback gathers the outcome: the start command's data becomes count, each
    // data header becomes one TCosFile, and other commands are passed over. No files still gives a
    // count of "0\r\n", as the start command is expected in that case too.
    QList<TCosFile> run()
    {
        QList<TCosFile> files;
        bool stop = false;
        TQ2ExportRun run(session.get());
        result = run.Run(
            {37001, Q2Bit(EQ2Kind::VehicleCoS), QDate(), QDate()},
            [&](const QString &command, const QString &data, const QString &fileName) {
                if (command == kQ2StartSendData)
                    count = data;
                if (command == kQ2DataHeader)
                    files.append({fileName, Q2FileLines(data)});
            },
            stop);
        return files;
    }

    bool result = false;
    QString count;
};

// The seeded closing after its header.
const char *const kGoldenClosing = R"([VEHICLEBOARD]
{VIN	CAR_ID	ORDERID	BRANDID	DESIGNID	STOCKTYPEID}
U5YH2518AJL123456	2	HGK-37141	KIA.Ceed		
WF0LXXGCBL8W12345	1	UGK-37142	FORD.Focus	12	
[END]
[USER]
{ID	NAME}
1	Rendszergazda
[END]
[CODE]
{ID	CODETYPE	INOUTTYPE	CLAIMCODE	OWNCLAIMCODEID	NAME}
37141	E	K	GKEUJ	E01	Új jármű eladott beszerzési értéke
[END]
[CODE]
{ID	CODETYPE	INOUTTYPE	CLAIMCODE	OWNCLAIMCODEID	NAME}
37142	E	K	GKEHASZN	E11	Használt jármű eladott beszerzési értéke
[END]
[CUSTOMERTYPE]
{ID	NAME}
[END]
[OTHERHEADER_1]
{VOUCHERNUMBER	ID	USERID	CLOSEDATE	NOTE}
GKE37141	GKE37141	1	2026.12.10	Decemberi ELÁBÉ zárás
[END]
[OTHERITEMS_1]
{ID	HEADERID	SUM	DESCRIPTION	CODEID	COSTCENTERCODE	USERID	BOOKINGDATE	OTHERSITE	VIN	ORDERID	CAR_ID	CUSTYPEID}
GKE37142	GKE37141	6120000,5	Nyilvántartás szerinti ELÁBÉ - Új Focus flottának	37141	1	1	2026.12.08		WF0LXXGCBL8W12345	UGK-37142	1	
GKE37141	GKE37141	2850000	Könyv szerinti ELÁBÉ - Használt Ceed	37142		1	2026.12.09		U5YH2518AJL123456	HGK-37141	2	
[END])";

} // namespace

// The second run at the end must find nothing, which shows that the first one recorded the closing
// as sent.
TEST_F(Q2VehicleCosFileTest, TheSeededClosingIsWrittenLineForLineAndSentOnce)
{
    const QList<TCosFile> files = run();
    ASSERT_TRUE(result);
    // The head and its two rows.
    EXPECT_EQ(count, QStringLiteral("3\r\n"));
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.at(0).name, QStringLiteral("GKE_37141"));
    const QStringList &lines = files.at(0).lines;
    // Keeps the length of the mid() below positive: a negative one would take the whole rest of
    // the list.
    ASSERT_GT(lines.size(), 8);
    EXPECT_EQ(lines.at(1), QStringLiteral("EXPORT_ID=37141"));
    const QStringList golden = QString::fromUtf8(kGoldenClosing).split(u'\n');
    // Leaves out the first seven lines and the last one. Of 45 lines, mid(7, 37) takes indexes 7
    // to 43.
    const QStringList body = lines.mid(7, lines.size() - 8);
    for (qsizetype i = 0; i < qMax(golden.size(), body.size()); ++i)
        EXPECT_EQ(body.value(i), golden.value(i)) << "line " << i + 8;
    EXPECT_TRUE(Q2FileChecksumVerifies(lines));
    EXPECT_TRUE(run().isEmpty());
    EXPECT_EQ(count, QStringLiteral("0\r\n"));
}

TEST_F(Q2VehicleCosFileTest, ARowWithoutCarOrTypeAndADealersRow)
{
    // SetUp spared the seeded closing, so it is recorded as sent here and only 37961 remains for
    // the run.
    serverSql(QStringLiteral("insert into items_sent (org_id, table_id, identifier) values (37001, '37008', '37141')"));
    serverSql(QStringLiteral("insert into gk_elabe_head (head_id, booking_prefix, booking_year, booking_serial, "
                             "create_date, create_ugyi) values (37961, 'GKE', 2026, 37961, '2026-12-12 09:00:00', 1)"));
    serverSql(QStringLiteral("insert into gk_elabe_torzs (torzs_id, head_id, own_order_number, new_used_flag, amount, "
                             "cus_id) values (37961, 37961, null, null, 1000, 2)"));
    // The partner of the row is a dealer.
    serverSql(QStringLiteral("insert into custype (custype_id, code, description, standard_flag, dealer_flag) values "
                             "(37961, 'KERESK', 'Kereskedő', 'R', 'A')"));
    // Customer 2 is the cus_id of the row above; this link is what brings the dealer type to that
    // row.
    serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_id, custype_id) values (37961, 2, 37961)"));
    const QList<TCosFile> files = run();
    ASSERT_EQ(files.size(), 1);
    const QStringList &lines = files.at(0).lines;
    // No car: neither vehicles nor stock types.
    EXPECT_EQ(lines.count(QStringLiteral("[VEHICLEBOARD]")), 0);
    EXPECT_EQ(lines.count(QStringLiteral("[STOCKTYPE]")), 0);
    // Two lines below the section's name, past the column line, stands its first row. indexOf
    // gives -1 for a missing section, hence the check before the offset is used.
    const qsizetype types = lines.indexOf(QStringLiteral("[CUSTOMERTYPE]"));
    ASSERT_GT(types, 0);
    EXPECT_EQ(lines.at(types + 2), QStringLiteral("A\tMárkakereskedő"));
    const qsizetype items = lines.indexOf(QStringLiteral("[OTHERITEMS_1]"));
    ASSERT_GT(items, 0);
    // Neither type nor note: the description is the dash; neither order number: no code.
    EXPECT_EQ(lines.at(items + 2), QStringLiteral("GKE37961\tGKE37961\t1000\t-\t\t\t1\t\t\t\t\t\tA"));
    EXPECT_TRUE(Q2FileChecksumVerifies(lines));
}
