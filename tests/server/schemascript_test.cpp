/*
 * Runs each SQL script twice, through sqlite3_exec on one in-memory database and through
 * ExecSchemaScript on another, and expects both to end alike in schema text, rows and error
 * message. The plain run is the reference, so most expectations compare the two sides instead of
 * spelling out SQLite's wording. Errors travel as strings, where an empty one means success. The
 * connection given to ExecSchemaScript has SQLite's defensive mode on, and the first test checks
 * that it is still on afterwards.
 */
#include "schemascript.h"
#include "servererror.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using qiro::server::DatabaseError;
using qiro::server::ExecSchemaScript;

namespace {

// The deleter lets a test leave early through an ASSERT without leaking its connections;
// unique_ptr doesn't call it for a null handle.
struct CloseDb
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

// Each call gives a database of its own, since ":memory:" is private to its connection: the plain
// and the batched side can't see each other's tables.
Db openDb(bool defensive = true)
{
    sqlite3 *db = nullptr;
    // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which a function
    // returning Db doesn't allow.
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, defensive ? 1 : 0, nullptr);
    // SQLite sets this per connection. Only with foreign keys on does it refuse an added
    // REFERENCES column that has a non-null default, which one of the refusal cases below relies
    // on.
    sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    return Db(db);
}

// Rows of a query as one text: columns split by '|', rows by ';'.
std::string rows(sqlite3 *db, const char *sql)
{
    std::string out;
    // The lambda captures nothing so that it converts to the C callback pointer; the text reaches
    // it through the void pointer. Two rows (1, 'a') and (2, null) come out as "1|a;2|NULL;". The
    // result code isn't kept: a query that doesn't compile gives an empty text, like one without
    // rows.
    sqlite3_exec(
        db, sql,
        [](void *target, int n, char **values, char **) {
            auto &text = *static_cast<std::string *>(target);
            for (int i = 0; i < n; ++i)
                text += std::string(i ? "|" : "") + (values[i] ? values[i] : "NULL");
            text += ';';
            // Any other value would make sqlite3_exec stop after this row.
            return 0;
        },
        &out, nullptr);
    return out;
}

