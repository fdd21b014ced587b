// Tyre storage on the reference server: a working copy turned into the receipt of move
// type 20 keeps its stock line apart under the car guid and the rack locator (two sets
// of one article never share a store row), the return takes that same row back, an
// edited set moves to its new rack, and sets without vehicle, article, quantity or
// locator, new sets without a prefix and given-back sets are refused.

#include "appserver.h"
#include "arearows.h"
#include "database.h"
#include "servererror.h"
#include "testpaths.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

using namespace qiro::server;

namespace {

// Builds one IN parameter in the form call() hands to executeProcedure. The kind follows the JSON
// type of the value: 4 or 6.5 is a double in JSON and goes out as NUMBER, while a text goes out as
// CHAR, and so does a null, even for a numeric parameter such as pcar_id.
QJsonObject tsParam(const QString &name, const QJsonValue &value)
{
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("kind"), value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR")},
                       {QStringLiteral("inout"), QStringLiteral("IN")},
                       {QStringLiteral("value"), value}};
}

// The tests share one AppServer and its database, and nothing is cleaned up between them. Each
// test therefore works on car ids of its own (94621 and 94622, then 94623); reusing one would
// upset the counts taken by storeRowOf().
class TyreStorageServer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ServerOptions options;
        options.schemaDir = qiro::test::ServerSchemaDir();
        options.fixedClock = QDateTime(QDate(2026, 11, 2), QTime(9, 30));
        server = new AppServer(options);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    Database &db() { return server->database(); }

    // A car of this suite with its customer.
    void seedCar(int id)
    {
        // The one id serves as customer, car, payer and owner, so writeCopy() can pass the car's
        // number as pcus_id too. For 94621 the guid becomes TS-GUID-94621, the same text that
        // writeCopy() and storeRowOf() build again; the three patterns have to stay alike. OR
        // REPLACE lets a car be seeded again.
        db().exec(QStringLiteral("INSERT OR REPLACE INTO customer (cus_id, cus_name) VALUES (%1, 'Tároló %1')").arg(id));
        db().exec(QStringLiteral("INSERT OR REPLACE INTO car (car_id, lic_plate_num, payer, owner, car_guid) VALUES "
                                 "(%1, 'TS-%1', %1, %1, 'TS-GUID-%1')")
                      .arg(id));
    }

    // Runs a procedure with the pairs in the order given and returns its outputs by name. A
    // DatabaseError is not caught here, so that refusal() can read its code.
    QJsonObject call(const char *procedure, const QList<QPair<QString, QJsonValue>> &params)
    {
        QJsonArray list;
        for (const auto &[name, value] : params)
            list.append(tsParam(name, value));
        return db().executeProcedure(QLatin1String(procedure), list, 1);
    }

    // Opens a working copy and returns its id. With voucher 0 it is a copy for a new set, which
    // needs a storage prefix; with a stored voucher's id it is opened for editing, and the prefix
    // is then left empty.
    qint64 newCopy(const QString &prefix = QStringLiteral("GT"), qint64 voucher = 0)
    {
        return integer(call("read_gumitarolas_voucher", {{QStringLiteral("pvoucher_id"), voucher},
                                                         {QStringLiteral("pprefix"), prefix},
                                                         {QStringLiteral("puser"), 1}})
                           .value(QStringLiteral("tempid")));
    }

    // Fills the copy with one set. Car 0 stands for a set without a vehicle: the car id and guid
    // then go out as null, while pcus_id carries the 0 itself.
    void writeCopy(qint64 head, int car, qint64 article, double quantity, const QString &locator, double depth = 6.5)
    {
        call("write_gumitarolas_temp",
             {{QStringLiteral("ptemp_head"), head},
              {QStringLiteral("pcus_id"), car},
              {QStringLiteral("pcar_id"), car > 0 ? QJsonValue(car) : QJsonValue()},
              {QStringLiteral("pcarguid"), car > 0 ? QJsonValue(QStringLiteral("TS-GUID-%1").arg(car)) : QJsonValue()},
              {QStringLiteral("pARTID"), article},
              {QStringLiteral("pquantity"), quantity},
              {QStringLiteral("plocator"), locator},
              {QStringLiteral("pmemo"), QStringLiteral("Téli kerék")},
              {QStringLiteral("pTIRE_BRAND_ID_1"), 94612},
              {QStringLiteral("pTIRE_STATE_FL"), depth},
              {QStringLiteral("pWHEEL_NUTS"), 20}});
    }

    QJsonObject insert(qint64 head) { return call("insert_gumitarolas_voucher", {{QStringLiteral("ptemp_head"), head}}); }

    // Turns an expected error into a number: the code of the DatabaseError thrown by f, or 0 if f
    // returns normally. A call that wrongly succeeds thus fails the comparison with -20900, and
    // another kind of exception passes through and fails the test.
    static int refusal(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const DatabaseError &e) {
            return e.code();
        }
        return 0;
    }

    // An aggregate without GROUP BY gives one row even when nothing matches: n is then 0 and the
    // other columns are null. The rack and site come through max(), so they describe a single
    // stock row only while n is 1; check n along with them.
    QJsonObject storeRowOf(int car)
    {
        return firstRow(db(), QStringLiteral("select count(*) n, sum(quantyty) q, max(location) l, max(site_id) s from "
                                             "store where serial_number = 'TS-GUID-%1' and storetype_id = 8")
                                  .arg(car));
    }

    static AppServer *server;
};

