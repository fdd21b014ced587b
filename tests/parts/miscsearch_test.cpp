// The search of miscellaneous movements: which actions a listed voucher allows, the date
// rule of its query, and the window against the reference server: a voucher found by its
// number whatever its date, reversed by "Storno" (the reversal then shown and never
// reversed again), a store ticket to the own site not reversible, "View" opening the voucher.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "documents/prefixes/prefixchooser.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/miscsearch.h"
#include "parts/documents/register/miscsearch.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/runslot.h"

#include <QComboBox>
#include <QDate>
#include <QScopeGuard>

namespace {

using choosertest::OnModal;
using namespace qiro::parts;

TEST(MiscSearchRules, ActionsByTheVouchersState)
{
    const struct
    {
        int type, reversedBy, reverses;
        bool certified;
        const char *other, *own;
        bool storno, price;
    } cases[] = {
        {23, 0, 0, false, "", "S1", true, false},   // a movement
        {23, 7, 0, false, "", "S1", false, false},  // already reversed
        {23, 0, 7, false, "", "S1", false, false},  // itself a reversal
        {23, 0, 0, true, "", "S1", false, false},   // certified
        {9, 0, 0, false, "S2", "S1", true, false},  // a ticket to another site
        {9, 0, 0, false, "S1", "S1", false, false}, // to the own site
        {9, 0, 0, false, "", "S1", false, false},   // no other site
        {8, 0, 0, false, "", "S1", true, true},     // a type-8 movement is repriced
        {8, 0, 7, false, "", "S1", false, true},    // a reversing one too
        {8, 7, 0, false, "", "S1", false, false},   {8, 0, 0, true, "", "S1", false, false},
    };
    for (const auto &c : cases) {
        TMiscVoucherRow row;
        row.voucherId = 1;
        row.moveType = c.type;
        row.reversedBy = c.reversedBy;
        row.reverses = c.reverses;
        row.certified = c.certified;
        row.otherSiteCode = QString::fromLatin1(c.other);
        row.ownSiteCode = QString::fromLatin1(c.own);
        EXPECT_EQ(MiscStornoAllowed(row), c.storno) << c.type << " " << c.reversedBy << " " << c.reverses;
        EXPECT_EQ(MiscPriceModAllowed(row), c.price) << c.type << " " << c.reversedBy << " " << c.reverses;
    }
    EXPECT_FALSE(MiscStornoAllowed(TMiscVoucherRow{}));
    EXPECT_TRUE(MiscCreditAllowed(true, 0));
    EXPECT_TRUE(MiscCreditAllowed(false, 23));
    EXPECT_FALSE(MiscCreditAllowed(false, 9));
}

TEST(MiscSearchRules, AFromDateWithoutALaterToDateIsOneDay)
{
    const QDate day(2026, 12, 1);
    const struct
    {
        QDate from, to;
        bool oneDay, from_, to_;
    } cases[] = {{day, QDate(), true, false, false},
                 {day, day, true, false, false},
                 {day, day.addDays(-3), true, false, false},
                 {day, day.addDays(5), false, true, true},
                 {QDate(), day, false, false, true}};
    for (const auto &c : cases) {
        TMiscSearchFilter f;
        f.dateFrom = c.from;
        f.dateTo = c.to;
        const QString sql = MiscSearchSql(f);
        EXPECT_EQ(sql.contains(QLatin1String("trunc(v.voucher_date) = :pdate1")), c.oneDay)
            << c.to.toString().toStdString();
        EXPECT_EQ(sql.contains(QLatin1String("v.voucher_date >= :pdate1")), c.from_)
            << c.to.toString().toStdString();
        EXPECT_EQ(sql.contains(QLatin1String("<= :pdate2")), c.to_) << c.to.toString().toStdString();
    }
    // The other filters only by their parameters.
    TMiscSearchFilter f;
    f.moveType = 23;
    f.siteId = 2;
    const QString sql = MiscSearchSql(f);
    EXPECT_TRUE(sql.contains(QLatin1String("v.movetype = :pmovetype")));
    EXPECT_TRUE(sql.contains(QLatin1String("v.site_id = :psite")));
    EXPECT_FALSE(sql.contains(QLatin1String(":pdate")));
    EXPECT_EQ(MiscStornoErrorText(-20123), 1011735);
    EXPECT_EQ(MiscStornoErrorText(-20444), 1003838);
    EXPECT_EQ(MiscStornoErrorText(-1), 0);
}

class MiscSearchTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral(
            "insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, "
            "prefix_group_id, description) values (9541, 'TMSK', 1, 23, 2, 5, 'Teszt kiadás'), "
            "(9542, 'TMRJ', 1, 9, 2, 5, 'Teszt raktárjegy')"));
        serverSql(QStringLiteral(
            "insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, "
            "certified_purchprice) values (9541, 'T954-KESZTYU', 'Teszt kesztyű', 2, 1, 500)"));
        serverSql(
            QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty, site_id) "
                           "values (9541, 9541, 1, 1, 7, 1)"));
        // A movement of three gloves out of stock 1, months ago; a ticket to the own site.
        serverSql(QStringLiteral(
            "insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
            "prefix_id, movetype, in_out_flag, voucher_date, site_id) values (9541, 'TMSK', 2026, "
            "41, 9541, 23, 2, '2026-06-10 00:00:00', 1), (9542, 'TMRJ', 2026, 42, 9542, 9, 2, "
            "'2026-06-11 00:00:00', 1)"));
        serverSql(QStringLiteral("update voucher set other_site_id = 1 where voucher_id = 9542"));
        serverSql(QStringLiteral(
            "insert into storemove (storemove_id, voucher_id, art_id, quantity, movetype_id, "
            "from_storetype_id, from_stock_id, to_cus_link_id, move_date) values (9541, 9541, 9541, "
            "3, 23, 1, 1, 3, '2026-06-10 00:00:00')"));
        // The reversal needs its own right and that of the move types.
        serverSql(QStringLiteral(
            "insert into zsm_user_right (user_id, function_code) values (1, 'voucher_storno')"));
        serverSql(QStringLiteral(
            "insert into zsm_record_right (user_id, table_id, record_id, write_right) values (1, "
            "'MOVETYPES', 9, 'y'), (1, 'MOVETYPES', 23, 'y')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }

    void findNumber(Tmisc_search_frm &w, const QString &number)
    {
        w.cb_type->setCurrentIndex(0);
        w.Edit2->clear();
        qiro::test::typeText(w.Edit2, number);
        ASSERT_TRUE(w.refresh()) << number.toStdString() << dialogs.messages().join(u'|').toStdString();
    }
};

TEST_F(MiscSearchTest, AVoucherFoundByItsNumberIsReversedOnce)
{
    Tmisc_search_frm w;
    // The last thirty days are preset; the number clears them.
    EXPECT_FALSE(qiro::ToOptionalQDate(w.de_from->Date()).isNull());
    findNumber(w, QStringLiteral("TMSK-2026/41"));
    EXPECT_TRUE(qiro::ToOptionalQDate(w.de_from->Date()).isNull());
    ASSERT_EQ(w.Result()->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(w.b_search->isEnabled());
    EXPECT_TRUE(w.b_view->isEnabled());
    EXPECT_TRUE(w.b_storno->isEnabled());
    EXPECT_TRUE(w.b_credit->isEnabled());
    int viewed = 0;
    TSlotOverride view(TPartsServices::ViewMoveVoucherSlot(),
                       [&](QWidget *, int voucher) { viewed = voucher; });
    QTest::mouseClick(w.b_view, Qt::LeftButton);
    EXPECT_EQ(viewed, 9541);

    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.b_storno, Qt::LeftButton);
    const QString reversal =
        serverValue(QStringLiteral("select voucher_id from voucher where vou_std_id = 9541"));
    ASSERT_FALSE(reversal.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select vou_st_id from voucher where voucher_id = 9541")), reversal);
    // The reversed voucher names its reversal and cannot be reversed again; nor can the reversal.
    ASSERT_EQ(w.Result()->RecordCount(), 1);
    const QString reversalNumber =
        serverValue(QStringLiteral("select prefix_str(voucher_prefix, voucher_year, voucher_serial) from "
                                   "voucher where voucher_id = %1")
                        .arg(reversal));
    EXPECT_EQ(w.Result()->FieldByName(QStringLiteral("CANCEL_VOUCHER"))->AsString(), reversalNumber);
    EXPECT_FALSE(w.b_storno->isEnabled());
    findNumber(w, reversalNumber);
    ASSERT_EQ(w.Result()->RecordCount(), 1);
    EXPECT_EQ(w.CurrentVoucher(), reversal.toInt());
    EXPECT_FALSE(w.b_storno->isEnabled());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from voucher where vou_std_id = 9541")),
              QStringLiteral("1"));
}

TEST_F(MiscSearchTest, AStoreTicketToTheOwnSiteIsNotReversed)
{
    Tmisc_search_frm w;
    findNumber(w, QStringLiteral("TMRJ-2026/42"));
    ASSERT_EQ(w.Result()->RecordCount(), 1);
    EXPECT_FALSE(w.b_storno->isEnabled());
    EXPECT_FALSE(w.b_credit->isEnabled());
    // Delete in the grid asks nothing and reverses nothing.
    const int asked = dialogs.messages().size();
    w.tv->setFocus();
    w.b_stornoClick();
    EXPECT_EQ(dialogs.messages().size(), asked);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from voucher where vou_std_id = 9542")),
              QStringLiteral("0"));
    // The type filter narrows: no miscellaneous movement carries the ticket's number.
    w.cb_type->setCurrentIndex(w.cb_type->findData(23));
    ASSERT_TRUE(w.refresh());
    EXPECT_EQ(w.Result()->RecordCount(), 0);
}

