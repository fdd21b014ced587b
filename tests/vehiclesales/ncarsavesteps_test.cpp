// The deal card's save steps of single positions and its order modification: the own
// discount held to the user's limit and the prices written by the price procedure, leaving
// the reserved state asked and the reservation deleted, the fleet flag of an invoiced deal
// reckoning its cost cover again, a typed model year found or made, and "Rendelés
// módosítás" opening the order form with its price part by the deal's state; and on a new
// buyer the invoice rounding by its dealer links and the retail partner, and the fleet box.

#include "ncardealsuite.h"
#include "widgets/screenfit.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "crm/importerpdp.h"
#include "shell/runslot.h"
#include "documents/dot/dotdm.h"
#include "office/ovapi.h"
#include "vehicles/sales/vhcdialogs.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QLineEdit>
#include <QtTest/QTest>

#include <functional>

namespace {

using choosertest::OnModal;

// The fixture seeds its deals once for the whole suite, so a change saved by one case is what a
// later case finds. Deals 16114, 16118 and 16111 serve several cases. A case therefore either
// drops its edits when it closes the card, saves a field that the others do not check, or puts the
// old value back. A new case that needs an untouched deal should seed its own, as the used car and
// cancellation reason cases do.
class NcarSaveSteps : public ncartest::NcarDealSuite
{
protected:
    // GoogleTest calls only the SetUpTestSuite it finds by name in the fixture, and this one hides
    // the base class's. The base must therefore be called by hand, before the first insert.
    static void SetUpTestSuite()
    {
        NcarDealSuite::SetUpTestSuite();
        // Customer 16160 holds the reservation of deal 16112. The other two differ only in the
        // partner type link given to 16161 below, and the rounding case rests on that difference.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (16160, 'Bajai Kedvezményes'), "
                                 "(16161, 'Zirci Márkakereskedő'), (16162, 'Pápai Magánvevő')"));
        // A buyer whose partner data make its sales go to the EU with a tax number: an
        // Austrian company with its EU tax number.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, default_export_type, cus_firm_flg, "
                                 "country_code_id, cus_eu_cessnum) values (16163, 'Soproni Uniós Vevő', 2, 'C', 2, "
                                 "'ATU16163000')"));
        // The first is a dealer (a partner type with a dealer flag).
        serverSql(QStringLiteral("insert into custype_link (cus_id, custype_id, deleted) values (16161, 5, NULL)"));
        // Deals of this suite: free ones, a reserved one, an invoiced and a handed-over one,
        // and one for each state the order form is asked in.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, factory_status_id, model_id, model_year_id) values "
            "(16110, '16110', 'NSS-16110', 'new', 1, 1, 0, 2, 1, 1), "
            "(16111, '16111', 'NSS-16111', 'new', 1, 1, 0, 2, 1, 1), "
            "(16113, '16113', 'NSS-16113', 'new', 1, 1, 4, 2, 1, 1), "
            "(16114, '16114', 'NSS-16114', 'new', 1, 1, 0, 2, 1, 1), "
            "(16115, '16115', 'NSS-16115', 'new', 1, 1, 3, 2, 1, 1), "
            "(16116, '16116', 'NSS-16116', 'new', 1, 1, 5, 2, 1, 1), "
            "(16117, '16117', 'NSS-16117', 'new', 1, 1, 6, 2, 1, 1), "
            "(16118, '16118', 'NSS-16118', 'new', 1, 1, 0, 2, 1, 1), "
            "(16119, '16119', 'NSS-16119', 'new', 1, 1, 0, 2, 1, 1)"));
        // Direction 1 is the one the card names "Belföldi". Deal 16119 has it set again before
        // each round of the sale direction case, so this value matters there only until that case
        // runs.
        serverSql(QStringLiteral("update vehicle_order set export_type = 1 where vehicle_order_id in (16118, 16119)"));
        // The rounding box is open only on a deal that may be contracted: it needs its
        // promised date besides the buyer the case chooses.
        serverSql(QStringLiteral("update vehicle_order set expected_release_date = '2027-03-01 00:00:00' where "
                                 "vehicle_order_id = 16118"));
        // The reserved deal has its own insert because it fills the buyer and the reserving
        // columns, which the free deals leave null. Its customer_status is 1, and user 1 is the
        // one who reserved it.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, factory_status_id, customer_id, reserving_usr_id, reserving_date, "
            "reserving_date_from, reserving_date_to) values (16112, '16112', 'NSS-16112', 'new', 1, 1, 1, 2, 16160, "
            "1, '2026-12-01 10:00:00', '2026-12-01 00:00:00', '2026-12-31 00:00:00')"));
    }
    // OK confirmed; the messages it brought.
    QStringList save(TfrmNcar *w)
    {
        // The message list grows over the whole case, so its length is taken first and only what
        // OK added is returned. A plain save gives one entry, the confirmation question.
        const qsizetype before = dialogs.messages().size();
        // The queued Yes is for the confirmation, which comes first. A case that expects a second
        // question has to queue both answers itself in the order they are asked, as the
        // reservation case does.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        return dialogs.messages().mid(before);
    }
    // The text goes in as key presses, so the edit's own handling of typing runs as it does for a
    // user. Selecting everything first makes the new amount replace the old one: typing 4 over 8
    // gives 4, not 84.
    static void typeAmount(TZCurrencyEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

// Two deals are used: 16110 for a refusal followed by an accepted value in the same card, and
// 16111 for a user without a limit. The second must still have no discount stored, or the final
// check for "-" would prove nothing.
TEST_F(NcarSaveSteps, TheOwnDiscountIsHeldToTheUsersLimitAndWithinItThePricesAreWritten)
{
    // The limit on the user's own partner link, put back afterwards.
    const QString user = QString::number(dm->LoggedUserData().id);
    // A user may have several live partner links. The lowest key picks one of them, so that
    // reading, changing and restoring the limit all touch the same row.
    const QString link = serverValue(
        QStringLiteral("select min(cus_link_id) from cus_link where usr_id = %1 and deleted is null").arg(user));
    // With no link found the updates below would have an empty key in their where clause, so the
    // case stops here.
    ASSERT_FALSE(link.isEmpty());
    // A missing limit is read as the word null and not as an empty string, because the value is
    // later put unquoted into the update that restores it.
    const QString before = serverValue(
        QStringLiteral("select nvl(to_char(ugk_max_discount_percent), 'null') from cus_link where cus_link_id = %1")
            .arg(link));
    // The value goes into the SQL without quotes, so that "5" and "null" both work as they stand.
    const auto limit = [link](const QString &value) {
        serverSql(QStringLiteral("update cus_link set ugk_max_discount_percent = %1 where cus_link_id = %2")
                      .arg(value, link));
    };
    // Set before the first change, so the old limit comes back even when an ASSERT leaves the case
    // early. The guard holds references, which is fine because it is destroyed before the locals
    // declared above it.
    const auto cleanup = qScopeGuard([&] { limit(before); });
    limit(QStringLiteral("5"));
    QStringList refused, saved;
    double keptPercent = 0;
    bool okAfterRefusal = false;
    // With the limit at 5, an own discount of 8 is refused and 4 is accepted. Both are tried in
    // one opening of the card, which shows that a refusal leaves the card usable with the typed
    // value still in it.
    onDeal("NSS-16110", [&](TfrmNcar *w) {
        typeAmount(w->ceDISCOUNT_PERCENTAGE_DEALER_BR, QStringLiteral("8"));
        refused = save(w);
        keptPercent = w->ceDISCOUNT_PERCENTAGE_DEALER_BR->Value();
        okAfterRefusal = w->btn_ok2->isEnabled();
        typeAmount(w->ceDISCOUNT_PERCENTAGE_DEALER_BR, QStringLiteral("4"));
        saved = save(w);
    });
    // The limit is checked only after the user has confirmed the save, so a refusal brings two
    // messages: the question and then the reason. This has to be an ASSERT because both entries
    // are indexed below.
    ASSERT_EQ(refused.size(), 2) << refused.join(u'|').toStdString();
    EXPECT_EQ(refused[0], QStringLiteral("Valóban véglegesíti a változásokat?"));
    EXPECT_TRUE(refused[1].startsWith(dm->LoggedUserData().displayname + QStringLiteral(" felhasználó maximum 5")))
        << refused[1].toStdString();
    EXPECT_EQ(keptPercent, 8);
    EXPECT_TRUE(okAfterRefusal);
    EXPECT_EQ(saved, QStringList{QStringLiteral("Valóban véglegesíti a változásokat?")});
    // The stored 4 comes from the second attempt, which shows that the refusal did not block the
    // next save.
    EXPECT_EQ(serverValue(QStringLiteral("select discount_percentage_dealer from vehicle_order where "
                                         "vehicle_order_id = 16110")),
              QStringLiteral("4"));
    // Without a limit of the user's own, no own discount is allowed.
    limit(QStringLiteral("null"));
    QStringList noLimit;
    // Even 1 percent is too much here: a null limit counts as 0, which is the figure the refusal
    // names.
    onDeal("NSS-16111", [&](TfrmNcar *w) {
        typeAmount(w->ceDISCOUNT_PERCENTAGE_DEALER_BR, QStringLiteral("1"));
        noLimit = save(w);
        // The refused edit is dropped on closing.
        dialogs.answerNext(mrNo);
    });
    ASSERT_EQ(noLimit.size(), 2);
    EXPECT_TRUE(noLimit[1].contains(QStringLiteral(" felhasználó maximum 0"))) << noLimit[1].toStdString();
    // The column was never filled for this deal, so "-" means that the refused save wrote no
    // discount.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(to_char(discount_percentage_dealer), '-') from vehicle_order "
                                         "where vehicle_order_id = 16111")),
              QStringLiteral("-"));
}

