// The discount models: the register with its record dialog (name per language unique
// whatever the case, vehicle type, default and deleted flags), deleting and restoring,
// the items of a model defined in the item dialog and moved, and a deal reading a
// model's items.

#include "../vehicles/vhcsalesfixture.h"
#include "ncarsuiteservices.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/discounts/vhcdiscountitem.h"
#include "vehiclesales/discounts/vhcdiscountmodel.h"
#include "vehiclesales/discounts/vhcdiscountmodels.h"
#include "masterdata/sites/brands.h"

#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest/QTest>

namespace {

// The suite owns the ids 26201 to 26299 and the names beginning with "T26" or "Teszt modell".
// cleanUp() finds its rows by these alone, so a new test row has to carry one of them or it stays
// on the server. The windows and dialogs are modal: each handler is set up before the call or
// click that opens its window, and runs inside that call.
class VhcDiscountModels : public vhcsalestest::VhcSalesSuite
{
protected:
    static void SetUpTestSuite()
    {
        VhcSalesSuite::SetUpTestSuite();
        RegisterVehicleSalesModule();
    }
    // Runs in the reverse order of the set-up: the deal card services go first, the base suite
    // last.
    static void TearDownTestSuite()
    {
        ncartest::ForgetDealCardServices();
        VhcSalesSuite::TearDownTestSuite();
    }
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        // Rows left by a run that broke off would collide with the fixed ids inserted below.
        cleanUp();
        // A model of two items, the second computed from the first, and a deleted one.
        serverSql(QStringLiteral("insert into vhc_discount_model (id, guid, brand_id, vhc_type, def, deleted) values "
                                 "(26201, 'G26T26201', 1, 1, null, null), (26202, 'G26T26202', null, null, null, 'y')"));
        // A model's name is not in its own table but in params_name, by table, language and record
        // id. The duplicate check and modelIdOf() depend on these rows.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('VHC_DISCOUNT_MODEL', 1, 26201, 'Teszt modell 26201'), "
                                 "('VHC_DISCOUNT_MODEL', 1, 26202, 'Teszt modell 26202')"));
        // The first item has the same number, 26201, as its model. In the tests below the number
        // means the model or the item depending on the table or window it is used in.
        serverSql(QStringLiteral("insert into vhc_discount_model_item (id, model_id, position, discount_type_id, "
                                 "description, fix_value, inv_item) values "
                                 "(26201, 26201, 1, 6, 'Extrák', 'B', null), (26202, 26201, 2, 1, 'Általános', 'P', 'y')"));
        // In a link row, id is the computed item and from_id the one it is computed from: here
        // Általános is computed from Extrák.
        serverSql(QStringLiteral("insert into vhc_discount_model_item_from (id, from_id) values (26202, 26201)"));
        login();
        SetIsSuperUser(true);
    }
    void TearDown() override
    {
        cleanUp();
        VhcSalesSuite::TearDown();
    }
    // Deletes from the dependent rows up to the names, since each statement finds its rows through
    // tables that are emptied later. With params_name emptied first, a model recorded in the
    // dialog under an id of the server's choosing could no longer be found by its name.
    static void cleanUp()
    {
        // The description is checked as well, so links of items the tests named "T26..." go even
        // if their model is outside the id range.
        serverSql(QStringLiteral("delete from vhc_discount_model_item_from where id in (select id from "
                                 "vhc_discount_model_item where model_id between 26201 and 26299 or "
                                 "description like 'T26%')"));
        serverSql(QStringLiteral("delete from vhc_discount_model_item where model_id in (select id from "
                                 "vhc_discount_model where id between 26201 and 26299 or id in (select record_id from "
                                 "params_name where table_id = 'VHC_DISCOUNT_MODEL' and description like 'T26%'))"));
        serverSql(QStringLiteral("delete from vhc_discount_model where id between 26201 and 26299 or id in (select "
                                 "record_id from params_name where table_id = 'VHC_DISCOUNT_MODEL' and description "
                                 "like 'T26%')"));
        serverSql(QStringLiteral("delete from params_name where table_id = 'VHC_DISCOUNT_MODEL' and (record_id between "
                                 "26201 and 26299 or description like 'T26%' or description like 'Teszt modell%')"));
        // The items a deal has read from a model get new ids, so they and their links are found by
        // the deal's key '26201'.
        serverSql(QStringLiteral("delete from vhc_discount_from where id in (select id from vhc_discount where "
                                 "ncar_basic_data_id = '26201')"));
        serverSql(QStringLiteral("delete from vhc_discount where ncar_basic_data_id = '26201' or id = 26201"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 26201"));
    }
    // The model register from the menu, the check run on it, closed afterwards.
    void onModels(const std::function<void(Tvhc_discount_model_frm *)> &check)
    {
        // An ASSERT that fails in the check leaves only the check itself. The window is still
        // closed after it, so ShowVhcDiscountModels() can return and the test does not hang.
        choosertest::OnModal<Tvhc_discount_model_frm> window([&](Tvhc_discount_model_frm *w) {
            check(w);
            w->close();
        });
        ShowVhcDiscountModels();
        // If the register never opened, the messages shown meanwhile are printed as the likely
        // reason.
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    static QString modelIdOf(const char *description)
    {
        return serverValue(QStringLiteral("select record_id from params_name where table_id = 'VHC_DISCOUNT_MODEL' "
                                          "and description = '%1'")
                               .arg(QString::fromUtf8(description)));
    }
    // Lists the items as "name:position" in the order of position, such as "Extrák:1 Általános:2".
    // Deleted items are left out, so a gap not closed after a deletion would show as a list that
    // starts with 2.
    static QString itemPositions(const QString &model)
    {
        return serverValue(QStringLiteral("select group_concat(description || ':' || position, ' ') from (select "
                                          "description, position from vhc_discount_model_item where model_id = %1 "
                                          "and deleted is null order by position)")
                               .arg(model));
    }
};

TEST_F(VhcDiscountModels, AModelIsRecordedWithItsTypeAndANameUniqueWhateverTheCase)
{
    onModels([&](Tvhc_discount_model_frm *w) {
        // Opened from the menu the register has nothing to choose for, so its OK button is hidden.
        // Opened as a chooser it shows the button.
        EXPECT_FALSE(w->b_ok->isVisible());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 26201));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("BRAND")).toString(), QStringLiteral("FORD"));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("VHC_TYPE_NAME")).toString(), QStringLiteral("Új jármű"));
        // The deleted model stays out of the list.
        EXPECT_FALSE(w->LocateBy(QStringLiteral("ID"), 26202));
        // Set on the last line of the handler. A failed ASSERT leaves only the handler, so the
        // flag tells whether it ran to its end.
        bool checked = false;
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Jármű engedmény model felvitel"));
            auto *used = d->findChild<QRadioButton *>(QStringLiteral("rbUsed"));
            ASSERT_NE(used, nullptr);
            // A new model starts as valid for all vehicles, which is stored as an empty vhc_type.
            EXPECT_TRUE(d->findChild<QRadioButton *>(QStringLiteral("rbAll"))->isChecked());
            // The name of another model in other letters is refused; the dialog stays.
            QTest::keyClicks(d->Field(QStringLiteral("e_description")), QStringLiteral("TESZT MODELL 26201"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Duplicated description!"));
            // The refused name is still in the field, and keyClicks would add to it instead of
            // replacing it.
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")))->clear();
            QTest::keyClicks(d->Field(QStringLiteral("e_description")), QStringLiteral("T26 hasznalt"));
            QTest::mouseClick(used, Qt::LeftButton);
            QTest::keyClick(d->Field(QStringLiteral("cb_DEF")), Qt::Key_Space);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            checked = true;
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered());
        EXPECT_TRUE(checked);
        // The list stands on the new model.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("T26 hasznalt"));
    });
    const QString id = modelIdOf("T26 hasznalt");
    ASSERT_NE(id, QStringLiteral("<none>"));
    // nvl turns an empty column into "-", so it can be seen in the joined text. The expected value
    // reads: no brand, type 2 for used vehicles, default, not deleted, and a guid of 32
    // characters, which the dialog was never given.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(to_char(brand_id), '-') || '/' || vhc_type || '/' || def || '/' "
                                         "|| nvl(deleted, '-') || '/' || length(guid) from vhc_discount_model where "
                                         "id = %1")
                              .arg(id)),
              QStringLiteral("-/2/y/-/32"));
}

