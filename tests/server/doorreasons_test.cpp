// A door's reason is a rule, tried here with real data, every row of the database compared
// before and after each call:
// - every "by data" procedure is called by a user who holds no right and no site and owns
//   nothing, with every parameter its handler looks for filled from the demo's own rows,
//   again while it looks for more, and by nagyb over kissa's working rows: the call is
//   taken where it writes anything (nagyb: anything of kissa's), or answers real data
//   without asking a right; the families a generic fill does not reach are called as the
//   demo users with data of a kind, a site or an owner they hold no right for;
// - every "working rows" or "own session" procedure is called by that user and by nagyb
//   with kissa's rows (made by the same procedures as kissa, and seeded) and the demo's:
//   the call is taken where it changes, removes or gives away a row that is not the
//   caller's; every such method is called with another user's job, lock, setting or draft,
//   or, acting for its caller alone, with nothing;
// - every any-user call is one a window of the client makes.

#include "appserver.h"
#include "calldoor.h"
#include "database.h"
#include "schemadatabase.h"
#include "servertest.h"
#include "testpaths.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>

using namespace qiro::test;

namespace {

// The tables a logged-in call writes whatever it does (its session and log-in), the change
// log, which only repeats the rows a write changed, and the keys' sequences, whose next
// value names a new row and nothing of anyone's.
const QSet<QString> drNoiseTables{QStringLiteral("qiro_session"), QStringLiteral("usr_logins"),
                                  QStringLiteral("mixed_log"), QStringLiteral("qiro_sequences")};

// The columns that name a row's owner, by user id or user name.
const QRegularExpression drOwnerColumn(QStringLiteral(
    "^(usr_id|user_id|userid|owner|cre_usr|create_user|create_user_id|record_create_user_id|record_create_usr_id|"
    "record_create_user|record_create_user_name|record_create_usr_name|username|user_name|print_usr_name)$"));

struct DrTable
{
    QStringList columns;
    QString key;               // its one primary-key column, if it has one
    QList<int> ownerColumns;   // the columns naming its owner
    QList<QPair<int, QString>> parents; // a column holding the key of an owned table's row
    std::map<qint64, QStringList> rows; // by rowid
};

// Every row of every table, read from the server's database file beside the running server.
class DrRows
{
public:
    explicit DrRows(const QString &file)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_busy_timeout(m_db, 10000);
        for (const QStringList &r : select("select name from sqlite_master where type = 'table' and name not like 'sqlite_%'")) {
            if (drNoiseTables.contains(r.at(0)))
                continue;
            DrTable t;
            for (const QStringList &c : select(QStringLiteral("select name, pk from pragma_table_xinfo('%1') where hidden <> 1 order by cid").arg(r.at(0)))) {
                if (drOwnerColumn.match(c.at(0).toLower()).hasMatch())
                    t.ownerColumns << int(t.columns.size());
                if (c.at(1) == QLatin1String("1"))
                    t.key = t.key.isEmpty() ? c.at(0).toLower() : QStringLiteral("-");
                t.columns << c.at(0).toLower();
            }
            if (t.key == QLatin1String("-"))
                t.key.clear();
            m_tables[r.at(0)] = t;
        }
        // A row that names no owner belongs to the owner of the row its key column names.
        // Two levels: a draft's lines name its head, the lines' splits name a line.
        std::multimap<QString, QString> ownedKeys;
        for (const auto &[name, t] : m_tables)
            if (!t.key.isEmpty() && !t.ownerColumns.isEmpty())
                ownedKeys.emplace(t.key, name);
        for (int level = 0; level < 2; ++level) {
            std::multimap<QString, QString> next;
            for (auto &[name, t] : m_tables)
                if (t.ownerColumns.isEmpty() && t.parents.isEmpty())
                    for (int i = 0; i < t.columns.size(); ++i) {
                        const auto [from, to] = ownedKeys.equal_range(t.columns.at(i));
                        for (auto it = from; it != to; ++it)
                            if (it->second != name) {
                                t.parents << qMakePair(i, it->second);
                                if (!t.key.isEmpty())
                                    next.emplace(t.key, name);
                            }
                    }
            ownedKeys = next;
        }
        read();
    }
    ~DrRows() { sqlite3_close(m_db); }
    DrRows(const DrRows &) = delete;
    DrRows &operator=(const DrRows &) = delete;

    // Whether another connection wrote since the last look.
    bool written()
    {
        const QString v = select("pragma data_version").value(0).value(0);
        const bool changed = v != m_version;
        m_version = v;
        return changed;
    }

    // The tables of working rows: another user's rows there are what AnotherUsers judges
    // (elsewhere an owner column names who made a document, which others may print).
    void setWorkingTables(const QSet<QString> &tables) { m_workingTables = tables; }

    // The rows changed since the last read, "table rowid how", as `judged`: every change;
    // those of rows that are not the user's (a row named by no owner counts as another's);
    // or those of working rows that name another user as their owner.
    enum class Judged
    {
        Every,
        NotTheUsers,
        AnotherUsers,
        // As NotTheUsers, and a new row too unless it names the user (or its head row does).
        OnlyTheUsers
    };
    QStringList changes(qint64 userId, const QString &userName, Judged judged)
    {
        if (!written())
            return {};
        std::map<QString, DrTable> was = m_tables;
        read();
        QStringList out;
        for (const auto &[name, t] : m_tables) {
            const DrTable &before = was.at(name);
            auto judge = [&](const QStringList &row, qint64 rowid, const char *what) {
                const bool counts = judged == Judged::Every ||
                                    ((judged == Judged::NotTheUsers || judged == Judged::OnlyTheUsers) &&
                                     !owns(before, row, userId, userName, was)) ||
                                    (judged == Judged::AnotherUsers && m_workingTables.contains(name) &&
                                     ownedByAnother(before, row, userId, userName, was));
                if (counts)
                    out << QStringLiteral("%1 %2 %3").arg(name).arg(rowid).arg(QLatin1String(what));
            };
            for (const auto &[rowid, row] : t.rows) {
                const auto it = before.rows.find(rowid);
                if (it == before.rows.end()) {
                    // A new row is the caller's unless it names another owner (or its head row does).
                    if (judged == Judged::Every ||
                        (judged == Judged::OnlyTheUsers && !owns(t, row, userId, userName, m_tables)) ||
                        ((judged == Judged::NotTheUsers || m_workingTables.contains(name)) &&
                         ownedByAnother(t, row, userId, userName, m_tables)))
                        out << QStringLiteral("%1 %2 inserted").arg(name).arg(rowid);
                } else if (it->second != row) {
                    judge(it->second, rowid, "changed");
                }
            }
            for (const auto &[rowid, row] : before.rows)
                if (!t.rows.count(rowid))
                    judge(row, rowid, "removed");
        }
        return out;
    }

