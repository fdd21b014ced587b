// The negotiation editor against the reference server, driven as a user drives it: a new
// negotiation of the "TN" prefix saved and numbered, the save refused while a mandatory
// header field or the next step is missing, a status action with its clerk, the required
// reason of a postponement, a new version under its own lock, and the version list.

#include "vhcnegfixture.h"
#include "../base/testlanguagesource.h"
#include "widgets/urlcatcher.h"

#include "controls/dateinterval.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zdbgrid.h"
#include "controls/zpickdate.h"
#include "controls/zgrid.h"
#include "admin/worker.h"
#include "crm/importerpdp.h"
#include "crm/weeklyplan.h"
#include "partners/customerform.h"
#include "rpc/dataset.h"
#include "widgets/widgettestsupport.h"
#include "rpc/memtable.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/negotiation/vhcnegotiationdetails.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"
#include "vehiclesales/negotiation/vhcneghistory.h"
#include "vehiclesales/negotiation/vhcneglms.h"
#include "vehiclesales/negotiation/vhcnegsections.h"
#include "vehiclesales/negotiation/vhcnegversions.h"
#include "documents/dot/dottemplates.h"

#include <QApplication>
#include <QCheckBox>
#include <QMap>
#include <QUrl>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <tuple>

namespace {

using choosertest::OnModal;
using vhcnegtest::VhcNegotiationEditor;

// Checks inside the callback run while the editor is open, and the rest run after it has closed,
// against the rows on the server. An ASSERT in the callback leaves just the lambda, not the test,
// so answered and the values copied out (created, saved) are checked again outside.
TEST_F(VhcNegotiationEditor, ANewNegotiationIsSavedWithItsNumberAndItsSectionsShown)
{
    login();
    // Taken before the save and compared as before + 1, so the test does not depend on how many
    // negotiations the database already holds.
    const QString before = serverValue(QStringLiteral("select count(*) from vhc_negotiation"));
    QString created;
    bool answered = false;
    const bool saved = openEditor(
        0, 0,
        [&](TfrmVhcNegotiationDetails *w) {
            // The prefix is exactly 27 characters long (10 + 1 + 5 + 1 + 1 + 1 + 8), so whatever
            // the title carries after it is not compared. A changed wording needs a changed length
            // here too.
            EXPECT_EQ(w->windowTitle().left(27), QStringLiteral("Tárgyalási napló - felvitel"));
            EXPECT_EQ(w->ebSerialNumber->text(), QStringLiteral("TN"));
            EXPECT_EQ(w->ebSerialNumberRevision->text(), QStringLiteral("1"));
            // A new record starts without a change, so Save is off. The typing into the memo below
            // has to turn it on; filling the defaults (prefix and version 1) must not.
            EXPECT_FALSE(w->btnSave->isEnabled());
            EXPECT_FALSE(w->btnFunctions->isVisibleTo(w));
            int built = 0;
            // Section(i) gives null for a section that was not built, and the other sections keep
            // their index. That is why the memo is still 9 here although the lead data at 2 is
            // missing.
            for (int i = 0; i < TfrmVhcNegotiationDetails::SectionCount; ++i)
                built += w->Section(i) != nullptr;
            EXPECT_EQ(built, 14); // every section but the lead data, which is switched off
            // qobject_cast gives null both for a section that was not built and for one of another
            // type, so the check after it covers a moved index as well.
            auto *memo = qobject_cast<TframeVhcNegotiationMemo *>(w->Section(9));
            ASSERT_NE(memo, nullptr);
            memo->mmMemo->setFocus();
            QTest::keyClicks(memo->mmMemo, QStringLiteral("Kombit keres"));
            EXPECT_TRUE(w->btnSave->isEnabled());
            // The answer is queued before the click because the click runs the whole save, its
            // question included, before it returns. Queued afterwards it would come too late for
            // this question.
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btnSave, Qt::LeftButton);
            // Kept for later: the expected text ends in the serial number, which the test reads
            // from the server after the editor has closed.
            created = lastMessage(dialogs);
            EXPECT_EQ(w->Mode(), TfrmVhcNegotiationDetails::modeView);
            EXPECT_GT(w->NegotiationId(), 0);
        },
        &answered);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(saved);
    // The highest id is taken as the row just saved. The number itself is given by the save: the
    // editor showed the bare "TN" before, and the stored number goes on after a slash.
    const QString serial =
        serverValue(QStringLiteral("select serial_number from vhc_negotiation order by id desc limit 1"));
    EXPECT_TRUE(serial.startsWith(QStringLiteral("TN/"))) << serial.toStdString();
    EXPECT_EQ(created, QStringLiteral("Following voucher has been created: \n") + serial);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_negotiation")).toInt(), before.toInt() + 1);
    // Joining the columns compares five values with one query. In SQLite a null operand makes the
    // whole || chain null, so the empty sub-status goes through nvl and reads as 0, the last part
    // of the expected text.
    EXPECT_EQ(serverValue(QStringLiteral("select memo || '|' || status_id || '|' || state_id || '|' || "
                                         "salesman_usr_id || '|' || nvl(substatus_id, 0) from vhc_negotiation "
                                         "where serial_number = '%1'")
                              .arg(serial)),
              QStringLiteral("Kombit keres|1|1|1|0"));
    // The write left its full copy in the history.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '|' || max(h.memo) || '|' || max(h.serial_number) from "
                                         "vhc_negotiation_hist h where h.vhc_negotiation_guid = (select guid from "
                                         "vhc_negotiation where serial_number = '%1')")
                              .arg(serial)),
              QStringLiteral("1|Kombit keres|") + serial);
}

// Three history rows share one guid but belong to two versions: v18981 and v18982 to 18980, v18983
// to 18985. So a search by id and a search by guid must give different lists, and their stamps on
// the 3rd, 4th and 6th let the date filters cut between them.
TEST_F(VhcNegotiationEditor, TheEventLogShowsOneVersionByIdOrAllByGuidAndTheWholeToDay)
{
    // Each tuple is history id, version id and day of the month. arg() fills every occurrence of
    // its marker, so %1 gives both hist_id and the memo "v18981". The day goes in after a fixed 0
    // and must therefore stay a single digit.
    for (const auto &[hist, version, day] : {std::tuple{18981, 18980, 3}, std::tuple{18982, 18980, 4},
                                              std::tuple{18983, 18985, 6}})
        serverSql(QStringLiteral("insert into vhc_negotiation_hist (hist_id, negotiation_id, vhc_negotiation_guid, "
                                 "serial_number, record_modify_date, record_modify_usr_id, memo) values (%1, %2, "
                                 "'H18980', 'TN/2026/18980', '2026-02-0%3 17:30:00', 2, 'v%1')")
                      .arg(hist)
                      .arg(version)
                      .arg(day));
    login();
    // Opens the log, applies the filter if there is one, and gives back the memos of the listed
    // rows joined by commas. Without a filter Search is not pressed, so the result is what the
    // window loaded on opening. Rows are named by memo because each memo is unique.
    auto rows = [&](int id, bool byId, const std::function<void(TfrmVhcNegotiationDetailsHistory *)> &filter) {
        QStringList memos;
        // Set up before the window is opened, because ShowVhcNegotiationDetailsHistory returns
        // only after this handler has rejected the window. answered() afterwards tells an empty
        // list from a window that did not come up.
        OnModal<TfrmVhcNegotiationDetailsHistory> onLog([&](TfrmVhcNegotiationDetailsHistory *w) {
            if (filter) {
                filter(w);
                QTest::mouseClick(w->btnSearch, Qt::LeftButton);
            }
            // The table is closed while no search result is loaded. Then the loop is skipped and
            // the helper returns an empty text instead of reading a closed table.
            TZMemTable *t = w->mdSearch;
            if (t->Active())
                for (t->First(); !t->Eof(); t->Next())
                    memos << t->FieldByName(QStringLiteral("MEMO"))->AsString();
            w->reject();
        });
        ShowVhcNegotiationDetailsHistory(nullptr, id, QStringLiteral("H18980"), QString(), 0, byId);
        EXPECT_TRUE(onLog.answered());
        return memos.join(u',');
    };
    // By id the guid plays no part in widening the list: 18980 has two rows, and v18983 stays out
    // although it carries the same guid.
    EXPECT_EQ(rows(18980, true, nullptr), QStringLiteral("v18981,v18982"));
    // By guid the id does not narrow the list: 18985 owns v18983 alone, yet all three rows come
    // back.
    EXPECT_EQ(rows(18985, false, nullptr), QStringLiteral("v18981,v18982,v18983"));
    // A to-date alone reaches the end of its day.
    EXPECT_EQ(rows(18985, false,
                   [](TfrmVhcNegotiationDetailsHistory *w) {
                       // v18982 is stamped 17:30 on the 4th, so it would be lost if the limit were
                       // taken as the start of that day. v18983, from the 6th, must be cut off.
                       w->deModifyDateTo->SetDate(qiro::ToDateTime(QDate(2026, 2, 4)));
                   }),
              QStringLiteral("v18981,v18982"));
    // The interval button takes its dates from the interval dialog and the list waits for
    // the next search.
    EXPECT_EQ(rows(18985, false,
                   [](TfrmVhcNegotiationDetailsHistory *w) {
                       // A second handler inside the first: the interval dialog opens over the log
                       // window from the click below, so this one has to be in place before that
                       // click. It must also live until the click returns.
                       OnModal<TfrmDateInterval> onInterval([](TfrmDateInterval *d) {
                           d->medFrom->SetDate(qiro::ToDateTime(QDate(2026, 2, 4)));
                           d->medTo->SetDate(qiro::ToDateTime(QDate(2026, 2, 6)));
                           d->btnOKClick();
                       });
                       QTest::mouseClick(w->btnModifyDate, Qt::LeftButton);
                       EXPECT_TRUE(onInterval.answered());
                       // Taking over an interval closes the old result, so rows that do not fit
                       // the new dates are not left on show. The helper presses Search after this
                       // filter returns, and only then are the rows from the 4th to the 6th
                       // loaded.
                       EXPECT_FALSE(w->mdSearch->Active());
                   }),
              QStringLiteral("v18982,v18983"));

    // Equal neighbouring cells show as one with merging on; the flags as check boxes; the
    // wait window is gone once the rows are shown.
    bool answered = false;
    // Opened once more without the helper, because these checks look at the grid itself and not at
    // the rows. The call below it goes by guid, which gives the three rows that merging needs.
    OnModal<TfrmVhcNegotiationDetailsHistory> onLog([&](TfrmVhcNegotiationDetailsHistory *w) {
        answered = true;
        TZcxGridDBColumn *serial = w->tvSearch->ColumnByFieldName(QStringLiteral("SERIAL_NUMBER"));
        TZcxGridDBColumn *memo = w->tvSearch->ColumnByFieldName(QStringLiteral("MEMO"));
        ASSERT_TRUE(serial && memo);
        EXPECT_EQ(w->tvSearch->RowCount(), 3);
        // A span of 1 is an unmerged cell. With merging on, the serial number, equal in all three
        // rows, becomes one cell of 3, while the memo stays at 1 because its values differ.
        // Switching it off must bring the single cells back.
        EXPECT_EQ(w->tvSearch->rowSpan(0, serial->Index()), 1);
        w->chkCellMerging->setChecked(true);
        EXPECT_EQ(w->tvSearch->rowSpan(0, serial->Index()), 3);
        EXPECT_EQ(w->tvSearch->rowSpan(0, memo->Index()), 1);
        w->chkCellMerging->setChecked(false);
        EXPECT_EQ(w->tvSearch->rowSpan(0, serial->Index()), 1);
        EXPECT_EQ(w->tvSearch->ColumnByFieldName(QStringLiteral("MEDIA_ADVERTISINGI"))->PropertiesClassName(),
                  QStringLiteral("TcxCheckBoxProperties"));
        // The cast is null for windows of another class, and the && then stops before isVisible().
        // A wait window that still exists but is hidden is accepted.
        for (QWidget *top : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<Tfrm_Connecting *>(top) && top->isVisible());
        // A name typed into the user filter and left without a user has the worker list look it up.
        {
            // The lookup starts when the field loses the focus, so the picker's handler is set up
            // before the focus moves to the Search button. The inner block ends the handler's life
            // before the log window is closed.
            OnModal<Tworker_frm> picker([](Tworker_frm *p) { p->reject(); });
            // Qt delivers focus changes to the active window. Without activation, leaving the user
            // field would raise no focus-out and the worker list would not be asked.
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->cmbeUser->setFocus();
            QTest::keyClicks(w->cmbeUser, QStringLiteral("Qzq"));
            w->btnSearch->setFocus();
            EXPECT_TRUE(picker.answered());
        }
        w->reject();
    });
    ShowVhcNegotiationDetailsHistory(nullptr, 18985, QStringLiteral("H18980"), QString(), 0, false);
    EXPECT_TRUE(answered);
}

