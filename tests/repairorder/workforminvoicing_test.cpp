// Invoicing the repair order against the reference server: the payer buttons put the jobs
// onto a draft per payer kind (refusing the jobs they may not take), "Generate Bills"
// writes the drafts as documents and closes the order, or refuses a draft it cannot bill;
// "Invoices" lists the documents and cancels one, which gives its jobs back to the order;
// "Visszanyitás" is refused while an invoice stands. Without a screen: the refusals of the
// payer buttons, the hand-discount margin, the insurer's share and the server error table.

#include "workformfixture.h"
#include "languagefilescope.h"
#include "base/clock.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "documents/prefixes/prefixchooser.h"
#include "framework/ui/globaldata.h"
#include "invoicing/cashdesk/cashdesk.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/items/sellitemeditors.h"
#include "invoicing/storno/stornomemo.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/core/invoicingrules.h"
#include "repairorder/core/payersheetrules.h"
#include "repairorder/jobs/svinvitem.h"
#include "repairorder/workform/servicememo.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/rpcdataset.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "shell/shareddatamod.h"
#include "vehicles/register/nextrevision.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <functional>
#include <QScopeGuard>
#include <QTabBar>
#include <QTimer>
#include <utility>

using namespace workformtest;
using namespace qiro::repairorder;

namespace {

// The rows of a dataset, 0 when it is closed.
int rowsOf(const TZRpcClientDBDataset *set)
{
    return set && set->Active() ? set->RecordCount() : 0;
}

TEST(InvoicingRules, PayerJobRefusals)
{
    const struct
    {
        TPayerJobFacts facts;
        int refusal;
    } cases[] = {
        {{1, 0, 3, 2, {}, false, 0, {}}, 0},
        {{1, 5, 3, 2, {}, false, 0, {}}, 1011241},     // already on a vehicle invoice
        {{1, 0, 4, 2, {}, false, 0, {}}, 1004878},     // origin 4
        {{1, 0, 3, 7, {}, true, 2, {}}, 1012954},      // the draft is another customer's
        {{1, 0, 3, 7, {}, false, 2, {}}, 0},           // an empty draft takes the job's customer
        // The gatherer draft's service product type (a name) differs.
        {{2, 0, 3, 2, QStringLiteral("Haszongépjármű"), true, 2, QStringLiteral("Személyautó")}, 1013139},
        {{2, 0, 3, 2, QStringLiteral("Személyautó"), true, 2, QStringLiteral("Személyautó")}, 0},
        {{10, 0, 3, 7, {}, true, 2, {}}, 0},           // the warranty customer's is not bound to a customer
        {{10, 1, 3, 7, {}, false, 0, {}}, 1011241},
        {{4, 1, 4, 7, {}, true, 2, {}}, 0},            // the insurer takes any job
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.facts.kind * 100 + c.refusal);
        EXPECT_EQ(PayerJobRefusal(c.facts), c.refusal);
    }
    EXPECT_TRUE(PayerButtonMovesAll(1, false, false)) << "the only payer button moves every job";
    EXPECT_FALSE(PayerButtonMovesAll(1, true, false));
    EXPECT_TRUE(PayerButtonMovesAll(6, true, true));
    EXPECT_FALSE(PayerButtonMovesAll(10, true, true)) << "the warranty customer ignores Minden job";
    EXPECT_TRUE(PayerButtonMovesAll(10, false, false)) << "no other payer: the warranty customer takes every job";
}

TEST(InvoicingRules, MarginShareAndServerErrors)
{
    const struct
    {
        double store, quantity, value;
        int itemType;
        double minimum;
        bool ok;
    } margins[] = {{100, 2, 210, 1, 10, false}, {100, 2, 220, 1, 10, true}, {100, 2, 210, 2, 10, true},
                   {0, 2, 210, 1, 10, true},    {100, 0, 0, 1, 10, true},   {33.33, 3, 109.989, 1, 10, true}};
    for (const auto &m : margins) {
        SCOPED_TRACE(m.value);
        EXPECT_EQ(HandDiscountMarginOk(m.store, m.quantity, m.value, m.itemType, m.minimum), m.ok);
    }
    EXPECT_FALSE(InsurerShareWithinGross(100, 50, 27, 150));
    EXPECT_TRUE(InsurerShareWithinGross(100, 50, 0, 150));
    EXPECT_TRUE(InsurerShareWithinGross(-100, -50, 0, -150)) << "a credit compares absolute values";
    EXPECT_EQ(InvoicingErrorRule(-20006).textId, 1011547);
    EXPECT_EQ(InvoicingErrorRule(-20006).show, TOraShow::Formatted);
    EXPECT_EQ(InvoicingErrorRule(-20100).show, TOraShow::Plain);
    EXPECT_EQ(InvoicingErrorRule(100).show, TOraShow::Online);
    EXPECT_EQ(InvoicingErrorRule(-20001).show, TOraShow::None) << "an unknown code passes on";
    EXPECT_EQ(StornoErrorRule(100, false).show, TOraShow::None) << "only the invoice storno reports online";
    EXPECT_EQ(StornoErrorRule(100, true).show, TOraShow::Online);
    EXPECT_EQ(JobToDraftErrorRule(-20333).textId, 1012066);
    const struct
    {
        double gross, taxRate, constant;
        int decimals;
        double net, vat;
    } splits[] = {{12700, 27, 0, 0, 10000, 2700},
                  {12700, 27, 0.2126, 0, 10000, 2700},
                  {5000, 0, 0, 0, 5000, 0},
                  {100, 27, 0, 2, 78.74, 21.26}};
    for (const auto &d : splits) {
        SCOPED_TRACE(d.gross + d.constant);
        const TDepositSplit split = DepositVatSplit(d.gross, d.taxRate, d.constant, d.decimals);
        EXPECT_DOUBLE_EQ(split.net, d.net);
        EXPECT_DOUBLE_EQ(split.vat, d.vat);
    }
}

// The VAT an insured customer may not reclaim, and the franchise it leaves.
TEST(InvoicingRules, VatReclaimShare)
{
    const struct
    {
        int choice;
        double gross, net, customerPercent, minFranchise, minShare;
        double percent, share, franchise;
    } cases[] = {
        {2, 1270, 1000, 0, 50, 10, 100, 270, 100},       // in full: 10 % of 1000 beats 50
        {2, 1270, 1000, 0, 150, 10, 100, 270, 150},      // the minimum beats the share
        {1, 1270, 1000, 50, 0, 10, 50, 135, 113.5},      // in part: half the VAT, 10 % of 1135
        {1, 1270.01, 1000, 33.333, 0, 0, 33.333, 90, 0}, // rounded to the amount decimals
        {0, 1270, 1000, 50, 0, 10, 0, 0, 127},           // none: all the VAT stays the insurer's base
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.choice);
        const TVatReclaim r =
            VatReclaimShare(c.choice, c.gross, c.net, c.customerPercent, c.minFranchise, c.minShare, 2);
        EXPECT_DOUBLE_EQ(r.percent, c.percent);
        EXPECT_DOUBLE_EQ(r.share, c.share);
        EXPECT_DOUBLE_EQ(r.franchise, c.franchise);
    }
}

TEST(InvoicingRules, SheetTotalsAndDeadlines)
{
    const QList<TSheetItem> items = {
        {8, 8, 1, {}, 0, 0, 0},               // the job's name
        {1, 1, 0, {}, 1000, 1270, 2},         // part
        {2, 1, 0, {}, 333.33, 423.33, 1.5},   // labour
        {2, 1, 0, {}, 333.34, 423.34, 0.5},
        {4, 1, 0, QStringLiteral("P"), 500, 635, 1}, // subcontracted, shown as part
        {3, 1, 100, {}, 200, 200, 1},         // authority fee
        {9, 1, 0, {}, 50, 63.5, 1},           // other cost
    };
    const TSheetTotals t = SheetTotals(items, true);
    EXPECT_DOUBLE_EQ(t.net[0], 1500);
    EXPECT_DOUBLE_EQ(t.net[1], 666.67);
    EXPECT_DOUBLE_EQ(t.net[2], 50);
    EXPECT_DOUBLE_EQ(t.net[3], 2216.67);
    EXPECT_DOUBLE_EQ(t.gross[3], 2815.17);
    EXPECT_DOUBLE_EQ(t.hours, 2);
    EXPECT_DOUBLE_EQ(t.fees, 200) << "fees are apart from the other costs";
    EXPECT_DOUBLE_EQ(t.subcontract, 500);
    EXPECT_EQ(t.billableItems, 6);
    EXPECT_DOUBLE_EQ(SheetTotals(items, false).hours, 0);
    const struct
    {
        int days, prefixSetting, prefixDeadline, customerDeadline;
        bool customerPasses, accepted;
        int daysAfter, textId;
    } deadlines[] = {
        {8, 2, 8, 30, true, true, 8, 0},       // equal to the prefix's days
        {9, 2, 8, 30, true, false, 8, 1012984}, // one day more is set back
        {40, 0, 0, 30, false, false, 30, 0},   // the customer's check refuses
        {20, 0, 0, 30, true, true, 20, 0},
    };
    for (const auto &d : deadlines) {
        SCOPED_TRACE(d.days);
        const TDeadlineVerdict v = VerifyDeadline(d.days, d.prefixSetting, d.prefixDeadline, d.customerDeadline,
                                                  d.customerPasses);
        EXPECT_EQ(v.accepted, d.accepted);
        EXPECT_EQ(v.days, d.daysAfter);
        EXPECT_EQ(v.textId, d.textId);
    }
}

class WorkformInvoicingTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    static void showToInvoice(Tworkform_frm *w)
    {
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        QCoreApplication::processEvents();
    }

    // The payer sheet's pay type and a deadline, as a user chooses them before billing.
    static void fillCustomerSheet(Tworkform_frm *w)
    {
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(1);
        if (v.payType->KeyValue().toInt() <= 0)
            v.payType->SetKeyValue(1);
    }

    QString shownSince(qsizetype before) const { return dialogs.messages().mid(before).join(u'|'); }

    // An invoice of the repair order `id` performed yesterday, a day its store has closed since,
    // with one line: a part (`part`) or labour. The store's closing lasts as long as the guard.
    [[nodiscard]] static auto invoiceInAClosedStorePeriod(int id, bool part)
    {
        const int invoice = id * 10, line = id * 100 + 1, job = id * 10 + 1;
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                                 "perform_date, vat_date, wkf_id, inv_year, to_pay, inv_value, wptype_id, paytype_id, rate) "
                                 "values (%3, 1, 'SZ', 2, 'SZ-%1/%3', '%2', '%2', '%2', %4, %1, 12700, 10000, 1, 1, 1)")
                      .arg(qiro::ClockToday().year())
                      .arg(clockDay(-1))
                      .arg(invoice)
                      .arg(id));
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, art_name, quantity, "
                                 "price, netto, tax_value, curr_netto, curr_vat, tax_rate, job_id) values (%1, %2, 1, 1, "
                                 "%3, '%4', 1, 10000, 10000, 2700, 10000, 2700, 27, %5)")
                      .arg(line)
                      .arg(invoice)
                      .arg(part ? QStringLiteral("(select min(art_id) from article)") : QStringLiteral("null"),
                           part ? QStringLiteral("Fékbetét") : QStringLiteral("Munkadíj A"))
                      .arg(job));
        serverSql(QStringLiteral("insert into store_close_head (store_close_id, stock_id, close_date) values (%1, 1, '%2')")
                      .arg(id)
                      .arg(clockDay(-1)));
        return qScopeGuard(
            [id] { serverSql(QStringLiteral("delete from store_close_head where store_close_id = %1").arg(id)); });
    }
};

