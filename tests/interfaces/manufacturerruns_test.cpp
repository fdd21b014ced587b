// The manufacturer runs on the reference server: the IRIS export without a brand runs for
// the dealer's brands and skips the one the session lacks, refuses a chosen brand without a
// dealer code, refuses a start without an operation or with a missing folder, gives a job
// that never starts up after five calls,
// runs unattended from its run mode to the countdown, hands an order file in with the
// session's brand and site, and the two lists show what the exports send. The PSA exports
// show the server's settings masked and refuse a missing one, the Nissan export sends the
// edited connection data, the Suzuki report names its file by the period, the DIMS import
// archives in name order only the files whose job finished, and the Kompakt Zoll buttons
// each copy a file of their own. The MLI discount import writes the rows it can and logs
// the rest, the compensation import shows the server's problems. The CEIP queue sends the
// default filter, blocks and unblocks a queued invoice and never offers to block a sent one.

#include "chooserfixture.h"

#include "base/clock.h"
#include "base/formatsettings.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zfiledit.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/jobs/serverjobsview.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/common/interfacesservices.h"
#include "interfaces/manufacturer_runs/ceipqueue.h"
#include "interfaces/manufacturer_runs/folderruns.h"
#include "interfaces/manufacturer_runs/irisexchange.h"
#include "interfaces/manufacturer_runs/partnerimports.h"
#include "interfaces/manufacturer_runs/runrowslist.h"
#include "interfaces/manufacturer_runs/settingsexports.h"
#include "invoicing/cashdesk/countdown.h"
#include "office/ovapi.h"
#include "office/workbookfile.h"
#include "progresscaptions.h"
#include "qtwait.h"
#include "quickjobslog.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QGroupBox>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <mutex>
#include <optional>

namespace {

using choosertest::OnModal;
using choosertest::Sent;

// Notes, when a progress step of the given text is first shown, whether a file is in the
// server's file store by then. The status reaches it in the thread that steps.
class FileAtStep : public TZAdvCustomProgressReceiver
{
public:
    // The path is looked up on the local disk with QFileInfo, so it must be the full path inside a
    // file store that this process can read. The step text is compared exactly: a caption
    // differing by one character leaves the result unset rather than false.
    FileAtStep(QString step, QString serverFile) : m_step(std::move(step)), m_file(std::move(serverFile)) {}
    // Not set while the step has not been shown.
    std::optional<bool> FileThere()
    {
        // The test asks from its own thread while the status may be written in another one, so the
        // optional is copied out under the same lock that StatusQueued takes.
        std::lock_guard<std::mutex> guard(m_lock);
        return m_there;
    }

protected:
    void StatusQueued(const TAdvProgressStatus &status) override
    {
        // The first match decides. Once m_there holds a value, true or false, a repeated status
        // with the same text is ignored. A step shown too early therefore stays recorded as false
        // even if the file arrives a moment later, which is the case this class exists to catch.
        std::lock_guard<std::mutex> guard(m_lock);
        if (status.detail == m_step && !m_there)
            m_there = QFileInfo::exists(m_file);
    }

private:
    // Guards m_there, the one field that changes after construction. m_step and m_file are set in
    // the constructor and merely read from then on.
    std::mutex m_lock;
    QString m_step, m_file;
    std::optional<bool> m_there;
};

// SetUp logs nobody in. A test calls login itself, which lets it change the server's rows with
// serverSql first, so that the session starts from the changed data, or check what the openers do
// with no session at all.
class ManufacturerRunsTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterExchangeModule();
        RegisterInterfacesModule();
        // RunRetryWaitMs hands out a reference to a setting that outlives the test. It is put to 0
        // so that repeated start attempts follow each other without a pause, and the old value is
        // kept for TearDown. The exchange comes before the ASSERT below, so m_wait already holds
        // the right value if that check fails: GoogleTest calls TearDown even then.
        m_wait = std::exchange(qiro::runs::RunRetryWaitMs(), 0);
        ASSERT_TRUE(exportDir.isValid());
    }
    void TearDown() override
    {
        // The setting goes back before the base class takes the session apart, in the reverse
        // order of SetUp. Without this the zero wait would leak into later tests in the same
        // process.
        qiro::runs::RunRetryWaitMs() = m_wait;
        ChooserSessionTest::TearDown();
    }

    // Flattens the message boxes into lines, which lets a test compare texts without knowing which
    // line break was used. A box with "a\r\n\r\nb" gives "a" and "b": a run of breaks counts as
    // one and empty parts are dropped. The number of boxes is lost this way, so tests that care
    // about it look at dialogs.messages() directly.
    QStringList shownLines()
    {
        QStringList lines;
        for (const QString &message : dialogs.messages())
            lines << message.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
        return lines;
    }

    // Radio buttons and check boxes react just to their indicator and label, not to their whole
    // width. A click in the centre of a wide one with a short text can miss, so this one lands 6
    // pixels from the left edge at half height, on the indicator. Ordinary push buttons are
    // clicked with plain QTest::mouseClick.
    static void click(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Opens the IRIS window from its menu item and lets the user act in it.
    void iris(const std::function<void(Tiris_export_import_frm *)> &act)
    {
        // The handler has to exist before the opener is called, because the call returns after the
        // modal window has closed. Everything in act therefore runs inside the window's own event
        // loop, and results a test wants later must be copied out of the window there.
        OnModal<Tiris_export_import_frm> user([&](Tiris_export_import_frm *w) {
            act(w);
            // A run started from the menu leaves the window open, so the helper closes it once act
            // is done. An act that returns early, for instance through a failed ASSERT in its own
            // lambda, still gets here and does not leave the window standing.
            QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
        });
        // The menu opener reports true although the window was left with Cancel. The result says
        // that the window was opened, not that a run succeeded, so tests check the outcome by
        // files, messages and sent calls.
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_iris_export_import"), {},
                                         QStringLiteral("interfaces")));
        EXPECT_TRUE(user.answered());
    }

    // GoogleTest builds a new fixture object for each test, so every test starts with an empty
    // folder of its own. This is why the tests may count the files in it and expect exactly one.
    // The folder is deleted with the object.
    QTemporaryDir exportDir;
    int m_wait = 0;
    qiro::test::QuickJobsLog m_jobsLog;
};

