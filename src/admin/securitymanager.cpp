/*
 * Lets an administrator maintain users, user groups, roles and functions and the links between
 * them, and shows what a user may do and where each right comes from. The window works on one view
 * and one focused item: ApplyView fills the main grid, ItemFocused stores the item's id in
 * m_itemId, and the visible tab then loads its lists for that id. What a link page may do for a
 * view comes from one table, found by page and view. Changes go to the server as stored
 * procedures, mostly through RunProc, after which the lists are read again. While m_loading is
 * set, focus and filter events are ignored. The two edit dialogs at the end check and store a user
 * or a user group and hand its id back.
 */
#include "admin/securitymanager.h"

#include "admin/adminhelpers.h"
#include "admin/permissionexport.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "framework/ui/changepasswordform.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/dmsecurity.h"
#include "shell/mainform.h"
#include "shell/securitysql.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qiro::security;

namespace qiro::security {

namespace {

const char *const kindParams[] = {"psm_user_id", "psm_usergroup_id", "psm_functiongroup_id", "psm_function_id"};

// One entry for each pair of different kinds: page is the kind a link page lists, view the kind of
// the main grid's item. The texts are parts of procedure names and their parameters. For Functions
// under Users, linking one row runs insert_user_function with the row in psm_function_id and the
// item in psm_user_id, linking all runs ins_all_user_function_by_u with the item alone, and the
// prohibition runs inverz_zsm_user_function. Entries without a link name carry a message id and
// text instead.
const LinkDispatch linkDispatches[] = {
    // The functions page.
    {Functions, Users, SqlConnectedFunctionsOfUser, SqlFreeFunctionsForUser, true, true, "user_function",
     "psm_function_id", "psm_user_id", "user_function_by_u", "inverz_zsm_user_function", 0, nullptr},
    {Functions, UserGroups, SqlConnectedFunctionsOfUserGroup, SqlFreeFunctionsForUserGroup, true, true,
     "usergroup_function", "psm_function_id", "psm_usergroup_id", "ugroup_function_by_ug", "inverz_usergroup_function",
     0, nullptr},
    {Functions, Roles, SqlConnectedFunctionsOfRole, SqlFreeFunctionsForRole, false, false, nullptr, nullptr, nullptr,
     nullptr, nullptr, -30050, "Funkciócsoporthoz nem kapcsolható funkció"},
    // The users page.
    {Users, UserGroups, SqlConnectedUsersOfUserGroup, SqlFreeUsersForUserGroup, true, false, "user_usergroup",
     "psm_user_id", "psm_usergroup_id", "user_usergroup_by_ug", nullptr, 0, nullptr},
    {Users, Roles, SqlConnectedUsersOfRole, SqlFreeUsersForRole, true, true, "user_functiongroup", "psm_user_id",
     "psm_functiongroup_id", "user_fgroup_by_fg", "inverz_zsm_user_functiongroup", 0, nullptr},
    {Users, Functions, SqlConnectedUsersOfFunction, SqlFreeUsersForFunction, true, true, "user_function", "psm_user_id",
     "psm_function_id", "user_function_by_f", "inverz_zsm_user_function", 0, nullptr},
    // The user groups page.
    {UserGroups, Users, SqlConnectedUserGroupsOfUser, SqlFreeUserGroupsForUser, true, false, "user_usergroup",
     "psm_usergroup_id", "psm_user_id", "user_usergroup_by_u", nullptr, 0, nullptr},
    {UserGroups, Roles, SqlConnectedUserGroupsOfRole, SqlFreeUserGroupsForRole, true, false, "usergroup_funcgroup",
     "psm_usergroup_id", "psm_functiongroup_id", "usergroup_fgroup_by_fg", "inverz_zsm_userg_functiong", 0, nullptr},
    {UserGroups, Functions, SqlConnectedUserGroupsOfFunction, SqlFreeUserGroupsForFunction, true, true,
     "usergroup_function", "psm_usergroup_id", "psm_function_id", "ugroup_function_by_f", "inverz_usergroup_function", 0,
     nullptr},
    // The roles page.
    {Roles, Users, SqlConnectedRolesOfUser, SqlFreeRolesForUser, true, true, "user_functiongroup",
     "psm_functiongroup_id", "psm_user_id", "user_fgroup_by_u", "inverz_zsm_user_functiongroup", 0, nullptr},
    {Roles, UserGroups, SqlConnectedRolesOfUserGroup, SqlFreeRolesForUserGroup, true, true, "usergroup_funcgroup",
     "psm_functiongroup_id", "psm_usergroup_id", "usergroup_fgroup_by_ug", "inverz_zsm_userg_functiong", 0, nullptr},
    {Roles, Functions, SqlConnectedRolesOfFunction, SqlFreeRolesForFunction, false, false, nullptr, nullptr, nullptr,
     nullptr, nullptr, -30053, "Funkciócsoport nem kapcsolható funkcióhoz"},
};

// The answer for a pair the table lacks, such as a kind with itself. Callers test its members
// before use: Open stops without a query builder, move without a link name, Prohibit without an
// invert name.
const LinkDispatch noDispatch{};

} // namespace

// Returns a reference to static data, so callers may keep it for as long as they like. The search
// is linear, and the first entry with both numbers equal wins, so a pair must stand in the table
// once.
const LinkDispatch &LinkDispatchFor(int page, int view)
{
    for (const LinkDispatch &d : linkDispatches)
        if (d.page == page && d.view == view)
            return d;
    return noDispatch;
}

// Decides what the prohibit button does for one row of the analysis, from its relation type and
// its FORBIDDEN_VALUE; AnalysisProhibit carries the decision out. The type is compared as it
// stands, in capitals and without trimming. Type decides first, then value: with 5, an FG row
// gives InvertFunctionDropDirect, a UG row AskReleaseForGroup and an F row InvertUserFunction.
AnalysisAction AnalysisProhibitAction(const QString &type, int v)
{
    // A directly linked function is inverted for the values 0, 1, 3, 5 and 7. With 2, 4 or 6 the
    // button does nothing and no message appears.
    if (type == QLatin1String("F") || type == QLatin1String("DF"))
        return v == 0 || v == 1 || v == 3 || v == 5 || v == 7 ? AnalysisAction::InvertUserFunction
                                                               : AnalysisAction::Nothing;
    // The right comes through a role. Values 2, 3, 6 and 7 are tested first and invert the user's
    // link to the role; 1 and 5 concern the single function. With 4 alone a prohibited user group
    // is the cause, which cannot be lifted from this row, so the user only gets a message. With 0
    // nothing is prohibited yet and the operator chooses between the whole role and the one
    // function.
    if (type == QLatin1String("FG") || type == QLatin1String("DFG")) {
        switch (v) {
        case 2: case 3: case 6: case 7:
            return AnalysisAction::InvertUserRole;
        case 1: case 5:
            return AnalysisAction::InvertFunctionDropDirect;
        case 4:
            return AnalysisAction::MessageGroupProhibition;
        case 0:
            return AnalysisAction::AskWholeRole;
        default:
            return AnalysisAction::Nothing;
        }
    }
    // The right comes through a user group. Values 4 to 7 lead to a release that touches the whole
    // group and is therefore asked first; 1 and 3 concern the user's own function. With 2 alone a
    // prohibited role is the cause and only a message follows. With 0 the operator is asked
    // whether the group or just this user is meant.
    if (type == QLatin1String("UG") || type == QLatin1String("UGFG") || type == QLatin1String("DUG")) {
        switch (v) {
        case 4: case 5: case 6: case 7:
            return AnalysisAction::AskReleaseForGroup;
        case 1: case 3:
            return AnalysisAction::InvertFunctionDropDirect;
        case 2:
            return AnalysisAction::MessageRoleProhibition;
        case 0:
            return AnalysisAction::AskProhibitForGroup;
        default:
            return AnalysisAction::Nothing;
        }
    }
    return AnalysisAction::Nothing;
}

// Changes the colours passed in and leaves both untouched for an unknown type, so the grid's own
// colours remain. Here the type is trimmed and compared without regard to case. The pale shades
// are those of the view buttons and of the main grid: red for functions, green for roles, yellow
// for user groups.
void AnalysisRowColours(const QString &relationType, bool selected, QColor &textColor, QColor &brushColor)
{
    const QString t = relationType.trimmed().toUpper();
    if (t == QLatin1String("F") || t == QLatin1String("DF")) {
        // On the full red of a selected row the text is set to black; the other kinds keep the
        // text colour they are given.
        brushColor = selected ? QColor(Qt::red) : QColor(255, 206, 206);
        if (selected)
            textColor = QColor(Qt::black);
    } else if (t == QLatin1String("FG") || t == QLatin1String("DFG")) {
        brushColor = selected ? QColor(0, 255, 0) : QColor(205, 255, 205);
    } else if (t == QLatin1String("UG") || t == QLatin1String("DUG") || t == QLatin1String("UGFG") ||
               t == QLatin1String("DUGFG")) {
        brushColor = selected ? QColor(Qt::yellow) : QColor(255, 255, 176);
    }
}

} // namespace qiro::security

