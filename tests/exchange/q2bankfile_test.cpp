// The bank statement file of the dealer-data export over the reference server: the
// seeded statement written line for line, the partners' addresses per run of items, a
// statement without items and the statement sent once.

#include "chooserfixture.h"

#include "exchange/core/q2file.h"
#include "exchange/q2export/q2exportrun.h"
#include "q2filecheck.h"

using namespace choosertest;
using namespace qiro::exchange;

namespace {

// Runs the bank voucher export against the reference server and captures what it would send
// instead of passing it on. The fixture marks the other statements as sent, so the run meets just
// those a case leaves pending; its run() collects the files by name and lines and keeps the
// announced count and the outcome in members. Finished statements are recorded in items_sent on
// the server, which is why a second run in the same case finds nothing. The expected text stands
// in one template, filled with the ids and guids that the server generated.
struct TBankFile
{
    QString name;
    QStringList lines;
};

class Q2BankFileTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Only the statements this case names are still to be sent.
        serverSql(QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) select 37001, "
                                 "'37005', to_char(id) from bank_document where id <> 37141"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // Makes a new export over the same session at each call and returns the files it produced. The
    // members result and count are overwritten, so they must be checked before the next call.
    QList<TBankFile> run()
    {
        QList<TBankFile> files;
        bool stop = false;
        TQ2ExportRun run(session.get());
        // Both dates are null, so the request carries no period; the pending statements alone
        // decide what is written.
        result = run.Run(
            {37001, Q2Bit(EQ2Kind::BankVoucher), QDate(), QDate()},
            [&](const QString &command, const QString &data, const QString &fileName) {
                // Two commands matter here: the start gives the number of files as text, such as
                // "1\r\n", and the header command brings a file's name with its content. Others
                // are ignored.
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

// The seeded statement after its header; %1 and %2 are the partners' generated guids, %3
// the fleet partner's id.
const char *const kGoldenStatement = R"([BANKPLACE]
{ID	INVOICENUMBER	LEADER}
1	11700000-12345678-00000000	OTP Bank Nyrt.
[END]
[USER]
{ID	NAME}
1	Rendszergazda
[END]
[CODE]
{ID	CODETYPE	INOUTTYPE	CLAIMCODE	OWNCLAIMCODEID	NAME}
10	B	B	BEFIZ	P01	Készpénz befizetés
[END]
[CODE]
{ID	CODETYPE	INOUTTYPE	CLAIMCODE	OWNCLAIMCODEID	NAME}
11	B	K	KIFIZ	P02	Készpénz kifizetés
[END]
[COSTCENTER]
{ID	CODE	NAME}
2	SZERV	Szerviz
[END]
[ADDRESS]
{ID	CUS_GUID	NAME	CITY	STREET	ZIPCODE	VATNUMBER	ICO_CODE	PHONE	BANKINVOICENUMBER}
%3	%1	Dunakanyar Flotta Kft.	Szentendre	Dunakanyar krt. 3.	2000	23456789-2-13		+36 26 555 020	
[END]
[ADDRESS]
{ID	CUS_GUID	NAME	CITY	STREET	ZIPCODE	VATNUMBER	ICO_CODE	PHONE	BANKINVOICENUMBER}
3	%2	Alpen Autohandel GmbH	Wien	Ringstraße 8.	1010			+43 1 555 0303	10400000-50505050-00000000
[END]
[ADDRESS]
{ID	CUS_GUID	NAME	CITY	STREET	ZIPCODE	VATNUMBER	ICO_CODE	PHONE	BANKINVOICENUMBER}
%3	%1	Dunakanyar Flotta Kft.	Szentendre	Dunakanyar krt. 3.	2000	23456789-2-13		+36 26 555 020	
[END]
[PROJECTS]
{NAME	ID}
Flotta karbantartás 2024	PRJ-FLOTTA-2024
[END]
[CURRENCY]
{ID	NAME	SHORTNAME}
1	Magyar forint	HUF
[END]
[BANKHEADER]
{ID	BANKINVOICENUMBER	VOUCHERNUMBER	OPENBALANCE	EXPENSES	INCOMES	DATE	USERID	OPENBALANCE_DEV	EXPENSES_DEV	INCOMES_DEV	DEVIZATYPE	DEVIZATYPE_1}
37141	11700000-12345678-00000000	BK-2026/0141	1711000,5	180000	426500,25	2026.12.07	1	1711000,5	180000	426500,25	1	1
[END]
[BANKITEMS]
{ID	DESCRIPTION	SUM	HEADERID	CODEID	DEVIZATYPEID	ADDRESSID	EQUALIZATIONINVOICE	INOUTCODE	VIN	PROJECT_GUID	COSTCENTERCODE	CURR_VALUE	DEVIZATYPE_1	RATE	SVTK}
37141	GYJ-2026/000001 kiegyenlítése	381000	37141	10	1	%3	37141	B		PRJ-FLOTTA-2024	2	381000	1	1	1
37142	Alkatrész beszerzés december	180000	37141	11	1	3		K				180000	1	1	2
37143	Előleg flotta karbantartásra	45500,25	37141	10	1	%3		B				45500,25	1	1	1
[END])";

} // namespace

// Compares the file in parts: single header lines, then the body against the template, then the
// checksum. In the template the fleet partner's address comes twice, because the items run fleet,
// partner 3, fleet and a new block starts whenever the partner changes.
TEST_F(Q2BankFileTest, TheSeededStatementIsWrittenLineForLineAndSentOnce)
{
    const QList<TBankFile> files = run();
    ASSERT_TRUE(result);
    EXPECT_EQ(count, QStringLiteral("1\r\n"));
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.at(0).name, QStringLiteral("B_37141"));
    const QStringList &lines = files.at(0).lines;
    // Guards the fixed positions used below; without it a short file would make at() fail instead
    // of reporting.
    ASSERT_GT(lines.size(), 8);
    EXPECT_EQ(lines.at(1), QStringLiteral("EXPORT_ID=37141"));
    EXPECT_EQ(lines.at(4), QStringLiteral("DATE=") + Q2Date(dm->GetServerDateTime().date()));
    // The three values go in with a single arg() call, which replaces repeated markers such as %1
    // together and does not search the inserted values for further markers.
    const QStringList golden =
        QString::fromUtf8(kGoldenStatement)
            .arg(
                serverValue(QStringLiteral("select cus_guid from customer where cus_id = ") + dunakanyarId()),
                serverValue(QStringLiteral("select cus_guid from customer where cus_id = 3")), dunakanyarId())
            .split(u'\n');
    // Skips the seven header lines and the last line. A file of 20 lines leaves the 12 at indexes
    // 7 to 18.
    const QStringList body = lines.mid(7, lines.size() - 8);
    for (qsizetype i = 0; i < qMax(golden.size(), body.size()); ++i)
        EXPECT_EQ(body.value(i), golden.value(i)) << "line " << i + 8;
    EXPECT_TRUE(Q2FileChecksumVerifies(lines));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from items_sent where org_id = 37001 and table_id = '37005' "
                                         "and identifier = '37141'")),
              QStringLiteral("1"));
    // The first run recorded the statement, so the second announces zero and writes no file.
    EXPECT_TRUE(run().isEmpty());
    EXPECT_EQ(count, QStringLiteral("0\r\n"));
}

