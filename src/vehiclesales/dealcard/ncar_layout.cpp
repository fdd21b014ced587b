// The controls of the deal card's search page and card page.

#include "vehiclesales/dealcard/ncarform.h"
#include "base/clock.h"

#include "vehiclesales/common/vhcsalesservices.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/dealcard/ncarhistory.h"
#include "vehiclesales/dealcard/vehicleorderhistory.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the search tab and the card tab of the main page control and connects their signals to
// the form's handlers. The helpers make a control under a parent and give it an object name, and
// the two build methods store the controls in members that the rest of the form works with. The
// search page ends in a grid view tied to qrySearch, with a hook that colours its rows from the
// record's values. The card page puts the vehicle's head above the main pages and the deal,
// prices, sale tabs, memo and buttons inside its own tab. Several members placed here come from
// other build methods, so those calls must stay ahead of the lines that use the members.
QString ncText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The parent owns the new control, so nobody deletes it by hand. T needs a constructor that takes
// just a parent. The object name is what findChild looks for, as CheckInvoiceStepAllowed does for
// its checkbox, so a renamed control is no longer found there.
template <class T> T *ncControl(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// TZButton takes its caption ahead of the parent, so ncControl cannot make it. An ampersand in the
// text marks the shortcut letter.
TZButton *ncButton(QWidget *parent, const char *name, int id, const char *text)
{
    auto *b = new TZButton(ncText(id, text), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Amounts start as whole numbers with grouped thousands and closed to typing. A caller that wants
// decimals or an editable field sets the format or the read-only state afterwards.
TZCurrencyEdit *ncAmount(QWidget *parent, const char *name)
{
    auto *e = ncControl<TZCurrencyEdit>(parent, name);
    e->SetDisplayFormat(QStringLiteral("#,##0"));
    // The edit's own read-only state (a plain line-edit one would be recomputed away).
    e->SetReadOnly(true);
    return e;
}

} // namespace

// Works from top to bottom: filters, states, buttons, tabs, then the result grid and last the
// signals. qrySearch is handed to the data source as it stands, so it has to be created before
// this runs.
void TfrmNcar::buildSearchPage()
{
    PageCarSearch = new QWidget(PageControlMain);
    PageCarSearch->setObjectName(QStringLiteral("PageCarSearch"));
    PageControlMain->addTab(PageCarSearch, ncText(0, "Jármű keresés"));
    auto *page = new QVBoxLayout(PageCarSearch);
    pnlSearchBase = ncControl<QWidget>(PageCarSearch, "pnlSearchBase");
    auto *base = new QVBoxLayout(pnlSearchBase);
    base->setContentsMargins(0, 0, 0, 0);
    pnlSearchBaseFilters = ncControl<QWidget>(pnlSearchBase, "pnlSearchBaseFilters");
    QWidget *parent = pnlSearchBaseFilters;

    auto *filters = new QGridLayout(pnlSearchBaseFilters);
    filters->setContentsMargins(0, 0, 0, 0);
    // One filter takes three grid columns: label, edit and an optional substring box. For row 1
    // and column 3 the label goes to column 3, the edit to 4 and the box to 5, which is why the
    // calls start at columns 0, 3 and 6. The edit comes in as a reference to the member pointer,
    // so the call itself fills the member.
    const auto textFilter = [&](int row, int col, const char *caption, TZEdit *&edit, const char *name,
                                QCheckBox **part, const char *partName) {
        edit = ncControl<TZEdit>(parent, name);
        auto *label = new QLabel(QString::fromUtf8(caption), parent);
        // The buddy makes the label's shortcut work: with "&Saját rendelésszám", Alt+S puts the
        // cursor into the edit.
        label->setBuddy(edit);
        filters->addWidget(label, row, col);
        filters->addWidget(edit, row, col + 1);
        // A filter without a substring box passes null for both the pointer and its name; the name
        // is not touched then.
        if (part) {
            *part = new QCheckBox(parent);
            (*part)->setObjectName(QLatin1String(partName));
            (*part)->setToolTip(ncText(2000001, "Résznév szerint"));
            filters->addWidget(*part, row, col + 2);
        }
    };
    textFilter(0, 0, "&Saját rendelésszám", eOwnOrderNumber_Search, "eOwnOrderNumber_Search",
               &chkOwnOrderNumber_SearchBySubString, "chkOwnOrderNumber_SearchBySubString");
    textFilter(0, 3, "Gyári rendeléssz.", eFactoryOrderNumber_Search, "eFactoryOrderNumber_Search",
               &chkFactoryOrderNumber_SearchBySubString, "chkFactoryOrderNumber_SearchBySubString");
    textFilter(0, 6, "R&endszám", eLicensePlateNumber_Search, "eLicensePlateNumber_Search",
               &chkLicensePlateNumber_SearchBySubString, "chkLicensePlateNumber_SearchBySubString");
    textFilter(1, 0, "&Alvázszám", eVinNumber_Search, "eVinNumber_Search", &chkVinNumber_SearchBySubString,
               "chkVinNumber_SearchBySubString");
    textFilter(1, 3, "Moto&r szám", eMotorSerialNumber_Search, "eMotorSerialNumber_Search",
               &chkMotorSerialNumber_SearchBySubString, "chkMotorSerialNumber_SearchBySubString");
    // These four go down the third group of columns, one to a row, and leave the box column empty.
    textFilter(1, 6, "Opciók", eOptions_Search, "eOptions_Search", nullptr, nullptr);
    textFilter(2, 6, "Szín", eColour_Search, "eColour_Search", nullptr, nullptr);
    textFilter(3, 6, "Tartozékok", eAccessories_Search, "eAccessories_Search", nullptr, nullptr);
    textFilter(4, 6, "Megjegyzés", eMemo_Search, "eMemo_Search", nullptr, nullptr);
    // The brand: the session's brands, or a free brand for used and all vehicles.
    dblcboxBrand_Search = ncControl<QComboBox>(parent, "dblcboxBrand_Search");
    cmbeBrand_Search = ncControl<TZComboEdit>(parent, "cmbeBrand_Search");
    auto *brandLabel = new QLabel(ncText(0, "Márka"), parent);
    brandLabel->setObjectName(QStringLiteral("lbBrand_Search"));
    filters->addWidget(brandLabel, 2, 0);
    auto *brands = new QHBoxLayout;
    brands->addWidget(dblcboxBrand_Search);
    brands->addWidget(cmbeBrand_Search);
    filters->addLayout(brands, 2, 1);
    // The vehicle-type editors, each a text with its key.
    const auto typeEditor = [&](int row, int col, const char *caption, TZComboEdit *&edit, const char *name) {
        edit = ncControl<TZComboEdit>(parent, name);
        edit->SetCustomValue(0);
        auto *label = new QLabel(ncText(0, caption), parent);
        label->setBuddy(edit);
        filters->addWidget(label, row, col);
        filters->addWidget(edit, row, col + 1);
    };
    typeEditor(2, 3, "Modell", cmbeModel_Search, "cmbeModel_Search");
    typeEditor(3, 0, "Modellév", cmbeModelYear_Search, "cmbeModelYear_Search");
    typeEditor(3, 3, "Felszereltség", cmbeType_Search, "cmbeType_Search");
    typeEditor(4, 0, "Kivitel", cmbeDesign_Search, "cmbeDesign_Search");
    typeEditor(4, 3, "Motor tipus", cmbeMotortype_Search, "cmbeMotortype_Search");
    // typeEditor makes no substring box, so the motor type's is added by hand in column 5, right
    // after its editor in column 4.
    chkMotortype_SearchBySubString = ncControl<QCheckBox>(parent, "chkMotortype_SearchBySubString");
    chkMotortype_SearchBySubString->setToolTip(ncText(2000001, "Résznév szerint"));
    filters->addWidget(chkMotortype_SearchBySubString, 4, 5);
    // Made with ncControl and not ncAmount, because ncAmount would close them to typing and these
    // are limits the user enters. The number format therefore has to be set separately.
    sMinEladar = ncControl<TZCurrencyEdit>(parent, "sMinEladar");
    sMaxEladar = ncControl<TZCurrencyEdit>(parent, "sMaxEladar");
    for (TZCurrencyEdit *price : {sMinEladar, sMaxEladar})
        price->SetDisplayFormat(QStringLiteral("#,##0"));
    filters->addWidget(new QLabel(ncText(0, "Bruttó lista ár"), parent), 5, 0);
    auto *prices = new QHBoxLayout;
    prices->addWidget(sMinEladar);
    prices->addWidget(new QLabel(QStringLiteral("-"), parent));
    prices->addWidget(sMaxEladar);
    // The price range spans columns 1 and 2, and the vehicle kind box below takes columns 3 to 5
    // of the same row, so the two do not overlap.
    filters->addLayout(prices, 5, 1, 1, 2);
    rgSearchNewUsedAllCar = ncControl<QGroupBox>(parent, "rgSearchNewUsedAllCar");
    // The cast holds because the object was created as a QGroupBox on the line before. If another
    // kind of widget is created there, this line has to change with it.
    static_cast<QGroupBox *>(rgSearchNewUsedAllCar)->setTitle(ncText(0, "Jármű típus"));
    auto *kinds = new QHBoxLayout(rgSearchNewUsedAllCar);
    // Radio buttons with the same parent exclude each other in Qt, so the three need the group box
    // as their common parent. None is checked here; until one is, the row colouring sees neither
    // the new nor the used kind as selected.
    rgSearchNCAR = new QRadioButton(ncText(0, "Új"), rgSearchNewUsedAllCar);
    rgSearchNCAR->setObjectName(QStringLiteral("rgSearchNCAR"));
    rgSearchUCAR = new QRadioButton(ncText(0, "Használt"), rgSearchNewUsedAllCar);
    rgSearchUCAR->setObjectName(QStringLiteral("rgSearchUCAR"));
    rgSearchALLCAR = new QRadioButton(ncText(0, "Mind"), rgSearchNewUsedAllCar);
    rgSearchALLCAR->setObjectName(QStringLiteral("rgSearchALLCAR"));
    kinds->addWidget(rgSearchNCAR);
    kinds->addWidget(rgSearchUCAR);
    kinds->addWidget(rgSearchALLCAR);
    filters->addWidget(rgSearchNewUsedAllCar, 5, 3, 1, 3);
    // Rows 0 to 5 of the grid are filled above, which leaves 6 as the first free row to hand on.
    buildFieldControls(parent, filters, 6);

    // The deal states stand on the customer tab (moved there with the tabs).
    auto *states = ncControl<QGroupBox>(PageCarSearch, "grpbCustomerStatus");
    states->setTitle(ncText(0, "Státusz"));
    auto *stateRow = new QGridLayout(states);
    int stateCount = 0;
    // The counter gives each box its cell, six to a row, so the order of the calls is the order on
    // the screen. The eighth box, chk_cus_atadott, has count 7 and lands in row 7 / 6 = 1, column
    // 7 % 6 = 1. The twelve boxes fill two rows exactly.
    const auto stateBox = [&](QCheckBox *&box, const char *name, int id, const char *caption) {
        box = new QCheckBox(ncText(id, caption), states);
        box->setObjectName(QLatin1String(name));
        stateRow->addWidget(box, stateCount / 6, stateCount % 6);
        ++stateCount;
    };
    stateBox(chk_cus_felvett, "chk_cus_felvett", 0, "Felvett");
    stateBox(chk_cus_szabad, "chk_cus_szabad", 1008102, "Szabad");
    stateBox(chk_cus_foglalt, "chk_cus_foglalt", 1008103, "Foglalt");
    stateBox(chk_cus_eloszerz, "chk_cus_eloszerz", 1008104, "Elôszerzôdött");
    stateBox(chk_cus_szerz, "chk_cus_szerz", 1008105, "Szerzôdött");
    stateBox(chk_cus_vegszerz, "chk_cus_vegszerz", 1008217, "Végszerzôdött");
    stateBox(szchk_cus_szamlazott, "szchk_cus_szamlazott", 1008106, "Számlázott");
    stateBox(chk_cus_atadott, "chk_cus_atadott", 1008107, "Átadott");
    stateBox(chk_cus_lezart, "chk_cus_lezart", 1008108, "Lezárt");
    stateBox(chk_cus_felfugg, "chk_cus_felfugg", 1008109, "Felfüggesztett");
    stateBox(chk_cus_deleted, "chk_cus_deleted", 1008110, "Törölt");
    stateBox(chk_cus_send_other_dealer, "chk_cus_send_other_dealer", 2200007, "Más dealernek átadott");
    base->addWidget(pnlSearchBaseFilters);

    pnlSearchBaseButtons = ncControl<QWidget>(pnlSearchBase, "pnlSearchBaseButtons");
    // The buttons stand in two rows, so that the search fits a 1366 pixels wide screen: what
    // is done with the deals first, the view and the saved criteria below.
    auto *buttonRows = new QVBoxLayout(pnlSearchBaseButtons);
    buttonRows->setContentsMargins(0, 0, 0, 0);
    // The two rows are filled in turns below. Where a button stands depends on the addWidget calls
    // and not on where it is created.
    auto *buttons = new QHBoxLayout;
    auto *viewButtons = new QHBoxLayout;
    buttonRows->addLayout(buttons);
    buttonRows->addLayout(viewButtons);
    btn_search = ncButton(pnlSearchBaseButtons, "btn_search", 0, "&Keresés");
    btnDatas = ncButton(pnlSearchBaseButtons, "btnDatas", 0, "&Módosítás");
    btnClose = ncButton(pnlSearchBaseButtons, "btnClose", 1000142, "Kilép");
    btn_hide_search = ncButton(pnlSearchBaseButtons, "btn_hide_search", 0, "Szűrők");
    btnSetViewType = ncButton(pnlSearchBaseButtons, "btnSetViewType", 4300083, "Normál nézet");
    buttons->addWidget(btn_search);
    buttons->addWidget(btnDatas);
    btnNew = ncButton(pnlSearchBaseButtons, "btnNew", 0, "&Felvitel");
    btnPurchase = ncButton(pnlSearchBaseButtons, "btnPurchase", 0, "&Ármegadás");
    buttons->addWidget(btnNew);
    buttons->addWidget(btnPurchase);
    // The lambda drops the checked flag that clicked carries. Passing this as the context ends the
    // connection when the form is destroyed.
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(btnPurchase, &QPushButton::clicked, this, [this] { btnPurchaseClick(); });
    btnSuspend = ncButton(pnlSearchBaseButtons, "btnSuspend", 1010305, "Felfü&ggesztés");
    btnDelete = ncButton(pnlSearchBaseButtons, "btnDelete", 1008352, "&Törlés");
    btnCopyAsNew = ncButton(pnlSearchBaseButtons, "btnCopyAsNew", 0, "&Szerkesztés újként");
    for (TZButton *b : {btnSuspend, btnDelete, btnCopyAsNew})
        buttons->addWidget(b);
    connect(btnSuspend, &QPushButton::clicked, this, [this] { btnSuspendClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnCopyAsNew, &QPushButton::clicked, this, [this] { btnCopyAsNewClick(); });
    // Has to run before btnFunctions is added to the row, as this method does not create that
    // button. The same goes for buildGoFunctionsButton and btnGoFunctions.
    buildFunctionsMenu();
    buttons->addWidget(btnFunctions);
    buildGoFunctionsButton();
    buttons->addWidget(btnGoFunctions);
    // This button is not created in this method either; it must exist by now.
    buttons->addWidget(btn_SearchSimilar);
    buttons->addStretch();
    viewButtons->addWidget(btn_hide_search);
    viewButtons->addWidget(btnSetViewType);
    btn_feltetelek = ncButton(pnlSearchBaseButtons, "btn_feltetelek", 0, "Feltételek");
    b_sscsave = ncButton(pnlSearchBaseButtons, "b_sscsave", 0, "Feltétel mentése");
    Btn_del = ncButton(pnlSearchBaseButtons, "Btn_del", 0, "Alap.felt.betöltés");
    viewButtons->addWidget(btn_feltetelek);
    viewButtons->addWidget(b_sscsave);
    viewButtons->addWidget(Btn_del);
    connect(btn_feltetelek, &QPushButton::clicked, this, [this] { btn_feltetelekClick(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(Btn_del, &QPushButton::clicked, this, [this] { Btn_delClick(); });
    cbGridColorsEnabled = new QCheckBox(ncText(0, "Táblázat színezése"), pnlSearchBaseButtons);
    cbGridColorsEnabled->setObjectName(QStringLiteral("cbGridColorsEnabled"));
    // Colouring is on from the start. The row hook further down asks this box each time it draws a
    // row, so no other state has to be kept in step.
    cbGridColorsEnabled->setChecked(true);
    viewButtons->addWidget(cbGridColorsEnabled);
    // The stretch pushes the close button to the right end, away from the view and criteria
    // buttons.
    viewButtons->addStretch();
    viewButtons->addWidget(btnClose);
    base->addWidget(pnlSearchBaseButtons);
    // Comes after the state boxes are made, since their group moves onto one of these tabs.
    buildSearchTabs(pnlSearchBase, base);
    page->addWidget(pnlSearchBase);

    // The view below gets a plain pointer to this data source, so it is kept in a member and must
    // live as long as the view uses it.
    dsSearch = std::make_unique<TDataSource>();
    dsSearch->SetDataSet(qrySearch.get());
    cxGridSearch = ncControl<TZcxGrid>(PageCarSearch, "cxGridSearch");
    // The columns are the user's chosen fields, built below.
    tvSearch = qiro::masterdata::CreateRegisterView(cxGridSearch, {}, dsSearch.get());
    // The view comes from CreateRegisterView and not from ncControl, so its object name is set by
    // hand.
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    // The functions menu's bulk items act on every deal selected in the result.
    tvSearch->SetMultiSelect(true);
    buildResultViews(page, {});
    // The field lists are set up first, because the columns are rebuilt from the fields chosen in
    // them.
    InitSearchFieldLists();
    RebuildSearchColumns();
    // Called for a row about to be drawn. Returning early leaves text and brush as they came in,
    // so a selected row keeps its selection colours and the row stays plain while colouring is
    // off.
    tvSearch->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        if (selected || !cbGridColorsEnabled->isChecked())
            return;
        // A row of the view need not be the record with the same number, so the row is first
        // turned into a record position. Negative positions and those past the end, as after the
        // data set is closed or reloaded with fewer records, are left uncoloured.
        const int position = tvSearch->RowPosition(row);
        if (position < 0 || !qrySearch->Active() || position >= qrySearch->RecordCount())
            return;
        // Tells two cases apart: no value at all when the result lacks the column, and a null
        // value when the column is there but empty. The first is normal, because RunSearch asks
        // the server for the fields the user chose.
        const auto cell = [&](const char *name) -> std::optional<QVariant> {
            const TField *f = qrySearch->FindField(QLatin1String(name));
            if (!f)
                return std::nullopt;
            return qrySearch->ValueAt(position, f);
        };
        // A fact whose column is missing keeps the default of TNcarRowFacts; the lines below set
        // just what the result can tell.
        qiro::vhc::TNcarRowFacts facts;
        if (const auto site = cell("SITECODE"))
            facts.siteCode = site->toString();
        if (const auto state = cell("CUSTOMER_STATUS"))
            facts.state = state->isNull() ? -1 : state->toInt();
        facts.usedSelected = rgSearchUCAR->isChecked();
        facts.newSelected = rgSearchNCAR->isChecked();
        facts.gateWarning = FGateReleaseWarning;
        // The age is a difference of Julian day numbers: arrival on day 2460000 seen on day
        // 2460010 gives 10. An empty or invalid date counts as day 0, so the result is today's own
        // day number, over two million, and the vehicle ranks as having arrived very long ago.
        if (const auto arrived = cell("STOCK_INCOMINGS_DATE")) {
            const QDate day = arrived->toDateTime().date();
            facts.daysSinceStockIncoming =
                int(qiro::ClockToday().toJulianDay() - (day.isValid() ? day.toJulianDay() : 0));
        }
        // The two values are set together or not at all, so the colour rule does not meet a day
        // count from the record beside a default number of free days.
        const auto fromGr = cell("DAYS_FROM_GR"), free = cell("FREE_DAYS");
        if (fromGr && free) {
            facts.daysFromGateRelease = fromGr->toInt();
            facts.freeDays = free->toInt();
        }
        // Without a data module the own site code is passed as empty text and the rows are still
        // coloured by the other facts.
        Tdata_mod *dm = Tdata_mod::Instance();
        const qiro::vhc::TNcarRowColours colours =
            qiro::vhc::NcarRowColours(facts, dm ? dm->OwnSiteData().code : QString(), FGateReleaseColors);
        // Background and text are set independently: a rule may give one, both or neither, and a
        // colour not given leaves the grid's own.
        if (colours.background)
            brush = QColor::fromRgb(*colours.background);
        if (colours.text)
            text = QColor::fromRgb(*colours.text);
    };

    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    // Enter in the own order number field starts the search just as the button does.
    connect(eOwnOrderNumber_Search, &QLineEdit::returnPressed, this, [this] { btn_searchClick(); });
    connect(btnDatas, &QPushButton::clicked, this, [this] { GoToPage(PageCarSale); });
    // A double click follows the data button's enabled state, so a deal that cannot be opened by
    // the button is not opened by the mouse. The index check drops clicks on the empty area below
    // the rows.
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && btnDatas->isEnabled())
            GoToPage(PageCarSale);
    });
    // Enter on a row opens it as the data button does.
    tvSearch->installEventFilter(this);
    // Focus moves while a list is being loaded are ignored. RunSearch raises FLoading, fills the
    // grid, focuses a row and then updates the tools once itself; without the guard they would
    // also be updated for passing rows.
    connect(tvSearch, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) {
        if (!FLoading)
            UpdateToolsForSelectedDeal();
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
}

// Creates the head first, then the deal box, the prices, the sale tabs, the memo and the button
// row, in the order they stand on the page. The head is a child of the form, not of the tab, and
// goes into the form's own layout, which must therefore be in place before this runs.
void TfrmNcar::buildCardPage()
{
    PageCarSale = new QWidget(PageControlMain);
    PageCarSale->setObjectName(QStringLiteral("PageCarSale"));
    PageControlMain->addTab(PageCarSale, ncText(0, "Jármű adatok"));
    auto *page = new QVBoxLayout(PageCarSale);

    auto *head = new QGroupBox(ncText(0, "Jármű"), this);
    head->setObjectName(QStringLiteral("p_basic_data"));
    p_basic_data = head;
    auto *grid = new QGridLayout(head);
    // The edits share the head's width evenly, whatever they hold or hide.
    for (int editColumn : {1, 3, 5})
        grid->setColumnStretch(editColumn, 1);
    int row = 0, col = 0;
    // Fills the head from left to right, three label and field pairs to a row. Row and column are
    // shared between calls: the first three pairs start at columns 0, 2 and 4, then the column
    // reaches 6 and the fourth, the model year, starts row 1 at column 0. Inserting a call shifts
    // the ones after it.
    const auto place = [&](const char *caption, QWidget *w) {
        auto *label = new QLabel(QString::fromUtf8(caption), head);
        label->setBuddy(w);
        grid->addWidget(label, row, col);
        grid->addWidget(w, row, col + 1);
        col += 2;
        if (col >= 6) {
            col = 0;
            ++row;
        }
        // The label is handed back for callers that have to name it, change its buddy or keep it
        // in a member.
        return label;
    };
    // For the fields the card shows but does not let the user type into.
    const auto readOnly = [&](const char *name) {
        auto *e = ncControl<TZEdit>(head, name);
        e->setReadOnly(true);
        return e;
    };
    ebOwnOrderNumber = readOnly("ebOwnOrderNumber");
    ebBrand = readOnly("ebBrand");
    ebModel = readOnly("ebModel");
    ebModelYear = readOnly("ebModelYear");
    ebType = readOnly("ebType");
    ebDesign = readOnly("ebDesign");
    ebMotorType = readOnly("ebMotorType");
    ebVehicleClass = readOnly("ebVehicleClass");
    ebColor = readOnly("ebColor");
    ebCarpet = readOnly("ebCarpet");
    ebSiteCode = readOnly("ebSiteCode");
    // From here on the head's edits are made without the read-only helper, so these five accept
    // typing: plate, VIN, engine number, factory order number and e_orbitno.
    ebLicPlateNumber = ncControl<TZEdit>(head, "ebLicPlateNumber");
    ebVIN = ncControl<TZEdit>(head, "ebVIN");
    ebMotorSerialNumber = ncControl<TZEdit>(head, "ebMotorSerialNumber");
    ebFactoryOrderNumber = ncControl<TZEdit>(head, "ebFactoryOrderNumber");
    e_orbitno = ncControl<TZEdit>(head, "e_orbitno");
    place("Saját rendelésszám", ebOwnOrderNumber);
    place("Márka", ebBrand);
    place("Modell", ebModel);
    // One cell for the model year: the edit, or for used vehicles the pick list.
    ebModellev = ncControl<QComboBox>(head, "ebModellev");
    ebModellev->setEditable(true);
    ebModellev->setVisible(false);
    {
        // The small container lets the edit and the pick list swap visibility without moving the
        // head's grid cells. The list starts hidden, so the edit is what shows first.
        auto *year = new QWidget(head);
        auto *yearRow = new QHBoxLayout(year);
        yearRow->setContentsMargins(0, 0, 0, 0);
        yearRow->addWidget(ebModelYear);
        yearRow->addWidget(ebModellev);
        place("Modellév", year);
    }
    place("Felszereltség", ebType);
    place("Kivitel", ebDesign);
    // Placed by hand because the label is kept in a member and takes its text by a language id,
    // neither of which the helper does.
    grid->addWidget(lbMotorType = new QLabel(ncText(1000712, "Motortípus"), head), row, col);
    lbMotorType->setObjectName(QStringLiteral("lbMotorType"));
    grid->addWidget(ebMotorType, row, col + 1);
    // Stands in for the step the helper would make, but without its wrap to a new row. That works
    // because six pairs come before and leave the column at 0, so it goes to 2. As the third pair
    // of a row, this field would need the wrap as well.
    col += 2;
    place("Fajta", ebVehicleClass);
    {
        // Colour and upholstery share one cell at equal widths; where the two are one
        // combination the upholstery goes and the colour edit takes its room.
        auto *trim = new QWidget(head);
        trim->setObjectName(QStringLiteral("pColorCarpet"));
        auto *trimRow = new QHBoxLayout(trim);
        trimRow->setContentsMargins(0, 0, 0, 0);
        trimRow->setSpacing(2);
        auto *carpet = new QLabel(ncText(0, "Kárpit"), trim);
        carpet->setObjectName(QStringLiteral("lbCarpet"));
        carpet->setBuddy(ebCarpet);
        trimRow->addWidget(ebColor, 1);
        trimRow->addWidget(carpet);
        trimRow->addWidget(ebCarpet, 1);
        QLabel *colour = place("Szín", trim);
        colour->setObjectName(QStringLiteral("lbColor"));
        // The helper made the container the label's buddy; it is pointed at the colour edit
        // instead, the control the caption is about.
        colour->setBuddy(ebColor);
    }
    // A click on the site's caption repeats the other-site warning while it blinks.
    lbSite = place("Telephely", ebSiteCode);
    lbSite->setObjectName(QStringLiteral("lbSite"));
    lbSite->installEventFilter(this);
    dblcmbSiteName = ncControl<QComboBox>(head, "dblcmbSiteName");
    place("Telephely neve", dblcmbSiteName);
    // The list leaves out sites marked as deleted and is ordered by code. CheckInvoiceStepAllowed
    // quotes the combo's current text as the site name when it refuses a deal of another site.
    NcarFillLookup(dblcmbSiteName, QStringLiteral("select site_id id, name description from site where deleted is null "
                                                  "order by code"));
    place("Rendszám", ebLicPlateNumber);
    // The buddy set by this call is what btnInvoiceClick searches for when it names the missing
    // VIN, so the label must keep ebVIN as its buddy.
    place("Alvázszám", ebVIN);
    place("Motorszám", ebMotorSerialNumber);
    place("Gyári rendelésszám", ebFactoryOrderNumber);
    place("Orbitszám", e_orbitno);
    eCAR_KEY_IDENTIFICATOR = ncControl<TZEdit>(head, "eCAR_KEY_IDENTIFICATOR");
    eCAR_KEY_IDENTIFICATOR->setReadOnly(true);
    place("Kulcs azonosító", eCAR_KEY_IDENTIFICATOR);
    // The head stands above the main pages, so the finance, profit and site-move pages
    // show which vehicle they are about; the search puts it away (ShowBasicDataPanel).
    // Its button panel beside it folds the head and the card page's deal group.
    p_basic_data_button = new QWidget(this);
    p_basic_data_button->setObjectName(QStringLiteral("p_basic_data_button"));
    auto *headButtons = new QVBoxLayout(p_basic_data_button);
    headButtons->setContentsMargins(0, 0, 0, 0);
    // Both fold buttons start with the arrow up. The layout pointer is captured by value, so the
    // lambda holds its own copy.
    const auto foldButton = [this, headButtons](const char *name) {
        auto *button = new QToolButton(p_basic_data_button);
        button->setObjectName(QLatin1String(name));
        button->setArrowType(Qt::UpArrow);
        button->setAutoRaise(true);
        headButtons->addWidget(button);
        return button;
    };
    btnPanelBasicDataResize = foldButton("btnPanelBasicDataResize");
    btnPanelBasicContainerResize = foldButton("btnPanelBasicContainerResize");
    headButtons->addStretch();
    connect(btnPanelBasicDataResize, &QToolButton::clicked, this, [this] { btnPanelBasicDataResizeClick(); });
    connect(btnPanelBasicContainerResize, &QToolButton::clicked, this,
            [this] { btnPanelBasicContainerResizeClick(); });
    auto *headRow = new QHBoxLayout;
    headRow->addWidget(head, 1);
    headRow->addWidget(p_basic_data_button);
    // Index 0 puts the head above whatever the form's layout already holds. The cast is valid only
    // while the form's top layout is a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, headRow);
    // Until a deal is entered there is nothing to show.
    head->setVisible(false);
    p_basic_data_button->setVisible(false);

    auto *deal = new QGroupBox(ncText(0, "Ügylet"), PageCarSale);
    deal->setObjectName(QStringLiteral("gbPartner"));
    gbPartner = deal;
    auto *form = new QGridLayout(deal);
    ceCustomer = ncControl<TZComboEdit>(deal, "ceCustomer");
    ceCustomer_contact = ncControl<TZComboEdit>(deal, "ceCustomer_contact");
    mCustomer = ncControl<QPlainTextEdit>(deal, "mCustomer");
    mCustomer->setReadOnly(true);
    mCustomer->setMaximumHeight(60);
    ceSALESMAN_USR = ncControl<TZComboEdit>(deal, "ceSALESMAN_USR");
    cmbeADMINISTRATOR_USR = ncControl<TZComboEdit>(deal, "cmbeADMINISTRATOR_USR");
    dblcmbCustomerStatus = ncControl<QComboBox>(deal, "dblcmbCustomerStatus");
    // Disabled here, so the user reads the deal's state in this combo but does not pick it.
    dblcmbCustomerStatus->setEnabled(false);
    dblcmbFactoryStatus = ncControl<QComboBox>(deal, "dblcmbFactoryStatus");
    deEXPECTED_RELEASE_DATE = ncControl<TZDateEdit>(deal, "deEXPECTED_RELEASE_DATE");
    // Two members point to one control: hiding or disabling the group does the same to the date
    // edit, and the other way round.
    grpbEXPECTED_RELEASE_DATE = deEXPECTED_RELEASE_DATE;
    deLastModifyDate = ncControl<TZDateEdit>(deal, "deLastModifyDate");
    deLastModifyDate->setEnabled(false);
    ebLastModifyUser = ncControl<TZEdit>(deal, "ebLastModifyUser");
    ebLastModifyUser->setReadOnly(true);
    aRendelo = ncControl<TZEdit>(deal, "aRendelo");
    aRendelo->setReadOnly(true);
    ceORDERING_RESPONSIBLE_USR = ncControl<TZComboEdit>(deal, "ceORDERING_RESPONSIBLE_USR");
    // The order of this list is the order on the card. A new field goes in as one more pair, and
    // the cells and the row of the customer text follow from the list's size.
    const QList<QPair<const char *, QWidget *>> dealFields = {
        {"Vevő", ceCustomer},
        {"Kapcsolattartó", ceCustomer_contact},
        {"Státusz", dblcmbCustomerStatus},
        {"Gyári státusz", dblcmbFactoryStatus},
        {"Ígért átadás", deEXPECTED_RELEASE_DATE},
        {"Értékesítő", ceSALESMAN_USR},
        {"Ügyintéző", cmbeADMINISTRATOR_USR},
        {"Utolsó módosítás", deLastModifyDate},
        {"Módosította", ebLastModifyUser},
        {"Rendelő", aRendelo},
        {"Rendelés felelőse", ceORDERING_RESPONSIBLE_USR},
    };
    // Three pairs to a row, each two columns wide. The promised handover date is entry 4: row 4 /
    // 3 = 1, label in column 2 and field in column 3.
    for (int i = 0; i < dealFields.size(); ++i) {
        auto *label = new QLabel(QString::fromUtf8(dealFields.at(i).first), deal);
        label->setBuddy(dealFields.at(i).second);
        form->addWidget(label, i / 3, (i % 3) * 2);
        form->addWidget(dealFields.at(i).second, i / 3, (i % 3) * 2 + 1);
    }
    // Adding 2 before dividing by 3 rounds up to the first free row: 11 fields fill rows 0 to 3,
    // and (11 + 2) / 3 = 4. The text then spans all six columns.
    form->addWidget(mCustomer, int(dealFields.size() + 2) / 3, 0, 1, 6);
    // The deal group sits in a panel of its own, so it can be put away as a unit without touching
    // the prices and tabs below.
    pBasicContainerPanel = new QWidget(PageCarSale);
    pBasicContainerPanel->setObjectName(QStringLiteral("pBasicContainerPanel"));
    auto *container = new QVBoxLayout(pBasicContainerPanel);
    container->setContentsMargins(0, 0, 0, 0);
    container->addWidget(deal);
    page->addWidget(pBasicContainerPanel);

    auto *prices = new QGroupBox(ncText(0, "Árak"), PageCarSale);
    prices->setObjectName(QStringLiteral("gbPrices"));
    auto *priceGrid = new QGridLayout(prices);
    // The amounts from here on are made read-only by ncAmount. Those the user may enter are opened
    // again further down, and the position of each comes from the priceFields list, not from this
    // order.
    ceLIST_PRICE_BASE_NE = ncAmount(prices, "ceLIST_PRICE_BASE_NE");
    ceLIST_PRICE_BASE_BR = ncAmount(prices, "ceLIST_PRICE_BASE_BR");
    ceOPTIONS_LIST_PRICE_NE = ncAmount(prices, "ceOPTIONS_LIST_PRICE_NE");
    ceOPTIONS_LIST_PRICE_BR = ncAmount(prices, "ceOPTIONS_LIST_PRICE_BR");
    ceREG_VAT_PRICE_NE = ncAmount(prices, "ceREG_VAT_PRICE_NE");
    ceREG_VAT_PRICE_BR = ncAmount(prices, "ceREG_VAT_PRICE_BR");
    ceACCESSORIES_PRICE_FULL_NE = ncAmount(prices, "ceACCESSORIES_PRICE_FULL_NE");
    ceLIST_PRICE_FULL_NE = ncAmount(prices, "ceLIST_PRICE_FULL_NE");
    ceLIST_PRICE_FULL_BR = ncAmount(prices, "ceLIST_PRICE_FULL_BR");
    ceSELL_PRICE_BASE_NE = ncAmount(prices, "ceSELL_PRICE_BASE_NE");
    ceSELL_PRICE_BASE_BR = ncAmount(prices, "ceSELL_PRICE_BASE_BR");
    ceACCESSORIES_PRICE_FULL_BR = ncAmount(prices, "ceACCESSORIES_PRICE_FULL_BR");
    ceSELL_PRICE_FULL_NE = ncAmount(prices, "ceSELL_PRICE_FULL_NE");
    ceSELL_PRICE_FULL_BR = ncAmount(prices, "ceSELL_PRICE_FULL_BR");
    ceMaradvany_BR = ncAmount(prices, "ceMaradvany_BR");
    ceCUSTOMER_TO_PAY_BR = ncAmount(prices, "ceCUSTOMER_TO_PAY_BR");
    ceDEPOSIT_PRICE_BR = ncAmount(prices, "ceDEPOSIT_PRICE_BR");
    // The deposit worked out from a percentage of the full price.
    ceDEPOSIT_PRICE_PERCENT = ncAmount(prices, "ceDEPOSIT_PRICE_PERCENT");
    // A percentage needs two decimals, so the whole-number format of ncAmount is replaced.
    ceDEPOSIT_PRICE_PERCENT->SetDisplayFormat(QStringLiteral(",##0.00;-,##0.00"));
    // Must come before the loop that greys the read-only amounts. That loop searches the price
    // group at any depth, so it finds this edit inside its small container too, and would grey it
    // if it were still read-only.
    ceDEPOSIT_PRICE_PERCENT->SetReadOnly(false);
    btnCALC_DEPOSIT_PRICE = ncButton(prices, "btnCALC_DEPOSIT_PRICE", 0, "Előleg kalkuláció");
    // Percentage, calculation button and details button share one cell, so that the list below can
    // treat them as a single field.
    auto *depositPercent = new QWidget(prices);
    auto *depositPercentRow = new QHBoxLayout(depositPercent);
    depositPercentRow->setContentsMargins(0, 0, 0, 0);
    depositPercentRow->addWidget(ceDEPOSIT_PRICE_PERCENT, 1);
    depositPercentRow->addWidget(btnCALC_DEPOSIT_PRICE);
    btnShowVehicleDepositInvoices = ncButton(prices, "btnShowVehicleDepositInvoices", 0, "Részletek");
    depositPercentRow->addWidget(btnShowVehicleDepositInvoices);
    dblcmbSellCurrency = ncControl<QComboBox>(prices, "dblcmbSellCurrency");
    // Closed to the user, though code can still set it: KeepSellCurrency selects the remembered
    // currency here after a reload.
    dblcmbSellCurrency->setEnabled(false);
    cueSellCurrencyRate = ncAmount(prices, "cueSellCurrencyRate");
    // Exchange rates are shown with four decimals, where the whole-number format would hide most
    // of a small rate.
    cueSellCurrencyRate->SetDisplayFormat(QStringLiteral(",##0.0000;-,##0.0000"));
    // The rate plan: its buttons only show how the rate is kept; a click on the group
    // (its disabled buttons pass their clicks to it) gives the used page the same.
    auto *rateKind = new QGroupBox(ncText(0, "Kalkulációs árfolyam terv"), prices);
    rateKind->setObjectName(QStringLiteral("grpbSellCurrencyRate"));
    grpbSellCurrencyRate = rateKind;
    rateKind->installEventFilter(this);
    auto *rateKindRow = new QHBoxLayout(rateKind);
    rbtnSellCurrencyRateDaily = new QRadioButton(ncText(0, "Napi árfolyam"), rateKind);
    rbtnSellCurrencyRateDaily->setObjectName(QStringLiteral("rbtnSellCurrencyRateDaily"));
    rbtnSellCurrencyRateFix = new QRadioButton(ncText(0, "Fix árfolyam"), rateKind);
    rbtnSellCurrencyRateFix->setObjectName(QStringLiteral("rbtnSellCurrencyRateFix"));
    rbtnSellCurrencyRateDaily->setEnabled(false);
    rbtnSellCurrencyRateFix->setEnabled(false);
    rateKindRow->addWidget(rbtnSellCurrencyRateDaily);
    rateKindRow->addWidget(rbtnSellCurrencyRateFix);
    // The two buttons get the filter as well as their group, so a click is seen whichever of them
    // receives it.
    rbtnSellCurrencyRateDaily->installEventFilter(this);
    rbtnSellCurrencyRateFix->installEventFilter(this);
    aKM_WHEN_PURCHASING = ncAmount(prices, "aKM_WHEN_PURCHASING");
    // Mileages are shown as plain whole numbers, without the thousands separator of the amounts.
    aKM_WHEN_PURCHASING->SetDisplayFormat(QStringLiteral("0"));
    aKM_WHEN_SELLING = ncAmount(prices, "aKM_WHEN_SELLING");
    aKM_WHEN_SELLING->SetDisplayFormat(QStringLiteral("0"));
    // The base list price, the deposit to pay and the mileages are the user's: the sale
    // prices are worked out from the list price.
    for (TZCurrencyEdit *entered : {ceLIST_PRICE_BASE_BR, ceDEPOSIT_PRICE_BR, aKM_WHEN_PURCHASING, aKM_WHEN_SELLING})
        entered->SetReadOnly(false);
    // Two entries make one row, net on the left and gross on the right. A single entry added among
    // the pairs would shift those after it and break the columns, so additions there go in twos;
    // the entries at the end are not pairs.
    const QList<QPair<const char *, QWidget *>> priceFields = {
        {"Alap listaár nettó", ceLIST_PRICE_BASE_NE}, {"Alap listaár bruttó", ceLIST_PRICE_BASE_BR},
        {"Extrák listaára nettó", ceOPTIONS_LIST_PRICE_NE}, {"Extrák listaára bruttó", ceOPTIONS_LIST_PRICE_BR},
        {"Listaár nettó", ceLIST_PRICE_FULL_NE},   {"Listaár bruttó", ceLIST_PRICE_FULL_BR},
        {"Kedvezményes ár nettó", ceSELL_PRICE_BASE_NE}, {"Kedvezményes ár bruttó", ceSELL_PRICE_BASE_BR},
        {"Regisztrációs adó nettó", ceREG_VAT_PRICE_NE}, {"Regisztrációs adó bruttó", ceREG_VAT_PRICE_BR},
        {"Tartozékok nettó", ceACCESSORIES_PRICE_FULL_NE}, {"Tartozékok bruttó", ceACCESSORIES_PRICE_FULL_BR},
        {"Eladási ár nettó", ceSELL_PRICE_FULL_NE}, {"Eladási ár bruttó", ceSELL_PRICE_FULL_BR},
        {"Hátralék bruttó", ceMaradvany_BR}, {"Vevő által fizetendő", ceCUSTOMER_TO_PAY_BR},
        {"Előleg bruttó", ceDEPOSIT_PRICE_BR}, {"Előleg %", depositPercent},
        {"Eladási pénznem", dblcmbSellCurrency}, {"Árfolyam", cueSellCurrencyRate},
        {"", rateKind}, {"Km beszerzéskor", aKM_WHEN_PURCHASING}, {"Km eladáskor", aKM_WHEN_SELLING},
    };
    // Only the field columns stretch, so the two halves share the spare width and the labels keep
    // theirs.
    priceGrid->setColumnStretch(1, 1);
    priceGrid->setColumnStretch(3, 1);
    for (int i = 0; i < priceFields.size(); ++i) {
        // Entry i goes to row i / 2, in the left or right half by i % 2. The rate plan is entry
        // 20: row 10, an empty label in column 0 and its box in column 1. The mileage at purchase,
        // entry 21, stands to its right from column 2.
        priceGrid->addWidget(new QLabel(QString::fromUtf8(priceFields.at(i).first), prices), i / 2, (i % 2) * 2);
        priceGrid->addWidget(priceFields.at(i).second, i / 2, (i % 2) * 2 + 1);
    }
    // The prices worked out from the list price and the discounts take no typing: they look
    // it, in the button face colour, so that a user sets the price by the discounts instead
    // of typing into a field that keeps its own figure.
    for (TZCurrencyEdit *amount : prices->findChildren<TZCurrencyEdit *>())
        if (amount->ReadOnly())
            amount->SetSoftDisabled(true);
    // The prices stand above the sale tabs: side by side the two are wider than a small
    // screen. The page scrolls as a whole rather than squeeze the price rows.
    page->addWidget(prices);
    // Created before the build calls that follow, since buildSalePages is given it and the sale
    // tab is added to it.
    pctrlCarDataSheets = new TZPageControl(PageCarSale);
    pctrlCarDataSheets->setObjectName(QStringLiteral("pctrlCarDataSheets"));
    buildSalePages(pctrlCarDataSheets);
    buildSaleStepButtons();
    buildClaimButtons();
    buildDiscountControls();
    // ts_sales is not created in this method, so it must exist by this point. The sale tab is
    // added before the follow-up and accessory pages are built.
    pctrlCarDataSheets->addTab(ts_sales, ncText(0, "Értékesítés"));
    buildFollowUpPages();
    buildZizPage();
    buildSideLists();
    buildAccessoryPages();
    buildDiscountItemsFrame();
    // The tabs take the page's spare height; the boxes above keep the height they need.
    page->addWidget(pctrlCarDataSheets, 1);

    aMemo = ncControl<QPlainTextEdit>(PageCarSale, "aMemo");
    aMemo->setMaximumHeight(80);
    page->addWidget(new QLabel(ncText(0, "Megjegyzés"), PageCarSale));
    page->addWidget(aMemo);

    pnlCardButtons = ncControl<QWidget>(PageCarSale, "pnlCardButtons");
    pnlCardButtons->installEventFilter(this);
    auto *buttons = new QHBoxLayout(pnlCardButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    // PageCarSale is only the first parent of these buttons. Adding them to the row moves them
    // under pnlCardButtons, so hiding or disabling that panel reaches them too.
    btnMemoNotEmpty = ncButton(PageCarSale, "btnMemoNotEmpty", 0, "Megjegyzés");
    btnMemoNotEmpty->setVisible(false);
    // The timer is set to one tick a second but not started here, and its button stays hidden
    // until other code shows it.
    timerMemoNotEmpty = new QTimer(this);
    timerMemoNotEmpty->setObjectName(QStringLiteral("timerMemoNotEmpty"));
    timerMemoNotEmpty->setInterval(1000);
    connect(timerMemoNotEmpty, &QTimer::timeout, this, [this] { timerMemoNotEmptyTimer(); });
    btn_ok2 = ncButton(PageCarSale, "btn_ok2", 0, "Változtatás OK");
    Btn_Cancel_Panel_Data = ncButton(PageCarSale, "Btn_Cancel_Panel_Data", 1005022, "Mégsem");
    btnReservingHistory = ncButton(PageCarSale, "btnReservingHistory", 0, "Foglalás napló");
    btnClosingHistory = ncButton(PageCarSale, "btnClosingHistory", 0, "Lezárás napló");
    btnEventLog = ncButton(PageCarSale, "btnEventLog", 0, "Eseménynapló");
    btnModifyOrder = ncButton(PageCarSale, "btnModifyOrder", 0, "Rendelés módosítás");
    btnVehicleData = ncButton(PageCarSale, "btnVehicleData", 0, "Jármű karton");
    connect(btnVehicleData, &QPushButton::clicked, this, [this] { btnVehicleClick(); });
    btn_importer_pdp_limitation = ncButton(PageCarSale, "btn_importer_pdp_limitation", 0, "PDP");
    // This button and the comparison button start hidden and take no room in the row until they
    // are shown.
    btn_importer_pdp_limitation->setVisible(false);
    btnImporterDif = ncButton(PageCarSale, "btnImporterDif", 0, "Összehasonlítás");
    btnImporterDif->setVisible(false);
    // The card is reloaded only when the comparison window reports true; otherwise what the user
    // has on the card stays as it is.
    connect(btnImporterDif, &QPushButton::clicked, this, [this] {
        if (TVehicleSalesServices::ShowImporterCardDifference(this, SelectedBasicDataId(), false))
            ReloadDealCard();
    });
    connect(btn_importer_pdp_limitation, &QPushButton::clicked, this, [this] { btn_importer_pdp_limitationClick(); });
    btnImporterCrmData = ncButton(PageCarSale, "btnImporterCrmData", 0, "Údaje pre importéra");
    {
        Tdata_mod *dm = Tdata_mod::Instance();
        // The parameter is read once, while the page is built, so a later change shows only in a
        // newly built form. Without a data module the button stays hidden.
        btnImporterCrmData->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("qiroconnect_salesforce_enable_mod")));
    }
    connect(btnImporterCrmData, &QPushButton::clicked, this, [this] {
        // Both arguments are read from the selected deal, so the call is skipped while the result
        // is closed or empty.
        if (qrySearch->Active() && qrySearch->RecordCount() > 0)
            TModuleOpeners::Call(this, QStringLiteral("ShowImporterCrmData"),
                                 {SelectedText("OWN_ORDER_NUMBER"), SelectedBasicDataId()},
                                 QStringLiteral("interfaces"));
    });
    connect(btnModifyOrder, &QPushButton::clicked, this, [this] { btnModifyOrderClick(); });
    // These calls fix the order from left to right. A hidden button keeps its place in the order
    // for when it is shown.
    buttons->addWidget(btnMemoNotEmpty);
    buttons->addWidget(btnReservingHistory);
    buttons->addWidget(btnClosingHistory);
    // Closing stands beside its log: a closed deal's sale pages are fixed, its reopening is not.
    buttons->addWidget(btnClosing);
    BtnSzerzodes = ncButton(PageCarSale, "BtnSzerzodes", 0, "Adásvteli szerződés");
    btn_ucar_acceptance_certificate = ncButton(PageCarSale, "btn_ucar_acceptance_certificate", 0, "Átvételi jegyzőkönyv");
    buttons->addWidget(BtnSzerzodes);
    buttons->addWidget(btn_ucar_acceptance_certificate);
    connect(BtnSzerzodes, &QPushButton::clicked, this, [this] { BtnSzerzodesClick(); });
    connect(btn_ucar_acceptance_certificate, &QPushButton::clicked, this,
            [this] { btn_ucar_acceptance_certificateClick(); });
    buttons->addWidget(btnEventLog);
    buttons->addWidget(btnModifyOrder);
    buttons->addWidget(btnVehicleData);
    buttons->addWidget(btn_importer_pdp_limitation);
    buttons->addWidget(btnImporterDif);
    buttons->addWidget(btnImporterCrmData);
    // Gets the row itself, so it has to be called at this spot, before the stretch, for its
    // buttons to stand with the others on the left.
    buildStockVoucherButtons(buttons);
    // Separates the save and cancel buttons from the rest and keeps them at the right edge.
    buttons->addStretch();
    buttons->addWidget(btn_ok2);
    buttons->addWidget(Btn_Cancel_Panel_Data);
    page->addWidget(pnlCardButtons);
    page->addStretch();

    // These two are the card's way to keep or drop changes; the handlers are called without the
    // button's checked flag.
    connect(btn_ok2, &QPushButton::clicked, this, [this] { aButtonOKClick(); });
    connect(Btn_Cancel_Panel_Data, &QPushButton::clicked, this, [this] { aButtonMegsemClick(); });
    connect(btnMemoNotEmpty, &QPushButton::clicked, this, [this] { aMemo->setFocus(); });
    // The deal's key is read when the button is clicked, not when it is connected, so the log
    // belongs to the deal selected at that moment. The closing log and the event log work the same
    // way.
    connect(btnReservingHistory, &QPushButton::clicked, this, [this] { ShowNcarReservingHistory(SelectedBasicDataId()); });
    connect(btnClosingHistory, &QPushButton::clicked, this, [this] { ShowNcarClosingHistory(SelectedBasicDataId()); });
    connect(btnEventLog, &QPushButton::clicked, this,
            [this] { ShowVehicleOrderHistory(SelectedBasicDataId(), ebOwnOrderNumber->text()); });
}