TEST_F(VhcDiscountModels, AModelsBrandIsChosenAndATypedNameIsNoBrand)
{
    onModels([&](Tvhc_discount_model_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 26201));
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Jármű engedmény model módosítás"));
            // Looked at while the dialog is open, when the lock must be held. The same count after
            // the dialog is closed must be 0.
            EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = "
                                                 "'vhc_discount_model' and record_id = '26201'")),
                      QStringLiteral("1"));
            auto *brand = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_brand")));
            ASSERT_NE(brand, nullptr);
            EXPECT_EQ(brand->text(), QStringLiteral("FORD"));
            EXPECT_TRUE(d->findChild<QRadioButton *>(QStringLiteral("rbNew"))->isChecked());
            EXPECT_TRUE(qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_GUID")))->isReadOnly());
            // A typed name drops the brand; the chooser sets one again.
            QTest::keyClicks(brand, QStringLiteral("X"));
            // The brand is stored by its id, not by the text. One typed letter is enough to set
            // the id to 0, so the text and the id cannot name different brands.
            EXPECT_EQ(d->Value(QStringLiteral("e_brand_id")).toInt(), 0);
            // A third modal window, opened from within the dialog, which is itself open over the
            // register. Its handler must be in place before the lookup action is triggered.
            choosertest::OnModal<Tncar_brand_frm> brands([&](Tncar_brand_frm *b) {
                ASSERT_TRUE(b->LocateBy(QStringLiteral("BRAND_ID"), 2));
                QTest::mouseClick(b->b_ok, Qt::LeftButton);
            });
            brand->findChild<QAction *>(QStringLiteral("actBrandLookup"))->trigger();
            ASSERT_TRUE(brands.answered());
            EXPECT_EQ(brand->text(), QStringLiteral("KIA"));
            // The model was for new vehicles, type 1. Choosing all must empty the stored type,
            // seen as "-" in the last part of "2/-" below.
            QTest::mouseClick(d->findChild<QRadioButton *>(QStringLiteral("rbAll")), Qt::LeftButton);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        // In the register Ctrl+Enter opens the current record for change. Enter alone chooses it
        // when the register is a chooser, as in the last test.
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(dialog.answered());
        // The list must show the new brand without being reopened, and still stand on the changed
        // model.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("BRAND")).toString(), QStringLiteral("KIA"));
    });
    EXPECT_EQ(serverValue(QStringLiteral("select brand_id || '/' || nvl(to_char(vhc_type), '-') from "
                                         "vhc_discount_model where id = 26201")),
              QStringLiteral("2/-"));
    // Changed under its lock, given back afterwards.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'vhc_discount_model' "
                                         "and record_id = '26201'")),
              QStringLiteral("0"));
}

