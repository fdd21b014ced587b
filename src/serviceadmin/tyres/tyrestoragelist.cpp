/*
 * Searches the stored tyre sets and starts what can be done with a found one: taking in, editing,
 * giving back, viewing, labels and contract. Filter collects the fields, re_fresh turns them into
 * a statement and opens m_query, and the grid and rowValue read from that query. A changed filter
 * closes the query again through clear_search, so rows on screen belong to the filters beside
 * them. Two flags keep the signals in order: m_filling while code writes fields, m_searching while
 * the query is reopened. The free functions at the end build the same window for other callers.
 */
#include "serviceadmin/tyres/tyrestoragelist.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/dot/dotproviders.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/salookups.h"
#include "serviceadmin/tyres/tyrelabelprint.h"
#include "serviceadmin/tyres/tyrevoucher.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/gridlayouts.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "vehicles/register/vhcform.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

using namespace qiro::serviceadmin;
using namespace qiro::workshop;
using qiro::masterdata::RegisterQueryRow;
using qiro::masterdata::SetRegisterParam;

namespace {

const char kGridLayout[] = "GUMITAROLAS_GRID";

// The built-in texts hold accented letters as UTF-8 bytes, so they are converted with fromUtf8
// before they serve as the default for the language text.
QString tsText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Copies a lookup set into plain rows, so later readers do not depend on the set staying open or
// on its position. A null or closed set, or one without the id column, gives an empty list; a
// missing code or name column only leaves that text empty.
QList<TTyreRegisterRow> tyRowsOf(TDataSet *set, const char *idField, const char *codeField, const char *nameField)
{
    QList<TTyreRegisterRow> rows;
    if (!set || !set->Active())
        return rows;
    const TField *id = set->FindField(QLatin1String(idField));
    const TField *code = set->FindField(QLatin1String(codeField));
    const TField *name = set->FindField(QLatin1String(nameField));
    for (int i = 0; id && i < set->RecordCount(); ++i)
        rows.append({set->ValueAt(i, id).toInt(), code ? set->ValueAt(i, code).toString() : QString(),
                     name ? set->ValueAt(i, name).toString() : QString()});
    return rows;
}

// The box gets its key and display columns here but no list yet: the constructor or Load_register
// binds that with SaBindLookup once the data is there. Several entries may be ticked at once.
TZDBCheckComboBox *tyCheckBox(QWidget *parent, const char *name, const char *key, const char *list)
{
    auto *box = new TZDBCheckComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->SetKeyField(QLatin1String(key));
    box->SetListField(QLatin1String(list));
    box->SetExclusiveSelect(false);
    return box;
}

// Takes a decimal comma as well as a point, whatever the system locale: "3,5" and "3.5" both give
// 3.5. Empty or unreadable text gives 0.
double tyNumberOf(const QLineEdit *e)
{
    return QLocale::c().toDouble(e->text().trimmed().replace(u',', u'.'));
}

} // namespace

QString TyreRegisterTypeCode(TTyreRegister reg)
{
    // Indexed by the enumerator, so the order must follow TTyreRegister and match the boxes array
    // in Load_register: brand stands before type here, although the window shows type first.
    static const char *const codes[trCount] = {"TYRE_UNIT", "TYRE_BRAND", "TYRE_TYPE",
                                               "TYRE_SIZE", "TYRE_LOAD",  "TYRE_SPEED"};
    return QLatin1String(codes[reg]);
}

