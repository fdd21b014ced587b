// The deal steps against the reference server's deal model: numbers and states of
// pre-contracts and contracts, their deletion, reservations with their null rules and
// partner question, the one-column helpers, the price calls, the sale direction and the
// option price rows; every refusal of the server is shown and changes nothing.

#include "vhcsalesfixture.h"

#include <QInputDialog>

#include <QLineEdit>
#include <QRegularExpression>
#include <functional>

namespace {

using vhcsalestest::VhcSalesSuite;

// Deals are created with an id, a key, a state and a customer. The states that the tests read back
// are 0 for free, 1 for reserved, 2 for pre-contracted and 3 for contracted.
class VhcDealSteps : public VhcSalesSuite
{
protected:
    // Reads the deal's state straight from the server's table, not through the code under test, so
    // a step can't confirm its own mistake. The state comes back as text.
    static QString state(const QString &key)
    {
        return serverValue(
            QStringLiteral("select customer_status from vehicle_order where basic_data_id = '%1'").arg(key));
    }
};

// Follows one deal through the states 0, 2 and 3 and back to 2. The order matters: the refusal
// needs the contract made before it, and the deletion needs the pre-contract number to compare
// with at the end.
TEST_F(VhcDealSteps, ContractsNumberAndMoveTheDealAndARefusalChangesNothing)
{
    seedDeal(96101, QStringLiteral("96101"), 0, 5);
    login();
    QString number;
    ASSERT_TRUE(
        MakeNcarPrecontract(QStringLiteral("96101"), number, QDateTime(QDate(2025, 4, 2), QTime(10, 30))));
    // The server assigns the number, so only its form is checked: ESZ, four digits, a slash and a
    // running number.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ESZ\\d{4}/\\d+$")).match(number).hasMatch())
        << number.toStdString();
    const QList<QJsonObject> pre = procedureCalls(QStringLiteral("NCAR_MAKE_PRECONTRACT"));
    // ASSERT stops the test here if the call was not recorded exactly once; at(0) on an empty list
    // would be out of range.
    ASSERT_EQ(pre.size(), 1);
    EXPECT_EQ(pre.at(0).value(QStringLiteral("PCUSTOMER_STATUS")).toInt(), 2);
    EXPECT_EQ(pre.at(0).value(QStringLiteral("PTRANSACTION_USER_NAME")).toString(), QStringLiteral("admin"));
    EXPECT_EQ(state(QStringLiteral("96101")), QStringLiteral("2"));

    QString contract;
    ASSERT_TRUE(
        MakeNcarContract(QStringLiteral("96101"), contract, QDateTime(QDate(2025, 4, 3), QTime(9, 0))));
    EXPECT_TRUE(contract.startsWith(QStringLiteral("SZ")));
    EXPECT_EQ(state(QStringLiteral("96101")), QStringLiteral("3"));
    // The date's first ten characters are compared, which leaves out the 9:00 that was passed in.
    EXPECT_EQ(serverValue(QStringLiteral("select contract_number || '|' || substr(contract_date, 1, 10) from "
                                         "vehicle_order where basic_data_id = '96101'")),
              contract + QStringLiteral("|2025-04-03"));

    // A pre-contract of a contracted deal is refused: told, false, the output untouched.
    QString again = QStringLiteral("unchanged");
    EXPECT_FALSE(MakeNcarPrecontract(QStringLiteral("96101"), again, QDateTime()));
    EXPECT_EQ(again, QStringLiteral("unchanged"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("96101")))
        << dialogs.messages().at(0).toStdString();
    // The user sees the message's text without the server's error code in front.
    EXPECT_FALSE(dialogs.messages().at(0).contains(QStringLiteral("ORA-")));
    EXPECT_EQ(state(QStringLiteral("96101")), QStringLiteral("3"));

    // Deleted with the customer, keeping the pre-contract: back to pre-contracted.
    serverSql(
        QStringLiteral("insert into ncar_tartozek (tartozek_id, basic_data_id, fcj_name) values (96101, "
                       "'96101', 'Szőnyeg')"));
    s_server->journal(true);
    // The last argument, false, keeps the pre-contract. The two true ones also remove the
    // accessories and the customer.
    ASSERT_TRUE(DeleteNcarContract(QStringLiteral("96101"), true, true, false));
    const QList<QJsonObject> del = procedureCalls(QStringLiteral("DELETE_NCAR_CONTRACT"));
    ASSERT_EQ(del.size(), 1);
    EXPECT_EQ(del.at(0).value(QStringLiteral("PDELETE_ACC")).toString(), QStringLiteral("y"));
    EXPECT_EQ(del.at(0).value(QStringLiteral("PDELETE_CUS")).toString(), QStringLiteral("y"));
    // A switch that is off is sent as null, not as "n"; only "y" stands for yes.
    EXPECT_TRUE(del.at(0).value(QStringLiteral("PDELETE_PRECONTRACT")).isNull());
    // State 2, no contract number, no customer, and the pre-contract number that was assigned at
    // the start. The nvl calls are needed because joining null to a text with || gives null for
    // the whole row.
    EXPECT_EQ(
        serverValue(QStringLiteral("select customer_status || '|' || nvl(contract_number, '-') || '|' || "
                                   "nvl(to_char(customer_id), '-') || '|' || precontract_number from "
                                   "vehicle_order where basic_data_id = '96101'")),
        QStringLiteral("2|-|-|") + number);
    // The accessory inserted just before has gone with the contract, which is what PDELETE_ACC
    // asked for.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_tartozek where basic_data_id = '96101'")),
              QStringLiteral("0"));
}

