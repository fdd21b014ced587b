// Moves between stores and sites: the rules as tables (destination sites, buttons, the
// quantity limits within 0.001, the service minimum, a reversal's places), and the voucher
// against the reference server offscreen: a move to another store with a new locator,
// parts sent to another site on its carrier, another site's note taken in (and its supplier
// voucher number refused a second time), a voucher kept on Cancel and resumed as a reversal,
// and the voucher being sent printed before it is written.

#include "chooserfixture.h"

#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/output/printdialog.h"
#include "flows/deskflows.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/sitemoverules.h"
#include "parts/documents/sitemove/siteitem.h"
#include "parts/documents/sitemove/siteitemin.h"
#include "parts/documents/sitemove/sitemove.h"
#include "parts/documents/sitemove/voucherreceived.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using choosertest::OnModal;
using namespace qiro::parts;

namespace {

// These checks run without the session fixture: they call the rule functions with plain values, so
// a failure here points at the rule itself and not at a window or the server data.
TEST(SiteMoveRules, DestinationSitesAndButtonsByMoveType)
{
    // The own site is held at 1 in every row. Type 26 accepts site 2 and refuses 1 and 0, so it
    // needs a site other than the own one; types 9 and 25 accept 1 and refuse 2, so they stay
    // inside it.
    const struct
    {
        int moveType, destination;
        bool ok;
    } sites[] = {{26, 2, true}, {26, 1, false}, {26, 0, false}, {9, 1, true},
                 {9, 2, false}, {25, 1, true},  {25, 2, false}, {25, 0, false}};
    for (const auto &c : sites)
        EXPECT_EQ(SiteMoveDestinationSiteOk(c.moveType, 1, c.destination), c.ok) << c.moveType << "→" << c.destination;

    // Type 25 takes items only from a received note, until the head exists.
    TSiteMoveButtons in = SiteMoveButtons(25, true, false, 0);
    // With false and 0 as the last two arguments, the received button is the way in: new and OK
    // are off, and the order and store buttons are not even shown.
    EXPECT_TRUE(in.receivedVisible && in.receivedEnabled);
    EXPECT_FALSE(in.newEnabled || in.okEnabled || in.orderVisible || in.storeVisible);
    in = SiteMoveButtons(25, true, true, 7);
    // The move type and the second argument are unchanged from the call before; the last two went
    // from false and 0 to true and 7. That alone swaps the two buttons: received goes off so that
    // a second note is not mixed in, and OK comes on.
    EXPECT_FALSE(in.receivedEnabled);
    EXPECT_TRUE(in.okEnabled);
    // Same arguments as the first type 25 call, so the differences come from the move type alone:
    // type 26 builds its items by hand, from an order or from a store.
    const TSiteMoveButtons out = SiteMoveButtons(26, true, false, 0);
    EXPECT_TRUE(out.newEnabled && out.orderEnabled && out.storeEnabled && out.printVisible);
    // OK is off here as it was for type 25 with the same false and 0, so an empty voucher cannot
    // be written whichever way its items come in.
    EXPECT_FALSE(out.okEnabled);
    // Visible and enabled are separate answers. Type 9 keeps its store button on screen, but with
    // the second argument false it is disabled, and OK stays off although the last two arguments
    // are true and 3. The order button is not shown for this type.
    const TSiteMoveButtons inside = SiteMoveButtons(9, false, true, 3);
    EXPECT_TRUE(inside.storeVisible);
    EXPECT_FALSE(inside.orderVisible || inside.newEnabled || inside.storeEnabled || inside.okEnabled);

    // The next checks vary the last three arguments and keep true and 3 fixed. Modify and remove
    // are decided separately: a row may be open to one and closed to the other.
    EXPECT_TRUE(SiteMoveRowButtons(true, 3, false, true, false).remove);
    EXPECT_FALSE(SiteMoveRowButtons(true, 3, true, true, false).modify) << "a change part is left to the server";
    // Here the fifth argument is true and the fourth false: the row can still be modified, for
    // instance to take in less, while deleting it is refused.
    const TSiteMoveRowButtons received = SiteMoveRowButtons(true, 3, false, false, true);
    EXPECT_TRUE(received.modify);
    EXPECT_FALSE(received.remove) << "items of a received note are not deleted one by one";
}

TEST(SiteMoveRules, QuantitiesFitWithinTheTolerance)
{
    // Fills the eight fields by name, so that a check below fits on one line. The arguments run:
    // quantity, row quantity, ordered, has order, reversed, reversing, free sum, limited by free
    // stock. A figure counts only together with its flag: ordered needs hasOrder, reversed needs
    // reversing, freeSum needs limitedByFreeStock.
    const auto fits = [](double q, double row, double ordered, bool hasOrder, double reversed, bool reversing,
                         double freeSum, bool byFree) {
        TSiteMoveOutQuantity c;
        c.quantity = q;
        c.rowQuantity = row;
        c.ordered = ordered;
        c.hasOrder = hasOrder;
        c.reversed = reversed;
        c.reversing = reversing;
        c.freeSum = freeSum;
        c.limitedByFreeStock = byFree;
        return SiteMoveOutQuantityFits(c);
    };
    // The stock row holds 5 and the tolerance is 0.001, so 5.0009 passes and 5.0011 does not. The
    // probes sit a little to each side of 5.001 because a sum exactly on the edge could fall
    // either way in floating point.
    EXPECT_TRUE(fits(5.0009, 5, 0, false, 0, false, 0, false));
    EXPECT_FALSE(fits(5.0011, 5, 0, false, 0, false, 0, false));
    // Zero is below every limit, so it has to be refused by a rule of its own.
    EXPECT_FALSE(fits(0, 5, 0, false, 0, false, 0, false));
    // With an order the ordered 3 is the limit, not the 5 of the row; the same tolerance applies,
    // giving 3.0009 in and 3.0011 out.
    EXPECT_TRUE(fits(3.0009, 5, 3, true, 0, false, 0, false));
    EXPECT_FALSE(fits(3.0011, 5, 3, true, 0, false, 0, false));
    // For a reversal the limit is the reversed quantity itself: 2 of 2 passes, and an excess of
    // 0.0001, well inside the usual tolerance, is already too much.
    EXPECT_TRUE(fits(2, 5, 0, false, 2, true, 0, false));
    EXPECT_FALSE(fits(2.0001, 5, 0, false, 2, true, 0, false)) << "a reversal has no tolerance";
    // The free sum of 4 is tighter than the 5 in the row and wins while the last flag is set. With
    // the flag off, 4.5 passes against the same figures.
    EXPECT_TRUE(fits(4.0009, 5, 0, false, 0, false, 4, true));
    EXPECT_FALSE(fits(4.0011, 5, 0, false, 0, false, 4, true));
    EXPECT_TRUE(fits(4.5, 5, 0, false, 0, false, 4, false)) << "inside the site the free stock does not limit";

    // An incoming quantity has a limit only when the second argument is true: 3 passes beside a 0
    // that is not in force, and fails against a 2 that is. Zero is refused in both cases.
    EXPECT_TRUE(SiteMoveInQuantityFits(3, false, 0));
    EXPECT_FALSE(SiteMoveInQuantityFits(0, false, 0));
    EXPECT_FALSE(SiteMoveInQuantityFits(3, true, 2));

    // From a free stock of 10 with a minimum of 4, up to 6 may go. Taking 6.0009 leaves 3.9991 and
    // still passes by the tolerance; taking 7 leaves 3 and breaks the minimum. Then both flags are
    // needed to turn the refusal into a warning; either one alone is not enough.
    const struct
    {
        double quantity, freeSum, minimum;
        bool system, right;
        TServiceMinimumCheck expected;
    } minimums[] = {{6, 10, 4, false, false, TServiceMinimumCheck::Pass},
                    {6.0009, 10, 4, false, false, TServiceMinimumCheck::Pass},
                    {7, 10, 4, false, true, TServiceMinimumCheck::Refuse},
                    {7, 10, 4, true, false, TServiceMinimumCheck::Refuse},
                    {7, 10, 4, true, true, TServiceMinimumCheck::Warn}};
    // The function gives one of three results, not a yes or no, so that the caller can tell a
    // warning the user may pass from a refusal.
    for (const auto &m : minimums)
        EXPECT_EQ(SiteMoveServiceMinimum(m.quantity, m.freeSum, m.minimum, m.system, m.right), m.expected)
            << m.quantity;

    // Editing an existing item must not count its own quantity against it. With 5 free and a row
    // quantity of -3 the sum is 5 + 3 = 8. When the first argument is 2, that figure is added in
    // place of the 3, giving 5 + 2 = 7; adding both would free the same parts twice.
    EXPECT_EQ(SiteMoveOutFreeSum(0, 5, true, -3, 26, false), 8) << "an item's own quantity is free again";
    EXPECT_EQ(SiteMoveOutFreeSum(2, 5, true, -3, 26, false), 7) << "an ordered item's quantity is in its order";
    // In these two nothing is added to the 5: the first is type 9 with the last argument true, the
    // second has the third argument false.
    EXPECT_EQ(SiteMoveOutFreeSum(0, 5, true, 3, 9, true), 5);
    EXPECT_EQ(SiteMoveOutFreeSum(0, 5, false, 3, 26, false), 5);

    // In order: from type 1, from id 3, to type 2, to id 5, quantity 4. A reversal swaps the two
    // places and negates the quantity. Type and id have to travel as a pair, since an id says
    // nothing without its type; swapping one of them alone would name a place that was not
    // entered.
    const TSiteMovePlaces entered{1, 3, 2, 5, 4};
    const TSiteMovePlaces reversed = SiteMoveWrittenPlaces(entered, true);
    EXPECT_EQ((QList<int>{reversed.fromType, reversed.fromId, reversed.toType, reversed.toId}), (QList<int>{2, 5, 1, 3}));
    EXPECT_EQ(reversed.quantity, -4);
    // Without the reversal flag the quantity keeps its sign, so the negation cannot come from
    // anywhere but that flag.
    EXPECT_EQ(SiteMoveWrittenPlaces(entered, false).quantity, 4);
}

// Server and session for the voucher cases. Set-up gives each case one fresh part with 5 pieces in
// store 1 at locator A-01, and the quantities expected further down are worked out from that 5. A
// change to the seed row therefore changes the expected values of nearly every case.
class SiteMoveTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // A brake part: its group may be held in every store of both sites.
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, art_unit_id, artgroup_id, "
                                 "certified_purchprice) values (97901, 'T979-FEK', 'Teszt fékbetét', 1, 2, 2500)"));
        // The single stock row of the test part. Its fixed id 97901 lets the cases read the row
        // back directly and tell it from rows that a move creates in other stores.
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty, site_id, "
                                 "location) values (97901, 97901, 1, 1, 5, 1, 'A-01')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
        // Throws away the calls recorded during login and registration, so that a case that counts
        // its server calls sees its own ones alone.
        takeSent();
    }
    // Picks by the id stored with the entry, not by its text. If the id is not offered, findData
    // gives -1 and the box is left without a choice, so the case fails later on its results.
    static void choose(QComboBox *box, int id) { box->setCurrentIndex(box->findData(id)); }
    // A voucher left open by a failed step is dropped, so that the case ends.
    static void closeIfOpen(Tsite_move_frm *w)
    {
        // After a successful OK the window is already hidden and there is nothing to drop. Callers
        // can therefore call this at the end of a handler whether the voucher was written or not.
        if (!w->isVisible())
            return;
        // The handler has to exist before reject, because the question that reject brings up is
        // modal and control does not come back here until it is answered. ZButton1 is the answer
        // that drops the voucher; ZButton2 would keep it.
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        w->reject();
    }
    // Opens the editor of a new item and fills it: the part, its quantity and a new locator.
    static void fillItem(Tsitemove_item_frm *item, double quantity, const QString &locator)
    {
        // The number is typed in and the lookup called directly, without a mouse click. It comes
        // first, before the quantity and locator of the part are filled in.
        item->ce_part->setText(QStringLiteral("T979-FEK"));
        item->ce_partButtonClick();
        // A locator change has its quantity fixed to the whole row.
        if (item->ne_q->isEnabled())
            item->ne_q->SetValue(quantity);
        // isVisible is true only while the dialog itself is on screen, so this helper has to be
        // called from inside a modal handler. Cases that send parts to another site pass an empty
        // locator.
        if (item->e_loc->isVisible())
            item->e_loc->setText(locator);
    }
};

