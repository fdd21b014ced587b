/*
 * Runs SQL schema scripts on a SQLite connection, and lists the schema files of a folder and the
 * names they had before. ExecSchemaScript reads a script statement by statement, holds back
 * neighbouring ALTER TABLE ... ADD statements as a run, and flushes the run through runAddColumns
 * before any other statement and at the end. A run of two or more is first tried on a private
 * in-memory copy of its tables, whose resulting definitions are then written into the schema
 * table; if that way is declined, the statements run singly.
 */
#include "schemascript.h"
#include "serverclock.h"

#include "servererror.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace qiro::server {

namespace {

[[noreturn]] void throwSqlite(sqlite3 *db)
{
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
}

void execOrThrow(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString message = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
        sqlite3_free(err);
        throw DatabaseError(message, sqlite3_extended_errcode(db));
    }
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

const char *skipSpaceAndComments(const char *p, const char *end)
{
    while (p < end) {
        if (isSpace(*p)) {
            ++p;
        } else if (*p == '-' && p + 1 < end && p[1] == '-') {
            while (p < end && *p != '\n')
                ++p;
        } else if (*p == '/' && p + 1 < end && p[1] == '*') {
            p += 2;
            while (p + 1 < end && !(p[0] == '*' && p[1] == '/'))
                ++p;
            p = p + 1 < end ? p + 2 : end;
        } else {
            break;
        }
    }
    return p;
}

// Takes `word` (case-insensitive, a whole word) at p.
bool takeWord(const char *&p, const char *end, const char *word)
{
    const char *q = p;
    // p stays put until the whole word has matched, so a caller can try something else at the same
    // place. Setting bit 0x20 folds the case of ASCII letters, the only characters `word` should
    // hold.
    for (const char *w = word; *w; ++w, ++q) {
        if (q >= end || (*q | 0x20) != (*w | 0x20))
            return false;
    }
    // Without this test ADDRESS would be taken for ADD followed by RESS.
    if (q < end && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_' || *q == '$'))
        return false;
    p = skipSpaceAndComments(q, end);
    return true;
}

// A table name, bare or quoted; its text as SQLite compares it.
bool takeName(const char *&p, const char *end, std::string &name)
{
    if (p >= end)
        return false;
    const char open = *p;
    const char close = open == '"' ? '"' : open == '[' ? ']' : open == '`' ? '`' : 0;
    const char *q = p;
    if (close) {
        ++q;
        // A doubled quote inside the name ends it early: from "a""b" only a is read, ADD is then
        // not found, and the statement runs as an ordinary one.
        while (q < end && *q != close)
            name += *q++;
        if (q >= end || name.empty() || name.find(close) != std::string::npos)
            return false;
        ++q;
    } else {
        while (q < end && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_' || *q == '$'))
            name += *q++;
        if (name.empty())
            return false;
    }
    p = skipSpaceAndComments(q, end);
    return true;
}

// Where the statement starting at p ends (after its semicolon, or at the end).
const char *statementEnd(const char *p, const char *end)
{
    for (const char *q = p; q < end; ++q) {
        // sqlite3_complete passes over semicolons inside strings, comments and trigger bodies, so
        // DEFAULT ';' does not cut the statement short.
        if (*q == ';' && sqlite3_complete(std::string(p, q + 1).c_str()))
            return q + 1;
    }
    return end;
}

struct AddColumn
{
    std::string table;
    std::string statement;
};

// "ALTER TABLE name ADD [COLUMN] ..." at p (a table of the main schema, unqualified).
bool takeAddColumn(const char *&p, const char *end, AddColumn &add)
{
    // Works on q so that p stays at the start, for the copy below and for the caller when the
    // answer is false; add.table may be filled even then.
    const char *q = p;
    if (!takeWord(q, end, "ALTER") || !takeWord(q, end, "TABLE") || !takeName(q, end, add.table))
        return false;
    if (q < end && *q == '.')
        return false; // another schema's table: left to ALTER TABLE
    if (!takeWord(q, end, "ADD"))
        return false;
    const char *stop = statementEnd(p, end);
    add.statement.assign(p, stop);
    p = stop;
    return true;
}

// A table whose rows ALTER TABLE checks after adding a column (one with CHECK constraints
// or STRICT typing): its columns are left to ALTER TABLE.
bool checksRows(const QString &definition)
{
    // The word is also found in a comment, a string or a quoted name; that only sends the run the
    // slower way.
    static const QRegularExpression checked(QStringLiteral(R"(\b(CHECK|STRICT)\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return checked.match(definition).hasMatch();
}

// A generated column that may not be NULL: ALTER TABLE checks the rows for it.
bool addsCheckedGeneratedColumn(const QString &statement)
{
    static const QRegularExpression generated(QStringLiteral(R"(\bGENERATED\b|\bAS\s*\()"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression notNull(QStringLiteral(R"(\bNOT\s+NULL\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return generated.match(statement).hasMatch() && notNull.match(statement).hasMatch();
}

// Owns a private in-memory database for the life of the object; get() is null when it could not be
// opened. Not copyable, since two owners would close one handle twice.
class Connection
{
public:
    Connection()
    {
        InstallServerClockForSqlite();
        if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~Connection() { sqlite3_close(m_db); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    sqlite3 *get() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

// The first column of the first row of `sql` with text parameters, as text; false when
// there is no row.
bool selectText(sqlite3 *db, const char *sql, const std::vector<std::string> &params, std::string &value)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throwSqlite(db);
    const auto done = qScopeGuard([stmt] { sqlite3_finalize(stmt); });
    for (size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(stmt, int(i + 1), params[i].data(), int(params[i].size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        // NULL becomes an empty string. The text is fetched before its length, since the byte
        // count is that of the text form just made.
        value = text ? std::string(text, size_t(sqlite3_column_bytes(stmt, 0))) : std::string();
        return true;
    }
    if (rc != SQLITE_DONE)
        throwSqlite(db);
    return false;
}

std::string quoted(const std::string &name)
{
    std::string out = "\"";
    for (const char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + '"';
}

// Copies one row of the table, if it has any, into the private copy: ALTER TABLE refuses
// some columns only where there are rows.
bool copyFirstRow(sqlite3 *db, sqlite3 *scratch, const std::string &table)
{
    // False means the row could not be copied, which sends the run to ALTER TABLE; an empty table
    // counts as success.
    std::vector<std::string> columns;
    {
        sqlite3_stmt *info = nullptr;
        // hidden = 0 leaves out generated columns, which an INSERT may not set.
        if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_xinfo(?1, 'main') WHERE hidden = 0 ORDER BY cid",
                               -1, &info, nullptr) != SQLITE_OK)
            return false;
        const auto done = qScopeGuard([info] { sqlite3_finalize(info); });
        sqlite3_bind_text(info, 1, table.data(), int(table.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(info) == SQLITE_ROW)
            columns.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(info, 0)));
    }
    if (columns.empty())
        return false;
    std::string list;
    std::string marks;
    for (const std::string &column : columns) {
        list += (list.empty() ? "" : ", ") + quoted(column);
        marks += marks.empty() ? "?" : ", ?";
    }
    sqlite3_stmt *read = nullptr;
    if (sqlite3_prepare_v2(db, ("SELECT " + list + " FROM main." + quoted(table) + " LIMIT 1").c_str(), -1, &read,
                           nullptr) != SQLITE_OK)
        return false;
    const auto readDone = qScopeGuard([read] { sqlite3_finalize(read); });
    const int rc = sqlite3_step(read);
    if (rc == SQLITE_DONE)
        return true; // no rows
    if (rc != SQLITE_ROW)
        return false;
    sqlite3_stmt *write = nullptr;
    if (sqlite3_prepare_v2(scratch, ("INSERT INTO " + quoted(table) + " (" + list + ") VALUES (" + marks + ")").c_str(),
                           -1, &write, nullptr) != SQLITE_OK)
        return false;
    const auto writeDone = qScopeGuard([write] { sqlite3_finalize(write); });
    // Values are bound straight from the row the read statement stands on, so it must not be
    // stepped or finalised before this; nothing is turned into text on the way.
    for (int i = 0; i < int(columns.size()); ++i)
        sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
    return sqlite3_step(write) == SQLITE_DONE;
}

// Adds the run's columns through the schema table; false when the run is to go through
// ALTER TABLE one statement at a time (nothing is changed then).
bool addColumnsTogether(sqlite3 *db, const std::vector<AddColumn> &run)
{
    Connection scratch;
    if (!scratch.get())
        return false;
    // A REFERENCES column with a default is refused while foreign keys are enforced.
    std::string foreignKeys;
    selectText(db, "PRAGMA foreign_keys", {}, foreignKeys);

    // Each table (its name as stored) and its new definition.
    struct Table
    {
        std::string name;
        std::string definition;
    };
    std::vector<Table> tables;
    for (const AddColumn &add : run) {
        if (addsCheckedGeneratedColumn(QString::fromStdString(add.statement)))
            return false;
        std::string stored;
        std::string definition;
        bool known = false;
        for (const auto &table : tables)
            known = known || QString::fromStdString(table.name).compare(QString::fromStdString(add.table),
                                                                          Qt::CaseInsensitive) == 0;
        // One copy serves all additions to a table: after T, an addition to t stops here, where a
        // second CREATE TABLE would fail.
        if (known)
            continue;
        // The script may spell the name in another case; the stored spelling is fetched first, as
        // the exact matches here and in the UPDATE need it.
        if (!selectText(db, "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                        {add.table}, stored) ||
            !selectText(db, "SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?1",
                        {stored}, definition))
            return false;
        const QString sql = QString::fromStdString(definition);
        if (!sql.startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive) || checksRows(sql))
            return false;
        // Foreign keys are off while rows are copied, because the tables they point to may not
        // exist in the copy.
        if (sqlite3_exec(scratch.get(), "PRAGMA foreign_keys = OFF", nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(scratch.get(), definition.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
            !copyFirstRow(db, scratch.get(), stored))
            return false;
        tables.push_back({stored, std::string()});
    }
    // SQLite adds the columns to the copies, with every check of its own (some of them,
    // NOT NULL without a default among them, only where the table has rows).
    if (sqlite3_exec(scratch.get(), foreignKeys == "1" ? "PRAGMA foreign_keys = ON" : "PRAGMA foreign_keys = OFF",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // Run in script order, so a later addition meets the columns of the earlier ones. A refusal, a
    // duplicate column for one, ends in false, and the same statement then fails on db with
    // SQLite's own message.
    for (const AddColumn &add : run) {
        if (sqlite3_exec(scratch.get(), add.statement.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    for (auto &table : tables) {
        if (!selectText(scratch.get(), "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1",
                        {table.name}, table.definition))
            return false;
    }

    // The new definitions go into the schema table, and the schema version moves on so
    // that the connection reads the schema anew before its next statement. The connection
    // refuses both in its defensive mode, which is back on before anything else runs.
    int defensive = 0;
    // -1 asks for the present mode without changing it, so the guard can put back what was set.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    // Declared before the guard of the update statement, so it runs after that statement is
    // finalised, and also when something below throws.
    const auto restore = qScopeGuard([db, defensive] {
        sqlite3_exec(db, "PRAGMA writable_schema = OFF", nullptr, nullptr, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, defensive, nullptr);
    });
    execOrThrow(db, "PRAGMA writable_schema = ON");
    sqlite3_stmt *update = nullptr;
    if (sqlite3_prepare_v2(db, "UPDATE main.sqlite_master SET sql = ?1 WHERE type = 'table' AND name = ?2", -1,
                           &update, nullptr) != SQLITE_OK)
        throwSqlite(db);
    const auto finalize = qScopeGuard([update] { sqlite3_finalize(update); });
    for (const auto &table : tables) {
        sqlite3_bind_text(update, 1, table.definition.data(), int(table.definition.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(update, 2, table.name.data(), int(table.name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(update) != SQLITE_DONE)
            throwSqlite(db);
        // Exactly one row must change; none would mean the new columns were silently lost.
        if (sqlite3_changes(db) != 1)
            throw DatabaseError(QStringLiteral("The definition of %1 could not be changed")
                                    .arg(QString::fromStdString(table.name)));
        sqlite3_reset(update);
    }
    std::string version;
    selectText(db, "PRAGMA main.schema_version", {}, version);
    // A version of 41 becomes 42; other connections to the same file also see the change and read
    // the schema again.
    execOrThrow(db, ("PRAGMA main.schema_version = " + std::to_string(std::stoll(version) + 1)).c_str());
    return true;
}

void runAddColumns(sqlite3 *db, std::vector<AddColumn> &run)
{
    // Emptied on return and on a throw alike, so no addition is run again with the next batch.
    const auto clear = qScopeGuard([&run] { run.clear(); });
    if (run.size() > 1 && addColumnsTogether(db, run))
        return;
    for (const AddColumn &add : run)
        execOrThrow(db, add.statement.c_str());
}

} // namespace

// Given two ADD COLUMN statements, a CREATE INDEX and a third ADD COLUMN, the first two run
// together before the index and the third at the end. No transaction is opened here: what ran
// before a failure stays unless the script or the caller rolls it back.
void ExecSchemaScript(sqlite3 *db, const QByteArray &script)
{
    const char *p = script.constData();
    const char *const end = p + script.size();
    std::vector<AddColumn> run;
    while (true) {
        const char *start = skipSpaceAndComments(p, end);
        if (start >= end)
            break;
        AddColumn add;
        const char *next = start;
        if (takeAddColumn(next, end, add)) {
            run.push_back(std::move(add));
            p = next;
            continue;
        }
        // The held-back columns must exist before the next statement is compiled, as it may name
        // them. An error in one of them therefore shows up here, not where it was read.
        runAddColumns(db, run);
        // Any other statement runs as sqlite3_exec runs it.
        sqlite3_stmt *stmt = nullptr;
        const char *tail = nullptr;
        if (sqlite3_prepare_v2(db, start, int(end - start), &stmt, &tail) != SQLITE_OK)
            throwSqlite(db);
        if (stmt) {
            int rc = SQLITE_ROW;
            while (rc == SQLITE_ROW)
                rc = sqlite3_step(stmt);
            if (rc != SQLITE_DONE) {
                // Message and code are copied before finalising, which could replace them.
                const QString message = QString::fromUtf8(sqlite3_errmsg(db));
                const int code = sqlite3_extended_errcode(db);
                sqlite3_finalize(stmt);
                throw DatabaseError(message, code);
            }
            sqlite3_finalize(stmt);
        }
        // If the tail has not moved past the start, the script counts as finished, which rules out
        // an endless loop.
        p = tail && tail > start ? tail : end;
    }
    runAddColumns(db, run);
}

// Sorted by file name without the folder, so b/001.sql comes before a/002.sql. A folder that does
// not exist gives an empty list.
QStringList SchemaFiles(const QString &dir)
{
    QStringList files;
    QHash<QString, QString> byName;
    QDirIterator it(dir, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QFileInfo(path).fileName();
        if (const auto seen = byName.constFind(name); seen != byName.cend()) {
            const QString first = std::min(*seen, path), second = std::max(*seen, path);
            throw DatabaseError(QStringLiteral("Two schema files are named %1 (%2 and %3): a database knows a "
                                               "schema file by its name alone, so each name may be used once")
                                    .arg(name, first, second));
        }
        byName.insert(name, path);
        files.append(path);
    }
    // QString's order is that of UTF-16 code units, which is code-point order for every
    // name below U+E000 (the files' names are ASCII).
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return QFileInfo(a).fileName() < QFileInfo(b).fileName();
    });
    return files;
}

// Reads renamed.txt, a former name and the present one on each line, into a map from the present
// name to its former names in line order: lines "a.sql c.sql" and "b.sql c.sql" give c.sql the
// list a.sql, b.sql. Without the file the map is empty.
QHash<QString, QStringList> SchemaFormerNames(const QString &dir)
{
    QHash<QString, QStringList> former;
    QFile list(QDir(dir).filePath(QStringLiteral("renamed.txt")));
    if (!list.exists())
        return former;
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        throw DatabaseError(QStringLiteral("Cannot read %1").arg(list.fileName()));
    QSet<QString> present;
    for (const QString &path : SchemaFiles(dir))
        present.insert(QFileInfo(path).fileName());
    QSet<QString> oldNames;
    int number = 0;
    while (!list.atEnd()) {
        ++number;
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList names = line.split(u' ', Qt::SkipEmptyParts);
        const auto refuse = [&](const QString &why) {
            return DatabaseError(QStringLiteral("%1, line %2 (\"%3\"): %4").arg(list.fileName()).arg(number).arg(line, why));
        };
        if (names.size() != 2)
            throw refuse(QStringLiteral("a line names a former name and the name now"));
        // The second name must be a file's name today, so after renaming a to b and then b to c,
        // both lines have to end in c.
        if (!present.contains(names[1]))
            throw refuse(QStringLiteral("no schema file is named %1").arg(names[1]));
        if (present.contains(names[0]))
            throw refuse(QStringLiteral("%1 is a schema file's name now").arg(names[0]));
        // One former name may lead to one file only; several former names for one file are
        // accepted.
        if (oldNames.contains(names[0]))
            throw refuse(QStringLiteral("%1 is renamed twice").arg(names[0]));
        oldNames.insert(names[0]);
        former[names[1]].append(names[0]);
    }
    return former;
}

} // namespace qiro::server
