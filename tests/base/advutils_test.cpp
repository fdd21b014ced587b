/*
 * Compares the text, date, folder, process, file list, version and permission helpers with fixed
 * expected values, either as tables of cases walked by a loop or as chains of single calls. Tests
 * that change process-wide state (the current TFormatSettings, APPDATA, the application version)
 * set it back at their end, because later tests in the same process would read it. Tests that need
 * files build them in a QTemporaryDir, which deletes its content when it goes out of scope. The
 * helper startFailureCode turns a raised start error into a number, and writeFile makes files of a
 * known length, so that sums and sort orders can be foretold.
 */
#include "base/advutils.h"
#include "base/formatsettings.h"
#include "base/loggedexception.h"
#include "base/versioninfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

// One table row. The texts are UTF-8, the replacement is X in every row, and flags is a sum of
// bits: 1 replaces all matches, 2 ignores case, 4 accepts whole words only.
struct ReplaceCase
{
    const char *text;
    const char *oldPattern;
    int flags;
    const char *expected;
};

TEST(StringReplaceExTest, FlagTable)
{
    // Example for the whole-word rule: in "ab_c ab" an underscore follows the first match and
    // counts as a word character, so only the second match becomes X. In "(ab),ab." punctuation
    // bounds both matches and both change. An empty pattern leaves the text as it was.
    const ReplaceCase cases[] = {
        // whole words: the stand-alone words change, the one ending "cab" does not
        {"ab cab xab ab", "ab", 1 | 4, "X cab xab X"},
        {"Ab ab AB", "ab", 1 | 2, "X X X"},
        {"Ab ab AB", "ab", 1, "Ab X AB"},
        // without "all" only the first match is looked at, even when it is no whole word
        {"cab ab", "ab", 4, "cab ab"},
        {"abab", "ab", 0, "Xab"},
        {"abab", "ab", 1, "XX"},
        // two matches side by side are no whole words
        {"abab", "ab", 1 | 4, "abab"},
        {"ab_c ab", "ab", 1 | 4, "ab_c X"},
        {"(ab),ab.", "ab", 1 | 4, "(X),X."},
        // letters beyond ASCII are word characters
        {"Łab ab", "ab", 1 | 4, "Łab X"},
        {"ab§ab", "ab", 1 | 4, "X§X"},
        // ignoring case keeps positions even where upper case would grow
        {"straße STRASSE", "strasse", 1 | 2, "straße X"},
        {"", "ab", 1, ""},
        {"text", "", 1, "text"},
        {"abc", "abc", 4, "X"},
    };
    for (const ReplaceCase &c : cases) {
        // Names the row in a failure message, since the expectation below is the same line for the
        // whole table.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringReplaceEx(QString::fromUtf8(c.text), QString::fromUtf8(c.oldPattern), QStringLiteral("X"),
                                  c.flags),
                  QString::fromUtf8(c.expected));
    }
    // The flags mean the same here: 3 is 1 + 2, so the capital A finds both small letters.
    EXPECT_EQ(StringReplaceFlags(QStringLiteral("a-a"), QStringLiteral("A"), QStringLiteral("b"), 3),
              QStringLiteral("b-b"));
}

