// The invoice file of the dealer-data export over the reference server: the seeded
// workshop invoice with its insurer written line for line, the switches that add head
// columns, a second run that sends nothing again, the date filter and a stop between
// two invoices.

#include "chooserfixture.h"

#include "base/clock.h"
#include "exchange/core/q2file.h"
#include "exchange/q2export/q2exportrun.h"
#include "q2filecheck.h"

#include <QRegularExpression>

using namespace choosertest;
using namespace qiro::exchange;

namespace {

// One file as the export handed it over: its name, and its data already cut into lines so that a
// case can find a section by index.
struct TInvoiceFile
{
    QString name;
    QStringList lines;
};

// Runs the export through the test's own session and catches what it sends. Each call of run()
// returns the files and overwrites result and, when the start command arrives, count, so a case
// must check these two before it runs the export again.
class Q2InvoiceFileTest : public ChooserSessionTest
{
protected:
    // The marks are written once, here: an invoice that a case inserts later has none and is
    // therefore offered to the next run beside 37141. The insert passes over invoices that are
    // marked already.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Only the invoices this case names are still to be sent to the organisation.
        serverSql(QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) select 37001, "
                                 "'37001', to_char(inv_id) from invoice where inv_id <> 37141"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // The defaults send invoice vouchers with no period and no stop. stopAfter counts delivered
    // files; -1 never equals a list size, so the flag then stays down.
    QList<TInvoiceFile> run(const QDate &from = QDate(), const QDate &to = QDate(), int stopAfter = -1,
                            TQ2VoucherTypes kinds = Q2Bit(EQ2Kind::InvoiceVoucher))
    {
        QList<TInvoiceFile> files;
        // Declared outside the callback because both sides use it: the callback raises it while
        // Run is still working, and the same variable is Run's last argument.
        bool stop = false;
        // From here on the name run means this local object and hides the method.
        TQ2ExportRun run(session.get());
        result = run.Run(
            {37001, kinds, from, to},
            [&](const QString &command, const QString &data, const QString &fileName) {
                // The start command carries the number of vouchers as text. If it never came,
                // count would keep the value of the run before.
                if (command == kQ2StartSendData)
                    count = data;
                // Of the remaining commands just this one brings a file; the others are passed
                // over without a trace in the test.
                if (command != kQ2DataHeader)
                    return;
                // The file is added before its number is compared, so stopAfter = 1 raises the
                // flag during the delivery of the first file, not at the start of the second.
                files.append({fileName, Q2FileLines(data)});
                if (files.size() == stopAfter)
                    stop = true;
            },
            stop);
        return files;
    }

    // On is stored as 'Y' and off as null, not as 'N'. This is an update, so the code needs a row
    // in system_params already; without one, no row changes.
    void setFlag(const char *code, bool on)
    {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = '%2'")
                      .arg(on ? QStringLiteral("'Y'") : QStringLiteral("null"), QString::fromLatin1(code)));
        // The parameters are cached in dm, so a change made directly in the table has to be
        // followed by a reload before the next run.
        dm->ReloadSysParamCache();
    }

    // Lists the recorded invoices among 37141 and the ids starting with 3796, which the cases use
    // for their own rows. The filter is needed because SetUp marks the other invoices too. The
    // inner select sorts the ids, which gives a fixed text such as "37141,37962".
    QString sentInvoices()
    {
        return serverValue(QStringLiteral("select group_concat(identifier, ',') from (select identifier from "
                                          "items_sent where org_id = 37001 and table_id = '37001' and (identifier "
                                          "= '37141' or identifier like '3796%') order by identifier)"));
    }

    // What the last Run returned: true also when there was nothing to send, false when it was
    // stopped.
    bool result = false;
    // Kept as the raw text with its line end, for example "1\r\n", so the cases compare strings
    // and not numbers.
    QString count;
};


