// A repair order from reception to invoice as the demo's service advisor does it, against
// the reference server with the demo data: a new order for a customer's vehicle, a job with
// a labour line and a part line, the part issued to the worker, the totals with their VAT,
// the invoice written and printed to a PDF file, and the order found again in the search by
// the number the window shows.

#include "../repairorder/workformfixture.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/numbertext.h"
#include "flows/deskflows.h"
#include "flows/workshopdesk.h"
#include "pdfread.h"
#include "qtwait.h"
#include "testcups.h"
#include "documents/documentsmodule.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "rpc/clientidentity.h"
#include "shell/moduleopeners.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/counter/counter.h"
#include "invoicing/sell/sellform.h"
#include "parts/documents/buyorders/buyorder.h"
#include "repairorder/common/repairordermodule.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/search/wkfsearch.h"
#include "crm/custypewarnings.h"
#include "controls/zbuttons.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "repairorder/workform/workform.h"
#include "repairorder/jobs/witemedit.h"
#include "repairorder/jobs/workmove.h"
#include "workshop/partsmove.h"
#include "repairorder/jobs/jobedit.h"
#include "repairorder/workform/workformsupport.h"

#include <QScrollArea>
#include <QScrollBar>

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace workformtest;
using choosertest::OnModal;

namespace {

// A print's lines as read, the cells of one line joined by "|".
QStringList printedLines(const QList<qiro::test::PdfCell> &cells)
{
    QStringList lines;
    for (qsizetype i = 0; i < cells.size(); ++i)
        lines << (i > 0 && qiro::test::SameLine(cells.at(i - 1), cells.at(i)) ? lines.takeLast() + u'|' : QString()) +
                     cells.at(i).text;
    return lines;
}

QStringList printedLines(const QString &pdf)
{
    return printedLines(qiro::test::PdfCells(qiro::test::PdfWords(pdf)));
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

    // The cases of the suite share one server and take oil filters from the Győr store: a
    // case that needs more than the demo's few puts its own there first.
    static void topUpGyorOilFilters()
    {
        serverSql(QStringLiteral("update store set quantyty = quantyty + 5 where art_id = (select art_id from article "
                                 "where art_number = '04E115561H' and deleted is null) and stock_id = 2 and "
                                 "storetype_id = 1"));
    }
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
    QMap<int, double> stockBefore;
    for (int stock : {1, 2})
        stockBefore[stock] = serverValue(QStringLiteral("select coalesce(sum(s.quantyty), 0) from store s join article a "
                                                        "on a.art_id = s.art_id where a.art_number = '04E115561H' and "
                                                        "s.storetype_id = 1 and s.stock_id = %1")
                                             .arg(stock))
                                 .toDouble();
    const qiro::test::flows::RepairOrderRun run =
        qiro::test::flows::RunDemoVehiclesRepairOrder(dialogs, printers);
    ASSERT_TRUE(run.answered);
    const int partItem =
        serverValue(QStringLiteral("select max(i.witem_id) from work_item i join job j on j.job_id = "
                                   "i.job_id where j.wkf_id = %1 and i.witype_id = 1")
                        .arg(run.id))
            .toInt();
    ASSERT_GT(run.id, 0) << said();

    // The vehicle's own payer, a firm with its tax number, pays.
    EXPECT_TRUE(run.payer.contains(QStringLiteral("Nagy Bt."))) << run.payer.toStdString();
    // One number form: the one the search lists.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^MU-\\d{4}/\\d{6}$")).match(run.number).hasMatch())
        << run.number.toStdString();
    // Half an hour at 18 000 and an oil filter, each with 27 % VAT.
    // A new labour line shows the rate of its VAT code.
    EXPECT_DOUBLE_EQ(run.labourVatShown, 27);
    EXPECT_DOUBLE_EQ(run.labourNet, 9000);
    EXPECT_DOUBLE_EQ(run.labourGross, 11430);
    // The item list shows the labour's list prices, an hour's, with their thousands grouped.
    QStringList listed = run.labourListed;
    for (QString &price : listed)
        price.replace(QRegularExpression(QStringLiteral("[\\s\\x{00a0}\\x{202f}]")), QStringLiteral(" "))
            .remove(QRegularExpression(QStringLiteral(",0+$")));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("18 000"), QStringLiteral("22 860")}));
    EXPECT_GT(run.partNet, 0);
    EXPECT_DOUBLE_EQ(run.partGross, qRound(run.partNet * 127) / 100.0);
    EXPECT_DOUBLE_EQ(run.net, run.labourNet + run.partNet);
    EXPECT_DOUBLE_EQ(run.gross, run.labourGross + run.partGross);
    // The part item dialog fits a 1366x768 screen with its title and task bars.
    EXPECT_LE(run.itemHeight, 720);
    EXPECT_EQ(run.statusAtArrival, 4) << said();
    // The step button says where it leads: with the arrival given, to the arrived status.
    EXPECT_EQ(run.stepCaptions, (QStringList{"Előleges", "Beérkezett", "Lezárás"})) << said();
    // The order itself printed in its prefix's format, with its number.
    EXPECT_TRUE(run.printButton);
    EXPECT_FALSE(said().find("Please set the default format") != std::string::npos) << said();
    EXPECT_TRUE(run.orderPrint.contains(run.number)) << run.orderPrint.toStdString() << " " << said();
    // The parts issue speaks the user's language and the program's forms.
    for (const char *english : {"Workform number", "Regist num", "First install", "VIN.number", "Status"})
        EXPECT_FALSE(run.issuedCaption.contains(QLatin1String(english))) << run.issuedCaption.toStdString();
    EXPECT_TRUE(run.issuedCaption.contains(QStringLiteral("Munkalap szám|")))
        << run.issuedCaption.toStdString();
    EXPECT_FALSE(run.firstInstall.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
        << run.firstInstall.toStdString();
    EXPECT_FALSE(run.km.contains(u',')) << run.km.toStdString();
    EXPECT_EQ(run.issueDate, qiro::ShortDateText(qiro::ClockToday())) << run.issueDate.toStdString();
    EXPECT_TRUE(run.cutButtons.isEmpty()) << run.cutButtons.join(u'|').toStdString();
    EXPECT_TRUE(run.issueOverflow.isEmpty()) << run.issueOverflow.toStdString();
    // "Összes kivétele" put the part onto the voucher, which was written.
    EXPECT_TRUE(run.voucherShown) << said();
    EXPECT_EQ(run.issuedRows, 1) << said();
    EXPECT_EQ(run.issuedHead, 0) << "the issue voucher was written" << said();
    // The order's item list shows the part issued as soon as the issue window closes, and
    // no approved amount was exceeded where none was set.
    EXPECT_EQ(run.issuedShown, QStringLiteral("1")) << said();
    EXPECT_EQ(said().find("meghaladja a jóváhagyott"), std::string::npos) << said();
    EXPECT_EQ(
        serverValue(
            QStringLiteral("select complete_quantity from work_item where witem_id = %1").arg(partItem)),
        QStringLiteral("1"));
    // The Győr order's part left the Győr site's own store, as the voucher named it: the
    // Budapest main store keeps its stock, and no move names a store of another site.
    EXPECT_EQ(run.issuedStock, QStringLiteral("Győri raktár")) << said();
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(k.name || '@' || m.from_site, ',') from storemove m "
                                         "join stock k on k.stock_id = m.from_id where m.witem_id = %1 and "
                                         "m.from_storetype_id = 1")
                              .arg(partItem)),
              QStringLiteral("Győri raktár@2"));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(s.stock_id || ':' || s.quantyty, ',') from store s "
                                         "join article a on a.art_id = s.art_id where a.art_number = '04E115561H' "
                                         "and s.storetype_id = 1 and s.stock_id in (1, 2) order by s.stock_id")),
              QStringLiteral("1:%1,2:%2").arg(stockBefore.value(1)).arg(stockBefore.value(2) - 1));
    EXPECT_EQ(run.statusDone, 9) << said();
    EXPECT_GE(run.sheetRows, 3) << "the job's name, its labour and its part";
    EXPECT_EQ(run.shortRows, 0);
    // The job to bill by its payer kind's name and its gross as amounts read; the sheet in
    // the tab's one scroll box, with its VAT beside its net and gross.
    EXPECT_EQ(run.toBill, (QStringList{QStringLiteral("Ügyfél"), qiro::GroupedNumberText(run.gross)}))
        << run.toBill.join(u'|').toStdString();
    EXPECT_EQ(run.sheetScrolls, 1);
    // The payer has no payment terms of its own: the sheet proposes the default, cash.
    EXPECT_EQ(run.sheetPayType, 1);
    EXPECT_DOUBLE_EQ(run.sheetVat, run.gross - run.net);
    EXPECT_EQ(run.statusBilled, 12) << said();
    // The billed order's jobs still total what was billed, not 0.
    EXPECT_DOUBLE_EQ(run.jobsGrossBilled, run.gross);
    EXPECT_EQ(serverValue(QStringLiteral("select to_pay || '|' || cus_id from invoice where wkf_id = %1 and "
                                         "stornoflag is null")
                              .arg(run.id)),
              QStringLiteral("%1|6").arg(run.gross));
    // The invoice went to the printer as a PDF file that holds its amount.
    EXPECT_EQ(run.printerAsked, 2) << said();
    EXPECT_TRUE(QFileInfo(printers.file).size() > 0);
    ASSERT_FALSE(printers.texts.isEmpty());
    EXPECT_TRUE(printers.texts.last().contains(QLocale().toString(run.gross, 'f', 0).left(2)))
        << printers.texts.last().toStdString();

    // Found again in the search by the number the window showed, typed key by key.
    Tworkform_search_frm search;
    search.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&search));
    search.e_wkf_no_from->setFocus();
    qiro::test::typeText(search.e_wkf_no_from, run.number);
    QTest::mouseClick(search.btn_search, Qt::LeftButton);
    ASSERT_TRUE(search.q_wkf()->Active()) << said();
    EXPECT_EQ(search.q_wkf()->RecordCount(), 1);
    EXPECT_EQ(search.SelectedWkfId(), run.id);
    EXPECT_EQ(search.SelectedNumber(), run.number);
    // The list shows the day the vehicle arrived, as the order's card has it.
    const TZcxGridDBColumn *arrived = search.tv_wkf->ColumnByFieldName(QStringLiteral("CAR_ARRIVED"));
    ASSERT_NE(arrived, nullptr);
    ASSERT_EQ(search.tv_wkf->RowCount(), 1);
    EXPECT_EQ(search.tv_wkf->CellText(0, arrived->Index()).left(qiro::ShortDateText(qiro::ClockToday()).size()),
              qiro::ShortDateText(qiro::ClockToday()));
}

