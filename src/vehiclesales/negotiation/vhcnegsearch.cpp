/*
 * Searches vehicle negotiations by a wide set of filters, lists the hits with their detail
 * sections and opens the editor on them, or hands a chosen row back to a caller. The constructor
 * fills the module's lookup lists, builds the filter controls and result views and connects them.
 * RunSearch turns the controls into a criteria record through Criteria, has the SQL built from it
 * and copies the rows into the module's mdSearch table. Buttons, item grids, editor and chooser
 * functions all read the current row of that shared table. The Loading flag keeps the row and
 * filter handlers quiet while code, not the user, changes things.
 */
#include "vehiclesales/negotiation/vhcnegsearch.h"
#include "vehiclesales/core/vhcnegsearchfields.h"

#include "admin/worker.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/dateinterval.h"
#include "controls/formhelpers.h"
#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/zpivotgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/gridengine.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/lookupadapters.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/negotiation/vhcnegotiationdetails.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

using qiro::vhcneg::TNegSearchCriteria;

namespace {

// Looks a text up by its language id and passes the Hungarian literal, decoded as UTF-8, as the
// second argument. The overload below that takes a label and a string builds a text filter
// instead, so the type of the first argument decides which one a call means.
QString nsText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// A date value below 1.0 counts as no date and gives a null QDate, so 0.0 and a bare time such as
// 0.5 both leave that end of an interval open. From 1.0 on, the time part is dropped and the day
// alone goes into the filter.
QDate nsDate(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d < 1.0 ? QDate() : qiro::ToQDateTime(d).date();
}

// Carries each end of the interval twice: as a date for the comparison and as the text shown in
// the edit. The caption is the label's text without its "&" shortcut mark, so "&Dátum" becomes
// "Dátum". A missing label gives an empty caption, not a failure.
qiro::TSearchDateFilter nsDates(QLabel *label, TZDateEdit *from, TZDateEdit *to)
{
    return {label ? label->text().remove(QLatin1Char('&')) : QString(), nsDate(from), nsDate(to), from->text(),
            to->text()};
}

// A key filter holds the visible text and the numeric key stored beside it. A key that does not
// convert to a number becomes 0, the same value nsComboEdit starts with, so edits whose key is a
// text must not be read through this helper.
qiro::TSearchKeyFilter nsKey(QLabel *label, TZComboEdit *edit)
{
    return {label ? label->text().remove(QLatin1Char('&')) : QString(), edit->text(), edit->CustomValue().toInt()};
}

// Outer blanks are trimmed here, so a field holding nothing but spaces gives the same empty text
// as an untouched one.
qiro::TSearchTextFilter nsText(QLabel *label, const QString &text)
{
    return {label ? label->text().remove(QLatin1Char('&')) : QString(), text.trimmed()};
}

// With nothing checked the whole filter stays default-built, caption included. Otherwise it takes
// the checked keys as an IN clause and their names as a readable caption, both from the same
// CheckComboOf wrapper, so the condition and its description describe one state of the box.
qiro::TSearchSelectionFilter nsSelection(QLabel *label, TZDBCheckComboBox *box)
{
    const qiro::CheckComboOf checked(box);
    if (checked.CheckedCount() == 0)
        return {};
    return {label ? label->text().remove(QLatin1Char('&')) : QString(), LookupSelectionInClause(checked),
            LookupSelectionCaption(checked)};
}

// A check box is its own label, so the caption comes from the box and no separate "lb_" label is
// needed for it.
qiro::TSearchCheckFilter nsCheck(QCheckBox *box)
{
    return {box->text().remove(QLatin1Char('&')), box->isChecked()};
}

// Creates a check list box over a lookup source, with one field as key and one as shown text. The
// source may be null, in which case the box is still created, just without a list, so callers need
// no branch of their own. -1 is set as the null value, which keeps a key of 0 distinct from
// "nothing".
TZDBCheckComboBox *nsCheckCombo(QWidget *parent, const char *name, TDataSource *source, const char *key,
                                const char *list)
{
    auto *box = new TZDBCheckComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->SetName(QLatin1String(name));
    box->SetKeyField(QLatin1String(key));
    box->SetListField(QLatin1String(list));
    box->SetNullValue(-1);
    if (source)
        box->SetListSource(source);
    return box;
}

// The key starts as the integer 0, meaning nothing chosen. Edits with a text key overwrite it with
// an empty string right after creation, because a 0 left there would read back as the text "0".
TZComboEdit *nsComboEdit(QWidget *parent, const char *name)
{
    auto *edit = new TZComboEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetCustomValue(0);
    return edit;
}

TZDateEdit *nsDateEdit(QWidget *parent, const char *name)
{
    auto *edit = new TZDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// A worker chosen into a user filter; the key changes only for another user.
void nsChooseWorker(TZComboEdit *edit)
{
    // A cancelled chooser (id 0 or less) or the same worker again changes nothing. Otherwise the
    // text goes in first and the key second: the edits are connected to a change handler, and with
    // this order the chosen key is what remains whatever that handler does on the text change.
    QString name;
    const int id = ChooseWorker(0, edit->text(), false, false, &name, nullptr, nullptr, true, false, 0, QString());
    if (id > 0 && id != edit->CustomValue().toInt()) {
        edit->setText(name);
        edit->SetCustomValue(id);
    }
}

// The current key goes in as the starting partner and the chosen one comes back in the same
// variable. The chooser also gets the edit itself, so just the key is stored here, and it is
// stored after the call for the same reason as in nsChooseWorker.
void nsChooseCustomer(TZComboEdit *edit, int partnerKind)
{
    int id = edit->CustomValue().toInt();
    if (ChooseCustomer(id, edit, nullptr, nullptr, false, false, partnerKind) && id > 0)
        edit->SetCustomValue(id);
}

// Builds a read-only view from a list of field name, caption id and fallback caption. The hidden
// DELETED column is created so that the blank-DELETED condition has a column to work on. The data
// source is attached last, when columns and filter are already in place.
TZcxGridDBTableView *nsItemView(QWidget *parent, const char *name, TDataSource *source,
                                const QList<std::tuple<const char *, int, const char *>> &columns)
{
    auto *view = new TZcxGridDBTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->SetColumnFiltering(false);
    for (const auto &[field, id, caption] : columns) {
        TZcxGridDBColumn *c = view->CreateColumn();
        c->SetFieldName(QLatin1String(field));
        c->SetCaption(nsText(id, caption));
        // The field name decides the display: a name ending in "_IND" is shown as a check box.
        // FIN_OFFER_MADE_IND gets one, MEMO stays text, so a new flag field needs no extra code if
        // it keeps the suffix.
        if (QByteArray(field).endsWith("_IND"))
            c->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
    }
    TZcxGridDBColumn *deleted = view->CreateColumn();
    deleted->SetFieldName(QStringLiteral("DELETED"));
    deleted->SetVisible(false);
    // A deleted row of a section is not listed.
    view->SetFilterConditions({qiro::grid::FilterCondition{QStringLiteral("DELETED"),
                                                           qiro::grid::FilterCondition::Blank, QVariant()}});
    view->SetDataSource(source);
    return view;
}

} // namespace

QLabel *TfrmVhcNegotiationSearch::label(int id, const char *text, QWidget *parent)
{
    return new QLabel(nsText(id, text), parent);
}

// Loading is on for the whole constructor, so that signals fired while controls are filled do not
// start loads or reset presets. The order matters: lookup lists first, then the filter controls
// that offer them, then the result views, then the connections that need all of these, and last
// the default criteria. Kind is 1 for new and 2 for used vehicles, and editRight picks the right
// to ask for by it.
TfrmVhcNegotiationSearch::TfrmVhcNegotiationSearch(QWidget *owner, int kind) : TZForm(owner), Kind(kind)
{
    Loading = true;
    setObjectName(QStringLiteral("frmVhcNegotiationSearch"));
    setWindowTitle(nsText(4000305, "Jármű tárgyalási napló lekérdezés"));
    resize(1200, 700);
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    // The lists the filters offer.
    m->LoadNegStatuses();
    // Status 0 asks for the substatuses of all statuses, since no single status is chosen yet.
    // They go into a table of their own for this search, which the status box reloads later.
    m->LoadNegSubstatuses(0, m->mdVHC_NEG_SUBSTATUS_SEARCH);
    m->LoadNegStates();
    m->LoadSalesCategories();
    m->LoadCompensationKinds();
    m->LoadVehicleTypes();
    m->LoadVehicleKinds();
    m->LoadFinancingTypes();

    auto *layout = new QVBoxLayout(this);
    auto *base = new QWidget(this);
    base->setObjectName(QStringLiteral("pnlSearchBase"));
    m_basePanel = base;
    buildBasePanel(base);
    layout->addWidget(base);
    // The tab widget has to exist before buildTabs runs, as it is the parent of every page made
    // there.
    pctrlSearchOthers = new QTabWidget(this);
    pctrlSearchOthers->setObjectName(QStringLiteral("pctrlSearchOthers"));
    buildTabs();
    layout->addWidget(pctrlSearchOthers);

    auto *buttons = new QHBoxLayout;
    // The button is appended to the row as it is created, so the order of the calls is the order
    // on screen. Auto-default is off because in a dialog a focused auto-default button would take
    // Enter, which is meant for btnSearch, the default button.
    auto button = [this, buttons](const char *name, int id, const char *text) {
        auto *b = new QPushButton(nsText(id, text), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnInsert = button("btnInsert", -30016, "&Felvitel");
    btnUpdate = button("btnUpdate", -30017, "&Módosítás");
    btnDetails = button("btnDetails", 1003986, "&Részletek");
    btnSelect = button("btnSelect", 4200065, "Ki&választás");
    btnPrint = button("btnPrint", 1000648, "&Nyomtatás");
    btnExport = button("btnExport", 4000799, "&Exportálás");
    btnHideGridSearchItems = button("btnHideGridSearchItems", 99999, "Tételek");
    btnHideGridSearchItems->setToolTip(nsText(4000513, "Tételek megjelenítése"));
    buttons->addStretch();
    btnClose = button("btnClose", -30088, "&Kilépés");
    // Hidden unless ChooseVhcNegotiation turns it on. Its visibility doubles as the choose-mode
    // flag: double click and Enter look at it to decide between choosing the row and opening its
    // details.
    btnSelect->setVisible(false);

    btnSetViewType = button("btnSetViewType", 4300083, "Normál nézet");
    btnReports = button("btnReports", 4300090, "Rip&ortok");
    btnFunctions = button("btnFunctions", 4000824, "Többes műveletek");
    btnHideSearch = button("btnHideSearch", 99999, "Szűrők");
    btnHideSearch->setToolTip(nsText(4000512, "Keresési feltételek elrejtése"));
    connect(btnHideSearch, &QPushButton::clicked, this, [this] { ShowSearchFilters(!pctrlSearchOthers->isVisible()); });
    connect(pctrlSearchOthers->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) { FilterTabClicked(index); });
    pmnFunctions = new QMenu(btnFunctions);
    pmnFunctions->setObjectName(QStringLiteral("pmnFunctions"));
    miFunctionsModifySalesmanUser = pmnFunctions->addAction(nsText(4200300, "Értékesítő ügyintéző módosítás"));
    miFunctionsModifySalesmanUser->setObjectName(QStringLiteral("miFunctionsModifySalesmanUser"));
    miFunctionsModifyAdministratorSalesmanUser =
        pmnFunctions->addAction(nsText(4300443, "Adminisztrátor ügyintéző módosítás"));
    miFunctionsModifyAdministratorSalesmanUser->setObjectName(
        QStringLiteral("miFunctionsModifyAdministratorSalesmanUser"));
    btnFunctions->setMenu(pmnFunctions);
    // Both menu actions share one handler, which gets the triggered action and so knows which of
    // the two users to change. The pointer is captured by value because the loop variable is gone
    // by the time the action fires.
    for (QAction *item : {miFunctionsModifySalesmanUser, miFunctionsModifyAdministratorSalesmanUser})
        connect(item, &QAction::triggered, this, [this, item] { miFunctionsModifyEvent(item); });
    auto *splitter = new QSplitter(Qt::Vertical, this);
    // The result list shows the module's dsSearch source, so its focused row and the current
    // record of mdSearch go together. The other methods read the record from the table and do not
    // ask the view.
    tvSearch = new TZcxGridDBTableView(splitter);
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    tvSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvSearch->SetColumnFiltering(false);
    tvSearch->SetMultiSelect(true);
    tvSearch->OptionsView.SetGroupByBox(true);
    tvSearch->SetDataSource(m->dsSearch);
    buildItemGrids();
    splitter->addWidget(tvSearch);
    // buildItemGrids created this tab widget as a child of the form; adding it to the splitter
    // moves it under the list, where the user can drag the border between the two.
    splitter->addWidget(gridSearchItems);
    buildResultPages(splitter);
    // Stretch 1 against 0 for the filters and buttons gives the result pages all the height that
    // is left when the window grows.
    layout->addWidget(pctrlGrids, 1);
    layout->addLayout(buttons);
    // The item grids start hidden, and loadFocusedSections returns at once while they are. Moving
    // through the list therefore costs no section queries until the user asks for the items.
    gridSearchItems->setVisible(false);

    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(btnInsert, &QPushButton::clicked, this, [this] { btnInsertClick(); });
    connect(btnUpdate, &QPushButton::clicked, this, [this] { btnUpdateClick(); });
    connect(btnDetails, &QPushButton::clicked, this, [this] { btnDetailsClick(); });
    connect(btnSelect, &QPushButton::clicked, this, [this] { btnSelectClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    // One button serves two pages. On the pivot page a chart area lower than 2 pixels counts as
    // collapsed: height 0 calls ShowPivotChart(true), height 200 calls it with false. On the other
    // pages the visibility of the item grids is flipped.
    connect(btnHideGridSearchItems, &QPushButton::clicked, this, [this] {
        // On the pivot page the button opens or collapses the chart.
        if (pctrlGrids->currentWidget() == tsPivotGrid)
            ShowPivotChart(pctrlSubPivotGrid->height() < 2);
        else
            ShowItemGrids(!gridSearchItems->isVisible());
    });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(true); });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnPrintClick(false); });
    // A search or the editor moves the focused row while Loading is on. Those moves are skipped
    // here, and the code that caused them refreshes the buttons and sections once when it is done,
    // instead of once for each move.
    connect(tvSearch, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (Loading)
            return;
        UpdateButtons();
        loadFocusedSections();
    });
    // In choose mode a double click takes the row, otherwise it opens the details. Both paths test
    // that the button is enabled, so a double click over an empty result does nothing.
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] {
        if (btnSelect->isVisible() && btnSelect->isEnabled())
            btnSelectClick();
        else if (btnDetails->isEnabled())
            btnDetailsClick();
    });
    // The clicked item view travels along as the sender, and btnDetailsClick turns it into the
    // editor section to start on. A double click on a vehicle row thus opens the negotiation at
    // its vehicles.
    for (TZcxGridDBTableView *view : {tvSearchFinancing, tvSearchVehicles, tvSearchMedia, tvSearchCompensation})
        connect(view, &QAbstractItemView::doubleClicked, this, [this, view] { btnDetailsClick(view); });
    // The focus frame: the list or the item view entered last keeps it while buttons are used.
    for (TZcxGridDBTableView *view :
         {tvSearch, tvSearchFinancing, tvSearchVehicles, tvSearchMedia, tvSearchCompensation})
        view->installEventFilter(this);
    ShowFocusFrame(false, false);

    dlistdiagFields = new TZDualListDialog(this);
    dlistdiagFields->SetName(QStringLiteral("dlistdiagFields"));
    dlistdiagFields->Sorted = false;
    dlistdiagFields->ScrSorted = false;
    connect(btnDefineFields, &QPushButton::clicked, this, [this] { btnDefineFieldsClick(); });
    connect(btnSaveFilter, &QPushButton::clicked, this, [this] { btnSaveFilterClick(); });
    connect(btnLoadFilter, &QPushButton::clicked, this, [this] { btnLoadFilterClick(); });
    connect(btnDeleteFilter, &QPushButton::clicked, this, [this] { btnDeleteFilterClick(); });
    // A date typed by hand is no preset.
    const auto pairs = datePairs();
    // Gives every date pair a "---" button that opens the interval choice. The index i ties
    // together the pair in datePairs, the button in m_dateButtons and the preset in m_presets, so
    // the order of datePairs must not change while the window lives.
    for (int i = 0; i < pairs.size(); ++i) {
        QWidget *to = pairs[i].second;
        auto *b = new QPushButton(QStringLiteral("---"), to->parentWidget());
        b->setObjectName(QStringLiteral("btnDateInterval%1").arg(i));
        b->setAutoDefault(false);
        b->setMaximumWidth(30);
        // The "to" edit sits in a nested box layout inside the page's grid. The loop looks through
        // the grid's items for the box that holds the edit and appends the button there. Items
        // that are plain widgets, such as labels, have no layout and drop out at the cast.
        if (auto *grid = qobject_cast<QGridLayout *>(to->parentWidget()->layout()))
            for (int item = 0; item < grid->count(); ++item)
                if (auto *cell = qobject_cast<QBoxLayout *>(grid->itemAt(item)->layout()); cell && cell->indexOf(to) >= 0)
                    cell->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { btnDateIntervalClick(i); });
        m_dateButtons << b;
    }
    connect(pctrlSearchOthers, &QTabWidget::currentChanged, this, [this] { UpdateFilterTabImages(); });
    // Either end of a pair, once edited, sets that pair's preset to -1. The Loading test spares
    // dates filled in by the constructor's default criteria, which would otherwise lose the preset
    // they came from.
    for (int i = 0; i < pairs.size(); ++i)
        for (TZDateEdit *e : {pairs[i].first, pairs[i].second})
            connect(e, &TZCustomMaskEdit::OnChange, this, [this, i] {
                if (!Loading)
                    m_presets[i] = -1;
            });

    // The partner filters open their chooser once the configured number of characters is typed.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        // The length is a system parameter, read once per window, so a changed value takes effect
        // with the next window opened.
        const int autoClick = dm->GetSysParamInt(QStringLiteral("auto_cussearch_char"));
        for (TZComboEdit *e : {cmbeCustomer, cmbeContact, cmbeFinancier, cmbeMediaCustomerRecommendation})
            e->SetAutoClickLength(autoClick);
    }
    // mdSearch belongs to the module and outlives this window, so rows of an earlier search may
    // still be in it. Closing it makes the list start empty and lets UpdateButtons switch off
    // everything that needs a row.
    if (m->mdSearch->Active())
        m->mdSearch->Close();
    LoadDefaultCriteria();
    UpdateFilterTabImages();
    UpdateButtons();
    Loading = false;
}

