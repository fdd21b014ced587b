// The sales-pipeline report against the reference server: the document built from the
// filters (only what is set, one salesperson as a text and several as a list), the
// required report interval, the server's counts in the pivot and its cell table, the
// print source, and the "Nem kategorizált" box clearing the categories.

#include "../vehicles/vhcsalesfixture.h"

#include "base/jsondoc.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zpivotgrid.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/gridexportprint.h"
#include "shell/lookupadapters.h"
#include "vehiclesales/negotiation/vhcnegpipeline.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

using choosertest::OnModal;

class VhcNegotiationPipeline : public vhcsalestest::VhcSalesSuite
{
protected:
    void onReport(const std::function<void(TfrmVhcNegotiationReportSalesPipeline *)> &action)
    {
        OnModal<TfrmVhcNegotiationReportSalesPipeline> on([&](TfrmVhcNegotiationReportSalesPipeline *w) {
            action(w);
            w->reject();
        });
        ShowVhcNegotiationSalesPipeline();
        EXPECT_TRUE(on.answered());
    }
};

TEST_F(VhcNegotiationPipeline, TheReportSendsItsFiltersAndShowsTheServersCountsPerMonthAndStatus)
{
    const QDate today = qiro::ClockToday();
    const QString now = today.toString(Qt::ISODate) + QStringLiteral(" 10:00:00");
    serverSql(QStringLiteral("delete from vhc_negotiation where id in (18801, 18802, 18803)"));
    serverSql(QStringLiteral("insert into vhc_negotiation (id, guid, site_id, serial_number, serial_number_prefix, "
                             "serial_number_revision, state_id, status_id, salesman_usr_id, administrator_usr_id, "
                             "cus_id, record_create_date) values (18801, 'P18801', 1, 'TP/2026/801', 'TP', 1, 1, 1, "
                             "18801, 2, 6, '%1'), (18802, 'P18802', 1, 'TP/2026/802', 'TP', 1, 1, 2, 18801, 2, 6, "
                             "'%1'), (18803, 'P18803', 1, 'TP/2026/803', 'TP', 1, 2, 1, 18801, 2, 6, '%1')")
                  .arg(now));
    login();
    QVariant sent;
    QString summary;
    QStringList rows;
    bool refused = false;
    onReport([&](TfrmVhcNegotiationReportSalesPipeline *w) {
        EXPECT_EQ(w->ReportIntervalPreset(), 2);
        EXPECT_FALSE(w->btnPrint->isEnabled());
        // Without its start the interval is refused and nothing is sent.
        w->deReportIntervalDateFrom->SetDate(NoDate);
        const int before = dialogs.messages().size();
        w->btnSearchClick();
        refused = dialogs.messages().size() == before + 1 &&
                  dialogs.messages().last() == QStringLiteral("Intervallum kötelező!");
        EXPECT_FALSE(w->mdReport->Active());
        // The interval alone: the name of the total, the two dates and nothing else.
        w->deReportIntervalDateFrom->SetDate(qiro::ToDateTime(QDate(today.year(), today.month(), 1)));
        w->deReportIntervalDateTo->SetDate(qiro::ToDateTime(today));
        w->deRecordCreateDateFrom->SetDate(NoDate);
        w->deRecordCreateDateTo->SetDate(NoDate);
        sent = w->BuildReportParams();
        summary = w->FilterSummary();
        w->btnSearchClick();
        EXPECT_TRUE(w->btnPrint->isEnabled());
        TZRpcClientDBDataset *report = w->mdReport;
        for (report->First(); !report->Eof(); report->Next())
            rows << report->FieldByName(QStringLiteral("proportion_type_name"))->AsString() + QLatin1Char('=') +
                        report->FieldByName(QStringLiteral("proportion_value"))->AsString();
        // The cell table shows the pivot's cells.
        w->pctrlSubPivotGrid->setCurrentWidget(w->tsSummaryTable);
        EXPECT_GT(w->SummaryTableView->rowCount(), 0);
        // The drill-down holds the report's rows behind the chosen cell: a type's row header
        // gives every row of that type, each field a column.
        ASSERT_GT(w->PivotGrid->RowCount(), 0);
        const QString type = w->PivotGrid->CellText(0, 0);
        int ofType = 0;
        for (report->First(); !report->Eof(); report->Next())
            ofType += report->FieldByName(QStringLiteral("proportion_type_name"))->AsString() == type ? 1 : 0;
        EXPECT_FALSE(w->pctrlSubPivotGrid->isTabVisible(w->pctrlSubPivotGrid->indexOf(w->tsDrillDownTable)));
        w->pctrlSubPivotGrid->setCurrentWidget(w->tsDrillDownTable);
        QTableView *cells = w->PivotGrid->View();
        cells->selectionModel()->select(cells->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
        EXPECT_GT(ofType, 0);
        EXPECT_EQ(w->DrillDownTableView->rowCount(), ofType);
        EXPECT_EQ(w->DrillDownTableView->columnCount(), report->FieldCount());
        // A cell of the type under one interval gives fewer or as many.
        cells->selectionModel()->select(cells->model()->index(0, 1), QItemSelectionModel::ClearAndSelect);
        EXPECT_LE(w->DrillDownTableView->rowCount(), ofType);
        EXPECT_GT(w->DrillDownTableView->rowCount(), 0);
        EXPECT_EQ(w->DrillDownTableView->findItems(type, Qt::MatchExactly).size(), w->DrillDownTableView->rowCount());
        // A changed filter empties the report.
        w->chbSalesCategoryNonCategorized->setChecked(true);
        EXPECT_FALSE(w->mdReport->Active());
        EXPECT_FALSE(w->btnPrint->isEnabled());
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(JsonCount(sent), 3);
    EXPECT_EQ(JsonReadStr(sent, QStringLiteral("all_item_localized_name")), QStringLiteral("Tárgyalási naplók"));
    EXPECT_EQ(JsonReadStr(sent, QStringLiteral("report_date_to")), today.toString(Qt::ISODate));
    EXPECT_FALSE(JsonReadStr(sent, QStringLiteral("report_date_from")).isEmpty());
    EXPECT_TRUE(summary.startsWith(QStringLiteral("Intervallum = "))) << summary.toStdString();
    EXPECT_FALSE(summary.contains(u','));
    EXPECT_FALSE(rows.isEmpty());

    // The server's counts for this case's salesman alone: the live versions, all together
    // and by status, at the month's end (the archived version does not count).
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("all_item_localized_name"), QStringLiteral("Összes"));
    JsonPut(doc, QStringLiteral("report_date_from"), QDate(today.year(), today.month(), 1).toString(Qt::ISODate));
    JsonPut(doc, QStringLiteral("report_date_to"), today.toString(Qt::ISODate));
    JsonPut(doc, QStringLiteral("salesman_usr_id"), QStringLiteral("18801"));
    TZRpcClientDBDataset counts;
    counts.LoadJsonResult(session->Call(QStringLiteral("VehicleInterface.get_negotiation_report_sales_pipeline"), {doc}));
    QStringList ours;
    for (counts.First(); !counts.Eof(); counts.Next())
        ours << counts.FieldByName(QStringLiteral("proportion_type_name"))->AsString() + QLatin1Char('=') +
                    counts.FieldByName(QStringLiteral("proportion_value"))->AsString();
    ours.sort();
    EXPECT_EQ(ours, (QStringList{QStringLiteral("Realizált=1"), QStringLiteral("Élő=1"), QStringLiteral("Összes=2")}));
}

TEST_F(VhcNegotiationPipeline, SalespeopleGoAsATextOrAListAndTheChartIsPrintedWhenChosen)
{
    login();
    QVariant one, several;
    QString printedKind;
    const GridExportPrintHandler previous = SetGridExportPrintHandler([&](const TGridExportPrintArgs &a) {
        printedKind = a.control ? QString::fromLatin1(a.control->metaObject()->className()) : QString();
    });
    const auto restore = qScopeGuard([&] { SetGridExportPrintHandler(previous); });
    onReport([&](TfrmVhcNegotiationReportSalesPipeline *w) {
        const qiro::CheckComboOf salespeople(w->dbccboxSalesmanUser);
        ASSERT_GE(salespeople.RowCount(), 2);
        const QString first = salespeople.RowFieldText(0, QStringLiteral("CUS_LINK_ID"));
        const QString second = salespeople.RowFieldText(1, QStringLiteral("CUS_LINK_ID"));
        CheckComboSelectKeys(w->dbccboxSalesmanUser, first, QStringLiteral(","), true);
        one = JsonReadVar(w->BuildReportParams(), QStringLiteral("salesman_usr_id"));
        CheckComboSelectKeys(w->dbccboxSalesmanUser, second, QStringLiteral(","), true);
        several = JsonReadVar(w->BuildReportParams(), QStringLiteral("salesman_usr_id"));
        // Several checked rows show the box's own words for a selection of many.
        EXPECT_EQ(w->dbccboxSalesmanUser->DisplayText(), QStringLiteral("<Multiple Selected>"));
        EXPECT_TRUE(w->FilterSummary().contains(QStringLiteral("Értékesítő = ")));
        w->btnSearchClick();
        w->cbPrintDataSource->setCurrentIndex(1);
        w->btnPrint->setEnabled(true);
        w->btnPrintClick(true);
    });
    EXPECT_EQ(one.typeId(), QMetaType::QString);
    EXPECT_EQ(JsonCount(several), 2);
    EXPECT_EQ(printedKind, QStringLiteral("TZPivotChartView"));
}

} // namespace
