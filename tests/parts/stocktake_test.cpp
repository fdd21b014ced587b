// Stock-taking against the reference server: the list with its filters and a new
// stock-take by part number, the range dialog's checks (order, a locator of another open
// stock-take, a range enclosing one), generating the items of every range, and closing by
// writing the differences into the stock or by dropping them; the rules of the buttons and
// the differences as tables.

#include "base/numbertext.h"
#include "chooserfixture.h"
#include "textprinters.h"

#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "parts/common/partsmodule.h"
#include "parts/core/stocktake.h"
#include "parts/stocktake/inventoryclose.h"
#include "parts/stocktake/inventoryitem.h"
#include "parts/stocktake/inventoryitems.h"
#include "parts/stocktake/inventoryrange.h"
#include "parts/stocktake/inventoryranges.h"
#include "parts/stocktake/inventorysummary.h"
#include "parts/stocktake/inventorys.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QTest>

#include <iterator>
#include <memory>

using choosertest::OnModal;

namespace {

TEST(StockTakeRules, Differences)
{
    // A difference is given as a shortage or as a surplus, and the other side is 0, not a negative
    // number: book 5 and counted 3 is a shortage of 2, book 3 and counted 5 a surplus of 2.
    // Fractions of a unit are kept.
    const struct
    {
        double book, counted, shortage, surplus;
    } cases[] = {{5, 5, 0, 0}, {5, 3, 2, 0}, {3, 5, 0, 2}, {0, 0, 0, 0}, {0, 1.5, 0, 1.5}, {2.25, 0, 2.25, 0}};
    for (const auto &c : cases) {
        const TInventoryDifference d = InventoryDifference(c.book, c.counted);
        EXPECT_DOUBLE_EQ(d.shortage, c.shortage) << c.book << " " << c.counted;
        EXPECT_DOUBLE_EQ(d.surplus, c.surplus) << c.book << " " << c.counted;
    }
}

TEST(StockTakeRules, RangeButtons)
{
    const struct
    {
        // The rows differ by a flag or two to show what each button depends on. A generated range
        // can no longer be deleted, and recording needs one that is by part and generated. Without
        // the right to edit, or once closed, a generated range can still be opened, but the button
        // does not read Modify then. With no range focused only a new one can be added.
        TInventoryRangeState state;
        bool newRange, action, deleteRange, modify, readsModify, record;
    } cases[] = {
        // edit, open, by part, focused, generated
        {{true, true, false, true, false}, true, true, true, true, true, false},
        {{true, true, false, true, true}, true, true, false, true, true, false},
        {{true, true, true, true, true}, true, true, false, true, true, true},
        {{true, true, true, true, false}, true, true, true, true, true, false},
        {{false, true, false, true, false}, false, false, false, false, false, false},
        {{false, true, true, true, true}, false, false, false, true, false, false},
        {{true, false, true, true, true}, false, false, false, true, false, false},
        {{true, true, false, false, false}, true, false, false, false, true, false},
    };
    int i = 0;
    for (const auto &c : cases) {
        const TInventoryRangeButtons b = InventoryRangeButtons(c.state);
        EXPECT_EQ(b.newRange, c.newRange) << i;
        EXPECT_EQ(b.action, c.action) << i;
        EXPECT_EQ(b.deleteRange, c.deleteRange) << i;
        EXPECT_EQ(b.modify, c.modify) << i;
        EXPECT_EQ(b.modifyReadsModify, c.readsModify) << i;
        EXPECT_EQ(b.record, c.record) << i;
        ++i;
    }
    // These three calls fix the rule: with a second argument of 0 the action generates only if the
    // first is 0 too, so (0, 0) and (3, 1) generate and (3, 0) does not. The range window shows
    // the same change of its button after generating.
    EXPECT_TRUE(InventoryActionGenerates(0, 0));
    EXPECT_TRUE(InventoryActionGenerates(3, 1));
    EXPECT_FALSE(InventoryActionGenerates(3, 0));
    // The drop marker is found in the language in use and in the shipped ones.
    EXPECT_TRUE(InventoryMemoDropped(QStringLiteral("Tavaszi leltár Leltár eldobva"), QStringLiteral("Inventur verworfen")));
    EXPECT_TRUE(InventoryMemoDropped(QStringLiteral("x Inventur verworfen"), QStringLiteral("Inventur verworfen")));
    EXPECT_TRUE(InventoryMemoDropped(QStringLiteral("Stock-take dropped"), QString()));
    // The marker itself has to stand in the memo; a text that merely speaks of a stock-take does
    // not count as dropped.
    EXPECT_FALSE(InventoryMemoDropped(QStringLiteral("Év végi leltár"), QStringLiteral("Leltár eldobva")));
}

TEST(StockTakeRules, ItemButtonsAndLocationFilter)
{
    const struct
    {
        // An item taken from the stock can be modified but not deleted, and one with the status
        // set can be neither. The price may be changed only afterwards: not editable, not shown as
        // a whole, with a move, a surplus above 0 and no price yet. An id of 0 stands for no item
        // and switches everything off.
        TInventoryItemRow row;
        bool deleteItem, modify, priceMod;
    } cases[] = {
        // editable, whole, id, from stock, status, move, surplus, price
        {{true, false, 5, false, false, false, 0, 0}, true, true, false},
        {{true, false, 5, true, false, false, 0, 0}, false, true, false},
        {{true, false, 5, false, true, false, 0, 0}, false, false, false},
        {{false, true, 5, false, false, true, 2, 0}, false, false, false},
        {{false, false, 5, true, false, true, 2, 0}, false, false, true},
        {{false, false, 5, true, false, true, 2, 100}, false, false, false},
        {{false, false, 5, true, false, true, 0, 0}, false, false, false},
        {{true, false, 0, false, false, false, 0, 0}, false, false, false},
    };
    int i = 0;
    for (const auto &c : cases) {
        const TInventoryItemButtons b = InventoryItemButtons(c.row);
        EXPECT_EQ(b.deleteItem, c.deleteItem) << i;
        EXPECT_EQ(b.modify, c.modify) << i;
        EXPECT_EQ(b.priceMod, c.priceMod) << i;
        ++i;
    }
    const struct
    {
        // The typed text has to match from the start, whatever the case, and anything may follow:
        // "a-0" finds "A-01". As in SQL, _ stands for one character and % for any number. A dot
        // and a star are plain characters, so "A." finds "A.01" but not "AB01".
        const char *location, *typed;
        bool like;
    } likes[] = {{"A-01", "a-0", true},  {"A-01", "A_01", true}, {"AX01", "A_01", true}, {"B-01", "A", false},
                 {"A-01", "%01", true},  {"A.01", "A.", true},   {"AB01", "A.", false}, {"A*01", "A*", true},
                 {"AB01", "A*", false},  {"", "A", false},       {"A", "", true}};
    for (const auto &c : likes)
        EXPECT_EQ(InventoryLocationLike(QString::fromUtf8(c.location), QString::fromUtf8(c.typed)), c.like)
            << c.location << " " << c.typed;
}

class StockTakeTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Two parts on locators of the main store, and an open stock-take of another user
        // covering the Q89-50 .. Q89-59 shelves of the same store.
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, "
                                 "certified_purchprice) values (89501, 'Q89-SZURO', 'Teszt levegőszűrő', 2, 1, 1000), "
                                 "(89502, 'Q89-TARCSA', 'Teszt féktárcsa', 2, 1, 5000), "
                                 "(89503, 'Q89-IZZO', 'Teszt izzó', 2, 1, 300)"));
        // The tests count on these rows: 10 pieces at 1000 on Q89-01, 4 at 5000 on Q89-02 and 7 at
        // 300 on Q89-90. A range from Q89-01 to Q89-09 holds the first two and leaves the third
        // outside.
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, location, "
                                 "quantyty, storeprice) values (89501, 89501, 1, 1, 1, 'Q89-01', 10, 1000), "
                                 "(89502, 89502, 1, 1, 1, 'Q89-02', 4, 5000), "
                                 "(89503, 89503, 1, 1, 1, 'Q89-90', 7, 300)"));
        // No close date is given, so this stock-take counts as open and keeps its shelves busy for
        // the range tests.
        serverSql(QStringLiteral("insert into inventory_head (inventory_id, site_id, create_date, usr_id) values "
                                 "(89500, 1, '2026-12-01 08:00:00', 1)"));
        serverSql(QStringLiteral("insert into inventory_locators (inventory_locators_id, inventory_id, stock_id, "
                                 "from_loc, to_loc) values (89500, 89500, 1, 'Q89-50', 'Q89-59')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }

    // A stock-take of the test with one range of the main store.
    int seedStockTake(int id, const QString &from, const QString &to)
    {
        // Without by_part the stock-take is based on locators, and without a close date it is
        // open.
        serverSql(QStringLiteral("insert into inventory_head (inventory_id, site_id, create_date, usr_id, memo) "
                                 "values (%1, 1, '2026-12-19 08:00:00', 1, 'Teszt leltár')")
                      .arg(id));
        // The range gets the same id as the stock-take. The tests rely on this when they insert
        // items with %1 for both columns. The bounds go in with one arg() call, so a text in the
        // first cannot be taken for the place of the second.
        serverSql(QStringLiteral("insert into inventory_locators (inventory_locators_id, inventory_id, stock_id, "
                                 "from_loc, to_loc) values (%1, %1, 1, '%2', '%3')")
                      .arg(id)
                      .arg(from, to));
        return id;
    }

    static void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        // Everything is selected first so that the typed text replaces the old content instead of
        // being added to it.
        edit->selectAll();
        qiro::test::typeText(edit, text);
    }

    // Runs the range dialog with the given store and bounds; the messages it showed.
    QStringList editRange(int stockTakeId, int &rangeId, const QString &from, const QString &to, bool &saved)
    {
        // The recorder keeps the messages of the whole test. Remembering the count here lets the
        // method return only those of this call.
        const int before = dialogs.messages().size();
        OnModal<Tinventory_loc_item_frm> user([&](Tinventory_loc_item_frm *w) {
            w->dbc_stock->setCurrentIndex(w->dbc_stock->findData(1));
            typeInto(w->e_from, from);
            typeInto(w->e_to, to);
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
            // A refused range leaves the dialog open. It has to be closed by hand then, or the
            // modal call below would not return.
            if (w->isVisible())
                w->reject();
        });
        // A rangeId of 0 asks for a new range, another one edits that range, and the call fills in
        // the id of a range it adds. The caller passes the same variable again to edit what it has
        // just added.
        saved = EditInventoryRange(stockTakeId, rangeId ? 1 : 0, QString(), QString(), false, true, rangeId);
        EXPECT_TRUE(user.answered());
        return dialogs.messages().mid(before);
    }
};

