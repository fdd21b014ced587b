// The server's EDIFACT import on the reference server: the files of a folder reach the
// file store and the import job is followed to its end, unattended as the run modes run
// it; the kinds without rights, the FCJ rule, the folder checks, a job already running,
// stopping, and viewing a finished job.

#include "chooserfixture.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zfiledit.h"
#include "controls/zstdctrls.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/edifact/edifactserverimport.h"
#include "qtwait.h"
#include "rpc/servercopy.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;

class EdifactServerImportTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        m_wait = std::exchange(EdifactServerImportStartWaitMs(), 0);
        RegisterInterfacesModule();
    }
    void TearDown() override
    {
        EdifactServerImportStartWaitMs() = m_wait;
        ChooserSessionTest::TearDown();
    }
    void write(const QString &name, const QByteArray &content)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QStringList serverFiles()
    {
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login());
        QStringList names;
        for (const QJsonValue &v :
             admin.call(QStringLiteral("files.list"), {QStringLiteral("edifact/data"), QString()})
                 .value(QStringLiteral("result"))
                 .toArray())
            names << v.toObject().value(QStringLiteral("name")).toString();
        return names;
    }
    QList<QJsonArray> importCalls()
    {
        return qiro::test::paramsOf(takeSent(), QStringLiteral("XLATE.xlate_import"));
    }

    QTemporaryDir folder;
    int m_wait = 0;
};

TEST_F(EdifactServerImportTest, RunModeUploadsTheFilesAndEndsWhenTheJobFinishes)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    write(QStringLiteral("LABMAST.ihs"), "UNA:+.? '\nUNB+UNOC:3+FORD+DLR'\nUNH+1+LAB'\nUNT+2+1'\nUNZ+1'\n");
    write(QStringLiteral("FCJMAST.ihs"), "UNB+UNOC:3+FORD+DLR'UNH+1+FCJ'UNT+2+1'UNZ+1'");
    write(QStringLiteral("extra.json"), "{}");
    dm->EditIniFileValues().edifact_imp_dir = folder.path();
    const int before = serverValue(QStringLiteral("select count(*) from edi_version")).toInt();
    takeSent();
    Tedifact_importer_s_frm *shown = nullptr;
    QString log;
    OnModal<Tedifact_importer_s_frm> watch([&](Tedifact_importer_s_frm *w) {
        shown = w;
        EXPECT_TRUE(w->cb_labourmaster->isChecked());
        EXPECT_TRUE(w->cb_fcjmaster->isChecked());
        EXPECT_FALSE(w->cb_partsmaster->isChecked());
        // The window closes itself when the job ends; this guard ends a hang.
        QTimer::singleShot(60000, w, [w] {
            ADD_FAILURE() << "the window did not close";
            w->done(0);
        });
        QObject::connect(w, &QDialog::finished, w, [w, &log] { log = w->memoError->toPlainText(); });
    });
    // As the run-mode dispatcher opens it.
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tedifact_importer_s_frm"), {0xFFFF, 12, true},
                                     QStringLiteral("interfaces")));
    ASSERT_TRUE(watch.answered());
    const QList<QJsonArray> calls = importCalls();
    ASSERT_EQ(calls.size(), 1);
    // Date format, parts, full, labour, FCJ, billing, VISTA, vehicle billing, languages, currency, rate, terminal, user.
    const QJsonArray &p = calls.first();
    ASSERT_EQ(p.size(), 13);
    EXPECT_EQ(p.at(1).toString(), QString());
    EXPECT_EQ(p.at(3).toString(), QStringLiteral("Y"));
    EXPECT_EQ(p.at(4).toString(), QStringLiteral("Y"));
    EXPECT_EQ(p.at(5).toString(), QString());
    EXPECT_EQ(p.at(9).toString(), QStringLiteral("EUR")); // FCJ prices come in the manufacturer's currency
    // Only the *.ihs files went, and left the folder.
    QStringList files = serverFiles();
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("FCJMAST.ihs"), QStringLiteral("LABMAST.ihs")}));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("extra.json")});
    EXPECT_TRUE(log.contains(QStringLiteral("LABMAST.ihs: 5 sor"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("FCJMAST.ihs: 1 sor"))) << log.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from edi_version")).toInt(), before + 2);
    // The folder is kept for the next run.
    EXPECT_EQ(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("edifact_imp_dir"), QString()),
              folder.path());
}