TEST_F(ManufacturerRunsTest, IrisStockExportWithoutABrandRunsForKiaAndSkipsTheMissingHyundai)
{
    // A dealership that does not sell Hyundai.
    serverSql(QStringLiteral(
        "delete from site_brand where brand_id in (select brand_id from ncar_brand where brand = "
        "'HYUNDAI')"));
    // Logging in comes after the delete, so the session begins without that brand. With the order
    // turned round the session could still hold the brand it read at login.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Takes away the calls that the login made. The sent calls checked further down then come from
    // the window alone.
    takeSent();
    QString dealer;
    iris([&](Tiris_export_import_frm *w) {
        w->deExportDir->setText(exportDir.path());
        w->dblcmb_brand->setFocus();
        // Delete empties the brand combo, which is what puts the run into its "no brand chosen"
        // mode.
        QTest::keyClick(w->dblcmb_brand, Qt::Key_Delete);
        click(w->rbInventory);
        EXPECT_TRUE(w->deExportDir->isVisible());
        EXPECT_FALSE(w->rgPartnerExport->isVisible());
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        // Read after the run, when the field shows a dealer code although no brand is chosen in
        // the combo.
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
    // The parameter at index 1 is the brand key. 2 is the key other tests give to SetKeyValue to
    // get the dealer code K41910. Together with the size check this proves that one brand was
    // asked for and the missing one produced no call.
    EXPECT_EQ(sent.at(0).at(1).toInt(), 2);
    // A finished run stores its folder in the profile. The unattended run depends on that entry,
    // since nobody is there to type a folder.
    EXPECT_EQ(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("iris_export_dir"), QString()),
              exportDir.path());
}

TEST_F(ManufacturerRunsTest, IrisRefusesAStartWithoutOperationOrWithAMissingFolder)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A name inside the valid temporary folder that is never created, so it is certain to be
    // missing on whatever machine runs the test.
    const QString gone = exportDir.filePath(QStringLiteral("nincs"));
    takeSent();
    iris([&](Tiris_export_import_frm *w) {
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        // Compared inside the window, before the second attempt adds its own message. The first
        // start is made with no operation chosen, and this has to be the single complaint so far.
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Művelet típusa required!")});
        click(w->rbMovements);
        EXPECT_TRUE(w->rgPartnerExport->isVisible());
        w->deExportDir->setText(gone);
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        // The refusal must leave OK usable, so that the user can correct the folder and start
        // again in the same window.
        EXPECT_TRUE(w->okbtn->isEnabled());
    });
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().at(1).contains(gone)) << dialogs.messages().at(1).toStdString();
    EXPECT_TRUE(qiro::test::paramsOf(takeSent(), QStringLiteral("Iris.send_process_order_information")).isEmpty());
}

TEST_F(ManufacturerRunsTest, IrisRefusesAChosenBrandWithoutADealerCodeAndGivesAJobThatNeverStartsUpAfterFiveCalls)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    takeSent();
    iris([&](Tiris_export_import_frm *w) {
        // The brand the demo has no IRIS dealer code for: refused before anything is sent.
        w->dblcmb_brand->SetKeyValue(1);
        // The brand with key 1 has no row with a dealer code, so the field stays empty and the
        // check in the window itself stops the run.
        EXPECT_TRUE(w->eDealerCode->text().isEmpty());
        w->deExportDir->setText(exportDir.path());
        click(w->rbInventory);
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        // A refused brand does not suppress the closing line: the run over the brands still ends
        // normally, with the refusal shown before it.
        EXPECT_EQ(shownLines(), (QStringList{QStringLiteral("Dealer kód required!"),
                                             QStringLiteral("Feldolgozás befejeződött!")}));
        // Besides checking that nothing was sent, takeSent empties the record here, and
        // dialogs.clear does the same for the messages. The five calls and the two lines checked
        // after the window closes then belong to the second start alone.
        EXPECT_TRUE(qiro::test::paramsOf(takeSent(), QStringLiteral("Iris.send_process_parts_inventory")).isEmpty());
        dialogs.clear();
        // Kia's code is shown, and the importer no longer knows it: no job ever starts.
        w->dblcmb_brand->SetKeyValue(2);
        EXPECT_EQ(w->eDealerCode->text(), QStringLiteral("K41910"));
        // The row is removed while the window already shows the code. The window's own check
        // passes and the start is turned down by the server. Deleted before SetKeyValue, the field
        // would be empty and the run would stop at the dealer code check as above, with no call
        // made.
        serverSql(QStringLiteral("delete from iris_dealer_code where brand_id = 2"));
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
    });
    // Puts back the row removed above.
    serverSql(QStringLiteral("insert into iris_dealer_code values (1, 2, 'K41910')"));
    // One call for each attempt to start the job: the run stops asking after the fifth. With the
    // retry wait at 0 from SetUp the five follow each other at once.
    EXPECT_EQ(qiro::test::paramsOf(takeSent(), QStringLiteral("Iris.send_process_parts_inventory")).size(), 5);
    EXPECT_EQ(shownLines(), (QStringList{QStringLiteral("A IRIS készlet generálás nem indítható"),
                                         QStringLiteral("Feldolgozás befejeződött!")}));
    EXPECT_TRUE(QDir(exportDir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ManufacturerRunsTest, IrisRunModeExportsMovementsUnattendedAndClosesWithOk)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Both the folder and the brand must be in place before the window opens, because in run mode
    // no one can choose them. The folder comes from the profile entry that an attended run writes.
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("iris_export_dir"), exportDir.path());
    dm->SwitchBrandByName(QStringLiteral("KIA"));
    QString countdownText;
    OnModal<Tfrm_countdown> countdown([&](Tfrm_countdown *w) {
        countdownText = w->mMemo->toPlainText();
        // Zero as the remaining time ends the countdown, so the test need not sit through it. The
        // text is copied first, while the window still exists.
        w->cueTimeToClose->setText(QStringLiteral("0"));
    });
    // The first parameter switches the unattended mode on and the second names the export to run.
    // The iris helper is not used here because it presses Cancel, whereas this window must close
    // by itself and report true.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tiris_export_import_frm"),
                                     {true, QStringLiteral("Iris_export_prtlns")}, QStringLiteral("interfaces")));
    EXPECT_TRUE(countdown.answered());
    const QStringList files = QDir(exportDir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.at(0).startsWith(QStringLiteral("prtlns_K41910_")));
    EXPECT_TRUE(countdownText.contains(QStringLiteral("A program automatikusan bezárja"))) << countdownText.toStdString();
    // Unattended, not even the closing message may appear: a message box would wait for a user and
    // hold up the run.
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
        // The block closes the file at its end, which flushes the content to disk before the
        // window reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("26300-35505;4\n97133-D3000;2\n");
    }
    // The expected brand is taken from the session, while the combo is set to 2 further down. The
    // document sent to the server must follow the session and not the combo.
    const int brand = dm->CurrentBrandId();
    takeSent();
    // The job's log opens as a modal window on top of the import window while the click on OK is
    // still being handled. Its handler therefore has to be waiting before the import window is
    // opened, or nothing would close the log.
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
    // The document carries the bare file name. The folder on the user's machine is cut off before
    // it reaches the server.
    EXPECT_EQ(doc.value(QStringLiteral("file_name")).toString(), QStringLiteral("npo_41915.txt"));
    EXPECT_EQ(doc.value(QStringLiteral("brand_id")).toInt(), brand);
    EXPECT_EQ(doc.value(QStringLiteral("site_id")).toInt(), dm->CurrentSiteId());
    EXPECT_EQ(shownLines(), QStringList{QStringLiteral("Feldolgozás befejeződött!")});
}

