/*
 * Searches the items of internal vouchers by criteria set on one tab and shows the rows in a grid
 * on the other. Criteria() gathers the widgets' values, BuildIntvItemSql turns them into SQL,
 * parameters and a column list, and refresh() rebuilds the grid from these and opens q_result. A
 * changed criterion goes through search_reset(), which closes the result so that old rows do not
 * stand beside new criteria. The loading flag mutes search_reset(), so code that sets several
 * widgets raises it first and resets once at the end. The window runs modally, opened empty or
 * preset for a project and voucher type.
 */
#include "finance/vouchers/intvitems.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "finance/common/financeservices.h"
#include "finance/desks/deskgrid.h"
#include "framework/sqlbuilders.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"
#include "shell/shareddatamod.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace inv = qiro::invoicing;
namespace fin = qiro::finance;

namespace {

// The position in this list is the field number kept in fields, counted from 0: "Cikkszám" is 8
// and "Felhasználói statisztikai kód" is 17, and both numbers are used further down. Adding,
// moving or removing a name shifts the numbers after it, and a comma inside a name would split it
// in two.
const char *const kFieldNames =
    "Bizonylat típus,Prefix,Bizonylatszám,Tételszám,Sztornózó bizonylat,Sztornózott bizonylat,Bizonylat dátuma,"
    "Másik telephely,Cikkszám,Ár,Rendelésszám,Alvázszám,Rendszám,Jogcím,Megnevezés,Költséghely,Projekt,"
    "Felhasználói statisztikai kód,Jogcím kód";

// The ticked keys of a list; every key ticked restricts nothing.
QList<int> IntvTicked(TZDBCheckComboBox *combo)
{
    QList<int> out;
    const QStringList keys = CheckComboSelectedKeys(combo);
    const TDataSet *rows = combo->ListDataSet();
    // With five rows and five ticks the result is empty, with three ticks it holds those three
    // keys. No tick at all gives an empty list too, so callers cannot tell "all" from "none". If
    // the list is not open its size is unknown and the ticks are returned as they are.
    if (rows && rows->Active() && keys.size() >= rows->RecordCount())
        return out;
    for (const QString &k : keys)
        out << k.toInt();
    return out;
}

} // namespace

QStringList Tintvitems_frm::FieldNames()
{
    // The names come as one translated, comma separated text. If a translation has only 12 names,
    // positions 12 to 18 are filled from the built-in list, so each field number still has a name.
    QStringList names = GetLangText(1003638, QString::fromUtf8(kFieldNames)).split(u',');
    const QStringList fallback = QString::fromUtf8(kFieldNames).split(u',');
    // A shorter translation keeps the positions of the rest.
    while (names.size() < fallback.size())
        names << fallback.at(names.size());
    // Names beyond the number of fields the query builder knows are cut off, so the field dialog
    // cannot offer a number the builder has no column for.
    return names.mid(0, fin::IntvItemFieldCount());
}