// Both rounds work on the one reserved deal, so their order matters. The cancelled round must run
// first, because the confirmed one removes the reservation that the question is about.
TEST_F(NcarSaveSteps, LeavingTheReservedStateAsksAndYesDeletesTheReservation)
{
    // The expected columns are kept as text, with "-" standing for a null reserving user, to match
    // what the queries below return.
    struct Case
    {
        const char *name;
        int answer;
        QString stateAfter, reservedBy;
    };
    // Cancel leaves the deal at status 1, reserved by user 1. Yes takes it to status 0 with no
    // reserving user.
    const Case cases[] = {
        {"cancelled", mrCancel, QStringLiteral("1"), QStringLiteral("1")},
        {"confirmed", mrYes, QStringLiteral("0"), QStringLiteral("-")},
    };
    for (const Case &c : cases) {
        QStringList asked;
        QWidget *page = nullptr, *reservePage = nullptr;
        onDeal("NSS-16112", [&](TfrmNcar *w) {
            // The state is chosen by its stored key 0 and not by its position, so the case does
            // not depend on how the list is sorted.
            w->dblcmbCustomerStatus->setCurrentIndex(w->dblcmbCustomerStatus->findData(0));
            const qsizetype before = dialogs.messages().size();
            // Two answers are queued because two questions follow: the first Yes confirms the
            // save, the second answer goes to the question about the reservation. That is why
            // save() is not used here, as it queues only one.
            dialogs.answerNext(mrYes);
            dialogs.answerNext(c.answer);
            QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
            asked = dialogs.messages().mid(before);
            // The page is read while the card is still open. Outside the callback the two pointers
            // are only compared and never followed, so it does not matter whether the card still
            // exists by then.
            page = w->pcSales->currentWidget();
            reservePage = w->ts_reserve;
            // A cancelled save keeps the edit: it is dropped on closing.
            if (c.answer == mrCancel)
                dialogs.answerNext(mrNo);
        });
        // More than two messages are allowed, but the reservation question must be the second. The
        // ASSERT protects the index below.
        ASSERT_GE(asked.size(), 2) << c.name << asked.join(u'|').toStdString();
        EXPECT_EQ(asked[1], QStringLiteral("Az autó foglalt státuszban van, ha folytatja, a foglalás törlődik! Biztosan "
                                           "folytatja?"))
            << c.name;
        // After a cancel the card turns to the reservation page, so the user sees what would have
        // been lost. Where it stands after a confirmed save is left open.
        if (c.answer == mrCancel) {
            EXPECT_EQ(page, reservePage) << c.name;
        }
        EXPECT_EQ(serverValue(QStringLiteral("select customer_status from vehicle_order where vehicle_order_id = "
                                             "16112")),
                  c.stateAfter)
            << c.name;
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(to_char(reserving_usr_id), '-') from vehicle_order where "
                                             "vehicle_order_id = 16112")),
                  c.reservedBy)
            << c.name;
    }
}

