// A dealer-data export run over the reference server: the commands in their order, the
// customer and worker files with checksums that verify, the exported marks that keep a
// second run from sending them again, a stop before the first file, and the refusals.

#include "chooserfixture.h"

#include "exchange/core/q2file.h"
#include "exchange/q2export/q2exportrun.h"

#include <QRegularExpression>
#include <QSet>

using namespace choosertest;
using namespace qiro::exchange;

namespace {

// One call of the run's callback, copied so that a case can check it after the run. With
// kQ2StartSendData the data field holds the count, and with kQ2DataHeader it holds the whole text
// of one file, empty when that kind has nothing to send.
struct TCall
{
    QString command, data, fileName;
};

// The cases share one starting state from SetUp: one customer row and three cus_link rows with a
// null exported mark. The counts that the cases expect rest on that state, so a new unsent row in
// SetUp shifts them.
class Q2ExportRunTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Only the partners and workers of this case are still to be sent.
        serverSql(QStringLiteral("update cus_history set exported = 'y'"));
        // The two tables carry different marks: 'y' in cus_history and '*' in cus_link. The first
        // case checks for the '*' after a run.
        serverSql(QStringLiteral("update cus_link set exported = '*'"));
        // Both values test a limit of the customer row. The name has 76 characters where the file
        // is expected to keep 60, and the account field holds two numbers split by CR LF where the
        // file is expected to carry the first. The condition on valid_to unmarks the current
        // history row alone.
        serverSql(QStringLiteral("update cus_history set exported = null, cus_h_name = 'Bakonyi Erdészeti Szolgáltató és "
                                 "Kereskedelmi Korlátolt Felelősségű Társaság', cush_bank_accountno = "
                                 "'11773016-11111018' || char(13) || char(10) || '10918001-00000012' "
                                 "where valid_to is null and cus_id = 2"));
        // These two links are the rows expected in the worker file, so with the group's extra one
        // they bring 3 to the count.
        serverSql(QStringLiteral("update cus_link set exported = null where cus_link_id in (3, 4)"));
        // Another customer's contact person, marked by the worker run as well.
        serverSql(QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name) values (37901, 2, "
                                 "'Dunai Ferenc')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // Runs one export and returns the callback's calls in order, leaving Run's return value in the
    // member result. If Run throws, the exception passes on to the caller and result keeps its
    // earlier value. The stop flag goes in by reference, because the callback has to change the
    // same variable that the run was given.
    QList<TCall> run(const TQ2ExportRequest &request, bool &stop, bool stopAtFirstFile = false)
    {
        QList<TCall> calls;
        TQ2ExportRun run(session.get());
        result = run.Run(
            request,
            [&](const QString &command, const QString &data, const QString &fileName) {
                // The call is recorded before the stop flag is raised, so the command that
                // triggers the stop is still in the returned list.
                calls.append({command, data, fileName});
                if (stopAtFirstFile && command == kQ2StartSendData)
                    stop = true;
            },
            stop);
        return calls;
    }

    // The request used by most cases: customers and workers for organisation 37002, with null
    // dates on both sides. Two kinds mean two kQ2DataHeader calls, even when there is nothing to
    // send.
    static TQ2ExportRequest masterData()
    {
        return {37002, Q2Bit(EQ2Kind::Customers) | Q2Bit(EQ2Kind::Workers), QDate(), QDate()};
    }

    bool result = false;
};

// Reduces the calls to their commands, so that number and order can be compared in one step.
QStringList Commands(const QList<TCall> &calls)
{
    QStringList out;
    for (const TCall &c : calls)
        out.append(c.command);
    return out;
}

// Recomputes the checksum from the lines before the last one and compares it with that last line.
// The list must not be empty, because last() needs an element.
bool ChecksumVerifies(const QStringList &lines)
{
    // Unsigned on purpose: a large sum wraps around modulo 2^32, which is well defined, while a
    // signed overflow would not be.
    quint32 sum = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        sum += Q2LineByteSum(lines.at(i));
    // The file writes the 32-bit sum as a signed number, so a sum of 4294967295 is expected as
    // "FILECOSUM=-1".
    return lines.last() == QStringLiteral("FILECOSUM=") + QString::number(static_cast<qint32>(sum));
}

} // namespace