// Two refusals are taken in one opening, since the checks come one after the other: with the
// salesman missing the save stops there, and the next step is asked for once the salesman is back.
// The record must stay in insert mode after both.
TEST_F(VhcNegotiationEditor, AMissingSalesmanOrNextStepKeepsTheRecordUnwritten)
{
    setParam("vhc_neg_task_next_step_required", 3);
    login();
    // Confirms that the parameter has reached the client. If it had not, the save would not ask
    // for the next step, and the second half of the test would fail for a reason hard to see.
    ASSERT_EQ(dm->GetSysParamInt(QStringLiteral("vhc_neg_task_next_step_required")), 3);
    const QString before = serverValue(QStringLiteral("select count(*) from vhc_negotiation"));
    QStringList refusals;
    bool answered = false;
    const bool saved = openEditor(
        0, 0,
        [&](TfrmVhcNegotiationDetails *w) {
            // Typing over the selected name leaves a text with no user behind it. The field is not
            // empty, so this shows that the mandatory check goes by the chosen user and not by the
            // text shown.
            w->cmbeSalesman->setFocus();
            w->cmbeSalesman->selectAll();
            QTest::keyClicks(w->cmbeSalesman, QStringLiteral("x"));
            w->MarkNegotiationModified(false, false);
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btnSave, Qt::LeftButton);
            refusals << lastMessage(dialogs);
            EXPECT_EQ(w->Mode(), TfrmVhcNegotiationDetails::modeInsert);

            // The salesman chosen again: now the next step is missing.
            w->cmbeSalesman->setText(QStringLiteral("Administrator"));
            // The id is what the mandatory check needs; the text above is just its display. With 1
            // set, the same save gets past the salesman and stops at the next step.
            w->cmbeSalesman->SetCustomValue(1);
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btnSave, Qt::LeftButton);
            refusals << lastMessage(dialogs);
            // The refusal also moves the user to the section where the missing value is entered.
            EXPECT_TRUE(w->SectionButton(10)->isChecked()); // the task section came into view
            EXPECT_EQ(w->Mode(), TfrmVhcNegotiationDetails::modeInsert);

            // Closing asks the save question once more; "No" closes without writing.
            dialogs.answerNext(mrNo);
        },
        &answered);
    // Dropped before the first ASSERT outside the callback, since a failing ASSERT returns from
    // the test and would leave the parameter set for the tests that follow.
    dropParam("vhc_neg_task_next_step_required");
    ASSERT_TRUE(answered);
    EXPECT_FALSE(saved);
    // Asserted, not expected, because the two messages are read by index below.
    ASSERT_EQ(refusals.size(), 2);
    EXPECT_TRUE(refusals[0].contains(QStringLiteral("kötelelző mező"))) << refusals[0].toStdString();
    EXPECT_TRUE(refusals[0].contains(QStringLiteral("Értékesítő"))) << refusals[0].toStdString();
    EXPECT_TRUE(refusals[1].contains(QStringLiteral("Következő visszahívás időpontja"))) << refusals[1].toStdString();
    // Both counts are compared as the server's text. Equal counts mean that neither refused save,
    // nor the close answered with "No", left a row.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_negotiation")), before);
}

// A status action has two steps: its button opens a page of the status section, and the Set button
// on that page carries it out. The header follows Set at once, but the database changes when the
// negotiation is saved, hence the separate answers queued for the two questions.
TEST_F(VhcNegotiationEditor, StatusActionsAreWrittenWithTheirClerkAndAReasonIsRequired)
{
    seedNegotiation(18951, QStringLiteral("E18951"), 1, 1, 1);
    login();
    QStringList messages;
    bool answered = false;
    const bool saved = openEditor(
        1, 18951,
        [&](TfrmVhcNegotiationDetails *w) {
            // The counterpart of the new negotiation, where this button is hidden: the functions
            // are offered for a record that already exists.
            EXPECT_TRUE(w->btnFunctions->isVisibleTo(w));
            auto *status = qobject_cast<TframeVhcNegotiationStatus *>(w->Section(14));
            ASSERT_NE(status, nullptr);
            // A postponement without its reason is refused.
            QTest::mouseClick(status->btnStatusDelay, Qt::LeftButton);
            // The first click has changed nothing but the page. The status moves with the Set
            // button, and the refusal below has to come from there.
            EXPECT_EQ(status->pctrlStatus->currentWidget(), status->tsStatusDelay);
            dialogs.answerNext(mrYes);
            QTest::mouseClick(status->btnDelaySet, Qt::LeftButton);
            messages << lastMessage(dialogs);
            // After the refusal the record in memory must be as it was loaded, with its partner
            // (6) and status 1, so a refused action leaves nothing half-done for a later save to
            // write.
            EXPECT_EQ(GetNegotiationCusId(), 6);
            EXPECT_EQ(TdmVhcNegotiation::Instance()->mdVHC_NEGOTIATION->FieldByName(QStringLiteral("STATUS_ID"))->AsInteger(), 1);

            // Realized through the status menu's page.
            w->ShowStatusAction(2);
            EXPECT_EQ(status->pctrlStatus->currentWidget(), status->tsStatusRealize);
            dialogs.answerNext(mrYes);
            QTest::mouseClick(status->btnRealizeSet, Qt::LeftButton);
            // The header's combos show the new status before anything is saved. The sub-status is
            // emptied with -1, which reads back from the server as 0 through nvl.
            EXPECT_EQ(w->dblcmbStatus->KeyValue().toInt(), 2);
            EXPECT_EQ(w->dblcmbSubStatus->KeyValue().toInt(), -1);
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btnSave, Qt::LeftButton);
        },
        &answered);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(saved);
    // The message is read by index below, and it would be missing if the callback had stopped at
    // its own ASSERT.
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages[0], QStringLiteral("Elhalasztás oka kötelező!"));
    // "is not null" yields 1 or 0 in SQLite, so the last part checks that a date was stamped
    // without depending on the clock. The third part is the clerk, the user with id 1 who is
    // logged in.
    EXPECT_EQ(serverValue(QStringLiteral("select status_id || '|' || nvl(substatus_id, 0) || '|' || realize_user_id "
                                         "|| '|' || (realize_date is not null) from vhc_negotiation where id = 18951")),
              QStringLiteral("2|0|1|1"));
}

// The counterpart of the refused postponement: with a reason and an end date the same Set button
// moves the status to 4.
TEST_F(VhcNegotiationEditor, AFilledReasonChooserLetsTheNegotiationBePostponed)
{
    seedNegotiation(18961, QStringLiteral("E18961"), 1, 1, 1);
    login();
    // Stands in for the reason chooser. The return value becomes the chosen id and the name comes
    // back through the reference; it is held in a local so that it covers the whole run of the
    // editor.
    TSlotOverride reason(TVehicleSalesServices::ChooseVhcDelayReasonSlot(), [](QWidget *, int, QString &name) {
        name = QStringLiteral("Finanszírozásra vár");
        return 1;
    });
    bool answered = false;
    const bool saved = openEditor(
        1, 18961,
        [&](TfrmVhcNegotiationDetails *w) {
            auto *status = qobject_cast<TframeVhcNegotiationStatus *>(w->Section(14));
            ASSERT_NE(status, nullptr);
            QTest::mouseClick(status->btnStatusDelay, Qt::LeftButton);
            // Presses the field's own button, so the id travels the same way as in use: the
            // chooser returns 1 and the field keeps it as its custom value. Setting the value
            // directly would bypass the chooser.
            status->cmbeDelayReason->ClickButton();
            EXPECT_EQ(status->cmbeDelayReason->CustomValue().toInt(), 1);
            // The one date entered here. The seeded record is expected to come out with the same
            // day in two columns, the end of the postponement and the next call-back.
            status->deDelayEndDate->SetDate(qiro::ToDateTime(QDate(2027, 3, 1)));
            dialogs.answerNext(mrYes);
            QTest::mouseClick(status->btnDelaySet, Qt::LeftButton);
            EXPECT_EQ(w->dblcmbStatus->KeyValue().toInt(), 4);
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btnSave, Qt::LeftButton);
        },
        &answered);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(saved);
    // Without a call-back date the postponement's end becomes it.
    EXPECT_EQ(serverValue(QStringLiteral("select status_id || '|' || delay_reason_id || '|' || substr(delay_end_date, "
                                         "1, 10) || '|' || substr(next_callback_date, 1, 10) from vhc_negotiation "
                                         "where id = 18961")),
              QStringLiteral("4|1|2027-03-01|2027-03-01"));
}

