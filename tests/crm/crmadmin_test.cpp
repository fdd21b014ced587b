// The lock history and the rights view against the reference server: a lock taken and
// released is listed by its transaction id at once, a changed search field clears the
// list until the next search; the rights of every active user or of one, the missing
// rights marked, and the window refused to a user without the right to look.

#include "crmregisterfixture.h"
#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "crm/securityrights.h"
#include "crm/transactionslog.h"
#include "shell/datamod.h"
#include "qtwait.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

using namespace crmregistertest;

namespace {

// Checks the lock history window, the filter document behind its search, and the user rights
// window. The filter test calls its builder directly and needs no server; the others log in, arm a
// handler for the modal window, open it with ShowTransactionsLog or ShowRightsView and compare the
// texts copied out of the grid. They work on the suite's common server, so a change such as the
// disabled user has to be undone before the test ends.
class CrmAdminViews : public CrmRegisterSuite
{
protected:
    // Reads by column position, top to bottom. Columns read from the same result stay aligned, so
    // one index means the same row in each of them.
    static QStringList viewColumn(TZcxGridDBTableView *tv, int column)
    {
        QStringList out;
        for (int row = 0; row < tv->RowCount(); ++row)
            out << tv->CellText(row, column);
        return out;
    }
};

} // namespace

TEST(LockHistoryFilter, TheDocumentHoldsOnlyTheGivenValuesInTheServersFormats)
{
    struct Case
    {
        TTransactionsLogFilter filter;
        // Not JSON but the expected pairs as name=value, joined by '|' in document order; null for
        // an empty document, which equals the empty join.
        QString json;
    };
    // Members left out of a case keep their defaults and must produce no pair. The second case
    // shows the format: 2026-12-01 with 8:05:09 becomes "2026.12.01 08:05:09", with dots in the
    // date and padded hours.
    const Case cases[] = {
        {{}, QString()},
        {{.fromDate = QDate(2026, 12, 1), .fromTime = QTime(8, 5, 9)},
         QStringLiteral("from_date=2026.12.01 08:05:09")},
        // A to date without a time reaches the last second of its day.
        {{.toDate = QDate(2026, 12, 2)}, QStringLiteral("to_date=2026.12.02 23:59:59")},
        {{.toDate = QDate(2026, 12, 2), .toTime = QTime(14, 30)}, QStringLiteral("to_date=2026.12.02 14:30:00")},
        {{.info = QStringLiteral("Partner"), .userName = QStringLiteral("kissa"), .tranId = 42},
         QStringLiteral("info=Partner|username=kissa|tran_id=42")},
    };
    for (const Case &c : cases)
    {
        const qiro::NamedValueDocument doc = BuildLockHistoryFilter(c.filter);
        QStringList pairs;
        for (int i = 0; i < doc.count(); ++i)
            pairs << doc.name(i) + QLatin1Char('=') + doc.value(i).toString();
        EXPECT_EQ(pairs.join(u'|'), c.json);
    }
}

TEST_F(CrmAdminViews, ALockTakenAndReleasedIsListedByItsTransactionAtOnce)
{
    Tdata_mod &dm = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    ASSERT_TRUE(dm.LockRecord(QStringLiteral("CUSTOMER"), 3, QStringLiteral("Partner - próba zárolás")));
    dm.UnlockRecord(QStringLiteral("CUSTOMER"), 3);
    // max() takes the newest entry if the same text was locked before, and the end condition
    // accepts only a released lock. Without a match the text converts to 0, which the ASSERT below
    // stops.
    const int tranId = stored(QStringLiteral("select max(tran_id) from lock_history where info = 'Partner - próba "
                                             "zárolás' and end_transaction is not null"))
                           .toInt();
    ASSERT_GT(tranId, 0);

    QStringList shown, afterEdit, searched;
    bool searchEnabledAfterEdit = false;
    OnModalWindow<Tview_transactions_log_frm> user([&](Tview_transactions_log_frm *w) {
        // No search is pressed here; the rows for the given transaction id may arrive after the
        // window appears, so up to 5 seconds are allowed.
        QIRO_WAIT_TRUE(w->tv->RowCount() > 0, 5000);
        // One row gives exactly three entries: info, user and transaction id. A second row would
        // make six and fail the comparison, so this also checks that nothing else is listed.
        shown = viewColumn(w->tv, 0) + viewColumn(w->tv, 1) + viewColumn(w->tv, 4);
        // A changed field closes the result until the next search.
        w->e_info->setFocus();
        qiro::test::typeText(w->e_info, QStringLiteral("próba"));
        afterEdit = viewColumn(w->tv, 0);
        searchEnabledAfterEdit = w->b_search->isEnabled();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        searched = viewColumn(w->tv, 1);
        w->reject();
    });
    ShowTransactionsLog(tranId);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Partner - próba zárolás"), QStringLiteral("kissa"),
                                  QString::number(tranId)}));
    EXPECT_TRUE(afterEdit.isEmpty());
    EXPECT_TRUE(searchEnabledAfterEdit);
    EXPECT_EQ(searched, QStringList{QStringLiteral("kissa")});
    EXPECT_TRUE(methodsSinceLastLook().contains(QStringLiteral("ClientSupportInterface.get_lock_history")));
}

