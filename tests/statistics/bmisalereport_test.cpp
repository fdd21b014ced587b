// The parts page of the preliminary statistics: every cell computed from the
// procedure's outputs, the revision row's caption from the two categories in either
// order, and the window over the reference server: captions from the dealer and group
// types, one call with null keys for no site, the page to print, and the right.

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "shell/moduleopeners.h"
#include "statistics/bmi/bmisalereport.h"
#include "statistics/common/statisticsmodule.h"
#include "statistics/core/bmipartspage.h"

#include <QJsonDocument>
#include <QPushButton>

using namespace choosertest;
using namespace qiro::statistics;

namespace {

TEST(BmiPartsPage, SubtotalsTotalsAndMarginsComeFromTheOutputs)
{
    QHash<QString, double> out;
    double value = 1000;
    for (const QString &name : BmiPartsOutputs())
        out.insert(name, value += 137);
    const auto o = [&](const char *n) { return out.value(QLatin1String(n)); };
    const QHash<QString, double> f = BmiPartsFigures(out);
    const auto cell = [&](const char *row, const char *key) {
        return f.value(BmiOutputName(QLatin1String(row), QLatin1String(key)));
    };
    EXPECT_DOUBLE_EQ(cell("P1", "profit"), o("d1_netto") - o("d1_elabe"));
    EXPECT_DOUBLE_EQ(cell("P6", "netto"), o("d1_netto") + o("d2_netto") + o("d3_netto") + o("d4_netto") + o("d5_netto"));
    EXPECT_DOUBLE_EQ(cell("P9", "netto"), 0);
    EXPECT_DOUBLE_EQ(cell("P9", "profit"), -o("d13_elabe"));
    EXPECT_DOUBLE_EQ(cell("P11", "elabe"), o("d11_elabe") + o("d12_elabe") + o("d13_elabe") + o("d14_elabe"));
    EXPECT_DOUBLE_EQ(cell("P15", "profit"), o("d17_netto") - o("d17_elabe") - o("d18_elabe") - o("d19_elabe"));
    double netto = 0, cost = 0;
    for (const char *s : {"d1", "d2", "d3", "d4", "d5", "d11", "d12", "d17", "d22", "d23", "d24"}) {
        netto += o((QByteArray(s) + "_netto").constData());
        cost += o((QByteArray(s) + "_elabe").constData());
    }
    for (const char *s : {"d13_elabe", "d14_elabe", "d18_elabe", "d19_elabe"})
        cost += o(s);
    EXPECT_DOUBLE_EQ(cell("P20", "netto"), netto);
    EXPECT_DOUBLE_EQ(cell("P20", "elabe"), cost);
    const double direct = o("d31_elabe") + o("d39") + o("d41") + o("d42") + o("d43") + o("d44") + o("d45");
    EXPECT_DOUBLE_EQ(cell("P28", "elabe"), direct);
    EXPECT_DOUBLE_EQ(cell("P29", "profit"), netto - cost - direct);
    EXPECT_DOUBLE_EQ(cell("P30", "elabe"), o("d48"));
    // Nothing at all: every cell is 0.
    for (const double v : BmiPartsFigures({}))
        EXPECT_EQ(v, 0);
}

TEST(BmiPartsPage, TheRevisionCaptionIsCategoryTwoSlashCategoryOneInAnyOrder)
{
    const QString a = QStringLiteral("Revízió "), b = QStringLiteral(" Javítás");
    EXPECT_EQ(BmiRevisionCaption({{1, b}, {2, a}}), QStringLiteral("Revízió/Javítás"));
    EXPECT_EQ(BmiRevisionCaption({{2, a}, {1, b}}), QStringLiteral("Revízió/Javítás"));
    EXPECT_EQ(BmiRevisionCaption({{1, b}, {3, QStringLiteral("Akció")}}), QStringLiteral("/Javítás"));
    EXPECT_EQ(BmiRevisionCaption({}), QStringLiteral("/"));
}

class SalePrinters : public TPrinterBackend
{
public:
    QStringList Printers() override { return {QStringLiteral("Iroda")}; }
    int DefaultPrinter() override { return 0; }
    TPrinterDetails Details(const QString &printer) override { return {.name = printer}; }
    void Print(qiro::report::TZBandReport &, const QString &) override {}
};

class BmiSaleReportTest : public ChooserSessionTest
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
    SalePrinters printers;
    TPrinterBackend *m_previous = nullptr;
};

