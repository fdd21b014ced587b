// Invoices printed as the program prints them at the counter and the cash desk: its areas
// registered as at start (the electronic delivery of the invoicing area among them), the
// demo's settings, and a CUPS scheduler of the test's own with the default queue
// "Qiro_PDF" and "Irodai", the printer this computer's invoices are assigned to. What
// reached a queue is read back from the PDF it kept; what was sent, from the exchange's
// requests on the server.

#include "chooserfixture.h"
#include "pdfread.h"
#include "programmodules.h"
#include "qtwait.h"
#include "testcups.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "documents/output/browserform.h"
#include "documents/output/printerbackend.h"
#include "documents/print/invoiceprint.h"
#include "documents/report/bandreport.h"
#include "rpc/clientidentity.h"
#include "shell/datamod.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <memory>
#include <utility>

using namespace choosertest;

namespace {

const QString kNumber = QStringLiteral("SZ-2026/037101");
const QString kSent = QStringLiteral("Számla küldés elindítva");
const QString kTaken = QStringLiteral("A számlát az ügyfél átvette?");

class InvoicePrintStartTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterProgramModules();
        cups = std::make_unique<qiro::test::TestCups>();
        if (!cups->Ok())
            GTEST_SKIP() << "no CUPS scheduler: " << cups->Reason().toStdString();
        ASSERT_TRUE(cups->AddQueue(QStringLiteral("Qiro_PDF"), true)) << cups->Reason().toStdString();
        ASSERT_TRUE(cups->AddQueue(QStringLiteral("Irodai"))) << cups->Reason().toStdString();
        assignInvoicesTo(QStringLiteral("Irodai"));
    }
    void TearDown() override
    {
        ClearInvoiceTempFolder();
        qiro::SetPrinterListProvider({});
        cups.reset();
        ChooserSessionTest::TearDown();
    }
    void assignInvoicesTo(const QString &printer)
    {
        serverSql(QStringLiteral("delete from printer_assignment where doc_kind_id = 3"));
        serverSql(QStringLiteral("insert into printer_assignment values ('%1', null, 3, null, '%2')")
                      .arg(GetWindowsComputerName(), printer));
    }
    void autoprint(bool on)
    {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'webview_autoprint'")
                      .arg(on ? QStringLiteral("'y'") : QStringLiteral("null")));
    }
    int printCount() { return serverValue(QStringLiteral("select coalesce(print_count, 0) from invoice where inv_id = 37101")).toInt(); }
    void waitForBackgroundCalls() { QIRO_WAIT_EQ(dm->RunningRemoteExecutes(), 0, 10000); }
    // The invoice's uploads to the document exchange, once the background calls ended.
    QStringList uploads()
    {
        waitForBackgroundCalls();
        const QString all = serverValue(QStringLiteral("select group_concat(params, '\n') from exchange_request where "
                                                       "method = 'Qexchange.upload_document' and params like "
                                                       "'%\"inv_id\":37101%'"));
        return all.isEmpty() ? QStringList() : all.split(u'\n');
    }
    // The copies of the invoice a queue kept.
    int invoiceJobs(const QString &queue)
    {
        int n = 0;
        for (const auto &job : cups->Jobs(queue))
            n += qiro::test::PdfText(job.file).contains(kNumber) ? 1 : 0;
        return n;
    }
    // How many of the queue's jobs are the mark flush prints.
    int marks(const QString &queue)
    {
        int n = 0;
        for (const auto &job : cups->Jobs(queue))
            n += qiro::test::PdfText(job.file).contains(QStringLiteral("Jelzés")) ? 1 : 0;
        return n;
    }
    // A mark printed on the queue: the queue takes its jobs in turn, so once the mark is
    // there, every job sent before it is too (one more job of any kind may be one of those).
    void flush(const QString &queue)
    {
        qiro::report::TZBandReport mark;
        auto given = std::make_shared<bool>(false);
        mark.NeedData = [given](qiro::report::TBand &b) {
            if (std::exchange(*given, true))
                return false;
            b.height = 100;
            b.elements << qiro::report::TextElement(QRect(0, 0, 1500, 80), QStringLiteral("Jelzés"), 10);
            return true;
        };
        const int before = marks(queue);
        TPrinterBackend::Current().Print(mark, queue);
        QIRO_WAIT_EQ(marks(queue), before + 1, 20000);
    }

    std::unique_ptr<qiro::test::TestCups> cups;

