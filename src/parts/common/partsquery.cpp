#include "parts/common/partsquery.h"

#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

std::unique_ptr<TZRpcClientDBQuery> NewPartsQuery(QObject *owner, std::unique_ptr<TDataSource> &source)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetOwner(owner);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        q->SetSession(dm->GetAppSession());
    source = std::make_unique<TDataSource>();
    source->SetDataSet(q.get());
    return q;
}