// Reserves and releases the same deal twice, first without and then with a customer, since the
// question about the partners depends on the customer id passed in.
TEST_F(VhcDealSteps, AReservationSendsZerosAsNullAndAsksAboutPartnersOnlyWithACustomer)
{
    seedDeal(96201, QStringLiteral("96201"), 0, 0);
    login();
    // Customer 0, user 0 and an invalid end date all mean "not given" and must arrive as null; a 0
    // would be stored as if it were an id.
    ASSERT_TRUE(UpdateNcarReserving(QStringLiteral("96201"), 0, 0, QDateTime(QDate(2025, 5, 1), QTime()),
                                    QDateTime(), QStringLiteral("Hétvégi próbaút")));
    const QList<QJsonObject> reserve = procedureCalls(QStringLiteral("UPDATE_NCAR_RESERVING_EX"));
    ASSERT_EQ(reserve.size(), 1);
    EXPECT_TRUE(reserve.at(0).value(QStringLiteral("PRESERVING_DATE_TO")).isNull());
    EXPECT_FALSE(reserve.at(0).value(QStringLiteral("PRESERVING_DATE_FROM")).isNull());
    EXPECT_TRUE(reserve.at(0).value(QStringLiteral("PRESERVING_CUS_ID")).isNull());
    EXPECT_TRUE(reserve.at(0).value(QStringLiteral("PRESERVING_USR_ID")).isNull());
    EXPECT_EQ(reserve.at(0).value(QStringLiteral("PCOMMIT")).toString(), QStringLiteral("y"));
    // Without a reserving user the session's user reserves.
    EXPECT_EQ(
        serverValue(QStringLiteral("select customer_status || '|' || reserving_memo || '|' || "
                                   "nvl(to_char(reserving_date_to), '-') || '|' || (reserving_usr_id = "
                                   "(select user_id from users where username = 'admin')) from vehicle_order "
                                   "where basic_data_id = '96201'")),
        QStringLiteral("1|Hétvégi próbaút|-|1"));

    // No customer on the card: no question, the partners stay.
    ASSERT_TRUE(DeleteNcarReserving(QStringLiteral("96201"), 0, 0, true));
    EXPECT_TRUE(dialogs.records().isEmpty());
    const QList<QJsonObject> release = procedureCalls(QStringLiteral("DELETE_NCAR_RESERVING_EX"));
    ASSERT_EQ(release.size(), 1);
    EXPECT_TRUE(release.at(0).value(QStringLiteral("PDELETEPARTNER")).isNull());
    EXPECT_EQ(state(QStringLiteral("96201")), QStringLiteral("0"));

    // With a customer the user is asked; Yes takes the partners off the card.
    serverSql(QStringLiteral("update vehicle_order set customer_id = 5 where basic_data_id = '96201'"));
    // The release above left the deal free, so it has to be reserved again before it can be
    // released with a customer.
    ASSERT_TRUE(UpdateNcarReserving(QStringLiteral("96201"), 5, 0, QDateTime(), QDateTime(), QString()));
    s_server->journal(true);
    // The answer must be queued before the call, because the question is put and answered inside
    // it.
    dialogs.answerNext(mrYes);
    ASSERT_TRUE(DeleteNcarReserving(QStringLiteral("96201"), 5, 0, true));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().at(0), QStringLiteral("Kívánja törölni a partnereket a kartonról?"));
    // This has to be the second release. The first one sent null for the partners and would fail
    // the comparison.
    EXPECT_EQ(procedureCalls(QStringLiteral("DELETE_NCAR_RESERVING_EX"))
                  .value(0)
                  .value(QStringLiteral("PDELETEPARTNER"))
                  .toString(),
              QStringLiteral("y"));
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select nvl(to_char(customer_id), '-') from vehicle_order where basic_data_id = "
                  "'96201'")),
              QStringLiteral("-"));

    // Releasing a free deal is refused and told.
    EXPECT_FALSE(DeleteNcarReserving(QStringLiteral("96201"), 0, 0, false));
    // One message is the earlier question about the partners, the other the refusal just now.
    EXPECT_EQ(dialogs.messages().size(), 2);
}