// The data sources belong to the module, while the views are child widgets that Qt destroys after
// this body has run. Detaching them here means that no view is still tied to a source during its
// destruction. A new view on a module source belongs in this list too.
TfrmVhcNegotiationSearch::~TfrmVhcNegotiationSearch()
{
    for (TZcxGridDBTableView *view :
         {tvSearch, tvSearchFinancing, tvSearchVehicles, tvSearchMedia, tvSearchCompensation})
        view->SetDataSource(nullptr);
    CardView->SetDataSource(nullptr);
    PivotGrid->SetDataSource(nullptr);
}

// Works in three stages: create all controls and their defaults, lay them out from the rows table,
// then connect the rules between them. The controls must exist before the table, because it stores
// their pointers at the moment it is initialised.
void TfrmVhcNegotiationSearch::buildBasePanel(QWidget *panel)
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    Tdata_mod *dm = Tdata_mod::Instance();
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 2, 2, 2);
    ebSerialNumber = new QLineEdit(panel);
    ebSerialNumber->setObjectName(QStringLiteral("ebSerialNumber"));
    chkebSerialNumber_SearchBySubString = new QCheckBox(panel);
    chkebSerialNumber_SearchBySubString->setObjectName(QStringLiteral("chkebSerialNumber_SearchBySubString"));
    chkebSerialNumber_SearchBySubString->setToolTip(nsText(2000001, "Résznév szerint"));
    dbccboxStatus = nsCheckCombo(panel, "dbccboxStatus", m->dsVHC_NEG_STATUS, "ID", "DESCRIPTION");
    dbccboxSubStatus = nsCheckCombo(panel, "dbccboxSubStatus", m->dsVHC_NEG_SUBSTATUS_SEARCH, "ID", "DESCRIPTION");
    dbccboxState = nsCheckCombo(panel, "dbccboxState", m->dsVHC_NEG_STATE, "ID", "DESCRIPTION");
    // Without the lookup module the box gets a null source and simply offers no sites.
    dbccmb_site = nsCheckCombo(panel, "dbccmb_site", lookups ? lookups->GetSiteDS(QString(), QString(), 0) : nullptr,
                               "SITE_ID", "SITE_NAME");
    dbccboxSalesCategory =
        nsCheckCombo(panel, "dbccboxSalesCategory", m->dsVHC_NEG_SALES_CATEGORY, "CUSTYPE_ID", "DESCRIPTION");
    chbSalesCategoryNonCategorized = new QCheckBox(nsText(4300081, "Nem kategorizált"), panel);
    chbSalesCategoryNonCategorized->setObjectName(QStringLiteral("chbSalesCategoryNonCategorized"));
    // A live negotiation of the own site by default.
    CheckComboSelectKeys(dbccboxState, QStringLiteral("1"), QStringLiteral(","), true);
    // The site is preselected when the current site id is positive. With no data module or an id
    // of 0 nothing is checked, and nsSelection then gives an empty site filter.
    if (dm && dm->CurrentSiteId() > 0)
        CheckComboSelectKeys(dbccmb_site, QString::number(dm->CurrentSiteId()), QStringLiteral(","), true);
    cmbeCustomer = nsComboEdit(panel, "cmbeCustomer");
    cmbeContact = nsComboEdit(panel, "cmbeContact");
    cmbeSalesman = nsComboEdit(panel, "cmbeSalesman");
    cmbeAdministrator = nsComboEdit(panel, "cmbeAdministrator");
    cmbeRecordCreateUser = nsComboEdit(panel, "cmbeRecordCreateUser");
    cmbeRecordModifyUser = nsComboEdit(panel, "cmbeRecordModifyUser");
    // The edit is captured by value, since the loop variable ends with the loop while the
    // connection lasts as long as the edit.
    for (TZComboEdit *e : {cmbeCustomer, cmbeContact})
        connect(e, &TZCustomComboEdit::OnButtonClick, this, [e] { nsChooseCustomer(e, 0); });
    for (TZComboEdit *e : {cmbeSalesman, cmbeAdministrator, cmbeRecordCreateUser, cmbeRecordModifyUser})
        connect(e, &TZCustomComboEdit::OnButtonClick, this, [e] { nsChooseWorker(e); });
    // Typing in any of these six edits goes to the shared change handler, without a test of
    // Loading. Code that fills text and key together should therefore set the text first and the
    // key after it.
    for (TZComboEdit *e : {cmbeCustomer, cmbeContact, cmbeSalesman, cmbeAdministrator, cmbeRecordCreateUser,
                           cmbeRecordModifyUser})
        connect(e, &TZCustomMaskEdit::OnChange, this, [e] { Tdata_mod::_cmbeChangeEvent(e); });
    dePlanPurchaseDateFrom = nsDateEdit(panel, "dePlanPurchaseDateFrom");
    dePlanPurchaseDateTo = nsDateEdit(panel, "dePlanPurchaseDateTo");
    deNextCallbackDateFrom = nsDateEdit(panel, "deNextCallbackDateFrom");
    deNextCallbackDateTo = nsDateEdit(panel, "deNextCallbackDateTo");
    deNextNegotioationDateFrom = nsDateEdit(panel, "deNextNegotioationDateFrom");
    deNextNegotioationDateTo = nsDateEdit(panel, "deNextNegotioationDateTo");
    deRecordCreateDateFrom = nsDateEdit(panel, "deRecordCreateDateFrom");
    deRecordCreateDateTo = nsDateEdit(panel, "deRecordCreateDateTo");
    deRecordModifyDateFrom = nsDateEdit(panel, "deRecordModifyDateFrom");
    deRecordModifyDateTo = nsDateEdit(panel, "deRecordModifyDateTo");
    // The last 30 days of creation.
    ApplyDateIntervalPreset(deRecordCreateDateFrom, deRecordCreateDateTo, 5);
    // Holds the fields the result will show. RunSearch builds the select list from them and
    // refuses to start while the list is empty.
    lboxFields = new QListWidget(panel);
    lboxFields->setObjectName(QStringLiteral("lboxFields"));
    lboxFields->setMaximumHeight(90);
    auto panelButton = [panel](const char *name, int id, const char *text) {
        auto *b = new QPushButton(nsText(id, text), panel);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    btnDefineFields = panelButton("btnDefineFields", 4200080, "Kiválasztás");
    btnSaveFilter = panelButton("btnSaveFilter", 1002285, "Feltétel mentése");
    btnLoadFilter = panelButton("btnLoadFilter", 1104549, "Feltételek");
    btnDeleteFilter = panelButton("btnDeleteFilter", 4200079, "Alap feltétel betöltés");
    btnSearch = new QPushButton(nsText(-10301, "Keresés"), panel);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setDefault(true);

    // Each row is a caption with the controls that share its cell. Adding a criterion means
    // creating its control above, a line here and a line in Criteria. The first control matters,
    // because the label takes its name from it.
    const struct
    {
        int id;
        const char *text;
        QList<QWidget *> controls;
    } rows[] = {
        {1010473, "Sorszám", {ebSerialNumber, chkebSerialNumber_SearchBySubString}},
        {-30028, "Státusz", {dbccboxStatus}},
        {4200255, "Alstátusz", {dbccboxSubStatus}},
        {1000803, "Állapot", {dbccboxState}},
        {1000101, "Telephely", {dbccmb_site}},
        {4300074, "Értékesítési kategória", {dbccboxSalesCategory, chbSalesCategoryNonCategorized}},
        {1000111, "Partner", {cmbeCustomer}},
        {1000938, "Kapcsolat", {cmbeContact}},
        {1008157, "Értékesítő", {cmbeSalesman}},
        {2205523, "Adminisztrátor", {cmbeAdministrator}},
        {1010267, "Rögzítő ügyintéző", {cmbeRecordCreateUser}},
        {4000183, "Módosító ügyintéző", {cmbeRecordModifyUser}},
        {4200075, "Tervezett vásárlás dátum", {dePlanPurchaseDateFrom, dePlanPurchaseDateTo}},
        {4200076, "Következő visszahívás dátum", {deNextCallbackDateFrom, deNextCallbackDateTo}},
        {4200077, "Következő tárgyalás dátum", {deNextNegotioationDateFrom, deNextNegotioationDateTo}},
        {2204556, "Rögzítés dátum", {deRecordCreateDateFrom, deRecordCreateDateTo}},
        {1010926, "Módosítás dátum", {deRecordModifyDateFrom, deRecordModifyDateTo}},
    };
    int row = 0, column = 0;
    for (const auto &r : rows) {
        QLabel *l = label(r.id, r.text, panel);
        // The name is the link to Criteria, which finds the caption as "lb_" plus the control's
        // object name; dbccboxStatus gets lb_dbccboxStatus. For a date pair this is the "from"
        // edit, so Criteria looks the label up by that one.
        l->setObjectName(QStringLiteral("lb_") + r.controls.first()->objectName());
        grid->addWidget(l, row, column);
        auto *cell = new QHBoxLayout;
        for (QWidget *w : r.controls) {
            // Three columns of criteria must not squeeze a name field to nothing.
            SetLeastFieldWidth(w, 10);
            cell->addWidget(w, 1);
        }
        grid->addLayout(cell, row, column + 1);
        // Six rows make a column, and a column takes two grid columns, one for labels and one for
        // fields. The seventh row, the partner, lands at row 0, column 2. The 17 rows fill grid
        // columns 0 to 5 as 6, 6 and 5.
        if (++row == 6) {
            row = 0;
            column += 2;
        }
    }
    // The field list and its buttons use grid columns 6 and 7, right behind the criteria. There is
    // room for one more criterion; a nineteenth row would start at column 6 and fall on top of
    // this label.
    grid->addWidget(label(1003178, "Mezők", panel), 0, 6);
    grid->addWidget(lboxFields, 1, 6, 4, 1);
    grid->addWidget(btnSearch, 5, 6);
    grid->addWidget(btnDefineFields, 0, 7);
    grid->addWidget(btnLoadFilter, 1, 7);
    grid->addWidget(btnSaveFilter, 2, 7);
    grid->addWidget(btnDeleteFilter, 3, 7);
    // Exactly one checked status narrows the substatuses to it; with two or more the argument is 0
    // and all are offered. Checking key 3 loads those of 3, checking 3 and 5 loads all. An emptied
    // box is left to eventFilter, which reloads the full list when Delete is pressed.
    connect(dbccboxStatus, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        // An emptied status box (Delete) has offered every substatus already.
        if (Loading || LookupValueIsEmpty(dbccboxStatus))
            return;
        // The substatuses follow the checked status (all statuses without one).
        const QStringList keys = CheckComboSelectedKeys(dbccboxStatus);
        TdmVhcNegotiation *module = TdmVhcNegotiation::Instance();
        module->LoadNegSubstatuses(keys.size() == 1 ? keys.first().toInt() : 0, module->mdVHC_NEG_SUBSTATUS_SEARCH);
    });
    dbccboxStatus->installEventFilter(this);
    // Asking for uncategorised negotiations contradicts a list of checked categories, so ticking
    // the box clears them. Unticking it does not bring them back.
    connect(chbSalesCategoryNonCategorized, &QCheckBox::toggled, this, [this](bool on) {
        if (on && qiro::CheckComboOf(dbccboxSalesCategory).CheckedCount() > 0)
            qiro::CheckComboOf(dbccboxSalesCategory).ClearChecked();
    });
}

