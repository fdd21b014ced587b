// The manufacturer's workshop program: its files read as tables (job orders of this
// and of another vehicle, times in tenths and others, labour numbers in their three
// written forms, warranty codes, truncated and hostile files; parts lists with decimal
// commas and missing fields; error lines), its arguments as a list with the password
// only masked in the shell file, and against the reference server the start through a
// launcher, the folder dialog's checks, a job order imported into the labour catalogue
// and its warranty codes written onto the job.

#include "../masterdata/registertestsupport.h"

#include "base/advutils.h"
#include "base/exception.h"
#include "framework/textfile.h"
#include "shell/datamod.h"
#include "workshop/ewanapi.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace registertest;

namespace {

// WriteOnly truncates, so a name used again in the same folder holds just the new content; the job
// order table relies on this when it writes joborder.txt once per case. The local QFile closes on
// return, which puts the bytes on disk before the caller opens the path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

QByteArray header(const QByteArray &vinStart, const QByteArray &line5)
{
    QByteArray h = "01\r\n";
    for (int i = 1; i <= 14; ++i)
        h += (i == 4 ? vinStart : i == 5 ? line5 : QByteArray("h") + QByteArray::number(i)) + "\r\n";
    return h;
}

// Builds a record marked 03 with ten lines after the mark: the three parts of the labour number,
// the time, a dash, the kind, the text, its continuation and two more dashes. The line count is
// part of the format, because the next record's mark has to follow directly.
QByteArray position(const QByteArray &a, const QByteArray &b, const QByteArray &c, const QByteArray &time,
                    const QByteArray &kind, const QByteArray &text, const QByteArray &extra)
{
    return "03\r\n" + a + "\r\n" + b + "\r\n" + c + "\r\n" + time + "\r\n-\r\n" + kind + "\r\n" + text + "\r\n" +
           extra + "\r\n-\r\n-\r\n";
}

// The headers written in this file carry "WDD", "WDD2050" or "WDD2050421", which are beginnings of
// this number and pass as the same vehicle. "WF0XXX" is not, and gives the other-vehicle error.
const char vin[] = "WDD2050421F123456";

// Times come as three digits, the last one tenths of an hour: "015" becomes "01,5", while "005"
// becomes "0,5" because an empty hour part shrinks to one zero. Kind "F" with "120" and the text "
// ZM" both give "0". The labour number takes the last two characters of its first part, so "AB01"
// gives 01-2345-67, and dashes already in the parts are not doubled.
TEST(EwanApiFiles, JobOrdersAsTheyCome)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *name;
        QByteArray content;
        // The three lists run in parallel, one entry per position. A cut-short position still adds
        // an entry to each: the parts "01", nothing and nothing become "01--", with time "0" and
        // an empty description.
        QStringList numbers, times, descriptions;
        // The warranty code joins two trimmed lines of the 04 record: "AB " and " 12" give "AB12".
        // The 1 before them goes with the manual review flag being set.
        QString warranty;
        bool manual;
        // Text id of the message for a refused header, 0 when there is none. Positions read before
        // the refused header are kept, those after it are dropped.
        int headerError;
    } cases[] = {
        {"two positions and warranty data",
         "JOBORDER\r\n" + header("WDD2050", "00") + position("01", "2345", "67", "015", "R", " Fék  ", "hátul") +
             position("AB01", "2345", "67", "120", "F", "Olaj", "") + "04\r\n1\r\nAB \r\n 12\r\n#joborder complete#\r\n" +
             position("99", "9999", "99", "010", "R", "after the end", ""),
         {QStringLiteral("01-2345-67"), QStringLiteral("01-2345-67")},
         {QStringLiteral("01,5"), QStringLiteral("0")},
         {QStringLiteral("Fék hátul"), QStringLiteral("Olaj")},
         QStringLiteral("AB12"),
         true,
         0},
        {"a number with dashes stays, a time of tenths below an hour",
         "X\r\n" + position("54-", "1234-", "00", "005", "R", "Szűrő", "") + position("01", "2345", "67", " ZM", "R", "ZM", ""),
         {QStringLiteral("54-1234-00"), QStringLiteral("01-2345-67")},
         {QStringLiteral("0,5"), QStringLiteral("0")},
         {QStringLiteral("Szűrő"), QStringLiteral("ZM")},
         QString(),
         false,
         0},
        {"another vehicle's header stops the reading, what came before stays",
         "X\r\n" + position("01", "2345", "67", "010", "R", "Előtte", "") + header("WF0XXX", "00") +
             position("01", "2345", "68", "010", "R", "Utána", ""),
         {QStringLiteral("01-2345-67")},
         {QStringLiteral("01,0")},
         {QStringLiteral("Előtte")},
         QString(),
         false,
         1011801},
        {"a header not of status 00", "X\r\n" + header("WDD", "01") + position("01", "2345", "67", "010", "R", "x", ""),
         {}, {}, {}, QString(), false, 1011838},
        {"a header cut short", QByteArray("X\r\n01\r\nh1\r\nh2\r\n"), {}, {}, {}, QString(), false, 1011802},
        {"hostile bytes and a position cut short",
         QByteArray("X\r\n") + QByteArray("\x00\xfe\xff", 3) + "\r\n" + QByteArray(300000, 'A') + "\r\n03\r\n01\r\n",
         {QStringLiteral("01--")},
         {QStringLiteral("0")},
         {QString()},
         QString(),
         false,
         0},
    };
    for (const Case &c : cases) {
        const QString path = writeFile(dir, QStringLiteral("joborder.txt"), c.content);
        Text_File file(path, true);
        // The first line, "JOBORDER" or "X", is taken off here, so the parser starts at the first
        // record mark. Without this call the title would reach it as data.
        file.ReadLine();
        // The comma passed in is the decimal separator of the resulting times, which is why the
        // table expects "01,5" and not "01.5".
        const TEwanJobOrder order = ParseEwanJobOrder(file, QString::fromLatin1(vin), u',');
        QStringList numbers, times, descriptions;
        for (const TEwanLabourPosition &p : order.positions) {
            numbers << p.number;
            times << p.time;
            descriptions << p.description;
        }
        EXPECT_EQ(numbers, c.numbers) << c.name;
        EXPECT_EQ(times, c.times) << c.name;
        EXPECT_EQ(descriptions, c.descriptions) << c.name;
        EXPECT_EQ(order.warrantyCode, c.warranty) << c.name;
        EXPECT_EQ(order.manualReview, c.manual) << c.name;
        EXPECT_EQ(order.headerErrorTextId, c.headerError) << c.name;
    }
}

