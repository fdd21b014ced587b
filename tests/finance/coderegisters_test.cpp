// The code registers of cash, bank and the store's bookings against the reference server:
// cost centres (checks, protected defaults, merge, chooser), payment types (bank-technical
// ones hidden, the one default, merge), move types (fixed rows, empty titles), internal cost
// centres (short upper-case codes unique in any case), article booking groups (a group in
// use stays, codes compared as typed, untyped chooser), the module close dates, the
// small-balance write-off, the number-to-words window, the miscellaneous account items and the
// payment reminder types with their recipients, and the project queries.

#include "chooserfixture.h"
#include "financeprocs.h"
#include "qtwait.h"
#include "textprinters.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "rpc/rpcdataset.h"
#include "controls/znumedit.h"
#include "finance/accounts/miscdocuments.h"
#include "finance/accounts/miscitems.h"
#include "finance/common/financeservices.h"
#include "finance/accounts/projectqueries.h"
#include "finance/accounts/remindertypes.h"
#include "finance/accounts/smallbalances.h"
#include "finance/desks/artbookinggroups.h"
#include "finance/desks/closedates.h"
#include "finance/desks/costcovers.h"
#include "finance/desks/deskgrid.h"
#include "finance/desks/movetypes.h"
#include "finance/desks/numberwords.h"
#include "framework/amounts.h"
#include "finance/desks/paytypes.h"
#include "shell/gridexportprint.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QToolButton>

using namespace choosertest;

namespace {

// Base of the cases below. A case seeds rows with serverSql before the login, arms an OnModal
// handler, opens the window and collects what it sees in a string list; the list is compared after
// the window has closed and the server is then asked with serverValue. The handler has to exist
// before the opening call, because a modal window returns only once it is closed, so a handler
// made later would never get its turn.
class CodeRegisterTest : public ChooserSessionTest
{
protected:
    // GoogleTest runs this before each case on a fresh fixture. The session of the base class is
    // set up first, then the windows are registered, so that runMenu and TFinanceServices find
    // them from the first line of a case. A case for another register needs its Register call
    // added here.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterCostcovers();
        RegisterPaytypes();
        RegisterMoveTypes();
        RegisterArtBookingGroups();
        RegisterCloseDates();
        RegisterSmallBalanceWriteOff();
        RegisterNumberWords();
        RegisterMiscAccountItems();
        RegisterReminderTypes();
        RegisterProjectQueries();
    }

    // Opens a window through its menu command, as the main menu does.
    static void runMenu(const QString &name, const QString &argument = QString())
    {
        // A command with a single call is built. With an argument, as in ("ShowModal",
        // "Tcostcover_frm"), the call carries a one-element list and the text
        // "ShowModal(Tcostcover_frm)"; without one, as in "Open_closedate", the list is empty and
        // the text is the bare name.
        TMenuCommand command;
        command.calls.append(TMenuCall{name, argument.isEmpty() ? QVariantList() : QVariantList{argument}, QString(),
                                       argument.isEmpty() ? name : name + u'(' + argument + u')'});
        // For a modal window this comes back only after the window has closed, so the handler must
        // end with reject or another closing step, and the checks after runMenu see the finished
        // state.
        TModuleOpeners::Run(nullptr, command);
    }

    // The values of a list column, in the grid's order.
    static QStringList column(TMasterRegisterForm *w, const QString &field)
    {
        // Values come out as text, so callers look for "73" and not 73. QStringList::contains
        // compares whole entries, which keeps 7 from matching 73.
        QStringList out;
        // The grid's row number is turned into the dataset's record number by RowPosition. Reading
        // the dataset with the bare row number would mix up the rows as soon as the grid sorts or
        // filters.
        for (int row = 0; row < w->tv->RowCount(); ++row)
            out << w->q_list->ValueAt(w->tv->RowPosition(row), w->q_list->FieldByName(field)).toString();
        return out;
    }

    // Fills a field in one go, without key events. Where a case is about what the field does to
    // typing, such as turning it into upper case, it uses QTest::keyClicks instead. The function
    // returns void because ASSERT_TRUE needs that; a failed assertion leaves this helper but not
    // the case that called it.
    static void setText(TMasterEditDialog *d, const char *field, const QString &text)
    {
        auto *edit = qobject_cast<QLineEdit *>(d->Field(QLatin1String(field)));
        ASSERT_TRUE(edit) << field;
        edit->setText(text);
    }

    // Selects by the id stored with the entry and not by its caption. findData gives -1 for an
    // unknown id, and setCurrentIndex(-1) empties the combo, so a wrong id shows up later as a
    // missing value rather than as a failure here.
    static void choose(TMasterEditDialog *d, const char *field, int id)
    {
        auto *combo = qobject_cast<QComboBox *>(d->Field(QLatin1String(field)));
        ASSERT_TRUE(combo) << field;
        combo->setCurrentIndex(combo->findData(id));
    }

    // Clicks OK and tells whether the dialog closed, with the message it showed.
    QString pressOk(TMasterEditDialog *d)
    {
        // Older messages are dropped first, so that the text returned belongs to this click alone.
        dialogs.clear();
        // The result is "saved" when the dialog is gone after the click, or "open: " with the
        // messages joined by a bar. "saved" says no more than that the dialog closed, which is why
        // the cases also read the stored row from the server.
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        return d->isVisible() ? QStringLiteral("open: ") + dialogs.messages().join(u'|') : QStringLiteral("saved");
    }
};

} // namespace

// OK is pressed four times and one thing is put right between the presses, so the order of the
// messages is the order of the checks: no code, no sector, code taken, saved. A change in the
// order of the checks breaks this case even if all of them still work.
TEST_F(CodeRegisterTest, ANewCostCentreIsCheckedInOrderAndSavedWithSectorAndSite)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList steps;
    // Two handlers are nested: the outer one runs while the list is open, the inner one while the
    // dialog is open above it. The inner one is armed before b_new_rec is clicked, since that
    // click returns only after the dialog has closed.
    OnModal<Tcostcover_frm> list([&](Tcostcover_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            steps << d->windowTitle();
            // A new cost centre starts at the session's site.
            steps << QString::number(d->Value(QStringLiteral("lc_site")).toInt());
            // The description is filled and the code left empty, so the first refusal can be about
            // nothing but the code.
            setText(d, "e_description", QStringLiteral("Gumiszerviz"));
            steps << pressOk(d);
            // Typed key by key in lower case to see the field turn it into "FLOTTA", which the
            // next line reads back.
            QTest::keyClicks(d->Field(QStringLiteral("e_code")), QStringLiteral("flotta"));
            steps << qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_code")))->text();
            // The code is there now but no sector has been chosen, so this press must stop at the
            // sector and must not yet complain that the code is taken.
            steps << pressOk(d);
            choose(d, "lc_agazat", 2);
            // The code of a deleted cost centre is taken.
            steps << pressOk(d);
            // A free code clears the last obstacle; sector 2 and the description are still in the
            // dialog from the earlier steps.
            setText(d, "e_code", QStringLiteral("GUMI"));
            steps << pressOk(d);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        // After the save the list stands on the new record, so its current code must be GUMI
        // without a search for it.
        steps << w->CurrentValue(QStringLiteral("COSTCOVER_CODE")).toString();
        // Ends the list's modal loop; without it runMenu below would not return.
        w->reject();
    });
    runMenu(QStringLiteral("ShowModal"), QStringLiteral("Tcostcover_frm"));
    // Had the window not opened, the handler would not have run and the step list would be empty.
    // Stopping here gives the real reason instead of a long comparison error.
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(steps, (QStringList{QStringLiteral("Új költséghely"), QStringLiteral("1"),
                                  QStringLiteral("open: ") + GetLangText(1000273, QStringLiteral("Code required !")), QStringLiteral("FLOTTA"),
                                  QStringLiteral("open: Az ágazat megadása kötelező!"),
                                  QStringLiteral("open: ") + GetLangText(1002037, QStringLiteral("Code already exists!")), QStringLiteral("saved"),
                                  QStringLiteral("GUMI")}));
    // The description is kept in params_name, found by table name and record id, and not read from
    // the cost centre's own row. The expected "2|1|Gumiszerviz|none" holds the chosen sector, the
    // site the dialog started with, the description and a null ref_id shown as none.
    EXPECT_EQ(serverValue(QStringLiteral("select c.agazat_id || '|' || c.site_id || '|' || p.description || '|' || "
                                         "coalesce(c.ref_id, 'none') from costcover c, params_name p where "
                                         "p.table_id = 'COSTCOVER' and p.record_id = c.costcover_id and "
                                         "c.costcover_code = 'GUMI'")),
              QStringLiteral("2|1|Gumiszerviz|none"));
    const QList<QJsonArray> calls = ProcedureCalls(takeSent(), QStringLiteral("INSERT_COSTCOVER"));
    // A single insert for four presses of OK shows that the three refusals were settled without
    // calling the insert procedure.
    ASSERT_EQ(calls.size(), 1);
    // A parameter that was left out of the call reads as "<missing>", which differs from one sent
    // empty. The unused reference must not be sent at all.
    EXPECT_EQ(ProcedureParam(calls, "pref_id"), QStringLiteral("<missing>"));
}

// Three neighbouring rows are made and the middle one is deleted. Row 73 has 74 right below it, so
// the row number it leaves must be taken by 74.
TEST_F(CodeRegisterTest, AfterADeletionTheCostCentreListStaysOnTheSameRowNumber)
{
    // The names begin with Zz and differ in their last letter, which gives the three rows a fixed
    // order among themselves. Their descriptions go into params_name as well, because the lists
    // read them from there.
    serverSql(QStringLiteral("insert into costcover (costcover_id, costcover_code, name, site_id, agazat_id) values "
                             "(72, 'TKA', 'Zz teszt A', 1, 1), (73, 'TKB', 'Zz teszt B', 1, 1), "
                             "(74, 'TKC', 'Zz teszt C', 1, 1)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('COSTCOVER', 1, 72, 'Zz teszt A'), ('COSTCOVER', 1, 73, 'Zz teszt B'), "
                             "('COSTCOVER', 1, 74, 'Zz teszt C')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The two start with different values on purpose. If the handler stopped before setting them,
    // -1 against -2 would still fail the comparison below.
    int rowBefore = -1, rowAfter = -2;
    QString focusedAfter;
    OnModal<Tcostcover_frm> list([&](Tcostcover_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("COSTCOVER_ID"), 73));
        rowBefore = w->tv->FocusedRowIndex();
        dialogs.clear();
        // The answer is queued before the click, since the question comes up while the click is
        // still being processed.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        rowAfter = w->tv->FocusedRowIndex();
        focusedAfter = w->CurrentValue(QStringLiteral("COSTCOVER_ID")).toString();
        w->reject();
    });
    // The window is run directly here; how it opens from the menu is not what this case looks at.
    Tcostcover_frm window;
    window.exec();
    ASSERT_TRUE(list.answered());
    // Deleting marks the row and keeps it in the table, so the row can still be read here by its
    // id.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from costcover where costcover_id = 73")), QStringLiteral("y"));
    // The row that moved up into the deleted one's place is focused.
    EXPECT_EQ(rowAfter, rowBefore);
    // The row number alone would also match if the list had not changed at all. The id shows that
    // 73 has left the list and 74 stands in its place.
    EXPECT_EQ(focusedAfter, QStringLiteral("74"));
}