TEST_F(EdifactServerImportTest, KindsWithoutRightsStayOffAndNothingIsStarted)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    OnModal<Tedifact_importer_s_frm> user([this](Tedifact_importer_s_frm *w) {
        for (TZCheckBox *box : {w->cb_labourmaster, w->cb_fcjmaster, w->cb_partsmaster, w->cb_vistaodt}) {
            EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
            EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        }
        // Vehicle order info on and off again enables none of them.
        w->cb_emp->setEnabled(true);
        QTest::keyClick(w->cb_emp, Qt::Key_Space);
        QTest::keyClick(w->cb_emp, Qt::Key_Space);
        EXPECT_FALSE(w->cb_fcjmaster->isEnabled());
        EXPECT_FALSE(w->cb_labourmaster->isEnabled());
        dialogs.clear();
        takeSent();
        QTest::mouseClick(w->bNewImport, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Nincs kiválasztott funkció!")});
        EXPECT_TRUE(importCalls().isEmpty());
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    TEdifactServerImport request;
    request.enabledKinds = 0xFFFF;
    request.checkedKinds = ekLabour | ekFcj | ekPartsFull | ekVista;
    request.inputFolder = folder.path();
    ShowEdifactServerImport(request);
    EXPECT_TRUE(user.answered());
}

TEST_F(EdifactServerImportTest, FcjNeedsLabourAndTheFolderIsChecked)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    OnModal<Tedifact_importer_s_frm> user([this](Tedifact_importer_s_frm *w) {
        dialogs.clear();
        QTest::keyClick(w->cb_fcjmaster, Qt::Key_Space);
        EXPECT_TRUE(w->cb_labourmaster->isChecked());
        QTest::keyClick(w->cb_labourmaster, Qt::Key_Space);
        EXPECT_TRUE(w->cb_labourmaster->isChecked());
        EXPECT_EQ(dialogs.messages().size(), 2);
        EXPECT_TRUE(dialogs.messages().value(0).startsWith(QStringLiteral("For FCJ import")));

        const QString missing = folder.filePath(QStringLiteral("nincs"));
        struct Case
        {
            QString folder, message;
        };
        const Case cases[] = {
            {QString(), QStringLiteral("Válassza ki az EDIFACT import mappát!")},
            {missing, u'"' + missing + QStringLiteral("\" Import directory does not exist!")},
        };
        for (const Case &c : cases) {
            w->eInputFileDir->setText(c.folder);
            dialogs.clear();
            takeSent();
            QTest::mouseClick(w->bNewImport, Qt::LeftButton);
            EXPECT_EQ(dialogs.messages(), QStringList{c.message});
            EXPECT_TRUE(importCalls().isEmpty());
            // Back in its set-up state.
            EXPECT_TRUE(w->bNewImport->isVisible());
            EXPECT_TRUE(w->gb_types->isEnabled());
        }
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    TEdifactServerImport request;
    request.enabledKinds = 0xFFFF;
    ShowEdifactServerImport(request);
    EXPECT_TRUE(user.answered());
}

TEST_F(EdifactServerImportTest, AJobAlreadyRunningKeepsTheFilesAndTheImportIsStillAsked)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    write(QStringLiteral("VISTA.ihs"), "UNB+UNOC:3'UNH+1+OTD'UNT+2+1'UNZ+1'");
    qiro::test::RpcTestClient other(server.port());
    ASSERT_TRUE(other.login());
    const QJsonObject running = other.call(
        QStringLiteral("XLATE.xlate_import"),
        {QStringLiteral("yyyy.mm.dd."), QString(), QString(), QString(), QString(), QString(), QStringLiteral("Y"),
         QString(), QString(), QStringLiteral("HUF"), 1, 1, 1});
    ASSERT_TRUE(running.value(QStringLiteral("result")).isArray()) << running.value(QStringLiteral("error")).toString().toStdString();
    QString status;
    OnModal<Tedifact_importer_s_frm> user([&](Tedifact_importer_s_frm *w) {
        takeSent();
        QTest::mouseClick(w->bNewImport, Qt::LeftButton);
        status = w->labelStatus->text();
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    TEdifactServerImport request;
    request.enabledKinds = 0xFFFF;
    request.checkedKinds = ekVista;
    request.inputFolder = folder.path();
    ShowEdifactServerImport(request);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("VISTA.ihs"))));
    EXPECT_FALSE(serverFiles().contains(QStringLiteral("VISTA.ihs")));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from server_job where job_name = 'xlate_import'")),
              QStringLiteral("2"));
    EXPECT_FALSE(status.isEmpty());
}

