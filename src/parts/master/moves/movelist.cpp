// The stock movement list: its criteria pages, the lists they choose from, how the
// criteria follow each other, the presets of the openers and the result page's commands.

#include "parts/master/moves/movelist.h"

#include "base/langtext.h"
#include "controls/captionedgrid.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/namedcontrol.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "crm/customerevents.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

using namespace qiro::parts;
using namespace qiro::masterdata;

namespace {

// The text passed in goes to GetLangText together with the caption's id. It is read as UTF-8,
// because the Hungarian captions in this source hold accented letters.
QString mlText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Reads a system parameter as a switch. Without a data module the answer is false, so the controls
// that depend on such a flag stay hidden instead of failing.
bool mlFlag(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QString::fromLatin1(code));
}

// Every box made here starts with an empty row whose key is 0. mlKey, mlSetKey and mlFill rely on
// it: key 0 means that nothing is chosen, and the empty row has to stay at index 0.
QComboBox *mlCombo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItem(QString(), 0);
    return c;
}

TZDBCheckComboBox *mlCheckList(QWidget *parent, const char *name, const char *key)
{
    return NewPartsCheckList(parent, name, key);
}

// With id 0 the caption is used exactly as written and no language text is looked up; any other id
// goes through mlText.
QCheckBox *mlCheck(QWidget *parent, const char *name, int id, const char *caption)
{
    auto *c = new QCheckBox(id ? mlText(id, caption) : QString::fromUtf8(caption), parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// A list of rows (ID, DESCRIPTION) read once into a box; a list this server does not
// offer leaves the box empty.
void mlFill(QComboBox *c, const QString &sql, const QList<QPair<QString, QVariant>> &params = {})
{
    // Clearing and refilling would emit currentIndexChanged several times. The blocker keeps
    // handlers such as the store reload of the site boxes from running on a half-filled list.
    const QSignalBlocker block(c);
    // The chosen key is remembered before the box is cleared, because the same box may be refilled
    // later with other rows, as brandsChanged does with the part groups.
    const int keep = c->currentData().toInt();
    c->clear();
    c->addItem(QString(), 0);
    try {
        for (const QVariantMap &row : RegisterQueryRows(sql, params))
            c->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(), row.value(QStringLiteral("ID")).toInt());
    } catch (const std::exception &) {
    }
    // The earlier choice is restored if its key is still listed. Otherwise findData gives -1, max
    // turns that into 0 and the empty row is selected: with key 7 chosen and no row 7 in the new
    // list, the box ends on key 0.
    c->setCurrentIndex(std::max(0, c->findData(keep)));
}

// A check list over its own query.
void mlOpenList(TZDBCheckComboBox *box, std::unique_ptr<TZRpcClientDBQuery> &query,
                std::unique_ptr<TDataSource> &source, QObject *owner, const QString &sql, const QVariantMap &params = {})
{
    // The query and its source are made on the first call and kept by the caller's members, so a
    // later call with another statement reuses them.
    if (!query)
        query = NewPartsQuery(owner, source);
    // The checked keys are read while the old list is still attached, since the box loses its
    // source on the next line and the query is closed after it.
    const QStringList chosen = CheckComboSelectedKeys(box);
    box->SetListSource(nullptr);
    query->Close();
    query->SetSql({sql});
    for (auto it = params.begin(); it != params.end(); ++it)
        SetRegisterParam(*query, it.key(), it.value());
    // The source is attached again only after a successful Open. If the query fails, the box stays
    // without a list and the rest of the window goes on working.
    try {
        query->Open();
        box->SetListSource(source.get());
        if (!chosen.isEmpty())
            CheckComboSelectKeys(box, chosen.join(u','), QStringLiteral(","), true);
    } catch (const std::exception &) {
    }
}

// A box without a current row gives an invalid variant, which converts to 0, the same key as the
// empty row. Callers can therefore test for 0 alone.
int mlKey(const QComboBox *c)
{
    return c->currentData().toInt();
}

// A key that is not in the list selects the empty row, since findData returns -1 and max raises it
// to 0. Presets may thus name a row that has gone without leaving the box at no index at all.
void mlSetKey(QComboBox *c, int key)
{
    c->setCurrentIndex(std::max(0, c->findData(key)));
}

// The data module counts languages from 0 and the queries' :plang from 1, so index 0 becomes 1.
// Language 1 is also the answer without a data module.
int mlLanguage()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetDefLangIndex() + 1 : 1;
}

// Puts several controls into one cell of a captioned grid. Check boxes and buttons get stretch 0
// and keep their own width, while the edits and lists beside them share the remaining space.
QWidget *mlRow(QWidget *parent, std::initializer_list<QWidget *> widgets)
{
    auto *box = new QWidget(parent);
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets)
        h->addWidget(w, qobject_cast<QCheckBox *>(w) || qobject_cast<QPushButton *>(w) ? 0 : 1);
    return box;
}

// The field items' captions, positions 0 to 40.
const char *const kFieldItems[qiro::parts::MoveListFieldItemCount] = {
    "Mozgásnem", "Honnan telephely", "Honnan hely", "Hova telephely", "Hova hely", "Beszerzési ár",
    "Vevői rendelés", "Szállítói rendelés", "Költséghely", "Számlaszám", "Gépkocsi adatok",
    "Szállítói bizonylatszám", "Csere felár", "Könyvelési bizonylat", "Cikkcsoport", "Jogcím", "Bizonylatszám",
    "Dátum", "Partner", "Cikk", "Megjegyzés", "Rögzítés dátuma", "Nettó eladási ár", "Munkalap", "Projekt",
    "Mellékköltség számla", "Munka típusa", "Rögzítette", "Munkafelvevő", "Iktatási szám", "ICO",
    "Gyári cikkcsoport", "B.data szállev", "Árrés csoport kód", "Statisztikai kód 1", "Könyvelési csoport",
    "Igazolt mennyiség", "Statisztikai kód 2", "Szabad készlet", "Saját készlet", "Foglalt készlet"};

} // namespace

// The position in the returned list is the number of the field item. That number is what the
// chosen rows, the presets and the checks on item 32 work with, so the order of the texts must not
// change.
QStringList Tmovelist_frm::fieldItemTexts() const
{
    QStringList defaults;
    for (const char *t : kFieldItems)
        defaults << QString::fromUtf8(t);
    // The language text holds the captions separated by commas, and only the part before the first
    // | is used. A caption must not contain a comma, as it would be split in two and shift those
    // after it.
    QStringList texts = GetLangText(1003261, defaults.join(u',')).section(u'|', 0, 0).split(u',');
    // A language text with too few captions is dropped as a whole in favour of the built-in ones.
    // This also guarantees that position 31, written below, exists.
    if (texts.size() < MoveListFieldItemCount)
        texts = defaults;
    for (QString &t : texts)
        t = t.trimmed();
    // Field item 31 carries the brand's own name of its factory part group.
    if (!m_factoryTitle.isEmpty())
        texts[31] = m_factoryTitle;
    return texts;
}

// Builds the window in a fixed order: query, pages, lists, handlers, then defaults. The query
// comes first because the result grid binds to its source, and the lists come after the pages
// because they fill controls created there.
Tmovelist_frm::Tmovelist_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("movelist_frm"));
    setWindowTitle(mlText(1003309, "Store moves"));
    // While this flag is set, the handlers that react to the user's edits return at once. It stays
    // on until the last line, so that setting the defaults does not set off the coupling between
    // the criteria.
    m_loading = true;
    m_query = NewPartsQuery(this, m_source);
    m_query->Name = QStringLiteral("q_sum");
    m_layout = std::make_unique<TZMemTable>();

    auto *layout = new QVBoxLayout(this);
    pg_main = new QTabWidget(this);
    pg_main->setObjectName(QStringLiteral("pg_main"));
    layout->addWidget(pg_main);
    ts_crit = new QWidget(pg_main);
    ts_crit->setObjectName(QStringLiteral("ts_crit"));
    pg_main->addTab(ts_crit, mlText(1003200, "Search criteries"));
    auto *critLayout = new QVBoxLayout(ts_crit);
    pg_crit = new QTabWidget(ts_crit);
    pg_crit->setObjectName(QStringLiteral("pg_crit"));
    critLayout->addWidget(pg_crit, 1);
    createArtPage();
    createPlacePage();
    createVoucherPage();
    createFields(ts_crit);
    createResult();
    // The lists are filled before the handlers are connected. Setting the own site in there would
    // otherwise look like a change of the site box.
    loadLists();
    // This has to follow the creation of the pages, because it connects their controls and puts
    // event filters on the combo boxes it finds in the window.
    connectCoupling();

    // The defaults of a new window: the previous 30 days, the four basic fields.
    m_presets[0] = 5;
    ApplyDateIntervalPreset(de_from_date, de_to_date, 5);
    SetChosenFieldItems({16, 17, 18, 19});
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString country = dm ? dm->GetSysParamStr(QStringLiteral("country_code")).toUpper() : QString();
    // createResult hides this button, and here it is shown again unless the country code is CZ or
    // SK. An empty country code, as without a data module, shows it too.
    b_pricemod->setVisible(country != QLatin1String("CZ") && country != QLatin1String("SK"));
    const bool projects = mlFlag("project_exists");
    for (QWidget *w : {static_cast<QWidget *>(l_project), static_cast<QWidget *>(e_project),
                       static_cast<QWidget *>(b_project)})
        w->setVisible(projects);
    if (dm)
        for (TZComboEdit *e : {ce_customer, ce_from_customer, ce_to_customer})
            e->SetAutoClickLength(dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")));
    const bool ksh = mlFlag("use_KSH");
    for (QWidget *w : {static_cast<QWidget *>(l_ksh), static_cast<QWidget *>(dbc_ksh), static_cast<QWidget *>(e_ksh)})
        w->setVisible(ksh);
    // Purchase values need their own right. Without it the value boxes and the group of modifying
    // items are hidden, and the group is set to index 2, \"Nem kell\", so that the hidden control
    // holds a defined choice.
    const bool value = HasRight(QStringLiteral("can_view_beszerzar"), false);
    chk_value->setVisible(value);
    // The booked value needs the same right and also that the send_elabe flag is off, so it can be
    // missing while the plain value is offered.
    chk_konyvelt_ertek->setVisible(value && !mlFlag("send_elabe"));
    rgrp_mod_items->setVisible(value);
    if (!value)
        rgrp_mod_items->SetItemIndex(2);
    chk_old->setVisible(mlFlag("old_storemoves_enabled"));
    for (TZDateEdit *e : {de_from_date, de_to_date, de_from_invdate, de_to_invdate, de_from_credate, de_to_credate})
        e->setMinimumWidth(110);
    for (TZDBCheckComboBox *c : {dbc_movetypes, chkbox_jogcim, dbc_from_stock, dbc_to_stock, dbc_custype, dbc_brands})
        c->setMinimumWidth(180);
    resize(1100, 720);
    // Called after resize, so that a stored size can replace the built-in 1100 by 720. closeEvent
    // saves the dimensions.
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->LoadFormDimensions(this);
    pg_main->setCurrentWidget(ts_crit);
    m_loading = false;
}

