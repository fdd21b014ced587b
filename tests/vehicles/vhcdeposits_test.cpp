// The deposit invoices of a deal still to offset, their calculation currency and the
// price checks on them; the reserved-vehicle question and the partner-link limits.

#include "vhcsalesfixture.h"

#include "base/datetext.h"
#include "rpc/memtable.h"

namespace {

using vhcsalestest::VhcSalesSuite;

// Helpers for seeding deposits and reading the loaded list back as text. Comparing a whole column
// at once checks the row count and the order together with the values.
class VhcDeposits : public VhcSalesSuite
{
protected:
    // A deposit invoice of 100,000 + 27 % VAT in forints.
    static void seedDeposit(int id, int type, const QString &orderNo, int customerId,
                            const char *proforma = "NULL")
    {
        // Currency 1 at rate 1 keeps the local and the currency amounts equal. The performance day
        // is 10 + id % 10, so 97301 falls on 2025-03-11 and the day stays between 10 and 19. The
        // proforma argument goes in unquoted: NULL must remain an SQL null, and a text value has
        // to bring its own quotes, as "'y'" does.
        serverSql(QStringLiteral(
                      "insert into invoice (inv_id, inv_type_id, cus_id, filing_prefix, perform_date, "
                      "create_date, currency_id, rate, gross_value, inv_value, tax_value, curr_netto, "
                      "curr_vat, to_pay, export_type, order_no, proforma) values (%1, %2, %3, 'ELO/%1', "
                      "'2025-03-%4 00:00:00', '2025-03-01 00:00:00', 1, 1, 127000, 100000, 27000, 100000, "
                      "27000, 127000, 1, '%5', %6)")
                      .arg(id)
                      .arg(type)
                      .arg(customerId)
                      .arg(10 + id % 10)
                      .arg(orderNo)
                      .arg(QLatin1String(proforma)));
        // The item reuses the invoice id as its own id, so a test can address the line of invoice
        // 97301 as invitem_id 97301.
        serverSql(QStringLiteral(
                      "insert into inv_item (invitem_id, inv_id, temptype_id, item_no, netto, tax_value, "
                      "curr_netto, curr_vat, tax_id, tax_rate) values (%1, %1, 13, 1, 100000, 27000, "
                      "100000, 27000, 1, 27)")
                      .arg(id));
    }
    // Rewinds the table before reading, so several columns can be taken one after another from the
    // same load. The cursor is left at the end.
    static QStringList column(TZMemTable *t, const char *field)
    {
        QStringList out;
        for (t->First(); !t->Eof(); t->Next())
            out << t->FieldByName(QLatin1String(field))->AsString();
        return out;
    }
};

TEST_F(VhcDeposits, OnlyOpenDepositsOfTheCustomerOrFinancierAreListedAndTheDealsOwnAreAssigned)
{
    // 97301 is the plain case and the others depart from it: 97302 belongs to the financier and
    // another order, 97303 has type 13, 97304 is marked as a proforma and 97305 belongs to a
    // customer who is not asked for.
    seedDeposit(97301, 85, QStringLiteral("T-97301"), 97301);
    seedDeposit(97302, 5, QStringLiteral("T-97399"), 97302);
    seedDeposit(97303, 13, QStringLiteral("T-97301"), 97301);
    seedDeposit(97304, 85, QStringLiteral("T-97301"), 97301, "'y'");
    seedDeposit(97305, 85, QStringLiteral("T-97301"), 97388);
    // A deposit offset in full on a final invoice is not listed.
    seedDeposit(97306, 85, QStringLiteral("T-97301"), 97301);
    // The final invoice's item points back to 97306 through original_inv_id with -100000 and
    // -27000, so 127000 - 127000 leaves nothing to offset. The deal's full deposit price further
    // down still counts it: 2 * 127000 = 254000.
    serverSql(
        QStringLiteral("insert into invoice (inv_id, inv_type_id, cus_id, currency_id, order_no) values "
                       "(97307, 1, 97301, 1, 'T-97301')"));
    serverSql(
        QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, netto, tax_value, "
                       "curr_netto, curr_vat, original_inv_id) values (97307, 97307, 20, 1, -100000, -27000, "
                       "-100000, -27000, 97306)"));
    login();
    TZMemTable list;
    // The third argument is the customer and the fourth the financier. That is how 97302 gets in,
    // although its customer and order number both differ from the deal's.
    LoadVhcDepositInvoices(&list, QStringLiteral("T-97301"), 97301, 97302);
    EXPECT_EQ(column(&list, "INV_ID"), (QStringList{QStringLiteral("97301"), QStringLiteral("97302")}));
    // 97301 carries the deal's own order number and starts with its whole gross assigned. 97302
    // was issued for T-97399, so it is offered with 0 assigned.
    EXPECT_EQ(column(&list, "ASSIGNED"), (QStringList{QStringLiteral("127000"), QStringLiteral("0")}));
    // Nothing has been offset from either invoice yet, so each still has its full 100000 + 27000
    // open, assigned or not.
    EXPECT_EQ(column(&list, "BESZAMITANDO_FT"),
              (QStringList{QStringLiteral("127000"), QStringLiteral("127000")}));
    EXPECT_EQ(column(&list, "CURRENCY_CODE").value(0), QStringLiteral("HUF"));
    EXPECT_EQ(column(&list, "SELECTED").value(0), QStringLiteral("n"));
    // The length alone is compared here, not the wording. value(0) yields an empty string for an
    // empty list, so a failed load shows up as a failed check and not as an index out of range.
    EXPECT_EQ(column(&list, "MEMO").value(0).size(), 44);

