#pragma once
// The spreadsheet of a factoring company or a card acquirer that replaces one lump-sum
// bank item by its payments: where its rows are, what each row gives, and whether the
// rows add up to the item they replace.

#include <QList>
#include <QString>
#include <QStringList>

enum class TBankImportKind { Factor = 0, Card = 1 };

struct TBankImportRow
{
    qint64 amount = 0;
    QString partner, account, invoice, description;
};

struct TBankImportPlan
{
    // 0 when the rows may be written; otherwise the text id of the refusal.
    int refusalTextId = 0;
    QString refusalText;
    // The cell a refusal names (an amount that is no whole number); empty for the others.
    QString refusalArgument;
    // The card acquirer's commission (the expected amount less the rows), written first.
    qint64 commission = 0;
    bool withCommission = false;
    QList<TBankImportRow> rows;
};

// `cells` holds the sheet's rows from row 1, each its columns from A (texts, trimmed by the
// reader or not). The percentage is the commission limit of card payments; the refusal
// text of 1000049 holds a "%s" for it.
TBankImportPlan PlanBankImport(const QList<QStringList> &cells, TBankImportKind kind, qint64 expected,
                               double percentage);
