#pragma once
// The comma text of the projects and the trip log: entries separated by commas or
// blanks, an entry holding blanks enclosed in double quotes (a doubled quote inside
// stands for one). Number-word tables, status names and id lists are written this way.

#include <QString>
#include <QStringList>

namespace qiro::fleet {

QStringList SplitCommaText(const QString &text);

} // namespace qiro::fleet
