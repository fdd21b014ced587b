/*
 * Lets a dealer search the importer's vehicle stock and act on one vehicle: reserve it, cancel a
 * reservation, pre-contract it, or take its data over into an order, a bid or a used-vehicle card.
 * ShowYrcNcarStock builds the window, has LoadLookups fill the lists and runs it modally.
 * SearchClick puts the portal's reply into mem_search, and the focused row of tvSearch is the
 * vehicle that the details page and the actions work on. Opening the details page runs
 * LoadNcarDetail, which also sets the reservation buttons. Reserving, cancelling and
 * pre-contracting end in RefreshVehicle, which searches again and looks for the same vehicle.
 */
#include "interfaces/importer/yrcncarstock.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "interfaces/common/interfacesservices.h"
#include "interfaces/importer/yrcgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/crmcheckedids.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/portalconnection.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/ordering/orderingapi.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace md = qiro::masterdata;
using qiro::workshop::WsButton;
using qiro::workshop::WsShowError;

namespace {

// The constructor restores the grid layout under this key and the finished handler saves it there,
// so both must keep using the same text or a user's saved columns are no longer found.
const QString kSearchLayout = QStringLiteral("IMP_NCAR_SEARCH");

// Replaces the set's rows with one member of a portal reply, or with the whole reply when member
// is null, as the search and the claims need. The dataset object itself stays, so the data sources
// and grids bound to it keep working across reloads.
void nsLoad(TZRpcClientDBDataset &set, const QVariant &reply, const char *member)
{
    set.Close();
    set.LoadJsonResult(member ? JsonReadVar(reply, QString::fromLatin1(member)) : reply);
    // The cursor is moved only if the load left the set open; a member that yields no open set
    // leaves it closed, and readers elsewhere test Active() before they use it.
    if (set.Active())
        set.First();
}

// Returns the inner view, not the TZcxGrid around it, because callers need the view for focus and
// values. For layouts and tabs they get the outer widget back through nsGridWidget.
TZcxGridDBTableView *nsGrid(QWidget *parent, const char *name, const QList<md::TRegisterColumn> &columns,
                            TDataSource *source)
{
    auto *grid = new TZcxGrid(parent);
    grid->setObjectName(QStringLiteral("grid_") + QLatin1String(name));
    TZcxGridDBTableView *view = md::CreateRegisterView(grid, columns, source);
    view->setObjectName(QLatin1String(name));
    return view;
}

// Relies on nsGrid having created the view inside its grid. Adding the view itself to a layout or
// tab would take it out of that grid.
QWidget *nsGridWidget(TZcxGridDBTableView *view)
{
    return view->parentWidget();
}

// The search result's columns, in the grid's order.
QList<md::TRegisterColumn> nsSearchColumns()
{
    const struct
    {
        const char *field;
        int textId;
        const char *caption;
    } columns[] = {{"OWN_ORDER_NUMBER", 2060213, "Rendelési szám"},
                   {"FACTORY_ORDER_NUMBER", 2060214, "Gyári rendelésszám"},
                   {"COC_EXISTS", 2060652, "COC"},
                   {"VIN_NUMBER", 2060215, "Alvázszám"},
                   {"MODEL", 2060208, "Modell"},
                   {"DESIGN", 2060211, "Kivitel"},
                   {"TYPE", 2060210, "Felszereltség"},
                   {"MOTOR", 2060212, "Motortípus"},
                   {"COLOR", 2060217, "Szín"},
                   {"CARPET", 1010219, "Kárpit"},
                   {"MODEL_YEAR", 2060209, "Modell év"},
                   {"LIST_PRICE_FULL_BR", 2102602, "Lista ár"},
                   {"DISCOUNT_PRICE_ACTION_BR", 2205351, "Akciós kedvezmény"},
                   {"DISCOUNT_PRICE_DEALER_BR", 2060653, "Dealer kedvezmény"},
                   {"CLAIM_SUM_BR", 2060654, "Visszaigénylés"},
                   {"MEMO_FOR_DEALER", 2060292, "Megjegyzés dealernek"},
                   {"LAGERMAX_IN", 2060222, "Raktárba"},
                   {"CUSTOMER_STATUS", 2060218, "Státusz"},
                   {"PRECONTRACT_DATE", 2060223, "Előszerződés dátuma"},
                   {"CUSTOMER", 2060224, "Vevő"},
                   {"RESERVING_DATE_FROM", 2060225, "Foglalás kezdete"},
                   {"RESERVING_DATE_TO", 2060226, "Foglalás vége"},
                   {"RESERVING_MEMO", 2060655, "Foglalás megjegyzés"},
                   {"LAGERMAX_OUT", 2060227, "Raktárból"},
                   {"LAGERMAX_DAYS", 2060228, "Raktári napok"},
                   {"LOCATION", 2060229, "Elhelyezés"},
                   {"LOCATION_DAYS", 2060230, "Elhelyezés napjai"},
                   {"FACTORY_STATUS", 2060219, "Gyári státusz"},
                   {"PRODUCT_REQUEST_PLANNED_DATE", 2060656, "Tervezett gyártás"},
                   {"GATE_RELEASE_DATE", 2060657, "Gyárkapu"},
                   {"MEMO", 2060216, "Megjegyzés"},
                   {"DAMAGES", 2060231, "Sérülések"},
                   {"CONTR_MEMO", 2060658, "Szerződés megjegyzés"},
                   {"RESERVING_USER", 2060659, "Foglaló"},
                   {"PRECONTRACT_USER", 2060660, "Előszerződő"},
                   {"SHOWROOM_INDICATOR", 2060661, "Bemutató"},
                   {"DEMO_INDICATOR", 2060662, "Demo"},
                   {"EXCHANGE_INDICATOR", 2060663, "Csere"},
                   {"IMP_CC_MEMO", 2060602, "Megjegyzés többi dealernek"},
                   {"ODOMETER_READING", 1004070, "Km óra állás"},
                   {"FIRST_INSTALL_DATE", 2204940, "Első forgalomba helyezés"},
                   {"ORG_NUMBER", 1000851, "Szervezeti szám"},
                   {"EXPECTED_ARRIVAL_DATE", 2205507, "Várható beérkezés"},
                   {"DLR_EXPECTED_RELEASE_DATE", 2060491, "Várható lejelentés"},
                   {"EXTRA_CODES", 2060735, "Extra kódok"},
                   {"DEROGATION_FLG", 2060753, "Eltérés"}};
    QList<md::TRegisterColumn> out;
    for (const auto &c : columns)
        out << YrcColumn(c.field, c.textId, c.caption);
    // The vehicle's key stays hidden but is what the detail, take-over and used-card requests
    // send, and what RefreshVehicle compares to find the vehicle again, so it must remain in the
    // result.
    out << YrcColumn("BASIC_DATA_ID", 0, "Id", false);
    return out;
}

} // namespace

