// The cash document file of the dealer-data export over the reference server: a cash
// document of the test written line for line, the partners' addresses, a document
// without currencies and receipts left to their invoices.

#include "chooserfixture.h"

#include "exchange/core/q2file.h"
#include "exchange/q2export/q2exportrun.h"
#include "q2filecheck.h"

using namespace choosertest;
using namespace qiro::exchange;

namespace {

// Runs the cashier voucher export on one cash document that the fixture builds with four items,
// and captures the files in memory. The documents already on the server are marked as sent before
// the new one is inserted, an order that leaves just this one pending. Cases then alter the
// document, its invoice or a system parameter on the server and call run() again, which refreshes
// the result and count members. Sending is recorded in items_sent under the document's row id, so
// a document that went out must be removed from there before it can be written again.
struct TCashFile
{
    QString name;
    QStringList lines;
};

class Q2CashFileTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Only the documents of this case are still to be sent.
        serverSql(QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) select 37001, "
                                 "'37003', to_char(rowid) from cash_doc_cache"));
        // The amount is the sum of the items below: 100000 + 20000 + 8000.5 + 500 = 128500.5. The
        // blanks around the memo are there to be trimmed in the file.
        serverSql(QStringLiteral(
                      "insert into cash_doc_cache (document_guid, ptar_id, in_out, currency_id, "
                      "document_amount, document_amount_curr, create_user_id, memo, cus_id, "
                      "document_number, document_date) values ('q2-cash-37961', 1, 1, 1, 128500.5, "
                      "128500.5, 1, ' Szerviz és alkatrész ', %1, 'ABCDE1234567', '2026-12-09 11:30:00')")
                      .arg(dunakanyarId()));
        // The items cover the variants: the first refers to an invoice and a project, whose braces
        // are dropped in the file; the second is 50 in currency 2 at a rate of 400, thus 20000;
        // the last returns to the partner of the first.
        serverSql(QStringLiteral(
                      "insert into cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, "
                      "item_amount_curr_f, item_description, ref_document_number, currency_id, "
                      "rate_amount, pretence_id, customer_id, project_guid) values "
                      "(37961, 'q2-cash-37961', 1, 100000, 100000, 'Munkadíj', 'GYJ-2026/000001', 1, 1, "
                      "10, %1, '{PRJ-FLOTTA-2024}'), "
                      "(37962, 'q2-cash-37961', 2, 20000, 50, 'Alkatrész', null, 2, 400, 10, 3, null), "
                      "(37963, 'q2-cash-37961', 3, 8000.5, 8000.5, 'Alkatrész', null, 1, 1, 10, 3, null), "
                      "(37964, 'q2-cash-37961', 4, 500, 500, 'Kerekítés', null, 1, 1, 10, %1, null)")
                      .arg(dunakanyarId()));
        // The row id is assigned by the server, so it is read back; it serves as the file name's
        // number, the export id and the identifier in items_sent.
        id = serverValue(QStringLiteral("select rowid from cash_doc_cache where document_guid = 'q2-cash-37961'"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // Returns the files of one new export over the current session, while the success flag and the
    // announced count go to the members and replace those of the previous call.
    QList<TCashFile> run()
    {
        QList<TCashFile> files;
        bool stop = false;
        TQ2ExportRun run(session.get());
        result = run.Run(
            {37001, Q2Bit(EQ2Kind::CashierVoucher), QDate(), QDate()},
            [&](const QString &command, const QString &data, const QString &fileName) {
                // The count is kept as sent, line end included: "1\r\n" for one document.
                if (command == kQ2StartSendData)
                    count = data;
                if (command == kQ2DataHeader)
                    files.append({fileName, Q2FileLines(data)});
            },
            stop);
        return files;
    }

    bool result = false;
    QString count, id;
};

// The test's document after its header: %1 and %2 the partners' guids, %3 its id, %4 the
// fleet partner's id.
const char *const kGoldenCashDocument = R"([CASHIERPLACE]
{ID	NAME}
1	Főpénztár
[END]
[USER]
{ID	NAME}
1	Rendszergazda
[END]
[ADDRESS]
{ID	CUS_GUID	NAME	CITY	STREET	ZIPCODE	VATNUMBER	ICO_CODE	PHONE	BANKINVOICENUMBER}
%4	%1	Dunakanyar Flotta Kft.	Szentendre	Dunakanyar krt. 3.	2000	23456789-2-13		+36 26 555 020	
[END]
[ADDRESS]
{ID	CUS_GUID	NAME	CITY	STREET	ZIPCODE	VATNUMBER	ICO_CODE	PHONE	BANKINVOICENUMBER}
3	%2	Alpen Autohandel GmbH	Wien	Ringstraße 8.	1010			+43 1 555 0303	10400000-50505050-00000000
[END]
[PROJECTS]
{NAME	ID}
Flotta karbantartás 2024	PRJ-FLOTTA-2024
[END]
[CODE]
{ID	CODETYPE	INOUTTYPE	CLAIMCODE	OWNCLAIMCODEID	NAME}
10	P	B	BEFIZ	P01	Készpénz befizetés
[END]
[CURRENCY]
{ID	NAME	SHORTNAME}
1	Magyar forint	HUF
[END]
[CURRENCY]
{ID	NAME	SHORTNAME}
2	Euró	EUR
[END]
[CASHIERHEADER]
{CASSAID	ID	VOUCHERNUMBER	SUM	NOTE	DATE	ADDRESSID	INOUTCODE	USERID	CURR_VALUE}
1	%3	ABCDE4567	128500,5	Szerviz és alkatrész	2026.12.09	%4	B	1	128500,5
[END]
[CASHIERITEMS]
{ID	CODETEXT	SUM	TRANSACTION	DEVIZATYPEID	HEADERID	CODEID	EQUALIZATIONINVOICE	VIN	ADDRESSID	PROJECT_GUID	CURR_VALUE	DEVIZATYPE_1	RATE	SVTK}
37961	Munkadíj	100000		1	%3	10	37141		%4	PRJ-FLOTTA-2024	100000	1	1	1
37962	Alkatrész	20000		1	%3	10			3		50	2	400	1
37963	Alkatrész	8000,5		1	%3	10			3		8000,5	1	1	1
37964	Kerekítés	500		1	%3	10			%4		500	1	1	1
[END])";

} // namespace

