// The result list of bulk vehicle operations over the reference server: the tasks in
// their order with a missing name reported and left empty, the vehicle group link by
// order number (empty numbers skipped, a refused one named instead of a success), and the
// clipboard copy.

#include "ncardealsuite.h"
#include "widgets/widgettestsupport.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/dealcard/bulk/ncarexecmultiplecmd.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest/QTest>

namespace {

// Fills the bulk operation window with task documents built by hand and checks what it lists,
// copies and links to a vehicle group. The documents go in through LoadResults, which has to run
// before the buttons have rows to work on. The group chooser is replaced by a slot override, and
// the links are then read back from the server. Two vehicles and one group are seeded for each
// case and removed after it.
class NcarExecMultipleCmd : public ncartest::NcarDealSuite
{
protected:
    void SetUp() override
    {
        NcarDealSuite::SetUp();
        cleanUp();
        // Just these two order numbers exist for the cases. NEM-17799, used further down, is left
        // out of the seed so that the server has something to refuse.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status) values (17741, '17741', "
                                 "'NEM-17741', 'new', 1, 1, 0), (17742, '17742', 'NEM-17742', 'new', 1, 1, 0)"));
        serverSql(QStringLiteral("insert into ncar_vehicle_group (id, name) values (17741, 'Próba csoport')"));
    }
    void TearDown() override
    {
        cleanUp();
        NcarDealSuite::TearDown();
    }
    void cleanUp()
    {
        // Links go first, so none is left pointing at a deleted group. They are found by the group
        // and not by the vehicle, which also catches a link a case did not expect.
        serverSql(QStringLiteral("delete from ncar_vehicle_group_link where ncar_vehicle_group_id = 17741"));
        serverSql(QStringLiteral("delete from ncar_vehicle_group where id = 17741"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id in (17741, 17742)"));
    }
    // Builds one task document with the nine names the list knows. Without withVin the name "vin"
    // is absent altogether, whereas the plate and factory order number are present but empty; the
    // window has to tell these two situations apart.
    static QVariant task(const QString &order, const char *result, bool withVin = true)
    {
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("date"), QStringLiteral("2026-03-10 09:30:00"));
        JsonPut(doc, QStringLiteral("order_number"), order);
        JsonPut(doc, QStringLiteral("user_name"), QStringLiteral("Nagy Béla"));
        JsonPut(doc, QStringLiteral("task_name"), QStringLiteral("Ár újraszámolás"));
        JsonPut(doc, QStringLiteral("task_status"), QStringLiteral("Sikeres"));
        JsonPut(doc, QStringLiteral("task_result"), QString::fromUtf8(result));
        JsonPut(doc, QStringLiteral("plate_number"), QString());
        JsonPut(doc, QStringLiteral("factory_order_number"), QString());
        if (withVin)
            JsonPut(doc, QStringLiteral("vin"), QStringLiteral("WF0XXXGCDXT177410"));
        return doc;
    }
};

TEST_F(NcarExecMultipleCmd, TasksAreListedInOrderAndAMissingNameIsToldAndLeftEmpty)
{
    QVariant results;
    // The higher order number comes first on purpose of the check: a list sorted by number would
    // turn the rows round and fail below.
    JsonNewArrayOf({task(QStringLiteral("NEM-17742"), "első"), task(QStringLiteral("NEM-17741"), "második", false)},
                   results);
    Tncar_exec_multiple_cmd window(nullptr, true);
    window.LoadResults(results);
    ASSERT_EQ(window.mtData->RecordCount(), 2);
    window.mtData->First();
    EXPECT_EQ(window.mtData->FieldByName(QStringLiteral("TASK_RESULT"))->AsString(), QStringLiteral("első"));
    // The document holds the date as text, and the field has to give a real date and time.
    EXPECT_EQ(window.mtData->FieldByName(QStringLiteral("DATE"))->Value().toDateTime(),
              QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
    window.mtData->Next();
    EXPECT_EQ(window.mtData->FieldByName(QStringLiteral("ORDER_NUMBER"))->AsString(), QStringLiteral("NEM-17741"));
    EXPECT_TRUE(window.mtData->FieldByName(QStringLiteral("VIN"))->AsString().isEmpty());
    // One report for two rows: the missing "vin" of the second counts, the empty plate and factory
    // order numbers of both do not.
    ASSERT_EQ(programErrors.size(), 1);
    EXPECT_TRUE(programErrors.first().contains(QStringLiteral("vin"))) << programErrors.first().toStdString();
    // The plate, factory order number and VIN columns start hidden.
    EXPECT_EQ(window.tvData->VisibleColumnCount(), 6);
    QTest::mouseClick(window.btnCopyToClipBoard, Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_LT(copied.indexOf(QStringLiteral("NEM-17742")), copied.indexOf(QStringLiteral("NEM-17741")));
}

TEST_F(NcarExecMultipleCmd, TheGroupLinkSkipsEmptyNumbersAndNamesTheRefusedOnes)
{
    TSlotOverride chooser(TVehicleSalesServices::ChooseNcarVehicleGroupSlot(), [](QWidget *, int, QString &name) {
        name = QStringLiteral("Próba csoport");
        return 17741;
    });
    QVariant results;
    // The empty and the unknown number stand between two good ones, so 17742 gets its link only if
    // the run goes on after both.
    JsonNewArrayOf({task(QStringLiteral("NEM-17741"), "a"), task(QString(), "b"), task(QStringLiteral("NEM-17799"), "c"),
                    task(QStringLiteral("NEM-17742"), "d")},
                   results);
    Tncar_exec_multiple_cmd window(nullptr, true);
    window.LoadResults(results);
    // Messages are counted before the click, so that the slice taken afterwards holds just what
    // the linking said.
    const qsizetype before = dialogs.messages().size();
    QTest::mouseClick(window.btnVehicleGroupLink, Qt::LeftButton);
    const QStringList told = dialogs.messages().mid(before);
    // The tasks carry order numbers, but the link table holds basic_data_id. The inner select
    // sorts the ids, which gives a fixed text to compare.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(basic_data_id, ',') from (select basic_data_id from "
                                         "ncar_vehicle_group_link where ncar_vehicle_group_id = 17741 order by "
                                         "basic_data_id)")),
              QStringLiteral("17741,17742"));
    ASSERT_FALSE(told.isEmpty());
    EXPECT_TRUE(told.last().contains(QStringLiteral("NEM-17799"))) << told.join(u'|').toStdString();
    EXPECT_FALSE(told.last().contains(QStringLiteral("sikeresen"))) << told.last().toStdString();
    // The chosen group is kept although one of the numbers was refused.
    EXPECT_EQ(window.FVehicleGroupId, 17741);
}

TEST_F(NcarExecMultipleCmd, AnEmptyListLinksNothing)
{
    bool asked = false;
    // Would hand back a valid group if it were called, so the 0 expected at the end also shows
    // that no choice was taken over.
    TSlotOverride chooser(TVehicleSalesServices::ChooseNcarVehicleGroupSlot(), [&asked](QWidget *, int, QString &) {
        asked = true;
        return 17741;
    });
    QVariant results;
    JsonNewArray(0, results);
    Tncar_exec_multiple_cmd window(nullptr, true);
    window.LoadResults(results);
    QTest::mouseClick(window.btnVehicleGroupLink, Qt::LeftButton);
    EXPECT_FALSE(asked);
    EXPECT_EQ(window.FVehicleGroupId, 0);
}

} // namespace
