// The ASSYST call of the labour-times program: through the configured launcher, with the
// payer's and the adviser's names as single arguments (no shell splits or reads them).

#include "../masterdata/registertestsupport.h"

#include "parts/common/partsservices.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/jobs/jobprograms.h"
#include "repairorder/jobs/witemedit.h"
#include "rpc/rpcdataset.h"
#include "workshop/ewanapi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace registertest;

namespace {

// The tests replace the function that starts the labour-times program with one that records the
// command, and write the program's answer files themselves. This covers both directions: the
// arguments passed to the launcher, and the job order read back into work items by the import or
// by the work item editor. The answer has to be in the temporary folder before the import or the
// editor's second press reads it.
class LabourTimesProgram : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // The repair order's work is written under its edit right, which the demo's
        // administrator does not hold.
        serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (1, 'workform_edit')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // Records the program followed by its arguments in one list and reports success, so no
        // process is started.
        m_previous = SetEwanApiStarter([this](const QString &program, const QStringList &arguments) {
            started << program << arguments;
            return true;
        });
    }
    void TearDown() override
    {
        // The recording starter holds a pointer to this fixture and must be removed before the
        // fixture is destroyed.
        SetEwanApiStarter(m_previous);
        RegisterTest::TearDown();
    }
    QStringList started;

private:
    TEwanApiStarter m_previous;
};

// The program's folder with its executable, run through the launcher. One folder for the
// whole run: the program remembers its folder once it found it.
QString installProgram(Tdata_mod *dm)
{
    // Static, so the folder outlives the single test and is deleted when the run ends.
    static QTemporaryDir folder;
    QFile program(QDir(folder.path()).filePath(QStringLiteral("ewanapi.exe")));
    EXPECT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("MZ");
    program.close();
    // Two profile entries make up the setting: the program's folder and the launcher put in front
    // of it.
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("eEwanpiPath"), folder.path());
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("eEwanapiLauncher"), QStringLiteral("wine"));
    return folder.path();
}

TEST_F(LabourTimesProgram, AssystStartsThroughTheLauncherWithNamesAsSingleArguments)
{
    const QString folder = installProgram(dm.get());
    ASSERT_TRUE(StartAssyst(nullptr, QStringLiteral("WDD2050421F123456"), QStringLiteral("Kovács \"Autó\" Kft; rm -rf"),
                            QStringLiteral("MUN/2024/12"), QStringLiteral("84500"), QStringLiteral("Nagy Béla")))
        << dialogs.messages().join(u'|').toStdString();
    // The checks below use fixed places: the launcher, then the program's path, then at least one
    // argument.
    ASSERT_GE(started.size(), 3);
    EXPECT_EQ(started.at(0), QStringLiteral("wine"));
    EXPECT_EQ(started.at(1), QDir(folder).filePath(QStringLiteral("ewanapi.exe")));
    const QStringList args = started.mid(2);
    // The value follows its flag as the next element, so its place is looked up and not fixed.
    const int payer = int(args.indexOf(QStringLiteral("-K")));
    ASSERT_GE(payer, 0);
    // The double quotes are dropped, while the spaces and the semicolon stay inside one element:
    // the name is not cut at "; rm -rf".
    EXPECT_EQ(args.at(payer + 1), QStringLiteral("Kovács Autó Kft; rm -rf"));
    const int adviser = int(args.indexOf(QStringLiteral("-r")));
    ASSERT_GE(adviser, 0);
    EXPECT_EQ(args.at(adviser + 1), QStringLiteral("Nagy Béla"));
    EXPECT_EQ(args.first(), QStringLiteral("-ASSYST"));
    EXPECT_TRUE(args.contains(QStringLiteral("WIS-Net")));
}

// One position of the answer, a field per line. The first three fields become the labour code,
// 42-1301-01, and the time is in tenths: 010 is 1 and 005 is 0.5.
QByteArray ewanPosition(const QByteArray &a, const QByteArray &b, const QByteArray &c, const QByteArray &time,
                        const QByteArray &text)
{
    return "03\r\n" + a + "\r\n" + b + "\r\n" + c + "\r\n" + time + "\r\n-\r\nR\r\n" + text + "\r\n\r\n-\r\n-\r\n";
}

