// The availability calendar: the cells of the edge cases as a table (half days at a lend's
// ends, one-day lends, a change-over day, collisions, lends running past the shown period),
// and the window against the reference server offscreen: two reservations over the same
// days collide and "Következő" steps between them, an unavailability period is black, the
// billed boxes alone show billed lends, and a selection gives back the asset and its days.

#include "chooserfixture.h"
#include "gridprintanswers.h"
#include "shell/logindialog.h"
#include "qtwait.h"
#include "textprinters.h"
#include "widgets/widgettestsupport.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zcxedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "documents/output/gridexportprint.h"
#include "fleet/common/fleetmodule.h"
#include "fleet/core/calmatrix.h"
#include "fleet/rental/facal.h"
#include "fleet/rental/fadatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using choosertest::OnModal;
using namespace qiro::fleet;

namespace {

// A month's band names it in the widest form its days leave room for: with the year, the
// name alone, the year and month's number, the month's number.
TEST(CalendarBand, TheCaptionIsTheWidestFormThatFitsTheBand)
{
    const QFontMetrics metrics(QApplication::font());
    const QDate day(2027, 9, 14);
    // The expected name comes from the same kind of language lookup by id as the program's texts,
    // so the first two forms follow whatever name is found. The day of the month, 14, appears in
    // none of the forms.
    const QString month = GetLangText(3000126, QStringLiteral("szeptember"));
    const QStringList forms{month + QStringLiteral(" 2027"), month, QStringLiteral("2027.09."),
                            QStringLiteral("09.")};
    for (int i = 0; i < forms.size(); ++i) {
        // The width given is exactly the advance of the form, which pins the limit as inclusive: a
        // band just as wide as its text still takes it, with no margin. A caller that wants a
        // margin has to subtract it first, as the menu test below does with 4 pixels.
        const int width = metrics.horizontalAdvance(forms.at(i));
        EXPECT_EQ(CalBandCaption(day, width, metrics), forms.at(i)) << i;
        // A pixel less takes the next form.
        if (i + 1 < forms.size()) {
            EXPECT_EQ(CalBandCaption(day, width - 1, metrics), forms.at(i + 1)) << i;
        }
    }
    // No room at all: the month's number still.
    EXPECT_EQ(CalBandCaption(day, 0, metrics), QStringLiteral("09."));
}

// Each cell holds two sets of bits. flags tells of a lend that runs through the day or ends on it,
// startFlags of one that begins on it. In both, 64 marks a half day, 128 a collision and the low
// bits the state. A lend of state 3 from day 1 to day 3 so gives startFlags 68 on day 1, flags 4
// on day 2 and flags 68 on day 3.
TEST(CalendarMatrix, TheCellsFollowTheLendsDays)
{
    const QDate monday(2031, 3, 3); // any Monday; the rules do not depend on the year
    // What one day of the one-row matrix must hold. A lendId of 0 stands for a day without a lend.
    struct Expect
    {
        int day;
        std::uint8_t flags, startFlags;
        int lendId;
    };
    // A case lists only the days worth checking; the days it leaves out are not looked at.
    struct Case
    {
        const char *name;
        QList<TCalLend> lends;
        QList<Expect> cells;
    };
    // Days are offsets from the Monday. begin and end are the days inside the shown period,
    // beginReal and endReal the lend's true days, so the two pairs differ only where a lend runs
    // over an edge of the period.
    const auto lend = [&](int id, int state, int from, int to, int realFrom, int realTo) {
        TCalLend l;
        l.row = 0;
        l.lendId = id;
        l.stateId = state;
        l.begin = monday.addDays(from);
        l.end = monday.addDays(to);
        l.beginReal = monday.addDays(realFrom);
        l.endReal = monday.addDays(realTo);
        return l;
    };
    // On the change-over day lend 1 (state 4) ends and lend 2 (state 1) begins: flags is 72,
    // startFlags 65, there is no collision bit, and the cell names the lend that begins. Where two
    // lends share whole days, 128 is set and the later one in the list gives the id. A lend cut by
    // the period's edge has no 64 there: with begin 0 but beginReal -3, day 0 is a full day of
    // state 5, flags 16.
    const Case cases[] = {
        {"Monday to Wednesday",
         {lend(1, 3, 1, 3, 1, 3)},
         {{1, 0, 64 | 4, 1}, {2, 4, 0, 1}, {3, 64 | 4, 0, 1}, {4, 0, 0, 0}}},
        {"one day", {lend(1, 2, 2, 2, 2, 2)}, {{2, 64 | 2, 64 | 2, 1}, {1, 0, 0, 0}, {3, 0, 0, 0}}},
        {"change-over day", {lend(1, 4, 0, 2, 0, 2), lend(2, 1, 2, 4, 2, 4)}, {{2, 64 | 8, 64 | 1, 2}}},
        {"two reservations",
         {lend(1, 2, 1, 4, 1, 4), lend(2, 2, 1, 4, 1, 4)},
         {{2, 128 | 2, 0, 2}, {3, 128 | 2, 0, 2}}},
        {"began before the period", {lend(1, 5, 0, 2, -3, 2)}, {{0, 16, 0, 1}}},
        {"ends after the period", {lend(1, 9, 4, 6, 4, 9)}, {{6, 32, 0, 1}}},
        {"unavailability", {lend(-7, 3, 1, 1, 1, 1)}, {{1, 64 | 4, 64 | 4, -7}}},
    };
    for (const Case &c : cases) {
        // One asset row and seven days, so the valid day indexes are 0 to 6; the case that ends
        // after the period is checked on 6, the last.
        const QList<QList<TCalCell>> m = FillCalendarMatrix(1, monday, 7, c.lends);
        for (const Expect &e : c.cells) {
            // The casts to int make a failure print numbers, since gtest would show an 8-bit value
            // as a character.
            EXPECT_EQ(int(m[0][e.day].flags), int(e.flags)) << c.name << " day " << e.day;
            EXPECT_EQ(int(m[0][e.day].startFlags), int(e.startFlags)) << c.name << " day " << e.day;
            EXPECT_EQ(m[0][e.day].lendId, e.lendId) << c.name << " day " << e.day;
        }
    }
    // State 11 shares bit 16 with state 5, so a state cannot be read back from its bit alone.
    // State 10 has no bit at all.
    EXPECT_EQ(CalStateBit(11), 16);
    EXPECT_EQ(CalStateBit(10), 0);
    // The negative id makes the colour black here; the state passed along is 3, an ordinary one.
    const TCalColour black = CalStateColour(3, -7);
    EXPECT_EQ(black.r + black.g + black.b, 0);
    const TCalColour reservation = CalStateColour(2, 1);
    EXPECT_EQ(reservation.r, 255);
    EXPECT_EQ(reservation.b, 0);
}

// Fixture of the window tests: a logged-in session with one asset group, 35951, that holds assets
// A (35951) and B (35952). The lends lie at fixed distances from the server's date, and the tests
// rely on these distances when they name a day.
class RentalCalendar : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the login and the serverSql calls below work on the
        // session it prepares. The fleet module and its data module follow the login and precede
        // every window.
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterFleetModule();
        ASSERT_TRUE(EnsureFaDataMod());
        serverSql(QStringLiteral("insert into fa_asset_group (id, orderstr) values (35951, 'ZZ')"));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('FA_ASSET_GROUP', 1, 35951, 'Teszt naptár csoport')"));
        serverSql(QStringLiteral(
            "insert into fa_asset (fa_asset_id, name, asset_kind_id, asset_group_id, site_id) "
            "values (35951, 'Teszt naptár A', 1, 35951, 1), (35952, 'Teszt naptár B', 1, 35951, 1)"));
        // Two reservations of A over the same days, an unavailability of B, and two billed lends of B.
        const QString lends = QStringLiteral(
            "insert into fa_lend (lend_id, fa_asset_id, lend_state_id, start_date, end_date) values "
            "(35951, 35951, 2, trunc(sysdate) + 2, trunc(sysdate) + 6), (35952, 35951, 2, trunc(sysdate) + "
            "3, "
            "trunc(sysdate) + 5), (35953, 35952, 9, trunc(sysdate) + 10, trunc(sysdate) + 11), (35954, "
            "35952, 11, "
            "trunc(sysdate) + 13, trunc(sysdate) + 14), (35955, 35952, 5, trunc(sysdate) + 16, "
            "trunc(sysdate) + 17)");
        // In days from today, A is reserved on 2 to 6 and again on 3 to 5, so day 2 belongs to the
        // first lend alone and days 3 to 5 are shared. B has lends on 10 to 11, 13 to 14 and 16 to
        // 17, which leaves days 8 and 9 free.
        serverSql(lends);
        serverSql(QStringLiteral(
            "insert into fa_asset_no_disposable (id, asset_id, date_from, date_to, name) values "
            "(35951, 35952, trunc(sysdate) + 2, trunc(sysdate) + 3, 'Teszt szerviz')"));
        // The date is asked from the server because the rows above were placed with its sysdate.
        // The test machine's own clock could be on another day, and every column would then be
        // off.
        serverDay =
            QDate::fromString(serverValue(QStringLiteral("select to_char(sysdate, 'yyyy-mm-dd') from dual")),
                              QStringLiteral("yyyy-MM-dd"));
        ASSERT_TRUE(serverDay.isValid());
    }
    // The column of a day after the server's today.
    int column(Tfa_cal &w, int days) const
    {
        // Counts from the model's first day, not from the date passed to InitCalendar. If the
        // model starts on serverDay + 1, day 4 is the fourth day column, kCalAssetColumns + 3.
        return kCalAssetColumns + int(w.model->Start().daysTo(serverDay.addDays(days)));
    }
    QDate serverDay;
};