// Defined here, where the types held by the unique_ptr members are complete, as their deletion
// needs.
Tmovelist_frm::~Tmovelist_frm() = default;

// Builds the page of part criteria in two groups, gb_base and gb_special. ApplyPresets enables or
// disables the two groups as a whole when the opener gives a part.
void Tmovelist_frm::createArtPage()
{
    ts_art = new QWidget(pg_crit);
    pg_crit->addTab(ts_art, mlText(1003176, "Art data"));
    auto *v = new QVBoxLayout(ts_art);
    gb_base = new QGroupBox(mlText(1002004, "Base data"), ts_art);
    gb_base->setObjectName(QStringLiteral("gb_base"));
    v->addWidget(gb_base);
    TCaptionedGrid g(gb_base);
    e_artnumber = NamedControl<TZComboEdit>(gb_base, "e_artnumber");
    e_artname = NamedControl<QLineEdit>(gb_base, "e_artname");
    dbc_artgroup = mlCombo(gb_base, "dbc_artgroup");
    dbc_ksh = mlCombo(gb_base, "dbc_ksh");
    e_ksh = NamedControl<QLineEdit>(gb_base, "e_ksh");
    dbc_statcodetype = mlCombo(gb_base, "dbc_statcodetype");
    dbc_statcode = mlCheckList(gb_base, "dbc_statcode", "STATCODE_ID");
    e_statcode = NamedControl<QLineEdit>(gb_base, "e_statcode");
    // The typed code and the check list share one cell, and one of them is shown at a time. The
    // edit starts hidden because its box, chk_hand_statcode, starts unticked; the handler in
    // connectCoupling swaps them.
    e_statcode->setVisible(false);
    chk_hand_statcode = mlCheck(gb_base, "chk_hand_statcode", 0, "Kézi statkód");
    dbc_statcodetype_2 = mlCombo(gb_base, "dbc_statcodetype_2");
    dbc_statcode_2 = mlCheckList(gb_base, "dbc_statcode_2", "STATCODE_ID");
    e_statcode_2 = NamedControl<QLineEdit>(gb_base, "e_statcode_2");
    e_statcode_2->setVisible(false);
    chk_hand_statcode_2 = mlCheck(gb_base, "chk_hand_statcode_2", 0, "Kézi statkód");
    dbc_margin = mlCombo(gb_base, "dbc_margin");
    dcb_booking_group = mlCombo(gb_base, "dcb_booking_group");
    chk_replacement = mlCheck(gb_base, "chk_replacement", 1002220, "Search by replacement too");
    chk_synonym = mlCheck(gb_base, "chk_synonym", 1002242, "Search synonyms too");
    chk_pdp = mlCheck(gb_base, "chk_pdp", 0, "Van konkurens cikke");
    g.add(1002005, "Art number", e_artnumber);
    g.add(1002007, "Name", e_artname);
    g.add(1002006, "Artgroup", dbc_artgroup);
    l_ksh = g.add(1002008, "KSH ", dbc_ksh, e_ksh);
    g.add(0, "Stat. kód", dbc_statcodetype, mlRow(gb_base, {dbc_statcode, e_statcode, chk_hand_statcode}));
    g.add(0, "Stat. kód 2", dbc_statcodetype_2, mlRow(gb_base, {dbc_statcode_2, e_statcode_2, chk_hand_statcode_2}));
    g.add(1002245, "Margin", dbc_margin);
    g.add(0, "Könyv. csoport", dcb_booking_group);
    g.single(chk_replacement);
    g.single(chk_synonym);
    g.single(chk_pdp);
    g.finish();

    gb_special = new QGroupBox(mlText(1002018, "Special search"), ts_art);
    gb_special->setObjectName(QStringLiteral("gb_special"));
    v->addWidget(gb_special);
    TCaptionedGrid s(gb_special);
    dbc_searchtype = mlCombo(gb_special, "dbc_searchtype");
    e_searchvalue = NamedControl<QLineEdit>(gb_special, "e_searchvalue");
    e_eurocode = NamedControl<QLineEdit>(gb_special, "e_eurocode");
    chk_eurocode = mlCheck(gb_special, "chk_eurocode", 0, "Van eurokodja");
    s.add(1002019, "Search type", dbc_searchtype);
    s.add(1002020, "Value", e_searchvalue);
    s.add(1002014, "Euro code", e_eurocode, chk_eurocode);
    s.finish();
    v->addStretch();
}

void Tmovelist_frm::createPlacePage()
{
    ts_place = new QWidget(pg_crit);
    pg_crit->addTab(ts_place, mlText(1003255, "Place and Customer"));
    auto *v = new QVBoxLayout(ts_place);
    auto *sides = new QHBoxLayout;
    v->addLayout(sides);
    // Builds one side of the movement. Both sides get the same layout and differ in title, object
    // names and the members that receive the controls, so a control added here has to be stored in
    // both branches at the end.
    const auto side = [this, sides](bool from) {
        auto *box = new QGroupBox(from ? mlText(1003282, "From place") : mlText(1003283, "To place"), ts_place);
        box->setObjectName(from ? QStringLiteral("gb_from") : QStringLiteral("gb_to"));
        sides->addWidget(box);
        auto *grid = new QGridLayout(box);
        auto *site = mlCombo(box, from ? "dbc_from_site" : "dbc_to_site");
        auto *stock = mlCheckList(box, from ? "dbc_from_stock" : "dbc_to_stock", "STOCK_ID");
        auto *worker = mlCombo(box, from ? "dbc_from_worker" : "dbc_to_worker");
        auto *customer = NamedControl<TZComboEdit>(box, from ? "ce_from_customer" : "ce_to_customer");
        auto *siteLabel = new QLabel(mlText(1003284, "Site"), box);
        grid->addWidget(siteLabel, 0, 0);
        grid->addWidget(site, 0, 1);
        grid->addWidget(new QLabel(mlText(1003285, "Store"), box), 1, 0);
        grid->addWidget(stock, 1, 1);
        grid->addWidget(new QLabel(mlText(0, "Dolgozó"), box), 2, 0);
        grid->addWidget(worker, 2, 1);
        grid->addWidget(new QLabel(mlText(1011640, "Customer"), box), 3, 0);
        grid->addWidget(customer, 3, 1);
        // These boxes belong to the store list, the worker and the customer above them.
        // connectCoupling ties them together: choosing a value ticks the box and unticking the box
        // empties the value.
        auto *stockBox = mlCheck(box, from ? "chk_from_stock" : "chk_to_stock", 0, "raktár");
        auto *workerBox = mlCheck(box, from ? "chk_from_worker" : "chk_to_worker", 0, "dolgozó");
        auto *customerBox = mlCheck(box, from ? "chk_from_customer" : "chk_to_customer", 0, "vevő");
        grid->addWidget(mlRow(box, {stockBox, workerBox, customerBox}), 4, 0, 1, 2);
        auto *owner = new QGroupBox(mlText(1003220, "Owner"), box);
        auto *oh = new QHBoxLayout(owner);
        auto *own = mlCheck(owner, from ? "chk_from_own" : "chk_to_own", 1003289, "Own");
        auto *foreign = mlCheck(owner, from ? "chk_from_foreign" : "chk_to_foreign", 1003290, "Foreign");
        // Own and foreign both start ticked, which matches the rule of connectCoupling that one
        // box of the pair stays ticked.
        own->setChecked(true);
        foreign->setChecked(true);
        oh->addWidget(own);
        oh->addWidget(foreign);
        grid->addWidget(owner, 5, 0, 1, 2);
        if (from) {
            gb_from = box;
            dbc_from_site = site;
            l_from_site = siteLabel;
            dbc_from_stock = stock;
            dbc_from_worker = worker;
            ce_from_customer = customer;
            chk_from_stock = stockBox;
            chk_from_worker = workerBox;
            chk_from_customer = customerBox;
            chk_from_own = own;
            chk_from_foreign = foreign;
        } else {
            gb_to = box;
            dbc_to_site = site;
            l_to_site = siteLabel;
            dbc_to_stock = stock;
            dbc_to_worker = worker;
            ce_to_customer = customer;
            chk_to_stock = stockBox;
            chk_to_worker = workerBox;
            chk_to_customer = customerBox;
            chk_to_own = own;
            chk_to_foreign = foreign;
        }
    };
    side(true);
    side(false);
    auto *rest = new QWidget(ts_place);
    v->addWidget(rest);
    TCaptionedGrid g(rest);
    ce_customer = NamedControl<TZComboEdit>(rest, "ce_customer");
    b_events = NamedButton<TZButton>(rest, "b_events", QStringLiteral("!"));
    dbc_costcover = mlCombo(rest, "dbc_costcover");
    dbc_custype = mlCheckList(rest, "dbc_custype", "CUSTYPE_ID");
    g.add(1003288, "Customer", ce_customer, b_events);
    g.add(1003291, "Costcover", dbc_costcover);
    g.add(1001004, "Cus t&ype", dbc_custype);
    g.finish();
    v->addStretch();
}