    // With deposits that carry VAT by hand, type 13 is listed too.
    serverSql(QStringLiteral(
        "insert into system_params (code, params_type, flag) values ('manual_deposit_with_vat', "
        "'F', 'Y')"));
    // The session is opened again after the setting is written and before the load that depends on
    // it. The row is deleted right after the load so that it does not stay on the server for later
    // cases.
    login();
    LoadVhcDepositInvoices(&list, QStringLiteral("T-97301"), 97301, 0);
    serverSql(QStringLiteral("delete from system_params where code = 'manual_deposit_with_vat'"));
    // With 0 as the financier 97302 drops out, and 97303 comes in through the setting. The
    // proforma, the other customer's invoice and the one offset in full stay out as before.
    EXPECT_EQ(column(&list, "INV_ID"), (QStringList{QStringLiteral("97301"), QStringLiteral("97303")}));

    // Every deposit the deal was invoiced (the offset one too), and their calculation currency.
    EXPECT_DOUBLE_EQ(GetVhcDepositPriceFull(QStringLiteral("T-97301"), 97301, 0, 0), 254000);
    // The seeded items have tax_id 1, so asking with 1 finds no difference and asking with 2 does.
    EXPECT_FALSE(HasPreinvoiceTaxDiff(QStringLiteral("T-97301"), 1, 97301, 0));
    EXPECT_TRUE(HasPreinvoiceTaxDiff(QStringLiteral("T-97301"), 2, 97301, 0));
    // The numbers belong together: 127000 forints at a rate of 400 make 317.5 in currency 2.
    UpdateInvCalcCurrency(QStringLiteral("T-97301"), 97301, 2, 400, 317.5);
    // Both columns are joined into one text so that a single read checks the currency and the
    // gross value.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select calculation_currency_id || '|' || calculation_value_br from inv_item "
                  "where invitem_id = 97301")),
              QStringLiteral("2|317.5"));
    // Asked for currency 2, the sum takes in the invoice just updated. 97306 has no calculation
    // currency and adds nothing, whereas the earlier call with 0 summed both in forints.
    EXPECT_DOUBLE_EQ(GetVhcDepositPriceFull(QStringLiteral("T-97301"), 97301, 0, 2), 317.5);
    // Another order's invoice is refused and told.
    UpdateInvCalcCurrency(QStringLiteral("T-97301"), 97302, 2, 400, 1);
    // A count of one also shows that the successful update before it raised no message.
    EXPECT_EQ(dialogs.messages().size(), 1);
    // nvl turns the null into a dash, which makes a column left untouched visible as a definite
    // value.
    EXPECT_EQ(
        serverValue(QStringLiteral("select nvl(to_char(calculation_currency_id), '-') from inv_item where "
                                   "invitem_id = 97302")),
        QStringLiteral("-"));
}