// Opened in view mode (2) on purpose: making a new version has to switch the editor to the new
// record and to modify mode by itself, without the user asking for modification first.
TEST_F(VhcNegotiationEditor, ANewVersionIsEditedUnderItsOwnLockAndTheListMarksIt)
{
    seedNegotiation(18971, QStringLiteral("E18971"), 1, 1, 1);
    login();
    int newId = 0;
    bool answered = false;
    openEditor(
        2, 18971,
        [&](TfrmVhcNegotiationDetails *w) {
            EXPECT_EQ(w->btnSave->text(), QStringLiteral("&Módosítás"));
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btnNewRevision, Qt::LeftButton);
            // Kept outside the callback, because the locks are checked again after the editor has
            // closed, and by then the window can no longer be asked.
            newId = w->NegotiationId();
            EXPECT_NE(newId, 18971);
            EXPECT_EQ(w->Mode(), TfrmVhcNegotiationDetails::modeModify);
            EXPECT_EQ(w->ebSerialNumberRevision->text(), QStringLiteral("2"));
            // The lock must be on the id of the new version. A lock on 18971 alone would let
            // another user open the version being edited here. Exactly one row is expected.
            EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where upper(table_name) = "
                                                 "'VHC_NEGOTIATION' and record_id = '%1'")
                                      .arg(newId)),
                      QStringLiteral("1"));
            // The version list opens on the edited version; the older one is chosen read-only.
            bool readOnly = false;
            // In place before ChooseVhcNegotiationRevision, which opens the list and returns after
            // the selection. The table belongs to the shared data module, so the test can read and
            // move the cursor from outside the window.
            OnModal<TfrmVhcNegotiationRevisionHistory> list([&](TfrmVhcNegotiationRevisionHistory *h) {
                TZMemTable *rows = TdmVhcNegotiation::Instance()->mdVHC_NEG_HISTORY;
                EXPECT_EQ(rows->RecordCount(), 2);
                EXPECT_EQ(rows->FieldByName(QStringLiteral("ID"))->AsInteger(), newId);
                // Select takes the row the cursor stands on. Moving the table's cursor therefore
                // chooses the older version, and the function returns its id, 18971.
                rows->Locate(QStringLiteral("ID"), 18971, {});
                QTest::mouseClick(h->btnSelect, Qt::LeftButton);
            });
            // readOnly starts as false and is filled by the call, so the true below comes from the
            // choice of the older version.
            EXPECT_EQ(ChooseVhcNegotiationRevision(w, newId, QStringLiteral("E18971"), readOnly), 18971);
            EXPECT_TRUE(readOnly);
        },
        &answered);
    ASSERT_TRUE(answered);
    // The inner select fixes the order before group_concat joins the values, so the text reads
    // from version 1 to version 2: the old version has gone to state 2, the new one has state 1.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(state_id, ',') from (select state_id from "
                                         "vhc_negotiation where guid = 'E18971' order by serial_number_revision)")),
              QStringLiteral("2,1"));
    // Both ids are looked for, since the editor dealt with two records in one opening. Closing
    // must leave neither of them locked.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where upper(table_name) = "
                                         "'VHC_NEGOTIATION' and record_id in ('18971', '%1')")
                              .arg(newId)),
              QStringLiteral("0"));
}

// The advertising box and the list of sources are kept in step: ticking the empty box starts the
// choice, the box stays ticked while a source is listed, and removing the last source clears it.
// The steps build on each other, so the order and the link counts between them matter.
TEST_F(VhcNegotiationEditor, MediaSourcesRefuseDuplicatesAndTheLastRemovedAdvertisementUnticksItsBox)
{
    seedNegotiation(18991, QStringLiteral("E18991"), 1, 1, 1);
    login();
    // The section's own texts: its header and the add buttons.
    TestLanguageSource language;
    // Each text is stored by its number with one entry per language. The first entry belongs to
    // language 0, made active below; this happens before the editor opens, so its captions can be
    // taken from here.
    language.Put(2205598, {QStringLiteral("Honnan jött"), QString()});
    language.Put(1000208, {QStringLiteral("Hozzáad"), QString()});
    language.SetActiveLanguage(0);
    int source = 2;
    // Answers each choice of a source with the current value of source and its name. Since source
    // stays 2 throughout, a second choice is the same source again, which is what the duplicate
    // check needs.
    TSlotOverride chooser(TVehicleSalesServices::ChooseActionSourceSlot(), [&](QWidget *, int, QString &name, bool) {
        name = source == 2 ? QStringLiteral("Újsághirdetés") : QStringLiteral("Internet");
        return source;
    });
    QStringList messages;
    bool answered = false;
    const bool saved = openEditor(
        1, 18991,
        [&](TfrmVhcNegotiationDetails *w) {
            auto *media = qobject_cast<TframeVhcNegotiationMedia *>(w->Section(4));
            ASSERT_NE(media, nullptr);
            EXPECT_EQ(media->btnHeader->text(), QStringLiteral("Honnan jött"));
            EXPECT_EQ(media->btnAdvertisingAdd->text(), QStringLiteral("Hozzáad"));
            EXPECT_EQ(media->btnRecommendationAdd->text(), QStringLiteral("Hozzáad"));
            EXPECT_FALSE(media->chkAdvertising->isChecked());
            // Ticking the box with no source starts the choice at once.
            QTest::mouseClick(media->chkAdvertising, Qt::LeftButton);
            EXPECT_TRUE(media->chkAdvertising->isChecked());
            // The link is counted in the data module's table and not in the grid. The count goes
            // 1, 1 after two refused duplicates, 0 after the removal, then 1 again.
            EXPECT_EQ(TdmVhcNegotiation::Instance()->mdMEDIA_ADVERTISING_LINK->RecordCount(), 1);
            // The same source again is refused.
            QTest::mouseClick(media->btnAdvertisingAdd, Qt::LeftButton);
            messages << lastMessage(dialogs);
            // Insert in the list adds as the button does.
            media->grdAdvertising->setFocus();
            // The second duplicate goes through the keyboard. It must end in the same message as
            // the button, which shows that the key takes the checked path and does not add a row
            // by itself.
            QTest::keyClick(media->grdAdvertising, Qt::Key_Insert);
            messages << lastMessage(dialogs);
            EXPECT_EQ(TdmVhcNegotiation::Instance()->mdMEDIA_ADVERTISING_LINK->RecordCount(), 1);
            EXPECT_EQ(media->grdAdvertising->Columns(0)->TitleCaption(), QStringLiteral("Hirdetés megnevezés"));
            // The box cannot be unticked while the source is listed.
            QTest::mouseClick(media->chkAdvertising, Qt::LeftButton);
            messages << lastMessage(dialogs);
            // The click alone would have cleared the box, so the refusal has to leave it ticked;
            // otherwise the flag and the list would disagree.
            EXPECT_TRUE(media->chkAdvertising->isChecked());
            // Removing the last source unticks it and clears the flag.
            dialogs.answerNext(mrYes);
            QTest::mouseClick(media->btnAdvertisingDelete, Qt::LeftButton);
            EXPECT_FALSE(media->chkAdvertising->isChecked());
            EXPECT_EQ(TdmVhcNegotiation::Instance()->mdMEDIA_ADVERTISING_LINK->RecordCount(), 0);
            // Chosen again after removal it is a link again.
            media->chkAdvertising->setChecked(true);
            // The box is ticked from code this time, and that starts the choice as well. The
            // source was removed a moment ago in the same opening, so this also covers taking back
            // a link that was just marked as removed.
            EXPECT_EQ(TdmVhcNegotiation::Instance()->mdMEDIA_ADVERTISING_LINK->RecordCount(), 1);
            // Delete in the list asks as the button does; No keeps the source.
            dialogs.answerNext(mrNo);
            media->grdAdvertising->setFocus();
            // The answer "No" was queued before the key because the question comes up inside the
            // key press. The link must still be there afterwards.
            QTest::keyClick(media->grdAdvertising, Qt::Key_Delete);
            messages << lastMessage(dialogs);
            EXPECT_EQ(TdmVhcNegotiation::Instance()->mdMEDIA_ADVERTISING_LINK->RecordCount(), 1);
            // A flag shows in the combined list.
            QTest::mouseClick(media->chkFlags[4], Qt::LeftButton);
            // The combined list gathers both kinds of origin: the linked source with the name of
            // its group in front, then the flag ticked above by its own name. The comparison also
            // fixes their order.
            QStringList shown;
            TZMemTable *list = TdmVhcNegotiation::Instance()->mdVHC_NEG_MEDIA;
            for (list->First(); !list->Eof(); list->Next())
                shown << list->FieldByName(QStringLiteral("MEDIA_DISPLAY_NAME"))->AsString();
            EXPECT_EQ(shown, (QStringList{QStringLiteral("Hirdetés: Újsághirdetés"), QStringLiteral("WEB-es érdeklődő")}));
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btnSave, Qt::LeftButton);
        },
        &answered);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(saved);
    // Four messages in the order of the steps: two duplicates, the refused unticking and the
    // removal question. The index checks below rely on this count.
    ASSERT_EQ(messages.size(), 4);
    EXPECT_EQ(messages[0], QStringLiteral("Ez a kapcsolat már létezik!"));
    EXPECT_EQ(messages[1], QStringLiteral("Ez a kapcsolat már létezik!"));
    EXPECT_TRUE(messages[2].startsWith(QStringLiteral("A \"Hirdetés\" jelölőnégyzet"))) << messages[2].toStdString();
    EXPECT_TRUE(messages[3].startsWith(QStringLiteral("Are you sure"))) << messages[3].toStdString();
    // After adding, removing and adding again there must be one row, and not one marked as
    // deleted: max(deleted) is null and reads as "-". A new row beside the removed one would give
    // 2.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '|' || nvl(max(deleted), '-') from media_advertising_link "
                                         "where vhc_negotiation_id = 18991 and action_source_id = 2")),
              QStringLiteral("1|-"));
    EXPECT_EQ(serverValue(QStringLiteral("select media_advertising || '|' || media_web_interest_customer from "
                                         "vhc_negotiation where id = 18991")),
              QStringLiteral("y|y"));
}

