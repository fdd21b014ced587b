/*
 * Drives TZIniFile against real files in a temporary folder and compares the bytes left on disk.
 * Reads and writes work on sections and lines held in memory; UpdateFile, or the destructor when
 * changes are still waiting, writes the whole file again. That is why several tests put the object
 * in its own block and read the file back after the block ends. Saving can fail in two ways with
 * different results: a file that cannot be created is reported, a write that breaks off raises.
 */
#include "base/inifile.h"

#include "base/cp1250.h"
#include "testlanguagesource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("test.ini")) const { return dir.filePath(name); }

    // ASSERT_TRUE leaves only this helper, not the test that called it. The file is opened without
    // text mode, so the line ends stay as given.
    void writeBytes(const QByteArray &bytes, const QString &name = QStringLiteral("test.ini")) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray readBytes(const QString &name = QStringLiteral("test.ini")) const
    {
        QFile f(path(name));
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return f.readAll();
    }

    QTemporaryDir dir;
    MessageCapture capture;
};

// A save keeps the order and the comment lines but turns each line end into CR LF and drops what
// follows the closing bracket of a section. New keys go to the end of their section, even after
// its blank line, and another blank line then closes it.
TEST_F(IniFileTest, ReadModifyWriteKeepsCommentsOrderAndLeadingLines)
{
    writeBytes("; global settings\r\n"
               "\r\n"
               "[General]   ; lost comment\r\n"
               "Log=on\r\n"
               "# keep me\n"
               "LastLanguage=1\r\n"
               "Foo=bar\r\n"
               "\r\n"
               "[MainForm]\n"
               "// size\n"
               "Left=10\n"
               "Top=20");
    {
        TZIniFile ini(path());
        EXPECT_EQ(ini.ReadString("General", "Log", "x"), "on");
        ini.WriteString("General", "LastLanguage", "2");
        ini.WriteString("General", "LastUserName", "kovacs");
        ini.WriteInteger("MainForm", "Width", 800);
        EXPECT_TRUE(ini.Modified());
    }
    EXPECT_EQ(readBytes(), QByteArray("; global settings\r\n"
                                      "\r\n"
                                      "[General]\r\n"
                                      "Log=on\r\n"
                                      "# keep me\r\n"
                                      "LastLanguage=2\r\n"
                                      "Foo=bar\r\n"
                                      "\r\n"
                                      "LastUserName=kovacs\r\n"
                                      "\r\n"
                                      "[MainForm]\r\n"
                                      "// size\r\n"
                                      "Left=10\r\n"
                                      "Top=20\r\n"
                                      "Width=800\r\n"
                                      "\r\n"));
}

TEST_F(IniFileTest, ANewFileStartsWithOneEmptyLineAndKeepsExactlyOne)
{
    {
        TZIniFile ini(path());
        ini.WriteString("General", "LastSiteID", "3");
        // On a missing key the empty value writes x=, so there is a key to delete; the section
        // header stays behind.
        ini.WriteString("Empty", "x", "");
        ini.DeleteKey("Empty", "x");
    }
    const QByteArray expected("\r\n[General]\r\nLastSiteID=3\r\n\r\n[Empty]\r\n\r\n");
    EXPECT_EQ(readBytes(), expected);
    {
        TZIniFile ini(path());
        ini.WriteString("General", "LastSiteID", "3");
    }
    EXPECT_EQ(readBytes(), expected);
}