private:
};

} // namespace

// The SZ prefix prints two copies. A buyer who chose no delivery kind gets the invoice on
// paper: both copies reach the computer's invoice printer, on every print, and nothing is
// mailed. A buyer whose kind is a PDF by e-mail gets it sent once, on the first print,
// which prints nothing besides; a reprint sends nothing more and prints both copies.
TEST_F(InvoicePrintStartTest, AnInvoiceIsPrintedInItsCopiesOrSentOnceNeverSentAgainOnAReprint)
{
    autoprint(true);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(InvoiceTransmissionHook()) << "the program's start fills the delivery";
    for (int print = 1; print <= 2; ++print) {
        ASSERT_TRUE(do_print_invoice(37101, true, false, false)) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(cups->WaitForJobs(QStringLiteral("Irodai"), 2 * print));
        EXPECT_EQ(invoiceJobs(QStringLiteral("Irodai")), 2 * print);
    }
    EXPECT_TRUE(uploads().isEmpty());
    EXPECT_FALSE(dialogs.messages().contains(kSent)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().contains(kTaken + u'\n' + kNumber)) << "handed over on paper, the invoice named";

    serverSql(QStringLiteral("update invoice set transmission_type = 'pdf_in_email', transmission_state = null "
                             "where inv_id = 37101"));
    dialogs.clear();
    ASSERT_TRUE(do_print_invoice(37101, true, false, false)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages(), QStringList{kSent});
    QStringList sent = uploads();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().contains(QStringLiteral("\"transmision_type\":\"pdf_in_email\""))) << sent.first().toStdString();
    EXPECT_TRUE(sent.first().contains(QStringLiteral("kovacs.janos@example.hu"))) << sent.first().toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select transmission_state from invoice where inv_id = 37101")),
              QStringLiteral("ELK"));
    flush(QStringLiteral("Irodai"));
    EXPECT_EQ(invoiceJobs(QStringLiteral("Irodai")), 4) << "sent, not printed besides";

    dialogs.clear();
    ASSERT_TRUE(do_print_invoice(37101, true, false, false)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(dialogs.messages().contains(kSent)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(uploads().size(), 1);
    ASSERT_TRUE(cups->WaitForJobs(QStringLiteral("Irodai"), 7));
    EXPECT_EQ(invoiceJobs(QStringLiteral("Irodai")), 6);
    EXPECT_TRUE(cups->Jobs(QStringLiteral("Qiro_PDF")).isEmpty());
}

// With the demo's settings the print window shows the invoice without printing it by
// itself: its print button (Ctrl+P) prints the prefix's two copies on the computer's
// invoice printer, and the run reports the invoice printed.
TEST_F(InvoicePrintStartTest, TheDemosPrintWindowPrintsTheInvoiceByItsButtonAndCtrlP)
{
    autoprint(false);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const struct
    {
        bool byKey;
    } cases[] = {{false}, {true}};
    int jobs = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.byKey ? "Ctrl+P" : "button");
        bool shown = false, printable = false;
        qiro::test::OnModal<Tbrowserfrm> window([&](Tbrowserfrm *w) {
            shown = true;
            printable = w->b_print->isVisible() && w->b_print->isEnabled();
            if (c.byKey) {
                ASSERT_TRUE(qiro::test::showAndActivate(w));
                QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
                // A button's shortcut clicks it once it has shown itself pressed.
                QIRO_WAIT_TRUE(!w->isVisible(), 10000);
            } else {
                QTest::mouseClick(w->b_print, Qt::LeftButton);
            }
            if (w->isVisible())
                w->reject();
        });
        EXPECT_TRUE(do_print_invoice(37101, true, false, false)) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(printable);
        jobs += 2;
        ASSERT_TRUE(cups->WaitForJobs(QStringLiteral("Irodai"), jobs));
        EXPECT_EQ(invoiceJobs(QStringLiteral("Irodai")), jobs);
    }
    EXPECT_TRUE(cups->Jobs(QStringLiteral("Qiro_PDF")).isEmpty());
}

