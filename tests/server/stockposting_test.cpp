// Stock posting: WRITE_STOREMOVE hands a draft to the kind of its prefix's move type and
// the common core writes the voucher, its moves and the store quantities, or nothing;
// VOUCHER_STORNO reverses a voucher on the same core; a block may call registered
// procedures, all or nothing; a second registration of anything is refused.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "expimpconverters.h"
#include "schemadatabase.h"
#include "servererror.h"
#include "stockposting.h"
#include "testpaths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace qiro::server;

namespace {

// A move type no area of the server posts: the plain kind below takes it.
constexpr int SpTestMovetype = 9901;
constexpr qint64 SpTestPrefixId = 9301;
constexpr qint64 SpMainStock = 1; // a store with a closing

// Every draft line as a move between the places it names.
StoreMoveResult spTestPlainKind(Database &db, const StoreMoveDraft &draft, const ProcedureCall &call)
{
    StoreMoveVoucher voucher;
    voucher.prefix = draft.prefix.value(QStringLiteral("prefix_value")).toString();
    voucher.prefixId = draft.prefix.value(QStringLiteral("prefix_id")).toInteger();
    voucher.movetype = draft.movetype;
    voucher.date = draft.date;
    voucher.siteId = draft.head.value(QStringLiteral("site_id")).toInteger();
    voucher.userId = call.userId;
    for (const QJsonObject &item : draft.items)
        voucher.lines.append(storeMoveLineOf(item));
    StoreMoveResult result;
    result.voucherId = postStoreMoveVoucher(db, voucher);
    return result;
}

void setupStockPostingTestArea(AppServer &server)
{
    registerStoreMoveKind(server.database(), SpTestMovetype, {}, &spTestPlainKind);
}

const AreaRegistration stockPostingTestArea("zz-test-stockposting", &setupStockPostingTestArea);

QJsonObject spParam(const QString &name, const QJsonValue &value)
{
    return QJsonObject{
        {QStringLiteral("name"), name},
        {QStringLiteral("kind"), value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR")},
        {QStringLiteral("inout"), QStringLiteral("IN")},
        {QStringLiteral("value"), value}};
}

struct SpLine
{
    double quantity;
    int fromType;
    qint64 fromId;
    int toType;
    qint64 toId;
};

class StockPosting : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ServerOptions options;
        options.schemaDir = qiro::test::ServerSchemaDir();
        options.fixedClock = QDateTime(QDate(2024, 3, 1), QTime(14, 5));
        dir = new QTemporaryDir;
        options.databaseFile = qiro::test::SchemaDatabaseCopy(*dir, options.fixedClock);
        server = new AppServer(options);
        Database &d = server->database();
        d.exec(QStringLiteral(
                   "INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, movetype_id, description) "
                   "VALUES (%1, 'SPT', 1, 1, %2, 'Posting test')")
                   .arg(SpTestPrefixId)
                   .arg(SpTestMovetype));
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
        delete dir;
        dir = nullptr;
    }

    Database &db() { return server->database(); }
    // A day counted from the main store's last closing.
    QString day(int afterClosing)
    {
        const QDate closed = QDate::fromString(
            text(firstRow(db(),
                          QStringLiteral("select max(close_date) d from store_close_head where stock_id = %1")
                              .arg(SpMainStock))
                     .value(QStringLiteral("d")))
                .left(10),
            Qt::ISODate);
        return closed.addDays(afterClosing).toString(Qt::ISODate);
    }

    QJsonObject row(const QString &sql) { return firstRow(db(), sql); }
    qint64 count(const QString &sql) { return integer(firstRow(db(), sql).begin().value()); }

