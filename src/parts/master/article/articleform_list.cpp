// The part window's list page: the criteria, the chosen columns, the search, the saved
// criteria sets, print and export, and the list of part number and name changes.

#include "parts/master/article/articleform.h"

#include "admin/mixedlog.h"
#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "controls/zstylesheets.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/ksh.h"
#include "parts/common/partsguard.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "parts/core/partlistquery.h"
#include "parts/master/article/artabridgement.h"
#include "parts/store/print/storeprints.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/gridexportprint.h"
#include "shell/lookupadapters.h"
#include "shell/mainform.h"
#include "shell/savedsearch.h"
#include "shell/shareddatamod.h"
#include "shell/shellmessages_p.h"
#include "shell/sessionrecords.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <utility>

using namespace qiro::masterdata;

namespace {

// Keys this list's saved criteria sets. Saving, loading and the lookup of a user's default set use
// the same number, so changing it would cut the list off from every set stored so far.
constexpr int kPartListFormId = 114;

QString alText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Reads false when there is no data module, so a feature that depends on the flag stays off.
bool alFlag(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QString::fromLatin1(code));
}

int alInt(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetSysParamInt(QString::fromLatin1(code)) : 0;
}

// The server's language ids start at 1 while the data module counts from 0: index 0 gives id 1,
// index 2 gives id 3. Without a data module the first language is used.
int alLanguageId()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetDefLangIndex() + 1 : 1;
}

// Fills a combo whose query must return ID and DESCRIPTION. The empty choice goes in before the
// query runs, so index 0 means "no criterion" even when the query fails. The resets in
// btn_lastfinishClick and loadCriteriaSet rely on that position.
void alFill(QComboBox *c, const QString &sql, const QString &emptyText = QString(), int emptyValue = 0)
{
    c->addItem(emptyText, emptyValue);
    try {
        for (const QVariantMap &row : RegisterQueryRows(sql))
            c->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(), row.value(QStringLiteral("ID")).toInt());
    } catch (const Exception &) {
        // A list this server does not offer leaves its criterion empty.
    }
}

// Gives the checked keys as numbers, the form in which TPartListCriteria takes them. An empty list
// means that nothing is checked and the criterion does not apply.
QList<int> alKeys(TZDBCheckComboBox *box)
{
    QList<int> ids;
    for (const QString &key : CheckComboSelectedKeys(box))
        ids << key.toInt();
    return ids;
}

QString alKeyText(TZDBCheckComboBox *box)
{
    return CheckComboSelectedKeys(box).join(u',');
}

QDate alDate(TZDateEdit *edit)
{
    return edit->HasDateText() ? qiro::ToQDate(edit->Date()) : QDate();
}

// Drops the accelerator marks for places that would show them as they are, such as grid headers
// and printed descriptions: "&List fields" becomes "List fields". The copy is needed because
// remove() changes the string it is called on.
QString alCaption(const QString &text)
{
    return QString(text).remove(u'&');
}

} // namespace

// Wires a check list to its own query through a data source. The form owns both by the two
// references passed in, because the box works with them for as long as the page lives. The SQL
// must name its text column DESCRIPTION and return the column given as key.
void Tarticle_frm::fillCheckList(TZDBCheckComboBox *box, std::unique_ptr<TZRpcClientDBQuery> &query,
                                 std::unique_ptr<TDataSource> &source, const QString &sql, const char *key)
{
    query = std::make_unique<TZRpcClientDBQuery>();
    query->SetSession(RegisterSession());
    source = std::make_unique<TDataSource>();
    source->SetDataSet(query.get());
    box->SetKeyField(QString::fromLatin1(key));
    box->SetListField(QStringLiteral("DESCRIPTION"));
    box->SetListSource(source.get());
    query->SetSql({sql});
    // A failed query is swallowed here so that one list the server does not know cannot stop the
    // rest of the page from being built.
    try {
        query->Open();
    } catch (const Exception &) {
        // Without the list the criterion offers nothing.
    }
}

