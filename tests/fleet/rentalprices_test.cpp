// Price-list editing against the reference server offscreen: nothing to change before a
// list is chosen; a price type or asset group the list holds already (a deleted row too)
// is refused; deleting a price type with values asks twice and No to the second keeps
// everything; "Set all" writes only the checked columns, on deleted rows too; another
// site's list is read-only; "Szinkron" needs first-level support.

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "fleet/common/fleetmodule.h"
#include "fleet/rental/fadatamod.h"
#include "fleet/rental/faprices.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using choosertest::OnModal;
using namespace qiro::fleet;

namespace {

// Adds one price list on top of the base fixture, so every case starts from the same four rows of
// prices and values and can compare stored text exactly. The number 35931 is at once the id of the
// list, a price type, the live price and its first value, so read a query by its column and not by
// the number.
class RentalPrices : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterFleetModule();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no price window is
        // built without its data module.
        ASSERT_TRUE(EnsureFaDataMod());
        // The suite's own list: one interval with two asset groups' values, one deleted.
        serverSql(QStringLiteral(
            "insert into fa_price_list (price_list_id, type, price_list_guid) values (35931, 'E', "
            "'TESZT-ARLISTA-35931')"));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('FA_PRICE_LIST', 1, 35931, 'Teszt árlista'), ('FA_PRICE_TYPE', 1, 35931, "
                                 "'Teszt törölt intervallum')"));
        serverSql(
            QStringLiteral("insert into fa_price_type (price_type_id, price_unit_id, orderstr, period_from, "
                           "period_to) values (35931, 1, 'Y', 31, 60)"));
        // Price 35931 is live and uses price type 35101; price 35932 is marked deleted and uses
        // type 35931. The window shows one row, yet both types count as taken.
        serverSql(QStringLiteral(
            "insert into fa_price (price_id, price_list_id, price_type_id, deleted) values (35931, "
            "35931, 35101, null), (35932, 35931, 35931, 'y')"));
        // Both values hang on the live price: group 35101 is live, group 35102 is deleted. The
        // texts the tests compare come from here: 9000/100 and 9500/120.
        serverSql(QStringLiteral(
            "insert into fa_price_value (price_value_id, price_id, asset_group_id, price, free_km, "
            "up_km_price, penale, deleted) values (35931, 35931, 35101, 9000, 100, 40, 1000, "
            "null), (35932, 35931, 35102, 9500, 120, 45, 1500, 'y')"));
    }
    // Gives a price's values as one text in id order, such as "9000/100/- 9500/120/y". A null mark
    // becomes '-', because joining null with || would make the whole row null and group_concat
    // would drop it. Deleted rows are included, so a test sees what a hidden row holds.
    QString values(int priceId)
    {
        return serverValue(
            QStringLiteral("select group_concat(price || '/' || free_km || '/' || coalesce(deleted, '-'), "
                           "' ') from (select * from fa_price_value where price_id = %1 order by "
                           "price_value_id)")
                .arg(priceId));
    }
};

