/*
 * Tests the workbook back end through its public interface and through the files it writes. Most
 * tests build a workbook in memory, change cells, ranges or sheets, and read the result back,
 * either from the same object or from a second one that opens the saved file. Others feed it bad
 * input and compare the error code and message, or make a save fail and look at what is left on
 * disk. Files go into a QTemporaryDir, which removes them when the test ends. Cell calls take
 * column, then row, both from zero, while range texts such as "A3:B4" count rows from one.
 */
#include "officetestsupport.h"
#include "processlocalescope.h"
#include "office/ovdocprops.h"
#include "office/ovworkbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <zip.h>

using namespace qiro::office;

namespace {

// The package lives only for this call; the spreadsheet outlives it and belongs to the caller. The
// static_cast is not checked at run time, so NewSpreadSheet must go on returning a
// TWorkbookSpreadSheet. No document is opened here: a test calls NewDoc or OpenDoc, or writes a
// cell straight away.
std::unique_ptr<TWorkbookSpreadSheet> newWorkbook()
{
    TWorkbookPackage package;
    return std::unique_ptr<TWorkbookSpreadSheet>(static_cast<TWorkbookSpreadSheet *>(package.NewSpreadSheet()));
}

// Lists the names inside the archive. A file that cannot be opened gives an empty list, so a check
// with contains() then fails instead of crashing.
QStringList zipEntries(const QString &fileName)
{
    QStringList names;
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i)
        names << QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), 0));
    // Closes the archive without writing to it. The names were copied into QStrings before, as
    // libzip's own pointers end with the archive.
    zip_discard(zip);
    return names;
}

} // namespace

TEST(OfficeWorkbook, WrittenWorkbookReadsBackWhole)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("árlista.xlsx"));
    {
        // This workbook is gone before the file is read, so what is checked below has to come from
        // the file.
        auto book = newWorkbook();
        book->SetCellValue(0, 0, QStringLiteral("Cikkszám"));
        book->SetCellValue(1, 0, 12.5);
        book->SetCellValue(2, 0, QDate(2026, 3, 1));
        book->SetCellValue(3, 0, true);
        // Both dimensions run from 0 to 1 here, but a block read from a range counts from 1: the
        // "b" stored at (0, 1) is found at (1, 2) below.
        VariantArray2D block(0, 1, 0, 1);
        block.At(0, 0) = QStringLiteral("a");
        block.At(0, 1) = QStringLiteral("b");
        block.At(1, 0) = 1;
        block.At(1, 1) = 2;
        book->SetRangeValue(QStringLiteral("A3:B4"), QVariant::fromValue(block));
        TOVAbstractSheetRange *range = book->GetRange(QStringLiteral("C4"));
        // Written with a semicolon between the arguments, the formula reads back with a comma.
        range->SetFormula(QStringLiteral("=SUM(A4;B4)"));
        range = book->GetRange(QStringLiteral("A3"), QStringLiteral("B4"));
        range->SetName(QStringLiteral("Adatok"));
        range->SetColWidth(114);
        book->GetRange(QStringLiteral("A6"), QStringLiteral("C6"))->Merge();
        // -1 appends, so the new sheet gets index 1 after the first one.
        TOVAbstractSheet *second = book->Sheets()->Insert(-1);
        second->SetName(QStringLiteral("Rejtett"));
        second->SetVisible(false);
        book->DocProps()->SetByIndex(1, QStringLiteral("Kiss Anna"));
        book->DocProps()->SetByIndex(2, QStringLiteral("Árlista 2026"));
        book->DocProps()->AddCustom(QStringLiteral("Telephely"), QStringLiteral("Győr"));
        // The edits have marked the document as changed; a successful SaveDoc clears that and
        // gives the document its absolute path as name.
        EXPECT_FALSE(book->GetDocSaved());
        book->SaveDoc(file);
        EXPECT_TRUE(book->GetDocSaved());
        EXPECT_EQ(book->GetDocName(), QFileInfo(file).absoluteFilePath());
    }
    EXPECT_TRUE(zipEntries(file).contains(QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_TRUE(zipEntries(file).contains(QStringLiteral("docProps/custom.xml")));

    auto book = newWorkbook();
    book->OpenDoc(file);
    EXPECT_EQ(book->Sheets()->GetCount(), 2);
    EXPECT_EQ(book->GetCellValue(0, 0).toString(), QStringLiteral("Cikkszám"));
    EXPECT_DOUBLE_EQ(book->GetCellValue(1, 0).toDouble(), 12.5);
    // A date cell comes back as a plain day number, not a QDate: 1 January 2026 is 46023, and 31 +
    // 28 days later is 46082.
    EXPECT_DOUBLE_EQ(book->GetCellValue(2, 0).toDouble(), 46082.0); // the serial day of 2026-03-01
    EXPECT_EQ(book->GetCellValue(3, 0).toBool(), true);
    const auto block = book->GetRange(QStringLiteral("A3"), QStringLiteral("B4"))->GetValue().value<VariantArray2D>();
    EXPECT_EQ(block.LowBound(1), 1);
    EXPECT_EQ(block.At(1, 2).toString(), QStringLiteral("b"));
    EXPECT_DOUBLE_EQ(block.At(2, 2).toDouble(), 2.0);
    EXPECT_EQ(book->GetRange(QStringLiteral("C4"))->GetFormula(), QStringLiteral("=SUM(A4,B4)"));
    EXPECT_TRUE(book->GetNamedRangeExists(QStringLiteral("Adatok")));
    TOVAbstractSheetRange *named = book->GetNamedRange(QStringLiteral("Adatok"));
    // An ASSERT, because the next lines use the pointer.
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->GetAddress(), QStringLiteral("A3:B4"));
    EXPECT_EQ(named->GetColWidth(), 114);
    // Merges are kept as zero-based column, row, width and height: A6:C6 is column 0, row 5, three
    // wide and one high. Comparing the whole list also shows that there is no other merge.
    EXPECT_EQ(book->Data().sheets[0]->merges, (QList<QRect>{QRect(0, 5, 3, 1)}));
    EXPECT_EQ(book->Sheets()->GetSheet(1)->GetName(), QStringLiteral("Rejtett"));
    EXPECT_FALSE(book->Sheets()->GetSheet(1)->GetVisible());
    EXPECT_EQ(book->DocProps()->GetByIndex(1).toString(), QStringLiteral("Kiss Anna"));
    EXPECT_EQ(book->DocProps()->GetByIndex(2).toString(), QStringLiteral("Árlista 2026"));
    EXPECT_EQ(book->DocProps()->GetCustomByName(QStringLiteral("Telephely")), QStringLiteral("Győr"));
}