// The advisor steps a new order on before the vehicle is in ("Előleges": waiting for parts),
// then gives its arrival with "Beérkezett": the arrival is written with the step, so the
// order's card and the repair-order list show the same day.
TEST_F(WorkshopFlowTest, AnOrderArrivedAfterWaitingForPartsShowsItsArrivalInTheList)
{
    login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
    qiro::test::flows::RepairOrderRun run;
    QStringList prefixes, captions;
    QString cardArrival;
    int statusWaiting = 0, statusArrived = 0;
    OnModal<Tworkform_frm> order([&](Tworkform_frm *w) {
        qiro::test::flows::TakeInWithAJob(w, run, dialogs);
        if (run.id <= 0 || HasFatalFailure())
            return;
        // The customer is told what the work will cost before the parts are ordered.
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        w->ne_estameted_price->setFocus();
        w->ne_estameted_price->selectAll();
        qiro::test::typeText(w->ne_estameted_price, QStringLiteral("60000"));
        QTest::keyClick(w->ne_estameted_price, Qt::Key_Tab);
        captions << w->b_stat_up->text();
        QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        statusWaiting = w->State().status;
        captions << w->b_stat_up->text();
        QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        statusArrived = w->State().status;
        cardArrival = w->de_car_arrived->text();
        w->close();
    });
    ASSERT_TRUE(qiro::test::flows::OpenNewDemoVehiclesRepairOrder(prefixes)) << said();
    ASSERT_TRUE(order.answered()) << said();
    ASSERT_GT(run.id, 0) << said();
    EXPECT_EQ(captions, (QStringList{"Előleges", "Beérkezett"})) << said();
    EXPECT_EQ(statusWaiting, 3) << said();
    EXPECT_EQ(statusArrived, 4) << said();
    const QString today = qiro::ShortDateText(qiro::ClockToday());
    EXPECT_EQ(cardArrival, today);
    EXPECT_EQ(serverValue(QStringLiteral("select date(arrdate) from workform where wkf_id = %1").arg(run.id)),
              qiro::ClockToday().toString(Qt::ISODate));

    Tworkform_search_frm search;
    search.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&search));
    search.e_wkf_no_from->setFocus();
    qiro::test::typeText(search.e_wkf_no_from, run.number);
    QTest::mouseClick(search.btn_search, Qt::LeftButton);
    ASSERT_EQ(search.tv_wkf->RowCount(), 1) << said();
    const TZcxGridDBColumn *arrived = search.tv_wkf->ColumnByFieldName(QStringLiteral("CAR_ARRIVED"));
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(search.tv_wkf->CellText(0, arrived->Index()).left(today.size()), today);
}

