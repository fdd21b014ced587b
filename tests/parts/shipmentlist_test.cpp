// The delivery-note list ("Shipment note"): which sources a move type reads and which
// actions a row allows, and the window against the reference server: the sources and the
// 30-day preset by what the grid lists, a typed memo reaching the server only as a
// parameter, a bad prefix leaving the list empty, a delivery note cancelled (the stock
// back, the note and its cancellation naming each other) and the refusals before it, the
// credit of a note opening the sale return, and the list as a chooser.

#include "chooserfixture.h"
#include "base/clock.h"
#include "qtwait.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "documents/output/bigquestion.h"
#include "documents/prefixes/prefixchooser.h"
#include "invoicing/sell/sellform.h"
#include "invoicing/storno/stornomemo.h"
#include "partners/customerform.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/shipmentlist.h"
#include "parts/documents/register/shipmentlist.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonDocument>
#include <QListWidgetItem>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>

namespace {

using choosertest::OnModal;
using namespace qiro::parts;

// Checks the rules without a window or a server: which of the three sources a move type reads, and
// which voucher types go with it.
TEST(ShipmentListRules, EachMoveTypeReadsItsSources)
{
    // Type 0 stands for no move type chosen and reads all three sources. Type 25 takes 17 with it
    // and 26 takes 18, so vouchers booked under those numbers stay in the same list. The notes
    // have types of their own, 11 and 24, each with a single source.
    const struct
    {
        int type;
        bool vouchers, notes, service;
        QList<int> voucherTypes;
    } cases[] = {
        {0, true, true, true, {1, 2, 10, 15, 20, 25, 17, 26, 18}},
        {11, false, true, false, {11}},
        {24, false, false, true, {24}},
        {1, true, false, false, {1}},
        {25, true, false, false, {25, 17}},
        {26, true, false, false, {26, 18}},
    };
    for (const auto &c : cases) {
        const TShipmentListSources s = ShipmentListSourcesOf(c.type);
        EXPECT_EQ(s.vouchers, c.vouchers) << c.type;
        EXPECT_EQ(s.notes, c.notes) << c.type;
        EXPECT_EQ(s.serviceNotes, c.service) << c.type;
        // The voucher types are compared where vouchers are read; for 11 and 24 that source is
        // off.
        if (c.vouchers) {
            EXPECT_EQ(ShipmentVoucherTypes(c.type), c.voucherTypes) << c.type;
        }
    }
    // A supplier's voucher number leaves the notes out; values only as parameters.
    TShipmentListFilter f;
    // The flags say that a criterion is given, not its value. The statement is built from them and
    // carries placeholders such as :pmemo, so typed text stays out of the SQL.
    f.supplierNumber = true;
    f.memo = true;
    const QString sql = ShipmentListSql(f);
    EXPECT_FALSE(sql.contains(QLatin1String("from shipment_head s where")));
    EXPECT_TRUE(sql.contains(QLatin1String("like :psupnum")));
    EXPECT_TRUE(sql.contains(QLatin1String("upper(v.memo) like :pmemo")));
    // No brand gives an empty condition and so no restriction; two brands give one placeholder
    // apiece, numbered from 1.
    EXPECT_EQ(PrefixBrandCondition(QStringLiteral("v.voucher_prefix"), 0), QString());
    EXPECT_TRUE(PrefixBrandCondition(QStringLiteral("s.shipment_prefix"), 2)
                    .contains(QLatin1String(":pbrand1, :pbrand2")));
}

TEST(ShipmentListRules, WhatARowAllows)
{
    // The common state of the cases below, an own site with New allowed. It is copied before a
    // case changes it, so the cases stay independent until the end of the test.
    TShipmentListState own;
    own.newEnabled = true;
    own.ownSite = true;
    // The row belongs to a list with content, hence listEmpty false. For notes an invId of 0 means
    // not invoiced and a positive one invoiced; the vouchers below pass -1.
    const auto row = [](int type, int shipment, int inv) {
        TShipmentListRow r;
        r.listEmpty = false;
        r.moveType = type;
        r.shipmentId = shipment;
        r.invId = inv;
        return r;
    };
    // An invoice on a note takes away Storno and a second invoice but leaves the credit. Price
    // changes are for the two receipts. The last case differs from the first by newEnabled alone,
    // and that turns off all four buttons checked here.
    const struct
    {
        const char *name;
        TShipmentListRow row;
        bool newEnabled, storno, credit, priceMod, noteInvoice;
    } cases[] = {
        {"a delivery note", row(11, 5, 0), true, true, true, false, true},
        {"an invoiced note", row(11, 5, 9), true, false, true, false, false},
        {"a receipt", row(2, 0, -1), true, true, true, true, false},
        {"a type 15 receipt", row(15, 0, -1), true, false, true, true, false},
        {"an inter-site move out", row(26, 0, -1), true, true, false, false, false},
        {"another site's note", row(11, 5, 0), false, false, false, false, false},
    };
    for (const auto &c : cases) {
        TShipmentListState s = own;
        s.newEnabled = c.newEnabled;
        const TShipmentListButtons b = ShipmentListButtons(c.row, s);
        EXPECT_EQ(b.storno, c.storno) << c.name;
        EXPECT_EQ(b.credit, c.credit) << c.name;
        EXPECT_EQ(b.priceMod, c.priceMod) << c.name;
        EXPECT_EQ(b.noteInvoice, c.noteInvoice) << c.name;
    }
    // Cancelling, cancelled, bound to a repair order or to a site counterpart: never Storno.
    for (int which = 0; which < 4; ++which) {
        // The nested conditional yields a reference, so each pass sets another one of the four
        // fields to 7. The row is otherwise the plain delivery note, for which Storno was allowed
        // above.
        TShipmentListRow r = row(11, 5, 0);
        (which == 0 ? r.reversedBy : which == 1 ? r.reverses : which == 2 ? r.wkfId : r.siteVoucherId) = 7;
        EXPECT_FALSE(ShipmentListButtons(r, own).storno) << which;
    }
    // The dealer's own delivery notes go to the dealer, where the installation has one.
    const struct
    {
        int type, customer, dealer;
        bool menu, shown;
    } dealerCases[] = {{11, 5, 5, true, true},
                       {11, 6, 5, true, false},
                       {11, 5, 5, false, false},
                       {24, 5, 5, true, false},
                       {11, 0, 0, true, false}};
    // Three things have to hold together: move type 11, a customer equal to the configured dealer,
    // and the dealer menu. The last case has 0 on both sides, and that equality must not count as
    // a match.
    for (const auto &c : dealerCases) {
        TShipmentListRow r = row(c.type, 9, 0);
        r.customerId = c.customer;
        TShipmentListState s = own;
        s.dealerMenu = c.menu;
        s.dealerCustomer = c.dealer;
        EXPECT_EQ(ShipmentListButtons(r, s).dealer, c.shown) << c.type << " " << c.customer << " " << c.menu;
    }
    // Type 7 may be sent on by itself, type 2 once sendSupply is set. The shared state is changed
    // here, after the other cases have used it.
    TShipmentListRow sent = row(7, 0, -1);
    EXPECT_TRUE(ShipmentListButtons(sent, own).sendOn);
    sent.moveType = 2;
    EXPECT_FALSE(ShipmentListButtons(sent, own).sendOn);
    own.sendSupply = true;
    EXPECT_TRUE(ShipmentListButtons(sent, own).sendOn);
}

class ShipmentListTest : public choosertest::ChooserSessionTest
{
protected:
    // Seeds documents for all three sources: stock vouchers, delivery notes and a service note.
    // They share the memo text H4TESZT, by which the tests pick them out from whatever else the
    // database holds.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral(
            "insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, prefix_group_id, "
            "description) values (99301, 'TQXA', 1, 25, 1, 4, 'Teszt telepközi be'), (99302, 'TQXB', 1, 17, "
            "1, 4, "
            "'Teszt régi telepközi be'), (99303, 'TQXC', 1, 1, 1, 4, 'Teszt bevét'), (99307, 'TQXD', 1, 26, "
            "2, 4, "
            "'Teszt telepközi ki')"));
        serverSql(QStringLiteral(
            "insert into article (art_id, art_number, art_name, art_unit_id, artgroup_id, tax_id) "
            "values (99301, 'H4-SZURO', 'Teszt olajszűrő', 1, 2, 1)"));
        // The store starts with 10 filters; cancelling the note of 2 gives 12, and cancelling the
        // receipt of 1 gives 9.
        serverSql(
            QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty, site_id) "
                           "values (99301, 99301, 1, 1, 10, 1)"));
        // Dated within the list's preset (the last thirty days) but the January note's; the
        // inter-site receipt cancelled below today, after the store's last closing.
        serverSql(QStringLiteral(
            "insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, prefix_id, "
            "movetype, in_out_flag, voucher_date, site_id, cus_id, memo) values (99301, 'TQXA', 2026, 1, "
            "99301, 25, 1, date('now') || ' 00:00:00', 1, null, 'H4TESZT be'), (99302, 'TQXB', 2026, 1, "
            "99302, 17, 1, date('now', '-10 days') || ' 00:00:00', 1, null, 'H4TESZT régi'), (99303, "
            "'TQXC', 2026, 1, 99303, 1, 1, date('now', '-9 days') || ' 00:00:00', 1, 1, 'H4TESZT bevét'), "
            "(99304, 'SZL', 2026, 99304, 101, 11, 2, date('now', '-7 days') || ' 00:00:00', 1, 1, "
            "'H4TESZT')"));
        // The note's issue: two filters out of stock 1 (the store holds what is left).
        serverSql(QStringLiteral(
            "insert into storemove (storemove_id, voucher_id, item_no, art_id, quantity, "
            "sellprice, movetype_id, move_date, from_site, from_storetype_id, from_stock_id, "
            "from_id) values (99304, 99304, 1, 99301, 2, 500, 11, date('now', '-7 days') || ' 00:00:00', 1, 1, "
            "1, 1)"));
        // 99304 is a note with a stock voucher behind it. 99305 belongs to a repair order through
        // wkf_id and is therefore listed as a service note. 99306 is 350 days old, outside the
        // preset period, and has neither voucher nor items.
        serverSql(
            QStringLiteral("insert into shipment_head (shipment_id, shipment_prefix, shipment_year, "
                           "shipment_serial, cus_id, "
                           "shipment_date, net_value, tax_value, site_id, voucher_id, memo, wkf_id) values "
                           "(99304, 'SZL', 2026, "
                           "99304, 1, date('now', '-7 days') || ' 00:00:00', 1000, 270, 1, 99304, 'H4TESZT jegyzék', null), "
                           "(99305, 'SZL', 2026, "
                           "99305, 1, date('now', '-6 days') || ' 00:00:00', 500, 135, 1, null, 'H4TESZT szerviz', 1), "
                           "(99306, 'SZL', 2026, 99306, "
                           "1, date('now', '-350 days') || ' 00:00:00', 800, 216, 1, null, 'H4TESZT régi jegyzék', null)"));
        serverSql(QStringLiteral(
            "insert into shipment_item (sh_item_id, shipment_id, art_number, quantity, art_id, "
            "item_no, temptype_id, price, value, tax_rate, tax_value) values (99304, 99304, "
            "'H4-SZURO', 2, 99301, 1, 1, 500, 1000, 27, 270)"));
        serverSql(
            QStringLiteral("insert into zsm_user_right (user_id, function_code) values (1, 'voucher_edit'), "
                           "(1, 'voucher_storno'), (1, 'voucher_view')"));
        // Write rights are given for types 11, 25 and 1. A test that works with type 26 or 2 adds
        // the right itself.
        serverSql(
            QStringLiteral("insert into zsm_record_right (user_id, table_id, record_id, write_right) values "
                           "(1, 'MOVETYPES', 11, 'y'), (1, 'MOVETYPES', 25, 'y'), (1, 'MOVETYPES', 1, 'y')"));
        // The hook runs after the seeding and before the login, so a derived fixture can set
        // system parameters and rights that the session starts with.
        beforeLogin();
        login(QStringLiteral("admin"), QStringLiteral("admin"), withMainWindow());
        RegisterPartsModule();
    }
    virtual void beforeLogin() {}
    virtual bool withMainWindow() const { return false; }
    // The ids the list shows, in order.
    static QList<int> ids(Tshipment_frm &w)
    {
        QList<int> out;
        TZRpcClientDBQuery *q = w.Result();
        // A closed query ends the loop at once and gives an empty list.
        for (int r = 0; q->Active() && r < q->RecordCount(); ++r)
            out << q->ValueAt(r, q->FindField(QStringLiteral("id"))).toInt();
        // Sorted by id, so the expected lists do not depend on the order of the grid; the result
        // says nothing about that order.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Only the rows seeded here, by their memo.
    static void ownRows(Tshipment_frm &w)
    {
        w.e_memo->clear();
        // The memos are in capitals and the text is typed in lower case, which works because the
        // search raises it to capitals. Typing also makes the criteria count as changed, and that
        // enables Search.
        qiro::test::typeText(w.e_memo, QStringLiteral("h4teszt"));
    }
    static void noDates(Tshipment_frm &w)
    {
        // Lifts the preset of the last thirty days, without which the old note 99306 would not
        // appear.
        w.DateEdit1->SetDate(NoDate);
        w.DateEdit2->SetDate(NoDate);
    }
    void search(Tshipment_frm &w, const QString &number)
    {
        // Filling the lower number is enough for a single document, as the upper box follows it.
        // An empty argument searches without a number.
        w.e_vou_from->clear();
        if (!number.isEmpty())
            qiro::test::typeText(w.e_vou_from, number);
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        // The ASSERT leaves this helper and not the calling test, which runs on after a failure
        // here.
        ASSERT_TRUE(w.Result()->Active()) << dialogs.messages().join(u'|').toStdString();
    }
};