TEST_F(VhcDeposits, AReservedVehicleAsksBeforeGoingOnAndPartnerLinksBoundTheDeal)
{
    seedDeal(97401, QStringLiteral("97401"), 1, 5);
    seedDeal(97402, QStringLiteral("97402"), 0, 5);
    // Only the first deal gets a reservation; 97402 stays free for comparison. The reserving user
    // is looked up by login name, so the test does not depend on that user's id.
    serverSql(QStringLiteral(
        "update vehicle_order set reserving_date_from = '2025-06-02 00:00:00', reserving_date_to = "
        "'2025-06-09 00:00:00', reserving_usr_id = (select user_id from users where username = "
        "'kissa') where vehicle_order_id = 97401"));
    serverSql(
        QStringLiteral("update cus_link set ugk_max_discount_percent = 7.5, ugk_max_reserving_day = 10 where "
                       "cus_link_id = 11"));
    login();
    // A deal without a reservation passes at once, and the empty dialog record proves that nothing
    // was asked.
    EXPECT_TRUE(ConfirmReservedVehicle(QStringLiteral("97402")));
    EXPECT_TRUE(dialogs.records().isEmpty());
    // The answer has to be queued before the call, because the question is put and answered inside
    // it. The return value follows the answer: No gives false, Yes gives true.
    dialogs.answerNext(mrNo);
    EXPECT_FALSE(ConfirmReservedVehicle(QStringLiteral("97401")));
    dialogs.answerNext(mrYes);
    EXPECT_TRUE(ConfirmReservedVehicle(QStringLiteral("97401")));
    // An assertion and not an expectation, since the next line reads the first message and needs
    // it to exist.
    ASSERT_EQ(dialogs.messages().size(), 2);
    const QString question = dialogs.messages().at(0);
    EXPECT_TRUE(question.startsWith(
        QStringLiteral("Figyelem! A(z) \"T-97401\" rendelési számú jármű \"Foglalt\" vevői "
                       "státuszban van.")))
        << question.toStdString();
    // The reservation's days as the desk writes a date, not as the server keeps them.
    EXPECT_TRUE(question.contains(QStringLiteral("Foglalás kezdete: ") + qiro::ShortDateText(QDate(2025, 6, 2))))
        << question.toStdString();
    // The end date is matched by the colon before it and the line break after it, so the check
    // ties the date to the end of its line without fixing the label.
    EXPECT_TRUE(question.contains(QStringLiteral(": ") + qiro::ShortDateText(QDate(2025, 6, 9)) + u'\n'))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("Foglaló ügyintéző: ")));
    EXPECT_TRUE(question.endsWith(QStringLiteral("Ennek ellenére folytatja a műveletet?")));

    EXPECT_DOUBLE_EQ(GetTaxRateById(2), 18);
    // The deal's sell and registration-VAT currencies.
    serverSql(QStringLiteral("update vehicle_order set sell_currency_id = 2, reg_vat_currency_id = 2 where "
                             "vehicle_order_id = 97402"));
    int sell = 0, regVat = 0;
    // The result says whether the deal sells in the currency asked for. The deal's real currency
    // comes back through the last argument even when the answer is no.
    EXPECT_FALSE(IsVhcSellCurrency(QStringLiteral("97402"), 1, sell));
    EXPECT_EQ(sell, 2);
    // This uses the sell currency filled in by the call above, so the order of the two calls
    // matters. 2 against 2 matches; after the update below it is 2 against 1 and does not.
    EXPECT_TRUE(IsVhcSellCurrencyRegVatCurrency(QStringLiteral("97402"), sell, regVat));
    EXPECT_EQ(regVat, 2);
    serverSql(
        QStringLiteral("update vehicle_order set reg_vat_currency_id = 1 where vehicle_order_id = 97402"));
    EXPECT_FALSE(IsVhcSellCurrencyRegVatCurrency(QStringLiteral("97402"), sell, regVat));
    EXPECT_DOUBLE_EQ(GetCusLinkMaxDiscountPercent(11), 7.5);
    EXPECT_EQ(GetCusLinkMaxReservingDays(11), 10);
}

} // namespace