Tintvitems_frm::Tintvitems_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("intvitems_frm"));
    setWindowTitle(GetLangText(1003639, QStringLiteral("Belső bizonylat tételek")));
    // Stays raised until the end of the constructor. A reset in between would reach q_result,
    // which is created only after the criteria widgets.
    loading = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto check = [this](const char *name, int id, const char *text, bool checked) {
        auto *c = new QCheckBox(GetLangText(id, QString::fromUtf8(text)), this);
        c->setObjectName(QLatin1String(name));
        c->setChecked(checked);
        return c;
    };
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto tool = [this](const char *name, const char *text) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(QString::fromUtf8(text));
        return b;
    };
    const auto button = [this](const char *name, int id, const char *text) {
        QPushButton *b = inv::NewButton(this, name, id, text);
        // Qt makes push buttons in a dialog auto-default, so Enter would press whichever of them
        // has the focus. Switched off here, Enter stays with the default button, b_search.
        b->setAutoDefault(false);
        return b;
    };
    m_lists = std::make_unique<inv::TSearchLists>(this);
    const auto list = [this](const QString &sql) { return m_lists->Read(sql); };
    const auto checkCombo = [this](const char *name, TDataSource *source) {
        return inv::NewLookupCheckCombo(this, name, "ID", source);
    };
    const auto combo = [this](const char *name, TDataSource *source) { return inv::NewLookupCombo(this, name, source); };
    // Names in the user's language.
    const int lang = qiro::masterdata::RegisterLanguageId();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    ts_crit = new QWidget;
    ts_result = new QWidget;
    PageControl1->addTab(ts_crit, GetLangText(1003200, QStringLiteral("Keresési feltételek")));
    PageControl1->addTab(ts_result, GetLangText(1003639, QStringLiteral("Belső bizonylat tételek")));

    // Article criteria.
    e_artnumber = edit("e_artnumber");
    e_artname = edit("e_artname");
    b_artnumber = tool("b_artnumber", "...");
    b_artname = tool("b_artname", "...");
    chk_by_part = check("chk_by_part", 1002022, "Résznév szerint", false);
    chk_replace = check("chk_replace", 1002220, "Helyettesítőkre is keres", false);
    chk_synonym = check("chk_synonym", 1002242, "Szinonimákra is keres", false);
    chk_parts_none = check("chk_parts_none", 1003556, "Cikk nélkül", false);
    chk_notarticle_not = check("chk_notarticle_not", 1003557, "Árjegyzéken kívüli nem kell", false);
    dbc_artgroup = new QComboBox(this);
    dbc_artgroup->setObjectName(QStringLiteral("dbc_artgroup"));
    // A type without a name in the user's language is listed by its number, so it can still be
    // chosen. The language is a plain integer, put into the text by arg().
    dbc_ksh = combo("dbc_ksh", list(QStringLiteral("select ksh_type_id id, nvl(paramsname('KSH_TYPE', %1, "
                                                   "ksh_type_id), to_char(ksh_type_id)) description from ksh_type "
                                                   "where deleted is null order by 2")
                                        .arg(lang)));
    e_ksh = edit("e_ksh");
    dbc_statcodetype = combo("dbc_statcodetype", list(QStringLiteral("select statcodetype_id id, name description "
                                                                     "from statcode_type where deleted is null "
                                                                     "order by 2")));
    e_statcode = edit("e_statcode");
    dbc_margin = combo("dbc_margin", list(QStringLiteral("select margin_id id, code || ' ' || description "
                                                         "description from margin where deleted is null order by 2")));
    dbc_searchtype = new QComboBox(this);
    dbc_searchtype->setObjectName(QStringLiteral("dbc_searchtype"));
    // The blank first entry stands for no search type; Criteria() takes the type only from an
    // index above 0.
    dbc_searchtype->addItem(QString(), QString());
    inv::FillComboFromQuery(dbc_searchtype,
                            QStringLiteral("select code id, description from code_list where list_name = "
                                           "'searchtype' and deleted is null order by item_id"),
                            "ID", "DESCRIPTION", false);
    e_searchvalue = edit("e_searchvalue");
    e_searchvalue->setMaxLength(30);
    // The query is kept as a member because invbookInit() runs it again whenever the directions
    // change. With :kind = 0 the codes of both directions pass, otherwise only those whose
    // in_out_flag equals it.
    q_invbook = NewDeskQuery(this, ds_invbook);
    q_invbook->SetSql({QStringLiteral("select book_id id, booking_code || ' ' || nvl(description, '') description "
                                      "from inv_booking_codes where deleted is null and (:kind = 0 or in_out_flag = "
                                      ":kind) order by 2")});
    dbc_jogcim = checkCombo("dbc_jogcim", ds_invbook.get());
    dbc_brands = checkCombo("dbc_brands", list(QStringLiteral("select brand_id id, brand description from ncar_brand "
                                                              "where deleted is null order by 2")));
    // Voucher criteria.
    de_from = inv::NewOptionalDateEdit(this, "de_from");
    de_to = inv::NewOptionalDateEdit(this, "de_to");
    b_dates = button("b_dates", 0, "&---");
    dbc_site = combo("dbc_site", list(QStringLiteral("select site_id id, nvl(site_name, name) description from site "
                                                     "where deleted is null order by 2")));
    e_vnum_from = edit("e_vnum_from");
    e_vnum_to = edit("e_vnum_to");
    e_supplier_no = edit("e_supplier_no");
    chk_outgoing = check("chk_outgoing", 1003181, "Kimenő", true);
    chk_incoming = check("chk_incoming", 1003180, "Bejövő", true);
    // Only the voucher types the user may see are offered.
    dbc_types = checkCombo(
        "dbc_types",
        list(QStringLiteral("select t.record_id id, nvl(paramsname('INTERNAL_VOUCHER_TYPE', %1, t.record_id), "
                            "t.description) description from params_name t where upper(t.table_id) = "
                            "'INTERNAL_VOUCHER_TYPE' and t.lang_id = 1 and get_sm_right(null, "
                            "'INTERNAL_VOUCHER_TYPE', t.record_id, null, null) > 0 order by t.record_id")
                 .arg(lang)));
    dbc_costcover = checkCombo("dbc_costcover", list(QStringLiteral("select costcover_id id, costcover_code || ' ' || "
                                                                    "name description from costcover where deleted "
                                                                    "is null order by 2")));
    e_licplate = edit("e_licplate");
    e_order_no = edit("e_order_no");
    e_project = edit("e_project");
    e_project->setReadOnly(true);
    // The box is read-only and shows a name, while the criterion itself is project_code. The
    // filter lets eventFilter() handle the Delete key, which a read-only line edit would not act
    // on.
    e_project->installEventFilter(this);
    b_project = tool("b_project", "...");
    // Values and fields.
    chk_quantity = check("chk_quantity", 1003191, "Mennyiség", false);
    chk_netto = check("chk_netto", 1003194, "Nettó összeg", true);
    chk_invnetto = check("chk_invnetto", 1003976, "Eladási érték", false);
    chk_by_items = check("chk_by_items", 1003046, "tételesen", false);
    lb_fields = new QListWidget(this);
    lb_fields->setObjectName(QStringLiteral("lb_fields"));
    lb_fields->setMaximumHeight(70);
    b_define = button("b_define", 1003197, "Kiválaszt");
    b_search = button("b_search", 1000038, "Keres");
    b_search->setDefault(true);
    b_clear = button("b_clear", 1008404, "Feltétel &törlés");
    b_load = button("b_load", 1002286, "Feltételek...");
    b_close = button("b_close", 1000037, "&Bezárás");

    // The labels are made without a parent; the layouts hand them to their group box, which then
    // owns them.
    const auto label = [](int id, const char *text) { return new QLabel(GetLangText(id, QString::fromUtf8(text))); };
    // Line edits and combos get stretch 1 and share the spare width, other widgets keep their own
    // size. In the row of e_artnumber and b_artnumber, for example, only the edit grows.
    const auto row = [](std::initializer_list<QWidget *> widgets) {
        auto *h = new QHBoxLayout;
        for (QWidget *w : widgets)
            h->addWidget(w, qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ? 1 : 0);
        return h;
    };
    auto *artBox = new QGroupBox(GetLangText(1003202, QStringLiteral("Cikk adatok")), ts_crit);
    auto *ga = new QGridLayout(artBox);
    ga->addWidget(label(1002006, "Cikkcsoport"), 0, 0);
    ga->addWidget(dbc_artgroup, 0, 1);
    ga->addWidget(label(1002005, "Cikkszám"), 1, 0);
    ga->addLayout(row({e_artnumber, b_artnumber}), 1, 1);
    ga->addWidget(label(1002007, "Megnevezés"), 2, 0);
    ga->addLayout(row({e_artname, b_artname}), 2, 1);
    auto *articleTicks = new QVBoxLayout;
    for (QCheckBox *c : {chk_by_part, chk_replace, chk_synonym})
        articleTicks->addWidget(c);
    ga->addLayout(articleTicks, 3, 0, 1, 2);
    // Kept in a variable, like the project, site and brand labels, because it is hidden together
    // with its fields further down.
    auto *kshLabel = label(1002008, "KSH");
    ga->addWidget(kshLabel, 4, 0);
    ga->addLayout(row({dbc_ksh, e_ksh}), 4, 1);
    ga->addWidget(label(1002009, "Felh. stat. kód"), 5, 0);
    ga->addLayout(row({dbc_statcodetype, e_statcode}), 5, 1);
    ga->addWidget(label(1002245, "Árréscsoport"), 6, 0);
    ga->addWidget(dbc_margin, 6, 1);
    ga->addWidget(chk_parts_none, 7, 0, 1, 2);
    ga->addWidget(label(1002019, "Keresési típus"), 8, 0);
    ga->addWidget(dbc_searchtype, 8, 1);
    ga->addWidget(label(1002020, "Keresési érték"), 9, 0);
    ga->addWidget(e_searchvalue, 9, 1);
    ga->addWidget(label(1003204, "Tétel jogcím"), 10, 0);
    ga->addWidget(dbc_jogcim, 10, 1);
    ga->addWidget(chk_notarticle_not, 11, 0, 1, 2);
    auto *brandLabel = label(2102554, "Márka");
    ga->addWidget(brandLabel, 12, 0);
    ga->addWidget(dbc_brands, 12, 1);
    // Row 13 is empty and takes the spare height, so the rows above it stay together at the top. A
    // new criterion row has to move this number on.
    ga->setRowStretch(13, 1);

    auto *billBox = new QGroupBox(GetLangText(1003177, QStringLiteral("Bizonylat adatok")), ts_crit);
    auto *gb = new QGridLayout(billBox);
    gb->addWidget(label(1003994, "Biz.dátuma"), 0, 0);
    gb->addLayout(row({de_from, new QLabel(QStringLiteral("-")), de_to, b_dates}), 0, 1);
    auto *siteLabel = label(0, "Másik telephely");
    gb->addWidget(siteLabel, 1, 0);
    gb->addWidget(dbc_site, 1, 1);
    gb->addWidget(label(1003293, "Bizonylatszám"), 2, 0);
    gb->addLayout(row({e_vnum_from, new QLabel(QStringLiteral("-")), e_vnum_to}), 2, 1);
    gb->addWidget(label(1003496, "Szállítói biz. szám"), 3, 0);
    gb->addWidget(e_supplier_no, 3, 1);
    gb->addWidget(label(1003179, "Irány"), 4, 0);
    gb->addLayout(row({chk_outgoing, chk_incoming}), 4, 1);
    gb->addWidget(label(1003620, "Belső biz. típus"), 5, 0);
    gb->addWidget(dbc_types, 5, 1);
    gb->addWidget(label(1000102, "Költséghely"), 6, 0);
    gb->addWidget(dbc_costcover, 6, 1);
    gb->addWidget(label(1004064, "Rendszám"), 7, 0);
    gb->addWidget(e_licplate, 7, 1);
    gb->addWidget(label(1004565, "Saját rend. szám"), 8, 0);
    gb->addWidget(e_order_no, 8, 1);
    auto *projectLabel = label(1000104, "Projekt");
    gb->addWidget(projectLabel, 9, 0);
    gb->addLayout(row({e_project, b_project}), 9, 1);
    gb->setRowStretch(10, 1);

    auto *valueBox = new QGroupBox(GetLangText(1003190, QStringLiteral("Értékek")), ts_crit);
    auto *gv = new QGridLayout(valueBox);
    gv->addWidget(chk_quantity, 0, 0);
    gv->addWidget(chk_netto, 0, 1);
    gv->addWidget(chk_invnetto, 1, 0);
    gv->addWidget(chk_by_items, 1, 1);
    auto *fieldBox = new QGroupBox(GetLangText(1003178, QStringLiteral("Mezők")), ts_crit);
    auto *gf = new QHBoxLayout(fieldBox);
    gf->addWidget(lb_fields, 1);
    gf->addWidget(b_define, 0, Qt::AlignTop);

    auto *boxes = new QHBoxLayout;
    boxes->addWidget(artBox, 1);
    boxes->addWidget(billBox, 1);
    auto *critButtons = new QHBoxLayout;
    for (QPushButton *b : {b_search, b_clear, b_load})
        critButtons->addWidget(b);
    critButtons->addStretch(1);
    critButtons->addWidget(b_close);
    auto *critLayout = new QVBoxLayout(ts_crit);
    critLayout->addLayout(boxes, 1);
    auto *outputs = new QHBoxLayout;
    outputs->addWidget(valueBox);
    outputs->addWidget(fieldBox, 1);
    critLayout->addLayout(outputs);
    critLayout->addLayout(critButtons);

    // Result.
    datagrid = new TZcxGrid(ts_result);
    datagrid->setObjectName(QStringLiteral("datagrid"));
    // NewDeskQuery also fills ds_result, so it has to run before the grid is given that source.
    q_result = NewDeskQuery(this, ds_result);
    q_result->Name = QStringLiteral("q_result");
    dbgrid = datagrid->CreateView();
    dbgrid->setObjectName(QStringLiteral("dbgrid"));
    dbgrid->OptionsCustomize.ColumnFiltering = false;
    dbgrid->SetFooterVisible(true);
    dbgrid->SetDataSource(ds_result.get());
    // With this policy Qt emits customContextMenuRequested instead of opening a menu itself; the
    // handler below decides whether there is anything to offer.
    dbgrid->setContextMenuPolicy(Qt::CustomContextMenu);
    b_back = button("b_back", 1001078, "<== &Vissza");
    b_view = button("b_view", 1004395, "Biz. megnéz");
    b_print = button("b_print", 1000070, "Nyomtat");
    b_xls = button("b_xls", 1001140, "&XLS fájl");
    b_save = button("b_save", 1002285, "Feltétel &mentése");
    b_close2 = button("b_close2", 1000037, "&Bezárás");
    auto *resultButtons = new QHBoxLayout;
    for (QPushButton *b : {b_back, b_view, b_print, b_xls, b_save})
        resultButtons->addWidget(b);
    resultButtons->addStretch(1);
    resultButtons->addWidget(b_close2);
    auto *resultLayout = new QVBoxLayout(ts_result);
    resultLayout->addWidget(datagrid, 1);
    resultLayout->addLayout(resultButtons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    resize(1000, 660);
    // An in-memory grid layout. refresh() applies it only when it is open and has rows, so until
    // then the grid keeps its plain arrangement.
    m_layout = std::make_unique<TZMemTable>();
    gridmenu = new QMenu(this);
    gridmenu->setObjectName(QStringLiteral("gridmenu"));
    m_mod_project = gridmenu->addAction(GetLangText(1011436, QStringLiteral("Project módosítás")));
    m_mod_project->setObjectName(QStringLiteral("m_mod_project"));

    // What the system uses and the main window offers.
    const bool ksh = dm && dm->GetSysParamFlag(QStringLiteral("use_KSH"));
    for (QWidget *w : std::initializer_list<QWidget *>{kshLabel, dbc_ksh, e_ksh})
        w->setVisible(ksh);
    const bool projects = dm && dm->GetSysParamFlag(QStringLiteral("project_exists"));
    for (QWidget *w : std::initializer_list<QWidget *>{projectLabel, e_project, b_project})
        w->setVisible(projects);
    const TMainForm *main = TMainForm::Instance();
    // isHidden() tells whether the control itself was hidden. isVisible() would also be false
    // while the main window as a whole is not on screen, and the criterion would vanish with it.
    const bool brandShown = main && main->e_brand && !main->e_brand->isHidden();
    brandLabel->setVisible(brandShown);
    dbc_brands->setVisible(brandShown);
    const bool siteShown = main && main->e_site && !main->e_site->isHidden();
    siteLabel->setVisible(siteShown);
    dbc_site->setVisible(siteShown);
    // The session's brand is ticked; the article groups are those of that brand.
    if (dm && dm->CurrentBrandId() > 0)
        CheckComboSelectKeys(dbc_brands, QString::number(dm->CurrentBrandId()), QStringLiteral(","), true);
    // Has to follow the ticking of the brand, because it reads the first ticked key. The ticked
    // brand narrows the groups even where the brand list itself is hidden.
    artgroupInit();
    // With every type and cost centre ticked, IntvTicked() returns empty lists, so a new window
    // does not restrict the search by them.
    SelectAllCheckCombo(dbc_types);
    SelectAllCheckCombo(dbc_costcover);
    invbookInit();
    inv::ApplyDatePreset(de_from, de_to, date_preset);
    fields = fin::DefaultIntvItemFields();
    showFields();
    // Runs after the types were ticked, since it counts the ticks to decide whether the
    // registration number can be entered.
    typesChanged();

    connect(b_search, &QPushButton::clicked, this, [this] { b_searchClick(); });
    connect(b_clear, &QPushButton::clicked, this, [this] { b_clearClick(); });
    connect(b_load, &QPushButton::clicked, this, [this] { b_loadClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { close(); });
    connect(b_close2, &QPushButton::clicked, this, [this] { close(); });
    connect(b_back, &QPushButton::clicked, this, [this] { PageControl1->setCurrentWidget(ts_crit); });
    connect(b_define, &QPushButton::clicked, this, [this] { b_defineClick(); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_viewClick(); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_printClick(); });
    connect(b_xls, &QPushButton::clicked, this, [this] { b_xlsClick(); });
    connect(b_save, &QPushButton::clicked, this, [this] { b_saveClick(); });
    connect(m_mod_project, &QAction::triggered, this, [this] { m_mod_projectClick(); });
    connect(dbgrid, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // A row can be changed only if the result carries a key, ITEM_ID or VOUCHER_ID. The
        // project action also needs projects to be in use and the PROJ_NAME column to be part of
        // the result.
        const bool rows = q_result->Active() && q_result->RecordCount() > 0;
        const bool keyed = rows && (q_result->FindField(QStringLiteral("ITEM_ID")) ||
                                    q_result->FindField(QStringLiteral("VOUCHER_ID")));
        Tdata_mod *d = Tdata_mod::Instance();
        m_mod_project->setVisible(keyed && d && d->GetSysParamFlag(QStringLiteral("project_exists")) &&
                                  q_result->FindField(QStringLiteral("PROJ_NAME")));
        // The menu has this one action, so it is not opened when the action is hidden. For a
        // scrolling view Qt gives the position relative to the viewport, hence the mapping through
        // viewport().
        if (m_mod_project->isVisible())
            gridmenu->popup(dbgrid->viewport()->mapToGlobal(pos));
    });
    connect(dbgrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            b_viewClick();
    });
    connect(b_artnumber, &QToolButton::clicked, this, [this] { pickArticle(e_artnumber); });
    connect(b_artname, &QToolButton::clicked, this, [this] { pickArticle(e_artname); });
    connect(b_project, &QToolButton::clicked, this, [this] {
        // The dialog works on copies, so leaving it without a choice changes neither the code nor
        // the shown name.
        QString code = project_code, name = e_project->text();
        if (!TNeighbourServices::SelectProjectForSearch(this, code, name))
            return;
        setProject(code);
        search_reset();
    });
    connect(b_dates, &QPushButton::clicked, this, [this] {
        int chosen = date_preset;
        // The dialog may write both date edits, and their dateChanged handlers would each reset
        // the search and set date_preset to -1. With loading raised they do neither, and an
        // accepted choice is followed by a single reset.
        loading = true;
        const bool ok = inv::ChooseDateRange(this, de_from, de_to, chosen, GetLangText(1003994, QStringLiteral("Biz.dátuma")));
        loading = false;
        if (ok) {
            date_preset = chosen;
            search_reset();
        }
    });
    // Typing a part number or a name is an article criterion again; the chosen article is
    // forgotten.
    for (QLineEdit *e : {e_artnumber, e_artname})
        connect(e, &QLineEdit::textEdited, this, [this] {
            // textEdited is emitted for the user's typing but not for setText(), so pickArticle()
            // can fill both boxes without losing the article_id it has just set.
            article_id = 0;
            chk_parts_none->setChecked(false);
            search_reset();
        });
    connect(e_vnum_from, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The end of the range follows the start as it is typed, so typing "A12" searches for that
        // one number. For a range the end is edited afterwards; typing in the start again
        // overwrites it.
        e_vnum_to->setText(text);
        // With the start date emptied, a voucher older than the preset period can be found by its
        // number.
        inv::SetOptionalDate(de_from, QDate());
        date_preset = -1;
        search_reset();
    });
    connect(e_supplier_no, &QLineEdit::textEdited, this, [this] {
        inv::SetOptionalDate(de_from, QDate());
        date_preset = -1;
        search_reset();
    });
    connect(de_from, &QDateEdit::dateChanged, this, [this] {
        // dateChanged also fires when code sets the date. Without this test, applying a preset
        // would at once mark the dates as entered by hand.
        if (!loading)
            date_preset = -1;
        search_reset();
    });
    connect(de_to, &QDateEdit::dateChanged, this, [this] { search_reset(); });
    for (QLineEdit *e : {e_ksh, e_statcode, e_searchvalue, e_vnum_to, e_licplate, e_order_no})
        connect(e, &QLineEdit::textEdited, this, [this] { search_reset(); });
    // clicked comes from the user and not from setChecked(), so code that unticks these boxes does
    // not set off the handlers.
    for (QCheckBox *c : {chk_by_part, chk_replace, chk_synonym, chk_quantity, chk_netto, chk_invnetto, chk_by_items})
        connect(c, &QCheckBox::clicked, this, [this] { search_reset(); });
    connect(chk_parts_none, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            clearArticleCriteria();
        search_reset();
    });
    connect(chk_notarticle_not, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            dbc_jogcim->GetCheckedList()->Clear();
        search_reset();
    });
    connect(chk_outgoing, &QCheckBox::clicked, this, [this] { directionClick(chk_outgoing); });
    connect(chk_incoming, &QCheckBox::clicked, this, [this] { directionClick(chk_incoming); });
    for (QComboBox *c : {dbc_artgroup, dbc_ksh, dbc_statcodetype, dbc_margin, dbc_searchtype, dbc_site}) {
        // Unlike clicked, currentIndexChanged also fires when code sets the index. That is why
        // functions that refill or clear these combos raise loading.
        connect(c, &QComboBox::currentIndexChanged, this, [this] { search_reset(); });
        // eventFilter() passes the same six combos to SearchCriteriaEvent. A combo added to this
        // loop has to be added there as well.
        c->installEventFilter(this);
        // Opening a list takes the default away from Search.
        c->view()->parentWidget()->installEventFilter(this);
    }
    // A list's ticks count when it closes (or its key changes).
    for (TZDBCheckComboBox *c : {dbc_jogcim, dbc_costcover, dbc_types, dbc_brands}) {
        // The dependent widgets are brought up to date before the reset. The handler hangs on two
        // signals and may run twice for one change; it works from the current ticks, so a second
        // run ends in the same state.
        const auto changed = [this, c] {
            if (c == dbc_types)
                typesChanged();
            if (c == dbc_brands)
                artgroupInit();
            search_reset();
        };
        connect(c, &TZDBLookupControl::OnKeyValueChanged, this, changed);
        connect(c, &TZCustomDBLookupComboBox::OnCloseUp, this, changed);
    }
    // From here on changes count. The reset that follows makes b_search the default button and
    // disables the result buttons, as nothing has been searched yet.
    loading = false;
    search_reset();
}

