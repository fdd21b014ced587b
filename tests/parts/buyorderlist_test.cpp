// The buyer orders list: the state conditions in their item and head forms, a caller's
// state mask, the grouping switch, typed values as parameters, server-computed columns
// only when shown, the order type list, what choose mode returns and the checks of the
// items a document is made of; and the window against the reference server: choose mode
// leaves cancelled items out, a delivery note is prepared from the chosen items, refused
// selections make nothing, and an order with nothing left to deliver leaves no
// temporary voucher behind.

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "documents/output/bigquestion.h"
#include "documents/prefixes/prefixchooser.h"
#include "invoicing/sell/sellform.h"
#include "partners/customerform.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/buyorderlist.h"
#include "parts/documents/buyorders/buyorder.h"
#include "rpc/rpcdataset.h"
#include "shell/mainform.h"
#include "shell/runslot.h"
#include "shell/savedsearch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>

using choosertest::OnModal;

namespace {

using namespace qiro::parts;

// Starts with every box unchecked and sets the listed ones; the numbers are the bos constants,
// used as indexes. An empty list therefore stands for no state filter at all.
TBuyOrderStates states(std::initializer_list<int> checked)
{
    TBuyOrderStates s{};
    for (int i : checked)
        s[i] = true;
    return s;
}

TEST(BuyOrderList, StateConditionsInTheirTwoForms)
{
    // None: no condition; one: without parentheses; several: joined by " or " inside them.
    EXPECT_EQ(BuyOrderStateCondition(states({}), false, false), QString());
    // The condition brings its own leading " and ", so it can be appended to a where clause as it
    // is, and the empty text for no state leaves that clause unchanged. The second argument
    // switches from the item alias b to the head alias h.
    EXPECT_EQ(BuyOrderStateCondition(states({bosCancelled}), false, false),
              QStringLiteral(" and b.order_state_id in (90)"));
    EXPECT_EQ(BuyOrderStateCondition(states({bosCancelled}), true, false),
              QStringLiteral(" and h.order_state_id in (90)"));
    const QString two = BuyOrderStateCondition(states({bosRecorded, bosSent}), false, false);
    EXPECT_TRUE(two.startsWith(QLatin1String(" and (round(b.complete_quantity,13) = 0")))
        << two.toStdString();
    // The seam between the two conditions: recorded ends with state 10 and sent begins right after
    // the " or ". Without the outer parentheses checked around it, the " or " would loosen the
    // other conditions of the query.
    EXPECT_TRUE(two.contains(QLatin1String("b.order_state_id = 10 or round(b.complete_quantity,13) = 0")));
    EXPECT_TRUE(two.endsWith(QLatin1String("b.order_state_id <> 90)")));
    // The cancelled condition comes first, then (heads only) the notified one.
    const QString heads =
        BuyOrderStateCondition(states({bosRecorded, bosNotified, bosCancelled}), true, false);
    const qsizetype cancelled = heads.indexOf(QLatin1String("h.order_state_id in (90)"));
    const qsizetype notified = heads.indexOf(QLatin1String(" h.order_state_id = 60"));
    const qsizetype recorded = heads.indexOf(QLatin1String("order_state_id = 10 ) > 0"));
    // indexOf gives -1 for a missing text, so the first comparison together with the rising order
    // proves that all three conditions are present, not only that they are in order.
    EXPECT_TRUE(cancelled >= 0 && cancelled < notified && notified < recorded) << heads.toStdString();
    // The notified state is a state of heads: the item form has no condition for it.
    EXPECT_EQ(BuyOrderStateCondition(states({bosNotified}), false, false), QString());
    // The arrived conditions follow the flag that sells unreserved orders.
    EXPECT_TRUE(BuyOrderStateCondition(states({bosArrived}), false, true)
                    .contains(QLatin1String("freestore(b.art_id)")));
    EXPECT_FALSE(
        BuyOrderStateCondition(states({bosArrived}), false, false).contains(QLatin1String("freestore")));
}

TEST(BuyOrderList, AStateMaskChecksItsBoxes)
{
    const struct
    {
        // The bits do not match the boxes one to one: 30 is 2 + 4 + 8 + 16 and checks five boxes,
        // because bit 8 stands for two. A caller passes -1 for no mask, and it must check nothing,
        // although as a bit pattern it has every bit set.
        int mask;
        TBuyOrderStates expected;
    } cases[] = {
        {0, states({})},
        {-1, states({})},
        {1, states({bosRecorded})},
        // Bit 3 stands for both arrived boxes.
        {8, states({bosPartlyArrived, bosArrived})},
        {24, states({bosPartlyArrived, bosArrived, bosNotified})},
        {30, states({bosApproved, bosSent, bosPartlyArrived, bosArrived, bosNotified})},
        {128 + 64, states({bosCompleted, bosCancelled})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BuyOrderStatesFromMask(c.mask), c.expected) << c.mask;
}

TEST(BuyOrderList, ModesTemplatesAndTheGroupingSwitch)
{
    const struct
    {
        int grouping;
        bool byItems;
        QString buyer;
        // The grouping actually built can differ from the one asked for, so the query carries its
        // own; code that reads the result has to go by this value and not by the filter's.
        int builtGrouping;
        // Heads are listed only when grouping by voucher without the item switch. The same
        // grouping by items, and both sum groupings, give false here.
        bool head;
        const char *fromLine, *sort;
    } cases[] = {
        {bogVoucher, false, {}, bogVoucher, true, "from cus_link clw,", "order by x.order_prefix"},
        {bogVoucher,
         true,
         {},
         bogVoucher,
         false,
         "from memo_s m,",
         "order by x.order_prefix,x.item_no,x.order_date"},
        {bogCustomerPart, false, {}, bogCustomerPart, false, "from  (select", "order by cus_name,art_number"},
        {bogPart, false, {}, bogPart, false, "from  (select", "order by art_number"},
        // "part" with a typed buyer and no chosen one lists by part and customer.
        {bogPart, false, QStringLiteral("Bakonyi"), bogPartCustomer, false, "from  (select",
         "order by art_number,cus_name"},
        {bogPart, true, {}, bogPart, false, "from memo_s m,", "order by art_number,x.order_date"},
    };
    for (const auto &c : cases) {
        TBuyOrderListFilter f;
        f.grouping = c.grouping;
        f.byItems = c.byItems;
        f.buyerText = c.buyer;
        // The statement is a list of lines with fixed places: the from clause is checked at index
        // 3 and the sort order at index 20, the group clause further down at 14. Adding or
        // removing a line of the template moves these places.
        const TBuyOrderListSql sql = BuildBuyOrderListSql(f);
        EXPECT_EQ(sql.grouping, c.builtGrouping) << c.grouping << c.byItems;
        EXPECT_EQ(sql.headMode, c.head);
        EXPECT_TRUE(sql.lines.at(3).startsWith(QString::fromUtf8(c.fromLine)))
            << sql.lines.at(3).toStdString();
        EXPECT_EQ(sql.lines.at(20), QString::fromUtf8(c.sort));
        // The comment lines never reach the server.
        for (const QString &line : sql.lines)
            EXPECT_FALSE(line.startsWith(QLatin1String("--"))) << line.toStdString();
    }
    // Sum groupings group by the customer where they show it.
    TBuyOrderListFilter f;
    f.grouping = bogCustomerPart;
    // The other sum grouping with a customer; the customer code must be the first thing grouped
    // by, since the list shows the customer in front of the part.
    EXPECT_TRUE(BuildBuyOrderListSql(f).lines.at(14).startsWith(QLatin1String("group by c.cus_code")));
}

TEST(BuyOrderList, TypedValuesAreParametersAndComputedColumnsFollowTheChoice)
{
    TBuyOrderListFilter f;
    f.byItems = true;
    f.buyerText = QStringLiteral("O'Brien");
    // Carries spaces, lower case and a quote on purpose: the parameter is expected trimmed and in
    // upper case, with the quote kept as plain data.
    f.customerOrderNumber = QStringLiteral(" po-1' or 1=1 ");
    f.memo = QStringLiteral("fék");
    f.articleText = QStringLiteral("1K0*");
    // Searching anywhere in the number puts a wildcard in front as well: the typed 1K0* becomes
    // %1K0% and not 1K0%.
    f.partAnywhere = true;
    f.plate = QStringLiteral("ABC-123");
    f.supplierVoucher.prefix = QStringLiteral("BE'V");
    f.supplierVoucher.serial = 7;
    f.orderTypes = {1, 13};
    f.chosenFields = BuyOrderDefaultFields(bogVoucher, true, false);
    TBuyOrderListSql sql = BuildBuyOrderListSql(f);
    // All lines are joined first, so a typed value would be found wherever in the statement it had
    // been pasted in.
    const QString text = sql.lines.join(u'\n');
    for (const char *typed : {"O'Brien", "po-1", "fék", "1K0", "ABC-123", "BE'V"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(typed))) << typed;
    // Gathered into a map to look the parameters up by name, whatever their order. A missing name
    // gives an invalid QVariant, which reads as an empty text or 0 and so fails the comparisons
    // below.
    QMap<QString, QVariant> params;
    for (const auto &p : sql.params)
        params.insert(p.first, p.second);
    EXPECT_EQ(params.value(QStringLiteral("pbuyer")).toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(params.value(QStringLiteral("pcusordnum")).toString(), QStringLiteral("PO-1' OR 1=1"));
    EXPECT_EQ(params.value(QStringLiteral("partnumber")).toString(), QStringLiteral("%1K0%"));
    EXPECT_EQ(params.value(QStringLiteral("psvp")).toString(), QStringLiteral("BE'V"));
    EXPECT_EQ(params.value(QStringLiteral("psvs")).toInt(), 7);
    // The order types are the exception among these filters: they are integers, not typed text,
    // and are written into the statement directly.
    EXPECT_TRUE(text.contains(QLatin1String(" and h.order_type_id in (1,13)")));
    // A head-side filter puts the head table last.
    EXPECT_TRUE(sql.lines.at(10).startsWith(QLatin1String("  buyer_order b, buyer_order_head h")));
    EXPECT_TRUE(text.contains(QLatin1String(") netto")));
    // Without the net column its SQL is left out; putting it back adds it again.
    f.chosenFields.removeAll(QStringLiteral("netto"));
    EXPECT_FALSE(BuildBuyOrderListSql(f).lines.join(u'\n').contains(QLatin1String("netto")));
    f.chosenFields << QStringLiteral("netto");
    EXPECT_TRUE(BuildBuyOrderListSql(f).lines.join(u'\n').contains(QLatin1String("netto")));
    // Not yet invoiced notes: the outer condition even without the delivery note column.
    TBuyOrderListFilter heads;
    heads.notInvoicedNote = true;
    sql = BuildBuyOrderListSql(heads);
    EXPECT_TRUE(sql.lines.at(8).contains(QLatin1String("get_border_notinv_sh_id( h.buyer_order_head_id  )")));
    EXPECT_EQ(sql.lines.at(19), QStringLiteral(" and x.border_shipment_id is not null"));
    // A supplier voucher number in a sum grouping is ignored.
    TBuyOrderListFilter sums;
    sums.grouping = bogPart;
    sums.supplierVoucher.serial = 3;
    // The store movements are joined only for the supplier voucher number. In a sum grouping that
    // number is dropped without a message, and the table must not appear either.
    EXPECT_FALSE(BuildBuyOrderListSql(sums).lines.join(u'\n').contains(QLatin1String("storemove")));
}

TEST(BuyOrderList, ColumnsLayoutsAndOrderTypeLists)
{
    EXPECT_EQ(BuyOrderColumns().size(), 50);
    EXPECT_EQ(BuyOrderLayoutName(bogPartCustomer, true), QStringLiteral("BUYORDER_2_1"));
    // Compared as a list, so the order of the default columns is fixed here too, not only which
    // ones there are.
    EXPECT_EQ(BuyOrderDefaultFields(bogPart, false, false),
              QString::fromLatin1("ART_NUMBER,DESCRIPTION,OQ,COQ,RQ,FREE,UNITNAME").split(u','));
    EXPECT_TRUE(BuyOrderDefaultFields(bogVoucher, true, true).contains(QStringLiteral("PROJ_NAME")));
    EXPECT_FALSE(BuyOrderDefaultFields(bogVoucher, true, false).contains(QStringLiteral("PROJ_NAME")));
    TBuyOrderColumnFlags flags;
    EXPECT_TRUE(BuyOrderColumnVisible(QStringLiteral("RQ"), flags));
    // Without reservations the reserved quantity and the link to the free stock have no use and
    // are hidden, while the free stock column itself stays. The fresh flags above show that RQ is
    // visible otherwise.
    flags.notReserveOrders = true;
    EXPECT_FALSE(BuyOrderColumnVisible(QStringLiteral("RQ"), flags));
    EXPECT_FALSE(BuyOrderColumnVisible(QStringLiteral("free_store_link"), flags));
    EXPECT_TRUE(BuyOrderColumnVisible(QStringLiteral("FREE"), flags));
    // Every run of digits counts as an id and anything else separates, so "15 x2" gives 15 and 2.
    // A text of separators alone gives an empty list, not zeros.
    EXPECT_EQ(BuyOrderTypeIds(QStringLiteral("1,13;15 x2")), (QList<int>{1, 13, 15, 2}));
    EXPECT_TRUE(BuyOrderTypeIds(QStringLiteral(",;")).isEmpty());
}

TEST(BuyOrderList, ChooseModeAndDocumentChecks)
{
    // The arguments are head, item, order type, state, customer, then the quantities ordered,
    // completed and reserved. The tables below are written in this order without names.
    const auto row = [](int head, int item, int type, int state, int customer, int oq, int coq, int rq) {
        TBuyOrderRow r;
        r.headId = head;
        r.itemId = item;
        r.orderTypeId = type;
        r.stateId = state;
        r.customerId = customer;
        r.oq = qiro::Decimal(oq);
        r.coq = qiro::Decimal(coq);
        r.rq = qiro::Decimal(rq);
        return r;
    };
    // Two cancelled items and one open one: the open one, the message once; heads repeat per item.
    const QList<TBuyOrderRow> chosen = {row(1, 11, 1, 90, 5, 1, 0, 0), row(1, 12, 1, 90, 5, 1, 0, 0),
                                        row(1, 13, 1, 10, 5, 1, 0, 0), row(2, 21, 1, 10, 5, 1, 0, 0)};
    // The second argument chooses what is returned: item ids when false, head ids when true. Items
    // 11 and 12 are in state 90 and fall out, leaving 13 and 21.
    TBuyOrderChoice choice = BuyOrderChooseResult(chosen, false);
    EXPECT_EQ(choice.ids, (QList<int>{13, 21}));
    EXPECT_TRUE(choice.cancelledLeftOut);
    choice = BuyOrderChooseResult({row(1, 13, 1, 10, 5, 1, 0, 0), row(1, 14, 1, 10, 5, 1, 0, 0)}, true);
    // Two items of order 1 return its id twice. Repeats are not removed, so a caller that wants
    // each order once has to take care of it.
    EXPECT_EQ(choice.ids, (QList<int>{1, 1}));
    EXPECT_FALSE(choice.cancelledLeftOut);

    const struct
    {
        QList<TBuyOrderRow> rows;
        // Without reservations an item needs nothing reserved to go onto a document. The same row
        // in state 10 with nothing reserved is refused when this is false and accepted when it is
        // true.
        bool notReserve;
        int refusal;
        QStringList ids;
    } cases[] = {
        {{row(1, 11, 1, 50, 5, 2, 0, 2), row(1, 12, 13, 50, 5, 3, 1, 1)}, false, 0, {"11", "12"}},
        {{row(1, 11, 3, 50, 5, 2, 0, 2)}, false, 1011773, {}},
        {{row(1, 11, 1, 50, 5, 2, 0, 2), row(1, 12, 1, 80, 5, 2, 2, 0)}, false, 1011774, {}},
        {{row(1, 11, 1, 10, 5, 2, 0, 0)}, false, 1011774, {}},
        {{row(1, 11, 1, 10, 5, 2, 0, 0)}, true, 0, {"11"}},
        {{row(1, 11, 1, 90, 5, 2, 0, 1)}, false, 1011775, {}},
        {{row(1, 11, 1, 50, 5, 2, 0, 2), row(2, 21, 15, 50, 6, 1, 0, 1)}, false, 1011776, {}},
        {{}, false, 1003868, {}},
    };
    for (const auto &c : cases) {
        // Types 1, 13 and 15 pass and type 3 does not; completed or unreserved items, cancelled
        // items, mixed customers and an empty selection each have their own text. One bad row
        // refuses the whole selection: a good item next to a completed one still leaves the ids
        // empty.
        const TBuyOrderDocumentItems items = CheckBuyOrderDocumentItems(c.rows, c.notReserve);
        EXPECT_EQ(items.refusalTextId, c.refusal) << c.ids.join(u',').toStdString();
        EXPECT_EQ(items.ids, c.ids);
        // The customer is checked only for an accepted selection, where every row belongs to
        // customer 5.
        if (!c.refusal) {
            EXPECT_EQ(items.customerId, 5);
        }
    }
}

// The window against the reference server, on orders of its own two buyers.
class BuyOrderWindowTest : public choosertest::ChooserSessionTest
{
protected:
    // The session has to exist before any statement can be sent, so the base class goes first. The
    // rows go in as customers, heads and items, following their references, and the rights are
    // taken over only after the login they belong to.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(
            QStringLiteral("insert into customer (cus_id, cus_name, nls_name) values (45901, 'T45 Első Vevő "
                           "Kft.', 'T45 ELSO VEVO KFT.'), (45902, 'T45 Második Vevő', 'T45 MASODIK VEVO')"));
        serverSql(QStringLiteral(
            "insert into buyer_order_head (buyer_order_head_id, cus_id, order_prefix, order_year, "
            "order_serial, "
            "order_cre_date, cre_usr, site_id, supplier_seat_id, order_state_id, order_type_id, cus_ord_num, "
            "print_count) values (45901, 45901, 'VR', 2026, 45901, '2026-12-18 09:00:00', 1, 1, 1, 20, 1, "
            "'T45-A', "
            "0), (45902, 45902, 'VR', 2026, 45902, '2026-12-18 10:00:00', 1, 1, 1, 20, 1, 'T45-B', 0), "
            "(45903, "
            "45901, 'VR', 2026, 45903, '2026-12-18 11:00:00', 1, 1, 1, 80, 1, 'T45-C', 0)"));
        // One item per situation: 45901 fully reserved (2 of 2), 45902 cancelled, 45903 partly
        // reserved (1 of 3), 45904 fully reserved for the other buyer, and 45905 delivered (2 of
        // 2). The state column agrees: 50, 90, 40, 50 and 80.
        serverSql(QStringLiteral(
            "insert into buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, cus_id, site_id, "
            "ordered_quantity, complete_quantity, reserved_quantity, order_price, discount, order_state_id, "
            "order_date, unit_id) values (45901, 45901, 1, 101, 45901, 1, 2, 0, 2, 1000, 0, 50, '2026-12-18 "
            "09:00:00', 1), (45902, 45901, 2, 102, 45901, 1, 1, 0, 0, 2000, 0, 90, '2026-12-18 09:00:00', "
            "1), "
            "(45903, 45901, 3, 103, 45901, 1, 3, 0, 1, 3000, 0, 40, '2026-12-18 09:00:00', 1), (45904, "
            "45902, 1, "
            "104, 45902, 1, 1, 0, 1, 4000, 0, 50, '2026-12-18 10:00:00', 1), (45905, 45903, 1, 105, 45901, "
            "1, 2, 2, "
            "0, 5000, 0, 80, '2026-12-18 11:00:00', 1)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(dm->UserRightsText());
        RegisterPartsModule();
    }

    // The window listing this test's orders item by item (by their customer order numbers).
    std::unique_ptr<Tbuyorder_frm> openItems(bool heads = false)
    {
        auto w = std::make_unique<Tbuyorder_frm>();
        TShowBuyerOrdersArgs args;
        // Serves as the beginning of the number and matches T45-A, T45-B and T45-C, so that only
        // the rows of this fixture are listed, whatever else the server holds.
        args.customerOrderNumber = QStringLiteral("T45-");
        args.itemsForced = !heads;
        args.returnHeads = heads;
        args.multiSelect = true;
        args.clearOrderDates = true;
        w->ApplyArgs(args);
        w->show();
        return w;
    }

    // Selects the rows of these items (or heads) and focuses the first.
    static void select(Tbuyorder_frm &w, const QList<int> &ids, const char *key = "buyer_order_id")
    {
        TZcxGridDBTableView *g = w.dbgrid1;
        g->ClearSelection();
        const TField *f = w.q_mem()->FindField(QString::fromLatin1(key));
        ASSERT_TRUE(f);
        QItemSelection selection;
        bool focused = false;
        for (int r = 0; r < g->RowCount(); ++r) {
            // A row of the grid need not be the same record in the dataset, so its position is
            // translated before the value is read.
            if (!ids.contains(w.q_mem()->ValueAt(g->RowPosition(r), f).toInt()))
                continue;
            if (!focused) {
                g->SetFocusedRowIndex(r);
                focused = true;
            }
            const QModelIndex index = g->model()->index(r, 0);
            selection.select(index, g->model()->index(r, g->model()->columnCount() - 1));
        }
        // Applied in one step after the loop and added to what is there. Focusing a row on the way
        // cannot undo rows gathered earlier.
        g->selectionModel()->select(selection, QItemSelectionModel::Select);
    }

    // Counts for both buyers, so a voucher made for the wrong one shows as well. The answer is
    // text, hence the comparison with "0" in the tests.
    QString tempVouchers()
    {
        return serverValue(
            QStringLiteral("select count(*) from move_temp_head where customer in (45901, 45902)"));
    }
};

TEST_F(BuyOrderWindowTest, ChooseModeLeavesCancelledItemsOutAndTellsItOnce)
{
    TBuyerOrdersRequest request;
    request.customerId = 45901;
    request.customerText = QStringLiteral("T45 Első Vevő Kft.");
    request.orderTypes = QStringLiteral("1,13,15");
    int listed = -1;
    // Has to be in place before the call below: that call shows the window modally and does not
    // return until this handler has closed it.
    OnModal<Tbuyorder_frm> window([&](Tbuyorder_frm *w) {
        listed = w->dbgrid1->RowCount();
        w->dbgrid1->SelectAll();
        ASSERT_TRUE(w->b_ok->isVisible() && w->b_ok->isEnabled());
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    // Messages of the whole session are collected, so each test notes the count first and looks
    // only at what came after it.
    const qsizetype before = dialogs.messages().size();
    EXPECT_TRUE(TPartsServices::ShowBuyerOrders(request));
    ASSERT_TRUE(window.answered());
    // The buyer's four items, the cancelled one shown but not returned.
    EXPECT_EQ(listed, 4);
    // The order in which the window returns the chosen items is not part of the rule, so both
    // sides are compared sorted.
    std::sort(request.chosen.begin(), request.chosen.end());
    EXPECT_EQ(request.chosen, (QList<int>{45901, 45903, 45905}));
    const QStringList said = dialogs.messages().mid(before);
    EXPECT_EQ(said.size(), 1) << said.join(u'|').toStdString();
    EXPECT_TRUE(said.value(0).contains(QStringLiteral("Stornózott tétel nem választható!")))
        << said.value(0).toStdString();
}

TEST_F(BuyOrderWindowTest, RefusedSelectionsMakeNoDocument)
{
    auto w = openItems();
    // All five items of both buyers, including the cancelled and the delivered one; each of the
    // refused selections below can be made from this list.
    ASSERT_EQ(w->dbgrid1->RowCount(), 5);
    const struct
    {
        QList<int> items;
        const char *why;
    } cases[] = {
        {{45901, 45904}, "two customers"},
        {{45901, 45905}, "a delivered item"},
        {{45902}, "a cancelled item"},
    };
    for (const auto &c : cases) {
        select(*w, c.items);
        const qsizetype before = dialogs.messages().size();
        // The button stays enabled for a selection that will be refused. The check runs only on
        // the click, and its one message is how the user learns the reason.
        ASSERT_TRUE(w->b_create_shipment->isEnabled()) << c.why;
        QTest::mouseClick(w->b_create_shipment, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().size(), before + 1) << c.why;
        EXPECT_EQ(tempVouchers(), QStringLiteral("0")) << c.why;
        // No prefix chooser was left open.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.why;
    }
}

TEST_F(BuyOrderWindowTest, ADeliveryNoteIsPreparedFromTheChosenItems)
{
    auto w = openItems();
    select(*w, {45901, 45903});
    TShipmentVoucherRequest asked;
    QString lines;
    // Stands in for the note's window while the test runs and ends the flow by returning false.
    // The items are read here, at the moment of handing over, so they are exactly what the window
    // would have received.
    TSlotOverride open(TPartsServices::OpenShipmentVoucherSlot(), [&](TShipmentVoucherRequest &r) {
        asked = r;
        lines = serverValue(
            QStringLiteral("select group_concat(buyer_order || '*' || quantity, ',') from (select "
                           "buyer_order, quantity from move_temp_item where temp_head_id = %1 order "
                           "by buyer_order)")
                .arg(r.tempHeadId));
        return false;
    });
    // Walks down the rows until the current choice is the delivery note prefix. The last step
    // rejects a chooser that is still open after the click, because a modal window left behind
    // would block the test.
    OnModal<TPrefix_chose_frm> chooser([](TPrefix_chose_frm *c) {
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            if (c->CurrentChoice(choice) == QStringLiteral("SZL"))
                break;
        }
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        if (c->isVisible())
            c->reject();
    });
    // The replaced slot writes nothing, so the temporary voucher remains on the server and is
    // removed here, even when an ASSERT leaves the test early. The items go first, since they are
    // found through their heads.
    const auto cleanup = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id in (select temp_head_id from "
                                 "move_temp_head where customer = 45901)"));
        serverSql(QStringLiteral("delete from move_temp_head where customer = 45901"));
    });
    // The chooser offers the delivery note prefixes (it takes a single one without asking).
    QTest::mouseClick(w->b_create_shipment, Qt::LeftButton);
    ASSERT_GT(asked.tempHeadId, 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(asked.prefix, QStringLiteral("SZL"));
    EXPECT_TRUE(asked.repriceOrders && asked.closeAfterWrite && asked.editable && !asked.printOnly);
    // What is reserved of each item goes onto the note, for the items' buyer.
    EXPECT_EQ(lines, QStringLiteral("45901*2,45903*1"));
    EXPECT_EQ(serverValue(QStringLiteral("select customer from move_temp_head where temp_head_id = %1")
                              .arg(asked.tempHeadId)),
              QStringLiteral("45901"));
    // The voucher was handed over unlocked: the note's window locks it itself.
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'MOVE_TEMP_HEAD' and "
                                   "record_id = '%1'")
                        .arg(asked.tempHeadId)),
        QStringLiteral("0"));
}