TEST(OfficeWorkbook, BadInputGivesOfficeErrors)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.xlsx"));
    {
        // The name ends in .xlsx, so the refusal has to come from the content.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("just text, not a workbook");
    }
    // Each case gives an action, the error code it must end with and a part of the message. Code 1
    // is shared by many failures, so there the message tells them apart. Column IW is the 257th (9
    // * 26 + 23), one past IV, the last one allowed.
    struct Case
    {
        const char *what;
        std::function<void(TWorkbookSpreadSheet &)> action;
        int code;
        QString messagePart;
    } cases[] = {
        {"missing template", [](TWorkbookSpreadSheet &b) { b.NewDoc(QStringLiteral("/nonexistent/x.xlsx")); }, 1012,
         QStringLiteral("NewDoc: File not found: /nonexistent/x.xlsx")},
        {"not a workbook", [&](TWorkbookSpreadSheet &b) { b.NewDoc(text); }, 1, QStringLiteral("is not a workbook (XLSX) file")},
        {"open not a workbook", [&](TWorkbookSpreadSheet &b) { b.OpenDoc(text); }, 1,
         QStringLiteral("OpenDoc: Fatal error while opening document")},
        {"sheet name too long",
         [](TWorkbookSpreadSheet &b) { b.GetActiveSheet()->SetName(QString(32, QLatin1Char('x'))); }, 1,
         QStringLiteral("is longer than 31 characters")},
        {"sheet name taken",
         [](TWorkbookSpreadSheet &b) {
             b.Sheets()->Insert(-1);
             // The first sheet of a new document already has this name apart from case, so the
             // comparison must ignore case.
             b.Sheets()->GetSheet(1)->SetName(QStringLiteral("sheet1"));
         },
         1, QStringLiteral("already has a sheet named \"sheet1\"")},
        {"sheet name with a bracket", [](TWorkbookSpreadSheet &b) { b.GetActiveSheet()->SetName(QStringLiteral("a[1]")); },
         1, QStringLiteral("contains the character")},
        {"range below the sheet", [](TWorkbookSpreadSheet &b) { b.GetRange(QStringLiteral("A1"))->SetRow(WorkbookMaxRows); },
         1, QStringLiteral("lies outside the sheet")},
        {"range above the sheet", [](TWorkbookSpreadSheet &b) { b.GetRange(QStringLiteral("A0")); }, 1,
         QStringLiteral("lies outside the sheet")},
        {"bad cell name", [](TWorkbookSpreadSheet &b) { b.GetRange(QStringLiteral("IW1")); }, 1006,
         QStringLiteral("Invalid column name")},
        {"range name taken",
         [](TWorkbookSpreadSheet &b) {
             b.GetRange(QStringLiteral("A1"))->SetName(QStringLiteral("Total"));
             // Range names are compared without regard to case too.
             b.GetRange(QStringLiteral("B1"))->SetName(QStringLiteral("TOTAL"));
         },
         1, QStringLiteral("already has a range named")},
        {"save without a name", [](TWorkbookSpreadSheet &b) { b.SaveDoc(QString()); }, 1,
         QStringLiteral("has no file name yet")},
        {"save into a missing folder", [](TWorkbookSpreadSheet &b) { b.SaveDoc(QStringLiteral("/nonexistent/a.xlsx")); }, 1,
         QStringLiteral("does not exist")},
    };
    for (const Case &c : cases) {
        // A fresh workbook for each case, so that nothing left by one failure reaches the next.
        auto book = newWorkbook();
        // The text of a case also decides its setup: those that start with "sheet", "range" or
        // "save", and "bad cell name", get an empty document first. The others open a file
        // themselves. A renamed or new case must keep to this.
        if (QByteArray(c.what).startsWith("sheet") || QByteArray(c.what).startsWith("range") ||
            QByteArray(c.what).startsWith("save") || QByteArray(c.what) == "bad cell name")
            book->NewDoc(QString());
        QString message;
        EXPECT_EQ(OfficeErrorCode([&] { c.action(*book); }, &message), c.code) << c.what;
        EXPECT_TRUE(message.contains(c.messagePart)) << c.what << ": " << message.toStdString();
    }
}