// Two runs over the same data: the first hands over both files and sets the marks, the second must
// find nothing because of those marks.
TEST_F(Q2ExportRunTest, WritesTheMasterDataFilesOnceAndMarksThem)
{
    bool stop = false;
    const QList<TCall> calls = run(masterData(), stop);
    // A fatal check, because the lines below index into the calls and would read past the end
    // after a failed run.
    ASSERT_TRUE(result);
    EXPECT_EQ(Commands(calls), (QStringList{kQ2PrepareSendData, kQ2StartSendData, kQ2DataHeader, kQ2DataHeader,
                                            kQ2EndSendData}));
    // One customer + 1, two workers of the own company + 1.
    EXPECT_EQ(calls.at(1).data, QStringLiteral("5\r\n"));

    // Index 0 is the prepare command and 1 the count, so the files start at 2, with the customers
    // ahead of the workers.
    const TCall &customers = calls.at(2);
    EXPECT_TRUE(customers.fileName.startsWith(QStringLiteral("CUS_"))) << customers.fileName.toStdString();
    // The callback gets a bare name without an extension. The files that the start window writes
    // to disk end in ".exp".
    EXPECT_FALSE(customers.fileName.contains(u'.'));
    const QStringList cus = Q2FileLines(customers.data);
    // Index 10 is read below, so at least eleven lines are needed.
    ASSERT_GT(cus.size(), 10);
    EXPECT_EQ(cus.at(0), QStringLiteral("[HEADER]"));
    // The export id is the file name without its four-character prefix and with dots for
    // underscores: "CUS_a_b" would give "EXPORT_ID=a.b".
    EXPECT_EQ(cus.at(1), QStringLiteral("EXPORT_ID=") + customers.fileName.mid(4).replace(u'_', u'.'));
    // The date is compared with the server's clock, so a test machine with another date does not
    // matter.
    EXPECT_EQ(cus.at(4), QStringLiteral("DATE=") + Q2Date(dm->GetServerDateTime().date()));
    // The header fills indexes 0 to 6. The section name follows at 7 and the first data row at 9;
    // the later cases count on the same layout.
    EXPECT_EQ(cus.at(7), QStringLiteral("[ADDRESS_BOOK]"));
    const QStringList row = cus.at(9).split(u'\t');
    ASSERT_EQ(row.size(), 14);
    EXPECT_EQ(row.at(0), QStringLiteral("2"));
    EXPECT_EQ(row.at(2), QStringLiteral("Bakonyi Erdészeti Szolgáltató és Kereskedelmi Korlátolt Felelősségű Társaság")
                             .left(60));
    // Of the two account numbers stored with a line break between them, the first one alone is
    // expected.
    EXPECT_EQ(row.at(9), QStringLiteral("11773016-11111018"));
    // The end mark directly after row 9 shows that exactly one customer was written.
    EXPECT_EQ(cus.at(10), QStringLiteral("[END]"));
    EXPECT_TRUE(ChecksumVerifies(cus));

    const TCall &workers = calls.at(3);
    EXPECT_TRUE(workers.fileName.startsWith(QStringLiteral("WORKER_")));
    const QStringList wrk = Q2FileLines(workers.data);
    EXPECT_EQ(wrk.at(7), QStringLiteral("[WORKERS]"));
    // The rows are expected in ascending cus_link_id, 3 and then 4. With "[END]" at index 11 there
    // is no third row, so the contact person 37901 is not in the file.
    EXPECT_TRUE(wrk.at(9).startsWith(QStringLiteral("3\t6f1f0c2a-0000-4000-8000-000000000003\tNagy Béla\tGyőr\t")));
    EXPECT_TRUE(wrk.at(10).startsWith(QStringLiteral("4\t")));
    EXPECT_EQ(wrk.at(11), QStringLiteral("[END]"));
    EXPECT_TRUE(ChecksumVerifies(wrk));

    // Zero also covers link 37901, which is marked although it was neither counted nor written:
    // the count of 5 is 1 + 1 for the customer and 2 + 1 for the workers.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_link where exported is null")), QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select exported from cus_link where cus_link_id = 37901")),
              QStringLiteral("*"));

    // Nothing is left: the count is one per group kind and no file comes.
    const QList<TCall> again = run(masterData(), stop);
    EXPECT_TRUE(result);
    // The command sequence does not get shorter when there is nothing to send. A receiver has to
    // recognise the missing file by the empty data, not by a missing command.
    EXPECT_EQ(Commands(again), (QStringList{kQ2PrepareSendData, kQ2StartSendData, kQ2DataHeader, kQ2DataHeader,
                                            kQ2EndSendData}));
    EXPECT_EQ(again.at(1).data, QStringLiteral("2\r\n"));
    EXPECT_TRUE(again.at(2).data.isEmpty());
    EXPECT_TRUE(again.at(3).data.isEmpty());
}