// Two items in a row with partner 2 share one address block, and the third item, without a
// partner, adds none. As no item names a currency or cost centre, those blocks must be absent.
TEST_F(Q2BankFileTest, OnePartnersItemsGiveOneAddressAndNoCurrencyWithoutOne)
{
    // Two statements are added, but the items below belong to 37961 alone, which leaves 37962
    // empty.
    serverSql(QStringLiteral("insert into bank_document (id, guid, bank_account_id, document_number, "
                             "document_number_external, document_date) values (37961, '{q2-bank-37961}', 1, "
                             "'BK-2026/0961', 961, '2026-12-08 00:00:00'), (37962, '{q2-bank-37962}', 1, "
                             "'BK-2026/0962', 962, '2026-12-09 00:00:00')"));
    serverSql(QStringLiteral("insert into bank_document_item (id, guid, customer_id, item_amount, in_out, "
                             "bank_document_id, item_no, memo) values (37961, '{q2-bi-1}', 2, 1000, 1, 37961, 1, 'A'), "
                             "(37962, '{q2-bi-2}', 2, 2000, 1, 37961, 2, 'B'), (37963, '{q2-bi-3}', null, 15, 2, "
                             "37961, 3, 'Bankköltség')"));
    // Takes the seeded statement out as well, so exactly the two new ones remain to be sent.
    serverSql(QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) values (37001, '37005', "
                             "'37141')"));
    const QList<TBankFile> files = run();
    ASSERT_EQ(files.size(), 2);
    const QStringList &items = files.at(0).lines;
    EXPECT_EQ(items.count(QStringLiteral("[ADDRESS]")), 1);
    EXPECT_EQ(items.count(QStringLiteral("[CURRENCY]")), 0);
    EXPECT_EQ(items.count(QStringLiteral("[COSTCENTER]")), 0);
    EXPECT_TRUE(Q2FileChecksumVerifies(items));
    // A statement without items still closes its items.
    EXPECT_EQ(files.at(1).name, QStringLiteral("B_37962"));
    const QStringList &empty = files.at(1).lines;
    const qsizetype at = empty.indexOf(QStringLiteral("[BANKITEMS]"));
    // indexOf gives -1 for a missing block, so this must hold before the position is used.
    ASSERT_GT(at, 0);
    // The block name is followed by its column line; [END] directly after that means there are no
    // item lines.
    EXPECT_EQ(empty.at(at + 2), QStringLiteral("[END]"));
    EXPECT_EQ(empty.count(QStringLiteral("[ADDRESS]")), 0);
    // The statement without items counts as sent too, so it will not be offered again.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from items_sent where org_id = 37001 and table_id = '37005' "
                                         "and identifier in ('37961', '37962')")),
              QStringLiteral("2"));
}
