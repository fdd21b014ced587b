#include "interfaces/importer/yrccalls.h"

#include "base/jsondoc.h"
#include "interfaces/core/yrcparams.h"
#include "base/formatsettings.h"
#include "rpc/rpcdataset.h"
#include "shell/portalconnection.h"

namespace {

void ycLoad(TZRpcClientDBDataset &set, const QVariant &reply, const char *member)
{
    set.Close();
    set.LoadJsonResult(JsonReadVar(reply, QString::fromLatin1(member)));
}

QString ycText(const QVariant &reply, const char *member)
{
    return JsonReadVar(reply, QString::fromLatin1(member)).toString();
}

QString ycDateFormat()
{
    return TFormatSettings::Current().ShortDateFormat;
}

int ycInt(const QVariant &reply, const char *member)
{
    return JsonReadVar(reply, QString::fromLatin1(member)).toInt();
}

} // namespace

void YrcRefreshMainForm(int customerId, TYrcOrderCounts &counts, TZRpcClientDBDataset &news,
                        TZRpcClientDBDataset &attachments)
{
    const QVariant reply = PortalPollCall(QStringLiteral("connectclient.RefreshMainForm"), {customerId});
    ycLoad(news, reply, "new");
    ycLoad(attachments, reply, "new_attachment");
    counts.open = ycInt(reply, "buyer_order_1");
    counts.current = ycInt(reply, "buyer_order_2");
    counts.done = ycInt(reply, "buyer_order_3");
    counts.notCompleted = ycInt(reply, "buyer_order_4");
}

void YrcLoadNewsDatas(int newsId, QString &header, QString &body, TZRpcClientDBDataset &files)
{
    const QVariant reply = PortalCall(QStringLiteral("connectclient.LoadNewsDatas"), {newsId});
    header = JsonReadVar(reply, QStringLiteral("head_str")).toString();
    body = JsonReadVar(reply, QStringLiteral("body_str")).toString();
    ycLoad(files, reply, "pfiles");
}

void YrcSaveNewsDatas(int newsId, const QString &header, const QString &body)
{
    const qiro::interfaces::TYrcCall call = qiro::interfaces::SaveNewsCall(newsId, header, body);
    PortalCall(call.method, call.params);
}

void YrcDeleteNewsDatas(int newsId)
{
    if (newsId <= 0)
        return;
    PortalCall(QStringLiteral("connectclient.DeleteNewsDatas"), {newsId});
}

void YrcDeleteNewsAtt(int newsId, int fileId, TZRpcClientDBDataset &files)
{
    ycLoad(files, PortalCall(QStringLiteral("connectclient.DeleteNewsAtt"), {newsId, fileId}), "pfiles");
}

void YrcInsertNewsAtt(int newsId, const QString &fileName, TZRpcClientDBDataset &files)
{
    ycLoad(files, PortalCall(QStringLiteral("connectclient.InsertNewsAtt"), {newsId, fileName}), "pfiles");
}

void YrcFindMovetemp(int customerId, TZRpcClientDBDataset &result)
{
    ycLoad(result, PortalCall(QStringLiteral("connectclient.FindMovetemp"), {customerId, ycDateFormat()}),
           "FindMovetemp_result");
}

void YrcBorderSearch(const qiro::interfaces::TYrcBorderCriteria &criteria, TZRpcClientDBDataset &result)
{
    ycLoad(result,
           PortalCall(QStringLiteral("connectclient.BorderSearch"),
                      qiro::interfaces::BorderSearchParams(criteria, ycDateFormat())),
           "border_search_result");
}

void YrcBorderDetail(int headId, TYrcBorderHead &head, TZRpcClientDBDataset &items)
{
    const QVariant reply = PortalCall(QStringLiteral("connectclient.BorderDetail"), {headId, ycDateFormat()});
    head.orderNumber = ycText(reply, "order_num");
    head.ownOrderNumber = ycText(reply, "cus_ord_num");
    head.state = ycText(reply, "order_state");
    head.orderType = ycText(reply, "suporder_type");
    head.memo = ycText(reply, "memo");
    head.orderDate = ycText(reply, "order_cre_date");
    head.expectedDate = ycText(reply, "est_perform_date");
    ycLoad(items, reply, "borderDetailItems");
}