// The seeded invoice as the receiver gets it, after the header; %1 is the partner's
// generated guid.
const char *const kGoldenInvoice = R"([ADDRESS]
{ID	CUS_GUID	NAME	CITY	STREET	ZIPCODE	VATNUMBER	ICO_CODE	PHONE	BANKINVOICENUMBER}
%2	%1	Dunakanyar Flotta Kft.	Szentendre	Dunakanyar krt. 3.	2000	23456789-2-13		+36 26 555 020	
[END]
[ADDRESS]
{ID	CUS_GUID	NAME	CITY	STREET	ZIPCODE	VATNUMBER	ICO_CODE	PHONE	BANKINVOICENUMBER}
37141	6F1F0C2A371410000000000000037141	Alföldi Biztosító Zrt.	Budapest	Váci út 37.	1134	10920044-2-44	6512	+36 1 555 3714	10300002-10371418
[END]
[USER]
{ID	NAME}
1	Rendszergazda
[END]
[PAYTYPE]
{ID	NAME}
2	Átutalás 8 nap
[END]
[CURRENCY]
{ID	NAME	SHORTNAME}
1	Magyar forint	HUF
[END]
[CURRENCY]
{ID	NAME	SHORTNAME}
2	Euró	EUR
[END]
[CURRENCY]
{ID	NAME	SHORTNAME}
3	Amerikai dollár	USD
[END]
[CURRENCY]
{ID	NAME	SHORTNAME}
4	Cseh korona	CZK
[END]
[VATCODES]
{ID	NAME	VAT%}
1	27% ÁFA	27
[END]
[ARTICLEGROUP]
{ID	CODE	NAME	PARTGROUP_TYPE}
1	ALK	Alkatrész értékesítés	A
[END]
[CUSTOMERTYPE]
{ID	NAME	}
A	Márkakereskedő
[END]
[CENTRALSTATISTICALOFFICENUMBER]
{ID	TYPE	NAME	NUMBER}
11	VTSZ	Gépjármű alkatrészek	8708
13	SZJ	Gépjárműjavítás	50.20
[END]
[COSTCENTER]
{ID	CODE	NAME}
2	SZERV	Szerviz
[END]
[CODE]
{ID	CODETYPE	INOUTTYPE	CLAIMCODE	OWNCLAIMCODEID	NAME}
1	S	K	ALKERT	101	Alkatrész értékesítés
[END]
[CODE]
{ID	CODETYPE	INOUTTYPE	CLAIMCODE	OWNCLAIMCODEID	NAME}
3	S	K	MUNKA	102	Munkadíj
[END]
[TRANSACTION_TYPE]
{ID	NAME}
U102001	Biztosítói javítás alkatrész
[END]
[SERVICE_TYPE]
{ID	NAME}
S000000004	
[END]
[SERVICE_TYPE]
{ID	NAME}
S001002004	Biztosítói javítás, karosszéria
[END]
[SERVICE_TYPE]
{ID	NAME}
S002002004	Biztosítói javítás, fényezés
[END]
[PROJECTS]
{NAME	ID}
Flotta karbantartás 2024	PRJ-FLOTTA-2024
[END]
[BRAND]
{ID	NAME}
1	FORD
[END]
[INVOICEHEADER]
{INVOICENUMBER	FILINGNUMBER	VARIABLE_SYMBOL	ID	FULFILLDATE	INVOICESTOREDATE	INVOICESETOUTDATE	FILINGDATE	PAYDEADLINE	VATDATA	ADDRESSID	CUSTYPEID	INSURANCEID	INOUTCODE	USERID	PAYTYPEID	STORNOTARGET	COSTCENTERCODE	NOTE1	NOTE2	EXPORT_INVOICE	EXPORT_TYPE	RECORD_CRE_DATE	SVTK}
GYJ-2026/000001	GYJ-2026/000001	37141	37141	2026.12.02	2026.12.03	2026.12.03	2026.12.03	2026.12.11	2026.12.02	%2	A	37141	K	1	2			Törésjavítás kárszám 2026/4471	Önrész: 50 000 Ft		0	2026.12.03	1
[END]
[INVOICEITEMS]
{ID	HEADERID	NET	VAT	DEVIZATYPEID	CENTRALSTATISTICALOFFICEID	DESCRIPTION	CODEID	VATCODE	ITEMTYPE	COSTCENTERCODE	ARTICLEGROUPID	TRANSACTIONTYPEID	SERVICETYPEID	VIN	CAR_ID	ORDERID	PROJECT_GUID	DEPOSIT_INVOICE	INVOICE_ID	STOCKTYPE	CURR_NET	CURR_VAT	DEVIZATYPE_1	RATE	ART_NUMBER	TARGETSITE	BRANDID	SCODE	ELABE	HGKPROFIT	REVERSE_VAT}
37141	37141	12500	3375	1	11	Hűtőrács első, krómozott díszléccel, fényezett kivitelben, k	1	1	Munkalap számla	2	1	U102001	S001002004	WVWZZZ1KZ9W371410		WO-37141	PRJ-FLOTTA-2024			U	12500	3375	1	1	1K8853651B	001	1		0	0	
37142	37141	287500	77625	1	13	Karosszéria javítás	3	1	Munkalap számla	2			S002002004	WVWZZZ1KZ9W371410		WO-37141				S	287500	77625	1	1		001	1		0	0	
[END])";