TEST_F(IniFileTest, KeysAndSectionsFollowTheMatchingRules)
{
    writeBytes("name=leading\n"
               "[Alpha]\n"
               "Key=1\n"
               "name = spaced\n"
               "noequals\n"
               "; x=comment\n"
               "  ;indented=key\n"
               "Empty=\n"
               "[ALPHA]\n"
               "Key=2\n"
               "[ Spaced ]\n"
               "a=b=c\n"
               "[Last]\n"
               "tail=no line feed");
    TZIniFile ini(path());
    const struct
    {
        const char *section, *ident, *expected;
    } cases[] = {
        {"alpha", "KEY", "1"},         // case ignored, the first of two same-named sections wins
        {"Alpha", "name ", " spaced"}, // blanks belong to name and value
        {"Alpha", "name", "<def>"},
        {"Alpha", "noequals", "<def>"},  // a line without '=' has no name
        {"Alpha", "; x", "<def>"},       // comment lines are no keys
        {"Alpha", "  ;indented", "key"}, // only the first character makes a comment
        {"Alpha", "Empty", ""},
        {" spaced ", "a", "b=c"}, // the section name is not trimmed; the value starts after the first '='
        {"Spaced", "a", "<def>"},
        {"Last", "tail", "no line feed"},
        {"NULL", "name", "<def>"}, // the leading lines are no section
    };
    for (const auto &c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.ident, "<def>"), QString::fromUtf8(c.expected))
            << c.section << " / " << c.ident;

    QStringList list;
    ini.ReadSections(list);
    EXPECT_EQ(list, (QStringList{"Alpha", "ALPHA", " Spaced ", "Last", "Spaced", "NULL"}))
        << "no pseudo-section; reads of missing sections appended them";
    // list still holds the section names; the exact match below shows that the call replaces its
    // content. Only the first Alpha is read, and the line without = and the one starting with ;
    // are left out.
    ini.ReadSection("Alpha", list);
    EXPECT_EQ(list, (QStringList{"Key", "name ", "  ;indented", "Empty"}));
    ini.ReadSectionValues("alpha", list);
    EXPECT_EQ(list, (QStringList{"Key=1", "name = spaced", "  ;indented=key", "Empty="}));
    EXPECT_FALSE(ini.Modified()) << "reading changes nothing to write";
}

TEST_F(IniFileTest, WriteStringReplacesAppendsAndRemoves)
{
    writeBytes("[S]\nA=1\nB=2\n\n");
    TZIniFile ini(path());
    ini.WriteString("s", "a", "10"); // replaced, keeps the name as written
    ini.WriteString("S", "B", "");   // an empty value removes the key
    ini.WriteString("S", "C", "");   // on a missing key it writes C=
    ini.WriteString("S", "D", "4");  // after the trailing blank line
    QStringList values;
    ini.ReadSectionValues("S", values);
    EXPECT_EQ(values, (QStringList{"A=10", "C=", "D=4"})) << "visible before any save";
    // The blank line after B stays when B goes, so in the file it stands between A and C; the
    // values read above do not show it.
    ini.UpdateFile();
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(readBytes(), QByteArray("\r\n[S]\r\nA=10\r\n\r\nC=\r\nD=4\r\n\r\n"));
}

TEST_F(IniFileTest, EraseAndDeleteMarkTheFileModifiedEvenWhenNothingIsThere)
{
    writeBytes("[A]\nx=1\ny=2\n[B]\nz=3\n[a]\nw=4\n");
    TZIniFile ini(path());
    ini.EraseSection("Missing");
    EXPECT_TRUE(ini.Modified());
    // Clears the flag, so that the next check can only be met by DeleteKey.
    ini.UpdateFile();
    ini.DeleteKey("B", "nope");
    EXPECT_TRUE(ini.Modified());
    ini.EraseSection("a"); // the first of the two
    ini.DeleteKey("B", "Z");
    ini.UpdateFile();
    EXPECT_EQ(readBytes(), QByteArray("\r\n[B]\r\n\r\n[a]\r\nw=4\r\n\r\n"));
}

