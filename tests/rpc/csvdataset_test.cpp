/*
 * Runs TZCsvDataSet against a real data.csv in a temporary directory. The tests write raw bytes,
 * open the data set on them, change records through it and then compare the raw bytes of the file
 * again, so both the parsed values and the saved form are checked. The file name is set before
 * Open, while the auto-save setting decides whether a change reaches the file at once or stays
 * pending as Dirty. The remaining tests cover lookup by key, refused values and settings that
 * close the data set.
 */
#include "rpc/csvdataset.h"

#include "base/cp1250.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CsvDataSetTest : public ::testing::Test
{
protected:
    // Replaces data.csv and returns its path, so the call can stand directly inside SetFileName.
    // The file is opened without Text mode, which keeps \r\n and \n exactly as given; the local
    // QFile closes when the function returns, before a data set opens the path.
    QString Write(const QByteArray &bytes)
    {
        const QString path = dir.filePath("data.csv");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    QByteArray Read()
    {
        QFile file(dir.filePath("data.csv"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // Position counts from 0 here, whereas SetRecNo and RecNo count from 1.
    QStringList Row(int position)
    {
        QStringList values;
        for (int i = 0; i < csv.FieldCount(); ++i)
            values << csv.ValueAt(position, csv.Fields(i)).toString();
        return values;
    }
    // Declared before csv, so the data set is destroyed first and the directory is removed after
    // it.
    QTemporaryDir dir;
    TZCsvDataSet csv;
};

TEST_F(CsvDataSetTest, HeaderAndLinesAreNormalised)
{
    // The empty header name gives no field, and values then go to the remaining fields in order:
    // "1;2;3;4" gives a=1 and c=2, not c=3. Surplus values are dropped, blanks and tabs around a
    // value are trimmed, and a bare \n ends a line just as \r\n does.
    csv.SetFileName(Write("a;;c\r\n1;2\n1;2;3;4\r  x ; y\t;z  \n"));
    csv.Open();
    ASSERT_EQ(csv.FieldCount(), 2);
    EXPECT_EQ(csv.Fields(0)->FieldName(), "a");
    EXPECT_EQ(csv.Fields(1)->FieldName(), "c");
    EXPECT_EQ(csv.Fields(1)->Size(), 1024);
    EXPECT_EQ(csv.RecordCount(), 3);
    EXPECT_EQ(Row(0), (QStringList{"1", "2"}));
    EXPECT_EQ(Row(1), (QStringList{"1", "2"}));
    EXPECT_EQ(Row(2), (QStringList{"x", "y"}));

    TZCsvDataSet three;
    three.SetFileName(Write("a;b;c\r\n1;2\r\n1;2;3;4\r\n"));
    three.Open();
    // A line with too few values is filled up with empty strings. IsNull below reads the current
    // record, which after Open is this short first line, so a missing value counts as empty, not
    // as null.
    EXPECT_EQ(three.ValueAt(0, three.FieldByName("c")).toString(), "");
    EXPECT_EQ(three.ValueAt(1, three.FieldByName("c")).toString(), "3");
    EXPECT_FALSE(three.FieldByName("c")->IsNull());
}

TEST_F(CsvDataSetTest, OpenErrors)
{
    csv.SetFileName(dir.filePath("missing.csv"));
    // The message is part of the check, hence try and catch. FAIL leaves the test at once if Open
    // returns normally.
    try {
        csv.Open();
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QString("File %1 does not exists").arg(dir.filePath("missing.csv")));
    }
    // Field names clash regardless of letter case; the message quotes the later spelling, "A".
    csv.SetFileName(Write("a;b;A\r\n1;2;3\r\n"));
    try {
        csv.Open();
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), "A component named A already exists");
    }
    EXPECT_FALSE(csv.Active());
}

// The Cp1250 bytes are not valid UTF-8 (Á is the single byte 0xC1, which UTF-8 never uses), and
// that is what makes the two encodings distinguishable.
TEST_F(CsvDataSetTest, ReadsUtf8ElseCp1250AndWritesUtf8)
{
    const QString text = QString::fromUtf8("név;őrző\r\nÁrvíztűrő;tükörfúrógép\r\n");
    struct Case
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {{"utf8", text.toUtf8()}, {"cp1250", UnicodeToCp1250(text)}};
    for (const Case &c : cases) {
        TZCsvDataSet file;
        file.SetFileName(Write(c.bytes));
        file.Open();
        EXPECT_EQ(file.Fields(1)->FieldName(), QString::fromUtf8("őrző")) << c.name;
        EXPECT_EQ(file.ValueAt(0, file.Fields(0)).toString(), QString::fromUtf8("Árvíztűrő")) << c.name;
        // Posting without changing a value still rewrites the file. For the Cp1250 case this turns
        // the stored bytes into UTF-8, with no byte order mark in front.
        file.Edit();
        file.Post();
        file.Close();
        EXPECT_EQ(Read(), text.toUtf8()) << c.name;
    }
}

TEST_F(CsvDataSetTest, AutoSaveAndDirty)
{
    csv.SetFileName(Write("a;b\r\n1;2\r\n"));
    csv.Open();
    // AutoSave is on by default, so the append goes straight to disk and leaves nothing Dirty.
    csv.AppendRecord({"3", "4"});
    EXPECT_FALSE(csv.Dirty());
    EXPECT_EQ(Read(), "a;b\r\n1;2\r\n3;4\r\n") << "saved at once, header first";

    csv.SetAutoSave(false);
    // The appended record is still current, so this edit turns 3;4 into 3;5.
    csv.Edit();
    csv.FieldByName("b")->SetValue("5");
    csv.Post();
    EXPECT_TRUE(csv.Dirty());
    EXPECT_EQ(Read(), "a;b\r\n1;2\r\n3;4\r\n") << "nothing written yet";
    // Switching AutoSave on writes the pending change immediately, without another Post.
    csv.SetAutoSave(true);
    EXPECT_FALSE(csv.Dirty());
    EXPECT_EQ(Read(), "a;b\r\n1;2\r\n3;5\r\n");
}

TEST_F(CsvDataSetTest, ADeletionReachesTheFile)
{
    csv.SetFileName(Write("a;b\r\n1;2\r\n3;4\r\n"));
    csv.SetAutoSave(false);
    csv.Open();
    csv.First();
    csv.Delete();
    EXPECT_TRUE(csv.Dirty());
    // Switched on before Close, so the pending deletion is written while the data set is still
    // open.
    csv.SetAutoSave(true);
    csv.Close();
    EXPECT_EQ(Read(), "a;b\r\n3;4\r\n");

    csv.Open();
    // Removes the one record left; the header line stays, so the file can be opened again with its
    // fields.
    csv.Delete();
    EXPECT_EQ(Read(), "a;b\r\n") << "with AutoSave the deletion is saved at once";
}

// The marker replaces a line break only in the file: "one\r\ntwo" is stored as one<BR>two on a
// single line, while the field goes on returning the real line break.
TEST_F(CsvDataSetTest, LineBreakMarker)
{
    struct Case
    {
        bool convert;
        QString marker;
        QByteArray stored;
    } cases[] = {{true, "<BR>", "t\r\none<BR>two\r\n"}, {true, "|n|", "t\r\none|n|two\r\n"}};
    for (const Case &c : cases) {
        csv.SetFileName(Write("t\r\n"));
        csv.ConvertLineBreaks = c.convert;
        csv.LineBreak = c.marker;
        csv.Open();
        csv.AppendRecord({"one\r\ntwo"});
        EXPECT_EQ(Read(), c.stored);
        EXPECT_EQ(csv.FieldByName("t")->AsString(), "one\r\ntwo");
        csv.Close();
    }
    // Markers in any letter case read back as line breaks.
    csv.SetFileName(Write("t\r\na<br>b\r\n"));
    csv.ConvertLineBreaks = true;
    csv.LineBreak = "<BR>";
    csv.Open();
    EXPECT_EQ(csv.FieldByName("t")->AsString(), "a\r\nb");
    csv.Close();
    // With conversion off the same file gives the marker as plain text.
    csv.ConvertLineBreaks = false;
    csv.Open();
    EXPECT_EQ(csv.FieldByName("t")->AsString(), "a<br>b");
}

TEST_F(CsvDataSetTest, ValuesThatWouldBreakTheLineAreRefused)
{
    csv.SetFileName(Write("a;b\r\n1;2\r\n"));
    csv.Open();
    csv.Edit();
    // SetValue itself throws, before Post. Written out, "x;y" would become two values and a line
    // break would split the record in two; a bare \n is refused as well because it also ends a
    // line when read.
    for (const char *bad : {"x;y", "x\r\ny", "x\ny"})
        EXPECT_THROW(csv.FieldByName("a")->SetValue(bad), EDatabaseError) << bad;
    csv.Cancel();
    csv.Close();
    EXPECT_EQ(Read(), "a;b\r\n1;2\r\n");
}

// For several fields the names are joined with semicolons and the key is a list with one value per
// field, in the same order.
struct CsvLocateCase
{
    const char *fields;
    QVariant key;
    TLocateOptions options;
    int expectedRecNo; // 0: not found
};

class CsvLocate : public CsvDataSetTest, public ::testing::WithParamInterface<CsvLocateCase>
{
};

TEST_P(CsvLocate, Matches)
{
    const CsvLocateCase &c = GetParam();
    csv.SetFileName(Write("name;city\r\nABC;Pécs\r\nabc;Győr\r\nxABCx;Pécs\r\nabc;Pécs\r\n"));
    csv.Open();
    // Starting on record 2 shows two things: a match on record 1 is found although it lies before
    // the cursor, and a failed search leaves the cursor on 2.
    csv.SetRecNo(2);
    EXPECT_EQ(csv.Locate(c.fields, c.key, c.options), c.expectedRecNo != 0);
    EXPECT_EQ(csv.RecNo(), c.expectedRecNo ? c.expectedRecNo : 2);
}

// A partial key matches anywhere in the value, not just at its start: "BC" finds ABC in record 1.
// With two fields both must match in the same record, so ABC with Győr finds nothing although each
// value occurs.
INSTANTIATE_TEST_SUITE_P(Cases, CsvLocate,
                         ::testing::Values(CsvLocateCase{"name", "abc", 0, 2},
                                           CsvLocateCase{"name", "abc", loCaseInsensitive, 1},
                                           CsvLocateCase{"name", "ab", 0, 0},
                                           CsvLocateCase{"name", "BC", loPartialKey, 1},
                                           CsvLocateCase{"name", "bc", loPartialKey | loCaseInsensitive, 1},
                                           CsvLocateCase{"name;city", QVariantList{"abc", QString::fromUtf8("Pécs")}, 0, 4},
                                           CsvLocateCase{"name;city", QVariantList{"ABC", "Győr"}, 0, 0}));

TEST_F(CsvDataSetTest, SettingsThatCloseAndSettingsIgnored)
{
    csv.SetFileName(Write("a\r\n1\r\n2\r\n"));
    csv.Open();
    // Out-of-range lengths (0 and 8192) and an empty separator are ignored and leave the data set
    // open; 8191 is within range and closes it.
    csv.SetMaxLineLength(0);
    csv.SetMaxLineLength(8192);
    csv.SetSeparator("");
    EXPECT_TRUE(csv.Active());
    EXPECT_EQ(csv.MaxLineLength(), 1024);
    EXPECT_EQ(csv.Separator(), ";");
    csv.SetMaxLineLength(8191);
    EXPECT_FALSE(csv.Active());
    csv.Open();
    // Record numbers outside 1 to 2 leave the cursor where it was.
    csv.SetRecNo(-1);
    csv.SetRecNo(5);
    EXPECT_EQ(csv.RecNo(), 1);
    csv.SetRecNo(2);
    EXPECT_EQ(csv.FieldByName("a")->AsString(), "2");
    const TBookmark two = csv.GetBookmark();
    csv.First();
    EXPECT_LT(csv.CompareBookmarks(csv.GetBookmark(), two), 0);
    csv.GotoBookmark(two);
    EXPECT_EQ(csv.RecNo(), 2);
}

} // namespace
