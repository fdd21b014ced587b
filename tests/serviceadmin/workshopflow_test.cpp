// A repair order from reception to invoice as the demo's service advisor does it, against
// the reference server with the demo data: a new order for a customer's vehicle, a job with
// a labour line and a part line, the part issued to the worker, the totals with their VAT,
// the invoice written and printed to a PDF file, and the order found again in the search by
// the number the window shows.

#include "../repairorder/workformfixture.h"

#include "base/clock.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "documents/output/printdialog.h"
#include "documents/prefixes/prefixchooser.h"
#include "partners/customerform.h"
#include "qtwait.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/jobs/jobdata.h"
#include "repairorder/jobs/jobedit.h"
#include "repairorder/jobs/witemedit.h"
#include "repairorder/jobs/workmove.h"
#include "repairorder/workform/printformatchoice.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/search/wkfsearch.h"
#include "shell/moduleopeners.h"
#include "textprinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <memory>

using namespace workformtest;
using choosertest::OnModal;

namespace {

// Types the text over what the field shows, key by key as a user replacing it.
void typeOver(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    qiro::test::typeText(edit, text);
}

double shown(Tworkform_frm *w, const char *field)
{
    auto *edit = w->findChild<TZCustomNumEdit *>(QLatin1String(field));
    return edit ? edit->Value() : -1;
}

class WorkshopFlowTest : public WorkformSuite
{
protected:
    // The demo as scripts/run makes it.
    static void SetUpTestSuite()
    {
        s_server = new qiro::test::ReferenceServer;
        s_server->start(qiro::test::DemoAsRunMakesIt());
    }

    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
        RegisterServiceAdminModule();
    }

    std::string said() const { return dialogs.messages().join(u'|').toStdString(); }
};

