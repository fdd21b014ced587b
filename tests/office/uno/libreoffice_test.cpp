/*
 * Runs the office package against a real LibreOffice process: documents are filled, saved,
 * exported to PDF and read back, partly through the file-based workbook package. Later tests
 * freeze the process, point QIRO_SOFFICE elsewhere or swap the back end, to check that failures
 * give the right code and leave no files behind. The call time limit, that variable and the
 * registered back end are global, so a test that changes one sets it back before it ends.
 */
#include "../officetestsupport.h"
#include "office/ovcomponents.h"
#include "office/ovexporters.h"
#include "office/ovpackages.h"
#include "office/ovproviders.h"
#include "office/ovworkbook.h"
#include "office/uno/libreoffice.h"
#include "testpaths.h"

#include "controls/zdbgrid.h"
#include "framework/ddbase.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <csignal>

namespace {

// The caller owns the object. Creation raises 1002 when the package is not installed, so a test
// without LibreOffice fails here, not further on.
std::unique_ptr<TOVSpreadSheet> newCalc()
{
    return std::unique_ptr<TOVSpreadSheet>(TOVPackageList::Instance().CreateSpreadSheetByKind(ovOpenOffice));
}

// A file that cannot be opened gives an empty array, so the comparison with the expected signature
// simply fails.
QByteArray fileStart(const QString &fileName, int size)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.read(size) : QByteArray();
}

} // namespace

TEST(OfficeUno, PackageIsInstalled)
{
    TOVPackage *package = TOVPackageList::Instance().GetPackageByKind(ovOpenOffice);
    EXPECT_TRUE(package->IsInstalled()) << package->NotInstalledReason().toStdString();
    EXPECT_EQ(package->GetName(), QStringLiteral("OpenOffice.org"));
}

