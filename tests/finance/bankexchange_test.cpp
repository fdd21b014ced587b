// The exchange files of the outside accounting program read from the exchange folder's
// bank sub-folder against the reference server: each file recoded by the server, its
// master data checked, its bank head and items stored into the statement entry's
// temporary tables and the head written as a bank document; each file then moved into
// "ok" or "error" with the run's and the reader's logs.

#include "chooserfixture.h"
#include "qtwait.h"

#include "base/clock.h"
#include "base/exception.h"
#include "controls/zbuttons.h"
#include "controls/zfiledit.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/q2export/q2exportstart.h"
#include "finance/common/financeservices.h"
#include "finance/core/bankexchangefile.h"
#include "finance/ebank/ebankfolderrun.h"
#include "masterdata/register/masterregister.h"
#include "rpc/servercopy.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace choosertest;

namespace {

// Sets up a private folder tree, log paths and database rows for each test, and drives the import
// through the finance service, as the program does. A test signs in first, because header() needs
// the site code that the login fills in; then it writes files from the section builders, calls
// run(), and looks at the folders, the two logs and the server tables. The process-wide settings
// changed in SetUp are put back in TearDown. Heads are told apart by their ids, which appear again
// in the voucher numbers.
class BankExchangeImportTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        ASSERT_TRUE(work.isValid());
        // Kept before the change so that TearDown can put it back. TMPDIR then points into the
        // work folder, which is where errorLog() and runLog() look for the logs of the run.
        m_previousTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", work.path().toUtf8());
        // Default() hands out the one shared setting by reference, so the assignment below holds
        // for the whole process until TearDown reverses it.
        m_previousLogs = TBankExchangeLogs::Default();
        TBankExchangeLogs::Default() = {work.filePath(QStringLiteral("vnklog.txt")),
                                        work.filePath(QStringLiteral("vnkerr.txt"))};
        bankFolder = work.filePath(QStringLiteral("export/bank"));
        ASSERT_TRUE(QDir().mkpath(bankFolder));
        // This test's own bank place and partner.
        serverSql(QStringLiteral(
            "insert into bank_rogz (bank_id, code, name, bank_teljes_szam, site_id, deviza, "
            "dev_tip) values (30491, 'BW', 'Teszt Byznys Bank', '11773016-30491000', 1, 'HUF', "
            "'y')"));
        // The guid is the value an item row carries in ADDRESSID. Item 30492 has {BW-30491} there
        // and must be stored with partner 30491.
        serverSql(QStringLiteral(
            "insert into customer (cus_id, cus_name, cus_guid) values (30491, 'Kőbányai Autóház "
            "Kft.', '{BW-30491}')"));
    }

    void TearDown() override
    {
        RegisterByznysBankImport();
        TBankExchangeLogs::Default() = m_previousLogs;
        // A null array means the variable was not set at all, which differs from being set to an
        // empty text, so it has to be removed and not written back as empty.
        if (m_previousTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_previousTmp);
        ChooserSessionTest::TearDown();
    }

    // Signs in the user with id 11001, the id that masterData() and bankHead() put into their
    // files. It has to run before header() is called, or the SITE line would be built from an
    // empty site code.
    void loginClerk()
    {
        login(QStringLiteral("vargae"), QStringLiteral("secret3"));
        ASSERT_NE(dm, nullptr);
        site = dm->OwnSiteData().code;
        RegisterByznysBankImport();
    }

    // The file as the accounting program writes it: code page 852 bytes (the letters of
    // CWI2 given as their bytes by the caller), ";" between the values.
    void writeFile(const QString &name, const QByteArray &body)
    {
        QFile f(QDir(bankFolder).filePath(name));
        // WriteOnly empties an existing file, and without the Text flag the bytes and the \r\n
        // line ends go out as given. The file is closed when f goes out of scope, so its content
        // is complete before the import starts.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
    }

    // Builds the part that stands before the data sections. The separator is given as a character
    // code, 59 being ";". With checksumOff the checksum line says XXX, which turns the check off;
    // without it the line is left out altogether. An empty fileSite means the site of the
    // signed-in user.
    QByteArray header(bool checksumOff = true, const QString &fileSite = QString()) const
    {
        QByteArray h = "[HEADER]\r\nKARAKTERKESZLET=CWI2\r\nSEPARATORCHAR=59\r\nSENDER_PROGRAM=Byznys Win\r\n"
                       "EXPORT_ID=77\r\n";
        if (checksumOff)
            h += "FILECOSUM=XXX\r\n";
        // The SITE line stands after the closing [END], outside a section, and is accepted there,
        // whereas a data row in the same place is refused (see outside.txt).
        h += "[END]\r\nSITE=" + (fileSite.isEmpty() ? site : fileSite).toUtf8() + "\r\n";
        return h;
    }

    // Takes the date from the program's clock, as the expectations do, so both sides agree. The
    // file has it with points, as in 2024.03.05, and the table holds it as 2024-03-05.
    static QByteArray day()
    {
        return qiro::ClockNow().date().toString(QStringLiteral("yyyy.MM.dd")).toUtf8();
    }

    // The records that must already be known to the server: the clerk, the bank place inserted in
    // SetUp, and the booking code BANKKTG that an item refers to. The bytes \x94 and \x82 are "ö"
    // and "é" in code page 852.
    QByteArray masterData() const
    {
        return "[USER]\r\n{ID}\r\n11001\r\n[END]\r\n"
               "[BANKPLACE]\r\n{ID;INVOICENUMBER;LEADER}\r\n5;11773016-30491000;Teszt Byznys "
               "Bank\r\n[END]\r\n"
               "[CODE]\r\n{ID;OWNCLAIMCODEID;NAME;INOUTTYPE}\r\n7;BANKKTG;Bankk\x94lts\x82g;K\r\n[END]\r\n";
    }

    // One complete head whose id also forms the voucher number: 30501 gives BW-30501. The account
    // number is that of the bank place from SetUp, through which the head gets bank_id 30491.
    // INCOMES has a decimal comma, so 50000,5 must arrive as 50000.5.
    QByteArray bankHead(int id) const
    {
        return "[BANKHEADER]\r\n{ID;BANKINVOICENUMBER;VOUCHERNUMBER;OPENBALANCE;EXPENSES;INCOMES;DATE;USERID}"
               "\r\n" +
               QByteArray::number(id) + ";11773016-30491000;BW-" + QByteArray::number(id) +
               ";100000;2500;50000,5;" + day() + ";11001\r\n[END]\r\n";
    }

    // True means that the run was carried out, not that its files were accepted: a run whose files
    // end up in "error" returns true as well. What became of a file is seen from inFolder().
    bool run() { return TFinanceServices::ImportByznysStatements(nullptr, bankFolder); }

    bool inFolder(const QString &sub, const QString &name) const
    {
        return QFile::exists(QDir(bankFolder).filePath(sub + u'/' + name));
    }

    // A file that cannot be opened gives an empty text, so a missing log shows up as a failed
    // contains() check in the test.
    static QString readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The name is the bare suffix here. A format with an account number puts that number in front,
    // as AFormatErrorEndsTheRunAndLeavesTheFile shows.
    QString errorLog() const { return readAll(work.filePath(QStringLiteral("_err.log"))); }
    QString runLog() const { return readAll(work.filePath(QStringLiteral(".log"))); }

    // Holds the exchange folder, the logs and the temporary files of one test; the directory is
    // deleted together with the fixture object.
    QTemporaryDir work;
    QString bankFolder, site;

