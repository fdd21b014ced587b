// The used-vehicle card: the other-criteria filter page, the chosen result columns and
// the four views that show the search (table, cards, pivot and its chart).

#include "vehiclesales/usedcard/ucarform.h"

#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/zgridhelpers.h"
#include "controls/zpivotchart.h"
#include "controls/zpivotgrid.h"
#include "framework/columndefs.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/searchfieldchoice.h"
#include "controls/zextctrls.h"
#include "controls/zcaptionctrls.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/core/ucarsearchfields.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;
using namespace qiro::vehiclesales;

namespace {

QString uvText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The captions of the four result views, in page order.
constexpr std::pair<int, const char *> uvViewCaptions[] = {
    {4300083, "Normál nézet"}, {2205488, "Kártya nézet"}, {4300082, "Pivot nézet"}, {4300086, "Grafikon nézet"}};

} // namespace

// The three lambdas share the row counter, but only datePair moves it on. users and box leave it
// alone, so that something else can stand beside them. The result is staff filters in rows 0 and
// 1, check boxes with their date ranges in rows 2 and 3, a date range alone in row 4 and the last
// staff filter in row 5.
void TfrmUcar::buildOtherCriteriaPage()
{
    tsSearchByOthers = new QWidget(PageControllSearch);
    tsSearchByOthers->setObjectName(QStringLiteral("tsSearchByOthers"));
    auto *grid = new QGridLayout(tsSearchByOthers);
    int row = 0;
    // The users are the sales staff of the vehicle-sales module's list.
    TdmVHC *vhc = TdmVHC::Instance();
    const auto users = [&](TZDBCheckComboBox *&list, const char *name, const char *caption, int column) {
        list = new TZDBCheckComboBox(tsSearchByOthers);
        list->setObjectName(QLatin1String(name));
        list->SetName(QLatin1String(name));
        list->SetKeyField(QStringLiteral("CUS_LINK_ID"));
        list->SetListField(QStringLiteral("NAME"));
        if (vhc) {
            list->SetListSource(vhc->dsCusLinks);
            try {
                // The staff dataset belongs to the module and is shared by the lists made here.
                // The first one opens it and the others find it active; if opening failed, the
                // next list tries again.
                if (!vhc->qyrCusLinks->Active()) {
                    vhc->qyrCusLinks->SetParams(qiro::Params());
                    SetRegisterParam(*vhc->qyrCusLinks, QStringLiteral("pcustype_code"), QVariant());
                    vhc->qyrCusLinks->Open();
                }
            } catch (const std::exception &) {
                // A list the server does not answer leaves its filter empty.
            }
        }
        auto *label = new QLabel(uvText(0, caption), tsSearchByOthers);
        label->setBuddy(list);
        // Each logical column takes two grid columns, one for the label and one for the list:
        // column 0 uses 0 and 1, column 1 uses 2 and 3.
        grid->addWidget(label, row, column * 2);
        grid->addWidget(list, row, column * 2 + 1);
    };
    users(dbccbxPURCHASE_USR_ID, "dbccbxPURCHASE_USR_ID", "Beszerző ügyintéző", 0);
    users(dbccbxCONDITION_SURVEYING_USR_ID, "dbccbxCONDITION_SURVEYING_USR_ID", "Állapotfelmérő ügyintéző", 1);
    ++row;
    users(dbccbxSALESMAN_USR_ID, "dbccbxSALESMAN_USR_ID", "Értékesítő ügyintéző", 0);
    users(dbccbxLAST_MODIFICATION_USR_ID, "dbccbxLAST_MODIFICATION_USR_ID", "Utolsó módosító ügyintéző", 1);
    ++row;
    const auto box = [&](QCheckBox *&b, const char *name, const char *caption) {
        b = new QCheckBox(uvText(0, caption), tsSearchByOthers);
        b->setObjectName(QLatin1String(name));
        grid->addWidget(b, row, 0, 1, 2);
    };
    const auto datePair = [&](TZDateEdit *&from, TZDateEdit *&to, const char *fromName, const char *toName,
                              const char *labelName, const char *caption, TZButton *&presets,
                              const char *presetsName) {
        auto *label = new QLabel(uvText(0, caption), tsSearchByOthers);
        label->setObjectName(QLatin1String(labelName));
        from = new TZDateEdit(tsSearchByOthers);
        from->setObjectName(QLatin1String(fromName));
        to = new TZDateEdit(tsSearchByOthers);
        to->setObjectName(QLatin1String(toName));
        auto *pair = new QHBoxLayout;
        pair->addWidget(from);
        pair->addWidget(new QLabel(QStringLiteral("-"), tsSearchByOthers));
        pair->addWidget(to);
        presets = new TZButton(QStringLiteral("..."), tsSearchByOthers);
        presets->setObjectName(QLatin1String(presetsName));
        pair->addWidget(presets);
        // The dates take the right half of the row whose left half a check box may already hold,
        // so a box has to be added before its date pair moves the counter on.
        grid->addWidget(label, row, 2);
        grid->addLayout(pair, row, 3);
        ++row;
    };
    box(chk_usage_obligation_search, "chk_usage_obligation_search", "Tartási kötelezettség");
    datePair(de_usage_obligation_date_from, de_usage_obligation_date_to, "de_usage_obligation_date_from",
             "de_usage_obligation_date_to", "l_usage_obligation_date_from", "Tartási köt. ideje",
             btn_usage_obligation_date, "btn_usage_obligation_date");
    box(chk_decommissioning_flg_search, "chk_decommissioning_flg_search", "Forgalomból kivont");
    datePair(de_decommissioning_from_from, de_decommissioning_from_to, "de_decommissioning_from_from",
             "de_decommissioning_from_to", "l_decommissioning_from_from", "Forgalomból kivonás -tól",
             btn_decommissioning_from, "btn_decommissioning_from");
    datePair(de_decommissioning_to_from, de_decommissioning_to_to, "de_decommissioning_to_from",
             "de_decommissioning_to_to", "l_decommissioning_to_from", "Forgalomból kivonás -ig",
             btn_decommissioning_to, "btn_decommissioning_to");
    users(dbccbxdecommissioning_usr_id, "dbccbxdecommissioning_usr_id", "Forgalomból kivonta", 0);
    PageControllSearch->addTab(tsSearchByOthers, uvText(0, "Egyéb keresési feltételek"));
}

