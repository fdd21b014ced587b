// What the workshop's code tables add to the register pattern: a labour category needs
// its cost and wage, takes each site once and is kept while labour uses it; vehicle-type
// codes are two characters and unique in any case; a fluid's code is unique in any case;
// the choosers need their rights.

#include "../masterdata/registertestsupport.h"

#include "shell/neighbourservices.h"
#include "workshop/fluids.h"
#include "workshop/labourregisters.h"
#include "service/choosergrid.h"
#include "service/picksite.h"

#include <QCheckBox>
#include <QComboBox>

#include <QDoubleSpinBox>
#include <QListWidget>

using namespace registertest;
using namespace qiro::masterdata;
using qiro::test::pressKey;

namespace {

// Adds nothing to the shared fixture; the type gives these tests a suite of their own. Each test
// logs in by itself, because one of them needs a user other than admin.
class LabourRegisters : public RegisterTest
{
};

// The name must be the object name of a double spin box inside the dialog, since the result of the
// lookup is used at once. The spin box still applies its own range and decimals to the value.
void setNumber(QWidget *dialog, const char *name, double value)
{
    dialog->findChild<QDoubleSpinBox *>(QLatin1String(name))->setValue(value);
}

// One dialog goes through all the refusals and is then accepted. Each wrong value is put right
// before the next is tried, so one click on OK gives one message and the order of the messages
// tells which check spoke.
TEST_F(LabourRegisters, ACategoryNeedsItsCostAndWageAndTakesEachSiteOnce)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    open<Tlabour_category_frm>([&](Tlabour_category_frm *w) {
        EXPECT_TRUE(w->chk_other_sites->isVisible()); // the demo has two sites
        // The handler has to be in place before the key press further down: the dialog is modal,
        // so the press returns only when the body has closed the dialog.
        OnModal<Tlabour_category_insupd_frm> dialog([&](Tlabour_category_insupd_frm *d) {
            typeInto(d, "e_description", QStringLiteral("Diagnosztika"));
            setNumber(d, "ce_hourprice", 26000);
            setNumber(d, "ce_selfcost", 0.5); // counts as missing
            // The wage is not set yet either, but the expected list has the cost message alone for
            // this click: the cost is checked first and the check stops there.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            setNumber(d, "ce_selfcost", 12000);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // no wage
            setNumber(d, "ce_salary", 6000);
            typeInto(d, "e_description", QStringLiteral("általános MUNKADÍJ"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // the name of category 1 in another case
            // The unique name goes back in, so the remaining refusal can come from the sites alone
            // and the last OK can save.
            typeInto(d, "e_description", QStringLiteral("Diagnosztika"));
            // Two sites, the second of them twice.
            for (int site : {2, 1, 1}) {
                // The picker opens anew on every pass and needs a fresh handler each time. Picking
                // 2, 1, 1 makes two assignments and one refusal, the fourth message of the test.
                OnModal<TPickSite_frm> pick([site](TPickSite_frm *p) {
                    p->tv->LocateRow(QStringLiteral("SITE_ID"), site);
                    QTest::mouseClick(p->b_ok, Qt::LeftButton);
                });
                QTest::mouseClick(d->b_site_new, Qt::LeftButton);
                EXPECT_TRUE(pick.answered());
            }
            // Copied before the last OK, so the list ends with the refused second pick of site 1.
            refusals = dialogs.messages();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        EXPECT_EQ(current(w, QStringLiteral("DESCRIPTION")), QStringLiteral("Diagnosztika"));
        // The sites were picked as 2 and then 1, yet Budapest stands first: the text does not
        // follow the order of picking.
        EXPECT_EQ(current(w, QStringLiteral("SITENAMES")), QStringLiteral("Budapest, Győr"));
    });
    // Fatal on purpose, because the checks below index the list up to position 3.
    ASSERT_EQ(refusals.size(), 4);
    EXPECT_EQ(refusals.mid(0, 3), (QStringList{"Önköltség megadása kötelező!", "Nincs Munkabér megadva!",
                                               "Duplicated description !"}));
    EXPECT_EQ(refusals.at(3), QStringLiteral("Ez a hozzárendelés már létezik, nem vihető fel újra!"));
    // Reads back price, cost, wage, tax id and the number of site rows. No step here sets the tax
    // id, so the 1 is filled in on saving; the 2 shows that the refused third pick left no row
    // behind.
    EXPECT_EQ(serverValues(QStringLiteral("select hourprice || '/' || selfcost || '/' || worker_salary || '/' || tax_id "
                                          "|| '/' || (select count(*) from labour_category_site s where s.cat_id = "
                                          "c.cat_id) from labour_category c where description = 'Diagnosztika'")),
              QStringList{"26000/12000/6000/1/2"});
}

TEST_F(LabourRegisters, ACategoryInUseIsKeptWithTheServersReason)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    open<Tlabour_category_frm>([&](Tlabour_category_frm *w) {
        // A failed ASSERT inside a lambda leaves that lambda and not the test, so the checks after
        // the window still run.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("CAT_ID"), 1));
        pressKey(w->tv, Qt::Key_Delete); // the default category: the key does nothing
        EXPECT_TRUE(dialogs.messages().isEmpty());
        // The two are refused for different reasons: 2 is used by labour K200, 3 is the base of
        // skill VSZ. Each message ends with the code of the row that holds the category.
        for (int id : {2, 3}) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("CAT_ID"), id));
            QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        }
    });
    EXPECT_EQ(dialogs.messages(), (QStringList{"A kategóriát munkák használják: K200",
                                               "A kategória szakértelem alapja: VSZ"}));
    // Looks at the deletion mark across the whole table: neither the key on category 1 nor the
    // button on 2 and 3 may have set it.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from labour_category where deleted is not null")),
              QStringList{"0"});
}