Tintvitems_frm::~Tintvitems_frm()
{
    // C++ destroys the members before the base class deletes the child widgets. The grid and these
    // lists would then still point to data sources that are gone, so they are detached first.
    dbgrid->SetDataSource(nullptr);
    for (TZDBCheckComboBox *c : {dbc_jogcim, dbc_brands, dbc_types, dbc_costcover})
        c->SetListSource(nullptr);
}

// Refills the article groups for the first ticked brand: with brand 3 these are the groups of
// brand 3 and those without a brand. The chosen group is kept if it is still offered, otherwise
// the blank entry is selected.
void Tintvitems_frm::artgroupInit()
{
    // The groups of the brand list's current key (every group without one).
    const QStringList brands = CheckComboSelectedKeys(dbc_brands);
    const int brand = brands.isEmpty() ? 0 : brands.first().toInt();
    const QVariant current = dbc_artgroup->currentData();
    // Clearing and refilling emits currentIndexChanged, which would reset the search. The earlier
    // value is put back instead of false, because the constructor calls this with loading already
    // raised.
    const bool was = loading;
    loading = true;
    dbc_artgroup->clear();
    // The blank entry carries 0, which Criteria() passes on as no article group.
    dbc_artgroup->addItem(QString(), 0);
    try {
        const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
            QStringLiteral("select artgroup_id id, code || ' ' || description description from artgroup where "
                           "deleted is null and (:brand = 0 or brand_id is null or brand_id = :brand) order by 2"),
            {{QStringLiteral("brand"), brand}});
        for (const QVariantMap &r : rows)
            dbc_artgroup->addItem(r.value(QStringLiteral("DESCRIPTION")).toString(), r.value(QStringLiteral("ID")));
    } catch (const std::exception &) {
        // No article groups on this server: the criterion offers nothing.
    }
    // findData() gives -1 when the former group is no longer listed, and max() turns that into 0,
    // the blank entry. The same happens after a failed query, when only the blank entry is there.
    dbc_artgroup->setCurrentIndex(std::max(0, dbc_artgroup->findData(current)));
    loading = was;
}