// Creates the controls first and arranges them in the captioned grid afterwards. The order of the
// rows on the page comes from the second half, not from the order of creation.
void Tmovelist_frm::createVoucherPage()
{
    ts_voucher = new QWidget(pg_crit);
    pg_crit->addTab(ts_voucher, mlText(1003256, "Voucher data"));
    TCaptionedGrid g(ts_voucher);
    QWidget *p = ts_voucher;
    dbc_movetypes = mlCheckList(p, "dbc_movetypes", "MOVETYPE_ID");
    chk_allmovetype = mlCheck(p, "chk_allmovetype", 0, "Összes számla típus");
    e_bizszamtol = NamedControl<QLineEdit>(p, "e_bizszamtol");
    e_bizszamig = NamedControl<QLineEdit>(p, "e_bizszamig");
    de_from_date = NamedControl<TZDateEdit>(p, "de_from_date");
    de_to_date = NamedControl<TZDateEdit>(p, "de_to_date");
    b_date = NamedButton<TZButton>(p, "b_date", QStringLiteral("&---"));
    e_szallszamtol = NamedControl<QLineEdit>(p, "e_szallszamtol");
    cb_by_part = mlCheck(p, "cb_by_part", 1002022, "Résznév szerint");
    e_lic_plate = NamedControl<QLineEdit>(p, "e_lic_plate");
    e_wkf = NamedControl<QLineEdit>(p, "e_wkf");
    chkbox_jogcim = mlCheckList(p, "chkbox_jogcim", "ID");
    de_from_invdate = NamedControl<TZDateEdit>(p, "de_from_invdate");
    de_to_invdate = NamedControl<TZDateEdit>(p, "de_to_invdate");
    b_invdate = NamedButton<TZButton>(p, "b_invdate", QStringLiteral("&---"));
    chk_nincs_szamla = mlCheck(p, "chk_nincs_szamla", 0, "Nincs kapcsolódó számla");
    dbc_usr = mlCombo(p, "dbc_usr");
    de_from_credate = NamedControl<TZDateEdit>(p, "de_from_credate");
    de_to_credate = NamedControl<TZDateEdit>(p, "de_to_credate");
    b_credate = NamedButton<TZButton>(p, "b_credate", QStringLiteral("&---"));
    e_memo_search = NamedControl<QLineEdit>(p, "e_memo_search");
    e_bszallev = NamedControl<QLineEdit>(p, "e_bszallev");
    e_bdata_invoice = NamedControl<QLineEdit>(p, "e_bdata_invoice");
    e_uniqie_identifier = NamedControl<QLineEdit>(p, "e_uniqie_identifier");
    chk_not_billingdata = mlCheck(p, "chk_not_billingdata", 0, "Bevételezve billingdata nélkül");
    e_invoicenumber = NamedControl<QLineEdit>(p, "e_invoicenumber");
    e_project = NamedControl<QLineEdit>(p, "e_project");
    // The edit shows the project's name and cannot be typed into. The code itself is kept in
    // m_projectCode and comes from the selector behind b_project or from the presets.
    e_project->setReadOnly(true);
    b_project = NamedButton<TZButton>(p, "b_project", QStringLiteral("..."));
    chk_old = mlCheck(p, "chk_old", 0, "Régi tételek is");

    g.add(1003292, "Move type", dbc_movetypes, chk_allmovetype);
    g.add(1003293, "V.number", mlRow(p, {e_bizszamtol, e_bizszamig}));
    g.add(1003294, "Forgalom dátuma", mlRow(p, {de_from_date, de_to_date, b_date}));
    g.add(1003496, "Szállítói biz. szám", e_szallszamtol, cb_by_part);
    g.add(1004064, "Regist.num", e_lic_plate);
    g.add(1004187, "Wkf number", e_wkf);
    g.add(0, "Jogcím", chkbox_jogcim);
    g.add(0, "Számla telj.dátuma", mlRow(p, {de_from_invdate, de_to_invdate, b_invdate}), chk_nincs_szamla);
    g.add(0, "Rögzítette", dbc_usr);
    g.add(0, "Rögzítés dátuma", mlRow(p, {de_from_credate, de_to_credate, b_credate}));
    g.add(0, "Megjegyzés", e_memo_search);
    g.add(0, "B.data szállev", e_bszallev);
    g.add(0, "Biling data számla", e_bdata_invoice);
    g.add(0, "Biling data egyedi azonosító", e_uniqie_identifier, chk_not_billingdata);
    g.add(0, "Számlaszám", e_invoicenumber);
    l_project = g.add(1000104, "Project", e_project, b_project);

    // Makes a group of two opposite boxes, both ticked. The boxes are passed as references to the
    // member pointers, so the call fills the members as well as returning the group.
    const auto pair = [p](const char *title, QCheckBox *&a, const char *an, int aid, const char *at, QCheckBox *&b,
                          const char *bn, int bid, const char *bt) {
        auto *box = new QGroupBox(QString::fromUtf8(title), p);
        auto *h = new QHBoxLayout(box);
        a = mlCheck(box, an, aid, at);
        b = mlCheck(box, bn, bid, bt);
        a->setChecked(true);
        b->setChecked(true);
        h->addWidget(a);
        h->addWidget(b);
        return box;
    };
    gb_certified = pair("", chk_certified, "chk_certified", 1003296, "Certified", chk_not_certified,
                        "chk_not_certified", 9664011, "Nem igazolt");
    gb_storno = new QGroupBox(p);
    {
        // Two by two, so that the row of groups keeps its captions whole on a 1366 px screen.
        auto *h = new QGridLayout(gb_storno);
        chk_is_stornod = mlCheck(gb_storno, "chk_is_stornod", 2001468, "Sztornózott");
        chk_not_stornod = mlCheck(gb_storno, "chk_not_stornod", 1003301, "Not stornod");
        chk_original_item = mlCheck(gb_storno, "chk_original_item", 9664012, "Eredeti tétel");
        chk_storno_item = mlCheck(gb_storno, "chk_storno_item", 9664013, "Sztornó tétel");
        int n = 0;
        for (QCheckBox *c : {chk_is_stornod, chk_not_stornod, chk_original_item, chk_storno_item}) {
            c->setChecked(true);
            // The counter fills the grid row by row: n = 2 gives row 1, column 0, which puts the
            // original item box under the stornoed box.
            h->addWidget(c, n / 2, n % 2);
            ++n;
        }
    }
    auto *booked = pair("", chk_booked, "chk_booked", 1003304, "Booked", chk_not_booked, "chk_not_booked", 1003305,
                        "Not booked");
    gb_ordered = pair("", chk_ordered, "chk_ordered", 0, "Rendelt", chk_not_ordered, "chk_not_ordered", 0,
                      "Nem rendelt");
    // The group is created but not shown. Its boxes still exist, so ApplyPresets can set them from
    // the opener's value.
    gb_ordered->setVisible(false);
    g.wide(mlRow(p, {gb_certified, gb_storno, booked, gb_ordered}));
    g.single(chk_old);
    g.finish();
}

