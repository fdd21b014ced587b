// The tablet check window against the reference server: the walk through the pages and
// the steps six items at a time, the body item opening its page, the customer's
// decisions on the proposals sent at once and the projected value of the agreed ones,
// and the close refused without the mileage.
#include "../masterdata/registertestsupport.h"
#include "base/clock.h"

#include "controls/zkioskbtn.h"
#include "frontoffice/common/frontofficemodule.h"
#include "framework/amounts.h"
#include "frontoffice/checklists/checklistdatamod.h"
#include "frontoffice/checklists/tabletcheckform.h"
#include "frontoffice/checklists/wkfchecklist.h"
#include "frontoffice/touch/tabletpicks.h"
#include "frontoffice/touch/virtualkeyboardform.h"
#include "shell/datamod.h"
#include "repairorder/neighbours.h"
#include "shell/recordlock.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableWidget>

using registertest::OnModal;
using registertest::RegisterTest;

namespace {

// Each case works on one repair order and one checklist template with fixed ids, so drop() can
// find the rows again. seed() writes them, open() makes the order's own copy of the template
// through the chooser, and the cases then drive the window and read the result back from the
// server.
class TabletCheckForm : public RegisterTest
{
protected:
    // The adviser fills in the check under the repair order's edit right.
    void seed()
    {
        // Rows left by an interrupted run would collide with the fixed ids, so they are removed
        // before anything is inserted.
        drop();
        serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (1, 'workform_edit')"));
        serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, cartype_id) values (159670, "
                                 "'TAB-967', 'WF0XXXGCDX8E15967', 1)"));
        serverSql(QStringLiteral("insert into workform (wkf_id, car_id, visit_date, km_no) values (159670, 159670, "
                                 "'2026-12-18 00:00:00', 0)"));
        serverSql(QStringLiteral("insert into checklist (checklist_id, sablon_kind) values (15967, 1)"));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('CHECKLIST', 1, 15967, 'Tablet lista 15967')"));
        // Step A with eight checks, step B with the body and the tyres items.
        QStringList items{QStringLiteral("(159671, 15967, 1, 'y', 0, 0)")};
        // The checks point to their step through ref_id. For k = 1 the id is 159672 at position 2,
        // for k = 8 it is 159679 at position 9, right behind the header 159671 at position 1.
        for (int k = 1; k <= 8; ++k)
            items << QStringLiteral("(%1, 15967, %2, null, 159671, 1)").arg(159671 + k).arg(1 + k);
        // The item type and the page it opens are crossed: the body item has type 5 and opens page
        // 6, the tyres item has type 6 and opens page 5.
        items << QStringLiteral("(159681, 15967, 20, 'y', 0, 0)") << QStringLiteral("(159682, 15967, 21, null, 159681, 5)")
              << QStringLiteral("(159683, 15967, 22, null, 159681, 6)");
        serverSql(QStringLiteral("insert into checklist_item (checklist_item_id, checklist_id, position, header, "
                                 "ref_id, item_type_id) values ") +
                  items.join(QStringLiteral(", ")));
        QStringList names{QStringLiteral("('CHECKLIST_ITEM', 1, 159671, 'Lépés A')"),
                          QStringLiteral("('CHECKLIST_ITEM', 1, 159681, 'Lépés B')"),
                          QStringLiteral("('CHECKLIST_ITEM', 1, 159682, 'Karosszéria 15967')"),
                          QStringLiteral("('CHECKLIST_ITEM', 1, 159683, 'Gumik 15967')")};
        // The ids have to follow the same formula as the item rows above, because a name belongs
        // to its item through record_id alone.
        for (int k = 1; k <= 8; ++k)
            names << QStringLiteral("('CHECKLIST_ITEM', 1, %1, 'Tétel %2')").arg(159671 + k).arg(k);
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ") +
                  names.join(QStringLiteral(", ")));
    }
    void drop()
    {
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 1 and function_code = 'workform_edit'"));
        serverSql(QStringLiteral("delete from fcj_item where id between 159696 and 159697"));
        serverSql(QStringLiteral("delete from article where art_id = 159698"));
        serverSql(QStringLiteral("delete from fcj_head where fcj_id = 159695"));
        serverSql(QStringLiteral("delete from job where job_id = 159693"));
        // The copy's id is given at opening time and cannot be written here as a number, so it is
        // looked up through the order. These two deletes must come before the one on
        // wkf_checklist; with that row gone the subselect finds nothing and the jobs and items
        // would stay behind.
        serverSql(QStringLiteral("delete from wkf_checklist_job where wkf_checklist_id in (select wkf_checklist_id "
                                 "from wkf_checklist where wkf_id = 159670)"));
        serverSql(QStringLiteral("delete from wkf_checklist_item where wkf_checklist_id in (select wkf_checklist_id "
                                 "from wkf_checklist where wkf_id = 159670)"));
        serverSql(QStringLiteral("delete from wkf_checklist where wkf_id = 159670"));
        // AND binds tighter than OR: the first half removes the name of template 15967, the second
        // half the names of its items.
        serverSql(QStringLiteral("delete from params_name where table_id in ('CHECKLIST', 'CHECKLIST_ITEM') and "
                                 "record_id between 15967 and 15967 or (table_id = 'CHECKLIST_ITEM' and record_id "
                                 "between 159671 and 159689)"));
        serverSql(QStringLiteral("delete from checklist_item where checklist_id = 15967"));
        serverSql(QStringLiteral("delete from checklist where checklist_id = 15967"));
        serverSql(QStringLiteral("delete from workform where wkf_id = 159670"));
        serverSql(QStringLiteral("delete from car where car_id = 159670"));
    }
    // Finds the seeded template by its name, since the chooser may list others too. It is static
    // so that its address can be passed as a plain function, without a fixture object.
    static void pick(TWKF_Checklist_choose_frm *d)
    {
        for (int r = 0; r < d->grid->rowCount(); ++r)
            if (d->grid->item(r, 0)->text() == QStringLiteral("Tablet lista 15967"))
                d->grid->selectRow(r);
        QTest::mouseClick(d->b_choose, Qt::LeftButton);
    }
    // Opens the order's check as the adviser would and shows its window.
    std::unique_ptr<TChecklist_tablet_ford_frm> open(TTabletOpening &opening)
    {
        // Fills the caller's opening, and the cases read the id of the new copy from it
        // afterwards. The window comes back hidden and without its data: LoadChecklistDatas() and
        // show() are left to the case, which can add proposals to the copy in between.
        opening.workOrderId = 159670;
        opening.lockHeldByCaller = true;
        // The chooser comes up inside OpenTabletCheck, so its handler has to be waiting before
        // that call.
        OnModal<TWKF_Checklist_choose_frm> choose(&TabletCheckForm::pick);
        EXPECT_TRUE(OpenTabletCheck(nullptr, opening));
        auto form = std::make_unique<TChecklist_tablet_ford_frm>(opening);
        return form;
    }
    // Returns the names on the item rows now in view. A row's text carries more after the name,
    // separated by two spaces, so it is cut at the first such gap. isVisible() is false for every
    // child of a hidden window, so the form must be shown first.
    static QStringList visibleRows(TChecklist_tablet_ford_frm &f)
    {
        QStringList rows;
        for (QPushButton *row : f.rowButtons)
            if (row->isVisible())
                rows << row->text().section(QStringLiteral("  "), 0, 0);
        return rows;
    }
};

} // namespace

