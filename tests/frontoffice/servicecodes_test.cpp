// The workshop's code tables against the reference server: a system buyer order type
// cannot be deleted (button and key), a new type needs its brand; the job type's manual
// deadline and overhead boxes; a check-list slot typed over after a choice is saved
// without an id; the job types of a brand in their order with the rest hidden; a
// deferral reason deleted and restored keeps its id; a check-list name that is live again
// cannot be restored.
#include "../masterdata/registertestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "frontoffice/scheduling/servicecodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTime>
#include <QTimeEdit>

using namespace registertest;

namespace {

// Adds nothing to RegisterTest. Each test below marks its records with numbers from its own block
// of ten, from 16601 in the first test to 16661 in the last, so their rows do not mix.
class ServiceCodes : public RegisterTest
{
};

} // namespace

// One window session covers three things: the system type's protection, the own type's delete
// button, and a new type that is refused until it has a brand.
TEST_F(ServiceCodes, ASystemOrderTypeStaysAndANewOneNeedsItsBrand)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Both rows belong to brand 1. The filled system_type of 16601 is what should block its
    // deletion; 16602 has null there.
    serverSql(QStringLiteral("insert into order_type (order_type_id, brand_id, description, add_charge, system_type) "
                             "values (16601, 1, 'Rendszer 16601', 0, 'SYS'), (16602, 1, 'Saját 16602', 2, null)"));
    // Both flags start as the opposite of what is expected, so the test fails if the window's
    // handler never gets as far as setting them.
    bool systemDeletable = true, ownDeletable = false;
    open<Torder_type_frm>([&](Torder_type_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Rendszer 16601")));
        systemDeletable = w->b_del_rec->isEnabled();
        QTest::keyClick(w->tv, Qt::Key_Delete); // no question: the key follows the button
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Saját 16602")));
        ownDeletable = w->b_del_rec->isEnabled();
        // Set up before the click on b_new_rec, which opens the dialog. The handler presses Ok
        // twice: once without a brand, then with every needed field filled in.
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            typeInto(d, "ebx_Description", QStringLiteral("Garanciális 16603"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // The rest of the handler works on the same dialog, so it must stop here if the first
            // Ok has already closed it.
            ASSERT_TRUE(d->isVisible()) << "kept open without a brand";
            auto *brand = d->findChild<QComboBox *>(QStringLiteral("dbc_brand"));
            // The brand is picked by its text; the database check below expects it to be stored as
            // brand_id 2.
            brand->setCurrentIndex(brand->findText(QStringLiteral("KIA")));
            d->findChild<QDoubleSpinBox *>(QStringLiteral("e_charge"))->setValue(12.5);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("Garanciális 16603"))
            << "the new type is current";
    });
    EXPECT_FALSE(systemDeletable);
    EXPECT_TRUE(ownDeletable);
    // The brand message must be the only one. A delete question raised by the key press on the
    // system type would show up here too.
    EXPECT_EQ(errors + dialogs.messages(), QStringList{QStringLiteral("Márka kötelező!")});
    // A null in deleted marks a live row; coalesce turns it into a word that can be compared.
    EXPECT_EQ(serverValues(QStringLiteral("select coalesce(deleted, 'live') from order_type where order_type_id = "
                                          "16601")),
              QStringList{QStringLiteral("live")});
    // The join requires a code_list row under "buyer_order_type" with the new type's id. If saving
    // wrote only order_type, the query would return no row at all.
    EXPECT_EQ(serverValues(QStringLiteral("select t.brand_id || '|' || t.add_charge || '|' || c.description from "
                                          "order_type t join code_list c on c.list_name = 'buyer_order_type' and "
                                          "c.item_id = t.order_type_id where t.description = 'Garanciális 16603'")),
              QStringList{QStringLiteral("2|12.5|Garanciális 16603")})
        << "the other windows' list has the new type too";
}

