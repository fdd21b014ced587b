// The supplier order list: its search as statement and parameters (typed values only as
// parameters, the deadline views turned to part + supplier by a supplier name, the state
// bits and the callers' order type lists), and the window against the reference server: a
// receiving window picks the open lines of its supplier's sent orders, and a line is
// cancelled from the list while a completed one cannot be; the project of a line or of a
// whole order is changed from the grid's pop-up menu, and a Sprint order file is picked and
// handed to the import with its folder remembered.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/suporderlist.h"
#include "parts/supply/suporderlist.h"
#include "parts/supply/supordv.h"
#include "partners/customerform.h"
#include "documents/prefixes/prefixchooser.h"
#include "rpc/dataset.h"
#include "shell/datamod.h"
#include "shell/menucontext.h"
#include "shell/neighbourservices.h"
#include "rpc/rpcdataset.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <functional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QMenu>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

namespace {

using choosertest::OnModal;
namespace pc = qiro::parts;

// Walks the name and value pairs in order and returns the first match. A name the statement does
// not bind gives an invalid QVariant, so a test can prove that a parameter is absent with
// isValid(); read with toInt() such a value would look like a bound 0.
QVariant paramOf(const pc::TSupOrderListQuery &q, const QString &name)
{
    for (const auto &[n, v] : q.params)
        if (n == name)
            return v;
    return {};
}

// Needs no server and no login: a filter is filled by hand, turned into statement text, parameters
// and columns, and those are compared. What a user types may appear among the parameters but not
// in the statement text.
TEST(SupOrderListQuery, TypedValuesTravelAsParameters)
{
    pc::TSupOrderListFilter f;
    f.ownSiteId = 1;
    // The apostrophe would end a string literal if the text were pasted into the statement. Bound
    // as a parameter it arrives unchanged, not doubled, with a % added at its end, so the search
    // is by the beginning of the name.
    f.supplierText = QStringLiteral("Kft' or 1=1 --");
    // The star is the user's wildcard. It becomes a %, and another % goes to each end, so 1K0*615
    // is bound as %1K0%615% and matches anywhere in the number.
    f.articleText = QStringLiteral("1K0*615");
    f.searchByPart = true;
    // Both ends hold the same number, which gives an equality instead of a range. The value is
    // bound as typed, in lower case, because the statement puts upper() round both sides.
    f.ownNumberFrom = f.ownNumberTo = QStringLiteral("abc12");
    f.numberFrom = {QStringLiteral("SZR"), 2026, 5};
    f.numberTo = {QStringLiteral("SZR"), 2026, 9};
    f.creFrom = QDate(2026, 12, 1);
    f.states = {30, 40};
    const pc::TSupOrderListQuery q = pc::BuildSupOrderListQuery(f);
    EXPECT_FALSE(q.sql.contains(QStringLiteral("Kft'"))) << q.sql.toStdString();
    EXPECT_FALSE(q.sql.contains(QStringLiteral("1K0"))) << q.sql.toStdString();
    EXPECT_EQ(paramOf(q, QStringLiteral("suppliername")).toString(), QStringLiteral("Kft' or 1=1 --%"));
    EXPECT_EQ(paramOf(q, QStringLiteral("artnumber")).toString(), QStringLiteral("%1K0%615%"));
    EXPECT_EQ(paramOf(q, QStringLiteral("ownfrom")).toString(), QStringLiteral("abc12"));
    EXPECT_TRUE(q.sql.contains(QStringLiteral("upper(h.rapid_ord_num) = upper(:ownfrom)")));
    // The creation date stands instead of the from-year; the serials bound the range.
    EXPECT_FALSE(paramOf(q, QStringLiteral("yearfrom")).isValid());
    EXPECT_EQ(paramOf(q, QStringLiteral("yearto")).toInt(), 2026);
    EXPECT_EQ(paramOf(q, QStringLiteral("serialfrom")).toInt(), 5);
    EXPECT_EQ(paramOf(q, QStringLiteral("serialto")).toInt(), 9);
    // The filter holds a plain date while the parameter is a moment: the lower bound is the first
    // instant of that day, so an order created at midnight on 1 December is still inside.
    EXPECT_EQ(paramOf(q, QStringLiteral("crefrom")).toDateTime(), QDate(2026, 12, 1).startOfDay());
    // The states are integers from a typed list, so they may stand in the statement text itself;
    // there is nothing in them that would need quoting.
    EXPECT_TRUE(q.sql.contains(QStringLiteral("s.order_state_id in (30,40)")));
    EXPECT_TRUE(q.columns.contains(QStringLiteral("ART_NUMBER")));
}

// One filter is changed step by step and the statement built again after each step, so every check
// also depends on the settings made above it: the makes 1 and 2 and the code type 3 stay set to
// the end.
TEST(SupOrderListQuery, MakesBindTheOrderAndTheGroupAndTheStatCodeIsAColumn)
{
    pc::TSupOrderListFilter f;
    f.ownSiteId = 1;
    f.byItems = true;
    f.brands = {1, 2};
    f.statCodeType = 3;
    pc::TSupOrderListQuery q = pc::BuildSupOrderListQuery(f);
    // Each make adds one term and the terms are joined with "or": an order passes when its prefix
    // belongs to make 1 or to make 2. The outer parentheses keep that "or" from loosening the
    // other conditions of the where clause.
    EXPECT_TRUE(q.sql.contains(QStringLiteral("(is_prefixstr_brand(h.order_prefix, 1) is not null or "
                                              "is_prefixstr_brand(h.order_prefix, 2) is not null)")))
        << q.sql.toStdString();
    // Lines without a part stay whatever the makes.
    EXPECT_TRUE(q.sql.contains(QStringLiteral("(a.artgroup_id is null or is_artgroup_brand(a.artgroup_id, 1)")));
    EXPECT_TRUE(q.columns.contains(QStringLiteral("STATCODE")));
    EXPECT_EQ(paramOf(q, QStringLiteral("stattype")).toInt(), 3);
    // A group chosen stands for the makes' groups; the voucher view has no statistic code.
    f.artGroupId = 4;
    // The makes are still in the filter here, so the missing is_artgroup_brand comes from the
    // chosen group alone. The condition on the order prefix is a separate one and is checked again
    // at the end.
    q = pc::BuildSupOrderListQuery(f);
    EXPECT_FALSE(q.sql.contains(QStringLiteral("is_artgroup_brand")));
    // The project column only where the installation keeps projects, and only per line.
    EXPECT_FALSE(q.columns.contains(QStringLiteral("PROJ_NAME")));
    f.projectColumn = true;
    EXPECT_TRUE(pc::BuildSupOrderListQuery(f).columns.contains(QStringLiteral("PROJ_NAME")));
    // The code type and the project switch stay on while the view changes to whole orders. The two
    // columns therefore disappear because of the view, not because their settings were taken away.
    f.byItems = false;
    f.view = pc::sovVoucher;
    q = pc::BuildSupOrderListQuery(f);
    EXPECT_FALSE(q.columns.contains(QStringLiteral("STATCODE")));
    EXPECT_FALSE(q.columns.contains(QStringLiteral("PROJ_NAME")));
    EXPECT_TRUE(q.sql.contains(QStringLiteral("is_prefixstr_brand")));
}

TEST(SupOrderListQuery, ViewsAndTheirColumns)
{
    // One row is one filter with its expected result. "searched" is the view the builder reports
    // back, which may differ from the view asked for: sovPart with the supplier text "Teszt" is
    // searched as sovPartSupplier when grouped, yet stays sovPart with supplier id 9611 or in the
    // item view. "orderBy" is the whole tail of the statement, with its leading space.
    struct Case
    {
        bool byItems;
        int view, supplierId;
        const char *supplierText;
        int searched;
        const char *firstColumn;
        const char *orderBy;
    } cases[] = {
        // The item view keeps its grouping (no switch) and sorts as it, then by order date.
        {true, pc::sovPartDeadline, 0, "Teszt", pc::sovPartDeadline, "ART_NUMBER",
         " order by a.art_number, s.supply_date, s.order_date"},
        {true, pc::sovVoucher, 0, "", pc::sovVoucher, "ORDER_PREFIX",
         " order by h.order_prefix, h.order_year, h.order_serial, a.art_number, s.order_date"},
        {true, pc::sovSupplierPart, 0, "", pc::sovSupplierPart, "CUS_NAME",
         " order by c.cus_name, a.art_number, s.order_date"},
        {true, pc::sovPart, 0, "", pc::sovPart, "ART_NUMBER", " order by a.art_number, s.order_date"},
        {false, pc::sovVoucher, 0, "", pc::sovVoucher, "ORDER_PREFIX",
         " order by h.order_prefix, h.order_year, h.order_serial"},
        {false, pc::sovPartDeadline, 0, "Teszt", pc::sovPartSupplier, "ART_NUMBER",
         " order by a.art_number, c.cus_name"},
        {false, pc::sovPart, 0, "Teszt", pc::sovPartSupplier, "ART_NUMBER", " order by a.art_number, c.cus_name"},
        {false, pc::sovPart, 9611, "", pc::sovPart, "ART_NUMBER", " order by a.art_number"},
        {false, pc::sovSupplierPart, 0, "", pc::sovSupplierPart, "CUS_NAME", " order by c.cus_name, a.art_number"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view);
        pc::TSupOrderListFilter f;
        f.byItems = c.byItems;
        f.view = c.view;
        f.supplierId = c.supplierId;
        f.supplierText = QString::fromLatin1(c.supplierText);
        const pc::TSupOrderListQuery q = pc::BuildSupOrderListQuery(f);
        EXPECT_EQ(q.view, c.searched);
        // value(0) gives an empty string for an empty column list, so a builder that returned no
        // columns shows up as a failed comparison and not as an access out of range.
        EXPECT_EQ(q.columns.value(0), QString::fromLatin1(c.firstColumn));
        // Sums are made when the lines are not listed one by one and the view searched is not the
        // voucher view. The decision follows the view after the switch: sovPart turned to
        // sovPartSupplier is still grouped, while sovVoucher has one row per order and no "group
        // by".
        EXPECT_EQ(q.sql.contains(QStringLiteral("group by")), !c.byItems && c.searched != pc::sovVoucher);
        // Comparing the end of the text proves the sort is the last clause and has no further key.
        // With supplier id 9611 the list ends in a.art_number, so a supplier name added behind it
        // would fail here.
        EXPECT_TRUE(q.sql.endsWith(QString::fromLatin1(c.orderBy))) << q.sql.toStdString();
    }
    // The line view's columns under "part + supplier", the repair order data among them.
    pc::TSupOrderListFilter f;
    // Only the view is set; everything else, byItems included, keeps the default of the filter.
    f.view = pc::sovPartSupplier;
    const pc::TSupOrderListQuery q = pc::BuildSupOrderListQuery(f);
    EXPECT_EQ(q.columns.mid(0, 4), (QStringList{QStringLiteral("ART_NUMBER"), QStringLiteral("DESCRIPTION"),
                                                QStringLiteral("CUS_NAME"), QStringLiteral("OQ")}));
    // The vehicle data must stand directly behind CUS_LINK_NAME. If both columns were missing,
    // indexOf would give -1 on each side and the check would compare -1 with 0 and fail.
    EXPECT_EQ(q.columns.indexOf(QStringLiteral("CARDATA")), q.columns.indexOf(QStringLiteral("CUS_LINK_NAME")) + 1);
    EXPECT_EQ(q.columns.last(), QStringLiteral("RAPID_ORD_NUM"));
    EXPECT_TRUE(q.sql.contains(QStringLiteral(") cardata,")));
}

TEST(SupOrderListQuery, SupplierNamesCompareUnderTheSessionSortAndHeadFiltersPutTheLinesFirst)
{
    pc::TSupOrderListFilter f;
    f.ownSiteId = 1;
    f.supplierText = QStringLiteral("Ügyes");
    f.nlsSort = QStringLiteral("HUNGARIAN");
    pc::TSupOrderListQuery q = pc::BuildSupOrderListQuery(f);
    // Both the stored name and the typed prefix are raised to upper case under the same sort,
    // otherwise an accented letter such as the first one of "Ügyes" could fold differently on the
    // two sides. The sort's name is a parameter as well, joined to 'nls_sort = ' on the server.
    EXPECT_TRUE(q.sql.contains(QStringLiteral("nls_upper(c.cus_name, 'nls_sort = ' || :psort) like "
                                              "nls_upper(:suppliername, 'nls_sort = ' || :psort)")))
        << q.sql.toStdString();
    EXPECT_EQ(paramOf(q, QStringLiteral("psort")).toString(), QStringLiteral("HUNGARIAN"));
    EXPECT_FALSE(q.sql.contains(QStringLiteral("HUNGARIAN")));
    // A session without a sort compares binary.
    f.nlsSort.clear();
    EXPECT_EQ(paramOf(pc::BuildSupOrderListQuery(f), QStringLiteral("psort")).toString(), QStringLiteral("BINARY"));

    // Which order table leads: the heads only in a grouped view with no filter on head columns.
    struct Case
    {
        // Each row starts from a default filter and changes at most one field, so a failure points
        // to the one condition that moved the order of the tables. A creation date leaves the
        // heads in front; a supplier, an order type, an order number, a supplying site or an own
        // number puts the lines there, and so does the item view.
        bool byItems;
        int view;
        std::function<void(pc::TSupOrderListFilter &)> filter;
        bool headFirst;
    } cases[] = {
        {false, pc::sovPart, [](pc::TSupOrderListFilter &) {}, true},
        {false, pc::sovSupplierPart, [](pc::TSupOrderListFilter &g) { g.creFrom = QDate(2026, 1, 1); }, true},
        {false, pc::sovPart, [](pc::TSupOrderListFilter &g) { g.supplierId = 9611; }, false},
        {false, pc::sovPart, [](pc::TSupOrderListFilter &g) { g.supplierText = QStringLiteral("Sz"); }, false},
        {false, pc::sovPart, [](pc::TSupOrderListFilter &g) { g.orderTypes = {6}; }, false},
        {false, pc::sovPartDeadline, [](pc::TSupOrderListFilter &g) { g.numberFrom = {QStringLiteral("SZR"), 0, 0}; },
         false},
        {false, pc::sovPart, [](pc::TSupOrderListFilter &g) { g.supplyingSiteId = 2; }, false},
        {false, pc::sovPart, [](pc::TSupOrderListFilter &g) { g.ownNumberFrom = QStringLiteral("R1"); }, false},
        {true, pc::sovPart, [](pc::TSupOrderListFilter &) {}, false},
    };
    int i = 0;
    for (const Case &c : cases) {
        // The row's index is traced because several rows share the same view and could not be told
        // apart by it.
        SCOPED_TRACE(i++);
        pc::TSupOrderListFilter g;
        g.byItems = c.byItems;
        g.view = c.view;
        c.filter(g);
        q = pc::BuildSupOrderListQuery(g);
        // The flag and the text must tell the same story: the two "from" fragments are expected in
        // opposite ways, so exactly one of them stands in the statement and headFirst says which.
        EXPECT_EQ(q.headFirst, c.headFirst);
        EXPECT_EQ(q.sql.contains(QStringLiteral(" from supplier_order_head h join supplier_order s on")),
                  c.headFirst)
            << q.sql.toStdString();
        EXPECT_EQ(q.sql.contains(QStringLiteral(" from supplier_order s join supplier_order_head h on")),
                  !c.headFirst);
    }
}

TEST(SupOrderListQuery, StateBitsAndOrderTypeLists)
{
    // Each bit stands for one state, the lowest bit first. 28 is 4 + 8 + 16, the third, fourth and
    // fifth bits, which are the states 30, 40 and 70; 127 has all seven bits set and gives the
    // seven states.
    EXPECT_EQ(pc::SupOrderStatesOfBits(28), (QList<int>{30, 40, 70}));
    EXPECT_EQ(pc::SupOrderStatesOfBits(127), (QList<int>{10, 20, 30, 40, 70, 80, 90}));
    const QList<int> known{5, 6, 7, 8, 9, 10, 14};
    // Callers write their lists with a comma, a semicolon or a space, and all three must give the
    // same ids in the same order with nothing reported as unknown.
    for (const char *list : {"6,7,8,14", "6;7;8;14", "6 7 8 14"}) {
        QList<int> unknown;
        EXPECT_EQ(pc::ParseSupOrderTypeList(QString::fromLatin1(list), known, &unknown),
                  (QList<int>{6, 7, 8, 14}))
            << list;
        EXPECT_TRUE(unknown.isEmpty()) << list;
    }
    QList<int> unknown;
    // An id outside the known list does not spoil the rest: 6 is returned, 99 goes to the second
    // list, so a caller can report it.
    EXPECT_EQ(pc::ParseSupOrderTypeList(QStringLiteral("6,99"), known, &unknown), QList<int>{6});
    EXPECT_EQ(unknown, QList<int>{99});
}

// Gives each window test one supplier with two orders. The number 9681 is at once the id of the
// customer, of a part, of an order head and of an order line, so a test has to read the right id
// column to know what a 9681 in its result means.
class SupOrderListTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The tests type or set beginnings of this name, such as "Lis" or "Lista Teszt", so a
        // change to it must be followed in their texts.
        serverSql(QStringLiteral(
            "insert into customer (cus_id, cus_name) values (9681, 'Lista Teszt Szállító Kft.')"));
        serverSql(QStringLiteral(
            "insert into article (art_id, art_number, art_name, art_unit_id, tax_id) values (9681, "
            "'SZL-9681', 'Teszt szűrő', 1, 1), (9682, 'SZL-9682', 'Teszt izzó', 1, 1)"));
        // A sent order with two open lines, a recorded one and a completed line.
        serverSql(QStringLiteral(
            "insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
            "order_serial, order_state_id, order_type_id, cus_id, site_id, order_cre_date, cre_usr) "
            "values (9681, 'SZR', 2026, 9681, 30, 5, 9681, 1, '2026-12-10 00:00:00', 1), (9682, "
            "'SZR', 2026, 9682, 10, 5, 9681, 1, '2026-12-11 00:00:00', 1)"));
        serverSql(QStringLiteral(
            "insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, "
            "ordered_quantity, complete_quantity, order_price, order_state_id, order_date) values "
            "(9681, 9681, 1, 9681, 5, 0, 1200, 30, '2026-12-10 00:00:00'), (9682, 9681, 2, 9682, 10, "
            "0, 300, 30, '2026-12-10 00:00:00'), (9683, 9681, 3, 9681, 1, 1, 1200, 80, '2026-12-10 "
            "00:00:00'), (9684, 9682, 1, 9682, 2, 0, 300, 10, '2026-12-11 00:00:00')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
};

TEST_F(SupOrderListTest, AReceivingWindowPicksTheOpenLinesOfItsSupplier)
{
    QStringList shown;
    QString footer;
    // The handler is set up before the call that opens the window, because that call returns only
    // when the window is closed. What the handler saw is kept in outer variables and most of it is
    // checked afterwards.
    OnModal<Tsuporder_frm> list([&](Tsuporder_frm *w) {
        // A fixed supplier searches at once.
        for (int r = 0; r < w->Rows()->RecordCount(); ++r)
            shown << w->Rows()
                         ->ValueAt(r, w->Rows()->FindField(QStringLiteral("SUPPLIER_ORDER_ID")))
                         .toString();
        EXPECT_TRUE(w->b_ok->isVisible());
        // The footer adds up the ordered quantities of the lines shown (5 + 10).
        const int oq = w->tv->ColumnByFieldName(QStringLiteral("OQ"))->Index();
        footer = w->tv->FooterText(oq);
        // Every line shown is selected before Ok, so the ids handed back must be the same two that
        // the list contained.
        w->tv->SelectAll();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    TSupplierOrdersChoice choice;
    choice.supplierId = 9681;
    choice.supplierName = QStringLiteral("Lista Teszt Szállító Kft.");
    choice.statuses = QStringLiteral("28");
    ASSERT_TRUE(TPartsServices::ChooseSupplierOrders(choice)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("9681"), QStringLiteral("9682")}));
    // The footer is formatted text whose separators and decimals depend on the settings. With
    // everything but digits removed, a text such as "15,00" becomes "1500", and its first two
    // digits are the sum.
    EXPECT_EQ(QString(footer).remove(QRegularExpression(QStringLiteral("[^0-9]"))).left(2), QStringLiteral("15"))
        << footer.toStdString();
    EXPECT_EQ(choice.chosen, (QList<int>{9681, 9682}));
}

TEST_F(SupOrderListTest, ALineIsCancelledFromTheListButACompletedOneIsNot)
{
    bool completedDeletable = true;
    OnModal<Tsuporder_frm> list([&](Tsuporder_frm *w) {
        // Every state, the whole year.
        for (QCheckBox *c : w->chk_state)
            c->setChecked(true);
        // The name is put in whole: typed, its first letters would open the partner chooser.
        w->ComboEdit2->setText(QStringLiteral("Lista Teszt"));
        // Without creation dates the list does not depend on the day the test runs; the orders of
        // the fixture are dated December 2026.
        w->de_credate_from->SetDate(NoDate);
        w->de_credate_to->SetDate(NoDate);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        const TField *id = w->Rows()->FindField(QStringLiteral("SUPPLIER_ORDER_ID"));
        // Delete follows the focused row, so each row is focused before the button is looked at.
        // The grid row is turned into a record position by RowPosition before ValueAt, as the
        // grid's order need not be that of the records.
        for (int row = 0; row < w->tv->RowCount(); ++row) {
            w->tv->SetFocusedRowIndex(row);
            const int line = w->Rows()->ValueAt(w->tv->RowPosition(row), id).toInt();
            if (line == 9683)
                completedDeletable = w->b_delete->isEnabled();
        }
        for (int row = 0; row < w->tv->RowCount(); ++row)
            if (w->Rows()->ValueAt(w->tv->RowPosition(row), id).toInt() == 9682)
                w->tv->SetFocusedRowIndex(row);
        // The answer is laid ready first, because the question appears inside the click on Delete
        // and the click does not return before it is answered.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    ShowSupplierOrderList(nullptr);
    ASSERT_TRUE(list.answered());
    EXPECT_FALSE(completedDeletable);
    EXPECT_EQ(serverValue(
                  QStringLiteral("select order_state_id from supplier_order where supplier_order_id = 9682")),
              QStringLiteral("90"));
    EXPECT_EQ(serverValue(
                  QStringLiteral("select order_state_id from supplier_order where supplier_order_id = 9681")),
              QStringLiteral("30"));
}

// The supplier edit runs the partner chooser by itself: after the configured number of
// typed letters, and when it is left with a text that chose nobody (not on the way to
// Cancel). The chosen supplier, not the typed text, then filters the search.
TEST_F(SupOrderListTest, TheSupplierEditChoosesAfterThreeLettersAndWhenLeft)
{
    QString afterTyping, afterLeaving, cancelledText;
    QStringList suppliers;
    QStringList searches;
    OnModal<Tsuporder_frm> list([&](Tsuporder_frm *w) {
        for (QCheckBox *c : w->chk_state)
            c->setChecked(true);
        w->de_credate_from->SetDate(NoDate);
        w->de_credate_to->SetDate(NoDate);
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // The one partner whose name begins so is listed; Ok takes it.
        int offered = 0;
        // Serves both chooser windows of this test. The counter shows at which letter a chooser
        // opened, and Ok takes the partner the chooser stands on.
        const auto takeFirst = [&offered](TfrmCustomer *c) {
            ++offered;
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        };
        w->ComboEdit2->setFocus();
        {
            // The handler lives only in this block. Two letters must open nothing, so the count is
            // still 0; the third one opens the chooser while typeText is running, and the count is
            // 1 by the time it returns.
            OnModal<TfrmCustomer> chooser(takeFirst);
            qiro::test::typeText(w->ComboEdit2, QStringLiteral("Li"));
            EXPECT_EQ(offered, 0);
            qiro::test::typeText(w->ComboEdit2, QStringLiteral("s"));
            EXPECT_EQ(offered, 1);
        }
        afterTyping = w->ComboEdit2->text();
        // Throws away the calls recorded so far. The next takeSent then holds what the click on
        // Search sent, without the calls of the partner chooser.
        takeSent();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        for (const auto &sent : takeSent()) {
            // The whole parameter list of the call is written as one JSON text, so the statement
            // and the values bound to it can be searched together.
            const QString text = QString::fromUtf8(QJsonDocument(sent.params).toJson(QJsonDocument::Compact));
            if (text.contains(QLatin1String("supplier_order_head")))
                searches << text;
        }
        const TField *name = w->Rows()->FindField(QStringLiteral("CUS_NAME"));
        // The field is tested in the loop condition: without a CUS_NAME column the list stays
        // empty and the size check below reports it, instead of a null field being read.
        for (int r = 0; name && r < w->Rows()->RecordCount(); ++r)
            suppliers << w->Rows()->ValueAt(r, name).toString();
        // The supplier has several lines, so the same name comes back more than once. After the
        // duplicates are gone, a single entry means that no other supplier was listed.
        suppliers.removeDuplicates();

        // Fewer letters than start the search: leaving the edit chooses.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->ComboEdit2->setFocus();
        ASSERT_TRUE(w->ComboEdit2->hasFocus());
        w->ComboEdit2->selectAll();
        QTest::keyClick(w->ComboEdit2, Qt::Key_Backspace);
        {
            OnModal<TfrmCustomer> chooser(takeFirst);
            qiro::test::typeText(w->ComboEdit2, QStringLiteral("Li"));
            // Moving the focus away is what opens the chooser this time, as two letters are too
            // few. It has to happen inside the block, while the handler that answers the chooser
            // exists.
            w->Edit2->setFocus();
        }
        afterLeaving = w->ComboEdit2->text();

        // On the way to Cancel nothing is chosen: the window just closes.
        w->ComboEdit2->setFocus();
        // Setting the text does not count as typing, so it opens no chooser by itself. The edit is
        // left with a name that chose nobody, and the text must still be the bare "Lista" after
        // Cancel.
        w->ComboEdit2->setText(QStringLiteral("Lista"));
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        cancelledText = w->ComboEdit2->text();
    });
    ShowSupplierOrderList(nullptr);
    ASSERT_TRUE(list.answered());
    EXPECT_TRUE(afterTyping.contains(QStringLiteral("Lista Teszt Szállító Kft."))) << afterTyping.toStdString();
    // The chosen supplier's id, not the typed letters, reached the server.
    ASSERT_EQ(searches.size(), 1);
    // The filter must have moved from the name to the id: the statement compares h.cus_id, 9681 is
    // among the values, and the name parameter is gone altogether.
    EXPECT_TRUE(searches.first().contains(QLatin1String("h.cus_id = :supplier"))) << searches.first().toStdString();
    EXPECT_TRUE(searches.first().contains(QLatin1String("9681"))) << searches.first().toStdString();
    EXPECT_FALSE(searches.first().contains(QLatin1String("suppliername"))) << searches.first().toStdString();
    ASSERT_EQ(suppliers.size(), 1) << suppliers.join(u'|').toStdString();
    EXPECT_TRUE(suppliers.first().contains(QStringLiteral("Lista Teszt"))) << suppliers.first().toStdString();
    EXPECT_TRUE(afterLeaving.contains(QStringLiteral("Lista Teszt Szállító Kft."))) << afterLeaving.toStdString();
    EXPECT_EQ(cancelledText, QStringLiteral("Lista"));
}

// "Sprint Import" stands beside the Sprint stock query, which the menu offers to a normal
// or a main site of the exchange, never to a sub-site ordering through its main site.
TEST_F(SupOrderListTest, TheSprintMenuCheckAsksTheServerAboutTheOwnSite)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    ASSERT_NE(dm, nullptr);
    const QString own = dm->OwnSiteData().code;
    ASSERT_FALSE(own.isEmpty());
    serverSql(QStringLiteral("insert into site (site_id, code, name) values (9681, 'SPR81', 'Sprint teszt telephely')"));
    TShellMenuContext context(dm, nullptr);
    // ownMain is the main site stored at the own site, otherMain the one stored at the second site
    // 9681. An empty string stands for null in the table.
    const struct
    {
        const char *name;
        QString ownMain, otherMain;
        bool shown;
    } cases[] = {
        {"a normal site", QString(), QString(), true},
        {"a main site another site names", QString(), own, true},
        {"a sub-site of another site", QStringLiteral("SPR81"), QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both sites are written anew in every case, so nothing is left over from the case before.
        // A null must go in without quotes and a code with them, which is why the quotes are added
        // here and not in the statement.
        serverSql(QStringLiteral("update site set sprint_main_site_code = %1 where site_id = %2")
                      .arg(c.ownMain.isEmpty() ? QStringLiteral("null") : u'\'' + c.ownMain + u'\'')
                      .arg(dm->OwnSiteData().id));
        serverSql(QStringLiteral("update site set sprint_main_site_code = %1 where site_id = 9681")
                      .arg(c.otherMain.isEmpty() ? QStringLiteral("null") : u'\'' + c.otherMain + u'\''));
        takeSent();
        EXPECT_EQ(context.Check(QStringLiteral("sprint_site_status_ok")), c.shown);
        QStringList asked;
        for (const auto &sent : takeSent())
            if (sent.method == QLatin1String("Sprint.sprint_site_status"))
                asked << sent.params.at(0).toString();
        // The server is asked exactly once per check and with the own site's code, in the case
        // that hides the menu item too.
        EXPECT_EQ(asked, QStringList{own});
    }
}

// A sub-site whose main site places its orders sees the main site's order lines in the
// item view once the billing data are shared; the voucher view keeps to the own site.
TEST_F(SupOrderListTest, ASprintSubSiteListsTheLinesOfItsMainSite)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    ASSERT_NE(dm, nullptr);
    serverSql(QStringLiteral("insert into site (site_id, code, name) values (9681, 'SPR81', 'Sprint fő telephely')"));
    serverSql(QStringLiteral("update site set sprint_main_site_code = 'SPR81' where site_id = %1").arg(dm->OwnSiteData().id));
    serverSql(QStringLiteral(
        "insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, order_serial, "
        "order_state_id, order_type_id, cus_id, site_id, order_cre_date, cre_usr) values (9683, 'SZR', 2026, 9683, "
        "30, 5, 9681, 9681, '2026-12-12 00:00:00', 1)"));
    serverSql(QStringLiteral(
        "insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, ordered_quantity, "
        "complete_quantity, order_price, order_state_id, order_date) values (9685, 9683, 1, 9681, 3, 0, 1200, 30, "
        "'2026-12-12 00:00:00')"));
    // Opens a new window for each combination and returns the ids it lists. The flag is written to
    // the table before the window opens, since the search has to work with the new value.
    const auto listed = [&](bool shared, bool byItems) {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'sprint_subsite_site_billing_data'")
                      .arg(shared ? QStringLiteral("'y'") : QStringLiteral("null")));
        dm->GetSysParamFlag(QStringLiteral("sprint_subsite_site_billing_data"), 0, 0, true);
        QStringList ids;
        OnModal<Tsuporder_frm> list([&](Tsuporder_frm *w) {
            for (QCheckBox *c : w->chk_state)
                c->setChecked(true);
            w->chk_by_items->setChecked(byItems);
            w->ListBox1->setCurrentRow(0);
            w->de_credate_from->SetDate(NoDate);
            w->de_credate_to->SetDate(NoDate);
            QTest::mouseClick(w->b_search, Qt::LeftButton);
            // The id column depends on the view: order lines in the item view, order heads
            // otherwise. The "9681" expected in both results below is therefore a line in the
            // first and an order in the second.
            const TField *id = w->Rows()->FindField(
                byItems ? QStringLiteral("SUPPLIER_ORDER_ID") : QStringLiteral("SUPPLIER_ORDER_HEAD_ID"));
            for (int r = 0; id && r < w->Rows()->RecordCount(); ++r)
                ids << w->Rows()->ValueAt(r, id).toString();
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        ShowSupplierOrderList(nullptr);
        EXPECT_TRUE(list.answered());
        return ids;
    };
    // The same search with the flag off comes first and must not find 9685; this ties its
    // appearance in the next call to the flag.
    EXPECT_FALSE(listed(false, true).contains(QStringLiteral("9685")));
    const QStringList items = listed(true, true);
    EXPECT_TRUE(items.contains(QStringLiteral("9685"))) << items.join(u',').toStdString();
    EXPECT_TRUE(items.contains(QStringLiteral("9681"))) << items.join(u',').toStdString();
    // In the voucher view the main site's order 9683 stays out although the flag is still on, and
    // the own order 9681 shows that the list is not just empty.
    const QStringList orders = listed(true, false);
    EXPECT_FALSE(orders.contains(QStringLiteral("9683"))) << orders.join(u',').toStdString();
    EXPECT_TRUE(orders.contains(QStringLiteral("9681"))) << orders.join(u',').toStdString();
}

// The lines ordered for a repair order are found by its vehicle's registration number (its
// end) or by the repair order's number; the voucher view keeps the orders with such a line.
TEST_F(SupOrderListTest, LinesAreFoundByTheRepairOrderTheyWereOrderedFor)
{
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num) values (9681, 'SOL-968')"));
    serverSql(QStringLiteral("insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial) values "
                             "(9681, 9681, 'M', 2026, 9681)"));
    serverSql(QStringLiteral("insert into job (job_id, wkf_id) values (9681, 9681)"));
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id) values (9681, 9681, 1)"));
    serverSql(QStringLiteral("update supplier_order set witem_id = 9681 where supplier_order_id = 9682"));
    const struct
    {
        const char *name, *reg, *wkf;
        bool byItems;
        QStringList ids;
    } cases[] = {
        {"the end of the plate", "968", "", true, {QStringLiteral("9682")}},
        {"another plate", "SOL-967", "", true, {}},
        {"the plate, orders", "sol-968", "", false, {QStringLiteral("9681")}},
    };
    // A line shows the repair order and the vehicle it was ordered for.
    const QString wkfNumber = serverValue(QStringLiteral("select prefix_str('M', 2026, 9681) from dual"));
    ASSERT_FALSE(wkfNumber.isEmpty());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList ids;
        QString cardata;
        OnModal<Tsuporder_frm> list([&](Tsuporder_frm *w) {
            for (QCheckBox *box : w->chk_state)
                box->setChecked(true);
            w->chk_by_items->setChecked(c.byItems);
            w->ListBox1->setCurrentRow(0);
            w->de_credate_from->SetDate(NoDate);
            w->de_credate_to->SetDate(NoDate);
            qiro::test::typeText(w->Edit6, QString::fromUtf8(c.reg));
            QTest::mouseClick(w->b_search, Qt::LeftButton);
            const TField *id = w->Rows()->FindField(
                c.byItems ? QStringLiteral("SUPPLIER_ORDER_ID") : QStringLiteral("SUPPLIER_ORDER_HEAD_ID"));
            for (int r = 0; id && r < w->Rows()->RecordCount(); ++r)
                ids << w->Rows()->ValueAt(r, id).toString();
            // The column is looked up in the result and read only when a row exists; an empty
            // result leaves the text empty and is not compared below.
            if (const TField *car = w->Rows()->FindField(QStringLiteral("CARDATA")); car && !ids.isEmpty())
                cardata = w->Rows()->ValueAt(0, car).toString();
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        ShowSupplierOrderList(nullptr);
        EXPECT_TRUE(list.answered());
        EXPECT_EQ(ids, c.ids);
        if (c.byItems && !c.ids.isEmpty()) {
            EXPECT_EQ(cardata, wkfNumber + QStringLiteral(" SOL-968"));
        }
    }
    // By the repair order's number, bound as parameters.
    pc::TSupOrderListFilter f;
    // This statement is only built, not run: the prefix and the serial have to be parameters, and
    // 9681 must not occur anywhere in the text.
    f.ownSiteId = 1;
    f.repairNumber = {QStringLiteral("M"), 2026, 9681};
    const pc::TSupOrderListQuery q = pc::BuildSupOrderListQuery(f);
    EXPECT_EQ(paramOf(q, QStringLiteral("wkfprefix")).toString(), QStringLiteral("M"));
    EXPECT_EQ(paramOf(q, QStringLiteral("wkfserial")).toInt(), 9681);
    EXPECT_FALSE(q.sql.contains(QStringLiteral("9681")));
}

// The grouped statements run on the server in both table orders, and a typed supplier prefix
// in other case and with accents finds the supplier's lines.
TEST_F(SupOrderListTest, GroupedSumsRunInBothTableOrdersAndMatchASupplierPrefixInAnyCase)
{
    // Builds the statement, checks which table leads, runs it on the server and returns each row
    // as part=ordered/outstanding. Both table orders can then be compared by the same list of
    // texts.
    const auto sums = [](const pc::TSupOrderListFilter &f, bool headFirst) {
        const pc::TSupOrderListQuery q = pc::BuildSupOrderListQuery(f);
        EXPECT_EQ(q.headFirst, headFirst);
        TZRpcClientDBQuery rows;
        rows.SetSession(qiro::masterdata::RegisterSession());
        rows.SetSql({q.sql});
        // The language is bound here by the caller, apart from the parameters the builder returns;
        // whoever runs such a statement has to supply it too.
        qiro::masterdata::SetRegisterParam(rows, QStringLiteral("langid"), 1);
        for (const auto &[name, value] : q.params)
            qiro::masterdata::SetRegisterParam(rows, name, value);
        rows.Open();
        QStringList out;
        const TField *part = rows.FindField(QStringLiteral("ART_NUMBER"));
        const TField *oq = rows.FindField(QStringLiteral("OQ"));
        const TField *rq = rows.FindField(QStringLiteral("RQ"));
        // Rows of other parts on the server are skipped, so the expected lists hold nothing but
        // the fixture's two parts.
        for (int r = 0; part && oq && rq && r < rows.RecordCount(); ++r)
            if (rows.ValueAt(r, part).toString().startsWith(QStringLiteral("SZL-968")))
                out << rows.ValueAt(r, part).toString() + u'=' + QString::number(rows.ValueAt(r, oq).toDouble()) +
                           u'/' + QString::number(rows.ValueAt(r, rq).toDouble());
        return out;
    };
    // 4 of the 10 bulbs came: 6 of them, and 8 of the part's 12, are still to come ("Hátralék").
    serverSql(QStringLiteral("update supplier_order set complete_quantity = 4 where supplier_order_id = 9682"));
    pc::TSupOrderListFilter f;
    f.ownSiteId = 1;
    f.byItems = true;
    f.view = pc::sovPart;
    f.states = {10, 30};
    // One text per line: 5 with none arrived, 10 less 4 arrived leaves 6, and 2 with none arrived.
    // The two lines of SZL-9682 come in the order of their dates, 10 and 11 December.
    EXPECT_EQ(sums(f, false), (QStringList{QStringLiteral("SZL-9681=5/5"), QStringLiteral("SZL-9682=10/6"),
                                           QStringLiteral("SZL-9682=2/2")}));
    f.byItems = false;
    // The same lines summed by part: 10 + 2 = 12 ordered and 6 + 2 = 8 outstanding for SZL-9682.
    const QStringList all{QStringLiteral("SZL-9681=5/5"), QStringLiteral("SZL-9682=12/8")};
    EXPECT_EQ(sums(f, true), all);
    // A supplier text puts the order lines in front, which the false passed below confirms, and
    // the sums must not change with it. The text is in lower case while the stored name has
    // capitals.
    f.supplierText = QStringLiteral("lista teszt szá");
    f.nlsSort = QStringLiteral("HUNGARIAN");
    EXPECT_EQ(sums(f, false), all);
    // One accented letter differs, "szé" for "szá". Case is ignored but this difference is not, so
    // no row may come back.
    f.supplierText = QStringLiteral("lista teszt szé");
    EXPECT_TRUE(sums(f, false).isEmpty());
}

// Each date pair's "&---" opens the interval dialog on that pair; the completion dates it
// sets bound the search.
TEST_F(SupOrderListTest, TheCompletionDatesComeFromTheIntervalDialog)
{
    QDate from, to;
    QStringList searches;
    bool dialogShown = false;
    OnModal<Tsuporder_frm> list([&](Tsuporder_frm *w) {
        // This handler is created inside the list's handler, because the interval dialog opens
        // from a button of the list while the list itself is still open.
        OnModal<TfrmDateInterval> dialog([&](TfrmDateInterval *d) {
            dialogShown = true;
            // The year button may already close the dialog; Ok is clicked only if it is still
            // there.
            d->btnActualYear->click();
            if (d->isVisible())
                d->btnOK->click();
        });
        QTest::mouseClick(w->b_dates[2], Qt::LeftButton);
        from = qiro::ToOptionalQDate(w->de_completdate_from->Date());
        to = qiro::ToOptionalQDate(w->de_completdate_to->Date());
        takeSent();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        for (const auto &sent : takeSent()) {
            const QString text = QString::fromUtf8(QJsonDocument(sent.params).toJson(QJsonDocument::Compact));
            if (text.contains(QLatin1String("supplier_order_head")))
                searches << text;
        }
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    ShowSupplierOrderList(nullptr);
    ASSERT_TRUE(list.answered());
    EXPECT_TRUE(dialogShown);
    // The expected year comes from the same clock helper and not from a fixed number, so the test
    // holds in any year: from 1 January to 31 December.
    EXPECT_EQ(from, QDate(qiro::ClockToday().year(), 1, 1));
    EXPECT_EQ(to, QDate(qiro::ClockToday().year(), 12, 31));
    ASSERT_EQ(searches.size(), 1);
    EXPECT_TRUE(searches.first().contains(QLatin1String("s.full_complet_date"))) << searches.first().toStdString();
}

// Ctrl+Insert: the prefixes of the checked order types (8, 9, 10 when none), and the new
// order opens in the supplier order voucher under the chosen one.
TEST_F(SupOrderListTest, NewOffersThePrefixesOfTheOrderTypesAndOpensTheVoucher)
{
    // The installation asks for a make in the session before a new order.
    Tdata_mod::Instance()->SetSessionBrand(1, true, 0);
    QStringList offered;
    // The first loop focuses each row and collects every prefix offered. The second walks the rows
    // again and stops on SZRK, so that this row has the focus when Ok is clicked.
    OnModal<TPrefix_chose_frm> chooser([&](TPrefix_chose_frm *c) {
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            offered << c->CurrentChoice(choice);
        }
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            if (c->CurrentChoice(choice) == QStringLiteral("SZRK"))
                break;
        }
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        // If Ok did not close the chooser it is rejected, otherwise the test would hang in it.
        if (c->isVisible())
            c->reject();
    });
    QString number;
    OnModal<Tsup_order_voucher_frm> voucher([&](Tsup_order_voucher_frm *w) {
        number = w->e_order_number->text();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    OnModal<Tsuporder_frm> list([&](Tsuporder_frm *w) {
        w->tv->setFocus();
        QTest::keyClick(w->tv, Qt::Key_Insert, Qt::ControlModifier);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    ShowSupplierOrderList(nullptr);
    ASSERT_TRUE(list.answered());
    // The one prefix of those types is taken without a question; offered, it is chosen.
    EXPECT_TRUE(offered.isEmpty() || offered.contains(QStringLiteral("SZRK"))) << offered.join(u',').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("SZR"))) << "a prefix of no order type is not offered";
    // The voucher shows the bare prefix at this point; the new order has no year or serial in its
    // number yet.
    EXPECT_EQ(number, QStringLiteral("SZRK"));
}

TEST_F(SupOrderListTest, TheStatisticCodeOfAChosenTypeIsShownPerLine)
{
    serverSql(QStringLiteral("insert into article_statcode (art_id, statcode_id) values (9681, 1)"));
    QStringList codes;
    OnModal<Tsuporder_frm> list([&](Tsuporder_frm *w) {
        for (QCheckBox *c : w->chk_state)
            c->setChecked(true);
        qiro::test::typeText(w->ComboEdit2, QStringLiteral("Lista Teszt"));
        w->de_credate_from->SetDate(NoDate);
        w->de_credate_to->SetDate(NoDate);
        // The type is picked by the id stored with the entry and not by its place in the list, so
        // further types or another sort do not matter.
        w->dbc_statcodetype->setCurrentIndex(w->dbc_statcodetype->findData(1));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        const TField *line = w->Rows()->FindField(QStringLiteral("SUPPLIER_ORDER_ID"));
        const TField *code = w->Rows()->FindField(QStringLiteral("STATCODE"));
        for (int r = 0; line && code && r < w->Rows()->RecordCount(); ++r)
            codes << w->Rows()->ValueAt(r, line).toString() + u'=' + w->Rows()->ValueAt(r, code).toString();
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    ShowSupplierOrderList(nullptr);
    ASSERT_TRUE(list.answered());
    EXPECT_TRUE(codes.contains(QStringLiteral("9681=FEK Fékrendszer"))) << codes.join(u',').toStdString();
    // contains() compares whole entries, so "9682=" means that the line is listed and its code is
    // empty: choosing a code type adds a column and does not filter out parts without a code.
    EXPECT_TRUE(codes.contains(QStringLiteral("9682="))) << codes.join(u',').toStdString();
}

TEST_F(SupOrderListTest, AChosenProjectListsTheLinesOfItAndItsSubProjects)
{
    serverSql(QStringLiteral("insert into projects (proj_id, proj_name, parent_proj_id) values ('P-9681', 'Flotta "
                             "2026', null), ('P-9682', 'Flotta 2026 / busz', 'P-9681')"));
    // The line is put under the sub-project and not under the project that will be chosen, so it
    // can be found only if the search goes down the tree.
    serverSql(QStringLiteral("update supplier_order set projectguid = 'P-9682' where supplier_order_id = 9682"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'project_exists'"));
    // The slot is shared by the whole program. The old function is copied before it is replaced,
    // and the guard puts it back even when an ASSERT leaves the test early.
    auto &slot = TNeighbourServices::SelectProjectForSearchSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    // Stands in for the project chooser: it fills in the code and the name and returns true for
    // "chosen", so no window opens.
    slot = [](QWidget *, QString &code, QString &name) {
        code = QStringLiteral("P-9681");
        name = QStringLiteral("Flotta 2026");
        return true;
    };
    QStringList lines;
    QString shownName;
    OnModal<Tsuporder_frm> list([&](Tsuporder_frm *w) {
        for (QCheckBox *c : w->chk_state)
            c->setChecked(true);
        w->de_credate_from->SetDate(NoDate);
        w->de_credate_to->SetDate(NoDate);
        QTest::mouseClick(w->b_prjsel, Qt::LeftButton);
        shownName = w->e_project->text();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        const TField *line = w->Rows()->FindField(QStringLiteral("SUPPLIER_ORDER_ID"));
        for (int r = 0; line && r < w->Rows()->RecordCount(); ++r)
            lines << w->Rows()->ValueAt(r, line).toString();
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    ShowSupplierOrderList(nullptr);
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(shownName, QStringLiteral("Flotta 2026"));
    // The list must hold this line alone: the other lines have no project and may not slip in.
    EXPECT_EQ(lines, QStringList{QStringLiteral("9682")});
}

// Right-clicks the row in the list's grid and answers its pop-up menu with the project
// change; false when the menu offers no project change.
bool changeProjectOnRow(Tsuporder_frm *w, int row)
{
    // The row is focused first, so that the menu and the command it starts refer to this row.
    w->tv->SetFocusedRowIndex(row);
    // visualRect is in the coordinates of the viewport, and so is the position of the event. The
    // event needs the screen position as well, hence mapToGlobal.
    const QPoint at = w->tv->visualRect(w->tv->model()->index(row, 0)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->tv->viewport()->mapToGlobal(at));
    QApplication::sendEvent(w->tv->viewport(), &event);
    // The event is handled before sendEvent returns, so the menu is already open and can be asked
    // for as the active popup. Without a menu there is nothing to close.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    // The command's visibility says whether the menu offers it. An open menu is closed before
    // returning, as it would otherwise stay on top and take the next clicks.
    if (!w->m_mod_project->isVisible()) {
        menu->close();
        return false;
    }
    qiro::test::clickMenuItem(menu, w->m_mod_project);
    return true;
}

// Returns the grid row, which is not the record position, of the first record with this value. -1
// means that the column is missing or no row has the value; rows without a record behind them are
// passed over.
int rowOfValue(Tsuporder_frm *w, const char *field, int value)
{
    const TField *f = w->Rows()->FindField(QString::fromLatin1(field));
    for (int row = 0; f && row < w->tv->RowCount(); ++row)
        if (w->tv->RowPosition(row) >= 0 && w->Rows()->ValueAt(w->tv->RowPosition(row), f).toInt() == value)
            return row;
    return -1;
}

TEST_F(SupOrderListTest, TheProjectOfALineOrOfAWholeOrderIsChangedFromThePopUpMenu)
{
    serverSql(QStringLiteral("insert into projects (proj_id, proj_name) values ('P-9685', 'Flotta csere'), "
                             "('P-9686', 'Műhely felújítás'), ('P-9687', 'Bemutató autók')"));
    serverSql(QStringLiteral("update supplier_order set projectguid = 'P-9686' where supplier_order_id in (9681, 9684)"));
    serverSql(QStringLiteral("update supplier_order set projectguid = 'P-9687' where supplier_order_id = 9683"));
    // Reads the projects of the four lines from the server as one text, in the order of the ids
    // and with "-" for none, so one comparison covers changed and unchanged lines together.
    const auto projects = [this] {
        return serverValue(QStringLiteral("select group_concat(supplier_order_id || '=' || coalesce(projectguid, '-'), "
                                          "' ') from (select * from supplier_order where supplier_order_id between "
                                          "9681 and 9684 order by supplier_order_id)"));
    };
    auto &slot = TPartsServices::AskDocumentProjectSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    QStringList asked;
    // Notes the request as it came before overwriting it: projectGuid carries the present project
    // in and the chosen one out.
    slot = [&](TDocumentProjectRequest &r) {
        asked << r.headCaption + u'|' + r.itemCaption + u'|' + r.projectGuid;
        r.projectGuid = QStringLiteral("P-9685");
        return true;
    };
    const auto search = [](Tsuporder_frm *w, bool byItems) {
        for (QCheckBox *c : w->chk_state)
            c->setChecked(true);
        w->chk_by_items->setChecked(byItems);
        w->ListBox1->setCurrentRow(0);
        // Emptied first, because this helper runs twice in the same window and typing would
        // otherwise add to the text left from the first search.
        w->ComboEdit2->clear();
        qiro::test::typeText(w->ComboEdit2, QStringLiteral("Lista Teszt"));
        w->de_credate_from->SetDate(NoDate);
        w->de_credate_to->SetDate(NoDate);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
    };

    // Without projects in the installation the menu has no project change.
    bool offeredWithout = true;
    OnModal<Tsuporder_frm> without([&](Tsuporder_frm *w) {
        search(w, true);
        // If the line were not found, max() turns -1 into the first row, so the right click still
        // lands on a row and not outside the grid.
        offeredWithout = changeProjectOnRow(w, std::max(0, rowOfValue(w, "SUPPLIER_ORDER_ID", 9682)));
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    ShowSupplierOrderList(nullptr);
    ASSERT_TRUE(without.answered());
    EXPECT_FALSE(offeredWithout);
    EXPECT_TRUE(asked.isEmpty());

    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'project_exists'"));
    Tdata_mod::Instance()->ReloadSysParamCache();
    // Switches the flag off again and reloads the cached parameters when the test ends, however it
    // ends; the cache lives longer than this test.
    const auto flagBack = qScopeGuard([this] {
        serverSql(QStringLiteral("update system_params set flag = null where code = 'project_exists'"));
        Tdata_mod::Instance()->ReloadSysParamCache();
    });
    int focusedAfter = 0;
    QString afterLine, afterRefused;
    OnModal<Tsuporder_frm> list([&](Tsuporder_frm *w) {
        // A line: only that line, and the list searched again on it.
        search(w, true);
        const int row = rowOfValue(w, "SUPPLIER_ORDER_ID", 9682);
        ASSERT_GE(row, 0);
        ASSERT_TRUE(changeProjectOnRow(w, row));
        // Reads the id of the row that has the focus after the list was searched again, or 0 when
        // no row has it.
        focusedAfter = w->tv->FocusedRowIndex() >= 0
                           ? w->Rows()->ValueAt(w->tv->RowPosition(w->tv->FocusedRowIndex()),
                                                w->Rows()->FindField(QStringLiteral("SUPPLIER_ORDER_ID")))
                                 .toInt()
                           : 0;
        afterLine = projects();
        // An order whose lines have different projects asks first; No changes nothing.
        search(w, false);
        // The voucher view is searched now, so 9681 is looked up as an order and no longer as a
        // line.
        const int order = rowOfValue(w, "SUPPLIER_ORDER_HEAD_ID", 9681);
        ASSERT_GE(order, 0);
        // Only No is laid ready for the first try. The project slot must not be reached then,
        // which the count of two requests at the end confirms.
        dialogs.answerNext(mrNo);
        ASSERT_TRUE(changeProjectOnRow(w, order));
        afterRefused = projects();
        dialogs.answerNext(mrYes);
        ASSERT_TRUE(changeProjectOnRow(w, order));
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    ShowSupplierOrderList(nullptr);
    ASSERT_TRUE(list.answered());
    // Only 9682 changed, from none to P-9685; the other three lines still have the projects they
    // started with.
    EXPECT_EQ(afterLine, QStringLiteral("9681=P-9686 9682=P-9685 9683=P-9687 9684=P-9686"));
    EXPECT_EQ(focusedAfter, 9682);
    EXPECT_EQ(afterRefused, afterLine);
    // Every line of the order, the other order's untouched.
    EXPECT_EQ(projects(), QStringLiteral("9681=P-9685 9682=P-9685 9683=P-9685 9684=P-9686"));
    // One request for the line and one for the order. By then the order holds P-9686, P-9685 and
    // P-9687 on its lines in turn, and the one offered is P-9685, the first by id and not the one
    // of the first line.
    ASSERT_EQ(asked.size(), 2) << asked.join(u'/').toStdString();
    // The order number, the part's number and name, and the line's project before.
    EXPECT_TRUE(asked.at(0).contains(QStringLiteral("9681|SZL-9682 "))) << asked.at(0).toStdString();
    EXPECT_TRUE(asked.at(0).endsWith(QStringLiteral("Teszt izzó|"))) << asked.at(0).toStdString();
    // The order's dialog starts on the first of its projects.
    EXPECT_TRUE(asked.at(1).endsWith(QStringLiteral("9681||P-9685"))) << asked.at(1).toStdString();
}

TEST_F(SupOrderListTest, ASprintOrderFileIsHandedToTheImportAndItsFolderRemembered)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("NPO_9681.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("NPO;9681\n");
    out.close();
    Tdata_mod *dm = Tdata_mod::Instance();
    // The remembered folder is part of the user's profile, so its old value is read before the
    // test changes it and written back by the guard.
    const QString before = dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("SPRINT_IMPORT"), QString());
    const auto profileBack = qScopeGuard([dm, before] {
        dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("SPRINT_IMPORT"), before);
    });
    auto &slot = TPartsServices::ImportSprintPartsOrderFileSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    QStringList imported;
    // Takes the place of the import and only notes the file name, so what stands in the file has
    // no effect on this test.
    slot = [&](TSprintOrderImport &r) {
        imported << r.fileName;
        return true;
    };
    bool shown = true;
    // The two counts start with different values, so they cannot be equal by accident if the
    // handler did not get as far as reading them.
    int rowsBefore = -1, rowsAfter = -2;
    OnModal<QFileDialog> picker([&](QFileDialog *f) {
        if (auto *name = f->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(file);
        // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the call
        // through the base class still runs the file dialog's own version, which takes over the
        // typed name.
        static_cast<QDialog *>(f)->accept();
    });
    OnModal<Tsuporder_frm> list([&](Tsuporder_frm *w) {
        // No Sprint stock query in the menu here: the button stays hidden.
        shown = w->b_sprint->isVisible();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        rowsBefore = w->Rows()->RecordCount();
        // Called directly, because the button is hidden here and could not be clicked.
        w->b_sprintClick();
        // The list is not searched again.
        rowsAfter = w->Rows()->Active() ? w->Rows()->RecordCount() : -1;
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    ShowSupplierOrderList(nullptr);
    ASSERT_TRUE(list.answered());
    ASSERT_TRUE(picker.answered());
    EXPECT_FALSE(shown);
    EXPECT_EQ(imported, QStringList{file});
    EXPECT_EQ(rowsAfter, rowsBefore);
    // Both sides are compared as QDir and not as text, so a different way of writing the same
    // folder does not fail the test.
    EXPECT_EQ(QDir(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("SPRINT_IMPORT"), QString())),
              QDir(dir.path()));
}

} // namespace
