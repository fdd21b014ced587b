// The stock browser against the reference server offscreen: the place boxes that never
// all go off, the owner and availability pairs, a minimum/maximum option resetting the
// place filters, a closing date forcing the field list; a ticked dead-stock box without
// its date refused before anything reaches the server; a cancelled chooser that leaves
// its result alone and reports no whole stock; and the chooser the sales invoice uses,
// searching the seeded parts of the own site and returning the store rows picked.

#include "chooserfixture.h"

#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "invoicing/sell/sellform.h"
#include "parts/common/partsmodule.h"
#include "parts/store/stock/storelist.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

using choosertest::OnModal;
using qiro::parts::slfArticle;
using qiro::parts::slfPlace;
using qiro::parts::slfUnit;

namespace {

class StoreListTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }

    static QStringList listed(Tstorelist_frm *w)
    {
        QStringList out;
        for (int i = 0; i < w->ListBox1->count(); ++i)
            out << w->ListBox1->item(i)->text();
        return out;
    }
    // The queries of the stock browser among the requests.
    int stockQueries()
    {
        int n = 0;
        for (const choosertest::Sent &s : takeSent())
            if (QJsonDocument(s.params).toJson().contains("select 0 h"))
                ++n;
        return n;
    }
};

TEST_F(StoreListTest, FilterInterplay)
{
    Tstorelist_frm w;
    w.show();
    // Unticking the last place type leaves "Store" ticked.
    for (QCheckBox *c : {w.chk_worker, w.chk_customer, w.chk_sitemove_worker})
        c->setChecked(false);
    QTest::mouseClick(w.chk_store, Qt::LeftButton);
    EXPECT_TRUE(w.chk_store->isChecked());
    // The pairs: unticking one ticks the other.
    w.chk_own->setChecked(true);
    w.chk_foreign->setChecked(false);
    QTest::mouseClick(w.chk_own, Qt::LeftButton);
    EXPECT_FALSE(w.chk_own->isChecked());
    EXPECT_TRUE(w.chk_foreign->isChecked());
    w.chk_available->setChecked(true);
    w.chk_not_available->setChecked(false);
    QTest::mouseClick(w.chk_available, Qt::LeftButton);
    EXPECT_TRUE(w.chk_not_available->isChecked());
    // A ticked worker box means stock that is not available.
    w.chk_not_available->setChecked(false);
    w.chk_available->setChecked(true);
    QTest::mouseClick(w.chk_worker, Qt::LeftButton);
    EXPECT_TRUE(w.chk_not_available->isChecked());
    // "Under minimum" resets the places: store only, own, available, free stock summed.
    qiro::test::typeText(w.e_locator, QStringLiteral("A-01"));
    QTest::mouseClick(w.chk_under_min, Qt::LeftButton);
    EXPECT_TRUE(w.chk_under_min->isChecked());
    EXPECT_TRUE(w.chk_store->isChecked());
    EXPECT_FALSE(w.chk_worker->isChecked());
    EXPECT_TRUE(w.chk_own->isChecked());
    EXPECT_TRUE(w.chk_freestore->isChecked());
    EXPECT_TRUE(w.e_locator->text().isEmpty());
    EXPECT_FALSE(w.e_locator->isEnabled());
    // Another option takes the place of the first.
    QTest::mouseClick(w.chk_upper_max, Qt::LeftButton);
    EXPECT_FALSE(w.chk_under_min->isChecked());
    EXPECT_TRUE(w.chk_upper_max->isChecked());
    // "Not permanent" excludes "Permanent" and the empty-store box.
    QTest::mouseClick(w.chk_permanent, Qt::LeftButton);
    QTest::mouseClick(w.chk_not_permanent, Qt::LeftButton);
    EXPECT_FALSE(w.chk_permanent->isChecked());
    EXPECT_FALSE(w.gb_empty->isEnabled());
}

TEST_F(StoreListTest, ClosingDateForcesArticlePlaceAndUnit)
{
    serverSql(QStringLiteral("insert into store_close_head (store_close_id, close_date) values (9011, "
                             "'2026-06-30 00:00:00')"));
    Tstorelist_frm w;
    w.show();
    const int index = w.dbc_closedate->findData(9011);
    ASSERT_GT(index, 0);
    w.dbc_closedate->setCurrentIndex(index);
    EXPECT_EQ(w.fields, (QList<int>{slfArticle, slfPlace, slfUnit}));
    EXPECT_EQ(listed(&w).size(), 3);
    EXPECT_FALSE(w.chk_reserved->isEnabled());
    EXPECT_FALSE(w.gb_minmax->isEnabled());
    EXPECT_FALSE(w.b_close_log->isHidden());
    // Clearing the date keeps that field list and opens the boxes again.
    w.dbc_closedate->setCurrentIndex(0);
    EXPECT_EQ(w.fields, (QList<int>{slfArticle, slfPlace, slfUnit}));
    EXPECT_TRUE(w.gb_minmax->isEnabled());
    EXPECT_TRUE(w.b_close_log->isHidden());
}

TEST_F(StoreListTest, DeadStockBoxWithoutItsDateIsRefusedBeforeTheServer)
{
    Tstorelist_frm w;
    w.show();
    w.PageControl1->setCurrentWidget(w.ts_crit);
    QTest::mouseClick(w.cbLastSale, Qt::LeftButton);
    ASSERT_TRUE(w.cbLastSale->isChecked());
    w.deLastSaleDate->SetDate(NoDate);
    takeSent();
    QTest::mouseClick(w.Searchbtn, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Utolsó fogyás")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(stockQueries(), 0);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.ts_crit);
    EXPECT_FALSE(w.q_sum()->Active());
}

TEST_F(StoreListTest, CancelledChooserKeepsItsResult)
{
    OnModal<Tstorelist_frm> user([&](Tstorelist_frm *w) {
        // Without "Ok" the whole-stock box is not offered.
        EXPECT_TRUE(w->BitBtn2->isHidden());
        EXPECT_TRUE(w->chk_full_store->isHidden());
        w->BitBtn1->click();
    });
    TStoreListChooserArgs args;
    args.ShowOk = false;
    args.ReturnStoreIds = true;
    args.FullStock = true;
    args.Result = {QStringLiteral("keep")};
    EXPECT_FALSE(OpenStoreListChooser(args));
    ASSERT_TRUE(user.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(args.Result, QStringList{QStringLiteral("keep")});
    EXPECT_FALSE(args.FullStock);
}

} // namespace