// Three kinds of record are tried in one list: the default one (1), a system-coded one (2) and an
// ordinary one seeded for the case (71). The first is refused for deletion, the second is partly
// locked for editing and the third goes through the whole deletion.
TEST_F(CodeRegisterTest, ADefaultCostCentreIsNotDeletedAndASystemCodedOneKeepsSectorAndSite)
{
    // Record 71 belongs to this case alone, so marking it deleted disturbs no reference of the
    // demo data.
    serverSql(QStringLiteral("insert into costcover (costcover_id, costcover_code, name, site_id, agazat_id) "
                             "values (71, 'TKTS', 'Teszt költséghely', 1, 1)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('COSTCOVER', 1, 71, 'Teszt költséghely')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    OnModal<Tcostcover_frm> list([&](Tcostcover_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("COSTCOVER_ID"), 1));
        dialogs.clear();
        // The Delete key is used here and the button further down, so both ways into the deletion
        // are covered. For the default record the refusal must be the sole message, with no
        // question before it.
        QTest::keyClick(w->tv, Qt::Key_Delete);
        seen << dialogs.messages().join(u'|');
        ASSERT_TRUE(w->LocateBy(QStringLiteral("COSTCOVER_ID"), 2));
        // Expected "0 0 1": sector and site are locked while the code field stays open. The bool
        // values are written by arg as 0 and 1.
        OnModal<TMasterEditDialog> modify([&](TMasterEditDialog *d) {
            seen << QStringLiteral("%1 %2 %3")
                        .arg(d->Field(QStringLiteral("lc_agazat"))->isEnabled())
                        .arg(d->Field(QStringLiteral("lc_site"))->isEnabled())
                        .arg(d->Field(QStringLiteral("e_code"))->isEnabled());
            // The dialog is left without saving, so record 2 stays as the demo data has it for the
            // steps that follow.
            d->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(modify.answered());
        // A live one is asked about, marked deleted and then restored by the same button.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("COSTCOVER_ID"), 71));
        dialogs.clear();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // One dialog was recorded, the question itself, so a successful deletion adds no message
        // of its own. The 0 after it says that 71 has left the list, as deleted rows are hidden by
        // default.
        seen << QString::number(dialogs.records().size()) << QString::number(column(w, QStringLiteral("COSTCOVER_ID")).contains(QStringLiteral("71")));
        // With the deleted rows shown as well, 71 can be located again. Without this step LocateBy
        // would not find it and the assertion would end the handler before the window is closed.
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("COSTCOVER_ID"), 71));
        // On a deleted row the delete button carries the restore caption and modifying is
        // disabled. The button is not pressed again, so the row is still marked when the server is
        // asked at the end.
        seen << w->b_del_rec->text() << QString::number(w->b_mod_rec->isEnabled());
        w->reject();
    });
    Tcostcover_frm window;
    window.exec();
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Alapértelmezett rekord nem törölhető!"), QStringLiteral("0 0 1"),
                                 QStringLiteral("1"), QStringLiteral("0"),
                                 GetLangText(1000143, QStringLiteral("Visszaállít")), QStringLiteral("0")}));
    // A null deletion mark is shown as "-", which proves that the refused deletion of record 1
    // left nothing behind on the server.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') from costcover where costcover_id = 1")),
              QStringLiteral("-"));
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from costcover where costcover_id = 71")), QStringLiteral("y"));
}

// Record 72 stays and 73 is merged into it. The window is tried with no source, with the default
// record as the source and at last with 73, so both refusals come first and must leave the window
// usable.
TEST_F(CodeRegisterTest, CostCentresMergeOnlyWhenAllowedAndTheReferencesMove)
{
    serverSql(QStringLiteral("insert into costcover (costcover_id, costcover_code, name, site_id, agazat_id) values "
                             "(72, 'TMRA', 'Megmaradó', 1, 1), (73, 'TMRB', 'Törlendő', 1, 1)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('COSTCOVER', 1, 72, 'Teszt megmaradó'), ('COSTCOVER', 1, 73, 'Teszt törlendő')"));
    // Move type 9 is pointed at the record that will disappear. It is the reference whose move to
    // 72 is checked at the end.
    serverSql(QStringLiteral("update movetype set costcover_id = 73 where movetype_id = 9"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    OnModal<Tcostcover_frm> list([&](Tcostcover_frm *w) {
        // The row focused when the merge window is opened is the one that is kept, so the right
        // row has to be located before b_concatenate is clicked.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("COSTCOVER_ID"), 72));
        OnModal<Tcost_concatenate_frm> merge([&](Tcost_concatenate_frm *m) {
            dialogs.clear();
            // No source has been picked yet, and this must be reported before anything is sent.
            QTest::mouseClick(m->bOk, Qt::LeftButton);
            seen << dialogs.messages().join(u'|');
            // The default cost centre cannot be merged away.
            OnModal<Tcostcover_frm> pickDefault([&](Tcostcover_frm *c) {
                ASSERT_TRUE(c->LocateBy(QStringLiteral("COSTCOVER_ID"), 1));
                // Picked with the OK button here, while the next pick uses the Return key in the
                // grid. Both are ways to take a row from the chooser.
                QTest::mouseClick(c->b_ok, Qt::LeftButton);
            });
            m->ceSourceButton->click();
            // The source field shows the code of the picked record, so the default one was
            // accepted as a choice. It is refused only when OK is pressed in the merge window,
            // which then stays open.
            seen << m->ceSource->text();
            dialogs.clear();
            QTest::mouseClick(m->bOk, Qt::LeftButton);
            seen << dialogs.messages().join(u'|') << QString::number(m->isVisible());
            // A second handler is armed for the second opening of the chooser. It picks 73 and so
            // replaces the refused choice.
            OnModal<Tcostcover_frm> pick([&](Tcostcover_frm *c) {
                ASSERT_TRUE(c->LocateBy(QStringLiteral("COSTCOVER_ID"), 73));
                QTest::keyClick(c->tv, Qt::Key_Return);
            });
            m->ceSourceButton->click();
            // Both the code and the description must have changed to those of 73, or the user
            // would confirm the merge while reading the data of the earlier pick.
            seen << m->ceSource->text() << m->mSource->toPlainText();
            QTest::mouseClick(m->bOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_concatenate, Qt::LeftButton);
        EXPECT_TRUE(merge.answered());
        // The list has to be read again after the merge; a 1 here would mean that it still shows
        // the merged record.
        seen << QString::number(column(w, QStringLiteral("COSTCOVER_ID")).contains(QStringLiteral("73")));
        w->reject();
    });
    Tcostcover_frm window;
    window.exec();
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Nincs kiválasztva összevezetendő!"), QStringLiteral("ERT"),
                                 QStringLiteral("Alapértelmezett rekord nem vezethető össze!"), QStringLiteral("1"),
                                 QStringLiteral("TMRB"), QStringLiteral("Teszt törlendő"), QStringLiteral("0")}));
    // The reference went from 73 to 72, and the next check finds 73 marked deleted. The two belong
    // together: a record deleted without moving its references would leave the move type on a dead
    // cost centre.
    EXPECT_EQ(serverValue(QStringLiteral("select costcover_id from movetype where movetype_id = 9")),
              QStringLiteral("72"));
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from costcover where costcover_id = 73")), QStringLiteral("y"));
}

// The chooser is left once by cancelling and once with OK, each time after moving to record 2.
// Cancelling must give back the 4 it was opened with, and OK must give 2.
TEST_F(CodeRegisterTest, ACancelledChooserGivesBackItsIdAndTheTextUntouched)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    OnModal<Tcostcover_frm> chooser([&](Tcostcover_frm *c) {
        EXPECT_TRUE(c->b_ok->isVisible());
        // As a chooser the window shows its OK button and keeps merging disabled, so records
        // cannot be merged away while another window waits for a choice.
        EXPECT_FALSE(c->b_concatenate->isEnabled());
        // The focus is moved off the starting record on purpose. Otherwise a chooser that returned
        // the focused row after a cancel would pass unnoticed.
        ASSERT_TRUE(c->LocateBy(QStringLiteral("COSTCOVER_ID"), 2));
        c->reject();
    });
    QString text = QStringLiteral("eredeti");
    // The text starts as "eredeti" so that any writing to it by a cancelled chooser would be seen.
    EXPECT_EQ(ChooseCostcover(4, true, true, text), 4);
    EXPECT_EQ(text, QStringLiteral("eredeti"));
    OnModal<Tcostcover_frm> confirm([&](Tcostcover_frm *c) {
        ASSERT_TRUE(c->LocateBy(QStringLiteral("COSTCOVER_ID"), 2));
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
    });
    // The second half goes through the service that other areas call. The caller sets the starting
    // id and the rights, gets the chosen id as the result and finds the description written into
    // the request.
    TFinanceRegisterChoice request;
    request.currentId = 4;
    request.addAllowed = request.changeAllowed = true;
    EXPECT_EQ(TFinanceServices::ChooseCostcover(request), 2);
    EXPECT_EQ(request.text, QStringLiteral("Szerviz"));
}

