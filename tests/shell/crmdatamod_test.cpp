// The CRM data module against the reference server: saved window sizes, saved search
// criteria sets, the CRM lookup lists and the small reads and writes.

#include "base/params.h"
#include "base/rpcmessage.h"
#include "controls/zform.h"
#include "controls/zmessagedlg.h"
#include "framework/crmconditions.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "crmfixture.h"

#include <QScopeGuard>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

using shelltest::CrmServerSuite;

namespace {

// Runs the CRM data module and the condition builders against a live server, checking both what
// they return and which rows they leave behind. A case logs in first, since crm_Data_Mod() gives
// the module that belongs to the current login. serverSql() and serverRow() then change or read
// the same database as administrator, past the module. The server starts once for the suite, so
// rows written by one case are still there in the next; cases therefore keep to form names, form
// ids and codes of their own, or put shared rows back.
class CrmDataMod : public CrmServerSuite
{
};

QStringList columnValues(TDataSet *set, const QString &field)
{
    // Reads by record index instead of stepping through the set, so values come out in record
    // order and the comparisons in the cases check order as well as content. An empty set gives an
    // empty list.
    QStringList values;
    const TField *f = set->FieldByName(field);
    for (int i = 0; i < set->RecordCount(); ++i)
        values << set->ValueAt(i, f).toString();
    return values;
}

TEST_F(CrmDataMod, WindowSizesAreStoredPerNameAndFittedOnRestore)
{
    // The default login is kissa, whose user id is 2; the SQL in this case names that id directly.
    login();
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    ASSERT_NE(crm, nullptr);
    // Within one login a second call must give the same module, not a new one.
    EXPECT_EQ(crm_Data_Mod(), crm);

    QWidget saved;
    saved.setObjectName(QStringLiteral("crmSizeWindow"));
    saved.resize(420, 310);
    saved.move(30, 40);
    crm->SaveFormDimensions(&saved);
    // One row is stored per key. The group_concat has no order of its own, so the expected text
    // also relies on the keys being written as width, height, left, top.
    const QJsonArray row = serverRow(QStringLiteral(
        "select group_concat(key_value || '=' || data_value, ';') from saved_form_datas where form_name = "
        "'crmSizeWindow' and usr_id = 2"));
    EXPECT_EQ(row.at(0).toString(), QStringLiteral("width=420;height=310;left=30;top=40"));

    // Only enlarging: a smaller saved size leaves the designed one, a larger one is applied.
    QWidget big;
    big.setObjectName(QStringLiteral("crmSizeWindow"));
    // 500x400 is larger than the saved 420x310 both ways, so the size stays, yet the saved
    // position 30,40 is still applied.
    big.resize(500, 400);
    crm->LoadFormDimensions(&big);
    EXPECT_EQ(big.size(), QSize(500, 400));
    EXPECT_EQ(big.pos(), QPoint(30, 40));
    QWidget small;
    // This widget has no object name, so the third argument says whose saved sizes to use. Being
    // smaller both ways, 200x100 grows to 420x310.
    small.resize(200, 100);
    crm->LoadFormDimensions(&small, false, QStringLiteral("crmSizeWindow"));
    EXPECT_EQ(small.size(), QSize(420, 310));
    QWidget exact;
    exact.resize(500, 400);
    // The fourth argument set to false switches the enlarge-only rule off: 500x400 shrinks to the
    // saved 420x310.
    crm->LoadFormDimensions(&exact, false, QStringLiteral("crmSizeWindow"), false);
    EXPECT_EQ(exact.size(), QSize(420, 310));

    // Saved while maximised: 0 and 0, and it opens maximised again.
    QWidget maximised;
    maximised.setObjectName(QStringLiteral("crmMaxWindow"));
    maximised.setWindowState(Qt::WindowMaximized);
    crm->SaveFormDimensions(&maximised);
    QWidget again;
    again.setObjectName(QStringLiteral("crmMaxWindow"));
    crm->LoadFormDimensions(&again);
    // windowState() is a set of flags, so the maximised bit is tested on its own instead of
    // comparing the whole value.
    EXPECT_TRUE(again.windowState() & Qt::WindowMaximized);

    // Never saved: centred, maximised only when asked.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget fresh;
    fresh.resize(200, 100);
    crm->LoadFormDimensions(&fresh, false, QStringLiteral("crmNeverSaved"));
    EXPECT_FALSE(fresh.windowState() & Qt::WindowMaximized);
    // Centring counts from the origin of the available area, which need not be 0,0 when a panel
    // takes up an edge. On a 1920x1080 area at 0,0 the 200x100 window lands at 860,490.
    EXPECT_EQ(fresh.pos(), QPoint(screen.x() + (screen.width() - 200) / 2, screen.y() + (screen.height() - 100) / 2));
    // The second argument is only the fallback for a window without saved sizes; the same unsaved
    // name now opens maximised.
    crm->LoadFormDimensions(&fresh, true, QStringLiteral("crmNeverSaved"));
    EXPECT_TRUE(fresh.windowState() & Qt::WindowMaximized);

    // Wider than the screen: left 1 and the screen's width; a right edge off the screen moves left.
    serverSql(QStringLiteral("insert into saved_form_datas (form_name, usr_id, key_value, data_value) values "
                             "('crmWide', 2, 'width', '%1'), ('crmWide', 2, 'height', '50'), "
                             "('crmWide', 2, 'left', '-5'), ('crmWide', 2, 'top', '0'), "
                             "('crmRight', 2, 'width', '100'), ('crmRight', 2, 'height', '50'), "
                             "('crmRight', 2, 'left', '%2'), ('crmRight', 2, 'top', 'x')")
                  .arg(screen.width() + 300)
                  .arg(screen.width() - 40));
    QWidget wide;
    wide.resize(10, 10);
    crm->LoadFormDimensions(&wide, false, QStringLiteral("crmWide"));
    EXPECT_EQ(wide.pos().x(), 1);
    EXPECT_EQ(wide.width(), screen.width());
    QWidget right;
    right.resize(10, 10);
    crm->LoadFormDimensions(&right, false, QStringLiteral("crmRight")); // a damaged entry is skipped
    // Moved just far enough for the right edges to meet: with a width of 1920, left goes from 1880
    // to 1820 and the window keeps its width of 100.
    EXPECT_EQ(right.pos().x(), screen.width() - 100);
    // The data set holds the rows of the last form asked for only, here the four of crmRight, with
    // the damaged one among them.
    EXPECT_EQ(crm->m_saved_form_datas->RecordCount(), 4);
}

// A criteria row as the save window collects it.
void addCriteriaRow(TZMemTable &rows, int fieldId, const QString &value, const QVariant &hidden, int sortOrder,
                    const QVariant &pivotArea)
{
    // The table must already be open and have all these fields. Values are set between Append and
    // Post, because Post is what completes the row.
    rows.Append();
    rows.FieldByName(QStringLiteral("SSC_FIELD_ID"))->SetValue(fieldId);
    rows.FieldByName(QStringLiteral("SSC_FIELD_VALUE"))->SetValue(value);
    // Passed as a variant so that a caller can leave the field null, which is how a shown column
    // is marked; the pivot area works the same way.
    rows.FieldByName(QStringLiteral("col_not_visible"))->SetValue(hidden);
    rows.FieldByName(QStringLiteral("SortOrder"))->SetValue(sortOrder);
    rows.FieldByName(QStringLiteral("PivotGridFieldArea"))->SetValue(pivotArea);
    // The width is derived from the field id (81 for field 1, 82 for field 2), so each row carries
    // a different one.
    rows.FieldByName(QStringLiteral("grid_widht"))->SetValue(80 + fieldId);
    rows.Post();
}

TEST_F(CrmDataMod, SavedCriteriaSetsAreWrittenListedAndMarked)
{
    login();
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    // Fields are defined before Open. Only three are named here; SortOrder, PivotGridFieldArea and
    // grid_widht, which addCriteriaRow fills, have to come from SavedSearchLayoutColumns().
    TZMemTable rows;
    rows.FieldDefs().Add(QStringLiteral("SSC_FIELD_ID"), ftInteger);
    rows.FieldDefs().Add(QStringLiteral("SSC_FIELD_VALUE"), ftString, 200);
    rows.FieldDefs().Add(QStringLiteral("col_not_visible"), ftString, 10);
    for (const QString &name : SavedSearchLayoutColumns())
        rows.FieldDefs().Add(name, ftInteger);
    rows.Open();
    addCriteriaRow(rows, 1, QStringLiteral("Budapest"), QVariant(), 1, QVariant());          // shown, sorted
    addCriteriaRow(rows, 2, QStringLiteral("CITY"), QStringLiteral("n"), 2, QVariant());     // hidden
    addCriteriaRow(rows, 3, QStringLiteral("BRAND"), QVariant(), 1, 2);                      // pivot filter area
    QString guid;
    // The guid goes in empty and comes back filled: an empty one makes a new set, a filled one
    // addresses the set already saved.
    ASSERT_TRUE(crm->SaveSearchCriteria(guid, 4711, QStringLiteral("Budapesti partnerek"), false, true, &rows));
    ASSERT_FALSE(guid.isEmpty());
    const QJsonArray items = serverRow(QStringLiteral("select group_concat(ssc_sorszam || ':' || ssc_field_id || ':' || "
                                                      "coalesce(SortOrder, '-'), ',') from (select * from "
                                                      "saved_search_crit where ssc_id = '%1' and ssc_field_id is not "
                                                      "null order by ssc_sorszam)")
                                           .arg(guid));
    // Items are numbered 1 to 3 in row order. Only the first keeps its sort order: the second came
    // with 2 but is hidden, the third came with 1 but lies in a pivot area, so both are stored as
    // null and show as '-'. The header row has no field id and is filtered out by the query.
    EXPECT_EQ(items.at(0).toString(), QStringLiteral("1:1:1,2:2:-,3:3:-"));

    // Renaming with no rows keeps the items; the standard name 'DEAFULT' is never listed.
    ASSERT_TRUE(crm->SaveSearchCriteria(guid, 4711, QStringLiteral("Budapest"), false, true, nullptr));
    // Four rows are the header and its three items; a null row set renames the header without
    // clearing them.
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from saved_search_crit where ssc_id = '%1'").arg(guid)).at(0).toInt(),
              4);
    QString hidden;
    ASSERT_TRUE(crm->SaveSearchCriteria(hidden, 4711, QStringLiteral("DEAFULT"), false, true, nullptr));

