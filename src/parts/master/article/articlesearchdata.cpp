/*
 * Shows and edits the lists that hang on one part: stat codes, substitutes in both directions,
 * search values, the replacement group and invoice part numbers. Load stores the part's id, number
 * and name and reopens the datasets, which feed the grids through data sources. The stat code
 * query also needs the part group, so SetPartContext has to run before Load. Button clicks go
 * through run() to a handler that has the change written to the database, reopens the affected
 * list, recomputes the buttons and calls OnDetailsChanged. Handlers take the row to work on from
 * the dataset's current record, so the grid selection decides what is changed or deleted.
 */
#include "parts/master/article/articlesearchdata.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsguard.h"
#include "parts/common/partsservices.h"
#include "parts/master/article/articleform.h"
#include "parts/master/article/searchcodechose.h"
#include "parts/store/master/invoicepartnumbers.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The text id is looked up first; the literal is handed over as UTF-8 because the captions contain
// accented letters that Latin-1 decoding would garble.
QString sdText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// A closed dataset, an empty one and an unknown field all give an empty string. Callers rely on
// this: toInt() then yields 0, which the handlers treat as "no row", and setButtons can run before
// anything has been opened.
QString sdValue(TDataSet *q, const char *field)
{
    if (!q->Active() || q->RecordCount() == 0)
        return QString();
    const TField *f = q->FindField(QString::fromLatin1(field));
    return f ? f->AsString() : QString();
}

// The Active and RecordCount tests come first so that Locate runs only on an open list with rows;
// a closed list counts as not containing the value.
bool sdContains(TDataSet *q, const char *field, int value)
{
    return q->Active() && q->RecordCount() > 0 && q->Locate(QString::fromLatin1(field), value, 0);
}

// In synonym_article, art_id is the part and art_id1 its substitute. With a row (10, 20), loading
// part 10 lists 20 here, while loading part 20 lists 10 through kSubsDSql, which reads the same
// table from the other side.
const char kSubsSql[] = "select a.art_id, a.art_number, a.art_name artname from synonym_article s, article a where "
                        "s.art_id = :artid and a.art_id = s.art_id1 order by a.art_number";
const char kSubsDSql[] = "select a.art_id, a.art_number, a.art_name artname from synonym_article s, article a where "
                         "s.art_id1 = :artid and a.art_id = s.art_id order by a.art_number";
// A type without a description in code_list shows its raw code, so CODE_NAME is filled as long as
// the type code is. The inner select must find at most one description per type, since a scalar
// subquery with two rows fails the whole query.
const char kSearchSql[] = "select s.searchtype_code, s.searchvalue, nvl((select c.description from code_list c where "
                          "c.list_name = 'searchtype' and to_char(c.item_id) = s.searchtype_code), s.searchtype_code) "
                          "code_name from art_search s where s.art_id = :artid order by s.searchtype_code, "
                          "s.searchvalue";

// The part's codes, and a row without a code for each type its group requires and it
// lacks; "required" marks the group's required types.
const char kStatcodeSql[] =
    "select * from (select t.statcodetype_id type, t.name type_name, u.statcode, u.statcode_id, u.statcode || ' ' || "
    "u.name code_name, (select 'y' from artgroup g where g.artgroup_id = :artgroupid and ((g.statcodetype1_id = "
    "t.statcodetype_id and g.user_statcode1_required is not null) or (g.statcodetype2_id = t.statcodetype_id and "
    "g.user_statcode2_required is not null) or (g.statcodetype3_id = t.statcodetype_id and "
    "g.user_statcode3_required is not null) or (g.statcodetype4_id = t.statcodetype_id and "
    "g.user_statcode4_required is not null) or (g.statcodetype5_id = t.statcodetype_id and "
    "g.user_statcode5_required is not null))) required from article_statcode s, user_statcode u, statcode_type t "
    "where s.art_id = :artid and u.statcode_id = s.statcode_id and t.statcodetype_id = u.statcodetype_id union all "
    "select t.statcodetype_id, t.name, null, 0, null, 'y' from statcode_type t, artgroup g where g.artgroup_id = "
    ":artgroupid and ((g.statcodetype1_id = t.statcodetype_id and g.user_statcode1_required is not null) or "
    "(g.statcodetype2_id = t.statcodetype_id and g.user_statcode2_required is not null) or (g.statcodetype3_id = "
    "t.statcodetype_id and g.user_statcode3_required is not null) or (g.statcodetype4_id = t.statcodetype_id and "
    "g.user_statcode4_required is not null) or (g.statcodetype5_id = t.statcodetype_id and "
    "g.user_statcode5_required is not null)) and not exists (select 1 from article_statcode s, user_statcode u where "
    "s.art_id = :artid and u.statcode_id = s.statcode_id and u.statcodetype_id = t.statcodetype_id)) order by 1";
