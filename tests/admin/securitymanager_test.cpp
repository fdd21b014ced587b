// The security manager over the reference server: every list its SQL builders make
// runs on the server, the link pages' dispatch and refusals, rights given through a
// user group and prohibited, the effective rights shown, the user and user-group
// dialogs, and the view-only mode.

#include "chooserfixture.h"
#include "../vehiclesales/waitwindowwatch.h"
#include "widgets/screenfit.h"

#include "admin/permissionexport.h"
#include "admin/securitymanager.h"
#include "controls/zbuttons.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "framework/ui/changepasswordform.h"
#include "controls/zstdctrls.h"
#include "framework/debugger.h"
#include "rpc/rpcdataset.h"
#include "shell/securitysql.h"

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QPalette>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QComboBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>

using namespace choosertest;
using namespace qiro::security;

namespace {

// Returns the shown texts of one field in row order. An unknown field gives an empty list, the
// same as an empty grid. Lists read from the same grid without a reload between them match by
// index, which the tests use to look up one column by another.
QStringList gridColumn(TZcxGridDBTableView *grid, const QString &field)
{
    QStringList out;
    TZcxGridDBColumn *c = grid->ColumnByFieldName(field);
    for (int row = 0; c && row < grid->RowCount(); ++row)
        out << grid->CellText(row, c->Index());
    return out;
}

// Row -1, the value for no focused row, and an unknown field both give an empty text instead of
// reaching into the grid.
QString secValueForTest(TZcxGridDBTableView *grid, int row, const QString &field)
{
    TZcxGridDBColumn *c = grid->ColumnByFieldName(field);
    return c && row >= 0 ? grid->CellText(row, c->Index()) : QString();
}

// Focuses the grid row whose column shows text; false when none does.
bool focusRow(TZcxGridDBTableView *grid, const QString &field, const QString &text)
{
    // The text must match a whole cell, and the first matching row is taken.
    const QStringList texts = gridColumn(grid, field);
    const int row = texts.indexOf(text);
    if (row < 0)
        return false;
    grid->SetFocusedRowIndex(row);
    // The link buttons work on the selected rows, so a selection left from an earlier step would
    // be linked along with the row meant here.
    grid->ClearSelection();
    return true;
}

// Fixture for the window over a logged-in session. Tests log in first and then open the window.
// What the window sends is inspected with takeSent and paramsOf, what it shows as messages with
// dialogs, and what was stored with serverColumn.
class SecurityManagerTest : public ChooserSessionTest
{
protected:
    // Reads the first column of a query through a client of its own, so a check sees what the
    // server has stored and not what the window's session holds. The login is an EXPECT because a
    // fatal assertion cannot stand in a function that returns a value.
    QStringList serverColumn(const QString &sql)
    {
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login());
        QStringList out;
        for (const QJsonValue &row :
             admin.query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray())
            out << row.toArray().at(0).toVariant().toString();
        return out;
    }
    // Shows the window and waits until it is exposed, since the tests go on to click its buttons
    // and ask whether they are visible. The caller owns the window, and it goes away at the end of
    // the test.
    std::unique_ptr<Tfrm_security_main> open(bool viewOnly = false)
    {
        auto w = std::make_unique<Tfrm_security_main>(nullptr, viewOnly);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
};

// The user filters, the buttons and the link pages beside the list fit a small screen,
// also for support, who has the permission data buttons as well.
TEST_F(SecurityManagerTest, FitsASmallScreen)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    auto w = open();
    // The check returns a description of what does not fit, so an empty text means that everything
    // does.
    EXPECT_EQ(qiro::test::SmallScreenOverflow(w.get()), QString());
    // Both buttons are shown by hand, so the fullest layout is measured whatever the login would
    // show by itself.
    w->b_export->show();
    w->b_import->show();
    EXPECT_EQ(qiro::test::SmallScreenOverflow(w.get()), QString()) << "with the permission data buttons";
}

// Runs every connected and free list builder of the table against the server, then checks the
// content of one list and the switch for the hidden role. A wrong column or table name in a
// builder shows up as an exception on Open.
TEST_F(SecurityManagerTest, EveryListTheBuildersMakeRunsOnTheServer)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    using Builder = void (*)(QStringList &, const ListFlags &);
    // The name is more than a label: its beginning decides below which id column the list must
    // have. The value's type counts as well, an int for a user and a text for a function, role or
    // user group.
    const struct
    {
        const char *name;
        Builder builder;
        QVariant main;
    } lists[] = {
        {"ConnectedUsersOfFunction", SqlConnectedUsersOfFunction, "part_inf"},
        {"FreeUsersForFunction", SqlFreeUsersForFunction, "part_inf"},
        {"ConnectedUsersOfRole", SqlConnectedUsersOfRole, "2b7e1a40-0000-4000-8000-000000000003"},
        {"FreeUsersForRole", SqlFreeUsersForRole, "2b7e1a40-0000-4000-8000-000000000003"},
        {"ConnectedUsersOfUserGroup", SqlConnectedUsersOfUserGroup, "5d0c3e10-0000-4000-8000-000000000002"},
        {"FreeUsersForUserGroup", SqlFreeUsersForUserGroup, "5d0c3e10-0000-4000-8000-000000000002"},
        {"ConnectedUserGroupsOfFunction", SqlConnectedUserGroupsOfFunction, "inv_edit"},
        {"FreeUserGroupsForFunction", SqlFreeUserGroupsForFunction, "inv_edit"},
        {"ConnectedUserGroupsOfRole", SqlConnectedUserGroupsOfRole, "2b7e1a40-0000-4000-8000-000000000003"},
        {"FreeUserGroupsForRole", SqlFreeUserGroupsForRole, "2b7e1a40-0000-4000-8000-000000000003"},
        {"ConnectedUserGroupsOfUser", SqlConnectedUserGroupsOfUser, 3},
        {"FreeUserGroupsForUser", SqlFreeUserGroupsForUser, 3},
        {"ConnectedFunctionsOfRole", SqlConnectedFunctionsOfRole, "2b7e1a40-0000-4000-8000-000000000003"},
        {"FreeFunctionsForRole", SqlFreeFunctionsForRole, "2b7e1a40-0000-4000-8000-000000000003"},
        {"ConnectedFunctionsOfUserGroup", SqlConnectedFunctionsOfUserGroup, "5d0c3e10-0000-4000-8000-000000000001"},
        {"FreeFunctionsForUserGroup", SqlFreeFunctionsForUserGroup, "5d0c3e10-0000-4000-8000-000000000001"},
        {"ConnectedFunctionsOfUser", SqlConnectedFunctionsOfUser, 2},
        {"FreeFunctionsForUser", SqlFreeFunctionsForUser, 2},
        {"ConnectedRolesOfFunction", SqlConnectedRolesOfFunction, "customer_view"},
        {"FreeRolesForFunction", SqlFreeRolesForFunction, "customer_view"},
        {"ConnectedRolesOfUserGroup", SqlConnectedRolesOfUserGroup, "5d0c3e10-0000-4000-8000-000000000002"},
        {"FreeRolesForUserGroup", SqlFreeRolesForUserGroup, "5d0c3e10-0000-4000-8000-000000000002"},
        {"ConnectedRolesOfUser", SqlConnectedRolesOfUser, 3},
        {"FreeRolesForUser", SqlFreeRolesForUser, 3},
    };
    for (const auto &l : lists) {
        SCOPED_TRACE(l.name);
        QStringList sql;
        l.builder(sql, ListFlags());
        TZRpcClientDBQuery q;
        q.SetSession(session.get());
        q.SetSql(sql);
        q.ParamByName(QStringLiteral("pmain_id"))->value = l.main;
        // The type follows the value in the table: 3 is sent as an integer, "part_inf" as a
        // string.
        q.ParamByName(QStringLiteral("pmain_id"))->dataType = l.main.typeId() == QMetaType::Int ? ftInteger : ftString;
        // Not every list depends on the language, so the parameter is set only where the SQL text
        // has it.
        if (sql.join(u' ').contains(QLatin1String(":plang_id"))) {
            q.ParamByName(QStringLiteral("plang_id"))->value = 1;
            q.ParamByName(QStringLiteral("plang_id"))->dataType = ftInteger;
        }
        EXPECT_NO_THROW(q.Open());
        // The two sorts of list name their id column differently: CONNECT_ID for what is already
        // linked, NOT_CONNECT_ID for what can still be linked.
        const bool connected = QString::fromLatin1(l.name).startsWith(QLatin1String("Connected"));
        EXPECT_TRUE(q.FindField(QStringLiteral("COL1")) != nullptr);
        EXPECT_TRUE(q.FindField(connected ? QStringLiteral("CONNECT_ID") : QStringLiteral("NOT_CONNECT_ID")) != nullptr);
    }
    // The connected functions of kissa: her direct ones, granted (the deals' reservations she
    // views among them, since the register holds that right).
    QStringList sql;
    SqlConnectedFunctionsOfUser(sql, ListFlags());
    TZRpcClientDBQuery q;
    q.SetSession(session.get());
    q.SetSql(sql);
    q.ParamByName(QStringLiteral("pmain_id"))->value = 2;
    q.ParamByName(QStringLiteral("plang_id"))->value = 1;
    q.Open();
    QStringList rows;
    // The link's state is put before the function id, so one comparison covers both. "+" is a
    // grant, and a prohibited function would appear with "-".
    for (q.First(); !q.Eof(); q.Next())
        rows << q.FieldByName(QStringLiteral("STAT"))->AsString() + q.FieldByName(QStringLiteral("CONNECT_ID"))->AsString();
    // Sorting here makes the comparison independent of the order the list is shown in. The sort is
    // by character code, so the id beginning with a capital W comes before the lower-case ones.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"+W-INV_TYPE_eloleg", "+account_mod_customer", "+account_mod_supplier", "+account_query_customer",
                                  "+account_query_customer_all", "+account_query_supplier",
                                  "+account_query_supplier_all", "+car_params_view", "+comp_letter_edit", "+comp_letter_view",
                                  "+coupon_view", "+cus_params_view", "+discounts_read", "+docketing_edit",
                                  "+docketing_view", "+func_print_templates_edit", "+func_print_templates_view",
                                  "+inv_edit", "+inv_storno", "+modify_system_brand", "+ncar_func_reserving_view", "+part_inf", "+prefix_view", "+sync_select", "+ucar_func_create",
                                  "+ucar_func_edit", "+ucar_func_read"}));
    // The hidden role only with showHidden.
    for (const bool hidden : {false, true}) {
        TZRpcClientDBQuery roles;
        roles.SetSession(session.get());
        roles.SetSql(SqlLoadFunctionGroups(false, hidden, QStringLiteral("HU")));
        roles.Open();
        // Locate must find the role exactly when hidden roles were asked for, so the flag itself
        // is the expected value.
        EXPECT_EQ(roles.Locate(QStringLiteral("ID"), QString::fromLatin1(HiddenRoleId), 0), hidden);
    }
}

