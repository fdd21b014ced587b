/*
 * Each added statement gets its own query and source, and both live until the holder is destroyed.
 */
#include "vehiclesales/common/vhclistsources.h"

#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

TVhcListSources::~TVhcListSources()
{
    // The sources go first, since each refers to a query.
    qDeleteAll(m_sources);
    qDeleteAll(m_queries);
}

TDataSource *TVhcListSources::Add(const QString &sql)
{
    auto *query = new TZRpcClientDBQuery;
    query->SetSession(qiro::masterdata::RegisterSession());
    query->SetSql({sql});
    if (query->Session())
        query->Open();
    auto *source = new TDataSource;
    source->SetDataSet(query);
    m_queries << query;
    m_sources << source;
    return source;
}