// Building the grid stands under the "Please wait!" window.
TEST_F(RentalCalendar, TheGridIsBuiltUnderTheWaitWindow)
{
    // An application-wide event filter that notes the label of each wait window as it is shown. It
    // returns false, so the events still reach their targets and the window behaves as usual.
    struct TWaitWatch : QObject
    {
        QStringList shown;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (auto *w = qobject_cast<Tfrm_Connecting *>(o); w && e->type() == QEvent::Show)
                shown << w->Label2->text();
            return false;
        }
    } waits;
    Tfa_cal w(false);
    w.InitCalendar(35951, serverDay.addDays(1), serverDay.addDays(20));
    w.show();
    // Installed only after InitCalendar and show, so that only the refresh is recorded. The list
    // compared below must then hold exactly one entry: one build, one wait window.
    qApp->installEventFilter(&waits);
    QTest::mouseClick(w.btn_refresh, Qt::LeftButton);
    qApp->removeEventFilter(&waits);
    EXPECT_EQ(w.model->rowCount(), 2);
    EXPECT_EQ(waits.shown, QStringList{QStringLiteral("Kérem várjon!")});
    for (QWidget *top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<Tfrm_Connecting *>(top) && top->isVisible()) << "the wait window is closed";
}

TEST_F(RentalCalendar, CollidingReservationsAreRedAndKovetkezoStepsBetweenThem)
{
    Tfa_cal w(false);
    w.InitCalendar(35951, serverDay.addDays(1), serverDay.addDays(20));
    ASSERT_EQ(w.model->rowCount(), 2);
    ASSERT_EQ(w.model->Asset(0).value(QStringLiteral("ASSET_ID")).toInt(), 35951);
    // Day 4 lies in both of A's reservations, 2 to 6 and 3 to 5.
    const TCalCell *shared = w.model->Cell(0, column(w, 4));
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(shared->flags & kCalCollision);
    EXPECT_FALSE(w.model->Cell(0, column(w, 2))->flags & kCalCollision)
        << "the first day is the first lend's alone";
    w.grid->setCurrentIndex(w.model->index(0, column(w, 4)));
    // isHidden is asked, not isVisible: the window itself is never shown in this test, so
    // isVisible would be false for every child.
    EXPECT_FALSE(w.btn_next->isHidden());
    // Which of the two lends comes first is left open. The test only needs the first step to reach
    // the other one and the second step to come back, so the button goes round in a circle.
    const int first = w.CurrentLendId();
    QTest::mouseClick(w.btn_next, Qt::LeftButton);
    EXPECT_NE(w.CurrentLendId(), first);
    EXPECT_TRUE(w.CurrentLendId() == 35951 || w.CurrentLendId() == 35952);
    QTest::mouseClick(w.btn_next, Qt::LeftButton);
    EXPECT_EQ(w.CurrentLendId(), first);
    // The unavailability is B's, drawn black; an asset column shows no lend.
    const TCalCell *removed = w.model->Cell(1, column(w, 2));
    // An unavailability carries its own id negated. Without the sign this one could not be told
    // from lend 35951, which belongs to asset A.
    EXPECT_EQ(removed->lendId, -35951);
    w.grid->setCurrentIndex(w.model->index(1, 0));
    EXPECT_EQ(w.CurrentLendId(), 0);
    EXPECT_TRUE(w.l_state->text().isEmpty());
    // "Billed" and "Billed partial" alone: the billed and partly billed lends, not the received one.
    for (int i = 0; i < 5; ++i)
        w.chk_state[i]->setChecked(false);
    // After this refresh B's unavailability on day 2 and the state 5 lend on day 16 are gone as
    // well as A's reservations, while states 9 and 11 stay.
    w.chk_state[6]->setChecked(false);
    QTest::mouseClick(w.btn_refresh, Qt::LeftButton);
    EXPECT_EQ(w.model->Cell(0, column(w, 4))->lendId, 0);
    EXPECT_EQ(w.model->Cell(1, column(w, 10))->lendId, 35953);
    EXPECT_EQ(w.model->Cell(1, column(w, 13))->lendId, 35954);
    EXPECT_EQ(w.model->Cell(1, column(w, 16))->lendId, 0);
    EXPECT_EQ(w.model->Cell(1, column(w, 2))->lendId, 0);
    // With "Only with any contract" an asset without a lend of the period goes.
    serverSql(QStringLiteral(
        "insert into fa_asset (fa_asset_id, name, asset_kind_id, asset_group_id, site_id) values "
        "(35953, 'Teszt naptár C', 1, 35951, 1)"));
    QTest::mouseClick(w.btn_refresh, Qt::LeftButton);
    EXPECT_EQ(w.model->rowCount(), 3);
    // No refresh is clicked after this: the box reloads the list by itself. A goes along with the
    // new asset C, although it has lends in the table, because the state boxes still leave its
    // reservations out. Only B keeps a lend that counts.
    w.cb_filter_not_empty->click();
    ASSERT_EQ(w.model->rowCount(), 1);
    EXPECT_EQ(w.model->Asset(0).value(QStringLiteral("ASSET_ID")).toInt(), 35952);
}

