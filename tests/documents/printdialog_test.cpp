// The print dialog on a fake printer service: printer choice and state, direct print,
// copies, previews, file names, exports to files, and the e-mail checks and sending
// through the reference server's mail interface.

#include "chooserfixture.h"
#include "documentstestsupport.h"

#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/output/reportpreview.h"
#include "documents/report/bandreport.h"
#include "framework/ui/smallhelpers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

using namespace choosertest;
using doctest::FakePrinters;
using qiro::report::TBand;
using qiro::report::TBandElement;
using qiro::report::TZBandReport;

namespace {

// Gives the report a single band with one text. NeedData is asked for bands until it returns
// false; done lives inside the lambda, so the first call fills the band and the second one ends
// the report. It is not reset, so a fresh run of the data needs another makeReport. The pointer
// returned is the caller's own report.
TZBandReport *makeReport(TZBandReport &r, const QString &word)
{
    r.NeedData = [word, done = false](TBand &b) mutable {
        if (done)
            return false;
        done = true;
        b.height = 40;
        TBandElement e;
        e.rect = QRect(0, 0, 300, 20);
        e.text = word;
        b.elements << e;
        return true;
    };
    return &r;
}

// Replaces the global printer backend, the file opener and the clock for one test, so that nothing
// reaches a real printer or viewer and time stamps can be compared. TearDown puts them back.
class PrintDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set returns the backend that was active, which TearDown needs to restore.
        previous = TPrinterBackend::Set(&printers);
        previousOpen = Tfrm_choose_printer::OpenFileHook();
        // The hook is a reference to a global function object. The lambda captures this fixture,
        // so it must not stay installed after the test is over.
        Tfrm_choose_printer::OpenFileHook() = [this](const QString &f) { opened << f; };
        previousClock = Tfrm_choose_printer::Clock();
        // A fixed time makes the proposed file names predictable: it appears in them as
        // 20260301.140509.
        Tfrm_choose_printer::Clock() = [] { return QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9)); };
        owner.setObjectName(QStringLiteral("stock_voucher_frm"));
    }
    void TearDown() override
    {
        // Done here and not in a destructor, while the fake printers and the saved hooks are still
        // alive.
        TPrinterBackend::Set(previous);
        Tfrm_choose_printer::OpenFileHook() = previousOpen;
        Tfrm_choose_printer::Clock() = previousClock;
    }

    struct Result
    {
        // The -7 marks an output that was not written: a counter still at -7 means that the call
        // ended before the dialog had anything to count. Once it does count, it starts from zero,
        // not from this value.
        int index = -7, prints = -7, previews = -7, exports = -7;
    };
    // Runs the dialog and returns when it is closed, so a handler for it must be set up before the
    // call unless no dialog is expected. The index goes in as the wanted printer and comes back as
    // the one chosen.
    Result show(int index, bool direct, int formats, int copies, const QString &title = QString())
    {
        Result r;
        r.index = index;
        ShowChoosePrinter(&owner, r.index, direct, false, true, r.prints, r.previews, r.exports, &report, formats,
                          false, copies, title, QString());
        return r;
    }

    FakePrinters printers;
    TPrinterBackend *previous = nullptr;
    std::function<void(const QString &)> previousOpen;
    std::function<QDateTime()> previousClock;
    // Paths the dialog wanted to open, in order; the hook records them and starts nothing.
    QStringList opened;
    QObject owner;
    TZBandReport report;
    // Message boxes are recorded and answered with OK, unless a test queues another answer.
    qiro::test::MessageDialogRecorder dialogs{mrOk};
};

} // namespace