// The advisor's first job on the demo's AAKK-452, whose customer has an open buyer order
// the advisor may not view: he is told once, in one message, that the order is there and
// that taking it over needs the right to view buyer orders, and no refusal follows it.
TEST_F(WorkshopFlowTest, AnOpenBuyerOrderTheAdvisorMayNotViewIsToldOnceByWhatHeMayDo)
{
    login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
    // The buyer orders' take-over, as the program's start fills it, for this case only.
    TSlotOverride orders(TPartsServices::ShowBuyerOrdersSlot(), nullptr);
    TSlotOverride orderItems(TPartsServices::ChooseBuyerOrderItemsSlot(), nullptr);
    TSlotOverride sellOrders(TSellItemSources::BuyerOrders(), nullptr);
    RegisterBuyerOrderOpeners();
    QStringList prefixes;
    qiro::test::flows::RepairOrderRun run;
    QStringList told;
    OnModal<Tworkform_frm> order([&](Tworkform_frm *w) {
        dialogs.clear();
        // The customer's warnings, shown as his vehicle is taken in, are read and closed.
        OnModal<TfrmWarningMessages> warnings([](TfrmWarningMessages *m) { m->reject(); });
        qiro::test::flows::TakeInWithAJob(w, run, dialogs);
        told = dialogs.messages();
        w->close();
    });
    ASSERT_TRUE(qiro::test::flows::OpenNewDemoVehiclesRepairOrder(prefixes, QStringLiteral("AAKK-452"))) << said();
    ASSERT_TRUE(order.answered()) << said();
    ASSERT_GT(run.id, 0) << said();
    const QStringList aboutOrder = told.filter(QStringLiteral("nyitott vevői rendelése van"));
    ASSERT_EQ(aboutOrder.size(), 1) << told.join(u'|').toStdString();
    EXPECT_TRUE(aboutOrder.first().contains(QStringLiteral("\"Vevői rendelés megtekintése\" jogosultság szükséges")))
        << aboutOrder.first().toStdString();
    EXPECT_TRUE(told.filter(QStringLiteral("Nincsen jogosultsága")).isEmpty()) << told.join(u'|').toStdString();
}

// A refused save takes the advisor to the field it names, scrolled into view on the
// 1366x768 screen, and closing the order after it asks before what he entered is lost.
TEST_F(WorkshopFlowTest, ARefusedSaveGoesToItsFieldAndClosingAfterItAsks)
{
    login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
    QStringList refusal, closing, prefixes;
    bool focused = false, inView = false, closed = false, answered = false;
    OnModal<Tworkform_frm> order([&](Tworkform_frm *w) {
        answered = true;
        w->resize(1366, 720);
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        // The page at its top, the odometer reading in front of him; saved at once, without
        // the sales direction.
        for (QWidget *p = w->dbc_export_type->parentWidget(); p; p = p->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(p))
                area->verticalScrollBar()->setValue(0);
        w->ce_kmno->setFocus();
        w->dbc_export_type->SetKeyValue(w->dbc_export_type->NullValue());
        qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_ok1, Qt::LeftButton);
        refusal = dialogs.messages().mid(before);
        QWidget *focus = QApplication::focusWidget();
        focused = focus && (focus == w->dbc_export_type || w->dbc_export_type->isAncestorOf(focus));
        inView = !w->dbc_export_type->visibleRegion().isEmpty();
        // "Bezár" asks; "Nem" (no save) closes, as the question offers.
        before = dialogs.messages().size();
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->BitBtn5, Qt::LeftButton);
        closing = dialogs.messages().mid(before);
        closed = !w->isVisible();
        if (w->isVisible())
            w->close();
    });
    ASSERT_TRUE(qiro::test::flows::OpenNewDemoVehiclesRepairOrder(prefixes)) << prefixes.join(u',').toStdString();
    ASSERT_TRUE(answered) << said();
    EXPECT_EQ(refusal, QStringList{QStringLiteral("Értékesítés iránya kötelező!")});
    EXPECT_TRUE(focused) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                          : std::string("none"));
    EXPECT_TRUE(inView);
    EXPECT_EQ(closing, QStringList{QStringLiteral("Menti a változásokat?")}) << said();
    EXPECT_TRUE(closed);
}

// The vehicle has arrived, but the advisor steps the order on from the job list without the
// expected completion: the refusal brings the base data page forward with the focus in the
// completion date it asks for, not on the save button of the page he stood on.
TEST_F(WorkshopFlowTest, AStatusStepWithoutTheExpectedCompletionGoesToItsField)
{
    login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
    QStringList refusal, prefixes;
    bool basePage = false, focused = false, answered = false;
    int statusAfter = -1, status = -1;
    OnModal<Tworkform_frm> order([&](Tworkform_frm *w) {
        answered = true;
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        w->ce_kmno->setFocus();
        w->ce_kmno->selectAll();
        qiro::test::typeText(w->ce_kmno, QStringLiteral("61500"));
        QTest::keyClick(w->ce_kmno, Qt::Key_Tab);
        w->dbc_export_type->SetKeyValue(1);
        QTest::mouseClick(w->b_ok1, Qt::LeftButton);
        ASSERT_GT(w->State().workOrderId, 0) << said();
        status = w->State().status;
        w->de_car_arrived->SetDate(qiro::ToDateTime(qiro::ClockToday()));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        refusal = dialogs.messages().mid(before);
        basePage = w->PageControl1->currentWidget() == w->ts_basedata;
        QWidget *focus = QApplication::focusWidget();
        focused = focus && (focus == w->de_closedate || w->de_closedate->isAncestorOf(focus));
        statusAfter = w->State().status;
        dialogs.answerNext(mrNo);
        w->close();
    });
    ASSERT_TRUE(qiro::test::flows::OpenNewDemoVehiclesRepairOrder(prefixes)) << prefixes.join(u',').toStdString();
    ASSERT_TRUE(answered) << said();
    EXPECT_EQ(refusal, QStringList{QStringLiteral("Adja meg a várható elkészülés idejét!")});
    EXPECT_TRUE(basePage);
    EXPECT_TRUE(focused) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                          : std::string("none"));
    EXPECT_EQ(statusAfter, status) << "the order stays where it was";
}

