// The deal card's sale steps: which steps a deal allows by its state, the card mode, the
// buyer, the expected release date and the server's modification level; the reservation
// within the user's day limit and its release; the pre-contract and the contract with
// their checks and the server's numbers.

#include "qtwait.h"
#include "widgets/screenfit.h"
#include "ncardealsuite.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "crm/nameday.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ncarsalesteps.h"
#include "vehiclesales/marketing/actioncategories.h"
#include "vehiclesales/marketing/chooseaction.h"

#include <QCheckBox>
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QDateTime>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QtTest/QTest>

#include <cmath>

namespace {

using qiro::vhc::TNcarReserveRefusal;
using qiro::vhc::TNcarSaleStepInput;

// Checks the rules as a plain function of their input, without a card or a server. Each row names
// the situation and the six steps expected to be open in it.
TEST(NcarSaleStepRules, StepsFollowStateModeBuyerAndLevel)
{
    struct Case
    {
        const char *name;
        TNcarSaleStepInput in;
        bool reserve, preContract, contract, preInvoice, invoice, contractDelete;
    };
    // The defaults are a deal with a buyer, a release date and a deposit of 1000, so a row only
    // has to state what it changes. That keeps the cause of a closed step visible in the row.
    const auto in = [](int state, QChar mode, int level, bool customer = true, bool date = true) {
        TNcarSaleStepInput i;
        i.state = state;
        i.mode = mode;
        i.canModify = level;
        i.customer = customer;
        i.expectedReleaseDate = date;
        i.depositToInvoice = 1000;
        return i;
    };
    TNcarSaleStepInput noDeposit = in(3, u'0', 3);
    noDeposit.depositToInvoice = 0;
    // Has no release date but does have the importer functions, so contracts stay open. The row
    // just above it in the table lacks both and has them closed.
    TNcarSaleStepInput importer = in(1, u'1', 0, true, false);
    importer.importerFunctions = true;
    // State 0 would normally keep the invoice closed. System type 4 opens it, and the next input
    // shows that level 8 still closes it.
    TNcarSaleStepInput systemType4 = in(0, u'0', 0);
    systemType4.systemType = 4;
    TNcarSaleStepInput systemType4Invoiced = in(4, u'0', 8);
    systemType4Invoiced.systemType = 4;
    // Level 6 closes the contract deletion unless this setting is on. The same state and level
    // without the setting is the row before it in the table.
    TNcarSaleStepInput lateDelete = in(3, u'0', 6);
    lateDelete.deleteContractWhenPreinvoice = true;
    // The order of the flags is reserve, pre-contract, contract, deposit invoice, invoice,
    // contract deletion. For example, state 2 at level 1 gives a contract, a deposit invoice and a
    // deletion, but no reservation, no second pre-contract and no final invoice yet.
    const Case cases[] = {
        {"free with buyer and date", in(0, u'0', 0), true, true, true, false, false, false},
        {"reserved", in(1, u'1', 0), true, true, true, false, false, false},
        {"no buyer closes every contract and invoice step", in(1, u'0', 0, false), true, false, false, false, false,
         false},
        {"no date and no importer functions", in(0, u'0', 0, true, false), true, false, false, false, false, false},
        {"importer functions stand in for the date", importer, true, true, true, false, false, false},
        {"pre-contracted", in(2, u'0', 1), false, false, true, true, false, true},
        {"contracted", in(3, u'0', 3), false, false, false, true, true, true},
        {"contracted, finally invoiced level", in(3, u'0', 8), false, false, false, false, false, false},
        {"deposit 0 keeps the deposit invoice off", noDeposit, false, false, false, false, true, true},
        {"system type 4 invoices in any state", systemType4, true, true, true, false, true, false},
        {"system type 4 stops at level 8", systemType4Invoiced, false, false, false, false, false, false},
        {"other site's mode", in(0, u'3', 0), false, false, false, false, false, false},
        {"level 7 deletes", in(3, u'0', 7), false, false, false, true, true, true},
        {"level 6 deletes only with the setting", in(3, u'0', 6), false, false, false, true, true, false},
        {"level 6 with the setting", lateDelete, false, false, false, true, true, true},
    };
    for (const Case &c : cases) {
        const qiro::vhc::TNcarSaleSteps s = qiro::vhc::NcarSaleSteps(c.in);
        // The value of reserve counts only when reserveSet is true. Otherwise the rules give no
        // decision on the button, which the table treats as not open.
        EXPECT_EQ(s.reserveSet && s.reserve, c.reserve) << c.name;
        EXPECT_EQ(s.preContract, c.preContract) << c.name;
        EXPECT_EQ(s.contract, c.contract) << c.name;
        EXPECT_EQ(s.preInvoice, c.preInvoice) << c.name;
        EXPECT_EQ(s.invoice, c.invoice) << c.name;
        // In the other site's mode the deletion flag is not looked at and counts as closed, so the
        // table makes no claim about its raw value there.
        EXPECT_EQ(s.otherSiteMode ? false : s.contractDelete, c.contractDelete) << c.name;
    }
    // A closed deal leaves the reservation button as it stands.
    EXPECT_FALSE(qiro::vhc::NcarSaleSteps(in(6, u'0', 9)).reserveSet);
    // Mode 4 is another site's mode just as mode 3 in the table is.
    EXPECT_TRUE(qiro::vhc::NcarSaleSteps(in(0, u'4', 0)).otherSiteMode);
}

// Uses a fixed moment, 15:30 on 20 December 2026, so the results don't depend on the clock. The
// time of day matters, because the limit runs from the moment and the reservation ends are
// midnights.
TEST(NcarSaleStepRules, ReservationDatesAndDayLimit)
{
    const QDateTime now(QDate(2026, 12, 20), QTime(15, 30));
    const QDateTime today(QDate(2026, 12, 20), QTime()), yesterday = today.addDays(-1);
    struct Case
    {
        const char *name;
        int user;
        QDateTime from, to;
        int own, fallback;
        TNcarReserveRefusal expected;
        // A value of -1 means the check refused before it worked out a limit, so no limit is
        // expected to be reported.
        int limitUsed;
    };
    // With a limit of 10 the last moment is 30 December 15:30. An end on the 30th at 0:00 fits and
    // one on the 31st at 0:00 does not. With both limits 0 the last moment is 15:30 today, so
    // today's midnight passes and tomorrow's is refused. An own limit of 0 or -3 gives way to the
    // fallback of 14.
    const Case cases[] = {
        {"no reserving user", 0, today, today.addDays(3), 10, 14, TNcarReserveRefusal::NoUser, -1},
        {"ending today holds until midnight", 5, today, today, 10, 14, TNcarReserveRefusal::None, 10},
        {"ending yesterday", 5, yesterday, yesterday, 10, 14, TNcarReserveRefusal::BadDate, -1},
        {"end before start", 5, today.addDays(3), today.addDays(2), 10, 14, TNcarReserveRefusal::BadDate, -1},
        {"no end date", 5, today, QDateTime(), 10, 14, TNcarReserveRefusal::NoEndDate, -1},
        {"within the own limit", 5, today, today.addDays(10), 10, 14, TNcarReserveRefusal::None, 10},
        {"beyond the own limit", 5, today, today.addDays(11), 10, 14, TNcarReserveRefusal::BeyondLimit, 10},
        {"own limit 0 falls back", 5, today, today.addDays(14), 0, 14, TNcarReserveRefusal::None, 14},
        {"negative own limit falls back", 5, today, today.addDays(15), -3, 14,
         TNcarReserveRefusal::BeyondLimit, 14},
        {"both limits 0: only until now", 5, today, today, 0, 0, TNcarReserveRefusal::None, 0},
        {"both limits 0: tomorrow refused", 5, today, today.addDays(1), 0, 0,
         TNcarReserveRefusal::BeyondLimit, 0},
    };
    for (const Case &c : cases) {
        // Starts at -1 so that a refusal which leaves the output untouched can be told from a
        // limit of 0.
        int used = -1;
        QDateTime end;
        EXPECT_EQ(qiro::vhc::NcarCheckReservation(c.user, c.from, c.to, now, c.own, c.fallback, &used, &end),
                  c.expected)
            << c.name;
        EXPECT_EQ(used, c.limitUsed) << c.name;
        // The latest end is compared only where a limit was used; for the earlier refusals the
        // rule promises nothing about it.
        if (c.limitUsed >= 0) {
            EXPECT_EQ(end, now.addDays(c.limitUsed)) << c.name;
        }
    }
}

// The recorded gross is compared with net plus VAT, and the recorded VAT with the computed one, as
// two separate questions. One can be asked without the other.
TEST(NcarSaleStepRules, ListPriceAgainstNetAndVat)
{
    // Rounds to two decimals and is handed to the check as its rounding rule. The 10 and 10.01
    // cases sit right at the limit, where binary fractions could otherwise tip the result.
    const auto cents = [](double v) { return std::round(v * 100) / 100; };
    struct Case
    {
        const char *name;
        double gross, net, tax;
        bool askGross, askVat;
        double shownLimit;
    };
    // 1,000,000 net at 27 % makes 1,270,000. A recorded 1,270,010 is off by 10 and passes, while
    // 1,270,010.01 is asked about. At 0 % no VAT is tolerated: 1,000,005 is only 5 off in gross,
    // within the limit, yet its 5 of VAT raises the question with a limit of 0.
    const Case cases[] = {
        {"agrees", 1270000, 1000000, 27, false, false, 0},
        {"gross off by exactly 10", 1270010, 1000000, 27, false, false, 0},
        {"gross off by 10.01", 1270010.01, 1000000, 27, true, true, 10},
        {"VAT on a 0 % code", 1000005, 1000000, 0, false, true, 0},
        {"nothing recorded", 0, 0, 27, false, false, 0},
    };
    for (const Case &c : cases) {
        const qiro::vhc::TNcarListPriceCheck r = qiro::vhc::NcarCheckListPrice(c.gross, c.net, c.tax, cents);
        EXPECT_EQ(r.askGross, c.askGross) << c.name;
        EXPECT_EQ(r.askVat, c.askVat) << c.name;
        // The limit is meant for the text of the VAT question, so it is compared only when that
        // question is asked.
        if (r.askVat) {
            EXPECT_EQ(r.vatShownLimit, c.shownLimit) << c.name;
        }
    }
    const qiro::vhc::TNcarListPriceCheck r = qiro::vhc::NcarCheckListPrice(1270010.01, 1000000, 27, cents);
    EXPECT_DOUBLE_EQ(r.recordedGross, 1270010.01);
    EXPECT_DOUBLE_EQ(r.computedGross, 1270000);
    // Subtracting 1,270,000 from 1,270,010.01 doesn't give exactly 10.01 in binary, hence the
    // small tolerance in place of an equality.
    EXPECT_NEAR(r.grossDiff, 10.01, 1e-9);
}

// Customers, actions and cars are inserted once for the suite, since the tests only read them. The
// deals 18300 to 18309 are changed by the tests and are made again before each one.
class NcarSaleSteps : public ncartest::NcarDealSuite
{
protected:
    static void SetUpTestSuite()
    {
        NcarDealSuite::SetUpTestSuite();
        // The buyer that most of the deals name. It has no fleet or company marking here, which
        // the contract test relies on when it looks at the end user and the driver.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18310, 'Kecskeméti Autóvevő Bt.')"));
        // Marketing actions: one applying today, and ones expired, ended yesterday, deleted
        // and of another brand.
        serverSql(QStringLiteral(
            "insert into action (action_id, action_category_id, action_code, action_date_begin, action_date_end, "
            "cus_discount_rate, cus_discount_price, sup_discount_price, brand_id, expired, deleted) values "
            "(18340, 1, 'T18340', '2020-01-01 00:00:00', NULL, 4, NULL, 120000, 1, NULL, NULL), "
            "(18341, 1, 'T18341', NULL, NULL, 6, NULL, NULL, NULL, 'y', NULL), "
            "(18342, 1, 'T18342', '2020-01-01 00:00:00', date('now', '-1 day'), 6, NULL, NULL, NULL, NULL, NULL), "
            "(18343, 1, 'T18343', NULL, NULL, 6, NULL, NULL, NULL, NULL, 'y'), "
            "(18344, 1, 'T18344', NULL, NULL, NULL, 70000, NULL, 2, NULL, NULL)"));
        // An existing category whose name the duplicate check runs into. The name itself is in
        // params_name, tied to the category by table id and record id.
        serverSql(QStringLiteral("insert into action_category (action_category_id) values (18350)"));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('ACTION_CATEGORY', 1, 18350, 'Tesztkategória 18350')"));
        // The names the action chooser lists. Each one tells why its action should or should not
        // be offered.
        serverSql(QStringLiteral(
            "insert into params_name (table_id, lang_id, record_id, description) values "
            "('ACTION', 1, 18340, 'Kecskeméti téli akció'), ('ACTION', 1, 18341, 'Lejárt jelölésű akció'), "
            "('ACTION', 1, 18342, 'Tegnap véget ért akció'), ('ACTION', 1, 18343, 'Törölt akció'), "
            "('ACTION', 1, 18344, 'Másik márka akciója')"));
        // Car 18320 has an engine number and car 18321 has none. A deal on the second one looks
        // contractable on the card but is refused when the contract is asked for.
        serverSql(QStringLiteral(
            "insert into car (car_id, car_guid, vin_number, motor_serial) values "
            "(18320, 'G-18320', 'WF0XXXGCDX8312345', 'M18320'), (18321, 'G-18321', 'WF0XXXGCDX8312346', NULL)"));
    }
    void SetUp() override
    {
        NcarDealSuite::SetUp();
        // Clears the whole range first, so each test finds the same ten deals whatever the one
        // before did to them. A new deal id in this suite must fall within the range or be removed
        // separately.
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id between 18300 and 18309"));
        // Free with buyer and promised date; free without buyer; reserved by user 2 with a
        // buyer; free with VIN but no engine number.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, customer_id, factory_status_id, expected_release_date, car_guid, "
            "reserving_usr_id, reserving_date, reserving_date_from, reserving_date_to) values "
            "(18300, '18300', 'NST-18300', 'new', 1, 1, 0, 18310, 2, '2027-02-01 00:00:00', 'G-18320', NULL, NULL, "
            "NULL, NULL), "
            "(18301, '18301', 'NST-18301', 'new', 1, 1, 0, NULL, 2, NULL, NULL, NULL, NULL, NULL, NULL), "
            "(18302, '18302', 'NST-18302', 'new', 1, 1, 1, 18310, 2, '2027-02-01 00:00:00', 'G-18320', 2, "
            "'2026-12-01 10:00:00', '2026-12-01 00:00:00', '2026-12-10 00:00:00'), "
            "(18303, '18303', 'NST-18303', 'new', 1, 1, 0, 18310, 2, '2027-02-01 00:00:00', 'G-18321', NULL, NULL, "
            "NULL, NULL)"));
        // Priced at 1,000,000 net: a car is contracted at a price.
        serverSql(QStringLiteral("update vehicle_order set sell_tax_id = 1, list_price_full_ne = 1000000, "
                                 "list_price_full_br = 1270000 where vehicle_order_id between 18300 and 18303"));
        // Invoiced with a buyer, contracted (not on consignment), and a free deal to move.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, customer_id, factory_status_id, car_guid) values "
            "(18306, '18306', 'NST-18306', 'new', 1, 1, 4, 18310, 2, 'G-18320'), "
            "(18307, '18307', 'NST-18307', 'new', 1, 1, 3, 18310, 2, 'G-18320'), "
            "(18308, '18308', 'NST-18308', 'new', 1, 1, 0, NULL, 2, NULL)"));
        // A free deal of 1,000,000 gross list price at 27 % VAT, whole currency units.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, customer_id, factory_status_id, sell_tax_id, list_price_full_ne, "
            "list_price_full_br) values (18309, '18309', 'NST-18309', 'new', 1, 1, 0, 18310, 2, 1, 787402, 1000000)"));
        // Contractable deals with a list price 11 above net and 27 % VAT, and with a deleted
        // VAT code.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, customer_id, factory_status_id, expected_release_date, car_guid, sell_tax_id, "
            "list_price_full_ne, list_price_full_br) values "
            "(18304, '18304', 'NST-18304', 'new', 1, 1, 0, 18310, 2, '2027-02-01 00:00:00', 'G-18320', 1, 1000000, "
            "1270011), "
            "(18305, '18305', 'NST-18305', 'new', 1, 1, 0, 18310, 2, '2027-02-01 00:00:00', 'G-18320', 6, 1000000, "
            "1250000)"));
    }
    // The column text goes into the statement as it is, so an expression such as
    // substr(release_date, 1, 10) works too. A database null comes back as the text <null>, which
    // the tests compare with.
    static QString dealValue(int id, const char *column)
    {
        return serverValue(QStringLiteral("select %1 from vehicle_order where vehicle_order_id = %2")
                               .arg(QLatin1String(column))
                               .arg(id));
    }
    static void clickTab(TfrmNcar *w, QWidget *page)
    {
        QTabBar *bar = w->PageControlMain->tabBar();
        const int index = w->PageControlMain->indexOf(page);
        // Until the tab bar has been laid out the tab may have an empty rectangle, and a click at
        // its centre would miss. The wait gives it up to five seconds.
        QIRO_WAIT_TRUE(!bar->tabRect(index).isEmpty(), 5000);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    static void setDate(TZDateEdit *edit, const QDate &date)
    {
        // The date edits get midnight of the day, which is why a reservation ending today has to
        // be accepted later on the same day.
        edit->SetDate(qiro::ToDateTime(QDateTime(date, QTime())));
    }
};