// Partners and workers count as exported only once their file was handed over: a partner
// file that could not be written leaves the partners and the workers to the next run.
TEST_F(Q2ExportRunTest, PartnersAndWorkersOfAFileNotWrittenStayUnexported)
{
    bool stop = false;
    bool refused = false;
    // Run is called directly here because the helper's callback records calls and cannot fail.
    TQ2ExportRun exportRun(session.get());
    try {
        exportRun.Run(
            masterData(),
            [](const QString &command, const QString &, const QString &fileName) {
                // The customer file comes before the worker file, so failing here means that no
                // worker file has been handed over yet.
                if (command == kQ2DataHeader && fileName.startsWith(QLatin1String("CUS_")))
                    throw Exception(QStringLiteral("Az export fájl nem írható: ") + fileName);
            },
            stop);
    } catch (const Exception &) {
        // The callback's exception has to come out of Run. If it were swallowed, the caller would
        // take the run for a complete one.
        refused = true;
    }
    ASSERT_TRUE(refused);
    // The row must still be unmarked, otherwise the next run would skip a customer whose file does
    // not exist.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_history where valid_to is null and cus_id = 2 "
                                         "and exported is null")),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_link where cus_link_id in (3, 4) and exported is "
                                         "null")),
              QStringLiteral("2"));
    // The next run sends them, and then they are exported.
    const QList<TCall> calls = run(masterData(), stop);
    ASSERT_TRUE(result);
    EXPECT_EQ(calls.at(1).data, QStringLiteral("5\r\n"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_link where exported is null")), QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_history where valid_to is null and exported is "
                                         "null")),
              QStringLiteral("0"));
}

TEST_F(Q2ExportRunTest, AStopBeforeTheFilesSendsNothingAndSendsNoEnd)
{
    bool stop = false;
    // The helper raises the flag during kQ2StartSendData, when the count is out but no file has
    // been handed over.
    const QList<TCall> calls = run(masterData(), stop, true);
    // A stop is reported as a false return value, while a refusal is an exception.
    EXPECT_FALSE(result);
    EXPECT_EQ(Commands(calls), (QStringList{kQ2PrepareSendData, kQ2StartSendData}));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_link where cus_link_id in (3, 4) and exported is "
                                         "null")),
              QStringLiteral("2"));
}

