// The negotiation search's result pages: the list with the item grids, the cards and the
// pivot with its chart, the switch between them, their print and export, and the reports
// menu.

#include "base/format.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/zpivotchart.h"
#include "controls/zcomboedit.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/znumedit.h"
#include "controls/zpivotgrid.h"
#include "shell/lookupadapters.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehicles/register/vhcform.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"
#include "vehiclesales/negotiation/vhcnegrows.h"
#include "vehiclesales/negotiation/vhcnegsearch.h"
#include "vehiclesales/negotiation/vhcnegpivottables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QStyle>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The captions are UTF-8 literals with accented letters, so they are converted as such before the
// lookup by id.
QString nvText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The captions of the result pages, in page order.
constexpr std::pair<int, const char *> kNvPages[] = {
    {4300083, "Normál nézet"}, {2205488, "Kártya nézet"}, {4300082, "Pivot nézet"}};

} // namespace

// Builds the stack of result pages around the list page made by the caller. The page numbers are 0
// for the list, 1 for the cards and 2 for the pivot; kNvPages, m_viewAvailable,
// SetActiveResultView and the saved sets all rely on them. The buttons btnSetViewType, btnReports
// and btnHideGridSearchItems must exist before the call, as they are used here or in
// ShowPivotChart.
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
    // Cards, list and pivot share one data source, so a single search fills them all and switching
    // pages loads nothing.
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
    // In a Qt dialog an auto-default button can be pressed by the Enter key; this one should
    // answer only to a direct press.
    btnPivotCustomizationSetVisible->setAutoDefault(false);
    pctrlSubPivotGrid = new QTabWidget(tsPivotGrid);
    pctrlSubPivotGrid->setObjectName(QStringLiteral("pctrlSubPivotGrid"));
    auto *chartPage = new QWidget(pctrlSubPivotGrid);
    chartPage->setObjectName(QStringLiteral("tsPivotChart"));
    PivotChartView = new TZPivotChartView(chartPage);
    PivotChartView->setObjectName(QStringLiteral("PivotChartView"));
    PivotChartView->SetPivotGrid(PivotGrid);
    // Has to come before the layout below, which places the two choosers.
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
    // The pivot's cells and the rows behind the chosen cells, on pages never brought up.
    PivotTables = new TVhcNegPivotTables(PivotGrid, pctrlSubPivotGrid, false);
    // With the tab bar hidden the user cannot leave the chart page for the table pages added after
    // it.
    pctrlSubPivotGrid->tabBar()->setVisible(false);
    splPivot = new QSplitter(Qt::Vertical, tsPivotGrid);
    splPivot->setObjectName(QStringLiteral("splPivot"));
    // The pivot goes in first and the chart pages second; ShowPivotChart sets the sizes in this
    // order.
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
        // The flags cover the cards and the pivot. The list, page 0, is not asked about, as it is
        // the page the others fall back to.
        m_viewAvailable[1] = dm->GetSysParamFlag(QStringLiteral("using_card_views_enabled"));
        m_viewAvailable[2] = dm->GetSysParamFlag(QStringLiteral("using_pivot_grids_enabled"));
    }
    btnSetViewType->setVisible(m_viewAvailable[1] || m_viewAvailable[2]);

    auto *reports = new QMenu(btnReports);
    reports->setObjectName(QStringLiteral("pmnReports"));
    QAction *pipeline = reports->addAction(nvText(4300089, "Jármű tárgyalási napló riport - Sales pipeline"));
    pipeline->setObjectName(QStringLiteral("miReportsSalesPipeline"));
    btnReports->setMenu(reports);
    // The report is opened by name through the module openers, so this form needs no header of the
    // report.
    connect(pipeline, &QAction::triggered, this, [this] {
        TModuleOpeners::Call(this, QStringLiteral("Open_uVhcNegotiationReportSalesPipeline"), {},
                             QStringLiteral("vehiclesales"));
    });
    connect(btnSetViewType, &QPushButton::clicked, this, [this] { btnSetViewTypeClick(); });
    connect(btnPivotCustomizationSetVisible, &QPushButton::clicked, this,
            [this] { PivotGrid->SetCustomizationVisible(!PivotGrid->CustomizationVisible()); });
    // Keeps the button's caption in step when the page changes by any route. QStackedWidget
    // reports -1 when it has no page left, so the index is checked before it addresses kNvPages.
    connect(pctrlGrids, &QStackedWidget::currentChanged, this, [this](int page) {
        if (page >= 0 && page < 3)
            btnSetViewType->setText(nvText(kNvPages[page].first, kNvPages[page].second));
    });
    // The chart starts folded. This comes last because the method needs the splitter and the stack
    // to be in place.
    ShowPivotChart(false);
}

