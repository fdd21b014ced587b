/*
 * Searches rental contracts by a wide set of filters, lists them with columns of the user's choice
 * and opens, creates or picks a contract from the list. The filter widgets and the project code
 * beside them hold the criteria: FilterDocument turns them into the document that Search sends to
 * the server, and SaveCriteria and LoadCriteria move them to and from stored sets by field number.
 * TakeRow copies the ids of the focused row into members, which the opening of a contract and the
 * callers of the window read. While code fills the fields, m_loading holds back the marks on the
 * filter tabs.
 */
#include "fleet/rental/facontractsearch.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/ztabfold.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "fleet/rental/faasset.h"
#include "fleet/rental/faborrowtype.h"
#include "fleet/rental/facontract.h"
#include "fleet/rental/fadatamod.h"
#include "masterdata/sites/brands.h"
#include "service/workshopservices.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "framework/sqlbuilders.h"
#include "shell/gridexportprint.h"
#include "shell/lookupadapters.h"
#include "shell/logindialog.h"
#include "shell/savedsearch.h"
#include "shell/neighbourservices.h"
#include "shell/searchfieldchoice.h"
#include "vehiclesales/common/columndefviews.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace qiro::fleet {

namespace {

// Saved searches are filed under this number. Saving, loading and the lookup of the default set
// pass the same one, so a change would cut the window off from the sets already stored.
constexpr int kFormId = 116;
// The user picker of each saved user field 315..320 (bid, reservation, contract, release,
// receive, billing).
constexpr int kUserOfSavedField[6] = {4, 0, 1, 2, 3, 5};
// First field numbers of the saved grid layout and of the shown columns. They lie above the single
// filter values, whose last block, the third site list, ends at 391 + 29 = 420, so a filter value
// cannot land on them.
constexpr int kLayoutRows = 500, kShownFields = 600;

// The captions are read as UTF-8 because the literals hold accented letters; field and object
// names are plain ASCII and go through Latin-1.
QString St(int id, const char *hungarian)
{
    return GetLangText(id, QString::fromUtf8(hungarian), true);
}

// A column with shown set belongs to the list FillFieldLists starts with. A stored set, the field
// dialog or chooser mode can replace that choice later.
TZColumnDef StDef(const char *field, const char *caption, int id, bool shown, quint8 align = 0)
{
    TZColumnDef d;
    d.FieldName = QString::fromLatin1(field);
    d.Caption = QString::fromUtf8(caption);
    d.CaptionId = id;
    d.Width = 100;
    d.DefaultChosen = shown;
    d.HeaderAlignment = align;
    return d;
}

// The lend states each current-state box stands for.
const QList<QList<int>> &StStates()
{
    // One entry for each box in the order of cb_now, so the index ties the two together. The box
    // for returned lends covers five states: with the first and the fifth box ticked,
    // FilterDocument sends 1, 5, 6, 7, 8, 11.
    static const QList<QList<int>> states = {{1}, {2}, {3}, {4}, {5, 6, 7, 8, 11}, {9}};
    return states;
}

// Indexed by the id of the checked button in rgrp_s_search_type, so the order must follow the one
// in which BuildLayout adds the buttons.
const char *const kSearchTypes[] = {"One_and_more", "All", "Not_all"};
// The position is the button id in rgrp_type and also the number ContractKindIndex returns: "K" is
// 2, the button "Szerződés". Reordering one side alone would send the wrong kind.
const char *const kBorrowKinds[] = {"I", "E", "K", "S"};

QString StStamp(TZDateEdit *date, QTimeEdit *time)
{
    // Without a valid date the result is empty and FilterDocument leaves the key out, so a time
    // alone makes no limit. In the Qt pattern MM is the month and mm the minutes, so the case of
    // the letters matters.
    const QDate d = ToOptionalQDate(date->Date());
    return d.isValid() ? QDateTime(d, time->time()).toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")) : QString();
}

// Captions in the order of the definitions, so an index into one list is an index into the other;
// SetShownFields relies on this.
QStringList StBuiltCaptions()
{
    QStringList out;
    for (const TZColumnDef &d : ContractSearchColumnDefs())
        out << BuildColumnDefCaption(d);
    return out;
}

} // namespace

// The columns the search can show. FieldName is what goes to the server and what a grid column is
// found by. The position counts too: SetChooserMode names its columns by index, so an entry put in
// the middle would shift that choice, while one added at the end leaves it alone.
const std::vector<TZColumnDef> &ContractSearchColumnDefs()
{
    static const std::vector<TZColumnDef> defs = {
        StDef("CONTRACT_NUMBER", "Szerződésszám", 2001451, true),
        StDef("CONTRACT_DATE", "Szerződés dátuma", 2001384, false),
        StDef("REZ_DATE", "Foglalás dátuma", 9626013, true),
        StDef("IN_DATE", "Visszavétel dátuma", 2001789, true, 2),
        StDef("OUT_DATE", "Kiadás dátuma", 2001790, true, 2),
        StDef("EXP_DATE", "Várható visszavétel", 2001791, true, 2),
        StDef("CUSTOMER", "Vevő", 2001381, true),
        StDef("CONTACT", "Kapcsolat", 2001792, false),
        StDef("DRIVER", "Vezető", 2001793, true),
        StDef("ASSET_NAME", "Eszköz", 2001782, true),
        StDef("SPZ", "Rendszám", 2001795, true),
        StDef("STATE", "Állapot", 2001382, true),
        StDef("LEND_STATE", "Tétel állapota", 2001799, true),
        StDef("ASSET_GROUP", "Csoport", 2001783, true),
        StDef("CONTRACT_PRICE_NETTO", "Szerz. nettó", 2001785, true),
        StDef("CONTRACT_PRICE_BRUTTO", "Szerz. bruttó", 2001786, true),
        StDef("ALL_PRICE_NETTO", "Összesen netto", 2001796, false),
        StDef("ALL_PRICE_BRUTTO", "Összesen brutto", 2001797, false),
        StDef("REAL_ASSET_GROUP", "Kiadott csoport", 2001784, false),
        StDef("BORROW_TYPE", "Kölcsönzés típus", 2001315, true),
        StDef("BID_DATE", "Ajánlat dátuma", 2001787, false),
        StDef("CONTRACT_DAYS", "Fiz.intervallum", 2001037, true),
        StDef("VIN", "Alvázszám", 2001794, false),
        StDef("ASSET_KIND", "Eszköz fajta", 2001798, false),
        StDef("PRICE_LIST", "Árlista", 2001800, false),
        StDef("PRICE_TYPE", "Ártípus", 2001801, true),
        StDef("USR_BID", "Ajánlatot adta", 2001802, false),
        StDef("USR_REZ", "Foglalta", 2001803, false),
        StDef("USR_CONTR", "Szerződést kötötte", 2001804, false),
        StDef("USR_OUT", "Kiadta", 2001805, false),
        StDef("USR_IN", "Visszavette", 2001806, false),
        StDef("SITE_CONTRACT", "Tepephely", 2002031, false),
        StDef("SITE_OUT", "Kiadás telep.", 2002032, false),
        StDef("SITE_IN", "Visszavétel telep.", 2002033, false),
        StDef("KM_OUT", "KM óra kiadásnál", 2002147, true),
        StDef("KM_IN", "KM óra bevételnél", 2002148, true),
        StDef("INVOICE_NETTO", "Számlázott nettó", 2000035, false, 1),
        StDef("INTERNAL_NETTO", "Belső nettó", 1003622, false, 1),
        StDef("INVOICE_NETTO_OTHER", "Egyéb számla nettó", 2205951, false, 1),
        StDef("INTERNAL_NETTO_OTHER", "Egyéb belső nettó", 4000334, false, 1),
        StDef("END_VOUCHER", "Számla", 1010794, false, 1),
        StDef("CUS_APPROVAL", "Engedély szám", 1004577, true),
        StDef("DRIVER_MEMO", "Vezető megjegyzés", 1000044, false),
        StDef("OTHER_COSTCOVER", "Egyéb költséghely", 1000936, false),
        StDef("WKF_NUMBER", "Munkalap", 2204373, false),
        StDef("LEND_NUMBER", "Kölcsönzés száma", 2001449, true),
    };
    return defs;
}

// With a host the search becomes a part of that widget, else it is a window above its owner. The
// steps depend on each other: the widgets must exist before sites, dates and stored criteria fill
// them, and the field list must be filled before BuildGridColumns reads it.
Tfa_contract_search::Tfa_contract_search(QWidget *owner, QWidget *host) : TZForm(host ? host : owner)
{
    setObjectName(QStringLiteral("fa_contract_search"));
    setWindowTitle(St(2001003, "Szerződések"));
    qry_contracts = std::make_unique<TZRpcClientDBQuery>();
    qry_contracts->Name = QStringLiteral("qry_contracts");
    qry_contracts->SetSession(TFaDataMod::Session());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(qry_contracts.get());
    // Holds the grid layout of a loaded criteria set. Search applies it only when it is open and
    // has rows, so this empty table changes nothing.
    m_layout = std::make_unique<TZMemTable>();
    BuildLayout(host);
    FillSites();
    ApplyDateIntervalPreset(de_from, de_to, m_datePreset);
    if (lboxFields->count() == 0)
        FillFieldLists();
    // The default set is loaded only for a window with an owner. ChooseContract makes the window
    // without one, so a stored default cannot narrow the contracts of the customer it asks for.
    if (owner && !host)
        LoadDefaultCriteria();
    BuildGridColumns();
    FinishCreate();
    if (host) {
        // A dialog is a window of its own by default; Qt::Widget makes it a plain child that can
        // lie in the host's layout. setWindowFlags hides the widget, which is why show() has to
        // follow.
        setWindowFlags(Qt::Widget);
        if (host->layout())
            host->layout()->addWidget(this);
        show();
    } else {
        resize(1340, 720);
    }
    // From here on changes in the fields refresh the marks on the tabs. The call below sets them
    // once for what the date preset and the default set have filled in.
    m_loading = false;
    SetPageFlags();
}