TEST_F(VhcDiscountModels, ADeletedModelShowsOnlyWithDeletedTooAndIsRestored)
{
    onModels([&](Tvhc_discount_model_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 26201));
        // One button both deletes and restores. Its caption follows the current record, so it is
        // checked again on the deleted model below.
        EXPECT_EQ(w->b_del_rec->text(), QStringLiteral("Töröl"));
        // The answer is prepared before the key press, because the question comes up and is
        // answered within it.
        dialogs.answerNext(mrYes);
        QTest::keyClick(w->tv, Qt::Key_Delete);
        // Deleting only marks the row with 'y'. The row stays in the table, and so it can be
        // restored.
        EXPECT_EQ(serverValue(QStringLiteral("select deleted from vhc_discount_model where id = 26201")),
                  QStringLiteral("y"));
        EXPECT_FALSE(w->LocateBy(QStringLiteral("ID"), 26201));
        // With the box ticked the list holds deleted models too, now both 26201 and 26202.
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 26202));
        EXPECT_EQ(w->b_del_rec->text(), QStringLiteral("Visszaállít"));
        // A deleted model is not modified.
        EXPECT_FALSE(w->b_mod_rec->isEnabled());
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().last(),
                  GetLangText(1001095, QStringLiteral("Restoring deleted record - are you sure?")));
        // Restoring empties the mark again, which nvl shows as "-".
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from vhc_discount_model where id = 26202")),
                  QStringLiteral("-"));
    });
}