// Shows or folds the chart by the splitter sizes alone; the chart widget itself is neither hidden
// nor destroyed. btnPrintClick later tells the two states apart by the height of the lower part.
void TfrmVhcNegotiationSearch::ShowPivotChart(bool shown)
{
    // The lower bound of 2 gives both halves at least 1 even before the splitter has a height. A
    // height of 401 splits into 200 and 201, and folded it becomes 401 and 0.
    const int total = qMax(2, splPivot->height());
    splPivot->setSizes(shown ? QList<int>{total / 2, total - total / 2} : QList<int>{total, 0});
    // The button gets a chart tooltip on the pivot page only; on the other pages it keeps the
    // tooltip it has.
    btnHideGridSearchItems->setToolTip(pctrlGrids->currentWidget() == tsPivotGrid
                                           ? (shown ? nvText(4300079, "Grafikon elrejtése")
                                                    : nvText(4300078, "Grafikon megjelenítése"))
                                           : btnHideGridSearchItems->toolTip());
}

// The common way to change the page, for the switch button and for a loaded set. A number outside
// 0 to 2 or a page not in use leads to the list: a saved 2 opens page 0 where the pivot is
// switched off.
void TfrmVhcNegotiationSearch::SetActiveResultView(int page)
{
    if (page < 0 || page > 2 || !m_viewAvailable[page])
        page = 0;
    pctrlGrids->setCurrentIndex(page);
    // Set here as well as in the currentChanged handler, because that signal is not sent when the
    // page stays the same, for example at the first call with page 0.
    btnSetViewType->setText(nvText(kNvPages[page].first, kNvPages[page].second));
}

void TfrmVhcNegotiationSearch::btnSetViewTypeClick()
{
    // Leaving the pivot page collapses its chart first.
    ShowPivotChart(false);
    // Tries the following pages in a circle and takes the first one in use. From page 0 with the
    // cards off, step 1 gives page 1, which is skipped, and step 2 gives the pivot. Step 3 arrives
    // back at the current page.
    for (int step = 1; step <= 3; ++step) {
        const int page = (pctrlGrids->currentIndex() + step) % 3;
        if (m_viewAvailable[page]) {
            SetActiveResultView(page);
            return;
        }
    }
}

// One path for both print and export. The view the user is looking at decides what goes out:
// cards, pivot, chart, the item grid in use, or else the main list.
void TfrmVhcNegotiationSearch::btnPrintClick(bool print)
{
    // The button's state is checked here too, so a call that does not come from the button obeys
    // the same condition.
    if (!(print ? btnPrint : btnExport)->isEnabled())
        return;
    QWidget *control = tvSearch;
    // The filter description is the subtitle of every view but the item grid, which replaces it
    // with the negotiation it belongs to.
    QString subtitle = FilterDescription;
    if (pctrlGrids->currentWidget() == tsCardGrid) {
        control = CardView;
    } else if (pctrlGrids->currentWidget() == tsPivotGrid) {
        // A height below 2 means the chart is folded, as ShowPivotChart then gives it 0. The pivot
        // is printed in that case, and the chart when it is open.
        control = pctrlSubPivotGrid->height() < 2 ? static_cast<QWidget *>(PivotGrid)
                                                  : static_cast<QWidget *>(PivotChartView);
    } else if (FocusedItemView() && gridSearchItems->isVisible()) {
        // The item grid of the focused negotiation, named by its serial number.
        control = FocusedItemView();
        TZMemTable *rows = TdmVhcNegotiation::Instance()->mdSearch;
        // Read from the current record of mdSearch; a closed or empty table gives an empty serial
        // instead of a failed field access.
        const QString serial = rows->Active() && !rows->IsEmpty()
                                   ? rows->FieldByName(QStringLiteral("SERIAL_NUMBER"))->AsString()
                                   : QString();
        // The caption is taken from the label on the form, found by its object name, with the
        // shortcut mark removed. A label "&Serial" and the number 15 give "Serial = 15".
        QLabel *label = findChild<QLabel *>(QStringLiteral("lb_ebSerialNumber"));
        subtitle = FormatB(QStringLiteral("%s = %s"),
                           {label ? label->text().remove(QLatin1Char('&')) : QString(), serial});
    }
    // Exactly one of the two flags is true, so the same call opens either the print or the export.
    ShowGridExportPrint(this, control, QString(), subtitle, print, !print, QString(), QString(), 2);
}