TEST_F(ShipmentListTest, EachMoveTypeListsItsOwnDocuments)
{
    Tshipment_frm w;
    w.show();
    ownRows(w);
    // The last thirty days are preset: the January note is not among them.
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    EXPECT_EQ(ids(w), (QList<int>{99301, 99302, 99303, 99304, 99305}));
    // 99304 is the id of a note and also of its stock voucher, yet it is expected once: type 11 is
    // not among the voucher types read, so the note represents both. Type 26 has no document here
    // and gives an empty list, which is a search result and not a failure.
    const struct
    {
        int type;
        QList<int> listed;
    } cases[] = {
        {0, {99301, 99302, 99303, 99304, 99305, 99306}},
        {25, {99301, 99302}},
        {11, {99304, 99306}},
        {24, {99305}},
        {1, {99303}},
        {26, {}},
    };
    for (const auto &c : cases) {
        // findData gives -1 for a missing type; index 0 is chosen then and the ASSERT on the next
        // line names the mismatch.
        w.cdb_movetype->setCurrentIndex(std::max(0, w.cdb_movetype->findData(c.type)));
        ASSERT_EQ(w.cdb_movetype->currentData().toInt(), c.type);
        noDates(w);
        // A changed criterion enables Search, and a finished search disables it until something
        // changes again.
        EXPECT_TRUE(w.b_search->isEnabled()) << c.type;
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        EXPECT_EQ(ids(w), c.listed) << c.type << dialogs.messages().join(u'|').toStdString();
        EXPECT_FALSE(w.b_search->isEnabled()) << c.type;
        // Inter-site moves have no customer; the sites of service notes are checked.
        EXPECT_EQ(w.ce_customer->isEnabled(), c.type != 25 && c.type != 26) << c.type;
        // The list of sites to tick belongs to the service notes; the other types offer the
        // other-site box in its place.
        EXPECT_EQ(w.dbc_multiste->isVisible(), c.type == 24) << c.type;
        EXPECT_EQ(w.ce_wkf_product_line->isVisible(), c.type == 24) << c.type;
        EXPECT_EQ(w.dbc_other_site->isVisible(), c.type != 24) << c.type;
    }
    // The memo went as a parameter, never into the statement.
    const QString sent = QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList([this] {
                                               // Flattens the parameters of all requests sent so
                                               // far into one array, so that a single text search
                                               // covers them.
                                               QVariantList all;
                                               for (const auto &r : takeSent())
                                                   all << r.params.toVariantList();
                                               return all;
                                           }()))
                                               .toJson(QJsonDocument::Compact));
    // The typed h4teszt arrives in capitals between percent signs. With a quote directly before
    // it, it would be a literal inside a statement, and that form must be absent.
    EXPECT_TRUE(sent.contains(QStringLiteral("%H4TESZT%")));
    EXPECT_FALSE(sent.contains(QStringLiteral("'%H4TESZT")));
}