// The lend panel names the contract's customer and the lend's driver by code and name, each
// with its address, telephones and e-mail; a day without a lend leaves them empty.
TEST_F(RentalCalendar, TheLendPanelShowsTheCustomerAndTheDriverWithTheirAddresses)
{
    // The driver's row is made for the edge cases: blanks around the name, which must be trimmed,
    // and an empty telephone and e-mail, which must leave neither a gap nor an empty "E:" in the
    // address text.
    serverSql(QStringLiteral(
        "insert into customer (cus_id, cus_code, cus_name, cus_postcode, cus_city, cus_address, cus_tel, "
        "cus_mobil, main_email) values (35951, 'BK-1', 'Naptár Bérlő Kft.', '3300', 'Eger', 'Dobó tér 1.', "
        "'36-1', '30-2', 'berlo@example.hu'), (35952, 'SF-2', ' Sofőr Sándor ', '1117', 'Budapest', "
        "'Irinyi u. 4.', '', '20-3', '')"));
    serverSql(QStringLiteral("insert into fa_contract (contract_id, contract_number, cus_id) values "
                             "(35951, 'TESZT-NAPTAR-1', 35951)"));
    // The customer is reached through the lend's contract, the driver directly through driver_id.
    // Both are rows of the customer table.
    serverSql(
        QStringLiteral("update fa_lend set contract_id = 35951, driver_id = 35952 where lend_id = 35951"));
    // The sign between code and name is a system parameter, so it is read here and not written
    // into the expected texts.
    const QString sep = Tdata_mod::Instance()->GetSysParamStr(QStringLiteral("cus_code_char"));
    Tfa_cal w(false);
    w.InitCalendar(35951, serverDay.addDays(1), serverDay.addDays(20));
    ASSERT_EQ(w.model->rowCount(), 2);
    // The second day of lend 35951 is its own (the other reservation starts a day later).
    w.grid->setCurrentIndex(w.model->index(0, column(w, 2)));
    ASSERT_EQ(w.CurrentLendId(), 35951);
    EXPECT_EQ(w.l_customer->text(), QStringLiteral("BK-1") + sep + QStringLiteral("Naptár Bérlő Kft."));
    EXPECT_EQ(w.memo_customer->toPlainText(),
              QStringLiteral("3300 Eger\nDobó tér 1.\nT: 36-1 30-2 E: berlo@example.hu"));
    EXPECT_EQ(w.l_driver->text(), QStringLiteral("SF-2") + sep + QStringLiteral("Sofőr Sándor"));
    EXPECT_EQ(w.memo_driver->toPlainText(), QStringLiteral("1117 Budapest\nIrinyi u. 4.\nT: 20-3"));
    // An asset column holds no lend: the panel is cleared.
    w.grid->setCurrentIndex(w.model->index(1, 1));
    EXPECT_EQ(w.CurrentLendId(), 0);
    EXPECT_TRUE(w.l_customer->text().isEmpty());
    EXPECT_TRUE(w.memo_customer->toPlainText().isEmpty());
    EXPECT_TRUE(w.l_driver->text().isEmpty());
    EXPECT_TRUE(w.memo_driver->toPlainText().isEmpty());
}