TEST_F(LabourRegisters, CodesOfVehicleTypesAndFluidsAreUniqueInAnyCase)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    open<Tvhc_fcj_car_type_frm>([&](Tvhc_fcj_car_type_frm *w) {
        // Pressed before the handler below exists, so a dialog opened by this key could not pass
        // for the one the button opens.
        pressKey(w->tv, Qt::Key_Insert); // no effect in this register
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // Three characters go in and two stay. The case is kept as typed, so the OK that
            // follows compares a lower-case code with the stored ones.
            typeInto(d, "e_code", QStringLiteral("kgx"));
            EXPECT_EQ(d->Text(QStringLiteral("e_code")), QStringLiteral("kg"));
            typeInto(d, "e_description", QStringLiteral("Kuga hibrid"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // The dialog stays open after the refusal with its other fields intact: the name typed
            // before it is saved together with KH.
            typeInto(d, "e_code", QStringLiteral("KH"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    });
    // The messages pile up over the whole test. This copy holds those of the first register, and
    // its size marks where those of the fluids begin.
    refusals = dialogs.messages();
    open<Tfluids_frm>([&](Tfluids_frm *w) {
        OnModal<Tfluids_insupd_frm> dialog([&](Tfluids_insupd_frm *d) {
            typeInto(d, "e_description", QStringLiteral("Motorolaj 0W-20"));
            typeInto(d, "e_code", QStringLiteral("ol5w30"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            typeInto(d, "e_code", QStringLiteral("OL0W20"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        // The new fluid was saved without an article, so it has to be among the codes listed once
        // this box is clicked.
        w->chk_no_article->click();
        EXPECT_EQ(columnTexts(w, QStringLiteral("CODE")), (QStringList{"FF4", "HUTO", "OL0W20"}));
    });
    EXPECT_EQ(dialogs.messages().mid(refusals.size()), QStringList{"Code already exists !"});
    EXPECT_EQ(refusals, QStringList{"Code already exists !"});
    // The name is read through paramsname, by table, language 1 and record id, and not from a
    // column of car_type.
    EXPECT_EQ(serverValues(QStringLiteral("select code || '/' || paramsname('CAR_TYPE', 1, cartype_id) from car_type "
                                          "where code = 'KH'")),
              QStringList{"KH/Kuga hibrid"});
}

// No window handler is set up here: without the rights the choosers must return by themselves and
// give back the id they were called with.
TEST_F(LabourRegisters, ChoosersWithoutTheRightsSayBothAndKeepTheId)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    EXPECT_EQ(ChooseCarType(2, 0, false, 0), 2);
    EXPECT_EQ(ChooseLabourSkill(3, true, true, 0), 3);
    // Two notes for each of the two choosers. Errors and messages are added up, so the test does
    // not fix which of the two ways a note takes.
    EXPECT_EQ(errors.size() + dialogs.messages().size(), 4);
}

// In a fluid's list of articles Delete asks whether the link goes and Insert opens the part
// search; a supplier's part chosen there becomes an article and is linked to the fluid.
TEST_F(LabourRegisters, AFluidsArticlesAreRemovedAndAddedByKeyAndASuppliersPartBecomesOne)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // With No as the answer the Delete key must ask and leave the link alone, which the row count
    // at the end relies on.
    dialogs.setDefaultAnswer(mrNo);
    int searches = 0;
    // Stands in for the part search window. Part id 0 with a supplier and a number describes a
    // supplier's part that is no article yet, and returning true means that something was chosen.
    TNeighbourServices::PartSearchHook() = [&](TPartSearchRequest &r) {
        ++searches;
        r.partId = 0;
        r.supplierId = 3;
        r.chosenNumber = QStringLiteral("1K0698451");
        return true;
    };
    QStringList asked;
    int rowsAfter = -1;
    open<Tfluids_frm>([&](Tfluids_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("FLUID_ID"), 1));
        OnModal<Tfluids_insupd_frm> dialog([&](Tfluids_insupd_frm *d) {
            // Keyboard focus takes effect only in an active window, so the dialog is activated
            // before the grid gets its keys.
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            ASSERT_GT(d->grid_articles->rowCount(), 0);
            d->grid_articles->setFocus();
            d->grid_articles->setCurrentCell(0, 0);
            pressKey(d->grid_articles, Qt::Key_Delete);
            // Taken between the two keys, so it holds what Delete asked and nothing that Insert
            // may say.
            asked = dialogs.messages();
            pressKey(d->grid_articles, Qt::Key_Insert);
            rowsAfter = d->grid_articles->rowCount();
            // The dialog is cancelled, yet the query below finds the link: adding an article is
            // written at once and does not wait for OK.
            d->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    });
    // The hook outlives the test while its lambda refers to local variables, so it has to be taken
    // off before they go.
    TNeighbourServices::PartSearchHook() = nullptr;
    EXPECT_EQ(asked, QStringList{QStringLiteral("Biztos, hogy törli a kapcsolatot?")});
    EXPECT_EQ(searches, 1);
    // The article that was there, kept by the answer No, plus the added one: 1 + 1 = 2.
    EXPECT_EQ(rowsAfter, 2);
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from fluid_article fa join article a on a.art_id = fa.art_id "
                                          "where fa.fluid_id = 1 and a.art_number = '1K0698451'")),
              QStringList{"1"});
}

// A category's currency is locked while work items are priced in it, whatever labour codes
// belong to the category.
TEST_F(LabourRegisters, TheCurrencyOfACategoryIsLockedOnlyByItsWorkItems)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Leaves category 3 without work items and then moves one labour code of category 1 into it.
    // Category 3 is thus used by a labour code alone, the case in which the currency must stay
    // open.
    serverSql(QStringLiteral("update work_item set cat_id = null where cat_id = 3"));
    serverSql(QStringLiteral("update labour_codes set cat_id = 3 where lab_id = (select min(lab_id) from labour_codes "
                             "where cat_id = 1)"));
    const struct
    {
        int category;
        bool locked;
    } cases[] = {{1, true}, {3, false}};
    for (const auto &c : cases) {
        // Starts as the opposite of the expected value, so a dialog that never opens fails the
        // check: for category 1 it starts true while false is expected.
        bool enabled = c.locked;
        open<Tlabour_category_frm>([&](Tlabour_category_frm *w) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("CAT_ID"), c.category));
            OnModal<Tlabour_category_insupd_frm> dialog([&](Tlabour_category_insupd_frm *d) {
                enabled = d->Field(QStringLiteral("dbc_currency"))->isEnabled();
                d->reject();
            });
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            EXPECT_TRUE(dialog.answered());
        });
        EXPECT_EQ(enabled, !c.locked) << c.category;
    }
}