TEST_F(ShipmentListTest, ABadPrefixOrNoSiteLeavesTheListEmpty)
{
    Tshipment_frm w;
    w.show();
    ownRows(w);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_GT(w.Result()->RecordCount(), 0);
    qiro::test::typeText(w.e_vou_from, QStringLiteral("SZL/x/1"));
    EXPECT_EQ(w.e_vou_to->text(), QStringLiteral("SZL/x/1"));
    // refresh reports the failure by its return value and closes the query, so the rows of the
    // earlier search do not stay on screen beside the new criteria.
    EXPECT_FALSE(w.refresh());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Bad prefix!")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(w.Result()->Active());
    // Service notes with no site checked: told, not searched.
    w.e_vou_from->clear();
    // Both boxes are emptied, as the bad number was copied into the upper one; it cannot be the
    // reason of the next refusal then.
    w.e_vou_to->clear();
    w.cdb_movetype->setCurrentIndex(w.cdb_movetype->findData(24));
    for (int i = 0; i < w.dbc_multiste->count(); ++i)
        w.dbc_multiste->item(i)->setCheckState(Qt::Unchecked);
    // The position in the message list before the step, so that the comparison covers what this
    // step said and nothing earlier.
    const qsizetype before = dialogs.messages().size();
    EXPECT_FALSE(w.refresh());
    EXPECT_EQ(dialogs.messages().mid(before).join(u'|'),
              GetLangText(1008089, QStringLiteral("Nincs kiválasztott telephely!")));
    EXPECT_FALSE(w.Result()->Active());
}

TEST_F(ShipmentListTest, ADeliveryNoteIsCancelledOnceWithItsStockBack)
{
    Tshipment_frm w;
    w.show();
    ownRows(w);
    noDates(w);
    search(w, QStringLiteral("SZL-2026/99304"));
    ASSERT_EQ(ids(w), QList<int>{99304});
    ASSERT_TRUE(w.b_storno->isEnabled());
    // No: nothing happens.
    dialogs.answerNext(mrNo);
    // The answer has to be queued before the click, because the question is asked and answered
    // inside it.
    QTest::mouseClick(w.b_storno, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from shipment_head where shipment_std_id = 99304")),
              QStringLiteral("0"));
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.b_storno, Qt::LeftButton);
    // The two notes point at each other: shipment_std_id on the new one names the note it cancels,
    // shipment_st_id on the old one names the new note.
    const QString cancelling =
        serverValue(QStringLiteral("select shipment_id from shipment_head where shipment_std_id = 99304"));
    ASSERT_NE(cancelling, QStringLiteral("<none>")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(
        serverValue(QStringLiteral("select shipment_st_id from shipment_head where shipment_id = 99304")),
        cancelling);
    // The cancelling note repeats the original with the signs turned: net 1000 becomes -1000 and
    // the quantity 2 becomes -2.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select net_value || '/' || (select group_concat(quantity) from "
                                 "shipment_item i where i.shipment_id = h.shipment_id) from shipment_head h "
                                 "where shipment_id = %1")
                      .arg(cancelling)),
              QStringLiteral("-1000/-2"));
    // The 2 filters of the note are added to the 10 in store.
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 99301")),
              QStringLiteral("12"));
    // The stock voucher behind the note gets its own reversal, linked through vou_std_id.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from voucher where vou_std_id = 99304")),
              QStringLiteral("1"));
    // The list shows the cancellation on the note, and neither may be cancelled again.
    ASSERT_EQ(ids(w), QList<int>{99304});
    // The window reloaded the list by itself after the cancellation, since no new search was made
    // here.
    EXPECT_FALSE(w.Result()->FieldByName(QStringLiteral("CANCEL_VOUCHER"))->AsString().isEmpty());
    EXPECT_FALSE(w.b_storno->isEnabled());
}

