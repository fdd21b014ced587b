// The differences of a received and a booked tray document, over the reference server, on
// documents the cases seed themselves (tray keys "974..."): the list, the three actions
// with their result codes, leaving and the removal of the difference rows.

#include "accountingsession.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmglobals.h"
#include "accounting/posting/chktmpbiz.h"

#include "qtwait.h"
#include "shell/datamod.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The cases share one base day and one invoice key. seedInvoice writes the same document into the
// booked tables and their "tmp_" twins, open() runs the modal window with a case's action inside
// it, and the counting helpers then ask the server what is left. Since they read the tables and
// not the window, a case can tell a closed window from work really done.
class DocumentDifferences : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up returns only from that function, so it has to be
        // asked for here before the working year is read.
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        // A day early in a month of the working year: the day after it, used for the received
        // copy, stays in the same month and year.
        day = QDate(KMGlobals().workingYear, 3, 2);
        // Messages from the set-up are dropped, because the cases compare exact message counts.
        dialogs.clear();
    }

    // An invoice booked and received again: the received copy a day later and dearer.
    void seedInvoice(bool changed)
    {
        // The empty prefix writes the booked copy, "tmp_" the received one, both under the same
        // keys, so that the search can pair them.
        for (const char *prefix : {"", "tmp_"}) {
            const QString t = QString::fromLatin1(prefix);
            // True in the second round only, and only if a change is wanted. With changed set, the
            // booked copy gets 2 March and 1000 and the received one 3 March and 1200, which makes
            // two differences; without it both rounds write 2 March and 1000.
            const bool received = !t.isEmpty() && changed;
            serverSql(QStringLiteral("insert into %1talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, beki_tipus, "
                                     "t_biz_all_azonosito, knyvcim_id, t_szlafej_teljdat, t_szlafej_bizszama, "
                                     "t_szlafej_iktatszam, k_ugyi_id) values ('001.S97401', '001', 'K', 'K', 1, "
                                     "'%2', 'SZ-D/97401', 'K-97401', 1)")
                          .arg(t, accountingtest::SqlDay(received ? day.addDays(1) : day)));
            serverSql(QStringLiteral("insert into %1talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, "
                                     "t_sztorzs_megnevezes, k_jogc_id, fkv_osszeg, k_afakod_id) values "
                                     "('001.S97401.1', '001.S97401', 'Munkadíj', '914001', %2, 1)")
                          .arg(t, received ? QStringLiteral("1200") : QStringLiteral("1000")));
        }
        // A posting belongs to the booked copy alone. It points to both the head and the item, and
        // its fixed kont_id lets a case count whether the posting went together with the document.
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, "
                                 "dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, t_szlafej_id, t_sztorzs_id) "
                                 "values (9740001, 'K', 1000, 'K', '914', '%1', 'S', '001.S97401', '001.S97401.1')")
                      .arg(accountingtest::SqlDay(day)));
    }

    // Opens the window modally, runs the action on it and gives back the result code.
    int open(const QString &kind, const QString &id, const std::function<void(TFrmChkTmpBiz *)> &action)
    {
        // Set inside the handler, so a window that never opened fails the case instead of passing
        // with its checks unrun.
        bool shown = false;
        // The handler must be in place before the call below, which does not return until the
        // modal window is closed.
        qiro::test::OnModal<TFrmChkTmpBiz> window([&](TFrmChkTmpBiz *w) {
            shown = true;
            // An ASSERT that fails in the action leaves only the action. The exit after it still
            // runs for a window that is open, so the modal call can end; a window the action has
            // closed is left alone and keeps its result code.
            action(w);
            if (w->isVisible())
                w->BtnExitClick();
        });
        const int result = TAccountingServices::ShowDocumentDifferences(kind, id, true);
        EXPECT_TRUE(shown);
        return result;
    }
    // Column 0 holds the name of the difference, 1 the received value and 2 the booked one.
    static QStringList column(TFrmChkTmpBiz *w, int c)
    {
        QStringList out;
        for (int i = 0; i < w->DBGrid1->topLevelItemCount(); ++i)
            out << w->DBGrid1->topLevelItem(i)->text(c);
        return out;
    }
    // The argument starts with the table name and goes on with its condition, as it is put
    // straight after "from".
    int rows(const QString &where) { return serverValue(QStringLiteral("select count(*) from ") + where).toInt(); }
    // Counts the invoice's difference rows only; those of the miscellaneous document have another
    // rec_id.
    int differenceRows() { return rows(QStringLiteral("alter_data_table where rec_id = '001.S97401'")); }

    QDate day;
};