    TZMemTable list;
    for (const char *name : {"ssc_id", "ssc_reserved", "ssc_field_value", "default_user", "cus_link_name"})
        list.FieldDefs().Add(QString::fromLatin1(name), ftString, 100);
    for (const char *name : {"ssc_form_id", "ssc_user", "user_id"})
        list.FieldDefs().Add(QString::fromLatin1(name), ftInteger);
    list.Open();
    // Fills a table that the caller defined and opened. The same table is handed in again further
    // down and still ends with one row, so each call replaces the earlier content.
    crm->ListSavedSearchCriteria(4711, false, &list);
    EXPECT_EQ(columnValues(&list, QStringLiteral("ssc_field_value")), QStringList{QStringLiteral("Budapest")});
    EXPECT_EQ(columnValues(&list, QStringLiteral("default_user")), QStringList{QStringLiteral("n")});

    // The user's default: exactly one row, else none.
    QString defaultGuid, defaultName;
    EXPECT_FALSE(crm->GetDefaultSearchCriteria(4711, defaultGuid, defaultName));
    crm->SetDefaultSearchCriteria(4711, guid);
    ASSERT_TRUE(crm->GetDefaultSearchCriteria(4711, defaultGuid, defaultName));
    EXPECT_EQ(defaultGuid, guid);
    EXPECT_EQ(defaultName, QStringLiteral("Budapest"));
    crm->ListSavedSearchCriteria(4711, false, &list);
    EXPECT_EQ(columnValues(&list, QStringLiteral("default_user")), QStringList{QStringLiteral("y")});
    // Adds a second default for the same form and user straight into the table. With two rows the
    // choice is ambiguous, and the lookup must report none instead of picking one.
    serverSql(QStringLiteral("insert into default_ssc_user (ssc_form_id, ssc_user, ssc_guid) values (4711, 2, '%1')")
                  .arg(hidden));
    // Still holds the guid of the successful lookup; cleared so that the check below shows the
    // failed call wrote nothing into it.
    defaultGuid.clear();
    EXPECT_FALSE(crm->GetDefaultSearchCriteria(4711, defaultGuid, defaultName));
    EXPECT_TRUE(defaultGuid.isEmpty());
    crm->SetDefaultSearchCriteria(4711, QString());
    EXPECT_FALSE(crm->GetDefaultSearchCriteria(4711, defaultGuid, defaultName));