// Without an installed printer the dialog still opens: the PDF file printer stands ready,
// the preview is offered, and printing writes the report to the file the user names.
TEST_F(PrintDialogTest, WithoutPrintersThePdfFilePrinterPrintsToTheNamedFileAndPreviewStaysOffered)
{
    // The fake printers are installed by default, so a test without printers has to empty the list
    // before the dialog reads it.
    printers.names.clear();
    makeReport(report, QStringLiteral("Pénztárbizonylat"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("slip.pdf"));
    const auto previousName = PdfFileNameHook();
    QStringList proposed;
    // Stands in for the file dialog: it notes the name proposed and returns the path the user
    // would have picked.
    PdfFileNameHook() = [&](const QString &suggested) {
        proposed << suggested;
        return file;
    };
    // The hook is global and the lambda refers to local variables. The guard is declared after
    // them and so runs before they are destroyed, also when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([&] { PdfFileNameHook() = previousName; });
    OnModal<Tfrm_choose_printer> answer([](Tfrm_choose_printer *d) {
        EXPECT_EQ(d->cb_printers->count(), 1);
        EXPECT_EQ(d->cb_printers->currentText(), PdfFilePrinterName());
        EXPECT_TRUE(d->b_preview->isEnabled());
        ASSERT_TRUE(d->b_printer->isEnabled());
        QTest::mouseClick(d->b_printer, Qt::LeftButton);
    });
    // Index 2 lies beyond the single entry of this list, yet the dialog opens with the PDF file
    // printer selected.
    const Result r = show(2, false, 0, 1);
    EXPECT_TRUE(answer.answered());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(r.prints, 1);
    EXPECT_TRUE(printers.printed.isEmpty()); // nothing went to a printer of the backend
    ASSERT_EQ(proposed.size(), 1);
    EXPECT_TRUE(proposed.first().endsWith(QStringLiteral(".pdf"))) << proposed.first().toStdString();
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The five bytes that open a PDF file are enough to show that a PDF was written and not an
    // empty file.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    // A cancelled file name prints nothing and says why.
    QFile::remove(file);
    PdfFileNameHook() = [](const QString &) { return QString(); };
    OnModal<Tfrm_choose_printer> cancel([](Tfrm_choose_printer *d) {
        // With the name cancelled the click prints nothing and the dialog stays open, so it is
        // closed explicitly.
        QTest::mouseClick(d->b_printer, Qt::LeftButton);
        d->reject();
    });
    const Result again = show(0, false, 0, 1);
    EXPECT_EQ(again.prints, 0);
    EXPECT_FALSE(QFile::exists(file));
    // The recorder is not cleared between the two runs. The first one left it empty, so this
    // message comes from the cancelled name.
    EXPECT_EQ(dialogs.messages().size(), 1);
}

// A document made elsewhere as a PDF (an office template's print) goes through the same
// dialog: without an installed printer the PDF file printer writes the document itself to
// the file the user names, under the document's title; there is no export panel.
TEST_F(PrintDialogTest, APdfDocumentPrintsItselfOnThePdfFilePrinter)
{
    printers.names.clear();
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("Végszerződés SZ2027_1.pdf"));
    {
        // The inner block closes the file, so its content is on disk before the dialog reads it.
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Apart from its header this is not a real PDF. Finding the same bytes in the target shows
        // that the document is passed on as it is and not drawn again.
        f.write("%PDF-1.4 a contract");
    }
    const QString file = dir.filePath(QStringLiteral("paper.pdf"));
    const auto previousName = PdfFileNameHook();
    QStringList proposed;
    PdfFileNameHook() = [&](const QString &suggested) {
        proposed << suggested;
        return file;
    };
    const auto restore = qScopeGuard([&] { PdfFileNameHook() = previousName; });
    bool exportHidden = false;
    OnModal<Tfrm_choose_printer> answer([&](Tfrm_choose_printer *d) {
        exportHidden = d->p_export->isHidden();
        EXPECT_EQ(d->cb_printers->currentText(), PdfFilePrinterName());
        QTest::mouseClick(d->b_printer, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowChoosePrinterForPdf(&owner, source, QStringLiteral("Végszerződés SZ2027_1")));
    EXPECT_TRUE(answer.answered());
    EXPECT_TRUE(exportHidden);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(proposed.size(), 1);
    // The title must be followed by a dot; what comes after it is left open.
    EXPECT_TRUE(QFileInfo(proposed.first()).fileName().startsWith(QStringLiteral("Végszerződés SZ2027_1.")))
        << proposed.first().toStdString();
    QFile paper(file);
    ASSERT_TRUE(paper.open(QIODevice::ReadOnly));
    EXPECT_EQ(paper.readAll(), QByteArray("%PDF-1.4 a contract"));

    // Left without printing, nothing is written and the caller hears so.
    QFile::remove(file);
    OnModal<Tfrm_choose_printer> cancel(
        [](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_cancel, Qt::LeftButton); });
    // The name hook is still installed, so a file would appear if the dialog printed after all.
    // The cancel button must lead to false and no file.
    EXPECT_FALSE(ShowChoosePrinterForPdf(&owner, source, QStringLiteral("Végszerződés SZ2027_1")));
    EXPECT_TRUE(cancel.answered());
    EXPECT_FALSE(QFile::exists(file));
}

// With the PDF file printer switched off, a workstation without printers says so and
// prints nothing.
TEST_F(PrintDialogTest, WithoutPrintersAndWithoutThePdfFilePrinterTheDialogSaysSo)
{
    printers.names.clear();
    // Switches the offer off through the returned reference and keeps the old value in one step.
    // The guard copies that value, so restoring it does not depend on the local variable.
    const bool previous = std::exchange(PdfFilePrinterOffered(), false);
    const auto restore = qScopeGuard([previous] { PdfFilePrinterOffered() = previous; });
    const Result r = show(2, false, 7, 1);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("There is no printer !")});
    // The caller's printer index is left alone, and prints still holds its marker, as the call
    // ends at the message and no dialog handler is needed.
    EXPECT_EQ(r.index, 2);
    EXPECT_EQ(r.prints, -7);
}