private:
    QByteArray m_previousTmp;
    TBankExchangeLogs m_previousLogs;
};

TEST_F(BankExchangeImportTest, StatementFileIsStoredAndWrittenAsBankDocument)
{
    loginClerk();
    // Some literals are split in the middle of a word because a hex escape takes in as many hex
    // digits as follow: "\x93b" would be read as one number, so the "b" has to start a new
    // literal. The three items cover a debit with a booking code, a credit with a partner, and a
    // text full of quotes.
    writeFile(
        QStringLiteral("bank1.txt"),
        header() + masterData() + bankHead(30491) +
            "[LOCATION]\r\n{ID;NAME}\r\n1;Telephely\r\n[END]\r\n"
            "[BANKITEMS]\r\n{ID;HEADERID;BANKITEMNUMBER;DESCRIPTION;SUM;CURR_VALUE;RATE;INOUTCODE;CODEID;"
            "DEVIZATYPE_1;ADDRESSID}\r\n"
            "30491;30491;1;Bankk\x94lts\x82g december;2500;2500;1;K;BANKKTG;HUF;\r\n"
            "30492;30491;2;K\x93"
            "b\xa0nyai szervizsz\xa0mla, okt\xa2"
            "ber;50000,5;50000,5;1;B;;HUF;{BW-30491}\r\n"
            "30493;30491;3;O'Hara Kft. 'berlet') --;100;100;1;B;;HUF;\r\n"
            "[END]\r\n");
    ASSERT_TRUE(run()) << dialogs.messages().join(u'|').toStdString();

    EXPECT_TRUE(inFolder(QStringLiteral("ok"), QStringLiteral("bank1.txt"))) << errorLog().toStdString();
    EXPECT_FALSE(QFile::exists(QDir(bankFolder).filePath(QStringLiteral("bank1.txt"))));
    // Joining with || gives null as soon as one part is null, so this comparison also proves that
    // the columns are filled. The document key is "BYZ-" and the head's id; it is there only if
    // the bank document was written.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select bankfej_bizszama || '|' || bank_id || '|' || bankfej_jovairas || '|' "
                  "|| substr(bankfej_datum, 1, 10) || '|' || guid || '|' || bankfej_ev || "
                  "'|' || bank_document_guid from bank_fej_rogz_temp where bankfej_id = 30491")),
              QStringLiteral("BW-30491|30491|50000.5|%1|30491|%2|BYZ-30491")
                  .arg(qiro::ClockNow().date().toString(Qt::ISODate))
                  .arg(qiro::ClockNow().date().year()));
    // "K" is a debit, anything else a credit; the booking code, the currency and the
    // partner are the server's own keys; the letters are the Hungarian ones.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select beki_tipus || '|' || jogcim_id || '|' || devizanem_id || '|' || "
                  "coalesce(knyvcim_id, '-') from bank_torzs_rogz_temp where btorzs_id = 30491")),
              QStringLiteral("T|31612|1|-"));
    // The empty CODEID leaves the booking code null, shown as "-". The point after "szervizszámla"
    // was a comma in the file: the change from decimal comma to point applies to the description
    // too.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select beki_tipus || '|' || coalesce(jogcim_id, '-') || '|' || knyvcim_id "
                                 "|| '|' || btorzs_megnevezes || '|' || btorzs_osszeg from "
                                 "bank_torzs_rogz_temp where btorzs_id = 30492")),
              QStringLiteral("J|-|30491|Kőbányai szervizszámla. október|50000.5"));
    // A value with quotes is stored as it stands and does nothing else.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select btorzs_megnevezes from bank_torzs_rogz_temp where btorzs_id = 30493")),
              QStringLiteral("O'Hara Kft. 'berlet') --"));
    const QString log = runLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Az import elindult"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("az ../ok könyvtárba került"))) << log.toStdString();
    // The time stamp puts the day before the month.
    EXPECT_TRUE(log.startsWith(qiro::ClockNow().date().toString(QStringLiteral("yyyy.dd.MM"))))
        << log.toStdString();
    // This is the reader's own log, set in SetUp and separate from the run's log above. It names
    // the sending program, taken from SENDER_PROGRAM in the header.
    EXPECT_TRUE(readAll(TBankExchangeLogs::Default().progress).contains(QStringLiteral("Byznys Win")));
    // The copy the server recoded is gone from its store.
    EXPECT_FALSE(session->GetCopy()->ExistsOnServer(QStringLiteral("tmp/bank1.txt")));
}