TEST_F(ShipmentListTest, ANoteWithAnInvoicedOrReturnedItemStays)
{
    const struct
    {
        const char *name, *seed, *told;
    } cases[] = {
        {"invoiced item", "update shipment_item set invoiced_quantity = 1 where sh_item_id = 99304",
         "számlázott tételt"},
        {"returned move", "update storemove set storno_quantity = 1 where storemove_id = 99304", "jóváírták"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both fields are put back first, so that the obstacle of the earlier case cannot explain
        // the refusal of the next one.
        serverSql(QStringLiteral("update shipment_item set invoiced_quantity = 0 where sh_item_id = 99304"));
        serverSql(QStringLiteral("update storemove set storno_quantity = null where storemove_id = 99304"));
        serverSql(QString::fromLatin1(c.seed));
        Tshipment_frm w;
        w.show();
        ownRows(w);
        noDates(w);
        search(w, QStringLiteral("SZL-2026/99304"));
        // Both obstacles sit in the note's item or its stock move. The list still offers Storno,
        // and the refusal comes after the Yes.
        ASSERT_TRUE(w.b_storno->isEnabled());
        const qsizetype before = dialogs.messages().size();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w.b_storno, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().mid(before).join(u'|').contains(QString::fromUtf8(c.told)))
            << dialogs.messages().mid(before).join(u'|').toStdString();
        EXPECT_EQ(
            serverValue(QStringLiteral("select count(*) from shipment_head where shipment_std_id = 99304")),
            QStringLiteral("0"));
        // A refusal has to leave the stock as it was, besides writing no cancelling note.
        EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 99301")),
                  QStringLiteral("10"));
    }
}