// Pages are added in the order table, cards, pivot, chart. That index is also used by
// uvViewCaptions, gl_view_available, SetActiveResultView, FocusActiveResultView and btnPrintClick,
// so a new or moved page means a change in all of them.
void TfrmUcar::buildResultViews(QLayout *into)
{
    pctrl_search_grid = new QStackedWidget(PageUsedCars);
    pctrl_search_grid->setObjectName(QStringLiteral("pctrl_search_grid"));
    grid = new TZcxGrid(pctrl_search_grid);
    grid->setObjectName(QStringLiteral("cxGridSearch"));
    tvSearch = grid->CreateView();
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    tvSearch->OptionsCustomize.ColumnFiltering = false;
    tvSearch->SetDataSource(dsSearch.get());
    pctrl_search_grid->addWidget(grid);
    CardView = new TZcxGridDBCardView(pctrl_search_grid);
    CardView->setObjectName(QStringLiteral("CardView"));
    CardView->SetDataSource(dsSearch.get());
    pctrl_search_grid->addWidget(CardView);

    tsPivotGrid = new QWidget(pctrl_search_grid);
    tsPivotGrid->setObjectName(QStringLiteral("tsPivotGrid"));
    PivotGrid = new TZcxDBPivotGrid(tsPivotGrid);
    PivotGrid->setObjectName(QStringLiteral("PivotGrid"));
    PivotGrid->SetDataSource(dsSearch.get());
    btnPivotCustomizationSetVisible = new TZButton(uvText(4300080, "Pivot testreszabás"), tsPivotGrid);
    btnPivotCustomizationSetVisible->setObjectName(QStringLiteral("btnPivotCustomizationSetVisible"));
    {
        auto *top = new QHBoxLayout;
        top->addWidget(btnPivotCustomizationSetVisible);
        top->addStretch(1);
        auto *v = new QVBoxLayout(tsPivotGrid);
        v->setContentsMargins(0, 0, 0, 0);
        v->addLayout(top);
        v->addWidget(PivotGrid, 1);
    }
    connect(btnPivotCustomizationSetVisible, &QPushButton::clicked, this,
            [this] { PivotGrid->SetCustomizationVisible(!PivotGrid->CustomizationVisible()); });
    pctrl_search_grid->addWidget(tsPivotGrid);

    tsPivotChart = new QWidget(pctrl_search_grid);
    tsPivotChart->setObjectName(QStringLiteral("tsPivotChart"));
    PivotChartView = new TZPivotChartView(tsPivotChart);
    PivotChartView->setObjectName(QStringLiteral("PivotChartView"));
    // The chart draws from the pivot and has no data source of its own. That is why detaching and
    // attaching the views leaves it out.
    PivotChartView->SetPivotGrid(PivotGrid);
    CreatePivotChartChoosers(PivotChartView, tsPivotChart, cbSourceData, cbSourceForCategorites);
    {
        auto *top = new QHBoxLayout;
        top->addWidget(cbSourceData);
        top->addWidget(cbSourceForCategorites);
        top->addStretch(1);
        auto *v = new QVBoxLayout(tsPivotChart);
        v->setContentsMargins(0, 0, 0, 0);
        v->addLayout(top);
        v->addWidget(PivotChartView, 1);
    }
    pctrl_search_grid->addWidget(tsPivotChart);
    // Connected after the pages are in, because a stacked widget already emits this signal when
    // its first page is added.
    connect(pctrl_search_grid, &QStackedWidget::currentChanged, this, [this](int page) {
        btnSetViewType->setText(uvText(uvViewCaptions[page].first, uvViewCaptions[page].second));
    });
    into->addWidget(pctrl_search_grid);
    // Only box layouts know stretch factors; in another kind of layout the views simply get their
    // normal share of the space.
    if (auto *box = qobject_cast<QBoxLayout *>(into))
        box->setStretchFactor(pctrl_search_grid, 1);

    // Which views the installation offers; one view alone needs no switch.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        gl_view_available[1] = dm->GetSysParamFlag(QStringLiteral("using_card_views_enabled"));
        // The chart needs the pivot's figures, so one setting switches both.
        gl_view_available[2] = gl_view_available[3] = dm->GetSysParamFlag(QStringLiteral("using_pivot_grids_enabled"));
    }
    // Entry 3 need not be tested, as it has the same value as entry 2.
    btnSetViewType->setVisible(gl_view_available[1] || gl_view_available[2]);

    lboxFields = new QListWidget(PageUsedCars);
    lboxFields->setObjectName(QStringLiteral("lboxFields"));
    // This list is not for the user: it stores the chosen captions in their order, and
    // ChosenSearchFields reads them from it.
    lboxFields->setVisible(false);
    dlistdiagFields = new TZDualListDialog(this);
    dlistdiagFields->SetName(QStringLiteral("dlistdiagFields"));
    dlistdiagFields->Sorted = false;
    dlistdiagFields->ScrSorted = false;
    // The lists must be filled first, since the rebuild takes its columns from the stored choice.
    InitUcarSearchFieldLists();
    RebuildUcarSearchColumns();
}

