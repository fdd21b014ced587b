#pragma once
// The importer connection's calls: one routine per connectclient method, each with the
// wait window around the call where the user waits for it. Data sets given by the caller
// are refilled only from a reply; a failed call leaves them as they were. Errors of the
// server or the transport reach the caller unchanged.

#include "shell/portalconnection.h"

#include <QString>

namespace qiro::interfaces {
struct TYrcBorderCriteria;
struct TYrcInvoiceCriteria;
}

class TZRpcClientDBDataset;

// The order counters of the dealer at the importer.
struct TYrcOrderCounts
{
    int open = 0, current = 0, done = 0, notCompleted = 0;
};

// Refreshes the connection's part groups, order types and order prefix.
inline void YrcGetClientCache(TYRC_Data_Mod &module)
{
    RefreshPortalClientCache(module);
}
// The counters, news and news attachments; over the poll session.
void YrcRefreshMainForm(int customerId, TYrcOrderCounts &counts, TZRpcClientDBDataset &news,
                        TZRpcClientDBDataset &attachments);
void YrcLoadNewsDatas(int newsId, QString &header, QString &body, TZRpcClientDBDataset &files);
// Inserts a news item (id 0 or less) or updates it.
void YrcSaveNewsDatas(int newsId, const QString &header, const QString &body);
// Nothing is sent for an id of 0 or less.
void YrcDeleteNewsDatas(int newsId);
void YrcDeleteNewsAtt(int newsId, int fileId, TZRpcClientDBDataset &files);
// Only the file's name reaches the importer, never its path or content.
void YrcInsertNewsAtt(int newsId, const QString &fileName, TZRpcClientDBDataset &files);

// Sends a temporary buyer order: the importer's order number comes back trimmed with one
// carriage return after it, as the order's message shows it, and the sent order's head id.
void YrcSendBuyerOrder(int tempHeadId, int userId, int siteId, const QString &ownOrderNumber, int orderTypeId,
                       const QString &memo, QString &orderNumber, int &headId);

// The dealer's unsent temporary orders.
void YrcFindMovetemp(int customerId, TZRpcClientDBDataset &result);
// Sent orders by heads or, with the criteria's byItems, by items.
void YrcBorderSearch(const qiro::interfaces::TYrcBorderCriteria &criteria, TZRpcClientDBDataset &result);

// The head of one sent order as the importer writes it (dates in the user's short form).
struct TYrcBorderHead
{
    QString orderNumber, ownOrderNumber, orderDate, expectedDate, state, memo, orderType;
};
void YrcBorderDetail(int headId, TYrcBorderHead &head, TZRpcClientDBDataset &items);

// The dealer's own offer in the old-parts exchange. The writers answer the importer's
// result code: -1 offered already (an update: unknown part), -2 no quantity, -3 unknown
// part number. An insert takes back the part's name when the importer gives one.
void YrcOldArticlesOwnItems(int customerId, TZRpcClientDBDataset &items);
int YrcOldArticleOwnInsert(int customerId, const QString &number, const QString &memo, QString &name, double price,
                           double quantity);
int YrcOldArticleOwnUpdate(int customerId, const QString &number, const QString &memo, double price, double quantity);
// 1 when the row was deleted.
int YrcOldArticleOwnDelete(int customerId, const QString &number);
void YrcOldArticleOwnDeleteAll(int customerId);
// The other dealers' offers of a part number.
void YrcOldArticlesSearch(int customerId, const QString &number, TZRpcClientDBDataset &result);

void YrcInvoiceSearch(const qiro::interfaces::TYrcInvoiceCriteria &criteria, TZRpcClientDBDataset &result);
struct TYrcInvoiceHead
{
    QString number, currency, issueDate, performanceDate, dueDate;
    double net = 0, gross = 0, paid = 0, toPay = 0;
};
void YrcInvoiceView(int invoiceId, TYrcInvoiceHead &head, TZRpcClientDBDataset &items);
// The lines of the invoice's export file, as the importer makes them ("line").
void YrcInvoiceLines(int invoiceId, TZRpcClientDBDataset &lines);

// Gives back a record the importer holds for this session (no wait window: it runs as a
// window closes); the id form sends the id as decimal text.
void YrcUnlockRecordText(const QString &tableName, const QString &key);
inline void YrcUnlockRecord(const QString &tableName, int recordId)
{
    YrcUnlockRecordText(tableName, QString::number(recordId));
}