// "Jóváír" on a note starts the sale return of its customer, number and prefix; the
// written return is then searched by its number.
TEST_F(ShipmentListTest, CreditOfANoteOpensTheSaleReturn)
{
    Tshipment_frm w;
    w.show();
    ownRows(w);
    noDates(w);
    search(w, QStringLiteral("SZL-2026/99304"));
    ASSERT_TRUE(w.btn_jovair->isEnabled());
    TShipmentStornoRequest asked;
    // Takes the place of the sale return window for this test. It keeps the request and reports
    // success with 99306, as if that were the return just written.
    TSlotOverride credit(TPartsServices::OpenShipmentStornoVoucherSlot(), [&](TShipmentStornoRequest &r) {
        asked = r;
        r.shipmentId = 99306;
        return true;
    });
    // Every voucher needs a brand: without one in the main window it is asked for.
    Tdata_mod *dm = Tdata_mod::Instance();
    // The refusal without a brand depends on this parameter, so the test makes sure of it first.
    ASSERT_TRUE(dm->GetSysParamFlag(QStringLiteral("main_brand_required")));
    const int brandBefore = dm->CurrentBrandId();
    const QString brandNameBefore = dm->CurrentBrandName();
    // The brand belongs to the one data module of the session, so the old one is put back on
    // leaving the test, a failed ASSERT included.
    const auto restore = qScopeGuard([&] { dm->SetCurrentBrand(brandBefore, brandNameBefore); });
    dm->SetCurrentBrand(0, QString());
    QTest::mouseClick(w.btn_jovair, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A főmenüben válasszon márkát!"));
    EXPECT_EQ(asked.customerId, 0);
    dm->SetCurrentBrand(1, serverValue(QStringLiteral("select brand from ncar_brand where brand_id = 1")));
    QTest::mouseClick(w.btn_jovair, Qt::LeftButton);
    EXPECT_EQ(asked.customerId, 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(asked.prefix, QStringLiteral("SZL"));
    // The server formats the expected number too, so the test does not repeat the numbering
    // format.
    EXPECT_EQ(asked.deliveryNoteNumber,
              serverValue(QStringLiteral("select prefix_str('SZL', 2026, 99304) from dual")));
    EXPECT_TRUE(asked.editable);
    // The number of the returned note is put into the box and searched. The note is 350 days old,
    // so it is found because the dates were cleared above.
    EXPECT_EQ(w.e_vou_from->text(),
              serverValue(QStringLiteral("select prefix_str('SZL', 2026, 99306) from dual")));
    EXPECT_EQ(ids(w), QList<int>{99306});
}

TEST_F(ShipmentListTest, TheChooserHandsBackTheChosenNotes)
{
    QList<int> listed;
    OnModal<Tshipment_frm> chooser([&](Tshipment_frm *w) {
        EXPECT_FALSE(w->B_new_rec->isVisible());
        EXPECT_FALSE(w->b_storno->isVisible());
        EXPECT_TRUE(w->b_ok->isVisible());
        // The customer and the not-invoiced filter come from the caller and are locked, so the
        // user cannot choose notes beyond the request.
        EXPECT_FALSE(w->ce_customer->isEnabled());
        EXPECT_FALSE(w->chk_not_invoiced->isEnabled());
        // searchAtShow starts the search with the window, so the result is waited for and not
        // asked for with a click.
        QIRO_WAIT_TRUE(w->Result()->Active(), 5000);
        listed = ids(*w);
        w->bt_allitem->click();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    TShipmentNotesChoice choice;
    choice.moveType = 11;
    choice.customerId = 1;
    choice.onlyNotInvoiced = true;
    choice.searchAtShow = true;
    choice.dateFrom = QDate(2025, 12, 1);
    ASSERT_TRUE(TPartsServices::ChooseShipmentNotes(choice)) << dialogs.messages().join(u'|').toStdString();
    // Demo notes of the customer may be listed too; the seeded ones not invoiced are.
    EXPECT_TRUE(listed.contains(99304) && listed.contains(99306));
    // 99305 has the same customer but is a service note and so not of type 11.
    EXPECT_FALSE(listed.contains(99305));
    EXPECT_TRUE(choice.chosen.contains(99304) && choice.chosen.contains(99306));
    EXPECT_EQ(choice.chosen.size(), listed.size());
}

// "Gyűjtő számlát készít": the customer's notes not yet invoiced gathered into one
// temporary invoice that opens in the sales invoice; a note another voucher took in the
// meantime stops the gathering with nothing left behind.
TEST_F(ShipmentListTest, NotesGatherIntoOneInvoiceUnlessOneIsTaken)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int brandBefore = dm->CurrentBrandId();
    const QString brandNameBefore = dm->CurrentBrandName();
    const auto restore = qScopeGuard([&] { dm->SetCurrentBrand(brandBefore, brandNameBefore); });
    dm->SetCurrentBrand(1, serverValue(QStringLiteral("select brand from ncar_brand where brand_id = 1")));
    // The count is compared after each refusal: a gathering that stops must not leave a temporary
    // head behind.
    const QString headsBefore = serverValue(QStringLiteral("select count(*) from move_temp_head"));
    // A note in euro: without today's rate nothing is gathered.
    const QString today = dm->GetServerDateTime().date().toString(Qt::ISODate);
    serverSql(QStringLiteral("update shipment_head set currency_id = 2 where shipment_id = 99306"));
    // Compares the first ten characters, the date part, so a rate stored with any time of day is
    // removed. Today is the server's date, as it may differ from that of the test machine.
    serverSql(QStringLiteral("delete from rate where currency_id = 2 and substr(curr_date, 1, 10) = '%1'")
                  .arg(today));
    {
        // The second argument and PrepareChoice set the window up as a chooser; it is shown
        // without exec, so the test drives it directly.
        Tshipment_frm w(nullptr, true);
        TShipmentNotesChoice choice;
        choice.moveType = 11;
        choice.customerId = 1;
        choice.onlyNotInvoiced = true;
        w.PrepareChoice(choice);
        w.show();
        ownRows(w);
        noDates(w);
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        QTest::mouseClick(w.bt_allitem, Qt::LeftButton);
        ASSERT_TRUE(w.b_gatherer_invoice->isEnabled());
        bool opened = false;
        // Answers the large question window if it comes up; the test does not require it to.
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        // Would catch an invoice that opened in spite of the missing rate, and closes it so that
        // the click returns.
        OnModal<Tsell_frm> invoice([&](Tsell_frm *f) {
            opened = true;
            f->reject();
        });
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w.b_gatherer_invoice, Qt::LeftButton);
        const QString told = dialogs.messages().mid(before).join(u'|');
        EXPECT_FALSE(opened);
        EXPECT_TRUE(told.contains(QStringLiteral("A(z) EUR devizának nincs"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("Törzsadatok/Árfolyam"))) << told.toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head")), headsBefore);
    }
    // With a rate for today the currency no longer stands in the way, and the two passes below
    // differ by the taken line alone.
    serverSql(QStringLiteral("insert into rate (rate_id, currency_id, curr_date, rate) values (99306, 2, '%1 "
                             "00:00:00', 395)")
                  .arg(today));
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken ? "taken" : "free");
        Tshipment_frm w(nullptr, true);
        TShipmentNotesChoice choice;
        choice.moveType = 11;
        choice.customerId = 1;
        choice.onlyNotInvoiced = true;
        w.PrepareChoice(choice);
        w.show();
        ownRows(w);
        noDates(w);
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        ASSERT_EQ(ids(w), (QList<int>{99304, 99306})) << dialogs.messages().join(u'|').toStdString();
        QTest::mouseClick(w.bt_allitem, Qt::LeftButton);
        ASSERT_TRUE(w.b_gatherer_invoice->isEnabled());
        if (taken)
            serverSql(
                QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                               "quantity, sh_item_id) values (99309, 1, 8, 99, 0, 99304)"));
        QString lines;
        bool opened = false;
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        OnModal<Tsell_frm> invoice([&](Tsell_frm *f) {
            opened = true;
            // Read while the invoice is open. A line without sh_item_id is written as m: 99306 has
            // no parts and gives m, then 99304 gives m and its part line, in all m,m,99304.
            lines = serverValue(
                QStringLiteral("select group_concat(nvl(to_char(sh_item_id), 'm'), ',') from (select "
                               "* from move_temp_item where temp_head_id = %1 order by item_no)")
                    .arg(f->temp_head_id));
            f->reject();
        });
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w.b_gatherer_invoice, Qt::LeftButton);
        const QString told = dialogs.messages().mid(before).join(u'|');
        EXPECT_EQ(opened, !taken) << told.toStdString();
        if (taken) {
            EXPECT_TRUE(told.contains(QStringLiteral("számlázott vagy más vevőé"))) << told.toStdString();
            EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head")), headsBefore);
            // Removed, so that the second pass finds the same note free.
            serverSql(QStringLiteral("delete from move_temp_item where temp_id = 99309"));
        } else {
            // Each note (the older first) as a memo line naming it, then its part lines.
            EXPECT_EQ(lines, QStringLiteral("m,m,99304")) << told.toStdString();
        }
    }
}

