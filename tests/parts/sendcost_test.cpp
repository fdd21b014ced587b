// Booking the stock changes of a store closing against the reference server: the closing
// found up to a date with its counts, the booking with and without the store's changes, a
// closing booked already (shown, and refused by the server when booked meanwhile), and a
// date before every closing, which leaves nothing to book; the posted bookings found by
// number, down to the voucher of a move, and queued for the accounting.

#include "chooserfixture.h"
#include "qtwait.h"
#include "../vehiclesales/waitwindowwatch.h"

#include "invoicing/intvoucher/intvoucherform.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/elabe/costdetails.h"
#include "parts/elabe/sendcost.h"
#include "base/langtext.h"
#include "controls/zdateutils.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

using choosertest::OnModal;

namespace {

class SendCostTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Two closings after every other one; a receipt of each closing's period.
        serverSql(QStringLiteral("insert into store_close_head (store_close_id, stock_id, close_date) values "
                                 "(89601, 1, '2030-01-31 23:59:59'), (89602, 1, '2030-02-28 23:59:59')"));
        serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                                 "movetype) values (89601, 'QB', 2030, 1, 2)"));
        // The January receipt is certified in full (2 of 2), the February one not at all (0 of 3).
        // At 1000 apiece they are worth 2000 and 3000, the values the booking items are compared
        // with.
        serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, "
                                 "certified_purchprice, movetype_id, move_date, certified_quantity, storeprice) values "
                                 "(89601, 89601, 1, 2, 1000, 2, '2030-01-10 10:00:00', 2, 1000), "
                                 "(89602, 89601, 1, 3, 1000, 2, '2030-02-10 10:00:00', 0, 1000)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }

    // Selecting the old text first makes the typed date replace it. The date is typed and not set,
    // so the box reacts as it does to a user and the buttons follow.
    static void chooseDate(Tsend_cost_frm *w, const QString &date)
    {
        w->dbc_date->setFocus();
        w->dbc_date->lineEdit()->selectAll();
        qiro::test::typeText(w->dbc_date->lineEdit(), date);
    }
};

