// The statistics parameters: the reseller codes a brand lists and the page of each unfilled
// setting, and the window over the reference server: opening from the menu, the unfilled
// mode, assigning and removing booking codes and customer types through their choosers,
// the closing check and the rights.

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "masterdata/registers/custype.h"
#include "masterdata/registers/invbookingcode.h"
#include "shell/moduleopeners.h"
#include "statistics/common/statisticsmodule.h"
#include "statistics/core/ebmparameters.h"
#include "statistics/ebm/bmiparameters.h"
#include "vehicles/basictypes/basictypes.h"

using namespace choosertest;
using namespace qiro::statistics;

namespace {

// The brand is compared as a whole name without regard to case: "ford" gets the Ford codes, "Ford
// Trucks" gets none. The system brands play no part for Ford, even when empty, while for
// Mercedes-Benz they do. Lists are compared with their order, so "A", "V", "F", "K" in another
// sequence would fail.
TEST(BmiResellerCodes, TheBrandDecidesTheListedCodes)
{
    const QStringList ford{"A", "V", "F", "K"}, mercedes{"V", "M", "S", "O"};
    const struct
    {
        const char *brand, *systemBrands;
        QStringList codes;
    } cases[] = {
        {"FORD", "FORD,MAZDA", ford},         {"ford", "", ford},
        {"Ford Trucks", "FORD", {}},          {"Mercedes-Benz", "MERCEDES-BENZ,SMART", mercedes},
        {"MERCEDES", "Mercedes", {}}, // the system brands text is compared as stored
        {"Smart", "MERCEDES-BENZ,SMART", {}}, {"", "MERCEDES", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BmiResellerCodes(QString::fromUtf8(c.brand), QString::fromUtf8(c.systemBrands)), c.codes)
            << c.brand << " / " << c.systemBrands;
}

// Each row gives a setting name, the main tab and the page within it. The value -1 stands for a
// main tab without pages of its own, as with "rent_cost".
TEST(BmiSettingPage, EverySettingOpensItsPage)
{
    const struct
    {
        const char *name;
        EBmiMainTab main;
        int sub;
    } cases[] = {
        {"dealertype", EBmiMainTab::Sales, 0},          {"service_sell", EBmiMainTab::Sales, 1},
        {"part_cost", EBmiMainTab::Sales, 2},           {"service_cost", EBmiMainTab::Service, 1},
        {"service_body_cost", EBmiMainTab::Service, 2}, {"new_car_type", EBmiMainTab::Vehicles, 0},
        {"new_car_cost", EBmiMainTab::Vehicles, 1},     {"used_car_cost", EBmiMainTab::Vehicles, 2},
        {"rent_cost", EBmiMainTab::Rental, -1},
    };
    for (const auto &c : cases) {
        TBmiPagePlace place;
        ASSERT_TRUE(BmiSettingPage(QString::fromLatin1(c.name), place)) << c.name;
        EXPECT_EQ(place.main, c.main) << c.name;
        EXPECT_EQ(place.sub, c.sub) << c.name;
    }
    // Filled with a place that differs from the expected one for "dealertype", so any write by a
    // failed call would show. The name is matched with its case: "Dealertype" is unknown, the
    // result is false and the place stays as the caller left it.
    TBmiPagePlace untouched{EBmiMainTab::Service, 3};
    EXPECT_FALSE(BmiSettingPage(QStringLiteral("Dealertype"), untouched));
    EXPECT_EQ(untouched.main, EBmiMainTab::Service);
    EXPECT_EQ(untouched.sub, 3);
}

// The pages of the window in tab order.
enum Page
{
    // Numbers run on across the main tabs and are what CategoryGrid, ItemGrid, NewButton,
    // DeleteButton and CurrentPage use. Sales takes 0 to 2, service 3 to 6, vehicles 7 to 9 and
    // rental 10. So the service page with inner index 1 is 3 + 1 = 4 and the one with inner index
    // 3 is 3 + 3 = 6. Inserting a page shifts all numbers after it.
    Resellers = 0,
    WorkshopCosts = 4,
    WorkTypes = 6,
    Models = 7,
    RentalCosts = 10
};

// Reads the first column in the order shown, so the position of a text in the result is also its
// row number, and the tests pass indexOf straight to clickRow.
QStringList gridTexts(TZcxGridDBTableView *tv)
{
    QStringList out;
    for (int row = 0; row < tv->RowCount(); ++row)
        out << tv->CellText(row, 0);
    return out;
}

// Clicks the middle of the first cell with the mouse, so the window reacts as it does to a user,
// for example by loading the items of the chosen category. The row has to exist and be in view, as
// nothing is scrolled here.
void clickRow(TZcxGridDBTableView *tv, int row)
{
    const QRect cell = tv->visualRect(tv->model()->index(row, 0));
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// Finds the first row whose text in the given field matches exactly. The answer is -1 both when
// the grid has no such column and when no row matches.
int rowOf(TMasterRegisterForm *w, const QString &field, const QString &value)
{
    TZcxGridDBColumn *column = w->tv->ColumnByFieldName(field);
    for (int row = 0; column && row < w->tv->RowCount(); ++row)
        if (w->tv->CellText(row, column->Index()) == value)
            return row;
    return -1;
}

// Base of the window tests. The session comes from the chooser fixture, and the helpers read or
// change the server directly, so a test can compare what the window shows with what was stored.
class BmiParametersTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterStatisticsModule();
    }

    // Gives the booking codes of one category as a single text in rising order, so one comparison
    // covers both content and count: one linked code reads "12861", two would be split by a comma,
    // and no link gives an empty text.
    QString links(int category)
    {
        return serverValue(QStringLiteral("select group_concat(book_id, ',') from (select book_id from "
                                          "bmi_book_category_link where bmi_category = %1 order by book_id)")
                               .arg(category));
    }

    // Every setting of the check filled, on this test's own database.
    void fillEverySetting()
    {
        // Gives the reseller category "B" a customer type. Only this category is filled here,
        // because the test that uses the helper empties only this one.
        serverSql(QStringLiteral("update custype set dealer_flag = d.code from custype_dealer d where "
                                 "custype.custype_id = 10002 and d.code = 'B'"));
        // Links booking code 4 to every category that has no link yet. Categories with links are
        // skipped, so their contents stay as they were.
        serverSql(
            QStringLiteral("insert into bmi_book_category_link (book_id, bmi_category) select 4, "
                           "c.bmi_car_category from car_bmi_book_category c where not exists (select 1 from "
                           "bmi_book_category_link l where l.bmi_category = c.bmi_car_category)"));
        // Puts model 4 into a category that is not deleted, needs a link and is used by no model.
        // A model holds one category, so this fills one gap; if the reference data had a second
        // open category, the closing check would still find it.
        serverSql(
            QStringLiteral("update ncar_model set bmi_model_category = m.bmi_model_category from "
                           "ncar_bmi_model_category m where ncar_model.model_id = 4 and m.deleted is null "
                           "and m.not_need_link is null and not exists (select 1 from ncar_model n where "
                           "n.bmi_model_category = m.bmi_model_category)"));
        // Adds a booking group for each type without one. The number and code come from the type's
        // own id, which keeps them apart: id 3 would give group 38903 with code T3.
        serverSql(QStringLiteral(
            "insert into art_booking_group (artgroup_id, code, description, "
            "art_booking_group_type) select 38900 + t.id, 'T' || t.id, 'Teszt csoport', t.code "
            "from art_booking_group_type t where not exists (select 1 from art_booking_group g "
            "where g.art_booking_group_type = t.code)"));
    }
};

TEST_F(BmiParametersTest, TheMenuOpensTheResellersAndClosingAsksWhileSettingsAreMissing)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Makes sure that a setting is missing whatever the reference data holds: no customer type is
    // left with the flag "B".
    serverSql(QStringLiteral("update custype set dealer_flag = null where dealer_flag = 'B'"));
    QString mainTab, subTab;
    QStringList categories, items, unfilledCategories;
    bool stayed = false, unfilledOn = false, closedAtLast = false;
    int questions = 0;
    // What the window shows is copied to locals and checked after it has closed. The handler runs
    // inside the call that opens the window, so it has to be set first.
    OnModal<Tbmi_parameters_frm> user([&](Tbmi_parameters_frm *w) {
        // The grid may fill after the window appears, and its rows are needed before one can be
        // clicked.
        QIRO_WAIT_TRUE(w->CategoryGrid(Resellers)->RowCount() > 0, 5000);
        mainTab = w->page_control_main->tabText(w->page_control_main->currentIndex());
        subTab = w->pg_sales->tabText(w->pg_sales->currentIndex());
        categories = gridTexts(w->CategoryGrid(Resellers));
        clickRow(w->CategoryGrid(Resellers), int(categories.indexOf(QStringLiteral("Márkakereskedő"))));
        items = gridTexts(w->ItemGrid(Resellers));
        // The reseller category "B" has no customer type: the check names it first.
        dialogs.answerNext(mrYes);
        // Yes means going back to fill the gaps: the window stays, switches on the unfilled filter
        // and lists only the categories without items.
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        // Taken before the second close, so it counts the questions of the first close alone.
        questions = int(dialogs.records().size());
        stayed = w->isVisible();
        unfilledOn = w->chk_empty->isChecked();
        unfilledCategories = gridTexts(w->CategoryGrid(Resellers));
        // The data changes on the server behind the open window. The second close succeeds only
        // because the check asks the server again and does not rely on the rows loaded earlier.
        fillEverySetting();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        closedAtLast = !w->isVisible();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_bmi_parameters"), {0},
                                     QStringLiteral("statistics")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(mainTab, QStringLiteral("Alkatrész kereskedelem"));
    EXPECT_EQ(subTab, QStringLiteral("Viszonteladók"));
    EXPECT_TRUE(categories.contains(QStringLiteral("Márkakereskedő"))) << categories.join(u'|').toStdString();
    EXPECT_TRUE(categories.contains(QStringLiteral("Viszonteladó")));
    // The leading blank belongs to the text. Items here are shown as code, blank and name, as in
    // "KERT Kereskedő partner", and this type has no code in front.
    EXPECT_EQ(items, QStringList{QStringLiteral(" Márkakereskedő")});
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(unfilledOn);
    EXPECT_EQ(unfilledCategories, QStringList{QStringLiteral("Viszonteladó")});
    EXPECT_TRUE(closedAtLast);
    // The second close found nothing missing and asked nothing.
    EXPECT_EQ(dialogs.records().size(), 1);
}

// The other answer to the closing question. Nothing is prepared on the server, so the test relies
// on the reference data having at least one missing setting.
TEST_F(BmiParametersTest, ClosingWithSettingsMissingAndTheAnswerNoCloses)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool closed = false;
    OnModal<Tbmi_parameters_frm> user([&](Tbmi_parameters_frm *w) {
        // The answer is queued before the click, because the question appears while the click is
        // being handled.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        closed = !w->isVisible();
    });
    ShowBmiParameters(false, QVariant());
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(closed);
    EXPECT_EQ(dialogs.records().size(), 1);
}

// Opens the window as the export does, with the list of unfilled settings. The filter is then on
// from the start, and the window goes to the page of the first name in the list.
TEST_F(BmiParametersTest, TheExportCheckOpensTheFirstUnfilledSettingWithOnlyEmptyCategories)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const struct
    {
        // The setting name passed in, followed by where the window must land: the page number
        // counts across all main tabs, and the tab title is checked separately. The last member is
        // null when there is no filled category to look for, and that check is then skipped.
        const char *setting;
        int page;
        const char *mainTab;
        QStringList unfilled;
        // A category with codes, listed only with every category.
        const char *filled;
    } cases[] = {
        {"rent_cost", RentalCosts, "Kölcsönzés", {QStringLiteral("Kölcsönzés költségei")}, nullptr},
        {"service_cost",
         WorkshopCosts,
         "Szerviz",
         {QStringLiteral("Szerelő műhely anyagköltség")},
         "Szerelő műhely alvállalkozói munkák"},
    };
    for (const auto &c : cases) {
        QString mainTab;
        int page = -1;
        QStringList shown, all;
        OnModal<Tbmi_parameters_frm> user([&](Tbmi_parameters_frm *w) {
            mainTab = w->page_control_main->tabText(w->page_control_main->currentIndex());
            page = w->CurrentPage();
            shown = gridTexts(w->CategoryGrid(c.page));
            // The filter starts switched on here, so this click turns it off and the grid lists
            // the filled categories as well.
            w->chk_empty->click();
            all = gridTexts(w->CategoryGrid(c.page));
            dialogs.answerNext(mrNo);
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        // The second name belongs to page 0, the resellers. Landing on page 10 or 4 therefore
        // shows that the first entry decides, not the last one or the order of the tabs.
        ShowBmiParameters(true, QVariantList{QString::fromLatin1(c.setting), QStringLiteral("dealertype")});
        ASSERT_TRUE(user.answered()) << c.setting;
        EXPECT_EQ(mainTab, QString::fromUtf8(c.mainTab)) << c.setting;
        EXPECT_EQ(page, c.page) << c.setting;
        EXPECT_EQ(shown, c.unfilled) << c.setting;
        for (const QString &category : c.unfilled)
            EXPECT_TRUE(all.contains(category)) << c.setting;
        if (c.filled) {
            // The filled category must be absent with the filter and present without it. The first
            // check alone would also pass if the category did not exist at all.
            EXPECT_FALSE(shown.contains(QString::fromUtf8(c.filled))) << c.setting;
            EXPECT_TRUE(all.contains(QString::fromUtf8(c.filled))) << c.setting;
        }
    }
}

// Goes through cancel, add and remove on one category in a single window, reading both the server
// and the item grid after each step. Every change must be stored at once, since the window is
// still open when the links are read.
TEST_F(BmiParametersTest, ABookingCodeIsLinkedThroughItsChooserAndRemovedAgain)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Looks the category up by its code, so the test does not depend on its number. A missing row
    // turns into 0, which the next check stops.
    const int empty =
        serverValue(QStringLiteral("select bmi_car_category from car_bmi_book_category where typ = 'F' "
                                   "and code = 'SZ_ANYAG'"))
            .toInt();
    ASSERT_GT(empty, 0);
    QStringList offered, afterAdd, afterEscape, afterDelete;
    QString linkedAfterEscape, linkedAfterAdd, linkedAfterDelete;
    // Both flags start with the opposite of the expected value, so a step that was never reached
    // fails the test.
    bool deleteEnabled = false, deleteEnabledAtLast = true;
    OnModal<Tbmi_parameters_frm> user([&](Tbmi_parameters_frm *w) {
        // The main tab goes first and then the page inside it; together they select page 4, which
        // the next check confirms before its grids are used.
        w->page_control_main->setCurrentIndex(1);
        w->pg_service->setCurrentIndex(1);
        ASSERT_EQ(w->CurrentPage(), int(WorkshopCosts));
        const QStringList categories = gridTexts(w->CategoryGrid(WorkshopCosts));
        clickRow(w->CategoryGrid(WorkshopCosts),
                 int(categories.indexOf(QStringLiteral("Szerelő műhely anyagköltség"))));
        // Nothing chosen: nothing changes.
        OnModal<Tinv_booking_code_frm> cancelled([&](Tinv_booking_code_frm *c) { c->reject(); });
        // Opens the chooser and returns after it has closed, so the links can be read on the next
        // lines without waiting.
        QTest::mouseClick(w->NewButton(WorkshopCosts), Qt::LeftButton);
        EXPECT_TRUE(cancelled.answered());
        linkedAfterEscape = links(empty);
        afterEscape = gridTexts(w->ItemGrid(WorkshopCosts));
        OnModal<Tinv_booking_code_frm> chooser([&](Tinv_booking_code_frm *c) {
            TZcxGridDBColumn *column = c->tv->ColumnByFieldName(QStringLiteral("DESCRIPTION"));
            // Collects all offered names before choosing one; they are checked at the end against
            // codes of other kinds that must not be listed.
            for (int row = 0; column && row < c->tv->RowCount(); ++row)
                offered << c->tv->CellText(row, column->Index());
            c->tv->selectRow(rowOf(c, QStringLiteral("DESCRIPTION"), QStringLiteral("Szállítási költség")));
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->NewButton(WorkshopCosts), Qt::LeftButton);
        EXPECT_TRUE(chooser.answered());
        linkedAfterAdd = links(empty);
        afterAdd = gridTexts(w->ItemGrid(WorkshopCosts));
        // No item is clicked before this: the added one is already current, so the button is
        // enabled and the delete below acts on it.
        deleteEnabled = w->DeleteButton(WorkshopCosts)->isEnabled();
        QTest::mouseClick(w->DeleteButton(WorkshopCosts), Qt::LeftButton);
        linkedAfterDelete = links(empty);
        afterDelete = gridTexts(w->ItemGrid(WorkshopCosts));
        // With the only item gone, nothing is left to delete and the button must be off again.
        deleteEnabledAtLast = w->DeleteButton(WorkshopCosts)->isEnabled();
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowBmiParameters(false, QVariant());
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(linkedAfterEscape, QStringLiteral(""));
    EXPECT_TRUE(afterEscape.isEmpty());
    // Incoming invoice codes without a work-item type that no workshop-cost category holds.
    EXPECT_TRUE(offered.contains(QStringLiteral("Szállítási költség"))) << offered.join(u'|').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("Anyagbeszerzés")));         // linked to a parts cost only
    EXPECT_FALSE(offered.contains(QStringLiteral("Alvállalkozói munka")));   // a work-item type
    EXPECT_FALSE(offered.contains(QStringLiteral("Alkatrész értékesítés"))); // outgoing
    EXPECT_FALSE(offered.contains(QStringLiteral("Vevői jóváírás")));        // a bank code
    // A single number shows that the category was empty and that the choice added one link. An
    // older link would appear in the same text.
    EXPECT_EQ(linkedAfterAdd, QStringLiteral("12861"));
    EXPECT_EQ(afterAdd, QStringList{QStringLiteral("FUVAR Szállítási költség")});
    EXPECT_TRUE(deleteEnabled);
    EXPECT_EQ(linkedAfterDelete, QStringLiteral(""));
    EXPECT_TRUE(afterDelete.isEmpty());
    EXPECT_FALSE(deleteEnabledAtLast);
}

// Resellers are stored differently from booking codes: there is no link table, the category's code
// is written into the customer type itself. Adding sets dealer_flag to "B", and removing sets it
// back to null.
TEST_F(BmiParametersTest, ACustomerTypeBecomesAResellerAndIsRemovedAgain)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList offered;
    QString flagged, cleared;
    OnModal<Tbmi_parameters_frm> user([&](Tbmi_parameters_frm *w) {
        QIRO_WAIT_TRUE(w->CategoryGrid(Resellers)->RowCount() > 0, 5000);
        const QStringList categories = gridTexts(w->CategoryGrid(Resellers));
        clickRow(w->CategoryGrid(Resellers), int(categories.indexOf(QStringLiteral("Viszonteladó"))));
        OnModal<Tcustype_frm> chooser([&](Tcustype_frm *c) {
            TZcxGridDBColumn *column = c->tv->ColumnByFieldName(QStringLiteral("DESCRIPTION"));
            for (int row = 0; column && row < c->tv->RowCount(); ++row)
                offered << c->tv->CellText(row, column->Index());
            c->tv->selectRow(rowOf(c, QStringLiteral("DESCRIPTION"), QStringLiteral("Kereskedő partner")));
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->NewButton(Resellers), Qt::LeftButton);
        EXPECT_TRUE(chooser.answered());
        // Read while the window is still open, so the flag must be written when the chooser closes
        // and not when the window does.
        flagged = serverValue(QStringLiteral("select dealer_flag from custype where custype_id = 10002"));
        const QStringList items = gridTexts(w->ItemGrid(Resellers));
        // The item is found by its text and clicked, so the delete hits the type added above even
        // if the category lists others as well.
        clickRow(w->ItemGrid(Resellers), int(items.indexOf(QStringLiteral("KERT Kereskedő partner"))));
        QTest::mouseClick(w->DeleteButton(Resellers), Qt::LeftButton);
        // A null flag is read as "-", which keeps a cleared flag apart from a customer type that
        // no longer exists.
        cleared =
            serverValue(QStringLiteral("select nvl(dealer_flag, '-') from custype where custype_id = 10002"));
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowBmiParameters(false, QVariant());
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(offered.contains(QStringLiteral("Kereskedő partner"))) << offered.join(u'|').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("Márkakereskedő"))); // already a reseller
    EXPECT_EQ(flagged, QStringLiteral("B"));
    EXPECT_EQ(cleared, QStringLiteral("-"));
}

// Covers two pages in one window: models, where the category is written into the model's own row,
// and work types, where both categories already have items and so vanish under the unfilled
// filter.
TEST_F(BmiParametersTest, AModelTakesTheCategoryAndTheServiceCategoriesHideWhenUnfilled)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Model 4 is the CX-5. It has to start without a category, or it could already be among the
    // items before it is added.
    serverSql(QStringLiteral("update ncar_model set bmi_model_category = null where model_id = 4"));
    QString mainTab, modelCategory, clearedCategory;
    QStringList models, afterAdd, workTypes, unfilledWorkTypes, serviceItems;
    OnModal<Tbmi_parameters_frm> user([&](Tbmi_parameters_frm *w) {
        // Only the main tab is changed, so the page inside it is the one the window starts with.
        w->page_control_main->setCurrentIndex(2);
        // The vehicle tab starts on the models.
        mainTab = w->pgc_car->tabText(w->pgc_car->currentIndex());
        const QStringList categories = gridTexts(w->CategoryGrid(Models));
        clickRow(w->CategoryGrid(Models), int(categories.indexOf(QStringLiteral("M1 személygépkocsi"))));
        models = gridTexts(w->ItemGrid(Models));
        OnModal<Tncar_model_frm> chooser([&](Tncar_model_frm *c) {
            c->tv->SetFocusedRowIndex(rowOf(c, QStringLiteral("DESCRIPTION"), QStringLiteral("CX-5")));
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->NewButton(Models), Qt::LeftButton);
        EXPECT_TRUE(chooser.answered());
        // The expected value 1 is the number of the category clicked above, so this also shows
        // that the chosen row, and no other, was used.
        modelCategory =
            serverValue(QStringLiteral("select bmi_model_category from ncar_model where model_id = 4"));
        afterAdd = gridTexts(w->ItemGrid(Models));
        clickRow(w->ItemGrid(Models), int(afterAdd.indexOf(QStringLiteral("CX-5"))));
        QTest::mouseClick(w->DeleteButton(Models), Qt::LeftButton);
        clearedCategory = serverValue(
            QStringLiteral("select nvl(bmi_model_category, '-') from ncar_model where model_id = 4"));

        // Main tab 1 with inner index 3 is page 6, the work types.
        w->page_control_main->setCurrentIndex(1);
        w->pg_service->setCurrentIndex(3);
        workTypes = gridTexts(w->CategoryGrid(WorkTypes));
        // Row 0 is the warranty category because of the sorting, so the single item read next
        // belongs to it.
        clickRow(w->CategoryGrid(WorkTypes), 0);
        serviceItems = gridTexts(w->ItemGrid(WorkTypes));
        // Turns the filter on. Both categories have items, so the grid must end up empty.
        w->chk_empty->click();
        unfilledWorkTypes = gridTexts(w->CategoryGrid(WorkTypes));
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowBmiParameters(false, QVariant());
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(mainTab, QStringLiteral("Új gépkocsi modellek"));
    EXPECT_TRUE(models.contains(QStringLiteral("Focus"))) << models.join(u'|').toStdString();
    EXPECT_FALSE(models.contains(QStringLiteral("CX-5")));
    EXPECT_EQ(modelCategory, QStringLiteral("1"));
    EXPECT_TRUE(afterAdd.contains(QStringLiteral("CX-5"))) << afterAdd.join(u'|').toStdString();
    EXPECT_EQ(clearedCategory, QStringLiteral("-"));
    // The grid sorts by name: the warranty category comes first.
    EXPECT_EQ(workTypes, (QStringList{QStringLiteral("Garancia"), QStringLiteral("Javítás")}));
    EXPECT_EQ(serviceItems, QStringList{QStringLiteral("Belső munka")});
    EXPECT_TRUE(unfilledWorkTypes.isEmpty());
}

// The two rights differ: either one opens the window, as the second half shows with the viewing
// right alone, but changes need the editing right.
TEST_F(BmiParametersTest, WithoutTheRightsTheWindowStaysClosedAndViewersChangeNothing)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    {
        // The window should stay closed. If it opened anyway, this handler would close it and the
        // test would fail at the next check instead of hanging.
        OnModal<Tbmi_parameters_frm> opened([](Tbmi_parameters_frm *w) { w->reject(); }, 2000);
        ShowBmiParameters(false, QVariant());
        EXPECT_FALSE(opened.answered());
    }
    // A refused opening names both rights, one message for each, and the two filters below make
    // sure that it is not the same one twice.
    EXPECT_EQ(dialogs.records().size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("EBM statisztika paraméterei megtekintése")).size(),
              1);
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("EBM statisztika paraméterei szerkesztése")).size(),
              1);