// The service advisor of the demo (nagyb, at the Győr site) takes in the demo's KIA of
// Nagy Bt. found by its plate in the repair-order list, bills its own payer, and issues an
// oil filter of his site's store with "Összes kivétele".
TEST_F(WorkshopFlowTest, TheDemoVehiclesRepairOrderFromReceptionToItsPrintedInvoiceFoundByItsNumber)
{
    login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("printed.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restorePrinters = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    int printerAsked = 0;
    const auto printer = [&printerAsked] {
        return std::make_unique<OnModal<Tfrm_choose_printer>>([&printerAsked](Tfrm_choose_printer *p) {
            ++printerAsked;
            QTest::mouseClick(p->b_printer, Qt::LeftButton);
        });
    };

    QString number, payer, issuedCaption, firstInstall, km, orderPrint;
    int id = 0, statusAtArrival = 0, statusDone = 0, statusBilled = 0, partItem = 0, issuedRows = -1;
    int itemHeight = 0, issuedHead = -1, sheetRows = 0, shortRows = 0;
    bool voucherShown = false, printButton = false;
    double net = 0, gross = 0, labourNet = 0, labourGross = 0, partNet = 0, partGross = 0;
    OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // Reception: the vehicle's own payer stands on the order; the odometer and the
        // sales direction are typed; OK.
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        typeOver(w->ce_kmno, QStringLiteral("61500"));
        QTest::keyClick(w->ce_kmno, Qt::Key_Tab);
        w->dbc_export_type->SetKeyValue(1);
        QTest::mouseClick(w->b_ok1, Qt::LeftButton);
        payer = w->ce_payer->text();
        number = w->e_wkf_number->text();
        id = w->State().workOrderId;
        ASSERT_GT(id, 0) << said();

        // A job, then its labour line and its part line from the window's item list.
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        OnModal<Tjobedit_frm> job([&](Tjobedit_frm *j) {
            typeOver(j->e_description, QStringLiteral("Éves szerviz"));
            qiro::repairorder::JobSelect(j->cdb_job_paytype, 1);
            j->cdb_job_paytypeKeyValueChanged();
            QTest::mouseClick(j->b_ok, Qt::LeftButton);
            if (j->isVisible())
                j->reject();
        });
        w->g_job->setFocus();
        QTest::mouseClick(w->btn_new, Qt::LeftButton);
        ASSERT_TRUE(job.answered());
        QTest::mouseClick(w->g_jobitem->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
        OnModal<Tjob_item_frm> labour([&](Tjob_item_frm *d) {
            typeOver(d->e_description, QStringLiteral("Olajcsere munkadíj"));
            typeOver(d->ne_quantity, QStringLiteral("0,5"));
            typeOver(d->ne_price, QStringLiteral("18000"));
            QTest::keyClick(d->ne_price, Qt::Key_Tab);
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->btn_new, Qt::LeftButton);
        ASSERT_TRUE(labour.answered());
        OnModal<Tjob_item_frm> part([&](Tjob_item_frm *d) {
            d->cdb_witype->setCurrentIndex(d->cdb_witype->findData(1));
            d->cdb_witypeChange();
            itemHeight = d->frameGeometry().height();
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("04E115561H"));
            d->PartSearch();
            typeOver(d->ne_quantity, QStringLiteral("1"));
            QTest::keyClick(d->ne_quantity, Qt::Key_Tab);
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->btn_new, Qt::LeftButton);
        ASSERT_TRUE(part.answered());
        net = shown(w, "ne_sum_netto");
        gross = shown(w, "ne_sum_brutto_1");
        labourNet = shown(w, "ne_lab_netto");
        labourGross = shown(w, "ne_lab_brutto");
        partNet = shown(w, "ne_parts_netto");
        partGross = shown(w, "ne_parts_brutto");

        // The vehicle has arrived: its arrival and expected completion, the status steps on.
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        w->de_car_arrived->SetDate(qiro::ToDateTime(qiro::ClockToday()));
        w->de_closedate->SetDate(qiro::ToDateTime(qiro::ClockToday().addDays(1)));
        QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        statusAtArrival = w->State().status;

        // The order printed for the customer to sign, in the prefix's format.
        printButton = w->b_print->isEnabled();
        {
            // The copy the customer signs.
            OnModal<Tchoose_wkf_format_frm> copy([](Tchoose_wkf_format_frm *d) {
                d->rb_customer->setChecked(true);
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            });
            const auto toPrinter = printer();
            QTest::mouseClick(w->b_print, Qt::LeftButton);
        }
        orderPrint = printers.texts.isEmpty() ? QString() : printers.texts.last();

        // The part is issued to the worker: every required part onto the voucher at once.
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        OnModal<Tworkmove_frm> issue([&](Tworkmove_frm *m) {
            ASSERT_TRUE(qiro::test::showAndActivate(m));
            for (const QLabel *l : m->ts_jobs->findChildren<QLabel *>())
                issuedCaption += l->text() + u'|';
            firstInstall = m->l_first_install->text();
            km = m->l_km->text();
            QTest::mouseClick(m->b_getall, Qt::LeftButton);
            voucherShown = m->pc_main->currentWidget() == m->ts_voucher;
            issuedRows = m->Items() && m->Items()->Active() ? m->Items()->RecordCount() : 0;
            qiro::repairorder::JobSelect(m->cb_worker, 3);
            QTest::mouseClick(m->b_ok, Qt::LeftButton);
            issuedHead = m->HeadId();
            if (m->isVisible())
                m->reject();
        });
        ASSERT_TRUE(w->btn_workmove->isEnabled());
        QTest::mouseClick(w->btn_workmove, Qt::LeftButton);
        ASSERT_TRUE(issue.answered());

        // The work is done: the order goes to invoicing, the customer's sheet takes the
        // jobs and the bill is written and printed.
        QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        statusDone = w->State().status;
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->btn_custpay->isEnabled()) << said();
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        Tworkform_frm::TPayerSheetView &sheet = w->PayerSheet(1);
        sheetRows = sheet.items && sheet.items->Active() ? sheet.items->RecordCount() : 0;
        // Every caption and field of the invoice panel shows whole, none squeezed under its text.
        for (QWidget *field : sheet.page->findChildren<QWidget *>())
            if (field->isVisible() && !qobject_cast<QComboBox *>(field->parentWidget()) &&
                (qobject_cast<QLabel *>(field) || qobject_cast<QLineEdit *>(field) ||
                 qobject_cast<QComboBox *>(field) || qobject_cast<QCheckBox *>(field)) &&
                field->height() < field->minimumSizeHint().height())
                ++shortRows;
        if (sheet.payType->KeyValue().toInt() <= 0)
            sheet.payType->SetKeyValue(1);
        sheet.printAfterWrite->setChecked(true);
        ASSERT_TRUE(w->btn_szamlaz->isEnabled()) << said();
        const auto toPrinter = printer();
        QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
        statusBilled = w->State().status;
        partItem = serverValue(QStringLiteral("select max(i.witem_id) from work_item i join job j on j.job_id = "
                                              "i.job_id where j.wkf_id = %1 and i.witype_id = 1")
                                   .arg(id))
                       .toInt();
        w->close();
    });
    // The repair-order list: the demo vehicle by its plate, then a new order for it.
    Tworkform_search_frm list;
    list.show();
    ASSERT_TRUE(qiro::test::showAndActivate(&list));
    list.ce_lic_plate_num->setFocus();
    qiro::test::typeText(list.ce_lic_plate_num, QStringLiteral("PLM-908"));
    QStringList prefixes;
    OnModal<TPrefix_chose_frm> prefix([&prefixes](TPrefix_chose_frm *c) {
        int chosen = -1;
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            prefixes << c->CurrentChoice(choice);
            if (prefixes.last() == QStringLiteral("MU"))
                chosen = row;
        }
        if (chosen < 0) {
            c->reject();
            return;
        }
        c->tv->SetFocusedRowIndex(chosen);
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(list.B_new_rec, Qt::LeftButton);
    ASSERT_TRUE(driver.answered()) << prefixes.join(u',').toStdString() << " " << said();
    ASSERT_GT(id, 0) << said();

    // The vehicle's own payer, a firm with its tax number, pays.
    EXPECT_TRUE(payer.contains(QStringLiteral("Nagy Bt."))) << payer.toStdString();
    // One number form: the one the search lists.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^MU-\\d{4}/\\d{6}$")).match(number).hasMatch()) << number.toStdString();
    // Half an hour at 18 000 and an oil filter, each with 27 % VAT.
    EXPECT_DOUBLE_EQ(labourNet, 9000);
    EXPECT_DOUBLE_EQ(labourGross, 11430);
    EXPECT_GT(partNet, 0);
    EXPECT_DOUBLE_EQ(partGross, qRound(partNet * 127) / 100.0);
    EXPECT_DOUBLE_EQ(net, labourNet + partNet);
    EXPECT_DOUBLE_EQ(gross, labourGross + partGross);
    // The part item dialog fits a 1366x768 screen with its title and task bars.
    EXPECT_LE(itemHeight, 720);
    EXPECT_EQ(statusAtArrival, 4) << said();
    // The order itself printed in its prefix's format, with its number.
    EXPECT_TRUE(printButton);
    EXPECT_FALSE(said().find("Please set the default format") != std::string::npos) << said();
    EXPECT_TRUE(orderPrint.contains(number)) << orderPrint.toStdString() << " " << said();
    // The parts issue speaks the user's language and the program's forms.
    for (const char *english : {"Workform number", "Regist num", "First install", "VIN.number", "Status"})
        EXPECT_FALSE(issuedCaption.contains(QLatin1String(english))) << issuedCaption.toStdString();
    EXPECT_TRUE(issuedCaption.contains(QStringLiteral("Munkalap szám|"))) << issuedCaption.toStdString();
    EXPECT_FALSE(firstInstall.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
        << firstInstall.toStdString();
    EXPECT_FALSE(km.contains(u',')) << km.toStdString();
    // "Összes kivétele" put the part onto the voucher, which was written.
    EXPECT_TRUE(voucherShown) << said();
    EXPECT_EQ(issuedRows, 1) << said();
    EXPECT_EQ(issuedHead, 0) << "the issue voucher was written" << said();
    EXPECT_EQ(serverValue(QStringLiteral("select complete_quantity from work_item where witem_id = %1").arg(partItem)),
              QStringLiteral("1"));
    EXPECT_EQ(statusDone, 9) << said();
    EXPECT_GE(sheetRows, 3) << "the job's name, its labour and its part";
    EXPECT_EQ(shortRows, 0);
    EXPECT_EQ(statusBilled, 12) << said();
    EXPECT_EQ(serverValue(QStringLiteral("select to_pay || '|' || cus_id from invoice where wkf_id = %1 and "
                                         "stornoflag is null")
                              .arg(id)),
              QStringLiteral("%1|6").arg(gross));
    // The invoice went to the printer as a PDF file that holds its amount.
    EXPECT_EQ(printerAsked, 2) << said();
    EXPECT_TRUE(QFileInfo(printers.file).size() > 0);
    ASSERT_FALSE(printers.texts.isEmpty());
    EXPECT_TRUE(printers.texts.last().contains(QLocale().toString(gross, 'f', 0).left(2)))
        << printers.texts.last().toStdString();

    // Found again in the search by the number the window showed, typed key by key.
    Tworkform_search_frm search;
    search.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&search));
    search.e_wkf_no_from->setFocus();
    qiro::test::typeText(search.e_wkf_no_from, number);
    QTest::mouseClick(search.btn_search, Qt::LeftButton);
    ASSERT_TRUE(search.q_wkf()->Active()) << said();
    EXPECT_EQ(search.q_wkf()->RecordCount(), 1);
    EXPECT_EQ(search.SelectedWkfId(), id);
    EXPECT_EQ(search.SelectedNumber(), number);
}

} // namespace
