#pragma once
// The rules of posting one tray document: the tables and key columns of each document
// kind, the main side of a document, the proposal of side and amount for a new posting
// line, when an item counts as fully posted, the button rules of posted rows and the
// checks of an entered line. Amounts are whole cents of the ledger currency held in
// doubles; comparisons the rules call exact are made on cents. Qt Core only.

#include <QString>

// One document kind: the letter and the tables and columns the posting windows read.
struct TPostingKind
{
    char letter;
    // The tray head and item tables (their temporary twins carry the "tmp_" prefix).
    const char *headTable, *itemTable;
    // The head's key column, the item's key column (also the posting row's link to the
    // item) and the head's document-number column.
    const char *headKey, *itemKey, *numberColumn;
};

// The kind of the letter (B, E, L, P, S); null for any other letter.
const TPostingKind *PostingKindOf(const QString &letter);
// Whether the kind is one of the letters ("BPV").
bool PostingKindIs(const QString &kind, const char *letters);
// The table name with the temporary prefix when asked.
QString PostingTable(const char *table, bool temporary);

// The document's main side from its in/out type (beki_tipus, "K" outgoing): B and P "K"
// for an outgoing document, else "T" (also while the source is closed); S and L "T" for an
// outgoing document, else "K" (also while closed), the two changing places when the main
// amount is negative (a credit note); any other kind a blank.
QString PostingMainSide(const QString &kind, bool sourceOpen, const QString &inOutType, double mainAmount);

struct TPostingProposal
{
    QString side;
    double amount = 0;
    // The proposal came from the base-amount rule.
    bool fromBaseAmount = false;
};

// The side and amount of a new posting line from the document's main amount M, main side
// S and base amount E, the posted debit D and credit C in scope; amount is what the line
// holds before the proposal. The first rule that applies decides; 0.01 is the tolerance.
TPostingProposal ProposePosting(const QString &kind, double mainAmount, const QString &mainSide,
                                double baseAmount, double debit, double credit, double amount);

// True when the item takes no further posting: iD, iK its posted debit and credit, F its
// amount, A its base amount; reverseTemplates: both "forditva_kontiroz_enabled" and
// "kont_sablon_enabled" are set.
bool PostingItemFullyPosted(const QString &kind, double itemDebit, double itemCredit, double itemAmount,
                            double itemBase, bool reverseTemplates);

// Button rules of a posting row: 1 the row may still be changed; 2 it is booked and not
// yet reversed.
bool PostingRowChangeable(const QString &status);
bool PostingRowReversible(const QString &status, const QString &reversedBy);

// An account found by number is taken unless it is a collective account that takes no
// postings.
bool PostingAccountAccepted(bool found, const QString &collective, const QString &collectivePosting);
// On a currency account: the default currency with no currency amount, or another
// currency with one.
bool PostingCurrencyPairFits(const QString &currency, const QString &defaultCurrency, double currencyAmount);
// The VAT base of an amount at a VAT rate in percent (0 for a rate of 0).
double PostingVatBase(double amount, double rate);
// The VAT base rebuilt in proportion to a changed amount, to 2 decimals.
double PostingProportionalVatBase(double amount, double postedAmount, double postedVatBase);