// The default may move to another payment type but can never be given up: deleting it and
// unticking its mark are both refused, while ticking the mark on 81 takes it over from 1.
TEST_F(CodeRegisterTest, PaymentTypesKeepOneDefaultAndHideTheBankTechnicalOnes)
{
    // A payment type with a deadline of its own, so that clearing the deadline and setting it to
    // 21 are both real changes.
    serverSql(QStringLiteral("insert into paytype (paytype_id, ptype_type, description, def_deadline) values "
                             "(81, 2, 'Teszt átutalás', 15)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('PAYTYPE', 1, 81, 'Teszt átutalás')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    OnModal<Tpaytype_frm> list([&](Tpaytype_frm *w) {
        // The demo server offers no bank-technical interface.
        seen << QString::number(column(w, QStringLiteral("PAYTYPE_ID")).contains(QStringLiteral("9")));
        seen << QString::number(w->b_abridgement->isEnabled());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("PAYTYPE_ID"), 1));
        dialogs.clear();
        QTest::keyClick(w->tv, Qt::Key_Delete);
        seen << dialogs.messages().join(u'|');
        OnModal<TMasterEditDialog> modifyDefault([&](TMasterEditDialog *d) {
            // Unticking the mark on the default itself would leave no default at all, so it is
            // refused and the dialog stays open; the reject after it drops the change.
            qobject_cast<QCheckBox *>(d->Field(QStringLiteral("cbx_default")))->setChecked(false);
            seen << pressOk(d);
            d->reject();
        });
        // Ctrl+Return in the grid opens the same modify dialog that b_mod_rec opens further down.
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(modifyDefault.answered());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("PAYTYPE_ID"), 81));
        OnModal<TMasterEditDialog> modify([&](TMasterEditDialog *d) {
            seen << qobject_cast<QComboBox *>(d->Field(QStringLiteral("cb_kind")))->currentText();
            // This description is already held by another payment type, so the dialog refuses it.
            // The deadline is still filled at this point, which keeps this refusal apart from the
            // next one.
            setText(d, "e_description", QStringLiteral("KÉSZPÉNZ"));
            seen << pressOk(d);
            setText(d, "e_description", QStringLiteral("Teszt átutalás 15 nap"));
            // With the description put right, the empty deadline is now the sole thing wrong. For
            // a transfer it must be given.
            setText(d, "e_deadline", QString());
            seen << pressOk(d);
            setText(d, "e_deadline", QStringLiteral("21"));
            // Marks 81 as the default while 1 still is. No unticking of 1 comes first, so the save
            // itself has to take the mark away from it.
            qobject_cast<QCheckBox *>(d->Field(QStringLiteral("cbx_default")))->setChecked(true);
            seen << pressOk(d);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(modify.answered());
        w->reject();
    });
    Tpaytype_frm window;
    window.exec();
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0"), QStringLiteral("1"),
                                 QStringLiteral("Az alapértelmezett fizetési mód nem törölhető!"),
                                 QStringLiteral("open: Az alapértelmezett fizetési mód jelölése nem vehető le!"),
                                 QStringLiteral("Átutalás"), QStringLiteral("open: ") + GetLangText(1000335, QStringLiteral("Duplicated description!")),
                                 QStringLiteral("open: Az alap határidő megadása kötelező!"), QStringLiteral("saved")}));
    // All marked rows are joined into one text. Two defaults would read "1,81", so the plain "81"
    // proves both that the new mark is there and that the old one has gone.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(paytype_id) from paytype where default_flg is not null")),
              QStringLiteral("81"));
    EXPECT_EQ(serverValue(QStringLiteral("select def_deadline || '|' || ptype_type from paytype where paytype_id = 81")),
              QStringLiteral("21|2"));
    // The mark is sent as "y" with the update of 81. The dialog that was refused before did not
    // get as far as saving.
    EXPECT_EQ(ProcedureParam(ProcedureCalls(takeSent(), QStringLiteral("UPDATE_PAYTYPE")), "pdefault_flg"),
              QStringLiteral("y"));
}

// Here 82 is the payment type that stays and 83 the one merged into it. The question is first
// answered with No and then with Yes, to show that No changes nothing and keeps the window ready
// for another try.
TEST_F(CodeRegisterTest, PaymentTypesMergeAfterTheQuestionAndTheChooserLeavesTheTargetOut)
{
    serverSql(QStringLiteral("insert into paytype (paytype_id, ptype_type, description, def_deadline) values "
                             "(82, 2, 'Teszt marad', 8), (83, 2, 'Teszt megszűnik', 8)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('PAYTYPE', 1, 82, 'Teszt marad'), ('PAYTYPE', 1, 83, 'Teszt megszűnik')"));
    // The invoice with the lowest id is moved to 83, and its id is read right after, so the same
    // invoice can be looked up once 83 is gone.
    serverSql(QStringLiteral("update invoice set paytype_id = 83 where inv_id = (select min(inv_id) from invoice)"));
    const QString invoice = serverValue(QStringLiteral("select min(inv_id) from invoice"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    OnModal<Tpaytype_abridgement_frm> merge([&](Tpaytype_abridgement_frm *m) {
        OnModal<Tpaytype_frm> pick([&](Tpaytype_frm *c) {
            // The target 82 must be missing from this list, or a payment type could be merged into
            // itself. The source 83 is there, and b_new_rec is disabled.
            const QStringList ids = column(c, QStringLiteral("PAYTYPE_ID"));
            seen << QString::number(ids.contains(QStringLiteral("82"))) << QString::number(ids.contains(QStringLiteral("83")));
            seen << QString::number(c->b_new_rec->isEnabled());
            ASSERT_TRUE(c->LocateBy(QStringLiteral("PAYTYPE_ID"), 83));
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        });
        // Part of the description is typed before the chooser is opened. After the choice the
        // field must hold the full description of the picked row and not the typed part.
        QTest::keyClicks(m->ceSource, QStringLiteral("Teszt m"));
        m->ceSourceButton->click();
        seen << m->ceSource->text();
        // One answer is queued for each press of OK, since the question is asked anew every time.
        // The window must still be visible after the No.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(m->bOk, Qt::LeftButton);
        seen << QString::number(m->isVisible());
        dialogs.answerNext(mrYes);
        QTest::mouseClick(m->bOk, Qt::LeftButton);
    });
    // The merge window is opened by its function, with no payment type list behind it. The result
    // is true because the merge was carried through.
    EXPECT_TRUE(MergePaytypes(82, QStringLiteral("Teszt marad")));
    ASSERT_TRUE(merge.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                                 QStringLiteral("Teszt megszűnik"), QStringLiteral("1")}));
    EXPECT_EQ(serverValue(QStringLiteral("select paytype_id from invoice where inv_id = ") + invoice),
              QStringLiteral("82"));
    // Payment type 83 stays in its table marked "y", while its descriptions in params_name are
    // removed: "y|0". An ordinary lookup by description can therefore no longer come upon it.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted || '|' || (select count(*) from params_name where "
                                         "table_id = 'PAYTYPE' and record_id = 83) from paytype where paytype_id = 83")),
              QStringLiteral("y|0"));
}

// The list offers no way to add or delete a move type, neither by button nor by key. The rest of
// the case checks that titles emptied in the dialog are stored as null and sent as empty
// parameters.
TEST_F(CodeRegisterTest, MoveTypesAreOnlyModifiedAndEmptyTitlesAreSentAsNone)
{
    // Rows 3 and 6 are left out of the list by their ids. They are inserted here so that their
    // absence cannot come from the table lacking them.
    serverSql(QStringLiteral("insert into movetype (movetype_id, in_out, description) values (3, 1, 'Rendszer 3'), "
                             "(6, 2, 'Rendszer 6')"));
    // Three titles of move type 10 are filled beforehand, so that emptying them is a real change.
    // The other two are not set here and must come out null as well.
    serverSql(QStringLiteral("update movetype set costcover_id = 3, inv_booking_code = 1, stock_booking_code = 7 "
                             "where movetype_id = 10"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    OnModal<Tmovetypes_frm> list([&](Tmovetypes_frm *w) {
        // The deleted rows are switched on too, so rows 3 and 6 stay hidden even in the widest
        // view of the list.
        w->cbx_deleted_too->click();
        const QStringList ids = column(w, QStringLiteral("MOVETYPE_ID"));
        seen << QString::number(ids.contains(QStringLiteral("3")) || ids.contains(QStringLiteral("6")))
             << QString::number(ids.contains(QStringLiteral("10")));
        seen << QString::number(w->b_new_rec->isVisible()) << QString::number(w->b_del_rec->isVisible());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("MOVETYPE_ID"), 10));
        // Both keys must do nothing here. No handler is armed for a dialog at this point, and the
        // deletion mark of move type 10 is checked by the query at the end.
        QTest::keyClick(w->tv, Qt::Key_Insert);
        QTest::keyClick(w->tv, Qt::Key_Delete);
        OnModal<TMasterEditDialog> modify([&](TMasterEditDialog *d) {
            seen << d->windowTitle();
            // Delete clears the invoice title; the stock title is emptied by choice.
            d->Field(QStringLiteral("lc_ibook"))->setFocus();
            // The key goes to the combo itself, so the focus is set on it first. Delete in the
            // field empties the choice without opening its list.
            QTest::keyClick(d->Field(QStringLiteral("lc_ibook")), Qt::Key_Delete);
            choose(d, "lc_sbook", 0);
            // The first entry of these combos is the empty one, as the null values stored
            // afterwards show. Choosing it must have the same effect as the Delete key.
            qobject_cast<QComboBox *>(d->Field(QStringLiteral("lc_sbook")))->setCurrentIndex(0);
            qobject_cast<QComboBox *>(d->Field(QStringLiteral("lc_costcover")))->setCurrentIndex(0);
            seen << pressOk(d);
        });
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(modify.answered());
        w->reject();
    });
    Tmovetypes_frm window;
    window.exec();
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                                 QStringLiteral("Mozgásnem módosítása"), QStringLiteral("saved")}));
    // Five titles and the deletion mark in one text: "nnnnn-" means that all five are null,
    // including the 3, 1 and 7 set at the start, and that the row is not deleted.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(costcover_id, 'n') || coalesce(inv_booking_code, 'n') || "
                                         "coalesce(inv_1_booking_code, 'n') || coalesce(stock_booking_code, 'n') || "
                                         "coalesce(intv_booking_code, 'n') || coalesce(deleted, '-') from movetype "
                                         "where movetype_id = 10")),
              QStringLiteral("nnnnn-"));
    const QList<QJsonArray> calls = ProcedureCalls(takeSent(), QStringLiteral("UPDATE_MOVETYPES"));
    ASSERT_EQ(calls.size(), 1);
    // An emptied title has to be sent with an empty value. If it were left out of the call, the
    // parameter would read "<missing>", so this also proves that all five were sent.
    for (const char *param : {"pcostcover_id", "pibookid", "pibookid_1", "psbookid", "pintvbookid"})
        EXPECT_EQ(ProcedureParam(calls, param), QString()) << param;
}