// The order of the steps matters: widgets first, then rights and lists, then the grid layout, and
// the signals last. Presetting the site or filling a list therefore does not run the filter
// handlers, and the closing clear_search sets the buttons once for the empty list.
Tgumitarolas_frm::Tgumitarolas_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("gumitarolas_frm"));
    setWindowTitle(tsText(1011944, "Gumi tárolás"));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->Name = QStringLiteral("q_gumi");
    m_query->SetSession(qiro::masterdata::RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    // Runs to trCount inclusive: the slots below trCount hold the tyre registers, and the extra
    // one at trCount holds the storage articles behind cb_gumi.
    for (int i = 0; i <= trCount; ++i) {
        m_lists[i] = std::make_unique<TZRpcClientDBQuery>();
        m_lists[i]->SetSession(qiro::masterdata::RegisterSession());
        m_listSources[i] = std::make_unique<TDataSource>();
        m_listSources[i]->SetDataSet(m_lists[i].get());
    }

    auto *page = new QVBoxLayout(this);
    auto *filters = new QWidget(this);
    auto *g = new QGridLayout(filters);
    const auto edit = [filters](const char *name) {
        auto *e = new QLineEdit(filters);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto label = [filters](int id, const char *text) { return new QLabel(tsText(id, text), filters); };
    ce_lic_plate_num = edit("ce_lic_plate_num");
    b_plate = new QPushButton(QStringLiteral("..."), filters);
    b_plate->setObjectName(QStringLiteral("b_plate"));
    eb_vin = edit("eb_vin");
    b_vin = new QPushButton(QStringLiteral("..."), filters);
    b_vin->setObjectName(QStringLiteral("b_vin"));
    cbSubstrVinNum = new QCheckBox(tsText(1094638, "Résznév szerint"), filters);
    cbSubstrVinNum->setObjectName(QStringLiteral("cbSubstrVinNum"));
    cbSubstrVinNum->hide();
    ce_cartype_desc = edit("ce_cartype_desc");
    ce_cartype_desc->setEnabled(false);
    g->addWidget(label(1094604, "Regist.num"), 0, 0);
    auto *plateRow = new QHBoxLayout;
    plateRow->addWidget(ce_lic_plate_num);
    plateRow->addWidget(b_plate);
    g->addLayout(plateRow, 0, 1);
    g->addWidget(label(1094606, "Vin number"), 1, 0);
    auto *vinRow = new QHBoxLayout;
    vinRow->addWidget(eb_vin);
    vinRow->addWidget(b_vin);
    g->addLayout(vinRow, 1, 1);
    g->addWidget(label(1094607, "Modell"), 2, 0);
    g->addWidget(ce_cartype_desc, 2, 1);

    pg_customers = new QTabWidget(filters);
    // The two widget pointers are taken by reference, so each call fills the members named in it,
    // such as ce_payer and m_payer. These must be set before the customer boxes are wired further
    // down.
    const auto customerTab = [this](const char *title, int id, TZComboEdit *&name, QPlainTextEdit *&memo,
                                    const char *n, const char *m) {
        auto *w = new QWidget(pg_customers);
        auto *f = new QGridLayout(w);
        name = new TZComboEdit(w);
        name->setObjectName(QLatin1String(n));
        memo = new QPlainTextEdit(w);
        memo->setObjectName(QLatin1String(m));
        memo->setReadOnly(true);
        memo->setMaximumHeight(40);
        f->addWidget(new QLabel(tsText(1094608, "Name"), w), 0, 0);
        f->addWidget(name, 0, 1);
        f->addWidget(new QLabel(tsText(1094609, "Address"), w), 1, 0);
        f->addWidget(memo, 1, 1);
        pg_customers->addTab(w, tsText(id, title));
    };
    customerTab("Payer", 1094610, ce_payer, m_payer, "ce_payer", "m_payer");
    customerTab("Owner", 1094611, ce_owner, m_owner, "ce_owner", "m_owner");
    customerTab("Order", 1094612, ce_order, m_order, "ce_order", "m_order");
    g->addWidget(pg_customers, 0, 2, 3, 2);

    dbc_tires_unit = tyCheckBox(filters, "dbc_tires_unit", "ID", "DESCRIPTION");
    dbc_tires_type = tyCheckBox(filters, "dbc_tires_type", "ID", "DESCRIPTION");
    dbc_tires_brand = tyCheckBox(filters, "dbc_tires_brand", "ID", "DESCRIPTION");
    dbc_tires_size = tyCheckBox(filters, "dbc_tires_size", "ID", "DESCRIPTION");
    dbc_tires_load = tyCheckBox(filters, "dbc_tires_load", "ID", "DESCRIPTION");
    dbc_tires_speed = tyCheckBox(filters, "dbc_tires_speed", "ID", "DESCRIPTION");
    cb_gumi = tyCheckBox(filters, "cb_gumi", "ID", "DESCRIPTION");
    cb_gumi->hide();
    dbc_site = tyCheckBox(filters, "dbc_site", "SITE_ID", "SITE_NAME");
    dbc_worker = SaLookupBox(filters, "dbc_worker", "CUS_LINK_ID", "NAME");
    // Pairs each box with its label in display order. This order is free to change, unlike the one
    // in Load_register, which is tied to the enumerator.
    const std::pair<TZDBCheckComboBox *, std::pair<int, const char *>> registers[] = {
        {dbc_tires_unit, {1094639, "Tire unit"}},   {dbc_tires_type, {1094640, "Tire type"}},
        {dbc_tires_brand, {1094641, "Tire brand"}}, {dbc_tires_size, {1094642, "Tire size"}},
        {dbc_tires_load, {1094643, "Tire load"}},   {dbc_tires_speed, {1094644, "Speed index"}}};
    int row = 3;
    for (int i = 0; i < 6; ++i) {
        // Two registers share a grid row: i = 0 goes to row 3, columns 0 and 1, i = 1 to row 3,
        // columns 2 and 3, and i = 5 to row 5, columns 2 and 3. Three rows are used up, hence the
        // step of 3 after the loop.
        g->addWidget(label(registers[i].second.first, registers[i].second.second), row + i / 2, (i % 2) * 2);
        g->addWidget(registers[i].first, row + i / 2, (i % 2) * 2 + 1);
    }
    row += 3;
    auto *siteLabel = label(1094645, "Site");
    g->addWidget(siteLabel, row, 0);
    g->addWidget(dbc_site, row, 1);
    g->addWidget(label(1094622, "Worker"), row, 2);
    g->addWidget(dbc_worker, row, 3);
    ++row;
    e_loc = edit("e_loc");
    e_memo = edit("e_memo");
    chk_substr_memo = new QCheckBox(tsText(1094638, "Résznév szerint"), filters);
    chk_substr_memo->setObjectName(QStringLiteral("chk_substr_memo"));
    g->addWidget(label(1094628, "Locator"), row, 0);
    g->addWidget(e_loc, row, 1);
    g->addWidget(label(1094646, "Memo"), row, 2);
    auto *memoRow = new QHBoxLayout;
    memoRow->addWidget(e_memo);
    memoRow->addWidget(chk_substr_memo);
    g->addLayout(memoRow, row, 3);
    ++row;
    depth_from = edit("depth_from");
    depth_to = edit("depth_to");
    for (QLineEdit *e : {depth_from, depth_to}) {
        auto *v = new QDoubleValidator(0, 99.9, 1, e);
        // The validator is set to the C locale because tyNumberOf reads the text with the same
        // one; with the system locale the two could disagree about the decimal sign.
        v->setLocale(QLocale::c());
        v->setNotation(QDoubleValidator::StandardNotation);
        e->setValidator(v);
    }
    chk_returned = new QCheckBox(tsText(1094647, "Returned too"), filters);
    chk_returned->setObjectName(QStringLiteral("chk_returned"));
    g->addWidget(label(1094648, "Depth from-to"), row, 0);
    auto *depthRow = new QHBoxLayout;
    depthRow->addWidget(depth_from);
    depthRow->addWidget(depth_to);
    g->addLayout(depthRow, row, 1);
    g->addWidget(chk_returned, row, 2);
    btn_search = WsButton(filters, "btn_search", 1000038, QStringLiteral("Search"));
    btn_new_search = WsButton(filters, "btn_new_search", 1094649, QStringLiteral("New search"));
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(btn_search);
    searchRow->addWidget(btn_new_search);
    g->addLayout(searchRow, row, 3);
    page->addWidget(filters);

    const QList<qiro::masterdata::TRegisterColumn> columns{
        {QStringLiteral("LIC_PLATE_NUM"), 1094650, QStringLiteral("Rendszám"), true},
        {QStringLiteral("VIN_NUMBER"), 1094651, QStringLiteral("Vin")},
        {QStringLiteral("PAYERNAME"), 1094652, QStringLiteral("Ügyfél név")},
        {QStringLiteral("TELNO"), 1094653, QStringLiteral("Telefonszám")},
        {QStringLiteral("LOCATION"), 1094628, QStringLiteral("Lokátor")},
        {QStringLiteral("QUANTYTY"), 1094627, QStringLiteral("Mennyiség")},
        {QStringLiteral("ARTNAME"), 1094626, QStringLiteral("Gumi típusa")},
        {QStringLiteral("VOUCHER_NO"), 1094654, QStringLiteral("Bevétjegy")},
        {QStringLiteral("VOUCHER_DATE"), 1094655, QStringLiteral("Bevétjegy dátuma")},
        {QStringLiteral("MEMO"), 1094646, QStringLiteral("Memo")},
        {QStringLiteral("TIRE_STATE_FL"), 1094656, QStringLiteral("Front left")},
        {QStringLiteral("TIRE_STATE_FR"), 1094657, QStringLiteral("Front right")},
        {QStringLiteral("TIRE_STATE_RL"), 1094658, QStringLiteral("Rear left")},
        {QStringLiteral("TIRE_STATE_RR"), 1094659, QStringLiteral("Rear right")},
        {QStringLiteral("TIRE_TYPE"), 1094660, QStringLiteral("Type")},
        {QStringLiteral("TIRE_UNIT"), 1094661, QStringLiteral("Unit")},
        {QStringLiteral("TIRE_BRAND_1"), 1094662, QStringLiteral("Brand 1")},
        {QStringLiteral("TIRE_SIZE_1"), 1094663, QStringLiteral("Size 1")},
        {QStringLiteral("TIRE_BRAND_2"), 1094664, QStringLiteral("Brand 2"), false, false, false},
        {QStringLiteral("TIRE_SIZE_2"), 1094665, QStringLiteral("Size 2"), false, false, false},
        {QStringLiteral("TIRE_LOAD"), 1094666, QStringLiteral("Load code"), false, false, false},
        {QStringLiteral("TIRE_SPEED"), 1094644, QStringLiteral("Speed index"), false, false, false},
        {QStringLiteral("WORKER"), 1094622, QStringLiteral("Worker"), false, false, false},
    };
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = qiro::masterdata::CreateRegisterView(grid, columns, m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    page->addWidget(grid, 1);

    auto *buttons = new QHBoxLayout;
    B_new_rec = WsButton(this, "B_new_rec", 1094667, QStringLiteral("Bevétel"));
    b_modify = WsButton(this, "b_modify", 1094668, QStringLiteral("Visszadás"));
    b_edit = WsButton(this, "b_edit", 1094669, QStringLiteral("Módosít"));
    b_view = WsButton(this, "b_view", 1094670, QStringLiteral("Megtekint"));
    b_print = WsButton(this, "b_print", 1094671, QStringLiteral("Nyomtatás"));
    b_export = WsButton(this, "b_export", 1094672, QStringLiteral("Export xls"));
    b_labels = WsButton(this, "b_labels", 1094632, QStringLiteral("Print Labels"));
    b_contract = WsButton(this, "b_contract", 1094633, QStringLiteral("Print contract"));
    b_close = WsButton(this, "b_close", 1094636, QStringLiteral("Close"));
    for (TZButton *b : {B_new_rec, b_modify, b_edit, b_view, b_print, b_export, b_labels, b_contract})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_close);
    page->addLayout(buttons);

    // Creation: rights and flags, the lists, the registers, the workers and the sites.
    Tdata_mod *dm = Tdata_mod::Instance();
    // Looking at the stored sets needs no right to move them: the buttons just stay away.
    const bool mayMove = dm && HasRight(QStringLiteral("W-MOVETYPE_Tarol_atv"), false);
    B_new_rec->setVisible(mayMove);
    b_modify->setVisible(mayMove);
    const QString country = dm ? dm->DefaultCountryData().country_code_iso_code : QString();
    // Editing a stored set needs the moving right and is offered only where the default country is
    // SK or CZ. Without the data module the country is empty and the button stays hidden.
    b_edit->setVisible(mayMove && (country == u"SK" || country == u"CZ"));
    b_labels->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("gumi_storage_labels")));
    // A failure here is shown and the window still opens, only without the article list. The same
    // holds for each register below, as Load_register catches its own errors.
    try {
        TZRpcClientDBQuery &items = *m_lists[trCount];
        // The storage articles are not marked in the article table itself: they are the ones whose
        // number is the value of one of these four system parameters. The parameter's code comes
        // along as the code of the row.
        items.SetSql({QStringLiteral("select a.art_id id, a.art_number, a.art_name description, a.store_unit_id, "
                                     "p.code code from article a join system_params p on a.art_number = p.str_value"),
                      QStringLiteral("where p.code in ('teli_gumi', 'teli_gumi_felnivel', 'nyari_gumi', "
                                     "'nyari_gumi_felnivel') order by a.art_number")});
        items.Open();
        m_articles = tyRowsOf(&items, "ID", "CODE", "DESCRIPTION");
        const TField *unit = items.FindField(QStringLiteral("STORE_UNIT_ID"));
        // Filled from the same rows in the same order as m_articles, because ArticleUnit pairs the
        // two lists by index. Sorting or filtering one of them alone would hand out wrong units.
        for (int i = 0; unit && i < items.RecordCount(); ++i)
            m_articleUnits.append(items.ValueAt(i, unit).toInt());
        SaBindLookup(cb_gumi, [this] { return m_listSources[trCount].get(); });
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    for (int r = 0; r < trCount; ++r)
        Load_register(TTyreRegister(r));
    // Without the base data module the worker and site boxes stay without a list, and the rest of
    // the window works on.
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        SaBindLookup(dbc_worker, [base] { return base->GetWorkersDS(QStringLiteral("y"), WsSiteId(), 0, QString()); });
        if (TDataSet *workers = dbc_worker->ListSource() ? dbc_worker->ListSource()->DataSet() : nullptr)
            m_workers = tyRowsOf(workers, "CUS_LINK_ID", "NLS_NAME", "NAME");
        SaBindLookup(dbc_site, [base] { return base->GetSiteDS(QString(), QString(), 0); });
        // The search starts on the user's own site. This must come before the change handlers are
        // connected and after the list is bound, since the keys are ticked in that list.
        CheckComboSelectKeys(dbc_site, QString::number(WsSiteId()), QStringLiteral(","), false);
    }
    TMainForm *main = TMainForm::Instance();
    // The site filter follows the site field of the main window: where that is hidden or missing,
    // this one is hidden too, and Filter and b_modifyClick then leave the site out of account.
    const bool siteShown = main && main->e_site && !main->e_site->isHidden();
    dbc_site->setVisible(siteShown);
    siteLabel->setVisible(siteShown);
    // At least one character can be typed even when the parameter is 0 or negative.
    if (dm)
        e_loc->setMaxLength(qMax(1, dm->GetSysParamInt(QStringLiteral("max_locator_length"))));
    // Comes after CreateRegisterView, since a stored layout can only be applied to columns that
    // exist.
    LoadGridLayout(QString::fromLatin1(kGridLayout), tv);

    // Any filter change makes the result stale.
    const auto stale = [this] {
        if (!m_filling)
            clear_search();
    };
    for (QLineEdit *e : {e_loc, e_memo, depth_from, depth_to})
        connect(e, &QLineEdit::textChanged, this, stale);
    for (QCheckBox *c : {cbSubstrVinNum, chk_substr_memo})
        connect(c, &QCheckBox::toggled, this, stale);
    for (TZDBCheckComboBox *c :
         {dbc_tires_unit, dbc_tires_type, dbc_tires_brand, dbc_tires_size, dbc_tires_load, dbc_tires_speed, dbc_site,
          cb_gumi})
        connect(c, &TZDBLookupControl::OnKeyValueChanged, this, stale);
    connect(dbc_worker, &TZDBLookupControl::OnKeyValueChanged, this, stale);
    // The locator is emptied as well as disabled, because Filter reads its text whether or not the
    // field is enabled. Unticking makes the field usable again but does not bring the old text
    // back.
    connect(chk_returned, &QCheckBox::toggled, this, [this](bool on) {
        // Given-back sets have no rack.
        if (on)
            e_loc->clear();
        e_loc->setEnabled(!on);
        clear_search();
    });
    // textEdited fires only for typing, so the setText inside does not call the handler again.
    // setText moves the cursor to the end, hence the saved position: without it, typing in the
    // middle of a plate would jump.
    connect(ce_lic_plate_num, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = ce_lic_plate_num->cursorPosition();
        ce_lic_plate_num->setText(t.toUpper());
        ce_lic_plate_num->setCursorPosition(pos);
        // A typed plate no longer belongs to the vehicle chosen before. Its guid, id, VIN and
        // model go, or the search would still look for the old car.
        m_carGuid.clear();
        m_carId = 0;
        eb_vin->clear();
        ce_cartype_desc->clear();
        clear_search();
    });
    // Works like the plate handler but leaves the plate as it is: only the link to the chosen
    // vehicle and its model are dropped.
    connect(eb_vin, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = eb_vin->cursorPosition();
        eb_vin->setText(t.toUpper());
        eb_vin->setCursorPosition(pos);
        m_carGuid.clear();
        m_carId = 0;
        ce_cartype_desc->clear();
        clear_search();
    });
    // An empty m_carGuid means that the text has not been matched to a vehicle yet. After a
    // cancelled choice it stays empty, so leaving the field again opens the chooser again.
    connect(ce_lic_plate_num, &QLineEdit::editingFinished, this, [this] {
        if (m_carGuid.isEmpty() && !ce_lic_plate_num->text().trimmed().isEmpty() && !m_filling)
            ChooseVehicleByText(false);
    });
    connect(eb_vin, &QLineEdit::editingFinished, this, [this] {
        if (m_carGuid.isEmpty() && !eb_vin->text().trimmed().isEmpty() && !m_filling)
            ChooseVehicleByText(true);
    });
    connect(b_plate, &QPushButton::clicked, this, [this] { ChooseVehicleByText(false); });
    connect(b_vin, &QPushButton::clicked, this, [this] { ChooseVehicleByText(true); });
    const std::tuple<TZComboEdit *, QPlainTextEdit *, int *> customers[] = {
        {ce_payer, m_payer, &m_payerId}, {ce_owner, m_owner, &m_ownerId}, {ce_order, m_order, &m_orderId}};
    for (const auto &[box, memo, id] : customers) {
        // Plain copies of the pointers, because C++17 lambdas cannot capture structured bindings.
        // The pointers aim at members, so they stay valid after the loop and the local array are
        // gone.
        QPlainTextEdit *m = memo;
        TZComboEdit *b = box;
        int *i = id;
        // The address belongs to the chosen customer, so it is cleared with the choice. That
        // happens even while m_filling is set; only the closing of the result is held back then.
        SaWireCustomerBox(
            b, this, i, [this, b, m, i] { chooseCustomer(b, m, *i); },
            [this, m] {
                m->clear();
                if (!m_filling)
                    clear_search();
            });
    }
    // A payer typed and left without a choice is chosen then.
    ce_payer->installEventFilter(this);
    connect(btn_search, &QPushButton::clicked, this, [this] { re_fresh(); });
    connect(btn_new_search, &QPushButton::clicked, this, [this] { btn_new_searchClick(); });
    connect(B_new_rec, &QPushButton::clicked, this, [this] { B_new_recClick(); });
    connect(b_edit, &QPushButton::clicked, this, [this] { b_editClick(); });
    connect(b_modify, &QPushButton::clicked, this, [this] { b_modifyClick(); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_viewClick(); });
    connect(b_print, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), true, false); });
    connect(b_export, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), false, true); });
    connect(b_labels, &QPushButton::clicked, this, [this] { b_labelsClick(); });
    connect(b_contract, &QPushButton::clicked, this, [this] { b_contractClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { q_gumiAfterScroll(); });
    // A double click does the most the user may do with the row: edit when that button is shown
    // and enabled, otherwise view. On an empty list both are disabled and nothing happens.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (!b_edit->isHidden() && b_edit->isEnabled())
            b_editClick();
        else if (b_view->isEnabled())
            b_viewClick();
    });
    resize(1100, 700);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    clear_search();
}