Tfa_contract_search::~Tfa_contract_search() = default;

// Builds the window from top to bottom: main filters, three filter pages, the row of search and
// criteria buttons, the grid and the bottom buttons. The order in which the pages are added is
// fixed by PageFlag, which knows them by number: 0 asset, 1 other, 2 sites.
void Tfa_contract_search::BuildLayout(QWidget *host)
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    p_main = new QWidget(this);
    p_main->setObjectName(QStringLiteral("p_main"));
    auto *main = new QGridLayout(p_main);
    main->setContentsMargins(0, 0, 0, 0);
    const auto label = [](QWidget *parent, int id, const char *text) { return new QLabel(St(id, text), parent); };
    const auto line = [](QWidget *parent, const char *name) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    const auto check = [](QWidget *parent, const char *name, int id, const char *text) {
        auto *c = new QCheckBox(St(id, text), parent);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    // The event filter is what opens the chooser when the field is left with an unresolved text or
    // Enter is pressed in it; a picker made without it would react to its button alone.
    const auto picker = [this](const char *name) {
        auto *e = new TZComboEdit(p_main);
        e->setObjectName(QString::fromLatin1(name));
        e->installEventFilter(this);
        return e;
    };
    contract_id = line(p_main, "contract_id");
    cbe_s_customer = picker("cbe_s_customer");
    cbe_s_driver = picker("cbe_s_driver");
    // Hidden text box that ChooseCustomer and DisplayCustomer are given next to the name field.
    // FilterDocument does not read it.
    m_search = new QPlainTextEdit(p_main);
    m_search->setObjectName(QStringLiteral("m_search"));
    m_search->hide();
    main->addWidget(label(p_main, 2001451, "Szerződésszám"), 0, 0);
    main->addWidget(contract_id, 0, 1);
    main->addWidget(label(p_main, 1002261, "Név"), 0, 2);
    main->addWidget(cbe_s_customer, 0, 3);
    main->addWidget(label(p_main, 2001490, "Vezető"), 0, 4);
    main->addWidget(cbe_s_driver, 0, 5);

    auto *now = new QGroupBox(St(2001096, "Jelenlegi állapot"), p_main);
    // SetChooserMode finds this group by its object name in order to disable it, so the two names
    // must stay equal.
    now->setObjectName(QStringLiteral("grp_now"));
    auto *nowGrid = new QGridLayout(now);
    const struct
    {
        const char *name;
        int id;
        const char *text;
    } states[] = {{"cb_bid", 2001762, "Ajánlat"},        {"cb_reserved", 2001764, "Foglalt"},
                  {"cb_contracted", 2001766, "Szerződött"}, {"cb_released", 2001769, "Kiadott"},
                  {"cb_received", 2001772, "Visszavett"},   {"cb_billed", 2001775, "Számlázott"}};
    // Fills the grid column by column: box 4 goes to row 4 % 3 = 1 and column 4 / 3 = 1. The same
    // index leads to the entry in StStates and to the saved fields 103 to 108.
    for (int i = 0; i < 6; ++i) {
        cb_now[i] = check(now, states[i].name, states[i].id, states[i].text);
        nowGrid->addWidget(cb_now[i], i % 3, i / 3);
    }
    // The ids 0 to 2 given to the buttons are what checkedId returns. They pick the word in
    // kSearchTypes and are stored as field 109 of a criteria set.
    rgrp_s_search_type = new QButtonGroup(now);
    const char *typeTexts[] = {"Egy vagy több", "Mind", "Nem mind"};
    const int typeIds[] = {9626001, 9626002, 9626003};
    auto *typeBox = new QGroupBox(St(2001761, "Az adott statusz"), now);
    auto *typeLayout = new QVBoxLayout(typeBox);
    for (int i = 0; i < 3; ++i) {
        rb_search_type[i] = new QRadioButton(St(typeIds[i], typeTexts[i]), typeBox);
        rb_search_type[i]->setObjectName(QStringLiteral("rb_search_type_%1").arg(i));
        rgrp_s_search_type->addButton(rb_search_type[i], i);
        typeLayout->addWidget(rb_search_type[i]);
    }
    rb_search_type[0]->setChecked(true);
    nowGrid->addWidget(typeBox, 0, 2, 3, 1);
    cb_all_items = check(now, "cb_all_items", 2001807, "Minden tétel");
    cb_canceled = check(now, "cb_canceled", 2001777, "Sztornózottak is");
    nowGrid->addWidget(cb_all_items, 3, 0, 1, 2);
    nowGrid->addWidget(cb_canceled, 3, 2);
    main->addWidget(now, 1, 0, 1, 4);

    auto *kind = new QGroupBox(St(2001591, "Fajta"), p_main);
    kind->setObjectName(QStringLiteral("rgrp_type_box"));
    auto *kindLayout = new QVBoxLayout(kind);
    // No button of this group is checked at first, so checkedId is -1 and FilterDocument leaves
    // the kind out until one is picked.
    rgrp_type = new QButtonGroup(kind);
    const char *kindTexts[] = {"Belső", "Külső", "Szerződés", "Szerviz"};
    const int kindIds[] = {9626004, 9626005, 9626006, 9626007};
    for (int i = 0; i < 4; ++i) {
        rb_type[i] = new QRadioButton(St(kindIds[i], kindTexts[i]), kind);
        rb_type[i]->setObjectName(QStringLiteral("rb_type_%1").arg(i));
        rgrp_type->addButton(rb_type[i], i);
        kindLayout->addWidget(rb_type[i]);
    }
    main->addWidget(kind, 1, 4, 1, 2);

    lboxFields = new QListWidget(p_main);
    lboxFields->setObjectName(QStringLiteral("lboxFields"));
    lboxFields->setMaximumHeight(110);
    main->addWidget(label(p_main, 1003178, "Mezők"), 0, 6);
    main->addWidget(lboxFields, 1, 6);
    // Takes the member pointer by reference and sets it, so the connections further down find the
    // button there. Auto-default is switched off because in a dialog such a button takes over
    // Enter when it has the focus; that key is meant for btn_search.
    const auto button = [this](QWidget *parent, QPushButton *&b, const char *name, int id, const char *text) {
        b = new QPushButton(St(id, text), parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    for (int column : {1, 3, 5, 6})
        main->setColumnStretch(column, 1);
    root->addWidget(p_main);

    pc_filters = new QTabWidget(this);
    pc_filters->setObjectName(QStringLiteral("pc_filters"));
    // Asset search.
    auto *asset = new QWidget(pc_filters);
    auto *ag = new QGridLayout(asset);
    e_s_RegistrationNumber = line(asset, "e_s_RegistrationNumber");
    cb_reg_part = check(asset, "cb_reg_part", 9626010, "Résznév szerint");
    e_s_VinNumber = line(asset, "e_s_VinNumber");
    cb_vin_part = check(asset, "cb_vin_part", 9626010, "Résznév szerint");
    // Matching by a part starts switched on for the chassis number but not for the registration
    // number. Either flag is sent only together with a typed number.
    cb_vin_part->setChecked(true);
    cb_no_asset = check(asset, "cb_no_asset", 2001765, "Nincsen megadva");
    cb_no_real_group = check(asset, "cb_no_real_group", 9626008, "Kiadott csoport nincs megadva");
    cb_no_group = check(asset, "cb_no_group", 9626009, "Csoport nincs megadva");
    cb_not_same_group = check(asset, "cb_not_same_group", 2001767, "Szerződött és télleg kiadott csoport nem egyezik");
    // The combo boxes below take their rows from tables of this module, opened here. The module
    // must exist by now: ShowContractSearch and ChooseContract run EnsureFaDataMod before they
    // build the window.
    TFaDataMod *fa = FaDataMod();
    fa->OpenContractLookups();
    // Makes a box that can filter by several keys of a lookup table. A change of its choice
    // refreshes the tab marks; while a set is loaded or the filters are cleared, SetPageFlags
    // returns at once, so the burst of changes does no work.
    const auto lookup = [this](QWidget *parent, const char *name, TDataSource *source, const char *key,
                               const char *list) {
        auto *combo = new TZDBCheckComboBox(parent);
        combo->setObjectName(QString::fromLatin1(name));
        combo->SetKeyField(QString::fromLatin1(key));
        combo->SetListField(QString::fromLatin1(list));
        combo->SetListSource(source);
        combo->MultipleText()->SetDefCaption(St(1010214, "Több választás"));
        connect(combo, &TZDBLookupControl::OnKeyValueChanged, this, [this] { SetPageFlags(); });
        return combo;
    };
    ccb_s_asset_kind = lookup(asset, "ccb_s_asset_kind", fa->ds_asset_kind.get(), "ID", "DESCRIPTION");
    ccb_s_assset_group = lookup(asset, "ccb_s_assset_group", fa->ds_asset_groups.get(), "ID", "DESCRIPTION");
    ccb_s_real_assset_group = lookup(asset, "ccb_s_real_assset_group", fa->ds_asset_groups.get(), "ID", "DESCRIPTION");
    ccb_s_fuel = lookup(asset, "ccb_s_fuel", fa->ds_fuel.get(), "FUEL_ID", "FUEL");
    ag->addWidget(label(asset, 2001768, "Állóeszköz fajta"), 2, 0);
    ag->addWidget(ccb_s_asset_kind, 2, 1);
    ag->addWidget(label(asset, 2001647, "Állóeszköz csoport"), 2, 2);
    ag->addWidget(ccb_s_assset_group, 2, 3);
    ag->addWidget(label(asset, 2001038, "Végl.Kiad.csop."), 3, 0);
    ag->addWidget(ccb_s_real_assset_group, 3, 1);
    ag->addWidget(label(asset, 2001476, "Üzemanyag típusa"), 3, 2);
    ag->addWidget(ccb_s_fuel, 3, 3);
    cbe_s_asset = new TZComboEdit(asset);
    cbe_s_asset->setObjectName(QStringLiteral("cbe_s_asset"));
    ag->addWidget(label(asset, 2001644, "Megnevezés"), 2, 4);
    ag->addWidget(cbe_s_asset, 2, 5);
    cbe_s_Model = new TZComboEdit(asset);
    cbe_s_Model->setObjectName(QStringLiteral("cbe_s_Model"));
    ag->addWidget(label(asset, 1000696, "Modell"), 4, 4);
    ag->addWidget(cbe_s_Model, 4, 5);
    cbe_s_brand = new TZComboEdit(asset);
    cbe_s_brand->setObjectName(QStringLiteral("cbe_s_brand"));
    ag->addWidget(label(asset, 1010194, "Márka"), 3, 4);
    ag->addWidget(cbe_s_brand, 3, 5);
    ag->addWidget(label(asset, 1004064, "Rendszám"), 0, 0);
    ag->addWidget(e_s_RegistrationNumber, 0, 1);
    ag->addWidget(cb_reg_part, 0, 2);
    ag->addWidget(label(asset, 1004068, "Alvázszám"), 1, 0);
    ag->addWidget(e_s_VinNumber, 1, 1);
    ag->addWidget(cb_vin_part, 1, 2);
    ag->addWidget(cb_no_asset, 0, 3);
    ag->addWidget(cb_no_group, 1, 3);
    ag->addWidget(cb_no_real_group, 0, 4, 1, 2);
    ag->addWidget(cb_not_same_group, 1, 4, 1, 2);
    ag->setColumnStretch(1, 1);
    pc_filters->addTab(asset, St(2001756, "Eszköz keresés"));
    // Other search: the period, the numbers and the interval.
    auto *other = new QWidget(pc_filters);
    auto *og = new QGridLayout(other);
    auto *period = new QGroupBox(St(2001097, "Időszaki állapot"), other);
    auto *pg = new QGridLayout(period);
    // These boxes carry the captions of the current-state boxes but ask when something happened:
    // each ticked one applies the single period next to it to its own pair of date keys.
    for (int i = 0; i < 6; ++i) {
        cb_period[i] = check(period, (QByteArray("cb_period_") + QByteArray::number(i)).constData(), states[i].id,
                             states[i].text);
        pg->addWidget(cb_period[i], i % 3, i / 3);
    }
    de_from = new TZDateEdit(period);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(period);
    de_to->setObjectName(QStringLiteral("de_to"));
    // The times start at the first and the last second of the day, so a period given by dates
    // alone takes in its last day whole.
    te_from = new QTimeEdit(QTime(0, 0), period);
    te_from->setObjectName(QStringLiteral("te_from"));
    te_to = new QTimeEdit(QTime(23, 59, 59), period);
    te_to->setObjectName(QStringLiteral("te_to"));
    te_to->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    te_from->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    btn_set_date = new QPushButton(QStringLiteral("&---"), period);
    btn_set_date->setObjectName(QStringLiteral("btn_set_date"));
    btn_set_date->setAutoDefault(false);
    pg->addWidget(de_from, 0, 2);
    pg->addWidget(te_from, 0, 3);
    pg->addWidget(de_to, 1, 2);
    pg->addWidget(te_to, 1, 3);
    pg->addWidget(btn_set_date, 2, 2);
    og->addWidget(period, 0, 0, 3, 1);
    invoice_no = line(other, "invoice_no");
    e_approval = line(other, "e_approval");
    driver_memo = line(other, "driver_memo");
    og->addWidget(label(other, 2060047, "Számla"), 0, 1);
    og->addWidget(invoice_no, 0, 2);
    og->addWidget(label(other, 9626015, "Engedély szám"), 1, 1);
    og->addWidget(e_approval, 1, 2);
    og->addWidget(label(other, 9626014, "Vezető megjegyzés"), 2, 1);
    og->addWidget(driver_memo, 2, 2);
    ce_s_intfrom = new TZCurrencyEdit(other);
    ce_s_intfrom->setObjectName(QStringLiteral("ce_s_intfrom"));
    ce_s_intto = new TZCurrencyEdit(other);
    ce_s_intto->setObjectName(QStringLiteral("ce_s_intto"));
    // Whole numbers only, as the filter and the saved set both round these values to int.
    for (TZCurrencyEdit *e : {ce_s_intfrom, ce_s_intto}) {
        e->SetDecimalPlaces(0);
        e->SetDisplayFormat(QStringLiteral("0"));
    }
    ccb_s_borrowtypes = lookup(other, "ccb_s_borrowtypes", fa->ds_borrow_types.get(), "BORROW_TYPE_ID", "DESCRIPTION");
    ccb_s_pricelists = lookup(other, "ccb_s_pricelists", fa->ds_s_price_lists.get(), "ID", "DESCRIPTION");
    // Only a loaded criteria set fills the price types; the box is not shown.
    ccb_s_pricetypes = lookup(other, "ccb_s_pricetypes", fa->ds_s_price_types.get(), "ID", "DESCRIPTION");
    ccb_s_pricetypes->hide();
    og->addWidget(label(other, 2001513, "Kölcsönzés típus"), 2, 3);
    og->addWidget(ccb_s_borrowtypes, 2, 4);
    og->addWidget(label(other, 2001496, "Árlista"), 1, 5);
    og->addWidget(ccb_s_pricelists, 2, 5);
    auto *users = new QGroupBox(St(2001759, "Felhasználó alapján"), other);
    auto *ug = new QGridLayout(users);
    const struct
    {
        const char *name;
        int id;
        const char *text;
        int at; // place in the group: bid, reservation, contract, release, receive, billing
    } userPickers[] = {{"cbe_user_rez", 2001771, "Rezerváció", 1},   {"cbe_user_contract", 2001773, "Szerződés", 2},
                       {"cbe_user_out", 2001488, "Kiadás", 3},       {"cbe_user_in", 2001776, "Visszavétel", 4},
                       {"cbe_user_bid", 2001770, "Árajánlat", 0},    {"cbe_user_bill", 2001780, "Számlázás", 5}};
    for (int i = 0; i < 6; ++i) {
        // cbe_users follows the order of the table above, while at gives the place on the page.
        // Release has at = 3: row 3 / 2 = 1, label in column (3 % 2) * 2 = 2, field in column 3.
        // FilterDocument and kUserOfSavedField address the pickers by array index, so the rows of
        // the table must not be swapped.
        const int at = userPickers[i].at;
        cbe_users[i] = new TZComboEdit(users);
        cbe_users[i]->setObjectName(QString::fromLatin1(userPickers[i].name));
        ug->addWidget(label(users, userPickers[i].id, userPickers[i].text), at / 2, (at % 2) * 2);
        ug->addWidget(cbe_users[i], at / 2, (at % 2) * 2 + 1);
    }
    og->addWidget(users, 0, 6, 3, 1);
    og->addWidget(label(other, 2001781, "Intervallum"), 0, 3);
    og->addWidget(ce_s_intfrom, 0, 4);
    og->addWidget(ce_s_intto, 1, 4);
    e_project = new QLineEdit(other);
    e_project->setObjectName(QStringLiteral("e_project"));
    // Read-only because the filter sends m_projectCode and not the text; a typed name would have
    // no code behind it. The event filter lets the Delete key empty the field all the same.
    e_project->setReadOnly(true);
    e_project->installEventFilter(this);
    for (TZComboEdit *e : cbe_users)
        e->installEventFilter(this);
    cbe_s_asset->installEventFilter(this);
    cbe_s_Model->installEventFilter(this);
    b_prjsel = new QPushButton(QStringLiteral("..."), other);
    b_prjsel->setObjectName(QStringLiteral("b_prjsel"));
    b_prjsel->setAutoDefault(false);
    auto *projectRow = new QHBoxLayout;
    projectRow->addWidget(e_project, 1);
    projectRow->addWidget(b_prjsel);
    og->addWidget(label(other, 1012228, "Projekt"), 2, 3);
    og->addLayout(projectRow, 2, 4);
    connect(b_prjsel, &QPushButton::clicked, this, [this] {
        // The dialog works on copies, so leaving it without a choice keeps the old project and its
        // name.
        QString guid = m_projectCode, name;
        if (!TNeighbourServices::SelectProject(this, 0, guid, name))
            return;
        m_projectCode = guid;
        e_project->setText(name);
        SetPageFlags();
    });
    og->setColumnStretch(2, 1);
    pc_filters->addTab(other, St(2001760, "Egyéb keresés"));
    // Sites.
    auto *sites = new QWidget(pc_filters);
    auto *sg = new QGridLayout(sites);
    const struct
    {
        const char *name;
        int id;
        const char *text;
    } siteLists[] = {{"lb_site_contract", 2002027, "Keletkezés tepephely"},
                     {"lb_site_from", 2002028, "Kiadás tepephelye"},
                     {"lb_site_to", 2002029, "Visszavétel telephely"}};
    // The index ties a list to its title, to its key in FilterDocument and to its block of saved
    // fields: 0 is where the contract was made, 1 the release, 2 the return.
    for (int i = 0; i < 3; ++i) {
        lb_sites[i] = new QListWidget(sites);
        lb_sites[i]->setObjectName(QString::fromLatin1(siteLists[i].name));
        sg->addWidget(label(sites, siteLists[i].id, siteLists[i].text), 0, i);
        sg->addWidget(lb_sites[i], 1, i);
        connect(lb_sites[i], &QListWidget::itemChanged, this, [this] { SetPageFlags(); });
    }
    pc_filters->addTab(sites, St(2002030, "Telephely adatok szerint"));
    pc_filters->setMaximumHeight(170);
    filterFold = new TZTabFold(pc_filters);
    root->addWidget(pc_filters);

    // The button row stays when the filter area is hidden or its pages are folded.
    p_buttons = new QWidget(this);
    p_buttons->setObjectName(QStringLiteral("p_buttons"));
    auto *side = new QHBoxLayout(p_buttons);
    side->setContentsMargins(0, 0, 0, 0);
    btn_hide_search = new QToolButton(p_buttons);
    btn_hide_search->setObjectName(QStringLiteral("btn_hide_search"));
    btn_hide_search->setArrowType(Qt::UpArrow);
    btn_hide_search->setAutoRaise(true);
    side->addWidget(btn_hide_search);
    const struct
    {
        QPushButton *&b;
        const char *name;
        int id;
        const char *text;
    } criteriaButtons[] = {{btn_define, "btn_define", 1003197, "Kiválaszt"},
                           {btn_save, "btn_save", 1002285, "Feltétel mentése"},
                           {btn_load, "btn_load", 1002286, "Feltételek..."},
                           {btn_clear, "btn_clear", 9626011, "&Feltétel törlés"}};
    for (const auto &c : criteriaButtons)
        side->addWidget(button(p_buttons, c.b, c.name, c.id, c.text));
    side->addStretch(1);
    side->addWidget(button(p_buttons, btn_search, "btn_search", 1005045, "&Keresés"));
    root->addWidget(p_buttons);

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    TV_contracts = grid->CreateView();
    TV_contracts->setObjectName(QStringLiteral("TV_contracts"));
    // With editing off, a double click is free to open or choose the row.
    TV_contracts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TV_contracts->SetDataSource(m_source.get());
    TV_contracts->installEventFilter(this);
    // The prices add up under the list and per group; rows may be grouped by a column.
    TV_contracts->SetFooterVisible(true);
    TV_contracts->OptionsView.SetGroupByBox(true);
    TV_contracts->SetGroupFootersMode(1);
    root->addWidget(grid, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(button(this, btn_new, "btn_new", 2001412, "&Új"));
    bottom->addWidget(button(this, btn_update, "btn_update", 9626012, "&Módosít"));
    bottom->addWidget(button(this, btn_export, "btn_export", 2204459, "Export"));
    bottom->addWidget(button(this, btn_print, "btn_print", 1010063, "&Nyomtatás"));
    bottom->addStretch(1);
    bottom->addWidget(button(this, btn_ok, "btn_ok", 1000148, "&Ok"));
    bottom->addWidget(button(this, btn_close, "btn_close", 2001415, "&Bezár"));
    root->addLayout(bottom);
    // OK belongs to chooser mode: SetChooserMode shows it, and TakeRow enables it when the focused
    // row has a contract. The modify button waits for a Search that finds rows.
    btn_ok->hide();
    btn_ok->setEnabled(false);
    btn_update->setEnabled(false);
    // Makes Enter in a plain filter field start the search. The grid and the pickers
    // IsFilterPicker knows, apart from the releasing user's, take the key first in eventFilter.
    btn_search->setDefault(true);
    btn_search->setAutoDefault(true);
    if (host)
        btn_close->hide();

    dlistdiagFields = new TZDualListDialog(this);
    dlistdiagFields->SetName(QStringLiteral("dlistdiagFields"));
    // Neither side is sorted, because the order the user gives the chosen captions is the order in
    // which they go to the server and into the building of the grid.
    dlistdiagFields->Sorted = false;
    dlistdiagFields->ScrSorted = false;

    connect(btn_hide_search, &QToolButton::clicked, this, [this] {
        // isHidden asks for the panel's own state. isVisible would also be false whenever the
        // window itself is not on the screen.
        const bool show = p_main->isHidden();
        p_main->setVisible(show);
        pc_filters->setVisible(show);
        btn_hide_search->setArrowType(show ? Qt::UpArrow : Qt::DownArrow);
    });
    connect(btn_search, &QPushButton::clicked, this, [this] { Search(); });
    connect(btn_new, &QPushButton::clicked, this, [this] { NewClick(); });
    connect(btn_update, &QPushButton::clicked, this, [this] { UpdateClick(); });
    // The row is taken once more before closing, so the ids the caller reads belong to the row
    // that has the focus now.
    connect(btn_ok, &QPushButton::clicked, this, [this] {
        TakeRow();
        accept();
    });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_clear, &QPushButton::clicked, this, [this] { ClearFilters(); });
    connect(btn_define, &QPushButton::clicked, this, [this] { DefineFieldsClick(); });
    connect(btn_save, &QPushButton::clicked, this, [this] { SaveCriteria(); });
    connect(btn_load, &QPushButton::clicked, this, [this] {
        // The rows go first, as the loaded criteria rebuild the columns they were fetched for.
        // This happens before the dialog opens, so after Cancel too the list has to be searched
        // again.
        qry_contracts->Close();
        Tsscload_frm load(this);
        load.Set_formid(kFormId);
        if (load.exec() == QDialog::Accepted)
            LoadCriteria(load);
    });
    connect(btn_export, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, TV_contracts, windowTitle(), QString(), false, true); });
    connect(btn_print, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, TV_contracts, windowTitle(), QString(), true, false); });
    connect(btn_set_date, &QPushButton::clicked, this, [this] {
        ShowDateIntervalDialog(St(2001097, "Időszaki állapot"), de_from, de_to, m_datePreset);
        SetPageFlags();
    });
    connect(TV_contracts, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) { TakeRow(); });
    // Chooses the row in chooser mode and opens the contract otherwise. Both ways ask the state of
    // the matching button, so with an empty list nothing happens.
    connect(TV_contracts, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_chooser) {
            TakeRow();
            if (btn_ok->isEnabled())
                accept();
        } else if (btn_update->isEnabled()) {
            UpdateClick();
        }
    });
    for (TZComboEdit *e : {cbe_s_customer, cbe_s_driver}) {
        connect(e, &TZCustomComboEdit::OnButtonClick, this, [this, e] { ChooseCustomerFor(e); });
        // textEdited comes from typing and not from setText, so a name filled in by code keeps its
        // id. Once the user types, the id no longer belongs to the text and is dropped; until the
        // text is looked up again the field does not filter.
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            if (m_loading)
                return;
            e->SetCustomValue(0);
            SetPageFlags();
        });
    }
    connect(cbe_s_asset, &TZCustomComboEdit::OnButtonClick, this, [this] {
        QString name = cbe_s_asset->text();
        // A result that is not positive empties the field, whereas the brand picker keeps its text
        // then.
        const int id = ChooseAsset(cbe_s_asset->CustomValue().toInt(), name, 0, {}, {}, false, this);
        cbe_s_asset->SetCustomValue(id);
        cbe_s_asset->setText(id > 0 ? name : QString());
        SetPageFlags();
    });
    connect(cbe_s_Model, &TZCustomComboEdit::OnButtonClick, this, [this] { ChooseModelClick(); });
    connect(cbe_s_Model, &QLineEdit::textEdited, this, [this] {
        if (m_loading)
            return;
        cbe_s_Model->SetCustomValue(0);
        SetPageFlags();
    });
    // The brand does not count for the page's flag.
    connect(cbe_s_brand, &TZCustomComboEdit::OnButtonClick, this, [this] { ChooseBrandClick(); });
    connect(cbe_s_brand, &QLineEdit::textEdited, this, [this] {
        if (!m_loading)
            cbe_s_brand->SetCustomValue(0);
    });
    // editingFinished comes on Enter and when the focus leaves the field. A text that already has
    // its id, or no text, does not open the chooser.
    connect(cbe_s_brand, &QLineEdit::editingFinished, this, [this] {
        if (!m_loading && !cbe_s_brand->text().trimmed().isEmpty() && cbe_s_brand->CustomValue().toInt() <= 0)
            ChooseBrandClick();
    });
    for (TZComboEdit *e : cbe_users)
        connect(e, &TZCustomComboEdit::OnButtonClick, this, [this, e] {
            QString name;
            const int id = TNeighbourServices::ChooseWorker(this, e->text(), name);
            e->SetCustomValue(id);
            e->setText(id > 0 ? name : QString());
            SetPageFlags();
        });
    for (TZComboEdit *e : {cbe_s_asset, cbe_users[0], cbe_users[1], cbe_users[2], cbe_users[3], cbe_users[4],
                           cbe_users[5]})
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            if (m_loading)
                return;
            e->SetCustomValue(0);
            SetPageFlags();
        });
    for (QLineEdit *e : {e_s_RegistrationNumber, e_s_VinNumber})
        connect(e, &QLineEdit::textEdited, this, [this] { SetPageFlags(); });
    // The two part-match boxes are not connected here: they only qualify a typed number and do not
    // count in PageFlag.
    for (QCheckBox *c : {cb_no_asset, cb_no_real_group, cb_no_group, cb_not_same_group, cb_period[0], cb_period[1],
                         cb_period[2], cb_period[3], cb_period[4], cb_period[5]})
        connect(c, &QCheckBox::toggled, this, [this] { SetPageFlags(); });
    for (TZCurrencyEdit *e : {ce_s_intfrom, ce_s_intto})
        connect(e, &QLineEdit::textEdited, this, [this] { SetPageFlags(); });
}