// The demo's print window closed without printing prints nothing: the run answers false,
// the invoice is not counted as printed and nobody is asked whether the buyer took it;
// printed from the window next, it is counted once, its copies on the invoice printer.
TEST_F(InvoicePrintStartTest, TheDemosPrintWindowClosedWithoutPrintingCountsNothing)
{
    autoprint(false);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const struct
    {
        bool print;
        int jobs;
    } cases[] = {{false, 0}, {false, 0}, {true, 2}};
    int counted = printCount(), jobs = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.print ? "printed" : "closed");
        dialogs.clear();
        qiro::test::OnModal<Tbrowserfrm> window([&](Tbrowserfrm *w) {
            if (c.print)
                QTest::mouseClick(w->b_print, Qt::LeftButton);
            if (w->isVisible())
                w->reject();
        });
        EXPECT_EQ(do_print_invoice(37101, true, false, false), c.print) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(window.answered());
        counted += c.print ? 1 : 0;
        EXPECT_EQ(printCount(), counted);
        EXPECT_EQ(dialogs.messages().contains(kTaken + u'\n' + kNumber), c.print) << dialogs.messages().join(u'|').toStdString();
        jobs += c.jobs;
        flush(QStringLiteral("Irodai"));
        EXPECT_EQ(invoiceJobs(QStringLiteral("Irodai")), jobs);
    }
    EXPECT_TRUE(cups->Jobs(QStringLiteral("Qiro_PDF")).isEmpty());
}

// A direct print whose printer is missing (its queue removed, its name misspelt on the
// assignment), is stopped (its copies would wait in it) or refuses jobs is told, and that
// is all: the invoice is not counted as printed, not sent, the buyer is not asked about
// taking it, the run answers false and no other printer gets it.
TEST_F(InvoicePrintStartTest, AnInvoiceWhosePrinterIsMissingOrRefusingIsToldAndNotCountedSentOrAskedAbout)
{
    autoprint(true);
    serverSql(QStringLiteral("update invoice set transmission_type = 'pdf_in_email', transmission_state = null "
                             "where inv_id = 37101"));
    const struct
    {
        const char *assigned;
        const char *program; // what is done to the queue first
        QStringList arguments;
        const char *told;
    } cases[] = {
        {"Irodaii", nullptr, {}, "Nincs ilyen nyomtató: Irodaii"},
        {"Irodai", "cupsdisable", {QStringLiteral("-r"), QStringLiteral("Papírcsere"), QStringLiteral("Irodai")},
         "A(z) Irodai nyomtató nem nyomtat: Szüneteltetve (Papírcsere)"},
        {"Irodai", "cupsreject", {QStringLiteral("-r"), QStringLiteral("Festékcsere"), QStringLiteral("Irodai")},
         "A(z) Irodai nyomtató nem fogad nyomtatási feladatot. Festékcsere"},
        {"Irodai", "lpadmin", {QStringLiteral("-x"), QStringLiteral("Irodai")}, "Nincs ilyen nyomtató: Irodai"},
    };
    const int counted = printCount();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.told);
        if (c.program) {
            ASSERT_TRUE(cups->Run(QString::fromLatin1(c.program), c.arguments)) << cups->Reason().toStdString();
        }
        assignInvoicesTo(QString::fromUtf8(c.assigned));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        dialogs.clear();
        EXPECT_FALSE(do_print_invoice(37101, true, false, false));
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.told)});
        EXPECT_EQ(printCount(), counted);
        EXPECT_TRUE(uploads().isEmpty());
        EXPECT_TRUE(serverValue(QStringLiteral("select transmission_state from invoice where inv_id = 37101")).isEmpty());
    }
    flush(QStringLiteral("Qiro_PDF"));
    EXPECT_EQ(cups->Jobs(QStringLiteral("Qiro_PDF")).size(), 1) << "only the mark";
}
