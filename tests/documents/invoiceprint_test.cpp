// The invoice print run against the reference server: the demo invoice laid out on its
// prefix's layout becomes a PDF (read back with pdftotext), is stored in the server's
// "invoice/" folder, counted and shown; the e-mail with the PDF and the ISDOC document
// reaches a loopback SMTP sink; a malformed address is refused; a busy work folder asks
// first. The browser window shows a PDF and prints the copies asked for.

#include "chooserfixture.h"
#include "documentstestsupport.h"
#include "smtpsink.h"
#include "widgets/onmodal.h"

#include "base/jsondoc.h"
#include "controls/zmessagedlg.h"
#include "documents/output/browserform.h"
#include "documents/print/invoiceprint.h"
#include "documents/report/bandreport.h"
#include "shell/logindialog.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QStatusBar>
#include <QScopeGuard>
#include <QImage>

#include <cmath>
#include <utility>

using namespace choosertest;

namespace {

constexpr int ipDemoInvoice = 6301;

class InvoicePrintRunTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        previousShow = InvoiceShowPdfHook();
        InvoiceShowPdfHook() = [this](const QString &file, bool printMode, int copies, const QString &printer) {
            shown << QStringLiteral("%1|%2|%3").arg(printMode).arg(copies).arg(printer);
            QFile::remove(kept.filePath(QStringLiteral("shown.pdf")));
            QFile::copy(file, kept.filePath(QStringLiteral("shown.pdf")));
        };
        ClearInvoiceTempFolder();
    }
    void TearDown() override
    {
        InvoiceShowPdfHook() = previousShow;
        ClearInvoiceTempFolder();
        ChooserSessionTest::TearDown();
    }
    QStringList words(const QString &file)
    {
        QStringList out;
        for (const doctest::PdfWord &w : doctest::PdfWords(file))
            out << w.text;
        return out;
    }

    TInvoiceShowPdf previousShow;
    QStringList shown;
    QTemporaryDir kept;
};

} // namespace

