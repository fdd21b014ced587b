// The partner register against the reference server over the real transport: found by
// a part of the name, opened, changed and saved from the keyboard, the lock of another
// user, refused input, an abandoned new partner, the chooser and the credit check.

#include "partnerregisterfixture.h"
#include "widgets/screenfit.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/lookuphelpers.h"
#include "controls/zstdctrls.h"
#include "documents/output/bigquestion.h"
#include "partners/creditcheck.h"
#include "partners/customerform.h"
#include "partners/customerpdppage.h"
#include "partners/customerselect.h"
#include "partners/partnersearchhooks.h"
#include "rpc/rpcdataset.h"
#include "shell/shareddatamod.h"

#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QScreen>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

namespace {

using qiro::test::pressKey;
using qiro::test::typeText;

} // namespace

// The search bars, every criteria page and the buttons fit a small screen.
TEST_F(PartnerRegisterTest, FitsASmallScreen)
{
    // The helper answers with a text, so a failing comparison prints what it reported; an empty
    // text is the passing result.
    TfrmCustomer *w = open();
    EXPECT_EQ(qiro::test::SmallScreenOverflow(w), QString());
}

// The register opens in the size it was closed in; a chooser placed beside its caller
// leaves that size alone.
TEST_F(PartnerRegisterTest, TheRegisterOpensInTheSizeItWasLastClosedIn)
{
    TfrmCustomer *w = open();
    // The size is worked out from the screen the test runs on, so the window fits there: an
    // available area of 1920 by 1040 gives 1860 by 960.
    w->resize(w->screen()->availableGeometry().size() - QSize(60, 80));
    // The size is read back instead of reusing the requested one, because a widget's minimum size
    // can change what resize() gives. The stored values and the reopened window are both compared
    // with this real size.
    const QSize left = w->size();
    w->close();
    // The inner "order by" puts height before width, and the expected text is built in that order,
    // for example "height=960,width=1860". The same query runs again after the second close, so
    // both checks read the same two rows.
    const QString saved = QStringLiteral("select group_concat(key_value || '=' || data_value, ',') from "
                                         "(select key_value, data_value from saved_form_datas where form_name = "
                                         "'frmCustomer' and key_value in ('width', 'height') order by key_value)");
    EXPECT_EQ(serverValue(saved), QStringLiteral("height=%1,width=%2").arg(left.height()).arg(left.width()));

    w = open();
    EXPECT_EQ(w->size(), left);
    // Placement is set on the window while it is open, so the close below already runs as that of
    // a chooser. The window is then made 100 pixels lower, which would show as 860 instead of 960
    // in the stored height.
    w->Placement = 1;
    w->resize(left - QSize(0, 100));
    // Without a real difference in size the last check would pass even if the close had stored the
    // chooser's size, so the test stops here when the resize had no effect.
    ASSERT_NE(w->size(), left);
    w->close();
    EXPECT_EQ(serverValue(saved), QStringLiteral("height=%1,width=%2").arg(left.height()).arg(left.width()));
}

