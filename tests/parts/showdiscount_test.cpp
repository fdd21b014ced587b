// The discount data dialog against the reference server: the discount rule's values and
// whom it favours, the price-shift rule with its reference price only for the
// purchase-price based shifts, and an empty dialog for an item without rules.

#include "chooserfixture.h"

#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/common/showdiscount.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {

using choosertest::OnModal;

class ShowDiscountTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral(
            "insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
            "(9761, 'Teszt Kedvezményes Kft.', '9021', 'Győr', 'Baross u. 3.')"));
        // A counter discount of part 1 for the company, limited to site 1 and a site that
        // no longer exists.
        serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, art_id, cus_id, "
                                 "cus_firm_flg, sell_discount, "
                                 "max_discount, service_part_disc, fixed_price, fixed_price_currency) values "
                                 "(9701, 1, 1, 9761, 'E', "
                                 "12.5, 20, 3.333, 4990, 'HUF')"));
        // The same rule bound to a margin band and a vehicle age band of its own (above the
        // seeded bands, which never overlap).
        serverSql(QStringLiteral("insert into margin_ranges values (9771, 112.5, 125)"));
        serverSql(QStringLiteral("insert into vhc_age_category values (9771, 2, 5, 2, NULL)"));
        serverSql(QStringLiteral("update discount set margin_range_id = 9771, vhc_age_category_id = 9771 "
                                 "where discount_id = 9701"));
        serverSql(QStringLiteral(
            "insert into discount_site (discount_id, site_id) values (9701, 1), (9701, 9799)"));
        // Two price shifts of 7.5 %: on the last purchase price and on the list price.
        serverSql(QStringLiteral(
            "insert into discount (discount_id, discount_head_id, artgroup_id, sellprice_multiplayer_stock, "
            "price_multiplier_type) values (9702, 1, 2, 7.5, 'LAST_PURCHASE_PRICE'), (9703, 1, 2, 7.5, "
            "'LIST_PRICE')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
};

TEST_F(ShowDiscountTest, TheDialogShowsTheRulesTheItemWasPricedBy)
{
    struct Case
    {
        const char *what;
        int discount, shift;
        bool discountShown, shiftShown, referenceShown;
    };
    const Case cases[] = {{"no rules", 0, -1, false, false, false},
                          {"discount rule", 9701, 0, true, false, false},
                          {"purchase-price shift", 0, 9702, false, true, true},
                          {"list-price shift", 0, 9703, false, true, false},
                          {"both", 9701, 9702, true, true, true}};
    for (const Case &c : cases) {
        bool discountShown = false, shiftShown = false, referenceShown = false;
        int height = -1;
        QStringList discountValues, shiftValues;
        bool company = false, privatePerson = false, maxDiscount = false, ownMargin = true;
        OnModal<Tshow_discount_frm> dialog([&](Tshow_discount_frm *w) {
            discountShown = w->discount.group->isVisibleTo(w);
            shiftShown = w->shift.group->isVisibleTo(w);
            referenceShown = shiftShown && w->p_reference->isVisibleTo(w);
            height = w->height();
            for (const char *f : {"DISCGROUP", "CUS_NAME", "CUSADDRESS", "PARTNAME", "SELL_DISCOUNT",
                                  "MAX_DISCOUNT", "SERVICE_PART_DISC", "FIXED_PRICE"})
                discountValues << w->discount.values.value(QString::fromLatin1(f))->text();
            for (const char *f : {"MARGIN_RANGE", "VHC_AGE"})
                discountValues << w->discount.values.value(QString::fromLatin1(f))->text();
            for (const char *f : {"ARTGROUP", "SELLPRICE_MULTIPLAYER_STOCK", "REFENCE_SUPL_PRICE", "P_M_TYPE_NAME"})
                shiftValues << w->shift.values.value(QString::fromLatin1(f))->text();
            company = w->discount.chk_company->isChecked();
            privatePerson = w->discount.chk_private->isChecked();
            maxDiscount = w->chk_max_discount->isChecked();
            ownMargin = w->chk_own_margin->isChecked();
            if (c.shift > 0) {
                company = w->shift.chk_company->isChecked() && company;
                privatePerson = w->shift.chk_private->isChecked();
            }
            w->reject();
        });
        TCustomerDiscountInfo info;
        info.discountId = c.discount;
        info.priceModelDiscountId = c.shift;
        info.referenceSupplierPrice = 1234.5;
        info.itemDate = QDate(2026, 12, 1);
        TPartsServices::ShowCustomerDiscountInfo(info);
        ASSERT_TRUE(dialog.answered()) << c.what;
        EXPECT_EQ(discountShown, c.discountShown) << c.what;
        EXPECT_EQ(shiftShown, c.shiftShown) << c.what;
        EXPECT_EQ(referenceShown, c.referenceShown) << c.what;
        if (!c.discountShown && !c.shiftShown)
            EXPECT_EQ(height, 25) << c.what;
        else
            EXPECT_GT(height, 25) << c.what;
        if (c.discountShown) {
            EXPECT_EQ(
                discountValues,
                QStringList({"Szerződéses engedmény", "Teszt Kedvezményes Kft.", "9021, Győr, Baross u. 3.",
                             serverValue(QStringLiteral("select art_number || ' ' || art_name from article "
                                                        "where art_id = 1")),
                             "12.50", "20.00", "3.33", "4990.00 HUF", "112.5% - 125%  ",
                             "2 - 5 " + serverValue(QStringLiteral("select brand from ncar_brand "
                                                                   "where brand_id = 2"))}))
                << c.what;
            // Only the private person's kind is favoured; a maximum is set, no own margin.
            EXPECT_FALSE(company) << c.what;
            EXPECT_TRUE(maxDiscount) << c.what;
            EXPECT_FALSE(ownMargin) << c.what;
        }
        if (c.shiftShown) {
            // The price the shift starts from, by the name the type list gives it.
            const QString typeName = serverValue(
                QStringLiteral("select description from code_list where list_name = 'price_multiplier_type' and "
                               "code = '%1'")
                    .arg(c.shift == 9702 ? QStringLiteral("LAST_PURCHASE_PRICE") : QStringLiteral("LIST_PRICE")));
            EXPECT_EQ(shiftValues.mid(1), QStringList({"7.50", "1234.50", typeName})) << c.what;
            EXPECT_FALSE(shiftValues.first().isEmpty()) << c.what;
            // A shift without partner kind favours both.
            EXPECT_TRUE(privatePerson) << c.what;
        }
    }
}

} // namespace
