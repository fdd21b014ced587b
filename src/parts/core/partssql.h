#pragma once
// A query text of the parts windows with the values of the named parameters it uses.

#include <QString>
#include <QVariantMap>

namespace qiro::parts {

struct TPartsSql
{
    QString sql;
    QVariantMap params;
};

} // namespace qiro::parts