    // An article of the test's own with the quantity on hand in the main store.
    void seedArticle(qint64 article, double onHand)
    {
        db().exec(QStringLiteral(
                      "INSERT INTO article (art_id, art_number, art_name, art_unit_id, certified_purchprice) "
                      "VALUES (%1, 'SPT-%1', 'Posting test part', 1, 1000)")
                      .arg(article));
        const QString typeColumn = QStringLiteral("storetype_id");
        db().exec(
            QStringLiteral(
                "INSERT INTO store (store_id, art_id, %1, stock_id, quantyty) VALUES (%2, %2, 1, %3, %4)")
                .arg(typeColumn)
                .arg(article)
                .arg(SpMainStock)
                .arg(onHand));
    }
    // A draft of the test prefix dated `day` with one line per move of the article.
    void seedDraft(qint64 head, const QString &date, qint64 article, const QList<SpLine> &lines)
    {
        const QString key = QStringLiteral("temp_head_id");
        db().exec(
            QStringLiteral("INSERT INTO move_temp_head (%1, prefix, site_id, cre_date) VALUES (%2, 'SPT', 1, "
                           "'%3 00:00:00')")
                .arg(key)
                .arg(head)
                .arg(date));
        int no = 0;
        for (const SpLine &l : lines) {
            ++no;
            db().exec(QStringLiteral(
                          "INSERT INTO move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                          "quantity, from_type, from_id, to_type, to_id) VALUES (%1, %2, 1, %3, %4, %5, "
                          "%6, %7, %8, %9)")
                          .arg(head * 10 + no)
                          .arg(head)
                          .arg(no)
                          .arg(article)
                          .arg(l.quantity)
                          .arg(l.fromType)
                          .arg(l.fromId)
                          .arg(l.toType)
                          .arg(l.toId));
        }
    }
    QJsonObject write(qint64 head)
    {
        return db().executeProcedure(QStringLiteral("WRITE_STOREMOVE"),
                                     QJsonArray{spParam(QStringLiteral("pid"), head),
                                                spParam(QStringLiteral("puser"), 1),
                                                spParam(QStringLiteral("psite"), 1),
                                                spParam(QStringLiteral("delete_temp"), QStringLiteral("y"))},
                                     1);
    }
    QJsonObject storno(qint64 voucher, const QString &date)
    {
        return db().executeProcedure(QStringLiteral("VOUCHER_STORNO"),
                                     QJsonArray{spParam(QStringLiteral("puser"), 1),
                                                spParam(QStringLiteral("pvouid"), voucher),
                                                spParam(QStringLiteral("pdate"), date),
                                                spParam(QStringLiteral("pmemo"), QStringLiteral("visszavét")),
                                                spParam(QStringLiteral("pcommit"), QStringLiteral("y"))},
                                     1);
    }
    double onHand(qint64 article)
    {
        return row(QStringLiteral("select sum(quantyty) q from store where art_id = %1 and stock_id = %2")
                       .arg(article)
                       .arg(SpMainStock))
            .value(QStringLiteral("q"))
            .toDouble();
    }
    qint64 movesOf(qint64 article)
    {
        return count(QStringLiteral("select count(*) from storemove where art_id = %1").arg(article));
    }
    qint64 draftLines(qint64 head)
    {
        return count(QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1").arg(head));
    }
    static int refusal(const std::function<void()> &call)
    {
        try {
            call();
        } catch (const DatabaseError &e) {
            return e.code();
        }
        return 0;
    }

    static AppServer *server;
    static QTemporaryDir *dir; // holds the server's copy of the schema database
};

AppServer *StockPosting::server = nullptr;
QTemporaryDir *StockPosting::dir = nullptr;

TEST_F(StockPosting, WritesTheVoucherItsMovesAndTheStoreQuantities)
{
    const qint64 article = 93011;
    seedArticle(article, 2);
    // 5 come into the main store, 3 leave it for a worker.
    seedDraft(93011, day(46), article, {{5, 0, 0, 1, SpMainStock}, {3, 1, SpMainStock, 2, 7}});
    const QJsonObject out = write(93011);
    const qint64 voucher = out.value(QStringLiteral("vouid")).toInteger();
    ASSERT_GT(voucher, 0);
    EXPECT_EQ(out.value(QStringLiteral("intvouid")).toInteger(), 0);
    EXPECT_EQ(out.value(QStringLiteral("excise_voucher")).toInteger(), 0);
    const QJsonObject head =
        row(QStringLiteral("select voucher_prefix, voucher_year, voucher_serial, movetype, "
                           "voucher_date, prefix_id from voucher where voucher_id = %1")
                .arg(voucher));
    EXPECT_EQ(head.value(QStringLiteral("voucher_prefix")).toString(), QStringLiteral("SPT"));
    EXPECT_EQ(head.value(QStringLiteral("voucher_year")).toInteger(),
              QDate::fromString(day(46), Qt::ISODate).year());
    EXPECT_GT(head.value(QStringLiteral("voucher_serial")).toInteger(), 0);
    EXPECT_EQ(head.value(QStringLiteral("movetype")).toInteger(), SpTestMovetype);
    EXPECT_EQ(head.value(QStringLiteral("prefix_id")).toInteger(), SpTestPrefixId);
    EXPECT_TRUE(head.value(QStringLiteral("voucher_date")).toString().startsWith(day(46)));
    const QJsonObject issue =
        row(QStringLiteral("select quantity, from_storetype_id, from_stock_id, to_storetype_id, "
                           "to_cus_link_id, certified_purchprice, move_date from storemove "
                           "where voucher_id = %1 and item_no = 2")
                .arg(voucher));
    EXPECT_EQ(issue.value(QStringLiteral("quantity")).toDouble(), 3);
    EXPECT_EQ(issue.value(QStringLiteral("from_storetype_id")).toInteger(), 1);
    EXPECT_EQ(issue.value(QStringLiteral("from_stock_id")).toInteger(), SpMainStock);
    EXPECT_EQ(issue.value(QStringLiteral("to_storetype_id")).toInteger(), 2);
    EXPECT_EQ(issue.value(QStringLiteral("to_cus_link_id")).toInteger(), 7);
    EXPECT_EQ(issue.value(QStringLiteral("certified_purchprice")).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(onHand(article), 2 + 5 - 3);
    EXPECT_EQ(draftLines(93011), 0) << "delete_temp takes the draft away";

    // The next voucher of the prefix in the year takes the next serial.
    seedDraft(93012, day(47), article, {{1, 0, 0, 1, SpMainStock}});
    const qint64 next = write(93012).value(QStringLiteral("vouid")).toInteger();
    EXPECT_EQ(row(QStringLiteral("select voucher_serial s from voucher where voucher_id = %1").arg(next))
                  .value(QStringLiteral("s"))
                  .toInteger(),
              head.value(QStringLiteral("voucher_serial")).toInteger() + 1);
}

TEST_F(StockPosting, RefusalsWriteNothing)
{
    const struct
    {
        const char *what;
        qint64 head;
        int day; // counted from the closing
        QList<SpLine> lines;
        bool seedHead;
        int code;
    } cases[] = {
        {"an own store would go negative",
         93021,
         46,
         {{1, 0, 0, 1, SpMainStock}, {4, 1, SpMainStock, 0, 0}},
         true,
         -20122},
        {"the date is the store's closing date", 93022, 0, {{1, 0, 0, 1, SpMainStock}}, true, -20100},
        {"the date is before the closing date", 93023, -31, {{1, 1, SpMainStock, 0, 0}}, true, -20100},
        {"the head has no items", 93024, 46, {}, true, -20900},
        {"there is no such head", 93025, 46, {}, false, -20900},
    };
    const qint64 article = 93021;
    seedArticle(article, 2);
    const qint64 vouchersBefore =
        count(QStringLiteral("select count(*) from voucher where voucher_prefix = 'SPT'"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.seedHead)
            seedDraft(c.head, day(c.day), article, c.lines);
        EXPECT_EQ(refusal([&] { write(c.head); }), c.code);
        EXPECT_DOUBLE_EQ(onHand(article), 2);
        EXPECT_EQ(movesOf(article), 0);
        EXPECT_EQ(draftLines(c.head), c.lines.size()) << "the draft stays as it was";
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from voucher where voucher_prefix = 'SPT'")),
              vouchersBefore);
}

// An excise article goes only into a store that takes excise goods: into another store
// the whole voucher is refused (-20051, the part and the store named in braces for the
// window's text), whatever comes from where; into the main (excise) store it is written.
TEST_F(StockPosting, AnExciseArticleGoesOnlyIntoAnExciseStore)
{
    constexpr qint64 serviceStock = 3; // takes no excise goods
    ASSERT_EQ(
        text(row(QStringLiteral("select excise_allowed e from stock where stock_id = %1").arg(SpMainStock))
                 .value(QStringLiteral("e"))),
        QStringLiteral("Y"));
    ASSERT_TRUE(isSet(row(QStringLiteral("select excise from artgroup where artgroup_id = 1"))
                          .value(QStringLiteral("excise"))));
    ASSERT_FALSE(
        isSet(row(QStringLiteral("select excise_allowed e from stock where stock_id = %1").arg(serviceStock))
                  .value(QStringLiteral("e"))));
    const qint64 article = 93081;
    seedArticle(article, 3);
    db().exec(QStringLiteral("UPDATE article SET artgroup_id = 1 WHERE art_id = %1").arg(article));
    seedDraft(93081, day(46), article, {{1, 1, SpMainStock, 1, serviceStock}});
    QString message;
    try {
        write(93081);
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.code(), -20051);
        message = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(message.contains(QStringLiteral("{SPT-93081}"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("{Szervizraktár}"))) << message.toStdString();
    EXPECT_DOUBLE_EQ(onHand(article), 3);
    EXPECT_EQ(movesOf(article), 0);
    EXPECT_EQ(draftLines(93081), 1) << "the draft stays as it was";

    // From outside into the main store it comes in.
    seedDraft(93082, day(46), article, {{2, 0, 0, 1, SpMainStock}});
    EXPECT_GT(write(93082).value(QStringLiteral("vouid")).toInteger(), 0);
    EXPECT_DOUBLE_EQ(onHand(article), 5);
}

TEST_F(StockPosting, StornoIsANegatedCopyLinkedBothWays)
{
    const qint64 article = 93031;
    seedArticle(article, 0);
    seedDraft(93031, day(46), article, {{4, 0, 0, 1, SpMainStock}});
    const qint64 receipt = write(93031).value(QStringLiteral("vouid")).toInteger();
    ASSERT_GT(receipt, 0);

    // Two of the four are issued: taking the receipt back would leave the store short.
    seedDraft(93032, day(51), article, {{2, 1, SpMainStock, 0, 0}});
    const qint64 issue = write(93032).value(QStringLiteral("vouid")).toInteger();
    EXPECT_EQ(refusal([&] { storno(receipt, day(56)); }), -20122);
    EXPECT_EQ(row(QStringLiteral("select vou_st_id v from voucher where voucher_id = %1").arg(receipt))
                  .value(QStringLiteral("v")),
              QJsonValue());
    EXPECT_DOUBLE_EQ(onHand(article), 2);

    // A reversal may not be dated before the voucher it reverses.
    EXPECT_EQ(refusal([&] { storno(issue, day(50)); }), -20121);

    const qint64 reversal = storno(issue, day(56)).value(QStringLiteral("stornoid")).toInteger();
    ASSERT_GT(reversal, 0);
    EXPECT_EQ(row(QStringLiteral("select vou_st_id v from voucher where voucher_id = %1").arg(issue))
                  .value(QStringLiteral("v"))
                  .toInteger(),
              reversal);
    const QJsonObject copy =
        row(QStringLiteral("select vou_std_id, voucher_prefix, memo, movetype from voucher where "
                           "voucher_id = %1")
                .arg(reversal));
    EXPECT_EQ(copy.value(QStringLiteral("vou_std_id")).toInteger(), issue);
    EXPECT_EQ(copy.value(QStringLiteral("voucher_prefix")).toString(), QStringLiteral("SPT"));
    EXPECT_EQ(copy.value(QStringLiteral("memo")).toString(), QStringLiteral("visszavét"));
    const QJsonObject move =
        row(QStringLiteral("select m.quantity, m.original_id, o.voucher_id from storemove m join "
                           "storemove o on o.storemove_id = m.original_id where m.voucher_id = %1")
                .arg(reversal));
    EXPECT_EQ(move.value(QStringLiteral("quantity")).toDouble(), -2);
    EXPECT_EQ(move.value(QStringLiteral("voucher_id")).toInteger(), issue);
    EXPECT_DOUBLE_EQ(onHand(article), 4);

    // Neither the reversed voucher nor its reversal is reversed again.
    EXPECT_EQ(refusal([&] { storno(issue, day(57)); }), -20900);
    EXPECT_EQ(refusal([&] { storno(reversal, day(57)); }), -20900);
    EXPECT_DOUBLE_EQ(onHand(article), 4);
}

// A reversal is numbered within its voucher's prefix: every voucher of the demo names a
// prefix that exists, and one whose prefix is gone is refused by its name, changing nothing
// (a bare constraint failure said nothing a user could act on).
TEST_F(StockPosting, AReversalNeedsItsVouchersPrefix)
{
    EXPECT_EQ(count(QStringLiteral(
                  "select count(*) from voucher v where voucher_id < 100000 and not exists (select 1 "
                  "from prefix p where p.prefix_value = v.voucher_prefix)")),
              0);

    const qint64 article = 93071;
    seedArticle(article, 0);
    seedDraft(93071, day(46), article, {{3, 0, 0, 1, SpMainStock}});
    const qint64 receipt = write(93071).value(QStringLiteral("vouid")).toInteger();
    ASSERT_GT(receipt, 0);
    db().exec(
        QStringLiteral("update voucher set voucher_prefix = 'SPX', prefix_id = null where voucher_id = %1")
            .arg(receipt));
    QString message;
    try {
        storno(receipt, day(47));
    } catch (const DatabaseError &e) {
        message = e.Message();
    }
    EXPECT_TRUE(message.contains(QStringLiteral("\"SPX\" prefix nem található"))) << message.toStdString();
    EXPECT_EQ(row(QStringLiteral("select vou_st_id v from voucher where voucher_id = %1").arg(receipt))
                  .value(QStringLiteral("v")),
              QJsonValue());
    EXPECT_DOUBLE_EQ(onHand(article), 3);
    EXPECT_EQ(movesOf(article), 1);
}

TEST_F(StockPosting, BlockCallsProceduresAllOrNothing)
{
    const qint64 article = 93041;
    seedArticle(article, 1);
    const auto block = [this](const QString &sql, const QJsonArray &params) {
        Database::ClientSql client(db(), 1);
        return db().executeSql(sql, params);
    };
    // The issue of 3 with only 1 on hand: the procedure refuses, and the memo written
    // before it in the block is taken back with it.
    seedDraft(93041, day(46), article, {{3, 1, SpMainStock, 0, 0}});
    const QString key = QStringLiteral("temp_head_id");
    const QString sql =
        QStringLiteral("begin update move_temp_head set memo = 'kiadva' where %1 = :h; "
                       "WRITE_STOREMOVE(pid => :h, delete_temp => 'y', vouid => :v); commit; end;")
            .arg(key);
    const QJsonArray params{spParam(QStringLiteral("h"), 93041), spParam(QStringLiteral("v"), QJsonValue())};
    try {
        block(sql, params);
        ADD_FAILURE() << "the block ran";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.code(), -20122) << e.what();
    }
    EXPECT_EQ(row(QStringLiteral("select memo from move_temp_head where %1 = 93041").arg(key))
                  .value(QStringLiteral("memo")),
              QJsonValue());
    EXPECT_EQ(draftLines(93041), 1);
    EXPECT_EQ(movesOf(article), 0);

    // Enough on hand: the block writes, the procedure's output reaches the variable.
    seedDraft(93042, day(46), article, {{1, 1, SpMainStock, 0, 0}});
    const QJsonObject out =
        block(QStringLiteral("begin WRITE_STOREMOVE(:pid, :delete_temp, vouid => :v); end;"),
              QJsonArray{spParam(QStringLiteral("pid"), 93042),
                         spParam(QStringLiteral("delete_temp"), QStringLiteral("y")),
                         spParam(QStringLiteral("v"), QJsonValue())});
    const qint64 voucher = out.value(QStringLiteral("v")).toInteger();
    EXPECT_GT(voucher, 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from storemove where voucher_id = %1").arg(voucher)), 1);
    EXPECT_DOUBLE_EQ(onHand(article), 0);
}

TEST_F(StockPosting, BlockRefusesAnythingElseByName)
{
    const qint64 article = 93051;
    seedArticle(article, 1);
    const struct
    {
        const char *sql;
        const char *named;
    } cases[] = {
        {"begin update store set quantyty = 9 where art_id = 93051; drop table store; end;", "\"drop\""},
        {"begin update store set quantyty = 9 where art_id = 93051; no_such_proc(:x); end;",
         "\"no_such_proc\""},
        {"begin update store set quantyty = 9 where art_id = 93051; select 1 from dual; end;", "\"select\""},
        {"begin if 1 = 1 then update store set quantyty = 9 where art_id = 93051; end if; end;", "\"if\""},
        {"begin update store set quantyty = 9 where art_id = 93051; VOUCHER_STORNO(5); end;", "argument 1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        Database::ClientSql client(db(), 1);
        try {
            db().executeSql(QString::fromLatin1(c.sql), QJsonArray{spParam(QStringLiteral("x"), 1)});
            ADD_FAILURE() << "the block ran";
        } catch (const UnsupportedSqlError &e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String("PL/SQL block"))) << e.what();
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.named))) << e.what();
        }
        EXPECT_DOUBLE_EQ(onHand(article), 1) << "no statement of a refused block runs";
    }
}

