// Booking the stock changes of a store closing against the reference server: the closing
// found up to a date with its counts, the booking with and without the store's changes, a
// closing booked already (shown, and refused by the server when booked meanwhile), and a
// date before every closing, which leaves nothing to book.

#include "chooserfixture.h"

#include "parts/common/partsmodule.h"
#include "parts/elabe/sendcost.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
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
        serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, "
                                 "certified_purchprice, movetype_id, move_date, certified_quantity, storeprice) values "
                                 "(89601, 89601, 1, 2, 1000, 2, '2030-01-10 10:00:00', 2, 1000), "
                                 "(89602, 89601, 1, 3, 1000, 2, '2030-02-10 10:00:00', 0, 1000)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }

    static void chooseDate(Tsend_cost_frm *w, const QString &date)
    {
        w->dbc_date->setFocus();
        w->dbc_date->lineEdit()->selectAll();
        qiro::test::typeText(w->dbc_date->lineEdit(), date);
    }
};

TEST_F(SendCostTest, BooksTheLatestClosingOnceWithOrWithoutTheStoresChanges)
{
    const QString bookable = serverValue(QStringLiteral(
        "select count(*) from storemove m where m.move_date <= '2030-02-28 23:59:59' and not exists (select 1 from "
        "booking_items b where b.storemove_id = m.storemove_id)"));
    QStringList seen;
    OnModal<Tsend_cost_frm> user([&](Tsend_cost_frm *w) {
        // Before every closing: nothing found, nothing to book.
        chooseDate(w, QStringLiteral("1990.01.01"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        seen << QString::number(w->closingId()) + QString::number(w->b_ok->isEnabled());
        // The January closing, booked without the store's changes.
        chooseDate(w, QStringLiteral("2030.02.15"));
        seen << QString::number(w->b_search->isEnabled()) + QString::number(w->b_ok->isEnabled());
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        seen << QString::number(w->closingId()) + u'|' + w->e_memo->text();
        w->cb_store->setChecked(false);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        seen << QString::number(w->isVisible());
    });
    EXPECT_TRUE(ShowSendCost());
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("89601|"),
                                 QStringLiteral("0")}));
    EXPECT_EQ(serverValue(QStringLiteral("select booked from store_close_head where store_close_id = 89601")),
              QStringLiteral("x"));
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
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen.at(0).endsWith(QStringLiteral("|0")) && seen.at(0).size() > 2) << seen.at(0).toStdString();
    EXPECT_TRUE(seen.at(1).startsWith(QStringLiteral("89602|") + bookable + u'|')) << seen.at(1).toStdString();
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
        serverSql(QStringLiteral("update store_close_head set booked = 'x' where store_close_id = 89602"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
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

} // namespace
