/*
 * Wraps the importer's connectclient methods in typed routines. A typical one puts its arguments
 * in the order the method expects, makes a blocking portal call and spreads the named members of
 * the JSON reply over out parameters, a head struct or data sets. The small helpers at the top do
 * that reading, so most routines are little more than a mapping of member names. Nothing is
 * remembered here between calls, and exceptions pass through to the caller.
 */
#include "interfaces/importer/yrccalls.h"

#include "base/jsondoc.h"
#include "interfaces/core/yrcparams.h"
#include "base/formatsettings.h"
#include "rpc/rpcdataset.h"
#include "shell/portalconnection.h"

namespace {

// Replaces the rows of the set with one member of the reply. Callers make the portal call before
// this function is entered, so when the call throws, Close has not run yet and the old rows are
// still there.
void ycLoad(TZRpcClientDBDataset &set, const QVariant &reply, const char *member)
{
    set.Close();
    set.LoadJsonResult(JsonReadVar(reply, QString::fromLatin1(member)));
}

QString ycText(const QVariant &reply, const char *member)
{
    return JsonReadVar(reply, QString::fromLatin1(member)).toString();
}

// The user's short date format goes along as a parameter wherever the reply carries dates as text.
// It is read anew at each call, so a changed setting applies from the next call on.
QString ycDateFormat()
{
    return TFormatSettings::Current().ShortDateFormat;
}

// A null value or text that is no number becomes 0, so the caller cannot tell it from a real zero.
double ycNumber(const QVariant &reply, const char *member)
{
    return JsonReadVar(reply, QString::fromLatin1(member)).toDouble();
}

int ycInt(const QVariant &reply, const char *member)
{
    return JsonReadVar(reply, QString::fromLatin1(member)).toInt();
}

} // namespace

void YrcRefreshMainForm(int customerId, TYrcOrderCounts &counts, TZRpcClientDBDataset &news,
                        TZRpcClientDBDataset &attachments)
{
    // This call goes through PortalPollCall instead of PortalCall, which keeps the periodic
    // refresh apart from the calls a user starts.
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
    // The method name and the parameter list come together from SaveNewsCall, so they must be
    // passed on as a pair.
    const qiro::interfaces::TYrcCall call = qiro::interfaces::SaveNewsCall(newsId, header, body);
    PortalCall(call.method, call.params);
}

void YrcSendBuyerOrder(int tempHeadId, int userId, int siteId, const QString &ownOrderNumber, int orderTypeId,
                       const QString &memo, QString &orderNumber, int &headId)
{
    const QVariant reply = PortalCall(QStringLiteral("connectclient.YRCSendBuyerOrder"),
                                      {tempHeadId, userId, siteId, ownOrderNumber, orderTypeId, memo});
    // The carriage return is added after trimming, otherwise trimmed() would take it off again.
    // For example " B123 " becomes "B123" plus the return, and an empty number still gives a text
    // of one character, so isEmpty() is no test for a missing number.
    orderNumber = JsonReadVar(reply, QStringLiteral("BUYER_ORDER_NUMBER")).toString().trimmed() + QChar(13);
    headId = JsonReadVar(reply, QStringLiteral("BUYER_ORDER_HEAD_ID")).toInt();
}

void YrcDeleteNewsDatas(int newsId)
{
    // Ids of 0 or less belong to news items not stored yet, so there is nothing at the importer to
    // delete.
    if (newsId <= 0)
        return;
    PortalCall(QStringLiteral("connectclient.DeleteNewsDatas"), {newsId});
}

void YrcDeleteNewsAtt(int newsId, int fileId, TZRpcClientDBDataset &files)
{
    // The reply to the deletion already holds the attachment list, which saves a second call to
    // refresh it.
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
    // The same member name is read for both kinds of search. Whether its rows are heads or items
    // depends on the criteria, so the caller must bind a grid that fits.
    ycLoad(result,
           PortalCall(QStringLiteral("connectclient.BorderSearch"),
                      qiro::interfaces::BorderSearchParams(criteria, ycDateFormat())),
           "border_search_result");
}