TEST_F(BuyOrderWindowTest, AnOrderWithNothingToDeliverLeavesNoTemporaryVoucher)
{
    auto w = openItems(true);
    w->chk_by_items->setChecked(false);
    w->refresh();
    ASSERT_TRUE(w->q_mem()->Active());
    // The only item of this order was delivered in full, 2 of 2, so the order can be chosen
    // although nothing of it is left.
    select(*w, {45903}, "buyer_order_head_id");
    // Makes sure the right order is focused, since the selection helper does not complain when it
    // finds no row.
    ASSERT_EQ(w->currentHeadId(), 45903);
    bool opened = false;
    TSlotOverride open(TPartsServices::OpenShipmentVoucherSlot(), [&](TShipmentVoucherRequest &) {
        opened = true;
        return false;
    });
    OnModal<TPrefix_chose_frm> chooser([](TPrefix_chose_frm *c) {
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            if (c->CurrentChoice(choice) == QStringLiteral("SZL"))
                break;
        }
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        if (c->isVisible())
            c->reject();
    });
    const qsizetype before = dialogs.messages().size();
    QTest::mouseClick(w->b_create_shipment, Qt::LeftButton);
    EXPECT_FALSE(opened);
    // The reader found nothing to deliver and said so.
    const QStringList said = dialogs.messages().mid(before);
    ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
    EXPECT_TRUE(said.first().contains(QStringLiteral("Nincs kiválasztott tétel!")))
        << said.first().toStdString();
    // By the time nothing is found a temporary head may have been made, so both it and its lock
    // have to be gone again. The lock table is checked for any voucher, not only for these buyers.
    EXPECT_EQ(tempVouchers(), QStringLiteral("0"));
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'MOVE_TEMP_HEAD'")),
        QStringLiteral("0"));
}

