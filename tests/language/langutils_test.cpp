/*
 * Follows a language file through loading, saving and backup. LoadLanguageData fills the shared
 * LanguageDataSet from the file or, in translation mode, from the server hook, and binds the
 * source to one language column; it returns true when the hook supplied the data. SaveLanguageFile
 * reports by message box and backs up the language file before replacing it, while
 * WriteLanguageFile and BackupLanguageFile also return whether they succeeded. The tests compare
 * exact bytes and texts, and the last one checks the fast reading of the file against the general
 * text data set.
 */
#include "language/langutils.h"

#include "base/exception.h"
#include "languagefixture.h"
#include "rpc/csvdataset.h"
#include "rpc/memtable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

// The ids are out of order so that sorting on save is visible, and id 3 has no English text, to
// tell an empty text from a missing id.
const QStringList kThreeIds = {QStringLiteral("ID;Magyar;English"), QStringLiteral("2;kettő;two"),
                               QStringLiteral("1;egy;one"), QStringLiteral("3;három;")};

} // namespace

TEST_F(LanguageFileTest, LoadsTheFileAndSelectsTheLanguage)
{
    WriteLanguageFileLines(kThreeIds);
    EXPECT_FALSE(LoadLanguageData(1, source.get()));
    EXPECT_EQ(source->Languages(), (QStringList{QStringLiteral("Magyar"), QStringLiteral("English")}));
    EXPECT_EQ(source->ActiveLanguage(), 1);
    EXPECT_TRUE(source->IsActive());
    EXPECT_EQ(GetLangText(1, QStringLiteral("x")), QStringLiteral("one"));
    EXPECT_EQ(GetLangText(2, QStringLiteral("x")), QStringLiteral("two"));
    // An empty translation: the lookup gives the default, the source the empty text.
    EXPECT_EQ(GetLangText(3, QStringLiteral("default")), QStringLiteral("default"));
    EXPECT_EQ(source->GetTextByID(3), QString());
    // An id without a record throws, unlike id 3, whose record exists with an empty text.
    EXPECT_THROW(source->GetTextByID(99), EZLanguageIdError);
    SetActiveLanguageSafe(0, source.get());
    EXPECT_EQ(GetLangText(3, QStringLiteral("x")), QString::fromUtf8("három"));
}

TEST_F(LanguageFileTest, AnIndexOutOfRangeSelectsLanguageZero)
{
    WriteLanguageFileLines(kThreeIds);
    // Two languages make 0 and 1 valid, so 2 is the first index past the end and -1 lies below the
    // range.
    for (int index : {7, 2, -1}) {
        LoadLanguageData(index, source.get());
        EXPECT_EQ(source->ActiveLanguage(), 0) << index;
    }
}

TEST_F(LanguageFileTest, HeaderInCapitalsIsCapitalisedButSavedAsItWas)
{
    WriteLanguageFileLines({QStringLiteral("ID;MAGYAR"), QStringLiteral("5;öt")});
    LoadLanguageData(0, source.get());
    // The name shown and the field name differ: MAGYAR is listed as Magyar, while the writer keeps
    // the header's own spelling, so loading and saving leaves the header unchanged.
    EXPECT_EQ(source->Languages(), QStringList{QStringLiteral("Magyar")});
    EXPECT_EQ(GetLangText(5, QString()), QString::fromUtf8("öt"));
    ASSERT_TRUE(WriteLanguageFile(path));
    EXPECT_EQ(ReadAll(path), QByteArray("ID;MAGYAR\r\n5;\xc3\xb6t\r\n"));
}

TEST_F(LanguageFileTest, RoundTripSortsByIdAndKeepsTheColumns)
{
    WriteLanguageFileLines(kThreeIds);
    LoadLanguageData(0, source.get());
    // An empty name means the current language file. Records read as 2, 1, 3 come out as 1, 2, 3,
    // and id 3 keeps its closing semicolon, so its line still has three columns.
    SaveLanguageFile(QString());
    EXPECT_EQ(ReadAll(path),
              QString::fromUtf8("ID;Magyar;English\r\n1;egy;one\r\n2;kettő;two\r\n3;három;\r\n").toUtf8());
    ASSERT_EQ(CountMessages(qiro::MessageBoxKind::Plain), 1);
    EXPECT_TRUE(messages.last().text.contains(path));
    EXPECT_EQ(CountMessages(qiro::MessageBoxKind::Error), 0);

    // What was saved loads again to the same texts.
    LoadLanguageData(1, source.get());
    EXPECT_EQ(GetLangText(2, QString()), QStringLiteral("two"));
}

