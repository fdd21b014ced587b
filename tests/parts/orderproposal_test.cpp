// The order proposal: the order types offered when orders are created from it, the pairs of
// item and supplier ids cut together, the colour of a quantity off its package, the query
// with every filter bound; and the window against the reference server: a type lists,
// opens empty or waits for Search, the stock limits generate a proposal, pasted rows are
// checked, items go onto a numbered order that opens in its voucher, a proposal held by
// another user is refused, and lines are added and changed in the line dialog (another
// supplier moves the line to that supplier's proposal; a free-text line needs its memo).

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "documents/output/bigquestion.h"
#include "documents/prefixes/prefixchooser.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/orderproposal.h"
#include "parts/supply/orderproposal.h"
#include "parts/supply/suporderitem1.h"
#include "parts/supply/supordv.h"
#include "partners/customerform.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

namespace {

using choosertest::OnModal;
namespace pc = qiro::parts;

TEST(OrderProposalRules, OrderTypesOfferedForCreatingOrders)
{
    struct Case
    {
        int proposalType;
        // The three counts are rows with a supplier, rows with a site only, and rows with neither,
        // in that order. {1, 1, 0} is one supplier row and one site row.
        pc::TProposalRowKinds kinds;
        int systemType;
        QList<int> expected;
    } cases[] = {
        // Only suppliers: the type itself, and 7 and 17 in installation 4.
        {6, {3, 0, 0}, 1, {6}},
        {6, {3, 0, 0}, 4, {6, 7, 17}},
        // Rows of sites or of nobody lead to inter-site types.
        {6, {1, 1, 0}, 1, {6, 10, 9}},
        {6, {0, 2, 0}, 1, {10, 9}},
        {7, {0, 0, 2}, 4, {7, 9, 6, 17}},
        {7, {2, 0, 0}, 1, {7}},
        {17, {1, 0, 0}, 4, {6, 16, 7}},
        {17, {0, 1, 0}, 4, {}},
        {16, {1, 1, 0}, 1, {16}},
        {8, {1, 1, 0}, 1, {8, 6, 7, 9, 10}},
        {20, {2, 0, 0}, 1, {6, 7}},
    };
    // The lists are compared with their order: 6, 10, 9 is not the same as 6, 9, 10. The trace
    // spells out the case, because the table has no names for its rows.
    for (const Case &c : cases)
        EXPECT_EQ(pc::ProposalPrefixOrderTypes(c.proposalType, c.kinds, c.systemType), c.expected)
            << "type " << c.proposalType << " S" << c.kinds.withSupplier << " T" << c.kinds.siteOnly << " N"
            << c.kinds.neither << " system " << c.systemType;
}

TEST(OrderProposalRules, PairsAreCutTogetherBelowTheLimit)
{
    QList<pc::TProposalAssignment> pairs;
    // The item ids all have six digits, while the supplier ids have one or seven. Cutting each
    // list by its own length would therefore break them at different places and shift the pairs.
    for (int i = 0; i < 900; ++i)
        pairs << pc::TProposalAssignment{100000 + i, i % 3 == 0 ? 7 : 1234567};
    const auto chunks = pc::ChunkProposalAssignments(pairs);
    // 900 ids of six digits with their commas come to about 6300 characters. A text below 2000
    // characters holds at most 285 of them (285 * 7 - 1 = 1994), so at least four chunks are
    // needed.
    ASSERT_GT(chunks.size(), 3);
    QStringList items, targets;
    for (const auto &[i, t] : chunks) {
        EXPECT_LT(i.size(), 2000);
        EXPECT_LT(t.size(), 2000);
        // The same number of ids in both, so that an item keeps its supplier.
        EXPECT_EQ(i.count(u','), t.count(u','));
        items << i;
        targets << t;
    }
    // Joining the chunks again shows that no pair is lost, doubled or reordered where one chunk
    // ends and the next begins.
    const QStringList allItems = items.join(u',').split(u','), allTargets = targets.join(u',').split(u',');
    ASSERT_EQ(allItems.size(), 900);
    for (int i = 0; i < 900; ++i) {
        EXPECT_EQ(allItems.at(i).toInt(), pairs.at(i).itemId);
        EXPECT_EQ(allTargets.at(i).toInt(), pairs.at(i).targetId);
    }
    // No pairs give no chunks at all, not one chunk with two empty texts.
    EXPECT_TRUE(pc::ChunkProposalAssignments({}).isEmpty());
}

TEST(OrderProposalRules, PackagesPriceTypesAndButtons)
{
    // 7 is not a multiple of 5 and 10 is. A package of 0 means that the part has no package, so no
    // quantity can be off it.
    EXPECT_TRUE(pc::ProposalQuantityOffPackage(7, 5));
    EXPECT_FALSE(pc::ProposalQuantityOffPackage(10, 5));
    EXPECT_FALSE(pc::ProposalQuantityOffPackage(7, 0));
    // Fractions count too: 0.75 is three whole packages of 0.25, and a rounding remainder must not
    // mark it as off.
    EXPECT_FALSE(pc::ProposalQuantityOffPackage(0.75, 0.25));
    // For a new item the first argument may be turned into another value (1 to 5, 3 to 4, 0 to 3)
    // or kept (2). In the three modify cases below it comes back unchanged.
    EXPECT_EQ(pc::ProposalNewItemPriceType(1, 7), 5);
    EXPECT_EQ(pc::ProposalNewItemPriceType(2, 6), 2);
    EXPECT_EQ(pc::ProposalNewItemPriceType(3, 14), 4);
    EXPECT_EQ(pc::ProposalNewItemPriceType(0, 19), 3);
    EXPECT_EQ(pc::ProposalModifyPriceType(4, 8), 4);
    EXPECT_EQ(pc::ProposalModifyPriceType(3, 6), 3);
    EXPECT_EQ(pc::ProposalModifyPriceType(2, 7), 2);
    // The key is plain text with the three numbers in the order given. The lock row inserted by
    // the test of the held proposal has the same form, so a change of the format has to be made
    // there as well.
    EXPECT_EQ(pc::ProposalLockKey(6, 1, 2), QStringLiteral("t:6b:1s:2"));
    // 7 waits for Search, 8 lists at once, 6 opens empty.
    EXPECT_FALSE(pc::ProposalTypeButtons(7).loadsAtOnce);
    EXPECT_TRUE(pc::ProposalTypeButtons(8).listsAtOnce);
    EXPECT_TRUE(pc::ProposalTypeButtons(6).loadsAtOnce);
    // Type 6 has loadsAtOnce without listsAtOnce: its rows are opened but stay empty. Type 8 lists
    // what is there, and for 7 the rows remain closed until Search.
    EXPECT_FALSE(pc::ProposalTypeButtons(6).listsAtOnce);
    EXPECT_FALSE(pc::ProposalTypeButtons(6).newEnabled);
    EXPECT_TRUE(pc::ProposalTypeButtons(6).modeShown);
}

TEST(OrderProposalRules, FiltersAreBoundAndSiteColumnsArePlainNames)
{
    pc::TProposalFilter f;
    f.ownSiteId = 1;
    f.orderType = 8;
    f.supplierId = 203;
    f.artGroupId = 4;
    f.brandId = 1;
    // The second site's code holds a quote, a bracket and a space, so it cannot serve as a column
    // name.
    f.otherSites = {{2, QStringLiteral("GY")}, {3, QStringLiteral("x') --")}};
    const pc::TProposalQuery q = pc::BuildProposalQuery(f);
    EXPECT_TRUE(q.sql.contains(QStringLiteral("h.cus_id = :supplier")));
    EXPECT_TRUE(q.sql.contains(QStringLiteral("a.artgroup_id = :artgroup")));
    // An article group stands instead of the make.
    EXPECT_FALSE(q.sql.contains(QStringLiteral(":brand")));
    EXPECT_FALSE(q.sql.contains(QStringLiteral("x')")));
    // A plain code becomes part of the column name (othersite_GY). Where the code is not plain the
    // site's id takes its place (othersite_3), so each site still has a column of its own.
    EXPECT_EQ(q.otherSiteColumns, (QStringList{QStringLiteral("othersite_GY"), QStringLiteral("othersite_3")}));
    QStringList names;
    // Each parameter is a pair whose first part is the name used in the query text. The names must
    // be in this list as well as in the SQL, otherwise a placeholder would have no value.
    for (const auto &p : q.params)
        names << p.first;
    for (const char *name : {"ownsite", "otype", "supplier", "artgroup"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
}

constexpr int kArticle = 9661;

// The test data use the same ids in several tables: 9661 is a customer, an article, a proposal
// head and an order line. Which one is meant follows from the column it stands in.
class OrderProposalTest : public choosertest::ChooserSessionTest
{
protected:
    // The base class comes first, since the server calls below rely on the session it prepares.
    // The customer and the parts are inserted before the login and before any window is opened.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city) values (9661, 'Javaslat "
                                 "Nagyker Kft.', 'Pécs')"));
        // The last value, min_order_quantity, is the package size that the tests count with: 5 for
        // JAV-9661 and 0, meaning no package, for JAV-9662.
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, art_unit_id, tax_id, storeprice, "
                                 "min_order_quantity) values (9661, 'JAV-9661', 'Teszt olajszűrő', 1, 1, 1500, 5), "
                                 "(9662, 'JAV-9662', 'Teszt légszűrő', 1, 1, 3200, 0)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
        // The session works with brand 1, the brand_id that the seeded proposal heads carry too.
        Tdata_mod::Instance()->SetSessionBrand(1, true, 0);
    }
    // A proposal head of the type for the test supplier with the two test parts.
    void seedProposal(int type)
    {
        // The head gets no order_prefix. That is what tells a proposal from a numbered order in
        // the checks below, so adding one here would change what the tests are about.
        serverSql(QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_state_id, "
                                 "order_type_id, cus_id, site_id, brand_id, cre_usr) values (9661, 10, %1, 9661, 1, 1, "
                                 "1)")
                      .arg(type));
        // The quantities go with the package sizes of the two parts: 7 is off a package of 5,
        // while 2 of a part without a package is not off anything.
        serverSql(QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, "
                                 "art_id, ordered_quantity, order_price, order_state_id) values (9661, 9661, 1, 9661, "
                                 "7, 1500, 10), (9662, 9661, 2, 9662, 2, 3200, 10)"));
    }
    // Changing the index makes the window react as if the user had picked the type, so the lock is
    // tried and the rows are loaded before this returns. The ASSERT leaves only this helper; the
    // handler that called it goes on.
    static void chooseType(Tims_order_frm *w, int type)
    {
        const int index = w->dblcb_ordtype->findData(type);
        ASSERT_GE(index, 0) << type;
        w->dblcb_ordtype->setCurrentIndex(index);
    }
    // Reads a field for the grid rows in the order shown: RowPosition turns a grid row into the
    // position in the dataset. A closed dataset gives an empty list just as an open one without
    // rows does, so a test that must tell them apart has to look at Active() itself.
    static QStringList column(Tims_order_frm *w, const char *field)
    {
        QStringList out;
        TDataSet *rows = w->tv->DataSet();
        for (int row = 0; rows && rows->Active() && row < w->tv->RowCount(); ++row)
            out << rows->ValueAt(w->tv->RowPosition(row), rows->FindField(QString::fromLatin1(field))).toString();
        return out;
    }
    // Gives -1 when the part is not listed. The result is a grid row, valid until the rows are
    // loaded or sorted again, so look it up anew after every change.
    static int rowOf(Tims_order_frm *w, const QString &number)
    {
        return int(column(w, "ART_NUMBER").indexOf(number));
    }
};