TEST_F(WorkformInvoicingTest, CustomerPayThenGenerateBillsWritesTheInvoiceAndAStornoGivesTheJobsBack)
{
    login();
    seedWorkform(12961, site(), 9, {9, 9}, 961);
    // The invoice print marks what it printed as the real one does.
    QList<int> printed;
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(), [&](QWidget *, int id, bool) {
        printed << id;
        serverSql(QStringLiteral("update invoice set print_count = print_count + 1 where inv_id = %1").arg(id));
        return true;
    });
    struct
    {
        int toDivideBefore = -1, toDivideBetween = -1, toDivideAfter = -1, sheetRows = -1, listed = -1, toDivideAfterStorno = -1;
        bool onInvoices = false, stornoEnabled = false, backOnSheets = false;
        int statusAfterBills = 0, statusAfterStorno = 0;
        double sumGross = 0, labourNet = 0;
        int printedAfterBills = -1, printedAfterRefresh = -1, printedBeforeList = -1;
        QList<int> printedAfterList;
    } seen;
    open(12961, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        ASSERT_TRUE(w->q_jobstodivide->Active());
        seen.toDivideBefore = w->q_jobstodivide->RecordCount();
        ASSERT_TRUE(w->btn_custpay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        // Another payer button is offered: one press moves the current job only, with
        // "Minden job" the rest follow.
        ASSERT_TRUE(w->btn_selfpay->isEnabled() || w->btn_inspay->isEnabled());
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        seen.toDivideBetween = rowsOf(w->q_jobstodivide);
        QTest::mouseClick(w->chk_all_job, Qt::LeftButton, {}, QPoint(4, w->chk_all_job->height() / 2));
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        seen.toDivideAfter = rowsOf(w->q_jobstodivide);
        seen.sheetRows = rowsOf(w->PayerSheet(1).items);
        auto *sumGross = w->findChild<TZCustomNumEdit *>(QStringLiteral("ne_custpay_sum_brutto"));
        auto *labourNet = w->findChild<TZCustomNumEdit *>(QStringLiteral("ne_custpay_lab_netto"));
        ASSERT_TRUE(sumGross && labourNet);
        seen.sumGross = sumGross->Value();
        seen.labourNet = labourNet->Value();
        fillCustomerSheet(w);
        w->PayerSheet(1).printAfterWrite->setChecked(true);
        ASSERT_TRUE(w->btn_szamlaz->isEnabled());
        QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
        seen.printedAfterBills = int(printed.size());
        // The refresh button never prints.
        QTest::mouseClick(w->b_refresh_invoices, Qt::LeftButton);
        seen.printedAfterRefresh = int(printed.size());
        seen.statusAfterBills = w->State().status;
        seen.onInvoices = w->PageControl1->currentWidget() == w->ts_invoices;
        seen.listed = rowsOf(w->q_invoices);
        seen.stornoEnabled = w->btn_inv_storno->isEnabled();
        if (!seen.stornoEnabled)
            return;
        dialogs.answerNext(mrYes);
        choosertest::OnModal<Tstornol_memo_frm> memo([](Tstornol_memo_frm *m) {
            m->Edit1->setText(QStringLiteral("Téves számla"));
            QTest::mouseClick(m->bOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_inv_storno, Qt::LeftButton);
        EXPECT_TRUE(memo.answered());
        seen.statusAfterStorno = w->State().status;
        seen.backOnSheets = w->PageControl1->currentWidget() == w->ts_toinvoice;
        seen.toDivideAfterStorno = rowsOf(w->q_jobstodivide);
        // The cancellation, never printed, is printed as the invoice was when the documents
        // are listed again.
        seen.printedBeforeList = int(printed.size());
        w->PageControl1->setCurrentWidget(w->ts_invoices);
        QCoreApplication::processEvents();
        seen.printedAfterList = printed;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    const std::string shown = dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(seen.toDivideBefore, 2);
    EXPECT_EQ(seen.toDivideBetween, 1);
    EXPECT_EQ(seen.toDivideAfter, 0) << shown;
    EXPECT_EQ(seen.sheetRows, 4) << "each job's name and its labour line";
    EXPECT_DOUBLE_EQ(seen.sumGross, 25400);
    EXPECT_DOUBLE_EQ(seen.labourNet, 20000);
    EXPECT_EQ(seen.statusAfterBills, 12) << shown;
    EXPECT_TRUE(seen.onInvoices);
    EXPECT_EQ(seen.listed, 1);
    EXPECT_EQ(seen.printedAfterBills, 1) << "the customer's box prints the new invoice once";
    EXPECT_EQ(seen.printedAfterRefresh, 1);
    ASSERT_TRUE(seen.stornoEnabled) << shown;
    EXPECT_EQ(seen.statusAfterStorno, 4) << shown;
    EXPECT_TRUE(seen.backOnSheets);
    EXPECT_EQ(seen.toDivideAfterStorno, 2) << "the cancelled invoice's jobs are to divide again";
    EXPECT_EQ(seen.printedBeforeList, 1) << "the cancellation is listed without printing";
    const QString stornoId = serverValue(QStringLiteral("select inv_id from invoice where wkf_id = 12961 and "
                                                        "stornoflag = 's'"));
    EXPECT_EQ(seen.printedAfterList, (QList<int>{printed.value(0), stornoId.toInt()})) << shown;
    // The invoice as written and its negated copy.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '/' || sum(to_pay) from invoice where wkf_id = 12961")),
              QStringLiteral("2/0"));
    EXPECT_EQ(serverValue(QStringLiteral("select to_pay || '/' || prefix || '/' || cus_id || '/' || (inv_st_id > "
                                         "inv_id) from invoice where wkf_id = 12961 and stornoflag is null")),
              QStringLiteral("25400/SZ/2/1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from inv_item i join invoice v on v.inv_id = i.inv_id "
                                         "where v.wkf_id = 12961 and v.stornoflag is null")),
              QStringLiteral("4"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where original_id = 12961")),
              QStringLiteral("0"))
        << "the billed draft is gone";
    EXPECT_EQ(serverValue(QStringLiteral("select wkstat_id from workform where wkf_id = 12961")), QStringLiteral("4"));
    EXPECT_EQ(lockCount(12961), 0);
}

// What the payer buttons refuse, and what Generate Bills refuses of a draft: nothing is
// written, the message names why.
TEST_F(WorkformInvoicingTest, RefusedJobsAndDraftsWriteNothing)
{
    login();
    // A job of origin 4 is never billed.
    seedWorkform(12962, site(), 9, {9}, 962, QStringLiteral("update job set orign_id = 4 where wkf_id = 12962"));
    qsizetype before = dialogs.messages().size();
    open(12962, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        ASSERT_EQ(rowsOf(w->q_jobstodivide), 1);
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        EXPECT_EQ(rowsOf(w->q_jobstodivide), 1);
    });
    ASSERT_TRUE(m_shown);
    EXPECT_TRUE(shownSince(before).contains(QStringLiteral("nem számlázható"))) << shownSince(before).toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where original_id = 12962")),
              QStringLiteral("0"));

    // Drafts Generate Bills refuses: only authority fees, only text lines.
    const struct
    {
        int id;
        const char *items;
        const char *message;
        // What the server marked on the lines afterwards.
        const char *marks = nullptr;
    } drafts[] = {
        {12963, "(129631, 12963, 1, 1, 'Környezetvédelmi díj', 1, 1000, 1000, 0, 3, 1, 0, 1000, 100)", "hatósági díj"},
        {12964, "(129641, 12964, 1, 1, 'Csak szöveg', 0, 0, 0, 27, 8, 8, 0, 0, 1)", "nem található"},
        {12977, "(129771, 12977, 1, 1, 'Fékbetét', 1, 8000, 8000, 27, 1, 1, 2160, 8000, 0)", "Hibás tétel",
         "update move_temp_item set verify = -1 where temp_id = 129771"},
    };
    for (const auto &d : drafts) {
        SCOPED_TRACE(d.id);
        seedWorkform(d.id, site(), 9, {9}, d.id % 1000);
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, original_id, "
                                 "service_type, customer, rate, paytype_id, cre_date, perform_date, vat_date, deadline) "
                                 "values (%1, 3, 'MU', %2, %1, 1, 2, 1, 1, '%3', '%3', '%3', '%4')")
                      .arg(d.id)
                      .arg(qiro::ClockToday().year())
                      .arg(clockDay(), clockDay(8)));
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                                 "quantity, price, value, tax_rate, witype_id, itemtype, tax_value, curr_netto, menutype) "
                                 "values %1")
                      .arg(QString::fromUtf8(d.items)));
        if (d.marks)
            serverSql(QString::fromUtf8(d.marks));
        before = dialogs.messages().size();
        open(d.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            showToInvoice(w);
            ASSERT_EQ(rowsOf(w->PayerSheet(1).items), 1);
            fillCustomerSheet(w);
            QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
            EXPECT_EQ(w->State().status, 9);
            EXPECT_EQ(w->PageControl1->currentWidget(), w->ts_toinvoice);
        });
        ASSERT_TRUE(m_shown);
        EXPECT_TRUE(shownSince(before).contains(QString::fromUtf8(d.message))) << shownSince(before).toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where wkf_id = %1").arg(d.id)),
                  QStringLiteral("0"));
    }
}

// Reopening is refused while an invoice of the order stands, with its number; once it is
// cancelled the order goes back to work.
TEST_F(WorkformInvoicingTest, ReopeningWaitsForTheInvoicesToBeCancelled)
{
    login();
    seedWorkform(12965, site(), 12, {12}, 965);
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, wkf_id, to_pay, inv_value, wptype_id) values (129650, 1, 'MU', 2, "
                             "'MU-2026/129650', '2026-12-18 00:00:00', '2026-12-18 00:00:00', 12965, 12700, 10000, 1)"));
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled);
        if (cancelled) {
            serverSql(QStringLiteral("update invoice set inv_st_id = 999999 where inv_id = 129650"));
            // A customer draft the order still holds: its address is shown until the reopening.
            serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, "
                                     "original_id, service_type, customer, rate, paytype_id, cre_date, perform_date, "
                                     "vat_date, deadline) values (129651, 3, 'MU', %1, 12965, 1, 2, 1, 1, '%2', '%2', "
                                     "'%2', '%3')")
                          .arg(qiro::ClockToday().year())
                          .arg(clockDay(), clockDay(8)));
        }
        const qsizetype before = dialogs.messages().size();
        int status = 0;
        QWidget *page = nullptr, *invoices = nullptr, *jobs = nullptr;
        QString addressBefore, addressAfter;
        open(12965, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            ASSERT_TRUE(w->btn_visszanyit->isEnabled());
            if (cancelled)
                showToInvoice(w);
            addressBefore = w->PayerSheet(1).address->toPlainText();
            QTest::mouseClick(w->btn_visszanyit, Qt::LeftButton);
            addressAfter = w->PayerSheet(1).address->toPlainText();
            status = w->State().status;
            page = w->PageControl1->currentWidget();
            invoices = w->ts_invoices;
            jobs = w->ts_jobs;
        });
        ASSERT_TRUE(m_shown);
        const QString shown = shownSince(before);
        if (!cancelled) {
            EXPECT_TRUE(shown.contains(QStringLiteral("MU-2026/129650"))) << shown.toStdString();
            EXPECT_EQ(status, 12);
            EXPECT_EQ(page, invoices);
            EXPECT_EQ(serverValue(QStringLiteral("select wkstat_id from workform where wkf_id = 12965")),
                      QStringLiteral("12"));
        } else {
            EXPECT_EQ(status, 4) << shown.toStdString();
            EXPECT_EQ(page, jobs);
            EXPECT_FALSE(addressBefore.isEmpty());
            EXPECT_TRUE(addressAfter.isEmpty()) << addressAfter.toStdString();
            EXPECT_EQ(serverValue(QStringLiteral("select wkstat_id from workform where wkf_id = 12965")),
                      QStringLiteral("4"));
        }
        EXPECT_EQ(lockCount(12965), 0);
    }
}

// The insurer sheet's deadline within the days its prefix allows: one day more is set back
// with the message, the prefix's days are kept.
TEST_F(WorkformInvoicingTest, TheDeadlineStaysWithinThePrefixsDays)
{
    login();
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id) values (12966, "
                             "'MP9', %1, 30), (12967, 'BZ9', %1, 10)")
                  .arg(site()));
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, wptype_id, item_prefix_id, default_paytype_id, "
                             "def_deadline) values (12966, 4, 12967, 2, 8)"));
    seedWorkform(12966, site(), 9, {9}, 966, QStringLiteral("update workform set wkf_prefix = 'MP9' where wkf_id = 12966"));
    const qsizetype before = dialogs.messages().size();
    int setBack = -1, kept = -1, daysAfter = -1;
    open(12966, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(4);
        w->pg_jobs_to_inv->setCurrentWidget(v.page);
        ASSERT_EQ(v.deadlineDays, 8);
        const QDate issued = WfDateTime(v.creDate, nullptr).date();
        ASSERT_TRUE(issued.isValid());
        for (const int days : {9, 8}) {
            v.deadline->setFocus();
            WfSetDate(v.deadline, QDateTime(issued.addDays(days), QTime()));
            v.prefix->setFocus();
            QCoreApplication::processEvents();
            (days == 9 ? setBack : kept) = int(issued.daysTo(WfDateTime(v.deadline, nullptr).date()));
        }
        daysAfter = v.deadlineDays;
    });
    ASSERT_TRUE(m_shown);
    const QString shown = shownSince(before);
    EXPECT_EQ(shown.count(QStringLiteral("prefixben")), 1) << shown.toStdString();
    EXPECT_EQ(setBack, 8) << "set back to the prefix's days";
    EXPECT_EQ(kept, 8);
    EXPECT_EQ(daysAfter, 8);
}