// Each page is built in its own block with local row and column counters, which the add helper
// moves on. Page 5 comes last for a reason: its final loop connects edits of pages 2 to 5, so all
// of them must have been created by then.
void TfrmVhcNegotiationSearch::buildTabs()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    // Returns the page's grid, not the page; callers get the page back through the grid's
    // parentWidget. The pages are added in call order, which gives them the tab indexes 0 to 4.
    auto page = [this](int id, const char *text, const char *name) {
        auto *w = new QWidget(pctrlSearchOthers);
        w->setObjectName(QLatin1String(name));
        pctrlSearchOthers->addTab(w, nsText(id, text));
        auto *grid = new QGridLayout(w);
        grid->setContentsMargins(2, 2, 2, 2);
        return grid;
    };
    // Places one labelled cell and advances the caller's counters, which come in by reference.
    // Five rows make a column here: after row 4 the next cell goes to row 0, two grid columns to
    // the right. The label gets the same "lb_" name as on the base panel, so Criteria finds it in
    // the same way.
    auto add = [this](QGridLayout *grid, int &row, int &column, int id, const char *text,
                      const QList<QWidget *> &controls) {
        QLabel *l = label(id, text, grid->parentWidget());
        l->setObjectName(QStringLiteral("lb_") + controls.first()->objectName());
        grid->addWidget(l, row, column);
        auto *cell = new QHBoxLayout;
        for (QWidget *w : controls) {
            SetLeastFieldWidth(w, 10);
            cell->addWidget(w, 1);
        }
        grid->addLayout(cell, row, column + 1);
        if (++row == 5) {
            row = 0;
            column += 2;
        }
    };
    auto lineEdit = [](QWidget *parent, const char *name) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    auto amount = [](QWidget *parent, const char *name) {
        auto *e = new TZCurrencyEdit(parent);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    auto box = [](QWidget *parent, const char *name, int id, const char *text) {
        auto *b = new QCheckBox(nsText(id, text), parent);
        b->setObjectName(QLatin1String(name));
        return b;
    };

    // 1 - financing.
    {
        QGridLayout *g = page(4200081, "&1 - Keresés finanszírozás adatok alapján", "tsFinancing");
        QWidget *p = g->parentWidget();
        int row = 0, column = 0;
        cueMaxPurchasePriceFrom = amount(p, "cueMaxPurchasePriceFrom");
        cueMaxPurchasePriceTo = amount(p, "cueMaxPurchasePriceTo");
        cueMaxSelfSourceAmountFrom = amount(p, "cueMaxSelfSourceAmountFrom");
        cueMaxSelfSourceAmountTo = amount(p, "cueMaxSelfSourceAmountTo");
        cueMaxAmountPerMonthFrom = amount(p, "cueMaxAmountPerMonthFrom");
        cueMaxAmountPerMonthTo = amount(p, "cueMaxAmountPerMonthTo");
        cbFinancedVehicle = box(p, "cbFinancedVehicle", 4200051, "Finanszírozási igény");
        // The third state stands for "does not matter" and is the starting state. Criteria passes
        // it on as -1, next to 1 for ticked and 0 for unticked, so an untouched box is told apart
        // from a deliberate "no".
        cbFinancedVehicle->setTristate(true);
        cbFinancedVehicle->setCheckState(Qt::PartiallyChecked);
        cmbeFinancier = nsComboEdit(p, "cmbeFinancier");
        connect(cmbeFinancier, &TZCustomComboEdit::OnButtonClick, this, [this] { nsChooseCustomer(cmbeFinancier, 70); });
        connect(cmbeFinancier, &TZCustomMaskEdit::OnChange, this, [this] { Tdata_mod::_cmbeChangeEvent(cmbeFinancier); });
        dblcmbFinancingType = nsCheckCombo(p, "dblcmbFinancingType", m->dsVHC_FINANCING_TYPE, "ID", "DESCRIPTION");
        // The customer's wishes and the financing offers, each in its group.
        auto *basic = new QGroupBox(nsText(2002001, "Alapadatok"), p);
        auto *offers = new QGroupBox(nsText(4200055, "Finanszírozási ajánlatok"), p);
        // The labelled cells go into the grids of the two groups, not into the page's own grid, so
        // the counters apply to each group and are set back to 0 between them.
        g->addWidget(basic, 0, 0);
        g->addWidget(offers, 0, 1);
        QGridLayout *wishes = new QGridLayout(basic), *offered = new QGridLayout(offers);
        add(wishes, row, column, 4200048, "Vásárlásra szánt összeg", {cueMaxPurchasePriceFrom, cueMaxPurchasePriceTo});
        add(wishes, row, column, 4200049, "Max. önerő összeg", {cueMaxSelfSourceAmountFrom, cueMaxSelfSourceAmountTo});
        add(wishes, row, column, 4200050, "Max. havi díj", {cueMaxAmountPerMonthFrom, cueMaxAmountPerMonthTo});
        // The three amount rows took rows 0 to 2, so the check box lands in row 3, in the field
        // column, as it carries its own caption.
        wishes->addWidget(cbFinancedVehicle, row++, 1);
        row = 0;
        column = 0;
        add(offered, row, column, 1005727, "Finanszírozó", {cmbeFinancier});
        add(offered, row, column, 4200052, "Finanszírozási mód", {dblcmbFinancingType});
        Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
        dblcmbCurrency = nsCheckCombo(p, "dblcmbCurrency", lookups ? lookups->GetCurrencyDS(false) : nullptr,
                                      "currency_id", "name");
        dblcmbCurrency->setToolTip(nsText(99999, "Válassza ki a szűrő feltételt"));
        add(offered, row, column, 1000106, "Devizanem", {dblcmbCurrency});
    }
    // 2 - vehicles.
    {
        QGridLayout *g = page(4200082, "&2 - Keresés jármű adatok alapján", "tsVehicle");
        QWidget *p = g->parentWidget();
        int row = 0, column = 0;
        cbVehicleTypeNew = box(p, "cbVehicleTypeNew", 1008002, "Új jármű");
        cbVehicleTypeUsed = box(p, "cbVehicleTypeUsed", 1008290, "Használt jármű");
        // New and used both start ticked, so the opening state names both vehicle types.
        cbVehicleTypeNew->setChecked(true);
        cbVehicleTypeUsed->setChecked(true);
        dbccboxVehicleKind = nsCheckCombo(p, "dbccboxVehicleKind", m->dsVHC_NEG_VEHICLE_KIND, "ID", "DESCRIPTION");
        cmbeOrderNo = nsComboEdit(p, "cmbeOrderNo");
        // An order's key is a text. The empty string replaces the integer 0 that nsComboEdit set,
        // since Criteria reads this key with toString.
        cmbeOrderNo->SetCustomValue(QString());
        ebMemo = lineEdit(p, "ebMemo");
        cmbeBrand = nsComboEdit(p, "cmbeBrand");
        cmbeModel = nsComboEdit(p, "cmbeModel");
        cmbeType = nsComboEdit(p, "cmbeType");
        cmbeDesign = nsComboEdit(p, "cmbeDesign");
        cmbeMotorType = nsComboEdit(p, "cmbeMotorType");
        cmbeModelYear = nsComboEdit(p, "cmbeModelYear");
        ebColor = lineEdit(p, "ebColor");
        ebModelCode = lineEdit(p, "ebModelCode");
        ebColorCode = lineEdit(p, "ebColorCode");
        g->addWidget(cbVehicleTypeNew, 0, 0);
        g->addWidget(cbVehicleTypeUsed, 0, 1);
        // Row 0 belongs to the two check boxes, so the cells start at row 1. The first column then
        // holds four cells, and the wrap in add sends the fifth, the model, to row 0 of column 2,
        // past the check boxes in columns 0 and 1.
        row = 1;
        add(g, row, column, 4200007, "Megadás típ.", {dbccboxVehicleKind});
        add(g, row, column, 1003010, "Rendelési szám", {cmbeOrderNo});
        add(g, row, column, -30031, "Megjegyzés", {ebMemo});
        add(g, row, column, 1000692, "Gyártmány", {cmbeBrand});
        add(g, row, column, 1000696, "Modell", {cmbeModel});
        add(g, row, column, 1000704, "Felszereltség", {cmbeType});
        add(g, row, column, 1004517, "Kivitel", {cmbeDesign});
        add(g, row, column, 1000712, "Motortípus", {cmbeMotorType});
        add(g, row, column, 1004324, "Szín", {ebColor});
        add(g, row, column, 1000700, "Modell év", {cmbeModelYear});
        add(g, row, column, 1002292, "Modell kód", {ebModelCode});
        add(g, row, column, 4200083, "Szín kód", {ebColorCode});
    }
    // 3 - media.
    {
        QGridLayout *g = page(4200084, "&3 - Keresés média adatok alapján", "tsMedia");
        QWidget *p = g->parentWidget();
        cbMEDIA_ADVERTISING = box(p, "cbMEDIA_ADVERTISING", 2205599, "Hirdetés");
        cbMEDIA_CUSTOMER_RECOMMENDATION = box(p, "cbMEDIA_CUSTOMER_RECOMMENDATION", 2205601, "Ügyfél ajánlás");
        cbMEDIA_OTHERS = box(p, "cbMEDIA_OTHERS", 4200085, "Egyéb megjegyzés");
        cbMEDIA_TEST_VEHICLE_PROGRAM = box(p, "cbMEDIA_TEST_VEHICLE_PROGRAM", 4200062, "Tesztautó program");
        cbMEDIA_EXTERNAL_RECOMMENDATION = box(p, "cbMEDIA_EXTERNAL_RECOMMENDATION", 2205606, "Külső ajánlás");
        cbMEDIA_INCOMING_CUSTOMER = box(p, "cbMEDIA_INCOMING_CUSTOMER", 2205610, "Betérő ügyfél");
        cbMEDIA_RETURNING_CUSTOMER = box(p, "cbMEDIA_RETURNING_CUSTOMER", 2205607, "Visszatérő ügyfél");
        cbMEDIA_WEB_INTEREST_CUSTOMER = box(p, "cbMEDIA_WEB_INTEREST_CUSTOMER", 2205611, "WEB-es érdeklődő");
        cbMEDIA_SERVICE_REPAIR_CUSTOMER = box(p, "cbMEDIA_SERVICE_REPAIR_CUSTOMER", 2205608, "Szervizen volt");
        cbMEDIA_IMPORTER_LEAD = box(p, "cbMEDIA_IMPORTER_LEAD", 4300440, "Importőr lead");
        // Ten boxes fill two columns of five from the running index: number 7, the web enquiry,
        // goes to row 7 % 5 = 2 and column 7 / 5 = 1. An eleventh box would reach column 2, where
        // the labels of the text filters stand.
        int i = 0;
        for (QCheckBox *b : {cbMEDIA_ADVERTISING, cbMEDIA_CUSTOMER_RECOMMENDATION, cbMEDIA_OTHERS,
                             cbMEDIA_TEST_VEHICLE_PROGRAM, cbMEDIA_EXTERNAL_RECOMMENDATION, cbMEDIA_INCOMING_CUSTOMER,
                             cbMEDIA_RETURNING_CUSTOMER, cbMEDIA_WEB_INTEREST_CUSTOMER, cbMEDIA_SERVICE_REPAIR_CUSTOMER,
                             cbMEDIA_IMPORTER_LEAD}) {
            g->addWidget(b, i % 5, i / 5);
            ++i;
        }
        ebMediaOthersMemo = lineEdit(p, "ebMediaOthersMemo");
        // This label gets no object name, so it cannot be found by the "lb_" rule. Criteria
        // therefore builds the caption of this filter from the same language id instead.
        g->addWidget(label(4200086, "Média - Egyéb mj.", p), 0, 2);
        g->addWidget(ebMediaOthersMemo, 0, 3);
        cmbeMediaAdvertising = nsComboEdit(p, "cmbeMediaAdvertising");
        cmbeMediaCustomerRecommendation = nsComboEdit(p, "cmbeMediaCustomerRecommendation");
        QLabel *advertising = label(2205612, "Média - Hirdetés", p);
        // These two labels are placed by hand and not through add, so their "lb_" names are set
        // here. Without the name the filter would still work, but its caption would be empty.
        advertising->setObjectName(QStringLiteral("lb_cmbeMediaAdvertising"));
        QLabel *recommendation = label(2205613, "Média - Ügyfél ajánlás", p);
        recommendation->setObjectName(QStringLiteral("lb_cmbeMediaCustomerRecommendation"));
        g->addWidget(advertising, 1, 2);
        g->addWidget(cmbeMediaAdvertising, 1, 3);
        g->addWidget(recommendation, 2, 2);
        g->addWidget(cmbeMediaCustomerRecommendation, 2, 3);
    }
    // 4 - trade-ins.
    {
        QGridLayout *g = page(4200087, "&4 - Keresés beszámítás adatok alapján", "tsCompensation");
        QWidget *p = g->parentWidget();
        int row = 0, column = 0;
        cbCompensationExists = box(p, "cbCompensationExists", 4200088, "Van beszámítás");
        cbCompensationCreditExists = box(p, "cbCompensationCreditExists", 4200013, "Van tartozás");
        dbccboxCompensationKind =
            nsCheckCombo(p, "dbccboxCompensationKind", m->dsVHC_NEG_COMPENSATION_KIND, "ID", "DESCRIPTION");
        cmbeCompensationLicPlateNo = nsComboEdit(p, "cmbeCompensationLicPlateNo");
        // The plate's key is a text (a chosen vehicle leaves it empty).
        cmbeCompensationLicPlateNo->SetCustomValue(QString());
        ebCompensationMemo = lineEdit(p, "ebCompensationMemo");
        cmbeCompensationBrand = nsComboEdit(p, "cmbeCompensationBrand");
        cmbeCompensationModel = nsComboEdit(p, "cmbeCompensationModel");
        cmbeCompensationOrderNo = nsComboEdit(p, "cmbeCompensationOrderNo");
        // A text key again, as with cmbeOrderNo on the vehicle page.
        cmbeCompensationOrderNo->SetCustomValue(QString());
        cmbeCompensationType = nsComboEdit(p, "cmbeCompensationType");
        cmbeCompensationDesign = nsComboEdit(p, "cmbeCompensationDesign");
        cmbeCompensationMotorType = nsComboEdit(p, "cmbeCompensationMotorType");
        cmbeCompensationFuel = nsComboEdit(p, "cmbeCompensationFuel");
        ebCompensationColor = lineEdit(p, "ebCompensationColor");
        ebCompensationProductDate = lineEdit(p, "ebCompensationProductDate");
        g->addWidget(cbCompensationExists, 0, 0);
        g->addWidget(cbCompensationCreditExists, 0, 1);
        // The same layout as on the vehicle page: check boxes in row 0, four cells below them,
        // then columns of five.
        row = 1;
        add(g, row, column, 4200007, "Megadás típ.", {dbccboxCompensationKind});
        add(g, row, column, 1001301, "Rendszám", {cmbeCompensationLicPlateNo});
        add(g, row, column, -30031, "Megjegyzés", {ebCompensationMemo});
        add(g, row, column, 1000692, "Gyártmány", {cmbeCompensationBrand});
        add(g, row, column, 1000696, "Modell", {cmbeCompensationModel});
        add(g, row, column, 1004324, "Szín", {ebCompensationColor});
        add(g, row, column, 1004071, "Gyártási év", {ebCompensationProductDate});
        add(g, row, column, 1003010, "Rendelési szám", {cmbeCompensationOrderNo});
        add(g, row, column, 1000704, "Felszereltség", {cmbeCompensationType});
        add(g, row, column, 1004517, "Kivitel", {cmbeCompensationDesign});
        add(g, row, column, 1000712, "Motortípus", {cmbeCompensationMotorType});
        add(g, row, column, 1010508, "Üzemanyag", {cmbeCompensationFuel});
    }
    // 5 - the others.
    {
        QGridLayout *g = page(4200221, "&5 - Egyéb adatok", "tsOthers");
        QWidget *p = g->parentWidget();
        int row = 0, column = 0;
        deRealizeDateFrom = nsDateEdit(p, "deRealizeDateFrom");
        deRealizeDateTo = nsDateEdit(p, "deRealizeDateTo");
        deDelayDateFrom = nsDateEdit(p, "deDelayDateFrom");
        deDelayDateTo = nsDateEdit(p, "deDelayDateTo");
        deCancelDateFrom = nsDateEdit(p, "deCancelDateFrom");
        deCancelDateTo = nsDateEdit(p, "deCancelDateTo");
        deDeleteDateFrom = nsDateEdit(p, "deDeleteDateFrom");
        deDeleteDateTo = nsDateEdit(p, "deDeleteDateTo");
        deCloseDateFrom = nsDateEdit(p, "deCloseDateFrom");
        deCloseDateTo = nsDateEdit(p, "deCloseDateTo");
        cmbeRealizeUser = nsComboEdit(p, "cmbeRealizeUser");
        cmbeDelayUser = nsComboEdit(p, "cmbeDelayUser");
        cmbeCancelUser = nsComboEdit(p, "cmbeCancelUser");
        cmbeDeleteUser = nsComboEdit(p, "cmbeDeleteUser");
        cmbeCloseUser = nsComboEdit(p, "cmbeCloseUser");
        for (TZComboEdit *e : {cmbeRealizeUser, cmbeDelayUser, cmbeCancelUser, cmbeDeleteUser, cmbeCloseUser}) {
            connect(e, &TZCustomComboEdit::OnButtonClick, this, [e] { nsChooseWorker(e); });
            connect(e, &TZCustomMaskEdit::OnChange, this, [e] { Tdata_mod::_cmbeChangeEvent(e); });
        }
        // The order of the calls lines the page up: five dates fill the first column and five
        // users the second, so realising, delay, cancelling, deletion and closing each have date
        // and user in one row. The three reasons start the third column. A cell inserted in
        // between would shift this pairing.
        add(g, row, column, 4200035, "Realizálás dátum", {deRealizeDateFrom, deRealizeDateTo});
        add(g, row, column, 4000437, "Elhalasztás dátum", {deDelayDateFrom, deDelayDateTo});
        add(g, row, column, 4000435, "Elállás dátum", {deCancelDateFrom, deCancelDateTo});
        add(g, row, column, 4000439, "Törlés dátum", {deDeleteDateFrom, deDeleteDateTo});
        add(g, row, column, 4200258, "Lezárás dátum", {deCloseDateFrom, deCloseDateTo});
        add(g, row, column, 4200034, "Realizálás ügyintéző", {cmbeRealizeUser});
        add(g, row, column, 4200036, "Elhalasztás ügyintéző", {cmbeDelayUser});
        add(g, row, column, 4200038, "Elállás ügyintéző", {cmbeCancelUser});
        add(g, row, column, 4200039, "Törlés ügyintéző", {cmbeDeleteUser});
        add(g, row, column, 4200257, "Lezáró ügyintéző", {cmbeCloseUser});
        cmbeDelayReason = nsComboEdit(p, "cmbeDelayReason");
        cmbeCancelReason = nsComboEdit(p, "cmbeCancelReason");
        cmbeDeleteReason = nsComboEdit(p, "cmbeDeleteReason");
        add(g, row, column, 4000024, "Elhalasztás oka", {cmbeDelayReason});
        add(g, row, column, 2205674, "Elállás oka", {cmbeCancelReason});
        add(g, row, column, 4000029, "Törlés oka", {cmbeDeleteReason});
        // The lookups of the vehicle, media, trade-in and reason edits.
        for (TZComboEdit *e : {cmbeOrderNo, cmbeBrand, cmbeModel, cmbeType, cmbeDesign, cmbeMotorType, cmbeModelYear,
                               cmbeMediaAdvertising, cmbeMediaCustomerRecommendation, cmbeCompensationOrderNo,
                               cmbeCompensationBrand, cmbeCompensationModel, cmbeCompensationType,
                               cmbeCompensationDesign, cmbeCompensationMotorType, cmbeCompensationFuel,
                               cmbeCompensationLicPlateNo, cmbeDelayReason,
                               cmbeCancelReason, cmbeDeleteReason}) {
            // One handler serves all twenty edits and picks the lookup by the edit it is given. A
            // new edit has to be added both to this list and to what FilterLookupClick recognises.
            connect(e, &TZCustomComboEdit::OnButtonClick, this, [this, e] { FilterLookupClick(e); });
            // The plate keeps its own text: typing it is a filter of its own.
            if (e != cmbeCompensationLicPlateNo)
                connect(e, &TZCustomMaskEdit::OnChange, this, [this, e] {
                    // Text set while Loading is on does not reach the change handler, so a key
                    // stored along with it is left alone.
                    if (!Loading)
                        Tdata_mod::_cmbeChangeEvent(e);
                });
        }
    }
    // The vehicle filters are the ones most often asked.
    pctrlSearchOthers->setCurrentIndex(1);
}