// The code rules are tried in two places: in the dialog, by typing and by OK, and then by a direct
// call to the server that no window has checked beforehand.
TEST_F(CodeRegisterTest, InternalCostCentreCodesAreShortUpperCaseAndUniqueInAnyCase)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    OnModal<Tbelso_kts_frm> list([&](Tbelso_kts_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            setText(d, "e_description", QStringLiteral("Teszt belső"));
            // Four letters are typed in lower case and "ITX" remains: the field takes three
            // characters and turns them into upper case.
            QTest::keyClicks(d->Field(QStringLiteral("e_code")), QStringLiteral("itxz"));
            seen << qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_code")))->text();
            // The whole code is replaced by a lower-case one that the server already has. It must
            // be refused as a duplicate, although the letter case of the stored code may differ.
            setText(d, "e_code", QStringLiteral("it"));
            seen << pressOk(d);
            setText(d, "e_code", QStringLiteral("TB1"));
            seen << pressOk(d);
        });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    runMenu(QStringLiteral("ShowModal"), QStringLiteral("Tbelso_kts_frm"));
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("ITX"), QStringLiteral("open: ") + GetLangText(1002037, QStringLiteral("Code already exists!")),
                                 QStringLiteral("saved")}));
    // Looks the saved record up by its upper-case code and takes the description from params_name,
    // where the dialog's text has to end up.
    EXPECT_EQ(serverValue(QStringLiteral("select p.description from belso_kts b, params_name p where p.table_id = "
                                         "'BELSO_KTS' and p.record_id = b.b_kts_id and b.b_kts_code = 'TB1'")),
              QStringLiteral("Teszt belső"));
    // The server keeps the rule for any other writer too.
    qiro::test::RpcTestClient client(server.port());
    // This client logs in on its own connection to the same server, so the call that follows
    // passes none of the checks made in the dialog.
    ASSERT_TRUE(client.login());
    // The lower-case "tb1" is sent against the TB1 saved above. The parameter pid goes out with no
    // value, since it is an output that the server would fill.
    const QJsonObject reply = client.procedure(
        QStringLiteral("INSERT_B_KTS"),
        {qiro::test::RpcTestClient::param(QStringLiteral("pid"), QStringLiteral("NUMBER"), QJsonValue(), QStringLiteral("OUT")),
         qiro::test::RpcTestClient::param(QStringLiteral("plang"), QStringLiteral("NUMBER"), 1),
         qiro::test::RpcTestClient::param(QStringLiteral("pcode"), QStringLiteral("CHAR"), QStringLiteral("tb1")),
         qiro::test::RpcTestClient::param(QStringLiteral("pdescription"), QStringLiteral("CHAR"), QStringLiteral("Másik"))});
    EXPECT_TRUE(qiro::test::errorMessage(reply).contains(QStringLiteral("A kód már létezik")))
        << qiro::test::errorMessage(reply).toStdString();
}

// Two rules that look alike elsewhere differ here: booking group codes are told apart by letter
// case, so AB1 can stand beside ab1, whereas internal cost centre codes cannot.
TEST_F(CodeRegisterTest, ABookingGroupInUseStaysAndCodesAreComparedAsTyped)
{
    // Group 91 with the code "ab1" is the one in use, and 92 is unused and holds the code TSZ that
    // the dialog will run into.
    serverSql(QStringLiteral("insert into art_booking_group (artgroup_id, code, description) values "
                             "(91, 'ab1', 'Teszt használt'), (92, 'TSZ', 'Teszt szabad')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ART_BOOKING_GROUP', 1, 91, 'Teszt használt'), ('ART_BOOKING_GROUP', 1, 92, 'Teszt szabad')"));
    // One article is enough to make group 91 a used one. The article with the lowest id is taken
    // so that no fixed id is needed.
    serverSql(QStringLiteral("update article set art_booking_group_id = 91 where art_id = (select min(art_id) from article)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    OnModal<Tart_booking_group_frm> list([&](Tart_booking_group_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ART_BOOKING_GROUP_ID"), 91));
        dialogs.clear();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // The first message, at index 0, is the question answered with Yes, and the refusal is the
        // second. value(1) gives an empty text if the second never came, so the comparison fails
        // without an out-of-range access.
        seen << dialogs.messages().value(1);
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            seen << QString::number(d->Field(QStringLiteral("lc_type"))->isVisible());
            // The same code in the same letter case is refused. This first attempt also leaves the
            // description in place for the second one.
            setText(d, "e_code", QStringLiteral("TSZ"));
            // The spaces around the description must be trimmed on saving; the query at the end
            // expects "Teszt új" without them.
            setText(d, "e_description", QStringLiteral("  Teszt új  "));
            seen << pressOk(d);
            // This differs from "ab1" of group 91 in letter case alone, and it is accepted.
            setText(d, "e_code", QStringLiteral("AB1"));
            setText(d, "e_booking_number", QStringLiteral("9139"));
            seen << pressOk(d);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    Tart_booking_group_frm window;
    window.exec();
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(seen, (QStringList{GetLangText(1011308, QStringLiteral("A könyvelési csoportot cikk használja, nem törölhető!")), QStringLiteral("1"),
                                 QStringLiteral("open: ") + GetLangText(1002037, QStringLiteral("Code already exists!")), QStringLiteral("saved")}));
    // The Yes to the question did not matter: the group is still unmarked, since the use by the
    // article was found afterwards.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') from art_booking_group where artgroup_id = 91")),
              QStringLiteral("-"));
    EXPECT_EQ(serverValue(QStringLiteral("select g.booking_number || '|' || p.description from art_booking_group g, "
                                         "params_name p where p.table_id = 'ART_BOOKING_GROUP' and p.record_id = "
                                         "g.artgroup_id and g.code = 'AB1'")),
              QStringLiteral("9139|Teszt új"));
}

// With untypedOnly set, the chooser hides typed groups and also hides the type field when a new
// group is made. Without the second part a user could make a typed group that would at once vanish
// from the list.
TEST_F(CodeRegisterTest, TheUntypedChooserListsAndMakesOnlyGroupsWithoutAType)
{
    // One group with a type and one without, so the list has something to leave out and something
    // to show.
    serverSql(QStringLiteral("insert into art_booking_group (artgroup_id, code, description, art_booking_group_type) "
                             "values (93, 'TTIP', 'Teszt típusos', 'A'), (94, 'TNTP', 'Teszt típus nélkül', null)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ART_BOOKING_GROUP', 1, 93, 'Teszt típusos'), ('ART_BOOKING_GROUP', 1, 94, 'Teszt típus nélkül')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    OnModal<Tart_booking_group_frm> chooser([&](Tart_booking_group_frm *c) {
        const QStringList ids = column(c, QStringLiteral("ART_BOOKING_GROUP_ID"));
        // Expected 0 for 93 and 1 for 94. The second value matters as much as the first, as an
        // empty list would also lack 93.
        seen << QString::number(ids.contains(QStringLiteral("93"))) << QString::number(ids.contains(QStringLiteral("94")));
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            seen << QString::number(d->Field(QStringLiteral("lc_type"))->isVisible());
            setText(d, "e_code", QStringLiteral("TUJ"));
            setText(d, "e_description", QStringLiteral("Teszt új típus nélkül"));
            seen << pressOk(d);
        });
        QTest::mouseClick(c->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        // Nothing is located before OK, so the row taken is the one the list stands on after
        // saving: the new group.
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
    });
    TFinanceRegisterChoice request;
    // All three flags are set in one chain. Adding must be allowed for the new button to work, and
    // untypedOnly is the one under test.
    request.addAllowed = request.changeAllowed = request.untypedOnly = true;
    const int chosen = TFinanceServices::ChooseArtBookingGroup(request);
    ASSERT_TRUE(chooser.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("saved")}));
    // The id of the new group is not known beforehand, so it is read from the server by its code
    // and compared with the one the chooser returned.
    EXPECT_EQ(QString::number(chosen), serverValue(QStringLiteral("select artgroup_id from art_booking_group where code = 'TUJ'")));
    // The stored type is null and not an empty text, or coalesce would not have given "none".
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(art_booking_group_type, 'none') from art_booking_group where "
                                         "code = 'TUJ'")),
              QStringLiteral("none"));
}

// The same user opens the window twice, without the view right and with it. The second half then
// checks that the chosen kind survives the way into the history and back.
TEST_F(CodeRegisterTest, CloseDatesNeedAViewRightAndShowAKindsHistory)
{
    // A close date for kind 2, the row captioned "Bank", which is looked for in the list below.
    serverSql(QStringLiteral("insert into acc_module_close_date (type, c_date, username, last_mode_d) values "
                             "(2, '2024-02-29 00:00:00', 'Teszt Elek', '2024-03-01 08:00:00')"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    dialogs.clear();
    {
        // This handler should never run. If the window did open it would be closed at once, so a
        // missing rights check shows as a failed expectation and not as a case that hangs.
        OnModal<Tclosedate_frm> none([](Tclosedate_frm *w) { w->reject(); }, 300);
        runMenu(QStringLiteral("Open_closedate"));
        EXPECT_FALSE(none.answered());
    }
    EXPECT_EQ(dialogs.records().size(), 2);

    // The user id is taken from the users table by name. "or ignore" keeps the insert from failing
    // if the right is already there.
    serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) select user_id, "
                             "'close_dates_view' from users where username = 'kissa'"));
    // The user logs in again after the right was granted, so the new session begins with it.
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QStringList seen;
    OnModal<Tclosedate_frm> window([&](Tclosedate_frm *w) {
        // The grid is read only once b_list is enabled; before that its rows may not have arrived
        // and the search for "Bank" could find nothing.
        QIRO_WAIT_TRUE(w->b_list->isEnabled(), 5000);
        // The row is found by its caption, so the case does not depend on where the list puts it.
        // Focusing it must set currentType to 2.
        for (int row = 0; row < w->tv->RowCount(); ++row)
            if (w->tv->CellText(row, 0) == QStringLiteral("Bank"))
                w->tv->SetFocusedRowIndex(row);
        seen << QString::number(w->currentType) << QString::number(w->b_log->isEnabled());
        QTest::mouseClick(w->b_log, Qt::LeftButton);
        // In the history view the back button is visible and the row count is 0: the seeded close
        // date is the present one and does not itself count as history.
        seen << QString::number(w->ShowsHistory()) << QString::number(w->tv->RowCount())
             << QString::number(w->b_back->isVisible());
        QTest::mouseClick(w->b_back, Qt::LeftButton);
        // Going back must restore the list and keep kind 2, so the user lands on the row the
        // history was opened from.
        seen << QString::number(w->ShowsHistory()) << QString::number(w->currentType);
        w->reject();
    });
    runMenu(QStringLiteral("Open_closedate"));
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
                                 QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2")}));
}