// Nagy Bt. has no service credit limit while the workshop's credit is watched: a bill by
// transfer is refused, in words spelt right, and the order stays to be billed in cash.
TEST_F(WorkshopFlowTest, ABillByTransferToAPayerWithoutACreditLimitIsRefusedInPlainWords)
{
    login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
    qiro::test::flows::PdfWorkstation desk;
    qiro::test::TextPrinters unused;
    const qiro::test::flows::RepairOrderRun run =
        qiro::test::flows::RunDemoVehiclesRepairOrder(dialogs, unused, true);
    ASSERT_TRUE(run.answered);
    EXPECT_EQ(run.transferStatus, 9) << run.transferSaid.toStdString();
    for (const char *part : {"\"Nagy Bt.\" partnernek nincs meghatározva hitelkeret! (Szerviz)",
                             "Önnek nincs joga Átutalásos számlánál hitelkeretet túllépni"})
        EXPECT_TRUE(run.transferSaid.contains(QString::fromUtf8(part))) << run.transferSaid.toStdString();
    EXPECT_EQ(run.statusBilled, 12) << said();
}

// The demo as scripts/run makes it, on a server of its own: the order's run issues one of
// the Győr store's oil filters, which the other cases' runs count on.
class WorkshopDeadlineFlowTest : public WorkshopFlowTest
{
};

// A cash bill's deadline typed 45 days on, beyond what the payer (no terms of its own) and
// the advisor (nagyb, who may grant 30 days) allow: refused naming the days asked, the
// limit and where it comes from, set back to the payer's, and the bill then written.
TEST_F(WorkshopDeadlineFlowTest, ACashBillsDeadlineBeyondTheAllowedIsRefusedByItsLimit)
{
    login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
    qiro::test::flows::PdfWorkstation desk;
    qiro::test::TextPrinters unused;
    const qiro::test::flows::RepairOrderRun run =
        qiro::test::flows::RunDemoVehiclesRepairOrder(dialogs, unused, false, 45);
    ASSERT_TRUE(run.answered);
    EXPECT_TRUE(run.deadlineSaid.contains(QStringLiteral("A megadott fizetési határidő több a megengedettnél!")))
        << run.deadlineSaid.toStdString();
    EXPECT_TRUE(run.deadlineSaid.contains(
        QStringLiteral("A kért határidő 45 nap, legfeljebb 30 nap adható: a vevő partnertörzsben megadott fizetési "
                       "határideje (0 nap) vagy a felhasználójának engedélyezett határidő (30 nap).")))
        << run.deadlineSaid.toStdString();
    EXPECT_EQ(run.deadlineDaysAfter, 0);
    EXPECT_EQ(run.statusBilled, 12) << said();
}

// The invoice billed from the order, printed as the program prints issued invoices and
// read back from its PDF file: the order's labour and part lines, the order's number and
// the vehicle's plate; the invoice row holds the order, its vehicle and the part number.
TEST_F(WorkshopFlowTest, TheRepairOrdersInvoicePrintsItsLinesItsOrderAndItsPlate)
{
    login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
    qiro::test::flows::PdfWorkstation desk;
    qiro::test::TextPrinters unused;
    const qiro::test::flows::RepairOrderRun run = qiro::test::flows::RunDemoVehiclesRepairOrder(dialogs, unused);
    ASSERT_TRUE(run.answered);
    ASSERT_GT(run.id, 0) << said();
    EXPECT_TRUE(run.invoicePreviewSaved) << said();
    // The invoice row holds the order and its vehicle, its part line the part number.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(i.car_id, 0) || '|' || (select count(*) from inv_item t where "
                                         "t.inv_id = i.inv_id and t.art_number = '04E115561H') from invoice i where "
                                         "i.wkf_id = %1 and i.stornoflag is null")
                              .arg(run.id)),
              serverValue(QStringLiteral("select car_id || '|1' from car where lic_plate_num = 'PLM-908'")));
    // Each line reaches the invoice and the accountant's tray as what it is: the labour as a
    // non-article line titled as labour, the part as a part sold.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(t.art_name || ':' || t.temptype_id || ':' || "
                                         "s.k_jogc_id || ':' || s.t_sztorzs_jogcim_szoveg, '|') from inv_item t join "
                                         "invoice i on i.inv_id = t.inv_id join tmp_talca_szamla_torzs s on "
                                         "s.t_szlafej_id like '%.S' || i.inv_id and s.t_sztorzs_megnevezes = "
                                         "t.art_name where i.wkf_id = %1 and i.stornoflag is null and t.netto <> 0 "
                                         "order by t.item_no")
                              .arg(run.id)),
              QStringLiteral("Olajcsere munkadíj:7:914001:Szerviz munkadíj|Olajszűrő betét:1:913001:Alkatrész eladás"));
    ASSERT_FALSE(desk.files.isEmpty()) << said();
    const QString text = qiro::test::flows::PdfText(desk.files.last());
    for (const QString &expected :
         {QStringLiteral("SZÁMLA"), QStringLiteral("Munkalap: ") + run.number, QStringLiteral("Rendszám: PLM-908"),
          QStringLiteral("Éves szerviz")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in " << text.toStdString();
    // Line by line: the item table as printed, the odometer reading grouped as every other
    // figure of the invoice, and over the issuer's signature line the name of the user who
    // wrote the invoice.
    const QList<qiro::test::PdfCell> cells = qiro::test::PdfCells(qiro::test::PdfWords(desk.files.last()));
    const QStringList lines = printedLines(cells);
    // Every line of the item table, from its header to the totals: the job's name, then
    // its labour and its part each under its section's caption, each with its quantity,
    // unit, unit price, net, VAT rate and gross, as the counter's invoice prints an article.
    QStringList table;
    for (const QString &line : lines) {
        if (line.startsWith(QStringLiteral("Nettó összesen:")))
            break;
        if (!table.isEmpty() || line.startsWith(QStringLiteral("Cikkszám|")))
            table << QString(line).replace(QRegularExpression(QStringLiteral("[\\s\\x{00a0}\\x{202f}]+")),
                                           QStringLiteral(" "));
    }
    EXPECT_EQ(table, (QStringList{QStringLiteral("Cikkszám|Megnevezés|Kedv.%|Menny. Egys.|Egységár|Nettó|ÁFA|Bruttó"),
                                  QStringLiteral("Éves szerviz"),
                                  QStringLiteral("Munkadíjak"),
                                  QStringLiteral("Olajcsere munkadíj|0,5 óra|18 000,00|9 000|27%|11 430"),
                                  QStringLiteral("Alkatrészek"),
                                  QStringLiteral("04E115561H|Olajszűrő betét|1 DB|3 600,00|3 600|27%|4 572")}))
        << lines.join(u'\n').toStdString();
    const auto numberLine = [&lines](const QString &start) {
        for (const QString &line : lines)
            for (const QString &cell : line.split(u'|'))
                if (cell.startsWith(start))
                    return QString(cell).replace(QRegularExpression(QStringLiteral("[\\s\\x{00a0}\\x{202f}]+")), QStringLiteral(" "));
        return QString();
    };
    EXPECT_EQ(numberLine(QStringLiteral("Km:")), QStringLiteral("Km: 61 500")) << lines.join(u'\n').toStdString();
    const QString issuer = serverValue(QStringLiteral("select i.usr_id || '|' || u.displayname from invoice i join "
                                                      "users u on u.user_id = i.usr_id where i.wkf_id = %1 and "
                                                      "i.stornoflag is null")
                                           .arg(run.id));
    EXPECT_EQ(issuer.section(u'|', 0, 0), serverValue(QStringLiteral("select user_id from users where username = "
                                                                     "'nagyb'")));
    QString overIssuer;
    for (qsizetype i = 0; i < cells.size(); ++i)
        if (cells.at(i).text == QStringLiteral("kiállító"))
            for (qsizetype j = i - 1; j >= 0 && overIssuer.isEmpty(); --j)
                if (!qiro::test::SameLine(cells.at(j), cells.at(i)) &&
                    cells.at(j).box.right() > cells.at(i).box.left() && cells.at(j).box.left() < cells.at(i).box.right())
                    overIssuer = cells.at(j).text;
    EXPECT_FALSE(issuer.section(u'|', 1).isEmpty());
    EXPECT_EQ(overIssuer, issuer.section(u'|', 1)) << lines.join(u'\n').toStdString();
}

// The row of a list that shows the part number in one of its columns, -1 when none does.
int rowOfPart(TZcxGridDBTableView *grid, const QString &part)
{
    for (int row = 0; row < grid->RowCount(); ++row)
        for (int column = 0; column < grid->ColumnCount(); ++column)
            if (grid->CellText(row, column).section(u' ', 0, 0) == part)
                return row;
    return -1;
}

// The row clicked as the user picks it.
void clickRow(TZcxGridDBTableView *grid, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(grid->model()->index(row, 1)).center());
}

