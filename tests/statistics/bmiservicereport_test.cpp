// The service pages of the preliminary statistics: labour rates (0 without sold hours)
// and the workshop totals from the procedure's outputs, and the window over the
// reference server: one call with the period and null keys, cost captions from the
// dealer's categories, both pages to print, the missing wage categories refused with
// their message and nothing printed, the labour rows counted from a repair order's
// invoice, and the right.

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "shell/moduleopeners.h"
#include "statistics/bmi/bmiservicereport.h"
#include "statistics/common/statisticsmodule.h"
#include "statistics/core/bmiservicepage.h"

#include <QJsonDocument>
#include <QPushButton>
#include <QRegularExpression>

using namespace choosertest;
using namespace qiro::statistics;

namespace {

// Covers the service page's arithmetic from made-up outputs, with two values overridden to reach
// the edge cases: a row without sold hours and a row with negative hours.
TEST(BmiServicePage, RatesAreZeroWithoutSoldHoursAndTotalsAddTheirRows)
{
    // Zero hours must not lead to a division: the rate is 0, although there is revenue.
    EXPECT_EQ(BmiLabourRate(250000, 0), 0);
    // 250000 over 20 hours is 12500 an hour.
    EXPECT_DOUBLE_EQ(BmiLabourRate(250000, 20), 12500);
    QHash<QString, double> out;
    // Starts at 10 and climbs by 7, so the first output is 17 and the second 24; distinct values
    // show up a mixed-up output.
    double value = 10;
    for (const QString &name : BmiServiceOutputs())
        out.insert(name, value += 7);
    // Has to come after the loop, which would otherwise overwrite it. f3 keeps its revenue, so the
    // zero rate of S3 below comes from the hours alone.
    out.insert(QStringLiteral("f3_invtime"), 0);
    out.insert(QStringLiteral("f4_prodtime"), -3); // negative hours are summed as they come
    const auto o = [&](const char *n) { return out.value(QLatin1String(n)); };
    const QHash<QString, double> f = BmiServiceFigures(out);
    const auto cell = [&](const char *row, const char *key) {
        return f.value(BmiOutputName(QLatin1String(row), QLatin1String(key)));
    };
    EXPECT_DOUBLE_EQ(cell("S1", "rate"), o("f1_netto") / o("f1_invtime"));
    EXPECT_EQ(cell("S3", "rate"), 0);
    // The cell must be absent, not merely 0. Reading it through cell() could not tell the two
    // apart, hence the check on the hash itself.
    EXPECT_FALSE(f.contains(QStringLiteral("pS4_netto")));
    EXPECT_DOUBLE_EQ(cell("S4", "profit"), -o("f4_elabe"));
    EXPECT_DOUBLE_EQ(cell("S7", "netto"), o("f1_netto") + o("f2_netto") + o("f3_netto"));
    // The cost total takes six rows but the net total only three, since f4 to f6 bring cost
    // without revenue.
    EXPECT_DOUBLE_EQ(cell("S7", "elabe"), o("f1_elabe") + o("f2_elabe") + o("f3_elabe") + o("f4_elabe") +
                                             o("f5_elabe") + o("f6_elabe"));
    // The total rate is the summed net over the summed hours, not the mean of the row rates: 100
    // for 1 hour and 100 for 4 hours give 40, not 62.5. The net of f3 counts even though its hours
    // are 0.
    EXPECT_DOUBLE_EQ(cell("S7", "rate"), (o("f1_netto") + o("f2_netto") + o("f3_netto")) /
                                             (o("f1_invtime") + o("f2_invtime") + o("f3_invtime")));
    // Includes the -3 of f4, so a negative row lowers the total and is not cut off at 0.
    EXPECT_DOUBLE_EQ(cell("S7", "prod"), o("f1_prodtime") + o("f2_prodtime") + o("f3_prodtime") +
                                             o("f4_prodtime") + o("f5_prodtime"));
    // Unlike the other columns this one is not a sum of rows; it comes straight from an output of
    // its own.
    EXPECT_DOUBLE_EQ(cell("S7", "time"), o("f7_time"));
    EXPECT_DOUBLE_EQ(cell("S12", "netto"), o("f8_netto") + o("f9_netto") + o("f10_netto") + o("f11_netto"));
    // The grand total is built from the two subtotals, so a change in either set of rows carries
    // through to it.
    EXPECT_DOUBLE_EQ(cell("S13", "netto"), cell("S7", "netto") + cell("S12", "netto"));
    // The outputs are not consecutive: f19, f21 and f27 are not part of this total.
    EXPECT_DOUBLE_EQ(cell("S25", "elabe"), o("f18") + o("f20") + o("f22") + o("f23") + o("f24") + o("f25") +
                                               o("f26") + o("f28"));
    EXPECT_DOUBLE_EQ(cell("R6", "rate"), (o("g1_netto") + o("g2_netto")) / (o("g1_invtime") + o("g2_invtime")));
    EXPECT_DOUBLE_EQ(cell("R12", "netto"), o("g1_netto") + o("g2_netto") + o("g7_netto") + o("g8_netto") +
                                               o("g9_netto") + o("g10_netto"));
    // This cell and the next pass one output through unchanged.
    EXPECT_DOUBLE_EQ(cell("R14", "brutto"), o("g32_brutto"));
    EXPECT_DOUBLE_EQ(cell("R16", "profit"), o("g35"));
    // No sold hours anywhere: every rate is 0.
    const QHash<QString, double> none = BmiServiceFigures({{QStringLiteral("f1_netto"), 5000}});
    EXPECT_EQ(none.value(QStringLiteral("pS1_rate")), 0);
    EXPECT_EQ(none.value(QStringLiteral("pS7_rate")), 0);
}

// One made-up printer, so that the print dialog can come up on any machine; whatever is printed is
// dropped.
class ServicePrinters : public TPrinterBackend
{
public:
    QStringList Printers() override { return {QStringLiteral("Iroda")}; }
    int DefaultPrinter() override { return 0; }
    TPrinterDetails Details(const QString &printer) override { return {.name = printer}; }
    void Print(qiro::report::TZBandReport &, const QString &) override {}
};

// Sets up the session, the fake printers and the module for the window tests. Its runList reports
// whether printing was reached, because one test expects that it is not.
class BmiServiceReportTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The replaced backend is kept for TearDown.
        m_previous = TPrinterBackend::Set(&printers);
        RegisterStatisticsModule();
    }
    void TearDown() override
    {
        // Comes before the base class cleans up, while the fake printers, a member of this
        // fixture, still exist.
        TPrinterBackend::Set(m_previous);
        ChooserSessionTest::TearDown();
    }
    // Clicks "Lista" and cancels the print dialog; whether it came.
    bool runList(Tbmi_service_report_frm &w)
    {
        // Stays false if the run is refused before the print dialog; the caller decides which
        // outcome is right.
        bool printed = false;
        OnModal<Tfrm_choose_printer> print(
            [&](Tfrm_choose_printer *p) {
                printed = true;
                QTest::mouseClick(p->b_cancel, Qt::LeftButton);
            },
            3000);
        // The click runs the whole list, dialog included, so the flag is final when it returns.
        QTest::mouseClick(w.listaBitBtn, Qt::LeftButton);
        return printed;
    }
    ServicePrinters printers;
    TPrinterBackend *m_previous = nullptr;
};