// Runs the keyboard round on partner 101: Return in the name searches, Ctrl+Return on a row opens
// the card for editing under a lock, and Return in the phone field saves and goes back to the
// search page. A second window then opens the card with plain Return, which shows it without
// editing.
TEST_F(PartnerRegisterTest, FindByPartOfTheNameChangeThePhoneSaveAndReopen)
{
    TfrmCustomer *w = open();
    w->e_search_full_name->setFocus();
    // The name is typed in lower case and without accents, while the rows expected below carry
    // both, so the search has to compare simplified forms of the names.
    typeText(w->e_search_full_name, QStringLiteral("kovacs"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    // Where a step can be refused, the texts of the dialogs shown so far are joined into the
    // failure output, because a refusal explains itself there and not in the widget being checked.
    ASSERT_TRUE(w->qrySearch()->Active()) << dialogs.messages().join(u'|').toStdString();
    // The demo's Kovács János is found with the others (and the firm Kovács és Társa Bt.);
    // the own firm's records 1 and 2 never appear, whatever their names. By name.
    EXPECT_EQ(column(QStringLiteral("Név")),
              (QStringList{QStringLiteral("Kovács és Társa Bt."), QStringLiteral("Kovács János"),
                           QStringLiteral("Kovács Péter"), QStringLiteral("Kovácsné Szabó Éva")}));
    // A disabled search button is the sign that the listed result belongs to the criteria as they
    // stand. Other tests here rely on the same state before they use the page tabs.
    EXPECT_FALSE(w->btn_search->isEnabled());

    // The key below acts on the focused row. The search gave four rows, so the wanted partner has
    // to be focused first.
    focusRow(QStringLiteral("Kovács Péter"));
    pressKey(w->tvSearch, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
    // An enabled save button tells a card open for editing from one opened to look at; both are
    // shown on the same page, so the page check alone would not tell them apart.
    ASSERT_TRUE(w->b_save->isEnabled()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w->e_full_name->text(), QStringLiteral("Kovács Péter"));
    EXPECT_EQ(w->ce_cus_phone->text(), QStringLiteral("+36 1 555 1101"));
    // Opening for editing puts one row for this record into the server's lock table. After the
    // save the count is taken over the whole CUSTOMER table and must be 0, so a lock left on
    // another partner would show too.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'CUSTOMER' and "
                                         "record_id = '101'")),
              QStringLiteral("1"));

    w->ce_cus_phone->setFocus();
    // The stored number is selected first so that typing replaces it; otherwise the new digits
    // would be put into the old text.
    w->ce_cus_phone->selectAll();
    typeText(w->ce_cus_phone, QStringLiteral("+36 1 444 2020"));
    pressKey(w->ce_cus_phone, Qt::Key_Return);
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_search) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select cus_tel from customer where cus_id = 101")),
              QStringLiteral("+36 1 444 2020"));
    EXPECT_EQ(serverValue(QStringLiteral("select record_modify_user_name from customer where cus_id = 101")),
              QStringLiteral("Administrator"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'CUSTOMER'")),
              QStringLiteral("0"));
    // The values on the server show that the phone changed; the recorded requests show by which
    // way. The save must have called the update procedure, whose name is the first parameter of
    // the request and is compared without regard to case.
    const QList<choosertest::Sent> sent = takeSent();
    const auto write = std::find_if(sent.begin(), sent.end(), [](const choosertest::Sent &s) {
        return s.method == QLatin1String("db.execute_procedure") &&
               s.params.at(0).toString().compare(QLatin1String("PKG_CUS.UPDATE_CUSTOMER"), Qt::CaseInsensitive) == 0;
    });
    ASSERT_NE(write, sent.end());

    // Reopened: the search lists the partner again and the card shows the new phone.
    window.reset();
    // The first window was destroyed, so the phone read below has to come from the server and
    // cannot be left over in the old card's widgets.
    w = open();
    typeText(w->e_search_full_name, QStringLiteral("Kovács P"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    focusRow(QStringLiteral("Kovács Péter"));
    pressKey(w->tvSearch, Qt::Key_Return);
    ASSERT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
    EXPECT_EQ(w->ce_cus_phone->text(), QStringLiteral("+36 1 444 2020"));
    // The card was opened with plain Return this time, so it shows the partner without offering to
    // save.
    EXPECT_FALSE(w->b_save->isEnabled());
}

// The payment type chosen on the card brings its own deadline, and "Alapértelmezett" puts
// it back over one the user typed.
TEST_F(PartnerRegisterTest, APaymentTypeBringsItsDefaultDeadline)
{
    TfrmCustomer *w = open();
    w->e_search_full_name->setFocus();
    typeText(w->e_search_full_name, QStringLiteral("Kovács P"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    focusRow(QStringLiteral("Kovács Péter"));
    pressKey(w->tvSearch, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(w->b_save->isEnabled()) << dialogs.messages().join(u'|').toStdString();
    // With the default box ticked the deadline field is disabled, as the end of the test shows.
    // Unticking it gives the user a deadline of his own, which the payment type must then replace.
    w->cb_finance_def_pay_deadline->setChecked(false);
    // The expected deadline is read from the payment type's own row and not written into the test,
    // so changed seed values do not break it. A type without a deadline counts as 0.
    auto deadlineOf = [&](const QString &description) {
        return serverValue(QStringLiteral("select coalesce(def_deadline, 0) from paytype where description = '%1'")
                               .arg(description))
            .toDouble();
    };
    bool differed = false;
    // At most four steps down the list are tried, and the index check stops before the last entry
    // is passed. With three entries and the first one current, the key is pressed twice.
    for (int i = 0; i < 4 && w->dbcmb_finance_paytype->currentIndex() + 1 < w->dbcmb_finance_paytype->count(); ++i) {
        // 99 is planted before each step. If choosing a type left the field alone, the 99 would
        // still stand there and differ from the type's own deadline.
        w->cue_finance_pay_deadline->SetValue(99);
        QTest::keyClick(w->dbcmb_finance_paytype, Qt::Key_Down);
        const double expected = deadlineOf(w->dbcmb_finance_paytype->currentText());
        // Remembers whether at least one chosen type had a deadline other than 99. If all of them
        // were 99, the comparisons in the loop would hold even with nothing happening, and the
        // assertion after the loop catches that.
        differed = differed || expected != 99;
        EXPECT_DOUBLE_EQ(w->cue_finance_pay_deadline->Value(), expected) << w->dbcmb_finance_paytype->currentText().toStdString();
    }
    ASSERT_TRUE(differed);
    w->cue_finance_pay_deadline->SetValue(99);
    // The box was unticked above, so one click ticks it. That must overwrite the 99 just set with
    // the deadline of the type now chosen and lock the field against typing.
    QTest::mouseClick(w->cb_finance_def_pay_deadline, Qt::LeftButton);
    ASSERT_TRUE(w->cb_finance_def_pay_deadline->isChecked());
    EXPECT_DOUBLE_EQ(w->cue_finance_pay_deadline->Value(), deadlineOf(w->dbcmb_finance_paytype->currentText()));
    EXPECT_FALSE(w->cue_finance_pay_deadline->isEnabled());
}

// Every partner the register lists, whichever area seeded it, is found by the first word
// of its name; the demo's first partner keeps his name in its parts and is a private
// person, as the card reads one.
// Both ways a user looks a partner up, the register's search and the chooser a field
// opens with what was typed into it (the supplier of an order, the buyer of a sale),
// find every seeded partner by the first word of its name.
TEST_F(PartnerRegisterTest, EverySeededPartnerIsFoundByTheStartOfItsName)
{
    // Joining with a null in SQLite makes the whole text null, so the firm flag is turned into "-"
    // first. The trailing "-" in the expected text therefore means that the flag is not set.
    EXPECT_EQ(serverValue(QStringLiteral(
                              "select surname || '|' || forename || '|' || nls_surname || '|' || "
                              "nls_forename || '|' || nvl(cus_firm_flg, '-') from customer where cus_id = ") +
                          kovacsJanosId()),
              QStringLiteral("Kovács|János|KOVACS|JANOS|-"));
    // The names come from the database, so a partner added to the seed data is covered without
    // touching the test. Left out are the own firm's two records, deleted and inactive partners,
    // blank names and records still marked as empty. The names are joined with "|" and split
    // again, so none may contain that sign.
    const QStringList names =
        serverValue(
            QStringLiteral("select group_concat(cus_name, '|') from (select cus_name from customer where "
                           "cus_id not in (1, 2) and deleted is null and inactive is null and "
                           "trim(cus_name) is not null and empty_record is null order by cus_id)"))
            .split(u'|');
    // Guards against a query that finds next to nothing: with a short or empty list the loop below
    // would pass while proving little.
    ASSERT_GT(names.size(), 20) << names.join(u'|').toStdString();
    // The two partners every area's demo data uses are among them, off the own firm's ids.
    for (const QString &demo : {qiro::test::kKovacsJanos, qiro::test::kDunakanyarFlotta})
        EXPECT_TRUE(names.contains(demo)) << names.join(u'|').toStdString();
    EXPECT_EQ(serverValue(
                  QStringLiteral("select group_concat(cus_name, '|') from customer where cus_id in (1, 2)")),
              QStringLiteral("Demo Autóház Kft.|Demo Autóház Kft."));
    TfrmCustomer *w = open();
    // One register window serves all the names, so each round also shows that a new search
    // replaces the result of the round before.
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // The text up to the first blank is what the user types: "Demo Partner Kft." would give
        // "Demo". Several partners may share that word, so the checks ask whether the name is in
        // the list, not whether it is the only one.
        const QString start = name.section(u' ', 0, 0);
        w->e_search_full_name->setFocus();
        // The previous round's word is still in the field; selecting it makes the typing replace
        // it.
        w->e_search_full_name->selectAll();
        typeText(w->e_search_full_name, start);
        pressKey(w->e_search_full_name, Qt::Key_Return);
        ASSERT_TRUE(w->qrySearch()->Active()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(column(QStringLiteral("Név")).contains(name))
            << "register: " << column(QStringLiteral("Név")).join(u'|').toStdString();

        // The chooser takes a single hit at once and lists several.
        TZComboEdit edit;
        edit.setText(start);
        QStringList listed;
        // The handler has to exist before the chooser is called, because a modal window keeps the
        // call from returning until it is closed. It notes the listed names and rejects the
        // window, so the call then answers false.
        choosertest::OnModal<TfrmCustomer> chooser([&listed](TfrmCustomer *f) {
            listed = column(f, QStringLiteral("Név"));
            f->reject();
        });
        int id = 0;
        // Both outcomes are right. With a single hit the call answers true and the edit ends with
        // the partner's name after its code; with several the window was shown and rejected, and
        // the name must be among the rows noted by the handler.
        if (ChooseCustomer(id, &edit, nullptr, nullptr))
            EXPECT_TRUE(edit.text().endsWith(name)) << "chooser took " << edit.text().toStdString();
        else
            EXPECT_TRUE(listed.contains(name)) << "chooser: " << listed.join(u'|').toStdString();
    }
}

// Another user holds the lock on partner 104 before the register tries to open it for editing. The
// card still opens, but without saving and with its fields read-only, and the dialog names the
// holder of the lock.
TEST_F(PartnerRegisterTest, APartnerLockedByAnotherUserOpensReadOnly)
{
    ASSERT_TRUE(lockAs(QStringLiteral("kissa"), QStringLiteral("secret"), 104));
    TfrmCustomer *w = open();
    typeText(w->e_search_full_name, QStringLiteral("Autóház"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    focusRow(QStringLiteral("Autóház Kelet Kft."));
    // The answer is set before the key press because the question appears while the key is being
    // handled, and the press returns only after it was answered.
    dialogs.answerNext(mrNo); // no second try
    pressKey(w->tvSearch, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
    EXPECT_FALSE(w->b_save->isEnabled());
    EXPECT_TRUE(w->ce_cus_phone->isReadOnly());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Locked for kissa"))) << dialogs.messages().join(u'|').toStdString();
}

// Puts one bad value at a time into the card of partner 112 and saves. Each save must be stopped
// with a message naming the field, while the card stays in the edit with the bad value still in
// it; the row on the server is compared once at the end.
TEST_F(PartnerRegisterTest, RefusedInputKeepsTheCardOpenWithTheEdits)
{
    TfrmCustomer *w = open();
    typeText(w->e_search_full_name, QStringLiteral("Kiss M"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    focusRow(QStringLiteral("Kiss Márta"));
    pressKey(w->tvSearch, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(w->b_save->isEnabled());
    const struct
    {
        // The rows point at fields of the window opened above, so that window has to stay open for
        // all the cases.
        TZEdit *edit;
        const char *text;
        const char *message;
    } cases[] = {{w->ce_cus_email, "kiss.marta@@demo", "E-mail - Nem valós e-mail cím"},
                 {w->sme_postcode, "26A0", "Irányítószám - Nem csak számokat tartalmaz"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The good value is kept and put back at the end of the round. With the bad e-mail address
        // left in place, the postcode round could be stopped by the e-mail check and would prove
        // nothing about the postcode.
        const QString before = c.edit->text();
        c.edit->setText(QString::fromLatin1(c.text));
        dialogs.answerNext(mrYes); // the tax-number check's question, if it asks
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
        EXPECT_TRUE(w->b_save->isEnabled());
        EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.text));
        // The messages of earlier rounds are still in the list. That does no harm here, because
        // the two expected texts name different fields and an old message cannot stand in for the
        // new one.
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QString::fromUtf8(c.message)))
            << dialogs.messages().join(u'|').toStdString();
        c.edit->setText(before);
    }
    // Neither refused save may have reached the record, so both columns must still hold the seeded
    // values after the last round.
    EXPECT_EQ(serverValue(QStringLiteral("select main_email || '|' || cus_postcode from customer where cus_id = 112")),
              QStringLiteral("kiss.marta@demo.example|2600"));
}

// The card's lock ends behind its back (its session idled) and another user opens and
// leaves the partner meanwhile: the save from the stale card is refused and said so, the
// card keeps editing what was typed, and the partner stays as it was.
TEST_F(PartnerRegisterTest, ASaveFromACardWhoseLockEndedIsRefusedAndTheTypedValuesStay)
{
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kovács P"), QStringLiteral("Kovács Péter"));
    ASSERT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
    // The phone is read from the server before anything is typed, so the check after the refused
    // save does not depend on the seeded number.
    const QString phone = serverValue(QStringLiteral("select cus_tel from customer where cus_id = 101"));
    w->ce_cus_phone->setFocus();
    w->ce_cus_phone->selectAll();
    typeText(w->ce_cus_phone, QStringLiteral("+36 1 444 3030"));
    // The lock is ended through the server's port and not through this window, so the card does
    // not learn of it and still offers to save. It happens after the typing, so the save meets a
    // card that holds a change.
    ASSERT_TRUE(qiro::test::EndRecordLockElsewhere(server.port(), QStringLiteral("CUSTOMER"), QStringLiteral("101")));
    // The number of messages so far is the starting point for the ones the save adds; mid() then
    // leaves out what was shown while the card was opened.
    const qsizetype seen = dialogs.messages().size();
    QTest::mouseClick(w->b_save, Qt::LeftButton);
    const QString shown = dialogs.messages().mid(seen).join(u'|');
    EXPECT_TRUE(shown.contains(QLatin1String("no longer locked"))) << shown.toStdString();
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
    EXPECT_TRUE(w->b_save->isEnabled());
    // Only the beginning is compared, so text the field may add after the typed number does not
    // matter.
    EXPECT_TRUE(w->ce_cus_phone->text().startsWith(QLatin1String("+36 1 444 3030")))
        << w->ce_cus_phone->text().toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select cus_tel from customer where cus_id = 101")), phone);
    // The card still holds a change, so leaving it asks whether to save; "no" gives the change up.
    // The check after it shows that no lock on a partner is left.
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'CUSTOMER'")),
              QStringLiteral("0"));
}

// Opens a fresh card for each case, makes the case's edit and cancels. The question must come
// exactly when the content differs from what was loaded, and in both outcomes the lock goes and
// the record stays as it was.
TEST_F(PartnerRegisterTest, CancelAsksToSaveOnlyWhenTheCardWasChanged)
{
    const QString question = QStringLiteral("Save Changes - Are You Sure?");
    const struct
    {
        const char *name;
        // Makes the case's change on the card just opened. The first case has a function that does
        // nothing, so the loop can call it without a test.
        std::function<void(TfrmCustomer *)> edit;
        bool asks;
    } cases[] = {
        {"opened and left untouched", [](TfrmCustomer *) {}, false},
        {"a letter typed into the memo and taken back",
         [](TfrmCustomer *w) {
             // The memo is touched but ends with the text it began with. A card that only noted
             // that something was typed would ask here; one that compares the content does not.
             w->m_memo->setFocus();
             typeText(w->m_memo, QStringLiteral("x"));
             pressKey(w->m_memo, Qt::Key_Backspace);
         },
         false},
        {"the phone changed",
         [](TfrmCustomer *w) {
             w->ce_cus_phone->setFocus();
             w->ce_cus_phone->selectAll();
             typeText(w->ce_cus_phone, QStringLiteral("+36 1 444 2020"));
         },
         true},
        {"the inactive box ticked", [](TfrmCustomer *w) { QTest::mouseClick(w->cb_inactive, Qt::LeftButton); }, true},
        {"a bank account added", [](TfrmCustomer *w) { w->m_finance_bank_accounts->item(0)->setText(
                                                           QStringLiteral("11773016-11111018-00000000")); },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The window of the previous case is destroyed first, so its edits cannot pass for changes
        // of this case.
        window.reset();
        TfrmCustomer *w = openCardToEdit(QStringLiteral("Kovács P"), QStringLiteral("Kovács Péter"));
        ASSERT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
        ASSERT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'CUSTOMER'")),
                  QStringLiteral("1"));
        c.edit(w);
        // The messages add up over the cases, so the question is counted before and after the
        // cancel. The difference is 1 where it must be asked and 0 where it must not.
        const qsizetype before = dialogs.messages().count(question);
        // An answer is prepared only where the question is expected, so none is left waiting for a
        // dialog of a later case.
        if (c.asks)
            dialogs.answerNext(mrNo); // leave without saving
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().count(question) - before, c.asks ? 1 : 0)
            << dialogs.messages().join(u'|').toStdString();
        // Either way the edit is over: back on the search page, the lock released, the
        // record as it was.
        EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_search);
        EXPECT_FALSE(w->b_save->isEnabled());
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'CUSTOMER'")),
                  QStringLiteral("0"));
        // Both columns that the cases try to change are read together. The null of an active
        // partner becomes "-", as a null would otherwise wipe out the whole joined text.
        EXPECT_EQ(serverValue(QStringLiteral("select cus_tel || '|' || coalesce(inactive, '-') from customer "
                                             "where cus_id = 101")),
                  QStringLiteral("+36 1 555 1101|-"));
    }
}

// The last links of the chain before the write: the consent contacts, the data-protection
// statement rule and the renewal of the permission's dates. Each case types a phone, so
// that a write shows on the server.
TEST_F(PartnerRegisterTest, TheConsentAndStatementRulesStopOrLetTheWriteThrough)
{
    // Each case starts with this number set on the card. It differs from the stored one, so after
    // the save the server's row tells whether the write went through.
    const QString newPhone = QStringLiteral("+36 1 444 2020");
    // Ticks the box for an existing statement and then the consents given in the list. With an
    // empty list the statement alone is given, which is what the case with the old permission
    // dates needs.
    const auto consent = [](TfrmCustomer *w, std::initializer_list<TZCheckBox *> boxes) {
        w->ts_personal_data_protection->cb_PDP_STATEMENT_EXISTS->setChecked(true);
        for (TZCheckBox *b : boxes)
            b->setChecked(true);
    };
    // All three number fields are emptied, because the rule asks for at least one number and a
    // single one left would satisfy it. This also removes the new phone that the loop sets before
    // the edit runs.
    const auto noNumbers = [](TfrmCustomer *w) {
        w->ce_cus_phone->clear();
        w->ce_cus_mobil->clear();
        w->ce_cus_fax->clear();
    };
    const struct
    {
        const char *name;
        const char *flag; // switched on for the case, or nullptr
        const char *search, *partner;
        int id;
        // May be empty: the cases that only type the phone give nullptr, and the loop tests for it
        // before calling.
        std::function<void(TfrmCustomer *)> edit;
        // The 0 can mean "no answer" because mrYes and mrNo are both other than 0.
        int answer;          // to the question the case expects, or 0
        const char *message; // in the last dialog, or nullptr when none is expected
        bool written;
        bool renewed; // the permission begins today after the write
        // The default lets most rows leave it out; they are then compared with the phone as typed.
        // The case that checks the phone at saving names its own text, with the semicolon the list
        // puts after a number.
        const char *stored = nullptr; // the phone as written, when not as typed
    } cases[] = {
        {"e-mail consent without an e-mail address", nullptr, "Kovács P", "Kovács Péter", 101,
         [&](TfrmCustomer *w) {
             consent(w, {w->ts_personal_data_protection->cb_PDP_MARKETING[1]});
             w->ce_cus_email->clear();
         },
         0, "az e-mail cím megadása kötelező", false, false},
        {"phone consent without any number", nullptr, "Kovács P", "Kovács Péter", 101,
         [&](TfrmCustomer *w) {
             consent(w, {w->ts_personal_data_protection->cb_PDP_NON_MARKETING[2]});
             noNumbers(w);
         },
         0, "legalább egy telefonszám", false, false},
        {"a private person without a statement where one is required",
         "cus_pdp_partner_recording_enabled_only_if_statement_exists", "Kovács P", "Kovács Péter", 101, nullptr, 0,
         "csak akkor lehetséges, ha az adatkezelési adatok megadottak", false, false},
        {"a private person without a statement, the warning declined",
         "cus_pdp_warning_partner_recording_if_statement_not_exists", "Kovács P", "Kovács Péter", 101, nullptr, mrNo,
         "még nem nyilatkozott", false, false},
        {"a private person without a statement, the warning accepted",
         "cus_pdp_warning_partner_recording_if_statement_not_exists", "Kovács P", "Kovács Péter", 101, nullptr, mrYes,
         "még nem nyilatkozott", true, false},
        {"a company without a statement where one is required",
         "cus_pdp_partner_recording_enabled_only_if_statement_exists", "Autóház", "Autóház Kelet Kft.", 104, nullptr, 0,
         nullptr, true, false},
        {"the phone checked at saving, written as the list keeps it", "cus_check_and_format_phone", "Kovács P",
         "Kovács Péter", 101, nullptr, 0, nullptr, true, false, "+36 1 444 2020;"},
        {"a statement given, the old permission dates kept",
         "cus_pdp_partner_recording_enabled_only_if_statement_exists", "Kovács P", "Kovács Péter", 101,
         [&](TfrmCustomer *w) { consent(w, {}); }, mrNo, "Engedélyezés dátum", true, false},
        {"a statement given, the permission moved to today",
         "cus_pdp_partner_recording_enabled_only_if_statement_exists", "Kovács P", "Kovács Péter", 101,
         [&](TfrmCustomer *w) { consent(w, {w->ts_personal_data_protection->cb_PDP_MARKETING[0]}); }, mrYes,
         "Engedélyezés dátum", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        // The switches are cleared before each case, as the flag of the previous case would
        // otherwise stay on in the database and apply here too.
        serverSql(QStringLiteral("update system_params set flag = null where code like 'cus_pdp_%' or "
                                 "code like 'cus_check_and_format_%'"));
        if (c.flag)
            serverSql(QStringLiteral("update system_params set flag = 'y' where code = '%1'").arg(QLatin1String(c.flag)));
        // The switches were changed directly in the database, so the client's cached parameters
        // are read again before the card is opened.
        dm->ReloadSysParamCache();
        // The tail of the query is shared by the selects below, so they all read the same partner
        // and differ only in the columns.
        const QString partner = QStringLiteral("from customer where cus_id = %1").arg(c.id);
        // A missing e-mail address is turned into an empty text, because a null would make the
        // joined value null and the phone could no longer be compared.
        const QString before = serverValue(QStringLiteral("select cus_tel || '|' || coalesce(main_email, '') ") + partner);
        TfrmCustomer *w = openCardToEdit(QString::fromUtf8(c.search), QString::fromUtf8(c.partner));
        ASSERT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
        w->ce_cus_phone->setText(newPhone);
        if (c.edit)
            c.edit(w);
        // Taken after the case's edit, since an edit may have cleared the phone or the e-mail
        // address. A refused save must leave both fields exactly like this.
        const QString typed = w->ce_cus_phone->text() + u'|' + w->ce_cus_email->text();
        // The number of records serves as an index into messages(), which holds as long as both
        // lists grow together, one message for each dialog shown.
        const qsizetype shown = dialogs.records().size();
        if (c.answer)
            dialogs.answerNext(c.answer);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        const QStringList messages = dialogs.messages().mid(shown);
        // The first message of the save is the one compared, so the rule under test has to be the
        // first to speak. Where none is expected the save must be silent.
        if (c.message)
            EXPECT_TRUE(!messages.isEmpty() && messages.first().contains(QString::fromUtf8(c.message)))
                << messages.join(u'|').toStdString();
        else
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        if (c.written) {
            EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_search);
            EXPECT_EQ(serverValue(QStringLiteral("select cus_tel ") + partner),
                      c.stored ? QString::fromUtf8(c.stored) : newPhone);
            // The count is 1 only when the permission both begins today and ends 365 days later: a
            // save on 10 March 2025 must give 10 March 2026. Local time is used so that "today" is
            // the user's day. For the cases that keep the old dates the count must be 0.
            EXPECT_EQ(serverValue(QStringLiteral("select count(*) ") + partner +
                                  QStringLiteral(" and date(pdp_licence_begin_date) = date('now', 'localtime') "
                                                 "and date(pdp_licence_end_date) = date('now', 'localtime', '+365 days')")),
                      c.renewed ? QStringLiteral("1") : QStringLiteral("0"));
        } else {
            // Refused: the card stays open in the edit with what the user typed.
            EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
            EXPECT_TRUE(w->b_save->isEnabled());
            EXPECT_EQ(serverValue(QStringLiteral("select cus_tel || '|' || coalesce(main_email, '') ") + partner),
                      before);
            // The fields are compared with what they held just before the save, so a refusal that
            // reloaded the card or reformatted the values would show.
            EXPECT_EQ(w->ce_cus_phone->text() + u'|' + w->ce_cus_email->text(), typed);
        }
    }
}

// The card's own checks let the values pass and the refusal comes from the server at the write
// itself. The card must treat it like a refusal of its own: still on the card page, still in the
// edit and with the typed phone.
TEST_F(PartnerRegisterTest, AWriteTheServerRefusesKeepsTheCardOpenWithTheEdits)
{
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kiss M"), QStringLiteral("Kiss Márta"));
    ASSERT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
    w->ce_cus_phone->setFocus();
    w->ce_cus_phone->selectAll();
    typeText(w->ce_cus_phone, QStringLiteral("+36 1 444 2020"));
    // Leaving the field gives it the chance to put the number into its own form before the text is
    // read below. The later comparison is then between two settled texts.
    pressKey(w->ce_cus_phone, Qt::Key_Tab);
    const QString typed = w->ce_cus_phone->text();
    // The partner went from the database meanwhile: the server refuses the write.
    serverSql(QStringLiteral("delete from customer where cus_id = 112"));
    const qsizetype shown = dialogs.records().size();
    QTest::mouseClick(w->b_save, Qt::LeftButton);
    const QStringList messages = dialogs.messages().mid(shown);
    // The server's message is looked for at the end of the list, so dialogs shown earlier in the
    // same save do not disturb the check.
    EXPECT_TRUE(!messages.isEmpty() && messages.last().contains(QStringLiteral("A partner nem található")))
        << messages.join(u'|').toStdString();
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_data) << messages.join(u'|').toStdString();
    EXPECT_TRUE(w->b_save->isEnabled());
    // Makes sure that the text kept for comparison really holds the typed number; otherwise the
    // next check could pass on an empty field.
    EXPECT_TRUE(typed.startsWith(QStringLiteral("+36 1 444 2020")));
    EXPECT_EQ(w->ce_cus_phone->text(), typed);
    EXPECT_EQ(w->e_full_name->text(), QStringLiteral("Kiss Márta"));
}

namespace {

// The value a request sent for the named parameter (searched through its arguments).
QJsonValue cfSentParam(const QJsonValue &v, const QString &name)
{
    // The search goes into depth and the first match wins. In ["PROC", [{"name": "P1", "value":
    // "y"}]] the name "p1" is found in the inner object and gives "y". Texts, numbers and other
    // plain values hold nothing to search and fall through to the end.
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        // An object carrying the wanted name ends the search in it. If it has no "value", the
        // result is undefined, and a caller one level up goes on with the next child.
        if (o.value(QStringLiteral("name")).toString().compare(name, Qt::CaseInsensitive) == 0)
            return o.value(QStringLiteral("value"));
        for (const QJsonValue &child : o)
            if (const QJsonValue found = cfSentParam(child, name); !found.isUndefined())
                return found;
    } else if (v.isArray()) {
        for (const QJsonValue &child : v.toArray())
            if (const QJsonValue found = cfSentParam(child, name); !found.isUndefined())
                return found;
    }
    // Undefined is used for "not found" because a parameter may have been sent with a JSON null,
    // which is a value of its own. Converted to a string, undefined gives an empty text, so the
    // caller can compare without a further test.
    return QJsonValue(QJsonValue::Undefined);
}

} // namespace

// A changed tax number of a partner with booked documents: asked how to treat the other
// documents, refused when the earliest of them lies in a closed accounting period.
TEST_F(PartnerRegisterTest, AChangedTaxNumberAsksAboutTheBookedDocumentsOrIsRefused)
{
    // The two numbers have the same form and differ in the first group, so the save sees a changed
    // number and not a badly written one.
    const QString oldNumber = QStringLiteral("12345676-2-42"), newNumber = QStringLiteral("12345683-2-42");
    const struct
    {
        const char *name;
        const char *documentDate; // an invoice of the partner, or nullptr
        // An empty date stands for no closed period. The invoice is of 1 March 2025: a closing on
        // 31 January leaves it open and the question comes, while a closing on 30 June covers it
        // and the save is refused without a question.
        QDate closing;
        int button; // of the question: 1 left, 2 centre, 3 right; 0 when none is expected
        const char *message; // nullptr when no message is expected
        bool written;
        // At most one of the two parameters may carry "y" in a case; nullptr means that neither
        // may.
        const char *flag; // the account-relation parameter the write sends "y" in
    } cases[] = {
        {"no documents: no question", nullptr, QDate(), 0, nullptr, true, nullptr},
        {"documents: every tax number updated", "2025-03-01 00:00:00", QDate(), 1, nullptr, true,
         "pupdate_all_other_cessnum"},
        {"documents: the other relation deleted", "2025-03-01 00:00:00", QDate(2025, 1, 31), 2, nullptr, true,
         "pdelete_diff_account_relation"},
        {"documents: cancelled", "2025-03-01 00:00:00", QDate(), 3, nullptr, false, nullptr},
        {"documents in a closed period", "2025-03-01 00:00:00", QDate(2025, 6, 30), 0, "a lezárt könyvelési időszakba",
         false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        // A case that was written has changed the number, so each one begins by putting the old
        // number back.
        serverSql(QStringLiteral("update customer set cus_cessnum = '%1' where cus_id = 104").arg(oldNumber));
        // The items go first because they are found through the partner's invoices. Once the
        // invoices were deleted, the subselect would find nothing and the items would stay.
        serverSql(QStringLiteral(
            "delete from inv_item where inv_id in (select inv_id from invoice where cus_id = 104)"));
        serverSql(QStringLiteral("delete from invoice where cus_id = 104"));
        if (c.documentDate)
            serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, "
                                     "create_date) values (99401, 1, 'KSZ', 104, 'KSZ-2025/000099', '%1')")
                          .arg(QLatin1String(c.documentDate)));
        // The function set as the hook keeps its own copy of the date, so it does not refer to the
        // row of the loop.
        const QDate closing = c.closing;
        // The hook is shared by the whole program and stays set until it is replaced. It is set
        // before the card is opened, so the window works with this case's closing date from its
        // start.
        qiro::partners::TPartnerSearchHooks::AccountingClosingDate() = [closing] { return closing; };
        TfrmCustomer *w = openCardToEdit(QStringLiteral("Autóház"), QStringLiteral("Autóház Kelet Kft."));
        ASSERT_EQ(w->e_tax_number->text(), oldNumber);
        w->e_tax_number->setFocus();
        w->e_tax_number->selectAll();
        typeText(w->e_tax_number, newNumber);
        // The requests recorded so far are taken and dropped, so the list read after the save
        // holds only what the save sent.
        takeSent();
        const qsizetype shown = dialogs.records().size();
        // An unexpected question is cancelled, and counted.
        choosertest::OnModal<Tbigqfrm> question([&c](Tbigqfrm *q) {
            // The case counts the buttons from 1 and the array from 0, so 2 presses buttons[1]. A
            // case that expects no question has 0, which is turned into 3 and presses buttons[2],
            // the one that cancels.
            QPushButton *buttons[] = {q->ZButton1, q->ZButton2, q->ZButton3};
            QTest::mouseClick(buttons[(c.button ? c.button : 3) - 1], Qt::LeftButton);
        });
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        // Compared in both directions: a question that fails to come and one that should not have
        // come are both failures.
        EXPECT_EQ(question.answered(), c.button != 0);
        const QStringList messages = dialogs.messages().mid(shown);
        if (c.message) {
            EXPECT_TRUE(!messages.isEmpty() && messages.last().contains(QString::fromUtf8(c.message)))
                << messages.join(u'|').toStdString();
        }
        const QString stored = serverValue(QStringLiteral("select cus_cessnum from customer where cus_id = 104"));
        EXPECT_EQ(stored, c.written ? newNumber : oldNumber) << messages.join(u'|').toStdString();
        // Whether the user cancelled or the closed period stopped the save, the card stays open
        // with the new number while the server keeps the old one.
        if (!c.written) {
            EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
            EXPECT_EQ(w->e_tax_number->text(), newNumber);
        }
        const QList<choosertest::Sent> requests = takeSent();
        // Both parameters are looked up in each case, so a write that sent the wrong one, or both,
        // is noticed. Without a call of the update procedure the text stays empty and counts as
        // not sent.
        for (const char *flag : {"pupdate_all_other_cessnum", "pdelete_diff_account_relation"}) {
            QString sent;
            for (const choosertest::Sent &s : requests)
                if (s.method == QLatin1String("db.execute_procedure") &&
                    s.params.at(0).toString().compare(QLatin1String("PKG_CUS.UPDATE_CUSTOMER"), Qt::CaseInsensitive) == 0)
                    sent = cfSentParam(s.params, QString::fromLatin1(flag)).toString();
            // The two sides must agree: the parameter carries "y" exactly when the case names it.
            // The name is compared as a std::string, since comparing the two pointers would not
            // compare the texts.
            EXPECT_EQ(sent == QLatin1String("y"), c.flag && std::string(c.flag) == flag) << flag;
        }
    }
    // The hook outlives this test, so it is cleared; tests that run later would otherwise work
    // with the closing date of the last case.
    qiro::partners::TPartnerSearchHooks::AccountingClosingDate() = nullptr;
}

// Starting a new partner already writes a record on the server, and the card is filled in on top
// of it. Cancelling has to remove that record again, which the count of customers shows before,
// during and after.
TEST_F(PartnerRegisterTest, ANewPartnerAbandonedLeavesNoRecordBehind)
{
    const QString before = serverValue(QStringLiteral("select count(*) from customer"));
    TfrmCustomer *w = open();
    typeText(w->e_search_full_name, QStringLiteral("Új Ügyfél"));
    // The search runs before the insert, and the name that was searched for is carried over to the
    // new card.
    w->btn_searchClick();
    pressKey(w, Qt::Key_Insert);
    ASSERT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
    EXPECT_EQ(w->e_full_name->text(), QStringLiteral("Új Ügyfél"));
    // The id of the record made in advance is kept by the window while the new partner has not
    // been saved.
    EXPECT_GT(w->EmptyRecordId, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from customer")), QString::number(before.toInt() + 1));
    dialogs.answerNext(mrNo); // "Save Changes - Are You Sure?"
    QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_search);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from customer")), before);
}

// Follows a new partner up to the save: the record made in advance loses its empty mark, the
// simplified name is filled in and one version appears in the history.
TEST_F(PartnerRegisterTest, ANewPartnerIsSavedUnderANewVersion)
{
    TfrmCustomer *w = open();
    typeText(w->e_search_full_name, QStringLiteral("Fekete Rozália"));
    w->btn_searchClick();
    QTest::mouseClick(w->b_customer_insert, Qt::LeftButton);
    ASSERT_TRUE(w->b_save->isEnabled());
    w->e_identifier->setText(QStringLiteral("P00201"));
    w->sme_postcode->setText(QStringLiteral("1111"));
    w->sme_domiciliation->setText(QStringLiteral("Budapest"));
    w->e_address->setText(QStringLiteral("Bocskai út 3."));
    w->ce_cus_phone->setText(QStringLiteral("+36 1 321 4567"));
    QTest::mouseClick(w->b_save, Qt::LeftButton);
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_search) << dialogs.messages().join(u'|').toStdString();
    // The three values are joined into one text. FEKETE ROZALIA is the searched name in capitals
    // without accents, and the final "-" stands for a null empty_record, so the record now counts
    // as a real partner.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_city || '|' || nls_name || '|' || coalesce(empty_record, '-') "
                                         "from customer where cus_code = 'P00201'")),
              QStringLiteral("Budapest|FEKETE ROZALIA|-"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_history h, customer c where h.cus_id = c.cus_id "
                                         "and c.cus_code = 'P00201'")),
              QStringLiteral("1"));
    // The search for this name was made before the partner existed; after the save the list shows
    // him without another search by the user.
    EXPECT_EQ(column(QStringLiteral("Név")), QStringList{QStringLiteral("Fekete Rozália")});
}

