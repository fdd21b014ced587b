// The print and export window of the grids, offscreen on a fake printer service:
// refusal of other controls, the window without printers, print and preview of the
// grid as a report with its page header, and the exports read back from the files.

#include "chooserfixture.h"
#include "gridprintanswers.h"
#include "documentstestsupport.h"
#include "pdfread.h"
#include "xlsxread.h"

#include "base/programerror.h"
#include "controls/zform.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/zgridtree.h"
#include "controls/zpivotchart.h"
#include "controls/zpivotgrid.h"
#include "documents/output/gridexportprint.h"
#include "documents/output/printsetupdialog.h"
#include "documents/output/gridreport.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/output/reportpreview.h"
#include "framework/filehelpers.h"
#include "office/officemodule.h"
#include "office/ovapi.h"
#include "office/ovpackages.h"
#include "rpc/memtable.h"
#include "shell/gridexportprint.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QXmlStreamReader>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cmath>

#include <sys/stat.h>

using choosertest::OnModal;
using doctest::FakePrinters;
using qiro::report::TZBandReport;

namespace {

using qiro::test::PrintFromGridWindow;

class GridExportPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousPrinters = TPrinterBackend::Set(&printers);
        previousOpen = Tfrm_choose_printer::OpenFileHook();
        Tfrm_choose_printer::OpenFileHook() = [this](const QString &f) { opened << f; };
        previousHandler = SetGridExportPrintHandler(nullptr);
        InstallGridExportPrint();

        table.FieldDefs().Add("ID", ftInteger);
        table.FieldDefs().Add("NAME", ftString, 40);
        table.FieldDefs().Add("CITY", ftString, 30);
        table.FieldDefs().Add("AMOUNT", ftFloat);
        table.Open();
        const QVariantList rows[] = {
            {1, "Szabó Péter", "Győr", 1200.5}, {2, "Kovács; Anna", "Budapest", 80.0},
            {3, "Kiss Éva", "Győr", QVariant()}, {4, "Tóth Ilona", "Pécs", 15.25},
        };
        for (const QVariantList &row : rows)
            table.AppendRecord(row);
        table.First();
        source.SetDataSet(&table);
        owner.setObjectName(QStringLiteral("partner_list_frm"));
        owner.setWindowTitle(QStringLiteral("Partnerek"));
        grid = new TZcxGrid(&owner);
        grid->setObjectName(QStringLiteral("grid"));
        view = grid->CreateView();
        view->SetDataSource(&source);
        for (const char *name : {"ID", "NAME", "CITY", "AMOUNT"}) {
            TZcxGridDBColumn *c = view->CreateColumn();
            c->SetFieldName(QString::fromLatin1(name));
            c->Language()->SetDefCaption(QString::fromLatin1(name).toLower());
        }
        TZcxGridDBColumn *amount = view->ColumnByFieldName(QStringLiteral("AMOUNT"));
        amount->DisplayFormat = QStringLiteral(",0.00");
        amount->FooterKind = qiro::grid::skSum;
        amount->FooterFormat = QStringLiteral(",0.00");
        view->SetFooterVisible(true);
        // Shown order: name, amount, city (the data set's is name, city, amount); the
        // id is hidden.
        view->ColumnByFieldName(QStringLiteral("ID"))->SetVisible(false);
        amount->SetIndex(2);
    }
    void TearDown() override
    {
        SetGridExportPrintHandler(previousHandler);
        TPrinterBackend::Set(previousPrinters);
        Tfrm_choose_printer::OpenFileHook() = previousOpen;
    }

    // Opens the window for the grid and runs action in it; the window is closed
    // afterwards when the action left it open. True when the window showed.
    bool run(const std::function<void(Tfrm_cxGridExportPrint *)> &action, bool print = true, bool exp = true,
             const QString &directory = QString(), const QString &fileName = QString())
    {
        OnModal<Tfrm_cxGridExportPrint> answer([&](Tfrm_cxGridExportPrint *d) {
            action(d);
            if (d->isVisible())
                d->b_cancelClick();
        });
        ShowGridExportPrint(&owner, grid, QString(), QStringLiteral("Partnerek listája"), print, exp, directory,
                            fileName, 2, 0);
        return answer.answered();
    }

    static QString readText(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
    }

    FakePrinters printers;
    TPrinterBackend *previousPrinters = nullptr;
    std::function<void(const QString &)> previousOpen;
    GridExportPrintHandler previousHandler;
    QStringList opened;
    TZMemTable table;
    TZDataSource source;
    TZForm owner;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *view = nullptr;
    qiro::test::MessageDialogRecorder dialogs{mrOk};
    QTemporaryDir dir;
};

} // namespace

TEST_F(GridExportPrintTest, AnotherControlIsAProgrammerErrorAndOpensNoWindow)
{
    QStringList errors;
    auto previous = qiro::setProgramErrorHandler([&](const QString &m) { errors << m; });
    QLineEdit edit;
    edit.setObjectName(QStringLiteral("e_name"));
    OnModal<Tfrm_cxGridExportPrint> answer([](Tfrm_cxGridExportPrint *d) { d->b_cancelClick(); });
    ShowGridExportPrint(&owner, &edit, QString(), QString(), true, true);
    qiro::setProgramErrorHandler(previous);
    EXPECT_EQ(errors, QStringList{QStringLiteral(
                          "Programmer error: not allowed component type. Name: \"e_name\", type: \"QLineEdit\"!")});
    QTest::qWait(0);
    EXPECT_FALSE(answer.answered());
}

TEST_F(GridExportPrintTest, WithoutTheDocumentsAreaTheCallIsNotAvailable)
{
    SetGridExportPrintHandler(nullptr);
    ShowGridExportPrint(&owner, grid, QString(), QString(), true, true);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).startsWith(QStringLiteral("This function is not available in this version.")));
}

