// The customer flow's registers against the reference server: a display saved with its
// frame settings (no slave display sent as null), names unique in any case and among the
// deleted rows too, the edited row not its own duplicate; a job category refused without
// its service type with the dialog kept open, then saved; a deleted row restored; a
// capacity type with its service types and a worker group or a day limit; the workers'
// predicted capacities entered per day; the workplaces' template and its slots.
#include "../masterdata/registertestsupport.h"
#include "languagefilescope.h"
#include "base/sessionlocale.h"
#include "base/numbertext.h"

#include "controls/zbuttons.h"
#include "frontoffice/reception/zcfmgenerator.h"
#include "frontoffice/reception/zcfmpredcapacity.h"
#include "frontoffice/common/frontofficemodule.h"
#include "frontoffice/reception/zcfmregisters.h"
#include "shell/neighbourservices.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "rpc/memtable.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimeEdit>
#include <QLocale>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTime>

using namespace registertest;
using qiro::test::pressKey;

namespace {

// Drives the customer flow's windows by simulated clicks and keys and checks what they show, which
// messages come up and what the server then holds. Each test logs in, seeds rows through serverSql
// under ids of its own and opens a window. An OnModal handler is set up before the click that
// brings its dialog up; it plays the user inside the dialog, refused attempts included, and passes
// what it saw to the test through captured locals. Message lists are mostly compared whole and in
// order, so an extra message fails a test as much as a lacking one. The last word is usually a
// query on the stored rows.
class ZcfmRegisters : public RegisterTest
{
};

} // namespace