// Each request is refused as a whole with an EQ2ExportError, even when one of its kinds would be
// allowed.
TEST_F(Q2ExportRunTest, Refusals)
{
    const struct
    {
        // The complete expected text, including the CR LF after the heading and after each kind.
        // In the second case the customers are requested too but not listed, since they are
        // allowed.
        TQ2ExportRequest request;
        QString message;
    } cases[] = {
        {{99, Q2Bit(EQ2Kind::Customers), {}, {}}, QStringLiteral("Érvénytelen import típus:\r\n99")},
        // The importer's collector takes no invoices and no bank statements.
        {{37002, Q2Bit(EQ2Kind::InvoiceVoucher) | Q2Bit(EQ2Kind::BankVoucher) | Q2Bit(EQ2Kind::Customers), {}, {}},
         QStringLiteral("Érvénytelen bizonylat típus:\r\nvtInvoiceVoucher\r\nvtBankVoucher\r\n")},
        // "need_voucher" alone opens the box but allows no stock changes.
        {{37002, Q2Bit(EQ2Kind::StockChange), {}, {}}, QStringLiteral("Érvénytelen bizonylat típus:\r\nvtStockChange\r\n")},
    };
    for (const auto &c : cases) {
        bool stop = false;
        QList<TCall> calls;
        try {
            calls = run(c.request, stop);
            // Reached only when run returns normally, so a request that is wrongly accepted fails
            // the case instead of passing unnoticed.
            ADD_FAILURE() << "no refusal: " << c.message.toStdString();
        } catch (const EQ2ExportError &e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_TRUE(calls.isEmpty());
    }
    // The three are the links 3, 4 and 37901 left open by SetUp.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_link where exported is null")), QStringLiteral("3"));
}

TEST_F(Q2ExportRunTest, MergesAndDeletedVouchersAreReportedOnce)
{
    // Only this case's merge and deleted records are in the logs.
    serverSql(QStringLiteral("delete from cus_osszevez"));
    // Rows left in this table would change the count, and possibly the file name, which is taken
    // from the first reported identifier.
    serverSql(QStringLiteral("delete from items_sent_del"));
    // Partner 7 is merged twice, into 2 and into 3. The file is expected to carry the row with the
    // lower id, 7 to 2, and to be ordered by the old partner, so 6 comes first although its row
    // was added last.
    serverSql(QStringLiteral("insert into cus_osszevez (id, regi_cus_id, uj_cus_id) values (37901, 7, 2), "
                             "(37902, 7, 3), (37903, 6, 2)"));
    // The table id decides how a record appears in the file: '37007' with 123 becomes "ET" and
    // "K123", while '9402' with 77 becomes "SF" and "77" without a prefix.
    serverSql(QStringLiteral("insert into items_sent_del (items_sent_del_id, table_id, identifier) values "
                             "(37901, '37007', '123'), (37902, '9402', '77')"));
    const QString guid2 = serverValue(QStringLiteral("select cus_guid from customer where cus_id = 2"));
    const QString guid7 = serverValue(QStringLiteral("select cus_guid from customer where cus_id = 7"));
    const TQ2ExportRequest request{37002, Q2Bit(EQ2Kind::PartnerMerging) | Q2Bit(EQ2Kind::DeletedVouchers), {}, {}};
    bool stop = false;
    const QList<TCall> calls = run(request, stop);
    ASSERT_TRUE(result);
    ASSERT_EQ(Commands(calls), (QStringList{kQ2PrepareSendData, kQ2StartSendData, kQ2DataHeader, kQ2DataHeader,
                                            kQ2EndSendData}));
    // Two merged partners, two deleted records + 1.
    EXPECT_EQ(calls.at(1).data, QStringLiteral("5\r\n"));
    // The name ends in the old partner id of the first row written.
    EXPECT_EQ(calls.at(2).fileName, QStringLiteral("CUSO_6"));
    const QStringList merges = Q2FileLines(calls.at(2).data);
    EXPECT_EQ(merges.at(1), QStringLiteral("EXPORT_ID=0"));
    // Five lines from index 7 on: the section name, the column line, the two merges and the end
    // mark. A second row for partner 7 would push "[END]" out of this window.
    EXPECT_EQ(merges.mid(7, 5),
              (QStringList{QStringLiteral("[CUSTOMERDELETE]"), QStringLiteral("{OLDCUS\tNEWCUS\tOLDCUSGUID\tNEWCUSGUID}"),
                           QStringLiteral("6\t2\t%1\t%2")
                               .arg(serverValue(QStringLiteral("select cus_guid from customer where cus_id = 6")), guid2),
                           QStringLiteral("7\t2\t%1\t%2").arg(guid7, guid2), QStringLiteral("[END]")}));
    EXPECT_TRUE(ChecksumVerifies(merges));
    // The first deleted record gives the name, with its plain identifier 123 and not the "K123" of
    // the row.
    EXPECT_EQ(calls.at(3).fileName, QStringLiteral("TOROLT_123"));
    const QStringList deleted = Q2FileLines(calls.at(3).data);
    EXPECT_EQ(deleted.mid(7, 5),
              (QStringList{QStringLiteral("[VOUCHERDELETE]"), QStringLiteral("{VOUCHERTYPE\tVOUCHERID}"),
                           QStringLiteral("ET\tK123"), QStringLiteral("SF\t77"), QStringLiteral("[END]")}));
    EXPECT_TRUE(ChecksumVerifies(deleted));
    // Reported merges are remembered per organisation in items_sent under table id '37004', by old
    // partner. Partner 7 appears once although it has two merge rows.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(identifier, ',') from (select identifier from items_sent "
                                         "where org_id = 37002 and table_id = '37004' order by identifier)")),
              QStringLiteral("6,7"));
    // Deleted records are remembered differently from merges: in their own row, by a filled
    // sent_date.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from items_sent_del where sent_date is null")),
              QStringLiteral("0"));

    // Both files come again, empty.
    const QList<TCall> again = run(request, stop);
    // Unlike customers and workers, these two kinds hand over a file even with nothing to report,
    // with an empty section and a name that stops after the prefix.
    ASSERT_EQ(again.size(), 5);
    EXPECT_EQ(again.at(1).data, QStringLiteral("1\r\n"));
    EXPECT_EQ(again.at(2).fileName, QStringLiteral("CUSO_"));
    EXPECT_EQ(again.at(3).fileName, QStringLiteral("TOROLT_"));
    // The last line is taken from the file itself, so this compares the structure and leaves the
    // checksum value open.
    EXPECT_EQ(Q2FileLines(again.at(3).data).mid(7),
              (QStringList{QStringLiteral("[VOUCHERDELETE]"), QStringLiteral("{VOUCHERTYPE\tVOUCHERID}"),
                           QStringLiteral("[END]"), Q2FileLines(again.at(3).data).last()}));
}

