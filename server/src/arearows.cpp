/*
 * Carries binds and rows between C++ code and the Database as JSON: select packs the binds, runs
 * the query and turns the answer's cols and rows into one object per row, with firstRow built on
 * top of it. text and integer read a value that may arrive as a number or a string.
 */
#include "arearows.h"

#include "database.h"

namespace qiro::server {

QJsonArray bindList(Binds binds)
{
    QJsonArray out;
    for (const auto &[name, value] : binds)
        out.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)},
                               {QStringLiteral("value"), value}});
    return out;
}

QList<QJsonObject> rowsOf(const QJsonObject &result)
{
    QStringList names;
    // Keys are lower case whatever the SQL wrote, so callers must look columns up in lower case.
    for (const QJsonValue &c : result.value(QStringLiteral("cols")).toArray())
        names << c.toObject().value(QStringLiteral("name")).toString().toLower();
    QList<QJsonObject> out;
    for (const QJsonValue &r : result.value(QStringLiteral("rows")).toArray()) {
        const QJsonArray row = r.toArray();
        QJsonObject o;
        // A row shorter than the column list just lacks the last keys.
        for (qsizetype i = 0; i < names.size() && i < row.size(); ++i)
            o.insert(names[i], row.at(i));
        out.append(o);
    }
    return out;
}

QList<QJsonObject> select(Database &db, const QString &sql, Binds binds)
{
    return rowsOf(db.executeQuery(sql, bindList(binds)));
}

QJsonObject firstRow(Database &db, const QString &sql, Binds binds)
{
    const QList<QJsonObject> rows = select(db, sql, binds);
    return rows.isEmpty() ? QJsonObject() : rows.first();
}

void execute(Database &db, const QString &sql, Binds binds)
{
    db.executeSql(sql, bindList(binds));
}

QString text(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    // Fifteen significant digits keep an id such as 1234567 free of an exponent.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return QString();
}

qint64 integer(const QJsonValue &v)
{
    if (v.isDouble())
        return qint64(v.toDouble());
    if (v.isString())
        return v.toString().trimmed().toLongLong();
    if (v.isBool())
        return v.toBool() ? 1 : 0;
    return 0;
}

bool isSet(const QJsonValue &v)
{
    return !text(v).isEmpty();
}

} // namespace qiro::server
