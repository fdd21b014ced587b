// The vehicle sales' writes on the demo as scripts/run makes it, called as its users over
// the real transport: each asks the right its window asks, so the service advisor, who sells
// no vehicles, changes nothing of a deal, its prices, discounts, accessories, documents or
// invoices, while the salesperson still does her deals' work; a reservation of another user
// is taken back only with the right to take back theirs; the cards go to the
// synchronisation only from first-level support.

#include "servertest.h"
#include "doorcheck.h"

#include <QJsonArray>

using namespace qiro::test;

namespace {

// Builds one procedure parameter and takes its type from the JSON value: a number goes as NUMBER,
// anything else as CHAR. The plain 2 of pEXPORT_TYPE is thus a NUMBER, while a deal id passed
// through QString::number goes as the CHAR "16001".
QJsonObject vsdParam(const char *name, const QJsonValue &value)
{
    return RpcTestClient::param(QString::fromLatin1(name),
                                value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR"), value);
}

// The demo's deals: a free new one, one kissa reserved, one nagyb reserved, a used one.
constexpr int kFreeDeal = 16001;
// Seeded as reserved, and taken back by kissa herself in the second test.
constexpr int kKissasReservation = 16002;
// Refused to nagyb for want of the right to delete reservations at all, refused to kissa because
// it is not hers, and in the end taken back by the administrator.
constexpr int kNagybsReservation = 17101;
// Serves only the refusal test, as the deal of the used-vehicle calls.
constexpr int kUsedDeal = 9601;

// Starts a server for each test and offers two ways to look at its data: value() asks through a
// logged-in client, as a user would, while checksum() reads the database file itself and needs no
// login. A test may hold several clients at once, each with its own user.
class VehicleSalesDoorsTest : public ::testing::Test
{
protected:
    void SetUp() override { server.start(DemoAsRunMakesIt()); }
    // Gives the caller a client of its own, or null when the login is refused. It records no
    // failure itself, so each test must assert the pointer before using it. The port is known only
    // once SetUp has started the server.
    std::unique_ptr<RpcTestClient> login(const QString &user)
    {
        auto client = std::make_unique<RpcTestClient>(server.port());
        if (!client->login(user, DemoRunPassword()))
            return nullptr;
        return client;
    }
    // One value of the server's data, as text ("" for none).
    QString value(RpcTestClient &admin, const QString &sql)
    {
        // Qt turns a missing key into an empty object or array, so a reply that carries an error
        // instead of a result ends up here as no rows. A failed query therefore gives the same
        // empty text as one that finds nothing.
        const QJsonArray rows = admin.query(sql)
                                    .value(QStringLiteral("result"))
                                    .toObject()
                                    .value(QStringLiteral("rows"))
                                    .toArray();
        // Only the first column of the first row is read, so a query should select a single value.
        // Going through a variant makes a number and its text alike: a status stored as 1 or as
        // '1' reads "1" either way.
        return rows.isEmpty() ? QString() : rows.at(0).toArray().at(0).toVariant().toString();
    }
    // Covers only the tables it is given; a change in any other table goes unnoticed.
    std::string checksum(const QStringList &tables) { return TablesChecksum(server.databaseFile(), tables).toStdString(); }

    // The clients are locals of the test bodies, so they are gone before this member is destroyed
    // with the fixture.
    ReferenceServer server;
};

// The service advisor holds no right of the vehicle sales' windows: every write of theirs is
// refused before it runs, naming the right it asks, and no row changes.
TEST_F(VehicleSalesDoorsTest, AUserWithoutTheWindowsRightChangesNothingOfTheDeals)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    // The tables watched for changes. A call added to the lists below needs the table it would
    // write named here too, or the comparison at the end could not see its write.
    const QStringList tables{QStringLiteral("vehicle_order"),
                             QStringLiteral("ncar_options_price_tmp"),
                             QStringLiteral("ncar_tartozek"),
                             QStringLiteral("vhc_discount"),
                             QStringLiteral("vhc_discount_from"),
                             QStringLiteral("ncar_options_price"),
                             QStringLiteral("ncar_model_year"),
                             QStringLiteral("financing_missing_doc_link"),
                             QStringLiteral("ncar_vehicle_group_link"),
                             QStringLiteral("media_advertising_link"),
                             QStringLiteral("media_cust_recomm_link"),
                             QStringLiteral("car_profit_head"),
                             QStringLiteral("car_profit_item"),
                             QStringLiteral("ucar_equipment"),
                             QStringLiteral("ucar_sync_queue"),
                             QStringLiteral("move_temp_head"),
                             QStringLiteral("move_temp_item"),
                             QStringLiteral("ncar_bid"),
                             QStringLiteral("vhc_negotiation_hist"),
                             QStringLiteral("factory_status"),
                             QStringLiteral("inv_booking_codes"),
                             QStringLiteral("invoice"),
                             QStringLiteral("inv_item"),
                             QStringLiteral("sap_customer_send"),
                             QStringLiteral("customer")};
    // One checksum stands for all the calls of both lists. A difference at the end says that
    // something was written, but not by which call.
    const std::string before = checksum(tables);
    // Held as text, so these ids travel as CHAR parameters.
    const QString free = QString::number(kFreeDeal), used = QString::number(kUsedDeal);
    // Shared by the calls that spell the parameter this way; those that spell it otherwise, such
    // as PBASIC_DATA_ID or pbasic_data_id, write it out.
    const QJsonObject deal = vsdParam("pBASIC_DATA_ID", free);
    // Each entry pairs a call with the right its refusal must name. Sibling calls may ask
    // different rights: NCAR_OPTIONS_PRICE_TMP_INS asks ncar_func_order_create,
    // NCAR_OPTIONS_PRICE_TMP_DEL asks ncar_func_bid_create. No entry expects an outcome on the
    // data, so an id such as 1 is sent without checking that its row exists.
    const struct
    {
        const char *procedure;
        QJsonArray params;
        // Mostly the code of a right; for SYNC_NCAR and SYNC_UCAR it is the support level instead.
        const char *refusal;
    } procedures[] = {
        {"UPDATE_NCAR_RESERVING_EX",
         {vsdParam("PBASIC_DATA_ID", free),
          vsdParam("pRESERVING_DATE_TO", QStringLiteral("2031-01-31 00:00:00")),
          vsdParam("pRESERVING_USR_ID", 3)},
         "ncar_func_reserving_insert"},
        {"DELETE_NCAR_RESERVING_EX",
         {vsdParam("PBASIC_DATA_ID", QString::number(kNagybsReservation))},
         "ncar_func_reserving_delete"},
        {"DELETE_NCAR_EXPIRED_RESERVING", {vsdParam("pRESERVING_USR_ID", 3)}, "ncar_func_reserving_delete"},
        {"SEND_NCAR_TO_SITE",
         {deal, vsdParam("pSITE_ID", 2), vsdParam("pTRANSFERED_TO_OTHER_DEALER", QStringLiteral("5"))},
         "ncar_func_send_to_other_site"},
        {"NCAR_REQUEST", {deal, vsdParam("pOWNSITE", 2)}, "ncar_func_receive_from_site"},
        {"SET_NCAR_EXPORT_TYPE", {deal, vsdParam("pEXPORT_TYPE", 2)}, "ncar_func_edit"},
        {"SET_UCAR_EXPORT_TYPE",
         {vsdParam("pBASIC_DATA_ID", used), vsdParam("pEXPORT_TYPE", 2)},
         "ucar_func_edit"},
        {"NCAR_DATAS_PCK.NCAR_BASIC_DATAS_UPD_PRICES",
         {deal, vsdParam("pLIST_PRICE_FULL_NE", 1)},
         "ncar_func_edit"},
        {"RECALCULATE_NCAR_PRICES",
         {deal, vsdParam("pFIELD_ID_TO_MODIFY", 1), vsdParam("pFIELD_ID_TO_RECALCULATE", 2),
          vsdParam("pFIELD_VALUE", 1)},
         "ncar_func_order_edit"},
        {"NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_INS",
         {deal, vsdParam("pOPTIONS_ID", 1)},
         "ncar_func_order_create"},
        {"NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_DEL",
         {vsdParam("pOPTIONS_PRICE_ID", 1)},
         "ncar_func_order_edit"},
        {"NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_TMP_INS",
         {vsdParam("phead_id", 19601), vsdParam("pOPTIONS_ID", 1),
          vsdParam("pOPTIONS_TYPE", QStringLiteral("E"))},
         "ncar_func_order_create"},
        {"NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_TMP_DEL",
         {vsdParam("pHEAD_ID", 19601), vsdParam("pOPTIONS_TYPE", QStringLiteral("E")),
          vsdParam("pITEM_ID", 0)},
         "ncar_func_bid_create"},
        {"VHC_DISCOUNT_PCK.CHANGE_VHC_DISCOUNT_MODEL",
         {vsdParam("pNCAR_BASIC_DATA_ID", free), vsdParam("pMODEL_ID", 1)},
         "ncar_func_edit"},
        {"NCAR_ACCESSORIES_PCK.INSERT_NCAR_ACCESSORIES",
         {vsdParam("pbasic_data_id", free), vsdParam("pname", QStringLiteral("Jogpróba")),
          vsdParam("ptax_id", 1), vsdParam("ptype_id", QStringLiteral("1"))},
         "ncar_func_order_edit"},
        {"NCAR_ACCESSORIES_PCK.UPDATE_NCAR_ACCESSORIES",
         {vsdParam("pid", 1), vsdParam("pbasic_data_id", free)},
         "ncar_func_bid_create"},
        {"NCAR_ACCESSORIES_PCK.DELETE_NCAR_ACCESSORIES", {vsdParam("pid", 1)}, "ncar_func_order_edit"},
        {"VHC_CLAIM_PCK.INSERT_OUT_MOVE_TEMP_HEAD", {vsdParam("pCLAIM_ID", 1)}, "ncar_func_claim_update"},
        {"VHC_CLAIM_PCK.INSERT_OUT_MOVE_TEMP_ITEM",
         {vsdParam("pCLAIM_ID", 1), vsdParam("pHEAD_ID", 1)},
         "ncar_func_claim_update"},
        {"ncar_model_year_ins_not_exist",
         {vsdParam("pdescription", QStringLiteral("2031")), vsdParam("pmodel_id", 1)},
         "ncar_func_edit"},
        {"UPDATE_INV_COSTCOVER_BY_FLEET",
         {vsdParam("pOWN_ORDER_NUMBER", QStringLiteral("UJ-2025-0205")),
          vsdParam("pFLEET", QStringLiteral("y"))},
         "ucar_func_edit"},
        {"PKG_VHC_NEGOTIATION.INSERT_VHC_NEGOTIATION_HIST", {vsdParam("pID", 1)}, "ncar_func_edit"},
        {"WRITE_MEDIA_ADVERTISING_LINK",
         {vsdParam("pNCAR_BASIC_DATA_ID", free), vsdParam("pMEDIA_ADVERTISING_ID", 1)},
         "ncar_func_bid_create"},
        {"DELETE_MEDIA_CUST_RECOMM_LINK", {vsdParam("pID", 1)}, "ncar_func_edit"},
        {"WRITE_CAR_PROFIT",
         {vsdParam("pOWN_ORDER_NUMBER", QStringLiteral("HV-2024-0096"))},
         "ucar_func_edit"},
        {"VHC_DISCOUNT_PCK.WRITE_VHC_DISCOUNT",
         {vsdParam("pNCAR_BASIC_DATA_ID", free), vsdParam("pDISCOUNT_TYPE_ID", 1)},
         "ncar_func_edit"},
        {"VHC_DISCOUNT_PCK.DELETE_VHC_DISCOUNT", {vsdParam("pID", 1)}, "ncar_func_edit"},
        {"VHC_DISCOUNT_PCK.XCHG_VHC_DISCOUNT", {vsdParam("pID1", 1), vsdParam("pID2", 2)}, "ncar_func_edit"},
        {"VHC_DISCOUNT_PCK.WRITE_VHC_DISCOUNT_VALUE",
         {vsdParam("pid", 1), vsdParam("pDISCOUNT", 5)},
         "ncar_func_edit"},
        {"VHC_DISCOUNT_PCK.VHC_DISCOUNT_RECALC",
         {vsdParam("pncar_basic_data_id", kFreeDeal)},
         "ncar_func_bid_create"},
        {"NCAR_BID_PCK.NCAR_BID_SET",
         {vsdParam("PBASIC_DATAS_ID", 6501), vsdParam("PORDERNO", QStringLiteral("UJ-2025-0201"))},
         "ncar_func_bid_create"},
        {"write_vehicle_inout_voucher",
         {vsdParam("pown_order_number", QStringLiteral("UJ-2025-0201")), vsdParam("inout", 1),
          vsdParam("pvalue", 1)},
         "ucar_func_edit"},
        {"vhc_store.ncar_to_asset",
         {vsdParam("pown_order_number", QStringLiteral("UJ-2025-0201"))},
         "ncar_func_edit"},
        {"WRITE_GK_HATOSAGI_DIJAK",
         {vsdParam("pbook_id", 1), vsdParam("pugk_flag", QStringLiteral("y"))},
         "booking_codes"},
        {"MAKE_UCAR_CONTRACT", {vsdParam("pBASIC_DATA_ID", used)}, "ucar_func_contract_create"},
        {"STORNO_UCAR_CONTRACT_CONSIGN", {vsdParam("pBASIC_DATA_ID", used)}, "ucar_func_contract_delete"},
        {"UCAR_OPTIONS_INS",
         {vsdParam("pbasic_data_id", used), vsdParam("poptions_name", QStringLiteral("Jog"))},
         "ucar_func_edit"},
        {"UPDATE_FACTORY_STATUS_CAT_LINK",
         {vsdParam("pFACTORY_STATUS_ID", 1), vsdParam("pFACTORY_STATUS_CATEGORY_ID", 1)},
         "func_car_discount_edit"},
        {"WRITE_NCAR_VEHICLE_GROUP_LINK", {vsdParam("pNCAR_VEHICLE_GROUP_ID", 1), deal}, "ncar_func_edit"},
        {"WRITE_FINANCING_MISS_DOC_LINK",
         {vsdParam("pFINANCING_MISSING_DOC_ID", 16001), vsdParam("pNCAR_BASIC_DATA_ID", free)},
         "ncar_func_edit"},
        {"DELETE_FINANCING_MISS_DOC_LINK", {vsdParam("pID", 1)}, "ucar_func_edit"},
        {"SYNC_NCAR", {vsdParam("pID", free)}, "Support level 1"},
        {"SYNC_UCAR", {vsdParam("pID", used)}, "Support level 1"},
    };
    // The checks are EXPECTs with the procedure's name attached, so one call that is let through
    // is reported and the rest are still tried.
    for (const auto &c : procedures) {
        const QJsonObject reply = nagyb->procedure(QString::fromLatin1(c.procedure), c.params);
        // Any error would not do. A call that passed the door and then failed on its data, say on
        // a missing row, would answer with another code and be caught here.
        EXPECT_EQ(ReplyErrorCode(reply), -20403) << c.procedure;
        // The code alone does not tell which right was asked, so a refusal over the wrong right
        // fails on this line.
        EXPECT_TRUE(RefusalNames(errorMessage(reply), QLatin1String(c.refusal)))
            << c.procedure << ": " << errorMessage(reply).toStdString();
    }
    // Interface methods go through call() instead of procedure(). Their arguments are bare values
    // in order, without names or types: a single object for copy_vehicle_order, a plain 1 for
    // process_customer_from_lead.
    const struct
    {
        const char *method;
        QJsonArray params;
        const char *refusal;
    } methods[] = {
        {"NewVehicleInterface.copy_vehicle_order",
         {QJsonObject{{QStringLiteral("pguid"), free}}},
         "ncar_func_edit"},
        {"fordcz_lms_interface.write_lms_datas",
         {QJsonObject{{QStringLiteral("lead_id"), 1}}},
         "ncar_func_edit"},
        {"fordcz_lms_interface.process_customer_from_lead", {1}, "ucar_func_edit"},
        {"VehicleInterface.write_vehicle_invoice",
         {QJsonObject{{QStringLiteral("transaction_guid"), free},
                      {QStringLiteral("transaction_is_deposit_inv"), QStringLiteral("Y")}}},
         "W-INV_TYPE_eloleg"},
        {"MotorligaInterface.send_customer", {QStringLiteral("5")}, "customer_editing"},
    };
    for (const auto &m : methods) {
        const QJsonObject reply = nagyb->call(QString::fromLatin1(m.method), m.params);
        EXPECT_EQ(ReplyErrorCode(reply), -20403) << m.method;
        EXPECT_TRUE(RefusalNames(errorMessage(reply), QLatin1String(m.refusal)))
            << m.method << ": " << errorMessage(reply).toStdString();
    }
    // Compared after both lists have run, so it also catches a call that answers with a refusal
    // but has already written something.
    EXPECT_EQ(checksum(tables), before);
}

// The salesperson reserves a free deal, sets its sale direction, notes a missing document of
// its financing and takes her reservation back, as her deal card does; another user's
// reservation she may not take back, the administrator may.
TEST_F(VehicleSalesDoorsTest, TheSalespersonDoesHerDealsWorkAndTakesBackOnlyHerOwnReservations)
{
    auto kissa = login(QStringLiteral("kissa"));
    auto admin = login(QStringLiteral("admin"));
    // Both pointers must be there before going on, as the lambda below dereferences admin.
    ASSERT_TRUE(kissa && admin);
    const QString free = QString::number(kFreeDeal);
    // Reads the deal through the administrator's client, so what is seen does not depend on
    // kissa's rights. In this test "1" stands for a reserved deal and "0" for one whose
    // reservation was taken back.
    const auto state = [&](int deal) {
        return value(*admin,
                     QStringLiteral("select customer_status from vehicle_order where vehicle_order_id = %1")
                         .arg(deal));
    };
    // The error message is empty when a call succeeds. Comparing it with "" rather than testing a
    // flag makes a failing check print what the server said.
    const auto ok = [](const QJsonObject &reply) { return errorMessage(reply).toStdString(); };

    // The reservation is made in the name of user 2, kissa herself. That matters further down:
    // taking back a reservation held for someone else would ask a right she does not have.
    EXPECT_EQ(ok(kissa->procedure(QStringLiteral("UPDATE_NCAR_RESERVING_EX"),
                                  {vsdParam("PBASIC_DATA_ID", free),
                                   vsdParam("pRESERVING_DATE_FROM", QStringLiteral("2031-01-02 00:00:00")),
                                   vsdParam("pRESERVING_DATE_TO", QStringLiteral("2031-01-31 00:00:00")),
                                   vsdParam("pRESERVING_CUS_ID", 5), vsdParam("pRESERVING_USR_ID", 2)})),
              "");
    EXPECT_EQ(state(kFreeDeal), QStringLiteral("1"));
    EXPECT_EQ(ok(kissa->procedure(QStringLiteral("SET_NCAR_EXPORT_TYPE"),
                                  {vsdParam("pBASIC_DATA_ID", free), vsdParam("pEXPORT_TYPE", 2)})),
              "");
    // An empty error message does not prove a write, so the stored value is read back and must be
    // the 2 just sent.
    EXPECT_EQ(
        value(*admin, QStringLiteral("select export_type from vehicle_order where vehicle_order_id = %1")
                          .arg(kFreeDeal)),
        QStringLiteral("2"));
    // The 16001 of the first parameter is the missing document's id; it merely equals the deal's
    // id, which is sent in the second.
    EXPECT_EQ(ok(kissa->procedure(
                  QStringLiteral("WRITE_FINANCING_MISS_DOC_LINK"),
                  {vsdParam("pFINANCING_MISSING_DOC_ID", 16001), vsdParam("pNCAR_BASIC_DATA_ID", free)})),
              "");
    // Links marked deleted are left out. A count of exactly 1 means the deal had no live link
    // before and that the call added one, not two.
    EXPECT_EQ(
        value(*admin, QStringLiteral(
                          "select count(*) from financing_missing_doc_link where ncar_basic_data_id = '%1' "
                          "and deleted is null")
                          .arg(free)),
        QStringLiteral("1"));
    // Takes back the reservation made at the start of this test, so the deal goes from "1" back to
    // "0".
    EXPECT_EQ(
        ok(kissa->procedure(QStringLiteral("DELETE_NCAR_RESERVING_EX"), {vsdParam("PBASIC_DATA_ID", free)})),
        "");
    EXPECT_EQ(state(kFreeDeal), QStringLiteral("0"));
    // This reservation came with the demo's data, which shows that kissa's right does not hang on
    // having made the reservation in this session.
    EXPECT_EQ(ok(kissa->procedure(QStringLiteral("DELETE_NCAR_RESERVING_EX"),
                                  {vsdParam("PBASIC_DATA_ID", QString::number(kKissasReservation))})),
              "");
    EXPECT_EQ(state(kKissasReservation), QStringLiteral("0"));

    const QJsonObject refused =
        kissa->procedure(QStringLiteral("DELETE_NCAR_RESERVING_EX"),
                         {vsdParam("PBASIC_DATA_ID", QString::number(kNagybsReservation))});
    EXPECT_EQ(ReplyErrorCode(refused), -20403);
    // Two deletions have just gone through, so kissa holds the plain delete right. What stops her
    // here is the separate right for other users' reservations, and the message must name that
    // one.
    EXPECT_TRUE(RefusalNames(errorMessage(refused), QLatin1String("ncar_func_reserving_delete_oth")))
        << ok(refused);
    // Still reserved, so the refusal came before any change. The administrator's call below needs
    // the reservation to be there as well.
    EXPECT_EQ(state(kNagybsReservation), QStringLiteral("1"));
    // The same call with the same parameter now succeeds, so the refusal above was down to the
    // user and not to the deal.
    EXPECT_EQ(ok(admin->procedure(QStringLiteral("DELETE_NCAR_RESERVING_EX"),
                                  {vsdParam("PBASIC_DATA_ID", QString::number(kNagybsReservation))})),
              "");
    EXPECT_EQ(state(kNagybsReservation), QStringLiteral("0"));
}

// The cards are handed to the synchronisation by first-level support only, as the lists'
// synchronise commands ask.
TEST_F(VehicleSalesDoorsTest, TheCardsGoToTheSynchronisationOnlyFromFirstLevelSupport)
{
    auto kissa = login(QStringLiteral("kissa"));
    auto admin = login(QStringLiteral("admin"));
    ASSERT_TRUE(kissa && admin);
    const QString free = QString::number(kFreeDeal);
    // A null mark reads "-", which keeps it apart from the empty text value() gives when no row is
    // found.
    const auto synced = [&] {
        return value(
            *admin,
            QStringLiteral("select nvl(changed_by_sync, '-') from vehicle_order where vehicle_order_id = %1")
                .arg(kFreeDeal));
    };
    // The mark is remembered rather than assumed, so the check after the refusal holds whatever
    // the demo's data starts with.
    const QString before = synced();
    const QJsonObject refused = kissa->procedure(QStringLiteral("SYNC_NCAR"), {vsdParam("pID", free)});
    EXPECT_EQ(ReplyErrorCode(refused), -20403);
    EXPECT_TRUE(errorMessage(refused).contains(QLatin1String("Support level 1")))
        << errorMessage(refused).toStdString();
    // The refused call has to come before the administrator's. Once that one has set the mark to
    // "Y", an unchanged mark would say nothing about the refusal.
    EXPECT_EQ(synced(), before);
    EXPECT_EQ(errorMessage(admin->procedure(QStringLiteral("SYNC_NCAR"), {vsdParam("pID", free)})),
              QString());
    // The mark on the card is the visible trace that the call did its work.
    EXPECT_EQ(synced(), QStringLiteral("Y"));
}

} // namespace