TEST_F(StockTakeTest, TheListFiltersAndANewStockTakeByPartNumberOpensItsRanges)
{
    // One closed and one open stock-take, both by part number: the closed one must be missing
    // until the filter for open ones is taken off.
    serverSql(QStringLiteral("insert into inventory_head (inventory_id, site_id, create_date, usr_id, close_date, "
                             "by_part) values (89510, 1, '2026-11-01 08:00:00', 1, '2026-11-02 10:00:00', 'y'), "
                             "(89511, 1, '2026-12-10 08:00:00', 1, null, 'y')"));
    QStringList shownIds, kinds;
    bool fromColumnVisible = false, recordShown = false;
    QString afterLowerId;
    // The answers to the inner windows are set up before the list opens, because all of them
    // appear while its exec() is still running. The second button chooses the stock-take by part
    // number, as the by_part value read at the end confirms.
    OnModal<Tbigqfrm> kind([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
    OnModal<Tinventory_locator_frm> ranges([&](Tinventory_locator_frm *w) {
        // Locators have no meaning in a stock-take by part number: the column of the lower bound
        // is hidden, and recording is offered in place of the uncounted locators.
        fromColumnVisible = w->tv->ColumnByFieldName(QStringLiteral("FROM_LOC"))->Visible();
        recordShown = !w->b_record->isHidden() && w->b_uncounted->isHidden();
        w->reject();
    });
    OnModal<Tinventorys_frm> user([&](Tinventorys_frm *w) {
        // Open ones only at first: the closed test stock-take is not listed.
        const auto listed = [w] {
            QStringList ids;
            for (int row = 0; row < w->tv->RowCount(); ++row)
                ids << w->tv->CellText(row, 0);
            return ids;
        };
        shownIds = listed();
        for (int row = 0; row < w->tv->RowCount(); ++row)
            if (w->tv->CellText(row, 0) == QStringLiteral("89511"))
                kinds << w->tv->CellText(row, 2);
        // The lower id is copied up; the list closes until searched again.
        w->cb_open_only->setChecked(false);
        typeInto(w->e_id_from, QStringLiteral("89510"));
        // The copied upper id and the search button are read before the click on Search, while the
        // typed filter is still waiting to be applied.
        afterLowerId = w->e_id_to->text() + u'|' + (w->b_search->isEnabled() ? u'S' : u'-');
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        kinds << listed().join(u',');
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        w->reject();
    });
    // The installation wants a brand chosen in the main window before a new stock-take.
    Tdata_mod::Instance()->SetCurrentBrand(1, QStringLiteral("OPEL"));
    Tinventorys_frm list;
    list.exec();
    ASSERT_TRUE(user.answered());
    ASSERT_TRUE(kind.answered());
    ASSERT_TRUE(ranges.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(shownIds.contains(QStringLiteral("89511")));
    EXPECT_TRUE(shownIds.contains(QStringLiteral("89500")));
    EXPECT_FALSE(shownIds.contains(QStringLiteral("89510")));
    // First comes the kind shown for the open stock-take, then the list after the search. Both
    // bounds are 89510 by then and closed ones are allowed, so that single id is left.
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("Cikkszám alapú"), QStringLiteral("89510")}));
    EXPECT_EQ(afterLowerId, QStringLiteral("89510|S"));
    EXPECT_FALSE(fromColumnVisible);
    EXPECT_TRUE(recordShown);
    // The new stock-take gets an id above the seeded ones, so the condition finds it alone. max()
    // is there only to read its columns beside the count.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '|' || max(by_part) || '|' || max(usr_id) from "
                                         "inventory_head where inventory_id > 89511")),
              QStringLiteral("1|y|1"));
}