TEST_F(ManufacturerRunsTest, IrisListsShowWhatTheExportsSend)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    dm->SwitchBrandByName(QStringLiteral("KIA"));
    // Both openers end in the same list window class, so one handler serves them. They get no
    // parameters, which is why the brand is set on the session beforehand.
    for (const char *opener : {"Open_iris_store", "Open_iris_store_move"}) {
        int rows = 0;
        QString first;
        OnModal<TRunRowsList> list([&](TRunRowsList *w) {
            // The window may be on screen before its rows have come, so the handler waits up to 5
            // seconds for the first of them instead of reading the count at once.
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

TEST_F(ManufacturerRunsTest, WebconnectSendsEmptyDatesAsEmptyTextsAndShowsThePasswordMasked)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    takeSent();
    OnModal<Tserver_jobs_view_frm> log([](Tserver_jobs_view_frm *w) { w->reject(); });
    OnModal<Tpsa_webconnect_export_frm> user([&](Tpsa_webconnect_export_frm *w) {
        // Both ends of the period start out as yesterday. Should the day change between opening
        // the window and this check, the two dates would differ.
        EXPECT_EQ(qiro::ToOptionalQDate(w->deFrom->Date()), qiro::ClockToday().addDays(-1));
        EXPECT_EQ(qiro::ToOptionalQDate(w->deTo->Date()), qiro::ClockToday().addDays(-1));
        EXPECT_EQ(w->eFileName->text(), QStringLiteral("webconnect_41920.csv"));
        EXPECT_TRUE(w->eUrl->isReadOnly());
        EXPECT_EQ(w->ePassword->echoMode(), QLineEdit::Password);
        EXPECT_NE(w->ePassword->text(), QStringLiteral("demo-ftp-41920")) << "the password stays on the server";
        w->deFrom->SetDate(NoDate);
        w->deTo->SetDate(NoDate);
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_psa_webconnect_export"), {}, QStringLiteral("interfaces")));
    EXPECT_TRUE(user.answered());
    EXPECT_TRUE(log.answered());
    const auto sent = qiro::test::paramsOf(takeSent(), QStringLiteral("psa_webconnect_interface.execute"));
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject options = sent.at(0).at(0).toObject().value(QStringLiteral("options")).toObject();
    // Compared as QJsonValue and not through toString(). toString() gives an empty text for a
    // missing key and for null as well, so it would hide the difference. This way the key has to
    // be present and hold a text.
    EXPECT_EQ(options.value(QStringLiteral("modification_date_from")), QJsonValue(QString()));
    EXPECT_EQ(options.value(QStringLiteral("modification_date_to")), QJsonValue(QString()));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(ManufacturerRunsTest, NeteqcRefusesToStartWhileASettingIsMissingAndListsItsRows)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    takeSent();
    OnModal<Tpsa_webconnect_export_frm> user([&](Tpsa_webconnect_export_frm *w) {
        EXPECT_EQ(w->eUser->text(), QStringLiteral("neteqc41921"));
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        // The window's own focus: whether it is the active one again once the message
        // closes is the window system's affair.
        EXPECT_EQ(w->focusWidget(), w->ePassword);
        // No run took place, so the window is still open and needs a click on Cancel to let the
        // opener return.
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    // Opened by its class name with false, the window runs attended, and the opener's result tells
    // whether a run was made. Leaving with Cancel gives false. The menu openers with the "Open_"
    // prefix give true in the same situation.
    EXPECT_FALSE(TModuleOpeners::Call(nullptr, QStringLiteral("Tpsa_neteqc_export_frm"), {false}, QStringLiteral("interfaces")));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("FTP jelszó required!")});
    EXPECT_TRUE(qiro::test::paramsOf(takeSent(), QStringLiteral("psa_neteqc_interface.execute")).isEmpty());

    // The second half opens the list of the same interface. A missing setting stops the export but
    // not the list, which still shows its rows.
    int rows = 0;
    OnModal<TRunRowsList> list([&](TRunRowsList *w) {
        QIRO_WAIT_TRUE(w->rows->RecordCount() > 0, 5000);
        rows = w->rows->RecordCount();
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_psa_neteqc_view"), {}, QStringLiteral("interfaces")));
    EXPECT_EQ(rows, 2);
    const auto asked = qiro::test::paramsOf(takeSent(), QStringLiteral("psa_neteqc_interface.get_neteqc_data"));
    // The earlier takeSent call emptied the record, so this single request is the list's own.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0).at(1).toString(), QStringLiteral("P41921"));
    EXPECT_EQ(asked.at(0).at(2).toString(), QStringLiteral("y"));
}

TEST_F(ManufacturerRunsTest, PrismSendsTheEditedConnectionData)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    takeSent();
    OnModal<Tserver_jobs_view_frm> log([](Tserver_jobs_view_frm *w) { w->reject(); });
    OnModal<Tnissan_prism_export_frm> user([&](Tnissan_prism_export_frm *w) {
        EXPECT_EQ(w->eSequence->text(), QStringLiteral("41930"));
        EXPECT_EQ(qiro::ToOptionalQDate(w->deFrom->Date()), qiro::ClockToday());
        // Selecting the whole text first makes the typed characters replace the old address
        // instead of being inserted into it. Typing goes the way of a user's edit, while setText
        // would not emit textEdited.
        w->eUrl->selectAll();
        QTest::keyClicks(w->eUrl, QStringLiteral("https://prism2.demo.example"));
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_nissan_prism_export"), {}, QStringLiteral("interfaces")));
    EXPECT_TRUE(log.answered());
    const auto sent = qiro::test::paramsOf(takeSent(), QStringLiteral("nissan_prism_interface.execute"));
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject options = sent.at(0).at(0).toObject().value(QStringLiteral("options")).toObject();
    EXPECT_EQ(options.value(QStringLiteral("url")).toString(), QStringLiteral("https://prism2.demo.example"));
    EXPECT_EQ(options.value(QStringLiteral("sequence")).toDouble(), 41930.0);
    EXPECT_EQ(options.value(QStringLiteral("franchise_code")).toString(), QStringLiteral("HU41930"));
    // The date field shows the client's own format, but the server gets year, month and day in ISO
    // order whatever that format is.
    EXPECT_EQ(options.value(QStringLiteral("modification_date_from")).toString(),
              qiro::ClockToday().toString(QStringLiteral("yyyy-MM-dd")));
}

TEST_F(ManufacturerRunsTest, FailedCallsNameTheConfigurationOrTheCallAndTheRunStillEndsWithOk)
{
    // Supplies the setting whose absence makes the window refuse to start in the test above.
    // Without this row the run would stop at that check and the injected fault would never be
    // reached.
    serverSql(QStringLiteral("insert into manufacturer_interface_setting values ('psa_neteqc', 'ftp_pass', 'teszt-41921')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    struct Case
    {
        const char *fault;
        QString shown;
    };
    // Two kinds of failure with different wording. A fault text that begins with
    // "UnknownInterface" leads to the message about the settings, while another error names the
    // call that failed.
    const Case cases[] = {
        {"UnknownInterface: psa_neteqc_interface",
         QStringLiteral("Hibás / hiányos a(z) qiro-psa_webconnect interface beállítása! Kérem értesítse az üzelemtető "
                        "céget!")},
        {"ORA-20999: az FTP kiszolgáló nem elérhető",
         QStringLiteral("Error while running \"psa_neteqc_interface.execute\", interface unsuccessful!")}};
    for (const Case &c : cases) {
        dialogs.clear();
        // The last argument ties the fault to the export's own call, so other calls the window
        // makes while opening go through undisturbed.
        server.injectFault(QStringLiteral("error"), 1, 0, QString::fromUtf8(c.fault), 0,
                           QStringLiteral("psa_neteqc_interface.execute"));
        // Unattended: the failure is shown, the countdown follows and closes the window.
        OnModal<Tfrm_countdown> countdown([&](Tfrm_countdown *w) { w->cueTimeToClose->setText(QStringLiteral("0")); });
        // The result is true even though the call failed: in run mode the window ends with Ok once
        // the countdown is over, so the result cannot be read as success of the export.
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tpsa_neteqc_export_frm"), {true},
                                         QStringLiteral("interfaces")))
            << c.fault;
        EXPECT_TRUE(countdown.answered()) << c.fault;
        ASSERT_EQ(dialogs.messages().size(), 1) << c.fault;
        // The message begins with the client's wording and carries the server's text further on.
        // That is why one check looks at the start and the next one searches the whole message.
        EXPECT_TRUE(dialogs.messages().at(0).startsWith(c.shown)) << dialogs.messages().at(0).toStdString();
        EXPECT_TRUE(dialogs.messages().at(0).contains(QString::fromUtf8(c.fault))) << c.fault;
    }
}

TEST(SuzukiReport, TheFileNameFollowsTheClientsDateFormat)
{
    struct Case
    {
        QString from, to;
        QChar separator;
        QString name;
    };
    // The separator is taken out of both dates and the digits keep the order of the client's
    // format. "2031.04.07." loses its trailing dot too and becomes 20310407, whereas "07/04/2031"
    // becomes 07042031. The names therefore sort by date only with a year-first format.
    const Case cases[] = {
        {QStringLiteral("2031.04.07."), QStringLiteral("2031.04.07."), u'.',
         QStringLiteral("suzuki_service_crm_BP_20310407_20310407.csv")},
        {QStringLiteral("2031-04-01"), QStringLiteral("2031-04-30"), u'-',
         QStringLiteral("suzuki_service_crm_BP_20310401_20310430.csv")},
        {QStringLiteral("07/04/2031"), QStringLiteral("08/04/2031"), u'/',
         QStringLiteral("suzuki_service_crm_BP_07042031_08042031.csv")}};
    for (const Case &c : cases)
        EXPECT_EQ(qiro::runs::SuzukiReportFileName(QStringLiteral("BP"), c.from, c.to, c.separator), c.name);
}

TEST_F(ManufacturerRunsTest, SuzukiReportStopsOnAMissingFolderAndDownloadsTheNamedFile)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    takeSent();
    const QString gone = exportDir.filePath(QStringLiteral("nincs"));
    QString from;
    OnModal<Tsuzuki_crm_service_report> user([&](Tsuzuki_crm_service_report *w) {
        w->deExportDir->setText(gone);
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        // Checked between the two starts. The missing folder must stop the run before the report
        // is asked for, not when the file is about to be written.
        EXPECT_TRUE(qiro::test::paramsOf(takeSent(), QStringLiteral("brand_suzuki_service_report.send_suzuki_service_report"))
                        .isEmpty());
        w->deExportDir->setText(exportDir.path());
        // Keeps the date exactly as the window shows it, in the client's format, because the file
        // name is built from that text.
        from = w->deFrom->text();
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_crm_service_report"), {}, QStringLiteral("interfaces")));
    const QStringList files = QDir(exportDir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString site = serverValue(QStringLiteral("select code from site where site_id = %1").arg(dm->CurrentSiteId()));
    // Removes the client's date separator the way the window does, so the test holds under any
    // date format set on the machine.
    const QString day = QString(from).remove(TFormatSettings::Current().DateSeparator);
    // "%2" stands in the pattern twice and arg() fills both places with the same day. The check
    // therefore also says that the period offered by default is a single day.
    EXPECT_EQ(files.at(0), QStringLiteral("suzuki_service_crm_%1_%2_%2.csv").arg(site, day));
    // One message for each start: the complaint about the missing folder, then the name of the
    // exported file.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().at(0).contains(gone));
    EXPECT_TRUE(dialogs.messages().at(1).contains(QStringLiteral("Exportált állomány: "))) << dialogs.messages().at(1).toStdString();
    // The profile keeps the folder of the successful run, not the missing one tried first.
    EXPECT_EQ(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("suzuki_service_report_dir"), QString()),
              exportDir.path());
}

TEST_F(ManufacturerRunsTest, DimsImportArchivesInNameOrderOnlyTheFilesWhoseJobFinished)
{
    QTemporaryDir importDir, archiveDir;
    ASSERT_TRUE(importDir.isValid() && archiveDir.isValid());
    // An ASSERT inside this lambda leaves the lambda and not the test. If a file could not be
    // written, the test would go on and fail at the later checks on the folders.
    const auto put = [&](const char *name, const QByteArray &content) {
        QFile file(importDir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    // The second file by name is written first, so an import that followed the order of creation
    // would put b before a and fail the check on the order.
    put("dims_b_41952.txt", "RM-41952;A2761800009;1\n");
    put("dims_a_41951.txt", "RM-41951;A0004770701;2\n");
    // A line the server's job cannot process. The file is the last one by name, so both good files
    // are handled before the failure.
    put("dims_c_41953.txt", "HIBA\n");
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The log of a job that failed stays open for the user: closed here once it says so.
    QTimer closer;
    int closedFailed = 0;
    // Runs inside the event loops of the modal windows, while the click on OK further down is
    // still being handled. The cast gives null when another window is on top, and a log whose rows
    // are not loaded yet is left for the next tick.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *log = qobject_cast<Tserver_jobs_view_frm *>(QApplication::activeModalWidget());
        TDataSet *rows = log ? log->qryHistory() : nullptr;
        // Just the "failed" state is closed from here. A log whose job ended well has to close by
        // itself; if it stayed open, the run would hang at that file.
        if (rows && rows->Active() && !rows->IsEmpty() &&
            rows->FieldByName(QStringLiteral("status"))->AsString() == QLatin1String("failed")) {
            ++closedFailed;
            log->reject();
        }
    });
    closer.start(100);
    QString dealer;
    OnModal<Tmercedes_dims_export_import_frm> user([&](Tmercedes_dims_export_import_frm *w) {
        dealer = w->eDealerCode->text();
        // Switching to the initial run and back shows that the start date belongs to the initial
        // run and is hidden for the daily one. The run that follows is the daily one.
        click(w->rbInitial);
        EXPECT_TRUE(w->deFromDate->isVisible());
        click(w->rbDaily);
        EXPECT_FALSE(w->deFromDate->isVisible());
        w->deExportDir->setText(exportDir.path());
        w->deImportDir->setText(importDir.path());
        w->deArchiveDir->setText(archiveDir.path());
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_mercedes_dims_export_import"), {},
                                     QStringLiteral("interfaces")));
    EXPECT_EQ(dealer, QStringLiteral("D41950"));
    // One failed job, one log closed by the timer. A higher count would mean that a good file had
    // failed as well.
    EXPECT_EQ(closedFailed, 1);
    // rowid gives the order in which the server stored the files. The inner select does the
    // ordering because group_concat itself has none. The underscore is escaped, as in LIKE it
    // would otherwise stand for any character. The failed file is in the list too: it did reach
    // the server.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(file_name, ',') from (select file_name from "
                                         "dims_received_file where file_name like 'dims\\_%' escape '\\' order by rowid)")),
              QStringLiteral("dims_a_41951.txt,dims_b_41952.txt,dims_c_41953.txt"));
    EXPECT_EQ(QDir(archiveDir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("dims_a_41951.txt"), QStringLiteral("dims_b_41952.txt")}));
    // The file whose job failed stays where it was, so it can be corrected and imported again.
    EXPECT_EQ(QDir(importDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("dims_c_41953.txt")});
    // The export's file came, but the closing message lists only the imported files.
    EXPECT_EQ(QDir(exportDir.path()).entryList(QDir::Files).size(), 1);
    // The label stands before the first file and the second follows on a line of its own without
    // it. Three lines are expected in all, and the failed file is not among them.
    EXPECT_EQ(shownLines(), (QStringList{QStringLiteral("Feldolgozás befejeződött!"),
                                         QStringLiteral("Importált állomány: ") + importDir.filePath(QStringLiteral("dims_a_41951.txt")),
                                         importDir.filePath(QStringLiteral("dims_b_41952.txt"))}));
}

// The services other areas call for the Mercedes exchanges open the same windows as the menu.
TEST_F(ManufacturerRunsTest, TheMercedesServicesOpenTheDimsAndCallbackWindows)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Hides the fixture's member of the same name, so the check at the end of the test reads this
    // recorder.
    qiro::test::MessageDialogRecorder dialogs;
    const struct
    {
        const char *window;
        std::function<void()> open;
    } cases[] = {
        {"mercedes_dims_export_import_frm", [] { TInterfacesServices::OpenMercedesDimsWindow(nullptr, 0); }},
        {"mercedes_callback_frm", [] { TInterfacesServices::OpenMercedesCallbackWindow(nullptr, 0); }},
    };
    for (const auto &c : cases) {
        QString shown;
        // The handler waits for the common base class, so the same code catches either window.
        // Which one came is then told by its object name.
        OnModal<TZForm> window([&](TZForm *w) {
            shown = w->objectName();
            if (auto *dims = qobject_cast<Tmercedes_dims_export_import_frm *>(w))
                QTest::mouseClick(dims->cancelbtn, Qt::LeftButton);
            else
                w->reject();
        });
        c.open();
        EXPECT_TRUE(window.answered()) << c.window;
        EXPECT_EQ(shown, QLatin1String(c.window));
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

// Before anyone logs in (or after the session ended) the DIMS window has no make to switch
// to and no site to read: its openers say so instead of building the window.
TEST_F(ManufacturerRunsTest, WithoutASessionTheDimsOpenersSaySoAndOpenNoWindow)
{
    // Makes sure of the precondition: after SetUp there is no session object. If one were left
    // over, the openers would build the window and the test would not check what it is meant to.
    ASSERT_EQ(Tdata_mod::Instance(), nullptr);
    const struct
    {
        const char *opener;
        std::function<void()> open;
    } cases[] = {
        {"service", [] { TInterfacesServices::OpenMercedesDimsWindow(nullptr, 0); }},
        {"menu",
         [] {
             TModuleOpeners::Call(nullptr, QStringLiteral("Open_mercedes_dims_export_import"), {},
                                  QStringLiteral("interfaces"));
         }},
        {"batch",
         [] {
             EXPECT_FALSE(TModuleOpeners::Call(nullptr, QStringLiteral("Tmercedes_dims_export_import_frm"),
                                               {true}, QStringLiteral("interfaces")));
         }},
    };
    for (const auto &c : cases) {
        // A fresh recorder in each round, so the comparison below sees the message of this opener
        // alone and no leftovers from the one before.
        qiro::test::MessageDialogRecorder shown;
        bool windowOpened = false;
        // No window is expected. The handler is there for the failing case: a window that did open
        // is noted and closed at once, instead of blocking the test in its modal loop.
        OnModal<Tmercedes_dims_export_import_frm> window([&](Tmercedes_dims_export_import_frm *w) {
            windowOpened = true;
            w->reject();
        });
        c.open();
        EXPECT_FALSE(windowOpened) << c.opener;
        EXPECT_EQ(shown.messages(), QStringList{QStringLiteral("Nincs bejelentkezve")}) << c.opener;
    }
}

TEST_F(ManufacturerRunsTest, KompaktZollButtonsEachCopyTheirFileAndAnUnsetFolderOnlySaysSo)
{
    // The folder is a system parameter on the server, so it is written before the login.
    serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'kompakt_zoll_export_dir'")
                  .arg(exportDir.path()));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    OnModal<Tkompaktzoll_params_frm> user([&](Tkompaktzoll_params_frm *w) {
        QTest::mouseClick(w->btnCustomers, Qt::LeftButton);
        QTest::mouseClick(w->btnParts, Qt::LeftButton);
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_kompaktzoll_params"), {}, QStringLiteral("interfaces")));
    // Sorted by name, which puts the parts file (KZ_ART_) before the customer file (KZ_CUS_),
    // although the customers were copied first. The messages keep the order of the clicks, so
    // message 0 names files.at(1).
    const QStringList files = QDir(exportDir.path()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files.at(0).startsWith(QStringLiteral("KZ_ART_")) && files.at(0).endsWith(QStringLiteral(".csx")));
    EXPECT_TRUE(files.at(1).startsWith(QStringLiteral("KZ_CUS_")));
    QFile customers(exportDir.filePath(files.at(1)));
    ASSERT_TRUE(customers.open(QIODevice::ReadOnly));
    // The search goes over raw bytes. An accented name is found only if the file has it in the
    // encoding of this source text.
    EXPECT_TRUE(customers.readAll().contains("Kovács János"));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().at(0), QStringLiteral("A jövedéki partner export fájl sikeresen elmentésre került %1 néven a %2 mappába")
                                            .arg(files.at(1), exportDir.path()));
    // The parameter is changed for the second half, so the session is ended and a new one started
    // after the update.
    logout();

    serverSql(QStringLiteral("update system_params set str_value = null where code = 'kompakt_zoll_export_dir'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    dialogs.clear();
    // No handler is prepared, as no window may appear: with the folder unset the opener answers
    // with the message alone.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_kompaktzoll_params"), {}, QStringLiteral("interfaces")));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Nincs beállítva a \"Kompakt Zoll interfész export mappája\" rendszerkapcsoló")});
}

TEST(MliImport, CodesEmptyRowsAndTheLogName)
{
    // The code is trimmed, filled with zeros on the left to three digits, and cut to its last
    // three. " 12 " gives "012", "12345" gives "345", and an empty cell gives "000", so an empty
    // row cannot be told from the code alone.
    const std::pair<const char *, const char *> codes[] = {
        {"7", "007"}, {"12345", "345"}, {" 12 ", "012"}, {"101", "101"}, {"", "000"}};
    for (const auto &[cell, code] : codes)
        EXPECT_EQ(qiro::runs::MliCode(QString::fromUtf8(cell)), QString::fromUtf8(code)) << cell;

    // Turns a list of texts into rows of one cell each, the shape in which WalkMliBlock gets a
    // block of the sheet. An empty text makes an empty row.
    const auto rowsOf = [](const QStringList &a) {
        QList<QVariantList> rows;
        for (const QString &cell : a)
            rows << QVariantList{cell};
        return rows;
    };
    // Notes the index of each row handed to the visitor, so the test can tell which rows were
    // passed over. The list is only appended to, hence the clear() between two walks.
    const auto walk = [](const QList<QVariantList> &rows, QList<int> &seen) {
        return qiro::runs::WalkMliBlock(rows, [&seen](int i) { seen << i; }, [] { return true; });
    };
    QList<int> seen;
    // Two empty rows do not end it, three do.
    EXPECT_TRUE(walk(rowsOf({"7", "", "", "12", "", "", "", "345"}), seen));
    // Row 0 is handled, rows 1 and 2 are empty, and row 3 starts the count again. Rows 4, 5 and 6
    // make three in a row and end the walk, so "345" at index 7 is never visited.
    EXPECT_EQ(seen, (QList<int>{0, 3}));
    seen.clear();
    // False means that the end was not found. Here the block closes with two empty rows, and they
    // are not carried over into the block that follows.
    EXPECT_FALSE(walk(rowsOf({"7", "", "", "12", "", ""}), seen)) << "the count starts anew in the next block";
    EXPECT_EQ(seen, (QList<int>{0, 3}));

    // The extension is cut from the file name and "log.txt" is put straight after it, with no dot
    // or space between. The dot in the folder "akcio.2026" must not be taken for the start of an
    // extension, which the next case shows with a name that has none. Quotation marks around a
    // path are dropped.
    EXPECT_EQ(qiro::runs::MliLogFileName(QStringLiteral("/adat/akcio.2026/engedmeny.xlsx")),
              QStringLiteral("/adat/akcio.2026/engedmenylog.txt"));
    EXPECT_EQ(qiro::runs::MliLogFileName(QStringLiteral("/adat/akcio.2026/engedmeny")),
              QStringLiteral("/adat/akcio.2026/engedmenylog.txt"));
    EXPECT_EQ(qiro::runs::MliLogFileName(QStringLiteral("\"c:/a/b.xls\"")), QStringLiteral("c:/a/blog.txt"));
}

// Adds the office packages, which the discount import needs for reading workbooks, and the helpers
// that write such a workbook and run the import on it.
class PartnerImportsTest : public ManufacturerRunsTest
{
protected:
    void SetUp() override
    {
        ManufacturerRunsTest::SetUp();
        RegisterOfficePackages();
    }

    // A workbook of the header E4.. and the rows from row 5 (columns A..G).
    QString workbook(const QStringList &header, const QList<QStringList> &rows)
    {
        qiro::office::WorkbookData data;
        qiro::office::WorkbookSheet *sheet = data.AddSheet(QStringLiteral("Munka1"));
        // CellRef counts from zero: row 3 and column 4 are the cell E4. An empty header text still
        // writes a cell, which leaves a gap between two customer types.
        for (int c = 0; c < header.size(); ++c)
            sheet->CellRef(3, 4 + c).value = header.at(c);
        // Row 4 counted from zero is row 5 of the sheet. Empty texts are skipped, so a row given
        // as {} has no cells at all, as a blank row in a real workbook would.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c)
                if (!rows.at(r).at(c).isEmpty())
                    sheet->CellRef(4 + r, c).value = rows.at(r).at(c);
        // The name is fixed because the import puts its log beside the workbook: this one yields
        // engedmenylog.txt in the same folder.
        const QString path = exportDir.filePath(QStringLiteral("engedmeny.xlsx"));
        qiro::office::WriteWorkbookFile(data, path);
        return path;
    }

    // Opens the import from its menu item, starts it and reports whether it closed itself.
    bool runMli(const QString &path, QString &memo)
    {
        bool closedItself = false;
        OnModal<TMLI_discountimport_frm> user([&](TMLI_discountimport_frm *w) {
            w->feFile->setText(path);
            QTest::mouseClick(w->btnStart, Qt::LeftButton);
            // The click returns when the whole import is over, so the window's visibility tells
            // the outcome: hidden after a clean run, still shown when there were problems. The log
            // text can be read in both cases, as the window object still exists inside the
            // handler.
            closedItself = !w->isVisible();
            memo = w->mLog->toPlainText();
            if (!closedItself) {
                // After a run Stop is off and Start reads "Ok": it closes the window.
                EXPECT_FALSE(w->btnStop->isEnabled());
                EXPECT_EQ(w->btnStart->text(), QStringLiteral("Ok"));
                QTest::mouseClick(w->btnStart, Qt::LeftButton);
            }
        });
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_MLI_discountimport"), {}, QStringLiteral("interfaces")));
        EXPECT_TRUE(user.answered());
        return closedItself;
    }
};

TEST_F(PartnerImportsTest, MliImportWritesWhatItCanLogsTheRestAndStaysOpen)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The discounts start in column E, one column for each customer type named in the header.
    // "XXX" is an unknown type, 999 an unknown code, "sok" not a number, and the row 345 has no
    // discount. Row 7 is the one line that can be written.
    const QString path = workbook({QStringLiteral("MAG"), QStringLiteral("XXX")},
                                  {{QStringLiteral("7"), {}, {}, {}, QStringLiteral("10")},
                                   {QStringLiteral("999"), {}, {}, {}, QStringLiteral("5")},
                                   {},
                                   {},
                                   {QStringLiteral("12"), {}, {}, {}, QStringLiteral("sok")},
                                   {QStringLiteral("345")},
                                   {},
                                   {},
                                   {},
                                   {QStringLiteral("101"), {}, {}, {}, QStringLiteral("20")}});
    QString memo;
    EXPECT_FALSE(runMli(path, memo));
    // The unknown customer type is reported once for its column and not again at each row. The
    // lines show the code as typed in the sheet, "12", while the database gets the three-digit
    // form.
    EXPECT_EQ(memo.split(u'\n'), (QStringList{QStringLiteral(" Custype code XXX not found"),
                                               QStringLiteral(" MLI 999 not found. "),
                                               QStringLiteral(" 12 - MAG: invalid number in the column E: sok "),
                                               QStringLiteral(" 345 - MAG: No discount defined")}));
    // Three empty rows ended it before "101".
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(mli_code || '=' || discount) from mli_discount where custype_id = 1")),
              QStringLiteral("007=10"));
    // The log file holds more than the window: it has the successful row as well, whereas the
    // window lists the problems alone.
    QFile log(exportDir.filePath(QStringLiteral("engedmenylog.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Start import file ") + path)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("7 - MAG: 10 OK"))) << text.toStdString();
}

TEST_F(PartnerImportsTest, ACleanMliImportClosesByItself)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // F4 is empty between the two types. The gap does not end the header, and the value in column
    // G still goes to the type named in G4, so 15 and 25 are stored for two different types.
    const QString path = workbook({QStringLiteral("MAG"), {}, QStringLiteral("FLT")},
                                  {{QStringLiteral("12"), {}, {}, {}, QStringLiteral("15"), {}, QStringLiteral("25")}});
    QString memo;
    EXPECT_TRUE(runMli(path, memo));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("\"%1\" import fájl betöltése sikeresen befejeződött!").arg(path)});
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(custype_id || ':' || discount) from (select * from mli_discount "
                                         "where mli_code = '012' order by custype_id)")),
              QStringLiteral("1:15,3:25"));
}

