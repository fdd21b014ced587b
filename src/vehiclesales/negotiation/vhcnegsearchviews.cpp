// The negotiation search's result pages: the list with the item grids, the cards and the
// pivot with its chart, the switch between them, their print and export, and the reports
// menu.

#include "base/format.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/zpivotchart.h"
#include "controls/zpivotgrid.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"
#include "vehiclesales/negotiation/vhcnegsearch.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString nvText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The captions of the result pages, in page order.
constexpr std::pair<int, const char *> kNvPages[] = {
    {4300083, "Normál nézet"}, {2205488, "Kártya nézet"}, {4300082, "Pivot nézet"}};

} // namespace

void TfrmVhcNegotiationSearch::buildResultPages(QWidget *listPage)
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    pctrlGrids = new QStackedWidget(this);
    pctrlGrids->setObjectName(QStringLiteral("pctrlGrids"));
    tsDBGrid = listPage;
    tsDBGrid->setObjectName(QStringLiteral("tsDBGrid"));
    pctrlGrids->addWidget(tsDBGrid);

    tsCardGrid = new QWidget(pctrlGrids);
    tsCardGrid->setObjectName(QStringLiteral("tsCardGrid"));
    CardView = new TZcxGridDBCardView(tsCardGrid);
    CardView->setObjectName(QStringLiteral("CardView"));
    CardView->SetDataSource(m->dsSearch);
    auto *cards = new QVBoxLayout(tsCardGrid);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->addWidget(CardView);
    pctrlGrids->addWidget(tsCardGrid);

    tsPivotGrid = new QWidget(pctrlGrids);
    tsPivotGrid->setObjectName(QStringLiteral("tsPivotGrid"));
    PivotGrid = new TZcxDBPivotGrid(tsPivotGrid);
    PivotGrid->setObjectName(QStringLiteral("PivotGrid"));
    PivotGrid->SetDataSource(m->dsSearch);
    btnPivotCustomizationSetVisible = new QPushButton(nvText(4300080, "Pivot testreszabás"), tsPivotGrid);
    btnPivotCustomizationSetVisible->setObjectName(QStringLiteral("btnPivotCustomizationSetVisible"));
    btnPivotCustomizationSetVisible->setAutoDefault(false);
    pctrlSubPivotGrid = new QTabWidget(tsPivotGrid);
    pctrlSubPivotGrid->setObjectName(QStringLiteral("pctrlSubPivotGrid"));
    auto *chartPage = new QWidget(pctrlSubPivotGrid);
    chartPage->setObjectName(QStringLiteral("tsPivotChart"));
    PivotChartView = new TZPivotChartView(chartPage);
    PivotChartView->setObjectName(QStringLiteral("PivotChartView"));
    PivotChartView->SetPivotGrid(PivotGrid);
    CreatePivotChartChoosers(PivotChartView, chartPage, cbSourceData, cbSourceForCategorites);
    {
        auto *top = new QHBoxLayout;
        top->addWidget(new QLabel(nvText(4300084, "Grafikon adatforrása"), chartPage));
        top->addWidget(cbSourceData);
        top->addWidget(new QLabel(nvText(4300085, "Grafikon kategóriája"), chartPage));
        top->addWidget(cbSourceForCategorites);
        top->addStretch(1);
        auto *v = new QVBoxLayout(chartPage);
        v->setContentsMargins(0, 0, 0, 0);
        v->addLayout(top);
        v->addWidget(PivotChartView, 1);
    }
    pctrlSubPivotGrid->addTab(chartPage, nvText(4300086, "Grafikon nézet"));
    pctrlSubPivotGrid->tabBar()->setVisible(false);
    splPivot = new QSplitter(Qt::Vertical, tsPivotGrid);
    splPivot->setObjectName(QStringLiteral("splPivot"));
    splPivot->addWidget(PivotGrid);
    splPivot->addWidget(pctrlSubPivotGrid);
    {
        auto *top = new QHBoxLayout;
        top->addWidget(btnPivotCustomizationSetVisible);
        top->addStretch(1);
        auto *v = new QVBoxLayout(tsPivotGrid);
        v->setContentsMargins(0, 0, 0, 0);
        v->addLayout(top);
        v->addWidget(splPivot, 1);
    }
    pctrlGrids->addWidget(tsPivotGrid);
    // Which pages the installation uses; one page alone needs no switch.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        m_viewAvailable[1] = dm->GetSysParamFlag(QStringLiteral("using_card_views_enabled"));
        m_viewAvailable[2] = dm->GetSysParamFlag(QStringLiteral("using_pivot_grids_enabled"));
    }
    btnSetViewType->setVisible(m_viewAvailable[1] || m_viewAvailable[2]);

    auto *reports = new QMenu(btnReports);
    reports->setObjectName(QStringLiteral("pmnReports"));
    QAction *pipeline = reports->addAction(nvText(4300089, "Jármű tárgyalási napló riport - Sales pipeline"));
    pipeline->setObjectName(QStringLiteral("miReportsSalesPipeline"));
    btnReports->setMenu(reports);
    connect(pipeline, &QAction::triggered, this, [this] {
        TModuleOpeners::Call(this, QStringLiteral("Open_uVhcNegotiationReportSalesPipeline"), {},
                             QStringLiteral("vehiclesales"));
    });
    connect(btnSetViewType, &QPushButton::clicked, this, [this] { btnSetViewTypeClick(); });
    connect(btnPivotCustomizationSetVisible, &QPushButton::clicked, this,
            [this] { PivotGrid->SetCustomizationVisible(!PivotGrid->CustomizationVisible()); });
    connect(pctrlGrids, &QStackedWidget::currentChanged, this, [this](int page) {
        if (page >= 0 && page < 3)
            btnSetViewType->setText(nvText(kNvPages[page].first, kNvPages[page].second));
    });
    ShowPivotChart(false);
}