namespace {

TZButton *secButton(QWidget *parent, const char *name, int textId, const char *caption)
{
    // The caption is the default text, which stays in use for buttons made with the id 0. It is
    // read as UTF-8 because of the accented Hungarian letters.
    auto *b = new TZButton(GetLangText(textId, QString::fromUtf8(caption)), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Qt makes the push buttons of a dialog auto-default, so that Enter in an edit could press one
    // of them. With this off, Enter presses a button only where one is made the default, as btn_OK
    // is in the edit dialogs.
    b->setAutoDefault(false);
    return b;
}

TZcxGridDBTableView *secGrid(QWidget *parent, const char *name, TDataSource *source,
                             const QList<QPair<const char *, const char *>> &columns)
{
    return AdminGrid(parent, name, source, columns);
}

// The cell as text. Callers take an empty result as "no value", for ids as well as for flags such
// as USER_DELETED.
QString secValue(TZcxGridDBTableView *grid, int row, const QString &field)
{
    return AdminGridValue(grid, row, field).toString();
}

QString secFocused(TZcxGridDBTableView *grid, const QString &field)
{
    return secValue(grid, grid->FocusedRowIndex(), field);
}

// Opens a query with new text and parameters. The query is closed first, then gets its text, and
// only then its values, because the parameters are looked up in the text just set. Errors pass on
// to the caller.
void secOpen(TZRpcClientDBQuery *q, const QStringList &sql, const QList<QPair<QString, QVariant>> &params)
{
    q->Close();
    q->SetSql(sql);
    // One parameter list can serve several queries: a value whose name does not occur in the text
    // as ":name" is skipped. LoadUserRights relies on this and passes the same four values to each
    // of its five queries.
    for (const auto &[name, value] : params) {
        if (!q->Sql().join(u' ').contains(u':' + name, Qt::CaseInsensitive))
            continue;
        qiro::Param *p = q->ParamByName(name);
        p->value = value;
        // The type follows the variant: an int is bound as a number, everything else as text. A
        // caller with a numeric id must therefore convert it with toInt() before it passes it in.
        p->dataType = value.typeId() == QMetaType::Int ? ftInteger : ftString;
    }
    q->Open();
}

// Keeps the focused row position of a grid over a reload, clamped.
template <class F> void secKeepRow(TZcxGridDBTableView *grid, F reload)
{
    // The row number is taken before the reload, which may move or drop the focus. With row 7
    // focused and 5 rows left afterwards, row 4 gets the focus; with none focused (-1) it is row
    // 0. An empty grid is left alone. Since a position is kept and not an id, the focus may stand
    // on another record afterwards.
    const int row = grid->FocusedRowIndex();
    reload();
    if (grid->RowCount() > 0)
        grid->SetFocusedRowIndex(std::clamp(row, 0, grid->RowCount() - 1));
}

} // namespace

// Builds the data sets first, then the controls that show them, and loads the users as its last
// step. viewOnly hides the buttons that change users (see ApplyView). Without a data module the
// session is null and the window is still built.
Tfrm_security_main::Tfrm_security_main(QWidget *owner, bool viewOnly) : TZForm(owner), m_viewOnly(viewOnly)
{
    SetName(QStringLiteral("frm_security_main"));
    setWindowTitle(GetLangText(-30003, QStringLiteral("Jogosultság szerkesztő")));
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = dm ? dm->GetAppSession() : nullptr;
    // The users are no query: LoadUsers fills this data set from the JSON result of a server call,
    // so it gets no session. The other three views each have a query in m_lists.
    m_users = std::make_unique<TZRpcClientDBDataset>();
    for (auto &l : m_lists) {
        l = std::make_unique<TZRpcClientDBQuery>();
        l->SetSession(session);
    }
    for (auto *q : {&m_effective, &m_analysis, &m_freeFunctions, &m_freeGroups, &m_freeRoles}) {
        *q = std::make_unique<TZRpcClientDBQuery>();
        (*q)->SetSession(session);
    }
    // m_sources is indexed by the view number: 0 is the users' data set, 1 to 3 are m_lists[0] to
    // m_lists[2]. ItemList uses the same shift by one, so a change of the view order has to be
    // made in both.
    for (int i = 0; i < 4; ++i) {
        m_sources[i] = std::make_unique<TDataSource>();
        m_sources[i]->SetDataSet(i == 0 ? static_cast<TDataSet *>(m_users.get()) : m_lists[i - 1].get());
    }
    auto source = [](std::unique_ptr<TDataSource> &s, TDataSet *d) {
        s = std::make_unique<TDataSource>();
        s->SetDataSet(d);
        return s.get();
    };
    source(m_effectiveSource, m_effective.get());
    source(m_analysisSource, m_analysis.get());
    source(m_freeFunctionsSource, m_freeFunctions.get());
    source(m_freeGroupsSource, m_freeGroups.get());
    source(m_freeRolesSource, m_freeRoles.get());

    // The operator's membership of the first-level support group decides what is hidden.
    if (session && dm) {
        // An error here is shown and the window opens all the same, with m_support left as it was.
        // The flag goes into the queries for the role list and for the free roles of the analysis.
        try {
            TZRpcClientDBStoredProc sp;
            sp.SetSession(session);
            sp.SetStoredProcName(QStringLiteral("zsm_qiro.is_user_member_of_sp_lev_1_grp"));
            sp.ParamByName(QStringLiteral("pUSER_GUID")) = {QStringLiteral("pUSER_GUID"), ftString,
                                                            qiro::ParamType::Input, dm->LoggedUserData().guid};
            sp.ParamByName(QStringLiteral("Result")) = {QStringLiteral("Result"), ftInteger, qiro::ParamType::Output, {}};
            sp.ExecProc();
            m_support = sp.ParamByName(QStringLiteral("Result")).value.toInt() > 0;
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    }

    rbtnUser = new QRadioButton(GetLangText(-30001, QStringLiteral("F&elhasználók")), this);
    rbtnUserGroup = new QRadioButton(GetLangText(-30004, QStringLiteral("Felhasználó &csoportok")), this);
    rbtnFunctionGroup = new QRadioButton(GetLangText(-30005, QStringLiteral("&Szerepkörök")), this);
    rbtnFunction = new QRadioButton(GetLangText(-30006, QStringLiteral("F&unkciók")), this);
    // The names, the colours and the buttons are parallel arrays in view order (users, user
    // groups, roles, functions). The index i is also the view number handed to ApplyView.
    const char *radioNames[] = {"rbtnUser", "rbtnUserGroup", "rbtnFunctionGroup", "rbtnFunction"};
    const char *colours[] = {"", "#ffffb0", "#cdffcd", "#ffcece"};
    QRadioButton *radios[] = {rbtnUser, rbtnUserGroup, rbtnFunctionGroup, rbtnFunction};
    btnExit = secButton(this, "btnExit", -30088, "&Kilépés");
    auto *top = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        radios[i]->setObjectName(QString::fromLatin1(radioNames[i]));
        if (*colours[i])
            radios[i]->setStyleSheet(QStringLiteral("background-color: %1").arg(QString::fromLatin1(colours[i])));
        top->addWidget(radios[i]);
        // When the choice changes, both the button switched off and the one switched on send this
        // signal. Only the one switched on loads its view, otherwise the change would load two.
        connect(radios[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                ApplyView(i);
        });
    }
    top->addStretch(1);
    top->addWidget(btnExit);
    connect(btnExit, &QPushButton::clicked, this, [this] { accept(); });

    // The user filters.
    p_user_filters = new QWidget(this);
    e_searchname = new TZEdit(p_user_filters);
    e_searchname->setObjectName(QStringLiteral("e_searchname"));
    cb_substring_search = new QCheckBox(QStringLiteral("Résznév szerint"), p_user_filters);
    chkShowInactiveUsers = new QCheckBox(QStringLiteral("Inaktívak is"), p_user_filters);
    chkShowDeletedUsers = new QCheckBox(QStringLiteral("Töröltek is"), p_user_filters);
    chk_only_users = new QCheckBox(QStringLiteral("Csak töröltek"), p_user_filters);
    btn_search = secButton(p_user_filters, "btn_search", 1000038, "Keres");
    // Three lines, so that the list and the link pages beside it fit a 1366 pixels wide
    // screen: the name, its flags, then the worker group, the site and the search.
    auto *filterLines = new QVBoxLayout(p_user_filters);
    filterLines->setContentsMargins(0, 0, 0, 0);
    auto *filters = new QHBoxLayout;
    auto *flags = new QHBoxLayout;
    auto *moreFilters = new QHBoxLayout;
    filterLines->addLayout(filters);
    filterLines->addLayout(flags);
    filterLines->addLayout(moreFilters);
    filters->addWidget(new QLabel(QStringLiteral("Név"), p_user_filters));
    filters->addWidget(e_searchname, 1);
    for (QCheckBox *c : {cb_substring_search, chkShowInactiveUsers, chkShowDeletedUsers, chk_only_users}) {
        flags->addWidget(c);
        // A changed filter closes the user list, so that rows found with the former filter do not
        // stand beside the new settings. The grid stays empty until btn_search calls LoadUsers.
        // The same holds for the name and for the two lookups below.
        connect(c, &QCheckBox::toggled, this, [this] {
            if (!m_loading)
                m_users->Close();
        });
    }
    // The worker group and the site filters, from the cached lists; the site only where
    // the main window lets the user pick a site.
    dbcmb_search_custype = new TZDBLookupComboBox(p_user_filters);
    dbcmb_search_custype->SetName(QStringLiteral("dbcmb_search_custype"));
    dbcmb_search_custype->SetKeyField(QStringLiteral("CUSTYPE_ID"));
    dbcmb_search_custype->SetListField(QStringLiteral("DESCRIPTION"));
    // Key 0 stands for "no choice"; LoadUsers passes on a worker group or a site only when its key
    // is above 0.
    dbcmb_search_custype->SetNullValue(0);
    dbc_site = new TZDBLookupComboBox(p_user_filters);
    dbc_site->SetName(QStringLiteral("dbc_site"));
    dbc_site->SetKeyField(QStringLiteral("SITE_ID"));
    dbc_site->SetListField(QStringLiteral("SITE_NAME"));
    dbc_site->SetNullValue(0);
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance()) {
        try {
            dbcmb_search_custype->SetListSource(lookups->GetCustypeWorkersDS(0, 0, 0));
            dbc_site->SetListSource(lookups->GetSiteDS(QString(), QString(), 0));
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    }
    auto *siteLabel = new QLabel(QStringLiteral("Telephely"), p_user_filters);
    const TMainForm *mainForm = TMainForm::Instance();
    // isVisibleTo() tells whether the site field would show inside the main window even while that
    // window itself is hidden, where isVisible() would be false. Without a main window or its site
    // field the filter is offered.
    const bool sites = !mainForm || !mainForm->e_site || mainForm->e_site->isVisibleTo(mainForm);
    siteLabel->setVisible(sites);
    dbc_site->setVisible(sites);
    moreFilters->addWidget(new QLabel(QStringLiteral("Dolgozó csop."), p_user_filters));
    moreFilters->addWidget(dbcmb_search_custype, 1);
    moreFilters->addWidget(siteLabel);
    moreFilters->addWidget(dbc_site, 1);
    // The lookups follow the rule of the other filters: a new choice closes the list until the
    // next search.
    for (TZDBLookupComboBox *lookup : {dbcmb_search_custype, dbc_site})
        connect(lookup, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
            if (!m_loading)
                m_users->Close();
        });
    flags->addStretch(1);
    moreFilters->addWidget(btn_search);
    connect(e_searchname, &QLineEdit::textChanged, this, [this] {
        if (!m_loading)
            m_users->Close();
    });
    connect(btn_search, &QPushButton::clicked, this, [this] { LoadUsers(); });

    btnHeadInsert = secButton(this, "btnHeadInsert", -30016, "&Felvitel");
    btnHeadUpdate = secButton(this, "btnHeadUpdate", -30017, "&Módosítás");
    btnHeadDelete = secButton(this, "btnHeadDelete", -30018, "&Törlés");
    btnHeadInactivate = secButton(this, "btnHeadInactivate", -30239, "&Inaktiválás");
    btnHeadChangePassword = secButton(this, "btnHeadChangePassword", -30087, "&Jelszó változtatás");
    b_export = secButton(this, "b_export", 0, "&Export");
    b_import = secButton(this, "b_import", 0, "Im&port");
    b_export_permissions = secButton(this, "b_export_permissions", 1013393, "Eredő jog export");
    // Two rows, so that the list and the link pages beside it fit a 1366 pixels wide
    // screen: the record's buttons, then the password and what moves rights out and in.
    auto *head = new QVBoxLayout;
    auto *recordButtons = new QHBoxLayout;
    for (TZButton *b : {btnHeadInsert, btnHeadUpdate, btnHeadDelete, btnHeadInactivate})
        recordButtons->addWidget(b);
    recordButtons->addStretch(1);
    auto *moveButtons = new QHBoxLayout;
    moveButtons->addWidget(btnHeadChangePassword);
    moveButtons->addStretch(1);
    for (TZButton *b : {b_export_permissions, b_export, b_import})
        moveButtons->addWidget(b);
    head->addLayout(recordButtons);
    head->addLayout(moveButtons);
    // The permission data move only for first-level support.
    const bool supportRole = dm && dm->HasSupportLevel1Role(false);
    // The role asked for here governs the two buttons alone; what the lists hide depends on
    // m_support, which the call above has set.
    b_export->setVisible(supportRole);
    b_import->setVisible(supportRole);
    connect(btnHeadChangePassword, &QPushButton::clicked, this, [this] { HeadChangePassword(); });
    connect(b_export, &QPushButton::clicked, this, [this] {
        Texport_permission_frm dialog(this);
        dialog.exec();
    });
    connect(b_import, &QPushButton::clicked, this, [this] {
        Timport_permission_frm dialog(this);
        dialog.exec();
        // An import may have changed the items and their links, so the view is read again,
        // whichever way the dialog was closed.
        ApplyView(m_view);
    });
    connect(b_export_permissions, &QPushButton::clicked, this, [this] {
        // With a filter on the grid only the users it shows are listed.
        QStringList logins;
        // Without a filter on the grid the list of logins stays empty and the dialog works from
        // m_lastFilter, the filter of the last search. With one, the logins of the rows still
        // shown are passed as well.
        if (!grid_main_items->FilterConditions().empty())
            for (int row = 0; row < grid_main_items->RowCount(); ++row)
                logins << secValue(grid_main_items, row, QStringLiteral("USER_USERNAME"));
        Texport_permission_list_frm dialog(this, m_lastFilter, LoginNamesCommaText(logins));
        dialog.exec();
    });
    connect(btnHeadInsert, &QPushButton::clicked, this, [this] { HeadInsert(false); });
    connect(btnHeadUpdate, &QPushButton::clicked, this, [this] { HeadInsert(true); });
    connect(btnHeadDelete, &QPushButton::clicked, this, [this] { HeadDelete(); });
    connect(btnHeadInactivate, &QPushButton::clicked, this, [this] { HeadInactivate(); });

