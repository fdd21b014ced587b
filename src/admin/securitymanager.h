#pragma once
// The security manager: users, user groups, roles and functions, the granted and
// prohibited links between them, a user's effective rights and where each comes from.
// Every change is a server procedure that checks the operator's right itself; the
// window's view-only mode only spares the operator the refusals.

#include "controls/zform.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QAction;
class QCheckBox;
class QColor;
class QGroupBox;
class QMenuBar;
class QComboBox;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class TDataSource;
class TZButton;
class TZDBLookupComboBox;
class TZEdit;
class TZRpcClientDBDataset;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

namespace qiro::security {

// The views of the manager and the kinds of the link pages.
enum Kind { Users = 0, UserGroups = 1, Roles = 2, Functions = 3 };

// What one link page does in one view: its lists, its procedures and their parameters
// (the row's id goes to rowParam, the current item's to itemParam), or the refusal
// text when the two kinds cannot be linked.
struct LinkDispatch
{
    int page = -1;
    int view = -1;
    void (*connected)(QStringList &, const struct ListFlags &) = nullptr;
    void (*free)(QStringList &, const struct ListFlags &) = nullptr;
    bool moveButtons = false;
    bool prohibitButton = false;
    const char *link = nullptr; // insert_<link> / delete_<link>
    const char *rowParam = nullptr;
    const char *itemParam = nullptr;
    const char *linkAll = nullptr; // ins_all_<linkAll> / del_all_<linkAll>, with itemParam
    const char *invert = nullptr;  // with itemParam and rowParam
    int refusalId = 0;
    const char *refusal = nullptr;
};

// The dispatch of a page in a view; page == view gives an empty entry (the page is hidden).
const LinkDispatch &LinkDispatchFor(int page, int view);

// What "T&iltás" on the analysis page does with a row.
enum class AnalysisAction {
    Nothing,
    InvertUserFunction,         // inverz_zsm_user_function (user, the row's source)
    InvertUserRole,             // inverz_zsm_user_functiongroup (user, source)
    InvertFunctionDropDirect,   // inverz_zsm_user_function (user, function) then delete_user_function
    MessageGroupProhibition,    // text -30063
    AskWholeRole,               // text -30062, Yes/No/Cancel
    AskReleaseForGroup,         // text -30064, Yes: inverz_usergroup_function
    MessageRoleProhibition,     // text -30069
    AskProhibitForGroup,        // text -30066, then -30067
};
AnalysisAction AnalysisProhibitAction(const QString &relationType, int forbiddenValue);

// The colours of an analysis row by its source: functions light red (selected red with
// black text), roles light green (selected lime), user groups light yellow (selected
// yellow); other rows keep the grid's colours.
void AnalysisRowColours(const QString &relationType, bool selected, QColor &textColor, QColor &brushColor);

} // namespace qiro::security

class TLinkPage;

class Tfrm_security_main : public TZForm
{
    Q_OBJECT
public:
    Tfrm_security_main(QWidget *owner, bool viewOnly);
    ~Tfrm_security_main() override;

    QRadioButton *rbtnUser = nullptr;
    QRadioButton *rbtnUserGroup = nullptr;
    QRadioButton *rbtnFunctionGroup = nullptr;
    QRadioButton *rbtnFunction = nullptr;
    TZButton *btnExit = nullptr;
    // "Program" (Kilépés), "Nézetek" (the four views, the current one checked),
    // "Beállítások" (Adatok frissítése) and "Súgó".
    QMenuBar *mmnZSM = nullptr;
    QAction *miExit = nullptr;
    QAction *miViews[4] = {};
    QAction *miRefresh = nullptr;
    QAction *miHelp = nullptr;
    TZcxGridDBTableView *grid_main_items = nullptr;
    TZButton *btnHeadInsert = nullptr;
    TZButton *btnHeadUpdate = nullptr;
    TZButton *btnHeadDelete = nullptr;
    TZButton *btnHeadInactivate = nullptr;
    TZButton *btnHeadChangePassword = nullptr;
    TZButton *b_export = nullptr;
    TZButton *b_import = nullptr;
    TZButton *b_export_permissions = nullptr;
    QWidget *p_user_filters = nullptr;
    TZDBLookupComboBox *dbcmb_search_custype = nullptr;
    TZDBLookupComboBox *dbc_site = nullptr;
    TZEdit *e_searchname = nullptr;
    QCheckBox *cb_substring_search = nullptr;
    QCheckBox *chkShowInactiveUsers = nullptr;
    QCheckBox *chkShowDeletedUsers = nullptr;
    QCheckBox *chk_only_users = nullptr;
    TZButton *btn_search = nullptr;
    QTabWidget *pctrl_items_connect = nullptr;
    QLabel *lblDetails = nullptr;
    TLinkPage *linkPages[4] = {};
    QWidget *tsResultantRights = nullptr;
    TZcxGridDBTableView *tv_user_resultant_rights = nullptr;
    QWidget *tsAnalysis = nullptr;
    TZcxGridDBTableView *tv_users_allfunc = nullptr;
    TZcxGridDBTableView *tv_users_freefunc = nullptr;
    TZcxGridDBTableView *tv_users_freeusersgroup = nullptr;
    TZcxGridDBTableView *tv_users_freefuncgroup = nullptr;
    TZButton *btn_tiltas = nullptr;
    TZButton *btn_oneuser_choi = nullptr;
    TZButton *btn_oneuser_choi_undo = nullptr;
    TZButton *btn_oneuser_choi_allundo = nullptr;
    QComboBox *chb_eredojog_tipus = nullptr;
    TZButton *btn_expand_all = nullptr;
    TZButton *btn_collapse_all = nullptr;

