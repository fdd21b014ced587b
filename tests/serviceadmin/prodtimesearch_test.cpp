// The repair orders for productive-time standardisation against the reference server:
// the finished orders by plate and number, with or without divided times, the orders with
// uncertified subcontracted lines, the division button by status and the division call.

#include "../repairorder/workformfixture.h"

#include "controls/zbuttons.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/jobs/worknorma.h"
#include "repairorder/neighbours.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/timereg/prodtimesearch.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "shell/mainform.h"
#include "shell/runslot.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// Seeds four repair orders on the reference server and drives the productive-time search window
// over them, typing filters and clicking its buttons as a user would. SetUp gives each order its
// own car, job and work item, so the tests tell the orders apart by number alone. The tests read
// results back through found(), and row focus goes through the grid's engine. The division button
// is tested twice: once with its slot overridden, to capture the request, and once with the repair
// order module registered, to open the real window.
class ProdtimeSearch : public workformtest::WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        login(); // the service advisor, who edits repair orders
        RegisterServiceAdminModule();
        // Fixed ids with "insert or replace" let SetUp run before each test: the rows of an
        // earlier run are overwritten instead of colliding on their keys.
        serverSql(QStringLiteral("insert or replace into prefix (prefix_id, prefix_value, description) values (14880, "
                                 "'PTS', 'PT munkalap')"));
        // 14881 finished with divided time, 14882 finished without, 14883 open and 14884
        // invoiced, both with an uncertified subcontracted line.
        for (const auto &[id, status] : {std::pair{14881, 4}, std::pair{14882, 4}, std::pair{14883, 5},
                                         std::pair{14884, 12}}) {
            // The plate takes the last three digits of the id, so 14881 gets PTS-881. All four
            // plates therefore share the start PTS-88, and a plate search alone cannot separate
            // the orders; status, divided time and certification have to.
            serverSql(QStringLiteral("insert or replace into car (car_id, lic_plate_num, vin_number, payer) values (%1, "
                                     "'PTS-%2', 'VINPTS%1', 1)")
                          .arg(id)
                          .arg(id % 1000));
            // The id also serves as the car id and the serial. With the prefix PTS and the year
            // 2033, order 14881 is shown as PTS-2033/014881, the serial padded to six digits; the
            // expected numbers in the tests rest on this.
            serverSql(QStringLiteral("insert or replace into workform (wkf_id, car_id, wkf_prefix, wkf_year, "
                                     "wkf_serial, cre_date, arrdate, wkstat_id) values (%1, %1, 'PTS', 2033, %1, "
                                     "'2033-01-10 08:00:00', '2033-01-10 07:30:00', %2)")
                          .arg(id)
                          .arg(status));
            // Child keys are derived from the order id: order 14881 has job 148810 and work item
            // 1488100. The two inserts after the loop use these item ids literally, so a change to
            // the multipliers must be carried over there.
            serverSql(QStringLiteral("insert or replace into job (job_id, wkf_id, job_name, job_status, orign_id) values "
                                     "(%1, %2, 'Javítás', 2, 3)")
                          .arg(id * 10)
                          .arg(id));
            // Item type 4 makes the line of 14883 and 14884 a subcontracted one; 14881 and 14882
            // get type 2, a labour line.
            serverSql(QStringLiteral("insert or replace into work_item (witem_id, job_id, witype_id, description, "
                                     "quantity, price, item_no, wkstat_id) values (%1, %2, %3, 'Tétel', 1, 1000, 1, 2)")
                          .arg(id * 100)
                          .arg(id * 10)
                          .arg(id >= 14883 ? 4 : 2));
        }
        // This row alone makes 14881 an order with divided time. 14882 has the same status and
        // item type but no such row, so the pair differs only in what the radio buttons filter on.
        serverSql(QStringLiteral("insert or replace into labour_worker (labour_worker_id, witem_id, cus_link_id, "
                                 "inv_time) values (14881, 1488100, 4, 1)"));
        // The two rows cover both forms of uncertified: null on 14883 and 'n' on 14884. The search
        // has to find both.
        serverSql(QStringLiteral("insert or replace into external_divide (ext_div_id, alv_cus, witem_id, value, "
                                 "certified) values (14883, 2, 1488300, 1000, null), (14884, 2, 1488400, 1000, 'n')"));
    }

    // Returns the order numbers in the result, sorted so that expectations do not depend on the
    // server's row order. A closed query also gives an empty list, so a test that must tell
    // "closed" from "no match" checks Active() itself.
    static QStringList found(Tworkform_search_for_prodtime_frm &w)
    {
        QStringList numbers;
        TZRpcClientDBQuery *q = w.q_wkf();
        for (int i = 0; q->Active() && i < q->RecordCount(); ++i)
            numbers << q->ValueAt(i, q->FindField(QStringLiteral("WKFNUMBER"))).toString();
        numbers.sort();
        return numbers;
    }
};