// A deleted record counts as reported only once its file was handed over: a file that could
// not be written leaves the records to the next run.
TEST_F(Q2ExportRunTest, DeletedVouchersOfAFileNotWrittenStayUnreported)
{
    serverSql(QStringLiteral("delete from items_sent_del"));
    serverSql(QStringLiteral("insert into items_sent_del (items_sent_del_id, table_id, identifier) values "
                             "(37901, '37007', '123'), (37902, '9402', '77')"));
    const TQ2ExportRequest request{37002, Q2Bit(EQ2Kind::DeletedVouchers), {}, {}};
    bool stop = false;
    bool refused = false;
    TQ2ExportRun exportRun(session.get());
    try {
        exportRun.Run(
            request,
            [](const QString &command, const QString &, const QString &fileName) {
                // Fails at the moment of handing over, when the run has already read the records
                // but must not have marked them.
                if (command == kQ2DataHeader && fileName.startsWith(QLatin1String("TOROLT_")))
                    throw Exception(QStringLiteral("Az export fájl nem írható: ") + fileName);
            },
            stop);
    } catch (const Exception &) {
        refused = true;
    }
    ASSERT_TRUE(refused);
    // Both records must still be open, not just the first one that gave the file its name.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from items_sent_del where sent_date is null")),
              QStringLiteral("2"));
    // The next run reports them, and then they are reported.
    const QList<TCall> calls = run(request, stop);
    ASSERT_TRUE(result);
    // Prepare, count, one file and end: a single kind gives a single kQ2DataHeader call.
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls.at(2).fileName, QStringLiteral("TOROLT_123"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from items_sent_del where sent_date is null")),
              QStringLiteral("0"));
}

// Starts a second run from the callback of the first. The second must be refused without
// disturbing the first, which still has to return true.
TEST_F(Q2ExportRunTest, ARunInsideARunIsRefused)
{
    bool stop = false;
    QString inner;
    TQ2ExportRun outer(session.get());
    // Checked before and after as well, because the running state is static and would otherwise
    // carry over into later runs in the same process.
    EXPECT_FALSE(TQ2ExportRun::IsRunning());
    EXPECT_TRUE(outer.Run(
        {37002, Q2Bit(EQ2Kind::Workers), {}, {}},
        [&](const QString &command, const QString &, const QString &) {
            // Prepare is the first command, so the inner run is tried once, before the outer one
            // has handed over anything.
            if (command != kQ2PrepareSendData)
                return;
            EXPECT_TRUE(TQ2ExportRun::IsRunning());
            // The refusal has to be caught inside the callback. Let through, it would end the
            // outer run, as the cases with a failed file show.
            try {
                TQ2ExportRun second(session.get());
                // The inner run gets a flag of its own, so it cannot stop the outer one through a
                // shared variable.
                bool innerStop = false;
                second.Run({37002, Q2Bit(EQ2Kind::Customers), {}, {}}, [](const QString &, const QString &,
                                                                         const QString &) {}, innerStop);
            } catch (const EQ2ExportError &e) {
                inner = e.Message();
            }
        },
        stop));
    EXPECT_TRUE(inner.contains(QStringLiteral("már fut"))) << inner.toStdString();
    EXPECT_FALSE(TQ2ExportRun::IsRunning());
    // The inner run touched nothing: the customer is still to be sent.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_history where exported is null")),
              QStringLiteral("1"));
}