// Builds the page in a fixed order: the controls, their layout, the signal connections, and last
// the presets. The presets come last because brandsChanged() and criteriaChanged() touch nearly
// every control made here, the buttons and both grids included. Nothing is searched yet; the list
// opens when ReFresh() runs.
void Tarticle_frm::buildListPage()
{
    ts_artsearch = new QWidget(pg_main);
    pg_main->addTab(ts_artsearch, alText(1002002, "Article search"));
    QWidget *p = ts_artsearch;
    const auto edit = [p](const char *name) {
        auto *e = new QLineEdit(p);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    // An id of 0 marks a text without an entry in the language table, so the literal itself is
    // shown. The row helper further down follows the same convention.
    const auto check = [p](const char *name, int id, const char *text) {
        auto *c = new QCheckBox(id ? alText(id, text) : QString::fromUtf8(text), p);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    const auto checkList = [p](const char *name) {
        auto *c = new TZDBCheckComboBox(p);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    const auto combo = [p](const char *name) {
        auto *c = new QComboBox(p);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    const auto date = [p](const char *name) {
        auto *d = new TZDateEdit(p);
        d->setObjectName(QString::fromLatin1(name));
        d->setMinimumWidth(100);
        return d;
    };
    const int lang = alLanguageId();

    Esearchcode = new TZEdit(p);
    Esearchcode->setObjectName(QStringLiteral("Esearchcode"));
    // Part numbers are entered in capitals, so the criterion reaches the query in that form
    // however it is typed.
    Esearchcode->SetCharCase2(TZEdit::ecUpperCase);
    e_searchname = edit("e_searchname");
    dcb_ag_search = checkList("dcb_ag_search");
    dcb_agbook_search = checkList("dcb_agbook_search");
    dbc_margin_search = checkList("dbc_margin_search");
    dbc_brands = checkList("dbc_brands");
    fillCheckList(dcb_agbook_search, m_bookingGroups, m_bookingGroupsSource,
                  QStringLiteral("select artgroup_id, code || ' ' || description description from art_booking_group "
                                 "where deleted is null order by 2"),
                  "ARTGROUP_ID");
    fillCheckList(dbc_margin_search, m_margins, m_marginsSource,
                  QStringLiteral("select margin_id, code || ' ' || description description from margin order by 2"),
                  "MARGIN_ID");
    fillCheckList(dbc_brands, m_brands, m_brandsSource,
                  QStringLiteral("select brand_id, brand description from ncar_brand order by brand"), "BRAND_ID");
    // The part groups get their source now but no SQL: their query depends on the chosen brands,
    // so brandsChanged() writes and opens it, the first time at the end of this method.
    m_groups = std::make_unique<TZRpcClientDBQuery>();
    m_groups->SetSession(RegisterSession());
    m_groupsSource = std::make_unique<TDataSource>();
    m_groupsSource->SetDataSet(m_groups.get());
    dcb_ag_search->SetKeyField(QStringLiteral("ARTGROUP_ID"));
    dcb_ag_search->SetListField(QStringLiteral("DESCRIPTION"));
    dcb_ag_search->SetListSource(m_groupsSource.get());

    ce_kshnumber_search = edit("ce_kshnumber_search");
    b_kshnumber_search = NamedButton<TZButton>(p, "b_kshnumber_search", QStringLiteral("..."));
    dcb_kshtype_search = combo("dcb_kshtype_search");
    Tbase_datas_modul *bd = Tbase_datas_modul::Instance();
    // Runs a data source getter and turns its exception into a null source, so that the combo is
    // still handed to FillPartsCombo when the server lacks the list.
    const auto lookup = [](const std::function<TDataSource *()> &f) -> TDataSource * {
        try {
            return f();
        } catch (const Exception &) {
            // A list this server does not offer leaves its criterion empty.
            return nullptr;
        }
    };
    if (bd) {
        FillPartsCombo(dcb_kshtype_search, lookup([bd] { return bd->GetKshTypeDS(); }), "KSH_TYPE_ID", "DESCRIPTION");
    }
    // The type marked as default stands when none is chosen.
    try {
        // min() returns one row even when no type is flagged; its null then reads as 0, which
        // presetKshType() takes as "no default". With several flagged types the lowest id wins.
        const int defType = RegisterQueryRow(QStringLiteral("select min(ksh_type_id) id from ksh_type where "
                                                            "def_ksh_type is not null"))
                                .value(QStringLiteral("ID"))
                                .toInt();
        // The default is kept in a member because changeEvent() applies it again each time the
        // window becomes active.
        m_defKshTypeId = defType;
        presetKshType();
    } catch (const Exception &) {
        // Without the flag no type is preset.
    }
    e_eurocode_search = edit("e_eurocode_search");
    chk_eurocode = check("chk_eurocode", 0, "Van eurokodja");
    dcb_repl_search = combo("dcb_repl_search");
    // The empty choice carries -1 here, not 0, so a replacement code with the id 0 stays
    // distinguishable from no choice. loadCriteriaSet() uses the same -1 when a set holds no code.
    alFill(dcb_repl_search,
           QStringLiteral("select item_id id, nvl(paramsname('REPLACEMENT_CODE', %1, item_id), description) "
                          "description from code_list where list_name = 'replacement' order by item_id")
               .arg(lang),
           QString(), -1);
    e_pseudosearch = edit("e_pseudosearch");
    dcb_searchtype_search = combo("dcb_searchtype_search");
    if (bd)
        FillPartsCombo(dcb_searchtype_search, lookup([bd] { return bd->GetSearchtypeDS(); }), "SEARCHTYPE_ID",
                       "DESCRIPTION");
    e_searchvalue_search = edit("e_searchvalue_search");
    ce_def_suppl_search = edit("ce_def_suppl_search");
    b_def_suppl_search = NamedButton<TZButton>(p, "b_def_suppl_search", QStringLiteral("..."));

    chk_deleted = check("chk_deleted", 1057019, "Deleted too");
    chk_byitem = check("chk_byitem", 1057020, "Search by part ");
    chk_permanent_search = check("chk_permanent_search", 1057005, "Állandó");
    chk_price_bl_search = check("chk_price_bl_search", 0, "Ár import blokkolva");
    chk_errorlist = check("chk_errorlist", 0, "Hibalista");
    // Hidden, yet still part of the criteria: a saved set can tick it, and ReFresh() passes it on
    // like the visible flags.
    chk_errorlist->setVisible(false);
    chk_reply_too = check("chk_reply_too", 1002220, "Search by replacement too");
    chk_qiro_code = check("chk_qiro_code", 0, "Vonalkód nyomtatása szükséges");
    // Builds a yes/no pair in which both boxes may be empty, meaning "do not filter". Radio
    // buttons would not allow that state without a third choice. The box and both check boxes are
    // returned through the references.
    const auto pair = [p](QWidget *&box, const QString &caption, QCheckBox *&yes, const char *yesName,
                          const QString &yesText, QCheckBox *&no, const char *noName, const QString &noText) {
        auto *g = new QGroupBox(caption, p);
        box = g;
        yes = new QCheckBox(yesText, g);
        yes->setObjectName(QString::fromLatin1(yesName));
        no = new QCheckBox(noText, g);
        no->setObjectName(QString::fromLatin1(noName));
        auto *l = new QHBoxLayout(g);
        l->addWidget(yes);
        l->addWidget(no);
        // The two boxes of a group exclude each other.
        QObject::connect(yes, &QCheckBox::toggled, no, [no](bool on) {
            if (on)
                no->setChecked(false);
        });
        // Clearing the partner raises its toggled signal with false, which these handlers ignore,
        // so the two do not call each other in a loop.
        QObject::connect(no, &QCheckBox::toggled, yes, [yes](bool on) {
            if (on)
                yes->setChecked(false);
        });
    };
    pair(gb_free, alText(1002246, "Szabad készlet"), chk_free_yes, "chk_free_yes", QStringLiteral("Van"), chk_free_not,
         "chk_free_not", QStringLiteral("Nincs"));
    pair(gb_minmax, QStringLiteral("Min-max"), chk_minmax_yes, "chk_minmax_yes", QStringLiteral("Van"),
         chk_minmax_not, "chk_minmax_not", QStringLiteral("Nincs"));
    pair(gb_barcode, QStringLiteral("Vonalkód"), chk_barcode_yes, "chk_barcode_yes", QStringLiteral("Van"),
         chk_barcode_not, "chk_barcode_not", QStringLiteral("Nincs"));
    // The barcode pair is offered if the installation has a barcode column set. ReFresh() checks
    // the same visibility again, so a tick in a hidden pair does not filter.
    gb_barcode->setVisible(alInt("barcodelist_colno") > 0);
    auto *grgp = new QGroupBox(QStringLiteral("Ár import blokkolva"), p);
    grgp->setObjectName(QStringLiteral("grgp_price_import_blocked"));
    rb_price_bl_yes = new QRadioButton(QStringLiteral("Igen"), grgp);
    rb_price_bl_no = new QRadioButton(QStringLiteral("Nem"), grgp);
    rb_price_bl_all = new QRadioButton(QStringLiteral("Mind"), grgp);
    // "All" is checked before any signal is connected, so the initial choice does not count as a
    // change of criteria.
    rb_price_bl_all->setChecked(true);
    auto *grgpLayout = new QHBoxLayout(grgp);
    for (QRadioButton *r : {rb_price_bl_yes, rb_price_bl_no, rb_price_bl_all})
        grgpLayout->addWidget(r);

    de_credate_search = date("de_credate_search");
    de_credate_search_to = date("de_credate_search_to");
    de_last_mod_date_search = date("de_last_mod_date_search");
    de_last_mod_date_search_to = date("de_last_mod_date_search_to");
    e_cre_usr_search = edit("e_cre_usr_search");
    e_mod_usr_search = edit("e_mod_usr_search");
    cdb_cre_site = combo("cdb_cre_site");
    dbc_mod_site = combo("dbc_mod_site");
    for (QComboBox *c : {cdb_cre_site, dbc_mod_site})
        alFill(c, QStringLiteral("select site_id id, site_name description from site order by site_name"));

    btn_search = NamedButton<TZButton>(p, "btn_search", 1000038, "Search");
    dcb_statcodetype_search = combo("dcb_statcodetype_search");
    alFill(dcb_statcodetype_search, QStringLiteral("select statcodetype_id id, name description from statcode_type "
                                                   "where deleted is null order by name"));
    // Like the part groups, the stat codes have no SQL yet. statcodeTypeChanged() supplies it once
    // a type is chosen, because codes are listed per type.
    m_statcodes = std::make_unique<TZRpcClientDBQuery>();
    m_statcodes->SetSession(RegisterSession());
    m_statcodesSource = std::make_unique<TDataSource>();
    m_statcodesSource->SetDataSet(m_statcodes.get());
    dbc_statcode = checkList("dbc_statcode");
    dbc_statcode->SetKeyField(QStringLiteral("STATCODE_ID"));
    dbc_statcode->SetListField(QStringLiteral("DESCRIPTION"));
    dbc_statcode->SetListSource(m_statcodesSource.get());
    e_statcode = edit("e_statcode");
    // The typed code and the code list share one grid cell. The list is shown first, and
    // chk_hand_statcode swaps the two.
    e_statcode->setVisible(false);
    chk_hand_statcode = check("chk_hand_statcode", 1012310, "Kézi statkód");
    chk_pdp = check("chk_pdp", 0, "Van konkurens cikke");
    b_sscsave = NamedButton<TZButton>(p, "b_sscsave", 1002285, "feltetelsave");
    b_sscload = NamedButton<TZButton>(p, "b_sscload", 1002286, "feltetelek");
    ListBox1 = new QListWidget(p);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMaximumHeight(110);
    btn_fields = NamedButton<TZButton>(p, "btn_fields", 1003197, "Define");
    b_changes = NamedButton<TZButton>(p, "b_changes", 1012974, "Cikkszám és megnevezés módosítások");
    btn_style_help = NamedButton<TZButton>(p, "btn_style_help", QStringLiteral("?"));
    DualListDialog1 = new TZDualListDialog(this);
    DualListDialog1->SetName(QStringLiteral("DualListDialog1"));
    const QStringList items = PartListItemTexts();
    // The same texts serve as default and as translated items, since PartListItemTexts() already
    // provides what is to be shown. An item's position in this list is the number that
    // ChosenColumns() returns.
    DualListDialog1->Language()->SetDefaultItems(items);
    DualListDialog1->Language()->SetLangItems(items);

    // The criteria in three columns: texts and lists, codes and values, flags and stamps.
    auto *crit = new QGridLayout;
    int r = 0;
    // Adds one labelled criterion to the current grid row. Each criterion column takes three
    // layout columns, so column 1 puts its label in 3 and its field in 4, leaving 5 for an extra
    // button. The helper does not advance r; the caller does that after the last cell of a row, so
    // two calls in a row stand side by side.
    const auto row = [&](int column, int id, const char *text, QWidget *w, QWidget *extra = nullptr) {
        auto *label = new QLabel(id ? alText(id, text) : QString::fromUtf8(text), p);
        label->setBuddy(w);
        crit->addWidget(label, r, column * 3);
        if (extra) {
            auto *h = new QHBoxLayout;
            h->addWidget(w, 1);
            h->addWidget(extra);
            crit->addLayout(h, r, column * 3 + 1);
        } else {
            crit->addWidget(w, r, column * 3 + 1);
        }
        return label;
    };
    row(0, 1002005, "Art number", Esearchcode);
    row(1, 1002014, "Euro code", e_eurocode_search, chk_eurocode);
    // The flags stand in layout column 6, right of both criterion columns, and the r++ in this
    // call is what moves on to the next row.
    crit->addWidget(chk_deleted, r++, 6);
    row(0, 1000154, "Megnevezés", e_searchname);
    row(1, 0, "Pszeudo cikk", e_pseudosearch);
    crit->addWidget(chk_byitem, r++, 6);
    row(0, 1002104, "Cikkcsoport", dcb_ag_search);
    row(1, 1002015, "Csere kód", dcb_repl_search);
    crit->addWidget(chk_permanent_search, r++, 6);
    row(0, 1057002, "Könyvelési csoport", dcb_agbook_search);
    row(1, 0, "Keresési érték", dcb_searchtype_search, e_searchvalue_search);
    crit->addWidget(chk_reply_too, r++, 6);
    row(0, 1010431, "Árrés", dbc_margin_search);
    row(1, 1002029, "Szállító", ce_def_suppl_search, b_def_suppl_search);
    crit->addWidget(chk_price_bl_search, r++, 6);
    l_brands = row(0, 2102554, "Márka", dbc_brands);
    QLabel *kshLabel = row(1, 1002008, "KSH", dcb_kshtype_search, ce_kshnumber_search);
    // The chooser button takes column 5, the spare third cell of the second criterion column,
    // because the row helper has room for just one extra widget and the number edit uses it.
    crit->addWidget(b_kshnumber_search, r, 5);
    crit->addWidget(chk_qiro_code, r++, 6);
    row(0, 1002009, "User stat code", dcb_statcodetype_search, chk_hand_statcode);
    row(1, 2205287, "Létrehozás dátuma", de_credate_search, de_credate_search_to);
    crit->addWidget(chk_errorlist, r++, 6);
    row(0, 0, "", dbc_statcode, chk_pdp);
    // Placed in the same cell as dbc_statcode. This works while one of them is hidden; showing
    // both would draw them over each other.
    crit->addWidget(e_statcode, r, 1);
    l_moddate = row(1, 4000623, "Utolsó módosítás dátuma", de_last_mod_date_search, de_last_mod_date_search_to);
    r++;
    row(0, 1010267, "Létrehozó", e_cre_usr_search, cdb_cre_site);
    row(1, 4000624, "Utolsó módosító", e_mod_usr_search, dbc_mod_site);
    r++;
    auto *boxes = new QHBoxLayout;
    for (QWidget *w : {gb_free, gb_minmax, gb_barcode, static_cast<QWidget *>(grgp)})
        boxes->addWidget(w);
    boxes->addStretch(1);
    // Spans all seven layout columns, 0 to 6, so the group boxes do not widen a single criterion
    // column.
    crit->addLayout(boxes, r++, 0, 1, 7);
    auto *side = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(btn_search), static_cast<QWidget *>(b_sscsave),
                       static_cast<QWidget *>(b_sscload), static_cast<QWidget *>(btn_fields)})
        side->addWidget(w);
    side->addWidget(ListBox1);
    side->addStretch(1);
    // KSH only where the installation uses it.
    const bool ksh = alFlag("use_KSH");
    for (QWidget *w : {static_cast<QWidget *>(kshLabel), static_cast<QWidget *>(dcb_kshtype_search),
                       static_cast<QWidget *>(ce_kshnumber_search), static_cast<QWidget *>(b_kshnumber_search)})
        w->setVisible(ksh);
    // The brand choice where the main window offers one (no main window: a test or a
    // tool, which sees it), changed only with the right.
    const TMainForm *mainForm = TMainForm::Instance();
    // isVisibleTo() asks whether the brand edit would show if the main window did, so the answer
    // does not depend on whether the main window itself is on screen while this page is built.
    const bool brandShown = !mainForm || !mainForm->e_brand || mainForm->e_brand->isVisibleTo(mainForm);
    dbc_brands->setVisible(brandShown);
    l_brands->setVisible(brandShown);
    dbc_brands->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
    // This mode does not search replacements. The box is disabled here, and ReFresh() and
    // loadCriteriaSet() both mask the value too, because a saved set may still carry the tick.
    if (m_uniqueSiteSupplier)
        chk_reply_too->setEnabled(false);

    dbgrid = new TZcxGridDBTableView(p);
    dbgrid->setObjectName(QStringLiteral("dbgrid"));
    dbgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrid->SetDataSource(m_source.get());
    dbgrid->SetMultiSelect(true);
    // A stock price known only by estimate is drawn in its own style.
    dbgrid->OnCustomDrawCell = [this](int row, int column, bool selected, QColor &text, QColor &brush) {
        if (!m_list->Active())
            return;
        // The grid hands over its own row and column indexes. The row is turned into a dataset
        // position before the value is read, and a negative position or a missing column ends the
        // drawing step without a style.
        TZcxGridDBColumn *col = dbgrid->GetColumn(column);
        const int position = dbgrid->RowPosition(row);
        if (!col || position < 0 || col->FieldName().toUpper() != QLatin1String("STOREPRICE"))
            return;
        const TField *valid = m_list->FindField(QStringLiteral("PRICE_VALID"));
        if (valid && !m_list->ValueAt(position, valid).toString().isEmpty())
            ApplyGridRowStyle(text, brush, 28, selected, false);
    };
    // The changes have a dataset and a grid of their own, so showing them leaves the part list and
    // its columns untouched. The two grids share the place on the page and take turns being
    // visible.
    m_changes = std::make_unique<TZRpcClientDBDataset>();
    m_changesSource = std::make_unique<TDataSource>();
    m_changesSource->SetDataSet(m_changes.get());
    grid_changes = new TZcxGridDBTableView(p);
    grid_changes->setObjectName(QStringLiteral("grid_changes"));
    grid_changes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    struct ChangeCol
    {
        const char *field;
        int id;
        const char *caption;
    };
    for (const ChangeCol &c : {ChangeCol{"AKT_ART_NUMBER", 1012973, "Aktuális cikkszám"},
                               ChangeCol{"OLD_ART_NUMBER", 1011934, "Eredeti cikkszám"},
                               ChangeCol{"NEW_ART_NUMBER", 1011697, "Lecserélt cikkszám"},
                               ChangeCol{"OLD_NAME", 1011937, "Eredeti cikk név"},
                               ChangeCol{"NEW_NAME", 1011698, "Lecserélt cikk név"},
                               ChangeCol{"MOD_DATE", 1010926, "Módosítás dátum"},
                               ChangeCol{"USERNAME", 1000311, "Ügyintéző:"}}) {
        TZcxGridDBColumn *column = grid_changes->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(alCaption(alText(c.id, c.caption)));
        column->SetWidth(130);
    }
    grid_changes->SetDataSource(m_changesSource.get());
    grid_changes->setVisible(false);

    B_new_rec = NamedButton<TZButton>(p, "B_new_rec", 1000032, "Új");
    b_mod_rec = NamedButton<TZButton>(p, "b_mod_rec", 1000046, "Módosít");
    b_del_rec = NamedButton<TZButton>(p, "b_del_rec", 1000141, "Töröl");
    b_ok = NamedButton<TZButton>(p, "b_ok", 1000035, "Ok");
    b_send = NamedButton<TZButton>(p, "b_send", 1011877, "Cikk elküldése");
    // The multi-part actions' caption has no text of its own: its id reads "Print preview".
    b_multifunc = NamedButton<TZButton>(p, "b_multifunc", QStringLiteral("Többes műveletek"));
    b_log = NamedButton<TZButton>(p, "b_log", 1000352, "Napló");
    b_store = NamedButton<TZButton>(p, "b_store", 1002044, "Store");
    b_storemove = NamedButton<TZButton>(p, "b_storemove", 1003249, "Készletmozgás");
    b_print = NamedButton<TZButton>(p, "b_print", 1000934, "Print");
    b_xls = NamedButton<TZButton>(p, "b_xls", 1001140, "&XLS file");
    b_concatenate = NamedButton<TZButton>(p, "b_concatenate", 1002267, "Összevonás");
    btn_lastfinish = NamedButton<TZButton>(p, "btn_lastfinish", 1002272, "Go to last finish");
    // The labels' caption has no text of its own: its id reads "Telephelyenként megadott".
    b_print_barcode = NamedButton<TZButton>(p, "b_print_barcode", QStringLiteral("Vonalkód ny."));
    // Stays hidden until the "has barcode" box is ticked; the handler connected further down
    // switches it.
    b_print_barcode->setVisible(false);
    chk_all = new QCheckBox(alText(1003250, "Select all items"), p);
    chk_all->setObjectName(QStringLiteral("chk_all"));
    const int systemType = alInt("SYSTEM_TYPE");
    b_send->setVisible(systemType == 4 || systemType == 5);
    auto *multi = new QMenu(b_multifunc);
    multi->addAction(alText(2060408, "Cikkcsoport módosítás"), this, [this] { run([this] { changeSelectedPartGroup(); }); });
    // The action is kept in a member because statcodeTypeChanged() shows it for one stat code type
    // and hides it for the others.
    a_clear_hospice = multi->addAction(alText(1012085, "Elfekvő státus töröl"), this,
                                       [this] { run([this] { clearSelectedHospice(); }); });
    a_clear_hospice->setVisible(false);
    b_multifunc->setMenu(multi);
    // The buttons stand in two rows, so that the page fits a 1366 pixels wide screen:
    // the part's own first, what is done with parts listed next.
    auto *buttons = new QVBoxLayout;
    auto *partButtons = new QHBoxLayout;
    for (TZButton *b : {B_new_rec, b_mod_rec, b_del_rec, b_concatenate, b_log, b_store, b_storemove, b_send})
        partButtons->addWidget(b);
    partButtons->addStretch(1);
    auto *listButtons = new QHBoxLayout;
    for (TZButton *b : {b_multifunc, btn_lastfinish, b_print, b_xls, b_print_barcode, b_changes})
        listButtons->addWidget(b);
    listButtons->addWidget(chk_all);
    listButtons->addWidget(btn_style_help);
    listButtons->addStretch(1);
    listButtons->addWidget(b_ok);
    buttons->addLayout(partButtons);
    buttons->addLayout(listButtons);
    auto *top = new QHBoxLayout;
    top->addLayout(crit, 1);
    top->addLayout(side);
    auto *page = new QVBoxLayout(p);
    page->addLayout(top);
    page->addWidget(dbgrid, 1);
    page->addWidget(grid_changes, 1);
    page->addLayout(buttons);

    // textEdited is raised by typing and not by setText(). Code that fills one of these fields
    // therefore has to call criteriaChanged() itself, as the choosers do.
    for (QLineEdit *e : {static_cast<QLineEdit *>(Esearchcode), e_searchname, e_eurocode_search, e_statcode,
                         e_pseudosearch, e_searchvalue_search, ce_kshnumber_search, e_cre_usr_search, e_mod_usr_search})
        connect(e, &QLineEdit::textEdited, this, [this] { criteriaChanged(); });
    // The dates use textChanged, which code raises as well as typing. Code that clears several
    // dates at once sets m_suppress first, or each one would close the list.
    for (TZDateEdit *d : {de_credate_search, de_credate_search_to, de_last_mod_date_search, de_last_mod_date_search_to})
        connect(d, &QLineEdit::textChanged, this, [this] { criteriaChanged(); });
    // Typing a supplier clears the chosen one; leaving with text and none chosen opens the chooser.
    connect(ce_def_suppl_search, &QLineEdit::textEdited, this, [this] {
        m_critSupplierId = 0;
        criteriaChanged();
    });
    // editingFinished comes on Enter and on leaving the field. A supplier already chosen has an id
    // above 0, so going through the field again does not reopen the chooser.
    connect(ce_def_suppl_search, &QLineEdit::editingFinished, this, [this] {
        if (m_critSupplierId <= 0 && !ce_def_suppl_search->text().trimmed().isEmpty())
            run([this] { chooseSearchSupplier(); });
    });
    connect(b_def_suppl_search, &QPushButton::clicked, this, [this] { run([this] { chooseSearchSupplier(); }); });
    connect(b_kshnumber_search, &QPushButton::clicked, this, [this] { run([this] { chooseSearchKsh(); }); });
    connect(dcb_statcodetype_search, &QComboBox::currentIndexChanged, this, [this] { run([this] { statcodeTypeChanged(); }); });
    // The check lists report when they are closed, so ticking several entries in one go counts as
    // one change.
    for (TZDBCheckComboBox *box : {dbc_statcode, dcb_ag_search, dcb_agbook_search, dbc_margin_search})
        connect(box, &TZCustomDBLookupComboBox::OnCloseUp, this, [this] { criteriaChanged(); });
    // The brands go through brandsChanged() instead, because they also decide which part groups
    // are listed, one column title and whether the last finish button shows. It ends in
    // criteriaChanged() as the others do.
    connect(dbc_brands, &TZCustomDBLookupComboBox::OnCloseUp, this, [this] { run([this] { brandsChanged(); }); });
    // Typing a code and choosing codes exclude each other.
    connect(chk_hand_statcode, &QCheckBox::toggled, this, [this](bool manual) {
        if (manual)
            qiro::CheckComboOf(dbc_statcode).ClearChecked();
        else
            e_statcode->clear();
        dbc_statcode->setVisible(!manual);
        e_statcode->setVisible(manual);
        criteriaChanged();
    });
    // currentIndexChanged is raised by code too, which is why presetKshType() sets m_suppress
    // around its own setCurrentIndex().
    for (QComboBox *c : {dcb_kshtype_search, dcb_repl_search, dcb_searchtype_search, cdb_cre_site, dbc_mod_site})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { criteriaChanged(); });
    for (QCheckBox *c : {chk_deleted, chk_byitem, chk_permanent_search, chk_pdp, chk_eurocode, chk_price_bl_search,
                         chk_errorlist, chk_reply_too, chk_free_yes, chk_free_not, chk_minmax_yes, chk_minmax_not,
                         chk_barcode_yes, chk_barcode_not, chk_qiro_code})
        connect(c, &QCheckBox::toggled, this, [this] { criteriaChanged(); });
    // Moving the choice toggles two buttons, one off and one on. Reacting to the one switched on
    // gives a single change per click.
    for (QRadioButton *rb : {rb_price_bl_yes, rb_price_bl_no, rb_price_bl_all})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                criteriaChanged();
        });
    // Prints whichever grid is showing. The change list is headed by its period, for instance
    // "2024.01.01 - 2024.01.31" after the label, since the period is what selected it; the part
    // list is headed by its criteria.
    connect(b_print, &QPushButton::clicked, this, [this] {
        if (ChangesShown()) {
            const QString subtitle = alCaption(l_moddate->text()) + QStringLiteral(": ") +
                                     alDate(de_last_mod_date_search).toString(QStringLiteral("yyyy.MM.dd")) +
                                     QStringLiteral(" - ") +
                                     alDate(de_last_mod_date_search_to).toString(QStringLiteral("yyyy.MM.dd"));
            ShowGridExportPrint(this, grid_changes, windowTitle(), subtitle, true, false);
        } else {
            ShowGridExportPrint(this, dbgrid, windowTitle(), CriteriaDescription(), true, false);
        }
    });
    connect(b_xls, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, ChangesShown() ? grid_changes : dbgrid, windowTitle(), QString(), false, true);
    });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { run([this] { Save_Search_Crit(); }); });
    connect(b_sscload, &QPushButton::clicked, this, [this] { run([this] { b_sscloadClick(); }); });
    connect(btn_style_help, &QPushButton::clicked, this,
            [this] { run([this] { TPartsServices::ShowStyleHelp(this, {28}, {}); }); });
    // Leaving the KSH edit with a text opens the chooser (not when Cancel takes the focus).
    connect(ce_kshnumber_search, &QLineEdit::editingFinished, this, [this] {
        // While editingFinished is handled, the focus widget is already the one that takes over,
        // which tells leaving by the close button apart from leaving for another field.
        QWidget *next = QApplication::focusWidget();
        const bool cancelling = next && next == b_close;
        if (!cancelling && !m_suppress && ce_kshnumber_search->isModified() &&
            !ce_kshnumber_search->text().trimmed().isEmpty()) {
            // The flag is cleared before the chooser opens. The same text then does not bring it
            // up again when the edit is left once more; only new typing sets isModified() again.
            ce_kshnumber_search->setModified(false);
            run([this] { chooseSearchKsh(); });
        }
    });
    connect(btn_fields, &QPushButton::clicked, this, [this] { run([this] { btn_fieldsClick(); }); });
    connect(b_changes, &QPushButton::clicked, this, [this] { run([this] { b_changesClick(); }); });
    connect(b_concatenate, &QPushButton::clicked, this, [this] { run([this] { b_concatenateClick(); }); });
    connect(btn_lastfinish, &QPushButton::clicked, this, [this] { run([this] { btn_lastfinishClick(); }); });
    connect(b_print_barcode, &QPushButton::clicked, this, [this] {
        run([this] {
            // The column is looked up by field name at each click, because every search rebuilds
            // the grid's columns. -1 stands for a column that is not there.
            TZcxGridDBColumn *id = dbgrid->ColumnByFieldName(QStringLiteral("ART_ID"));
            PrintArticleBarcodesFromGrid(this, dbgrid, id ? id->Index() : -1, -1, -1, -1);
        });
    });
    // The labels are offered while the list holds parts with a barcode.
    connect(chk_barcode_yes, &QCheckBox::toggled, this, [this](bool on) { b_print_barcode->setVisible(on); });
    connect(btn_search, &QPushButton::clicked, this, [this] { run([this] { btn_searchClick(); }); });
    connect(B_new_rec, &QPushButton::clicked, this, [this] { run([this] { B_new_recClick(); }); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { run([this] { b_mod_recClick(); }); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { run([this] { b_del_recClick(); }); });
    // Visibility and enabled state are checked once more before accepting, so the window closes
    // with a part only when the button is offered and a part row is current.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (b_ok->isVisibleTo(this) && b_ok->isEnabled())
            accept();
    });
    // A double click does the first thing the window currently allows: choose the part, else
    // modify it, else open its store page. For a deleted part in a plain list, modifying is
    // disabled and the store page opens.
    connect(dbgrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_ok->isVisibleTo(this) && b_ok->isEnabled())
            b_ok->click();
        else if (b_mod_rec->isEnabled())
            b_mod_rec->click();
        else if (b_store->isEnabled())
            b_store->click();
    });
    // Ties the buttons to the current row: each move of the list's cursor runs Q_artAfterScroll(),
    // unless m_suppress holds it back.
    m_list->AfterScroll = [this](TDataSet *) { Q_artAfterScroll(); };
    connect(b_send, &QPushButton::clicked, this, [this] { run([this] { send_artice(m_partId); }); });
    connect(b_store, &QPushButton::clicked, this, [this] { run([this] { showStore(false); }); });
    connect(b_storemove, &QPushButton::clicked, this, [this] { run([this] { showStoreMoves(false); }); });
    connect(b_log, &QPushButton::clicked, this, [this] {
        run([this] {
            if (m_partId > 0)
                ShowMixedLog(QStringLiteral("ARTICLE"), m_partId, m_rowNumber + u' ' + m_rowName, m_rowNumber);
        });
    });
    connect(chk_all, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            dbgrid->SelectAll();
        else
            dbgrid->ClearSelection();
        // Ticking the box enables the multi-part actions if the user may modify and at least one
        // row got selected. Unticking disables them until the next move in the list decides again.
        b_multifunc->setEnabled(on && m_allowModify && !dbgrid->SelectedRows().isEmpty());
    });

    // The session's brand preset, its part groups listed.
    Tdata_mod *dm = Tdata_mod::Instance();
    // The brand is checked before brandsChanged() runs, so the first list of part groups is
    // already limited to it.
    if (dm && dm->CurrentBrandId() > 0)
        CheckComboSelectKeys(dbc_brands, QString::number(dm->CurrentBrandId()), QStringLiteral(","), true);
    // Also gives the page its starting state: it ends in criteriaChanged(), which enables the
    // search and disables the buttons that need a row.
    brandsChanged();
    // Comes after the brand preset, because SetChosenColumns() reads the checked brand for one of
    // its titles.
    SetChosenColumns(DefaultPartListColumns(alFlag("warning_on_eurocode")));
}