// The booking codes on offer depend on both direction ticks, so this has to run after each change
// of them, whether by a click or by code.
void Tintvitems_frm::invbookInit()
{
    inv::RefillBookingCodes(q_invbook.get(), dbc_jogcim, chk_outgoing->isChecked(), chk_incoming->isChecked());
}

// Example: incoming is already off and the user unticks outgoing; incoming is then ticked again.
// setChecked() does not emit clicked, so this does not call itself for the other box. The booking
// codes are refilled after that, from the final pair of ticks.
void Tintvitems_frm::directionClick(QCheckBox *clicked)
{
    // At least one direction stays ticked.
    if (!chk_outgoing->isChecked() && !chk_incoming->isChecked())
        (clicked == chk_outgoing ? chk_incoming : chk_outgoing)->setChecked(true);
    invbookInit();
    search_reset();
}

void Tintvitems_frm::typesChanged()
{
    // The registration number is read by the kind of one voucher type only.
    const bool one = CheckComboSelectedKeys(dbc_types).size() == 1;
    if (!one)
        e_licplate->clear();
    // Criteria() ignores the registration number while the box is disabled. It was also emptied
    // above, so no old number comes back when a single type is ticked again.
    e_licplate->setEnabled(one);
}

// Empties the article criteria without resetting the search; the callers do that once, when they
// are finished. The earlier value of loading is restored, so it can be called with the flag
// already raised. The item titles, brands and chk_parts_none are not touched.
void Tintvitems_frm::clearArticleCriteria()
{
    const bool was = loading;
    loading = true;
    article_id = 0;
    for (QLineEdit *e : {e_artnumber, e_artname, e_ksh, e_statcode, e_searchvalue})
        e->clear();
    for (QComboBox *c : {dbc_artgroup, dbc_ksh, dbc_statcodetype, dbc_margin, dbc_searchtype})
        c->setCurrentIndex(0);
    for (QCheckBox *c : {chk_replace, chk_synonym, chk_by_part})
        c->setChecked(false);
    loading = was;
}