// Maps object names to the captions on screen, so the texts follow the language in use. Widgets
// without a name, or of a type not tested below, are left out; if a name occurs twice, the later
// widget's caption wins.
QHash<QString, QString> TfrmUcar::searchCaptions() const
{
    QHash<QString, QString> captions;
    // The & marks a keyboard shortcut and is not part of the readable text: "&Keresés" becomes
    // "Keresés".
    const auto strip = [](QString text) { return text.remove(u'&'); };
    for (QWidget *w : PageUsedCars->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty())
            continue;
        if (auto *label = qobject_cast<QLabel *>(w))
            captions.insert(w->objectName(), strip(label->text()));
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            captions.insert(w->objectName(), strip(button->text()));
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            captions.insert(w->objectName(), strip(group->title()));
    }
    return captions;
}

QStringList TfrmUcar::ChosenSearchFields() const
{
    QStringList out;
    for (int i = 0; i < lboxFields->count(); ++i)
        out << lboxFields->item(i)->text();
    return out;
}

// Keeps the two places that hold the choice equal: the hidden list box, read when columns are
// built, and the dialog's right side. Setting only one would make the dialog show something other
// than the grid.
void TfrmUcar::SetChosenSearchFields(const QStringList &captions)
{
    lboxFields->clear();
    lboxFields->addItems(captions);
    dlistdiagFields->DstItems = captions;
    // The available side is filled again to fit the new choice, and empty captions are taken out
    // so they cannot be picked.
    Tdata_mod::FillDualListAvailable(dlistdiagFields);
    dlistdiagFields->SrcItems.removeAll(QString());
}

// Puts the choice back to the default fields; it does not touch the views, so
// RebuildUcarSearchColumns must follow for the columns to change.
void TfrmUcar::InitUcarSearchFieldLists()
{
    dlistdiagFields->ClearLists();
    dlistdiagFields->Language()->SetDefaultItems({});
    dlistdiagFields->Language()->SetLangItems({});
    for (const TZColumnDef &d : UcarSearchColumns())
        if (!d.AlwaysHidden)
            AddColumnDefToDualList(d, dlistdiagFields);
    SetChosenSearchFields(UcarSearchDefaultFields());
}