// Deal 16113 is in state 4 and 16114 in state 0. The first is only looked at; the second is saved
// with its fleet flag on, and the later cases using 16114 find it so.
TEST_F(NcarSaveSteps, TheFleetFlagOfAFreeDealIsSavedWithoutReckoningItsInvoicesCostCover)
{
    // The cost cover is reckoned again only for an invoiced or handed-over deal, whose
    // discount page (and fleet flag) the card keeps closed.
    bool invoicedFleetOpen = true;
    // isEnabledTo also takes in the disabled parents between the box and the card, so a closed
    // page counts even when the box itself was never disabled. The flag starts as true, so a
    // callback that did not run would fail the check.
    onDeal("NSS-16113", [&](TfrmNcar *w) { invoicedFleetOpen = w->cbFleet->isEnabledTo(w); });
    EXPECT_FALSE(invoicedFleetOpen);
    QStringList shown;
    onDeal("NSS-16114", [&](TfrmNcar *w) {
        QTest::mouseClick(w->cbFleet, Qt::LeftButton);
        shown = save(w);
    });
    EXPECT_EQ(shown, QStringList{QStringLiteral("Valóban véglegesíti a változásokat?")});
    // "y|-" means that the flag is stored while the invoiced cost cover column is still null.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(fleet, '-') || '|' || nvl(inv_costcover_fleet, '-') from "
                                         "vehicle_order where vehicle_order_id = 16114")),
              QStringLiteral("y|-"));
}

// Both deals start with model year 1 of model 1, so a new key on the deal can only come from the
// typed year.
TEST_F(NcarSaveSteps, AModelYearOfTheModelIsFoundOrMadeAndTheDealTakesIt)
{
    // 2025 already exists for the model and 2031 does not, so the two rounds take the two ways:
    // finding a year and making one.
    for (const auto &[order, year] : {std::pair<const char *, const char *>{"NSS-16114", "2025"},
                                      {"NSS-16111", "2031"}}) {
        onDeal(order, [&](TfrmNcar *w) {
            // The year typed into the model year's pick list.
            w->ebModellev->lineEdit()->setFocus();
            // The list already shows the deal's present year, so it is selected for the typed one
            // to replace it.
            w->ebModellev->lineEdit()->selectAll();
            QTest::keyClicks(w->ebModellev->lineEdit(), QString::fromLatin1(year));
            const QStringList m = save(w);
            // OK greys out again once nothing is left to save, so a disabled button after the save
            // shows that the card took its own changes as written.
            EXPECT_FALSE(w->btn_ok2->isEnabled()) << order;
            EXPECT_EQ(m, QStringList{QStringLiteral("Valóban véglegesíti a változásokat?")}) << order;
        });
    }
    // The model's existing 2025 is taken; 2031 is made for it.
    EXPECT_EQ(serverValue(QStringLiteral("select model_year_id from vehicle_order where vehicle_order_id = 16114")),
              QStringLiteral("2"));
    // The key of a made year is not known beforehand, so the deal's year is read through the join
    // by its text. The model key beside it shows that the year was made under the deal's own
    // model.
    EXPECT_EQ(serverValue(QStringLiteral("select y.model_year_str || '|' || y.model_id from vehicle_order o join "
                                         "ncar_model_year y on y.model_year_id = o.model_year_id where "
                                         "o.vehicle_order_id = 16111")),
              QStringLiteral("2031|1"));
    // Exactly one row shows that the save made the year once and not twice.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_model_year where model_id = 1 and "
                                         "model_year_str = '2031'")),
              QStringLiteral("1"));
}

// The four deals stand at customer_status 0, 3, 5 and 6. Only the first three reach the order
// form, and only the one at 0 gets the price part.
TEST_F(NcarSaveSteps, TheOrderFormOpensWithItsPricePartByTheDealsState)
{
    // Only the two arguments the case checks are kept; the other flags passed to the slot are
    // ignored.
    struct Call
    {
        QString basicDataId;
        bool prices = false;
    };
    QList<Call> calls;
    // The form's opener is replaced while this object lives, so the click is recorded and no form
    // comes up. The slot goes back to its former function at the end of the case.
    TSlotOverride<TVehicleSalesServices::OpenNcarOrderForDealFn> slot(
        TVehicleSalesServices::OpenNcarOrderForDealSlot(),
        [&calls](QWidget *, const QString &id, bool, bool, bool prices) {
            calls << Call{id, prices};
            return false;
        });
    for (const char *order : {"NSS-16114", "NSS-16115", "NSS-16116", "NSS-16117"})
        onDeal(order, [](TfrmNcar *w) { QTest::mouseClick(w->btnModifyOrder, Qt::LeftButton); });
    // Four clicks and three calls: the deal at state 6, 16117, adds none. As it is the last in the
    // loop, the calls keep the order of the first three deals, and the indexes below rest on that.
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0].basicDataId, QStringLiteral("16114"));
    EXPECT_TRUE(calls[0].prices);
    // Contracted: not without the setting; handed over: never; closed: no form at all.
    EXPECT_EQ(calls[1].basicDataId, QStringLiteral("16115"));
    EXPECT_FALSE(calls[1].prices);
    EXPECT_EQ(calls[2].basicDataId, QStringLiteral("16116"));
    EXPECT_FALSE(calls[2].prices);
}