// --- The filters' lookups and the filter area ---------------------------------------------

namespace {

// The basic-data key of a vehicle order by its own order number (empty when none).
QString nvBasicDataKey(const QString &ownOrderNo)
{
    TZRpcClientDBQuery q;
    q.SetSession(qiro::masterdata::RegisterSession());
    q.SetSql({QStringLiteral("SELECT basic_data_id FROM vehicle_order WHERE own_order_number = :porder")});
    // The order number is bound as a parameter and not written into the SQL text, so quotes in a
    // typed number cannot change the statement.
    qiro::masterdata::SetRegisterParam(q, QStringLiteral("porder"), ownOrderNo);
    q.Open();
    const TField *f = q.FindField(QStringLiteral("basic_data_id"));
    // An order without a row gives an empty key. The value is copied before the query is closed.
    const QString key = f && !q.IsEmpty() ? f->AsString() : QString();
    q.Close();
    return key;
}

} // namespace

// Serves the lookup buttons of many filter edits and finds the right dialog from the edit itself.
// A dialog left without a choice keeps the edit's text and key; an edit not named here does
// nothing.
void TfrmVhcNegotiationSearch::FilterLookupClick(TZComboEdit *edit)
{
    QString name = edit->text();
    // The edits may hold -1 from a loaded set or 0 from a reset; both reach the dialogs as 0, no
    // current choice.
    const int current = qMax(0, edit->CustomValue().toInt());
    int id = 0;
    // Writes the chosen name and id into the edit. The lookup call is the first argument, so it
    // has finished and filled name before this body reads it. With onlyChanged, choosing id 7
    // again while 7 is current leaves the edit alone; without it the text is written anew.
    const auto take = [&](int chosen, bool onlyChanged) {
        if (chosen > 0 && (!onlyChanged || chosen != current)) {
            edit->setText(name);
            edit->SetCustomValue(chosen);
        }
    };
    // Decides whether brand and model come from the trade-in's edits or from the main vehicle's,
    // so that a lookup of one is not narrowed by the other.
    const bool trade = edit == cmbeCompensationBrand || edit == cmbeCompensationModel ||
                       edit == cmbeCompensationType || edit == cmbeCompensationDesign ||
                       edit == cmbeCompensationMotorType;
    const QString brand = trade ? cmbeCompensationBrand->text() : cmbeBrand->text();
    const QString model = trade ? cmbeCompensationModel->text() : cmbeModel->text();
    // The trade-in's descriptions have no model year.
    const QString year = trade ? QString() : cmbeModelYear->text();
    // Pairs each edit with the number of the description level handed to NegLookupVehicleText.
    // Brand is 0 and model 1 on both sides, and the trade-in has no entry for 5, the model year.
    const QList<QPair<QLineEdit *, int>> described{
        {cmbeBrand, 0}, {cmbeModel, 1}, {cmbeType, 2}, {cmbeDesign, 3}, {cmbeMotorType, 4}, {cmbeModelYear, 5},
        {cmbeCompensationBrand, 0}, {cmbeCompensationModel, 1}, {cmbeCompensationType, 2},
        {cmbeCompensationDesign, 3}, {cmbeCompensationMotorType, 4}};
    for (const auto &[control, what] : described)
        if (control == edit) {
            take(NegLookupVehicleText(what, current, name, brand, model, year, false), false);
            return;
        }
    if (edit == cmbeOrderNo || edit == cmbeCompensationOrderNo) {
        // The typed number is uppercased and serves as the starting value; the search writes its
        // result back into the same variable.
        QString order = edit->text().toUpper(), vin, plate, motor, carId, factory;
        QChar kind = edit == cmbeOrderNo ? QChar(u'*') : QChar(u'H');
        if (!VhcOrderNoSearch(order, vin, plate, motor, carId, kind, factory, false, false, false, false, -1, 0, 0,
                              false, false, false, false, false, false, true, false, true, false, false, 0))
            return;
        edit->setText(order);
        // The key is looked up from the order number just chosen and is a string. An order without
        // basic data leaves the key empty, and the text alone remains.
        edit->SetCustomValue(nvBasicDataKey(order));
    } else if (edit == cmbeCompensationLicPlateNo) {
        QString vin, plate = edit->text(), spare, guid;
        // The plate goes in as typed and comes back as the chosen vehicle's. The key is emptied
        // with it, so a key from an earlier choice cannot stay beside the new plate.
        if (ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, true, true, true, false, false, false) > 0) {
            edit->setText(plate);
            edit->SetCustomValue(QString());
        }
    } else if (edit == cmbeCompensationFuel) {
        // The one lookup that ignores a repeated choice: when the same fuel is picked again, the
        // text in the edit is not rewritten.
        take(ChooseFuel(current, name, false, false, false), true);
    } else if (edit == cmbeMediaCustomerRecommendation) {
        int customer = edit->CustomValue().toInt();
        // The dialog is handed the edit itself, so just the key is set here, and only for a real
        // customer id.
        if (ChooseCustomer(customer, edit, nullptr, nullptr, false, false, 0) && customer > 0)
            edit->SetCustomValue(customer);
    } else if (edit == cmbeMediaAdvertising) {
        id = TVehicleSalesServices::ChooseActionSource(this, current, name);
        take(id, false);
    } else if (edit == cmbeDelayReason) {
        take(TVehicleSalesServices::ChooseVhcDelayReason(this, current, name), false);
    } else if (edit == cmbeCancelReason) {
        take(TVehicleSalesServices::ChooseVhcCancellationReason(this, current, name, false), false);
    } else if (edit == cmbeDeleteReason) {
        take(TVehicleSalesServices::ChooseVhcDeleteReason(this, current, name), false);
    }
}

