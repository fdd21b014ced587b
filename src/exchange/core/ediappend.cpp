#include "exchange/core/ediappend.h"

#include <QFile>

namespace qiro::exchange {

bool EdiAppendLine(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    const QByteArray line = (text + u'\n').toUtf8();
    return file.write(line) == line.size();
}

} // namespace qiro::exchange