// Creates the four detail views over the module's section tables. The views are bound to their
// sources for good; what they show changes when loadFocusedSections reloads those tables for
// another negotiation.
void TfrmVhcNegotiationSearch::buildItemGrids()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    gridSearchItems = new QTabWidget(this);
    gridSearchItems->setObjectName(QStringLiteral("gridSearchItems"));
    tvSearchFinancing = nsItemView(gridSearchItems, "tvSearchFinancing", m->dsVHC_NEG_FINANCING,
                                   {{"FIN_CUSTOMER_NAME", 1005727, "Finanszírozó"},
                                    {"FIN_FINANCING_TYPE_NAME", 4200058, "Finanszírozás mód"},
                                    {"FIN_CREDIT_AMOUNT", 2205297, "Hitelösszeg"},
                                    {"FIN_SELF_SOURCE_AMOUNT", 4200053, "Önrész összeg"},
                                    {"FIN_SELF_SOURCE_PERCENT", 2205457, "Önrész %"},
                                    {"FIN_DURATION", 2205431, "Futamidő"},
                                    {"FIN_AMOUNT_PER_MONTH", 2205429, "Havi díj"},
                                    {"FIN_CURRENCY_NAME", 1000106, "Devizanem"},
                                    {"FIN_OFFER_MADE_IND", 4200054, "Ajánlat kiadva"},
                                    {"MEMO", -30031, "Megjegyzés"},
                                    {"FIN_CASCO_NO_CASCO_IND", 2205459, "NO CASCO"},
                                    {"FIN_CASCO_CASCO_IND", 1004150, "CASCO"},
                                    {"FIN_CASCO_BUILT_IN_CASCO_IND", 2205633, "Beépített CASCO"}});
    tvSearchVehicles = nsItemView(gridSearchItems, "tvSearchVehicles", m->dsVHC_NEG_VEHICLE,
                                  {{"VHC_NEG_VEHICLE_TYPE_NAME", 4200089, "Új / Használt"},
                                   {"VHC_NEG_VEHICLE_KIND_NAME", 4200007, "Megadás típ."},
                                   {"ORDER_NO", 1003010, "Rendelési szám"},
                                   {"BRAND", 1000692, "Gyártmány"},
                                   {"MODEL", 1000696, "Modell"},
                                   {"TYPE", 1000704, "Felszereltség"},
                                   {"DESIGN", 1004517, "Kivitel"},
                                   {"MOTORTYPE", 1000712, "Motortípus"},
                                   {"MODEL_YEAR", 1000700, "Modell év"},
                                   {"MODEL_CODE", 1002292, "Modell kód"},
                                   {"COLOR", 1004324, "Szín"},
                                   {"COLOR_CODE", 4200083, "Szín kód"},
                                   {"MEMO", -30031, "Megjegyzés"}});
    tvSearchMedia = nsItemView(gridSearchItems, "tvSearchMedia", m->dsVHC_NEG_MEDIA,
                               {{"MEDIA_DISPLAY_NAME", 4200090, "Média megnevezés"}});
    tvSearchCompensation = nsItemView(gridSearchItems, "tvSearchCompensation", m->dsVHC_NEG_COMPENSATION,
                                      {{"VHC_NEG_COMPENSATION_KIND_NAME", 4200007, "Megadás típ."},
                                       {"LIC_PLATE_NO", 1001301, "Rendszám"},
                                       {"ORDER_NO", 1003010, "Rendelési szám"},
                                       {"BRAND", 1000692, "Gyártmány"},
                                       {"MODEL", 1000696, "Modell"},
                                       {"TYPE", 1000704, "Felszereltség"},
                                       {"DESIGN", 1004517, "Kivitel"},
                                       {"MOTORTYPE", 1000712, "Motortípus"},
                                       {"COLOR", 1004324, "Szín"},
                                       {"FUEL_NAME", 1010508, "Üzemanyag"},
                                       {"MEMO", -30031, "Megjegyzés"},
                                       {"VEHICLE_CLASS_NAME", 1010213, "Jármű jelleg"},
                                       {"PRODUCT_DATE", 1004071, "Gyártási év"},
                                       {"TACHOMETER_STATE", 1010504, "Futott km."},
                                       {"AGREED_PRICE", 2205739, "Kialkudott ár"},
                                       {"CREDIT_EXISTS_IND", 4200013, "Van tartozás"}});
    // The digits in the captions are keyboard shortcuts and not the section numbers that
    // itemSection gives to the editor: media is 7 here but section 4 there, trade-ins are 8 here
    // but section 7.
    gridSearchItems->addTab(tvSearchFinancing, nsText(99999, "&5 - Finanszírozás"));
    gridSearchItems->addTab(tvSearchVehicles, nsText(99999, "&6 - Járművek"));
    gridSearchItems->addTab(tvSearchMedia, nsText(99999, "&7 - Média"));
    gridSearchItems->addTab(tvSearchCompensation, nsText(99999, "&8 - Beszámítás"));
}

