#pragma once
// Stock posting: WRITE_STOREMOVE turns a temporary voucher into a written one. The
// procedure reads the draft, refuses a missing head or one without items, and hands it
// to the kind registered for its prefix's move type; each kind decides what its voucher
// is and posts its stock moves on the common core below: a voucher numbered by prefix
// and year, one storemove row per line, the store quantities of both places of each
// line. VOUCHER_STORNO reverses a posted voucher on the same core.

#include "appserver.h"
#include "database.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace qiro::server {

// Place types of a move's side: 1 to 5 are the dealer's own places, whose stock may
// never go below zero; 6 and above are foreign ones.
inline constexpr int LastOwnPlaceType = 5;

// One stock move: a quantity of an article from a place to a place. A side without a
// place type (0) is outside the stock (a supplier, a customer's car).
struct StoreMoveLine
{
    qint64 artId = 0;
    double quantity = 0;
    int itemNo = 0;
    int movetypeId = 0; // 0: the voucher's
    int fromType = 0;
    qint64 fromId = 0;
    qint64 fromSite = 0;
    int toType = 0;
    qint64 toId = 0;
    qint64 toSite = 0;
    QJsonValue certifiedPrice; // null: the article's certified purchase price
    QJsonValue storePrice;
    QJsonValue sellPrice;
    QJsonValue unitId;
    QJsonValue buyerOrderId;
    QJsonValue supplierOrderId;
    QJsonValue witemId;
    QJsonValue memo;
    QJsonValue projectGuid;
    qint64 originalId = 0; // the move this one reverses
    qint64 tempItemId = 0;
    // A line kept apart on its place (a stored tyre set: the car guid and the rack): its
    // store row is the article's row of that serial number and location.
    QString serialNumber;
    QString location;
};

struct StoreMoveVoucher
{
    QString prefix;
    qint64 prefixId = 0;
    int movetype = 0;
    int inOut = 0;
    QDate date;
    qint64 serial = 0; // 0: the prefix's next serial of the date's year
    qint64 siteId = 0;
    qint64 otherSiteId = 0;
    qint64 customerId = 0;
    qint64 userId = 0;
    qint64 wkfId = 0;
    qint64 internalVoucherId = 0;
    qint64 reverses = 0; // the voucher this one reverses (vou_std_id)
    QJsonValue memo;
    QJsonValue supplyVoucher;
    QList<StoreMoveLine> lines;
};

// A temporary voucher as WRITE_STOREMOVE hands it to a kind.
struct StoreMoveDraft
{
    qint64 tempHeadId = 0;
    QJsonObject head;         // the move_temp_head row
    QJsonObject prefix;       // the prefix row of the head's prefix
    QList<QJsonObject> items; // the live move_temp_item rows in item order
    int movetype = 0;         // the prefix's move type
    QDate date;               // the head's date, else today
};

// What WRITE_STOREMOVE gives back.
struct StoreMoveResult
{
    qint64 voucherId = 0;         // vouid: the stock voucher, 0 when none
    qint64 internalVoucherId = 0; // intvouid: the internal voucher, 0 when none
    int exciseVoucher = 0;
    qint64 shipmentId = 0;
};

using StoreMoveKind =
    std::function<StoreMoveResult(Database &, const StoreMoveDraft &, const ProcedureCall &)>;

// The kind of the prefixes that write internal vouchers (a prefix with an internal
// voucher type), whatever their move type.
inline constexpr int InternalVoucherMoveKind = -1;

// An area's kind for the prefixes of a move type, with the rights its window checks before
// it posts (WRITE_STOREMOVE refuses a user without them); a second kind for the same move
// type is a start-up error.
void registerStoreMoveKind(Database &db, int movetype, RightNeed need, StoreMoveKind kind);
// The kind of the move type writes its written document again from a temporary head that
// carries the document's id as its invoice id, also without items.
void allowStoreMoveRewrite(Database &db, int movetype);

// The voucher a draft posts as: its prefix, move type and direction, date, the site of
// the call (else the head's), the user of the session (else the call's) and the memo; the
// kind adds its lines and whatever else it carries.
StoreMoveVoucher storeMoveVoucherOf(const StoreMoveDraft &draft, const ProcedureCall &call);

