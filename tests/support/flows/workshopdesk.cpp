// The service advisor's repair order on the demo, through its windows.

#include "flows/workshopdesk.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "documents/output/browserform.h"
#include "documents/output/printdialog.h"
#include "documents/prefixes/prefixchooser.h"
#include "qtwait.h"
#include "repairorder/jobs/jobdata.h"
#include "repairorder/jobs/jobedit.h"
#include "repairorder/jobs/witemedit.h"
#include "repairorder/jobs/workmove.h"
#include "repairorder/workform/printformatchoice.h"
#include "repairorder/workform/workform.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/search/wkfsearch.h"
#include "widgets/onmodal.h"
#include "widgets/screenfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include <memory>

namespace qiro::test::flows {

namespace {

// Types the text over what the field shows, key by key as a user replacing it.
void typeOver(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    // With the whole text selected, the first key typed replaces it. Without this the new text
    // would be inserted into the old one.
    edit->selectAll();
    qiro::test::typeText(edit, text);
}

// Looks the numeric field up by its object name in the window. A name that finds no such field
// gives -1, so a missing total can be told from a total of 0.
double shown(Tworkform_frm *w, const char *field)
{
    auto *edit = w->findChild<TZCustomNumEdit *>(QLatin1String(field));
    return edit ? edit->Value() : -1;
}

std::string said(const MessageDialogRecorder &dialogs)
{
    return dialogs.messages().join(u'|').toStdString();
}

// The printer chooser answered with the printer, counted in the run.
std::unique_ptr<OnModal<Tfrm_choose_printer>> answerPrinter(RepairOrderRun &r)
{
    // Returned on the heap so the caller can hold it across the click that may open the chooser.
    // It keeps a reference to the run, which must outlive it.
    return std::make_unique<OnModal<Tfrm_choose_printer>>([&r](Tfrm_choose_printer *p) {
        ++r.printerAsked;
        QTest::mouseClick(p->b_printer, Qt::LeftButton);
    });
}

} // namespace

// Returns true once the "MU" prefix was found and OK clicked on it. The order window opens from
// within the click on the new-order button, so the caller must have its handler for that window in
// place before calling.
bool OpenNewDemoVehiclesRepairOrder(QStringList &prefixes, const QString &plate)
{
    // The repair-order list: the demo vehicle by its plate, then a new order for it.
    Tworkform_search_frm list;
    list.show();
    // The plate is typed as key events, which need an active window. The function returns a value,
    // so it reports the failure and returns by hand instead of using ASSERT.
    if (!qiro::test::showAndActivate(&list)) {
        ADD_FAILURE() << "the repair-order list is not active";
        return false;
    }
    list.ce_lic_plate_num->setFocus();
    qiro::test::typeText(list.ce_lic_plate_num, plate);
    bool chose = false;
    OnModal<TPrefix_chose_frm> prefix([&prefixes, &chose](TPrefix_chose_frm *c) {
        int chosen = -1;
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            // The row is focused first because CurrentChoice is asked about the current row. The
            // prefixes are noted in list order; should "MU" stand there twice, the later row is
            // taken.
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            prefixes << c->CurrentChoice(choice);
            if (prefixes.last() == QStringLiteral("MU"))
                chosen = row;
        }
        // Without an "MU" row the chooser is rejected, so that the click which opened it can
        // return; chose stays false.
        if (chosen < 0) {
            c->reject();
            return;
        }
        chose = true;
        // The loop left the focus on the last row, so it goes back to the chosen one before OK.
        c->tv->SetFocusedRowIndex(chosen);
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(list.B_new_rec, Qt::LeftButton);
    return chose;
}

// Stores the order's base data, then adds one job to it. The ASSERT checks leave just this
// function, so the caller has to look at r.id and at the test's fatal failures before it goes on.
void TakeInWithAJob(Tworkform_frm *w, RepairOrderRun &r, const MessageDialogRecorder &dialogs)
{
    ASSERT_TRUE(qiro::test::showAndActivate(w));
    // Reception: the vehicle's own payer stands on the order; the odometer and the
    // sales direction are typed; OK.
    w->PageControl1->setCurrentWidget(w->ts_basedata);
    typeOver(w->ce_kmno, QStringLiteral("61500"));
    QTest::keyClick(w->ce_kmno, Qt::Key_Tab);
    w->dbc_export_type->SetKeyValue(1);
    QTest::mouseClick(w->b_ok1, Qt::LeftButton);
    // Read after OK, when the order has been written: an id above 0 is the proof that it was
    // stored.
    r.payer = w->ce_payer->text();
    r.number = w->e_wkf_number->text();
    r.id = w->State().workOrderId;
    ASSERT_GT(r.id, 0) << said(dialogs);

    // A job the customer pays.
    w->PageControl1->setCurrentWidget(w->ts_jobs);
    OnModal<Tjobedit_frm> job([&](Tjobedit_frm *j) {
        typeOver(j->e_description, QStringLiteral("Éves szerviz"));
        qiro::repairorder::JobSelect(j->cdb_job_paytype, 1);
        // The key was set from code, so the change handler is called here by hand to let the
        // dialog follow the new payer kind.
        j->cdb_job_paytypeKeyValueChanged();
        QTest::mouseClick(j->b_ok, Qt::LeftButton);
        if (j->isVisible())
            j->reject();
    });
    // btn_new serves two lists. With the focus in g_job it opens the job editor; after a click
    // into g_jobitem it opens the item editor.
    w->g_job->setFocus();
    QTest::mouseClick(w->btn_new, Qt::LeftButton);
    ASSERT_TRUE(job.answered());
}

// Adds one piece of the part to the job and returns the height of the editor's frame, or 0 when
// the editor never came up. A positive result therefore tells that the editor was shown.
int AddPartLine(Tworkform_frm *w, const QString &partNumber)
{
    int height = 0;
    OnModal<Tjob_item_frm> part([&](Tjob_item_frm *d) {
        d->cdb_witype->setCurrentIndex(d->cdb_witype->findData(1));
        d->cdb_witypeChange();
        // Measured after the item type is set, so it is the height of the editor as it stands for
        // a part.
        height = d->frameGeometry().height();
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, partNumber);
        // The look-up is called directly and comes before the quantity, so the part is on the line
        // when OK is clicked.
        d->PartSearch();
        typeOver(d->ne_quantity, QStringLiteral("1"));
        QTest::keyClick(d->ne_quantity, Qt::Key_Tab);
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        if (d->isVisible())
            d->reject();
    });
    // A click near the top left of the item list moves the focus there, which makes btn_new add an
    // item and not another job.
    QTest::mouseClick(w->g_jobitem->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    QTest::mouseClick(w->btn_new, Qt::LeftButton);
    EXPECT_TRUE(part.answered()) << partNumber.toStdString();
    return part.answered() ? height : 0;
}

// Expects an order with a job whose next status step leads to invoicing. With transferFirst a
// first attempt is made with payment type 2, then the bill is written with type 1. A deadlineDays
// of 0 or less leaves the deadline as the window offers it.
void FinishAndBill(Tworkform_frm *w, RepairOrderRun &r, MessageDialogRecorder &dialogs, bool transferFirst,
                   int deadlineDays)
{
    const auto printer = [&r] { return answerPrinter(r); };
    // The work is done: the order goes to invoicing, the customer's sheet takes the
    // jobs and the bill is written and printed.
    QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
    r.statusDone = w->State().status;
    w->PageControl1->setCurrentWidget(w->ts_toinvoice);
    // Lets the page change take effect before the state of its buttons is read.
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->btn_custpay->isEnabled()) << said(dialogs);
    // The job to bill as the list shows it: its payer kind and its gross.
    for (const char *field : {"WPTYPE_ID", "BRUTTO"})
        if (const TZcxGridDBColumn *c = w->gd_jobstodivide->ColumnByFieldName(QLatin1String(field));
            c && w->gd_jobstodivide->RowCount() > 0)
            r.toBill << w->gd_jobstodivide->CellText(0, c->Index());
    QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
    Tworkform_frm::TPayerSheetView &sheet = w->PayerSheet(1);
    r.sheetPayType = sheet.payType->KeyValue().toInt();
    // Counts the scroll areas around the sheet's grid by walking up its parents; 0 means that the
    // sheet does not scroll.
    for (QWidget *p = sheet.grid->parentWidget(); p; p = p->parentWidget())
        r.sheetScrolls += qobject_cast<QScrollArea *>(p) ? 1 : 0;
    if (sheet.totals[3][2])
        r.sheetVat = sheet.totals[3][2]->Value();
    // Rows are counted on an open dataset; a missing or closed one counts as 0.
    r.sheetRows = sheet.items && sheet.items->Active() ? sheet.items->RecordCount() : 0;
    // Every caption and field of the invoice panel shows whole, none squeezed under its text.
    for (QWidget *field : sheet.page->findChildren<QWidget *>())
        if (field->isVisible() && !qobject_cast<QComboBox *>(field->parentWidget()) &&
            (qobject_cast<QLabel *>(field) || qobject_cast<QLineEdit *>(field) ||
             qobject_cast<QComboBox *>(field) || qobject_cast<QCheckBox *>(field)) &&
            field->height() < field->minimumSizeHint().height())
            ++r.shortRows;
    // Ticked explicitly, because the printer and preview handlers below wait for what the writing
    // prints.
    sheet.printAfterWrite->setChecked(true);
    ASSERT_TRUE(w->btn_szamlaz->isEnabled()) << said(dialogs);
    if (deadlineDays > 0) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        const QDate issued = qiro::ToQDate(sheet.creDate->Date());
        // The message count before typing marks where the new ones start: with 3 before and 5
        // after, mid(3) gives the last two.
        const qsizetype before = dialogs.messages().size();
        sheet.deadline->setFocus();
        sheet.deadline->selectAll();
        qiro::test::typeText(sheet.deadline, issued.addDays(deadlineDays).toString(QStringLiteral("yyyy.MM.dd")));
        QTest::keyClick(sheet.deadline, Qt::Key_Tab);
        r.deadlineSaid = dialogs.messages().mid(before).join(u'|');
        // Counted from the issue date to what the field holds after Tab. With deadlineDays 8, a
        // date that was kept gives 8 and one set back to the issue day gives 0.
        r.deadlineDaysAfter = int(issued.daysTo(qiro::ToQDate(sheet.deadline->Date())));
    }
    if (transferFirst) {
        sheet.payType->SetKeyValue(2);
        const qsizetype before = dialogs.messages().size();
        // No printer or preview handler is set up yet, so this attempt is expected to end before
        // printing. The button must stay enabled, since the real billing clicks it again.
        QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
        r.transferSaid = dialogs.messages().mid(before).join(u'|');
        r.transferStatus = w->State().status;
        ASSERT_TRUE(w->btn_szamlaz->isEnabled()) << said(dialogs);
    }
    // After a transfer attempt the type is still 2 and goes back to 1; where it is 1 already, it
    // is not set again.
    if (sheet.payType->KeyValue().toInt() != 1)
        sheet.payType->SetKeyValue(1);
    // Held in a variable so that it lives through the billing click below.
    const auto toPrinter = printer();
    // Where issued invoices print through the invoice print run, the invoice is shown
    // and saved from its preview as a PDF file.
    OnModal<Tbrowserfrm> preview([&r](Tbrowserfrm *b) {
        // Notes whether saving was possible, read before the click. Closing the preview then lets
        // the billing click return.
        r.invoicePreviewSaved = b->b_pdf->isEnabled();
        QTest::mouseClick(b->b_pdf, Qt::LeftButton);
        QTest::mouseClick(b->b_close, Qt::LeftButton);
    });
    QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
    r.statusBilled = w->State().status;
    // The jobs' totals of the order billed.
    w->PageControl1->setCurrentWidget(w->ts_jobs);
    r.jobsGrossBilled = w->ne_sum_brutto->Value();
}