// The deal is opened twice and never saved, so the second buyer also meets it without a buyer.
TEST_F(NcarSaveSteps, ANewBuyerSetsTheRoundingByItsDealerLinksAndTheRetailPartner)
{
    // The expected key is that of the retail partner field, which takes over the chosen buyer
    // itself in both rounds.
    struct Case
    {
        const char *typed;
        int key;
        bool rounded;
    };
    // 16161 has a link to a partner type with the dealer flag, so its invoice is not rounded.
    // 16162 has no such link and is rounded.
    const Case cases[] = {{"Zirci", 16161, false}, {"Pápai", 16162, true}};
    for (const Case &c : cases) {
        // The result starts as the opposite of what is expected, so a callback that never ran
        // cannot pass.
        bool rounded = !c.rounded;
        int retailKey = 0;
        QString retail;
        onDeal("NSS-16118", [&](TfrmNcar *w) {
            // Start from the other way, so that the new buyer has to change it.
            w->cbKerekit->setChecked(!c.rounded);
            w->ceCustomer->setFocus();
            // The name goes in at once, as pasted: typed, its first letters would open the
            // chooser on their own; the button then chooses by the whole name.
            w->ceCustomer->insert(QString::fromUtf8(c.typed));
            // The button searches by the text in the field. "Zirci" and "Pápai" each begin only
            // one name among this suite's customers.
            w->ceCustomer->ClickButton();
            rounded = w->cbKerekit->isChecked();
            auto *retailEdit = w->findChild<TZComboEdit *>(QStringLiteral("aRETAIL_CUS"));
            retail = retailEdit->text();
            retailKey = retailEdit->CustomValue().toInt();
            // The card has changed, so closing it asks whether to save. The queued No drops the
            // buyer and the rounding again.
            dialogs.answerNext(mrNo);
        });
        EXPECT_EQ(rounded, c.rounded) << c.typed;
        EXPECT_EQ(retailKey, c.key) << c.typed;
        EXPECT_TRUE(retail.contains(QString::fromUtf8(c.typed))) << retail.toStdString();
    }
}

// Ticking has to enable OK and open the fleet discount. Unticking has to close the discount and
// also empty it, so that no amount stays behind in a field the user can no longer reach.
TEST_F(NcarSaveSteps, TheFleetBoxMarksItsPositionAndOpensOrClosesTheFleetDiscount)
{
    bool okAfterTick = false, discountOpen = false, discountOpenAfterUntick = true;
    double fleetAfterUntick = -1;
    onDeal("NSS-16118", [&](TfrmNcar *w) {
        // The box sits on the discount page, and a click in view needs that page in front.
        w->ShowSalePage(w->ts_discount);
        qiro::test::ClickInView(w->cbFleet);
        okAfterTick = w->btn_ok2->isEnabled();
        discountOpen = w->ceDISCOUNT_PRICE_FLEET_BR->isEnabled();
        // An amount is needed before unticking. On an empty field the final check for 0 would hold
        // even if nothing were cleared.
        w->ceDISCOUNT_PRICE_FLEET_BR->SetValue(150000);
        qiro::test::ClickInView(w->cbFleet);
        discountOpenAfterUntick = w->ceDISCOUNT_PRICE_FLEET_BR->isEnabled();
        fleetAfterUntick = w->ceDISCOUNT_PRICE_FLEET_BR->Value();
        dialogs.answerNext(mrNo);
    });
    EXPECT_TRUE(okAfterTick);
    EXPECT_TRUE(discountOpen);
    EXPECT_FALSE(discountOpenAfterUntick);
    EXPECT_EQ(fleetAfterUntick, 0);
}

// The buyer has export type 2, so a deal at 1 or with no direction disagrees with it. The card
// must ask, and the direction must change only on Yes.
TEST_F(NcarSaveSteps, ABuyerWhoseDataNeedAnotherSaleDirectionIsOfferedIt)
{
    // The stored direction is text because it goes straight into the update, where null has to
    // stand unquoted.
    struct Case
    {
        const char *name;
        int answer, direction;
        const char *stored, *question;
    };
    // A card with no direction yet is asked for the new one alone, not "from \"\"".
    const Case cases[] = {
        {"kept", mrNo, 1, "1", "Beállítsuk a(z) \"Belföldi\" értékről az új \"Közösségen belüli értékesítés\" értékre?"},
        {"switched", mrYes, 2, "1",
         "Beállítsuk a(z) \"Belföldi\" értékről az új \"Közösségen belüli értékesítés\" értékre?"},
        {"none yet", mrYes, 2, "null", "Beállítsuk a(z) \"Közösségen belüli értékesítés\" értéket?"}};
    for (const Case &c : cases) {
        // Each case starts from the deal without its buyer, whatever the case before it saved.
        serverSql(QStringLiteral("update vehicle_order set export_type = %1, customer_id = null where "
                                 "vehicle_order_id = 16119")
                      .arg(QLatin1String(c.stored)));
        // Both results are taken inside the callback and checked after the card has closed, when
        // the default answer is back to OK.
        QStringList asked;
        int direction = 0;
        onDeal("NSS-16119", [&](TfrmNcar *w) {
            w->ceCustomer->setFocus();
            // The name goes in at once, as pasted: typed, its first letters would open the
            // chooser on their own; the button below chooses by the whole name.
            w->ceCustomer->insert(QStringLiteral("Soproni"));
            // Counted after the name is put in and before the button, so only messages brought by
            // choosing the buyer are looked at.
            const qsizetype before = dialogs.messages().size();
            // The chooser's own checks may speak first: every box gets the case's answer.
            dialogs.setDefaultAnswer(c.answer);
            w->ceCustomer->ClickButton();
            dialogs.setDefaultAnswer(mrOk);
            // Taken before the card closes, so a question asked on leaving does not get into the
            // list.
            asked = dialogs.messages().mid(before);
            direction = w->dblcmbExportType->currentData().toInt();
            // Leaving asks to save only where the card changed: a queued answer left unused
            // would answer the next case's question, so the leaving is answered by default.
            dialogs.setDefaultAnswer(mrNo);
        });
        // The default answer belongs to the fixture and not to this loop, so it is put back;
        // otherwise the boxes of the next round would be answered No.
        dialogs.setDefaultAnswer(mrOk);
        // The full text is counted, with its line break between the finding and the question. One
        // match is required, while other messages from the chooser may stand around it.
        EXPECT_EQ(asked.count(QStringLiteral("FIGYELEM! \"Soproni Uniós Vevő\" partner adatai alapján a helyes "
                                             "\"Értékesítés iránya\": \"Közösségen belüli értékesítés\".\n") +
                              QString::fromUtf8(c.question)),
                  1)
            << c.name << asked.join(u'|').toStdString();
        EXPECT_EQ(direction, c.direction) << c.name << asked.join(u'|').toStdString();
    }
}