// The default category of a skill and of a vehicle type is one of those the session's
// site works with: a category of no site is not offered.
TEST_F(LabourRegisters, TheDefaultCategoryOfSkillsAndVehicleTypesIsOneOfTheSites)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // No row in labour_category_site goes with it, which makes it a category of no site. The name
    // inserted next is what the lists would show for it.
    serverSql(QStringLiteral("insert into labour_category (cat_id, description, hourprice, selfcost, worker_salary, "
                             "guar_cost, tax_id, currency_id) values (13121, 'Másik telephely', 1, 1, 1, 1, 1, 1)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('LABOUR_CATEGORY', 1, 13121, 'Másik telephely')"));
    // The blank first entry of the list, then the ids in the order of their names. The comparison
    // below therefore checks the order as well as the content.
    const QStringList expected =
        QStringList{QString()} + serverValues(QStringLiteral("select cat_id from labour_category where deleted is null "
                                                             "and cat_id > 0 and is_labour_category_site(cat_id) is "
                                                             "not null order by paramsname('LABOUR_CATEGORY', 1, "
                                                             "cat_id)"));
    // Makes sure the setup works: if the server counted 13121 as a category of the site, the
    // comparison would prove nothing about leaving it out.
    ASSERT_FALSE(expected.contains(QStringLiteral("13121")));
    // Returns the ids from the top, with an empty text for an entry whose id is not above zero. If
    // the field is no combo box the result is an empty list, which can't equal the expected one,
    // as that has at least its blank entry.
    const auto offered = [](TMasterEditDialog *d) {
        QStringList ids;
        auto *combo = qobject_cast<QComboBox *>(d->Field(QStringLiteral("dbc_def_cat")));
        for (int i = 0; combo && i < combo->count(); ++i)
            ids << (combo->itemData(i).toInt() > 0 ? combo->itemData(i).toString() : QString());
        return ids;
    };
    QStringList skill, vehicleType;
    open<Tlabour_skill_frm>([&](Tlabour_skill_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            skill = offered(d);
            d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    });
    open<Tvhc_fcj_car_type_frm>([&](Tvhc_fcj_car_type_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            vehicleType = offered(d);
            d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    });
    EXPECT_EQ(skill, expected);
    EXPECT_EQ(vehicleType, expected);

    // A skill that another site's category is the default of keeps it when it is changed.
    const QString skillId = serverValues(QStringLiteral("select min(skill_id) from labour_skill where deleted is null"))
                                .value(0);
    // Written past the dialog, because the list would not offer this category for choosing.
    serverSql(QStringLiteral("update labour_skill set def_cat = 13121 where skill_id = %1").arg(skillId));
    QString shown;
    open<Tlabour_skill_frm>([&](Tlabour_skill_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("SKILL_ID"), skillId.toInt()));
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            shown = d->Value(QStringLiteral("dbc_def_cat")).toString();
            // Only the name is changed. Saving has to write back the default category as it was,
            // although it is not one of the site's.
            typeInto(d, "e_description", QStringLiteral("Villamos hibakeresés"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    });
    EXPECT_EQ(shown, QStringLiteral("13121"));
    EXPECT_EQ(serverValues(QStringLiteral("select def_cat || '/' || paramsname('LABOUR_SKILL', 1, skill_id) from "
                                          "labour_skill where skill_id = %1")
                               .arg(skillId)),
              QStringList{QStringLiteral("13121/Villamos hibakeresés")});
}

} // namespace