Tgumitarolas_frm::~Tgumitarolas_frm() = default;

// The focus goes to the plate on the first showing only. A window hidden and shown again keeps the
// user's place.
void Tgumitarolas_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (!std::exchange(m_shownOnce, true))
        ce_lic_plate_num->setFocus();
}

// Opens the customer chooser when the payer field loses the focus with text but no chosen id.
// chooseCustomer sets m_filling while its own window is open, so the focus change that window
// causes does not start a second one. The event itself is passed on.
bool Tgumitarolas_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ce_payer && event->type() == QEvent::FocusOut && m_payerId == 0 &&
        !ce_payer->text().trimmed().isEmpty() && !m_filling)
        chooseCustomer(ce_payer, m_payer, m_payerId);
    return TZForm::eventFilter(watched, event);
}

// Closing ends here whether the window is accepted or rejected, so the grid layout and window size
// are kept either way. m_saved makes sure that a repeated call stores them only once.
void Tgumitarolas_frm::done(int result)
{
    if (!std::exchange(m_saved, true)) {
        SaveGridLayout(QString::fromLatin1(kGridLayout), tv);
        if (Tcrm_Data_Mod *crm = crm_Data_Mod())
            crm->SaveFormDimensions(this, QString(), true);
    }
    TZForm::done(result);
}