void Tintvitems_frm::pickArticle(QLineEdit *edit)
{
    // The current article and the text of the box whose button was pressed go in as starting
    // values. These locals are also where the choice comes back, so a cancelled dialog leaves the
    // criteria as they were.
    int id = article_id;
    QString number = edit->text(), name;
    if (!inv::PickSearchArticle(this, id, number, name))
        return;
    // The article decides alone: the other article criteria are emptied.
    clearArticleCriteria();
    loading = true;
    chk_parts_none->setChecked(false);
    // Has to come after clearArticleCriteria(), which sets article_id to 0. From here the id
    // identifies the article and the two boxes only show it, until the user types in one of them.
    article_id = id;
    e_artnumber->setText(number);
    e_artname->setText(name);
    loading = false;
    search_reset();
}

// Sets the criterion, project_code, and its display together, so the two cannot drift apart. An
// empty code removes the project.
void Tintvitems_frm::setProject(const QString &code)
{
    project_code = code.trimmed();
    // The projects area names it where it is there; else the register is read.
    QString name;
    if (!project_code.isEmpty() && TNeighbourServices::GetProjectNameSlot())
        name = TNeighbourServices::GetProjectName(project_code);
    e_project->setText(name.isEmpty() ? inv::SearchProjectName(project_code) : name);
}