TEST_F(OrderProposalTest, TypesListWaitOrOpenEmptyAndTheOffPackageRowIsColoured)
{
    seedProposal(8);
    QStringList listed8, listed7, listed6;
    // The starting values are the opposite of what is expected, so a handler that stops early
    // cannot let the checks pass.
    bool activeAfter7 = true, storeShown = false;
    int style = -1, plain = -1;
    OnModal<Tims_order_frm> window([&](Tims_order_frm *w) {
        chooseType(w, 8);
        listed8 = column(w, "ART_NUMBER");
        storeShown = w->b_store->isVisible() && w->b_store->isEnabled();
        // 7 with a package of 5 is off it; 2 of a part without package is not.
        style = w->RowStyle(rowOf(w, QStringLiteral("JAV-9661")));
        plain = w->RowStyle(rowOf(w, QStringLiteral("JAV-9662")));
        // The dataset is asked for Active() here because an empty column would not show whether
        // type 7 left the rows closed or found none.
        chooseType(w, 7);
        activeAfter7 = w->tv->DataSet()->Active();
        chooseType(w, 6);
        listed6 = column(w, "ART_NUMBER");
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowOrderProposal(nullptr);
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(listed8.contains(QStringLiteral("JAV-9661"))) << listed8.join(u',').toStdString();
    EXPECT_TRUE(listed8.contains(QStringLiteral("JAV-9662")));
    EXPECT_TRUE(storeShown);
    // 151 is the style given to a row whose quantity is off its package; 0 leaves the row plain.
    EXPECT_EQ(style, 151);
    EXPECT_EQ(plain, 0);
    EXPECT_FALSE(activeAfter7);
    EXPECT_TRUE(listed6.isEmpty());
    // Closing released the type's lock.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'ORDER_TYPE_LOCK'")),
              QStringLiteral("0"));
}

TEST_F(OrderProposalTest, SearchGeneratesFromTheStockLimitsInWholePackages)
{
    // Nothing in stock, a minimum of 3 and a maximum of 12: up to the maximum in packages of 5.
    serverSql(QStringLiteral("insert into store_min_max (store_min_max_id, art_id, stock_id, min_quantity, "
                             "max_quantity, site_id) values (9661, 9661, 1, 3, 12, 1)"));
    QString quantity;
    bool asked = false;
    OnModal<Tims_order_frm> window([&](Tims_order_frm *w) {
        chooseType(w, 6);
        w->rb_normal->setChecked(true);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        const int row = rowOf(w, QStringLiteral("JAV-9661"));
        if (row >= 0)
            quantity = column(w, "ORDERED_QUANTITY").at(row);
        // A second Search asks before the proposal is made again; "no" keeps it.
        OnModal<Tbigqfrm> question([&](Tbigqfrm *q) {
            asked = true;
            QTest::mouseClick(q->ZButton3, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowOrderProposal(nullptr);
    ASSERT_TRUE(window.answered());
    // The part needs 12 to reach the maximum. Two packages of 5 make 10, which is too few, so it
    // is rounded up to three: 15.
    EXPECT_EQ(quantity.toDouble(), 15) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(asked);
    // One line in the database confirms that the declined second Search neither added to the
    // proposal nor wrote it again beside the old one.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from supplier_order where art_id = 9661 and "
                                         "order_state_id = 10")),
              QStringLiteral("1"));
}

// The supplier edit asks the partner chooser itself once the configured number of
// letters is typed; Ok takes the one partner whose name begins so.
TEST_F(OrderProposalTest, TheSupplierEditChoosesAfterThreeLetters)
{
    QString beforeThird, afterThird;
    OnModal<Tims_order_frm> window([&](Tims_order_frm *w) {
        // The edit can only take the focus in an active window, so the window is shown and
        // activated before setFocus.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->ce_supplier->setFocus();
        ASSERT_TRUE(w->ce_supplier->hasFocus());
        // The chooser opens in the middle of typing the third letter and holds up typeText until
        // it is closed, so its handler must exist before the first letter.
        OnModal<TfrmCustomer> chooser([](TfrmCustomer *c) { QTest::mouseClick(c->b_ok, Qt::LeftButton); });
        qiro::test::typeText(w->ce_supplier, QStringLiteral("Ja"));
        // After two letters the text is still just what was typed. A chooser opened too early
        // would already have put the partner's name here.
        beforeThird = w->ce_supplier->text();
        qiro::test::typeText(w->ce_supplier, QStringLiteral("v"));
        afterThird = w->ce_supplier->text();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowOrderProposal(nullptr);
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(beforeThird, QStringLiteral("Ja"));
    EXPECT_TRUE(afterThird.contains(QStringLiteral("Javaslat Nagyker Kft."))) << afterThird.toStdString();
}

TEST_F(OrderProposalTest, PastedRowsAreCheckedAndWritten)
{
    seedProposal(8);
    OnModal<Tims_order_frm> window([&](Tims_order_frm *w) {
        // Tabs part the columns and line ends the rows. The first row is good, the second has a
        // quantity of 0 and the third names a part that does not exist, so one line should be
        // written and two rows reported.
        chooseType(w, 8);
        // Number, description, memo, locator, quantity: the first columns of the grid.
        w->tv->PasteText(QStringLiteral("JAV-9662\t\tsürgős\tB2\t4\nJAV-9662\t\t\t\t0\nNINCS-ILYEN\t\t\t\t2\n"));
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowOrderProposal(nullptr);
    ASSERT_TRUE(window.answered());
    // Without a supplier chosen the rows go onto the proposal head of no supplier.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from supplier_order o join supplier_order_head h on "
                                         "h.supplier_order_head_id = o.supplier_order_head_id where o.art_id = 9662 "
                                         "and h.order_prefix is null and h.cus_id is null and h.order_type_id = 8")),
              QStringLiteral("1"));
    const QString messages = dialogs.messages().join(u'|');
    EXPECT_TRUE(messages.contains(QStringLiteral("NINCS-ILYEN"))) << messages.toStdString();
    // One message about this part, for the row with quantity 0. A second would mean that the good
    // row had been complained about as well.
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("JAV-9662")).size(), 1) << messages.toStdString();
    // The seeded line has no memo, so asking for a memo leaves just the pasted one. Memo and
    // locator are read back to show that the empty description did not shift the columns.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(ordered_quantity || ':' || memo || ':' || coalesce(locator, '-')) from "
                                         "supplier_order where art_id = 9662 and memo is not null")),
              QStringLiteral("4:sürgős:B2"));
}