TEST_F(BuyOrderWindowTest, PresetsSetTheStateBoxesAndThePrintTellsTheFilter)
{
    auto w = openItems(true);
    w->chk_by_items->setChecked(false);
    // The three presets are clicked one after the other on the same window, so each must also
    // clear what the one before it set; the last click has to take back the switch for not yet
    // invoiced notes.
    QTest::mouseClick(w->ZButton3, Qt::LeftButton);
    EXPECT_EQ(w->CheckedStates(),
              states({bosApproved, bosSent, bosPartlyArrived, bosArrived, bosNotified, bosPartlyCompleted}));
    EXPECT_FALSE(w->chk_sh2inv->isChecked());
    // "Szállev. számlázás": no state box, only the not yet invoiced notes.
    QTest::mouseClick(w->ZButton6, Qt::LeftButton);
    EXPECT_EQ(w->CheckedStates(), states({}));
    EXPECT_TRUE(w->chk_sh2inv->isChecked());
    QTest::mouseClick(w->ZButton2, Qt::LeftButton);
    EXPECT_EQ(w->CheckedStates(), states({bosRecorded}));
    EXPECT_FALSE(w->chk_sh2inv->isChecked());
    // The list closed with every preset; the heads' recorded state lists only order 45901's recorded line.
    EXPECT_FALSE(w->q_mem()->Active());
    // Both states are set by code after the presets, so the description is read from the boxes as
    // they stand, together with the order number the caller passed in.
    w->SetStates(states({bosCompleted, bosCancelled}));
    const QString text = w->FilterDescription();
    EXPECT_TRUE(text.contains(QStringLiteral("Customer order number: T45-;"))) << text.toStdString();
    // The cancelled box is told once, after completed.
    EXPECT_TRUE(text.endsWith(QStringLiteral("Teljesített; Stornózott;"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Stornózott")), 1);
}

TEST_F(BuyOrderWindowTest, TheHeadStatesListTheirOrders)
{
    auto w = openItems(true);
    w->chk_by_items->setChecked(false);
    const struct
    {
        TBuyOrderStates checked;
        // The expected orders follow their items, not the state stored in the head: 45901 and
        // 45902 are both in head state 20. Order 45902 counts as arrived because its only item is
        // fully reserved, and 45901 as partly arrived because item 45903 has 1 of 3.
        QList<int> heads;
    } cases[] = {
        {states({}), {45901, 45902, 45903}},
        {states({bosArrived}), {45902}},
        {states({bosPartlyArrived}), {45901}},
        {states({bosCompleted}), {45903}},
        {states({bosArrived, bosCompleted}), {45902, 45903}},
    };
    for (const auto &c : cases) {
        w->SetStates(c.checked);
        w->refresh();
        ASSERT_TRUE(w->q_mem()->Active());
        QList<int> heads;
        const TField *f = w->q_mem()->FindField(QStringLiteral("buyer_order_head_id"));
        // Reads the records of the dataset directly, so neither grouping nor sorting in the grid
        // matters; the ids are sorted before the comparison.
        for (int r = 0; r < w->q_mem()->RecordCount(); ++r)
            heads << w->q_mem()->ValueAt(r, f).toInt();
        std::sort(heads.begin(), heads.end());
        EXPECT_EQ(heads, c.heads);
    }
}

TEST_F(BuyOrderWindowTest, TheCounterOfRecordedOrdersFollowsItsTimer)
{
    // The parameter is in minutes: 2 becomes the timer interval of 120000 milliseconds expected
    // below. The new id is one above the highest, so it cannot meet an existing row.
    serverSql(QStringLiteral(
        "insert into system_params (param_id, ref_id, code, params_type, num_value) values "
        "((select max(param_id) + 1 from system_params), 100, 'buyorder_refresh_time', 'N', 2)"));
    // The result is not used. The parameter is asked for again because the table was changed
    // behind the program's back, and the guard does the same once the row is deleted.
    dm->GetSysParamInt(QStringLiteral("buyorder_refresh_time"), 0, 0, true);
    const auto restore = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from system_params where code = 'buyorder_refresh_time'"));
        dm->GetSysParamInt(QStringLiteral("buyorder_refresh_time"), 0, 0, true);
    });
    Tbuyorder_frm w;
    w.show();
    ASSERT_TRUE(w.ce_no_of_orders->isVisible());
    EXPECT_TRUE(w.Timer_b->isActive());
    EXPECT_EQ(w.Timer_b->interval(), 120000);
    const int before = w.ce_no_of_orders->text().toInt();
    // Moves one head from state 20 to 10, which must raise the counter by exactly one. The count
    // is compared with the earlier one, so recorded orders already on the server do not matter.
    serverSql(
        QStringLiteral("update buyer_order_head set order_state_id = 10 where buyer_order_head_id = 45902"));
    // The next tick counts again; the list is not rebuilt by it.
    w.Timer_b->setInterval(5);
    QIRO_WAIT_EQ(w.ce_no_of_orders->text().toInt(), before + 1, 5000);
    EXPECT_FALSE(w.q_mem()->Active());
}

TEST_F(BuyOrderWindowTest, AnInvoicedDeliveryNoteIsNotInvoicedAgain)
{
    serverSql(QStringLiteral(
        "insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, cus_id, "
        "voucher_date) values (45901, 'SZL', 2026, 45901, 45901, '2026-12-18 12:00:00')"));
    // This row ties the delivered item to the voucher. The path from the item to its note runs
    // through buyer_order_id and voucher_id to the shipment head, whose filled inv_id marks the
    // note as invoiced.
    serverSql(
        QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, buyer_order_id) "
                       "values (45901, 45901, 105, 2, 45905)"));
    serverSql(QStringLiteral(
        "insert into shipment_head (shipment_id, shipment_prefix, shipment_year, shipment_serial, "
        "cus_id, shipment_date, voucher_id, inv_id) values (45901, 'SZL', 2026, 45901, 45901, "
        "'2026-12-18 12:00:00', 45901, 45901)"));
    auto w = openItems();
    select(*w, {45905});
    // Shows that the list found the note through that chain. Without this check the refusal below
    // could have another cause.
    EXPECT_EQ(w->q_mem()->FieldByName(QStringLiteral("border_shipment_id"))->AsInteger(), 45901);
    ASSERT_TRUE(w->b_shipment_invoice->isEnabled());
    ASSERT_TRUE(w->b_shipment_view->isEnabled());
    const qsizetype before = dialogs.messages().size();
    // The button is enabled even though the note is already invoiced; the invoice is looked at
    // only on the click and ends in one message, with no window opened.
    QTest::mouseClick(w->b_shipment_invoice, Qt::LeftButton);
    const QStringList said = dialogs.messages().mid(before);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.first().contains(QStringLiteral("már számlázva"))) << said.first().toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(BuyOrderWindowTest, DeletingAnItemCancelsItOnTheServer)
{
    // An item of its own in state 10 with nothing reserved, because the test changes it for good
    // and the items of SetUp are in later states.
    serverSql(QStringLiteral(
        "insert into buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, cus_id, "
        "site_id, ordered_quantity, complete_quantity, reserved_quantity, order_price, discount, "
        "order_state_id, order_date, unit_id) values (45906, 45902, 2, 106, 45902, 1, 1, 0, 0, "
        "100, 0, 10, '2026-12-18 10:00:00', 1)"));
    auto w = openItems();
    select(*w, {45906});
    ASSERT_TRUE(w->b_del_rec->isEnabled());
    // No to the question leaves the item.
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
    EXPECT_EQ(
        serverValue(QStringLiteral("select order_state_id from buyer_order where buyer_order_id = 45906")),
        QStringLiteral("10"));
    // The item stayed selected after the refusal, so the second click needs no new selection.
    // Deleting does not remove the row on the server: it stays with state 90 and no reservation.
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
    EXPECT_EQ(
        serverValue(QStringLiteral("select order_state_id || '|' || reserved_quantity from buyer_order where "
                                   "buyer_order_id = 45906")),
        QStringLiteral("90|0"));
    // The list was searched again; a delivered item cannot be deleted.
    ASSERT_TRUE(w->q_mem()->Active());
    select(*w, {45905});
    EXPECT_FALSE(w->b_del_rec->isEnabled());
}