// The parts list parser skips the title line itself, unlike the job order parser, so no ReadLine
// comes before it. The content mixes both line endings, pads fields with spaces and adds a fourth
// field, none of which may reach the lists.
TEST(EwanApiFiles, PartsListsAndErrorLines)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("shoppinglist.xfr"),
                                   "HEADER|x|y\nA 000 180 26 09 | Olajszűrő | 1,5 | extra\r\nB 123|Tömítés\n");
    Text_File file(path, false);
    const TEwanPartsList list = ParseEwanPartsList(file);
    EXPECT_EQ(list.numbers, (QStringList{QStringLiteral("A 000 180 26 09"), QStringLiteral("B 123")}));
    EXPECT_EQ(list.descriptions, (QStringList{QStringLiteral("Olajszűrő"), QStringLiteral("Tömítés")}));
    // The quantity's decimal comma turns into a point. The second line has no quantity, yet it
    // adds an empty string, so that the same index stays the same part in the three lists.
    EXPECT_EQ(list.quantities, (QStringList{QStringLiteral("1.5"), QString()}));
    const QString onlyFirst = writeFile(dir, QStringLiteral("empty.xfr"), "HEADER\r\n");
    Text_File empty(onlyFirst, false);
    const TEwanPartsList none = ParseEwanPartsList(empty);
    EXPECT_TRUE(none.numbers.isEmpty() && none.descriptions.isEmpty() && none.quantities.isEmpty());

    // A line without the ERROR mark, even an empty one, counts as number 0, the same as "ERROR:0".
    // A space after the colon is accepted.
    struct Line
    {
        QByteArray line;
        int number;
    } lines[] = {{"ERROR:0", 0}, {"ERROR: -101", -101}, {"OK", 0}, {"", 0}, {"ERROR:-999", -999}};
    for (const Line &l : lines)
        EXPECT_EQ(EwanApiErrorNumber(l.line), l.number) << l.line.constData();
    // Text after the mark that is not a number throws instead of giving 0, since 0 would pass for
    // success.
    EXPECT_THROW(EwanApiErrorNumber("ERROR:abc"), EConvertError);
    // The text ids do not follow the error numbers at a fixed distance: from -103 to -107 the id
    // grows by 15, from -103 to -114 by 8. The mapping therefore can't be replaced by arithmetic.
    EXPECT_EQ(EwanApiErrorTextId(-1), 1011804);
    EXPECT_EQ(EwanApiErrorTextId(-103), 1011808);
    EXPECT_EQ(EwanApiErrorTextId(-114), 1011816);
    EXPECT_EQ(EwanApiErrorTextId(-107), 1011823);
}

