// The manufacturer runs on the reference server: the IRIS export without a brand runs for
// the dealer's brands and skips the one the session lacks, refuses a start without an
// operation or with a missing folder, gives a job that never starts up after five calls,
// runs unattended from its run mode to the countdown, hands an order file in with the
// session's brand and site, and the two lists show what the exports send.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zdbctrls.h"
#include "controls/zfiledit.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/jobs/serverjobsview.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/manufacturer_runs/irisexchange.h"
#include "interfaces/manufacturer_runs/runrowslist.h"
#include "invoicing/cashdesk/countdown.h"
#include "qtwait.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;

class ManufacturerRunsTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterExchangeModule();
        RegisterInterfacesModule();
        m_wait = std::exchange(qiro::runs::RunRetryWaitMs(), 0);
        ASSERT_TRUE(exportDir.isValid());
    }
    void TearDown() override
    {
        qiro::runs::RunRetryWaitMs() = m_wait;
        ChooserSessionTest::TearDown();
    }

    QStringList shownLines()
    {
        QStringList lines;
        for (const QString &message : dialogs.messages())
            lines << message.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
        return lines;
    }

    static void click(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Opens the IRIS window from its menu item and lets the user act in it.
    void iris(const std::function<void(Tiris_export_import_frm *)> &act)
    {
        OnModal<Tiris_export_import_frm> user([&](Tiris_export_import_frm *w) {
            act(w);
            QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
        });
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_iris_export_import"), {},
                                         QStringLiteral("interfaces")));
        EXPECT_TRUE(user.answered());
    }

    QTemporaryDir exportDir;
    int m_wait = 0;
};

TEST_F(ManufacturerRunsTest, IrisStockExportWithoutABrandRunsForKiaAndSkipsTheMissingHyundai)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    takeSent();
    QString dealer;
    iris([&](Tiris_export_import_frm *w) {
        w->deExportDir->setText(exportDir.path());
        w->dblcmb_brand->setFocus();
        QTest::keyClick(w->dblcmb_brand, Qt::Key_Delete);
        click(w->rbInventory);
        EXPECT_TRUE(w->deExportDir->isVisible());
        EXPECT_FALSE(w->rgPartnerExport->isVisible());
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        dealer = w->eDealerCode->text();
    });
    EXPECT_EQ(dealer, QStringLiteral("K41910"));
    const QStringList files = QDir(exportDir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.at(0).startsWith(QStringLiteral("prtstk_K41910_")));
    QFile file(exportDir.filePath(files.at(0)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("26300-35505;18;15"));
    // Hyundai is not among the session's brands: skipped without a word.
    EXPECT_EQ(shownLines(), (QStringList{QStringLiteral("Feldolgozás befejeződött!"),
                                         QStringLiteral("Exportált állomány: %1")
                                             .arg(QDir::toNativeSeparators(exportDir.filePath(files.at(0))))}));
    const auto sent = qiro::test::paramsOf(takeSent(), QStringLiteral("Iris.send_process_parts_inventory"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).at(1).toInt(), 2);
    EXPECT_EQ(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("iris_export_dir"), QString()),
              exportDir.path());
}

TEST_F(ManufacturerRunsTest, IrisRefusesAStartWithoutOperationOrWithAMissingFolder)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString gone = exportDir.filePath(QStringLiteral("nincs"));
    takeSent();
    iris([&](Tiris_export_import_frm *w) {
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Művelet típusa required!")});
        click(w->rbMovements);
        EXPECT_TRUE(w->rgPartnerExport->isVisible());
        w->deExportDir->setText(gone);
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        EXPECT_TRUE(w->okbtn->isEnabled());
    });
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().at(1).contains(gone)) << dialogs.messages().at(1).toStdString();
    EXPECT_TRUE(qiro::test::paramsOf(takeSent(), QStringLiteral("Iris.send_process_order_information")).isEmpty());
}