TEST_F(OrderProposalTest, CreateOrdersMovesTheChosenItemsOntoANumberedOrderThatOpens)
{
    seedProposal(8);
    QStringList offered;
    QList<int> opened;
    // CurrentChoice returns the prefix of the focused row, so the rows are focused one after the
    // other to collect all that is offered.
    OnModal<TPrefix_chose_frm> chooser([&](TPrefix_chose_frm *c) {
        int wanted = -1;
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            offered << c->CurrentChoice(choice);
            if (offered.last() == QStringLiteral("SZRS"))
                wanted = row;
        }
        // The loop ends on the last row, so the focus must go back to the wanted one before Ok, or
        // another prefix would be taken.
        if (wanted >= 0)
            c->tv->SetFocusedRowIndex(wanted);
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        // If Ok did not close the chooser, it is rejected, as otherwise the modal call would not
        // return and the test would hang.
        if (c->isVisible())
            c->reject();
    });
    // The voucher opens from within the click on b_create and blocks it until closed, so this
    // handler is set up before the proposal window is.
    OnModal<Tsup_order_voucher_frm> voucher([&](Tsup_order_voucher_frm *v) {
        opened << v->e_order_number->text().size();
        QTest::mouseClick(v->b_close, Qt::LeftButton);
    });
    QStringList left;
    OnModal<Tims_order_frm> window([&](Tims_order_frm *w) {
        chooseType(w, 8);
        // With the selection cleared, the focused row is the one to be ordered, and the other part
        // has to stay behind.
        w->tv->ClearSelection();
        w->tv->SetFocusedRowIndex(rowOf(w, QStringLiteral("JAV-9661")));
        QTest::mouseClick(w->b_create, Qt::LeftButton);
        left = column(w, "ART_NUMBER");
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowOrderProposal(nullptr);
    ASSERT_TRUE(window.answered());
    // Rows of a supplier: the supplier order types 6 and 7, not the proposal's own.
    EXPECT_TRUE(offered.contains(QStringLiteral("SZRS"))) << offered.join(u',').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("SZRK"))) << offered.join(u',').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("TELR")));
    ASSERT_TRUE(voucher.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(left.contains(QStringLiteral("JAV-9661")));
    EXPECT_TRUE(left.contains(QStringLiteral("JAV-9662")));
    // The query looks for the old line id, 9661, so it also proves that the line was moved and not
    // copied. The text reads prefix SZRS, order type 7, supplier 9661, state 10.
    EXPECT_EQ(serverValue(QStringLiteral("select h.order_prefix || ':' || h.order_type_id || ':' || h.cus_id || ':' || "
                                         "h.order_state_id from supplier_order o join supplier_order_head h on "
                                         "h.supplier_order_head_id = o.supplier_order_head_id where "
                                         "o.supplier_order_id = 9661")),
              QStringLiteral("SZRS:7:9661:10"));
}

