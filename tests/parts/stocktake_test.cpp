// Stock-taking against the reference server: the list with its filters and a new
// stock-take by part number, the range dialog's checks (order, a locator of another open
// stock-take, a range enclosing one), generating the items of every range, and closing by
// writing the differences into the stock or by dropping them; the rules of the buttons and
// the differences as tables.

#include "chooserfixture.h"

#include "controls/zgrid.h"
#include "documents/output/bigquestion.h"
#include "parts/common/partsmodule.h"
#include "parts/core/stocktake.h"
#include "parts/stocktake/inventoryclose.h"
#include "parts/stocktake/inventoryrange.h"
#include "parts/stocktake/inventoryranges.h"
#include "parts/stocktake/inventorys.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using choosertest::OnModal;

namespace {

TEST(StockTakeRules, Differences)
{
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
    EXPECT_TRUE(InventoryActionGenerates(0, 0));
    EXPECT_TRUE(InventoryActionGenerates(3, 1));
    EXPECT_FALSE(InventoryActionGenerates(3, 0));
    // The drop marker is found in the language in use and in the shipped ones.
    EXPECT_TRUE(InventoryMemoDropped(QStringLiteral("Tavaszi leltár Leltár eldobva"), QStringLiteral("Inventur verworfen")));
    EXPECT_TRUE(InventoryMemoDropped(QStringLiteral("x Inventur verworfen"), QStringLiteral("Inventur verworfen")));
    EXPECT_TRUE(InventoryMemoDropped(QStringLiteral("Stock-take dropped"), QString()));
    EXPECT_FALSE(InventoryMemoDropped(QStringLiteral("Év végi leltár"), QStringLiteral("Leltár eldobva")));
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
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, location, "
                                 "quantyty, storeprice) values (89501, 89501, 1, 1, 1, 'Q89-01', 10, 1000), "
                                 "(89502, 89502, 1, 1, 1, 'Q89-02', 4, 5000), "
                                 "(89503, 89503, 1, 1, 1, 'Q89-90', 7, 300)"));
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
        serverSql(QStringLiteral("insert into inventory_head (inventory_id, site_id, create_date, usr_id, memo) "
                                 "values (%1, 1, '2026-12-19 08:00:00', 1, 'Teszt leltár')")
                      .arg(id));
        serverSql(QStringLiteral("insert into inventory_locators (inventory_locators_id, inventory_id, stock_id, "
                                 "from_loc, to_loc) values (%1, %1, 1, '%2', '%3')")
                      .arg(id)
                      .arg(from, to));
        return id;
    }

    static void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        qiro::test::typeText(edit, text);
    }

    // Runs the range dialog with the given store and bounds; the messages it showed.
    QStringList editRange(int stockTakeId, int &rangeId, const QString &from, const QString &to, bool &saved)
    {
        const int before = dialogs.messages().size();
        OnModal<Tinventory_loc_item_frm> user([&](Tinventory_loc_item_frm *w) {
            w->dbc_stock->setCurrentIndex(w->dbc_stock->findData(1));
            typeInto(w->e_from, from);
            typeInto(w->e_to, to);
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
            if (w->isVisible())
                w->reject();
        });
        saved = EditInventoryRange(stockTakeId, rangeId ? 1 : 0, QString(), QString(), false, true, rangeId);
        EXPECT_TRUE(user.answered());
        return dialogs.messages().mid(before);
    }
};

TEST_F(StockTakeTest, TheListFiltersAndANewStockTakeByPartNumberOpensItsRanges)
{
    serverSql(QStringLiteral("insert into inventory_head (inventory_id, site_id, create_date, usr_id, close_date, "
                             "by_part) values (89510, 1, '2026-11-01 08:00:00', 1, '2026-11-02 10:00:00', 'y'), "
                             "(89511, 1, '2026-12-10 08:00:00', 1, null, 'y')"));
    QStringList shownIds, kinds;
    bool fromColumnVisible = false, recordShown = false;
    QString afterLowerId;
    OnModal<Tbigqfrm> kind([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
    OnModal<Tinventory_locator_frm> ranges([&](Tinventory_locator_frm *w) {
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
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("Cikkszám alapú"), QStringLiteral("89510")}));
    EXPECT_EQ(afterLowerId, QStringLiteral("89510|S"));
    EXPECT_FALSE(fromColumnVisible);
    EXPECT_TRUE(recordShown);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '|' || max(by_part) || '|' || max(usr_id) from "
                                         "inventory_head where inventory_id > 89511")),
              QStringLiteral("1|y|1"));
}

