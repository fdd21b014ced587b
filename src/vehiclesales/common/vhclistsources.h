#pragma once
// The look-up lists of a window: one query on the session and its source each, opened when
// added and closed with the holder.

#include <QList>
#include <QString>

class TDataSource;
class TZRpcClientDBQuery;

class TVhcListSources
{
public:
    TVhcListSources() = default;
    TVhcListSources(const TVhcListSources &) = delete;
    TVhcListSources &operator=(const TVhcListSources &) = delete;
    ~TVhcListSources();
    // The source of the statement's rows (empty without a session).
    TDataSource *Add(const QString &sql);

private:
    QList<TZRpcClientDBQuery *> m_queries;
    QList<TDataSource *> m_sources;
};