TEST_F(StockTakeTest, TheRangeDialogRefusesBackwardsBusyAndEnclosingRanges)
{
    const int id = seedStockTake(89520, QStringLiteral("Q89-70"), QStringLiteral("Q89-79"));
    bool saved = false;
    // The id stays 0 through the three refusals, so each of those calls asks for a new range.
    int range = 0;
    // The upper locator sorts before the lower one.
    QStringList shown = editRange(id, range, QStringLiteral("Q89-20"), QStringLiteral("Q89-10"), saved);
    EXPECT_FALSE(saved);
    // The messages are recognised by a piece of their text, and the count of one also shows that
    // no second check complained about the same input.
    EXPECT_EQ(shown.filter(QStringLiteral("nem lehet kisebb")).size(), 1) << shown.join(u'|').toStdString();
    // Its upper locator lies in the other user's open stock-take.
    shown = editRange(id, range, QStringLiteral("Q89-40"), QStringLiteral("Q89-55"), saved);
    EXPECT_FALSE(saved);
    EXPECT_EQ(shown.filter(QStringLiteral("másik nyitott leltár")).size(), 1) << shown.join(u'|').toStdString();
    // Both ends are free but the range encloses another: the server refuses it.
    shown = editRange(id, range, QStringLiteral("Q89-40"), QStringLiteral("Q89-65"), saved);
    EXPECT_FALSE(saved);
    EXPECT_EQ(shown.filter(QStringLiteral("átfedi")).size(), 1) << shown.join(u'|').toStdString();
    // Only the range made by seedStockTake is there: none of the refused ones was stored.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from inventory_locators where inventory_id = %1").arg(id)),
              QStringLiteral("1"));
    // A free range is added; moved within its own bounds it passes the busy test.
    shown = editRange(id, range, QStringLiteral("Q89-01"), QStringLiteral("Q89-09"), saved);
    EXPECT_TRUE(saved) << shown.join(u'|').toStdString();
    // The next call is meant to edit this range; with an id of 0 it would add another one, so the
    // test stops here instead.
    ASSERT_GT(range, 0);
    shown = editRange(id, range, QStringLiteral("Q89-02"), QStringLiteral("Q89-09"), saved);
    EXPECT_TRUE(saved) << shown.join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select stock_id || '|' || from_loc || '|' || to_loc from inventory_locators "
                                         "where inventory_locators_id = %1")
                              .arg(range)),
              QStringLiteral("1|Q89-02|Q89-09"));
    // Other windows see the locator as under stock-taking now.
    EXPECT_EQ(serverValue(QStringLiteral("select inventory_location_busy(1, 'Q89-05')")), QString::number(range));
    // The function gives the id of the range that covers a locator, and 0 where no open one does.
    EXPECT_EQ(serverValue(QStringLiteral("select inventory_location_busy(1, 'Q89-95')")), QStringLiteral("0"));
}