TEST_F(StockPosting, SharedFunctionsAnswerFromTheStockRows)
{
    const qint64 article = 93061;
    seedArticle(article, 5);
    const QString reserved = QStringLiteral("reserved_quantity");
    const QString orderKey = QStringLiteral("buyer_order_id");
    db().exec(QStringLiteral("INSERT INTO buyer_order (%1, art_id, %2, site_id) VALUES (93061, 93061, 2, 1)")
                  .arg(orderKey, reserved));
    db().exec(QStringLiteral(
        "INSERT INTO art_unit_conv (art_id, unit_id, to_unit_id, multiplier) VALUES (93061, 1, "
        "9306, 4)"));
    db().exec(QStringLiteral(
        "INSERT INTO stock (stock_id, code, name, site_id) VALUES (9306, 'T06', 'Tesztraktár', 1)"));
    db().exec(
        QStringLiteral("INSERT INTO artgroup (artgroup_id, code, description, brand_id) VALUES (9306, 'T6', "
                       "'Minden márka', NULL), (9307, 'T7', 'Egy márka', 3)"));
    db().exec(QStringLiteral(
        "INSERT INTO margin (margin_id, code, description) VALUES (9306, 'T', 'Teszt árrés')"));
    db().exec(
        QStringLiteral("INSERT INTO ncar_model (model_id, brand_id, model) VALUES (9306, 3, 'Tesztmodell')"));
    db().exec(QStringLiteral(
        "INSERT INTO ncar_gear (gear_id, brand_id, transmission_type) VALUES (9306, 3, 'automata')"));
    const struct
    {
        const char *expression;
        QJsonValue expected;
    } cases[] = {
        {"freestore(93061)", 3},
        {"freestore(93061, 1, null, null)", 3},
        {"freestore(93061, 9306, null, null)", -2},
        {"reserved_store(93061, null, 1)", 2},
        {"reserved_store(93061, null, 2)", 0},
        {"quantity_artunit(93061, 9306, 10)", 2.5},
        {"unitname(1, 93061) = (select code from art_unit where unit_id = 1)", 1},
        {"elojel(1, self_site(), 0, self_site(), 1, 2)", 1},
        {"elojel(1, self_site(), 1, null, 0, 1)", -1},
        {"elojel(1, self_site(), 1, self_site(), 2, 16)", 0},
        {"elojel(0, self_site(), 0, self_site(), 1, 2)", 0},
        {"placename(1, 9306, 9306, 9306, 1)", QStringLiteral("Tesztraktár")},
        {"is_artgroup_brand(9306, 4)", QStringLiteral("y")},
        {"is_artgroup_brand(9307, 3)", QStringLiteral("y")},
        {"is_artgroup_brand(9307, 4)", QJsonValue()},
        {"GET_MARGIN_DESCRIPTION(9306, null, 'y')", QStringLiteral("T")},
        {"GET_MARGIN_DESCRIPTION(9306, 1, null)", QStringLiteral("Teszt árrés")},
        {"percent(200, 150)", 25},
        {"GET_CAR_MODEL_DESC(9306)", QStringLiteral("Tesztmodell")},
        {"get_car_gear_desc(9306)", QStringLiteral("automata")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expression);
        const QJsonValue value =
            row(QStringLiteral("select %1 v from dual").arg(QString::fromUtf8(c.expression)))
                .value(QStringLiteral("v"));
        if (c.expected.isDouble())
            EXPECT_DOUBLE_EQ(value.toDouble(-999), c.expected.toDouble())
                << value.toVariant().toString().toStdString();
        else
            EXPECT_EQ(value, c.expected);
    }
}