// Checks on the card itself what the rule table states for the function. Deal 18300 is free with a
// buyer and a date, 18301 has neither, and 18302 is reserved.
TEST_F(NcarSaleSteps, ButtonsAndCaptionsFollowTheDeal)
{
    onDeal("NST-18300", [](TfrmNcar *w) {
        EXPECT_TRUE(w->ButtonFoglalas->isEnabled());
        EXPECT_EQ(w->ButtonFoglalas->text(), QStringLiteral("Foglalás"));
        EXPECT_TRUE(w->btnPreContract->isEnabled());
        EXPECT_TRUE(w->btnContract->isEnabled());
        // No invoice and no contract deletion on a free deal: both need a later state.
        EXPECT_FALSE(w->btnInvoice->isEnabled());
        EXPECT_FALSE(w->btnPreInvoice->isEnabled());
        EXPECT_FALSE(w->btnContractDelete->isEnabled());
        EXPECT_EQ(w->btnClosing->text(), QStringLiteral("Lezárás"));
    });
    onDeal("NST-18301", [](TfrmNcar *w) {
        EXPECT_TRUE(w->ButtonFoglalas->isEnabled());
        EXPECT_FALSE(w->btnPreContract->isEnabled());
        EXPECT_FALSE(w->btnContract->isEnabled());
    });
    onDeal("NST-18302", [](TfrmNcar *w) {
        // The same button reserves and releases. On a reserved deal it stays enabled and only its
        // caption and its effect change.
        EXPECT_TRUE(w->ButtonFoglalas->isEnabled());
        EXPECT_EQ(w->ButtonFoglalas->text(), QStringLiteral("Felszabadítás"));
    });
}