// Gives one column's value from each row of the first section with that name; later sections of
// the same name are not read. A missing section or column gives an empty list, while a column that
// is present but blank gives a list holding an empty string. The cases rely on that difference.
QStringList Column(const QStringList &lines, const QString &section, const QString &column)
{
    const qsizetype at = lines.indexOf(u'[' + section + u']');
    if (at < 0)
        return {};
    // The line after the section's name holds the column titles in braces: "{ID\tNAME}" loses its
    // first and last character and splits into ID and NAME.
    const QStringList columns = lines.at(at + 1).mid(1).chopped(1).split(u'\t');
    const qsizetype index = columns.indexOf(column);
    QStringList values;
    // Rows start two lines below the section's name and end at [END]. An unknown column has index
    // -1, which keeps the loop from starting. A row shorter than its titles yields an empty string
    // through value().
    for (qsizetype i = at + 2; index >= 0 && i < lines.size() && lines.at(i) != QLatin1String("[END]"); ++i)
        values.append(lines.at(i).split(u'\t').value(index));
    return values;
}

} // namespace

// Compares the file in three parts: the seven header lines, the body against the golden text, and
// the checksum line through the receiver's own check. A second run then shows that the record in
// items_sent holds the invoice back.
TEST_F(Q2InvoiceFileTest, TheSeededInvoiceIsWrittenLineForLineAndSentOnce)
{
    const QList<TInvoiceFile> files = run();
    ASSERT_TRUE(result);
    EXPECT_EQ(count, QStringLiteral("1\r\n"));
    ASSERT_EQ(files.size(), 1);
    // The invoice number GYJ-2026/000001 appears in the file name with its slash turned into an
    // underscore.
    EXPECT_EQ(files.at(0).name, QStringLiteral("S_GYJ-2026_000001"));
    const QStringList &lines = files.at(0).lines;
    // Nine lines are the least that leave a body: seven of header, one of content and the
    // checksum. The slices below count on it.
    ASSERT_GT(lines.size(), 8);
    // The date is taken from the server's clock, as the test's machine may run on another one.
    EXPECT_EQ(lines.mid(0, 7), (QStringList{QStringLiteral("[HEADER]"), QStringLiteral("EXPORT_ID=37141"),
                                            QStringLiteral("CHAR_SET=win2"), QStringLiteral("SEPARATOR_CHAR=9"),
                                            QStringLiteral("DATE=") + Q2Date(dm->GetServerDateTime().date()),
                                            QStringLiteral("SITE=001"), QStringLiteral("[END]")}));
    // Both values go in with one call, so a percent sign inside the first is not taken for a
    // placeholder. The numbers decide, not the positions: %2 stands before %1 in the text. The
    // other percent signs, in "VAT%}" and "27% ÁFA", have no digit after them and stay as they
    // are.
    const QStringList golden =
        QString::fromUtf8(kGoldenInvoice)
            .arg(
                serverValue(QStringLiteral("select cus_guid from customer where cus_id = ") + dunakanyarId()),
                dunakanyarId())
            .split(u'\n');
    // Drops the seven header lines and the checksum line, hence the eight.
    const QStringList body = lines.mid(7, lines.size() - 8);
    for (qsizetype i = 0; i < qMax(golden.size(), body.size()); ++i)
        EXPECT_EQ(body.value(i), golden.value(i)) << "line " << i + 8;
    EXPECT_TRUE(Q2FileChecksumVerifies(lines));
    EXPECT_EQ(sentInvoices(), QStringLiteral("37141"));

    // Sent once: the next run has nothing.
    EXPECT_TRUE(run().isEmpty());
    // A run with nothing to send still counts as a success; just the number tells the difference.
    EXPECT_TRUE(result);
    EXPECT_EQ(count, QStringLiteral("0\r\n"));
}