// The active sheet's line changed in the service invoice item dialog re-totals the sheet;
// Delete drops the whole draft and frees its jobs.
TEST_F(WorkformInvoicingTest, ALineIsChangedInItsDialogAndDeleteDropsTheDraft)
{
    login();
    seedWorkform(12968, site(), 9, {9}, 968);
    double grossBefore = 0, grossAfter = 0;
    int toDivideAfterDelete = -1, slotAfterDelete = -1;
    bool dialogShown = false;
    open(12968, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(1);
        ASSERT_EQ(rowsOf(v.items), 2);
        auto *sumGross = w->findChild<TZCustomNumEdit *>(QStringLiteral("ne_custpay_sum_brutto"));
        grossBefore = sumGross->Value();
        // The labour line, not the job's name.
        ASSERT_TRUE(v.items->Locate(QStringLiteral("WITYPE_ID"), 2, 0));
        choosertest::OnModal<Tservice_invitem_frm> dialog([&](Tservice_invitem_frm *d) {
            dialogShown = true;
            d->ne_price->SetValue(20000);
            d->ne_priceExit();
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->btn_modify_invitem, Qt::LeftButton);
        grossAfter = sumGross->Value();
        // The whole draft goes by its job's line.
        ASSERT_TRUE(v.items->Locate(QStringLiteral("itemtype"), 8, 0));
        QTest::mouseClick(w->btn_delete_invitem, Qt::LeftButton);
        toDivideAfterDelete = rowsOf(w->q_jobstodivide);
        slotAfterDelete = w->State().sheets[1].tempHeadId;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogShown);
    EXPECT_DOUBLE_EQ(grossBefore, 12700);
    EXPECT_DOUBLE_EQ(grossAfter, 25400) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(toDivideAfterDelete, 1);
    EXPECT_EQ(slotAfterDelete, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where original_id = 12968")),
              QStringLiteral("0"));
}

// Crediting an invoice item by item: "Jóváírás" makes its credit draft and the window
// corrects it, the line taken goes onto the draft negated, Generate Bills writes the
// correcting invoice and marks the original as corrected.
TEST_F(WorkformInvoicingTest, AnInvoiceIsCreditedLineByLine)
{
    login();
    seedWorkform(12969, site(), 12, {12, 12}, 969);
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(), [](QWidget *, int, bool) { return false; });
    // Issued today: its credit falls within the days allowed between performance and issue.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, vat_date, wkf_id, inv_year, to_pay, inv_value, wptype_id, paytype_id, rate) "
                             "values (129690, 1, 'SZ', 2, 'SZ-%1/129690', '%2', '%2', '%2', 12969, %1, 25400, 20000, "
                             "1, 1, 1)")
                  .arg(qiro::ClockToday().year())
                  .arg(clockDay()));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, price, "
                             "netto, tax_value, curr_netto, curr_vat, tax_rate, job_id) values (1296901, 129690, 1, 1, "
                             "'Munkadíj A', 1, 10000, 10000, 2700, 10000, 2700, 27, 129691), (1296902, 129690, 1, 2, "
                             "'Munkadíj B', 1, 10000, 10000, 2700, 10000, 2700, 27, 129692), (1296903, 129690, 8, "
                             "3, 'Megjegyzés', 0, 0, 0, 0, 0, 0, 0, 129692)"));
    struct
    {
        bool stornoMode = false, okShown = false, listDisabled = false, creditEnabled = false;
        bool okOnText = true, okOnLine = false;
        bool billsEnabled = false, reopenShown = true, onSheets = false;
        QString billsTip;
        int draftRows = -1, statusMode = -1;
    } seen;
    open(12969, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_invoices);
        QCoreApplication::processEvents();
        ASSERT_EQ(rowsOf(w->q_invoices), 1);
        seen.creditEnabled = w->btn_jovair->isEnabled();
        if (!seen.creditEnabled)
            return;
        QTest::mouseClick(w->btn_jovair, Qt::LeftButton);
        seen.stornoMode = w->State().reversalMode;
        seen.okShown = !w->b_ok->isHidden();
        seen.listDisabled = !w->gr_invoices->isEnabled();
        ASSERT_EQ(rowsOf(w->q_invitem), 3);
        // A text line is not credited.
        ASSERT_TRUE(w->q_invitem->Locate(QStringLiteral("temp_id"), 1296903, 0));
        seen.okOnText = w->b_ok->isEnabled();
        ASSERT_TRUE(w->q_invitem->Locate(QStringLiteral("temp_id"), 1296902, 0));
        seen.okOnLine = w->b_ok->isEnabled();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        // The same line is taken once.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        seen.draftRows = rowsOf(w->PayerSheet(1).items);
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        QCoreApplication::processEvents();
        seen.onSheets = w->PageControl1->currentWidget() == w->ts_toinvoice;
        fillCustomerSheet(w);
        // The invoiced order's correction is written by Generate Bills, which the window
        // offers for it; the order is not reopened for it.
        seen.billsEnabled = w->btn_szamlaz->isEnabled();
        seen.reopenShown = !w->btn_visszanyit->isHidden();
        seen.billsTip = w->btn_szamlaz->toolTip();
        if (!seen.billsEnabled)
            return;
        QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
        seen.statusMode = w->State().reversalMode ? 1 : 0;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    const std::string shown = dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(seen.creditEnabled);
    EXPECT_TRUE(seen.stornoMode);
    EXPECT_TRUE(seen.okShown);
    EXPECT_FALSE(seen.okOnText);
    EXPECT_TRUE(seen.okOnLine);
    EXPECT_TRUE(seen.listDisabled);
    EXPECT_EQ(seen.draftRows, 1) << shown;
    EXPECT_FALSE(seen.reopenShown);
    EXPECT_TRUE(seen.onSheets);
    ASSERT_TRUE(seen.billsEnabled) << seen.billsTip.toStdString() << shown;
    EXPECT_EQ(seen.statusMode, 0) << shown;
    EXPECT_EQ(serverValue(QStringLiteral("select to_pay || '/' || stornoflag || '/' || original_inv_id from invoice "
                                         "where wkf_id = 12969 and inv_id <> 129690")),
              QStringLiteral("-12700/h/129690"))
        << shown;
    // The original names its correcting invoice (whose key the invoice sequence gives).
    EXPECT_EQ(serverValue(QStringLiteral("select inv_std_id = (select inv_id from invoice where wkf_id = 12969 and "
                                         "inv_id <> 129690) from invoice where inv_id = 129690")),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where original_id = 12969")),
              QStringLiteral("0"));
}

namespace {

// The correction of the repair order's one invoice, its line taken, written by Generate
// Bills: whether the window left the correction mode (the correction was written).
bool writeTheCorrection(Tworkform_frm *w)
{
    EXPECT_TRUE(qiro::test::showAndActivate(w));
    w->PageControl1->setCurrentWidget(w->ts_invoices);
    QCoreApplication::processEvents();
    EXPECT_EQ(rowsOf(w->q_invoices), 1);
    if (!w->btn_jovair->isEnabled())
        return false;
    QTest::mouseClick(w->btn_jovair, Qt::LeftButton);
    if (!w->State().reversalMode || rowsOf(w->q_invitem) != 1)
        return false;
    QTest::mouseClick(w->b_ok, Qt::LeftButton);
    w->PageControl1->setCurrentWidget(w->ts_toinvoice);
    QCoreApplication::processEvents();
    Tworkform_frm::TPayerSheetView &v = w->PayerSheet(1);
    if (v.payType->KeyValue().toInt() <= 0)
        v.payType->SetKeyValue(1);
    if (!w->btn_szamlaz->isEnabled())
        return false;
    QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
    return !w->State().reversalMode;
}

} // namespace

// A correction that gives a part back into a closed store period is refused in the user's
// words, as a refusal: the message closing by its time sends no error report to the
// developers, and nothing is written.
TEST_F(WorkformInvoicingTest, ACorrectionInAClosedStorePeriodIsRefusedNotReportedAsAnError)
{
    login();
    seedWorkform(12944, site(), 12, {12}, 944);
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(), [](QWidget *, int, bool) { return false; });
    const auto reopenStore = invoiceInAClosedStorePeriod(12944, true);
    // What the program does when a message closes by its time with the report flag set.
    TZGlobalData *global = TZGlobalData::Instance();
    ASSERT_TRUE(global);
    int reports = 0;
    const std::function<void()> previousReport = std::exchange(global->OnTimeoutReport, [&] { ++reports; });
    // A message that closes by itself is shown and its time runs out at once; the others are
    // answered as the recorder answers them.
    const qiro::MessageDialogHook recorder = qiro::SetMessageDialogHook({});
    int timedOut = 0;
    qiro::SetMessageDialogHook([&](const qiro::MessageDialogRecord &r) -> std::optional<int> {
        const std::optional<int> answer = recorder(r);
        if (!r.Form || !r.Form->CloseTimer())
            return answer;
        ++timedOut;
        r.Form->CloseTimer()->start(0);
        return std::nullopt;
    });
    const auto restore = qScopeGuard([&] {
        qiro::SetMessageDialogHook(recorder);
        global->OnTimeoutReport = previousReport;
    });
    bool written = true;
    open(12944, true, [&](Tworkform_frm *w) { written = writeTheCorrection(w); });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    const QString shown = dialogs.messages().join(u'|');
    EXPECT_TRUE(shown.contains(QStringLiteral("lezárt raktári időszakba esik"))) << shown.toStdString();
    EXPECT_EQ(timedOut, 1) << shown.toStdString();
    EXPECT_EQ(reports, 0) << "a refusal is no error of the program to report";
    EXPECT_FALSE(written);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where wkf_id = 12944")), QStringLiteral("1"));
}

// A correction of labour only moves no part: a closed store period does not hold it back.
TEST_F(WorkformInvoicingTest, ALabourCorrectionInAClosedStorePeriodIsWritten)
{
    login();
    seedWorkform(12941, site(), 12, {12}, 941);
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(), [](QWidget *, int, bool) { return false; });
    const auto reopenStore = invoiceInAClosedStorePeriod(12941, false);
    bool written = false;
    open(12941, true, [&](Tworkform_frm *w) { written = writeTheCorrection(w); });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    const std::string shown = dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(written) << shown;
    EXPECT_EQ(serverValue(QStringLiteral("select to_pay || '/' || stornoflag from invoice where wkf_id = 12941 and "
                                         "inv_id <> 129410")),
              QStringLiteral("-12700/h"))
        << shown;
}