TEST(EwanApiFiles, ArgumentsAreAListAndTheShellFileHidesThePassword)
{
    // The initialisers are positional strings, so changing the order of the structure's fields
    // would still compile and put values under the wrong switches.
    TEwanApiStart s{QStringLiteral("WDD 1; rm -rf ~"), QStringLiteral(" -S "), QStringLiteral("shoppinglist.xfr -c "),
                    QString(), QStringLiteral("EPC-Net"), QString(), QStringLiteral("kiss"), QStringLiteral("titok")};
    const QStringList args = EwanApiArguments(s, QStringLiteral("/tmp/qiro-1/"));
    // The vehicle number stays one list element despite its spaces and semicolon, so no shell can
    // split it. "shoppinglist.xfr -c " does become two elements, and the folder goes before the
    // file name alone. The empty strings of the structure leave no empty arguments behind.
    EXPECT_EQ(args, (QStringList{QStringLiteral("-V"), QStringLiteral("WDD 1; rm -rf ~"), QStringLiteral("-application"),
                                 QStringLiteral("EPC-Net"), QStringLiteral("-S"),
                                 QStringLiteral("/tmp/qiro-1/shoppinglist.xfr"), QStringLiteral("-c"),
                                 QStringLiteral("-userid"), QStringLiteral("kiss"), QStringLiteral("-userpwd"),
                                 QStringLiteral("titok")}));
    const QString line = EwanApiParameterLine(s, QStringLiteral("/tmp/qiro-1/"));
    EXPECT_FALSE(line.contains(QStringLiteral("titok")));
    EXPECT_TRUE(line.endsWith(QStringLiteral("-userpwd *****")));
    // Clearing the password alone is enough to drop the whole login: the user name is still
    // "kiss", yet -userid disappears too.
    s.password.clear();
    s.modeArguments = QStringLiteral(" -ASRA");
    s.errorFile = QStringLiteral("joborder_error.txt");
    const QStringList noLogin = EwanApiArguments(s, QStringLiteral("/t/"));
    // The mode arguments are trimmed and come before -V, which led the list while they were empty.
    EXPECT_EQ(noLogin.first(), QStringLiteral("-ASRA"));
    EXPECT_FALSE(noLogin.contains(QStringLiteral("-userid")));
    EXPECT_EQ(noLogin.mid(noLogin.indexOf(QStringLiteral("-err")), 2),
              (QStringList{QStringLiteral("-err"), QStringLiteral("/t/joborder_error.txt")}));
}