// The exchange window's bank import reads the "bank" sub-folder of the folder it shows.
TEST_F(BankExchangeImportTest, ExchangeWindowStartsTheBankImport)
{
    // The dealer-data exchange is the Czech localisation's window.
    serverSql(QStringLiteral("update system_params set str_value = 'CZ' where code = 'locality_version'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_NE(dm, nullptr);
    // This test signs in as admin and not through loginClerk(), so the site code for header() has
    // to be filled in here.
    site = dm->OwnSiteData().code;
    RegisterExchangeModule();
    RegisterByznysBankImport();
    writeFile(QStringLiteral("bank3.txt"), header() + bankHead(30505));
    // The handler must be in place before the window is opened below, since a modal window holds
    // the caller until it is closed. The clicks therefore run inside the Open call.
    OnModal<Texport_start_frm> shown([&](Texport_start_frm *w) {
        w->deExportDirectory->setText(work.filePath(QStringLiteral("export")));
        QTest::mouseClick(w->btnImporttStart, Qt::LeftButton);
        QTest::mouseClick(w->BitBtn9, Qt::LeftButton);
    });
    ASSERT_TRUE(
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_uQ2ExportStart"), {}, QStringLiteral("exchange")));
    // Shows that the window really came up and the handler ran; without this a window that failed
    // to open would look like a failed import.
    ASSERT_TRUE(shown.answered());
    EXPECT_TRUE(inFolder(QStringLiteral("ok"), QStringLiteral("bank3.txt")))
        << errorLog().toStdString() << dialogs.messages().join(u'|').toStdString();
    // The file had no [BANKPLACE] section, yet the head has its bank: the account number in the
    // head row is enough to find it.
    EXPECT_EQ(
        serverValue(QStringLiteral("select bankfej_bizszama || '|' || bank_id from bank_fej_rogz_temp where "
                                   "bankfej_id = 30505")),
        QStringLiteral("BW-30505|30491"));
}

// A format that fails while reading ends the run: the error reaches the caller and the
// file stays where it was; the mask picks the files, a folder's trailing separator is dropped.
TEST_F(BankExchangeImportTest, AFormatErrorEndsTheRunAndLeavesTheFile)
{
    loginClerk();
    // Import() picks the files and calls ImportFile() for the one in hand. This format keeps the
    // lines it was given before it throws, so the test can see how far the file had got.
    class TFailingFormat : public TeBankImportFormat
    {
    public:
        TFailingFormat()
            : TeBankImportFormat(QStringLiteral("Teszt"), QStringLiteral("11773016/30491000"), true, true)
        {}
        QStringList read;

    protected:
        bool ImportFile() override
        {
            read = ReadLines();
            throw Exception(QStringLiteral("A szerver nem érhető el"));
        }
    };
    // Byte 0x93 is "ô" in code page 852, and "ô" is what the format must see. Turning it into "ő"
    // is the work of ConvertBankExchangeText for files marked CWI2, which this format does not
    // use.
    writeFile(QStringLiteral("stmt.txt"), "K\x93"
                                          "b\xa0nya\r\n");
    writeFile(QStringLiteral("other.csv"), "x");
    TFailingFormat format;
    EXPECT_THROW(format.Import(bankFolder + u'/', QStringLiteral("txt")), Exception);
    // The server recoded the file before the format read it.
    EXPECT_EQ(format.read, QStringList{QStringLiteral("Kôbánya")});
    EXPECT_TRUE(QFile::exists(QDir(bankFolder).filePath(QStringLiteral("stmt.txt"))));
    EXPECT_TRUE(QFile::exists(QDir(bankFolder).filePath(QStringLiteral("other.csv"))));
    EXPECT_EQ(format.OkFolder(), QDir(bankFolder).filePath(QStringLiteral("ok")));
    // The account number was given with a slash, which would act as a folder separator in a file
    // name, so it appears as an underscore.
    EXPECT_EQ(QFileInfo(format.RunLogName()).fileName(), QStringLiteral("11773016_30491000.log"));
    EXPECT_EQ(QFileInfo(format.ErrorLogName()).fileName(), QStringLiteral("11773016_30491000_err.log"));
    // The start line is written before the file is read, so it is in the log even though the run
    // was broken off.
    EXPECT_TRUE(readAll(format.RunLogName()).contains(QStringLiteral("stmt.txt fájl importja elindult")));
}

// Each file of one run with the rule it shows: where it goes, the head it leaves on the
// server (or none), and what the reader's error lines say.
TEST_F(BankExchangeImportTest, EachFileIsJudgedByItsOwnRules)
{
    loginClerk();
    // Names and folders are plain ASCII, but log holds Hungarian letters and has to be decoded as
    // UTF-8 when compared. A null log means that no text is looked for.
    struct Case
    {
        const char *name;
        QByteArray body;
        const char *folder;
        int head;        // the head the file leaves stored, 0: none
        const char *log; // a text the error log holds after the run
    };
    const QList<Case> cases{
        // Without a checksum line the file is reported twice and still read.
        {"nocosum.txt", header(false) + bankHead(30493), "ok", 30493, "A fájlnak nincs ellenőrző összege"},
        {"othersite.txt", header(true, QStringLiteral("ZZ9")) + bankHead(30494), "error", 0,
         "A fájl másik telephely adatait tartalmazza: ZZ9"},
        // Two fields missing at the end of an item row end the file; the head before it stays.
        {"short.txt",
         header() + bankHead(30495) +
             "[BANKITEMS]\r\n{ID;HEADERID;BANKITEMNUMBER;SUM;INOUTCODE}\r\n30495;30495;1\r\n[END]\r\n",
         "error", 30495, "Eltérő mezőszám: [BANKITEMS] 5 <> 3"},
        // A file that stops at the customer-type links is read, but writes no bank document.
        {"custype.txt", header() + bankHead(30496) + "[CUSTYPE_LINK]\r\n1;2\r\n", "ok", 30496, nullptr},
        {"badcolumn.txt", header() + "[BANKHEADER]\r\n{ID;PASSWORD}\r\n30497;x\r\n[END]\r\n", "error", 0,
         "Ismeretlen oszlop a szakaszban: [BANKHEADER] {PASSWORD}"},
        {"nosection.txt", header() + "[KASSZA]\r\n{ID}\r\n1\r\n[END]\r\n", "error", 0,
         "Ismeretlen szakasz: [KASSZA]"},
        {"nouser.txt", header() + "[USER]\r\n{ID}\r\n987654\r\n[END]\r\n" + bankHead(30498), "error", 0,
         "A törzsadat nem található: 987654"},
        {"outside.txt", header() + "30499;x\r\n", "error", 0, "Adatsor szakaszon kívül"},
    };
    // The files are put in place together and handled by a single run, so the test also shows that
    // a refused file does not keep the others from being read.
    for (const Case &c : cases)
        writeFile(QString::fromLatin1(c.name), c.body);
    ASSERT_TRUE(run()) << dialogs.messages().join(u'|').toStdString();
    const QString errors = errorLog();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(inFolder(QString::fromLatin1(c.folder), QString::fromLatin1(c.name)))
            << errors.toStdString();
        if (c.log) {
            EXPECT_TRUE(errors.contains(QString::fromUtf8(c.log))) << errors.toStdString();
        }
    }
    // Rows are stored as they are read and are not taken back on a later error, so 30495 stays
    // although its item row failed. The files of 30494, 30497, 30498 and 30499 fail earlier, at
    // the site line, the column row, the user row and the stray row, before a head could be
    // stored.
    for (int head : {30493, 30494, 30495, 30496, 30497, 30498, 30499}) {
        const bool stored = head == 30493 || head == 30495 || head == 30496;
        EXPECT_EQ(
            serverValue(
                QStringLiteral("select count(*) from bank_fej_rogz_temp where bankfej_id = %1").arg(head)),
            stored ? QStringLiteral("1") : QStringLiteral("0"))
            << head;
    }
    // The second of the two messages for nocosum.txt; the first, about the missing line, is
    // checked in the loop.
    EXPECT_TRUE(errors.contains(QStringLiteral("A fájl ellenőrző összege eltér")));
    // The head is stored but has no document key, which is how a head without a written bank
    // document looks. A written one would have BYZ-30496.
    EXPECT_EQ(
        serverValue(QStringLiteral("select coalesce(bank_document_guid, '-') from bank_fej_rogz_temp where "
                                   "bankfej_id = 30496")),
        QStringLiteral("-"));
}

// A head read again replaces the stored one; an update row changes a stored head.
TEST_F(BankExchangeImportTest, HeadReadAgainIsReplacedAndUpdateRowsChangeIt)
{
    loginClerk();
    writeFile(QStringLiteral("first.txt"), header() + bankHead(30501));
    ASSERT_TRUE(run());
    // Changes the stored income to 1 so that the second import can be recognised: finding 50000.5
    // again proves that the row was replaced and not kept.
    serverSql(QStringLiteral("update bank_fej_rogz_temp set bankfej_jovairas = 1 where bankfej_id = 30501"));
    // The "^" before the id marks an update row. ID picks the head and the remaining column is
    // changed, so BW-30501 becomes BW-KORR while the income from the full row above stays.
    writeFile(QStringLiteral("first.txt"),
              header() + bankHead(30501) +
                  "[BANKHEADER]\r\n{ID;VOUCHERNUMBER}\r\n^30501;BW-KORR\r\n[END]\r\n");
    ASSERT_TRUE(run());
    EXPECT_TRUE(inFolder(QStringLiteral("ok"), QStringLiteral("first.txt"))) << errorLog().toStdString();
    EXPECT_EQ(serverValue(
                  QStringLiteral("select bankfej_jovairas || '|' || bankfej_bizszama from bank_fej_rogz_temp "
                                 "where bankfej_id = 30501")),
              QStringLiteral("50000.5|BW-KORR"));
}

TEST_F(BankExchangeImportTest, RunRefusesMissingFolderAndUserWithoutTheRight)
{
    // 11001 is the clerk whom loginClerk() signs in next.
    serverSql(
        QStringLiteral("delete from zsm_user_right where user_id = 11001 and function_code = 'import_bank'"));
    loginClerk();
    // A missing or empty folder name stops the run itself, so the result is false. The missing
    // right further down is judged for the file: the run returns true and the file goes to
    // "error".
    EXPECT_FALSE(TFinanceServices::ImportByznysStatements(nullptr, work.filePath(QStringLiteral("nincs"))));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("nincs könyvtár nem létezik")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(TFinanceServices::ImportByznysStatements(nullptr, QString()));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Nincs megadva az import könyvtár!")));

    writeFile(QStringLiteral("bank2.txt"), header() + bankHead(30502));
    ASSERT_TRUE(run());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Nincs joga a bank adatcsere")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(inFolder(QStringLiteral("error"), QStringLiteral("bank2.txt")));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from bank_fej_rogz_temp where bankfej_id = 30502")),
              QStringLiteral("0"));
    // Nor does the server take the rows from this user.
    EXPECT_THROW(
        qiro::masterdata::RunRegisterProc(QStringLiteral("fglobal_insert"),
                                          {{QStringLiteral("padat"), QStringLiteral("[\"30503\"]")},
                                           {QStringLiteral("poszlop"), QStringLiteral("bankfej_id")},
                                           {QStringLiteral("ptable"), QStringLiteral("bank_fej_rogz_temp")}},
                                          {QStringLiteral("result")}),
        std::exception);
}