// Fetches one register from the server, keeps its rows in m_registers and binds its check box. On
// failure the error is shown and the method returns before the binding, with the earlier
// m_registers rows unchanged.
void Tgumitarolas_frm::Load_register(TTyreRegister reg)
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("statcode_type_code"), TyreRegisterTypeCode(reg));
    JsonPut(doc, QStringLiteral("order_by"), QStringLiteral("description"));
    // Must stand in the order of TTyreRegister, the same as the codes in TyreRegisterTypeCode. A
    // swap would put one register's values under another's label.
    TZDBCheckComboBox *const boxes[trCount] = {dbc_tires_unit, dbc_tires_brand, dbc_tires_type,
                                               dbc_tires_size, dbc_tires_load,  dbc_tires_speed};
    try {
        m_lists[reg]->Close();
        m_lists[reg]->LoadJsonResult(qiro::masterdata::RegisterCall(QStringLiteral("stock.get_user_statcode_list"), {doc}));
        m_registers[reg] = tyRowsOf(m_lists[reg].get(), "ID", "CODE", "DESCRIPTION");
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    SaBindLookup(boxes[reg], [this, reg] { return m_listSources[reg].get(); });
}

// Takes the type id from the first loaded row, as all rows of a register share one type, and saves
// a server call that way. Only a closed or empty register asks the server by code; an unknown code
// gives 0.
int Tgumitarolas_frm::RegisterTypeId(TTyreRegister reg) const
{
    const TField *type = m_lists[reg]->Active() ? m_lists[reg]->FindField(QStringLiteral("STATCODE_TYPE_ID")) : nullptr;
    if (type && m_lists[reg]->RecordCount() > 0)
        return m_lists[reg]->ValueAt(0, type).toInt();
    // A register still without values: its type by its code.
    return RegisterQueryRow(QStringLiteral("select statcodetype_id from statcode_type where code = :c"),
                            {{QStringLiteral("c"), TyreRegisterTypeCode(reg)}})
        .value(QStringLiteral("STATCODETYPE_ID"))
        .toInt();
}