// The case runs in two halves. With one system parameter emptied the window must not open at all;
// with it put back, a limit of 10 settles the residue of 4 and leaves the 40 alone.
TEST_F(CodeRegisterTest, TheSmallBalanceWriteOffNeedsItsParametersAndSettlesResiduesBelowTheLimit)
{
    // Two open debits of the same customer, account type and date. They differ in amount alone, so
    // the limit is the one thing that can part them.
    serverSql(QStringLiteral("insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                             "document_type_id, document_number, document_date, cus_debit_amount) values "
                             "(99001, '{TEST-KO-1}', 2, 1, 1, 'TESZT-1', '2020-01-15 00:00:00', 4), "
                             "(99002, '{TEST-KO-2}', 2, 1, 1, 'TESZT-2', '2020-01-15 00:00:00', 40)"));
    // The value is read before it is cleared, as it is needed twice: to restore the parameter for
    // the second half and to check what the window shows and sends.
    const QString param = serverValue(
        QStringLiteral("select num_value from system_params where code = 'account_booking_aut_v_minus'"));
    // Cleared before the login, so the session that follows starts without it. The second half
    // likewise restores the value first and then logs in again.
    serverSql(QStringLiteral("update system_params set num_value = null where code = 'account_booking_aut_v_minus'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    dialogs.clear();
    {
        OnModal<Tfrmfoly_kisosszeg> none([](Tfrmfoly_kisosszeg *w) { w->reject(); }, 300);
        runMenu(QStringLiteral("Open_foly_kiso"));
        EXPECT_FALSE(none.answered());
    }
    // Stops the case if there was no message, since at(0) on an empty list would crash. The text
    // must name the parameter that is missing, so that the user knows what to set.
    ASSERT_EQ(dialogs.records().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("Kis összeg leírás jogcíme, vevő, több kiegyenlítés")))
        << dialogs.messages().at(0).toStdString();

    serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'account_booking_aut_v_minus'").arg(param));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    OnModal<Tfrmfoly_kisosszeg> window([&](Tfrmfoly_kisosszeg *w) {
        // The title comes from the system parameter and its field is disabled, so the window shows
        // the value without letting it be changed.
        seen << QString::number(w->titles[1]->isEnabled()) << QString::number(w->titles[1]->currentData().toInt());
        dialogs.clear();
        // The limit has not been filled yet. A limit that is not above zero is refused, and the
        // count of calls below proves that nothing was sent for it.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        seen << dialogs.messages().join(u'|');
        // With 10 as the limit, 4 falls below it and 40 does not.
        w->limit->SetValue(10);
        w->memo->setText(QStringLiteral("Kerekítési különbözet"));
        dialogs.clear();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        // After the write-off a message reports the success and the window stays open, so it has
        // to be closed explicitly here.
        seen << dialogs.messages().join(u'|') << QString::number(w->isVisible());
        w->reject();
    });
    runMenu(QStringLiteral("Open_foly_kiso"));
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0"), param,
                                 GetLangText(9790072, QStringLiteral("Az összeghatár nagyobb kell legyen nullánál!")),
                                 GetLangText(1005612, QStringLiteral("A kis összegek kiegyenlítése megtörtént.")),
                                 QStringLiteral("1")}));
    const QList<QJsonArray> calls =
        ProcedureCalls(takeSent(), QStringLiteral("pkg_customer_account.customer_account_min_diff"));
    // Two presses of OK, one call: the refused limit of zero did not reach the server.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(ProcedureParam(calls, "pv_jogc"), QStringLiteral("31001"));
    EXPECT_EQ(ProcedureParam(calls, "pv_jogc_m"), param);
    EXPECT_EQ(ProcedureParam(calls, "ps_jogc"), QStringLiteral("31003"));
    EXPECT_EQ(ProcedureParam(calls, "ps_jogc_m"), QStringLiteral("31004"));
    EXPECT_EQ(ProcedureParam(calls, "pcostc"), QStringLiteral("1"));
    // No voucher date was given, so the parameter is left out of the call altogether.
    EXPECT_EQ(ProcedureParam(calls, "pvoucher_date"), QStringLiteral("<missing>"));
    // The 4 residue is written off under the customer title; the 40 one stays open.
    EXPECT_EQ(serverValue(QStringLiteral("select r.amount || '|' || d.pretence_id || '|' || d.memo || '|' || "
                                         "a.cus_credit_amount from customer_account_relation r, customer_account a, "
                                         "misc_document d where r.acc_guid_1 = '{TEST-KO-1}' and a.guid = "
                                         "r.acc_guid_2 and d.guid = a.misc_document_guid")),
              QStringLiteral("4|31001|Kerekítési különbözet|4"));
    // The residue of 40 is looked for on both sides of the relation table, because a settlement
    // could name it first or second. Zero rows mean that it was not settled in either role.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from customer_account_relation where acc_guid_1 = "
                                         "'{TEST-KO-2}' or acc_guid_2 = '{TEST-KO-2}'")),
              QStringLiteral("0"));
}

// The expected words come from AmountToWords itself and not from fixed texts. The case therefore
// checks that the window reads the typed number and passes on the right language; the wording as
// such is not tested here.
TEST_F(CodeRegisterTest, TheNumberWordsWindowReadsTheWorkstationsNumbersInEitherLanguage)
{
    OnModal<TfrmConvert> window([](TfrmConvert *w) {
        EXPECT_TRUE(w->rbHungarian->isChecked());
        // Converting an empty field gives an empty result and no message. The count of one message
        // at the end holds only because this press adds none.
        QTest::mouseClick(w->btnConvert, Qt::LeftButton);
        EXPECT_EQ(w->edOutput->text(), QString());
        // Zero, a negative whole number and a fraction typed with a decimal comma: "1234,75" must
        // be read as 1234.75.
        const struct
        {
            const char *typed;
            double value;
        } cases[] = {{"0", 0}, {"-5", -5}, {"1234,75", 1234.75}};
        for (const auto &tc : cases) {
            // Both languages are tried for every number. Hungarian comes first, so the Romanian
            // result for the last number is what the output field holds when the loops end.
            for (QRadioButton *language : {w->rbHungarian, w->rbRomanian}) {
                language->click();
                w->edInput->setText(QString::fromLatin1(tc.typed));
                QTest::mouseClick(w->btnConvert, Qt::LeftButton);
                // The sign is an output of AmountToWords, set here to a definite value before the
                // call. The comparison uses the words alone.
                bool negative = true;
                QString words;
                AmountToWords(negative, language == w->rbRomanian ? qiro::kWordsRomanian : qiro::kWordsHungarian,
                              words, tc.value);
                EXPECT_EQ(w->edOutput->text(), words) << tc.typed;
                EXPECT_FALSE(words.isEmpty()) << tc.typed;
            }
        }
        // Input that is no number must leave the earlier result in the field. The text is
        // remembered first, since an empty output would not show whether it was kept or cleared.
        const QString kept = w->edOutput->text();
        w->edInput->setText(QStringLiteral("12a"));
        QTest::mouseClick(w->btnConvert, Qt::LeftButton);
        EXPECT_EQ(w->edOutput->text(), kept);
        w->reject();
    });
    runMenu(QStringLiteral("ShowModal"), QStringLiteral("TfrmConvert"));
    ASSERT_TRUE(window.answered());
    // Exactly one message for the whole visit, and it quotes the input that could not be read.
    ASSERT_EQ(dialogs.records().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("12a")));
}

