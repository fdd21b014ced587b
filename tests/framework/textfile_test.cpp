// The import line reader: lines of files with every kind of line end, with and without
// strict line ends, bytes that never reach a line, lines across block reads, a file
// that cannot be opened, and a loop ended early by the caller.

#include "framework/textfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TextFileCase
{
    const char *name;
    QByteArray content;
    bool strict;
    QList<QByteArray> lines;
};

class TextFileTest : public ::testing::Test
{
protected:
    QString write(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("import%1.txt").arg(++m_files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // Every line up to the end, with the bytes each call consumed.
    static QList<QByteArray> readAll(Text_File &file, qint64 *consumed = nullptr)
    {
        QList<QByteArray> out;
        qint64 total = 0;
        while (!file.Eof && out.size() < 1000) {
            out << file.ReadLine();
            total += file.BytesConsumed;
        }
        if (consumed)
            *consumed = total;
        return out;
    }

private:
    QTemporaryDir m_dir;
    int m_files = 0;
};

TEST_F(TextFileTest, LinesOfEveryKindOfFile)
{
    const TextFileCase cases[] = {
        {"empty file", "", false, {""}},
        {"empty file, strict", "", true, {""}},
        {"last line without an end", "CIKK;1\nCIKK;2", false, {"CIKK;1", "CIKK;2"}},
        {"ends in a line end", "CIKK;1\r\nCIKK;2\r\n", false, {"CIKK;1", "CIKK;2"}},
        {"ends in a line end, strict", "CIKK;1\r\nCIKK;2\r\n", true, {"CIKK;1", "CIKK;2"}},
        {"starts with a line end", "\r\nA\n\n\nB", false, {"", "A", "B"}},
        {"blank line kept when strict", "A\r\n\r\nB", true, {"A", "", "B"}},
        {"CR alone and LF alone, strict", "A\rB\nC", true, {"A", "B", "C"}},
        {"two CRs are two ends, strict", "A\r\rB", true, {"A", "", "B"}},
        {"LF CR is two ends, strict", "A\n\rB", true, {"A", "", "B"}},
        {"bytes 0, 254 and 255 dropped",
         QByteArray("A\0B\xfe"
                    "C\xff"
                    "D\nE",
                    9),
         false,
         {"ABCD", "E"}},
        {"8-bit text unchanged", "\xc1rlista \xe9s \xf5\n", false, {"\xc1rlista \xe9s \xf5"}},
    };
    for (const TextFileCase &c : cases) {
        Text_File file(write(c.content), c.strict);
        qint64 consumed = 0;
        EXPECT_EQ(readAll(file, &consumed), c.lines) << c.name;
        // Dropped bytes and line ends count as consumed: the whole file is accounted for.
        EXPECT_EQ(consumed, c.content.size()) << c.name;
        EXPECT_TRUE(file.Eof) << c.name;
    }
}

TEST_F(TextFileTest, LinesAcrossBlocks)
{
    // A line longer than a block, then a CR LF split across the second block's end.
    const QByteArray longLine(Text_File::BlockSize + 150, 'x');
    QByteArray content = longLine + "\r\n";
    const QByteArray second(2 * Text_File::BlockSize - content.size() - 1, 'y');
    content += second + "\r\nz";
    ASSERT_EQ(content.at(2 * Text_File::BlockSize - 1), '\r');
    for (bool strict : {false, true}) {
        Text_File file(write(content), strict);
        EXPECT_EQ(readAll(file), (QList<QByteArray>{longLine, second, "z"})) << strict;
    }
}

TEST_F(TextFileTest, AMissingFileAndAnEarlyStop)
{
    Text_File missing(QStringLiteral("/nincs/ilyen/import.txt"), false);
    EXPECT_EQ(missing.ReadLine(), QByteArray());
    EXPECT_TRUE(missing.Eof);

    Text_File file(write("1\n2\n3\n"), false);
    EXPECT_EQ(file.ReadLine(), QByteArray("1"));
    EXPECT_EQ(file.BytesConsumed, 2);
    file.Eof = true; // the import's "Stop"
    EXPECT_EQ(file.ReadLine(), QByteArray());
    EXPECT_TRUE(file.Eof);
}

} // namespace