TEST_F(ProdtimeSearch, FinishedOrdersByPlateNumberAndDividedTime)
{
    Tworkform_search_for_prodtime_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Lower case on purpose: the stored plates are upper case and must still match. All four
    // plates fit, so the two results expected below also show that the open and the invoiced order
    // are left out.
    QTest::keyClicks(w.Edit6, QStringLiteral("pts-88"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_EQ(found(w), (QStringList{"PTS-2033/014881", "PTS-2033/014882"}));
    EXPECT_FALSE(w.btn_search->isEnabled());
    w.RadioButton1->click();
    EXPECT_FALSE(w.q_wkf()->Active()); // a filter change closes the result
    // This click also proves that the filter change enabled the button again, since a disabled
    // button ignores the mouse and the result would stay closed.
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_EQ(found(w), QStringList{"PTS-2033/014881"});
    w.RadioButton2->click();
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_EQ(found(w), QStringList{"PTS-2033/014882"});
    // A number typed in "from" is the "to" as well.
    w.RadioButton3->click();
    // The plate is emptied so that the number range alone narrows the result to one order.
    w.Edit6->clear();
    QTest::keyClicks(w.Edit5, QStringLiteral("PTS-2033/014882"));
    EXPECT_EQ(w.Edit7->text(), QStringLiteral("PTS-2033/014882"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_EQ(found(w), QStringList{"PTS-2033/014882"});
    // A number that does not split finds nothing.
    const qsizetype before = dialogs.messages().size();
    w.Edit5->setText(QStringLiteral("??"));
    w.Edit7->setText(QStringLiteral("??"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_FALSE(w.q_wkf()->Active());
    EXPECT_GT(dialogs.messages().size(), before);
}

// The filters stand in two columns of caption and field: the payer, the own order number and
// the arrival under the plate in the first, the owner under the VIN in the second.
TEST_F(ProdtimeSearch, TheFiltersStandInTwoColumns)
{
    Tworkform_search_for_prodtime_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Positions are mapped to the window because x() is relative to the parent widget, and fields
    // in different containers could not be compared by it.
    const auto left = [](QWidget *field) { return field->mapTo(field->window(), QPoint(0, 0)).x(); };
    for (QWidget *first : std::initializer_list<QWidget *>{w.Edit5, w.ComboEdit1, w.ZEdit4, w.DateEdit6})
        EXPECT_EQ(left(first), left(w.Edit6)) << first->objectName().toStdString();
    for (QWidget *second : std::initializer_list<QWidget *>{w.Edit7, w.ComboEdit2, w.ZEdit9, w.DateEdit7})
        EXPECT_EQ(left(second), left(w.Edit1)) << second->objectName().toStdString();
    // Without this check the equalities above would also hold if both columns stood at the same
    // position.
    EXPECT_GT(left(w.Edit1), left(w.Edit6));
    EXPECT_LE(w.width(), 1366);
}

// The brand filter is offered where the main window shows its brand field, and it can be
// changed only with the brand right.
TEST_F(ProdtimeSearch, TheBrandFilterFollowsTheMainWindowAndTheBrandRight)
{
    // The search window takes the brand field's visibility from this main window, so it has to
    // exist before each search window is created and outlive it.
    TMainForm main(session.get(), dm.get());
    // Visibility and right are independent: the third case hides the filter yet expects it
    // enabled, because the right is there.
    const struct
    {
        bool shown;
        const char *rights;
        bool enabled;
    } cases[] = {{true, "MODIFY_SYSTEM_BRAND,WORKFORM_EDIT,", true},
                 {true, "WORKFORM_EDIT,", false},
                 {false, "MODIFY_SYSTEM_BRAND,WORKFORM_EDIT,", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rights);
        SCOPED_TRACE(c.shown);
        // Rights and brand visibility are set before the window is constructed, and each case
        // builds a new one, so nothing carries over from the case before.
        SetUserRights(QString::fromLatin1(c.rights));
        main.e_brand->setVisible(c.shown);
        Tworkform_search_for_prodtime_frm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // isHidden() reports the widget's own hidden state, whereas isVisible() would also depend
        // on its ancestors being shown.
        EXPECT_EQ(w.dbc_brands->isHidden(), !c.shown);
        ASSERT_NE(w.l_brand, nullptr);
        EXPECT_EQ(w.l_brand->isHidden(), !c.shown);
        EXPECT_EQ(w.dbc_brands->isEnabled(), c.enabled);
    }
}

TEST_F(ProdtimeSearch, UncertifiedSubcontractsAndTheDivisionByStatus)
{
    QList<TWorkformProdTimes> divided;
    // The override records the request instead of opening the division window. The list is
    // declared first because the lambda holds a reference to it.
    TSlotOverride division(TRepairOrderNeighbours::ShowWorkformProdTimesSlot(),
                           [&divided](const TWorkformProdTimes &r) { divided << r; });
    bool reached = false;
    // The handler is set up before the window opens, as running the command blocks while the modal
    // window is up. The checks run inside it, and reject() at the end lets the command return.
    choosertest::OnModal<Tworkform_search_for_prodtime_frm> drive([&](Tworkform_search_for_prodtime_frm *w) {
        reached = true;
        QTest::keyClicks(w->Edit6, QStringLiteral("PTS-88"));
        w->ZCheckBox1->click();
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        EXPECT_EQ(found(*w), (QStringList{"PTS-2033/014883", "PTS-2033/014884"}));
        // The first row may be divided whatever its status; moving to the open one may not.
        EXPECT_TRUE(w->BitBtn6->isEnabled());
        // Translates an order number to a grid row: the record position is found in the query,
        // then mapped by the grid's engine, as the two orders may differ. Gives -1 when the number
        // is not in the result.
        const auto rowOf = [w](const char *number) {
            TZRpcClientDBQuery *q = w->q_wkf();
            for (int i = 0; i < q->RecordCount(); ++i)
                if (q->ValueAt(i, q->FindField(QStringLiteral("WKFNUMBER"))).toString() == QLatin1String(number))
                    return w->tv->Engine().indexOfPosition(i);
            return -1;
        };
        w->tv->SetFocusedRowIndex(rowOf("PTS-2033/014884"));
        EXPECT_TRUE(w->BitBtn6->isEnabled());
        w->tv->SetFocusedRowIndex(rowOf("PTS-2033/014883"));
        EXPECT_FALSE(w->BitBtn6->isEnabled());
        // Focus returns to the invoiced order because the button is disabled on the open one and a
        // click there would do nothing.
        w->tv->SetFocusedRowIndex(rowOf("PTS-2033/014884"));
        QTest::mouseClick(w->BitBtn6, Qt::LeftButton);
        ASSERT_EQ(divided.size(), 1);
        EXPECT_EQ(divided[0].workOrderId, 14884);
        // The payer is the one seeded on the car.
        EXPECT_EQ(divided[0].payerId, 1);
        EXPECT_EQ(divided[0].licencePlate, QStringLiteral("PTS-884"));
        EXPECT_EQ(divided[0].workOrderNumber, QStringLiteral("PTS-2033/014884"));
        w->reject();
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Tworkform_search_for_prodtime_frm"), {}, QString(),
                                   QStringLiteral("Tworkform_search_for_prodtime_frm")});
    TModuleOpeners::Run(nullptr, command);
    // If the window never opened, none of the checks in the handler would have run; this makes
    // that case fail.
    EXPECT_TRUE(reached);
}

// "Normatétel felosztás" opens the repair order area's window of the order's standard
// times on the focused order.
TEST_F(ProdtimeSearch, TheDivisionOpensTheRepairOrdersStandardTimes)
{
    // Registers the repair order area's own handling of the division, which the previous test
    // replaces with a recorder.
    RegisterRepairOrderModule();
    Tworkform_search_for_prodtime_frm w;
    w.show();
    QTest::keyClicks(w.Edit6, QStringLiteral("PTS-88"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_TRUE(found(w).contains(QStringLiteral("PTS-2033/014881"))) << found(w).join(u',').toStdString();
    TZRpcClientDBQuery *q = w.q_wkf();
    for (int i = 0; i < q->RecordCount(); ++i)
        if (q->ValueAt(i, q->FindField(QStringLiteral("WKFNUMBER"))).toString() ==
            QLatin1String("PTS-2033/014881"))
            w.tv->SetFocusedRowIndex(w.tv->Engine().indexOfPosition(i));
    ASSERT_TRUE(w.BitBtn6->isEnabled());
    int jobs = 0, items = 0;
    QString item;
    // Results are copied into locals while the window is open and checked after the click returns,
    // when it has been closed.
    choosertest::OnModal<Tworknorma_frm> norms([&](Tworknorma_frm *n) {
        jobs = n->JobCount();
        items = n->ItemCount();
        // The whole first row is joined, with a separator between cells, so the check does not
        // depend on which column holds which text.
        for (int c = 0; c < n->g_jobitem->ColumnCount(); ++c)
            item += n->g_jobitem->CellText(0, c) + u'|';
        n->reject();
    });
    QTest::mouseClick(w.BitBtn6, Qt::LeftButton);
    // Fails first if no window came up, printing the dialog messages, as the counts below would
    // then just be their initial zeros.
    ASSERT_TRUE(norms.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(jobs, 1);
    // The order's labour line, its time already divided.
    EXPECT_EQ(items, 1);
    EXPECT_TRUE(item.contains(QStringLiteral("Tétel")) && item.contains(QStringLiteral("Felosztva")))
        << item.toStdString();
}

} // namespace