TEST_F(IniFileTest, ReadingAMissingSectionWritesItsEmptyHeaderWithTheNextChange)
{
    writeBytes("[A]\r\nx=1\r\n");
    TZIniFile ini(path());
    // The missing section is added in memory but does not count as a change, so the first
    // UpdateFile leaves the file alone; the later write to x carries Later and Other along.
    EXPECT_EQ(ini.ReadString("Later", "k", "d"), "d");
    EXPECT_EQ(ini.ReadInteger("Other", "k", 5), 5);
    ini.UpdateFile();
    EXPECT_EQ(readBytes(), QByteArray("[A]\r\nx=1\r\n")) << "nothing written without a change";
    ini.WriteString("A", "x", "2");
    ini.UpdateFile();
    EXPECT_EQ(readBytes(), QByteArray("\r\n[A]\r\nx=2\r\n\r\n[Later]\r\n\r\n[Other]\r\n\r\n"));
}

TEST_F(IniFileTest, ReadsWindows1250AndWritesUtf8)
{
    const QString name = QStringLiteral("Kovács Géza ŐŰ");
    // These bytes are not valid UTF-8, so they are read as Windows-1250.
    writeBytes(UnicodeToCp1250(QStringLiteral("[Általános]\r\nNév=") + name + QStringLiteral("\r\n")));
    {
        TZIniFile ini(path());
        // Ignoring case covers accented letters too: á finds Á, and É finds é.
        EXPECT_EQ(ini.ReadString(QStringLiteral("általános"), QStringLiteral("NÉV"), QString()), name);
        ini.WriteString(QStringLiteral("Általános"), QStringLiteral("Új"), QStringLiteral("ő"));
    }
    const QByteArray bytes = readBytes();
    EXPECT_TRUE(IsValidUtf8(bytes));
    EXPECT_EQ(QString::fromUtf8(bytes),
              QStringLiteral("\r\n[Általános]\r\nNév=") + name + QStringLiteral("\r\nÚj=ő\r\n\r\n"));

    // UTF-8 input, also with a byte-order mark, is read as UTF-8.
    writeBytes("\xEF\xBB\xBF[\xC3\x81]\nk=\xC5\x91\n", QStringLiteral("bom.ini"));
    // Kept as text, the byte-order mark would stand before the bracket and the section would not
    // be found.
    TZIniFile bom(path(QStringLiteral("bom.ini")));
    EXPECT_EQ(bom.ReadString(QStringLiteral("Á"), QStringLiteral("k"), QString()), QStringLiteral("ő"));
}

TEST_F(IniFileTest, ALineBreakInAValueCannotAddLinesToTheFile)
{
    {
        TZIniFile ini(path());
        // Each CR and each LF becomes one space: the CR LF after evil gives two, the single LF
        // further on gives one.
        ini.WriteString("General", "LastUserName", "evil\r\n[Connection]\nProxyUrl=http://x");
    }
    // A second object reads the file anew, so this checks what was written, not what was in
    // memory.
    TZIniFile ini(path());
    QStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections, (QStringList{"General"}));
    EXPECT_EQ(ini.ReadString("General", "LastUserName", ""), "evil  [Connection] ProxyUrl=http://x");
}

TEST_F(IniFileTest, TypedValuesGoThroughStrings)
{
    writeBytes("[T]\ndec=12\nblank= 12\nhex=0x1F\ndollar=$1f\nneg=-5\ntext=abc\nempty=\nbig=99999999999\n"
               "one=1\nzero=0\ntwo=2\ntrue=true\n");
    TZIniFile ini(path());
    const struct
    {
        const char *ident;
        int expected;
    } ints[] = {{"dec", 12},  {"blank", 12}, {"hex", 31}, {"dollar", 31}, {"neg", -5},
                {"text", 77}, {"empty", 77}, {"big", 77}, {"missing", 77}};
    // 77 stands in no line of the file, so getting it means the default was used: for text, for an
    // empty value and for 99999999999, which does not fit an int. 0x1F and $1f are both 1 × 16 +
    // 15 = 31.
    for (const auto &c : ints)
        EXPECT_EQ(ini.ReadInteger("T", c.ident, 77), c.expected) << c.ident;
    // A bool is read as a number: 0 is false, and 2 is as true as 1.
    EXPECT_TRUE(ini.ReadBool("T", "one", false));
    EXPECT_FALSE(ini.ReadBool("T", "zero", true));
    EXPECT_TRUE(ini.ReadBool("T", "two", false));
    EXPECT_FALSE(ini.ReadBool("T", "true", false)) << "no number: the default";
    EXPECT_TRUE(ini.ValueExists("t", "ONE"));
    EXPECT_FALSE(ini.ValueExists("T", "none"));
    EXPECT_TRUE(ini.SectionExists("T"));
    EXPECT_FALSE(ini.SectionExists("U"));

    ini.WriteBool("T", "flag", true);
    ini.WriteInteger("T", "neg", -42);
    EXPECT_EQ(ini.ReadString("T", "flag", ""), "1");
    EXPECT_EQ(ini.ReadString("T", "neg", ""), "-42");
}