// Returns the chosen columns as item numbers in the order shown, which is the order handed to the
// query and stored in a set. The numbers come from the rows' user data and not from their texts,
// because one text changes with the brand.
QList<int> Tarticle_frm::ChosenColumns() const
{
    QList<int> items;
    const QStringList texts = PartListItemTexts();
    for (int i = 0; i < ListBox1->count(); ++i) {
        const QVariant item = ListBox1->item(i)->data(Qt::UserRole);
        if (item.isValid())
            items << item.toInt();
    }
    return items;
}

// Rewrites the column list from item numbers. It is also called with ChosenColumns() as input,
// which keeps the choice and refreshes the texts after a change of brand.
void Tarticle_frm::SetChosenColumns(const QList<int> &items)
{
    // Item 17 reads the one chosen brand's factory code title.
    QString factoryTitle;
    const QList<int> brands = alKeys(dbc_brands);
    if (brands.size() == 1)
        factoryTitle = BrandFactoryStatcodeTitle(brands.first());
    const QStringList texts = PartListItemTexts(factoryTitle);
    ListBox1->clear();
    // Numbers outside the known items are dropped, since a stored set may name a column that no
    // longer exists. With 30 items, 0 to 29 are kept and 30 is skipped.
    for (int item : items) {
        if (item < 0 || item >= texts.size())
            continue;
        auto *row = new QListWidgetItem(texts.at(item), ListBox1);
        row->setData(Qt::UserRole, item);
    }
}