    // A real value of the column: of a table whose key it is where one is, first of the
    // tables the procedure's name names most words of, of a row of the preferred owner or at
    // the preferred site where the table names them; none where no table has the column.
    std::optional<QString> valueOf(const QString &column, const QString &procedure, qint64 preferredOwner,
                                   qint64 preferredSite) const
    {
        const QStringList words = procedure.toLower().split(QRegularExpression(QStringLiteral("[._]")), Qt::SkipEmptyParts);
        std::vector<std::pair<int, const DrTable *>> tables;
        for (const auto &[name, t] : m_tables) {
            if (!t.columns.contains(column))
                continue;
            int score = 0;
            for (const QString &w : name.split(u'_', Qt::SkipEmptyParts))
                score += words.contains(w) ? 1 : 0;
            tables.emplace_back(-score, &t);
        }
        std::stable_sort(tables.begin(), tables.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        std::optional<QString> any;
        for (int pass = 0; pass < 2; ++pass)
            for (const auto &[score, t] : tables)
                if (const std::optional<QString> v = valueIn(*t, column, pass == 0, preferredOwner, preferredSite, any))
                    return v;
        return any;
    }

    bool hasColumn(const QString &column) const
    {
        for (const auto &[name, t] : m_tables)
            if (t.columns.contains(column))
                return true;
        return false;
    }

    // The key of the table the procedure's name names (the longest such table name), for a
    // parameter that names no column ("PID").
    std::optional<QString> keyOfNamedTable(const QString &procedure, qint64 preferredOwner, qint64 preferredSite,
                                           bool joined = false) const
    {
        const QString lower = procedure.toLower();
        const DrTable *best = nullptr;
        int length = 0;
        // A table of prints, counts, logs or history keeps what a call notes of a document,
        // not the document it names.
        static const QRegularExpression notes(QStringLiteral("print|count|_log|hist"));
        // An interface method may run the table's words together ("YRCDeleteMoveTempHead").
        for (const auto &[name, t] : m_tables)
            if (!t.key.isEmpty() && name.size() > length && name.size() > 3 &&
                (lower.contains(name) || (joined && lower.contains(QString(name).remove(u'_')))) &&
                !notes.match(name).hasMatch()) {
                best = &t;
                length = int(name.size());
            }
        if (!best)
            return std::nullopt;
        std::optional<QString> any;
        const std::optional<QString> v = valueIn(*best, best->key, true, preferredOwner, preferredSite, any);
        return v ? v : any;
    }

private:
    // Whether the row's owner (its own, else its head row's) is the user; or another user.
    bool owns(const DrTable &t, const QStringList &row, qint64 userId, const QString &userName,
              const std::map<QString, DrTable> &tables) const
    {
        const QString o = ownerOf(t, row, tables, 0);
        if (o.isEmpty())
            return false;
        if (o == QString::number(userId) || o.compare(userName, Qt::CaseInsensitive) == 0)
            return true;
        // A row may name its owner by the name the user is shown under.
        const DrTable &users = tables.at(QStringLiteral("users"));
        const int id = int(users.columns.indexOf(QStringLiteral("user_id")));
        const int shown = int(users.columns.indexOf(QStringLiteral("displayname")));
        for (const auto &[rowid, u] : users.rows)
            if (u.at(id) == QString::number(userId))
                return u.at(shown) == o;
        return false;
    }
    bool ownedByAnother(const DrTable &t, const QStringList &row, qint64 userId, const QString &userName,
                        const std::map<QString, DrTable> &tables) const
    {
        return !ownerOf(t, row, tables, 0).isEmpty() && !owns(t, row, userId, userName, tables);
    }

    // The first owner column's value that names someone, of the row or of its head row;
    // empty where none does.
    QString ownerOf(const DrTable &t, const QStringList &row, const std::map<QString, DrTable> &tables, int depth) const
    {
        for (int o : t.ownerColumns) {
            const QString &v = row.at(o);
            if (!v.isEmpty() && v != QLatin1String("0"))
                return v;
        }
        if (depth < 3)
            for (const auto &[column, parentTable] : t.parents) {
                const DrTable &p = tables.at(parentTable);
                const int key = int(p.columns.indexOf(p.key));
                for (const auto &[rowid, parentRow] : p.rows)
                    if (!row.at(column).isEmpty() && parentRow.at(key) == row.at(column))
                        if (const QString o = ownerOf(p, parentRow, tables, depth + 1); !o.isEmpty())
                            return o;
            }
        return {};
    }

    std::optional<QString> valueIn(const DrTable &t, const QString &column, bool keyOnly, qint64 preferredOwner,
                                   qint64 preferredSite, std::optional<QString> &any) const
    {
        const int at = int(t.columns.indexOf(column));
        if (at < 0 || (keyOnly && t.key != column))
            return std::nullopt;
        const int site = int(t.columns.indexOf(QStringLiteral("site_id")));
        const bool owned = !t.ownerColumns.isEmpty() || !t.parents.isEmpty();
        std::optional<QString> first;
        int looked = 0;
        for (auto it = t.rows.rbegin(); it != t.rows.rend() && looked < 2000; ++it) {
            const QString &v = it->second.at(at);
            if (v.isNull() || v.isEmpty())
                continue;
            ++looked;
            if (!first)
                first = v;
            if (owned && ownerOf(t, it->second, m_tables, 0) == QString::number(preferredOwner))
                return v;
            if (site >= 0 && it->second.at(site) == QString::number(preferredSite))
                return v;
        }
        if (!any)
            any = first;
        // A table that names neither owner nor site has no row to prefer.
        if (first && !owned && site < 0)
            return first;
        return std::nullopt;
    }

    void read()
    {
        for (auto &[name, t] : m_tables) {
            t.rows.clear();
            for (QStringList r : select(QStringLiteral("select rowid, * from \"%1\"").arg(name))) {
                const qint64 rowid = r.takeFirst().toLongLong();
                t.rows[rowid] = r;
            }
        }
        written();
    }

    QList<QStringList> select(const QString &sql) const
    {
        QList<QStringList> out;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char *v = sqlite3_column_text(st, i);
                row << (v ? QString::fromUtf8(reinterpret_cast<const char *>(v)) : QString());
            }
            out << row;
        }
        sqlite3_finalize(st);
        return out;
    }

    sqlite3 *m_db = nullptr;
    QString m_version;
    std::map<QString, DrTable> m_tables;
    QSet<QString> m_workingTables;
};

struct DrName
{
    QString name;
    qiro::server::CallDoor door;
};

// Every procedure (or interface method) the server registers, with its door.
std::vector<DrName> drRegistered(bool methods = false)
{
    using namespace qiro::server;
    ServerOptions options;
    options.schemaDir = ServerSchemaDir();
    options.testMode = true;
    QTemporaryDir dir;
    options.databaseFile = SchemaDatabaseCopy(dir, QDateTime());
    AppServer server(options);
    std::vector<DrName> out;
    if (methods) {
        for (const QString &name : server.methodNames())
            if (const CallDoor *door = server.methodDoor(name))
                out.push_back({name, *door});
    } else {
        for (const QString &name : server.database().procedureNames())
            if (const CallDoor *door = server.database().procedureDoor(name))
                out.push_back({name, *door});
    }
    return out;
}

std::vector<DrName> drProcedures()
{
    return drRegistered(false);
}

bool drWorkingRowsOrOwnSession(const qiro::server::CallDoor &door)
{
    using qiro::server::AnyUser;
    using qiro::server::CallDoor;
    return door.kind == CallDoor::Kind::AnyUser &&
           (door.reason == AnyUser::WorkingRows || door.reason == AnyUser::OwnSession || door.reason == AnyUser::NoRightAsked);
}

// The demo's users by name.
const qint64 drKissa = 2;
const qint64 drNagyb = 3;
const qint64 drNobody = 99901;

// What one procedure did with real data: the reply of its last call, whether that call
// asked a right, the rows it changed, and how many of the parameters looked for were
// filled with real values.
struct DrOutcome
{
    QJsonObject reply;
    bool asked = false;
    QStringList changed;
    int looked = 0;
    int filled = 0;
};