TEST_F(ManufacturerRunsTest, IrisGivesAJobThatNeverStartsUpAfterFiveCalls)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    takeSent();
    iris([&](Tiris_export_import_frm *w) {
        // The brand the demo has no IRIS dealer code for.
        w->dblcmb_brand->SetKeyValue(1);
        w->deExportDir->setText(exportDir.path());
        click(w->rbInventory);
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
    });
    EXPECT_EQ(qiro::test::paramsOf(takeSent(), QStringLiteral("Iris.send_process_parts_inventory")).size(), 5);
    EXPECT_EQ(shownLines(), (QStringList{QStringLiteral("A IRIS készlet generálás nem indítható"),
                                         QStringLiteral("Feldolgozás befejeződött!")}));
    EXPECT_TRUE(QDir(exportDir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ManufacturerRunsTest, IrisRunModeExportsMovementsUnattendedAndClosesWithOk)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("iris_export_dir"), exportDir.path());
    dm->SwitchBrandByName(QStringLiteral("KIA"));
    QString countdownText;
    OnModal<Tfrm_countdown> countdown([&](Tfrm_countdown *w) {
        countdownText = w->mMemo->toPlainText();
        w->cueTimeToClose->setText(QStringLiteral("0"));
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tiris_export_import_frm"),
                                     {true, QStringLiteral("Iris_export_prtlns")}, QStringLiteral("interfaces")));
    EXPECT_TRUE(countdown.answered());
    const QStringList files = QDir(exportDir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.at(0).startsWith(QStringLiteral("prtlns_K41910_")));
    EXPECT_TRUE(countdownText.contains(QStringLiteral("A program automatikusan bezárja"))) << countdownText.toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The movement export keeps the partner naming for every terminal.
    EXPECT_EQ(dm->ReadUserProfileValue(QStringLiteral("VNKINI_STORE"), QStringLiteral("iris_cus_name"), 0, 0).toString(),
              QStringLiteral("cus_name"));
}

TEST_F(ManufacturerRunsTest, IrisOrderImportHandsTheFileInWithTheSessionsBrandAndSite)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString path = exportDir.filePath(QStringLiteral("npo_41915.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("26300-35505;4\n97133-D3000;2\n");
    }
    const int brand = dm->CurrentBrandId();
    takeSent();
    OnModal<Tserver_jobs_view_frm> log([](Tserver_jobs_view_frm *w) { w->reject(); });
    iris([&](Tiris_export_import_frm *w) {
        w->dblcmb_brand->SetKeyValue(2);
        click(w->rbOrders);
        EXPECT_TRUE(w->feImportFile->isVisible());
        EXPECT_FALSE(w->deExportDir->isVisible());
        w->feImportFile->setText(path);
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
    });
    EXPECT_TRUE(log.answered());
    const auto sent = qiro::test::paramsOf(takeSent(), QStringLiteral("Iris.receive_notify_parts_order"));
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject doc = sent.at(0).at(0).toObject();
    EXPECT_EQ(doc.value(QStringLiteral("file_name")).toString(), QStringLiteral("npo_41915.txt"));
    EXPECT_EQ(doc.value(QStringLiteral("brand_id")).toInt(), brand);
    EXPECT_EQ(doc.value(QStringLiteral("site_id")).toInt(), dm->CurrentSiteId());
    EXPECT_EQ(shownLines(), QStringList{QStringLiteral("Feldolgozás befejeződött!")});
}

TEST_F(ManufacturerRunsTest, IrisListsShowWhatTheExportsSend)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    dm->SwitchBrandByName(QStringLiteral("KIA"));
    for (const char *opener : {"Open_iris_store", "Open_iris_store_move"}) {
        int rows = 0;
        QString first;
        OnModal<TRunRowsList> list([&](TRunRowsList *w) {
            QIRO_WAIT_TRUE(w->rows->RecordCount() > 0, 5000);
            rows = w->rows->RecordCount();
            first = w->rows->FieldByName(QStringLiteral("ART_NUMBER"))->AsString();
            QTest::mouseClick(w->bClose, Qt::LeftButton);
        });
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QString::fromLatin1(opener), {}, QStringLiteral("interfaces")));
        EXPECT_TRUE(list.answered()) << opener;
        EXPECT_GE(rows, 2) << opener;
        EXPECT_EQ(first, QStringLiteral("26300-35505")) << opener;
    }
}

} // namespace