TEST_F(StockTakeTest, GeneratingThenClosingWritesTheDifferencesIntoTheStock)
{
    const int id = seedStockTake(89530, QStringLiteral("Q89-01"), QStringLiteral("Q89-09"));
    QString before, after, closedState;
    bool generatedShown = false;
    QStringList closeMessages;
    // This answer is set up before that of the range window, because the closing dialog opens from
    // within it, on the second click of the action button.
    OnModal<Tinventory_close_frm> closing([&](Tinventory_close_frm *c) {
        // Neither way chosen; then writing with an uncounted item, answered No.
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        c->cb_write->setChecked(true);
        // The answer has to be there before the click, since the question about uncounted items
        // comes up while the click is being handled. After No the dialog must stay open and
        // nothing may be written.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        closedState = c->isVisible() ? QStringLiteral("open") : QStringLiteral("closed");
        // Now counted: one short of the filter and two tarcsa over.
        serverSql(QStringLiteral("update inventory_items set inventory_quantity = case art_id when 89501 then 9 "
                                 "else 6 end where inventory_id = %1")
                      .arg(id));
        // The counts were changed by SQL behind the open dialog, so its sums have to be read
        // again. With no uncounted item left, the next OK closes without a question.
        c->readValues();
        closeMessages << c->e_plus->text() << c->e_minus->text() << c->e_uncounted->text();
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        if (c->isVisible())
            c->reject();
    });
    OnModal<Tinventory_locator_frm> ranges([&](Tinventory_locator_frm *w) {
        // The action button is one button with two tasks. Its caption and a cell of the first
        // range are taken before and after the first click, which generates the items; the second
        // click then opens the closing dialog.
        before = w->b_action->text() + u'|' + w->tv->CellText(0, 3);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_action, Qt::LeftButton);
        generatedShown = !w->actionGenerates();
        after = w->b_action->text() + u'|' + w->tv->CellText(0, 4);
        QTest::mouseClick(w->b_action, Qt::LeftButton);
        // After the closing the button must be disabled and the closing date filled in. The two
        // zeros stand for "not enabled" and "not empty".
        closedState += u'|' + QString::number(w->b_action->isEnabled()) + u'|' + QString::number(w->e_closed->text().isEmpty());
        w->reject();
    });
    ShowInventoryRanges(id, true);
    ASSERT_TRUE(ranges.answered());
    ASSERT_TRUE(closing.answered());
    EXPECT_EQ(before, QStringLiteral("Leltár tételek generálása|"));
    EXPECT_TRUE(generatedShown);
    // Two items, none counted yet; Q89-90 lies outside the range.
    EXPECT_EQ(after, QStringLiteral("Leltár leárása|2"));
    EXPECT_EQ(closedState, QStringLiteral("open|0|0"));
    const QStringList messages = dialogs.messages();
    // Two refusals on the way are expected: OK with neither way chosen, and writing while items
    // are not counted.
    EXPECT_EQ(messages.filter(QStringLiteral("zárás módját")).size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(messages.filter(QStringLiteral("nem rögzített tételek")).size(), 1);
    ASSERT_EQ(closeMessages.size(), 3);
    EXPECT_EQ(closeMessages.at(2), QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from inventory_head where inventory_id = %1 and close_date "
                                         "is not null")
                              .arg(id)),
              QStringLiteral("1"));
    // The stock follows the count, each difference on its own move of the inventory prefixes.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(quantyty, '|') from (select quantyty from store where "
                                         "store_id in (89501, 89502, 89503) order by store_id)")),
              QStringLiteral("9|6|7"));
    // Quantities on the moves are positive, and the prefix tells the direction. The filter went
    // from 10 to 9 and has 1 on LTH, the disc from 4 to 6 and has 2 on LTB. The sub-select keeps
    // the order by article, so the text can be compared as a whole.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select group_concat(v.voucher_prefix || ':' || m.art_id || ':' || m.quantity, '|') from (select "
                  "i.storemove_id from inventory_items i where i.inventory_id = %1 and i.diff_generated = 'y' order "
                  "by i.art_id) x, storemove m, voucher v where m.storemove_id = x.storemove_id and v.voucher_id = "
                  "m.voucher_id")
                  .arg(id)),
              QStringLiteral("LTH:89501:1|LTB:89502:2"));
}

TEST_F(StockTakeTest, DroppingTheChangesMarksTheMemoAndLeavesTheStock)
{
    const int id = seedStockTake(89540, QStringLiteral("Q89-01"), QStringLiteral("Q89-09"));
    // Marking the range as generated makes the action button close at once, without having to
    // generate the items first.
    serverSql(QStringLiteral("update inventory_locators set generated = 'y' where inventory_id = %1").arg(id));
    // Counted 3 against a book quantity of 10: writing would change the stock, so an unchanged 10
    // at the end proves that the difference was dropped.
    serverSql(QStringLiteral("insert into inventory_items (inventory_item_id, inventory_id, inventory_locators_id, "
                             "art_id, location, inventory_quantity, store_quantity, storeprice, store_id) values "
                             "(89540, %1, %1, 89501, 'Q89-01', 3, 10, 1000, 89501)")
                  .arg(id));
    // It starts as true so that the check for false also shows that the window's steps got this
    // far.
    bool summaryEnabled = true;
    OnModal<Tinventory_close_frm> closing([&](Tinventory_close_frm *c) {
        c->cb_write->setChecked(true);
        // The two ways of closing exclude each other. Ticking the second must clear the first.
        c->cb_drop->setChecked(true);
        EXPECT_FALSE(c->cb_write->isChecked());
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        if (c->isVisible())
            c->reject();
    });
    OnModal<Tinventory_locator_frm> ranges([&](Tinventory_locator_frm *w) {
        QTest::mouseClick(w->b_action, Qt::LeftButton);
        summaryEnabled = w->b_close_summary->isEnabled();
        w->reject();
    });
    ShowInventoryRanges(id, true);
    ASSERT_TRUE(ranges.answered());
    ASSERT_TRUE(closing.answered());
    EXPECT_FALSE(summaryEnabled);
    // The marker is added behind the memo, which keeps its own text. InventoryMemoDropped looks
    // for this marker.
    EXPECT_EQ(serverValue(QStringLiteral("select memo from inventory_head where inventory_id = %1").arg(id)),
              QStringLiteral("Teszt leltár Leltár eldobva"));
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 89501")), QStringLiteral("10"));
    // Dropping must not leave a move behind on any item.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from inventory_items where inventory_id = %1 and "
                                         "storemove_id is not null")
                              .arg(id)),
              QStringLiteral("0"));
    // A second closing is refused by the server.
    OnModal<Tinventory_close_frm> again([&](Tinventory_close_frm *c) {
        c->cb_drop->setChecked(true);
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        if (c->isVisible())
            c->reject();
    });
    // The dialog is opened directly this time, because the range window no longer offers closing.
    // The refusal comes from the server, so the call returns false and the dialog has to be
    // rejected above.
    EXPECT_FALSE(CloseInventory(id, QDateTime()));
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("már le van zárva")).size(), 1);
}

