// Printing through CUPS itself: a scheduler of the test's own with two queues that keep
// every job ("Qiro_PDF", the default, and "Irodai"). The computer's printer assignment
// sends a cash document to its printer; a queue tells its state in Hungarian with its own
// reason and the default printer is marked; a print to a printer that is not there or
// that takes no jobs is refused and goes nowhere else; an invoice PDF reaches the queue as
// the file itself (its text readable), once per copy, with its name as the job's title;
// a queue busy with another job takes a direct print in its turn.

#include "chooserfixture.h"
#include "pdfread.h"
#include "testcups.h"
#include "widgets/onmodal.h"

#include "controls/zmessagedlg.h"
#include "documents/documentsmodule.h"
#include "documents/output/browserform.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/output/reportpreview.h"
#include "documents/print/cashdocprint.h"
#include "documents/print/invoiceprint.h"
#include "documents/report/bandreport.h"
#include "framework/ui/smallhelpers.h"
#include "rpc/clientidentity.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

using namespace choosertest;

namespace {

const QString cupsReceipt = QStringLiteral("{7C1A0001-0000-4000-8000-000000000001}");

class CupsPrintTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        cups = std::make_unique<qiro::test::TestCups>();
        if (!cups->Ok())
            GTEST_SKIP() << "no CUPS scheduler: " << cups->Reason().toStdString();
        ASSERT_TRUE(cups->AddQueue(QStringLiteral("Qiro_PDF"), true)) << cups->Reason().toStdString();
        ASSERT_TRUE(cups->AddQueue(QStringLiteral("Irodai"))) << cups->Reason().toStdString();
    }
    void TearDown() override
    {
        qiro::SetPrinterListProvider({});
        cups.reset();
        ChooserSessionTest::TearDown();
    }
    // A one-page report with the text.
    static void fill(qiro::report::TZBandReport &report, const QString &text)
    {
        auto given = std::make_shared<bool>(false);
        report.NeedData = [given, text](qiro::report::TBand &b) {
            if (std::exchange(*given, true))
                return false;
            b.height = 100;
            b.elements << qiro::report::TextElement(QRect(0, 0, 1500, 80), text, 10);
            return true;
        };
    }
    bool cupsCommand(const char *program, const QStringList &arguments)
    {
        const bool ok = cups->Run(QString::fromLatin1(program), arguments);
        EXPECT_TRUE(ok) << cups->Reason().toStdString();
        return ok;
    }

    std::unique_ptr<qiro::test::TestCups> cups;
};

} // namespace