TEST_F(BmiServiceReportTest, TheRunPrintsBothPagesAndMissingWageCategoriesStopIt)
{
    // One category for the mechanics' page and one for the body shop's. Their own descriptions
    // differ from the names added next, which shows which of the two the captions take.
    serverSql(QStringLiteral("insert into car_bmi_book_category (bmi_car_category, typ, code, in_out, description) "
                             "values (39101, 'F', 'F18', 1, 'Oktatás'), (39102, 'G', 'G21', 1, 'Fényezőanyagok')"));
    // The names by language win over the category's description: S17 is expected as the longer
    // text, not "Oktatás". The second has a blank at each end to be trimmed.
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('CAR_BMI_BOOK_CATEGORY', 1, 39101, 'Szerelők oktatása és tréningjei'), "
                             "('CAR_BMI_BOOK_CATEGORY', 1, 39102, ' Fényezőanyagok és rezsi anyagok ')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tbmi_service_report_frm w;
    w.LoadFilters();
    w.show();
    w.dbc_site->SetKeyValue(0);
    // Empties the record of calls, so only those of the run are counted.
    takeSent();
    EXPECT_TRUE(runList(w));
    QStringList calls;
    for (const auto &r : takeSent()) {
        // Compact JSON puts a parameter's name and value side by side without blanks, which the
        // match on the null site below needs.
        const QString body = QString::fromUtf8(QJsonDocument(r.params).toJson(QJsonDocument::Compact));
        if (body.contains(QStringLiteral("BMI_SERVICE")))
            calls << body;
    }
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().contains(QStringLiteral("23:59:51")));
    // The site key was set to 0 above, yet the call must carry null, meaning no restriction.
    EXPECT_TRUE(calls.first().contains(QStringLiteral("\"name\":\"psite_id\",\"value\":null")));
    EXPECT_EQ(w.RowCaption(QStringLiteral("S17")), QStringLiteral("Szerelők oktatása és tréningjei"));
    EXPECT_EQ(w.RowCaption(QStringLiteral("R19")), QStringLiteral("Fényezőanyagok és rezsi anyagok"));
    // No category was added for this row, so it keeps its built-in text.
    EXPECT_EQ(w.RowCaption(QStringLiteral("S18")), GetLangText(1008488, QStringLiteral("Reklám költségek")));
    auto report = w.BuildReport();
    report->Prepare();
    EXPECT_EQ(report->PageCount(), 2);
    QStringList texts;
    for (const auto &item : report->Items())
        texts << item.text;
    EXPECT_TRUE(texts.contains(GetLangText(1003754, QStringLiteral("SZERVIZ ÁGAZAT - SZERELŐ MŰHELY"))));
    // R12 is a total of the second page, so finding its text shows that page is filled from the
    // window's cells.
    EXPECT_TRUE(texts.contains(w.Cells().value(QStringLiteral("pR12_netto"))));

    // Remembered so that the refused run can be shown to leave the last good figures standing.
    const QString before = w.Cells().value(QStringLiteral("pS13_netto"));
    serverSql(QStringLiteral("insert into bmi_seeded_output (procedure, output, value) values ('BMI_SERVICE', "
                             "'wage_categories', 'missing')"));
    // Changes an output that feeds S13 by way of S12. Without this a refused run that still
    // refilled the cells would give the same S13, and the last check of this test would pass for
    // nothing.
    serverSql(QStringLiteral(
        "update bmi_seeded_output set value = '1' where procedure = 'BMI_SERVICE' and output = "
        "'f9_netto'"));
    // Removes earlier messages, since the whole list is compared next.
    dialogs.clear();
    EXPECT_FALSE(runList(w));
    // Exactly one message, so the refusal is neither silent nor followed by a second complaint.
    EXPECT_EQ(dialogs.messages(),
              QStringList{GetLangText(9940012, QStringLiteral("Állítsa be a dolgozók bérkategóroáit!"))});
    EXPECT_EQ(w.Cells().value(QStringLiteral("pS13_netto")), before);
}