// The server writes only the two temporary tables through their own columns, with the
// values bound: anything else is refused with its reason.
TEST_F(BankExchangeImportTest, ServerRefusesOtherTablesAndColumns)
{
    loginClerk();
    struct Case
    {
        const char *table, *columns, *values;
    };
    // A table outside the import, a column that is not open to it in a permitted table, and a
    // column text that would close the column list early if it were pasted into a statement.
    for (const Case &c : {Case{"usr", "usr_id", "[\"30504\"]"},
                          Case{"bank_fej_rogz_temp", "bankfej_id,allapot", "[\"30504\",\"LEZART\"]"},
                          Case{"bank_fej_rogz_temp", "bankfej_id) values (1); --", "[\"30504\"]"}}) {
        SCOPED_TRACE(c.columns);
        // The values travel as a JSON array in padat, the column names as one comma-separated text
        // in poszlop. A refusal of this kind comes back as result -1 with the reason in phiba,
        // whereas the missing right in the test above raises an exception.
        const QVariantMap out =
            qiro::masterdata::RunRegisterProc(QStringLiteral("fglobal_insert"),
                                              {{QStringLiteral("padat"), QString::fromLatin1(c.values)},
                                               {QStringLiteral("poszlop"), QString::fromLatin1(c.columns)},
                                               {QStringLiteral("ptable"), QString::fromLatin1(c.table)}},
                                              {QStringLiteral("result"), QStringLiteral("phiba")});
        EXPECT_EQ(out.value(QStringLiteral("result")).toInt(), -1);
        EXPECT_FALSE(out.value(QStringLiteral("phiba")).toString().isEmpty());
    }
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from bank_fej_rogz_temp where bankfej_id = 30504")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from usr where usr_id = 30504")),
              QStringLiteral("0"));
}