// Puts the default KSH type back when none is chosen. It does nothing while the combo does not
// exist yet, without a default, when a type is chosen already, or when the default is not in the
// list.
void Tarticle_frm::presetKshType()
{
    if (!dcb_kshtype_search || m_defKshTypeId <= 0 || dcb_kshtype_search->currentData().toInt() > 0)
        return;
    const int index = dcb_kshtype_search->findData(m_defKshTypeId);
    if (index < 0)
        return;
    // A preset, not a new criterion: the list shown stays.
    const bool was = std::exchange(m_suppress, true);
    dcb_kshtype_search->setCurrentIndex(index);
    m_suppress = was;
}

void Tarticle_frm::changeEvent(QEvent *event)
{
    // Back in the window with no KSH type chosen: the installation's default type again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        presetKshType();
    TZForm::changeEvent(event);
}

// Lets the user pick and order the columns. Cancelling the dialog returns before anything changes,
// so the list on screen stays valid.
void Tarticle_frm::btn_fieldsClick()
{
    DualListDialog1->Label1Caption()->SetLanguageID(1003356);
    DualListDialog1->Label1Caption()->SetDefCaption(QStringLiteral("&Available fields"));
    DualListDialog1->Label2Caption()->SetLanguageID(1003357);
    DualListDialog1->Label2Caption()->SetDefCaption(QStringLiteral("&List fields"));
    QList<int> items = ChosenColumns();
    if (!DualListDialog1->ExecuteItems(PartListItemTexts(), items))
        return;
    SetChosenColumns(items);
    criteriaChanged();
    // Must follow criteriaChanged(), which enables the search whatever the columns are. With no
    // column chosen there is nothing to list, so the button is turned off again.
    btn_search->setEnabled(!items.isEmpty());
}