// Builds the part below the criteria tabs: the field list, the figures to sum and the buttons. It
// is added to the layout of the criteria page itself, so it stays in view whichever criteria tab
// is open.
void Tmovelist_frm::createFields(QWidget *parent)
{
    auto *fields = new QGroupBox(mlText(1003178, "Fields"), parent);
    fields->setObjectName(QStringLiteral("gb_fields"));
    parent->layout()->addWidget(fields);
    auto *h = new QHBoxLayout(fields);
    auto *listSide = new QVBoxLayout;
    listSide->addWidget(new QLabel(mlText(1003257, "List fields"), fields));
    ListBox1 = new QListWidget(fields);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMaximumHeight(100);
    listSide->addWidget(ListBox1);
    b_define = NamedButton<TZButton>(fields, "b_define", 1003259, "Define");
    listSide->addWidget(b_define);
    h->addLayout(listSide, 1);
    DualListDialog1 = new TZDualListDialog(this);
    DualListDialog1->SetName(QStringLiteral("DualListDialog1"));

    auto *sums = new QGridLayout;
    h->addLayout(sums, 2);
    chk_byitem = mlCheck(fields, "chk_byitem", 0, "Tételenként");
    chk_round = mlCheck(fields, "chk_round", 0, "Tételenként kerekít");
    rgrp_mod_items = new TZRadioGroup(fields);
    rgrp_mod_items->setObjectName(QStringLiteral("rgrp_mod_items"));
    rgrp_mod_items->setTitle(QStringLiteral("Módosító tételek"));
    rgrp_mod_items->SetItems({QStringLiteral("Külön"), QStringLiteral("Tételbe göngyölve"), QStringLiteral("Nem kell")});
    // Index 0 is the default, \"Külön\". The constructor moves it to 2 for a user without the
    // right to see purchase values.
    rgrp_mod_items->SetItemIndex(0);
    chk_quantity = mlCheck(fields, "chk_quantity", 1003241, "Quantity");
    chk_quantity->setChecked(true);
    chk_value = mlCheck(fields, "chk_value", 1003242, "Value");
    chk_listprice = mlCheck(fields, "chk_listprice", 0, "Érték lista áron");
    chk_konyvelt_ertek = mlCheck(fields, "chk_konyvelt_ertek", 0, "Könyvelt érték");
    chk_sell_value = mlCheck(fields, "chk_sell_value", 0, "Eladási érték");
    chk_vou_items = mlCheck(fields, "chk_vou_items", 0, "Bizonylat tételek");
    chk_vou_items->setVisible(false);
    dbc_brands = mlCheckList(fields, "dbc_brands", "BRAND_ID");
    // The brand query returns its text in the column BRAND and has no DESCRIPTION, so the list is
    // told which field to show.
    dbc_brands->SetListField(QStringLiteral("BRAND"));
    e_file_name = NamedControl<QLineEdit>(fields, "e_file_name");
    sums->addWidget(chk_byitem, 0, 0);
    sums->addWidget(chk_round, 1, 0);
    // The group spans the three rows of check boxes beside it, which leaves row 3 free for the
    // brand and the file name.
    sums->addWidget(rgrp_mod_items, 0, 1, 3, 1);
    sums->addWidget(chk_quantity, 0, 2);
    sums->addWidget(chk_value, 1, 2);
    sums->addWidget(chk_listprice, 2, 2);
    sums->addWidget(chk_konyvelt_ertek, 0, 3);
    sums->addWidget(chk_sell_value, 1, 3);
    sums->addWidget(chk_vou_items, 2, 3);
    sums->addWidget(new QLabel(mlText(0, "Márka"), fields), 3, 0);
    sums->addWidget(dbc_brands, 3, 1);
    sums->addWidget(new QLabel(mlText(0, "Fájlnév"), fields), 3, 2);
    sums->addWidget(e_file_name, 3, 3);

    auto *buttons = new QHBoxLayout;
    parent->layout()->addItem(buttons);
    b_sscload = NamedButton<TZButton>(parent, "b_sscload", 1002286, "Feltételek");
    b_sscsave = NamedButton<TZButton>(parent, "b_sscsave", 1002285, "Feltétel mentése");
    b_reset = NamedButton<TZButton>(parent, "b_reset", 0, "Feltétel &törlés");
    chk_by_part = mlCheck(parent, "chk_by_part", 1002022, "Search by part ");
    b_search = NamedButton<TZButton>(parent, "b_search", 1000038, "Search");
    b_close = NamedButton<TZButton>(parent, "b_close", 1000037, "Close");
    for (QWidget *w : std::initializer_list<QWidget *>{b_sscload, b_sscsave, b_reset, chk_by_part})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(b_search);
    buttons->addWidget(b_close);
    b_search->setDefault(true);
}

// Builds the result page around the grid, which shows the rows of m_query through m_source. Its
// buttons are switched by pageChanged and UpdateResultButtons according to the rows and the
// current row.
void Tmovelist_frm::createResult()
{
    ts_list = new QWidget(pg_main);
    ts_list->setObjectName(QStringLiteral("ts_list"));
    pg_main->addTab(ts_list, mlText(1003254, "Storemove list"));
    auto *v = new QVBoxLayout(ts_list);
    grid = new TZcxGrid(ts_list);
    grid->setObjectName(QStringLiteral("grid"));
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    tv->SetDataSource(m_source.get());
    tv->SetFooterVisible(true);
    tv->SetGroupFootersVisible(true);
    v->addWidget(grid, 1);
    auto *h = new QHBoxLayout;
    v->addLayout(h);
    b_back = NamedButton<TZButton>(ts_list, "b_back", 1001078, "<== &Back");
    b_ok = NamedButton<TZButton>(ts_list, "b_ok", 1000035, "Ok");
    chk_select_all = mlCheck(ts_list, "chk_select_all", 1003308, "Select all items");
    // The ids of these captions carry other texts in the language file: they keep their own.
    b_view = NamedButton<TZButton>(ts_list, "b_view", QStringLiteral("Biz. megnéz"));
    b_pricemod = NamedButton<TZButton>(ts_list, "b_pricemod", QStringLiteral("Price mod."));
    b_print = NamedButton<TZButton>(ts_list, "b_print", 0, "Nyomtatás");
    b_xls = NamedButton<TZButton>(ts_list, "b_xls", 1001140, "&XLS file");
    b_sscsave2 = NamedButton<TZButton>(ts_list, "b_sscsave2", 1002285, "Feltétel mentése");
    b_close2 = NamedButton<TZButton>(ts_list, "b_close2", 1000037, "Close");
    for (QWidget *w : std::initializer_list<QWidget *>{b_back, b_ok, chk_select_all, b_view, b_pricemod, b_print,
                                                       b_xls, b_sscsave2})
        h->addWidget(w);
    h->addStretch();
    h->addWidget(b_close2);
    // OK and the select-all box are for openers that want moves chosen; ApplyPresets shows them
    // when the presets ask for single items.
    b_ok->setVisible(false);
    chk_select_all->setVisible(false);
    b_view->setVisible(false);
    b_pricemod->setVisible(false);
    pm_grid = new QMenu(this);
    m_project_change = pm_grid->addAction(mlText(1011436, "Project módosítás"));
    tv->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tv, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The columns of the result depend on the chosen fields, so the menu looks at the open
        // query each time. It needs rows and either storemove_id together with proj_name, or
        // voucher_id.
        const bool rows = m_query->Active() && m_query->RecordCount() > 0;
        const bool fields = (m_query->FindField(QStringLiteral("storemove_id")) &&
                             m_query->FindField(QStringLiteral("proj_name"))) ||
                            m_query->FindField(QStringLiteral("voucher_id"));
        // The position comes in the coordinates of the grid's viewport, so it is mapped through
        // the viewport and not through the grid.
        if (mlFlag("project_exists") && rows && fields)
            pm_grid->popup(tv->viewport()->mapToGlobal(at));
    });
    connect(m_project_change, &QAction::triggered, this, [this] { projectChangeClick(); });
}

// Fills the lists that do not depend on another choice, and at the end calls brandsChanged for
// those that follow the brand. It needs all pages built, as it writes into controls of each of
// them.
void Tmovelist_frm::loadLists()
{
    Tbase_datas_modul *bd = Tbase_datas_modul::Instance();
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap lang{{QStringLiteral("plang"), mlLanguage()}};
    // The sites: both sides, shown where there is more than one.
    for (QComboBox *c : {dbc_from_site, dbc_to_site})
        mlFill(c, QStringLiteral("select site_id id, site_name description from site where deleted is null order by "
                                 "site_name"));
    // The empty row counts too: one site gives a count of 2 and hides the site boxes, two sites
    // give 3 and show them. Both boxes are filled by the same query, so testing one is enough.
    const bool sites = dbc_to_site->count() > 2;
    for (QWidget *w : {static_cast<QWidget *>(dbc_from_site), static_cast<QWidget *>(l_from_site),
                       static_cast<QWidget *>(dbc_to_site), static_cast<QWidget *>(l_to_site)})
        w->setVisible(sites);
    // The receiving side starts on the own site, even when the box is hidden. The sending side
    // stays on the empty row, meaning any site.
    mlSetKey(dbc_to_site, dm ? dm->OwnSiteId() : 0);
    mlFill(dbc_statcodetype, QStringLiteral("select statcodetype_id id, name description from statcode_type where "
                                            "deleted is null order by name"));
    mlFill(dbc_statcodetype_2, QStringLiteral("select statcodetype_id id, name description from statcode_type where "
                                              "deleted is null order by name"));
    if (bd) {
        // The source is passed as a function so that it is fetched inside the try. A list that
        // throws while being opened then leaves its own box unfilled and the next ones are still
        // loaded.
        const auto fill = [](QComboBox *c, const std::function<TDataSource *()> &source, const char *key,
                             const char *text) {
            try {
                FillPartsCombo(c, source(), key, text);
            } catch (const std::exception &) {
            }
        };
        fill(dbc_ksh, [bd] { return bd->GetKshTypeDS(); }, "KSH_TYPE_ID", "DESCRIPTION");
        fill(dbc_margin, [bd] { return bd->GetMarginDS(); }, "MARGIN_ID", "DESCRIPTION");
        fill(dbc_searchtype, [bd] { return bd->GetSearchtypeDS(); }, "SEARCHTYPE_ID", "DESCRIPTION");
        fill(dcb_booking_group, [bd] { return bd->GetArtBookingGroupDS(); }, "ART_BOOKING_GROUP_ID", "DESCRIPTION");
        fill(dbc_costcover, [bd] { return bd->GetCostcoverDS(); }, "COSTCOVER_ID", "DESCRIPTION");
    }
    // A user without a name is listed by the login name. The 2 in the order clause is the second
    // column, so the list is sorted by the text shown.
    mlFill(dbc_usr, QStringLiteral("select usr_id id, nvl(usr_name, login_name) description from usr order by 2"));
    // The name in the user's language is taken first and the table's own description when there is
    // none.
    mlOpenList(dbc_movetypes, m_moveTypes, m_moveTypesSource, this,
               QStringLiteral("select movetype_id, nvl(paramsname('MOVETYPES', :plang, movetype_id), description) "
                              "description from movetypes order by movetype_id"),
               lang);
    mlOpenList(dbc_custype, m_custypes, m_custypesSource, this,
               QStringLiteral("select custype_id, description from custype order by description"));
    mlOpenList(chkbox_jogcim, m_books, m_booksSource, this,
               QStringLiteral("select book_id id, description from inv_booking_codes order by description"));
    mlOpenList(dbc_brands, m_brands, m_brandsSource, this,
               QStringLiteral("select brand_id, brand from ncar_brand where deleted is null order by brand"));
    // The own firm's contacts that work with stock, or have had a movement.
    const QString workers = QStringLiteral(
        "select l.cus_link_id id, trim(nvl(l.cus_link_name, '') || ' ' || nvl(l.cus_link_drflag, '')) description "
        "from cus_link l where l.cus_id = 2 and exists (select 1 from custype_link cl, custype ct where "
        "cl.cus_link_id = l.cus_link_id and cl.deleted is null and ct.custype_id = cl.custype_id and "
        "ct.standard_flag = 'D') and (l.deleted is null or exists (select 1 from storemove m where "
        "m.to_cus_link_id = l.cus_link_id or m.from_cus_link_id = l.cus_link_id)) order by l.nls_name");
    mlFill(dbc_from_worker, workers);
    mlFill(dbc_to_worker, workers);
    // Loads the part groups and both store lists for the first time and gives field item 31 its
    // caption.
    brandsChanged();
}

