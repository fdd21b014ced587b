#pragma once
// The arithmetic of own miscellaneous documents: the proposed document numbers with and
// without a number prefix, the running number of a month read back from the numbers of
// the year, the side and amount proposed for a new posting of an item, and the VAT base
// of an item (the automatic base and the check of a typed one). Qt Core only.

#include <QDate>
#include <QString>
#include <QStringList>

// With a prefix: the prefix, the two-digit year of the date unless the prefix already
// holds it or is longer than four characters, and the serial as five digits (a longer
// serial is cut to its first five characters).
QString OwnNumberWithPrefix(const QString &prefix, int year, int serial);
// Without a prefix: "V", the two-digit month, "/", the three-digit running number, "/",
// the four-digit year.
QString OwnNumberWithoutPrefix(const QDate &date, int running);
// The first part of a number without prefix ("V03/" for March).
QString OwnNumberMonthPart(const QDate &date);
// The running number a document number holds after the month part: the text after the
// part without its last five characters, letters read as 0; -1 when the number does not
// start with the part or what remains is no number.
int OwnRunningNumberOf(const QString &number, const QString &monthPart);
// One more than the greatest running number among the numbers (1 when none has one).
int OwnNextRunningNumber(const QStringList &numbers, const QString &monthPart);

// The side ("T" debit, "K" credit) and amount a new posting of an item proposes, from the
// item amount and the debit and credit totals already posted on it.
struct TOwnPostingProposal
{
    QString side;
    double amount = 0;
};
TOwnPostingProposal OwnPostingProposal(double itemAmount, double debitTotal, double creditTotal);

// The automatic VAT base of an amount at a rate (0 for rate 0).
double OwnAutomaticVatBase(double amount, double rate);
// The check of a VAT base against the rate: 0 when it passes, else the message id
// (9001936 a base without rate, 9001937 a rate without base, 9001938 a base more than 5 %
// off the expected one while the code allows no difference).
int OwnVatBaseCheck(double rate, double vatBase, double amount, bool differenceAllowed);
// A remark longer than 60 characters is cut to its first 59.
QString OwnItemRemark(const QString &remark);

// The statement that lists the values of a dimension for the item editor's lists: the key
// column, the first display column when it differs, the second when given ("PARAMS_NAME"
// reads the value's translated name, :plang), the rows by table (live accounts, live
// partners, every vehicle card and export type, cost covers not deleted, else status "E"; VAT codes and titles
// valid on :pdate) and the order on a line of its own, the last. Empty when a name is not
// a plain SQL name.
QStringList OwnDimensionLookupSql(const QString &table, const QString &keyColumn, const QString &name1,
                                  const QString &name2);