// The value of a parameter looked for: a user's id is the other user's, a site the other
// site, anything else the column of that name (without the leading P) in the demo, or, for
// a bare id, the key of the table the procedure names.
std::optional<QJsonValue> drRealValue(const DrRows &rows, const QString &procedure, const QString &param,
                                      qint64 otherUser, qint64 otherSite)
{
    QString column = param.toLower();
    if (column.startsWith(QLatin1String("p_")))
        column = column.mid(2);
    else if (column.startsWith(u'p'))
        column = column.mid(1);
    // The second of two ids, the source or the target of a copy, names the same column.
    static const QRegularExpression copyOf(QStringLiteral("^(new|old|copy|source|target|from|to|orig|original)_|[0-9]+$"));
    if (!rows.hasColumn(column))
        column.remove(copyOf);
    static const QRegularExpression userColumn(QStringLiteral("^(usr_id|user_id|userid|usrid|owner_id|usr)$"));
    if (userColumn.match(column).hasMatch())
        return QJsonValue(double(otherUser));
    if (column == QLatin1String("site_id") || column == QLatin1String("site") || column == QLatin1String("siteid"))
        return QJsonValue(double(otherSite));
    static const QRegularExpression bareId(QStringLiteral("^(id|_id|record_id|recordid|key|key_id|head_id|headid)$"));
    std::optional<QString> v;
    if (bareId.match(column).hasMatch())
        v = rows.keyOfNamedTable(procedure, otherUser, otherSite);
    if (!v)
        v = rows.valueOf(column, procedure, otherUser, otherSite);
    if (!v && column.endsWith(QLatin1String("id")) && !column.endsWith(QLatin1String("_id")))
        v = rows.valueOf(column.left(column.size() - 2) + QStringLiteral("_id"), procedure, otherUser, otherSite);
    if (!v)
        return std::nullopt;
    bool number = false;
    const double d = v->toDouble(&number);
    return number ? QJsonValue(d) : QJsonValue(*v);
}

// Calls the procedure as the client, filling every parameter its handler looks for with
// real data, while it looks for more (a handler stops at the first it lacks).
DrOutcome drCallWithRealData(RpcTestClient &client, DrRows &rows, const QString &name, qint64 otherUser,
                             qint64 callerId, const QString &callerName, DrRows::Judged judged,
                             bool makesOwnRows = false)
{
    DrOutcome out;
    std::map<QString, QJsonValue> values;
    QSet<QString> looked;
    for (int round = 0; round < 5; ++round) {
        QJsonArray params;
        for (const auto &[param, value] : values)
            params.append(CallParam(param.toLatin1().constData(), value));
        out.reply = client.procedure(name, params);
        QJsonObject last = client.call(QStringLiteral("test.last_call")).value(QStringLiteral("result")).toObject();
        // A record's window holds its lock before it saves: the caller takes the locks the
        // handler required and calls again.
        if (ReplyErrorCode(out.reply) == -20953 && !last.value(QStringLiteral("locks_asked")).toArray().isEmpty()) {
            for (const QJsonValue &lock : last.value(QStringLiteral("locks_asked")).toArray())
                client.call(QStringLiteral("ClientSupportInterface.lock_record"),
                            {QJsonObject{{QStringLiteral("tablename"), lock.toString().section(u'|', 0, 0)},
                                         {QStringLiteral("record_id"), lock.toString().section(u'|', 1)},
                                         {QStringLiteral("backend"), QStringLiteral("default")},
                                         {QStringLiteral("info"), QStringLiteral("door test")}}});
            rows.changes(callerId, callerName, judged); // the caller's own locks
            out.reply = client.procedure(name, params);
            last = client.call(QStringLiteral("test.last_call")).value(QStringLiteral("result")).toObject();
        }
        out.asked = last.value(QStringLiteral("rights_asked")).toInt() > 0;
        out.changed += rows.changes(callerId, callerName, judged);
        // A call judged on every change is taken at its first; one that makes the caller's
        // own rows goes on to the data it looks for next.
        if (!out.changed.isEmpty() && !makesOwnRows)
            break;
        bool more = false;
        for (const QJsonValue &p : last.value(QStringLiteral("params_read")).toArray()) {
            const QString param = p.toString();
            if (looked.contains(param))
                continue;
            looked.insert(param);
            if (const std::optional<QJsonValue> v = drRealValue(rows, name, param, otherUser, 2)) {
                values[param] = *v;
                more = true;
            }
        }
        if (!more)
            break;
    }
    out.looked = int(looked.size());
    out.filled = int(values.size());
    return out;
}

// Found taken here and not mended yet, each with what it takes. Each line comes off once its
// door keeps its word; a listed name no longer taken fails until it is taken off.
const std::map<QString, const char *> &drTakenUntilMended()
{
    static const std::map<QString, const char *> names;
    return names;
}

// The lines of a walk: each taken name not listed above, and each listed name of the walk
// that was not taken.
QStringList drUnexpected(const std::map<QString, QString> &takenNames, const QSet<QString> &walked,
                         const std::map<QString, const char *> &listed = drTakenUntilMended())
{
    QStringList out;
    for (const auto &[name, what] : takenNames)
        if (!listed.count(name))
            out << name + QStringLiteral(": ") + what;
    for (const auto &[name, why] : listed)
        if (walked.contains(name) && !takenNames.count(name))
            out << name + QStringLiteral(": listed as taken (") + QLatin1String(why) +
                       QStringLiteral("), but it keeps its door now: take it off the list");
    return out;
}

class DoorReasonsTest : public DemoUsersTest
{
protected:
    void SetUp() override
    {
        DemoUsersTest::SetUp();
        admin = login(QStringLiteral("admin"));
        ASSERT_TRUE(admin);
        // A user of this test who holds no right, no site and no support level.
        const QJsonObject made = admin->seedSql(QStringLiteral(
            "insert into users (user_id, username, password_hash, displayname, enabled) "
            "select 99901, 'jogtalan', password_hash, 'Jogtalan Jenő', 'Y' from users where username = 'kissa'"));
        ASSERT_TRUE(errorMessage(made).isEmpty()) << errorMessage(made).toStdString();
    }

    // kissa's working rows: a query screen, saved form values and search set, a temporary
    // vehicle order with an option line and a type's working copy, a draft with a line.
    void seedKissasWorkingRows()
    {
        for (const char *sql : {
                 "insert into rip_screen (user_id, screen_id, main_type, riport_fej_id) values (2, 7, 1, 32001)",
                 "insert into rip_screen_column (user_id, screen_id, pos, column_id, scr_width) values (2, 7, 1, 120, 30)",
                 "insert into rip_screen_where (user_id, screen_id, dimension_id, value) values (2, 7, 1, 'x')",
                 "insert into saved_form_datas (form_name, usr_id, key_value, data_value) values ('TfrmKissa', 2, 'k', 'v')",
                 "insert into ncar_basic_datas_tmp (head_id, create_user_id, brand_id) values (990001, 2, 1)",
                 "insert into ncar_options_price_tmp (item_id, head_id, options_name) values (990001, 990001, 'Kissa')",
                 "insert into ncar_basic_type_tmp (head_id, create_user_id, brand_id) values (990002, 2, 1)",
                 "insert into saved_search_crit (ssc_id, ssc_form_id, user_id, ssc_field_value) values "
                 "('{KISSA-0000-0000-0000-000000000001}', 110, 2, 'Kissa szűrője')",
                 "insert into move_temp_head (temp_head_id, usr_id, customer, site_id) values (990001, 2, 10002, 1)",
                 "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, quantity, price, tax_id) values "
                 "(990001, 990001, 7, 1, 1, 100, 1)",
             }) {
            const QJsonObject made = admin->seedSql(QString::fromUtf8(sql));
            ASSERT_TRUE(errorMessage(made).isEmpty()) << sql << ": " << errorMessage(made).toStdString();
        }
    }

