// The ECAT shopping lists against the reference server: opened on a given list with the
// search waiting for a filter change; a filter change closes the results until Search;
// the code filter ignores case and the date-to filter takes the whole day; the items list
// only those outside menus with their parts' names; an item is deleted after the
// question; OK hands the current list back; without the right the window does not open.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "parts/store/orders/ecatshoppinglist.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"

#include <QCheckBox>
#include <QDate>
#include <QScopeGuard>

using choosertest::OnModal;

namespace {

class EcatShoppingListTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (58301, 'T58 ECAT Vevő Kft.')"));
        serverSql(QStringLiteral(
            "insert into ecat_shoppinglist_head (head_id, name, cus_id, cre_date) values (58301, "
            "'T58-LISTA-A', 58301, '2026-12-05 15:00:00'), (58302, 'T58-LISTA-B', 58301, '2026-12-06 10:00:00')"));
        serverSql(QStringLiteral(
            "insert into ecat_shoppinglist_item (item_id, head_id, item_type, item_kind, item_code, quantity, "
            "item_menu_ref_id) values (58301, 58301, 'SPN', 'ECAT', '1K0615301AA', 2, null), (58302, 58301, "
            "'LON', 'ECAT', 'T58-NINCS', 1, null), (58303, 58301, 'SPN', 'ECAT', 'G052195M2', 1, 58302), (58304, "
            "58302, 'SPN', 'ECAT', 'G052195M2', 3, null)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(dm->UserRightsText());
    }

    static QStringList column(TZRpcClientDBQuery *query, const char *field)
    {
        QStringList values;
        const TField *f = query->Active() ? query->FindField(QString::fromLatin1(field)) : nullptr;
        for (int r = 0; f && r < query->RecordCount(); ++r)
            values << query->ValueAt(r, f).toString();
        values.sort();
        return values;
    }
};

TEST_F(EcatShoppingListTest, FiltersSearchItemsDeletionAndTheChosenList)
{
    const QString partName = serverValue(QStringLiteral("select art_name from article where art_id = 1"));
    // Viewing a part opens the part information on its number.
    QStringList viewed;
    auto &partInfo = TNeighbourServices::PartInfoSearchHook();
    const auto previous = partInfo;
    const auto restore = qScopeGuard([&] { partInfo = previous; });
    partInfo = [&](const TPartInfoSearchRequest &request) {
        viewed << request.partNumber;
        return true;
    };
    struct Seen
    {
        bool searchAtFirst = true, okAtFirst = false, searchAfterChange = false, okAfterChange = true,
             headsAfterChange = true, viewOnPart = false;
        int focusedAtFirst = 0;
        QStringList itemsAtFirst, byCode, byDateTo, items, descriptions, itemsAfterDelete;
    } seen;
    OnModal<Tford_ecat_shoppinglist_frm> form([&](Tford_ecat_shoppinglist_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->reject();
        });
        seen.searchAtFirst = w->b_search->isEnabled();
        seen.okAtFirst = w->b_ok->isEnabled();
        seen.focusedAtFirst = w->CurrentListId();
        seen.itemsAtFirst = column(w->q_item(), "ITEM_ID");
        // A typed code changes the filters: the results wait for Search.
        w->e_list_code->setFocus();
        qiro::test::typeText(w->e_list_code, QStringLiteral("t58-lista"));
        seen.searchAfterChange = w->b_search->isEnabled();
        seen.okAfterChange = w->b_ok->isEnabled();
        seen.headsAfterChange = w->q_head()->Active();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        seen.byCode = column(w->q_head(), "HEAD_ID");
        // Up to the 5th: the list changed that afternoon is in.
        w->de_to->SetDate(qiro::ToDateTime(QDate(2026, 12, 5)));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        seen.byDateTo = column(w->q_head(), "HEAD_ID");
        seen.items = column(w->q_item(), "ITEM_ID");
        seen.descriptions = column(w->q_item(), "ITEMDESC");
        for (int row = 0; row < w->tv_item->RowCount(); ++row) {
            w->tv_item->SetFocusedRowIndex(row);
            if (w->q_item()->ValueAt(w->tv_item->RowPosition(row), w->q_item()->FindField(QStringLiteral("ITEM_TYPE")))
                    .toString() == QLatin1String("SPN"))
                break;
        }
        seen.viewOnPart = w->b_view->isEnabled();
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_delete_item, Qt::LeftButton);
        seen.itemsAfterDelete = column(w->q_item(), "ITEM_ID");
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    TEcatShoppingListChoice choice;
    choice.initialListId = 58302;
    choice.customerId = 58301;
    EXPECT_EQ(ChooseEcatShoppingList(choice), 58301);
    ASSERT_TRUE(form.answered());
    EXPECT_FALSE(seen.searchAtFirst);
    EXPECT_TRUE(seen.okAtFirst);
    EXPECT_EQ(seen.focusedAtFirst, 58302);
    EXPECT_EQ(seen.itemsAtFirst, QStringList{QStringLiteral("58304")});
    EXPECT_TRUE(seen.searchAfterChange);
    EXPECT_FALSE(seen.okAfterChange);
    EXPECT_FALSE(seen.headsAfterChange);
    EXPECT_EQ(seen.byCode, (QStringList{QStringLiteral("58301"), QStringLiteral("58302")}));
    EXPECT_EQ(seen.byDateTo, QStringList{QStringLiteral("58301")});
    // The menu's item is not listed; the part is named by its article.
    EXPECT_EQ(seen.items, (QStringList{QStringLiteral("58301"), QStringLiteral("58302")}));
    EXPECT_TRUE(seen.descriptions.contains(partName)) << seen.descriptions.join(u'|').toStdString();
    EXPECT_TRUE(seen.viewOnPart);
    EXPECT_EQ(viewed, QStringList{QStringLiteral("1K0615301AA")});
    EXPECT_EQ(seen.itemsAfterDelete, QStringList{QStringLiteral("58302")});
    EXPECT_TRUE(choice.chosen);
    EXPECT_EQ(choice.listCode, QStringLiteral("T58-LISTA-A"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ecat_shoppinglist_item where item_id = 58301")),
              QStringLiteral("0"));
}

// Close gives the initial list back; without the right the window does not open at all.
TEST_F(EcatShoppingListTest, CloseAndAMissingRightGiveTheInitialListBack)
{
    OnModal<Tford_ecat_shoppinglist_frm> form([](Tford_ecat_shoppinglist_frm *w) {
        w->tv_head->SetFocusedRowIndex(w->tv_head->RowCount() - 1);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TEcatShoppingListChoice choice;
    choice.initialListId = 58302;
    EXPECT_EQ(ChooseEcatShoppingList(choice), 58302);
    EXPECT_TRUE(form.answered());
    EXPECT_FALSE(choice.chosen);

    SetUserRights(QString());
    OnModal<Tford_ecat_shoppinglist_frm> refused([](Tford_ecat_shoppinglist_frm *w) { w->reject(); });
    TEcatShoppingListChoice none;
    none.initialListId = 58301;
    EXPECT_EQ(ChooseEcatShoppingList(none), 58301);
    EXPECT_FALSE(refused.answered());
    EXPECT_FALSE(none.chosen);
}

} // namespace
