// The list of supplier tenders: the six views (heads, sums and lines in three orders) by
// their data set, columns, grouping and ordering, the article pattern, and the window
// against the reference server: tenders found by the typed supplier name and number
// range, a malformed number refused, View and Modify opening the tender's voucher.

#include "chooserfixture.h"
#include "widgets/widgettestsupport.h"
#include "partners/customerform.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "parts/common/partsmodule.h"
#include "parts/core/suptenderlist.h"
#include "parts/master/search/articlesearch.h"
#include "parts/supply/suptenderlist.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QScopeGuard>

namespace {

using namespace qiro::parts;

TEST(SupTenderList, TheSixViews)
{
    const struct
    {
        bool byItems;
        int order;
        TSupTenderSet set;
        QList<int> columns;
        const char *grouping, *ordering;
    } cases[] = {
        {false, stoVoucher, stsHeads, {5, 6, 2}, "", "order by ten_prefix, cus_name"},
        {false,
         stoBuyerPart,
         stsSums,
         {2, 0, 1, 3, 4},
         "group by c.cus_name, a.art_number, b.art_id, a.store_unit_id",
         "order by cus_name,art_number"},
        {false,
         stoPartBuyer,
         stsSums,
         {0, 1, 2, 3, 4},
         "group by a.art_number, b.art_id,a.store_unit_id, c.cus_name",
         "order by art_number,cus_name"},
        {true, stoVoucher, stsLines, {5, 0, 1, 3, 4, 2}, "", "order by ten_prefix,art_number"},
        {true, stoBuyerPart, stsLines, {2, 0, 1, 3, 4, 5}, "", "order by cus_name,art_number"},
        {true, stoPartBuyer, stsLines, {0, 1, 2, 3, 4, 5}, "", "order by art_number,cus_name"},
    };
    for (const auto &c : cases) {
        TSupTenderListFilter f;
        f.byItems = c.byItems;
        f.order = c.order;
        f.articlePattern = QStringLiteral("1K0");
        const TSupTenderListQuery q = SupTenderListSql(f);
        EXPECT_EQ(q.set, c.set) << c.byItems << c.order;
        EXPECT_EQ(q.columns, c.columns) << c.byItems << c.order;
        EXPECT_EQ(q.sql.contains(QLatin1String("group by")), *c.grouping != 0) << c.byItems << c.order;
        if (*c.grouping) {
            EXPECT_TRUE(q.sql.contains(QLatin1String(c.grouping))) << c.byItems << c.order;
        }
        EXPECT_TRUE(q.sql.endsWith(QLatin1String(c.ordering))) << q.sql.toStdString();
        // The article pattern narrows lines and sums, never the heads.
        EXPECT_EQ(q.sql.contains(QLatin1String("a.art_number like :partnumber")), c.set != stsHeads);
        EXPECT_EQ(q.sql.contains(QLatin1String("b.tenitem_id")), c.set == stsLines);
    }
}

TEST(SupTenderList, FiltersByTheirParametersOnly)
{
    TSupTenderListFilter f;
    f.byItems = true;
    f.supplierText = QStringLiteral("O'Brien");
    f.articleId = 5;
    f.artGroupId = 7;
    f.brandIds = {2, 3};
    const QString sql = SupTenderListSql(f).sql;
    EXPECT_FALSE(sql.contains(QLatin1String("O'Brien")));
    EXPECT_TRUE(sql.contains(QLatin1String("nls_upper(c.cus_name, 'nls_sort = ' || :psort) like :pcusname")));
    // A chosen article wins over its group; a group sets the brands aside for the articles.
    EXPECT_TRUE(sql.contains(QLatin1String("b.art_id = :part")));
    EXPECT_FALSE(sql.contains(QLatin1String(":pgroup")));
    EXPECT_FALSE(sql.contains(QLatin1String("artgroup_brand")));
    EXPECT_TRUE(sql.contains(QLatin1String("pb.brand_id in (:pbrand1, :pbrand2)")));
    f.supplierId = 9;
    f.articleId = 0;
    f.artGroupId = 0;
    const QString chosen = SupTenderListSql(f).sql;
    EXPECT_TRUE(chosen.contains(QLatin1String("h.cus_id = :pcus")));
    EXPECT_FALSE(chosen.contains(QLatin1String(":pcusname")));
    EXPECT_TRUE(chosen.contains(QLatin1String("artgroup_brand g where g.brand_id in (:pbrand1, :pbrand2)")));

    const struct
    {
        const char *typed;
        bool anywhere;
        const char *like;
    } patterns[] = {
        {"1k0", false, "1K0%"}, {"1k0", true, "%1K0%"}, {"*698*", true, "%698%"}, {"1K?6", false, "1K_6%"}};
    for (const auto &p : patterns)
        EXPECT_EQ(SupTenderArticleLike(QLatin1String(p.typed), p.anywhere), QLatin1String(p.like)) << p.typed;
}

class SupTenderListTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(
            QStringLiteral("insert into customer (cus_id, cus_name) values (9561, 'Teszt Alkatrész Kft.')"));
        serverSql(QStringLiteral(
            "insert into sup_tender_head (sup_tender_head_id, tender_prefix, tender_year, "
            "tender_serial, cus_id, site_id, cre_date) values (9561, 'SZAJ', 2026, 961, 9561, 1, "
            "'2026-12-01 00:00:00'), (9562, 'SZAJ', 2026, 962, 9561, 1, '2026-12-02 00:00:00')"));
        serverSql(QStringLiteral(
            "insert into sup_tender_item (sup_tender_item_id, sup_tender_head_id, item_no, art_id, "
            "quantity, price) values (9561, 9561, 1, 101, 3, 1000), (9562, 9562, 1, 101, 5, 990), "
            "(9563, 9562, 2, 102, 2, 1500)"));
        // Modify needs the tender editor's right.
        serverSql(QStringLiteral(
            "insert into zsm_user_right (user_id, function_code) values (1, 'sup_tender_edit')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
    static QStringList column(TZRpcClientDBQuery *q, const char *name)
    {
        QStringList out;
        for (int r = 0; q->Active() && r < q->RecordCount(); ++r)
            out << q->ValueAt(r, q->FindField(QString::fromLatin1(name))).toString();
        return out;
    }
};

TEST_F(SupTenderListTest, TendersOfATypedSupplierByNumberAndAsSums)
{
    Tsup_tender_frm w;
    // The typed beginning of the name, with no supplier chosen.
    w.ComboEdit2->setText(QStringLiteral("teszt alk"));
    ASSERT_TRUE(w.refresh()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(column(w.Result(), "TEN_PREFIX"),
              (QStringList{serverValue(QStringLiteral("select prefix_str('SZAJ', 2026, 961) from dual")),
                           serverValue(QStringLiteral("select prefix_str('SZAJ', 2026, 962) from dual"))}))
        << column(w.Result(), "TEN_PREFIX").join(u',').toStdString();
    EXPECT_TRUE(w.b_view->isEnabled());
    EXPECT_FALSE(w.b_search->isEnabled());
    // One number: the from-number copied into the to-number.
    qiro::test::typeText(w.Edit2, QStringLiteral("SZAJ-2026/962"));
    EXPECT_FALSE(w.Result()->Active());
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("SZAJ-2026/962"));
    ASSERT_TRUE(w.refresh());
    EXPECT_EQ(column(w.Result(), "TEN_ID"), QStringList{QStringLiteral("9562")});
    // Part + buyer sums add the quantities of both tenders per part; they open nothing.
    w.Edit2->clear();
    w.Edit3->clear();
    w.ListBox1->setCurrentRow(2);
    ASSERT_TRUE(w.refresh());
    EXPECT_EQ(column(w.Result(), "OQ"), (QStringList{QStringLiteral("8"), QStringLiteral("2")}))
        << column(w.Result(), "OQ").join(u',').toStdString();
    EXPECT_FALSE(w.b_view->isEnabled());
    EXPECT_TRUE(w.b_xls->isEnabled());
    // A malformed number stops the search with the list closed.
    qiro::test::typeText(w.Edit2, QStringLiteral("SZAJ/x/1"));
    EXPECT_FALSE(w.refresh());
    EXPECT_FALSE(w.Result()->Active());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Bad prefix!")));
}

// Typing the set number of characters of a supplier's name opens the supplier chooser by
// itself.
TEST_F(SupTenderListTest, TheSupplierIsSearchedOnceTheSetNumberOfCharactersIsTyped)
{
    const int setting =
        serverValue(QStringLiteral("select num_value from system_params where code = 'auto_cussearch_char'")).toInt();
    ASSERT_GT(setting, 0);
    bool chooserOpened = false;
    choosertest::OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
        chooserOpened = true;
        c->reject();
    });
    Tsup_tender_frm w;
    qiro::test::showAndActivate(&w);
    w.ComboEdit2->setFocus();
    QTest::keyClicks(w.ComboEdit2, QString(setting, u'T'));
    EXPECT_TRUE(chooserOpened);
}