// Shows that a permitted column is written and read back, and that anything else given as a column
// name is turned down before a call is made.
TEST_F(VhcDealSteps, OneColumnWritesClearTheSyncMarkAndOtherColumnsNeverReachTheServer)
{
    seedDeal(96301, QStringLiteral("96301"), 1, 5);
    // The mark is set by hand so that its clearing by the write can be seen at all; on a fresh
    // deal it could be empty anyway.
    serverSql(QStringLiteral("update vehicle_order set changed_by_sync = 'y' where basic_data_id = '96301'"));
    login();
    UpdateVehicleOrderField(QStringLiteral("96301"), QStringLiteral("gk_round_type"), 1, ftInteger);
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select gk_round_type || '|' || nvl(changed_by_sync, '-') from vehicle_order "
                  "where basic_data_id = '96301'")),
              QStringLiteral("1|-"));
    // An invalid QVariant is written as null, not as the 0 that its integer conversion would give.
    UpdateVehicleOrderField(QStringLiteral("96301"), QStringLiteral("action_id"), QVariant(), ftInteger);
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select nvl(to_char(action_id), '-') from vehicle_order where basic_data_id = "
                  "'96301'")),
              QStringLiteral("-"));
    QVariant value;
    // The third argument is the alias under which the value is selected; the value itself comes
    // back through the last one.
    ASSERT_TRUE(ReadVehicleOrderField(QStringLiteral("96301"), QStringLiteral("customer_status"),
                                      QStringLiteral("st"), value));
    EXPECT_EQ(value.toInt(), 1);
    EXPECT_TRUE(programErrors.isEmpty());
    // The result is thrown away on purpose: it takes the calls made so far off the list, so the
    // later look sees only what the two refused attempts sent.
    methodsSinceLastLook();

    // Neither of these two names is a single column. Placed in a statement as it stands, the first
    // would set customer_status to 5 as well, and the second would read from another table.
    UpdateVehicleOrderField(QStringLiteral("96301"), QStringLiteral("customer_status = 5, customer_id"), 0,
                            ftInteger);
    EXPECT_FALSE(ReadVehicleOrderField(QStringLiteral("96301"),
                                       QStringLiteral("(select password_hash from users where user_id = 1)"),
                                       QStringLiteral("x"), value));
    // The value held 1 from the successful read, so a refused read clears its output. The caller
    // can't take the old value for a new one.
    EXPECT_TRUE(value.isNull());
    // One program error for the write and one for the read. They are reported there and not as a
    // message to the user.
    EXPECT_EQ(programErrors.size(), 2);
    EXPECT_EQ(methodsSinceLastLook(), QStringList());
    EXPECT_EQ(state(QStringLiteral("96301")), QStringLiteral("1"));
}