// The advisor deletes the order's part line once the vehicle is in and adds the part again,
// each way the windows offer him (the order's item list, the job editor, the parts issue
// window's "Alkatrész kiadás"): the line billed and printed is counted in the part's unit,
// as the first one was ("1 DB", not "1").
TEST_F(WorkshopFlowTest, APartLineDeletedAndAddedAgainIsBilledAndPrintedInThePartsUnit)
{
    login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
    const QString part = QStringLiteral("04E115561H");
    const auto yes = [this] { dialogs.answerNext(ModalResultOf(mbYes)); };
    // Each way: the part's line deleted, then the part added again; what the list the line
    // was deleted from shows of the part afterwards.
    // issuedWithAll: the line added again is one "Összes kivétele" issues (the issue
    // window's own new line is not reserved, and what becomes of it is not checked here).
    struct Way
    {
        const char *name;
        std::function<int(Tworkform_frm *)> deleteAndAddAgain;
        bool issuedWithAll = true;
    };
    const QList<Way> ways{
        {"the order's item list: Törlés, then Új tétel",
         [&](Tworkform_frm *w) {
             const int row = rowOfPart(w->g_jobitem, part);
             EXPECT_GE(row, 0);
             clickRow(w->g_jobitem, row);
             EXPECT_FALSE(w->State().jobGridFocused);
             yes();
             QTest::mouseClick(w->btn_delete, Qt::LeftButton);
             const int left = rowOfPart(w->g_jobitem, part);
             EXPECT_GT(qiro::test::flows::AddPartLine(w, part), 0);
             return left;
         }},
        {"the job editor: its delete, then its new item",
         [&](Tworkform_frm *w) {
             int left = -2;
             OnModal<Tjobedit_frm> job([&](Tjobedit_frm *j) {
                 const int row = rowOfPart(j->g_jobitem, part);
                 EXPECT_GE(row, 0);
                 clickRow(j->g_jobitem, row);
                 yes();
                 QTest::mouseClick(j->b_del, Qt::LeftButton);
                 left = rowOfPart(j->g_jobitem, part);
                 OnModal<Tjob_item_frm> item([&](Tjob_item_frm *d) {
                     d->cdb_witype->setCurrentIndex(d->cdb_witype->findData(1));
                     d->cdb_witypeChange();
                     d->ce_part->setFocus();
                     qiro::test::typeText(d->ce_part, part);
                     d->PartSearch();
                     QTest::mouseClick(d->b_ok, Qt::LeftButton);
                     if (d->isVisible())
                         d->reject();
                 });
                 QTest::mouseClick(j->b_newitem, Qt::LeftButton);
                 EXPECT_TRUE(item.answered());
                 QTest::mouseClick(j->b_ok, Qt::LeftButton);
                 if (j->isVisible())
                     j->reject();
             });
             clickRow(w->g_job, 0);
             QTest::mouseClick(w->btn_modify, Qt::LeftButton);
             EXPECT_TRUE(job.answered());
             return left;
         }},
        {"the order's Törlés, then the parts issue window's Alkatrész kiadás",
         [&](Tworkform_frm *w) {
             const int row = rowOfPart(w->g_jobitem, part);
             EXPECT_GE(row, 0);
             clickRow(w->g_jobitem, row);
             yes();
             QTest::mouseClick(w->btn_delete, Qt::LeftButton);
             const int left = rowOfPart(w->g_jobitem, part);
             OnModal<Tworkmove_frm> issue([&](Tworkmove_frm *m) {
                 m->pc_main->setCurrentWidget(m->ts_jobs);
                 EXPECT_TRUE(m->b_jobs_new_item->isEnabled());
                 OnModal<Tworkmove_item_frm> item([&](Tworkmove_item_frm *d) {
                     EXPECT_TRUE(qiro::test::showAndActivate(d));
                     d->ce_part->setFocus();
                     qiro::test::typeText(d->ce_part, part);
                     QTest::keyClick(d->ce_part, Qt::Key_Tab);
                     // The part is looked up as the field is left, a piece proposed.
                     QIRO_WAIT_TRUE(d->ne_q->Value() > 0, 5000);
                     QTest::mouseClick(d->b_ok, Qt::LeftButton);
                     if (d->isVisible())
                         d->reject();
                 });
                 QTest::mouseClick(m->b_jobs_new_item, Qt::LeftButton);
                 EXPECT_TRUE(item.answered());
                 m->reject();
             });
             QTest::mouseClick(w->btn_workmove, Qt::LeftButton);
             EXPECT_TRUE(issue.answered());
             return left;
         },
         false},
    };
    const QString partsUnit = serverValue(
        QStringLiteral("select art_unit_id from article where art_number = '%1' and deleted is null").arg(part));
    ASSERT_EQ(partsUnit, QStringLiteral("1"));
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        topUpGyorOilFilters();
        dialogs.clear();
        qiro::test::flows::PdfWorkstation desk;
        qiro::test::TextPrinters unused;
        int deletedItem = 0, leftAfterDelete = -2;
        const qiro::test::flows::RepairOrderRun run = qiro::test::flows::RunDemoVehiclesRepairOrder(
            dialogs, unused, false, 0, [&](Tworkform_frm *w) {
                deletedItem = serverValue(QStringLiteral("select max(i.witem_id) from work_item i join job j on "
                                                         "j.job_id = i.job_id where j.wkf_id = %1 and i.witype_id = 1")
                                              .arg(w->State().workOrderId))
                                  .toInt();
                leftAfterDelete = way.deleteAndAddAgain(w);
            });
        ASSERT_TRUE(run.answered);
        ASSERT_GT(run.id, 0) << said();
        // The first line went, the one added again stands in its place.
        ASSERT_GT(deletedItem, 0);
        EXPECT_EQ(leftAfterDelete, -1) << said();
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from work_item where witem_id = %1").arg(deletedItem)),
                  QStringLiteral("0"));
        if (way.issuedWithAll) {
            EXPECT_EQ(run.issuedShown, QStringLiteral("1")) << said();
        }
        // The line added again, the invoice's stored line and its printed line carry the unit.
        EXPECT_EQ(serverValue(QStringLiteral("select group_concat(coalesce(i.unit_id, 0), ',') from work_item i join "
                                             "job j on j.job_id = i.job_id where j.wkf_id = %1 and i.witype_id = 1")
                                  .arg(run.id)),
                  partsUnit);
        EXPECT_EQ(serverValue(QStringLiteral("select group_concat(coalesce(t.unit_id, 0), ',') from inv_item t join "
                                             "invoice i on i.inv_id = t.inv_id where i.wkf_id = %1 and i.stornoflag is "
                                             "null and t.art_number = '%2'")
                                  .arg(run.id)
                                  .arg(part)),
                  partsUnit);
        ASSERT_FALSE(desk.files.isEmpty()) << said();
        const QStringList lines = printedLines(desk.files.last());
        QString printed;
        for (const QString &line : lines)
            if (line.startsWith(part + u'|'))
                printed = QString(line).replace(QRegularExpression(QStringLiteral("[\\s\\x{00a0}\\x{202f}]+")),
                                                QStringLiteral(" "));
        EXPECT_EQ(printed, QStringLiteral("04E115561H|Olajszűrő betét|1 DB|3 600,00|3 600|27%|4 572"))
            << lines.join(u'\n').toStdString();
    }
}