// The same button is pressed three times in one modal window. The first two selections are refused
// with a message and leave the window open; the third is accepted, and ChooseFromCalendar returns
// its asset and days.
TEST_F(RentalCalendar, ASelectionGivesTheAssetAndItsDaysOnlyWithinOneRow)
{
    // The handler has to be in place before ChooseFromCalendar is called, because that call does
    // not return until its modal window is closed.
    OnModal<Tfa_cal> window([&](Tfa_cal *w) {
        QItemSelectionModel *sel = w->grid->selectionModel();
        sel->select(w->model->index(0, column(*w, 8)), QItemSelectionModel::Select);
        // Select without Clear adds to the selection, so cells of both rows are now selected.
        sel->select(w->model->index(1, column(*w, 9)), QItemSelectionModel::Select);
        QTest::mouseClick(w->btn_new_to_existing, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("több sort")));
        sel->clearSelection();
        sel->select(w->model->index(1, column(*w, 8)), QItemSelectionModel::Select);
        // Days 8 and 10 without 9 leave a gap, which is refused: the days must follow each other
        // without a break.
        sel->select(w->model->index(1, column(*w, 10)), QItemSelectionModel::Select);
        QTest::mouseClick(w->btn_new_to_existing, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Nem jó intervallum")));
        // Day 9 closes the gap and the selection becomes 8 to 10. Lend 35953 begins on day 10, yet
        // the choice is accepted, so a booked day among the selected ones does not stop it.
        sel->select(w->model->index(1, column(*w, 9)), QItemSelectionModel::Select);
        QTest::mouseClick(w->btn_new_to_existing, Qt::LeftButton);
    });
    // The dates go in as the period to show and come back as the selected days, first and last
    // included.
    QDate start = serverDay.addDays(1), end = serverDay.addDays(20);
    int asset = 0;
    ASSERT_TRUE(ChooseFromCalendar(start, end, 35951, true, asset));
    EXPECT_EQ(asset, 35952);
    EXPECT_EQ(start, serverDay.addDays(8));
    EXPECT_EQ(end, serverDay.addDays(10));
}