void Tfa_contract_search::ChooseModelClick()
{
    // The chooser returns an id without a name, so the name is read separately. Without a choice
    // both are emptied, and the former model no longer filters.
    const int id = TWorkshopServices::ChooseCarType(cbe_s_Model->CustomValue().toInt(), false);
    QString name;
    if (id > 0)
        Tdata_mod::Instance()->GetLingualText(QStringLiteral("CAR_TYPE"), id, 0, QString(), false, name);
    cbe_s_Model->SetCustomValue(id > 0 ? id : 0);
    cbe_s_Model->setText(id > 0 ? name : QString());
    SetPageFlags();
}

void Tfa_contract_search::ChooseBrandClick()
{
    // The same variable carries the typed text into the search and the name of the brand out of
    // it.
    QString name = cbe_s_brand->text().trimmed();
    const int id = SearchBrand(cbe_s_brand->CustomValue().toInt(), name, false, false, false, false, false, QString(),
                               false);
    // No choice leaves the field as it was.
    if (id <= 0)
        return;
    cbe_s_brand->SetCustomValue(id);
    cbe_s_brand->setText(name);
}

// One result fills all three lists, so they show the same sites in the same order. SaveCriteria
// stores ticks by position, which makes this order a part of the stored sets.
void Tfa_contract_search::FillSites()
{
    m_sites = std::make_unique<TZRpcClientDBQuery>();
    m_sites->SetSession(TFaDataMod::Session());
    // The own site first, then the others by code.
    m_sites->SetSql({QStringLiteral("select s.site_id, s.code || ' ' || s.name sitecodeplusname, s.name cegnev from "
                                    "site s order by case when s.site_id = (select min(x.num_value) from "
                                    "system_params x where x.code = 'self_site') then 0 else 1 end, s.code")});
    m_sites->Open();
    for (QListWidget *list : lb_sites) {
        // Without the blocker each setCheckState would raise itemChanged and run SetPageFlags,
        // once for every site and list.
        const QSignalBlocker block(list);
        list->clear();
        for (m_sites->First(); !m_sites->Eof(); m_sites->Next()) {
            auto *item = new QListWidgetItem(FaText(m_sites.get(), "SITECODEPLUSNAME"), list);
            // The id rides along with the item, since the visible text holds only code and name.
            item->setData(Qt::UserRole, FaInt(m_sites.get(), "SITE_ID"));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
}

// Goes back to the default columns and gives the others to the source side of the field dialog.
// The two sides have to complement each other, or a column would be offered twice or not at all.
void Tfa_contract_search::FillFieldLists()
{
    QStringList chosen;
    for (const TZColumnDef &d : ContractSearchColumnDefs())
        if (d.DefaultChosen)
            chosen << BuildColumnDefCaption(d);
    lboxFields->clear();
    lboxFields->addItems(chosen);
    dlistdiagFields->DstItems = chosen;
    dlistdiagFields->SrcItems.clear();
    for (const QString &c : StBuiltCaptions())
        if (!chosen.contains(c))
            dlistdiagFields->SrcItems << c;
}

QStringList Tfa_contract_search::ShownFieldNames() const
{
    QStringList names;
    for (int i = 0; i < lboxFields->count(); ++i) {
        // The list holds captions, so the caption is the way back to the definition; two columns
        // with the same caption could not be told apart. A caption without a definition is
        // skipped, and the order of the list is kept.
        const int index = FindColumnDefByCaption(ContractSearchColumnDefs(), lboxFields->item(i)->text());
        if (index >= 0)
            names << ContractSearchColumnDefs()[size_t(index)].FieldName;
    }
    return names;
}

// Takes positions in ContractSearchColumnDefs and ignores those outside it. If none is left the
// list ends up empty, and Search then stops with a message instead of asking the server.
void Tfa_contract_search::SetShownFields(const QList<int> &indexes)
{
    const QStringList captions = StBuiltCaptions();
    QStringList chosen;
    for (int i : indexes)
        if (i >= 0 && i < captions.size())
            chosen << captions[i];
    lboxFields->clear();
    lboxFields->addItems(chosen);
    dlistdiagFields->DstItems = chosen;
    dlistdiagFields->SrcItems.clear();
    for (const QString &c : captions)
        if (!chosen.contains(c))
            dlistdiagFields->SrcItems << c;
}

void Tfa_contract_search::BuildGridColumns()
{
    // The grid is cut off from the data while its columns are replaced. The guard attaches it
    // again on every way out, an exception included.
    TV_contracts->SetDataSource(nullptr);
    const auto reattach = qScopeGuard([this] { TV_contracts->SetDataSource(m_source.get()); });
    TSearchFieldViews views;
    views.table = TV_contracts;
    QStringList chosen;
    for (int i = 0; i < lboxFields->count(); ++i)
        chosen << lboxFields->item(i)->text();
    BuildSearchFieldViewsShowingProgress(views, ContractSearchColumnDefs(), chosen, this, true);
    // This must follow the build, which makes the columns. Only chosen columns exist, so the
    // lookup can come back null and the sum is then left out.
    for (const char *field : {"CONTRACT_PRICE_NETTO", "CONTRACT_PRICE_BRUTTO", "ALL_PRICE_NETTO", "ALL_PRICE_BRUTTO"})
        if (TZcxGridDBColumn *c = TV_contracts->ColumnByFieldName(QString::fromLatin1(field))) {
            c->FooterKind = c->GroupFooterKind = qiro::grid::skSum;
            c->FooterFormat = c->GroupFooterFormat = QStringLiteral("0.00");
        }
    if (TZcxGridDBColumn *c = TV_contracts->ColumnByFieldName(QStringLiteral("CONTRACT_NUMBER"))) {
        c->FooterKind = c->GroupKind = qiro::grid::skCount;
        c->FooterFormat = QStringLiteral("0");
    }
}

void Tfa_contract_search::DefineFieldsClick()
{
    QStringList chosen;
    for (int i = 0; i < lboxFields->count(); ++i)
        chosen << lboxFields->item(i)->text();
    if (!AskSearchFields(dlistdiagFields, chosen))
        return;
    // The old rows were fetched for the old fields, as Search asks the server only for those
    // shown, so a new choice needs a new search. After Cancel the method has already returned and
    // the list stays.
    qry_contracts->Close();
    lboxFields->clear();
    lboxFields->addItems(dlistdiagFields->DstItems);
    BuildGridColumns();
}

// Collects the criteria from the widgets into a new document and changes nothing in the window. A
// filter that is not set leaves its key out instead of sending an empty value; only the language
// and the date format go along each time.
QVariant Tfa_contract_search::FilterDocument() const
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("lang_id"), TFaDataMod::LangId());
    // Names the layout in which StStamp writes the period dates below.
    JsonPut(doc, QStringLiteral("ShortDateFormat"), QStringLiteral("yyyy.mm.dd"));
    // The result tells whether a text was written, so a part-match flag goes out only together
    // with the number it belongs to.
    const auto text = [&](const char *key, const QLineEdit *e) {
        const QString t = e->text().trimmed();
        if (!t.isEmpty())
            JsonPut(doc, QString::fromLatin1(key), t);
        return !t.isEmpty();
    };
    const auto yes = [&](const char *key, bool on) {
        if (on)
            JsonPut(doc, QString::fromLatin1(key), QStringLiteral("y"));
    };
    // A contract number is searched as a part of the number whenever it is given; the window has
    // no box to switch this off.
    if (text("ContractNumber_Search", contract_id))
        yes("chkContractNumber_SearchBySubString", true);
    // Needs both a text and an id. A typed name that was not looked up has id 0, and a field whose
    // text was deleted counts as empty even if an id is left in it, so neither filters.
    const auto key = [&](const char *name, TZComboEdit *e) {
        const int id = e->CustomValue().toInt();
        if (!e->text().trimmed().isEmpty() && id > 0)
            JsonPut(doc, QString::fromLatin1(name), id);
    };
    key("Customer", cbe_s_customer);
    key("Driver", cbe_s_driver);
    key("Asset", cbe_s_asset);
    key("Brand", cbe_s_brand);
    key("Model", cbe_s_Model);
    if (!m_projectCode.isEmpty())
        JsonPut(doc, QStringLiteral("Project"), m_projectCode);
    key("UserReservation", cbe_users[0]);
    key("UserContract", cbe_users[1]);
    key("UserOut", cbe_users[2]);
    key("UserIn", cbe_users[3]);
    key("UserBid", cbe_users[4]);
    key("UserBill", cbe_users[5]);
    if (text("RegistrationNumber", e_s_RegistrationNumber))
        yes("RegistrationNumber_SearchBySubString", cb_reg_part->isChecked());
    if (text("VinNumber", e_s_VinNumber))
        yes("Vin_SearchBySubString", cb_vin_part->isChecked());
    text("InvoiceNumber", invoice_no);
    text("CustomerApproval", e_approval);
    text("DriverMemo", driver_memo);
    if (const int k = rgrp_type->checkedId(); k >= 0 && k < 4)
        JsonPut(doc, QStringLiteral("BorderType"), QString::fromLatin1(kBorrowKinds[k]));
    const std::pair<const char *, TZDBCheckComboBox *> lookups[] = {
        {"AssetKind", ccb_s_asset_kind},  {"AssetGroup", ccb_s_assset_group},  {"AssetGroupReal", ccb_s_real_assset_group},
        {"BorrowTypes", ccb_s_borrowtypes}, {"Pricelists", ccb_s_pricelists}, {"PriceTypes", ccb_s_pricetypes},
        {"Fuel", ccb_s_fuel}};
    for (const auto &[name, combo] : lookups) {
        const CheckComboOf checked(combo);
        if (checked.CheckedCount() > 0)
            JsonPut(doc, QString::fromLatin1(name), LookupSelectionInClause(checked));
    }
    const char *siteKeys[] = {"SitesContract", "SitesFrom", "SitesTo"};
    for (int l = 0; l < 3; ++l) {
        // A list without a tick leaves its key out, so an untouched page does not limit the sites.
        QVariantList ids;
        for (int i = 0; i < lb_sites[l]->count(); ++i)
            if (lb_sites[l]->item(i)->checkState() == Qt::Checked)
                ids << lb_sites[l]->item(i)->data(Qt::UserRole).toInt();
        if (!ids.isEmpty()) {
            QVariant list;
            JsonNewArrayOf(ids, list);
            JsonPut(doc, QString::fromLatin1(siteKeys[l]), list);
        }
    }
    yes("NotSameGroup", cb_not_same_group->isChecked());
    yes("NoAsset", cb_no_asset->isChecked());
    yes("NoRealAssetGroup", cb_no_real_group->isChecked());
    yes("NoGroup", cb_no_group->isChecked());
    yes("NowCanceledToo", cb_canceled->isChecked());
    // The current states go as numbers with the way they must hold; the server builds
    // the condition itself.
    QVariantList states;
    for (int i = 0; i < 6; ++i)
        if (cb_now[i]->isChecked())
            for (int s : StStates()[i])
                states << s;
    // The way the states must hold and the all-items flag are sent only with at least one state;
    // without a ticked box they would have nothing to apply to.
    if (!states.isEmpty()) {
        QVariant list;
        JsonNewArrayOf(states, list);
        JsonPut(doc, QStringLiteral("NowStatus"), list);
        // checkedId is -1 when no button is checked. The lower bound turns that into 0, which
        // keeps the index inside kSearchTypes and means "One_and_more".
        const int type = std::max(0, rgrp_s_search_type->checkedId());
        JsonPut(doc, QStringLiteral("NowStatusType"), QString::fromLatin1(kSearchTypes[type]));
        yes("NowAllItems", cb_all_items->isChecked());
    }
    // Zero stands for no limit, so either bound can be given alone. Rounding comes before the
    // test: 0.4 becomes 0 and is not sent.
    if (const int from = int(std::lround(ce_s_intfrom->Value())); from > 0)
        JsonPut(doc, QStringLiteral("IntervalFrom"), from);
    if (const int to = int(std::lround(ce_s_intto->Value())); to > 0)
        JsonPut(doc, QStringLiteral("IntervalTo"), to);
    const char *periodKeys[6][2] = {{"BidDateFrom", "BidDateTo"},           {"ReservationDateFrom", "ReservationDateTo"},
                                    {"ContractDateFrom", "ContractDateFo"}, {"ReleaseDateFrom", "ReleaseDateTo"},
                                    {"ReceiveDateFrom", "ReceiveDateTo"},   {"BilledDateFrom", "BilledDateFo"}};
    const QString from = StStamp(de_from, te_from), to = StStamp(de_to, te_to);
    // The ticked boxes share one period, and each end of it is written by itself. With only a
    // start date and the reservation box ticked, ReservationDateFrom is the only period key in the
    // document. Dates without a ticked box send nothing.
    for (int i = 0; i < 6; ++i) {
        if (!cb_period[i]->isChecked())
            continue;
        if (!from.isEmpty())
            JsonPut(doc, QString::fromLatin1(periodKeys[i][0]), from);
        if (!to.isEmpty())
            JsonPut(doc, QString::fromLatin1(periodKeys[i][1]), to);
    }
    return doc;
}