// With both switches on, four columns stand between RECORD_CRE_DATE and SVTK, which are neighbours
// in the golden text. The invoice is sent twice, first with a cash document and then without.
TEST_F(Q2InvoiceFileTest, TheSwitchesAddTheirHeadColumnsAndTheReceipt)
{
    setFlag("inv_deposit_storno", true);
    setFlag("receipt_not_to_account", true);
    // The guid written here is the key under which the row inserted next into cash_doc_cache is
    // found.
    serverSql(QStringLiteral("update invoice set deposit_value = 25000.5, cash_doc_guid = 'q2-cash-37961' "
                             "where inv_id = 37141"));
    serverSql(QStringLiteral("insert into cash_doc_cache (document_guid, ptar_id, in_out, currency_id, "
                             "document_amount, cus_id, document_number, document_date) values ('q2-cash-37961', 2, 1, "
                             "1, 381000, 2, 'PB001-2026-0042', '2026-12-03 10:00:00')"));
    // The database hands out the rowid, so the expected CASHEADER has to be read back instead of
    // written into the test.
    const QString cashHeader = serverValue(
        QStringLiteral("select rowid from cash_doc_cache where document_guid = 'q2-cash-37961'"));
    QList<TInvoiceFile> files = run();
    ASSERT_EQ(files.size(), 1);
    const QStringList &lines = files.at(0).lines;
    const qsizetype at = lines.indexOf(QStringLiteral("[INVOICEHEADER]"));
    ASSERT_GT(at, 0);
    EXPECT_TRUE(lines.at(at + 1).endsWith(
        QStringLiteral("\tRECORD_CRE_DATE\tDEPOSIT\tCASSAID\tCASHEADER\tVOUCHERNUMBER\tSVTK}")));
    // A value row with fewer or more fields than titles would shift the columns behind the gap,
    // and the lookups by name below would read the wrong fields.
    EXPECT_EQ(lines.at(at + 2).split(u'\t').size(), lines.at(at + 1).split(u'\t').size());
    // Amounts are written with a decimal comma: 25000.5 becomes 25000,5.
    EXPECT_EQ(Column(lines, QStringLiteral("INVOICEHEADER"), QStringLiteral("DEPOSIT")),
              QStringList{QStringLiteral("25000,5")});
    EXPECT_EQ(Column(lines, QStringLiteral("INVOICEHEADER"), QStringLiteral("CASSAID")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(Column(lines, QStringLiteral("INVOICEHEADER"), QStringLiteral("CASHEADER")), QStringList{cashHeader});
    // The first five and the last four characters of the receipt's number.
    EXPECT_EQ(Column(lines, QStringLiteral("INVOICEHEADER"), QStringLiteral("VOUCHERNUMBER")),
              QStringList{QStringLiteral("PB0010042")});
    // The cash desk named in the head must also be listed in a section of its own, so that the
    // receiver can resolve the id.
    EXPECT_EQ(Column(lines, QStringLiteral("CASHIERPLACE"), QStringLiteral("ID")), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(Q2FileChecksumVerifies(lines));

    // Without a receipt the three columns stay, empty.
    serverSql(QStringLiteral("delete from items_sent where org_id = 37001 and identifier = '37141'"));
    serverSql(QStringLiteral("update invoice set cash_doc_guid = null where inv_id = 37141"));
    // This run finds the invoice again because its sent mark was deleted above; clearing the guid
    // alone would give no file.
    files = run();
    ASSERT_EQ(files.size(), 1);
    const QStringList &again = files.at(0).lines;
    // One empty string, not an empty list: the column is still among the titles and its value is
    // blank.
    EXPECT_EQ(Column(again, QStringLiteral("INVOICEHEADER"), QStringLiteral("CASSAID")), QStringList{QString()});
    EXPECT_EQ(Column(again, QStringLiteral("INVOICEHEADER"), QStringLiteral("VOUCHERNUMBER")), QStringList{QString()});
    EXPECT_TRUE(again.indexOf(QStringLiteral("[CASHIERPLACE]")) < 0);
    setFlag("inv_deposit_storno", false);
    setFlag("receipt_not_to_account", false);
}

TEST_F(Q2InvoiceFileTest, TheElabeConditionStartsAfterTheFirstDayOf2004)
{
    EXPECT_FALSE(Q2ElabeCondition(true, QStringLiteral("2004.01.01")));
    EXPECT_TRUE(Q2ElabeCondition(true, QStringLiteral("2004.01.02")));
    EXPECT_FALSE(Q2ElabeCondition(false, QStringLiteral("2004.01.02")));
    EXPECT_FALSE(Q2ElabeCondition(true, QString()));
}

// One store move of two pieces is tied to the first invoice line, and the invoice is sent twice:
// as a sale, then with its amounts negated. The second line has no store move, so its cost stays 0
// and its booking code empty.
TEST_F(Q2InvoiceFileTest, SoldStockCarriesItsCostAndItsStoreBookingCode)
{
    setFlag("send_elabe", true);
    // Move and invoice line point at each other: invitem_id is set here, and storemove_id by the
    // update that follows.
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, certified_purchprice, "
                             "book_id, invitem_id) values (37961, 37961, 1, 2, 412.345, 9604, 37141)"));
    serverSql(QStringLiteral("update inv_item set storemove_id = 37961 where invitem_id = 37141"));
    // The expected costs are whole numbers, which holds just while the home currency has no
    // decimals. With two decimals 824.69 would stay unrounded, so the case stops here if the
    // setting differs.
    ASSERT_EQ(serverValue(QStringLiteral("select dec from currency where currency_id = def_currency()")),
              QStringLiteral("0"));
    // The cost is two times 412,345 (824,69), to the forint's whole units, with the sign of
    // the line's net: the part sold, then the same part given back.
    const struct
    {
        // change is the statement run before the pass, null for the first one, which uses the
        // invoice as seeded. Nothing undoes it, so the order of the rows matters.
        const char *what, *change, *elabe;
    } cases[] = {{"sold", nullptr, "825"},
                 {"given back",
                  "update inv_item set netto = -netto, tax_value = -tax_value, curr_netto = -curr_netto, curr_vat = "
                  "-curr_vat where invitem_id = 37141",
                  "-825"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The first pass recorded the invoice as sent. The second has to delete that mark as well
        // as turn the amounts, or it would get no file.
        if (c.change) {
            serverSql(QString::fromLatin1(c.change));
            serverSql(QStringLiteral("delete from items_sent where org_id = 37001 and identifier = '37141'"));
        }
        const QList<TInvoiceFile> files = run();
        ASSERT_EQ(files.size(), 1);
        const QStringList &lines = files.at(0).lines;
        EXPECT_EQ(Column(lines, QStringLiteral("INVOICEITEMS"), QStringLiteral("ELABE")),
                  (QStringList{QString::fromLatin1(c.elabe), QStringLiteral("0")}));
        // The code is the store move's book_id, not the code of the invoice line, which is 1.
        EXPECT_EQ(Column(lines, QStringLiteral("INVOICEITEMS"), QStringLiteral("SCODE")),
                  (QStringList{QStringLiteral("9604"), QString()}));
        // The store move's booking code joins the codes of the lines.
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^9604\tS\t"))).size(), 1);
        // The lines' own codes 1 and 3 must still be listed beside 9604. The pattern is anchored
        // at the line start and includes the tabs, so an id that merely begins with 1 or 3 does
        // not match.
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^(1|3)\tS\tK\t"))).size(), 2);
    }
    setFlag("send_elabe", false);
}

// An invoice whose lines are all left out still gets its file, with an items section that has
// titles and no rows.
TEST_F(Q2InvoiceFileTest, AnInvoiceWithoutSentLinesStillClosesItsItems)
{
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, inv_year, "
                             "inv_serial, perform_date, usr_id) values (37961, 1, 'KSZ', 1, 'KSZ2026-37961', 2026, "
                             "37961, '2026-12-04 00:00:00', 1)"));
    // Two different lines that stay out: one has amounts of 100 and 27 but temptype_id 8, the
    // other has temptype_id 1 and zero for both net and VAT.
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, art_name, netto, tax_value) "
                             "values (37961, 37961, 8, 'Szöveg', 100, 27), (37962, 37961, 1, 'Nulla', 0, 0)"));
    // Takes the seeded invoice out of the run, which leaves 37961 alone and lets the file be read
    // at index 0.
    serverSql(QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) values (37001, '37001', "
                             "'37141')"));
    const QList<TInvoiceFile> files = run();
    ASSERT_EQ(files.size(), 1);
    // The name is built from prefix, year and serial, the serial padded to six digits (37961 gives
    // 037961). The filing_prefix, which is spelled differently here, plays no part.
    EXPECT_EQ(files.at(0).name, QStringLiteral("S_KSZ-2026_037961"));
    const QStringList &lines = files.at(0).lines;
    const qsizetype at = lines.indexOf(QStringLiteral("[INVOICEITEMS]"));
    ASSERT_GT(at, 0);
    EXPECT_EQ(lines.at(at + 2), QStringLiteral("[END]"));
    // Section name, titles, [END] and the checksum make four lines, so nothing else follows the
    // items.
    EXPECT_EQ(at + 4, lines.size());
    EXPECT_TRUE(Q2FileChecksumVerifies(lines));
}

