// The lend window against the reference server: a lend loaded with its customer, asset and
// state; a new lend priced from the price list and saved; the refusals of a lend that cannot
// be saved; the reservation with the free-asset check and its cancelling by the rights; the
// hand-over of a contract lend only once the contract is signed; the return's km check and
// the late-return question; the borrow-type chooser and the unavailability dialog.

#include "chooserfixture.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "base/clock.h"
#include "base/exception.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zcomboedit.h"
#include "controls/zcxedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "fleet/common/fleetmodule.h"
#include "fleet/rental/faasset.h"
#include "fleet/rental/fabilling.h"
#include "fleet/rental/faborrowtype.h"
#include "controls/requiredfield.h"
#include "fleet/rental/facal.h"
#include "fleet/rental/fadatamod.h"
#include "fleet/rental/falend.h"
#include "repairorder/neighbours.h"
#include "rpc/rpcdataset.h"
#include "shell/neighbourservices.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

namespace {

using namespace qiro::fleet;

// Writes a moment to the second in the text form used by the SQL here. The seeding and the row
// count in ALendThatCannotBeSavedIsRefused both go through it, so a start date is found again by
// plain equality of text; a different format in one of them would make that count meaningless.
QString Stamp(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The window keeps a moment in two controls, a date and a time of day, so both are set together.
// Setting just one would leave the window with the new day and the old hour, or the reverse.
void SetWhen(const QDateTime &t, TZDateEdit *date, TZcxTimeEdit *time)
{
    date->SetDate(qiro::ToDateTime(t.date()));
    time->setTime(t.time());
}

// Each case seeds rows straight into the server's tables, opens the lend window on them, works its
// controls, and then reads the tables again to see what was really written. Questions and messages
// go through the dialogs recorder: answers are queued with answerNext before the click that asks,
// and the texts are read afterwards.
class RentalLendTest : public choosertest::ChooserSessionTest
{
protected:
    // The order matters: the session is logged in before EnsureFaDataMod, and the cases use
    // FaDataMod() without a check of their own, so a failure there ends the set-up at once. A case
    // that logs in as somebody else calls EnsureFaDataMod again.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        const QDate today = qiro::ClockToday();
        // The cases' hours count from 10:00, forty days from today's clock, so the seeded periods
        // lie in the future whenever the test runs. The fixed time of day also makes the count of
        // days begun predictable.
        base = QDateTime(today.addDays(40), QTime(10, 0));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterFleetModule();
        ASSERT_TRUE(EnsureFaDataMod());
    }

    // A contract of this case with one lend; times as offsets in hours from the case's base.
    void seedLend(int id, int borrowType, int contractState, int lendState, int asset, int startHours, int endHours,
                  int kmOut = 0, int resUser = 1, int customer = 101)
    {
        // The contract and its lend share one id, and the contract number is made from it: 35901
        // gives TESZT-35901. A case can therefore use the same number against fa_contract and
        // fa_lend.
        serverSql(QStringLiteral("insert into fa_contract (contract_id, contract_number, cus_id, borrow_type_id, "
                                 "contract_state_id) values (%1, 'TESZT-%1', %2, %3, %4)")
                      .arg(id)
                      .arg(customer)
                      .arg(borrowType)
                      .arg(contractState));
        // The states as the cases use them: 1 is an unreserved bid, 2 reserved, 3 contracted, 4
        // handed over, 5 returned, 8 billed on a repair order. From 4 upwards the row also gets an
        // out_date equal to its start; below that it is null, which is why that placeholder has no
        // quotes in the text. The days, prices and asset group are fixed values and do not follow
        // the hours or the asset passed in, so a case that needs others must update the row after
        // seeding.
        serverSql(QStringLiteral(
                      "insert into fa_lend (lend_id, contract_id, fa_asset_id, lend_state_id, asset_group_id, "
                      "real_asset_group_id, price_list_id, price_value_id, price_unit_id, start_date, end_date, "
                      "expected_date, contract_days, price, free_km, up_km_price, penale, counted_price, "
                      "contract_price, disc_price, tax_id, tax_rate, currency_id, export_type, km_out, fuel_out, "
                      "out_date, res_usr, driver_id) values (%1, %1, %2, %3, 35101, 35101, 35101, 35101, 1, '%4', "
                      "'%5', '%5', 2, 12000, 200, 60, 3000, 24000, 24000, 24000, 1, 27, 1, 1, %6, 40, %7, %8, 101)")
                      .arg(id)
                      .arg(asset)
                      .arg(lendState)
                      .arg(Stamp(base.addSecs(startHours * 3600)), Stamp(base.addSecs(endHours * 3600)))
                      .arg(kmOut)
                      .arg(lendState >= 4 ? QStringLiteral("'%1'").arg(Stamp(base.addSecs(startHours * 3600)))
                                          : QStringLiteral("null"))
                      .arg(resUser));
    }

    // Gives back null when the window refuses the request, so callers test the pointer before use.
    // Otherwise the caller owns a window that is already shown; destroying it is what ends the
    // editing of that lend.
    std::unique_ptr<TFA_lend_frm> open(TLendRequest request)
    {
        // The window is held by the smart pointer before it is initialised, so a refused one is
        // destroyed on the early return.
        auto window = std::make_unique<TFA_lend_frm>();
        if (!window->InitLendWindow(request))
            return nullptr;
        window->show();
        return window;
    }

    // Only the lend's id goes into the request; customer, borrow type and period have to come from
    // the server, which is what the loading cases rely on.
    std::unique_ptr<TFA_lend_frm> openLend(int lendId)
    {
        TLendRequest r;
        r.lendId = lendId;
        return open(r);
    }

    // A new lend of the short-term borrow type for the private customer in the case's period.
    std::unique_ptr<TFA_lend_frm> openNew(int startHours, int endHours, int customer = 101)
    {
        // There is no lend id in this request, so LendId() stays 0 until a save succeeds, and the
        // cases use that as the sign of a refusal. A customer of 0 opens the window with no
        // customer chosen.
        TLendRequest r;
        r.borrowTypeId = 35102;
        r.kind = QStringLiteral("E");
        r.customerId = customer;
        r.start = base.addSecs(startHours * 3600);
        r.end = base.addSecs(endHours * 3600);
        return open(r);
    }

    // Reads the table and not the window, so it proves what was saved. The column text goes into
    // the select as it stands, which lets a case pass an expression too, such as a coalesce around
    // the column.
    QString lendValue(int lendId, const char *column)
    {
        return serverValue(QStringLiteral("select %1 from fa_lend where lend_id = %2").arg(QLatin1String(column)).arg(lendId));
    }

    // A firm of a country outside the EU with its tax number there: it may be billed for export.
    void seedThirdCountryFirm()
    {
        // Insert or ignore lets more than one case call this without a clash on the customer's
        // key.
        serverSql(QStringLiteral("insert or ignore into customer (cus_id, cus_name, cus_firm_flg, country_code_id, "
                                 "third_country_tax_number) values (35996, 'Beograd Rent doo', 'C', 4, 'RS1089')"));
    }

    // The cases compare messages and captions with fixed Hungarian texts, so the language is held
    // for the whole life of the fixture. As a member it is in place before SetUp runs.
    choosertest::LanguageFileScope language{0};
    QDateTime base;
};

// Loads a lend that is out with its car and compares the window with the seeded row: the texts,
// the numbers and which steps the state allows. State 4 with km 28450 is the seed; the price of
// 12000 comes from the fixed values of seedLend.
TEST_F(RentalLendTest, ALendOpensWithWhatTheServerHolds)
{
    seedLend(35901, 35102, 1, 4, 35101, 0, 48, 28450);
    auto w = openLend(35901);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->l_statusvalue->text(), QStringLiteral("Kiadva"));
    EXPECT_EQ(w->l_contractnumber->text(), QStringLiteral("TESZT-35901"));
    EXPECT_TRUE(w->cbe_customer->text().contains(QStringLiteral("Kovács Péter"))) << w->cbe_customer->text().toStdString();
    EXPECT_EQ(w->AssetKey(), 35101);
    EXPECT_EQ(w->e_regnum->text(), QStringLiteral("BRL-201"));
    EXPECT_EQ(int(w->ce_km_out->Value()), 28450);
    EXPECT_EQ(int(w->ce_price->Value()), 12000);
    // Out on the road: it can be taken back or its hand-over undone, nothing else.
    EXPECT_TRUE(w->btn_in->isEnabled());
    EXPECT_TRUE(w->btn_out_del->isEnabled());
    EXPECT_FALSE(w->btn_out->isEnabled());
    EXPECT_FALSE(w->btn_reserve->isEnabled());
    EXPECT_FALSE(w->btn_in_del->isEnabled());
    // The return is prefilled with the expected return.
    EXPECT_EQ(qiro::ToQDate(w->de_date_in->Date()), base.addSecs(48 * 3600).date());
    // Filling in the expected return is not a change by the user, so there is nothing to save
    // right after loading.
    EXPECT_FALSE(w->btn_save->isEnabled());
    // The window has to fit a screen of 1366 by 768. The width is taken as shown, the height from
    // the size the layout asks for.
    EXPECT_LE(w->width(), 1366);
    EXPECT_LE(w->sizeHint().height(), 768);
}

