// The service pages of the preliminary statistics: labour rates (0 without sold hours)
// and the workshop totals from the procedure's outputs, and the window over the
// reference server: one call with the period and null keys, cost captions from the
// dealer's categories, both pages to print, the missing wage categories refused with
// their message and nothing printed, and the right.

#include "chooserfixture.h"

#include "base/clock.h"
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

using namespace choosertest;
using namespace qiro::statistics;

namespace {

TEST(BmiServicePage, RatesAreZeroWithoutSoldHoursAndTotalsAddTheirRows)
{
    EXPECT_EQ(BmiLabourRate(250000, 0), 0);
    EXPECT_DOUBLE_EQ(BmiLabourRate(250000, 20), 12500);
    QHash<QString, double> out;
    double value = 10;
    for (const QString &name : BmiServiceOutputs())
        out.insert(name, value += 7);
    out.insert(QStringLiteral("f3_invtime"), 0);
    out.insert(QStringLiteral("f4_prodtime"), -3); // negative hours are summed as they come
    const auto o = [&](const char *n) { return out.value(QLatin1String(n)); };
    const QHash<QString, double> f = BmiServiceFigures(out);
    const auto cell = [&](const char *row, const char *key) {
        return f.value(BmiOutputName(QLatin1String(row), QLatin1String(key)));
    };
    EXPECT_DOUBLE_EQ(cell("S1", "rate"), o("f1_netto") / o("f1_invtime"));
    EXPECT_EQ(cell("S3", "rate"), 0);
    EXPECT_FALSE(f.contains(QStringLiteral("pS4_netto")));
    EXPECT_DOUBLE_EQ(cell("S4", "profit"), -o("f4_elabe"));
    EXPECT_DOUBLE_EQ(cell("S7", "netto"), o("f1_netto") + o("f2_netto") + o("f3_netto"));
    EXPECT_DOUBLE_EQ(cell("S7", "elabe"), o("f1_elabe") + o("f2_elabe") + o("f3_elabe") + o("f4_elabe") +
                                             o("f5_elabe") + o("f6_elabe"));
    EXPECT_DOUBLE_EQ(cell("S7", "rate"), (o("f1_netto") + o("f2_netto") + o("f3_netto")) /
                                             (o("f1_invtime") + o("f2_invtime") + o("f3_invtime")));
    EXPECT_DOUBLE_EQ(cell("S7", "prod"), o("f1_prodtime") + o("f2_prodtime") + o("f3_prodtime") +
                                             o("f4_prodtime") + o("f5_prodtime"));
    EXPECT_DOUBLE_EQ(cell("S7", "time"), o("f7_time"));
    EXPECT_DOUBLE_EQ(cell("S12", "netto"), o("f8_netto") + o("f9_netto") + o("f10_netto") + o("f11_netto"));
    EXPECT_DOUBLE_EQ(cell("S13", "netto"), cell("S7", "netto") + cell("S12", "netto"));
    EXPECT_DOUBLE_EQ(cell("S25", "elabe"), o("f18") + o("f20") + o("f22") + o("f23") + o("f24") + o("f25") +
                                               o("f26") + o("f28"));
    EXPECT_DOUBLE_EQ(cell("R6", "rate"), (o("g1_netto") + o("g2_netto")) / (o("g1_invtime") + o("g2_invtime")));
    EXPECT_DOUBLE_EQ(cell("R12", "netto"), o("g1_netto") + o("g2_netto") + o("g7_netto") + o("g8_netto") +
                                               o("g9_netto") + o("g10_netto"));
    EXPECT_DOUBLE_EQ(cell("R14", "brutto"), o("g32_brutto"));
    EXPECT_DOUBLE_EQ(cell("R16", "profit"), o("g35"));
    // No sold hours anywhere: every rate is 0.
    const QHash<QString, double> none = BmiServiceFigures({{QStringLiteral("f1_netto"), 5000}});
    EXPECT_EQ(none.value(QStringLiteral("pS1_rate")), 0);
    EXPECT_EQ(none.value(QStringLiteral("pS7_rate")), 0);
}

class ServicePrinters : public TPrinterBackend
{
public:
    QStringList Printers() override { return {QStringLiteral("Iroda")}; }
    int DefaultPrinter() override { return 0; }
    TPrinterDetails Details(const QString &printer) override { return {.name = printer}; }
    void Print(qiro::report::TZBandReport &, const QString &) override {}
};

class BmiServiceReportTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        m_previous = TPrinterBackend::Set(&printers);
        RegisterStatisticsModule();
    }
    void TearDown() override
    {
        TPrinterBackend::Set(m_previous);
        ChooserSessionTest::TearDown();
    }
    // Clicks "Lista" and cancels the print dialog; whether it came.
    bool runList(Tbmi_service_report_frm &w)
    {
        bool printed = false;
        OnModal<Tfrm_choose_printer> print(
            [&](Tfrm_choose_printer *p) {
                printed = true;
                QTest::mouseClick(p->b_cancel, Qt::LeftButton);
            },
            3000);
        QTest::mouseClick(w.listaBitBtn, Qt::LeftButton);
        return printed;
    }
    ServicePrinters printers;
    TPrinterBackend *m_previous = nullptr;
};