namespace {

class VhcDealHelpers : public vhcsalestest::VhcSalesSuite
{
};

TEST_F(VhcDealHelpers, ClaimCommissionMarketingAndOptionLookUpsReadTheirRowsAndAskNothingForZero)
{
    // The id 97601 is used for the deal, the action, the claim type and the claim alike. They are
    // in different tables, so the rows do not clash.
    seedDeal(97601, QStringLiteral("97601"), 3, 5);
    serverSql(QStringLiteral(
        "update vehicle_order set fin_commission_amount = 85000, ins_tpi_commission_amount = 12000, "
        "ins_casco_commission_amount = 34000, action_id = 97601 where vehicle_order_id = 97601"));
    serverSql(QStringLiteral("insert into action (action_id, action_category_id, sup_discount_price) values "
                             "(97601, 2, 250000)"));
    serverSql(QStringLiteral("insert into vhc_claim_type (claim_type_id, claim_type_code, in_out) values "
                             "(97601, 'T_SZALLITAS', -1)"));
    serverSql(QStringLiteral(
        "insert into vhc_claim (claim_id, car_id, description, claim_type_id, netto_price) values "
        "(97601, NULL, 'Szállítási költség', 97601, 45000)"));
    // Both accessories belong to the same deal and have the same invoicing mark. They differ in
    // stat_id: the one with none is expected in the message below.
    serverSql(QStringLiteral(
        "insert into ncar_tartozek (tartozek_id, basic_data_id, fcj_name, chk_szamlara, stat_id) "
        "values (97601, '97601', 'Csomagtértálca', '3', NULL), (97602, '97601', 'Sárfogó', '3', 12)"));
    login();
    // The claim type code picks the column: the tpi code reads 12000 and the casco code 34000, so
    // amounts that all differ would expose a mix-up.
    EXPECT_DOUBLE_EQ(
        GetVhcCommissionAmount(QStringLiteral("97601"), QStringLiteral("vhc_claim_type_tpi_comm")), 12000);
    EXPECT_DOUBLE_EQ(
        GetVhcCommissionAmount(QStringLiteral("97601"), QStringLiteral("vhc_claim_type_casco_comm")), 34000);
    EXPECT_EQ(GetVehicleOrderActionId(QStringLiteral("97601")), 97601);
    EXPECT_DOUBLE_EQ(GetActionSupDiscountPrice(97601), 250000);
    QString category;
    GetActionCategoryName(97601, category);
    EXPECT_EQ(category, QStringLiteral("Hűségprogram"));
    EXPECT_EQ(GetVhcClaimTypeId(QStringLiteral("T_SZALLITAS")), 97601);
    // An unknown code gives 0 and not an error, so callers can take 0 as "no such type".
    EXPECT_EQ(GetVhcClaimTypeId(QStringLiteral("T_NINCS")), 0);
    EXPECT_EQ(GetVhcClaimTypeInOut(QStringLiteral("T_SZALLITAS")), -1);
    EXPECT_EQ(GetVhcClaimTypeInOutById(97601), -1);
    // The setters are checked by reading the row back from the server: the net price goes from
    // 45000 to 47500 and the kind is filled in.
    SetVhcClaimNetPrice(97601, 47500);
    SetVhcClaimKind(97601, 2);
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select netto_price || '|' || claim_kind_id from vhc_claim where claim_id = 97601")),
              QStringLiteral("47500|2"));
    QString flag;
    GetBrandMarginHandling(2, flag);
    EXPECT_EQ(flag, QStringLiteral("E"));
    GetBrandMarginHandling(3, flag);
    EXPECT_EQ(flag, QStringLiteral("N"));
    // Accessories invoiced with the vehicle's factory ones (not cancelled) are told.
    EXPECT_TRUE(CheckInvoicedFcjAccessories(QStringLiteral("T-97601")));
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().value(0).contains(QStringLiteral("Csomagtértálca")));
    EXPECT_FALSE(CheckInvoicedFcjAccessories(QStringLiteral("T-NINCS")));
    // No program error may have been recorded up to here, so the single one counted at the end can
    // be put down to the unknown commission code.
    EXPECT_TRUE(programErrors.isEmpty());

    // Zero ids and unknown codes ask the server nothing.
    methodsSinceLastLook();
    EXPECT_DOUBLE_EQ(GetActionSupDiscountPrice(0), 0);
    // The variable still holds the name read earlier, so an empty result proves that a zero id
    // clears it.
    GetActionCategoryName(0, category);
    EXPECT_EQ(category, QString());
    GetBrandMarginHandling(0, flag);
    EXPECT_EQ(flag, QStringLiteral("N"));
    // An unknown commission code returns 0 and records a program error. It is turned down before
    // any server call, as the empty method list below confirms.
    EXPECT_DOUBLE_EQ(GetVhcCommissionAmount(QStringLiteral("97601"), QStringLiteral("vhc_claim_type_other")),
                     0);
    EXPECT_EQ(programErrors.size(), 1);
    EXPECT_EQ(methodsSinceLastLook(), QStringList());
}

} // namespace