// Looks the article up in m_articles and returns the unit at the same index of m_articleUnits. The
// double bound keeps the index valid when the units are missing; an article not in the list gives
// 0.
int Tgumitarolas_frm::ArticleUnit(int artId) const
{
    for (int i = 0; i < m_articles.size() && i < m_articleUnits.size(); ++i)
        if (m_articles.at(i).id == artId)
            return m_articleUnits.at(i);
    return 0;
}

// Prefers the live vehicle record of the guid, so plate, VIN and model are the current ones and
// not what the caller passed. If the guid is blank, unknown or cannot be read, the given plate and
// guid are taken as they are, and the search can still run on them.
void Tgumitarolas_frm::SetVehicle(const QString &plate, const QString &carGuid)
{
    if (!carGuid.trimmed().isEmpty()) {
        try {
            // Deleted records of the vehicle keep its guid: the live one is the vehicle.
            if (fillVehicle(RegisterQueryRow(
                    QStringLiteral("select car_id, lic_plate_num, vin_number, cartype_desc, car_guid from car where "
                                   "car_guid = :g and deleted is null"),
                    {{QStringLiteral("g"), carGuid}})))
                return;
        } catch (const std::exception &e) {
            WsShowError(this, e);
        }
    }
    const bool was = std::exchange(m_filling, true);
    ce_lic_plate_num->setText(plate);
    m_carGuid = carGuid;
    m_filling = was;
}