TEST_F(SendCostTest, BooksTheLatestClosingOnceWithOrWithoutTheStoresChanges)
{
    // Counted before anything is booked, since the database may hold other unbooked moves besides
    // the two seeded ones. The January booking leaves the number as it is because it books no
    // items.
    const QString bookable = serverValue(QStringLiteral(
        "select count(*) from storemove m where m.move_date <= '2030-02-28 23:59:59' and not exists (select 1 from "
        "booking_items b where b.storemove_id = m.storemove_id)"));
    QStringList seen;
    // ShowSendCost blocks until the window closes, so the steps are armed first and append what
    // they see to a list compared in one go afterwards.
    OnModal<Tsend_cost_frm> user([&](Tsend_cost_frm *w) {
        // Before every closing: nothing found, nothing to book.
        chooseDate(w, QStringLiteral("1990.01.01"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        seen << QString::number(w->closingId()) + QString::number(w->b_ok->isEnabled());
        // The January closing, booked without the store's changes.
        chooseDate(w, QStringLiteral("2030.02.15"));
        // A changed date turns Search on but leaves OK off, which reads as 10: a closing has to be
        // looked up before it can be booked.
        seen << QString::number(w->b_search->isEnabled()) + QString::number(w->b_ok->isEnabled());
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // The latest closing not after the date is taken, so February 15 leads to the one of
        // January 31. The empty memo after the bar stands for not booked yet.
        seen << QString::number(w->closingId()) + u'|' + w->e_memo->text();
        w->cb_store->setChecked(false);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        // A successful booking closes the window by itself, hence no reject here.
        seen << QString::number(w->isVisible());
    });
    EXPECT_TRUE(ShowSendCost());
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("89601|"),
                                 QStringLiteral("0")}));
    EXPECT_EQ(serverValue(QStringLiteral("select booked from store_close_head where store_close_id = 89601")),
              QStringLiteral("x"));
    // The left join keeps the head although it has no items; an inner join would return nothing.
    // One booking of value 0 is what remains when the store's changes are left out.
    EXPECT_EQ(serverValue(QStringLiteral("select count(distinct h.booking_id) || '|' || max(h.value) from booking_head h left join "
                                         "booking_items i on i.booking_id = h.booking_id where h.store_close_id = "
                                         "89601")),
              QStringLiteral("1|0"));
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("KV-2030/")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();

    // Booked already: shown so, and OK stays off; February's closing books the store's
    // changes up to its date, the receipt not certified included.
    seen.clear();
    OnModal<Tsend_cost_frm> again([&](Tsend_cost_frm *w) {
        chooseDate(w, QStringLiteral("2030.02.15"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        seen << w->e_memo->text() + u'|' + QString::number(w->b_ok->isEnabled());
        chooseDate(w, QStringLiteral("2030.03.01"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        seen << QString::number(w->closingId()) + u'|' + w->e_feladhato->text() + u'|' + w->e_igazolatlan->text() +
                    u'|' + QString::number(w->b_ok->isEnabled());
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowSendCost());
    ASSERT_TRUE(again.answered());
    // Stops here when a step was missed, because the at() calls below need both entries.
    ASSERT_EQ(seen.size(), 2);
    // The ending |0 is two characters long, so a longer text means that the memo says something
    // about the earlier booking.
    EXPECT_TRUE(seen.at(0).endsWith(QStringLiteral("|0")) && seen.at(0).size() > 2) << seen.at(0).toStdString();
    // The number of moves not certified depends on the rest of the database, so the comparison
    // ends before it.
    EXPECT_TRUE(seen.at(1).startsWith(QStringLiteral("89602|") + bookable + u'|')) << seen.at(1).toStdString();
    // Both receipts are booked under February, the January one too, as the earlier booking skipped
    // it: 2 x 1000 and 3 x 1000.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(i.storemove_id || ':' || i.value, ',') from booking_head "
                                         "h join booking_items i on i.booking_id = h.booking_id where h.store_close_id "
                                         "= 89602 and i.storemove_id in (89601, 89602)")),
              QStringLiteral("89601:2000,89602:3000"))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(SendCostTest, AClosingBookedMeanwhileIsRefusedAndTheWindowStays)
{
    bool stays = false;
    OnModal<Tsend_cost_frm> user([&](Tsend_cost_frm *w) {
        chooseDate(w, QStringLiteral("2030.03.01"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // Changes the row behind the window after the search. The window still holds what it found
        // and keeps OK enabled, so the refusal has to come from the server.
        serverSql(QStringLiteral("update store_close_head set booked = 'x' where store_close_id = 89602"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        // Read before the reject, which would hide the window in any case.
        stays = w->isVisible();
        w->reject();
    });
    EXPECT_TRUE(ShowSendCost());
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(stays);
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("már fel vannak adva")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from booking_head where store_close_id = 89602")),
              QStringLiteral("0"));
}

// In the date box Enter belongs to the box: Search stops being the default button there,
// and is the default again once the list of closing dates closes, a date picked or not
// (or once the box is left).
TEST_F(SendCostTest, TheDateBoxHoldsTheDefaultUntilItsListCloses)
{
    QString seen;
    OnModal<Tsend_cost_frm> user([&](Tsend_cost_frm *w) {
        // Focus moves in an active window alone, so the window is activated and each change is
        // waited for before the default button is read.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->cb_store->setFocus();
        QIRO_WAIT_TRUE(w->cb_store->hasFocus(), 5000);
        // The three digits are the default state with the focus on a check box, in the date box,
        // and in the date box after its list was closed: 1, 0, 1.
        seen += QString::number(w->b_search->isDefault());
        w->dbc_date->setFocus();
        QIRO_WAIT_TRUE(w->dbc_date->hasFocus(), 5000);
        seen += QString::number(w->b_search->isDefault());
        w->dbc_date->showPopup();
        QIRO_WAIT_TRUE(w->dbc_date->view()->isVisible(), 5000);
        // Escape closes the list without a choice, and no other control is given the focus; the
        // default comes back through the closing of the list and not through leaving the box.
        QTest::keyClick(w->dbc_date->view(), Qt::Key_Escape);
        QIRO_WAIT_TRUE(!w->dbc_date->view()->isVisible(), 5000);
        seen += QString::number(w->b_search->isDefault());
        w->reject();
    });
    EXPECT_TRUE(ShowSendCost());
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(seen, QStringLiteral("101"));
}

// The search and the booking each run under the shared wait window with its own text, and
// neither leaves it on screen, the booking refused by the server included.
TEST_F(SendCostTest, SearchAndBookingRunUnderTheWaitWindow)
{
    QStringList texts;
    // Starts as true, so a check that was not reached fails the test.
    bool leftAfterSearch = true, leftAfterRefusal = true;
    OnModal<Tsend_cost_frm> user([&](Tsend_cost_frm *w) {
        vhcsalestest::TWaitWindowWatch watch;
        chooseDate(w, QStringLiteral("2030.03.01"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // Asked directly after the click returns, so a window left over from the search cannot be
        // mistaken for one of the booking.
        leftAfterSearch = vhcsalestest::TWaitWindowWatch::anyLeftOpen();
        serverSql(QStringLiteral("update store_close_head set booked = 'x' where store_close_id = 89602"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        leftAfterRefusal = vhcsalestest::TWaitWindowWatch::anyLeftOpen();
        // The watch lives inside the callback, so its texts are copied out before it ends.
        texts = watch.texts;
        w->reject();
    });
    EXPECT_TRUE(ShowSendCost());
    ASSERT_TRUE(user.answered());
    // Compares the whole list: one text for the search, one for the booking, in that order. They
    // are looked up by the ids, so the session's language does not matter.
    EXPECT_EQ(texts, (QStringList{GetLangText(1004800, QStringLiteral("Zárási adatok lekérdezése...")),
                                  GetLangText(1004801, QStringLiteral("Készletváltozások feladása..."))}));
    EXPECT_FALSE(leftAfterSearch);
    EXPECT_FALSE(leftAfterRefusal);
}

} // namespace

namespace {

class CostDetailsTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Makes QK a known prefix, which the number boxes need before they search; the test's XQZ
        // has no such row.
        serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, "
                                 "description) values (89610, 'QK', 1, 0, 0, 'Teszt könyvelés')"));
        // Serial 6 lies just outside the range 5 to 5 searched later and must not be listed with
        // it.
        serverSql(QStringLiteral("insert into booking_head (booking_id, booking_prefix, booking_year, booking_serial, "
                                 "booking_date, cre_date, value) values "
                                 "(89610, 'QK', 2030, 5, '2030-01-31 23:59:59', '2030-02-01 08:00:00', 5000), "
                                 "(89611, 'QK', 2030, 6, '2030-02-28 23:59:59', '2030-03-01 08:00:00', 700)"));
        serverSql(QStringLiteral("insert into booking_sent (booking_sent_id, booking_id, item_no, def_in_out, value, "
                                 "ej, movetype, site_id) values (89610, 89610, 2, 1, 5000, 1, 2, 1), "
                                 "(89611, 89610, 99, 1, 0, 1, 2, 1)"));
        serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                                 "movetype) values (89611, 'QB', 2030, 11, 2)"));
        serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, movetype_id, "
                                 "move_date) values (89611, 89611, 1, 2, 2, '2030-01-10 10:00:00'), "
                                 "(89612, 89611, 2, 3, 2, '2030-01-11 10:00:00')"));
        serverSql(QStringLiteral("insert into booking_items (booking_item_id, booking_id, storemove_id, item_no, "
                                 "item_no_1, value) values (89611, 89610, 89611, 2, 2, 2000), "
                                 "(89612, 89610, 89612, 2, 2, 3000)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
};

TEST_F(CostDetailsTest, FindsABookingByItsNumberAndGoesDownToTheVoucherOfAMove)
{
    int viewed = 0;
    TPartsServices::ViewMoveVoucherFn previous = TPartsServices::ViewMoveVoucherSlot();
    TPartsServices::ViewMoveVoucherSlot() = [&viewed](QWidget *, int voucher) { viewed = voucher; };
    // The slot outlives the test while the handler refers to its local variable. The guard puts
    // the old handler back on every way out, a failed ASSERT included, and before viewed is gone.
    const auto restore = qScopeGuard([previous] { TPartsServices::ViewMoveVoucherSlot() = previous; });
    QStringList seen;
    OnModal<Tcost_details_frm> user([&](Tcost_details_frm *w) {
        const auto cells = [](TZcxGridDBTableView *v, int column) {
            QStringList r;
            for (int row = 0; row < v->RowCount(); ++row)
                r << v->CellText(row, column);
            return r.join(u',');
        };
        // A prefix that does not exist searches nothing.
        qiro::test::typeText(w->e_vnum_from, QStringLiteral("XQZ/2030/1"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // The unknown prefix leaves the query unopened and Details off: 00.
        seen << QString::number(w->q_heads()->Active()) + QString::number(w->b_details->isEnabled());
        // The lower number alone: the upper follows it.
        w->e_vnum_from->clear();
        qiro::test::typeText(w->e_vnum_from, QStringLiteral("QK-2030/000005"));
        seen << w->e_vnum_to->text();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // Typing 5 in the lower box filled the upper one too, so the range is one number and one
        // head comes back.
        seen << cells(w->tv_heads, 0);
        QTest::mouseClick(w->b_details, Qt::LeftButton);
        // Details goes one page down per click: heads on page 0, lines on page 1, items on page 2.
        // The line numbers 2 and 99 show that the line without value is listed too.
        seen << QString::number(w->pages->currentIndex()) + u'|' + w->e_head_id->text() + u'|' +
                    cells(w->tv_sums, 1);
        QTest::mouseClick(w->b_details, Qt::LeftButton);
        seen << QString::number(w->pages->currentIndex()) + u'|' + cells(w->tv_items, 0) + u'|' +
                    QString::number(w->q_items()->RecordCount());
        // There is no page below the items, so this click hands the voucher of the focused move to
        // the slot, which receives 89611.
        QTest::mouseClick(w->b_details, Qt::LeftButton);
        // A line without value has no items.
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        w->tv_sums->SetFocusedRowIndex(1);
        QTest::mouseClick(w->b_details, Qt::LeftButton);
        // The page changes but its query stays closed: 20.
        seen << QString::number(w->pages->currentIndex()) + QString::number(w->q_items()->Active());
        // Close goes back one page at a time, from 2 to 0; a further one, on page 0, closes the
        // window.
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        seen << QString::number(w->pages->currentIndex());
        QTest::mouseClick(w->b_send, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        seen << QString::number(w->isVisible());
    });
    Tcost_details_frm window;
    window.exec();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("00"), QStringLiteral("QK-2030/000005"), QStringLiteral("QK-2030/000005"),
                                 QStringLiteral("1|QK-2030/000005|2,99"), QStringLiteral("2|QB-2030/000011,QB-2030/000011|2"),
                                 QStringLiteral("20"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(viewed, 89611);
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Bad prefix")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
    // The queue row carries the booking id and an ident made of the own site's code and the
    // booking number; the code is read from the server as it belongs to the installation.
    EXPECT_EQ(serverValue(QStringLiteral("select datastr || '|' || ident from changes_send where datatype = "
                                         "'STOCKCHANGE' and datastr = '89610'")),
              QStringLiteral("89610|") + serverValue(QStringLiteral("select get_site_code(self_site())")) +
                  QStringLiteral("-QK-2030/000005"));
}

// A line of subcontractor work: its divisions billed on a sales invoice and on an
// internal voucher with the supplier invoice that paid them, the internal voucher opened
// from its row; every subcontractor item of the period on its own tab.
TEST_F(CostDetailsTest, ALineOfSubcontractorWorkAndEveryItemOfThePeriod)
{
    serverSql(QStringLiteral("insert into booking_head (booking_id, booking_prefix, booking_year, booking_serial, "
                             "booking_date, cre_date, value) values (89620, 'QK', 2030, 7, '2030-03-31 23:59:59', "
                             "'2030-04-01 08:00:00', 1500)"));
    // The smallest existing brand id is used, so that the line has a brand with a name whatever
    // the brand table holds.
    serverSql(QStringLiteral("insert into booking_sent (booking_sent_id, booking_id, item_no, def_in_out, value, ej, "
                             "movetype, witype_id, site_id, customer_dealertype, servicetype, brand_id) values (89620, "
                             "89620, 95, 2, 1500, -1, null, 2, 1, 2, 2, (select min(brand_id) from ncar_brand))"));
    // 89620 is the supplier's invoice with its own number ALV-77, and 89621 the sales invoice on
    // which part of the work was billed.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, sup_inv_number, "
                             "perform_date) values (89620, 3, 'QSB', 1, 'QSB-2030/000020', 'ALV-77', '2030-03-02 "
                             "00:00:00'), (89621, 1, 'QSZ', 1, 'QSZ-2030/000021', null, '2030-03-05 00:00:00')"));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, "
                             "netto) values (89621, 89621, 7, 1, 'Teszt szélvédő munka', 1, 1000)"));
    serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                             "voucher_serial, voucher_date) values (89622, 'QBB', 2030, 22, '2030-03-07 00:00:00')"));
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, description, quantity, "
                             "value) values (89622, 89622, 1, 'Teszt futómű munka', 1, 500)"));
    // Each division fills one of invitem_id and intvitem_id: 1000 went to the sales invoice line,
    // 500 to the internal voucher line. Both name 89620 as the invoice that paid them, and
    // together they make up the 1500 of the booking.
    serverSql(QStringLiteral("insert into external_divide (ext_div_id, alv_cus, invoice_number, inv_id, value, "
                             "certified, witem_id, invitem_id, intvitem_id) values (89621, 1, 'ALV-77', 89620, 1000, "
                             "'y', 0, 89621, null), (89622, 1, 'ALV-77', 89620, 500, 'y', 0, null, 89622)"));
    // These items have no stock move; ext_div_id links them to the division in its place.
    serverSql(QStringLiteral("insert into booking_items (booking_item_id, booking_id, storemove_id, item_no, item_no_1, "
                             "value, ext_div_id) values (89621, 89620, null, 95, 95, 1000, 89621), (89622, 89620, "
                             "null, 95, 95, 500, 89622)"));
    const auto column = [](TZcxGridDBTableView *v, const char *field) {
        QStringList r;
        for (int row = 0; row < v->RowCount(); ++row)
            r << v->CellValue(row, v->ColumnByFieldName(QString::fromLatin1(field))->Index()).toString();
        return r;
    };
    QStringList dealers, services, brands, numbers, suppliers, values, allNumbers, allValues;
    bool partNumberHidden = false, supplierShown = false;
    int openedVoucher = 0, page = -1;
    OnModal<Tcost_details_frm> user([&](Tcost_details_frm *w) {
        w->de_period_from->SetDate(qiro::ToDateTime(QDateTime(QDate(2030, 3, 1), QTime(0, 0))));
        w->de_period_to->SetDate(qiro::ToDateTime(QDateTime(QDate(2030, 3, 31), QTime(0, 0))));
        qiro::test::typeText(w->e_vnum_from, QStringLiteral("QK-2030/000007"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        QTest::mouseClick(w->b_details, Qt::LeftButton);
        dealers = column(w->tv_sums, "DEALERTYPE");
        services = column(w->tv_sums, "SERVICETYPE_NAME");
        brands = column(w->tv_sums, "BRAND");
        QTest::mouseClick(w->b_details, Qt::LeftButton);
        numbers = column(w->tv_items, "VNUMBER");
        suppliers = column(w->tv_items, "SUPINVNO");
        values = column(w->tv_items, "VALUE");
        // Subcontractor work has no part, so its number column is hidden and the supplier invoice
        // column shown in this list.
        partNumberHidden = !w->tv_items->ColumnByFieldName(QStringLiteral("ART_NUMBER"))->Visible();
        supplierShown = w->tv_items->ColumnByFieldName(QStringLiteral("SUPINVNO"))->Visible();
        // The internal voucher's row opens the voucher.
        w->tv_items->SetFocusedRowIndex(int(numbers.indexOf(QStringLiteral("QBB-2030/000022"))));
        // Nested in the outer callback: the click below blocks in the voucher's own modal window,
        // so its handler must be armed before it and has to close it.
        OnModal<Tint_voucher_frm> voucher([&](Tint_voucher_frm *v) {
            openedVoucher = v->VoucherId();
            v->reject();
        });
        QTest::mouseClick(w->b_details, Qt::LeftButton);
        EXPECT_TRUE(voucher.answered());
        QTest::mouseClick(w->b_all, Qt::LeftButton);
        page = w->pages->currentIndex();
        allNumbers = column(w->tv_all, "VNUMBER");
        allValues = column(w->tv_all, "CERTIFIED_PURCHPRICE");
        // From the all-items list Close closes the window.
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    Tcost_details_frm window;
    window.exec();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(dealers, QStringList{QStringLiteral("Független szerviz")});
    EXPECT_EQ(services, QStringList{QStringLiteral("Garanciális javítás")});
    ASSERT_EQ(brands.size(), 1);
    EXPECT_FALSE(brands.first().isEmpty());
    // Row order is fixed here, the internal voucher first; the supplier and value lists below
    // follow the same rows.
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("QBB-2030/000022"), QStringLiteral("QSZ-2030/000021")}));
    EXPECT_EQ(suppliers, (QStringList{QStringLiteral("QSB-2030/000020-ALV-77"), QStringLiteral("QSB-2030/000020-ALV-77")}));
    // The line was booked with ej -1 and its items appear negative, while the list of all items
    // shows the same amounts positive.
    EXPECT_EQ(values, (QStringList{QStringLiteral("-500"), QStringLiteral("-1000")}));
    EXPECT_TRUE(partNumberHidden);
    EXPECT_TRUE(supplierShown);
    EXPECT_EQ(openedVoucher, 89622);
    EXPECT_EQ(page, 3);
    EXPECT_EQ(allNumbers, (QStringList{QStringLiteral("QBB-2030/000022"), QStringLiteral("QSZ-2030/000021")}));
    EXPECT_EQ(allValues, (QStringList{QStringLiteral("500"), QStringLiteral("1000")}));
    EXPECT_FALSE(window.isVisible());
}

} // namespace