// A stock voucher is cancelled with the memo and date the user gives; an inter-site move
// out already taken in, and one in whose parts have left the store, stay.
TEST_F(ShipmentListTest, AStockVoucherIsCancelledUnlessItsPartsMovedOn)
{
    serverSql(QStringLiteral(
        "insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, prefix_id, "
        "movetype, in_out_flag, voucher_date, site_id, memo) values (99307, 'TQXD', 2026, 1, "
        "99307, 26, 2, date('now', '-8 days') || ' 00:00:00', 1, 'H4TESZT ki')"));
    // One filter came in from the carrier; one went out to another site, one taken in there.
    serverSql(QStringLiteral(
        "insert into storemove (storemove_id, voucher_id, item_no, art_id, quantity, movetype_id, "
        "move_date, from_storetype_id, from_id, to_site, to_storetype_id, to_stock_id, to_id, "
        "certified_quantity) values (99301, 99301, 1, 99301, 1, 25, date('now') || ' 00:00:00', 2, 3, 1, "
        "1, 1, 1, null), (99307, 99307, 1, 99301, 1, 26, date('now', '-8 days') || ' 00:00:00', 1, 1, 2, 2, null, "
        "3, 1)"));
    serverSql(
        QStringLiteral("insert into zsm_record_right (user_id, table_id, record_id, write_right) values (1, "
                       "'MOVETYPES', 26, 'y')"));
    // The order matters: the last case really cancels 99301, on which the second case depends. An
    // empty told means that no message is compared.
    const struct
    {
        const char *name, *number, *stock, *told;
        bool reversed;
    } cases[] = {
        {"taken in at the other site", "TQXD-2026/1", "10", "átvették", false},
        {"its part left the store", "TQXA-2026/1", "0", "nem sztornózható", false},
        {"an inter-site move in", "TQXA-2026/1", "10", "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The stock decides the outcome for TQXA-2026/1: its one filter can go back out of 10, but
        // not out of 0.
        serverSql(QStringLiteral("update store set quantyty = %1 where store_id = 99301")
                      .arg(QLatin1String(c.stock)));
        Tshipment_frm w;
        w.show();
        ownRows(w);
        noDates(w);
        search(w, QString::fromLatin1(c.number));
        ASSERT_EQ(w.Result()->RecordCount(), 1);
        ASSERT_TRUE(w.b_storno->isEnabled());
        QString memoDate;
        // Armed in all three cases, while answered() tells whether the memo was asked for: a
        // refused cancellation stops before this window.
        OnModal<Tstornol_memo_frm> memo([&](Tstornol_memo_frm *m) {
            memoDate = m->de_storno_date->date().toString(Qt::ISODate);
            qiro::test::typeText(m->Edit1, QStringLiteral("Téves átadás"));
            QTest::mouseClick(m->bOk, Qt::LeftButton);
        });
        const qsizetype before = dialogs.messages().size();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w.b_storno, Qt::LeftButton);
        const QString told = dialogs.messages().mid(before).join(u'|');
        if (*c.told) {
            EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << told.toStdString();
        }
        EXPECT_EQ(memo.answered(), c.reversed) << told.toStdString();
        const QString reversal =
            serverValue(QStringLiteral("select voucher_id from voucher where vou_std_id = %1")
                            .arg(c.reversed ? 99301 : 99307));
        if (!c.reversed) {
            EXPECT_EQ(reversal, QStringLiteral("<none>"));
            // Covers both vouchers, so the second case, which is about 99301, is checked as well.
            EXPECT_EQ(serverValue(
                          QStringLiteral("select count(*) from voucher where vou_std_id in (99301, 99307)")),
                      QStringLiteral("0"));
            continue;
        }
        // The date offered is the voucher's own; the memo goes on the reversal.
        EXPECT_EQ(memoDate, qiro::ClockToday().toString(Qt::ISODate));
        ASSERT_NE(reversal, QStringLiteral("<none>")) << told.toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select memo from voucher where voucher_id = %1").arg(reversal)),
                  QStringLiteral("Téves átadás"));
        // The cancelled receipt takes its filter out again: 10 - 1 = 9.
        EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 99301")),
                  QStringLiteral("9"));
        EXPECT_FALSE(w.b_storno->isEnabled());
    }
}

// "New" offers the prefixes of the documents it starts; an inter-site move out opens its
// voucher, and the written voucher is then searched by its number. The menu item opens the
// same list.
TEST_F(ShipmentListTest, NewStartsTheChosenDocument)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int brandBefore = dm->CurrentBrandId();
    const QString brandNameBefore = dm->CurrentBrandName();
    const auto restore = qScopeGuard([&] { dm->SetCurrentBrand(brandBefore, brandNameBefore); });
    dm->SetCurrentBrand(1, serverValue(QStringLiteral("select brand from ncar_brand where brand_id = 1")));
    // Type 26 has no write right in the fixture; it is added here for the prefix TQXD.
    serverSql(
        QStringLiteral("insert into zsm_record_right (user_id, table_id, record_id, write_right) values (1, "
                       "'MOVETYPES', 26, 'y')"));
    TSiteMoveVoucherRequest asked;
    // Takes the place of the voucher window. It reports 99301 as written whatever prefix was asked
    // for, which is why the list later searches a TQXA number although TQXD was chosen.
    TSlotOverride open(TPartsServices::OpenSiteMoveVoucherSlot(), [&](TSiteMoveVoucherRequest &r) {
        asked = r;
        r.voucherId = 99301;
        return true;
    });
    QStringList offered;
    bool listed = false;
    OnModal<Tshipment_frm> list([&](Tshipment_frm *w) {
        listed = true;
        ASSERT_TRUE(w->B_new_rec->isEnabled());
        OnModal<TPrefix_chose_frm> chooser([&](TPrefix_chose_frm *c) {
            // CurrentChoice speaks of the focused row, so each row is focused in turn to collect
            // what is offered.
            for (int row = 0; row < c->tv->RowCount(); ++row) {
                c->tv->SetFocusedRowIndex(row);
                TPrefixChoice choice;
                offered << c->CurrentChoice(choice);
            }
            // Goes through the rows again and stops with TQXD focused, the row that Ok then takes.
            for (int row = 0; row < c->tv->RowCount(); ++row) {
                c->tv->SetFocusedRowIndex(row);
                TPrefixChoice choice;
                if (c->CurrentChoice(choice) == QStringLiteral("TQXD"))
                    break;
            }
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
            // If Ok did not close the chooser it is closed here; otherwise the key press that
            // opened it would not return.
            if (c->isVisible())
                c->reject();
        });
        // Insert in the grid stands for New. The call returns after the chooser and the voucher
        // step are over, so the results can be read on the next lines.
        QTest::keyClick(w->DBGrid1, Qt::Key_Insert);
        EXPECT_TRUE(chooser.answered());
        EXPECT_EQ(w->e_vou_from->text(),
                  serverValue(QStringLiteral("select prefix_str('TQXA', 2026, 1) from dual")));
        EXPECT_EQ(ids(*w), QList<int>{99301}) << dialogs.messages().join(u'|').toStdString();
        w->reject();
    });
    // Opens the window by name as the menu does and blocks until the callback rejects it.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tshipment_frm"), {}, QStringLiteral("parts")));
    EXPECT_TRUE(listed);
    EXPECT_EQ(asked.prefix, QStringLiteral("TQXD")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("TQXD")));
    EXPECT_TRUE(offered.contains(QStringLiteral("TQXA")));
    // A receipt with a supplier invoice is no prefix New starts.
    EXPECT_FALSE(offered.contains(QStringLiteral("TQXC")));
}