// Takes a snapshot of all filter controls into a plain record, with each value next to its
// caption, so that the query builder can make both the SQL and a readable description without
// touching a widget. It changes no control. A filter control that is not copied here has no effect
// on the search.
TNegSearchCriteria TfrmVhcNegotiationSearch::Criteria()
{
    // Finds the caption label by name anywhere below the form. The result is null when no such
    // label exists, which the helpers take as an empty caption.
    auto lb = [this](QWidget *control) {
        return findChild<QLabel *>(QStringLiteral("lb_") + control->objectName());
    };
    TNegSearchCriteria c;
    c.serialNumber = nsText(lb(ebSerialNumber), ebSerialNumber->text());
    c.serialBySubstring = chkebSerialNumber_SearchBySubString->isChecked();
    c.statuses = nsSelection(lb(dbccboxStatus), dbccboxStatus);
    c.substatuses = nsSelection(lb(dbccboxSubStatus), dbccboxSubStatus);
    c.states = nsSelection(lb(dbccboxState), dbccboxState);
    c.sites = nsSelection(lb(dbccmb_site), dbccmb_site);
    c.salesCategories = nsSelection(lb(dbccboxSalesCategory), dbccboxSalesCategory);
    c.nonCategorized = nsCheck(chbSalesCategoryNonCategorized);
    c.customer = nsKey(lb(cmbeCustomer), cmbeCustomer);
    c.contact = nsKey(lb(cmbeContact), cmbeContact);
    c.salesman = nsKey(lb(cmbeSalesman), cmbeSalesman);
    c.administrator = nsKey(lb(cmbeAdministrator), cmbeAdministrator);
    c.recordCreateUser = nsKey(lb(cmbeRecordCreateUser), cmbeRecordCreateUser);
    c.recordModifyUser = nsKey(lb(cmbeRecordModifyUser), cmbeRecordModifyUser);
    c.planPurchaseDate = nsDates(lb(dePlanPurchaseDateFrom), dePlanPurchaseDateFrom, dePlanPurchaseDateTo);
    c.nextCallbackDate = nsDates(lb(deNextCallbackDateFrom), deNextCallbackDateFrom, deNextCallbackDateTo);
    c.nextNegotiationDate =
        nsDates(lb(deNextNegotioationDateFrom), deNextNegotioationDateFrom, deNextNegotioationDateTo);
    c.recordCreateDate = nsDates(lb(deRecordCreateDateFrom), deRecordCreateDateFrom, deRecordCreateDateTo);
    c.recordModifyDate = nsDates(lb(deRecordModifyDateFrom), deRecordModifyDateFrom, deRecordModifyDateTo);
    // Passes each amount as a number and also as displayed, so the description can repeat what the
    // user sees. The label is looked up from the "from" edit, after which it was named.
    auto amounts = [&lb](TZCurrencyEdit *from, TZCurrencyEdit *to) {
        QLabel *l = lb(from);
        return qiro::TSearchAmountFilter{l ? l->text().remove(QLatin1Char('&')) : QString(), from->Value(),
                                         to->Value(), from->text(), to->text()};
    };
    c.maxPurchasePrice = amounts(cueMaxPurchasePriceFrom, cueMaxPurchasePriceTo);
    c.maxSelfSourceAmount = amounts(cueMaxSelfSourceAmountFrom, cueMaxSelfSourceAmountTo);
    c.maxAmountPerMonth = amounts(cueMaxAmountPerMonthFrom, cueMaxAmountPerMonthTo);
    c.financedCaption = cbFinancedVehicle->text().remove(QLatin1Char('&'));
    // The partial state has to be tested first: isChecked is true for any state other than
    // unchecked, so a partially ticked box would otherwise come out as 1.
    c.financed = cbFinancedVehicle->checkState() == Qt::PartiallyChecked ? -1
                 : cbFinancedVehicle->isChecked()                       ? 1
                                                                         : 0;
    c.financier = nsKey(lb(cmbeFinancier), cmbeFinancier);
    c.financingTypes = nsSelection(lb(dblcmbFinancingType), dblcmbFinancingType);
    c.currencies = nsSelection(lb(dblcmbCurrency), dblcmbCurrency);
    c.mediaAdvertisingSource = nsKey(lb(cmbeMediaAdvertising), cmbeMediaAdvertising);
    c.mediaRecommendingCustomer = nsKey(lb(cmbeMediaCustomerRecommendation), cmbeMediaCustomerRecommendation);
    // Order numbers carry three parts: caption, typed text and the text key of a chosen order.
    // They are set through the label found, so without it the filter stays empty altogether. The
    // vehicle order number below follows the same pattern.
    if (QLabel *l = lb(cmbeCompensationOrderNo))
        c.compensationOrderNo = {l->text().remove(QLatin1Char('&')), cmbeCompensationOrderNo->text().trimmed(),
                                 cmbeCompensationOrderNo->CustomValue().toString()};
    c.compensationType = nsText(lb(cmbeCompensationType), cmbeCompensationType->text());
    c.compensationDesign = nsText(lb(cmbeCompensationDesign), cmbeCompensationDesign->text());
    c.compensationMotorType = nsText(lb(cmbeCompensationMotorType), cmbeCompensationMotorType->text());
    // Fuel is matched by its numeric key, unlike trade-in type, design and motor type just above,
    // which go in as text and so also accept a typed value that was not picked from a list.
    c.compensationFuel = nsKey(lb(cmbeCompensationFuel), cmbeCompensationFuel);
    c.delayReason = nsKey(lb(cmbeDelayReason), cmbeDelayReason);
    c.cancelReason = nsKey(lb(cmbeCancelReason), cmbeCancelReason);
    c.deleteReason = nsKey(lb(cmbeDeleteReason), cmbeDeleteReason);
    c.vehicleTypeNew = nsCheck(cbVehicleTypeNew);
    c.vehicleTypeUsed = nsCheck(cbVehicleTypeUsed);
    c.vehicleKinds = nsSelection(lb(dbccboxVehicleKind), dbccboxVehicleKind);
    if (QLabel *l = lb(cmbeOrderNo))
        c.vehicleOrderNo = {l->text().remove(QLatin1Char('&')), cmbeOrderNo->text().trimmed(),
                            cmbeOrderNo->CustomValue().toString()};
    c.vehicleMemo = nsText(lb(ebMemo), ebMemo->text());
    c.brand = nsText(lb(cmbeBrand), cmbeBrand->text());
    c.model = nsText(lb(cmbeModel), cmbeModel->text());
    c.type = nsText(lb(cmbeType), cmbeType->text());
    c.design = nsText(lb(cmbeDesign), cmbeDesign->text());
    c.motorType = nsText(lb(cmbeMotorType), cmbeMotorType->text());
    c.color = nsText(lb(ebColor), ebColor->text());
    c.modelYear = nsText(lb(cmbeModelYear), cmbeModelYear->text());
    c.modelCode = nsText(lb(ebModelCode), ebModelCode->text());
    c.colorCode = nsText(lb(ebColorCode), ebColorCode->text());
    c.mediaAdvertising = nsCheck(cbMEDIA_ADVERTISING);
    c.mediaCustomerRecommendation = nsCheck(cbMEDIA_CUSTOMER_RECOMMENDATION);
    c.mediaOthers = nsCheck(cbMEDIA_OTHERS);
    c.mediaTestVehicleProgram = nsCheck(cbMEDIA_TEST_VEHICLE_PROGRAM);
    c.mediaExternalRecommendation = nsCheck(cbMEDIA_EXTERNAL_RECOMMENDATION);
    c.mediaIncomingCustomer = nsCheck(cbMEDIA_INCOMING_CUSTOMER);
    c.mediaReturningCustomer = nsCheck(cbMEDIA_RETURNING_CUSTOMER);
    c.mediaWebInterestCustomer = nsCheck(cbMEDIA_WEB_INTEREST_CUSTOMER);
    c.mediaServiceRepairCustomer = nsCheck(cbMEDIA_SERVICE_REPAIR_CUSTOMER);
    c.mediaImporterLead = nsCheck(cbMEDIA_IMPORTER_LEAD);
    // The caption comes from the language text, because the label beside this edit has no name to
    // be found by.
    c.mediaOthersMemo = {nsText(4200086, "Média - Egyéb mj."), ebMediaOthersMemo->text().trimmed()};
    c.compensationExists = nsCheck(cbCompensationExists);
    c.compensationCreditExists = nsCheck(cbCompensationCreditExists);
    c.compensationKinds = nsSelection(lb(dbccboxCompensationKind), dbccboxCompensationKind);
    // For the plate just the text counts; its stored key is not read.
    c.compensationLicPlateNo = nsText(lb(cmbeCompensationLicPlateNo), cmbeCompensationLicPlateNo->text());
    c.compensationMemo = nsText(lb(ebCompensationMemo), ebCompensationMemo->text());
    c.compensationBrand = nsText(lb(cmbeCompensationBrand), cmbeCompensationBrand->text());
    c.compensationModel = nsText(lb(cmbeCompensationModel), cmbeCompensationModel->text());
    c.compensationColor = nsText(lb(ebCompensationColor), ebCompensationColor->text());
    c.compensationProductYear = nsText(lb(ebCompensationProductDate), ebCompensationProductDate->text());
    c.realizeDate = nsDates(lb(deRealizeDateFrom), deRealizeDateFrom, deRealizeDateTo);
    c.delayDate = nsDates(lb(deDelayDateFrom), deDelayDateFrom, deDelayDateTo);
    c.cancelDate = nsDates(lb(deCancelDateFrom), deCancelDateFrom, deCancelDateTo);
    c.deleteDate = nsDates(lb(deDeleteDateFrom), deDeleteDateFrom, deDeleteDateTo);
    c.closeDate = nsDates(lb(deCloseDateFrom), deCloseDateFrom, deCloseDateTo);
    c.realizeUser = nsKey(lb(cmbeRealizeUser), cmbeRealizeUser);
    c.delayUser = nsKey(lb(cmbeDelayUser), cmbeDelayUser);
    c.cancelUser = nsKey(lb(cmbeCancelUser), cmbeCancelUser);
    c.deleteUser = nsKey(lb(cmbeDeleteUser), cmbeDeleteUser);
    c.closeUser = nsKey(lb(cmbeCloseUser), cmbeCloseUser);
    return c;
}