    // Only own: another user's set is listed for everybody but not as own.
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    // The fixture keeps earlier logins alive until the case ends, so the first module still exists
    // and comparing the two pointers means something.
    Tcrm_Data_Mod *other = crm_Data_Mod();
    EXPECT_NE(other, crm);
    // With true only the caller's own sets are listed: nagyb has saved none. With false kissa's
    // set appears, and the 'DEAFULT' one stays out here too.
    other->ListSavedSearchCriteria(4711, true, &list);
    EXPECT_EQ(list.RecordCount(), 0);
    other->ListSavedSearchCriteria(4711, false, &list);
    EXPECT_EQ(list.RecordCount(), 1);

    // A refused header (no name) is shown, and nothing else is written.
    dialogs.texts.clear();
    QString refused;
    // Real rows are passed along with the empty name. A refusal gives false, one dialog and a guid
    // that stays empty.
    EXPECT_FALSE(other->SaveSearchCriteria(refused, 4711, QString(), false, false, &rows));
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_EQ(dialogs.texts.size(), 1);
    // Unlike a refused save, which ends in a dialog, a refused delete reaches the caller as an
    // exception.
    EXPECT_THROW(other->DeleteSearchCriteria(guid), EZClientDBError); // not the owner: refused by the server
}

TEST_F(CrmDataMod, LookupListsAreReadOnceUnlessReloaded)
{
    login();
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    crm->LoadUsersLookup();
    EXPECT_EQ(columnValues(crm->m_users, QStringLiteral("cus_link_name")),
              (QStringList{"Kiss Anna", "Nagy Béla", "Rendszergazda"}));
    // Empties the request journal, so the next look holds only what the second load sends. No
    // request at all means the list came from memory.
    methodsSinceLastLook();
    crm->LoadUsersLookup();
    EXPECT_TRUE(methodsSinceLastLook().isEmpty());

    // The logged-in user is listed even when the user's own row has expired.
    serverSql(QStringLiteral("update cus_link set end_state = '2001-01-01 00:00:00' where cus_link_id in (2, 3)"));
    // Passing true reads again although the list is loaded. With both rows expired Nagy Béla
    // disappears, while Kiss Anna stays because she is logged in.
    crm->LoadUsersLookup(true);
    EXPECT_EQ(columnValues(crm->m_users, QStringLiteral("cus_link_name")), (QStringList{"Kiss Anna", "Rendszergazda"}));
    // Put back by hand, because later cases run on the same server and look these people up by
    // name.
    serverSql(QStringLiteral("update cus_link set end_state = null where cus_link_id in (2, 3)"));

    crm->LoadAllUsersLookup();
    EXPECT_EQ(columnValues(crm->m_all_user, QStringLiteral("cus_link_id")), (QStringList{"1", "2", "3"}));
    crm->LoadProfsLookup();
    EXPECT_EQ(columnValues(crm->m_profs, QStringLiteral("description")), (QStringList{"Mérnök", "Tanár", "Vállalkozó"}));
    crm->LoadAgazatLookup();
    EXPECT_EQ(columnValues(crm->m_agazat, QStringLiteral("description")), (QStringList{"Szerviz", "Új autó értékesítés"}));
    crm->LoadMediaLookup();
    // The list opens with a blank entry, so its first memo is empty.
    EXPECT_EQ(columnValues(crm->m_media, QStringLiteral("memo")).first(), QStringLiteral(""));
    // The three sources of the start-up data (other areas may seed more).
    const QStringList media = columnValues(crm->m_media, QStringLiteral("user_data_id"));
    for (const char *id : {"1", "2", "3"})
        EXPECT_TRUE(media.contains(QLatin1String(id))) << id;
    crm->LoadListTypeLookup();
    EXPECT_EQ(columnValues(crm->m_list_type, QStringLiteral("description")),
              (QStringList{"Foglalkozás", "Érdeklődés tárgya"}));
    crm->LoadTaskTypeTypeLookup();
    EXPECT_EQ(crm->m_tasktype_type->RecordCount(), 5);
    crm->LoadNamedayLookup();
    EXPECT_EQ(columnValues(crm->namedata, QStringLiteral("name")).size(), 4);

    // Only the shell's own task types count: later areas seed theirs in their id bands.
    const auto ownTypes = [](const QStringList &ids) {
        // Keeps the order of the list, which the comparisons below depend on; ids from 1000
        // upwards are dropped.
        QStringList own;
        for (const QString &id : ids)
            if (id.toInt() < 1000)
                own << id;
        return own;
    };
    crm->LoadTaskTypes();
    // The expected order is that of the list, not of the ids. Type 5 is absent because it is
    // marked deleted.
    EXPECT_EQ(ownTypes(columnValues(crm->m_tasktype, QStringLiteral("task_type_id"))), (QStringList{"2", "4", "3", "1"}));
    TZRpcClientDBDataset all;
    // A data set passed in receives the rows. The second flag takes in deleted types, and id 0
    // means no single type is asked for, so five come back instead of four.
    crm->LoadTaskTypes(true, true, 0, &all);
    EXPECT_EQ(ownTypes(columnValues(&all, QStringLiteral("task_type_id"))).size(), 5);
    TZRpcClientDBDataset one;
    // Asking for one id finds the type even when it is deleted and the flag for deleted ones is
    // off.
    crm->LoadTaskTypes(true, false, 5, &one);
    ASSERT_EQ(one.RecordCount(), 1);
    EXPECT_EQ(one.FieldByName(QStringLiteral("deleted"))->AsString(), QStringLiteral("y"));
    EXPECT_EQ(crm->GetCallTaskTypeId(), 1);
}