// Goes through the look-ups and price calls of one pre-contracted deal, checking both what is sent
// and what the server makes of it.
TEST_F(VhcDealSteps, LookUpsAndPriceCallsSendTheirNullRules)
{
    seedDeal(96401, QStringLiteral("96401"), 2, 5);
    login();
    QString byOrder, byAlias;
    GetBasicDataIdByOrderNo(QStringLiteral("T-96401"), byOrder);
    VhcOrderBasicDataId(QStringLiteral("T-96401"), byAlias);
    EXPECT_EQ(byOrder, QStringLiteral("96401"));
    EXPECT_EQ(byAlias, byOrder);
    // The variable still holds 96401 from the successful look-up, so the empty string proves that
    // a number not found clears it.
    GetBasicDataIdByOrderNo(QStringLiteral("T-NINCS"), byOrder);
    EXPECT_EQ(byOrder, QString());
    methodsSinceLastLook();
    // An empty order number is answered without asking the server: after the list was emptied one
    // line earlier, no call may appear on it.
    GetBasicDataIdByOrderNo(QString(), byOrder);
    EXPECT_EQ(methodsSinceLastLook(), QStringList());
    EXPECT_EQ(GetNcarCanMode(QStringLiteral("96401")), 1);

    // Only the key, the discount and the two full list prices are set. What is left at its
    // default, such as the action and the fleet, must be sent as null.
    TNcarBasicDataPrices prices;
    prices.basicDataId = QStringLiteral("96401");
    prices.discountPercentDealer = 5;
    prices.listPriceFullNet = 11811024;
    prices.listPriceFullGross = 15000000;
    ASSERT_TRUE(UpdateNcarBasicDataPrices(prices));
    const QList<QJsonObject> calls =
        procedureCalls(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_UPD_PRICES"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.at(0).value(QStringLiteral("PACTION_ID")).isNull());
    EXPECT_TRUE(calls.at(0).value(QStringLiteral("PFLEET")).isNull());
    EXPECT_EQ(calls.at(0).value(QStringLiteral("PCOMMIT")).toString(), QStringLiteral("y"));
    // Read back from the deal itself, since the recorded call shows only what was sent and not
    // that it was stored.
    EXPECT_EQ(
        serverValue(QStringLiteral("select discount_percentage_dealer || '|' || list_price_full_br from "
                                   "vehicle_order where basic_data_id = '96401'")),
        QStringLiteral("5|15000000"));

    // Recalculating one price from another; fields the server does not know are passed over silently.
    ASSERT_TRUE(RecalculateNcarPrices(QStringLiteral("96401"), 1, 2, 1000000, true));
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select list_price_base_br from vehicle_order where basic_data_id = '96401'")),
              QStringLiteral("1270000"));
    // The server does not know field 77. The call returns false, and since no message appears, the
    // return value is the caller's only sign that nothing was calculated.
    EXPECT_FALSE(RecalculateNcarPrices(QStringLiteral("96401"), 1, 77, 5, false));
    EXPECT_TRUE(dialogs.records().isEmpty());
}

// Checks the two halves separately: CheckSaleDirectionPartner judges a direction against a partner
// and writes nothing, SetVhcExportType stores one on the deal.
TEST_F(VhcDealSteps, TheSaleDirectionIsCheckedAgainstThePartnerAndStored)
{
    seedDeal(96501, QStringLiteral("96501"), 0, 5);
    login();
    // Partner 0 means none was chosen; this is refused even for direction 1, which needs no
    // particular country.
    EXPECT_FALSE(CheckSaleDirectionPartner(1, 0, QString()));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Partner nincs megadva!")});
    // A domestic company may not buy for another member state; an Austrian one not for a third country.
    const QString domestic = serverValue(QStringLiteral("select cus_name from customer where cus_id = 5"));
    const QString austrian = serverValue(QStringLiteral("select cus_name from customer where cus_id = 3"));
    EXPECT_FALSE(CheckSaleDirectionPartner(2, 5, domestic));
    EXPECT_FALSE(CheckSaleDirectionPartner(3, 3, austrian));
    // The first message belongs to the call without a partner and is skipped; the other two must
    // follow in the order of the calls.
    EXPECT_EQ(dialogs.messages().mid(1),
              (QStringList{QStringLiteral("Hibás értékesítési irány: \"%1\" partner belföldi!").arg(domestic),
                           QStringLiteral(
                               "Hibás értékesítési irány: \"%1\" partnerhez beállított ország UNIÓS ország!")
                               .arg(austrian)}));
    // The same domestic partner was refused for direction 2, so it is the pair of direction and
    // partner that decides, not the partner alone.
    EXPECT_TRUE(CheckSaleDirectionPartner(1, 5, domestic));

    // Storing does not repeat the partner check: the deal's customer is the domestic partner 5,
    // and direction 3 is accepted all the same.
    ASSERT_TRUE(SetVhcExportType(1, 3, QStringLiteral("Személyautó"), QStringLiteral("96501")));
    EXPECT_EQ(
        serverValue(QStringLiteral("select export_type from vehicle_order where basic_data_id = '96501'")),
        QStringLiteral("3"));
    // Messages pile up during a test, so the count is taken first and the refusal must add exactly
    // one.
    const int shown = dialogs.messages().size();
    EXPECT_FALSE(SetVhcExportType(1, 99, QStringLiteral("Személyautó"), QStringLiteral("96501")));
    ASSERT_EQ(dialogs.messages().size(), shown + 1);
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("99")))
        << dialogs.messages().last().toStdString();
    // The 3 stored before is still there, so the refused 99 has not overwritten it.
    EXPECT_EQ(
        serverValue(QStringLiteral("select export_type from vehicle_order where basic_data_id = '96501'")),
        QStringLiteral("3"));
}

