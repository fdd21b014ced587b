#pragma once
// What client SQL may not touch, in one place: the authorizer of client statements
// (Database::ClientSql), the change log and the areas' replies all ask here.
//
// How an area keeps a secret:
// - A column or a system parameter whose name says it is a secret (isSecretName:
//   "password", "secret", "pwd", "..._pass", "sign_key", "exchange_key", ...) is one,
//   with nothing more to do: client SQL reads such a column as null, the change log
//   writes the mask for it, and a secret system parameter's value is kept in
//   qiro_secret_param, out of reach, with only the mask in system_params.
// - A table that holds secrets by row (key and value) goes into the list of
//   SecretStore tables in clientreach.cpp: client SQL neither reads nor writes it, and
//   the area's interface calls read and write it under their right, answering the mask
//   (secretShown) for every secret-named key.

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <QString>

struct sqlite3;

namespace qiro::server {

class Database;

// Every table and view of the schema has one declared reach (reachDeclared); the server's
// tests read the whole schema and fail on a table without one.
enum class TableReach {
    Open,        // the wire protocol's demonstration tables: read and written by client SQL
    ReadOnly,    // read by client SQL, written only by the server (its procedures, its SQL
                 // functions, its triggers): the default of every table
    WindowWritten, // a table of which a window of the client makes changes through its own
                   // SQL: those changes, under that window's right (windowWrites); the rest
                   // as ReadOnly
    AuthState,   // sessions, tokens, quick codes: neither read nor written
    SecretStore, // secrets kept by row: neither read nor written
    ServerOwned, // the server's own bookkeeping: read, never written
    RightHeld,   // who may do what: written only by users holding rightToChange()
    Books,       // the books: read with a right of a window that reads them (rightsToReadBooks),
                 // written only by the server's procedures and the few changes of
                 // rightsToWriteBooks, checked by the triggers sealBooks makes
    Register,    // a register the books read: read by all, written by client SQL only under
                 // the right of the window that maintains it (rightsToWriteRegister)
    ProcedureKept, // what a procedure's rule reads: read by all; its rows, and of an update
                   // the columns keptByProcedures names, written only by the server (its
                   // procedures, its SQL functions, its own triggers); the rest only as
                   // windowWrites says a window writes it
};

TableReach reachOf(const QString &table); // lower-case name
bool reachDeclared(const QString &table);
// The rights, any one of which lets client SQL write a Register table.
QStringList rightsToWriteRegister(const QString &table);
// Whether a window of the client makes this change (an SQLite authorizer action, and of an
// update the column) of a ReadOnly, WindowWritten or ProcedureKept table through its own
// SQL; with the rights of the windows that make it, any one of which allows it. Every other
// change of such a table is the server's alone.
bool windowWrites(const QString &table, int action, const QString &column, QStringList *rights = nullptr);
// The tables of which windows make such changes, and of one the kinds of change they make
// ("i" insert, "u" update, "d" delete).
QStringList windowWrittenTables();
QString windowWriteChanges(const QString &table);
// The rights of the windows that make this kind of change of a table (an SQLite authorizer
// action; where no window makes it through its SQL, the rights of the windows that write the
// table at all): what a named procedure of the server that writes the table through the
// generic writer asks where it asks no right of its own. Empty: any user may.
QStringList windowWriteRights(const QString &table, int action);
// The declared changes one by one, as they stand: a right (any one of the rights) or the
// mark that every logged-in user may make them, with the reason.
struct WindowWriteDeclaration
{
    QString table;
    QString changes;
    QStringList rights;
    QStringList columns;
    bool anyUser = false;
    QString why;
};
QList<WindowWriteDeclaration> windowWriteDeclarations();
// Whether a client statement may replace rows (REPLACE INTO, INSERT OR REPLACE, UPDATE OR
// REPLACE): it deletes the rows it displaces, so of a table that is not open it needs the
// delete as well.
bool statementMayReplace(const QString &sql);
// Whether this change (an SQLite authorizer action, and of an update the column) of a table
// is the server's alone.
bool keptByProcedures(const QString &table, int action, const QString &column);
// The rights of the windows that post, book and reverse lines of the ledger (each kind's
// posting window, the own items', the opening items'; of the staging twins the pre-posting
// batch's too): the accounting user's register row alone is none of them.
QStringList bookingRights(bool staged);
// The right that changes a RightHeld table.
QString rightToChange(const QString &table);

// The rights, any one of which lets client SQL read a books table: those of the windows
// that read it; empty for a register every user reads (the desks, the bank accounts).
QStringList rightsToReadBooks(const QString &table);
// The books table a server's SQL function reads (empty for none): a client statement that
// calls it reads that table, under rightsToReadBooks. A new function that reads the books is
// added to the list in clientreach.cpp.
QString booksReadByFunction(const QString &function);
// The rights, any one of which lets client SQL make this change of a books table (an
// SQLite authorizer action: insert, update of the column, delete); empty when only the
// server's procedures make it.
QStringList rightsToWriteBooks(const QString &table, int action, const QString &column);
// The SQL functions the books' triggers call on client SQL's changes: books_client()
// (1 while client SQL runs), books_open_day(day, scope) and books_amount(value, what),
// each failing with the rule's own refusal.
void registerBooksFunctions(sqlite3 *handle, Database *db);
// Prepares the database at each start: the triggers that give the changes client SQL may
// make of the books the checks the server's procedures make of the same rows.
void sealBooks(Database &db);
// Triggers of this prefix check client SQL's changes of the books.
inline constexpr const char BooksTriggerPrefix[] = "qiro_books_";

// Whether a column, a key or a system parameter of this name holds a secret.
bool isSecretName(const QString &name);

// What a client is shown of a stored secret: the mask when one is stored, else empty.
inline const QString SecretMask = QStringLiteral("********");
QString secretShown(const QString &stored);
// Whether a value sent back for a secret means "leave it as it is" (the mask, or nothing).
bool keepsSecret(const QString &sent);

// A request or reply with the mask for the value of every member named like a secret,
// at any depth: what logs and journals keep.
QJsonValue maskSecrets(const QJsonValue &value);

// The parameters of a call that carries passwords by position (a log-in, a password
// change, the start-up data's [language, [user, password, ...], ...] or its flat
// [language, user, password, ...] or [user, password, ...]) with the mask in their places.
QJsonArray maskPositionalSecrets(const QString &method, QJsonArray params);

// The value of a system parameter for the server's own use (a secret one from
// qiro_secret_param).
QString systemParamText(Database &db, const QString &code);

// The SQL functions is_secret_name(name) and secret_masked(name, value) (the value, or
// the mask for a secret's name), which the triggers below and the change log use.
void registerSecretFunctions(sqlite3 *handle);
// Prepares the database at each start: the store of secret system parameters, the
// triggers that move a secret value written into system_params there (leaving the
// mask), and the values already in clear moved.
void sealSecrets(Database &db);
// Triggers of this prefix write the secret store on the server's behalf.
inline constexpr const char SecretTriggerPrefix[] = "qiro_seal_";

} // namespace qiro::server