TEST_F(PartnerImportsTest, CompensationImportShowsTheServersProblemsAndKeepsTheWindow)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Uses EXPECT and not ASSERT because the lambda returns the path: an ASSERT needs a function
    // that returns nothing. The file is closed when the lambda ends, before the import reads it.
    const auto write = [this](const char *name, const QByteArray &content) {
        QFile file(exportDir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    const QString bad = write("brovan_41960.csv", "SZ-2026-004199;12500\nhibas sor\n");
    const QString good = write("brovan_41961.csv", "SZ-2026-004201;8400\n");
    qiro::test::EnsureProgressManager();
    qiro::test::TaskCaptions tasks;
    // Set up before the import starts, with the place where the server stores the uploaded file.
    // It listens during the first run, the one with the faulty file.
    FileAtStep processing(QStringLiteral("Feldolgozás"), server.filesDir() + QStringLiteral("/tmp/brovan_41960.csv"));
    QString memo;
    bool stayed = false;
    OnModal<Tbrovan_comp_import_Form> user([&](Tbrovan_comp_import_Form *w) {
        w->feFile->setText(bad);
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
        stayed = w->isVisible();
        memo = w->mResult->toPlainText();
        // After a run with problems the window stays, and a second click on the same button closes
        // it.
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tbrovan_comp_import_Form"), {}, QStringLiteral("interfaces")));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(memo, QStringLiteral("2. sor: hibás adat (hibas sor)"));
    // The file goes to the server as a task of its own, stepping on to the processing.
    EXPECT_TRUE(tasks.Captions().contains(QStringLiteral("Fájl másolás"))) << tasks.Captions().join(u'|').toStdString();
    EXPECT_TRUE(tasks.Steps().contains(QStringLiteral("Feldolgozás"))) << tasks.Steps().join(u'|').toStdString();
    // The copy runs under the task's own caption; the processing step follows it.
    ASSERT_TRUE(processing.FileThere().has_value());
    EXPECT_TRUE(*processing.FileThere()) << "the processing step was shown before the file was on the server";
    OnModal<Tbrovan_comp_import_Form> second([&](Tbrovan_comp_import_Form *w) {
        w->feFile->setText(good);
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
        stayed = w->isVisible();
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tbrovan_comp_import_Form"), {}, QStringLiteral("interfaces")));
    EXPECT_FALSE(stayed);
    // The good line of the faulty file was stored although the line after it was refused, so the
    // import keeps what it can and does not undo the file. Both vouchers appear once, which also
    // shows that the closing click did not import again.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(voucher || '=' || amount) from brovan_compensation "
                                         "where file_name like 'brovan\\_4196%' escape '\\'")),
              QStringLiteral("SZ-2026-004199=12500,SZ-2026-004201=8400"));
}

TEST_F(ManufacturerRunsTest, CeipQueueSearchesBlocksAndUnblocksAndLeavesSentInvoicesAlone)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    takeSent();
    // More than a question: it moves the dataset's cursor and leaves it on the row found, or at
    // the end if there is none. The buttons act on the current row, so the calls below also serve
    // to choose the invoice before UpdateRowButtons.
    const auto rowOf = [](Tjaguar_ceip_export_frm *w, const QString &number) {
        for (w->rows->First(); !w->rows->Eof(); w->rows->Next())
            if (w->rows->FieldByName(QStringLiteral("FILING_PREFIX"))->AsString() == number)
                return true;
        return false;
    };
    OnModal<Tjaguar_ceip_export_frm> user([&](Tjaguar_ceip_export_frm *w) {
        EXPECT_EQ(w->invoiceTypeRows->RecordCount(), 3);
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        EXPECT_FALSE(w->btnSearch->isEnabled());
        const auto search = qiro::test::paramsOf(takeSent(), QStringLiteral("RodiviDOVAVuraviziv.get_export_queue_datas"));
        ASSERT_EQ(search.size(), 1);
        const QJsonObject filter = search.at(0).at(0).toObject();
        // QJsonObject returns its keys in alphabetical order, so this compares the full set.
        // Filters left empty are not sent at all.
        EXPECT_EQ(filter.keys(), (QStringList{QStringLiteral("deleted"), QStringLiteral("sent"), QStringLiteral("state"),
                                              QStringLiteral("to_send")}));
        EXPECT_EQ(filter.value(QStringLiteral("state")).toString(), QStringLiteral("E"));
        EXPECT_EQ(filter.value(QStringLiteral("to_send")).toString(), QStringLiteral("Előkészített"));
        EXPECT_TRUE(rowOf(w, QStringLiteral("SZ-2026-004170")));
        EXPECT_FALSE(rowOf(w, QStringLiteral("SZ-2026-004172"))) << "sent rows are not asked for";
        // The unsuccessful search above left the cursor behind the last row. It is moved back to a
        // real row before the buttons are brought up to date.
        w->rows->First();
        w->UpdateRowButtons();
        EXPECT_TRUE(w->btnBlock->isVisible());
        EXPECT_EQ(w->btnBlock->text(), QStringLiteral("Blokkolás"));
        QTest::mouseClick(w->btnBlock, Qt::LeftButton);
        EXPECT_FALSE(rowOf(w, QStringLiteral("SZ-2026-004170"))) << "blocked, it leaves the prepared ones";

        // Blocked and sent rows too: the blocked one unblocks, the sent one offers nothing.
        QTest::mouseClick(w->cbBlocked, Qt::LeftButton, {}, QPoint(6, w->cbBlocked->height() / 2));
        QTest::mouseClick(w->cbSent, Qt::LeftButton, {}, QPoint(6, w->cbSent->height() / 2));
        EXPECT_TRUE(w->btnSearch->isEnabled()) << "a changed filter asks for a new search";
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        ASSERT_TRUE(rowOf(w, QStringLiteral("SZ-2026-004172")));
        // The cursor stands on the sent invoice now. Block disappears for it while View remains.
        w->UpdateRowButtons();
        EXPECT_FALSE(w->btnBlock->isVisible());
        EXPECT_TRUE(w->btnView->isVisible());
        ASSERT_TRUE(rowOf(w, QStringLiteral("SZ-2026-004170")));
        w->UpdateRowButtons();
        // The same button serves both directions and its caption follows the row: on a blocked
        // invoice it no longer reads as blocking.
        EXPECT_NE(w->btnBlock->text(), QStringLiteral("Blokkolás"));
        QTest::mouseClick(w->btnBlock, Qt::LeftButton);
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_jaguar_ceip_export"), {}, QStringLiteral("interfaces")));
    EXPECT_TRUE(user.answered());
    const auto blocks = qiro::test::paramsOf(takeSent(), QStringLiteral("RodiviDOVAVuraviziv.delete_export_queue"));
    ASSERT_EQ(blocks.size(), 2);
    // Both directions use one server method, told apart by the second parameter: "D" blocks and
    // "U" unblocks. The order of the two calls follows the two clicks.
    EXPECT_EQ(blocks.at(0), (QJsonArray{QStringLiteral("ceip-41970"), QStringLiteral("D")}));
    EXPECT_EQ(blocks.at(1), (QJsonArray{QStringLiteral("ceip-41970"), QStringLiteral("U")}));
    // Unblocking has to empty the date again and not just change a state. coalesce turns the null
    // into a text that can be compared.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(delete_date, 'none') from ceip_export_queue where inv_id = 41970")),
              QStringLiteral("none"));
}

// The invoice types are a check list of the three kinds the report knows, named in the
// default language; the checked ones narrow the search.
TEST_F(ManufacturerRunsTest, CeipInvoiceTypesAreACheckListThatNarrowsTheSearch)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList kinds;
    QMap<QString, QStringList> listed;
    QStringList sentTypes;
    OnModal<Tjaguar_ceip_export_frm> user([&](Tjaguar_ceip_export_frm *w) {
        TDataSet *list = w->ccbInvoiceType->ListDataSet();
        ASSERT_NE(list, nullptr);
        for (list->First(); !list->Eof(); list->Next())
            kinds << list->FieldByName(QStringLiteral("INV_TYPE_ID"))->AsString() + u'=' +
                         list->FieldByName(QStringLiteral("DESCRIPTION"))->AsString();
        for (const char *type : {"2", "8"}) {
            // Chosen in the dropped-down list, as the user does.
            w->ccbInvoiceType->DropDown();
            // The choice of the previous round is cleared, otherwise the second search would ask
            // for both types. CloseUp(true) then accepts the list as a user's confirmation would.
            w->ccbInvoiceType->GetCheckedList()->Clear();
            CheckComboSelectKeys(w->ccbInvoiceType, QLatin1String(type), QStringLiteral(","), true);
            w->ccbInvoiceType->CloseUp(true);
            takeSent();
            QTest::mouseClick(w->btnSearch, Qt::LeftButton);
            const auto search = qiro::test::paramsOf(
                takeSent(), QStringLiteral("RodiviDOVAVuraviziv.get_export_queue_datas"));
            // A search that sent nothing leaves "-" in its place. The list keeps one entry for
            // each round, so a failure shows which of the types it was.
            sentTypes << (search.isEmpty()
                              ? QStringLiteral("-")
                              : search.at(0).at(0).toObject().value(QStringLiteral("inv_type")).toString());
            for (w->rows->First(); w->rows->Active() && !w->rows->Eof(); w->rows->Next())
                listed[QLatin1String(type)]
                    << w->rows->FieldByName(QStringLiteral("FILING_PREFIX"))->AsString();
        }
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_jaguar_ceip_export"), {},
                                     QStringLiteral("interfaces")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(kinds.size(), 3) << kinds.join(u'|').toStdString();
    for (const QString &kind : kinds)
        EXPECT_FALSE(kind.section(u'=', 1).isEmpty()) << kind.toStdString();
    EXPECT_EQ(sentTypes, (QStringList{QStringLiteral("2"), QStringLiteral("8")}));
    // The same invoice must be listed for type 2 and absent for type 8. That shows the filter
    // working on the server and not merely being sent.
    EXPECT_TRUE(listed.value(QStringLiteral("2")).contains(QStringLiteral("SZ-2026-004170")));
    EXPECT_FALSE(listed.value(QStringLiteral("8")).contains(QStringLiteral("SZ-2026-004170")));
}

TEST_F(ManufacturerRunsTest, CeipCriteriaSavedAsTheDefaultSetComeBackOnOpeningAndOnClearing)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The saved rows live in the server's database. The guard removes them when the test body
    // ends, also when an ASSERT leaves it early, and it runs before TearDown, while the server can
    // still be reached.
    const auto cleanup = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 154"));
        serverSql(QStringLiteral("delete from default_ssc_user where ssc_form_id = 154"));
    });
    takeSent();
    QStringList found;
    const auto numbers = [](Tjaguar_ceip_export_frm *w) {
        QStringList out;
        for (w->rows->First(); w->rows->Active() && !w->rows->Eof(); w->rows->Next())
            out << w->rows->FieldByName(QStringLiteral("FILING_PREFIX"))->AsString();
        return out;
    };
    OnModal<Tjaguar_ceip_export_frm> first([&](Tjaguar_ceip_export_frm *w) {
        EXPECT_TRUE(w->CriteriaSetName().isEmpty());
        // The creating worker narrows the queue to her invoices.
        w->edCreateUser->setText(QStringLiteral("Kiss Anna"));
        // The field keeps a shown text and a key of its own. The search sends the key, 2, as
        // create_user, so setting the text alone would not be enough.
        w->edCreateUser->SetCustomValue(2);
        qiro::test::typeText(w->eInvoiceNumber, QStringLiteral("SZ-2026-0041"));
        QTest::mouseClick(w->cbSent, Qt::LeftButton, {}, QPoint(6, w->cbSent->height() / 2));
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        found = numbers(w);
        // The name is asked for in a second modal window on top of the first. Its handler must be
        // ready before the click on the save button, since that click returns only after the name
        // window has closed.
        OnModal<Tssc_saveform> save([](Tssc_saveform *s) {
            qiro::test::typeText(s->e_sscname, QStringLiteral("Kiss Anna számlái"));
            QTest::mouseClick(s->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnSaveCriteria, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_jaguar_ceip_export"), {}, QStringLiteral("interfaces")));
    ASSERT_TRUE(first.answered());
    const auto search = qiro::test::paramsOf(takeSent(), QStringLiteral("RodiviDOVAVuraviziv.get_export_queue_datas"));
    ASSERT_EQ(search.size(), 1);
    EXPECT_EQ(search.at(0).at(0).toObject().value(QStringLiteral("create_user")).toInt(), 2);
    EXPECT_EQ(found, (QStringList{QStringLiteral("SZ-2026-004170"), QStringLiteral("SZ-2026-004171")}));
    // A saved set is stored as several rows. The one without a field id stands for the set itself,
    // and its ssc_id identifies the set.
    const QString setId = serverValue(QStringLiteral("select ssc_id from saved_search_crit where ssc_form_id = 154 and "
                                                     "ssc_field_id is null"));
    ASSERT_FALSE(setId.isEmpty());
    // Makes the set the default of the logged-in user by writing the row directly. The ssc_guid
    // column refers to the ssc_id read above.
    serverSql(QStringLiteral("insert into default_ssc_user (ssc_form_id, ssc_user, ssc_guid) values (154, %1, '%2')")
                  .arg(dm->LoggedUserData().id)
                  .arg(setId));

    QString loadedName, loadedUser, clearedUser, clearedNumber;
    int loadedUserId = 0;
    bool sentBack = false, sentAfterClear = false;
    OnModal<Tjaguar_ceip_export_frm> second([&](Tjaguar_ceip_export_frm *w) {
        // Read before anything is touched: the name, the user and the check mark must already be
        // there from opening the window, with no click on a load button.
        loadedName = w->CriteriaSetName();
        loadedUser = w->edCreateUser->text();
        loadedUserId = w->edCreateUser->CustomValue().toInt();
        sentBack = w->cbSent->isChecked();
        // Moves two filters away from the saved values. Without this, a Clear button that did
        // nothing would pass the checks as well.
        w->eInvoiceNumber->setText(QStringLiteral("X"));
        w->cbSent->setChecked(false);
        QTest::mouseClick(w->btnClear, Qt::LeftButton);
        clearedUser = w->edCreateUser->text();
        clearedNumber = w->eInvoiceNumber->text();
        sentAfterClear = w->cbSent->isChecked();
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_jaguar_ceip_export"), {}, QStringLiteral("interfaces")));
    ASSERT_TRUE(second.answered());
    EXPECT_EQ(loadedName, QStringLiteral("Kiss Anna számlái"));
    EXPECT_EQ(loadedUser, QStringLiteral("Kiss Anna"));
    EXPECT_EQ(loadedUserId, 2);
    EXPECT_TRUE(sentBack);
    // Clearing with a default set brings that set back, not empty filters.
    EXPECT_EQ(clearedUser, QStringLiteral("Kiss Anna"));
    EXPECT_EQ(clearedNumber, QStringLiteral("SZ-2026-0041"));
    EXPECT_TRUE(sentAfterClear);
}

TEST_F(ManufacturerRunsTest, CeipExportRunsUnattendedWithoutASearchAndClosesWithOk)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    takeSent();
    OnModal<Tfrm_countdown> countdown([&](Tfrm_countdown *w) { w->cueTimeToClose->setText(QStringLiteral("0")); });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tjaguar_ceip_export_frm"), {true}, QStringLiteral("interfaces")));
    EXPECT_TRUE(countdown.answered());
    const QList<Sent> sent = takeSent();
    // The unattended run does not fill the list first: the export is started straight away, with a
    // single call and no search before it.
    EXPECT_TRUE(qiro::test::paramsOf(sent, QStringLiteral("RodiviDOVAVuraviziv.get_export_queue_datas")).isEmpty());
    EXPECT_EQ(qiro::test::paramsOf(sent, QStringLiteral("RodiviDOVAVuraviziv.execute")).size(), 1);
    // Both queued invoices have a send date afterwards, so the run really sent them and did not
    // just close with Ok.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ceip_export_queue where inv_id in (41970, 41971) and "
                                         "send_date is not null")),
              QStringLiteral("2"));
}

} // namespace
