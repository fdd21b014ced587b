/*
 * Takes the batch text from the first line, then checks status columns until one is bad.
 */
#include "finance/core/transferreceipts.h"

namespace {

bool trGood(const QString &line, int column)
{
    // Columns count from 1: a line of 10 characters has no column 11 and passes.
    if (line.size() < column)
        return true;
    const QChar status = line.at(column - 1);
    return status == u' ' || status == u'E';
}

} // namespace

TTransferReceipt ReadTransferReceipt(const QStringList &lines)
{
    TTransferReceipt receipt;
    if (lines.isEmpty()) {
        receipt.good = false;
        return receipt;
    }
    receipt.headIdText = lines.first().left(10);
    receipt.good = trGood(lines.first(), 11);
    for (int i = 1; i < lines.size() && receipt.good; ++i)
        receipt.good = trGood(lines.at(i), 21);
    return receipt;
}