TEST_F(StockTakeTest, TheRangeDialogRefusesBackwardsBusyAndEnclosingRanges)
{
    const int id = seedStockTake(89520, QStringLiteral("Q89-70"), QStringLiteral("Q89-79"));
    bool saved = false;
    int range = 0;
    // The upper locator sorts before the lower one.
    QStringList shown = editRange(id, range, QStringLiteral("Q89-20"), QStringLiteral("Q89-10"), saved);
    EXPECT_FALSE(saved);
    EXPECT_EQ(shown.filter(QStringLiteral("nem lehet kisebb")).size(), 1) << shown.join(u'|').toStdString();
    // Its upper locator lies in the other user's open stock-take.
    shown = editRange(id, range, QStringLiteral("Q89-40"), QStringLiteral("Q89-55"), saved);
    EXPECT_FALSE(saved);
    EXPECT_EQ(shown.filter(QStringLiteral("másik nyitott leltár")).size(), 1) << shown.join(u'|').toStdString();
    // Both ends are free but the range encloses another: the server refuses it.
    shown = editRange(id, range, QStringLiteral("Q89-40"), QStringLiteral("Q89-65"), saved);
    EXPECT_FALSE(saved);
    EXPECT_EQ(shown.filter(QStringLiteral("átfedi")).size(), 1) << shown.join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from inventory_locators where inventory_id = %1").arg(id)),
              QStringLiteral("1"));
    // A free range is added; moved within its own bounds it passes the busy test.
    shown = editRange(id, range, QStringLiteral("Q89-01"), QStringLiteral("Q89-09"), saved);
    EXPECT_TRUE(saved) << shown.join(u'|').toStdString();
    ASSERT_GT(range, 0);
    shown = editRange(id, range, QStringLiteral("Q89-02"), QStringLiteral("Q89-09"), saved);
    EXPECT_TRUE(saved) << shown.join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select stock_id || '|' || from_loc || '|' || to_loc from inventory_locators "
                                         "where inventory_locators_id = %1")
                              .arg(range)),
              QStringLiteral("1|Q89-02|Q89-09"));
    // Other windows see the locator as under stock-taking now.
    EXPECT_EQ(serverValue(QStringLiteral("select inventory_location_busy(1, 'Q89-05')")), QString::number(range));
    EXPECT_EQ(serverValue(QStringLiteral("select inventory_location_busy(1, 'Q89-95')")), QStringLiteral("0"));
}

TEST_F(StockTakeTest, GeneratingThenClosingWritesTheDifferencesIntoTheStock)
{
    const int id = seedStockTake(89530, QStringLiteral("Q89-01"), QStringLiteral("Q89-09"));
    QString before, after, closedState;
    bool generatedShown = false;
    QStringList closeMessages;
    OnModal<Tinventory_close_frm> closing([&](Tinventory_close_frm *c) {
        // Neither way chosen; then writing with an uncounted item, answered No.
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        c->cb_write->setChecked(true);
        dialogs.answerNext(mrNo);
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        closedState = c->isVisible() ? QStringLiteral("open") : QStringLiteral("closed");
        // Now counted: one short of the filter and two tarcsa over.
        serverSql(QStringLiteral("update inventory_items set inventory_quantity = case art_id when 89501 then 9 "
                                 "else 6 end where inventory_id = %1")
                      .arg(id));
        c->readValues();
        closeMessages << c->e_plus->text() << c->e_minus->text() << c->e_uncounted->text();
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        if (c->isVisible())
            c->reject();
    });
    OnModal<Tinventory_locator_frm> ranges([&](Tinventory_locator_frm *w) {
        before = w->b_action->text() + u'|' + w->tv->CellText(0, 3);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_action, Qt::LeftButton);
        generatedShown = !w->actionGenerates();
        after = w->b_action->text() + u'|' + w->tv->CellText(0, 4);
        QTest::mouseClick(w->b_action, Qt::LeftButton);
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
    serverSql(QStringLiteral("update inventory_locators set generated = 'y' where inventory_id = %1").arg(id));
    serverSql(QStringLiteral("insert into inventory_items (inventory_item_id, inventory_id, inventory_locators_id, "
                             "art_id, location, inventory_quantity, store_quantity, storeprice, store_id) values "
                             "(89540, %1, %1, 89501, 'Q89-01', 3, 10, 1000, 89501)")
                  .arg(id));
    bool summaryEnabled = true;
    OnModal<Tinventory_close_frm> closing([&](Tinventory_close_frm *c) {
        c->cb_write->setChecked(true);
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
    EXPECT_EQ(serverValue(QStringLiteral("select memo from inventory_head where inventory_id = %1").arg(id)),
              QStringLiteral("Teszt leltár Leltár eldobva"));
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 89501")), QStringLiteral("10"));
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
    EXPECT_FALSE(CloseInventory(id, QDateTime()));
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("már le van zárva")).size(), 1);
}

} // namespace