// A move to another store of the site: the editor refuses more than the stock row and a
// new locator equal to the old one; the item written goes from the store to the other one,
// where the part takes its new locator.
// The parts taken in from another site go into a store of the own site of the kinds that
// hold parts (1 and 4) and of the session's make; another kind of store is not offered.
TEST_F(SiteMoveTest, TheIncomingItemOffersOnlyPartsStoresOfTheOwnSite)
{
    // A store of the own site 1, but of kind 9, which is not among the kinds that hold parts.
    serverSql(QStringLiteral("insert into stock (stock_id, code, name, site_id, storetype_id) values (97911, 'T979J', "
                             "'T979 jegy raktár', 1, 9)"));
    // Copies the makes of store 1 to the new store, so that its kind is the one thing that can
    // keep it out. Without this the store could be missing because of its make, and the case would
    // pass without testing the kind.
    serverSql(QStringLiteral("insert into stock_brand (stock_id, brand_id) select 97911, brand_id from stock_brand "
                             "where stock_id = 1"));
    QList<int> offered;
    // The list is read while the editor is open, and reject then closes it with no item made.
    OnModal<Tsitemove_in_item_frm> editor([&](Tsitemove_in_item_frm *d) {
        for (int i = 0; i < d->dbc_stock->count(); ++i)
            offered << d->dbc_stock->itemData(i).toInt();
        d->reject();
    });
    // Site 2 to site 1 is the incoming direction for this session, whose own site is 1. The head
    // id 0 means that no temporary voucher has been written yet.
    TSiteMoveItem request;
    request.tempHeadId = 0;
    request.fromSite = 2;
    request.toSite = 1;
    EditSiteMoveInItem(request);
    // If the editor had not opened, the list would be empty and the check that 97911 is missing
    // would pass by itself; this stops the case first.
    ASSERT_TRUE(editor.answered());
    EXPECT_TRUE(offered.contains(1)) << "the main store";
    EXPECT_FALSE(offered.contains(97911)) << "a store of another kind";
}

