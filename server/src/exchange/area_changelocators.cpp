// stock.import_relocation_datas: the rows of the locator mass change checked one by one
// (store by name, part by number, stock in that store, the part on the old locator); each
// row accepted becomes an item of the temporary store-to-store voucher (type 9) that moves
// the whole stock of the part in that store to the new locator.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Each row is settled by one of these codes, which goes back to the caller as a number with its
// text from checkText. The handler first confirms that the voucher head belongs to the user, then
// passes the rows in order to relocate, which stops at the first check that fails. Accepted rows
// share a running item number, and their item id is returned so that a repeated import recognises
// them.
enum RelocationCheck
{
    Unchecked = 0,
    NoStore = 1,
    NoArticle = 2,
    NoStock = 3,
    OtherLocator = 4,
    Accepted = 10
};

// The order is a contract with the handler: each reply row lists its values by position in this
// same order, so a change here needs the same change there.
const char *const kColumns[] = {"art_number", "stock_name", "from_locator", "to_locator",
                                "error_str", "error_code", "temp_id"};

// Checks the row and writes its item; the row's code and item id.
std::pair<int, qint64> relocate(Database &db, qint64 head, const QJsonObject &row, int &itemNo)
{
    // A row sent again carries the temp_id of an earlier reply. If that item still stands
    // undeleted in this voucher, it is accepted under the same id with no second item, and its
    // other fields are not read.
    const qint64 kept = integer(row.value(QStringLiteral("temp_id")));
    if (kept > 0 && !firstRow(db, QStringLiteral("select 1 x from move_temp_item where temp_id = :t and "
                                                 "temp_head_id = :h and deleted is null"),
                              {{"t", kept}, {"h", head}})
                        .isEmpty())
        return {Accepted, kept};
    // Names match without regard to case or outer blanks, " main " finding "MAIN"; among equal
    // names the lowest stock_id wins.
    const QJsonObject stock =
        firstRow(db, QStringLiteral("select stock_id from stock where upper(trim(name)) = upper(trim(:n)) and "
                                    "deleted is null order by stock_id"),
                 {{"n", text(row.value(QStringLiteral("stock_name")))}});
    if (stock.isEmpty())
        return {NoStore, 0};
    const QJsonObject article =
        firstRow(db, QStringLiteral("select art_id, art_name, art_unit_id from article where "
                                    "upper(trim(art_number)) = upper(trim(:a)) order by art_id"),
                 {{"a", text(row.value(QStringLiteral("art_number")))}});
    if (article.isEmpty())
        return {NoArticle, 0};
    // Only rows with a positive quantity count, and the lowest store_id is the one compared. A
    // null location is read as a blank, which trims to empty and so matches an empty from_locator.
    const QJsonObject store =
        firstRow(db, QStringLiteral("select quantyty, nvl(location, ' ') location from store where art_id = :a and "
                                    "stock_id = :s and storetype_id = 1 and quantyty > 0 order by store_id"),
                 {{"a", article.value(QStringLiteral("art_id"))}, {"s", stock.value(QStringLiteral("stock_id"))}});
    if (store.isEmpty())
        return {NoStock, 0};
    // Both sides are trimmed and upper-cased, so "a-01 " equals "A-01".
    if (text(store.value(QStringLiteral("location"))).trimmed().toUpper() !=
        text(row.value(QStringLiteral("from_locator"))).trimmed().toUpper())
        return {OtherLocator, 0};
    const qint64 id = nextKey(db, "move_temp_item", "temp_id");
    // The store is bound as both source and target, so locator1 is what the move changes. The
    // quantity is the full amount of the store row found above. The item number rises only here,
    // so refused rows leave no gaps.
    execute(db,
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, description, "
                           "quantity, q_multiplayer, from_type, from_id, to_type, to_id, unit_id, locator1) values "
                           "(:id, :h, 1, :no, :a, :d, :q, 1, 1, :s, 1, :s, :u, :l)"),
            {{"id", id},
             {"h", head},
             {"no", ++itemNo},
             {"a", article.value(QStringLiteral("art_id"))},
             {"d", article.value(QStringLiteral("art_name"))},
             {"q", store.value(QStringLiteral("quantyty"))},
             {"s", stock.value(QStringLiteral("stock_id"))},
             {"u", article.value(QStringLiteral("art_unit_id"))},
             {"l", text(row.value(QStringLiteral("to_locator"))).trimmed().toUpper()}});
    return {Accepted, id};
}

