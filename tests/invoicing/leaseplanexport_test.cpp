// The leasing company's invoice export against the reference server: the checks of the
// supplier code and the folder, the server's file copied into the folder and removed
// from the server, "No data found!" when no invoice qualifies, one export per window,
// and the folder remembered after an export.

#include "chooserfixture.h"

#include "controls/requiredfield.h"
#include "invoicing/other/leaseplanexport.h"

#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QTemporaryDir>

using namespace choosertest;

namespace {

class LeasePlanExportTest : public ChooserSessionTest
{
protected:
    QStringList serverFiles()
    {
        QStringList names;
        const QVariant list = session->GetCopy()->ListServerFiles(QStringLiteral("expimp/output"), QStringLiteral("*"));
        for (int i = 0; i < JsonCount(list); ++i) {
            QVariant item;
            JsonGetItem(list, i, item);
            names << (qiro::holdsDocument(item) ? JsonReadStr(item, QStringLiteral("name")) : item.toString());
        }
        return names;
    }
};

} // namespace

TEST_F(LeasePlanExportTest, TheServersFileIsCopiedIntoTheFolderAndRemoved)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto chooser = LeasePlanFolderChooser();
    LeasePlanFolderChooser() = [&](QWidget *, const QString &) { return folder.path(); };
    QStringList seen;
    OnModal<Tlease_plan_invoice_frm> window([&](Tlease_plan_invoice_frm *w) {
        EXPECT_EQ(w->main_dlrcodeedt->text(), QStringLiteral("D10223344"));
        // The window speaks the user's language.
        EXPECT_EQ(w->ZButton3->text(), QStringLiteral("Tallózás"));
        EXPECT_EQ(w->cancelbtn->text(), QStringLiteral("Mégsem"));
        QStringList labels;
        for (const QLabel *l : w->findChildren<QLabel *>())
            labels << l->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("Export könyvtár"))) << labels.join(u'|').toStdString();
        // The supplier code is marked as required, empty once it is cleared.
        const TZCustomRequiredField *mark = GetRequiredField(w->main_dlrcodeedt);
        ASSERT_TRUE(mark && mark->Required());
        EXPECT_FALSE(mark->Empty());
        // A blank code and a missing folder stop the export.
        w->main_dlrcodeedt->clear();
        EXPECT_TRUE(mark->Empty());
        QTest::keyClicks(w->main_dlrcodeedt, QStringLiteral("   "));
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        seen << dialogs.messages().last();
        QTest::keyClicks(w->main_dlrcodeedt, QStringLiteral("D10"));
        w->expdiredt->setText(folder.filePath(QStringLiteral("nincs")));
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        seen << dialogs.messages().last();
        // Browsed to the folder: the export runs once.
        QTest::mouseClick(w->ZButton3, Qt::LeftButton);
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        EXPECT_EQ(w->expdiredt->text(), folder.path() + QLatin1Char('/'));
        EXPECT_FALSE(w->okbtn->isEnabled());
        EXPECT_TRUE(w->cancelbtn->isEnabled());
        seen << w->e_filename->text();
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    // Invoices of the leasing company's customer and one of another customer.
    EXPECT_TRUE(ShowLeasePlanInvoiceExport({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("10")}));
    ASSERT_TRUE(window.answered());
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen.at(0), QStringLiteral("Meg kell adni a szállíti kódot!"));
    EXPECT_EQ(seen.at(1), QStringLiteral("A megadott könyvtár nem létezik!"));
    EXPECT_TRUE(seen.at(2).startsWith(QStringLiteral("LP_D10223344_1_"))) << seen.at(2).toStdString();
    QFile file(QDir(folder.path()).filePath(seen.at(2)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("KSZ-2024/000042;")));
    EXPECT_TRUE(text.contains(QStringLiteral("ESZ-2024/000003;")));
    EXPECT_FALSE(text.contains(QStringLiteral("KSZ-2024/000041"))) << "not the leasing company's customer";
    EXPECT_FALSE(serverFiles().contains(seen.at(2)));
    // The folder is remembered; nothing qualifying: nothing copied, nothing removed.
    QString shown;
    OnModal<Tlease_plan_invoice_frm> again([&](Tlease_plan_invoice_frm *w) {
        shown = w->expdiredt->text();
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        seen << w->e_filename->text();
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    EXPECT_FALSE(ShowLeasePlanInvoiceExport({QStringLiteral("1")}));
    EXPECT_EQ(shown, folder.path() + QLatin1Char('/'));
    EXPECT_EQ(seen.last(), QStringLiteral("No data found!"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
    LeasePlanFolderChooser() = chooser;
}