TEST_F(Q2ExportRunTest, Bm90NeedsBothDatesAndTheWorkersWageData)
{
    // Opens the BM90 kind for the organisation; without that a request could be refused for its
    // kind before the dates or wages are looked at.
    serverSql(QStringLiteral("update organization set need_bm90 = 'y' where org_id = 37002"));
    // Only this case's two workshop workers: one without a wage type, one with both wages.
    serverSql(QStringLiteral("update custype_link set deleted = 'y' where custype_id in (select custype_id from "
                             "custype where custype_code in (6, 7))"));
    // Has to come after the update above. In the other order, the links added below would belong
    // to a type with code 6 and be marked deleted too.
    serverSql(QStringLiteral("insert into custype (custype_id, code, description, custype_code) values "
                             "(37901, 'SZER', 'Szerelő', 6)"));
    serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_link_id, cus_id, custype_id) values "
                             "(37901, 4, null, 37901), (37902, 6, null, 37901)"));
    // Link 4 is the worker who must be named in the refusal.
    serverSql(QStringLiteral("update cus_link set bertype = null where cus_link_id = 4"));
    // Link 6 has a wage type and both wages, so it must not appear in the message.
    serverSql(QStringLiteral("update cus_link set bertype = 3, hourber = 2000, teljber = 1.5 where cus_link_id = 6"));
    const QDate today = dm->GetServerDateTime().date();
    // The two cases with one missing date give the same message, and the third has both dates so
    // that the check gets as far as the workers.
    const struct
    {
        QDate from, to;
        QString message;
    } cases[] = {
        {QDate(), today, QStringLiteral("A BM90 feladáshoz dátumhatárok kötelezőek !")},
        {today.addDays(-30), QDate(), QStringLiteral("A BM90 feladáshoz dátumhatárok kötelezőek !")},
        {today.addDays(-30), today,
         QStringLiteral("A BM90 feladáshoz a dolgozók bértípusát kötelező megadni:\r\nTóth Péter \r\n")},
    };
    for (const auto &c : cases) {
        bool stop = false;
        QString message;
        QList<TCall> calls;
        try {
            // The workers are requested along with BM90 to show that the refusal holds back the
            // other kinds too.
            calls = run({37002, Q2Bit(EQ2Kind::BM90Export) | Q2Bit(EQ2Kind::Workers), c.from, c.to}, stop);
        } catch (const EQ2ExportError &e) {
            message = e.Message();
        }
        // The message stays empty when nothing is thrown, so a run that goes through fails here.
        EXPECT_EQ(message, c.message);
    }
    // Nothing was sent: the workers are still to go.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_link where exported is null")), QStringLiteral("3"));
}

TEST_F(Q2ExportRunTest, TheNewVehicleRangeIsOneFileOfRecords)
{
    serverSql(QStringLiteral("update organization set need_tipusvalasztek = 'y' where org_id = 37002"));
    // A model year marked "N" stays out, one without a mark goes.
    serverSql(QStringLiteral("insert into ncar_model_year (model_year_id, model_id, model_year_str, deleted) values "
                             "(37901, 1, '2091', 'N'), (37902, 1, '2092', null)"));
    // The expected numbers are read from the server, so the case does not depend on how many
    // brands and types the demo data has. Types with an id of zero or less are left out.
    const int brands = serverValue(QStringLiteral("select count(*) from ncar_brand")).toInt();
    const int types = serverValue(QStringLiteral("select count(*) from ncar_basic_type where basic_type_id > 0")).toInt();
    ASSERT_GT(types, 0);
    bool stop = false;
    const QList<TCall> calls = run({37002, Q2Bit(EQ2Kind::NewVehicleRange), {}, {}}, stop);
    ASSERT_TRUE(result);
    ASSERT_EQ(Commands(calls), (QStringList{kQ2PrepareSendData, kQ2StartSendData, kQ2DataHeader, kQ2EndSendData}));
    // This kind adds nothing to the count, although a file follows. The count is therefore not a
    // number of files.
    EXPECT_EQ(calls.at(1).data, QStringLiteral("0\r\n"));
    EXPECT_EQ(calls.at(2).fileName, QStringLiteral("ugktip"));
    const QStringList lines = Q2FileLines(calls.at(2).data);
    // No id of its own: the run wrote no file before it.
    EXPECT_EQ(lines.at(1), QStringLiteral("EXPORT_ID="));
    // The section starts with a plain "ZZ" record where the other files have a name in brackets.
    EXPECT_EQ(lines.at(7), QStringLiteral("ZZ"));
    // Records starting with "0" and a tab are the brands, one for each row of ncar_brand.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^0\t"))).size(), brands);
    // A plain string filter matches anywhere in a line, so the unusual year 2092 keeps other
    // records from matching by chance.
    EXPECT_EQ(lines.filter(QStringLiteral("ZA\t2092\t2092\t\t\t")).size(), 1);
    const QStringList basic = lines.filter(QRegularExpression(QStringLiteral("^ZF\t")));
    ASSERT_EQ(basic.size(), types);
    // The code and 23 values.
    EXPECT_EQ(basic.first().split(u'\t').size(), 24);
    EXPECT_TRUE(lines.filter(QStringLiteral("ZA\t2091")).isEmpty());
    EXPECT_TRUE(lines.filter(QStringLiteral("[END]")).size() == 1);
    // A tax code used by types and option prices alike is listed once.
    const QStringList taxes = lines.filter(QRegularExpression(QStringLiteral("^ZJ\t")));
    // A set drops duplicates, so equal sizes mean that no tax line occurs twice.
    EXPECT_EQ(taxes.size(), QSet<QString>(taxes.begin(), taxes.end()).size());
    EXPECT_TRUE(ChecksumVerifies(lines));
}