// A VAT row's amounts in the home currency: the VAT with the home currency's VAT decimals,
// the base and the gross with its amount decimals.
TEST_F(InvoicePrintRunTest, TheVatRowsHomeCurrencyVatKeepsTheVatDecimals)
{
    const QString before =
        serverValue(QStringLiteral("select nvl(dec, 0) || ':' || nvl(tax_dec, 0) from currency where currency_id = 1"));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update currency set dec = %1, tax_dec = %2 where currency_id = 1")
                      .arg(before.section(u':', 0, 0), before.section(u':', 1)));
    });
    serverSql(QStringLiteral("update currency set dec = 0, tax_dec = 2 where currency_id = 1"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QJsonObject sets{
        {QStringLiteral("q_head"),
         doctest::TextResultSet({QStringLiteral("curr_iso_code"), QStringLiteral("rate"), QStringLiteral("curr_decimal"),
                                 QStringLiteral("tax_dec")},
                                {{QStringLiteral("HUF"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2")}})},
        {QStringLiteral("q_vat_sum"),
         doctest::TextResultSet({QStringLiteral("lang_code"), QStringLiteral("tinv_value_defcurr"),
                                 QStringLiteral("ttax_value_defcurr"), QStringLiteral("tbrutto_defcurr")},
                                {{QString(), QStringLiteral("4572.4"), QStringLiteral("1234.567"), QStringLiteral("5806.967")}})}};
    QVariant reply;
    ASSERT_TRUE(JsonParseVar(QString::fromUtf8(QJsonDocument(sets).toJson(QJsonDocument::Compact)), reply));
    TInvoicePrintData d;
    d.LoadReply(reply);
    d.formats.ThousandSeparator = QLatin1Char(' ');
    d.formats.DecimalSeparator = QLatin1Char(',');
    Tinvoice_biz_form doc(d);
    EXPECT_EQ(ResolveInvoiceField(d, doc, QStringLiteral("AFAOSSZ_AFA_DEFCURR"), 15, 2), QStringLiteral("1 234,57"));
    EXPECT_EQ(ResolveInvoiceField(d, doc, QStringLiteral("AFAOSSZ_ALAP_DEFCURR"), 15, 2), QStringLiteral("4 572"));
    EXPECT_EQ(ResolveInvoiceField(d, doc, QStringLiteral("AFAOSSZ_BR_DEFCURR"), 15, 2), QStringLiteral("5 807"));
}

// The amount in words on the layout names the cents of the amount to pay with the
// currency's name for them, and nothing after a whole amount.
TEST_F(InvoicePrintRunTest, TheAmountInWordsKeepsItsCents)
{
    const struct
    {
        const char *set;
        QStringList words, absent;
    } cases[] = {
        {"currency_id = 2, to_pay = 253.97",
         {"kettőszázötvenhárom", "Euró", "kilencvenhét", "cent"}, {"fillér"}},
        {"currency_id = 1, to_pay = 132715.5", {"egyszázharminckettőezer-hétszáztizenöt", "Forint", "ötven", "fillér"}, {"cent"}},
        {"currency_id = 1, to_pay = 132715", {"egyszázharminckettőezer-hétszáztizenöt", "Forint"}, {"fillér", "cent"}},
    };
    const QString before = serverValue(QStringLiteral("select currency_id || ':' || to_pay from invoice where inv_id = 6301"));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update invoice set currency_id = %1, to_pay = %2 where inv_id = 6301")
                      .arg(before.section(u':', 0, 0), before.section(u':', 1)));
    });
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.set);
        serverSql(QStringLiteral("update invoice set %1 where inv_id = 6301").arg(QLatin1String(c.set)));
        shown.clear();
        ASSERT_TRUE(do_print_invoice(ipDemoInvoice, false, false, false)) << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(shown.size(), 1);
        // The words of the "Azaz:" line, as it stands on the page.
        const QStringList text = words(kept.filePath(QStringLiteral("shown.pdf")));
        const qsizetype at = text.indexOf(QStringLiteral("Azaz:"));
        ASSERT_GE(at, 0) << text.join(u' ').toStdString();
        const QStringList line = text.mid(at + 1, 6);
        for (const QString &w : c.words)
            EXPECT_TRUE(line.contains(w)) << w.toStdString() << " in " << line.join(u' ').toStdString();
        for (const QString &w : c.absent)
            EXPECT_FALSE(line.contains(w)) << w.toStdString() << " in " << line.join(u' ').toStdString();
    }
}

TEST_F(InvoicePrintRunTest, TheDemoInvoiceBecomesAStoredCountedPdf)
{
    serverSql(QStringLiteral("insert into printer_assignment values ('DEMO-PC', null, 3, null, 'Számla nyomtató')"));
    const auto unassign = qScopeGuard([&] { serverSql(QStringLiteral("delete from printer_assignment where computer_name = 'DEMO-PC'")); });
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QVariant head;
    ASSERT_TRUE(do_print_invoice(ipDemoInvoice, false, false, false, &head));
    EXPECT_EQ(JsonReadStr(head, QStringLiteral("cus_name")), QStringLiteral("Nagy Bt."));
    // Shown, not printed, once (prefix EX names no copies), with the printer assigned to
    // invoices on this computer.
    ASSERT_EQ(shown, QStringList{QStringLiteral("0|1|Számla nyomtató")});
    const QStringList text = words(kept.filePath(QStringLiteral("shown.pdf")));
    for (const char *w : {"SZÁMLA", "EX-2024/000631", "Olajszűrő", "OLAJSZ-0451", "MUNKA-KARB", "keretszerződés",
                          "Nagy", "2024.03.12.", "Átutalás", "132", "715", "27%", "egyszázharminckettőezer-hétszáztizenöt",
                          "Köszönjük,"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(w))) << w << " in " << text.join(u' ').toStdString();
    // The PDF is kept in the server's invoice folder, the workstation keeps nothing.
    EXPECT_TRUE(QFile::exists(server.filesDir() + QStringLiteral("/invoice/EX-2024_000631.pdf")));
    EXPECT_TRUE(QDir(InvoiceWorkFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select print_count || '/' || last_print_form_id from invoice where inv_id = 6301")),
              QStringLiteral("1/6301"));
    const QList<Sent> sent = takeSent();
    ASSERT_EQ(paramsOf(sent, QStringLiteral("CustomDataInterface.get_inv_datas_for_print")).size(), 1);
    const QJsonObject request =
        paramsOf(sent, QStringLiteral("CustomDataInterface.get_inv_datas_for_print")).at(0).at(0).toObject();
    EXPECT_EQ(request.value(QStringLiteral("inv_id")).toInt(), ipDemoInvoice);
    EXPECT_FALSE(request.contains(QStringLiteral("print_workform_copy")));

    // An invoice the server does not know: its message, no PDF, no count.
    dialogs.setDefaultAnswer(mrOk);
    shown.clear();
    EXPECT_FALSE(do_print_invoice(999999, false, false, false));
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last() == QStringLiteral("Imeretlen hiba") ||
                dialogs.messages().last() == QStringLiteral("A számla nem található."))
        << dialogs.messages().last().toStdString();
}

// A file in the work folder while another run holds it is a print in progress on this
// workstation: asked about first.
// Printing has no right of its own: the salesperson, the service advisor and the cashier
// each print the demo invoice of site 1 in their jobs, and its PDF is stored; once the
// invoice is site 2's, the cashier (of site 1 only) no longer writes over its stored print,
// which the advisor of both sites still reprints.
// While the invoice is laid out and stored on this workstation a wait window says so;
// it is gone when the run ends.
TEST_F(InvoicePrintRunTest, TheLayoutOfTheInvoiceShowsAWaitWindow)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    struct WaitWindows : QObject
    {
        QStringList shown;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show && qobject_cast<Tfrm_Connecting *>(watched))
                shown << static_cast<QWidget *>(watched)->windowTitle();
            return false;
        }
    } waits;
    qApp->installEventFilter(&waits);
    const bool printed = do_print_invoice(ipDemoInvoice, false, false, true);
    qApp->removeEventFilter(&waits);
    ASSERT_TRUE(printed) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(waits.shown, QStringList{QStringLiteral("Nyomtatás előkészítése")});
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<Tfrm_Connecting *>(w) && w->isVisible());
}