TEST_F(EdifactServerImportTest, StopEndsTheJobAndAFinishedJobShowsItsOptionsAndLog)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    for (int i = 0; i < 6; ++i)
        write(QStringLiteral("PARTS%1.ihs").arg(i), "UNB+UNOC:3'UNH+1+PARTS'UNT+2+1'UNZ+1'\n");
    QString jobStatus;
    OnModal<Tedifact_importer_s_frm> user([&](Tedifact_importer_s_frm *w) {
        QTest::keyClick(w->cb_partsmaster, Qt::Key_Space);
        EXPECT_TRUE(w->rg_parts->isVisible());
        EXPECT_TRUE(w->p_currency->isVisible());
        w->rg_parts->SetItemIndex(1);
        // "Megszakítás" as soon as the job is followed.
        auto *press = new QTimer(w);
        QObject::connect(press, &QTimer::timeout, w, [w, press] {
            if (w->bBreak->isVisible() && w->bBreak->isEnabled()) {
                QTest::mouseClick(w->bBreak, Qt::LeftButton);
                press->stop();
            }
        });
        press->start(5);
        QTest::mouseClick(w->bNewImport, Qt::LeftButton);
        jobStatus = w->JobStatus();
        EXPECT_FALSE(w->bBreak->isVisible());
        EXPECT_TRUE(w->bClose->isEnabled());
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    TEdifactServerImport request;
    request.enabledKinds = 0xFFFF;
    request.inputFolder = folder.path();
    ShowEdifactServerImport(request);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(jobStatus, QStringLiteral("stopped"));
    const QString jobId = serverValue(QStringLiteral("select max(job_id) from server_job where job_name = 'xlate_import'"));
    EXPECT_EQ(serverValue(QStringLiteral("select options from server_job where job_id = %1").arg(jobId)).left(10),
              QStringLiteral("Y,,,,,,,,E"));

    // Viewing it: the options tick the boxes, the whole log shows and following ends at once.
    OnModal<Tedifact_importer_s_frm> view([&](Tedifact_importer_s_frm *w) {
        QIRO_WAIT_TRUE(w->bClose->isEnabled() && !w->bBreak->isVisible() && w->JobId().isEmpty(), 10000);
        EXPECT_TRUE(w->cb_partsmaster->isChecked());
        EXPECT_EQ(w->rg_parts->ItemIndex(), 1);
        EXPECT_FALSE(w->cb_labourmaster->isChecked());
        EXPECT_TRUE(w->memoError->toPlainText().contains(QStringLiteral("Stopped by the user")))
            << w->memoError->toPlainText().toStdString();
        EXPECT_EQ(w->e_curr->text(), QStringLiteral("EUR"));
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    ShowEdifactServerJob(nullptr, jobId);
    EXPECT_TRUE(view.answered());
}

TEST_F(EdifactServerImportTest, DownloadBringsTheServersFilesIntoTheFolder)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QTemporaryDir source;
    for (const char *name : {"PARTSBILL.ihs", "VISTAOTD.ihs"}) {
        QFile file(source.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("UNB+UNOC:3+") + name + "'");
        file.close();
        TZCopy(session.get()).WriteToServer(file.fileName(), QStringLiteral("edifact/data"), QString::fromLatin1(name));
    }
    QString waitText;
    bool waitBar = false;
    OnModal<Tedifact_importer_s_frm> user([&](Tedifact_importer_s_frm *w) {
        // The waiting window as the download shows it.
        QTimer::singleShot(0, w, [&, w] {
            if (auto *wait = w->findChild<Tfrm_Connecting *>(); wait && wait->isVisible()) {
                waitText = wait->Label2->text();
                waitBar = wait->ZProgressBar1->isVisible();
            }
        });
        QTest::mouseClick(w->bDownloadFromServer, Qt::LeftButton);
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    TEdifactServerImport request;
    request.enabledKinds = 0xFFFF;
    request.inputFolder = folder.path();
    ShowEdifactServerImport(request);
    ASSERT_TRUE(user.answered());
    QFile file(folder.filePath(QStringLiteral("VISTAOTD.ihs")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("UNB+UNOC:3+VISTAOTD.ihs'"));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("PARTSBILL.ihs"))));
    // The server keeps its files.
    EXPECT_TRUE(serverFiles().contains(QStringLiteral("VISTAOTD.ihs")));
    EXPECT_EQ(waitText, GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
    EXPECT_TRUE(waitBar);
}

} // namespace