// Follows a new lend from the empty window to the saved rows. The group is set before the asset so
// that the car belongs to the group already chosen; a car of another group would raise questions
// and this case expects no message at all.
TEST_F(RentalLendTest, ANewLendIsPricedFromThePriceListAndSaved)
{
    auto w = openNew(0, 48);
    ASSERT_NE(w, nullptr);
    // A private customer drives the car himself.
    EXPECT_TRUE(w->cbe_driver->text().contains(QStringLiteral("Kovács Péter")));
    w->cbe_asset_group->SetKeyValue(35101);
    w->ChangeAsset(35101);
    // 48 hours from 10:00 are three calendar days begun: the "1-3 nap" interval at 12000.
    EXPECT_EQ(int(w->ce_days->Value()), 3);
    EXPECT_EQ(w->lcb_price_type->KeyValue().toInt(), 35101);
    // Three days at 12000 make 36000 net, and with 27 percent VAT 36000 * 1.27 = 45720 gross.
    EXPECT_EQ(int(w->ce_counted_n->Value()), 36000);
    EXPECT_EQ(int(w->ce_counted_b->Value()), 45720);
    ASSERT_TRUE(w->btn_save->isEnabled());
    QTest::mouseClick(w->btn_save, Qt::LeftButton);
    ASSERT_GT(w->LendId(), 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(lendValue(w->LendId(), "counted_price").toDouble(), 36000);
    // The saved VAT column holds the tax alone and not the gross: 45720 - 36000 = 9720.
    EXPECT_EQ(lendValue(w->LendId(), "counted_price_vat").toDouble(), 9720);
    EXPECT_EQ(lendValue(w->LendId(), "fa_asset_id"), QStringLiteral("35101"));
    EXPECT_EQ(lendValue(w->LendId(), "lend_state_id"), QStringLiteral("1"));
    EXPECT_EQ(lendValue(w->LendId(), "driver_id"), QStringLiteral("101"));
    // The customer is kept on the contract and the driver on the lend, so saving a new lend has to
    // write both tables. The two are the same person here.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_id from fa_contract where contract_id = %1").arg(w->ContractId())),
              QStringLiteral("101"));
    EXPECT_FALSE(w->btn_save->isEnabled());
}

// A sale to a third country is an export: the lend takes the export VAT exemption and
// its gross is its net; back to a domestic sale it carries its VAT again.
TEST_F(RentalLendTest, AnExportLendTakesTheVatExemptionAndADomesticOneItsVatBack)
{
    seedThirdCountryFirm();
    auto w = openNew(0, 48, 35996);
    ASSERT_NE(w, nullptr);
    w->cbe_asset_group->SetKeyValue(35101);
    w->ChangeAsset(35101);
    // The gross with VAT is checked first, so that the equal net and gross below are known to come
    // from the change of export type.
    ASSERT_EQ(int(w->ce_counted_b->Value()), 45720);
    w->export_type->SetKeyValue(3);
    EXPECT_EQ(int(w->ce_counted_n->Value()), 36000);
    EXPECT_EQ(int(w->ce_counted_b->Value()), 36000);
    ASSERT_TRUE(w->btn_save->isEnabled());
    QTest::mouseClick(w->btn_save, Qt::LeftButton);
    ASSERT_GT(w->LendId(), 0) << dialogs.messages().join(u'|').toStdString();
    const int lend = w->LendId();
    EXPECT_EQ(lendValue(lend, "export_type"), QStringLiteral("3"));
    // The expected tax is read from the setting instead of being written here as a number, so the
    // case holds whichever tax record the server's setting points to.
    EXPECT_EQ(lendValue(lend, "tax_id"),
              serverValue(QStringLiteral("select num_value from system_params where code = "
                                         "'vat_exemption_export_tax_id'")));
    EXPECT_EQ(lendValue(lend, "counted_price_vat").toDouble(), 0);
    // Switching back after the save shows that the exemption does not stick to the open window:
    // the gross returns to 36000 * 1.27 = 45720. This change is not saved.
    w->export_type->SetKeyValue(1);
    EXPECT_EQ(int(w->ce_counted_b->Value()), 45720);
}

// Runs three new lends through the save, each with one thing wrong, and expects a message naming
// it and no row on the server.
TEST_F(RentalLendTest, ALendThatCannotBeSavedIsRefused)
{
    // A group of 0 stands for none chosen. An end hour of -2 puts the end two hours before the
    // start, which is hour 0 in all three rows.
    struct Case
    {
        const char *what;
        int customer, endHours, group;
        const char *message;
    } const cases[] = {
        {"no customer", 0, 24, 35101, "Partner"},
        {"end before start", 101, -2, 35101, "A kezdő vagy a befejező dátum hibás!"},
        {"no asset group", 101, 24, 0, "Adja meg az eszközcsoportot!"},
    };
    for (const Case &c : cases) {
        dialogs.clear();
        auto w = openNew(0, c.endHours, c.customer);
        ASSERT_NE(w, nullptr) << c.what;
        w->cbe_asset_group->SetKeyValue(c.group);
        // The button is enabled by hand so that the click reaches the check made at saving.
        // Without this a disabled button would swallow the click, and the case would show nothing
        // about the refusal.
        w->btn_save->setEnabled(true);
        QTest::mouseClick(w->btn_save, Qt::LeftButton);
        EXPECT_EQ(w->LendId(), 0) << c.what;
        ASSERT_FALSE(dialogs.messages().isEmpty()) << c.what;
        EXPECT_TRUE(dialogs.messages().first().contains(QString::fromUtf8(c.message)))
            << c.what << ": " << dialogs.messages().first().toStdString();
    }
    // All three lends start at the case's base moment, so one count over that start covers them
    // together.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fa_lend where start_date = '%1'").arg(Stamp(base))),
              QStringLiteral("0"));
}

// Seeds two lends on one car and tries to reserve the second. Hours 0 to 48 and 24 to 72 overlap
// between 24 and 48, so the first try must fail and leave state 1; after the period is shortened
// the same click succeeds.
TEST_F(RentalLendTest, AReservationTakesOnlyAFreeAsset)
{
    // Another customer's reservation of the Fiesta from hour 24 to 72.
    seedLend(35902, 35102, 1, 2, 35101, 24, 72, 0, 1, 2);
    seedLend(35903, 35102, 1, 1, 35101, 0, 48);
    auto w = openLend(35903);
    ASSERT_NE(w, nullptr);
    // The yes answers the question whether to reserve. The refusal comes after it, so the last
    // message is the one compared.
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btn_reserve, Qt::LeftButton);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("foglalt vagy szerződött")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(lendValue(35903, "lend_state_id"), QStringLiteral("1"));

    // Moved before the other reservation, the asset is free.
    serverSql(QStringLiteral("update fa_lend set end_date = '%1', expected_date = '%1' where lend_id = 35903")
                  .arg(Stamp(base.addSecs(20 * 3600))));
    // The period was changed in the table behind the open window, so the lend is opened again to
    // work with the new end at hour 20, four hours before the other reservation begins.
    w = openLend(35903);
    ASSERT_NE(w, nullptr);
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btn_reserve, Qt::LeftButton);
    EXPECT_EQ(lendValue(35903, "lend_state_id"), QStringLiteral("2")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w->LendState(), 2);
    // The same button reserves and cancels. Its caption turns to the cancelling one with the
    // state, and the case on cancelling clicks this very button.
    EXPECT_EQ(w->btn_reserve->text(), QStringLiteral("Foglalás törlés"));
}

// Reserving works on the saved lend, so an unsaved change raises a second question. The case
// answers it once with no and once with yes and checks both the state and the memo each time.
TEST_F(RentalLendTest, ReservingAChangedLendAsksToSaveItFirst)
{
    seedLend(35916, 35102, 1, 1, 35101, 500, 520);
    auto w = openLend(35916);
    ASSERT_NE(w, nullptr);
    const QString memo = QStringLiteral("Foglalás előtt írt megjegyzés");
    // The memo belongs to the contract and not to the lend row, so the checks below read it from
    // fa_contract.
    w->m_memo->setPlainText(memo);
    ASSERT_TRUE(w->btn_save->isEnabled());
    // Reserve: yes; save the changes: no. Nothing is written and the lend is not reserved.
    dialogs.clear();
    dialogs.answerNext(mrYes);
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w->btn_reserve, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
    // The text is fetched by its number, so the case checks which question was asked and does not
    // depend on its wording.
    EXPECT_EQ(dialogs.messages().at(1), GetLangText(1000690, QString()));
    EXPECT_EQ(lendValue(35916, "lend_state_id"), QStringLiteral("1"));
    // A memo not yet written is null on the server; coalesce turns it into text for the
    // comparison.
    EXPECT_NE(serverValue(QStringLiteral("select coalesce(memo, '') from fa_contract where contract_id = 35916")), memo);
    // Saved when asked, the lend is reserved with the change.
    dialogs.clear();
    dialogs.answerNext(mrYes);
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btn_reserve, Qt::LeftButton);
    EXPECT_EQ(lendValue(35916, "lend_state_id"), QStringLiteral("2")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select memo from fa_contract where contract_id = 35916")), memo);
}