// The whole flow runs inside the handler of the order window, which is set up first and started by
// opening a new order at the end. The handlers fill r by reference, so what was gathered before a
// failure is still returned.
RepairOrderRun RunDemoVehiclesRepairOrder(MessageDialogRecorder &dialogs, TextPrinters &printers, bool transferFirst,
                                          int deadlineDays, const std::function<void(Tworkform_frm *)> &afterItems)
{
    RepairOrderRun r;
    const auto printer = [&r] { return answerPrinter(r); };

    OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
        TakeInWithAJob(w, r, dialogs);
        // An ASSERT in TakeInWithAJob does not stop this handler, so its outcome is checked here
        // before anything builds on the order.
        if (r.id <= 0 || ::testing::Test::HasFatalFailure())
            return;

        // The job's labour line and its part line from the window's item list.
        QTest::mouseClick(w->g_jobitem->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
        OnModal<Tjob_item_frm> labour([&](Tjob_item_frm *d) {
            // Read before anything is typed, so it is the VAT a new item starts with.
            r.labourVatShown = d->ne_tax_value->Value();
            typeOver(d->e_description, QStringLiteral("Olajcsere munkadíj"));
            // Typed with a decimal comma: half a unit at 18000 makes 9000 at that price.
            typeOver(d->ne_quantity, QStringLiteral("0,5"));
            typeOver(d->ne_price, QStringLiteral("18000"));
            QTest::keyClick(d->ne_price, Qt::Key_Tab);
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->btn_new, Qt::LeftButton);
        ASSERT_TRUE(labour.answered());
        // The labour line's list prices as the item list shows them.
        if (const TZcxGridDBColumn *desc = w->g_jobitem->ColumnByFieldName(QStringLiteral("grid_desc")))
            for (int row = 0; row < w->g_jobitem->RowCount(); ++row)
                if (w->g_jobitem->CellText(row, desc->Index()) == QStringLiteral("Olajcsere munkadíj"))
                    for (const char *field : {"SHOW_PRICE", "BRUTTO"})
                        if (const TZcxGridDBColumn *c = w->g_jobitem->ColumnByFieldName(QLatin1String(field)))
                            r.labourListed << w->g_jobitem->CellText(row, c->Index());
        r.itemHeight = AddPartLine(w, QStringLiteral("04E115561H"));
        ASSERT_GT(r.itemHeight, 0);
        // The totals are read once both the labour and the part line are in, so the sums cover the
        // two. A field that is not found gives -1.
        r.net = shown(w, "ne_sum_netto");
        r.gross = shown(w, "ne_sum_brutto_1");
        r.labourNet = shown(w, "ne_lab_netto");
        r.labourGross = shown(w, "ne_lab_brutto");
        r.partNet = shown(w, "ne_parts_netto");
        r.partGross = shown(w, "ne_parts_brutto");

        // The vehicle has arrived: its arrival and expected completion, the status steps on.
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        // The status button's caption is taken three times: before the dates are set, after they
        // are set, and after the step itself.
        r.stepCaptions << w->b_stat_up->text();
        // Arrival today and completion tomorrow follow the program's clock, not fixed dates.
        w->de_car_arrived->SetDate(qiro::ToDateTime(qiro::ClockToday()));
        w->de_closedate->SetDate(qiro::ToDateTime(qiro::ClockToday().addDays(1)));
        r.stepCaptions << w->b_stat_up->text();
        QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        r.stepCaptions << w->b_stat_up->text();
        r.statusAtArrival = w->State().status;
        // The caller's own checks run here, on the open order after its arrival and before
        // anything is printed or issued. A fatal failure in them ends the flow below.
        if (afterItems)
            afterItems(w);
        if (::testing::Test::HasFatalFailure())
            return;

        // The order printed for the customer to sign, in the prefix's format.
        r.printButton = w->b_print->isEnabled();
        {
            // The copy the customer signs.
            OnModal<Tchoose_wkf_format_frm> copy([](Tchoose_wkf_format_frm *d) {
                d->rb_customer->setChecked(true);
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            });
            // The inner block ends the life of this handler and of the copy chooser's one after
            // the print, so neither is around for the later windows.
            const auto toPrinter = printer();
            QTest::mouseClick(w->b_print, Qt::LeftButton);
        }
        r.orderPrint = printers.texts.isEmpty() ? QString() : printers.texts.last();

        // The part is issued to the worker: every required part onto the voucher at once.
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        OnModal<Tworkmove_frm> issue([&](Tworkmove_frm *m) {
            ASSERT_TRUE(qiro::test::showAndActivate(m));
            for (const QLabel *l : m->ts_jobs->findChildren<QLabel *>())
                r.issuedCaption += l->text() + u'|';
            r.firstInstall = m->l_first_install->text();
            r.km = m->l_km->text();
            r.issueDate = m->de_date->text();
            // On a 1366x768 screen the window fits and every command's caption shows whole.
            r.issueOverflow = qiro::test::SmallScreenOverflow(m);
            QWidget *const page = m->pc_main->currentWidget();
            // The buttons are measured on their own page, after events have run to lay it out. The
            // page shown before is put back afterwards, before the issue goes on.
            m->pc_main->setCurrentWidget(m->ts_jobs);
            QCoreApplication::processEvents();
            for (const QAbstractButton *b : m->ts_jobs->findChildren<QAbstractButton *>())
                if (b->isVisibleTo(m) && b->width() < b->sizeHint().width())
                    r.cutButtons << b->text();
            m->pc_main->setCurrentWidget(page);
            QTest::mouseClick(m->b_getall, Qt::LeftButton);
            // Taking over all the parts should switch to the voucher page, which is where the rows
            // and the store are read.
            r.voucherShown = m->pc_main->currentWidget() == m->ts_voucher;
            r.issuedRows = m->Items() && m->Items()->Active() ? m->Items()->RecordCount() : 0;
            // The store the voucher's line names, as its "Raktár" column shows it.
            if (const TZcxGridDBColumn *store = m->g_items->ColumnByFieldName(QStringLiteral("STOCKNAME"));
                store && m->g_items->RowCount() > 0)
                r.issuedStock = m->g_items->CellText(0, store->Index());
            qiro::repairorder::JobSelect(m->cb_worker, 3);
            QTest::mouseClick(m->b_ok, Qt::LeftButton);
            // Taken while the window still exists, and before a window left open is rejected.
            r.issuedHead = m->HeadId();
            if (m->isVisible())
                m->reject();
        });
        ASSERT_TRUE(w->btn_workmove->isEnabled());
        QTest::mouseClick(w->btn_workmove, Qt::LeftButton);
        ASSERT_TRUE(issue.answered());
        // The job's part line as the order's item list shows it on return.
        if (const TZcxGridDBColumn *code = w->g_jobitem->ColumnByFieldName(QStringLiteral("grid_art_number")),
            *issued = w->g_jobitem->ColumnByFieldName(QStringLiteral("KIADOTT"));
            code && issued)
            for (int row = 0; row < w->g_jobitem->RowCount(); ++row)
                if (w->g_jobitem->CellText(row, code->Index()) == QStringLiteral("04E115561H"))
                    r.issuedShown = w->g_jobitem->CellText(row, issued->Index());

        FinishAndBill(w, r, dialogs, transferFirst, deadlineDays);
        // FinishAndBill returns here even when one of its checks fails, so the order window is
        // closed and the opening call can return.
        w->close();
    });
    // The order window's handler is asked after the opening call has returned; when no "MU" prefix
    // was chosen, it is not asked at all.
    r.answered = OpenNewDemoVehiclesRepairOrder(r.prefixes) && driver.answered();
    EXPECT_TRUE(r.answered) << r.prefixes.join(u',').toStdString() << " " << said(dialogs);
    return r;
}

} // namespace qiro::test::flows