TEST_F(PartnerRegisterTest, TheChooserTakesASingleHitAndShowsThePartner)
{
    TZComboEdit edit;
    QPlainTextEdit memo;
    // The last letter matters: another seeded company begins with the same words, and without the
    // "B" the text would fit both, so no single hit could be taken.
    edit.setText(QStringLiteral("Tóth és Társa B"));
    int id = 0;
    ASSERT_TRUE(ChooseCustomer(id, &edit, &memo, nullptr));
    EXPECT_EQ(id, 105);
    EXPECT_EQ(edit.text(), QStringLiteral("P00105 - Tóth és Társa Bt."));
    // The edit shows code and name, while its custom value carries the id, so the caller can read
    // the partner's id without taking the text apart.
    EXPECT_EQ(edit.CustomValue().toInt(), 105);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("2040 Budaörs Pest\nSzabadság út 130.\nT: +36 23 555 1105  "
                                                 "E: iroda@tothtarsa.example"));
    // Clearing resets the id, the text, the memo and the custom value together. Checking all four
    // makes sure that no trace of the old partner stays behind an empty field.
    ClearCustomerSelection(id, &edit, &memo, nullptr);
    EXPECT_EQ(id, 0);
    EXPECT_TRUE(edit.text().isEmpty() && memo.toPlainText().isEmpty());
    EXPECT_EQ(edit.CustomValue().toInt(), 0);

    // A capital is its own county: the city stands once.
    edit.setText(QStringLiteral("Kovács P"));
    ASSERT_TRUE(ChooseCustomer(id, &edit, &memo, nullptr));
    EXPECT_EQ(id, 101);
    // Only the first two lines are compared, as the contact line below them is not what this case
    // is about.
    EXPECT_EQ(memo.toPlainText().section(u'\n', 0, 1), QStringLiteral("1117 Budapest\nBartók Béla út 44."));
}

