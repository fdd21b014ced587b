// The deal search's result views: the table, the card view, the pivot grid and its chart,
// on one data source; the view button steps through the views the installation offers.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/zgridhelpers.h"
#include "controls/zpivotchart.h"
#include "controls/zpivotgrid.h"
#include "framework/columndefs.h"
#include "rpc/dataset.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Builds four views of one search result and switches between them. A single index ties everything
// together: the entry here, the page in pctrlSearchGrids and the flag in m_viewAvailable must stay
// in the same order. buildResultViews fills the stack and the flags once, the view button then
// looks for the next available index, and SetActiveResultView shows it. The current view is not
// stored separately but read back from the stack.
constexpr std::pair<int, const char *> kNcViewCaptions[TfrmNcar::ResultViewCount] = {
    {4300083, "Normál nézet"}, {2205488, "Kártya nézet"}, {4300082, "Pivot nézet"}, {4300086, "Grafikon nézet"}};

} // namespace

// The table, dsSearch, btnDatas and btnSetViewType must exist before this runs. The order of the
// addWidget calls on the stack gives the view numbers: table 0, cards 1, pivot 2, chart 3.
void TfrmNcar::buildResultViews(QVBoxLayout *page, const QList<QPair<QString, QString>> &fields)
{
    pctrlSearchGrids = new QStackedWidget(PageCarSearch);
    pctrlSearchGrids->setObjectName(QStringLiteral("pctrlSearchGrids"));
    pctrlSearchGrids->addWidget(cxGridSearch);
    CardGrid = new QWidget(pctrlSearchGrids);
    CardGrid->setObjectName(QStringLiteral("CardGrid"));
    CardView = new TZcxGridDBCardView(CardGrid);
    CardView->setObjectName(QStringLiteral("CardView"));
    (new QVBoxLayout(CardGrid))->addWidget(CardView);
    pctrlSearchGrids->addWidget(CardGrid);
    tsPivotView = new QWidget(pctrlSearchGrids);
    tsPivotView->setObjectName(QStringLiteral("tsPivotView"));
    PivotGrid = new TZcxDBPivotGrid(tsPivotView);
    PivotGrid->setObjectName(QStringLiteral("PivotGrid"));
    btnPivotCustomizationSetVisible =
        new TZButton(GetLangText(4300080, QStringLiteral("Pivot testreszabás")), tsPivotView);
    btnPivotCustomizationSetVisible->setObjectName(QStringLiteral("btnPivotCustomizationSetVisible"));
    {
        auto *top = new QHBoxLayout;
        top->addWidget(btnPivotCustomizationSetVisible);
        top->addStretch(1);
        auto *v = new QVBoxLayout(tsPivotView);
        v->setContentsMargins(0, 0, 0, 0);
        v->addLayout(top);
        v->addWidget(PivotGrid, 1);
    }
    connect(btnPivotCustomizationSetVisible, &QPushButton::clicked, this,
            [this] { PivotGrid->SetCustomizationVisible(!PivotGrid->CustomizationVisible()); });
    pctrlSearchGrids->addWidget(tsPivotView);
    tsPivotChartView = new QWidget(pctrlSearchGrids);
    tsPivotChartView->setObjectName(QStringLiteral("tsPivotChartView"));
    PivotChartView = new TZPivotChartView(tsPivotChartView);
    PivotChartView->setObjectName(QStringLiteral("PivotChartView"));
    // The chart takes its figures from the pivot grid, which is why it gets no data source of its
    // own below.
    PivotChartView->SetPivotGrid(PivotGrid);
    // Creates both combo boxes, so it has to run before they are put into the layout.
    CreatePivotChartChoosers(PivotChartView, tsPivotChartView, cbSourceData, cbSourceForCategorites);
    {
        auto *top = new QHBoxLayout;
        top->addWidget(cbSourceData);
        top->addWidget(cbSourceForCategorites);
        top->addStretch(1);
        auto *v = new QVBoxLayout(tsPivotChartView);
        v->setContentsMargins(0, 0, 0, 0);
        v->addLayout(top);
        v->addWidget(PivotChartView, 1);
    }
    pctrlSearchGrids->addWidget(tsPivotChartView);
    page->addWidget(pctrlSearchGrids, 1);

    // The card rows and pivot fields of the table's columns.
    for (const auto &[field, caption] : fields) {
        TZColumnDef def;
        def.FieldName = field;
        def.Caption = caption;
        AddCardRowFromDef(CardView, def, true, false, -1);
        AddPivotFieldFromDef(PivotGrid, def);
    }
    // Bound after the rows and fields are in place. The views get a plain pointer; the form keeps
    // the ownership of dsSearch.
    CardView->SetDataSource(dsSearch.get());
    PivotGrid->SetDataSource(dsSearch.get());
    // A double click on a card opens its deal as the data button does.
    connect(CardView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // A disabled data button blocks the double click too, so the card view is no way round it.
        if (index.isValid() && btnDatas->isEnabled())
            GoToPage(PageCarSale);
    });

    Tdata_mod *dm = Tdata_mod::Instance();
    // The table is available whatever the settings say, which gives the fallback and the stepping
    // a view they can rely on.
    m_viewAvailable[0] = true;
    m_viewAvailable[1] = dm && dm->GetSysParamFlag(QStringLiteral("using_card_views_enabled"));
    m_viewAvailable[2] = m_viewAvailable[3] = dm && dm->GetSysParamFlag(QStringLiteral("using_pivot_grids_enabled"));
    // View 3 needs no test, as it shares its flag with view 2. With the table alone there is
    // nothing to step to and the button is hidden.
    btnSetViewType->setVisible(m_viewAvailable[1] || m_viewAvailable[2]);
    connect(btnSetViewType, &QPushButton::clicked, this, [this] { btnSetViewTypeClick(); });
    SetActiveResultView(0);
}

// An index out of range or a view switched off falls back to the table. The button's caption names
// the view now shown, not the next one.
void TfrmNcar::SetActiveResultView(int view)
{
    if (view < 0 || view >= ResultViewCount || !m_viewAvailable[view])
        view = 0;
    pctrlSearchGrids->setCurrentIndex(view);
    btnSetViewType->setText(GetLangText(kNcViewCaptions[view].first, QString::fromUtf8(kNcViewCaptions[view].second)));
}

int TfrmNcar::ActiveResultView() const
{
    return pctrlSearchGrids->currentIndex();
}

// With cards off and pivot on, a press in view 0 skips 1 and lands on 2; from 3 the remainder
// brings it back to 0. The last step is the current view itself, so the search always ends.
void TfrmNcar::btnSetViewTypeClick()
{
    for (int step = 1; step <= ResultViewCount; ++step) {
        const int view = (ActiveResultView() + step) % ResultViewCount;
        if (m_viewAvailable[view]) {
            SetActiveResultView(view);
            FocusResultView();
            return;
        }
    }
}

// In the chart view the target is the pivot grid, which sits on a hidden page then, so the
// visibility test leaves the focus where it is.
void TfrmNcar::FocusResultView()
{
    QWidget *target = ActiveResultView() == 1 ? static_cast<QWidget *>(CardView)
                      : ActiveResultView() >= 2 ? static_cast<QWidget *>(PivotGrid)
                                               : static_cast<QWidget *>(tvSearch);
    if (target->isVisible() && target->isEnabled())
        target->setFocus();
}
