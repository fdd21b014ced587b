// The deposits offset on a repair order's customer draft against the reference server: an
// offset's amount changed keeps the sign it has on the draft and is split into net and VAT
// in the draft's currency (with its home values at the deposit's rate); an offset above the
// invoice is warned of while online reporting is on; a deposit asked for draws its invoice
// button as an alert.

#include "workformfixture.h"

#include "controls/zbuttons.h"
#include "controls/znumedit.h"
#include "invoicing/items/sellitemeditors.h"
#include "invoicing/search/billheadersearch.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/rpcdataset.h"
#include "shell/neighbourservices.h"

#include <QJsonArray>
#include <QScopeGuard>

using namespace workformtest;
using namespace qiro::repairorder;

namespace {

// The offsets sheet of the customer's draft, in front of "Jobs to invoice".
Tworkform_frm::TDepositSheetView &showCustomerOffsets(Tworkform_frm *w)
{
    w->PageControl1->setCurrentWidget(w->ts_toinvoice);
    Tworkform_frm::TDepositSheetView &d = w->DepositSheet(0);
    w->pg_jobs_to_inv->setCurrentWidget(d.page);
    QCoreApplication::processEvents();
    return d;
}

class WorkformDepositOffsetsTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // An order whose customer draft (currency, rate) holds one labour line and one offset
    // of a deposit invoice with the net, VAT and rate given.
    void seedOffset(int id, int currency, double rate, double net, double vat, double depositRate,
                           double labourGross, const QString &taxId = QStringLiteral("null"))
    {
        seedWorkform(id, site(), 9, {9}, id - 43000);
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, "
                                 "create_date, perform_date, to_pay, inv_value, currency_id, rate) values (%1, 5, "
                                 "'SZ', 2, 'SZ-2026/%1', '2026-12-10 00:00:00', '2026-12-10 00:00:00', %2, %3, %4, %5)")
                      .arg(id * 10)
                      .arg(net + vat)
                      .arg(net)
                      .arg(currency)
                      .arg(depositRate));
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, original_id, "
                                 "service_type, customer, currency_id, rate) values (%1, 3, 'SZ', 2026, %1, 1, 2, %2, "
                                 "%3)")
                      .arg(id)
                      .arg(currency)
                      .arg(rate));
        const double labourNet = labourGross / 1.27;
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                                 "description, quantity, price, value, tax_rate, tax_value, curr_netto, curr_vat, "
                                 "job_id, witype_id, itemtype) values (%1, %2, 1, 1, 'Munkadíj', 1, %3, %3, 27, %4, "
                                 "%3, %4, %5, 2, 1)")
                      .arg(id * 10 + 1)
                      .arg(id)
                      .arg(labourNet)
                      .arg(labourGross - labourNet)
                      .arg(id * 10 + 1));
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                                 "description, quantity, price, value, tax_rate, tax_value, curr_netto, curr_vat, "
                                 "rate, deposit_id, itemtype, tax_id) values (%1, %2, 20, 2, 'SZ-2026/%3', 1, %4, %4, "
                                 "27, %5, %6, %7, %8, %3, 20, %9)")
                      .arg(id * 10 + 2)
                      .arg(id)
                      .arg(id * 10)
                      .arg(net * depositRate)
                      .arg(vat * depositRate)
                      .arg(net)
                      .arg(vat)
                      .arg(depositRate)
                      .arg(taxId));
    }
};