// Prepares a freshly built window before it is shown. It sets criteria but does not search; the
// user still presses b_search, and criteria not named here keep their defaults, such as the dates.
void Tintvitems_frm::presetForProject(int voucherType, const QString &projectCode)
{
    loading = true;
    // The constructor ticked every type. Without emptying the list first, adding one key would
    // leave them all ticked and the voucher type would restrict nothing.
    dbc_types->GetCheckedList()->Clear();
    CheckComboSelectKeys(dbc_types, QString::number(voucherType), QStringLiteral(","), true);
    typesChanged();
    setProject(projectCode);
    chk_netto->setChecked(true);
    chk_quantity->setChecked(false);
    loading = false;
    search_reset();
}

void Tintvitems_frm::showFields()
{
    lb_fields->clear();
    const QStringList names = FieldNames();
    // Numbers outside the list of names are skipped. Field 17, the user's statistical code, is
    // shown under the name of the chosen code type when one is selected.
    for (int f : std::as_const(fields))
        if (f >= 0 && f < names.size())
            lb_fields->addItem(f == 17 && dbc_statcodetype->currentIndex() > 0 ? dbc_statcodetype->currentText()
                                                                               : names.at(f));
}

void Tintvitems_frm::b_defineClick()
{
    TZDualListDialog dialog(this);
    dialog.Title = GetLangText(1003178, QStringLiteral("Mezők"));
    dialog.Label1Caption()->SetLanguageID(1003356);
    dialog.Label1Caption()->SetDefCaption(QStringLiteral("&Kiválasztható mezők"));
    dialog.Label2Caption()->SetLanguageID(1003357);
    dialog.Label2Caption()->SetDefCaption(QStringLiteral("&Mezők"));
    // The dialog edits a copy, so cancelling keeps the former selection. The order counts too:
    // keyPressEvent() looks at which field is the first one.
    QList<int> picked = fields;
    if (!dialog.ExecuteItems(FieldNames(), picked))
        return;
    fields = picked;
    showFields();
    search_reset();
}

// Takes a snapshot of the widgets for the query builder. The voucher numbers are not filled in
// here, because splitting them needs the data module and can fail; refresh() adds them.
fin::TIntvItemCriteria Tintvitems_frm::Criteria() const
{
    fin::TIntvItemCriteria c;
    Tdata_mod *dm = Tdata_mod::Instance();
    c.userId = dm ? dm->LoggedUserData().id : 0;
    c.articleId = article_id;
    c.articleNumber = e_artnumber->text();
    c.articleName = e_artname->text();
    c.byPart = chk_by_part->isChecked();
    c.withReplacements = chk_replace->isChecked();
    c.withSynonyms = chk_synonym->isChecked();
    c.articleGroupId = dbc_artgroup->currentData().toInt();
    c.statCodeType = dbc_statcodetype->currentData().toInt();
    c.statCodeTypeName = c.statCodeType > 0 ? dbc_statcodetype->currentText() : QString();
    c.statCode = e_statcode->text();
    c.searchType = dbc_searchtype->currentIndex() > 0 ? dbc_searchtype->currentData().toString() : QString();
    c.searchValue = e_searchvalue->text();
    // A KSH number counts only together with a chosen type; typed without one it is ignored.
    if (!dbc_ksh->isHidden() && dbc_ksh->currentIndex() > 0) {
        c.kshType = dbc_ksh->currentText();
        c.kshNumber = e_ksh->text();
    }
    c.marginId = dbc_margin->currentData().toInt();
    c.withoutOffList = chk_notarticle_not->isChecked();
    c.bookCodes = IntvTicked(dbc_jogcim);
    c.costCovers = IntvTicked(dbc_costcover);
    c.voucherTypes = IntvTicked(dbc_types);
    // If the user may see just one voucher type, its single tick is also "every key" and
    // IntvTicked() returns nothing. The type is put back here, because the registration number is
    // read by the kind of one type and the builder has to know which.
    if (c.voucherTypes.isEmpty() && CheckComboSelectedKeys(dbc_types).size() == 1)
        c.voucherTypes << CheckComboSelectedKeys(dbc_types).first().toInt();
    c.brands = dbc_brands->isHidden() ? QList<int>() : IntvTicked(dbc_brands);
    c.siteId = dbc_site->isHidden() ? 0 : dbc_site->currentData().toInt();
    c.incoming = chk_incoming->isChecked();
    c.outgoing = chk_outgoing->isChecked();
    // The box is enabled only while exactly one voucher type is ticked, see typesChanged().
    c.licPlate = e_licplate->isEnabled() ? e_licplate->text() : QString();
    c.orderNo = e_order_no->text();
    c.dateFrom = inv::OptionalDate(de_from);
    c.dateTo = inv::OptionalDate(de_to);
    c.projectCode = project_code;
    c.fields = fields;
    c.quantity = chk_quantity->isChecked();
    c.netto = chk_netto->isChecked();
    c.invNetto = chk_invnetto->isChecked();
    c.byItems = chk_by_items->isChecked();
    return c;
}