// Rows without a supplier ask once whom they go to; declining leaves every one of them in
// the proposal and creates nothing.
TEST_F(OrderProposalTest, RowsWithoutSupplierAskOnceAndADeclineCreatesNothing)
{
    seedProposal(8);
    // Both seeded lines hang on this head, so clearing its customer leaves both without a
    // supplier.
    serverSql(QStringLiteral("update supplier_order_head set cus_id = null where supplier_order_head_id = 9661"));
    OnModal<TPrefix_chose_frm> chooser([&](TPrefix_chose_frm *c) {
        // Leaving the loop at SZRS keeps that row focused for the Ok below.
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            if (c->CurrentChoice(choice) == QStringLiteral("SZRS"))
                break;
        }
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        if (c->isVisible())
            c->reject();
    });
    QStringList left;
    bool voucherOpened = false;
    // This handler is here although no voucher is expected: should one open, it is closed and the
    // flag reports it, and the test fails instead of hanging.
    OnModal<Tsup_order_voucher_frm> voucher([&](Tsup_order_voucher_frm *v) {
        voucherOpened = true;
        QTest::mouseClick(v->b_close, Qt::LeftButton);
    });
    OnModal<Tims_order_frm> window([&](Tims_order_frm *w) {
        chooseType(w, 8);
        w->tv->ClearSelection();
        // Only the two seeded rows, picked with Ctrl and the mouse.
        for (const QString &number : {QStringLiteral("JAV-9661"), QStringLiteral("JAV-9662")}) {
            const QModelIndex index = w->tv->model()->index(rowOf(w, number), 0);
            // A row scrolled out of view has no usable rectangle to click, so it is brought into
            // view first.
            w->tv->scrollTo(index);
            QTest::mouseClick(w->tv->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              w->tv->visualRect(index).center());
        }
        // Two selected rows are what gives the check for a single question its meaning: with one
        // row, asking per row and asking once would look the same.
        EXPECT_EQ(w->tv->SelectedRows().size(), 2);
        // Earlier messages are dropped so that the counts below concern the creation alone. The
        // queued mrNo goes to the next message, which should be the question about the supplier;
        // later ones get the usual answer again.
        dialogs.clear();
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_create, Qt::LeftButton);
        left = column(w, "ART_NUMBER");
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowOrderProposal(nullptr);
    ASSERT_TRUE(window.answered());
    ASSERT_TRUE(chooser.answered());
    const QStringList shown = dialogs.messages();
    EXPECT_FALSE(voucherOpened) << shown.join(u'|').toStdString();
    // One question for two rows, so the answer holds for all of them together.
    EXPECT_EQ(shown.filter(QStringLiteral("kinek menjenek")).size(), 1) << shown.join(u'|').toStdString();
    // With both rows left out by the refusal nothing remains to be ordered, and the user is told
    // that no item is chosen.
    EXPECT_EQ(shown.filter(GetLangText(1003868, QStringLiteral("Nincs kiválasztott tétel!"))).size(), 1)
        << shown.join(u'|').toStdString();
    EXPECT_TRUE(left.contains(QStringLiteral("JAV-9661")));
    EXPECT_TRUE(left.contains(QStringLiteral("JAV-9662")));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from supplier_order where supplier_order_head_id = 9661")),
              QStringLiteral("2"));
}

