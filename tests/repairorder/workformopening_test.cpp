// Opening and leaving the repair-order window against the reference server: the print box
// and the replacement car's hint decided before the window shows, the site's switches of
// the commands, the invoicing at once only with nothing left to divide, the pending
// synchronisation with the diagnostic system sent when the window is left, and a missing
// estimate sending the user to its field.

#include "workformfixture.h"
#include "../support/qtwait.h"

#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "invoicing/invoicingservices.h"
#include "repairorder/common/repairordermodule.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/qirosession.h"
#include "shell/runslot.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QJsonDocument>
#include <QLayout>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>

using namespace workformtest;

namespace {

// The layout, at any depth under the given one, that holds the widget itself.
QLayout *layoutHolding(QLayout *layout, QWidget *widget)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *found = layoutHolding(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

// The orders, vehicles, lends and settings of these cases.
constexpr int kFirstOrder = 42101;
constexpr int kLastOrder = 42139;
constexpr int kFirstParam = 42001;
constexpr int kLastParam = 42049;

class WorkformOpeningTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
        configureXentry(true);
    }

    void TearDown() override
    {
        const QString orders = QStringLiteral("wkf_id between %1 and %2").arg(kFirstOrder).arg(kLastOrder);
        serverSql(QStringLiteral("delete from work_item where job_id in (select job_id from job where %1)").arg(orders));
        serverSql(QStringLiteral("delete from job where %1").arg(orders));
        serverSql(QStringLiteral("delete from move_temp_item where temp_id in (select temp_id from move_temp_head "
                                 "where original_id between %1 and %2)")
                      .arg(kFirstOrder)
                      .arg(kLastOrder));
        serverSql(QStringLiteral("delete from move_temp_head where original_id between %1 and %2")
                      .arg(kFirstOrder)
                      .arg(kLastOrder));
        serverSql(QStringLiteral("delete from inv_item where inv_id in (select inv_id from invoice where %1)").arg(orders));
        serverSql(QStringLiteral("delete from invoice where %1").arg(orders));
        serverSql(QStringLiteral("delete from lock_table where table_name = 'WORKFORM' and record_id between '%1' "
                                 "and '%2'")
                      .arg(kFirstOrder)
                      .arg(kLastOrder));
        serverSql(QStringLiteral("delete from fa_lend where %1").arg(orders));
        serverSql(QStringLiteral("delete from xentry_job where %1 or job_id like 'J-421%'").arg(orders));
        serverSql(QStringLiteral("delete from workform where %1").arg(orders));
        serverSql(QStringLiteral("delete from installed_interface where method = 'h1-42000'"));
        serverSql(QStringLiteral("delete from system_params where param_id between %1 and %2")
                      .arg(kFirstParam)
                      .arg(kLastParam));
        configureXentry(false);
        WorkformSuite::TearDown();
    }

    static void flag(int id, const char *code)
    {
        serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values (%1, "
                                 "100, '%2', 'F', 'y')")
                      .arg(id)
                      .arg(QLatin1String(code)));
    }

    static int invoicesOf(int id)
    {
        return serverValue(QStringLiteral("select count(*) from invoice where wkf_id = %1").arg(id)).toInt();
    }

    static void waitForWorkers()
    {
        QIRO_WAIT_TRUE(!TZRpcClientDBSessionList::Instance().Find(QStringLiteral("Lp_XENTRY")), 10000);
        QCoreApplication::processEvents();
    }
};