TEST_F(CrmDataMod, ListValuesAndQuickSearchMemosAreWritten)
{
    // The value lists are kept under the partner code tables' right, which kissa only views.
    serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (2, 'cus_params')"));
    const auto revoke = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code = 'cus_params'")); });
    login();
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    // Zero asks for a new value, and the call hands back the id it was given. A non-zero id
    // changes that row in place.
    int id = 0;
    crm->WriteUserDataValue(id, 2, QStringLiteral("Ügyvéd"), QStringLiteral("új"), false);
    ASSERT_GT(id, 0);
    TZMemTable values;
    crm->LoadUserDataValues(2, &values);
    EXPECT_TRUE(columnValues(&values, QStringLiteral("description")).contains(QStringLiteral("Ügyvéd")));
    EXPECT_FALSE(columnValues(&values, QStringLiteral("description")).contains(QStringLiteral("Orvos")));
    // The id is passed by reference, so a copy is needed to show that the second write kept it.
    const int written = id;
    // The last argument marks the value deleted. The row remains and is listed again only when
    // deleted values are asked for, as in the load that follows.
    crm->WriteUserDataValue(id, 2, QStringLiteral("Ügyvéd"), QStringLiteral("új"), true);
    EXPECT_EQ(id, written);
    crm->LoadUserDataValues(2, &values, true);
    // Stops the case if the row is not found, since the next line reads whichever record is
    // current.
    ASSERT_TRUE(values.Locate(QStringLiteral("id"), written, 0));
    EXPECT_EQ(values.FieldByName(QStringLiteral("deleted"))->AsString(), QStringLiteral("y"));

    // The quick-search memos are the labour catalogue's, written under its editor's right,
    // which the salesperson does not hold: it is given for the case and taken back.
    keepRows(QStringLiteral("zsm_user_right"), QStringLiteral("user_id = 2"));
    // Granted after login(), and the write below still goes through, so this right needs no new
    // login to count.
    serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (2, 'fcj_editor')"));
    dialogs.texts.clear();
    QString rowId;
    ASSERT_TRUE(crm->WriteQuickSearchMemo(rowId, 1201, QStringLiteral("Olajcsere"), 7, 3, 0));
    EXPECT_FALSE(rowId.isEmpty());
    QString second;
    // Same code and same group 7, differing only in letter case and in the next number, 4 instead
    // of 3. That counts as a duplicate: it gives false, no row id and one dialog, and the table
    // keeps a single row.
    EXPECT_FALSE(crm->WriteQuickSearchMemo(second, 1201, QStringLiteral("OLAJCSERE"), 7, 4, 0));
    EXPECT_TRUE(second.isEmpty());
    EXPECT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from quick_search_memo where code = 1201")).at(0).toInt(), 1);
}