// Shows or hides the fixed panel and the filter tabs together; the fixed panel may not exist.
void TfrmVhcNegotiationSearch::ShowSearchFilters(bool visible)
{
    if (m_basePanel)
        m_basePanel->setVisible(visible);
    pctrlSearchOthers->setVisible(visible);
    btnHideSearch->setToolTip(visible ? nvText(4000512, "Keresési feltételek elrejtése")
                                      : nvText(4000511, "Keresési feltételek megjelenítése"));
    // The open tab is remembered on showing, so that the next click on it is taken by
    // FilterTabClicked as a click on the active tab and folds it.
    if (visible)
        m_lastFilterPage = pctrlSearchOthers->currentIndex();
}

// With tab 2 remembered, a click on 2 folds the pages, another click on 2 opens them, and a click
// on 3 shows tab 3 open in either case.
void TfrmVhcNegotiationSearch::FilterTabClicked(int index)
{
    if (index < 0)
        return;
    // The active tab's click folds the filter pages to their tabs or opens them again.
    if (index == m_lastFilterPage)
        m_tabsCollapsed = !m_tabsCollapsed;
    else
        m_tabsCollapsed = false;
    m_lastFilterPage = index;
    // Folding limits the height to that of the tab bar plus a small margin, so the tabs stay
    // clickable. QWIDGETSIZE_MAX is Qt's value for no limit.
    pctrlSearchOthers->setMaximumHeight(m_tabsCollapsed ? pctrlSearchOthers->tabBar()->sizeHint().height() + 3
                                                        : QWIDGETSIZE_MAX);
}

// Opens the interval dialog for one pair of datePairs, given by its index; an index outside the
// list is ignored.
void TfrmVhcNegotiationSearch::btnDateIntervalClick(int pair)
{
    const auto pairs = datePairs();
    if (pair < 0 || pair >= pairs.size())
        return;
    // The dialog's title comes from the label named after the pair's first edit with lb_ in front;
    // without such a label it is empty.
    QLabel *label = findChild<QLabel *>(QStringLiteral("lb_") + pairs[pair].first->objectName());
    // The dialog works on a copy, so the stored preset changes only when the dialog is accepted.
    int preset = m_presets[pair];
    const bool wasLoading = Loading;
    // Loading is raised while the dialog may write the two dates and then returned to its former
    // value; the tab marks are refreshed once afterwards.
    Loading = true;
    if (ShowDateIntervalDialog(label ? label->text() : QString(), pairs[pair].first, pairs[pair].second, preset))
        m_presets[pair] = preset;
    Loading = wasLoading;
    UpdateFilterTabImages();
}