TEST_F(LanguageFileTest, SaveUnderAnotherNameWritesNoBackup)
{
    WriteLanguageFileLines(kThreeIds);
    LoadLanguageData(0, source.get());
    const QString other = dir.filePath(QStringLiteral("copy.csv"));
    SaveLanguageFile(other);
    EXPECT_TRUE(ReadAll(other).startsWith("ID;Magyar;English\r\n1;egy;one\r\n"));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("Old Csv"))).exists());
}

TEST_F(LanguageFileTest, SaveReplacesTheFileByRenameAndMakesABackup)
{
    WriteLanguageFileLines(kThreeIds);
    const QByteArray before = ReadAll(path);
    struct stat old
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &old), 0);
    LoadLanguageData(0, source.get());
    SaveLanguageFile(QString());
    struct stat now
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &now), 0);
    // A new file renamed over the old one, never the old one rewritten in place.
    EXPECT_NE(old.st_ino, now.st_ino);
    // The backup holds the old bytes, with the ids still in the order 2, 1, 3, not the newly
    // sorted text. With no earlier backup it takes slot 001.
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("Old Csv/wordsr.csv.old.001"))), before);
    // Nothing of the temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("wordsr.csv")});
}

TEST_F(LanguageFileTest, TextsTheFileCannotHoldAreRefusedWithoutTouchingTheFile)
{
    WriteLanguageFileLines(kThreeIds);
    LoadLanguageData(0, source.get());
    const QByteArray before = ReadAll(path);
    // Data that did not pass through SetTextsOfID (as from the server).
    TZMemTable *data = LanguageDataSet();
    ASSERT_TRUE(data->Locate(QStringLiteral("ID"), 2, 0));
    // Edit and Post write straight to the data set and bypass the check in SetTextsOfID, so the
    // writer itself has to refuse: the semicolon would split the text into "two" and "three" in
    // separate columns.
    data->Edit();
    data->FieldByName(QStringLiteral("English"))->SetAsString(QStringLiteral("two;three"));
    data->Post();

    EXPECT_FALSE(WriteLanguageFile(path));
    EXPECT_EQ(ReadAll(path), before);
    ASSERT_EQ(CountMessages(qiro::MessageBoxKind::Error), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Error while saving language file")));
}

TEST_F(LanguageFileTest, AMissingFileFailsTheLoadAndLeavesNoLanguage)
{
    try {
        LoadLanguageData(0, source.get());
        // FAIL returns from the test, so the state checks below run only after the expected
        // exception.
        FAIL() << "the load did not fail";
    } catch (const Exception &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("does not exists"))) << error.what();
    }
    EXPECT_TRUE(source->Languages().isEmpty());
    EXPECT_FALSE(source->IsActive());
    EXPECT_EQ(GetLangText(1, QStringLiteral("default")), QStringLiteral("default"));
    // A failed load leaves the shared data set in existence but closed, so a non-null pointer
    // alone does not mean there are texts.
    ASSERT_NE(LanguageDataSet(), nullptr);
    EXPECT_FALSE(LanguageDataSet()->Active());
}

struct BadFileCase
{
    const char *name;
    QStringList lines;
};

class BadLanguageFileTest : public LanguageFileTest, public ::testing::WithParamInterface<BadFileCase>
{
};

TEST_P(BadLanguageFileTest, FailsTheLoad)
{
    WriteLanguageFileLines(GetParam().lines);
    EXPECT_THROW(LoadLanguageData(0, source.get()), Exception);
    EXPECT_FALSE(source->IsActive());
}

// A blank or an accented letter in a column name is refused, and English and ENGLISH count as one
// name. An id that is not a number fails the whole load; its line is not skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLanguageFileTest,
    ::testing::Values(
        BadFileCase{"blank_in_name", {QStringLiteral("ID;Magyar nyelv"), QStringLiteral("1;a")}},
        BadFileCase{"accented_name", {QString::fromUtf8("ID;Román"), QStringLiteral("1;a")}},
        BadFileCase{"name_twice", {QStringLiteral("ID;English;ENGLISH"), QStringLiteral("1;a;b")}},
        BadFileCase{"id_not_integer", {QStringLiteral("ID;English"), QStringLiteral("x1;a")}}),
    [](const ::testing::TestParamInfo<BadFileCase> &info) { return std::string(info.param.name); });