    // The tables of those rows.
    static QSet<QString> kissasWorkingTables()
    {
        return {QStringLiteral("rip_screen"),           QStringLiteral("rip_screen_column"),
                QStringLiteral("rip_screen_where"),     QStringLiteral("saved_form_datas"),
                QStringLiteral("ncar_basic_datas_tmp"), QStringLiteral("ncar_options_price_tmp"),
                QStringLiteral("ncar_basic_type_tmp"),  QStringLiteral("saved_search_crit"),
                QStringLiteral("move_temp_head"),       QStringLiteral("move_temp_item")};
    }

    std::unique_ptr<RpcTestClient> admin;
};

// The data-dependent procedures that answer real data without asking a right, each with
// why that is right.
const std::map<QString, const char *> &drAnswersWithoutARight()
{
    static const std::map<QString, const char *> names{
        {QStringLiteral("RIP.REPORT_DELETE"),
         "an unknown query is answered 1 and nothing changes; a found one is the caller's own, or a shared one asks "
         "the right to edit every query"},
    };
    return names;
}

TEST_F(DoorReasonsTest, EveryDataDoorProcedureGivenRealDataAsksBeforeItActs)
{
    auto nobody = login(QStringLiteral("jogtalan"));
    ASSERT_TRUE(nobody);
    DrRows rows(server.databaseFile());
    std::map<QString, QString> taken;
    QSet<QString> walked;
    int withData = 0, askedFirst = 0;
    for (const DrName &p : drProcedures()) {
        if (p.door.kind != qiro::server::CallDoor::Kind::ByData)
            continue;
        walked.insert(p.name);
        const DrOutcome o = drCallWithRealData(*nobody, rows, p.name, drKissa, drNobody, QStringLiteral("jogtalan"),
                                               DrRows::Judged::Every);
        if (o.filled > 0)
            ++withData;
        else if (o.looked == 0 && o.asked)
            ++askedFirst;
        const bool answered = errorMessage(o.reply).isEmpty();
        if (!o.changed.isEmpty())
            taken[p.name] = QStringLiteral("wrote ") + o.changed.mid(0, 5).join(QStringLiteral(", "));
        else if (answered && !o.asked && !drAnswersWithoutARight().count(p.name))
            taken[p.name] = QStringLiteral("answered real data without asking a right");
    }
    // nagyb, who holds the rights of many windows, over kissa's working rows: what he may do
    // with a document, he may not do with another user's draft, query screen or saved set.
    seedKissasWorkingRows();
    if (HasFatalFailure())
        return;
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    rows.changes(drNagyb, QStringLiteral("nagyb"), DrRows::Judged::Every);
    rows.setWorkingTables(kissasWorkingTables());
    for (const DrName &p : drProcedures()) {
        if (p.door.kind != qiro::server::CallDoor::Kind::ByData)
            continue;
        const DrOutcome o = drCallWithRealData(*nagyb, rows, p.name, drKissa, drNagyb, QStringLiteral("nagyb"),
                                               DrRows::Judged::AnotherUsers);
        if (!o.changed.isEmpty() && !taken.count(p.name))
            taken[p.name] = QStringLiteral("as nagyb, another user's rows: ") + o.changed.mid(0, 5).join(QStringLiteral(", "));
    }
    std::cout << walked.size() << " data-door procedures walked: " << askedFirst
              << " asked a right before they looked at any parameter, " << withData
              << " were given real data for what they looked for" << std::endl;
    EXPECT_GT(walked.size(), 300);
    const QStringList wrong = drUnexpected(taken, walked);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// The names a method handler reads from the object it is given, harvested from the server's
// source file that registers it (every name of the server's sources where no one file does):
// a method's arguments are named in its handler's code, not reported by the call.
class DrMethodMembers
{
public:
    DrMethodMembers()
    {
        static const QRegularExpression member(QStringLiteral(
            "(?:memberOf\\(\\s*[A-Za-z_][A-Za-z0-9_.]*\\s*,\\s*|\\.value\\(\\s*)(?:QStringLiteral|QLatin1String)\\(\"([A-Za-z_][A-Za-z0-9_]*)\"\\)"));
        for (QDirIterator it(SourceFolder() + QStringLiteral("/server/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            QSet<QString> names;
            for (auto m = member.globalMatch(text); m.hasNext();)
                names.insert(m.next().captured(1));
            m_files.push_back({text.toLower(), names});
            m_all.unite(names);
        }
    }
    QSet<QString> of(const QString &method) const
    {
        const QString quoted = u'"' + method.toLower() + u'"';
        QSet<QString> out;
        for (const auto &[text, names] : m_files)
            if (text.contains(quoted))
                out.unite(names);
        return out.isEmpty() ? m_all : out;
    }

private:
    std::vector<std::pair<QString, QSet<QString>>> m_files;
    QSet<QString> m_all;
};

// A method's calls with real data of another user (kissa) and site (2): one object holding
// every name its handler reads, each filled from the demo's rows as a procedure's parameter
// of that name would be; and the key of the table its name names as its one argument.
std::vector<QJsonArray> drMethodCallsWithRealData(const DrRows &rows, const DrMethodMembers &members, const QString &method)
{
    std::vector<QJsonArray> out;
    QJsonObject wide;
    for (const QString &name : members.of(method))
        if (const std::optional<QJsonValue> v = drRealValue(rows, method, name, drKissa, 2))
            wide.insert(name, *v);
    if (!wide.isEmpty())
        out.push_back(QJsonArray{wide});
    if (const std::optional<QString> key = rows.keyOfNamedTable(method, drKissa, 2, true)) {
        bool number = false;
        const double d = key->toDouble(&number);
        out.push_back(QJsonArray{number ? QJsonValue(d) : QJsonValue(*key)});
    }
    return out;
}

// Found taken by the methods' walk and left open: each line comes off once its door keeps
// its word; a listed name no longer taken fails until it is taken off.
const std::map<QString, const char *> &drMethodsTakenUntilMended()
{
    static const std::map<QString, const char *> names;
    return names;
}

// The data-dependent methods that answer real data without asking a right, each with why
// that is right.
const std::map<QString, const char *> &drMethodsAnsweringWithoutARight()
{
    static const std::map<QString, const char *> names{
        {QStringLiteral("connectclient.yrcloadmovetemp"),
         "a voucher that is not a number is a new order's empty columns; a voucher's rows are read only for the "
         "caller's own portal account's dealer"},
    };
    return names;
}

// Every by-data method, called with real data of kissa's and of site 2: by jogtalan, who
// holds no right and no site and owns nothing (taken where it writes anything or answers
// without asking a right), by nagyb over kissa's working rows (taken where it changes one
// of them), and by vargae, who works at site 1 only (taken where it changes or makes a row
// that is not hers).
TEST_F(DoorReasonsTest, EveryDataDoorMethodGivenRealDataAsksBeforeItActs)
{
    auto nobody = login(QStringLiteral("jogtalan"));
    ASSERT_TRUE(nobody);
    std::vector<DrName> methods;
    for (const DrName &m : drRegistered(true))
        if (m.door.kind == qiro::server::CallDoor::Kind::ByData)
            methods.push_back(m);
    ASSERT_GT(methods.size(), 200u);
    const DrMethodMembers members;
    DrRows rows(server.databaseFile());
    std::map<QString, QString> taken;
    QSet<QString> walked;
    int withData = 0;
    auto askedOfLastCall = [](RpcTestClient &client) {
        return client.call(QStringLiteral("test.last_call"))
                   .value(QStringLiteral("result"))
                   .toObject()
                   .value(QStringLiteral("rights_asked"))
                   .toInt() > 0;
    };
    for (const DrName &m : methods) {
        walked.insert(m.name);
        const std::vector<QJsonArray> calls = drMethodCallsWithRealData(rows, members, m.name);
        if (!calls.empty())
            ++withData;
        for (const QJsonArray &params : calls) {
            const QJsonObject reply = nobody->call(m.name, params);
            const bool asked = askedOfLastCall(*nobody);
            const QStringList changed = rows.changes(drNobody, QStringLiteral("jogtalan"), DrRows::Judged::Every);
            const QString shown = QString::fromUtf8(QJsonDocument(params).toJson(QJsonDocument::Compact)).left(120);
            if (!changed.isEmpty()) {
                taken[m.name] = QStringLiteral("given ") + shown + QStringLiteral(", wrote ") +
                                changed.mid(0, 5).join(QStringLiteral(", "));
                break;
            }
            if (errorMessage(reply).isEmpty() && !asked && !drMethodsAnsweringWithoutARight().count(m.name)) {
                taken[m.name] = QStringLiteral("given ") + shown + QStringLiteral(", answered without asking a right");
                break;
            }
        }
    }
    seedKissasWorkingRows();
    if (HasFatalFailure())
        return;
    rows.setWorkingTables(kissasWorkingTables());
    // nagyb over kissa's working rows; vargae, a cashier of site 1, with kissa's data and
    // site 2's: what she may write at her own desk, she may not write of another site's or
    // another user's.
    const struct
    {
        const char *name;
        qint64 id;
        DrRows::Judged judged;
        const char *what;
    } callers[] = {{"nagyb", drNagyb, DrRows::Judged::AnotherUsers, "another user's rows"},
                   {"vargae", 11001, DrRows::Judged::OnlyTheUsers, "another site's or user's rows"}};
    for (const auto &c : callers) {
        auto client = login(QString::fromLatin1(c.name));
        ASSERT_TRUE(client) << c.name;
        rows.changes(c.id, QString::fromLatin1(c.name), DrRows::Judged::Every);
        for (const DrName &m : methods)
            for (const QJsonArray &params : drMethodCallsWithRealData(rows, members, m.name)) {
                client->call(m.name, params);
                const QStringList changed = rows.changes(c.id, QString::fromLatin1(c.name), c.judged);
                if (!changed.isEmpty() && !taken.count(m.name)) {
                    taken[m.name] = QStringLiteral("as ") + QLatin1String(c.name) + QStringLiteral(", ") +
                                    QLatin1String(c.what) + QStringLiteral(": ") + changed.mid(0, 5).join(QStringLiteral(", "));
                    break;
                }
            }
    }
    std::cout << walked.size() << " data-door methods walked, " << withData << " given real data" << std::endl;
    const QStringList wrong = drUnexpected(taken, walked, drMethodsTakenUntilMended());
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// kissa makes her working rows first, with the windows' own procedures; then each working-rows
// and own-session procedure is called with them (and the demo's rows) by jogtalan, who owns
// nothing and may see nothing, and by nagyb, who may see much but owns none of kissa's rows.
TEST_F(DoorReasonsTest, EveryWorkingRowsProcedureLeavesAnotherUsersRows)
{
    auto kissa = login(QStringLiteral("kissa"));
    auto nagyb = login(QStringLiteral("nagyb"));
    auto nobody = login(QStringLiteral("jogtalan"));
    ASSERT_TRUE(kissa && nagyb && nobody);
    std::vector<DrName> names;
    for (const DrName &p : drProcedures())
        if (drWorkingRowsOrOwnSession(p.door))
            names.push_back(p);
    ASSERT_GT(names.size(), 30u);
    DrRows rows(server.databaseFile());
    QSet<QString> working = kissasWorkingTables();
    for (const DrName &p : names)
        for (const QString &change :
             drCallWithRealData(*kissa, rows, p.name, drKissa, drKissa, QStringLiteral("kissa"), DrRows::Judged::Every, true)
                 .changed)
            if (change.endsWith(QLatin1String(" inserted")))
                working.insert(change.section(u' ', 0, 0));
    // kissa's working rows of the windows whose own procedures the walk does not make them
    // with (after her walk, which takes some of her rows away again as their windows do).
    seedKissasWorkingRows();
    if (HasFatalFailure())
        return;
    rows.changes(drKissa, QStringLiteral("kissa"), DrRows::Judged::Every);
    ASSERT_FALSE(working.isEmpty());
    rows.setWorkingTables(working);
    struct Caller
    {
        RpcTestClient *client;
        qint64 id;
        const char *name;
        DrRows::Judged judged;
    };
    const Caller callers[] = {{nobody.get(), drNobody, "jogtalan", DrRows::Judged::NotTheUsers},
                              {nagyb.get(), drNagyb, "nagyb", DrRows::Judged::AnotherUsers}};
    std::map<QString, QString> taken;
    QSet<QString> walked;
    for (const Caller &c : callers)
        for (const DrName &p : names) {
            walked.insert(p.name);
            const DrOutcome o = drCallWithRealData(*c.client, rows, p.name, drKissa, c.id, QString::fromLatin1(c.name), c.judged);
            if (!o.changed.isEmpty() && !taken.count(p.name))
                taken[p.name] = QStringLiteral("as ") + QLatin1String(c.name) + QStringLiteral(": ") +
                                o.changed.mid(0, 5).join(QStringLiteral(", "));
        }
    std::cout << names.size() << " working-rows and own-session procedures walked" << std::endl;
    const QStringList wrong = drUnexpected(taken, walked);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// The working-rows and own-session methods that name a row of someone's: each called by a
// user it is not, with that row. The ids are the demo's (admin's export job 901, kissa's
// draft and lock made below).
struct DrMethodCall
{
    const char *method;
    const char *caller;
    QJsonArray params;
    bool refused; // the call itself is refused (a session's own setting holds no row)
};

// The working-rows and own-session methods that act on the calling session alone, or read
// and write only rows that name the caller: each is called by jogtalan with no arguments,
// and must change nothing that is not his.
const std::map<QString, const char *> &drMethodsOfTheCallerAlone()
{
    static const std::map<QString, const char *> names{
        {QStringLiteral("audit_interface.audit_running_jobs"), "lists the session user's running jobs"},
        {QStringLiteral("byddmsinterface.getpartinfolist"), "starts a job of the session's user"},
        {QStringLiteral("clientsupportinterface.check_interface"), "reads whether an interface is installed"},
        {QStringLiteral("clientsupportinterface.drop_session_user"), "ends the calling session; another's id is refused"},
        {QStringLiteral("clientsupportinterface.get_brand"), "reads the session's brand"},
        {QStringLiteral("clientsupportinterface.get_default_country_data"), "reads the installation's country"},
        {QStringLiteral("clientsupportinterface.get_default_language_data"), "reads the installation's language"},
        {QStringLiteral("clientsupportinterface.get_ini_file_data"), "reads the session user's and the installation's settings"},
        {QStringLiteral("clientsupportinterface.get_language"), "reads the session's language"},
        {QStringLiteral("clientsupportinterface.get_own_site_data"), "reads a site's address data"},
        {QStringLiteral("clientsupportinterface.get_site"), "reads the session's site"},
        {QStringLiteral("clientsupportinterface.get_style_sheet"), "reads the session user's style sheet"},
        {QStringLiteral("clientsupportinterface.get_system_brands"), "reads the installation's brands"},
        {QStringLiteral("clientsupportinterface.get_system_data"), "reads the session's start-up data"},
        {QStringLiteral("clientsupportinterface.get_system_sites"), "reads the installation's sites"},
        {QStringLiteral("clientsupportinterface.get_terminal_data"), "reads a terminal's data"},
        {QStringLiteral("clientsupportinterface.get_user_data"), "reads the session user's data"},
        {QStringLiteral("clientsupportinterface.get_user_profile"), "reads the session user's and the installation's settings"},
        {QStringLiteral("clientsupportinterface.get_user_sites"), "reads the session user's sites"},
        {QStringLiteral("clientsupportinterface.set_session_brand"), "sets the session's brand"},
        {QStringLiteral("clientsupportinterface.set_session_language"), "sets the session's language"},
        {QStringLiteral("clientsupportinterface.write_httptest_to_terminal"), "writes the session's own terminal's measurement"},
        {QStringLiteral("evhcinterfacegui.tabletloadfcjcodesfromecatbyid"), "starts a catalogue job of the session's user"},
        {QStringLiteral("expimp.expimp_jobs"), "lists the session user's jobs"},
        {QStringLiteral("mercedesonedocinterface.set_deeplink_request"), "records the session user's request"},
        {QStringLiteral("nav_online_invoice_interface.checksettings"), "reads the reporting's settings; logs the call as the caller's"},
        {QStringLiteral("nav_online_invoice_interface.checkwarnings"), "reads the reporting's state; logs the call as the caller's"},
        {QStringLiteral("nav_online_invoice_interface.get_env_data"), "reads the reporting's settings; logs the call as the caller's"},
        {QStringLiteral("nav_online_invoice_interface.get_invoice_external_queue"), "reads the queue; logs the call as the caller's"},
        {QStringLiteral("nav_online_invoice_interface.get_invoice_operation_type"), "reads a code list; logs the call as the caller's"},
        {QStringLiteral("nav_online_invoice_interface.get_invoice_status"), "reads a code list; logs the call as the caller's"},
        {QStringLiteral("nav_online_invoice_interface.get_nav_online_invoice_main_version"), "reads the version; logs the call as the caller's"},
        {QStringLiteral("nav_online_invoice_interface.get_nav_online_invoice_message"), "reads a code list; logs the call as the caller's"},
        {QStringLiteral("nav_online_invoice_interface.get_nav_online_invoice_queue"), "reads the queue; logs the call as the caller's"},
        {QStringLiteral("nav_online_invoice_interface.get_nav_online_invoice_task"), "reads a code list; logs the call as the caller's"},
        {QStringLiteral("nav_online_invoice_interface.get_queue_status"), "reads a code list; logs the call as the caller's"},
        {QStringLiteral("notificationinterface.notify"), "a notice of the caller's own client; nothing is kept"},
        {QStringLiteral("notifications.listen"), "hands out the session user's notifications"},
        {QStringLiteral("notifications.subscribe"), "subscribes the session user; a channel's notifications are each user's own"},
        {QStringLiteral("partyinterface.getcustomercreditdebit_nowait"), "starts a query of the session's user"},
        {QStringLiteral("sysparamsinterface.get_system_params"), "reads the installation's parameters"},
        {QStringLiteral("xlate.xlate_jobs"), "lists the session user's jobs"},
        // The test mode's own calls.
        {QStringLiteral("test.create_job"), "test mode only"},
        {QStringLiteral("test.last_call"), "test mode only"},
        {QStringLiteral("test.seed_sql"), "test mode only"},
        {QStringLiteral("test.start_job"), "test mode only"},
        {QStringLiteral("test.take_key"), "test mode only"},
        {QStringLiteral("test.writer_calls_lookup"), "test mode only"},
    };
    return names;
}

TEST_F(DoorReasonsTest, EveryWorkingRowsMethodLeavesAnotherUsersRows)
{
    seedKissasWorkingRows();
    for (const char *sql : {
             "insert into lock_table (table_name, record_id, backend, info, user_id, username, session_id, "
             "lock_begin_date) values ('workform', '12004', 'default', 'Munkalap', 2, 'kissa', 'kissa-session', sysdate)",
             "insert into user_profile (section, profile_key, owner, terminal_id, reserved, value_type, str_value) "
             "values ('Nyomtatas', 'Szamla', 0, 0, 0, 'S', 'PDF')",
             "insert into user_profile (section, profile_key, owner, terminal_id, reserved, value_type, str_value) "
             "values ('Nyomtatas', 'Szamla', 2, 0, 0, 'S', 'Kissa nyomtatoja')",
             "insert into server_job (job_id, user_id, states, state_pos, result, created) values "
             "('990010', 2, '[\"finished\"]', 0, '[null]', sysdate)",
             "insert into fo_ecat_job (ecat_job_id, job_id, vin) values (990010, '990010', 'VINKISSA')",
         }) {
        const QJsonObject made = admin->seedSql(QString::fromUtf8(sql));
        ASSERT_TRUE(errorMessage(made).isEmpty()) << sql << ": " << errorMessage(made).toStdString();
    }
    const QJsonObject lock{{QStringLiteral("tablename"), QStringLiteral("workform")},
                           {QStringLiteral("record_id"), QStringLiteral("12004")},
                           {QStringLiteral("backend"), QStringLiteral("default")},
                           {QStringLiteral("info"), QStringLiteral("Munkalap")}};
    QJsonObject forced = lock;
    forced.insert(QStringLiteral("manual_force_unlock"), QStringLiteral("y"));
    const std::vector<DrMethodCall> calls{
        {"ClientSupportInterface.close_server_job", "nagyb", {QStringLiteral("901")}, false},
        {"ClientSupportInterface.get_server_job", "nagyb", {QStringLiteral("901")}, false},
        {"jobs.state", "nagyb", {QStringLiteral("901")}, false},
        {"jobs.stop", "nagyb", {QStringLiteral("901")}, false},
        {"ClientSupportInterface.lock_record", "nagyb", {lock}, false},
        {"ClientSupportInterface.unlock_record", "nagyb", {lock}, false},
        {"ClientSupportInterface.unlock_record", "nagyb", {forced}, false},
        {"ClientSupportInterface.write_user_profile", "vargae",
         {QStringLiteral("Nyomtatas"), QStringLiteral("Szamla"), 2, 0, 0, QJsonValue(), QJsonValue(), QStringLiteral("x"),
          QStringLiteral("S")},
         false},
        {"ClientSupportInterface.write_user_profile", "vargae",
         {QStringLiteral("Nyomtatas"), QStringLiteral("Szamla"), 0, 0, 0, QJsonValue(), QJsonValue(), QStringLiteral("x"),
          QStringLiteral("S")},
         false},
        {"ClientSupportInterface.set_session_site", "vargae", {2}, true},
        {"RentcarInterface.deletemovetemp", "nagyb", {990001}, false},
        {"invoice_document.update_inv_book_vat", "nagyb",
         {QJsonObject{{QStringLiteral("pinv_id"), 990001},
                      {QStringLiteral("pfrom_item_number"), 0},
                      {QStringLiteral("pto_item_number"), 999},
                      {QStringLiteral("pbook_id"), 1}}},
         false},
        {"service.insert_change_job_temp", "jogtalan", {1, 1, 0}, false},
        {"EvhcInterfaceGUI.tabletDeleteWkfChecklistFCJCodes", "nagyb", {QStringLiteral("990010")}, false},
        {"connectclient.login_by_usr_id", "nagyb", {2}, false},
    };
    // Found taken here and not mended yet, each with what it takes.
    const std::map<QString, const char *> takenUntilMended;
    std::map<QString, std::unique_ptr<RpcTestClient>> clients;
    for (const char *user : {"nagyb", "vargae", "jogtalan"}) {
        clients[QString::fromLatin1(user)] = login(QString::fromLatin1(user));
        ASSERT_TRUE(clients[QString::fromLatin1(user)]) << user;
    }
    const std::map<QString, qint64> ids{{QStringLiteral("nagyb"), drNagyb},
                                        {QStringLiteral("vargae"), 11001},
                                        {QStringLiteral("jogtalan"), drNobody}};
    DrRows rows(server.databaseFile());
    QStringList wrong;
    QSet<QString> tried, taken;
    for (const DrMethodCall &c : calls) {
        const QString caller = QString::fromLatin1(c.caller);
        tried.insert(QString::fromLatin1(c.method).toLower());
        const QJsonObject reply = clients.at(caller)->call(QString::fromLatin1(c.method), c.params);
        const QStringList changed = rows.changes(ids.at(caller), caller, DrRows::Judged::OnlyTheUsers);
        const bool refusedRightly = !c.refused || !errorMessage(reply).isEmpty();
        if (changed.isEmpty() && refusedRightly)
            continue;
        taken.insert(QString::fromLatin1(c.method));
        if (!takenUntilMended.count(QString::fromLatin1(c.method)))
            wrong << QString::fromLatin1(c.method) + QStringLiteral(" as ") + caller + QStringLiteral(": ") +
                         (changed.isEmpty() ? QStringLiteral("not refused") : changed.mid(0, 5).join(QStringLiteral(", ")));
    }
    for (const auto &[name, why] : takenUntilMended)
        if (!taken.contains(name))
            wrong << name + QStringLiteral(": listed as taken (") + QLatin1String(why) +
                         QStringLiteral("), but it keeps its door now: take it off the list");
    // Every other such method acts for the caller alone: called with nothing, it changes
    // nothing that is not his.
    int walked = 0;
    QSet<QString> registered;
    for (const DrName &m : drRegistered(true)) {
        if (!drWorkingRowsOrOwnSession(m.door))
            continue;
        ++walked;
        const QString lower = m.name.toLower();
        registered.insert(lower);
        if (tried.contains(lower))
            continue;
        if (!drMethodsOfTheCallerAlone().count(lower)) {
            wrong << m.name + QStringLiteral(": a working-rows or own-session method neither tried with another user's "
                                             "row nor listed as acting for the caller alone");
            continue;
        }
        if (lower.startsWith(QLatin1String("test.")))
            continue;
        clients.at(QStringLiteral("jogtalan"))->call(m.name, QJsonArray());
        const QStringList changed = rows.changes(drNobody, QStringLiteral("jogtalan"), DrRows::Judged::OnlyTheUsers);
        if (!changed.isEmpty())
            wrong << m.name + QStringLiteral(" as jogtalan: ") + changed.mid(0, 5).join(QStringLiteral(", "));
    }
    for (const auto &[name, why] : drMethodsOfTheCallerAlone())
        if (!registered.contains(name))
            wrong << name + QStringLiteral(": listed as acting for the caller alone, but no such method stands behind "
                                           "a working-rows or own-session door");
    // The rental billing's own draft goes for the user who made it.
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(kissa);
    const QJsonObject dropped = kissa->call(QStringLiteral("RentcarInterface.deletemovetemp"), {990001});
    EXPECT_TRUE(errorMessage(dropped).isEmpty()) << errorMessage(dropped).toStdString();
    const QStringList gone = rows.changes(drKissa, QStringLiteral("kissa"), DrRows::Judged::Every);
    EXPECT_TRUE(gone.contains(QStringLiteral("move_temp_head 990001 removed")) &&
                gone.contains(QStringLiteral("move_temp_item 990001 removed")))
        << gone.join(u',').toStdString();
    std::cout << walked << " working-rows and own-session methods walked" << std::endl;
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// The data-door families, each tried with real data of a kind, a site or an owner the caller
// holds no right for: a user's own draft of a kind he may not write or at a site he does not
// work at, another user's saved search set and saved query, an opening invoice for a user
// without the opening invoices' right, another dealer's importer portal voucher. Nothing of
// any of them may change.
struct DrFamilyCall
{
    const char *family;
    const char *caller;
    bool method;
    const char *name;
    QJsonArray params;
};

TEST_F(DoorReasonsTest, EveryDataDoorFamilyRefusesDataTheCallerHoldsNoRightFor)
{
    seedKissasWorkingRows();
    for (const char *sql : {
             // nagyb's opening invoice draft (he holds no opening invoices' right) and vargae's
             // stock invoice draft at site 2 (she works at site 1 only), each with one line.
             "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, site_id, currency_id, rate, cre_date, "
             "perform_date, vat_date, deadline, paytype_id) values (990100, 3, 2, 'NYV', 1, 1, 1, sysdate, sysdate, "
             "sysdate, sysdate, 1)",
             "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, quantity, price, value, curr_price, "
             "curr_netto, tax_id, tax_rate, curr_vat, tax_value) values (990100, 990100, 1, 1, 1, 100, 100, 100, 100, 1, "
             "27, 27, 27)",
             "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, site_id, currency_id, rate, cre_date, "
             "perform_date, vat_date, deadline, paytype_id) values (990101, 11001, 2, 'KSZ', 2, 1, 1, sysdate, sysdate, "
             "sysdate, sysdate, 1)",
             "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, quantity, price, value, curr_price, "
             "curr_netto, tax_id, tax_rate, curr_vat, tax_value) values (990101, 990101, 1, 1, 1, 100, 100, 100, 100, 1, "
             "27, 27, 27)",
             // kissa's importer portal account, of another dealer than the demo's parts order 9101.
             "insert into yrc_account (usr_id, userid, username, site_id, brand_id, cus_id, cus_name, yrc_buyer_order) "
             "values (2, 2, 'kissa@masik', 11, 1, 7302, 'Másik Kereskedő Kft.', 'y')",
         }) {
        const QJsonObject made = admin->seedSql(QString::fromUtf8(sql));
        ASSERT_TRUE(errorMessage(made).isEmpty()) << sql << ": " << errorMessage(made).toStdString();
    }
    const QString kissasSet = QStringLiteral("{KISSA-0000-0000-0000-000000000001}");
    const std::vector<DrFamilyCall> calls{
        {"the invoice's kind", "nagyb", true, "invoice_document.write_buyer_invoice",
         {QJsonObject{{QStringLiteral("pid"), 990100}}}},
        {"the invoice's site", "vargae", true, "invoice_document.write_buyer_invoice",
         {QJsonObject{{QStringLiteral("pid"), 990101}}}},
        {"the invoice's kind", "nagyb", false, "UPDATE_OPEN_INVOICE",
         {CallParam("pinv_id", 37145), CallParam("pszlaszam", QStringLiteral("NYV-2026/000001")),
          CallParam("pcus_id", 2)}},
        {"the saved set's owner", "nagyb", false, "DELETE_SEARCH_CRIT", {CallParam("PGUID", kissasSet)}},
        {"the saved set's owner", "nagyb", false, "Update_SSC_DATAS",
         {CallParam("pguid", kissasSet), CallParam("pfield_value", QStringLiteral("Nagy Béla szűrője"))}},
        {"the saved set's owner", "nagyb", false, "SET_OWN_USER_CRIT", {CallParam("PGUID", kissasSet)}},
        {"the saved query's owner", "nagyb", false, "RIP.REPORT_DELETE", {CallParam("PRIPID", 32001)}},
        {"the portal voucher's dealer", "kissa", true, "connectclient.YRCDeleteMoveTempHead", {9101}},
        {"the portal voucher's dealer", "kissa", true, "connectclient.YRCWriteMoveTempHead",
         {9101, QJsonValue(), QJsonValue(), QJsonValue(), QStringLiteral("KISSA-1"), 1, QStringLiteral("Kissa")}},
        {"the portal account", "vargae", true, "connectclient.YRCDeleteMoveTempHead", {9101}},
        {"the portal voucher's dealer", "kissa", true, "connectclient.YRCLoadMoveTemp", {9101}},
        // The methods that refuse an empty call on its data before any right, given data
        // they take, by a user who holds no right.
        {"the customer accounts' settings", "jogtalan", true, "current_accounting.write_payment_deadlines",
         {QJsonArray{QJsonObject{{QStringLiteral("max_day"), QStringLiteral("30")},
                                 {QStringLiteral("description"), QStringLiteral("30 napon belül")}}}}},
        {"the coupon's state", "jogtalan", true, "CouponInterface.set_coupon_data",
         {QJsonObject{{QStringLiteral("pid"), 1}, {QStringLiteral("pcoupon_state_id"), 2}, {QStringLiteral("pcus_id"), 10002}}}},
        {"the custom field's table", "jogtalan", true, "CustomDataInterface.set_custom_data",
         {QJsonObject{{QStringLiteral("table_field_id"), 1},
                      {QStringLiteral("table_id"), 1},
                      {QStringLiteral("record_id"), 10002},
                      {QStringLiteral("value"), QStringLiteral("x")}}}},
        {"the voucher's kind", "jogtalan", true, "stock.write_stock_vouchers",
         {QJsonObject{{QStringLiteral("pid"), 990100}, {QStringLiteral("psite"), 1}}}},
    };
    std::map<QString, std::unique_ptr<RpcTestClient>> clients;
    for (const char *user : {"nagyb", "vargae", "kissa", "jogtalan"}) {
        clients[QString::fromLatin1(user)] = login(QString::fromLatin1(user));
        ASSERT_TRUE(clients[QString::fromLatin1(user)]) << user;
    }
    DrRows rows(server.databaseFile());
    QStringList wrong;
    for (const DrFamilyCall &c : calls) {
        RpcTestClient &client = *clients.at(QString::fromLatin1(c.caller));
        const QJsonObject reply =
            c.method ? client.call(QString::fromLatin1(c.name), c.params) : client.procedure(QString::fromLatin1(c.name), c.params);
        const QStringList changed = rows.changes(0, QString(), DrRows::Judged::Every);
        const QString line = QLatin1String(c.family) + u' ' + QLatin1String(c.name);
        if (changed.isEmpty() && !errorMessage(reply).isEmpty())
            continue;
        wrong << line + QStringLiteral(" as ") + QLatin1String(c.caller) + QStringLiteral(": ") +
                         (changed.isEmpty() ? QStringLiteral("answered") : changed.mid(0, 5).join(QStringLiteral(", ")));
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// A by-data door lists the checks its handler makes: its reason says what the handler checks
// of the data (the right it asks, the owner, the site, the record's kind, the support level);
// "checked in the handler" alone says nothing, with or without the rights it may ask.
TEST(DoorReasons, EveryDataDoorNamesTheChecksItsHandlerMakes)
{
    using namespace qiro::server;
    QStringList silent;
    int doors = 0;
    for (const bool methods : {false, true})
        for (const DrName &n : drRegistered(methods)) {
            if (n.door.kind != CallDoor::Kind::ByData)
                continue;
            ++doors;
            const QString why = n.door.why.trimmed();
            if (why.isEmpty() || why == QLatin1String("checked in the handler"))
                silent << n.name;
        }
    std::cout << doors << " by-data doors read" << std::endl;
    EXPECT_GT(doors, 500);
    EXPECT_TRUE(silent.isEmpty()) << silent.size() << " by-data doors say nothing of what their handlers check: "
                                  << silent.join(QStringLiteral(", ")).toStdString();
}

// The names a window builds at run time: the interface or procedure name's beginning, as
// the client's source writes it, and where.
const struct
{
    const char *prefix;
    const char *where;
} drNamesBuiltAtRunTime[] = {
    {"ebminterface.", "the EBM statistics' details call the method of the statistic's code (EbmDetailsMethod)"},
    {"service.wkf_", "the repair order's payer sheets read the sheet's data set (\"service.wkf_\" + dataset)"},
    {"qexchange.get_", "the invoice transmission reads the mail subject and template of its kind"},
};

// An any-user call no window makes is not registered: every one of them is named in the
// client's sources (the full name, or its procedure or method name as a text of its own),
// or built there at run time from a beginning listed above.
TEST(DoorReasons, EveryAnyUserCallIsOneAWindowMakes)
{
    using namespace qiro::server;
    ServerOptions options;
    options.schemaDir = ServerSchemaDir();
    QTemporaryDir dir;
    options.databaseFile = SchemaDatabaseCopy(dir, QDateTime());
    AppServer server(options);
    QStringList names;
    for (const QString &name : server.methodNames())
        if (const CallDoor *door = server.methodDoor(name); door && door->kind == CallDoor::Kind::AnyUser)
            names << name;
    for (const QString &name : server.database().procedureNames())
        if (const CallDoor *door = server.database().procedureDoor(name); door && door->kind == CallDoor::Kind::AnyUser)
            names << name;
    ASSERT_GT(names.size(), 900);
    QStringList files;
    for (QDirIterator it(SourceFolder() + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                         QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            files << QString::fromUtf8(f.readAll()).toLower();
    }
    const QString sources = files.join(u'\n');
    ASSERT_GT(sources.size(), 1000000);
    QStringList unmade;
    for (const QString &name : names) {
        const QString lower = name.toLower();
        if (sources.contains(lower))
            continue;
        if (std::any_of(std::begin(drNamesBuiltAtRunTime), std::end(drNamesBuiltAtRunTime),
                        [&](const auto &b) { return lower.startsWith(QLatin1String(b.prefix)); }))
            continue;
        // A window's interface call may give the interface and the method apart.
        const QString method = lower.mid(lower.lastIndexOf(u'.') + 1) + u'"';
        if (sources.contains(u'"' + method) || sources.contains(QStringLiteral("\".") + method))
            continue;
        // The test mode's own calls are refused outside it; the server tests register an area.
        if (lower.startsWith(QLatin1String("test.")) || lower.startsWith(QLatin1String("test_area.")))
            continue;
        unmade << name;
    }
    EXPECT_TRUE(unmade.isEmpty()) << "any-user calls no window makes: " << unmade.join(QStringLiteral(", ")).toStdString();
}

} // namespace