TEST_F(IniFileTest, AFileThatCannotBeCreatedIsReportedNotRaised)
{
    const QString target = dir.filePath(QStringLiteral("no/such/folder/user.ini"));
    {
        TZIniFile ini(target);
        ini.WriteString("General", "Log", "on");
        // The change is given up after the report; otherwise the destructor would try again and
        // report it a second time.
        EXPECT_NO_THROW(ini.UpdateFile());
        EXPECT_FALSE(ini.Modified()) << "the same change is not tried again";
        ASSERT_EQ(capture.messages.size(), 1);
        EXPECT_EQ(
            capture.messages[0].second,
            QStringLiteral(
                "A fájl (%1) foglalt, vagy a mappa írásvédett, ezért nem írható A konfiguráció nem menthető")
                .arg(target));
    }
    EXPECT_EQ(capture.messages.size(), 1) << "nothing left to write at destruction";

    // The texts come from the language source.
    TestLanguageSource source;
    // The second text of each list is used once language 1 is active. %s takes the file name, and
    // a space joins the two texts.
    source.Put(1013062, {QString(), QStringLiteral("The file (%s) is busy")});
    source.Put(1013273, {QString(), QStringLiteral("The settings cannot be saved")});
    source.SetActiveLanguage(1);
    capture.messages.clear();
    {
        TZIniFile ini(target);
        ini.WriteString("General", "Log", "on");
    }
    EXPECT_EQ(capture.texts(),
              QStringList{QStringLiteral("The file (%1) is busy The settings cannot be saved").arg(target)});
}

// A file size limit makes the write fail after the file was opened, as a full disk
// would; the old file must stay as it was.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default SIGXFSZ ends the process. When it is ignored, the write returns an error
        // instead, so this must be in place before the limit is lowered.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit is lowered, since a process without privileges could not raise the
        // hard one again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the signal handler is put back; in the other order a write in
    // between could end the process.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST_F(IniFileTest, AFailedWriteLeavesTheOldFileWholeAndRaises)
{
    const QByteArray original("[General]\r\nLog=on\r\n");
    writeBytes(original);
    TZIniFile ini(path());
    // 200 values of 400 characters make over 80000 bytes, far past the limit of 4096, so the write
    // breaks off part way.
    for (int i = 0; i < 200; ++i)
        ini.WriteString("Big", QStringLiteral("Key%1").arg(i), QString(400, QLatin1Char('x')));
    {
        FileSizeLimit limit(4096);
        EXPECT_THROW(ini.UpdateFile(), qiro::EInOutError);
    }
    EXPECT_TRUE(ini.Modified()) << "the changes are still to be written";
    EXPECT_EQ(readBytes(), original);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"test.ini"}) << "no temporary file left";

    // The changes were kept after the failure, so the same object can write them now that the
    // limit is gone.
    ini.UpdateFile();
    TZIniFile reread(path());
    // Finding the last key shows that the file is whole to its end.
    EXPECT_EQ(reread.ReadString("Big", "Key199", ""), QString(400, QLatin1Char('x')));
}

} // namespace