TEST_F(ZcfmRegisters, ADisplayIsSavedWithItsFrameSettingsAndItsNameIsUniqueInAnyCaseDeletedOnesToo)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A row is deleted by deleted = 'y' and live when the column is null. Its name is not in its
    // own table but in params_name, found by table, language and record id, so a seeded register
    // row needs an insert in both tables to show up under a name.
    serverSql(QStringLiteral("insert into zcfm_display (display_id, deleted) values (15501, 'y')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ZCFM_DISPLAY', 1, 15501, 'Régi pult')"));
    // Two live displays whose names go the other way round than their ids.
    serverSql(QStringLiteral("insert into zcfm_display (display_id) values (15598), (15599)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ZCFM_DISPLAY', 1, 15598, 'Zöld pult'), ('ZCFM_DISPLAY', 1, 15599, 'Ablak pult')"));
    open<TZCFM_display_frm>([&](TZCFM_display_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // The frame's characters and lengths stand together in their group, the name
            // and the address outside it.
            const auto *group = d->findChild<QGroupBox *>(QStringLiteral("rgb_communication"));
            // An ASSERT inside a handler returns from the lambda only, not from the test: the
            // checks after the click still run, so one failure here can bring further ones about
            // the missing record below.
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->title(), QStringLiteral("Komunikáció beálítások"));
            EXPECT_TRUE(group->isVisibleTo(d));
            for (const char *name : {"e_S_START_CHAR", "e_S_EMPTY_CHAR", "ce_S_ID_LEN", "ce_S_TICKET_LEN",
                                     "ce_S_PLACE_LEN", "ce_S_TICKET_LEN2", "e_S_BEEP"})
                EXPECT_TRUE(group->isAncestorOf(d->findChild<QWidget *>(QLatin1String(name)))) << name;
            for (const char *name : {"e_description", "e_IP_ADDRESS", "e_PORT", "chk_GLOBAL"})
                EXPECT_FALSE(group->isAncestorOf(d->findChild<QWidget *>(QLatin1String(name)))) << name;
            // The deleted display's name, in other letters' case.
            typeInto(d, "e_description", QStringLiteral("RÉGI PULT"));
            // This OK must be refused. The name differs from the deleted 'Régi pult' in case only,
            // and its É has to match é as well, which a comparison folding just the plain Latin
            // letters would miss. The dialog stays open, so the same handler goes on to correct
            // the name and presses OK again.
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
        // Read from the window that has been open all along, so the new display must have got into
        // the list without reopening it.
        const QStringList names = columnTexts(w, QStringLiteral("DESCRIPTION"));
        ASSERT_TRUE(names.contains(QStringLiteral("Szerviz pult")));
        ASSERT_TRUE(names.contains(QStringLiteral("Zöld pult")));
        EXPECT_LT(names.indexOf(QStringLiteral("Ablak pult")), names.indexOf(QStringLiteral("Zöld pult")))
            << "the list goes by name: " << names.join(u'|').toStdString();
        // Modifying it under its own name is no duplicate.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Szerviz pult")));
        OnModal<TMasterEditDialog> modify([&](TMasterEditDialog *d) {
            // Only the port changes, from 4001 to 4002. The query at the end expects 4002, which
            // proves that this second save went through and was not merely free of messages.
            typeInto(d, "e_PORT", QStringLiteral("4002"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(modify.answered());
    });
    // One message for three presses of OK: the first is refused for the deleted row's name, while
    // saving the new display and modifying it under its own name must stay silent. Joining the two
    // lists makes the check hold wherever a message was collected.
    EXPECT_EQ(errors + dialogs.messages(), QStringList{QStringLiteral("Duplicated description!")});
    // In SQL a null operand makes the whole || chain null, so the column that may be null goes
    // through coalesce. The closing 'null' then tells an unset slave display from a stored 0 or
    // empty text.
    EXPECT_EQ(serverValues(QStringLiteral("select ip_address || '|' || port || '|' || s_start_char || '|' || "
                                          "s_ticket_len || '|' || global || '|' || coalesce(slave_display_id, 'null') "
                                          "from zcfm_display d where paramsname('ZCFM_DISPLAY', 1, d.display_id) = "
                                          "'Szerviz pult'")),
              QStringList{QStringLiteral("10.0.0.15|4002|#|3|y|null")});
}

TEST_F(ZcfmRegisters, AJobCategoryNeedsItsServiceTypeAndADeletedOneIsRestoredByTheSameButton)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The deleted category hangs on service type 1, which the test does not insert. The new
    // category below picks 'Szerviz átvétel' and is expected to be stored with that same id 1, so
    // both rest on data the server already has.
    serverSql(QStringLiteral("insert into zcfm_queue_item_cat (queue_item_cat_id, service_type_id, deleted) values "
                             "(15511, 1, 'y')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ZCFM_QUEUE_ITEM_CAT', 1, 15511, 'Fényezés 15511')"));
    QString deleteCaption, restoreCaption;
    open<TZCFM_queue_item_cat_frm>([&](TZCFM_queue_item_cat_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            typeInto(d, "eDescription", QStringLiteral("Klíma 15512"));
            // The name is filled and unique, so the lacking service type is the only reason left
            // for a refusal.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            ASSERT_TRUE(d->isVisible()) << "kept open without the service type";
            auto *service = d->findChild<QComboBox *>(QStringLiteral("cbx_service_type"));
            // findText gives -1 for a text that is not in the list, and setCurrentIndex(-1) leaves
            // the combo without a choice. The label must therefore match the service type's name
            // to the letter.
            service->setCurrentIndex(service->findText(QStringLiteral("Szerviz átvétel")));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        // Taken before the deleted rows are brought in, so the current row is a live one. The
        // second caption is read on the deleted row, and the two must differ because one button
        // does both jobs.
        deleteCaption = w->b_del_rec->text();
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Fényezés 15511")));
        restoreCaption = w->b_del_rec->text();
        // The answer has to be waiting before the click, because the question comes up and is
        // answered while the click is still being handled.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
    });
    // mid(0, 1) keeps no more than the first dialog message, the refusal for the service type.
    // Later ones, such as the question asked before restoring, are left out of the comparison.
    EXPECT_EQ(errors + dialogs.messages().mid(0, 1),
              QStringList{QStringLiteral("Kapcsolódó szolgáltátás típus kötelező!")});
    EXPECT_NE(deleteCaption, restoreCaption);
    // Restoring sets the deleted column back to null, which coalesce turns into 'live'. A row left
    // deleted would give 'y'.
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
    // Id 15521 names two different records here, a service type and a capacity type. They do not
    // clash, since table_id is part of what a name is found by.
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ZCFM_SERVICE_TYPE', 1, 15521, 'Kapacitás szerviz A'), ('ZCFM_SERVICE_TYPE', 1, 15522, "
                             "'Kapacitás szerviz B'), ('ZCFM_PRED_CAPACITY_TYPE', 1, 15521, 'Régi kapacitás 15521')"));
    serverSql(QStringLiteral("insert into zcfm_pred_capacity_type (capacity_type_id, day_limit, deleted) values (15521, 2, "
                             "'y')"));
    // Ticks the entry whose whole text equals the given name. It does nothing when the list or the
    // name is missing, so such a case shows later, as a refusal that was not expected or a link
    // that is lacking.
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
            // At this point the service types and the group or limit are missing too, yet one
            // message is expected for this click. The name is thus checked first and checking
            // stops at the first failure; each of the next two clicks gets one step further.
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
            // Choosing a group must lock the limit at once, through the combo's change signal,
            // without OK being pressed.
            group->setCurrentIndex(group->findText(QStringLiteral("Szerelők")));
            EXPECT_FALSE(limit->isEnabled());
            // Entry 0 is the empty one. Going back to it takes the group out again, so that the
            // limit of 3 set next is the only one of the two that stands when the dialog is saved.
            group->setCurrentIndex(0);
            limit->setValue(3);
            EXPECT_FALSE(group->isEnabled());
            // An entry without data gives an invalid QVariant, whose toInt() is 0, so this accepts
            // an empty entry whether it carries no data, 0 or a negative id. A real group's id
            // would be above 0.
            EXPECT_LE(group->currentData().toInt(), 0);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Új kapacitás 15522")));
        OnModal<TMasterEditDialog> modify([&](TMasterEditDialog *d) {
            auto *list = d->findChild<QListWidget *>(QStringLiteral("lst_service_types"));
            // Gathers the ticks as the dialog shows them on opening. This checks the way back,
            // from the stored links to the list, which the query on the server at the end does not
            // cover.
            for (int i = 0; list && i < list->count(); ++i)
                if (list->item(i)->checkState() == Qt::Checked)
                    linkedOnModify << list->item(i)->text();
            // Leaves without saving, so the row checked below is still the one stored by the first
            // dialog.
            d->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(modify.answered());
    });
    EXPECT_EQ(errors + dialogs.messages(),
              (QStringList{QStringLiteral("Duplicated description!"), QStringLiteral("Kapcsolódó szolgáltátás típus kötelező!"),
                           QStringLiteral("Kapcsolódó dolgozócsoport kötelező!")}));
    EXPECT_EQ(linkedOnModify, (QStringList{QStringLiteral("Kapacitás szerviz A"), QStringLiteral("Kapacitás szerviz B")}));
    // The links are ordered in the inner select before group_concat joins them, which gives
    // '15521,15522'. The group must be null and not 0, as the limit of 3 was chosen in its place.
    EXPECT_EQ(serverValues(QStringLiteral("select coalesce(t.custype_id, 'null') || '|' || t.day_limit || '|' || (select "
                                          "group_concat(l.service_type_id, ',') from (select * from "
                                          "zcfm_pred_capacity_type_link l where l.capacity_type_id = t.capacity_type_id "
                                          "order by l.service_type_id) l) from zcfm_pred_capacity_type t where "
                                          "paramsname('ZCFM_PRED_CAPACITY_TYPE', 1, t.capacity_type_id) = "
                                          "'Új kapacitás 15522'")),
              QStringList{QStringLiteral("null|3|15521,15522")});
}