TEST_F(NcarSaleSteps, TheDepositInvoiceFollowsTheDepositTypedOnAContractedDeal)
{
    // The seeded deal 18307 has no expected release date. It gets one here, so the deposit is the
    // one thing missing.
    serverSql(QStringLiteral("update vehicle_order set expected_release_date = '2027-02-01 00:00:00' "
                             "where vehicle_order_id = 18307"));
    // Both start with the value that fails the check below, so a callback that never ran can't
    // pass.
    bool before = true, typed = false;
    onDeal("NST-18307", [&](TfrmNcar *w) {
        // Contracted without a deposit: there is nothing to invoice yet.
        before = w->btnPreInvoice->isEnabled();
        // Keyboard focus needs an active window. Without this the wait for hasFocus further down
        // could run out.
        QApplication::setActiveWindow(w);
        // Climbs from the edit to the ancestor that is a page of the main control and clicks that
        // page's tab. The test thus doesn't name the page, and the edit is visible before it is
        // asked to take the focus.
        for (QWidget *p = w->ceDEPOSIT_PRICE_BR; p; p = p->parentWidget())
            if (w->PageControlMain->indexOf(p) >= 0)
                clickTab(w, p);
        w->ceDEPOSIT_PRICE_BR->setFocus();
        QIRO_WAIT_TRUE(w->ceDEPOSIT_PRICE_BR->hasFocus(), 5000);
        // Selecting the old content makes the typed digits replace it instead of being added to
        // it.
        w->ceDEPOSIT_PRICE_BR->selectAll();
        QTest::keyClicks(w->ceDEPOSIT_PRICE_BR, QStringLiteral("150000"));
        // Leaving the field completes the entry. The button is read right after, without saving
        // the deal, so the step must follow the typed amount and not the stored one.
        QTest::keyClick(w->ceDEPOSIT_PRICE_BR, Qt::Key_Tab);
        typed = w->btnPreInvoice->isEnabled();
    });
    EXPECT_FALSE(before);
    EXPECT_TRUE(typed);
}