// A field that opens the chooser by itself after three typed letters: the letters the user
// types on go into the chooser's name, whose fast search narrows the list with each, and
// the partner the user then takes is the one the whole name meant.
TEST_F(PartnerRegisterTest, LettersTypedAfterTheChooserOpenedByItselfExtendTheName)
{
    QWidget window;
    // The edit belongs to the window on the stack and is deleted with it.
    auto *edit = new TZComboEdit(&window);
    // The third letter presses the edit's button by itself, so the three letters typed at the end
    // of the test open the chooser while they are being typed.
    edit->SetAutoClickLength(3);
    int id = 0;
    QObject::connect(edit, &TZCustomComboEdit::OnButtonClick, edit,
                     [&id, edit] { ChooseCustomer(id, edit, nullptr, nullptr); });
    window.show();
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    QString named, focused;
    QStringList listed;
    // The handler is set up before any letter is typed, because the chooser opens inside the
    // typing and the call that types returns only after the window was closed.
    choosertest::OnModal<TfrmCustomer> chooser([&](TfrmCustomer *f) {
        // The rest of the name goes where the keyboard's input goes now: the chooser is the
        // active window.
        ASSERT_TRUE(qiro::test::showAndActivate(f));
        // Each letter goes to the widget that has the focus at that moment. If the focus left the
        // name during the fast search, the rest would land elsewhere and the name compared later
        // would be incomplete.
        for (const QChar c : QStringLiteral("h és Társa É")) {
            QWidget *target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            qiro::test::typeText(target, QString(c));
        }
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        named = f->e_search_full_name->text();
        listed = column(f, QStringLiteral("Név"));
        // The Down key goes from the name towards the listed row before the OK button takes it.
        // One row is expected at this point, and its id is checked at the end.
        QTest::keyClick(f->e_search_full_name, Qt::Key_Down);
        QTest::mouseClick(f->b_ok, Qt::LeftButton);
    });
    edit->setFocus();
    qiro::test::typeText(edit, QStringLiteral("Tót"));
    // The chooser has opened and closed by the time the typing returns; this makes sure that it
    // opened at all before its results are compared.
    ASSERT_TRUE(chooser.answered());
    EXPECT_EQ(focused, QStringLiteral("e_search_full_name"));
    EXPECT_EQ(named, QStringLiteral("Tóth és Társa É"));
    EXPECT_EQ(listed, QStringList{QStringLiteral("Tóth és Társa Értékesítési Ügynökség Bt.")});
    EXPECT_EQ(id, 8901) << edit->text().toStdString();
}