// The numbers of the part's replacement group in their order; the part's own row shows
// the editor's number and name.
const char kReplaceSql[] =
    "select g.priority, case when g.art_number = :artnumber then :artnumber else g.art_number end art_number, "
    "a.art_id, g.change_group_id, nvl(g.supplier_id, 0) supplier_id, case when g.art_number = :artnumber then "
    ":art_name else a.art_name end artname from artnumber_change_group g left join article a on a.art_number = "
    "g.art_number where g.change_group_id = (select c.change_group_id from artnumber_change_group c where "
    "c.art_number = (select x.art_number from article x where x.art_id = :artid)) order by g.priority";

} // namespace

// Datasets are created first, then tied to data sources, because the grids take their source when
// they are built. No query is opened here; Load does that once the part is known. The final
// setButtons call therefore runs against closed datasets.
TArticleSearchDataPage::TArticleSearchDataPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ts_search_data"));
    m_subs = std::make_unique<TZRpcClientDBQuery>();
    m_subsD = std::make_unique<TZRpcClientDBQuery>();
    m_search = std::make_unique<TZRpcClientDBQuery>();
    for (TZRpcClientDBQuery *q : {m_subs.get(), m_subsD.get(), m_search.get()})
        q->SetSession(RegisterSession());
    m_subs->SetSql({QString::fromLatin1(kSubsSql)});
    m_subsD->SetSql({QString::fromLatin1(kSubsDSql)});
    m_search->SetSql({QString::fromLatin1(kSearchSql)});
    m_statcode = std::make_unique<TZRpcClientDBQuery>();
    m_replace = std::make_unique<TZRpcClientDBQuery>();
    for (TZRpcClientDBQuery *q : {m_statcode.get(), m_replace.get()})
        q->SetSession(RegisterSession());
    m_statcode->SetSql({QString::fromLatin1(kStatcodeSql)});
    m_replace->SetSql({QString::fromLatin1(kReplaceSql)});
    m_statcodeSource = std::make_unique<TDataSource>();
    m_statcodeSource->SetDataSet(m_statcode.get());
    m_replaceSource = std::make_unique<TDataSource>();
    m_replaceSource->SetDataSet(m_replace.get());
    // This dataset gets neither session nor SQL: its rows come from a service reply that
    // openInvoicePartNumbers loads into it.
    m_invpart = std::make_unique<TZRpcClientDBDataset>();
    m_subsSource = std::make_unique<TDataSource>();
    m_subsSource->SetDataSet(m_subs.get());
    m_subsDSource = std::make_unique<TDataSource>();
    m_subsDSource->SetDataSet(m_subsD.get());
    m_searchSource = std::make_unique<TDataSource>();
    m_searchSource->SetDataSet(m_search.get());
    m_invpartSource = std::make_unique<TDataSource>();
    m_invpartSource->SetDataSet(m_invpart.get());

    l_number = new QLabel(this);
    l_name = new QLabel(this);
    auto *head = new QHBoxLayout;
    head->addWidget(l_number);
    head->addWidget(l_name, 1);

    const auto box = [this](int id, const char *caption) { return new QGroupBox(sdText(id, caption), this); };
    QGroupBox *g_subs = box(1002040, "Helyettesítő cikkek");
    QGroupBox *g_subs_d = box(1002041, "Helyettesített cikkek");
    QGroupBox *g_search = box(1002039, "Special search data");
    g_invpart = box(1013168, "Számlázási cikkszámok");
    QGroupBox *g_statcode = box(1002038, "User stat. codes");
    g_replace = box(1011857, "Cikk csere csoport");
    // The first entry of each column is a result column of the matching query, so renaming an
    // alias in the SQL means changing it here and in the sdValue calls too.
    dbg_statcode = PartsListGrid(g_statcode, "dbg_statcode", m_statcodeSource.get(),
                                 {{"TYPE_NAME", 1002055, "Típus"}, {"CODE_NAME", 1002056, "Kód"},
                                  {"REQUIRED", 1002254, "Required"}});
    dbg_replace = PartsListGrid(g_replace, "dbg_replace", m_replaceSource.get(),
                                {{"PRIORITY", 1005640, "Sorrend"}, {"ART_NUMBER", 1002061, "Cikkszám"},
                                 {"ARTNAME", 1002062, "Megnevezés"}});
    b_stat_new = NamedButton<TZButton>(g_statcode, "b_stat_new", 1000032, "Új");
    b_stat_mod = NamedButton<TZButton>(g_statcode, "b_stat_mod", 1000046, "Módosít");
    b_stat_del = NamedButton<TZButton>(g_statcode, "b_stat_del", 1000141, "Töröl");
    b_repl_new = NamedButton<TZButton>(g_replace, "b_repl_new", 1000032, "Új");
    b_repl_mod = NamedButton<TZButton>(g_replace, "b_repl_mod", 1000046, "Módosít");
    b_repl_del = NamedButton<TZButton>(g_replace, "b_repl_del", 1000141, "Töröl");
    dbg_subs = PartsListGrid(g_subs, "dbg_subs", m_subsSource.get(),
                      {{"ART_NUMBER", 1002061, "Cikkszám"}, {"ARTNAME", 1002062, "Megnevezés"}});
    dbg_subs_d = PartsListGrid(g_subs_d, "dbg_subs_d", m_subsDSource.get(),
                        {{"ART_NUMBER", 1002061, "Cikkszám"}, {"ARTNAME", 1002062, "Megnevezés"}});
    dbg_search = PartsListGrid(g_search, "dbg_search", m_searchSource.get(),
                        {{"CODE_NAME", 1002058, "Típus"}, {"SEARCHVALUE", 1002059, "Érték"}});
    dbg_invpart = PartsListGrid(g_invpart, "dbg_invpart", m_invpartSource.get(),
                         {{"PART_NUMBER", 1002061, "Cikkszám"}, {"DESCRIPTION", 1002062, "Megnevezés"}});
    chk_subs_d = new QCheckBox(sdText(1011744, "Kölcsönös"), g_subs);
    chk_subs_d->setObjectName(QStringLiteral("chk_subs_d"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // The system parameter only sets the starting state; the user can still switch mutual handling
    // on or off before each add or delete. Without a data module the box starts unticked.
    chk_subs_d->setChecked(dm && dm->GetSysParamFlag(QStringLiteral("auto_substitute")));
    b_subs_new = NamedButton<TZButton>(g_subs, "b_subs_new", 1000032, "Új");
    b_subs_del = NamedButton<TZButton>(g_subs, "b_subs_del", 1000141, "Töröl");
    b_search_new = NamedButton<TZButton>(g_search, "b_search_new", 1000032, "Új");
    b_search_mod = NamedButton<TZButton>(g_search, "b_search_mod", 1000046, "Módosít");
    b_search_del = NamedButton<TZButton>(g_search, "b_search_del", 1000141, "Töröl");
    b_invpart_new = NamedButton<TZButton>(g_invpart, "b_invpart_new", 1000032, "Új");
    b_invpart_del = NamedButton<TZButton>(g_invpart, "b_invpart_del", 1000141, "Töröl");
    // Lays out a group box as grid above, buttons in a row below. The grid has the stretch factor,
    // so it takes the extra height, and the trailing stretch keeps the buttons to the left. An
    // empty button list is allowed.
    const auto fill = [](QGroupBox *g, TZcxGridDBTableView *grid, std::initializer_list<QWidget *> buttons) {
        auto *layout = new QVBoxLayout(g);
        layout->addWidget(grid, 1);
        auto *row = new QHBoxLayout;
        for (QWidget *b : buttons)
            row->addWidget(b);
        row->addStretch(1);
        layout->addLayout(row);
    };
    fill(g_subs, dbg_subs, {b_subs_new, b_subs_del, chk_subs_d});
    fill(g_subs_d, dbg_subs_d, {});
    fill(g_search, dbg_search, {b_search_new, b_search_mod, b_search_del});
    fill(g_invpart, dbg_invpart, {b_invpart_new, b_invpart_del});
    fill(g_statcode, dbg_statcode, {b_stat_new, b_stat_mod, b_stat_del});
    fill(g_replace, dbg_replace, {b_repl_new, b_repl_mod, b_repl_del});
    // These two flags decide more than the look: Load skips the query of a hidden group, so its
    // dataset stays closed and its row-dependent buttons stay disabled.
    g_invpart->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("uses_service_invoice_partnumbers")));
    g_replace->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("change_group_enable")));
    auto *grid = new QGridLayout;
    grid->addWidget(g_statcode, 0, 0, 1, 2);
    grid->addWidget(g_subs, 1, 0);
    grid->addWidget(g_subs_d, 1, 1);
    grid->addWidget(g_search, 2, 0);
    grid->addWidget(g_replace, 2, 1);
    grid->addWidget(g_invpart, 3, 0);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(grid, 1);

    connect(b_subs_new, &QPushButton::clicked, this, [this] { run([this] { b_subs_newClick(); }); });
    connect(b_subs_del, &QPushButton::clicked, this, [this] { run([this] { b_subs_delClick(); }); });
    connect(b_search_new, &QPushButton::clicked, this, [this] { run([this] { b_search_newClick(false); }); });
    connect(b_search_mod, &QPushButton::clicked, this, [this] { run([this] { b_search_newClick(true); }); });
    connect(b_search_del, &QPushButton::clicked, this, [this] { run([this] { b_search_delClick(); }); });
    connect(b_invpart_new, &QPushButton::clicked, this, [this] { run([this] { b_invpart_newClick(); }); });
    connect(b_invpart_del, &QPushButton::clicked, this, [this] { run([this] { b_invpart_delClick(); }); });
    connect(b_stat_new, &QPushButton::clicked, this, [this] { run([this] { b_stat_newClick(false); }); });
    connect(b_stat_mod, &QPushButton::clicked, this, [this] { run([this] { b_stat_newClick(true); }); });
    connect(b_stat_del, &QPushButton::clicked, this, [this] { run([this] { b_stat_delClick(); }); });
    connect(b_repl_new, &QPushButton::clicked, this, [this] { run([this] { b_repl_newClick(); }); });
    connect(b_repl_mod, &QPushButton::clicked, this, [this] { run([this] { b_repl_modClick(); }); });
    connect(b_repl_del, &QPushButton::clicked, this, [this] { run([this] { b_repl_delClick(); }); });
    // Which buttons are allowed depends on the current row, so moving within a list recomputes
    // them. m_subsD is left out because its grid has no buttons.
    for (TDataSet *q : std::initializer_list<TDataSet *>{m_subs.get(), m_search.get(), m_invpart.get(),
                                                         m_statcode.get(), m_replace.get()})
        q->AfterScroll = [this](TDataSet *) { setButtons(); };
    setButtons();
}