// Swaps the function that starts programs for one that records the call and reports success, so
// nothing is launched on the test machine.
class EwanApiTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // The repair order's work is written under its edit right, which the demo's
        // administrator does not hold.
        serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (1, 'workform_edit')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The replacement captures this fixture, so it must not outlive it; the starter it
        // displaces is kept for TearDown.
        m_previous = SetEwanApiStarter([this](const QString &program, const QStringList &arguments) {
            started << program << arguments;
            return true;
        });
    }
    void TearDown() override
    {
        SetEwanApiStarter(m_previous);
        RegisterTest::TearDown();
    }
    // The name is appended without a separator, as the temp folder's path already ends in one. The
    // ASSERT leaves just this helper, not the calling test.
    static void writeTemp(const QString &name, const QByteArray &content)
    {
        QFile f(EwanApiTempFolder() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // One flat list: the program comes first, its arguments follow, so with a launcher index 0 is
    // the launcher and index 1 the real program.
    QStringList started;

private:
    TEwanApiStarter m_previous;
};

TEST_F(EwanApiTest, TheFolderIsCheckedThenTheProgramStartsThroughTheLauncher)
{
    QTemporaryDir folder;
    QStringList shown;
    // Runs while StartEwanApi waits in its folder dialog. The same OK button is pressed three
    // times: for a missing folder, for a folder without the program, and once the program file is
    // there.
    OnModal<Tewanapi_path_frm> user([&](Tewanapi_path_frm *w) {
        w->eInputFileDir->setText(folder.filePath(QStringLiteral("missing")));
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        shown << dialogs.messages().join(u'|');
        w->eInputFileDir->setText(folder.path() + u'/');
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        shown << dialogs.messages().join(u'|');
        writeFile(folder, QStringLiteral("ewanapi.exe"), "MZ");
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        // If the third OK did not close the dialog, it is rejected here, so the test fails on its
        // checks instead of hanging in the modal loop.
        if (w->isVisible())
            w->reject();
    });
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("eEwanapiLauncher"), QStringLiteral("wine"));
    ASSERT_TRUE(StartEwanApi(nullptr, QString::fromLatin1(vin), QStringLiteral(" -D "), QStringLiteral("joborder.txt"),
                             QStringLiteral("joborder_error.txt"), QStringLiteral("WIS-Net"), QStringLiteral(" -ASRA")))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.at(0).endsWith(QStringLiteral("A megadott mappa nem létezik!"))) << shown.at(0).toStdString();
    EXPECT_TRUE(shown.at(1).endsWith(QStringLiteral("Az ewanapi.exe nem található a megadott mappában!")));
    // The folder was typed with a trailing slash and is stored without it.
    EXPECT_EQ(EwanApiFolder(), folder.path());
    EXPECT_EQ(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("eEwanpiPath"), QString()),
              folder.path());
    ASSERT_FALSE(started.isEmpty());
    EXPECT_EQ(started.at(0), QStringLiteral("wine"));
    EXPECT_EQ(started.at(1), QDir(folder.path()).filePath(QStringLiteral("ewanapi.exe")));
    EXPECT_TRUE(started.contains(EwanApiTempFolder() + QStringLiteral("joborder_error.txt")));
    QFile shell(EwanApiTempFolder() + QStringLiteral("ewanapiShell.txt"));
    ASSERT_TRUE(shell.open(QIODevice::ReadOnly));
    // The shell file shows the order of the switches: mode arguments, vehicle number, application,
    // then the trimmed operation.
    EXPECT_TRUE(shell.readAll().startsWith("-ASRA -V WDD2050421F123456 -application WIS-Net -D "));
}