TEST_F(StockTakeTest, AnItemCountedBySomeoneWarnsOnceSavesAndClosesOnTheSecondOk)
{
    const int id = seedStockTake(89550, QStringLiteral("Q89-01"), QStringLiteral("Q89-09"));
    serverSql(QStringLiteral("update inventory_locators set generated = 'y' where inventory_id = %1").arg(id));
    // The item has a count and the user who made it. Together they bring up the warning before the
    // count is overwritten.
    serverSql(QStringLiteral("insert into inventory_items (inventory_item_id, inventory_id, inventory_locators_id, "
                             "art_id, location, inventory_quantity, store_quantity, storeprice, store_id, last_usr_id) "
                             "values (89550, %1, %1, 89501, 'Q89-01', 10, 10, 1000, 89501, 1)")
                  .arg(id));
    TInventoryItemRequest r;
    r.storeId = 89501;
    r.stockId = 1;
    r.articleId = 89501;
    r.lastUser = QStringLiteral("Kovács Béla");
    r.showBook = true;
    // An id other than 0 opens an existing item, and the caller hands over the rest of its data in
    // the request. The new item in the next test starts without an id.
    r.itemId = 89550;
    r.bookQuantity = 10;
    r.countedQuantity = 10;
    r.location = QStringLiteral("Q89-01");
    r.partText = QStringLiteral("Q89-SZURO Teszt levegőszűrő");
    r.lowerLocator = QStringLiteral("Q89-01");
    r.upperLocator = QStringLiteral("Q89-09");
    r.rangeId = id;
    r.stockTakeId = id;
    QStringList steps;
    OnModal<Tinventory_item_frm> user([&](Tinventory_item_frm *w) {
        // Leaving an edit counts only in the active window.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // The locator and the part of an existing item are fixed, so both flags are 1; only the
        // count can be changed.
        steps << QString::number(w->e_loc->isReadOnly()) + QString::number(w->ce_part->SoftDisabled());
        typeInto(w->ne_q, QStringLiteral("8"));
        // The difference is counted less book, 8 - 10 = -2, and follows the typing before anything
        // is saved.
        steps << w->ne_diff->text();
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        // The warning was shown, the count saved, and the dialog stays.
        steps << QString::number(w->isVisible()) +
                     serverValue(QStringLiteral("select inventory_quantity from inventory_items where "
                                                "inventory_item_id = 89550"));
        // The focus goes back to the quantity for the second OK, which saves the same count again
        // without a warning and closes the dialog.
        w->ne_q->setFocus();
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        steps << QString::number(w->isVisible());
    });
    EXPECT_TRUE(EditInventoryItem(r));
    ASSERT_TRUE(user.answered());
    // "18" is two values side by side: 1 for the dialog still being open and 8 for the count
    // already stored.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("11"), QStringLiteral("-2"), QStringLiteral("18"),
                                  QStringLiteral("0")}));
    const QStringList shown = dialogs.messages();
    // One message for two clicks on OK: the user is warned the first time only.
    EXPECT_EQ(shown.filter(QStringLiteral("Kovács Béla")).size(), 1) << shown.join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select inventory_quantity || '|' || last_usr_id from inventory_items "
                                         "where inventory_item_id = 89550")),
              QStringLiteral("8|1"));
}

TEST_F(StockTakeTest, ANewItemMustLieInTheRangeCountNoLessThanNoneAndNotDoubleAPartOnItsLocator)
{
    const int id = seedStockTake(89560, QStringLiteral("Q89-01"), QStringLiteral("Q89-09"));
    serverSql(QStringLiteral("update inventory_locators set generated = 'y' where inventory_id = %1").arg(id));
    // The part stands on Q89-01 but is not counted yet. That is enough for a second item with the
    // same part and locator to be refused.
    serverSql(QStringLiteral("insert into inventory_items (inventory_item_id, inventory_id, inventory_locators_id, "
                             "art_id, location, inventory_quantity, store_quantity, storeprice, store_id) values "
                             "(89560, %1, %1, 89501, 'Q89-01', null, 10, 1000, 89501)")
                  .arg(id));
    TInventoryItemRequest r;
    r.stockId = 1;
    r.lowerLocator = QStringLiteral("Q89-01");
    r.upperLocator = QStringLiteral("Q89-09");
    r.rangeId = id;
    r.stockTakeId = id;
    QStringList focus;
    OnModal<Tinventory_item_frm> user([&](Tinventory_item_frm *w) {
        // Leaving an edit counts only in the active window.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // A locator beyond the upper bound is refused when leaving it.
        typeInto(w->e_loc, QStringLiteral("Q89-10"));
        // Tab tries to leave the field, which starts the check of the bounds. On refusal the focus
        // stays, so the test notes "loc".
        QTest::keyClick(w->e_loc, Qt::Key_Tab);
        focus << (w->e_loc->hasFocus() ? QStringLiteral("loc") : QStringLiteral("-"));
        typeInto(w->e_loc, QStringLiteral("Q89-01"));
        typeInto(w->ce_part, QStringLiteral("Q89-SZURO"));
        QTest::keyClick(w->ce_part, Qt::Key_Tab);
        // Leaving the part field looks up the typed number; the article id shows that it was
        // found, as saving needs it.
        focus << QString::number(w->articleId());
        // A negative count is refused on OK. The dialog stays, so the test goes straight on with
        // another quantity.
        typeInto(w->ne_q, QStringLiteral("-1"));
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        typeInto(w->ne_q, QStringLiteral("2"));
        // The part stands on that locator already.
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        focus << (w->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        // The same part on another locator of the range is no duplicate, so this OK saves and
        // closes.
        typeInto(w->e_loc, QStringLiteral("Q89-05"));
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    EXPECT_TRUE(EditInventoryItem(r));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(focus, (QStringList{QStringLiteral("loc"), QStringLiteral("89501"), QStringLiteral("open")}));
    const QStringList shown = dialogs.messages();
    EXPECT_EQ(shown.filter(QStringLiteral("kívül esik")).size(), 1) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown.filter(QStringLiteral("negatív")).size(), 1) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown.filter(QStringLiteral("már szerepel")).size(), 1) << shown.join(u'|').toStdString();
    // The request is passed by reference and comes back with the id of the stored item, which lies
    // above the seeded one.
    EXPECT_GT(r.itemId, 89560);
    // An item added by hand is tied to no stock row. Its store_id is null, read here as 0.
    EXPECT_EQ(serverValue(QStringLiteral("select location || '|' || inventory_quantity || '|' || nvl(store_id, 0) "
                                         "from inventory_items where inventory_item_id = %1")
                              .arg(r.itemId)),
              QStringLiteral("Q89-05|2|0"));
}

TEST_F(StockTakeTest, RecordingAddsToWhatWasCountedAndStaysOpenForTheNextPart)
{
    const int id = 89570;
    serverSql(QStringLiteral("insert into inventory_head (inventory_id, site_id, create_date, usr_id, by_part) "
                             "values (%1, 1, '2026-12-19 08:00:00', 1, 'y')")
                  .arg(id));
    // The range has no bounds, as a stock-take by part number covers the store without regard to
    // locators.
    serverSql(QStringLiteral("insert into inventory_locators (inventory_locators_id, inventory_id, stock_id, "
                             "generated) values (%1, %1, 1, 'y')")
                  .arg(id));
    serverSql(QStringLiteral("insert into inventory_items (inventory_item_id, inventory_id, inventory_locators_id, "
                             "art_id, location, inventory_quantity, store_quantity, storeprice, store_id) values "
                             "(89570, %1, %1, 89501, 'Q89-01', 2, 10, 1000, 89501)")
                  .arg(id));
    QStringList seen;
    OnModal<Tinventory_item_frm> user([&](Tinventory_item_frm *w) {
        // Leaving an edit counts only in the active window.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // While recording, the memo is hidden, the quantity recorded so far is shown, and the
        // cursor waits in the part field: "011".
        seen << QString::number(w->e_memo->isVisible()) + QString::number(w->ne_recorded->isVisible()) +
                    QString::number(w->ce_part->hasFocus());
        typeInto(w->ce_part, QStringLiteral("Q89-SZURO"));
        QTest::keyClick(w->ce_part, Qt::Key_Tab);
        // Leaving the part field finds the item already in the stock-take and fills in its locator
        // and the 2 pieces counted before.
        seen << w->e_loc->text() + u'|' + w->ne_recorded->text();
        typeInto(w->ne_q, QStringLiteral("3"));
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        // Saved and emptied for the next part.
        seen << QString::number(w->isVisible()) + u'|' + w->ce_part->text() + u'|' + w->e_loc->text();
        typeInto(w->ce_part, QStringLiteral("Q89-SZURO"));
        QTest::keyClick(w->ce_part, Qt::Key_Tab);
        // A quantity of 0 would add nothing and is refused with a message. The dialog stays open,
        // so it is left by Cancel afterwards.
        typeInto(w->ne_q, QStringLiteral("0"));
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        QTest::mouseClick(w->bCancel, Qt::LeftButton);
    });
    TInventoryItemRequest r;
    r.recording = true;
    r.stockId = 1;
    r.rangeId = id;
    r.stockTakeId = id;
    // Recording ends with Cancel, so the result is false even though a part was saved on the way.
    EXPECT_FALSE(EditInventoryItem(r));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("011"), QStringLiteral("Q89-01|2"), QStringLiteral("1||")}));
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Mennyiség kötelező")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
    // The new count is added to the old one, 2 + 3 = 5, on the same item; no second row appears
    // for the part.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(location || ':' || inventory_quantity, ',') from "
                                         "inventory_items where inventory_id = %1")
                              .arg(id)),
              QStringLiteral("Q89-01:5"));
}