// A closed query counts as empty, so TakeRow and Search need no test of their own before the first
// search or after a Close.
int Tfa_contract_search::Rows() const
{
    return qry_contracts->Active() ? qry_contracts->RecordCount() : 0;
}

// Fetches the list anew with the present filters and shown fields and tries to return to the
// contract selected before. It also runs after a contract was written and when the chooser is set
// up, so it must work without a visible window.
void Tfa_contract_search::Search()
{
    const QStringList fields = ShownFieldNames();
    if (fields.isEmpty()) {
        AppMessageDlg(St(1011267, "Nincs megjelenítendő mező kiválasztva"), mtInformation, mbOK);
        return;
    }
    std::unique_ptr<Tfrm_Connecting> wait;
    // SetChooserMode searches before the window is on the screen; no wait window is made then.
    if (isVisible()) {
        wait = std::make_unique<Tfrm_Connecting>(this);
        wait->setWindowTitle(St(1000900, "Adatok betöltése..."));
        wait->show();
    }
    // Remembered before the query closes. If the focus moves while the rows go, TakeRow runs and
    // sets the id to 0, as it finds no rows.
    const int before = m_contractId;
    qry_contracts->Close();
    QVariant names;
    JsonNewArrayOf(QVariantList(fields.begin(), fields.end()), names);
    const QVariant filter = FilterDocument();
    SortByFirstVisibleColumn(TV_contracts);
    {
        // The inner block ends the guard's life right after the load, so the grid has its data and
        // the stored layout back before the cursor is moved below. If the server call throws, the
        // grid is attached again as well.
        TV_contracts->SetDataSource(nullptr);
        const auto reattach = qScopeGuard([this] {
            TV_contracts->SetDataSource(m_source.get());
            if (m_layout->Active() && m_layout->RecordCount() > 0)
                Tsscload_frm::ssc_apply_view_layout(TV_contracts, m_layout.get());
        });
        qry_contracts->LoadJsonResult(
            TFaDataMod::Session()->Call(QStringLiteral("RentcarInterface.get_fa_contract_list"), {names, filter}));
    }
    wait.reset();
    // Forgets the selection when nothing is found. Otherwise the buttons could act on a contract
    // that is no longer listed, and the next search would look for it.
    if (Rows() == 0) {
        m_contractId = m_lendId = 0;
        btn_update->setEnabled(false);
        btn_ok->setEnabled(false);
        return;
    }
    // Puts the cursor on a row first, for the case that the former contract is not in the new
    // result.
    qry_contracts->First();
    if (before > 0)
        qry_contracts->Locate(QStringLiteral("CONTRACT_ID"), before, {});
    TakeRow();
    btn_update->setEnabled(true);
}