// Eight items in step A and two in step B give three screens of items; the case walks through them
// with the buttons, then with the step numbers, and last through the item pages.
TEST_F(TabletCheckForm, TheWalkShowsStepsSixItemsAtATimeAndTheBodyItemOpensItsPage)
{
    seed();
    // Guards and locals are undone in reverse order: the window goes first, then the data module,
    // and the rows last. Declaring a guard later than the form would take away what the window
    // still stands on.
    const auto cleanup = qScopeGuard([&] { drop(); });
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The data module has to exist before open() is called, since this case does not go through
    // the front office module that the repair order's button uses.
    ASSERT_TRUE(CreateChecklistDataModule());
    const auto dropModule = qScopeGuard([] { delete Tchecklist_data_mod::Instance(); });
    TTabletOpening opening;
    auto form = open(opening);
    ASSERT_GT(opening.wkfChecklistId, 0);
    form->LoadChecklistDatas();
    form->show();
    // Clicks and visibility checks need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->Page(), 1);
    EXPECT_FALSE(form->b_last->isVisible());
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    EXPECT_EQ(form->Page(), 2);
    // The second click leads from page 2 to the first step's items.
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    EXPECT_EQ(form->l_step->text(), QStringLiteral("Lépés A"));
    EXPECT_EQ(visibleRows(*form), (QStringList{QStringLiteral("Tétel 1"), QStringLiteral("Tétel 2"),
                                               QStringLiteral("Tétel 3"), QStringLiteral("Tétel 4"),
                                               QStringLiteral("Tétel 5"), QStringLiteral("Tétel 6")}));
    // Two of the eight items are left for the second screen; the four unused row buttons are
    // hidden and drop out of the list.
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    EXPECT_EQ(visibleRows(*form), (QStringList{QStringLiteral("Tétel 7"), QStringLiteral("Tétel 8")}));
    QTest::mouseClick(form->b_last, Qt::LeftButton);
    EXPECT_EQ(visibleRows(*form).value(0), QStringLiteral("Tétel 1")) << "back to the step's first six";
    // One click shows items 7 and 8 again, the second one crosses into step B.
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    EXPECT_EQ(form->l_step->text(), QStringLiteral("Lépés B"));
    ASSERT_EQ(visibleRows(*form), (QStringList{QStringLiteral("Karosszéria 15967"), QStringLiteral("Gumik 15967")}));

    // Which numbers are marked depends on the step shown: 4 and 6 belong to the second one, 3 to
    // the first, 1 to the first page, and 2 and 8 to the authorisation.
    EXPECT_TRUE(form->StepNumberMarked(4) && form->StepNumberMarked(6) && !form->StepNumberMarked(2))
        << "the second step marks the sides of the car";

    // The steps picture jumps: 2 to the first step, 1 back to the first page.
    QTest::mouseClick(form->stepNumbers.at(1), Qt::LeftButton);
    EXPECT_EQ(form->Page(), 4);
    EXPECT_EQ(form->l_step->text(), QStringLiteral("Lépés A"));
    EXPECT_TRUE(form->StepNumberMarked(3));
    QTest::mouseClick(form->stepNumbers.at(0), Qt::LeftButton);
    EXPECT_EQ(form->Page(), 1);
    EXPECT_TRUE(form->StepNumberMarked(1) && !form->StepNumberMarked(2));
    // Number 8 would need a fourth step and the template has two, so the click leaves the page as
    // it was. Number 5 leads to the second step, which exists.
    QTest::mouseClick(form->stepNumbers.at(7), Qt::LeftButton);
    EXPECT_EQ(form->Page(), 1) << "no fourth step to jump to";
    QTest::mouseClick(form->stepNumbers.at(4), Qt::LeftButton);
    ASSERT_EQ(form->l_step->text(), QStringLiteral("Lépés B"));

    QTest::mouseClick(form->rowButtons.at(0), Qt::LeftButton);
    EXPECT_EQ(form->Page(), 6) << "the body item opens the body page";
    EXPECT_FALSE(form->tv_jobs->isVisible());
    EXPECT_TRUE(form->b_body_item->text().startsWith(QStringLiteral("Karosszéria 15967")));
    // Next on the body page returns to step B, so row 1 is the tyres item again.
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    QTest::mouseClick(form->rowButtons.at(1), Qt::LeftButton);
    EXPECT_EQ(form->Page(), 5) << "the tyres item opens the tyres page";
    // The first click goes from the tyres page back to the list, the second leaves the last step.
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    EXPECT_EQ(form->Page(), 7);
    EXPECT_FALSE(form->b_next->isVisible()) << "nothing follows the authorisation";
    EXPECT_TRUE(form->StepNumberMarked(2) && form->StepNumberMarked(8));
    form->hide();
}