TArticleSearchDataPage::~TArticleSearchDataPage() = default;

// Switches the invoice number list to a dataset supplied by the caller. Only the pointer is kept,
// so the caller still owns the dataset and must keep it alive while the page uses it. The grid's
// source has to be rebound here, as it was tied to m_invpart in the constructor.
void TArticleSearchDataPage::UseInvoicePartNumbers(TZRpcClientDBDataset *list)
{
    m_external = list;
    m_invpartSource->SetDataSet(q_invpart());
}

// The list is reopened before it gets the focus so that it shows the rows required by the group
// last given to SetPartContext, which does not refresh anything itself.
void TArticleSearchDataPage::FocusStatcodes()
{
    openStatcodes();
    dbg_statcode->setFocus();
}

// Returns the name of a required stat code type the part lacks, or an empty string if none is
// missing. It works from its arguments alone, so the page need not have this part loaded. If the
// group requires types "Color" and "Size" and the part has only a size code, the inner query adds
// a row for "Color" with statcode_id 0, and "Color" is returned. With several missing, min() picks
// the first by name; with none, it yields null.
QString TArticleSearchDataPage::MissingRequiredStatcodeType(int partId, int partGroupId)
{
    const QVariantMap row = RegisterQueryRow(
        QStringLiteral("select min(type_name) type_name from (%1) x where required is not null and statcode_id = 0")
            .arg(QString::fromLatin1(kStatcodeSql)),
        {{QStringLiteral("artid"), partId}, {QStringLiteral("artgroupid"), partGroupId}});
    return row.value(QStringLiteral("TYPE_NAME")).toString().trimmed();
}

