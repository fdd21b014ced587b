// The list of created own order numbers over the reference server: the comma text split
// as it stands, the group assignment that goes on past a refused number and still tells its
// success, the copy without the caption, and the buttons a caller hides.

#include "ncardealsuite.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/ordering/ncarordernumber.h"
#include "vehiclesales/ordering/orderingapi.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QtTest/QTest>

using choosertest::OnModal;

namespace {

// Only the comma separates, and a piece is not trimmed: "A, B" gives "A" and " B" with its blank.
// Empty pieces drop out, so ",," gives an empty list just as "" does.
TEST(NcarOrderNumberSplit, EveryNonEmptyPieceIsANumberAsItStands)
{
    const struct
    {
        const char *text;
        QStringList numbers;
    } cases[] = {
        {"A,B,,C", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"A, B", {QStringLiteral("A"), QStringLiteral(" B")}},
        {"", {}},
        {",,", {}},
        {"R-19001", {QStringLiteral("R-19001")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitCreatedOrderNumbers(QString::fromLatin1(c.text)), c.numbers) << c.text;
}

// Seeds two orders and one group under fixed ids. UJ-19099 is deliberately absent from
// vehicle_order, because the refusal test needs a number the server cannot resolve.
class NcarOrderNumberTest : public ncartest::NcarDealSuite
{
protected:
    void SetUp() override
    {
        NcarDealSuite::SetUp();
        // Rows left by a run that broke off before TearDown would otherwise meet the inserts
        // below, which use the same ids.
        cleanUp();
        serverSql(
            QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                           "new_used_flag, brand_id, site_id, customer_status) values (19041, '19041', "
                           "'UJ-19041', 'new', 1, 1, 0), (19042, '19042', 'UJ-19042', 'new', 1, 1, 0)"));
        serverSql(
            QStringLiteral("insert into ncar_vehicle_group (id, name) values (19041, 'Rendelt flotta')"));
    }
    void TearDown() override
    {
        // The rows go while the base suite is still up, the reverse of the order in SetUp.
        cleanUp();
        NcarDealSuite::TearDown();
    }
    void cleanUp()
    {
        // SetUp writes no link rows; they come from the group button in the dialog. They are
        // removed before the group and the orders they refer to.
        serverSql(QStringLiteral("delete from ncar_vehicle_group_link where ncar_vehicle_group_id = 19041"));
        serverSql(QStringLiteral("delete from ncar_vehicle_group where id = 19041"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id in (19041, 19042)"));
    }
};

TEST_F(NcarOrderNumberTest, ARefusedNumberIsToldAndTheOthersAreStillPutIntoTheGroup)
{
    int chooserAsked = 0;
    // Answers in place of the group chooser: the return value is the group id, and the name goes
    // back through the reference. The name must match the one quoted in the success message
    // checked below.
    TSlotOverride chooser(TVehicleSalesServices::ChooseNcarVehicleGroupSlot(),
                          [&](QWidget *, int id, QString &name) {
                              ++chooserAsked;
                              EXPECT_EQ(id, 0);
                              name = QStringLiteral("Rendelt flotta");
                              return 19041;
                          });
    // Messages told before this point are cut off later by mid(before), so only those of this
    // dialog are counted.
    const qsizetype before = dialogs.messages().size();
    // -1 is neither a row count nor the expected group id, so a handler that never ran cannot pass
    // the checks.
    int shownRows = -1, groupAfter = -1;
    QString copied;
    // Must be set up before ShowCreatedOrderNumbers, since the handler works on the dialog while
    // that call has it open. What the checks need is copied into locals, and the click on btnClose
    // comes last because it ends the dialog.
    OnModal<TncarOrderNumber> user([&](TncarOrderNumber *d) {
        shownRows = d->tvData->model()->rowCount();
        QTest::mouseClick(d->btnVehicleGroupLink, Qt::LeftButton);
        groupAfter = d->VehicleGroupId;
        QTest::mouseClick(d->btnCopyToClipBoard, Qt::LeftButton);
        copied = QGuiApplication::clipboard()->text();
        QTest::mouseClick(d->btnClose, Qt::LeftButton);
    });
    // The middle number has no vehicle: the server refuses it with -20900.
    ShowCreatedOrderNumbers(nullptr, QStringLiteral("UJ-19041,UJ-19099,UJ-19042"), QString(), QString(),
                            true);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(shownRows, 3);
    EXPECT_EQ(chooserAsked, 1);
    EXPECT_EQ(groupAfter, 19041);
    // The inner select sorts the numbers before they are joined, so the comparison does not hang
    // on the order of the link rows. UJ-19042 stands after the refused number in the input, and
    // its presence shows that the loop went on.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select group_concat(own_order_number, ',') from (select own_order_number "
                                 "from ncar_vehicle_group_link where ncar_vehicle_group_id = 19041 order by "
                                 "own_order_number)")),
              QStringLiteral("UJ-19041,UJ-19042"));
    const QStringList told = dialogs.messages().mid(before);
    // An assertion rather than an expectation, because told[0] and told[1] are indexed next. The
    // refusal comes first, the success of the whole assignment second.
    ASSERT_EQ(told.size(), 2) << told.join(u'|').toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("UJ-19099"))) << told[0].toStdString();
    EXPECT_EQ(told[1],
              QStringLiteral("\"Rendelt flotta\" gépkocsi csoport hozzárendelése a létrejött rendelési "
                             "szám(ok)hoz sikeresen befejeződött!"));
    // The copy holds the numbers alone, sorted, without the column caption.
    EXPECT_EQ(
        copied.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts),
        QStringList({QStringLiteral("UJ-19041"), QStringLiteral("UJ-19042"), QStringLiteral("UJ-19099")}));
}

