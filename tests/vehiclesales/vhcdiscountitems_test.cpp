// A deal's discount items on the deal card: the list with each item's base and the items
// it is computed from, the modifier values in their own columns, the buttons by the deal
// and the list, moving and deleting items on the server, and a new item defined in the
// item dialog after the current one.

#include "ncardealsuite.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zdbgrid.h"
#include "controls/requiredfield.h"
#include "controls/zextctrls.h"
#include "rpc/rpcdataset.h"
#include "vehiclesales/discounts/vhcdiscountframe.h"
#include "vehiclesales/discounts/vhcdiscountitem.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QtTest/QTest>

namespace {

TEST(VhcDiscountRules, TheFixedValueIsBoldInTheColumnsOfItsKind)
{
    struct Case
    {
        int type;
        const char *fix;
        int column;
    };
    const Case cases[] = {{1, "P", 0}, {2, "N", 1}, {4, "B", 2}, {3, "", 0},
                          {5, "P", 3}, {6, "B", 5}, {7, "N", 4}, {8, "X", 3}};
    for (const Case &c : cases)
        EXPECT_EQ(qiro::vhc::VhcDiscountBoldColumn(c.type, QString::fromLatin1(c.fix)), c.column)
            << c.type << c.fix;
}

class VhcDiscountItems : public ncartest::NcarDealSuite
{
protected:
    void SetUp() override
    {
        NcarDealSuite::SetUp();
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id between 18390 and 18391"));
        serverSql(QStringLiteral("delete from vhc_discount_from where id between 18390 and 18399"));
        serverSql(QStringLiteral("delete from vhc_discount where id between 18390 and 18399 or ncar_basic_data_id in "
                                 "('18390', '18391')"));
        // A free deal of 1,000,000 net and 1,270,000 gross list price, and a contracted one.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, factory_status_id, sell_tax_id, list_price_full_ne, list_price_full_br) values "
            "(18390, '18390', 'NVD-18390', 'new', 1, 1, 0, 2, 1, 1000000, 1270000), "
            "(18391, '18391', 'NVD-18391', 'new', 1, 1, 3, 2, 1, 1000000, 1270000)"));
        // The extras raise the base; a general discount is computed from them; a dealer
        // discount stands alone.
        serverSql(QStringLiteral(
            "insert into vhc_discount (id, ncar_basic_data_id, discount_type_id, description, position, fix_value, "
            "discount, discount_value_ne, discount_value_br) values "
            "(18390, '18390', 6, 'Extrák', 1, 'B', 0, 100000, 127000), "
            "(18391, '18390', 1, 'Általános', 2, 'P', 3, 27000, 34290), "
            "(18392, '18390', 2, 'Kereskedői', 3, 'N', 0, 10000, 12700), "
            "(18393, '18391', 1, 'Szerződött', 1, 'P', 2, 20000, 25400)"));
        serverSql(QStringLiteral("insert into vhc_discount_from (id, from_id) values (18391, 18390)"));
    }
    auto discountItemsOn()
    {
        return flagSetting(18390, "use_vhc_discount_items");
    }
    static TfrmVhcDiscountFrame *showItems(TfrmNcar *w)
    {
        w->pctrlCarDataSheets->setCurrentWidget(w->ts_sales);
        w->pcSales->setCurrentWidget(w->ts_discount_new);
        return w->m_discountFrame;
    }
    static QStringList column(TfrmVhcDiscountFrame *f, int c)
    {
        QStringList values;
        QAbstractItemModel *model = f->tvVhcDiscount->model();
        for (int row = 0; row < model->rowCount(); ++row)
            values << model->index(row, c).data().toString();
        return values;
    }
    static void clickRow(TfrmVhcDiscountFrame *f, int row)
    {
        const QRect cell = f->tvVhcDiscount->visualRect(f->tvVhcDiscount->model()->index(row, 1));
        QTest::mouseClick(f->tvVhcDiscount->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static QString positions()
    {
        return serverValue(QStringLiteral("select group_concat(id || ':' || position, ' ') from (select id, position "
                                          "from vhc_discount where ncar_basic_data_id = '18390' and deleted is null "
                                          "order by position)"));
    }
};

TEST_F(VhcDiscountItems, TheListShowsBasesAndModifiersAndFollowsTheDeal)
{
    const auto setting = discountItemsOn();
    onDeal("NVD-18390", [&](TfrmNcar *w) {
        TfrmVhcDiscountFrame *f = showItems(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(column(f, 1), (QStringList{QStringLiteral("Extrák"), QStringLiteral("Általános"),
                                             QStringLiteral("Kereskedői")}));
        // The extras' values stand in the modifier columns, the discounts' in their own.
        EXPECT_EQ(f->qry_discount->FieldByName(QStringLiteral("DISCOUNT_VALUE_NE"))->AsFloat(), 0);
        EXPECT_EQ(f->qry_discount->FieldByName(QStringLiteral("DISCOUNT_BASE_MOD_VALUE_BR"))->AsFloat(), 127000);
        // The general discount is computed from the extras: its base is the list price less them.
        clickRow(f, 1);
        EXPECT_EQ(f->qry_discount->FieldByName(QStringLiteral("CALC_FROM"))->AsString(), QStringLiteral("Extrák"));
        EXPECT_EQ(f->qry_discount->FieldByName(QStringLiteral("DISCOUNT_BASE_NE"))->AsFloat(), 900000);
        EXPECT_EQ(f->qry_discount->FieldByName(QStringLiteral("DISCOUNT_BASE_BR"))->AsFloat(), 1143000);
        for (TZButton *b : {f->btnDiscountNew, f->btnDiscountEdit, f->btnDiscountDel, f->btnDiscountSetValue,
                            f->btnDiscountModelChange, f->btnDiscountUp, f->btnDiscountDown})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    });
    // A contracted deal's single item is only looked at.
    onDeal("NVD-18391", [&](TfrmNcar *w) {
        TfrmVhcDiscountFrame *f = showItems(w);
        EXPECT_EQ(column(f, 1), QStringList{QStringLiteral("Szerződött")});
        EXPECT_FALSE(f->btnDiscountNew->isEnabled());
        EXPECT_FALSE(f->btnDiscountDel->isEnabled());
        EXPECT_FALSE(f->btnDiscountModelChange->isEnabled());
        EXPECT_FALSE(f->btnDiscountUp->isEnabled());
        EXPECT_TRUE(f->btnDiscountEdit->isEnabled());
        EXPECT_TRUE(f->btnDiscountSetValue->isEnabled());
    });
}

// The amounts stand grouped in thousands in the deal's currency format, the percent with its
// two decimals.
TEST_F(VhcDiscountItems, TheListShowsItsAmountsInTheAmountFormat)
{
    const auto setting = discountItemsOn();
    QString percent, gross, base;
    onDeal("NVD-18390", [&](TfrmNcar *w) {
        TfrmVhcDiscountFrame *f = showItems(w);
        ASSERT_NE(f, nullptr);
        percent = column(f, 2).value(1);
        gross = column(f, 4).value(1);
        base = column(f, 6).value(1);
    });
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^3[.,]00$")).match(percent).hasMatch()) << percent.toStdString();
    for (const QString &text : {gross, base}) {
        QString digits = text;
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        EXPECT_NE(text, digits) << text.toStdString();
    }
    EXPECT_TRUE(gross.startsWith(QStringLiteral("34"))) << gross.toStdString();
    EXPECT_TRUE(base.startsWith(QStringLiteral("900"))) << base.toStdString();
}

TEST_F(VhcDiscountItems, ItemsMoveOnlyApartFromTheirBaseAndAreDeleted)
{
    const auto setting = discountItemsOn();
    onDeal("NVD-18390", [&](TfrmNcar *w) {
        TfrmVhcDiscountFrame *f = showItems(w);
        // The dealer discount moves up past the general one; the cursor stays on it.
        clickRow(f, 2);
        QTest::mouseClick(f->btnDiscountUp, Qt::LeftButton);
        EXPECT_EQ(positions(), QStringLiteral("18390:1 18392:2 18391:3"));
        EXPECT_EQ(f->qry_discount->FieldByName(QStringLiteral("ID"))->AsInteger(), 18392);
        // The general discount is computed from the extras: asked, and refused here.
        clickRow(f, 2);
        QTest::mouseClick(f->btnDiscountUp, Qt::LeftButton);
        EXPECT_EQ(positions(), QStringLiteral("18390:1 18391:2 18392:3"));
        clickRow(f, 1);
        dialogs.answerNext(mrNo);
        QTest::mouseClick(f->btnDiscountUp, Qt::LeftButton);
        EXPECT_EQ(positions(), QStringLiteral("18390:1 18391:2 18392:3"));
        // Deleting the extras closes the gap and the general discount's base is the list price.
        clickRow(f, 0);
        QTest::mouseClick(f->btnDiscountDel, Qt::LeftButton);
        EXPECT_EQ(positions(), QStringLiteral("18391:1 18392:2"));
        EXPECT_EQ(serverValue(QStringLiteral("select deleted from vhc_discount where id = 18390")), QStringLiteral("y"));
        EXPECT_EQ(f->qry_discount->FieldByName(QStringLiteral("DISCOUNT_BASE_NE"))->AsFloat(), 1000000);
    });
}

TEST_F(VhcDiscountItems, ANewItemIsDefinedAfterTheCurrentOne)
{
    const auto setting = discountItemsOn();
    onDeal("NVD-18390", [&](TfrmNcar *w) {
        TfrmVhcDiscountFrame *f = showItems(w);
        clickRow(f, 1);
        bool checked = false;
        choosertest::OnModal<Tvhc_discount_model_item_insupd_frm> dialog([&](Tvhc_discount_model_item_insupd_frm *d) {
            EXPECT_EQ(d->ce_Position->value(), 3);
            // The name and the type are required and marked so while empty.
            const auto mark = [](QWidget *field) {
                return field->findChild<TZCustomRequiredField *>(QString(), Qt::FindDirectChildrenOnly);
            };
            for (QWidget *field : {static_cast<QWidget *>(d->e_description), static_cast<QWidget *>(d->dblcbox_DISCOUNT_TYPE)}) {
                TZCustomRequiredField *m = mark(field);
                ASSERT_NE(m, nullptr) << field->objectName().toStdString();
                EXPECT_TRUE(m->Required()) << field->objectName().toStdString();
                EXPECT_TRUE(m->Empty()) << field->objectName().toStdString();
            }
            // Only the items before it are offered.
            ASSERT_EQ(d->chkcb_calc_from->count(), 2);
            // Type 6 keeps the gross and is no invoice item of its own.
            d->cb_INV_ITEM->setChecked(true);
            d->cb_INV_ITEMClick();
            d->cb_PRINT_PERCENTS->setChecked(true);
            d->dblcbox_DISCOUNT_TYPE->setCurrentIndex(d->dblcbox_DISCOUNT_TYPE->findData(6));
            EXPECT_TRUE(d->rbGross->isChecked());
            EXPECT_FALSE(d->rbPercent->isEnabled());
            EXPECT_FALSE(d->cb_INV_ITEM->isChecked());
            EXPECT_FALSE(d->cb_PRINT_PERCENTS->isChecked());
            EXPECT_FALSE(d->cb_PRINT_PERCENTS->isEnabled());
            // A plain discount again: its name stays as the first type filled it in.
            d->dblcbox_DISCOUNT_TYPE->setCurrentIndex(d->dblcbox_DISCOUNT_TYPE->findData(1));
            EXPECT_TRUE(d->rbPercent->isEnabled());
            EXPECT_FALSE(mark(d->dblcbox_DISCOUNT_TYPE)->Empty());
            d->e_description->clear();
            // Without a name the dialog stays open on the name.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_TRUE(d->isVisible());
            // The window's focus widget, whether or not the window is active just now.
            EXPECT_EQ(d->focusWidget(), d->e_description);
            d->e_description->setText(QStringLiteral("Törzsvásárlói"));
            d->chkcb_calc_from->item(1)->setCheckState(Qt::Checked);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            checked = true;
        });
        QTest::mouseClick(f->btnDiscountNew, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered());
        EXPECT_TRUE(checked);
        EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Kérem, töltse ki a kötelező mezőket!\nMegnevezés")))
            << dialogs.messages().join(u'|').toStdString();
        const QString added =
            serverValue(QStringLiteral("select id from vhc_discount where ncar_basic_data_id = '18390' and "
                                       "description = 'Törzsvásárlói'"));
        EXPECT_EQ(positions(), QStringLiteral("18390:1 18391:2 %1:3 18392:4").arg(added));
        EXPECT_EQ(serverValue(QStringLiteral("select from_id from vhc_discount_from where id = %1").arg(added)),
                  QStringLiteral("18391"));
        EXPECT_EQ(f->qry_discount->FieldByName(QStringLiteral("DESCRIPTION"))->AsString(), QStringLiteral("Törzsvásárlói"));
    });
}

} // namespace