// Common route from the button signals to RunPartsAction, with the page as owner. A new button
// should be connected through it as well, so that its handler runs the same way as the others.
void TArticleSearchDataPage::run(const std::function<void()> &work)
{
    RunPartsAction(this, work);
}

// The fields are set before any list is opened because the open methods read their parameters from
// them. setButtons comes last since it looks at the rows just loaded.
void TArticleSearchDataPage::Load(int partId, const QString &number, const QString &name, bool editable)
{
    m_partId = partId;
    m_number = number;
    m_name = name;
    m_editable = editable;
    l_number->setText(number);
    l_name->setText(name);
    openStatcodes();
    openSubstitutes();
    openSearch();
    // isVisibleTo(this) asks whether the group would show if the page did. isVisible() would be
    // false while the page itself is hidden, for instance on a tab not yet selected, and the list
    // would then stay unloaded.
    if (g_replace->isVisibleTo(this))
        openReplaceGroup();
    if (g_invpart->isVisibleTo(this))
        openInvoicePartNumbers();
    setButtons();
}

// Only stores the values. The group id takes effect at the next openStatcodes, and
// createdThisSession is read when a replacement link is added.
void TArticleSearchDataPage::SetPartContext(int partGroupId, bool createdThisSession)
{
    m_partGroupId = partGroupId;
    m_createdThisSession = createdThisSession;
}