TEST_F(DocumentDifferences, ListsTheChangedItemsOfTheReceivedCopyAndRemovesThemOnLeaving)
{
    seedInvoice(true);
    // Empties the record of sent calls, so that the single search expected below is the one made
    // by opening the window.
    takeSent();
    const int result = open(QStringLiteral("S"), QStringLiteral("001.S97401"), [&](TFrmChkTmpBiz *w) {
        const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("BIZONYLAT_ELTERES_KERESO"));
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].value(QStringLiteral("PTYPE")).toString(), QStringLiteral("S"));
        EXPECT_EQ(calls[0].value(QStringLiteral("PID")).toString(), QStringLiteral("001.S97401"));
        // The server's language number is one above the client's: a client language 0 is sent as
        // 1.
        EXPECT_EQ(calls[0].value(QStringLiteral("Plang_id")).toInt(),
                  Tdata_mod::Instance()->CurrentLanguageData().language_id + 1);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Érkezett és könyvelt bizonylat közötti eltérések:"));
        EXPECT_EQ(w->eBiztype->text(), QStringLiteral("Számla"));
        EXPECT_EQ(w->eBizszam->text(), QStringLiteral("K-97401"));
        EXPECT_EQ(w->eKonyvdat->text(), day.toString(QStringLiteral("yyyy.MM.dd")));
        // The order matters for the next two checks: the date is row 0 and the gross amount row 1,
        // where 1200 stands against 1000.
        EXPECT_EQ(column(w, 0), (QStringList{QStringLiteral("Teljesítés dátuma"), QStringLiteral("Tétel bruttó")}));
        EXPECT_EQ(column(w, 1).at(1), QStringLiteral("1200"));
        EXPECT_EQ(column(w, 2).at(1), QStringLiteral("1000"));
        EXPECT_TRUE(dialogs.messages().isEmpty());
        // The rows stay on the server while the window is open; leaving is what removes them, as
        // the count of 0 after the call shows.
        EXPECT_EQ(differenceRows(), 2);
        EXPECT_LE(w->width(), 1366);
        // A real click also proves that the button is connected. As it closes the window, open()
        // does not leave a second time.
        QTest::mouseClick(w->BtnExit, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(differenceRows(), 0);
    // Leaving clears the list of differences but not the received copy, which can still be dealt
    // with later.
    EXPECT_EQ(rows(QStringLiteral("tmp_talca_szamla_fej where t_szlafej_id = '001.S97401'")), 1);
}

TEST_F(DocumentDifferences, NoDifferencesSayItAndStillOffersTheActions)
{
    seedInvoice(false);
    open(QStringLiteral("S"), QStringLiteral("001.S97401"), [&](TFrmChkTmpBiz *w) {
        // The message comes during opening, before the action runs, so it is already recorded
        // here.
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("Nincs eltérés")));
        EXPECT_EQ(w->DBGrid1->topLevelItemCount(), 0);
        for (QPushButton *b : {w->BtnDelNokonyv, w->BtnDelKonyv, w->ZButton1})
            EXPECT_TRUE(b->isEnabled());
    });
}