TEST_F(StockTakeTest, TheItemListWalksDeletesHandAddedItemsAndFindsAFilteredPartByCode)
{
    const int id = seedStockTake(89580, QStringLiteral("Q89-01"), QStringLiteral("Q89-09"));
    serverSql(QStringLiteral("update inventory_locators set generated = 'y' where inventory_id = %1").arg(id));
    // One item is uncounted, one is counted, and the third has no store_id, which marks it as
    // added by hand and therefore as one that may be deleted.
    serverSql(QStringLiteral("insert into inventory_items (inventory_item_id, inventory_id, inventory_locators_id, "
                             "art_id, location, inventory_quantity, store_quantity, storeprice, store_id) values "
                             "(89581, %1, %1, 89501, 'Q89-01', null, 10, 1000, 89501), "
                             "(89582, %1, %1, 89502, 'Q89-02', 4, 4, 5000, 89502), "
                             "(89583, %1, %1, 89503, 'Q89-03', 1, 0, 300, null)")
                  .arg(id));
    int asked = 0;
    // Makes the handler for one item dialog: it types the quantity and presses OK, or cancels if
    // given a null pointer. The quantity is captured by value because the handler runs after this
    // call has returned, while asked is shared and counts the dialogs of the whole test.
    const auto countAs = [&](const char *quantity) {
        return [&, quantity](Tinventory_item_frm *w) {
            ++asked;
            if (!quantity) {
                w->reject();
                return;
            }
            typeInto(w->ne_q, QString::fromLatin1(quantity));
            QTest::mouseClick(w->bOk, Qt::LeftButton);
        };
    };
    QStringList seen;
    OnModal<Tinventory_items_frm> user([&](Tinventory_items_frm *w) {
        const auto rows = [w] {
            QStringList r;
            for (int row = 0; row < w->tv->RowCount(); ++row)
                r << w->tv->CellText(row, 0) + u':' + w->tv->CellText(row, 1);
            return r.join(u',');
        };
        seen << rows();
        // The stock-take is open: the manager may show the book quantities, unticked yet.
        seen << QString::number(w->cb_book->isChecked()) + QString::number(w->cb_book->isEnabled()) +
                    QString::number(w->cb_diff->isEnabled()) +
                    QString::number(!w->tv->ColumnByFieldName(QStringLiteral("STORE_QUANTITY"))->Visible());
        // Generated items are not deleted; the hand-added one is.
        w->tv->SetFocusedRowIndex(0);
        // The first item came from the stock, so the digits say that it cannot be deleted but can
        // be modified.
        seen << QString::number(w->b_delete->isEnabled()) + QString::number(w->b_modify->isEnabled());
        w->tv->SetFocusedRowIndex(2);
        seen << QString::number(w->b_delete->isEnabled());
        // Deleting asks for confirmation, so the answer has to be waiting before the click.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        seen << rows();
        // Walking from the first row: two counted, the dialog cancelled on no further row.
        w->tv->SetFocusedRowIndex(0);
        {
            // Each answer sets up the answer of the next dialog of the walk.
            std::unique_ptr<OnModal<Tinventory_item_frm>> second;
            OnModal<Tinventory_item_frm> first([&](Tinventory_item_frm *d) {
                // The answer for the second dialog is set up before the first is confirmed,
                // because the walk opens the next item right after OK. The first item gets 9 and
                // the second 5; there is no third row, so the walk ends there.
                second = std::make_unique<OnModal<Tinventory_item_frm>>(countAs("5"));
                countAs("9")(d);
            });
            QTest::mouseClick(w->b_modify, Qt::LeftButton);
            EXPECT_TRUE(second && second->answered());
        }
        // Two dialogs were answered, and the second row shows the new count of 5 with three
        // decimals in the session's format, "5,000".
        seen << QString::number(asked) + u'|' + w->tv->CellText(1, 4);
        // Only the uncounted: none left, so the part read by the code reader is found
        // among all items and opened, with the warning that the filter hid it.
        w->cb_empty->setChecked(true);
        seen << QString::number(w->tv->RowCount());
        // The filter is taken off and set again around the SQL update so that the list is read
        // anew and shows the item that has just become uncounted.
        w->cb_empty->setChecked(false);
        serverSql(QStringLiteral("update inventory_items set inventory_quantity = null where inventory_item_id = 89581"));
        w->cb_empty->setChecked(true);
        seen << rows();
        OnModal<Tinventory_item_frm> opened(countAs(nullptr));
        int codes = 0;
        std::unique_ptr<OnModal<Tinventory_art_search_frm>> stop;
        OnModal<Tinventory_art_search_frm> reader([&](Tinventory_art_search_frm *d) {
            ++codes;
            // After a part has been handled the reader asks for the next code. The answer for that
            // second dialog is set up from within the first and cancels it, which ends the loop.
            stop = std::make_unique<OnModal<Tinventory_art_search_frm>>(
                [](Tinventory_art_search_frm *next) { QTest::mouseClick(next->bCancel, Qt::LeftButton); });
            // The code is longer than the part number. What follows the blank must not keep the
            // part from being found.
            typeInto(d->e_code, QStringLiteral("Q89-TARCSA extra"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_barcode, Qt::LeftButton);
        // One code was read, the item dialog was opened, and the filtered list is the same as
        // before, since looking among all items does not take the filter off.
        seen << QString::number(codes) + QString::number(opened.answered()) + u'|' + rows();
        w->reject();
    });
    ShowInventoryItems(id, true, false);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Q89-01:Q89-SZURO,Q89-02:Q89-TARCSA,Q89-03:Q89-IZZO"),
                                 QStringLiteral("0101"), QStringLiteral("01"), QStringLiteral("1"),
                                 QStringLiteral("Q89-01:Q89-SZURO,Q89-02:Q89-TARCSA"), QStringLiteral("2|5,000"),
                                 QStringLiteral("0"), QStringLiteral("Q89-01:Q89-SZURO"),
                                 QStringLiteral("11|Q89-01:Q89-SZURO")}));
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("nem szerepel a leszűrt")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
    // The hand-added item is gone, the first one is null from the update above, and the second
    // keeps its 5, as its last dialog was cancelled.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(inventory_item_id || ':' || nvl(inventory_quantity, "
                                         "'-'), ',') from (select * from inventory_items where inventory_id = %1 "
                                         "order by inventory_item_id)")
                              .arg(id)),
              QStringLiteral("89581:-,89582:5"));
}

