// The order form's temporary order record on the reference server, as the salesperson
// works it: made from an orderable catalogue type with its prices, updated from the order
// page, refused without a colour, written as one vehicle order per vehicle under the given
// prefix, and deleted; nobody else reaches it.

#include "../vehicles/vhcsalesfixture.h"

#include "base/exception.h"
#include "masterdata/register/masterregister.h"

using qiro::masterdata::RunRegisterProc;
using vhcsalestest::VhcSalesSuite;

namespace {

// Gives each test one orderable type, 19701, and one that is not, 19702, with kissa logged in as
// the maker of the records. The default login() later serves as the other user.
class NcarTempOrderTest : public VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        // Rows left by a run that broke off would collide with the fixed type ids, so they are
        // removed before the seed as well as after the test.
        cleanUp();
        // The prices of 19701 are net and gross at 27 percent: 10,000,000 gives 12,700,000 for
        // selling, 9,000,000 gives 11,430,000 for purchase. The two types differ in rendelheto,
        // 'Y' against 'N', which decides whether an order can be made.
        serverSql(
            QStringLiteral("insert into ncar_basic_type (basic_type_id, brand_id, model_id, model_year_id, "
                           "car_type_id, gear_id, "
                           "design_id, ncar_motortype_id, drive_id, rendelheto, type_code, fajta, "
                           "sell_tax_id, sell_currency_id, "
                           "sell_price_ne, sell_price_br, purc_tax_id, purc_currency_id, purc_price_ne, "
                           "purc_price_br) values "
                           "(19701, 1, 2, 3, 4, 2, 1, 2, 2, 'Y', 'KUGA-T19', 0, 1, 1, 10000000, 12700000, 1, "
                           "1, 9000000, 11430000), "
                           "(19702, 1, 2, 3, 4, 2, 1, 2, 2, 'N', 'KUGA-OLD', 0, 1, 1, 1, 1, 1, 1, 1, 1)"));
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
    }
    void TearDown() override
    {
        // The deletes go through the server, so they run while the base fixture is still up.
        cleanUp();
        VhcSalesSuite::TearDown();
    }
    static void cleanUp()
    {
        // Dependent rows go first. The option prices are found only through their orders, and the
        // temporary options only through their heads, so deleting the parent first would leave the
        // subselect empty and the option rows behind.
        serverSql(
            QStringLiteral("delete from ncar_options_price where basic_data_id in (select basic_data_id from "
                           "vehicle_order where own_order_number like 'T19X-%')"));
        serverSql(QStringLiteral("delete from vehicle_order where own_order_number like 'T19X-%'"));
        serverSql(QStringLiteral("delete from ncar_options_price_tmp where head_id in (select head_id from "
                                 "ncar_basic_datas_tmp where basic_type_id in (19701, 19702))"));
        // Heads are found by their type, so records that a test made and did not delete itself are
        // removed too, whatever head id they got.
        serverSql(QStringLiteral("delete from ncar_basic_datas_tmp where basic_type_id in (19701, 19702)"));
        serverSql(QStringLiteral("delete from ncar_basic_type where basic_type_id in (19701, 19702)"));
    }
    static int readOrd(int type)
    {
        // Makes a temporary order from a catalogue type alone, with no source order given, and
        // returns its head id. A missing or non-numeric answer becomes 0, which is why the callers
        // check for a value above 0. A refusal by the server arrives as an Exception.
        return RunRegisterProc(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_READ_ORD"),
                               {{QStringLiteral("pBASIC_TYPE_ID"), type},
                                {QStringLiteral("pbid"), QVariant()},
                                {QStringLiteral("pBASIC_DATA_ID"), QString()}},
                               {QStringLiteral("phead_id")})
            .value(QStringLiteral("phead_id"))
            .toInt();
    }
    // The message of the call's failure; empty when it succeeded.
    template <typename Call> static QString refusal(Call &&call)
    {
        // Only Exception is turned into text; anything else passes on to the test runner. The
        // tests look for an empty or non-empty result, or for a word in the message.
        try {
            call();
        } catch (const Exception &e) {
            return e.Message();
        }
        return QString();
    }
};