// The four boxes work together: the first three add deals by status, and the fourth narrows the
// result to the logged-in user. With no status box ticked the list is empty and does not fall back
// to all deals.
TEST_F(VhcNegotiationEditor, TheDealsSectionFiltersThePartnersDealsByStatusAndOwner)
{
    seedNegotiation(18995, QStringLiteral("E18995"), 1, 1, 1);
    // Ties the negotiation to the partner whose deals are seeded below; the section lists the
    // deals of the record's partner.
    serverSql(QStringLiteral("update vhc_negotiation set cus_id = 5 where id = 18995"));
    // Each tuple is the deal, its customer status and its salesman. 1 and 3 come out as live, 6 as
    // closed and 99 as deleted; users 1 and 2 alternate, so the own-records box has something to
    // leave out.
    for (const auto &[id, status, user] :
         {std::tuple{18995, 1, 1}, std::tuple{18996, 6, 2}, std::tuple{18997, 99, 1}, std::tuple{18998, 3, 2}}) {
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_id, customer_status, salesman_usr_id, "
                                 "car_guid) values (%1, '%1', 'D-%1', 'new', 1, 1, 5, %2, %3, 'CG%1')")
                      .arg(id)
                      .arg(status)
                      .arg(user));
        // A new vehicle's deal is listed by the car that carries the deal's key.
        serverSql(QStringLiteral("insert into car (car_id, car_guid, lic_plate_num, brand_id) values (%1, '%1', "
                                 "'DL-%1', 1)")
                      .arg(id));
    }
    login();
    struct Case
    {
        // The state of the four boxes and the deals expected for it. For example, all four ticked
        // takes every status but user 1 alone, which leaves 18995 and 18997 of the four.
        bool live, closed, deleted, own;
        const char *orders;
    } cases[] = {{true, false, false, false, "D-18995,D-18998"}, {false, true, false, false, "D-18996"},
                 {false, false, true, false, "D-18997"},         {true, true, true, true, "D-18995,D-18997"},
                 {false, false, false, false, ""}};
    bool answered = false;
    openEditor(
        2, 18995,
        [&](TfrmVhcNegotiationDetails *w) {
            auto *deals = qobject_cast<TframeVhcNegotiationSales *>(w->Section(13));
            ASSERT_NE(deals, nullptr);
            for (const Case &c : cases) {
                // All four boxes are set in each round, because the previous case's state is still
                // there. Each change filters the list at once; no search button is pressed before
                // the table is read.
                deals->chkStatusLive->setChecked(c.live);
                deals->chkStatusClosed->setChecked(c.closed);
                deals->chkStatusDeleted->setChecked(c.deleted);
                deals->chkShowCurrentUserRecords->setChecked(c.own);
                QStringList orders;
                TZMemTable *t = TdmVhcNegotiation::Instance()->mdVHC_NEG_SALES;
                for (t->First(); !t->Eof(); t->Next())
                    orders << t->FieldByName(QStringLiteral("OWN_ORDER_NUMBER"))->AsString();
                // Sorted so that the comparison does not depend on the order in which the section
                // lists the deals.
                orders.sort();
                EXPECT_EQ(orders.join(u','), QLatin1String(c.orders)) << c.live << c.closed << c.deleted << c.own;
                // The details button follows the list, so in the last case, where no deal is
                // shown, it must be off.
                EXPECT_EQ(deals->btnDetails->isEnabled(), !orders.isEmpty());
            }
        },
        &answered);
    ASSERT_TRUE(answered);
}

// The keys act on the focused row, so the test gives the partner exactly one deal and one task.
// Whatever is opened can then be named without moving the cursor.
TEST_F(VhcNegotiationEditor, EnterAndInsertInTheListSectionsOpenTheFocusedTaskOrDealAndStartATask)
{
    seedNegotiation(18851, QStringLiteral("K18851"), 1, 1, 1);
    // A partner of the test's own. With a partner from the demo, that partner's other deals or
    // tasks could stand in the focused row.
    serverSql(QStringLiteral("update vhc_negotiation set cus_id = 18851 where id = 18851"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18851, 'Billentyű Kft.')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_id, customer_status, car_guid) values "
                             "(18851, '18851', 'K-18851', 'new', 1, 1, 18851, 1, 'KG18851')"));
    // A new vehicle's deal is listed by the car that carries the deal's key.
    serverSql(QStringLiteral("insert into car (car_id, car_guid, lic_plate_num, brand_id) values (18851, '18851', "
                             "'KEY-851', 1)"));
    serverSql(QStringLiteral("insert into task (task_id, orig_task_id, start_time, end_time, task_status_id, "
                             "task_type_id, subject, usr_id, link_customer) values (18851, 18851, "
                             "'2026-05-04 10:00:00', '2026-05-04 10:30:00', 1, 1, 'Visszahívás', 1, 18851)"));
    QStringList openedDeals;
    // Takes the place of the deal card and just notes which deal was asked for. The list is
    // compared as a whole at the end, so a second opening, such as one from Ctrl+Enter, would fail
    // the test.
    TSlotOverride dealCard(TVehicleSalesServices::ShowNcarDealCardSlot(),
                           [&](const TNcarDealCardRequest &r) {
                               // Each on the deal's page.
                               EXPECT_EQ(r.page, 1);
                               openedDeals << r.ownOrderNumber;
                           });
    login();
    bool answered = false, taskOpened = false, newTaskStarted = false;
    int openedTaskId = 0;
    openEditor(
        1, 18851,
        [&](TfrmVhcNegotiationDetails *w) {
            auto *deals = qobject_cast<TframeVhcNegotiationSales *>(w->Section(13));
            auto *tasks = qobject_cast<TframeVhcNegotiationTask *>(w->Section(10));
            ASSERT_TRUE(deals && tasks);
            // Enter in the deals' grid opens the focused deal.
            w->btnNavigateClick(13);
            deals->tvItems->setFocus();
            QTest::keyClick(deals->tvItems, Qt::Key_Return);
            // Ctrl+Enter does not.
            QTest::keyClick(deals->tvItems, Qt::Key_Return, Qt::ControlModifier);
            // Enter in the tasks' grid opens the focused task, Insert a new one.
            w->btnNavigateClick(10);
            tasks->tvItems->setFocus();
            {
                // Each key has a handler in a block of its own, so the planner opened by Enter and
                // the one opened by Insert are answered separately and neither can pass for the
                // other.
                OnModal<Tweeklyplan_frm> onPlanner([&](Tweeklyplan_frm *p) {
                    // Read while the planner is open. It must name task 18851, which shows that
                    // Enter passes on the focused task instead of starting an empty one.
                    openedTaskId = p->CurrentTaskId();
                    taskOpened = true;
                    p->reject();
                });
                QTest::keyClick(tasks->tvItems, Qt::Key_Return);
                EXPECT_TRUE(onPlanner.answered());
            }
            {
                OnModal<Tweeklyplan_frm> onPlanner([&](Tweeklyplan_frm *p) {
                    newTaskStarted = true;
                    p->reject();
                });
                QTest::keyClick(tasks->tvItems, Qt::Key_Insert);
                EXPECT_TRUE(onPlanner.answered());
            }
        },
        &answered);
    ASSERT_TRUE(answered);
    EXPECT_EQ(openedDeals, QStringList{QStringLiteral("K-18851")});
    EXPECT_TRUE(taskOpened);
    EXPECT_EQ(openedTaskId, 18851);
    EXPECT_TRUE(newTaskStarted);
}

// The two lists follow different rules. The templates depend on the active document application
// and on not being deleted, whichever version is open; the prints depend on the version or, by
// guid, on all versions.
TEST_F(VhcNegotiationEditor, ReportPrintsOfferLiveTemplatesAndListThePrintsOfAllVersionsOrOne)
{
    // Two versions of one negotiation: they share the guid and differ in id and version number, so
    // the print list can be asked for one id or for both.
    seedNegotiation(18701, QStringLiteral("R18701"), 1, 2, 1);
    seedNegotiation(18702, QStringLiteral("R18701"), 2, 1, 1);
    // One live and one deleted template for each of the applications 1 and 2. Whichever is active,
    // exactly one of the four may be listed, and the deleted ones (torolt = 'y') show that the
    // mark is respected.
    serverSql(QStringLiteral(
        "insert into dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, sablon_type, sablon_id, "
        "aktiv, torolt) values (18701, 't_live_1', 1, 1, 1, 4, 'G18701', 'y', null), (18702, 't_live_2', 1, 1, 2, 4, "
        "'G18702', 'y', null), (18703, 't_gone', 1, 1, 1, 4, 'G18703', 'y', 'y'), (18704, 't_gone', 1, 1, 2, 4, "
        "'G18704', 'y', 'y')"));
    // One print for each version. The second one names a template id that is not among the seeded
    // templates, and it must be listed all the same: a past print does not need its template any
    // more.
    serverSql(QStringLiteral("insert into vhc_neg_print_hist values (18701, 18701, 'G18701', 'Első', 't_live_1', "
                             "'2026-03-01 10:00:00', 'Kiss Anna'), (18702, 18702, 'G18799', 'Törölt sablon', 't_old', "
                             "'2026-03-02 10:00:00', 'Nagy Béla')"));
    login();
    // Builds the report window without showing it, loads both lists and returns two texts: the
    // template codes, then the prints as code/file name. An empty file name leaves just the slash,
    // as in "t_old/".
    auto lists = [&](int id, bool byId) {
        QStringList out;
        TfrmVhcNegotiationReport window(nullptr, id, QStringLiteral("R18701"), byId);
        window.LoadReportLists();
        // Only this test's templates count; the demo has its own.
        QStringList codes;
        TZMemTable *t = window.mdPrintableReport;
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName(QStringLiteral("SABLON_CODE"))->AsString().startsWith(QLatin1String("t_")))
                codes << t->FieldByName(QStringLiteral("SABLON_CODE"))->AsString();
        out << codes.join(u',');
        QStringList prints;
        TZMemTable *p = window.mdPrintedReport;
        // The print list may be left closed when nothing was loaded; reading it then is skipped
        // and gives an empty text.
        if (p->Active())
            for (p->First(); !p->Eof(); p->Next())
                prints << p->FieldByName(QStringLiteral("DOT_CODE"))->AsString() + u'/' +
                              p->FieldByName(QStringLiteral("FILE_NAME"))->AsString();
        out << prints.join(u',');
        return out;
    };
    // The expected template follows the setting of the machine the test runs on, so the test does
    // not force one application.
    const QString live = ActiveDotApplication() == 2 ? QStringLiteral("t_live_2") : QStringLiteral("t_live_1");
    // By guid the prints of both versions come, although id 18702 is passed. By id 18701 the print
    // of the second version drops out. The template is the same in both calls.
    EXPECT_EQ(lists(18702, false), (QStringList{live, QStringLiteral("t_live_1/,t_old/")}));
    EXPECT_EQ(lists(18701, true), (QStringList{live, QStringLiteral("t_live_1/")}));
}