TEST_F(BmiServiceReportTest, TheRunPrintsBothPagesAndMissingWageCategoriesStopIt)
{
    serverSql(QStringLiteral("insert into car_bmi_book_category (bmi_car_category, typ, code, in_out, description) "
                             "values (39101, 'F', 'F18', 1, 'Oktatás'), (39102, 'G', 'G21', 1, 'Fényezőanyagok')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('CAR_BMI_BOOK_CATEGORY', 1, 39101, 'Szerelők oktatása és tréningjei'), "
                             "('CAR_BMI_BOOK_CATEGORY', 1, 39102, ' Fényezőanyagok és rezsi anyagok ')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tbmi_service_report_frm w;
    w.LoadFilters();
    w.show();
    w.dbc_site->SetKeyValue(0);
    takeSent();
    EXPECT_TRUE(runList(w));
    QStringList calls;
    for (const auto &r : takeSent()) {
        const QString body = QString::fromUtf8(QJsonDocument(r.params).toJson(QJsonDocument::Compact));
        if (body.contains(QStringLiteral("BMI_SERVICE")))
            calls << body;
    }
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().contains(QStringLiteral("23:59:51")));
    EXPECT_TRUE(calls.first().contains(QStringLiteral("\"name\":\"psite_id\",\"value\":null")));
    EXPECT_EQ(w.RowCaption(QStringLiteral("S17")), QStringLiteral("Szerelők oktatása és tréningjei"));
    EXPECT_EQ(w.RowCaption(QStringLiteral("R19")), QStringLiteral("Fényezőanyagok és rezsi anyagok"));
    EXPECT_EQ(w.RowCaption(QStringLiteral("S18")), GetLangText(1008488, QStringLiteral("Reklám költségek")));
    const double netto = serverValue(QStringLiteral("select value from bmi_seeded_output where procedure = "
                                                    "'BMI_SERVICE' and output = 'f1_netto'"))
                             .toDouble();
    const double hours = serverValue(QStringLiteral("select value from bmi_seeded_output where procedure = "
                                                    "'BMI_SERVICE' and output = 'f1_invtime'"))
                             .toDouble();
    EXPECT_EQ(w.Cells().value(QStringLiteral("pS1_rate")), BmiFigureText(netto / hours));
    auto report = w.BuildReport();
    report->Prepare();
    EXPECT_EQ(report->PageCount(), 2);
    QStringList texts;
    for (const auto &item : report->Items())
        texts << item.text;
    EXPECT_TRUE(texts.contains(GetLangText(1003754, QStringLiteral("SZERVIZ ÁGAZAT - SZERELŐ MŰHELY"))));
    EXPECT_TRUE(texts.contains(w.Cells().value(QStringLiteral("pR12_netto"))));

    const QString before = w.Cells().value(QStringLiteral("pS13_netto"));
    serverSql(QStringLiteral("insert into bmi_seeded_output (procedure, output, value) values ('BMI_SERVICE', "
                             "'wage_categories', 'missing')"));
    serverSql(QStringLiteral("update bmi_seeded_output set value = '1' where procedure = 'BMI_SERVICE' and output = "
                             "'f1_netto'"));
    dialogs.clear();
    EXPECT_FALSE(runList(w));
    EXPECT_EQ(dialogs.messages(),
              QStringList{GetLangText(9940012, QStringLiteral("Állítsa be a dolgozók bérkategóroáit!"))});
    EXPECT_EQ(w.Cells().value(QStringLiteral("pS13_netto")), before);
}

TEST_F(BmiServiceReportTest, WithoutTheServiceRightTheWindowDoesNotOpen)
{
    serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'BMI_service'"));
    serverSql(QStringLiteral("delete from zsm_function_functiongroup where sm_function_id = 'BMI_service'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool opened = false;
    {
        OnModal<Tbmi_service_report_frm> window(
            [&](Tbmi_service_report_frm *w) {
                opened = true;
                w->reject();
            },
            1000);
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_bmi_service_report"), {}, QStringLiteral("statistics"));
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

} // namespace