// The program's start lists the workstation's printers for the assignments: the cash
// document kind assigned to "Irodai" on this computer prints there, not on the default.
TEST_F(CupsPrintTest, TheComputersPrinterAssignmentTakesTheCashDocumentToItsPrinter)
{
    RegisterDocumentsModule();
    serverSql(QStringLiteral("delete from printer_assignment where doc_kind_id = 1"));
    serverSql(QStringLiteral("insert into printer_assignment values ('%1', null, 1, null, 'Irodai')")
                  .arg(GetWindowsComputerName()));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QStringList printers = TPrinterBackend::Current().Printers();
    ASSERT_TRUE(printers.contains(QStringLiteral("Irodai"))) << printers.join(u',').toStdString();
    EXPECT_EQ(dm->GetAssignedPrinterIndex(1, QString()), printers.indexOf(QStringLiteral("Irodai")));
    EXPECT_EQ(dm->GetAssignedPrinterIndex(4, QString()), -1); // a kind with no assignment
    ASSERT_TRUE(PrintCashDocument(cupsReceipt, 1, true)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(cups->WaitForJobs(QStringLiteral("Irodai"), 1));
    const auto jobs = cups->Jobs(QStringLiteral("Irodai"));
    EXPECT_TRUE(qiro::test::PdfText(jobs.first().file).contains(QStringLiteral("PB-2024/000012")))
        << qiro::test::PdfText(jobs.first().file).toStdString();
    EXPECT_EQ(jobs.first().title, QStringLiteral("PB-2024/000012")); // the slip's number names the job
    EXPECT_TRUE(cups->Jobs(QStringLiteral("Qiro_PDF")).isEmpty());
}

// A cash document assigned to a printer this computer does not have (its queue removed,
// or the name misspelt on the assignment) is not printed on the default printer unasked:
// the direct print opens the print window with no printer chosen and the reason in red,
// and nothing reaches any queue when the user cancels.
TEST_F(CupsPrintTest, ADocumentAssignedToAMissingPrinterSaysSoAndNeverPrintsOnTheDefault)
{
    RegisterDocumentsModule();
    const struct
    {
        const char *assigned;
        bool removeQueue;
    } cases[] = {{"Irodai", true}, {"Irodaii", false}};
    int marks = 0;
    for (const auto &c : cases) {
        const QString assigned = QString::fromUtf8(c.assigned);
        SCOPED_TRACE(c.assigned);
        if (c.removeQueue) {
            ASSERT_TRUE(cupsCommand("lpadmin", {QStringLiteral("-x"), assigned}));
        }
        serverSql(QStringLiteral("delete from printer_assignment where doc_kind_id = 1"));
        serverSql(QStringLiteral("insert into printer_assignment values ('%1', null, 1, null, '%2')")
                      .arg(GetWindowsComputerName(), assigned));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_FALSE(TPrinterBackend::Current().Printers().contains(assigned));
        EXPECT_EQ(Tdata_mod::MissingPrinterName(dm->GetAssignedPrinterIndex(1, QString())), assigned);
        QString status, statusStyle;
        int chosen = 0;
        bool canPrint = true;
        qiro::test::OnModal<Tfrm_choose_printer> answer([&](Tfrm_choose_printer *d) {
            status = d->l_status->text();
            statusStyle = d->l_status->styleSheet();
            chosen = d->cb_printers->currentIndex();
            canPrint = d->b_printer->isEnabled();
            d->reject();
        });
        EXPECT_FALSE(PrintCashDocument(cupsReceipt, 1, true));
        ASSERT_TRUE(answer.answered());
        EXPECT_EQ(status, QStringLiteral("Nincs ilyen nyomtató: ") + assigned);
        EXPECT_TRUE(statusStyle.contains(QStringLiteral("red")));
        EXPECT_EQ(chosen, -1);
        EXPECT_FALSE(canPrint);
        // A mark printed after it is the default queue's only new job: the slip went nowhere.
        qiro::report::TZBandReport mark;
        fill(mark, QStringLiteral("Jelzés"));
        TPrinterBackend::Current().Print(mark, QStringLiteral("Qiro_PDF"));
        ASSERT_TRUE(cups->WaitForJobs(QStringLiteral("Qiro_PDF"), ++marks));
        const auto jobs = cups->Jobs(QStringLiteral("Qiro_PDF"));
        ASSERT_EQ(jobs.size(), marks);
        EXPECT_TRUE(qiro::test::PdfText(jobs.last().file).contains(QStringLiteral("Jelzés")));
        EXPECT_FALSE(qiro::test::PdfText(jobs.last().file).contains(QStringLiteral("PB-2024/000012")));
    }
}

// The server's print data name the printer assigned to invoices on this computer and the
// copies of the invoice's prefix: a direct print of an SZ invoice (two copies) prints
// twice there, through the print window, as the invoice's own PDF.
TEST_F(CupsPrintTest, AnInvoiceOfATwoCopyPrefixPrintsTwiceOnTheComputersInvoicePrinter)
{
    const auto clearWorkFolder = qScopeGuard([] { ClearInvoiceTempFolder(); });
    serverSql(QStringLiteral("delete from printer_assignment where doc_kind_id = 3"));
    serverSql(QStringLiteral("insert into printer_assignment values ('%1', null, 3, null, 'Irodai')")
                  .arg(GetWindowsComputerName()));
    // The print window prints by itself instead of showing the invoice first.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'webview_autoprint'"));
    const auto restoreFlag = qScopeGuard(
        [&] { serverSql(QStringLiteral("update system_params set flag = null where code = 'webview_autoprint'")); });
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(do_print_invoice(37101, true, false, false)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(cups->WaitForJobs(QStringLiteral("Irodai"), 2));
    const auto jobs = cups->Jobs(QStringLiteral("Irodai"));
    ASSERT_EQ(jobs.size(), 2);
    for (const auto &job : jobs) {
        EXPECT_TRUE(qiro::test::PdfText(job.file).contains(QStringLiteral("SZ-2026/037101")));
        EXPECT_FALSE(job.title.isEmpty());
    }
    EXPECT_TRUE(cups->Jobs(QStringLiteral("Qiro_PDF")).isEmpty());
}

// Each state in the words of the program with the queue's own reason; only a ready
// printer is "Kész" in green, and the default printer stands out in the list.
TEST_F(CupsPrintTest, AQueueTellsItsStateInHungarianWithItsOwnReasonAndTheDefaultIsMarked)
{
    const struct
    {
        const char *program;
        QStringList arguments;
        quint32 status;
        const char *text;
        bool takesJobs;
    } cases[] = {
        {nullptr, {}, 0, "Kész", true},
        {"cupsdisable", {QStringLiteral("-r"), QStringLiteral("Karbantartás"), QStringLiteral("Irodai")},
         PrinterStatusPaused, "Szüneteltetve (Karbantartás)", false},
        {"cupsenable", {QStringLiteral("Irodai")}, 0, "Kész", true},
        // No reason given: the program's words alone, not CUPS's English ones.
        {"cupsdisable", {QStringLiteral("Irodai")}, PrinterStatusPaused, "Szüneteltetve", false},
        {"cupsenable", {QStringLiteral("Irodai")}, 0, "Kész", true},
        {"cupsreject", {QStringLiteral("Irodai")}, PrinterStatusNotAvailable, "Nem fogad nyomtatási feladatot", false},
        {"cupsaccept", {QStringLiteral("Irodai")}, 0, "Kész", true},
        {"cupsreject", {QStringLiteral("-r"), QStringLiteral("Festékcsere"), QStringLiteral("Irodai")},
         PrinterStatusNotAvailable, "Nem fogad nyomtatási feladatot (Festékcsere)", false},
    };
    TCupsPrinterBackend backend;
    for (const auto &c : cases) {
        if (c.program && !cupsCommand(c.program, c.arguments))
            continue;
        const TPrinterDetails d = backend.Details(QStringLiteral("Irodai"));
        EXPECT_EQ(d.status, c.status) << c.text;
        EXPECT_EQ(PrinterStatusText(d.status, d.reason), QString::fromUtf8(c.text));
        EXPECT_EQ(PrinterTakesJobs(d.status), c.takesJobs) << c.text;
    }
    try {
        backend.Details(QStringLiteral("Nincs_ilyen"));
        ADD_FAILURE() << "a printer that is not there has no details";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Nincs ilyen nyomtató: Nincs_ilyen"));
    }

    // The print dialog on the refusing queue: its reason in red, not "Kész" in green.
    Tfrm_choose_printer dialog;
    const int defaultIndex = dialog.cb_printers->findText(QStringLiteral("Qiro_PDF"));
    ASSERT_GE(defaultIndex, 0);
    EXPECT_EQ(dialog.cb_printers->currentIndex(), defaultIndex);
    EXPECT_TRUE(dialog.cb_printers->itemData(defaultIndex, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(dialog.cb_printers->itemData(defaultIndex, Qt::ToolTipRole).toString(),
              QStringLiteral("Alapértelmezett nyomtató"));
    EXPECT_FALSE(dialog.cb_printers->itemIcon(defaultIndex).isNull()) << "the ready default is ticked";
    const int office = dialog.cb_printers->findText(QStringLiteral("Irodai"));
    EXPECT_FALSE(dialog.cb_printers->itemData(office, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(dialog.l_status->text(), QStringLiteral("Kész"));
    EXPECT_TRUE(dialog.l_status->styleSheet().contains(QStringLiteral("green")));
    dialog.cb_printers->setCurrentIndex(office);
    dialog.cb_printersClick();
    EXPECT_EQ(dialog.l_status->text(), QStringLiteral("Nem fogad nyomtatási feladatot (Festékcsere)"));
    EXPECT_TRUE(dialog.l_status->styleSheet().contains(QStringLiteral("red")));
}

// A report names its printer: one that is not there or that takes no jobs refuses it
// with the reason, and nothing goes to the default printer instead; a print that goes
// carries its title.
TEST_F(CupsPrintTest, AReportToAMissingOrRefusingQueueIsRefusedAndGoesNowhereElse)
{
    TCupsPrinterBackend backend;
    qiro::report::TZBandReport report;
    fill(report, QStringLiteral("Havi forgalmi lista"));
    report.Title = QStringLiteral("Havi lista");
    const auto refusal = [&](const QString &printer) {
        try {
            backend.Print(report, printer);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    EXPECT_EQ(refusal(QStringLiteral("Nincs_ilyen")), QStringLiteral("Nincs ilyen nyomtató: Nincs_ilyen"));
    ASSERT_TRUE(cupsCommand("cupsreject", {QStringLiteral("-r"), QStringLiteral("Karbantartás"), QStringLiteral("Irodai")}));
    EXPECT_EQ(refusal(QStringLiteral("Irodai")),
              QStringLiteral("A(z) Irodai nyomtató nem fogad nyomtatási feladatot. Karbantartás"));
    ASSERT_TRUE(cupsCommand("cupsaccept", {QStringLiteral("Irodai")}));
    EXPECT_EQ(refusal(QStringLiteral("Irodai")), QString());
    ASSERT_TRUE(cups->WaitForJobs(QStringLiteral("Irodai"), 1));
    const auto jobs = cups->Jobs(QStringLiteral("Irodai"));
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs.first().title, QStringLiteral("Havi lista"));
    EXPECT_TRUE(qiro::test::PdfText(jobs.first().file).contains(QStringLiteral("Havi forgalmi lista")));
    EXPECT_TRUE(cups->Jobs(QStringLiteral("Qiro_PDF")).isEmpty());
}

// The invoice's PDF goes to the queue as it is: its text stays text, one job per copy,
// named by the file. A printer that is not there is told in Hungarian and the print
// window closes, so the invoice run goes on.
TEST_F(CupsPrintTest, AnInvoicePdfReachesTheQueueAsTextAndAMissingPrinterEndsThePrintWindow)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("SZ-2026_000123.pdf"));
    qiro::report::TZBandReport invoice;
    fill(invoice, QStringLiteral("SZ-2026/000123 Olajszűrő"));
    ASSERT_TRUE(invoice.ExportPdf(file));

    ShowBrowser(file, true, true, 2, QStringLiteral("Irodai"), false);
    ASSERT_TRUE(cups->WaitForJobs(QStringLiteral("Irodai"), 2));
    const auto jobs = cups->Jobs(QStringLiteral("Irodai"));
    ASSERT_EQ(jobs.size(), 2);
    for (const auto &job : jobs) {
        EXPECT_TRUE(qiro::test::PdfText(job.file).contains(QStringLiteral("SZ-2026/000123 Olajszűrő")));
        EXPECT_EQ(job.title, QStringLiteral("SZ-2026_000123"));
        EXPECT_LT(QFileInfo(job.file).size(), 4 * QFileInfo(file).size()); // the file, not pictures of its pages
    }

    ShowBrowser(file, true, true, 1, QStringLiteral("Nincs_ilyen"), false); // returns
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Nincs ilyen nyomtató: Nincs_ilyen")});
    EXPECT_TRUE(cups->Jobs(QStringLiteral("Qiro_PDF")).isEmpty());
    EXPECT_EQ(cups->Jobs(QStringLiteral("Irodai")).size(), 2);

    // A stopped queue would take the invoice and keep it: the print says so and sends nothing.
    ASSERT_TRUE(cupsCommand("cupsdisable", {QStringLiteral("Irodai")}));
    dialogs.clear();
    ShowBrowser(file, true, true, 1, QStringLiteral("Irodai"), false);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A(z) Irodai nyomtató nem nyomtat: Szüneteltetve")});
    ASSERT_TRUE(cupsCommand("cupsenable", {QStringLiteral("Irodai")}));
    qiro::report::TZBandReport mark;
    fill(mark, QStringLiteral("Jelzés"));
    TPrinterBackend::Current().Print(mark, QStringLiteral("Irodai"));
    ASSERT_TRUE(cups->WaitForJobs(QStringLiteral("Irodai"), 3));
    const auto after = cups->Jobs(QStringLiteral("Irodai"));
    EXPECT_EQ(after.size(), 3) << "the invoice was kept by the stopped queue";
    EXPECT_TRUE(qiro::test::PdfText(after.last().file).contains(QStringLiteral("Jelzés")));
}

// While the default queue prints another job, a direct print goes to it without asking
// (the dialog does not open) and prints after the job before it.
TEST_F(CupsPrintTest, ABusyQueueTakesADirectPrintInItsTurn)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("elso.pdf"));
    qiro::report::TZBandReport first;
    fill(first, QStringLiteral("Első"));
    ASSERT_TRUE(first.ExportPdf(file));
    cups->Hold(true);
    auto release = qScopeGuard([&] { cups->Hold(false); });
    TPrinterBackend::Current().PrintPdf(file, QStringLiteral("Első"), QStringLiteral("Qiro_PDF"));
    ASSERT_TRUE(cups->WaitUntilProcessing(QStringLiteral("Qiro_PDF"))) << cups->Reason().toStdString();
    const TPrinterDetails busy = TPrinterBackend::Current().Details(QStringLiteral("Qiro_PDF"));
    // Printing, the queue says so, without what its filters tell meanwhile.
    EXPECT_EQ(PrinterStatusText(busy.status, busy.reason), PrinterStatusText(PrinterStatusPrinting));
    EXPECT_TRUE(busy.reason.isEmpty()) << busy.reason.toStdString();

    qiro::report::TZBandReport second;
    fill(second, QStringLiteral("Második"));
    bool asked = false;
    qiro::test::OnModal<Tfrm_choose_printer> answer([&](Tfrm_choose_printer *d) {
        asked = true;
        d->reject();
    });
    int index = -1, printCount = 0, previewCount = 0, exportCount = 0;
    ShowChoosePrinter(nullptr, index, true, true, true, printCount, previewCount, exportCount, &second, 0, false, 1,
                      QStringLiteral("Második lista"), QString());
    EXPECT_FALSE(asked);
    EXPECT_EQ(printCount, 1);
    release.dismiss();
    cups->Hold(false);
    ASSERT_TRUE(cups->WaitForJobs(QStringLiteral("Qiro_PDF"), 2));
    const auto jobs = cups->Jobs(QStringLiteral("Qiro_PDF"));
    EXPECT_EQ(jobs.at(0).title, QStringLiteral("Első"));
    EXPECT_EQ(jobs.at(1).title, QStringLiteral("Második lista"));
    EXPECT_TRUE(qiro::test::PdfText(jobs.at(1).file).contains(QStringLiteral("Második")));
}

// The preview opened from the print dialog prints the copies the dialog was given, as its
// "Nyomtatóra" would, each a job of the report's title.
TEST_F(CupsPrintTest, ThePreviewPrintsTheCopiesTheDialogWasGiven)
{
    qiro::report::TZBandReport report;
    fill(report, QStringLiteral("Napi pénztárjelentés"));
    bool previewed = false;
    qiro::test::OnModal<TZReportPreview> preview([&](TZReportPreview *p) {
        previewed = true;
        QTest::mouseClick(p->b_print, Qt::LeftButton);
    });
    qiro::test::OnModal<Tfrm_choose_printer> answer([&](Tfrm_choose_printer *d) {
        ASSERT_EQ(d->cb_printers->currentText(), QStringLiteral("Qiro_PDF"));
        QTest::mouseClick(d->b_preview, Qt::LeftButton);
    });
    int index = -1, printCount = 0, previewCount = 0, exportCount = 0;
    ShowChoosePrinter(nullptr, index, false, false, true, printCount, previewCount, exportCount, &report, 0, false, 2,
                      QStringLiteral("Pénztárjelentés"), QString());
    EXPECT_TRUE(previewed);
    EXPECT_EQ(printCount, 1);
    EXPECT_EQ(previewCount, 1);
    ASSERT_TRUE(cups->WaitForJobs(QStringLiteral("Qiro_PDF"), 2));
    const auto jobs = cups->Jobs(QStringLiteral("Qiro_PDF"));
    ASSERT_EQ(jobs.size(), 2);
    for (const auto &job : jobs) {
        EXPECT_EQ(job.title, QStringLiteral("Pénztárjelentés"));
        EXPECT_TRUE(qiro::test::PdfText(job.file).contains(QStringLiteral("Napi pénztárjelentés")));
    }
}

// The print service stops in the middle of a session: the printers it listed stay listed,
// and each print says that the service does not answer, not that the assigned printer is
// missing, not "Kész", and a print meant for the default is not offered to a PDF file.
// The program goes on, and once the service is back the same document prints on its queue.
TEST_F(CupsPrintTest, AStoppedPrintServiceIsToldAsSuchAndPrintingGoesOnWhenItIsBack)
{
    RegisterDocumentsModule();
    serverSql(QStringLiteral("delete from printer_assignment where doc_kind_id = 1"));
    serverSql(QStringLiteral("insert into printer_assignment values ('%1', null, 1, null, 'Irodai')")
                  .arg(GetWindowsComputerName()));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QStringList printers = TPrinterBackend::Current().Printers();
    ASSERT_TRUE(printers.contains(QStringLiteral("Irodai"))) << printers.join(u',').toStdString();
    QStringList askedFiles;
    const auto previousHook = PdfFileNameHook();
    PdfFileNameHook() = [&](const QString &suggested) {
        askedFiles << suggested;
        return QString();
    };
    const auto restoreHook = qScopeGuard([&] { PdfFileNameHook() = previousHook; });
    const bool offered = std::exchange(PdfFilePrinterOffered(), true);
    const auto restoreOffered = qScopeGuard([&] { PdfFilePrinterOffered() = offered; });

    ASSERT_TRUE(cups->Stop());
    const QString down = QStringLiteral("A nyomtatási szolgáltatás nem válaszol.");
    TPrinterBackend &backend = TPrinterBackend::Current();
    EXPECT_EQ(backend.Printers(), printers);
    EXPECT_EQ(backend.Printers().value(backend.DefaultPrinter()), QStringLiteral("Qiro_PDF"));
    QString reason;
    for (const QString &printer : {QString(), QStringLiteral("Irodai")}) {
        EXPECT_FALSE(PrinterTakesPrint(printer, &reason)) << printer.toStdString();
        EXPECT_EQ(reason, down) << printer.toStdString();
    }
    {
        // The printers stay listed, the default still by its look and tip, but without the
        // tick of a printer that prints: none of them can.
        Tfrm_choose_printer dialog;
        const int defaultIndex = dialog.cb_printers->findText(QStringLiteral("Qiro_PDF"));
        ASSERT_GE(defaultIndex, 0);
        EXPECT_TRUE(dialog.cb_printers->itemData(defaultIndex, Qt::FontRole).value<QFont>().bold());
        EXPECT_EQ(dialog.cb_printers->itemData(defaultIndex, Qt::ToolTipRole).toString(),
                  QStringLiteral("Alapértelmezett nyomtató"));
        EXPECT_TRUE(dialog.cb_printers->itemIcon(defaultIndex).isNull());
        EXPECT_EQ(dialog.l_status->text(), down);
    }
    qiro::report::TZBandReport mark;
    fill(mark, QStringLiteral("Jelzés"));
    try {
        backend.Print(mark, backend.Printers().value(backend.DefaultPrinter()));
        ADD_FAILURE() << "a print reached a service that does not answer";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), down);
    }
    // The assigned document's direct print opens the print window on its printer, saying why.
    QString status, statusStyle, chosen;
    bool canPrint = true;
    qiro::test::OnModal<Tfrm_choose_printer> answer([&](Tfrm_choose_printer *d) {
        status = d->l_status->text();
        statusStyle = d->l_status->styleSheet();
        chosen = d->cb_printers->currentText();
        canPrint = d->b_printer->isEnabled();
        d->reject();
    });
    EXPECT_FALSE(PrintCashDocument(cupsReceipt, 1, true));
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(chosen, QStringLiteral("Irodai"));
    EXPECT_EQ(status, down);
    EXPECT_TRUE(statusStyle.contains(QStringLiteral("red")));
    EXPECT_FALSE(canPrint);
    EXPECT_TRUE(askedFiles.isEmpty()) << askedFiles.join(u',').toStdString();

    ASSERT_TRUE(cups->Start()) << cups->Reason().toStdString();
    EXPECT_TRUE(PrinterTakesPrint(QStringLiteral("Irodai"), &reason)) << reason.toStdString();
    ASSERT_TRUE(PrintCashDocument(cupsReceipt, 1, true)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(cups->WaitForJobs(QStringLiteral("Irodai"), 1));
    EXPECT_TRUE(qiro::test::PdfText(cups->Jobs(QStringLiteral("Irodai")).first().file)
                    .contains(QStringLiteral("PB-2024/000012")));
    EXPECT_TRUE(cups->Jobs(QStringLiteral("Qiro_PDF")).isEmpty());
}