TEST_F(BuyOrderWindowTest, TheCompanysOrdersNeedExactlyOneCompany)
{
    // The administrator belongs to one company in the demo; a second link or none refuses.
    const struct
    {
        // The changes build on each other and their order matters: the first adds a second link to
        // the administrator, the second marks all of that user's links deleted, so that none is
        // left.
        const char *change;
        const char *message;
    } refused[] = {
        {"insert into cus_link (cus_link_id, cus_id, usr_id, cus_link_name) values (45901, 45901, 1, 'T45 "
         "kapcsolat')",
         "Ön több céghez is tartozik !"},
        {"update cus_link set deleted = 'y' where usr_id = 1", "Nincs céghez rendelve !"},
    };
    for (const auto &c : refused) {
        serverSql(QString::fromUtf8(c.change));
        const qsizetype before = dialogs.messages().size();
        EXPECT_FALSE(ShowCompanyBuyerOrders(nullptr));
        const QStringList said = dialogs.messages().mid(before);
        ASSERT_EQ(said.size(), 1) << c.message;
        EXPECT_TRUE(said.first().contains(QString::fromUtf8(c.message))) << said.first().toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // Revives the original link and points it to the test's buyer, then removes the added one.
    // After both statements exactly one company is left, which is the condition for the window to
    // open.
    serverSql(QStringLiteral(
        "update cus_link set deleted = null, cus_id = 45901 where usr_id = 1 and cus_link_id <> "
        "45901"));
    serverSql(QStringLiteral("delete from cus_link where cus_link_id = 45901"));
    QString buyer;
    bool readOnly = false, newEnabled = true;
    int rows = -1;
    OnModal<Tbuyorder_frm> window([&](Tbuyorder_frm *w) {
        buyer = w->ce_buyer->text();
        readOnly = w->readOnly();
        newEnabled = w->B_new_rec->isEnabled();
        // A list that is not open gives -1, so it cannot be mistaken for a list that was searched
        // and is empty.
        rows = w->q_mem()->Active() ? w->q_mem()->RecordCount() : -1;
        w->reject();
    });
    ShowCompanyBuyerOrders(nullptr);
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(buyer, QStringLiteral("T45 Első Vevő Kft."));
    EXPECT_TRUE(readOnly);
    EXPECT_FALSE(newEnabled);
    // Recorded, approved, sent, arrived and notified items of types 1, 13 and 15: the two
    // reserved items of the company's open order (neither the cancelled nor the delivered one).
    EXPECT_EQ(rows, 2);
}

TEST_F(BuyOrderWindowTest, AnItemMovesBetweenCustomerAndStockOrdering)
{
    // A missing value is fetched as the word null and later placed into the update without quotes,
    // so it goes back as a real NULL; a number goes back as a number.
    const QString before =
        serverValue(QStringLiteral("select coalesce(num_value, 'null') from system_params where code = "
                                   "'default_sup_order_type'"));
    serverSql(QStringLiteral("update system_params set num_value = 7 where code = 'default_sup_order_type'"));
    dm->GetSysParamInt(QStringLiteral("default_sup_order_type"), 0, 0, true);
    const auto restore = qScopeGuard([this, before] {
        serverSql(
            QStringLiteral("update system_params set num_value = %1 where code = 'default_sup_order_type'")
                .arg(before));
        dm->GetSysParamInt(QStringLiteral("default_sup_order_type"), 0, 0, true);
    });
    auto w = openItems();
    // The button names the ordering the item would move to, and each click turns it round. To
    // stock writes type 16 and no mark; to the customer writes the type from the parameter, 7
    // here, and the mark y. The third step repeats the first to show that the mark is cleared
    // again.
    const struct
    {
        const char *button, *written;
    } steps[] = {{"Raktárfeltöltő rendelésbe", "16|"},
                 {"Vevői rendelésbe", "7|y"},
                 {"Raktárfeltöltő rendelésbe", "16|"}};
    for (const auto &step : steps) {
        // Selected anew for every step, so the button's text is read for the item as the previous
        // step has left it on the server.
        select(*w, {45903});
        ASSERT_TRUE(w->b_sup_order_type->isVisible() && w->b_sup_order_type->isEnabled());
        EXPECT_EQ(w->b_sup_order_type->text(), QString::fromUtf8(step.button));
        QTest::mouseClick(w->b_sup_order_type, Qt::LeftButton);
        EXPECT_EQ(
            serverValue(QStringLiteral("select sup_order_type || '|' || coalesce(sell_price_1, '') from "
                                       "buyer_order where buyer_order_id = 45903")),
            QString::fromUtf8(step.written));
    }
}

TEST_F(BuyOrderWindowTest, AnInvoiceOpensOnTheChosenItemsAndADroppedOneLeavesNothing)
{
    auto w = openItems();
    select(*w, {45901, 45903});
    OnModal<TPrefix_chose_frm> chooser([](TPrefix_chose_frm *c) {
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            // Compared for equality, so that the delivery note prefix SZL, which begins with the
            // same letters, is not taken for the invoice's.
            if (c->CurrentChoice(choice) == QStringLiteral("SZ"))
                break;
        }
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        if (c->isVisible())
            c->reject();
    });
    QString lines, buyer;
    int head = 0;
    OnModal<Tsell_frm> invoice([&](Tsell_frm *s) {
        head = s->temp_head_id;
        buyer = s->cb_customer->text();
        // Read while the invoice is still open, because closing it unwritten removes the temporary
        // voucher and its items.
        lines = serverValue(
            QStringLiteral("select group_concat(buyer_order || '*' || quantity, ',') from (select "
                           "buyer_order, quantity from move_temp_item where temp_head_id = %1 order "
                           "by buyer_order)")
                .arg(head));
        // Closing the unwritten invoice drops its temporary voucher ("drop" of the draft question).
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        // The handler for the question is set up just before, since this click asks it and waits
        // for the answer. If the window is still there afterwards it is rejected, so that the test
        // cannot hang in it.
        QTest::mouseClick(s->b_close, Qt::LeftButton);
        if (s->isVisible())
            s->reject();
    });
    QTest::mouseClick(w->b_create_invoice, Qt::LeftButton);
    ASSERT_TRUE(invoice.answered()) << dialogs.messages().join(u'|').toStdString();
    // The id noted inside the handler proves that a temporary voucher did exist, so the zero
    // counts below mean that it was removed and not that it was never made.
    EXPECT_GT(head, 0);
    EXPECT_EQ(buyer, QStringLiteral("T45 Első Vevő Kft."));
    EXPECT_EQ(lines, QStringLiteral("45901*2,45903*1"));
    EXPECT_EQ(tempVouchers(), QStringLiteral("0"));
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'MOVE_TEMP_HEAD'")),
        QStringLiteral("0"));
}