// Keeps the ids apart from the query, so they outlast its closing and can be read after the dialog
// has ended. It runs on each change of the focused row and again before the choice is accepted.
void Tfa_contract_search::TakeRow()
{
    if (Rows() == 0) {
        m_contractId = m_lendId = 0;
        btn_ok->setEnabled(false);
        return;
    }
    m_contractId = FaInt(qry_contracts.get(), "CONTRACT_ID");
    m_lendId = FaInt(qry_contracts.get(), "LEND_ID");
    btn_ok->setEnabled(m_contractId > 0);
}

void Tfa_contract_search::ChooseCustomerFor(TZComboEdit *edit)
{
    int id = edit->CustomValue().toInt();
    // A choice counts only with both a yes from the dialog and an id above 0. Otherwise the focus
    // returns to the field; if a text without an id stays there, the chooser opens again when the
    // field is left.
    if (ChooseCustomer(id, edit, m_search, nullptr, false, false) && id > 0)
        edit->SetCustomValue(id);
    else
        edit->setFocus();
    SetPageFlags();
}

// Names the pickers that look up their text through eventFilter. The brand field is not among
// them; it has its own handler on editingFinished.
bool Tfa_contract_search::IsFilterPicker(const TZComboEdit *edit) const
{
    if (edit == cbe_s_customer || edit == cbe_s_driver || edit == cbe_s_Model || edit == cbe_s_asset)
        return true;
    return std::find(std::begin(cbe_users), std::end(cbe_users), edit) != std::end(cbe_users);
}