// Each action asks first; No leaves everything, Yes does it and closes with its code.
TEST_F(DocumentDifferences, TheActionsDeleteACopyOrMergeTheReceivedOneWithTheirCodes)
{
    // What one action must leave behind: the window's result code, then the row counts of the
    // received head, the booked item and the posting. bookedDate serves as a switch: its text is
    // not read, and a non-null value turns on the checks of the merged values.
    struct Case
    {
        const char *name;
        int result, receivedLeft, bookedLeft, postingsLeft;
        const char *bookedDate;
    };
    const QString later = accountingtest::SqlDay(day.addDays(1));
    // Deleting the received copy gives code 1 and keeps the booked item and posting (0, 1, 1).
    // Deleting the booked copy gives 2 and takes the posting along (1, 0, 0). Merging gives 1 and
    // the same counts as the first action, so only the date and amount checks tell those two
    // apart.
    const Case cases[] = {{"BtnDelNokonyv", 1, 0, 1, 1, nullptr},
                          {"BtnDelKonyv", 2, 1, 0, 0, nullptr},
                          {"ZButton1", 1, 0, 1, 1, "later"}};
    for (const Case &c : cases) {
        // Each round seeds the same keys, and what the round before left depends on its action:
        // the second one leaves the received copy. Without this clearing, rows would collide or be
        // counted twice.
        serverSql(QStringLiteral("delete from talca_szamla_fej where t_szlafej_id = '001.S97401'"));
        serverSql(QStringLiteral("delete from tmp_talca_szamla_fej where t_szlafej_id = '001.S97401'"));
        serverSql(QStringLiteral("delete from talca_szamla_torzs where t_szlafej_id = '001.S97401'"));
        serverSql(QStringLiteral("delete from tmp_talca_szamla_torzs where t_szlafej_id = '001.S97401'"));
        serverSql(QStringLiteral("delete from fkv_forgalom where kont_id = 9740001"));
        seedInvoice(true);
        const int result = open(QStringLiteral("S"), QStringLiteral("001.S97401"), [&](TFrmChkTmpBiz *w) {
            auto *b = w->findChild<QPushButton *>(QString::fromLatin1(c.name));
            ASSERT_NE(b, nullptr);
            // The answer has to be queued before the click, because the question is asked and
            // answered within it.
            dialogs.answerNext(mrNo);
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_TRUE(w->isVisible()) << c.name;
            // After No both copies are still there, so the second click starts from the same state
            // as the first.
            EXPECT_EQ(rows(QStringLiteral("tmp_talca_szamla_fej where t_szlafej_id = '001.S97401'")), 1);
            EXPECT_EQ(rows(QStringLiteral("talca_szamla_fej where t_szlafej_id = '001.S97401'")), 1);
            dialogs.answerNext(mrYes);
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_FALSE(w->isVisible()) << c.name;
        });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(rows(QStringLiteral("tmp_talca_szamla_fej where t_szlafej_id = '001.S97401'")), c.receivedLeft)
            << c.name;
        EXPECT_EQ(rows(QStringLiteral("talca_szamla_torzs where t_szlafej_id = '001.S97401'")), c.bookedLeft)
            << c.name;
        EXPECT_EQ(rows(QStringLiteral("fkv_forgalom where kont_id = 9740001")), c.postingsLeft) << c.name;
        // After a merge the booked copy must carry the received values: the date moves from 2 to 3
        // March and the amount from 1000 to 1200.
        if (c.bookedDate) {
            EXPECT_EQ(rows(QStringLiteral("talca_szamla_fej where t_szlafej_id = '001.S97401' and "
                                          "t_szlafej_teljdat = '%1'")
                               .arg(later)),
                      1);
            EXPECT_EQ(rows(QStringLiteral("talca_szamla_torzs where t_sztorzs_id = '001.S97401.1' and "
                                          "fkv_osszeg = 1200")),
                      1);
        }
        // The actions clear the difference rows as well, although they close the window without
        // the exit button.
        EXPECT_EQ(differenceRows(), 0) << c.name;
    }
}

TEST_F(DocumentDifferences, ACopyThatLeavesDifferencesKeepsTheWindowAndTheReceivedCopy)
{
    seedInvoice(true);
    // An item only the books hold: the copy brings the received values over, not the loss.
    serverSql(QStringLiteral("insert into talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, t_sztorzs_megnevezes, "
                             "k_jogc_id, fkv_osszeg) values ('001.S97401.2', '001.S97401', 'Anyag', '913001', 300)"));
    const int result = open(QStringLiteral("S"), QStringLiteral("001.S97401"), [&](TFrmChkTmpBiz *w) {
        // The date, the amount and the item that the received copy lacks.
        EXPECT_EQ(w->DBGrid1->topLevelItemCount(), 3);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->ZButton1, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        // The list is filled again after the copy. The date and amount now agree and drop out, and
        // the extra booked item remains, its key in the booked column.
        EXPECT_EQ(column(w, 0), QStringList{QStringLiteral("Tétel")});
        EXPECT_EQ(column(w, 2), QStringList{QStringLiteral("001.S97401.2")});
        // The received copy is kept as long as a difference remains, and the result code stays 0,
        // so the caller sees the same as after a plain exit.
        EXPECT_EQ(rows(QStringLiteral("tmp_talca_szamla_fej where t_szlafej_id = '001.S97401'")), 1);
        EXPECT_EQ(w->ResultCode(), 0);
    });
    EXPECT_EQ(result, 0);
}