// Two proposals, 1000 and 2500, take different decisions in turn. After each one the server row
// and the projected value are read at once, with no save in between.
TEST_F(TabletCheckForm, DecisionsReachTheServerAtOnceAndOnlyAgreedJobsCount)
{
    seed();
    const auto cleanup = qScopeGuard([&] { drop(); });
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(CreateChecklistDataModule());
    const auto dropModule = qScopeGuard([] { delete Tchecklist_data_mod::Instance(); });
    TTabletOpening opening;
    auto form = open(opening);
    // The proposals hang on the rows of the copy, not on the template's items, so they can be
    // inserted only after open() has made the copy. The select finds the copied row through
    // checklist_item_id and takes its own id.
    const QString copy = QString::number(opening.wkfChecklistId);
    serverSql(QStringLiteral("insert into wkf_checklist_job (wkf_checklist_job_id, wkf_checklist_id, "
                             "wkf_checklist_item_id, item_no, job_name, brutto) select 159691, %1, id, 1, 'Munka "
                             "egy', 1000 from wkf_checklist_item where wkf_checklist_id = %1 and checklist_item_id = "
                             "159672")
                  .arg(copy));
    serverSql(QStringLiteral("insert into wkf_checklist_job (wkf_checklist_job_id, wkf_checklist_id, "
                             "wkf_checklist_item_id, item_no, job_name, brutto) select 159692, %1, id, 2, 'Munka "
                             "kettő', 2500 from wkf_checklist_item where wkf_checklist_id = %1 and checklist_item_id "
                             "= 159673")
                  .arg(copy));
    // The second proposal is a service menu with an oil filter not on stock and the fee.
    serverSql(QStringLiteral("insert into fcj_head (fcj_id, menu_level, code, orign_id, last_level, fixed_price, "
                             "tax_value, description) values (159695, 1, 'T159695', 4, 'y', 0, 0, 'Olajcsere 15969')"));
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name) values (159698, 'ART-15969', "
                             "'Olajszűrő 15969')"));
    serverSql(QStringLiteral("insert into fcj_item (id, fcj_id, item_no, code, partnumber, fluid_code, labour_code, "
                             "quantity) values (159696, 159695, 1, 'P', 'ART-15969', null, null, 1), (159697, 159695, "
                             "2, 'P', '80', null, null, 1)"));
    // The proposal is tied to the service menu by the code 'T159695', not by the menu's id.
    serverSql(QStringLiteral("update wkf_checklist_job set fcj_code = 'T159695' where wkf_checklist_job_id = 159692"));
    // Everything above was written directly to the server, so loading has to come after it for the
    // window to show the proposals.
    form->LoadChecklistDatas();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_EQ(form->tv_jobs->rowCount(), 2);
    // A table takes its mouse events on the viewport, and visualItemRect() gives coordinates
    // relative to that viewport, so the click is sent there and not to the table itself.
    const auto tapJob = [&](int row) {
        const QRect cell = form->tv_jobs->visualItemRect(form->tv_jobs->item(row, 0));
        QTest::mouseClick(form->tv_jobs->viewport(), Qt::LeftButton, {}, cell.center());
    };
    // The job with parts is tapped first, so that the empty list after tapping the other one
    // proves that the old parts were cleared.
    tapJob(1);
    QStringList parts;
    // Each part becomes one text of number, name and tick, which lets a single comparison cover
    // all rows and their order.
    for (int r = 0; r < form->tv_parts->rowCount(); ++r)
        parts << form->tv_parts->item(r, 0)->text() + u'|' + form->tv_parts->item(r, 1)->text() + u'|' +
                     (form->tv_parts->item(r, 2)->checkState() == Qt::Checked ? u'y' : u'n');
    EXPECT_EQ(parts, (QStringList{QStringLiteral("ART-15969|Olajszűrő 15969|n"), QStringLiteral("80|FSzA szolg.|y")}));
    tapJob(0);
    EXPECT_EQ(form->tv_parts->rowCount(), 0) << "a job without a service menu has no parts";
    // The expected amounts are formatted with the decimals of the default currency, so the case
    // does not depend on that setting. The blank added in the comparisons marks the end of the
    // amount; without it a longer number with the same beginning would pass.
    const int decimals = Tdata_mod::Instance()->DefaultCurrencyData().currency_decimal;
    const QString none = FormatMoneyValue(decimals, 0), thousand = FormatMoneyValue(decimals, 1000);
    EXPECT_TRUE(form->l_value->text().startsWith(none + QLatin1Char(' '))) << form->l_value->text().toStdString();
    // Looked up afresh at each call, because the box is a cell widget owned by the table and a
    // pointer kept over a reload could dangle.
    const auto status = [&](int row) { return qobject_cast<QComboBox *>(form->tv_jobs->cellWidget(row, 1)); };
    // Puts the decision, the denial reason and the contact date into one text; an undecided job
    // reads "-/0/". The coalesce calls are needed because joining a null in SQL makes the whole
    // text null.
    const auto stored = [&](int job) {
        return serverValues(QStringLiteral("select coalesce(realize, '-') || '/' || coalesce(denial_reason_id, 0) || "
                                           "'/' || coalesce(substr(contact_date, 1, 10), '') from wkf_checklist_job "
                                           "where wkf_checklist_job_id = %1")
                                .arg(job))
            .value(0);
    };

    // The keys rely on the order of the choices: Home takes the first, agreed; End the last, after
    // tender. Deferred stands just above the last, and rejected right below the first.
    QTest::keyClick(status(0), Qt::Key_Home);
    EXPECT_EQ(stored(159691), QStringLiteral("y/0/"));
    EXPECT_TRUE(form->l_value->text().startsWith(thousand + QLatin1Char(' '))) << form->l_value->text().toStdString();
    QTest::keyClick(status(1), Qt::Key_End);
    EXPECT_EQ(stored(159692), QStringLiteral("t/0/"));
    EXPECT_TRUE(form->l_value->text().startsWith(thousand + QLatin1Char(' '))) << "after tender adds nothing";
    EXPECT_EQ(form->l_value_left->text(), form->l_value->text()) << "the left side shows the same value";

    // Deferring proposes a quarter of a year ahead.
    QDate proposed;
    // The date window opens while the key is being handled, so its handler has to be registered
    // before the key is sent. It keeps the proposed day and accepts it unchanged.
    OnModal<Tvirtual_keyboard_date_frm> date([&](Tvirtual_keyboard_date_frm *w) {
        proposed = w->calendar->selectedDate();
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    QTest::keyClick(status(1), Qt::Key_Up);
    // The expected day comes from the application's clock, not from the system date, and lies 92
    // days ahead.
    EXPECT_EQ(proposed, qiro::ClockToday().addDays(92));
    EXPECT_EQ(stored(159692),
              QStringLiteral("d/0/") + qiro::ClockToday().addDays(92).toString(QStringLiteral("yyyy-MM-dd")));
    // The same day has two forms: with hyphens on the server, with dots and a closing dot in the
    // list.
    EXPECT_EQ(form->tv_jobs->item(1, 2)->text(), qiro::ClockToday().addDays(92).toString(QStringLiteral("yyyy.MM.dd.")));

    // A rejection whose reason dialog is closed without a choice stays agreed.
    OnModal<TChecklist_tablet_ford_denial_rsns_frm> reason(
        [](TChecklist_tablet_ford_denial_rsns_frm *w) { QTest::mouseClick(w->img_close, Qt::LeftButton); });
    // Down moves from agreed to rejected and brings up the reasons. Closing them has to put the
    // box back to its first entry and leave the server row untouched; otherwise the two would
    // disagree.
    QTest::keyClick(status(0), Qt::Key_Down);
    EXPECT_EQ(stored(159691), QStringLiteral("y/0/"));
    EXPECT_EQ(status(0)->currentIndex(), 0);
    EXPECT_TRUE(form->l_value->text().startsWith(thousand + QLatin1Char(' ')));

    // An item whose job already stands on the repair order is not opened again.
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, wkf_checklist_job_id) values (159693, "
                             "159670, 'Munka egy', 159691)"));
    // The new job is linked to proposal 159691 and was written past the window, so the data is
    // loaded again before the item is tapped.
    form->LoadChecklistDatas();
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    // A message may arrive as an error or as a dialog, so both lists are counted together and the
    // difference shows that exactly one came.
    const qsizetype before = errors.size() + dialogs.messages().size();
    // Row 0 is the item 159672, the one that proposal 159691 belongs to.
    QTest::mouseClick(form->rowButtons.at(0), Qt::LeftButton);
    const QStringList told = errors + dialogs.messages();
    ASSERT_EQ(told.size(), before + 1);
    EXPECT_TRUE(told.last().startsWith(QStringLiteral("Figyelem! Ez a tétel már szerepel a munkalapon")));
    serverSql(QStringLiteral("delete from job where job_id = 159693"));

    // No leaving without the mileage; with it the header keeps it.
    form->e_km->setText(QStringLiteral("0"));
    // Leaves the current page first, so that finding page 1 after the refused close proves the
    // window went back to where the mileage is entered.
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    const qsizetype shown = errors.size() + dialogs.messages().size();
    // A mileage of "0" counts as not given: the window stays open and one message is shown.
    QTest::mouseClick(form->b_close, Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Page(), 1);
    EXPECT_EQ(errors.size() + dialogs.messages().size(), shown + 1) << "the adviser is told";
    form->e_km->setText(QStringLiteral("45210"));
    QTest::mouseClick(form->b_close, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    // The case opened the window by itself, so it also has to save the header by itself after the
    // close. HeaderSave() still reads the hidden window, which is why the form must be alive here.
    SaveTabletData(form->HeaderSave());
    EXPECT_EQ(serverValues(QStringLiteral("select km_no from wkf_checklist where wkf_checklist_id = %1").arg(copy)),
              QStringList{QStringLiteral("45210")});
}