TEST_F(OrderProposalTest, AProposalHeldByAnotherUserIsRefusedAndTheTypeCleared)
{
    // The record_id is the lock key for type 8, brand 1 and site 1. The row belongs to another
    // user and another session, so the window may not take it over as its own.
    serverSql(QStringLiteral("insert into lock_table (table_name, record_id, backend, info, user_id, username, "
                             "session_id, lock_begin_date) values ('ORDER_TYPE_LOCK', 't:8b:1s:1', 'default', "
                             "'Készletfeltöltő', 2, 'kovacs.peter', 'other-session', '2026-12-20 08:00:00')"));
    // -1 is not a value the window is expected to give, so a handler that did not get this far
    // cannot be mistaken for the cleared type, 0.
    int typeAfter = -1;
    OnModal<Tims_order_frm> window([&](Tims_order_frm *w) {
        // "Try again?" answered no.
        dialogs.answerNext(mrNo);
        chooseType(w, 8);
        typeAfter = w->OrderType();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowOrderProposal(nullptr);
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(typeAfter, 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("kovacs.peter")))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(OrderProposalTest, TheDefaultCriteriaSetOpensTheNextWindow)
{
    int savedGroup = 0;
    OnModal<Tims_order_frm> first([&](Tims_order_frm *w) {
        chooseType(w, 8);
        // There must be a second entry to choose, so that the saved group differs from the one the
        // list starts with.
        ASSERT_GT(w->cb_artgroup->count(), 1);
        w->cb_artgroup->setCurrentIndex(1);
        savedGroup = w->cb_artgroup->currentData().toInt();
        OnModal<Tssc_saveform> save([](Tssc_saveform *s) {
            s->e_sscname->setText(QStringLiteral("Készletfeltöltés csoportra"));
            // The user's default set is the one a new window applies by itself; without this mark
            // the second window would open without a type.
            s->chk_default_user->setChecked(true);
            QTest::mouseClick(s->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_critsave, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowOrderProposal(nullptr);
    ASSERT_TRUE(first.answered());
    int type = 0, group = 0;
    // Nothing is chosen in the second window, so both the type and the group can only come from
    // the saved set.
    OnModal<Tims_order_frm> second([&](Tims_order_frm *w) {
        type = w->OrderType();
        group = w->cb_artgroup->currentData().toInt();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowOrderProposal(nullptr);
    ASSERT_TRUE(second.answered());
    EXPECT_EQ(type, 8);
    EXPECT_EQ(group, savedGroup);
}

// The stock of the inter-site transfer store is a column only where the main window shows
// its site field; a session without it (here: none) has no such column.
TEST_F(OrderProposalTest, TheTransferStoreColumnFollowsTheMainWindowsSiteField)
{
    seedProposal(8);
    bool shown = true;
    int sites = 0;
    OnModal<Tims_order_frm> window([&](Tims_order_frm *w) {
        chooseType(w, 8);
        sites = w->cb_site->count();
        const TZcxGridDBColumn *c = w->tv->ColumnByFieldName(QStringLiteral("SITEMOVE_STORE"));
        // The column may be missing altogether or be there but hidden; both count as not shown.
        shown = c && c->Visible();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowOrderProposal(nullptr);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    // Several entries in the site list rule out that the column is absent merely because there is
    // no other site to choose.
    ASSERT_GT(sites, 1);
    EXPECT_FALSE(shown);
}

// Text-only orders (type 14) show no part figures: the movement history goes with them and
// comes back with another type.
TEST_F(OrderProposalTest, TextOnlyOrdersHideTheMovementHistory)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'part_movedatas_at_suporder'"));
    // The result is not used: the call is made so that the session takes up the flag just written
    // on the server. The guard below does the same after putting the flag back, and it runs even
    // when an ASSERT ends the test early.
    Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("part_movedatas_at_suporder"), 0, 0, true);
    const auto restore = qScopeGuard([this] {
        serverSql(QStringLiteral("update system_params set flag = null where code = 'part_movedatas_at_suporder'"));
        Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("part_movedatas_at_suporder"), 0, 0, true);
    });
    bool textOnly = true, parts = false;
    OnModal<Tims_order_frm> window([&](Tims_order_frm *w) {
        QWidget *history = w->findChild<QWidget *>(QStringLiteral("g_history"));
        ASSERT_TRUE(history);
        chooseType(w, 14);
        // isVisibleTo asks whether the group would show inside the window, so the answer depends
        // on the group and its parents, not on the window being on the screen.
        textOnly = history->isVisibleTo(w);
        // The second change is needed to show that hiding is undone; a window that hid the group
        // for good would pass with type 14 alone.
        chooseType(w, 8);
        parts = history->isVisibleTo(w);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowOrderProposal(nullptr);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(textOnly);
    EXPECT_TRUE(parts);
}

TEST_F(OrderProposalTest, TheHistoryGridShowsThePartsSalesPerSiteAndMonth)
{
    seedProposal(8);
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'part_movedatas_at_suporder'"));
    Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("part_movedatas_at_suporder"), 0, 0, true);
    const auto restore = qScopeGuard([this] {
        serverSql(QStringLiteral("update system_params set flag = null where code = 'part_movedatas_at_suporder'"));
        Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("part_movedatas_at_suporder"), 0, 0, true);
    });
    // Four sold from a store of the own site this month.
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, movetype_id, move_date, "
                             "from_site, from_storetype_id, to_storetype_id) values (9661, 9661, 9661, 4, 2, date('now'), "
                             "1, 1, 3)"));
    QString thisMonth;
    int rows = -1;
    OnModal<Tims_order_frm> window([&](Tims_order_frm *w) {
        chooseType(w, 8);
        // The history follows the focused row, so it is asked for this part by moving the focus.
        w->tv->SetFocusedRowIndex(rowOf(w, QStringLiteral("JAV-9661")));
        TDataSet *history = w->tv_history->DataSet();
        // -1 stands for a history that was not opened, which the check can then tell from one that
        // is open but empty.
        rows = history && history->Active() ? history->RecordCount() : -1;
        if (rows > 0)
            thisMonth = history->ValueAt(0, history->FindField(QStringLiteral("S0"))).toString();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    // The history is asked in the list-price mode of the session where that is on.
    SetListPriceVoucherMode(true);
    const auto listPriceOff = qScopeGuard([] { SetListPriceVoucherMode(false); });
    // Drops the calls recorded so far, so the ones read after the window belong to it alone.
    takeSent();
    ShowOrderProposal(nullptr);
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(rows, 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(thisMonth.toDouble(), 4);
    const QList<QJsonArray> asked = qiro::test::paramsOf(takeSent(), QStringLiteral("stock.get_store_history"));
    ASSERT_FALSE(asked.isEmpty());
    // The fifth parameter of the call carries the list-price mode; 'y' is expected because the
    // mode was switched on above.
    EXPECT_EQ(asked.first().at(4).toString(), QStringLiteral("y"));
}

TEST_F(OrderProposalTest, NewItmAndModifyWriteTheLineThroughItsDialog)
{
    seedProposal(8);
    // The seeded line gets a day with a time of day, so that a dialog writing back just the date
    // would be noticed at the end.
    serverSql(QStringLiteral("update supplier_order set supply_date = '2026-12-22 14:30:00' where supplier_order_id = "
                             "9661"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city) values (9663, 'Második Alkatrész "
                             "Kft.', 'Győr')"));
    // Parts of a stocked group may be ordered.
    serverSql(QStringLiteral("update article set def_supplier = 9663 where art_id = 9661"));
    serverSql(QStringLiteral("update article set artgroup_id = (select min(artgroup_id) from artgroup_stock) where "
                             "art_id in (9661, 9662)"));
    // Puts a line into one text: part, quantity, state, supplier and memo. nvl turns a missing
    // supplier into 0 and a missing memo into an empty text, as joining with a null would make the
    // whole text null.
    const auto line = [this](const QString &where) {
        return serverValue(QStringLiteral("select o.art_id || ':' || o.ordered_quantity || ':' || o.order_state_id || ':' "
                                          "|| nvl(h.cus_id, 0) || ':' || nvl(o.memo, '') from supplier_order o join "
                                          "supplier_order_head h on h.supplier_order_head_id = o.supplier_order_head_id "
                                          "where ") +
                           where);
    };
    QString newId, partEnabledOnModify = QStringLiteral("?"), shownQuantity;
    OnModal<Tims_order_frm> window([&](Tims_order_frm *w) {
        chooseType(w, 8);
        // New itm: the part typed and found, 3 of it.
        OnModal<Tsup_order_item1_frm> added([&](Tsup_order_item1_frm *d) {
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("JAV-9662"));
            // Typing gives the edit only its text; the button's handler looks the part up, and
            // without it the line would have no article.
            d->ce_partButtonClick();
            d->ne_q->SetValue(3);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        // Modify: the part stays, the default supplier taken and 10 ordered.
        w->tv->SetFocusedRowIndex(rowOf(w, QStringLiteral("JAV-9661")));
        OnModal<Tsup_order_item1_frm> changed([&](Tsup_order_item1_frm *d) {
            partEnabledOnModify = d->ce_part->isEnabled() ? QStringLiteral("y") : QStringLiteral("n");
            shownQuantity = QString::number(d->ne_q->Value());
            // Takes the part's default supplier, set to 9663 above, while the line stands under
            // 9661. This is what makes the line change heads.
            QTest::mouseClick(d->b_defsup, Qt::LeftButton);
            d->ne_q->SetValue(10);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_modify, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowOrderProposal(nullptr);
    ASSERT_TRUE(window.answered());
    // The new line should have the highest id for this part. If nothing was written, the seeded
    // 9662 comes back, and the next check catches it.
    newId = serverValue(QStringLiteral("select max(supplier_order_id) from supplier_order where art_id = 9662"));
    EXPECT_NE(newId, QStringLiteral("9662")) << dialogs.messages().join(u'|').toStdString();
    // No supplier chosen in the window nor a default one of the part: the proposal's line without supplier.
    EXPECT_EQ(line(QStringLiteral("o.supplier_order_id = ") + newId), QStringLiteral("9662:3:10:0:"));
    // The part was on the proposal already: said, and taken all the same.
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(GetLangText(1003889, QString())))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(partEnabledOnModify, QStringLiteral("n"));
    EXPECT_EQ(shownQuantity, QStringLiteral("7"));
    // Another supplier: the line is on that supplier's proposal head now, its day and time kept.
    EXPECT_EQ(line(QStringLiteral("o.supplier_order_id = 9661")), QStringLiteral("9661:10:10:9663:"));
    // The line must have gone to a head that is itself still a proposal: of type 8 and without a
    // prefix, not onto a numbered order.
    EXPECT_EQ(serverValue(QStringLiteral("select h.order_prefix is null and h.order_type_id = 8 from supplier_order o "
                                         "join supplier_order_head h on h.supplier_order_head_id = "
                                         "o.supplier_order_head_id where o.supplier_order_id = 9661")),
              QStringLiteral("1"));
    EXPECT_TRUE(serverValue(QStringLiteral("select supply_date from supplier_order where supplier_order_id = 9661"))
                    .startsWith(QStringLiteral("2026-12-22 14:30")));
}

TEST_F(OrderProposalTest, AFreeTextLineNeedsItsMemoAndAModifyWithoutItemIsRefused)
{
    // The head has to exist beforehand, because the dialog is opened directly here, without the
    // proposal window that would otherwise supply it.
    serverSql(QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_state_id, order_type_id, "
                             "cus_id, site_id, brand_id, cre_usr) values (9664, 10, 14, 9661, 1, 1, 1)"));
    // The refused case comes first: after it the head must still have no line, and the second case
    // then expects exactly one.
    struct Case
    {
        const char *memo;
        bool written;
    } cases[] = {{"", false}, {"Fényezés, jobb első sárvédő", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.memo);
        TOrderProposalItemEdit request;
        request.newItem = true;
        request.headId = 9664;
        request.orderType = 14;
        request.supplierId = 9661;
        bool partShown = true, refusedStaysOpen = false;
        OnModal<Tsup_order_item1_frm> dialog([&](Tsup_order_item1_frm *d) {
            partShown = d->ce_part->isVisible() || d->gb_partdata->isVisible();
            d->m_memo->setPlainText(QString::fromUtf8(c.memo));
            d->ne_price->SetValue(45000);
            d->ne_q->SetValue(1);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            // Whether the dialog is still open right after Ok tells a refusal from an accepted
            // line. When it is, Cancel must follow, or the modal call would not return.
            refusedStaysOpen = d->isVisible();
            if (d->isVisible())
                QTest::mouseClick(d->bCancel, Qt::LeftButton);
        });
        // True is returned only for a written line; the case that was refused and then cancelled
        // gives false.
        EXPECT_EQ(EditProposalOrderItem(request), c.written);
        ASSERT_TRUE(dialog.answered());
        EXPECT_FALSE(partShown);
        EXPECT_EQ(refusedStaysOpen, !c.written);
        // A free-text line has no article, which nvl shows as 0. With no line on the head
        // group_concat gives null, which is compared with an empty text.
        EXPECT_EQ(serverValue(QStringLiteral("select group_concat(nvl(art_id, 0) || ':' || ordered_quantity || ':' || "
                                             "order_price || ':' || memo) from supplier_order where "
                                             "supplier_order_head_id = 9664")),
                  c.written ? QStringLiteral("0:1:45000:Fényezés, jobb első sárvédő") : QString());
    }
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(GetLangText(1003456, QString())));
    // A line to change must come with its id: nothing opens.
    TOrderProposalItemEdit modify;
    // newItem is left as it is by default, so the request is for a change, and only the head is
    // given, not the line.
    modify.headId = 9664;
    const int before = int(dialogs.messages().size());
    EXPECT_FALSE(EditProposalOrderItem(modify));
    // Exactly one message more than before: the missing id is reported once, and no further text
    // comes from a dialog.
    ASSERT_EQ(dialogs.messages().size(), before + 1);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Módosításkor nem jött item-id!"));
}

} // namespace