// The one place every change of criteria ends in. The rows shown no longer match the criteria, so
// the list is closed, everything that works on a row or the result is disabled, and the search
// becomes the default button. ReFresh() and Q_artAfterScroll() bring the buttons back. With
// m_suppress set it does nothing, which lets code change many controls and then call it once.
void Tarticle_frm::criteriaChanged()
{
    if (m_suppress)
        return;
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
    b_ok->setEnabled(false);
    // New in unique-site-supplier mode needs one group that is not stock-kept, or a supplier.
    const QList<int> groups = alKeys(dcb_ag_search);
    // Outside the unique-site-supplier mode the right to create is enough. In that mode, without a
    // supplier, one checked group that is not stock-kept allows a new part, while two checked
    // groups or one stock-kept group do not.
    B_new_rec->setEnabled(m_allowNew && (!m_uniqueSiteSupplier || m_critSupplierId > 0 ||
                                         (groups.size() == 1 && !groupStored(groups.first()))));
    for (TZButton *b : {b_mod_rec, b_multifunc, b_del_rec, b_storemove, b_log, b_xls, b_print, b_store,
                        b_concatenate, btn_lastfinish, b_print_barcode})
        b->setEnabled(false);
    m_list->Close();
    // Switches back from the change list as well, so a change of criteria does not leave old
    // changes on screen.
    showList();
}

void Tarticle_frm::showList()
{
    grid_changes->setVisible(false);
    dbgrid->setVisible(true);
}

// Asks about visibility relative to the page, so the answer stays right while another tab of the
// window is in front.
bool Tarticle_frm::ChangesShown() const
{
    return grid_changes->isVisibleTo(ts_artsearch);
}

// Rebuilds what depends on the chosen brands: the part groups, the factory code title among the
// columns and the last finish button. The checked groups are noted before the query closes and
// checked again after it opens, so a change of brand keeps them where they are still listed.
void Tarticle_frm::brandsChanged()
{
    const QList<int> brands = alKeys(dbc_brands);
    const QString checked = alKeyText(dcb_ag_search);
    m_groups->Close();
    QString sql = QStringLiteral("select artgroup_id, code || ' ' || description description from artgroup g where "
                                 "deleted is null");
    // Several brands are joined with "or": with 3 and 5 checked, a group is listed if
    // is_artgroup_brand answers for 3 or for 5. With no brand checked, all groups that are not
    // deleted are listed. The ids are numbers, so they can go straight into the text.
    if (!brands.isEmpty()) {
        QStringList ids;
        for (int id : brands)
            ids << QString::number(id);
        QStringList brandsOf;
        for (const QString &id : std::as_const(ids))
            brandsOf << QStringLiteral("is_artgroup_brand(g.artgroup_id, %1) is not null").arg(id);
        sql += QStringLiteral(" and (") + brandsOf.join(QStringLiteral(" or ")) + u')';
    }
    m_groups->SetSql({sql + QStringLiteral(" order by 2")});
    try {
        m_groups->Open();
    } catch (const Exception &) {
        // Without the list the group criterion offers nothing.
    }
    if (!checked.isEmpty())
        CheckComboSelectKeys(dcb_ag_search, checked, QStringLiteral(","), true);
    // Run again for the factory code title, which exists when exactly one brand is chosen.
    if (ListBox1)
        SetChosenColumns(ChosenColumns());
    // "Go to last finish" is hidden where the brand mixes its stock (one chosen brand's
    // flag, else the session brand's).
    if (btn_lastfinish) {
        Tdata_mod *dm = Tdata_mod::Instance();
        const int brand = brands.size() == 1 ? brands.first() : (dm ? dm->CurrentBrandId() : 0);
        const bool storeMix = dm && dm->GetSysParamFlag(QStringLiteral("store_mix"), brand);
        btn_lastfinish->setVisible(!storeMix);
    }
    // Comes last, when the part groups are settled, because the rule for the New button reads the
    // checked groups.
    criteriaChanged();
}

// Opens the supplier chooser with the typed text as its starting point. The criterion is the id in
// m_critSupplierId; the text in the edit only shows it and does not narrow the search by itself.
// Leaving without a choice changes nothing.
void Tarticle_frm::chooseSearchSupplier()
{
    TPartSupplierChoice choice;
    choice.owner = this;
    Tdata_mod *dm = Tdata_mod::Instance();
    choice.brandId = dm ? dm->CurrentBrandId() : 0;
    choice.currentSupplierId = m_critSupplierId;
    choice.searchText = ce_def_suppl_search->text();
    const int id = TPartsServices::ChoosePartSupplier(choice);
    if (id <= 0)
        return;
    m_critSupplierId = id;
    // setText() does not raise textEdited, so the handler that clears the id on typing leaves the
    // new one alone. For the same reason the change is reported by hand below.
    ce_def_suppl_search->setText(ArticleSupplierText(id, choice.supplierName));
    criteriaChanged();
}

void Tarticle_frm::chooseSearchKsh()
{
    // kind goes in as the type now selected and comes back as the type of the chosen number, so
    // the combo can be set to match it.
    int kind = dcb_kshtype_search->currentData().toInt();
    QString kindName, number, description;
    const int id = ChooseKshNumber(0, false, false, false, kind, kindName, number, description);
    if (id <= 0)
        return;
    // Setting the text also resets the edit's modified flag, so leaving the field afterwards does
    // not open the chooser again.
    ce_kshnumber_search->setText(number);
    const int index = dcb_kshtype_search->findData(kind);
    if (index >= 0)
        dcb_kshtype_search->setCurrentIndex(index);
    // Needed even though the combo reports its own changes: when the type stays the same, only the
    // number has changed and no signal says so.
    criteriaChanged();
}