// A received miscellaneous document: one item in a closed period stops both the delete of
// the booked document and the copy, with the close-date message and no server change.
TEST_F(DocumentDifferences, AReceivedMiscItemInAClosedPeriodBlocksTheBookedActions)
{
    // The close date is the base day itself. An item dated on it counts as closed, one dated a day
    // later as open.
    serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 6").arg(accountingtest::SqlDay(day)));
    // Has to follow the update, so that the client works with the new close date.
    km()->KMLoadCloseDates();
    for (const char *prefix : {"", "tmp_"}) {
        const QString t = QString::fromLatin1(prefix);
        serverSql(QStringLiteral("insert into %1talca_egyeb_fej (t_egyebfej_id, t_egyebfej_telephely, "
                                 "t_egyebfej_bizszama, t_egyebfej_datum) values ('001.E97401', '001', 'EV-97401', '%2')")
                      .arg(t, accountingtest::SqlDay(day.addDays(1))));
        // The first item and the head fall on the open day and only the second item on the closed
        // one, so a check of the head or of the first item alone would let the actions through.
        // The amounts, 100 booked and 150 received, give one difference per item.
        serverSql(QStringLiteral("insert into %1talca_egyeb_torzs (t_etorzs_id, t_egyebfej_id, t_etorzs_megnevezes, "
                                 "knyv_datum, fkv_osszeg) values ('001.E97401.1', '001.E97401', 'Bérleti díj', '%2', "
                                 "%3), ('001.E97401.2', '001.E97401', 'Rezsi', '%4', %3)")
                      .arg(t, accountingtest::SqlDay(day.addDays(1)), t.isEmpty() ? QStringLiteral("100") : QStringLiteral("150"),
                           accountingtest::SqlDay(day)));
    }
    const int result = open(QStringLiteral("E"), QStringLiteral("001.E97401"), [&](TFrmChkTmpBiz *w) {
        EXPECT_EQ(w->eBiztype->text(), QStringLiteral("Külső vegyes"));
        ASSERT_EQ(w->DBGrid1->topLevelItemCount(), 2);
        for (QPushButton *b : {w->BtnDelKonyv, w->ZButton1}) {
            // Both records are emptied for each button, so the second button is not judged by the
            // first one's message and calls. No answer is queued, as the close-date message is the
            // only one expected.
            dialogs.clear();
            takeSent();
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_TRUE(w->isVisible());
            ASSERT_EQ(dialogs.messages().size(), 1) << b->objectName().toStdString();
            const QList<accountingtest::Sent> sent = takeSent();
            EXPECT_EQ(procedureCalls(sent, QStringLiteral("delete_dup_tmp_talca_bizonylat")).size(), 0);
            EXPECT_EQ(procedureCalls(sent, QStringLiteral("move_tmp_2_BOOK")).size(), 0);
            const QList<QJsonObject> dates = procedureCalls(sent, QStringLiteral("GET_KONYVDAT_FROM_BIZ"));
            // The posting dates are asked for item by item, and the last one asked is the second
            // item, where the check stops. The kind goes out as a small "e" here, though the
            // window was opened with "E".
            ASSERT_FALSE(dates.isEmpty());
            EXPECT_EQ(dates.last().value(QStringLiteral("pbiz_type")).toString(), QStringLiteral("e"));
            EXPECT_EQ(dates.last().value(QStringLiteral("pbiz_id")).toString(), QStringLiteral("001.E97401.2"));
        }
    });
    EXPECT_EQ(result, 0);
    // Both booked items still hold 100: a delete would have left none, a copy would have made them
    // 150.
    EXPECT_EQ(rows(QStringLiteral("talca_egyeb_torzs where t_egyebfej_id = '001.E97401' and fkv_osszeg = 100")), 2);
}

