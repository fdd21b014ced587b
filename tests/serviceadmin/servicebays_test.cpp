// The workshop's bays against the reference server offscreen: a new period proposes the
// last one's counts from today and leaves today's date to the server, which ends the
// previous period the day before; Cancel after New goes back to the period that was
// current; a changed period moves the others' ends; a deleted one goes after the question;
// a user without the right only sees the history.

#include "chooserfixture.h"

#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/registers/servicebays.h"
#include "shell/shareddatamod.h"

#include <QDateEdit>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QPushButton>
#include <QTest>

namespace {

class ServiceBaysTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The table is this suite's alone: each case starts from its own two periods.
        serverSql(QStringLiteral("delete from service_bays"));
        serverSql(QStringLiteral("insert into service_bays values (71, '2025-01-01 00:00:00', '2025-12-31 00:00:00', "
                                 "5, 1), (72, '2026-01-01 00:00:00', null, 7, 2)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        today = QDate::fromString(serverValue(QStringLiteral("select substr(sysdate, 1, 10) from dual")), Qt::ISODate);
    }
    QString periods()
    {
        return serverValue(QStringLiteral("select group_concat(p, ' ') from (select substr(valid_from, 1, 10) || '..' || "
                                          "coalesce(substr(valid_to, 1, 10), '') || ':' || service || '/' || karos p "
                                          "from service_bays order by valid_from)"));
    }
    QDate today;
};

TEST_F(ServiceBaysTest, ANewPeriodStartsTodayWithTheLastCountsAndEndsThePreviousOne)
{
    Tservice_bays_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.tv->RowCount(), 2);
    EXPECT_EQ(w.CurrentId(), 72) << "the latest period is current";
    EXPECT_FALSE(w.pnl_edit->isEnabled());
    // Cancel after New is back on the period that was current.
    w.tv->SetFocusedRowIndex(0);
    EXPECT_EQ(w.CurrentId(), 71);
    QTest::mouseClick(w.B_new_rec, Qt::LeftButton);
    ASSERT_TRUE(w.Editing());
    EXPECT_EQ(w.DateEdit4->date(), today);
    EXPECT_DOUBLE_EQ(w.CurrencyEdit2->Value(), 7) << "the last period's counts are proposed";
    EXPECT_DOUBLE_EQ(w.ZCurrencyEdit1->Value(), 2);
    EXPECT_FALSE(w.B_new_rec->isVisible());
    EXPECT_TRUE(w.b_save->isVisible());
    QTest::mouseClick(w.b_cancel, Qt::LeftButton);
    EXPECT_FALSE(w.Editing());
    EXPECT_EQ(w.CurrentId(), 71);
    // Saved on today's date: no date is sent, the server dates it.
    takeSent();
    QTest::mouseClick(w.B_new_rec, Qt::LeftButton);
    w.CurrencyEdit2->SetValue(9);
    QTest::mouseClick(w.b_save, Qt::LeftButton);
    EXPECT_FALSE(w.Editing()) << dialogs.messages().join(u'|').toStdString();
    QString insertCall;
    for (const choosertest::Sent &r : takeSent()) {
        const QString text = QString::fromUtf8(QJsonDocument(r.params).toJson(QJsonDocument::Compact));
        if (text.contains(QStringLiteral("INSERT_SERVICE_BAYS")))
            insertCall = text;
    }
    ASSERT_FALSE(insertCall.isEmpty());
    EXPECT_FALSE(insertCall.contains(today.toString(Qt::ISODate))) << insertCall.toStdString();
    EXPECT_EQ(periods(), QStringLiteral("2025-01-01..2025-12-31:5/1 2026-01-01..%1:7/2 %2..:9/2")
                             .arg(today.addDays(-1).toString(Qt::ISODate), today.toString(Qt::ISODate)));
    EXPECT_EQ(w.tv->RowCount(), 3);
}

TEST_F(ServiceBaysTest, AChangedOrDeletedPeriodMovesTheOthersEnds)
{
    Tservice_bays_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.tv->SetFocusedRowIndex(1);
    QTest::mouseClick(w.b_mod_rec, Qt::LeftButton);
    ASSERT_TRUE(w.Editing());
    w.DateEdit4->setDate(QDate(2025, 7, 1));
    w.ZCurrencyEdit1->SetValue(4);
    QTest::mouseClick(w.b_save, Qt::LeftButton);
    EXPECT_EQ(periods(), QStringLiteral("2025-01-01..2025-06-30:5/1 2025-07-01..:7/4"));
    // The question first: No keeps it, Yes deletes it.
    w.tv->SetFocusedRowIndex(0);
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w.b_del_rec, Qt::LeftButton);
    EXPECT_EQ(w.tv->RowCount(), 2);
    w.tv->SetFocusedRowIndex(0);
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.b_del_rec, Qt::LeftButton);
    EXPECT_EQ(periods(), QStringLiteral("2025-07-01..:7/4"));
    EXPECT_EQ(w.tv->RowCount(), 1);
}

TEST_F(ServiceBaysTest, WithoutTheRightTheHistoryIsOnlyShown)
{
    const QString before = UserRights();
    SetUserRights(QStringLiteral("service_params_view"));
    const auto restore = qScopeGuard([&] { SetUserRights(before); });
    Tservice_bays_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.tv->RowCount(), 2);
    EXPECT_FALSE(w.B_new_rec->isEnabled());
    EXPECT_FALSE(w.b_mod_rec->isEnabled());
    EXPECT_FALSE(w.b_del_rec->isEnabled());
}

} // namespace