// "cancel" drops the credit draft of the sheet in front only: from the customer's sheet
// its draft goes; from another sheet the customer's draft stays. Either way the window
// leaves the correction.
TEST_F(WorkformInvoicingTest, CancelDropsTheCreditDraftOfTheSheetInFront)
{
    login();
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(), [](QWidget *, int, bool) { return false; });
    const struct
    {
        int id, frontKind;
        const char *draftsLeft;
    } cases[] = {{12991, 1, "0"}, {12992, 6, "1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        // The written invoice takes an id below those the server hands out, so that no invoice
        // an earlier case billed has taken it.
        const int invoiceId = 50000 + c.id;
        seedWorkform(c.id, site(), 12, {12}, c.id % 1000);
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, "
                                 "create_date, perform_date, vat_date, wkf_id, inv_year, to_pay, inv_value, "
                                 "wptype_id, paytype_id, rate, print_count) values (%1, 1, 'SZ', 2, 'SZ-2026/%1', "
                                 "'2026-12-18 00:00:00', '2026-12-18 00:00:00', '2026-12-18 00:00:00', %2, 2026, "
                                 "12700, 10000, 1, 1, 1, 1)")
                      .arg(invoiceId)
                      .arg(c.id));
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, "
                                 "price, netto, tax_value, curr_netto, curr_vat, tax_rate, job_id) values (%1, %2, 1, "
                                 "1, 'Munkadíj A', 1, 10000, 10000, 2700, 10000, 2700, 27, %3)")
                      .arg(c.id * 100 + 1)
                      .arg(invoiceId)
                      .arg(c.id * 10 + 1));
        struct
        {
            int draftsInStorno = -1, front = -1;
            bool stornoAfter = true, cancelShown = true, onInvoices = false;
            QString draftsLeft;
            QList<QJsonObject> drops;
        } seen;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_invoices);
            QCoreApplication::processEvents();
            ASSERT_TRUE(w->btn_jovair->isEnabled()) << dialogs.messages().join(u'|').toStdString();
            QTest::mouseClick(w->btn_jovair, Qt::LeftButton);
            ASSERT_TRUE(w->State().reversalMode);
            seen.draftsInStorno = serverValue(QStringLiteral("select count(*) from move_temp_head where "
                                                             "original_id = %1")
                                                  .arg(c.id))
                                      .toInt();
            w->PageControl1->setCurrentWidget(w->ts_toinvoice);
            QCoreApplication::processEvents();
            w->pg_jobs_to_inv->setCurrentWidget(w->PayerSheet(c.frontKind).page);
            w->PageControl1->setCurrentWidget(w->ts_invoices);
            QCoreApplication::processEvents();
            ASSERT_TRUE(w->btn_drop_temp->isVisible());
            seen.front = w->ActiveSheetKind();
            s_server->requests(true);
            QTest::mouseClick(w->btn_drop_temp, Qt::LeftButton);
            seen.drops = procedureCalls(s_server->requests(true), QStringLiteral("DELETEMOVETEMP"));
            seen.stornoAfter = w->State().reversalMode;
            seen.cancelShown = w->btn_drop_temp->isVisible();
            seen.onInvoices = w->PageControl1->currentWidget() == w->ts_invoices;
            seen.draftsLeft = serverValue(QStringLiteral("select count(*) from move_temp_head where original_id = %1")
                                              .arg(c.id));
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(seen.draftsInStorno, 1);
        EXPECT_EQ(seen.front, c.frontKind);
        EXPECT_FALSE(seen.stornoAfter);
        EXPECT_FALSE(seen.cancelShown);
        EXPECT_TRUE(seen.onInvoices);
        EXPECT_EQ(seen.draftsLeft, QString::fromLatin1(c.draftsLeft));
        // A dropped draft tells the server it goes after a write of the window, with no lock of its own.
        for (const QJsonObject &drop : std::as_const(seen.drops)) {
            EXPECT_EQ(drop.value(QStringLiteral("pafter_write")).toString(), QStringLiteral("y"));
            EXPECT_TRUE(drop.contains(QStringLiteral("plock")) && drop.value(QStringLiteral("plock")).isNull());
            EXPECT_EQ(drop.value(QStringLiteral("pcommit")).toString(), QStringLiteral("y"));
        }
        EXPECT_EQ(seen.drops.size(), c.frontKind == 1 ? 1 : 0);
    }
}

// The warranty customer's "Print after write" prints the unprinted invoices of the repair
// order's warranty customer when the list is entered; another customer's invoice waits
// for the customer's box.
// An internal voucher's lines carry the store's prices: a user who does not see the store
// price column of the jobs gets none of them (not only hidden columns); one who sees it
// gets them.
TEST_F(WorkformInvoicingTest, AVouchersStorePricesReachOnlyThoseWhoSeeThem)
{
    login();
    seedWorkform(42400, site(), 12, {12}, 424);
    serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                             "voucher_serial, voucher_date, wkf_id, wptype_id, print_count) values (424001, 'BB', "
                             "2026, 424, '2026-12-18 10:00:00', 42400, 6, 1)"));
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, description, quantity, "
                             "price, list_price, value) values (4240011, 424001, 1, 'Féktárcsa', 2, 1000, 1500, "
                             "2000)"));
    const auto prices = [this] {
        QStringList seen;
        bool storeColumn = false;
        open(42400, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            // The internal vouchers' sheets price at purchase prices, their sums too.
            for (int kind : {3, 6}) {
                Tworkform_frm::TPayerSheetView &sheet = w->PayerSheet(kind);
                QStringList shown;
                for (const char *field : {"PRICE", "VALUE"})
                    shown << QString::number(sheet.grid->ColumnByFieldName(QLatin1String(field))->Visible());
                shown << QString::number(!sheet.totals[3][0]->isHidden());
                seen << shown.join(QString());
            }
            w->PageControl1->setCurrentWidget(w->ts_invoices);
            QCoreApplication::processEvents();
            ASSERT_TRUE(w->q_invoices->Locate(QStringLiteral("INV_ID"), 424001, 0));
            w->q_invoicesAfterScroll();
            storeColumn = w->g_jobitem->ColumnByFieldName(QStringLiteral("STOREPRICE"))->Visible();
            ASSERT_EQ(rowsOf(w->q_invitem), 1);
            for (const char *field : {"price", "value", "curr_price", "curr_netto", "view_price", "view_netto"}) {
                const TField *f = w->q_invitem->FindField(QLatin1String(field));
                seen << (f ? (f->Value().isNull() ? QStringLiteral("-") : f->Value().toString()) : QStringLiteral("?"));
            }
        });
        EXPECT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        return std::make_pair(storeColumn, seen.join(u'|'));
    };
    const auto [hiddenColumn, hidden] = prices();
    EXPECT_FALSE(hiddenColumn);
    EXPECT_EQ(hidden, QStringLiteral("000|000|-|-|-|-|-|-"));
    serverSql(QStringLiteral("insert into zsm_user_right select user_id, 'can_view_beszerzar' from users where "
                             "username = 'nagyb'"));
    const auto revoke = qScopeGuard([] {
        serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'can_view_beszerzar' and user_id "
                                 "in (select user_id from users where username = 'nagyb')"));
    });
    login();
    const auto [shownColumn, shown] = prices();
    EXPECT_TRUE(shownColumn);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("111|111|1000|2000|"))) << shown.toStdString();
}

// Without the right to see service invoices the list stays closed, and the hand-over of the
// closed order ("ML átadás") is not offered either.
TEST_F(WorkformInvoicingTest, WithoutTheInvoiceRightTheListAndTheHandOverStayClosed)
{
    login();
    seedWorkform(42492, site(), 12, {12}, 492);
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, wkf_id, to_pay, inv_value, wptype_id) values (424921, 1, 'MU', 2, "
                             "'MU-2026/424921', '2026-12-18 00:00:00', '2026-12-18 00:00:00', 42492, 12700, 10000, 1)"));
    QStringList rights = UserRights().split(u',', Qt::SkipEmptyParts);
    rights.removeIf([](const QString &r) { return r.compare(QLatin1String("R-INV_TYPE_Szerviz"), Qt::CaseInsensitive) == 0; });
    SetUserRights(rights.join(u',') + u',');
    bool handOver = true, listed = true;
    const qsizetype before = dialogs.messages().size();
    open(42492, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_invoices);
        QCoreApplication::processEvents();
        auto *button = w->findChild<QAbstractButton *>(QStringLiteral("btn_print_wkfinvoice"));
        ASSERT_NE(button, nullptr);
        handOver = button->isEnabled();
        listed = rowsOf(w->q_invoices) > 0;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(listed);
    EXPECT_FALSE(handOver);
    EXPECT_TRUE(shownSince(before).contains(QStringLiteral("R-INV_TYPE_Szerviz")) ||
                shownSince(before).contains(QStringLiteral("megtekint")))
        << shownSince(before).toStdString();
}

// While an invoice is credited its list is locked: refreshing it puts the focus on the
// invoice's lines, the ones being credited.
TEST_F(WorkformInvoicingTest, RefreshingTheListWhileCreditingFocusesTheLines)
{
    serverSql(QStringLiteral("insert or ignore into installed_interface (name, method) values ('BanktechInterface', 'rpc')"));
    const auto uninstall = qScopeGuard(
        [this] { serverSql(QStringLiteral("delete from installed_interface where name = 'BanktechInterface'")); });
    login();
    seedWorkform(42491, site(), 12, {12}, 491);
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, vat_date, wkf_id, inv_year, to_pay, inv_value, wptype_id, paytype_id, rate) "
                             "values (424911, 1, 'SZ', 2, 'SZ-%1/424911', '%2', '%2', '%2', 42491, %1, 12700, 10000, "
                             "1, 1, 1)")
                  .arg(qiro::ClockToday().year())
                  .arg(clockDay()));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, price, "
                             "netto, tax_value, curr_netto, curr_vat, tax_rate, job_id) values (4249111, 424911, 1, 1, "
                             "'Munkadíj', 1, 10000, 10000, 2700, 10000, 2700, 27, 424911)"));
    bool crediting = false, refreshShown = false;
    QWidget *focused = nullptr, *lines = nullptr;
    open(42491, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_invoices);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->btn_jovair->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        QTest::mouseClick(w->btn_jovair, Qt::LeftButton);
        crediting = w->State().reversalMode;
        refreshShown = w->b_refresh_invoices->isVisible();
        QTest::mouseClick(w->b_refresh_invoices, Qt::LeftButton);
        focused = QApplication::focusWidget();
        lines = w->gr_invitems;
        QTest::mouseClick(w->btn_drop_temp, Qt::LeftButton);
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(crediting);
    EXPECT_TRUE(refreshShown);
    EXPECT_EQ(focused, lines);
}

// A document's lines show their VAT and total value while the document has a gross; an
// internal voucher kept from those who do not see the store prices shows none of its values.
TEST_F(WorkformInvoicingTest, TheLinesShowTheirVatAndTotalWithTheDocumentsGross)
{
    login();
    seedWorkform(42490, site(), 12, {12}, 490);
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, wkf_id, to_pay, inv_value, tax_value, wptype_id, print_count) values "
                             "(424901, 1, 'MU', 2, 'MU-2026/424901', '2026-12-18 00:00:00', '2026-12-18 00:00:00', "
                             "42490, 12700, 10000, 2700, 1, 1)"));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, item_no, art_name, quantity, price, netto, "
                             "tax_rate, tax_value, temptype_id) values (4249011, 424901, 1, 'Munkadíj', 1, 10000, "
                             "10000, 27, 2700, 2)"));
    serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                             "voucher_serial, voucher_date, wkf_id, wptype_id, print_count) values (424902, 'BB', "
                             "2026, 490, '2026-12-18 10:00:00', 42490, 6, 1)"));
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, description, quantity, "
                             "price, list_price, value) values (4249021, 424902, 1, 'Féktárcsa', 2, 1000, 1500, "
                             "2000)"));
    QStringList shown;
    open(42490, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_invoices);
        QCoreApplication::processEvents();
        for (const int document : {424901, 424902}) {
            ASSERT_TRUE(w->q_invoices->Locate(QStringLiteral("INV_ID"), document, 0));
            w->q_invoicesAfterScroll();
            QStringList columns;
            for (const char *field : {"price", "value", "tax_value", "brutto"}) {
                const TZcxGridDBColumn *column = w->gr_invitems->ColumnByFieldName(QLatin1String(field));
                columns << (!column ? QStringLiteral("?") : column->Visible() ? column->Caption() : QStringLiteral("-"));
            }
            shown << columns.join(u'|');
        }
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Egységár|Nettó|ÁFA érték|Összérték"), QStringLiteral("-|-|-|-")}));
}