TEST(OfficeWorkbook, FailedSaveLeavesTheTargetAsItWas)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.xlsx"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old content");
    }
    auto book = newWorkbook();
    book->NewDoc(QString());
    book->SetCellValue(0, 0, 1);
    // Two sheets of one name can only come from outside the API; the writer refuses them.
    book->Data().AddSheet(QStringLiteral("SHEET1"));
    // The name clashes with the first sheet's, so the save fails while the target already exists
    // with other content.
    QString message;
    EXPECT_EQ(OfficeErrorCode([&] { book->SaveDoc(file); }, &message), 1);
    EXPECT_TRUE(message.contains(QStringLiteral("already has a sheet named")));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old content"));
    // Hidden files are listed as well, so a temporary file left by the failed save would show up
    // here even with a leading dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.xlsx")});
}

TEST(OfficeWorkbook, FixFloatsTurnsNumberTextsIntoNumbers)
{
    auto book = newWorkbook();
    // Only a text that is a number as a whole is converted. "12 db" starts with digits and "-x"
    // with a sign, yet both stay as they are.
    const QStringList texts{QStringLiteral("3.5000"), QStringLiteral("A12"), QStringLiteral("-2"), QStringLiteral("12 db"),
                            QStringLiteral("-x")};
    for (int i = 0; i < texts.size(); ++i)
        book->SetCellValue(i, 0, texts.at(i));
    book->GetRange(QStringLiteral("A1"), QStringLiteral("IV65536"))->FixFloats();
    EXPECT_EQ(book->GetCellValue(0, 0).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(book->GetCellValue(0, 0).toDouble(), 3.5);
    EXPECT_EQ(book->GetCellValue(1, 0), QVariant(QStringLiteral("A12")));
    EXPECT_DOUBLE_EQ(book->GetCellValue(2, 0).toDouble(), -2.0);
    EXPECT_EQ(book->GetCellValue(3, 0), QVariant(QStringLiteral("12 db")));
    EXPECT_EQ(book->GetCellValue(4, 0), QVariant(QStringLiteral("-x")));
}

TEST(OfficeWorkbook, SheetListOperations)
{
    auto book = newWorkbook();
    book->NewDoc(QString());
    TOVAbstractSheetList *sheets = book->Sheets();
    sheets->Insert(-1);
    sheets->Insert(-1);
    EXPECT_EQ(sheets->GetSheet(2)->GetName(), QStringLiteral("Sheet 3"));
    sheets->GetSheet(0)->SetName(QStringLiteral("Data"));
    book->SetCellValue(0, 0, QStringLiteral("v"));
    // The copy takes the cells along and goes to the end of the list, at index 3, where the "v" is
    // read below.
    TOVAbstractSheet *copy = sheets->InsertCopy(0);
    EXPECT_EQ(copy->GetName(), QStringLiteral("Copy of Data"));
    EXPECT_EQ(sheets->GetCount(), 4);
    book->SetSheetIndex(3);
    EXPECT_EQ(book->GetCellValue(0, 0).toString(), QStringLiteral("v"));
    sheets->Delete(sheets->GetSheet(1));
    EXPECT_EQ(sheets->GetCount(), 3);
    // Deleting the second sheet moved the later ones down by one: the copy went from index 3 to 2,
    // and GetIndex follows.
    EXPECT_EQ(sheets->GetSheet(2)->GetIndex(), 2);
    // Rows inserted above a range move its cells down.
    book->SetSheetIndex(0);
    // Two new rows push the "v" from A1 to A3, which is row index 2. Deleting A1:A2 then brings it
    // back to A1.
    book->GetRange(QStringLiteral("A1"))->InsertRows(2);
    EXPECT_EQ(book->GetCellValue(0, 2).toString(), QStringLiteral("v"));
    book->GetRange(QStringLiteral("A1:A2"))->Delete(2);
    EXPECT_EQ(book->GetCellValue(0, 0).toString(), QStringLiteral("v"));
}

TEST(OfficeWorkbook, PdfOfTheSheets)
{
    QTemporaryDir dir;
    auto book = newWorkbook();
    book->SetCellValue(0, 0, QStringLiteral("Összesen"));
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    book->SavePDF(pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the signature at the start of the file is checked, not the pages.
    EXPECT_TRUE(f.read(5) == "%PDF-");
}

// On a machine of any of the users' locales the workbook's numbers are written and read
// in the file's own notation: with a Hungarian or Czech locale the C library prints a
// decimal comma, which a reader takes for the end of the number.
TEST(OfficeWorkbook, NumbersAndWidthsReadBackUnderEveryMachineLocale)
{
    // Each locale gets its own folder and file, and SCOPED_TRACE adds the locale's name to a
    // failure message.
    for (const char *name : qiro::test::kMachineLocales) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("szamok.xlsx"));
        {
            const qiro::test::ProcessLocaleScope locale(name);
            // A missing locale ends the whole test here, so the remaining ones are not tried.
            ASSERT_TRUE(locale.ok()) << name << " is missing on this machine: scripts/deps generates it";
            {
                auto book = newWorkbook();
                // The values have fractions so that a wrong decimal sign shows: written as "12,5",
                // the number would read back as 12.
                book->SetCellValue(0, 0, 12.5);
                book->SetCellValue(1, 0, -3.25);
                book->SetCellValue(2, 0, 8250000.5);
                book->GetRange(QStringLiteral("A1"))->SetColWidth(114);
                book->SaveDoc(file);
            }
            auto book = newWorkbook();
            book->OpenDoc(file);
            EXPECT_DOUBLE_EQ(book->GetCellValue(0, 0).toDouble(), 12.5);
            EXPECT_DOUBLE_EQ(book->GetCellValue(1, 0).toDouble(), -3.25);
            EXPECT_DOUBLE_EQ(book->GetCellValue(2, 0).toDouble(), 8250000.5);
            EXPECT_EQ(book->GetRange(QStringLiteral("A1"))->GetColWidth(), 114);
        }
        // Written under one locale, read under another: the same numbers.
        auto book = newWorkbook();
        // The locale scope has ended, so this reading runs under the locale that was set before
        // it.
        book->OpenDoc(file);
        EXPECT_DOUBLE_EQ(book->GetCellValue(0, 0).toDouble(), 12.5);
        EXPECT_DOUBLE_EQ(book->GetCellValue(2, 0).toDouble(), 8250000.5);
    }
}
