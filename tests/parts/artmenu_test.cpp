// Part menus against the reference server offscreen: a name with an apostrophe matched
// literally (at the start, or anywhere with "Résznév szerint"), a new menu and a new item
// returned to, a missing part or quantity refused, an item deleted, and the window on
// one given menu with its search and menu list disabled.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "parts/master/menus/artmenu.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

using choosertest::OnModal;

namespace {

// Drives the part menu window through its own controls against the test server, with one part, two
// menus and one menu item inserted before login. The window is modal, so each test first sets up
// an OnModal handler and then opens the window; the handler does the clicking, copies what it sees
// into local variables and closes the window with reject. The expectations run after the opener
// has returned, and the last ones read the server's tables directly, to show that the change was
// really stored.
class ArtMenuTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id) values "
                                 "(57401, 'T57-M1', 'Teszt menü cikk', 1, 1)"));
        // The doubled quotes store a single apostrophe. One description starts with O'Brien and
        // the other has it after "Téli", which is what separates a search from the start from a
        // search anywhere.
        serverSql(QStringLiteral("insert into art_menu_head (art_menu_head_id, name, code, description) values "
                                 "(57401, 'x', 'T57A', 'O''Brien csomag'), (57402, 'x', 'T57B', 'Téli O''Brien "
                                 "csomag')"));
        serverSql(QStringLiteral("insert into art_menu_item values (57401, 1, 57401, 2)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // Gives one column's values as text, from the top row down. The grid must have a column for
    // the field; where that is in doubt, look it up first, as is done for FREE_STORE.
    static QStringList column(TZcxGridDBTableView *grid, const char *field)
    {
        QStringList out;
        TZcxGridDBColumn *col = grid->ColumnByFieldName(QString::fromLatin1(field));
        for (int r = 0; r < grid->RowCount(); ++r)
            out << grid->CellValue(r, col->Index()).toString();
        return out;
    }
};

TEST_F(ArtMenuTest, ApostrophesNewHeadsAndItems)
{
    QStringList fromStart, anywhere, afterNewHead, items;
    int newHead = 0, currentAfterItem = 0;
    bool refusedWithoutPart = false;
    OnModal<Tart_menu_frm> user([&](Tart_menu_frm *w) {
        w->e_name->setText(QStringLiteral("O'Brien"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        fromStart = column(w->tv_head, "CODE");
        w->cb_by_part->setChecked(true);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        anywhere = column(w->tv_head, "CODE");

        // A new menu: the list returns to it.
        w->e_name->setText(QStringLiteral("Teszt"));
        w->cb_by_part->setChecked(false);
        // B_new_rec serves both lists, and the list entered last decides what it adds. Entering
        // the heads makes it a new menu; dbg_itemEnter further down makes it a new item.
        w->dbg_headEnter();
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        qiro::test::typeText(w->e_code_edit, QStringLiteral("t57c"));
        w->e_name_edit->setText(QStringLiteral("Teszt új menü"));
        QTest::mouseClick(w->b_ok_head, Qt::LeftButton);
        newHead = w->CurrentMenuId();
        afterNewHead = column(w->tv_head, "CODE");

        // A new item: refused without a part, then written and returned to.
        w->dbg_itemEnter();
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        w->ne_q->setValue(3);
        QTest::mouseClick(w->b_ok_item, Qt::LeftButton);
        // After a refusal the edit panel stays open with the quantity still in it, so the same
        // entry can be completed and confirmed again.
        refusedWithoutPart = w->p_item_edit->isVisibleTo(w);
        // The part's number alone is found at once by the part search.
        w->ce_part->setFocus();
        w->ce_part->setText(QStringLiteral("T57-M1"));
        // Setting the text from code does not count as finished editing, so the signal that starts
        // the part search is sent by hand.
        emit w->ce_part->editingFinished();
        QTest::mouseClick(w->b_ok_item, Qt::LeftButton);
        currentAfterItem = w->CurrentMenuId();
        items = column(w->tv_item, "ART_NUMBER") + column(w->tv_item, "QUANTITY");
        w->reject();
    });
    ShowPartMenus();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(fromStart, QStringList{QStringLiteral("T57A")});
    EXPECT_EQ(anywhere, (QStringList{QStringLiteral("T57A"), QStringLiteral("T57B")}));
    EXPECT_GT(newHead, 0);
    // The code was typed as t57c and comes back in upper case.
    EXPECT_EQ(afterNewHead, QStringList{QStringLiteral("T57C")});
    EXPECT_TRUE(refusedWithoutPart);
    // Exactly one message: the first confirmation was refused, the second one was not.
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Ismeretlen cikk!")).size(), 1);
    EXPECT_EQ(currentAfterItem, newHead);
    EXPECT_EQ(items, (QStringList{QStringLiteral("T57-M1"), QStringLiteral("3")}));
    EXPECT_EQ(serverValue(QStringLiteral("select code || '|' || description || '|' || (select count(*) from "
                                         "art_menu_item i where i.art_menu_head_id = h.art_menu_head_id) from "
                                         "art_menu_head h where art_menu_head_id = %1")
                              .arg(newHead)),
              QStringLiteral("T57C|Teszt új menü|1"));
}

TEST_F(ArtMenuTest, OneGivenMenuAndItsItemDeleted)
{
    // The part's stock: its free quantity shows beside its full stock.
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty) values "
                             "(57401, 57401, 1, 1, 1, 5)"));
    // The flags start at the opposite of what is expected, so they cannot pass unless the handler
    // has set them.
    bool searchEnabled = true, headsEnabled = true, freeColumn = false;
    QStringList before, after, free;
    OnModal<Tart_menu_frm> user([&](Tart_menu_frm *w) {
        searchEnabled = w->Panel3->isEnabled();
        headsEnabled = w->p_head->isEnabled();
        before = column(w->tv_item, "ART_NUMBER");
        freeColumn = w->tv_item->ColumnByFieldName(QStringLiteral("FREE_STORE")) != nullptr;
        if (freeColumn)
            free = column(w->tv_item, "FREE_STORE");
        w->dbg_itemEnter();
        // The answer is queued before the click, because the question about deleting comes up
        // while the click is still being handled.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        after = column(w->tv_item, "ART_NUMBER");
        w->reject();
    });
    QString code, name;
    // The window is closed with reject, so no menu is chosen and the result is 0, although a menu
    // was given.
    EXPECT_EQ(ChoosePartMenu(57401, code, name, false, true), 0);
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(searchEnabled);
    EXPECT_FALSE(headsEnabled);
    EXPECT_EQ(before, QStringList{QStringLiteral("T57-M1")});
    ASSERT_TRUE(freeColumn);
    ASSERT_EQ(free.size(), 1);
    EXPECT_DOUBLE_EQ(free.first().toDouble(), 5);
    EXPECT_TRUE(after.isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from art_menu_item where art_menu_head_id = 57401")),
              QStringLiteral("0"));
    // Deleting its last item leaves the menu itself in place.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from art_menu_head where art_menu_head_id = 57401")),
              QStringLiteral("1"));
}

} // namespace