    int CurrentView() const { return m_view; }
    QString CurrentItemId() const { return m_itemId; }
    bool ViewOnly() const { return m_viewOnly; }
    bool SupportOperator() const { return m_support; }

    // Applies a view: its list reloaded, its pages shown.
    void ApplyView(int view);
    // The user list by the filters (SecurityInterface.refreshUser), the focused user kept,
    // or else the row it stood on.
    void LoadUsers();
    void LoadUsers(const QString &keepId, int keepRow);
    // Focuses the row of the master list whose ID is id; when none, the row given (the
    // last when the list is shorter).
    bool FocusItem(const QString &id, int fallbackRow = 0);
    void ItemFocused();
    // A user holding both functions of the pair that one of them covers is told so.
    void warnPairedFunctions();
    void HeadInsert(bool modify);
    void HeadDelete();
    void HeadInactivate();
    // An administrator's reset of the focused user's password: the new one is typed
    // twice and sent once; the user must change it at the next login.
    void HeadChangePassword();
    // The analysis grid's grouping (the items of chb_eredojog_tipus).
    void ApplyAnalysisGrouping(int item);
    // Reloads the effective rights and the analysis lists of the current user.
    void LoadUserRights();
    // The analysis page's "<" (active free list), ">" and ">>".
    void AnalysisAdd();
    void AnalysisRemove();
    void AnalysisRemoveAll();
    void AnalysisProhibit();
    // Runs a ZSM_Core_Pck procedure with text/number parameters; false after an error
    // (shown).
    bool RunProc(const QString &name, const QList<QPair<QString, QVariant>> &params);
    // Whether a write may run: not in view-only mode.
    bool MayEdit() const { return !m_viewOnly; }
    int LanguageId() const;

    TZRpcClientDBDataset *UserList() const { return m_users.get(); }
    // The filter document of the last user list load (a named-value document).
    QVariant LastFilter() const { return m_lastFilter; }
    TZRpcClientDBQuery *ItemList(int view) const;

private:
    void buildAnalysisPage();
    void updatePages();
    TZRpcClientDBDataset *currentList() const;

    std::unique_ptr<TZRpcClientDBDataset> m_users;
    std::unique_ptr<TZRpcClientDBQuery> m_lists[3]; // user groups, roles, functions
    std::unique_ptr<TDataSource> m_sources[4];
    std::unique_ptr<TZRpcClientDBQuery> m_effective, m_analysis, m_freeFunctions, m_freeGroups, m_freeRoles;
    std::unique_ptr<TDataSource> m_effectiveSource, m_analysisSource, m_freeFunctionsSource, m_freeGroupsSource,
        m_freeRolesSource;
    TZcxGridDBTableView *m_activeFree = nullptr;
    int m_view = -1;
    QString m_itemId;
    QVariant m_lastFilter;
    bool m_viewOnly = false;
    bool m_support = false;
    bool m_loading = false;
};

// One link page: the items linked to the current item and the free ones.
class TLinkPage : public QWidget
{
    Q_OBJECT
public:
    TLinkPage(Tfrm_security_main *manager, int kind);
    ~TLinkPage() override;

    TZcxGridDBTableView *tv_connected = nullptr;
    TZcxGridDBTableView *tv_free = nullptr;
    // "Kapcsolt …" and "Szabad …" of the page's kind.
    QGroupBox *gb_connected = nullptr;
    QGroupBox *gb_free = nullptr;
    TZButton *btn_choi = nullptr;
    TZButton *btn_allchoi = nullptr;
    TZButton *btn_choi_undo = nullptr;
    TZButton *btn_choi_allundo = nullptr;
    TZButton *btn_tilt = nullptr;

    int Kind() const { return m_kind; }
    // Builds the page's lists for the view and opens them for the current item.
    void Open(int view);
    void Reload();
    void Link(bool all);
    void Unlink(bool all);
    void Prohibit();

private:
    void move(bool link, bool all);
    QStringList selectedIds(TZcxGridDBTableView *grid, const QString &field) const;
    bool pairRefused(const QString &functionId);

    Tfrm_security_main *m_manager;
    int m_kind;
    int m_view = -1;
    std::unique_ptr<TZRpcClientDBQuery> m_connected, m_free;
    std::unique_ptr<TDataSource> m_connectedSource, m_freeSource;
};

// Opens the manager (the main menu's "Jogosultságok szerkesztése").
void ShowSecurityManager(QWidget *owner, const QString &languageShortName, bool multiSite, bool viewOnly);

// The user dialog; true on OK, id then the saved user's id.
bool ShowUserDialog(QWidget *owner, QString &id, const QString &login, const QString &email,
                    const QString &displayName);
// The user-group dialog; true on OK, id then the saved group's id.
bool ShowUserGroupDialog(QWidget *owner, QString &id, const QString &code, const QString &languageShortName,
                         const QString &memo, const QString &name);
