#pragma once
// The rules of a bank statement under entry that need no window: the statement's
// differences and closing balance, the proposal of the next item's type, whether the
// totals allow the close, how the item write sends its values, and which server refusals
// of the document write the entry shows itself.

#include "base/decimal.h"

#include <QString>

// The statement's figures in the account's currency.
struct TBankStatementFigures
{
    qiro::Decimal opening, credit, debit;             // as typed from the paper statement
    qiro::Decimal recordedCredit, recordedDebit;      // the sums of the items typed so far
    qiro::Decimal control;

    qiro::Decimal CreditDifference() const { return credit - recordedCredit; }
    qiro::Decimal DebitDifference() const { return debit - recordedDebit; }
    qiro::Decimal Closing() const { return opening + credit - debit; }
};

// Item types: 0 debit ("Terhelés"), 1 credit ("Jóváírás").
enum TBankItemType { BankDebit = 0, BankCredit = 1 };

// The next new item's type: a credit once nothing is left to credit becomes a debit, a
// debit once nothing is left to debit a credit.
int ProposeBankItemType(int current, const TBankStatementFigures &figures);

enum class TBankCloseVerdict {
    Agrees,     // the totals agree within a cent (after the control amount)
    AskBalance, // they do not, and the closing balance disagrees: the user decides
};
// A cent either way is tolerated; totals that differ while the two differences are equal
// (the closing balance agrees) close without a question.
TBankCloseVerdict BankCloseVerdict(const TBankStatementFigures &figures);

// The write's rate: 1 for a home-currency account, otherwise the rate with 0 read as 1.
double BankItemRate(bool homeAccount, double rate);
// The item id the insert gives back, with every blank taken out.
QString CleanBankItemId(const QString &id);
// The invoice number as the item write sends it: at most 30 characters.
QString BankItemInvoiceNumber(const QString &number);

// What the entry shows for a refusal of the document write.
struct TBankWriteRefusal
{
    enum Kind { Propagate, OnlineInvoice, ByTextId, Text } kind = Propagate;
    int textId = 0;
};
TBankWriteRefusal BankWriteRefusalOf(int errorCode);