// The print box is decided by the payment type before the window shows (it was always
// left unticked, the window not being shown yet), and the replacement car's hint names
// the order's lent days and their value only where cars were lent on it.
TEST_F(WorkformOpeningTest, ThePrintBoxAndTheLentCarsHintAreDecidedBeforeShowing)
{
    flag(42001, "print_wkf_items_1");
    const qiro::test::KeptRows rentalFlag(s_server->port(), QStringLiteral("system_params"),
                                          QStringLiteral("code = 'use_rent_car'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'use_rent_car'"));
    login();
    const struct
    {
        int id, payType, lentDays;
        double lentPrice, lentItem;
        bool byItems;
    } cases[] = {{42101, 1, 3, 45000, 5000, true},
                 {42102, 2, 0, 0, 0, true},
                 {42103, 3, 0, 0, 0, false},
                 {42104, 1, 2, 20000, 0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        seedWorkform(c.id, site(), 4, {4}, c.id % 1000,
                     QStringLiteral("update workform set wptype_id = %1 where wkf_id = %2").arg(c.payType).arg(c.id));
        if (c.lentDays > 0) {
            serverSql(QStringLiteral("insert into fa_lend (lend_id, fa_asset_id, wkf_id, contract_price, contract_days, "
                                     "lend_state_id) values (%1, 1, %1, %2, %3, 2)")
                          .arg(c.id)
                          .arg(c.lentPrice)
                          .arg(c.lentDays));
            if (c.lentItem > 0)
                serverSql(QStringLiteral("insert into fa_lend_item (lend_item_id, lend_id, value) values (%1, %1, %2)")
                              .arg(c.id)
                              .arg(c.lentItem));
        }
        bool byItems = !c.byItems, rentShown = false, rentInFoot = false;
        QString hint = QStringLiteral("<not read>");
        open(c.id, false, [&](Tworkform_frm *w) {
            byItems = w->chk_print_by_items->isChecked();
            rentShown = !w->btn_rentcar->isHidden();
            // Among the commands at the foot, not loose over the window's head.
            const QLayout *foot = layoutHolding(w->layout(), w->b_ok1);
            rentInFoot = foot && foot == layoutHolding(w->layout(), w->btn_rentcar);
            hint = w->btn_rentcar->toolTip();
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(byItems, c.byItems);
        EXPECT_TRUE(rentShown);
        EXPECT_TRUE(rentInFoot);
        if (c.lentDays == 0) {
            EXPECT_TRUE(hint.isEmpty()) << hint.toStdString();
            continue;
        }
        EXPECT_TRUE(hint.contains(QString::number(c.lentPrice + c.lentItem))) << hint.toStdString();
        EXPECT_TRUE(hint.contains(QStringLiteral("%1 Nap").arg(c.lentDays), Qt::CaseInsensitive)) << hint.toStdString();
    }
    serverSql(QStringLiteral("delete from fa_lend_item where lend_item_id between %1 and %2")
                  .arg(kFirstOrder)
                  .arg(kLastOrder));
}

// A job whose net value passes 2,147,483,647 (a line of three thousand million) does not
// stop the order from opening: its net and gross come as they are.
TEST_F(WorkformOpeningTest, AnOrderWithALineBeyondTheIntegersOpensWithItsValues)
{
    login();
    seedWorkform(42120, site(), 4, {4}, 120,
                 QStringLiteral("update work_item set price = 3000000000 where job_id = 421201"));
    double net = 0, gross = 0;
    open(42120, false, [&](Tworkform_frm *w) {
        for (w->q_job->First(); !w->q_job->Eof(); w->q_job->Next())
            if (w->q_job->FieldByName(QStringLiteral("JOB_ID"))->AsInteger() == 421201) {
                net = w->q_job->FieldByName(QStringLiteral("NETTO"))->AsFloat();
                gross = w->q_job->FieldByName(QStringLiteral("BRUTTO"))->AsFloat();
            }
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(net, 3000000000.0);
    EXPECT_DOUBLE_EQ(gross, 3810000000.0);
}

// The site's switches: the satisfaction sheet for the Peugeot and Citroën workshops, the
// VAT summaries where the VAT is rounded at the end of the invoice; the fuel levels in every
// fuel box; the insurer searched after the typed characters like the customers.
TEST_F(WorkformOpeningTest, TheSitesSwitchesShowTheirCommands)
{
    const struct
    {
        const char *brand;
        bool vatAtEnd, satisfaction;
    } cases[] = {{"PEUGEOT", true, true}, {"FORD", false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.brand);
        serverSql(QStringLiteral("update system_params set flag = %1 where code = "
                                 "'invoice_tax_round_in_endofinvoice'")
                      .arg(c.vatAtEnd ? QStringLiteral("'y'") : QStringLiteral("null")));
        const auto flagBack = qScopeGuard([] {
            serverSql(QStringLiteral("update system_params set flag = null where code = "
                                     "'invoice_tax_round_in_endofinvoice'"));
        });
        login();
        const QString brandBefore = dm->CurrentBrandName();
        dm->SetCurrentBrand(dm->CurrentBrandId(), QString::fromLatin1(c.brand));
        const auto brandBack = qScopeGuard([&] { dm->SetCurrentBrand(dm->CurrentBrandId(), brandBefore); });
        seedWorkform(42105, site(), 4, {4}, 105);
        bool satisfaction = !c.satisfaction, customerVat = !c.vatAtEnd, insurerVat = !c.vatAtEnd;
        QStringList fuel, fordFuel, handOverFuel;
        int insurerSearch = -1, payerSearch = -1;
        open(42105, false, [&](Tworkform_frm *w) {
            satisfaction = !w->b_print_elegedett->isHidden();
            customerVat = !w->PayerSheet(1).vatSumButton->isHidden();
            insurerVat = !w->PayerSheet(4).vatSumButton->isHidden();
            for (const auto &[box, items] : {std::pair<QComboBox *, QStringList *>{w->ce_fuel_q, &fuel},
                                             {w->ce_fuel_q_1, &fordFuel},
                                             {w->ce_fuel_q_after_repair, &handOverFuel}})
                for (int i = 0; i < box->count(); ++i)
                    *items << box->itemText(i);
            insurerSearch = w->ce_insurance->AutoClickLength();
            payerSearch = w->ce_payer->AutoClickLength();
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(satisfaction, c.satisfaction);
        EXPECT_EQ(customerVat, c.vatAtEnd);
        EXPECT_EQ(insurerVat, c.vatAtEnd);
        EXPECT_EQ(fuel, (QStringList{QStringLiteral("Tartalék"), QStringLiteral("1/4"), QStringLiteral("1/2"),
                                     QStringLiteral("3/4"), QStringLiteral("Tele")}));
        EXPECT_EQ(fordFuel, fuel);
        EXPECT_EQ(handOverFuel, fuel);
        EXPECT_EQ(payerSearch, 3);
        EXPECT_EQ(insurerSearch, payerSearch);
        serverSql(QStringLiteral("delete from work_item where job_id in (select job_id from job where wkf_id = 42105)"));
        serverSql(QStringLiteral("delete from job where wkf_id = 42105"));
        serverSql(QStringLiteral("delete from workform where wkf_id = 42105"));
    }
}

// Opened to invoice at once, the bills are generated only when no job is left to divide
// among the payers: with one job still undivided nothing is billed, with every job on the
// customer's draft the order is billed as it opens.
TEST_F(WorkformOpeningTest, InvoicingAtOnceWaitsForEveryJobToBeDivided)
{
    login();
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(), [](QWidget *, int, bool) { return false; });
    const struct
    {
        int id, jobsOnDraft, invoices, status;
    } cases[] = {{42106, 1, 0, 9}, {42107, 2, 1, 12}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        seedWorkform(c.id, site(), 9, {9, 9}, c.id % 1000);
        // A first visit puts jobs on the customer's draft, which is kept for the next.
        int onDraft = -1;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_toinvoice);
            QCoreApplication::processEvents();
            Tworkform_frm::TPayerSheetView &sheet = w->PayerSheet(1);
            for (int i = 0; i < c.jobsOnDraft; ++i) {
                ASSERT_TRUE(w->btn_custpay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
                QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
            }
            if (sheet.payType->KeyValue().toInt() <= 0)
                sheet.payType->SetKeyValue(1);
            sheet.printAfterWrite->setChecked(false);
            onDraft = sheet.items->Active() ? sheet.items->RecordCount() : 0;
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(onDraft, 2 * c.jobsOnDraft) << "each job's name and its labour line";
        ASSERT_EQ(invoicesOf(c.id), 0);

        TWorkformOpenRequest request;
        request.workOrderId = c.id;
        request.modify = true;
        request.invoiceAtOnce = true;
        int toDivide = -1, status = 0;
        openRequest(request, [&](Tworkform_frm *w) {
            QCoreApplication::processEvents();
            toDivide = w->q_jobstodivide->Active() ? w->q_jobstodivide->RecordCount() : 0;
            status = w->State().status;
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(toDivide, 2 - c.jobsOnDraft);
        EXPECT_EQ(invoicesOf(c.id), c.invoices) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(lockCount(c.id), 0);
    }
}

// An order the diagnostic system still has to hear of (its button red) is sent when the
// window is left; closing comes after the window is hidden, so the panel counts as it was
// shown. An order without the pending mark is not sent again.
TEST_F(WorkformOpeningTest, LeavingAnOrderSendsItsPendingSynchronisation)
{
    serverSql(QStringLiteral("insert or ignore into installed_interface (name, method) values ('MercedesXentryDmsInterface', "
                             "'h1-42000')"));
    login();
    const struct
    {
        int id;
        bool pending;
    } cases[] = {{42108, true}, {42111, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        serverSql(QStringLiteral("insert into xentry_job (job_id, vin_number, creation_date, description, wkf_id) "
                                 "values ('J-%1', 'WF0XXXGCDX9876543', '2026-12-15 08:00', 'Teszt', %1)")
                      .arg(c.id));
        seedWorkform(c.id, site(), 2, {2}, c.id % 1000,
                     QStringLiteral("update workform set xentry_id = 'J-%1', need_sync = %2 where wkf_id = %1")
                         .arg(c.id)
                         .arg(c.pending ? QStringLiteral("'y'") : QStringLiteral("null")));
        bool red = !c.pending, panel = false;
        open(c.id, true, [&](Tworkform_frm *w) {
            waitForWorkers();
            panel = w->p_xentry->isVisibleTo(w);
            red = w->b_start_EPC->palette().color(QPalette::ButtonText) == QColor(255, 0, 0);
            s_server->requests(true);
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(panel);
        EXPECT_EQ(red, c.pending);
        QList<QJsonObject> atClose;
        for (const QJsonArray &params : qiro::test::paramsOf(s_server->requests(true),
                                                              QStringLiteral("MercedesXentryDmsInterface.send_work_order")))
            atClose << params.at(0).toObject();
        if (!c.pending) {
            EXPECT_TRUE(atClose.isEmpty());
            continue;
        }
        ASSERT_EQ(atClose.size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(atClose.first().value(QStringLiteral("proc_type")).toString(), QStringLiteral("transfer"));
        EXPECT_EQ(atClose.first().value(QStringLiteral("JobId")).toString(), QStringLiteral("J-%1").arg(c.id));
        EXPECT_EQ(atClose.first().value(QStringLiteral("wkfid")).toInt(), c.id);
        EXPECT_EQ(lockCount(c.id), 0);
    }
}

// A customer's order stepped from "Nyitott" without an estimate: the step is refused with
// the message, both editors of the estimate are marked required and the jobs' footer copy
// takes the focus on the jobs page; an estimate typed there is the order's, and the step
// then goes to the server. An estimate read shows in both editors.
TEST_F(WorkformOpeningTest, AMissingEstimateSendsTheUserToItsField)
{
    login();
    const struct
    {
        int id;
        double estimate;
        bool refused;
    } cases[] = {{42109, 0, true}, {42110, 80000, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        seedWorkform(c.id, site(), 2, {2}, c.id % 1000,
                     QStringLiteral("update job set orign_id = 1 where wkf_id = %1").arg(c.id));
        serverSql(QStringLiteral("update workform set est_price = %1 where wkf_id = %2").arg(c.estimate).arg(c.id));
        dialogs.clear();
        bool stepped = !c.refused, steppedAfterTyping = true, required = !c.refused, focused = !c.refused;
        double footerRead = -1;
        QWidget *page = nullptr, *footerPage = nullptr;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            auto *footer = w->findChild<TZCustomNumEdit *>(QStringLiteral("ce_estameted_price2"));
            ASSERT_NE(footer, nullptr) << "the jobs' footer has its editor of the estimate";
            footerRead = footer->Value();
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            QCoreApplication::processEvents();
            stepped = w->setstatus(3);
            QCoreApplication::processEvents();
            page = w->PageControl1->currentWidget();
            footerPage = w->pg_job_footer->currentWidget();
            focused = QApplication::focusWidget() == footer;
            TZCustomRequiredField *marker = GetRequiredField(w->ne_estameted_price);
            TZCustomRequiredField *footerMarker = GetRequiredField(footer);
            required = marker && marker->Required() && footerMarker && footerMarker->Required();
            if (c.refused) {
                EXPECT_EQ(page, w->ts_jobs);
                EXPECT_EQ(footerPage, w->jobssumtab);
                typeInto(footer, QStringLiteral("65000"));
                QTest::keyClick(footer, Qt::Key_Tab);
                EXPECT_EQ(w->ne_estameted_price->Value(), 65000);
                steppedAfterTyping = w->setstatus(3);
            }
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        const bool told = dialogs.messages().join(u'|').contains(QStringLiteral("Adja meg a becsült árat"));
        EXPECT_EQ(footerRead, c.estimate);
        EXPECT_EQ(told, c.refused) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(stepped, !c.refused) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(steppedAfterTyping) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(required, c.refused);
        EXPECT_EQ(focused, c.refused);
        EXPECT_EQ(serverValue(QStringLiteral("select wkstat_id || '|' || cast(est_price as integer) from workform "
                                             "where wkf_id = %1").arg(c.id)),
                  QStringLiteral("3|%1").arg(c.refused ? 65000 : 80000));
    }
}

// The jobs' footer carries the maximum price beside the estimate, the same value as the base
// page's; one below the estimate is refused there and keeps the focus.
TEST_F(WorkformOpeningTest, TheJobsFooterCarriesTheMaximumPriceAndRefusesOneBelowTheEstimate)
{
    login();
    seedWorkform(42115, site(), 3, {3}, 115);
    serverSql(QStringLiteral("update workform set est_price = 80000, max_price = 100000 where wkf_id = 42115"));
    dialogs.clear();
    double footerRead = -1, baseAfterTyping = -1;
    QString refusal;
    bool keptFocus = false;
    open(42115, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        QCoreApplication::processEvents();
        auto *footer = w->findChild<TZCustomNumEdit *>(QStringLiteral("ne_maxprice_2"));
        ASSERT_NE(footer, nullptr) << "the jobs' footer has its editor of the maximum price";
        ASSERT_TRUE(footer->isVisibleTo(w));
        footerRead = footer->Value();
        footer->setFocus();
        QIRO_WAIT_TRUE(footer->hasFocus(), 5000);
        const qsizetype before = dialogs.messages().size();
        typeInto(footer, QStringLiteral("50000"));
        QTest::keyClick(footer, Qt::Key_Tab);
        refusal = dialogs.messages().mid(before).join(u'|');
        keptFocus = QApplication::focusWidget() == footer;
        typeInto(footer, QStringLiteral("90000"));
        QTest::keyClick(footer, Qt::Key_Tab);
        baseAfterTyping = w->ne_maxprice->Value();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(footerRead, 100000);
    EXPECT_TRUE(refusal.contains(QStringLiteral("maximális ár")) || refusal.contains(QStringLiteral("Maximális ár")))
        << refusal.toStdString();
    EXPECT_TRUE(keptFocus);
    EXPECT_EQ(baseAfterTyping, 90000);
}

// The session keeps one repair-order window: an order opened from within the one it shows
// gets a window of its own, freed afterwards, while the kept one still holds its order
// under its lock; the kept window then serves the next opening, cleared for it.
TEST_F(WorkformOpeningTest, TheKeptWindowServesOneOrderAtATime)
{
    login();
    seedWorkform(42112, site(), 4, {4}, 112);
    seedWorkform(42113, site(), 4, {4, 4}, 113);
    TQiroSession windows(QStringLiteral("http://127.0.0.1:9/"), nullptr);
    const auto freeWindows = qScopeGuard([&] { windows.ClearForms(); });
    QPointer<Tworkform_frm> kept, inner;
    struct
    {
        bool listed = false, innerListed = true, innerShownOwnOrder = false, keptHoldsItsOrder = false;
        int keptLockDuringInner = -1, innerLock = -1, innerJobs = -1;
    } seen;
    const auto requestFor = [](int id) {
        TWorkformOpenRequest request;
        request.workOrderId = id;
        request.modify = true;
        return request;
    };
    TWorkformOpenRequest outer = requestFor(42112);
    {
        choosertest::OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
            kept = w;
            seen.listed = windows.FindForm(QStringLiteral("workform_frm")) == w;
            // The inner window is the modal one that is not the kept window (the opening
            // lets events through while the kept one is still the modal window).
            bool innerAnswered = false;
            QTimer nested;
            nested.setInterval(10);
            QObject::connect(&nested, &QTimer::timeout, [&] {
                auto *n = qobject_cast<Tworkform_frm *>(QApplication::activeModalWidget());
                if (!n || n == w)
                    return;
                nested.stop();
                innerAnswered = true;
                inner = n;
                seen.innerListed = n == kept;
                seen.innerShownOwnOrder = n->e_wkf_number->text() == QStringLiteral("MU-2026/000113");
                seen.innerLock = lockCount(42113);
                seen.innerJobs = n->q_job->Active() ? n->q_job->RecordCount() : 0;
                seen.keptHoldsItsOrder = w->State().workOrderId == 42112 &&
                                         w->e_wkf_number->text() == QStringLiteral("MU-2026/000112") &&
                                         w->q_job->Active() && w->q_job->RecordCount() == 1;
                seen.keptLockDuringInner = lockCount(42112);
                n->close();
            });
            nested.start();
            TWorkformOpenRequest second = requestFor(42113);
            Tworkform_frm::OpenWorkform(second, &windows);
            EXPECT_TRUE(innerAnswered);
            EXPECT_EQ(second.workOrderId, 42113);
            EXPECT_TRUE(inner.isNull()) << "the window of the inner opening is freed";
            EXPECT_EQ(lockCount(42113), 0);
            EXPECT_EQ(w->State().workOrderId, 42112);
            EXPECT_EQ(lockCount(42112), 1);
            w->close();
        });
        Tworkform_frm::OpenWorkform(outer, &windows);
        EXPECT_TRUE(driver.answered());
    }
    EXPECT_TRUE(seen.listed);
    EXPECT_FALSE(seen.innerListed);
    EXPECT_TRUE(seen.innerShownOwnOrder);
    EXPECT_EQ(seen.innerLock, 1);
    EXPECT_EQ(seen.innerJobs, 2);
    EXPECT_TRUE(seen.keptHoldsItsOrder);
    EXPECT_EQ(seen.keptLockDuringInner, 1);
    ASSERT_FALSE(kept.isNull()) << "the session keeps its window";
    EXPECT_FALSE(kept->isVisible());
    EXPECT_EQ(lockCount(42112), 0);

    // The kept window opens the next order, showing only that one.
    QPointer<Tworkform_frm> reused;
    QString number;
    int jobs = -1;
    TWorkformOpenRequest next = requestFor(42113);
    {
        choosertest::OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
            reused = w;
            number = w->e_wkf_number->text();
            jobs = w->q_job->Active() ? w->q_job->RecordCount() : 0;
            w->close();
        });
        Tworkform_frm::OpenWorkform(next, &windows);
    }
    EXPECT_EQ(reused.data(), kept.data());
    EXPECT_EQ(number, QStringLiteral("MU-2026/000113"));
    EXPECT_EQ(jobs, 2);
    EXPECT_EQ(lockCount(42113), 0);
}

// A new order from a prefix of the Ford format shows the Ford page instead of the vehicle
// group, hides the print box, and keeps the typed-in model closed to editing even after
// the window enables the vehicle panel for the new order; another prefix leaves it open.
// A prefix without a default status keeps the status 2 of a cleared window; every new
// order starts on its base data.
TEST_F(WorkformOpeningTest, ANewOrderTakesItsPrefixsFormatAndStatus)
{
    const auto copyPrefix = [](int id, const char *value, const char *status, const char *format) {
        serverSql(QStringLiteral(
                      "insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, def_inv_book_id, "
                      "def_store_book_id, inv_type_id, wptype_id, def_wkstat_id, tax_id, book_id, description, "
                      "format_system_type) select %1, '%2', site_id, movetype_id, in_out, def_inv_book_id, "
                      "def_store_book_id, inv_type_id, wptype_id, %3, tax_id, book_id, 'Munkalap %2', %4 "
                      "from prefix where prefix_id = 3")
                      .arg(id)
                      .arg(QLatin1String(value), QLatin1String(status), QLatin1String(format)));
    };
    copyPrefix(42301, "FH1", "3", "'F'");
    copyPrefix(42302, "NH1", "0", "null");
    const auto dropPrefixes = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from prefix where prefix_id in (42301, 42302)")); });
    login();
    const int prefixStatus =
        serverValue(QStringLiteral("select def_wkstat_id from prefix where prefix_id = 3")).toInt();
    const struct
    {
        const char *prefix;
        bool ford;
        int status;
    } cases[] = {{"FH1", true, 3}, {"MU", false, prefixStatus}, {"NH1", false, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prefix);
        TWorkformOpenRequest request;
        request.prefix = QString::fromLatin1(c.prefix);
        request.modify = true;
        bool closedModel = !c.ford, fordPage = !c.ford, vehicleGroup = c.ford, printBox = c.ford, editable = false,
             basePage = false;
        int status = -1;
        openRequest(request, [&](Tworkform_frm *w) {
            closedModel = w->ce_cartype_desc->SoftDisabled();
            fordPage = !w->pg_ford_data->isHidden();
            vehicleGroup = !w->gb_wkf_cardata->isHidden();
            printBox = !w->chk_print_by_items->isHidden();
            editable = !w->eb_vin->SoftDisabled();
            status = w->State().status;
            basePage = w->PageControl1->currentWidget() == w->ts_basedata;
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(editable) << "the new order's vehicle is typed in";
        EXPECT_EQ(closedModel, c.ford);
        EXPECT_EQ(fordPage, c.ford);
        EXPECT_EQ(vehicleGroup, !c.ford);
        EXPECT_EQ(printBox, !c.ford);
        EXPECT_EQ(status, c.status);
        EXPECT_TRUE(basePage);
    }
}

// To look at an order the right to change it is enough; without either right no window
// opens and the message names the right to look.
TEST_F(WorkformOpeningTest, ViewingNeedsEitherRightAndNamesTheViewRight)
{
    const QString user = serverValue(QStringLiteral("select user_id from users where username = 'kissa'"));
    const auto dropRight = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = %1 and function_code = 'workform_edit'")
                      .arg(user));
    });
    seedWorkform(42114, 1, 4, {4}, 114);
    const struct
    {
        bool editRight, shown;
    } cases[] = {{true, true}, {false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.editRight);
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = %1 and function_code = 'workform_edit'")
                      .arg(user));
        if (c.editRight)
            serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (%1, "
                                     "'workform_edit')")
                          .arg(user));
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        dialogs.clear();
        open(42114, false, nullptr);
        EXPECT_EQ(m_shown, c.shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(lockCount(42114), 0);
        if (c.shown)
            continue;
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_TRUE(dialogs.messages().last().contains(dm->GetRightMemo(QStringLiteral("workform_view"), QString(), 0,
                                                                        false)))
            << dialogs.messages().last().toStdString();
    }
}

// A new order offers the server's accessory catalogue by name, each with its id, for the
// accessories dialog.
TEST_F(WorkformOpeningTest, ANewOrderOffersTheAccessoryCatalogue)
{
    serverSql(QStringLiteral("insert into accessories (acc_id, code) values (42201, 'H1T')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ACCESSORIES', 1, 42201, ' Hólánc H1 ')"));
    const auto dropAccessory = qScopeGuard([] {
        serverSql(QStringLiteral("delete from params_name where table_id = 'ACCESSORIES' and record_id = 42201"));
        serverSql(QStringLiteral("delete from accessories where acc_id = 42201"));
    });
    login();
    TWorkformOpenRequest request;
    request.prefix = QStringLiteral("MU");
    request.modify = true;
    QStringList names;
    QList<int> ids;
    openRequest(request, [&](Tworkform_frm *w) {
        names = w->State().accessoryNames;
        ids = w->State().accessoryIds;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(names.size(), ids.size());
    const qsizetype at = names.indexOf(QStringLiteral("Hólánc H1"));
    ASSERT_GE(at, 0) << names.join(u'|').toStdString();
    EXPECT_EQ(ids.at(at), 42201);
}

} // namespace
