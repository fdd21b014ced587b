#pragma once
// The importer's article list delivered as a database table: the source of its rows
// (a database file through libmdb, or anything a test gives), and one row's values for
// the article procedure by the installation type. Widget-free.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace qiro::parts {

// A database of tables; rows come as texts keyed by the column names in upper case.
class IArticleTableSource
{
public:
    virtual ~IArticleTableSource() = default;
    virtual QStringList tables() const = 0;
    virtual int rowCount(const QString &table) = 0;
    // Calls `row` for each row until it returns false; false when the table cannot be read.
    virtual bool rows(const QString &table, const std::function<bool(const QHash<QString, QString> &)> &row) = 0;
};

using TArticleSourceOpener = std::function<std::unique_ptr<IArticleTableSource>(const QString &file)>;
// The database file through libmdb; none when it cannot be opened as one.
std::unique_ptr<IArticleTableSource> OpenAccessDatabase(const QString &file);

// Whether the database has the table, names compared in upper case.
bool HasArticleTable(const IArticleTableSource &source, const QString &name);

// A number of the table: "." or "," as the decimal separator (the reader prints numbers
// in the C library's locale); 0 for an empty cell. False in ok when it is no number.
double ArticleNumber(const QString &text, bool *ok = nullptr);

// The procedure's values of a row for installation type 4 (the currency given) or 5
// (no currency). Throws an Exception naming a missing column or a cell that is no number.
QList<QPair<QString, QVariant>> PelloraArticleParams(const QHash<QString, QString> &row, int systemType,
                                                     int currencyId);

} // namespace qiro::parts