TEST_F(RentalPrices, NothingChangesBeforeAListIsChosenAndAListHoldsAPriceTypeOnce)
{
    bool reached = false;
    // The handler is set before the window opens, because Run returns only after the window has
    // closed. The flag is needed: if no window came, none of the checks in the handler would run
    // and the case would pass empty.
    OnModal<Tfa_prices> window([&](Tfa_prices *w) {
        reached = true;
        EXPECT_EQ(w->PriceListId(), 0);
        EXPECT_FALSE(w->btn_new_price_type->isEnabled());
        EXPECT_FALSE(w->btnSync->isEnabled());
        EXPECT_EQ(w->q_PRICE->RecordCount(), 0);
        w->ChooseList(35931);
        EXPECT_TRUE(w->btn_new_price_type->isEnabled());
        EXPECT_EQ(w->q_PRICE->RecordCount(), 1) << "the deleted price type is hidden";
        EXPECT_EQ(w->q_asset_group->RecordCount(), 1);
        // 35101 is in the list as a live row, 35931 only as a deleted one the grid does not show.
        // Both must be refused, so the check has to look at the stored rows and not at the visible
        // ones.
        for (int type : {35101, 35931}) {
            SCOPED_TRACE(type);
            dialogs.clear();
            OnModal<TMasterRegisterForm> types([&](TMasterRegisterForm *t) {
                if (type == 35931)
                    t->cbx_deleted_too->click();
                ASSERT_TRUE(t->LocateBy(QStringLiteral("PRICE_TYPE_ID"), type));
                QTest::mouseClick(t->b_ok, Qt::LeftButton);
            });
            QTest::mouseClick(w->btn_new_price_type, Qt::LeftButton);
            EXPECT_TRUE(types.answered());
            EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("már szerepel")));
        }
        // A free one is added and becomes current.
        OnModal<TMasterRegisterForm> types([&](TMasterRegisterForm *t) {
            // Type 35102 is not in the list in any state, so this choice goes through.
            ASSERT_TRUE(t->LocateBy(QStringLiteral("PRICE_TYPE_ID"), 35102));
            QTest::mouseClick(t->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_new_price_type, Qt::LeftButton);
        EXPECT_EQ(w->q_PRICE->RecordCount(), 2);
        EXPECT_EQ(FaInt(w->q_PRICE.get(), "PRICE_TYPE_ID"), 35102);
        // A new price starts without asset groups; the count also shows that this dataset moved on
        // to the new current price.
        EXPECT_EQ(w->q_asset_group->RecordCount(), 0);
        // Closes the window so that Run below can return.
        QTest::mouseClick(w->btn_exit, Qt::LeftButton);
    });
    TMenuCommand command;
    // The window is opened by name, as from a menu, so the case also fails when nothing opens
    // under that name.
    command.calls.append(
        TMenuCall{QStringLiteral("Tfa_prices"), {}, QString(), QStringLiteral("Tfa_prices")});
    TModuleOpeners::Run(nullptr, command);
    EXPECT_TRUE(reached);
    // No filter on the deleted mark: the three types are the live one, the added one and the
    // deleted one. A refused choice that was stored anyway would show up as a repeated number.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select group_concat(price_type_id) from (select price_type_id from fa_price "
                  "where price_list_id = 35931 order by price_type_id)")),
              QStringLiteral("35101,35102,35931"));
}

TEST_F(RentalPrices, DeletingAPriceTypeWithValuesAsksTwiceAndAnAssetGroupIsInThePriceOnce)
{
    Tfa_prices w;
    w.ChooseList(35931);
    ASSERT_EQ(w.CurrentPriceId(), 35931);
    // Answers are used in the order they are queued: Yes to the first question, No to the second.
    dialogs.answerNext(mrYes);
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w.btn_delete_price_type, Qt::LeftButton);
    EXPECT_EQ(values(35931), QStringLiteral("9000/100/- 9500/120/y"));
    EXPECT_EQ(
        serverValue(QStringLiteral("select coalesce(deleted, '-') from fa_price where price_id = 35931")),
        QStringLiteral("-"));
    // The deleted group's row is still the price's.
    dialogs.clear();
    // Group 35102 has only a deleted value in this price, so the grid does not show it, but
    // choosing it again must still be refused.
    OnModal<TMasterRegisterForm> groups([](TMasterRegisterForm *g) {
        ASSERT_TRUE(g->LocateBy(QStringLiteral("ASSET_GROUP_ID"), 35102));
        QTest::mouseClick(g->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.btn_new_asset_group, Qt::LeftButton);
    EXPECT_TRUE(groups.answered());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("már szerepel")));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fa_price_value where price_id = 35931")),
              QStringLiteral("2"));
    dialogs.answerNext(mrYes);
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.btn_delete_price_type, Qt::LeftButton);
    // Deleting only marks the rows: the live value gets 'y' and both keep their figures. The price
    // leaves the grid, and with no current price there is nothing to add a group to.
    EXPECT_EQ(values(35931), QStringLiteral("9000/100/y 9500/120/y"));
    EXPECT_EQ(w.q_PRICE->RecordCount(), 0);
    EXPECT_FALSE(w.btn_new_asset_group->isEnabled());
}