    // A viewer opens the window, but adding and deleting stop at the right.
    serverSql(QStringLiteral(
        "insert into zsm_user_right (user_id, function_code) values (2, 'bmi_parmeters_view')"));
    // Signs in again after the grant, so the new session starts with the viewing right.
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // Removes the two refusals of the first half, which would otherwise be counted in the last
    // check.
    dialogs.clear();
    // Starts as true, so the test fails if the viewer's steps never run.
    bool chooserOpened = true;
    QString flags;
    OnModal<Tbmi_parameters_frm> viewer([&](Tbmi_parameters_frm *w) {
        QIRO_WAIT_TRUE(w->CategoryGrid(Resellers)->RowCount() > 0, 5000);
        // The chooser must not appear; the right is checked before it opens, not when a choice is
        // stored.
        OnModal<Tcustype_frm> chooser([](Tcustype_frm *c) { c->reject(); }, 2000);
        QTest::mouseClick(w->NewButton(Resellers), Qt::LeftButton);
        chooserOpened = chooser.answered();
        const QStringList categories = gridTexts(w->CategoryGrid(Resellers));
        clickRow(w->CategoryGrid(Resellers), int(categories.indexOf(QStringLiteral("Márkakereskedő"))));
        QTest::mouseClick(w->DeleteButton(Resellers), Qt::LeftButton);
        // Customer type 5 carries the flag "A" and belongs to the category just clicked, so it is
        // the row that a delete going through would have cleared.
        flags = serverValue(QStringLiteral("select dealer_flag from custype where custype_id = 5"));
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowBmiParameters(false, QVariant());
    ASSERT_TRUE(viewer.answered());
    EXPECT_FALSE(chooserOpened);
    EXPECT_EQ(flags, QStringLiteral("A"));
    // One refusal for the add button and one for the delete button: the buttons answer with a
    // message instead of doing nothing silently.
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("EBM statisztika paraméterei szerkesztése")).size(), 2)
        << dialogs.messages().join(u'|').toStdString();
}

} // namespace