// Two reservations differ in who made them: 35904 belongs to user 1 and 35905 to user 2, as whom
// the case then logs in. With the right limited to one's own reservations, the first must stay
// reserved and the second goes back to state 1.
TEST_F(RentalLendTest, AnotherUsersReservationIsCancelledOnlyWithTheRight)
{
    const QString group = QStringLiteral("2b7e1a40-0000-4000-8000-000000000002");
    // The rights are written before that user logs in, so the new session starts with them. Insert
    // or ignore passes over those the group has already.
    for (const char *right : {"rent_use", "rent_jour_edit", "rent_jour_reserve", "rent_jour_reserve_del_onlyown"})
        serverSql(QStringLiteral("insert or ignore into zsm_function_functiongroup values ('%1', '%2')")
                      .arg(group, QLatin1String(right)));
    seedLend(35904, 35102, 1, 2, 35102, 0, 24, 0, 1);
    seedLend(35905, 35102, 1, 2, 35101, 0, 24, 0, 2);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    ASSERT_TRUE(EnsureFaDataMod());
    auto other = openLend(35904);
    ASSERT_NE(other, nullptr);
    dialogs.clear();
    // No yes is queued for this click; the message is expected to be the refusal.
    QTest::mouseClick(other->btn_reserve, Qt::LeftButton);
    EXPECT_EQ(lendValue(35904, "lend_state_id"), QStringLiteral("2"));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    // The first window is closed before the second lend is opened, so that one lend is edited at a
    // time.
    other.reset();
    auto own = openLend(35905);
    ASSERT_NE(own, nullptr);
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(own->btn_reserve, Qt::LeftButton);
    EXPECT_EQ(lendValue(35905, "lend_state_id"), QStringLiteral("1")) << dialogs.messages().join(u'|').toStdString();
}

// The signature is checked in two places: the window disables the hand-over button when it loads
// an unsigned contract, and the server refuses the step itself. The case changes the contract's
// state in the table, 2 for unsigned and 3 for signed, to reach each of them separately, and then
// carries the hand-over through.
TEST_F(RentalLendTest, AContractLendIsHandedOverOnlyOnceTheContractIsSigned)
{
    seedLend(35906, 35101, 2, 3, 35101, 0, 24);
    auto w = openLend(35906);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->btn_out->isEnabled());
    w.reset();
    serverSql(QStringLiteral("update fa_contract set contract_state_id = 3 where contract_id = 35906"));
    // The state of the button comes from what was loaded, so the window is opened anew after the
    // contract was signed in the table.
    w = openLend(35906);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->btn_out->isEnabled());
    // The server refuses a hand-over of an unsigned contract whatever the window shows.
    serverSql(QStringLiteral("update fa_contract set contract_state_id = 2 where contract_id = 35906"));
    // The km is filled in so that a missing reading cannot be the reason for the refusal that
    // follows.
    w->ce_km_out->SetValue(28450);
    dialogs.clear();
    QTest::mouseClick(w->btn_out, Qt::LeftButton);
    EXPECT_EQ(lendValue(35906, "lend_state_id"), QStringLiteral("3"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("nincs aláírva")))
        << dialogs.messages().join(u'|').toStdString();
    // After the server's refusal the window must still hold state 3; moving on to 4 would show a
    // hand-over that did not happen.
    EXPECT_EQ(w->LendState(), 3);
    serverSql(QStringLiteral("update fa_contract set contract_state_id = 3 where contract_id = 35906"));
    // One lend window at a time, as the modal window allows: closing the first gives its
    // contract lock back, which the second then takes.
    w.reset();
    w = openLend(35906);
    ASSERT_NE(w, nullptr);
    dialogs.clear();
    w->ce_km_out->SetValue(28450);
    // After the hand-over the car's data are shown.
    choosertest::OnModal<QDialog> carInfo([](QDialog *d) {
        // The list is found by its object name. The second column holds the values, and the first
        // of the seven rows is the registration number.
        auto *list = d->findChild<QTreeWidget *>(QStringLiteral("list"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->topLevelItemCount(), 7);
        EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("BRL-201"));
        d->accept();
    });
    // The click runs until the car's dialog is closed, so the handler that answers it has to exist
    // beforehand.
    QTest::mouseClick(w->btn_out, Qt::LeftButton);
    EXPECT_TRUE(carInfo.answered());
    EXPECT_EQ(lendValue(35906, "lend_state_id"), QStringLiteral("4")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(lendValue(35906, "km_out"), QStringLiteral("28450"));
}

// Takes one lend through three tries at a return: a km reading below the one at the hand-over, a
// return that is too late, and one within the tolerance. The same window serves all three, so a
// refused try must leave it usable and the lend in state 4.
TEST_F(RentalLendTest, AReturnChecksTheKmAndAsksAboutALateReturn)
{
    seedLend(35907, 35102, 1, 4, 35101, 0, 24, 28450);
    auto w = openLend(35907);
    ASSERT_NE(w, nullptr);
    // 28000 is less than the 28450 noted when the car went out.
    w->ce_km_in->SetValue(28000);
    dialogs.clear();
    QTest::mouseClick(w->btn_in, Qt::LeftButton);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("nem lehet kissebb")));
    EXPECT_EQ(lendValue(35907, "lend_state_id"), QStringLiteral("4"));

    // Two hours late with a tolerance of 1 hour 30 minutes: the user is asked and stops.
    w->ce_km_in->SetValue(28700);
    // The lend is due at hour 24 and comes back at hour 26, so the first question has to name a
    // delay of 0 days, 2 hours and 0 minutes.
    SetWhen(base.addSecs(26 * 3600), w->de_date_in, w->dp_in_time);
    dialogs.clear();
    dialogs.answerNext(mrNo);
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w->btn_in, Qt::LeftButton);
    ASSERT_GE(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("0 nap 2 óra 0 perc")))
        << dialogs.messages().first().toStdString();
    EXPECT_EQ(lendValue(35907, "lend_state_id"), QStringLiteral("4"));

    // Within the tolerance it is taken back without a question.
    SetWhen(base.addSecs(25 * 3600 + 30 * 60), w->de_date_in, w->dp_in_time);
    dialogs.clear();
    // A successful return shows the car's data as the hand-over does, and the dialog has to be
    // closed for the click to finish.
    choosertest::OnModal<QDialog> carInfo([](QDialog *d) { d->accept(); });
    QTest::mouseClick(w->btn_in, Qt::LeftButton);
    EXPECT_TRUE(carInfo.answered());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(lendValue(35907, "lend_state_id"), QStringLiteral("5")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(lendValue(35907, "km_in"), QStringLiteral("28700"));
    EXPECT_EQ(w->LendState(), 5);
    EXPECT_TRUE(w->btn_in_del->isEnabled());
}

// Checks both ways a borrow type is found. One matching type is taken without asking; with several
// the chooser opens and the row it stands on is the result.
TEST_F(RentalLendTest, AServiceBorrowTypeIsTakenWithoutAWindow)
{
    TBorrowTypeChoice choice;
    ASSERT_TRUE(ChooseBorrowType(QStringLiteral("S"), choice));
    EXPECT_EQ(choice.id, 12001);
    EXPECT_EQ(choice.kind, QStringLiteral("S"));
    EXPECT_TRUE(choice.workOrderRequired);
    // Through the repair order's slot as well.
    EXPECT_EQ(TRepairOrderNeighbours::ChooseBorrowType(nullptr, QStringLiteral("S")), 12001);
    // Several types: the chooser shows, and the double-clicked row is taken.
    choosertest::OnModal<Tfa_choose_borrow_typ> pick([](Tfa_choose_borrow_typ *d) {
        ASSERT_GE(d->Rows(), 3);
        // Locate moves the dataset to the wanted row, and OK takes the current row.
        ASSERT_TRUE(d->q_borrow_type->Locate(QStringLiteral("BORROW_TYPE_ID"), 35101, {}));
        d->b_ok->click();
    });
    ASSERT_TRUE(ChooseBorrowType(QString(), choice));
    EXPECT_TRUE(pick.answered());
    // The same variable was filled by the service type before, so these checks also show that the
    // chooser overwrites both the id and the flag, which was true until now.
    EXPECT_EQ(choice.id, 35101);
    EXPECT_FALSE(choice.workOrderRequired);
}

// Opens the dialog twice: in view mode, where nothing can be edited or written, and for a new
// period, where a missing name holds the dialog open until it is filled in. The row written then
// has to make the car unavailable to a lend.
TEST_F(RentalLendTest, TheUnavailabilityDialogWritesANewPeriodAndOnlyShowsInViewMode)
{
    const QDate from = qiro::ClockToday().addDays(60), to = from.addDays(2);
    int id = 0;
    choosertest::OnModal<Tfa_no_disp_insupd> view([](Tfa_no_disp_insupd *d) {
        EXPECT_FALSE(d->panelEditbox->isEnabled());
        d->btn_Ok->click();
    });
    // OK was clicked in the view, yet the result is false, because nothing was changed. A caller
    // can take true as a sign that something was written.
    EXPECT_FALSE(EditAssetUnavailability(id, 35101, QStringLiteral("Megtekintés"), from, to, QString(), 2));
    EXPECT_TRUE(view.answered());
    choosertest::OnModal<Tfa_no_disp_insupd> empty([this](Tfa_no_disp_insupd *d) {
        // The name is marked as required before OK, and OK names it.
        const TZCustomRequiredField *name = GetRequiredField(d->e_description);
        EXPECT_TRUE(name && name->Required());
        d->btn_Ok->click();
        // An OK with a required field empty must not close the dialog, otherwise the steps after
        // it would act on a dialog already gone.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Kérem, töltse ki a kötelező mezőket!\nNév")});
        d->e_description->setText(QStringLiteral("Fényezés"));
        d->btn_Ok->click();
    });
    dialogs.clear();
    // The id goes in as 0 for a new period and comes back with the key of the written row, which
    // the query below needs.
    ASSERT_TRUE(EditAssetUnavailability(id, 35101, QString(), from, to, QStringLiteral("Karosszéria"), 0));
    EXPECT_TRUE(empty.answered());
    ASSERT_GT(id, 0);
    // The three values are joined into one text so that a single query compares them all. The date
    // is cut to its first ten characters, leaving the day without a time.
    EXPECT_EQ(serverValue(QStringLiteral("select name || '/' || asset_id || '/' || substr(date_from, 1, 10) from "
                                         "fa_asset_no_disposable where id = %1")
                              .arg(id)),
              QStringLiteral("Fényezés/35101/") + from.toString(QStringLiteral("yyyy-MM-dd")));
    // The asset is not free for a lend over that period.
    EXPECT_FALSE(FaDataMod()->IsAssetFree(0, 35101, QDateTime(from, QTime(9, 0)), QDateTime(to, QTime(9, 0)), 1));
    // Three days after the end of the period the same car is free again, so it is the new row that
    // blocks it and not something about the car itself.
    EXPECT_TRUE(FaDataMod()->IsAssetFree(0, 35101, QDateTime(to.addDays(3), QTime(9, 0)),
                                         QDateTime(to.addDays(4), QTime(9, 0)), 1));
}