// Deal 16118 has a number covered by the prefix row and 16119 has not, so the button must show on
// the first and stay hidden on the second.
TEST_F(NcarSaveSteps, ThePdpButtonShowsWhereTheImporterLimitsTheDealAndOpensItsLimitation)
{
    // The importer's interface covers this deal's number only.
    serverSql(QStringLiteral("insert into importer_pdp_limitation_prefix (prefix) values ('NSS-16118')"));
    // The interface itself the demo installs.
    serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('ImporterPdpLimitationInterface')"));
    // Only the prefix row is removed. The interface row may have been there already, which is also
    // why it is added with "insert or ignore".
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from importer_pdp_limitation_prefix where prefix = 'NSS-16118'"));
    });
    // Logging in comes after both inserts, so whatever the login reads of the interface settings
    // already includes them.
    loginDealUser();
    bool coveredShown = false, otherShown = true, opened = false;
    QString shownNumber;
    onDeal("NSS-16118", [&](TfrmNcar *w) {
        // isHidden tells whether the button itself was hidden, whatever page is in front.
        // isVisible would also be false on a page that is not showing.
        coveredShown = !w->btn_importer_pdp_limitation->isHidden();
        if (!coveredShown)
            return;
        // The handler must be in place before the click: a modal form holds the click until it
        // closes, so nothing after that line could reach it. The reject lets the click return.
        OnModal<Timporter_pdp_limitation_show_frm> limitation([&](Timporter_pdp_limitation_show_frm *f) {
            shownNumber = f->e_ref[pdpNewVehicle]->text();
            f->reject();
        });
        QTest::mouseClick(w->btn_importer_pdp_limitation, Qt::LeftButton);
        opened = limitation.answered();
    });
    onDeal("NSS-16119", [&](TfrmNcar *w) { otherShown = !w->btn_importer_pdp_limitation->isHidden(); });
    EXPECT_TRUE(coveredShown);
    EXPECT_TRUE(opened);
    EXPECT_EQ(shownNumber, QStringLiteral("NSS-16118"));
    EXPECT_FALSE(otherShown);
}

// The lists store different things for their positions. Order type 1 is written as "F" and 0 as
// "E", two of the report fields store the position itself, and the report's customer status stores
// 2 for position 1.
TEST_F(NcarSaveSteps, TheOrderTypeIsSavedByItsLetterAndTheDealerReportsChoicesByTheirItems)
{
    onDeal("NSS-16118", [&](TfrmNcar *w) {
        w->aRendelesTipus->SetItemIndex(1);
        w->aDLR_REPORT_cus_firm_flag->SetItemIndex(2);
        w->aDEALER_REPORT_SALE_TYPE->SetItemIndex(1);
        w->aDLR_REPORT_customer_status->SetItemIndex(1);
        // Setting the lists from code must count as a change just as a user's choice does, or the
        // save below would have nothing to do.
        EXPECT_TRUE(w->btn_ok2->isEnabled());
        EXPECT_EQ(save(w), QStringList{QStringLiteral("Valóban véglegesíti a változásokat?")});
    });
    // Read in the order chosen above: order type 1 gives F, firm flag 2 gives 2, sale type 1 gives
    // 1, and status 1 gives 2.
    EXPECT_EQ(serverValue(QStringLiteral("select order_type || '|' || dlr_report_cus_firm_flag || '|' || "
                                         "dlr_report_cus_sale_type || '|' || dlr_customer_status from vehicle_order "
                                         "where vehicle_order_id = 16118")),
              QStringLiteral("F|2|1|2"));
    // Back to an individual order: "E".
    onDeal("NSS-16118", [&](TfrmNcar *w) {
        // The stored "F" has to come back as position 1, which checks the reading side of the same
        // mapping before it is changed.
        EXPECT_EQ(w->aRendelesTipus->ItemIndex(), 1);
        w->aRendelesTipus->SetItemIndex(0);
        save(w);
    });
    EXPECT_EQ(serverValue(QStringLiteral("select order_type from vehicle_order where vehicle_order_id = 16118")),
              QStringLiteral("E"));
}