// Goes through the refusals first and one accepted reservation last, all on the same open card.
// Each step corrects what the one before was refused for, so the order of the steps matters.
TEST_F(NcarSaleSteps, ReservationWithinTheDayLimit)
{
    // The server's day is used, so that the dates keep their distance to the limit if the two
    // clocks differ.
    const QDate today = dm->GetServerDateTime().date();
    onDeal("NST-18300", [&](TfrmNcar *w) {
        // No reserving user: refused before anything is sent.
        setDate(w->de_RESERVING_DATE_FROM, today);
        setDate(w->de_RESERVING_DATE_TO, today.addDays(3));
        s_server->requests(true);
        QTest::mouseClick(w->ButtonFoglalas, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("Kérem adja meg a Foglaló ügyintézőt!"));
        w->ce_RESERVING_USR->setText(QStringLiteral("admin"));
        // The id is what identifies the user; the text alone is only what the field shows. Both
        // are set, as a choice from the list would leave them.
        w->ce_RESERVING_USR->SetCustomValue(1);
        // Beyond the installation's 14 days (the user's link sets none).
        setDate(w->de_RESERVING_DATE_TO, today.addDays(15));
        // 15 days against the installation's 14. The message must name the limit that was applied.
        QTest::mouseClick(w->ButtonFoglalas, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().constLast().contains(QStringLiteral("maximum 14 napra")))
            << dialogs.messages().constLast().toStdString();
        // An end before the start.
        setDate(w->de_RESERVING_DATE_FROM, today.addDays(5));
        setDate(w->de_RESERVING_DATE_TO, today.addDays(4));
        QTest::mouseClick(w->ButtonFoglalas, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("A foglalás dátuma hibás!"));
        // Covers all three refusals above: none may have reached the reserving procedure, and the
        // deal is still free.
        EXPECT_TRUE(procedureCalls(QStringLiteral("UPDATE_NCAR_RESERVING_EX")).isEmpty());
        EXPECT_EQ(dealValue(18300, "customer_status"), QStringLiteral("0"));
        // Within the limit: reserved on the server and the card shows the release.
        setDate(w->de_RESERVING_DATE_FROM, today);
        // Exactly the limit. The end is midnight of the 14th day, which lies before the present
        // time of day 14 days on, so it passes.
        setDate(w->de_RESERVING_DATE_TO, today.addDays(14));
        w->m_reserve_memo->setPlainText(QStringLiteral("Próbaút után dönt"));
        QTest::mouseClick(w->ButtonFoglalas, Qt::LeftButton);
        EXPECT_EQ(dealValue(18300, "customer_status"), QStringLiteral("1"));
        // The id given to the edit above has to arrive at the server, not the name shown in it.
        EXPECT_EQ(dealValue(18300, "reserving_usr_id"), QStringLiteral("1"));
        EXPECT_EQ(dealValue(18300, "reserving_memo"), QStringLiteral("Próbaút után dönt"));
        EXPECT_EQ(w->ButtonFoglalas->text(), QStringLiteral("Felszabadítás"));
    });
}

// The same click is made twice on one open card with different rights in between, so the rights
// must be read at the click and not when the card opens.
TEST_F(NcarSaleSteps, ReleasingAColleaguesReservationNeedsTheExtraRight)
{
    // The rights list has to decide here, so the superuser flag is taken away first.
    SetIsSuperUser(false);
    SetUserRights(QStringLiteral("NCAR_FUNC_VIEW,NCAR_FUNC_EDIT,NCAR_FUNC_RESERVING_DELETE,"));
    onDeal("NST-18302", [&](TfrmNcar *w) {
        // The case depends on the reservation belonging to user 2. If the seeded row changed, the
        // first refusal would prove nothing.
        ASSERT_EQ(w->ce_RESERVING_USR->CustomValue().toInt(), 2);
        QTest::mouseClick(w->ButtonFoglalas, Qt::LeftButton);
        // The own release right alone does not free a colleague's reservation.
        EXPECT_TRUE(dialogs.messages().constLast().startsWith(QStringLiteral("Nincsen jogosultsága")))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(dealValue(18302, "customer_status"), QStringLiteral("1"));
        SetUserRights(
            QStringLiteral("NCAR_FUNC_VIEW,NCAR_FUNC_EDIT,NCAR_FUNC_RESERVING_DELETE,NCAR_FUNC_RESERVING_DELETE_OTH,"));
        // The partners stay on the deal (the question answered No).
        dialogs.answerNext(mrNo);
        // The answer is queued before the click because the question comes up while the click is
        // being handled. With No the buyer 18310 stays on the deal though the reservation is gone.
        QTest::mouseClick(w->ButtonFoglalas, Qt::LeftButton);
        EXPECT_EQ(dealValue(18302, "customer_status"), QStringLiteral("0"));
        EXPECT_EQ(dealValue(18302, "customer_id"), QStringLiteral("18310"));
        EXPECT_EQ(w->ButtonFoglalas->text(), QStringLiteral("Foglalás"));
    });
}