// A proposal without a job's name is no job to decide on: the list leaves it out, and the
// decision of a row reaches the job that row shows.
TEST_F(TabletCheckForm, ProposalsWithoutAJobNameStayOutOfTheJobList)
{
    seed();
    const auto cleanup = qScopeGuard([&] { drop(); });
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(CreateChecklistDataModule());
    const auto dropModule = qScopeGuard([] { delete Tchecklist_data_mod::Instance(); });
    TTabletOpening opening;
    auto form = open(opening);
    const QString copy = QString::number(opening.wkfChecklistId);
    // The unnamed proposal has the lower id and item number. If the list counted it, the named one
    // would stand in row 1, and a decision matched by position could land on the wrong job.
    serverSql(QStringLiteral("insert into wkf_checklist_job (wkf_checklist_job_id, wkf_checklist_id, "
                             "wkf_checklist_item_id, item_no, job_name, brutto) select 159691, %1, id, 1, null, 500 "
                             "from wkf_checklist_item where wkf_checklist_id = %1 and checklist_item_id = 159672")
                  .arg(copy));
    serverSql(QStringLiteral("insert into wkf_checklist_job (wkf_checklist_job_id, wkf_checklist_id, "
                             "wkf_checklist_item_id, item_no, job_name, brutto) select 159692, %1, id, 2, 'Munka "
                             "kettő', 2500 from wkf_checklist_item where wkf_checklist_id = %1 and checklist_item_id "
                             "= 159673")
                  .arg(copy));
    form->LoadChecklistDatas();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Two proposals are stored but one row is shown, so the row number in the list is not the
    // position among the stored ones.
    ASSERT_EQ(form->tv_jobs->rowCount(), 1);
    EXPECT_EQ(form->tv_jobs->item(0, 0)->text(), QStringLiteral("Munka kettő"));
    QTest::keyClick(qobject_cast<QComboBox *>(form->tv_jobs->cellWidget(0, 1)), Qt::Key_Home);
    // The hyphen sorts before "y", so this shows that exactly one of the two jobs was decided; the
    // next query shows which.
    EXPECT_EQ(serverValues(QStringLiteral("select coalesce(realize, '-') from wkf_checklist_job where "
                                          "wkf_checklist_job_id in (159691, 159692) order by 1")),
              (QStringList{QStringLiteral("-"), QStringLiteral("y")}));
    EXPECT_EQ(serverValues(QStringLiteral("select realize from wkf_checklist_job where wkf_checklist_job_id = 159692")),
              QStringList{QStringLiteral("y")});
    // The check is not reloaded while any proposal stands, named or not.
    const qsizetype told = errors.size() + dialogs.messages().size();
    // The copy still holds both proposals at this point, so the reload is turned down with a
    // message.
    form->ReloadChecklist();
    const QStringList said = errors + dialogs.messages();
    ASSERT_EQ(said.size(), told + 1);
    EXPECT_EQ(said.last(), GetLangText(1012819, QStringLiteral("Előbb törölje a már felvett munkákat!")));
}