TEST(TextHelpersTest, SmallRoutines)
{
    EXPECT_EQ(StripAmpersands(QStringLiteral("&File")), QStringLiteral("File"));
    // Every ampersand goes, a doubled one included. The blanks on both sides of it stay, which
    // leaves two in a row.
    EXPECT_EQ(StripAmpersands(QStringLiteral("Save && &close")), QStringLiteral("Save  close"));
    // The search goes on behind the replaced part: the first two letters become b, and the single
    // a left over is no match.
    EXPECT_EQ(StringReplaceAll(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b")),
              QStringLiteral("ba"));
    EXPECT_EQ(StringReplaceAll(QStringLiteral("aAa"), QStringLiteral("a"), QStringLiteral("b")),
              QStringLiteral("bAb"));
    // An empty pattern matches nothing, so the text comes back unchanged.
    EXPECT_EQ(StringReplaceAll(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    EXPECT_EQ(RemoveChar(QStringLiteral("a,b,,c"), QLatin1Char(',')), QStringLiteral("abc"));
    // Only the blank itself counts for this helper and the three trimming ones below; a tab is
    // kept and also stops the trimming.
    EXPECT_EQ(RemoveSpaces(QStringLiteral(" a b\tc ")), QStringLiteral("ab\tc"));
    EXPECT_EQ(TrimLeftBlanks(QStringLiteral("  a\t ")), QStringLiteral("a\t "));
    EXPECT_EQ(TrimRightBlanks(QStringLiteral(" \ta  ")), QStringLiteral(" \ta"));
    EXPECT_EQ(TrimBlanks(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(TrimBlanks(QStringLiteral("   ")), QString());
    EXPECT_EQ(CharString(QLatin1Char('-'), 3), QStringLiteral("---"));
    // A negative count gives empty text, so callers may pass a computed difference without
    // checking it.
    EXPECT_EQ(CharString(QLatin1Char('-'), -1), QString());
    EXPECT_EQ(PadLeftChar(QLatin1Char('0'), QStringLiteral("42"), 5), QStringLiteral("00042"));
    // Padding sets a minimum width and never cuts: six characters stay six although five were
    // asked for.
    EXPECT_EQ(PadLeftChar(QLatin1Char('0'), QStringLiteral("123456"), 5), QStringLiteral("123456"));
    EXPECT_EQ(PadRightChar(QLatin1Char('.'), QStringLiteral("ab"), 4), QStringLiteral("ab.."));
    // The text ends at the first separator; without one it is returned whole.
    EXPECT_EQ(CopyUntilChar(QStringLiteral("key=value=x"), QLatin1Char('=')), QStringLiteral("key"));
    EXPECT_EQ(CopyUntilChar(QStringLiteral("plain"), QLatin1Char('=')), QStringLiteral("plain"));
    // A capital is set only at the start and after a character of the second argument. The hyphen
    // is not in that set, so "-oNE" becomes "-one".
    EXPECT_EQ(ProperCase(QStringLiteral("hELLO wORLD-oNE"), QStringLiteral(" ")), QStringLiteral("Hello World-one"));
    EXPECT_EQ(ProperCase(QStringLiteral("árvíz tűrő"), QStringLiteral(" ")), QStringLiteral("Árvíz Tűrő"));
    // Only an exact zero selects the second value; a negative first value is kept.
    EXPECT_EQ(FloatIfNonZero(0.0, 7.5), 7.5);
    EXPECT_EQ(FloatIfNonZero(-1.5, 7.5), -1.5);
}

TEST(TextHelpersTest, Words)
{
    // Either character separates words, and a run of them counts as one gap, so text made of
    // separators alone holds no word.
    const QString delims = QStringLiteral(" ;");
    EXPECT_EQ(WordCount(QStringLiteral(";; ;"), delims), 0);
    EXPECT_EQ(WordCount(QStringLiteral(" a  b;c "), delims), 3);
    // Positions count from 1: in " a  bc" the second word starts at the fifth character. The
    // result 0 is free to mean that there is no such word.
    EXPECT_EQ(WordPosition(2, QStringLiteral(" a  bc"), delims), 5);
    EXPECT_EQ(WordPosition(3, QStringLiteral(" a  bc"), delims), 0);
    EXPECT_EQ(ExtractNthWord(2, QStringLiteral(" a  bc;d"), delims), QStringLiteral("bc"));
    EXPECT_EQ(ExtractNthWord(4, QStringLiteral("a b c"), delims), QString());

    // The position is passed in and out and counts from 1. Reading "ab" moves it past the comma to
    // 4, and reading "cd" moves it to 7, one behind the six characters. From there each call
    // returns empty text and leaves it at 7, which a reading loop can use as its end.
    int pos = 1;
    const QString text = QStringLiteral("ab,cd,");
    EXPECT_EQ(ExtractWordAt(text, pos, QStringLiteral(",")), QStringLiteral("ab"));
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(ExtractWordAt(text, pos, QStringLiteral(",")), QStringLiteral("cd"));
    EXPECT_EQ(pos, 7);
    EXPECT_EQ(ExtractWordAt(text, pos, QStringLiteral(",")), QString());
    EXPECT_EQ(pos, 7);

    // One text with the first and last word expected from it.
    struct NameCase
    {
        const char *text;
        const char *first;
        const char *last;
    };
    // A lone word counts as the first but not as the last, so "Single" has an empty last word.
    // Blank, dot, colon, equals sign, backslash and semicolon all separate words here.
    const NameCase names[] = {
        {"Single", "Single", ""},
        {"John Smith", "John", "Smith"},
        {"dbo.table:column", "dbo", "column"},
        {" a=b\\c ", "a", "c"},
        {"", "", ""},
        {" ; ", "", ""},
    };
    for (const NameCase &c : names) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FirstWord(QString::fromUtf8(c.text)), QString::fromUtf8(c.first));
        EXPECT_EQ(LastWord(QString::fromUtf8(c.text)), QString::fromUtf8(c.last));
    }
}

TEST(TextHelpersTest, ComparisonsAndChecks)
{
    // The pattern also stands at the start of this text, so a check that looks only at the first
    // occurrence would wrongly answer no.
    EXPECT_TRUE(EndsWithText(QStringLiteral("abcxabc"), QStringLiteral("abc"), false));
    EXPECT_FALSE(EndsWithText(QStringLiteral("abcx"), QStringLiteral("abc"), false));
    EXPECT_TRUE(EndsWithText(QStringLiteral("file.TXT"), QStringLiteral(".txt"), true));
    EXPECT_FALSE(EndsWithText(QStringLiteral("file.TXT"), QStringLiteral(".txt"), false));
    // An empty ending is never found, and neither is an empty beginning further down, unlike the
    // usual rule of string classes.
    EXPECT_FALSE(EndsWithText(QStringLiteral("abc"), QString(), true));
    // Ignoring case has to work for accented letters too, not just for A to Z.
    EXPECT_TRUE(StartsWithText(QStringLiteral("Árvíz"), QStringLiteral("ár"), true));
    EXPECT_FALSE(StartsWithText(QStringLiteral("Árvíz"), QStringLiteral("ár"), false));
    EXPECT_FALSE(StartsWithText(QStringLiteral("abc"), QString(), false));
    EXPECT_TRUE(SameTextLocale(QStringLiteral("Alma"), QStringLiteral("ALMA"), true));
    EXPECT_FALSE(SameTextLocale(QStringLiteral("Alma"), QStringLiteral("ALMA"), false));

    // Blanks, tabs and line ends all count as blank. Text with anything else in it is returned
    // untouched, outer blanks included.
    EXPECT_EQ(DefaultIfBlank(QStringLiteral("   "), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(DefaultIfBlank(QStringLiteral(" \t\r\n"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(DefaultIfBlank(QStringLiteral("  x  "), QStringLiteral("d")), QStringLiteral("  x  "));
    // Empty text passes, since it has no character outside the set.
    EXPECT_TRUE(AllCharsInSet(QString(), QStringLiteral("abc")));
    EXPECT_TRUE(AllCharsInSet(QStringLiteral("cab"), QStringLiteral("abc")));
    EXPECT_FALSE(AllCharsInSet(QStringLiteral("cabd"), QStringLiteral("abc")));

    struct IntCase
    {
        const char *text;
        bool valid;
    };
    // Decimal text must fit a signed 32-bit integer, so 2147483647 passes and 2147483648 does not.
    // Hexadecimal text, marked by $ or 0x, may use all 32 bits: $FFFFFFFF passes, while $100000000
    // needs a 33rd. A leading blank is accepted, a trailing one is not.
    const IntCase ints[] = {{"12", true},          {" -5", true},          {"+7", true},
                            {"$FF", true},         {"0x1f", true},         {"$FFFFFFFF", true},
                            {"2147483647", true},  {"-2147483648", true},  {"2147483648", false},
                            {"$100000000", false}, {"", false},            {"-", false},
                            {"1.5", false},        {"12a", false},         {"12 ", false}};
    for (const IntCase &c : ints) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsIntegerStr(QString::fromUtf8(c.text)), c.valid);
    }
}

TEST(TextHelpersTest, DatesInTheProcessShortDateFormat)
{
    // IsDateStr reads the process-wide settings, so the defaults are set first, whatever ran
    // before. They expect year, month and day with dots; the last dot and leading zeros are
    // optional.
    TFormatSettings::SetCurrent(TFormatSettings());
    EXPECT_TRUE(IsDateStr(QStringLiteral("2024.02.29.")));
    EXPECT_TRUE(IsDateStr(QStringLiteral("2024.2.3")));
    EXPECT_FALSE(IsDateStr(QStringLiteral("2023.02.29.")));
    EXPECT_FALSE(IsDateStr(QStringLiteral("29/02/2024")));
    EXPECT_FALSE(IsDateStr(QStringLiteral("yesterday")));

    TFormatSettings fs;
    fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.DateSeparator = QLatin1Char('/');
    // The text refused above is accepted now, which shows that the current settings are read at
    // each call.
    TFormatSettings::SetCurrent(fs);
    EXPECT_TRUE(IsDateStr(QStringLiteral("29/02/2024")));
    TFormatSettings::SetCurrent(TFormatSettings());
}

TEST(SpecialFoldersTest, PathsAndTheirErrors)
{
    const QString documents = GetUserDocumentsDir();
    EXPECT_FALSE(documents.isEmpty());
    EXPECT_FALSE(documents.endsWith(QLatin1Char('/')));
    EXPECT_FALSE(GetUserDesktopDir().isEmpty());
    // GetSpecialFolder answers with empty text for a folder it cannot give, while
    // GetCommonDesktopDir raises an error for the same folder.
    EXPECT_TRUE(GetSpecialFolder(qiro::SpecialFolder::CommonDesktop).isEmpty());
    try {
        GetCommonDesktopDir();
        // Without this line a call that raises nothing would leave the try block and pass
        // unnoticed.
        ADD_FAILURE() << "no error raised";
    } catch (const ELoggedError &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Unable to get all user's desktop directory: 'CSIDL_COMMON_DESKTOPDIRECTORY'."));
    }

    // The value and its presence are kept apart, because qgetenv returns an empty array both for
    // an unset variable and for an empty one.
    const QByteArray saved = qgetenv("APPDATA");
    const bool hadAppData = qEnvironmentVariableIsSet("APPDATA");
    // The slash at the end must be gone from the result.
    qputenv("APPDATA", "/tmp/appdata-for-test/");
    EXPECT_EQ(GetAppDataDir(), QStringLiteral("/tmp/appdata-for-test"));
    // Without the variable another folder is used, so the result is still not empty.
    qunsetenv("APPDATA");
    EXPECT_FALSE(GetAppDataDir().isEmpty());
    if (hadAppData)
        qputenv("APPDATA", saved);
}

// Returns the code of the EOSError raised by StartProcess, or -1 if nothing is raised. The -1
// differs from the codes expected below, so a start that succeeds fails the comparison.
int startFailureCode(const QString &commandLine)
{
    try {
        StartProcess(commandLine);
    } catch (const EOSError &e) {
        return e.ErrorCode();
    }
    return -1;
}

// StartProcess counts a program that ends at once as not started, even when its exit code is 0.
// The exit code becomes the error code, and a program that cannot be found gives ENOENT.
TEST(StartProcessTest, AProgramThatEndsAtOnceFailsWithItsExitCode)
{
    EXPECT_EQ(startFailureCode(QStringLiteral("sh -c \"exit 5\"")), 5);
    EXPECT_EQ(startFailureCode(QStringLiteral("/nonexistent/program --flag")), ENOENT);
    try {
        // Code 0 names no system error, so the general message is used.
        StartProcess(QStringLiteral("sh -c \"exit 0\""));
        ADD_FAILURE() << "no error raised";
    } catch (const EOSError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A call to an OS function failed"));
    }
    try {
        StartProcess(QStringLiteral("sh -c \"exit 5\""));
    } catch (const EOSError &e) {
        // Only the beginning is compared, since the text after it describes the code and is not
        // fixed here.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("System Error.  Code: 5.\r\n")));
    }
}

TEST(StartProcessTest, AProgramStillRunningCountsAsStarted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString hold = dir.filePath(QStringLiteral("hold"));
    QFile holdFile(hold);
    // The file must exist before the child starts; otherwise its loop would end at once and the
    // start would count as failed.
    ASSERT_TRUE(holdFile.open(QIODevice::WriteOnly));
    holdFile.close();
    // The child runs while the hold file exists, so it is surely alive after 500 ms;
    // it lets go of the test's output so that nothing waits for it.
    EXPECT_NO_THROW(StartProcess(
        QStringLiteral("sh -c \"exec >/dev/null 2>&1; while [ -e '%1' ]; do sleep 0.05; done\"").arg(hold)));
    // Ends the child's loop at its next look, about 50 ms later at most, so that it does not run
    // on after the test.
    EXPECT_TRUE(QFile::remove(hold));
}

// Creates a file of exactly the given length; the destructor of QFile writes out and closes it.
// ASSERT_TRUE needs a function returning void and leaves only this helper, not the test that
// called it.
void writeFile(const QString &path, int bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(bytes, 'x'));
}

// Gives each test its own tree: files of 10, 5 and 3 bytes at the top, 7 bytes in sub and 11 bytes
// in the hidden folder .hid. The expected sums and counts below depend on these numbers, so a
// changed or added file changes them too.
class FolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running on a half-built tree.
        ASSERT_TRUE(m_dir.isValid());
        QDir root(m_dir.path());
        ASSERT_TRUE(root.mkdir(QStringLiteral("sub")));
        ASSERT_TRUE(root.mkdir(QStringLiteral(".hid")));
        writeFile(root.filePath(QStringLiteral("b.txt")), 10);
        writeFile(root.filePath(QStringLiteral("a.log")), 5);
        writeFile(root.filePath(QStringLiteral(".hidden")), 3);
        writeFile(root.filePath(QStringLiteral("sub/c.txt")), 7);
        writeFile(root.filePath(QStringLiteral(".hid/d.txt")), 11);
    }
    QString path() const { return m_dir.path(); }

    QTemporaryDir m_dir;
};

TEST_F(FolderTest, DirectorySize)
{
    // 10 + 5 + 3 = 18: the hidden file counts, and the folders add nothing of their own.
    EXPECT_EQ(DirectorySize(path(), false, QStringLiteral("*.*")), 18);
    // With sub-folders the 7 bytes of sub/c.txt are added. The 11 bytes inside .hid are not, so
    // hidden folders are not entered. A slash at the end of the path makes no difference.
    EXPECT_EQ(DirectorySize(path() + "/", true, QStringLiteral("*.*")), 25);
    EXPECT_EQ(DirectorySize(path(), true, QStringLiteral("*")), 25);
    // only matching sub-folders are entered
    EXPECT_EQ(DirectorySize(path(), true, QStringLiteral("*.txt")), 10);
    EXPECT_EQ(DirectorySize(path(), false, QStringLiteral("*.TXT")), 10);
    // A missing folder has size 0 and raises no error.
    EXPECT_EQ(DirectorySize(path() + "/missing", true, QStringLiteral("*.*")), 0);
}

TEST_F(FolderTest, FileListFillsSortsAndCopies)
{
    TAdvFileList list(path(), true, QStringLiteral("*.*"));
    ASSERT_EQ(list.Count(), 6); // five entries here (.hid and sub among them), c.txt inside sub

    // Key 0 sorts by name, 1 by time and 2 by size.
    list.Sort(0);
    QStringList names;
    TAdvFileListElement e;
    for (int i = 0; i < list.Count(); ++i) {
        ASSERT_TRUE(list.GetItem(i, e));
        names << e.Name;
    }
    // The folder .hid is listed itself, but the file inside it is not.
    EXPECT_EQ(names.indexOf(QStringLiteral("d.txt")), -1);
    // Only relative places are compared, so the test does not fix where folders and hidden files
    // are sorted.
    EXPECT_LT(names.indexOf(QStringLiteral("a.log")), names.indexOf(QStringLiteral("b.txt")));
    EXPECT_LT(names.indexOf(QStringLiteral("b.txt")), names.indexOf(QStringLiteral("c.txt")));

    // Makes the test fail if c.txt never turns up, in which case the checks inside the loop would
    // not run at all.
    bool sawSubFile = false;
    for (int i = 0; i < list.Count(); ++i) {
        list.GetItem(i, e);
        if (e.Name == QLatin1String("c.txt")) {
            sawSubFile = true;
            EXPECT_EQ(e.Folder, path() + "/sub/");
            EXPECT_EQ(e.Size, 7);
        }
        if (e.Name == QLatin1String("sub")) {
            // Bit 16 marks a folder. It is masked out because other attribute bits may be set as
            // well.
            EXPECT_EQ(e.Attributes & 16, 16);
        }
    }
    EXPECT_TRUE(sawSubFile);
    // Valid indexes run from 0 to Count() - 1; outside them GetItem returns false.
    EXPECT_FALSE(list.GetItem(list.Count(), e));
    EXPECT_FALSE(list.GetItem(-1, e));

    // by time, newest first
    QFile a(path() + "/a.log");
    QFile b(path() + "/b.txt");
    // QFile can set a file time only while the file is open. Fixed dates a year apart make the
    // order independent of how fast the files were written.
    ASSERT_TRUE(a.open(QIODevice::ReadWrite));
    ASSERT_TRUE(b.open(QIODevice::ReadWrite));
    a.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
    b.setFileTime(QDateTime(QDate(2021, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
    a.close();
    b.close();
    // The list is filled again because its entries were read before the times changed. Here the
    // mask comes before the sub-folder flag, the other way round than in the constructor.
    list.Fill(path(), QStringLiteral("*.*"), false);
    list.Sort(1);
    QStringList byTime;
    for (int i = 0; i < list.Count(); ++i) {
        list.GetItem(i, e);
        byTime << e.Name;
    }
    EXPECT_GT(byTime.indexOf(QStringLiteral("a.log")), byTime.indexOf(QStringLiteral("b.txt")));

    list.Sort(2);
    // Sizes ascend, so the largest file, b.txt with 10 bytes, comes last.
    list.GetItem(list.Count() - 1, e);
    EXPECT_EQ(e.Name, QStringLiteral("b.txt"));
}

TEST(VersionInfoTest, VersionToText)
{
    // Each 32-bit number carries two parts, the higher 16 bits first: 3 * 65536 + 972 gives
    // "3.972".
    EXPECT_EQ(VersionToText((3u << 16) | 972u, (2u << 16) | 7u), QStringLiteral("3.972.2.7"));
    // The parts are unsigned, so all bits set give 65535 and not -1.
    EXPECT_EQ(VersionToText(0xFFFFFFFFu, 0), QStringLiteral("65535.65535.0.0"));
}

TEST(VersionInfoTest, OnlyTheRunningProgramHasInformation)
{
    int argc = 1;
    char arg0[] = "advutils_test";
    char *argv[] = {arg0, nullptr};
    std::unique_ptr<QCoreApplication> app;
    // Qt allows one application object per process, so one is made only if none exists.
    // QCoreApplication keeps using argc and argv, which are therefore declared before it and
    // destroyed after it.
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);
    const QString savedVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("3.972.2.7"));

    TZVersionInfo info;
    // A default name is replaced by prefix, separator and number, as in the component name tests.
    info.SetName(QStringLiteral("ZVersionInfo1"));
    EXPECT_EQ(info.objectName(), QStringLiteral("ver_10_Ezer_Forintot_Fizetek_1"));
    EXPECT_EQ(info.FileVersionText(), QString());

    info.SetFileName(QCoreApplication::applicationFilePath());
    // For the running program the text comes from the application version set above, and the two
    // fixed numbers below are parsed from the same text.
    EXPECT_EQ(info.FileVersionText(), QStringLiteral("3.972.2.7"));
    EXPECT_EQ(info.TranslationHex().size(), 8);
    EXPECT_EQ(info.GetFixedInfo().FileVersionMS, (3u << 16) | 972u);
    EXPECT_EQ(info.GetFixedInfo().FileVersionLS, (2u << 16) | 7u);
    EXPECT_EQ(info.GetStringValue(QStringLiteral("NoSuchValue")), QString());

    // a missing file is ignored; another file has no information
    info.SetFileName(QStringLiteral("/nonexistent/file"));
    // The refused name leaves the previous one in place.
    EXPECT_EQ(info.FileName(), QCoreApplication::applicationFilePath());
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("other")), 1);
    info.SetFileName(dir.filePath(QStringLiteral("other")));
    EXPECT_FALSE(info.HasInformation());
    EXPECT_EQ(info.FileVersionText(), QString());

    QCoreApplication::setApplicationVersion(savedVersion);
}

} // namespace

TEST(PrivateFilesTest, NewFoldersAndFilesAreTheOwnersAlone)
{
    QTemporaryDir dir;
    // The comparison is for equality, and Qt reports the rights of the current user beside those
    // of the owner. Both sets are needed, as the test owns its files.
    const QFileDevice::Permissions ownerFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                 QFileDevice::WriteUser | QFileDevice::ExeUser;
    const QFileDevice::Permissions ownerFile =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    const QString existing = dir.filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkdir(existing));
    // Read rather than assumed, because the rights of a new folder depend on the umask of the
    // process.
    const QFileDevice::Permissions existingBefore = QFileInfo(existing).permissions();
    // Every level that is made is private; one that was there stays as it was.
    ASSERT_TRUE(qiro::ForcePrivateDirectories(existing + QStringLiteral("/a/b")));
    EXPECT_EQ(QFileInfo(existing).permissions(), existingBefore);
    for (const char *level : {"/a", "/a/b"})
        EXPECT_EQ(QFileInfo(existing + QLatin1String(level)).permissions(), ownerFolder) << level;
    // Folders that are all there already count as success, an empty path as failure.
    EXPECT_TRUE(qiro::ForcePrivateDirectories(existing + QStringLiteral("/a/b")));
    EXPECT_FALSE(qiro::ForcePrivateDirectories(QString()));

    const struct
    {
        const char *name;
        bool exists;
    } cases[] = {{"missing.ini", false}, {"shared.ini", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        if (c.exists) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("kept");
            file.close();
            // Opens the file to group and others first, so that RestrictToOwner has rights to take
            // away.
            QFile::setPermissions(path, ownerFile | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        }
        // A missing file is created empty with the narrow rights; an existing one keeps its
        // content. Opening it read-only below would fail if it had not been made.
        qiro::RestrictToOwner(path);
        EXPECT_EQ(QFileInfo(path).permissions(), ownerFile);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.exists ? QByteArray("kept") : QByteArray());
    }
}
