/*
 * Appends one UTF-8 line to a file in a single write, flushed before success is reported so that a
 * late write error still counts.
 */
#include "exchange/core/ediappend.h"

#include <QFile>

namespace qiro::exchange {

bool EdiAppendLine(const QString &path, const QString &text, QString *error)
{
    QFile file(path);
    const QByteArray line = (text + u'\n').toUtf8();
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text) && file.write(line) == line.size() &&
        file.flush())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace qiro::exchange