// Generate Bills that closes the order offers the callback task where the site asks for one
// (No writes none), ticks "Listár feltüntetve" for the new vouchers and shows the documents.
TEST_F(WorkformInvoicingTest, ClosingBillsOfferTheCallbackTask)
{
    serverSql(QStringLiteral("update system_params set num_value = 3 where code = 'callback_after_service'"));
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("update system_params set num_value = 0 where code = 'callback_after_service'"));
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->GetSysParamInt(QStringLiteral("callback_after_service"), 0, 0, true);
    });
    login();
    dm->GetSysParamInt(QStringLiteral("callback_after_service"), 0, 0, true);
    seedWorkform(42410, site(), 9, {9}, 425);
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(), [](QWidget *, int, bool) { return false; });
    int status = 0;
    bool listPrices = false, onInvoices = false;
    qsizetype before = 0;
    open(42410, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        ASSERT_TRUE(w->btn_custpay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        fillCustomerSheet(w);
        ASSERT_FALSE(w->chk_listprice->isChecked());
        before = dialogs.messages().size();
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
        status = w->State().status;
        listPrices = w->chk_listprice->isChecked();
        onInvoices = w->PageControl1->currentWidget() == w->ts_invoices;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    const QString shown = shownSince(before);
    EXPECT_EQ(status, 12) << shown.toStdString();
    EXPECT_EQ(shown.count(QStringLiteral("visszahívás")), 1) << shown.toStdString();
    EXPECT_TRUE(listPrices);
    EXPECT_TRUE(onInvoices);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where wkf_id = 42410")), QStringLiteral("1"));
}

// A window opened right after a login carries the opener's pass for its first invoicing;
// entering the jobs ends it, and a window opened without it has none.
TEST_F(WorkformInvoicingTest, TheOpenersLoginPassLastsUntilTheJobsAreEntered)
{
    login();
    seedWorkform(42421, site(), 2, {2}, 427);
    struct
    {
        bool onOpen = false, onBaseData = false, afterJobs = true;
    } with;
    open(
        42421, true,
        [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            with.onOpen = w->State().quickLoginPass;
            with.onBaseData = w->PageControl1->currentWidget() == w->ts_basedata;
            w->PageControl1->setCurrentWidget(w->ts_jobs);
            QCoreApplication::processEvents();
            with.afterJobs = w->State().quickLoginPass;
        },
        nullptr, true);
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(with.onBaseData);
    EXPECT_TRUE(with.onOpen);
    EXPECT_FALSE(with.afterJobs);

    bool withoutPass = true;
    open(42421, true, [&](Tworkform_frm *w) { withoutPass = w->State().quickLoginPass; });
    ASSERT_TRUE(m_shown);
    EXPECT_FALSE(withoutPass);
}

// Where the site needs the vehicle's next revision before a customer is billed, Generate
// Bills asks for it: cancelled, the bills wait with the message; a date after today lets
// them through.
TEST_F(WorkformInvoicingTest, BillsWaitForTheNextRevisionWhereItIsRequired)
{
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'vhc_next_revision_required'"));
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("update system_params set flag = null where code = 'vhc_next_revision_required'"));
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->GetSysParamFlag(QStringLiteral("vhc_next_revision_required"), 0, 0, true);
    });
    login();
    dm->GetSysParamFlag(QStringLiteral("vhc_next_revision_required"), 0, 0, true);
    seedWorkform(42420, site(), 9, {9}, 426);
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(), [](QWidget *, int, bool) { return false; });
    struct
    {
        bool firstAsked = false, secondAsked = false;
        int statusAfterCancel = 0, statusAfterDate = 0;
        QString toldAfterCancel;
    } seen;
    open(42420, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        fillCustomerSheet(w);
        const qsizetype before = dialogs.messages().size();
        {
            choosertest::OnModal<TNext_revision_edit_frm> editor([&](TNext_revision_edit_frm *f) {
                seen.firstAsked = true;
                QTest::mouseClick(f->btn_Cancel, Qt::LeftButton);
                if (f->isVisible())
                    f->close();
            });
            QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
        }
        seen.statusAfterCancel = w->State().status;
        seen.toldAfterCancel = shownSince(before);
        choosertest::OnModal<TNext_revision_edit_frm> editor([&](TNext_revision_edit_frm *f) {
            seen.secondAsked = true;
            WfSetDate(f->deDATE, QDateTime(qiro::ClockToday().addDays(200), QTime()));
            QTest::mouseClick(f->btn_Ok, Qt::LeftButton);
        });
        ASSERT_TRUE(w->btn_szamlaz->isEnabled());
        QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
        seen.statusAfterDate = w->State().status;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(seen.firstAsked);
    EXPECT_EQ(seen.statusAfterCancel, 9);
    EXPECT_TRUE(seen.toldAfterCancel.contains(QStringLiteral("következő revízió"))) << seen.toldAfterCancel.toStdString();
    EXPECT_TRUE(seen.secondAsked);
    EXPECT_EQ(seen.statusAfterDate, 12) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where wkf_id = 42420")), QStringLiteral("1"));
}

TEST_F(WorkformInvoicingTest, TheWarrantyCustomersBoxPrintsItsInvoices)
{
    login();
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, "
                             "def_inv_book_id, def_store_book_id, inv_type_id, wptype_id, def_wkstat_id, tax_id, "
                             "book_id, description, guar_customer) select 12990, 'GV', site_id, movetype_id, in_out, "
                             "def_inv_book_id, def_store_book_id, inv_type_id, wptype_id, def_wkstat_id, tax_id, "
                             "book_id, 'Garancia vevős munkalap', 3 from prefix where prefix_value = 'MU' and "
                             "coalesce(deleted, 'N') <> 'Y' limit 1"));
    seedWorkform(12990, site(), 12, {12}, 990, QStringLiteral("update workform set wkf_prefix = 'GV' where wkf_id = 12990"));
    // One invoice of the warranty customer, one of the payer, neither printed yet.
    for (const auto &[id, customer] : {std::pair{129901, 3}, std::pair{129902, 2}})
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, "
                                 "create_date, perform_date, vat_date, wkf_id, inv_year, to_pay, inv_value, "
                                 "wptype_id, paytype_id, rate) values (%1, 1, 'SZ', %2, 'SZ-2026/%1', '2026-12-18 "
                                 "00:00:00', '2026-12-18 00:00:00', '2026-12-18 00:00:00', 12990, 2026, 12700, 10000, "
                                 "1, 1, 1)")
                      .arg(id)
                      .arg(customer));
    QList<int> printed;
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(), [&](QWidget *, int id, bool) {
        printed << id;
        return false;
    });
    open(12990, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // A closed order opens on its documents; the list is entered anew with the boxes set.
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        QCoreApplication::processEvents();
        printed.clear();
        w->PayerSheet(1).printAfterWrite->setChecked(false);
        w->PayerSheet(10).printAfterWrite->setChecked(true);
        w->PageControl1->setCurrentWidget(w->ts_invoices);
        QCoreApplication::processEvents();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(printed, QList<int>{129901}) << dialogs.messages().join(u'|').toStdString();
}

// A deposit offset's amount changed on the customer's offsets sheet: the new gross split
// into net and VAT by the line's VAT percent, written as a line of type 20.
TEST_F(WorkformInvoicingTest, ADepositOffsetTakesItsNewAmountWithItsVatSplit)
{
    login();
    seedWorkform(12970, site(), 9, {9}, 970);
    // The deposit's key lies below those the server hands out (from 100000 up), so that no
    // invoice another case wrote before can have taken it.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, wkf_id, to_pay, inv_value) values (12970, 5, 'SZ', 2, 'SZ-2026/012970', "
                             "'2026-12-10 00:00:00', '2026-12-10 00:00:00', null, 12700, 10000)"));
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, original_id, "
                             "service_type, customer, rate) values (12970, 3, 'SZ', 2026, 12970, 1, 2, 1)"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                             "quantity, price, value, tax_rate, tax_value, curr_netto, curr_vat, job_id, witype_id, "
                             "itemtype) values (129701, 12970, 1, 1, 'Munkadíj', 1, 20000, 20000, 27, 5400, 20000, 5400, "
                             "129701, 2, 1)"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                             "quantity, value, tax_rate, tax_value, curr_netto, curr_vat, rate, deposit_id, itemtype) "
                             "values (129702, 12970, 20, 2, 'Előleg', 1, -10000, 27, -2700, -10000, -2700, 1, 12970, 20)"));
    double totalBefore = 0, totalAfter = 0;
    // The customer sheet shows what its deposit sheet offsets.
    QString sheetBefore = QStringLiteral("?"), sheetAfter = QStringLiteral("?");
    open(12970, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        const auto onSheet = [w] {
            auto *edit = w->PayerSheet(1).page->findChild<TZCustomNumEdit *>(QStringLiteral("ne_custpay_deposit"));
            return edit && edit->isVisibleTo(w->PayerSheet(1).page) ? QString::number(edit->Value()) : QStringLiteral("?");
        };
        sheetBefore = onSheet();
        Tworkform_frm::TDepositSheetView &d = w->DepositSheet(0);
        w->pg_jobs_to_inv->setCurrentWidget(d.page);
        QCoreApplication::processEvents();
        ASSERT_EQ(rowsOf(d.offsets), 1);
        totalBefore = d.depositTotal->Value();
        ASSERT_TRUE(d.modifyButton->isEnabled());
        choosertest::OnModal<Tnew_deposit_frm> amount([](Tnew_deposit_frm *f) {
            f->ZCurrencyEdit2->setText(QStringLiteral("6350"));
            QTest::mouseClick(f->bOk, Qt::LeftButton);
        });
        QTest::mouseClick(d.modifyButton, Qt::LeftButton);
        EXPECT_TRUE(amount.answered());
        totalAfter = d.depositTotal->Value();
        sheetAfter = onSheet();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(totalBefore, -12700);
    EXPECT_DOUBLE_EQ(totalAfter, -6350) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(sheetBefore, QStringLiteral("-12700"));
    EXPECT_EQ(sheetAfter, QStringLiteral("-6350"));
    EXPECT_EQ(serverValue(QStringLiteral("select curr_netto || '/' || curr_vat || '/' || deposit_id || '/' || "
                                         "temptype_id from move_temp_item where temp_id = 129702")),
              QStringLiteral("-5000/-1350/12970/20"));
}

// A liability job divided by its split: the customer's and the own-account drafts are
// written when missing and each takes its share of the job's lines; the customer's draft
// notes what the warranty took off.
TEST_F(WorkformInvoicingTest, ALiabilityJobIsDividedByItsSplit)
{
    login();
    seedWorkform(12971, site(), 9, {9}, 971,
                 QStringLiteral("update job set wptype_id = 5, custpay_part = 40, custpay_labour = 40, selfpay_part = "
                                "60, selfpay_labour = 60 where wkf_id = 12971"));
    bool enabled = false;
    int toDivide = -1;
    open(12971, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        ASSERT_EQ(rowsOf(w->q_jobstodivide), 1);
        enabled = w->btn_warranty->isEnabled();
        if (enabled)
            QTest::mouseClick(w->btn_warranty, Qt::LeftButton);
        toDivide = rowsOf(w->q_jobstodivide);
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(enabled);
    EXPECT_EQ(toDivide, 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(x, ',') from (select h.service_type || ':' || t.value x "
                                         "from move_temp_item t join move_temp_head h on h.temp_head_id = "
                                         "t.temp_head_id where h.original_id = 12971 and t.witype_id = 2 order by "
                                         "h.service_type)")),
              QStringLiteral("1:4000,6:6000"));
    // The note is a text line of the work ordered, as the job's name heading each draft is.
    EXPECT_TRUE(serverValue(QStringLiteral("select group_concat(t.description, '|') from move_temp_item t join "
                                           "move_temp_head h on h.temp_head_id = t.temp_head_id where h.original_id = "
                                           "12971 and t.menutype = 3 and t.description <> (select j.job_name from job "
                                           "j where j.job_id = t.job_id)"))
                    .contains(QStringLiteral("60 %")));
}