// Bills one lend twice at the level of the data module. On the closed repair order 102 the lend
// still moves to state 8 but no job is added; on the open order 101 exactly one job appears and
// the lend is tied to that order.
TEST_F(RentalLendTest, BillingOnAClosedRepairOrderAddsNoJob)
{
    seedLend(35908, 12001, 1, 5, 35101, 0, 24);
    const QString jobs = QStringLiteral("select count(*) from job where wkf_id = %1");
    // The orders may hold jobs already, so both counts are taken before the billing and compared
    // with the counts after it.
    const QString before102 = serverValue(jobs.arg(102)), before101 = serverValue(jobs.arg(101));
    FaDataMod()->BillLendOnWorkform(35908, 102, 9);
    EXPECT_EQ(lendValue(35908, "lend_state_id"), QStringLiteral("8"));
    EXPECT_EQ(serverValue(jobs.arg(102)), before102);
    // The first billing left the lend in state 8. It is put back to returned so that the second
    // starts from the same state as the first.
    serverSql(QStringLiteral("update fa_lend set lend_state_id = 5 where lend_id = 35908"));
    FaDataMod()->BillLendOnWorkform(35908, 101, 2);
    EXPECT_EQ(serverValue(jobs.arg(101)).toInt(), before101.toInt() + 1);
    EXPECT_EQ(lendValue(35908, "wkf_id"), QStringLiteral("101"));
}

// "Munkalapon számláz" on the lend window: a closed repair order refuses it and leaves the
// lend as it was; an open one takes the lend's job and the window closes.
TEST_F(RentalLendTest, BillingOnTheRepairOrderFromTheWindowNeedsAnOpenOne)
{
    const QString jobs = QStringLiteral("select count(*) from job where wkf_id = %1");
    struct Case
    {
        int lendId, workOrder;
        // Order 102 is the closed one and 101 the open one; each gets a lend of its own, so the
        // result of the first cannot influence the second.
        bool billed;
    } cases[] = {{35921, 102, false}, {35922, 101, true}};
    for (const Case &c : cases) {
        seedLend(c.lendId, 12001, 1, 5, 35101, 0, 24);
        // seedLend has no parameter for a repair order, so it is written before the window loads
        // the lend.
        serverSql(QStringLiteral("update fa_lend set wkf_id = %1 where lend_id = %2")
                      .arg(c.workOrder)
                      .arg(c.lendId));
        const int before = serverValue(jobs.arg(c.workOrder)).toInt();
        auto w = openLend(c.lendId);
        ASSERT_NE(w, nullptr);
        // The button is offered for the closed order too. The refusal comes from the click and not
        // from a disabled button.
        ASSERT_TRUE(w->btn_serpay->isEnabled()) << c.lendId;
        dialogs.clear();
        QTest::mouseClick(w->btn_serpay, Qt::LeftButton);
        EXPECT_EQ(lendValue(c.lendId, "lend_state_id"), c.billed ? QStringLiteral("8") : QStringLiteral("5"));
        EXPECT_EQ(serverValue(jobs.arg(c.workOrder)).toInt(), before + (c.billed ? 1 : 0)) << c.lendId;
        // A billed lend closes its window, but the pointer still owns it, so its state can be read
        // after that. Changed() lets whoever opened the window know that the lend is different
        // now.
        EXPECT_EQ(w->isVisible(), !c.billed) << c.lendId;
        EXPECT_EQ(w->Changed(), c.billed) << c.lendId;
        EXPECT_EQ(dialogs.messages(),
                  c.billed
                      ? QStringList()
                      : QStringList{QStringLiteral("Csak nyitott munkalapon lehet kölcsönzést kiszámlázni.")})
            << c.lendId;
    }
}

// The requested deposit is typed for a saved lend until the lend is billed.
TEST_F(RentalLendTest, ADepositIsAskedForASavedLendUntilItIsBilled)
{
    // An edit can be closed to typing in three ways: by the SoftDisabled property, by being
    // read-only, or by being really disabled. The case cares whether the user can type, not how it
    // is prevented, so one of them is enough.
    const auto soft = [](QWidget *w) {
        auto *line = qobject_cast<QLineEdit *>(w);
        return w->property("SoftDisabled").toBool() || (line && line->isReadOnly()) || !w->isEnabled();
    };
    // A lend that was not saved yet has no row to which a deposit could belong, so the field is
    // closed.
    auto fresh = openNew(0, 24);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(soft(fresh->ce_deposit));
    // Handed over and returned lends, states 4 and 5, take a deposit; in states 6 and 9 the field
    // is closed.
    struct Case
    {
        int lendId, lendState;
        bool typed;
    } cases[] = {{35933, 4, true}, {35934, 5, true}, {35935, 6, false}, {35936, 9, false}};
    for (const Case &c : cases) {
        seedLend(c.lendId, 35102, 1, c.lendState, 35101, 0, 24, 28450);
        auto w = openLend(c.lendId);
        ASSERT_NE(w, nullptr) << c.lendId;
        EXPECT_EQ(soft(w->ce_deposit), !c.typed) << c.lendId;
        EXPECT_FALSE(w->btn_new_advance->isEnabled()) << c.lendId;
    }
}

// "Számlázás" on the lend window: a lend whose borrow type goes with a repair order is not
// billed without one; a lend with unsaved changes is saved before its bill is made.
TEST_F(RentalLendTest, BillingAsksForTheRepairOrderAndSavesTheLendFirst)
{
    // Type 12001 goes with a repair order and the seeded lend has none, so its billing must stop
    // with a message. Type 35102 needs none, so its billing window opens.
    struct Case
    {
        int lendId, borrowType;
        bool billingOpens;
        QString message;
    } cases[] = {{35931, 12001, false, QStringLiteral("A munkalap nincs megadva!")},
                 {35932, 35102, true, QString()}};
    for (const Case &c : cases) {
        seedLend(c.lendId, c.borrowType, 1, 5, 35101, 0, 24);
        auto w = openLend(c.lendId);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->btn_billing->isEnabled()) << c.lendId;
        const QString memo = QStringLiteral("Számlázás előtt írt megjegyzés %1").arg(c.lendId);
        // The memo makes the lend unsaved, and its text carries the lend's id so that one case
        // cannot be mistaken for the other.
        w->m_memo->setPlainText(memo);
        ASSERT_TRUE(w->btn_save->isEnabled()) << c.lendId;
        bool opened = false;
        QString memoOnServer;
        // The answerer runs while the modal window is open. Reading the memo from the server at
        // that moment proves that the save came before the billing window; a read after the click
        // could not tell the order.
        auto *answer = new qiro::test::ModalAnswerer([&](QWidget *modal) {
            opened = qobject_cast<Tfa_billing *>(modal) != nullptr;
            memoOnServer = serverValue(
                QStringLiteral("select memo from fa_contract where contract_id = %1").arg(c.lendId));
            modal->close();
        });
        dialogs.clear();
        QTest::mouseClick(w->btn_billing, Qt::LeftButton);
        // The wait applies when a window is due. In the refused case nothing opens, and waiting
        // would just run into the time limit.
        if (c.billingOpens) {
            QIRO_WAIT_TRUE(answer->answered(), 15000);
        }
        // The answerer is removed before the checks, so that it cannot close a modal window of the
        // next round.
        delete answer;
        EXPECT_EQ(opened, c.billingOpens) << c.lendId;
        EXPECT_EQ(dialogs.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.lendId;
        if (c.billingOpens) {
            EXPECT_EQ(memoOnServer, memo);
            EXPECT_FALSE(w->btn_save->isEnabled());
        } else {
            // The refusal puts the cursor into the field that is missing.
            EXPECT_EQ(w->focusWidget(), w->cmbe_wkf);
            // The refusal comes before the saving, so the memo must not have reached the server.
            EXPECT_NE(
                serverValue(
                    QStringLiteral("select memo from fa_contract where contract_id = %1").arg(c.lendId)),
                memo);
        }
    }
}

} // namespace