// The advisor's quick repair of the demo's KIA, sold at the counter with a part counted in
// pieces and its work by the hour, is written as its repair order with "Ok" and billed
// from the order's window: the invoice keeps each line's unit, as stored and as printed
// ("1 DB", "1 óra"), where the order's lines once went without one ("1").
TEST_F(WorkshopFlowTest, AQuickRepairsLinesAreBilledAndPrintedInTheUnitsTheCounterCountedThem)
{
    login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
    topUpGyorOilFilters();
    RegisterPartsModule();
    qiro::test::flows::PdfWorkstation desk;
    // The quick repair as the counter holds it before "Ok": its head at the Győr site, the
    // oil filter from the Győr store and the work as a non-article line.
    constexpr int head = 98901;
    const QString today = qiro::ClockToday().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, car_id, site_id, "
                             "cre_date, perform_date, vat_date, deadline, paytype_id, currency_id, rate, pexport, "
                             "counter) values (%1, 3, 'GYJ', 6, 23, 2, '%2', '%2', '%2', '%2', 1, 1, 1, '1', 'Y')")
                  .arg(head)
                  .arg(today));
    serverSql(QStringLiteral("insert into quick_workform_temp (temp_head_id, lic_plate_num, car_id, customer, km_no, "
                             "job_description, advisor, site_id) values (%1, 'PLM-908', 23, 6, 88500, 'Gyors "
                             "olajszűrő csere', 3, 2)")
                  .arg(head));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, unit_id, price, curr_price, value, curr_netto, tax_id, tax_rate, "
                             "tax_value, curr_vat, from_type, from_id, locator) values (%1, %2, 1, 1, 107, "
                             "'Olajszűrő betét', 1, 1, 3600, 3600, 3600, 3600, 1, 27, 972, 972, 1, 2, 'B-01-01'), "
                             "(%3, %2, 7, 2, null, 'Gyors szerelés', 1, 5, 18000, 18000, 18000, 18000, 1, 27, 4860, "
                             "4860, null, null, null)")
                  .arg(head + 1)
                  .arg(head)
                  .arg(head + 2));
    bool written = false;
    OnModal<Tcounter_frm> counter([&](Tcounter_frm *c) {
        QTest::mouseClick(c->b_Ok, Qt::LeftButton);
        written = !c->isVisible();
        if (c->isVisible())
            c->done(QDialog::Rejected);
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, head);
    ASSERT_TRUE(counter.answered());
    ASSERT_TRUE(written) << said();
    const int order = serverValue(QStringLiteral("select max(wkf_id) from workform where wkf_prefix = 'GYJ' and "
                                                 "car_id = 23 and cus_memo = 'Gyors olajszűrő csere'"))
                          .toInt();
    ASSERT_GT(order, 0) << said();

    // The order billed from its window: the vehicle in, the work done, the customer's sheet.
    qiro::test::flows::RepairOrderRun run;
    open(order, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        // The price the customer was told, which the order asks for.
        w->ne_estameted_price->setFocus();
        w->ne_estameted_price->selectAll();
        qiro::test::typeText(w->ne_estameted_price, QStringLiteral("27432"));
        QTest::keyClick(w->ne_estameted_price, Qt::Key_Tab);
        w->de_car_arrived->SetDate(qiro::ToDateTime(qiro::ClockToday()));
        w->de_closedate->SetDate(qiro::ToDateTime(qiro::ClockToday().addDays(1)));
        QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        run.statusAtArrival = w->State().status;
        qiro::test::flows::FinishAndBill(w, run, dialogs);
    });
    EXPECT_EQ(run.statusBilled, 12) << said();
    // Stored: the invoice's lines in the units of the counter's.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(t.art_name || ':' || t.quantity || ':' || "
                                         "coalesce(t.unit_id, 0), '|') from inv_item t join invoice i on i.inv_id = "
                                         "t.inv_id where i.wkf_id = %1 and i.stornoflag is null and t.netto <> 0 order "
                                         "by t.item_no")
                              .arg(order)),
              QStringLiteral("Olajszűrő betét:1:1|Gyors szerelés:1:5"))
        << said();
    // Printed: each line's quantity with its unit.
    ASSERT_FALSE(desk.files.isEmpty()) << said();
    const QStringList lines = printedLines(desk.files.last());
    QStringList quantities;
    for (const QString &line : lines)
        if (line.contains(QStringLiteral("Olajszűrő betét|")) || line.startsWith(QStringLiteral("Gyors szerelés|")))
            quantities << QString(line)
                              .replace(QRegularExpression(QStringLiteral("[\\s\\x{00a0}\\x{202f}]+")),
                                       QStringLiteral(" "))
                              .section(u'|', -5, -5);
    EXPECT_EQ(quantities, (QStringList{QStringLiteral("1 DB"), QStringLiteral("1 óra")}))
        << lines.join(u'\n').toStdString();
}