// Tells whether a tab's criteria differ from their neutral state. The tab numbers are the page
// positions in pctrlSearchOthers, so a tab moved or inserted there needs its case moved too. A
// filter added to a tab must also be added here, or its tab stays unmarked.
bool TfrmVhcNegotiationSearch::FilterTabHasFilter(int tab)
{
    const auto text = [](const QLineEdit *e) { return !e->text().trimmed().isEmpty(); };
    // Typed text without a key counts as a filter, and so does a key without text; keys of 0 and
    // -1 do not count.
    const auto combo = [](TZComboEdit *e) { return e->CustomValue().toInt() > 0 || !e->text().trimmed().isEmpty(); };
    const auto checked = [](TZDBCheckComboBox *c) { return qiro::CheckComboOf(c).CheckedCount() > 0; };
    switch (tab) {
    case 0:
        // An amount of 0 means no limit, and the partly checked state of the box means that it
        // does not filter; checked and unchecked both do.
        return checked(dblcmbFinancingType) || checked(dblcmbCurrency) || combo(cmbeFinancier) ||
               cueMaxPurchasePriceFrom->Value() != 0 || cueMaxPurchasePriceTo->Value() != 0 ||
               cueMaxSelfSourceAmountFrom->Value() != 0 || cueMaxSelfSourceAmountTo->Value() != 0 ||
               cueMaxAmountPerMonthFrom->Value() != 0 || cueMaxAmountPerMonthTo->Value() != 0 ||
               cbFinancedVehicle->checkState() != Qt::PartiallyChecked;
    case 1:
        // Both vehicle types checked is the built-in state, so switching either off marks the tab.
        // The key of the order number is a string, so it is tested for being empty and not for
        // being above 0.
        return !cbVehicleTypeNew->isChecked() || !cbVehicleTypeUsed->isChecked() || checked(dbccboxVehicleKind) ||
               text(cmbeOrderNo) || !cmbeOrderNo->CustomValue().toString().isEmpty() || text(ebMemo) ||
               combo(cmbeBrand) || combo(cmbeModel) || combo(cmbeType) || combo(cmbeDesign) ||
               combo(cmbeMotorType) || combo(cmbeModelYear) || text(ebModelCode) || text(ebColor) ||
               text(ebColorCode);
    case 2: {
        bool any = combo(cmbeMediaAdvertising) || combo(cmbeMediaCustomerRecommendation) || text(ebMediaOthersMemo);
        for (QCheckBox *b : {cbMEDIA_ADVERTISING, cbMEDIA_CUSTOMER_RECOMMENDATION, cbMEDIA_OTHERS,
                             cbMEDIA_TEST_VEHICLE_PROGRAM, cbMEDIA_EXTERNAL_RECOMMENDATION, cbMEDIA_INCOMING_CUSTOMER,
                             cbMEDIA_RETURNING_CUSTOMER, cbMEDIA_WEB_INTEREST_CUSTOMER, cbMEDIA_SERVICE_REPAIR_CUSTOMER,
                             cbMEDIA_IMPORTER_LEAD})
            any = any || b->isChecked();
        return any;
    }
    case 3:
        return cbCompensationExists->isChecked() || cbCompensationCreditExists->isChecked() ||
               checked(dbccboxCompensationKind) || text(cmbeCompensationLicPlateNo) || text(cmbeCompensationOrderNo) ||
               text(ebCompensationMemo) || text(cmbeCompensationBrand) || text(cmbeCompensationModel) ||
               combo(cmbeCompensationType) || combo(cmbeCompensationDesign) || combo(cmbeCompensationMotorType) ||
               combo(cmbeCompensationFuel) || text(ebCompensationColor) || text(ebCompensationProductDate);
    case 4: {
        bool any = false;
        const auto pairs = datePairs();
        // Starts at the realize pair, index 5, and runs to the close pair, index 9. The pairs
        // before it, from the planned purchase to the modification date, do not mark this tab. One
        // filled end of a pair is enough.
        for (int i = 5; i < pairs.size(); ++i)
            any = any || pairs[i].first->Date() >= 1.0 || pairs[i].second->Date() >= 1.0;
        for (TZComboEdit *e : {cmbeRealizeUser, cmbeDelayUser, cmbeCancelUser, cmbeDeleteUser, cmbeCloseUser,
                               cmbeDelayReason, cmbeCancelReason, cmbeDeleteReason})
            any = any || combo(e);
        return any;
    }
    default:
        return false;
    }
}

// Judges all tabs anew from the present state of the controls, so it has to run after the criteria
// were changed in bulk, as the load, the reset and the date dialog do.
void TfrmVhcNegotiationSearch::UpdateFilterTabImages()
{
    // A tab with a filter shows the filled mark, one without the empty one.
    const QIcon filled = style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (int tab = 0; tab < pctrlSearchOthers->count(); ++tab)
        pctrlSearchOthers->setTabIcon(tab, FilterTabHasFilter(tab) ? filled : QIcon());
}