TEST_F(ZcfmRegisters, PredictedCapacitiesAreEnteredPerWorkerAndDayAndOnlyChangedCellsAreSaved)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("insert into custype (custype_id, code, description, standard_flag) values (15561, 'K15561', "
                             "'Kapacitás csoport', 'D')"));
    serverSql(QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name) values (15561, 1, 'Kapa Kálmán'), "
                             "(15562, 1, 'Kapa Klára'), (15563, 1, 'Kívül Kornél')"));
    // Only the first two workers are linked to the group. 'Kívül Kornél' has no link, though he
    // gets a capacity row below, so he must be missing both from the rows and from the day's
    // total.
    serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_link_id, custype_id) values (15561, 15561, "
                             "15561), (15562, 15562, 15561)"));
    // The capacity type names a group and has day_limit 0, the counterpart of the type saved with
    // a limit in the test above. The group is what decides which workers the window lists.
    serverSql(QStringLiteral("insert into zcfm_pred_capacity_type (capacity_type_id, custype_id, day_limit) values (15561, "
                             "15561, 0)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ZCFM_PRED_CAPACITY_TYPE', 1, 15561, 'Kapacitás 15561')"));
    const QDate today = qiro::ClockNow().date();
    // %1 is today and stands in two rows, %2 is tomorrow. The three rows are 8 hours for a worker
    // of the group, a code with 0 hours for the other one, and 4 hours for the worker outside it.
    serverSql(QStringLiteral("insert into zcfm_pred_capacity (capacity_type_id, worker_id, work_date, hours, memo_char) "
                             "values (15561, 15561, '%1 00:00:00', 8, null), (15561, 15562, '%2 00:00:00', 0, 'SZ'), "
                             "(15561, 15563, '%1 00:00:00', 4, null)")
                  .arg(today.toString(Qt::ISODate), today.addDays(1).toString(Qt::ISODate)));

    TZCFM_pred_capacity_frm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // 61 is the length of the period the window opens with. Day numbers count from 0 at its first
    // day; the cells below show today as day 3, so the period runs from three days before today to
    // 57 days after it (3 + 57 + 1 = 61).
    EXPECT_EQ(form.DayCount(), 61);
    form.cbx_capacity_type->setCurrentIndex(form.cbx_capacity_type->findText(QStringLiteral("Kapacitás 15561")));
    ASSERT_EQ(form.cx_gridTV1->DataSource()->DataSet()->RecordCount(), 2) << "the group's workers only";
    // Cell() takes a worker id and a day number. The expected text is made with the session's
    // locale, since the cell shows its hours in that form.
    EXPECT_EQ(form.Cell(15561, 3), qiro::SessionLocale().toString(8.0));
    // A day with a code shows the code and not the 0 hours stored beside it.
    EXPECT_EQ(form.Cell(15562, 4), QStringLiteral("SZ"));
    int todayColumn = -1;
    // NEW_3 is the field of day 3. The grid's column number is not the day number, as the grid has
    // columns other than the days', so the column is looked up by its field name.
    for (int c = 0; c < form.cx_gridTV1->ColumnCount(); ++c)
        if (form.cx_gridTV1->GetColumn(c)->FieldName() == QLatin1String("NEW_3"))
            todayColumn = c;
    ASSERT_GE(todayColumn, 0);
    // The total is 8 and not 12: the 4 hours of the worker outside the group are stored for the
    // same day and type but must not be added in.
    EXPECT_EQ(form.cx_gridTV1->FooterText(todayColumn), qiro::AmountText(8.0, 1));

    // A period ending before it starts builds nothing; one across a month end two bands.
    form.de_to->SetDate(qiro::ToDateTime(today.addDays(-10)));
    // The end is now ten days before today while the start is still three days before it. The
    // click must leave the grid as it was, hence 61 again and not 0.
    QTest::mouseClick(form.btn_setdate, Qt::LeftButton);
    EXPECT_EQ(form.DayCount(), 61);
    const QDate monthEnd(2031, 1, 31);
    // The period is 30 January to 2 February, both ends included, so there are four days: 0 is the
    // 30th, 1 the 31st, 2 the 1st and 3 the 2nd.
    form.de_from->SetDate(qiro::ToDateTime(monthEnd.addDays(-1)));
    form.de_to->SetDate(qiro::ToDateTime(monthEnd.addDays(2)));
    QTest::mouseClick(form.btn_setdate, Qt::LeftButton);
    EXPECT_EQ(form.DayCount(), 4);
    // Two of the three bands are the months January and February; the third is not a month's.
    EXPECT_EQ(form.cx_gridTV1->BandCount(), 3);

    // Typed into two cells of a worker: hours and a code.
    QTest::mouseClick(form.btn_edit, Qt::LeftButton);
    ASSERT_TRUE(form.EditMode());
    // The type cannot be switched during editing, so the cells typed so far keep belonging to the
    // type they were typed under.
    EXPECT_FALSE(form.cbx_capacity_type->isEnabled());
    // Types a text into one worker's cell as a user would. The cell is given by worker id and
    // field name, so the caller depends neither on the order of the rows nor on that of the
    // columns.
    const auto type = [&form](int workerId, const QString &field, const QString &text) {
        TZcxGridDBBandedTableView *view = form.cx_gridTV1;
        TDataSet *rows = view->DataSource()->DataSet();
        int workerRow = -1;
        // RowPosition translates a row of the view into a position in the dataset. The two need
        // not be equal, so a view row must not be used to read the dataset directly.
        for (int r = 0; r < view->model()->rowCount(); ++r)
            if (rows->ValueAt(view->RowPosition(r), rows->FieldByName(QStringLiteral("WORKER_ID"))).toInt() == workerId)
                workerRow = r;
        ASSERT_GE(workerRow, 0);
        for (int c = 0; c < view->ColumnCount(); ++c)
            if (view->GetColumn(c)->FieldName() == field) {
                // The first key opens the cell's editor with it; Enter posts.
                view->setFocus();
                view->SetFocusedRowIndex(workerRow);
                view->setCurrentIndex(view->GridModel()->index(workerRow, c));
                // The text is split because the editor does not exist until the first key arrives.
                // For 1.5 hours the view gets '1' and the editor the rest; for 'B' the rest is
                // empty and only Enter follows.
                QTest::keyClicks(view, text.left(1));
                auto *editor = view->findChild<QLineEdit *>(QStringLiteral("CellEditor"));
                ASSERT_NE(editor, nullptr);
                QTest::keyClicks(editor, text.mid(1));
                QTest::keyClick(editor, Qt::Key_Return);
                // Lets work that was queued by posting the cell run before the caller reads it. It
                // takes several rounds because a handled event may queue another one.
                for (int i = 0; i < 3; ++i)
                    QCoreApplication::processEvents();
            }
    };
    // Typed with the session locale's decimal sign, be it a point or a comma. The query further
    // down expects 1.5 from the server in either case.
    const QString hours = qiro::SessionLocale().toString(1.5);
    // Day 0 is 30 January and day 2 is 1 February, so the two cells lie on either side of the
    // month's end and the save has to find the right date in both months.
    type(15561, QStringLiteral("NEW_0"), hours);
    type(15561, QStringLiteral("NEW_2"), QStringLiteral("B"));
    EXPECT_EQ(form.Cell(15561, 0), hours);
    // Not saved: the cells as they were read.
    QTest::mouseClick(form.btn_cancel, Qt::LeftButton);
    // The cell was empty when the period was read, so after cancelling it must be empty again and
    // not keep the typed hours.
    EXPECT_TRUE(form.Cell(15561, 0).isEmpty());
    // Editing is entered anew and both cells are typed again, because cancelling threw the first
    // entries away.
    QTest::mouseClick(form.btn_edit, Qt::LeftButton);
    type(15561, QStringLiteral("NEW_0"), hours);
    type(15561, QStringLiteral("NEW_2"), QStringLiteral("B"));
    QTest::mouseClick(form.btn_save, Qt::LeftButton);
    EXPECT_FALSE(form.EditMode());
    // The worker has four days in the period and must get just two rows. The one with hours has no
    // code, shown as '-', and the one with a code is stored with 0 hours.
    EXPECT_EQ(serverValues(QStringLiteral("select substr(work_date, 1, 10) || '|' || hours || '|' || coalesce(memo_char, "
                                          "'-') from zcfm_pred_capacity where capacity_type_id = 15561 and worker_id = "
                                          "15561 and work_date like '2031-%' order by work_date")),
              (QStringList{monthEnd.addDays(-1).toString(Qt::ISODate) + QStringLiteral("|1.5|-"),
                           monthEnd.addDays(1).toString(Qt::ISODate) + QStringLiteral("|0|B")}))
        << "only the two changed cells";
}