TEST_F(StockPosting, PartsLookupsAnswerTheirOwnColumnsBesideIdCodeDescription)
{
    const struct
    {
        const char *lookup;
        QStringList columns;
    } cases[] = {
        {"art_unit", {"ID", "CODE", "DESCRIPTION", "ART_UNIT_ID"}},
        {"margin", {"ID", "CODE", "DESCRIPTION", "MARGIN_ID", "MARGIN_VALUE", "RUSH_DESCRIPTION"}},
        {"statcode_type", {"ID", "CODE", "DESCRIPTION", "STATCODE_TYPE_ID"}},
        {"user_statcode", {"ID", "CODE", "DESCRIPTION", "STATCODE_ID", "STATCODE", "TYPE_NAME"}},
        {"searchtype", {"ID", "CODE", "DESCRIPTION", "SEARCHTYPE_CODE"}},
        {"movetypes", {"ID", "CODE", "DESCRIPTION", "MOVETYPE_ID", "STORETYPE_ID"}},
        {"replacement", {"ID", "CODE", "DESCRIPTION", "REPLACEMENT_ID"}},
        {"buyer_order_type", {"ID", "CODE", "DESCRIPTION", "BUYER_ORDER_TYPE_ID"}},
        {"part_suppliers",
         {"ID", "CODE", "DESCRIPTION", "SUPPLIER_ID", "CUS_GUID", "CUSNAME", "CUSCODE", "ARTGROUP_NAME",
          "BRAND", "SYSTEM_TYPE", "ADD_CHARGE_TYPE", "DELETED"}},
        {"artgroup", {"ID", "CODE", "DESCRIPTION", "ARTGROUP_ID", "BRAND_ID", "MARGIN_ID"}},
        {"stock", {"ID", "CODE", "DESCRIPTION", "STOCK_ID", "NAME", "SITE_ID", "OWN", "FREE"}},
    };
    Session session;
    session.userId = 1;
    RpcContext ctx{session};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lookup);
        const RpcHandler lookup =
            server->method(QStringLiteral("ClientSupportInterface.get_") + QString::fromLatin1(c.lookup));
        ASSERT_TRUE(lookup);
        const QJsonValue answer =
            ctx.resultOf(lookup(ctx, QJsonArray{QString(), QStringLiteral("y"), 0, QString()}));
        QStringList names;
        for (const QJsonValue &column : answer.toObject().value(QStringLiteral("cols")).toArray())
            names << column.toObject().value(QStringLiteral("name")).toString().toUpper();
        for (const QString &column : c.columns)
            EXPECT_TRUE(names.contains(column))
                << column.toStdString() << " in " << names.join(u',').toStdString();
    }
}