    grid_main_items = new TZcxGridDBTableView(this);
    grid_main_items->setObjectName(QStringLiteral("grid_main_items"));
    grid_main_items->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each change of the focused row goes through ItemFocused, which brings the id, the details,
    // the button texts and the visible tab into line with the row.
    connect(grid_main_items, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { ItemFocused(); });

    pctrl_items_connect = new QTabWidget(this);
    pctrl_items_connect->setObjectName(QStringLiteral("pctrl_items_connect"));
    lblDetails = new QLabel(pctrl_items_connect);
    lblDetails->setObjectName(QStringLiteral("lblDetails"));
    lblDetails->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lblDetails->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pctrl_items_connect->addTab(lblDetails, GetLangText(-30022, QStringLiteral("Alapadatok")));
    const int pageTexts[] = {-30001, -30004, -30005, -30006};
    const char *pageCaptions[] = {"Felhasználók", "Felhasználó csoportok", "Szerepkörök", "Funkciók"};
    // The order of the tabs is fixed and updatePages counts on it: 0 the details, 1 to 4 the link
    // pages of kind k at k + 1, 5 the resultant rights, 6 the analysis. A new tab put between them
    // would shift those numbers.
    for (int k = 0; k < 4; ++k) {
        linkPages[k] = new TLinkPage(this, k);
        pctrl_items_connect->addTab(linkPages[k], GetLangText(pageTexts[k], QString::fromUtf8(pageCaptions[k])));
    }
    tsResultantRights = new QWidget(pctrl_items_connect);
    tv_user_resultant_rights = secGrid(tsResultantRights, "tv_user_resultant_rights", m_effectiveSource.get(),
                                       {{"FUNCTION_NAME", "Funkció megnevezés"}, {"RIGHT_VALUE", "Eredő jog"}});
    (new QVBoxLayout(tsResultantRights))->addWidget(tv_user_resultant_rights);
    pctrl_items_connect->addTab(tsResultantRights, GetLangText(-30060, QStringLiteral("Eredő jogosultság")));
    buildAnalysisPage();
    // The pages load when they are brought to the front, so hidden tabs cost no query. Connected
    // after the tabs were added, because adding the first tab to a QTabWidget already changes its
    // current index.
    connect(pctrl_items_connect, &QTabWidget::currentChanged, this, [this](int index) {
        QWidget *page = pctrl_items_connect->widget(index);
        // A link page is opened with the current view each time it comes to the front, since the
        // view may have changed while it was hidden and its SQL and buttons depend on it.
        for (TLinkPage *p : linkPages)
            if (page == p)
                p->Open(m_view);
        if (page == tsResultantRights || page == tsAnalysis)
            LoadUserRights();
    });

    auto *left = new QVBoxLayout;
    left->addWidget(p_user_filters);
    left->addLayout(head);
    left->addWidget(grid_main_items, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addWidget(pctrl_items_connect, 3);
    mmnZSM = new QMenuBar(this);
    mmnZSM->setObjectName(QStringLiteral("mmnZSM"));
    QMenu *program = mmnZSM->addMenu(QStringLiteral("Program"));
    miExit = program->addAction(QStringLiteral("Kilépés"));
    miExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    // The menu item presses the button instead of closing the window itself, so there is one way
    // out, through accept().
    connect(miExit, &QAction::triggered, btnExit, &QPushButton::click);
    QMenu *views = mmnZSM->addMenu(QStringLiteral("Nézetek"));
    auto *viewGroup = new QActionGroup(this);
    const char *viewCaptions[] = {"Felhasználók", "Felhasználó csoportok", "Szerepkörök", "Funkciók"};
    for (int i = 0; i < 4; ++i) {
        miViews[i] = views->addAction(QString::fromUtf8(viewCaptions[i]));
        miViews[i]->setCheckable(true);
        viewGroup->addAction(miViews[i]);
        // setChecked(true) on a button that is already checked sends no signal and would load
        // nothing, so that case calls ApplyView directly. Otherwise checking the button loads the
        // view through its toggled signal. The lambda holds a copy of the local array of pointers,
        // which is gone once the constructor returns.
        connect(miViews[i], &QAction::triggered, this, [this, radios, i] {
            if (radios[i]->isChecked())
                ApplyView(i);
            else
                radios[i]->setChecked(true);
        });
    }
    QMenu *settings = mmnZSM->addMenu(QStringLiteral("Beállítások"));
    // Everything of the view read again.
    miRefresh = settings->addAction(QStringLiteral("Adatok frissítése"));
    connect(miRefresh, &QAction::triggered, this, [this] { ApplyView(m_view); });
    QMenu *help = mmnZSM->addMenu(QStringLiteral("Súgó"));
    miHelp = help->addAction(QStringLiteral("Súgó"));
    connect(miHelp, &QAction::triggered, this, [this] { ShowHelpFor(nullptr); });

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(mmnZSM);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    resize(1200, 700);
    FinishCreate();
    // Must stay last: it fires the toggled signal, which runs ApplyView(0) and with it the first
    // load of the users. ApplyView uses the grid, the tabs, the menu items and the buttons, so all
    // of them have to exist by now.
    rbtnUser->setChecked(true);
}

Tfrm_security_main::~Tfrm_security_main()
{
    // The cached lists outlive the window.
    dbcmb_search_custype->SetListSource(nullptr);
    dbc_site->SetListSource(nullptr);
}

// Builds the analysis tab: on the left the user's rights with their sources, on the right the
// functions, user groups and roles the user does not have, and between them the buttons that move
// rows. It makes the controls and connects them; the data come from LoadUserRights when the tab is
// shown.
void Tfrm_security_main::buildAnalysisPage()
{
    tsAnalysis = new QWidget(pctrl_items_connect);
    tv_users_allfunc = secGrid(tsAnalysis, "tv_users_allfunc", m_analysisSource.get(),
                               {{"FORBIDDEN", "Tiltás"},
                                {"COUNTER", "Előfordulás"},
                                {"FUNCTION_NAME", "Elemi jog"},
                                {"GROUP_NAME", "Elemi jog forrása"},
                                {"RELATION_TYPE", "Kapcsolat"},
                                {"FUNCTION_NAME_CALCULATED", "Elemi jog"}});
    // The relation type is for the program, not the reader: the row colours, AnalysisRemove and
    // AnalysisProhibit read it from this column, so it is hidden and not left out.
    tv_users_allfunc->ColumnByFieldName(QStringLiteral("RELATION_TYPE"))->SetVisible(false);
    // Called for each row as it is drawn, so it does no more than read the type and pick the
    // colours.
    tv_users_allfunc->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        AnalysisRowColours(secValue(tv_users_allfunc, row, QStringLiteral("RELATION_TYPE")), selected, text, brush);
    };
    chb_eredojog_tipus = new QComboBox(tsAnalysis);
    chb_eredojog_tipus->setObjectName(QStringLiteral("chb_eredojog_tipus"));
    const struct
    {
        int id;
        const char *text;
    } groupings[] = {{-30076, "Nem csoportosítva"},
                     {-30073, "Elemi jogok szerint csoportosítva"},
                     {-30074, "Elemi jogok előfordulási száma szerint csoportosítva"},
                     {-30075, "Elemi jogok forrása szerint csoportosítva"},
                     {-30255, "Elemi jogok tiltása szerint csoportosítva"}};
    // The position in the box is the case number in ApplyAnalysisGrouping, so both have to keep
    // the same order.
    for (const auto &g : groupings)
        chb_eredojog_tipus->addItem(GetLangText(g.id, QString::fromUtf8(g.text)));
    btn_expand_all = secButton(tsAnalysis, "btn_expand_all", 0, "Teljes kibontás");
    btn_collapse_all = secButton(tsAnalysis, "btn_collapse_all", 0, "Teljes összezárás");
    connect(chb_eredojog_tipus, &QComboBox::currentIndexChanged, this, [this](int item) { ApplyAnalysisGrouping(item); });
    connect(btn_expand_all, &QPushButton::clicked, this, [this] { tv_users_allfunc->FullExpand(); });
    connect(btn_collapse_all, &QPushButton::clicked, this, [this] { tv_users_allfunc->FullCollapse(); });
    tv_users_freefunc = secGrid(tsAnalysis, "tv_users_freefunc", m_freeFunctionsSource.get(), {{"NAME", "Megnevezés"}});
    tv_users_freeusersgroup =
        secGrid(tsAnalysis, "tv_users_freeusersgroup", m_freeGroupsSource.get(), {{"NAME", "Megnevezés"}});
    tv_users_freefuncgroup =
        secGrid(tsAnalysis, "tv_users_freefuncgroup", m_freeRolesSource.get(), {{"NAME", "Megnevezés"}});
    // The three free lists share one "<" button. The list whose focused row changed last, or that
    // was double-clicked, becomes m_activeFree, and AnalysisAdd takes its rows from that list
    // alone.
    for (TZcxGridDBTableView *g : {tv_users_freefunc, tv_users_freeusersgroup, tv_users_freefuncgroup}) {
        g->SetMultiSelect(true);
        g->installEventFilter(this);
        connect(g, &TZcxGridDBTableView::FocusedRowChanged, this, [this, g] { m_activeFree = g; });
        connect(g, &QAbstractItemView::doubleClicked, this, [this, g] {
            m_activeFree = g;
            AnalysisAdd();
        });
    }
    // Before the user has touched a free list, "<" works on the functions.
    m_activeFree = tv_users_freefunc;
    connect(tv_users_allfunc, &QAbstractItemView::doubleClicked, this, [this] { AnalysisRemove(); });
    btn_tiltas = secButton(tsAnalysis, "btn_tiltas", 0, "T&iltás");
    btn_oneuser_choi = secButton(tsAnalysis, "btn_oneuser_choi", 0, "<");
    btn_oneuser_choi_undo = secButton(tsAnalysis, "btn_oneuser_choi_undo", 0, ">");
    btn_oneuser_choi_allundo = secButton(tsAnalysis, "btn_oneuser_choi_allundo", 0, ">>");
    connect(btn_tiltas, &QPushButton::clicked, this, [this] { AnalysisProhibit(); });
    connect(btn_oneuser_choi, &QPushButton::clicked, this, [this] { AnalysisAdd(); });
    connect(btn_oneuser_choi_undo, &QPushButton::clicked, this, [this] { AnalysisRemove(); });
    connect(btn_oneuser_choi_allundo, &QPushButton::clicked, this, [this] { AnalysisRemoveAll(); });
    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    for (TZButton *b : {btn_oneuser_choi, btn_oneuser_choi_undo, btn_oneuser_choi_allundo, btn_tiltas})
        moves->addWidget(b);
    moves->addStretch(1);
    auto *frees = new QVBoxLayout;
    frees->addWidget(new QLabel(QStringLiteral("Szabad funkciók"), tsAnalysis));
    frees->addWidget(tv_users_freefunc);
    frees->addWidget(new QLabel(QStringLiteral("Szabad felhasználó csoportok"), tsAnalysis));
    frees->addWidget(tv_users_freeusersgroup);
    frees->addWidget(new QLabel(QStringLiteral("Szabad szerepkörök"), tsAnalysis));
    frees->addWidget(tv_users_freefuncgroup);
    auto *grouping = new QHBoxLayout;
    grouping->addWidget(chb_eredojog_tipus, 1);
    grouping->addWidget(btn_expand_all);
    grouping->addWidget(btn_collapse_all);
    auto *analysis = new QVBoxLayout;
    analysis->addLayout(grouping);
    analysis->addWidget(tv_users_allfunc, 1);
    auto *layout = new QHBoxLayout(tsAnalysis);
    layout->addLayout(analysis, 3);
    layout->addLayout(moves);
    layout->addLayout(frees, 2);
    // The box stands on its first item since it was filled, so this is a change: it runs
    // ApplyAnalysisGrouping(3), and the page starts grouped by source. The grid's columns and the
    // connection to the box must exist before it.
    chb_eredojog_tipus->setCurrentIndex(3);
    pctrl_items_connect->addTab(tsAnalysis,
                                GetLangText(-30235, QStringLiteral("Eredő jogosultság analitika (lassú lehet)")));
}

// The number given to the queries and procedures as plang_id; 1 when there is no security module.
int Tfrm_security_main::LanguageId() const
{
    TdmSecurity *security = dmSecurity();
    return security ? security->SecurityLanguageId() : 1;
}

