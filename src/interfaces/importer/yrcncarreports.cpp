/*
 * Builds and runs the importer's three vehicle sales reports, and lends its filter, dataset and
 * call helpers to other importer windows. One form class serves all three reports: its Kind
 * decides which filters, columns, buttons and server methods are used. Search packs the filters
 * into a JSON document, sends it through the portal connection and loads the reply into a grid of
 * vehicles and a grid of heads. Send, take over, give back and edit act on the server, and after a
 * success they run the search again, returning to the same vehicle. The current row of the vehicle
 * grid is the shared state behind edit, give back, card and claims. The SellCC report has its own
 * entry window, derived from the ordinary one and extended with a remark.
 */
#include "interfaces/importer/yrcncarreports.h"

#include "base/clock.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "interfaces/common/interfacesservices.h"
#include "interfaces/importer/yrcgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/portalconnection.h"
#include "workshop/wsdata.h"

#include <QFormLayout>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace md = qiro::masterdata;
using qiro::interfaces::TYrcNcarReportCriteria;
using qiro::workshop::WsAsk;
using qiro::workshop::WsButton;
using qiro::workshop::WsShowError;

namespace {

// Tells an importer installation from a dealer's by the SYSTEM_TYPE parameter, where 4 is the
// importer. Without a data module the answer is false, so the windows then take their dealer form.
bool nrImporter()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4;
}

// False without a data module as well, which leaves the vehicle card button disabled.
bool nrNcarModule()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QStringLiteral("active_ncar_module"));
}

// A null edit gives an invalid QDate, the same value nrRowDay gives for a missing date.
QDate nrDay(TZDateEdit *edit)
{
    return edit ? qiro::ToOptionalQDate(edit->Date()) : QDate();
}

// A date of a report row, whatever form the reply gave it.
QDate nrRowDay(const QVariant &v)
{
    // The time of day is dropped here, so two moments of one day compare as equal days.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    // Text is cut to its first ten characters before parsing: "2024-03-05T10:30:00" becomes
    // "2024-03-05" and gives 5 March 2024. Empty or other text gives an invalid date, which
    // btn_sendClick treats as a missing one.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

TZDateEdit *nrDateEdit(QWidget *parent, const char *name)
{
    auto *e = new TZDateEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// Used for the order number and the VIN; both are limited to 20 characters as they are typed.
QLineEdit *nrEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(20);
    return e;
}

} // namespace

// Adds one caption, two date edits and a preset button to a grid row and hands the new widgets
// back through the reference parameters. The owner becomes the Qt parent and so deletes them. The
// label is returned so that the caller can hide it together with the edits.
QLabel *AddYrcDateRange(QWidget *owner, QGridLayout *grid, int row, const TYrcDateRangeNames &names,
                        TZDateEdit *&from, TZDateEdit *&to, TZButton *&button, QCheckBox **chk, int &preset)
{
    auto *label = new QLabel(GetLangText(names.textId, QString::fromUtf8(names.caption)), owner);
    from = nrDateEdit(owner, names.from);
    to = nrDateEdit(owner, names.to);
    button = WsButton(owner, names.button, 0, QStringLiteral("&---"));
    grid->addWidget(label, row, 0);
    grid->addWidget(from, row, 1);
    grid->addWidget(to, row, 2);
    grid->addWidget(button, row, 3);
    // A null chk means a range that cannot be marked as not given. names.chk is read inside this
    // branch alone, so the caller may leave it null too.
    if (chk) {
        *chk = new QCheckBox(GetLangText(2002750, QStringLiteral("Nincs megadva")), owner);
        (*chk)->setObjectName(QLatin1String(names.chk));
        grid->addWidget(*chk, row, 4);
    }
    // Plain copies of the pointers for the click handler, which runs long after this function has
    // returned.
    TZDateEdit *f = from, *t = to;
    // The preset is captured by reference so that the dialog's choice is still there at the next
    // click. The caller's variable must therefore live as long as the button; a member such as
    // m_presets does, a local variable would not.
    QObject::connect(button, &QPushButton::clicked, owner, [label, f, t, &preset] {
        ShowDateIntervalDialog(label->text().remove(u'&'), f, t, preset);
    });
    return label;
}

// Creates the dealer, order number and VIN filters and returns their layout without a parent; the
// caller has to add it to its own layout. The sites source is handed to the combo box as a
// pointer, so it must outlive that box or be detached first.
QFormLayout *AddYrcVehicleFilters(QWidget *owner, TDataSource *sites, QLabel *&siteLabel,
                                  TZDBLookupComboBox *&site, QLineEdit *&orderNo, QLineEdit *&vin)
{
    siteLabel = new QLabel(GetLangText(2050159, QStringLiteral("Dealer")), owner);
    site = new TZDBLookupComboBox(owner);
    site->SetName(QStringLiteral("dbc_site"));
    // The key chosen here is what FillYrcVehicleCriteria passes on as the customer id; SITE_NAME
    // is the text the user sees.
    site->SetKeyField(QStringLiteral("CUS_ID"));
    site->SetListField(QStringLiteral("SITE_NAME"));
    site->SetListSource(sites);
    orderNo = nrEdit(owner, "eOrderNo");
    vin = nrEdit(owner, "e_vin");
    auto *form = new QFormLayout;
    form->addRow(siteLabel, site);
    form->addRow(GetLangText(2060444, QStringLiteral("Rendelés száma")), orderNo);
    form->addRow(GetLangText(1001425, QStringLiteral("Alvázszám")), vin);
    return form;
}