// Codes belong to one type, so the checked codes, the typed code and the open list are dropped
// before the list of the new type is loaded. With no type chosen the list stays closed.
void Tarticle_frm::statcodeTypeChanged()
{
    qiro::CheckComboOf(dbc_statcode).ClearChecked();
    e_statcode->clear();
    m_statcodes->Close();
    const int type = dcb_statcodetype_search->currentData().toInt();
    // The test for a positive type matters where no such type is set up: a 0 from
    // HospiceStatcodeTypeId() would otherwise match the empty choice.
    a_clear_hospice->setVisible(type > 0 && type == HospiceStatcodeTypeId());
    if (type > 0) {
        m_statcodes->SetSql({QStringLiteral(
            "select statcode_id, statcode || ' ' || nvl(paramsname('user_statcode', :langid, statcode_id), '') "
            "description from user_statcode where statcodetype_id = :ptype and deleted is null order by statcode")});
        SetRegisterParam(*m_statcodes, QStringLiteral("langid"), alLanguageId());
        SetRegisterParam(*m_statcodes, QStringLiteral("ptype"), type);
        m_statcodes->Open();
    }
    criteriaChanged();
}

// Runs the search: collects the criteria, lets BuildPartListSql() turn them into SQL with
// parameters, then rebuilds the grid and opens the list. Returns false when the query is refused
// or the user prefers to add criteria; the page then stays as it was, apart from the replacement
// box. True means the list was opened, even if it holds no row.
bool Tarticle_frm::ReFresh()
{
    TPartListCriteria c;
    // A part given from outside restricts one search. The member is set back to 0 after the list
    // opens, so the next search goes by the criteria alone; a refused or declined search leaves it
    // in place.
    c.partId = m_givenPartId;
    c.number = Esearchcode->text();
    c.name = e_searchname->text();
    c.partGroupIds = alKeys(dcb_ag_search);
    c.bookingGroupIds = alKeys(dcb_agbook_search);
    c.marginIds = alKeys(dbc_margin_search);
    c.brandIds = alKeys(dbc_brands);
    c.defSupplierId = m_critSupplierId;
    // Without KSH in use the fields are hidden, and a preset type must not filter unseen.
    if (dcb_kshtype_search->isVisibleTo(this)) {
        c.kshTypeId = dcb_kshtype_search->currentData().toInt();
        c.kshNumber = ce_kshnumber_search->text();
    }
    c.euroCode = e_eurocode_search->text();
    c.hasEuroCode = chk_eurocode->isChecked();
    c.replacementCode = dcb_repl_search->currentData().toInt();
    c.pseudoNumber = e_pseudosearch->text();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm) {
        const TMainForm *mainForm = TMainForm::Instance();
        // Brand 0 is passed for this one brand, so the pseudo number search is not tied to the
        // session's brand as it is for the others.
        const bool ford = mainForm && mainForm->e_brand && mainForm->e_brand->text().trimmed().toUpper() == u"FORD";
        c.pseudoBrandId = ford ? 0 : dm->CurrentBrandId();
        c.sessionSiteId = dm->CurrentSiteId();
    }
    c.searchTypeId = dcb_searchtype_search->currentData().toInt();
    c.searchValue = e_searchvalue_search->text();
    c.deletedToo = chk_deleted->isChecked();
    c.byItem = chk_byitem->isChecked();
    c.permanent = chk_permanent_search->isChecked();
    c.errorList = chk_errorlist->isChecked();
    c.priceBlocked = chk_price_bl_search->isChecked();
    // The three buttons become 0 for yes, 1 for no and 2 for all. Since 0 is a real choice, "all"
    // needs its own number.
    c.priceBlockedChoice = rb_price_bl_yes->isChecked() ? 0 : rb_price_bl_no->isChecked() ? 1 : 2;
    c.replacementToo = chk_reply_too->isChecked() && !m_uniqueSiteSupplier;
    c.changeGroupsEnabled = alFlag("change_group_enable");
    c.freeYes = chk_free_yes->isChecked();
    c.freeNo = chk_free_not->isChecked();
    c.minmaxYes = chk_minmax_yes->isChecked();
    c.minmaxNo = chk_minmax_not->isChecked();
    c.barcodeYes = gb_barcode->isVisibleTo(this) && chk_barcode_yes->isChecked();
    c.barcodeNo = gb_barcode->isVisibleTo(this) && chk_barcode_not->isChecked();
    c.labelRequired = chk_qiro_code->isChecked();
    c.createdFrom = alDate(de_credate_search);
    c.createdTo = alDate(de_credate_search_to);
    c.modifiedFrom = alDate(de_last_mod_date_search);
    c.modifiedTo = alDate(de_last_mod_date_search_to);
    c.createUser = e_cre_usr_search->text();
    c.modifyUser = e_mod_usr_search->text();
    c.createSiteId = cdb_cre_site->currentData().toInt();
    c.modifySiteId = dbc_mod_site->currentData().toInt();
    c.uniqueSiteSupplier = m_uniqueSiteSupplier;
    c.languageId = alLanguageId();
    c.statcode.typeId = dcb_statcodetype_search->currentData().toInt();
    c.statcode.manual = chk_hand_statcode->isChecked();
    c.statcode.manualCode = e_statcode->text();
    c.statcode.codeIds = alKeys(dbc_statcode);
    c.competitor = chk_pdp->isChecked();
    c.canViewStorePrice = HasRight(QStringLiteral("can_view_beszerzar"), false);
    c.columns = ChosenColumns();
    // A chosen stat code type also describes a column for the result. Its code is read for this
    // search; if that fails, the code stays empty and the combo's text has to do.
    if (c.statcode.typeId > 0) {
        c.statColumn.typeId = c.statcode.typeId;
        c.statColumn.displayText = dcb_statcodetype_search->currentText();
        try {
            c.statColumn.code = RegisterQueryRow(QStringLiteral("select code from statcode_type where "
                                                                "statcodetype_id = :t"),
                                                 {{QStringLiteral("t"), c.statcode.typeId}})
                                    .value(QStringLiteral("CODE"))
                                    .toString();
        } catch (const Exception &) {
            // The display text names the column.
        }
    }
    // The factory code column takes its title from the column list, where SetChosenColumns() put
    // the brand's own title. With several brands or none there is no single title, so nothing is
    // passed.
    if (c.brandIds.size() == 1 && ListBox1->count() > 0)
        for (int i = 0; i < ListBox1->count(); ++i)
            if (ListBox1->item(i)->data(Qt::UserRole).toInt() == pliFactoryCode)
                c.factoryTitle = ListBox1->item(i)->text();
    // The general title means that the brand has none of its own. It is passed as empty, so the
    // query builder can tell the two cases apart.
    if (c.factoryTitle == alText(1012326, "Gyári cikkcsoport"))
        c.factoryTitle.clear();
    const TPartListQuery q = BuildPartListSql(c);
    // A refusal is the language id of the message to show, with 0 meaning none. The focus goes to
    // the stat code type because that is what the user has to supply.
    if (q.refusal) {
        AppMessageDlg(alText(q.refusal, "Válasszon statisztikai kód típust!"), mtWarning, mbOK);
        dcb_statcodetype_search->setFocus();
        return false;
    }
    // Replacements are followed from a part number, so without a number search the tick has no
    // effect and is taken out to show that. m_suppress keeps this from counting as a new
    // criterion.
    if (!q.numberSearch && chk_reply_too->isChecked()) {
        const bool was = std::exchange(m_suppress, true);
        chk_reply_too->setChecked(false);
        m_suppress = was;
    }
    // The question is whether to add more criteria, so Yes, the default, stops the search and No
    // goes on with the slow one. With enough criteria the first test fails and nothing is asked.
    if (!q.restricted &&
        AppMessageDlg(alText(1001093, "Kevés szűrő feltételt adott, a keresés nagyon lassú lesz! Ad még szűrő "
                                      "feltételt?"),
                      mtConfirmation, mbYes | mbNo, mbYes) == mrYes)
        return false;
    // Noted before the list closes, so the same part can be found again in the new result.
    const int current = m_partId;
    // Closing, opening and positioning all move the cursor. Held back, Q_artAfterScroll() does not
    // run for rows in between, where it would overwrite m_partId and switch the buttons.
    m_suppress = true;
    m_list->Close();
    m_list->SetSql({q.sql});
    for (const auto &[name, value] : q.params)
        SetRegisterParam(*m_list, name, value);
    // The columns follow the query's output, so they are rebuilt for each search, before the data
    // arrives.
    applyListColumns(q);
    m_list->Open();
    // The layout of a loaded set is applied once the new columns exist. Because they are rebuilt
    // each time, it has to be applied after every search and not just after loading the set.
    if (m_layout && m_layout->Active())
        Tsscload_frm::ssc_apply_grid_layout(dbgrid, m_layout.get());
    // Returns to the part that was current if the new result still holds it, else goes to the
    // first row. An empty result is left alone.
    if (m_list->RecordCount() > 0 && !(current > 0 && m_list->Locate(QStringLiteral("ART_ID"), current, 0)))
        m_list->First();
    m_suppress = false;
    m_givenPartId = 0;
    showList();
    // Called by hand because the scroll events were held back; it sets the current part and the
    // buttons from the final row, or switches them off for an empty list.
    Q_artAfterScroll();
    // The list now matches the criteria, so searching again waits for the next change. Enter is
    // left to the default button that Q_artAfterScroll() has just set.
    btn_search->setEnabled(false);
    btn_search->setDefault(false);
    return true;
}