TEST_F(BmiSaleReportTest, TheRunComputesThePageFromOneCallAndPrintsIt)
{
    serverSql(QStringLiteral("insert into custype_dealer (custytedealer_id, code) values (39101, 'F')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('CUSTYPE_DEALER', 1, 39101, ' Ford márkakereskedők ')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tbmi_sale_report_frm w;
    w.Load();
    w.show();
    EXPECT_FALSE(w.datig->isEnabled());
    const QDate today = qiro::ClockNow().date();
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    EXPECT_EQ(qiro::ToQDate(w.dattol->Date()), first);
    EXPECT_EQ(qiro::ToQDate(w.datig->Date()), QDate(first.year(), first.month(), first.daysInMonth()));
    EXPECT_EQ(w.RowCaption(QStringLiteral("P2")), QStringLiteral("Ford márkakereskedők"));
    EXPECT_EQ(w.RowCaption(QStringLiteral("P16")), QStringLiteral("Gumiabroncsok"));
    // No source gives "A" another name here than the demo's; a missing code keeps its caption.
    EXPECT_EQ(w.RowCaption(QStringLiteral("P18")), GetLangText(1003734, QStringLiteral("Gépkocsi tartozékok")));
    EXPECT_TRUE(w.RowCaption(QStringLiteral("P7")).contains(u'/'));

    w.dbc_site->SetKeyValue(0);
    takeSent();
    bool printed = false;
    {
        OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *p) {
            printed = true;
            QTest::mouseClick(p->b_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(w.listaBitBtn, Qt::LeftButton);
    }
    EXPECT_TRUE(printed);
    QStringList calls;
    for (const auto &r : takeSent()) {
        const QString body = QString::fromUtf8(QJsonDocument(r.params).toJson(QJsonDocument::Compact));
        if (body.contains(QStringLiteral("BMI_PART_SALE")))
            calls << body;
    }
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().contains(QStringLiteral("23:59:51")));
    // No site and no brand chosen: both keys go as null, never as 0.
    EXPECT_TRUE(calls.first().contains(QStringLiteral("\"name\":\"psite\",\"value\":null")));
    EXPECT_TRUE(calls.first().contains(QStringLiteral("\"name\":\"pbrand_id\",\"value\":null")));
    const QString seededD13 = serverValue(
        QStringLiteral("select value from bmi_seeded_output where procedure = 'BMI_PART_SALE' and output = 'd13_elabe'"));
    EXPECT_EQ(w.Cells().value(QStringLiteral("pP9_netto")), QStringLiteral("0"));
    EXPECT_EQ(w.Cells().value(QStringLiteral("pP9_profit")), BmiFigureText(-seededD13.toDouble()));
    auto report = w.BuildReport();
    report->Prepare();
    EXPECT_EQ(report->PageCount(), 1);
    QStringList texts;
    for (const auto &item : report->Items())
        texts << item.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Ford márkakereskedők")));
    EXPECT_TRUE(texts.contains(w.Cells().value(QStringLiteral("pP29_profit"))));
}

TEST_F(BmiSaleReportTest, WithoutTheStockRightTheWindowDoesNotOpen)
{
    serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'BMI_stock'"));
    serverSql(QStringLiteral("delete from zsm_function_functiongroup where sm_function_id = 'BMI_stock'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool opened = false;
    {
        OnModal<Tbmi_sale_report_frm> window(
            [&](Tbmi_sale_report_frm *w) {
                opened = true;
                w->reject();
            },
            1000);
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_bmi_sale_report"), {}, QStringLiteral("statistics"));
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

} // namespace