// "Bevételezés az alapszállítótól" opens a new receipt of the default supplier's prefix,
// and only under a brand of the main window.
TEST_F(ShipmentListTest, TheDefaultSuppliersReceiptNeedsABrand)
{
    serverSql(
        QStringLiteral("insert into zsm_record_right (user_id, table_id, record_id, write_right) values (1, "
                       "'MOVETYPES', 2, 'y')"));
    Tdata_mod *dm = Tdata_mod::Instance();
    const int brandBefore = dm->CurrentBrandId();
    const QString brandNameBefore = dm->CurrentBrandName();
    const auto restore = qScopeGuard([&] { dm->SetCurrentBrand(brandBefore, brandNameBefore); });
    QList<TReceiptVoucherRequest> asked;
    // Returning false reports that no receipt was written; the requests are collected to count
    // them.
    TSlotOverride open(TPartsServices::OpenReceiptVoucherSlot(), [&](TReceiptVoucherRequest &r) {
        asked << r;
        return false;
    });
    Tshipment_frm w;
    w.show();
    ASSERT_TRUE(w.b_def_supl_rece->isVisible());
    dm->SetCurrentBrand(0, QString());
    QTest::mouseClick(w.b_def_supl_rece, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A főmenüben válasszon márkát!"));
    EXPECT_TRUE(asked.isEmpty());
    dm->SetCurrentBrand(1, serverValue(QStringLiteral("select brand from ncar_brand where brand_id = 1")));
    QTest::mouseClick(w.b_def_supl_rece, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1) << dialogs.messages().join(u'|').toStdString();
    // The prefix is compared with the server's own answer and with the literal BEV, so two equal
    // but empty values would not pass.
    EXPECT_EQ(asked.first().prefix,
              serverValue(QStringLiteral("select def_supl_prefix(null, null) from dual")));
    EXPECT_EQ(asked.first().prefix, QStringLiteral("BEV"));
    EXPECT_EQ(asked.first().voucherId, 0);
}

// "Print" hands the grid to the list print with the filters as its subtitle; "&XLS file"
// exports it without one.
TEST_F(ShipmentListTest, ThePrintNamesTheFiltersTheExportNone)
{
    QList<TGridExportPrintArgs> shown;
    // Installing a handler returns the old one, which the guard puts back, because this one refers
    // to local variables of the test.
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&](const TGridExportPrintArgs &args) { shown << args; });
    const auto restore = qScopeGuard([previous] { SetGridExportPrintHandler(previous); });
    Tshipment_frm w;
    w.show();
    ownRows(w);
    noDates(w);
    w.cdb_movetype->setCurrentIndex(w.cdb_movetype->findData(11));
    search(w, QStringLiteral("SZL-2026/99304"));
    ASSERT_TRUE(w.b_print->isEnabled());
    QTest::mouseClick(w.b_print, Qt::LeftButton);
    QTest::mouseClick(w.ZButton3, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(0).control, w.DBGrid1);
    EXPECT_EQ(shown.at(0).title, w.windowTitle());
    // %2 appears twice since the upper number followed the lower. The memo is filled in as well,
    // but the expected subtitle has no part for it.
    EXPECT_EQ(shown.at(0).reportTitle,
              QStringLiteral("Mozgásnem: %1; Bizonylat szám: %2 - %2; ")
                  .arg(w.cdb_movetype->currentText(), QStringLiteral("SZL-2026/99304")));
    EXPECT_TRUE(shown.at(0).printAllowed);
    EXPECT_TRUE(shown.at(1).reportTitle.isEmpty());
    EXPECT_FALSE(shown.at(1).printAllowed);
    EXPECT_TRUE(shown.at(1).exportAllowed);
}

// A customer's name typed and left is looked up (a single match taken at once), and the
// search then lists only that customer's documents.
TEST_F(ShipmentListTest, ANameTypedAndLeftIsLookedUp)
{
    serverSql(
        QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                       "(99310, 'Zsákfalvi Teszt Elek', '6720', 'Szeged', 'Kárász u. 9.')"));
    serverSql(QStringLiteral("update shipment_head set cus_id = 99310 where shipment_id = 99304"));
    // The whole name is typed: no chooser on the way.
    serverSql(QStringLiteral("update system_params set num_value = 0 where code = 'auto_cussearch_char'"));
    // The parameter was changed in the database after the login, so the cached copy has to be
    // reloaded to take effect.
    dm->ReloadSysParamCache();
    Tshipment_frm w;
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    // Would close a chooser that opened against expectation; answered() staying false shows that
    // the single match was taken without one.
    OnModal<TfrmCustomer> chooser([](TfrmCustomer *c) { c->reject(); });
    w.ce_customer->setFocus();
    qiro::test::typeText(w.ce_customer, QStringLiteral("Zsákfalvi"));
    // Moving the focus away starts the lookup, and the wait ends when the typed fragment has been
    // replaced by the customer found.
    w.e_memo->setFocus();
    QIRO_WAIT_TRUE(w.ce_customer->text() != QStringLiteral("Zsákfalvi"), 5000);
    EXPECT_FALSE(chooser.answered());
    EXPECT_TRUE(w.ce_customer->text().contains(QStringLiteral("Zsákfalvi Teszt Elek")))
        << w.ce_customer->text().toStdString();
    qiro::test::typeText(w.e_memo, QStringLiteral("h4teszt"));
    noDates(w);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    EXPECT_EQ(ids(w), QList<int>{99304}) << dialogs.messages().join(u'|').toStdString();
}

// The customer chooser opens as soon as the search length of a name is typed; the customer
// taken there is the one the search lists the documents of.
TEST_F(ShipmentListTest, TheSearchLengthOfANameOpensTheChooser)
{
    serverSql(
        QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                       "(99310, 'Zsákfalvi Teszt Elek', '6720', 'Szeged', 'Kárász u. 9.'), (99311, "
                       "'Zsákos Teszt Ödön', '6720', 'Szeged', 'Kárász u. 11.')"));
    serverSql(QStringLiteral("update shipment_head set cus_id = 99310 where shipment_id = 99304"));
    // Sets the length to five: Zsák has four characters and opens nothing, the fifth opens the
    // chooser.
    serverSql(QStringLiteral("update system_params set num_value = 5 where code = 'auto_cussearch_char'"));
    dm->ReloadSysParamCache();
    Tshipment_frm w;
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    {
        // The block ends the life of the first callback, which rejects, before the one that
        // presses Ok is armed.
        int opened = 0;
        OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
            ++opened;
            c->reject();
        });
        w.ce_customer->setFocus();
        // Two names begin so: the fifth character shows the chooser.
        qiro::test::typeText(w.ce_customer, QStringLiteral("Zsák"));
        EXPECT_EQ(opened, 0);
        qiro::test::typeText(w.ce_customer, QStringLiteral("o"));
        EXPECT_EQ(opened, 1);
    }
    // One name begins so: the chooser shows it and Ok takes it.
    bool okEnabled = false;
    OnModal<TfrmCustomer> single([&](TfrmCustomer *c) {
        okEnabled = c->b_ok->isEnabled();
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
    });
    // After a modal window has closed, activation may not return by itself, and typed text needs a
    // focused field in an active window.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(w.isActiveWindow());
    w.ce_customer->setFocus();
    w.ce_customer->clear();
    ASSERT_TRUE(w.ce_customer->hasFocus());
    qiro::test::typeText(w.ce_customer, QStringLiteral("Zsákf"));
    EXPECT_TRUE(single.answered());
    EXPECT_TRUE(okEnabled);
    EXPECT_TRUE(w.ce_customer->text().contains(QStringLiteral("Zsákfalvi Teszt Elek")))
        << w.ce_customer->text().toStdString();
    w.e_memo->setFocus();
    qiro::test::typeText(w.e_memo, QStringLiteral("h4teszt"));
    noDates(w);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    EXPECT_EQ(ids(w), QList<int>{99304}) << dialogs.messages().join(u'|').toStdString();
}