// Refills the store list of one side for the site chosen there. It is called by the site boxes, by
// brandsChanged and by ApplyPresets, which must call it itself because the handlers are silent
// while m_loading is set.
void Tmovelist_frm::reloadStocks(bool fromSide)
{
    const int site = mlKey(fromSide ? dbc_from_site : dbc_to_site);
    const QList<int> brands = [this] {
        QList<int> out;
        for (const QString &k : CheckComboSelectedKeys(dbc_brands))
            out << k.toInt();
        return out;
    }();
    // The side's stores of the site (every site's without one), of the one checked brand.
    QString sql = QStringLiteral("select stock_id, code || ' ' || name description from stock where deleted is null");
    QVariantMap params;
    // Key 0, the empty row, adds no condition, so the stores of all sites are listed. The
    // parameter is added together with its condition, so that the statement and the parameters
    // always match.
    if (site > 0) {
        sql += QStringLiteral(" and site_id = :psite");
        params.insert(QStringLiteral("psite"), site);
    }
    sql += QStringLiteral(" order by code");
    if (fromSide)
        mlOpenList(dbc_from_stock, m_fromStocks, m_fromStocksSource, this, sql, params);
    else
        mlOpenList(dbc_to_stock, m_toStocks, m_toStocksSource, this, sql, params);
    Q_UNUSED(brands);
    // Search is made the default button again after the reload, so that Enter starts the search.
    b_search->setDefault(true);
}

// Group 0 is the first statistical code and group 1 the second; the number also picks the query
// and source members. The handlers that call it do not look at m_loading, so a type set by code
// reloads its list as well.
void Tmovelist_frm::reloadStatCodes(int group)
{
    QComboBox *type = group == 0 ? dbc_statcodetype : dbc_statcodetype_2;
    TZDBCheckComboBox *codes = group == 0 ? dbc_statcode : dbc_statcode_2;
    // The checked codes belong to the previous type. They are cleared before mlOpenList, which
    // would otherwise read them and check them again in the new list.
    codes->GetCheckedList()->Clear();
    mlOpenList(codes, m_statcodes[group], m_statcodesSource[group], this,
               QStringLiteral("select statcode_id, statcode || ' ' || nvl(paramsname('user_statcode', :plang, "
                              "statcode_id), '') description from user_statcode where statcodetype_id = :ptype and "
                              "deleted is null order by statcode"),
               {{QStringLiteral("plang"), mlLanguage()}, {QStringLiteral("ptype"), mlKey(type)}});
}

// Refreshes what follows the brand: the part groups, the stores of both sides and the caption of
// field item 31. It runs on closing the brand list, at the end of loadLists and on the first
// showing.
void Tmovelist_frm::brandsChanged()
{
    const QStringList brands = CheckComboSelectedKeys(dbc_brands);
    // A brand counts only when it is the single one checked. With brand 4 checked the value is 4;
    // with 4 and 9 checked, or none, it is 0 and the part group query below drops its brand
    // condition.
    const int brand = brands.size() == 1 ? brands.first().toInt() : 0;
    // Part groups without a brand are offered beside those of the chosen brand. mlFill keeps the
    // chosen group if it is still among the rows.
    mlFill(dbc_artgroup,
           QStringLiteral("select artgroup_id id, artgroup_code || ' ' || nvl(paramsname('ARTGROUP', :plang, "
                          "artgroup_id), '') description from artgroup where (:pbrand = 0 or brand_id = :pbrand or "
                          "brand_id is null) order by artgroup_code"),
           {{QStringLiteral("plang"), mlLanguage()}, {QStringLiteral("pbrand"), brand}});
    reloadStocks(true);
    reloadStocks(false);
    // Field item 31 is named by the brand's own factory part group code.
    QString title;
    if (dbc_brands->isVisibleTo(this) || brands.size() == 1)
        title = BrandFactoryStatcodeTitle(brand);
    // The rows of the field list hold their captions as plain text. The chosen numbers are read
    // first, the new title is stored, and the list is written again so that a chosen item 31 shows
    // the new caption.
    const QList<int> chosen = ChosenFieldItems();
    m_factoryTitle = title.isEmpty() ? mlText(1012326, "Gyári cikkcsoport") : title;
    SetChosenFieldItems(chosen);
}

// Returns the item numbers stored behind the rows, in the order shown. The captions are not used
// for this, since they change with the language and the brand.
QList<int> Tmovelist_frm::ChosenFieldItems() const
{
    QList<int> items;
    for (int i = 0; i < ListBox1->count(); ++i)
        items << ListBox1->item(i)->data(Qt::UserRole).toInt();
    return items;
}

// Rewrites the field list from item numbers and keeps the given order. It replaces the whole list,
// so callers that want to add an item pass the present ones too.
void Tmovelist_frm::SetChosenFieldItems(const QList<int> &items)
{
    const QStringList texts = fieldItemTexts();
    ListBox1->clear();
    QList<int> done;
    for (int item : items) {
        // Unknown and repeated numbers are skipped: from 16, 50, 16, 19 the list gets 16 and 19. A
        // set of fields from outside can therefore not lead past the end of the captions.
        if (item < 0 || item >= texts.size() || done.contains(item))
            continue;
        done << item;
        // Constructing the row with the list as parent appends it, and the list then owns it and
        // deletes it on clear.
        auto *row = new QListWidgetItem(texts.at(item), ListBox1);
        row->setData(Qt::UserRole, item);
    }
}

// The dialog works on a copy of the numbers, so the field list changes only when ExecuteItems
// reports success.
void Tmovelist_frm::b_defineClick()
{
    QList<int> items = ChosenFieldItems();
    if (DualListDialog1->ExecuteItems(fieldItemTexts(), items))
        SetChosenFieldItems(items);
}

// Lets the user pick a part and writes its number and name into two boxes. The id in m_articleId
// is what ties them together; typing in either box later drops it.
void Tmovelist_frm::pickPart()
{
    TArticleIntoEdit request;
    request.owner = this;
    request.edit = e_artnumber;
    request.articleId = m_articleId;
    // The former value of the flag is kept and put back, not simply false, because the method may
    // run inside a longer loading step. The guard restores it on the early return and on an
    // exception too.
    const bool wasLoading = std::exchange(m_loading, true);
    const auto restore = qScopeGuard([this, wasLoading] { m_loading = wasLoading; });
    if (!TPartsServices::PickArticleIntoEdit(request) || request.articleId <= 0)
        return;
    m_articleId = request.articleId;
    // The edit holds "number name": the name goes to its own box.
    const QString text = e_artnumber->text().trimmed();
    // The text is split at the first blank: \"AB12 Oil filter\" gives the number \"AB12\" and the
    // name \"Oil filter\". Without a blank both boxes are left as the selector set them.
    const qsizetype blank = text.indexOf(u' ');
    if (blank > 0) {
        e_artname->setText(text.mid(blank + 1).trimmed());
        e_artnumber->setText(text.left(blank));
    }
    // A picked part already fixes what is searched, so the criteria that could contradict it are
    // emptied. Resetting the statistical code type also reloads its code list.
    for (QComboBox *c : {dbc_statcodetype, dbc_artgroup, dbc_ksh, dbc_margin, dbc_searchtype})
        c->setCurrentIndex(0);
    e_searchvalue->clear();
    e_ksh->clear();
    chk_pdp->setChecked(false);
}

// Shared by the three customer boxes. The id is a reference to the member that belongs to the
// edit, so the pair passed in must match; the typed text goes along to the selector.
void Tmovelist_frm::chooseCustomer(TZComboEdit *edit, int &id)
{
    QString text = edit->text();
    const bool wasLoading = std::exchange(m_loading, true);
    const auto restore = qScopeGuard([this, wasLoading] { m_loading = wasLoading; });
    const int chosen = TNeighbourServices::ChooseCustomer(this, id, text, 0);
    // Without a choice nothing is touched: the id, the text and the custom value stay as they
    // were.
    if (chosen <= 0)
        return;
    id = chosen;
    edit->setText(text);
    edit->SetCustomValue(chosen);
    // A chosen customer on a side ticks that side's box, as typing a name does. The general
    // customer box has no such tick.
    if (edit == ce_from_customer)
        chk_from_customer->setChecked(true);
    else if (edit == ce_to_customer)
        chk_to_customer->setChecked(true);
}

// The range number picks matching entries from both arrays and from m_presets: 0 is the movement
// date, 1 the invoice date and 2 the date of recording. A new range needs an entry in each of
// them.
void Tmovelist_frm::dateButton(int range)
{
    TZDateEdit *const from[] = {de_from_date, de_from_invdate, de_from_credate};
    TZDateEdit *const to[] = {de_to_date, de_to_invdate, de_to_credate};
    int preset = m_presets[range];
    const bool wasLoading = std::exchange(m_loading, true);
    const bool chosen = ShowDateIntervalDialog(QString(), from[range], to[range], preset);
    m_loading = wasLoading;
    // The preset is edited in a local copy and stored only when the dialog was accepted, so
    // cancelling keeps the earlier one.
    if (chosen)
        m_presets[range] = preset;
    // Invoice dates and the box for moves without an invoice exclude each other, so a filled date
    // on either end unticks the box.
    if (range == 1 && (from[1]->HasDateText() || to[1]->HasDateText()))
        chk_nincs_szamla->setChecked(false);
}