TEST_F(SecurityManagerTest, TheProhibitDecisionTable)
{
    // The type and the number choose the action together. "FG" alone has four outcomes here: 0
    // asks about the whole role, 1 inverts the function and drops the direct link, 2 inverts the
    // user's role and 4 shows a message. An unknown type such as "X" does nothing.
    const struct
    {
        const char *type;
        int v;
        AnalysisAction action;
    } cases[] = {
        {"F", 0, AnalysisAction::InvertUserFunction},         {"DF", 7, AnalysisAction::InvertUserFunction},
        {"F", 2, AnalysisAction::Nothing},                    {"F", 4, AnalysisAction::Nothing},
        {"FG", 2, AnalysisAction::InvertUserRole},            {"DFG", 6, AnalysisAction::InvertUserRole},
        {"FG", 1, AnalysisAction::InvertFunctionDropDirect}, {"FG", 4, AnalysisAction::MessageGroupProhibition},
        {"FG", 0, AnalysisAction::AskWholeRole},              {"UG", 5, AnalysisAction::AskReleaseForGroup},
        {"UGFG", 3, AnalysisAction::InvertFunctionDropDirect}, {"DUG", 2, AnalysisAction::MessageRoleProhibition},
        {"UG", 0, AnalysisAction::AskProhibitForGroup},       {"DUGFG", 0, AnalysisAction::Nothing},
        {"X", 1, AnalysisAction::Nothing},
    };
    for (const auto &c : cases) {
        // Names the pair in a failure, for example "FG 4", because many rows of the table share
        // the same type.
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.v));
        EXPECT_EQ(AnalysisProhibitAction(QString::fromLatin1(c.type), c.v), c.action);
    }
}

// A developer's run under a debugger keeps the text of each master list's query in the
// temporary folder; any other run writes nothing.
TEST(SecurityDebugSql, TheQueryTextGoesToTheTemporaryFolderOnlyUnderADebugger)
{
    // The file name is built from the system's temporary folder, so TMPDIR is pointed at a folder
    // of this test. Nothing is then written to or removed from the real one.
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // An unset variable gives a null array and an empty one does not. The end of the test uses the
    // difference to decide between removing the variable and setting it back.
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const struct
    {
        // The name is made as qry, owner, name and the extension. A name that already ends in
        // .sql, in either letter case, gets no second one: "q.SQL" stays as it is.
        const char *owner, *name, *file;
    } names[] = {
        {"dmSecurity", "mdUserGroup", "qry.dmSecurity.mdUserGroup.sql"},
        {"dmSecurity", "list.sql", "qry.dmSecurity.list.sql"},
        {"frm_security_main", "q.SQL", "qry.frm_security_main.q.SQL"},
    };
    for (const auto &n : names)
        EXPECT_EQ(qiro::security::DebugSqlFileName(QLatin1String(n.owner), QLatin1String(n.name)),
                  QDir(temp.path()).filePath(QLatin1String(n.file)));
    const QStringList sql = qiro::security::SqlLoadUserGroups(false, QStringLiteral("HU"));
    const QString path = qiro::security::DebugSqlFileName(QStringLiteral("dmSecurity"), QStringLiteral("mdUserGroup"));
    // Writing the file is separate from the question whether it should be written: this function
    // writes with or without a debugger, while DebugWriteSql below decides.
    ASSERT_TRUE(qiro::security::WriteDebugSqlFile(path, sql));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // One list entry per line, with a line end after the last one as well.
    EXPECT_EQ(QString::fromUtf8(written.readAll()), sql.join(u'\n') + u'\n');
    written.close();
    // The missing folder is not created; the failure comes back as false.
    EXPECT_FALSE(qiro::security::WriteDebugSqlFile(temp.filePath(QStringLiteral("no/such/folder/q.sql")), sql));
    // The file written above must go first, or its presence below would say nothing about
    // DebugWriteSql.
    QFile::remove(path);
    qiro::security::DebugWriteSql(sql, QStringLiteral("dmSecurity"), QStringLiteral("mdUserGroup"));
    // The expectation follows the way the test itself is being run, so it holds both under a
    // debugger and without one.
    EXPECT_EQ(QFile::exists(path), qiro::IsDebuggerAttached()) << "written exactly under a debugger";
    if (previous.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previous);
}