// Runs the search and returns false if it could not be done, so that the caller stays where it is.
// The checks come first, then the grid's columns are rebuilt, and only then is the query opened.
bool Tintvitems_frm::refresh()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    fin::TIntvItemCriteria criteria = Criteria();
    // This first build has no voucher numbers yet. It finds criteria the builder refuses before
    // any number is split.
    const fin::TIntvItemQuery query = fin::BuildIntvItemSql(criteria, qiro::masterdata::RegisterLanguageId());
    if (query.errorTextId != 0) {
        q_result->Close();
        AppMessageDlg(GetLangText(query.errorTextId, query.errorText), mtWarning, mbOK);
        PageControl1->setCurrentWidget(ts_crit);
        dbc_statcodetype->setFocus();
        updateButtons();
        return false;
    }
    // The voucher numbers split by the server; "Bad prefix!" stops the search.
    for (const auto &[edit, parts] : {std::pair{e_vnum_from, &criteria.numberFrom}, std::pair{e_vnum_to, &criteria.numberTo}}) {
        const QString number = edit->text().trimmed();
        // An empty box leaves its end of the range unset. With both boxes empty the query built
        // above is used as it stands.
        if (number.isEmpty() || !dm)
            continue;
        // The parts are written straight into criteria through the pointer in the pair, so the
        // second build sees them.
        if (!dm->SplitVoucherNumber(number, parts->prefix, parts->year, parts->serial, true)) {
            edit->setFocus();
            return false;
        }
    }
    const fin::TIntvItemQuery built = criteria.numberFrom.isEmpty() && criteria.numberTo.isEmpty()
                                          ? query
                                          : fin::BuildIntvItemSql(criteria, qiro::masterdata::RegisterLanguageId());
    q_result->Close();
    // The search column points to one of the columns about to be deleted, so it is cleared before
    // they go.
    dbgrid->IncSearchItem = nullptr;
    // The columns depend on the chosen fields and values, so they are made anew for each search.
    // Deleting the first one until none is left avoids indexes that shift during the loop.
    while (dbgrid->ColumnCount() > 0)
        dbgrid->DeleteColumn(dbgrid->GetColumn(0));
    // Handed to AddSearchResultColumn along with each column. Hidden columns, such as keys, are
    // never marked for sorting, so they do not use up any of the three places.
    int sortIndex = 0;
    // The first three visible columns sort the rows.
    for (const fin::TIntvItemColumn &c : built.columns)
        inv::AddSearchResultColumn(dbgrid, c.field, GetLangText(c.captionId, c.caption), c.hidden, c.summed,
                                   c.formatted, !c.hidden && sortIndex < 3, sortIndex);
    // Typing in the grid searches the first visible column.
    for (const fin::TIntvItemColumn &c : built.columns)
        if (!c.hidden) {
            dbgrid->IncSearchItem = dbgrid->ColumnByFieldName(c.field);
            break;
        }
    try {
        // The SQL text goes in before the parameters, which are then set by name on the new
        // statement.
        q_result->SetSql(built.lines);
        for (const auto &p : built.params)
            qiro::masterdata::SetRegisterParam(*q_result, p.first, p.second);
        q_result->Open();
    } catch (const std::exception &e) {
        // After a failure the dataset is closed, so updateButtons() finds no rows and disables
        // viewing, printing and export.
        q_result->Close();
        qiro::masterdata::ShowRegisterError(this, e);
        updateButtons();
        return false;
    }
    dbgrid->ApplyArrangement();
    // A stored layout goes on after the default arrangement, so its settings win over those made
    // from the columns.
    if (m_layout->Active() && !m_layout->IsEmpty())
        Tsscload_frm::ssc_apply_grid_layout(dbgrid, m_layout.get());
    // Done last, when the rows are loaded and arranged. After a new search both relocate values
    // are empty; after a project change they name the row that was changed.
    inv::FocusSearchResultRow(dbgrid, q_result.get(), relocate_field, relocate_value);
    updateButtons();
    return true;
}

void Tintvitems_frm::updateButtons()
{
    const bool rows = q_result->Active() && q_result->RecordCount() > 0;
    b_print->setEnabled(rows);
    b_xls->setEnabled(rows);
    // A result summed up over several vouchers has no VOUCHER_ID column, so there is no single
    // voucher to open. It can still be printed and exported.
    b_view->setEnabled(rows && q_result->FindField(QStringLiteral("VOUCHER_ID")) != nullptr);
}

void Tintvitems_frm::b_searchClick()
{
    // A new search has no row to return to. Without this, the row remembered from an earlier
    // project change would be looked for again.
    relocate_field.clear();
    relocate_value.clear();
    if (!refresh())
        return;
    PageControl1->setCurrentWidget(ts_result);
    dbgrid->setFocus();
}

// Called after a criterion has changed. Closing the query empties the grid, so print and export
// cannot work on rows found with other criteria, and Enter goes back to b_search after an opened
// list took the default away.
void Tintvitems_frm::search_reset()
{
    if (loading)
        return;
    q_result->Close();
    b_search->setDefault(true);
    updateButtons();
}

// Puts the criteria back to a starting state under a raised loading flag, followed by one reset.
// The chosen output fields are kept.
void Tintvitems_frm::b_clearClick()
{
    loading = true;
    for (QLineEdit *e : {e_artnumber, e_artname, e_ksh, e_statcode, e_searchvalue, e_vnum_from, e_vnum_to,
                         e_supplier_no, e_licplate, e_order_no})
        e->clear();
    article_id = 0;
    for (QComboBox *c : {dbc_artgroup, dbc_ksh, dbc_statcodetype, dbc_margin, dbc_searchtype, dbc_site})
        c->setCurrentIndex(0);
    dbc_jogcim->GetCheckedList()->Clear();
    for (QCheckBox *c : {chk_replace, chk_synonym, chk_by_part, chk_parts_none, chk_notarticle_not, chk_quantity,
                         chk_by_items, chk_incoming})
        c->setChecked(false);
    // Incoming was unticked just above, so this tick keeps the rule that at least one direction is
    // on. The booking codes are refilled only after both are set.
    chk_outgoing->setChecked(true);
    chk_netto->setChecked(true);
    invbookInit();
    SelectAllCheckCombo(dbc_types);
    SelectAllCheckCombo(dbc_costcover);
    typesChanged();
    date_preset = 5;
    // Still under loading, otherwise the change of the start date would turn the preset just set
    // into -1.
    inv::ApplyDatePreset(de_from, de_to, date_preset);
    // The statistical code type was emptied above, so field 17 has to go back to its general name
    // in the list.
    showFields();
    loading = false;
    search_reset();
}

// Reads a field of the focused grid row. Callers convert keys with toInt() and go on only if the
// number is above 0.
QVariant Tintvitems_frm::rowValue(const QString &field) const
{
    return inv::FocusedResultValue(dbgrid, q_result.get(), field);
}

void Tintvitems_frm::b_viewClick()
{
    // A double click in the grid also comes here, even when the button is disabled because the
    // rows carry no voucher.
    if (!b_view->isEnabled())
        return;
    int voucherId = rowValue(QStringLiteral("VOUCHER_ID")).toInt();
    if (voucherId > 0)
        ShowInternalVoucher(this, 0, voucherId, QString(), false, true, QString());
}