AppServer *TyreStorageServer::server = nullptr;

TEST_F(TyreStorageServer, StoredSetsAreKeptApartByVehicleAndRackAndTheReturnTakesTheirOwnRowBack)
{
    seedCar(94621);
    seedCar(94622);
    const qint64 first = newCopy();
    // Both sets are of article 94601 and differ in car and rack. If stock were kept by article
    // alone, the 4 and the 2 would end up in one row of 6.
    writeCopy(first, 94621, 94601, 4, QStringLiteral("R-1"));
    const QJsonObject saved = insert(first);
    const qint64 voucher = integer(saved.value(QStringLiteral("pvoucher_id")));
    // Fatal, because the queries, the edit and the return below are all built on this id.
    ASSERT_GT(voucher, 0);
    EXPECT_TRUE(text(saved.value(QStringLiteral("pvoucher_no"))).startsWith(QStringLiteral("GT")));
    const qint64 second = newCopy();
    writeCopy(second, 94622, 94601, 2, QStringLiteral("R-2"));
    insert(second);

    // One store row each, at the prefix's site, for the same article.
    const QJsonObject a = storeRowOf(94621), b = storeRowOf(94622);
    EXPECT_EQ(integer(a.value(QStringLiteral("n"))), 1);
    EXPECT_DOUBLE_EQ(decimalNumber(a.value(QStringLiteral("q"))), 4);
    EXPECT_EQ(text(a.value(QStringLiteral("l"))), QStringLiteral("R-1"));
    EXPECT_EQ(integer(a.value(QStringLiteral("s"))), 1);
    EXPECT_DOUBLE_EQ(decimalNumber(b.value(QStringLiteral("q"))), 2);
    // The receipt is spread over three tables: the car and move type are on the voucher, the rack
    // is in the memo of the stock move, and the tyre data with the user's own memo is in
    // storemove_memo under item 2.
    const QJsonObject line = firstRow(
        db(), QStringLiteral("select v.car_id, v.movetype, m.memo, t.tire_state_fl, t.tire_brand_id_1, t.wheel_nuts, "
                             "t.memo tyre_memo from voucher v join storemove m on m.voucher_id = v.voucher_id join "
                             "storemove_memo t on t.voucher_id = v.voucher_id and t.item_no = 2 where v.voucher_id = %1")
                  .arg(voucher));
    EXPECT_EQ(integer(line.value(QStringLiteral("car_id"))), 94621);
    EXPECT_EQ(integer(line.value(QStringLiteral("movetype"))), 20);
    // The leading space belongs to the stored text.
    EXPECT_EQ(text(line.value(QStringLiteral("memo"))), QStringLiteral(" Locator = R-1"));
    EXPECT_DOUBLE_EQ(decimalNumber(line.value(QStringLiteral("tire_state_fl"))), 6.5);
    EXPECT_EQ(integer(line.value(QStringLiteral("tire_brand_id_1"))), 94612);
    EXPECT_EQ(integer(line.value(QStringLiteral("wheel_nuts"))), 20);
    EXPECT_EQ(text(line.value(QStringLiteral("tyre_memo"))), QStringLiteral("Téli kerék"));

    // Edited: the set moves to another rack, its stock row and move with it.
    const qint64 edit = newCopy(QString(), voucher);
    // The edit also sends another article, 94603, and quantity 1 instead of 4. The checks below
    // expect the new rack R-9 with the quantity still 4.
    writeCopy(edit, 94621, 94603, 1, QStringLiteral("R-9"), 5.5);
    EXPECT_EQ(integer(insert(edit).value(QStringLiteral("pvoucher_id"))), voucher);
    const QJsonObject moved = storeRowOf(94621);
    EXPECT_EQ(text(moved.value(QStringLiteral("l"))), QStringLiteral("R-9"));
    EXPECT_DOUBLE_EQ(decimalNumber(moved.value(QStringLiteral("q"))), 4) << "article and quantity stay";
    // Together with the unchanged voucher id this shows that the edit rewrote the receipt and did
    // not add a second one for the car.
    EXPECT_EQ(integer(firstRow(db(), QStringLiteral("select count(*) n from voucher where car_id = 94621"))
                          .value(QStringLiteral("n"))),
              1);

    // Given back: the first car's row is emptied, the second's untouched; a set given
    // back cannot be edited or given back again.
    const qint64 storno = integer(
        call("VOUCHER_STORNO", {{QStringLiteral("puser"), 1}, {QStringLiteral("pvouid"), voucher},
                                {QStringLiteral("pcommit"), QStringLiteral("y")}})
            .value(QStringLiteral("stornoid")));
    ASSERT_GT(storno, 0);
    EXPECT_EQ(integer(firstRow(db(), QStringLiteral("select car_id from voucher where voucher_id = %1").arg(storno))
                          .value(QStringLiteral("car_id"))),
              94621)
        << "the reversal names the car its set was stored for";
    EXPECT_DOUBLE_EQ(decimalNumber(storeRowOf(94621).value(QStringLiteral("q"))), 0);
    // The emptied row stays in the store table. The count tells a row with quantity 0 from no row,
    // for which the sum would be null.
    EXPECT_EQ(integer(storeRowOf(94621).value(QStringLiteral("n"))), 1);
    EXPECT_DOUBLE_EQ(decimalNumber(storeRowOf(94622).value(QStringLiteral("q"))), 2);
    // The edit is refused as soon as the copy is opened, before anything is written to it.
    EXPECT_EQ(refusal([&] { newCopy(QString(), voucher); }), -20900);
    EXPECT_EQ(refusal([&] {
                  call("VOUCHER_STORNO", {{QStringLiteral("puser"), 1}, {QStringLiteral("pvouid"), voucher}});
              }),
              -20900);
}