TEST(SecurityAnalysisColours, RowsTakeTheColourOfTheirSource)
{
    // An invalid QColor stands for a colour the function leaves alone. The prohibited variants
    // share the colour family of their source, and the three types that come through a user group
    // are all yellow. The selected "DF" row is the one that expects a text colour too, black on
    // red.
    const struct
    {
        const char *type;
        bool selected;
        QColor brush, text;
    } cases[] = {
        {"F", false, QColor(255, 206, 206), QColor()},     {"DF", true, QColor(Qt::red), QColor(Qt::black)},
        {"FG", false, QColor(205, 255, 205), QColor()},    {"DFG", true, QColor(0, 255, 0), QColor()},
        {"UG", false, QColor(255, 255, 176), QColor()},    {"DUGFG", true, QColor(Qt::yellow), QColor()},
        {"UGFG", false, QColor(255, 255, 176), QColor()},  {"X", false, QColor(), QColor()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.selected ? " selected" : ""));
        // Both start invalid for every row, so a colour set for one case cannot pass for the
        // result of the next.
        QColor text, brush;
        AnalysisRowColours(QString::fromLatin1(c.type), c.selected, text, brush);
        EXPECT_EQ(brush, c.brush);
        EXPECT_EQ(text, c.text);
    }
}

// Follows one function through the window: granted to a user group, reaching user 2 through
// membership, shown as effective, prohibited for her directly, and finally listed in the analysis
// with both sources. Each part relies on the links made before it.
TEST_F(SecurityManagerTest, RightsThroughAGroupProhibitedAndShownAsEffective)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    auto w = open();
    for (TZButton *b : {w->btnHeadInsert, w->btnHeadUpdate, w->btnHeadDelete, w->btnHeadInactivate})
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
    // Other areas' demo users may stand in the list too; these three are this test's.
    const QStringList mine{"Administrator", "Kiss Anna", "Nagy Béla"};
    QStringList shown = gridColumn(w->grid_main_items, QStringLiteral("USER_DISPLAYNAME"));
    // Removing the others keeps the order of the rest, so the comparison also checks how the list
    // is sorted.
    shown.removeIf([&mine](const QString &n) { return !mine.contains(n); });
    EXPECT_EQ(shown, mine);

    // The user groups view: Kiss Anna joins the cashiers (who hold inv_edit and, for
    // this test, the worker register).
    QTest::mouseClick(w->rbtnUserGroup, Qt::LeftButton);
    ASSERT_EQ(w->CurrentView(), UserGroups);
    ASSERT_TRUE(focusRow(w->grid_main_items, QStringLiteral("NAME"), QStringLiteral("Pénztárosok")));
    // The link pages show the links of the focused head item, so the new focus is taken over
    // before a page is used.
    w->ItemFocused();
    // The pages are indexed by the kind of thing they link, and the same page object serves
    // whichever view is chosen. That is why this pointer is used again later in the users view.
    TLinkPage *functions = w->linkPages[Functions];
    w->pctrl_items_connect->setCurrentWidget(functions);
    ASSERT_TRUE(focusRow(functions->tv_free, QStringLiteral("COL1"), QStringLiteral("Dolgozók / Felhasználók szerkesztése")));
    QTest::mouseClick(functions->btn_choi, Qt::LeftButton);
    EXPECT_TRUE(gridColumn(functions->tv_connected, QStringLiteral("COL1"))
                    .contains(QStringLiteral("Dolgozók / Felhasználók szerkesztése")));
    TLinkPage *users = w->linkPages[Users];
    w->pctrl_items_connect->setCurrentWidget(users);
    // The connected functions were dealt with first; now the same group receives its member, which
    // is what carries the function to user 2.
    ASSERT_TRUE(focusRow(users->tv_free, QStringLiteral("COL1"), QStringLiteral("Kiss Anna")));
    QTest::mouseClick(users->btn_choi, Qt::LeftButton);
    EXPECT_EQ(gridColumn(users->tv_connected, QStringLiteral("COL1")), QStringList{"Kiss Anna"});
    EXPECT_EQ(serverColumn(QStringLiteral("select count(*) from zsm_effective_right where user_id = 2 and "
                                          "function_id = 'EMPLOYERS'")),
              QStringList{"1"});

    // Her effective rights in the users view.
    QTest::mouseClick(w->rbtnUser, Qt::LeftButton);
    ASSERT_TRUE(focusRow(w->grid_main_items, QStringLiteral("USER_DISPLAYNAME"), QStringLiteral("Kiss Anna")));
    w->ItemFocused();
    w->pctrl_items_connect->setCurrentWidget(w->tsResultantRights);
    const QStringList names = gridColumn(w->tv_user_resultant_rights, QStringLiteral("FUNCTION_NAME"));
    const QStringList values = gridColumn(w->tv_user_resultant_rights, QStringLiteral("RIGHT_VALUE"));
    // Names and values were read from the same grid and are matched by position. If the name is
    // missing, indexOf gives -1 and value returns an empty text, so the check fails without
    // reading outside the list.
    EXPECT_EQ(values.value(names.indexOf(QStringLiteral("Dolgozók / Felhasználók szerkesztése"))), QStringLiteral("Y"));
    // The list also holds functions the user does not have, marked "N".
    EXPECT_EQ(values.value(names.indexOf(QStringLiteral("Jogosultságok szerkesztése"))), QStringLiteral("N"));

    // Prohibited for her on the functions page (after a link, then "T&iltás").
    w->pctrl_items_connect->setCurrentWidget(functions);
    // The function is still in the free list although she has it through the group, because this
    // page is about direct links.
    ASSERT_TRUE(focusRow(functions->tv_free, QStringLiteral("COL1"), QStringLiteral("Dolgozók / Felhasználók szerkesztése")));
    QTest::mouseClick(functions->btn_choi, Qt::LeftButton);
    // The new link has moved to the other list, so the row is looked up there before its picture
    // and state are examined.
    ASSERT_TRUE(focusRow(functions->tv_connected, QStringLiteral("COL1"), QStringLiteral("Dolgozók / Felhasználók szerkesztése")));
    // The prohibition column shows a picture for a prohibited link and nothing for a granted one.
    ASSERT_TRUE(functions->tv_connected->OnCellImage);
    const int statColumn = functions->tv_connected->ColumnByFieldName(QStringLiteral("STAT"))->Index();
    // A granted link also gets an icon, but a fully transparent one, so testing for a null icon is
    // not enough. The 16 by 16 picture is searched for one pixel that is not transparent. The row
    // is the focused one, so the right row must have the focus before each use.
    const auto statPicture = [&] {
        const QIcon icon =
            functions->tv_connected->OnCellImage(functions->tv_connected->FocusedRowIndex(), statColumn);
        EXPECT_FALSE(icon.isNull());
        const QImage image = icon.pixmap(16, 16).toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    return true;
        return false;
    };
    EXPECT_FALSE(statPicture());
    QTest::mouseClick(functions->btn_tilt, Qt::LeftButton);
    // The row is focused again after the change, since the picture check reads whichever row has
    // the focus.
    ASSERT_TRUE(focusRow(functions->tv_connected, QStringLiteral("COL1"), QStringLiteral("Dolgozók / Felhasználók szerkesztése")));
    EXPECT_TRUE(statPicture());
    const QStringList stats = gridColumn(functions->tv_connected, QStringLiteral("STAT"));
    const QStringList linked = gridColumn(functions->tv_connected, QStringLiteral("COL1"));
    // "-" marks a prohibited link, the counterpart of "+" for a grant.
    EXPECT_EQ(stats.value(linked.indexOf(QStringLiteral("Dolgozók / Felhasználók szerkesztése"))), QStringLiteral("-"));
    w->pctrl_items_connect->setCurrentWidget(w->tsResultantRights);
    const QStringList after = gridColumn(w->tv_user_resultant_rights, QStringLiteral("RIGHT_VALUE"));
    // The names come from the earlier reading of this grid, so this relies on the rows keeping
    // their order. The value turns from "Y" to "N" although the group still grants the function.
    EXPECT_EQ(after.value(names.indexOf(QStringLiteral("Dolgozók / Felhasználók szerkesztése"))), QStringLiteral("N"));

    // The analysis shows the two sources of it, the group's granted and her prohibition.
    w->pctrl_items_connect->setCurrentWidget(w->tsAnalysis);
    w->chb_eredojog_tipus->setCurrentIndex(0); // ungrouped: one row per source
    QStringList sources;
    // Function names and relation types are read without a change between them, so the same index
    // means the same source row.
    const QStringList elementary = gridColumn(w->tv_users_allfunc, QStringLiteral("FUNCTION_NAME"));
    const QStringList types = gridColumn(w->tv_users_allfunc, QStringLiteral("RELATION_TYPE"));
    for (int i = 0; i < elementary.size(); ++i)
        if (elementary[i] == QStringLiteral("Dolgozók / Felhasználók szerkesztése"))
            sources << types[i];
    // Each row in the colour of its source.
    ASSERT_TRUE(w->tv_users_allfunc->OnCustomDrawRow);
    // Rows from a direct grant and from a user group are checked against the colours of the table
    // test above. Rows of other types are drawn too but not compared here.
    for (int i = 0; i < types.size(); ++i) {
        QColor text, brush;
        w->tv_users_allfunc->OnCustomDrawRow(i, false, text, brush);
        if (types[i] == QLatin1String("F")) {
            EXPECT_EQ(brush, QColor(255, 206, 206)) << i;
        } else if (types[i] == QLatin1String("UG")) {
            EXPECT_EQ(brush, QColor(255, 255, 176)) << i;
        }
    }
    sources.sort();
    // "DF" is her direct prohibition and "UG" the group's grant. Both sources stay listed even
    // though the effective result is a refusal.
    EXPECT_EQ(sources, (QStringList{"DF", "UG"}));
}

