// Workbooks of the old binary form (.xls) and of delimited text (.csv) read through the
// file-based package: cells of the kinds the office program gives (numbers, dates,
// text with accents), blank rows kept, broken files refused with office errors, and a
// file of either form never overwritten with the XLSX form.

#include "officetestsupport.h"
#include "office/ovworkbook.h"
#include "testpaths.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace qiro::office;

namespace {

// A spreadsheet of the old form, made by an office program: the header of the invoice
// import and four invoices, the last after three blank rows.
QString xlsFixture()
{
    return qiro::test::SourceFolder() + QStringLiteral("/tests/office/data/szamlak.xls");
}

// The returned book outlives the package that made it, since the package is a local destroyed on
// return. The pointer owns the sheet from the start, so an error thrown while opening frees it
// instead of leaking it. The cast is unchecked and relies on this package making sheets of that
// type.
std::unique_ptr<TWorkbookSpreadSheet> openWorkbook(const QString &file)
{
    TWorkbookPackage package;
    std::unique_ptr<TWorkbookSpreadSheet> book(static_cast<TWorkbookSpreadSheet *>(package.NewSpreadSheet()));
    book->OpenDoc(file);
    return book;
}

// Hands back the path even if the file could not be opened, so such a failure shows up only when
// the file is read. An existing file of that name is truncated, and the contents are flushed and
// closed before the caller gets the path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString file = dir.filePath(name);
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return file;
}