// The printable templates show their standard mark as a box, and typing the start of a
// template's name finds it whatever column the cursor stands in.
TEST_F(VhcNegotiationEditor, TheReportTemplatesMarkTheStandardOneAndAreFoundByTypingTheirName)
{
    // Both templates are stored for the application that is active, otherwise the window would
    // leave them out and there would be nothing to mark or to find.
    const int app = ActiveDotApplication() == 2 ? 2 : 1;
    serverSql(QStringLiteral("insert into dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, "
                             "sablon_type, sablon_id, aktiv, torolt, stand_r) values (18711, 't_std', 1, 1, %1, 4, "
                             "'G18711', 'y', null, 'y'), (18712, 't_plain', 1, 1, %1, 4, 'G18712', 'y', null, null)")
                  .arg(app));
    // The names are stored under both language ids with the same text, so the typed search works
    // in either language.
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ('DOT', 1, "
                             "18711, 'Qqq alap'), ('DOT', 1, 18712, 'Qqq bővített'), ('DOT', 2, 18711, 'Qqq alap'), "
                             "('DOT', 2, 18712, 'Qqq bővített')"));
    // Runs on every way out, a failed ASSERT included. Rows left behind would disturb the other
    // report test, since their codes also begin with "t_" and would join its template list.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from dot where print_dot_id in (18711, 18712)"));
        serverSql(QStringLiteral("delete from params_name where table_id = 'DOT' and record_id in (18711, 18712)"));
    });
    login();
    TfrmVhcNegotiationReport window(nullptr, 0, QString(), true);
    window.LoadReportLists();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TZDBGrid *grid = window.tvPrintableReport;
    QAbstractItemModel *model = grid->model();
    // The columns are looked up by field name, so the test does not depend on their order. -1
    // means not found, and the checks below stop before an invalid index reaches the model.
    int codeColumn = -1, flagColumn = -1;
    for (int c = 0; c < grid->ColumnCount(); ++c) {
        if (grid->Columns(c)->FieldName() == QLatin1String("SABLON_CODE"))
            codeColumn = c;
        if (grid->Columns(c)->FieldName().compare(QLatin1String("zentho_default"), Qt::CaseInsensitive) == 0)
            flagColumn = c;
    }
    ASSERT_GE(codeColumn, 0);
    ASSERT_GE(flagColumn, 0);
    // The mark has two sides in the model: the check state draws the box, and the display text
    // would draw the stored letter beside it. Both are collected by template code, because the
    // demo's own templates stand among the rows.
    QMap<QString, QVariant> marks;
    QMap<QString, QString> texts;
    for (int r = 0; r < model->rowCount(); ++r) {
        const QString code = model->index(r, codeColumn).data().toString();
        marks.insert(code, model->index(r, flagColumn).data(Qt::CheckStateRole));
        texts.insert(code, model->index(r, flagColumn).data().toString());
    }
    // value() gives an invalid QVariant for a code that is not listed, so a missing template fails
    // here too and cannot pass as an unticked one.
    EXPECT_EQ(marks.value(QStringLiteral("t_std")), QVariant(int(Qt::Checked)));
    EXPECT_EQ(marks.value(QStringLiteral("t_plain")), QVariant(int(Qt::Unchecked)));
    EXPECT_TRUE(texts.value(QStringLiteral("t_std")).isEmpty()) << texts.value(QStringLiteral("t_std")).toStdString();
    // The cursor on the code column of the first row; the name typed finds its template.
    grid->setFocus();
    // Both names share "Qqq " and part at the fifth character, so "Qqq b" fits one of them. The
    // cursor stands in the code column, where the values begin with "t_"; a search in that column
    // would find nothing.
    grid->setCurrentIndex(model->index(0, codeColumn));
    QTest::keyClicks(grid, QStringLiteral("Qqq b"));
    EXPECT_EQ(model->index(grid->currentIndex().row(), codeColumn).data().toString(), QStringLiteral("t_plain"));
}

// Moving to a neighbour has to get the new lock before it gives up the old one. If the new one is
// refused, the editor stays on its record with that lock still in place.
TEST_F(VhcNegotiationEditor, MovingToAHeldNeighbourKeepsTheRecordAndAFreeOneTakesOverTheLock)
{
    for (int id : {18601, 18602, 18603})
        seedNegotiation(id, QStringLiteral("N%1").arg(id), 1, 1, 1);
    // Puts the middle record in another user's hands by writing the lock row directly, with a
    // session that is not the test's own.
    serverSql(QStringLiteral("insert into lock_table (table_name, record_id, backend, info, user_id, username, "
                             "session_id, lock_begin_date) values ('VHC_NEGOTIATION', '18602', 'default', "
                             "'TN/2026/18602', 2, 'kissa', 'a-session-of-kissa', '2026-03-01 08:00:00')"));
    login();
    // The caller's list: three negotiations, on the first.
    TZMemTable rows;
    rows.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    rows.FieldDefs().Add(QStringLiteral("GUID"), ftString, 40);
    rows.FieldDefs().Add(QStringLiteral("SERIAL_NUMBER"), ftString, 30);
    rows.FieldDefs().Add(QStringLiteral("STATE_ID"), ftInteger);
    rows.Open();
    // Appending leaves the cursor on the last row, so it is put back on the first below. The
    // editor takes its place in the list from there, which is why Previous must be off.
    for (int id : {18601, 18602, 18603})
        rows.AppendRecord({id, QStringLiteral("N%1").arg(id), QStringLiteral("TN/2026/%1").arg(id), 1});
    rows.First();
    TDataSource source;
    source.SetDataSet(&rows);
    // Declared after the source and the table, so it is destroyed before them and does not outlive
    // the data it shows. All three must last until OpenVhcNegotiationDetails returns.
    TZDBGrid grid;
    grid.SetDataSource(&source);
    // Gives the user holding the lock of a record, or "-" for none. max() returns one row even if
    // nothing matches, so nvl always has a null to replace and the result is not an empty set.
    auto held = [&](int id) {
        return serverValue(QStringLiteral("select nvl(max(username), '-') from lock_table where table_name = "
                                          "'VHC_NEGOTIATION' and record_id = '%1'")
                               .arg(id));
    };
    OnModal<TfrmVhcNegotiationDetails> onWindow([&](TfrmVhcNegotiationDetails *w) {
        EXPECT_TRUE(w->btnNext->isVisible());
        EXPECT_FALSE(w->btnPrevious->isEnabled());
        // The next one is held by another user: declining to wait keeps this record.
        dialogs.setDefaultAnswer(mrNo);
        // The refusal is set as the default answer and not as a single queued one, so it holds for
        // however many questions the wait raises. It is set back to OK before the next step.
        QTest::mouseClick(w->btnNext, Qt::LeftButton);
        dialogs.setDefaultAnswer(mrOk);
        EXPECT_EQ(w->NegotiationId(), 18601);
        EXPECT_EQ(held(18601), QStringLiteral("admin"));
        // Released by its holder, it is taken over; the old lock goes.
        serverSql(QStringLiteral("delete from lock_table where record_id = '18602'"));
        QTest::mouseClick(w->btnNext, Qt::LeftButton);
        EXPECT_EQ(w->NegotiationId(), 18602);
        EXPECT_EQ(w->ebSerialNumber->text(), QStringLiteral("TN/2026/18602"));
        // The lock moves with the record: 18602 is taken and 18601 is free again, so a user
        // walking through the list holds one negotiation and not all those visited.
        EXPECT_EQ(held(18602), QStringLiteral("admin"));
        EXPECT_EQ(held(18601), QStringLiteral("-"));
        w->reject();
    });
    TVhcNegotiationOpen request;
    request.mode = 2;
    request.id = 18601;
    request.serialNumber = QStringLiteral("TN/2026/18601");
    request.guid = QStringLiteral("N18601");
    // The grid is the list that Previous and Next walk through. The mode is 2, view, and the
    // checks above show that the record is locked in this mode as well.
    request.dataController = &grid;
    OpenVhcNegotiationDetails(request);
    ASSERT_TRUE(onWindow.answered());
    EXPECT_EQ(held(18602), QStringLiteral("-"));
}

// The first opening changes the layout and the second one reads it back. Everything uses the same
// user, so the second opening also sets the layout back to vertical for the tests that follow.
TEST_F(VhcNegotiationEditor, TheLayoutIsKeptPerUserAndPageDownMovesToTheNextSection)
{
    seedNegotiation(18611, QStringLiteral("L18611"), 1, 1, 1);
    login();
    bool answered = false;
    // Modify mode without a change yet: the layout may still change.
    openEditor(
        1, 18611,
        [&](TfrmVhcNegotiationDetails *w) {
            EXPECT_TRUE(w->rbtnDisplayTypeVertical->isChecked());
            EXPECT_TRUE(w->grpbDisplayType->isEnabled());
            EXPECT_TRUE(w->rbtnDisplayTypeHorizontal->isEnabled());
            w->rbtnDisplayTypeHorizontal->click();
            EXPECT_TRUE(w->rbtnDisplayTypeHorizontal->isChecked());
            // There are 14 tabs because the lead section is not built. From that gap on a tab's
            // index is one less than its section's: the status is section 14 but stands on tab 13.
            EXPECT_EQ(w->pctrlFramesHorizontal->count(), 14);
            EXPECT_EQ(w->pctrlFramesHorizontal->tabText(14 - 1), QStringLiteral("Státusz"));
            w->btnNavigateClick(0);
            // The focus is put on a button, so no field that uses Page Down itself gets in the
            // way. Sections 0 and 1 come before the gap, so the section and the tab have the same
            // index here.
            w->btnSave->setFocus();
            QTest::keyClick(w, Qt::Key_PageDown);
            EXPECT_TRUE(w->SectionButton(1)->isChecked());
            EXPECT_EQ(w->pctrlFramesHorizontal->currentIndex(), 1);
            // In a memo the key moves the caret, not the section.
            auto *memo = qobject_cast<TframeVhcNegotiationMemo *>(w->Section(9));
            ASSERT_NE(memo, nullptr);
            w->btnNavigateClick(9);
            memo->mmMemo->setFocus();
            // The key is sent to the memo itself, with section 9 in view. The window must not take
            // it over, or the text could not be scrolled by keyboard.
            QTest::keyClick(memo->mmMemo, Qt::Key_PageDown);
            EXPECT_TRUE(w->SectionButton(9)->isChecked());
        },
        &answered);
    ASSERT_TRUE(answered);
    // The next opening finds the layout the user left.
    bool horizontal = false;
    // horizontal was set to false just before and becomes true only in this callback, so the check
    // after it also fails if the editor does not open a second time.
    openEditor(
        2, 18611,
        [&](TfrmVhcNegotiationDetails *w) {
            horizontal = w->rbtnDisplayTypeHorizontal->isChecked();
            w->rbtnDisplayTypeVertical->click();
        },
        &answered);
    EXPECT_TRUE(horizontal);
}