TEST_F(Q2InvoiceFileTest, TheDatesFilterByPerformanceOnlyWhenBothAreGiven)
{
    // The seeded invoice's performance date, the FULFILLDATE of the golden text. The periods below
    // are placed around it.
    const QDate performed(2026, 12, 2);
    const struct
    {
        QDate from, to;
        // How many files the period must give. Periods wholly after or before the date give none,
        // and a period of that one day gives one, so both ends are included. The last two rows set
        // a single date that would shut the invoice out if it were applied, yet the file is sent.
        int files;
    } cases[] = {
        {performed.addDays(1), performed.addDays(5), 0},
        {performed.addDays(-5), performed.addDays(-1), 0},
        {performed, performed, 1},
        {performed.addDays(1), QDate(), 1},
        {QDate(), performed.addDays(-1), 1},
    };
    for (const auto &c : cases) {
        // A pass that sent the file also recorded it, so without this the later passes would find
        // nothing whatever their dates.
        serverSql(QStringLiteral("delete from items_sent where org_id = 37001 and identifier = '37141'"));
        EXPECT_EQ(run(c.from, c.to).size(), c.files) << c.from.toString().toStdString() << " - "
                                                     << c.to.toString().toStdString();
        EXPECT_TRUE(result);
    }
}

// The unit that is recorded is the invoice, not the run: what was delivered before the stop stays
// recorded, and what came after it remains open.
TEST_F(Q2InvoiceFileTest, AStopBetweenTwoInvoicesLeavesTheSecondForTheNextRun)
{
    // This invoice has no item lines; its head is enough for a file of its own.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, inv_year, "
                             "inv_serial, perform_date, usr_id) values (37962, 1, 'KSZ', 1, 'KSZ-2026/37962', 2026, "
                             "37962, '2026-12-05 00:00:00', 1)"));
    // Pro formas and opening invoices are never sent as invoices.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, proforma) values "
                             "(37963, 1, 'KSZ', 1, 'y'), (37964, 21, 'KSZ', 1, null)"));
    // The flag goes up while the first file is delivered. Run then returns false and the second
    // invoice is not delivered.
    QList<TInvoiceFile> files = run(QDate(), QDate(), 1);
    EXPECT_FALSE(result);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.at(0).name, QStringLiteral("S_GYJ-2026_000001"));
    // The delivered invoice is recorded although the run was cut short, so the next run does not
    // send it twice.
    EXPECT_EQ(sentInvoices(), QStringLiteral("37141"));
    files = run();
    EXPECT_TRUE(result);
    EXPECT_EQ(count, QStringLiteral("1\r\n"));
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.at(0).name, QStringLiteral("S_KSZ-2026_037962"));
    EXPECT_EQ(sentInvoices(), QStringLiteral("37141,37962"));
    // Of the three ids just 37962 is marked: the pro forma and the opening invoice are neither
    // sent nor recorded. The query does not filter on table_id, so a mark under another table
    // would show as well.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from items_sent where org_id = 37001 and identifier in "
                                         "('37962', '37963', '37964')")),
              QStringLiteral("1"));
}

