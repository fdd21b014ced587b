// "Hasonló járművek" fills the search criteria with the focused deal's configuration and
// clears the order number and model year without searching. The configurator sessions of
// the deal card's search: the session runs with the focused
// deal's document and, with several deals selected, their factory order numbers; without
// the importer's library the session says it is not available on this platform.

#include "ncardealsuite.h"
#include "widgets/widgettestsupport.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zstdctrls.h"
#include "controls/zgrid.h"
#include "rpc/dataset.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QMenu>
#include <QScopeGuard>
#include <QtTest/QTest>

namespace {

// The fixture seeds two deals whose three numbers share their digits: deal 17791 has own order
// number NGO-17791 and factory order number FGO17791. A test can so derive the expected numbers
// from whichever deal has the focus. The menu builder is replaced for the whole life of the
// fixture, while the run slot is left for the tests to fill or empty.
class NcarGoFunctions : public ncartest::NcarDealSuite
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, then the deletion, so rows left behind by an interrupted
        // run cannot collide with the fixed ids inserted below.
        NcarDealSuite::SetUp();
        cleanUp();
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status, factory_order_number) values "
                                 "(17791, '17791', 'NGO-17791', 'new', 1, 1, 0, 'FGO17791'), "
                                 "(17792, '17792', 'NGO-17792', 'new', 1, 1, 0, 'FGO17792')"));
        // The interface row is in place before loginDealUser, so the session starts with the
        // interface installed.
        serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('MercedesGoInterface')"));
        loginDealUser();
    }
    void TearDown() override
    {
        cleanUp();
        NcarDealSuite::TearDown();
    }
    // The deletions go by fixed keys and run both before and after a test. The model and type
    // 17791 are inserted by the similar vehicles test alone; for the others these two statements
    // match nothing.
    void cleanUp()
    {
        serverSql(QStringLiteral("delete from installed_interface where name = 'MercedesGoInterface'"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id in (17791, 17792)"));
        serverSql(QStringLiteral("delete from ncar_type where car_type_id = 17791"));
        serverSql(QStringLiteral("delete from ncar_model where model_id = 17791"));
    }
    // Opens the GO menu on the found deals (all selected or not) and chooses its item.
    void runSession(bool selectAll)
    {
        // The prefix NGO-177 covers both seeded deals, and the count of two makes sure that
        // selecting all differs from the focused deal alone.
        onDeals("NGO-177", [&](TfrmNcar *w) {
            ASSERT_TRUE(w->btnGoFunctions->isVisibleTo(w));
            ASSERT_EQ(w->qrySearch->RecordCount(), 2);
            if (selectAll)
                w->tvSearch->SelectAll();
            // Emitting aboutToShow by hand lets the menu be filled without popping it up. The
            // replaced builder then leaves exactly one action, which is triggered directly.
            w->btnGoFunctions->menu()->aboutToShow();
            ASSERT_EQ(w->btnGoFunctions->menu()->actions().size(), 1);
            w->btnGoFunctions->menu()->actions().at(0)->trigger();
        });
    }
    QList<QVariant> built;
    // Being declared after built, this override is destroyed before it, so the lambda does not
    // outlive the list it appends to. It clears the menu before adding its item, which keeps the
    // count at one however often the menu is filled.
    TSlotOverride<TVehicleSalesServices::MercedesGoBuildMenuFn> build{
        TVehicleSalesServices::MercedesGoBuildMenuSlot(), [this](QMenu *menu, const QVariant &doc) {
            built << doc;
            menu->clear();
            menu->addAction(QStringLiteral("Rendelés GO XML import"));
        }};
};

TEST_F(NcarGoFunctions, TheSessionTakesTheFocusedDealAndTheSelectedFactoryOrderNumbers)
{
    QList<QVariant> ran;
    // The replaced run function only records the document it is handed and reports success, so no
    // real session starts.
    TSlotOverride run(TVehicleSalesServices::MercedesGoRunMenuFunctionSlot(), [&](QAction *, const QVariant &doc) {
        ran << doc;
        return true;
    });
    // The order of the two runs gives the indexes below: ran.at(0) is the focused deal alone,
    // ran.at(1) is with both deals selected.
    runSession(false);
    runSession(true);
    ASSERT_EQ(ran.size(), 2);
    const QString focused = JsonReadStr(ran.at(0), QStringLiteral("order_id"));
    // Which of the two deals has the focus is not fixed here, so either id is accepted and the
    // next two checks build on it: 17792 must come with FGO17792 and NGO-17792.
    EXPECT_TRUE(focused == u"17791" || focused == u"17792") << focused.toStdString();
    EXPECT_EQ(JsonReadStr(ran.at(0), QStringLiteral("order_number")), QStringLiteral("FGO") + focused);
    EXPECT_EQ(JsonReadStr(ran.at(0), QStringLiteral("dealerorderno")), QStringLiteral("NGO-") + focused);
    // The key must be absent, not merely empty, when no selection of several deals was made.
    EXPECT_FALSE(ran.at(0).value<qiro::NamedValueDocument>().exists(QStringLiteral("factory_order_numbers")));
    QStringList numbers = JsonReadStr(ran.at(1), QStringLiteral("factory_order_numbers")).split(u'\n');
    // The numbers arrive joined by line breaks in the order of the selection; sorting makes the
    // comparison independent of it.
    numbers.sort();
    EXPECT_EQ(numbers, QStringList({QStringLiteral("FGO17791"), QStringLiteral("FGO17792")}));
    EXPECT_FALSE(built.isEmpty());
}

TEST_F(NcarGoFunctions, WithoutTheImportersLibraryTheSessionIsNotAvailableOnThisPlatform)
{
    // An empty run slot stands for the absent library. The builder of the fixture still adds its
    // menu item, so the item can be chosen and the message comes from running it.
    TSlotOverride run(TVehicleSalesServices::MercedesGoRunMenuFunctionSlot(), nullptr);
    runSession(false);
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Ez a funkció ezen a platformon nem érhető el.")))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(NcarGoFunctions, SimilarVehiclesTakeTheFocusedDealsConfigurationIntoTheCriteria)
{
    serverSql(QStringLiteral("insert into ncar_model (model_id, brand_id, model) values (17791, 1, 'Próba Kuga')"));
    serverSql(QStringLiteral("insert into ncar_type (car_type_id, brand_id, model_id, type) values (17791, 1, 17791, "
                             "'Titanium 17791')"));
    // Both deals get the model and the type, because either of them may be the focused one.
    serverSql(QStringLiteral("update vehicle_order set model_id = 17791, car_type_id = 17791 where vehicle_order_id "
                             "in (17791, 17792)"));
    // The similar vehicles are offered where the importer's functions are on.
    const qiro::test::FlagSetting importerOn(s_server->port(), QStringLiteral("vhc_importer_functions_enabled"), true);
    // The log-in of SetUp happened before the importer setting was made; logging in again starts a
    // session with it on.
    loginDealUser();
    onDeals("NGO-177", [&](TfrmNcar *w) {
        ASSERT_TRUE(w->btn_SearchSimilar->isVisibleTo(w));
        ASSERT_EQ(w->qrySearch->RecordCount(), 2);
        // A model year and a design are typed in first, so that their disappearance shows they
        // were cleared and not simply empty from the start.
        w->cmbeModelYear_Search->setText(QStringLiteral("2024"));
        w->cmbeDesign_Search->setText(QStringLiteral("régi kivitel"));
        QTest::mouseClick(w->btn_SearchSimilar, Qt::LeftButton);
        EXPECT_EQ(w->cmbeModel_Search->text(), QStringLiteral("Próba Kuga"));
        // The text and the id behind it are checked separately, since a combo could show the right
        // name and still carry no id.
        EXPECT_EQ(w->cmbeModel_Search->CustomValue().toInt(), 17791);
        EXPECT_EQ(w->cmbeType_Search->text(), QStringLiteral("Titanium 17791"));
        EXPECT_EQ(w->cmbeType_Search->CustomValue().toInt(), 17791);
        // The deal has no design: the old criterion goes.
        EXPECT_EQ(w->cmbeDesign_Search->text(), QString());
        EXPECT_EQ(w->cmbeModelYear_Search->text(), QString());
        EXPECT_EQ(w->eOwnOrderNumber_Search->text(), QString());
        // The search itself is not run.
        EXPECT_EQ(w->qrySearch->RecordCount(), 2);
    });
}

} // namespace