// The site list is tried three times: on a free deal without the setting, on the same deal with
// it, and on a closed deal with it. Only the second may open.
TEST_F(NcarSaveSteps, TheSiteIsChangedByHandOnlyWhereTheSettingAllowsAndIsSaved)
{
    bool withoutSetting = true;
    onDeal("NSS-16114", [&](TfrmNcar *w) { withoutSetting = w->dblcmbSiteName->isEnabled(); });
    EXPECT_FALSE(withoutSetting);
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(16190, 100, 'vehicle_manual_site_change', 'F', 'y')"));
    // The setting applies to the whole installation, so it is taken out at the end, or the cases
    // that follow would run with the site list open.
    const auto restore =
        qScopeGuard([] { serverSql(QStringLiteral("delete from system_params where param_id = 16190")); });
    // The setting is added after the first opening, so the user logs in again before the card is
    // expected to follow it.
    loginDealUser();
    bool open = false;
    QString shownSite;
    onDeal("NSS-16114", [&](TfrmNcar *w) {
        open = w->dblcmbSiteName->isEnabled();
        shownSite = w->dblcmbSiteName->currentData().toString();
        // Site 2 is found by its key. The deal was seeded with site 1, so the stored 2 at the end
        // can only come from this save.
        w->dblcmbSiteName->setCurrentIndex(w->dblcmbSiteName->findData(2));
        EXPECT_EQ(save(w), QStringList{QStringLiteral("Valóban véglegesíti a változásokat?")});
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(shownSite, QStringLiteral("1"));
    // A closed deal keeps its site.
    bool closedOpen = true;
    // The setting is still on here, so it is the deal's state 6 that keeps the list closed.
    onDeal("NSS-16117", [&](TfrmNcar *w) { closedOpen = w->dblcmbSiteName->isEnabled(); });
    EXPECT_FALSE(closedOpen);
    EXPECT_EQ(serverValue(QStringLiteral("select site_id from vehicle_order where vehicle_order_id = 16114")),
              QStringLiteral("2"));
    // Deal 16114 serves other cases too, so it goes back to its seeded site.
    serverSql(QStringLiteral("update vehicle_order set site_id = 1 where vehicle_order_id = 16114"));
}

// Two deals are compared: 16113 is given a memo here, and 16110 has none and must not show the
// button.
TEST_F(NcarSaveSteps, ADealsMemoIsPointedAtByABlinkingButton)
{
    serverSql(QStringLiteral("update vehicle_order set megjegyzes = 'Kulcs a széfben' where vehicle_order_id = 16113"));
    bool shown = false, blinked = false, shownWithout = true;
    onDeal("NSS-16113", [&](TfrmNcar *w) {
        shown = w->btnMemoNotEmpty->isVisible();
        // A blinking button is red only part of the time, so a single look could miss it. The
        // colour is polled for up to three seconds, which also lets the timer events run.
        blinked = QTest::qWaitFor(
            [w] { return w->btnMemoNotEmpty->palette().color(QPalette::ButtonText) == QColor(Qt::red); }, 3000);
    });
    onDeal("NSS-16110", [&](TfrmNcar *w) { shownWithout = w->btnMemoNotEmpty->isVisible(); });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(blinked);
    EXPECT_FALSE(shownWithout);
}

} // namespace

// One used deal is opened twice. The first opening writes a price, a colour code, a category, a
// memo and a currency; the second reads the category back and then spoils the colour and the
// category. The order row and the car row are checked separately, because the colour code belongs
// to the order while the colour key and the category belong to the car.
TEST_F(NcarSaveSteps, AUsedSalesPlannedPriceColourCategoryAndCurrencyAreWrittenWhereTheyBelong)
{
    // The colour code is kept where the installation uses colour codes.
    const auto colourCodes = flagSetting(43620, "use_colorcode");
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id) values (16601, 'NSS-CAR-16601', "
                             "'WF0NSSCAR00016601', 1)"));
    // The order points to its vehicle by car_guid, and the checks on the car below use the same
    // guid. Sale currency 1 is what the later change to 2 is measured against.
    serverSql(QStringLiteral(
        "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
        "site_id, customer_status, factory_status_id, car_guid, sell_tax_id, sell_currency_id, model_id) values "
        "(16601, '16601', 'NSU-16601', 'used', 1, 1, 0, 2, 'NSS-CAR-16601', 1, 1, 1)"));
    // The answer is a variable the slot reads at each call, so the same override can choose
    // category 2 in the first opening and nothing in the second.
    int categoryAsked = 0, categoryAnswer = 2;
    // The chooser hands back the key as its result and the name through the reference. For an
    // answer of 0 the name is left alone, so the text already in the field has to survive.
    TSlotOverride category(TVehicleSalesServices::ChooseNcarBmiModelCategorySlot(),
                           [&categoryAsked, &categoryAnswer](QWidget *, int, QString &name) {
                               ++categoryAsked;
                               if (categoryAnswer > 0)
                                   name = QStringLiteral("N1 kishaszonjármű");
                               return categoryAnswer;
                           });
    // Opens the used deal by its own number with the "used" flag and closes it after the check.
    // The checked flag catches a card that never came up, which would otherwise skip the inner
    // expectations silently.
    const auto onUsed = [this](const std::function<void(TfrmNcar *)> &check) {
        bool checked = false;
        OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            check(w);
            checked = true;
            w->close();
        });
        ShowNcarDealCard(nullptr, QStringLiteral("NSU-16601"), 1, 0, true, false, QStringLiteral("used"));
        EXPECT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
    };
    // The same as typeAmount, but for plain text edits.
    const auto typeText = [](QLineEdit *edit, const QString &text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    onUsed([&](TfrmNcar *w) {
        // The planned price is the list price: 27% VAT on the sale.
        typeAmount(w->aTervBrAr, QStringLiteral("1270000"));
        EXPECT_DOUBLE_EQ(w->ceLIST_PRICE_BASE_BR->Value(), 1270000);
        EXPECT_DOUBLE_EQ(w->ceLIST_PRICE_BASE_NE->Value(), 1000000);
        EXPECT_DOUBLE_EQ(w->ceLIST_PRICE_FULL_BR->Value(), 1270000);
        typeText(w->findChild<QLineEdit *>(QStringLiteral("eColorCode")), QStringLiteral("pir"));
        w->findChild<TZComboEdit *>(QStringLiteral("e_bmi_category"))->ClickButton();
        // The importer's memo is written with all its lines as typed.
        auto *importerMemo = w->findChild<QPlainTextEdit *>(QStringLiteral("aimp_cc_memo"));
        // The memo is not selected first, so the keys add to what it holds. The leading space, the
        // line break and the trailing space are typed on purpose: trimming anywhere on the way to
        // the database would show.
        importerMemo->setFocus();
        QTest::keyClicks(importerMemo, QStringLiteral(" Atvetel"));
        QTest::keyClick(importerMemo, Qt::Key_Return);
        QTest::keyClicks(importerMemo, QStringLiteral("hetfon "));
        // A fixed euro rate of 400: the planned price is given in euros.
        OnModal<TfrmVhcCurrency> currency([](TfrmVhcCurrency *f) {
            f->dblcmbCurrency->SetKeyValue(2);
            QTest::mouseClick(f->rbtnCurrencyRateFix, Qt::LeftButton);
            f->cueCurrencyRate->SetValue(400);
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
        });
        // The handler above has to exist before this click, since the click does not return until
        // the currency form is closed.
        QTest::mouseClick(w->btnModifySellCurrency, Qt::LeftButton);
        EXPECT_TRUE(currency.answered());
        // 1270000 at a rate of 400 gives 3175, so the planned price on the card is converted as
        // soon as the currency form is accepted, before any save.
        EXPECT_DOUBLE_EQ(w->aTervBrAr->Value(), 3175);
        EXPECT_DOUBLE_EQ(w->cueSellCurrencyRateUcar->Value(), 400);
        // The amounts name the new currency before the deal is saved.
        for (const char *label : {"lbLIST_PRICE_FULL_CURRENCY", "lbSELL_PRICE_BASE_CURRENCY"})
            EXPECT_EQ(w->findChild<QLabel *>(QLatin1String(label))->text(), QStringLiteral("EUR")) << label;
        EXPECT_EQ(save(w), QStringList{QStringLiteral("Valóban véglegesíti a változásokat?")});
    });
    EXPECT_EQ(categoryAsked, 1);
    // The two prices part here: the planned price is stored in the new currency as 3175, while the
    // full list price stays at 1270000. Currency key 2, the rate 400 and the typed colour code
    // stand beside them.
    EXPECT_EQ(serverValue(QStringLiteral("select planned_price_br || '|' || list_price_full_br || '|' || "
                                         "sell_currency_id || '|' || sell_currency_rate || '|' || colour_id_code from "
                                         "vehicle_order where vehicle_order_id = 16601")),
              QStringLiteral("3175|1270000|2|400|pir"));
    EXPECT_EQ(serverValue(QStringLiteral("select imp_cc_memo from vehicle_order where vehicle_order_id = 16601")),
              QStringLiteral(" Atvetel\nhetfon "));
    // The typed code "pir" has been resolved to the colour with key 13001, and that key goes to
    // the car. The category key is the 2 the slot answered.
    EXPECT_EQ(serverValue(QStringLiteral("select colour_id || '|' || bmi_model_category from car where car_guid = "
                                         "'NSS-CAR-16601' and deleted is null")),
              QStringLiteral("13001|2"));
    // Read back; a code of no colour and a typed category text leave the vehicle without both.
    QString shownCategory;
    onUsed([&](TfrmNcar *w) {
        auto *categoryEdit = w->findChild<TZComboEdit *>(QStringLiteral("e_bmi_category"));
        shownCategory = categoryEdit->text();
        EXPECT_EQ(categoryEdit->CustomValue().toInt(), 2);
        // Filling the fields on opening must not count as an edit, so OK stays disabled until
        // something is typed.
        EXPECT_FALSE(w->btn_ok2->isEnabled());
        typeText(w->findChild<QLineEdit *>(QStringLiteral("eColorCode")), QStringLiteral("ZZZ"));
        typeText(categoryEdit, QStringLiteral("M"));
        // The key goes as soon as the text is typed over, before the field is left. Otherwise the
        // old key 2 could be saved beside a text that no longer belongs to it.
        EXPECT_EQ(categoryEdit->CustomValue().toInt(), 0);
        // Leaving the typed text asks the chooser, which is answered with nothing.
        categoryAnswer = 0;
        QTest::keyClick(categoryEdit, Qt::Key_Return);
        EXPECT_EQ(categoryEdit->text(), QStringLiteral("M"));
        save(w);
    });
    // One call came from the button in the first opening and one from leaving the typed text in
    // the second. Reading the category back asks nothing.
    EXPECT_EQ(categoryAsked, 2);
    EXPECT_EQ(shownCategory, QStringLiteral("N1 kishaszonjármű"));
    // Both keys are emptied on the car, because "ZZZ" matches no colour and "M" was chosen from
    // nothing.
    EXPECT_EQ(serverValue(QStringLiteral("select ifnull(colour_id, '-') || '|' || ifnull(bmi_model_category, '-') "
                                         "from car where car_guid = 'NSS-CAR-16601' and deleted is null")),
              QStringLiteral("-|-"));
    // The order still keeps the code as it was typed, even though it leads to no colour.
    EXPECT_EQ(serverValue(QStringLiteral("select colour_id_code from vehicle_order where vehicle_order_id = 16601")),
              QStringLiteral("ZZZ"));
}