// Opens a job type with a computed deadline, switches the boxes to and fro, and checks both what
// the dialog shows and what is stored.
TEST_F(ServiceCodes, TheManualDeadlineAndTheOverheadBoxesDecideWhatAJobTypeKeeps)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // deadline_hours is a fraction of a day: 0.5 must appear as 12:00. A 'y' in deadline_manual
    // goes with an unticked manual box, the reverse of what the column's name suggests.
    serverSql(QStringLiteral("insert into job_type (job_type_id, job_type_name, worktype_id, rezsi_s, deadline_days, "
                             "deadline_hours, deadline_manual) values (16611, 'Teszt munka 16611', 1, 4, 2, 0.5, 'y')"));
    QTime hourAfterToggles;
    int daysAfterToggles = -1;
    open<Tjob_type_frm>([&](Tjob_type_frm *w) {
        EXPECT_FALSE(w->b_new_rec->isVisible());
        EXPECT_FALSE(w->b_del_rec->isVisible());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("JOB_TYPE_NAME"), QStringLiteral("Teszt munka 16611")));
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *manual = d->findChild<QCheckBox *>(QStringLiteral("chk_manual_deadline"));
            auto *hour = d->findChild<QTimeEdit *>(QStringLiteral("tp_deadline_hours"));
            auto *days = d->findChild<QSpinBox *>(QStringLiteral("e_deadline_days"));
            EXPECT_FALSE(manual->isChecked()) << "the deadline is computed";
            EXPECT_EQ(hour->time(), QTime(12, 0));
            EXPECT_EQ(days->value(), 2);
            // Ticking the box disables the days. Unticking it does not bring back the loaded 12:00
            // and 2 days but sets 16:00 and 0 days, so both values are captured before the days
            // are changed again.
            manual->setChecked(true);
            EXPECT_FALSE(days->isEnabled());
            manual->setChecked(false);
            hourAfterToggles = hour->time();
            daysAfterToggles = days->value();
            // Clearing the overhead box disables its amount, and the stored rezsi_s becomes -1 in
            // place of the 4 that was loaded.
            d->findChild<QCheckBox *>(QStringLiteral("chk_rezsi"))->setChecked(false);
            EXPECT_FALSE(d->findChild<QDoubleSpinBox *>(QStringLiteral("e_rezsi"))->isEnabled());
            days->setValue(3);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    });
    EXPECT_EQ(hourAfterToggles, QTime(16, 0));
    EXPECT_EQ(daysAfterToggles, 0);
    EXPECT_EQ(errors + dialogs.messages(), QStringList());
    // The parts in order: -1 for no overhead, the 3 days typed in, 16:00 stored as two thirds of a
    // day and multiplied back by 24, and 'y' because the manual box ended unticked. The rounding
    // to three places hides the inexact fraction.
    EXPECT_EQ(serverValues(QStringLiteral("select rezsi_s || '|' || deadline_days || '|' || round(deadline_hours * 24, "
                                          "3) || '|' || coalesce(deadline_manual, 'manual') from job_type where "
                                          "job_type_id = 16611")),
              QStringList{QStringLiteral("-1|3|16.0|y")});
}