// Writes the vehicle fields from a car row. An empty row has no CAR_ID, which reads as 0, so the
// method returns false and leaves the fields as they were.
bool Tgumitarolas_frm::fillVehicle(const QVariantMap &car)
{
    const int carId = car.value(QStringLiteral("CAR_ID")).toInt();
    if (carId <= 0)
        return false;
    // The earlier value is put back at the end and not simply false, so a call from code that
    // already holds m_filling does not end the caller's guard too soon.
    const bool was = std::exchange(m_filling, true);
    ce_lic_plate_num->setText(car.value(QStringLiteral("LIC_PLATE_NUM")).toString());
    eb_vin->setText(car.value(QStringLiteral("VIN_NUMBER")).toString());
    ce_cartype_desc->setText(car.value(QStringLiteral("CARTYPE_DESC")).toString());
    m_carGuid = car.value(QStringLiteral("CAR_GUID")).toString();
    m_carId = carId;
    m_filling = was;
    return true;
}

// Opens the vehicle chooser with the text of one field, the VIN or the plate, and leaves the other
// empty. True means that a vehicle was chosen, its fields filled and the search run; on a
// cancelled choice the fields keep their text.
bool Tgumitarolas_frm::ChooseVehicleByText(bool byVin)
{
    // The chooser takes the focus from the field that opened it: no second chooser.
    if (m_choosing)
        return false;
    const QScopedValueRollback<bool> choosing(m_choosing, true);
    QString vin = byVin ? eb_vin->text().trimmed() : QString();
    QString plate = byVin ? QString() : ce_lic_plate_num->text().trimmed();
    QString spare, guid;
    const int carId = ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, true, true, false, false, false, false);
    if (carId <= 0)
        return false;
    // Only the id returned by the chooser is used. The record is read afresh, so plate, VIN, model
    // and guid come from the same row.
    if (!fillVehicle(RegisterQueryRow(
            QStringLiteral("select car_id, lic_plate_num, vin_number, cartype_desc, car_guid from car where car_id = :c"),
            {{QStringLiteral("c"), carId}})))
        return false;
    re_fresh();
    return true;
}

// Lets the user pick a customer by the typed text and stores the id in the member that id refers
// to. When nothing is picked, the text, address and id stay as they are, but the result list is
// closed in either case.
void Tgumitarolas_frm::chooseCustomer(TZComboEdit *edit, QPlainTextEdit *memo, int &id)
{
    QString text = edit->text();
    // Covers the chooser and the writing of the fields: the focus leaving the payer box would
    // otherwise open the chooser again through eventFilter.
    const bool was = std::exchange(m_filling, true);
    const int chosen = TNeighbourServices::ChooseCustomer(this, id, text, 0);
    if (chosen > 0) {
        id = chosen;
        edit->setText(text);
        edit->SetCustomValue(chosen);
        const QVariantMap c = RegisterQueryRow(
            QStringLiteral("select cus_postcode || ' ' || cus_city || ', ' || cus_address a from customer where cus_id "
                           "= :c"),
            {{QStringLiteral("c"), chosen}});
        // The alias is read back in capitals, as the server returns unquoted column names. The
        // address reads as postcode, space, city, comma and street.
        memo->setPlainText(c.value(QStringLiteral("A")).toString());
    }
    m_filling = was;
    clear_search();
}

// Gathers all search fields into one value and changes nothing, so it can be called at any time.
// Customers go in both as id and as text, and the vehicle as guid, plate and VIN; which one counts
// is decided in TyreSearchStatement.
TTyreSearchFilter Tgumitarolas_frm::Filter() const
{
    TTyreSearchFilter f;
    f.carGuid = m_carGuid;
    f.plate = ce_lic_plate_num->text();
    f.vin = eb_vin->text();
    f.vinAnywhere = cbSubstrVinNum->isChecked();
    f.payerId = m_payerId;
    f.ownerId = m_ownerId;
    f.ordererId = m_orderId;
    f.payerText = ce_payer->text();
    f.ownerText = ce_owner->text();
    f.ordererText = ce_order->text();
    f.memo = e_memo->text();
    f.memoAnywhere = chk_substr_memo->isChecked();
    // isHidden and not isVisible: ShowTyreStorageForVehicle searches before the window is shown,
    // when isVisible is false for every child and the site would drop out of the filter.
    if (!dbc_site->isHidden())
        f.sites = SaCheckedIds(dbc_site);
    f.articles = SaCheckedIds(cb_gumi);
    f.units = SaCheckedIds(dbc_tires_unit);
    f.types = SaCheckedIds(dbc_tires_type);
    f.brands = SaCheckedIds(dbc_tires_brand);
    f.sizes = SaCheckedIds(dbc_tires_size);
    f.loads = SaCheckedIds(dbc_tires_load);
    f.speeds = SaCheckedIds(dbc_tires_speed);
    f.locator = e_loc->text();
    f.workerId = dbc_worker->KeyValue().toInt();
    f.depthFrom = tyNumberOf(depth_from);
    f.depthTo = tyNumberOf(depth_to);
    f.returnedToo = chk_returned->isChecked();
    f.languageId = WsLangId();
    return f;
}

// Closes the query, so the grid is empty, and makes Search available as the default button for the
// Enter key. The row buttons are worked out again at once, since no row is left for them to act
// on.
void Tgumitarolas_frm::clear_search()
{
    m_query->Close();
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
    q_gumiAfterScroll();
}