TEST_F(SecurityManagerTest, RefusedLinksWriteNothingAndViewOnlyChangesNothing)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    auto w = open();
    QTest::mouseClick(w->rbtnFunctionGroup, Qt::LeftButton);
    ASSERT_EQ(w->CurrentView(), Roles);
    TLinkPage *functions = w->linkPages[Functions];
    w->pctrl_items_connect->setCurrentWidget(functions);
    EXPECT_FALSE(functions->btn_choi->isVisible());
    // Empties the record of sent calls, so that what is read after the next step belongs to that
    // step alone.
    takeSent();
    // The button is hidden in this view, so the method is called directly. The refusal has to come
    // from the method itself and not from the missing button.
    functions->Link(false);
    EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1),
              QStringLiteral("Funkciócsoporthoz nem kapcsolható funkció"));
    // The message alone would not prove the refusal; no procedure may have gone to the server
    // either.
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("db.execute_procedure")).isEmpty());

    // Three functions linked to a user: three calls in selection order.
    QTest::mouseClick(w->rbtnUser, Qt::LeftButton);
    ASSERT_TRUE(focusRow(w->grid_main_items, QStringLiteral("USER_DISPLAYNAME"), QStringLiteral("Nagy Béla")));
    w->ItemFocused();
    w->pctrl_items_connect->setCurrentWidget(functions);
    // The three selections below need rows 0 to 2 to exist.
    ASSERT_GE(functions->tv_free->RowCount(), 3);
    takeSent();
    functions->tv_free->ClearSelection();
    // Select adds a row to the selection without replacing it, and Rows extends it across the
    // columns. After the three calls exactly the first three rows are selected, because the
    // selection was cleared before.
    functions->tv_free->selectionModel()->select(functions->tv_free->model()->index(0, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    functions->tv_free->selectionModel()->select(functions->tv_free->model()->index(1, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    functions->tv_free->selectionModel()->select(functions->tv_free->model()->index(2, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mouseClick(functions->btn_choi, Qt::LeftButton);
    int inserts = 0;
    // The procedure name is sent with a prefix, so its end is compared. Other calls, such as those
    // reading the lists again, are passed over.
    for (const Sent &s : takeSent())
        if (s.method == QLatin1String("db.execute_procedure") &&
            s.params.at(0).toString().endsWith(QLatin1String("insert_user_function")))
            ++inserts;
    EXPECT_EQ(inserts, 3);

    // View only: the same operations send nothing.
    auto ro = open(true);
    EXPECT_FALSE(ro->btnHeadInsert->isVisible());
    ASSERT_TRUE(focusRow(ro->grid_main_items, QStringLiteral("USER_DISPLAYNAME"), QStringLiteral("Kiss Anna")));
    ro->ItemFocused();
    ro->pctrl_items_connect->setCurrentWidget(ro->linkPages[Functions]);
    // Focusing the user and choosing the page may send calls of their own, so the record is
    // emptied only after them.
    takeSent();
    ro->linkPages[Functions]->Link(true);
    ro->linkPages[Functions]->Unlink(true);
    // The three operations are called as methods, past any hidden button, so each has to respect
    // the view-only mode by itself.
    ro->AnalysisRemoveAll();
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("db.execute_procedure")).isEmpty());
}

TEST_F(SecurityManagerTest, UserAndUserGroupDialogs)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    auto w = open();
    // A login name another user has is refused in the dialog, then a free one saves.
    OnModal<TZForm> dialog([&](TZForm *d) {
        d->findChild<TZEdit *>(QStringLiteral("ebUserName"))->setText(QStringLiteral("kissa"));
        d->findChild<TZEdit *>(QStringLiteral("ebUserDisplayName"))->setText(QStringLiteral("Fodor Rita"));
        QTest::mouseClick(d->findChild<TZButton *>(QStringLiteral("btn_OK")), Qt::LeftButton);
        // After the refusal the dialog must stay open with what was typed, so the same dialog can
        // be corrected and saved with the second name.
        EXPECT_TRUE(d->isVisible());
        d->findChild<TZEdit *>(QStringLiteral("ebUserName"))->setText(QStringLiteral("fodorr"));
        QTest::mouseClick(d->findChild<TZButton *>(QStringLiteral("btn_OK")), Qt::LeftButton);
    });
    // The click returns only when the modal dialog has closed, so the handler that fills it in has
    // to be set up before the click.
    QTest::mouseClick(w->btnHeadInsert, Qt::LeftButton);
    // The checks inside the handler count only if it ran; this catches the case where no dialog
    // appeared.
    EXPECT_TRUE(dialog.answered());
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Van már ilyen adat: Bejelentkezési név - kissa!")));
    // A refusal of what was typed warns; it is no error of the program.
    for (const auto &shown : dialogs.records())
        if (shown.Message.startsWith(QStringLiteral("Van már ilyen adat"))) {
            EXPECT_EQ(shown.DlgType, mtWarning);
        }
    EXPECT_EQ(serverColumn(QStringLiteral("select user_displayname from zsm_user where user_username = 'fodorr'")),
              QStringList{"Fodor Rita"});
    // The saved user appears in the list without a search by hand, and only once.
    EXPECT_EQ(gridColumn(w->grid_main_items, QStringLiteral("USER_DISPLAYNAME")).count(QStringLiteral("Fodor Rita")), 1);
    // The new account is a worker as well.
    EXPECT_EQ(serverColumn(QStringLiteral("select count(*) from cus_link l, zsm_user u where u.user_username = 'fodorr' "
                                          "and l.cus_link_id = u.user_id")),
              QStringList{"1"});

    // A user group with an empty memo gets its name as memo.
    QTest::mouseClick(w->rbtnUserGroup, Qt::LeftButton);
    OnModal<TZForm> group([&](TZForm *d) {
        d->findChild<TZEdit *>(QStringLiteral("ebUserGroupName"))->setText(QStringLiteral("Raktárosok"));
        QTest::mouseClick(d->findChild<TZButton *>(QStringLiteral("btn_OK")), Qt::LeftButton);
    });
    QTest::mouseClick(w->btnHeadInsert, Qt::LeftButton);
    EXPECT_TRUE(group.answered());
    // The memo was never filled in, so finding the name in that column shows that it was taken
    // over on saving.
    EXPECT_EQ(serverColumn(QStringLiteral("select usergroup_memo from zsm_usergroup where usergroup_name = 'Raktárosok'")),
              QStringList{"Raktárosok"});
    EXPECT_TRUE(gridColumn(w->grid_main_items, QStringLiteral("NAME")).contains(QStringLiteral("Raktárosok")));
}

TEST_F(SecurityManagerTest, UserListFiltersByWorkerGroupAndSite)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    auto w = open();
    // A key of 0 means no filter. The last two fields say whether the key must be in the request
    // at all: with group 21 and site 0 "custype" is sent and "site_id" is left out, not sent as 0.
    const struct
    {
        int group, site;
        QStringList shown;
        bool custypeSent, siteSent;
    } cases[] = {
        {21, 0, {"Kiss Anna"}, true, false},          // Ügyintézők
        {0, 2, {"Administrator", "Nagy Béla"}, false, true},
        {22, 2, {"Nagy Béla"}, true, true},          // Vezetők at the second site
        {0, 0, {"Administrator", "Kiss Anna", "Nagy Béla"}, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << "/" << c.site);
        w->dbcmb_search_custype->SetKeyValue(c.group);
        w->dbc_site->SetKeyValue(c.site);
        // A changed filter empties the list until it is searched again.
        EXPECT_EQ(w->grid_main_items->RowCount(), 0);
        // The request recorded next must come from the search button, so whatever setting the two
        // filters caused is dropped first.
        takeSent();
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        QStringList shown = gridColumn(w->grid_main_items, QStringLiteral("USER_DISPLAYNAME"));
        // Unfiltered, the list holds other areas' demo users as well: this test's three
        // must all be there.
        if (c.group == 0 && c.site == 0)
            shown.removeIf([&c](const QString &n) { return !c.shown.contains(n); });
        EXPECT_EQ(shown, c.shown);
        const QList<QJsonArray> sent = paramsOf(takeSent(), QStringLiteral("SecurityInterface.refreshUser"));
        // One search sends one request, and the rows below read its first parameter, which is the
        // filter object.
        ASSERT_EQ(sent.size(), 1);
        const QJsonObject filter = sent.at(0).at(0).toObject();
        EXPECT_EQ(filter.contains(QStringLiteral("custype")), c.custypeSent);
        EXPECT_EQ(filter.contains(QStringLiteral("site_id")), c.siteSent);
    }
}

// The user list's "Inaktív" and "Törölt" columns show once their filters are searched
// with, and go again when the search is run without them.
TEST_F(SecurityManagerTest, TheInactiveAndDeletedColumnsFollowTheirFilters)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    auto w = open();
    // Three answers instead of two, so that a column that no longer exists is not taken for one
    // that is merely hidden.
    auto shown = [&w](const char *field) {
        TZcxGridDBColumn *c = w->grid_main_items->ColumnByFieldName(QString::fromLatin1(field));
        return c ? (c->Visible() ? QStringLiteral("shown") : QStringLiteral("hidden")) : QStringLiteral("missing");
    };
    EXPECT_EQ(shown("USER_DISABLED_IND"), QStringLiteral("hidden"));
    EXPECT_EQ(shown("USER_DELETED_IND"), QStringLiteral("hidden"));
    // The id column is part of the list but stays hidden, and no filter below concerns it.
    EXPECT_EQ(shown("USER_ID"), QStringLiteral("hidden"));
    // The cases run in the same window one after another, so they test the changes as well: a
    // column appears, stays beside the other, goes again while the other remains, and in the end
    // both are hidden.
    const struct
    {
        bool inactive, deleted;
        const char *inactiveColumn, *deletedColumn;
    } cases[] = {
        {true, false, "shown", "hidden"},
        {true, true, "shown", "shown"},
        {false, true, "hidden", "shown"},
        {false, false, "hidden", "hidden"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.inactive << "/" << c.deleted);
        w->chkShowInactiveUsers->setChecked(c.inactive);
        w->chkShowDeletedUsers->setChecked(c.deleted);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        EXPECT_EQ(shown("USER_DISABLED_IND"), QString::fromLatin1(c.inactiveColumn));
        EXPECT_EQ(shown("USER_DELETED_IND"), QString::fromLatin1(c.deletedColumn));
        // The administrator is neither inactive nor deleted and must remain in the list under each
        // combination, as the filters add users and do not replace the normal ones.
        ASSERT_TRUE(focusRow(w->grid_main_items, QStringLiteral("USER_DISPLAYNAME"), QStringLiteral("Administrator")));
        const int row = w->grid_main_items->FocusedRowIndex();
        // The cell holds "N" for a user who is not deleted, and it can be read even while the
        // column is hidden.
        EXPECT_EQ(w->grid_main_items->CellText(row, w->grid_main_items->ColumnByFieldName(
                                                         QStringLiteral("USER_DELETED_IND"))->Index()),
                  QStringLiteral("N"));
    }
}