TEST_F(SiteMoveTest, PartsMoveToAnotherStoreWithANewLocator)
{
    // What the handlers see is copied into locals and checked after the windows have closed, since
    // the widgets are not to be touched by then.
    QStringList refusals;
    bool locatorShown = false;
    // The handler is set up before the opener is called: opening the voucher blocks until its
    // window closes, so whatever happens in the window has to happen in here. The item editor
    // below nests in the same way inside the click on the new button.
    OnModal<Tsite_move_frm> user([&](Tsite_move_frm *w) {
        w->chk_print->setChecked(false);
        // Both stores are chosen before an item is made; the editor works from them, and a
        // destination other than the source is what makes this a move between stores.
        choose(w->db_fromstore, 1);
        choose(w->db_tostore, 3);
        OnModal<Tsitemove_item_frm> item([&](Tsitemove_item_frm *e) {
            locatorShown = e->e_loc->isVisible();
            // First try with 6 of the 5 in stock, which OK has to refuse while leaving the editor
            // open.
            fillItem(e, 6, QStringLiteral("B-07"));
            QTest::mouseClick(e->bOk, Qt::LeftButton);
            // Taken before the second OK, so that the list holds the answers to the quantity of 6
            // alone.
            refusals = dialogs.messages();
            // Only the quantity is corrected; the part and the locator B-07 have to survive the
            // refusal.
            e->ne_q->SetValue(3);
            QTest::mouseClick(e->bOk, Qt::LeftButton);
            // If the second OK is refused too, the editor is closed by hand. Otherwise the click
            // that opened it would not return and the test run would hang instead of failing.
            if (e->isVisible())
                e->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        closeIfOpen(w);
    });
    TSiteMoveVoucherRequest request;
    request.prefix = QStringLiteral("ATR");
    // The opener returns true once the voucher is written, and by then the request carries the new
    // voucher id that the queries below use.
    EXPECT_TRUE(TPartsServices::OpenSiteMoveVoucher(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(locatorShown);
    ASSERT_EQ(refusals.size(), 1) << refusals.join(u'|').toStdString();
    // Too large a quantity gets the same message as a missing one, "Quantity is required!".
    EXPECT_EQ(refusals.first(), QStringLiteral("Mennyiség kötelező!"));
    ASSERT_GT(request.voucherId, 0);
    // Source store, destination store and quantity in one string: 1>3:3. The refused 6 left no row
    // behind.
    EXPECT_EQ(serverValue(QStringLiteral("select from_stock_id || '>' || to_stock_id || ':' || quantity from storemove "
                                         "where voucher_id = %1")
                              .arg(request.voucherId)),
              QStringLiteral("1>3:3"));
    // 5 in store 1 less the 3 moved leaves 2, and the 3 stand in store 3 at the new locator.
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 97901")), QStringLiteral("2"));
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty || ' ' || location from store where art_id = 97901 and "
                                         "stock_id = 3")),
              QStringLiteral("3 B-07"));
}

// A locator change inside one store moves the whole row and needs a new locator.
// The purchase prices are for those with the right to see them: without it the "Net price"
// column is neither shown nor offered in the grid's field chooser.
TEST_F(SiteMoveTest, WithoutTheRightToSeePurchasePricesTheNetPriceIsNeitherShownNorOffered)
{
    // The same window is opened under two users; the one that may see purchase prices proves that
    // the column exists at all, without which the second half would mean nothing.
    const struct
    {
        const char *user, *password;
        bool seen;
    } cases[] = {{"admin", "admin", true}, {"nagyb", "secret2", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        // Replaces the session that set-up started, so the rights in force are those of the user
        // of this round.
        login(QString::fromLatin1(c.user), QString::fromLatin1(c.password));
        // Both start at the opposite of what is expected, so a handler that did not run cannot
        // pass as a correct answer.
        bool shown = !c.seen, offered = !c.seen;
        OnModal<Tsite_move_frm> user([&](Tsite_move_frm *w) {
            // A column that is not found counts as neither shown nor offered. The two are read
            // separately because a hidden column could still be brought back through the field
            // chooser.
            TZcxGridDBColumn *price = w->tv->ColumnByFieldName(QStringLiteral("PRICE"));
            shown = price && price->Visible();
            offered = price && price->VisibleForCustomization();
            closeIfOpen(w);
        });
        TSiteMoveVoucherRequest request;
        request.prefix = QStringLiteral("ATR");
        TPartsServices::OpenSiteMoveVoucher(request);
        ASSERT_TRUE(user.answered());
        EXPECT_EQ(shown, c.seen);
        EXPECT_EQ(offered, c.seen);
    }
}

TEST_F(SiteMoveTest, ALocatorChangeTakesTheWholeRow)
{
    QStringList refusals;
    double lockedQuantity = 0;
    bool quantityLocked = false;
    OnModal<Tsite_move_frm> user([&](Tsite_move_frm *w) {
        // The same store on both sides is what turns the move into a change of locator.
        choose(w->db_fromstore, 1);
        choose(w->db_tostore, 1);
        OnModal<Tsitemove_item_frm> item([&](Tsitemove_item_frm *e) {
            // The quantity of 1 is asked for in vain: the box is disabled, so the helper leaves it
            // at 5. The locator given is the one the part already has, which makes the first OK
            // fail.
            fillItem(e, 1, QStringLiteral("A-01"));
            lockedQuantity = e->ne_q->Value();
            quantityLocked = !e->ne_q->isEnabled();
            QTest::mouseClick(e->bOk, Qt::LeftButton);
            refusals = dialogs.messages();
            // A different locator is the one thing changed between the refused OK and the accepted
            // one.
            e->e_loc->setText(QStringLiteral("C-02"));
            QTest::mouseClick(e->bOk, Qt::LeftButton);
            if (e->isVisible())
                e->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        closeIfOpen(w);
    });
    TSiteMoveVoucherRequest request;
    request.prefix = QStringLiteral("ATR");
    EXPECT_TRUE(TPartsServices::OpenSiteMoveVoucher(request)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(lockedQuantity, 5);
    EXPECT_TRUE(quantityLocked);
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_EQ(refusals.first(), QStringLiteral("Az új lokátor nem egyezhet a régivel!"));
    // The row keeps its id 97901 and its 5 pieces and has the new locator in place; no second row
    // is needed for the part in the same store.
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty || ' ' || location from store where store_id = 97901")),
              QStringLiteral("5 C-02"));
}

// Parts sent to another site leave the store for the carrier, open until that site takes
// them in; a note another site sent here is taken in from the received notes into a store,
// and its supplier voucher number cannot be taken in a second time.
TEST_F(SiteMoveTest, SentToAnotherSiteAndAnotherSitesNoteTakenIn)
{
    int destination = 0;
    OnModal<Tsite_move_frm> sender([&](Tsite_move_frm *w) {
        w->chk_print->setChecked(false);
        // Read before the handler chooses anything, so this is the site the window presets by
        // itself.
        destination = w->db_tosite->currentData().toInt();
        choose(w->db_fromstore, 1);
        // The carrier is found by name: the text is set and the button signal emitted directly,
        // with no mouse involved. The link id 5 seen in the written row is this worker.
        w->ce_to_worker->setText(QStringLiteral("Varga"));
        emit w->ce_to_worker->OnButtonClick();
        OnModal<Tsitemove_item_frm> item([&](Tsitemove_item_frm *e) {
            fillItem(e, 2, QString());
            QTest::mouseClick(e->bOk, Qt::LeftButton);
            if (e->isVisible())
                e->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        closeIfOpen(w);
    });
    TSiteMoveVoucherRequest send;
    send.prefix = QStringLiteral("TKB");
    EXPECT_TRUE(TPartsServices::OpenSiteMoveVoucher(send)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(destination, 2) << "the first other site is offered";
    ASSERT_GT(send.voucherId, 0);
    // Site 2, carrier 5, quantity 2, certified 0. The certified quantity stays at 0 until the
    // receiving site takes the parts in, which is how the row is known to be open.
    EXPECT_EQ(serverValue(QStringLiteral("select to_site || ':' || to_cus_link_id || ':' || quantity || ':' || "
                                         "certified_quantity from storemove where voucher_id = %1")
                              .arg(send.voucherId)),
              QStringLiteral("2:5:2:0"));
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 97901")), QStringLiteral("3"));

    // A note of the second site to this one, sent three days ago and on its carrier's way.
    serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                             "prefix_id, movetype, voucher_date, site_id, other_site_id) values (97901, 'TKK', 2026, "
                             "979, 5601, 26, date('now', '-3 days') || ' 00:00:00', 2, 1)"));
    // The mirror image of the row just sent: 4 pieces from site 2 to site 1 with a certified
    // quantity of 0, so this site can take them in.
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, item_no, art_id, quantity, "
                             "certified_quantity, certified_purchprice, movetype_id, move_date, from_site, to_site, "
                             "to_cus_link_id) values (97901, 97901, 1, 97901, 4, 0, 2400, 26, date('now', '-3 days') "
                             "|| ' 00:00:00', 2, 1, 5)"));
    // Puts the 4 pieces of the note in the hands of the carrier. An update changes existing rows
    // alone, so this relies on the send above having left 2 of the part with carrier 5; the row
    // then stands at 6.
    serverSql(QStringLiteral("update store set quantyty = quantyty + 4 where art_id = 97901 and storetype_id = 2 and "
                             "cus_link_id = 5"));
    // Runs one whole receiving voucher and gives back its id, or 0 if it was not written. The
    // messages and the supplier number go out through the references, so the first and second
    // attempt run through identical steps.
    const auto takeIn = [&](QStringList &messages, QString &supplierNumber) {
        OnModal<Tsite_move_frm> receiver([&](Tsite_move_frm *w) {
            w->chk_print->setChecked(false);
            choose(w->db_tostore, 3);
            OnModal<Tvoucher_received_frm> notes([&](Tvoucher_received_frm *n) {
                // The same number as lower and upper bound narrows the list to one note.
                n->e_from_vou->setText(QStringLiteral("TKK-2026/979"));
                n->e_to_vou->setText(QStringLiteral("TKK-2026/979"));
                // The note is accepted only if the search worked and found something. Otherwise
                // the window is rejected below, and the voucher goes on to OK without items, where
                // it fails in a way the caller can see.
                if (n->refresh_billingdata() && n->Result()->RecordCount() > 0)
                    n->b_okClick();
                if (n->isVisible())
                    n->reject();
            });
            QTest::mouseClick(w->b_received, Qt::LeftButton);
            // Read before OK closes the window; the number has been filled in from the accepted
            // note, not typed here.
            supplierNumber = w->e_supplier_vnum->text();
            // The list of messages grows through the whole case, so the count before OK marks
            // where the answers to this OK begin.
            const int before = dialogs.messages().size();
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            messages = dialogs.messages().mid(before);
            closeIfOpen(w);
        });
        TSiteMoveVoucherRequest in;
        in.prefix = QStringLiteral("TBV");
        const bool written = TPartsServices::OpenSiteMoveVoucher(in);
        EXPECT_TRUE(receiver.answered());
        return written ? in.voucherId : 0;
    };
    QStringList first, second;
    QString number;
    const int received = takeIn(first, number);
    ASSERT_GT(received, 0) << first.join(u'|').toStdString();
    // The note was searched for as 979, and its number comes back with the serial padded to six
    // digits, which is also the form stored with the voucher.
    EXPECT_EQ(number, QStringLiteral("TKK-2026/000979"));
    // Taking the note in raises the certified quantity of the sender's own row from 0 to 4, so
    // that nothing of it is open any more.
    EXPECT_EQ(serverValue(QStringLiteral("select certified_quantity from storemove where storemove_id = 97901")),
              QStringLiteral("4"));
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where art_id = 97901 and stock_id = 3")),
              QStringLiteral("4"));
    EXPECT_EQ(serverValue(QStringLiteral("select supply_voucher_number from voucher where voucher_id = %1").arg(received)),
              QStringLiteral("TKK-2026/000979"));
    // The note shows again only when it is opened again: another quantity on the road.
    serverSql(QStringLiteral("update storemove set quantity = 5 where storemove_id = 97901"));
    // The sent quantity is now 5 against 4 certified, which leaves 1 open; the carrier gets that
    // one piece as well, so that the stock on the road agrees with the note.
    serverSql(QStringLiteral("update store set quantyty = quantyty + 1 where art_id = 97901 and storetype_id = 2 and "
                             "cus_link_id = 5"));
    // The note is offered again and the goods are there, so the repeated supplier number is what
    // is left to stop the voucher. The message says that it already exists.
    EXPECT_EQ(takeIn(second, number), 0);
    EXPECT_TRUE(second.join(u'|').contains(QStringLiteral("már létezik"))) << second.join(u'|').toStdString();
}

// Pasted rows write the head first and reach the server as 21 values, a decimal comma as a
// point and an empty locator as one blank; an unknown number is named. "Store" loads the
// chosen stock rows whole on a move inside the site.
TEST_F(SiteMoveTest, PastedRowsAndChosenStockRowsBecomeItems)
{
    TStoreListChoice asked;
    // Stands in for the stock chooser while it is in scope: no dialog opens, the seed row is
    // returned as chosen, and true reports the choice as made.
    TSlotOverride chooser(TPartsServices::OpenStoreListChooserSlot(), [&asked](TStoreListChoice &c) {
        // Copied before the answer is put in, so what is checked later is the question as the
        // voucher asked it.
        asked = c;
        c.chosen = {97901};
        return true;
    });
    QStringList messages, rows;
    int head = 0;
    OnModal<Tsite_move_frm> user([&](Tsite_move_frm *w) {
        choose(w->db_fromstore, 1);
        choose(w->db_tostore, 3);
        // Fields are split by tabs. Counted from 1, the part number is field 2, the quantity field
        // 4 and the new locator field 8. The first line has a decimal comma and an empty locator;
        // the second names a part that does not exist.
        w->tv->PasteText(QStringLiteral("\tT979-FEK\t\t1,5\t\t\t\t\n\tNINCS-ILYEN\t\t1\t\t\t\tB-02\t\n"));
        messages = dialogs.messages();
        // Read before the store button is used, so a positive id can come from the paste alone.
        head = w->TempHeadId();
        QTest::mouseClick(w->b_store, Qt::LeftButton);
        TZRpcClientDBQuery *q = w->q_mem();
        const auto v = [q](int r, const char *f) { return q->ValueAt(r, q->FindField(QLatin1String(f))).toString(); };
        // The rows are read while the window is open, because the dataset belongs to it.
        for (int r = 0; r < q->RecordCount(); ++r)
            rows << v(r, "ART_NUMBER") + u' ' + v(r, "QUANTITY") + u' ' + v(r, "FROM_ID") + u'>' + v(r, "TO_ID") + u' ' +
                        v(r, "LOCATOR_FROM");
        closeIfOpen(w);
    });
    TSiteMoveVoucherRequest request;
    request.prefix = QStringLiteral("ATR");
    EXPECT_FALSE(TPartsServices::OpenSiteMoveVoucher(request));
    ASSERT_TRUE(user.answered());
    EXPECT_GT(head, 0) << "the paste wrote the head first";
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages.first().contains(QStringLiteral("NINCS-ILYEN")));
    // Both pasted lines go to the server in one call. A column of the paste travels as an array
    // with one element per line, so the unknown part is sent too, and it is refused by name
    // afterwards.
    const QList<QJsonArray> sent = qiro::test::paramsOf(takeSent(), QStringLiteral("stock.write_article_temp_items"));
    ASSERT_EQ(sent.size(), 1);
    ASSERT_EQ(sent.first().size(), 21);
    EXPECT_EQ(sent.first().at(3).toArray().at(0).toString(), QStringLiteral("1.5"));
    EXPECT_EQ(sent.first().at(20).toArray().at(0).toString(), QStringLiteral(" "));
    EXPECT_EQ(sent.first().at(20).toArray().at(1).toString(), QStringLiteral("B-02"));
    EXPECT_EQ(sent.first().at(5).toInt(), 1);
    EXPECT_EQ(sent.first().at(14).toString(), QStringLiteral("T"));
    EXPECT_EQ(sent.first().at(19).toInt(), 3);
    // The chooser is limited to the source store picked in the window, and asked to hand over
    // whole rows.
    EXPECT_EQ(asked.sourceStoreId, 1);
    EXPECT_EQ(asked.storeKinds, QStringLiteral("1"));
    EXPECT_TRUE(asked.fullStock);
    // One row from the paste with 1.5 and one from the chooser with the full 5; the unknown part
    // left none. Both show the locator A-01 of the stock row, though the paste did not give it.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("T979-FEK 1.5 1>3 A-01"), QStringLiteral("T979-FEK 5 1>3 A-01")}));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(head)),
              QStringLiteral("0")) << "dropped on Cancel";
}

