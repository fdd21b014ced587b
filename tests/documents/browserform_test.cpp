// The browser window on web pages: the page drawn by the web module, the address box and
// its history, the caption, printing a page N times without a dialog, and the help window
// when the engine cannot start.
#include "qtwait.h"
#include "pdfread.h"
#include "widgets/onmodal.h"

#include "controls/zcaptionctrls.h"
#include "documents/documentsmodule.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "controls/zmessagedlg.h"
#include "documents/output/browserform.h"
#include "documents/output/printerbackend.h"
#include "framework/ui/smallhelpers.h"
#include "shell/logindialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kPageMs = 60000; // the engine's first start on a loaded two-core machine

QString WritePage(const QTemporaryDir &dir, const QString &name, const QString &title, const QString &body)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                              "<body><h1>%2</h1><p><a href=\"masik.html\">tovább</a></p></body></html>")
                   .arg(title, body)
                   .toUtf8());
    return path;
}


} // namespace

// A local page typed into the address box and opened with "Go": the window shows it, the
// caption is "Web - " and the page's title, the address joins the box's list once however
// often it is opened, and a link's target joins it too.
TEST(BrowserWebPageTest, TheTypedAddressIsShownWithItsTitleAndKeptOnceInTheHistory)
{
    QTemporaryDir dir;
    const QString first = WritePage(dir, QStringLiteral("elso.html"), QStringLiteral("Számla"), QStringLiteral("Első"));
    WritePage(dir, QStringLiteral("masik.html"), QStringLiteral("Másik lap"), QStringLiteral("Második"));
    Tbrowserfrm w;
    w.show();
    ASSERT_EQ(w.Web(), nullptr) << "no engine before the first web page";
    QTest::keyClicks(w.AddressCb->lineEdit(), first);
    EXPECT_TRUE(w.GoBtn->isDefault());
    QTest::mouseClick(w.GoBtn, Qt::LeftButton);
    ASSERT_NE(w.Web(), nullptr);
    QIRO_WAIT_EQ(w.windowTitle(), QStringLiteral("Web - Számla"), kPageMs);
    QIRO_WAIT_TRUE(w.GoBtn->isEnabled() && w.b_close->isEnabled(), kPageMs);
    EXPECT_TRUE(w.webView->isVisible());
    EXPECT_FALSE(w.pdfView->isVisible());
    EXPECT_EQ(w.AddressCb->count(), 1);
    const QString listed = w.AddressCb->itemText(0);
    EXPECT_TRUE(listed.endsWith(QStringLiteral("elso.html"))) << listed.toStdString();

    // The same address again: the page loads again, the list stays as it was.
    w.AddressCb->setCurrentText(first);
    QTest::mouseClick(w.GoBtn, Qt::LeftButton);
    QIRO_WAIT_TRUE(w.GoBtn->isEnabled(), kPageMs);
    EXPECT_EQ(w.AddressCb->count(), 1);

    // Following the page's link: its address is listed, the caption follows the new title.
    w.AddressCb->setCurrentText(dir.filePath(QStringLiteral("masik.html")));
    QTest::mouseClick(w.GoBtn, Qt::LeftButton);
    QIRO_WAIT_EQ(w.windowTitle(), QStringLiteral("Web - Másik lap"), kPageMs);
    QIRO_WAIT_TRUE(w.GoBtn->isEnabled(), kPageMs);
    EXPECT_EQ(w.AddressCb->count(), 2);
    QTest::mouseClick(w.b_close, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

// The user's walk: the Maintenance menu's browser item opens the window with its address
// box, the address of a local page typed and sent with Enter shows the page, and the page
// printed as the invoice print run prints (modal, two copies, on the PDF printer) writes
// both copies.
TEST(BrowserWebPageTest, FromTheMenuALocalPageIsOpenedAndPrintedTwice)
{
    QTemporaryDir dir;
    const QString page =
        WritePage(dir, QStringLiteral("ajanlat.html"), QStringLiteral("Ajánlat"), QStringLiteral("Ajanlat 2027/7"));
    RegisterDocumentsModule();
    const TMenuDefinition menu = TMenuDefinition::FromResources();
    const auto item = std::find_if(menu.Items().begin(), menu.Items().end(),
                                   [](const TMenuItemDef &i) { return i.name == QLatin1String("webview1"); });
    ASSERT_NE(item, menu.Items().end());
    ASSERT_TRUE(TModuleOpeners::Run(nullptr, item->command));
    Tbrowserfrm *w = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<Tbrowserfrm *>(top); b && b->isVisible())
            w = b;
    ASSERT_NE(w, nullptr);
    const auto close = qScopeGuard([&] { w->close(); });
    EXPECT_TRUE(w->isMaximized());
    EXPECT_TRUE(w->AddressCb->isVisible()) << "the menu shows the address box";
    QTest::keyClicks(w->AddressCb->lineEdit(), page);
    QTest::keyClick(w->AddressCb->lineEdit(), Qt::Key_Return);
    QIRO_WAIT_EQ(w->windowTitle(), QStringLiteral("Web - Ajánlat"), kPageMs);
    QIRO_WAIT_TRUE(w->b_close->isEnabled(), kPageMs);

    const bool offered = std::exchange(PdfFilePrinterOffered(), true);
    const auto previousName = PdfFileNameHook();
    const auto restore = qScopeGuard([&] {
        PdfFileNameHook() = previousName;
        PdfFilePrinterOffered() = offered;
    });
    QStringList files;
    PdfFileNameHook() = [&](const QString &) {
        files << dir.filePath(QStringLiteral("ajanlat%1.pdf").arg(files.size() + 1));
        return files.last();
    };
    ShowBrowser(page, true, true, 2, PdfFilePrinterName(), false);
    ASSERT_EQ(files.size(), 2);
    for (const QString &file : files)
        EXPECT_TRUE(qiro::test::PdfReadingText(file).contains(QStringLiteral("Ajanlat 2027/7"))) << file.toStdString();
}

// A page printed in print mode with two copies on the PDF printer: the wait window says
// "Nyomtatás" while it prints, each copy is a PDF file of its own with the page's text in
// it (read back with pdftotext), and the modal window closes after the second copy.
TEST(BrowserWebPageTest, ALocalPagePrintedTwiceToThePdfPrinterWritesTwoCopiesAndCloses)
{
    QTemporaryDir dir;
    const QString page =
        WritePage(dir, QStringLiteral("szamla.html"), QStringLiteral("Számla"), QStringLiteral("Szamla 2027/0042"));
    const bool offered = std::exchange(PdfFilePrinterOffered(), true);
    const auto previousName = PdfFileNameHook();
    const auto restore = qScopeGuard([&] {
        PdfFileNameHook() = previousName;
        PdfFilePrinterOffered() = offered;
    });
    QStringList files, captions, waitTexts;
    PdfFileNameHook() = [&](const QString &suggested) {
        EXPECT_FALSE(suggested.isEmpty());
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *browser = qobject_cast<Tbrowserfrm *>(top);
            if (!browser || !browser->isVisible())
                continue;
            captions << browser->windowTitle();
            if (browser->WaitWindow() && browser->WaitWindow()->isVisible())
                waitTexts << browser->WaitWindow()->Label2->text();
        }
        files << dir.filePath(QStringLiteral("masolat%1.pdf").arg(files.size() + 1));
        return files.last();
    };
    qiro::test::OnModal<Tbrowserfrm> stuck(
        [](Tbrowserfrm *b) {
            ADD_FAILURE() << "the print window did not close: " << b->statusBar->currentMessage().toStdString();
            b->reject();
        },
        3 * kPageMs);
    // The window answers itself; the watcher above only ends a window that never closes.
    ShowBrowser(page, true, true, 2, PdfFilePrinterName(), false);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Web - Számla"), QStringLiteral("Web - Számla")}));
    EXPECT_EQ(waitTexts, (QStringList{QStringLiteral("Nyomtatás"), QStringLiteral("Nyomtatás")}));
    for (const QString &file : files) {
        const QString text = qiro::test::PdfReadingText(file);
        EXPECT_TRUE(text.contains(QStringLiteral("Szamla 2027/0042"))) << file.toStdString() << ": " << text.toStdString();
    }
}