// "Prefix módosítás": the order saved, then numbered anew under the prefix chosen.
TEST_F(WorkformInvoicingTest, ThePrefixChangeNumbersTheOrderAnew)
{
    login();
    seedWorkform(12972, site(), 4, {4}, 972,
                 QStringLiteral("update workform set advisor = 2, export_type = 1 where wkf_id = 12972"));
    bool enabled = false;
    QString number, caption;
    choosertest::OnModal<TPrefix_chose_frm> chooser([](TPrefix_chose_frm *c) {
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            if (c->CurrentChoice(choice) == QStringLiteral("MUN"))
                break;
        }
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        if (c->isVisible())
            c->reject();
    });
    dialogs.setDefaultAnswer(mrYes);
    open(12972, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        enabled = w->btn_change_prefix->isEnabled();
        caption = w->btn_change_prefix->text();
        if (enabled)
            QTest::mouseClick(w->btn_change_prefix, Qt::LeftButton);
        number = w->e_wkf_number->text();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(enabled);
    EXPECT_EQ(caption, GetLangText(1004570, QStringLiteral("Prefix módosítás")));
    EXPECT_TRUE(chooser.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select wkf_prefix from workform where wkf_id = 12972")), QStringLiteral("MUN"))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(number.startsWith(QStringLiteral("MUN"))) << number.toStdString();
    EXPECT_EQ(lockCount(12972), 0);
}

// "Jobs to invoice" opens only at the statuses that invoice: an order in reception gives
// back the page shown before and reads no drafts.
TEST_F(WorkformInvoicingTest, JobsToInvoiceOpensOnlyAtInvoicingStatuses)
{
    login();
    seedWorkform(12973, site(), 2, {2}, 973);
    seedWorkform(12974, site(), 9, {9}, 974);
    for (const int id : {12973, 12974}) {
        SCOPED_TRACE(id);
        QWidget *shown = nullptr, *expected = nullptr;
        bool notify = false, notifyViewOnly = true;
        s_server->requests(true);
        open(id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_jobs);
            w->PageControl1->setCurrentWidget(w->ts_toinvoice);
            QCoreApplication::processEvents();
            shown = w->PageControl1->currentWidget();
            expected = id == 12973 ? w->ts_jobs : w->ts_toinvoice;
            notify = w->b_advise->isEnabled();
        });
        ASSERT_TRUE(m_shown);
        EXPECT_EQ(shown, expected);
        const int reads = int(qiro::test::paramsOf(s_server->requests(true), QStringLiteral("service.wkf_q_invtemp")).size());
        EXPECT_EQ(reads > 0, id == 12974);
        // The customer is told of a finished order, by one who may change it.
        EXPECT_EQ(notify, id == 12974);
        open(id, false, [&](Tworkform_frm *w) { notifyViewOnly = w->b_advise->isEnabled(); });
        EXPECT_FALSE(notifyViewOnly);
    }
}

} // namespace

namespace {

// Changed base data are saved or kept on leaving their page: No keeps the page, Yes saves
// the order and lets the jobs page come.
TEST_F(WorkformInvoicingTest, ChangedBaseDataAreSavedBeforeThePageIsLeft)
{
    login();
    seedWorkform(12975, site(), 4, {4}, 975,
                 QStringLiteral("update workform set advisor = 2, export_type = 1 where wkf_id = 12975"));
    struct
    {
        bool stayed = false, left = false;
        qsizetype asked = 0;
    } seen;
    open(12975, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        w->mServiceMemo->setFocus();
        QTest::keyClicks(w->mServiceMemo, QStringLiteral("Olajcsere kerve"));
        QTabBar *pages = w->PageControl1->tabBar();
        const QPoint jobsTab = pages->tabRect(w->PageControl1->indexOf(w->ts_jobs)).center();
        const qsizetype before = dialogs.messages().size();
        dialogs.answerNext(mrNo);
        QTest::mouseClick(pages, Qt::LeftButton, Qt::NoModifier, jobsTab);
        seen.stayed = w->PageControl1->currentWidget() == w->ts_basedata;
        dialogs.answerNext(mrYes);
        QTest::mouseClick(pages, Qt::LeftButton, Qt::NoModifier, jobsTab);
        seen.left = w->PageControl1->currentWidget() == w->ts_jobs;
        seen.asked = dialogs.messages().size() - before;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(seen.stayed);
    EXPECT_TRUE(seen.left) << dialogs.messages().join(u'|').toStdString();
    EXPECT_GE(seen.asked, 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select memo from workform where wkf_id = 12975")),
              QStringLiteral("Olajcsere kerve"));
    EXPECT_EQ(lockCount(12975), 0);
}

} // namespace

namespace {

// "New" puts a text line onto the draft in front, written by the text-item dialog; Modify
// and Delete are offered only while the sheet has lines.
TEST_F(WorkformInvoicingTest, NewPutsATextLineOnTheDraftInFront)
{
    login();
    seedWorkform(12976, site(), 9, {9}, 976);
    struct
    {
        bool newBefore = true, deleteBefore = true, newAfter = false, answered = false;
        int rowsBefore = 0, rowsAfter = 0;
    } seen;
    open(12976, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        seen.newBefore = w->btn_new_invitem->isEnabled();
        seen.deleteBefore = w->btn_delete_invitem->isEnabled();
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        w->pg_jobs_to_inv->setCurrentWidget(w->PayerSheet(1).page);
        QCoreApplication::processEvents();
        seen.newAfter = w->btn_new_invitem->isEnabled();
        seen.rowsBefore = rowsOf(w->PayerSheet(1).items);
        choosertest::OnModal<Tservice_sell_memo_frm> memo([&](Tservice_sell_memo_frm *m) {
            seen.answered = true;
            m->Edit1->setText(QStringLiteral("Külső mosás kérésre"));
            QTest::mouseClick(m->bOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_new_invitem, Qt::LeftButton);
        seen.rowsAfter = rowsOf(w->PayerSheet(1).items);
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(seen.newBefore);
    EXPECT_FALSE(seen.deleteBefore);
    ASSERT_TRUE(seen.newAfter);
    EXPECT_TRUE(seen.answered);
    EXPECT_EQ(seen.rowsAfter, seen.rowsBefore + 1);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item t join move_temp_head h on h.temp_head_id = "
                                         "t.temp_head_id where h.original_id = 12976 and "
                                         "t.description = 'Külső mosás kérésre'")),
              QStringLiteral("1"));
    EXPECT_EQ(lockCount(12976), 0);
}

// A cash invoice is cancelled at the site's automatic cash desk, which pays the amount back;
// an invoice paid by transfer needs no desk.
TEST_F(WorkformInvoicingTest, ACashInvoiceIsCancelledAtTheAutomaticDesk)
{
    serverSql(QStringLiteral("update system_params set num_value = 2 where code = 'automatically_cashier'"));
    const auto restore = qScopeGuard(
        [] { serverSql(QStringLiteral("update system_params set num_value = 0 where code = 'automatically_cashier'")); });
    login();
    seedWorkform(13963, site(), 12, {12, 12}, 963);
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, wkf_id, inv_value, to_pay, print_count, wptype_id, paytype_id) values "
                             "(139631, 1, 'SZ', 2, 'SZ-2026/139631', '2026-12-18 09:00:00', '2026-12-18 09:00:00', "
                             "13963, 10000, 12700, 1, 1, 1), (139632, 1, 'SZ', 2, 'SZ-2026/139632', '2026-12-18 "
                             "09:00:00', '2026-12-18 09:00:00', 13963, 10000, 12700, 1, 1, 2)"));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, "
                             "netto, job_id) values (139631, 139631, 2, 1, 'Munkadíj', 1, 10000, 139631), (139632, "
                             "139632, 2, 1, 'Munkadíj', 1, 10000, 139632)"));
    int cancelled = 0;
    open(13963, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        for (const int invoice : {139631, 139632}) {
            w->PageControl1->setCurrentWidget(w->ts_invoices);
            QCoreApplication::processEvents();
            ASSERT_TRUE(w->q_invoices->Locate(QStringLiteral("INV_ID"), invoice, 0));
            w->q_invoicesAfterScroll();
            ASSERT_TRUE(w->btn_inv_storno->isEnabled()) << dialogs.messages().join(u'|').toStdString();
            dialogs.answerNext(mrYes);
            choosertest::OnModal<Tstornol_memo_frm> memo([](Tstornol_memo_frm *m) {
                m->Edit1->setText(QStringLiteral("Téves számla"));
                QTest::mouseClick(m->bOk, Qt::LeftButton);
            });
            QTest::mouseClick(w->btn_inv_storno, Qt::LeftButton);
            cancelled += memo.answered() ? 1 : 0;
        }
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(cancelled, 2);
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(original_inv_id || ':' || coalesce(cashier_id, 0), ',') "
                                         "from (select original_inv_id, cashier_id from invoice where wkf_id = 13963 "
                                         "and stornoflag = 's' order by original_inv_id)")),
              QStringLiteral("139631:2,139632:0"));
}

} // namespace

// A Ford order whose warranty goes to the online system: the warranty button first lists
// every job the claim cannot take (one line each) and writes nothing; without the site's
// dealer code for the order's brand the head is refused; then the claim head is written
// with the order's repair date and the job with its claim codes and items goes onto it.
TEST_F(WorkformInvoicingTest, AnOnlineWarrantyClaimIsCheckedThenWrittenWithTheRepairDate)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'qiroconnect_enabled'"));
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("update system_params set flag = null where code = 'qiroconnect_enabled'"));
    });
    login();
    seedWorkform(13990, site(), 9, {9}, 990,
                 QStringLiteral("update workform set wptype_id = 3, use_ows = 'y', cldate = '2026-12-16 10:00:00' "
                                "where wkf_id = 13990"));
    serverSql(QStringLiteral("update job set wptype_id = 3, job_item_no = 1, description = 'Vízpumpa csere' "
                             "where wkf_id = 13990"));
    // The site's dealer code at the manufacturer, for the order's brand once it has one.
    serverSql(QStringLiteral("insert into site_interface_dealer_code (site_interface_dealer_code_id, site_id, "
                             "brand_id, interface_type_id, dealer_code, is_default) values (13990, %1, 13990, 2, "
                             "'H9963', 'Y')")
                  .arg(site()));
    const auto claims = [] {
        return serverValue(QStringLiteral("select count(*) from guar_temp where wkf_id = 13990"));
    };
    QString listed, claimsAfterList, refused, claimsAfterRefusal, repairDate;
    int sheetSlot = 0;
    bool owsShown = false;
    open(13990, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        owsShown = !w->chk_ows->isHidden() && w->chk_ows->isChecked();
        ASSERT_TRUE(w->btn_guarpay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
        listed = shownSince(before);
        claimsAfterList = claims();
        // The claim codes given, but the order has no brand with a dealer code.
        serverSql(QStringLiteral("insert into job_guar_datas (job_id, claim_type_code) values (139901, '11')"));
        serverSql(QStringLiteral("update job set programcode = 'P13' where job_id = 139901"));
        before = dialogs.messages().size();
        {
            // The refusal is the language's text of its own id.
            choosertest::LanguageFileScope english(1);
            QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
        }
        refused = shownSince(before);
        claimsAfterRefusal = claims();
        serverSql(QStringLiteral("update workform set brand_id = 13990 where wkf_id = 13990"));
        QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
        repairDate = w->de_repair_date->text();
        sheetSlot = w->State().sheets[3].tempHeadId;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(owsShown);
    const std::string shown = dialogs.messages().join(u'|').toStdString();
    // One message, a line per missing code, each naming the job.
    const QStringList lines = listed.split(u'\n');
    EXPECT_EQ(lines.size(), 2) << listed.toStdString();
    for (const QString &line : lines)
        EXPECT_TRUE(line.contains(QStringLiteral("Vízpumpa csere"))) << listed.toStdString();
    EXPECT_EQ(claimsAfterList, QStringLiteral("0"));
    EXPECT_TRUE(refused.contains(QStringLiteral("The dealer code is required!"))) << refused.toStdString();
    EXPECT_EQ(claimsAfterRefusal, QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where original_id = 13990 and "
                                         "service_type = 3")),
              QStringLiteral("0"))
        << "a claimed warranty makes no internal voucher";
    EXPECT_TRUE(repairDate.startsWith(QStringLiteral("2026.12.16"))) << repairDate.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select voucher_id || '|' || substr(repair_date, 1, 10) || '|' || dealer_code "
                                         "from guar_temp where wkf_id = 13990")),
              QStringLiteral("%1|2026-12-16|H9963").arg(sheetSlot))
        << shown;
    EXPECT_EQ(serverValue(QStringLiteral("select j.claim_type_code || '|' || j.programcode || '|' || count(i.item_id) "
                                         "from guar_temp_job j join guar_temp h on h.voucher_id = j.voucher_id "
                                         "left join guar_temp_item i on i.guar_temp_job_id = j.guar_temp_job_id "
                                         "where h.wkf_id = 13990 and j.job_id = 139901")),
              QStringLiteral("11|P13|1"));
}