// "Jóváír" on a movement credits it back to its worker on a new reversal voucher of the
// chosen prefix; the written reversal is then searched by its number.
TEST_F(MiscSearchTest, CreditGoesBackToTheMovementsWorker)
{
    // Where every voucher needs a brand, the session works under one.
    Tdata_mod *dm = Tdata_mod::Instance();
    const int brandBefore = dm->CurrentBrandId();
    const QString brandNameBefore = dm->CurrentBrandName();
    const auto restore = qScopeGuard([&] { dm->SetCurrentBrand(brandBefore, brandNameBefore); });
    dm->SetCurrentBrand(1, serverValue(QStringLiteral("select brand from ncar_brand where brand_id = 1")));
    Tmisc_search_frm w;
    w.show();
    findNumber(w, QStringLiteral("TMSK-2026/41"));
    ASSERT_EQ(w.Result()->RecordCount(), 1);
    ASSERT_TRUE(w.b_credit->isEnabled());
    OnModal<TPrefix_chose_frm> chooser([](TPrefix_chose_frm *c) {
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            if (c->CurrentChoice(choice) == QStringLiteral("TMSK"))
                break;
        }
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        if (c->isVisible())
            c->reject();
    });
    TMixedMoveStorno asked;
    TSlotOverride credit(TPartsServices::OpenMixedMoveStornoSlot(), [&](TMixedMoveStorno &r) {
        asked = r;
        // The reversal it wrote stands in as the movement's own number here.
        r.voucherId = 9541;
        return true;
    });
    QTest::mouseClick(w.b_credit, Qt::LeftButton);
    EXPECT_TRUE(chooser.answered());
    EXPECT_EQ(asked.prefix, QStringLiteral("TMSK")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(asked.workerId, 3);
    EXPECT_EQ(w.cb_type->currentData().toInt(), 23);
    // The written voucher becomes current, found by its number.
    EXPECT_EQ(w.Edit2->text(),
              serverValue(QStringLiteral("select prefix_str(voucher_prefix, voucher_year, "
                                         "voucher_serial) from voucher where voucher_id = 9541")));
    ASSERT_TRUE(w.Result()->Active());
    EXPECT_EQ(w.Result()->RecordCount(), 1);
    EXPECT_EQ(w.CurrentVoucher(), 9541);
}

} // namespace