// Takes a reserved deal to a contract in one click, once cancelled and once confirmed. The
// reservation has to survive the first attempt and be cleared by the second.
TEST_F(NcarSaleSteps, ContractOfAReservedDealAsksAndGetsTheServersNumber)
{
    onDeal("NST-18302", [&](TfrmNcar *w) {
        // A click on a disabled button does nothing, so without this check the later failures
        // would not show their cause.
        ASSERT_TRUE(w->btnContract->isEnabled());
        // Cancel keeps the reservation and shows its page.
        dialogs.answerNext(mrCancel);
        QTest::mouseClick(w->btnContract, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().constLast().startsWith(QStringLiteral("Az autó foglalt státuszban van")));
        EXPECT_EQ(w->pcSales->currentWidget(), w->ts_reserve);
        EXPECT_EQ(dealValue(18302, "customer_status"), QStringLiteral("1"));
        // Yes, then the contract date confirmed.
        dialogs.answerNext(mrYes);
        // The date dialog opens inside the click, after the answered question. Its handler
        // therefore has to be in place before the button is pressed.
        choosertest::OnModal<TGoToDate_frm> date([](TGoToDate_frm *d) { QTest::mouseClick(d->bOk, Qt::LeftButton); });
        QTest::mouseClick(w->btnContract, Qt::LeftButton);
        EXPECT_TRUE(date.answered());
        EXPECT_EQ(dealValue(18302, "customer_status"), QStringLiteral("3"));
        EXPECT_TRUE(dealValue(18302, "contract_number").startsWith(QStringLiteral("SZ")))
            << dealValue(18302, "contract_number").toStdString();
        // The contract ends the reservation, so its last day must not remain on the deal.
        EXPECT_EQ(dealValue(18302, "reserving_date_to"), QStringLiteral("<null>"));
        // A buyer that is neither a fleet manager nor a company is the contract's end user
        // and driver where none was named.
        EXPECT_EQ(dealValue(18302, "end_user_customer_id"), QStringLiteral("18310"));
        EXPECT_EQ(dealValue(18302, "driver_customer_id"), QStringLiteral("18310"));
        // The contracted deal: no new contract, the deletion offered.
        EXPECT_FALSE(w->btnContract->isEnabled());
        EXPECT_TRUE(w->btnContractDelete->isEnabled());
    });
}

// Uses two deals: one refused for its car's missing engine number and one stopped by the user.
// Both must leave the stored state alone until a date is confirmed.
TEST_F(NcarSaleSteps, ContractRefusalsSendNothing)
{
    // Without an engine number the contract help is all that happens.
    onDeal("NST-18303", [&](TfrmNcar *w) {
        s_server->requests(true);
        // The button is enabled although the engine number is missing, since the step rules don't
        // look at the car. The check comes with the click.
        QTest::mouseClick(w->btnContract, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().constLast().startsWith(QStringLiteral("Végszerződés, csak a vevő")));
        EXPECT_TRUE(procedureCalls(QStringLiteral("NCAR_MAKE_CONTRACT")).isEmpty());
    });
    // Cancelling the contract date stops the step; the pre-contract gets its own number.
    onDeal("NST-18300", [&](TfrmNcar *w) {
        choosertest::OnModal<TGoToDate_frm> cancel([](TGoToDate_frm *d) { QTest::mouseClick(d->bCancel, Qt::LeftButton); });
        QTest::mouseClick(w->btnContract, Qt::LeftButton);
        EXPECT_TRUE(cancel.answered());
        // Status 0 shows that cancelling the date wrote nothing, so the pre-contract below starts
        // from a free deal.
        EXPECT_EQ(dealValue(18300, "customer_status"), QStringLiteral("0"));
        choosertest::OnModal<TGoToDate_frm> date([](TGoToDate_frm *d) { QTest::mouseClick(d->bOk, Qt::LeftButton); });
        QTest::mouseClick(w->btnPreContract, Qt::LeftButton);
        EXPECT_TRUE(date.answered());
        EXPECT_EQ(dealValue(18300, "customer_status"), QStringLiteral("2"));
        EXPECT_FALSE(w->btnPreContract->isEnabled());
        // From state 2 the way on to the contract stays open while a second pre-contract is
        // closed, as in the rule table.
        EXPECT_TRUE(w->btnContract->isEnabled());
    });
}

// The VAT code is refused outright, while a price difference is only a question that the user may
// answer with Yes.
TEST_F(NcarSaleSteps, TaxCodeAndListPriceChecksStopTheContract)
{
    // Deal 18305 carries the deleted VAT code. There is no question to answer here, and the
    // contract procedure must not be called.
    onDeal("NST-18305", [&](TfrmNcar *w) {
        s_server->requests(true);
        QTest::mouseClick(w->btnContract, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().constLast().contains(QStringLiteral("törölt állapotú")))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(procedureCalls(QStringLiteral("NCAR_MAKE_CONTRACT")).isEmpty());
    });
    onDeal("NST-18304", [&](TfrmNcar *w) {
        // The gross 11 above net + VAT is asked; No stops the step.
        dialogs.answerNext(mrNo);
        // Net 1,000,000 at 27 % makes 1,270,000 and the deal records 1,270,011. The difference of
        // 11 is over the limit of 10. The check runs before the date is asked, so no date handler
        // is needed for this click.
        QTest::mouseClick(w->btnPreContract, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().constLast().contains(QStringLiteral("bruttó jármű lista ár különböző")))
            << dialogs.messages().constLast().toStdString();
        EXPECT_EQ(dealValue(18304, "customer_status"), QStringLiteral("0"));
        // Yes to the gross and to the VAT question goes on to the date and the server.
        dialogs.answerNext(mrYes);
        dialogs.answerNext(mrYes);
        choosertest::OnModal<TGoToDate_frm> date([](TGoToDate_frm *d) { QTest::mouseClick(d->bOk, Qt::LeftButton); });
        QTest::mouseClick(w->btnPreContract, Qt::LeftButton);
        EXPECT_TRUE(date.answered());
        EXPECT_EQ(dealValue(18304, "customer_status"), QStringLiteral("2"));
    });
}

