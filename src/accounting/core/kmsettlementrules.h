#pragma once
// The rules of settling ledger items against each other: the amount below which an open
// remainder counts as settled, the checks of a settlement amount against the chosen
// counter item and the item itself, the amount a counter item proposes, and which of the
// pair is the debit item. Qt Core only.

#include "base/decimal.h"

#include <QString>
#include <QVariant>

// 0.9 for a home currency without decimals, 0.009 otherwise.
qiro::Decimal KMOpenAmountThreshold(int homeDecimals);

// The checks of a typed settlement amount, in this order: no number (9001194), not above
// 0 (9001195), above the counter item's remainder (9001196), above the item's remainder
// (9001197). The message id of the first that fails, 0 with the amount when none does.
int KMCheckSettlementAmount(const QString &text, qiro::Decimal candidateRemainder, qiro::Decimal itemRemainder,
                            qiro::Decimal &amount);

// The amount a counter item proposes: the item's remainder when the counter item covers
// it, else the counter item's own remainder.
qiro::Decimal KMProposedSettlementAmount(qiro::Decimal candidateRemainder, qiro::Decimal itemRemainder);

// The debit and the credit item of a link between the item and its counter item, by the
// item's side ("T" debit, anything else credit).
struct TSettlementPair
{
    qint64 debitItem = 0, creditItem = 0;
};
TSettlementPair KMSettlementPair(const QString &itemSide, qint64 itemId, qint64 counterItemId);

// The kind name of a document kind letter in the settlement lists: "Számla", "Bank",
// "Pénztár", "Belső bizonylat", "Vegyes feladás", empty for another kind.
QString KMSettlementKindName(const QString &kindLetter);
// The same as a statement's expression over a kind column (a plain column name).
QString KMSettlementKindNameSql(const QString &column);

// Statement fragments of the settlement lists over a turnover alias (a plain name): the
// line's open remainder on its own side (its amount less its links in force), and its
// document header id by kind ('S', 'B', 'P', 'L', 'E', 'V').
QString KMSettlementRemainderSql(const QString &alias);
QString KMSettlementHeaderIdSql(const QString &alias);

// The condition on the customer's value over the dimension's turnover column WO: compared
// as text for id type 'C', as a number for 'N' (bound as :pvalue), none for another type.
// False (and an empty text) when WO is not a plain name.
struct TDimenzioLeiroRec;
bool KMSettlementValueCondition(const TDimenzioLeiroRec &dim, const QString &alias, QString &sql);
// The bound value of that condition; null for another type.
QVariant KMSettlementValueBind(const TDimenzioLeiroRec &dim, const QString &valueId);