// The code pages of the file by their letters (the file decoded from code page 852 first).
TEST(BankExchangeCodePageTest, LettersOfEachCodePageBecomeHungarian)
{
    // Gives the text as it looks after decoding from code page 852, which is the input the
    // conversion expects. A byte that is not in the table becomes the character with the same
    // code.
    const auto decoded = [](std::initializer_list<unsigned char> bytes) {
        // Code page 852 for the few bytes used here.
        static const QHash<unsigned char, QChar> cp852{
            {0xA0, u'á'},          {0x8F, QChar(0x0106)}, {0x93, u'ô'}, {0x8D, QChar(0x0179)},
            {0x8B, QChar(0x0151)}, {0xF5, u'§'},          {0xE1, u'ß'}};
        QString s;
        for (unsigned char b : bytes)
            s += cp852.value(b, QChar(b));
        return s;
    };
    // Byte by byte: 0xA0 is read as "á" and stays, 0x8F is read as "Ć" and becomes "Á", 0x93 goes
    // from "ô" to "ő", and 0x8D from "Ź" to "Í".
    EXPECT_EQ(ConvertBankExchangeText(QStringLiteral("CWI2"), decoded({0xA0, 0x8F, 0x93, 0x8D})),
              QStringLiteral("áÁőÍ"));
    // The same "Ź" stays as it is under cwi1, so its change to "Í" belongs to CWI2.
    EXPECT_EQ(ConvertBankExchangeText(QStringLiteral("cwi1"), decoded({0x8D})), QString(QChar(0x0179)));
    EXPECT_EQ(ConvertBankExchangeText(QStringLiteral("MSZ852"), decoded({0x8B, 0xA0})), QStringLiteral("őá"));
    // The bytes 0xF5 and 0xE1 are "ő" and "á" in the Windows code page for Central Europe. Decoded
    // as 852 they look like "§" and "ß", and the conversion has to lead back from there.
    EXPECT_EQ(ConvertBankExchangeText(QStringLiteral("WIN1"), decoded({0xF5, 0xE1})), QStringLiteral("őá"));
    // With no code page named in the file the text passes through unchanged.
    EXPECT_EQ(ConvertBankExchangeText(QString(), QStringLiteral("Kőbánya")), QStringLiteral("Kőbánya"));
    // The name is recognised in small letters too.
    EXPECT_TRUE(IsBankExchangeCodePage(QStringLiteral("zentho")));
    EXPECT_FALSE(IsBankExchangeCodePage(QStringLiteral("LATIN2")));
}

} // namespace

