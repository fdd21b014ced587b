#include "invoicing/cash/cashreplies.h"

#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"

namespace qiro::invoicing {

QList<QVariantMap> CashReplyRows(const QVariant &reply)
{
    TZRpcClientDBDataset rows;
    rows.LoadJsonResult(reply);
    return CrmRowsOf(&rows);
}

QList<QVariantMap> CashDeskRows()
{
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    TDataSource *source = lists ? lists->GetCashDS(false, QString(), QString(), QString()) : nullptr;
    return source ? CrmRowsOf(source->DataSet()) : QList<QVariantMap>();
}

QVariantMap CashDeskRow(int deskId)
{
    for (const QVariantMap &row : CashDeskRows())
        if (row.value(QStringLiteral("ptar_id")).toInt() == deskId)
            return row;
    return {};
}

} // namespace qiro::invoicing
