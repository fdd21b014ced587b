/*
 * Walks the statements once, remembering the last serial and account, and lists the numbers
 * skipped between neighbours.
 */
#include "finance/core/statementgaps.h"

QList<TMissingStatement> FindMissingStatements(const QList<TBankStatementRow> &statements)
{
    QList<TMissingStatement> gaps;
    if (statements.isEmpty())
        return gaps;
    int previous = statements.first().serial;
    QString account = statements.first().account;
    for (qsizetype i = 1; i < statements.size(); ++i) {
        const TBankStatementRow &s = statements.at(i);
        // Starting one below the new account's serial leaves the loop empty; within an account, 5
        // followed by 8 yields 6 and 7.
        if (s.account != account)
            previous = s.serial - 1;
        for (int missing = previous + 1; missing < s.serial; ++missing)
            gaps.append({s.bankName, s.shownSerial, missing});
        previous = s.serial;
        account = s.account;
    }
    return gaps;
}