// One window is taken through its search fields, the free period, sorting, marking and print in
// turn. The fields keep their values from one refresh to the next, so each step clears its own
// before the next one starts.
TEST_F(RentalCalendar, TheSearchNarrowsTheLendsAndTheAssetsSortsMarksAndPrints)
{
    serverSql(QStringLiteral("insert into fa_contract (contract_id, contract_number, cus_id) values "
                             "(35951, 'TESZT-NAPTAR-1', 101), (35952, 'MASIK-NAPTAR-2', 102)"));
    // Each of A's two reservations gets the contract with its own number as id, so the contract
    // and the customer searches can tell them apart.
    serverSql(QStringLiteral("update fa_lend set contract_id = lend_id where lend_id in (35951, 35952)"));
    // C was handed over a month ago and is overdue.
    serverSql(
        QStringLiteral("insert into fa_asset (fa_asset_id, name, asset_kind_id, asset_group_id, site_id) "
                       "values (35956, 'Teszt naptár C', 1, 35951, 1)"));
    serverSql(
        QStringLiteral("insert into fa_lend (lend_id, fa_asset_id, lend_state_id, start_date, end_date, "
                       "out_date, expected_date) values (35956, 35956, 4, trunc(sysdate) - 30, "
                       "trunc(sysdate) - 20, trunc(sysdate) - 30, trunc(sysdate) - 20)"));
    Tfa_cal w(false);
    w.InitCalendar(35951, serverDay.addDays(1), serverDay.addDays(20));
    // The assets' names differ only in their last letter, so the rows read from top to bottom
    // become a short string such as "ABC".
    const auto names = [&w] {
        QStringList out;
        for (int r = 0; r < w.model->rowCount(); ++r)
            out << w.model->Asset(r).value(QStringLiteral("NAME")).toString().right(1);
        return out.join(QString());
    };
    // C is listed although its lend ended before the shown period: without the "only with a
    // contract" box an asset needs no lend to have a row.
    ASSERT_EQ(names(), QStringLiteral("ABC"));
    const int shared = column(w, 4);
    ASSERT_TRUE(w.model->Cell(0, shared)->flags & kCalCollision);

    // The contract number from its beginning, then the customer, each leaves one lend.
    QTest::keyClicks(w.contract_id, QStringLiteral("TESZT-NAP"));
    QTest::mouseClick(w.btn_refresh, Qt::LeftButton);
    EXPECT_EQ(w.model->Cell(0, shared)->lendId, 35951);
    EXPECT_FALSE(w.model->Cell(0, shared)->flags & kCalCollision);
    w.contract_id->clear();
    // Both contract numbers contain this text, but neither begins with it.
    QTest::keyClicks(w.contract_id, QStringLiteral("NAPTAR"));
    QTest::mouseClick(w.btn_refresh, Qt::LeftButton);
    EXPECT_EQ(w.model->Cell(0, shared)->lendId, 0) << "a number is matched from its beginning";
    w.contract_id->clear();
    w.cbe_s_customer->SetCustomValue(102);
    QTest::mouseClick(w.btn_refresh, Qt::LeftButton);
    EXPECT_EQ(w.model->Cell(0, shared)->lendId, 35952);
    w.cbe_s_customer->SetCustomValue(0);

    // Free over a period: no lend begins, ends or runs in it; "out on the road" counts when asked.
    const struct
    {
        int from, to; // days from today; 99: no date
        bool notReleased;
        const char *listed;
    } cases[] = {{2, 4, false, "BC"},
                 {2, 4, true, "B"},
                 {15, 99, false, "AC"},
                 {99, 1, false, "AB"},
                 {5, 99, false, "C"}};
    for (const auto &c : cases) {
        // An empty date leaves that side of the period open.
        w.de_free_from->SetDate(c.from == 99 ? NoDate : qiro::ToDateTime(serverDay.addDays(c.from)));
        w.de_free_to->SetDate(c.to == 99 ? NoDate : qiro::ToDateTime(serverDay.addDays(c.to)));
        w.chk_not_released->setChecked(c.notReleased);
        QTest::mouseClick(w.btn_refresh, Qt::LeftButton);
        EXPECT_EQ(names(), QString::fromLatin1(c.listed)) << c.from << "-" << c.to << " " << c.notReleased;
    }
    // Both dates must be emptied, or the sorted list below would miss an asset.
    w.de_free_from->SetDate(NoDate);
    w.de_free_to->SetDate(NoDate);

    // By usage the idle assets come first; the overdue asset is marked yellow.
    QTest::mouseClick(w.rb_sort[3], Qt::LeftButton);
    QTest::mouseClick(w.btn_refresh, Qt::LeftButton);
    // The order is ascending, so the most used asset stands in the last row, and its usage must be
    // above zero.
    EXPECT_EQ(names().right(1), QStringLiteral("A"));
    EXPECT_GT(w.model->Asset(w.model->rowCount() - 1).value(QStringLiteral("USAGE")).toDouble(), 0);
    // The mark appears without a refresh: the model gives a background for the overdue asset's row
    // and none for the others.
    QTest::mouseClick(w.chk_mark_delayed, Qt::LeftButton);
    for (int r = 0; r < w.model->rowCount(); ++r)
        EXPECT_EQ(w.model->data(w.model->index(r, 0), Qt::BackgroundRole).isValid(),
                  w.model->Asset(r).value(QStringLiteral("NAME")).toString().endsWith(u'C'))
            << r;

    QWidget *printed = nullptr;
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&printed](const TGridExportPrintArgs &a) { printed = a.control; });
    const auto restore = qScopeGuard([&previous] { SetGridExportPrintHandler(previous); });
    QTest::mouseClick(w.btn_print, Qt::LeftButton);
    EXPECT_EQ(printed, w.grid);
}