TEST(OfficeUno, SpreadsheetFilledSavedAndReadBack)
{
    QTemporaryDir dir;
    auto calc = newCalc();
    VariantArray2D block(0, 2, 0, 2);
    const QStringList names{QStringLiteral("Alma"), QStringLiteral("Körte"), QStringLiteral("Szilva")};
    for (int r = 0; r < 3; ++r) {
        block.At(r, 0) = names.at(r);
        block.At(r, 1) = r + 1.5;
        // The third column holds numbers as texts, such as "1.2500" in the second row, for
        // FixFloats to convert later.
        block.At(r, 2) = QStringLiteral("%1.2500").arg(r);
    }
    // Neither OpenApp nor NewDoc was called: the first write opens the application and a document.
    calc->SetRangeValue(QStringLiteral("A1:C3"), QVariant::fromValue(block));
    EXPECT_TRUE(calc->GetAppOpen());
    TOVAbstractSheetRange *sum = calc->GetRange(QStringLiteral("B4"));
    // The formula is written with two dots and read back with a colon. The sum is 1.5 + 2.5 + 3.5
    // = 7.5, in B4, which is column 1, row 3 counted from zero.
    sum->SetFormula(QStringLiteral("=SUM(B1..B3)"));
    EXPECT_DOUBLE_EQ(calc->GetCellValue(1, 3).toDouble(), 7.5);
    EXPECT_EQ(calc->GetRange(QStringLiteral("B4"))->GetFormula(), QStringLiteral("=SUM(B1:B3)"));
    const auto back = calc->GetRange(QStringLiteral("A1"), QStringLiteral("C3"))->GetValue().value<VariantArray2D>();
    // The array read back starts at 1, so the second row's name is at (2, 1) although it was
    // written at (1, 0).
    EXPECT_EQ(back.LowBound(1), 1);
    EXPECT_EQ(back.At(2, 1).toString(), QStringLiteral("Körte"));
    // Number texts become numbers.
    EXPECT_EQ(calc->GetCellValue(2, 1).typeId(), QMetaType::QString);
    // The range is far larger than the filled block, and the conversion has to cope with that.
    // Texts that are no numbers, like the names in the first column, stay as they are.
    calc->GetRange(QStringLiteral("A1"), QStringLiteral("IV65536"))->FixFloats();
    EXPECT_EQ(calc->GetCellValue(2, 1).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(calc->GetCellValue(2, 1).toDouble(), 1.25);
    EXPECT_EQ(calc->GetCellValue(0, 1).toString(), QStringLiteral("Körte"));

    TOVAbstractSheetRange *range = calc->GetRange(QStringLiteral("A1"), QStringLiteral("B3"));
    range->SetName(QStringLiteral("Gyumolcs"));
    range->SetColWidth(57);
    EXPECT_EQ(range->GetColWidth(), 57);
    EXPECT_TRUE(calc->GetNamedRangeExists(QStringLiteral("Gyumolcs")));
    EXPECT_EQ(calc->GetNamedRange(QStringLiteral("Gyumolcs"))->GetAddress(), QStringLiteral("A1:B3"));

    TOVAbstractSheet *second = calc->Sheets()->Insert(-1);
    // The count is read, not assumed, and the appended sheet is looked up as the last one whatever
    // number a new document starts with.
    const int count = calc->Sheets()->GetCount();
    EXPECT_EQ(calc->Sheets()->GetSheet(count - 1), second);
    second->SetName(QStringLiteral("Összesítő"));
    calc->DocProps()->SetByIndex(1, QStringLiteral("Kiss Anna"));
    // The change and print dates are written like the other slots; a slot past the last
    // one reads 0 and takes nothing.
    const QDateTime changed(QDate(2026, 3, 14), QTime(9, 26, 53));
    const QDateTime printed(QDate(2026, 5, 2), QTime(17, 4, 0));
    calc->DocProps()->SetByIndex(5, changed);
    calc->DocProps()->SetByIndex(7, printed);
    calc->DocProps()->SetByIndex(8, QStringLiteral("semmi"));
    EXPECT_EQ(calc->DocProps()->GetByIndex(5).toDateTime(), changed);
    EXPECT_EQ(calc->DocProps()->GetByIndex(7).toDateTime(), printed);
    EXPECT_EQ(calc->DocProps()->GetByIndex(8), QVariant(0));
    calc->DocProps()->AddCustom(QStringLiteral("Telephely"), QStringLiteral("Győr"));
    EXPECT_EQ(calc->DocProps()->GetCustomByName(QStringLiteral("Telephely")), QStringLiteral("Győr"));

    const QString xlsx = dir.filePath(QStringLiteral("gyumolcs.xlsx"));
    const QString ods = dir.filePath(QStringLiteral("gyumolcs.ods"));
    const QString pdf = dir.filePath(QStringLiteral("gyumolcs.pdf"));
    // One open document is stored in two formats and then exported. Saving does not close it or
    // tie it to the first file.
    calc->SaveDoc(xlsx);
    calc->SaveDoc(ods);
    calc->SavePDF(pdf);
    EXPECT_EQ(fileStart(pdf, 5), QByteArray("%PDF-"));
    // An ODS file is a ZIP archive, and those begin with the letters PK.
    EXPECT_EQ(fileStart(ods, 2), QByteArray("PK"));
    calc->CloseDoc(false);
    // Counted after CloseDoc and with hidden files included, so a lock or temporary file left
    // beside the three documents would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);

    // The workbook file reads back through the file-based package.
    TWorkbookPackage files;
    std::unique_ptr<TOVSpreadSheet> book(files.NewSpreadSheet());
    // Another implementation reads what the office wrote, so values, formula, sheet name, range
    // name and author are checked in the file itself and not in the office's memory.
    book->OpenDoc(xlsx);
    EXPECT_EQ(book->GetCellValue(0, 2).toString(), QStringLiteral("Szilva"));
    EXPECT_DOUBLE_EQ(book->GetCellValue(1, 2).toDouble(), 3.5);
    EXPECT_EQ(book->GetRange(QStringLiteral("B4"))->GetFormula(), QStringLiteral("=SUM(B1:B3)"));
    EXPECT_EQ(book->Sheets()->GetSheet(book->Sheets()->GetCount() - 1)->GetName(), QStringLiteral("Összesítő"));
    EXPECT_TRUE(book->GetNamedRangeExists(QStringLiteral("Gyumolcs")));
    EXPECT_EQ(book->DocProps()->GetByIndex(1).toString(), QStringLiteral("Kiss Anna"));

    // And the document of the office itself.
    calc->OpenDoc(ods);
    // The sum and the custom property must survive the round trip through ODS as well.
    EXPECT_DOUBLE_EQ(calc->GetCellValue(1, 3).toDouble(), 7.5);
    EXPECT_EQ(calc->DocProps()->GetCustomByName(QStringLiteral("Telephely")), QStringLiteral("Győr"));
    calc->CloseDoc(false);
}

// The dBase tables the exports write (the price files of the parts supplier) open in the
// office suite's spreadsheet through its dBase driver, field names as the head row. The
// texts are plain ASCII: opened without a character set, the suite reads a dBase table's
// texts in a DOS code page whatever its header names.
TEST(OfficeUno, ADbaseTableTheExportsWriteOpensInTheSpreadsheet)
{
    // The driver comes in a package of its own, so its absence skips the test and does not count
    // as a failure.
    if (!QFile::exists(QStringLiteral("/usr/lib/libreoffice/program/libdbaselo.so")))
        GTEST_SKIP() << "the office suite's dBase driver (libreoffice-base-drivers) is not installed";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fohar.dbf"));
    TDDBASE table;
    table.InitForCreateDBF();
    // The decimals come before the width: AR is a numeric field 12 wide with 2 decimals, the texts
    // have 0 decimals.
    table.DefineField(QStringLiteral("CIKKSZAM"), 'C', 0, 20);
    table.DefineField(QStringLiteral("MEGNEV"), 'C', 0, 30);
    table.DefineField(QStringLiteral("AR"), 'N', 2, 12);
    table.CreateDBF(file);
    // Creating the table writes its structure; it is then opened for the records to be added.
    table.OpenDBF(file, true);
    const struct
    {
        const char *number, *name;
        double price;
    } rows[] = {{"NK-03L115562", "Olajszuro", 4890.5}, {"1K0615301AA", "Fektarcsa", 18250}};
    for (const auto &r : rows) {
        // Clears the record buffer first, so that no field value of the previous row can carry
        // over into the next one.
        table.ClearRecord();
        table.SetFieldAsString(QStringLiteral("CIKKSZAM"), QString::fromLatin1(r.number));
        table.SetFieldAsString(QStringLiteral("MEGNEV"), QString::fromUtf8(r.name));
        table.SetFieldAsFloat(QStringLiteral("AR"), r.price);
        table.WriteDBFRecord();
    }
    // The table must be closed before the office opens the same file, or it might not see all of
    // the records.
    table.CloseDBF();

    auto calc = newCalc();
    calc->OpenDoc(file);
    // The head cell can carry more than the name, set off by a comma, so just the part before the
    // first comma is compared.
    EXPECT_EQ(calc->GetCellValue(0, 0).toString().section(u',', 0, 0), QStringLiteral("CIKKSZAM"));
    EXPECT_EQ(calc->GetCellValue(2, 0).toString().section(u',', 0, 0), QStringLiteral("AR"));
    for (int i = 0; i < 2; ++i) {
        // Row 0 holds the field names, so record i is in row i + 1. With two records, row 3 must
        // be empty, which the check after the loop confirms.
        EXPECT_EQ(calc->GetCellValue(0, i + 1).toString(), QString::fromLatin1(rows[i].number));
        EXPECT_EQ(calc->GetCellValue(1, i + 1).toString(), QString::fromUtf8(rows[i].name));
        EXPECT_DOUBLE_EQ(calc->GetCellValue(2, i + 1).toDouble(), rows[i].price);
    }
    EXPECT_TRUE(calc->GetCellValue(0, 3).toString().isEmpty());
    calc->CloseDoc(false);
}

TEST(OfficeUno, BadInput)
{
    QTemporaryDir dir;
    // The file exists and has the right extension but holds plain text. It therefore passes the
    // check for a missing file and fails on loading, with code 1 instead of 1012.
    const QString text = dir.filePath(QStringLiteral("notes.xlsx"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("just some words\n");
    }
    // Each action is expected to raise the given code with the given part in its message. The row
    // 1048576 is one past the end, since a sheet has that many rows and they count from zero.
    struct Case
    {
        const char *what;
        std::function<void(TOVSpreadSheet &)> action;
        int code;
        QString part;
    } cases[] = {
        {"missing template", [](TOVSpreadSheet &c) { c.NewDoc(QStringLiteral("/nonexistent/t.ods")); }, 1012,
         QStringLiteral("NewDoc: File not found")},
        {"not a spreadsheet", [&](TOVSpreadSheet &c) { c.NewDoc(text); }, 1, QStringLiteral("is not a spreadsheet document")},
        {"sheet name too long", [](TOVSpreadSheet &c) { c.GetActiveSheet()->SetName(QString(40, QLatin1Char('n'))); }, 1,
         QStringLiteral("longer than 31 characters")},
        {"sheet name taken",
         [](TOVSpreadSheet &c) {
             c.Sheets()->Insert(-1);
             // The name is given in upper case, so the clash shows that sheet names are compared
             // without regard to case.
             c.Sheets()->GetSheet(1)->SetName(c.Sheets()->GetSheet(0)->GetName().toUpper());
         },
         1, QStringLiteral("already has a sheet named")},
        {"range outside the sheet", [](TOVSpreadSheet &c) { c.GetRange(QStringLiteral("A1"))->SetRow(1048576); }, 1,
         QStringLiteral("Range.SetRow: Fatal error")},
        {"range name taken",
         [](TOVSpreadSheet &c) {
             // The first naming must succeed; it is the second range asking for the same name that
             // raises.
             c.GetRange(QStringLiteral("A1"))->SetName(QStringLiteral("Osszeg"));
             c.GetRange(QStringLiteral("B2"))->SetName(QStringLiteral("Osszeg"));
         },
         1, QStringLiteral("already has a range named")},
    };
    auto calc = newCalc();
    for (const Case &c : cases) {
        // The description also steers the set-up: cases starting with "sheet" or "range" get a new
        // document first, while the other two call NewDoc themselves as the step under test. A new
        // case has to be named accordingly.
        if (QByteArray(c.what).startsWith("sheet") || QByteArray(c.what).startsWith("range"))
            calc->NewDoc(QString());
        QString message;
        EXPECT_EQ(OfficeErrorCode([&] { c.action(*calc); }, &message), c.code) << c.what;
        EXPECT_TRUE(message.contains(c.part)) << c.what << ": " << message.toStdString();
        // One spreadsheet object serves all cases, so each ends without a document. The call is
        // not guarded, so it must also cope with the cases where NewDoc failed.
        calc->CloseDoc(false);
    }
}

TEST(OfficeUno, GridExportGoesInBlocks)
{
    QWidget window;
    TZMemTable table;
    table.FieldDefs().Add("NEV", ftString, 20);
    table.FieldDefs().Add("AR", ftFloat);
    table.Open();
    // The last record is number 249, with a price of 249 * 1.25 = 311.25, the value checked at the
    // end.
    for (int i = 0; i < 250; ++i)
        table.AppendRecord({QStringLiteral("Tétel %1").arg(i), i * 1.25});
    TDataSource source;
    source.SetDataSet(&table);
    auto *grid = new TZDBGrid(&window);
    grid->SetDataSource(&source);
    // The captions differ from the field names, so the check of the head row shows which of the
    // two was exported.
    for (const auto &[field, caption] : {std::pair{"NEV", "Név"}, std::pair{"AR", "Ár"}}) {
        TZColumn *column = grid->AddColumn();
        column->SetFieldName(QString::fromUtf8(field));
        column->SetTitleCaption(QString::fromUtf8(caption));
    }
    auto *local = new TZOVLocalProvider(&window);
    // The spreadsheet component is given no kind of its own; the choice is made on the provider of
    // the same window.
    local->SetOfficeKind(ovOpenOffice);
    auto *spreadSheet = new TZOVSpreadSheet(&window);
    spreadSheet->InitWindowState = ovwsHidden;
    TZOVDataGridSpreadSheetExporter exporter;
    exporter.SetSpreadSheet(spreadSheet);
    exporter.SetDBGrid(grid);
    // No document was opened beforehand, so the exporter has to create one itself.
    exporter.AutoNewDoc = true;
    exporter.Export();
    EXPECT_EQ(spreadSheet->GetCellValue(1, 0).toString(), QStringLiteral("Ár"));
    // The captions take row 0, which puts record 249 in row 250. Reaching it proves that the last,
    // possibly partial block was written too.
    EXPECT_EQ(spreadSheet->GetCellValue(0, 250).toString(), QStringLiteral("Tétel 249"));
    // Prices must arrive as numbers and not as their text, or formulas in the sheet could not use
    // them.
    EXPECT_EQ(spreadSheet->GetCellValue(1, 250).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(spreadSheet->GetCellValue(1, 250).toDouble(), 311.25);
    spreadSheet->CloseDoc(false);
}

TEST(OfficeUno, WordProcessorVariables)
{
    QTemporaryDir dir;
    std::unique_ptr<TOVWordProcessor> writer(TOVPackageList::Instance().CreateWordProcessorByKind(ovOpenOffice));
    // As with the spreadsheet, there is no explicit opening: setting the first variable has to
    // provide the application and the document.
    writer->SetVariableByName(QStringLiteral("Vevo"), QStringLiteral("Nagy Béla"));
    EXPECT_TRUE(writer->GetVariableExists(QStringLiteral("Vevo")));
    EXPECT_FALSE(writer->GetVariableExists(QStringLiteral("Nincs")));
    writer->InsertVariableToEnd(QStringLiteral("Vevo"), QStringLiteral("a vevő neve"));
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("Sor %1 hosszabb szöveg").arg(i);
    // A new variable given a long text starts with its own name; the next setting
    // gives it the whole text.
    writer->SetVariableByName(QStringLiteral("Megjegyzes"), lines);
    EXPECT_EQ(writer->GetVariable(QStringLiteral("Megjegyzes")).toString(), QStringLiteral("Megjegyzes"));
    writer->SetVariableByName(QStringLiteral("Megjegyzes"), lines);
    // A list of lines becomes one text joined with carriage return and line feed.
    EXPECT_EQ(writer->GetVariable(QStringLiteral("Megjegyzes")).toString(), lines.join(QStringLiteral("\r\n")));
    // Setting a name again changes the existing variable, and asking for one that does not exist
    // adds none.
    EXPECT_EQ(writer->GetVariableCount(), 2);
    writer->RefreshVariables();
    writer->VariableHandling = ovvhRaiseException;
    // Under the default handling an unknown name was created above; in this mode setting it raises
    // 1014 instead.
    EXPECT_EQ(OfficeErrorCode([&] { writer->SetVariableByName(QStringLiteral("Nincs"), QStringLiteral("x")); }), 1014);
    const QString odt = dir.filePath(QStringLiteral("level.odt"));
    const QString pdf = dir.filePath(QStringLiteral("level.pdf"));
    writer->SaveDoc(odt);
    writer->SavePDF(pdf);
    EXPECT_EQ(fileStart(pdf, 5), QByteArray("%PDF-"));
    writer->CloseDoc(false);
    // Reading the value after closing and reopening shows that the variable is stored in the
    // document and not just held by the object.
    writer->OpenDoc(odt);
    EXPECT_EQ(writer->GetVariable(QStringLiteral("Vevo")).toString(), QStringLiteral("Nagy Béla"));
    writer->CloseDoc(false);
}

// A soffice that stops answering while it writes (and is killed at the time limit)
// leaves in the folder nothing: none of the lock and temporary files it writes beside
// what it stores.
TEST(OfficeUno, AnOfficeStoppedWhileItStoresLeavesNothingBehind)
{
    // How far the save has got after a given delay depends on the machine, so two delays are tried
    // and the checks below accept a finished save as well as one cut off.
    for (const int stopAfterMs : {150, 300}) {
        SCOPED_TRACE(stopAfterMs);
        QTemporaryDir dir;
        auto calc = newCalc();
        // Enough cells that writing them takes the office a while.
        VariantArray2D block(0, 19999, 0, 4);
        // 20000 rows of 5 cells make 100000 texts, no two of them alike.
        for (int r = 0; r <= 19999; ++r)
            for (int c = 0; c <= 4; ++c)
                block.At(r, c) = QStringLiteral("sor %1 oszlop %2").arg(r).arg(c);
        calc->SetRangeValue(QStringLiteral("A1:E20000"), QVariant::fromValue(block));
        // Read after the cells are filled, when the office is sure to be running. The assertion
        // matters: kill with process number 0 would signal the test's own process group.
        const qint64 pid = LibreOfficeProcessId();
        ASSERT_GT(pid, 0);
        // Lowered only now, so that filling the large block above still had the longer limit.
        SetLibreOfficeCallTimeout(3);
        // SaveDoc blocks this thread, so the signal has to come from another one. The thread
        // copies the number and the delay and touches nothing else of the test.
        std::thread stop([pid, stopAfterMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(stopAfterMs));
            ::kill(pid_t(pid), SIGSTOP);
        });
        const QString target = dir.filePath(QStringLiteral("out.xlsx"));
        const int code = OfficeErrorCode([&] { calc->SaveDoc(target); });
        // A save quicker than the delay returns before the signal is sent. Waiting here makes sure
        // the stop comes before the SIGCONT below, and a thread still joinable when destroyed
        // would end the program.
        stop.join();
        const QStringList left =
            QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        // There are two acceptable outcomes: the save succeeded and its file is the sole entry, or
        // it failed and the folder is empty. Folders and hidden entries count too.
        EXPECT_EQ(left, code == 0 ? QStringList{QStringLiteral("out.xlsx")} : QStringList())
            << code << ": " << left.join(u' ').toStdString();
        // Stored before it was stopped: it goes on, for the document to be closed.
        if (code == 0)
            ::kill(pid_t(pid), SIGCONT);
        // The spreadsheet goes while the short limit still applies, so closing it cannot wait long
        // for an office that no longer answers. The next round starts with a new one.
        calc.reset();
        SetLibreOfficeCallTimeout(60);
    }
}

// Last: it stops soffice.
TEST(OfficeUno, HungOrCrashedOfficeFailsWithoutHangingAndWritesNothing)
{
    QTemporaryDir dir;
    auto calc = newCalc();
    calc->SetCellValue(0, 0, QStringLiteral("x"));
    // The cell written above started the office, so there is a process to stop. Zero would mean
    // there is none, and must not reach kill.
    const qint64 pid = LibreOfficeProcessId();
    ASSERT_GT(pid, 0);
    // A soffice that stops answering: the call is cut off by its time limit.
    SetLibreOfficeCallTimeout(3);
    ::kill(pid_t(pid), SIGSTOP);
    // Started once the office is frozen, so it measures just the save that has to be cut off.
    QElapsedTimer timer;
    timer.start();
    const QString target = dir.filePath(QStringLiteral("out.xlsx"));
    QString message;
    const int code = OfficeErrorCode([&] { calc->SaveDoc(target); }, &message);
    // The bound is deliberately wide: it proves that the call comes back at all, not how exactly
    // the limit is kept.
    EXPECT_LT(timer.elapsed(), 30000);
    // The failure may be reported as a failed save, code 1, or as a lost connection, code 1004.
    EXPECT_TRUE(code == 1 || code == 1004) << code;
    EXPECT_TRUE(message.contains(QStringLiteral("LibreOffice"))) << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));
    // Hidden files are listed as well, since lock files usually have names that begin with a dot.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
    // Gone now: every further call fails at once with the lost connection.
    EXPECT_EQ(LibreOfficeProcessId(), 0);
    // The object does not start a new office behind the caller's back, although the default
    // handling opens a closed application: its document is lost with the process.
    EXPECT_EQ(OfficeErrorCode([&] { calc->SetCellValue(0, 1, 1); }), 1004);
    SetLibreOfficeCallTimeout(60);
}