// Reading a list again keeps the focused item, and where it has gone, the row it stood on.
TEST_F(SecurityManagerTest, ARefreshKeepsTheFocusedItemOrItsRow)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Set up before the rows are inserted, so they are removed again even when an assertion ends
    // the test early. Deleting ids that are already gone does no harm.
    const auto drop = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from zsm_usergroup where usergroup_id in ('kept-group-1', 'kept-group-2')"));
    });
    // The names put the two groups next to each other in the sorted list. When the first is
    // deleted, the second therefore moves up into its row.
    serverSql(QStringLiteral("insert into zsm_usergroup (usergroup_id, usergroup_code, usergroup_name, usergroup_memo) "
                             "values ('kept-group-1', 'KEPT1', 'ZZZ kept 1', 'x'), "
                             "('kept-group-2', 'KEPT2', 'ZZZ kept 2', 'x')"));
    auto w = open();
    QTest::mouseClick(w->rbtnUserGroup, Qt::LeftButton);
    ASSERT_EQ(w->CurrentView(), 1);
    ASSERT_TRUE(focusRow(w->grid_main_items, QStringLiteral("NAME"), QStringLiteral("ZZZ kept 1")));
    const int row = w->grid_main_items->FocusedRowIndex();
    // The row must not be the first one, otherwise a refresh that simply went back to the top
    // would pass as well.
    ASSERT_GT(row, 0);
    auto focusedName = [&w] {
        return secValueForTest(w->grid_main_items, w->grid_main_items->FocusedRowIndex(), QStringLiteral("NAME"));
    };
    w->miRefresh->trigger();
    EXPECT_EQ(focusedName(), QStringLiteral("ZZZ kept 1"));
    EXPECT_EQ(w->CurrentItemId(), QStringLiteral("kept-group-1"));
    // Deleted behind the window's back, so the refresh finds that the focused item no longer
    // exists.
    serverSql(QStringLiteral("delete from zsm_usergroup where usergroup_id = 'kept-group-1'"));
    w->miRefresh->trigger();
    // With its item gone the focus stays on the row number. That row now holds the second group,
    // which has moved up by one.
    EXPECT_EQ(w->grid_main_items->FocusedRowIndex(), row);
    EXPECT_EQ(focusedName(), QStringLiteral("ZZZ kept 2"));
}