// The address memo's first line: the county follows the city unless it is the city itself
// or empty; the Czech and Slovak layout shows no county.
TEST(CusAddressText, TheCountyFollowsTheCityUnlessItIsTheCity)
{
    const struct
    {
        // The second row shows that city and county are compared without regard to case and
        // surrounding blanks. The fourth shows that a missing postcode leaves no blank before the
        // city, and the last that the "CZ" layout puts the street first and uses one line. The
        // function separates lines with "\r".
        const char *locality, *postcode, *city, *county, *text;
    } cases[] = {
        {"HU", "1117", "Budapest", "Budapest", "1117 Budapest\rBartók Béla út 44."},
        {"HU", "1117", "BUDAPEST", " budapest ", "1117 BUDAPEST\rBartók Béla út 44."},
        {"HU", "2040", "Budaörs", "Pest", "2040 Budaörs Pest\rBartók Béla út 44."},
        {"HU", "", "Győr", "", "Győr\rBartók Béla út 44."},
        {"CZ", "11000", "Praha", "Praha", "Bartók Béla út 44., 11000 Praha"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CusAddressText(QString::fromLatin1(c.locality), QString::fromUtf8(c.postcode),
                                 QStringLiteral("Bartók Béla út 44."), QString::fromUtf8(c.city), QString(),
                                 QString(), QString(), QString::fromUtf8(c.county), QString()),
                  QString::fromUtf8(c.text));
    }
}

// A user who may not search by the name typed (the data-protection rights), or may not see
// partners at all, is refused plainly: no register listing every partner opens, nothing is
// chosen, and the caller's edit keeps what was typed.
TEST_F(PartnerRegisterTest, ANameTheUserMayNotSearchByIsRefusedAndNothingIsTaken)
{
    const struct
    {
        // Already quoted and separated by commas, as the text goes into the "in (...)" of the
        // delete statement as it stands.
        const char *rights; // taken from the administrator
        const char *named;  // in the refusal
    } cases[] = {
        {"'cus_gdpr_basic_doc_data_read', 'cus_gdpr_sales_contact_read', 'cus_gdpr_contract_data_read'",
         "\"Partner alap adatai\""},
        {"'customer_view', 'customer_editing'", "\"Partnerek megtekintése\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rights);
        // The rights are not given back between the cases, so the second one runs without both
        // groups. Its refusal must name the right to view partners, which shows that this right is
        // asked first.
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 1 and function_code in (%1)")
                      .arg(QString::fromLatin1(c.rights)));
        // A new login follows so that the session works with the reduced rights.
        logout();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // Both ways of searching are tried, with the fast search switched on and off, since the
        // refusal must not depend on which of them the chooser would use.
        for (const char *fast : {"y", ""}) {
            SCOPED_TRACE(fast);
            serverSql(QStringLiteral("update system_params set flag = %1 where code = 'customer_fastsearch'")
                          .arg(*fast ? QStringLiteral("'y'") : QStringLiteral("null")));
            dm->ReloadSysParamCache();
            TZComboEdit edit;
            QPlainTextEdit memo;
            edit.setText(QStringLiteral("Horváth Zsófia"));
            const qsizetype shown = dialogs.records().size();
            // No window is expected. If one opened after all, the handler would close it so that
            // the test does not hang, and answered() below would report it.
            choosertest::OnModal<TfrmCustomer> chooser([](TfrmCustomer *f) { f->accept(); });
            int id = 0;
            EXPECT_FALSE(ChooseCustomer(id, &edit, &memo, nullptr));
            EXPECT_FALSE(chooser.answered());
            EXPECT_EQ(id, 0);
            EXPECT_EQ(edit.text(), QStringLiteral("Horváth Zsófia"));
            EXPECT_EQ(edit.CustomValue().toInt(), 0);
            const QStringList messages = dialogs.messages().mid(shown);
            // Exactly one message: the user is told once, and the chooser does not add a second
            // one about an empty result.
            ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
            EXPECT_TRUE(messages.first().contains(QString::fromUtf8(c.named)))
                << messages.first().toStdString();
        }
    }
}

// With validation on choosing, a chosen partner whose stored data the server finds
// critical is dropped; warnings ask whether to take it anyway. The chooser of the finance
// windows validates alike.
TEST_F(PartnerRegisterTest, TheChooserDropsAPartnerTheServerValidationRefuses)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'customer_validation_on_select'"));
    // The changed company number gives partners 103 and 105 a fault that counts as a warning. The
    // bad postcode set next makes 103 critical as well, and partner 112 is left as seeded, so the
    // cases cover all three results of the validation.
    serverSql(QStringLiteral("update customer set ksh_ico = '13-6-54321' where cus_id in (103, 105)"));
    serverSql(QStringLiteral("update customer set cus_postcode = '90Z1' where cus_id = 103"));
    dm->ReloadSysParamCache();
    const struct
    {
        // Each text fits a single partner, so the chooser takes it at once and the validation runs
        // without the register window.
        const char *search;
        int answer; // to the warnings' question, 0 when none is expected
        // The id expected afterwards. 0 means that the partner was dropped, and the call must then
        // answer false.
        int chosen;
        const char *message; // in the dialog shown, nullptr for none
    } cases[] = {
        {"Tóth és Társa B", mrYes, 105, "Cégjegyzékszám - Szeparátor pozíció hiba"},
        {"Tóth és Társa B", mrNo, 0, "Ennek ellenére folytatja"},
        {"Nagy Gábor", 0, 0, "Egyéb, nem kritikus hibák"},
        {"Kiss M", 0, 112, nullptr},
    };
    // The whole table runs once for each of the two choosers, so a rule added to one but not to
    // the other fails here.
    for (const bool payment : {false, true})
    for (const auto &c : cases) {
        SCOPED_TRACE(c.search);
        SCOPED_TRACE(payment ? "ChoosePaymentPartner" : "ChooseCustomer");
        TZComboEdit edit;
        QPlainTextEdit memo;
        edit.setText(QString::fromUtf8(c.search));
        const qsizetype shown = dialogs.records().size();
        if (c.answer)
            dialogs.answerNext(c.answer);
        // Each search finds one partner, taken without the register window.
        choosertest::OnModal<TfrmCustomer> chooser([](TfrmCustomer *f) { f->reject(); });
        int id = 0;
        QString guid, duplicateTaxNumber;
        EXPECT_EQ(payment ? ChoosePaymentPartner(id, guid, duplicateTaxNumber, &edit, &memo, nullptr)
                          : ChooseCustomer(id, &edit, &memo, nullptr),
                  c.chosen != 0);
        EXPECT_FALSE(chooser.answered());
        EXPECT_EQ(id, c.chosen);
        const QStringList messages = dialogs.messages().mid(shown);
        // Partner 105 raises a question that the case answers, partner 103 a message that offers
        // no choice, and partner 112 must pass in silence.
        if (c.message)
            EXPECT_TRUE(!messages.isEmpty() && messages.first().contains(QString::fromUtf8(c.message)))
                << messages.join(u'|').toStdString();
        else
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    }
}