// Work for the first showing alone; later show events, such as after hiding the window, stop at
// m_shown. The automatic search waits until here because RunSearch does nothing while the window
// is not visible. It takes at least three characters: "12" leaves the window waiting for input,
// "123" searches at once.
void TfrmVhcNegotiationSearch::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    ebSerialNumber->setFocus();
    // A serial number handed over searches at once.
    if (ebSerialNumber->text().size() > 2)
        btnSearchClick();
}

// Moving the focus to the button first makes the edit being typed in lose it, so whatever that
// edit does on leaving has happened before RunSearch reads the filters.
void TfrmVhcNegotiationSearch::btnSearchClick()
{
    btnSearch->setFocus();
    RunSearch();
}

// Runs the search from filters to filled list. The visible rows are replaced as a whole, and
// afterwards the first row is focused, whichever row was focused before. An error from the query
// is passed on to the caller, with the list attached again and Loading off.
void TfrmVhcNegotiationSearch::RunSearch()
{
    if (!isVisible())
        return;
    UpdateFilterTabImages();
    // Without a field there would be no column to select or show, so the search ends here and the
    // previous result stays as it was.
    if (lboxFields->count() == 0) {
        AppMessageDlg(nsText(1011267, "Nincs megjelenítendő mező kiválasztva"), mtInformation, mbOK);
        return;
    }
    std::unique_ptr<Tfrm_Connecting> wait;
    // The wait window is a widget and needs a QApplication; under a plain QCoreApplication the
    // cast gives null and the search runs without it.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        wait = std::make_unique<Tfrm_Connecting>(this);
        wait->setWindowTitle(nsText(1000900, "Adatok betöltése..."));
        wait->show();
        // Painted at once; no other event is handled while the query runs.
        wait->repaint();
    }
    // Switches Loading off on every way out, an exception included. A flag left on would silence
    // the row handler for good, and the buttons and item grids would stop following the list.
    struct TLoadingGuard
    {
        bool &flag;
        ~TLoadingGuard() { flag = false; }
    } guard{Loading};
    Loading = true;
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    m->mdSearch->Close();
    const QStringList chosen = ChosenFields();
    // The chosen fields shape the query twice: as the select list and as the flag telling whether
    // a vehicle field is among them. The result brings the SQL, its named parameters and the
    // description in words, all built from one set of criteria.
    const qiro::vhcneg::TNegSearchQuery q = qiro::vhcneg::BuildNegotiationSearch(
        Criteria(), qiro::vhcneg::NegSearchSelectList(chosen), qiro::vhcneg::NegSearchVehicleFieldChosen(chosen));
    FilterDescription = q.description;
    TZRpcClientDBQuery &query = m->qry();
    // The query object is shared through the module, so anything left from an earlier use is
    // cleared before the new SQL goes in. It is cleared again after the copy, when the rows live
    // in mdSearch.
    ResetQuery(&query);
    query.SetSql(q.sql);
    // The values are bound by name and are not part of the SQL text, so each name has to match a
    // parameter in the statement built above.
    for (const auto &[name, value] : q.params)
        qiro::masterdata::SetRegisterParam(query, name, value);
    LogPreparingQuery(&query, this, QStringLiteral("mdSearch"));
    SortByFirstVisibleColumn(tvSearch);
    // The list is detached while its table is emptied, restructured and filled, so it does not
    // follow each single change. Both the normal path and the catch block attach it again; a new
    // early exit in between would have to do the same.
    tvSearch->SetDataSource(nullptr);
    try {
        query.Open();
        // The columns depend on the fields chosen for this search, so the field set of the
        // previous one is dropped before the rows are copied.
        ResetDataSetFields(m->mdSearch);
        m->mdSearch->CopyFromDataSet(&query);
        ResetQuery(&query);
    } catch (...) {
        ResetQuery(&query);
        tvSearch->SetDataSource(m->dsSearch);
        throw;
    }
    tvSearch->SetDataSource(m->dsSearch);
    FormatGridColumns(tvSearch, 2);
    tvSearch->ClearSelection();
    if (m->mdSearch->IsEmpty()) {
        // The wait window goes before the message box, which would otherwise open with it still
        // showing. Loading is also cleared by hand, as the guard would act only after the user has
        // closed the message.
        wait.reset();
        Loading = false;
        UpdateButtons();
        loadFocusedSections();
        AppMessageDlg(nsText(1008416, "Nem talált adatot"), mtInformation, mbOK);
        return;
    }
    // Table and view are both put on the first row, so that the record read by the buttons is the
    // one shown as focused. Loading is still on, so the row handler ignores this move.
    m->mdSearch->First();
    tvSearch->SetFocusedRowIndex(0);
    // From here on user moves count again. The two calls below make up for the row change that was
    // skipped, and come after the table is complete.
    Loading = false;
    UpdateButtons();
    loadFocusedSections();
    wait.reset();
    tvSearch->setFocus();
}