// Takes the data away while columns are rebuilt, so that the views do not react to each single
// change. The pivot's BeginUpdate is closed in AttachResultViews, so the two must be called in
// pairs.
void TfrmUcar::DetachResultViews()
{
    tvSearch->SetDataSource(nullptr);
    CardView->SetDataSource(nullptr);
    PivotGrid->BeginUpdate();
    PivotGrid->SetDataSource(nullptr);
}

void TfrmUcar::AttachResultViews()
{
    tvSearch->SetDataSource(dsSearch.get());
    CardView->SetDataSource(dsSearch.get());
    // The pivot gets its data back before the update ends, so it works everything out once, with
    // the new fields and the data together.
    PivotGrid->SetDataSource(dsSearch.get());
    PivotGrid->EndUpdate();
}

// Returns a window that closes itself when the last pointer to it goes, also when an exception
// ends the work. Callers must expect null, which is returned while the card is not visible or when
// the program has no widget application.
std::shared_ptr<Tfrm_Connecting> TfrmUcar::ShowLoadingWindow()
{
    // Only over the shown card: while it is being made there is nothing to wait for.
    if (!isVisible() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    // When the window goes, the card and the control that had the keyboard get it back.
    const bool wasActive = isActiveWindow();
    // A QPointer turns null if the control is destroyed in the meantime, which the deleter below
    // tests before it uses it.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    std::shared_ptr<Tfrm_Connecting> wait(new Tfrm_Connecting(this), [this, wasActive, focus](Tfrm_Connecting *w) {
        delete w;
        // If the user was working in another window, the card does not push itself to the front.
        if (!wasActive)
            return;
        activateWindow();
        // Lets the activation take effect before the focus is set. User input stays out, so no
        // click or key can start another action in the middle of the clean-up.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The focus goes back only to a control of this card, not to one of another window.
        if (focus && isAncestorOf(focus))
            focus->setFocus();
    });
    // Keeps the wait window from taking the activation away from the card when it opens.
    wait->setAttribute(Qt::WA_ShowWithoutActivating);
    wait->setWindowTitle(uvText(1000900, "Adatok betöltése..."));
    wait->ZProgressBar1->setValue(0);
    wait->ZProgressBar1->setVisible(false);
    wait->show();
    wait->Label2->setText(wait->windowTitle());
    // Gives the window a chance to be painted, since the work that follows does not return to the
    // event loop. Clicks and keys wait until later.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return wait;
}

void TfrmUcar::RebuildUcarSearchColumns()
{
    // The two passes over the definitions show their progress in the wait window.
    std::shared_ptr<Tfrm_Connecting> wait = ShowLoadingWindow();
    // Without a wait window the reports are dropped. The bar stays hidden until the first report,
    // as there is no maximum before that.
    const auto progress = [&wait](int maximum, int position) {
        if (!wait)
            return;
        wait->ZProgressBar1->setVisible(true);
        wait->ZProgressBar1->setMaximum(maximum);
        wait->ZProgressBar1->setValue(position);
    };
    // Locals are destroyed in reverse order: the guard below attaches the views first, and the
    // wait window, made at the top, closes last. The user gets the card back with its data in
    // place.
    DetachResultViews();
    // The views come back to their data also when a definition fails.
    const auto reattach = qScopeGuard([this] { AttachResultViews(); });
    const QStringList chosen = ChosenSearchFields();
    // The status and site code stand in every table and card, never shown; the cards show
    // amounts in the table's picture.
    BuildSearchFieldViews({tvSearch, CardView, PivotGrid, true, progress}, UcarSearchColumns(), chosen);
    // With nothing chosen the button keeps its previous tooltip.
    if (chosen.isEmpty())
        return;
    btnDefineFields->setToolTip(chosen.join(u'\n'));
}

// Turning the dialog down changes nothing. After a new choice only the list box has to be updated,
// as the dialog already holds it in DstItems; the rebuild then reads the list box, so it must come
// last.
void TfrmUcar::btnDefineFieldsClick()
{
    if (!AskSearchFields(dlistdiagFields, ChosenSearchFields()))
        return;
    // The grid stays empty until the next search with the new columns.
    NewReFresh();
    lboxFields->clear();
    lboxFields->addItems(dlistdiagFields->DstItems);
    RebuildUcarSearchColumns();
}