TEST_F(CrmAdminViews, TheRightsOfEveryActiveUserOrOfOneWithTheMissingOnesMarked)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString preset;
    // Differs from the expected 0, so an unread value cannot pass for an empty grid.
    int rowsAtOpen = -1;
    QStringList logins, kissaRights;
    QStringList oneUser;
    OnModalWindow<Tsecurity_rights_frm> user([&](Tsecurity_rights_frm *w) {
        preset = w->dblcbox_query_user->currentText();
        rowsAtOpen = w->cxGrid1DBTableView1->RowCount();
        w->dblcbox_query_user->setCurrentIndex(0); // nobody chosen: everybody
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // Inside this handler the name hides the fixture's login(). The three columns are read
        // after the same search, before the next one replaces the rows.
        const QStringList login = viewColumn(w->cxGrid1DBTableView1, 0);
        const QStringList code = viewColumn(w->cxGrid1DBTableView1, 3);
        const QStringList allowed = viewColumn(w->cxGrid1DBTableView1, 4);
        for (int i = 0; i < login.size(); ++i) {
            // A login repeats for each of its rights. Keeping its first appearance preserves the
            // grid's order, and the list read from the grid stays whole because its indexes must
            // match code and allowed.
            if (!logins.contains(login.at(i)))
                logins << login.at(i);
            // Two rights are enough: one the user has and one she lacks. The latter must appear
            // with N and not be left out.
            if (login.at(i) == QLatin1String("kissa") &&
                (code.at(i) == QLatin1String("inv_edit") || code.at(i) == QLatin1String("rights")))
                kissaRights << code.at(i) + QLatin1Char('=') + allowed.at(i);
        }
        // Matched by its start, as the entry's text may continue after the login name.
        w->dblcbox_query_user->setCurrentIndex(w->dblcbox_query_user->findText(QStringLiteral("nagyb"),
                                                                               Qt::MatchStartsWith));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        oneUser = viewColumn(w->cxGrid1DBTableView1, 0);
        oneUser.removeDuplicates();
        QTest::mouseClick(w->btn_close, Qt::LeftButton);
    });
    ShowRightsView();
    ASSERT_TRUE(user.answered()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_TRUE(preset.startsWith(QStringLiteral("admin"))) << preset.toStdString();
    EXPECT_EQ(rowsAtOpen, 0);
    // Ordered by the users' names: Administrator, Kiss Anna, Nagy Béla.
    EXPECT_EQ(logins, (QStringList{QStringLiteral("admin"), QStringLiteral("kissa"), QStringLiteral("nagyb")}));
    // The order of the rights is not under test, so it is evened out before comparing.
    kissaRights.sort();
    EXPECT_EQ(kissaRights, (QStringList{QStringLiteral("inv_edit=Y"), QStringLiteral("rights=N")}));
    EXPECT_EQ(oneUser, QStringList{QStringLiteral("nagyb")});

    // A disabled user is left out of the lookup and of the list.
    serverSql(QStringLiteral("update cus_link set enabled = null where cus_link_id = 3"));
    QStringList afterDisable;
    OnModalWindow<Tsecurity_rights_frm> again([&](Tsecurity_rights_frm *w) {
        // findText gives -1 when no entry matches, so the disabled user cannot even be chosen.
        EXPECT_EQ(w->dblcbox_query_user->findText(QStringLiteral("nagyb"), Qt::MatchStartsWith), -1);
        w->dblcbox_query_user->setCurrentIndex(0);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        afterDisable = viewColumn(w->cxGrid1DBTableView1, 0);
        afterDisable.removeDuplicates();
        w->accept();
    });
    ShowRightsView();
    // Enabled again before the result is checked. An ASSERT that failed ahead of this line would
    // return early and leave the user disabled for the tests that follow.
    serverSql(QStringLiteral("update cus_link set enabled = 'y' where cus_link_id = 3"));
    EXPECT_EQ(afterDisable, (QStringList{QStringLiteral("admin"), QStringLiteral("kissa")}));
}

TEST_F(CrmAdminViews, AUserWithoutTheRightToLookGetsTwoRefusalsAndNoWindow)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // Armed only to catch a window that should not appear: it would be closed at once, and
    // answered() would report it.
    OnModalWindow<Tsecurity_rights_frm> none([](Tsecurity_rights_frm *w) { w->reject(); });
    ShowRightsView();
    EXPECT_FALSE(none.answered());
    EXPECT_EQ(dialogs.texts.size(), 2) << dialogs.texts.join(u'|').toStdString();
}

// Each window keeps its size under its own name: the transactions log and the media input
// once both saved under one renamed default name and overwrote each other.
TEST_F(CrmAdminViews, TheTransactionsLogSavesItsSizeUnderItsOwnName)
{
    Tdata_mod &dm = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // Clears sizes saved earlier, so that a row found afterwards was written by this run.
    serverSql(QStringLiteral("delete from saved_form_datas where form_name in ('view_transactions_log_frm', "
                             "'media_input2_frm', '_10_Ezer_Forintot_Fizetek_1')"));
    OnModalWindow<Tview_transactions_log_frm> log([&](Tview_transactions_log_frm *w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("view_transactions_log_frm"));
        // The odd width makes the saved value recognizable. The resize has to come before the
        // window closes, and only the width is compared below.
        w->resize(777, 555);
        w->reject();
    });
    ShowTransactionsLog(0);
    ASSERT_TRUE(log.answered());
    EXPECT_EQ(stored(QStringLiteral("select data_value from saved_form_datas where form_name = "
                                    "'view_transactions_log_frm' and key_value = 'width' and usr_id = %1")
                         .arg(dm.LoggedUserData().id)),
              QStringLiteral("777"));
    EXPECT_EQ(stored(QStringLiteral("select count(*) from saved_form_datas where form_name like '%Forintot%'")),
              QStringLiteral("0"));
}