// The workstation's own print system for the workshop's prints: a default queue
// "Qiro_PDF" and "Irodai", the queue this computer assigns the document kinds asked for;
// the printers listed as the program's start lists them.
class WorkshopPrintsTest : public WorkshopFlowTest
{
protected:
    void SetUp() override
    {
        WorkshopFlowTest::SetUp();
        cups = std::make_unique<qiro::test::TestCups>();
        if (!cups->Ok())
            GTEST_SKIP() << "no CUPS scheduler: " << cups->Reason().toStdString();
        ASSERT_TRUE(cups->AddQueue(QStringLiteral("Qiro_PDF"), true)) << cups->Reason().toStdString();
        ASSERT_TRUE(cups->AddQueue(QStringLiteral("Irodai"))) << cups->Reason().toStdString();
        m_previous = TPrinterBackend::Set(nullptr);
        m_backendSet = true;
        RegisterDocumentsModule();
    }
    void TearDown() override
    {
        for (const int kind : m_assigned)
            serverSql(QStringLiteral("delete from printer_assignment where doc_kind_id = %1").arg(kind));
        qiro::SetPrinterListProvider({});
        if (m_backendSet)
            TPrinterBackend::Set(m_previous);
        cups.reset();
        WorkshopFlowTest::TearDown();
    }
    void assignToIrodai(int documentKind)
    {
        m_assigned << documentKind;
        serverSql(QStringLiteral("delete from printer_assignment where doc_kind_id = %1").arg(documentKind));
        serverSql(QStringLiteral("insert into printer_assignment values ('%1', null, %2, null, 'Irodai')")
                      .arg(GetWindowsComputerName())
                      .arg(documentKind));
    }

    std::unique_ptr<qiro::test::TestCups> cups;

private:
    TPrinterBackend *m_previous = nullptr;
    bool m_backendSet = false;
    QList<int> m_assigned;
};

// The repair orders of the demo printed one after the other through the workstation's
// own print system, its repair orders assigned to the queue "Irodai": each job carries
// its own order's number as its title and prints that order, also the MSZ orders whose
// prefix the workshop invoices share. An order whose prefix's layout has none of the
// repair order's sections (an invoice layout) is refused by its prefix before any
// dialog, job or count.
TEST_F(WorkshopPrintsTest, EachRepairOrderPrintIsAJobOfItsOwnNumberAndAnInvoiceLayoutIsRefused)
{
    assignToIrodai(6);
    const auto restore =
        qScopeGuard([this] { serverSql(QStringLiteral("update workform set wkf_prefix = 'MUN' where wkf_id = 103")); });
    // A repair order moved onto an invoice prefix, whose layout is the invoice's.
    serverSql(QStringLiteral("update workform set wkf_prefix = 'VSZ' where wkf_id = 103"));
    login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
    const struct
    {
        int id;
        const char *number;
        bool prints;
    } cases[] = {{101, "MUN-2026/000101", true},
                 {1, "MSZ-2024/000311", true},
                 {103, "VSZ-2026/000103", false},
                 {102, "MUN-2026/000102", true}};
    QStringList titles, expected;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        // The workshop's copy is counted by its own version, not by the customer's print count.
        const QString count = QStringLiteral("select coalesce((select version from wkf_serv_copy_version where "
                                             "wkf_id = %1), 0) || '/' || coalesce(print_count, 0) from workform "
                                             "where wkf_id = %1")
                                  .arg(c.id);
        const QString before = serverValue(count);
        dialogs.clear();
        QString chosen;
        OnModal<Tfrm_choose_printer> answer([&chosen](Tfrm_choose_printer *d) {
            chosen = d->cb_printers->currentText();
            QTest::mouseClick(d->b_printer, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        const bool printed = TModuleOpeners::Call(nullptr, QStringLiteral("PrintWorkform"),
                                                  {c.id, QStringLiteral("service")}, QStringLiteral("service"));
        EXPECT_EQ(printed, c.prints) << said();
        EXPECT_EQ(answer.answered(), c.prints);
        if (c.prints) {
            EXPECT_EQ(chosen, QStringLiteral("Irodai"));
        }
        // The version is taken before the layout is looked at, as for a copy that fails to print.
        EXPECT_EQ(serverValue(count), QStringLiteral("%1/%2")
                                          .arg(before.section(u'/', 0, 0).toInt() + 1)
                                          .arg(before.section(u'/', 1, 1)));
        if (!c.prints) {
            // The refusal of a prefix without a format ("Kérem állítsa be a "VSZ" előtag
            // alapértelmezett formátumát a Prefix szerkesztőben !" in Hungarian).
            EXPECT_EQ(dialogs.messages().size(), 1) << said();
            EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("\"VSZ\""))) << said();
            EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Prefix"))) << said();
            continue;
        }
        expected << QString::fromLatin1(c.number);
        ASSERT_TRUE(cups->WaitForJobs(QStringLiteral("Irodai"), int(expected.size())));
        const qiro::test::TestCups::Job job = cups->Jobs(QStringLiteral("Irodai")).last();
        titles << job.title;
        // The job prints its own order: its number and the order's own sections.
        const QString text = qiro::test::PdfText(job.file);
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.number))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Ellenőrző lap"))) << text.toStdString();
    }
    EXPECT_EQ(titles, expected);
    EXPECT_TRUE(cups->Jobs(QStringLiteral("Qiro_PDF")).isEmpty());
}