TEST_F(ZcfmRegisters, TheWorkplacesTemplateIsEditedLineByLineAndGeneratesThePeriodsSlotsOnce)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The slot length is 60 minutes and the workers come from group 15571. The slots expected at
    // the end follow from this interval and the two template lines.
    serverSql(QStringLiteral("insert into zcfm_service_type (service_type_id, scheduled_flg, custype_id, schedule_interval) "
                             "values (15571, 'y', 15571, 60)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ZCFM_SERVICE_TYPE', 1, 15571, 'Generált szerviz 15571')"));
    serverSql(QStringLiteral("insert into custype (custype_id, code, description, standard_flag) values (15571, 'G15571', "
                             "'Generált csoport', 'D')"));
    serverSql(QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name) values (15571, 1, 'Gen Gábor')"));
    serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_link_id, custype_id) values (15571, 15571, "
                             "15571)"));
    // Two desks of one workplace name and another workplace.
    serverSql(QStringLiteral("insert into terminal (terminal_id, computer_name, zcfm_display_name) values (15572, 'G1', "
                             "'Pult G'), (15571, 'G2', 'Pult G'), (15573, 'G3', 'Pult H')"));
    serverSql(QStringLiteral("insert into terminal_zcfm_service (terminal_id, service_type_id) values (15571, 15571), "
                             "(15572, 15571), (15573, 15571)"));

    TZCFM_schedule_generator_frm form;
    form.SelectServiceType(15571);
    ASSERT_EQ(form.ServiceTypeId(), 15571);
    EXPECT_EQ(form.RowCount(), 0) << "an empty, open list";
    QStringList workplaces;
    QString newLineStart, newLineEnd, newLineWorker;
    {
        // The block ends this handler's life, so the next line's dialog can have a handler of the
        // same name. Its first three statements read the dialog before anything is set, since they
        // are to show what a new line starts with.
        OnModal<TZCFM_schedule_generator_insupd_frm> line([&](TZCFM_schedule_generator_insupd_frm *d) {
            newLineStart = d->te_start->time().toString(QStringLiteral("HH:mm"));
            newLineEnd = d->te_end->time().toString(QStringLiteral("HH:mm"));
            newLineWorker = d->cbx_worker->currentText();
            for (int i = 0; i < d->cbx_terminal->count(); ++i)
                workplaces << d->cbx_terminal->itemText(i) + u'=' + d->cbx_terminal->itemData(i).toString();
            d->cbx_terminal->setCurrentIndex(d->cbx_terminal->findText(QStringLiteral("Pult G")));
            d->cbx_worker->setCurrentIndex(d->cbx_worker->findText(QStringLiteral("Gen Gábor")));
            d->te_start->setTime(QTime(8, 0));
            d->te_end->setTime(QTime(10, 0));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(form.b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(line.answered());
    }
    // The desks G1 and G2 share a workplace name, so it is offered once, with the lower of their
    // ids: 15571, though 15572 was inserted first. The slots generated below carry the same id.
    EXPECT_EQ(workplaces, (QStringList{QStringLiteral("Pult G=15571"), QStringLiteral("Pult H=15573")}));
    EXPECT_EQ(newLineStart + u'-' + newLineEnd, QStringLiteral("00:00-00:00")) << "a new line starts empty";
    EXPECT_EQ(newLineWorker, QString());
    // A line without worker.
    {
        OnModal<TZCFM_schedule_generator_insupd_frm> line([&](TZCFM_schedule_generator_insupd_frm *d) {
            d->cbx_terminal->setCurrentIndex(d->cbx_terminal->findText(QStringLiteral("Pult H")));
            d->te_start->setTime(QTime(13, 0));
            d->te_end->setTime(QTime(14, 0));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(form.b_new_rec, Qt::LeftButton);
    }
    ASSERT_EQ(form.RowCount(), 2);
    // Reads one field of every line in the order the grid shows them, going through RowPosition as
    // a view row is not a dataset position.
    const auto column = [&form](const char *field) {
        QStringList texts;
        TDataSet *rows = form.tv->DataSource()->DataSet();
        for (int r = 0; r < form.tv->model()->rowCount(); ++r)
            texts << rows->ValueAt(form.tv->RowPosition(r), rows->FieldByName(QLatin1String(field))).toString();
        return texts;
    };
    // The second line was saved without a worker and shows an empty name. It must stay in the list
    // all the same, so the lookup of the worker's name may not drop lines that have none.
    EXPECT_EQ(column("WORKER_NAME"), (QStringList{QStringLiteral("Gen Gábor"), QString()}));
    EXPECT_EQ(column("START_TEXT"), (QStringList{QStringLiteral("08:00"), QStringLiteral("13:00")}));

    // Two days, twice: 08-09, 09-10 and 13-14 each day, made once.
    form.de_from->SetDate(qiro::ToDateTime(QDate(2031, 3, 3)));
    form.de_to->SetDate(qiro::ToDateTime(QDate(2031, 3, 4)));
    QTest::mouseClick(form.btn_generate, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted) << "generating closes the window";
    // A new window has none of the first one's state, so its lines have to come from the server.
    // Running it over the same two days must add nothing to the slots already made.
    TZCFM_schedule_generator_frm again;
    again.SelectServiceType(15571);
    again.de_from->SetDate(qiro::ToDateTime(QDate(2031, 3, 3)));
    again.de_to->SetDate(qiro::ToDateTime(QDate(2031, 3, 4)));
    QTest::mouseClick(again.btn_generate, Qt::LeftButton);
    // The line from 08:00 to 10:00 gives slots at 08:00 and 09:00, and none at 10:00, where it
    // ends. The one from 13:00 to 14:00 gives one slot, without a worker. That is 3 slots a day
    // and 6 for the two days; had the second run made its own, there would be 12.
    EXPECT_EQ(serverValues(QStringLiteral("select substr(schedule_date, 1, 16) || '|' || terminal_id || '|' || "
                                          "coalesce(cus_link_id, '-') from zcfm_queue where service_type_id = 15571 "
                                          "order by schedule_date, terminal_id")),
              (QStringList{QStringLiteral("2031-03-03 08:00|15571|15571"), QStringLiteral("2031-03-03 09:00|15571|15571"),
                           QStringLiteral("2031-03-03 13:00|15573|-"), QStringLiteral("2031-03-04 08:00|15571|15571"),
                           QStringLiteral("2031-03-04 09:00|15571|15571"), QStringLiteral("2031-03-04 13:00|15573|-")}));
    // Deleting both lines leaves an empty, open list.
    QTest::mouseClick(again.b_del_rec, Qt::LeftButton);
    // The second click works only if deleting the first line has left the other one as the current
    // line.
    QTest::mouseClick(again.b_del_rec, Qt::LeftButton);
    EXPECT_EQ(again.RowCount(), 0);
}

namespace {

// Finds a time field by its object name at any depth of the dialog. The result is null when there
// is none, and the callers use it unchecked, so the name has to be that of an existing QTimeEdit.
QTimeEdit *timeEdit(QWidget *d, const char *name)
{
    return d->findChild<QTimeEdit *>(QLatin1String(name));
}

// The same for number fields. findChild matches the type as well as the name, so a field that is
// not a QSpinBox is not found even under the right name.
QSpinBox *spin(QWidget *d, const char *name)
{
    return d->findChild<QSpinBox *>(QLatin1String(name));
}

} // namespace

TEST_F(ZcfmRegisters, AServiceTypeIsRefusedForItsTicketRangeAndItsNameAndWithoutPreRegistrationItsTimesAreNull)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("insert into zcfm_service_type (service_type_id, deleted) values (15521, 'y')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ZCFM_SERVICE_TYPE', 1, 15521, 'Gumiszerviz 15521')"));
    QStringList shownAfterSave;
    open<TZCFM_service_type_frm>([&](TZCFM_service_type_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *group = d->findChild<QWidget *>(QStringLiteral("rgb_schedule_params"));
            ASSERT_NE(group, nullptr);
            EXPECT_FALSE(group->isEnabled()) << "closed while pre-registration is not allowed";
            typeInto(d, "e_description", QStringLiteral("Gyorsszerviz 15522"));
            typeInto(d, "e_BUTTON_TEXT1", QStringLiteral("Gyors"));
            // First and last are both 700. The last number has to be above the first, so equal
            // ones are refused too, and 700 to 799 is accepted afterwards.
            spin(d, "ce_FIRST_TICKET_NUM")->setValue(700);
            spin(d, "ce_LAST_TICKET_NUM")->setValue(700);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            ASSERT_TRUE(d->isVisible()) << "a range of one number is refused";
            // focusWidget() gives the child that holds the focus within the dialog even if its
            // window is not the active one, so the check does not depend on the desktop. The
            // refusal must take the user to the field to be corrected.
            EXPECT_EQ(d->focusWidget(), spin(d, "ce_LAST_TICKET_NUM"));
            spin(d, "ce_LAST_TICKET_NUM")->setValue(799);
            // Times set while pre-registration is off are not checked (the end before the start).
            timeEdit(d, "tp_SCHEDULE_START")->setTime(QTime(0, 0));
            // An end equal to the start is refused when pre-registration is on, as the next test
            // shows with 12:00 and 12:00. Here it must bring no message, and the only one this
            // click may give is about the name.
            timeEdit(d, "tp_SCHEDULE_END")->setTime(QTime(0, 0));
            typeInto(d, "e_description", QStringLiteral("GUMISZERVIZ 15521"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            ASSERT_TRUE(d->isVisible()) << "a deleted type's name is taken";
            typeInto(d, "e_description", QStringLiteral("Gyorsszerviz 15522"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        shownAfterSave = columnTexts(w, QStringLiteral("DESCRIPTION"));
        // Its own name is no duplicate of itself.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Gyorsszerviz 15522")));
        OnModal<TMasterEditDialog> modify([&](TMasterEditDialog *d) {
            // Only the second button text is filled in. It stands in the final query, so the
            // modification must have been saved, and the message list must not have grown by it.
            typeInto(d, "e_BUTTON_TEXT2", QStringLiteral("szerviz"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(modify.answered());
    });
    EXPECT_TRUE(shownAfterSave.contains(QStringLiteral("Gyorsszerviz 15522")));
    EXPECT_EQ(errors + dialogs.messages(),
              (QStringList{QStringLiteral("A Utolsó sorszám mező értéke nem lehet kissebb mint a Első sorszám mező "
                                          "értéke!"),
                           QStringLiteral("Duplicated description!")}));
    // The two times were set to 00:00 in the dialog, yet null is expected. A time is stored as a
    // fraction of a day, so midnight would come back as 0 and mean something else than no time.
    // The flag for pre-registration is null as well when it is off.
    EXPECT_EQ(serverValues(QStringLiteral(
                  "select button_text1 || '|' || button_text2 || '|' || first_ticket_num || '-' || last_ticket_num || "
                  "'|' || coalesce(scheduled_flg, 'null') || '|' || coalesce(schedule_start, 'null') || '|' || "
                  "coalesce(schedule_end, 'null') || '|' || coalesce(advert_seconds, 'null') || '|' || "
                  "coalesce(custype_id, 'null') from zcfm_service_type t where "
                  "paramsname('ZCFM_SERVICE_TYPE', 1, t.service_type_id) = 'Gyorsszerviz 15522'")),
              QStringList{QStringLiteral("Gyors|szerviz|700-799|null|null|null|null|null")});
}

TEST_F(ZcfmRegisters, PreRegistrationNeedsItsWindowItsSlotAndAToleranceWithinTheLateLimit)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("insert into custype (custype_id, code, description, standard_flag) values (15539, "
                             "'T15539', 'Átvevők 15539', 'D')"));
    open<TZCFM_service_type_frm>([&](TZCFM_service_type_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            typeInto(d, "e_description", QStringLiteral("Időpontos átvétel 15531"));
            spin(d, "ce_FIRST_TICKET_NUM")->setValue(1);
            spin(d, "ce_LAST_TICKET_NUM")->setValue(99);
            // Checking the box must open the group of schedule fields at once; it is closed in a
            // new type, as the test before this one checks.
            d->findChild<QCheckBox *>(QStringLiteral("chk_SCHEDULED_FLG"))->setChecked(true);
            EXPECT_TRUE(d->findChild<QWidget *>(QStringLiteral("rgb_schedule_params"))->isEnabled());
            // Each row breaks one rule and keeps the others: the end is equal to the start, the
            // slot is 0 minutes long, and the tolerance of 15 is above the late limit of 10. So
            // each gives one message, in the order of the rows.
            const struct
            {
                QTime start, end;
                int slot, tolerance, late;
                // The object name of the field that must hold the focus after the refusal; it also
                // labels the row in a failure's output.
                const char *focused;
            } refused[] = {
                {QTime(12, 0), QTime(12, 0), 30, 5, 10, "tp_SCHEDULE_END"},
                {QTime(8, 0), QTime(12, 0), 0, 5, 10, "ce_SCHEDULE_INTERVAL"},
                {QTime(8, 0), QTime(12, 0), 30, 15, 10, "ce_TOLERATED_INCOME"},
            };
            for (const auto &c : refused) {
                // All five values are set anew in every round, so no row inherits the fault of the
                // one before it.
                timeEdit(d, "tp_SCHEDULE_START")->setTime(c.start);
                timeEdit(d, "tp_SCHEDULE_END")->setTime(c.end);
                spin(d, "ce_SCHEDULE_INTERVAL")->setValue(c.slot);
                spin(d, "ce_TOLERATED_INCOME")->setValue(c.tolerance);
                spin(d, "ce_LATE_INCONME")->setValue(c.late);
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
                ASSERT_TRUE(d->isVisible()) << c.focused;
                EXPECT_EQ(d->focusWidget(), d->findChild<QWidget *>(QLatin1String(c.focused))) << c.focused;
            }
            // The last row left 08:00 to 12:00, a slot of 30 and a late limit of 10. Only the
            // tolerance has to change, and 10 against 10 is accepted: the limit itself is still
            // allowed.
            spin(d, "ce_TOLERATED_INCOME")->setValue(10);
            auto *group = d->findChild<QComboBox *>(QStringLiteral("cbx_custype"));
            group->setCurrentIndex(group->findText(QStringLiteral("Átvevők 15539")));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    });
    EXPECT_EQ(errors + dialogs.messages(),
              (QStringList{QStringLiteral("A Bejelentkezés vége mező értéke nem lehet kissebb mint a Bejelentkezés "
                                          "kezdete mező értéke!"),
                           QStringLiteral("Bejelentkezési intervallum kötelező!"),
                           QStringLiteral("A Késő beérkezés mező értéke nem lehet kissebb mint a Beérkezés tolerancia "
                                          "mező értéke!")}));
    // The times are stored as fractions of a day: 08:00 is 0.333..., which times 24 gives 8, and
    // 12:00 is 0.5, which gives 12. Rounding to three places takes off the small error of the
    // binary fraction before the values are compared as text.
    EXPECT_EQ(serverValues(QStringLiteral(
                  "select scheduled_flg || '|' || round(schedule_start * 24, 3) || '|' || round(schedule_end * 24, 3) "
                  "|| '|' || schedule_interval || '|' || tolerated_income || '|' || late_inconme || '|' || custype_id "
                  "from zcfm_service_type t where paramsname('ZCFM_SERVICE_TYPE', 1, t.service_type_id) = "
                  "'Időpontos átvétel 15531'")),
              QStringList{QStringLiteral("y|8.0|12.0|30|10|10|15539")});
}

// A service type's brand is one of the session site's brands and its site a live site;
// a stored brand and site show when the type is modified.
TEST_F(ZcfmRegisters, AServiceTypeOffersTheSitesBrandsAndTheLiveSites)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // This brand gets no row in site_brand, so it belongs to no site and must not be offered.
    // 'insert or replace' lets the seeding succeed even if the id is already there.
    serverSql(QStringLiteral("insert or replace into ncar_brand (brand_id, brand) values (15591, 'IDEGEN 15591')"));
    serverSql(QStringLiteral("insert or replace into site (site_id, code, name, site_name, deleted) values (15591, "
                             "'Z15591', 'Zárt 15591', 'Zárt 15591', 'y')"));
    // Brand 2 and site 1 are not inserted here. They have to be on the server already, with brand
    // 2 among the session site's brands, or the stored brand could not show in the dialog.
    serverSql(QStringLiteral("insert into zcfm_service_type (service_type_id, first_ticket_num, last_ticket_num, "
                             "brand_id, site_id) values (15551, 1, 9, 2, 1)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ZCFM_SERVICE_TYPE', 1, 15551, 'Márkás 15551')"));
    // The expected names are read from the server and not written out, so the test follows
    // whatever brands the session's site has. The site id is known only after the login.
    const QString siteBrands = serverValues(QStringLiteral("select b.brand from ncar_brand b, site_brand s where "
                                                           "s.brand_id = b.brand_id and s.site_id = %1 order by 1")
                                                .arg(dm->CurrentSiteId()))
                                   .join(u'|');
    const QString liveSites =
        serverValues(QStringLiteral("select site_name from site where deleted is null order by 1")).join(u'|');
    // Gives the entries of a combo as one sorted text, without the empty entry that stands for no
    // choice. The sorting takes the combo's own order out of the comparison. A field that is not a
    // combo box gives an empty text.
    const auto items = [](TMasterEditDialog *d, const char *name) {
        QStringList texts;
        auto *combo = qobject_cast<QComboBox *>(d->Field(QLatin1String(name)));
        for (int i = 0; combo && i < combo->count(); ++i)
            if (!combo->itemText(i).isEmpty())
                texts << combo->itemText(i);
        texts.sort();
        return texts.join(u'|');
    };
    QString brandsOffered, sitesOffered;
    QVariant shownBrand, shownSite;
    open<TZCFM_service_type_frm>([&](TZCFM_service_type_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Márkás 15551")));
        OnModal<TMasterEditDialog> modify([&](TMasterEditDialog *d) {
            brandsOffered = items(d, "dbc_brand");
            sitesOffered = items(d, "dbc_site");
            shownBrand = d->Value(QStringLiteral("dbc_brand"));
            shownSite = d->Value(QStringLiteral("dbc_site"));
            d->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(modify.answered());
    });
    // Without this, two empty lists would count as equal and the comparison below would prove
    // nothing.
    EXPECT_FALSE(siteBrands.isEmpty());
    EXPECT_EQ(brandsOffered, siteBrands);
    EXPECT_FALSE(brandsOffered.contains(QStringLiteral("IDEGEN 15591")));
    EXPECT_EQ(sitesOffered, liveSites);
    EXPECT_FALSE(sitesOffered.contains(QStringLiteral("Zárt 15591")));
    // Value() gives the stored id behind the shown entry, so the check holds whatever the brand
    // and the site are called.
    EXPECT_EQ(shownBrand.toInt(), 2);
    EXPECT_EQ(shownSite.toInt(), 1);
}

TEST_F(ZcfmRegisters, TheDefaultServiceTypeIsOneAndTheChooserGivesBackTheInitialIdWhenCancelled)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // 15541 starts as the default. Making 15542 the default must therefore also take the mark off
    // another row, not just set one.
    serverSql(QStringLiteral("insert into zcfm_service_type (service_type_id, first_ticket_num, last_ticket_num, def) "
                             "values (15541, 1, 9, 'y'), (15542, 10, 19, null)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ZCFM_SERVICE_TYPE', 1, 15541, 'Első 15541'), ('ZCFM_SERVICE_TYPE', 1, 15542, "
                             "'Második 15542')"));
    {
        // The service types keep an event log of their own name.
        choosertest::LanguageFileScope hungarian(0);
        // Built while the language file scope is alive, as the caption is compared with texts from
        // that file. The window is left unshown; its button has its caption from construction on.
        TZCFM_service_type_frm w;
        EXPECT_EQ(w.b_log->text(), GetLangText(2102002, QString()));
        EXPECT_NE(w.b_log->text(), GetLangText(1000352, QString()));
    }
    open<TZCFM_service_type_frm>([&](TZCFM_service_type_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Második 15542")));
        auto *makeDefault = w->findChild<QPushButton *>(QStringLiteral("b_alap"));
        ASSERT_NE(makeDefault, nullptr);
        QTest::mouseClick(makeDefault, Qt::LeftButton);
    });
    EXPECT_EQ(errors + dialogs.messages(), QStringList());
    // The query is not limited to the two seeded types, so a single row proves that there is no
    // other default among all the service types.
    EXPECT_EQ(serverValues(QStringLiteral("select service_type_id from zcfm_service_type where def = 'y'")),
              QStringList{QStringLiteral("15542")});

    QString name = QStringLiteral("Első 15541");
    // The cursor is moved to the other type before leaving. Getting 15541 back thus shows that the
    // initial id is returned, and not that of the row the window was left on.
    OnModal<TZCFM_service_type_frm> cancel([](TZCFM_service_type_frm *w) {
        EXPECT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Második 15542")));
        // Called with its three flags false, the chooser must not offer adding a new type.
        EXPECT_FALSE(w->b_new_rec->isEnabled());
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    EXPECT_EQ(ShowZcfmServiceTypes(15541, name, false, false, false), 15541);
    EXPECT_TRUE(cancel.answered());
    // Other windows (the terminal installation) choose through the module: nothing to add,
    // change or delete there.
    RegisterFrontOfficeModule();
    OnModal<TZCFM_service_type_frm> choose([](TZCFM_service_type_frm *w) {
        EXPECT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Második 15542")));
        EXPECT_FALSE(w->b_new_rec->isEnabled() || w->b_mod_rec->isEnabled() || w->b_del_rec->isEnabled());
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    // With the front office module registered just above, this call brings up the same window as
    // the direct one. OK on 'Második 15542' gives that row's id, in contrast to leaving by the
    // exit button.
    EXPECT_EQ(TNeighbourServices::ChooseZcfmServiceType(15541, name), 15542);
    EXPECT_TRUE(choose.answered());
    // The name is passed by reference and is replaced by the chosen type's name, so the caller
    // gets both the id and the text to show from one call.
    EXPECT_EQ(name, QStringLiteral("Második 15542"));
}