// The vehicle's own data go to the record the server names as the vehicle's current one.
TEST_F(NcarSaveSteps, TheVehicleIsWrittenToTheRecordTheServerNamesCurrent)
{
    // Colour codes are switched on because the typed code is what makes the card write to the
    // vehicle in this case.
    const auto colourCodes = flagSetting(43621, "use_colorcode");
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id) values (16602, 'NSS-CAR-16602', "
                             "'WF0NSSCAR00016602', 1)"));
    serverSql(QStringLiteral(
        "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
        "site_id, customer_status, factory_status_id, car_guid, sell_tax_id, sell_currency_id, model_id) values "
        "(16602, '16602', 'NSU-16602', 'used', 1, 1, 0, 2, 'NSS-CAR-16602', 1, 1, 1)"));
    // Each entry holds the named arguments of one procedure call, so the checks below can look a
    // value up by its parameter name.
    QList<QJsonObject> asked, written;
    bool checked = false;
    OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        auto *colour = w->findChild<QLineEdit *>(QStringLiteral("eColorCode"));
        colour->setFocus();
        colour->selectAll();
        QTest::keyClicks(colour, QStringLiteral("pir"));
        // The result is dropped on purpose: this empties the request log of what opening and
        // typing brought, so the next reading holds only what the save sent.
        s_server->requests(true);
        save(w);
        // The first parameter of such a request is the procedure's name and the second is a list
        // of name and value pairs. Argument names are put in upper case, so the lookups do not
        // depend on how the caller spelled them.
        for (const QJsonArray &p : qiro::test::paramsOf(s_server->requests(true), QStringLiteral("db.execute_procedure"))) {
            QJsonObject call;
            for (const QJsonValue &v : p.at(1).toArray())
                call.insert(v.toObject().value(QStringLiteral("name")).toString().toUpper(),
                            v.toObject().value(QStringLiteral("value")));
            if (p.at(0).toString().compare(QStringLiteral("GET_ACT_CAR_ID"), Qt::CaseInsensitive) == 0)
                asked << call;
            else if (p.at(0).toString().compare(QStringLiteral("PKG_CAR.UPDATE_CAR"), Qt::CaseInsensitive) == 0)
                written << call;
        }
        checked = true;
        w->close();
    });
    // The card is modal, so this call returns only after the handler above has run and closed it.
    // The lists are filled by then.
    ShowNcarDealCard(nullptr, QStringLiteral("NSU-16602"), 1, 0, true, false, QStringLiteral("used"));
    ASSERT_TRUE(checked) << dialogs.messages().join(u'|').toStdString();
    ASSERT_FALSE(asked.isEmpty());
    // The question to the server names the vehicle by its guid.
    EXPECT_EQ(asked[0].value(QStringLiteral("PBASIC_DATAS_ID")).toString(), QStringLiteral("NSS-CAR-16602"));
    // The save writes the vehicle once, and to the record with key 16602, the car seeded for that
    // guid.
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].value(QStringLiteral("PCAR_ID")).toInt(), 16602);
    EXPECT_EQ(serverValue(QStringLiteral("select colour_id from car where car_guid = 'NSS-CAR-16602' and deleted is "
                                         "null")),
              QStringLiteral("13001"));
}