TEST_F(InvoicePrintRunTest, EachDemoUserStoresThePrintOfAnInvoiceOfHisSite)
{
    const QString stored = server.filesDir() + QStringLiteral("/invoice/EX-2024_000631.pdf");
    const auto content = [&] {
        QFile f(stored);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const struct
    {
        const char *user, *password;
    } printers[] = {{"kissa", "secret"}, {"nagyb", "secret2"}, {"vargae", "secret3"}};
    for (const auto &p : printers) {
        SCOPED_TRACE(p.user);
        QFile::remove(stored);
        login(QString::fromLatin1(p.user), QString::fromLatin1(p.password));
        shown.clear();
        EXPECT_TRUE(do_print_invoice(ipDemoInvoice, false, false, false)) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(shown.size(), 1);
        EXPECT_TRUE(content().startsWith("%PDF"));
    }

    serverSql(QStringLiteral("update invoice set site_id = 2 where inv_id = 6301"));
    const auto back = qScopeGuard([&] { serverSql(QStringLiteral("update invoice set site_id = 1 where inv_id = 6301")); });
    const QByteArray before = content();
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    shown.clear();
    EXPECT_FALSE(do_print_invoice(ipDemoInvoice, false, false, false));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(content(), before);
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    EXPECT_TRUE(do_print_invoice(ipDemoInvoice, false, false, false)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(content().startsWith("%PDF"));
}

// The counter's cashier prints an invoice and prints it again: the reprint says that it
// is a copy, the first print does not.
TEST_F(InvoicePrintRunTest, AReprintedInvoiceSaysItIsACopy)
{
    const QString before =
        serverValue(QStringLiteral("select coalesce(print_count, 0) from invoice where inv_id = 6301"));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update invoice set print_count = %1 where inv_id = 6301").arg(before));
    });
    serverSql(QStringLiteral("update invoice set print_count = 0 where inv_id = 6301"));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    for (int print = 1; print <= 2; ++print) {
        SCOPED_TRACE(print);
        shown.clear();
        ASSERT_TRUE(do_print_invoice(ipDemoInvoice, false, false, false))
            << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(shown.size(), 1);
        const QStringList text = words(kept.filePath(QStringLiteral("shown.pdf")));
        ASSERT_TRUE(text.contains(QStringLiteral("EX-2024/000631"))) << text.join(u' ').toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("(másolat)")), print == 2) << text.join(u' ').toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select print_count from invoice where inv_id = 6301")).toInt(),
                  print);
    }
}