namespace {

// The missing repair order is a question here and not a refusal. Cancel leaves the lend unsaved
// with an id of 0; yes saves it from the same window, so the cancelled try must not have spoiled
// what was entered.
TEST_F(RentalLendTest, AServiceLendWithoutARepairOrderIsSavedOnlyWhenTheUserGoesOn)
{
    TLendRequest r;
    r.borrowTypeId = 12001;
    r.kind = QStringLiteral("S");
    r.workOrderRequired = true;
    r.customerId = 101;
    r.start = base;
    r.end = base.addSecs(5 * 3600);
    auto w = open(r);
    ASSERT_NE(w, nullptr);
    // A service lend starts in the service asset group.
    EXPECT_EQ(w->cbe_asset_group->KeyValue().toInt(), 35101);
    EXPECT_EQ(w->cbe_real_asset_group->KeyValue().toInt(), 35101);
    w->btn_save->setEnabled(true);
    dialogs.clear();
    dialogs.answerNext(mrCancel);
    QTest::mouseClick(w->btn_save, Qt::LeftButton);
    EXPECT_EQ(w->LendId(), 0);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("munkalap")));
    dialogs.clear();
    dialogs.answerNext(mrYes);
    // The button is enabled by hand before both clicks, so the outcome depends on the answer and
    // not on whether the window sees a change.
    w->btn_save->setEnabled(true);
    QTest::mouseClick(w->btn_save, Qt::LeftButton);
    EXPECT_GT(w->LendId(), 0) << dialogs.messages().join(u'|').toStdString();
}

} // namespace

namespace {

TEST_F(RentalLendTest, AForeignCurrencyConvertsTheFeeAndEveryItemOnce)
{
    seedLend(35909, 35102, 1, 1, 35101, 0, 24);
    // The rate is dated today and has 400 in all its columns, so the result does not depend on
    // which of them the window uses.
    serverSql(QStringLiteral("insert into rate (rate_id, currency_id, curr_date, rate, sell_rate, buy_rate, "
                             "central_price, acount_price, vat_price) values (35901, 2, trunc(sysdate), 400, 400, 400, "
                             "400, 400, 400)"));
    // The two items add up to 4800 in value, 4800 in price and 1296 in tax. Divided by 400 these
    // are 12, 12 and 3.24, the text compared below.
    serverSql(QStringLiteral("insert into fa_lend_item (lend_item_id, lend_id, value, price, tax_value) values "
                             "(35901, 35909, 4000, 4000, 1080), (35902, 35909, 800, 800, 216)"));
    auto w = openLend(35909);
    ASSERT_NE(w, nullptr);
    // With the price list off the fee is the typed one, and the change of currency converts that
    // instead of looking up a price.
    w->chk_No_PriceList->setChecked(true);
    w->ce_price->SetValue(12000);
    // The items are converted on the server as soon as the currency changes: the query below finds
    // the new sums although nothing was saved in the window.
    w->cdb_currency->SetKeyValue(2);
    EXPECT_DOUBLE_EQ(w->ne_rate->Value(), 400);
    EXPECT_DOUBLE_EQ(w->ce_price->Value(), 30);
    EXPECT_EQ(serverValue(QStringLiteral("select sum(value) || '/' || sum(price) || '/' || sum(tax_value) from "
                                         "fa_lend_item where lend_id = 35909")),
              QStringLiteral("12/12/3.24"));
    // Back to forint: multiplied by the rate once.
    w->cdb_currency->SetKeyValue(1);
    EXPECT_DOUBLE_EQ(w->ce_price->Value(), 12000);
    EXPECT_EQ(serverValue(QStringLiteral("select sum(value) from fa_lend_item where lend_id = 35909")),
              QStringLiteral("4800"));
}

} // namespace

namespace {

// The fee reads with the decimals of the lend's currency: 250.5 euros as "250,50", and
// back in forints in the home currency's format again.
TEST_F(RentalLendTest, TheFeeShowsTheDecimalsOfTheLendsCurrency)
{
    seedLend(35910, 35102, 1, 1, 35101, 0, 24);
    serverSql(QStringLiteral("insert into rate (rate_id, currency_id, curr_date, rate, sell_rate, buy_rate, "
                             "central_price, acount_price, vat_price) values (35902, 2, trunc(sysdate), 400, 400, 400, "
                             "400, 400, 400)"));
    auto w = openLend(35910);
    ASSERT_NE(w, nullptr);
    w->chk_No_PriceList->setChecked(true);
    // 100200 is chosen because 100200 / 400 = 250.5 needs decimals, which a round result would not
    // show.
    w->ce_price->SetValue(100200);
    // The text in forints is taken before the switch and serves as the expected text afterwards,
    // so the home format is not written out in the case.
    const QString home = w->ce_price->DisplayText();
    w->cdb_currency->SetKeyValue(2);
    EXPECT_DOUBLE_EQ(w->ce_price->Value(), 250.5);
    EXPECT_EQ(w->ce_price->DisplayText(), QStringLiteral("250,50"));
    w->cdb_currency->SetKeyValue(1);
    EXPECT_DOUBLE_EQ(w->ce_price->Value(), 100200);
    EXPECT_EQ(w->ce_price->DisplayText(), home);
}

} // namespace

namespace {

// Checks both sides of one rule: a request on the closed order 102 ends with a message before a
// window is used, and one on the open order 101 opens, is given a valid period and is saved with
// the order's id.
TEST_F(RentalLendTest, ANewLendIsRefusedOnAClosedRepairOrder)
{
    // Repair order 102 of the demo is closed (state 9); 101 is open.
    TFixedAssetLend closed;
    closed.borrowTypeId = 12001;
    closed.payerId = 101;
    closed.workOrderId = 102;
    closed.status = 9;
    dialogs.clear();
    // The closed state is passed in with the request as status 9. The call has to return false,
    // since no lend came of it.
    EXPECT_FALSE(TRepairOrderNeighbours::EditFixedAssetLend(closed));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("nyitott munkalapon")));

    TLendRequest open101;
    open101.mode = 0;
    open101.borrowTypeId = 12001;
    open101.kind = QStringLiteral("S");
    open101.workOrderRequired = true;
    open101.customerId = 101;
    open101.workOrderId = 101;
    open101.workOrderState = 2;
    auto w = open(open101);
    ASSERT_NE(w, nullptr);
    // From a repair order the lend starts now and ends six hours later on the same day's clock.
    const QTime start = w->dp_start_time->time();
    // Seconds are dropped from the start, and the addition wraps at midnight: a start at 20:15
    // gives an end at 02:15.
    EXPECT_EQ(w->dp_end_time->time(), QTime(start.hour(), start.minute()).addSecs(6 * 3600));
    EXPECT_FALSE(w->cmbe_wkf->text().isEmpty());
    // Late in the day those six hours end before the start on the same day; the case saves a
    // lend to the next day whatever the time.
    const QDateTime until(qiro::ToQDate(w->de_start_date->Date()).addDays(1), start);
    SetWhen(until, w->de_end_date, w->dp_end_time);
    // The expected return moves together with the end, so that it does not stay behind on the
    // first day.
    SetWhen(until, w->de_expected_date, w->dp_expected_time);
    dialogs.clear();
    w->btn_save->setEnabled(true);
    QTest::mouseClick(w->btn_save, Qt::LeftButton);
    ASSERT_GT(w->LendId(), 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(lendValue(w->LendId(), "wkf_id"), QStringLiteral("101"));
}

} // namespace

namespace {

// One name with no value to go with it must throw instead of showing a list with a gap. It needs
// neither a session nor a server, so it runs without the fixture.
TEST(NameValueDialog, ColumnsOfUnequalLengthAreRefused)
{
    EXPECT_THROW(ShowNameValueDialog(QStringLiteral("x"), {QStringLiteral("a")}, {}, 100, 100, 2), Exception);
}

} // namespace

