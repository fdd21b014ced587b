// The dual list dialog driven by its buttons and keys.
#include "controls/zbuttons.h"
#include "controls/zduallist.h"

#include "../support/widgets/widgettestsupport.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Reads the texts from top to bottom, so comparing the result checks the order as well as the
// content.
QStringList itemsOf(const TZTextListBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

// The old selection is cleared first; otherwise rows selected earlier would move along with the
// next button click.
void selectRows(TZTextListBox *list, const QList<int> &rows)
{
    list->clearSelection();
    for (int row : rows)
        list->item(row)->setSelected(true);
}

// Runs the dialog; action drives the open window and decides how it closes.
bool run(TZDualListDialog &dialog, const std::function<void(TZDualListForm *)> &action)
{
    // Must exist before Execute, which returns only after the dialog has closed. The action
    // therefore has to end with OK, accept or reject. The cast gives null if another kind of
    // window opened.
    qiro::test::ModalAnswerer answer([&](QWidget *modal) { action(qobject_cast<TZDualListForm *>(modal)); });
    const bool accepted = dialog.Execute();
    // Without this check a dialog that never reached the action would skip all the expectations
    // inside it unnoticed.
    EXPECT_TRUE(answer.answered());
    return accepted;
}

TEST(DualListTest, SeparatorSplitsTheItemsAndOkCopiesTheLists)
{
    TZDualListDialog dialog;
    dialog.Language()->SetDefaultItems({"Rendszám", "Alvázszám", "|", "Partner", "Dátum"});
    const bool accepted = run(dialog, [](TZDualListForm *form) {
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(itemsOf(form->SrcList), (QStringList{"Alvázszám", "Rendszám"})) << "the source list is sorted";
        EXPECT_EQ(itemsOf(form->DstList), (QStringList{"Partner", "Dátum"}));
        EXPECT_EQ(form->SrcLabel->text(), QStringLiteral("&Source"));
        selectRows(form->DstList, {0, 1});
        QTest::mouseClick(form->ExclBtn, Qt::LeftButton);
        // Moved items are sorted into the source list, and the emptied destination disables both
        // of its buttons.
        EXPECT_EQ(itemsOf(form->SrcList), (QStringList{"Alvázszám", "Dátum", "Partner", "Rendszám"}));
        EXPECT_FALSE(form->ExclBtn->isEnabled());
        EXPECT_FALSE(form->ExclAllBtn->isEnabled());
        // Row 3 is "Rendszám", which goes over first; the button for all then appends the other
        // three in source order.
        selectRows(form->SrcList, {3});
        QTest::mouseClick(form->IncBtn, Qt::LeftButton);
        QTest::mouseClick(form->IncAllBtn, Qt::LeftButton);
        EXPECT_TRUE(form->SrcList->count() == 0);
        form->DstList->setCurrentRow(0);
        // Moves the current item one down, so "Rendszám" changes places with "Alvázszám". The
        // result is Alvázszám, Rendszám, Dátum, Partner.
        QTest::keyClick(form->DstList, Qt::Key_Down, Qt::ControlModifier);
        QTest::mouseClick(form->OkBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(dialog.SrcItems.isEmpty());
    EXPECT_EQ(dialog.DstItems, (QStringList{"Alvázszám", "Rendszám", "Dátum", "Partner"}));
}

// The first run moves B and accepts. The second moves everything but rejects, so the dialog's
// lists must still be those of the first run: A and C against B.
TEST(DualListTest, CancelledSecondDialogKeepsTheFirstResult)
{
    TZDualListDialog dialog;
    // Without a separator all items start in the source list.
    dialog.Language()->SetDefaultItems({"A", "B", "C"});
    run(dialog, [](TZDualListForm *form) {
        selectRows(form->SrcList, {1});
        form->IncBtnClick();
        form->accept();
    });
    EXPECT_EQ(dialog.DstItems, QStringList{"B"});
    const bool accepted = run(dialog, [](TZDualListForm *form) {
        EXPECT_EQ(itemsOf(form->DstList), QStringList{"B"}) << "reopens with the last result";
        form->IncAllBtnClick();
        form->reject();
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(dialog.SrcItems, (QStringList{"A", "C"}));
    EXPECT_EQ(dialog.DstItems, QStringList{"B"});
}

TEST(DualListTest, SeparatorEdgesAndSortedReordering)
{
    TZDualListDialog dialog;
    dialog.Sorted = true;
    dialog.Language()->SetDefaultItems({"B", "A", "|"});
    run(dialog, [](TZDualListForm *form) {
        EXPECT_EQ(form->DstList->count(), 0) << "a separator at the end: empty destination";
        form->IncAllBtnClick();
        // Row 1 is B. If the move were carried out, the list would read B, A.
        form->DstList->setCurrentRow(1);
        QTest::keyClick(form->DstList, Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(itemsOf(form->DstList), (QStringList{"A", "B"})) << "a sorted list does not reorder";
        form->reject();
    });
    TZDualListDialog second;
    // Only the first separator divides the list; the later one stays in the destination as an
    // ordinary item.
    second.Language()->SetDefaultItems({"x", "|", "y", "|"});
    run(second, [](TZDualListForm *form) {
        EXPECT_EQ(itemsOf(form->DstList), (QStringList{"y", "|"})) << "a second separator is an item";
        form->reject();
    });
}

TEST(DualListTest, DeletingTheWidestItemShrinksTheWidth)
{
    TZTextListBox list;
    list.AddItem("rövid");
    list.AddItem("egy nagyon hosszú oszlopnév a listában");
    // The width comes from the longer text. Deleting it must measure the rest again, and an empty
    // list has width 0.
    const int wide = list.MaxItemWidth();
    list.DeleteItem(1);
    EXPECT_LT(list.MaxItemWidth(), wide);
    list.ClearItems();
    EXPECT_EQ(list.MaxItemWidth(), 0);
}

} // namespace
