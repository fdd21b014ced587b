#pragma once
// The bank's receipt of a transfer-order file (a ".nyu" text file): the batch it answers
// and whether every transfer of it went through.

#include <QString>
#include <QStringList>

struct TTransferReceipt
{
    // Columns 1-10 of the first line, as they stand (the batch is updated with this text).
    QString headIdText;
    bool good = true;
    // The batch's id read from the text; 0 when it is blank or no number.
    qint64 HeadId() const { return headIdText.trimmed().toLongLong(); }
};

// The first line gives the batch (columns 1-10) and its status (column 11); every further
// line the status of one transfer (column 21). A blank, "E" or a missing column is good;
// the first bad status sticks.
TTransferReceipt ReadTransferReceipt(const QStringList &lines);