// Two negotiations, one without a partner and one with the seeded partner. The first shows the
// fields for the prospect's own data, the second hides them along with the button for a new
// customer.
TEST_F(VhcNegotiationEditor, TheLeadSectionWritesTheProspectAndHidesItOnceThereIsAPartner)
{
    seedNegotiation(18621, QStringLiteral("M18621"), 1, 1, 1);
    seedNegotiation(18622, QStringLiteral("M18622"), 1, 1, 1);
    serverSql(QStringLiteral("update vhc_negotiation set cus_id = null where id = 18621"));
    // The two rows below switch the lead section on; without them section 2 is null, as in the
    // other tests. They are written before login, so the session starts with the section enabled.
    serverSql(QStringLiteral("insert into system_params (code, params_type, flag) values ('use_fordcz_lms', 'F', 'y')"));
    serverSql(QStringLiteral("insert into installed_interface (name) values ('fordcz_lms_interface')"));
    login();
    bool prospectShown = false, soldShown = false, partnerHidesIt = false, answered = false;
    const bool saved = openEditor(
        1, 18621,
        [&](TfrmVhcNegotiationDetails *w) {
            auto *lms = qobject_cast<TframeVhcNegotiationLMS *>(w->Section(2));
            ASSERT_NE(lms, nullptr);
            EXPECT_TRUE(w->SectionButton(2)->isVisibleTo(w));
            // isVisibleTo asks whether the panel would show if the section did, so the section
            // need not be brought into view first. isVisible() would be false on a page that is
            // not current.
            prospectShown = lms->pnlCustomerData->isVisibleTo(lms);
            // The sold vehicle is shown empty, without a chooser.
            const auto *sold = lms->findChild<TZComboEdit *>(QStringLiteral("cbSELLED_CAR_ID"));
            soldShown = sold && sold->isVisibleTo(lms) && sold->text().isEmpty() && !sold->ButtonVisible();
            lms->e_cus_surname->setText(QStringLiteral("Tóth"));
            lms->rb_female->setChecked(true);
            // The firm flag alone is written too.
            lms->chk_company->setChecked(true);
            // Ticking the box writes the text "True" into the record at once, before the save. The
            // same text is expected in the database, so the column holds a word and not a 0 or 1.
            EXPECT_EQ(TdmVhcNegotiation::Instance()->mdVHC_NEG_LMS->FieldByName(QStringLiteral("FIRM_FLAG"))->AsString(),
                      QStringLiteral("True"));
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btnSave, Qt::LeftButton);
        },
        &answered);
    ASSERT_TRUE(answered);
    openEditor(
        2, 18622,
        [&](TfrmVhcNegotiationDetails *w) {
            auto *lms = qobject_cast<TframeVhcNegotiationLMS *>(w->Section(2));
            ASSERT_NE(lms, nullptr);
            partnerHidesIt = !lms->pnlCustomerData->isVisibleTo(lms) && !lms->btnNewCus->isVisibleTo(lms);
        },
        &answered);
    serverSql(QStringLiteral("delete from system_params where code = 'use_fordcz_lms'"));
    serverSql(QStringLiteral("delete from installed_interface where name = 'fordcz_lms_interface'"));
    EXPECT_TRUE(saved);
    EXPECT_TRUE(prospectShown);
    EXPECT_TRUE(soldShown);
    EXPECT_TRUE(partnerHidesIt);
    // The row is found by the guid of the negotiation. 10 is what the female radio button stores,
    // and the birth date left empty must arrive as null, shown as "-", and not as some default
    // day.
    EXPECT_EQ(serverValue(QStringLiteral("select surename || '|' || gender || '|' || firm_flag || '|' || "
                                         "nvl(birthdate, '-') from fordcz_lms_lead where negotiation_guid = 'M18621'")),
              QStringLiteral("Tóth|10|True|-"));
}

// Covers three things of the task section: the stored time of day is shown and survives a save,
// the priority is shown as a box, and the extras of the calendar belong to the planned purchase
// alone.
TEST_F(VhcNegotiationEditor, TheFollowUpDatesKeepTheirTimeOfDayAndImportantTasksAreTicked)
{
    seedNegotiation(18881, QStringLiteral("K18881"), 1, 1, 1);
    serverSql(QStringLiteral("update vhc_negotiation set cus_id = 18881, next_negotiation_date = "
                             "'2026-06-10 14:30:00' where id = 18881"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18881, 'Időpont Kft.')"));
    // Two open tasks of the same partner, one with priority 2 and one with 1. Just the first may
    // come out ticked.
    serverSql(QStringLiteral("insert into task (task_id, orig_task_id, start_time, end_time, task_status_id, "
                             "task_type_id, subject, usr_id, link_customer, task_priority) values "
                             "(18881, 18881, '2026-05-04 10:00:00', '2026-05-04 10:30:00', 1, 1, 'Sürgős', 1, 18881, 2), "
                             "(18882, 18882, '2026-05-05 10:00:00', '2026-05-05 10:30:00', 1, 1, 'Ráér', 1, 18881, 1)"));
    login();
    bool answered = false;
    const bool saved = openEditor(
        1, 18881,
        [&](TfrmVhcNegotiationDetails *w) {
            auto *tasks = qobject_cast<TframeVhcNegotiationTask *>(w->Section(10));
            ASSERT_NE(tasks, nullptr);
            w->btnNavigateClick(10);
            // The stored moment shows with its time of day.
            EXPECT_EQ(tasks->deNextNegotioationDate->text(), QStringLiteral("2026.06.10. 14:30"));
            // The important task is ticked, the other one not; neither shows the flag's letter.
            QAbstractItemModel *model = tasks->tvItems->model();
            int priority = -1;
            for (int c = 0; c < tasks->tvItems->ColumnCount(); ++c)
                if (tasks->tvItems->Columns(c)->FieldName() == QLatin1String("CHK_PRIORITY"))
                    priority = c;
            ASSERT_GE(priority, 0);
            ASSERT_EQ(model->rowCount(), 2);
            QMap<QString, int> ticks;
            for (int r = 0; r < model->rowCount(); ++r) {
                const QModelIndex cell = model->index(r, priority);
                EXPECT_TRUE(model->data(cell, Qt::DisplayRole).toString().isEmpty());
                // The subject is read from the data module's table at the same row number as the
                // model's, because the grid and the table show the same rows in the same order.
                const TField *subject = TdmVhcNegotiation::Instance()->mdVHC_NEG_TASK->FindField(QStringLiteral("SUBJECT"));
                ticks.insert(TdmVhcNegotiation::Instance()->mdVHC_NEG_TASK->ValueAt(r, subject).toString(),
                             model->data(cell, Qt::CheckStateRole).toInt());
            }
            // The default of -1 matters: Qt::Unchecked is 0, so a task missing from the map would
            // otherwise pass for an unticked one.
            EXPECT_EQ(ticks.value(QStringLiteral("Sürgős"), -1), int(Qt::Checked));
            EXPECT_EQ(ticks.value(QStringLiteral("Ráér"), -1), int(Qt::Unchecked));
            // The planned purchase's calendar offers "Törlés", "Most" and week numbers; the
            // other dates' calendars do not.
            for (TZDateTimeEdit *date : {tasks->dePlanPurchaseDate, tasks->deNextCallbackDate}) {
                date->setFocus();
                // Alt+Down opens the calendar from the keyboard. The Escape at the end of the
                // round closes it again, so that the next date starts with no popup open.
                QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
                ASSERT_TRUE(date->IsPopupVisible());
                const bool planned = date == tasks->dePlanPurchaseDate;
                EXPECT_EQ(date->PopupCalendar()->ClearButton()->isVisible(), planned);
                EXPECT_EQ(date->PopupCalendar()->NowButton()->isVisible(), planned);
                EXPECT_EQ(date->PopupCalendar()->Calendar()->verticalHeaderFormat(),
                          planned ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
                QTest::keyClick(date, Qt::Key_Escape);
            }
            // "Törlés" empties the planned purchase; a typed moment is kept to the minute.
            tasks->dePlanPurchaseDate->SetDateTime(QDateTime(QDate(2026, 5, 1), QTime(8, 0)));
            QTest::keyClick(tasks->dePlanPurchaseDate, Qt::Key_Down, Qt::AltModifier);
            ASSERT_TRUE(tasks->dePlanPurchaseDate->IsPopupVisible());
            QTest::mouseClick(tasks->dePlanPurchaseDate->PopupCalendar()->ClearButton(), Qt::LeftButton);
            // The calendar's clear button must reach the record at once and leave a null there,
            // not a zero date.
            EXPECT_TRUE(TdmVhcNegotiation::Instance()
                            ->mdVHC_NEGOTIATION->FieldByName(QStringLiteral("PLAN_PURCHASE_DATE"))
                            ->IsNull());
            tasks->dePlanPurchaseDate->setFocus();
            tasks->dePlanPurchaseDate->selectAll();
            // Twelve digits without separators: the field splits them into 2026, 07, 01, 09 and 15
            // and sets the dots and the colon itself. The text is selected first, so the typing
            // starts at the beginning.
            QTest::keyClicks(tasks->dePlanPurchaseDate, QStringLiteral("202607010915"));
            EXPECT_EQ(tasks->dePlanPurchaseDate->text(), QStringLiteral("2026.07.01. 09:15"));
            EXPECT_TRUE(w->btnSave->isEnabled());
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btnSave, Qt::LeftButton);
        },
        &answered);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(saved);
    // 16 characters reach to the minute. The second value was not touched in the editor and must
    // come back as 14:30; a save that kept only the day would lose it.
    EXPECT_EQ(serverValue(QStringLiteral("select substr(plan_purchase_date, 1, 16) || '|' || "
                                         "substr(next_negotiation_date, 1, 16) from vhc_negotiation where id = 18881")),
              QStringLiteral("2026-07-01 09:15|2026-06-10 14:30"));
}

// With no date to go by, the planner is offered an hour starting 90 days from now. Rejecting the
// planner must leave the negotiation as it was, without a date and without a change to save.
TEST_F(VhcNegotiationEditor, ATaskForAnEmptyNextNegotiationIsProposedForAnHour90DaysAheadAndCancellingKeepsTheDate)
{
    seedNegotiation(18631, QStringLiteral("K18631"), 1, 1, 1);
    login();
    QDateTime proposedStart, proposedEnd;
    bool planner = false, answered = false;
    openEditor(
        1, 18631,
        [&](TfrmVhcNegotiationDetails *w) {
            auto *tasks = qobject_cast<TframeVhcNegotiationTask *>(w->Section(10));
            ASSERT_NE(tasks, nullptr);
            EXPECT_TRUE(tasks->btnInsert->isEnabled());
            // The proposed times are copied while the planner is open and checked after the editor
            // has closed.
            OnModal<Tweeklyplan_frm> onPlanner([&](Tweeklyplan_frm *p) {
                proposedStart = p->de_start->DateTime();
                proposedEnd = p->de_end->DateTime();
                p->reject();
            });
            QTest::mouseClick(tasks->btnNextNegotioationDate, Qt::LeftButton);
            planner = onPlanner.answered();
            // An empty date field gives 0.0. The proposal belongs to the task and must not appear
            // in the negotiation unless the planner is accepted.
            EXPECT_EQ(tasks->deNextNegotioationDate->Date(), 0.0);
            EXPECT_FALSE(w->btnSave->isEnabled());
        },
        &answered);
    ASSERT_TRUE(answered);
    ASSERT_TRUE(planner);
    const QDateTime now = qiro::ClockNow();
    // The clock is read after the windows have closed, so an exact match is not possible. An hour
    // either way allows for the time passed and for a rounded start, while the length of the task
    // is checked exactly at 3600 seconds.
    EXPECT_LE(std::abs(proposedStart.secsTo(now.addDays(90))), 3600) << proposedStart.toString().toStdString();
    EXPECT_EQ(proposedStart.secsTo(proposedEnd), 3600);
}

// Two leads go through the same button: one whose address has the file scheme and one with an
// ordinary web address. The second shows that the button works at all, so the silence of the first
// means a refusal.
TEST_F(VhcNegotiationEditor, ALeadAddressOpensOnlyAsAWebPage)
{
    seedNegotiation(18641, QStringLiteral("W18641"), 1, 1, 1);
    seedNegotiation(18642, QStringLiteral("W18642"), 1, 1, 1);
    serverSql(QStringLiteral("insert into vhc_neg_loc values (18641, 'file:///etc/passwd', 'LOC-1'), "
                             "(18642, 'https://crm.example.invalid/lead/42', 'LOC-42')"));
    // "-" stands for a flag that was null. The restoring update below turns it back into null and
    // puts any other value in quotes, so the setting ends as it began.
    const QString flagBefore =
        serverValue(QStringLiteral("select nvl(flag, '-') from system_params where code = 'mercedes_loc_enabled'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'mercedes_loc_enabled'"));
    // Created before the editor opens; it collects the addresses that are passed on for opening,
    // over both rounds of the loop.
    qiro::test::UrlCatcher recorder;
    login();
    for (int id : {18641, 18642}) {
        bool answered = false;
        openEditor(
            2, id,
            [&](TfrmVhcNegotiationDetails *w) {
                auto *partner = qobject_cast<TframeVhcNegotiationParty *>(w->Section(0));
                ASSERT_NE(partner, nullptr);
                EXPECT_TRUE(partner->sb_web_address->isVisibleTo(partner));
                EXPECT_TRUE(partner->ebMersedesLOCID->text().startsWith(QStringLiteral("LOC-")));
                partner->sb_web_addressClick();
            },
            &answered);
        EXPECT_TRUE(answered);
    }
    // Reached even if a check in the callback fails, since an ASSERT there leaves the lambda
    // alone. The flag is put back before the result is compared.
    serverSql(QStringLiteral("update system_params set flag = %1 where code = 'mercedes_loc_enabled'")
                  .arg(flagBefore == QLatin1String("-") ? QStringLiteral("null") : QStringLiteral("'%1'").arg(flagBefore)));
    // The whole list is compared. One entry, the web address, means that the file address of the
    // first round was not passed on in any form.
    EXPECT_EQ(recorder.urls, QList<QUrl>{QUrl(QStringLiteral("https://crm.example.invalid/lead/42"))});
}

// The button needs two things at once, the installed interface and a prefix it covers. The three
// cases leave out the interface, then nothing, then the prefix, so each condition is seen to
// matter by itself.
TEST_F(VhcNegotiationEditor, ThePdpButtonShowsForACoveredPrefixAndOpensTheNegotiationsLimitation)
{
    seedNegotiation(18801, QStringLiteral("P18801"), 1, 1, 1);
    seedNegotiation(18802, QStringLiteral("P18802"), 1, 1, 1);
    // A prefix that is not covered. The serial number is left alone, so the difference comes from
    // the prefix column.
    serverSql(QStringLiteral("update vhc_negotiation set serial_number_prefix = 'XN' where id = 18802"));
    // The limitation window takes numbers of at most ten characters.
    serverSql(QStringLiteral("update vhc_negotiation set serial_number = 'TN/2026/81' where id = 18801"));
    struct Case
    {
        // The negotiation, whether the interface is installed, and whether the button is expected
        // for that pair.
        int id;
        bool installed;
        bool visible;
    } cases[] = {{18801, false, false}, {18801, true, true}, {18802, true, false}};
    // The demo installs the interface; a case without it takes it away for its while.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('ImporterPdpLimitationInterface')"));
    });
    for (const Case &c : cases) {
        serverSql(c.installed
                      ? QStringLiteral("insert or ignore into installed_interface (name) values ('ImporterPdpLimitationInterface')")
                      : QStringLiteral("delete from installed_interface where name = 'ImporterPdpLimitationInterface'"));
        // Login is repeated in each round after the interface row has been changed, so that each
        // session begins with the state its case describes.
        login();
        // visible starts as the opposite of what is expected. If the callback stops before the
        // button is looked at, the comparison fails instead of passing by chance.
        bool visible = !c.visible, answered = false, limitationShown = false;
        QString shownNumber;
        openEditor(
            1, c.id,
            [&](TfrmVhcNegotiationDetails *w) {
                auto *partner = qobject_cast<TframeVhcNegotiationParty *>(w->Section(0));
                ASSERT_NE(partner, nullptr);
                visible = partner->btn_importer_pdp_limitation->isVisibleTo(partner);
                // A hidden button is not pressed, so these cases end here and the limitation
                // window is not expected for them.
                if (!visible)
                    return;
                OnModal<Timporter_pdp_limitation_show_frm> onLimitation([&](Timporter_pdp_limitation_show_frm *f) {
                    // The window keeps one field for each kind of reference. The number must
                    // arrive in the negotiation's field, which is why the field is picked by
                    // pdpNegotiation and not by position.
                    shownNumber = f->e_ref[pdpNegotiation]->text();
                    f->reject();
                });
                QTest::mouseClick(partner->btn_importer_pdp_limitation, Qt::LeftButton);
                limitationShown = onLimitation.answered();
            },
            &answered);
        ASSERT_TRUE(answered);
        EXPECT_EQ(visible, c.visible) << c.id << ' ' << c.installed;
        if (c.visible) {
            EXPECT_TRUE(limitationShown);
            EXPECT_EQ(shownNumber, QStringLiteral("TN/2026/81"));
        }
    }
}

