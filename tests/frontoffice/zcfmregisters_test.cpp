// The customer flow's registers against the reference server: a display saved with its
// frame settings (no slave display sent as null), names unique in any case and among the
// deleted rows too, the edited row not its own duplicate; a job category refused without
// its service type with the dialog kept open, then saved; a deleted row restored; a
// capacity type with its service types and a worker group or a day limit.
#include "../masterdata/registertestsupport.h"

#include "controls/zbuttons.h"
#include "frontoffice/reception/zcfmregisters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QSpinBox>

using namespace registertest;
using qiro::masterdata::OpenRegister;
using qiro::test::pressKey;

namespace {

class ZcfmRegisters : public RegisterTest
{
protected:
    template <class TForm> void open(const std::function<void(TForm *)> &action)
    {
        OnModal<TForm> user([&](TForm *w) {
            action(w);
            if (w->isVisible())
                w->reject();
        });
        OpenRegister([](QWidget *owner) { return new TForm(owner); });
        EXPECT_TRUE(user.answered());
    }
};

} // namespace

TEST_F(ZcfmRegisters, ADisplayIsSavedWithItsFrameSettingsAndItsNameIsUniqueInAnyCaseDeletedOnesToo)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("insert into zcfm_display (display_id, deleted) values (15501, 'y')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ZCFM_DISPLAY', 1, 15501, 'Régi pult')"));
    open<TZCFM_display_frm>([&](TZCFM_display_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // The deleted display's name, in other letters' case.
            typeInto(d, "e_description", QStringLiteral("RÉGI PULT"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            ASSERT_TRUE(d->isVisible()) << "the dialog stays open";
            typeInto(d, "e_description", QStringLiteral("Szerviz pult"));
            typeInto(d, "e_IP_ADDRESS", QStringLiteral("10.0.0.15"));
            typeInto(d, "e_PORT", QStringLiteral("4001"));
            typeInto(d, "e_S_START_CHAR", QStringLiteral("#"));
            d->findChild<QSpinBox *>(QStringLiteral("ce_S_TICKET_LEN"))->setValue(3);
            d->findChild<QCheckBox *>(QStringLiteral("chk_GLOBAL"))->setChecked(true);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        EXPECT_EQ(columnTexts(w, QStringLiteral("DESCRIPTION")).contains(QStringLiteral("Szerviz pult")), true);
        // Modifying it under its own name is no duplicate.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Szerviz pult")));
        OnModal<TMasterEditDialog> modify([&](TMasterEditDialog *d) {
            typeInto(d, "e_PORT", QStringLiteral("4002"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(modify.answered());
    });
    EXPECT_EQ(errors + dialogs.messages(), QStringList{QStringLiteral("Duplicated description!")});
    EXPECT_EQ(serverValues(QStringLiteral("select ip_address || '|' || port || '|' || s_start_char || '|' || "
                                          "s_ticket_len || '|' || global || '|' || coalesce(slave_display_id, 'null') "
                                          "from zcfm_display d where paramsname('ZCFM_DISPLAY', 1, d.display_id) = "
                                          "'Szerviz pult'")),
              QStringList{QStringLiteral("10.0.0.15|4002|#|3|y|null")});
}

TEST_F(ZcfmRegisters, AJobCategoryNeedsItsServiceTypeAndADeletedOneIsRestoredByTheSameButton)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("insert into zcfm_queue_item_cat (queue_item_cat_id, service_type_id, deleted) values "
                             "(15511, 1, 'y')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ZCFM_QUEUE_ITEM_CAT', 1, 15511, 'Fényezés 15511')"));
    QString deleteCaption, restoreCaption;
    open<TZCFM_queue_item_cat_frm>([&](TZCFM_queue_item_cat_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            typeInto(d, "eDescription", QStringLiteral("Klíma 15512"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            ASSERT_TRUE(d->isVisible()) << "kept open without the service type";
            auto *service = d->findChild<QComboBox *>(QStringLiteral("cbx_service_type"));
            service->setCurrentIndex(service->findText(QStringLiteral("Szerviz átvétel")));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        deleteCaption = w->b_del_rec->text();
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Fényezés 15511")));
        restoreCaption = w->b_del_rec->text();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
    });
    EXPECT_EQ(errors + dialogs.messages().mid(0, 1),
              QStringList{QStringLiteral("Kapcsolódó szolgáltátás típus kötelező!")});
    EXPECT_NE(deleteCaption, restoreCaption);
    EXPECT_EQ(serverValues(QStringLiteral("select coalesce(deleted, 'live') from zcfm_queue_item_cat where "
                                          "queue_item_cat_id = 15511")),
              QStringList{QStringLiteral("live")});
    EXPECT_EQ(serverValues(QStringLiteral("select service_type_id from zcfm_queue_item_cat c where "
                                          "paramsname('ZCFM_QUEUE_ITEM_CAT', 1, c.queue_item_cat_id) = 'Klíma 15512'")),
              QStringList{QStringLiteral("1")});
}

TEST_F(ZcfmRegisters, ACapacityTypeNeedsItsServiceTypesAndAGroupOrALimitWhichExcludeEachOther)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("insert into zcfm_service_type (service_type_id) values (15521), (15522)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ZCFM_SERVICE_TYPE', 1, 15521, 'Kapacitás szerviz A'), ('ZCFM_SERVICE_TYPE', 1, 15522, "
                             "'Kapacitás szerviz B'), ('ZCFM_PRED_CAPACITY_TYPE', 1, 15521, 'Régi kapacitás 15521')"));
    serverSql(QStringLiteral("insert into zcfm_pred_capacity_type (capacity_type_id, day_limit, deleted) values (15521, 2, "
                             "'y')"));
    const auto check = [](TMasterEditDialog *d, const QString &service) {
        auto *list = d->findChild<QListWidget *>(QStringLiteral("lst_service_types"));
        for (int i = 0; list && i < list->count(); ++i)
            if (list->item(i)->text() == service)
                list->item(i)->setCheckState(Qt::Checked);
    };
    QStringList linkedOnModify;
    open<TZCFM_pred_capacity_type_frm>([&](TZCFM_pred_capacity_type_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // The name of a deleted type is taken.
            typeInto(d, "eDescription", QStringLiteral("RÉGI KAPACITÁS 15521"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            ASSERT_TRUE(d->isVisible());
            typeInto(d, "eDescription", QStringLiteral("Új kapacitás 15522"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            ASSERT_TRUE(d->isVisible()) << "no service type";
            check(d, QStringLiteral("Kapacitás szerviz A"));
            check(d, QStringLiteral("Kapacitás szerviz B"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            ASSERT_TRUE(d->isVisible()) << "neither a group nor a limit";
            // A group sets the limit to 0 and locks it; a limit clears and locks the group.
            auto *group = d->findChild<QComboBox *>(QStringLiteral("cbx_custype"));
            auto *limit = d->findChild<QSpinBox *>(QStringLiteral("eDay_limit"));
            group->setCurrentIndex(group->findText(QStringLiteral("Szerelők")));
            EXPECT_FALSE(limit->isEnabled());
            group->setCurrentIndex(0);
            limit->setValue(3);
            EXPECT_FALSE(group->isEnabled());
            EXPECT_LE(group->currentData().toInt(), 0);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Új kapacitás 15522")));
        OnModal<TMasterEditDialog> modify([&](TMasterEditDialog *d) {
            auto *list = d->findChild<QListWidget *>(QStringLiteral("lst_service_types"));
            for (int i = 0; list && i < list->count(); ++i)
                if (list->item(i)->checkState() == Qt::Checked)
                    linkedOnModify << list->item(i)->text();
            d->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(modify.answered());
    });
    EXPECT_EQ(errors + dialogs.messages(),
              (QStringList{QStringLiteral("Duplicated description!"), QStringLiteral("Kapcsolódó szolgáltátás típus kötelező!"),
                           QStringLiteral("Kapcsolódó dolgozócsoport kötelező!")}));
    EXPECT_EQ(linkedOnModify, (QStringList{QStringLiteral("Kapacitás szerviz A"), QStringLiteral("Kapacitás szerviz B")}));
    EXPECT_EQ(serverValues(QStringLiteral("select coalesce(t.custype_id, 'null') || '|' || t.day_limit || '|' || (select "
                                          "group_concat(l.service_type_id, ',') from (select * from "
                                          "zcfm_pred_capacity_type_link l where l.capacity_type_id = t.capacity_type_id "
                                          "order by l.service_type_id) l) from zcfm_pred_capacity_type t where "
                                          "paramsname('ZCFM_PRED_CAPACITY_TYPE', 1, t.capacity_type_id) = "
                                          "'Új kapacitás 15522'")),
              QStringList{QStringLiteral("null|3|15521,15522")});
}