// The program's answer: no error and a job order of the positions for the vehicle.
void writeJobOrder(const QByteArray &positions)
{
    // Fourteen header lines follow the record number. The fourth carries the first ten characters
    // of the vehicle's VIN and the fifth 00; the rest are fillers h1 to h14.
    QByteArray header = "01\r\n";
    for (int i = 1; i <= 14; ++i)
        header += (i == 4 ? QByteArray("WDD2050421") : i == 5 ? QByteArray("00") : QByteArray("h") + QByteArray::number(i)) +
                  "\r\n";
    // The file names are appended directly, so the folder's path has to end with a separator.
    const QString temp = EwanApiTempFolder();
    QFile error(temp + QStringLiteral("joborder_error.txt"));
    ASSERT_TRUE(error.open(QIODevice::WriteOnly));
    error.write("ERROR:0\r\n");
    error.close();
    QFile order(temp + QStringLiteral("joborder.txt"));
    ASSERT_TRUE(order.open(QIODevice::WriteOnly));
    order.write("JOBORDER\r\n" + header + positions + "#joborder complete#\r\n");
    order.close();
}

TEST_F(LabourTimesProgram, AJobOrderWithoutACurrentJobMakesOneJobForAllItsPositions)
{
    writeJobOrder(ewanPosition("42", "1301", "01", "010", "Fékfolyadék csere") +
                  ewanPosition("42", "1302", "02", "005", "Légtelenítés"));
    TEwanImportTarget target;
    // The target gets an order, a pay type and a description but no job, which makes the import
    // create one and return its id.
    target.workOrderId = 13001;
    target.status = 2;
    target.payTypeId = 1;
    target.vin = QStringLiteral("WDD2050421F123456");
    target.newJobDescription = QStringLiteral("EWA net munkák");
    const int job = ImportEwanJobOrder(target);
    ASSERT_GT(job, 0) << dialogs.messages().join(u'|').toStdString() << errors.join(u'|').toStdString();
    EXPECT_EQ(serverValues(QStringLiteral("select description || '|' || wptype_id from job where job_id = %1").arg(job)),
              QStringList{QStringLiteral("EWA net munkák|1")});
    // Both positions land in the one new job, in the order of the file and as labour lines of type
    // 2.
    EXPECT_EQ(serverValues(QStringLiteral("select labour_code || '|' || quantity || '|' || witype_id from work_item "
                                          "where job_id = %1 order by item_no")
                               .arg(job)),
              (QStringList{QStringLiteral("42-1301-01|1|2"), QStringLiteral("42-1302-02|0.5|2")}));
}

// The work item editor asks the program for the labour of a Mercedes vehicle: the first
// press starts it, the second reads its first position into the labour item.
TEST_F(LabourTimesProgram, TheWorkItemEditorTakesTheProgramsFirstPosition)
{
    installProgram(dm.get());
    RegisterRepairOrderModule();
    QStringList captions;
    QString description;
    // The handler works the editor while EditJobWorkItem is waiting in it, so the results are
    // collected in variables outside.
    OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
        ASSERT_TRUE(d->b_ewanet->isVisibleTo(d));
        captions << d->b_ewanet->text();
        QTest::mouseClick(d->b_ewanet, Qt::LeftButton);
        captions << d->b_ewanet->text();
        // Written between the two presses: the first only starts the program, the second needs its
        // answer on disk.
        writeJobOrder(ewanPosition("42", "1301", "01", "010", "Fékfolyadék csere"));
        QTest::mouseClick(d->b_ewanet, Qt::LeftButton);
        captions << d->b_ewanet->text();
        description = d->e_description->text();
        d->ne_price->SetValue(19000);
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        // An editor still open after OK has refused the entry. It is closed by hand, or the modal
        // call would never return.
        if (d->isVisible()) {
            ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
            d->reject();
        }
    });
    std::unique_ptr<TZRpcClientDBQuery> items = std::make_unique<TZRpcClientDBQuery>();
    items->LoadJsonResult(session->Call(QStringLiteral("service.get_wkf_item_list"), {13001, 1}));
    TWorkItemEditRequest r;
    // The request only borrows the dataset; the unique_ptr keeps it alive until the editor is
    // done.
    r.items = items.get();
    r.jobId = 13001;
    r.workOrderId = 13001;
    r.jobStatus = 2;
    r.payType = 1;
    r.kind = 2;
    r.mercedes = true;
    r.vin = QStringLiteral("WDD2050421F123456");
    EXPECT_TRUE(EditJobWorkItem(r));
    EXPECT_TRUE(editor.answered());
    // The button changes from call to result after the first press and back to call once the
    // answer is read.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("EWANET hívás"), QStringLiteral("EWANET eredmény"),
                                     QStringLiteral("EWANET hívás")}));
    EXPECT_TRUE(description.startsWith(QStringLiteral("42-1301-01"))) << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("Fékfolyadék csere"))) << description.toStdString();
    // The edit leaves the id of the saved line in the request, which leads to the stored row.
    EXPECT_EQ(serverValues(QStringLiteral("select labour_code from work_item where witem_id = %1").arg(r.itemId)),
              QStringList{QStringLiteral("42-1301-01")});
}

} // namespace