// Reacts to typing the first voucher number and loosens criteria that could hide the voucher
// meant: a full number drops the dates and a prefix drops the sites.
void Tmovelist_frm::voucherFromTyped()
{
    if (m_loading)
        return;
    const QString text = e_bizszamtol->text().trimmed();
    // The upper number follows each edit of the lower one, so a single voucher needs typing once.
    // For a range the upper number has to be entered after the lower.
    e_bizszamig->setText(e_bizszamtol->text());
    Tdata_mod *dm = Tdata_mod::Instance();
    if (text.isEmpty() || !dm) {
        // When the number is emptied, a receiving site that is not set goes back to the own one.
        // The loading flag is off here, so this change also reloads that side's stores.
        if (mlKey(dbc_to_site) == 0 && dm)
            mlSetKey(dbc_to_site, dm->OwnSiteId());
        return;
    }
    QString prefix;
    int year = 0, serial = 0;
    // A text that cannot be split yet, such as a half-typed number, leaves the dates and sites
    // alone.
    if (!dm->SplitVoucherNumber(text, prefix, year, serial, false))
        return;
    const bool wasLoading = std::exchange(m_loading, true);
    // A serial number points to one voucher, which may be older than the preset 30 days. The
    // preset becomes -1, the value used here when the dates no longer come from a named interval.
    if (serial > 0) {
        de_from_date->SetDate(NoDate);
        de_to_date->SetDate(NoDate);
        m_presets[0] = -1;
    }
    if (!prefix.isEmpty()) {
        mlSetKey(dbc_from_site, 0);
        mlSetKey(dbc_to_site, 0);
    }
    m_loading = wasLoading;
}

// Connects the buttons and the rules between the criteria. Handlers that should answer only the
// user test m_loading or listen to textEdited, clicked or activated, which setting a value by code
// does not emit; handlers on toggled without the test also run for presets.
void Tmovelist_frm::connectCoupling()
{
    connect(b_search, &QPushButton::clicked, this, [this] { b_searchClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(b_close2, &QPushButton::clicked, this, [this] { reject(); });
    connect(b_back, &QPushButton::clicked, this, [this] { pg_main->setCurrentWidget(ts_crit); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_viewClick(); });
    connect(b_pricemod, &QPushButton::clicked, this, [this] { b_pricemodClick(); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_printClick(); });
    connect(b_xls, &QPushButton::clicked, this, [this] { b_xlsClick(); });
    connect(b_define, &QPushButton::clicked, this, [this] { b_defineClick(); });
    connect(b_reset, &QPushButton::clicked, this, [this] { b_resetClick(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(b_sscsave2, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(b_sscload, &QPushButton::clicked, this, [this] { b_sscloadClick(); });
    connect(pg_main, &QTabWidget::currentChanged, this, [this] { pageChanged(); });
    // A double click chooses the row only when the window was opened for choosing, which is
    // recognised by the visible OK button.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_ok->isVisible())
            b_okClick();
    });
    connect(chk_select_all, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            tv->SelectAll();
        else
            tv->ClearSelection();
    });
    if (QItemSelectionModel *selection = tv->selectionModel())
        connect(selection, &QItemSelectionModel::currentChanged, this, [this] { UpdateResultButtons(); });

    // The part: picked, or typed (which drops a part picked before).
    connect(e_artnumber, &TZCustomComboEdit::OnButtonClick, this, [this] { pickPart(); });
    // The first keystroke after picking a part empties the other box, since its text belonged to
    // the picked part. The id is 0 from then on, so number and name can both be typed as
    // independent criteria.
    const auto partTyped = [this](QLineEdit *other) {
        if (m_loading)
            return;
        if (m_articleId > 0)
            other->clear();
        m_articleId = 0;
    };
    connect(e_artnumber, &QLineEdit::textEdited, this, [=, this] { partTyped(e_artname); });
    connect(e_artname, &QLineEdit::textEdited, this, [=, this] { partTyped(e_artnumber); });

    // One box of each pair stays checked.
    const auto keepPair = [this](QCheckBox *a, QCheckBox *b) {
        for (QCheckBox *box : {a, b})
            connect(box, &QCheckBox::toggled, this, [this, a, b] {
                if (!m_loading)
                    Tdata_mod::KeepCheckBoxPairChecked(a, b);
            });
    };
    keepPair(chk_from_own, chk_from_foreign);
    keepPair(chk_to_own, chk_to_foreign);
    keepPair(chk_certified, chk_not_certified);
    keepPair(chk_is_stornod, chk_not_stornod);
    keepPair(chk_original_item, chk_storno_item);
    keepPair(chk_booked, chk_not_booked);
    // Asking for booked or unbooked moves alone switches the booked value on, provided the user
    // may see it. With both boxes ticked nothing is changed.
    for (QCheckBox *box : {chk_booked, chk_not_booked})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!m_loading && chk_booked->isChecked() != chk_not_booked->isChecked() &&
                chk_konyvelt_ertek->isVisibleTo(this))
                chk_konyvelt_ertek->setChecked(true);
        });
    // Switching the quantity off turns the value on, so that this step does not leave the list
    // without a figure.
    connect(chk_quantity, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_loading && !on)
            chk_value->setChecked(true);
    });
    // The booked value is shown without the other values. While it is ticked, a click on the plain
    // value is undone at once. The signal is clicked, so ticks set by code do not clear the
    // others.
    for (QCheckBox *box : {chk_value, chk_konyvelt_ertek})
        connect(box, &QCheckBox::clicked, this, [this] {
            if (m_loading || !chk_konyvelt_ertek->isChecked())
                return;
            for (QCheckBox *c : {chk_value, chk_sell_value, chk_listprice})
                c->setChecked(false);
        });

    // The places.
    connect(dbc_from_site, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            reloadStocks(true);
    });
    connect(dbc_to_site, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            reloadStocks(false);
    });
    // Ties the three choices of one side to their boxes. The customer id is passed as a pointer to
    // a member of the window and kept in the handlers, so it must never point to a local variable.
    const auto side = [this](TZDBCheckComboBox *stocks, QComboBox *worker, TZComboEdit *customer, int *customerId,
                             QCheckBox *stockBox, QCheckBox *workerBox, QCheckBox *customerBox) {
        connect(stocks, &TZDBCheckComboBox::OnCloseUp, this, [stocks, stockBox] {
            if (!CheckComboSelectedKeys(stocks).isEmpty())
                stockBox->setChecked(true);
        });
        // activated is emitted for a choice by the user and not for setCurrentIndex, so presets
        // and refills do not tick the box.
        connect(worker, &QComboBox::activated, this, [worker, workerBox] {
            if (worker->currentData().toInt() > 0)
                workerBox->setChecked(true);
        });
        connect(customer, &TZCustomComboEdit::OnButtonClick, this,
                [this, customer, customerId] { chooseCustomer(customer, *customerId); });
        // A typed name no longer belongs to the customer chosen before, so the id and the custom
        // value are dropped and the text alone remains as the criterion.
        connect(customer, &QLineEdit::textEdited, this, [customer, customerId, customerBox] {
            *customerId = 0;
            customer->SetCustomValue(QVariant());
            customerBox->setChecked(true);
        });
        connect(stockBox, &QCheckBox::toggled, this, [stocks](bool on) {
            if (!on)
                stocks->GetCheckedList()->Clear();
        });
        connect(workerBox, &QCheckBox::toggled, this, [worker](bool on) {
            if (!on)
                worker->setCurrentIndex(0);
        });
        // Unticking removes the id, the text and the custom value together. clear does not emit
        // textEdited, so the handler above does not tick the box again.
        connect(customerBox, &QCheckBox::toggled, this, [customer, customerId](bool on) {
            if (on)
                return;
            *customerId = 0;
            customer->clear();
            customer->SetCustomValue(QVariant());
        });
    };
    side(dbc_from_stock, dbc_from_worker, ce_from_customer, &m_fromCustomerId, chk_from_stock, chk_from_worker,
         chk_from_customer);
    side(dbc_to_stock, dbc_to_worker, ce_to_customer, &m_toCustomerId, chk_to_stock, chk_to_worker, chk_to_customer);
    connect(ce_customer, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseCustomer(ce_customer, m_customerId); });
    connect(ce_customer, &QLineEdit::textEdited, this, [this] {
        m_customerId = 0;
        ce_customer->SetCustomValue(QVariant());
    });
    // Customer events need a chosen partner. A name that is merely typed has id 0 and the button
    // does nothing.
    connect(b_events, &QPushButton::clicked, this, [this] {
        if (m_customerId > 0)
            ShowCustomerEvents(m_customerId);
    });

    // Statistical codes.
    connect(dbc_statcodetype, &QComboBox::currentIndexChanged, this, [this] { reloadStatCodes(0); });
    connect(dbc_statcodetype_2, &QComboBox::currentIndexChanged, this, [this] { reloadStatCodes(1); });
    // Switches between choosing codes from the list and typing one. The side being left is
    // emptied, so a hidden control never keeps a criterion that the user cannot see.
    const auto manual = [this](QCheckBox *box, TZDBCheckComboBox *codes, QLineEdit *edit) {
        connect(box, &QCheckBox::toggled, this, [codes, edit](bool on) {
            if (on) {
                codes->GetCheckedList()->Clear();
            } else {
                edit->clear();
            }
            codes->setVisible(!on);
            edit->setVisible(on);
        });
    };
    manual(chk_hand_statcode, dbc_statcode, e_statcode);
    manual(chk_hand_statcode_2, dbc_statcode_2, e_statcode_2);

    // Voucher data.
    connect(e_bizszamtol, &QLineEdit::textEdited, this, [this] { voucherFromTyped(); });
    // These numbers identify a document, so typing one removes the lower date limit that could
    // hide an older move. The upper date stays as it is.
    for (QLineEdit *e : {e_szallszamtol, e_bszallev, e_bdata_invoice, e_uniqie_identifier, e_lic_plate, e_wkf})
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            if (m_loading)
                return;
            de_from_date->SetDate(NoDate);
            m_presets[0] = -1;
            // The delivery note of the billing data is shown in its own column.
            if ((e == e_bszallev || e == e_bdata_invoice) && !ChosenFieldItems().contains(32)) {
                QList<int> items = ChosenFieldItems();
                items << 32;
                SetChosenFieldItems(items);
            }
        });
    // A date changed by hand no longer matches a named interval, so the preset of its range
    // becomes -1. For the invoice dates, range 1, the box for moves without an invoice is unticked
    // too.
    const auto datesEdited = [this](int range, TZDateEdit *a, TZDateEdit *b) {
        for (TZDateEdit *e : {a, b})
            connect(e, &QLineEdit::textEdited, this, [this, range] {
                if (m_loading)
                    return;
                m_presets[range] = -1;
                if (range == 1)
                    chk_nincs_szamla->setChecked(false);
            });
    };
    datesEdited(0, de_from_date, de_to_date);
    datesEdited(1, de_from_invdate, de_to_invdate);
    datesEdited(2, de_from_credate, de_to_credate);
    connect(b_date, &QPushButton::clicked, this, [this] { dateButton(0); });
    connect(b_invdate, &QPushButton::clicked, this, [this] { dateButton(1); });
    connect(b_credate, &QPushButton::clicked, this, [this] { dateButton(2); });
    // The other half of the rule in dateButton and datesEdited: ticking this box empties both
    // invoice dates.
    connect(chk_nincs_szamla, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        de_from_invdate->SetDate(NoDate);
        de_to_invdate->SetDate(NoDate);
        m_presets[1] = -1;
    });
    connect(chk_allmovetype, &QCheckBox::toggled, this, [this](bool on) {
        if (m_loading)
            return;
        if (on)
            SelectAllCheckCombo(dbc_movetypes);
        else
            dbc_movetypes->setFocus();
    });
    // After the list was opened the choice may no longer be all types, so the box is unticked. The
    // flag is set meanwhile because the handler above would otherwise move the focus back to the
    // list.
    connect(dbc_movetypes, &TZDBCheckComboBox::OnCloseUp, this, [this] {
        const bool wasLoading = std::exchange(m_loading, true);
        chk_allmovetype->setChecked(false);
        m_loading = wasLoading;
    });
    // The modifying items and the voucher items apply to single items only. Switching the detail
    // off therefore disables both and unticks the boxes that depend on it.
    connect(chk_byitem, &QCheckBox::toggled, this, [this](bool on) {
        rgrp_mod_items->setEnabled(on);
        chk_vou_items->setEnabled(on);
        if (!on) {
            chk_vou_items->setChecked(false);
            chk_round->setChecked(false);
        }
    });
    connect(chk_vou_items, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chk_byitem->setChecked(true);
    });
    connect(dbc_brands, &TZDBCheckComboBox::OnCloseUp, this, [this] { brandsChanged(); });
    // The code goes in and out through a local copy, so m_projectCode and the name shown change
    // together and only after a project was selected.
    connect(b_project, &QPushButton::clicked, this, [this] {
        QString code = m_projectCode, name;
        if (TNeighbourServices::SelectProjectForSearch(this, code, name)) {
            m_projectCode = code;
            e_project->setText(name);
        }
    });
    e_project->installEventFilter(this);
    // Del empties a list's choice; leaving a customer box with a typed name picks the partner.
    for (QComboBox *c : findChildren<QComboBox *>())
        c->installEventFilter(this);
    for (TZComboEdit *e : {ce_customer, ce_from_customer, ce_to_customer})
        e->installEventFilter(this);
}