TEST_F(BuyOrderWindowTest, SavedCriteriaComeBackAndClearingKeepsALockedStateGroup)
{
    auto w = openItems();
    // The rows of the list box are numbered like the bog constants, so the constant serves as the
    // row; the check after loading relies on the same.
    w->ListBox1->setCurrentRow(bogPartCustomer);
    w->SetStates(states({bosPartlyArrived, bosCompleted, bosCancelled}));
    w->e_memo->setText(QStringLiteral("FÉK"));
    // Saves grouping, states and texts under a name. The values differ from what clearing leaves
    // behind, so that their return can only come from the saved search.
    OnModal<Tssc_saveform> save([&](Tssc_saveform *d) {
        qiro::test::typeText(d->e_sscname, QStringLiteral("T45 fékek"));
        QTest::mouseClick(d->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(w->b_sscsave, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    // Clearing: the caller's texts go, the states become the open ones (notified only
    // where heads are listed by voucher).
    QTest::mouseClick(w->b_delete_crit, Qt::LeftButton);
    EXPECT_TRUE(w->e_cus_ordnum->text().isEmpty());
    EXPECT_TRUE(w->e_memo->text().isEmpty());
    EXPECT_EQ(w->CheckedStates(), states({bosApproved, bosSent, bosArrived, bosPartlyCompleted}));
    OnModal<Tsscload_frm> load([&](Tsscload_frm *d) {
        ASSERT_EQ(d->tv->RowCount(), 1);
        // A row is chosen by a click on the table's viewport at the middle of its first cell,
        // which works only if the row is there; hence the check for exactly one saved search
        // before it.
        QTest::mouseClick(d->tv->viewport(), Qt::LeftButton, {},
                          d->tv->visualRect(d->tv->GridModel()->index(0, 0)).center());
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w->ZButton1, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    EXPECT_EQ(w->ListBox1->currentRow(), int(bogPartCustomer));
    EXPECT_EQ(w->e_cus_ordnum->text(), QStringLiteral("T45-"));
    EXPECT_EQ(w->e_memo->text(), QStringLiteral("FÉK"));
    EXPECT_EQ(w->CheckedStates(), states({bosPartlyArrived, bosCompleted, bosCancelled}));
    // A loaded search is named at the front of the description, ahead of the single conditions.
    EXPECT_TRUE(w->FilterDescription().startsWith(QStringLiteral("T45 fékek;")))
        << w->FilterDescription().toStdString();

    // A caller's locked state group stays as it is.
    Tbuyorder_frm locked;
    TShowBuyerOrdersArgs args;
    // Mask 8 checks both arrived boxes. With the group disabled, the clear button must leave them
    // alone and not set the open states as it did above.
    args.stateMask = 8;
    args.stateGroupEnabled = false;
    locked.ApplyArgs(args);
    QTest::mouseClick(locked.b_delete_crit, Qt::LeftButton);
    EXPECT_EQ(locked.CheckedStates(), states({bosPartlyArrived, bosArrived}));
}

TEST_F(BuyOrderWindowTest, AFocusedOrderGoesOntoTheNoteWithItsOpenItems)
{
    auto w = openItems(true);
    w->chk_by_items->setChecked(false);
    w->refresh();
    // Only the order is chosen here, not its items. Which items go onto the note is decided from
    // the order itself, unlike in the test where the items are picked one by one.
    select(*w, {45901}, "buyer_order_head_id");
    ASSERT_EQ(w->currentHeadId(), 45901);
    TShipmentVoucherRequest asked;
    QString lines;
    TSlotOverride open(TPartsServices::OpenShipmentVoucherSlot(), [&](TShipmentVoucherRequest &r) {
        asked = r;
        lines = serverValue(
            QStringLiteral("select group_concat(buyer_order || '*' || quantity, ',') from (select "
                           "buyer_order, quantity from move_temp_item where temp_head_id = %1 order "
                           "by buyer_order)")
                .arg(r.tempHeadId));
        return false;
    });
    const auto cleanup = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id in (select temp_head_id from "
                                 "move_temp_head where customer = 45901)"));
        serverSql(QStringLiteral("delete from move_temp_head where customer = 45901"));
    });
    QTest::mouseClick(w->b_create_shipment, Qt::LeftButton);
    ASSERT_GT(asked.tempHeadId, 0) << dialogs.messages().join(u'|').toStdString();
    // The cancelled item stays behind; the others come with what is reserved for them.
    EXPECT_EQ(lines, QStringLiteral("45901*2,45903*1"));
    EXPECT_EQ(serverValue(QStringLiteral("select customer from move_temp_head where temp_head_id = %1")
                              .arg(asked.tempHeadId)),
              QStringLiteral("45901"));
}

TEST_F(BuyOrderWindowTest, AFocusedOrderIsInvoicedWithItsOpenItems)
{
    auto w = openItems(true);
    w->chk_by_items->setChecked(false);
    w->refresh();
    // The invoice takes the same path from a focused order as the delivery note does, and the same
    // two lines are expected from it.
    select(*w, {45901}, "buyer_order_head_id");
    OnModal<TPrefix_chose_frm> chooser([](TPrefix_chose_frm *c) {
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            if (c->CurrentChoice(choice) == QStringLiteral("SZ"))
                break;
        }
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        if (c->isVisible())
            c->reject();
    });
    QString lines, locks;
    OnModal<Tsell_frm> invoice([&](Tsell_frm *s) {
        lines = serverValue(
            QStringLiteral("select group_concat(buyer_order || '*' || quantity, ',') from (select "
                           "buyer_order, quantity from move_temp_item where temp_head_id = %1 order "
                           "by buyer_order)")
                .arg(s->temp_head_id));
        // The invoice window holds the voucher's only lock.
        locks = serverValue(
            QStringLiteral("select count(*) from lock_table where table_name = 'MOVE_TEMP_HEAD' and "
                           "record_id = '%1'")
                .arg(s->temp_head_id));
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(s->b_close, Qt::LeftButton);
        if (s->isVisible())
            s->reject();
    });
    QTest::mouseClick(w->b_create_invoice, Qt::LeftButton);
    // If no invoice window came up, the texts read in the handler would simply be empty. This
    // stops the test first and shows the messages that tell why.
    ASSERT_TRUE(invoice.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(lines, QStringLiteral("45901*2,45903*1"));
    EXPECT_EQ(locks, QStringLiteral("1"));
    EXPECT_EQ(tempVouchers(), QStringLiteral("0"));
}

} // namespace

// The partners' menu key on the list: the focused order's customer in the partner chooser.
TEST_F(BuyOrderWindowTest, ThePartnersMenuKeyOpensTheRowsCustomer)
{
    // Logs in once more with the third argument set, because this test needs the main form, which
    // the others do without. The rights are taken over again for the new session.
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    SetUserRights(dm->UserRightsText());
    TMainForm *main = TMainForm::Instance();
    ASSERT_TRUE(main);
    // The menu has to be built before an item of it can be looked up by name.
    main->EnsureMenu();
    QAction *partners = main->MenuItem(QStringLiteral("mi_customer_main"));
    ASSERT_TRUE(partners);
    // A key of its own, so that no global hot key of the session takes it first.
    partners->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F8));
    auto w = openItems();
    // Key events go to the window with the focus, so the window must really be on the screen
    // before the key is sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // This item belongs to the second buyer, so the chooser opening on 45902 shows that the
    // customer comes from the focused row and not from the first order in the list.
    select(*w, {45904});
    int shownCustomer = -1;
    // Notes the customer the chooser was opened with and closes it at once. The starting value -1
    // would remain if the key opened nothing.
    OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
        shownCustomer = c->InitialCusId;
        c->reject();
    });
    w->dbgrid1->setFocus();
    QTest::keyClick(w->dbgrid1, Qt::Key_F8, Qt::ControlModifier);
    EXPECT_TRUE(chooser.answered());
    EXPECT_EQ(shownCustomer, 45902);
}