// The offset as the deposit chooser writes it (what it takes off, as it stands): a new
// amount keeps it so, split by the VAT percent (or the VAT code's constant) in the draft
// currency's decimals; a draft in a foreign currency keeps its home values at the deposit
// invoice's rate, not the sheet's.
TEST_F(WorkformDepositOffsetsTest, AChangedOffsetKeepsItsSignAndSplitsItsVat)
{
    const struct
    {
        int id, currency;
        double rate, net, vat, depositRate;
        const char *taxId, *typed;
        double total;
        const char *written;
    } cases[] = {
        {43201, 1, 1, 10000, 2700, 1, "null", "6350", 6350, "5000|1350|5000|1350"},
        // Forints have no decimals: the net is rounded to whole forints.
        {43203, 1, 1, 10000, 2700, 1, "null", "6351", 6351, "5001|1350|5001|1350"},
        // The VAT code's constant (27 / 127 at four places) gives the same split here.
        {43202, 2, 400, 100, 27, 390, "1", "63.5", 63.5, "50|13.5|19500|5265"},
    };
    login();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        seedOffset(c.id, c.currency, c.rate, c.net, c.vat, c.depositRate, c.currency == 1 ? 25400 : 254,
                   QLatin1String(c.taxId));
        double before = 0, after = 0;
        QList<int> splits;
        bool answered = false;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            Tworkform_frm::TDepositSheetView &d = showCustomerOffsets(w);
            ASSERT_TRUE(d.offsets->Active() && d.offsets->RecordCount() == 1)
                << dialogs.messages().join(u'|').toStdString();
            before = d.depositTotal->Value();
            ASSERT_TRUE(d.modifyButton->isEnabled());
            s_server->requests(true);
            choosertest::OnModal<Tnew_deposit_frm> amount([&](Tnew_deposit_frm *f) {
                f->ZCurrencyEdit2->setText(QLatin1String(c.typed));
                QTest::mouseClick(f->bOk, Qt::LeftButton);
            });
            QTest::mouseClick(d.modifyButton, Qt::LeftButton);
            answered = amount.answered();
            for (const QJsonArray &p :
                 qiro::test::paramsOf(s_server->requests(true), QStringLiteral("stock.split_deposit_temp")))
                splits << p.at(0).toInt();
            after = d.depositTotal->Value();
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(answered);
        EXPECT_DOUBLE_EQ(before, c.net + c.vat);
        EXPECT_DOUBLE_EQ(after, c.total) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(splits, QList<int>{c.id}) << "the changed total is redistributed";
        EXPECT_EQ(serverValue(QStringLiteral("select curr_netto || '|' || curr_vat || '|' || value || '|' || "
                                             "tax_value from move_temp_item where temp_id = %1")
                                  .arg(c.id * 10 + 2)),
                  QLatin1String(c.written));
        EXPECT_EQ(serverValue(QStringLiteral("select description || '|' || deposit_id || '|' || temptype_id from "
                                             "move_temp_item where temp_id = %1")
                                  .arg(c.id * 10 + 2)),
                  QStringLiteral("SZ-2026/%1|%1|20").arg(c.id * 10))
            << "the offset keeps its deposit invoice";
    }
}

// A deposit invoiced at two VAT rates is offset at both: the offset the chooser wrote at the
// first line's VAT is re-split, as the order's offsets load, into one line per rate of the
// deposit in the rates' shares of its gross, and the offset total stays as it was. Split
// as it stands, it is left alone.
TEST_F(WorkformDepositOffsetsTest, AnOffsetOfADepositAtTwoRatesIsSplitIntoOneLinePerRate)
{
    const int id = 43204;
    login();
    // The deposit: 12700 at 27 % and 10500 at 5 %; the offset takes all of it at the first rate.
    seedOffset(id, 1, 1, 20500, 2700, 1, 25400, QStringLiteral("1"));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, "
                             "netto, tax_value, curr_netto, curr_vat, tax_id, tax_rate) values (%1, %2, 7, 1, "
                             "'Előleg 27', 1, 10000, 2700, 10000, 2700, 1, 27), (%3, %2, 7, 2, 'Előleg 5', 1, 10000, "
                             "500, 10000, 500, 3, 5)")
                  .arg(id * 10 + 5)
                  .arg(id * 10)
                  .arg(id * 10 + 6));
    const QString lines = QStringLiteral(
        "select group_concat(tax_id || ':' || curr_netto || '|' || curr_vat || '|' || value || '|' || tax_value || '|' "
        "|| deposit_id, ';') from (select * from move_temp_item where temp_head_id = %1 and temptype_id = 20 and "
        "deleted is null order by tax_id)");
    const QString split = QStringLiteral("1:10000|2700|10000|2700|%1;3:10000|500|10000|500|%1").arg(id * 10);
    QList<int> splits;
    double total = 0;
    s_server->requests(true);
    open(id, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        Tworkform_frm::TDepositSheetView &d = showCustomerOffsets(w);
        for (const QJsonArray &p :
             qiro::test::paramsOf(s_server->requests(true), QStringLiteral("stock.split_deposit_temp")))
            splits << p.at(0).toInt();
        w->qelo_refresh(0, false);
        total = d.depositTotal->Value();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(splits.contains(id));
    EXPECT_EQ(serverValue(lines.arg(id)), split);
    EXPECT_DOUBLE_EQ(total, 23200) << "the offset total stays";
    // Split as it should be: nothing more to do.
    EXPECT_EQ(Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("stock.split_deposit_temp"), {id}).toInt(), 0);
    EXPECT_EQ(serverValue(lines.arg(id)), split);
}