// A part number typed into the article box and left is looked up in the article search; the
// article found narrows the lines to its own, and typing again forgets it.
TEST_F(SupTenderListTest, TheArticleFoundForTheTypedNumberNarrowsTheLines)
{
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name) values (9561, 'SZAJ9561', "
                             "'Teszt tárcsa'), (9562, 'SZAJ95612', 'Teszt tárcsa hosszú')"));
    serverSql(QStringLiteral(
        "insert into sup_tender_item (sup_tender_item_id, sup_tender_head_id, item_no, art_id, "
        "quantity, price) values (9564, 9561, 2, 9561, 1, 500), (9565, 9562, 3, 9562, 4, 700)"));
    Tsup_tender_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.chk_by_items->setChecked(true);
    // The pattern alone (put in without the box being left) matches both parts.
    w.ComboEdit1->setText(QStringLiteral("SZAJ9561"));
    ASSERT_TRUE(w.refresh()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(column(w.Result(), "ART_ID"), (QStringList{QStringLiteral("9561"), QStringLiteral("9562")}));
    // Leaving the box looks the number up: the search shows both, the shorter one is taken.
    QStringList offered;
    choosertest::OnModal<Tarticle_search_frm> search([&](Tarticle_search_frm *s) {
        const TZcxGridDBColumn *number = s->dbgrid3->ColumnByFieldName(QStringLiteral("ART_NUMBER"));
        for (int r = 0; number && r < s->dbgrid3->RowCount(); ++r)
            offered << s->dbgrid3->CellValue(r, number->Index()).toString();
        const int row = static_cast<int>(offered.indexOf(QStringLiteral("SZAJ9561")));
        ASSERT_GE(row, 0) << offered.join(u',').toStdString();
        s->dbgrid3->SetFocusedRowIndex(row);
        s->b_ok->click();
    });
    w.ComboEdit1->setFocus();
    w.tv->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.ArticleId() == 9561; }, 5000))
        << w.ArticleId() << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(w.refresh());
    EXPECT_EQ(column(w.Result(), "ART_ID"), QStringList{QStringLiteral("9561")});
    EXPECT_TRUE(offered.contains(QStringLiteral("SZAJ95612"))) << offered.join(u',').toStdString();
    QTest::keyClick(w.ComboEdit1, Qt::Key_End);
    QTest::keyClick(w.ComboEdit1, Qt::Key_Backspace);
    EXPECT_EQ(w.ArticleId(), 0);
}