// Cancel keeps the voucher for later; the suspended one resumes through the opener, as a
// reversal when the chooser says so, and Cancel then drops it.
TEST_F(SiteMoveTest, AKeptVoucherResumesAsAReversal)
{
    int head = 0;
    OnModal<Tsite_move_frm> user([&](Tsite_move_frm *w) {
        choose(w->db_fromstore, 1);
        choose(w->db_tostore, 3);
        OnModal<Tsitemove_item_frm> item([&](Tsitemove_item_frm *e) {
            fillItem(e, 1, QStringLiteral("B-01"));
            QTest::mouseClick(e->bOk, Qt::LeftButton);
            if (e->isVisible())
                e->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        // Kept from the open window, since the id is needed to find the voucher once the window is
        // gone.
        head = w->TempHeadId();
        // ZButton2 is the answer that keeps the temporary voucher; the resumed window further down
        // answers with ZButton1, which drops it.
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    TSiteMoveVoucherRequest request;
    request.prefix = QStringLiteral("ATR");
    // The opener reports false although the voucher was kept: true is for one that has been
    // written.
    EXPECT_FALSE(TPartsServices::OpenSiteMoveVoucher(request));
    ASSERT_GT(head, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1").arg(head)),
              QStringLiteral("1"));
    QString caption;
    int rows = 0;
    OnModal<Tsite_move_frm> resume([&](Tsite_move_frm *w) {
        caption = w->windowTitle();
        rows = w->q_mem()->RecordCount();
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    // Goes through the opener by name, as another module would. The first value is the temporary
    // head and the second, true, asks for a reversal. The result is true here even though the
    // voucher is dropped, so it does not tell whether something was written.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("OpenSiteMoveVoucher"), {head, true}, QStringLiteral("parts")));
    ASSERT_TRUE(resume.answered());
    // The caption is how the window shows that it runs as a reversal; the item count beside it
    // shows that the kept item came back.
    EXPECT_TRUE(caption.endsWith(QStringLiteral("Credit"))) << caption.toStdString();
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(head)),
              QStringLiteral("0"));
}

} // namespace

// "Print" on a voucher being sent prints the temporary voucher as it stands: its own item,
// even when a posted voucher carries the same id as its temporary head, and the print is
// counted against no posted voucher.
TEST_F(SiteMoveTest, PrintOnAVoucherBeingSentPrintsItsTemporaryItems)
{
    // A second part that appears in the posted voucher alone. If its number turns up on paper, the
    // print has read the wrong voucher.
    serverSql(
        QStringLiteral("insert into article (art_id, art_number, art_name, art_unit_id, artgroup_id, "
                       "certified_purchprice) values (97902, 'T979-MASIK', 'Másik alkatrész', 1, 2, 900)"));
    // Collects the printed files so that their text can be read back; it has to live until the
    // checks at the end.
    qiro::test::flows::PdfWorkstation desk;
    int head = 0;
    bool printShown = false, dialogShown = false;
    QStringList said;
    OnModal<Tsite_move_frm> sender([&](Tsite_move_frm *w) {
        w->chk_print->setChecked(false);
        choose(w->db_fromstore, 1);
        w->ce_to_worker->setText(QStringLiteral("Varga"));
        emit w->ce_to_worker->OnButtonClick();
        OnModal<Tsitemove_item_frm> item([&](Tsitemove_item_frm *e) {
            fillItem(e, 2, QString());
            QTest::mouseClick(e->bOk, Qt::LeftButton);
            if (e->isVisible())
                e->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        head = w->TempHeadId();
        // The rows below are seeded under the id of the head. Without one they would be
        // meaningless, so the voucher is dropped here and the check on head after the window stops
        // the case.
        if (head <= 0) {
            closeIfOpen(w);
            return;
        }
        // A posted voucher that happens to carry the temporary head's id.
        serverSql(QStringLiteral(
                      "insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                      "prefix_id, movetype, voucher_date, site_id, other_site_id, memo) values (%1, 'TKB', "
                      "2026, 902, 90901, 26, '2026-12-18 00:00:00', 1, 2, 'Régi küldés')")
                      .arg(head));
        // The item of the posted voucher differs from the temporary one in both part and quantity,
        // 7 against 2, so the two cannot be confused in the printed text.
        serverSql(QStringLiteral(
                      "insert into storemove (storemove_id, voucher_id, item_no, art_id, quantity, "
                      "certified_quantity, certified_purchprice, movetype_id, move_date, from_site, "
                      "to_site, from_storetype_id, from_id, to_storetype_id, to_id) values (97902, %1, 1, "
                      "97902, 7, 0, 900, 26, '2026-12-18 00:00:00', 1, 2, 1, 1, 2, 5)")
                      .arg(head));
        printShown = w->b_print->isVisible() && w->b_print->isEnabled();
        OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *d) {
            dialogShown = true;
            QTest::mouseClick(d->b_printer, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        // Keeps only what the print itself says, apart from messages given while the item was
        // made.
        const int before = dialogs.messages().size();
        QTest::mouseClick(w->b_print, Qt::LeftButton);
        said = dialogs.messages().mid(before);
        closeIfOpen(w);
    });
    TSiteMoveVoucherRequest send;
    send.prefix = QStringLiteral("TKB");
    TPartsServices::OpenSiteMoveVoucher(send);
    ASSERT_TRUE(sender.answered());
    ASSERT_GT(head, 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(printShown);
    EXPECT_TRUE(dialogShown) << said.join(u'|').toStdString();
    // A missing print form would be reported by a message and not by the result of the opener, so
    // both language versions of that text are looked for.
    for (const QString &message : said)
        EXPECT_FALSE(message.contains(QStringLiteral("nem érhető el")) ||
                     message.contains(QStringLiteral("not available")))
            << message.toStdString();
    ASSERT_EQ(desk.files.size(), 1) << said.join(u'|').toStdString();
    const QString text = qiro::test::flows::PdfText(desk.files.first());
    // The part just entered has to be on paper. The part and the memo of the posted voucher with
    // the same id must not be, which shows that the items and the head both came from the
    // temporary voucher.
    EXPECT_TRUE(text.contains(QStringLiteral("T979-FEK"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("T979-MASIK"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Régi küldés"))) << text.toStdString();
    // The ids are equal, so a count booked under this number would land on the posted voucher,
    // which was not printed.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select count(*) from voucher_print_count where record_id = %1").arg(head)),
              QStringLiteral("0"));
}