TEST_F(InvoicePrintRunTest, AFileOfAPrintInProgressInTheWorkFolderIsAskedAboutFirst)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QLockFile otherRun(InvoiceWorkFolderLock());
    otherRun.setStaleLockTime(0);
    ASSERT_TRUE(otherRun.tryLock(0));
    QFile left(InvoiceWorkFolder() + QStringLiteral("left.pdf"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    dialogs.answerNext(mrNo);
    EXPECT_FALSE(do_print_invoice(ipDemoInvoice, false, false, true));
    EXPECT_TRUE(QFile::exists(left.fileName()));
    EXPECT_EQ(paramsOf(takeSent(), QStringLiteral("CustomDataInterface.get_inv_datas_for_print")).size(), 0);
    dialogs.answerNext(mrYes);
    // Generate only: stored and counted, nothing shown.
    EXPECT_TRUE(do_print_invoice(ipDemoInvoice, false, false, true));
    EXPECT_FALSE(QFile::exists(left.fileName()));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(QFile::exists(server.filesDir() + QStringLiteral("/invoice/EX-2024_000631.pdf")));
}

TEST_F(InvoicePrintRunTest, TheInvoiceGoesByMailWithItsPdfAndIsdoc)
{
    qiro::test::SmtpSink sink;
    serverSql(QStringLiteral("update site set smtp_server = '127.0.0.1', smtp_port = %1 where site_id = 1").arg(sink.port()));
    serverSql(QStringLiteral("update users set email = 'admin@demo-autohaz.hu' where username = 'admin'"));
    serverSql(QStringLiteral("update customer set invoice_file_format_id = 'INVOICE_PDF_EXPORT,invoice_isdoc', "
                             "inv_email = 'rossz cím@' where cus_id = 6"));
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'legacy_send_invoice_by_email'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A malformed address: refused before anything is sent; the invoice still prints.
    dialogs.answerNext(mrYes);
    ASSERT_TRUE(do_print_invoice(ipDemoInvoice, false, false, false));
    EXPECT_TRUE(sink.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("rossz cím@"))) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(shown.size(), 1);

    serverSql(QStringLiteral("update customer set inv_email = 'szamla@nagybt.hu' where cus_id = 6"));
    shown.clear();
    dialogs.answerNext(mrYes);
    ASSERT_TRUE(do_print_invoice(ipDemoInvoice, false, false, false));
    ASSERT_EQ(sink.messages().size(), 1);
    const qiro::test::SmtpSink::Message &m = sink.messages().at(0);
    EXPECT_EQ(m.RcptTo, QStringList{QStringLiteral("szamla@nagybt.hu")});
    const QString data = QString::fromUtf8(m.Data);
    const qsizetype pdfAt = data.indexOf(QStringLiteral("filename=\"EX-2024_000631.pdf\""));
    const qsizetype isdocAt = data.indexOf(QStringLiteral("filename=\"EX-2024_000631.isdoc\""));
    EXPECT_GE(pdfAt, 0);
    EXPECT_GT(isdocAt, pdfAt); // the PDF first
    // The ISDOC document as the server made it, without a byte-order mark.
    const qsizetype body = data.indexOf(QStringLiteral("\r\n\r\n"), isdocAt) + 4;
    const QByteArray isdoc = QByteArray::fromBase64(data.mid(body, data.indexOf(QStringLiteral("\r\n--"), body) - body).toLatin1());
    EXPECT_TRUE(isdoc.startsWith("<?xml")) << isdoc.left(40).toStdString();
    EXPECT_TRUE(isdoc.contains("<ID>EX-2024/000631</ID>"));
    EXPECT_TRUE(isdoc.contains("<PayableAmount>132715</PayableAmount>"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("EX-2024/000631")));
    EXPECT_EQ(shown.size(), 1); // and the copy is shown for printing
}

TEST(BrowserWindowTest, ShowsAPdfAndPrintsTheCopiesAsked)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("szamla.pdf"));
    qiro::report::TZBandReport report;
    int bands = 0;
    report.NeedData = [&](qiro::report::TBand &b) {
        if (bands++ >= 2)
            return false;
        b.height = 40;
        b.forceNewPage = bands == 2;
        qiro::report::TBandElement e;
        e.rect = QRect(0, 0, 300, 20);
        e.text = QStringLiteral("Oldal %1").arg(bands);
        b.elements << e;
        return true;
    };
    ASSERT_TRUE(report.ExportPdf(file));
    {
        Tbrowserfrm w;
        ASSERT_TRUE(w.Navigate(file));
        ASSERT_NE(w.Document(), nullptr);
        EXPECT_EQ(w.Document()->PageCount(), 2);
        EXPECT_EQ(w.l_page->text(), QStringLiteral("1 / 2"));
        EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Web - ")));
        w.Navigate(file);
        EXPECT_EQ(w.AddressCb->count(), 1); // an address already listed is not added again
        EXPECT_FALSE(w.Navigate(dir.filePath(QStringLiteral("nincs.pdf"))));
    }
    auto previous = Tbrowserfrm::PrintHook();
    QStringList prints;
    Tbrowserfrm::PrintHook() = [&](IZPdfView &doc, const QString &, const QString &printer, QString *) {
        prints << QStringLiteral("%1:%2").arg(printer).arg(doc.PageCount());
        return true;
    };
    ShowBrowser(file, true, true, 2, QStringLiteral("Iroda"), false);
    Tbrowserfrm::PrintHook() = previous;
    EXPECT_EQ(prints, (QStringList{QStringLiteral("Iroda:2"), QStringLiteral("Iroda:2")}));
}

