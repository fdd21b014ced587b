// The excise export over the reference server: the records listed, the filters that
// empty the list, the export of the current record into the export folder, the
// automatic export after a voucher save, and the refusals of a missing folder.

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgrid.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/jobs/kompaktzoll.h"
#include "parts/common/partsservices.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace choosertest;

namespace {

// Drives the excise export against the reference server, with two pending records and a temporary
// export folder per case. Control enters either through the parts service, which exports without a
// window, or through the module opener, which shows the modal list that an OnModal handler then
// operates. Results are read back from three places: the record's flag on the server, the files in
// the folder and the messages kept in dialogs. The folder is a system parameter, so a case that
// changes it after login has to reload the parameter cache before it exports or opens the list.
class KompaktZollTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Only the records of the case, in a folder of its own.
        serverSql(QStringLiteral("delete from kompakt_zoll_log"));
        // Neither record sets is_exp, so both start as pending; record 1 is a day older than
        // record 2.
        serverSql(QStringLiteral(
            "insert into kompakt_zoll_log (kompakt_zoll_log_id, v_number, exp_type, voucher_date, quantity, "
            "art_number, art_name) values (1, 'BEV-T-1', 'Bevételezés', sysdate - 2, 3, 'OLAJ-1', 'Motorolaj'), "
            "(2, 'BEV-T-2', 'Bevételezés', sysdate - 1, 5, 'OLAJ-2', 'Hajtóműolaj')"));
        // Stored before login, so the session needs no cache reload to find the folder.
        setFolder(folder.path());
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterExchangeModule();
    }

    void setFolder(const QString &path)
    {
        serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'kompakt_zoll_export_dir'")
                      .arg(path));
    }

    // A flag never written is null on the server and reads here as 'N'.
    QString exported(int id)
    {
        return serverValue(
            QStringLiteral("select nvl(is_exp, 'N') from kompakt_zoll_log where kompakt_zoll_log_id = %1").arg(id));
    }

    QTemporaryDir folder;
};

TEST_F(KompaktZollTest, TheAutomaticExportExportsOnlyTheFirstPendingRecord)
{
    TPartsServices::RunKompaktZollExport(nullptr, true);
    EXPECT_EQ(exported(1), QStringLiteral("Y"));
    EXPECT_EQ(exported(2), QStringLiteral("N"));
    QFile file(QDir(folder.path()).filePath(QStringLiteral("KZ_1.csx")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("BEV-T-1;Bevételezés;")));
    // One file in the folder shows that record 2 was not written either, beyond its flag staying
    // 'N'.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("sikeresen elmentésre került KZ_1.csx néven")).size(), 1);
}

TEST_F(KompaktZollTest, FiltersEmptyTheListAndExportedWithoutIntervalSendsOpenDates)
{
    // Each start value is the opposite of what is expected or an impossible count, so a handler
    // that never ran cannot pass the checks.
    bool exportAtShow = false, exportAfterFilter = true, exportOnEmpty = true;
    int rowsAtShow = 0, rowsAfterExport = -1;
    OnModal<Tkompakt_zoll_invoice_frm> shown([&](Tkompakt_zoll_invoice_frm *w) {
        QIRO_WAIT_TRUE(w->tv->RowCount() > 0, 5000);
        rowsAtShow = w->tv->RowCount();
        exportAtShow = w->b_export->isEnabled();
        QTest::mouseClick(w->b_export, Qt::LeftButton);
        // The exported record leaves the list of those still to export.
        QIRO_WAIT_EQ(w->tv->RowCount(), 1, 5000);
        rowsAfterExport = w->tv->RowCount();
        QTest::mouseClick(w->rg_state->Buttons().at(0), Qt::LeftButton);
        exportAfterFilter = w->b_export->isEnabled();
        // Drops the calls made so far, so that the first list request found below is the one of
        // the search click.
        takeSent();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // The rows go straight from the server, so the window learns of it through the next
        // Search().
        serverSql(QStringLiteral("delete from kompakt_zoll_log"));
        w->Search();
        exportOnEmpty = w->b_export->isEnabled();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_kompakt_zoll_invoice"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(rowsAtShow, 2);
    EXPECT_TRUE(exportAtShow);
    EXPECT_EQ(rowsAfterExport, 1);
    EXPECT_FALSE(exportAfterFilter);
    EXPECT_FALSE(exportOnEmpty);
    const QList<QJsonArray> lists = paramsOf(takeSent(), QStringLiteral("kompakt_zoll.get_voucher_list"));
    ASSERT_FALSE(lists.isEmpty());
    EXPECT_EQ(lists.at(0), (QJsonArray{"y", "", "z"}));
}

TEST_F(KompaktZollTest, AMissingFolderIsToldAndNothingIsCalledSuccess)
{
    // A path inside the valid temporary folder that is never created: the parameter is set, but
    // the directory is missing.
    setFolder(QDir(folder.path()).filePath(QStringLiteral("nincs_ilyen")));
    dm->ReloadSysParamCache();
    TPartsServices::RunKompaktZollExport(nullptr, true);
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("mappája nem létezik")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("sikeresen")).isEmpty());

    // The last check compares the whole message list, so the messages of the first half must go.
    dialogs.clear();
    setFolder(QString());
    dm->ReloadSysParamCache();
    // The window is not expected; the handler is there to close it should it open, as a modal
    // window would otherwise hold up the case.
    OnModal<Tkompakt_zoll_invoice_frm> shown([](Tkompakt_zoll_invoice_frm *w) { w->reject(); }, 2000);
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_kompakt_zoll_invoice"), {}, QStringLiteral("exchange")));
    EXPECT_FALSE(shown.answered());
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Nincs beállítva a \"Kompakt Zoll interfész export mappája\" rendszerkapcsoló"});
}

} // namespace