// Runs the search with the present filters and focuses the row of voucherId, or the first row when
// it is 0 or not in the result. If the query cannot be opened, the error is shown and the method
// stops with Search left as it was, so the user can try again.
void Tgumitarolas_frm::re_fresh(int voucherId)
{
    const TTyreStatement st = TyreSearchStatement(Filter());
    // Closing and opening the query moves the focused row, and each move would run
    // q_gumiAfterScroll on a half-loaded set. The flag is lowered on the error path too, or the
    // buttons would never change again.
    m_searching = true;
    m_query->Close();
    m_query->SetSql(st.lines);
    // The parameters of the last search go first: the statement is built anew each time, and its
    // parameters come with it in st.params.
    m_query->SetParams(qiro::Params());
    for (const auto &[name, value] : st.params)
        SetRegisterParam(*m_query, name, value);
    try {
        m_query->Open();
    } catch (const std::exception &e) {
        m_searching = false;
        WsShowError(this, e);
        return;
    }
    m_searching = false;
    if (tv->RowCount() > 0) {
        int target = 0;
        const TField *id = m_query->FindField(QStringLiteral("VOUCHER_ID"));
        // Grid rows are counted in the order of the view, so RowPosition translates each one to
        // its record; a negative position has no record and is skipped. A voucher shown at row 4
        // gives target 4, and if several rows carry the id, the last one wins.
        for (int r = 0; voucherId > 0 && id && r < tv->RowCount(); ++r)
            if (tv->RowPosition(r) >= 0 && m_query->ValueAt(tv->RowPosition(r), id).toInt() == voucherId)
                target = r;
        tv->SetFocusedRowIndex(target);
    }
    // The list now matches the filters, so searching again would bring nothing new to ask for. Any
    // filter change enables the button again through clear_search.
    btn_search->setEnabled(false);
    btn_search->setDefault(false);
    // Called outright because the focus may not have moved: a first row that was already focused
    // need not send a signal.
    q_gumiAfterScroll();
}

// Reads a column of the focused row. With a closed query, no focused row or an unknown column the
// result is an invalid QVariant, which callers turn into 0 or an empty text, so they need no check
// of their own.
QVariant Tgumitarolas_frm::rowValue(const char *column) const
{
    if (!m_query->Active() || tv->FocusedRowIndex() < 0)
        return QVariant();
    const int pos = tv->RowPosition(tv->FocusedRowIndex());
    const TField *f = m_query->FindField(QLatin1String(column));
    return f && pos >= 0 ? m_query->ValueAt(pos, f) : QVariant();
}

int Tgumitarolas_frm::CurrentVoucherId() const
{
    return rowValue("VOUCHER_ID").toInt();
}

// Sets the buttons by the focused row. Every action needs a voucher, while giving back and editing
// also need the moving right, read here from the visibility of B_new_rec, and a row with neither
// VOU_ST_ID nor VOU_STD_ID; a null in these columns counts as 0.
void Tgumitarolas_frm::q_gumiAfterScroll()
{
    if (m_searching)
        return;
    const bool row = CurrentVoucherId() > 0;
    for (TZButton *b : {b_view, b_print, b_export, b_labels, b_contract})
        b->setEnabled(row);
    // A set given back, or a return voucher, is done with.
    const bool open = row && B_new_rec->isEnabled() && !B_new_rec->isHidden() && rowValue("VOU_ST_ID").toInt() <= 0 &&
                      rowValue("VOU_STD_ID").toInt() <= 0;
    b_modify->setEnabled(open);
    b_edit->setEnabled(open);
}

void Tgumitarolas_frm::btn_new_searchClick()
{
    // Clearing the fields one by one would close the result each time. The flag holds most of
    // those handlers back, and a single clear_search follows at the end.
    const bool was = std::exchange(m_filling, true);
    for (QLineEdit *e : {ce_lic_plate_num, eb_vin, ce_cartype_desc, e_loc, e_memo, depth_from, depth_to})
        e->clear();
    // The text, the value kept in the box and the id members below belong together. An id left
    // behind would go on filtering by a customer no longer seen.
    for (TZComboEdit *e : {ce_payer, ce_owner, ce_order}) {
        e->clear();
        e->SetCustomValue(0);
    }
    for (QPlainTextEdit *m : {m_payer, m_owner, m_order})
        m->clear();
    m_payerId = m_ownerId = m_orderId = m_carId = 0;
    m_carGuid.clear();
    for (TZDBCheckComboBox *c :
         {dbc_tires_unit, dbc_tires_type, dbc_tires_brand, dbc_tires_size, dbc_tires_load, dbc_tires_speed, dbc_site,
          cb_gumi})
        if (c->GetCheckedList())
            c->GetCheckedList()->Clear();
    dbc_worker->SetKeyValue(QVariant());
    chk_returned->setChecked(false);
    e_loc->setEnabled(true);
    for (QCheckBox *c : {cbSubstrVinNum, chk_substr_memo})
        c->setChecked(false);
    m_filling = was;
    clear_search();
}

// Opens the voucher window for an existing set, or for a new one when voucherId is 0. The search
// fields go along as starting values, so a vehicle or customer already looked up need not be
// entered again. The list is searched again only when the voucher window reports success.
void Tgumitarolas_frm::openVoucher(int voucherId)
{
    TTyreVoucherArgs args;
    args.voucherId = voucherId;
    args.plate = ce_lic_plate_num->text().trimmed();
    args.carGuid = m_carGuid;
    args.vin = eb_vin->text();
    args.model = ce_cartype_desc->text();
    args.locator = e_loc->text().trimmed();
    args.carId = m_carId;
    args.payerId = m_payerId;
    args.ownerId = m_ownerId;
    args.ordererId = m_orderId;
    args.payerName = ce_payer->text();
    args.ownerName = ce_owner->text();
    args.ordererName = ce_order->text();
    args.payerAddress = m_payer->toPlainText();
    args.ownerAddress = m_owner->toPlainText();
    args.ordererAddress = m_order->toPlainText();
    const QList<int> articles = SaCheckedIds(cb_gumi);
    // An article is proposed only when exactly one is ticked; with none or with several there is
    // no clear choice and 0 is passed.
    args.artId = articles.size() == 1 ? articles.first() : 0;
    if (OpenTyreStorageVoucher(this, args))
        re_fresh(args.voucherId);
}

void Tgumitarolas_frm::B_new_recClick()
{
    openVoucher(0);
}