// Follows the current row of mdSearch. Updating needs STATE_ID 1, the same test that makes
// openEditor ask for a read-only editor in other states. The state is read only when a row exists,
// thanks to the order of the && operands.
void TfrmVhcNegotiationSearch::UpdateButtons()
{
    TZMemTable *rows = TdmVhcNegotiation::Instance()->mdSearch;
    const bool any = rows->Active() && !rows->IsEmpty();
    btnInsert->setEnabled(true);
    btnUpdate->setEnabled(any && rows->FieldByName(QStringLiteral("STATE_ID"))->AsInteger() == 1);
    btnDetails->setEnabled(any);
    btnPrint->setEnabled(any);
    btnExport->setEnabled(any);
    btnSelect->setEnabled(any);
}

// The visibility is set before the load, because loadFocusedSections checks it: showing the grids
// fetches the sections of the focused row, hiding them makes the call return at once.
void TfrmVhcNegotiationSearch::ShowItemGrids(bool visible)
{
    gridSearchItems->setVisible(visible);
    btnHideGridSearchItems->setToolTip(visible ? nsText(4000514, "Tételek elrejtése")
                                               : nsText(4000513, "Tételek megjelenítése"));
    loadFocusedSections();
}

// Fetches the sections of the current row into the module's tables, which the item views show.
// With no row the id is 0 and the GUID empty, and the loads run all the same, so that the sections
// of the previous negotiation do not stay on screen.
void TfrmVhcNegotiationSearch::loadFocusedSections()
{
    if (!gridSearchItems->isVisible())
        return;
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    TZMemTable *rows = m->mdSearch;
    const bool any = rows->Active() && !rows->IsEmpty();
    const int id = any ? rows->FieldByName(QStringLiteral("ID"))->AsInteger() : 0;
    const QString guid = any ? rows->FieldByName(QStringLiteral("GUID"))->AsString() : QString();
    m->LoadVhcNegotiation(id);
    m->LoadNegVehicles(id);
    m->LoadNegFinancing(id);
    m->LoadNegCompensation(id);
    // The link tables are keyed by GUID, the sections above by the numeric id. BuildMediaList
    // takes no argument and works on what the module holds, so it has to come after the loads.
    m->LoadAdvertisingLinks(guid);
    m->LoadCustRecommLinks(guid);
    m->BuildMediaList();
}