TEST_F(NcarSaveSteps, TheDocumentBoxesStayTickedOnlyWhereAWordProcessorMakesTheDocuments)
{
    // The package the deal's documents are made with, as their generator asks it.
    const bool wordProcessor = DotWordProcessorInstalled();
    // The expected result depends on the machine: with a word processor the three boxes stay
    // ticked, without one they are cleared. Comparing with the same question the generator asks
    // lets the case hold on both.
    QList<bool> kept;
    onDeal("NSS-16110", [&](TfrmNcar *w) {
        const QList<QCheckBox *> boxes = {w->cbGenerateDotPrecontract, w->cbGenerateDotContract,
                                          w->cbGenerateDotReleaseCertificate};
        for (QCheckBox *box : boxes)
            box->setChecked(true);
        // Entering the card page again.
        w->ShowCardPage();
        // The boxes are read back only after the page was entered again, because that is the
        // moment when they may be cleared.
        for (QCheckBox *box : boxes)
            kept << box->isChecked();
    });
    EXPECT_EQ(kept, (QList<bool>{wordProcessor, wordProcessor, wordProcessor}));
}

// The deal has one stored reason but two fields that show it, one for the contract and one for the
// pre-contract. Typing into either must drop the key in both, or the save could take the old key
// from the field that was not touched.
TEST_F(NcarSaveSteps, ATypedCancellationReasonLeavesNoStaleKeyInEitherReasonAndSavesNone)
{
    // Each round gets its own deal, because a save empties the reason and the next round needs to
    // start from reason 1 again.
    serverSql(QStringLiteral(
        "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
        "site_id, customer_status, factory_status_id, model_id, model_year_id, vhc_cancellation_reason_id) values "
        "(44400, '44400', 'NSS-44400', 'new', 1, 1, 0, 2, 1, 1, 1), "
        "(44401, '44401', 'NSS-44401', 'new', 1, 1, 0, 2, 1, 1, 1)"));
    const auto cleanup = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id in (44400, 44401)")); });
    // The typed text goes through the chooser on leaving the field; nothing is chosen there.
    TSlotOverride reasons(TVehicleSalesServices::ChooseVhcCancellationReasonSlot(),
                          [](QWidget *, int, QString &, bool) { return 0; });
    struct Case
    {
        const char *order;
        bool precontract; // typed into the pre-contract's reason, else the contract's
        const char *vehicleOrderId;
    };
    for (const Case &c : {Case{"NSS-44400", true, "44400"}, Case{"NSS-44401", false, "44401"}}) {
        SCOPED_TRACE(c.order);
        onDeal(c.order, [&](TfrmNcar *w) {
            TZComboEdit *typed = c.precontract ? w->cmbeVHC_CANCELLATION_REASON_PRECONTRACT
                                               : w->cmbeVHC_CANCELLATION_REASON;
            // An ASSERT here leaves only the callback, not the case, so the check on the stored
            // value after it still runs.
            ASSERT_EQ(w->cmbeVHC_CANCELLATION_REASON->CustomValue().toInt(), 1);
            ASSERT_EQ(w->cmbeVHC_CANCELLATION_REASON_PRECONTRACT->CustomValue().toInt(), 1);
            ASSERT_TRUE(typed->isEnabled());
            typed->setFocus();
            // The cursor goes to the end with nothing selected, so " X" is added to the name of
            // the reason. The text then nearly matches a real reason, yet it must not keep its
            // key.
            typed->end(false);
            QTest::keyClicks(typed, QStringLiteral(" X"));
            EXPECT_EQ(w->cmbeVHC_CANCELLATION_REASON->CustomValue().toInt(), 0);
            EXPECT_EQ(w->cmbeVHC_CANCELLATION_REASON_PRECONTRACT->CustomValue().toInt(), 0);
            // Text typed into the pre-contract's reason is copied into the contract's. For the
            // other direction only the keys are checked.
            if (c.precontract) {
                EXPECT_EQ(w->cmbeVHC_CANCELLATION_REASON->text(), typed->text());
            }
            EXPECT_TRUE(w->btn_ok2->isEnabled());
            EXPECT_EQ(save(w), QStringList{QStringLiteral("Valóban véglegesíti a változásokat?")});
        });
        // A null and a stored 0 both count as no reason here.
        EXPECT_EQ(serverValue(QStringLiteral("select coalesce(vhc_cancellation_reason_id, 0) from vehicle_order "
                                             "where vehicle_order_id = %1")
                                  .arg(QLatin1String(c.vehicleOrderId))),
                  QStringLiteral("0"));
    }
}
