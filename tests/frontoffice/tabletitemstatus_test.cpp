// The item dialog of the tablet check against the reference server: the quiet first tap
// that marks an item OK, the state buttons and up to five proposals with their numbers,
// the decisions with their reason, the confirm-only item that toggles, the initial
// request with its service-menu choice, and the e-catalogue load ended with the dialog.
#include "tabletfixture.h"
#include "../masterdata/registertestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zkioskbtn.h"
#include "frontoffice/checklists/checklistdatamod.h"
#include "frontoffice/checklists/servicemenu.h"
#include "frontoffice/checklists/tabletcheckform.h"
#include "frontoffice/checklists/tabletitemstatus.h"
#include "frontoffice/checklists/wkfchecklist.h"
#include "frontoffice/touch/tabletpicks.h"

#include <QCheckBox>
#include <QColor>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>

using registertest::OnModal;

namespace {

// Fixture for the item dialog cases. Order, car and checklist carry fixed ids (159900 and 15990),
// so the helpers find the order's copy by wkf_id and drop() can delete by id. A case calls
// start(), then open(), drives the form with clicks, and reads back through item() and jobs() what
// reached the server.
class TabletItemStatus : public TabletSuite
{
protected:
    void seed() override
    {
        // The inserts below use fixed ids, so rows left by an interrupted run would mix with the
        // new ones.
        drop();
        serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, cartype_id, brand_id, "
                                 "first_install_date) values (159900, 'ITS-990', 'WF0XXXGCDX8E19900', 0, 1, "
                                 "'2021-03-04 00:00:00')"));
        // The cus_memo text is what the initial request dialog must show first, and 1200 is the
        // mileage the cases type back into the form at the end.
        serverSql(QStringLiteral(
            "insert into workform (wkf_id, car_id, visit_date, km_no, cus_memo) values (159900, "
            "159900, '2026-12-18 00:00:00', 1200, 'Kopog az első futómű')"));
        serverSql(QStringLiteral(
            "insert into checklist (checklist_id, sablon_kind, brand_id) values (15990, 1, 1)"));
        // Names live apart from their records and are joined by table_id and record_id. The cases
        // depend on them: the checklist and the denial reason are picked by name, and a job
        // without a name of its own is saved under its item's name.
        serverSql(QStringLiteral(
            "insert into params_name (table_id, lang_id, record_id, description) values "
            "('CHECKLIST', 1, 15990, 'Tétel lista 15990'), ('CHECKLIST_ITEM', 1, 159901, 'Lépés "
            "15990'), ('CHECKLIST_ITEM', 1, 159902, 'Világítás 15990'), ('CHECKLIST_ITEM', 1, "
            "159903, 'Mélység 15990'), ('CHECKLIST_ITEM', 1, 159904, 'Átvétel 15990'), "
            "('CHECKLIST_ITEM', 1, 159905, 'Igény 15990'), ('CHECKLIST_DENIAL_REASON', 1, "
            "159911, 'Túl drága 15990'), ('CHECKLIST_DENIAL_REASON', 1, 159912, 'Máshol "
            "javíttatja 15990')"));
        // Items 159902 to 159904 hang under the header 159901 and become rowButtons 0, 1 and 2 in
        // position order: the plain item, the measured one and the confirm-only one. 159905 has no
        // header above it; it is the initial request, reached before the item page.
        serverSql(QStringLiteral(
            "insert into checklist_item (checklist_item_id, checklist_id, position, header, "
            "ref_id, item_type_id) values (159901, 15990, 1, 'y', 0, 0), (159902, 15990, 2, null, "
            "159901, 1), (159903, 15990, 3, null, 159901, 3), (159904, 15990, 4, null, 159901, "
            "11), (159905, 15990, 5, null, 0, 8)"));
        // The measured item lets the adviser name a repair of his own.
        serverSql(QStringLiteral(
            "update checklist_item set other_fcj_allowed = 'y' where checklist_item_id = 159903"));
        // Two reasons, so that the cases can tell which one was taken: the plain item is rejected
        // with 159912, found by its text, the measured item with the first button of the list.
        serverSql(
            QStringLiteral("insert into checklist_denial_reason (id, checklist_id) values (159911, 15990), "
                           "(159912, 15990)"));
        // The service-menu entry for the initial request. The case finds it by its code T15992,
        // and its description becomes the name of the job.
        serverSql(QStringLiteral(
            "insert into fcj_head (fcj_id, ref_id, menu_level, code, orign_id, last_level, car_id, "
            "fixed_price, tax_value, description) values (159920, null, 1, 'T15992', 4, 'y', "
            "null, 0, 0, 'Éves szerviz 15992')"));
    }
    // Deletes from the leaves up. The price, job and item rows are found only through the
    // wkf_checklist rows of order 159900, so those have to be still there when the subselects run.
    void drop() override
    {
        serverSql(
            QStringLiteral("delete from fo_ecat_job where checklist_item_id between 159900 and 159909"));
        serverSql(QStringLiteral("delete from fcj_head where fcj_id = 159920"));
        // Prices go first: they know only their job, and the job knows the copy, so the path to
        // the order is two subselects deep and breaks once the jobs are gone.
        serverSql(
            QStringLiteral("delete from wkf_checklist_job_price where wkf_checklist_job_id in (select "
                           "wkf_checklist_job_id from wkf_checklist_job where wkf_checklist_id in (select "
                           "wkf_checklist_id from wkf_checklist where wkf_id = 159900))"));
        serverSql(
            QStringLiteral("delete from wkf_checklist_job where wkf_checklist_id in (select wkf_checklist_id "
                           "from wkf_checklist where wkf_id = 159900)"));
        serverSql(QStringLiteral(
            "delete from wkf_checklist_item where wkf_checklist_id in (select wkf_checklist_id "
            "from wkf_checklist where wkf_id = 159900)"));
        serverSql(QStringLiteral("delete from wkf_checklist where wkf_id = 159900"));
        // The range 159900 to 159919 covers both the item names (159901 to 1599 05 as 159901 to
        // 159905) and the reason names (159911 and 159912).
        serverSql(
            QStringLiteral("delete from params_name where (table_id = 'CHECKLIST' and record_id = 15990) or "
                           "(table_id in ('CHECKLIST_ITEM', 'CHECKLIST_DENIAL_REASON') and record_id between "
                           "159900 and 159919)"));
        serverSql(QStringLiteral("delete from checklist_denial_reason where checklist_id = 15990"));
        serverSql(QStringLiteral("delete from checklist_item where checklist_id = 15990"));
        serverSql(QStringLiteral("delete from checklist where checklist_id = 15990"));
        serverSql(QStringLiteral("delete from workform where wkf_id = 159900"));
        serverSql(QStringLiteral("delete from car where car_id = 159900"));
    }
    // Opens the check on the seeded order and builds the form from the result. The form goes on
    // working with the caller's opening (the edited request turns up in opening.basic), so the
    // cases declare the opening before the form and it is destroyed after it.
    std::unique_ptr<TChecklist_tablet_ford_frm> open(TTabletOpening &opening)
    {
        opening.workOrderId = 159900;
        // Says that the order is already locked, so OpenTabletCheck takes no lock of its own on
        // it.
        opening.lockHeldByCaller = true;
        // The handler has to be in place before OpenTabletCheck, because the choice is modal and
        // the call does not return until it is answered.
        OnModal<TWKF_Checklist_choose_frm> choose([](TWKF_Checklist_choose_frm *d) {
            for (int r = 0; r < d->grid->rowCount(); ++r)
                if (d->grid->item(r, 0)->text() == QStringLiteral("Tétel lista 15990"))
                    d->grid->selectRow(r);
            QTest::mouseClick(d->b_choose, Qt::LeftButton);
        });
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which does not compile in
        // a function that returns one.
        EXPECT_TRUE(OpenTabletCheck(nullptr, opening));
        return std::make_unique<TChecklist_tablet_ford_frm>(opening);
    }
    // The item's state and number on the order's copy, as "state/number". A null state reads as
    // '-', so "w/3.5" is a warning with a measurement and "-/" an unchecked item, while an empty
    // string means that the copy has no such row.
    QString item(int checklistItemId)
    {
        return serverValues(
                   QStringLiteral("select coalesce(checked, '-') || '/' || coalesce(number_value, '') from "
                                  "wkf_checklist_item where checklist_item_id = %1 and wkf_checklist_id in "
                                  "(select wkf_checklist_id from wkf_checklist where wkf_id = 159900)")
                       .arg(checklistItemId))
            .value(0);
    }
    // One string for each saved job, in item_no order: number, name, menu code, decision, reason
    // id and calculated price. For example "2|Masodik||n|159912|" is the second job, without a
    // menu code, rejected with reason 159912 and without a price. The coalesce calls matter
    // because one null would turn the whole concatenation into null.
    QStringList jobs(int checklistItemId)
    {
        return serverValues(
            QStringLiteral(
                "select j.item_no || '|' || coalesce(j.job_name, '') || '|' || coalesce(j.fcj_code, "
                "'') || '|' || coalesce(j.realize, '') || '|' || coalesce(j.denial_reason_id, 0) || "
                "'|' || coalesce((select p.calculated_fcj_price from wkf_checklist_job_price p where "
                "p.wkf_checklist_job_id = j.wkf_checklist_job_id), '') from wkf_checklist_job j join "
                "wkf_checklist_item i on i.id = j.wkf_checklist_item_id where i.checklist_item_id = "
                "%1 and i.wkf_checklist_id in (select wkf_checklist_id from wkf_checklist where "
                "wkf_id = 159900) order by j.item_no")
                .arg(checklistItemId));
    }
    // The first item page of the step (the request sits outside the step).
    static void toItems(TChecklist_tablet_ford_frm &form)
    {
        // The first click on next brings up the initial request, which this handler closes without
        // saving; the second one goes on to the items. The handler must exist before the first
        // click, since the dialog blocks it.
        OnModal<TChecklist_tablet_ford_initreq_frm> request(
            [](TChecklist_tablet_ford_initreq_frm *w) { QTest::mouseClick(w->img_close, Qt::LeftButton); });
        QTest::mouseClick(form.b_next, Qt::LeftButton);
        QTest::mouseClick(form.b_next, Qt::LeftButton);
    }
};

} // namespace

