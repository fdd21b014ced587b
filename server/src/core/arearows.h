#pragma once
// Small helpers the areas share for their SQL: named binds, rows as objects keyed by
// lower-case column names, and lenient readers of reply values.

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;
struct sqlite3_stmt;

namespace qiro::server {

class Database;
using RightNeed = QList<QStringList>;

using Binds = std::initializer_list<std::pair<const char *, QJsonValue>>;

// The binds as the request format gives them: [{"name": ..., "value": ...}, ...].
QJsonArray bindList(Binds binds);
// A query's rows as objects keyed by lower-case column names.
QList<QJsonObject> rowsOf(const QJsonObject &result);
QList<QJsonObject> select(Database &db, const QString &sql, Binds binds = {});
// The first row, or an empty object.
QJsonObject firstRow(Database &db, const QString &sql, Binds binds = {});
void execute(Database &db, const QString &sql, Binds binds = {});
// Inserts a row given as an object keyed by column names (as select gives them) into the
// table: only the table's own columns are written, the names taken from the table itself.
// The table name is the caller's own, never a value from outside.
void insertRow(Database &db, const QString &table, const QJsonObject &row);

// The items of an SQL list (arguments, columns, values) parted by the commas that stand
// outside quotes and parentheses, trimmed; an empty text gives none, a comma at the end an
// empty last item.
QStringList TopLevelSqlItems(const QString &list);
// Where the word (any letter case, not part of a longer name) stands in the SQL text outside
// quotes and parentheses, at or after `from`; -1 where it does not.
qsizetype TopLevelSqlWord(const QString &text, const QString &word, qsizetype from = 0);

// A text, or a number written as text; empty for anything else.
QString text(const QJsonValue &v);
// A number, a numeric text or a flag as an integer; 0 for anything else.
qint64 integer(const QJsonValue &v);
// A value that is not empty as text.
bool isSet(const QJsonValue &v);
// A number, or a numeric text with a decimal point or comma; 0 for anything else.
double decimalNumber(const QJsonValue &v);
// An id above 0, else null (a key column's "none").
QJsonValue keyOrNull(const QJsonValue &v);
// The day of a date and time as a date column holds it ("yyyy-mm-dd 00:00:00"); an empty
// value stays as it is.
QJsonValue dayOf(const QJsonValue &v);
// The day after a day written "yyyy-mm-dd" (empty when it is no day): a date column's
// items of the days up to that day are those before it, a range its index serves where a
// condition on the column's first ten characters reads every row.
QString dayAfterText(const QString &day);
// The member of a named-value document whatever the letter case of its name; undefined
// when the document has none.
QJsonValue memberOf(const QJsonObject &doc, const QString &name);

// The client's short date format ("yyyy.mm.dd." and the like: "m" counts months there)
// as a date format of ours, and a date the client wrote in it (an ISO date is taken as
// well; invalid for anything else).
QString clientDateFormat(const QString &shortDateFormat);
QDate clientDate(const QString &shown, const QString &shortDateFormat);

// A new key of a table from its sequence (<TABLE>_SEQ, as the master-data procedures
// take theirs), so that two writers never get one key. A sequence a table has not had
// yet is made on first use, handing out from 100000 (seeded keys stay below that); one
// that hands out a key the table holds already moves past the table's keys first.
qint64 nextKey(Database &db, const char *table, const char *key);
// `count` keys in a row from the table's sequence (the first is returned), for a writer that
// inserts many rows in one statement.
qint64 nextKeys(Database &db, const char *table, const char *key, qint64 count);
// The same from a sequence of another name: for a number several tables share, which
// starts above the table's keys that are named here.
qint64 nextKey(Database &db, const char *table, const char *key, const char *sequenceName);

// Runs the work inside a savepoint of that name: all of it stays, or (when it throws) none.
void inSavepoint(Database &db, const QString &name, const std::function<void()> &work);

// The next serial of the prefix in the year (the running serials of serial_number), taken
// in the caller's transaction. A serial whose invoice number an invoice of the prefix holds
// already (one imported with its number, one numbered beside the counter) is stepped past,
// so that such a number never stops the series.
qint64 takePrefixSerial(Database &db, qint64 prefixId, int year);
// The serial of a document that is no invoice (a stock or internal voucher, an order, a
// tender, a delivery note) from its prefix's counter: the counter of an invoice prefix numbers
// that prefix's invoices alone, so such a prefix is refused (-20553) with a sentence.
qint64 takeDocumentSerial(Database &db, qint64 prefixId, int year);
// Refuses (-20553) a document that is no invoice written on an invoice prefix, as above.
void refuseInvoicePrefix(Database &db, qint64 prefixId);
// The invoice number of the prefix's serial in the year, as the invoices carry it.
QString invoiceNumberText(const QString &prefix, int year, qint64 serial);

// The close date of a kind (1 customer invoices, 2 supplier invoices, 3 stock, 4 the
// whole module, 5 VAT) as the accounting keeps it in acc_close_date, so that a close made
// there holds everywhere; "yyyy-mm-dd 00:00:00", or null for a kind never closed.
QJsonValue accountingCloseDate(Database &db, int type);

// A deposit invoice (type 13, prefix "ELO") of the customer for the amount, taken in the
// caller's transaction: for a buyer order (its id) or with an order number (a repair
// order's); its id and number.
struct DepositInvoice
{
    qint64 id = 0;
    QString number;
};
DepositInvoice writeDepositInvoice(Database &db, qint64 customer, qint64 buyerOrder, const QString &orderNo,
                                   double amount);
// The VAT a booking code gives a line: its default VAT code and that code's rate (none and
// 0 for a code without VAT).
struct BookingVat
{
    QJsonValue taxId;
    double rate = 0;
};
BookingVat bookingVat(Database &db, const QJsonValue &bookId);
// The VAT part of a gross amount at the rate, in the home currency's decimals.
double vatOfGross(Database &db, double gross, double rate);
// One line of an invoice written from an amount (a deposit, a bank cost, an imported
// document), in the home currency, numbered after the invoice's other lines; a line of an
// invoice in another currency gives its net in that currency and its forint net apart.
struct InvoiceLine
{
    QString name;
    QJsonValue bookId, taxId;
    double net = 0, vat = 0, taxRate = 0;
    std::optional<double> homeNet, homeVat;
};
void writeInvoiceLine(Database &db, qint64 invoiceId, const InvoiceLine &line);
// A repair order's payer ("payer") and its number as invoices carry it ("number",
// PREFIX-YEAR/000123); an empty row for an unknown order.
QJsonObject repairOrderPayerAndNumber(Database &db, qint64 workOrderId);
// The select-list columns of a vehicle's fuel as the vehicle windows read it: "fuel_desc"
// (its name in the language, an SQL expression), and "mt_fuel_id", "mt_fuel_desc", the
// fuel its make's engine type of that name prescribes. car is the car table's alias.
QString carFuelColumns(const QString &car, const QString &lang);

// Each check of a right, a record right, a site or the support level counts on the thread
// that makes it: test mode tells after a call whether its handler asked any (a handler
// whose door says it checks a right on the data must be seen asking one).
void noteRightAsked();
quint64 rightsAskedOnThisThread();
// The record locks ("table|record") the calls on this thread required the session to hold
// since the last take: test mode tells a call's, so that a test can take the lock first.
QStringList takeLocksAskedOnThisThread();
// Whether the user holds a right (every right for a user granted all of them).
bool allRightsGranted(Database &db, qint64 userId);
bool userHasRight(Database &db, qint64 userId, const QString &right);
// Whether the user holds a record of a table (for writing: with the write right); a user
// who keeps no record right of a table holds every record of it.
bool userHasRecordRight(Database &db, qint64 userId, const QString &table, qint64 recordId, bool write);
// Whether the user may work at the site (usr_site), and the refusal (-20403) when not.
bool userMaySite(Database &db, qint64 userId, qint64 siteId);
void requireSite(Database &db, qint64 userId, qint64 siteId);
// Declares the rights of an area's writes, each as its window checks them
// (Database::requireForCall).
struct CallRights
{
    const char *call;
    RightNeed need;
};
void requireRightsFor(Database &db, std::initializer_list<CallRights> calls);
// The refusal (SecurityError -20403) of a call for a right the user lacks, worded as the
// windows word it: each right by its description in the rights register (zsm_function),
// its key where the register has none; every group of the need that is missing is named,
// the rights any one of which would do with "vagy" between them.
[[noreturn]] void refuseMissingNeed(const Database &db, const RightNeed &missing);
[[noreturn]] void refuseMissingRight(const Database &db, const QStringList &anyOf);
// The sentence of that refusal.
QString missingRightMessage(const Database &db, const RightNeed &missing);
// Refuses the call (SecurityError -20403) unless the user holds one of the rights: a
// write checks on the server the right its window checks.
void requireOneRight(Database &db, qint64 userId, const QStringList &rights);
// The rights of the windows that write voucher drafts (move_temp_head and its lines): any
// one of them lets a user write, take over or drop a draft.
QStringList voucherDraftRights();
// The same, where the first support level may also make the call (a window that shows the
// command to the support level, or to the holders of its rights).
void requireSupportLevel1OrRight(Database &db, qint64 userId, const QStringList &rights);
// Refuses (-20403) a translator without the right to the language (corrix_right).
void requireTranslatorOf(Database &db, qint64 userId, qint64 langId);
// A save of a record that its window locks (ClientSupportInterface.lock_record) goes
// through only while the saving session holds the lock: one held by another session is
// refused (-20951, naming its holder), and so is a save without the lock (-20953: it
// ended with its session, and the record may have been changed or locked since), so that
// a stale window overwrites nothing.
void requireHeldLock(Database &db, const QByteArray &sessionId, const QString &table,
                     const QString &recordId);
// The record lock of ClientSupportInterface.lock_record taken for the session by a
// procedure that locks on its own: the holder's row (info, username, session_id,
// lock_begin_date) when another session holds the record (nothing changes then), an
// empty object once the session holds it.
QJsonObject takeRecordLock(Database &db, const QByteArray &sessionId, qint64 userId, const QString &userName,
                           const QString &table, const QString &recordId, const QString &backend,
                           const QString &info);
// Releases the session's own lock of the record; one another session holds stays.
void releaseOwnRecordLock(Database &db, const QByteArray &sessionId, const QString &table,
                          const QString &recordId, const QString &backend);
// The logged-in user's display name (the login name when none is kept): what "who did
// it" fields record, never a name the request brings.
QString displayNameOf(Database &db, qint64 userId);
// The printer assigned to a document kind (and text) on a computer, for its operating-system
// user or for every user of it (a null user: only the latter); empty when none is.
QString assignedPrinterOf(Database &db, const QString &computer, const QString &osUser, qint64 documentKind,
                          const QString &documentText);
// Whether the user's password was set by an administrator and not changed since.
bool passwordMustChange(Database &db, qint64 userId);

// For SQL functions: an argument as text (null as a null string), and the result of a
// function as the first column of the first row of a statement with text parameters
// (null when there is no row).
QString argText(sqlite3_value *v);
void scalarResult(sqlite3_context *ctx, const char *sql, const QStringList &args);
// Binds text parameters to a statement in order (a null string as null); false when one fails.
bool bindTexts(sqlite3_stmt *stmt, const QStringList &args);
// The first column of the first row of a statement on the connection itself, with integer
// and then text parameters (0 without a row): usable from SQL functions, inside a
// statement that runs.
qint64 connectionScalar(sqlite3 *db, const char *sql, std::initializer_list<qint64> ints,
                        std::initializer_list<QString> texts = {});

} // namespace qiro::server