// The same document is checked twice with the same figures, so the answer to the question alone
// decides the result: "yes" lets it through over the limit and "no" stops it. The message must
// name the partner and the kind of limit that was exceeded.
TEST_F(PartnerRegisterTest, TheCreditCheckOfADocumentOverTheStockLimit)
{
    int paytype = 4;
    dialogs.answerNext(mrYes);
    EXPECT_TRUE(CheckCustomerCreditLimit(104, 1, paytype, 3000000, 1, true, false));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("\"Autóház Kelet Kft.\" partnernek nincs elegendő "
                                                                  "hitelkerete! (Raktári)")))
        << dialogs.messages().last().toStdString();
    dialogs.answerNext(mrNo);
    EXPECT_FALSE(CheckCustomerCreditLimit(104, 1, paytype, 3000000, 1, true, false));
}

// The first half lets the query finish and reads the partner's name and the amount from the
// signal. The second destroys the receiver while the query is held up, and the late report must
// reach nobody.
TEST_F(PartnerRegisterTest, TheBackgroundDebtCheckReachesOnlyALiveReceiver)
{
    qiro::partners::TCustomerCreditReceiver receiver;
    QSignalSpy spy(&receiver, &qiro::partners::TCustomerCreditReceiver::ExpiredDebtReady);
    StartCustomerCreditCheck(&receiver, 103, 2);
    // The result comes from another thread, so the test has to run its event loop while waiting;
    // wait() does that for up to ten seconds.
    ASSERT_TRUE(spy.wait(10000));
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("Nagy Gábor e.v."));
    EXPECT_DOUBLE_EQ(spy.at(0).at(1).toDouble(), 120000);

    auto gone = std::make_unique<qiro::partners::TCustomerCreditReceiver>();
    bool reached = false;
    QObject::connect(gone.get(), &qiro::partners::TCustomerCreditReceiver::ExpiredDebtReady,
                     [&reached] { reached = true; });
    // Starts with nothing to acquire, so the query below blocks until the test releases it. That
    // makes the order certain without relying on time.
    QSemaphore closed;
    // The function given here takes the place of the query on the server. It would report a debt,
    // so if the report were delivered the flag would be set.
    QPointer<QThread> thread =
        StartCustomerCreditCheck(gone.get(), 103, 2, [&closed](int, int, QString &name, double &amount) {
            closed.acquire(); // the window closes while the query runs
            name = QStringLiteral("x");
            amount = 1;
            return true;
        });
    ASSERT_FALSE(thread.isNull());
    // The receiver has to be gone before the query is let go. The other way round, the thread
    // could deliver its report while the receiver still lived, and the test would check the wrong
    // case.
    gone.reset();
    closed.release();
    // The thread's report is queued before its own deletion.
    ASSERT_TRUE(QTest::qWaitFor([&thread] { return thread.isNull(); }, 10000));
    EXPECT_FALSE(reached);
}