TEST_F(SecurityManagerTest, AnAdministratorResetsAPasswordThatMustBeChanged)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    auto w = open();
    EXPECT_TRUE(w->btnHeadChangePassword->isVisible());
    ASSERT_TRUE(focusRow(w->grid_main_items, QStringLiteral("USER_DISPLAYNAME"), QStringLiteral("Kiss Anna")));
    w->ItemFocused();
    OnModal<TfrmSecurityChangePassword> reset([&](TfrmSecurityChangePassword *d) {
        // An administrator does not know the user's old password, so this use of the dialog must
        // not ask for it.
        EXPECT_FALSE(d->ebOldPassword->isVisible());
        // The server takes no password shorter than its minimum: the dialog says so.
        EXPECT_EQ(d->InfoLabel->text(), QStringLiteral("Minimum password length is 5 characters."));
        QTest::keyClicks(d->ebNewPassword, QStringLiteral("Tavasz2027"));
        QTest::keyClicks(d->ebNewPasswordConfirm, QStringLiteral("Tavasz2027"));
        QTest::mouseClick(d->SaveBtn, Qt::LeftButton);
    });
    takeSent();
    QTest::mouseClick(w->btnHeadChangePassword, Qt::LeftButton);
    ASSERT_TRUE(reset.answered());
    const QList<QJsonArray> calls = paramsOf(takeSent(), QStringLiteral("db.execute_procedure"));
    // Exactly one procedure call for the whole reset, so nothing else is written along with it.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.at(0).at(0).toString().endsWith(QLatin1String("resetZSmPassword")));

    // Only a salted hash is kept, the log says who reset it and shows no password.
    EXPECT_EQ(serverColumn(QStringLiteral("select count(*) from zsm_user u where u.user_username = 'kissa' and "
                                          "exists (select 1 from mixed_log l, tables t where t.table_id = l.table_id "
                                          "and t.table_name = 'USERS' and l.record_id = u.user_id and "
                                          "l.mixlog_chgdata = 'PASSWORD:reset' and l.modify_user_name = 'admin')")),
              QStringList{"1"});
    // The whole log is searched, not just the entries of this user, for the password typed above.
    EXPECT_EQ(serverColumn(QStringLiteral("select count(*) from mixed_log where mixlog_chgdata like '%Tavasz2027%'")),
              QStringList{"0"});

    // The new password opens nothing until kissa changes it herself.
    qiro::test::RpcTestClient kissa(server.port());
    // The reset password is the right one, and still it does not log in.
    EXPECT_FALSE(kissa.login(QStringLiteral("kissa"), QStringLiteral("Tavasz2027")));
    const QJsonObject init = kissa.call(QStringLiteral("ClientSupportInterface.get_init_data"),
                                        {QJsonValue(), QJsonArray{"kissa", "Tavasz2027"}, QJsonArray{"DEMO-PC"}});
    // The refusal arrives as a field of an ordinary result and not as an error reply, so a client
    // has to look at this field to notice it.
    EXPECT_EQ(init.value(QStringLiteral("result")).toObject().value(QStringLiteral("auth_error")).toInt(), 1000);
    // The order is needed: the wrong old password is refused with 1 and must change nothing, so
    // that the reset password still works as the old one in the second row, which returns 0.
    const struct
    {
        const char *oldPassword, *newPassword;
        int code;
    } changes[] = {{"wrong", "Nyar2027!", 1}, {"Tavasz2027", "Nyar2027!", 0}};
    for (const auto &c : changes)
        EXPECT_EQ(kissa.call(QStringLiteral("SecurityInterface.change_zsm_password"),
                             {"kissa", QString::fromLatin1(c.oldPassword), QString::fromLatin1(c.newPassword)})
                      .value(QStringLiteral("result"))
                      .toVariant()
                      .toInt(),
                  c.code)
            << c.oldPassword;
    EXPECT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("Nyar2027!")));

    // Without the right "rights" the server refuses a reset whatever the window shows.
    qiro::test::RpcTestClient nagyb(server.port());
    // This user can log in but lacks the right, so the refusal below is about the right and not
    // about the session.
    ASSERT_TRUE(nagyb.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    const QJsonObject refused = nagyb.procedure(
        QStringLiteral("ZSM_Core_Pck.resetZSmPassword"),
        {qiro::test::RpcTestClient::param(QStringLiteral("aUserUID"), QStringLiteral("NUMBER"), 2),
         qiro::test::RpcTestClient::param(QStringLiteral("aNewPassword"), QStringLiteral("CHAR"), "Osz20277")});
    EXPECT_TRUE(qiro::test::errorMessage(refused).contains(QStringLiteral("a(z) \"Jogosultságok szerkesztése\" művelethez"))) << qiro::test::errorMessage(refused).toStdString();
    // Logging in with her own password once more shows that the refused reset left it untouched.
    EXPECT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("Nyar2027!")));
}

TEST_F(SecurityManagerTest, AnalysisGroupingAndRightsChangesInTheLog)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    auto w = open();
    // The page opens with this grouping chosen, and the first row of the table below checks it.
    EXPECT_EQ(w->chb_eredojog_tipus->currentIndex(), 3);
    ASSERT_TRUE(focusRow(w->grid_main_items, QStringLiteral("USER_DISPLAYNAME"), QStringLiteral("Nagy Béla")));
    w->ItemFocused();
    w->pctrl_items_connect->setCurrentWidget(w->tsAnalysis);
    TZcxGridDBTableView *g = w->tv_users_allfunc;
    ASSERT_GT(g->RowCount(), 0);
    // Entry 3 comes first because it is already the chosen one: setting the same index again
    // signals no change, so that row tests the initial grouping. Entry 2 groups on two levels, and
    // entry 0 removes the grouping.
    const struct
    {
        int item;
        QStringList grouped;
    } groupings[] = {{3, {"GROUP_NAME"}},
                     {1, {"FUNCTION_NAME_CALCULATED"}},
                     {2, {"COUNTER", "FUNCTION_NAME"}},
                     {4, {"FORBIDDEN"}},
                     {0, {}}};
    for (const auto &c : groupings) {
        SCOPED_TRACE(c.item);
        w->chb_eredojog_tipus->setCurrentIndex(c.item);
        QStringList grouped;
        for (TZcxGridDBColumn *col : g->GroupedColumns())
            grouped << col->FieldName().toUpper();
        // The order of the columns is compared too, since it decides which one forms the outer
        // level.
        EXPECT_EQ(grouped, c.grouped);
        // Collapsed: only group rows until expanded.
        if (!c.grouped.isEmpty()) {
            EXPECT_TRUE(g->IsGroupRow(0));
            // Collapsed groups hide their rows from the count, so expanding must make the count
            // grow if any group has content.
            const int collapsed = g->RowCount();
            QTest::mouseClick(w->btn_expand_all, Qt::LeftButton);
            EXPECT_GT(g->RowCount(), collapsed);
        }
    }

    // A function given to Nagy Béla on the analysis page is logged under his id.
    ASSERT_GT(w->tv_users_freefunc->RowCount(), 0);
    // Any free function will do, so the first is taken. The check below looks at whose log entry
    // was written and not at which function it was.
    w->tv_users_freefunc->SetFocusedRowIndex(0);
    w->tv_users_freefunc->ClearSelection();
    w->ItemFocused(); // a reload keeps the free functions the active list
    QTest::mouseClick(w->btn_oneuser_choi, Qt::LeftButton);
    // The action and the name of the one who made the change are read as one text. A single row is
    // expected, so one grant leaves one entry under user 3, made by admin.
    EXPECT_EQ(serverColumn(QStringLiteral("select l.mixlog_action||' '||l.modify_user_name from mixed_log l, tables t "
                                          "where t.table_id = l.table_id and t.table_name = 'ZSM_USER_RIGHT' and "
                                          "l.record_id = 3")),
              QStringList{"INS admin"});
}