bool Tfa_contract_search::eventFilter(QObject *watched, QEvent *event)
{
    // A picker left with a text it found no record for, or confirmed with Enter, runs its
    // chooser on that text; Enter in the releasing user's picker is left to the window.
    auto *edit = qobject_cast<TZComboEdit *>(watched);
    if (edit && IsFilterPicker(edit)) {
        if (event->type() == QEvent::FocusOut) {
            // Losing the focus to another window or a popup does not count as leaving the field.
            // The chooser is itself such a window, so without this test its opening could start it
            // a second time.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (!m_loading && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                !edit->text().trimmed().isEmpty() && edit->CustomValue().toInt() <= 0)
                edit->ClickButton();
        } else if (event->type() == QEvent::KeyPress && edit != cbe_users[2]) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                edit->ClickButton();
                // Ends the key here; passed on to the dialog, it would also press the default
                // search button.
                return true;
            }
        }
    }
    // The Delete key in the project field forgets the project.
    if (watched == e_project && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Code and name go together, since only the code filters and only the name is seen.
        m_projectCode.clear();
        e_project->clear();
        SetPageFlags();
        return true;
    }
    if (watched == TV_contracts && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter opens the row like a double click does outside chooser mode. In chooser mode the
        // key is taken as well, so it cannot reach the default button and start a new search.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!m_chooser && btn_update->isEnabled())
                UpdateClick();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Fills the request for the contract window. A new contract starts with the choice of its borrow
// type, a stored one takes type, kind and work-order rule from the focused row. The rows must
// therefore carry BORROW_TYPE_ID, BORROW_TYPE_TYPE and WKF_NOT_EMPTY, which are not among the
// columns on offer.
void Tfa_contract_search::OpenContract(bool fresh)
{
    TContractRequest request;
    request.owner = this;
    request.mode = 0;
    if (fresh) {
        TBorrowTypeChoice choice;
        if (!ChooseBorrowType(QString(), choice, this) || choice.id <= 0)
            return;
        request.borrowTypeId = choice.id;
        request.kind = choice.kind;
        request.workOrderRequired = choice.workOrderRequired;
    } else {
        request.contractId = m_contractId;
        request.lendId = m_lendId;
        request.borrowTypeId = FaInt(qry_contracts.get(), "BORROW_TYPE_ID");
        request.kind = FaText(qry_contracts.get(), "BORROW_TYPE_TYPE");
        request.workOrderRequired = FaText(qry_contracts.get(), "WKF_NOT_EMPTY").toLower() == u"y";
    }
    // False means that nothing was written, so the list still holds and the search is spared.
    if (!ShowRentalContract(request))
        return;
    // The new ids come back in the request. Once they are in the members, Search looks for the new
    // contract and stops on it, provided the filters let it through.
    if (fresh) {
        m_contractId = request.contractId;
        m_lendId = request.lendId;
    }
    Search();
}

void Tfa_contract_search::NewClick()
{
    // The right is checked before the borrow type is asked for, so a user without it sees no
    // dialog that leads nowhere.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dm->CheckRight(QStringLiteral("rent_contract_new")))
        OpenContract(true);
}

void Tfa_contract_search::UpdateClick()
{
    if (m_contractId <= 0)
        return;
    // Editing has a right of its own: a user may be allowed to add contracts but not to open
    // stored ones from here, or the other way round.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dm->CheckRight(QStringLiteral("rent_contract_edit")))
        OpenContract(false);
}

// Returns 2 when a filter of the page is set and 1 when none is. Pickers count by their id, so a
// text that was not looked up does not mark the page, just as FilterDocument leaves it out. A page
// number other than 0 and 1 means the site lists.
int Tfa_contract_search::PageFlag(int page) const
{
    bool on = false;
    if (page == 0) {
        on = cb_no_asset->isChecked() || cb_no_real_group->isChecked() || cb_no_group->isChecked() ||
             cb_not_same_group->isChecked() || !e_s_RegistrationNumber->text().trimmed().isEmpty() ||
             !e_s_VinNumber->text().trimmed().isEmpty() || cbe_s_asset->CustomValue().toInt() > 0 ||
             cbe_s_Model->CustomValue().toInt() > 0;
        for (TZDBCheckComboBox *c : {ccb_s_asset_kind, ccb_s_assset_group, ccb_s_real_assset_group, ccb_s_fuel})
            on = on || CheckComboOf(c).CheckedCount() > 0;
    } else if (page == 1) {
        on = ToOptionalQDate(de_from->Date()).isValid() || ToOptionalQDate(de_to->Date()).isValid() ||
             ce_s_intfrom->Value() > 0 || ce_s_intto->Value() > 0 || !m_projectCode.isEmpty();
        for (TZComboEdit *e : cbe_users)
            on = on || e->CustomValue().toInt() > 0;
        for (TZDBCheckComboBox *c : {ccb_s_borrowtypes, ccb_s_pricelists, ccb_s_pricetypes})
            on = on || CheckComboOf(c).CheckedCount() > 0;
        for (QCheckBox *c : cb_period)
            on = on || c->isChecked();
    } else {
        for (QListWidget *list : lb_sites)
            for (int i = 0; i < list->count(); ++i)
                on = on || list->item(i)->checkState() == Qt::Checked;
    }
    return on ? 2 : 1;
}

void Tfa_contract_search::SetPageFlags()
{
    // Loading and clearing change many fields in a row. They set m_loading and have the marks
    // worked out once at their end, through a scope guard.
    if (m_loading)
        return;
    for (int page = 0; page < 3; ++page) {
        // The old mark is taken off before a new one is put on, so repeated calls do not pile up
        // stars: "Eszköz keresés *" becomes "Eszköz keresés" and then gets at most one mark.
        const QString caption = pc_filters->tabText(page).remove(QStringLiteral(" *"));
        pc_filters->setTabText(page, PageFlag(page) == 2 ? caption + QStringLiteral(" *") : caption);
    }
}

void Tfa_contract_search::ClearFilters()
{
    m_loading = true;
    const auto done = qScopeGuard([this] {
        m_loading = false;
        SetPageFlags();
    });
    // The code lives beside its field, so clearing the controls would remove the visible name at
    // most and leave the project filtering.
    m_projectCode.clear();
    TFaDataMod::ClearControls(p_main);
    for (int i = 0; i < pc_filters->count(); ++i)
        TFaDataMod::ClearControls(pc_filters->widget(i));
    // The lists keep their sites and lose only the ticks.
    for (QListWidget *list : lb_sites)
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Unchecked);
    // The end goes back to the last second of the day, as BuildLayout sets it. At midnight the
    // period would stop where its last day begins.
    te_to->setTime(QTime(23, 59, 59));
    // An emptied multi-selection chooses nothing, so it filters nothing.
    for (TZDBCheckComboBox *c : {ccb_s_asset_kind, ccb_s_assset_group, ccb_s_real_assset_group, ccb_s_fuel,
                                 ccb_s_borrowtypes, ccb_s_pricelists, ccb_s_pricetypes})
        CheckComboOf(c).ClearChecked();
}