// An installation of type 4 asks the debt of the kind's own figures; the background check
// asks as the document's check does.
TEST_F(PartnerRegisterTest, TheBackgroundDebtCheckAsksByTheInstallationType)
{
    serverSql(QStringLiteral("update system_params set num_value = 4 where code = 'SYSTEM_TYPE'"));
    // The parameter was written directly into the database, so the cache is read again; the next
    // line makes sure that the client really sees the new type.
    dm->ReloadSysParamCache();
    ASSERT_EQ(dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")), 4);
    // Drops the requests made so far, so the one counted below can only come from the background
    // check.
    takeSent();
    qiro::partners::TCustomerCreditReceiver receiver;
    QSignalSpy spy(&receiver, &qiro::partners::TCustomerCreditReceiver::ExpiredDebtReady);
    StartCustomerCreditCheck(&receiver, 103, 2);
    ASSERT_TRUE(spy.wait(10000));
    const QList<QJsonArray> asked =
        qiro::test::paramsOf(takeSent(), QStringLiteral("PartyInterface.getCustomerCreditDebit"));
    // One request is expected. The positions read below count from 0 in its parameter list, and
    // the values are compared as text.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0).at(1).toString(), QStringLiteral("2"));
    EXPECT_EQ(asked.at(0).at(2).toString(), QStringLiteral("2"));
    EXPECT_EQ(asked.at(0).at(4).toString(), QStringLiteral("y"));
}

// The decoded VIP column and the raw "vip" the "!" button reads share a name: the grid
// shows the decoded text, the window keeps the level.
TEST_F(PartnerRegisterTest, AChosenColumnNamedLikeAFixedOneShowsItsOwnValue)
{
    TfrmCustomer *w = open();
    // The column is added to the ones already chosen and does not replace them, so the usual
    // columns stay in the grid beside it.
    QStringList chosen = w->ChosenFields();
    chosen << QStringLiteral("Partner besorolása");
    w->SetChosenFields(chosen);
    typeText(w->e_search_full_name, QStringLiteral("Autóház"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    EXPECT_EQ(column(QStringLiteral("Partner besorolása")), QStringList{QStringLiteral("Nagyon fontos")});
    // The grid shows the decoded text for this row, while the window keeps the raw level. If the
    // two fields of the same name were mixed up, one of these checks would get the other's value.
    EXPECT_EQ(w->CurrentVip, QStringLiteral("2"));
    EXPECT_EQ(w->CurrentCusId, 104);
}

TEST_F(PartnerRegisterTest, ThePaymentDeadlineShowsAsDaysAndIsSavedAsSuch)
{
    // The deadline is stored before the card is opened, so the card loads it like any other value
    // of the partner.
    serverSql(QStringLiteral("update customer set def_deadline = 15 where cus_id = 101"));
    TfrmCustomer *w = open();
    typeText(w->e_search_full_name, QStringLiteral("Kovács P"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    focusRow(QStringLiteral("Kovács Péter"));
    pressKey(w->tvSearch, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
    // The text and the number are checked apart: a field that held 15 but showed it in another
    // form would pass the second check and fail the first.
    EXPECT_EQ(w->cue_finance_pay_deadline->DisplayTextOfValue(), QStringLiteral("15"));
    EXPECT_DOUBLE_EQ(w->cue_finance_pay_deadline->Value(), 15.0);

    // A change of the phone keeps the deadline as it was.
    w->ce_cus_phone->setFocus();
    w->ce_cus_phone->selectAll();
    typeText(w->ce_cus_phone, QStringLiteral("+36 1 444 2021"));
    pressKey(w->ce_cus_phone, Qt::Key_Return);
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_search) << dialogs.messages().join(u'|').toStdString();
    // The save was made for the phone alone, so an unchanged deadline also shows that the card
    // sends back the value it had loaded.
    EXPECT_EQ(serverValue(QStringLiteral("select def_deadline from customer where cus_id = 101")), QStringLiteral("15"));
}

// With an export file name the search writes its result into that file in the chosen
// folder instead of the grid; without the folder it asks for it and searches nothing.
TEST_F(PartnerRegisterTest, AnExportFileNameSendsTheResultIntoTheFileInsteadOfTheGrid)
{
    // The folder and the exported file in it are removed when this object goes out of scope.
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    TfrmCustomer *w = open();
    typeText(w->e_export_filename, QStringLiteral("partnerek.csv"));
    typeText(w->e_search_full_name, QStringLiteral("kovacs"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    // The search was refused for the missing folder, and this is the first dialog of the test, so
    // exactly one message is expected.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("Export könyvtár")))
        << dialogs.messages().first().toStdString();
    EXPECT_FALSE(QFile::exists(target.filePath(QStringLiteral("partnerek.csv"))));

    // The file name and the searched name are still in their fields, so the folder is the only
    // thing that changes before the second try.
    typeText(w->deExportFileDir, target.path());
    pressKey(w->e_search_full_name, Qt::Key_Return);
    QFile exported(target.filePath(QStringLiteral("partnerek.csv")));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly)) << dialogs.messages().join(u'|').toStdString();
    const QString content = QString::fromUtf8(exported.readAll());
    // Two partners that match and one that does not: the file must hold the result of the search
    // and not the whole register.
    EXPECT_TRUE(content.contains(QStringLiteral("Kovács Péter"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("Kovácsné Szabó Éva"))) << content.toStdString();
    EXPECT_FALSE(content.contains(QStringLiteral("Autóház"))) << content.toStdString();
    EXPECT_EQ(w->tvSearch->RowCount(), 0);
    // After an export the grid holds no result for the criteria, so the search stays available,
    // unlike after a search that fills the grid.
    EXPECT_TRUE(w->btn_search->isEnabled());

    // Without a file name the same search fills the grid again; "Összes kijelölése"
    // selects every row of it.
    w->e_export_filename->clear();
    pressKey(w->e_search_full_name, Qt::Key_Return);
    ASSERT_EQ(w->tvSearch->RowCount(), 4);
    // The box works as a switch: the first click selects all four rows and the second clears the
    // selection.
    w->cb_select_all->click();
    EXPECT_EQ(w->tvSearch->SelectedRows(), (QList<int>{0, 1, 2, 3}));
    w->cb_select_all->click();
    EXPECT_TRUE(w->tvSearch->SelectedRows().isEmpty());
}

// A chooser that opens a partner's card directly opens it for editing on the page its
// caller names; without a page it opens the card to look at.
TEST_F(PartnerRegisterTest, ACardOpenedForAPartnerGoesToThePageItsCallerNames)
{
    const struct
    {
        // In these cases a page other than 0 also means editing, and 0 means that the caller names
        // no page and only looks.
        int page;
        bool editing;
        std::function<QWidget *(TfrmCustomer *)> shown; // none: the card's own choice
    } cases[] = {{7, true, [](TfrmCustomer *f) -> QWidget * { return f->ts_account; }},
                 {2, true, [](TfrmCustomer *f) { return f->ts_others; }},
                 {0, false, {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        // Not modal, so the call returns while the window is still open and hands it back through
        // the second argument. The id is set beforehand, which is why the partner's card opens
        // directly and no list is shown.
        TCustomerChooseOptions options;
        options.Modal = false;
        options.OpenPage = c.page;
        int id = 101;
        TfrmCustomer *form = nullptr;
        ASSERT_TRUE(ChooseCustomerWithEvents(id, form, options)) << dialogs.messages().join(u'|').toStdString();
        ASSERT_NE(form, nullptr);
        // The pointer becomes null if the window is deleted on its own in the meantime; the delete
        // at the end of the round is then a harmless delete of a null pointer.
        QPointer<TfrmCustomer> card(form);
        EXPECT_EQ(card->pc_main->currentWidget(), card->ts_customer_data);
        EXPECT_EQ(card->b_save->isEnabled(), c.editing);
        // The last case names no page, and an empty std::function must not be called.
        if (c.shown) {
            EXPECT_EQ(card->pc_others->currentWidget(), c.shown(card.data()));
        }
        delete card.data();
    }
}

// Choosing a criteria tab by its title goes on in the tab's first criterion.
TEST_F(PartnerRegisterTest, ACriteriaTabChosenGoesOnInItsFirstCriterion)
{
    TfrmCustomer *w = open();
    ASSERT_TRUE(qiro::test::showAndActivate(w));
    const struct
    {
        QWidget *page;
        const char *first;
    } tabs[] = {{w->ts_search_car_filters, "e_search_registration_number"},
                {w->ts_search_other_filters, "rgrp_vip_search"},
                {w->ts_search_complex, "dbcmb_search_custype"},
                {w->ts_search_simple, "e_search_full_name"}};
    QTabBar *bar = w->pc_search->tabBar();
    for (const auto &t : tabs) {
        const int index = w->pc_search->indexOf(t.page);
        // A tab that is hidden in this setup cannot be clicked, so it is passed over and not
        // counted as a failure.
        if (!w->pc_search->isTabVisible(index))
            continue;
        // The click goes to the middle of the tab itself. Changing the page from the code would
        // not be the user's choice that has to move the focus.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(w->pc_search->currentWidget(), t.page);
        QWidget *first = t.page->findChild<QWidget *>(QString::fromLatin1(t.first));
        ASSERT_NE(first, nullptr) << t.first;
        // The first criterion may be a group whose focus sits on a button inside it, so a focused
        // child counts as well. The focus may arrive a little later, hence the waiting.
        QIRO_WAIT_TRUE(first->hasFocus() || first->isAncestorOf(QApplication::focusWidget()), 5000);
    }
}

// "Összes kijelölése" belongs to a result: a criterion changed takes it away with the
// result, and the next search starts with it unticked.
TEST_F(PartnerRegisterTest, SelectAllGoesWithTheResultAndTheNextSearchStartsUnticked)
{
    TfrmCustomer *w = open();
    typeText(w->e_search_full_name, QStringLiteral("kovacs"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    ASSERT_EQ(w->tvSearch->RowCount(), 4) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(w->cb_select_all->isEnabled());
    w->cb_select_all->click();
    ASSERT_TRUE(w->cb_select_all->isChecked());

    // A single blank is already a changed criterion, so the box must be disabled at once, before
    // any new search.
    typeText(w->e_search_full_name, QStringLiteral(" "));
    EXPECT_FALSE(w->cb_select_all->isEnabled());
    // Taking the blank back restores the same criterion, and the search then finds the same four
    // rows. What differs afterwards is therefore the selection and not the result.
    pressKey(w->e_search_full_name, Qt::Key_Backspace);
    pressKey(w->e_search_full_name, Qt::Key_Return);
    ASSERT_EQ(w->tvSearch->RowCount(), 4) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(w->cb_select_all->isEnabled());
    EXPECT_FALSE(w->cb_select_all->isChecked());
    // A row may be selected because it is the current one, so the check only asks that not all
    // four are.
    EXPECT_LT(w->tvSearch->SelectedRows().size(), 4);
}

// The search bar's switches show their whole captions in a window of ordinary width
// (in one row with the export and criteria-set controls they were cut off).
TEST_F(PartnerRegisterTest, TheSearchSwitchesShowTheirWholeCaptions)
{
    TfrmCustomer *w = open();
    w->resize(1280, 900);
    w->show();
    // Showing a window leaves layout work in the event queue; without handling it the widths read
    // below could be those from before the resize.
    QCoreApplication::processEvents();
    for (QCheckBox *box : {w->cb_include_deleted, w->cb_include_inactive, w->cb_search_in_archive,
                           w->cb_substring_search, w->chk_synonym_cus, w->cb_search_alert}) {
        // Switches that are hidden in this setup get no proper place in the layout, so their width
        // says nothing.
        if (!box->isVisibleTo(w))
            continue;
        // The size hint has room for the box and the whole caption, so a narrower widget would cut
        // the text off.
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
    }
}

// On a 1366x768 screen the card's fields keep the height of a line and scroll, and its
// buttons stay in sight below them (the rows were squeezed into each other).
TEST_F(PartnerRegisterTest, TheCardFitsALowScreenByScrollingItsFields)
{
    TfrmCustomer *w = open();
    // The height stays below the screen's 768 and leaves 68 pixels for what surrounds the window.
    w->resize(1366, 700);
    w->show();
    qiro::test::typeText(w->e_search_full_name, QStringLiteral("kovacs p"));
    qiro::test::pressKey(w->e_search_full_name, Qt::Key_Return);
    qiro::test::pressKey(w->tvSearch, Qt::Key_Return);
    ASSERT_EQ(w->pc_main->currentWidget(), w->ts_customer_data) << dialogs.messages().join(u'|').toStdString();
    QCoreApplication::processEvents();
    // The list names its element type because the fields may be of different classes, and a plain
    // braced list can only be deduced from one type.
    for (QWidget *edit : std::initializer_list<QWidget *>{w->e_id, w->e_full_name, w->e_SurName})
        EXPECT_GE(edit->height(), edit->sizeHint().height()) << edit->objectName().toStdString();
    EXPECT_TRUE(w->b_cancel->isVisible());
    // The button lies inside nested widgets, so its corner is translated into the window's
    // coordinates. Being visible is not enough: Qt also calls a widget visible when it lies beyond
    // the window's edge.
    const QRect cancel(w->b_cancel->mapTo(w, QPoint(0, 0)), w->b_cancel->size());
    EXPECT_TRUE(w->rect().contains(cancel)) << "the buttons stay inside the window";
}

// A preset search of the chooser that finds nobody is reported as the window appears,
// and the focus goes back to the criterion that was searched: the name, else the code,
// else the company number on its own page.
TEST_F(PartnerRegisterTest, AnEmptyPresetSearchIsReportedAtItsCriterion)
{
    const struct
    {
        // The locality and the automatic codes decide which criterion the typed text goes to. The
        // name stays a name, the number goes to the code where codes are automatic, and under "CZ"
        // the other number goes to the company number on the complex page.
        const char *text, *locality;
        bool autoCode, complexPage;
        const char *field;
    } cases[] = {{"Nincs Ilyen Partner", "HU", false, false, "e_search_full_name"},
                 {"990099", "HU", true, false, "e_search_identifier"},
                 {"99009900", "CZ", false, true, "e_search_ksh_ico"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'locality_version'")
                      .arg(QLatin1String(c.locality)));
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'auto_cuscode'")
                      .arg(c.autoCode ? QStringLiteral("'y'") : QStringLiteral("null")));
        // A new login follows so that the window starts with the changed locality and code
        // setting.
        logout();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        TZComboEdit edit;
        edit.setText(QString::fromUtf8(c.text));
        const qsizetype shown = dialogs.records().size();
        bool complexPage = false;
        QString focused;
        choosertest::OnModal<TfrmCustomer> chooser([&](TfrmCustomer *f) {
            // The report comes after the window has appeared, so the handler waits for it before
            // reading the page and the focus. Read too early, they would show the state before the
            // window went back to the criterion.
            QIRO_WAIT_TRUE(dialogs.records().size() > shown, 5000);
            complexPage = f->pc_search->currentWidget() == f->ts_search_complex;
            // This asks the window for its own focus widget and not the application, so the answer
            // does not depend on which window is active.
            focused = f->focusWidget() ? f->focusWidget()->objectName() : QString();
            f->reject();
        });
        int id = 0;
        EXPECT_FALSE(ChooseCustomer(id, &edit, nullptr, nullptr));
        EXPECT_TRUE(chooser.answered());
        // The list must hold exactly this one message: an empty preset search is reported once and
        // not again when the window is closed.
        EXPECT_EQ(dialogs.messages().mid(shown), QStringList{QStringLiteral("No Data Found !")});
        EXPECT_EQ(complexPage, c.complexPage);
        EXPECT_EQ(focused, QLatin1String(c.field));
    }
}

TEST_F(PartnerRegisterTest, AVersionFoundInTheArchiveShowsItsNameAndAddressOnTheCard)
{
    // An earlier version of Kovács Péter: another name, address and tax number.
    serverSql(QStringLiteral(
        "insert into cus_history (cus_version_id, cus_id, cus_h_name, cus_h_postcode, cus_h_city, cus_h_address, "
        "cus_h_cessnum, country_code_id, valid_from, valid_to) values (96001, 101, 'Kovács Péter Pál', '6720', "
        "'Szeged', 'Régi utca 1.', '11111111-1-11', 1, '2020-01-01 00:00:00', '2023-01-01 00:00:00')"));
    // The simplified name is made by the server's own function, so the row can be found in the
    // same way as versions the server wrote itself.
    serverSql(QStringLiteral("update cus_history set nls_name = hungstr(cus_h_name) where cus_version_id = 96001"));
    TfrmCustomer *w = open();
    // Without this switch the search would look at the partner as he is now, whose name does not
    // contain the third word.
    click(w->cb_search_in_archive);
    w->e_search_full_name->setFocus();
    typeText(w->e_search_full_name, QStringLiteral("kovacs peter pal"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    ASSERT_EQ(w->tvSearch->RowCount(), 1) << dialogs.messages().join(u'|').toStdString();
    // The phone is read from the partner's current row, because the inserted version carries none.
    const QString phone = serverValue(QStringLiteral("select cus_tel from customer where cus_id = 101"));
    pressKey(w->tvSearch, Qt::Key_Return);
    ASSERT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
    // The window keeps the id of the version found, which tells this card from one showing the
    // present state of partner 101.
    EXPECT_EQ(w->CurrentVersionId, 96001);
    EXPECT_EQ(w->e_full_name->text(), QStringLiteral("Kovács Péter Pál"));
    EXPECT_EQ(w->sme_postcode->text(), QStringLiteral("6720"));
    EXPECT_EQ(w->sme_domiciliation->text(), QStringLiteral("Szeged"));
    EXPECT_EQ(w->e_address->text(), QStringLiteral("Régi utca 1."));
    EXPECT_EQ(w->e_tax_number->text(), QStringLiteral("11111111-1-11"));
    // What versions do not keep comes from the partner as he is now.
    EXPECT_EQ(w->ce_cus_phone->text(), phone);
}

TEST_F(PartnerRegisterTest, TheTaxStockPlaceIsEditedOnlyWithItsRight)
{
    // These rights are what opening and editing a partner needs here. Both rounds have them, so
    // the one added right is the only difference between the two.
    const QString rights = QStringLiteral("customer_view,customer_editing,cus_gdpr_basic_doc_data_read,"
                                          "cus_gdpr_sales_contact_read,cus_gdpr_contract_data_read");
    for (const bool withRight : {false, true}) {
        SCOPED_TRACE(withRight);
        // The superuser mark is taken away so that the list of rights alone decides what the card
        // allows.
        SetIsSuperUser(false);
        SetUserRights(rights + (withRight ? QStringLiteral(",connect_to_tax_stock") : QString()));
        TfrmCustomer *w = openCardToEdit(QStringLiteral("kovacs p"), QStringLiteral("Kovács Péter"));
        ASSERT_TRUE(w->b_save->isEnabled());
        EXPECT_EQ(w->e_tax_stock_place->isReadOnly(), !withRight);
        // Cancelling ends the edit before the window is destroyed, so the next round can open the
        // same partner for editing again.
        click(w->b_cancel);
        window.reset();
    }
}

TEST_F(PartnerRegisterTest, ANewPartnerStartsInTheGroupTheSearchIsLimitedTo)
{
    // The code is 78 and the id 9302. The chooser is given the code, while the combo and the link
    // table are checked for the id, so a mix-up of the two would show.
    serverSql(QStringLiteral("insert into custype (custype_id, code, description) values (9302, '78', 'Új flotta')"));
    TCustomerChooseOptions options;
    options.Modal = false;
    options.CustypeCode = 78;
    // Passed empty and filled by the call, since the window is not modal and stays open
    // afterwards. From there on the test owns it and deletes it at the end.
    TfrmCustomer *w = nullptr;
    QString name, dupl;
    OpenCustomerChooser(w, name, dupl, options, QStringLiteral("Fehér Kornélia"));
    ASSERT_NE(w, nullptr);
    std::unique_ptr<TfrmCustomer> owned(w);
    ASSERT_EQ(CheckComboSelectedKeys(w->dbcmb_search_custype), QStringList{QStringLiteral("9302")});
    // The new partner is offered only after a search, and the name given to the chooser finds
    // nobody yet.
    w->btn_searchClick();
    ASSERT_TRUE(w->b_customer_insert->isEnabled());
    QTest::mouseClick(w->b_customer_insert, Qt::LeftButton);
    ASSERT_TRUE(w->b_save->isEnabled());
    ASSERT_GT(w->CurrentCusId, 0);
    // The link is read while the card is still open: the group is stored with the record made in
    // advance and does not wait for the save.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(custype_id) from custype_link where cus_id = %1")
                              .arg(w->CurrentCusId)),
              QStringLiteral("9302"));
    click(w->b_cancel);
}

// Compares both the place of the two name fields on the card and the order in which the Tab key
// reaches them, since either could be changed without the other.
TEST_F(PartnerRegisterTest, TheSurnameComesFirstInHungaryAndTheForenameElsewhere)
{
    for (const char *locality : {"HU", "CZ"}) {
        SCOPED_TRACE(locality);
        serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'locality_version'")
                      .arg(QLatin1String(locality)));
        logout();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        TfrmCustomer *w = open();
        // The page is switched directly, as the layout of the fields does not need a loaded
        // partner.
        w->pc_main->setCurrentWidget(w->ts_customer_data);
        QIRO_WAIT_TRUE(w->e_SurName->isVisible() && w->e_ForeName->isVisible(), 5000);
        const bool hu = std::string(locality) == "HU";
        QWidget *first = hu ? static_cast<QWidget *>(w->e_SurName) : w->e_ForeName;
        QWidget *second = hu ? static_cast<QWidget *>(w->e_ForeName) : w->e_SurName;
        // Both positions are translated into the window's coordinates, because y() alone would be
        // relative to each field's own parent. The smaller value is the field higher up.
        EXPECT_LT(first->mapTo(w, QPoint(0, 0)).y(), second->mapTo(w, QPoint(0, 0)).y());
        w->e_full_name->setFocus();
        pressKey(w->e_full_name, Qt::Key_Tab);
        EXPECT_TRUE(first->hasFocus());
        pressKey(first, Qt::Key_Tab);
        EXPECT_TRUE(second->hasFocus());
        window.reset();
    }
}

TEST_F(PartnerRegisterTest, ThePageTabsSwitchOnlyWhileTheResultMatchesTheCriteria)
{
    TfrmCustomer *w = open();
    QTabBar *tabs = w->pc_main->tabBar();
    // Clicks the tab as the user does. Setting the page from the code would pass by the check that
    // can hold the switch back.
    const auto clickTab = [tabs](int index) {
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
    };
    // No result yet: the card tab does nothing.
    clickTab(1);
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_search);
    w->e_search_full_name->setFocus();
    typeText(w->e_search_full_name, QStringLiteral("kovacs p"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    // The disabled search button shows that the result fits the criteria, the condition for the
    // card tab to work.
    ASSERT_FALSE(w->btn_search->isEnabled());
    clickTab(1);
    ASSERT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
    EXPECT_EQ(w->e_full_name->text(), QStringLiteral("Kovács Péter"));
    clickTab(0);
    ASSERT_EQ(w->pc_main->currentWidget(), w->ts_customer_search);
    // A changed criterion: the result no longer belongs to it.
    w->e_search_full_name->setFocus();
    // The name now reads "kovacs pe" and has not been searched. The old row is still the right
    // partner, but the tab must not rely on that and stays on the search page.
    typeText(w->e_search_full_name, QStringLiteral("e"));
    clickTab(1);
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_customer_search);
}

TEST_F(PartnerRegisterTest, ANewPartnerTakesTheSearchedBankAccount)
{
    TfrmCustomer *w = open();
    // The bank account is a criterion on another page, which has to be in front before its field
    // can take the focus.
    w->pc_search->setCurrentWidget(w->ts_search_complex);
    w->e_search_bank_accounts->setFocus();
    typeText(w->e_search_bank_accounts, QStringLiteral("11773016-00112233"));
    w->btn_searchClick();
    QTest::mouseClick(w->b_customer_insert, Qt::LeftButton);
    ASSERT_TRUE(w->b_save->isEnabled()) << dialogs.messages().join(u'|').toStdString();
    // An empty list would give a null item, so the count is checked before the first entry is
    // read.
    ASSERT_GE(w->m_finance_bank_accounts->count(), 1);
    EXPECT_EQ(w->m_finance_bank_accounts->item(0)->text(), QStringLiteral("11773016-00112233"));
    click(w->b_cancel);
}

TEST_F(PartnerRegisterTest, AFieldTheCardHidesIsNeverAskedFor)
{
    // The fax is required when no phone number is given at all.
    serverSql(QStringLiteral("delete from system_params where code = 'cus_required_field_cus_fax'"));
    // The old row was deleted first, so there is one rule for the fax whatever the seed data held.
    // The new row takes the highest parameter id plus one and so cannot meet an existing one.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, num_value, "
                             "str_value, description) select max(param_id) + 1, 100, 'cus_required_field_cus_fax', 'I', NULL, 3, "
                             "NULL, 'Telefax' from system_params"));
    // The first round shows that the rule works while the fax is on the card. Without it the
    // silence of the second round could simply mean that the rule was not in force.
    for (const bool faxShown : {true, false}) {
        SCOPED_TRACE(faxShown);
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'customer_telefax_enabled'")
                      .arg(faxShown ? QStringLiteral("'y'") : QStringLiteral("NULL")));
        logout();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        TfrmCustomer *w = open();
        typeText(w->e_search_full_name, QStringLiteral("Fekete Rozália"));
        w->btn_searchClick();
        QTest::mouseClick(w->b_customer_insert, Qt::LeftButton);
        ASSERT_TRUE(w->b_save->isEnabled());
        // isHidden() asks about the field's own state, so it gives the right answer even while
        // another page of the card is in front.
        ASSERT_EQ(w->ce_cus_fax->isHidden(), !faxShown);
        // Each round has its own code, so a partner saved in one round cannot clash with the next.
        w->e_identifier->setText(faxShown ? QStringLiteral("P00301") : QStringLiteral("P00302"));
        w->sme_postcode->setText(QStringLiteral("1111"));
        w->sme_domiciliation->setText(QStringLiteral("Budapest"));
        w->e_address->setText(QStringLiteral("Bocskai út 3."));
        // No phone, mobile or fax number has been entered, which is the condition for the fax to
        // be required.
        const qsizetype shown = dialogs.records().size();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        const QString said = dialogs.messages().mid(shown).join(u'|');
        // The message must name the fax exactly when the field is shown; a hidden field the user
        // cannot fill in must not be mentioned.
        EXPECT_EQ(said.contains(QStringLiteral("Telefax")), faxShown) << said.toStdString();
        // If the save was refused, the card is still in the edit and has to be left without
        // saving. After a save that went through, it has already been closed and there is nothing
        // to cancel.
        if (w->b_save->isEnabled()) {
            dialogs.answerNext(mrNo);
            click(w->b_cancel);
        }
        window.reset();
    }
}