namespace {

// The checks Generate Bills makes before it writes the customer's bill: each case seeds
// its condition, sees its question or message and the answer that refuses, after which
// the order stays at its status and no invoice is written for it.
TEST_F(WorkformInvoicingTest, TheChecksBeforeWritingRefuseTheBill)
{
    login();
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(), [](QWidget *, int, bool) { return false; });
    const struct
    {
        int id;
        const char *name;
        // Run on the window after the jobs are on the customer's draft.
        std::function<void(Tworkform_frm *)> seed;
        int answer;
        const char *shown;
        // Undone after the case.
        const char *restore = nullptr;
        // Run before the order is seeded, and on the seeded order.
        const char *prepare = nullptr, *extra = nullptr;
    } cases[] = {
        {42430, "the e-mail the invoice goes to is not confirmed",
         [](Tworkform_frm *w) {
             serverSql(QStringLiteral("insert into invoice_notification values (%1, 'penzugy@tiszaparti.example')")
                           .arg(w->State().sheets[1].tempHeadId));
         },
         mrNo, "penzugy@tiszaparti.example"},
        {42431, "a date in another year is to be corrected",
         [](Tworkform_frm *w) {
             Tworkform_frm::TPayerSheetView &v = w->PayerSheet(1);
             const QDateTime lastYear(QDate(qiro::ClockToday().year() - 1, 12, 30), QTime());
             WfSetDate(v.creDate, lastYear);
             if (v.performDate)
                 WfSetDate(v.performDate, lastYear);
         },
         mrYes, "eltér az aktuális évtől"},
        {42432, "the cash paid passes the month's cash limit",
         [](Tworkform_frm *w) {
             serverSql(QStringLiteral("update system_params set num_value = 1000 where code = 'cash_limit'"));
             Tdata_mod::Instance()->ReloadSysParamCache();
             w->PayerSheet(1).payType->SetKeyValue(1);
         },
         mrCancel, "maximális készpénz forgalmat",
         "update system_params set num_value = 1500000 where code = 'cash_limit'"},
        // The window read a whole address for the payer; on the server the street is gone since.
        {42433, "the draft's customer has no street where invoices need the address",
         [](Tworkform_frm *) {
             serverSql(QStringLiteral("update customer set cus_address = null where cus_id = 42440"));
             serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'need_address_in_invoice'"));
             Tdata_mod::Instance()->ReloadSysParamCache();
         },
         mrOk, "A vevő címe hiányos!", "update system_params set flag = null where code = 'need_address_in_invoice'",
         "insert into customer (cus_id, cus_name, country_code_id, cus_postcode, cus_city, cus_address) values "
         "(42440, 'Szabó Tamás', 1, '6720', 'Szeged', 'Kárász utca 12.')",
         "update workform set payer = 42440, owner = 42440 where wkf_id = 42433"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto undo = qScopeGuard([&] {
            if (c.restore) {
                serverSql(QString::fromUtf8(c.restore));
                if (Tdata_mod *dm = Tdata_mod::Instance())
                    dm->ReloadSysParamCache();
            }
        });
        if (c.prepare)
            serverSql(QString::fromUtf8(c.prepare));
        seedWorkform(c.id, site(), 9, {9}, c.id % 1000, c.extra ? QString::fromUtf8(c.extra) : QString());
        struct
        {
            int status = 0;
            bool onSheets = false;
            int head = 0;
        } seen;
        qsizetype before = 0;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            showToInvoice(w);
            ASSERT_TRUE(w->btn_custpay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
            QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
            ASSERT_GT(rowsOf(w->PayerSheet(1).items), 0);
            fillCustomerSheet(w);
            seen.head = w->State().sheets[1].tempHeadId;
            c.seed(w);
            before = dialogs.messages().size();
            dialogs.answerNext(c.answer);
            ASSERT_TRUE(w->btn_szamlaz->isEnabled());
            QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
            seen.status = w->State().status;
            seen.onSheets = w->PageControl1->currentWidget() == w->ts_toinvoice;
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        const QString shown = shownSince(before);
        // The refusal is this check's own: its text is the last one shown.
        const QString last = dialogs.messages().size() > before ? dialogs.messages().last() : QString();
        EXPECT_TRUE(last.contains(QString::fromUtf8(c.shown))) << shown.toStdString();
        EXPECT_EQ(seen.status, 9) << shown.toStdString();
        EXPECT_TRUE(seen.onSheets);
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where wkf_id = %1").arg(c.id)),
                  QStringLiteral("0"));
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(seen.head)),
                  QStringLiteral("1"))
            << "the draft stays to be billed";
    }
}

} // namespace

// A Jaguar or Land Rover workshop with the maker's check installed asks the maker about
// the customer before it bills: a refusal is shown with its reason and nothing is billed.
// Another brand's workshop never asks.
TEST_F(WorkformInvoicingTest, TheMakersCustomerCheckStopsAJaguarWorkshopsBill)
{
    serverSql(QStringLiteral("insert into installed_interface (name) values ('RodiviDOVAVuraviziv')"));
    serverSql(QStringLiteral("insert into jlr_refused_customer (cus_id, reason) values "
                             "(2, 'Az ügyfél adatkezelési nyilatkozata a gyártónál hiányzik')"));
    struct Cleanup
    {
        ~Cleanup()
        {
            serverSql(QStringLiteral("delete from installed_interface where name = 'RodiviDOVAVuraviziv'"));
            serverSql(QStringLiteral("delete from jlr_refused_customer where cus_id = 2"));
        }
    } cleanup;
    login();
    const QString brandBefore = dm->CurrentBrandName();
    const struct
    {
        int id;
        const char *brand;
        bool asked;
    } cases[] = {{43201, "JAGUAR", true}, {43202, "LAND ROVER", true}, {43203, "FORD", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.brand);
        dm->SetCurrentBrand(std::max(1, dm->CurrentBrandId()), QString::fromLatin1(c.brand));
        seedWorkform(c.id, site(), 9, {9}, c.id % 1000);
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, original_id, "
                                 "service_type, customer, rate, paytype_id, cre_date, perform_date, vat_date, deadline) "
                                 "values (%1, 3, 'MU', %2, %1, 1, 2, 1, 1, '%3', '%3', '%3', '%4')")
                      .arg(c.id)
                      .arg(qiro::ClockToday().year())
                      .arg(clockDay(), clockDay(8)));
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                                 "quantity, price, value, tax_rate, witype_id, itemtype, tax_value, curr_netto, menutype) "
                                 "values (%1, %2, 1, 1, 'Fékbetét', 1, 8000, 8000, 27, 1, 1, 2160, 8000, 0)")
                      .arg(c.id * 10 + 1)
                      .arg(c.id));
        const qsizetype before = dialogs.messages().size();
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            showToInvoice(w);
            ASSERT_EQ(rowsOf(w->PayerSheet(1).items), 1);
            fillCustomerSheet(w);
            QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
        });
        ASSERT_TRUE(m_shown);
        const QString shown = shownSince(before);
        EXPECT_EQ(shown.contains(QStringLiteral("adatkezelési nyilatkozata a gyártónál hiányzik")), c.asked)
            << shown.toStdString();
        if (c.asked) {
            EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where wkf_id = %1").arg(c.id)),
                      QStringLiteral("0"));
        }
    }
    dm->SetCurrentBrand(dm->CurrentBrandId(), brandBefore);
}

namespace {

// The checks Generate Bills asks or refuses with on the customer's bill: the credit limit
// of a transfer, a bank account kept in another currency (Yes goes back to the bank, No
// bills on), the diagnostic-system transfer a Mercedes workshop requires, a part without a
// sale price where the prefix forbids one (a priced part passes), and a manual discount
// below the user's minimum margin. Each case sees its own text last; a refusal leaves the
// order at its status with no invoice and the draft kept.
TEST_F(WorkformInvoicingTest, TheBillsQuestionsAndRefusalsOfTheCustomersDraft)
{
    // A bank account of the user's site kept in euros, read with the bank list at login.
    serverSql(QStringLiteral(
        "insert into bank (bank_id, code, name, account, site_id, deviza) values (44010, 'UCB', "
        "'UniCredit Bank Hungary Zrt.', '10918001-00000044-01010001', 1, 2), (44011, 'UCB2', "
        "'UniCredit Bank Hungary Zrt.', '10918001-00000044-01010002', 2, 2)"));
    // A customer with 1000 forints of service credit; an order prefix whose customer
    // invoices refuse parts without a sale price; a part with its store price.
    serverSql(QStringLiteral(
        "insert into customer (cus_id, cus_name, country_code_id, cus_postcode, cus_city, "
        "cus_address, service_credit) values (44001, 'Farkas Gábor', 1, '6000', 'Kecskemét', "
        "'Rákóczi út 7.', 1000), (44002, 'Molnár Judit', 1, '7621', 'Pécs', 'Király utca 21.', "
        "5000000)"));
    serverSql(QStringLiteral(
        "insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, "
        "def_inv_book_id, def_store_book_id, inv_type_id, wptype_id, def_wkstat_id, tax_id, "
        "book_id, description) select 44030, 'MZ4', site_id, movetype_id, in_out, "
        "def_inv_book_id, def_store_book_id, inv_type_id, wptype_id, def_wkstat_id, tax_id, "
        "book_id, 'Szerviz munkalap (ár nélkül tiltott)' from prefix where prefix_value = 'MU' "
        "and coalesce(deleted, 'N') <> 'Y' limit 1"));
    serverSql(QStringLiteral(
        "insert into prefix_items (prefix_id, wptype_id, item_prefix_id, prohibit_if_nullprice) "
        "select 44030, 1, item_prefix_id, 'y' from prefix_items where prefix_id = (select "
        "prefix_id from prefix where prefix_value = 'MU' and coalesce(deleted, 'N') <> 'Y' limit 1) "
        "and wptype_id = 1"));
    serverSql(
        QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, storeprice) values "
                       "(44020, 'PF-44020', 'Pollenszűrő', 1, 100)"));
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("update system_params set num_value = 0 where code = 'hand_discount_id'"));
        serverSql(QStringLiteral("update system_params set flag = null where code = 'need_send_xentry'"));
        serverSql(QStringLiteral("delete from installed_interface where method = 'h6-44103'"));
        serverSql(QStringLiteral("update usr_data set daimleruserid = null where user_id = 3"));
    });
    login();
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(),
                          [](QWidget *, int, bool) { return false; });
    const QString brandBefore = dm->CurrentBrandName();
    const auto brandBack = qScopeGuard([&] { dm->SetCurrentBrand(dm->CurrentBrandId(), brandBefore); });
    const auto partLine = [](int order, double price, const char *discountId = "null") {
        return QStringLiteral(
                   "insert into work_item (witem_id, job_id, witype_id, description, quantity, price, "
                   "discount, discount_id, tax_rate, item_no, wkstat_id, art_id) values (%1, %2, 1, "
                   "'Pollenszűrő', 2, %3, 0, %4, 27, 2, 2, 44020)")
            .arg(order * 10 + 5)
            .arg(order * 10 + 1)
            .arg(price)
            .arg(QLatin1String(discountId));
    };
    const auto transferTo = [](int bank) {
        return [bank](Tworkform_frm *w) {
            Tworkform_frm::TPayerSheetView &v = w->PayerSheet(1);
            v.payType->SetKeyValue(2);
            v.bank->SetKeyValue(bank);
        };
    };
    const int euroBank = site() == 2 ? 44011 : 44010, forintBank = site() == 2 ? 2 : 1;
    const struct
    {
        int id;
        const char *name;
        // Before the window opens (the session's settings), and on the window once the jobs
        // are on the customer's draft.
        std::function<void()> before;
        std::function<void(Tworkform_frm *)> seed;
        int answer;
        const char *shown;
        bool writes;
        QString extra;
    } cases[] = {
        {44100,
         "a transfer above the customer's service credit",
         {},
         transferTo(forintBank),
         mrOk,
         "nincs elegendő hitelkerete",
         false},
        {44101,
         "a transfer to an account in euros, Yes chooses another",
         {},
         transferTo(euroBank),
         mrYes,
         "devizaneme eltér",
         false},
        {44102,
         "a transfer to an account in euros, No bills on",
         {},
         transferTo(euroBank),
         mrNo,
         "devizaneme eltér",
         true},
        {44104,
         "a part without a sale price where the prefix forbids it",
         {},
         {},
         mrOk,
         "PF-44020 terméknek nincs meghatározva az eladási ára",
         false,
         QStringLiteral("update workform set wkf_prefix = 'MZ4' where wkf_id = 44104; ") +
             partLine(44104, 0)},
        {44105,
         "a priced part where the prefix forbids parts without a price",
         {},
         {},
         mrOk,
         nullptr,
         true,
         QStringLiteral("update workform set wkf_prefix = 'MZ4' where wkf_id = 44105; ") +
             partLine(44105, 5000)},
        // Two filters stored at 100 each billed for 210 by hand: a 5 % margin.
        {44106,
         "a manual discount below the minimum margin",
         [this] {
             serverSql(
                 QStringLiteral("update system_params set num_value = 44 where code = 'hand_discount_id'"));
             login();
             dm->SetServiceLimits(dm->LoggedUserData().service_max_discount, 10);
         },
         {},
         mrOk,
         "kisebb, mint 10%!",
         false,
         partLine(44106, 105, "44")},
        // The advisor works at the maker's diagnostic system; the order's vehicle has no
        // brand of its own, so the session's Mercedes brand is the order's.
        {44103, "a Mercedes order not yet transferred to the diagnostic system",
         [this] {
             serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'need_send_xentry'"));
             serverSql(QStringLiteral("insert or ignore into installed_interface (name, method) values "
                                      "('MercedesXentryDmsInterface', 'h6-44103')"));
             serverSql(QStringLiteral("update usr_data set daimleruserid = 'NAGYB01' where user_id = 3"));
             login();
             dm->SetCurrentBrand(std::max(1, dm->CurrentBrandId()), QStringLiteral("MERCEDES-BENZ"));
         },
         [](Tworkform_frm *w) { ASSERT_TRUE(w->chk_xentry->isChecked()); }, mrOk,
         "XENTRY rendszerbe átadása kötelező", false,
         QStringLiteral(
             "insert into car (car_id, car_guid, vin_number, lic_plate_num) values (44103, 'H6-44103', "
             "'WDD2050041F441030', 'MBX-103'); update workform set car_id = 44103, advisor = 3, "
             "send_to_xentry = 'y' where wkf_id = 44103")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before)
            c.before();
        seedWorkform(c.id, site(), 9, {9}, c.id % 1000,
                     QStringLiteral("update workform set payer = %1, owner = %1 where wkf_id = %2")
                         .arg(c.id == 44100 ? 44001 : 44002)
                         .arg(c.id));
        for (const QString &sql : c.extra.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            serverSql(sql);
        struct
        {
            int status = 0, head = 0, payType = 0;
            bool onSheets = false, bankFocused = false;
        } seen;
        qsizetype before = 0;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            showToInvoice(w);
            ASSERT_TRUE(w->btn_custpay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
            QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
            ASSERT_GT(rowsOf(w->PayerSheet(1).items), 0);
            fillCustomerSheet(w);
            if (c.seed)
                c.seed(w);
            seen.head = w->State().sheets[1].tempHeadId;
            before = dialogs.messages().size();
            dialogs.answerNext(c.answer);
            ASSERT_TRUE(w->btn_szamlaz->isEnabled());
            QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
            seen.status = w->State().status;
            seen.onSheets = w->PageControl1->currentWidget() == w->ts_toinvoice;
            seen.bankFocused = w->focusWidget() == w->PayerSheet(1).bank;
            seen.payType = w->PayerSheet(1).payType->KeyValue().toInt();
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        const QString shown = shownSince(before);
        const QString invoices =
            serverValue(QStringLiteral("select count(*) from invoice where wkf_id = %1").arg(c.id));
        if (c.shown) {
            ASSERT_GT(dialogs.messages().size(), before) << shown.toStdString();
            // A written bill may tell more after the question; a refusal ends on its own text.
            EXPECT_TRUE((c.writes ? shown : dialogs.messages().last()).contains(QString::fromUtf8(c.shown)))
                << shown.toStdString();
        }
        if (c.writes) {
            EXPECT_EQ(seen.status, 12) << shown.toStdString();
            EXPECT_EQ(invoices, QStringLiteral("1"));
            continue;
        }
        EXPECT_EQ(seen.status, 9) << shown.toStdString();
        EXPECT_TRUE(seen.onSheets);
        EXPECT_EQ(invoices, QStringLiteral("0"));
        EXPECT_EQ(
            serverValue(
                QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(seen.head)),
            QStringLiteral("1"))
            << "the draft stays to be billed";
        if (c.answer == mrYes) {
            EXPECT_TRUE(seen.bankFocused) << "Yes goes back to the bank";
        }
    }
    // The bill that went on after No is paid by transfer into the account chosen.
    EXPECT_EQ(
        serverValue(QStringLiteral("select paytype_id || '/' || bank_id from invoice where wkf_id = 44102")),
        QStringLiteral("2/%1").arg(euroBank));
}

} // namespace