TEST_F(EwanApiTest, AJobOrderBecomesLabourAndItsWarrantyCodesGoOntoTheJob)
{
    // Number 0 in the error file means success, so reading goes on to the order file.
    writeTemp(QStringLiteral("t2_error.txt"), "ERROR:0\r\n");
    writeTemp(QStringLiteral("t2_order.txt"),
              "JOBORDER\r\n" + header("WDD2050421", "00") + position("01", "2345", "67", "015", "R", "Fékbetét csere", "első") +
                  "04\r\n1\r\nAB\r\n12\r\n#joborder complete#\r\n");
    QStringList numbers, descriptions, times, ids, second;
    QString warranty;
    bool manual = false;
    ASSERT_TRUE(ReadEwanApiJobOrder(QString::fromLatin1(vin), QStringLiteral("t2_order.txt"),
                                    QStringLiteral("t2_error.txt"), numbers, descriptions, times, ids, second,
                                    warranty, manual))
        << dialogs.messages().join(u'|').toStdString() << errors.join(u'|').toStdString();
    EXPECT_EQ(numbers, QStringList{QStringLiteral("01-2345-67")});
    EXPECT_EQ(descriptions, QStringList{QStringLiteral("Fékbetét csere első")});
    EXPECT_EQ(warranty, QStringLiteral("AB12"));
    EXPECT_TRUE(manual);
    // Both files are gone after a successful read, so a later run can't pick up an old order.
    EXPECT_FALSE(QFile::exists(EwanApiTempFolder() + QStringLiteral("t2_error.txt")));
    EXPECT_FALSE(QFile::exists(EwanApiTempFolder() + QStringLiteral("t2_order.txt")));
    ASSERT_EQ(ids.size(), 1);
    // The hours reach the catalogue as a number: "015" is 1.5, whatever separator the list of
    // times uses.
    EXPECT_EQ(serverValue(QStringLiteral("select code || '/' || hours from labour_codes where lab_id = %1").arg(ids.first())),
              QStringLiteral("01-2345-67/1.5"));
    // The question before writing: No writes nothing, Yes writes the codes.
    dialogs.answerNext(mrNo);
    // The answer is queued before the call because the question is modal and would otherwise wait
    // for a person.
    EXPECT_FALSE(WriteJobWarrantyCodes(1, warranty, manual));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from job_guar_datas where job_id = 1")), QStringLiteral("0"));
    dialogs.answerNext(mrYes);
    ASSERT_TRUE(WriteJobWarrantyCodes(1, warranty, manual)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select claim_type_code || '/' || complaint_code || '/' || manual_review_code "
                                         "from job_guar_datas where job_id = 1")),
              QStringLiteral("AB12/*/y"));
}

TEST_F(EwanApiTest, AProgramErrorAndAMissingFileImportNothing)
{
    writeTemp(QStringLiteral("t3_error.txt"), "ERROR:-101\r\n");
    // The order itself is readable, so it is the error file alone that stops the import.
    writeTemp(QStringLiteral("t3_order.txt"), "JOBORDER\r\n" + position("01", "2345", "67", "015", "R", "x", ""));
    QStringList numbers{QStringLiteral("old")}, descriptions, times, ids, second;
    QString warranty;
    bool manual = false;
    EXPECT_FALSE(ReadEwanApiJobOrder(QString::fromLatin1(vin), QStringLiteral("t3_order.txt"),
                                     QStringLiteral("t3_error.txt"), numbers, descriptions, times, ids, second,
                                     warranty, manual));
    // The list went in holding "old": a failed read empties the caller's lists too, so stale
    // positions can't be taken for a result.
    EXPECT_TRUE(numbers.isEmpty());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("-101")))
        << dialogs.messages().join(u'|').toStdString();
    QFile::remove(EwanApiTempFolder() + QStringLiteral("t3_order.txt"));
    QStringList parts, names, quantities;
    EXPECT_FALSE(ReadEwanApiResult(QStringLiteral("t3_missing.xfr"), QString(), parts, names, quantities));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("eredményfájlja nem található")));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from labour_codes where code = '01-2345-67'")),
              QStringLiteral("0"));
}

} // namespace