TEST_F(LanguageFileTest, ReadingTrimsBlanksAndCutsLongTexts)
{
    const QString longText(1500, QLatin1Char('a'));
    WriteLanguageFileLines(
        {QStringLiteral("ID;English"), QStringLiteral("1;  padded  "), QStringLiteral("2;") + longText});
    LoadLanguageData(0, source.get());
    EXPECT_EQ(source->GetTextByID(1), QStringLiteral("padded"));
    // The limit is 1024 characters: the other 476 of the 1500 are dropped without an error.
    EXPECT_EQ(source->GetTextByID(2), longText.left(1024));
}

struct BackupCase
{
    const char *name;
    QStringList existing;
    QString expectedNew;
};

class BackupTest : public LanguageFileTest, public ::testing::WithParamInterface<BackupCase>
{
};

TEST_P(BackupTest, TakesTheLowestFreeSlot)
{
    WriteLanguageFileLines(kThreeIds);
    const QString folder = dir.filePath(QStringLiteral("Old Csv"));
    QDir().mkpath(folder);
    // Each file holds its own name, so a backup that moved or overwrote an existing slot fails the
    // content check at the end.
    for (const QString &name : GetParam().existing)
        WriteFile(folder + QLatin1Char('/') + name, {name});
    ASSERT_TRUE(BackupLanguageFile(path));
    EXPECT_EQ(ReadAll(folder + QLatin1Char('/') + GetParam().expectedNew), ReadAll(path));
    for (const QString &name : GetParam().existing)
        EXPECT_TRUE(ReadAll(folder + QLatin1Char('/') + name).startsWith(name.toUtf8())) << qPrintable(name);
}

// With 001, 002 and 005 taken, the backup goes into the gap at 003, not after the highest number.
// The names ending in abc, 021 and 000 are not slots, so 001 still counts as free.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackupTest,
    ::testing::Values(BackupCase{"empty_folder", {}, QStringLiteral("wordsr.csv.old.001")},
                      BackupCase{"gap_after_two",
                                 {QStringLiteral("wordsr.csv.old.001"), QStringLiteral("wordsr.csv.old.002"),
                                  QStringLiteral("wordsr.csv.old.005")},
                                 QStringLiteral("wordsr.csv.old.003")},
                      BackupCase{"non_numbers_and_out_of_range_take_no_slot",
                                 {QStringLiteral("wordsr.csv.old.abc"), QStringLiteral("wordsr.csv.old.021"),
                                  QStringLiteral("wordsr.csv.old.000")},
                                 QStringLiteral("wordsr.csv.old.001")}),
    [](const ::testing::TestParamInfo<BackupCase> &info) { return std::string(info.param.name); });

TEST_F(LanguageFileTest, AFullBackupFolderRotates)
{
    WriteLanguageFileLines(kThreeIds);
    const QString folder = dir.filePath(QStringLiteral("Old Csv"));
    QDir().mkpath(folder);
    auto name = [&](int n) {
        return folder + QStringLiteral("/wordsr.csv.old.%1").arg(n, 3, 10, QLatin1Char('0'));
    };
    for (int n = 1; n <= 20; ++n)
        WriteFile(name(n), {QString::number(n)});
    // With slots 001 to 020 taken, each backup moves up by one and the one in 020 is dropped: slot
    // 2 then holds "1" and slot 20 holds "19". The new copy goes into slot 001.
    ASSERT_TRUE(BackupLanguageFile(path));
    EXPECT_EQ(ReadAll(name(1)), ReadAll(path));
    for (int n = 2; n <= 20; ++n)
        EXPECT_EQ(ReadAll(name(n)), QByteArray::number(n - 1) + "\r\n") << n;
}

TEST_F(LanguageFileTest, AMissingTargetIsNotWritable)
{
    // A missing file counts as not writable, and the check itself shows no box.
    EXPECT_FALSE(CheckWritable(dir.filePath(QStringLiteral("nothing.csv")), true));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(CheckWritable(dir.path(), true));

    // Saving to the language file when it does not exist: the message, nothing written.
    WriteLanguageFileLines(kThreeIds);
    LoadLanguageData(0, source.get());
    QFile::remove(path);
    // A missing target fails the same check as a read-only one, hence the text about ReadOnly
    // attributes. The save stops before the backup: neither the file nor the Old Csv folder
    // appears.
    SaveLanguageFile(QString());
    ASSERT_EQ(CountMessages(qiro::MessageBoxKind::Error), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("has ReadOnly attributes")));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("Old Csv"))).exists());
}