void TfrmVhcNegotiationSearch::ShowPivotChart(bool shown)
{
    const int total = qMax(2, splPivot->height());
    splPivot->setSizes(shown ? QList<int>{total / 2, total - total / 2} : QList<int>{total, 0});
    btnHideGridSearchItems->setToolTip(pctrlGrids->currentWidget() == tsPivotGrid
                                           ? (shown ? nvText(4300079, "Grafikon elrejtése")
                                                    : nvText(4300078, "Grafikon megjelenítése"))
                                           : btnHideGridSearchItems->toolTip());
}

void TfrmVhcNegotiationSearch::SetActiveResultView(int page)
{
    if (page < 0 || page > 2 || !m_viewAvailable[page])
        page = 0;
    pctrlGrids->setCurrentIndex(page);
    btnSetViewType->setText(nvText(kNvPages[page].first, kNvPages[page].second));
}

void TfrmVhcNegotiationSearch::btnSetViewTypeClick()
{
    // Leaving the pivot page collapses its chart first.
    ShowPivotChart(false);
    for (int step = 1; step <= 3; ++step) {
        const int page = (pctrlGrids->currentIndex() + step) % 3;
        if (m_viewAvailable[page]) {
            SetActiveResultView(page);
            return;
        }
    }
}

void TfrmVhcNegotiationSearch::btnPrintClick(bool print)
{
    if (!(print ? btnPrint : btnExport)->isEnabled())
        return;
    QWidget *control = tvSearch;
    QString subtitle = FilterDescription;
    if (pctrlGrids->currentWidget() == tsCardGrid) {
        control = CardView;
    } else if (pctrlGrids->currentWidget() == tsPivotGrid) {
        control = pctrlSubPivotGrid->height() < 2 ? static_cast<QWidget *>(PivotGrid)
                                                  : static_cast<QWidget *>(PivotChartView);
    } else if (FocusedItemView() && gridSearchItems->isVisible()) {
        // The item grid of the focused negotiation, named by its serial number.
        control = FocusedItemView();
        TZMemTable *rows = TdmVhcNegotiation::Instance()->mdSearch;
        const QString serial = rows->Active() && !rows->IsEmpty()
                                   ? rows->FieldByName(QStringLiteral("SERIAL_NUMBER"))->AsString()
                                   : QString();
        QLabel *label = findChild<QLabel *>(QStringLiteral("lb_ebSerialNumber"));
        subtitle = FormatB(QStringLiteral("%s = %s"),
                           {label ? label->text().remove(QLatin1Char('&')) : QString(), serial});
    }
    ShowGridExportPrint(this, control, QString(), subtitle, print, !print, QString(), QString(), 2);
}
