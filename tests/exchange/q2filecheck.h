#pragma once
// The receiver's check of an export file: the last line carries the byte sum of all
// lines before it.

#include "exchange/core/q2file.h"

#include <QStringList>

inline bool Q2FileChecksumVerifies(const QStringList &lines)
{
    if (lines.isEmpty())
        return false;
    quint32 sum = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        sum += qiro::exchange::Q2LineByteSum(lines.at(i));
    return lines.last() == QStringLiteral("FILECOSUM=") + QString::number(static_cast<qint32>(sum));
}