// Copies the filters shared by the reports into the criteria. Without a YRC data module the two
// remote ids keep the values the structure came with. The site key is taken over even where the
// combo box is hidden, as it is for a dealer.
void FillYrcVehicleCriteria(qiro::interfaces::TYrcNcarReportCriteria &c, bool importer,
                            const TZDBLookupComboBox *site, const QLineEdit *orderNo, const QLineEdit *vin)
{
    c.orderNo = orderNo->text();
    c.vin = vin->text();
    c.importer = importer;
    c.customerId = site->KeyValue();
    if (TYRC_Data_Mod *yrc = TYRC_Data_Mod::Instance()) {
        c.remoteCustomerId = yrc->cus_id;
        c.remoteUserId = yrc->userid;
    }
}

// Must be called before the dataset is reloaded, because it reads the id from the rows still
// loaded. An empty result means there was no row or no focus, and YrcLoadKeepingVehicle then goes
// to the first row.
QString YrcKeptVehicle(const TZRpcClientDBDataset &set, const TZcxGridDBTableView *view)
{
    return YrcRowCount(set) > 0 && view->FocusedRowIndex() >= 0
               ? YrcCurrentValue(set, view, "basic_data_id").toString()
               : QString();
}

// Replaces the rows and restores the focus by vehicle id instead of by row number, since the new
// result may be longer, shorter or in another order. A vehicle that was in row 7 and now stands in
// row 3 is focused in row 3.
void YrcLoadKeepingVehicle(TZRpcClientDBDataset &set, TZcxGridDBTableView *view, const QVariant &rows,
                           const QString &key)
{
    set.Close();
    set.LoadJsonResult(rows);
    // Back on the vehicle the user was on; the first row when it is gone.
    int focus = 0;
    // The rows are counted in the view after loading, so the index found can be passed straight to
    // SetFocusedRowIndex. If a vehicle has several rows, the first one wins.
    for (int r = 0; !key.isEmpty() && r < view->RowCount(); ++r)
        if (YrcRowValue(set, view, r, "basic_data_id").toString() == key) {
            focus = r;
            break;
        }
    // An empty result has no row 0 to focus.
    if (view->RowCount() > 0)
        view->SetFocusedRowIndex(focus);
}

// Fills the dealer list. A failure is shown and goes no further, so a window calling this from its
// constructor still opens, just without new entries in the list.
void LoadYrcSites(QWidget *owner, TZRpcClientDBDataset &sites, const QVariantList &params)
{
    try {
        sites.LoadJsonResult(
            PortalCall(QStringLiteral("connectserver.YRCUserManagementGetSites"), params, false));
    } catch (const std::exception &e) {
        WsShowError(owner, e);
    }
}

// Turns name and value pairs into one JSON object, the form in which the report calls take their
// parameters. An empty list gives an empty object.
QVariant YrcDocument(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    QVariant d;
    JsonNewObject(d);
    for (const auto &[name, value] : values)
        JsonPut(d, QLatin1String(name), value);
    return d;
}

// Calls a method on the given session or, when that is null, on the application's. Errors go to
// the caller as exceptions, unlike RunYrcCall, which shows them itself.
QVariant CallOnSession(TZRpcClientDBSession *session, const QString &method, const QVariantList &params,
                       bool wait)
{
    if (!session) {
        Tdata_mod *dm = Tdata_mod::Instance();
        session = dm ? dm->GetAppSession() : nullptr;
    }
    // Checked before the waiting window appears, so this exception cannot leave it on the screen.
    if (!session)
        throw std::runtime_error("No application session");
    if (wait)
        ShowConnectingWindow();
    // The waiting window has to be hidden on both ways out: after the reply and before an
    // exception travels on.
    try {
        const QVariant reply = session->Call(method, params);
        if (wait)
            HideConnectingWindow();
        return reply;
    } catch (...) {
        if (wait)
            HideConnectingWindow();
        // A bare throw passes on the same exception object, so callers can still catch it by its
        // real type.
        throw;
    }
}

// For calls whose reply does not matter: it is discarded and the result only tells success from
// failure. On false the user has already been shown the error, so callers need no message of their
// own.
bool RunYrcCall(QWidget *owner, const QString &method, const QVariantList &params, bool wait)
{
    try {
        PortalCall(method, params, wait);
    } catch (const std::exception &e) {
        WsShowError(owner, e);
        return false;
    }
    return true;
}

// Makes the check usable outside this unit, where nrImporter cannot be reached.
bool YrcImporterInstallation()
{
    return nrImporter();
}