// The service advisor offsets the customer's deposits: "Előleg számla" opens the invoice
// search for the customer's deposit invoices instead of refusing him the right to look at
// invoices.
TEST_F(WorkformDepositOffsetsTest, TheServiceAdvisorMaySearchTheDepositsToOffset)
{
    const auto saved = TNeighbourServices::InvoiceHeaderSearchHook();
    const auto restore = qScopeGuard([&] { TNeighbourServices::InvoiceHeaderSearchHook() = saved; });
    RegisterInvoiceHeaderSearch();
    login(QStringLiteral("nagyb"));
    seedOffset(43231, 1, 1, 10000, 2700, 1, 25400);
    bool enabled = false, searched = false;
    int customer = 0;
    open(43231, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        Tworkform_frm::TDepositSheetView &d = w->DepositSheet(0);
        w->pg_jobs_to_inv->setCurrentWidget(w->PayerSheet(1).page);
        QCoreApplication::processEvents();
        enabled = d.openButton->isEnabled();
        choosertest::OnModal<TBillheader_search_frm> search([&](TBillheader_search_frm *s) {
            searched = true;
            customer = s->customer_id;
            QTest::mouseClick(s->b_close, Qt::LeftButton);
        });
        QTest::mouseClick(d.openButton, Qt::LeftButton);
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(searched) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(customer, 2) << "the order's payer";
    EXPECT_FALSE(dialogs.messages().join(u'|').contains(QStringLiteral("jogosultság")))
        << dialogs.messages().join(u'|').toStdString();
}

// With online reporting on, an offset above the draft's gross is warned of when the offsets
// are read; the offset stays.
TEST_F(WorkformDepositOffsetsTest, AnOffsetAboveTheInvoiceIsWarnedOfWhileReportingOnline)
{
    auto &hook = TNeighbourServices::NavOnlineInvoiceActiveHook();
    const auto previous = hook;
    const auto restore = qScopeGuard([&] { hook = previous; });
    login();
    for (const bool reporting : {false, true}) {
        SCOPED_TRACE(reporting);
        const int id = reporting ? 43212 : 43211;
        hook = [reporting] { return reporting; };
        seedOffset(id, 1, 1, 20000, 5400, 1, 12700);
        int offsets = -1;
        dialogs.clear();
        open(id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            Tworkform_frm::TDepositSheetView &d = showCustomerOffsets(w);
            offsets = d.offsets->Active() ? d.offsets->RecordCount() : 0;
        });
        ASSERT_TRUE(m_shown);
        EXPECT_EQ(offsets, 1);
        EXPECT_EQ(dialogs.messages().join(u'|').contains(QStringLiteral("NAV Online")), reporting)
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_id = %1 and deleted is "
                                             "null")
                                  .arg(id * 10 + 2)),
                  QStringLiteral("1"));
    }
}

// "Bekért előleg" above 0 offers its deposit invoice drawn as an alert; back at 0 it is
// neither offered nor drawn so.
TEST_F(WorkformDepositOffsetsTest, ADepositAskedForDrawsItsInvoiceButtonAsAnAlert)
{
    login();
    seedWorkform(43221, site(), 4, {4}, 221);
    bool enabledAt5000 = false, boldAt5000 = false, enabledAt0 = true, boldAt0 = true;
    open(43221, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->ce_deposit->show();
        typeInto(w->ce_deposit, QStringLiteral("5000"));
        enabledAt5000 = w->btn_deposit_invoice->isEnabled();
        boldAt5000 = w->btn_deposit_invoice->font().bold();
        typeInto(w->ce_deposit, QStringLiteral("0"));
        enabledAt0 = w->btn_deposit_invoice->isEnabled();
        boldAt0 = w->btn_deposit_invoice->font().bold();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(enabledAt5000);
    EXPECT_TRUE(boldAt5000);
    EXPECT_FALSE(enabledAt0);
    EXPECT_FALSE(boldAt0);
}

} // namespace