// Covers the price row of an option, first refused and then stored, and after that the temporary
// rows that belong to an order head.
TEST_F(VhcDealSteps, OptionPriceRowsNeedAnOptionAndSendZeroIdsAsNull)
{
    seedDeal(96601, QStringLiteral("96601"), 0, 0);
    login();
    TNcarOptionsPriceInsert row;
    row.basicDataId = QStringLiteral("96601");
    row.optionsType = QStringLiteral("E");
    // No real row has this id, so finding -1 again after the refusal shows that the output was not
    // touched.
    int id = -1;
    EXPECT_FALSE(InsertNcarOptionsPrice(row, id));
    EXPECT_EQ(id, -1);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Nem választott ki opciót!")});
    // The missing option is noticed before any call, so the server is not asked.
    EXPECT_EQ(methodsSinceLastLook(), QStringList());

    row.optionsId = 6;
    // The sell side has no tax id and its rate of 310.5 must go out as null in spite of being
    // filled; the purchase side's tax id 27 is sent as it is.
    row.sell = {0, 0, 310.5, true, 196850, 250000};
    row.purchase = {27, 1, 1, false, 150000, 190500};
    ASSERT_TRUE(InsertNcarOptionsPrice(row, id));
    const QList<QJsonObject> calls =
        procedureCalls(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_INS"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.at(0).value(QStringLiteral("PSELL_TAX_ID")).isNull());
    EXPECT_TRUE(calls.at(0).value(QStringLiteral("PSELL_CURRENCY_RATE")).isNull());
    EXPECT_EQ(calls.at(0).value(QStringLiteral("PPURC_TAX_ID")).toInt(), 27);
    EXPECT_TRUE(calls.at(0).value(QStringLiteral("PKOTELEZO_EXTRA_ID")).isNull());
    // The row was given only the option's id 6, so the name stored with it comes from the option
    // and not from the caller.
    EXPECT_EQ(
        serverValue(QStringLiteral("select options_name || '|' || sell_price_br || '|' || purc_tax_id from "
                                   "ncar_options_price where options_price_id = %1")
                        .arg(id)),
        QStringLiteral("Téli csomag|250000|27"));

    // Temporary rows of an order head: item 0 removes every row of the head and type.
    row.headId = 96601;
    int first = 0, second = 0;
    ASSERT_TRUE(InsertNcarOptionsPriceTmp(row, first));
    row.optionsId = 1;
    ASSERT_TRUE(InsertNcarOptionsPriceTmp(row, second));
    // Two rows share the head and the type; option 1 must lead to the second, not to the first
    // that was inserted.
    EXPECT_EQ(GetNcarOptionsPriceTmpItemId(96601, QStringLiteral("E"), 1), second);
    DeleteNcarOptionsPriceTmp(96601, QStringLiteral("E"), 0);
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from ncar_options_price_tmp where head_id = 96601")),
        QStringLiteral("0"));
    // A colour for which no id is found gives 0, which callers have to treat as none.
    EXPECT_EQ(GetColourId(QStringLiteral("Fagyfehér"), QString(), QString()), 0);
}