// Walks one deal from invoiced to handed over and back: status 4 to 5 to 4. The button's caption
// switches with the status in both directions.
TEST_F(NcarSaleSteps, HandOverIsRecordedAndTakenBack)
{
    // Only an invoiced deal is handed over.
    onDeal("NST-18307", [&](TfrmNcar *w) {
        QTest::mouseClick(w->btn_release_certificate, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().constLast().startsWith(QStringLiteral("Csak \"Számlázott\" állapotú")))
            << dialogs.messages().constLast().toStdString();
        EXPECT_EQ(dealValue(18307, "customer_status"), QStringLiteral("3"));
    });
    onDeal("NST-18306", [&](TfrmNcar *w) {
        EXPECT_EQ(w->btn_release_certificate->text(), QStringLiteral("Átadás-átvételi jkv. készítése"));
        dialogs.answerNext(mrYes);
        choosertest::OnModal<TGoToDate_frm> date([](TGoToDate_frm *d) {
            // A fixed day is entered in place of the one offered, so the stored date proves that
            // the dialog's value was used.
            d->deDate->SetDate(qiro::ToDateTime(QDateTime(QDate(2026, 12, 18), QTime())));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_release_certificate, Qt::LeftButton);
        EXPECT_TRUE(date.answered());
        EXPECT_EQ(dealValue(18306, "customer_status"), QStringLiteral("5"));
        // Compares just the ten characters of the day, because the column also holds a time.
        EXPECT_EQ(dealValue(18306, "substr(release_date, 1, 10)"), QStringLiteral("2026-12-18"));
        EXPECT_EQ(w->btn_release_certificate->text(), QStringLiteral("Átadás-átvételi jkv. törlés"));
        // The take-back asks no date and keeps the hand-over date.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_release_certificate, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().constLast().startsWith(QStringLiteral("Valóban törli")));
        EXPECT_EQ(dealValue(18306, "customer_status"), QStringLiteral("4"));
        EXPECT_EQ(w->btn_release_certificate->text(), QStringLiteral("Átadás-átvételi jkv. készítése"));
    });
    // With the driver required, a buyer without a driver is refused before any question.
    const auto driver = flagSetting(18330, "ncar_driver_customer_is_mandatory");
    onDeal("NST-18306", [&](TfrmNcar *w) {
        // No answer is queued and no date handler is set, since the refusal has to come before
        // either is needed. The card then shows the page where the driver is entered.
        QTest::mouseClick(w->btn_release_certificate, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().constLast().contains(QStringLiteral("vezetőjének megadása")));
        EXPECT_EQ(w->pcSales->currentWidget(), w->ts_financing);
        EXPECT_EQ(dealValue(18306, "customer_status"), QStringLiteral("4"));
    });
}

// Here the card is opened the way the menu does it and searched by hand, because the test also
// looks at the search page it returns to after the transfer.
TEST_F(NcarSaleSteps, ADealIsSentToAnotherSiteAfterTheConfirmationWord)
{
    bool checked = false;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        // The card from the menu: the deal searched, its row selected.
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NST-18308"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        checked = true;
        clickTab(w, w->PageCarSendToSite);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageCarSendToSite);
        EXPECT_FALSE(w->btnSendToSite->isEnabled());
        w->ebSendToSiteConfirmation->setFocus();
        // The button opens only once this word has been typed. Real key strokes are used, so the
        // field's own change handling has to do it.
        QTest::keyClicks(w->ebSendToSiteConfirmation, QStringLiteral("IGEN"));
        EXPECT_TRUE(w->btnSendToSite->isEnabled());
        // No target, then the own site: refused before the server hears of it.
        s_server->requests(true);
        QTest::mouseClick(w->btnSendToSite, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("Kérem válassza ki az átvevő telephelyet!"));
        w->ceOtherSite->setText(QStringLiteral("Budapest"));
        // The own site's id is read from the session instead of being written as a number, so the
        // refusal is met whichever site the test logs in to.
        w->ceOtherSite->SetCustomValue(dm->OwnSiteData().id);
        QTest::mouseClick(w->btnSendToSite, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("Az átvevő telephely nem lehet a saját telephely!"));
        EXPECT_TRUE(procedureCalls(QStringLiteral("SEND_NCAR_TO_SITE")).isEmpty());
        // Picks site 2 when the own site is 1, and site 1 otherwise, so the target always differs
        // from the own site. The text Győr is only for show; the id decides.
        const int other = dm->OwnSiteData().id == 1 ? 2 : 1;
        w->ceOtherSite->setText(QStringLiteral("Győr"));
        w->ceOtherSite->SetCustomValue(other);
        // Remembers how many messages there were, so that just the new ones are compared. The
        // joined text then proves that exactly two came, in this order.
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btnSendToSite, Qt::LeftButton);
        // The list searched again no longer holds the deal sent away.
        EXPECT_EQ(dialogs.messages().mid(before).join(u'|'),
                  QStringLiteral("A gépkocsi karton átadás sikeresen megtörtént!|Nem talált adatot"));
        EXPECT_EQ(dealValue(18308, "site_id"), QString::number(other));
        EXPECT_EQ(dealValue(18308, "transfered_to_other_dealer"), QStringLiteral("5"));
        EXPECT_EQ(w->PageControlMain->currentWidget(), w->PageCarSearch);
        // After the transfer the confirmation starts over: the button is closed again, so the next
        // deal can't be sent on the strength of the word typed for this one.
        EXPECT_FALSE(w->btnSendToSite->isEnabled());
        EXPECT_TRUE(w->ebSendToSiteConfirmation->isReadOnly());
        // The card runs inside OpenNcarDealCard, which returns only when the card has been closed.
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(checked);
}