// Changes the project of the focused row. If the result has ITEM_ID, only that item is changed; if
// it has just VOUCHER_ID, the change is addressed to the items with that voucher_id. The search
// then runs again, so the grid shows the new project.
void Tintvitems_frm::m_mod_projectClick()
{
    if (!q_result->Active() || q_result->RecordCount() == 0)
        return;
    const bool items = q_result->FindField(QStringLiteral("ITEM_ID")) != nullptr;
    const QString keyField = items ? QStringLiteral("ITEM_ID") : QStringLiteral("VOUCHER_ID");
    const int key = rowValue(keyField).toInt();
    if (key <= 0)
        return;
    try {
        bool changed = false;
        if (items) {
            const QString dialog = QStringLiteral("AskDocumentProject");
            // Tested before the item is read, so there is no query when no dialog is registered to
            // ask for the project.
            if (!TModuleOpeners::IsRegistered(dialog)) {
                TModuleOpeners::Call(this, dialog, {}, QStringLiteral("projects"));
                return;
            }
            // Fetches the voucher number and the item's description, which are passed on to the
            // project dialog, since the result need not contain either column.
            const QVariantMap item = qiro::masterdata::RegisterQueryRow(
                QStringLiteral("select prefix_str(i.voucher_prefix, i.voucher_year, i.voucher_serial) "
                               "voucher_number, m.projectguid, m.description from internal_voucher_item m, "
                               "internal_voucher_head i where i.voucher_id = m.voucher_id and m.item_id = :item_id"),
                {{QStringLiteral("item_id"), key}});
            const QString number = item.value(QStringLiteral("VOUCHER_NUMBER")).toString();
            const QString description = item.value(QStringLiteral("DESCRIPTION")).toString();
            changed = inv::ChangeItemsLink(
                QStringLiteral("internal_voucher_item"), QStringLiteral("projectguid"), QStringLiteral("item_id"), key,
                [&](const QVariant &first, QVariant &chosen) {
                    // The dialog writes the chosen project's guid through the last argument.
                    QString guid = first.toString();
                    // The last argument is the address of the local guid. It is valid only until
                    // this function returns, so the dialog has to write its answer before Call()
                    // comes back. A false result cancels the change.
                    if (!TModuleOpeners::Call(this, dialog,
                                              {guid, number, description, QVariant::fromValue<void *>(&guid)},
                                              QStringLiteral("projects")))
                        return false;
                    // An empty guid becomes a null value, so the item's link to a project is
                    // removed and not set to an empty text.
                    chosen = guid.isEmpty() ? QVariant() : QVariant(guid);
                    return true;
                });
        } else {
            changed = inv::ChangeItemsProject(this, QStringLiteral("internal_voucher_item"), QStringLiteral("voucher_id"),
                                              key, rowValue(QStringLiteral("VOUCHER_NUMBER")).toString());
        }
        if (!changed)
            return;
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // Remembers the changed row by its key, since its place in the new result may differ.
    // refresh() is called directly because b_searchClick() would clear these two.
    relocate_field = keyField;
    relocate_value = key;
    refresh();
}

void Tintvitems_frm::keyPressEvent(QKeyEvent *e)
{
    // The main window's part search, with the row's part number when it is not the first
    // column.
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), e->keyCombination())) {
        e->accept();
        // Field 8 is the article number. With fields 2 and 8 the row's number is passed on; with 8
        // first, or on the criteria tab, the search opens with an empty one.
        QString number;
        if (PageControl1->currentWidget() == ts_result && q_result->Active() &&
            q_result->FindField(QStringLiteral("ART_NUMBER")) && !fields.isEmpty() && fields.first() != 8)
            number = rowValue(QStringLiteral("ART_NUMBER")).toString();
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(number);
        return;
    }
    // Handled before the base class, because a Qt dialog closes on Escape. On the result tab the
    // key only goes back to the criteria, and a second press closes the window.
    if (e->key() == Qt::Key_Escape) {
        if (PageControl1->currentWidget() == ts_result)
            PageControl1->setCurrentWidget(ts_crit);
        else
            close();
        return;
    }
    TZForm::keyPressEvent(e);
}

bool Tintvitems_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Delete in the project box forgets the project.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete &&
        watched == e_project) {
        // Clears the code and the shown name together. Returning true afterwards keeps the key
        // from being processed any further.
        setProject(QString());
        search_reset();
        return true;
    }
    if (inv::SearchCriteriaEvent(watched, event, b_search,
                                 {dbc_artgroup, dbc_ksh, dbc_statcodetype, dbc_margin, dbc_searchtype, dbc_site}))
        return true;
    return TZForm::eventFilter(watched, event);
}

void Tintvitems_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    // A window can receive several show events; the stored size and place are loaded at the first
    // one only, so they do not undo what the user has changed since.
    if (!m_shown) {
        m_shown = true;
        if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
            crm->LoadFormDimensions(this);
    }
    // The window is closed through a zero timer, so that reject() runs from the event loop and not
    // in the middle of the show event that is still being handled.
    if (Tdata_mod::Instance() && !HasRight(QStringLiteral("intv_info"), true))
        QTimer::singleShot(0, this, [this] { reject(); });
}

// The Close buttons, Escape on the criteria tab and the rejection for a missing right all end
// here, so this is the one place for work on closing.
void Tintvitems_frm::done(int result)
{
    // Closing closes the result and keeps the window's size and place.
    q_result->Close();
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::done(result);
}

void ShowIntvItems(QWidget *owner)
{
    // The form lives on the stack and exec() blocks until it is closed, so nothing of the search
    // outlives this call. Without an owner the active window becomes the parent, which keeps the
    // form in front of it.
    Tintvitems_frm form(owner ? owner : QApplication::activeWindow());
    form.exec();
}

void ShowIntvItemsForProject(QWidget *owner, int voucherType, const QString &projectCode)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The right is checked before the form is built, so a user without it sees no window at all.
    // ShowIntvItems() leaves the check to showEvent().
    if (dm && !dm->CheckRight(QStringLiteral("intv_info")))
        return;
    Tintvitems_frm form(owner ? owner : QApplication::activeWindow());
    form.presetForProject(voucherType, projectCode);
    form.exec();
}

void RegisterIntvItemsWindow()
{
    // Lets other modules open the window by name without including this unit. The argument list is
    // ignored, and true is returned only after the window has been closed.
    TModuleOpeners::Register(QStringLiteral("Tintvitems_frm"), [](QWidget *owner, const QVariantList &) {
        ShowIntvItems(owner);
        return true;
    });
    // The second entry is for callers that know the project and the voucher type, and it opens the
    // window with both already set.
    TFinanceServices::ShowInternalVoucherItemListSlot() = [](QWidget *owner, int voucherType, const QString &project) {
        ShowIntvItemsForProject(owner, voucherType, project);
    };
}