TEST_F(VhcDiscountModels, ItemsFromTheMenuWaitForAModelAndAreAddedAndMoved)
{
    // Nothing in this handler runs until ShowVhcDiscountModelItems at the end of the test opens
    // the window.
    choosertest::OnModal<Tvhc_discount_model_item_frm> window([&](Tvhc_discount_model_item_frm *w) {
        // Nothing until a model is chosen.
        EXPECT_EQ(w->tv->RowCount(), 0);
        EXPECT_FALSE(w->b_new_rec->isEnabled());
        // Nothing to list or to show the log of, either.
        EXPECT_FALSE(w->b_list->isEnabled());
        EXPECT_FALSE(w->b_log->isEnabled());
        choosertest::OnModal<Tvhc_discount_model_frm> chooser([&](Tvhc_discount_model_frm *c) {
            // Here the register is opened to choose from, so its OK button is there.
            EXPECT_TRUE(c->b_ok->isVisible());
            ASSERT_TRUE(c->LocateBy(QStringLiteral("ID"), 26201));
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        });
        w->ce_discount_model->ClickButton();
        ASSERT_TRUE(chooser.answered());
        EXPECT_EQ(w->ce_discount_model->text(), QStringLiteral("Teszt modell 26201"));
        ASSERT_EQ(w->tv->RowCount(), 2);
        EXPECT_TRUE(w->b_list->isEnabled());
        EXPECT_TRUE(w->b_log->isEnabled());
        // The current item decides where a new one goes, so the second is made current before
        // Insert is pressed.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 26202));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("CALC_FROM")).toString(), QStringLiteral("Extrák"));
        EXPECT_TRUE(w->b_new_rec->isEnabled());
        // A new item after the current (second) one, computed from the first.
        choosertest::OnModal<Tvhc_discount_model_item_insupd_frm> item([&](Tvhc_discount_model_item_insupd_frm *d) {
            // The place offered is the one after the current item: 2 + 1 = 3. Both items before it
            // can serve as its base.
            EXPECT_EQ(d->ce_Position->value(), 3);
            ASSERT_EQ(d->chkcb_calc_from->count(), 2);
            d->dblcbox_DISCOUNT_TYPE->setCurrentIndex(d->dblcbox_DISCOUNT_TYPE->findData(2));
            d->e_description->setText(QStringLiteral("T26 kereskedői"));
            d->chkcb_calc_from->item(0)->setCheckState(Qt::Checked);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        ASSERT_TRUE(item.answered());
        EXPECT_EQ(itemPositions(QStringLiteral("26201")), QStringLiteral("Extrák:1 Általános:2 T26 kereskedői:3"));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("T26 kereskedői"));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("CALC_FROM")).toString(), QStringLiteral("Extrák"));
        // Moved above the general discount; the list stays on it.
        QTest::mouseClick(w->b_up, Qt::LeftButton);
        // The two neighbours change places, 3 becoming 2 and 2 becoming 3. The moved item is
        // computed from Extrák and not from Általános, so it still stands after its base.
        EXPECT_EQ(itemPositions(QStringLiteral("26201")), QStringLiteral("Extrák:1 T26 kereskedői:2 Általános:3"));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("T26 kereskedői"));
        // Ctrl+Enter changes the current item in place.
        choosertest::OnModal<Tvhc_discount_model_item_insupd_frm> change([&](Tvhc_discount_model_item_insupd_frm *d) {
            // At position 2 only Extrák stands before the item, so the list of possible bases is
            // down to one.
            EXPECT_EQ(d->ce_Position->value(), 2);
            EXPECT_EQ(d->chkcb_calc_from->count(), 1);
            d->e_description->setText(QStringLiteral("T26 flotta"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(change.answered());
        // Only the name is new: the item keeps its position and no second one is added.
        EXPECT_EQ(itemPositions(QStringLiteral("26201")), QStringLiteral("Extrák:1 T26 flotta:2 Általános:3"));
        // The extras are deleted; nothing is computed from them any more.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 26201));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // The items behind the deleted one move up, 2 to 1 and 3 to 2, so the positions begin with
        // 1 again.
        EXPECT_EQ(itemPositions(QStringLiteral("26201")), QStringLiteral("T26 flotta:1 Általános:2"));
        // Both the seeded link of Általános and the one ticked for the new item named 26201 as
        // their base.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_discount_model_item_from where from_id = 26201")),
                  QStringLiteral("0"));
        // The handler has to close the window itself, or the call below would not return.
        w->close();
    });
    // Model 0 with an empty name opens the window with no model chosen.
    ShowVhcDiscountModelItems(0, QString());
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(VhcDiscountModels, ADealReadsTheModelsItemsInPlaceOfItsOwn)
{
    seedDeal(26201, QStringLiteral("26201"), 1, 0);
    // The deal's own item, which reading the model has to replace. Its id is outside the copies'
    // numbers, so it can be checked by itself afterwards.
    serverSql(QStringLiteral("insert into vhc_discount (id, ncar_basic_data_id, discount_type_id, description, "
                             "position, fix_value) values (26201, '26201', 1, 'Régi', 1, 'P')"));
    choosertest::OnModal<Tvhc_discount_model_frm> chooser([&](Tvhc_discount_model_frm *c) {
        ASSERT_TRUE(c->LocateBy(QStringLiteral("ID"), 26201));
        QTest::keyClick(c->tv, Qt::Key_Return);
    });
    // Answers the question whether to read the model, which comes after the model is chosen.
    dialogs.answerNext(mrYes);
    EXPECT_TRUE(ChangeVhcDiscountModel(QStringLiteral("26201"), QString()));
    ASSERT_TRUE(chooser.answered());
    // The copies keep the model's names, positions and fixed value kinds. Régi is missing because
    // only items not deleted are listed.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(description || ':' || position || ':' || fix_value, ' ') "
                                         "from (select * from vhc_discount where ncar_basic_data_id = '26201' and "
                                         "deleted is null order by position)")),
              QStringLiteral("Extrák:1:B Általános:2:P"));
    // The replaced item is marked as deleted, not removed from the table.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from vhc_discount where id = 26201")), QStringLiteral("y"));
    // The link between the copies follows the model's.
    EXPECT_EQ(serverValue(QStringLiteral("select d.description from vhc_discount_from f join vhc_discount d on d.id = "
                                         "f.from_id join vhc_discount i on i.id = f.id where i.ncar_basic_data_id = "
                                         "'26201' and i.deleted is null")),
              QStringLiteral("Extrák"));
    // The deal also records which model its items were read from.
    EXPECT_EQ(serverValue(QStringLiteral("select vhc_discount_model_id from vehicle_order where vehicle_order_id = 26201")),
              QStringLiteral("26201"));
}

} // namespace