// The group comes from m_partGroupId and not from the part's database row, so the required types
// follow the group the page was given. Besides real codes the result holds a row with STATCODE_ID
// 0 and REQUIRED 'y' for each required type the part lacks; the button rules and b_stat_newClick
// count on that 0.
void TArticleSearchDataPage::openStatcodes()
{
    m_statcode->Close();
    SetRegisterParam(*m_statcode, QStringLiteral("artid"), m_partId);
    SetRegisterParam(*m_statcode, QStringLiteral("artgroupid"), m_partGroupId);
    m_statcode->Open();
}

// The group is found through the number stored for the part id; artnumber and art_name only
// replace what the matching row displays. A part that is in no group gives an empty list, which
// b_repl_newClick takes as "no own group". Numbers in the group that have no article record still
// appear, with an empty ART_ID.
void TArticleSearchDataPage::openReplaceGroup()
{
    m_replace->Close();
    SetRegisterParam(*m_replace, QStringLiteral("artid"), m_partId);
    SetRegisterParam(*m_replace, QStringLiteral("artnumber"), m_number);
    SetRegisterParam(*m_replace, QStringLiteral("art_name"), m_name);
    m_replace->Open();
}

// Buttons are brought up to date before the callback, so the listener finds the page in its new
// state. The callback is optional.
void TArticleSearchDataPage::detailsChanged()
{
    setButtons();
    if (OnDetailsChanged)
        OnDetailsChanged();
}

// Serves both adding and modifying. Modifying a missing required row of type 5 starts with codeId
// 0 and codeTypeId 5; choosing code 42 then writes 42 for type 5. When adding, codeTypeId is 0,
// freeTypes is set and the procedure receives a null type.
void TArticleSearchDataPage::b_stat_newClick(bool modify)
{
    const QString rowCode = modify ? sdValue(m_statcode.get(), "STATCODE_ID") : QString();
    TUserStatcodeChoice choice;
    choice.owner = this;
    choice.codeId = rowCode.toInt();
    choice.codeTypeId = modify ? sdValue(m_statcode.get(), "TYPE").toInt() : 0;
    choice.partId = m_partId;
    choice.partGroupId = m_partGroupId;
    choice.freeTypes = !modify;
    // Zero or less means nothing was chosen, and getting the current code back means nothing
    // changed. Both leave without a write and without reporting a change.
    const int chosen = TPartsServices::ChooseUserStatcode(choice);
    if (chosen <= 0 || chosen == choice.codeId)
        return;
    RunRegisterProc(QStringLiteral("write_article_stat_code"),
                    {{QStringLiteral("part_id"), m_partId},
                     {QStringLiteral("pstatcodetype_id"), modify ? QVariant(choice.codeTypeId) : QVariant()},
                     {QStringLiteral("pstatcode_id"), chosen},
                     {QStringLiteral("pcommit"), QStringLiteral("y")}});
    openStatcodes();
    // Reopening does not keep the selection, so the cursor is put on the code just written; the
    // buttons are then computed for that row.
    m_statcode->Locate(QStringLiteral("STATCODE_ID"), chosen, 0);
    detailsChanged();
}

void TArticleSearchDataPage::b_stat_delClick()
{
    // An empty list gives type 0 and ends here before the question is asked.
    const int type = sdValue(m_statcode.get(), "TYPE").toInt();
    if (type <= 0 || AppMessageDlg(sdText(1001094, "Marking record to delete - are you sure?"), mtConfirmation,
                                   mbYes | mbNo, mbNo) != mrYes)
        return;
    // Deleting uses the same procedure as writing: the type is passed with a null code.
    RunRegisterProc(QStringLiteral("write_article_stat_code"),
                    {{QStringLiteral("part_id"), m_partId},
                     {QStringLiteral("pstatcodetype_id"), type},
                     {QStringLiteral("pstatcode_id"), QVariant()},
                     {QStringLiteral("pcommit"), QStringLiteral("y")}});
    openStatcodes();
    detailsChanged();
}