// Asks once with the setting off and once with it on, where an answer that is too short is
// refused.
TEST_F(VhcDealSteps, TheOrderNumberPrefixIsAskedOnlyWhenSwitchedOnAndInItsLength)
{
    login();
    QString prefix = QStringLiteral("old");
    // With the setting off the call succeeds without a dialog and empties the prefix: the "old"
    // passed in must not end up in a number.
    EXPECT_TRUE(AskNcarOrderNumberPrefix(prefix));
    EXPECT_EQ(prefix, QString());
    EXPECT_TRUE(dialogs.records().isEmpty());

    serverSql(QStringLiteral(
        "update system_params set flag = 'Y' where code = 'ncar_user_specific_orderno_enabled'"));
    // The setting was changed in the server's table after the first login, so the test logs in
    // once more before asking.
    login();
    QString proposed;
    // Must exist before the call, which does not return until its modal dialog is closed. It types
    // two letters where three are required and accepts.
    choosertest::OnModal<QInputDialog> twoLetters([&](QInputDialog *d) {
        proposed = d->textValue();
        d->setTextValue(QStringLiteral("KA"));
        d->accept();
    });
    // The result is kept and the setting switched back before anything is checked, so a failed
    // check can't leave it on for other tests.
    const bool accepted = AskNcarOrderNumberPrefix(prefix);
    serverSql(QStringLiteral(
        "update system_params set flag = NULL where code = 'ncar_user_specific_orderno_enabled'"));
    EXPECT_TRUE(twoLetters.answered());
    EXPECT_FALSE(accepted);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Rendelési szám prefix kötelező (3 karakter)!")});
    // A refused answer is not handed over: the prefix is empty, not "KA".
    EXPECT_EQ(prefix, QString());
}

} // namespace

namespace {

class VhcExpiredSteps : public vhcsalestest::VhcSalesSuite
{
};

// Three reservations differ in one respect each, so that only one meets both conditions, own and
// expired. A contracted used vehicle is added for the last step.
TEST_F(VhcExpiredSteps, OnlyTheUsersOwnExpiredReservationsAreReleasedAndAUsedContractIsDeleted)
{
    seedDeal(96701, QStringLiteral("96701"), 1, 5);
    seedDeal(96702, QStringLiteral("96702"), 1, 5);
    seedDeal(96703, QStringLiteral("96703"), 1, 5);
    // The admin's own reservation, long expired: the one that must be released.
    serverSql(QStringLiteral(
        "update vehicle_order set reserving_date_to = '2001-01-31 00:00:00', reserving_usr_id = "
        "(select user_id from users where username = 'admin') where vehicle_order_id = 96701"));
    // Just as expired but held by another user, so it has to stay.
    serverSql(QStringLiteral(
        "update vehicle_order set reserving_date_to = '2001-01-31 00:00:00', reserving_usr_id = "
        "(select user_id from users where username = 'kissa') where vehicle_order_id = 96702"));
    // The admin's own again, but its end lies far in the future, so it has to stay too.
    serverSql(QStringLiteral(
        "update vehicle_order set reserving_date_to = '2999-01-31 00:00:00', reserving_usr_id = "
        "(select user_id from users where username = 'admin') where vehicle_order_id = 96703"));
    // A used vehicle is written directly with state 3 and a contract number, so no contract step
    // is needed to reach the starting point.
    serverSql(QStringLiteral(
        "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, "
        "customer_id, customer_status, contract_number) values (96704, '96704', 'H-96704', 'used', "
        "5, 3, 'HSZ2025/9')"));
    login();
    ASSERT_TRUE(DeleteNcarExpiredReserving(false));
    const QList<QJsonObject> calls = procedureCalls(QStringLiteral("DELETE_NCAR_EXPIRED_RESERVING"));
    ASSERT_EQ(calls.size(), 1);
    // The user comes from the login and is not a parameter of the step, so a caller can't release
    // another user's reservations with it.
    EXPECT_EQ(calls.at(0).value(QStringLiteral("PRESERVING_USR_ID")).toInt(), dm->LoggedUserData().id);
    EXPECT_TRUE(calls.at(0).value(QStringLiteral("PDELETEPARTNER")).isNull());
    // The inner select sorts by id before the rows are joined into one text. Only 96701 went from
    // 1 to 0.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select group_concat(vehicle_order_id || ':' || customer_status, ',') from "
                  "(select * from vehicle_order where vehicle_order_id in (96701, 96702, 96703) "
                  "order by vehicle_order_id)")),
              QStringLiteral("96701:0,96702:1,96703:1"));

    // The used vehicle is free for sale again and keeps its partners.
    ASSERT_TRUE(DeleteUcarContract(QStringLiteral("96704"), false));
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select customer_status || '|' || nvl(contract_number, '-') || '|' || customer_id "
                  "from vehicle_order where vehicle_order_id = 96704")),
              QStringLiteral("1|-|5"));
}

} // namespace