// Fills two slots from the chooser and then edits one by hand, to show that an id is kept only
// while the text is still the chosen name.
TEST_F(ServiceCodes, ASlotTypedOverAfterAChoiceIsSavedWithoutItsName)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("insert into wkf_checklist_names (id, description) values (16621, 'Lista 16621'), "
                             "(16622, 'Lista 16622')"));
    // Removes whatever was stored for brand 0, the row that the final query reads, so that earlier
    // data cannot pass for this test's result.
    serverSql(QStringLiteral("delete from wkf_checklist_names_brand where brand_id = 0"));
    // The handlers are nested as the windows are: this one serves the slot window, and the inner
    // one serves the chooser opened by each slot's button. It must exist before
    // ShowChecklistSlotNames() is called below.
    OnModal<Tset_wkf_checklist_names_frm> window([&](Tset_wkf_checklist_names_frm *w) {
        for (const char *slot : {"rent_car", "extra_guar"}) {
            OnModal<Twkf_checklist_names_frm> chooser([&](Twkf_checklist_names_frm *c) {
                // Each slot gets a different list, 16621 for rent_car and 16622 for extra_guar, so
                // mixed-up slots would be noticed.
                ASSERT_TRUE(c->LocateBy(QStringLiteral("DESCRIPTION"),
                                        QLatin1String(slot) == QLatin1String("rent_car") ? QStringLiteral("Lista 16621")
                                                                                         : QStringLiteral("Lista 16622")));
                QTest::mouseClick(c->b_ok, Qt::LeftButton);
            });
            w->SlotBox(QLatin1String(slot))->ClickButton();
            EXPECT_TRUE(chooser.answered());
        }
        EXPECT_EQ(w->SlotBox(QStringLiteral("rent_car"))->text(), QStringLiteral("Lista 16621"));
        // Typing after the choice makes the text differ from "Lista 16622", so that id no longer
        // applies. The rent_car slot is left alone for comparison.
        QTest::keyClicks(w->SlotBox(QStringLiteral("extra_guar")), QStringLiteral(" sajat"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    ShowChecklistSlotNames();
    EXPECT_TRUE(window.answered());
    EXPECT_EQ(errors + dialogs.messages(), QStringList());
    // The untouched slot keeps both its id and its name, while the edited one has no id. coalesce
    // makes a null id read as 0, so either form is accepted.
    EXPECT_EQ(serverValues(QStringLiteral("select coalesce(rent_car_id, 0) || '|' || coalesce(rent_car_name, '') || '|' "
                                          "|| coalesce(extra_guar_id, 0) from wkf_checklist_names_brand where "
                                          "brand_id = 0")),
              QStringList{QStringLiteral("16621|Lista 16621|0")});
}

// Starts with one job type shown for the brand, puts another in front of it through the dual list,
// and checks the stored order.
TEST_F(ServiceCodes, ABrandsJobTypesGoInTheirOrderAndTheOthersAreHidden)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Two job types have work type 1 and the third has work type 2; the last must not turn up
    // among the brand's stored rows.
    serverSql(QStringLiteral("insert into job_type (job_type_id, job_type_name, worktype_id) values (16631, 'A 16631', "
                             "1), (16632, 'B 16632', 1), (16633, 'C 16633', 2)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ('JOB_TYPE', "
                             "1, 16631, 'A 16631'), ('JOB_TYPE', 1, 16632, 'B 16632')"));
    // Without a shown brand selector the brand is 0; it starts with 16631 shown.
    serverSql(QStringLiteral("delete from job_type_brand where brand_id = 0"));
    serverSql(QStringLiteral("insert into job_type_brand values (0, 16631, 0)"));
    QStringList shownFirst;
    OnModal<Tjob_type_brand_frm> window([&](Tjob_type_brand_frm *w) {
        // Read before the dual list is opened, so it shows the order loaded from the database, not
        // the edited one.
        for (int i = 0; i < w->lb_fields->count(); ++i)
            shownFirst << w->lb_fields->item(i)->text();
        OnModal<TZDualListForm> define([](TZDualListForm *f) {
            // 16632 first, then 16631; the demo's other job types go back.
            QList<QListWidgetItem *> keep;
            // Both loops run from the end, because removing an item shifts those behind it;
            // counting upwards would skip the item after each removal.
            for (int i = f->SrcList->count() - 1; i >= 0; --i)
                if (f->SrcList->item(i)->text() == QStringLiteral("B 16632"))
                    f->SrcList->DeleteItem(i);
            // The chosen side is emptied and filled again, so the result depends only on the order
            // of the two AddItem calls: "B 16632" gets index 0 and "A 16631" index 1.
            for (int i = f->DstList->count() - 1; i >= 0; --i)
                f->DstList->DeleteItem(i);
            f->DstList->AddItem(QStringLiteral("B 16632"));
            f->DstList->AddItem(QStringLiteral("A 16631"));
            QTest::mouseClick(f->OkBtn, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_define, Qt::LeftButton);
        EXPECT_TRUE(define.answered());
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    ShowJobTypesPerBrand();
    EXPECT_TRUE(window.answered());
    EXPECT_EQ(shownFirst, QStringList{QStringLiteral("A 16631")});
    // The query has no filter on job type, so an extra stored row for brand 0 would fail it. The
    // expected list stands in parentheses because the macro would otherwise split its arguments at
    // the comma between the braces.
    EXPECT_EQ(serverValues(QStringLiteral("select job_type_id || ':' || item_index from job_type_brand where brand_id = "
                                          "0 order by item_index")),
              (QStringList{QStringLiteral("16632:0"), QStringLiteral("16631:1")}))
        << "the work type 2 job type is not touched, the others hidden";
}

// The same button deletes a live reason and restores a deleted one; the row is taken through both
// in a single window session.
TEST_F(ServiceCodes, ADeferralReasonDeletedAndRestoredKeepsItsId)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    open<Tdeferred_reason_frm>([&](Tdeferred_reason_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // The first Ok is pressed with no name and must leave the dialog open with a message;
            // the second one, after typing, saves.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            ASSERT_TRUE(d->isVisible()) << "a name is needed";
            typeInto(d, "e_description", QStringLiteral("Időjárás 16641"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Időjárás 16641")));
        // The answer has to be queued before the click, since the question is asked and answered
        // while the click is being handled.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // The deleted reason has to be listed again before it can be located and restored.
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Időjárás 16641")));
        EXPECT_TRUE(w->CurrentRowDeleted());
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
    });
    // The order of the messages shows that the second click on b_del_rec asked about restoring,
    // not about deleting once more.
    EXPECT_EQ(errors + dialogs.messages(),
              (QStringList{QStringLiteral("Description required!"), QStringLiteral("Törli a tételt?"),
                           QStringLiteral("Visszaállítja a tételt?")}));
    // A count of 1 shows that restoring revived the existing row and did not add a second one with
    // the same name. max() ignores nulls, so a remaining deletion mark would appear in place of
    // "live".
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) || '|' || coalesce(max(r.deleted), 'live') from "
                                          "deferred_reason r where paramsname('DEFERRED_REASON', 1, "
                                          "r.deferred_reason_id) = 'Időjárás 16641'")),
              QStringList{QStringLiteral("1|live")});
}

// Opens the list twice with the same id but different names, to see which of the two decides the
// current row.
TEST_F(ServiceCodes, TheNameListGoesToAGivenNameBeforeItsIdAndADeletedNameMayBeRenamed)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("insert into wkf_checklist_names (id, description, deleted) values (16651, 'Első "
                             "16651', null), (16652, 'Második 16652', null), (16653, 'Régi 16653', 'y')"));
    QString onName, onId;
    bool deletedModifiable = false;
    OnModal<Twkf_checklist_names_frm> byName([&](Twkf_checklist_names_frm *w) {
        // Taken before anything else is touched, since the later steps move to another row.
        onName = w->CurrentValue(QStringLiteral("DESCRIPTION")).toString();
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Régi 16653")));
        deletedModifiable = w->b_mod_rec->isEnabled();
        w->reject();
    });
    // The id and the name point at different rows on purpose. "máso" is the lower-case beginning
    // of "Második 16652", so landing there shows that the name went first and that a partial match
    // in another case is enough.
    int id = 16651;
    QString name = QStringLiteral("máso");
    EXPECT_FALSE(ShowChecklistNameList(id, name, true, true, false));
    EXPECT_TRUE(byName.answered());
    OnModal<Twkf_checklist_names_frm> byId([&](Twkf_checklist_names_frm *w) {
        onId = w->CurrentValue(QStringLiteral("DESCRIPTION")).toString();
        w->reject();
    });
    // No description matches this name, so the list has to fall back on the id and open on 16651.
    name = QStringLiteral("nincs ilyen");
    EXPECT_FALSE(ShowChecklistNameList(id, name, true, true, false));
    EXPECT_TRUE(byId.answered());
    EXPECT_EQ(onName, QStringLiteral("Második 16652"));
    EXPECT_EQ(onId, QStringLiteral("Első 16651"));
    EXPECT_TRUE(deletedModifiable);
}

// Tries to restore two deleted names in one session: one has a live double and is refused, the
// other is free and succeeds.
TEST_F(ServiceCodes, ANameThatIsLiveAgainCannotBeRestoredAndTheRefusalIsNamed)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // 16661 and 16662 differ only in letter case, so the refusal also shows that the comparison of
    // names ignores case.
    serverSql(QStringLiteral("insert into wkf_checklist_names (id, description, deleted) values (16661, 'Ablak "
                             "16661', null), (16662, 'ABLAK 16661', 'y'), (16663, 'Ajtó 16663', 'y')"));
    OnModal<Twkf_checklist_names_frm> list([&](Twkf_checklist_names_frm *w) {
        w->cbx_deleted_too->click();
        for (const QString &name : {QStringLiteral("ABLAK 16661"), QStringLiteral("Ajtó 16663")}) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), name));
            // Makes sure that the search stopped on the deleted "ABLAK 16661" and not on its live
            // double, where the Delete key would mean deleting.
            ASSERT_TRUE(w->CurrentRowDeleted());
            // One answer for each pass, as both names raise the restore question; the refusal that
            // follows the first is a message of its own.
            dialogs.answerNext(mrYes);
            QTest::keyClick(w->tv, Qt::Key_Delete);
        }
        w->reject();
    });
    int id = 0;
    QString name;
    EXPECT_FALSE(ShowChecklistNameList(id, name, true, true, false));
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(errors + dialogs.messages(),
              (QStringList{QStringLiteral("Restoring deleted record - are you sure?"),
                           QStringLiteral("A rekord nem állítható vissza, mert már van ilyen élő szállító!"),
                           QStringLiteral("Restoring deleted record - are you sure?")}))
        << "the doubled name is refused by its own message, the other is restored";
    // Only 16663 changed: 16662 keeps its deletion mark after the refusal, and the live 16661 is
    // untouched.
    EXPECT_EQ(serverValues(QStringLiteral("select id || '|' || coalesce(deleted, 'live') from wkf_checklist_names "
                                          "where id between 16661 and 16663 order by id")),
              (QStringList{QStringLiteral("16661|live"), QStringLiteral("16662|y"), QStringLiteral("16663|live")}));
}