// "Nyomtat" prints the calendar through the list print: the assets with their captions,
// and every day column with a booked day marked and a collision marked apart.
TEST_F(RentalCalendar, PrintPrintsTheAssetsAndTheirBookedDays)
{
    Tfa_cal w(false);
    w.InitCalendar(35951, serverDay.addDays(1), serverDay.addDays(20));
    ASSERT_EQ(w.model->rowCount(), 2);
    ASSERT_TRUE(w.model->Cell(0, column(w, 4))->flags & kCalCollision);
    // The texts a print shows for the days: A's lends, their collision, B's empty days.
    EXPECT_EQ(w.model->data(w.model->index(0, column(w, 2)), Qt::DisplayRole).toString(),
              QStringLiteral("*"));
    EXPECT_EQ(w.model->data(w.model->index(0, column(w, 4)), Qt::DisplayRole).toString(),
              QStringLiteral("X"));
    EXPECT_TRUE(w.model->data(w.model->index(1, column(w, 8)), Qt::DisplayRole).toString().isEmpty());

    qiro::test::TextPrinters printers;
    QTemporaryDir dir;
    printers.file = dir.filePath(QStringLiteral("naptar.pdf"));
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    // Setting null here serves to get hold of the current handler for the guard; the next line
    // puts the real print in its place.
    const GridExportPrintHandler previous = SetGridExportPrintHandler(nullptr);
    InstallGridExportPrint();
    // Declared after the printers and the folder, so it runs before they are destroyed and the
    // backend never points to a dead object.
    const auto restore = qScopeGuard([&] {
        SetGridExportPrintHandler(previous);
        TPrinterBackend::Set(previousPrinters);
    });
    // Hides the fixture's recorder of the same name within this test. It would answer any message
    // with OK, but none is expected.
    qiro::test::MessageDialogRecorder dialogs{mrOk};
    // Prints from the export window and checks that it closes itself afterwards.
    OnModal<Tfrm_cxGridExportPrint> answer(
        [](Tfrm_cxGridExportPrint *d) {
            EXPECT_TRUE(qiro::test::PrintFromGridWindow(d));
            EXPECT_FALSE(d->isVisible());
        });
    QTest::mouseClick(w.btn_print, Qt::LeftButton);
    EXPECT_TRUE(answer.answered());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(printers.texts.size(), 1);
    const QString text = printers.texts.first();
    for (const char *word : {"Név", "Rendszám", "Teszt naptár A", "Teszt naptár B"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << " in " << text.toStdString();
    // A's row: booked days and the collision; B's unavailability and billed lends are booked days too.
    const QString rowA = text.mid(text.indexOf(QStringLiteral("Teszt naptár A")),
                                  text.indexOf(QStringLiteral("Teszt naptár B")) -
                                      text.indexOf(QStringLiteral("Teszt naptár A")));
    EXPECT_TRUE(rowA.contains(u'*')) << rowA.toStdString();
    EXPECT_TRUE(rowA.contains(u'X')) << rowA.toStdString();
    EXPECT_TRUE(text.mid(text.indexOf(QStringLiteral("Teszt naptár B"))).contains(u'*'))
        << text.toStdString();
}

// The lend went out 5 days ago and was due back 2 days ago, without being returned. Without the
// setting it is drawn up to day -2, so day -1 is empty; with it the bar goes on through today, and
// tomorrow stays empty in both runs.
TEST_F(RentalCalendar, AnOverdueCarStillOutIsDrawnUpToTodayWhenTheSettingSaysSo)
{
    serverSql(QStringLiteral(
        "insert into fa_lend (lend_id, fa_asset_id, lend_state_id, start_date, end_date, "
        "out_date, expected_date) values (35957, 35952, 4, trunc(sysdate) - 5, trunc(sysdate) - "
        "2, trunc(sysdate) - 5, trunc(sysdate) - 2)"));
    for (const bool toToday : {false, true}) {
        serverSql(QStringLiteral("delete from system_params where code = 'rent_out_lend_sysdate'"));
        if (toToday)
            serverSql(QStringLiteral(
                "insert into system_params (param_id, ref_id, code, params_type, flag, "
                "description) values (35957, 100, 'rent_out_lend_sysdate', 'F', 'y', 'teszt')"));
        // The parameters are read from a cache, so a change made by SQL takes effect only after a
        // reload. The window is created after it for that reason.
        Tdata_mod::Instance()->ReloadSysParamCache();
        Tfa_cal w(false);
        w.InitCalendar(35951, serverDay.addDays(-6), serverDay.addDays(5));
        ASSERT_EQ(w.model->Asset(1).value(QStringLiteral("ASSET_ID")).toInt(), 35952);
        EXPECT_EQ(w.model->Cell(1, column(w, -3))->lendId, 35957) << toToday;
        EXPECT_EQ(w.model->Cell(1, column(w, -1))->lendId, toToday ? 35957 : 0) << toToday;
        EXPECT_EQ(w.model->Cell(1, column(w, 0))->lendId, toToday ? 35957 : 0) << toToday;
        EXPECT_EQ(w.model->Cell(1, column(w, 1))->lendId, 0) << toToday;
    }
    serverSql(QStringLiteral("delete from system_params where code = 'rent_out_lend_sysdate'"));
    Tdata_mod::Instance()->ReloadSysParamCache();
}

// The installation's cell size: every day as wide and every asset row as high as it sets;
// without the settings the days keep their own width and the rows the grid's height.
TEST_F(RentalCalendar, TheDaysAndRowsTakeTheInstallationsCellSize)
{
    // Serves both as the start of each round and as the final clean-up: the rounds insert rows
    // with the same ids, and later tests must find no settings, neither in the table nor in the
    // cache.
    const auto clear = [this] {
        serverSql(QStringLiteral(
            "delete from system_params where code in ('rentcar_cal_cell_width', 'rentcar_cal_cell_height')"));
        Tdata_mod::Instance()->ReloadSysParamCache();
    };
    const auto cleanup = qScopeGuard(clear);
    int plainHeight = 0;
    {
        clear();
        Tfa_cal w(false);
        w.InitCalendar(35951, serverDay.addDays(1), serverDay.addDays(20));
        ASSERT_EQ(w.model->rowCount(), 2);
        EXPECT_EQ(w.grid->columnWidth(kCalAssetColumns), 26);
        plainHeight = w.grid->rowHeight(0);
    }
    struct Case
    {
        int width, height;
    };
    // Against the default width of 26, one case is narrower and the other wider, so a setting that
    // worked in one direction only would be noticed.
    for (const Case c : {Case{19, 37}, Case{41, 12}}) {
        clear();
        serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, num_value, "
                                 "description) values (35958, 100, 'rentcar_cal_cell_width', 'N', %1, "
                                 "'teszt'), (35959, 100, 'rentcar_cal_cell_height', 'N', %2, 'teszt')")
                      .arg(c.width)
                      .arg(c.height));
        Tdata_mod::Instance()->ReloadSysParamCache();
        Tfa_cal w(false);
        w.InitCalendar(35951, serverDay.addDays(1), serverDay.addDays(20));
        ASSERT_EQ(w.model->rowCount(), 2);
        // Were the set height equal to the default one, the row check below would pass even if the
        // setting were ignored.
        ASSERT_NE(c.height, plainHeight);
        for (int col = kCalAssetColumns; col < w.model->columnCount(); ++col)
            EXPECT_EQ(w.grid->columnWidth(col), c.width) << col;
        EXPECT_EQ(w.grid->columnWidth(0), 200) << "the asset columns keep their width";
        for (int row = 0; row < w.model->rowCount(); ++row)
            EXPECT_EQ(w.grid->rowHeight(row), c.height) << row;
    }
}

