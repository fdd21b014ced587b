// The bank interest periods: the start rule of a new and a changed period, and the window
// against the reference server (a new period closes the open one, a 0 % period and one
// not after the latest start are refused with the dialog open, only the open period
// changes or goes and the one before it is open again after a deletion).

#include "chooserfixture.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "finance/core/interestperiods.h"
#include "finance/desks/interestrates.h"
#include "rpc/rpcdataset.h"

#include <QLineEdit>
#include <QPushButton>

using namespace choosertest;

TEST(InterestPeriodTest, ANewPeriodStartsAfterTheLatestStartAChangedOneNotBeforeIt)
{
    const QDate latest(2030, 3, 1);
    const struct
    {
        bool newPeriod;
        QDate start, latest;
        bool allowed;
    } cases[] = {
        {true, latest.addDays(1), latest, true},
        {true, latest, latest, false},
        {true, latest.addDays(-1), latest, false},
        {false, latest, latest, true},
        {false, latest.addDays(-1), latest, false},
        {true, latest, QDate(), true},
        {true, QDate(), latest, false},
    };
    for (const auto &tc : cases)
        EXPECT_EQ(InterestPeriodStartAllowed(tc.newPeriod, tc.start, tc.latest), tc.allowed)
            << tc.newPeriod << ' ' << tc.start.toString(Qt::ISODate).toStdString();
}

namespace {

class InterestRatesWindowTest : public ChooserSessionTest
{
protected:
    QString day(int offset) { return qiro::ClockNow().date().addDays(offset).toString(Qt::ISODate); }
    QString periods()
    {
        return serverValue(
            QStringLiteral("select group_concat(p, ',') from (select date(date_from) || '/' || "
                           "nvl(date(date_to), '-') || '/' || interest p from bank_interest "
                           "order by date_from)"));
    }
};

} // namespace

TEST_F(InterestRatesWindowTest, ANewPeriodClosesTheOpenOneAndOnlyTheOpenOneGoes)
{
    serverSql(QStringLiteral("delete from bank_interest"));
    serverSql(QStringLiteral("insert into bank_interest (interest_id, date_from, date_to, interest) values "
                             "(1, '%1 00:00:00', '%2 00:00:00', 8), (2, '%3 00:00:00', null, 5)")
                  .arg(day(-60), day(-31), day(-30)));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tfrm_kamat w;
    w.show();
    w.Reload();
    ASSERT_EQ(w.q_kamat()->RecordCount(), 2);
    EXPECT_EQ(w.tv->FocusedRowIndex(), 1);
    EXPECT_TRUE(w.b_modify->isEnabled());
    w.q_kamat()->First();
    EXPECT_FALSE(w.b_modify->isEnabled());
    EXPECT_FALSE(w.b_delete->isEnabled());

    // 0 % is refused with the dialog open, then a negative rate from today is taken.
    QStringList seen;
    OnModal<Tfrmkamatiu> edit([&](Tfrmkamatiu *d) {
        d->e_interest->setFocus();
        d->e_interest->selectAll();
        QTest::keyClicks(d->e_interest, QStringLiteral("0"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        seen << (d->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        // The percentage is a number: a letter typed into it is not taken.
        d->e_interest->selectAll();
        QTest::keyClicks(d->e_interest, QStringLiteral("-1x,5"));
        seen << d->e_interest->text();
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_new, Qt::LeftButton);
    ASSERT_EQ(seen, (QStringList{QStringLiteral("open"), QStringLiteral("-1,5")}));
    // The zero refused at OK, the letter refused as it was typed.
    EXPECT_EQ(dialogs.messages(),
              (QStringList{GetLangText(1006099, QStringLiteral("A százalék nem lehet 0!")),
                           GetLangText(9520005, QStringLiteral("Ide csak szám írható."))}));
    EXPECT_EQ(periods(),
              QStringLiteral("%1/%2/8,%3/%4/5,%5/-/-1.5").arg(day(-60), day(-31), day(-30), day(-1), day(0)));

    // Another period from today is not after the latest start.
    dialogs.clear();
    OnModal<Tfrmkamatiu> again([&](Tfrmkamatiu *d) {
        d->e_interest->selectAll();
        QTest::keyClicks(d->e_interest, QStringLiteral("3"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        QTest::mouseClick(d->b_cancel, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_new, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(w.q_kamat()->RecordCount(), 3);

    // The open period goes at once; the one before it is open again.
    ASSERT_TRUE(w.b_delete->isEnabled());
    QTest::mouseClick(w.b_delete, Qt::LeftButton);
    EXPECT_EQ(periods(), QStringLiteral("%1/%2/8,%3/-/5").arg(day(-60), day(-31), day(-30)));
    EXPECT_EQ(w.q_kamat()->RecordCount(), 2);
}