TEST_F(Q2ExportRunTest, TheBm90FileCarriesTheServersStatistics)
{
    serverSql(QStringLiteral("update organization set need_bm90 = 'y' where org_id = 37002"));
    // With these links marked deleted, no workshop worker without a wage type is left to make the
    // run refuse the request.
    serverSql(QStringLiteral("update custype_link set deleted = 'y' where custype_id in (select custype_id from "
                             "custype where custype_code in (6, 7))"));
    const QDate to = dm->GetServerDateTime().date();
    bool stop = false;
    const QList<TCall> calls = run({37002, Q2Bit(EQ2Kind::BM90Export), to.addDays(-30), to}, stop);
    ASSERT_TRUE(result);
    ASSERT_EQ(Commands(calls), (QStringList{kQ2PrepareSendData, kQ2StartSendData, kQ2DataHeader, kQ2EndSendData}));
    // The server keeps the period's statistics under a new id; the file carries what it kept.
    const QString id = serverValue(QStringLiteral("select max(bmi_id) from bmi_head"));
    EXPECT_EQ(calls.at(2).fileName, QStringLiteral("BMI_DATA_") + id);
    // Rebuilds the expected rows from the stored items in the order they were stored: code, value1
    // and value2 with tabs between them, a decimal comma, and an empty field for null. Values 1.5
    // and null give "1,5" and an empty field.
    const QStringList items =
        serverValue(
            QStringLiteral("select group_concat(line, '|') from (select code || char(9) || "
                           "replace(coalesce(value1, ''), '.', ',') || char(9) || replace(coalesce(value2, "
                           "''), '.', ',') line from bmi_items where bmi_id = %1 order by rowid)")
                .arg(id))
            .split(u'|');
    // Splitting an empty string still gives one empty element, so first() is valid and shows that
    // there were no items.
    ASSERT_FALSE(items.first().isEmpty()) << "the demo's month holds invoices";
    QStringList expected{QStringLiteral("[BMI_SERVICE_HEAD]"),
                         QStringLiteral("{ID\tDATE_FROM\tDATE_TO}"),
                         QStringLiteral("%1\t%2\t%3").arg(id, Q2Date(to.addDays(-30)), Q2Date(to)),
                         QStringLiteral("[END]"),
                         QStringLiteral("[BMI_SERVICE]"),
                         QStringLiteral("{CODE\tVALUE1\tVALUE2\tVALID\tHEADID}")};
    for (const QString &item : items)
        expected << QStringLiteral("%1\t%2\t%3").arg(item, Q2Date(to), id);
    expected << QStringLiteral("[END]");
    const QStringList lines = Q2FileLines(calls.at(2).data);
    // The export id is the last day of the period, while the file name carries the id of the
    // statistics.
    EXPECT_EQ(lines.at(1), QStringLiteral("EXPORT_ID=") + Q2Date(to));
    EXPECT_EQ(lines.mid(7, expected.size()), expected);
    EXPECT_TRUE(ChecksumVerifies(lines));

    // No invoices in the period: no statistics, no file.
    const QList<TCall> none =
        run({37002, Q2Bit(EQ2Kind::BM90Export), QDate(1990, 1, 1), QDate(1990, 1, 31)}, stop);
    // The four commands still come; the empty data at index 2 is what tells that there is no file.
    ASSERT_EQ(none.size(), 4);
    EXPECT_TRUE(none.at(2).data.isEmpty());
}