namespace {

class VhcAmounts : public vhcsalestest::VhcSalesSuite
{
};

TEST_F(VhcAmounts, AMissingRateNamesTheCurrencyAndDateUnlessSilentAndLeavesTheAmountsAlone)
{
    login();
    const int local = dm->DefaultCurrencyData().currency_id;
    // The amounts below are written for currency 1 as the local one, so the test stops here if the
    // server is set up otherwise.
    ASSERT_EQ(local, 1);
    // -1 is a marker that no conversion here would produce, so it shows whether a failed call
    // wrote to its output arguments.
    double localAmount = -1, invoiced = -1;
    // Contract in forints, invoice in euros without a rate.
    EXPECT_FALSE(ConvertVhcCurrencyAmount(localAmount, invoiced, local, 1000000, 0, 0, 2, 0, 2,
                                          QDateTime(QDate(2025, 3, 14), QTime()), false, 0));
    EXPECT_EQ(
        dialogs.messages(),
        QStringList{
            QStringLiteral("\"EUR\" devizához \"%1\" dátumra nincs beállítva árfolyam.\nBe kell állítani a "
                           "Törzsadatok/Árfolyam menüpontban!")
                .arg(qiro::ShortDateText(QDate(2025, 3, 14)))});
    EXPECT_DOUBLE_EQ(localAmount, -1);
    EXPECT_DOUBLE_EQ(invoiced, -1);
    // The silent call fails in the same way but adds no message; the count stays at the one from
    // the call before.
    EXPECT_FALSE(
        ConvertVhcCurrencyAmount(localAmount, invoiced, local, 1000000, 0, 0, 2, 0, 2, QDateTime(), true, 0));
    EXPECT_EQ(dialogs.messages().size(), 1);
    // With the rate: the invoiced euros rounded to their decimals.
    ASSERT_TRUE(ConvertVhcCurrencyAmount(localAmount, invoiced, local, 1000000, 0, 0, 2, 393.7, 2,
                                         QDateTime(), false, 0));
    // The contract is already in the local currency, so its amount is taken over as it is and the
    // rate plays no part in it.
    EXPECT_DOUBLE_EQ(localAmount, 1000000);
    // 1000000 / 393.7 is about 2540.005, which rounds up to 2540.01 at two decimals.
    EXPECT_DOUBLE_EQ(invoiced, 2540.01);
    // The percentage is on top of the net amount: 125 / 1.25 = 100, and back again 100 * 1.25 =
    // 125. Taking 25 % off the gross would give 93.75.
    EXPECT_DOUBLE_EQ(VhcNetFromGross(125, 25), 100);
    EXPECT_DOUBLE_EQ(VhcGrossFromNet(100, 25), 125);
}

} // namespace
