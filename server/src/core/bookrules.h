#pragma once
// The rules every write of the books keeps, in one place: a day inside a closed period is
// refused (the close dates the closes write, per kind), and an amount is a finite number
// in the currency's decimals, within range and of the sign its kind allows, with a
// document's sides agreeing to the currency's rounding.

#include <QDate>
#include <QJsonValue>
#include <QString>

#include <initializer_list>

namespace qiro::server {

class Database;

// The partner's side a ledger line stands on, as an SQL expression over the fkv_forgalom row
// named `line`: 'V' on a customer account, 'S' on a supplier account, as the chart keeps
// its account (an advance received on 453 is on neither); null on any other account. The
// accounts beside the ledger and their comparisons read a line's side by it alone.
QString LedgerPartnerSideSql(const QString &line);
// Whether a partner's ledger line (the fkv_forgalom row named `line`) counts in his balance,
// as an SQL condition: every line but a year's opening that carries his earlier years,
// whose lines the ledger holds (it counts where it starts his books), and but a line of the
// accountant's own miscellaneous voucher, which is the ledger's alone: the partner's account
// holds the module's documents, and no item of it stands for such a voucher. The accounts'
// comparisons with the ledger read a partner so: an earlier year's line and the opening
// that carries it never both count.
QString LedgerCountedLineSql(const QString &line);

// The day of a date as the clients and the columns write it ("2024-06-15", "2024.06.15.",
// with or without a time); invalid for anything else.
QDate bookDay(const QJsonValue &value);
// The one day rule of the writes of the books: a day written "2024-06-15" or "2024.06.15.",
// with or without a time ("2024-06-15 10:20:30", "2024-06-15T10:20"), spaces around it left
// out. Anything else (a text that is no day, "2026-02-30", "31.12.2026", "20250615", a
// number), and an empty value where the day is `required`, is refused (-20114) with a
// sentence naming `what`. An empty value not required gives an invalid day.
QDate checkedDay(const QJsonValue &value, const QString &what, bool required = true);
// A day as the books' date columns keep it ("2024-06-15 00:00:00"); null for an invalid one.
QJsonValue dayColumn(const QDate &day);

// What a day is checked against.
enum class CloseScope
{
    Books,      // postings, reversals, depreciation, tray documents: year, period and module closes
    Vat,        // a VAT date: the VAT close, the year close and the period close
    Settlement, // a settlement of account items: year, period and module closes
    Module,     // a finance document of the module (bank statement, miscellaneous document): the same
    ReceivedInvoice, // a received invoice and its reversal: the books' closes and the supplier invoices' (2)
    IssuedInvoice,   // an issued invoice: the books' closes and the sales invoices' (1)
};

// The kind of close that holds the day (7 year, 6 period, 4 module, 5 VAT) and its date;
// kind 0 when the day is open or invalid.
struct ClosedPeriod
{
    int kind = 0;
    QDate closedTo;
};
ClosedPeriod closedPeriodOf(Database &db, const QDate &day, CloseScope scope = CloseScope::Books);
// Refuses (-20100 unless the caller's window knows the refusal by another code, with the
// close's message, its date and the day) a day inside a closed period. An invalid day is
// left to the caller's own checks.
void refuseClosedDay(Database &db, const QDate &day, CloseScope scope = CloseScope::Books, int code = -20100);
void refuseClosedDay(Database &db, const QJsonValue &day, CloseScope scope = CloseScope::Books,
                     int code = -20100);
// The earliest day the statement's first column gives (a date per row), refused as above.
void refuseClosedDays(Database &db, const QString &sqlOfDays, const QJsonArray &binds,
                      CloseScope scope = CloseScope::Books, int code = -20100);

// The closes an invoice's dates keep, as the invoice writers and the change of a written head
// ask them: the performance date (the day the tray books it on) those of the invoice's
// direction, the VAT date the VAT close. A day not given is left to the caller.
void refuseClosedInvoiceDays(Database &db, bool received, const QJsonValue &perform, const QJsonValue &vatDay);

// The live accounting clerk (k_ugyintezok id) of the user: the books' windows are theirs,
// so a read or write of the books refuses anyone else (SecurityError -20403 naming the call).
qint64 requireAccountingClerk(Database &db, qint64 userId, const QString &call);
// Wraps the registered methods so that each refuses a user who is no accounting clerk
// before it runs.
class AppServer;
void requireAccountingClerkFor(AppServer &server, std::initializer_list<const char *> methods);

// The sign an amount of a kind may have.
enum class MoneySign
{
    Any,
    Positive,    // above 0 (a receipt, a payout, a settlement)
    NotNegative, // 0 or above
};
// The largest amount a money column takes: beyond it a double no longer keeps cents.
inline constexpr double MaxMoney = 1e13;
// The decimals of a currency by its ISO code or id (2 for one unknown). The books' columns
// keep two decimals, so no currency is taken with fewer.
int currencyDecimals(Database &db, const QJsonValue &isoCodeOrId);
// The decimals an amount of the currency (its id) is rounded to on an invoice: its own (none
// for the forint), 2 for a currency unknown.
int currencyRounding(Database &db, qint64 currencyId);
// The amount of `what`, refused (-20110, naming it) when it is not a finite number (a text
// that is no number, infinity), has more decimals than given, lies beyond MaxMoney or has a
// sign its kind forbids. An empty value is 0 unless `required`.
double checkedMoney(const QJsonValue &value, const QString &what, MoneySign sign = MoneySign::Any,
                    int decimals = 2, bool required = false);
// An amount of a voucher line as an invoice writer takes it: checked as above in the
// decimals given, where a text left empty is no amount either (only a column never filled
// counts as 0, and not even that when `required`).
double checkedLineMoney(const QJsonValue &value, const QString &what, int decimals, bool required = false);
// Whether two sums agree to the rounding of the decimals.
bool moneyAgrees(double a, double b, int decimals = 2);
// Refuses (-20111) a document whose two sums (debits and credits, or what a statement's
// lines give and its head states) do not agree.
void requireMoneyAgrees(double a, double b, int decimals, const QString &what);

} // namespace qiro::server