TEST_F(DocumentDifferences, AnUnknownKindShowsQuestionMarksAndItsActionsNameTheLetter)
{
    const int result = open(QStringLiteral("Q"), QStringLiteral("001.S97401"), [&](TFrmChkTmpBiz *w) {
        EXPECT_EQ(w->eBiztype->text(), QStringLiteral("????"));
        EXPECT_TRUE(w->eBizszam->text().isEmpty());
        EXPECT_TRUE(w->eKonyvdat->text().isEmpty());
        // Drops what opening with the unknown kind recorded, so that the one call counted below
        // comes from the button.
        dialogs.clear();
        takeSent();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->BtnDelNokonyv, Qt::LeftButton);
        const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("DELETE_TALCA_BIZONYLAT"));
        ASSERT_EQ(calls.size(), 1);
        // The letter is passed on unchanged, and "Y" in pTMP names the received copy as the one to
        // delete.
        EXPECT_EQ(calls[0].value(QStringLiteral("pTYPE")).toString(), QStringLiteral("Q"));
        EXPECT_EQ(calls[0].value(QStringLiteral("pTMP")).toString(), QStringLiteral("Y"));
        // The server knows no such kind: its error shows and the window stays.
        EXPECT_TRUE(w->isVisible());
        // The code is not set by the attempt: after a refused delete it is still 0.
        EXPECT_EQ(w->ResultCode(), 0);
    });
    EXPECT_EQ(result, 0);
}

TEST_F(DocumentDifferences, EscAsksAndNoKeepsTheWindow)
{
    seedInvoice(true);
    const int result = open(QStringLiteral("S"), QStringLiteral("001.S97401"), [&](TFrmChkTmpBiz *w) {
        dialogs.clear();
        // Esc asks before leaving, unlike the exit button, so each key press needs its own queued
        // answer.
        dialogs.answerNext(mrNo);
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(dialogs.messages().size(), 1);
        // No must come before any clean-up: both difference rows are still on the server, and Yes
        // then removes them.
        EXPECT_EQ(differenceRows(), 2);
        dialogs.answerNext(mrYes);
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(differenceRows(), 0);
}

TEST_F(DocumentDifferences, AFailedSearchOpensNoWindowAndAFailedCleanUpKeepsItOpen)
{
    seedInvoice(true);
    // With its table renamed away, the search fails on the server.
    serverSql(QStringLiteral("alter table alter_data_table rename to alter_data_table_kept"));
    {
        bool shown = false;
        // Expected never to run. If the window opens after all, it is closed at once so the case
        // fails instead of hanging; the block ends this watcher before open() sets up its own.
        qiro::test::OnModal<TFrmChkTmpBiz> none([&](TFrmChkTmpBiz *w) {
            shown = true;
            w->BtnExitClick();
        });
        dialogs.clear();
        EXPECT_EQ(TAccountingServices::ShowDocumentDifferences(QStringLiteral("S"), QStringLiteral("001.S97401"), true),
                  0);
        EXPECT_FALSE(shown);
        EXPECT_EQ(dialogs.messages().size(), 1);
    }
    serverSql(QStringLiteral("alter table alter_data_table_kept rename to alter_data_table"));
    open(QStringLiteral("S"), QStringLiteral("001.S97401"), [&](TFrmChkTmpBiz *w) {
        // Renamed only now, when the search has succeeded, so that it is the removal on leaving
        // that fails.
        serverSql(QStringLiteral("alter table alter_data_table rename to alter_data_table_kept"));
        dialogs.clear();
        w->BtnExitClick();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(dialogs.messages().size(), 1);
        // The name must be back before the action ends: open() finds the window still visible and
        // leaves again, and that second exit removes the rows and closes it. The checks above are
        // EXPECTs, so a failure in them does not skip this line.
        serverSql(QStringLiteral("alter table alter_data_table_kept rename to alter_data_table"));
    });
    EXPECT_EQ(differenceRows(), 0);
}

} // namespace