TEST_F(TyreStorageServer, IncompleteSetsAndNewSetsWithoutAPrefixAreRefused)
{
    seedCar(94623);
    // The prefix is checked when the copy is opened, so these refusals come from newCopy() and not
    // from insert().
    EXPECT_EQ(refusal([&] { newCopy(QString()); }), -20900);
    EXPECT_EQ(refusal([&] { newCopy(QStringLiteral("SZ")); }), -20900) << "not a storage prefix";
    // Each case spoils one field of an otherwise complete set: the car, the article, the quantity,
    // then the locator. The last locator is two spaces, so a blank text has to count as none.
    const struct
    {
        int car;
        qint64 article;
        double quantity;
        const char *locator;
    } cases[] = {{0, 94601, 4, "R-3"}, {94623, 0, 4, "R-3"}, {94623, 94601, 0, "R-3"}, {94623, 94601, 4, "  "}};
    for (const auto &c : cases) {
        const qint64 head = newCopy();
        writeCopy(head, c.car, c.article, c.quantity, QLatin1String(c.locator));
        // Only insert() runs inside refusal(). Opening and filling an incomplete copy has to
        // succeed, since an error there would escape and end the test.
        EXPECT_EQ(refusal([&] { insert(head); }), -20900) << c.car << " " << c.article << " " << c.quantity;
    }
    EXPECT_EQ(integer(storeRowOf(94623).value(QStringLiteral("n"))), 0);
    // A copy id that a dropped copy left its tyre line under starts clean.
    const qint64 head = newCopy();
    // Only the head row is deleted; the line in move_temp_memo stays behind under the old id. A
    // count of 2 below would mean that the left-over line had joined the new copy's own.
    db().exec(QStringLiteral("DELETE FROM move_temp_head WHERE temp_head_id = %1").arg(head));
    const qint64 again = newCopy();
    EXPECT_EQ(integer(firstRow(db(), QStringLiteral("select count(*) n from move_temp_memo where temp_id = %1")
                                         .arg(again))
                          .value(QStringLiteral("n"))),
              1);
}

} // namespace