// The tender of a demo order's brake job as the service advisor prints it from the order's
// tenders page, through the workstation's print system (tenders assigned to "Irodai"): a
// document the customer can read and keep, with its number, date, seller and buyer, every
// line priced net with its net, VAT rate and gross amount, labour by the hour, the totals
// net, VAT and gross as the tender stores them, and its validity.
TEST_F(WorkshopPrintsTest, ARepairOrdersTenderPrintsWhatTheCustomerNeedsToKeep)
{
    assignToIrodai(9);
    login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
    qiro::test::RpcTestClient advisor(s_server->port());
    ASSERT_TRUE(advisor.login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword()));
    const QJsonObject reply = advisor.procedure(
        QStringLiteral("WRITE_WKF_TENDER"),
        {qiro::test::RpcTestClient::param(QStringLiteral("pwkf_id"), QStringLiteral("NUMBER"), 101),
         qiro::test::RpcTestClient::param(QStringLiteral("pdec"), QStringLiteral("NUMBER"), 0),
         qiro::test::RpcTestClient::param(QStringLiteral("pjob_id_s"), QStringLiteral("VARCHAR2"), QStringLiteral("101")),
         qiro::test::RpcTestClient::param(QStringLiteral("pprefix"), QStringLiteral("VARCHAR2"), QStringLiteral("AJ"))});
    ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
    const QString stored = serverValue(QStringLiteral("select ten_prefix || '|' || netto || '|' || brutto from "
                                                      "wkf_tender where ten_id = (select max(ten_id) from wkf_tender "
                                                      "where wkf_id = 101)"));
    const QString number = stored.section(u'|', 0, 0);
    const double net = stored.section(u'|', 1, 1).toDouble(), gross = stored.section(u'|', 2, 2).toDouble();
    ASSERT_TRUE(number.startsWith(QStringLiteral("AJ-"))) << number.toStdString();
    ASSERT_GT(gross, net);
    OnModal<Tfrm_choose_printer> answer([](Tfrm_choose_printer *d) {
        QTest::mouseClick(d->b_printer, Qt::LeftButton);
        if (d->isVisible())
            d->reject();
    });
    open(101, false, [&](Tworkform_frm *w) {
        w->PageControl1->setCurrentWidget(w->ts_tenders);
        ASSERT_TRUE(w->b_print_wkf_tender->isEnabled()) << said();
        QTest::mouseClick(w->b_print_wkf_tender, Qt::LeftButton);
    });
    ASSERT_TRUE(m_shown) << said();
    ASSERT_TRUE(answer.answered()) << said();
    ASSERT_TRUE(cups->WaitForJobs(QStringLiteral("Irodai"), 1));
    EXPECT_TRUE(cups->Jobs(QStringLiteral("Qiro_PDF")).isEmpty());
    const QList<qiro::test::PdfCell> cells =
        qiro::test::PdfCells(qiro::test::PdfWords(cups->Jobs(QStringLiteral("Irodai")).first().file));
    QStringList lines;
    for (qsizetype i = 0; i < cells.size(); ++i)
        lines << (i > 0 && qiro::test::SameLine(cells.at(i - 1), cells.at(i)) ? lines.takeLast() + u'|' : QString()) +
                     QString(cells.at(i).text).replace(QRegularExpression(QStringLiteral("[\\x{00a0}\\x{202f}]")),
                                                      QStringLiteral(" "));
    const QString all = lines.join(u'\n');
    for (const QString &expected :
         {QStringLiteral("ÁRAJÁNLAT"), QStringLiteral("Ajánlat száma: ") + number,
          QStringLiteral("Kelt: ") + qiro::ShortDateText(qiro::ClockToday()), QStringLiteral("Ajánlattevő"),
          QStringLiteral("Demo Autóház Kft."), QStringLiteral("Adószám: 12345678-2-41"), QStringLiteral("Megrendelő"),
          QStringLiteral("Az árajánlat 30 napig érvényes."), QStringLiteral("Fékjavítás")})
        EXPECT_TRUE(all.contains(expected)) << expected.toStdString() << " in\n" << all.toStdString();
    // The columns, then each priced line: net unit price × quantity is its net, its gross
    // the net with its VAT; labour by the hour.
    EXPECT_TRUE(all.contains(QStringLiteral("Megnevezés|Menny.|Egys.|Nettó egységár|Nettó|ÁFA|Bruttó"))) << all.toStdString();
    int priced = 0;
    for (const QString &line : lines) {
        const QStringList c = line.split(u'|');
        double quantity = 0, unitPrice = 0, lineNet = 0, lineGross = 0, rate = 0;
        if (c.size() != 7 || !qiro::test::PdfAmount(c.at(1), quantity) || !qiro::test::PdfAmount(c.at(3), unitPrice) ||
            !qiro::test::PdfAmount(c.at(4), lineNet) || !qiro::test::PdfAmount(c.at(5), rate) ||
            !qiro::test::PdfAmount(c.at(6), lineGross))
            continue;
        ++priced;
        EXPECT_NEAR(quantity * unitPrice, lineNet, 1) << line.toStdString();
        EXPECT_NEAR(lineNet * (1 + rate / 100), lineGross, 1) << line.toStdString();
        if (c.at(0).contains(QStringLiteral("munkadíj"))) {
            EXPECT_EQ(c.at(2), QStringLiteral("óra")) << line.toStdString();
        }
    }
    EXPECT_GE(priced, 2) << all.toStdString();
    const auto total = [&lines](const QString &caption) {
        for (const QString &line : lines)
            if (line.startsWith(caption)) {
                double value = 0;
                return qiro::test::PdfAmount(line.section(u'|', 1, 1), value) ? value : -1.0;
            }
        return -1.0;
    };
    // The rule above the totals runs above them, not through them.
    const qiro::test::PdfPageImage image = qiro::test::PdfPageGray(cups->Jobs(QStringLiteral("Irodai")).first().file, 0);
    ASSERT_GT(image.width, 0);
    for (const qiro::test::PdfCell &cell : cells) {
        const bool ruled = cell.text.startsWith(QStringLiteral("Nettó összesen:")) ||
                           cell.text.startsWith(QStringLiteral("Kiállította:"));
        EXPECT_TRUE(!ruled || qiro::test::PdfDarkestRowShare(image, cell.box) < 0.8) << cell.text.toStdString();
    }
    EXPECT_NEAR(total(QStringLiteral("Nettó összesen:")), net, 0.5) << all.toStdString();
    EXPECT_NEAR(total(QStringLiteral("ÁFA összesen:")), gross - net, 0.5) << all.toStdString();
    EXPECT_NEAR(total(QStringLiteral("Összesen bruttó:")), gross, 0.5) << all.toStdString();
}

// The repair order's customer copy gives the odometer reading grouped, as its invoice does.
TEST_F(WorkshopFlowTest, TheRepairOrdersOdometerReadingIsGroupedAsOnItsInvoice)
{
    login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("order.pdf"));
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("PrintWorkform"), {101, QStringLiteral("customer"), pdf},
                                     QStringLiteral("service")))
        << said();
    const QString text = qiro::test::PdfText(pdf).replace(QRegularExpression(QStringLiteral("[\\x{00a0}\\x{202f}]")),
                                                          QStringLiteral(" "));
    EXPECT_TRUE(text.contains(QStringLiteral("Km: 48 200"))) << text.toStdString();
}

} // namespace