// Works through both ways of calculating on a gross list price of 1,000,000 and then through the
// limits. The steps build on each other, as the percentages typed earlier stay in their fields.
TEST_F(NcarSaleSteps, DiscountsByTheListPriceAndTheCombinedMethod)
{
    // Types the value key by key over the old content, so the calculation is set off as by a user.
    // Setting the value from code might not do that.
    const auto type = [](TZCurrencyEdit *edit, const char *text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    };
    // The own discount is held to the user's limit: 5 % on the user's partner link for
    // this case, put back afterwards.
    const QString link = serverValue(
        QStringLiteral("select min(cus_link_id) from cus_link where usr_id = %1 and deleted is null")
            .arg(dm->LoggedUserData().id));
    // A missing limit is read as the word NULL, so the kept text can go back into the update
    // unchanged, whether it was a number or nothing.
    const QString kept = serverValue(
        QStringLiteral("select nvl(to_char(ugk_max_discount_percent), 'NULL') from cus_link where cus_link_id = %1")
            .arg(link));
    const auto setLimit = [link](const QString &value) {
        serverSql(QStringLiteral("update cus_link set ugk_max_discount_percent = %1 where cus_link_id = %2")
                      .arg(value, link));
    };
    // Set up before the limit is changed, so that the old value also returns when a check ends the
    // test early.
    const auto restore = qScopeGuard([&] { setLimit(kept); });
    setLimit(QStringLiteral("5"));
    onDeal("NST-18309", [&](TfrmNcar *w) {
        w->pcSales->setCurrentWidget(w->ts_discount);
        w->pctrlCarDataSheets->setCurrentWidget(w->ts_sales);
        ASSERT_EQ(w->ceDISCOUNT_PRICE_BASE_BR->Value(), 1000000);
        // The action and fleet percentages can be typed only after their boxes are ticked.
        qiro::test::ClickInView(w->cbAction);
        qiro::test::ClickInView(w->cbFleet);
        ASSERT_TRUE(w->ceDISCOUNT_PERCENTAGE_ACTION_BR->isEnabled());
        // Every discount from the list price.
        type(w->ceDISCOUNT_PERCENTAGE_ACTION_BR, "10");
        type(w->ceDISCOUNT_PERCENTAGE_FLEET_BR, "5");
        type(w->ceDISCOUNT_PERCENTAGE_DEALER_BR, "2");
        EXPECT_EQ(w->ceDISCOUNT_PRICE_ACTION_BR->Value(), 100000);
        EXPECT_EQ(w->ceDISCOUNT_PRICE_FLEET_BR->Value(), 50000);
        EXPECT_EQ(w->ceDISCOUNT_PRICE_DEALER_BR->Value(), 20000);
        // The net share of the gross 100,000 at 27 % is 100,000 / 1.27 = 78,740.16, which is
        // rounded to whole units.
        EXPECT_EQ(w->ceDISCOUNT_PRICE_ACTION_NE->Value(), 78740);
        // All three are taken from the same 1,000,000: 100,000 + 50,000 + 20,000 = 170,000, which
        // leaves 830,000.
        EXPECT_EQ(w->ceDISCOUNT_PRICE_FULL_BR->Value(), 170000);
        EXPECT_EQ(w->ceSELL_PRICE_BASE_BR->Value(), 830000);
        // The combined method: the fleet off what the action leaves, the own off the rest.
        qiro::test::ClickInView(w->rbDiscountCalculationModified);
        qiro::test::ClickInView(w->rbDiscountCalculationFixPercent);
        // Action: 10 % of 1,000,000 is 100,000, leaving 900,000. Fleet: 5 % of that is 45,000,
        // leaving 855,000. Own: 2 % of that is 17,100, leaving 837,900. That is 7,900 more than
        // when each is taken from the list price.
        type(w->ceDISCOUNT_PERCENTAGE_ACTION_BR, "10");
        EXPECT_EQ(w->ceDISCOUNT_PRICE_ACTION_BR->Value(), 100000);
        EXPECT_EQ(w->ceDISCOUNT_PRICE_FLEET_BR->Value(), 45000);
        EXPECT_EQ(w->ceDISCOUNT_PRICE_DEALER_BR->Value(), 17100);
        EXPECT_EQ(w->ceLIST_PRICE_FULL_WITH_DISCOUNT_BR->Value(), 837900);
        EXPECT_TRUE(w->btn_ok2->isEnabled());
        // Above the user's 5 %: refused, the totals left as they were.
        qsizetype before = dialogs.messages().size();
        // One percent over the limit set at the start of the test. The sum with discounts must
        // still be the 837,900 of the last accepted entry.
        type(w->ceDISCOUNT_PERCENTAGE_DEALER_BR, "6");
        EXPECT_TRUE(dialogs.messages().mid(before).join(u'|').contains(QStringLiteral("maximum 5.00 % engedményt")))
            << dialogs.messages().mid(before).join(u'|').toStdString();
        EXPECT_EQ(w->ceLIST_PRICE_FULL_WITH_DISCOUNT_BR->Value(), 837900);
        // An action discount eating the whole price is told and kept for the user to mend.
        before = dialogs.messages().size();
        type(w->ceDISCOUNT_PRICE_ACTION_BR, "1000000");
        EXPECT_TRUE(dialogs.messages().mid(before).contains(QStringLiteral("Túl nagy engedményt adott meg!")))
            << dialogs.messages().mid(before).join(u'|').toStdString();
        EXPECT_EQ(w->ceDISCOUNT_PRICE_ACTION_BR->Value(), 1000000);
        // Unticking the action clears its discount and the chain follows.
        type(w->ceDISCOUNT_PERCENTAGE_DEALER_BR, "2");
        qiro::test::ClickInView(w->cbAction);
        EXPECT_EQ(w->ceDISCOUNT_PRICE_ACTION_BR->Value(), 0);
        EXPECT_FALSE(w->ceDISCOUNT_PERCENTAGE_ACTION_BR->isEnabled());
        // No step of the callback follows, so this answer waits for a question that is put after
        // it returns.
        dialogs.answerNext(mrNo);
    });
}