namespace {

// The negotiation editor on the demo database as scripts/run makes it.
class VhcNegotiationOnTheDemo : public VhcNegotiationEditor
{
protected:
    // Hides the base fixture's setup of the same name, so the tests of this class get a server
    // started on the demo data. It is stored in the inherited s_server, which the base's helpers
    // use.
    static void SetUpTestSuite()
    {
        s_server = new qiro::test::ReferenceServer;
        s_server->start(qiro::test::DemoAsRunMakesIt());
    }
};

} // namespace

// The demo's negotiations are of a prefix the importer takes data of: the party section
// of one offers the data-protection button, and the button opens the limitation window on
// the negotiation's number.
TEST_F(VhcNegotiationOnTheDemo, TheDataProtectionButtonOfADemoNegotiationOpensItsLimitation)
{
    login(QStringLiteral("admin"), qiro::test::DemoRunPassword());
    // A client of the test's own, beside the session of the application, used to read the number
    // and the guid that the request below needs.
    qiro::test::RpcTestClient admin(s_server->port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), qiro::test::DemoRunPassword()));
    // The answer holds rows as arrays in the order of the selected columns: 0 is the serial
    // number, 1 the guid. If anything on the way is missing, Qt's JSON classes give empty values,
    // and the check below fails without a crash.
    const QJsonArray row = admin.query(QStringLiteral("select serial_number, guid from vhc_negotiation where id = 101"))
                               .value(QStringLiteral("result"))
                               .toObject()
                               .value(QStringLiteral("rows"))
                               .toArray()
                               .at(0)
                               .toArray();
    ASSERT_EQ(row.at(0).toString(), QStringLiteral("TN/2024/1"));
    bool visible = false, limitationShown = false;
    QString shownNumber;
    OnModal<TfrmVhcNegotiationDetails> onWindow([&](TfrmVhcNegotiationDetails *w) {
        auto *partner = qobject_cast<TframeVhcNegotiationParty *>(w->Section(0));
        // A plain if instead of an ASSERT, because an ASSERT would leave the handler before the
        // window is closed, and the opening call would go on waiting for it.
        if (partner) {
            visible = partner->btn_importer_pdp_limitation->isVisibleTo(partner);
            OnModal<Timporter_pdp_limitation_show_frm> onLimitation([&](Timporter_pdp_limitation_show_frm *f) {
                shownNumber = f->e_ref[pdpNegotiation]->text();
                f->reject();
            });
            if (visible)
                QTest::mouseClick(partner->btn_importer_pdp_limitation, Qt::LeftButton);
            limitationShown = onLimitation.answered();
        }
        w->close();
        // Closing may leave the window up, for instance if it is refused; rejecting it then makes
        // sure that the opening call returns.
        if (w->isVisible())
            w->reject();
    });
    TVhcNegotiationOpen request;
    request.mode = 1;
    request.id = 101;
    request.serialNumber = row.at(0).toString();
    request.guid = row.at(1).toString();
    OpenVhcNegotiationDetails(request);
    // If the editor did not come up, the collected dialog texts are printed, since they are the
    // likeliest place to find the reason.
    ASSERT_TRUE(onWindow.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(visible);
    EXPECT_TRUE(limitationShown);
    EXPECT_EQ(shownNumber, QStringLiteral("TN/2024/1"));
}