void spNoFunction(sqlite3_context *, int, sqlite3_value **) {}

TEST_F(StockPosting, SecondRegistrationIsRefusedNamingIt)
{
    const struct
    {
        const char *what;
        std::function<void()> registration;
        const char *named;
    } cases[] = {
        {"procedure",
         [this] {
             db().registerProcedure(QStringLiteral("write_storemove"), anyUser(AnyUser::WorkingRows),
                                    [](Database &, const ProcedureCall &) { return QJsonObject(); });
         },
         "WRITE_STOREMOVE"},
        {"interface method",
         [] {
             server->registerMethod(QStringLiteral("DB.Execute_Query"), anyUser(AnyUser::ClientReach),
                                    [](RpcContext &, const QJsonArray &) { return QJsonValue(); });
         },
         "DB.Execute_Query"},
        {"SQL function", [this] { db().registerFunction("nvl", 2, 1, nullptr, &spNoFunction); }, "NVL"},
        {"stock posting kind", [this] { registerStoreMoveKind(db(), SpTestMovetype, {}, &spTestPlainKind); },
         "9901"},
        {"data-exchange converter",
         [] {
             registerExpimpConverter(*server, QStringLiteral("Kawasaki_order"),
                                     [](RpcContext &, const QJsonObject &) { return QJsonValue(); });
         },
         "Kawasaki_order"},
        {"part line layout",
         [] {
             registerArticleTempItemsLayout(*server, 22,
                                            [](RpcContext &, const QJsonArray &) { return QJsonValue(); });
         },
         "22 arguments"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.registration();
            ADD_FAILURE() << "registered twice";
        } catch (const ServerError &e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String("registered twice"))) << e.what();
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.named))) << e.what();
        }
    }
    // The first registrations still answer.
    EXPECT_EQ(count(QStringLiteral("select nvl(null, 7) n from dual")), 7);
}