TEST_F(LanguageFileTest, AReadOnlyFileIsNotSaved)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the super-user";
    WriteLanguageFileLines(kThreeIds);
    LoadLanguageData(0, source.get());
    const QByteArray before = ReadAll(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    SaveLanguageFile(QString());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("has ReadOnly attributes")));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("Old Csv"))).exists());
}

TEST_F(LanguageFileTest, TheDeveloperPathPointsAtTheLangFolder)
{
    TestLocationProvider developer(QStringLiteral("/src/bin/x/..\\..\\WIN32\\Lang\\wordsr.csv"));
    qiro::SetCurrentLocationProvider(&developer);
    // Backslashes become slashes and WIN32\Lang becomes lang, while the .. steps stay unresolved.
    // The fixture's plain path comes back unchanged.
    EXPECT_EQ(GetLanguageFilePath(), QStringLiteral("/src/bin/x/../../lang/wordsr.csv"));
    // The developer provider is a local, so the global pointer has to leave it before the test
    // ends.
    qiro::SetCurrentLocationProvider(provider.get());
    EXPECT_EQ(GetLanguageFilePath(), path);
}

// While the server is asked (and refuses, with its box), the texts read so far stay in
// use: the box and the progress show them, not their defaults.
TEST_F(LanguageFileTest, WhileTheServerIsAskedTheTextsReadSoFarStayInUse)
{
    WriteLanguageFileLines(kThreeIds);
    LoadLanguageData(0, source.get());
    ASSERT_EQ(GetLangText(2, QStringLiteral("default")), QStringLiteral("kettő"));
    QString during;
    // Runs in the middle of the load. Returning false stands for a refusal, after which
    // LoadLanguageData reads the file and returns false itself.
    qiro::SetFetchProofreadingDataHook([&](TZMemTable *, TZMemTable *, const QString &) {
        during = GetLangText(2, QStringLiteral("default"));
        return false;
    });
    source->SetEditable(true);
    EXPECT_FALSE(LoadLanguageData(0, source.get()));
    qiro::SetFetchProofreadingDataHook({});
    source->SetEditable(false);
    EXPECT_EQ(during, QStringLiteral("kettő"));
    EXPECT_EQ(GetLangText(2, QStringLiteral("default")), QStringLiteral("kettő")) << "the file is read again";
    EXPECT_EQ(source->Languages(), (QStringList{QStringLiteral("Magyar"), QStringLiteral("English")}));
}

TEST_F(LanguageFileTest, TranslationModeReadsTheServerThroughTheHook)
{
    WriteLanguageFileLines(kThreeIds);
    int calls = 0;
    qiro::SetFetchProofreadingDataHook([&](TZMemTable *data, TZMemTable *, const QString &) {
        ++calls;
        // The hook builds the table itself, fields first, then Open, then the rows; the load takes
        // both its languages and its texts from there.
        data->AddField(QStringLiteral("ID"), ftInteger);
        data->AddField(QStringLiteral("ENGLISH"), ftString, 100);
        data->Open();
        data->AppendRecord({7, QStringLiteral("from server")});
        return true;
    });
    source->SetEditable(true);
    EXPECT_TRUE(LoadLanguageData(0, source.get()));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(source->Languages(), QStringList{QStringLiteral("English")});
    EXPECT_EQ(GetLangText(7, QString()), QStringLiteral("from server"));
    // Saved with the server's columns.
    const QString saved = dir.filePath(QStringLiteral("server.csv"));
    ASSERT_TRUE(WriteLanguageFile(saved));
    EXPECT_EQ(ReadAll(saved), QByteArray("ID;ENGLISH\r\n7;from server\r\n"));

    // Outside translation mode the hook is never asked.
    source->SetEditable(false);
    // The hook is still installed here, so an unwanted call would raise the count to 2. Two
    // languages again show that the file's columns replaced the server's single one.
    EXPECT_FALSE(LoadLanguageData(0, source.get()));
    qiro::SetFetchProofreadingDataHook({});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(source->Languages().size(), 2);
}