TEST_F(RentalPrices, SetAllWritesTheCheckedColumnsOnEveryRowOfThePrice)
{
    Tfa_prices w;
    w.ChooseList(35931);
    OnModal<Tfa_prices_insupd> dialog([&](Tfa_prices_insupd *d) {
        // In "Set all" each column has a check box that unlocks its editor; the price stays
        // unchecked and so locked.
        EXPECT_FALSE(d->ce_price->isEnabled());
        EXPECT_TRUE(d->chk_free_km->isVisible());
        d->chk_free_km->setChecked(true);
        EXPECT_TRUE(d->ce_free_km->isEnabled());
        d->ce_free_km->setValue(333);
        // A value set from code gets into a disabled editor too. The 1 must therefore be left out
        // because the column is unchecked, not because the editor is empty.
        d->ce_price->setValue(1);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.btn_set_default, Qt::LeftButton);
    EXPECT_TRUE(dialog.answered());
    // Free km is 333 on the live and the deleted row, while the prices 9000 and 9500 are kept.
    EXPECT_EQ(values(35931), QStringLiteral("9000/333/- 9500/333/y"));
    EXPECT_DOUBLE_EQ(FaField(w.q_asset_group.get(), "FREE_KM").toDouble(), 333);

    // One group takes all four values.
    OnModal<Tfa_prices_insupd> one([&](Tfa_prices_insupd *d) {
        // For a single group there are no check boxes. The free km stays 333 although only the
        // price is typed, so the dialog must start from the row's stored values.
        EXPECT_FALSE(d->chk_price->isVisible());
        d->ce_price->setValue(8800);
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.btn_edit_asset_group, Qt::LeftButton);
    EXPECT_EQ(values(35931), QStringLiteral("8800/333/- 9500/333/y"));
}

TEST_F(RentalPrices, AnotherSitesListIsReadOnlyAndSzinkronNeedsFirstLevelSupport)
{
    // Counts the requests that name the procedure, in the method or in the parameters. takeSent
    // hands over the collected requests, so each count starts from the last take.
    const auto syncCalls = [this] {
        int n = 0;
        for (const auto &sent : takeSent())
            n += (sent.method + QString::fromUtf8(QJsonDocument(sent.params).toJson()))
                         .contains(QLatin1String("FA_SYNC_PRICELIST"))
                     ? 1
                     : 0;
        return n;
    };
    for (const bool support : {false, true}) {
        SCOPED_TRACE(support);
        serverSql(
            QStringLiteral("update usr_data set is_user_support_level_1 = %1 where user_id = (select user_id "
                           "from users where username = 'admin')")
                .arg(support ? QStringLiteral("'y'") : QStringLiteral("null")));
        // Signs in again after the flag is changed, so that the new session carries it.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_TRUE(EnsureFaDataMod());
        Tfa_prices w;
        w.ChooseList(35302);
        EXPECT_EQ(w.l_site_name->palette().color(QPalette::WindowText), QColor(Qt::red));
        // Holds in both passes: the support right does not open another site's list for changes.
        for (QPushButton *b :
             {w.btn_new_price_type, w.btn_delete_price_type, w.btn_new_asset_group, w.btn_edit_asset_group,
              w.btn_set_default, w.btn_delete_asset_group, w.btnSync})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(w.q_PRICE->RecordCount(), 1);
        // The same window goes from a read-only list to an own one, so the red colour and the
        // locked buttons must be undone and not just set once.
        w.ChooseList(35931);
        EXPECT_NE(w.l_site_name->palette().color(QPalette::WindowText), QColor(Qt::red))
            << "no site is the own site";
        // The button is enabled in both passes; the right is decided when it is clicked.
        ASSERT_TRUE(w.btnSync->isEnabled());
        // Drops the requests made while loading, so the count below belongs to the click alone.
        takeSent();
        dialogs.clear();
        QTest::mouseClick(w.btnSync, Qt::LeftButton);
        EXPECT_EQ(syncCalls(), support ? 1 : 0);
    }
}

} // namespace