TEST(OfficeUno, MissingLibreOfficeIsReported)
{
    // The package object existed before the variable changed and still reports the new state, so
    // the path is looked up when asked and not just once.
    qputenv("QIRO_SOFFICE", "/nonexistent/soffice");
    TOVPackage *package = TOVPackageList::Instance().GetPackageByKind(ovOpenOffice);
    EXPECT_FALSE(package->IsInstalled());
    EXPECT_EQ(package->NotInstalledReason(), QStringLiteral("LibreOffice (soffice) is not installed."));
    EXPECT_EQ(OfficeErrorCode([] { delete TOVPackageList::Instance().CreateSpreadSheetByKind(ovOpenOffice); }), 1002);
    // Without this the tests that follow would not find LibreOffice.
    qunsetenv("QIRO_SOFFICE");
}

// LibreOffice installed but the program's office module not: the package counts as not
// installed and names the module, so the XLS choice writes an XLSX workbook instead of
// failing on the first document; with the module it writes the binary format again.
TEST(OfficeUno, AMissingOfficeModuleCountsAsLibreOfficeNotInstalled)
{
    // soffice "installed": a program that exists, never started here.
    qputenv("QIRO_SOFFICE", QFile::encodeName(QCoreApplication::applicationFilePath()));
    // Restores both the variable and the back end when the test is left, even through an
    // exception, so a failure here does not spoil the tests after it.
    const auto restore = qScopeGuard([] {
        qunsetenv("QIRO_SOFFICE");
        RegisterLibreOfficeBackEnd();
    });
    TOVPackage *package = TOVPackageList::Instance().GetPackageByKind(ovOpenOffice);
    // The module name appears in the reason below with "lib" in front and ".so" behind. What the
    // system adds in the brackets varies, so just the beginning is compared.
    TOOPackage::SetBackEnd(LibreOfficeBackEnd(QStringLiteral("qiro_office_uno_not_installed")));
    EXPECT_FALSE(package->IsInstalled());
    EXPECT_FALSE(package->IsSpreadSheetInstalled());
    EXPECT_FALSE(CanWriteXlsWorkbooks());
    EXPECT_TRUE(package->NotInstalledReason().startsWith(
        QStringLiteral("The LibreOffice module libqiro_office_uno_not_installed.so is not installed (")))
        << package->NotInstalledReason().toStdString();
    EXPECT_EQ(OfficeErrorCode([] { delete TOVPackageList::Instance().CreateSpreadSheetByKind(ovOpenOffice); }), 1002);

    // The guard registers the back end again at the end, so doing it twice must be harmless.
    // QIRO_SOFFICE still points at the test program here, which shows that being installed does
    // not require starting it.
    RegisterLibreOfficeBackEnd();
    EXPECT_TRUE(package->IsInstalled()) << package->NotInstalledReason().toStdString();
    EXPECT_TRUE(CanWriteXlsWorkbooks());
}