// The steps build on one another: the same head is made, updated, refused, written, read back and
// finally deleted, so their order cannot be changed freely.
TEST_F(NcarTempOrderTest, ATypeBecomesATemporaryOrderThatIsWrittenAsOneOrderAVehicle)
{
    EXPECT_FALSE(refusal([] { readOrd(19702); }).isEmpty()) << "a type not orderable";
    const int head = readOrd(19701);
    ASSERT_GT(head, 0);
    // Net list price, gross purchase price and type code are copied from the type row, here
    // compared as one joined string.
    EXPECT_EQ(
        serverValue(QStringLiteral("select list_price_base_ne || '/' || purchase_price_base_br || '/' || "
                                   "model_code from ncar_basic_datas_tmp where head_id = %1")
                        .arg(head)),
        QStringLiteral("10000000/11430000/KUGA-T19"));
    // Sends only the fields that change. The memo has accents and single quotes to show that such
    // text reaches the table unaltered, and the new list price must later turn up in the written
    // orders.
    RunRegisterProc(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_UPD"),
                    {{QStringLiteral("phead_id"), head},
                     {QStringLiteral("pLIST_PRICE_BASE_NE"), 10500000},
                     {QStringLiteral("pmemo"), QStringLiteral("Ügyfél kérése: 'téli' csomag")}});
    EXPECT_EQ(
        serverValue(QStringLiteral("select list_price_base_ne || '|' || memo from ncar_basic_datas_tmp where "
                                   "head_id = %1")
                        .arg(head)),
        QStringLiteral("10500000|Ügyfél kérése: 'téli' csomag"));
    // The prefix must stay T19X, since cleanUp finds the written orders by it. The answer holds
    // the order numbers as one comma-separated text and a guid.
    const auto write = [head](int count) {
        return RunRegisterProc(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_WRITE"),
                               {{QStringLiteral("phead_id"), head},
                                {QStringLiteral("pcount"), count},
                                {QStringLiteral("pUSER_SPECIFIED_PREFIX_VALUE"), QStringLiteral("T19X")}},
                               {QStringLiteral("porders"), QStringLiteral("pguid")});
    };
    // Without a colour nothing is written and the record stays.
    EXPECT_TRUE(refusal([&] { write(1); }).contains(QStringLiteral("szín"))) << "no colour";
    // Adds the colour, type 'C', whose absence caused the refusal above. The same write call now
    // goes through.
    serverSql(QStringLiteral(
                  "insert into ncar_options_price_tmp (item_id, head_id, options_type, options_id, "
                  "options_name, order_quantity, position) values (19701, %1, 'C', 2, 'Mélyfekete', 0, 1)")
                  .arg(head));
    const QVariantMap written = write(3);
    // Splitting an empty text still gives one empty item, so the check for three also catches an
    // answer without any order number.
    const QStringList orders = written.value(QStringLiteral("porders")).toString().split(u',');
    ASSERT_EQ(orders.size(), 3) << written.value(QStringLiteral("porders")).toString().toStdString();
    for (const QString &order : orders)
        EXPECT_TRUE(order.startsWith(QStringLiteral("T19X-"))) << order.toStdString();
    EXPECT_FALSE(written.value(QStringLiteral("pguid")).toString().isEmpty());
    // Three orders with one colour each give three joined rows. A colour copied to the first order
    // only would give 1.
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from vehicle_order o join ncar_options_price p on "
                                   "p.basic_data_id = o.basic_data_id where o.own_order_number like 'T19X-%' "
                                   "and p.options_name = 'Mélyfekete'")),
        QStringLiteral("3"));
    // Each order carries the record's type and its updated list price.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select count(*) from vehicle_order where own_order_number like 'T19X-%' and "
                  "basic_type_id = 19701 and list_price_base_ne = 10500000")),
              QStringLiteral("3"));
    // An order read back is a record of the same type with its colour; a copy belongs to no order.
    for (const bool copy : {false, true}) {
        // Both passes read the first written order. With pcopy null the new record keeps that
        // order's number, with 'y' it has none.
        const QVariantMap read = RunRegisterProc(
            QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_READ"),
            {{QStringLiteral("pBASIC_DATA_ID"),
              serverValue(
                  QStringLiteral("select basic_data_id from vehicle_order where own_order_number = '%1'")
                      .arg(orders.first()))},
             {QStringLiteral("pcopy"), copy ? QVariant(QStringLiteral("y")) : QVariant()},
             {QStringLiteral("pbid"), QVariant()}},
            {QStringLiteral("phead_id"), QStringLiteral("pBASIC_TYPE_ID")});
        EXPECT_EQ(read.value(QStringLiteral("pBASIC_TYPE_ID")).toInt(), 19701) << copy;
        // Each read makes a record with a head of its own, apart from the first head, which must
        // survive for the ownership check further down.
        const int again = read.value(QStringLiteral("phead_id")).toInt();
        // A missing order number is shown as a dash, so the copy is expected as
        // "-|10500000|Mélyfekete" and the other pass as the order number followed by the same
        // price and colour.
        EXPECT_EQ(
            serverValue(
                QStringLiteral("select ifnull(own_order_number, '-') || '|' || list_price_base_ne || "
                               "'|' || (select group_concat(options_name) from ncar_options_price_tmp t "
                               "where t.head_id = h.head_id) from ncar_basic_datas_tmp h where head_id = %1")
                    .arg(again)),
            (copy ? QStringLiteral("-") : orders.first()) + QStringLiteral("|10500000|Mélyfekete"))
            << copy;
        // The extra record is removed in each pass, so neither pass leaves one behind.
        RunRegisterProc(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_DEL"),
                        {{QStringLiteral("phead_id"), again}});
    }
    // The record is the maker's alone; deleting it takes its option rows.
    logout();
    login();
    // The default user is refused. The delete by kissa that follows must then succeed on the same
    // head, which shows that the refusal depended on the user and not on the record.
    EXPECT_FALSE(refusal([head] {
                     RunRegisterProc(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_DEL"),
                                     {{QStringLiteral("phead_id"), head}});
                 }).isEmpty());
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    RunRegisterProc(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_DEL"),
                    {{QStringLiteral("phead_id"), head}});
    // The colour row was inserted by hand and nothing in the test deletes it, so a count of 0
    // means that it went together with its head.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select count(*) from ncar_options_price_tmp where head_id = %1").arg(head)),
              QStringLiteral("0"));
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from ncar_basic_datas_tmp where head_id = %1").arg(head)),
        QStringLiteral("0"));
}

} // namespace