TEST_F(CrmDataMod, ConditionsRunOnTheServerWithTheValuesBound)
{
    Tdata_mod &dm = login();
    // Each entry pairs a typed value with the number of forenames it should find. The apostrophe
    // in D'Art must not end the SQL text, which holds because the value is bound. The upper flag
    // lets d'art match as well. A lone % acts as a wildcard and finds all four names, and
    // differing from Ágnes leaves three.
    const struct
    {
        const char *value;
        int kind;
        bool upper;
        int rows;
    } cases[] = {{"D'Art", cmkStartsWith, false, 1}, {"d'art", cmkStartsWith, true, 1}, {"an", cmkEndsWith, false, 1},
                 {"nos", cmkEndsWith, false, 1},     {"%", cmkContains, false, 4},     {"Ágnes", cmkDiffers, false, 3}};
    for (const auto &c : cases) {
        // Starts empty for each entry, because the builder adds to both the text and the
        // parameters. The first condition brings the word "where" itself, so the fixed part of the
        // query can go on with "and".
        QString where;
        qiro::Params params;
        AddTextCondition(where, params, QString::fromUtf8(c.value), QStringLiteral("description"), c.kind, c.upper);
        // dm.Q() is a shared query object, so it is closed before the statement changes and again
        // after reading.
        TZRpcClientDBQuery *q = dm.Q();
        q->Close();
        q->SetSql({});
        q->SetSql({QStringLiteral("select description from params_name ") + where +
                   QStringLiteral(" and upper(table_id) = 'FORENAME'")});
        // The values follow the statement they belong to and must be in place before Open, which
        // runs it.
        q->SetParams(params);
        q->Open();
        EXPECT_EQ(q->RecordCount(), c.rows) << c.value;
        q->Close();
    }
    QString where;
    qiro::Params params;
    // Lower-case "kiss a" is matched against the nls_name column and still finds Kiss Anna, so the
    // name search does not depend on letter case.
    AddNameCondition(where, params, QStringLiteral("kiss a"), QStringLiteral("nls_name"), cmkStartsWith);
    TZRpcClientDBQuery *q = dm.Q();
    q->SetSql({});
    q->SetSql({QStringLiteral("select cus_link_name from cus_link ") + where});
    q->SetParams(params);
    q->Open();
    EXPECT_EQ(columnValues(q, QStringLiteral("cus_link_name")), QStringList{QStringLiteral("Kiss Anna")});
    q->Close();
}

} // namespace