// Null for the users, view 0, whose list is not a query, and for a number outside 1 to 3.
TZRpcClientDBQuery *Tfrm_security_main::ItemList(int view) const
{
    return view >= 1 && view <= 3 ? m_lists[view - 1].get() : nullptr;
}

TZRpcClientDBDataset *Tfrm_security_main::currentList() const
{
    return m_view == Users ? m_users.get() : static_cast<TZRpcClientDBDataset *>(ItemList(m_view));
}

// Switches the window to a view or reads the current one again; imports, saved dialogs and
// deletions end here too. It rebuilds the columns, loads the list, sets the focus, then adjusts
// the tabs and goes back to the details tab. An error while loading is shown, and the tabs and the
// details are still brought into line with the new view.
void Tfrm_security_main::ApplyView(int view)
{
    // The same view read again keeps its item, or the row it stood on.
    const bool sameView = view == m_view && grid_main_items->DataSource() == m_sources[view].get();
    // An id from another view means nothing in the new list, so the item is kept only when the
    // same view is read again. The test of the grid's data source keeps the very first call from
    // counting as a repeat, when the grid has no source yet. If the kept id is gone, the row
    // number serves as fallback.
    const QString keepId = sameView ? m_itemId : QString();
    const int keepRow = sameView ? std::max(0, grid_main_items->FocusedRowIndex()) : 0;
    m_view = view;
    QRadioButton *radios[] = {rbtnUser, rbtnUserGroup, rbtnFunctionGroup, rbtnFunction};
    // When the button is already checked, as after a click on it, this sends no signal, so
    // ApplyView does not start itself again.
    radios[view]->setChecked(true);
    if (miViews[view])
        miViews[view]->setChecked(true);
    // The list takes the colour of its kind, as the view's button shows it.
    {
        const QColor colours[] = {QColor(), QColor(255, 255, 176), QColor(205, 255, 205), QColor(255, 206, 206)};
        // The users have no colour of their own: their entry is an invalid QColor, and the form's
        // normal base colour is set. Without that the grid would keep the tint of the view shown
        // before.
        QPalette palette = grid_main_items->palette();
        palette.setColor(QPalette::Base, colours[view].isValid() ? colours[view] : QWidget::palette().color(QPalette::Base));
        grid_main_items->setPalette(palette);
    }
    // The views show different fields, so all columns are dropped and made anew before the new
    // data source is attached. Deleting the first column until none is left avoids counting with
    // shifting indexes.
    while (grid_main_items->ColumnCount() > 0)
        grid_main_items->DeleteColumn(grid_main_items->GetColumn(0));
    auto column = [this](const char *field, const char *caption) {
        TZcxGridDBColumn *c = grid_main_items->CreateColumn();
        c->SetFieldName(QString::fromLatin1(field));
        c->SetCaption(QString::fromUtf8(caption));
        return c;
    };
    if (view == Users) {
        column("USER_DISPLAYNAME", "Teljes név");
        column("USER_USERNAME", "Bejelentkezési név");
        column("USER_EMAIL", "E-mail cím");
        // Hidden, but needed: FocusItem and ItemFocused find a row's id through USER_ID, and
        // through ID in the other views.
        column("USER_ID", "GUID")->SetVisible(false);
        // Shown by the search that asks for such users (LoadUsers).
        column("USER_DISABLED_IND", "Inaktív")->SetVisible(false);
        column("USER_DELETED_IND", "Törölt")->SetVisible(false);
    } else {
        column("NAME", "Megnevezés");
        column("MEMO", "Megjegyzés");
        column("CODE", "Egyedi azonosító kód");
        column("ID", "GUID")->SetVisible(false);
    }
    grid_main_items->GetColumn(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);
    grid_main_items->SetDataSource(m_sources[view].get());
    const bool users = view == Users;
    p_user_filters->setVisible(users);
    // Before the window is shown isVisible() is false for every control: the rule is kept apart.
    const bool headButtons = (users || view == UserGroups) && !(users && m_viewOnly);
    // Users and user groups can be edited here, roles and functions cannot. viewOnly takes the
    // buttons away in the users view. Visibility is only the outer layer, since the handlers ask
    // MayEdit() as well before they write.
    btnHeadInsert->setVisible(headButtons);
    btnHeadUpdate->setVisible(headButtons);
    btnHeadDelete->setVisible(headButtons);
    btnHeadInactivate->setVisible(users && !m_viewOnly);
    btnHeadChangePassword->setVisible(users && !m_viewOnly);
    b_export_permissions->setVisible(users);
    try {
        if (users) {
            LoadUsers(keepId, keepRow);
        } else {
            const QString language = dmSecurity() ? dmSecurity()->SecurityLanguage() : QStringLiteral("HU");
            const QStringList sql = view == UserGroups ? SqlLoadUserGroups(false, language)
                                    : view == Roles    ? SqlLoadFunctionGroups(false, m_support, language)
                                                       : SqlLoadFunctions(false, language);
            qiro::security::DebugWriteSql(sql, QStringLiteral("dmSecurity"),
                                          view == UserGroups ? QStringLiteral("mdUserGroup")
                                          : view == Roles    ? QStringLiteral("mdFunctionGroup")
                                                             : QStringLiteral("mdFunction"));
            // Opening the query moves the grid's focus, and ItemFocused would then load details
            // for a row that is about to change. The flag holds it back until FocusItem has chosen
            // the final row.
            m_loading = true;
            secOpen(ItemList(view), sql, {});
            m_loading = false;
            FocusItem(keepId, keepRow);
        }
    } catch (const Exception &e) {
        // The open may have thrown before the flag was cleared. Left set, it would make
        // ItemFocused return at once from then on and the details would stop following the grid.
        m_loading = false;
        TZAppEventsList::HandleException(this, e);
    }
    updatePages();
    // Back to the details, so that no link page stays in front with the SQL of the former view. A
    // page is opened for the new view when the user goes to it.
    pctrl_items_connect->setCurrentIndex(0);
    ItemFocused();
}

// A kind is not linked to itself, so the link page of the current view's own kind is hidden. In
// the users view, tab 1 disappears and 2 to 6 stay; in the roles view tabs 1, 2 and 4 stay and the
// two rights pages, 5 and 6, go, because they are worked out for a user.
void Tfrm_security_main::updatePages()
{
    for (int k = 0; k < 4; ++k)
        pctrl_items_connect->setTabVisible(k + 1, k != m_view);
    pctrl_items_connect->setTabVisible(5, m_view == Users);
    pctrl_items_connect->setTabVisible(6, m_view == Users);
}

void Tfrm_security_main::LoadUsers()
{
    // A search or an inactivation keeps the user in focus if the new result still has it, else the
    // row it stood on.
    LoadUsers(m_itemId, std::max(0, grid_main_items->FocusedRowIndex()));
}

// Reads the users that match the filter fields. After an error the message is shown and the method
// returns before the focus and the columns are touched.
void Tfrm_security_main::LoadUsers(const QString &keepId, int keepRow)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // A named-value document: the server reads its members (a plain map would go as text).
    qiro::NamedValueDocument filter;
    // A member is put into the document only when its box is checked; an unchecked box sends
    // nothing at all and not false.
    if (chkShowDeletedUsers->isChecked())
        filter.put(QStringLiteral("deleted"), true);
    if (chkShowInactiveUsers->isChecked())
        filter.put(QStringLiteral("enabled"), true);
    if (chk_only_users->isChecked())
        filter.put(QStringLiteral("only_users"), true);
    if (!e_searchname->text().isEmpty()) {
        // The substring switch goes along only with a name, since it says nothing without one.
        filter.put(QStringLiteral("name"), e_searchname->text());
        if (cb_substring_search->isChecked())
            filter.put(QStringLiteral("substring"), QStringLiteral("y"));
    }
    if (const int group = dbcmb_search_custype->KeyValue().toInt(); group > 0)
        filter.put(QStringLiteral("custype"), group);
    if (const int site = dbc_site->KeyValue().toInt(); site > 0)
        filter.put(QStringLiteral("site_id"), site);
    // Kept for the export of resultant rights, which works with the filter of the last search even
    // if the fields have been changed since.
    m_lastFilter = filter;
    // The flag covers the replacement of the rows, as in ApplyView, and is cleared on both ways
    // out of the call.
    m_loading = true;
    try {
        m_users->LoadJsonResult(dm->GetAppSession()->Call(QStringLiteral("SecurityInterface.refreshUser"), {filter}));
    } catch (const Exception &e) {
        m_loading = false;
        TZAppEventsList::HandleException(this, e);
        return;
    }
    m_loading = false;
    // The two marker columns appear when the search asked for such users; otherwise they would be
    // empty columns. The pointer is tested because these columns exist in the users view only.
    if (TZcxGridDBColumn *c = grid_main_items->ColumnByFieldName(QStringLiteral("USER_DISABLED_IND")))
        c->SetVisible(chkShowInactiveUsers->isChecked());
    if (TZcxGridDBColumn *c = grid_main_items->ColumnByFieldName(QStringLiteral("USER_DELETED_IND")))
        c->SetVisible(chkShowDeletedUsers->isChecked());
    FocusItem(keepId, keepRow);
}

// Puts the focus on the row with this id and returns true; otherwise on the fallback row, and
// returns false. The fallback is clamped: 9 in a list of 4 rows gives row 3, and after deleting
// the last row the new last one gets the focus. An empty id skips the search.
bool Tfrm_security_main::FocusItem(const QString &id, int fallbackRow)
{
    const QString field = m_view == Users ? QStringLiteral("USER_ID") : QStringLiteral("ID");
    for (int row = 0; !id.isEmpty() && row < grid_main_items->RowCount(); ++row)
        if (secValue(grid_main_items, row, field) == id) {
            grid_main_items->SetFocusedRowIndex(row);
            ItemFocused();
            return true;
        }
    if (grid_main_items->RowCount() > 0)
        grid_main_items->SetFocusedRowIndex(std::clamp(fallbackRow, 0, grid_main_items->RowCount() - 1));
    // Called directly, because focus signals sent during the load were ignored. It also runs for
    // an empty list, where it clears m_itemId and disables the buttons for the former item.
    ItemFocused();
    return false;
}