void YrcBorderDetail(int headId, TYrcBorderHead &head, TZRpcClientDBDataset &items)
{
    const QVariant reply = PortalCall(QStringLiteral("connectclient.BorderDetail"), {headId, ycDateFormat()});
    // The dates are kept as the text received in the format sent with the call; they are for
    // display and are not parsed here.
    head.orderNumber = ycText(reply, "order_num");
    head.ownOrderNumber = ycText(reply, "cus_ord_num");
    head.state = ycText(reply, "order_state");
    head.orderType = ycText(reply, "suporder_type");
    head.memo = ycText(reply, "memo");
    head.orderDate = ycText(reply, "order_cre_date");
    head.expectedDate = ycText(reply, "est_perform_date");
    ycLoad(items, reply, "borderDetailItems");
}

void YrcOldArticlesOwnItems(int customerId, TZRpcClientDBDataset &items)
{
    ycLoad(items, PortalCall(QStringLiteral("connectclient.OldArticlesOwnItems"), {customerId}),
           "OldArticlesOwnItems_result");
}

int YrcOldArticleOwnInsert(int customerId, const QString &number, const QString &memo, QString &name, double price,
                           double quantity)
{
    // The importer takes quantity before price, whatever the routine's order.
    const QVariant reply =
        PortalCall(QStringLiteral("connectclient.OldArticleOwnInsert"), {customerId, number, quantity, price, memo});
    // The name is overwritten only when the reply has one, so the caller's own text survives a
    // null.
    const QVariant returned = JsonReadVar(reply, QStringLiteral("r_ArtName"));
    if (!returned.isNull())
        name = returned.toString();
    return ycInt(reply, "result");
}

int YrcOldArticleOwnUpdate(int customerId, const QString &number, const QString &memo, double price, double quantity)
{
    // As with the insert, quantity is sent before price although the parameters here come the
    // other way round. Both are doubles, so a mix-up would compile: price 1500 and quantity 2 must
    // go out as 2, 1500.
    return ycInt(
        PortalCall(QStringLiteral("connectclient.OldArticleOwnUpdate"), {customerId, number, quantity, price, memo}),
        "result");
}

int YrcOldArticleOwnDelete(int customerId, const QString &number)
{
    return ycInt(PortalCall(QStringLiteral("connectclient.OldArticleOwnDelete"), {customerId, number}), "result");
}

void YrcOldArticleOwnDeleteAll(int customerId)
{
    PortalCall(QStringLiteral("connectclient.OldArticleOwnDeleteAll"), {customerId});
}

void YrcOldArticlesSearch(int customerId, const QString &number, TZRpcClientDBDataset &result)
{
    ycLoad(result, PortalCall(QStringLiteral("connectclient.OldArticlesSearch"), {customerId, number}),
           "OldArticlesSearch_result");
}

void YrcInvoiceSearch(const qiro::interfaces::TYrcInvoiceCriteria &criteria, TZRpcClientDBDataset &result)
{
    ycLoad(result,
           PortalCall(QStringLiteral("connectclient.InvoiceSearch"),
                      qiro::interfaces::InvoiceSearchParams(criteria, ycDateFormat())),
           "InvoiceSearch_result");
}

void YrcInvoiceView(int invoiceId, TYrcInvoiceHead &head, TZRpcClientDBDataset &items)
{
    const QVariant reply = PortalCall(QStringLiteral("connectclient.InvoiceView"), {invoiceId, ycDateFormat()});
    head.number = ycText(reply, "pInvNumber");
    head.currency = ycText(reply, "pCurrency");
    head.issueDate = ycText(reply, "pCreDate");
    head.performanceDate = ycText(reply, "pPerfDate");
    head.dueDate = ycText(reply, "pDlineDate");
    // Amounts come as numbers and stay unformatted, unlike the dates above, so the caller chooses
    // how to show them.
    head.net = ycNumber(reply, "pnetto");
    head.gross = ycNumber(reply, "pbrutto");
    head.paid = ycNumber(reply, "pPayed");
    head.toPay = ycNumber(reply, "pTopay");
    ycLoad(items, reply, "InvoiceView_result");
}

void YrcInvoiceLines(int invoiceId, TZRpcClientDBDataset &lines)
{
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("inv_id"), invoiceId);
    // This method takes one document with named values instead of positional arguments, and its
    // whole reply is the row set, so no member is picked out as ycLoad would do.
    const QVariant reply = PortalCall(QStringLiteral("connectclient.article_inv_items"), {QVariant::fromValue(doc)});
    lines.Close();
    lines.LoadJsonResult(reply);
}

void YrcUnlockRecordText(const QString &tableName, const QString &key)
{
    // The last argument turns off the wait window for this call.
    PortalCall(QStringLiteral("connectclient.UnLockRecord"), {tableName, key}, false);
}