// The stored SQL is compared letter for letter, so a batched ADD COLUMN must leave the same
// spacing, case and quoting in the table's definition as ALTER TABLE does. Indexes and triggers
// are covered too.
std::string schemaOf(sqlite3 *db)
{
    return rows(db, "SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
}

// What the script leaves, run as one sqlite3_exec runs it.
std::string plainError(sqlite3 *db, const char *script)
{
    char *err = nullptr;
    if (sqlite3_exec(db, script, nullptr, nullptr, &err) == SQLITE_OK)
        return std::string();
    // Copied before the free below: SQLite allocates the message and the caller has to release it
    // with sqlite3_free.
    std::string message = err ? err : "";
    sqlite3_free(err);
    return message;
}

// The counterpart of plainError for the code under test, giving the bare message so that the two
// strings can be compared. An exception of another type isn't caught and fails the test.
std::string scriptError(sqlite3 *db, const char *script)
{
    try {
        ExecSchemaScript(db, QByteArray(script));
    } catch (const DatabaseError &e) {
        return e.Message().toStdString();
    }
    return std::string();
}

TEST(SchemaScript, LeavesWhatTheStatementsOneByOneLeave)
{
    // Runs of added columns among other statements: quoted and bare names, comments,
    // defaults, a generated column, a table with a CHECK, rows made before the columns,
    // statements after them using the new columns, and a trigger body with semicolons.
    const char *script = R"sql(
        CREATE TABLE deal (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
        CREATE TABLE "Part" (id INTEGER PRIMARY KEY, qty INTEGER CHECK (qty >= 0));
        INSERT INTO deal (id, name) VALUES (1, 'Kovács Anna'), (2, 'Szabó Péter');
        INSERT INTO "Part" (id, qty) VALUES (1, 3);
        ALTER TABLE deal ADD COLUMN state INTEGER NOT NULL DEFAULT 0;
        -- a comment between them
        alter table DEAL add price NUMBER(12,2) DEFAULT 0.0 ;
        ALTER TABLE "Part" ADD COLUMN unit TEXT DEFAULT 'db';
        ALTER TABLE deal ADD COLUMN label TEXT GENERATED ALWAYS AS (name || '/' || state) VIRTUAL;
        /* block comment */ ALTER TABLE "part" ADD COLUMN shelf TEXT;
        CREATE INDEX deal_state ON deal (state);
        INSERT INTO deal (id, name, state, price) VALUES (3, 'Nagy Béla', 2, 1500.5);
        CREATE TRIGGER part_unit AFTER INSERT ON "Part" BEGIN
            UPDATE "Part" SET shelf = 'A; B' WHERE id = new.id;
        END;
        INSERT INTO "Part" (id, qty, unit) VALUES (2, 5, 'pár');
        ALTER TABLE deal ADD COLUMN note TEXT DEFAULT 'x;y';
        ALTER TABLE deal RENAME COLUMN note TO remark;
        ALTER TABLE deal ADD COLUMN closed INTEGER DEFAULT 1
    )sql";
    Db plain = openDb(false);
    ASSERT_EQ(plainError(plain.get(), script), "");
    Db batched = openDb();
    ASSERT_EQ(scriptError(batched.get(), script), "");

    EXPECT_EQ(schemaOf(batched.get()), schemaOf(plain.get()));
    const char *deals = "SELECT id, name, state, price, label, remark, closed FROM deal ORDER BY id";
    EXPECT_EQ(rows(batched.get(), deals), rows(plain.get(), deals));
    // The literal rows keep two equally wrong or empty results from passing. For deal 1, state
    // takes its default 0, price 0.0 reads as 0 because NUMBER(12,2) has numeric affinity, and
    // label is computed from them as name, slash, 0. The semicolon in the default 'x;y' must not
    // end its statement.
    EXPECT_EQ(rows(batched.get(), deals),
              "1|Kovács Anna|0|0|Kovács Anna/0|x;y|1;2|Szabó Péter|0|0|Szabó Péter/0|x;y|1;"
              "3|Nagy Béla|2|1500.5|Nagy Béla/2|x;y|1;");
    const char *parts = "SELECT id, qty, unit, shelf FROM Part ORDER BY id";
    // Part 1 was there before the trigger, so its shelf stays NULL and its unit is the default.
    // Part 2 fires the trigger; the last semicolon is the row's end, not part of the shelf.
    EXPECT_EQ(rows(batched.get(), parts), "1|3|db|NULL;2|5|pár|A; B;");
    EXPECT_EQ(rows(batched.get(), "PRAGMA integrity_check"), "ok;");

    // The connection's defensive mode is back: its schema table cannot be written.
    EXPECT_NE(plainError(batched.get(), "PRAGMA writable_schema = ON; "
                                        "UPDATE sqlite_master SET sql = sql WHERE name = 'deal'"),
              "");
}

TEST(SchemaScript, RefusesWhatAlterTableRefusesWithItsMessage)
{
    struct Case
    {
        const char *what;
        const char *script;
        // The outcome expected on the table that has a row; on the empty table a case marked false
        // may still go through.
        bool passes;
    };
    // Some refusals stand only where the table has rows: each script is run on an empty
    // table and on one with a row.
    const Case cases[] = {
        {"a duplicate column in the run", "ALTER TABLE t ADD COLUMN a TEXT; ALTER TABLE t ADD COLUMN a INT;", false},
        {"NOT NULL without a default", "ALTER TABLE t ADD COLUMN a TEXT; ALTER TABLE t ADD COLUMN b TEXT NOT NULL;",
         false},
        {"a unique column", "ALTER TABLE t ADD a TEXT; ALTER TABLE t ADD b TEXT UNIQUE;", false},
        {"a table that is not there", "ALTER TABLE nothing ADD a TEXT; ALTER TABLE nothing ADD b TEXT;", false},
        {"a REFERENCES column with a default",
         "ALTER TABLE t ADD a TEXT; ALTER TABLE t ADD b INTEGER REFERENCES p (id) DEFAULT 1;", false},
        {"a stored generated column", "ALTER TABLE t ADD a TEXT; ALTER TABLE t ADD b INT AS (id * 2) STORED;", false},
        {"a non-constant default", "ALTER TABLE t ADD a TEXT; ALTER TABLE t ADD b TEXT DEFAULT (random());", false},
        {"plain columns", "ALTER TABLE t ADD a TEXT; ALTER TABLE t ADD b INT DEFAULT 7 NOT NULL;", true},
    };
    // Indexed by filled below: 0 is the empty table, 1 the one with a row. Table p is there for
    // the REFERENCES case.
    const char *tables[] = {
        "CREATE TABLE p (id INTEGER PRIMARY KEY); CREATE TABLE t (id INTEGER NOT NULL, name TEXT);",
        "CREATE TABLE p (id INTEGER PRIMARY KEY); CREATE TABLE t (id INTEGER NOT NULL, name TEXT); "
        "INSERT INTO t VALUES (4, 'Tóth Éva');",
    };
    int refusedOnlyWithRows = 0;
    for (const Case &c : cases) {
        std::string refusals[2];
        for (int filled = 0; filled < 2; ++filled) {
            Db plain = openDb(false);
            Db batched = openDb();
            // Both sides get their tables by plain SQL, so only the case's own script differs in
            // how it is run.
            ASSERT_EQ(plainError(plain.get(), tables[filled]), "");
            ASSERT_EQ(plainError(batched.get(), tables[filled]), "");
            refusals[filled] = plainError(plain.get(), c.script);
            EXPECT_EQ(scriptError(batched.get(), c.script), refusals[filled]) << c.what << ", rows: " << filled;
            // No transaction surrounds the script, so where the first ALTER succeeds and the
            // second is refused, the first column stays. The batched run has to leave that same
            // half-done table.
            EXPECT_EQ(schemaOf(batched.get()), schemaOf(plain.get())) << c.what << ", rows: " << filled;
        }
        EXPECT_EQ(refusals[1].empty(), c.passes) << c.what << ": " << refusals[1];
        // Adds 1 where only the filled table refuses; a duplicate column is refused on both and
        // adds 0.
        refusedOnlyWithRows += refusals[0].empty() && !refusals[1].empty();
    }
    EXPECT_GT(refusedOnlyWithRows, 0) << "the cases must show the refusals that need rows";

    // A table with a CHECK has its columns added by ALTER TABLE itself, which checks its rows.
    const char *checked = "CREATE TABLE c (id INTEGER, a INT CHECK (a > 0)); INSERT INTO c VALUES (1, 5); "
                          "ALTER TABLE c ADD b TEXT; ALTER TABLE c ADD d TEXT DEFAULT 'x';";
    Db plain = openDb(false);
    Db batched = openDb();
    EXPECT_EQ(scriptError(batched.get(), checked), plainError(plain.get(), checked));
    EXPECT_EQ(schemaOf(batched.get()), schemaOf(plain.get()));
}

} // namespace