// Each value is stored under a fixed number that LoadCriteria must read with the same number and
// type. A used number has to keep its meaning, or stored sets would fill the wrong fields. The
// numbers follow the window: from 100 the main filters, from 200 the asset page, from 300 the
// other page and the sites.
void Tfa_contract_search::SaveCriteria()
{
    Tssc_saveform save(this);
    save.Set_formid(kFormId, QString());
    save.add_str(100, contract_id->text());
    save.add_int(101, cbe_s_customer->CustomValue().toInt());
    save.add_int(102, cbe_s_driver->CustomValue().toInt());
    for (int i = 0; i < 6; ++i)
        save.add_checkbox(103 + i, cb_now[i]->isChecked(), false);
    save.add_int(109, std::max(0, rgrp_s_search_type->checkedId()));
    save.add_checkbox(110, cb_canceled->isChecked(), false);
    save.add_checkbox(111, cb_all_items->isChecked(), false);
    save.add_int(201, cbe_s_asset->CustomValue().toInt());
    save.add_checkbox(202, cb_no_asset->isChecked(), false);
    save.add_lookup_keys(203, ccb_s_asset_kind);
    save.add_lookup_keys(204, ccb_s_real_assset_group);
    save.add_checkbox(205, cb_no_real_group->isChecked(), false);
    save.add_lookup_keys(206, ccb_s_assset_group);
    save.add_checkbox(207, cb_no_group->isChecked(), false);
    save.add_checkbox(208, cb_not_same_group->isChecked(), false);
    save.add_str(209, e_s_RegistrationNumber->text());
    save.add_checkbox(210, cb_reg_part->isChecked(), false);
    save.add_str(211, e_s_VinNumber->text());
    save.add_checkbox(212, cb_vin_part->isChecked(), false);
    save.add_int(213, cbe_s_Model->CustomValue().toInt());
    // A date is stored joined with its time and only when it is set. On loading, a missing one
    // empties the date field and gives its time the start or the end of the day again.
    const QDate from = ToOptionalQDate(de_from->Date()), to = ToOptionalQDate(de_to->Date());
    if (from.isValid())
        save.add_date(301, -1, QString(), QDateTime(from, te_from->time()));
    if (to.isValid())
        save.add_date(302, -1, QString(), QDateTime(to, te_to->time()));
    save.add_int(303, m_datePreset);
    for (int i = 0; i < 6; ++i)
        save.add_checkbox(304 + i, cb_period[i]->isChecked(), false);
    save.add_lookup_keys(214, ccb_s_fuel);
    save.add_lookup_keys(310, ccb_s_borrowtypes);
    save.add_lookup_keys(311, ccb_s_pricelists);
    save.add_lookup_keys(312, ccb_s_pricetypes);
    save.add_int(313, int(std::lround(ce_s_intfrom->Value())));
    save.add_int(314, int(std::lround(ce_s_intto->Value())));
    // Users in the set's order: bid, reservation, contract, release, receive, billing.
    for (int i = 0; i < 6; ++i)
        save.add_int(315 + i, cbe_users[kUserOfSavedField[i]]->CustomValue().toInt());
    // The code is stored and not the name; LoadCriteria looks the name up, so a renamed project
    // appears under its present name.
    save.add_str(321, m_projectCode);
    // Each list has room for 30 ticks: 331 to 360, 361 to 390 and 391 to 420. The sixth site of
    // the second list is 361 + 5 = 366. Items past the thirtieth are not stored. A tick belongs to
    // a place in the list and not to a site id, so the order made by FillSites counts.
    const int siteBase[] = {331, 361, 391};
    for (int l = 0; l < 3; ++l)
        for (int i = 0; i < std::min(30, lb_sites[l]->count()); ++i)
            save.add_checkbox(siteBase[l] + i, lb_sites[l]->item(i)->checkState() == Qt::Checked, false);
    save.add_grid_layout(kLayoutRows, TV_contracts);
    QStringList chosen;
    for (int i = 0; i < lboxFields->count(); ++i)
        chosen << lboxFields->item(i)->text();
    // The complete caption list goes along with the choice. LoadCriteria passes the list built in
    // the same way, so both sides work from the same definitions.
    const QStringList offered = StBuiltCaptions();
    save.add_strings(kShownFields, chosen, &offered);
    AddGridViewOptions(save, TV_contracts);
    save.exec();
}