// Several searches are run on the same window with changing filters. After them the parameters
// that were sent are checked as well, so a filter that works merely by hiding rows in the grid
// would be found out.
TEST_F(CodeRegisterTest, MiscellaneousItemsAreSearchedByTheirFiltersAndOnlyLiveOwnItemsChange)
{
    // Three items under the common prefix TVEGY: 1 is live, 2 is marked as storno and 3 is
    // deleted. They differ in these marks so that each filter and button state has an item of its
    // own.
    serverSql(QStringLiteral(
        "insert into misc_document (id, guid, document_number, customer_account_type_id, customer_id, document_date, "
        "document_amount, pretence_id, acc_guid, storno_flag, deleted) values "
        "(99101, '{TV-1}', 'TVEGY-1', 1, 2, '2021-03-01 00:00:00', 1200, 31001, '{TVA-1}', null, null), "
        "(99102, '{TV-2}', 'TVEGY-2', 1, 2, '2021-03-02 00:00:00', 800, 31001, null, 'y', null), "
        "(99103, '{TV-3}', 'TVEGY-3', 1, 2, '2021-03-03 00:00:00', 500, 31001, null, null, 'y')"));
    // The account row that belongs to TVEGY-1. Deleting the item must take this row away too.
    serverSql(QStringLiteral("insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                             "document_type_id, misc_document_guid, document_number, document_date, cus_debit_amount) "
                             "values (99111, '{TVA-1}', 2, 1, 5, '{TV-1}', 'TVEGY-1', '2021-03-01 00:00:00', 1200)"));
    // An item from another table with a number of the same prefix. It appears among the results
    // only when cbx_comp_too is ticked.
    serverSql(QStringLiteral("insert into kompenzal (id, guid, document_number, customer_id, customer_account_type_id, "
                             "document_date, document_amount) values (99121, '{TK-1}', 'TVEGY-K1', 2, 1, "
                             "'2021-03-04 00:00:00', 300)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    OnModal<Tfrmvegyes> window([&](Tfrmvegyes *w) {
        // The document numbers in the order of the grid, joined by commas, so one comparison
        // checks which rows are listed and in what order.
        const auto numbers = [w] {
            QStringList out;
            for (int row = 0; row < w->tv->RowCount(); ++row)
                out << w->Rows()->ValueAt(w->tv->RowPosition(row), w->Rows()->FieldByName(QStringLiteral("document_number"))).toString();
            return out.join(u',');
        };
        // Moves the focus to the row with this number. If the number is not listed the focus stays
        // where it was, so the button states read afterwards would belong to another row.
        const auto focus = [w](const QString &number) {
            for (int row = 0; row < w->tv->RowCount(); ++row)
                if (w->Rows()->ValueAt(w->tv->RowPosition(row), w->Rows()->FieldByName(QStringLiteral("document_number"))) == number)
                    w->tv->SetFocusedRowIndex(row);
        };
        // Typed in lower case, and the field must show it in upper case. The number exists
        // nowhere, so the first search finds nothing.
        QTest::keyClicks(w->e_number, QStringLiteral("tvegy-x"));
        seen << w->e_number->text();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // With no row found, modifying is hidden while entering a new item stays possible.
        seen << QString::number(w->b_modify->isVisible()) << QString::number(w->b_new->isVisible());
        w->e_number->setText(QStringLiteral("TVEGY"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        seen << numbers() << QString::number(w->tv->ColumnByFieldName(QStringLiteral("deleted"))->Visible());
        // The storno item may be viewed but no longer modified, hence "01".
        focus(QStringLiteral("TVEGY-2"));
        seen << QStringLiteral("%1%2").arg(w->b_modify->isEnabled()).arg(w->b_view->isEnabled());
        // Both boxes are ticked, yet only TVEGY-3 is listed: TVEGY-K1 is not deleted and so falls
        // out. The column of the deletion mark becomes visible in this mode.
        w->cbx_comp_too->setChecked(true);
        w->cbx_deleted_only->setChecked(true);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        seen << numbers() << QString::number(w->tv->ColumnByFieldName(QStringLiteral("deleted"))->Visible());
        // cbx_comp_too is still ticked, so now the two undeleted items and TVEGY-K1 are listed
        // together.
        w->cbx_deleted_only->setChecked(false);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // The item from the other table can be viewed here but not modified, the same "01" as for
        // the storno item.
        focus(QStringLiteral("TVEGY-K1"));
        seen << numbers() << QStringLiteral("%1%2").arg(w->b_modify->isEnabled()).arg(w->b_view->isEnabled());
        focus(QStringLiteral("TVEGY-1"));
        // This deletion is confirmed with OK, unlike the registers above, where the answer is Yes.
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        seen << numbers();
        w->reject();
    });
    runMenu(QStringLiteral("Open_vegyrogz"));
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("TVEGY-X"), QStringLiteral("0"), QStringLiteral("1"),
                                 QStringLiteral("TVEGY-1,TVEGY-2"), QStringLiteral("0"), QStringLiteral("01"),
                                 QStringLiteral("TVEGY-3"), QStringLiteral("1"),
                                 QStringLiteral("TVEGY-1,TVEGY-2,TVEGY-K1"), QStringLiteral("01"),
                                 QStringLiteral("TVEGY-2,TVEGY-K1")}));
    // The item itself is marked and kept, while its account row is removed for good: "y|0".
    EXPECT_EQ(serverValue(QStringLiteral("select deleted || '|' || (select count(*) from customer_account where guid = "
                                         "'{TVA-1}') from misc_document where guid = '{TV-1}'")),
              QStringLiteral("y|0"));
    // The lambda is called on the spot and collects the first parameter of each search in the
    // order sent. Index 0 is the search for TVEGY-X, 1 the plain TVEGY, 2 the deleted ones and 3
    // the one after the box was cleared.
    const QList<QVariantMap> searches = [&] {
        QList<QVariantMap> out;
        for (const QJsonArray &p : paramsOf(takeSent(), QStringLiteral("misc_document.get_misc_documnet_list")))
            out << p.at(0).toObject().toVariantMap();
        return out;
    }();
    // At least four and not exactly four, because the window may search again after the deletion.
    ASSERT_GE(searches.size(), 4);
    EXPECT_EQ(searches.at(1).value(QStringLiteral("deleted")).toString(), QStringLiteral("n"));
    // An unticked box is left out of the parameters and not sent as "n", while the deletion filter
    // is sent either way.
    EXPECT_FALSE(searches.at(1).contains(QStringLiteral("comp_too")));
    EXPECT_EQ(searches.at(2).value(QStringLiteral("deleted")).toString(), QStringLiteral("y"));
    EXPECT_EQ(searches.at(2).value(QStringLiteral("comp_too")).toString(), QStringLiteral("y"));
}

// A prefix can belong to one reminder type, and it may bring a format that replaces the templates.
// The case walks through a taken code, a missing prefix, a taken prefix and a free one, and then
// checks what is locked once the type is saved.
TEST_F(CodeRegisterTest, AReminderTypeTakesItsPrefixOnceAndItsPrefixsFormatInsteadOfTemplates)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    OnModal<Tfelsz_torzs_frm> list([&](Tfelsz_torzs_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *code = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_code")));
            auto *prefix = qobject_cast<QComboBox *>(d->Field(QStringLiteral("lc_prefix")));
            // Real focus is needed for the Tab key below to leave the field, and a window has that
            // only when it is active.
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            code->setFocus();
            QTest::keyClicks(code, QStringLiteral("UG"));
            dialogs.clear();
            // The code is checked on leaving the field, before any press of OK.
            QTest::keyClick(code, Qt::Key_Tab);
            seen << dialogs.messages().join(u'|');
            // A free code and a description are set, so the next press can complain about nothing
            // but the prefix.
            setText(d, "e_code", QStringLiteral("T9"));
            setText(d, "e_description", QStringLiteral("Teszt felszólítás"));
            seen << pressOk(d);
            // setCurrentIndex does not emit activated, which Qt sends only for a choice made by
            // the user. The signal is therefore emitted by hand below, or the check of the prefix
            // would not run.
            prefix->setCurrentIndex(prefix->findData(10601));
            dialogs.clear();
            emit prefix->activated(prefix->currentIndex());
            seen << dialogs.messages().join(u'|');
            // A free prefix: its own format 7352 is filled in and the template field lc_head
            // disappears, since the format stands in its place.
            prefix->setCurrentIndex(prefix->findData(10604));
            emit prefix->activated(prefix->currentIndex());
            seen << QString::number(d->Value(QStringLiteral("lc_format")).toInt())
                 << QString::number(d->Field(QStringLiteral("lc_head"))->isVisible());
            qobject_cast<QCheckBox *>(d->Field(QStringLiteral("cbx_vevo")))->setChecked(true);
            seen << pressOk(d);
        });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("AZONOSITO"), QStringLiteral("T9")));
        OnModal<TMasterEditDialog> modify([&](TMasterEditDialog *d) {
            // Expected "00": once the type is saved, neither its code nor its prefix can be
            // changed.
            seen << QStringLiteral("%1%2").arg(d->Field(QStringLiteral("e_code"))->isEnabled())
                        .arg(d->Field(QStringLiteral("lc_prefix"))->isEnabled());
            d->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(modify.answered());
        // The log already has one row, which can only come from the creation just made, and it
        // offers no button for adding rows by hand.
        OnModal<Tfelszt_log_frm> log([&](Tfelszt_log_frm *l) {
            seen << QString::number(l->tv->RowCount()) << QString::number(l->b_new_rec->isVisible());
            l->reject();
        });
        QTest::mouseClick(w->b_log, Qt::LeftButton);
        EXPECT_TRUE(log.answered());
        w->reject();
    });
    runMenu(QStringLiteral("Open_felsz_torzs"));
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Ez az azonosító már létezik!"),
                                 QStringLiteral("open: ") + GetLangText(1000600, QStringLiteral("Prefix kötelező")),
                                 QStringLiteral("Ezt a prefixet másik felszólítás típus használja!"),
                                 QStringLiteral("7352"), QStringLiteral("0"), QStringLiteral("saved"),
                                 QStringLiteral("00"), QStringLiteral("1"), QStringLiteral("0")}));
    // The template id is null, shown as none, because the prefix brought a format. The other parts
    // are the prefix, the format, the ticked box as "y" and the description from params_name.
    EXPECT_EQ(serverValue(QStringLiteral("select t.prefix_id || '|' || t.default_format_id || '|' || "
                                         "coalesce(t.sablon_fej_id, 'none') || '|' || t.vevo || '|' || n.description "
                                         "from felszolitas_tipus t, params_name n where n.table_id = "
                                         "'FELSZOLITAS_TIPUS' and n.record_id = t.felsz_tipus_id and t.azonosito = 'T9'")),
              QStringLiteral("10604|7352|none|y|Teszt felszólítás"));
}

// The two halves depend on each other: type 91 starts out deleted, is restored in the first window
// and is then chosen for a recipient in the second.
TEST_F(CodeRegisterTest, AReminderRecipientNeedsAWorkerAndATypeAndADeletedTypeOnlyComesBack)
{
    serverSql(QStringLiteral("insert into felszolitas_tipus (felsz_tipus_id, azonosito, kesedelmes_napok, deleted) "
                             "values (91, 'TD', 5, 'y')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('FELSZOLITAS_TIPUS', 1, 91, 'Teszt törölt típus')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    OnModal<Tfelsz_torzs_frm> types([&](Tfelsz_torzs_frm *w) {
        // A deleted type is hidden until this box is ticked. It cannot be modified, and its delete
        // button offers to restore it.
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("FELSZ_TIPUS_ID"), 91));
        seen << QString::number(w->b_mod_rec->isEnabled()) << w->b_del_rec->text();
        // The press below restores the type after a Yes; the null deletion mark read at the end is
        // its result.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        w->reject();
    });
    runMenu(QStringLiteral("Open_felsz_torzs"));
    ASSERT_TRUE(types.answered());
    OnModal<Tfelsz_cus_frm> list([&](Tfelsz_cus_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // Pressed with nothing filled, then with the worker and at last with the type as well.
            // The messages show that the worker is checked before the type.
            seen << pressOk(d);
            choose(d, "lc_usr", 3);
            seen << pressOk(d);
            choose(d, "lc_type", 91);
            seen << pressOk(d);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        OnModal<TMasterEditDialog> view([&](TMasterEditDialog *d) {
            seen << QString::number(d->pnl_edit->isEnabled());
            d->reject();
        });
        // Plain Return opens the record for viewing, with the editing panel disabled, while
        // Ctrl+Return is the modifying key in the lists above.
        QTest::keyClick(w->tv, Qt::Key_Return);
        EXPECT_TRUE(view.answered());
        w->reject();
    });
    runMenu(QStringLiteral("Open_felsz_cus"));
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0"), GetLangText(1000143, QStringLiteral("Visszaállít")),
                                 QStringLiteral("open: ") + GetLangText(1000744, QStringLiteral("A dolgozó megadása kötelező!")),
                                 QStringLiteral("open: ") + GetLangText(1000273, QStringLiteral("Code required !")),
                                 QStringLiteral("saved"), QStringLiteral("0")}));
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') from felszolitas_tipus where felsz_tipus_id = 91")),
              QStringLiteral("-"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from felsz_cus where felsz_tipus_id = 91 and usr_id = 3")),
              QStringLiteral("1"));
}