namespace {

// The reader's calls answered from memory: what reached the "server" is kept.
class TRecordingExchangeServer : public TBankExchangeServer
{
public:
    bool MayImport() override { return true; }
    void ShowMessage(const QString &text) override { messages << text; }
    QString SiteCode() override { return QStringLiteral("01"); }
    int LanguageId() override { return 1; }
    // Flattens a row into one text, such as "table:a=1,b=NULL", so that a test can compare whole
    // lists. There must be a value for each column. The default answer counts as success for the
    // reader.
    TBankExchangeAnswer Insert(const QString &table, const QStringList &columns,
                               const QVariantList &values) override
    {
        QStringList row;
        for (int i = 0; i < columns.size(); ++i)
            row << columns.at(i) + u'=' +
                       (values.at(i).isNull() ? QStringLiteral("NULL") : values.at(i).toString());
        inserts << table + u':' + row.join(u',');
        return {};
    }
    TBankExchangeAnswer Delete(const QString &, const QString &, const QString &) override { return {}; }
    // Keeps the number of values and not the values themselves, which is enough to see whether a
    // row was complete.
    TBankExchangeAnswer Update(const QString &table, const QStringList &columns,
                               const QVariantList &values) override
    {
        updates << table + u':' + columns.join(u',') + u':' + QString::number(values.size());
        return {};
    }
    // Any master record asked for counts as found, with id 1, so these tests do not depend on
    // master data. The booking code, partner and currency below are answered with null.
    int Lookup(const QString &, const QList<QPair<QString, QVariant>> &) override { return 1; }
    QVariant BookId(const QString &) override { return QVariant(); }
    QVariant PartnerId(const QString &) override { return QVariant(); }
    QVariant CurrencyId(const QString &) override { return QVariant(); }
    // The key is kept even if it is a null text, so the list also shows how many times a document
    // was asked for.
    int WriteBankDocument(const QString &key) override
    {
        written << key;
        return 0;
    }
    QStringList messages, inserts, updates, written;
};

// The checksum is the sum of the bytes of every other line.
int checksumOf(const QStringList &lines)
{
    // Adds up character codes, which equal the file's bytes as long as the lines hold single-byte
    // characters; the lines used here are ASCII. Line ends are not counted.
    int sum = 0;
    for (const QString &line : lines)
        for (const QChar c : line)
            sum += c.unicode();
    return sum;
}

// Calls the reader directly with lines from memory, without a file, a login or a database; the
// recording server and the error list show what it did.
class BankExchangeReaderTest : public ::testing::Test
{
protected:
    // "sum" adds the correct checksum, an empty text adds no line, and anything else is written as
    // given. The sum is taken before the line is appended, so it does not include itself. The
    // lines are taken by value, which leaves the shared kItems untouched. False means that the
    // reader refused the file.
    bool read(QStringList lines, const QString &cosum)
    {
        if (cosum == QLatin1String("sum"))
            lines << QStringLiteral("FILECOSUM=%1").arg(checksumOf(lines));
        else if (!cosum.isEmpty())
            lines << QStringLiteral("FILECOSUM=") + cosum;
        return LoadBankExchangeFile(
            server, lines, errors,
            {dir.filePath(QStringLiteral("l.txt")), dir.filePath(QStringLiteral("e.txt"))});
    }
    QTemporaryDir tmp;
    // Built from tmp, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    QDir dir{tmp.path()};
    TRecordingExchangeServer server;
    QStringList errors;
};

// The row in round brackets gives a width for each column, 0 meaning no limit. A width of 3 on SUM
// cuts 12345 to 123, while 1,5 just fits.
const QStringList kItems{QStringLiteral("[HEADER]"),
                         QStringLiteral("SEPARATORCHAR=59"),
                         QStringLiteral("[END]"),
                         QStringLiteral("[BANKITEMS]"),
                         QStringLiteral("{ID;HEADERID;INOUTCODE;SUM}"),
                         QStringLiteral("(0;0;0;3)"),
                         QStringLiteral("7;9;K;12345"),
                         QStringLiteral("8;9;;1,5"),
                         QStringLiteral("[END]")};

TEST_F(BankExchangeReaderTest, ChecksumIsJudgedByTheBytesOfTheOtherLines)
{
    struct Case
    {
        const char *cosum;
        bool differs, missing;
    };
    // In turn: a matching sum, a wrong one, the check switched off in mixed case, and no checksum
    // line, which gives both messages. The file is read in all four cases, so the checksum is
    // reported but does not stop the import.
    for (const Case &c : {Case{"sum", false, false}, Case{"12", true, false}, Case{"xXx", false, false},
                          Case{"", true, true}}) {
        SCOPED_TRACE(c.cosum);
        // The list is shared by the rounds of the loop, so messages from the round before would
        // falsify the checks below.
        errors.clear();
        EXPECT_TRUE(read(kItems, QString::fromLatin1(c.cosum)));
        EXPECT_EQ(!errors.filter(QStringLiteral("ellenőrző összege eltér")).isEmpty(), c.differs)
            << errors.join(u'|').toStdString();
        EXPECT_EQ(!errors.filter(QStringLiteral("nincs ellenőrző összege")).isEmpty(), c.missing);
    }
    // A checksum that is not a number brings up a message for the user, but the file is still
    // read.
    EXPECT_TRUE(read(kItems, QStringLiteral("tizenkettő")));
    EXPECT_TRUE(server.messages.contains(QStringLiteral("Szám konvertálási hiba!")));
}

TEST_F(BankExchangeReaderTest, ItemRowsAreCutConvertedAndTheDocumentWritten)
{
    ASSERT_TRUE(read(kItems, QStringLiteral("XXX")));
    // The width cuts the sum to three places; "K" is a debit, an empty direction a credit; commas become
    // points.
    EXPECT_EQ(
        server.inserts,
        (QStringList{
            QStringLiteral("bank_torzs_rogz_temp:btorzs_id_t=7,bankfej_id=9,beki_tipus=T,btorzs_osszeg=123"),
            QStringLiteral(
                "bank_torzs_rogz_temp:btorzs_id_t=8,bankfej_id=9,beki_tipus=J,btorzs_osszeg=1.5")}));
    // No section of this file has a key column: the document is written without a key.
    EXPECT_EQ(server.written, QStringList{QString()});
}

TEST_F(BankExchangeReaderTest, UpdateRowsNeedEveryColumn)
{
    // There is no header here, so no separator is named and the tab serves as the default. The
    // second update row has the id alone and lacks the voucher number.
    QStringList lines{QStringLiteral("[BANKHEADER]"), QStringLiteral("{ID\tVOUCHERNUMBER}"),
                      QStringLiteral("^5\tBW-5"), QStringLiteral("^6"), QStringLiteral("[END]")};
    EXPECT_FALSE(read(lines, QStringLiteral("XXX")));
    // The row for 5 was complete and had already been sent with its two values when the row for 6
    // made the file fail with "2 <> 1": two columns against one value.
    EXPECT_EQ(server.updates,
              QStringList{QStringLiteral("bank_fej_rogz_temp:bankfej_id,bankfej_bizszama:2")});
    EXPECT_FALSE(
        errors.filter(QStringLiteral("Eltérő mezőszám a módosító sorban: [BANKHEADER] 2 <> 1")).isEmpty())
        << errors.join(u'|').toStdString();
}

} // namespace