TEST(GridExportFileName, ExtensionRulesOfTheFormats)
{
    const struct
    {
        const char *name, *extension, *expected;
    } cases[] = {
        {"/t/lista", "xlsx", "/t/lista.xlsx"},      {"/t/lista.XLSX", "xlsx", "/t/lista.XLSX"},
        {"/t/lista.xls", "xlsx", "/t/lista.xls.xlsx"}, {"/t/lista.htm", "html", "/t/lista.htm"},
        {"/t/lista.HTML", "html", "/t/lista.HTML"}, {"/t/lista.csv", "txt", "/t/lista.csv.txt"},
        {"/t/lista.txt", "txt", "/t/lista.txt"},    {"/t/lista.xml", "html", "/t/lista.xml.html"},
        {"/t/a.b.pdf", "pdf", "/t/a.b.pdf"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Tfrm_cxGridExportPrint::ExportFileName(QString::fromUtf8(c.name), QString::fromUtf8(c.extension)),
                  QString::fromUtf8(c.expected))
            << c.name;
    EXPECT_EQ(Tfrm_cxGridExportPrint::NormalizeExportFileName(QStringLiteral("  lista  ")),
              QDir(GetDocumentsPath()).filePath(QStringLiteral("lista")));
    EXPECT_EQ(Tfrm_cxGridExportPrint::NormalizeExportFileName(QStringLiteral(" /tmp/x/lista ")),
              QStringLiteral("/tmp/x/lista"));
}

// Without an installed printer the list still prints: the PDF file printer is offered with
// the preview, and printing writes the list to the file the user names.
TEST_F(GridExportPrintTest, WithoutPrintersThePdfFilePrinterPrintsTheListToAFile)
{
    printers.names.clear();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("partnerek.pdf"));
    const auto previousName = PdfFileNameHook();
    PdfFileNameHook() = [&](const QString &) { return file; };
    const auto restore = qScopeGuard([&] { PdfFileNameHook() = previousName; });
    const bool shown = run([](Tfrm_cxGridExportPrint *d) {
        EXPECT_FALSE(d->panel->isHidden());
        EXPECT_FALSE(d->panel_button->isHidden());
        EXPECT_EQ(d->cb_printers->currentText(), PdfFilePrinterName());
        EXPECT_TRUE(d->b_preview->isEnabled());
        EXPECT_TRUE(PrintFromGridWindow(d));
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(printers.printed.isEmpty());
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(GridExportPrintTest, WorkbookExportHasTheShownColumnsInOrderWithFormatsAndFooterSums)
{
    const bool shown = run(
        [&](Tfrm_cxGridExportPrint *d) {
            EXPECT_EQ(d->e_fname->text(), dir.filePath(QStringLiteral("Partnerek")));
            EXPECT_EQ(d->eSubject->text(), QStringLiteral("Partnerek"));
            QTest::mouseClick(d->exportbtn, Qt::LeftButton);
            EXPECT_FALSE(d->isVisible());
        },
        true, true, dir.path());
    ASSERT_TRUE(shown);
    const QString file = dir.filePath(QStringLiteral("Partnerek.xlsx"));
    EXPECT_EQ(opened, QStringList{file});
    const QList<QStringList> rows = qiro::test::readXlsx(file);
    ASSERT_EQ(rows.size(), 6) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows[0], (QStringList{"name", "amount", "city"}));
    EXPECT_EQ(rows[1], (QStringList{"Szabó Péter", "1200.5", "Győr"}));
    EXPECT_EQ(rows[3], (QStringList{"Kiss Éva", "", "Győr"})); // no amount: an empty cell
    EXPECT_EQ(rows[5], (QStringList{"", "1295.75"}));
    EXPECT_TRUE(qiro::test::zipEntry(file, "xl/styles.xml").contains("#,##0.00"));
    // Nothing else was left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Partnerek.xlsx"});
}

// Where LibreOffice is installed (and the program's start registered it) the XLS choice
// writes the binary Excel format: an OLE2 compound file named .xls, which LibreOffice
// reads back with the grid's cells, the figures as numbers.
TEST_F(GridExportPrintTest, TheXlsChoiceWritesTheBinaryExcelFormatThroughLibreOffice)
{
    RegisterOfficeModule();
    // The other cases run as on a machine without the office suite.
    const auto restore = qScopeGuard([] { TOOPackage::SetBackEnd({}); });
    if (!CanWriteXlsWorkbooks())
        GTEST_SKIP() << "LibreOffice cannot write here: "
                     << TOVPackageList::Instance().GetPackageByKind(ovOpenOffice)->NotInstalledReason().toStdString();
    const bool shown = run(
        [&](Tfrm_cxGridExportPrint *d) {
            ASSERT_TRUE(d->rb_xls->isChecked());
            QTest::mouseClick(d->exportbtn, Qt::LeftButton);
        },
        true, true, dir.path());
    ASSERT_TRUE(shown);
    const QString file = dir.filePath(QStringLiteral("Partnerek.xls"));
    ASSERT_EQ(opened, QStringList{file}) << dialogs.messages().join(u'|').toStdString();
    QFile binary(file);
    ASSERT_TRUE(binary.open(QIODevice::ReadOnly));
    EXPECT_EQ(binary.read(8), QByteArray::fromHex("D0CF11E0A1B11AE1"));
    binary.close();
    // Nothing but the file was left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"Partnerek.xls"});

    std::unique_ptr<TOVSpreadSheet> calc(TOVPackageList::Instance().CreateSpreadSheetByKind(ovOpenOffice));
    calc->OpenDoc(file);
    const auto cell = [&](int column, int row) { return calc->GetCellValue(column, row); };
    EXPECT_EQ(cell(0, 0).toString(), QStringLiteral("name"));
    EXPECT_EQ(cell(1, 0).toString(), QStringLiteral("amount"));
    EXPECT_EQ(cell(2, 0).toString(), QStringLiteral("city"));
    EXPECT_EQ(cell(0, 1).toString(), QStringLiteral("Szabó Péter"));
    EXPECT_EQ(cell(1, 1).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(cell(1, 1).toDouble(), 1200.5);
    EXPECT_EQ(cell(0, 2).toString(), QStringLiteral("Kovács; Anna"));
    EXPECT_EQ(cell(2, 4).toString(), QStringLiteral("Pécs"));
    EXPECT_DOUBLE_EQ(cell(1, 5).toDouble(), 1295.75);
    calc->CloseDoc(false);
}

// Every export is written as the user's programs write files: what the umask leaves of
// rw-rw-rw-, the workbook and the PDF (written under a private temporary name first) as
// the text, HTML and XML ones; and the user's own umask decides, whichever it is.
TEST_F(GridExportPrintTest, EveryExportIsWrittenWithThePermissionsTheUsersUmaskLeaves)
{
    const struct
    {
        QRadioButton *Tfrm_cxGridExportPrint::*choice;
        const char *written;
    } formats[] = {{&Tfrm_cxGridExportPrint::rb_xls, "lista.xlsx"},
                   {&Tfrm_cxGridExportPrint::rb_pdf, "lista.pdf"},
                   {&Tfrm_cxGridExportPrint::rb_text, "lista.txt"},
                   {&Tfrm_cxGridExportPrint::rb_html, "lista.html"},
                   {&Tfrm_cxGridExportPrint::rb_xml, "lista.xml"}};
    const struct
    {
        mode_t umask;
        QFileDevice::Permissions expected;
    } masks[] = {{022, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther},
                 {027, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup},
                 {002, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                           QFileDevice::WriteGroup | QFileDevice::ReadOther}};
    const mode_t before = ::umask(022);
    const auto restore = qScopeGuard([before] { ::umask(before); });
    const QFileDevice::Permissions owner = QFileDevice::ReadUser | QFileDevice::WriteUser;
    for (const auto &m : masks) {
        ::umask(m.umask);
        for (const auto &f : formats) {
            SCOPED_TRACE(std::string(f.written) + " under umask " + std::to_string(m.umask));
            const QString file = dir.filePath(QString::fromLatin1(f.written));
            QFile::remove(file);
            run([&](Tfrm_cxGridExportPrint *d) {
                (d->*f.choice)->click();
                d->e_fname->setText(dir.filePath(QStringLiteral("lista")));
                QTest::mouseClick(d->exportbtn, Qt::LeftButton);
            });
            ASSERT_TRUE(QFileInfo::exists(file)) << dialogs.messages().join(u'|').toStdString();
            EXPECT_EQ(int(QFileInfo(file).permissions() & ~owner), int(m.expected));
        }
    }
}

TEST_F(GridExportPrintTest, TextExportSeparatesWithSemicolonsAndGetsItsExtension)
{
    const QString wanted = dir.filePath(QStringLiteral("lista.csv"));
    run([&](Tfrm_cxGridExportPrint *d) {
        d->rb_text->click();
        d->e_fname->setText(wanted);
        QTest::mouseClick(d->exportbtn, Qt::LeftButton);
    });
    const QString file = wanted + QStringLiteral(".txt");
    EXPECT_EQ(opened, QStringList{file});
    // The amounts as the grid shows them (the program's number format).
    const QString expected = QStringLiteral("name;amount;city\r\n"
                                            "Szabó Péter;%1;Győr\r\n"
                                            "\"Kovács; Anna\";%2;Budapest\r\n"
                                            "Kiss Éva;;Győr\r\n"
                                            "Tóth Ilona;%3;Pécs\r\n"
                                            ";%4;\r\n")
                                 .arg(view->CellText(0, 2), view->CellText(1, 2), view->CellText(3, 2),
                                      view->FooterText(2));
    EXPECT_EQ(readText(file), expected);
    // The fixture's format settings are a Hungarian workstation's: a no-break space
    // between thousands and a decimal comma, whatever the process locale.
    EXPECT_EQ(view->FooterText(2), QStringLiteral("1\u00A0295,75"));

    // Without a folder the title's name goes into the documents folder (a folder that does
    // not exist is never proposed, and a fresh machine may have none yet).
    ASSERT_TRUE(QDir().mkpath(GetDocumentsPath()));
    run([&](Tfrm_cxGridExportPrint *d) {
        EXPECT_EQ(d->e_fname->text(), QDir(GetDocumentsPath()).filePath(QStringLiteral("Partnerek")));
    });
}

TEST_F(GridExportPrintTest, UnwritableOrMissingFolderIsRefusedAndWritesNothing)
{
    struct
    {
        QString name, message;
    } cases[] = {
        {QStringLiteral("/proc/qiro-lista"), QStringLiteral("\"/proc\" könyvtár nem írható!")},
        {dir.filePath(QStringLiteral("nincs/lista")),
         QStringLiteral("\"%1\" könyvtár nem található!").arg(dir.filePath(QStringLiteral("nincs")))},
    };
    for (const auto &c : cases) {
        run([&](Tfrm_cxGridExportPrint *d) {
            d->e_fname->setText(c.name);
            QTest::mouseClick(d->exportbtn, Qt::LeftButton);
            EXPECT_TRUE(d->isVisible());
        });
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_EQ(dialogs.messages().last(), c.message);
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/qiro-lista.xlsx")));
}

TEST_F(GridExportPrintTest, AnExistingFileIsAskedAboutByItsFinalName)
{
    const QString file = dir.filePath(QStringLiteral("lista.xlsx"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    dialogs.answerNext(mrNo);
    run([&](Tfrm_cxGridExportPrint *d) {
        d->e_fname->setText(dir.filePath(QStringLiteral("lista")));
        QTest::mouseClick(d->exportbtn, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
    });
    ASSERT_EQ(dialogs.records().size(), 1);
    EXPECT_EQ(dialogs.records().at(0).DlgType, mtConfirmation);
    EXPECT_EQ(dialogs.records().at(0).Message, QStringLiteral("%1 fájl már létezik. Felülírja?").arg(file));
    EXPECT_EQ(readText(file), QStringLiteral("old"));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(GridExportPrintTest, PrintGoesToTheChosenPrinterAndPreviewShowsThePages)
{
    run([this](Tfrm_cxGridExportPrint *d) {
        EXPECT_EQ(d->cb_printers->currentText(), QStringLiteral("Raktar"));
        EXPECT_EQ(d->pr_status->text(), QStringLiteral("Kész"));
        EXPECT_TRUE(d->btnExportCancel->isHidden());
        d->cb_printers->setCurrentIndex(2);
        // The print dialog proposes the chosen printer, every page and one copy; cancelled,
        // nothing is printed and the window stays.
        {
            OnModal<TPrintSetupDialog> cancel([](TPrintSetupDialog *p) {
                EXPECT_EQ(p->cbPrinter->currentText(), QStringLiteral("Szerviz"));
                EXPECT_EQ(p->sePageFrom->value(), 1);
                EXPECT_EQ(p->sePageTo->value(), 1);
                EXPECT_EQ(p->seCopies->value(), 1);
                QTest::mouseClick(p->btnMegsem, Qt::LeftButton);
            });
            QTest::mouseClick(d->b_printer, Qt::LeftButton);
            EXPECT_TRUE(cancel.answered());
        }
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(printers.printed.isEmpty());
        {
            OnModal<TPrintSetupDialog> twice([](TPrintSetupDialog *p) {
                p->seCopies->setValue(2);
                QTest::mouseClick(p->btnOk, Qt::LeftButton);
            });
            QTest::mouseClick(d->b_printer, Qt::LeftButton);
            EXPECT_TRUE(twice.answered());
        }
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(printers.printed, (QStringList{QStringLiteral("Szerviz:1"), QStringLiteral("Szerviz:0")}));

    int pages = -1;
    run([&](Tfrm_cxGridExportPrint *d) {
        auto *preview = new OnModal<TZReportPreview>([&](TZReportPreview *p) {
            pages = p->sp_page->maximum();
            p->b_close->click();
        });
        QTest::mouseClick(d->b_preview, Qt::LeftButton);
        delete preview;
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(pages, 1);
}

TEST(GridReport, PageHeaderCountsPagesAndGroupsPrintExpandedWithTheGridLeftAsItWas)
{
    TZMemTable table;
    table.FieldDefs().Add("CITY", ftString, 30);
    table.FieldDefs().Add("AMOUNT", ftFloat);
    table.Open();
    for (int i = 0; i < 120; ++i)
        table.AppendRecord({i % 2 ? QStringLiteral("Győr") : QStringLiteral("Pécs"), double(i)});
    TZDataSource source;
    source.SetDataSet(&table);
    TZcxGrid grid;
    TZcxGridDBTableView *view = grid.CreateView();
    view->SetDataSource(&source);
    for (const char *name : {"CITY", "AMOUNT"}) {
        TZcxGridDBColumn *c = view->CreateColumn();
        c->SetFieldName(QString::fromLatin1(name));
        c->Language()->SetDefCaption(QString::fromLatin1(name).toLower());
    }
    view->ColumnByFieldName(QStringLiteral("CITY"))->SetGroupIndex(0);
    view->ApplyArrangement();
    ASSERT_EQ(view->RowCount(), 2); // both groups folded

    TZBandReport report;
    TGridReportSetup setup;
    setup.headerLeft = QStringList{QStringLiteral("Autóház Kft."), QStringLiteral("Győr")};
    setup.headerCentre = QStringLiteral("Partnerek");
    setup.headerRight = QStringList{QStringLiteral("Oldalszám: [Total Pages]/[Page #]")};
    setup.reportTitle = QStringLiteral("Lista");
    BuildGridReport(report, view, setup);
    report.Prepare();
    ASSERT_GE(report.PageCount(), 2);
    EXPECT_GT(report.PageSize().width(), report.PageSize().height()); // landscape
    QStringList counters, groups;
    int amounts = 0;
    for (const qiro::report::TReportItem &item : report.Items()) {
        if (item.text.startsWith(QStringLiteral("Oldalszám:")))
            counters << item.text;
        if (item.text.contains(QStringLiteral(" : ")))
            groups << item.text;
        bool number = false;
        item.text.toInt(&number);
        amounts += number ? 1 : 0;
    }
    const QString total = QString::number(report.PageCount());
    EXPECT_EQ(counters.first(), QStringLiteral("Oldalszám: %1/1").arg(total));
    EXPECT_EQ(counters.last(), QStringLiteral("Oldalszám: %1/%1").arg(total));
    EXPECT_EQ(counters.size(), report.PageCount());
    EXPECT_EQ(groups.size(), 2);
    EXPECT_GE(amounts, 120);
    EXPECT_EQ(view->RowCount(), 2); // folded again
}

TEST(GridReport, AGridWithoutLinesPrintsItsRowsWithoutThem)
{
    TZMemTable table;
    table.FieldDefs().Add("NAME", ftString, 30);
    table.Open();
    for (int i = 0; i < 5; ++i)
        table.AppendRecord({QStringLiteral("Sor %1").arg(i)});
    TZDataSource source;
    source.SetDataSet(&table);
    TZcxGrid grid;
    TZcxGridDBTableView *view = grid.CreateView();
    view->SetDataSource(&source);
    view->CreateColumn()->SetFieldName(QStringLiteral("NAME"));
    view->ApplyArrangement();
    const auto lines = [view](bool gridLines) {
        TZBandReport report;
        TGridReportSetup setup;
        setup.gridLines = gridLines;
        BuildGridReport(report, view, setup);
        report.Prepare();
        int n = 0;
        for (const qiro::report::TReportItem &item : report.Items())
            n += item.kind == qiro::report::TBandElement::Line ? 1 : 0;
        return n;
    };
    // One line under the captions and one under each row; without lines only the captions'.
    EXPECT_EQ(lines(true), 6);
    EXPECT_EQ(lines(false), 1);
}

TEST_F(GridExportPrintTest, ReadingAPrintersDetailsShowsTheConnectingWindowUntilTheyAreRead)
{
    run([this](Tfrm_cxGridExportPrint *d) {
        printers.waitTexts.clear();
        d->cb_printers->setCurrentIndex(0);
        printers.failDetails = true;
        d->cb_printers->setCurrentIndex(2);
        // The failure shows in red; printing waits for a printer that answers.
        EXPECT_EQ(d->pr_status->text(), QStringLiteral("printer offline"));
        EXPECT_FALSE(d->b_printer->isEnabled());
        printers.failDetails = false;
        d->b_cancelClick();
    });
    EXPECT_EQ(printers.waitTexts, QStringList(2, QStringLiteral("Getting printer parameteres ...")));
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == QLatin1String("frm_Connecting") && w->isVisible());
}

// A window's caption carries the user and the server: the proposed file name is the
// caption's own text with nothing a file name cannot hold, and after the export a
// message says where the file went.
TEST_F(GridExportPrintTest, TheProposedFileNameIsPlainAndTheWrittenFileIsNamed)
{
    SetFormCaptionSuffix(QStringLiteral(" - admin | 127.0.0.1:8080 1"));
    const auto restore = qScopeGuard([] { SetFormCaptionSuffix(QString()); });
    // What a window's windowTitle() gives while the suffix is set.
    const QString caption = QStringLiteral("Partnerek") + GetFormCaptionSuffix();
    QString proposed;
    OnModal<Tfrm_cxGridExportPrint> answer([&](Tfrm_cxGridExportPrint *d) {
        proposed = d->e_fname->text();
        QTest::mouseClick(d->exportbtn, Qt::LeftButton);
        if (d->isVisible())
            d->b_cancelClick();
    });
    ShowGridExportPrint(&owner, grid, caption, QStringLiteral("Partnerek listája"), true, true, dir.path(), QString(),
                        2, 0);
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(proposed, dir.filePath(QStringLiteral("Partnerek")));
    const QString file = dir.filePath(QStringLiteral("Partnerek.xlsx"));
    EXPECT_TRUE(QFileInfo::exists(file));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Az export fájl elkészült: %1").arg(file));
}

// A list is headed, and its job named, by its window's caption without the program-wide
// suffix (the server's name and address, the copy): the page header names the server
// already. Criteria longer than a line wrap within the page instead of running off it.
TEST_F(GridExportPrintTest, AListIsHeadedByItsCaptionAndItsLongCriteriaWrapWithinThePage)
{
    struct TitledPrinters : doctest::PdfPrinters
    {
        QStringList titles;
        void Print(TZBandReport &report, const QString &printer) override
        {
            titles << report.Title;
            PdfPrinters::Print(report, printer);
        }
    } pdfPrinters;
    pdfPrinters.file = dir.filePath(QStringLiteral("lista.pdf"));
    TPrinterBackend::Set(&pdfPrinters);
    SetFormCaptionSuffix(QStringLiteral(" - reference (127.0.0.1) BP(001) | Példány: 1"));
    const auto restore = qScopeGuard([this] {
        SetFormCaptionSuffix(QString());
        TPrinterBackend::Set(&printers);
    });
    // What a window of the program shows in its title bar while the suffix is set.
    owner.setWindowTitle(QStringLiteral("Partnerek") + GetFormCaptionSuffix());
    const QString criteria = QStringLiteral(
        "Számlaszám: SZ-2026/037101 -tól, Dátum: 2026.01.01. - 2026.12.31., Telephely: Budapest Központ, "
        "Vevő: Minden vevő, Fizetési mód: Átutalás és készpénz, Pénznem: HUF, Előtag: SZ, Rögzítő: minden "
        "felhasználó, Csak kiegyenlítetlenek");
    // As the lists call it: their caption as it shows, for title and criteria alike.
    for (const QString &title : {QString(), owner.windowTitle()}) {
        SCOPED_TRACE(title.toStdString());
        pdfPrinters.titles.clear();
        OnModal<Tfrm_cxGridExportPrint> answer([&](Tfrm_cxGridExportPrint *d) {
            PrintFromGridWindow(d);
            if (d->isVisible())
                d->b_cancelClick();
        });
        ShowGridExportPrint(&owner, grid, title, criteria, true, false, QString(), QString(), 2, 0);
        ASSERT_TRUE(answer.answered());
        EXPECT_EQ(pdfPrinters.titles, QStringList{QStringLiteral("Partnerek")});
        const QList<doctest::PdfWord> words = doctest::PdfWords(pdfPrinters.file);
        const QString text = qiro::test::PdfWordText(pdfPrinters.file);
        ASSERT_NE(doctest::FindWord(words, QStringLiteral("Partnerek")), nullptr) << text.toStdString();
        for (const char *suffixWord : {"reference", "(127.0.0.1)", "BP(001)", "Példány:"})
            EXPECT_EQ(doctest::FindWord(words, QString::fromUtf8(suffixWord)), nullptr) << suffixWord;
        // Every word of the criteria on the page (A4 landscape, 842 points wide), on more
        // than one line.
        QSet<int> lines;
        for (const QString &word : criteria.split(u' ')) {
            const doctest::PdfWord *w = doctest::FindWord(words, word);
            ASSERT_NE(w, nullptr) << word.toStdString() << "\n" << text.toStdString();
            EXPECT_GE(w->box.left(), 30.0) << word.toStdString();
            EXPECT_LE(w->box.right(), 812.0) << word.toStdString();
            lines << int(std::lround(w->box.top()));
        }
        EXPECT_GT(lines.size(), 1);
    }
}

// A print that fails says so in the user's words with the printer's reason, not with the
// program's class names in English; the window stays open to try another printer.
TEST_F(GridExportPrintTest, AFailedPrintSaysWhyInTheUsersWords)
{
    printers.failPrint = true;
    bool stillOpen = false;
    run([&](Tfrm_cxGridExportPrint *d) {
        PrintFromGridWindow(d);
        stillOpen = d->isVisible();
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Nyomtatás sikertelen!\n\rpaper jam"));
    EXPECT_TRUE(printers.printed.isEmpty());
}

// A tree list goes out whole, whichever kind: its visible columns and every node, the
// collapsed branches' too, each name indented by its level, on paper as in the files;
// printed landscape (portrait when asked), the text file with a tab between the fields and
// the amounts as shown (a negative one without the guard a text would get), the workbook
// with the amounts as numbers, the data-aware tree's from its records, the unbound tree's
// from the values its cells keep; the tree is left as it was.
TEST_F(GridExportPrintTest, ATreeListPrintsAndExportsEveryNodeWithItsLevelsIndented)
{
    TZcxTreeList unbound(&owner);
    unbound.setObjectName(QStringLiteral("tl"));
    unbound.setHeaderLabels({QStringLiteral("Megnevezés"), QStringLiteral("Súgó"), QStringLiteral("Terv")});
    // The amounts shown grouped, as the windows show them, their values kept beside.
    const double plans[] = {300.0, 1000.5, 900.0, -7000.0, -1.0};
    const QStringList planTexts{QStringLiteral("300,00"), QStringLiteral("1\u00A0000,50"), QStringLiteral("900,00"),
                                QStringLiteral("-7\u00A0000,00"), QStringLiteral("-1,00")};
    const auto node = [&](auto *parent, const char *name, int i) {
        auto *item = new QTreeWidgetItem(parent, {QString::fromUtf8(name), QStringLiteral("s"), planTexts.at(i)});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(2, TreeListValueRole, plans[i]);
        return item;
    };
    auto *top = node(&unbound, "Fedezet", 0);
    auto *open = node(top, "Eladás", 1);
    node(open, "Alap", 2);
    auto *closed = node(top, "Költség", 3);
    node(closed, "Rejtett", 4);
    top->setExpanded(true);
    open->setExpanded(true);
    unbound.setColumnHidden(1, true);

    // The same tree from a data set: a node's parent named by its key.
    TZMemTable nodes;
    nodes.FieldDefs().Add("ID", ftInteger);
    nodes.FieldDefs().Add("PARENT", ftInteger);
    nodes.FieldDefs().Add("NAME", ftString, 40);
    nodes.FieldDefs().Add("HELP", ftString, 10);
    nodes.FieldDefs().Add("PLAN", ftFloat);
    nodes.Open();
    const QVariantList records[] = {{1, QVariant(), "Fedezet", "s", plans[0]},
                                    {2, 1, "Eladás", "s", plans[1]},
                                    {3, 2, "Alap", "s", plans[2]},
                                    {4, 1, "Költség", "s", plans[3]},
                                    {5, 4, "Rejtett", "s", plans[4]}};
    for (const QVariantList &r : records)
        nodes.AppendRecord(r);
    TZDataSource nodeSource;
    nodeSource.SetDataSet(&nodes);
    TZcxDBTreeList dataAware(&owner);
    dataAware.setObjectName(QStringLiteral("tlDb"));
    dataAware.SetKeyField(QStringLiteral("ID"));
    dataAware.SetParentField(QStringLiteral("PARENT"));
    for (const char *field : {"NAME", "HELP", "PLAN"}) {
        TZcxDBTreeListColumn *c = dataAware.CreateColumn();
        c->SetFieldName(QString::fromLatin1(field));
    }
    dataAware.Columns(0)->SetCaption(QStringLiteral("Megnevezés"));
    dataAware.Columns(1)->SetVisible(false);
    dataAware.Columns(2)->SetCaption(QStringLiteral("Terv"));
    dataAware.SetDataSource(&nodeSource);
    TZcxTreeListModel *model = dataAware.TreeModel();
    dataAware.expand(model->indexOfPosition(0));
    dataAware.expand(model->indexOfPosition(1));
    ASSERT_FALSE(dataAware.isExpanded(model->indexOfPosition(3)));

    const QStringList names{QStringLiteral("Fedezet"), QStringLiteral("    Eladás"), QStringLiteral("        Alap"),
                            QStringLiteral("    Költség"), QStringLiteral("        Rejtett")};
    struct Case
    {
        QTreeView *tree;
        QStringList plans; // as the tree shows them
    } const cases[] = {
        {&unbound, planTexts},
        {&dataAware,
         {dataAware.CellText(0, 2), dataAware.CellText(1, 2), dataAware.CellText(2, 2), dataAware.CellText(3, 2),
          dataAware.CellText(4, 2)}},
    };
    doctest::PdfPrinters pdf;
    pdf.file = dir.filePath(QStringLiteral("fa.pdf"));
    TPrinterBackend::Set(&pdf);
    const auto restore = qScopeGuard([this] { TPrinterBackend::Set(&printers); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tree->objectName().toStdString());
        QString expected = QStringLiteral("Megnevezés\tTerv\r\n");
        for (int i = 0; i < names.size(); ++i)
            expected += names.at(i) + u'\t' + c.plans.at(i) + QStringLiteral("\r\n");

        const auto show = [&](const std::function<void(Tfrm_cxGridExportPrint *)> &action, int orientation) {
            OnModal<Tfrm_cxGridExportPrint> answer([&](Tfrm_cxGridExportPrint *d) {
                action(d);
                if (d->isVisible())
                    d->b_cancelClick();
            });
            ShowGridExportPrint(&owner, c.tree, QStringLiteral("Analitika"), QString(), true, true, QString(),
                                QString(), orientation);
            EXPECT_TRUE(answer.answered());
        };
        for (const int orientation : {2, 1}) {
            show([](Tfrm_cxGridExportPrint *d) { PrintFromGridWindow(d); }, orientation);
            ASSERT_FALSE(pdf.landscape.isEmpty());
            EXPECT_EQ(pdf.landscape.last(), orientation != 1);
            const QString printed = qiro::test::PdfText(pdf.file);
            for (const QString &name : names)
                EXPECT_TRUE(printed.contains(name.trimmed())) << name.toStdString() << "\n" << printed.toStdString();
            // The grouping space reads back as a plain blank.
            EXPECT_TRUE(printed.contains(QString(c.plans.at(3)).replace(QChar(0xA0), u' '))) << printed.toStdString();
            EXPECT_FALSE(printed.contains(QStringLiteral("Súgó")));
            // On paper too each level stands further in than the one above it, siblings level.
            const QList<qiro::test::PdfWord> words = qiro::test::PdfWords(pdf.file);
            QList<double> lefts;
            for (const QString &name : names) {
                const qiro::test::PdfWord *word = qiro::test::FindWord(words, name.trimmed());
                ASSERT_NE(word, nullptr) << name.toStdString();
                lefts << word->box.left();
            }
            EXPECT_GT(lefts[1], lefts[0] + 4);
            EXPECT_GT(lefts[2], lefts[1] + 4);
            EXPECT_NEAR(lefts[3], lefts[1], 0.5);
            EXPECT_NEAR(lefts[4], lefts[2], 0.5);
        }

        const QString text = dir.filePath(c.tree->objectName());
        show(
            [&](Tfrm_cxGridExportPrint *d) {
                d->rb_text->click();
                d->e_fname->setText(text);
                QTest::mouseClick(d->exportbtn, Qt::LeftButton);
            },
            2);
        EXPECT_EQ(readText(text + QStringLiteral(".txt")), expected);

        show(
            [&](Tfrm_cxGridExportPrint *d) {
                d->rb_xls->click();
                d->e_fname->setText(text);
                QTest::mouseClick(d->exportbtn, Qt::LeftButton);
            },
            2);
        const QList<QList<qiro::test::XlsxCell>> cells = qiro::test::readXlsxCells(text + QStringLiteral(".xlsx"));
        ASSERT_EQ(cells.size(), names.size() + 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(cells[0].value(0).value, QStringLiteral("Megnevezés"));
        // The names as texts, the amounts as the numbers they are, to be summed and charted.
        for (int i = 0; i < names.size(); ++i) {
            ASSERT_EQ(cells[i + 1].size(), 2);
            EXPECT_EQ(cells[i + 1][0].value, names.at(i));
            EXPECT_FALSE(cells[i + 1][0].isNumber()) << i;
            EXPECT_TRUE(cells[i + 1][1].isNumber()) << i << " " << cells[i + 1][1].value.toStdString();
            EXPECT_EQ(cells[i + 1][1].value.toDouble(), plans[i]) << i;
        }
    }
    // The trees as they were: the collapsed branches still collapsed.
    EXPECT_FALSE(closed->isExpanded());
    EXPECT_TRUE(open->isExpanded());
    EXPECT_FALSE(dataAware.isExpanded(model->indexOfPosition(3)));
}

// A pivot grid goes out with every line it shows, the groups' and the grand totals
// among them: printed portrait and fitted to the page whatever the caller asks, the text
// file with a tab between the fields, the workbook with the summaries as numbers.
TEST_F(GridExportPrintTest, APivotGridPrintsPortraitAndExportsEveryLineWithItsSummaries)
{
    TZMemTable sales;
    sales.FieldDefs().Add("CITY", ftString, 30);
    sales.FieldDefs().Add("NAME", ftString, 40);
    sales.FieldDefs().Add("AMOUNT", ftFloat);
    sales.Open();
    const QVariantList rows[] = {{"Győr", "Szabó Péter", 1200.5},
                                 {"Budapest", "Kovács Anna", 80.0},
                                 {"Győr", "Kiss Éva", 20.0},
                                 {"Győr", "Szabó Péter", 4.5}};
    for (const QVariantList &row : rows)
        sales.AppendRecord(row);
    TZDataSource salesSource;
    salesSource.SetDataSet(&sales);
    TZcxDBPivotGrid pivot(&owner);
    pivot.setObjectName(QStringLiteral("PivotGrid"));
    pivot.BeginUpdate();
    for (const auto &[field, caption, area] :
         {std::tuple{"CITY", "Város", faRow}, std::tuple{"NAME", "Név", faRow}, std::tuple{"AMOUNT", "Összeg", faData}}) {
        TZcxDBPivotGridField *f = pivot.CreateField();
        f->SetFieldName(QString::fromLatin1(field));
        f->SetCaption(QString::fromUtf8(caption));
        f->SetArea(area);
    }
    pivot.SetDataSource(&salesSource);
    pivot.EndUpdate();
    // Budapest: one name and its total; Győr: two names and its total; the grand total.
    ASSERT_EQ(pivot.RowCount(), 6);

    doctest::PdfPrinters pdf;
    pdf.file = dir.filePath(QStringLiteral("pivot.pdf"));
    TPrinterBackend::Set(&pdf);
    const auto restore = qScopeGuard([this] { TPrinterBackend::Set(&printers); });
    const auto show = [&](const std::function<void(Tfrm_cxGridExportPrint *)> &action) {
        OnModal<Tfrm_cxGridExportPrint> answer([&](Tfrm_cxGridExportPrint *d) {
            action(d);
            if (d->isVisible())
                d->b_cancelClick();
        });
        // Landscape asked for: the pivot prints portrait all the same.
        ShowGridExportPrint(&owner, &pivot, QStringLiteral("Forgalom"), QString(), true, true, QString(), QString(), 0);
        EXPECT_TRUE(answer.answered());
    };
    show([](Tfrm_cxGridExportPrint *d) { PrintFromGridWindow(d); });
    ASSERT_EQ(pdf.landscape, QList<bool>{false});
    const QString printed = qiro::test::PdfText(pdf.file);
    for (const QString &shown : {QStringLiteral("Győr összesen"), QStringLiteral("Végösszeg"), QStringLiteral("Kiss Éva"),
                                 pivot.CellText(5, 2), pivot.CellText(4, 2)})
        // The figures' grouping space reads back as a plain blank.
        EXPECT_TRUE(printed.contains(QString(shown).replace(QChar(0xA0), u' ')))
            << shown.toStdString() << "\n" << printed.toStdString();

    QString expected;
    for (int r = -1; r < pivot.RowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < pivot.ColumnCount(); ++c)
            line << (r < 0 ? pivot.ColumnHeaderText(c) : pivot.CellText(r, c));
        expected += line.join(u'\t') + QStringLiteral("\r\n");
    }
    const QString file = dir.filePath(QStringLiteral("forgalom"));
    show([&](Tfrm_cxGridExportPrint *d) {
        d->rb_text->click();
        d->e_fname->setText(file);
        QTest::mouseClick(d->exportbtn, Qt::LeftButton);
    });
    EXPECT_EQ(readText(file + QStringLiteral(".txt")), expected);
    EXPECT_TRUE(expected.contains(QStringLiteral("Győr összesen\t")));

    show([&](Tfrm_cxGridExportPrint *d) {
        d->e_fname->setText(file);
        QTest::mouseClick(d->exportbtn, Qt::LeftButton);
    });
    const QList<QList<qiro::test::XlsxCell>> cells = qiro::test::readXlsxCells(file + QStringLiteral(".xlsx"));
    ASSERT_EQ(cells.size(), 7) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(cells[0].value(2).value, QStringLiteral("Összeg"));
    for (int r = 0; r < 6; ++r) {
        ASSERT_EQ(cells[r + 1].size(), 3) << r;
        EXPECT_EQ(cells[r + 1][0].value, pivot.CellText(r, 0)) << r;
        EXPECT_TRUE(cells[r + 1][2].isNumber()) << r;
    }
    EXPECT_EQ(cells[6][0].value, QStringLiteral("Végösszeg"));
    EXPECT_EQ(cells[6][2].value.toDouble(), 1305.0);
    EXPECT_EQ(cells[5][0].value, QStringLiteral("Győr összesen"));
    EXPECT_EQ(cells[5][2].value.toDouble(), 1225.0);
}

// The other views of a grid go out as grids: a card view a line per card and a column
// per card row, a pivot grid's chart printed as the chart with its figures below and
// exported as the figures, a line per category and a column per series (";" in the text
// files of both).
TEST_F(GridExportPrintTest, ACardViewAndAPivotsChartGoOutAsTheirGridsShowThem)
{
    TZcxGridDBCardView cards(&owner);
    cards.setObjectName(QStringLiteral("CardView"));
    for (const auto &[field, caption] : {std::pair{"NAME", "Név"}, std::pair{"AMOUNT", "Összeg"}}) {
        TZcxGridDBCardViewRow *row = cards.CreateRow();
        row->SetFieldName(QString::fromLatin1(field));
        row->SetCaption(QString::fromUtf8(caption));
    }
    cards.SetDataSource(&source);
    TZcxDBPivotGrid pivot(&owner);
    pivot.BeginUpdate();
    for (const auto &[field, area] : {std::pair{"CITY", faRow}, std::pair{"AMOUNT", faData}}) {
        TZcxDBPivotGridField *f = pivot.CreateField();
        f->SetFieldName(QString::fromLatin1(field));
        f->SetCaption(QString::fromLatin1(field).toLower());
        f->SetArea(area);
    }
    pivot.SetDataSource(&source);
    pivot.EndUpdate();
    TZPivotChartView chart(&owner);
    chart.setObjectName(QStringLiteral("PivotChartView"));
    chart.SetPivotGrid(&pivot);

    doctest::PdfPrinters pdf;
    pdf.file = dir.filePath(QStringLiteral("nezet.pdf"));
    TPrinterBackend::Set(&pdf);
    const auto restore = qScopeGuard([this] { TPrinterBackend::Set(&printers); });
    const auto show = [&](QWidget *control, const std::function<void(Tfrm_cxGridExportPrint *)> &action) {
        OnModal<Tfrm_cxGridExportPrint> answer([&](Tfrm_cxGridExportPrint *d) {
            action(d);
            if (d->isVisible())
                d->b_cancelClick();
        });
        ShowGridExportPrint(&owner, control, QStringLiteral("Nézet"), QString(), true, true);
        EXPECT_TRUE(answer.answered());
    };
    const auto exportText = [&](QWidget *control, const QString &name) {
        show(control, [&](Tfrm_cxGridExportPrint *d) {
            d->rb_text->click();
            d->e_fname->setText(dir.filePath(name));
            QTest::mouseClick(d->exportbtn, Qt::LeftButton);
        });
        return readText(dir.filePath(name) + QStringLiteral(".txt"));
    };
    EXPECT_EQ(exportText(&cards, QStringLiteral("kartyak")),
              QStringLiteral("Név;Összeg\r\nSzabó Péter;%1\r\n\"Kovács; Anna\";%2\r\nKiss Éva;\r\nTóth Ilona;%3\r\n")
                  .arg(cards.CardLines(0).value(1).second, cards.CardLines(1).value(1).second,
                       cards.CardLines(3).value(1).second));
    // Categories from the pivot's rows: one per city, the one series the amounts (a
    // chart not shown is drawn for the export).
    const QString figures = exportText(&chart, QStringLiteral("grafikon"));
    ASSERT_EQ(chart.Categories(), (QStringList{"Budapest", "Győr", "Pécs"}));
    EXPECT_TRUE(figures.startsWith(u';' + chart.SeriesNames().value(0) + QStringLiteral("\r\nBudapest;80\r\n")))
        << figures.toStdString();
    EXPECT_EQ(figures.count(QStringLiteral("\r\n")), 4);

    show(&chart, [](Tfrm_cxGridExportPrint *d) { PrintFromGridWindow(d); });
    const QString printed = qiro::test::PdfText(pdf.file);
    for (const QString &city : chart.Categories())
        EXPECT_TRUE(printed.contains(city)) << printed.toStdString();
    QFile file(pdf.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("/Subtype /Image")); // the chart drawn
}

TEST_F(GridExportPrintTest, AListOverSeveralPagesRepeatsItsColumnHeadsOnEveryPage)
{
    // 111 articles: three landscape pages.
    table.Last();
    for (int i = 5; i <= 111; ++i)
        table.AppendRecord({i, QStringLiteral("Cikk %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Raktár"), i * 10.0});
    table.First();
    QTemporaryDir pdfDir;
    const QString file = pdfDir.filePath(QStringLiteral("cikkek.pdf"));
    printers.names.clear();
    const auto previousName = PdfFileNameHook();
    PdfFileNameHook() = [&](const QString &) { return file; };
    const auto restore = qScopeGuard([&] { PdfFileNameHook() = previousName; });
    ASSERT_TRUE(run([](Tfrm_cxGridExportPrint *d) { EXPECT_TRUE(PrintFromGridWindow(d));
        EXPECT_FALSE(d->isVisible()); }));
    const QList<doctest::PdfWord> words = doctest::PdfWords(file);
    ASSERT_FALSE(words.isEmpty());
    const int pages = words.last().page + 1;
    ASSERT_EQ(pages, 3);
    for (int page = 0; page < pages; ++page) {
        // Below the page header (the site, the title and the page counter) the first word
        // of the page's body is the first column's caption, above the page's first row.
        const doctest::PdfWord *caption = nullptr, *firstRow = nullptr;
        for (const doctest::PdfWord &w : words) {
            if (w.page != page)
                continue;
            if (!caption && w.text == QLatin1String("name"))
                caption = &w;
            if (!firstRow && w.text == QLatin1String("Cikk"))
                firstRow = &w;
        }
        ASSERT_TRUE(caption) << "page " << page + 1;
        if (firstRow) {
            EXPECT_LT(caption->box.top(), firstRow->box.top()) << "page " << page + 1;
        }
        for (const doctest::PdfWord &w : words) {
            if (w.page == page && w.text == QLatin1String("amount")) {
                EXPECT_NEAR(w.box.top(), caption->box.top(), 1) << "page " << page + 1;
            }
        }
    }

    // The print dialog proposes the three pages; the last two asked, the last two printed.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(run([](Tfrm_cxGridExportPrint *d) {
        OnModal<TPrintSetupDialog> range([](TPrintSetupDialog *p) {
            EXPECT_EQ(p->sePageTo->value(), 3);
            p->sePageFrom->setValue(2);
            QTest::mouseClick(p->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(d->b_printer, Qt::LeftButton);
        EXPECT_TRUE(range.answered());
    }));
    const QList<doctest::PdfWord> lastTwo = doctest::PdfWords(file);
    ASSERT_FALSE(lastTwo.isEmpty());
    EXPECT_EQ(lastTwo.last().page + 1, 2);
    EXPECT_EQ(doctest::FindWord(lastTwo, QStringLiteral("Cikk 005")), nullptr) << "the first page's rows";
    EXPECT_NE(doctest::FindWord(lastTwo, QStringLiteral("111")), nullptr);
}

namespace {

// One cell of the first sheet of a workbook: its type attribute ("s" shared text, "str"
// a formula's text, "inlineStr", empty for a number), its value, and whether a formula
// stands in it.
struct SheetCell
{
    QString type, value;
    bool formula = false;
    // A number (a date is a number with a date's style): no type, or "n" as LibreOffice
    // writes it.
    bool number() const { return type.isEmpty() || type == u"n"; }
};

QHash<QString, SheetCell> sheetCells(const QString &xlsx)
{
    QStringList shared;
    QXmlStreamReader strings(qiro::test::zipEntry(xlsx, "xl/sharedStrings.xml"));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"si")
            shared << strings.readElementText(QXmlStreamReader::IncludeChildElements);
    QHash<QString, SheetCell> cells;
    QXmlStreamReader xml(qiro::test::zipEntry(xlsx, "xl/worksheets/sheet1.xml"));
    QString ref;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"c") {
            ref = xml.attributes().value(QStringLiteral("r")).toString();
            cells[ref].type = xml.attributes().value(QStringLiteral("t")).toString();
        } else if (xml.isStartElement() && xml.name() == u"f") {
            cells[ref].formula = true;
        } else if (xml.isStartElement() && (xml.name() == u"v" || xml.name() == u"t")) {
            const QString v = xml.readElementText();
            cells[ref].value = cells[ref].type == u"s" ? shared.value(v.toInt()) : v;
        }
    }
    return cells;
}

// The exported file as LibreOffice's spreadsheet opens it (";" between the fields, UTF-8,
// read as Hungarian, the language of the program's users: "1,5" is a number to it and
// "2026.12.01" a date; a ".txt" name would open in the word processor), saved as a
// workbook in a folder of its own (a workbook of the same name beside the file is the
// program's own export); empty when LibreOffice made none.
QString openedInLibreOffice(const QString &file, const QString &folder)
{
    const QString out = QDir(folder).filePath(QStringLiteral("libreoffice"));
    QDir().mkpath(out);
    QProcess office;
    office.start(QStringLiteral("soffice"),
                 {QStringLiteral("-env:UserInstallation=file://") + folder + QStringLiteral("/profile"),
                  QStringLiteral("--headless"), QStringLiteral("--infilter=Text - txt - csv (StarCalc):59,34,76,1,,1038"),
                  QStringLiteral("--convert-to"), QStringLiteral("xlsx"), QStringLiteral("--outdir"), out, file});
    if (!office.waitForFinished(120000) || office.exitCode() != 0)
        return QString();
    const QString workbook = QDir(out).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".xlsx"));
    return QFile::exists(workbook) ? workbook : QString();
}

} // namespace

TEST_F(GridExportPrintTest, ExportsGiveASpreadsheetDatesNumbersCodesAndTextsAsTheyAre)
{
    // A list as the server sends it: a code with leading zeros, a date, a date the server
    // sent as text, an amount and an amount sent as text, and remarks a spreadsheet
    // would take for formulas.
    TZMemTable rows;
    rows.FieldDefs().Add("CODE", ftString, 10);
    rows.FieldDefs().Add("DAY", ftDateTime);
    rows.FieldDefs().Add("K_DATE", ftString, 20);
    rows.FieldDefs().Add("AMOUNT", ftFloat);
    rows.FieldDefs().Add("AMOUNT_TEXT", ftString, 20);
    rows.FieldDefs().Add("NOTE", ftString, 40);
    rows.Open();
    const QDateTime day(QDate(2026, 12, 30), QTime(0, 0));
    rows.AppendRecord({"001", day, "2026-12-22", 1200.5, "1200.5", "=1+1"});
    rows.AppendRecord({"0420", day, "2026-12-22", -15.25, "-15.25", "+36 1 234 5678"});
    rows.AppendRecord({"A-7", day, "2026-12-22", 0.0, "0", "-5 nap"});
    rows.AppendRecord({"12", day, "2026-12-22", 3.0, "3", "@össz"});
    // Remarks that a Hungarian import reads as a number and as a date.
    rows.AppendRecord({"13", day, "2026-12-22", 4.0, "4", "1,5"});
    rows.AppendRecord({"14", day, "2026-12-22", 5.0, "5", "2026.12.01"});
    rows.First();
    TZDataSource rowsSource;
    rowsSource.SetDataSet(&rows);
    TZForm listOwner;
    listOwner.setObjectName(QStringLiteral("vat_list_frm"));
    listOwner.setWindowTitle(QStringLiteral("ÁFA lista"));
    auto *list = new TZcxGrid(&listOwner);
    TZcxGridDBTableView *listView = list->CreateView();
    listView->SetDataSource(&rowsSource);
    for (const char *name : {"CODE", "DAY", "K_DATE", "AMOUNT", "AMOUNT_TEXT", "NOTE"}) {
        TZcxGridDBColumn *c = listView->CreateColumn();
        c->SetFieldName(QString::fromLatin1(name));
        c->Language()->SetDefCaption(QString::fromLatin1(name).toLower());
    }
    listView->ColumnByFieldName(QStringLiteral("AMOUNT"))->DisplayFormat = QStringLiteral(",0.00");
    listView->ColumnByFieldName(QStringLiteral("AMOUNT_TEXT"))->DisplayFormat = QStringLiteral(",0.00");
    const auto exported = [&](QRadioButton *Tfrm_cxGridExportPrint::*format, const QString &name) {
        OnModal<Tfrm_cxGridExportPrint> answer([&](Tfrm_cxGridExportPrint *d) {
            (d->*format)->click();
            d->e_fname->setText(dir.filePath(name));
            QTest::mouseClick(d->exportbtn, Qt::LeftButton);
            if (d->isVisible())
                d->b_cancelClick();
        });
        ShowGridExportPrint(&listOwner, list, QString(), QString(), true, true, QString(), QString(), 2, 0);
        EXPECT_TRUE(answer.answered());
        return opened.isEmpty() ? QString() : opened.takeLast();
    };
    constexpr int dayNumber = 46386; // 2026-12-30 as a spreadsheet counts days
    constexpr int textDayNumber = 46378; // 2026-12-22

    // The workbook: the dates are dates (numbers with a date format), the amounts numbers.
    const QString xlsx = exported(&Tfrm_cxGridExportPrint::rb_xls, QStringLiteral("afa"));
    ASSERT_FALSE(xlsx.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    QHash<QString, SheetCell> cells = sheetCells(xlsx);
    EXPECT_EQ(cells[QStringLiteral("A2")].type, QStringLiteral("s"));
    EXPECT_EQ(cells[QStringLiteral("A2")].value, QStringLiteral("001"));
    EXPECT_TRUE(cells[QStringLiteral("B2")].type.isEmpty());
    EXPECT_EQ(cells[QStringLiteral("B2")].value.toDouble(), dayNumber);
    EXPECT_TRUE(cells[QStringLiteral("C2")].type.isEmpty()) << cells[QStringLiteral("C2")].value.toStdString();
    EXPECT_EQ(cells[QStringLiteral("C2")].value.toDouble(), textDayNumber);
    EXPECT_TRUE(cells[QStringLiteral("E3")].type.isEmpty()) << cells[QStringLiteral("E3")].value.toStdString();
    EXPECT_EQ(cells[QStringLiteral("E3")].value.toDouble(), -15.25);
    EXPECT_EQ(cells[QStringLiteral("F2")].value, QStringLiteral("=1+1"));
    EXPECT_FALSE(cells[QStringLiteral("F2")].formula);

    // The ";" text file, opened in LibreOffice: the codes keep their zeros, the dates are
    // dates, and no remark became a formula.
    const QString text = exported(&Tfrm_cxGridExportPrint::rb_text, QStringLiteral("afa"));
    ASSERT_FALSE(text.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(written.startsWith(QStringLiteral("code;day;k_date;amount;amount_text;note\r\n"))) << written.toStdString();
    const QString workbook = openedInLibreOffice(text, dir.path());
    ASSERT_FALSE(workbook.isEmpty()) << "soffice could not open " << text.toStdString();
    cells = sheetCells(workbook);
    // A guarded field reads as its text after the guard's tab, which the cell shows as
    // nothing: no apostrophe, no formula.
    const auto shown = [&](const char *ref) {
        const QString v = cells[QString::fromLatin1(ref)].value;
        return v.startsWith(u'\t') ? v.mid(1) : v;
    };
    for (const char *ref : {"A2", "A3"}) {
        EXPECT_EQ(cells[QString::fromLatin1(ref)].type, QStringLiteral("s")) << ref << " is no text";
        EXPECT_FALSE(cells[QString::fromLatin1(ref)].formula) << ref << " became a formula";
    }
    EXPECT_EQ(shown("A2"), QStringLiteral("001"));
    EXPECT_EQ(shown("A3"), QStringLiteral("0420"));
    EXPECT_EQ(cells[QStringLiteral("A4")].value, QStringLiteral("A-7"));
    for (const char *ref : {"B2", "B3", "C2"}) {
        EXPECT_TRUE(cells[QString::fromLatin1(ref)].number()) << ref << ": " << cells[QString::fromLatin1(ref)].value.toStdString();
    }
    EXPECT_EQ(cells[QStringLiteral("B2")].value.toDouble(), dayNumber);
    EXPECT_EQ(cells[QStringLiteral("C2")].value.toDouble(), textDayNumber);
    for (const char *ref : {"F2", "F3", "F4", "F5", "F6", "F7"}) {
        const SheetCell &c = cells[QString::fromLatin1(ref)];
        EXPECT_FALSE(c.formula) << ref << " became a formula";
        EXPECT_FALSE(c.number()) << ref << " became a number: " << c.value.toStdString();
    }
    EXPECT_EQ(shown("F2"), QStringLiteral("=1+1"));
    EXPECT_EQ(shown("F3"), QStringLiteral("+36 1 234 5678"));
    EXPECT_EQ(shown("F4"), QStringLiteral("-5 nap"));
    EXPECT_EQ(shown("F5"), QStringLiteral("@össz"));
    EXPECT_EQ(shown("F6"), QStringLiteral("1,5"));
    EXPECT_EQ(shown("F7"), QStringLiteral("2026.12.01"));
    // The amounts the grid shows stay numbers.
    for (const char *ref : {"D2", "D3", "E2", "E3"})
        EXPECT_TRUE(cells[QString::fromLatin1(ref)].number()) << ref << ": " << cells[QString::fromLatin1(ref)].value.toStdString();
}

// A remark longer than its column wraps within the column on the printed page, the row as
// high as its lines, the next row below it.
TEST(GridReport, ALongCellTextWrapsWithinItsColumn)
{
    TZMemTable table;
    table.FieldDefs().Add("NAME", ftString, 200);
    table.FieldDefs().Add("CODE", ftString, 10);
    table.Open();
    table.AppendRecord({QStringLiteral("Hűtőrács első krómozott díszléccel fényezett kivitelben komplett szerelve"),
                        QStringLiteral("K-1")});
    table.AppendRecord({QStringLiteral("Apró anyag"), QStringLiteral("K-2")});
    TZDataSource source;
    source.SetDataSet(&table);
    TZcxGrid grid;
    TZcxGridDBTableView *view = grid.CreateView();
    view->SetDataSource(&source);
    for (const char *name : {"NAME", "CODE"}) {
        TZcxGridDBColumn *c = view->CreateColumn();
        c->SetFieldName(QString::fromLatin1(name));
        c->Language()->SetDefCaption(QString::fromLatin1(name).toLower());
        c->SetWidth(120);
    }
    view->ApplyArrangement();
    TZBandReport report;
    TGridReportSetup setup;
    BuildGridReport(report, view, setup);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    ASSERT_TRUE(report.ExportPdf(pdf));
    const QList<doctest::PdfWord> words = doctest::PdfWords(pdf);
    const doctest::PdfWord *code = doctest::FindWord(words, QStringLiteral("K-1"));
    const doctest::PdfWord *first = doctest::FindWord(words, QStringLiteral("Hűtőrács"));
    const doctest::PdfWord *last = doctest::FindWord(words, QStringLiteral("szerelve"));
    const doctest::PdfWord *next = doctest::FindWord(words, QStringLiteral("Apró"));
    ASSERT_TRUE(code && first && last && next) << qiro::test::PdfWordText(pdf).toStdString();
    // Every word of the remark stands left of the next column.
    for (const QString &word : table.FieldByName(QStringLiteral("NAME"))->AsString().split(u' ')) {
        const doctest::PdfWord *w = doctest::FindWord(words, word);
        ASSERT_NE(w, nullptr) << word.toStdString();
        EXPECT_LT(w->box.right(), code->box.left()) << word.toStdString();
    }
    EXPECT_GT(last->box.top(), first->box.bottom() - 1);
    EXPECT_GT(next->box.top(), last->box.bottom() - 1);
}

// A list wider than the page is narrowed to it, yet a number is never cut over two lines:
// its column keeps room for it, and the remarks that wrap at their blanks give it that room.
// Every text stays within its own column.
TEST(GridReport, AListNarrowedToThePageKeepsItsNumbersWhole)
{
    TReportTable table;
    const QString remark = QStringLiteral("Kiegyenlítés banki átutalással a szerződés szerinti határidőig");
    for (int c = 0; c < 12; ++c) {
        table.captions << QStringLiteral("Oszlop%1").arg(c);
        table.widths.push_back(c == 0 ? 70 : 120);
        table.aligns.push_back(0);
    }
    for (int r = 1; r <= 3; ++r) {
        TReportTable::Row row;
        row.cells << QStringLiteral("AJ-2027-%1").arg(r, 6, 10, QLatin1Char('0'));
        for (int c = 1; c < 12; ++c)
            row.cells << remark;
        table.rows.push_back(row);
    }
    TZBandReport report;
    BuildTableReport(report, table, TGridReportSetup());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("szeles.pdf"));
    ASSERT_TRUE(report.ExportPdf(pdf));
    const QList<doctest::PdfWord> words = doctest::PdfWords(pdf);
    const doctest::PdfWord *next = doctest::FindWord(words, QStringLiteral("Oszlop1"));
    ASSERT_NE(next, nullptr) << qiro::test::PdfWordText(pdf).toStdString();
    for (int r = 1; r <= 3; ++r) {
        const QString number = QStringLiteral("AJ-2027-%1").arg(r, 6, 10, QLatin1Char('0'));
        const doctest::PdfWord *w = doctest::FindWord(words, number);
        ASSERT_NE(w, nullptr) << number.toStdString() << " in " << qiro::test::PdfWordText(pdf).toStdString();
        EXPECT_LT(w->box.right(), next->box.left()) << number.toStdString();
    }
    // The remarks still wrap, no line reaching past the last column's caption and the page.
    const doctest::PdfWord *last = doctest::FindWord(words, QStringLiteral("Oszlop11"));
    ASSERT_NE(last, nullptr);
    EXPECT_LT(last->box.left(), report.PrintableRect().right());
}

// A footer wider than its column, two labelled sums side by side, wraps within the column
// and the footer grows to hold it: no word of it stands outside the column, and an amount
// is never broken over two lines.
TEST(GridReport, AFooterWiderThanItsColumnWrapsWithinItWithItsAmountsWhole)
{
    TReportTable table;
    table.captions = {QStringLiteral("Tétel"), QStringLiteral("Összeg"), QStringLiteral("Megjegyzés")};
    table.widths = {120, 110, 120};
    table.aligns = {0, 1, 0};
    TReportTable::Row row;
    row.cells = {QStringLiteral("Fékbetét"), QStringLiteral("1 915 275,58"), QStringLiteral("első")};
    table.rows.push_back(row);
    const QString sums = QStringLiteral("Fizetendő: 1 915 275,58  Visszaigényelhető: 2 342 913,39");
    table.footer = {QString(), sums, QStringLiteral("Összesen")};
    TZBandReport report;
    BuildTableReport(report, table, TGridReportSetup());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("osszeg.pdf"));
    ASSERT_TRUE(report.ExportPdf(pdf));
    const QList<doctest::PdfWord> words = doctest::PdfWords(pdf);
    const doctest::PdfWord *first = doctest::FindWord(words, QStringLiteral("Tétel"));
    const doctest::PdfWord *next = doctest::FindWord(words, QStringLiteral("Megjegyzés"));
    const doctest::PdfWord *payable = doctest::FindWord(words, QStringLiteral("Fizetendő:"));
    const doctest::PdfWord *reclaimable = doctest::FindWord(words, QStringLiteral("Visszaigényelhető:"));
    ASSERT_TRUE(first && next && payable && reclaimable) << qiro::test::PdfWordText(pdf).toStdString();
    // The amount column's caption stands at its right, over its amounts: the column begins
    // where the first one ends, the left-aligned captions of the two others its width apart.
    const double columnLeft = first->box.left() + (next->box.left() - first->box.left()) * table.widths[0] /
                                                      (table.widths[0] + table.widths[1]);
    // The footer's words in their order, line by line, all within the column.
    QList<doctest::PdfWord> inColumn;
    for (const doctest::PdfWord &w : words)
        if (w.box.top() >= payable->box.top() - 1 && w.box.center().x() > columnLeft - 3 &&
            w.box.center().x() < next->box.left())
            inColumn << w;
    std::sort(inColumn.begin(), inColumn.end(), [](const doctest::PdfWord &a, const doctest::PdfWord &b) {
        return std::abs(a.box.top() - b.box.top()) > 1 ? a.box.top() < b.box.top() : a.box.left() < b.box.left();
    });
    QStringList shown;
    for (const doctest::PdfWord &w : std::as_const(inColumn)) {
        shown << w.text;
        EXPECT_GE(w.box.left(), columnLeft - 3) << w.text.toStdString();
        EXPECT_LE(w.box.right(), next->box.left()) << w.text.toStdString();
    }
    EXPECT_EQ(shown, sums.simplified().split(u' '));
    EXPECT_GT(reclaimable->box.top(), payable->box.bottom() - 1);
    // Each amount's groups on one line.
    ASSERT_EQ(inColumn.size(), 8);
    for (const qsizetype first : {1, 5}) {
        EXPECT_NEAR(inColumn.at(first).box.top(), inColumn.at(first + 2).box.top(), 1)
            << inColumn.at(first).text.toStdString();
    }
}