// Opens the calendar by the command a menu item would run and checks the layout while the window
// is modal.
TEST_F(RentalCalendar, TheMenuOpensTheCalendarOverTheComingDays)
{
    // The checks sit in the handler, so if no window opened they would all be skipped unnoticed.
    // This flag turns that into a failure.
    bool reached = false;
    OnModal<Tfa_cal> window([&](Tfa_cal *w) {
        reached = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Naptár"));
        EXPECT_TRUE(w->model->Start() <= serverDay);
        EXPECT_GT(w->model->columnCount(), kCalAssetColumns + 7);
        EXPECT_TRUE(w->btn_disposal->isVisible());
        // Every day is as wide as the others, the first of a month too; each month's band
        // names it in a form that fits over its shown days.
        const QFontMetrics metrics(w->grid->horizontalHeader()->font());
        QMap<QPair<int, int>, int> bandWidths;
        for (int c = kCalAssetColumns; c < w->model->columnCount(); ++c) {
            EXPECT_EQ(w->grid->columnWidth(c), 26) << c;
            const QDate day = w->model->Start().addDays(c - kCalAssetColumns);
            // The key holds the year too, so the same month of two years would not be added
            // together. Only shown days count: a month with 3 days in view has a band of 78
            // pixels, which leaves 74 for its name.
            bandWidths[{day.year(), day.month()}] += w->grid->columnWidth(c);
        }
        for (auto it = bandWidths.cbegin(); it != bandWidths.cend(); ++it) {
            const QString caption =
                CalBandCaption(QDate(it.key().first, it.key().second, 1), it.value() - 4, metrics);
            // Not true by itself: CalBandCaption gives the month's number even where it does not
            // fit. A band of a single day must therefore hold it in 22 pixels.
            EXPECT_LE(metrics.horizontalAdvance(caption), it.value() - 4) << caption.toStdString();
        }
        // The header needs room for two lines of text, the month bands and the days.
        EXPECT_GE(w->grid->horizontalHeader()->height(), 2 * metrics.height());
        // Search row, filters, grid and lend panel fit a 1366x768 screen.
        EXPECT_LE(w->width(), 1366);
        EXPECT_LE(w->minimumSizeHint().height(), 768);
        // Run returns only once the modal window is closed.
        QTest::mouseClick(w->btn_close, Qt::LeftButton);
    });
    TMenuCommand command;
    command.calls.append(
        TMenuCall{QStringLiteral("Open_u_fa_cal"), {}, QString(), QStringLiteral("Open_u_fa_cal")});
    TModuleOpeners::Run(nullptr, command);
    EXPECT_TRUE(reached);
}

} // namespace