// Brings everything beside the grid into line with the focused row. It is reached by the grid's
// signal and directly after a load, so it may run twice for one row and must stay repeatable. It
// only reads data, except for the notice about paired functions at its end.
void Tfrm_security_main::ItemFocused()
{
    if (m_loading)
        return;
    const bool users = m_view == Users;
    // m_itemId is the one place the rest of the window takes the current item from; it is empty
    // when no row is focused. For users it holds a number as text, which is converted with toInt()
    // where it is sent.
    m_itemId = secFocused(grid_main_items, users ? QStringLiteral("USER_ID") : QStringLiteral("ID"));
    QString details;
    if (users) {
        // A user counts as inactive when USER_ENABLED is empty. The test of m_itemId keeps an
        // empty list, where each field reads as empty, from being shown as an inactive user.
        const bool inactive = secFocused(grid_main_items, QStringLiteral("USER_ENABLED")).isEmpty() && !m_itemId.isEmpty();
        const bool deleted = !secFocused(grid_main_items, QStringLiteral("USER_DELETED")).isEmpty();
        // All values go into one arg() call, which fills the places in a single pass. Chained
        // calls would take a "%1" inside a name for a place to fill.
        details = QStringLiteral("Bejelentkezési név: %1\nTeljes név: %2\nE-mail cím: %3\nEgyedi azonosító: %4\n"
                                 "Inaktív: %5\nTörölt: %6")
                      .arg(secFocused(grid_main_items, QStringLiteral("USER_USERNAME")),
                           secFocused(grid_main_items, QStringLiteral("USER_DISPLAYNAME")),
                           secFocused(grid_main_items, QStringLiteral("USER_EMAIL")), m_itemId,
                           inactive ? QStringLiteral("igen") : QStringLiteral("nem"),
                           deleted ? QStringLiteral("igen") : QStringLiteral("nem"));
        // The buttons name what the next click will bring about for this user: activate or
        // inactivate, restore or delete. Their handlers call one procedure for either direction.
        btnHeadInactivate->setText(inactive ? GetLangText(-30240, QStringLiteral("&Aktiválás"))
                                            : GetLangText(-30239, QStringLiteral("&Inaktiválás")));
        btnHeadDelete->setText(deleted ? GetLangText(-30238, QStringLiteral("&Visszaállítás"))
                                       : GetLangText(-30018, QStringLiteral("&Törlés")));
    } else {
        details = QStringLiteral("Megnevezés: %1\nMegjegyzés: %2\nEgyedi azonosító kód: %3\nEgyedi azonosító: %4")
                      .arg(secFocused(grid_main_items, QStringLiteral("NAME")),
                           secFocused(grid_main_items, QStringLiteral("MEMO")),
                           secFocused(grid_main_items, QStringLiteral("CODE")), m_itemId);
        // In the other views the caption is set back, since it may still read "restore" from a
        // deleted user.
        btnHeadDelete->setText(GetLangText(-30018, QStringLiteral("&Törlés")));
    }
    lblDetails->setText(details);
    // These work on an existing item, so they are off without one. Insert stays enabled, also on
    // an empty list.
    for (TZButton *b : {btnHeadUpdate, btnHeadDelete, btnHeadInactivate, btnHeadChangePassword})
        b->setEnabled(!m_itemId.isEmpty());
    QWidget *page = pctrl_items_connect->currentWidget();
    // Only the page in front is reloaded for the new item; the others load when they are brought
    // forward.
    for (TLinkPage *p : linkPages)
        if (page == p)
            p->Reload();
    if (users && (page == tsResultantRights || page == tsAnalysis))
        LoadUserRights();
    if (users) {
        // The check calls the server and lets exceptions pass. Caught here, an error leaves the
        // details and lists already filled.
        try {
            warnPairedFunctions();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    }
}

// Runs a stored procedure with input parameters. A name without a dot is completed with the
// package, so "deleteZSmUser" runs as "ZSM_Core_Pck.deleteZSmUser"; one with a dot is taken as it
// is. An error is shown here and turned into false, so callers need no try block, but those that
// run several steps must check the result before the next one.
bool Tfrm_security_main::RunProc(const QString &name, const QList<QPair<QString, QVariant>> &params)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        TZRpcClientDBStoredProc sp;
        sp.SetSession(dm->GetAppSession());
        sp.SetStoredProcName(name.contains(u'.') ? name : QStringLiteral("ZSM_Core_Pck.") + name);
        // An int variant is bound as a number, all others as text, the same rule as in secOpen.
        for (const auto &[param, value] : params)
            sp.ParamByName(param) = {param, value.typeId() == QMetaType::Int ? ftInteger : ftString,
                                     qiro::ParamType::Input, value};
        sp.ExecProc();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return false;
    }
    return true;
}

// Opens the dialog for a new item, or with modify set for the focused one with its values filled
// in. The dialogs take id by reference: empty for a new item on the way in, the stored item's id
// on the way out. For roles and functions there is no dialog, saved stays false and nothing
// happens.
void Tfrm_security_main::HeadInsert(bool modify)
{
    if (!MayEdit() || (modify && m_itemId.isEmpty()))
        return;
    QString id = modify ? m_itemId : QString();
    bool saved = false;
    if (m_view == Users)
        saved = ShowUserDialog(this, id, modify ? secFocused(grid_main_items, QStringLiteral("USER_USERNAME")) : QString(),
                               modify ? secFocused(grid_main_items, QStringLiteral("USER_EMAIL")) : QString(),
                               modify ? secFocused(grid_main_items, QStringLiteral("USER_DISPLAYNAME")) : QString());
    else if (m_view == UserGroups)
        saved = ShowUserGroupDialog(this, id, modify ? secFocused(grid_main_items, QStringLiteral("CODE")) : QString(),
                                    dmSecurity() ? dmSecurity()->SecurityLanguage() : QStringLiteral("HU"),
                                    modify ? secFocused(grid_main_items, QStringLiteral("MEMO")) : QString(),
                                    modify ? secFocused(grid_main_items, QStringLiteral("NAME")) : QString());
    if (!saved)
        return;
    // The view read again focuses the saved item.
    m_itemId = id;
    ApplyView(m_view);
}

// Asks first, then deletes the user or the group and reads the view again. If the row is gone, the
// focus falls on the row that took its place; if the deletion failed, RunProc has shown why and
// the item keeps the focus.
void Tfrm_security_main::HeadDelete()
{
    if (!MayEdit() || m_itemId.isEmpty())
        return;
    if (AppMessageDlgByID(-30090, mtConfirmation, mbYes | mbNo, QStringLiteral("Valóban törli a kijelölt rekordot?")) ==
        mrNo)
        return;
    const QString id = m_itemId;
    if (m_view == Users)
        RunProc(QStringLiteral("deleteZSmUser"), {{QStringLiteral("aUserUID"), id}});
    else if (m_view == UserGroups)
        RunProc(QStringLiteral("deleteZSmUserGroup"), {{QStringLiteral("aUserGroupUID"), id}});
    ApplyView(m_view);
}

// Reads the users alone again and not the whole view: ApplyView would also jump back to the
// details tab.
void Tfrm_security_main::HeadInactivate()
{
    if (!MayEdit() || m_itemId.isEmpty() || m_view != Users)
        return;
    const QString id = m_itemId;
    // No wanted state is passed: the same call serves for inactivating and for activating, and the
    // new state is seen after the reload.
    RunProc(QStringLiteral("disableZSmUser"), {{QStringLiteral("aUserUID"), id}});
    LoadUsers();
}

void Tfrm_security_main::HeadChangePassword()
{
    if (!MayEdit() || m_itemId.isEmpty() || m_view != Users)
        return;
    // Copied for the callback, so that the password goes to the user the dialog was opened for.
    // The callback returns whether the reset was stored.
    const QString id = m_itemId;
    // The old password is neither known nor needed: the server keeps hashes only.
    ShowChangePasswordDialog(this, 0, secFocused(grid_main_items, QStringLiteral("USER_USERNAME")), QString(), false,
                             [this, id](const QString &, const QString &, const QString &newPassword) {
                                 return RunProc(QStringLiteral("resetZSmPassword"),
                                                {{QStringLiteral("aUserUID"), id.toInt()},
                                                 {QStringLiteral("aNewPassword"), newPassword}});
                             });
}

// Arranges the analysis columns for the chosen item of the box. It first undoes the former choice,
// then applies the new one, so the result does not depend on what was chosen before.
void Tfrm_security_main::ApplyAnalysisGrouping(int item)
{
    TZcxGridDBTableView *g = tv_users_allfunc;
    auto column = [g](const char *field) { return g->ColumnByFieldName(QString::fromLatin1(field)); };
    TZcxGridDBColumn *forbidden = column("FORBIDDEN"), *counter = column("COUNTER"), *name = column("FUNCTION_NAME"),
                     *source = column("GROUP_NAME"), *calculated = column("FUNCTION_NAME_CALCULATED");
    // An index of -1 takes a column out of the grouping. A group left over from the former choice
    // would otherwise become a further level of the new one.
    for (TZcxGridDBColumn *c : {forbidden, counter, name, source, calculated}) {
        c->SetGroupIndex(-1);
        c->SetSortOrder(qiro::grid::SortOrder::None);
    }
    counter->SetVisible(true);
    source->SetVisible(true);
    name->SetVisible(true);
    calculated->SetVisible(false);
    source->SetWidth(220);
    name->SetWidth(240);
    name->SetSortOrder(qiro::grid::SortOrder::Ascending);
    switch (item) {
    case 1: // by elementary right (its name, count and prohibition)
        // The group row bears the calculated name, so the columns for the name and the count are
        // hidden and the source gets their room, 460 instead of 220.
        calculated->SetGroupIndex(0);
        for (TZcxGridDBColumn *c : {counter, name, calculated})
            c->SetVisible(false);
        name->SetSortOrder(qiro::grid::SortOrder::None);
        calculated->SetSortOrder(qiro::grid::SortOrder::Ascending);
        source->SetWidth(460);
        break;
    case 2: // by how often a right occurs, then by the right
        // Two levels: the rights that occur equally often stand together, and under each count the
        // single rights by name. What is left in the rows is mainly the source of the right.
        counter->SetGroupIndex(0);
        name->SetGroupIndex(1);
        counter->SetVisible(false);
        name->SetVisible(false);
        name->SetSortOrder(qiro::grid::SortOrder::None);
        calculated->SetSortOrder(qiro::grid::SortOrder::Ascending);
        source->SetWidth(460);
        break;
    case 3: // by source
        // The grid shows the source as the group, so its own column is hidden and the name is
        // widened from 240 to 460. The name keeps the ascending order set above, so rights are in
        // order within each source.
        source->SetGroupIndex(0);
        source->SetVisible(false);
        name->SetWidth(460);
        break;
    case 4: // by prohibition
        forbidden->SetGroupIndex(0);
        name->SetWidth(460);
        break;
    default:
        break;
    }
    g->FullCollapse();
    // The first call comes while the page is still being built; then, and while another tab is in
    // front, the focus is left alone.
    if (isVisible() && pctrl_items_connect->currentWidget() == tsAnalysis)
        g->setFocus();
}