// The role is read once, here, and decides visibility and default filters for the life of the
// window. Widgets are created per kind: Expected gets no date filters and Sell alone gets the
// vehicle type group, so code touching them must check the kind or the pointer first.
TYrcNcarReportForm::TYrcNcarReportForm(Kind kind, QWidget *owner)
    : TZForm(owner), m_kind(kind), m_importer(nrImporter()),
      m_items(std::make_unique<TZRpcClientDBDataset>()), m_heads(std::make_unique<TZRpcClientDBDataset>()),
      m_sites(std::make_unique<TZRpcClientDBDataset>()), m_itemSource(std::make_unique<TDataSource>()),
      m_headSource(std::make_unique<TDataSource>()), m_siteSource(std::make_unique<TDataSource>())
{
    SetName(FormName());
    const bool expected = kind == Kind::Expected, sell = kind == Kind::Sell;
    if (sell)
        setWindowTitle(GetLangText(2060442, QStringLiteral("UGK értékesítés riport importőnek")));
    else if (expected)
        setWindowTitle(GetLangText(2060493, QStringLiteral("UGK Várható lejelentések riport")));
    else
        setWindowTitle(GetLangText(2060591, QStringLiteral("Cégi járművek értékesítése riport")));
    // Each source is tied to its dataset before the views and the combo box are built on it.
    m_itemSource->SetDataSet(m_items.get());
    m_headSource->SetDataSet(m_heads.get());
    m_siteSource->SetDataSet(m_sites.get());

    auto *filters = new QGridLayout;
    // Shared by reference with the lambda below, which raises it after each use; the four date
    // filters land in rows 0 to 3.
    int row = 0;
    // One date filter on the next row of the grid, with its own remembered preset.
    const auto range = [this, filters, &row](int textId, const char *caption, TZDateEdit *&from,
                                             TZDateEdit *&to, const char *fromName, const char *toName,
                                             TZButton *&button, const char *buttonName, QCheckBox **chk,
                                             const char *chkName, int preset) {
        return AddYrcDateRange(this, filters, row++, {textId, caption, fromName, toName, buttonName, chkName},
                               from, to, button, chk, m_presets[preset]);
    };
    // The last argument of each call is that filter's own slot in m_presets, 0 to 3. Two filters
    // with the same slot would overwrite each other's remembered preset.
    if (!expected) {
        range(2060443, "Dealerre számlázva", de_from, de_to, "de_from", "de_to", rb_date, "rb_date", nullptr,
              nullptr, 0);
        range(2060445, "Adatok lezárása", de_report_from, de_report_to, "de_report_from", "de_report_to",
              btnDateReport, "btnDateReport", &chk_report, "chk_report", 1);
        // This label is kept because the whole filter, caption included, is hidden from dealers
        // further down.
        lbl_finalized = range(2060446, "Adatok átvétele", de_finalized_from, de_finalized_to,
                              "de_finalized_from", "de_finalized_to", btn_date_finalize, "btn_date_finalize",
                              &chk_finalized, "chk_finalized", 2);
        range(2204210, "Lejelentés", de_RetailDateForm, de_RetailDateto, "de_RetailDateForm",
              "de_RetailDateto", btnRetailDate, "btnRetailDate", &chk_RetailDate, "chk_RetailDate", 3);
    }
    QFormLayout *numbers =
        AddYrcVehicleFilters(this, m_siteSource.get(), lbl_site, dbc_site, eOrderNo, e_vin);
    btnSearch = WsButton(this, "btnSearch", 1000038, QStringLiteral("Search"));
    auto *top = new QHBoxLayout;
    top->addLayout(filters);
    top->addLayout(numbers);
    if (sell) {
        rgVehicleType = new TZRadioGroup(this);
        rgVehicleType->setObjectName(QStringLiteral("rgVehicleType"));
        rgVehicleType->SetItems({GetLangText(1000720, QStringLiteral("Új jármű")),
                                 GetLangText(1008290, QStringLiteral("Használt jármű")),
                                 GetLangText(1000333, QStringLiteral("Všetky"))});
        // Room for a title and three options one below the other: 32 + 3 * 24 = 104 pixels.
        rgVehicleType->setMinimumHeight(32 + 3 * 24);
        // Starts on the third option, all vehicles, which SearchDocument sends as type 3.
        rgVehicleType->SetItemIndex(2);
        top->addWidget(rgVehicleType);
    }
    top->addWidget(btnSearch, 0, Qt::AlignBottom);
    top->addStretch(1);

    // The heads the rows were closed into.
    auto *headBox = new TZGroupBox(this);
    // For expected sales the heads are confirmations, for the other two kinds they are closings;
    // the title and the column captions follow that.
    headBox->setTitle(expected ? GetLangText(2060640, QStringLiteral("Potvrdené údaje"))
                               : GetLangText(2060445, QStringLiteral("Adatok lezárása")));
    cx_gridHeads = new TZcxGrid(headBox);
    cx_gridHeads->setObjectName(QStringLiteral("cx_gridHeads"));
    QList<md::TRegisterColumn> headColumns{YrcColumn("site_name", 2050159, "Dealer")};
    if (expected)
        headColumns << YrcColumn("create_date", 2060641, "Potvrdené")
                    << YrcColumn("user_name", 2060642, "Potvrdil");
    else
        headColumns << YrcColumn("create_date", 2060447, "Lezárva")
                    << YrcColumn("user_name", 2060448, "Lezárta")
                    << YrcColumn("itemscount", 2060484, "Menyi");
    tvHeads = md::CreateRegisterView(cx_gridHeads, headColumns, m_headSource.get());
    tvHeads->setObjectName(QStringLiteral("tvHeads"));
    auto *headLayout = new QVBoxLayout(headBox);
    headLayout->addWidget(cx_gridHeads);
    headBox->setMaximumWidth(420);

    QList<md::TRegisterColumn> columns{
        YrcColumn("site_name", 2050159, "Dealer"),       YrcColumn("order_no", 2060444, "Rendelés száma"),
        YrcColumn("vin", 1001425, "Alvázsám"),           YrcColumn("model", 1000696, "Model"),
        YrcColumn("model_year", 2060449, "Árlista"),     YrcColumn("design", 1004517, "Kivitel"),
        YrcColumn("car_type", 1000704, "Felszereltség"), YrcColumn("motor", 2060212, "Motortípus")};
    if (expected) {
        columns << YrcColumn("Color", 2060217, "Szín")
                << YrcColumn("customer_status_name", 2060643, "Zákaznícky status")
                << YrcColumn("perform_date", 2060450, "Számlázva dealerre")
                << YrcColumn("SALESMAN_USR_NAME", 2060644, "Predajca")
                << YrcColumn("GATE_RELEASE_DATE", 2060645, "Dátum ukončenia výroby")
                << YrcColumn("EXPECTED_ARRIVAL_DATE", 2205507, "Várható beérkezés dátum")
                << YrcColumn("VHC_LOCATION_NAME", 2060646, "Umiestnenie")
                << YrcColumn("program_name", 2060451, "Program")
                << YrcColumn("dlr_customer_status_name", 2060647, "Dealerov zákaznícky status")
                << YrcColumn("dlr_vegszerzodes_date", 2060648, "Dátum zmluvy")
                << YrcColumn("dlr_expected_release_date", 2060649, "Očakávaný retail")
                << YrcColumn("dlr_expected_release_memo", 1000044, "Poznámka");
    } else {
        columns << YrcColumn("color", 2060217, "Szín")
                << YrcColumn("perform_date", 2060450, "Számlázva dealerre")
                << YrcColumn("program_name", 2060451, "Program")
                << YrcColumn("cus_inv_number", 2060452, "Számlaszám ügyfélre")
                << YrcColumn("cus_inv_date", 2060453, "Ügyfélre számla dátuma")
                << YrcColumn("retail_date", 2204210, "Lejelentés");
        // The remark for the other dealers belongs to SellCC, whose entry window is the one that
        // edits it.
        if (kind == Kind::SellCC)
            columns << YrcColumn("imp_cc_memo", 2060602, "Megjegyzés többi dealernek");
        columns << YrcColumn("cus_inv_car_value", 2060454, "Számlázott jármű értéke")
                << YrcColumn("cus_inv_accesrs_value", 2060455, "Számlázott tartozék értéke")
                << YrcColumn("cus_firm_name", 2060456, "Vevő jogi formája")
                << YrcColumn("cus_sale_type_name", 2060432, "Vevo finanszírozás típusa")
                << YrcColumn("report_date", 2060457, "Adat lezárás dátuma")
                << YrcColumn("report_user", 2060458, "Lezárta")
                << YrcColumn("finalize_date", 2060459, "Adat átvétel dátuma", m_importer)
                << YrcColumn("finalize_user", 2060460, "Adatokat átvette", m_importer);
    }
    cx_grid = new TZcxGrid(this);
    cx_grid->setObjectName(QStringLiteral("cx_grid"));
    cx_gridTV1 = md::CreateRegisterView(cx_grid, columns, m_itemSource.get());
    cx_gridTV1->setObjectName(QStringLiteral("cx_gridTV1"));
    auto *lists = new QHBoxLayout;
    lists->addWidget(headBox);
    lists->addWidget(cx_grid, 1);

    btn_exit = WsButton(this, "btn_exit", 1005022, QStringLiteral("&Kilép"));
    btn_send = WsButton(this, "btn_send", expected ? 2060494 : 2060461,
                        expected ? QStringLiteral("Adatok jóváhagyása")
                                 : QStringLiteral("Lezárás/Adat küldés imporőrnek"));
    btnFinilize = WsButton(this, "btnFinilize", 2060462, QStringLiteral("Adat átvétel a jármű kartonokra"));
    btnEdit = WsButton(this, "btnEdit", 1000033, QStringLiteral("&Módosít"));
    btnShowCard = WsButton(this, "btnShowCard", 2205255, QStringLiteral("Jármű karton"));
    btnBackToDealer = WsButton(this, "btnBackToDealer", 2060538, QStringLiteral("Dealernek vissza"));
    btnClaims = WsButton(this, "btnClaims", 2301004, QStringLiteral("Jármű visszaigénylések"));
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {btn_send, btnFinilize, btnBackToDealer, btnEdit, btnShowCard, btnClaims})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btn_exit);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(lists, 1);
    main->addLayout(buttons);
    resize(1300, 700);

    // Who sees what: the importer chooses the dealer and takes the data over; a dealer
    // closes and sends its own rows.
    lbl_site->setVisible(m_importer);
    dbc_site->setVisible(m_importer);
    btn_send->setVisible(!m_importer);
    // Expected sales have no take-over step; btnFinilizeClick returns at once for that kind as
    // well.
    btnFinilize->setVisible(m_importer && !expected);
    btnBackToDealer->setVisible(m_importer && sell);
    btnClaims->setVisible(sell);
    // The widgets used in this block were not created for Expected, so the check also keeps their
    // pointers from being used.
    if (!expected) {
        for (QWidget *w : std::initializer_list<QWidget *>{lbl_finalized, de_finalized_from, de_finalized_to,
                                                           btn_date_finalize, chk_finalized})
            w->setVisible(m_importer);
        // The default search differs by role. A dealer starts with the closing date marked as not
        // given, the importer with the take-over date marked so and the closing date limited to
        // the last 30 days. Opened on 31 March, the importer's range runs from 1 March to 31
        // March.
        chk_report->setChecked(!m_importer);
        chk_finalized->setChecked(m_importer);
        if (m_importer) {
            const QDate today = qiro::ClockToday();
            de_report_from->SetDate(qiro::ToDateTime(today.addDays(-30)));
            de_report_to->SetDate(qiro::ToDateTime(today));
        }
    }
    // Read once when the window is built; a later change of the module flag shows in the next
    // window.
    btnShowCard->setEnabled(nrNcarModule());

    // Comes after resize and after the columns exist, so a stored size can replace the default one
    // and the stored layout has a view to apply to.
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
        crm->LoadFormDimensions(this, false, FormName());
        crm->LoadGridLayout(LayoutName(), cx_gridTV1);
    }
    // A dealer does not see the combo box, so the call is spared. Expected asks for the list with
    // the extra parameter "y", the other kinds with none.
    if (m_importer)
        LoadYrcSites(this, *m_sites, expected ? QVariantList{QStringLiteral("y")} : QVariantList{});

    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(btn_send, &QPushButton::clicked, this, [this] { btn_sendClick(); });
    connect(btnFinilize, &QPushButton::clicked, this, [this] { btnFinilizeClick(); });
    connect(btnBackToDealer, &QPushButton::clicked, this, [this] { btnBackToDealerClick(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { btnEditClick(); });
    // A double click on a row does the same as the edit button, including the check for a current
    // row.
    connect(cx_gridTV1, &QAbstractItemView::doubleClicked, this, [this] { btnEditClick(); });
    connect(btnShowCard, &QPushButton::clicked, this, [this] { btnShowCardClick(); });
    connect(btnClaims, &QPushButton::clicked, this, [this] { btnClaimsClick(); });
    // Leaves through done, which stores the size and the grid layout.
    connect(btn_exit, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Defined here, where the dataset and data source types are complete; a unique_ptr needs the
// complete type to delete what it owns.
TYrcNcarReportForm::~TYrcNcarReportForm() = default;

// Names the window and is also the key under which its size is loaded and saved. Changing one of
// these texts would cut users off from the size they have stored. It depends on m_kind, which is
// set before the constructor body calls this.
QString TYrcNcarReportForm::FormName() const
{
    switch (m_kind) {
    case Kind::Expected:
        return QStringLiteral("yrc_car_expected_sell_report");
    case Kind::SellCC:
        return QStringLiteral("yrc_car_sell_cc_report_frm");
    default:
        return QStringLiteral("yrc_car_sell_report_frm");
    }
}

// The key of the grid layout, separate for each kind because their columns differ. The constructor
// loads with it and done saves with it, so both have to go on using this method.
QString TYrcNcarReportForm::LayoutName() const
{
    switch (m_kind) {
    case Kind::Expected:
        return QStringLiteral("IMP_NCAR_EXPE_SELL");
    case Kind::SellCC:
        return QStringLiteral("IMP_Ncar_sell_cc_report");
    default:
        return QStringLiteral("IMP_NCAR_SELL_REPORT");
    }
}

// Both parts matter: a loaded grid may have no focused row, and then there is no vehicle to act
// on.
bool TYrcNcarReportForm::HasRows() const
{
    return YrcRowCount(*m_items) > 0 && cx_gridTV1->FocusedRowIndex() >= 0;
}

// Reads a field of the focused row. The click handlers call HasRows first, so that there is such a
// row.
QVariant TYrcNcarReportForm::Current(const char *field) const
{
    return YrcCurrentValue(*m_items, cx_gridTV1, field);
}

bool TYrcNcarReportForm::Run(const QString &method, const QVariantList &params)
{
    return RunYrcCall(this, method, params);
}

// Collects the filters as they stand at the moment of the call. Sending and taking over also call
// it, to get the vehicle type, so they use the option selected at the click and not the one of the
// last search.
QVariant TYrcNcarReportForm::SearchDocument() const
{
    TYrcNcarReportCriteria c;
    if (m_kind != Kind::Expected) {
        c.invoiced = {nrDay(de_from), nrDay(de_to), false};
        c.retail = {nrDay(de_RetailDateForm), nrDay(de_RetailDateto), chk_RetailDate->isChecked()};
        c.closed = {nrDay(de_report_from), nrDay(de_report_to), chk_report->isChecked()};
        c.finalized = {nrDay(de_finalized_from), nrDay(de_finalized_to), chk_finalized->isChecked()};
    }
    FillYrcVehicleCriteria(c, m_importer, dbc_site, eOrderNo, e_vin);
    // Option 0 becomes type 1, option 1 becomes 2, and anything else, including no selection,
    // becomes 3 for all. Kinds without the group leave the structure's own value in place.
    if (rgVehicleType)
        c.vehicleType = rgVehicleType->ItemIndex() == 0 ? 1 : rgVehicleType->ItemIndex() == 1 ? 2 : 3;
    return qiro::interfaces::NcarReportSearchDocument(m_kind, c, TFormatSettings::Current().ShortDateFormat);
}

void TYrcNcarReportForm::btnSearchClick()
{
    // Remembered before the call, while the old rows are still loaded.
    const QString kept = YrcKeptVehicle(*m_items, cx_gridTV1);
    const char *method = m_kind == Kind::Expected ? "connectclient.YRCDealerNcarExpectedSellReport"
                         : m_kind == Kind::SellCC ? "connectclient.YRCDealerNcarSellCCReport"
                                                  : "connectclient.YRCDealerNcarSellReport";
    QVariant reply;
    try {
        reply = PortalCall(QLatin1String(method), {SearchDocument()});
    } catch (const std::exception &e) {
        // The datasets have not been touched yet, so after a failed search the previous result
        // stays on the screen.
        WsShowError(this, e);
        return;
    }
    // One reply carries both lists: the vehicles under "items" and the closings or confirmations
    // under "heads". They are loaded together so that the two grids show the same state.
    YrcLoadKeepingVehicle(*m_items, cx_gridTV1, JsonReadVar(reply, QStringLiteral("items")), kept);
    m_heads->Close();
    m_heads->LoadJsonResult(JsonReadVar(reply, QStringLiteral("heads")));
    if (cx_gridTV1->isEnabled() && cx_gridTV1->isVisible())
        cx_gridTV1->setFocus();
}

// The dealer's step: confirms expected sales, or closes the rows and sends them to the importer.
// The request carries the customer and user ids and, for Sell, the vehicle type; neither the date
// filters nor the grid rows are sent.
void TYrcNcarReportForm::btn_sendClick()
{
    TYRC_Data_Mod *yrc = TYRC_Data_Mod::Instance();
    const int customer = yrc ? yrc->cus_id : 0, user = yrc ? yrc->userid : 0;
    if (m_kind == Kind::Expected) {
        if (!WsAsk(0, QStringLiteral("Prajete si potvrdiť údaje pre importéra ?")))
            return;
        // A contracted vehicle needs its contract date, and its expected retail date once
        // it has a location; the first row missing one stops the confirmation there.
        for (int r = 0; r < cx_gridTV1->RowCount(); ++r) {
            // Group rows hold no vehicle, and a status other than 2 needs no dates.
            if (cx_gridTV1->IsGroupRow(r) ||
                YrcRowValue(*m_items, cx_gridTV1, r, "dlr_customer_status").toInt() != 2)
                continue;
            const bool noContract =
                !nrRowDay(YrcRowValue(*m_items, cx_gridTV1, r, "dlr_vegszerzodes_date")).isValid();
            // The location decides whether the retail date is required. A row with status 2, a
            // contract date and no retail date passes while VHC_LOCATION_NAME is empty, but stops
            // the confirmation once a location is filled in.
            const bool noRetail =
                !nrRowDay(YrcRowValue(*m_items, cx_gridTV1, r, "dlr_expected_release_date")).isValid() &&
                !YrcRowValue(*m_items, cx_gridTV1, r, "VHC_LOCATION_NAME").toString().isEmpty();
            if (!noContract && !noRetail)
                continue;
            // Focused before the messages appear, so that the user sees which vehicle is meant and
            // can edit it right away. If both dates are missing, both messages follow one after
            // the other.
            cx_gridTV1->SetFocusedRowIndex(r);
            if (noContract)
                AppMessageDlg(QStringLiteral("Zadajte dátum zmluvy!"), mtWarning, mbOK);
            if (noRetail)
                AppMessageDlg(QStringLiteral("Zadajte očakávaný dátum retailu!"), mtWarning, mbOK);
            return;
        }
        if (Run(QStringLiteral("connectclient.YRCDealerNcarExpectedSellReportHeadWrite"),
                {YrcDocument({{"pcus_id", customer}, {"pusr_id", user}})}))
            btnSearchClick();
        return;
    }
    if (!WsAsk(2060473, QStringLiteral("Lezárja és elküldi a adatokat a imporornek ?")))
        return;
    // Sell is closed per vehicle type, so its document carries one more value; SellCC sends just
    // the two ids.
    const bool sent =
        m_kind == Kind::Sell
            ? Run(QStringLiteral("connectclient.YRCDealerNcarSellReportHeadWrite"),
                  {YrcDocument(
                      {{"pcus_id", customer},
                       {"pusr_id", user},
                       {"pvehicle_type", JsonReadInt(SearchDocument(), QStringLiteral("pvehicle_type"))}})})
            : Run(QStringLiteral("connectclient.YRCDealerNcarSellCCReportHeadWrite"),
                  {YrcDocument({{"pcus_id", customer}, {"pusr_id", user}})});
    if (sent)
        btnSearchClick();
}

// The importer's step: has the server take the closed data over to the vehicle cards. The call
// names no row, so the current vehicle plays no part; Sell passes the vehicle type and SellCC
// passes nothing.
void TYrcNcarReportForm::btnFinilizeClick()
{
    if (m_kind == Kind::Expected ||
        !WsAsk(2060474, QStringLiteral("Lezárja a adatokat és felírja a jármu kartonokra ?")))
        return;
    // Within this method the local variable hides the member function done.
    const bool done =
        m_kind == Kind::Sell
            ? Run(QStringLiteral("connectserver.YRCDealerNcarSellReportFinalize"),
                  {YrcDocument(
                      {{"pvehicle_type", JsonReadInt(SearchDocument(), QStringLiteral("pvehicle_type"))}})})
            : Run(QStringLiteral("connectserver.YRCDealerNcarSellCCReportFinalize"), {});
    if (done)
        btnSearchClick();
}

void TYrcNcarReportForm::btnBackToDealerClick()
{
    // Without a row there is no vehicle to give back.
    if (m_kind == Kind::Expected || !HasRows() ||
        !WsAsk(0, QStringLiteral("Prajete si vrátiť údaje dealerovi ?")))
        return;
    // Unlike sending and taking over, this concerns a single vehicle: the focused one, named by
    // its basic_data_id.
    const QString method = m_kind == Kind::Sell
                               ? QStringLiteral("connectserver.YRCDealerNcarSellReportBack")
                               : QStringLiteral("connectserver.YRCDealerNcarSellCCReportBack");
    if (Run(method, {YrcDocument({{"pncar_guid", Current("basic_data_id").toString()}})}))
        btnSearchClick();
}

// Copies the focused row into an entry structure and opens the entry window belonging to the kind.
// The structure holds its own values, so the window does not depend on the grid while it is open.
void TYrcNcarReportForm::btnEditClick()
{
    if (!HasRows())
        return;
    bool written = false;
    if (m_kind == Kind::Expected) {
        TExpectedSellReportEntry e;
        e.owner = this;
        e.mode = 1;
        e.basicDataId = Current("basic_data_id").toString();
        // An empty date arrives in the entry as an invalid QDate, whether the reply held a date, a
        // date with time or text.
        e.expectedReleaseDate = nrRowDay(Current("dlr_expected_release_date"));
        e.contractDate = nrRowDay(Current("dlr_vegszerzodes_date"));
        e.memo = Current("dlr_expected_release_memo").toString();
        e.vin = Current("vin").toString();
        e.ownOrderNumber = Current("order_no").toString();
        e.locationName = Current("VHC_LOCATION_NAME").toString();
        e.customerStatus = Current("customer_status").toString();
        e.siteId = Current("site_id").toInt();
        e.salesmanUserId = Current("contract_dealer_usr_id").toInt();
        e.manual = Current("manual").toString() == QLatin1String("y");
        e.dealerCustomerStatus = Current("dlr_customer_status").toString();
        written = TInterfacesServices::ShowExpectedSellReportEntry(e);
    } else {
        TSellReportEntry e;
        e.owner = this;
        e.mode = 1;
        e.reportRowId = Current("id").toInt();
        e.basicDataId = Current("basic_data_id").toString();
        e.invoiceDate = nrRowDay(Current("cus_inv_date"));
        e.invoiceNumber = Current("cus_inv_number").toString();
        e.retailDate = nrRowDay(Current("retail_date"));
        e.carValue = Current("cus_inv_car_value").toDouble();
        e.accessoriesValue = Current("cus_inv_accesrs_value").toDouble();
        // Index 0 is a real option, so a null field must not turn into 0 through toInt; -1 stands
        // for nothing chosen. The financing type below follows the same rule.
        e.customerTypeIndex = Current("cus_firm_flag").isNull() ? -1 : Current("cus_firm_flag").toInt();
        e.salesTypeIndex = Current("cus_sale_type").isNull() ? -1 : Current("cus_sale_type").toInt();
        e.specialProgramme =
            Current("special_program").toString() == QLatin1String("y") ? QStringLiteral("y") : QString();
        e.reportHeadId = Current("report_head_id").toInt();
        e.vin = Current("vin").toString();
        e.ownOrderNumber = Current("order_no").toString();
        e.customerStatus = Current("customer_status").toString();
        // The remark has no field in TSellReportEntry, so SellCC passes it beside the entry.
        written = m_kind == Kind::Sell ? TInterfacesServices::ShowSellReportEntry(e)
                                       : ShowCarSellCCReportInsUpd(e, Current("imp_cc_memo").toString());
    }
    // A cancelled entry leaves the grid as it is. After a write the search brings in the new
    // values and returns to the edited vehicle, provided it still matches the filters.
    if (written)
        btnSearchClick();
}

void TYrcNcarReportForm::btnShowCardClick()
{
    if (!HasRows())
        return;
    try {
        // The three kinds use the same server method; the last argument tells Expected from the
        // other two.
        ShowYrcReportedVehicleCard(this, nullptr, "YRCDealerNcarSellReportNcarDatas",
                                   Current("vin").toString(), Current("order_no").toString(),
                                   Current("customer_status").toInt(), m_kind == Kind::Expected);
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
}

void TYrcNcarReportForm::btnClaimsClick()
{
    // The button is hidden for the other kinds; the check keeps the rule for direct calls of this
    // method too.
    if (m_kind != Kind::Sell || !HasRows())
        return;
    TNcarClaimsRequest request;
    request.owner = this;
    request.mode = 1;
    request.basicDataId = Current("basic_data_id").toString();
    request.vin = Current("vin").toString();
    request.customerStatus = Current("customer_status").toString();
    request.ownOrderNumber = Current("order_no").toString();
    TInterfacesServices::ShowNcarClaims(request);
}

// Stores the size and layout before the base class ends the dialog, under the same two names the
// constructor loads them with. The result plays no part, so a cancelled window is stored as well.
void TYrcNcarReportForm::done(int result)
{
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
        crm->SaveFormDimensions(this, FormName(), true);
        crm->SaveGridLayout(LayoutName(), cx_gridTV1);
    }
    TZForm::done(result);
}

// The base constructor has already built the whole window; this one renames it, replaces the
// options of two groups and adds the remark box.
Tfrmcar_sell_cc_reportInsUpd::Tfrmcar_sell_cc_reportInsUpd(TZRpcClientDBSession *session, QWidget *owner)
    : Tfrmcar_sell_reportInsUpd(session, owner)
{
    SetName(QStringLiteral("frmcar_sell_cc_reportInsUpd"));
    // The legal forms side by side in one row, the financing types in another; their
    // texts are one translated list each.
    g_custype->SetItems(
        GetLangText(3000023, QStringLiteral("Magánszemély,Egyéni vállalkozó,Társas vállalkozás"))
            .split(u','));
    g_custype->SetColumns(3);
    rgrpSALES_TYPE->SetItems(
        GetLangText(1008059, QStringLiteral("Készpénz,Lízing,Hitel,Tartós bérlet")).split(u','));
    rgrpSALES_TYPE->SetColumns(4);
    // One row of options needs 32 + 24 = 56 pixels, against 104 for three options below each
    // other.
    for (TZRadioGroup *g : {g_custype, rgrpSALES_TYPE})
        g->setMinimumHeight(32 + 24);
    auto *memoBox = new TZGroupBox(this);
    memoBox->setTitle(GetLangText(2060602, QStringLiteral("Megjegyzés többi dealernek")));
    m_imp_cc_memo = new QPlainTextEdit(memoBox);
    m_imp_cc_memo->setObjectName(QStringLiteral("m_imp_cc_memo"));
    m_imp_cc_memo->setMaximumHeight(90);
    // Limits the remark to 2000 characters while it is being typed, so Save does no length check.
    md::LimitMemoLength(m_imp_cc_memo, 2000);
    auto *memoLayout = new QVBoxLayout(memoBox);
    memoLayout->addWidget(m_imp_cc_memo);
    // Above the "&Rendben" / "&Mégsem" row.
    if (auto *main = qobject_cast<QVBoxLayout *>(layout()))
        main->insertWidget(main->count() - 1, memoBox);
    resize(600, 660);
}

// Runs the base class's Load first, so that the locks set here have the last word over whatever it
// did to the same controls.
void Tfrmcar_sell_cc_reportInsUpd::Load(const TSellReportEntry &entry)
{
    Tfrmcar_sell_reportInsUpd::Load(entry);
    // The invoice data of a closed row stay as they were sent; the remark may change.
    const bool locked = entry.mode == 2 || entry.reportHeadId > 0;
    gbInvoiceDatas->SetSoftDisabled(locked);
    g_custype->SetSoftDisabled(locked);
    rgrpSALES_TYPE->SetSoftDisabled(locked);
    ce_cus_inv_car_value->setEnabled(!locked);
    ce_cus_inv_accesrs_value->setEnabled(!locked);
    // Locked in every mode: this window shows the retail data but does not let the user change
    // them. Save still sends the retail date as it was loaded.
    bgRetail->SetSoftDisabled(true);
}

void Tfrmcar_sell_cc_reportInsUpd::SetMemo(const QString &memo)
{
    m_imp_cc_memo->setPlainText(memo);
}

// Writes the complete row, locked values included, not just what was changed. On failure the error
// is shown and both m_saved and the row id stay as they were.
bool Tfrmcar_sell_cc_reportInsUpd::Save()
{
    TYRC_Data_Mod *yrc = TYRC_Data_Mod::Instance();
    const QVariant d =
        YrcDocument({{"pid", m_rowId},
                     {"pncar_basic_datas", m_basicDataId},
                     {"pcus_id", yrc ? yrc->cus_id : 0},
                     {"pusr_id", yrc ? yrc->userid : 0},
                     {"pcus_inv_date", qiro::interfaces::ReportDateText(nrDay(de_cus_inv_date))},
                     {"pcus_inv_number", e_cus_inv_number->text()},
                     {"pretail_date", qiro::interfaces::ReportDateText(nrDay(de_retail_date))},
                     {"pcus_inv_car_value", ce_cus_inv_car_value->Value()},
                     {"pcus_inv_accesrs_value", ce_cus_inv_accesrs_value->Value()},
                     {"pcus_firm_flag", g_custype->ItemIndex()},
                     {"pcus_sale_type", rgrpSALES_TYPE->ItemIndex()},
                     {"psort_date_format", TFormatSettings::Current().ShortDateFormat},
                     {"pvin", m_vin},
                     {"pimp_cc_memo", m_imp_cc_memo->toPlainText()}});
    const QString method = QStringLiteral("connectclient.YRCDealerNcarSellCCReportWrite");
    try {
        // Uses the session the window was given, or the portal connection when there is none. The
        // reply is the id of the written row; keeping it in m_rowId makes a further save from this
        // window send that id as pid.
        m_rowId = (m_session ? m_session->Call(method, {d}) : PortalCall(method, {d}, false)).toInt();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
    m_saved = true;
    return true;
}

// Opens the entry window modally and returns whether something was written, judged by Saved() and
// not by the dialog's result. Load and SetMemo have to come before exec, which does not return
// until the window is closed.
bool ShowCarSellCCReportInsUpd(TSellReportEntry &entry, const QString &memo)
{
    if (!EnsureYrcDataModule())
        return false;
    Tfrmcar_sell_cc_reportInsUpd w(entry.session, entry.owner ? entry.owner : QApplication::activeWindow());
    w.Load(entry);
    w.SetMemo(memo);
    w.exec();
    // The caller's entry gets the row id after a successful save alone; otherwise it keeps its old
    // value.
    if (w.Saved())
        entry.writtenRowId = w.RowId();
    return w.Saved();
}

namespace {

// Shared start of the three reports. The window lives on the stack, so it and its datasets are
// gone as soon as the modal run ends, and each opening starts with fresh filters.
template <class Window> void nrShow()
{
    // The reports go through the importer connection: nothing without its login.
    if (!EnsureYrcDataModule())
        return;
    Window window(QApplication::activeWindow());
    window.ShowModal();
}

} // namespace

void ShowCarSellReport()
{
    nrShow<Tyrc_car_sell_report_frm>();
}

void ShowCarExpectedSellReport()
{
    nrShow<Tyrc_car_expected_sell_report_frm>();
}

void ShowCarSellCCReport()
{
    nrShow<Tyrc_car_sell_cc_report_frm>();
}