// Accepts any number, for instance a page remembered from before: one out of range or not offered
// here falls back to the table. Page 2 with the pivot switched off becomes 0.
void TfrmUcar::SetActiveResultView(int page)
{
    // The range is tested before the array is read, so the index is valid there.
    if (page < 0 || page > 3 || !gl_view_available[page])
        page = 0;
    pctrl_search_grid->setCurrentIndex(page);
    // Set here as well because currentChanged is not emitted when the page stays the same, and the
    // caption would then keep its old text.
    btnSetViewType->setText(uvText(uvViewCaptions[page].first, uvViewCaptions[page].second));
}

void TfrmUcar::btnSetViewTypeClick()
{
    // Goes round the pages to the next one on offer. From page 0 with cards off and the pivot on,
    // step 1 skips page 1 and step 2 shows page 2; from page 3, step 1 gives (3 + 1) % 4 = 0. Step
    // 4 is the current page itself, so a single view stays where it is.
    for (int step = 1; step <= 4; ++step) {
        const int page = (pctrl_search_grid->currentIndex() + step) % 4;
        if (gl_view_available[page]) {
            SetActiveResultView(page);
            return;
        }
    }
}

// The array has three entries, so the range test also protects the access; the chart, page 3, gets
// no focus.
void TfrmUcar::FocusActiveResultView()
{
    QWidget *views[] = {tvSearch, CardView, PivotGrid};
    const int page = pctrl_search_grid->currentIndex();
    if (page < 0 || page > 2)
        return;
    if (views[page]->isVisible() && views[page]->isEnabled())
        views[page]->setFocus();
}

void TfrmUcar::btn_hide_searchClick()
{
    // The filter pages follow the vehicle filters; shown again they come folded.
    const bool shown = PanelSearch->isHidden();
    PanelSearch->setVisible(shown);
    PageControllSearch->setVisible(shown);
    btn_hide_search->setChecked(!shown);
    if (shown) {
        // Remembering the page makes the first click on its tab count as a fold or unfold. As the
        // pages come back folded, that click opens them.
        LastFilterPageIndex = PageControllSearch->currentIndex();
        SetFilterPagesFolded(true);
    }
}

// QTabWidget keeps its pages in an inner stacked widget that can only be reached by its object
// name. If it is not found, the pages count as unfolded.
bool TfrmUcar::FilterPagesFolded() const
{
    const auto *pages = PageControllSearch->findChild<QStackedWidget *>(QStringLiteral("qt_tabwidget_stackedwidget"));
    return pages && pages->isHidden();
}

void TfrmUcar::SetFilterPagesFolded(bool folded)
{
    // Folded, only the tab row shows and nothing on the pages takes the focus.
    if (auto *pages = PageControllSearch->findChild<QStackedWidget *>(QStringLiteral("qt_tabwidget_stackedwidget")))
        pages->setVisible(!folded);
    // Hiding the pages alone would leave their space in the layout, so the height is limited too.
    // With a tab row of 30 the limit is 30 when folded and 30 + FilterPagesHeight when open.
    const int tabs = PageControllSearch->tabBar()->sizeHint().height();
    PageControllSearch->setMaximumHeight(folded ? tabs : tabs + FilterPagesHeight);
}

// Say page 1 is remembered and open. A click on tab 2 remembers 2 and keeps the pages open, the
// next click on tab 2 folds them, and one more opens them again.
void TfrmUcar::PageControllSearchMouseDown(bool onCurrentTab)
{
    // Handled after the tab row switched pages: a new page unfolds; the remembered
    // page's own tab folds and unfolds the pages.
    const int current = PageControllSearch->currentIndex();
    // A press that did not hit the current tab also opens the pages, even if the page number is
    // unchanged.
    if (current != LastFilterPageIndex || !onCurrentTab) {
        LastFilterPageIndex = current;
        SetFilterPagesFolded(false);
        return;
    }
    SetFilterPagesFolded(!FilterPagesFolded());
}

// One handler for both buttons: true prints, false exports. Each way tests its own button, so one
// can be disabled without the other, and an empty result list ends either.
void TfrmUcar::btnPrintClick(bool print)
{
    if (SearchRowCount() == 0 || !(print ? btnPrint : btnExport)->isEnabled())
        return;
    QWidget *control = nullptr;
    // The output follows the view on screen, so the same search gives a table, cards or a pivot
    // depending on the page shown.
    switch (pctrl_search_grid->currentIndex()) {
    case 0:
        control = grid;
        break;
    case 1:
        control = CardView;
        break;
    case 2:
        control = PivotGrid;
        break;
    default:
        // The chart is neither printed nor exported from here.
        return;
    }
    // The criteria of the search stand above the printed or exported list.
    ShowGridExportPrint(this, control, windowTitle(), SearchCriteriaText, print, !print);
}