// The labour rows from the repair orders' invoices: an invoice of the month written from a
// repair order adds the labour of its mechanic revision job (net, one repair order, sold
// and productive hours) to the revision row and that of its body job to the customer-paid
// body row; its part does not count, nor does the invoice of the month before.
TEST_F(BmiServiceReportTest, ARepairOrderInvoiceOfTheMonthCountsItsLabourByJob)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A fixed month instead of the clock's, so that the hard-coded dates of the orders and hours
    // below always fit it.
    const QDate month(2031, 3, 1);
    Tbmi_service_report_frm w;
    w.LoadFilters();
    w.show();
    const QStringList cells{QStringLiteral("pS1_netto"), QStringLiteral("pS1_count"),
                            QStringLiteral("pS1_inv"),   QStringLiteral("pS1_prod"),
                            QStringLiteral("pS2_netto"), QStringLiteral("pR1_netto"),
                            QStringLiteral("pR1_count"), QStringLiteral("pR1_inv"),
                            QStringLiteral("pR1_prod"),  QStringLiteral("pR2_netto")};
    // Runs the report over the whole month and reads the watched cells. It is called before and
    // after the invoices, because only the difference is compared.
    const auto figures = [&] {
        w.dattol->SetDate(qiro::ToDateTime(month));
        w.datig->SetDate(qiro::ToDateTime(QDate(month.year(), month.month(), month.daysInMonth())));
        w.dbc_site->SetKeyValue(0);
        EXPECT_TRUE(runList(w));
        QHash<QString, double> out;
        for (const QString &cell : cells) {
            QString t = w.Cells().value(cell);
            // Drops grouping blanks so that "30 000" reads as 30000. It would also drop a decimal
            // comma, so the test data uses whole hours and amounts.
            t.remove(QRegularExpression(QStringLiteral("[^0-9-]")));
            out.insert(cell, t.toDouble());
        }
        return out;
    };
    const QHash<QString, double> before = figures();

    // Two repair orders: a mechanic revision job (labour and a part) and a body job on the
    // first, a revision job on the second.
    serverSql(QStringLiteral(
        "insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, "
        "wkstat_id, wptype_id, worktype_id, payer, owner, site_id, km_no) values (39801, 12002, "
        "'MU', 2031, 39801, '2031-02-20 08:00:00', 9, 1, 1, 2, 2, 1, 1000), (39802, 12002, "
        "'MU', 2031, 39802, '2031-02-20 08:00:00', 9, 1, 1, 2, 2, 1, 1000)"));
    // The first order's two jobs differ in work type and category, which is what sends one to the
    // mechanics' row and the other to the body row. The second order repeats the mechanic job, so
    // only its invoice date can keep it out.
    serverSql(
        QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status, orign_id, worktype_id, "
                       "bmi_category_id) values (39811, 39801, 'Éves szerviz', 9, 3, 1, 2), (39812, 39801, "
                       "'Sárvédő javítás', 9, 3, 3, 1), (39821, 39802, 'Éves szerviz', 9, 3, 1, 2)"));
    // Labour items have witype_id 2: 2 × 15000 = 30000 and 3 × 12000 = 36000 on the first order, 4
    // × 15000 = 60000 on the second. The 5000 part has type 1 and sits on the mechanic job, where
    // it would show if it were counted.
    serverSql(QStringLiteral(
        "insert into work_item (witem_id, job_id, witype_id, description, quantity, price, discount, "
        "tax_rate, "
        "item_no, wkstat_id) values (39811, 39811, 2, 'Szerviz munkadíj', 2, 15000, 0, 27, 1, 2), (39813, "
        "39811, 1, "
        "'Olajszűrő', 1, 5000, 0, 27, 2, 2), (39812, 39812, 2, 'Lakatos munkadíj', 3, 12000, 0, 27, 1, 2), "
        "(39821, 39821, 2, 'Szerviz munkadíj', 4, 15000, 0, 27, 1, 2)"));
    // The hours worked, 3 and 4, differ from the hours sold, 2 and 3, so the two columns cannot be
    // mistaken for each other.
    serverSql(QStringLiteral(
        "insert into productive_times (pt_id, cus_link_id, job_id, w_start, w_end, hours) values "
        "(39811, 3, 39811, '2031-03-10 08:00:00', '2031-03-10 11:00:00', 3), (39812, 3, 39812, "
        "'2031-03-10 12:00:00', '2031-03-10 16:00:00', 4), (39821, 3, 39821, '2031-02-25 "
        "08:00:00', '2031-02-25 13:00:00', 5)"));
    // The demo's service advisor bills the repair orders.
    using qiro::test::RpcTestClient;
    // A session of its own beside the window's, which stays logged in as admin.
    RpcTestClient advisor(server.port());
    ASSERT_TRUE(advisor.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    // The advisor's own draft of each order (nagyb is user 3).
    const auto invoice = [&](int order, const QList<int> &jobs, const QDate &day) {
        const QString date = day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        // The order's id serves as the draft's id too: %1 fills both temp_head_id and original_id,
        // and %2 all four dates.
        serverSql(QStringLiteral(
                      "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                      "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, "
                      "original_id, service_type) values (%1, 3, 2, 'SZ', '%2', '%2', '%2', '%2', 1, 1, 2, "
                      "1, %1, 1)")
                      .arg(order)
                      .arg(date));
        // The jobs have to be in the draft before the invoice is written from it.
        for (const int job : jobs) {
            const QJsonObject moved = advisor.procedure(
                QStringLiteral("WRITE_JOB_TO_MOVE_TEMP"),
                {RpcTestClient::param(QStringLiteral("pjob_id"), QStringLiteral("integer"), job),
                 RpcTestClient::param(QStringLiteral("phead"), QStringLiteral("integer"), order),
                 RpcTestClient::param(QStringLiteral("pdec"), QStringLiteral("integer"), 0)});
            // An ASSERT inside a lambda leaves only the lambda; the test goes on and the later
            // checks then fail as well.
            ASSERT_TRUE(qiro::test::errorMessage(moved).isEmpty())
                << qiro::test::errorMessage(moved).toStdString();
        }
        const QJsonObject written = advisor.call(
            QStringLiteral("service.write_service_invoices"),
            {QJsonObject{{QStringLiteral("pwkfid"), order}, {QStringLiteral("pcustpay"), order}}});
        ASSERT_TRUE(qiro::test::errorMessage(written).isEmpty())
            << qiro::test::errorMessage(written).toStdString();
        // Two jobs on one order must still give a single invoice.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where wkf_id = %1").arg(order)),
                  QStringLiteral("1"));
    };
    // Dated 14 March, inside the period, while the next one is dated 27 February, just before it.
    invoice(39801, {39811, 39812}, month.addDays(13));
    invoice(39802, {39821}, month.addDays(-2));
    // Both are service invoices, though their prefix is the general one typed as a parts
    // sale, and each line from a work item (its division names the line) is booked under its
    // type with its job's work type.
    EXPECT_EQ(
        serverValue(QStringLiteral("select group_concat(inv_type_id, ',') from (select inv_type_id from "
                                   "invoice where wkf_id in (39801, 39802) order by wkf_id)")),
        QStringLiteral("2,2"));
    // Each entry reads work item:booked type/work type of the job. The body labour ends in /3, and
    // the part, 39813, is booked as 1 where the labour lines have 2.
    EXPECT_EQ(
        serverValue(QStringLiteral(
            "select group_concat(line, ' ') from (select d.witem_id || ':' || ii.booked || '/' || "
            "ii.wjobtype line from inv_item ii join invoice i on i.inv_id = ii.inv_id join witem_divide d on "
            "d.invitem_id = ii.invitem_id where i.wkf_id in (39801, 39802) order by d.witem_id)")),
        QStringLiteral("39811:2/1 39812:2/3 39813:1/1 39821:2/1"));

    const QHash<QString, double> after = figures();
    // With the part counted pS1_netto would rise by 35000, and with the February invoice by 90000.
    // The zeros for S2 and R2 show that nothing spills into the neighbouring rows.
    const struct
    {
        const char *cell;
        double change;
    } cases[] = {{"pS1_netto", 30000}, {"pS1_count", 1}, {"pS1_inv", 2}, {"pS1_prod", 3}, {"pS2_netto", 0},
                 {"pR1_netto", 36000}, {"pR1_count", 1}, {"pR1_inv", 3}, {"pR1_prod", 4}, {"pR2_netto", 0}};
    for (const auto &c : cases) {
        const QString cell = QLatin1String(c.cell);
        EXPECT_DOUBLE_EQ(after.value(cell) - before.value(cell), c.change) << c.cell;
    }
    // The rate is computed from totals, not from the changes, because the cell covers all invoices
    // of the month, including those there before.
    EXPECT_EQ(w.Cells().value(QStringLiteral("pS1_rate")),
              BmiFigureText(BmiLabourRate(after.value(QStringLiteral("pS1_netto")),
                                          after.value(QStringLiteral("pS1_inv")))));
}

// Goes through the module opener, as the form built directly in the other tests does not show
// whether opening is refused.
TEST_F(BmiServiceReportTest, WithoutTheServiceRightTheWindowDoesNotOpen)
{
    // The right is stored in two places, per user and per function group; both are cleared before
    // the login.
    serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'BMI_service'"));
    serverSql(QStringLiteral("delete from zsm_function_functiongroup where sm_function_id = 'BMI_service'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool opened = false;
    {
        OnModal<Tbmi_service_report_frm> window(
            [&](Tbmi_service_report_frm *w) {
                opened = true;
                // Closes the window if it does appear, so the modal call can return and the flag
                // can fail the test.
                w->reject();
            },
            1000);
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_bmi_service_report"), {}, QStringLiteral("statistics"));
    }
    EXPECT_FALSE(opened);
    // One message tells the user why nothing opened; its wording is not checked here.
    EXPECT_EQ(dialogs.messages().size(), 1);
}

} // namespace