TEST_F(SecurityManagerTest, PermissionDataMovesThroughTheFileStoreForSupportOnly)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    auto w = open();
    ASSERT_TRUE(w->b_export->isVisible()); // the administrator is first-level support
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());

    // Set up before the export starts, so that it can note the texts of the waiting windows that
    // open and close during it.
    vhcsalestest::TWaitWindowWatch watch;
    QString exportCaption;
    OnModal<Texport_permission_frm> exporting([&](Texport_permission_frm *d) {
        exportCaption = d->windowTitle();
        d->e_outputdir->setText(local.path());
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    QTest::mouseClick(w->b_export, Qt::LeftButton);
    ASSERT_TRUE(exporting.answered());
    // The export is waited for in the connecting window under the dialog's caption.
    EXPECT_EQ(watch.texts, QStringList{exportCaption});
    EXPECT_FALSE(vhcsalestest::TWaitWindowWatch::anyLeftOpen());
    const QStringList files = QDir(local.path()).entryList({QStringLiteral("permissions_*.json")});
    // The folder was created for this test and was empty, so the one match is the file just
    // exported.
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(dialogs.messages().contains(files.first()));
    QFile file(QDir(local.path()).filePath(files.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject doc = QJsonDocument::fromJson(file.readAll()).object();
    // The membership is stored with the login name and the group's id, not with the user's numeric
    // id.
    EXPECT_TRUE(doc.value(QStringLiteral("user_usergroups"))
                    .toArray()
                    .contains(QJsonArray{"nagyb", "5d0c3e10-0000-4000-8000-000000000002"}));

    // Nagy Béla leaves his group; importing the file brings him back.
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    using P = qiro::test::RpcTestClient;
    // The link is removed straight on the server, past the window, so that only the import can
    // bring it back.
    admin.procedure(QStringLiteral("ZSM_Core_Pck.delete_user_usergroup"),
                    {P::param(QStringLiteral("psm_user_id"), QStringLiteral("NUMBER"), 3),
                     P::param(QStringLiteral("psm_usergroup_id"), QStringLiteral("CHAR"),
                              QStringLiteral("5d0c3e10-0000-4000-8000-000000000002"))});
    const QString membership = QStringLiteral("select count(*) from zsm_user_usergroup where sm_user_id = 3");
    // Without this check a link that was never removed would look like a successful import.
    ASSERT_EQ(serverColumn(membership), QStringList{"0"});
    QString importCaption;
    // The text noted during the export is dropped, so the list compared later holds the import's
    // windows alone.
    watch.texts.clear();
    OnModal<Timport_permission_frm> importing([&](Timport_permission_frm *d) {
        importCaption = d->windowTitle();
        // The first click is made with no file chosen. The dialog must tell so and stay open,
        // because the same dialog is then filled in and used.
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // nothing chosen
        EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1), QStringLiteral("Válassza ki az import mappát!"));
        // The path is given inside quotation marks, and the import must still find the file.
        d->e_inputfile->setText(u'"' + file.fileName() + u'"');
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    QTest::mouseClick(w->b_import, Qt::LeftButton);
    ASSERT_TRUE(importing.answered());
    // The upload shows its own text, the import the dialog's caption.
    EXPECT_EQ(watch.texts, (QStringList{QStringLiteral("Fájlok másolása"), importCaption}));
    EXPECT_FALSE(vhcsalestest::TWaitWindowWatch::anyLeftOpen());
    EXPECT_EQ(serverColumn(membership), QStringList{"1"});

    // A file that would leave nobody able to edit rights changes nothing.
    QFile empty(QDir(local.path()).filePath(QStringLiteral("ures.json")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    // The format mark is there but no rights at all, so the file is recognised as permission data
    // and is refused for its content.
    empty.write(R"({"format": "qiro-permissions-1"})");
    empty.close();
    OnModal<Timport_permission_frm> refused([&](Timport_permission_frm *d) {
        d->e_inputfile->setText(empty.fileName());
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        // The refused import leaves the dialog open. It is then closed by reject, since the click
        // that opened it returns only after that.
        EXPECT_TRUE(d->isVisible());
        d->reject();
    });
    QTest::mouseClick(w->b_import, Qt::LeftButton);
    ASSERT_TRUE(refused.answered());
    // The membership from the earlier import is still there, so the refused file did not clear the
    // links before it was turned down.
    EXPECT_EQ(serverColumn(membership), QStringList{"1"});

    // Not first-level support: the server refuses the export whatever the window shows.
    P nagyb(server.port());
    ASSERT_TRUE(nagyb.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    EXPECT_FALSE(qiro::test::errorMessage(nagyb.procedure(QStringLiteral("expimp.export_permission"))).isEmpty());
}

TEST_F(SecurityManagerTest, EffectiveRightsOfTheListedUsersAsAServerJob)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    auto w = open();
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    // Every name is put in quotation marks, and a quotation mark inside a name is doubled. The
    // second name, a "b", becomes "a ""b""".
    EXPECT_EQ(LoginNamesCommaText({"kissa", "a \"b\""}), QStringLiteral("\"kissa\",\"a \"\"b\"\"\""));

    // Without a grid filter no login names go; the job runs once, then finishes.
    OnModal<Texport_permission_list_frm> listing([&](Texport_permission_list_frm *d) {
        d->e_outputdir->setText(local.path());
        d->e_filename->setText(QStringLiteral("eredo.csv"));
        takeSent();
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        const QList<QJsonArray> sent = paramsOf(takeSent(), QStringLiteral("SecurityInterface.get_all_user_right"));
        ASSERT_EQ(sent.size(), 1);
        // The key is left out altogether when no filter is set on the grid; it is not sent as an
        // empty list.
        EXPECT_FALSE(sent.at(0).at(0).toObject().contains(QStringLiteral("login_names")));
        EXPECT_FALSE(d->JobId().isEmpty());
        // The connecting window stays while the job runs.
        EXPECT_TRUE(vhcsalestest::TWaitWindowWatch::anyLeftOpen());
        // The tick is called by hand instead of waiting for the timer, so the test decides when
        // the state is asked for. The first one finds the job running and must leave the dialog
        // and its timer as they are.
        d->TimerTick(); // running
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->tmr->isActive());
        EXPECT_TRUE(vhcsalestest::TWaitWindowWatch::anyLeftOpen());
        d->TimerTick(); // finished: copied, removed from the server, closed
        EXPECT_FALSE(vhcsalestest::TWaitWindowWatch::anyLeftOpen());
    });
    QTest::mouseClick(w->b_export_permissions, Qt::LeftButton);
    ASSERT_TRUE(listing.answered());
    // Read after the dialog has closed, because the file is copied to the local folder by the last
    // tick.
    QFile csv(QDir(local.path()).filePath(QStringLiteral("eredo.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    // A row holds the login name, the shown name, the function and its value, separated by
    // semicolons.
    EXPECT_TRUE(text.contains(QStringLiteral("nagyb;Nagy Béla;Dolgozók / Felhasználók megtekintése;Y"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("kissa;Kiss Anna;")));
    // The server's own copy of the result must be gone once it has been fetched.
    EXPECT_FALSE(session->Call(QStringLiteral("files.exists"), {QStringLiteral("expimp/output/eredo.csv")}).toBool());

    // Another state than running or finished is reported and the job forgotten.
    OnModal<Texport_permission_list_frm> stopped([&](Texport_permission_list_frm *d) {
        d->e_outputdir->setText(local.path());
        d->e_filename->setText(QStringLiteral("masik.csv"));
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        // The job is stopped through the session, so the dialog learns of it only at its next
        // tick.
        session->Call(QStringLiteral("jobs.stop"), {d->JobId()});
        d->TimerTick();
        EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1), QStringLiteral("bad job_state: stopped"));
        // With the id emptied there is no job left to ask about. The dialog itself is still open
        // and is closed by the reject below.
        EXPECT_TRUE(d->JobId().isEmpty());
        d->reject();
    });
    QTest::mouseClick(w->b_export_permissions, Qt::LeftButton);
    ASSERT_TRUE(stopped.answered());
}

} // namespace

// Of the pair of functions where the second covers the first, a user holding both is told
// so whenever the user is focused; holding one of them says nothing.
TEST_F(SecurityManagerTest, AUserHoldingBothFunctionsOfThePairIsToldWhenFocused)
{
    serverSql(QStringLiteral("insert into zsm_function (function_code, description) values "
                             "('9f8d6dcf-1bc0-f34e-e050-030a28124cb6', 'Szerviz munkalap nyitása'), "
                             "('9f8d6dcf-1bc1-f34e-e050-030a28124cb6', 'Szerviz munkalap teljes kezelése')"));
    // User 3 gets both functions and user 2 only the covering one, so the table can tell the pair
    // from a single holding. The administrator gets neither here.
    serverSql(QStringLiteral(
        "insert into zsm_user_right (user_id, function_code) values "
        "(3, '9f8d6dcf-1bc0-f34e-e050-030a28124cb6'), (3, '9f8d6dcf-1bc1-f34e-e050-030a28124cb6'), "
        "(2, '9f8d6dcf-1bc1-f34e-e050-030a28124cb6')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    auto w = open();
    // The first user comes again at the end, after two others, to show that the message is
    // repeated at each return and not given only once.
    const struct
    {
        const char *user;
        bool told;
    } cases[] = {{"Nagy Béla", true}, {"Kiss Anna", false}, {"Administrator", false}, {"Nagy Béla", true}};
    for (const auto &c : cases) {
        // Messages of the previous row are dropped, so the count below belongs to this focus
        // change alone.
        dialogs.clear();
        // Moving the focus is the whole trigger here; ItemFocused is not called by hand as in
        // other tests.
        ASSERT_TRUE(
            focusRow(w->grid_main_items, QStringLiteral("USER_DISPLAYNAME"), QString::fromUtf8(c.user)));
        const QStringList shown = dialogs.messages();
        EXPECT_EQ(shown.size(), c.told ? 1 : 0) << c.user << ": " << shown.join(u'|').toStdString();
        if (c.told) {
            // The text names the user by login name, then the superfluous function, then the one
            // that covers it.
            EXPECT_EQ(shown.value(0),
                      QStringLiteral("\"nagyb\" ügyintézőnek feleslegesen adták meg a \"Szerviz munkalap "
                                     "nyitása\" jogosultságot, mert a \"Szerviz munkalap teljes "
                                     "kezelése\" jogosultsággal is rendelkezik."));
        }
    }
}

namespace {

// The window's menu: "Nézetek" chooses a view (the current one checked, the list in the
// kind's colour), "Adatok frissítése" reads the view again, "Kilépés" (Ctrl+X) closes.
TEST_F(SecurityManagerTest, TheMenuChoosesTheViewsRefreshesAndCloses)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    auto w = open();
    ASSERT_TRUE(w->mmnZSM);
    QStringList menus;
    for (QAction *a : w->mmnZSM->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"Program", "Nézetek", "Beállítások", "Súgó"}));
    // The entries stand in the order of the views: 0 for users, 1 for user groups, 2 for roles.
    // The window opens on the users.
    EXPECT_TRUE(w->miViews[0]->isChecked());
    // Chosen from the menu, the view must also check the matching radio button; further down the
    // radio button is set and the menu must follow. The two controls have to agree in both
    // directions.
    w->miViews[2]->trigger();
    EXPECT_TRUE(w->rbtnFunctionGroup->isChecked());
    EXPECT_TRUE(w->miViews[2]->isChecked());
    EXPECT_FALSE(w->miViews[0]->isChecked());
    // The same green the analysis uses for rows that come from a role; the user groups below have
    // its yellow.
    EXPECT_EQ(w->grid_main_items->palette().color(QPalette::Base), QColor(205, 255, 205));
    w->rbtnUserGroup->setChecked(true);
    EXPECT_TRUE(w->miViews[1]->isChecked());
    EXPECT_EQ(w->grid_main_items->palette().color(QPalette::Base), QColor(255, 255, 176));
    // Remembered before the refresh, so that reading the groups again can be told from losing or
    // doubling them.
    const int groups = w->grid_main_items->RowCount();
    ASSERT_GT(groups, 0);
    takeSent();
    w->miRefresh->trigger();
    EXPECT_FALSE(paramsOf(takeSent(), QStringLiteral("db.execute_query")).isEmpty()) << "the groups are read again";
    EXPECT_EQ(w->grid_main_items->RowCount(), groups);
    // A keyboard shortcut reaches only an active window, so the window is activated before the key
    // is sent.
    ASSERT_TRUE(qiro::test::showAndActivate(w.get()));
    QTest::keyClick(w.get(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(w->isVisible());
    // Leaving through the shortcut ends the dialog with the accepted result, not as a cancelled
    // one.
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

} // namespace

namespace {

// Each link page heads its lists "Kapcsolt …" and "Szabad …" of its kind; the free
// functions carry the service-function mark in a column of their own.
TEST_F(SecurityManagerTest, TheLinkPagesHeadTheirListsAndMarkServiceFunctions)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    auto w = open();
    // One row for each kind of link page. The titles belong to the page and do not depend on the
    // chosen view, so the view the window opens with is enough.
    const struct
    {
        int kind;
        const char *connected, *free;
    } pages[] = {{Users, "Kapcsolt felhasználók", "Szabad felhasználók"},
                 {UserGroups, "Kapcsolt felhasználó csoportok", "Szabad felhasználó csoportok"},
                 {Roles, "Kapcsolt szerepkörök", "Szabad szerepkörök"},
                 {Functions, "Kapcsolt funkciók", "Szabad funkciók"}};
    for (const auto &p : pages) {
        SCOPED_TRACE(p.connected);
        EXPECT_EQ(w->linkPages[p.kind]->gb_connected->title(), QString::fromUtf8(p.connected));
        EXPECT_EQ(w->linkPages[p.kind]->gb_free->title(), QString::fromUtf8(p.free));
        // Checked in both directions: the column must exist on the functions page and must be
        // absent from the other three.
        EXPECT_EQ(w->linkPages[p.kind]->tv_free->ColumnByFieldName(QStringLiteral("DATA_DB")) != nullptr,
                  p.kind == Functions);
    }
}

} // namespace