// Fills the filters and the columns from a stored set, either one picked by the user or the
// default one. Customers, assets, models and users are stored by id alone, so their names are
// looked up again here. It does not search.
void Tfa_contract_search::LoadCriteria(Tsscload_frm &load)
{
    m_loading = true;
    const auto done = qScopeGuard([this] {
        m_loading = false;
        SetPageFlags();
    });
    contract_id->setText(load.get_str(100));
    // The field is emptied first, so a set without a customer also removes the one chosen before.
    // The id is set after the name is displayed, so it stands whatever the display did to the
    // field.
    const auto customer = [&](int field, TZComboEdit *edit) {
        const int id = load.get_int(field, 0);
        edit->clear();
        edit->SetCustomValue(0);
        if (id > 0) {
            DisplayCustomer(id, 0, edit, m_search);
            edit->SetCustomValue(id);
        }
    };
    customer(101, cbe_s_customer);
    customer(102, cbe_s_driver);
    for (int i = 0; i < 6; ++i)
        load.load_checkbox(103 + i, cb_now[i], false);
    // A stored number without a button gives null; the present choice then stays.
    if (QAbstractButton *b = rgrp_s_search_type->button(load.get_int(109, 0)))
        b->setChecked(true);
    load.load_checkbox(110, cb_canceled, false);
    load.load_checkbox(111, cb_all_items, false);
    const int asset = load.get_int(201, 0);
    cbe_s_asset->SetCustomValue(asset > 0 ? asset : 0);
    cbe_s_asset->setText(asset > 0 ? FaDataMod()->GetAssetName(asset) : QString());
    load.load_checkbox(202, cb_no_asset, false);
    load.load_lookup_selection(203, ccb_s_asset_kind, false);
    load.load_lookup_selection(204, ccb_s_real_assset_group, false);
    load.load_checkbox(205, cb_no_real_group, false);
    load.load_lookup_selection(206, ccb_s_assset_group, false);
    load.load_checkbox(207, cb_no_group, false);
    load.load_checkbox(208, cb_not_same_group, false);
    e_s_RegistrationNumber->setText(load.get_str(209));
    load.load_checkbox(210, cb_reg_part, false);
    e_s_VinNumber->setText(load.get_str(211));
    load.load_checkbox(212, cb_vin_part, false);
    const int model = load.get_int(213, 0);
    QString modelName;
    if (model > 0)
        Tdata_mod::Instance()->GetLingualText(QStringLiteral("CAR_TYPE"), model, 0, QString(), false, modelName);
    cbe_s_Model->SetCustomValue(model > 0 ? model : 0);
    cbe_s_Model->setText(model > 0 ? modelName : QString());
    const QDateTime from = load.Get_date(301), to = load.Get_date(302);
    de_from->SetDate(from.isValid() ? ToDateTime(from.date()) : NoDate);
    te_from->setTime(from.isValid() ? from.time() : QTime(0, 0));
    de_to->SetDate(to.isValid() ? ToDateTime(to.date()) : NoDate);
    te_to->setTime(to.isValid() ? to.time() : QTime(23, 59, 59));
    m_datePreset = load.get_int(303, -1);
    // Runs after the stored dates are in the fields, so dates the preset fills in win over them. A
    // set without the field gives -1.
    ApplyDateIntervalPreset(de_from, de_to, m_datePreset);
    for (int i = 0; i < 6; ++i)
        load.load_checkbox(304 + i, cb_period[i], false);
    load.load_lookup_selection(214, ccb_s_fuel, false);
    load.load_lookup_selection(310, ccb_s_borrowtypes, false);
    load.load_lookup_selection(311, ccb_s_pricelists, false);
    load.load_lookup_selection(312, ccb_s_pricetypes, false);
    ce_s_intfrom->SetValue(load.get_int(313, 0));
    ce_s_intto->SetValue(load.get_int(314, 0));
    for (int i = 0; i < 6; ++i) {
        // Goes through the same table as saving does: field 315 belongs to cbe_users[4], the bid
        // picker, and field 316 to cbe_users[0], the reservation picker.
        TZComboEdit *e = cbe_users[kUserOfSavedField[i]];
        const int user = load.get_int(315 + i, 0);
        QString name;
        if (user > 0)
            Tdata_mod::Instance()->GetUserNameById(user, QString(), name);
        // A user the server no longer knows is not kept.
        const bool known = user > 0 && !name.trimmed().isEmpty() && name != QLatin1String(" ? ? ? ");
        e->SetCustomValue(known ? user : 0);
        e->setText(known ? name : QString());
    }
    m_projectCode = load.get_str(321);
    e_project->setText(m_projectCode.isEmpty() ? QString() : TNeighbourServices::GetProjectName(m_projectCode));
    const int siteBase[] = {331, 361, 391};
    // The bound on i keeps a longer list from reading the ticks of the next one: position 30 of
    // the first list would be field 331 + 30 = 361, the first site of the second. Such items are
    // unticked.
    for (int l = 0; l < 3; ++l)
        for (int i = 0; i < lb_sites[l]->count(); ++i)
            lb_sites[l]->item(i)->setCheckState(i < 30 && load.get_bool(siteBase[l] + i, false) ? Qt::Checked
                                                                                                 : Qt::Unchecked);
    // The layout is only kept here, and Search applies it after each load of rows. A new table
    // makes sure that nothing of a set loaded earlier remains.
    m_layout = std::make_unique<TZMemTable>();
    load.load_layout_table(kLayoutRows, m_layout.get());
    const QStringList offered = StBuiltCaptions();
    QStringList fields;
    load.load_strings(kShownFields, u'|', &offered, nullptr, fields);
    // Empty entries are dropped. If no field is left, the present columns stay instead of leaving
    // the grid bare.
    fields.removeAll(QString());
    if (!fields.isEmpty()) {
        lboxFields->clear();
        lboxFields->addItems(fields);
        dlistdiagFields->DstItems = fields;
        dlistdiagFields->SrcItems.clear();
        for (const QString &c : offered)
            if (!fields.contains(c))
                dlistdiagFields->SrcItems << c;
    }
    // The columns are built from the list filled just above, and the stored view options come
    // after them, so the build cannot undo the options.
    BuildGridColumns();
    LoadGridViewOptions(load, TV_contracts);
}

void Tfa_contract_search::LoadDefaultCriteria()
{
    // Without a default set the filters stay as the constructor made them. With one they are
    // filled, but the list remains empty until the user searches.
    const QString setId = DefaultSavedSearchSetId(kFormId);
    if (setId.isEmpty())
        return;
    Tsscload_frm load(this);
    if (load.open_ssc(setId))
        LoadCriteria(load);
}

// Turns the window into a picker for one customer's contracts: sets the main filters, locks them,
// shows OK and searches at once. It has to be called before exec. A kindIndex from 0 to 3 fixes
// the kind, and -1 leaves it to the user.
void Tfa_contract_search::SetChooserMode(int customerId, int kindIndex)
{
    m_chooser = true;
    m_loading = true;
    if (customerId > 0) {
        DisplayCustomer(customerId, 0, cbe_s_customer, m_search);
        cbe_s_customer->SetCustomValue(customerId);
    }
    btn_ok->show();
    // Positions in ContractSearchColumnDefs: contract number, customer, contract date, state,
    // borrow type, contract site and approval number.
    SetShownFields({0, 6, 1, 11, 19, 31, 41});
    BuildGridColumns();
    // Ticks the current states except billed and, below, takes the second search type. The
    // document then carries the states 1, 2, 3, 4, 5, 6, 7, 8, 11 with the type "All"; state 9 is
    // not among them.
    for (int i = 0; i < 5; ++i)
        cb_now[i]->setChecked(true);
    cb_now[5]->setChecked(false);
    rb_search_type[1]->setChecked(true);
    if (kindIndex >= 0 && kindIndex < 4)
        rb_type[kindIndex]->setChecked(true);
    for (QRadioButton *b : rb_type)
        b->setEnabled(kindIndex == -1);
    // The filters that define the choice cannot be edited by hand, while the filter pages below
    // stay open for narrowing the list further.
    for (QWidget *w : std::initializer_list<QWidget *>{contract_id, cbe_s_customer, cbe_s_driver,
                                                       findChild<QGroupBox *>(QStringLiteral("grp_now"))})
        w->setEnabled(false);
    btn_update->hide();
    btn_new->hide();
    m_loading = false;
    Search();
}

// Translates a borrow kind into the number SetChooserMode takes: "K" gives 2. The comparison is
// exact, so a lower-case, empty or unknown kind gives -1, which leaves the kind open.
int ContractKindIndex(const QString &kind)
{
    for (int i = 0; i < 4; ++i)
        if (kind == QLatin1String(kBorrowKinds[i]))
            return i;
    return -1;
}

// The menu has no use for a chosen contract, so the ids end here. The active window becomes the
// owner, and with an owner the default criteria are loaded.
void ShowContractSearchFromMenu()
{
    int contractId = 0, lendId = 0;
    ShowContractSearch(contractId, lendId, QApplication::activeWindow());
}

// The ids are handed out only after the window was accepted; otherwise the caller's variables keep
// what they held.
bool ShowContractSearch(int &contractId, int &lendId, QWidget *owner)
{
    if (!EnsureFaDataMod())
        return false;
    Tfa_contract_search window(owner);
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    if (window.exec() != QDialog::Accepted)
        return false;
    contractId = window.SelectedContractId();
    lendId = window.SelectedLendId();
    return true;
}

// Returns 0 when there is no customer, when the data module cannot be had and when nothing was
// chosen, so one test is enough for the caller. The search has already run when the window
// appears.
int ChooseContract(int customerId, int kindIndex)
{
    if (customerId <= 0 || !EnsureFaDataMod())
        return 0;
    Tfa_contract_search window;
    window.SetChooserMode(customerId, kindIndex);
    if (window.exec() != QDialog::Accepted)
        return 0;
    return window.SelectedContractId() >= 1 ? window.SelectedContractId() : 0;
}

} // namespace qiro::fleet
