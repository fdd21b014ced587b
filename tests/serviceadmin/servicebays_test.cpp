// The workshop's bays and the repair-order item titles against the reference server offscreen: a new period proposes the
// last one's counts from today and leaves today's date to the server, which ends the
// previous period the day before; Cancel after New goes back to the period that was
// current; a changed period moves the others' ends; a deleted one goes after the question;
// a user without the right only sees the history. A booking code chosen for an item type
// moves to it from another type; removing a type's last title disables "Delete".

#include "chooserfixture.h"

#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "rpc/rpcdataset.h"
#include "masterdata/registers/invbookingcode.h"
#include "serviceadmin/registers/servicebays.h"
#include "serviceadmin/registers/servicetitles.h"
#include "shell/shareddatamod.h"

#include <QDateEdit>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QPushButton>
#include <QTest>

using choosertest::OnModal;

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

class ServiceTitlesTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into inv_booking_codes (book_id, booking_category_id, booking_code, in_out_flag, "
                                 "description, witype_id) values (97102, 1, 'T97BER', 2, 'Teszt bérautó', 7)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    static bool chooseType(Tservice_jogcimek_frm &w, int typeId)
    {
        for (int row = 0; row < w.tv_type->RowCount(); ++row) {
            w.tv_type->SetFocusedRowIndex(row);
            if (w.CurrentTypeId() == typeId)
                return true;
        }
        return false;
    }
    // The type's titles by book id, and the title shown for one of them.
    static QStringList titles(Tservice_jogcimek_frm &w, int shownBook = 0, QString *shown = nullptr)
    {
        QStringList out;
        TZRpcClientDBQuery *q = w.q_jogcim();
        for (int r = 0; q->Active() && r < q->RecordCount(); ++r) {
            const int book = q->ValueAt(r, q->FindField(QStringLiteral("BOOK_ID"))).toInt();
            out << QString::number(book);
            if (shown && book == shownBook)
                *shown = q->ValueAt(r, q->FindField(QStringLiteral("DESCRIPTION"))).toString();
        }
        out.sort();
        return out;
    }
};

TEST_F(ServiceTitlesTest, AChosenCodeMovesToTheTypeAndTheLastOneRemovedDisablesDelete)
{
    Tservice_jogcimek_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.tv_type->RowCount(), 4) << "labour, mixed title, subcontractor and hire car";
    ASSERT_TRUE(chooseType(w, 2));
    QString shown;
    ASSERT_TRUE(titles(w, 3, &shown).contains(QStringLiteral("3")));
    EXPECT_EQ(shown, QStringLiteral("MUNKA Munkadíj")) << "the code and its name";
    ASSERT_TRUE(chooseType(w, 7));
    ASSERT_TRUE(titles(w).contains(QStringLiteral("97102")));
    // The labour code "MUNKA" is taken over by the hire car type.
    OnModal<Tinv_booking_code_frm> chooser([](Tinv_booking_code_frm *c) {
        ASSERT_TRUE(c->LocateBy(QStringLiteral("BOOK_ID"), 3));
        QTest::keyClick(c->tv, Qt::Key_Return);
    });
    QTest::mouseClick(w.b_new_jogcim, Qt::LeftButton);
    ASSERT_TRUE(chooser.answered());
    EXPECT_TRUE(titles(w).contains(QStringLiteral("3")));
    EXPECT_EQ(serverValue(QStringLiteral("select witype_id from inv_booking_codes where book_id = 3")),
              QStringLiteral("7"));
    ASSERT_TRUE(chooseType(w, 2));
    EXPECT_FALSE(titles(w).contains(QStringLiteral("3"))) << "one type per code";
    ASSERT_TRUE(chooseType(w, 7));
    // Removing every title of the type, the last one disables "Delete".
    int guard = 0;
    while (w.b_del_jogcim->isEnabled() && ++guard < 50)
        QTest::mouseClick(w.b_del_jogcim, Qt::LeftButton);
    EXPECT_TRUE(titles(w).isEmpty());
    EXPECT_FALSE(w.b_del_jogcim->isEnabled());
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(witype_id, 0) from inv_booking_codes where book_id = 97102")),
              QStringLiteral("0"));
}

TEST_F(ServiceTitlesTest, WithoutTheRightTheAssignmentsAreOnlyShown)
{
    const QString before = UserRights();
    SetUserRights(QStringLiteral("service_params_view"));
    const auto restore = qScopeGuard([&] { SetUserRights(before); });
    Tservice_jogcimek_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(chooseType(w, 7));
    EXPECT_FALSE(titles(w).isEmpty());
    EXPECT_EQ((QStringList{w.b_new_jogcim->text(), w.b_del_jogcim->text(), w.b_exit->text()}),
              (QStringList{QStringLiteral("Új tétel választás"), QStringLiteral("Delete"), QStringLiteral("Kilép")}));
    EXPECT_FALSE(w.b_new_jogcim->isEnabled());
    EXPECT_FALSE(w.b_del_jogcim->isEnabled());
}

} // namespace