void Tgumitarolas_frm::b_editClick()
{
    if (const int id = CurrentVoucherId(); id > 0)
        openVoucher(id);
}

// Gives the stored set back by cancelling its voucher on the server, then prints the return
// voucher and searches again. Every check and the question come before the server call, as the
// procedure is told to commit and nothing here can take it back.
void Tgumitarolas_frm::b_modifyClick()
{
    const int voucherId = CurrentVoucherId();
    if (voucherId <= 0)
        return;
    // A set stored at another site cannot be handed out here. The check applies only where the
    // site filter is in use.
    if (!dbc_site->isHidden() && rowValue("SITE_ID").toInt() != WsSiteId()) {
        WsMessage(1012906, QStringLiteral("Más telephely gumija nem adható ki."));
        return;
    }
    if (!WsAsk(1011949, QStringLiteral("Kiadja a tárolt gumit?")))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    int stornoId = 0;
    try {
        const QVariantMap out = qiro::masterdata::RunRegisterProc(
            QStringLiteral("VOUCHER_STORNO"),
            {{QStringLiteral("puser"), dm ? dm->LoggedUserData().id : 0},
             {QStringLiteral("pvouid"), voucherId},
             {QStringLiteral("pdate"), QVariant()},
             {QStringLiteral("pserial"), QVariant()},
             {QStringLiteral("pcommit"), QStringLiteral("y")}},
            {QStringLiteral("stornoid")});
        stornoId = out.value(QStringLiteral("stornoid")).toInt();
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        int code = 0;
        // Oracle keeps the numbers 20000 to 20999 for errors raised by the application's own
        // procedures, and only these are looked for. "ORA-20105: text" gives code -20105; any
        // other message leaves 0.
        if (const auto m = QRegularExpression(QStringLiteral("ORA-?(20\\d\\d\\d)")).match(message); m.hasMatch())
            code = -m.captured(1).toInt();
        const TTyreStornoMessage known = TyreStornoMessage(code);
        // An error without a text of its own is shown as the server sent it. In both cases the
        // method ends here, so no voucher is printed and the list stays as it was.
        if (known.textId == 0) {
            WsShowError(this, e);
            return;
        }
        QString text = GetLangText(known.textId, QString::fromUtf8(known.text));
        // Some of the known texts have a "%s" where the server's message belongs. The others are
        // shown without it.
        text = known.withServerMessage ? QString(text).replace(QStringLiteral("%s"), message) : text;
        AppMessageDlg(text, mtError, mbOK);
        return;
    }
    TPartsServices::PrintMoveVoucher(this, stornoId, true, QStringLiteral("item_no"));
    // Focuses the new return voucher when the filters let it into the result, otherwise the first
    // row.
    re_fresh(stornoId);
}

// The system parameter decides between the printed form with details and the plain voucher view.
// Without the data module the plain view opens.
void Tgumitarolas_frm::b_viewClick()
{
    const int id = CurrentVoucherId();
    if (id <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dm->GetSysParamFlag(QStringLiteral("gumi_storage_details")))
        TPartsServices::PrintMoveVoucher(this, id, false, QStringLiteral("item_no"));
    else
        TPartsServices::ViewMoveVoucher(this, id);
}

void Tgumitarolas_frm::b_labelsClick()
{
    if (const int id = CurrentVoucherId(); id > 0)
        PrintTyreStorageLabels(m_query.get(), id);
}

// Prints the contract of the focused set from the "tyre_contract" template. The last argument is 1
// when the system parameter asks for the DOT sheet with it, otherwise 0.
void Tgumitarolas_frm::b_contractClick()
{
    const int id = CurrentVoucherId();
    if (id <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool sheet = dm && dm->GetSysParamFlag(QStringLiteral("gumi_dot_sheet_contract"));
    PrintTyreStorageTemplate(id, rowValue("VOUCHER_NO").toString(), QStringLiteral("tyre_contract"),
                             tsText(1014086, "Tyre storage contract"), sheet ? 1 : 0);
}

// Shows the list modally and returns once it is closed; without an owner it goes over the active
// window.
void ShowTyreStorageList(QWidget *owner)
{
    Tgumitarolas_frm form(owner ? owner : QApplication::activeWindow());
    form.exec();
}

// Opens the list already searched for one vehicle. With a guid no question is asked; with a plate
// alone the vehicle chooser comes first, and if it is cancelled the search still runs with the
// plate as given. True only when the window is accepted, so its Close button gives false.
bool ShowTyreStorageForVehicle(QWidget *owner, const QString &plate, const QString &carGuid)
{
    Tgumitarolas_frm form(owner ? owner : QApplication::activeWindow());
    form.SetVehicle(plate, carGuid);
    if (carGuid.isEmpty() && !plate.trimmed().isEmpty())
        form.ChooseVehicleByText(false);
    form.re_fresh();
    return form.exec() == QDialog::Accepted;
}

// The store table keeps the vehicle's guid in serial_number for stored tyres, and only rows with a
// quantity above zero count. An error also gives false and is not shown, so false can mean "not
// known" as well as "none".
bool HasStoredTyres(const QString &carGuid)
{
    if (carGuid.trimmed().isEmpty())
        return false;
    try {
        return !RegisterQueryRow(QStringLiteral("select 1 x from store where serial_number = :carguid and quantyty > 0"),
                                 {{QStringLiteral("carguid"), carGuid}})
                    .isEmpty();
    } catch (const std::exception &) {
        return false;
    }
}

bool ReopenTyreStorageTempVoucher(QWidget *owner, int tempHeadId)
{
    // The list is built but not shown: the voucher window takes it as its owner and finds the
    // registers, articles and workers loaded by the constructor. It must outlive that call, which
    // a local variable ensures.
    Tgumitarolas_frm list(owner ? owner : QApplication::activeWindow());
    TTyreVoucherArgs args;
    args.tempHeadId = tempHeadId;
    OpenTyreStorageVoucher(&list, args);
    return true;
}
