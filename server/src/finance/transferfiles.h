#pragma once
// The transfer-order files of the banks: a batch of transfers written in the layout and
// code page that the bank of the ordering account reads. Each writer is named as the
// general import/export engine runs it.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qiro::server {

struct TransferOrder
{
    QString account, name, currency, memo, reference;
    // In hundredths of the currency.
    qint64 cents = 0;
};

struct TransferBatch
{
    qint64 headId = 0;
    // The day the bank is to execute the transfers.
    QDate date;
    // The ordering account, its holder (the bank account's name), IBAN and sender code.
    QString ownAccount, ownName, ownIban, sender;
    QList<TransferOrder> orders;
};

// The names of the writers, in the order the banks' formats are numbered.
QStringList TransferFileWriters();
// The file of the batch in the writer's format. A batch the format cannot carry (no
// order, or a currency other than the forint in the forint-only clearing file) gives an
// empty array and the reason in error.
QByteArray WriteTransferFile(const QString &writer, const TransferBatch &batch, QString &error);

} // namespace qiro::server