// Writes the opener's wishes into the criteria before the window is shown and locks those the user
// should not change. The loading flag is on throughout, so dependent lists have to be reloaded
// here explicitly.
void Tmovelist_frm::ApplyPresets(const TStoreMovesPresets &p)
{
    const bool wasLoading = std::exchange(m_loading, true);
    const auto restore = qScopeGuard([this, wasLoading] { m_loading = wasLoading; });
    // showEvent reads this flag and then leaves out the user's default criteria set, which would
    // overwrite the presets.
    m_openedByCaller = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    m_articleId = p.articleId;
    if (p.articleId > 0) {
        gb_base->setEnabled(p.articleCriteriaEnabled);
        gb_special->setEnabled(p.articleCriteriaEnabled);
    } else {
        chk_replacement->setChecked(p.replacement);
        chk_synonym->setChecked(p.synonyms);
    }
    e_artnumber->setText(p.partNumber.trimmed());
    e_artname->setText(p.partName.trimmed());
    // A given customer is fixed and its box locked. The customer type is looked at only when there
    // is no customer, so the two presets never apply together.
    if (p.customerId > 0) {
        m_customerId = p.customerId;
        DisplayCustomer(p.customerId, 0, ce_customer);
        ce_customer->setEnabled(false);
    } else if (p.customerType > 0) {
        CheckComboSelectKeys(dbc_custype, QString::number(p.customerType), QStringLiteral(","), true);
        dbc_custype->setEnabled(false);
    }
    mlSetKey(dbc_artgroup, p.articleGroupId);
    mlSetKey(dbc_from_site, p.fromSite < 1 ? 0 : p.fromSite);
    // The site handler is silent at this point. The reload has to come after the site is set and
    // before the store is checked below, because the store must be in the list to be found.
    reloadStocks(true);
    if (p.toSite > 0) {
        mlSetKey(dbc_to_site, p.toSite);
        dbc_to_site->setEnabled(false);
    } else {
        // A receiving site of 0 means the own site and a negative one means any site: -1 gives key
        // 0, the empty row. A positive one was handled above and is locked.
        mlSetKey(dbc_to_site, p.toSite < 0 ? 0 : (dm ? dm->OwnSiteId() : 0));
    }
    reloadStocks(false);
    // Applies the store, worker and customer of one side. As soon as one of them is given, the
    // whole group of that side is locked, including its site and owner boxes.
    const auto place = [](TZDBCheckComboBox *stocks, QComboBox *worker, TZComboEdit *customer, int *customerId,
                          QGroupBox *group, int stock, int workerId, int customerPreset) {
        if (stock > 0)
            CheckComboSelectKeys(stocks, QString::number(stock), QStringLiteral(","), true);
        mlSetKey(worker, workerId);
        if (customerPreset > 0) {
            *customerId = customerPreset;
            DisplayCustomer(customerPreset, 0, customer);
        }
        if (stock > 0 || workerId > 0 || customerPreset > 0)
            group->setEnabled(false);
    };
    place(dbc_from_stock, dbc_from_worker, ce_from_customer, &m_fromCustomerId, gb_from, p.fromStock, p.fromWorker,
          p.fromCustomer);
    place(dbc_to_stock, dbc_to_worker, ce_to_customer, &m_toCustomerId, gb_to, p.toStock, p.toWorker, p.toCustomer);
    e_bizszamtol->setText(p.voucherNumber);
    e_bizszamig->setText(p.voucherNumber);
    mlSetKey(dbc_costcover, p.costCover);
    if (p.costCover > 0)
        dbc_costcover->setEnabled(false);
    chk_from_stock->setChecked(p.fromStockBox);
    chk_from_worker->setChecked(p.fromWorkerBox);
    chk_from_customer->setChecked(p.fromCustomerBox);
    // The rule that one box of a pair stays ticked is off while loading, so the boxes take the
    // opener's values exactly, even when both are false.
    chk_from_own->setChecked(p.fromOwn);
    chk_from_foreign->setChecked(p.fromForeign);
    chk_to_stock->setChecked(p.toStockBox);
    chk_to_worker->setChecked(p.toWorkerBox);
    chk_to_customer->setChecked(p.toCustomerBox);
    chk_to_own->setChecked(p.toOwn);
    chk_to_foreign->setChecked(p.toForeign);
    chk_quantity->setChecked(p.quantity);
    // The purchase value still needs the user's right, whatever the opener asks for.
    if (chk_value->isVisibleTo(this) || !isVisible())
        chk_value->setChecked(p.value && HasRight(QStringLiteral("can_view_beszerzar"), false));
    dbc_movetypes->GetCheckedList()->Clear();
    // The list of move types in text form wins over the single one. With neither given, all types
    // are checked and the box for all types is ticked.
    QList<int> kinds = MoveKindsFromText(p.moveTypes);
    if (kinds.isEmpty() && p.moveType != 0)
        kinds << p.moveType;
    if (kinds.isEmpty()) {
        chk_allmovetype->setChecked(true);
        SelectAllCheckCombo(dbc_movetypes);
    } else {
        QStringList keys;
        for (int k : kinds)
            keys << QString::number(k);
        CheckComboSelectKeys(dbc_movetypes, keys.join(u','), QStringLiteral(","), true);
        chk_allmovetype->setChecked(false);
    }
    if (!p.supplyVoucher.trimmed().isEmpty())
        e_szallszamtol->setText(p.supplyVoucher);
    if (!p.plate.trimmed().isEmpty())
        e_lic_plate->setText(p.plate);
    if (!p.repairOrder.trimmed().isEmpty())
        e_wkf->setText(p.repairOrder);
    if (!p.fieldItems.isEmpty())
        SetChosenFieldItems(p.fieldItems);
    chk_byitem->setChecked(p.byItems);
    // Single items mean that the opener wants moves chosen. The detail is then fixed, OK appears,
    // and selecting all is offered only when several moves may be taken.
    if (p.byItems) {
        chk_byitem->setEnabled(false);
        b_ok->setVisible(true);
        chk_select_all->setVisible(p.multiSelect);
    }
    m_multiSelect = p.multiSelect;
    tv->SetMultiSelect(p.multiSelect);
    // The value holds one bit for each box: 1 ticks the first, 2 the second and 3 both. With
    // certified = 2, 2 & 1 is 0 and 2 & 2 is 2, so only the not certified box is ticked.
    const auto pair = [](int value, QCheckBox *a, QCheckBox *b) {
        a->setChecked(value & 1);
        b->setChecked(value & 2);
    };
    pair(p.certified, chk_certified, chk_not_certified);
    // A group is left open to the user when both its boxes are allowed. Any narrower preset locks
    // it.
    gb_certified->setEnabled(p.certified == 3);
    // Uncertified moves can be older than the default 30 days, so the lower date limit is dropped
    // when they alone are asked for.
    if (p.certified == 2) {
        de_from_date->SetDate(NoDate);
        m_presets[0] = -1;
    }
    pair(p.stornoed, chk_is_stornod, chk_not_stornod);
    pair(p.originalStorno, chk_original_item, chk_storno_item);
    // The group holds two pairs, so narrowing either of them locks both.
    gb_storno->setEnabled(p.stornoed == 3 && p.originalStorno == 3);
    pair(p.ordered, chk_ordered, chk_not_ordered);
    gb_ordered->setEnabled(p.ordered == 3);
    m_projectCode = p.projectCode;
    if (!p.projectCode.isEmpty())
        e_project->setText(TNeighbourServices::GetProjectName(p.projectCode));
    // A value outside 0 to 2 falls back to 0, so a wrong index never reaches the radio group.
    if (rgrp_mod_items->isVisibleTo(this) || !isVisible())
        rgrp_mod_items->SetItemIndex(p.modifyingItems >= 0 && p.modifyingItems <= 2 ? p.modifyingItems : 0);
    m_termsInvoiceItemId = p.termsInvoiceItemId;
    m_termsTempId = p.termsTempId;
    m_searchAtOnce = p.searchAtOnce;
    m_focusLast = p.focusLast;
    m_reversibleOnly = p.reversibleOnly;
    m_notOnTemp = p.notOnTempVoucher;
    m_excludeOpenTemp = p.excludeOpenTempLines;
    m_keepBrandEmpty = p.keepBrandEmpty;
    // The brand can be locked by the opener and is also locked when the system does not require a
    // main brand. showEvent reads the member again before it enables the brand list.
    m_brandLocked = p.brandLocked || !mlFlag("main_brand_required");
    if (m_brandLocked)
        dbc_brands->setEnabled(false);
}