// Links the chosen part's number with this part's number in a replacement group. What happens
// depends on which of the two already has a group: the same group is refused, two different groups
// are merged only after a question, and otherwise the link is written directly.
void TArticleSearchDataPage::b_repl_newClick()
{
    QString chosenNumber;
    if (chooseOtherPart(&chosenNumber) <= 0)
        return;
    // A number that is in no group gives an empty row, and so 0, which the tests below read as "no
    // group".
    const int chosenGroup = RegisterQueryRow(QStringLiteral("select change_group_id from artnumber_change_group where "
                                                            "art_number = :n"),
                                             {{QStringLiteral("n"), chosenNumber}})
                                .value(QStringLiteral("CHANGE_GROUP_ID"))
                                .toInt();
    const bool listed = m_replace->Active() && m_replace->RecordCount() > 0;
    const int ownGroup = listed ? sdValue(m_replace.get(), "CHANGE_GROUP_ID").toInt() : 0;
    if (chosenGroup > 0 && chosenGroup == ownGroup) {
        AppMessageDlg(sdText(1011860, "A cikkszám már ennek a cikknek a csere csoportjában van!"), mtWarning, mbOK);
        return;
    }
    if (chosenGroup > 0 && listed &&
        AppMessageDlg(sdText(1011858, "A választott cikkszám másik csere csoportban van. Összevonja a két csoportot?"),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    // The link runs from this part's number to the chosen one, unless the chosen number
    // already has a group this part is not in yet, or the part is new: then it leads here.
    QString prev = m_number, next = chosenNumber;
    // Example: part A has no group and the chosen B is in group 7, so the pair becomes prev B,
    // next A. If A is in a group and B is not, it stays prev A, next B. The same holds for a
    // confirmed merge, unless A was created in this session, which turns the pair round in every
    // case.
    if ((chosenGroup > 0 && !listed) || m_createdThisSession)
        std::swap(prev, next);
    // The query turns a missing supplier into 0, and an empty list reads as 0 too; both are passed
    // on as null, not as a supplier with id 0.
    const int supplier = sdValue(m_replace.get(), "SUPPLIER_ID").toInt();
    RunRegisterProc(QStringLiteral("write_artnumber_change_group"),
                    {{QStringLiteral("psupplier"), supplier > 0 ? QVariant(supplier) : QVariant()},
                     {QStringLiteral("pprev_number"), prev},
                     {QStringLiteral("pnext_number"), next},
                     {QStringLiteral("ppriority"), 0}});
    openReplaceGroup();
    detailsChanged();
}

// Changes the position of the selected number within its group. Rows without an ART_ID, meaning
// numbers with no article record, are left alone, matching the button rule in setButtons.
void TArticleSearchDataPage::b_repl_modClick()
{
    const QString number = sdValue(m_replace.get(), "ART_NUMBER");
    if (number.isEmpty() || sdValue(m_replace.get(), "ART_ID").isEmpty())
        return;
    int priority = sdValue(m_replace.get(), "PRIORITY").toInt();
    // A whole number of at least 1; anything else counts as 0 and asks again.
    for (;;) {
        bool ok = false;
        const QString typed = QInputDialog::getText(this, sdText(1011859, "Csere sorrend"),
                                                    sdText(1005640, "Sorrend"), QLineEdit::Normal,
                                                    QString::number(priority), &ok);
        if (!ok)
            return;
        // toInt() gives 0 for text that is not a whole number: after "abc" or "2.5" the dialog
        // opens again showing 0, while " 3 " is trimmed and accepted. Only Cancel leaves the loop
        // without a valid value.
        priority = typed.trimmed().toInt();
        if (priority >= 1)
            break;
    }
    const int supplier = sdValue(m_replace.get(), "SUPPLIER_ID").toInt();
    // Same procedure as for linking, but with an empty next number and a real priority; linking
    // passes both numbers and priority 0.
    RunRegisterProc(QStringLiteral("write_artnumber_change_group"),
                    {{QStringLiteral("psupplier"), supplier > 0 ? QVariant(supplier) : QVariant()},
                     {QStringLiteral("pprev_number"), number},
                     {QStringLiteral("pnext_number"), QString()},
                     {QStringLiteral("ppriority"), priority}});
    openReplaceGroup();
    detailsChanged();
}

// The selected row is removed, which need not be this part's own number. The checks stand before
// the question, so the user is not asked about a row that cannot be deleted.
void TArticleSearchDataPage::b_repl_delClick()
{
    const QString number = sdValue(m_replace.get(), "ART_NUMBER");
    if (number.isEmpty() || sdValue(m_replace.get(), "ART_ID").isEmpty() ||
        AppMessageDlg(sdText(1000391, "Biztos, hogy törli a rekordot?"), mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    RunRegisterProc(QStringLiteral("delete_artnumber_change_group"), {{QStringLiteral("part_number"), number}});
    openReplaceGroup();
    detailsChanged();
}

// Changes the edit state without reloading, so lists and selections stay as they are.
void TArticleSearchDataPage::SetEditable(bool editable)
{
    m_editable = editable;
    setButtons();
}

// Both directions are reopened together because a mutual add or delete changes both lists.
void TArticleSearchDataPage::openSubstitutes()
{
    for (TZRpcClientDBQuery *q : {m_subs.get(), m_subsD.get()}) {
        q->Close();
        SetRegisterParam(*q, QStringLiteral("artid"), m_partId);
        q->Open();
    }
}

void TArticleSearchDataPage::openSearch()
{
    m_search->Close();
    SetRegisterParam(*m_search, QStringLiteral("artid"), m_partId);
    m_search->Open();
}

// Unlike the other lists this one comes from a service call: the part id goes out as a JSON
// filter, and the rows under "artnumber" in the reply are loaded into the dataset q_invpart()
// returns.
void TArticleSearchDataPage::openInvoicePartNumbers()
{
    QVariant filter;
    JsonNewObject(filter);
    JsonPut(filter, QStringLiteral("art_id"), m_partId);
    const QVariant reply = RegisterSession()->Call(QStringLiteral("stock.get_invoice_partnumber"), {filter});
    q_invpart()->LoadJsonResult(JsonReadVar(reply, QStringLiteral("artnumber")));
}

// Derives every button from the current fields and dataset rows, keeping no state of its own, so
// it can be called at any time. It must follow each reload, edit state change and row change.
void TArticleSearchDataPage::setButtons()
{
    // The lists are stored by part id, so without a positive id nothing can be added even if the
    // page is editable.
    const bool on = m_editable && m_partId > 0;
    b_subs_new->setEnabled(on);
    b_subs_del->setEnabled(on && m_subs->Active() && m_subs->RecordCount() > 0);
    b_search_new->setEnabled(on);
    const bool value = !sdValue(m_search.get(), "SEARCHVALUE").isEmpty();
    b_search_mod->setEnabled(on && value);
    b_search_del->setEnabled(on && value);
    b_invpart_new->setEnabled(on);
    b_invpart_del->setEnabled(on && q_invpart()->Active() && q_invpart()->RecordCount() > 0);
    // A missing required code has the id 0: it can be set, not deleted.
    const QString code = sdValue(m_statcode.get(), "STATCODE_ID");
    b_stat_new->setEnabled(on);
    b_stat_mod->setEnabled(on && !code.isEmpty());
    // REQUIRED is also 'y' on an assigned code whose type the group requires. With STATCODE_ID 42
    // and REQUIRED 'y' the code can be replaced but not deleted; with REQUIRED empty both are
    // allowed. A closed or empty list gives an empty code, which turns both off.
    b_stat_del->setEnabled(on && !code.isEmpty() && sdValue(m_statcode.get(), "REQUIRED").isEmpty());
    const bool part = !sdValue(m_replace.get(), "ART_ID").isEmpty();
    b_repl_new->setEnabled(on);
    b_repl_mod->setEnabled(on && part);
    b_repl_del->setEnabled(on && part);
}

// Lets the user pick a part other than the loaded one. Returns its id, or 0 after a cancel or when
// the loaded part itself was picked; in those cases *number is left untouched. Callers that need
// only the id pass null.
int TArticleSearchDataPage::chooseOtherPart(QString *number)
{
    TArticleWindowArgs args;
    args.owner = this;
    args.captionTextId = 1002270;
    const int chosen = ShowArticleWindow(args);
    if (chosen <= 0)
        return 0;
    if (chosen == m_partId) {
        AppMessageDlg(sdText(1003435, "Duplicate part"), mtWarning, mbOK);
        return 0;
    }
    if (number)
        *number = args.outNumber.trimmed();
    return chosen;
}

void TArticleSearchDataPage::b_subs_newClick()
{
    const int chosen = chooseOtherPart(nullptr);
    if (chosen <= 0)
        return;
    // The reverse pair only when it is not there yet: a mutual pair is written once.
    const bool mutual = chk_subs_d->isChecked() && !sdContains(m_subsD.get(), "ART_ID", chosen);
    // The inserts and the commit travel as one block, so if either insert fails the commit is not
    // reached. Adding 20 to part 10 writes (10, 20), and with the box ticked also (20, 10) unless
    // m_subsD already lists 20. Both statements use the same two named parameters, which are set
    // once.
    QStringList block{QStringLiteral("begin insert into synonym_article (art_id, art_id1) values (:akt_id, :wID); ")};
    if (mutual)
        block << QStringLiteral(" insert into synonym_article (art_id, art_id1) values (:wID, :akt_id); ");
    block << QStringLiteral("commit; end;");
    TZRpcClientDBQuery work;
    work.SetSession(RegisterSession());
    work.SetSql(block);
    SetRegisterParam(work, QStringLiteral("akt_id"), m_partId);
    SetRegisterParam(work, QStringLiteral("wID"), chosen);
    work.ExecSQL();
    openSubstitutes();
    m_subs->Locate(QStringLiteral("ART_ID"), chosen, 0);
    setButtons();
    if (OnDetailsChanged)
        OnDetailsChanged();
}

void TArticleSearchDataPage::b_subs_delClick()
{
    const int other = sdValue(m_subs.get(), "ART_ID").toInt();
    if (other <= 0 ||
        AppMessageDlg(sdText(1000391, "Biztos, hogy törli a rekordot?"), mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    // The reverse pair goes only if the box is ticked and the pair exists. With (10, 20) and (20,
    // 10) stored, deleting 20 from part 10 removes both when ticked; unticked, (20, 10) stays and
    // 20 remains in the right-hand list.
    const bool mutual = chk_subs_d->isChecked() && sdContains(m_subsD.get(), "ART_ID", other);
    QStringList block{QStringLiteral("begin delete from synonym_article where art_id = :akt_id and art_id1 = :wID; ")};
    if (mutual)
        block << QStringLiteral(" delete from synonym_article where art_id = :wID and art_id1 = :akt_id; ");
    block << QStringLiteral("commit; end;");
    TZRpcClientDBQuery work;
    work.SetSession(RegisterSession());
    work.SetSql(block);
    SetRegisterParam(work, QStringLiteral("akt_id"), m_partId);
    SetRegisterParam(work, QStringLiteral("wID"), other);
    work.ExecSQL();
    openSubstitutes();
    setButtons();
    if (OnDetailsChanged)
        OnDetailsChanged();
}

// Adding starts with type 1 and an empty value, modifying with those of the current row. No write
// happens in this method: once ChooseSearchCode returns true, the list is read again from the
// database.
void TArticleSearchDataPage::b_search_newClick(bool modify)
{
    int type = modify ? sdValue(m_search.get(), "SEARCHTYPE_CODE").toInt() : 1;
    QString value = modify ? sdValue(m_search.get(), "SEARCHVALUE") : QString();
    if (!ChooseSearchCode(m_partId, m_number, type, value, this))
        return;
    openSearch();
    setButtons();
    // type and value are the dialog's variables and may differ from what was passed in, so the
    // test uses the result: changing a row from type 1 to type 3 also reports the barcode.
    if (type == 3 && OnBarcodeChanged)
        OnBarcodeChanged(value);
    if (OnDetailsChanged)
        OnDetailsChanged();
}

// A part can have several values of one type, so the delete names part, type and value together;
// with the type alone, its other values would go as well. The type stays a string, as the column
// is compared with text in kSearchSql.
void TArticleSearchDataPage::b_search_delClick()
{
    const QString type = sdValue(m_search.get(), "SEARCHTYPE_CODE");
    if (type.isEmpty() || AppMessageDlg(sdText(1001094, "Marking record to delete - are you sure?"), mtConfirmation,
                                        mbYes | mbNo, mbNo) != mrYes)
        return;
    TZRpcClientDBQuery work;
    work.SetSession(RegisterSession());
    work.SetSql({QStringLiteral("begin delete from art_search where art_id = :partid and searchtype_code = :ptype and "
                                "searchvalue = :pvalue; commit; end;")});
    SetRegisterParam(work, QStringLiteral("partid"), m_partId);
    SetRegisterParam(work, QStringLiteral("ptype"), type);
    SetRegisterParam(work, QStringLiteral("pvalue"), sdValue(m_search.get(), "SEARCHVALUE"));
    work.ExecSQL();
    openSearch();
    setButtons();
    if (OnDetailsChanged)
        OnDetailsChanged();
}

void TArticleSearchDataPage::b_invpart_newClick()
{
    TInvoicePartNumberChoice choice;
    choice.owner = this;
    choice.artId = m_partId;
    choice.linking = true;
    if (!ChooseInvoicePartNumber(choice))
        return;
    // A null pdelete links the number to the part; b_invpart_delClick calls the same procedure
    // with 'y' to remove it.
    RunRegisterProc(QStringLiteral("write_art_inv_partnumbers"), {{QStringLiteral("part_id"), m_partId},
                                                                  {QStringLiteral("ppart_number"), choice.chosenNumber},
                                                                  {QStringLiteral("pdelete"), QVariant()}});
    openInvoicePartNumbers();
    // Selects the number just linked, so that setButtons and a following delete refer to it.
    q_invpart()->Locate(QStringLiteral("PART_NUMBER"), choice.chosenNumber, 0);
    setButtons();
    if (OnDetailsChanged)
        OnDetailsChanged();
}

void TArticleSearchDataPage::b_invpart_delClick()
{
    // The number is read before the list is reloaded, since the current row is gone afterwards; an
    // empty list ends the method without a call.
    const QString number = sdValue(q_invpart(), "PART_NUMBER");
    if (number.isEmpty())
        return;
    RunRegisterProc(QStringLiteral("write_art_inv_partnumbers"), {{QStringLiteral("part_id"), m_partId},
                                                                  {QStringLiteral("ppart_number"), number},
                                                                  {QStringLiteral("pdelete"), QStringLiteral("y")}});
    openInvoicePartNumbers();
    setButtons();
    if (OnDetailsChanged)
        OnDetailsChanged();
}