// Reads the rights page in front for the focused user: one query for the resultant rights, four
// for the analysis. The changes made on the analysis page end here, so the user's rights and the
// three free lists are refreshed together. Nothing is done outside the users view or without a
// user.
void Tfrm_security_main::LoadUserRights()
{
    if (m_view != Users || m_itemId.isEmpty())
        return;
    // Shared by all five queries; secOpen binds to each the values its text names. The user id is
    // converted to a number here so that it is bound as one.
    const QList<QPair<QString, QVariant>> params{
        {QStringLiteral("pusr_id"), m_itemId.toInt()},
        {QStringLiteral("plang_id"), LanguageId()},
        {QStringLiteral("pforbidstr"), GetLangText(-30077, QStringLiteral("Tiltott"))},
        {QStringLiteral("groupnonexistsstr"), GetLangText(-30071, QStringLiteral("Elemi jog"))}};
    try {
        QStringList sql;
        if (pctrl_items_connect->currentWidget() == tsResultantRights) {
            SqlEffectiveRights(sql);
            secKeepRow(tv_user_resultant_rights, [&] { secOpen(m_effective.get(), sql, params); });
            return;
        }
        // Reloading moves the free lists' focus: the list the user made active stays so.
        TZcxGridDBTableView *active = m_activeFree;
        // A scope guard, so that the active list is put back on an exception too. Without it the
        // reloads below would leave the last free list active, and "<" would take its row from
        // there.
        const auto keepActive = qScopeGuard([this, active] { m_activeFree = active; });
        SqlUserRightsAnalysis(sql);
        secKeepRow(tv_users_allfunc, [&] { secOpen(m_analysis.get(), sql, params); });
        // The one list is used for each text in turn and is emptied before the next builder gets
        // it.
        sql.clear();
        SqlAnalysisFreeFunctions(sql);
        secKeepRow(tv_users_freefunc, [&] { secOpen(m_freeFunctions.get(), sql, params); });
        sql.clear();
        SqlAnalysisFreeUserGroups(sql);
        secKeepRow(tv_users_freeusersgroup, [&] { secOpen(m_freeGroups.get(), sql, params); });
        sql.clear();
        SqlAnalysisFreeRoles(sql, m_support);
        secKeepRow(tv_users_freefuncgroup, [&] { secOpen(m_freeRoles.get(), sql, params); });
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// Gives the user the selected rows of the active free list, or its focused row when none is
// selected. It stops at the first failure but reloads if at least one row was stored, so that the
// lists show what the server has.
void Tfrm_security_main::AnalysisAdd()
{
    if (!MayEdit() || m_itemId.isEmpty() || !m_activeFree)
        return;
    // For each free list its procedure, the parameter for the row's id and the field the id is
    // read from. With the functions active, a row runs insert_user_function with psm_function_id
    // taken from FUNCTION_ID.
    struct
    {
        TZcxGridDBTableView *grid;
        const char *proc, *param, *field;
    } const lists[] = {{tv_users_freefunc, "insert_user_function", "psm_function_id", "FUNCTION_ID"},
                       {tv_users_freefuncgroup, "insert_user_functiongroup", "psm_functiongroup_id", "FUNCTIONGROUP_ID"},
                       {tv_users_freeusersgroup, "insert_user_usergroup", "psm_usergroup_id", "USERGROUP_ID"}};
    bool written = false;
    for (const auto &l : lists) {
        if (l.grid != m_activeFree)
            continue;
        QList<int> rows = l.grid->SelectedRows();
        if (rows.isEmpty() && l.grid->FocusedRowIndex() >= 0)
            rows << l.grid->FocusedRowIndex();
        for (int row : rows) {
            const QString id = secValue(l.grid, row, QString::fromLatin1(l.field));
            if (id.isEmpty())
                continue;
            if (!RunProc(QString::fromLatin1(l.proc),
                         {{QString::fromLatin1(l.param), id}, {QStringLiteral("psm_user_id"), m_itemId.toInt()}}))
                break;
            written = true;
        }
    }
    if (written)
        LoadUserRights();
}

// Takes away the link the focused row comes from, which may be wider than the one right in the
// row. For a right held through a group, the user leaves the group and loses what else it gave.
// Group rows of the grid hold no link and are passed over, and an unknown type changes nothing.
void Tfrm_security_main::AnalysisRemove()
{
    const int row = tv_users_allfunc->FocusedRowIndex();
    if (!MayEdit() || m_itemId.isEmpty() || row < 0 || tv_users_allfunc->IsGroupRow(row))
        return;
    const QString type = secValue(tv_users_allfunc, row, QStringLiteral("RELATION_TYPE"));
    // GROUP_ID is the id of the source, whatever its kind: a function for F and DF, a role for FG
    // and DFG, a user group for the rest.
    const QString group = secValue(tv_users_allfunc, row, QStringLiteral("GROUP_ID"));
    const QPair<QString, QVariant> user{QStringLiteral("psm_user_id"), m_itemId.toInt()};
    bool written = false;
    if (type == QLatin1String("F"))
        written = RunProc(QStringLiteral("delete_user_function"), {user, {QStringLiteral("psm_function_id"), group}});
    else if (type == QLatin1String("DF"))
        written = RunProc(QStringLiteral("delete_user_function_d"), {user, {QStringLiteral("psm_function_id"), group}});
    else if (type == QLatin1String("FG") || type == QLatin1String("DFG"))
        written = RunProc(QStringLiteral("delete_user_functiongroup"),
                          {user, {QStringLiteral("psm_functiongroup_id"), group}});
    else if (type == QLatin1String("UG") || type == QLatin1String("UGFG") || type == QLatin1String("DUG"))
        written = RunProc(QStringLiteral("delete_user_usergroup"), {user, {QStringLiteral("psm_usergroup_id"), group}});
    if (written)
        LoadUserRights();
}

void Tfrm_security_main::AnalysisRemoveAll()
{
    if (!MayEdit() || m_itemId.isEmpty())
        return;
    // Three procedures, one for each kind of link: user groups, roles, direct functions. The loop
    // ends at the first failure, but the reload below runs in any case, since the earlier ones may
    // already have been stored.
    for (const char *proc : {"del_all_user_usergroup_by_u", "del_all_user_fgroup_by_u", "del_all_user_function_by_u"})
        if (!RunProc(QString::fromLatin1(proc), {{QStringLiteral("psm_user_id"), m_itemId.toInt()}}))
            break;
    LoadUserRights();
}

// Prohibits or releases the right in one row. It collects the row's data, lets
// AnalysisProhibitAction decide, and carries that out, with a question first where more than this
// one function of this one user is touched.
void Tfrm_security_main::AnalysisProhibit()
{
    if (!MayEdit() || m_itemId.isEmpty())
        return;
    const QList<int> selected = tv_users_allfunc->SelectedRows();
    // Works on exactly one row: the selected one, or the focused one when none is selected. Two or
    // more selected rows give -1 and end the method, because a question about a group or role
    // could not be asked for several at once.
    const int row = selected.size() == 1 ? selected.first() : (selected.isEmpty() ? tv_users_allfunc->FocusedRowIndex() : -1);
    if (row < 0 || selected.size() > 1 || tv_users_allfunc->IsGroupRow(row))
        return;
    const QString type = secValue(tv_users_allfunc, row, QStringLiteral("RELATION_TYPE"));
    // An empty cell converts to 0, which the decision takes as "not prohibited".
    const int v = secValue(tv_users_allfunc, row, QStringLiteral("FORBIDDEN_VALUE")).toInt();
    const QString function = secValue(tv_users_allfunc, row, QStringLiteral("FUNCTION_CODE"));
    const QString group = secValue(tv_users_allfunc, row, QStringLiteral("GROUP_ID"));
    const QString groupName = secValue(tv_users_allfunc, row, QStringLiteral("GROUP_NAME"));
    const QPair<QString, QVariant> user{QStringLiteral("psm_user_id"), m_itemId.toInt()};
    // The function id is passed in because it stands in different fields: a direct link has it in
    // GROUP_ID, a right that comes through a role or group in FUNCTION_CODE.
    auto invertFunction = [&](const QString &f) {
        return RunProc(QStringLiteral("inverz_zsm_user_function"), {user, {QStringLiteral("psm_function_id"), f}});
    };
    // Prohibits one function for this user alone, although it comes through a role or a group: the
    // user first gets a direct link to it, and this link is then inverted. If the link cannot be
    // stored, there is nothing to invert and the second step is left out.
    auto grantThenProhibit = [&] {
        if (RunProc(QStringLiteral("insert_user_function"), {user, {QStringLiteral("psm_function_id"), function}}))
            invertFunction(function);
    };
    // Inverts the link between the group and the function, so it reaches each member of the group.
    // Both directions use it, the release as well as the prohibition.
    auto releaseForGroup = [&] {
        RunProc(QStringLiteral("inverz_usergroup_function"),
                {{QStringLiteral("psm_function_id"), function}, {QStringLiteral("psm_usergroup_id"), group}});
    };
    switch (AnalysisProhibitAction(type, v)) {
    case AnalysisAction::Nothing:
        return;
    case AnalysisAction::InvertUserFunction:
        invertFunction(group);
        break;
    case AnalysisAction::InvertUserRole:
        RunProc(QStringLiteral("inverz_zsm_user_functiongroup"), {user, {QStringLiteral("psm_functiongroup_id"), group}});
        break;
    // The way back from grantThenProhibit: the direct link is inverted first and then removed, so
    // the user is left with the right as the role or group gives it. The link is removed only if
    // the inversion succeeded.
    case AnalysisAction::InvertFunctionDropDirect:
        if (invertFunction(function))
            RunProc(QStringLiteral("delete_user_function"), {user, {QStringLiteral("psm_function_id"), function}});
        break;
    case AnalysisAction::MessageGroupProhibition:
        AppMessageDlgByID(-30063, mtInformation, mbOK,
                          QStringLiteral("A tiltás letiltott felhasználó csoport miatt van, itt nem oldható fel"));
        return;
    case AnalysisAction::MessageRoleProhibition:
        AppMessageDlgByID(-30069, mtInformation, mbOK,
                          QStringLiteral("A tiltás letiltott szerepkör miatt van, itt nem oldható fel"));
        return;
    // Yes inverts the user's link to the whole role, No prohibits just this function for the user,
    // and Cancel leaves without a change or a reload.
    case AnalysisAction::AskWholeRole: {
        const int answer = AppMessageDlgByID(-30062, mtConfirmation, mbYes | mbNo | mbCancel,
                                             QStringLiteral("A teljes csoportot le akarja tiltani?"));
        if (answer == mrYes)
            RunProc(QStringLiteral("inverz_zsm_user_functiongroup"),
                    {user, {QStringLiteral("psm_functiongroup_id"), group}});
        else if (answer == mrNo)
            grantThenProhibit();
        else
            return;
        break;
    }
    // Releasing the function for the group changes the rights of all its members, so the group is
    // named in the question, and any answer but Yes changes nothing.
    case AnalysisAction::AskReleaseForGroup:
        if (AppMessageDlg(FormatB(GetLangText(-30064, QStringLiteral("A tiltás feloldása minden azon ügyintézőre "
                                                                     "érvényes lesz, aki az alább felsorolt csoportba "
                                                                     "tartozik. Folytatja?: %b%b%s.")),
                                  {groupName}),
                          mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        releaseForGroup();
        break;
    // The first question settles whom the prohibition is for. Yes, the group, leads to a second
    // one that names the group, because other users are affected; No prohibits it for this user
    // alone; Cancel ends the method.
    case AnalysisAction::AskProhibitForGroup: {
        const int answer = AppMessageDlgByID(-30066, mtConfirmation, mbYes | mbNo | mbCancel,
                                             QStringLiteral("A tiltás a felhasználó csoportra vonatkozzon?"));
        if (answer == mrYes) {
            if (AppMessageDlg(FormatB(GetLangText(-30067, QStringLiteral("Az elem tiltása minden azon ügyintézőre "
                                                                         "érvényes lesz, aki az alább felsorolt "
                                                                         "csoportba tartozik. Folytatja?: %b%b%s.")),
                                      {groupName}),
                              mtConfirmation, mbYes | mbNo) != mrYes)
                return;
            releaseForGroup();
        } else if (answer == mrNo) {
            grantThenProhibit();
        } else {
            return;
        }
        break;
    }
    }
    // Reached by the branches that called the server, also when a call failed; those that only
    // showed a message or were cancelled have returned already.
    LoadUserRights();
}

// --- link pages -------------------------------------------------------------------

TLinkPage::TLinkPage(Tfrm_security_main *manager, int kind) : QWidget(manager), m_manager(manager), m_kind(kind)
{
    const char *names[] = {"users", "usergroup", "funcgroup", "items"};
    const QString n = QString::fromLatin1(names[kind]);
    setObjectName(QStringLiteral("ts_") + n);
    m_connected = std::make_unique<TZRpcClientDBQuery>();
    m_free = std::make_unique<TZRpcClientDBQuery>();
    Tdata_mod *dm = Tdata_mod::Instance();
    for (TZRpcClientDBQuery *q : {m_connected.get(), m_free.get()})
        q->SetSession(dm ? dm->GetAppSession() : nullptr);
    m_connectedSource = std::make_unique<TDataSource>();
    m_connectedSource->SetDataSet(m_connected.get());
    m_freeSource = std::make_unique<TDataSource>();
    m_freeSource->SetDataSet(m_free.get());
    const char *kinds[] = {"felhasználók", "felhasználó csoportok", "szerepkörök", "funkciók"};
    gb_connected = new QGroupBox(QStringLiteral("Kapcsolt ") + QString::fromUtf8(kinds[kind]), this);
    gb_connected->setObjectName(QStringLiteral("gb_connected"));
    gb_free = new QGroupBox(QStringLiteral("Szabad ") + QString::fromUtf8(kinds[kind]), this);
    gb_free->setObjectName(QStringLiteral("gb_free"));
    tv_connected =
        secGrid(gb_connected, "tv_connected", m_connectedSource.get(), {{"STAT", "Tiltás"}, {"COL1", "Megnevezés"}});
    // A free function with service functions is marked in its own column.
    tv_free = kind == 3 ? secGrid(gb_free, "tv_free", m_freeSource.get(), {{"COL1", "Megnevezés"}, {"DATA_DB", ""}})
                        : secGrid(gb_free, "tv_free", m_freeSource.get(), {{"COL1", "Megnevezés"}});
    for (QGroupBox *box : {gb_connected, gb_free}) {
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->addWidget(box == gb_connected ? tv_connected : tv_free);
    }
    tv_connected->SetMultiSelect(true);
    tv_free->SetMultiSelect(true);
    // The prohibition column is a picture: a stop sign on a prohibited link, nothing on a
    // granted one.
    tv_connected->OnCellImage = [this](int row, int column) {
        // The grid asks for each cell, so columns other than STAT are answered with a null icon. A
        // granted link gets a transparent picture instead, which is not null, so the STAT cells
        // have a picture in both cases.
        const TZcxGridDBColumn *c = tv_connected->GetColumn(column);
        if (!c || c->FieldName().compare(QLatin1String("STAT"), Qt::CaseInsensitive) != 0)
            return QIcon();
        if (secValue(tv_connected, row, QStringLiteral("STAT")) == QLatin1String("-"))
            return QApplication::style()->standardIcon(QStyle::SP_DialogCancelButton);
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        return QIcon(blank);
    };
    btn_choi = secButton(this, "btn_choi", 0, "<");
    btn_allchoi = secButton(this, "btn_allchoi", 0, "<<");
    btn_choi_undo = secButton(this, "btn_choi_undo", 0, ">");
    btn_choi_allundo = secButton(this, "btn_choi_allundo", 0, ">>");
    btn_tilt = secButton(this, "btn_tilt", 0, "T&iltás");
    connect(btn_choi, &QPushButton::clicked, this, [this] { Link(false); });
    connect(btn_allchoi, &QPushButton::clicked, this, [this] { Link(true); });
    connect(btn_choi_undo, &QPushButton::clicked, this, [this] { Unlink(false); });
    connect(btn_choi_allundo, &QPushButton::clicked, this, [this] { Unlink(true); });
    connect(btn_tilt, &QPushButton::clicked, this, [this] { Prohibit(); });
    // A double click does what the arrow button does, and only while this button is visible, so
    // the rule for the page and view from the table holds for the mouse too.
    connect(tv_free, &QAbstractItemView::doubleClicked, this, [this] {
        if (btn_choi->isVisible())
            Link(false);
    });
    connect(tv_connected, &QAbstractItemView::doubleClicked, this, [this] {
        if (btn_choi_undo->isVisible())
            Unlink(false);
    });
    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    for (TZButton *b : {btn_choi, btn_allchoi, btn_choi_undo, btn_choi_allundo, btn_tilt})
        moves->addWidget(b);
    moves->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(gb_connected, 1);
    layout->addLayout(moves);
    layout->addWidget(gb_free, 1);
}

TLinkPage::~TLinkPage() = default;

// Prepares the page for a view: buttons, query texts, first load. Each call sets everything anew,
// because the same page shows different tables under different views.
void TLinkPage::Open(int view)
{
    m_view = view;
    const LinkDispatch &d = LinkDispatchFor(m_kind, view);
    for (TZButton *b : {btn_choi, btn_allchoi, btn_choi_undo, btn_choi_allundo})
        b->setVisible(d.moveButtons);
    btn_tilt->setVisible(d.prohibitButton);
    // Emptied before the table entry is examined: for a pair without queries the page then shows
    // nothing, and Reload, which goes by the empty text, does nothing either.
    m_connected->Close();
    m_free->Close();
    m_connected->SetSql({});
    m_free->SetSql({});
    if (!d.connected)
        return;
    // The support flag governs both the support and the hidden entries. Inactive users follow the
    // box among the user filters, also while another view hides that box.
    ListFlags flags;
    flags.showSupport = m_manager->SupportOperator();
    flags.showHidden = m_manager->SupportOperator();
    flags.showInactive = m_manager->chkShowInactiveUsers->isChecked();
    QStringList connected, free;
    d.connected(connected, flags);
    d.free(free, flags);
    m_connected->SetSql(connected);
    m_free->SetSql(free);
    Reload();
    // A newly opened page starts at its top. A later Reload keeps the row instead, so that one can
    // go on linking from the same place.
    if (tv_connected->RowCount() > 0)
        tv_connected->SetFocusedRowIndex(0);
    if (tv_free->RowCount() > 0)
        tv_free->SetFocusedRowIndex(0);
}

// Reads both grids again for the current item, with the text Open has set. It runs after each
// change of links and when another item gets the focus while the page is in front.
void TLinkPage::Reload()
{
    if (m_connected->Sql().isEmpty())
        return;
    const QString item = m_manager->CurrentItemId();
    // Users have numeric ids, the other kinds text ids, and secOpen picks the bound type from the
    // variant. For the user "42" the number 42 is bound; for a role its id goes as text. With no
    // item the value is 0 or an empty text.
    const QVariant main = m_manager->CurrentView() == Users ? QVariant(item.toInt()) : QVariant(item);
    QList<QPair<QString, QVariant>> params{{QStringLiteral("pmain_id"), main}};
    if (m_kind != Users)
        params.append({QStringLiteral("plang_id"), m_manager->LanguageId()});
    try {
        secKeepRow(tv_connected, [&] { secOpen(m_connected.get(), m_connected->Sql(), params); });
        secKeepRow(tv_free, [&] { secOpen(m_free.get(), m_free->Sql(), params); });
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(m_manager, e);
    }
}

// The ids of the selected rows, or of the focused one when none is selected; rows without an id
// are left out. They are gathered before the first write, so the caller does not depend on row
// numbers while it works.
QStringList TLinkPage::selectedIds(TZcxGridDBTableView *grid, const QString &field) const
{
    QList<int> rows = grid->SelectedRows();
    if (rows.isEmpty() && grid->FocusedRowIndex() >= 0)
        rows << grid->FocusedRowIndex();
    QStringList ids;
    for (int row : rows) {
        const QString id = secValue(grid, row, field);
        if (!id.isEmpty())
            ids << id;
    }
    return ids;
}

namespace {

// Turns an id into the type its parameter needs: a number for psm_user_id, text for the others.
// RunProc binds by that type, so psm_user_id with "42" goes as the number 42 and psm_function_id
// with the same text would go as text.
QVariant secTyped(const char *param, const QString &id)
{
    return qstrcmp(param, "psm_user_id") == 0 ? QVariant(id.toInt()) : QVariant(id);
}

// Two functions that are not meant to be held together. pairRefused blocks granting one to a user
// who has the other, and warnPairedFunctions reports a user who has both.
const QString pairFirst = QStringLiteral("9f8d6dcf-1bc0-f34e-e050-030a28124cb6");
const QString pairSecond = QStringLiteral("9f8d6dcf-1bc1-f34e-e050-030a28124cb6");

} // namespace

namespace {

// Asks the server whether the user has the function; an output above 0 means yes. Unlike RunProc
// it lets exceptions pass, because false would be read as "does not have it". Its callers run
// inside a try block.
bool SecUserHasFunction(int userId, const QString &functionId)
{
    TZRpcClientDBStoredProc sp;
    sp.SetSession(Tdata_mod::Instance()->GetAppSession());
    sp.SetStoredProcName(QStringLiteral("ZSM_Core_Pck.getUserRight"));
    sp.ParamByName(QStringLiteral("aFunctionUID")) = {QStringLiteral("aFunctionUID"), ftString,
                                                      qiro::ParamType::Input, functionId};
    sp.ParamByName(QStringLiteral("aUserUID")) = {QStringLiteral("aUserUID"), ftInteger,
                                                  qiro::ParamType::Input, userId};
    sp.ParamByName(QStringLiteral("aHasRight")) = {QStringLiteral("aHasRight"), ftInteger, qiro::ParamType::Output, {}};
    sp.ExecProc();
    return sp.ParamByName(QStringLiteral("aHasRight")).value.toInt() > 0;
}

// The name of a function in the given language, for messages. Errors pass on as above.
QString SecFunctionName(const QString &functionId, int languageId)
{
    TZRpcClientDBStoredProc name;
    name.SetSession(Tdata_mod::Instance()->GetAppSession());
    name.SetStoredProcName(QStringLiteral("ZSM_Core_Pck.get_function_name"));
    name.ParamByName(QStringLiteral("pfunction_guid")) = {QStringLiteral("pfunction_guid"), ftString,
                                                          qiro::ParamType::Input, functionId};
    name.ParamByName(QStringLiteral("plang_id")) = {QStringLiteral("plang_id"), ftInteger,
                                                    qiro::ParamType::Input, languageId};
    name.ParamByName(QStringLiteral("result")) = {QStringLiteral("result"), ftString, qiro::ParamType::Output, {}};
    name.ExecProc();
    return name.ParamByName(QStringLiteral("result")).value.toString();
}

} // namespace

// Tells whether linking this function has to be refused, and says why to the operator. It applies
// to the functions page under a user and to no other pair.
bool TLinkPage::pairRefused(const QString &functionId)
{
    if (m_kind != Functions || m_view != Users)
        return false;
    // Finds the partner of the function, ignoring the case of the ids. For a function outside the
    // pair it stays empty, and the method ends without a call to the server, which matters because
    // move asks for each row.
    const QString other = functionId.compare(pairFirst, Qt::CaseInsensitive) == 0    ? pairSecond
                          : functionId.compare(pairSecond, Qt::CaseInsensitive) == 0 ? pairFirst
                                                                                     : QString();
    if (other.isEmpty() || !SecUserHasFunction(m_manager->CurrentItemId().toInt(), other))
        return false;
    AppMessageDlg(
        FormatB(GetLangText(1013109, QStringLiteral("A funkció nem kapcsolható a %s ügyintézőhöz, mert a "
                                                    "\"%s\" jogosultsággal rendelkezik")),
                {secFocused(m_manager->grid_main_items, QStringLiteral("USER_DISPLAYNAME")),
                 SecFunctionName(other, m_manager->LanguageId())}),
        mtInformation, mbOK);
    return true;
}

void Tfrm_security_main::warnPairedFunctions()
{
    // The second function already covers the first: holding both is a slip of whoever
    // granted them.
    const int user = m_itemId.toInt();
    // The conditions stand in order of cost: no call without a user, and a second one only if the
    // user has the first function. ItemFocused runs this for each user that gets the focus, so
    // most of the time it should cost one call at the most.
    if (user <= 0 || !SecUserHasFunction(user, pairFirst) || !SecUserHasFunction(user, pairSecond))
        return;
    AppMessageDlg(
        FormatB(GetLangText(1013110, QStringLiteral("\"%s\" ügyintézőnek feleslegesen adták meg a \"%s\" "
                                                    "jogosultságot, mert a \"%s\" jogosultsággal is "
                                                    "rendelkezik.")),
                {secFocused(grid_main_items, QStringLiteral("USER_USERNAME")),
                 SecFunctionName(pairFirst, LanguageId()), SecFunctionName(pairSecond, LanguageId())}),
        mtInformation, mbOK);
}

void TLinkPage::Link(bool all)
{
    move(true, all);
}

void TLinkPage::Unlink(bool all)
{
    move(false, all);
}

// Links or unlinks rows for the current item, in one direction or the other by the flag link.
// Names, parameters and the right to do so come from the table entry for this page and view.
void TLinkPage::move(bool link, bool all)
{
    const LinkDispatch &d = LinkDispatchFor(m_kind, m_view);
    if (!m_manager->MayEdit() || m_manager->CurrentItemId().isEmpty())
        return;
    // For functions and roles, which cannot be linked to each other here, the operator is told so.
    // The refusal is tested before the link name, which these entries lack, because that test
    // would end the method without a word.
    if (d.refusal) {
        AppMessageDlgByID(d.refusalId, mtInformation, mbOK, QString::fromUtf8(d.refusal));
        return;
    }
    if (!d.link)
        return;
    const QString item = m_manager->CurrentItemId();
    if (all) {
        // For "all" the server does the work in one call that needs the item alone: for a user's
        // functions ins_all_user_function_by_u or del_all_user_function_by_u. The lists are read
        // again whatever the result.
        m_manager->RunProc(QString::fromLatin1(link ? "ins_all_" : "del_all_") + QString::fromLatin1(d.linkAll),
                           {{QString::fromLatin1(d.itemParam), secTyped(d.itemParam, item)}});
        Reload();
        return;
    }
    // Linking takes rows from the free list and their id from NOT_CONNECT_ID, unlinking from the
    // connected list and CONNECT_ID. A list that is closed or empty has nothing to move.
    TZRpcClientDBQuery *list = link ? m_free.get() : m_connected.get();
    TZcxGridDBTableView *grid = link ? tv_free : tv_connected;
    if (!list->Active() || list->IsEmpty())
        return;
    grid->setFocus();
    try {
        for (const QString &id : selectedIds(grid, link ? QStringLiteral("NOT_CONNECT_ID") : QStringLiteral("CONNECT_ID"))) {
            if (link && pairRefused(id))
                return;
            if (!m_manager->RunProc(QString::fromLatin1(link ? "insert_" : "delete_") + QString::fromLatin1(d.link),
                                    {{QString::fromLatin1(d.rowParam), secTyped(d.rowParam, id)},
                                     {QString::fromLatin1(d.itemParam), secTyped(d.itemParam, item)}}))
                return;
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(m_manager, e);
        return;
    }
    Reload();
}

// Inverts the prohibition of the focused linked row; a wider selection is not taken into account.
// The procedure gets just the two ids and no wanted state, so the same button prohibits and
// releases. The reload then shows or removes the stop sign.
void TLinkPage::Prohibit()
{
    const LinkDispatch &d = LinkDispatchFor(m_kind, m_view);
    const QString row = secFocused(tv_connected, QStringLiteral("CONNECT_ID"));
    if (!m_connected->Active() || row.isEmpty() || m_manager->CurrentItemId().isEmpty() || !m_manager->MayEdit() ||
        !d.invert)
        return;
    const QString item = m_manager->CurrentItemId();
    m_manager->RunProc(QString::fromLatin1(d.invert), {{QString::fromLatin1(d.itemParam), secTyped(d.itemParam, item)},
                                                       {QString::fromLatin1(d.rowParam), secTyped(d.rowParam, row)}});
    Reload();
}

// --- opening and the dialogs -------------------------------------------------------

void ShowSecurityManager(QWidget *owner, const QString &languageShortName, bool, bool viewOnly)
{
    // Has to come before the window is made: its lists, names and the language number are read
    // with this language.
    if (TdmSecurity *security = dmSecurity())
        security->SetSecurityLanguage(languageShortName);
    // The constructor already loads the users, which can take a while, hence the wait cursor
    // around it. It is taken off before ShowModal, where the operator works with the window.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Tfrm_security_main form(owner ? owner : QApplication::activeWindow(), viewOnly);
    QApplication::restoreOverrideCursor();
    form.ShowModal();
}

namespace {

// A small edit dialog of the manager: labelled edits and OK/Cancel.
class TSecurityEditDialog : public TZForm
{
public:
    // Connects Cancel only. OK is left to the function that makes the dialog, because each has its
    // own fields to check and closes the dialog itself once the data are stored.
    TSecurityEditDialog(QWidget *owner, const QString &name, const QString &caption) : TZForm(owner)
    {
        SetName(name);
        setWindowTitle(caption);
        m_form = new QFormLayout;
        btn_OK = secButton(this, "btn_OK", -30033, "&Rendben");
        btn_OK->setDefault(true);
        Btn_cancel = secButton(this, "Btn_cancel", -30034, "&Mégsem");
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(btn_OK);
        buttons->addWidget(Btn_cancel);
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(m_form);
        layout->addLayout(buttons);
        connect(Btn_cancel, &QPushButton::clicked, this, [this] { reject(); });
    }
    // Adds one labelled row. The limit is set before the text, so a longer value is cut to it when
    // it is filled in. The label is remembered by edit, so that required and taken can name the
    // field in their messages.
    TZEdit *addEdit(const char *name, const QString &label, int maxLength, const QString &text)
    {
        auto *e = new TZEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maxLength);
        e->setText(text);
        m_form->addRow(label, e);
        m_labels.insert(e, label);
        return e;
    }
    // "%s required!" with the field's label when the trimmed text is empty.
    bool required(TZEdit *e)
    {
        if (!e->text().trimmed().isEmpty())
            return true;
        // The "&" that marks a shortcut key in a label is removed for the message. The focus goes
        // to the field in question, and the caller stops on false.
        AppMessageDlg(FormatB(GetLangText(-30089, QStringLiteral("%s required!")),
                              {QString(m_labels.value(e)).remove(u'&')}),
                      mtWarning, mbOK);
        e->setFocus();
        return false;
    }
    // The message for a value that another row has already; like required it leads the operator
    // back to the field, but the caller has to stop by itself.
    void taken(TZEdit *e)
    {
        AppMessageDlg(FormatB(GetLangText(-30107, QStringLiteral("Van már ilyen adat: %s - %s!")),
                              {QString(m_labels.value(e)).remove(u'&'), e->text().trimmed()}),
                      mtWarning, mbOK);
        e->setFocus();
    }
    // The id of another row whose column equals the value, empty when none.
    // Runs a ZSM_Core_Pck procedure with text parameters; errors pass on.
    static void write(const QString &procedure, const QList<QPair<QString, QString>> &params)
    {
        // Binds all values as text and catches nothing: the OK handlers catch the error, show it
        // over the dialog and leave it open with what was typed. RunProc would show it and return
        // false instead.
        TZRpcClientDBStoredProc sp;
        sp.SetSession(Tdata_mod::Instance()->GetAppSession());
        sp.SetStoredProcName(QStringLiteral("ZSM_Core_Pck.") + procedure);
        for (const auto &[name, value] : params)
            sp.ParamByName(name) = {name, ftString, qiro::ParamType::Input, value};
        sp.ExecProc();
    }
    // Looks for a row other than ownId with the same value, ignoring case, and returns its id or
    // an empty text. For a record being edited its own row does not count as a duplicate: with
    // ownId "12" and row 12 as the only match the result is empty. With an empty ownId any match
    // counts. Table and column names are put into the text and must be constants of the program;
    // the value itself is bound as a parameter.
    QString otherId(const QString &table, const QString &idColumn, const QString &column, const QString &value,
                    const QString &ownId)
    {
        TZRpcClientDBQuery q;
        q.SetSession(Tdata_mod::Instance()->GetAppSession());
        q.SetSql({QStringLiteral("select %1 from %2 where upper(%3) = upper(:pvalue)").arg(idColumn, table, column)});
        q.ParamByName(QStringLiteral("pvalue"))->value = value;
        q.ParamByName(QStringLiteral("pvalue"))->dataType = ftString;
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const QString id = q.Fields(0)->AsString();
            if (id != ownId)
                return id;
        }
        return QString();
    }

    TZButton *btn_OK = nullptr;
    TZButton *Btn_cancel = nullptr;

private:
    QFormLayout *m_form = nullptr;
    QHash<TZEdit *, QString> m_labels;
};

} // namespace

// Edits a user, or makes a new one when id is empty. It returns true only after the data were
// stored, and id then holds the user's id; after Cancel it is unchanged. The handler may refer to
// the local variables, because the dialog is modal and ends before they do.
bool ShowUserDialog(QWidget *owner, QString &id, const QString &login, const QString &email, const QString &displayName)
{
    TSecurityEditDialog dialog(owner, QStringLiteral("Frm_security_user"),
                               GetLangText(-30036, QStringLiteral("Felhasználói adat karbantartás")));
    TZEdit *ebUserName = dialog.addEdit("ebUserName", QStringLiteral("Bejelentkezési név"), 50, login);
    TZEdit *ebUserDisplayName = dialog.addEdit("ebUserDisplayName", QStringLiteral("Teljes név"), 70, displayName);
    TZEdit *ebUserEmail = dialog.addEdit("ebUserEmail", QStringLiteral("E-mail cím"), 255, email);
    QObject::connect(dialog.btn_OK, &QPushButton::clicked, &dialog, [&] {
        if (!dialog.required(ebUserDisplayName) || !dialog.required(ebUserName))
            return;
        // Blanks around the login name are trimmed away and do no harm; one inside it is refused.
        if (ebUserName->text().trimmed().contains(u' ')) {
            AppMessageDlgByID(1013275, mtWarning, mbOK,
                              QStringLiteral("A bejelentkezési név nem tartalmazhat betüközt."));
            ebUserName->setFocus();
            return;
        }
        try {
            // The login name must be unique, without regard to case. The user's own id is passed
            // along, so saving without changing the name is no conflict.
            if (!dialog.otherId(QStringLiteral("zsm_user"), QStringLiteral("user_id"), QStringLiteral("user_username"),
                                ebUserName->text().trimmed(), id)
                     .isEmpty()) {
                dialog.taken(ebUserName);
                return;
            }
            // A new user gets a fresh id in a variable of its own; the caller's id is not touched
            // before the write has succeeded.
            QString uid = id;
            if (uid.isEmpty() && dmSecurity())
                uid = dmSecurity()->NewGuid();
            TSecurityEditDialog::write(QStringLiteral("writeZSmUser"), {{QStringLiteral("aUserUID"), uid},
                                                        {QStringLiteral("aUserName"), ebUserName->text().trimmed()},
                                                        {QStringLiteral("aPassword"), QString()},
                                                        {QStringLiteral("aDisplayName"),
                                                         ebUserDisplayName->text().trimmed()},
                                                        {QStringLiteral("aEmail"), ebUserEmail->text().trimmed()}});
            // The server numbers new accounts: the saved user is found by its login name.
            id = dialog.otherId(QStringLiteral("zsm_user"), QStringLiteral("user_id"), QStringLiteral("user_username"),
                                ebUserName->text().trimmed(), QString());
        } catch (const Exception &e) {
            // The dialog stays open after an error, so the operator can correct the fields and
            // press OK again.
            TZAppEventsList::HandleException(&dialog, e);
            return;
        }
        dialog.accept();
    });
    return dialog.ShowModal() == QDialog::Accepted;
}

// The same for a user group: true means stored, with the group's id in id. The name is needed, the
// code and the memo may be left empty.
bool ShowUserGroupDialog(QWidget *owner, QString &id, const QString &code, const QString &languageShortName,
                         const QString &memo, const QString &name)
{
    TSecurityEditDialog dialog(owner, QStringLiteral("Frm_security_usergroup"),
                               GetLangText(-30035, QStringLiteral("Felhasználói csoport karbantartás")));
    TZEdit *ebUserGroupName = dialog.addEdit("ebUserGroupName", QStringLiteral("Megnevezés"), 255, name);
    TZEdit *ebUserGroupMemo = dialog.addEdit("ebUserGroupMemo", QStringLiteral("Megjegyzés"), 255, memo);
    TZEdit *ebUserGroupCode = dialog.addEdit("ebUserGroupCode", QStringLiteral("Egyedi azonosító kód"), 255, code);
    QObject::connect(dialog.btn_OK, &QPushButton::clicked, &dialog, [&] {
        if (!dialog.required(ebUserGroupName))
            return;
        try {
            const QString codeText = ebUserGroupCode->text().trimmed();
            // An empty code is not checked, since several groups may go without one. A given code
            // must be unique, as the name below must be.
            if (!codeText.isEmpty() &&
                !dialog.otherId(QStringLiteral("zsm_usergroup"), QStringLiteral("usergroup_id"),
                                QStringLiteral("usergroup_code"), codeText, id)
                     .isEmpty()) {
                dialog.taken(ebUserGroupCode);
                return;
            }
            if (!dialog.otherId(QStringLiteral("zsm_usergroup"), QStringLiteral("usergroup_id"),
                                QStringLiteral("usergroup_name"), ebUserGroupName->text().trimmed(), id)
                     .isEmpty()) {
                dialog.taken(ebUserGroupName);
                return;
            }
            QString uid = id;
            if (uid.isEmpty() && dmSecurity())
                uid = dmSecurity()->NewGuid();
            // An empty memo is stored as the group's name, so it appears as the memo when the
            // group is opened again.
            const QString memoText = ebUserGroupMemo->text().trimmed().isEmpty() ? ebUserGroupName->text().trimmed()
                                                                                 : ebUserGroupMemo->text().trimmed();
            TSecurityEditDialog::write(QStringLiteral("writeZSmUserGroup"), {{QStringLiteral("aUserGroupUID"), uid},
                                                        {QStringLiteral("aUserGroupCode"), codeText},
                                                        {QStringLiteral("aUserGroupName"),
                                                         ebUserGroupName->text().trimmed()},
                                                        {QStringLiteral("aUserGroupMemo"), memoText},
                                                        {QStringLiteral("aLanguageISOCode"), languageShortName}});
            // Unlike a user, a group is taken to keep the id sent with it, so no second search is
            // needed and the caller can focus the new row with it.
            id = uid;
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(&dialog, e);
            return;
        }
        dialog.accept();
    });
    return dialog.ShowModal() == QDialog::Accepted;
}