// A hand re-sort by the column headers of a locator based stock-take: under the locator
// the part number stays second; any other order, while Modify may walk, is pointed out.
TEST_F(StockTakeTest, AHandResortKeepsThePartNumberUnderTheLocatorAndWarnsOfAnyOtherOrder)
{
    const int id = seedStockTake(89590, QStringLiteral("Q89-01"), QStringLiteral("Q89-09"));
    // Sorting by locator and by part number gives the same order, so which part comes first tells
    // the direction of the sort. The uncounted first item is what Modify can walk from.
    serverSql(QStringLiteral("insert into inventory_items (inventory_item_id, inventory_id, inventory_locators_id, "
                             "art_id, location, inventory_quantity, store_quantity, storeprice, store_id) values "
                             "(89591, %1, %1, 89501, 'Q89-01', null, 10, 1000, 89501), "
                             "(89592, %1, %1, 89502, 'Q89-02', 4, 4, 5000, 89502)")
                  .arg(id));
    struct Step
    {
        const char *header;
        bool warned;
        const char *firstRow;
    };
    // The part number alone (descending, as it was ascending, then ascending), then the
    // locator again.
    const Step steps[] = {{"ART_NUMBER", true, "Q89-TARCSA"}, {"ART_NUMBER", true, "Q89-SZURO"},
                          {"LOCATION", false, "Q89-SZURO"}, {"LOCATION", false, "Q89-TARCSA"}};
    QStringList seen;
    QList<bool> warnings;
    int numberIndexUnderLocator = -1;
    OnModal<Tinventory_items_frm> user([&](Tinventory_items_frm *w) {
        w->tv->SetFocusedRowIndex(0);
        for (const Step &step : steps) {
            const int before = int(dialogs.messages().size());
            TZcxGridDBColumn *column = w->tv->ColumnByFieldName(QString::fromLatin1(step.header));
            // The click needs a point inside the column's header. Its position is taken from the
            // header at each step, in the coordinates of the viewport that receives the click.
            const QRect header(w->tv->horizontalHeader()->sectionViewportPosition(column->Index()), 0,
                               w->tv->horizontalHeader()->sectionSize(column->Index()),
                               w->tv->horizontalHeader()->height());
            QTest::mouseClick(w->tv->horizontalHeader()->viewport(), Qt::LeftButton, {}, header.center());
            warnings << (dialogs.messages().size() > before);
            seen << w->tv->CellText(0, w->tv->ColumnByFieldName(QStringLiteral("ART_NUMBER"))->Index());
        }
        // Sort indexes count from zero, so 1 means that the part number is the second key, behind
        // the locator.
        numberIndexUnderLocator = w->tv->ColumnByFieldName(QStringLiteral("ART_NUMBER"))->SortIndex();
        w->reject();
    });
    ShowInventoryItems(id, true, false);
    ASSERT_TRUE(user.answered());
    // value() gives a default where the list is shorter, so a step that did not run shows up as a
    // failed comparison instead of stopping the program.
    for (int i = 0; i < int(std::size(steps)); ++i) {
        EXPECT_EQ(warnings.value(i), steps[i].warned) << i << " " << steps[i].header;
        EXPECT_EQ(seen.value(i), QString::fromLatin1(steps[i].firstRow)) << i;
    }
    EXPECT_EQ(numberIndexUnderLocator, 1);
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("nem lokátor és cikkszám")).size(), 2)
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(StockTakeTest, TheSummariesValueTheStoresAndNameTheLastVouchersTheUncountedLocatorsWhatNoRangeHolds)
{
    const int id = seedStockTake(89590, QStringLiteral("Q89-01"), QStringLiteral("Q89-09"));
    // Both times are set because each summary looks back from its own: the opening one from the
    // creation and the closing one from the closing of the stock-take.
    serverSql(QStringLiteral("update inventory_head set create_date = '2026-12-19 08:00:00', close_date = "
                             "'2026-12-19 18:00:00' where inventory_id = %1")
                  .arg(id));
    serverSql(QStringLiteral("update inventory_locators set generated = 'y' where inventory_id = %1").arg(id));
    // The third item carries the status "d" and a large value of 500 * 300 = 150000, so counting
    // it by mistake would show clearly in the totals.
    serverSql(QStringLiteral("insert into inventory_items (inventory_item_id, inventory_id, inventory_locators_id, "
                             "art_id, location, inventory_quantity, store_quantity, storeprice, store_id, status) "
                             "values (89590, %1, %1, 89501, 'Q89-01', 9, 10, 1000, 89501, null), "
                             "(89591, %1, %1, 89502, 'Q89-02', 6, 4, 5000, 89502, null), "
                             "(89592, %1, %1, 89503, 'Q89-03', 500, 500, 300, null, 'd')")
                  .arg(id));
    // Two vouchers of one prefix at its latest time, an older one, a later one; a prefix
    // of movement type 5 only is left out.
    serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                             "movetype, record_date) values "
                             "(89591, 'QA', 2026, 1, 1, '2026-12-18 10:00:00'), "
                             "(89592, 'QA', 2026, 2, 1, '2026-12-18 12:00:00'), "
                             "(89593, 'QA', 2026, 3, 1, '2026-12-18 12:00:00'), "
                             "(89594, 'QA', 2026, 4, 1, '2026-12-19 12:00:00'), "
                             "(89595, 'QX', 2026, 1, 5, '2026-12-18 11:00:00')"));
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("summary.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    // The backend is replaced for the whole program, so the previous one has to come back. The
    // guard is declared after printers and therefore runs before that object is destroyed, which
    // leaves no pointer to it behind.
    const auto restorePrinters = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    // The opening summary is printed first, so it is the first of the two texts read below.
    for (const bool opening : {true, false}) {
        OnModal<Tfrm_choose_printer> chooser(
            [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
        PrintInventorySummary(id, opening);
        ASSERT_TRUE(chooser.answered());
    }
    ASSERT_EQ(printers.texts.size(), 2) << dialogs.messages().join(u'|').toStdString();
    const QString open = printers.texts.at(0), closed = printers.texts.at(1);
    // The session's number format, its no-break thousands separator read back as a blank.
    const auto money = [](double v) { return qiro::AmountText(v, 2).simplified(); };
    // Book values at opening (10 x 1000 + 4 x 5000), counted ones at closing; the "d" item
    // counts in neither.
    EXPECT_TRUE(open.contains(QStringLiteral("Leltár nyitás"))) << open.toStdString();
    EXPECT_TRUE(open.contains(money(30000))) << open.toStdString();
    // At closing the counted quantities are valued: 9 * 1000 + 6 * 5000 = 39000.
    EXPECT_TRUE(closed.contains(money(39000))) << closed.toStdString();
    // 180000 would be the 30000 of the two valid items plus the 150000 of the one with status "d".
    EXPECT_FALSE(open.contains(money(180000)));
    EXPECT_TRUE(open.contains(QStringLiteral("2026.12.19 08:00:00")));
    // Opened before the fourth QA voucher: the two of the latest time; closed after it: that one.
    EXPECT_TRUE(open.contains(QStringLiteral("QA-2026/000002")) && open.contains(QStringLiteral("QA-2026/000003")))
        << open.toStdString();
    // For the opening summary the first voucher is older than the latest time, and the fourth was
    // recorded only after the opening, so neither may be named.
    EXPECT_FALSE(open.contains(QStringLiteral("QA-2026/000001")) || open.contains(QStringLiteral("QA-2026/000004")));
    EXPECT_TRUE(closed.contains(QStringLiteral("QA-2026/000004")) && !closed.contains(QStringLiteral("QA-2026/000002")))
        << closed.toStdString();
    EXPECT_FALSE(open.contains(QStringLiteral("QX-2026")) || closed.contains(QStringLiteral("QX-2026")));

    QStringList seen;
    OnModal<Tinventory_not_loc_frm> user([&](Tinventory_not_loc_frm *w) {
        // The server has stock of its own on other locators, so only those of this test are
        // collected.
        const auto ours = [w] {
            QStringList r;
            for (int row = 0; row < w->tv->RowCount(); ++row)
                if (w->tv->CellText(row, 1).startsWith(QStringLiteral("Q89-")))
                    r << w->tv->CellText(row, 1);
            return r.join(u',');
        };
        seen << w->e_memo->text();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // After a search the button is disabled until a filter changes; choosing another store
        // below enables it again.
        seen << ours() + u'|' + QString::number(w->b_search->isEnabled());
        // The parts of the test lie in store 1. The search in store 3 must therefore find none of
        // them.
        w->dbc_stock->setCurrentIndex(w->dbc_stock->findData(3));
        seen << QString::number(w->b_search->isEnabled());
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        seen << ours();
        w->reject();
    });
    ShowUncountedLocators(id, QStringLiteral("Teszt leltár"), QDateTime(), QDateTime());
    ASSERT_TRUE(user.answered());
    // Q89-01 and Q89-02 lie within the range of the stock-take, so Q89-90 is the one locator of
    // the test that no range holds.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Teszt leltár"), QStringLiteral("Q89-90|0"), QStringLiteral("1"),
                                 QString()}));
}

} // namespace
