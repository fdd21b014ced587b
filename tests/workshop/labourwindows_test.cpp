// The labour catalogue as a person uses it: the tree finds a code down its lazily loaded
// levels and hands the chosen labour's codes to the caller; new items are written under
// their group with a code that exists refused; the flat list takes a single hit without a
// window; per-site prices are pasted and saved; the quick-search lists answer and grow.

#include "../masterdata/registertestsupport.h"
#include "stylesheetscope.h"

#include "controls/zstylesheets.h"
#include "service/workshopservices.h"
#include "workshop/labouritem.h"
#include "workshop/laboursearch.h"
#include "workshop/labourtree.h"
#include "workshop/quicksearch.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

using namespace registertest;
using qiro::test::pressKey;

namespace {

class LabourWindows : public RegisterTest
{
protected:
    // The base fixture comes first, then the login, then the make. Tests on the flat catalogue
    // switch to make 2 at their start.
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    }
};

// Codes of the top level in the order shown. It does not go down into the nodes, so it opens none
// of the levels that load on demand.
QStringList topCodes(const QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out << Tlabour_frm::NodeCode(tree->topLevelItem(i));
    return out;
}

// The request carries data both ways: the code in it tells the tree where to open, and after OK
// the same fields hold the chosen labour.
TEST_F(LabourWindows, TheTreeFindsTheCodeAndHandsTheChosenLabourOver)
{
    QStringList roots;
    QString current;
    OnModal<Tlabour_frm> user([&](Tlabour_frm *w) {
        roots = topCodes(w->tv);
        current = Tlabour_frm::NodeCode(w->tv->currentItem());
        // The window opens on the labour that was asked for, so OK is available without any click
        // in the tree.
        EXPECT_TRUE(w->b_ok->isEnabled());
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    TLabourCodeRequest request;
    request.code = QStringLiteral("121004");
    ASSERT_TRUE(ChooseLabourCodeEx(request));
    EXPECT_TRUE(user.answered());
    // The flat make's own group is not in the FORD tree.
    EXPECT_EQ(roots, (QStringList{"12", "14"}));
    EXPECT_EQ(current, QStringLiteral("121004"));
    // The caller gave nothing but the code; id, description, hours and category are all filled in
    // from the chosen node.
    EXPECT_EQ(request.labourId, 5);
    EXPECT_EQ(request.code, QStringLiteral("121004"));
    EXPECT_EQ(request.workItemCode, QStringLiteral("121004"));
    EXPECT_EQ(request.description, QStringLiteral("Olajszűrő csere"));
    EXPECT_DOUBLE_EQ(request.hours, 0.3);
    EXPECT_EQ(request.categoryId, 1);
}

TEST_F(LabourWindows, ACodeBetweenSiblingsStopsAtTheLowerOneAndTheIdPicksAmongEqualCodes)
{
    QString between, byId;
    OnModal<Tlabour_frm> user([&](Tlabour_frm *w) {
        // There is no 1403 in the tree, so the search settles on its lower neighbour 1402.
        w->e_search_code->setText(QStringLiteral("1403"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        between = Tlabour_frm::NodeCode(w->tv->currentItem());
        // Code 121002 belongs to more than one labour: id 3 is handed over for it in a test
        // further down, id 4 is asked for here. The second argument decides between them.
        w->find_tv(QStringLiteral("121002"), 4);
        byId = QString::number(Tlabour_frm::NodeId(w->tv->currentItem()));
        w->reject();
    });
    TLabourCodeRequest request;
    EXPECT_FALSE(ChooseLabourCodeEx(request));
    EXPECT_TRUE(user.answered());
    EXPECT_EQ(between, QStringLiteral("1402"));
    EXPECT_EQ(byId, QStringLiteral("4"));
    // Cancelling returns false and leaves the request without a labour.
    EXPECT_EQ(request.labourId, 0);
}

TEST_F(LabourWindows, ANewItemGoesUnderItsGroupAndAnExistingCodeIsRefused)
{
    QStringList refusals;
    OnModal<Tlabour_frm> user([&](Tlabour_frm *w) {
        // With 0 as the id the code alone decides. The result is asserted because the editor takes
        // its group from the current node.
        ASSERT_TRUE(w->find_tv(QStringLiteral("1405"), 0));
        QTreeWidgetItem *group = w->tv->currentItem();
        ASSERT_EQ(Tlabour_frm::NodeCode(group), QStringLiteral("1405"));
        // A second modal window inside the first: this handler is set up in the body of the tree's
        // handler, just before the button that opens the editor.
        OnModal<Tlabour_item_frm> editor([&](Tlabour_item_frm *d) {
            // The group's code is shown as the fixed first part and the typed part is added to it:
            // 1405 and 02 give 140502.
            EXPECT_EQ(d->c_code1->text(), QStringLiteral("1405"));
            typeInto(d, "e_code2", QStringLiteral("01"));
            typeInto(d, "e_description", QStringLiteral("Fékcső csere"));
            // Chosen by the id stored with the entry, so the test does not depend on the order of
            // the list.
            d->dbc_category->setCurrentIndex(d->dbc_category->findData(1));
            d->ce_hours->setValue(0.7);
            QTest::mouseClick(d->b_ok, Qt::LeftButton); // 140501 is there
            typeInto(d, "e_code2", QStringLiteral("02"));
            // Taken after the first OK and before the second, so it holds the refusal of 140501
            // alone.
            refusals = dialogs.messages();
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_newsub, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        EXPECT_EQ(Tlabour_frm::NodeCode(w->tv->currentItem()), QStringLiteral("140502"));
        // A new leaf has no children: it goes at once.
        QTest::mouseClick(w->b_del, Qt::LeftButton);
        // The new item is gone, so the tree has to stand elsewhere. Comparing four characters
        // accepts the group itself as well as another item under it.
        EXPECT_EQ(Tlabour_frm::NodeCode(w->tv->currentItem()).left(4), QStringLiteral("1405"));
        w->reject();
    });
    ShowLabourCatalogue();
    EXPECT_TRUE(user.answered());
    EXPECT_EQ(refusals, QStringList{"Code already exists !"});
    // Counts without regard to any deletion mark, so the row itself must have left the table.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from labour_codes where code = '140502'")), QStringList{"0"});
}

TEST_F(LabourWindows, TheFlatListTakesASingleHitAndSitePricesArePastedAndSaved)
{
    dm->SetCurrentBrand(2, QStringLiteral("KIA"));
    QString code, description;
    int labour = 0;
    // No window handler exists yet: the single hit has to come back without a window, with the
    // labour id and the description filled in.
    EXPECT_TRUE(SearchLabourCode(code = QStringLiteral("K1"), description, 0, false, labour, false, false, false));
    EXPECT_EQ(labour, 21);
    EXPECT_EQ(description, QStringLiteral("Időszakos szerviz"));

    OnModal<Tlabour_item_suzuki_frm> editor([&](Tlabour_item_suzuki_frm *d) {
        EXPECT_TRUE(d->chk_labour_price_site->isChecked());
        EXPECT_EQ(d->grid_prices->rowCount(), 2);
        // Site code and price, separated by a tab, one line for each site. The first price has a
        // blank between its thousands and must still be read as 41000.
        d->PasteRows(QStringLiteral("GY\t41 000\nBP\t43000\n"));
        EXPECT_TRUE(d->b_price_save->isEnabled());
        QTest::mouseClick(d->b_price_save, Qt::LeftButton);
        EXPECT_FALSE(d->b_price_save->isEnabled());
        // A pasted line adds a row of its own, as a later test checks, so the list has grown
        // before saving. Afterwards it shows two rows again, one current price for each site.
        EXPECT_EQ(d->grid_prices->rowCount(), 2);
        d->reject();
    });
    int id = 22;
    // The editor is cancelled and returns false, yet the prices are stored: their own save button
    // writes them, apart from the OK of the item.
    EXPECT_FALSE(EditPricedLabourItem(id, true));
    EXPECT_TRUE(editor.answered());
    // Prices that still apply have no end date. The lines were pasted as GY, BP and come back by
    // site id: 1 is BP with 43000, 2 is GY with 41000.
    EXPECT_EQ(serverValues(QStringLiteral("select site_id || ':' || fix_price from labour_prices where lab_id = 22 and "
                                          "valid_to is null order by site_id")),
              (QStringList{"1:43000", "2:41000"}));
}

TEST_F(LabourWindows, QuickSearchAnswersOneHitAndTakesANewText)
{
    TQuickSearchRequest request;
    request.kind = 5;
    request.searchText = QStringLiteral("fény");
    // The text matches one entry, so the answer comes without a window. The search ignores case:
    // "fény" finds "Fényezés".
    ASSERT_TRUE(ShowQuickSearch(request));
    EXPECT_EQ(request.description, QStringLiteral("Fényezés alvállalkozóval"));

    OnModal<Tquick_search_frm> user([&](Tquick_search_frm *w) {
        typeInto(w, "e_search", QStringLiteral("Mosás"));
        EXPECT_EQ(w->RowCount(), 0);
        ASSERT_TRUE(w->b_new->isEnabled());
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        EXPECT_EQ(w->RowCount(), 1);
        EXPECT_FALSE(w->b_new->isEnabled()); // not while the list has rows
        w->reject();
    });
    TQuickSearchRequest edit;
    edit.kind = 7;
    // Asks for the window whatever the number of hits, since this part of the test needs the list
    // and its button for new entries.
    edit.alwaysShow = true;
    edit.editMode = true;
    EXPECT_FALSE(ShowQuickSearch(edit));
    EXPECT_TRUE(user.answered());
    // The entry is kept although the window was cancelled. Beside the text stands a form in
    // capitals without accents: Mosás becomes MOSAS.
    EXPECT_EQ(serverValues(QStringLiteral("select nls_description from quick_search_memo where code = 7 and description "
                                          "= 'Mosás'")),
              QStringList{"MOSAS"});
}

// The make filter shows only where the main window offers its make (none here); every node
// carries the mark of its origin; Delete in the model filter takes the model off and with it
// the short code form.
TEST_F(LabourWindows, TheMakeFilterFollowsTheMainWindowNodesShowTheirOriginAndDeleteClearsTheModel)
{
    bool brandShown = true, everyMarked = true;
    int modelBefore = -1, modelAfter = -1;
    OnModal<Tlabour_frm> user([&](Tlabour_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // isHidden() tells whether the widget itself was hidden, whereas isVisible() would also be
        // false because of a parent that is not shown.
        brandShown = !w->dbc_brand->isHidden();
        for (int i = 0; i < w->tv->topLevelItemCount(); ++i)
            everyMarked = everyMarked && !w->tv->topLevelItem(i)->icon(0).isNull();
        // The last entry is a real model, which the check for an id above zero confirms. Without
        // one, Delete would have nothing to take off.
        w->DBLookupComboBox1->setCurrentIndex(w->DBLookupComboBox1->count() - 1);
        modelBefore = w->ModelId();
        w->DBLookupComboBox1->setFocus();
        QTest::keyClick(w->DBLookupComboBox1, Qt::Key_Delete);
        modelAfter = w->ModelId();
        w->reject();
    });
    ShowLabourCatalogue();
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(brandShown);
    EXPECT_TRUE(everyMarked);
    EXPECT_GT(modelBefore, 0);
    EXPECT_EQ(modelAfter, 0);
}

// The flat labour list and the quick search show their make filter only where the main window
// offers its make (none here).
TEST_F(LabourWindows, TheFlatListAndTheQuickSearchShowTheirMakeWhereTheMainWindowDoes)
{
    // All three start as true and must end as false, so a window whose body did not run can't
    // pass.
    bool listShown = true, labelShown = true, quickShown = true;
    OnModal<Tlabour_search_frm> list([&](Tlabour_search_frm *w) {
        listShown = !w->dbc_brand->isHidden();
        labelShown = !w->findChild<QLabel *>(QStringLiteral("lbl_brand"))->isHidden();
        w->reject();
    });
    // A code no labour is expected to have, so that no single hit ends the search before the
    // window opens.
    QString code = QStringLiteral("zz-nincs"), description;
    int labourId = 0;
    SearchLabourCode(code, description, 0, false, labourId, true, false, false);
    ASSERT_TRUE(list.answered());
    OnModal<Tquick_search_frm> quick([&](Tquick_search_frm *w) {
        quickShown = !w->dbc_brand->isHidden();
        w->reject();
    });
    TQuickSearchRequest request;
    request.kind = 5;
    request.alwaysShow = true;
    ShowQuickSearch(request);
    ASSERT_TRUE(quick.answered());
    EXPECT_FALSE(listShown);
    EXPECT_FALSE(labelShown);
    EXPECT_FALSE(quickShown);
}

// Site prices pasted and not saved yet take the shared style of unsaved rows.
TEST_F(LabourWindows, PastedSitePricesStandOutInTheStyleOfUnsavedRows)
{
    dm->SetCurrentBrand(2, QStringLiteral("KIA"));
    TestStyleSheet styles({{"unsaved", 0x00FFFF, 91}});
    QColor expectedText = Qt::black, expectedBrush = Qt::white, shown;
    // Works out the expected colours with the same style number, starting from black on white, so
    // the test holds no colour rule of its own.
    ApplyGridRowStyle(expectedText, expectedBrush, 91, false, false);
    OnModal<Tlabour_item_suzuki_frm> editor([&](Tlabour_item_suzuki_frm *d) {
        const int before = d->grid_prices->rowCount();
        d->PasteRows(QStringLiteral("GY\t41 000\n"));
        ASSERT_EQ(d->grid_prices->rowCount(), before + 1);
        // Rows count from 0, so the former row count is the index of the pasted row: with 2 rows
        // before, the new one is row 2. The assertion above it guarantees that this row exists.
        shown = d->grid_prices->item(before, 0)->background().color();
        d->reject();
    });
    int id = 22;
    EditPricedLabourItem(id, true);
    ASSERT_TRUE(editor.answered());
    // The style must really change the white it started from; otherwise an unstyled row would pass
    // the next check.
    EXPECT_NE(expectedBrush, QColor(Qt::white));
    EXPECT_EQ(shown, expectedBrush);
}

} // namespace

// The manufacturer's codes are listed grouped by main and sub category with the group box
// shown; leaving the mode lists them ungrouped again.
TEST_F(LabourWindows, TheManufacturersCodesAreGroupedByTheirCategories)
{
    QStringList grouped, afterLeaving;
    bool boxShown = false, firstRowIsGroup = false;
    OnModal<Tlabour_search_frm> list([&](Tlabour_search_frm *w) {
        for (TZcxGridDBColumn *c : w->tv->GroupedColumns())
            grouped << c->FieldName();
        boxShown = w->tv->GroupByBoxWidget() && !w->tv->GroupByBoxWidget()->isHidden();
        // The row count is looked at first, so an empty list gives false instead of asking about a
        // row that is not there.
        firstRowIsGroup = w->tv->RowCount() > 0 && w->tv->IsGroupRow(0);
        // Unchecking takes effect at once: the grouped columns are read again right after it,
        // while the window is still open.
        w->chk_factory->setChecked(false);
        for (TZcxGridDBColumn *c : w->tv->GroupedColumns())
            afterLeaving << c->FieldName();
        w->reject();
    });
    QString code, description;
    int labour = 0;
    // The last argument opens the list on the manufacturer's codes. No model is given here, so the
    // window comes up; with model 1 the next test gets a single hit and no window.
    SearchLabourCode(code, description, 0, false, labour, false, false, true);
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(grouped, (QStringList{"MAIN_CATEGORY", "SUB_CATEGORY"}));
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(firstRowIsGroup);
    EXPECT_TRUE(afterLeaving.isEmpty()) << afterLeaving.join(u',').toStdString();
}

// A single manufacturer's code of the caller's model is handed over without a window, with
// its labour id and code.
TEST_F(LabourWindows, ASingleManufacturersCodeOfTheModelIsHandedOver)
{
    // Set up for a window that should not come: if it does, it is closed and the check on
    // answered() fails, instead of the test waiting in it.
    OnModal<Tlabour_search_frm> never([](Tlabour_search_frm *w) { w->reject(); });
    QString code, description;
    int labour = 0;
    EXPECT_TRUE(SearchLabourCode(code, description, 1, false, labour, false, false, true));
    EXPECT_FALSE(never.answered());
    EXPECT_EQ(labour, 3);
    EXPECT_EQ(code, QStringLiteral("121002"));
}

// "Related items" opens as the user left it last.
TEST_F(LabourWindows, RelatedItemsOpensAsTheUserLeftIt)
{
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored);
        dm->ProfileWriteBool(QStringLiteral("LABOUR"), QStringLiteral("RELATED_ITEMS"), stored);
        // Starts as the opposite of what is expected, so it has to be set by the window itself.
        bool atOpen = !stored;
        OnModal<Tlabour_frm> user([&](Tlabour_frm *w) {
            atOpen = w->chk_related->isChecked();
            w->chk_related->setChecked(!stored);
            w->reject();
        });
        ShowLabourCatalogue();
        ASSERT_TRUE(user.answered());
        EXPECT_EQ(atOpen, stored);
        // The default passed here is the old value, so a setting that was not written would read
        // as unchanged and fail. With true stored, the box opens checked, is unchecked, and false
        // must come back even though the window was cancelled.
        EXPECT_EQ(dm->ProfileReadBool(QStringLiteral("LABOUR"), QStringLiteral("RELATED_ITEMS"), stored), !stored);
    }
}