namespace {

// The insurer's deposit invoice that its draft does not offset yet is offered, by its number
// and the amount left of it, before the insurer is billed: Yes opens the insurer's offsets with the deposit search for its draft
// among the insurer's invoices and bills nothing; No bills on.
TEST_F(WorkformInvoicingTest, TheInsurersDepositIsOfferedBeforeItsBill)
{
    serverSql(
        QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address, "
                       "cus_firm_flg, country_code_id) values (44040, 'Alföldi Biztosító Zrt.', '6722', "
                       "'Szeged', 'Tisza Lajos körút 44.', 'Y', 1)"));
    serverSql(QStringLiteral(
        "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
        "perform_date, to_pay, inv_value, gross_value, currency_id) values (44050, 5, 'SZ', 44040, "
        "'ELO-2026/44050', '2026-12-10 00:00:00', '2026-12-10 00:00:00', 5080, 4000, 5080, 1)"));
    login();
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(),
                          [](QWidget *, int, bool) { return false; });
    TInvoiceSearchRequest searched;
    bool searchOpened = false;
    auto &search = TNeighbourServices::InvoiceHeaderSearchHook();
    const auto previousSearch = search;
    const auto searchBack = qScopeGuard([&] { search = previousSearch; });
    search = [&](TInvoiceSearchRequest &request) {
        searchOpened = true;
        searched = request;
        return false;
    };
    const struct
    {
        int id, answer;
        bool writes;
    } cases[] = {{44110, mrYes, false}, {44111, mrNo, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        searchOpened = false;
        // An insured repair, the customer bearing nothing of it.
        seedWorkform(c.id, site(), 9, {9}, c.id % 1000);
        serverSql(QStringLiteral(
                      "insert into car (car_id, car_guid, lic_plate_num, vin_number, brand_id) values (%1, "
                      "'INS-%1', 'RKB-%2', 'WF0INSURANCE%1', 1)")
                      .arg(c.id)
                      .arg(c.id % 1000));
        serverSql(
            QStringLiteral("insert into car_insurance (car_guid, casco_ins, franchise, min_part) values "
                           "('INS-%1', 44040, 0, 0)")
                .arg(c.id));
        serverSql(QStringLiteral(
                      "update workform set car_id = %1, wptype_id = 4, insurance_id = 44040, casco_flag = "
                      "'C', wfranchise = 0, franchise_discount = 0, obsolate = 0, obsolate_painting = 0, "
                      "customer_vat = 0 where wkf_id = %1")
                      .arg(c.id));
        struct
        {
            int status = 0, head = 0;
            bool onOffsets = false;
        } seen;
        qsizetype before = 0;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            showToInvoice(w);
            Tworkform_frm::TPayerSheetView &v = w->PayerSheet(4);
            w->pg_jobs_to_inv->setCurrentWidget(v.page);
            typeInto(v.prefix, QStringLiteral("SZ"));
            ASSERT_TRUE(w->btn_inspay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
            QTest::mouseClick(w->btn_inspay, Qt::LeftButton);
            ASSERT_GT(rowsOf(v.items), 0) << dialogs.messages().join(u'|').toStdString();
            v.payType->SetKeyValue(1);
            seen.head = w->State().sheets[4].tempHeadId;
            before = dialogs.messages().size();
            dialogs.answerNext(c.answer);
            QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
            seen.status = w->State().status;
            seen.onOffsets = w->pg_jobs_to_inv->currentWidget() == w->DepositSheet(1).page;
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        const QString shown = shownSince(before);
        EXPECT_TRUE(shown.contains(QStringLiteral("beszámítható előleg"))) << shown.toStdString();
        // The question names the deposit by its number and what is left of it to offset.
        EXPECT_TRUE(shown.contains(QStringLiteral("ELO-2026/44050, beszámítható: ") +
                                   qiro::AmountText(5080, 0) + QStringLiteral(" HUF")))
            << shown.toStdString();
        EXPECT_EQ(searchOpened, !c.writes);
        const QString billed =
            serverValue(QStringLiteral("select count(*) from invoice where wkf_id = %1").arg(c.id));
        if (c.writes) {
            EXPECT_EQ(seen.status, 12) << shown.toStdString();
            EXPECT_EQ(billed, QStringLiteral("1"));
            // The insurer's invoice is billed to the insurer, not to the order's payer.
            EXPECT_EQ(serverValue(QStringLiteral("select cus_id || '/' || insurance_id from invoice where wkf_id = %1")
                                      .arg(c.id)),
                      QStringLiteral("44040/44040"));
            continue;
        }
        EXPECT_TRUE(seen.onOffsets);
        EXPECT_EQ(searched.tempHeadId, seen.head) << "the deposits are searched for the insurer's draft";
        EXPECT_EQ(searched.partnerId, 44040) << "among the insurer's invoices, not the payer's";
        EXPECT_EQ(seen.status, 9) << shown.toStdString();
        EXPECT_EQ(billed, QStringLiteral("0"));
    }
}

// A receipt in a Czech installation states gross prices: before it is written, each line
// of the customer's draft gets its VAT taken out of its gross by the VAT constant
// (12100 × 0.1736 = 2100.56, 2101 in whole forints) and the rest as its net, the gross
// unchanged.
TEST_F(WorkformInvoicingTest, ACzechReceiptSplitsEachLineFromItsGross)
{
    serverSql(QStringLiteral("update system_params set str_value = 'CZ' where code = 'locality_version'"));
    serverSql(QStringLiteral(
        "insert into prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, "
        "prefix_group_id, ser_length, is_receipt, receipt_limit) values (44060, 'MBZ', 1, 2, 1, "
        "'Szerviz blokk (CZ)', 3, 6, 'y', 0)"));
    serverSql(QStringLiteral("update prefix set receipt_prefix = 44060 where prefix_id = 1"));
    const auto restore = qScopeGuard([] {
        serverSql(
            QStringLiteral("update system_params set str_value = 'HU' where code = 'locality_version'"));
        serverSql(QStringLiteral("update prefix set receipt_prefix = null where prefix_id = 1"));
    });
    login();
    ASSERT_EQ(dm->LocalityVersion(), QStringLiteral("CZ"));
    seedWorkform(44120, site(), 9, {9}, 120,
                 QStringLiteral("update work_item set tax_rate = 21 where job_id = 441201"));
    bool receipt = false;
    int head = 0;
    open(44120, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        ASSERT_EQ(w->rgrp_receipt->Buttons().size(), 2);
        QTest::mouseClick(w->rgrp_receipt->Buttons().at(1), Qt::LeftButton);
        receipt = w->PayerSheet(1).prefixList->currentText() == QStringLiteral("MBZ");
        head = w->State().sheets[1].tempHeadId;
        // The cash desk is not chosen: the lines are split, nothing is written.
        choosertest::OnModal<Tchoose_cashier_frm> desk(
            [](Tchoose_cashier_frm *f) { QTest::mouseClick(f->b_cancel, Qt::LeftButton); });
        QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
        EXPECT_TRUE(desk.answered());
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(receipt);
    ASSERT_GT(head, 0);
    EXPECT_EQ(serverValue(QStringLiteral(
                              "select group_concat(x, ',') from (select itemtype || ':' || value || '/' || "
                              "tax_value x from move_temp_item where temp_head_id = %1 order by item_no)")
                              .arg(head)),
              QStringLiteral("8:0/0,1:9999/2101"))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where wkf_id = 44120")),
              QStringLiteral("0"));
}

} // namespace