// Writes the voucher, its moves and the store quantities; returns the voucher's id.
// Refuses (nothing written, the caller's transaction rolls back) with -20900 a voucher
// without lines, with -20100 a date not after the closing date of a store it touches,
// with -20051 a line taking an excise article into a store that takes no excise goods,
// and with -20122 a line that would take an own place's stock below zero.
qint64 postStoreMoveVoucher(Database &db, const StoreMoveVoucher &voucher);

// WRITE_STOREMOVE itself (pid, puser, psite, delete_temp …), for the interface calls that
// post a temporary voucher the same way.
QJsonObject writeStoreMoveDraft(Database &db, const ProcedureCall &call);

// The live article of a pasted part number (art_id, art_name, art_unit_id and its certified
// purchase price as price), empty when none carries it.
QJsonObject pastedArticle(Database &db, const QString &number);

// The highest item number of a temporary voucher (0 without items).
qint64 lastTempItemNo(Database &db, qint64 tempHeadId);

// A draft item's move: its article, quantity, places and links.
StoreMoveLine storeMoveLineOf(const QJsonObject &item);

// A sold draft item's move (a part line, temptype 1 with an article): from its place to
// the buyer, outside the stock, at its price; nothing for any other item.
std::optional<StoreMoveLine> soldStoreMoveLineOf(const QJsonObject &item);

// Delivers the buyer order items the lines go out for: each item's completed quantity
// grows by what left the stock and its reservation shrinks by the same (never below 0),
// so a delivered item is offered no more and its reserved stock is free again; a fully
// delivered item is completed (80), a part-delivered one partly completed (70).
void deliverBuyerOrderItems(Database &db, const QList<StoreMoveLine> &lines);

// The buyer orders of repair-order lines that go away: each one not completed is cancelled
// (90) with its reservation released and the change logged, so the stock it held is free
// again. `items` selects the work items' ids from the key bound as :k.
void cancelWorkItemBuyerOrders(Database &db, const QString &items, qint64 key, qint64 userId);

// The reversal of a posted voucher: a negated copy in the prefix's next serial of the
// date's year, the two naming each other (vou_st_id on the reversed, vou_std_id on the
// reversal; each move's original_id names the move it reverses). Returns its id. A reversal
// that goes with a document of its own number (a credit note's) is given that `serial`
// where no voucher of the prefix holds it in the year: the counter of the prefix is then
// stepped once, by the document.
qint64 reverseStoreMoveVoucher(Database &db, qint64 voucherId, const QDate &date, const QJsonValue &memo,
                               qint64 userId, qint64 serial = 0);

// Refuses the posting with the error code the client shows ("ORA<code>: <message>").
[[noreturn]] void refuseStoreMove(int code, const QString &message);

// A date parameter or column as the day a voucher carries; invalid when none.
QDate voucherDay(const QJsonValue &v);
// The day as the voucher's date column holds it ("yyyy-MM-dd 00:00:00").
QString voucherDayText(const QDate &day);
// The server's today (SYSDATE, which the tests fix).
QDate serverToday(Database &db);
// The prefix's next serial of the year that no voucher of the table (numbered by
// voucher_prefix, voucher_year, voucher_serial) carries yet: vouchers taken over from
// elsewhere may hold numbers the running serial has not reached.
qint64 takeFreeSerial(Database &db, const char *table, qint64 prefixId, const QString &prefix, int year);

// stock.write_article_temp_items writes part lines onto a temporary voucher; its callers
// send different argument lists, told apart by their length. An area registers the
// handler of its layout; a second one of the same length is a start-up error.
void registerArticleTempItemsLayout(AppServer &server, int argumentCount, RpcHandler layout);
// A layout for the calls of that length whose arguments pass the test (a voucher of the
// area's own kind), asked before the length's general layout.
using ArticleTempItemsTest = std::function<bool(const QJsonArray &)>;
void registerArticleTempItemsLayout(AppServer &server, int argumentCount, ArticleTempItemsTest test,
                                    RpcHandler layout);

// The part lines a temporary voucher gets for part numbers and their quantities (0: one
// piece), of the item type given (1 a sale, 3 a buyer order), each at its article's price
// and VAT in the voucher's currency, taken from the store given (0: none). The numbers no
// article carries come back; the others are written.
QJsonArray writeArticleTempLines(Database &db, qint64 head, const QJsonArray &numbers, const QJsonArray &quantities,
                                 int tempType, qint64 store);

// Notes the locator of a stock under stock-taking in busy, unless one is noted already.
void noteBusyLocator(Database &db, const QJsonValue &stockId, const QString &locator, QString &busy);

} // namespace qiro::server