// A workbook's own Basic macros answer values, arrays as nested lists; they run only where
// the caller allowed document macros.
TEST(OfficeUno, DocumentMacrosAnswerValues)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("arlista.ods"));
    // Works on a copy, so that whatever the office writes beside an open document stays out of the
    // source folder.
    ASSERT_TRUE(QFile::copy(qiro::test::SourceFolder() + QStringLiteral("/tests/office/data/macros.ods"), file));

    // AllowDocumentMacros keeps its default here, and the document opens normally; it is the macro
    // call that fails.
    auto locked = newCalc();
    locked->OpenDoc(file);
    EXPECT_ANY_THROW(locked->CallMacro(QStringLiteral("Standard.Module1.ScriptVersion"), {}));
    locked->CloseDoc(false);

    auto calc = newCalc();
    // Set before OpenDoc, so that the permission is in place when the document is loaded.
    calc->AllowDocumentMacros = true;
    calc->OpenDoc(file);
    EXPECT_EQ(calc->GetCellValue(0, 0).toString(), QStringLiteral("Octavia"));
    const QVariant version = calc->CallMacro(QStringLiteral("Standard.Module1.ScriptVersion"), {});
    // Compared in whole hundredths, 1.87 as 187, to keep clear of rounding in the floating-point
    // value.
    EXPECT_EQ(qRound(version.toDouble() * 100), 187);
    const QVariant pair = calc->CallMacro(QStringLiteral("Standard.Module1.Pair"), {QStringLiteral("Fabia"), 4});
    ASSERT_EQ(pair.toList().size(), 2);
    EXPECT_EQ(pair.toList()[0].toString(), QStringLiteral("Fabia"));
    // The second element is a list itself. The 4 was passed as an integer and comes back as a
    // double, next to its double, 8.
    EXPECT_EQ(pair.toList()[1].toList(), QVariantList({4.0, 8.0}));
    EXPECT_ANY_THROW(calc->CallMacro(QStringLiteral("Standard.Module1.NoSuchMacro"), {}));
    calc->CloseDoc(false);
    // The macros belong to the document, so once it is closed the same call that worked before
    // must fail.
    EXPECT_ANY_THROW(calc->CallMacro(QStringLiteral("Standard.Module1.ScriptVersion"), {}));
}