// The PDF comes from its module: its pages are drawn (what printing sends), and a window
// without the module opens, says which file is missing where the PDF would be, and
// shows and prints nothing.
TEST(BrowserWindowTest, DrawsThePagesFromThePdfModuleAndSaysWhenTheModuleIsMissing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lap.pdf"));
    qiro::report::TZBandReport report;
    bool given = false;
    report.NeedData = [&](qiro::report::TBand &b) {
        if (std::exchange(given, true))
            return false;
        b.height = 200;
        qiro::report::TBandElement e;
        e.rect = QRect(0, 0, 600, 200);
        e.text = QStringLiteral("MMMMMMMMMM");
        e.font.setPointSize(48);
        b.elements << e;
        return true;
    };
    ASSERT_TRUE(report.ExportPdf(file));
    {
        Tbrowserfrm w;
        ASSERT_NE(w.Document(), nullptr);
        EXPECT_EQ(qobject_cast<QLabel *>(w.pdfView), nullptr);
        ASSERT_TRUE(w.Navigate(file));
        const QImage page = w.Document()->Render(0, QSize(420, 594));
        ASSERT_EQ(page.size(), QSize(420, 594));
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 128 && qAlpha(page.pixel(x, y)) > 0;
        EXPECT_GT(dark, 50); // the text is drawn, not a blank page
    }
    const QString previous = Tbrowserfrm::PdfModuleName();
    Tbrowserfrm::PdfModuleName() = QStringLiteral("qiro_no_such_pdf");
    const auto restore = qScopeGuard([&] { Tbrowserfrm::PdfModuleName() = previous; });
    auto previousPrint = Tbrowserfrm::PrintHook();
    int prints = 0;
    Tbrowserfrm::PrintHook() = [&](IZPdfView &, const QString &, const QString &, QString *) { return ++prints > 0; };
    const auto restorePrint = qScopeGuard([&] { Tbrowserfrm::PrintHook() = previousPrint; });
    Tbrowserfrm w;
    EXPECT_EQ(w.Document(), nullptr);
    auto *missing = qobject_cast<QLabel *>(w.pdfView);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->text().contains(QStringLiteral("libqiro_no_such_pdf.so"))) << missing->text().toStdString();
    EXPECT_FALSE(w.Navigate(file));
    EXPECT_TRUE(w.statusBar->currentMessage().contains(QStringLiteral("libqiro_no_such_pdf.so")));
    w.copiesLeft = 1;
    QString said;
    qiro::test::OnModal<TMessageForm> answer([&](TMessageForm *m) {
        for (const QLabel *l : m->findChildren<QLabel *>())
            said += l->text();
        m->close();
    });
    w.p_timerTimer(); // a print window says why it cannot print, and prints nothing
    EXPECT_TRUE(answer.answered());
    EXPECT_TRUE(said.contains(QStringLiteral("libqiro_no_such_pdf.so"))) << said.toStdString();
    EXPECT_EQ(prints, 0);
    EXPECT_EQ(w.copiesLeft, 1);
}