namespace {

// Goes the way the repair order goes: the request carries payer, contact and order, and the lend
// window opens modally inside the call. Everything the user would do therefore has to happen in
// the handler, including the closing.
TEST_F(RentalLendTest, TheRepairOrdersReplacementCarOpensTheLendWindow)
{
    TFixedAssetLend request;
    request.borrowTypeId = 12001;
    request.payerId = dunakanyarId().toInt();
    request.contactCustomerId = 101;
    request.workOrderId = 101;
    request.status = 2;
    int saved = 0;
    choosertest::OnModal<TFA_lend_frm> lend([&saved](TFA_lend_frm *w) {
        // A firm pays; the contact person drives.
        EXPECT_TRUE(w->cbe_customer->text().contains(QStringLiteral("Dunakanyar")));
        EXPECT_TRUE(w->cbe_driver->text().contains(QStringLiteral("Kovács Péter")));
        // The lend starts now, so noon of the next day lies after the start at whatever hour the
        // test runs.
        const QDateTime until(qiro::ToQDate(w->de_start_date->Date()).addDays(1), QTime(12, 0));
        SetWhen(until, w->de_end_date, w->dp_end_time);
        SetWhen(until, w->de_expected_date, w->dp_expected_time);
        w->ChangeAsset(35101);
        w->btn_save->setEnabled(true);
        QTest::mouseClick(w->btn_save, Qt::LeftButton);
        // The id is noted before the close, while the window still belongs to the running call.
        // The checks after it need the id to find the row.
        saved = w->LendId();
        QTest::mouseClick(w->btn_close, Qt::LeftButton);
    });
    // The result is true because a lend was saved before the window was closed.
    EXPECT_TRUE(TRepairOrderNeighbours::EditFixedAssetLend(request));
    EXPECT_TRUE(lend.answered());
    ASSERT_GT(saved, 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(lendValue(saved, "wkf_id"), QStringLiteral("101"));
    EXPECT_EQ(lendValue(saved, "driver_id"), QStringLiteral("101"));
    EXPECT_EQ(lendValue(saved, "fa_asset_id"), QStringLiteral("35101"));
}

} // namespace

namespace {

// Two signed contracts differ in their lend: 35910 is reserved, 35911 is out with the car.
// Cancelling the first sets the contract to state 5 and frees the car by taking the lend back to
// 1; the second must throw and leave its contract in state 3.
TEST_F(RentalLendTest, AContractIsCancelledOnlyBeforeAHandOver)
{
    seedLend(35910, 35101, 3, 2, 35102, 0, 24);
    seedLend(35911, 35101, 3, 4, 35101, 0, 24, 28450);
    FaDataMod()->StornoContract(35910);
    EXPECT_EQ(serverValue(QStringLiteral("select contract_state_id from fa_contract where contract_id = 35910")),
              QStringLiteral("5"));
    EXPECT_EQ(lendValue(35910, "lend_state_id"), QStringLiteral("1"));
    EXPECT_THROW(FaDataMod()->StornoContract(35911), EZClientDBError);
    EXPECT_EQ(serverValue(QStringLiteral("select contract_state_id from fa_contract where contract_id = 35911")),
              QStringLiteral("3"));
}

// Puts one input of each sort into a container and clears it. The text edit inside the group box
// shows that the clearing goes down into nested widgets and not just over the direct children.
TEST(RentalControls, ClearingEmptiesTheInputsAndKeepsTheTaggedOnes)
{
    QWidget container;
    auto *group = new QGroupBox(&container);
    auto *line = new QLineEdit(QStringLiteral("szöveg"), group);
    auto *kept = new QLineEdit(QStringLiteral("marad"), &container);
    // A Tag of -1 exempts an input from the clearing, so this one keeps its text.
    kept->setProperty("Tag", -1);
    auto *number = new TZCurrencyEdit(&container);
    number->SetValue(12.5);
    auto *box = new QCheckBox(&container);
    box->setChecked(true);
    TFaDataMod::ClearControls(&container);
    EXPECT_TRUE(line->text().isEmpty());
    EXPECT_EQ(kept->text(), QStringLiteral("marad"));
    EXPECT_EQ(number->Value(), 0);
    EXPECT_FALSE(box->isChecked());
}

} // namespace

namespace {

// The button warns of text in either of two memos, m_contract and m_memo. The case fills the
// first, empties it, and then fills the second, so each of them is seen to turn the button red on
// its own.
TEST_F(RentalLendTest, TheMemoButtonIsRedWhileAMemoHoldsText)
{
    seedLend(35918, 35102, 1, 1, 35101, 580, 600);
    auto w = openLend(35918);
    ASSERT_NE(w, nullptr);
    const auto red = [&w] {
        // A style may set the palette only when the widget is polished. Polishing first keeps the
        // colour read below from being the one before the style was applied.
        w->btn_memo->ensurePolished();
        return w->btn_memo->palette().color(QPalette::ButtonText) == QColor(Qt::red);
    };
    EXPECT_FALSE(red());
    QTest::keyClicks(w->m_contract, QStringLiteral("Gyerekules kell"));
    EXPECT_TRUE(red());
    w->m_contract->clear();
    EXPECT_FALSE(red());
    w->m_memo->setPlainText(QStringLiteral("Tele tankkal"));
    EXPECT_TRUE(red());
}

TEST_F(RentalLendTest, AContractedLendsCarChangesOnlyTheIssuedGroup)
{
    // Contracted and waiting for its hand-over: the car may change, the contracted group not.
    seedLend(35917, 35102, 1, 3, 35101, 540, 560);
    auto w = openLend(35917);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->cbe_asset_group->KeyValue().toInt(), 35101);
    dialogs.clear();
    dialogs.answerNext(mrOk);
    // This yes is kept ready although it must not be used. If the window wrongly asked about the
    // contracted group, the yes would change that group and the last check would fail along with
    // the message count.
    dialogs.answerNext(mrYes);
    w->ChangeAsset(35102);
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    // The lend was seeded with group 35101 in both fields, so 35102 here shows that just the
    // issued group followed the car.
    EXPECT_EQ(w->cbe_real_asset_group->KeyValue().toInt(), 35102);
    EXPECT_EQ(w->cbe_asset_group->KeyValue().toInt(), 35101);
}

// Two groups are kept: the contracted one, by which the lend is priced, and the real one of the
// car handed out. Changing to a car of another group announces the change of the real group and
// then asks whether the contracted one should follow; the case answers no first and yes second.
TEST_F(RentalLendTest, AnAssetOfAnotherGroupMovesTheRealGroupAndAsksForTheContractedOne)
{
    // A firm does not become the driver.
    auto w = openNew(0, 24, 2);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->cbe_driver->text().isEmpty());
    w->cbe_asset_group->SetKeyValue(35101);
    // Choosing the contracted group fills the real one too, as long as no car says otherwise.
    EXPECT_EQ(w->cbe_real_asset_group->KeyValue().toInt(), 35101);
    dialogs.clear();
    dialogs.answerNext(mrOk);
    dialogs.answerNext(mrNo);
    w->ChangeAsset(35102);
    ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("eszközcsoport megváltozik")));
    EXPECT_EQ(w->cbe_real_asset_group->KeyValue().toInt(), 35102);
    EXPECT_EQ(w->cbe_asset_group->KeyValue().toInt(), 35101);
    // Yes takes the asset's group as the contracted one too, and prices by it.
    w->ChangeAsset(35101);
    w->cbe_real_asset_group->SetKeyValue(35101);
    w->ChangeAsset(0);
    dialogs.clear();
    dialogs.answerNext(mrOk);
    dialogs.answerNext(mrYes);
    w->ChangeAsset(35102);
    EXPECT_EQ(w->cbe_asset_group->KeyValue().toInt(), 35102) << dialogs.messages().join(u'|').toStdString();
    // The price now comes from the interval of the other group, at 16000 a day instead of 12000.
    EXPECT_EQ(w->lcb_price_type->KeyValue().toInt(), 35104);
    EXPECT_EQ(int(w->ce_price->Value()), 16000);
}

// Covers the three ways the asset field changes: a car taken from the register, a typed name that
// undoes the choice, and a look-up that ends without a choice. The key, the registration number
// and the real group must follow the text in all of them.
TEST_F(RentalLendTest, TheAssetIsChosenFromTheAssetRegisterOfTheRealGroupAndPeriod)
{
    auto w = openNew(0, 48);
    ASSERT_NE(w, nullptr);
    // The second half depends on keyboard focus entering and leaving the fields, which needs an
    // active window.
    ASSERT_TRUE(qiro::test::showAndActivate(w.get()));
    w->cbe_asset_group->SetKeyValue(35101);
    QStringList listed;
    choosertest::OnModal<Tfa_asset> chooser([&listed](Tfa_asset *a) {
        // Opened searched: the lend's real group, free over its period.
        for (int r = 0; r < a->q_asset->RecordCount(); ++r)
            listed << a->q_asset->ValueAt(r, a->q_asset->FieldByName(QStringLiteral("ASSET_ID"))).toString();
        EXPECT_TRUE(a->btn_ok->isVisible());
        ASSERT_TRUE(a->q_asset->Locate(QStringLiteral("ASSET_ID"), 35101, {}));
        QTest::mouseClick(a->btn_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w->cbe_asset->Button(), Qt::LeftButton);
    ASSERT_TRUE(chooser.answered());
    EXPECT_TRUE(listed.contains(QStringLiteral("35101"))) << listed.join(u',').toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("35102"))) << listed.join(u',').toStdString();
    EXPECT_EQ(w->AssetKey(), 35101);
    EXPECT_EQ(w->cbe_asset->text(), QStringLiteral("Ford Fiesta Titanium BRL-201"));
    EXPECT_EQ(w->e_regnum->text(), QStringLiteral("BRL-201"));
    EXPECT_TRUE(w->btn_save->isEnabled());

    // A typed name drops the asset and the real group; leaving the edit looks the name up,
    // and nothing chosen leaves no name behind.
    ASSERT_TRUE(qiro::test::showAndActivate(w.get()));
    w->cbe_asset->setFocus();
    QIRO_WAIT_TRUE(w->cbe_asset->hasFocus(), 5000);
    // The cursor goes to the end so that the typed letter is appended; the criterion compared
    // later ends in that X.
    QTest::keyClick(w->cbe_asset, Qt::Key_End);
    QTest::keyClicks(w->cbe_asset, QStringLiteral("X"));
    // The key is dropped with the first typed letter, before the field is left, so a changed name
    // can never stand beside the key of the former car.
    EXPECT_EQ(w->AssetKey(), 0);
    EXPECT_EQ(w->cbe_real_asset_group->KeyValue().toInt(), 0);
    EXPECT_TRUE(w->e_regnum->isHidden());
    QString criterion;
    choosertest::OnModal<Tfa_asset> cancelled([&criterion](Tfa_asset *a) {
        criterion = a->e_s_name->text();
        QTest::mouseClick(a->btn_exit, Qt::LeftButton);
    });
    // Moving the focus away is what starts the look-up. It is waited for, since the register need
    // not open within this call.
    w->cmbe_wkf->setFocus();
    QIRO_WAIT_TRUE(cancelled.answered(), 5000);
    EXPECT_EQ(criterion, QStringLiteral("Ford Fiesta Titanium BRL-201X"));
    EXPECT_EQ(w->AssetKey(), 0);
    EXPECT_TRUE(w->cbe_asset->text().isEmpty());
}