namespace {

// A project with a sales invoice of 1000 net, a supplier invoice of 1500 net and an internal
// voucher of 200 net, and another project whose voucher must never show with the first.
void SeedTestProjects(const std::function<void(const QString &)> &sql)
{
    // Both projects get status 2, the one the balance window lists when it opens. The projects
    // come first because the items below refer to them by proj_id.
    sql(QStringLiteral("insert into projects (proj_id, proj_name, proj_status) values ('TPRJ-A', 'Teszt projekt A', 2), "
                       "('TPRJ-B', 'Teszt projekt B', 2)"));
    sql(QStringLiteral("insert into invoice (inv_id, inv_type_id, cus_id, filing_prefix, perform_date, deadline_date, memo1) "
                       "values (99301, 1, 2, 'TSZ-1', '2021-05-03 00:00:00', '2021-05-11 00:00:00', 'Teszt vevő'), "
                       "(99302, 3, 3, 'TSZ-2', '2021-05-04 00:00:00', '2021-06-04 00:00:00', 'Teszt szállító')"));
    // The customer invoice is split into two items, 600 and 400, so its line must add up to 1000.
    // The tax values are there to be left out: 1000 against 1500 are net amounts.
    sql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, netto, tax_value, projectguid) values "
                       "(99311, 99301, 1, 600, 162, 'TPRJ-A'), (99312, 99301, 1, 400, 108, 'TPRJ-A'), "
                       "(99313, 99302, 1, 1500, 405, 'TPRJ-A')"));
    sql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                       "voucher_date, memo, cus_id) values (99321, 'TBB', 2021, 1, '2021-05-05 00:00:00', 'Teszt belső', "
                       "2), (99322, 'TBB', 2021, 2, '2021-05-06 00:00:00', 'Másik projekt', 2)"));
    // The 999 of the other project is far from all the other sums, so it would stand out if it
    // slipped into a total of the first.
    sql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, value, projectguid) values "
                       "(99331, 99321, 200, 'TPRJ-A'), (99332, 99322, 999, 'TPRJ-B')"));
}

} // namespace

// The project's customer side is 1000 from the invoice plus 200 from the voucher, and its supplier
// side is 1500. The difference of 300 is shown under the larger side, and the label under the
// smaller one stays empty.
TEST_F(CodeRegisterTest, OneProjectsLinesAddUpAndTheBalanceStandsUnderTheLargerSide)
{
    // The seeding function is a free one and cannot reach serverSql, which belongs to the fixture,
    // so the call is handed over as a lambda.
    SeedTestProjects([this](const QString &sql) { serverSql(sql); });
    // The project picker of the fleet area answers with the test's project; the picker the
    // process had comes back after the case.
    struct TRestore
    {
        // The member is filled when the object is made, which must happen before the slot is
        // replaced below. The destructor puts the old picker back even when an ASSERT leaves the
        // case early.
        TNeighbourServices::SelectProjectForSearchFn kept = TNeighbourServices::SelectProjectForSearchSlot();
        ~TRestore() { TNeighbourServices::SelectProjectForSearchSlot() = kept; }
    } restore;
    TNeighbourServices::SelectProjectForSearchSlot() = [](QWidget *, QString &id, QString &name) {
        id = QStringLiteral("TPRJ-A");
        name = QStringLiteral("Teszt projekt A");
        return true;
    };
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    OnModal<TFrm_projectl> window([&](TFrm_projectl *w) {
        // Without a project there is nothing to search for, so the button is disabled until one
        // has been picked.
        seen << QString::number(w->b_search->isEnabled());
        QTest::mouseClick(w->b_project, Qt::LeftButton);
        // The first of May 2021 lies before all the seeded documents. The end date is left empty
        // on purpose.
        w->dattol->SetDate(qiro::ToDateTime(QDate(2021, 5, 1)));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // An empty to-date became today plus 400 days, visibly.
        seen << QString::number(DeskDay(w->datig) == qiro::ClockToday().addDays(400));
        // A row is written as its kind followed by its number: "S" and "TSZ-1" give "STSZ-1",
        // while the voucher begins with "V". The two items of the customer invoice appear as one
        // line.
        QStringList rows;
        for (int i = 0; i < w->Lines()->RecordCount(); ++i)
            rows << w->Lines()->ValueAt(i, w->Lines()->FieldByName(QStringLiteral("tipus"))).toString() +
                        w->Lines()->ValueAt(i, w->Lines()->FieldByName(QStringLiteral("szlasz"))).toString();
        seen << rows.join(u',');
        seen << w->lbl_cus_total->text() << w->lbl_sup_total->text() << w->lbl_cus_balance->text()
             << w->lbl_sup_balance->text();
        w->reject();
    });
    runMenu(QStringLiteral("Open_project_lek"));
    ASSERT_TRUE(window.answered());
    // The checks below read the list by position, so the case stops here if a step is missing.
    ASSERT_EQ(seen.size(), 7);
    // The voucher's number is put together by the server's own prefix_str, so the case does not
    // repeat how such a number is formatted.
    EXPECT_EQ(seen.mid(0, 3), (QStringList{QStringLiteral("0"), QStringLiteral("1"),
                                           QStringLiteral("STSZ-1,STSZ-2,V") + serverValue(QStringLiteral(
                                               "select prefix_str('TBB', 2021, 1) from dual"))}));
    // Customer 1000 + 200, supplier 1500: the 300 balance stands under the supplier total.
    EXPECT_EQ(QString(seen.at(3)).remove(QRegularExpression(QStringLiteral("[^0-9]"))).left(4), QStringLiteral("1200"));
    // Everything but digits is removed and the leading ones are compared. "1 500,00" becomes
    // "150000" and then "1500", so neither the thousands separator nor the number of decimals
    // matters.
    EXPECT_EQ(QString(seen.at(4)).remove(QRegularExpression(QStringLiteral("[^0-9]"))).left(4), QStringLiteral("1500"));
    EXPECT_TRUE(seen.at(5).isEmpty());
    EXPECT_EQ(QString(seen.at(6)).remove(QRegularExpression(QStringLiteral("[^0-9]"))).left(3), QStringLiteral("300"));
}

// The list of balances is searched first, then the lines of one project are shown, and at last the
// status is changed. The same figures as in the single project window must appear, here as one
// signed number.
TEST_F(CodeRegisterTest, ProjectBalancesListTheStatusesProjectsAndTheCurrentOnesLines)
{
    SeedTestProjects([this](const QString &sql) { serverSql(sql); });
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList seen;
    OnModal<TFrm_projectek> window([&](TFrm_projectek *w) {
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // Stays at -1 if the project is not listed, and the assertion after the loop then stops
        // the handler before the number is used as a row.
        int row = -1;
        for (int i = 0; i < w->tvBalances->RowCount(); ++i)
            if (w->Balances()->ValueAt(w->tvBalances->RowPosition(i), w->Balances()->FieldByName(QStringLiteral("proj_id"))) ==
                QStringLiteral("TPRJ-A"))
                row = i;
        ASSERT_GE(row, 0);
        // The row number belongs to the grid, whereas values are read by record position. Both are
        // needed here: the position for reading and the row for setting the focus.
        const int position = w->tvBalances->RowPosition(row);
        // Customer side minus supplier side, 1200 - 1500 = -300.
        seen << w->Balances()->ValueAt(position, w->Balances()->FieldByName(QStringLiteral("egyenleg"))).toString();
        // Showing the lines and focusing the project fills the second list with its three
        // documents: two invoices and one voucher. The voucher of the other project must not be
        // counted.
        w->cbx_items->setChecked(true);
        w->tvBalances->SetFocusedRowIndex(row);
        seen << QString::number(w->LineRows()->RecordCount()) << QString::number(w->b_item->isVisible());
        // A closed status lists none of the active test projects.
        w->rg_status->setCurrentIndex(1);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // Looks at all the records and not just the first. The common beginning TPRJ catches both
        // of the seeded projects.
        bool listed = false;
        for (int i = 0; i < w->Balances()->RecordCount(); ++i)
            listed |= w->Balances()->ValueAt(i, w->Balances()->FieldByName(QStringLiteral("proj_id"))).toString().startsWith(
                QStringLiteral("TPRJ"));
        seen << QString::number(listed);
        w->reject();
    });
    runMenu(QStringLiteral("Open_projektek"));
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("-300"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("0")}));
}