// Checks the name and id, the body line by line, the checksum and the sent record. The template
// has two address blocks although the items run fleet, 3, 3, fleet: the fleet partner is not
// repeated when it returns in the last item.
TEST_F(Q2CashFileTest, TheDocumentIsWrittenLineForLineAndSentOnce)
{
    const QList<TCashFile> files = run();
    ASSERT_TRUE(result);
    EXPECT_EQ(count, QStringLiteral("1\r\n"));
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.at(0).name, QStringLiteral("P_") + id);
    const QStringList &lines = files.at(0).lines;
    ASSERT_GT(lines.size(), 8);
    EXPECT_EQ(lines.at(1), QStringLiteral("EXPORT_ID=") + id);
    // A twelve-character number: its first five and last four characters.
    const QStringList golden =
        QString::fromUtf8(kGoldenCashDocument)
            .arg(
                serverValue(QStringLiteral("select cus_guid from customer where cus_id = ") + dunakanyarId()),
                serverValue(QStringLiteral("select cus_guid from customer where cus_id = 3")), id,
                dunakanyarId())
            .split(u'\n');
    // Leaves out the seven header lines and the last line, which the template does not contain.
    const QStringList body = lines.mid(7, lines.size() - 8);
    // Going to the longer length reports lines missing at the end as well as surplus ones,
    // numbered as in the file.
    for (qsizetype i = 0; i < qMax(golden.size(), body.size()); ++i)
        EXPECT_EQ(body.value(i), golden.value(i)) << "line " << i + 8;
    EXPECT_TRUE(Q2FileChecksumVerifies(lines));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from items_sent where org_id = 37001 and table_id = '37003' "
                                         "and identifier = '%1'")
                              .arg(id)),
              QStringLiteral("1"));
    // Nothing changed since the first run except the sent record, which is enough to leave the
    // document out.
    EXPECT_TRUE(run().isEmpty());
    EXPECT_EQ(count, QStringLiteral("0\r\n"));
}

// With all items moved to the document's own partner, one address is enough. The document row
// keeps its currency 1, yet no currency block may appear, since the items name none.
TEST_F(Q2CashFileTest, TheDocumentsPartnerAloneAndNoCurrencyWithoutOne)
{
    serverSql(QStringLiteral("update cash_doc_cache_item set customer_id = %1, currency_id = null where "
                             "document_guid = 'q2-cash-37961'")
                  .arg(dunakanyarId()));
    const QList<TCashFile> files = run();
    ASSERT_EQ(files.size(), 1);
    const QStringList &lines = files.at(0).lines;
    EXPECT_EQ(lines.count(QStringLiteral("[ADDRESS]")), 1);
    EXPECT_EQ(lines.count(QStringLiteral("[CURRENCY]")), 0);
    EXPECT_TRUE(Q2FileChecksumVerifies(lines));
}

// A document linked to an invoice is held back while the parameter is 'Y' and written when it is
// null.
TEST_F(Q2CashFileTest, AReceiptGoesWithItsInvoiceWhenReceiptsAreBookedApart)
{
    serverSql(QStringLiteral("update invoice set cash_doc_guid = 'q2-cash-37961' where inv_id = 37141"));
    const struct
    {
        bool apart;
        int files;
    } cases[] = {{true, 0}, {false, 1}};
    for (const auto &c : cases) {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'receipt_not_to_account'")
                      .arg(c.apart ? QStringLiteral("'Y'") : QStringLiteral("null")));
        // The flag was changed directly on the server, so the session's cached parameters have to
        // be read again before the run.
        dm->ReloadSysParamCache();
        EXPECT_EQ(run().size(), c.files) << c.apart;
        // Holding the document back still counts as a successful run.
        EXPECT_TRUE(result);
    }
    // Receipt documents of the till are never sent as cash documents.
    serverSql(QStringLiteral("delete from items_sent where org_id = 37001 and table_id = '37003' and identifier = "
                             "'%1'")
                  .arg(id));
    // The sent record was just removed and the parameter is null after the last case, so the
    // receipt mark is what keeps the document out of this run.
    serverSql(QStringLiteral("update cash_doc_cache set is_receipt_document = 'Y' where document_guid = "
                             "'q2-cash-37961'"));
    EXPECT_TRUE(run().isEmpty());
}