// Leaving the field with a typed number looks it up, but leaving it by clicking Close must not, or
// a chooser would pop up over a window the user wants gone.
TEST_F(RentalLendTest, ARepairOrderTypedIsLookedUpOnLeavingButNotOnTheWayToClose)
{
    QStringList asked;
    // The chooser is replaced by a function that notes the number and returns 0 for nothing
    // chosen. The slot is shared by the whole program, so the guard puts the former one back even
    // when a failed ASSERT leaves the case early.
    auto &slot = TNeighbourServices::ChooseRepairOrderSlot();
    const auto kept = slot;
    slot = [&asked](TRepairOrderChoice &choice) {
        asked << choice.repairOrderNumber;
        return 0;
    };
    const auto restore = qScopeGuard([&] { slot = kept; });
    auto w = openNew(0, 24);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(qiro::test::showAndActivate(w.get()));
    w->cmbe_wkf->setFocus();
    QIRO_WAIT_TRUE(w->cmbe_wkf->hasFocus(), 5000);
    QTest::keyClicks(w->cmbe_wkf, QStringLiteral("MV-12"));
    w->e_approval->setFocus();
    QIRO_WAIT_TRUE(w->e_approval->hasFocus(), 5000);
    EXPECT_EQ(asked, QStringList{QStringLiteral("MV-12")});
    // Typed again and left for Close: the window closes without the look-up.
    w->cmbe_wkf->setFocus();
    QIRO_WAIT_TRUE(w->cmbe_wkf->hasFocus(), 5000);
    QTest::keyClicks(w->cmbe_wkf, QStringLiteral("3"));
    QTest::mouseClick(w->btn_close, Qt::LeftButton);
    EXPECT_EQ(asked.size(), 1) << asked.join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible());
}

// With the price list off the fee is days times the typed price: 4 * 9000 = 36000 net and 36000 *
// 1.27 = 45720 gross. The days are typed as well and stand although the period is 24 hours long.
TEST_F(RentalLendTest, AManualPriceFollowsTheDaysWithoutThePriceList)
{
    auto w = openNew(0, 24);
    ASSERT_NE(w, nullptr);
    w->cbe_asset_group->SetKeyValue(35101);
    QTest::mouseClick(w->chk_No_PriceList, Qt::LeftButton);
    ASSERT_TRUE(w->chk_No_PriceList->isChecked());
    EXPECT_EQ(w->lcb_price_list->KeyValue().toInt(), 0);
    w->ce_price->SetValue(9000);
    w->ce_days->SetValue(4);
    EXPECT_EQ(int(w->ce_counted_n->Value()), 36000);
    EXPECT_EQ(int(w->ce_counted_b->Value()), 45720);
    // No interval may be chosen on the way, as its price would take the place of the typed one.
    EXPECT_EQ(w->lcb_price_type->KeyValue().toInt(), 0);
}

} // namespace

namespace {

// The project field shows the project's name while the lend stores its key. Delete must empty
// both, and the change must count as one to be saved.
TEST_F(RentalLendTest, TheDeleteKeyTakesTheProjectOffTheLend)
{
    seedLend(35912, 35102, 1, 1, 35101, 0, 24);
    serverSql(QStringLiteral("update fa_lend set projectguid = 'PRJ-FLOTTA-2024' where lend_id = 35912"));
    auto w = openLend(35912);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->e_project->text(), QStringLiteral("Flotta karbantartás 2024"));
    w->e_project->setFocus();
    QTest::keyClick(w->e_project, Qt::Key_Delete);
    EXPECT_TRUE(w->e_project->text().isEmpty());
    ASSERT_TRUE(w->btn_save->isEnabled());
    QTest::mouseClick(w->btn_save, Qt::LeftButton);
    // An emptied project is stored as null; coalesce turns that into a dash, which cannot be
    // confused with a key left in place.
    EXPECT_EQ(lendValue(35912, "coalesce(projectguid, '-')"), QStringLiteral("-"))
        << dialogs.messages().join(u'|').toStdString();
}

} // namespace

namespace {

// Starts from a returned contract lend and walks it back: undoing the return gives state 4, and
// undoing the hand-over gives 3. The state is read from the server after both steps.
TEST_F(RentalLendTest, AContractLendShowsItsLendNumberAndAReturnedOneCanBeReopened)
{
    seedLend(35913, 35101, 3, 5, 35101, 0, 24, 28450);
    // With a lend number of its own the window shows that one. The lend of the first case has none
    // and shows the contract's number instead.
    serverSql(QStringLiteral("update fa_lend set lend_number = 'TESZT-35913/1', km_in = 28700, in_date = '%1' "
                             "where lend_id = 35913")
                  .arg(Stamp(base.addSecs(24 * 3600))));
    auto w = openLend(35913);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->l_contractnumber->text(), QStringLiteral("TESZT-35913/1"));
    EXPECT_EQ(w->l_statusvalue->text(), QStringLiteral("Visszavéve"));
    EXPECT_TRUE(w->btn_in_del->isEnabled());
    EXPECT_FALSE(w->btn_in->isEnabled());
    // The customer of a contract lend is the contract's.
    EXPECT_TRUE(w->cbe_customer->property("SoftDisabled").toBool() || !w->cbe_customer->isEnabled());
    QTest::mouseClick(w->btn_in_del, Qt::LeftButton);
    EXPECT_EQ(lendValue(35913, "lend_state_id"), QStringLiteral("4")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w->LendState(), 4);
    // Undoing the hand-over of a contract lend brings it back to "contracted".
    QTest::mouseClick(w->btn_out_del, Qt::LeftButton);
    EXPECT_EQ(lendValue(35913, "lend_state_id"), QStringLiteral("3")) << dialogs.messages().join(u'|').toStdString();
}

} // namespace

namespace {

// Five hours are one day begun, which fits both the interval of 1 to 3 days and the new one of 1
// to 5. With two candidates the price stays empty, and the save has to ask for it.
TEST_F(RentalLendTest, ALendWithoutItsPriceOrAssetIsNotSavedOrReserved)
{
    // A second interval over the same days: nothing is chosen for the user.
    serverSql(QStringLiteral("insert into fa_price_type (price_type_id, price_unit_id, period_from, period_to, "
                             "deleted) values (35901, 1, 1, 5, null)"));
    serverSql(QStringLiteral("insert into fa_price values (35901, 35101, 35901, null)"));
    // The new interval gets a complete price of its own, so it is a real rival to the first and
    // not one that could be passed over for lack of a price.
    serverSql(QStringLiteral("insert into fa_price_value values (35901, 35901, 35101, 11000, 150, 50, 2000, null)"));
    auto w = openNew(0, 5);
    ASSERT_NE(w, nullptr);
    w->cbe_asset_group->SetKeyValue(35101);
    EXPECT_EQ(w->lcb_price_type->KeyValue().toInt(), 0);
    dialogs.clear();
    QTest::mouseClick(w->btn_save, Qt::LeftButton);
    EXPECT_EQ(w->LendId(), 0);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Adja meg az árat!"));
    // Reserving without an asset names the asset.
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btn_reserve, Qt::LeftButton);
    // The first message is the question whether to reserve, the second the refusal. The price is
    // still missing too, so the asset is checked before it here.
    ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages().at(1), QStringLiteral("Adja meg az eszközt!"));
    EXPECT_EQ(w->LendId(), 0);
}

} // namespace

namespace {

// The lend window locks the contract it edits. A second client takes that lock first, under
// another user, and the window must refuse to open until it is released.
TEST_F(RentalLendTest, ALendWhoseContractAnotherUserEditsDoesNotOpen)
{
    seedLend(35914, 35102, 1, 1, 35101, 0, 24);
    qiro::test::RpcTestClient other(server.port());
    ASSERT_TRUE(other.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    const QJsonObject locked = other.call(QStringLiteral("ClientSupportInterface.lock_record"),
                                          {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("FA_CONTRACT")},
                                                       {QStringLiteral("record_id"), QStringLiteral("35914")},
                                                       {QStringLiteral("info"), QStringLiteral("TESZT-35914")}}});
    // A return code of 0 means the lock was given. Without this check the case could pass or fail
    // for want of a lock and not because of the window.
    ASSERT_EQ(locked.value(QStringLiteral("result")).toObject().value(QStringLiteral("oRET_CODE")).toInt(-1), 0);
    dialogs.clear();
    // A default answer is set instead of a queued one, so it holds for however many questions the
    // locked record raises. It is put back afterwards for the second opening.
    dialogs.setDefaultAnswer(mrNo);
    EXPECT_EQ(openLend(35914), nullptr);
    EXPECT_FALSE(dialogs.messages().isEmpty());
    dialogs.setDefaultAnswer(mrOk);
    // Once the other user lets it go, it opens.
    other.call(QStringLiteral("ClientSupportInterface.unlock_record"),
               {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("FA_CONTRACT")},
                            {QStringLiteral("record_id"), QStringLiteral("35914")}}});
    EXPECT_NE(openLend(35914), nullptr);
}