// A print that cannot go on: on a printer that is not there the user is told which; on
// the PDF printer the user cancels the file name. Either way the print window comes up
// from its minimised state instead of waiting unseen, the wait window goes, and nothing
// is counted as printed.
TEST(BrowserWebPageTest, APrintThatCannotGoOnShowsTheWindowAndPrintsNothing)
{
    QTemporaryDir dir;
    const QString page = WritePage(dir, QStringLiteral("lap.html"), QStringLiteral("Lap"), QStringLiteral("Tartalom"));
    const bool offered = std::exchange(PdfFilePrinterOffered(), true);
    const auto previousName = PdfFileNameHook();
    const auto restore = qScopeGuard([&] {
        PdfFileNameHook() = previousName;
        PdfFilePrinterOffered() = offered;
    });
    int asked = 0;
    PdfFileNameHook() = [&](const QString &) {
        ++asked;
        return QString();
    };
    const struct
    {
        QString printer;
        const char *said; // the message, null when none is shown
        int asked;
    } cases[] = {
        {QStringLiteral("Irodai 2"), "Nincs ilyen nyomtató: Irodai 2", 0},
        {PdfFilePrinterName(), nullptr, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.printer.toStdString());
        asked = 0;
        Tbrowserfrm w;
        w.printMode = true;
        w.copiesLeft = 2;
        w.modal = true;
        w.printerName = c.printer;
        w.showMinimized();
        QString said;
        qiro::test::OnModal<TMessageForm> answer(
            [&](TMessageForm *m) {
                for (const QLabel *l : m->findChildren<QLabel *>())
                    said += l->text();
                m->close();
            },
            2 * kPageMs);
        ASSERT_TRUE(w.Navigate(page));
        QIRO_WAIT_TRUE(!w.isMinimized(), 2 * kPageMs);
        EXPECT_EQ(answer.answered(), c.said != nullptr);
        if (c.said) {
            EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(w.printedCopies, 0);
        EXPECT_EQ(w.copiesLeft, 2);
        EXPECT_EQ(w.WaitWindow(), nullptr) << "the wait window goes with the print";
        EXPECT_TRUE(w.isVisible()) << "the window stays for the user to close";
    }
}

// When the engine cannot start (its module or its helper program missing) a web address
// opens the help window, which names what is missing, and the window stays without a page.
TEST(BrowserWebPageTest, WithoutTheEngineTheHelpWindowSaysWhatIsMissing)
{
    QTemporaryDir dir;
    const QString page = WritePage(dir, QStringLiteral("lap.html"), QStringLiteral("Lap"), QStringLiteral("Tartalom"));
    const QString missingProcess = dir.filePath(QStringLiteral("nincs/QtWebEngineProcess"));
    const struct
    {
        const char *module;
        QString process;
        QString named;
    } cases[] = {
        {"qiro_no_such_web", QString(), QStringLiteral("libqiro_no_such_web.so")},
        {QIRO_WEBVIEW_MODULE, missingProcess, missingProcess},
    };
    for (const auto &c : cases) {
        const QString previous = std::exchange(Tbrowserfrm::WebModuleName(), QString::fromLatin1(c.module));
        const QByteArray previousProcess = qgetenv("QTWEBENGINEPROCESS_PATH");
        const bool processSet = qEnvironmentVariableIsSet("QTWEBENGINEPROCESS_PATH");
        if (!c.process.isEmpty())
            qputenv("QTWEBENGINEPROCESS_PATH", c.process.toLocal8Bit());
        const auto restore = qScopeGuard([&] {
            Tbrowserfrm::WebModuleName() = previous;
            if (processSet)
                qputenv("QTWEBENGINEPROCESS_PATH", previousProcess);
            else
                qunsetenv("QTWEBENGINEPROCESS_PATH");
        });
        QString help;
        qiro::test::OnModal<Twebhiew_help_frm> answer([&](Twebhiew_help_frm *h) {
            help = h->l_help->text();
            QTest::mouseClick(h->b_close, Qt::LeftButton);
        });
        Tbrowserfrm w;
        EXPECT_FALSE(w.Navigate(page)) << c.module;
        EXPECT_TRUE(answer.answered()) << c.module;
        EXPECT_TRUE(help.contains(QStringLiteral("rendszergazd"))) << help.toStdString();
        EXPECT_TRUE(help.contains(c.named)) << help.toStdString();
        EXPECT_EQ(w.Web(), nullptr);
        EXPECT_TRUE(w.statusBar->currentMessage().contains(c.named)) << w.statusBar->currentMessage().toStdString();
        EXPECT_TRUE(w.GoBtn->isEnabled());
    }
    // The main window's bottom bar opens the same help; with the engine in place it names
    // nothing missing.
    RegisterDocumentsModule();
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Twebhiew_help_frm"), {}, QStringLiteral("documents"),
                                   QStringLiteral("ShowModal(Twebhiew_help_frm)")});
    QString help;
    qiro::test::OnModal<Twebhiew_help_frm> answer([&](Twebhiew_help_frm *h) {
        help = h->l_help->text();
        QTest::mouseClick(h->b_close, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Run(nullptr, command));
    EXPECT_TRUE(answer.answered());
    EXPECT_TRUE(help.contains(QStringLiteral("rendszergazd"))) << help.toStdString();
    EXPECT_FALSE(help.contains(QStringLiteral("missing"))) << help.toStdString();
}
