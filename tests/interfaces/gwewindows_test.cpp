// The two GWE windows on the reference server: the send window under its lock (refused
// while another user holds it), its lists of sent and not sent repair orders, the export
// file's name and the marks, the re-send of one order and its refusals; the returned
// claims by status boxes and filters, and the details page with its moves.

#include "controls/zcaptionctrls.h"
#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zfiledit.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/gwe/gwewindows.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;

// Opens the two windows through TModuleOpeners in a logged-in session, works them with simulated
// clicks and keys, and compares the grids, the dialogs and the server's tables with seeded rows.
// Each case seeds first, logs in, and hands its steps to an OnModal object before the opener is
// called, because the window is modal and the steps have to run while it is open. Those steps must
// also close the window, or the opener would not return. The dialogs object records messages and
// supplies answers, which must be set before the click that asks.
class GweWindowsTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInterfacesModule();
    }
    // Adds three work orders, each with one job, one work item and one divide row under the same
    // id, so a listed number leads straight to its rows. The inserts go from car down to
    // witem_divide, so each row's parent is already there.
    void seedVisits()
    {
        serverSql(QStringLiteral("insert into zsm_user_right values (1, 'workform_edit')"));
        serverSql(QStringLiteral("insert into car (car_id, vin_number, cartype_id, brand_id) values (40781, "
                                 "'WF0AXXGCBA4078100', 40711, 1), (40782, 'WF0AXXGCBA4078200', 40711, 2)"));
        // 40781 not sent; 40782 of another make; 40783 sent already.
        const QString closed = qiro::ClockNow().addDays(-5).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The flag is pasted in as SQL text, so NULL stands bare and 'y' brings its own quotes.
        // The id fills both wkf_id and wkf_serial. The year is taken from the closing day, not
        // from today, so the two agree in the first days of January as well.
        for (const auto &[wkf, car, brand, flag] :
             {std::tuple{40781, 40781, 1, "NULL"}, std::tuple{40782, 40782, 2, "NULL"},
              std::tuple{40783, 40781, 1, "'y'"}})
            serverSql(QStringLiteral(
                          "insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, "
                          "close_date, wkstat_id, km_no, site_id, brand_id, advisor, gwe_export_flag) values "
                          "(%1, %2, 'GW', %3, %1, '%4', '%4', 12, 1000, 1, %5, 3, %6)")
                          .arg(wkf)
                          .arg(car)
                          .arg(qiro::ClockNow().addDays(-5).date().year())
                          .arg(closed)
                          .arg(brand)
                          .arg(QLatin1String(flag)));
        serverSql(
            QStringLiteral("insert into job (job_id, wkf_id, gwe_repair_data_type, cre_date) values (40781, "
                           "40781, '11', '%1'), (40782, 40782, '11', '%1'), (40783, 40783, '11', '%1')")
                .arg(closed));
        serverSql(QStringLiteral(
                      "insert into work_item (witem_id, job_id, witype_id, description, quantity, price, "
                      "labour_code, item_date) values (40781, 40781, 2, 'Csere', 1, 10, '1107A', '%1'), "
                      "(40782, 40782, 2, 'Csere', 1, 10, '1107A', '%1'), (40783, 40783, 2, 'Csere', 1, 10, "
                      "'1107A', '%1')")
                      .arg(closed));
        serverSql(
            QStringLiteral("insert into witem_divide (witem_id, invitem_id, wptype_id) values (40781, 0, 3), "
                           "(40782, 0, 3), (40783, 0, 3)"));
    }
    // The listed ids of the seeded orders (only those this case made or the seed's own).
    static QList<int> listed(TZRpcClientDBQuery &q, int from, int to)
    {
        QList<int> ids;
        // A closed query gives the same empty list as one without matches; a case that needs the
        // difference checks Active() itself.
        if (!q.Active())
            return ids;
        for (int i = 1; i <= q.RecordCount(); ++i) {
            // Record numbers start at 1. Reading moves the current record, so a case that needs a
            // certain row locates it afterwards.
            q.SetRecNo(i);
            const int id = q.FieldByName(QStringLiteral("WKF_ID"))->AsInteger();
            // Leaves out other orders in the database, so the cases do not depend on them.
            if (id >= from && id <= to)
                ids << id;
        }
        // Makes the comparison independent of the grid's own order.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Returns '-' for an order without a mark, so a null shows as a definite value next to 'y'.
    QString flag(int wkf)
    {
        return serverValue(
            QStringLiteral("select nvl(gwe_export_flag, '-') from workform where wkf_id = %1").arg(wkf));
    }
    // Opens the send window, runs the action in it and closes it. An ASSERT that fails inside the
    // action returns from the action alone, so the closing click still follows and the window does
    // not stay open.
    void runSend(const std::function<void(Tford_gwe_data_send_frm *)> &action)
    {
        OnModal<Tford_gwe_data_send_frm> user([&](Tford_gwe_data_send_frm *w) {
            action(w);
            QTest::mouseClick(w->btn_close, Qt::LeftButton);
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_gwe_data_send"), {},
                             QStringLiteral("interfaces"));
        // Without this check a window that never appeared would pass, since none of the action's
        // expectations would have run.
        EXPECT_TRUE(user.answered());
    }
    QTemporaryDir folder;
};

TEST_F(GweWindowsTest, SendListsExportsMarksAndResendsOneOrder)
{
    // The dealer code is six characters long here, while the file name checked below begins with
    // H1234HU: its first five characters and the suffix.
    serverSql(
        QStringLiteral("update site set self_dealer_code = 'H1234X', self_dealer_code_suffix = 'HU' where "
                       "site_id = 1"));
    seedVisits();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    runSend([&](Tford_gwe_data_send_frm *w) {
        EXPECT_FALSE(w->btn_ok->isVisible());
        // The window has to fit a screen of 1366 by 768.
        EXPECT_LE(w->minimumSizeHint().width(), 1366);
        EXPECT_LE(w->minimumSizeHint().height(), 768);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // 40782 is missing for its brand and 40783 because it is marked already.
        EXPECT_EQ(listed(*w->q_grid, 40781, 40789), QList<int>{40781});
        // After a search the button stays off until a criterion changes; the next click on a radio
        // button brings it back.
        EXPECT_FALSE(w->btn_search->isEnabled());
        QTest::mouseClick(w->rbExportedWkf, Qt::LeftButton);
        // Switching between sent and not sent closes the list, so rows found under the former
        // choice cannot be taken for the new one.
        EXPECT_FALSE(w->q_grid->Active());
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        EXPECT_EQ(listed(*w->q_grid, 40781, 40789), QList<int>{40783});
        // A VIN filter is bound, a quote in it finds nothing and breaks nothing.
        QTest::keyClicks(w->eVin, QStringLiteral("x' or '1'='1"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // An open query shows that the statement ran. The empty list alone would not, as listed()
        // also returns one for a closed query.
        EXPECT_TRUE(w->q_grid->Active());
        EXPECT_TRUE(listed(*w->q_grid, 40700, 40799).isEmpty());
        w->eVin->clear();

        // The export needs a folder.
        w->deExportFileDir->setText(folder.filePath(QStringLiteral("nincs")));
        // Drops earlier messages, so the comparison sees just what the next click brings up.
        dialogs.clear();
        QTest::mouseClick(w->btn_export_to_gwe, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(),
                  QStringList{QStringLiteral("Directory \"") + folder.filePath(QStringLiteral("nincs")) +
                              QStringLiteral("\" does not found.")})
            << dialogs.messages().join(u'|').toStdString();
        w->deExportFileDir->setText(folder.path());
        // Re-sending needs a current row.
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // Closes the freshly searched list while sent orders are still chosen, which leaves the
        // export with no row to re-send.
        w->q_grid->Close();
        dialogs.clear();
        QTest::mouseClick(w->btn_export_to_gwe, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(),
                  QStringList{QStringLiteral("Kérem válasszon egy újraküldhető munkalapot !")});

        // Not sent: every eligible order of the range goes to the file and is marked.
        QTest::mouseClick(w->rbNonExportedWkf, Qt::LeftButton);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        dialogs.clear();
        // The answer is queued before the click, because the question comes up while the click is
        // being handled.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_export_to_gwe, Qt::LeftButton);
        const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*_gwe.imp")}, QDir::Files);
        // Exactly one file also means that the two refused exports above wrote none here. It must
        // hold before files.first() is used.
        ASSERT_EQ(files.size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(files.first().startsWith(QStringLiteral("H1234HU")));
        // "_gwe.imp" has 8 characters, and the part before it 19, of which H1234HU takes 7.
        EXPECT_EQ(files.first().size(), 19 + 8) << files.first().toStdString();
        EXPECT_EQ(flag(40781), QStringLiteral("y"));
        // The order of the other brand is neither listed nor marked by the export.
        EXPECT_EQ(flag(40782), QStringLiteral("-"));
        // The list is brought up to date after the export: 40781 is marked now and no longer
        // belongs to the orders not sent.
        EXPECT_EQ(listed(*w->q_grid, 40781, 40789), QList<int>{});

        // Re-send of one order: its mark goes first; declined, it stays not sent.
        QTest::mouseClick(w->rbExportedWkf, Qt::LeftButton);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // Re-sending works on the current row, so 40781 has to be made current first.
        ASSERT_TRUE(w->q_grid->Locate(QStringLiteral("WKF_ID"), 40781, {}));
        dialogs.clear();
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->btn_export_to_gwe, Qt::LeftButton);
        // The answer was No, yet the mark is gone: it is cleared before the question and not put
        // back.
        EXPECT_EQ(flag(40781), QStringLiteral("-"));
        // The other sent order keeps its mark, so the clearing touches the chosen row alone.
        EXPECT_EQ(flag(40783), QStringLiteral("y"));
        EXPECT_EQ(listed(*w->q_grid, 40781, 40789), QList<int>{40783});
    });
    // The window stores the export folder in the user's profile. The valid path is expected, not
    // the missing folder typed in first.
    EXPECT_EQ(
        serverValue(QStringLiteral("select str_value from user_profile where profile_key = 'gwe_exp_dir'")),
        folder.path());
}

// Covers two refusals: an export with a dealer code of the wrong length, and opening the window
// while another session holds the lock.
TEST_F(GweWindowsTest, SendRefusesAShortDealerCodeAndWhileAnotherUserHoldsIt)
{
    // H12 has three characters where five are wanted, while the suffix has the right two. The
    // message names both lengths all the same.
    serverSql(QStringLiteral(
        "update site set self_dealer_code = 'H12', self_dealer_code_suffix = 'HU' where site_id = 1"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    runSend([&](Tford_gwe_data_send_frm *w) {
        // The folder exists, so the refusal can only concern the codes.
        w->deExportFileDir->setText(folder.path());
        dialogs.clear();
        QTest::mouseClick(w->btn_export_to_gwe, Qt::LeftButton);
        // Must be an ASSERT, since the next check reads the first message.
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("(5 karakter)")) &&
                    dialogs.messages().at(0).contains(QStringLiteral("(2 karakter)")))
            << dialogs.messages().at(0).toStdString();
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    });
    // A second connection under another user takes the lock, because a lock held by the window's
    // own session would not show the refusal.
    qiro::test::RpcTestClient other(server.port());
    ASSERT_TRUE(other.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    const QJsonObject locked = other.call(QStringLiteral("ClientSupportInterface.lock_record"),
                                          {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("GWE")},
                                                       {QStringLiteral("record_id"), QStringLiteral("1")},
                                                       {QStringLiteral("info"), QStringLiteral("GWE")}}});
    // A reply without oRET_CODE reads as -1 and so cannot pass for the 0 of success. Getting the
    // lock also shows that the window closed above no longer holds it.
    ASSERT_EQ(locked.value(QStringLiteral("result")).toObject().value(QStringLiteral("oRET_CODE")).toInt(-1),
              0);
    dialogs.clear();
    // Whatever the opener asks about the lock is answered No, so it gives up and returns.
    dialogs.setDefaultAnswer(mrNo);
    bool opened = false;
    // If the window opened after all, this notes it and rejects it at once, so the case fails by
    // its check and does not hang in the modal window.
    OnModal<Tford_gwe_data_send_frm> user([&](Tford_gwe_data_send_frm *w) {
        opened = true;
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_gwe_data_send"), {},
                         QStringLiteral("interfaces"));
    EXPECT_FALSE(opened);
    // The user has to be told; a window that silently stays away is not enough.
    EXPECT_FALSE(dialogs.messages().isEmpty());
    // Puts the default answer back to mrOk after the mrNo set for the lock question.
    dialogs.setDefaultAnswer(mrOk);
}

// Seeds five claims of one statement with different sections, narrows them by the status boxes and
// the text filters, then walks through the details page.
TEST_F(GweWindowsTest, ReturnedClaimsByStatusFiltersAndDetails)
{
    const QString day = qiro::ClockNow().addDays(-10).toString(QStringLiteral("yyyy-MM-dd"));
    // The id also ends the VIN: 12 fixed characters and five digits make the usual 17. Section 06
    // is there as a code that none of the status boxes stands for.
    for (const auto &[id, section, ro] :
         {std::tuple{40791, "01", "791001"}, std::tuple{40792, "02", "792001"},
          std::tuple{40793, "03", "793001"}, std::tuple{40794, "06", "794001"},
          std::tuple{40795, "05", "795001"}})
        serverSql(QStringLiteral(
                      "insert into gwe_repairs_temp (id, statement_no, proc_date, repair_date, dealer_code, "
                      "subdealer_code, section, record_type, ro_number, rpr_seq_number, vin, repair_amount, "
                      "vat_rate, vat_amount, cost_customer, cost_ford) values (%1, '579001', '%2', '%2', "
                      "'H1234', 'A1', '%3', 'R', '%4', '01', 'WF0AXXWPMAKA%1', 1000.5, 27, 270.14, 0, "
                      "1000.5)")
                      .arg(id)
                      .arg(day)
                      .arg(QLatin1String(section))
                      .arg(QLatin1String(ro)));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    OnModal<Tford_gwe_data_receive_frm> user([&](Tford_gwe_data_receive_frm *w) {
        // Collects the seeded ids from the grid in ascending order, or nothing when the query is
        // closed. It leaves the current record on the last row it read, hence the Locate and
        // SetRecNo calls before the details are opened.
        const auto ids = [w] {
            QList<int> out;
            for (int i = 1; w->q_grid->Active() && i <= w->q_grid->RecordCount(); ++i) {
                w->q_grid->SetRecNo(i);
                const int id = w->q_grid->FieldByName(QStringLiteral("ID"))->AsInteger();
                if (id >= 40791 && id <= 40799)
                    out << id;
            }
            std::sort(out.begin(), out.end());
            return out;
        };
        EXPECT_LE(w->minimumSizeHint().height(), 768);
        EXPECT_LE(w->minimumSizeHint().width(), 1366);
        QTest::keyClicks(w->eStatementNo, QStringLiteral("5790"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // All five status boxes start out ticked, and "5790" is enough to find statement 579001.
        EXPECT_EQ(ids(), (QList<int>{40791, 40792, 40793, 40794, 40795}));
        // Each click unticks a box. It is aimed 4 pixels from the left edge, at the tick mark,
        // because the middle of a wide box may lie beyond its text.
        for (TZCheckBox *box :
             {w->cbPaid, w->cbReturned, w->cbUnderReview, w->cbDelete, w->cbScheduledForDeletion})
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // With every box off, the claim of section 06 remains: the boxes hide their own statuses
        // and leave other codes listed.
        EXPECT_EQ(ids(), QList<int>{40794});
        QTest::mouseClick(w->cbReturned, Qt::LeftButton, {}, QPoint(4, w->cbReturned->height() / 2));
        QTest::keyClicks(w->eRoNumber, QStringLiteral("792"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // The status boxes now let through 40792 and 40794; the number filter keeps 792001 and
        // drops 794001.
        EXPECT_EQ(ids(), QList<int>{40792});
        ASSERT_TRUE(w->q_grid->Locate(QStringLiteral("ID"), 40792, {}));
        EXPECT_EQ(w->q_grid->FieldByName(QStringLiteral("STATUS"))->AsString(),
                  QStringLiteral("Visszaküldött igények"));
        // Dealer and subdealer code are joined without a separator: H1234 and A1.
        EXPECT_EQ(w->q_grid->FieldByName(QStringLiteral("DEALER"))->AsString(), QStringLiteral("H1234A1"));
        QTest::mouseClick(w->btn_details, Qt::LeftButton);
        EXPECT_EQ(w->pages->currentIndex(), 1);
        EXPECT_EQ(w->details.value(QStringLiteral("RO_NUMBER"))->text(), QStringLiteral("792001"));
        EXPECT_EQ(w->details.value(QStringLiteral("STATUS"))->text(),
                  QStringLiteral("Visszaküldött igények"));
        // Only the unit is checked, so the way the number itself is written stays open.
        EXPECT_TRUE(w->details.value(QStringLiteral("VAT_RATE"))->text().endsWith(QStringLiteral(" %")));
        // The list has a single row, so there is nothing to move on to.
        EXPECT_FALSE(w->btn_next->isEnabled());
        QTest::mouseClick(w->btn_cancel, Qt::LeftButton);
        // Moves along a longer list.
        w->eRoNumber->clear();
        // Ticking Paid again gives at least three rows for the moves: 40791, 40792 and 40794. The
        // statement number filter is still in force.
        QTest::mouseClick(w->cbPaid, Qt::LeftButton, {}, QPoint(4, w->cbPaid->height() / 2));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        ASSERT_GE(w->q_grid->RecordCount(), 3);
        w->q_grid->SetRecNo(1);
        QTest::mouseClick(w->btn_details, Qt::LeftButton);
        const QString first = w->details.value(QStringLiteral("RO_NUMBER"))->text();
        // On the first row only the move forward is offered.
        EXPECT_FALSE(w->btn_prior->isEnabled());
        EXPECT_TRUE(w->btn_next->isEnabled());
        // The key goes to the window itself, not to a button, and must move the details just as
        // the button does.
        QTest::keyClick(w, Qt::Key_PageDown);
        // Compares with the first row's number instead of a fixed one, so the order of the grid
        // does not matter.
        EXPECT_NE(w->details.value(QStringLiteral("RO_NUMBER"))->text(), first);
        EXPECT_TRUE(w->btn_prior->isEnabled());
        QTest::mouseClick(w->btn_cancel, Qt::LeftButton);
        // A changed filter leaves no details to open until the next search.
        QTest::keyClicks(w->eVin, QStringLiteral("X"));
        QTest::mouseClick(w->btn_details, Qt::LeftButton);
        // Page 0 is the list: the click on details had no effect.
        EXPECT_EQ(w->pages->currentIndex(), 0);
        // Ends the modal window; the opener below returns only after this.
        QTest::mouseClick(w->btn_close, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_gwe_data_receive"), {},
                         QStringLiteral("interfaces"));
    EXPECT_TRUE(user.answered());
}

// Blanks on either side of the code are ignored, and a code without a text of its own comes back
// trimmed: "06 " gives "06".
TEST_F(GweWindowsTest, StatusTexts)
{
    EXPECT_EQ(GweClaimStatusText(QStringLiteral(" 01")), QStringLiteral("Elismert igények"));
    EXPECT_EQ(GweClaimStatusText(QStringLiteral("05")), QStringLiteral("Törlésre kijelölt igények"));
    EXPECT_EQ(GweClaimStatusText(QStringLiteral("06 ")), QStringLiteral("06"));
}

} // namespace