TEST_F(NcarOrderNumberTest, HiddenButtonsAndAnEmptyListDoNothing)
{
    int chooserAsked = 0;
    // Counts any call that gets through to the chooser; the count has to stay 0 over both cases.
    TSlotOverride chooser(TVehicleSalesServices::ChooseNcarVehicleGroupSlot(),
                          [&](QWidget *, int, QString &) {
                              ++chooserAsked;
                              return 19041;
                          });
    const struct
    {
        const char *name;
        QString numbers;
        bool buttons;
        bool groupShown;
    } cases[] = {
        {"empty list", QString(), true, true},
        {"buttons hidden", QStringLiteral("UJ-19041"), false, false},
    };
    for (const auto &c : cases) {
        // Starts as the opposite of the expected value, so the check fails if the handler does not
        // set it.
        bool groupShown = !c.groupShown, stayed = false;
        QString title, column;
        OnModal<TncarOrderNumber> user([&](TncarOrderNumber *d) {
            // isHidden tells whether the button itself was hidden, whatever the state of its
            // parents.
            groupShown = !d->btnVehicleGroupLink->isHidden();
            title = d->windowTitle();
            column = d->tvData->ColumnByFieldName(QStringLiteral("OWN_ORDER_NUMBER"))->Caption();
            // With the empty list the button is shown but has no number to assign; in the other
            // case there is a number but the button is hidden. Neither may ask for a group.
            QTest::mouseClick(d->btnVehicleGroupLink, Qt::LeftButton);
            // A double click on a row opens no card while the card button is hidden.
            if (d->tvData->model()->rowCount() > 0) {
                // visualRect answers in viewport coordinates, so the double click goes to the
                // viewport and not to the grid itself. The empty list has no first row to aim at.
                const QRect cell = d->tvData->visualRect(d->tvData->model()->index(0, 0));
                QTest::mouseDClick(d->tvData->viewport(), Qt::LeftButton, {}, cell.center());
            }
            // Read before btnClose is clicked: the dialog is still the active modal window only if
            // the clicks above neither closed it nor opened another one over it.
            stayed = QApplication::activeModalWidget() == d;
            QTest::mouseClick(d->btnClose, Qt::LeftButton);
        });
        ShowCreatedOrderNumbers(nullptr, c.numbers, QStringLiteral("Frissített rendelések"),
                                QStringLiteral("Gyári rendelési szám"), c.buttons);
        ASSERT_TRUE(user.answered()) << c.name;
        EXPECT_EQ(groupShown, c.groupShown) << c.name;
        EXPECT_TRUE(stayed) << c.name;
        EXPECT_EQ(title, QStringLiteral("Frissített rendelések")) << c.name;
        EXPECT_EQ(column, QStringLiteral("Gyári rendelési szám")) << c.name;
    }
    EXPECT_EQ(chooserAsked, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_vehicle_group_link where "
                                         "ncar_vehicle_group_id = 19041")),
              QStringLiteral("0"));
}

} // namespace