// A code outside the enum gives a null string.
QString checkText(int code)
{
    switch (code) {
    case Unchecked: return QStringLiteral("Ellenőrizetlen");
    case NoStore: return QStringLiteral("Raktár nem található");
    case NoArticle: return QStringLiteral("Cikkszám nem található");
    case NoStock: return QStringLiteral("A cikknek ebben a raktárban nincs készlete");
    case OtherLocator: return QStringLiteral("A cikk nem a megadott lokátoron van");
    case Accepted: return QStringLiteral("OK");
    default: return QString();
    }
}

void setupChangeLocators(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("stock.import_relocation_datas"), anyRightOf({"voucher_edit"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        requireOneRight(db, ctx.session.userId, {QStringLiteral("voucher_edit")});
        const qint64 head = integer(p.at(1));
        // This has to come before the rows: relocate takes the head as given and does not check
        // its owner.
        if (firstRow(db, QStringLiteral("select 1 x from move_temp_head where temp_id = :h and user_id = :u"),
                     {{"h", head}, {"u", ctx.session.userId}})
                .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: ismeretlen ideiglenes bizonylat: %1").arg(head), -20900);
        QJsonArray cols, rows;
        // qstrncmp returns 0 on a match, so error_code and temp_id are declared INTEGER and the
        // other columns CHAR.
        for (const char *name : kColumns)
            cols.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)},
                                    {QStringLiteral("kind"), qstrncmp(name, "error_code", 10) == 0 ||
                                                                     qstrncmp(name, "temp_id", 7) == 0
                                                                 ? QStringLiteral("INTEGER")
                                                                 : QStringLiteral("CHAR")},
                                    {QStringLiteral("size"), 128}});
        // An empty voucher gives 0 and its first item gets 1; a highest number of 4 continues with
        // 5. Deleted items count too, so their numbers are not used again.
        int itemNo = int(integer(firstRow(db, QStringLiteral("select nvl(max(item_no), 0) n from move_temp_item "
                                                             "where temp_head_id = :h"),
                                          {{"h", head}})
                                     .value(QStringLiteral("n"))));
        // The list runs inside one savepoint. A refused row is a returned code, not an exception,
        // so the rows after it are still checked.
        inSavepoint(db, QStringLiteral("import_relocation_datas"), [&] {
            for (const QJsonValue &v : p.at(0).toArray()) {
                const QJsonObject row = v.toObject();
                const auto [code, item] = relocate(db, head, row, itemNo);
                // The four input fields are echoed as sent, not in their trimmed form. A refused
                // row gets temp_id 0, which relocate treats as no earlier item, so it is checked
                // afresh when sent again.
                rows.append(QJsonArray{text(row.value(QStringLiteral("art_number"))),
                                       text(row.value(QStringLiteral("stock_name"))),
                                       text(row.value(QStringLiteral("from_locator"))),
                                       text(row.value(QStringLiteral("to_locator"))), checkText(code), code,
                                       item > 0 ? QJsonValue(item) : QJsonValue(0)});
            }
        });
        return QJsonValue(QJsonObject{{QStringLiteral("cols"), cols}, {QStringLiteral("rows"), rows}});
    });
}

// Built during static initialization; it hands over the address of the setup function, which
// nothing here calls directly.
const AreaRegistration changeLocatorsArea("changelocators", &setupChangeLocators);

} // namespace

} // namespace qiro::server