// Looks at both what the chooser lists and what a choice brings over to the card. The listed names
// are collected inside the dialog and the unwanted ones checked after the card has closed.
TEST_F(NcarSaleSteps, TheActionChooserOffersOnlyTheActionsThatApplyToday)
{
    QStringList offered;
    onDeal("NST-18309", [&](TfrmNcar *w) {
        w->pctrlCarDataSheets->setCurrentWidget(w->ts_sales);
        w->pcSales->setCurrentWidget(w->ts_discount);
        // Clicks near the left edge at half height, where the box itself is drawn, rather than in
        // the middle of a widget that may be wider than its text.
        QTest::mouseClick(w->cbAction, Qt::LeftButton, {}, QPoint(6, w->cbAction->height() / 2));
        choosertest::OnModal<Tchoose_action_frm> chooser([&](Tchoose_action_frm *c) {
            QAbstractItemModel *model = c->tvSearch->model();
            // Stays -1 if the action isn't listed, and the check after the loop then stops before
            // a row that doesn't exist is clicked.
            int mine = -1;
            for (int row = 0; row < model->rowCount(); ++row) {
                const QString text = model->index(row, 0).data().toString();
                offered << text;
                if (text == QStringLiteral("Kecskeméti téli akció"))
                    mine = row;
            }
            ASSERT_GE(mine, 0);
            // The cell's rectangle is in the coordinates of the view's viewport, so the click has
            // to be sent there and not to the view.
            const QRect cell = c->tvSearch->visualRect(model->index(mine, 0));
            QTest::mouseClick(c->tvSearch->viewport(), Qt::LeftButton, {}, cell.center());
            // The action has a customer rate of 4 and no customer price, so the rate is selected.
            // For the supplier it has just the price 120,000, so the amount is selected.
            EXPECT_EQ(c->eCusDiscount->Value(), 4);
            EXPECT_TRUE(c->rbCusRate->isChecked());
            EXPECT_EQ(c->eSupDiscount->Value(), 120000);
            EXPECT_TRUE(c->rbSupAmount->isChecked());
            QTest::mouseClick(c->b_choose, Qt::LeftButton);
        });
        w->ceACTION->ClickButton();
        EXPECT_TRUE(chooser.answered());
        EXPECT_EQ(w->ceACTION->text(), QStringLiteral("Kecskeméti téli akció"));
        EXPECT_EQ(w->ceACTION->CustomValue().toInt(), 18340);
        // The action's customer rate becomes the action discount, worked out as a user edit.
        EXPECT_EQ(w->ceDISCOUNT_PERCENTAGE_ACTION_BR->Value(), 4);
        // 4 % of the gross list price of 1,000,000.
        EXPECT_EQ(w->ceDISCOUNT_PRICE_ACTION_BR->Value(), 40000);
        dialogs.answerNext(mrNo);
    });
    EXPECT_TRUE(offered.contains(QStringLiteral("Kecskeméti téli akció")));
    // Each of these fails for a different reason: the expired flag, an end date of yesterday, the
    // deleted flag, and brand 2 on a deal of brand 1. The offered action has no end date, so an
    // open end must count as still valid.
    for (const char *excluded :
         {"Lejárt jelölésű akció", "Tegnap véget ért akció", "Törölt akció", "Másik márka akciója"})
        EXPECT_FALSE(offered.contains(QString::fromUtf8(excluded))) << excluded;
}

TEST_F(NcarSaleSteps, ActionCategoriesAreKeptOncePerNameAndChosen)
{
    // Adds one category through the edit dialog and tells whether it was accepted. The result is
    // taken from the dialog: after OK it is gone when the record was saved and still visible when
    // it was refused.
    const auto add = [&](TMasterRegisterForm *w, const QString &name) {
        bool closed = false;
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *description = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")));
            ASSERT_NE(description, nullptr);
            description->setText(name);
            qobject_cast<QPlainTextEdit *>(d->Field(QStringLiteral("m_memo")))->setPlainText(QStringLiteral("Tavasz"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            closed = !d->isVisible();
            // A refused dialog stays open, so it has to be dismissed here for the click on the
            // new-record button to return.
            if (!closed)
                d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        return closed;
    };
    // The category this case makes goes again at its end, whatever happens.
    const auto dropNew = qScopeGuard([] {
        // The categories go first, because they are found through their name in params_name. With
        // the names deleted before them, the subquery would find nothing and the category would
        // stay behind.
        serverSql(QStringLiteral("delete from action_category where action_category_id in (select record_id from "
                                 "params_name where table_id = 'ACTION_CATEGORY' and description = 'Tavaszi kampány "
                                 "18351')"));
        serverSql(QStringLiteral("delete from params_name where table_id = 'ACTION_CATEGORY' and description = "
                                 "'Tavaszi kampány 18351'"));
    });
    choosertest::OnModal<TMasterRegisterForm> chooser([&](TMasterRegisterForm *w) {
        EXPECT_TRUE(add(w, QStringLiteral("Tavaszi kampány 18351")));
        // The same name in another case is refused.
        EXPECT_FALSE(add(w, QStringLiteral("TESZTKATEGÓRIA 18350")));
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Duplicated description!")));
        // Moves to the new record before OK, as the chooser returns the record it stands on.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Tavaszi kampány 18351")));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    QString description;
    // The id comes back as the result and the name through the description argument, so both are
    // checked against the stored row.
    const int chosen = ChooseActionCategory(0, description, true, true);
    EXPECT_TRUE(chooser.answered());
    EXPECT_EQ(description, QStringLiteral("Tavaszi kampány 18351"));
    EXPECT_EQ(serverValue(QStringLiteral("select description || '/' || memo from params_name where table_id = "
                                         "'ACTION_CATEGORY' and record_id = %1")
                              .arg(chosen)),
              QStringLiteral("Tavaszi kampány 18351/Tavasz"));
}

// The dialog for the reason is replaced by a function, so the test sees what the card asks for and
// controls what comes back. The fields on the server then show that the answer was carried out.
TEST_F(NcarSaleSteps, AContractIsDeletedThroughTheCancellationDialog)
{
    // Makes the deal a direct contract: it has a number for the contract and none for a
    // pre-contract.
    serverSql(QStringLiteral("update vehicle_order set customer_status = 3, contract_number = 'SZ-18307', "
                             "precontract_number = NULL where vehicle_order_id = 18307"));
    TVhcCancellation asked;
    TSlotOverride cancellation(TVehicleSalesServices::ShowVhcCancellationSlot(), [&](TVhcCancellation &request) {
        // Copied before the answers are filled in, so the copy holds the request as the card made
        // it.
        asked = request;
        request.reasonId = 1;
        request.reasonText = QStringLiteral("Vevő elállt");
        request.deleteCustomer = true;
        // Returning true stands for the user confirming the dialog.
        return true;
    });
    onDeal("NST-18307", [&](TfrmNcar *w) {
        // "No" to the confirmation stops before the dialog.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->btnContractDelete, Qt::LeftButton);
        // Still the initial value, so the replaced dialog was not called after the No.
        EXPECT_FALSE(asked.contractMode);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btnContractDelete, Qt::LeftButton);
        EXPECT_TRUE(asked.contractMode);
        // Level 3 in state 3: the customer may go, the pre-contract option is offered.
        EXPECT_TRUE(asked.customerEnabled);
        EXPECT_TRUE(asked.precontractEnabled);
        // The deal is free again, its number is gone, and the buyer has been removed because the
        // answer asked for it. The chosen reason is kept on the deal.
        EXPECT_EQ(dealValue(18307, "customer_status"), QStringLiteral("0"));
        EXPECT_EQ(dealValue(18307, "contract_number"), QStringLiteral("<null>"));
        EXPECT_EQ(dealValue(18307, "customer_id"), QStringLiteral("<null>"));
        EXPECT_EQ(dealValue(18307, "vhc_cancellation_reason_id"), QStringLiteral("1"));
    });
}

} // namespace