// Finishes the setup that depends on the user and the main window. It runs once, on the first
// showing; later show events, such as after minimising, must not overwrite the criteria entered
// since.
void Tmovelist_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (!HasRight(QStringLiteral("store_inf"), true)) {
        // The window is closed from the event loop, after the show event is over, and not from
        // inside it.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    pg_main->setCurrentWidget(ts_crit);
    pg_crit->setCurrentWidget(ts_art);
    const bool wasLoading = std::exchange(m_loading, true);
    Tdata_mod *dm = Tdata_mod::Instance();
    // The brand has to be checked before brandsChanged below, which reads the checked brands to
    // fill the part groups and to name field item 31.
    if (!m_keepBrandEmpty && dm && dm->CurrentBrandId() > 0)
        CheckComboSelectKeys(dbc_brands, QString::number(dm->CurrentBrandId()), QStringLiteral(","), true);
    TMainForm *main = TMainForm::Instance();
    dbc_brands->setVisible(main && main->e_brand && !main->e_brand->isHidden());
    dbc_brands->setEnabled(!m_brandLocked && HasRight(QStringLiteral("modify_system_brand"), false));
    brandsChanged();
    // The system's default type is set only when the box is still empty, so an earlier choice is
    // kept.
    if (mlKey(dbc_ksh) == 0 && dm)
        mlSetKey(dbc_ksh, dm->GetSysParamInt(QStringLiteral("def_ksh_type")));
    // The flag goes back before the default set is loaded, so the coupling between the criteria is
    // active from here on.
    m_loading = wasLoading;
    // Without an opener the user's default criteria set is loaded. If there is none, all move
    // types are checked, so that the first search does not start with an empty list of types.
    if (!m_openedByCaller) {
        loadDefaultSet();
        if (m_defaultSetId.isEmpty()) {
            chk_allmovetype->setChecked(true);
            SelectAllCheckCombo(dbc_movetypes);
        }
    }
    // The search is started from the event loop, so the window is shown first. The return leaves
    // out the focus setting, which concerns the criteria page.
    if (m_searchAtOnce) {
        QTimer::singleShot(0, this, [this] { b_searchClick(); });
        return;
    }
    pg_crit->setCurrentWidget(ts_voucher);
    if (!CheckComboSelectedKeys(dbc_movetypes).isEmpty())
        e_bizszamtol->setFocus();
    else
        dbc_movetypes->setFocus();
}

void Tmovelist_frm::closeEvent(QCloseEvent *event)
{
    // The flag is set and not reset, so the handlers that test it stay silent while the window
    // closes.
    m_loading = true;
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->SaveFormDimensions(this);
    TZForm::closeEvent(event);
}

void Tmovelist_frm::keyPressEvent(QKeyEvent *event)
{
    // The part information search with the typed or the row's part number.
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        event->accept();
        QString number = e_artnumber->text().trimmed();
        // On the result page the number of the current row replaces the typed one. Without a
        // current row, or when the part number is not among the columns, the search opens with an
        // empty number.
        if (pg_main->currentWidget() == ts_list)
            number = rowValue("ARTNUMBER").toString().trimmed();
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(number);
        return;
    }
    TZForm::keyPressEvent(event);
}

// Runs on each change between the criteria and the result. Print and export are enabled only on
// the result page and only when it has rows.
void Tmovelist_frm::pageChanged()
{
    const bool list = pg_main->currentWidget() == ts_list;
    const bool rows = m_query->Active() && m_query->RecordCount() > 0;
    b_print->setEnabled(list && rows);
    b_xls->setEnabled(list && rows);
    if (list) {
        UpdateResultButtons();
        return;
    }
    // Back on the criteria: the page's first control takes the focus.
    QWidget *page = pg_crit->currentWidget();
    // Presets may have locked a group, and a disabled control cannot take the focus. Each page
    // therefore has its own test or a fallback: on the places page the receiving store, then the
    // sending store, then the customer.
    if (page == ts_art && gb_base->isEnabled())
        e_artnumber->setFocus();
    else if (page == ts_place)
        (gb_to->isEnabled() ? static_cast<QWidget *>(dbc_to_stock)
                            : gb_from->isEnabled() ? static_cast<QWidget *>(dbc_from_stock) : ce_customer)
            ->setFocus();
    else if (page == ts_voucher)
        (dbc_movetypes->isEnabled() ? static_cast<QWidget *>(dbc_movetypes) : e_bizszamtol)->setFocus();
}

// Translates the focused row of the grid into a record position of the query. A closed or empty
// query and a position outside 0 to RecordCount - 1 give -1, which callers must test before
// reading.
int Tmovelist_frm::rowIndex() const
{
    if (!m_query->Active() || m_query->RecordCount() == 0)
        return -1;
    const int row = tv->RowPosition(tv->FocusedRowIndex());
    return row >= 0 && row < m_query->RecordCount() ? row : -1;
}

// Reads a column of the current row. With no row, or a column that the chosen fields did not
// bring, the result is an invalid variant, which reads as 0 or as empty text, so callers need no
// check of their own.
QVariant Tmovelist_frm::rowValue(const char *field) const
{
    const int row = rowIndex();
    const TField *f = row >= 0 ? m_query->FindField(QLatin1String(field)) : nullptr;
    return f ? m_query->ValueAt(row, f) : QVariant();
}

// Called when the current row changes and when the result page opens. Without a row the move type
// reads as 0, which is none of the types accepted for the price change, so that button is
// disabled.
void Tmovelist_frm::UpdateResultButtons()
{
    const bool rows = m_query->Active() && m_query->RecordCount() > 0;
    const int kind = rowValue("MOVETYPE_ID").toInt();
    // Types 1, 2, 10 and 15 allow the price change at once, type 16 only when PRINT_COUNT is above
    // 0. The column MOVETYPE_ID must be in the result for any of them.
    b_pricemod->setEnabled(b_pricemod->isVisibleTo(this) && m_query->FindField(QStringLiteral("MOVETYPE_ID")) &&
                           (kind == 1 || kind == 2 || kind == 10 || kind == 15 ||
                            (kind == 16 && rowValue("PRINT_COUNT").toInt() > 0)));
    b_view->setEnabled(b_view->isVisibleTo(this) && rows);
}

// Opens the window for a caller that passes criteria and may want moves back. The presets are both
// input and output; true means that the user closed with OK and the chosen moves are filled in.
bool ShowArticleStoreMovesFull(QWidget *owner, TStoreMovesPresets &presets)
{
    if (!HasRight(QStringLiteral("store_inf"), true))
        return false;
    Tmovelist_frm window(owner ? owner : QApplication::activeWindow());
    // The presets are applied before exec, because showEvent already needs to know that there is
    // an opener and whether to search at once.
    window.ApplyPresets(presets);
    // The result lists are emptied before the window runs, so that after a cancel the caller does
    // not find the choice of an earlier call.
    presets.chosenMoves.clear();
    presets.chosenToStocks.clear();
    if (window.exec() != QDialog::Accepted)
        return false;
    presets.chosenMoves = window.SelectedMoves();
    if (presets.wantToStocks)
        presets.chosenToStocks = window.SelectedToStocks();
    return true;
}

// Opens the list without presets, so showEvent loads the user's default set. The right is checked
// there too, and the window closes itself when it is missing.
void ShowStoreMoves(QWidget *owner)
{
    Tmovelist_frm window(owner);
    window.exec();
}