namespace {

// Starts from a colour row at 27 percent on both sides, 400,000 to 508,000 and 300,000 to 381,000,
// then changes the sell side alone and checks each time that the purchase prices stay as they
// were.
TEST_F(NcarTempOrderTest, TheOptionRowsFollowAVatOrCurrencyChangeOfTheirSide)
{
    const int head = readOrd(19701);
    ASSERT_GT(head, 0);
    // A colour of 400,000 HUF net; purchase 300,000 HUF net.
    serverSql(QStringLiteral(
                  "insert into ncar_options_price_tmp (item_id, head_id, options_type, options_id, "
                  "options_name, sell_tax_id, sell_currency_id, sell_price_ne, sell_price_br, purc_tax_id, "
                  "purc_currency_id, purc_price_ne, purc_price_br) values (19711, %1, 'C', 2, 'Mélyfekete', "
                  "1, 1, 400000, 508000, 1, 1, 300000, 381000)")
                  .arg(head));
    // Reads the row afresh at every call, as sell VAT, currency, rate, net and gross, then
    // purchase net and gross. A rate not set shows as a dash.
    const auto row = [head] {
        return serverValue(
            QStringLiteral("select sell_tax_id || '|' || sell_currency_id || '|' || "
                           "ifnull(sell_currency_rate, '-') || '|' || sell_price_ne || '|' || "
                           "sell_price_br || '|' || purc_price_ne || '|' || purc_price_br from "
                           "ncar_options_price_tmp where item_id = 19711 and head_id = %1")
                .arg(head));
    };
    // The sell VAT becomes 18 %: only the sell gross follows.
    RunRegisterProc(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_TMP_UPD_TAX"),
                    {{QStringLiteral("pHEAD_ID"), head},
                     {QStringLiteral("pSELL_TAX_ID"), 2},
                     {QStringLiteral("pPURC_TAX_ID"), QVariant()}});
    // 400,000 x 1.18 = 472,000, with the net price kept. The null purchase VAT in the call leaves
    // the purchase side alone.
    EXPECT_EQ(row(), QStringLiteral("2|1|-|400000|472000|300000|381000"));
    // The sell side goes into EUR at a fixed 400: 1,000 EUR net, 1,180 gross.
    RunRegisterProc(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_TMP_UPD_CUR"),
                    {{QStringLiteral("pHEAD_ID"), head},
                     {QStringLiteral("pSELL_TAX_ID"), 2},
                     {QStringLiteral("pSELL_CURRENCY_ID"), 2},
                     {QStringLiteral("pSELL_CURRENCY_RATE"), 400},
                     {QStringLiteral("pPURC_TAX_ID"), 1},
                     {QStringLiteral("pPURC_CURRENCY_ID"), 1},
                     {QStringLiteral("pPURC_CURRENCY_RATE"), QVariant()},
                     {QStringLiteral("pSELL_CURRENCY_RATE_DAILY"), QVariant()},
                     {QStringLiteral("pPURC_CURRENCY_RATE_DAILY"), 1},
                     {QStringLiteral("pFIELD_ID_TO_MODIFY"), 3},
                     {QStringLiteral("pFIELD_ID_TO_RECALCULATE"), 1}});
    // 400,000 / 400 = 1,000 net, and 1,000 x 1.18 = 1,180 gross. The purchase side was passed with
    // the currency it already had, so its amounts do not move.
    EXPECT_EQ(row(), QStringLiteral("2|2|400|1000|1180|300000|381000"));
    // Another user's head is not reached.
    login();
    // VAT 1 would change the row if the call got through, since the row now holds VAT 2.
    EXPECT_FALSE(refusal([head] {
                     RunRegisterProc(
                         QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_TMP_UPD_TAX"),
                         {{QStringLiteral("pHEAD_ID"), head}, {QStringLiteral("pSELL_TAX_ID"), 1}});
                 }).isEmpty());
    // The refusal alone is not enough: the row must also read exactly as before, so nothing was
    // written ahead of the error.
    EXPECT_EQ(row(), QStringLiteral("2|2|400|1000|1180|300000|381000"));
}

} // namespace