// The same button prints two different reports: the balances while the lines are hidden, and the
// current project's lines once they are shown. Nothing reaches a printer; the texts are taken from
// the prepared report.
TEST_F(CodeRegisterTest, TheProjectListPrintsTheBalancesOrTheCurrentProjectsLines)
{
    SeedTestProjects([this](const QString &sql) { serverSql(sql); });
    // Declared before the object that restores the backend. Locals are destroyed in reverse order,
    // so the old backend is back in place before these printers go away.
    qiro::test::TextPrinters printers;
    struct TRestorePrinters
    {
        TPrinterBackend *kept;
        ~TRestorePrinters() { TPrinterBackend::Set(kept); }
    } restore{TPrinterBackend::Set(&printers)};
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QList<QStringList> printed;
    // Makes a handler for one printer dialog and must be called before the click that opens it.
    // The caller keeps the returned pointer until the click is over, since the handler ends with
    // it.
    const auto capture = [&] {
        return std::make_unique<OnModal<Tfrm_choose_printer>>([&](Tfrm_choose_printer *p) {
            // The report has no items until it has been prepared. All its texts are then collected
            // and the dialog is cancelled, so nothing is printed.
            p->report->Prepare();
            QStringList texts;
            for (const qiro::report::TReportItem &i : p->report->Items())
                texts << i.text;
            printed << texts;
            QTest::mouseClick(p->b_cancel, Qt::LeftButton);
        });
    };
    OnModal<TFrm_projectek> window([&](TFrm_projectek *w) {
        // There is nothing to print before the first search, so the button becomes enabled only
        // with the results.
        EXPECT_FALSE(w->b_list->isEnabled());
        w->dattol->SetDate(qiro::ToDateTime(QDate(2021, 5, 1)));
        w->datig->SetDate(qiro::ToDateTime(QDate(2021, 5, 31)));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        ASSERT_TRUE(w->b_list->isEnabled());
        {
            // The block ends the life of this handler before the second one is made, so the two
            // dialogs cannot be mixed up.
            auto print = capture();
            QTest::mouseClick(w->b_list, Qt::LeftButton);
        }
        // With the lines shown, the current project's lines are printed.
        int row = -1;
        for (int i = 0; i < w->tvBalances->RowCount(); ++i)
            if (w->Balances()->ValueAt(w->tvBalances->RowPosition(i), w->Balances()->FieldByName(QStringLiteral("proj_id"))) ==
                QStringLiteral("TPRJ-A"))
                row = i;
        ASSERT_GE(row, 0);
        // From here on the button prints the lines, and the focused row decides whose lines they
        // are.
        w->cbx_items->setChecked(true);
        w->tvBalances->SetFocusedRowIndex(row);
        {
            auto print = capture();
            QTest::mouseClick(w->b_list, Qt::LeftButton);
        }
        w->reject();
    });
    runMenu(QStringLiteral("Open_projektek"));
    ASSERT_TRUE(window.answered());
    // One list of texts for each print: the balances at index 0 and the lines at index 1.
    ASSERT_EQ(printed.size(), 2);
    const QStringList &balances = printed.at(0);
    EXPECT_TRUE(balances.contains(GetLangText(1005738, QStringLiteral("Projekt lista"))));
    // The period may stand in the fixed form or in the short date format of the workstation, so
    // either one is accepted.
    EXPECT_TRUE(balances.contains(QStringLiteral("2021.05.01-2021.05.31")) ||
                balances.contains(qiro::ShortDateText(QDate(2021, 5, 1)) + u'-' + qiro::ShortDateText(QDate(2021, 5, 31))))
        << balances.join(u'|').toStdString();
    EXPECT_TRUE(balances.contains(QStringLiteral("Teszt projekt A")));
    EXPECT_TRUE(balances.contains(QStringLiteral("Teszt projekt B")));
    // The summary has no document lines.
    EXPECT_FALSE(balances.contains(QStringLiteral("TSZ-1")));
    const QStringList &lines = printed.at(1);
    for (const char *expected : {"TSZ-1", "TSZ-2", "Teszt projekt A"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected << ": " << lines.join(u'|').toStdString();
    // The first report lists both projects, but the second covers the current one alone.
    EXPECT_FALSE(lines.contains(QStringLiteral("Teszt projekt B")));
    EXPECT_TRUE(lines.contains(GetLangText(1005759, QStringLiteral("Projekt netto egyenleg:"))));
    EXPECT_TRUE(lines.contains(GetLangText(1005760, QStringLiteral("Teljes netto egyenleg:"))));
    // Customer 1000 + 200 against supplier 1500.
    const auto digits = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("[^0-9-]"))); };
    // Each text is reduced to its digits and minus sign. A balance of -300 printed with two
    // decimals becomes "-30000", and without decimals "-300"; both are accepted, but the minus
    // must be there.
    QStringList amounts;
    for (const QString &t : lines)
        amounts << digits(t);
    EXPECT_TRUE(amounts.contains(QStringLiteral("-30000")) || amounts.contains(QStringLiteral("-300")))
        << lines.join(u'|').toStdString();
}

// The window is shown without a modal loop, so the case can send keys and watch the focus
// directly. A handler is needed only for the entry window that Insert opens.
TEST_F(CodeRegisterTest, TheMiscellaneousItemsStepWithEnterAndInsertStartsANewItemFromAnyField)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tfrmvegyes w(nullptr);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    // Throws away what was sent while the window opened, so that the check below sees just the
    // calls caused by the keys.
    takeSent();
    // Enter in a field steps on instead of searching; Shift+Enter steps back.
    w.e_number->setFocus();
    QTest::keyClick(w.e_number, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), w.e_number);
    // The field reached by Enter is remembered and not named, so the case holds whichever field
    // comes next in the order.
    QWidget *next = QApplication::focusWidget();
    QTest::keyClick(next, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.e_number);
    // Neither key press may have started a search.
    EXPECT_TRUE(qiro::test::paramsOf(takeSent(), QStringLiteral("misc_document.get_misc_documnet_list")).isEmpty());
    // Insert in a criteria field opens the entry of a new item.
    bool opened = false;
    {
        // The entry window is closed at once; that it opened at all is what counts.
        OnModal<TvegytetForm> entry([&](TvegytetForm *e) {
            opened = true;
            e->reject();
        });
        QTest::keyClick(w.e_number, Qt::Key_Insert);
    }
    EXPECT_TRUE(opened);
}

// The chosen list and the text in the field must be emptied together. If the list stayed behind
// while the field was blank, a search would be narrowed without the user seeing it.
TEST_F(CodeRegisterTest, TheChosenProjectsAreForgottenWhenADateChangesOrTheProjectFieldIsEnteredOrLeft)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The picker in force is kept before it is replaced; the guard below puts it back when the
    // case ends.
    const auto previous = TNeighbourServices::SelectProjectListSlot();
    TNeighbourServices::SelectProjectListSlot() = [](QWidget *, int, QString &list, const QString &) {
        list = QStringLiteral("{TPRJ-A},{TPRJ-B}");
        return true;
    };
    struct TRestore
    {
        TNeighbourServices::SelectProjectListFn kept;
        ~TRestore() { TNeighbourServices::SelectProjectListSlot() = kept; }
    } restore{previous};
    TFrm_projectek w(nullptr);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    // Tells whether both the list and the field were filled. It is called again before each part,
    // because the part before it has emptied them, and clearing an empty list would prove nothing.
    const auto choose = [&w] {
        QTest::mouseClick(w.b_projects, Qt::LeftButton);
        return w.projectList == QStringLiteral("{TPRJ-A},{TPRJ-B}") && !w.e_projects->text().isEmpty();
    };
    // A date typed over.
    ASSERT_TRUE(choose());
    w.dattol->setFocus();
    // Typing over the date is what has to drop the choice, so the digits are sent as keys.
    QTest::keyClicks(w.dattol, QStringLiteral("20270104"));
    EXPECT_TRUE(w.projectList.isEmpty());
    EXPECT_TRUE(w.e_projects->text().isEmpty());
    // The project field clicked into.
    ASSERT_TRUE(choose());
    QTest::mouseClick(w.e_projects, Qt::LeftButton);
    EXPECT_TRUE(w.projectList.isEmpty());
    // And left.
    ASSERT_TRUE(choose());
    w.e_projects->setFocus(Qt::OtherFocusReason);
    // The list is filled by hand after the field has been entered, because entering it already
    // clears the choice. What empties it now can only be leaving the field with Tab.
    w.projectList = QStringLiteral("{TPRJ-A}");
    QTest::keyClick(w.e_projects, Qt::Key_Tab);
    EXPECT_TRUE(w.projectList.isEmpty());
}

// The balance sheet goes to the export window under its own title, the project field and the
// period as its subtitle; with the lines shown it is the lines' grid that goes.
TEST_F(CodeRegisterTest, TheBalanceSheetIsHandedOverUnderItsOwnTitleWithTheProjectAndPeriodBelow)
{
    SeedTestProjects([this](const QString &sql) { serverSql(sql); });
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The current picker is saved as the object is made and returned by its destructor, so later
    // cases in the same process do not get the one set below.
    struct TRestore
    {
        TNeighbourServices::SelectProjectListFn kept = TNeighbourServices::SelectProjectListSlot();
        ~TRestore() { TNeighbourServices::SelectProjectListSlot() = kept; }
    } restore;
    TNeighbourServices::SelectProjectListSlot() = [](QWidget *, int, QString &list, const QString &) {
        list = QStringLiteral("{TPRJ-A}");
        return true;
    };
    // The handler stores a copy of the arguments for each call, so no real export window opens and
    // both calls can be compared afterwards.
    QList<TGridExportPrintArgs> handed;
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&handed](const TGridExportPrintArgs &a) { handed << a; });
    // The handler refers to the list above, so it must be taken out before that list is destroyed.
    // The guard is declared later and is therefore run earlier.
    const auto restoreHandler = qScopeGuard([&] { SetGridExportPrintHandler(previous); });
    TFrm_projectek w(nullptr);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    w.dattol->SetDate(qiro::ToDateTime(QDate(2021, 5, 1)));
    w.datig->SetDate(qiro::ToDateTime(QDate(2021, 5, 31)));
    QTest::mouseClick(w.b_projects, Qt::LeftButton);
    // The picker returns an id in braces, but the field must show the project's name, as the name
    // is what goes into the subtitle.
    ASSERT_EQ(w.e_projects->text(), QStringLiteral("Teszt projekt A"));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_TRUE(w.b_sheet->isEnabled());
    // Pressed with the lines hidden and then with them shown. The first call must hand over the
    // grid of balances and the second the grid of lines.
    QTest::mouseClick(w.b_sheet, Qt::LeftButton);
    w.cbx_items->setChecked(true);
    QTest::mouseClick(w.b_sheet, Qt::LeftButton);
    ASSERT_EQ(handed.size(), 2);
    // The dates are taken as the fields display them, with the padding trimmed, so the expected
    // subtitle follows their format: project name, a space, then from and to joined by a hyphen.
    const QString subtitle = QStringLiteral("Teszt projekt A ") + w.dattol->MaskedText().trimmed() + u'-' +
                             w.datig->MaskedText().trimmed();
    // Title and subtitle are the same in both calls; the grid is the one thing that changes.
    for (const TGridExportPrintArgs &a : handed) {
        EXPECT_EQ(a.title, GetLangText(1010746, QStringLiteral("Projekt egyenlegek")));
        EXPECT_EQ(a.reportTitle, subtitle);
    }
    EXPECT_EQ(handed[0].control, w.tvBalances);
    EXPECT_EQ(handed[1].control, w.tvLines);
}