// Builds the datasets first, then the sources, the widgets and the connections, as each stage uses
// the one before. No stock data is requested here: LoadLookups must run before the window is
// shown, or the brand and status lists are empty.
Tyrc_ncar_frm::Tyrc_ncar_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("yrc_ncar_frm"));
    setWindowTitle(GetLangText(2060180, QStringLiteral("Sklad nových vozidiel")));
    // These objects are created once and only closed and reloaded afterwards. The sources below
    // hold raw pointers to them, so replacing one later would leave its grid bound to a deleted
    // set.
    for (auto *set : {&mem_brand, &mem_customer_status, &mem_factory_status, &mem_search, &mem_bdata,
                      &mem_series, &mem_extras, &mem_reserving, &mem_locations, &mem_transports, &qryClaims})
        *set = std::make_unique<TZRpcClientDBDataset>();
    for (auto &set : mem_spec)
        set = std::make_unique<TZRpcClientDBDataset>();
    // The position in this array is the index used for m_sources further down: 0 brands, 3 the
    // search result, 6 reservations, 9 claims. Inserting an entry in the middle shifts the later
    // bindings. mem_bdata has no source, since LoadNcarDetail copies its values into plain fields.
    TZRpcClientDBDataset *bound[] = {mem_brand.get(),     mem_customer_status.get(), mem_factory_status.get(),
                                     mem_search.get(),    mem_series.get(),          mem_extras.get(),
                                     mem_reserving.get(), mem_locations.get(),       mem_transports.get(),
                                     qryClaims.get()};
    for (int i = 0; i < 10; ++i) {
        m_sources[i] = std::make_unique<TDataSource>();
        m_sources[i]->SetDataSet(bound[i]);
    }

    pcPages = new QTabWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    tsSearch = new QWidget(pcPages);
    tsData = new QWidget(pcPages);
    pcPages->addTab(tsSearch, GetLangText(2060205, QStringLiteral("Jármű keresés")));
    pcPages->addTab(tsData, GetLangText(2060206, QStringLiteral("Jármű adatai")));

    // The search page: criteria over the result.
    auto *criteria = new QGridLayout;
    int cell = 0;
    // Lays the criteria out three to a row, each taking three grid columns for label, field and
    // optional button. The design field is the fifth one placed, so cell is 4: row 4 / 3 = 1,
    // first column (4 % 3) * 3 = 3, which puts the label in 3, the field in 4 and the "..." button
    // in 5. The order of the calls is therefore the order on screen.
    const auto place = [&criteria, &cell](const QString &label, QWidget *field, QWidget *button = nullptr) {
        const int row = cell / 3, column = (cell % 3) * 3;
        criteria->addWidget(new QLabel(label), row, column);
        criteria->addWidget(field, row, column + 1);
        if (button)
            criteria->addWidget(button, row, column + 2);
        ++cell;
    };
    dblcboxBrand = new TZDBLookupComboBox(tsSearch);
    dblcboxBrand->SetName(QStringLiteral("dblcboxBrand"));
    dblcboxBrand->SetKeyField(QStringLiteral("ID"));
    dblcboxBrand->SetListField(QStringLiteral("DESCRIPTION"));
    dblcboxBrand->SetListSource(m_sources[0].get());
    place(GetLangText(2060207, QStringLiteral("Gyártmány")), dblcboxBrand);
    const struct
    {
        TSpecKind kind;
        const char *name;
        int textId;
        const char *caption;
    } specs[] = {{skModel, "cmbeModel", 2060208, "Modell"},
                 {skModelYear, "cmbeModelYear", 2060209, "Modell év"},
                 {skType, "cmbeType", 2060210, "Felszereltség"},
                 {skDesign, "cmbeDesign", 2060211, "Kivitel"},
                 {skMotor, "cmbeMotortype", 2060212, "Motortípus"},
                 {skColor, "cmbeColor", 2060217, "Szín"}};
    for (const auto &s : specs) {
        auto *edit = new QLineEdit(tsSearch);
        edit->setObjectName(QLatin1String(s.name));
        auto *button = new QPushButton(QStringLiteral("..."), tsSearch);
        button->setObjectName(QStringLiteral("btn_") + QLatin1String(s.name));
        // In a dialog Qt makes push buttons auto-default, so without this Enter in a criterion
        // could press a "..." button and open a picker.
        button->setAutoDefault(false);
        button->setMaximumWidth(28);
        cmbeSpec[s.kind] = edit;
        btnSpec[s.kind] = button;
        place(GetLangText(s.textId, QString::fromUtf8(s.caption)), edit, button);
        // A copy for the two handlers, because s refers to a local table that is gone once the
        // constructor ends. The edit handler listens to textEdited, which Qt emits for user input
        // but not for setText; with textChanged, ChooseSpec's own setText would count as typing.
        const TSpecKind kind = s.kind;
        // Typing forgets the chosen entry.
        connect(edit, &QLineEdit::textEdited, this, [this, kind] { m_specIds[kind] = 0; });
        connect(button, &QPushButton::clicked, this, [this, kind] { ChooseSpec(kind); });
    }
    const auto edit = [this](QLineEdit *&e, const char *name) {
        e = new QLineEdit(tsSearch);
        e->setObjectName(QLatin1String(name));
    };
    edit(eOwnOrderNumber, "eOwnOrderNumber");
    edit(eFactoryOrderNumber, "eFactoryOrderNumber");
    edit(eVinNumber, "eVinNumber");
    edit(eMemo, "eMemo");
    place(GetLangText(2060213, QStringLiteral("Rendelési szám")), eOwnOrderNumber);
    place(GetLangText(2060214, QStringLiteral("Gyári rendelésszám")), eFactoryOrderNumber);
    place(GetLangText(2060215, QStringLiteral("Alvázszám")), eVinNumber);
    place(GetLangText(2060216, QStringLiteral("Megjegyzés")), eMemo);
    // Takes the box by reference so that the member pointer itself is set. The ID key field
    // matters beyond display: StatusCondition turns the checked keys into integers, and
    // ClearCriteria selects entries by the same IDs.
    const auto statusBox = [this](TZDBCheckComboBox *&box, const char *name, TDataSource *source) {
        box = new TZDBCheckComboBox(tsSearch);
        box->setObjectName(QLatin1String(name));
        box->SetName(QLatin1String(name));
        box->SetKeyField(QStringLiteral("ID"));
        box->SetListField(QStringLiteral("DESCRIPTION"));
        box->SetListSource(source);
    };
    statusBox(dbccboxCustomerStatus, "dbccboxCustomerStatus", m_sources[1].get());
    statusBox(dbccboxFactoryStatus, "dbccboxFactoryStatus", m_sources[2].get());
    place(GetLangText(2060218, QStringLiteral("Státusz")), dbccboxCustomerStatus);
    place(GetLangText(2060219, QStringLiteral("Gyári státusz")), dbccboxFactoryStatus);

    btnSearch = WsButton(tsSearch, "btnSearch", 2050083, QStringLiteral("Search"));
    btnClearCriteria = WsButton(tsSearch, "btnClearCriteria", 2060220, QStringLiteral("Feltételek törlése"));
    btnDetails = WsButton(tsSearch, "btnDetails", 2060046, QStringLiteral("Részletek"));
    btnReserve = WsButton(tsSearch, "btnReserve", 1002219, QStringLiteral("Foglalás"));
    auto *searchButtons = new QVBoxLayout;
    for (TZButton *b : {btnSearch, btnClearCriteria})
        searchButtons->addWidget(b);
    searchButtons->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addLayout(criteria, 1);
    top->addLayout(searchButtons);
    tvSearch = nsGrid(tsSearch, "tvSearch", nsSearchColumns(), m_sources[3].get());
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(btnDetails);
    searchRow->addWidget(btnReserve);
    searchRow->addStretch(1);
    auto *searchPage = new QVBoxLayout(tsSearch);
    searchPage->addLayout(top);
    searchPage->addWidget(nsGridWidget(tvSearch), 1);
    searchPage->addLayout(searchRow);

    // The details page.
    auto *detail = new QGridLayout;
    // The order here must match the fields array in LoadNcarDetail, which fills eDetail by index.
    // Entry 6, the order number, sits at row 6 / 3 = 2, columns 0 and 1, and receives
    // OWN_ORDER_NUMBER.
    const struct
    {
        int textId;
        const char *caption;
    } details[12] = {{2060207, "Gyártmány"},      {2060208, "Modell"},        {2060209, "Modell év"},
                     {2060210, "Felszereltség"},  {2060211, "Kivitel"},       {2060212, "Motortípus"},
                     {2060213, "Rendelési szám"}, {2060218, "Státusz"},       {2060215, "Alvázszám"},
                     {2060217, "Szín"},           {2060219, "Gyári státusz"}, {2060216, "Megjegyzés"}};
    for (int i = 0; i < 12; ++i) {
        eDetail[i] = new QLineEdit(tsData);
        eDetail[i]->setObjectName(QStringLiteral("eDetail%1").arg(i));
        eDetail[i]->setReadOnly(true);
        detail->addWidget(
            new QLabel(GetLangText(details[i].textId, QString::fromUtf8(details[i].caption)), tsData), i / 3,
            (i % 3) * 2);
        detail->addWidget(eDetail[i], i / 3, (i % 3) * 2 + 1);
    }
    pcDetails = new QTabWidget(tsData);
    pcDetails->setObjectName(QStringLiteral("pcDetails"));
    // The two hidden columns drive the cancel logic: DEALER_USR_ID tells whether a reservation
    // belongs to the logged-in user, and ID is what the delete request sends.
    tvReserving =
        nsGrid(pcDetails, "tvReserving",
               {YrcColumn("PRIORITY", 2060239, "Sorrend"), YrcColumn("RESERVING_DATE", 2060240, "Foglalva"),
                YrcColumn("RESERVING_DATE_BEGIN", 2060241, "Kezdete"),
                YrcColumn("RESERVING_DATE_END", 2060242, "Vége"), YrcColumn("CUSTOMER", 2060243, "Vevő"),
                YrcColumn("MEMO", 2060216, "Megjegyzés"), YrcColumn("RES_USR_NAME", 2060644, "Predajca"),
                YrcColumn("DEALER_USR_ID", 0, "", false), YrcColumn("ID", 0, "", false)},
               m_sources[6].get());
    tsReservations = nsGridWidget(tvReserving);
    pcDetails->addTab(tsReservations, GetLangText(2060232, QStringLiteral("Foglalások")));
    const QList<md::TRegisterColumn> options = {
        YrcColumn("OPTIONS_CODE", 2060244, "Kód"), YrcColumn("OPTIONS_NAME", 2060245, "Megnevezés"),
        YrcColumn("EOC_CODE", 0, "", false), YrcColumn("DOE_CODE", 0, "", false),
        YrcColumn("VISTA_NAME", 0, "", false)};
    tvSeries = nsGrid(pcDetails, "tvSeries", options, m_sources[4].get());
    pcDetails->addTab(nsGridWidget(tvSeries), GetLangText(2060233, QStringLiteral("Szériák")));
    // A copy of the series columns with the two prices appended, so a column added to options
    // shows up in both grids.
    QList<md::TRegisterColumn> extras = options;
    md::TRegisterColumn ne = YrcColumn("SELL_PRICE_NE", 2060246, "Nettó ár"),
                        br = YrcColumn("SELL_PRICE_BR", 2060247, "Bruttó ár");
    ne.displayFormat = br.displayFormat = YrcMoneyFormat();
    extras << ne << br;
    tvExtras = nsGrid(pcDetails, "tvExtras", extras, m_sources[5].get());
    pcDetails->addTab(nsGridWidget(tvExtras), GetLangText(2060234, QStringLiteral("Extrák")));
    tvLocations = nsGrid(
        pcDetails, "tvLocations",
        {YrcColumn("LOCATION_DATE", 2060248, "Kezdete"), YrcColumn("LOCATION_DATE_END", 2060249, "Vége"),
         YrcColumn("DAYS", 2060250, "Napok"), YrcColumn("LOCATION_NAME", 2060251, "Elhelyezés")},
        m_sources[7].get());
    pcDetails->addTab(nsGridWidget(tvLocations), GetLangText(2060235, QStringLiteral("Elhelyezések")));
    tvTransports = nsGrid(
        pcDetails, "tvTransports",
        {YrcColumn("TRANSPORT_FROM_NAME", 2060668, "Honnan"), YrcColumn("TRANSPORT_TO_NAME", 2060669, "Hová"),
         YrcColumn("TRANSPORT_DATE_BEGIN", 2060670, "Kezdete"),
         YrcColumn("TRANSPORT_DATE_END", 2060671, "Vége"), YrcColumn("STATUS", 2060672, "Státusz")},
        m_sources[8].get());
    pcDetails->addTab(nsGridWidget(tvTransports), GetLangText(2060668, QStringLiteral("Prepravy")));
    auto *programmes = new QWidget(pcDetails);
    auto *pl = new QGridLayout(programmes);
    // Pointers to the members, so the loop can assign them. The order showroom, demo, exchange is
    // repeated in the programmes table of LoadNcarDetail; deProgram[i][0] holds the start and
    // deProgram[i][1] the end of programme i.
    QCheckBox **boxes[3] = {&chkShowroom, &chkDemo, &chkExchange};
    const struct
    {
        int textId;
        const char *caption;
    } programmeCaptions[3] = {{2205090, "Showroom"}, {2205091, "Demo"}, {2205092, "Csere"}};
    for (int i = 0; i < 3; ++i) {
        *boxes[i] = new QCheckBox(
            GetLangText(programmeCaptions[i].textId, QString::fromUtf8(programmeCaptions[i].caption)),
            programmes);
        (*boxes[i])->setEnabled(false);
        pl->addWidget(*boxes[i], i, 0);
        for (int d = 0; d < 2; ++d) {
            deProgram[i][d] = new TZDateEdit(programmes);
            deProgram[i][d]->setEnabled(false);
            pl->addWidget(deProgram[i][d], i, 1 + d);
        }
    }
    mImpCcMemo = new QPlainTextEdit(programmes);
    mImpCcMemo->setObjectName(QStringLiteral("mImpCcMemo"));
    mImpCcMemo->setReadOnly(true);
    pl->addWidget(new QLabel(GetLangText(2060602, QStringLiteral("Megjegyzés többi dealernek")), programmes),
                  3, 0);
    pl->addWidget(mImpCcMemo, 3, 1, 1, 2);
    pcDetails->addTab(programmes, GetLangText(2060673, QStringLiteral("Programy")));
    md::TRegisterColumn claimNet = YrcColumn("NETTO_PRICE", 2205892, "Nettó ár"),
                        claimFact = YrcColumn("NETTO_PRICE_FACT", 2205893, "Tényleges nettó ár");
    claimNet.displayFormat = claimFact.displayFormat = YrcMoneyFormat();
    tvClaims =
        nsGrid(pcDetails, "tvClaims",
               {YrcColumn("RECORDING_DATE", 2204556, "Rögzítve"), YrcColumn("DESCRIPTION", 1000155, "Leírás"),
                claimNet, YrcColumn("STATUS", 2204555, "Státusz"), claimFact,
                YrcColumn("PLAN_PERFORMANCE_DATE", 2205887, "Tervezett teljesítés"),
                YrcColumn("FACT_PERFORMANCE_DATE", 2205888, "Tényleges teljesítés"),
                YrcColumn("LAST_MODIFY_DATE", 9001519, "Utolsó módosítás")},
               m_sources[9].get());
    pcDetails->addTab(nsGridWidget(tvClaims), GetLangText(2301004, QStringLiteral("Jármű visszaigénylések")));
    tsIdp = new QWidget(pcDetails);
    auto *idp = new QVBoxLayout(tsIdp);
    TVhcDealSectionRequest frame;
    frame.kind = TVhcDealSectionKind::FinCorpCommunication;
    frame.owner = this;
    frame.panel = tsIdp;
    // The section comes from the vehicle sales services and may be null. The tab is then still
    // added but stays empty, and LoadNcarDetail tests the pointer before loading the section.
    m_finCorpFrame = TVehicleSalesServices::CreateVhcDealSection(frame);
    if (m_finCorpFrame)
        idp->addWidget(m_finCorpFrame);
    pcDetails->addTab(tsIdp, GetLangText(2060674, QStringLiteral("IDP")));
    // Hidden until LoadNcarDetail finds a vehicle that qualifies. The tab is looked up by its
    // page, so adding or moving tabs does not break this.
    pcDetails->setTabVisible(pcDetails->indexOf(tsIdp), false);

    btnBack = WsButton(tsData, "btnBack", 2060238, QStringLiteral("<-- Vissza"));
    btnNext = WsButton(tsData, "btnNext", 2060237, QStringLiteral("Következő"));
    btnPrior = WsButton(tsData, "btnPrior", 2060236, QStringLiteral("&Előző"));
    btnReserveDetail = WsButton(tsData, "btnReserveDetail", 1002219, QStringLiteral("Foglalás"));
    btnCancelReservation =
        WsButton(tsData, "btnCancelReservation", 2060664, QStringLiteral("Zrušiť rezerváciu"));
    auto *dataRow = new QHBoxLayout;
    for (TZButton *b : {btnBack, btnNext, btnPrior})
        dataRow->addWidget(b);
    dataRow->addStretch(1);
    dataRow->addWidget(btnReserveDetail);
    dataRow->addWidget(btnCancelReservation);
    auto *dataPage = new QVBoxLayout(tsData);
    dataPage->addLayout(detail);
    dataPage->addWidget(pcDetails, 1);
    dataPage->addLayout(dataRow);

    // What both pages offer.
    btnPrecontract = WsButton(this, "btnPrecontract", 2060620, QStringLiteral("Előszerződés"));
    btnDealCard = WsButton(this, "btnDealCard", 2003096, QStringLiteral("UGK karton készítés"));
    btnBid = WsButton(this, "btnBid", 2003095, QStringLiteral("Árajánlat készítes"));
    btnUsedCard = WsButton(this, "btnUsedCard", 2060651, QStringLiteral("Vytvorenie karty JV"));
    btnClose = WsButton(this, "btnClose", 2050065, QStringLiteral("Close"));
    auto *bottom = new QHBoxLayout;
    for (TZButton *b : {btnPrecontract, btnDealCard, btnBid, btnUsedCard})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    auto *main = new QVBoxLayout(this);
    main->addWidget(pcPages, 1);
    main->addLayout(bottom);
    resize(1280, 700);

    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the data module, or with the parameter off, both the deal card and the bid are
    // disabled, since TakeOverClick leads either of them into the new-vehicle order.
    const bool ncar = dm && dm->GetSysParamFlag(QStringLiteral("active_ncar_module"));
    btnDealCard->setEnabled(ncar);
    btnBid->setEnabled(ncar);
    // Comes after resize and after tvSearch exists, so that stored dimensions override the default
    // 1280 by 700 and the layout has a view to apply to.
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
        crm->LoadFormDimensions(this);
        crm->LoadGridLayout(kSearchLayout, tvSearch);
    }

    connect(btnSearch, &QPushButton::clicked, this, [this] { SearchClick(); });
    connect(btnClearCriteria, &QPushButton::clicked, this, [this] { ClearCriteria(); });
    connect(btnDetails, &QPushButton::clicked, this, [this] { ShowDetails(); });
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] { ShowDetails(); });
    // Loading hangs on the page change, so clicking the tab and using the details button take the
    // same path. Going back to the search page loads nothing.
    connect(pcPages, &QTabWidget::currentChanged, this, [this](int index) {
        if (pcPages->widget(index) == tsData)
            LoadNcarDetail();
    });
    connect(btnBack, &QPushButton::clicked, this, [this] { pcPages->setCurrentWidget(tsSearch); });
    connect(btnNext, &QPushButton::clicked, this, [this] { MoveClick(-1); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { MoveClick(1); });
    for (TZButton *b : {btnReserve, btnReserveDetail})
        connect(b, &QPushButton::clicked, this, [this] { ReserveClick(); });
    connect(btnCancelReservation, &QPushButton::clicked, this, [this] { CancelReservationClick(); });
    connect(btnPrecontract, &QPushButton::clicked, this, [this] { PrecontractClick(); });
    connect(btnDealCard, &QPushButton::clicked, this, [this] { TakeOverClick(false); });
    connect(btnBid, &QPushButton::clicked, this, [this] { TakeOverClick(true); });
    connect(btnUsedCard, &QPushButton::clicked, this, [this] { UsedCardClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    // finished is emitted however the dialog is ended, by the close button's reject as well as by
    // the window frame, so the dimensions and the column layout are stored in either case.
    connect(this, &QDialog::finished, this, [this] {
        if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
            crm->SaveFormDimensions(this);
            crm->SaveGridLayout(kSearchLayout, tvSearch);
        }
    });
}

Tyrc_ncar_frm::~Tyrc_ncar_frm() = default;

// Fetches the brands and both status lists in one request, in the register language. False means
// the importer's data module could not be prepared and the window should not be shown; an
// exception from the request passes to the caller.
bool Tyrc_ncar_frm::LoadLookups()
{
    if (!EnsureYrcDataModule())
        return false;
    const QVariant reply =
        PortalCall(QStringLiteral("connectclient.YRCNCARLoadData"), {md::RegisterLanguageId()});
    nsLoad(*mem_brand, reply, "BRANDS");
    nsLoad(*mem_customer_status, reply, "CUSTOMER_STATUS");
    nsLoad(*mem_factory_status, reply, "FACTORY_STATUS");
    // Set after the brands are loaded so that the key has a row to match. The brand with ID 1 is
    // the starting choice, and the searches and the pickers send the selected brand's ID.
    dblcboxBrand->SetKeyValue(1);
    pcPages->setCurrentWidget(tsSearch);
    pcDetails->setCurrentWidget(tsReservations);
    return true;
}

TZRpcClientDBDataset &Tyrc_ncar_frm::specList(TSpecKind kind)
{
    return *mem_spec[kind];
}

// Works on copies of the text and the ID, so a cancelled picker leaves the criterion as it was.
// The current model text goes along because the other pickers narrow their lists by it; an empty
// one is passed on as empty.
bool Tyrc_ncar_frm::ChooseSpec(TSpecKind kind)
{
    QString text = cmbeSpec[kind]->text();
    int id = m_specIds[kind];
    if (!ChooseNcarSpec(this, kind, dblcboxBrand->KeyValue().toInt(), text, id,
                        cmbeSpec[skModel]->text().trimmed()))
        return false;
    cmbeSpec[kind]->setText(text);
    m_specIds[kind] = id;
    return true;
}

// Turns the ticked entries into the condition text the search request expects. The keys pass
// through toInt, so what reaches the clause builder is numbers rather than text from the list.
QString Tyrc_ncar_frm::StatusCondition(TZDBCheckComboBox *box)
{
    QList<int> ids;
    for (const QString &key : CheckComboSelectedKeys(box))
        ids << key.toInt();
    return LookupSelectionInClause(TCrmCheckedIds(ids));
}

// Sends the criteria as a positional list, so the order is part of the contract: the colour and
// the factory status come after the memo, not beside the other specifications. The specifications
// go out as trimmed text and their chosen IDs are not sent. The dealer's cus_id closes the list.
void Tyrc_ncar_frm::SearchClick()
{
    TYRC_Data_Mod *yrc = EnsureYrcDataModule() ? TYRC_Data_Mod::Instance() : nullptr;
    if (!yrc)
        return;
    const auto t = [this](TSpecKind kind) { return cmbeSpec[kind]->text().trimmed(); };
    const QVariant reply =
        PortalCall(QStringLiteral("connectclient.YRCNCARSearch"),
                   {dblcboxBrand->KeyValue().toInt(), t(skModel), t(skModelYear), t(skType), t(skDesign),
                    t(skMotor), StatusCondition(dbccboxCustomerStatus), eOwnOrderNumber->text().trimmed(),
                    eFactoryOrderNumber->text().trimmed(), eVinNumber->text().trimmed(),
                    eMemo->text().trimmed(), t(skColor), StatusCondition(dbccboxFactoryStatus), yrc->cus_id});
    // Runs once the reply has arrived, so an exception from the request leaves the previous result
    // in the grid. The rows are the reply itself, hence no member name.
    nsLoad(*mem_search, reply, nullptr);
}

// Empties the text criteria together with the IDs behind them; a leftover ID would make the next
// picker focus the old entry instead of the typed text. The brand keeps its value, and the result
// grid is not touched until the next search.
void Tyrc_ncar_frm::ClearCriteria()
{
    for (int kind = skModel; kind <= skColor; ++kind) {
        cmbeSpec[kind]->clear();
        m_specIds[kind] = 0;
    }
    for (QLineEdit *e : {eOwnOrderNumber, eFactoryOrderNumber, eVinNumber, eMemo})
        e->clear();
    // Every status selected, so that the box reads as "all".
    for (auto [box, set] : {std::pair{dbccboxCustomerStatus, mem_customer_status.get()},
                            std::pair{dbccboxFactoryStatus, mem_factory_status.get()}}) {
        // Collects the IDs of the loaded lookup into one comma-separated text: rows with IDs 0, 1
        // and 2 give "0,1,2". If the lookup is not open the loop does not run and the text stays
        // empty.
        QStringList keys;
        for (int r = 0; set->Active() && r < set->RecordCount(); ++r)
            keys << set->ValueAt(r, set->FindField(QStringLiteral("ID"))).toString();
        box->SetKeyValue(-1);
        CheckComboSelectKeys(box, keys.join(u','), QStringLiteral(","), true);
    }
}

int Tyrc_ncar_frm::SearchRowCount() const
{
    return YrcRowCount(*mem_search);
}

int Tyrc_ncar_frm::ClaimRowCount() const
{
    return YrcRowCount(*qryClaims);
}

// Reads from the search result even while the details page is in front, so the focus in tvSearch
// decides which vehicle an action hits. Code that reloads mem_search must take what it needs from
// here beforehand.
QVariant Tyrc_ncar_frm::CurrentValue(const char *field) const
{
    return YrcCurrentValue(*mem_search, tvSearch, field);
}

// Switching the page already triggers the load through currentChanged. That signal does not come
// when the page is in front already, so then the load is called directly; doing both would request
// the detail twice.
void Tyrc_ncar_frm::ShowDetails()
{
    if (pcPages->currentWidget() == tsData)
        LoadNcarDetail();
    else
        pcPages->setCurrentWidget(tsData);
}

// Fills the details page for the focused search row with one detail request and, for lower
// statuses, a second one for the claims. It ends by setting the reservation buttons, which depend
// on the reservations just loaded, so that call has to stay behind the loads.
void Tyrc_ncar_frm::LoadNcarDetail()
{
    if (SearchRowCount() == 0 || tvSearch->FocusedRowIndex() < 0) {
        for (QLineEdit *e : eDetail)
            e->clear();
        // The reservations must be closed before the buttons are set, because enableDetailButtons
        // searches that set for the user's own entry and would otherwise judge by the vehicle
        // shown before.
        for (auto *set : {mem_series.get(), mem_extras.get(), mem_reserving.get()})
            set->Close();
        enableDetailButtons();
        return;
    }
    if (!EnsureYrcDataModule())
        return;
    const QString vehicle = CurrentValue("BASIC_DATA_ID").toString();
    const int status = CurrentValue("CUSTOMER_STATUS_ID").toInt();
    // One wait window spans both requests, so the calls below pass false and do not bring up their
    // own.
    ShowConnectingWindow();
    try {
        const QVariant reply = PortalCall(QStringLiteral("connectclient.YRCNCARDetail"), {vehicle}, false);
        nsLoad(*mem_bdata, reply, "BDATA");
        // In the panel's order.
        const char *fields[12] = {"BRAND",      "MODEL", "MODEL_YEAR",       "TYPE",
                                  "DESIGN",     "MOTOR", "OWN_ORDER_NUMBER", "CUSTOMER_STATUS",
                                  "VIN_NUMBER", "COLOR", "FACTORY_STATUS",   "MEMO"};
        // Gives a null value when the set is closed, the field is missing or there is no row. The
        // fields below then show as empty instead of keeping the previous vehicle's data.
        const auto value = [this](const char *field) {
            const TField *f =
                mem_bdata->Active() ? mem_bdata->FindField(QString::fromLatin1(field)) : nullptr;
            return f && mem_bdata->RecordCount() > 0 ? mem_bdata->ValueAt(0, f) : QVariant();
        };
        for (int i = 0; i < 12; ++i)
            eDetail[i]->setText(value(fields[i]).toString());
        const char *programmes[3][3] = {{"SHOWROOM_INDICATOR", "SHOWROOM_DATE_FROM", "SHOWROOM_DATE_TO"},
                                        {"DEMO_INDICATOR", "DEMO_DATE_FROM", "DEMO_DATE_TO"},
                                        {"EXCHANGE_INDICATOR", "EXCHANGE_DATE_FROM", "EXCHANGE_DATE_TO"}};
        QCheckBox *boxes[3] = {chkShowroom, chkDemo, chkExchange};
        for (int i = 0; i < 3; ++i) {
            // Presence counts, not content: a non-empty indicator ticks the box whatever its text,
            // while null or an empty text clears it.
            boxes[i]->setChecked(!value(programmes[i][0]).isNull() &&
                                 !value(programmes[i][0]).toString().isEmpty());
            for (int d = 0; d < 2; ++d) {
                // Column 0 of the table is the indicator, hence 1 + d: for i = 1 and d = 1 this
                // reads DEMO_DATE_TO. A missing or unreadable value gives an invalid date, which
                // becomes NoDate so that the editor is reset.
                const QDate day = value(programmes[i][1 + d]).toDateTime().date();
                deProgram[i][d]->SetDate(day.isValid() ? qiro::ToDateTime(day) : NoDate);
            }
        }
        mImpCcMemo->setPlainText(value("IMP_CC_MEMO").toString());
        nsLoad(*mem_series, reply, "SERIES");
        nsLoad(*mem_extras, reply, "EXTRAS");
        nsLoad(*mem_reserving, reply, "RESERVING");
        nsLoad(*mem_locations, reply, "LOCATIONS");
        nsLoad(*mem_transports, reply, "TRANSPORTS");
        // Claims are requested for statuses below 4 only. From 4 on the set is closed instead,
        // otherwise the grid would still list the claims of the vehicle viewed before.
        if (status < 4) {
            QVariant document;
            JsonNewObject(document);
            JsonPut(document, QStringLiteral("pncar_basic_data_id"), vehicle);
            nsLoad(*qryClaims, PortalCall(QStringLiteral("connectclient.YRCNcarClaims"), {document}, false),
                   nullptr);
        } else {
            qryClaims->Close();
        }
    } catch (...) {
        // The wait window has to go before the error travels on, or it would stay up over the
        // message. The exception is rethrown unchanged, and the tab and button updates below are
        // skipped.
        HideConnectingWindow();
        throw;
    }
    HideConnectingWindow();
    // The finance company's side of a vehicle this dealer contracted.
    TYRC_Data_Mod *yrc = TYRC_Data_Mod::Instance();
    // Needs both the dealer's own customer ID on the vehicle and a status above 1. A vehicle the
    // dealer has merely reserved, with status 1, does not show the tab; with status 2 and the same
    // customer it does.
    const bool idp = yrc && CurrentValue("CUSTOMER_ID").toInt() == yrc->cus_id && status > 1;
    pcDetails->setTabVisible(pcDetails->indexOf(tsIdp), idp);
    if (idp && m_finCorpFrame) {
        TVhcDealSectionLoad load;
        load.basicDataId = vehicle;
        TVehicleSalesServices::LoadVhcDealSection(m_finCorpFrame, TVhcDealSectionKind::FinCorpCommunication,
                                                  load);
    }
    enableDetailButtons();
}

// Being enabled and being visible follow different rules. Both buttons are enabled for statuses 0
// and 1; the cancel button is also visible only if one of the loaded reservations is the user's.
// An own reservation on a vehicle with status 2 thus shows a disabled button.
void Tyrc_ncar_frm::enableDetailButtons()
{
    const bool row = SearchRowCount() > 0 && tvSearch->FocusedRowIndex() >= 0;
    const bool free = row && CurrentValue("CUSTOMER_STATUS_ID").toInt() < 2;
    btnReserveDetail->setEnabled(free);
    btnCancelReservation->setEnabled(free);
    bool own = false;
    TYRC_Data_Mod *yrc = TYRC_Data_Mod::Instance();
    // The null test sits in the loop condition, so without the data module no row is read and the
    // cancel button stays hidden.
    for (int r = 0; yrc && r < YrcRowCount(*mem_reserving); ++r)
        own = own || YrcRowValue(*mem_reserving, tvReserving, r, "DEALER_USR_ID").toInt() == yrc->userid;
    btnCancelReservation->setVisible(own);
}

// Moves the search grid's focus from the details page and reloads. A step beyond either end is
// ignored: with 5 rows and row 4 focused, a step of 1 gives 5 and nothing happens. The load is
// called directly because the page does not change.
void Tyrc_ncar_frm::MoveClick(int step)
{
    const int row = tvSearch->FocusedRowIndex() + step;
    if (row < 0 || row >= SearchRowCount())
        return;
    tvSearch->SetFocusedRowIndex(row);
    LoadNcarDetail();
}

// The key is saved first because the search reloads mem_search and moves its cursor to the first
// row. It searches with the criteria as they stand in the fields now, which may differ from those
// of the last search. If the vehicle no longer matches them, the focus stays where the reload put
// it and that row's details are loaded.
void Tyrc_ncar_frm::RefreshVehicle()
{
    const QString vehicle = CurrentValue("BASIC_DATA_ID").toString();
    SearchClick();
    for (int r = 0; r < SearchRowCount(); ++r)
        if (YrcRowValue(*mem_search, tvSearch, r, "BASIC_DATA_ID").toString() == vehicle) {
            tvSearch->SetFocusedRowIndex(r);
            break;
        }
    LoadNcarDetail();
}

// The status is not checked here: the importer decides and answers with an error code, unlike
// PrecontractClick, which tests the status before going on. The request names the vehicle by its
// order number, not by BASIC_DATA_ID.
void Tyrc_ncar_frm::ReserveClick()
{
    TYRC_Data_Mod *yrc = EnsureYrcDataModule() ? TYRC_Data_Mod::Instance() : nullptr;
    if (!yrc || SearchRowCount() == 0)
        return;
    if (AppMessageDlg(GetLangText(2060621, QStringLiteral("Tényleg lefoglalja a járművet ?")), mtConfirmation,
                      mbYes | mbNo) != mrYes)
        return;
    const QVariant reply =
        PortalCall(QStringLiteral("connectclient.YRCNCARReserve"),
                   {CurrentValue("OWN_ORDER_NUMBER").toString(), yrc->cus_id, yrc->userid});
    const QString error = JsonReadStr(reply, QStringLiteral("error"));
    // Adds the limit that was hit, taken from the same reply: a max_res_dealer of 5 appends " (5)"
    // to the text.
    const auto limit = [&reply](const char *member) {
        return QStringLiteral(" (%1)").arg(JsonReadInt(reply, QString::fromLatin1(member)));
    };
    QString message;
    if (error == u"no_order_number")
        message = GetLangText(2060622, QStringLiteral("Nem lett megtalálva az jármű !"));
    else if (error == u"bad_customer_status")
        message = GetLangText(2060623, QStringLiteral("Ebben az vevői státuszban nem lehet foglalni !"));
    else if (error == u"reserved_for_usr")
        message = GetLangText(2060624, QStringLiteral("Ezt a járművet márt foglalja !"));
    else if (error == u"no_free_1res_cus")
        message =
            GetLangText(2060625, QStringLiteral("Maximális rezerváció száma dealerre túl van lépve !")) +
            limit("max_res_dealer");
    else if (error == u"no_free_allres_usr")
        message =
            GetLangText(2060626, QStringLiteral("Maximális rezerváció száma értékesítőre túl van lépve !")) +
            limit("max_allres_usr");
    // An empty message means that none of the refusals above applied, and the window goes on to
    // show the vehicle's new state.
    if (!message.isEmpty()) {
        AppMessageDlg(message, mtWarning, mbOK);
        return;
    }
    RefreshVehicle();
}

// Deletes the logged-in user's own reservation, whichever row is focused in the reservation grid.
// It does nothing while the reservations are not loaded, so a vehicle's details have to be open
// first.
void Tyrc_ncar_frm::CancelReservationClick()
{
    TYRC_Data_Mod *yrc =
        mem_reserving->Active() && EnsureYrcDataModule() ? TYRC_Data_Mod::Instance() : nullptr;
    if (!yrc)
        return;
    int id = 0;
    // Stops at the first reservation of this user that has an ID. The row is focused before the
    // question so that the user sees which reservation is about to go. If none is found, id stays
    // 0 and the question is skipped.
    for (int r = 0; r < YrcRowCount(*mem_reserving) && id == 0; ++r)
        if (YrcRowValue(*mem_reserving, tvReserving, r, "DEALER_USR_ID").toInt() == yrc->userid) {
            tvReserving->SetFocusedRowIndex(r);
            id = YrcRowValue(*mem_reserving, tvReserving, r, "ID").toInt();
        }
    if (id == 0 || AppMessageDlg(GetLangText(2060630, QStringLiteral("Tényleg törtli a foglalást ?")),
                                 mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    PortalCall(QStringLiteral("connectclient.YRCNCARReserveDel"), {id});
    RefreshVehicle();
}

// Pre-contracts through the expected-sale entry rather than by a request of its own: the window
// must be saved for the action to count. The status checks run on the values of the last search,
// after the user has confirmed.
void Tyrc_ncar_frm::PrecontractClick()
{
    TYRC_Data_Mod *yrc = mem_search->Active() && EnsureYrcDataModule() ? TYRC_Data_Mod::Instance() : nullptr;
    if (!yrc || SearchRowCount() == 0)
        return;
    if (AppMessageDlg(GetLangText(2060627, QStringLiteral("Kéri előszerződtettni a járművet ?")),
                      mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    const int status = CurrentValue("CUSTOMER_STATUS_ID").toInt();
    if (status >= 2) {
        AppMessageDlg(
            GetLangText(2060628, QStringLiteral("Ebben az vevői státuszban nem lehet előszerződni !")),
            mtWarning, mbOK);
        return;
    }
    // Status 1 is a reserved vehicle, which only the reserving dealer may contract. With status 1
    // and CUSTOMER_ID 12, a dealer whose cus_id is 12 goes on and another is refused; status 0
    // skips this test.
    if (status == 1 && CurrentValue("CUSTOMER_ID").toInt() != yrc->cus_id) {
        AppMessageDlg(GetLangText(2060629, QStringLiteral("A járművet más dealer foglalja ! ")), mtWarning,
                      mbOK);
        return;
    }
    TExpectedSellReportEntry entry;
    entry.owner = this;
    entry.basicDataId = CurrentValue("BASIC_DATA_ID").toString();
    entry.preContract = true;
    entry.siteId = yrc->site_id;
    // True leads to a new search, since the vehicle's status and customer may have changed. False
    // covers leaving the entry without saving, and the user is told that the pre-contract did not
    // take place.
    if (TInterfacesServices::ShowExpectedSellReportEntry(entry))
        RefreshVehicle();
    else
        AppMessageDlg(
            QStringLiteral("Nevyplnili ste údaje očakávaného predaja, preto predzmluvnenie nie je možné !"),
            mtWarning, mbOK);
}

// Serves both the deal card and the bid. The importer first makes a temporary copy of the
// vehicle's data, told by "y" or "n" whether it is for a quotation; the order window then opens on
// the IDs it returns. For a quotation the bid follows once the order has a number.
void Tyrc_ncar_frm::TakeOverClick(bool quotation)
{
    if (SearchRowCount() == 0 || !EnsureYrcDataModule())
        return;
    // The importer's refusal (a model the own catalogue lacks or cannot order) is this
    // window's to tell, as its other requests are.
    QVariant reply;
    try {
        reply = PortalCall(
            QStringLiteral("connectclient.YRCCreateNCARBasicDatasTemp"),
            {CurrentValue("BASIC_DATA_ID").toString(), quotation ? QStringLiteral("y") : QStringLiteral("n")},
            false);
    } catch (const std::exception &e) {
        // The application's own exception carries its message as a QString; going through what()
        // and the local 8-bit encoding is left for other exceptions, where accented letters depend
        // on the platform's encoding.
        const auto *own = dynamic_cast<const Exception *>(&e);
        AppMessageDlg(Tdata_mod::ServerRefusalText(own ? own->Message() : QString::fromLocal8Bit(e.what())),
                      mtWarning, mbOK);
        return;
    }
    TNcarOrderFromBasicData order;
    order.owner = this;
    order.basicTypeId = JsonReadInt(reply, QStringLiteral("basic_type_id"));
    order.tempBasicDataHeadId = JsonReadInt(reply, QStringLiteral("head_id"));
    order.quotation = quotation;
    // The order of the tests matters: the order window has to run first, and the order number,
    // left unset above, can only be filled in by that call. A deal card ends here in either case,
    // and a bid without an order number has nothing to open.
    if (!OpenNcarOrderFromBasicData(order) || !quotation || order.ownOrderNumber.isEmpty())
        return;
    TNcarBidDetail bid;
    bid.owner = this;
    bid.orderIdText = order.ownOrderNumber;
    TVehicleSalesServices::OpenNcarBidDetail(bid);
}

// Asks before the request because the request itself creates the card; the second question is only
// about showing it. Answering no there leaves the new card in place.
void Tyrc_ncar_frm::UsedCardClick()
{
    if (SearchRowCount() == 0 || !EnsureYrcDataModule())
        return;
    if (AppMessageDlg(QStringLiteral("Prajete si založiť kartu jazdeného vozidla ?"), mtConfirmation,
                      mbYes | mbNo) != mrYes)
        return;
    // As the deal-card take-over, without the wait window: the question before it and the
    // one after it are what the user sees.
    const QVariant reply = PortalCall(QStringLiteral("connectclient.YRCCreateUCARBasicDatas"),
                                      {CurrentValue("BASIC_DATA_ID").toString()}, false);
    // No number in the reply means there is no card to offer, so the method ends without the
    // second question.
    const QString number = JsonReadStr(reply, QStringLiteral("own_order_number"));
    if (number.isEmpty())
        return;
    if (AppMessageDlg(QStringLiteral("Vznikla karta ") + number +
                          QStringLiteral(". Prajete si ju zobraziť ?"),
                      mtConfirmation, mbYes | mbNo) == mrYes)
        TVehicleSalesServices::OpenUsedVehicleCard(this, number);
}

// Picks one entry of a specification list in a modal window. It returns true when text and id were
// set by the user's choice and false when nothing was chosen, in which case both are left
// unchanged. The kind is checked first because it indexes the table below.
bool ChooseNcarSpec(Tyrc_ncar_frm *stock, int kind, int brandId, QString &text, int &id, const QString &model)
{
    if (!stock || kind < Tyrc_ncar_frm::skModel || kind > Tyrc_ncar_frm::skColor || !EnsureYrcDataModule())
        return false;
    // Indexed by the kind itself, so two blank rows pad the start and the model row is expected at
    // index 2, the colours at 7. A kind added or reordered in TSpecKind needs the same change
    // here. modelShown makes the model column visible for lists where the entries differ by model.
    static const struct
    {
        const char *method, *member;
        int textId;
        const char *caption;
        bool modelShown;
    } kinds[8] = {{},
                  {},
                  {"YRCNCARLoadModels", "MODELS", 2060208, "Model", false},
                  {"YRCNCARLoadModelYears", "MODEL_YEARS", 2060209, "Modell év", true},
                  {"YRCNCARLoadTypes", "TYPES", 2060210, "Felszereltség", true},
                  {"YRCNCARLoadDesigns", "DESIGNS", 2060211, "Kivitel", false},
                  {"YRCNCARLoadMotors", "MOTORS", 2060212, "Motortípus", false},
                  {nullptr, "COLORS", 0, "Farba", false}};
    const auto &k = kinds[kind];
    // Declared before the source and the window on purpose: locals are destroyed in reverse order,
    // so the window with its grid goes first, then the source, then the rows they display.
    TZRpcClientDBDataset list;
    // The colours' row has no method name, so its name is supplied here and the null pointer in
    // the table is not read for that kind.
    const QString method = QStringLiteral("connectclient.") +
                           QLatin1String(kind == Tyrc_ncar_frm::skColor ? "YRCNCARLoadColors" : k.method);
    // The models depend on the brand alone; the other lists, colours included, also get the model
    // text. The number of parameters therefore differs between the methods.
    const QVariantList params =
        kind == Tyrc_ncar_frm::skModel ? QVariantList{brandId} : QVariantList{brandId, model};
    nsLoad(list, PortalCall(method, params), k.member);
    TDataSource source;
    source.SetDataSet(&list);
    TZForm w(QApplication::activeWindow());
    w.SetName(QStringLiteral("yrc_ncar_spec_frm"));
    // The colours' picker keeps its caption in every language.
    w.setWindowTitle(k.textId ? GetLangText(k.textId, QString::fromUtf8(k.caption))
                              : QString::fromUtf8(k.caption));
    md::TRegisterColumn name = YrcColumn("DESCRIPTION", 2060245, "Megnevezés");
    name.sorted = true;
    TZcxGridDBTableView *view =
        nsGrid(&w, "tvSpec", {YrcColumn("MODEL", 2060208, "Modell", k.modelShown), name}, &source);
    TZButton *ok = WsButton(&w, "btnOk", 2060070, QStringLiteral("Ok"));
    TZButton *cancel = WsButton(&w, "btnCancel", 2060071, QStringLiteral("Cancel"));
    // Makes Enter take the focused entry, matching a double click on a row.
    ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(&w);
    layout->addWidget(nsGridWidget(view), 1);
    layout->addLayout(buttons);
    w.resize(420, 480);
    QObject::connect(ok, &QPushButton::clicked, &w, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &w, &QDialog::reject);
    QObject::connect(view, &QAbstractItemView::doubleClicked, &w, &QDialog::accept);
    // The given entry, else the first whose name starts with the typed text.
    const int rows = YrcRowCount(list);
    // With neither an ID nor a text the first row stays focused. For id 0 and the text "oc", rows
    // "Fabia" and "Octavia" give focus 1, as case is ignored. A positive id that is not in the
    // list falls back to the first row without trying the text. An empty list gives -1 and no
    // focus is set.
    int focus = rows > 0 ? 0 : -1;
    for (int r = 0; r < rows; ++r) {
        const bool match = id > 0 ? YrcRowValue(list, view, r, "ID").toInt() == id
                                  : !text.isEmpty() && YrcRowValue(list, view, r, "DESCRIPTION")
                                                           .toString()
                                                           .startsWith(text, Qt::CaseInsensitive);
        if (match) {
            focus = r;
            break;
        }
    }
    if (focus >= 0)
        view->SetFocusedRowIndex(focus);
    if (w.exec() != QDialog::Accepted)
        return false;
    // Accepting an empty list counts as choosing nothing: the criterion is emptied and true is
    // returned, so ChooseSpec writes the cleared values back.
    if (rows == 0) {
        id = 0;
        text.clear();
        return true;
    }
    id = YrcCurrentValue(list, view, "ID").toInt();
    text = YrcCurrentValue(list, view, "DESCRIPTION").toString();
    return true;
}

// The window lives on the stack for the length of the modal run. A failure while loading the
// lookups is shown and the window is not opened; if the importer's data module is not available,
// the function returns without a message of its own.
void ShowYrcNcarStock(QWidget *owner)
{
    Tyrc_ncar_frm w(owner);
    try {
        if (!w.LoadLookups())
            return;
    } catch (const std::exception &e) {
        WsShowError(&w, e);
        return;
    }
    w.exec();
}