// Every part the demo keeps on hand in the Budapest main store can be sold there: the
// store may keep its group, which the counter and the goods issue ask before taking it,
// and it has a VAT code, without which its invoice would carry no VAT. The part search
// of the counter offers the exchange parts first.
TEST(DemoStock, EveryPartOnHandInTheMainStoreMayBeKeptThereAndHasAVatCode)
{
    ServerOptions options;
    options.schemaDir = qiro::test::ServerSchemaDir();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    options.databaseFile = qiro::test::SchemaDatabaseCopy(dir);
    AppServer server(options);
    Database &db = server.database();
    const QJsonArray parts =
        db.executeQuery(
              QStringLiteral("select a.art_id, a.art_number, a.tax_id from store s, article a where "
                             "a.art_id = s.art_id and s.stock_id = %1 and s.quantyty > 0 and "
                             "nvl(a.deleted, 'n') <> 'y' order by a.art_number")
                  .arg(SpMainStock),
              {})
            .value(QStringLiteral("rows"))
            .toArray();
    ASSERT_GE(parts.size(), 10);
    QStringList notKept;
    QStringList withoutVat;
    for (const QJsonValue &part : parts) {
        const QJsonArray p = part.toArray();
        const QString number = p.at(1).toString();
        const QJsonObject fits =
            db.executeProcedure(QStringLiteral("match_artgroup_stock"),
                                QJsonArray{spParam(QStringLiteral("part_id"), p.at(0)),
                                           spParam(QStringLiteral("pstock_id"), SpMainStock)},
                                1);
        if (fits.value(QStringLiteral("res")).toString() != QLatin1String("Y"))
            notKept << number + u'/' + fits.value(QStringLiteral("pargroup_code")).toString();
        if (p.at(2).isNull())
            withoutVat << number;
    }
    EXPECT_TRUE(notKept.isEmpty()) << notKept.join(u' ').toStdString();
    EXPECT_TRUE(withoutVat.isEmpty()) << withoutVat.join(u' ').toStdString();
}

} // namespace