// A sales invoice of prefix SZ with a non-article line, written and cancelled on the
// server. Printed on the prefix's layout, the line's name stands under "Megnevezés" (not
// under "Cikkszám"); the credit note names the invoice it corrects and leaves out the
// footer that asks for payment by the due date, which the invoice keeps.
TEST_F(InvoicePrintRunTest, ACreditNoteNamesTheInvoiceItCorrectsAndALinesNameStandsUnderItsHeading)
{
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
                             "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) values (641, 1, 2, "
                             "'SZ', trunc(sysdate), trunc(sysdate), trunc(sysdate), trunc(sysdate) + 8, 1, 1, 2, 1, "
                             "'1')"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                             "quantity, curr_netto, tax_id) values (641, 641, 7, 1, 'Futómű beállítás', 1, 9000, 1)"));
    int invoice = 0;
    {
        qiro::test::RpcTestClient admin(server.port());
        ASSERT_TRUE(admin.login());
        const QJsonObject written = admin.call(
            QStringLiteral("invoice_document.write_buyer_invoice"),
            QJsonArray{QJsonObject{{QStringLiteral("pid"), 641}, {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        invoice = int(written.value(QStringLiteral("result")).toObject().value(QStringLiteral("INVID")).toInteger());
        ASSERT_GT(invoice, 0) << qiro::test::errorMessage(written).toStdString();
        const QJsonObject cancelled = admin.call(
            QStringLiteral("invoice_document.storno_buyer_invoice"),
            QJsonArray{QJsonObject{{QStringLiteral("pinv"), invoice}, {QStringLiteral("pmemo"), QStringLiteral("Téves")}}});
        ASSERT_TRUE(qiro::test::errorMessage(cancelled).isEmpty()) << qiro::test::errorMessage(cancelled).toStdString();
    }
    const QString number = serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(invoice));
    const int credit = serverValue(QStringLiteral("select inv_id from invoice where inv_std_id = %1").arg(invoice)).toInt();
    ASSERT_GT(credit, 0);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const auto printed = [&](int id) {
        shown.clear();
        EXPECT_TRUE(do_print_invoice(id, false, false, false)) << dialogs.messages().join(u'|').toStdString();
        return doctest::PdfWords(kept.filePath(QStringLiteral("shown.pdf")));
    };
    const auto text = [](const QList<doctest::PdfWord> &words) {
        QStringList out;
        for (const doctest::PdfWord &w : words)
            out << w.text;
        return out.join(u' ');
    };
    const auto underItsHeading = [](const QList<doctest::PdfWord> &words) {
        const doctest::PdfWord *heading = doctest::FindWord(words, QStringLiteral("Megnevezés"));
        const doctest::PdfWord *name = doctest::FindWord(words, QStringLiteral("Futómű"));
        return heading && name && std::abs(heading->box.left() - name->box.left()) < 3;
    };

    const QList<doctest::PdfWord> invoiceWords = printed(invoice);
    EXPECT_TRUE(underItsHeading(invoiceWords)) << text(invoiceWords).toStdString();
    EXPECT_TRUE(text(invoiceWords).contains(QStringLiteral("határidőig"))) << text(invoiceWords).toStdString();
    EXPECT_FALSE(text(invoiceWords).contains(QStringLiteral("SZTORNÓ"))) << text(invoiceWords).toStdString();

    const QList<doctest::PdfWord> creditWords = printed(credit);
    EXPECT_TRUE(underItsHeading(creditWords)) << text(creditWords).toStdString();
    EXPECT_TRUE(text(creditWords).contains(QStringLiteral("SZTORNÓ SZÁMLA"))) << text(creditWords).toStdString();
    EXPECT_TRUE(text(creditWords).contains(QStringLiteral("Helyesbített számla: ") + number))
        << text(creditWords).toStdString();
    EXPECT_FALSE(text(creditWords).contains(QStringLiteral("határidőig"))) << text(creditWords).toStdString();
}


// The shown invoice saved as a PDF file is proposed under its own name, the invoice's
// number, whatever the window's caption carries besides.
TEST(BrowserWindowTest, SavingTheShownInvoiceProposesItsNumberAsTheFileName)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("PU-2027_000001.pdf"));
    qiro::report::TZBandReport report;
    bool given = false;
    report.NeedData = [&](qiro::report::TBand &b) {
        if (std::exchange(given, true))
            return false;
        b.height = 40;
        qiro::report::TBandElement e;
        e.rect = QRect(0, 0, 300, 20);
        e.text = QStringLiteral("PU-2027/000001");
        b.elements << e;
        return true;
    };
    ASSERT_TRUE(report.ExportPdf(file));
    const auto previous = PdfFileNameHook();
    const auto restore = qScopeGuard([&] { PdfFileNameHook() = previous; });
    QString suggested;
    const QString saved = dir.filePath(QStringLiteral("mentett.pdf"));
    PdfFileNameHook() = [&](const QString &s) {
        suggested = s;
        return saved;
    };
    Tbrowserfrm w;
    ASSERT_TRUE(w.Navigate(file));
    w.setWindowTitle(w.windowTitle() + QStringLiteral(" - reference (127.0.0.1:4711)"));
    QTest::mouseClick(w.b_pdf, Qt::LeftButton);
    EXPECT_EQ(QFileInfo(suggested).fileName(), QStringLiteral("PU-2027_000001.pdf")) << suggested.toStdString();
    EXPECT_TRUE(QFile::exists(saved));
}