// Goes through the three rows of one item page on the same open form: the plain item, the measured
// one, then the confirm-only one. The parts build on each other's state, as a row's second tap
// behaves differently from its first.
TEST_F(TabletItemStatus, AFirstTapMarksOkThenTheDialogKeepsUpToFiveProposalsWithTheirDecisions)
{
    // An ASSERT inside start() only leaves start() itself; this wrapper ends the case too, so that
    // nothing runs without a login or a module.
    ASSERT_NO_FATAL_FAILURE(start());
    TTabletOpening opening;
    auto form = open(opening);
    form->LoadChecklistDatas();
    form->show();
    // The form has to be really on screen, because the isVisible() checks below hold only for
    // widgets whose window is shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    toItems(*form);
    // The row buttons are addressed by index from here on, so the case stops if it is not on the
    // item page.
    ASSERT_EQ(form->Page(), 4);

    // Unchecked: saved as OK, no dialog.
    QTest::mouseClick(form->rowButtons.at(0), Qt::LeftButton);
    // State 'y' with no number after the slash; an item that is simply OK gets no job either.
    EXPECT_EQ(item(159902), QStringLiteral("y/"));
    EXPECT_TRUE(jobs(159902).isEmpty());
    EXPECT_TRUE(form->rowButtons.at(0)->text().endsWith(QStringLiteral("[✔]")));

    bool downWhite = false; // a button that stays down is readable: white on the frame colour
    // The flags start at the opposite of what is expected, so a handler that never ran or stopped
    // halfway cannot pass the checks after it.
    bool okPressed = false, detailsBefore = true, plusAtFive = true, numbersShown = false,
         reasonShown = false;
    QStringList numbersAfterDelete;
    // This dialog opens from within the adviser dialog, when its rejected button is clicked, so
    // both handlers are set up before the tap that starts the chain.
    OnModal<TChecklist_tablet_ford_denial_rsns_frm> reason([](TChecklist_tablet_ford_denial_rsns_frm *w) {
        for (TZButton *b : w->reasonButtons)
            if (b->text() == QStringLiteral("Máshol javíttatja 15990"))
                QTest::mouseClick(b, Qt::LeftButton);
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    OnModal<TChecklist_tablet_ford_check_frm> adviser([&](TChecklist_tablet_ford_check_frm *w) {
        okPressed = w->b_ok->isChecked();
        // Has to be read before the error button is clicked, since that click opens the first
        // proposal.
        detailsBefore = w->p_job->isVisible();
        QTest::mouseClick(w->b_error, Qt::LeftButton);
        ASSERT_EQ(w->Jobs().size(), 1) << "the error opens the first proposal";
        // The OK button is compared as well: it has just been released, and a palette that is
        // white for every button would otherwise pass.
        downWhite = w->b_error->palette().color(QPalette::ButtonText) == QColor(Qt::white) &&
                    w->b_ok->palette().color(QPalette::ButtonText) != QColor(Qt::white);
        QTest::keyClicks(w->e_job_name, QStringLiteral("Lampa csere"));
        // Plus adds the second job and shows it at once, so the name typed next goes to the new
        // job and not to the first.
        QTest::mouseClick(w->b_plus, Qt::LeftButton);
        QTest::keyClicks(w->e_job_name, QStringLiteral("Masodik"));
        // The click returns only after the reason dialog has been answered, so the reason can be
        // read straight away.
        QTest::mouseClick(w->b_rejected, Qt::LeftButton);
        reasonShown =
            w->p_reason->isVisible() && w->l_reason->text() == QStringLiteral("Máshol javíttatja 15990");
        // Two jobs plus three make five, the limit at which the plus button disappears.
        for (int k = 0; k < 3; ++k)
            QTest::mouseClick(w->b_plus, Qt::LeftButton);
        plusAtFive = w->b_plus->isVisible();
        numbersShown = w->p_numbers->isVisible();
        // Job 3 gone: 4 and 5 become 3 and 4, the second keeps its rejection.
        QTest::mouseClick(w->numberButtons.at(2), Qt::LeftButton);
        // Minus removes the job that is shown, which is why the third number button is clicked
        // first.
        QTest::mouseClick(w->b_minus, Qt::LeftButton);
        for (const QVariantMap &job : w->Jobs())
            numbersAfterDelete << job.value(QStringLiteral("ITEM_NO")).toString();
        // Goes back to the rejected job before closing, so the dialog is left with a job other
        // than the last one showing.
        QTest::mouseClick(w->numberButtons.at(1), Qt::LeftButton);
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    // The item is already 'y' from the first tap, so this one opens the dialog instead of marking
    // it quietly.
    QTest::mouseClick(form->rowButtons.at(0), Qt::LeftButton);
    ASSERT_TRUE(adviser.answered());
    EXPECT_TRUE(okPressed) << "the second tap shows the state it has";
    EXPECT_TRUE(downWhite);
    EXPECT_FALSE(detailsBefore) << "an OK item has no proposal";
    EXPECT_FALSE(plusAtFive) << "five proposals at most";
    EXPECT_TRUE(numbersShown);
    EXPECT_TRUE(reasonShown);
    EXPECT_EQ(numbersAfterDelete, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                               QStringLiteral("4")}));
    EXPECT_EQ(item(159902), QStringLiteral("e/"));
    // The new jobs kept the decision shown before them (not its reason); unnamed ones
    // carry the item's name.
    EXPECT_EQ(
        jobs(159902),
        (QStringList{QStringLiteral("1|Lampa csere||y|0|"), QStringLiteral("2|Masodik||n|159912|"),
                     QStringLiteral("3|Világítás 15990||n|0|"), QStringLiteral("4|Világítás 15990||n|0|")}));
    // The list counts the four jobs left after the deletion, not the five that were once open.
    EXPECT_EQ(form->tv_jobs->rowCount(), 4) << "the window's job list is reloaded";

    // The measured item takes its number from the box.
    // The measured item takes its number from the box; a repair chosen after a rejection
    // is agreed again.
    bool agreedAgain = false, reasonGone = false;
    OnModal<TChecklist_tablet_ford_denial_rsns_frm> rejection([](TChecklist_tablet_ford_denial_rsns_frm *w) {
        QTest::mouseClick(w->reasonButtons.at(0), Qt::LeftButton);
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    // Entering a repair of one's own works here because the seed set other_fcj_allowed on this
    // item. The gross 25400 is the net 20000 with 27 percent added, and it is the figure read back
    // from the server below.
    OnModal<Tchecklist_tablet_ford_repair_frm> repair([](Tchecklist_tablet_ford_repair_frm *w) {
        w->chk_other->click();
        QTest::keyClicks(w->e_other, QStringLiteral("Fekbetet csere"));
        w->e_netto->setValue(20000);
        w->e_brutto->setValue(25400);
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    // Rejects first and then picks a repair. Each of the two clicks opens its own dialog, answered
    // by the handlers above, and the last choice has to win: agreed down, rejected up, the reason
    // gone.
    OnModal<TChecklist_tablet_ford_check_frm> measure([&](TChecklist_tablet_ford_check_frm *w) {
        // isVisibleTo(w) asks whether the panel would show within the dialog, whatever the state
        // of the windows around it.
        EXPECT_TRUE(w->p_number->isVisibleTo(w));
        w->e_number->setText(QStringLiteral("3.5"));
        QTest::mouseClick(w->b_warning, Qt::LeftButton);
        QTest::mouseClick(w->b_rejected, Qt::LeftButton);
        QTest::mouseClick(w->b_repair, Qt::LeftButton);
        agreedAgain = w->b_agreed->isChecked() && !w->b_rejected->isChecked();
        // Both the panel and its text are checked, so a reason that is merely hidden does not
        // pass.
        reasonGone = !w->p_reason->isVisibleTo(w) && w->l_reason->text().isEmpty();
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    QTest::mouseClick(form->rowButtons.at(1), Qt::LeftButton); // quietly OK first
    QTest::mouseClick(form->rowButtons.at(1), Qt::LeftButton);
    ASSERT_TRUE(measure.answered());
    EXPECT_TRUE(rejection.answered() && repair.answered());
    EXPECT_TRUE(agreedAgain);
    EXPECT_TRUE(reasonGone);
    EXPECT_EQ(item(159903), QStringLiteral("w/3.5"));
    // Decision 'y' with reason 0 shows that the rejection left nothing behind in the saved row.
    // The price field stays empty, as it holds only a calculated price; the typed one is in the
    // job's brutto, read next.
    EXPECT_EQ(jobs(159903), QStringList{QStringLiteral("1|Fekbetet csere||y|0|")});
    EXPECT_EQ(serverValues(
                  QStringLiteral("select brutto from wkf_checklist_job j join wkf_checklist_item i on i.id = "
                                 "j.wkf_checklist_item_id where i.checklist_item_id = 159903 and "
                                 "i.wkf_checklist_id in (select wkf_checklist_id from wkf_checklist where "
                                 "wkf_id = 159900)")),
              QStringList{QStringLiteral("25400")});

    // The confirm-only item toggles without a dialog.
    QTest::mouseClick(form->rowButtons.at(2), Qt::LeftButton);
    // One tap saves the state and also an agreed job under the item's name, marked with a double
    // tick where a plain OK item has a single one.
    EXPECT_EQ(item(159904), QStringLiteral("y/"));
    EXPECT_EQ(jobs(159904), QStringList{QStringLiteral("1|Átvétel 15990||y|0|")});
    EXPECT_TRUE(form->rowButtons.at(2)->text().endsWith(QStringLiteral("[✔✔]")));
    QTest::mouseClick(form->rowButtons.at(2), Qt::LeftButton);
    // The second tap takes both back: the state returns to null, shown as '-', and the job row is
    // deleted.
    EXPECT_EQ(item(159904), QStringLiteral("-/"));
    EXPECT_TRUE(jobs(159904).isEmpty());
    // Every open of a FORD item's dialog ends its e-catalogue load.
    EXPECT_EQ(
        serverValues(QStringLiteral("select count(*) from fo_ecat_job where checklist_item_id between 159900 "
                                    "and 159909")),
        QStringList{QStringLiteral("0")});
    form->e_km->setText(QStringLiteral("1200"));
    form->hide();
}

// Covers the request from cancelling it, through saving it with a menu entry, to deleting its only
// job. Each round goes back with b_last and forward again with b_next, which brings the request up
// anew.
TEST_F(TabletItemStatus, TheInitialRequestTakesTheServiceMenuChosenAndClosesWhenItsLastJobGoes)
{
    ASSERT_NO_FATAL_FAILURE(start());
    TTabletOpening opening;
    auto form = open(opening);
    form->LoadChecklistDatas();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    // Cancelled: nothing is saved.
    {
        // The block limits the life of this handler; the same dialog type gets a different answer
        // further down.
        OnModal<TChecklist_tablet_ford_initreq_frm> request(
            [](TChecklist_tablet_ford_initreq_frm *w) { QTest::mouseClick(w->img_close, Qt::LeftButton); });
        QTest::mouseClick(form->b_next, Qt::LeftButton);
        ASSERT_TRUE(request.answered());
        EXPECT_TRUE(jobs(159905).isEmpty());
        // Steps back, so that the next click on b_next meets the request again.
        QTest::mouseClick(form->b_last, Qt::LeftButton);
    }
    QString shownRequest, jobName;
    bool agreed = false, ecatRunning = false;
    OnModal<TChecklist_tablet_ford_initreq_frm> request([&](TChecklist_tablet_ford_initreq_frm *w) {
        // Read before the text is replaced: this is the complaint as it came from the order.
        shownRequest = w->e_request->toPlainText();
        QTest::mouseClick(w->cb_other, Qt::LeftButton);
        w->e_request->setPlainText(QStringLiteral("Éves szerviz és futómű"));
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    OnModal<Tchecklist_tablet_ford_fcj_frm> menu([](Tchecklist_tablet_ford_fcj_frm *w) {
        // Rows() and the grid share their row numbers, so the index found by code also locates the
        // cell. Table cells are not widgets of their own, so the click goes to the viewport, at
        // the centre of the cell's rectangle.
        for (int r = 0; r < w->Rows().size(); ++r)
            if (w->Rows().at(r).value(QStringLiteral("CODE")).toString() == QStringLiteral("T15992"))
                QTest::mouseClick(w->grid->viewport(), Qt::LeftButton, {},
                                  w->grid->visualItemRect(w->grid->item(r, 1)).center());
        QTest::mouseClick(w->b_next, Qt::LeftButton);
    });
    OnModal<TChecklist_tablet_ford_check_frm> adviser([&](TChecklist_tablet_ford_check_frm *w) {
        jobName = w->e_job_name->text();
        agreed = w->b_agreed->isChecked();
        // Taken while the dialog is open; the count on fo_ecat_job after it has closed must be 0,
        // so the two together show the load being started and ended.
        ecatRunning = !w->EcatJobId().isEmpty();
        EXPECT_FALSE(w->p_state->isVisibleTo(w)) << "the request has no state";
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    // This single click runs three dialogs one after the other: the request, the service menu and
    // the item dialog. It returns when the last one is done, so adviser.answered() stands for the
    // whole chain.
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    ASSERT_TRUE(adviser.answered());
    EXPECT_EQ(shownRequest, QStringLiteral("Kopog az első futómű"));
    EXPECT_EQ(jobName, QStringLiteral("Éves szerviz 15992"));
    EXPECT_TRUE(agreed);
    EXPECT_TRUE(ecatRunning) << "a FORD request asks the e-catalogue";
    // The menu code and the calculated price are filled here, unlike in the jobs typed by hand in
    // the other case.
    EXPECT_EQ(jobs(159905), QStringList{QStringLiteral("1|Éves szerviz 15992|T15992|y|0|y")});
    // The edited request is written back to the opening shared with the form, replacing the text
    // loaded from the order.
    EXPECT_EQ(opening.basic.value(QStringLiteral("CUS_MEMO")).toString(),
              QStringLiteral("Éves szerviz és futómű"));
    EXPECT_EQ(
        serverValues(QStringLiteral("select count(*) from fo_ecat_job where checklist_item_id = 159905")),
        QStringList{QStringLiteral("0")});

    // Reopened with its job: deleting the only job finishes the request.
    OnModal<TChecklist_tablet_ford_check_frm> remove([](TChecklist_tablet_ford_check_frm *w) {
        // The minus button is there even with a single job, and no click on done follows: removing
        // that job has to close the dialog by itself.
        EXPECT_TRUE(w->b_minus->isVisible());
        QTest::mouseClick(w->b_minus, Qt::LeftButton);
    });
    QTest::mouseClick(form->b_last, Qt::LeftButton);
    QTest::mouseClick(form->b_next, Qt::LeftButton);
    ASSERT_TRUE(remove.answered());
    // Polls the server for up to five seconds, so the check does not depend on the deletion being
    // finished when the click returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return jobs(159905).isEmpty(); }, 5000));
    form->e_km->setText(QStringLiteral("1200"));
    form->hide();
}