// Picks three days of one car in the calendar and checks what the lend takes over: the dates and
// the asset come from the selection, the times of day stay as they were.
TEST_F(RentalLendTest, TheCalendarButtonChoosesThePeriodAndTheAssetBeforeTheHandOver)
{
    auto w = openNew(0, 24);
    ASSERT_NE(w, nullptr);
    // The real group is set first because the calendar is expected to list the car of that group.
    w->cbe_real_asset_group->SetKeyValue(35101);
    const QDate first = base.date().addDays(2), last = base.date().addDays(4);
    bool chosen = false;
    choosertest::OnModal<Tfa_cal> calendar([&](Tfa_cal *cal) {
        int row = -1;
        for (int r = 0; r < cal->model->rowCount(); ++r)
            if (cal->model->Asset(r).value(QStringLiteral("ASSET_ID")).toInt() == 35101)
                row = r;
        ASSERT_GE(row, 0);
        QItemSelectionModel *sel = cal->grid->selectionModel();
        for (QDate day = first; day <= last; day = day.addDays(1))
            sel->select(cal->model->index(row, kCalAssetColumns + int(cal->model->Start().daysTo(day))),
                        QItemSelectionModel::Select);
        QTest::mouseClick(cal->btn_new_to_existing, Qt::LeftButton);
        // Set last, so it stays false when a check in the handler ends it early, and the case then
        // stops before comparing dates that were not chosen.
        chosen = true;
    });
    QTest::mouseClick(w->btn_calendar, Qt::LeftButton);
    ASSERT_TRUE(chosen) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(qiro::ToQDate(w->de_start_date->Date()), first);
    EXPECT_EQ(qiro::ToQDate(w->de_end_date->Date()), last);
    EXPECT_EQ(qiro::ToQDate(w->de_expected_date->Date()), last);
    // The times of day stay; the asset and its price follow the choice.
    EXPECT_EQ(w->dp_start_time->time(), QTime(10, 0));
    EXPECT_EQ(w->AssetKey(), 35101);
    // From 10:00 on the first day to 10:00 two days later three calendar days are begun.
    EXPECT_EQ(int(w->ce_days->Value()), 3);
    EXPECT_TRUE(w->btn_save->isEnabled());
}

} // namespace

namespace {

// "Storno" cancels a contract only while its lend is an unreserved bid; "Számlázás" is
// offered for a returned lend up to its billing (or from the reservation when the setting
// bills before the return), and for a lend billed already only while it holds an item that
// reached no invoice.
TEST_F(RentalLendTest, StornoAndBillingFollowTheLendState)
{
    // The rows are best read in pairs. State 2 has no billing in 35981 but has it in 35988 with
    // the setting on; state 9 has none in 35985 but has it in 35986 with an open item. A bid in
    // state 1 can be cancelled and not billed even with the setting on, as 35990 shows.
    struct Case
    {
        int lendId, lendState;
        bool beforeReturn, withItem, storno, billing;
    } cases[] = {
        {35980, 1, false, false, true, false}, {35981, 2, false, false, false, false},
        {35982, 4, false, false, false, false}, {35983, 5, false, false, false, true},
        {35984, 8, false, false, false, true}, {35985, 9, false, false, false, false},
        {35986, 9, false, true, false, true}, {35987, 11, false, false, false, true},
        {35988, 2, true, false, false, true}, {35989, 3, true, false, false, true},
        {35990, 1, true, false, true, false}, {35991, 9, true, false, false, false},
    };
    for (const Case &c : cases) {
        // The setting is removed at the start of each round and written again where the row asks
        // for it, so no round inherits it from the one before.
        serverSql(QStringLiteral("delete from system_params where code = 'rent_invoice_before_return'"));
        if (c.beforeReturn)
            serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, "
                                     "description) values (35980, 100, 'rent_invoice_before_return', 'F', 'y', "
                                     "'teszt')"));
        // Settings are read from a cache, so a change made in the table has no effect on the
        // window until the cache is loaded again.
        Tdata_mod::Instance()->ReloadSysParamCache();
        seedLend(c.lendId, 35102, 1, c.lendState, 35101, 0, 24, c.lendState >= 4 ? 28450 : 0);
        if (c.withItem)
            serverSql(QStringLiteral("insert into fa_lend_item (lend_item_id, lend_id, description, quantity, price, "
                                     "value, tax_value, tax_id) values (%1, %1, 'Takarítás', 1, 5000, 5000, 1350, 1)")
                          .arg(c.lendId));
        auto w = openLend(c.lendId);
        ASSERT_NE(w, nullptr) << c.lendId;
        EXPECT_EQ(w->btn_storno->isEnabled(), c.storno) << c.lendId;
        EXPECT_EQ(w->btn_billing->isEnabled(), c.billing) << c.lendId;
    }
    // The setting and the cache are both put back, since the cache belongs to a shared instance
    // and could carry the setting into a later case.
    serverSql(QStringLiteral("delete from system_params where code = 'rent_invoice_before_return'"));
    Tdata_mod::Instance()->ReloadSysParamCache();
}

} // namespace

namespace {

// A discount typed on the lend is the session's manual discount, written with the lend; taken
// back to 0 the lend carries no discount at all.
TEST_F(RentalLendTest, ADiscountTypedOnTheLendIsTheManualDiscount)
{
    // The former value is read before it is overwritten, and the guard writes it back however the
    // case ends. The null is turned into 0 because the value goes unquoted into that update.
    const QString former =
        serverValue(QStringLiteral("select nvl(num_value, 0) from system_params where code = 'hand_discount_id'"));
    const auto restore = qScopeGuard([this, former] {
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'hand_discount_id'").arg(former));
    });
    serverSql(QStringLiteral("update system_params set num_value = 35995 where code = 'hand_discount_id'"));
    // The login is repeated after the setting was changed, so that the session working here is one
    // that began with the new discount id.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(EnsureFaDataMod());
    seedLend(35995, 35102, 1, 1, 35101, 0, 24);
    struct Case
    {
        // Both rows run on the same open window: 10 writes the discount with id 35995, and 0 then
        // has to remove the id as well. An empty expected id stands for null on the server.
        const char *typed, *discount, *discountId;
    } cases[] = {{"10", "10", "35995"}, {"0", "0", ""}};
    auto w = openLend(35995);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(qiro::test::showAndActivate(w.get()));
    for (const Case &c : cases) {
        w->ce_discount_N->setFocus();
        // The old number is selected so that the typing replaces it; otherwise a 0 typed after the
        // first round would be added to the 10.
        w->ce_discount_N->selectAll();
        QTest::keyClicks(w->ce_discount_N, QString::fromLatin1(c.typed));
        ASSERT_TRUE(w->btn_save->isEnabled()) << c.typed;
        QTest::mouseClick(w->btn_save, Qt::LeftButton);
        // The button goes grey when the save is through, so the table is read after that and not
        // in the middle of it.
        QIRO_WAIT_TRUE(!w->btn_save->isEnabled(), 10000);
        EXPECT_EQ(lendValue(35995, "discount"), QString::fromLatin1(c.discount)) << c.typed;
        EXPECT_EQ(lendValue(35995, "discount_id"), QString::fromLatin1(c.discountId)) << c.typed;
    }
}

} // namespace

namespace {

// The export type chosen on a lend must fit the customer's tax data: a domestic customer is
// put back to a domestic bill with its VAT, a firm outside the EU keeps its export bill.
TEST_F(RentalLendTest, TheExportTypeMustFitTheCustomer)
{
    seedThirdCountryFirm();
    struct Case
    {
        // A type of 3 is chosen for both customers. For the domestic one it falls back to 1 with a
        // message and 36000 * 1.27 = 45720 gross; for the firm outside the EU it stays and the
        // gross equals the net of 36000.
        int customer, chosen, kept;
        bool refused;
        int countedGross;
    } cases[] = {{101, 3, 1, true, 45720}, {35996, 3, 3, false, 36000}};
    for (const Case &c : cases) {
        auto w = openNew(0, 48, c.customer);
        ASSERT_NE(w, nullptr);
        w->cbe_asset_group->SetKeyValue(35101);
        w->ChangeAsset(35101);
        // Messages from choosing the group and the car are dropped here, so the count below
        // belongs to the change of export type alone.
        dialogs.clear();
        w->export_type->SetKeyValue(c.chosen);
        EXPECT_EQ(w->export_type->KeyValue().toInt(), c.kept) << c.customer;
        EXPECT_EQ(dialogs.messages().size(), c.refused ? 1 : 0)
            << c.customer << dialogs.messages().join(u'|').toStdString();
        if (c.refused && !dialogs.messages().isEmpty()) {
            EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("Belföldi partnernek")))
                << dialogs.messages().first().toStdString();
        }
        EXPECT_EQ(int(w->ce_counted_b->Value()), c.countedGross) << c.customer;
    }
}

} // namespace

namespace {

// With manual prices the price list and the interval are out of use, and so are their captions.
TEST_F(RentalLendTest, ManualPricesDisableThePriceListAndItsCaptions)
{
    auto w = openNew(0, 48);
    ASSERT_NE(w, nullptr);
    // The captions are looked up by object name, so renaming them in the window makes the two
    // ASSERT lines fail.
    auto *listCaption = w->findChild<QLabel *>(QStringLiteral("l_price_list"));
    auto *intervalCaption = w->findChild<QLabel *>(QStringLiteral("l_price_type"));
    ASSERT_NE(listCaption, nullptr);
    ASSERT_NE(intervalCaption, nullptr);
    // The box starts unticked, so the first click turns manual prices on and the second turns them
    // off. The second round shows that the list and its captions come back.
    for (const bool manual : {true, false}) {
        QTest::mouseClick(w->chk_No_PriceList, Qt::LeftButton);
        ASSERT_EQ(w->chk_No_PriceList->isChecked(), manual);
        EXPECT_EQ(listCaption->isEnabled(), !manual) << manual;
        EXPECT_EQ(intervalCaption->isEnabled(), !manual) << manual;
        // The list is closed through the SoftDisabled property, unlike its caption, which is
        // really disabled, so the two are checked in different ways.
        EXPECT_EQ(w->lcb_price_list->property("SoftDisabled").toBool(), manual) << manual;
    }
}

} // namespace
