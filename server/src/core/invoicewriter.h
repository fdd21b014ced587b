#pragma once
// What every invoice writer does with a draft before an invoice row exists: it reads the
// draft's numbers as finite numbers in their ranges, derives each line's net from its
// quantity, unit price and discount and its VAT from its VAT code, takes the home amounts at
// a finite rate, keeps the user's discount limits, lets a negative line only credit a named
// line or lower its own invoice, writes at one of the user's sites, and numbers through the
// prefix's counter. The invoice's head is inserted here and nowhere else, given as values.

#include "base/decimal.h"

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qiro::server {

class Database;

// A number of the draft (a rate, a quantity, a discount, a price) as a writer takes it:
// refused (-20110, naming it) unless it is a finite number from `low` to `high`; a value never
// filled is `empty`, or refused ("hiányzik") where there is none.
qiro::Decimal checkedDraftNumber(const QJsonValue &v, const QString &what, qiro::Decimal low,
                                 qiro::Decimal high, std::optional<qiro::Decimal> empty = std::nullopt);
// The rate an invoice's home amounts are taken at: 1 for a home-currency invoice, else a
// finite positive number the rate column keeps, within the installation's band (the system
// parameter invoice_rate_band, in per cent, 10 where it is not set) of the register's rate
// of the currency on the invoice's day `day` (the last one registered by then; a currency
// the register has no rate of by then is not compared).
qiro::Decimal checkedInvoiceRate(Database &db, const QJsonValue &rate, qint64 currency, const QString &day);

// What the figures of an invoice are taken in: its user (whose limits hold), its currency
// (1 is the home one), its rate, the decimals of its currency and of the home one.
struct InvoiceFigureRules
{
    qint64 user = 0;
    qint64 buyer = 0; // whose discount rules hold
    qint64 currency = 1;
    qiro::Decimal rate = qiro::Decimal(1);
    int decimals = 2;      // the invoice currency's rounding
    int moneyDecimals = 2; // the decimals a draft's amount may carry
    int homeDecimals = 2;
    // The VAT rate of a line that names no VAT code, where the writer knows one (a repair
    // order's line takes its work item's); none refuses such a line with an amount.
    std::function<std::optional<qiro::Decimal>(const QJsonObject &item)> rateWithoutCode;
    // The draft prices its lines at home (a repair order's): the unit price is `price`, the
    // net `value`, and the amounts in the invoice's currency follow from them at the rate.
    bool homeFirst = false;
    // The issued invoice the draft writes over: its own credit lines leave what they took
    // back free again.
    qint64 replaced = 0;
};

// What a line of the invoice stores, as derived from its draft line.
struct InvoiceLineFigures
{
    qiro::Decimal quantity, discount;
    bool hasPrice = false;
    qiro::Decimal price;    // the unit price in the invoice's currency
    qiro::Decimal net, vat; // in the invoice's currency
    qiro::Decimal homeNet, homeVat;
    qint64 taxId = 0;     // the VAT code named, 0 for none
    bool hasRate = false; // a VAT rate applies (a code or the writer's own rate)
    qiro::Decimal taxRate;
    bool counted = false; // the line counts in the invoice's sums (a memo line does not)
};

// What is left to credit of an issued invoice's line: its quantity less what the written
// credits of every writer (not a pro-forma, not an invoice written over, not one cancelled)
// took back of it (a positive line that names it gives nothing back);
// the credits of the invoice `replaced` (being written over) do not count.
qiro::Decimal invoiceLineQuantityLeft(Database &db, qint64 invItemId, qint64 replaced);

// A line whose net is its quantity at its unit price: every value line but a deposit
// offset, whose amount is the deposit's.
bool invoicePricedLine(const QJsonObject &item);
// A part line: an article taken from the store.
bool invoiceArticleLine(const QJsonObject &item);

// Every line of the draft checked and derived, keyed by its temp_id: the numbers are finite
// and in range, an article line names its unit price, a priced line's net is its quantity at
// its price less its discount (to the rounding of the currency), the VAT follows from the VAT
// code, the home amounts from the rate; a part line keeps the user's discount and margin
// limits (a line naming an original as well); a negative line credits a named invoice line
// or is a discount within an invoice whose total stays positive. A credit line is a reversal
// of the line it names: of an outgoing invoice of a kind the user may issue or reverse, of
// his site, not cancelled, of the draft's buyer, of the same article, currency and VAT, at
// no more than its unit price, for no more than is left of it. A negative total is a credit
// note: its negative lines name the lines they credit, or its head names the invoice it
// credits (`credited`, 0 for none), the buyer's, of which it takes back no more than is left. A deposit offset's (type 20) amounts
// are the deduction's own and left to the writer.
QHash<qint64, InvoiceLineFigures> checkInvoiceDraft(Database &db, const QList<QJsonObject> &items,
                                                    const InvoiceFigureRules &rules, qint64 credited,
                                                    qint64 buyer);

// An invoice whose total is negative is a credit note, which names the invoice it credits
// (`credited`) or whose negative lines name the lines they credit; otherwise it is refused
// (-20117) with a sentence giving the total.
void requireCreditNoteNamesItsInvoice(qiro::Decimal total, qint64 credited, bool namesLines = false);

// The invoice is written at one of the user's sites (SecurityError -20403).
void requireInvoiceSite(Database &db, qint64 user, qint64 site);

// The document number the prefix's counter gives in the year, "PREFIX-YEAR/000123" as
// invoiceNumberText writes it.
QString takeInvoiceNumber(Database &db, qint64 prefixId, const QString &prefix, int year, qint64 &serial);

// The head's columns with its days checked: its days (issue, performance, VAT, deadline) are
// refused (-20114) unless they are days of the calendar, and an issued invoice (not a
// pro-forma) names its performance day; an empty day becomes none.
QJsonObject checkedInvoiceHeadDays(const QJsonObject &columns);
// Inserts the invoice's head, given as its columns, its days checked as above.
void insertInvoiceHead(Database &db, const QJsonObject &columns);
// A credit note's head: the columns `copied` of the stored invoice `original` as they stand,
// its sums (gross, net and VAT in its currency and at home, the payable) with their sign
// turned (none stays none), and over them the writer's `own` columns (its number, days,
// user). Refused (-20010) where there is no such invoice.
QJsonObject invoiceHeadCopyOf(Database &db, qint64 original, const QStringList &copied,
                              const QJsonObject &own);
// Inserts one line of an invoice, given as its columns. A line of an issued invoice (not a
// pro-forma) that names a line it credits (`original_id`, with a negative quantity) is the
// reversal of that line: the line exists, the article is its, and what it takes back is no
// more than is left of it (the credits of the invoice `replaced`, being written over, left
// out); otherwise it is refused (-20117, -20106).
void insertInvoiceLine(Database &db, const QJsonObject &columns, qint64 replaced = 0);

// What a cancellation's credit note is given of its own beside what it takes over of the
// invoice it cancels: its key, number and serial, its days (the deadline is the performance
// day), who writes it, the cash desk that pays it back, its note, the pay type where another
// one is asked for (none keeps the original's), and the writer's further columns (`more`).
struct CreditNoteHead
{
    qint64 id = 0;
    QJsonValue number;
    int year = 0;
    QJsonValue serial;
    QDate perform, vat;
    QDate created; // the issue day, the performance day where it is not given
    qint64 user = 0;
    QJsonValue cashier, memo, paytype;
    QJsonObject more;
};
// The credit note's own head as a cancellation starts it: a new key, its performance and VAT
// days, the year of its performance day and who writes it, numbered by the prefix's counter in
// that year ("PREFIX-YEAR/000123"); a note filed under a number of its own (`filedUnder`, a
// supplier's) takes that number, with the counter's serial where the prefix numbers a series
// (`prefixId` > 0) and none where it does not.
CreditNoteHead creditNoteHead(Database &db, qint64 prefixId, const QString &prefix, QDate perform, QDate vat,
                              qint64 user, const QString &filedUnder = QString());
// A cancellation of a stored invoice: a credit note that takes over the original's head
// columns `copiedHead` as they stand, its sums with their sign turned, and the note's `head`,
// and names the original in its head (inv_std_id) as the invoice it takes back;
// and, line by line, the original's `copiedLine` columns, its quantity and amounts negated,
// naming the line it reverses (a deduction line still naming its advance, any other line the
// original). `eachLine` gives a line's further values before it is written (a workshop line's
// division). Each line is inserted as every credit line is, so that none takes back more than
// is left of its original; then the original is marked cancelled by it, once.
struct InvoiceCancellation
{
    qint64 original = 0;
    QStringList copiedHead;
    CreditNoteHead head;
    QStringList copiedLine;
    std::function<void(const QJsonObject &originalLine, QJsonObject &line)> eachLine;
};
void writeInvoiceCancellation(Database &db, const InvoiceCancellation &cancellation);

// The stored invoice `original` is written over by the issued invoice `replacement`: it stands
// marked as changed ('m'), once; one cancelled or changed already is refused (-20103). It
// leaves the partner's account and the accounting's tray; one paid already (-20104) or taken
// by the books (-20005) is refused.
void markInvoiceReplaced(Database &db, qint64 original, qint64 replacement);
// The issued invoice `correction` corrects `corrected`: it is marked as a correction naming
// it, and the corrected one names it, once (-20103 where another already does).
void markInvoiceCorrected(Database &db, qint64 correction, qint64 corrected);
// The part lines of the invoice name the stock moves of its stock voucher `voucher` that took
// them (matched by line number and article); the voucher is the invoice's.
void linkInvoiceLinesToStockVoucher(Database &db, qint64 invoiceId, qint64 voucher);
// The invoice line names its work-item division, a division of that line.
void setInvoiceLineDivision(Database &db, qint64 invItemId, qint64 divisionId);
// The lines of the invoice `replacement` take the work-item divisions of the lines of the same
// number of the invoice `original` it writes over: each line a division of its own, of the same
// work item and payer kind, so that what the repair order invoiced is counted by the invoice
// that stands.
void carryLineDivisions(Database &db, qint64 original, qint64 replacement);
// The invoice line `invItemId` counted as the repair order's work item `workItem` for the payer
// kind: a division of its own, which the line names.
void divideInvoiceLine(Database &db, qint64 workItem, qint64 invItemId, const QJsonValue &payerKind);
// A stored received invoice written over by its writer: the head takes the `columns` given
// (their days through the day rule), its lines go (the writer inserts them again). Refused
// for an invoice that is not stored, is cancelled or is booked.
void rewriteInvoiceHead(Database &db, qint64 invoiceId, const QJsonObject &columns);
// The repair order's pro-forma invoices not grouped yet are grouped under the print's write
// transaction `transactionId`; an issued invoice is never grouped.
void groupWorkOrderProformas(Database &db, qint64 workOrderId, qint64 transactionId);
// The pro-forma invoices of the repair order, with their lines, for the user: each is one of
// his sites'; an issued invoice of the order is never among them.
void removeWorkOrderProformas(Database &db, qint64 user, qint64 workOrderId);
// The part number a line of the article stores (none for a line of no article).
QJsonValue invoiceLineArticleNumber(Database &db, const QJsonValue &artId);

} // namespace qiro::server