// Dropping down a list of the criteria takes Search's default, so that Enter picks the item.
TEST_F(ShipmentListTest, ADroppedListTakesSearchsDefault)
{
    Tshipment_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The cast gives the list elements one common type, which the deduction of the braced list
    // requires.
    for (QComboBox *combo : {static_cast<QComboBox *>(w.cdb_movetype), w.dbc_site, w.dbc_other_site}) {
        w.e_memo->setFocus();
        qiro::test::typeText(w.e_memo, QStringLiteral("x"));
        ASSERT_TRUE(w.b_search->isDefault()) << combo->objectName().toStdString();
        combo->showPopup();
        QIRO_WAIT_TRUE(combo->view()->isVisible(), 5000);
        EXPECT_FALSE(w.b_search->isDefault()) << combo->objectName().toStdString();
        combo->hidePopup();
        // Another item chosen asks for a search again.
        combo->setCurrentIndex(combo->currentIndex() == 1 ? 2 : 1);
        EXPECT_TRUE(w.b_search->isDefault()) << combo->objectName().toStdString();
    }
}

// An importer's installation that sends its delivery notes to one dealer: the dealer's
// notes get "Dealernek elküld", which hands the note to the dealer's system.
class ShipmentDealerTest : public ShipmentListTest
{
protected:
    void beforeLogin() override
    {
        serverSql(QStringLiteral("update system_params set num_value = 4 where code = 'SYSTEM_TYPE'"));
        // Set through the hook and so before the login; PEL_PLV_customer names customer 1, whose
        // notes the fixture seeds.
        serverSql(QStringLiteral("update system_params set num_value = 1 where code = 'PEL_PLV_customer'"));
        // The importer connection shows the importer's menu.
        serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'qiroconnect_enabled'"));
        serverSql(QStringLiteral(
            "insert into zsm_user_right (user_id, function_code) values (1, 'yrc_buyer_order')"));
    }
    // The button depends on an entry of the main menu, so the main window is needed; the failure
    // text below prints both conditions.
    bool withMainWindow() const override { return true; }
};

TEST_F(ShipmentDealerTest, TheDealersNoteGoesToTheDealer)
{
    Tshipment_frm w;
    w.show();
    ownRows(w);
    noDates(w);
    w.cdb_movetype->setCurrentIndex(w.cdb_movetype->findData(11));
    search(w, QStringLiteral("SZL-2026/99304"));
    ASSERT_EQ(ids(w), QList<int>{99304});
    ASSERT_TRUE(w.b_send2PLV->isVisible())
        << TMainForm::Instance()->MenuItemVisible(QStringLiteral("Pellora1")) << " "
        << Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("PEL_PLV_customer"));
    QTest::mouseClick(w.b_send2PLV, Qt::LeftButton);
    EXPECT_NE(
        serverValue(QStringLiteral("select plv_sent_date from shipment_head where shipment_id = 99304")),
        QStringLiteral("<none>"));
    // One dated note in the whole table, so no other note was sent along.
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from shipment_head where plv_sent_date is not null")),
        QStringLiteral("1"));
    // Another customer's note is not the dealer's.
    serverSql(QStringLiteral("update shipment_head set cus_id = 2 where shipment_id = 99304"));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    // The customer was changed in the database and no criterion in the window, so the memo is
    // typed again to enable Search.
    w.e_memo->clear();
    qiro::test::typeText(w.e_memo, QStringLiteral("h4teszt"));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(ids(w), QList<int>{99304});
    EXPECT_FALSE(w.b_send2PLV->isVisible());
}

// With the main window's brand selector the brand filter starts on the session's brand, and
// only the documents under that brand's prefixes are listed until it is unchecked.
class ShipmentBrandTest : public ShipmentListTest
{
protected:
    bool withMainWindow() const override { return true; }
};

TEST_F(ShipmentBrandTest, TheBrandFilterStartsOnTheSessionsBrand)
{
    // Both prefixes are listed under type 25 but belong to different brands, so the brand filter
    // alone can separate 99301 from 99302.
    serverSql(QStringLiteral("insert into prefix_brand (prefix_id, brand_id) values (99301, 2), (99302, 3)"));
    const int brandBefore = dm->CurrentBrandId();
    const QString brandNameBefore = dm->CurrentBrandName();
    const auto restore = qScopeGuard([&] { dm->SetCurrentBrand(brandBefore, brandNameBefore); });
    // Set before the window is built, since the filter takes the session's brand at the start.
    dm->SetCurrentBrand(2, serverValue(QStringLiteral("select brand from ncar_brand where brand_id = 2")));
    Tshipment_frm w;
    w.show();
    ASSERT_FALSE(w.dbc_brands->isHidden());
    QStringList checked;
    for (int i = 0; i < w.dbc_brands->count(); ++i)
        if (w.dbc_brands->item(i)->checkState() == Qt::Checked)
            checked << w.dbc_brands->item(i)->text();
    EXPECT_EQ(checked, QStringList{QStringLiteral("KIA")});
    ownRows(w);
    noDates(w);
    w.cdb_movetype->setCurrentIndex(w.cdb_movetype->findData(25));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    EXPECT_EQ(ids(w), QList<int>{99301}) << dialogs.messages().join(u'|').toStdString();
    // With nothing checked there is no brand restriction, as with the empty condition of the rules
    // test.
    for (int i = 0; i < w.dbc_brands->count(); ++i)
        w.dbc_brands->item(i)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    EXPECT_EQ(ids(w), (QList<int>{99301, 99302}));
}

} // namespace