// The list of test drives comes from outside the section through two slots, one that creates the
// frame and one that loads it. The test takes over both and checks what the section passes in for
// modify, view and new, in that order.
TEST_F(VhcNegotiationEditor, TheTestDriveListIsLoadedForThePartyAndEditableOnlyWhenModifyingALiveRecord)
{
    seedNegotiation(18811, QStringLiteral("D18811"), 1, 1, 1);
    // Sets a contact person beside the seeded partner. The load is then expected for the contact,
    // so the test can tell which of the two the section takes.
    serverSql(QStringLiteral("update vhc_negotiation set cus_contact_id = 5 where id = 18811"));
    // The flag as the test left it before (the demo keeps test drives on).
    const qiro::test::FlagSetting testDrives(s_server->port(), QStringLiteral("vhc_test_drive_enabled"), true);
    QList<TVhcTestDriveLoad> loads;
    QWidget *made = nullptr;
    {
        TSlotOverride create(TVehicleSalesServices::CreateVhcTestDriveFrameSlot(),
                             [&](const TVhcTestDriveFrameRequest &r) {
                                 // The panel of the request becomes the parent, so the frame is
                                 // destroyed together with the section. made is valid while that
                                 // editor is open and is replaced at the next opening.
                                 made = new QWidget(r.panel);
                                 made->setObjectName(QStringLiteral("testDriveList"));
                                 return made;
                             });
        TSlotOverride load(TVehicleSalesServices::LoadVhcTestDrivesSlot(),
                           [&](QWidget *frame, const TVhcTestDriveLoad &l) {
                               // Checks that the frame being loaded is the one created for this
                               // opening and not one kept from an earlier one.
                               EXPECT_EQ(frame, made);
                               loads << l;
                           });
        login();
        // The order fixes the indexes used below: loads[0] is modify, loads[1] view and loads[2]
        // the new negotiation, which is opened without an id.
        for (int mode : {1, 2, 0}) {
            bool answered = false;
            openEditor(
                mode, mode == 0 ? 0 : 18811,
                [&](TfrmVhcNegotiationDetails *w) {
                    auto *section = qobject_cast<TframeVhcNegotiationTestDrive *>(w->Section(8));
                    ASSERT_NE(section, nullptr);
                    EXPECT_EQ(section->frmTestDrive, made);
                    EXPECT_TRUE(section->pnlClientData->isAncestorOf(made));
                },
                &answered);
            EXPECT_TRUE(answered);
        }
    }
    // Without the vehicle windows the section says so.
    TSlotOverride none(TVehicleSalesServices::CreateVhcTestDriveFrameSlot(),
                       [](const TVhcTestDriveFrameRequest &) -> QWidget * { return nullptr; });
    login();
    bool answered = false, saysSo = false;
    openEditor(
        2, 18811,
        [&](TfrmVhcNegotiationDetails *w) {
            auto *section = qobject_cast<TframeVhcNegotiationTestDrive *>(w->Section(8));
            ASSERT_NE(section, nullptr);
            // A creator that returns null means that the vehicle windows are not there. The
            // section must cope with having no frame and show a notice in its place.
            EXPECT_EQ(section->frmTestDrive, nullptr);
            for (QLabel *l : section->pnlClientData->findChildren<QLabel *>())
                saysSo = saysSo || l->text() == TModuleOpeners::NotAvailableText({QStringLiteral("vehiclesales")});
        },
        &answered);
    EXPECT_TRUE(saysSo);
    // One load for each opening; more would mean that the section loads twice. The count also
    // guards the index access below.
    ASSERT_EQ(loads.size(), 3);
    // Modify: the contact person, editable; view: the same, read only.
    for (int i : {0, 1}) {
        EXPECT_EQ(loads[i].negotiationId, 18811);
        EXPECT_EQ(loads[i].negotiationSerial, QStringLiteral("TN/2026/18811"));
        // 5 is the contact person set at the start of the test.
        EXPECT_EQ(loads[i].partyId, 5);
        EXPECT_EQ(loads[i].partyName, QStringLiteral("Tiszai Adóraktár Zrt."));
        EXPECT_TRUE(loads[i].newVehicleOrder.isEmpty() && loads[i].usedVehicleOrder.isEmpty());
    }
    // View mode passes the same person and the same serial number; the difference between the two
    // openings is this flag alone.
    EXPECT_TRUE(loads[0].editable);
    EXPECT_FALSE(loads[1].editable);
    // A new negotiation: nobody's test drives, nothing to add.
    EXPECT_EQ(loads[2].negotiationId, -1);
    // Without a record the section passes -1 and not the 0 the editor was opened with, so the
    // loader can tell "nobody" from an id.
    EXPECT_EQ(loads[2].partyId, -1);
    EXPECT_FALSE(loads[2].editable);
}

// A typed name no longer belongs to the chosen partner, so the first key must break the link.
// Otherwise the record would show one name and be saved with another partner's id.
TEST_F(VhcNegotiationEditor, TypingANewPartnerNameClearsThePartnerOfTheRecord)
{
    seedNegotiation(18651, QStringLiteral("P18651"), 1, 1, 1);
    login();
    bool answered = false;
    const bool saved = openEditor(
        1, 18651,
        [&](TfrmVhcNegotiationDetails *w) {
            auto *partner = qobject_cast<TframeVhcNegotiationParty *>(w->Section(0));
            ASSERT_NE(partner, nullptr);
            EXPECT_EQ(partner->cmbeName->text(), QStringLiteral("Nagy Bt."));
            EXPECT_TRUE(partner->btnDetails->isEnabled());
            EXPECT_EQ(w->ebNegotiationCustomer->text(), QStringLiteral("Nagy Bt."));
            // Loading the partner into the fields must not count as a change; the key typed below
            // is the first one.
            EXPECT_FALSE(w->btnSave->isEnabled());
            partner->cmbeName->setFocus();
            QTest::keyClick(partner->cmbeName, Qt::Key_X);
            // All that came from the partner goes with a single key: the id becomes 0, the phone
            // is emptied and the details button, which would have no partner to show, is turned
            // off.
            EXPECT_EQ(GetNegotiationCusId(), 0);
            EXPECT_TRUE(partner->ebPhone->text().isEmpty());
            EXPECT_FALSE(partner->btnDetails->isEnabled());
            EXPECT_TRUE(w->btnSave->isEnabled());
            // Leaving the typed name opens the customer chooser with it: it names nobody (the
            // chooser says so) and the user cancels the chooser.
            {
                // Leaving the field opens the chooser inside the Tab key press, so its handler
                // must be there before the key and live until the key returns.
                OnModal<TfrmCustomer> nobody([](TfrmCustomer *c) { c->reject(); });
                QTest::keyClick(partner->cmbeName, Qt::Key_Tab);
            }
            // Cancelling the chooser must not bring the former partner back.
            EXPECT_EQ(GetNegotiationCusId(), 0);
            // Saved without a partner (the partner is not mandatory here).
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btnSave, Qt::LeftButton);
        },
        &answered);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(saved);
    // A null and a 0 both read as 0 here; the point is that the seeded partner's id is no longer
    // in the record.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(cus_id, 0) from vhc_negotiation where id = 18651")),
              QStringLiteral("0"));
}

// Going to the partner section puts the caret into the partner's name, ready for a search;
// the contact person's section keeps its header focused.
TEST_F(VhcNegotiationEditor, GoingToThePartnerSectionFocusesThePartnersName)
{
    seedNegotiation(18653, QStringLiteral("P18653"), 1, 1, 1);
    login();
    bool answered = false;
    openEditor(
        1, 18653,
        [&](TfrmVhcNegotiationDetails *w) {
            auto *partner = qobject_cast<TframeVhcNegotiationParty *>(w->Section(0));
            auto *contact = qobject_cast<TframeVhcNegotiationParty *>(w->Section(1));
            ASSERT_NE(partner, nullptr);
            ASSERT_NE(contact, nullptr);
            w->btnNavigateClick(1);
            // focusWidget() gives the child of the window that holds its focus even while the
            // window is not active, so the test need not activate it. The contact section comes
            // first, so the move to the partner's name below is a real change.
            EXPECT_TRUE(contact->isAncestorOf(w->focusWidget()));
            EXPECT_NE(w->focusWidget(), contact->cmbeName);
            w->btnNavigateClick(0);
            EXPECT_EQ(w->focusWidget(), partner->cmbeName);
        },
        &answered);
    ASSERT_TRUE(answered);
}

// The length that starts the search comes from the parameter set below, 3 here. The chooser must
// open on reaching it, without the field being left.
TEST_F(VhcNegotiationEditor, TypingTheSearchLengthOfAPartnerNameOpensTheCustomerChooser)
{
    seedNegotiation(18652, QStringLiteral("P18652"), 1, 1, 1);
    setParam("auto_cussearch_char", 3);
    login();
    int chooserOpened = 0;
    bool answered = false;
    openEditor(
        1, 18652,
        [&](TfrmVhcNegotiationDetails *w) {
            // Typing has to reach a shown and active window, so that the focus is truly in the
            // field while the characters are counted.
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            auto *partner = qobject_cast<TframeVhcNegotiationParty *>(w->Section(0));
            ASSERT_NE(partner, nullptr);
            OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
                ++chooserOpened;
                c->reject();
            });
            partner->cmbeName->setFocus();
            // The seeded name is selected so that the first key replaces it. The length then grows
            // from the start: "Ko" is 2 and opens nothing, "Kov" is 3 and opens the chooser.
            partner->cmbeName->selectAll();
            // The third typed character asks the chooser at once.
            QTest::keyClicks(partner->cmbeName, QStringLiteral("Ko"));
            EXPECT_EQ(chooserOpened, 0);
            QTest::keyClicks(partner->cmbeName, QStringLiteral("v"));
            EXPECT_EQ(chooserOpened, 1);
            // The typing has changed the record, so closing the editor asks whether to save; "No"
            // leaves the negotiation as seeded.
            dialogs.answerNext(mrNo);
        },
        &answered);
    // Dropped before the ASSERT, which would otherwise return with the parameter still set and let
    // choosers open in other tests.
    dropParam("auto_cussearch_char");
    ASSERT_TRUE(answered);
    // Checked again after the close: leaving the field while the editor closes must not open the
    // chooser a second time.
    EXPECT_EQ(chooserOpened, 1);
}

// The editor has to give back its lock when loading the record fails halfway, because no window is
// left from which the user could release it.
TEST_F(VhcNegotiationEditor, AnOpeningThatFailsOnTheServerLeavesNoLockBehind)
{
    seedNegotiation(18661, QStringLiteral("F18661"), 1, 1, 1);
    login();
    // Makes one server call that touches VHC_NEG_COMPENSATION fail with a database error, so the
    // opening breaks off while the negotiation's data are being read.
    s_server->injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-01555: snapshot too old"), -1555,
                          QStringLiteral("VHC_NEG_COMPENSATION"));
    TVhcNegotiationOpen request;
    request.mode = 1;
    request.id = 18661;
    request.serialNumber = QStringLiteral("TN/2026/18661");
    request.guid = QStringLiteral("F18661");
    bool failed = false;
    // The editor is opened directly and not through openEditor, since the error is expected to
    // come out of this call as an exception. It must reach the caller and not be swallowed.
    try {
        OpenVhcNegotiationDetails(request);
    } catch (const std::exception &) {
        failed = true;
    }
    // Cleared before anything is checked, so that the fault cannot hit the query below or a later
    // test.
    s_server->clearFaults();
    EXPECT_TRUE(failed);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'VHC_NEGOTIATION' and "
                                         "record_id = '18661'")),
              QStringLiteral("0"));
}

} // namespace