// With a printer installed, the PDF button of a dialog without the export panel asks for
// the file and writes the report there.
TEST_F(PrintDialogTest, PdfButtonWithoutExportPanelAsksForTheFile)
{
    makeReport(report, QStringLiteral("Lista"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lista.pdf"));
    const auto previousName = PdfFileNameHook();
    // With formats 0 there is no export panel and so no name field, which makes the PDF button ask
    // through this hook.
    PdfFileNameHook() = [&](const QString &) { return file; };
    const auto restore = qScopeGuard([&] { PdfFileNameHook() = previousName; });
    OnModal<Tfrm_choose_printer> answer([](Tfrm_choose_printer *d) {
        EXPECT_NE(d->cb_printers->currentText(), PdfFilePrinterName());
        QTest::mouseClick(d->b_pdf, Qt::LeftButton);
    });
    const Result r = show(0, false, 0, 1);
    EXPECT_TRUE(answer.answered());
    // The report goes to the file as an export, and the installed printers receive nothing.
    EXPECT_EQ(r.exports, 1);
    EXPECT_TRUE(printers.printed.isEmpty());
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(PrintDialogTest, IndexBeyondTheListSelectsTheDefaultAndCopiesPrintWithFallingTag)
{
    makeReport(report, QStringLiteral("x"));
    OnModal<Tfrm_choose_printer> answer([](Tfrm_choose_printer *d) {
        // Index 5 is beyond the list, so the default printer is taken. It is entry 1, and that is
        // the index returned at the end.
        EXPECT_EQ(d->cb_printers->currentText(), QStringLiteral("Raktar"));
        EXPECT_EQ(d->l_status->text(), QStringLiteral("Kész"));
        EXPECT_EQ(d->l_port->text(), QStringLiteral("ipp://printers/Raktar"));
        QTest::mouseClick(d->b_printer, Qt::LeftButton);
    });
    const Result r = show(5, false, 7, 3);
    EXPECT_TRUE(answer.answered());
    // Each copy is a print of its own. The number after the colon counts the copies still to come:
    // 2, 1 and 0 for three copies.
    EXPECT_EQ(printers.printed,
              (QStringList{QStringLiteral("Raktar:2"), QStringLiteral("Raktar:1"), QStringLiteral("Raktar:0")}));
    // Three copies made by one click count as one print.
    EXPECT_EQ(r.prints, 1);
    EXPECT_EQ(r.previews, 0);
    EXPECT_EQ(r.index, 1);
}

TEST_F(PrintDialogTest, DirectPrintOnAReadyPrinterNeedsNoDialogButAPausedOneShowsIt)
{
    makeReport(report, QStringLiteral("x"));
    // No handler is set up, because a ready printer has to print without a dialog; index 0 is
    // Iroda.
    Result r = show(0, true, 7, 1);
    EXPECT_EQ(printers.printed, QStringList{QStringLiteral("Iroda:0")});
    EXPECT_EQ(r.prints, 1);
    // Cleared so that the checks below see just what the next call prints.
    printers.printed.clear();
    // This status is shown as paused. It overrides the wish for a direct print and brings up the
    // dialog, where the user can still cancel or pick another printer.
    printers.status.insert(QStringLiteral("Iroda"), 0x1);
    OnModal<Tfrm_choose_printer> answer([](Tfrm_choose_printer *d) {
        EXPECT_EQ(d->l_status->text(), QStringLiteral("Szüneteltetve"));
        QTest::mouseClick(d->b_cancel, Qt::LeftButton);
    });
    r = show(0, true, 7, 1);
    EXPECT_TRUE(answer.answered());
    EXPECT_TRUE(printers.printed.isEmpty());
    EXPECT_EQ(r.prints, 0);
    // A printer busy with another job takes the print in its turn, without the dialog.
    printers.status.insert(QStringLiteral("Iroda"), PrinterStatusPrinting);
    r = show(0, true, 7, 1);
    EXPECT_EQ(printers.printed, QStringList{QStringLiteral("Iroda:0")});
    EXPECT_EQ(r.prints, 1);
}

TEST_F(PrintDialogTest, AFailingPrintKeepsTheDialogOpen)
{
    makeReport(report, QStringLiteral("x"));
    printers.failPrint = true;
    OnModal<Tfrm_choose_printer> answer([this](Tfrm_choose_printer *d) {
        QTest::mouseClick(d->b_printer, Qt::LeftButton);
        // Checked inside the handler, since the dialog is gone once show has returned.
        EXPECT_TRUE(d->isVisible());
        // Just the start is compared, as more text may follow it in the message.
        EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("Nyomtatás sikertelen!")));
        // The failed print left the dialog open, so without this the call to show would not end.
        d->b_cancelClick();
    });
    const Result r = show(0, false, 7, 1);
    EXPECT_EQ(r.prints, 0);
}

TEST_F(PrintDialogTest, PreviewShowsTheRecordedPagesAndCounts)
{
    makeReport(report, QStringLiteral("x"));
    OnModal<Tfrm_choose_printer> answer([](Tfrm_choose_printer *d) {
        // The click on the preview button opens a second modal window from within this handler, so
        // the handler for that window has to be in place before the click.
        OnModal<TZReportPreview> *preview = new OnModal<TZReportPreview>([](TZReportPreview *p) {
            // One short band fits on one page, so the total shown is 1.
            EXPECT_EQ(p->l_pages->text(), QStringLiteral("/ 1"));
            EXPECT_FALSE(p->img_page->pixmap().isNull());
            p->accept();
        });
        // Hands the handler over to the dialog, which deletes it together with its other children.
        preview->setParent(d);
        QTest::mouseClick(d->b_preview, Qt::LeftButton);
    });
    const Result r = show(0, false, 7, 1);
    EXPECT_EQ(r.previews, 1);
    // Looking at the preview without printing from it does not count as a print.
    EXPECT_EQ(r.prints, 0);
}

// The preview prints what it shows on the printer chosen in the dialog, and the print counts.
TEST_F(PrintDialogTest, ThePreviewPrintsOnTheChosenPrinter)
{
    makeReport(report, QStringLiteral("x"));
    OnModal<Tfrm_choose_printer> answer([](Tfrm_choose_printer *d) {
        // Picks Szerviz in place of the entry 0 given to show. The preview has to use this later
        // choice and not the starting index.
        d->cb_printers->setCurrentIndex(2);
        OnModal<TZReportPreview> *preview = new OnModal<TZReportPreview>([](TZReportPreview *p) {
            EXPECT_TRUE(p->b_print->isVisible());
            QTest::mouseClick(p->b_print, Qt::LeftButton);
        });
        preview->setParent(d);
        QTest::mouseClick(d->b_preview, Qt::LeftButton);
    });
    const Result r = show(0, false, 7, 1, QStringLiteral("Raktárlista"));
    EXPECT_EQ(printers.printed, QStringList{QStringLiteral("Szerviz:0")});
    EXPECT_EQ(r.prints, 1);
    EXPECT_EQ(r.previews, 1);
    // The title given to the dialog ends up in the report itself.
    EXPECT_EQ(report.Title, QStringLiteral("Raktárlista"));
}

TEST_F(PrintDialogTest, ProposedNamesAndPdfExportToTheFile)
{
    makeReport(report, QStringLiteral("Exportszoveg"));
    QTemporaryDir dir;
    QString proposed;
    OnModal<Tfrm_choose_printer> answer([&](Tfrm_choose_printer *d) {
        // The remembered name's folder, the title's name part with the time stamp.
        proposed = d->normalize_filename(d->title, dir.filePath(QStringLiteral("old.pdf")));
        d->e_filename->setText(dir.filePath(QStringLiteral("voucher.pdf")));
        QTest::mouseClick(d->b_pdf, Qt::LeftButton);
    });
    const Result r = show(0, false, 7, 1, QStringLiteral("C:Raktár/kiadás"));
    // The title "C:Raktár/kiadás" loses its drive part and its slash becomes an underscore, which
    // keeps it from acting as a path. The fixed clock adds 20260301.140509 and the format adds
    // pdf.
    EXPECT_EQ(proposed, dir.filePath(QStringLiteral("Raktár_kiadás.20260301.140509.pdf")));
    EXPECT_EQ(r.exports, 1);
    EXPECT_EQ(r.prints, 1); // the PDF button counts as a print as well
    // An export to a file is opened afterwards, under the name typed in and not the proposed one.
    EXPECT_EQ(opened, QStringList{dir.filePath(QStringLiteral("voucher.pdf"))});
    // Reads the text back from the PDF, so the check covers the content of the report and not just
    // the presence of a file.
    ASSERT_TRUE(doctest::FindWord(doctest::PdfWords(dir.filePath(QStringLiteral("voucher.pdf"))),
                                  QStringLiteral("Exportszoveg")));
}

TEST_F(PrintDialogTest, ExistingFileAnsweredNoIsNotOverwrittenButOpened)
{
    makeReport(report, QStringLiteral("x"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("old.xml"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Queued ahead of time, because the question about overwriting comes up while show is still
    // running.
    dialogs.answerNext(mrNo);
    OnModal<Tfrm_choose_printer> answer([&](Tfrm_choose_printer *d) {
        d->rb_xml->click();
        // The name is set after the format is chosen, so that it stands whatever the format click
        // does to the field.
        d->e_filename->setText(file);
        QTest::mouseClick(d->exportbtn, Qt::LeftButton);
        // A refused overwrite leaves the dialog open, and it has to be closed for show to return.
        d->b_cancelClick();
    });
    const Result r = show(0, false, 7, 1);
    EXPECT_EQ(r.exports, 0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old content has to survive, while the same path still appears among the opened files:
    // the user sees the existing file in place of a new one.
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    EXPECT_EQ(opened, QStringList{file});
}

// Without export formats the panel is hidden; the PDF button asks for the file, and a
// cancelled name writes nothing and leaves the dialog open.
TEST_F(PrintDialogTest, WithoutExportFormatsThePanelIsHiddenAndACancelledPdfDoesNothing)
{
    makeReport(report, QStringLiteral("x"));
    const auto previousName = PdfFileNameHook();
    int asked = 0;
    // Counts the questions, to tell a cancelled name from a button that never asked for one.
    PdfFileNameHook() = [&asked](const QString &) {
        ++asked;
        return QString();
    };
    const auto restore = qScopeGuard([&] { PdfFileNameHook() = previousName; });
    OnModal<Tfrm_choose_printer> answer([](Tfrm_choose_printer *d) {
        EXPECT_TRUE(d->p_export->isHidden());
        // With formats 0 the format button inside the hidden panel is disabled too, but the PDF
        // button outside it keeps working.
        EXPECT_FALSE(d->rb_pdf->isEnabled());
        QTest::mouseClick(d->b_pdf, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        d->b_cancelClick();
    });
    const Result r = show(0, false, 0, 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(r.prints, 0);
    EXPECT_EQ(r.exports, 0);
}

namespace {

// Combines a session on the reference server with the fake printers. The clock and the file opener
// are not replaced here, so the checks on attachment names compare just their beginning.
class PrintDialogMailTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        previous = TPrinterBackend::Set(&printers);
    }
    void TearDown() override
    {
        // Undone in reverse order of SetUp: the backend first, then the session.
        TPrinterBackend::Set(previous);
        ChooserSessionTest::TearDown();
    }
    // Opens the dialog on a one-band report with the title "Kiadás", answers it with
    // the action (cancelling when it stays open) and returns the export count.
    int mailWith(const std::function<void(Tfrm_choose_printer *)> &action)
    {
        // The report and the owner are local. This is enough because ShowChoosePrinter returns
        // after the dialog has closed.
        TZBandReport report;
        makeReport(report, QStringLiteral("x"));
        QObject owner;
        int index = 0, prints = 0, previews = 0, exports = 0;
        OnModal<Tfrm_choose_printer> answer([&](Tfrm_choose_printer *d) {
            // The mail mode is chosen before the action runs, so the fields it fills in belong to
            // the mode in use.
            d->rb_tomail->click();
            action(d);
            QTest::mouseClick(d->exportbtn, Qt::LeftButton);
            // A refused mail leaves the dialog open. Closing it here lets the call return with an
            // export count of 0, while a sent one has closed the dialog by itself.
            if (d->isVisible())
                d->b_cancelClick();
        });
        ShowChoosePrinter(&owner, index, false, false, true, prints, previews, exports, &report, 7, false, 1,
                          QStringLiteral("Kiadás"), QString());
        return exports;
    }
    FakePrinters printers;
    TPrinterBackend *previous = nullptr;
};

} // namespace

TEST_F(PrintDialogMailTest, MailGoesThroughTheServerWithOneAddressALine)
{
    serverSql(QStringLiteral("INSERT INTO installed_interface (name, method) VALUES ('smtp', 'sendmail')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const int exports = mailWith([](Tfrm_choose_printer *d) {
        d->ceEmailAddress->setText(QStringLiteral("a@x.hu;b@x.hu, c@x.hu"));
        d->m_text->setPlainText(QStringLiteral("Mellékelve"));
    });
    EXPECT_EQ(exports, 1) << dialogs.messages().join(u'|').toStdString();
    // Picks the mail calls out of everything sent in the session. Exactly one is expected, and its
    // first parameter is the object with the mail's fields.
    const QList<QJsonArray> mails = paramsOf(takeSent(), QStringLiteral("smtp.sendmail"));
    ASSERT_EQ(mails.size(), 1);
    const QJsonObject mail = mails.at(0).at(0).toObject();
    // Semicolon, comma and space each turn into a line break. The comma followed by a space
    // therefore gives two, which is the blank line before the third address.
    EXPECT_EQ(mail.value(QStringLiteral("send_to")).toString(), QStringLiteral("a@x.hu\nb@x.hu\n\nc@x.hu"));
    EXPECT_EQ(mail.value(QStringLiteral("subject")).toString(), QStringLiteral("Kiadás"));
    // The attachment is passed as a path on the server, named after the title. What follows the
    // dot is not compared.
    EXPECT_TRUE(mail.value(QStringLiteral("files")).toString().startsWith(QStringLiteral("/zcore/dav/files/tmp/Kiadás.")));
    EXPECT_FALSE(mail.value(QStringLiteral("custom_headers")).toObject().value(QStringLiteral("reply-to")).toString().isEmpty());
}

TEST_F(PrintDialogMailTest, AUserWithoutAddressCannotSend)
{
    // The address is removed before the login, so the session starts with a user who has none.
    serverSql(QStringLiteral("UPDATE users SET email = NULL WHERE username = 'kissa'"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    EXPECT_EQ(mailWith([](Tfrm_choose_printer *d) { d->ceEmailAddress->setText(QStringLiteral("a@x.hu")); }), 0);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("email címe nincs megadva")));
    // The message alone would not prove that nothing was sent, so the calls are searched as well.
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("smtp.sendmail")).isEmpty());
}

namespace {

// The print dialog on the demo database as scripts/run makes it.
class PrintDialogOnTheDemo : public PrintDialogMailTest
{
protected:
    // Swaps the database under the inherited fixture; mailWith and the printer handling stay as
    // they are.
    qiro::test::ReferenceServer::Options serverOptions() const override { return qiro::test::DemoAsRunMakesIt(); }
};

} // namespace

// An export e-mailed on the demo goes to the server's mail service, which records it with
// its attachment (the site's own SMTP server of the demo is no real one); the user is told
// of no failure.
TEST_F(PrintDialogOnTheDemo, AnEmailedExportIsRecordedByTheServer)
{
    login(QStringLiteral("kissa"), qiro::test::DemoRunPassword());
    const int exports = mailWith([](Tfrm_choose_printer *d) {
        d->ceEmailAddress->setText(QStringLiteral("vevo@pelda.hu"));
        d->m_text->setPlainText(QStringLiteral("Mellékelve a kiadás."));
    });
    EXPECT_EQ(exports, 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // With a count of 1 the max values are those of that single row. In SQL, joining with NULL
    // gives NULL, so one missing field spoils the whole text and fails the comparison.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '|' || max(send_to) || '|' || max(subject) || '|' || "
                                         "max(text) || '|' || max(reply_to) from sent_mail where user_id = 2")),
              QStringLiteral("1|vevo@pelda.hu|Kiadás|Mellékelve a kiadás.|kissa@demo.example"));
    // Asked for separately, because just the start of the attachment path is known in advance and
    // the comparison above needs the full text.
    EXPECT_TRUE(serverValue(QStringLiteral("select files from sent_mail where user_id = 2"))
                    .startsWith(QStringLiteral("/zcore/dav/files/tmp/Kiadás.")));
}