// A file that cannot be opened reads as an empty array, the same as a file with nothing in it.
QByteArray readFile(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(OfficeWorkbookForeign, TheOldBinaryFormReadsWithItsCellKinds)
{
    auto book = openWorkbook(xlsFixture());
    WorkbookData &data = book->Data();
    // Stops the test here if the count differs, because front() on an empty list would be
    // undefined.
    ASSERT_EQ(data.sheets.size(), 1u);
    const WorkbookSheet &sheet = *data.sheets.front();
    EXPECT_EQ(sheet.name, QStringLiteral("szamlak"));
    // A cell that does not exist and a cell without a value both come out as an invalid variant,
    // so the checks for blanks below accept either.
    const auto value = [&](int row, int col) {
        const WorkbookCell *cell = sheet.Cell(row, col);
        return cell ? cell->value : QVariant();
    };
    EXPECT_EQ(value(0, 0), QVariant(QStringLiteral("Szamlaszam")));
    EXPECT_EQ(value(0, 10), QVariant(QStringLiteral("HivEloleg")));
    EXPECT_EQ(value(1, 1), QVariant(QDate(2024, 3, 1)));
    EXPECT_EQ(value(1, 3), QVariant(QDate(2024, 3, 9)));
    EXPECT_EQ(value(1, 4), QVariant(QStringLiteral("első")));
    // Whole amounts are doubles too, not integers.
    EXPECT_EQ(value(1, 7), QVariant(10000.0));
    EXPECT_EQ(value(1, 9), QVariant(QStringLiteral("Szervizdíj")));
    EXPECT_FALSE(value(1, 10).isValid());
    // The kind is decided cell by cell: this text stands in the column that holds numbers in the
    // rows above and below it.
    EXPECT_EQ(value(2, 7), QVariant(QStringLiteral("12x")));
    EXPECT_EQ(value(3, 7), QVariant(8000.5));
    // Had the three blank rows been dropped, the fourth invoice would sit at row 4 instead of row
    // 7.
    for (int blank = 4; blank <= 6; ++blank)
        EXPECT_FALSE(value(blank, 0).isValid()) << blank;
    EXPECT_EQ(value(7, 0), QVariant(QStringLiteral("K-4004")));
    // Through the office API as the import reads it: a range of values.
    EXPECT_EQ(book->GetCellValue(9, 2), QVariant(QStringLiteral("Alkatrész")));
}

TEST(OfficeWorkbookForeign, DelimitedTextReadsAsTheOfficeProgramWould)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *what;
        QByteArray bytes;
        // The type of each expected value matters as much as its content: 42 in quotes is expected
        // as a string, 7 without them as a double. An empty inner list stands for a blank row.
        QList<QList<QVariant>> rows;
    };
    const QString accented = QStringLiteral("Szervizdíj");
    // The separator settles what a comma means: with semicolons 8000,5 is the number 8000.5, while
    // in the comma file 1.5 needs the point. Text that a conversion would alter or that names no
    // real day stays text, so 00123 keeps its zeros and 30 February is no date, yet a plain 0 and
    // 0,25 are numbers. The two accented cases store the same word in different bytes and must
    // give the same string.
    const QList<Case> cases{
        {"semicolons, decimal comma, year-first dates",
         "Szamlaszam;Alap16;Kelt\nK-1;8000,5;2024.03.01.\nK-2;-12;2024-03-02\n",
         {{QStringLiteral("Szamlaszam"), QStringLiteral("Alap16"), QStringLiteral("Kelt")},
          {QStringLiteral("K-1"), 8000.5, QDate(2024, 3, 1)},
          {QStringLiteral("K-2"), -12.0, QDate(2024, 3, 2)}}},
        {"commas, decimal point, quotes",
         "a,b,c\r\n\"x, y\",1.5,\"he said \"\"no\"\"\"\r\n",
         {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
          {QStringLiteral("x, y"), 1.5, QStringLiteral("he said \"no\"")}}},
        {"tabs, a line break inside quotes", "a\tb\n\"two\nlines\"\t7\n",
         {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("two\nlines"), 7.0}}},
        {"codes with leading zeros, quoted numbers, bad dates stay text",
         "00123;\"42\";2024.02.30;0;0,25\n",
         {{QStringLiteral("00123"), QStringLiteral("42"), QStringLiteral("2024.02.30"), 0.0, 0.25}}},
        {"blank lines kept as blank rows", "a\n\n\nb\n", {{QStringLiteral("a")}, {}, {}, {QStringLiteral("b")}}},
        {"UTF-8 with its byte order mark", "\xEF\xBB\xBF" + accented.toUtf8() + ";1\n", {{accented, 1.0}}},
        {"the Central European code page", "Szervizd\xEDj;1\n", {{accented, 1.0}}},
        {"last line without a line break", "a;b", {{QStringLiteral("a"), QStringLiteral("b")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one file name, so each write replaces the contents of the case before.
        auto book = openWorkbook(writeFile(dir, QStringLiteral("adat.csv"), c.bytes));
        const WorkbookSheet &sheet = *book->Data().sheets.front();
        // A closing line break adds no row: the blank line case has four line breaks after its
        // first letter and last letter together, and four rows.
        ASSERT_EQ(sheet.RowCount(), c.rows.size());
        for (int r = 0; r < c.rows.size(); ++r) {
            // The loop over the cells visits only expected columns, so surplus cells at the end of
            // a row are caught by this width alone.
            const int width = r < sheet.RowCount() ? int(sheet.rows[size_t(r)].size()) : 0;
            EXPECT_EQ(width, c.rows.at(r).size()) << "row " << r;
            for (int col = 0; col < c.rows.at(r).size(); ++col) {
                const WorkbookCell *cell = sheet.Cell(r, col);
                ASSERT_NE(cell, nullptr) << "row " << r << " col " << col;
                EXPECT_EQ(cell->value, c.rows.at(r).at(col)) << "row " << r << " col " << col << ": "
                                                             << cell->value.toString().toStdString();
            }
        }
        book->CloseDoc(false);
    }
}

TEST(OfficeWorkbookForeign, BrokenFilesAreRefusedAndNoneIsOverwrittenInAnotherForm)
{
    QTemporaryDir dir;
    QByteArray compound = QByteArray::fromHex("d0cf11e0a1b11ae1");
    // After the eight leading bytes come 600 equal ones with no structure to read, so the file has
    // to fail as a damaged XLS.
    compound.append(600, '\x01');
    // The files are written while the table is being initialised. The binary text passes its
    // length of 3 explicitly, as a plain C string would end at the zero byte and leave just "a".
    // The last file holds good delimited text, but its extension keeps it from being read as such.
    const struct
    {
        const char *what;
        QString file;
        QString messagePart;
    } broken[] = {
        {"damaged old form", writeFile(dir, QStringLiteral("rossz.xls"), compound),
         QStringLiteral("is not a readable workbook (XLS) file")},
        {"quote never closed", writeFile(dir, QStringLiteral("rossz.csv"), "a;\"b\nc\n"),
         QStringLiteral("ends inside a quoted field")},
        {"binary named text", writeFile(dir, QStringLiteral("rossz.txt"), QByteArray("a\0b", 3)),
         QStringLiteral("is not a text file")},
        {"text named otherwise", writeFile(dir, QStringLiteral("rossz.dat"), "a;b\n"),
         QStringLiteral("is not a workbook (XLSX) file")},
    };
    for (const auto &b : broken) {
        TWorkbookPackage package;
        // Built by hand rather than with openWorkbook, which would destroy the book as the error
        // passes through; the book is still needed to ask whether a document is open.
        std::unique_ptr<TWorkbookSpreadSheet> book(static_cast<TWorkbookSpreadSheet *>(package.NewSpreadSheet()));
        QString message;
        EXPECT_EQ(OfficeErrorCode([&] { book->OpenDoc(b.file); }, &message), 1) << b.what;
        EXPECT_TRUE(message.contains(b.messagePart)) << b.what << ": " << message.toStdString();
        EXPECT_FALSE(book->GetDocOpen()) << b.what;
    }

    // A changed .xls or .csv keeps its file; the changes go to a new XLSX file.
    const QString xls = dir.filePath(QStringLiteral("szamlak.xls"));
    // Works on a copy in the temporary folder, so a wrongly permitted save could not damage the
    // fixture.
    ASSERT_TRUE(QFile::copy(xlsFixture(), xls));
    const QString csv = writeFile(dir, QStringLiteral("adat.csv"), "a;1\n");
    for (const QString &file : {xls, csv}) {
        const QByteArray before = readFile(file);
        auto book = openWorkbook(file);
        book->SetCellValue(0, 0, QStringLiteral("módosítva"));
        QString message;
        // The refusal leaves the document open with its change, which is why the same book can be
        // saved under another name just below.
        EXPECT_EQ(OfficeErrorCode([&] { book->SaveDoc(QString()); }, &message), 1) << file.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("is not overwritten"))) << message.toStdString();
        EXPECT_EQ(readFile(file), before);
        const QString copy = file + QStringLiteral(".xlsx");
        book->SaveDoc(copy);
        book->CloseDoc(true);
        // Compared a second time because saving the copy or closing the book could also have
        // written back to the source.
        EXPECT_EQ(readFile(file), before);
        // A new book reads the copy, so the value comes from the disk and not from the memory of
        // the edited one.
        EXPECT_EQ(openWorkbook(copy)->GetCellValue(0, 0), QVariant(QStringLiteral("módosítva")));
    }
}