// New (1) and used (2) vehicles each have their own edit right. For these two a missing data
// module means no; any other kind is allowed without asking. Insert and update check this, opening
// the details does not.
bool TfrmVhcNegotiationSearch::editRight()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (Kind == 1)
        return dm && dm->CheckRight(QStringLiteral("ncar_func_edit"));
    if (Kind == 2)
        return dm && dm->CheckRight(QStringLiteral("ucar_func_edit"));
    return true;
}

// Translates an item view into the section number the editor starts on. The result list, a null
// pointer or any other object gives 0, the value insertion uses as well.
int TfrmVhcNegotiationSearch::itemSection(QObject *view) const
{
    if (view == tvSearchVehicles)
        return 6;
    if (view == tvSearchFinancing)
        return 5;
    if (view == tvSearchCompensation)
        return 7;
    if (view == tvSearchMedia)
        return 4;
    return 0;
}

// The one way into the editor. Mode 0 inserts, 1 modifies and 2 shows details. Every mode but 0
// needs a current row, whose id, GUID and number go along; readOnly follows from the row's state
// and not from the mode.
void TfrmVhcNegotiationSearch::openEditor(int mode, int startSection)
{
    TZMemTable *rows = TdmVhcNegotiation::Instance()->mdSearch;
    TVhcNegotiationOpen request;
    request.owner = this;
    request.vehicleKind = Kind;
    request.mode = mode;
    request.startSection = startSection;
    if (mode != 0) {
        if (!rows->Active() || rows->IsEmpty())
            return;
        // The editor gets the list itself, so it can step through the result while it is open.
        // That is why the row handler must be silenced below.
        request.dataController = tvSearch;
        request.id = rows->FieldByName(QStringLiteral("ID"))->AsInteger();
        request.guid = rows->FieldByName(QStringLiteral("GUID"))->AsString();
        request.serialNumber = rows->FieldByName(QStringLiteral("SERIAL_NUMBER"))->AsString();
        request.readOnly = rows->FieldByName(QStringLiteral("STATE_ID"))->AsInteger() != 1;
    }
    // The editor works on the module's record and lists and moves the list's focused row:
    // the list's own handlers wait meanwhile.
    bool saved = false;
    {
        // Unlike the guard in RunSearch, this one puts back the earlier value. The inner block
        // ends right after the editor closes, so Loading is restored before the search or section
        // load that follows.
        struct TLoadingGuard
        {
            bool &flag;
            bool before;
            ~TLoadingGuard() { flag = before; }
        } guard{Loading, Loading};
        Loading = true;
        saved = OpenVhcNegotiationDetails(request);
    }
    if (mode == 0 && saved) {
        // The new negotiation is searched for by its number.
        ebSerialNumber->setText(GetNegotiationSerialNumber());
    }
    // After a save the whole search runs again, since the change may have altered which rows
    // match; the focus then returns to the first row. Without a save the rows are kept and just
    // the sections are read again.
    if (saved)
        RunSearch();
    else
        // What the editor left in the module is not what the server holds.
        loadFocusedSections();
}

// The enabled test looks redundant for a click but is needed for the keyboard, since listKey calls
// this method directly.
void TfrmVhcNegotiationSearch::btnInsertClick()
{
    if (!btnInsert->isEnabled() || !editRight())
        return;
    openEditor(0, 0);
}

// Marks with a thin box where the keys and the update button will act. The item flag applies to
// all four views together, which is enough because one tab is visible at a time.
void TfrmVhcNegotiationSearch::ShowFocusFrame(bool list, bool items)
{
    const auto frame = [](QFrame *f, bool on) {
        f->setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
        f->setLineWidth(on ? 1 : 0);
    };
    frame(tvSearch, list);
    for (TZcxGridDBTableView *view : {tvSearchFinancing, tvSearchVehicles, tvSearchMedia, tvSearchCompensation})
        frame(view, items);
}

// Watches the result list, the item views and the status box. m_focusedItems remembers the view
// entered last and survives a move to a button, so btnUpdateClick still knows the section;
// entering the result list clears it. The list gets its frame just while the item grids are
// visible, as otherwise there is nothing to tell it apart from.
bool TfrmVhcNegotiationSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == tvSearch) {
            m_focusedItems = nullptr;
            ShowFocusFrame(gridSearchItems->isVisible(), false);
        } else if (auto *view = qobject_cast<TZcxGridDBTableView *>(watched)) {
            m_focusedItems = view;
            ShowFocusFrame(false, true);
        }
    }
    if (event->type() == QEvent::KeyPress && listKey(watched, static_cast<QKeyEvent *>(event)))
        return true;
    // Delete in the status box offers the substatuses of every status again.
    if (watched == dbccboxStatus && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // The event is not swallowed here, so the box still handles Delete itself and empties. The
        // full list is loaded at this point because the box's own change handler skips an empty
        // value.
        TdmVhcNegotiation *module = TdmVhcNegotiation::Instance();
        module->LoadNegSubstatuses(0, module->mdVHC_NEG_SUBSTATUS_SEARCH);
    }
    return TZForm::eventFilter(watched, event);
}

// Starts the editor in the section of the item view entered last, provided the item grids are
// still visible. A view remembered from before they were hidden is ignored, and the editor then
// starts at 0.
void TfrmVhcNegotiationSearch::btnUpdateClick()
{
    if (!btnUpdate->isEnabled() || !editRight())
        return;
    // The item grid's section when it holds the focus frame.
    openEditor(1, gridSearchItems->isVisible() ? itemSection(m_focusedItems) : 0);
}

// Opens the row without asking for the edit right. The sender says which view was used, and so
// which section comes up first.
void TfrmVhcNegotiationSearch::btnDetailsClick(QObject *sender)
{
    if (!btnDetails->isEnabled())
        return;
    openEditor(2, itemSection(sender));
}

// The result is set to 0 first, so a refused choice cannot leave an older "accepted" behind.
// accept then closes the window, and the chosen row is simply the current one of mdSearch.
void TfrmVhcNegotiationSearch::btnSelectClick()
{
    setResult(0);
    TZMemTable *rows = TdmVhcNegotiation::Instance()->mdSearch;
    // An empty result never closes the window as a choice.
    if (!btnSelect->isEnabled() || !rows->Active() || rows->IsEmpty())
        return;
    accept();
}

// The list's keys: Enter opens the details (chooses in choose mode), Ctrl+Enter modifies,
// "-" inserts.
bool TfrmVhcNegotiationSearch::listKey(QObject *view, QKeyEvent *event)
{
    // Qt reports the main Enter key and the one on the keypad as different keys, so both are
    // tested. Ctrl+Enter has to be checked before plain Enter, whose branch would otherwise take
    // it.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ControlModifier)) {
        btnUpdateClick();
        return true;
    }
    if (enter) {
        // In choose mode Enter means the choice from every view. Otherwise the details open, and
        // the result list is passed as null so that no section is preselected. The key counts as
        // handled even when the called method declines to act.
        if (btnSelect->isVisible() && btnSelect->isEnabled())
            btnSelectClick();
        else
            btnDetailsClick(view == tvSearch ? nullptr : view);
        return true;
    }
    if (event->key() == Qt::Key_Minus) {
        btnInsertClick();
        return true;
    }
    return false;
}

// Both data modules must be ready before the window is created, as its constructor uses the
// negotiation module without a null test. The filter record works both ways: it prefills the
// search and takes back id and number of the chosen row. Returns true just when the window was
// accepted.
bool ChooseVhcNegotiation(int vehicleKind, bool chooseButton, TVhcNegotiationFilterRec *filter)
{
    if (!EnsureDmVHC() || !EnsureDmVhcNegotiation())
        return false;
    TfrmVhcNegotiationSearch window(QApplication::activeWindow(), vehicleKind);
    window.btnSelect->setVisible(chooseButton);
    if (filter) {
        // Set after the constructor, so these values override the default criteria. Each text goes
        // in before its key, as the change handlers are active by now. A number of three or more
        // characters starts the search as soon as the window shows.
        window.ebSerialNumber->setText(filter->SerialNumber);
        window.cmbeCustomer->setText(filter->CustomerName);
        window.cmbeCustomer->SetCustomValue(filter->CustomerId);
        window.cmbeContact->setText(filter->ContactName);
        window.cmbeContact->SetCustomValue(filter->ContactId);
        window.cmbeOrderNo->setText(filter->OrderNo);
        window.cmbeOrderNo->SetCustomValue(filter->OrderKey);
    }
    const bool chosen = window.exec() == QDialog::Accepted;
    if (filter) {
        TZMemTable *rows = TdmVhcNegotiation::Instance()->mdSearch;
        // The chosen row is still current in the module's table after the window has closed.
        // Cancelling leaves 0 and an empty text in the result fields, so a caller can test
        // ResultId without looking at the return value.
        const bool any = chosen && rows->Active() && !rows->IsEmpty();
        filter->ResultId = any ? rows->FieldByName(QStringLiteral("ID"))->AsInteger() : 0;
        filter->ResultSerialNumber = any ? rows->FieldByName(QStringLiteral("SERIAL_NUMBER"))->AsString() : QString();
    }
    return chosen;
}

// Plain browsing: no select button and no filter record, so the return value has nothing to tell
// and is dropped.
void ShowVhcNegotiationSearch(int vehicleKind)
{
    ChooseVhcNegotiation(vehicleKind, false, nullptr);
}

// Kind 1 makes this the search for new vehicles, with the edit right "ncar_func_edit".
void ShowNewVhcNegotiationSearch()
{
    ShowVhcNegotiationSearch(1);
}

// Kind 2 makes this the search for used vehicles, with the edit right "ucar_func_edit".
void ShowUsedVhcNegotiationSearch()
{
    ShowVhcNegotiationSearch(2);
}

// A shorter form for callers that want id, GUID and number of one negotiation. The number passed
// in prefills the search. All three references keep their values when the user cancels or no row
// was chosen, and are overwritten together on success.
bool ChooseVhcNegotiation(QWidget *, int vehicleKind, int &id, QString &guid, QString &serialNumber)
{
    TVhcNegotiationFilterRec filter;
    filter.SerialNumber = serialNumber;
    filter.NegotiationId = id;
    if (!ChooseVhcNegotiation(vehicleKind, true, &filter) || filter.ResultId == 0)
        return false;
    id = filter.ResultId;
    serialNumber = filter.ResultSerialNumber;
    // The GUID is not part of the filter record, so it is read from mdSearch, which still stands
    // on the chosen row although the window is gone. This has to happen before another search
    // refills the table.
    guid = TdmVhcNegotiation::Instance()->mdSearch->FieldByName(QStringLiteral("GUID"))->AsString();
    return true;
}