// The same vehicle stands on two invoices, joined through the order number. The case sends the
// later one twice, with the margin VAT type and without it.
TEST_F(Q2InvoiceFileTest, AUsedVehicleOfMarginTaxCarriesItsProfit)
{
    // The values expected below belong to the localities other than CZ, so the case refuses to go
    // on there.
    ASSERT_NE(dm->LocalityVersion(), QStringLiteral("CZ"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, own_order_number, new_used_flag, tax_id) "
                             "values (37961, 'HGK-37961', 'U', 87)"));
    // Bought in for 3 000 000 on an earlier invoice, taken back now for 1 000 000.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, inv_year, "
                             "inv_serial, perform_date, usr_id) values (37965, 9, 'KSZ', 1, 'KSZ-2026/37965', 2026, "
                             "37965, '2026-12-06 00:00:00', 1), (37966, 3, 'KSZ', 1, 'KSZ-2026/37966', 2026, 37966, "
                             "'2026-11-06 00:00:00', 1)"));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, netto, "
                             "tax_value, tax_id, order_no, book_id) values "
                             "(37965, 37965, 10, 1, 'Használt személyautó', -1000000, 0, 87, 'HGK-37961', 9604), "
                             "(37966, 37965, 3, 2, 'Okmányiroda díja', 12000, 0, 4, null, 3), "
                             "(37967, 37966, 10, 1, 'Használt személyautó', 3000000, 0, 87, 'HGK-37961', 9604)"));
    // Invoice 37966 is marked as sent, so it gets no file in this run, yet its amount still counts
    // in the profit.
    serverSql(QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) values (37001, '37001', "
                             "'37141'), (37001, '37001', '37966')"));
    // The vehicle's identification number and its VAT type 1 (margin scheme) on the invoice.
    serverSql(QStringLiteral("insert into invoice_comments (id, inv_id, type, value) values (37961, 37965, 2, "
                             "'TMBJJ7NE5H0379610'), (37962, 37965, 19, '1')"));
    QList<TInvoiceFile> files = run();
    ASSERT_EQ(files.size(), 1);
    const QStringList &lines = files.at(0).lines;
    // The sum over every invoice of the vehicle, its sign turned with the line's.
    EXPECT_EQ(Column(lines, QStringLiteral("INVOICEITEMS"), QStringLiteral("HGKPROFIT")),
              (QStringList{QStringLiteral("-2000000"), QStringLiteral("0")}));
    EXPECT_EQ(Column(lines, QStringLiteral("INVOICEITEMS"), QStringLiteral("ELABE")),
              (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    // The vehicle's tax code joins those of the lines in one section.
    EXPECT_EQ(Column(lines, QStringLiteral("VATCODES"), QStringLiteral("ID")),
              (QStringList{QStringLiteral("4"), QStringLiteral("87"), QStringLiteral("87")}));
    // Column reads just the first section of a name, so this count is what shows that there is no
    // second one.
    EXPECT_EQ(lines.count(QStringLiteral("[VATCODES]")), 1);

    // Without the margin VAT type the line's cost goes as usual and the profit is 0.
    serverSql(QStringLiteral("update invoice_comments set value = '0' where id = 37962"));
    // The run above recorded the invoice; the mark has to go for the changed VAT type to be seen
    // in a new file.
    serverSql(QStringLiteral("delete from items_sent where org_id = 37001 and identifier = '37965'"));
    files = run();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(Column(files.at(0).lines, QStringLiteral("INVOICEITEMS"), QStringLiteral("HGKPROFIT")),
              (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
}

// Unlike the invoices above, which get a file each, the opening invoices of a run share one file,
// and each is still recorded under its own id.
TEST_F(Q2InvoiceFileTest, TheOpeningInvoicesGoInOneFileOnce)
{
    // SetUp marked these two as sent together with the others; here they are opened again.
    serverSql(QStringLiteral("delete from items_sent where org_id = 37001 and identifier in ('37145', '37146')"));
    const TQ2VoucherTypes opening = Q2Bit(EQ2Kind::OpeningInvoices);
    const QDate today = qiro::ClockNow().date();
    QList<TInvoiceFile> files = run(QDate(), QDate(), -1, opening);
    ASSERT_TRUE(result);
    // The number counts invoices, not files: two are announced and one file follows.
    EXPECT_EQ(count, QStringLiteral("2\r\n"));
    ASSERT_EQ(files.size(), 1);
    // The file is named after the higher of the two ids, and the rows below carry the same number
    // in HEADID.
    EXPECT_EQ(files.at(0).name, QStringLiteral("NS_37146"));
    const QStringList &lines = files.at(0).lines;
    // No id of its own and no file before it in this run.
    EXPECT_EQ(lines.at(1), QStringLiteral("EXPORT_ID="));
    // This sees the first address section alone, hence one name; the count on the next line covers
    // the second customer.
    EXPECT_EQ(Column(lines, QStringLiteral("ADDRESS"), QStringLiteral("NAME")),
              QStringList{QStringLiteral("Dunakanyar Flotta Kft.")});
    EXPECT_EQ(lines.count(QStringLiteral("[ADDRESS]")), 2);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^(1|4)\tE\t"))).size(), 2);
    // With no period given, the name holds today's date and the ending alone. The space at its end
    // is part of the value.
    EXPECT_EQ(Column(lines, QStringLiteral("OPENINGYEARHEADER"), QStringLiteral("NAME")),
              QStringList{Q2Date(today) + QStringLiteral("-ig ")});
    EXPECT_EQ(Column(lines, QStringLiteral("OPENINGYEARHEADER"), QStringLiteral("CLOSEDATE")),
              QStringList{Q2Date(today)});
    const qsizetype at = lines.indexOf(QStringLiteral("[OPENYEAR]"));
    ASSERT_GT(at, 0);
    // Both rows are dated to the first day of the current year, so the expected text is worked out
    // from today and holds in any year.
    const QString firstOfYear = Q2Date(QDate(today.year(), 1, 1));
    // The placeholders are numbered for each row separately: %1 is the customer's id in the first
    // and the date in the second, whose customer id is written out as 3.
    EXPECT_EQ(
        lines.mid(at + 1, 4),
        (QStringList{QStringLiteral("{ID\tSUM\tADDRESSID\tDATE\tCODEID\tHEADID\tDESCRIPTION}"),
                     QStringLiteral("S37145\t317500\t%1\t%2\t1\tNS37146\tNYV-2026/000001")
                         .arg(dunakanyarId(), firstOfYear),
                     QStringLiteral("S37146\t120000,5\t3\t%1\t4\tNS37146\tNYS-2026/000001").arg(firstOfYear),
                     QStringLiteral("[END]")}));
    EXPECT_TRUE(Q2FileChecksumVerifies(lines));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from items_sent where org_id = 37001 and table_id = '37001' "
                                         "and identifier in ('37145', '37146')")),
              QStringLiteral("2"));

    // Nothing left: no file at all; a period with a from-date names both days.
    files = run(today.addDays(-10), QDate(), -1, opening);
    // As with ordinary invoices, an empty run succeeds and announces 0.
    EXPECT_TRUE(result);
    EXPECT_TRUE(files.isEmpty());
    EXPECT_EQ(count, QStringLiteral("0\r\n"));
    // Just one of the two is reopened, which is enough for a file; 37145 keeps its mark.
    serverSql(QStringLiteral("delete from items_sent where org_id = 37001 and identifier = '37146'"));
    files = run(today.addDays(-10), today.addDays(-1), -1, opening);
    ASSERT_EQ(files.size(), 1);
    // With both dates given, the name holds the first day with "-tól" and then the last day with
    // "-ig", followed by the same closing space.
    EXPECT_EQ(Column(files.at(0).lines, QStringLiteral("OPENINGYEARHEADER"), QStringLiteral("NAME")),
              QStringList{Q2Date(today.addDays(-10)) + QStringLiteral("-tól ") + Q2Date(today.addDays(-1)) +
                          QStringLiteral("-ig ")});
}