// Takes the whole way from the repair order's button: choosing the template, filling in the
// window, saving the header and giving back the locks all happen within one call.
TEST_F(TabletCheckForm, TheRepairOrdersButtonOpensTheCheckAndItsHeaderIsSavedAfterwards)
{
    seed();
    const auto cleanup = qScopeGuard([&] { drop(); });
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Registering the module stands in for creating the data module by hand as the other cases do;
    // the guard below still removes the instance.
    RegisterFrontOfficeModule();
    const auto dropModule = qScopeGuard([] { delete Tchecklist_data_mod::Instance(); });
    // Both handlers are set before the call, since the chooser and the check window open one after
    // the other inside it.
    OnModal<TWKF_Checklist_choose_frm> choose(&TabletCheckForm::pick);
    QString caption, plate;
    // The caption and the plate are copied while the window is open, because it cannot be relied
    // on once the call has returned.
    OnModal<TChecklist_tablet_ford_frm> adviser([&](TChecklist_tablet_ford_frm *w) {
        caption = w->windowTitle();
        plate = w->l_vehicle->text();
        // Selecting the old text first makes the typed digits replace it; otherwise they would be
        // added to whatever mileage the field already shows.
        w->e_km->selectAll();
        QTest::keyClicks(w->e_km, QStringLiteral("61830"));
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TRepairOrderNeighbours::ShowTabletCheck(nullptr, 159670, QStringLiteral("e-CHECK"), false);
    EXPECT_TRUE(adviser.answered());
    EXPECT_EQ(caption, QStringLiteral("e-CHECK"));
    EXPECT_TRUE(plate.startsWith(QStringLiteral("TAB-967"))) << plate.toStdString();
    // No SaveTabletData here: the header has to be written by the call itself after the window
    // closes.
    EXPECT_EQ(serverValues(QStringLiteral("select km_no from wkf_checklist where wkf_id = 159670")),
              QStringList{QStringLiteral("61830")});
    // Covers the order's lock as well as the lock on its checklist copy, whose id is looked up
    // through the order.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from lock_table where table_name in ('WORKFORM', "
                                          "'WKF_CHECKLIST') and (record_id = '159670' or record_id in (select "
                                          "wkf_checklist_id from wkf_checklist where wkf_id = 159670))")),
              QStringList{QStringLiteral("0")})
        << "both locks released";
}

