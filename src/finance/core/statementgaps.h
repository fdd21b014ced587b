#pragma once
// The statement numbers missing between the booked statements of the own accounts.

#include <QList>
#include <QString>

struct TBankStatementRow
{
    QString account, bankName;
    int serial = 0;
    // The statement's number as the list shows it.
    QString shownSerial;
};

struct TMissingStatement
{
    QString bankName;
    // The number of the statement after the gap.
    QString following;
    int missing = 0;
};

// The numbers missing between consecutive statements of one account, in the given order
// (by account, then serial); a change of account starts again without a gap.
QList<TMissingStatement> FindMissingStatements(const QList<TBankStatementRow> &statements);