// At start the file is read in one pass; what it gives must be what the text data set over
// the same file gives, value for value (null and empty apart), for every way a line can be
// written: breaks of all three kinds, blanks and control characters round the texts, lines
// short of columns, lines with columns beyond the header's, texts over the line length.
// The start reads the file's bytes itself; whatever the file holds, it must give what
// the text data set over the same file gives.
TEST_F(LanguageFileTest, TheStartReadGivesWhatTheTextDataSetGives)
{
    // Record 1 ends in CR LF, 2 in LF, 3 in a lone CR. Record 4 has no text columns, 5 has two
    // empty texts, 6 two columns too many, 7 blanks round its id and 1500 characters of English,
    // and 8 ends without a break.
    const QByteArray mixed = QByteArray("ID;Magyar;English\r\n") + "1;egy;one\r\n" + "2;  kettő \t;\ttwo  \n" +
                             "3;három\r" + "4\n" + "5;;\r\n" + "6;hat;six;extra;more\n" + " 7 ;hét;" +
                             QByteArray(1500, 'x') + "\n" + "8;" + QByteArray(1100, 'y') + ";eight";
    const QByteArray o = "\xC5\x91"; // ő: two bytes, one UTF-16 unit
    // In long_accented, 600 ő take 1200 bytes yet fit the limit of 1024 characters, while 1100 are
    // cut. In record 3 the cut falls among the blanks after 1000 letters, so 1000 remain. In
    // record 4, 1023 letters put the two-unit character at units 1024 and 1025, across the limit.
    const struct
    {
        const char *name;
        QByteArray content;
    } files[] = {
        {"mixed", mixed},
        {"byte_order_mark", "\xEF\xBB\xBF" + mixed},
        // Not UTF-8: the old code page (é, ő).
        {"code_page", QByteArray("ID;Magyar\r\n1;k\xE9k\r\n2;  t\xF5 \r\n")},
        // Longer in bytes than the limit, not in characters; longer in both; cut inside a
        // run of blanks, which then go; cut right after a character of two units.
        {"long_accented",
         QByteArray("ID;Magyar;English\n") + "1;" + o.repeated(600) + ";a\n" + "2;" + o.repeated(1100) + ";b\n" +
             "3;" + o.repeated(1000) + QByteArray(30, ' ') + "z;c\n" + "4;" + QByteArray(1023, 'q') +
             "\xF0\x9F\x98\x80" + "rest;d\n"},
        // Ids of every form the reading takes apart: negative, signed, leading zeros, ten
        // digits and the ends of the id field's range.
        {"ids", QByteArray("ID;Magyar\n-30194;a\n+12;b\n007;c\n-0;d\n1234567890;e\n2147483647;f\n"
                           "-2147483648;g\n-000000001;h\n")},
        {"header_only", "ID;Magyar\r\n"},
    };
    for (const auto &file : files) {
        SCOPED_TRACE(file.name);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.content);
        // Closed before the load, so that the buffered bytes are on disk when the path is opened
        // again.
        out.close();

        LoadLanguageData(0, source.get());
        TZMemTable *fast = LanguageDataSet();
        ASSERT_TRUE(fast->Active());

        // The reference side: the same file goes through the text data set, and
        // CopyCsvToLanguageData fills generic from it while it is still open.
        TZCsvDataSet text;
        text.SetFileName(path);
        text.Open();
        TZMemTable generic;
        CopyCsvToLanguageData(&text, &generic);
        text.Close();

        // Both counts are asserted because the loops run to generic's counts and step the two
        // cursors together; with unequal counts they would compare the wrong rows or run past the
        // fields.
        ASSERT_EQ(fast->FieldCount(), generic.FieldCount());
        ASSERT_EQ(fast->RecordCount(), generic.RecordCount());
        fast->First();
        generic.First();
        for (int row = 0; row < generic.RecordCount(); ++row, fast->Next(), generic.Next()) {
            for (int i = 0; i < generic.FieldCount(); ++i) {
                const QVariant a = fast->Fields(i)->Value(), b = generic.Fields(i)->Value();
                EXPECT_EQ(a, b) << "row " << row << " field " << i;
                // Equality alone need not tell a null from an empty text, so nullness is compared
                // separately.
                EXPECT_EQ(a.isNull(), b.isNull()) << "row " << row << " field " << i;
                EXPECT_EQ(fast->Fields(i)->FieldName(), generic.Fields(i)->FieldName());
            }
        }
    }
    // Spot checks of what both read: the last file, then the first again.
    EXPECT_EQ(LanguageDataSet()->RecordCount(), 0);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("\xEF\xBB\xBF" + mixed);
    out.close();
    LoadLanguageData(0, source.get());
    EXPECT_EQ(LanguageDataSet()->RecordCount(), 8);
    EXPECT_EQ(source->GetTextByID(2), QString::fromUtf8("kettő"));
    EXPECT_EQ(source->GetTextByID(7), QString::fromUtf8("hét"));
    EXPECT_EQ(source->GetTextByID(8), QString(1024, QLatin1Char('y')));
    // Record 4 is just its id, so the missing column reads as an empty text, not as an unknown id.
    EXPECT_EQ(source->GetTextByID(4), QString());
}