// Gives the grid the columns of the query just built, replacing those of the last one.
void Tarticle_frm::applyListColumns(const TPartListQuery &q)
{
    // Deletes the first column until none is left, since the indexes move up after each deletion.
    while (dbgrid->ColumnCount() > 0)
        dbgrid->DeleteColumn(dbgrid->GetColumn(0));
    // The part id is kept as a hidden column, because the barcode print looks it up in the grid by
    // its field name.
    TZcxGridDBColumn *id = dbgrid->CreateColumn();
    id->SetFieldName(QStringLiteral("ART_ID"));
    id->SetVisible(false);
    for (const TPartListOutputColumn &out : q.columns) {
        TZcxGridDBColumn *column = dbgrid->CreateColumn();
        column->SetFieldName(out.field);
        column->SetCaption(alCaption(out.caption));
        column->SetWidth(out.width);
        column->ContentBold = out.bold;
        if (out.money)
            column->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
        if (out.calculator)
            column->SetPropertiesClassName(QStringLiteral("TcxCalcEditProperties"));
    }
    // The list reads in the order of its first three columns; typing searches the first.
    dbgrid->IncSearchItem = nullptr;
    int sorted = 0;
    // Hidden columns do not count: with ART_ID hidden and A, B, C and D visible, A, B and C get
    // sort indexes 0, 1 and 2, D gets none, and A becomes the column searched by typing.
    for (int i = 0; i < dbgrid->ColumnCount() && sorted < 3; ++i) {
        TZcxGridDBColumn *column = dbgrid->GetColumn(i);
        if (!column->Visible())
            continue;
        column->SetSortOrder(qiro::grid::SortOrder::Ascending);
        column->SetSortIndex(sorted);
        if (sorted++ == 0)
            dbgrid->IncSearchItem = column;
    }
}

void Tarticle_frm::btn_searchClick()
{
    // The focus goes to the list when there are rows, so the arrow keys work at once. Otherwise it
    // stays with the criteria.
    if (ReFresh() && m_list->RecordCount() > 0)
        dbgrid->setFocus();
}

// Copies the current row into the members the actions work with and sets the buttons to match. It
// also serves the empty list: every value then reads as empty, the part id becomes 0 and each
// action that needs a part is switched off.
void Tarticle_frm::Q_artAfterScroll()
{
    if (m_suppress)
        return;
    const bool rows = m_list->Active() && m_list->RecordCount() > 0;
    // Gives an empty text for a missing field as well as for no row, since the fields of the list
    // depend on the query.
    const auto value = [this, rows](const char *field) {
        const TField *f = rows ? m_list->FindField(QString::fromLatin1(field)) : nullptr;
        return f ? f->AsString() : QString();
    };
    m_partId = rows ? value("ART_ID").toInt() : 0;
    m_rowNumber = value("ART_NUMBER");
    m_rowName = value("ARTNAME").trimmed();
    m_rowGroupId = value("ARTGROUP_ID").toInt();
    // Any content in DELETED marks the row as deleted. Such a part cannot be modified, but the
    // delete button stays enabled because it then restores the part, and its caption says so.
    const bool deleted = !value("DELETED").isEmpty();
    b_mod_rec->setEnabled(m_allowModify && m_partId > 0 && !deleted);
    b_multifunc->setEnabled(m_allowModify && m_partId > 0 && !deleted);
    b_del_rec->setEnabled(m_allowModify && m_partId > 0);
    b_del_rec->setText(deleted ? alText(1000143, "Visszaállít") : alText(1000141, "Töröl"));
    // The button is shown when the window is used to choose a part. A hidden Ok must not become
    // enabled, or it would take the default role from the store button below.
    b_ok->setEnabled(b_ok->isVisibleTo(this) && m_partId > 0);
    b_ok->setDefault(b_ok->isEnabled());
    b_send->setEnabled(m_partId > 0);
    b_log->setEnabled(m_partId > 0);
    b_store->setEnabled(m_partId > 0);
    b_store->setDefault(b_store->isEnabled() && !m_chooser);
    b_storemove->setEnabled(m_partId > 0);
    b_print->setEnabled(rows);
    b_xls->setEnabled(rows);
    b_print_barcode->setEnabled(rows);
    // Merge only a part that no supplier price list names.
    b_concatenate->setEnabled(m_allowModify && m_partId > 0 && value("N_LIST").toInt() == 0);
    // REPLACEMENT holds the number of the part's last replacement; without one there is nowhere to
    // go.
    btn_lastfinish->setEnabled(!value("REPLACEMENT").trimmed().isEmpty());
}

// Hands the current part over as the one to keep, along with the search texts as a starting point
// for finding the other. The list is read again only after a merge went through.
void Tarticle_frm::b_concatenateClick()
{
    if (!b_concatenate->isEnabled() || !HasRight(QStringLiteral("part_mix"), true))
        return;
    TPartMergeArgs args;
    args.owner = this;
    args.keptPartId = m_partId;
    args.partGroupId = m_rowGroupId;
    args.numberCriterion = Esearchcode->text();
    args.nameCriterion = e_searchname->text();
    args.keptNumber = m_rowNumber;
    args.keptName = m_rowName;
    // The row's supplier is passed on in unique-site-supplier mode, where it matters for the
    // choice of the other part. Elsewhere the field keeps its default.
    if (m_uniqueSiteSupplier && m_list->Active() && m_list->RecordCount() > 0)
        if (const TField *supplier = m_list->FindField(QStringLiteral("DEF_SUPPLIER")))
            args.defaultSupplierId = supplier->AsInteger();
    // Copied because m_partId follows the cursor and may change before the part is looked up
    // again. Finding it also makes it current, so ReFresh() returns to it.
    const int kept = m_partId;
    if (OpenPartMerge(args) && m_list->Active() && m_list->Locate(QStringLiteral("ART_ID"), kept, 0))
        ReFresh();
}

// Replaces the criteria with the number of the current part's last replacement and searches at
// once.
void Tarticle_frm::btn_lastfinishClick()
{
    const TField *replacement =
        m_list->Active() && m_list->RecordCount() > 0 ? m_list->FindField(QStringLiteral("REPLACEMENT")) : nullptr;
    // The number is copied out before anything else, because criteriaChanged() below closes the
    // list it comes from.
    const QString last = replacement ? replacement->AsString().trimmed() : QString();
    if (last.isEmpty())
        return;
    // Only the number: the other criteria are cleared.
    m_suppress = true;
    for (QLineEdit *e : {e_searchname, e_eurocode_search, e_pseudosearch, e_searchvalue_search, ce_kshnumber_search,
                         e_statcode, e_cre_usr_search, e_mod_usr_search, ce_def_suppl_search})
        e->clear();
    m_critSupplierId = 0;
    for (TZDBCheckComboBox *box : {dcb_ag_search, dcb_agbook_search, dbc_margin_search, dbc_statcode})
        qiro::CheckComboOf(box).ClearChecked();
    // Index 0 is the empty choice. Resetting the stat code type still runs statcodeTypeChanged(),
    // which closes its code list; only the criteriaChanged() inside it is held back.
    for (QComboBox *c : {dcb_repl_search, dcb_searchtype_search, dcb_statcodetype_search, cdb_cre_site, dbc_mod_site})
        c->setCurrentIndex(0);
    for (QCheckBox *c : {chk_eurocode, chk_price_bl_search, chk_errorlist, chk_reply_too, chk_free_yes, chk_free_not,
                         chk_minmax_yes, chk_minmax_not, chk_barcode_yes, chk_barcode_not, chk_qiro_code, chk_pdp,
                         chk_permanent_search})
        c->setChecked(false);
    for (TZDateEdit *d : {de_credate_search, de_credate_search_to, de_last_mod_date_search, de_last_mod_date_search_to})
        d->clear();
    rb_price_bl_all->setChecked(true);
    Esearchcode->setText(last);
    m_suppress = false;
    // One call stands for all the changes made above. It comes before the search, because a later
    // one would close the list just opened.
    criteriaChanged();
    ReFresh();
}

// Shows the number and name changes of a period in place of the part list. The period comes from
// the two last-modified dates: the start is required, and an open end is sent as an empty text.
// The part list is hidden, not closed, and a change of criteria brings it back.
void Tarticle_frm::b_changesClick()
{
    const QDate from = alDate(de_last_mod_date_search);
    if (!from.isValid()) {
        AppMessageDlg(alText(1012399, "Nincs %s megadva!").replace(QStringLiteral("%s"), alCaption(l_moddate->text())),
                      mtWarning, mbOK);
        de_last_mod_date_search->setFocus();
        return;
    }
    const QDate to = alDate(de_last_mod_date_search_to);
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("from_date"), from.toString(QStringLiteral("yyyy.MM.dd")));
    JsonPut(doc, QStringLiteral("to_date"), to.isValid() ? to.toString(QStringLiteral("yyyy.MM.dd")) : QString());
    QVariant reply;
    {
        // The server reads every change of the period: the user sees that it runs.
        const auto wait = qiro::detail::ShowWaitWindow(alText(1001434, "Kérem várjon!"));
        reply = RegisterSession()->Call(QStringLiteral("stock.get_parts_change_datas"), {doc});
    }
    m_changes->LoadJsonResult(reply);
    dbgrid->setVisible(false);
    grid_changes->setVisible(true);
    const bool rows = m_changes->RecordCount() > 0;
    // Print and export now act on the change list, so they follow its row count and not that of
    // the part list.
    b_print->setEnabled(rows);
    b_xls->setEnabled(rows);
}