// The two settings are stored in the user's profile, so the case changes them for a while: it
// remembers the old values, turns both on, and later turns the second one off again.
TEST_F(TabletCheckForm, TheUsersSettingsHideTheJobListOnItemPagesAndOfferAfterTender)
{
    seed();
    const auto cleanup = qScopeGuard([&] { drop(); });
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(CreateChecklistDataModule());
    const auto dropModule = qScopeGuard([] { delete Tchecklist_data_mod::Instance(); });
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString section = QStringLiteral("VNKINI_STORE");
    const QStringList keys{QStringLiteral("echeck_tablet_bottomside_notvisible"),
                           QStringLiteral("echeck_tablet_after_tender")};
    // The old values must be read before the first write. The guard then puts them back even when
    // an ASSERT ends the case early.
    QList<bool> previous;
    for (const QString &key : keys)
        previous << dm->ProfileReadBool(section, key, false);
    const auto restore = qScopeGuard([&] {
        for (int k = 0; k < keys.size(); ++k)
            dm->ProfileWriteBool(section, keys.at(k), previous.at(k));
    });
    // Written before open(), so that the opening and the window's construction already find the
    // settings in place.
    for (const QString &key : keys)
        dm->ProfileWriteBool(section, key, true);
    TTabletOpening opening;
    auto form = open(opening);
    form->LoadChecklistDatas();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(form->l_legend->text().contains(QStringLiteral("Árajánlat után")));
    EXPECT_TRUE(Tchecklist_data_mod::Instance()->AfterTenderAllowed);
    EXPECT_TRUE(form->tv_jobs->isVisible()) << "the job list stays on the first page";
    // Two clicks lead to page 4, the item list, where the first setting takes the job list away;
    // on page 1 it was still visible.
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    ASSERT_EQ(form->Page(), 4);
    EXPECT_FALSE(form->tv_jobs->isVisible());
    form->hide();

    dm->ProfileWriteBool(section, keys.at(1), false);
    TTabletOpening plain;
    // The second window is neither loaded nor shown, so its legend has to be settled by the
    // opening and the construction alone.
    auto second = open(plain);
    EXPECT_FALSE(second->l_legend->text().contains(QStringLiteral("Árajánlat után")));
    // The data module is shared by both windows, so this flag now follows the latest opening,
    // although the first window still exists.
    EXPECT_FALSE(Tchecklist_data_mod::Instance()->AfterTenderAllowed);
}