// The article groups offered are those of the one brand ticked (a group of another brand
// leaves the list), every group again when no single brand is ticked.
TEST_F(SupTenderListTest, TheArticleGroupsFollowTheTickedBrand)
{
    serverSql(QStringLiteral(
        "insert into artgroup (artgroup_id, code, description, brand_id) values (9561, 'T9561', "
        "'Teszt csoport egyik', 1), (9562, 'T9562', 'Teszt csoport másik', 2)"));
    Tsup_tender_frm w;
    // The list stands where the main window shows its brand box.
    w.dbc_brands->show();
    const auto groups = [&w] {
        QStringList out;
        for (int i = 0; i < w.DBLookupComboBox4->count(); ++i)
            if (w.DBLookupComboBox4->itemText(i).startsWith(QStringLiteral("Teszt csoport")))
                out << w.DBLookupComboBox4->itemText(i);
        return out;
    };
    const auto tick = [&w](int brand, bool on) {
        for (int row = 0; row < w.dbc_brands->count(); ++row)
            if (w.dbc_brands->item(row)->data(Qt::UserRole).toInt() == brand)
                w.dbc_brands->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    };
    for (int row = 0; row < w.dbc_brands->count(); ++row)
        w.dbc_brands->item(row)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(groups(),
              (QStringList{QStringLiteral("Teszt csoport egyik"), QStringLiteral("Teszt csoport másik")}));
    tick(2, true);
    EXPECT_EQ(groups(), QStringList{QStringLiteral("Teszt csoport másik")});
    tick(1, true);
    EXPECT_EQ(groups().size(), 2);
}

TEST_F(SupTenderListTest, ViewAndModifyOpenTheTenderInItsVoucher)
{
    QList<QVariantList> opened;
    TModuleOpeners::Register(QStringLiteral("OpenSupplierTenderVoucher"),
                             [&](QWidget *, const QVariantList &args) {
                                 opened << args;
                                 return true;
                             });
    const auto restore =
        qScopeGuard([] { TModuleOpeners::Unregister(QStringLiteral("OpenSupplierTenderVoucher")); });
    Tsup_tender_frm w;
    w.chk_by_items->setChecked(true);
    qiro::test::typeText(w.Edit2, QStringLiteral("SZAJ-2026/961"));
    ASSERT_TRUE(w.refresh());
    ASSERT_EQ(w.Result()->RecordCount(), 1);
    QTest::mouseClick(w.b_view, Qt::LeftButton);
    w.OpenCurrent(true);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0).value(4).toInt(), 9561);
    EXPECT_FALSE(opened.at(0).value(2).toBool());
    EXPECT_EQ(opened.at(1).value(4).toInt(), 9561);
    EXPECT_TRUE(opened.at(1).value(2).toBool());
}

} // namespace