// Describes the main criteria in one line for the print's heading, led by the name of the loaded
// set if there is one. Criteria left empty add nothing.
QString Tarticle_frm::CriteriaDescription() const
{
    QString text;
    if (!m_setName.isEmpty())
        text = m_setName + QStringLiteral("; ");
    AppendFilterDesc(text, alText(1002005, "Art number"), Esearchcode->text());
    AppendFilterDesc(text, alText(1000154, "Megnevezés"), e_searchname->text());
    // The helper reads its caption from a label, so a temporary one carries the text just for this
    // call.
    const auto boxCaption = [&text](const QString &caption, TZDBCheckComboBox *box) {
        QLabel label(caption);
        AppendCheckComboCaption(text, &label, qiro::CheckComboOf(box));
    };
    boxCaption(alText(1002104, "Cikkcsoport"), dcb_ag_search);
    boxCaption(alText(1057002, "Könyvelési csoport"), dcb_agbook_search);
    boxCaption(alText(1010431, "Árrés"), dbc_margin_search);
    // Only a chosen supplier is named. Text typed without a choice did not take part in the
    // search, so it must not appear as a criterion.
    if (m_critSupplierId > 0)
        AppendFilterDesc(text, alText(1002029, "Szállító"), ce_def_suppl_search->text());
    // Writes a pair only when one of its boxes is ticked; the yes box of the min-max pair gives
    // "Min-max: Van; ".
    const auto pairDesc = [&text](QWidget *group, QCheckBox *yes, QCheckBox *no) {
        if (!yes->isChecked() && !no->isChecked())
            return;
        QStringList checked;
        for (QCheckBox *c : {yes, no})
            if (c->isChecked())
                checked << alCaption(c->text());
        text += alCaption(static_cast<QGroupBox *>(group)->title()) + QStringLiteral(": ") +
                checked.join(QStringLiteral(", ")) + QStringLiteral("; ");
    };
    pairDesc(gb_free, chk_free_yes, chk_free_not);
    pairDesc(gb_minmax, chk_minmax_yes, chk_minmax_not);
    for (QCheckBox *c : {chk_reply_too, chk_errorlist, chk_permanent_search, chk_byitem, chk_deleted})
        AppendCheckBoxDesc(text, alCaption(c->text()), c->isChecked());
    return text;
}

// Writes the criteria into numbered slots and opens the save dialog. The numbers are the contract
// with loadCriteriaSet(): each must be read there under the same number and type, and a number in
// use cannot be given another meaning without misreading stored sets. Criteria without a slot are
// not saved.
void Tarticle_frm::Save_Search_Crit()
{
    Tssc_saveform form(this);
    // Passing the guid of the loaded set lets the dialog know which set the criteria came from; it
    // is empty if none was loaded.
    form.Set_formid(kPartListFormId, m_setGuid);
    form.add_str(10, Esearchcode->text());
    form.add_str(30, e_searchname->text());
    form.add_lookup_keys(40, dcb_ag_search);
    form.add_lookup_keys(50, dcb_agbook_search);
    form.add_lookup_keys(55, dbc_margin_search);
    // No type is written as -1, the value loadCriteriaSet() also assumes when the slot is missing.
    form.add_int(60, dcb_kshtype_search->currentData().toInt() > 0 ? dcb_kshtype_search->currentData().toInt() : -1);
    form.add_str(110, e_eurocode_search->text());
    form.add_int(120, dcb_repl_search->currentData().toInt());
    form.add_checkbox(140, chk_price_bl_search->isChecked(), false);
    form.add_checkbox(150, chk_eurocode->isChecked(), false);
    form.add_int(170, m_critSupplierId);
    form.add_checkbox(180, chk_free_yes->isChecked(), false);
    form.add_checkbox(190, chk_free_not->isChecked(), false);
    form.add_checkbox(200, chk_minmax_yes->isChecked(), false);
    form.add_checkbox(210, chk_minmax_not->isChecked(), false);
    form.add_checkbox(220, chk_reply_too->isChecked(), false);
    form.add_checkbox(230, chk_errorlist->isChecked(), false);
    form.add_checkbox(240, chk_permanent_search->isChecked(), false);
    form.add_checkbox(250, chk_byitem->isChecked(), false);
    form.add_checkbox(260, chk_deleted->isChecked(), false);
    form.add_grid_layout(500, dbgrid);
    // Columns are stored as item numbers, not as captions, so a set still fits after a change of
    // language or brand. Their order is kept.
    QStringList items;
    for (int item : ChosenColumns())
        items << QString::number(item);
    form.add_strings(1000, items);
    form.exec();
}

// Puts a stored set into the controls and stops there: nothing is searched, the closing
// criteriaChanged() just offers the search. Each slot is read with a default, so a set saved
// without it resets that flag or text instead of failing.
void Tarticle_frm::loadCriteriaSet(const Tsscload_frm &set, const QString &guid, const QString &name)
{
    Tsscload_frm &s = const_cast<Tsscload_frm &>(set);
    // Holds back the many change signals, so the list is closed once at the end and not for every
    // field.
    m_suppress = true;
    Esearchcode->setText(s.get_str(10));
    e_searchname->setText(s.get_str(30));
    // The lists are emptied first, so entries checked before do not mix with those of the set.
    for (TZDBCheckComboBox *box : {dcb_ag_search, dcb_agbook_search, dbc_margin_search})
        qiro::CheckComboOf(box).ClearChecked();
    s.load_lookup_selection(40, dcb_ag_search, false);
    s.load_lookup_selection(50, dcb_agbook_search, false);
    s.load_lookup_selection(55, dbc_margin_search, false);
    const int kshType = s.get_int(60, -1);
    const int kshIndex = dcb_kshtype_search->findData(kshType);
    if (kshType > 0 && kshIndex >= 0)
        dcb_kshtype_search->setCurrentIndex(kshIndex);
    e_eurocode_search->setText(s.get_str(110));
    // A code that is no longer in the list gives -1 from findData() and falls back to index 0, the
    // empty choice.
    const int repl = dcb_repl_search->findData(s.get_int(120, -1));
    dcb_repl_search->setCurrentIndex(repl >= 0 ? repl : 0);
    chk_price_bl_search->setChecked(s.get_bool(140, false));
    chk_eurocode->setChecked(s.get_bool(150, false));
    // The set holds the supplier's id alone, so the name is read fresh and shows its present
    // spelling. If that fails the search still uses the id.
    m_critSupplierId = s.get_int(170, 0);
    ce_def_suppl_search->clear();
    if (m_critSupplierId > 0) {
        try {
            ce_def_suppl_search->setText(RegisterQueryRow(QStringLiteral("select cus_name from customer where cus_id = :c"),
                                                          {{QStringLiteral("c"), m_critSupplierId}})
                                             .value(QStringLiteral("CUS_NAME"))
                                             .toString());
        } catch (const Exception &) {
            // The id stands without its name.
        }
    }
    chk_free_yes->setChecked(s.get_bool(180, false));
    chk_free_not->setChecked(s.get_bool(190, false));
    chk_minmax_yes->setChecked(s.get_bool(200, false));
    chk_minmax_not->setChecked(s.get_bool(210, false));
    chk_reply_too->setChecked(s.get_bool(220, false) && !m_uniqueSiteSupplier);
    chk_errorlist->setChecked(s.get_bool(230, false));
    chk_permanent_search->setChecked(s.get_bool(240, false));
    chk_byitem->setChecked(s.get_bool(250, false));
    chk_deleted->setChecked(s.get_bool(260, false));
    // The table is created on first use and then kept, because ReFresh() applies this layout after
    // each search. The grid cannot take it now, as its columns are built by the search.
    if (!m_layout)
        m_layout = std::make_unique<TZMemTable>();
    s.load_layout_table(500, m_layout.get());
    QStringList items;
    s.load_strings(1000, u',', nullptr, nullptr, items);
    // A set without stored columns leaves the present choice alone, since an empty column list
    // could not be searched.
    if (!items.isEmpty()) {
        QList<int> columns;
        for (const QString &item : items)
            columns << item.toInt();
        SetChosenColumns(columns);
    }
    // Remembered for two later uses: the guid goes to the next save, and the name heads the
    // printed criteria.
    m_setGuid = guid;
    m_setName = name;
    m_suppress = false;
    criteriaChanged();
}

// The set is opened only after the dialog was accepted, and the criteria are touched only if
// opening worked, so cancelling leaves the page as it is.
void Tarticle_frm::b_sscloadClick()
{
    Tsscload_frm form(this);
    form.Set_formid(kPartListFormId);
    if (form.exec() == QDialog::Accepted && form.open_ssc(form.SelectedSetId()))
        loadCriteriaSet(form, form.SelectedSetId(), form.SelectedSetName());
}

// Loads the set the signed-in user has marked as default for this list. Without a data module
// there is no user to ask for. With no default, or one that cannot be opened, the page keeps its
// own presets.
void Tarticle_frm::LoadDefaultCriteria()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const QString guid = RegisterQueryRow(QStringLiteral("select ssc_guid from default_ssc_user where ssc_form_id = "
                                                         ":f and ssc_user = :u"),
                                          {{QStringLiteral("f"), kPartListFormId},
                                           {QStringLiteral("u"), dm->LoggedUserData().id}})
                             .value(QStringLiteral("SSC_GUID"))
                             .toString();
    Tsscload_frm form(this);
    if (guid.isEmpty() || !form.open_ssc(guid))
        return;
    loadCriteriaSet(form, guid, SavedSearchSetName(guid));
}