namespace {

// Makes the server fail with a chosen error and checks which steps show it, which pass over it and
// which let it through as an exception.
class VhcErrorConvention : public vhcsalestest::VhcSalesSuite
{
};

// One forced error with the step that meets it. The match is a procedure or column name that picks
// the call to fail, and the result counts only when no exception is expected.
struct ConventionCase
{
    const char *name;
    const char *match;
    int code;
    const char *message;
    std::function<bool()> call;
    bool result, throws;
    const char *shown; // the message shown; "" none
};

TEST_F(VhcErrorConvention, RefusalsAreShownSettingErrorsAsEachStepSaysAndOthersPassOn)
{
    seedDeal(96801, QStringLiteral("96801"), 0, 5);
    login();
    // The treatment belongs to the step, not to the code: -20010 is explained to the user when the
    // export type is set but passed over in silence when prices are recalculated. An error without
    // a rule of its own, here -20500, reaches the caller as an exception.
    const ConventionCase cases[] = {
        {"missing default VAT of the class", "SET_NCAR_EXPORT_TYPE", -20010, "ORA-20010: defaults",
         [] { return SetVhcExportType(1, 2, QStringLiteral("Kishaszonjármű"), QStringLiteral("96801")); },
         false, false,
         "A \"Kishaszonjármű\" jármű jelleg alapértelmezett ÁFA paraméterei hiányosak.\nKérem állítsa be a "
         "\"Törzsadatok - Jámű modul - Jármű alapértelmezett ÁFA paraméterek\" menüpontban!"},
        {"undefined export setting", "SET_UCAR_EXPORT_TYPE", -20011, "ORA-20011:9",
         [] { return SetVhcExportType(2, 9, QString(), QStringLiteral("96801")); }, false, false,
         "ERROR! system_params_code is undefined! pexport_type: 9"},
        {"recalculation settings are passed over", "RECALCULATE_NCAR_PRICES", -20010, "ORA-20010: x",
         [] { return RecalculateNcarPrices(QStringLiteral("96801"), 1, 2, 5, true); }, false, false, ""},
        {"a one-column write's setting error is passed over", "gk_round_type", -20011, "ORA-20011: x",
         [] {
             // This step returns nothing, so the true only fits it to the table. What the case
             // proves is that there is neither an exception nor a message.
             UpdateVehicleOrderField(QStringLiteral("96801"), QStringLiteral("gk_round_type"), 1, ftInteger);
             return true;
         },
         true, false, ""},
        {"any other error passes on", "NCAR_MAKE_CONTRACT", -20500, "ORA-20500: locked",
         [] {
             QString number;
             return MakeNcarContract(QStringLiteral("96801"), number, QDateTime());
         },
         false, true, ""},
    };
    for (const ConventionCase &c : cases) {
        // The fault is set just before the call and cleared right after it, so it can't strike the
        // next case or the query at the end.
        s_server->injectFault(QStringLiteral("error"), 1, 0, QString::fromUtf8(c.message), c.code,
                              QString::fromLatin1(c.match));
        const int before = dialogs.messages().size();
        // Starts as the opposite of what is expected, so a result that was never assigned can't
        // pass for the right one.
        bool result = !c.result;
        bool threw = false;
        try {
            result = c.call();
        } catch (const std::exception &) {
            threw = true;
        }
        s_server->clearFaults();
        EXPECT_EQ(threw, c.throws) << c.name;
        if (!c.throws) {
            EXPECT_EQ(result, c.result) << c.name;
        }
        // Only the messages added by this case are compared; those of earlier cases are still in
        // the list.
        const QStringList shown = dialogs.messages().mid(before);
        if (*c.shown)
            EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.shown)}) << c.name;
        else
            EXPECT_TRUE(shown.isEmpty()) << c.name << ": " << shown.join(u'|').toStdString();
    }
    // None of the five failed steps moved the deal, which still has the state 0 it was created
    // with.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select customer_status from vehicle_order where vehicle_order_id = 96801")),
              QStringLiteral("0"));
}

} // namespace
