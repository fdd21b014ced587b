// What the invoice booking codes add to the pattern: one register per category with
// the category's direction captions, the choosers of the vouchers (the code's own
// category, work-item and direction filters, several rows), the structured code
// under its parent, the dialog's switches with the authority fee's related codes,
// codes of the system kept, and the merge's checks.

#include "registertestsupport.h"

#include "masterdata/registers/invbookingcode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QScopeGuard>

using namespace registertest;
using namespace qiro::masterdata;
using qiro::test::pressKey;

namespace {

// Each test drives the real windows through OnModal handlers. A handler is declared before the
// call that opens its window, runs while that window is up, and answered() tells afterwards
// whether it ran. The outcome is then read from the texts of the lists, from the messages
// collected in dialogs and from the server's tables. Later queries on "book_id > 14" depend on
// SetUp having emptied that range, so that they find just the codes a test has made itself.
class InvBookingCodeTest : public RegisterTest
{
protected:
    // The register is checked on the codes of its own seed (ids up to 14): the codes
    // other areas seed for their vouchers would stand in every list and count.
    void SetUp() override
    {
        // The base set-up runs first, so that the seed is in place before the statements below
        // trim it.
        RegisterTest::SetUp();
        // params_name holds names for several tables, so the filter on table_id keeps the names of
        // other records with the same ids.
        serverSql(QStringLiteral("delete from params_name where table_id = 'INV_BOOKING_CODES' and record_id > 14"));
        // The customer accounts' balancing titles and documents name some of those codes.
        serverSql(QStringLiteral("delete from misc_balancing_title where book_id > 14"));
        // The documents stay and merely lose their reference, while the balancing titles above are
        // deleted as whole rows.
        serverSql(QStringLiteral("update misc_document set pretence_id = null where pretence_id > 14"));
        // The codes go last, when no title or document row points at them any more.
        serverSql(QStringLiteral("delete from inv_booking_codes where book_id > 14"));
    }
    // Finds the box by its object name anywhere below the dialog. The result is null when no box
    // has that name, so the names used in the tests must match those of the dialog.
    QCheckBox *box(QWidget *d, const char *name) { return d->findChild<QCheckBox *>(QLatin1String(name)); }
    // Forgets the messages shown so far; newMessages() gives those shown after.
    void clearMessages() { m_seen = int(dialogs.messages().size()); }
    // Cuts the list at the remembered position: with 3 messages seen and 5 in the list, the last 2
    // come back. Without an earlier clearMessages() the position is 0 and the whole list is
    // returned.
    QStringList newMessages() const { return dialogs.messages().mid(m_seen); }

private:
    // A position in the messages of dialogs, not a copy; the list itself is left whole for tests
    // that compare everything shown since the start.
    int m_seen = 0;

protected:
    // Opens the register of the category from the menu and runs action on it.
    void openCodes(int category, const std::function<void(Tinv_booking_code_frm *)> &action)
    {
        // An ASSERT that fails inside action leaves action alone, not the test. Control returns
        // here and the register is closed if it still stands, so that the modal call below can
        // return.
        OnModal<Tinv_booking_code_frm> user([&](Tinv_booking_code_frm *w) {
            action(w);
            if (w->isVisible())
                w->reject();
        });
        // Blocks until the handler above has closed the register. A register that did not open
        // shows up as an unanswered handler.
        OpenInvBookingCodeRegister(category);
        EXPECT_TRUE(user.answered());
    }
};

// Goes through three views of the register: the bank entry with a switch to another category, the
// protected and the deleted code of category 1, and a user without rights. The message list is
// compared as a whole in the middle, so a new step that shows a message must come after that check
// or be added to it.
TEST_F(InvBookingCodeTest, EachCategoryShowsItsDirectionsAndCodesOfTheSystemStay)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList bank, mixed;
    // Starts with the opposite of the expected value, so a handler that did not run cannot pass
    // the check below.
    bool comboEnabled = false;
    OnModal<Tinv_booking_code_frm> user([&](Tinv_booking_code_frm *w) {
        comboEnabled = w->cb_group_type->isEnabled();
        bank = columnTexts(w, QStringLiteral("IN_OUT_FLAG_DESC"));
        // The category is found by its stored value 6, not by its place in the box. The texts read
        // afterwards must be those of the new category, so the switch has to reload the list.
        w->cb_group_type->setCurrentIndex(w->cb_group_type->findData(6));
        // Descriptions come first and directions after them, so two rows give four texts: both
        // names, then Deposit and Withdraw.
        mixed = columnTexts(w, QStringLiteral("DESCRIPTION")) +
                columnTexts(w, QStringLiteral("IN_OUT_FLAG_DESC"));
        w->reject();
    });
    OpenBankBookingCodes();
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(comboEnabled);
    EXPECT_EQ(bank, (QStringList{"Debit", "Credit"})); // "Szállítói terhelés", "Vevői jóváírás"
    EXPECT_EQ(mixed, (QStringList{"Vegyes befizetés", "Vegyes kivét", "Deposit", "Withdraw"}));

    // The system's own code: Delete stays disabled and the key does nothing; a deleted
    // code is listed with "Deleted too" and restored.
    openCodes(1, [&](Tinv_booking_code_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("BOOK_ID"), 5));
        EXPECT_FALSE(w->b_del_rec->isEnabled());
        // The key is a second way to the deletion besides the button, so it is tried separately.
        // That it did nothing is seen from the message list further down, which holds the restore
        // question and no other.
        pressKey(w->tv, Qt::Key_Delete);
        EXPECT_FALSE(
            columnTexts(w, QStringLiteral("DESCRIPTION")).contains(QStringLiteral("Régi szolgáltatás")));
        // Code 14 is deleted, so the box has to be ticked before LocateBy can find its row.
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("BOOK_ID"), 14));
        EXPECT_FALSE(w->b_mod_rec->isEnabled());
        // The answer is queued before the click, because the question is asked while the click is
        // being handled. On a deleted row the delete button restores.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
    });
    EXPECT_EQ(dialogs.messages(), QStringList{"Restoring deleted record - are you sure?"});
    // Restoring sets the column back to null. A count of 0 also shows that no other code of the
    // trimmed seed is left deleted.
    EXPECT_EQ(
        serverValues(QStringLiteral("select count(*) from inv_booking_codes where deleted is not null")),
        QStringList{"0"});
    // Neither the restore nor the closing of the register may leave a record lock behind.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from lock_table")), QStringList{"0"});

    // Without any of the four rights the bank entry reports three and opens nothing.
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // The restore question is still in the list, so the position is moved past it before the three
    // refusals are counted. No handler is set up for the call that follows, as no window is
    // expected.
    clearMessages();
    OpenBankBookingCodes();
    EXPECT_EQ(newMessages().size(), 3) << newMessages().join(u'|').toStdString();
}

// The return value of the chooser has three forms, one shown by each part: the id of a single
// chosen code, 0 when the choice is cancelled, and minus the count when several rows are taken. A
// caller has to look at the sign before using the value as an id.
TEST_F(InvBookingCodeTest, TheChooserOpensOnTheCodesOwnCategoryWithItsFilters)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Starts as true because the chooser is expected to lock the category box.
    bool comboEnabled = true;
    int shownCategory = 0;
    OnModal<Tinv_booking_code_frm> first([&](Tinv_booking_code_frm *w) {
        comboEnabled = w->cb_group_type->isEnabled();
        shownCategory = w->cb_group_type->currentData().toInt();
        // The code handed in, 11, is the current row on opening. Another row is then picked, so
        // that the returned 10 cannot be the input passed back.
        EXPECT_EQ(current(w, QStringLiteral("BOOK_ID")), QStringLiteral("11"));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("BOOK_ID"), 10));
        pressKey(w->tv, Qt::Key_Return);
    });
    // A value that no choice would give, so that BEFIZ below proves the argument was written.
    QString code = QStringLiteral("x");
    // The second argument asks for category 1, yet the window shows 5: the category of the given
    // code 11 goes before the one requested.
    EXPECT_EQ(ChooseInvBookingCode(11, 1, -1, 0, code, true, true, false), 10);
    ASSERT_TRUE(first.answered());
    EXPECT_FALSE(comboEnabled);
    EXPECT_EQ(shownCategory, 5);
    EXPECT_EQ(code, QStringLiteral("BEFIZ"));

    // Outgoing codes without a work-item type; Esc keeps the caller's values.
    QStringList listed;
    OnModal<Tinv_booking_code_frm> second([&](Tinv_booking_code_frm *w) {
        listed = columnTexts(w, QStringLiteral("K_JOGC_ID"));
        pressKey(w->tv, Qt::Key_Escape);
    });
    // Here the given id is 0, so there is no code to take a category from and the filters of the
    // call decide the list. One row remains, 900, and cancelling returns 0.
    EXPECT_EQ(ChooseInvBookingCode(0, 1, 0, 2, code, false, false, false), 0);
    EXPECT_EQ(listed, QStringList{"900"});
    EXPECT_EQ(code, QStringLiteral("BEFIZ"));

    // Several rows: minus their count and their ids; the code is emptied.
    OnModal<Tinv_booking_code_frm> third([&](Tinv_booking_code_frm *w) {
        // Both rows of the filtered list are selected, which gives -2 as the result and the ids 1
        // and 2 in the list.
        w->tv->SelectAll();
        w->b_ok->click();
    });
    QStringList ids;
    EXPECT_EQ(ChooseInvBookingCodeEx(0, 1, 1, 0, code, false, false, false, false, QStringLiteral("0"),
                                     QString(), &ids),
              -2);
    // Sorted first, so that the order in which the selection is read does not matter.
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"1", "2"}));
    EXPECT_TRUE(code.isEmpty());
}

// Runs typed codes through the completion and check on leaving the field, then saves one code to
// see what is stored. The cases leave nothing behind, since each dialog is rejected.
TEST_F(InvBookingCodeTest, AStructuredCodeIsCompletedAndNeedsALiveParentOfItsDirection)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A code is three digits, a dash and three digits, each part filled up with zeros on the left.
    // "12" becomes "012-" and is accepted without a second part; "1019" has no dash, so its first
    // three digits are the parent and the 9 becomes 009. Code 201-005 is refused as outgoing and
    // accepted as incoming, as its parent is incoming. 555-001 has no parent, which matters while
    // the code is selectable and is let through when it is not.
    struct Case
    {
        const char *typed;
        bool outgoing;
        bool selectable;
        const char *shown;
        const char *refusal; // empty: accepted
    } cases[] = {
        {"12", true, true, "012-", ""},
        {"101-1", true, true, "101-001", "Code already exists: 101-001 !"},
        {"1019", true, true, "101-009", ""},
        {"201-5", true, true, "201-005", "A jogcím előjele nem megfelelő!!"},
        {"201-5", false, true, "201-005", ""},
        {"555-1", true, true, "555-001", "Wrong code, parent does not exists: 555-001 !"},
        {"555-1", true, false, "555-001", ""},
    };
    openCodes(1, [&](Tinv_booking_code_frm *w) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            OnModal<Tinv_booking_code_insupd_frm> dialog([&](Tinv_booking_code_insupd_frm *d) {
                // The structured entry replaces the plain code field while the flag of the system
                // parameter jogcim_bontas keeps its seeded value. The tests that set the flag to
                // null use ebCode instead.
                EXPECT_TRUE(d->Field(QStringLiteral("ebCode"))->isHidden());
                (c.outgoing ? d->rbOutgoing : d->rbIncoming)->click();
                // Direction and selectability are set before the code is typed, because the result
                // of the check depends on both.
                box(d, "cbSelectable")->setChecked(c.selectable);
                clearMessages();
                typeInto(d, "ebBookingCode", QString::fromUtf8(c.typed));
                // The check is called directly and its result must agree with the message: true
                // exactly when the case has no refusal.
                EXPECT_EQ(d->CheckBookingCodeExit(), QString::fromUtf8(c.refusal).isEmpty());
                // The completed form stands in the field after a refusal too, not just after
                // acceptance.
                EXPECT_EQ(d->findChild<QLineEdit *>(QStringLiteral("ebBookingCode"))->text(),
                          QString::fromUtf8(c.shown));
                EXPECT_EQ(newMessages().join(u'|'), QString::fromUtf8(c.refusal));
                d->reject();
            });
            // The Insert key opens the dialog and returns when the handler has closed it, so every
            // case starts with a fresh dialog.
            pressKey(w->tv, Qt::Key_Insert);
            EXPECT_TRUE(dialog.answered());
        }
        // A new sub-code is saved under its parent with its completed code.
        OnModal<Tinv_booking_code_insupd_frm> dialog([&](Tinv_booking_code_insupd_frm *d) {
            typeInto(d, "ebx_Description", QStringLiteral("Gumi értékesítés"));
            d->rbOutgoing->click();
            typeInto(d, "ebBookingCode", QStringLiteral("1012"));
            auto *tax = d->findChild<QComboBox *>(QStringLiteral("cb_tax"));
            // Chosen by tax id, not by position. A code of category 1 cannot be saved without a
            // VAT code.
            tax->setCurrentIndex(tax->findData(1));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // A successful save closes the dialog itself. After a refused one it is closed here,
            // otherwise the key press below would not return.
            if (d->isVisible())
                d->reject();
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        // After the save the register stands on the new row.
        EXPECT_EQ(current(w, QStringLiteral("DESCRIPTION")), QStringLiteral("Gumi értékesítés"));
    });
    // The dash is for display: 1012 is completed to 101-002 and stored as 101002 in both columns.
    // The 2 after it is the outgoing direction and the 1 the tax id.
    EXPECT_EQ(
        serverValues(QStringLiteral("select k_jogc_id || ' ' || booking_code || ' ' || in_out_flag || ' ' || "
                                    "def_tax_id from inv_booking_codes where booking_category_id = 1 and "
                                    "book_id > 14")),
        QStringList{"101002 101002 2 1"});
}

// One new code is taken through every refusal in a single dialog, so each step builds on the state
// the one before has left. The second half changes an existing bank code.
TEST_F(InvBookingCodeTest, TheDialogsSwitchesAndAnAuthorityFeeWithItsFourCodes)
{
    // The authority fee takes a tax code marked as out of scope, so tax 5 is turned into one. Both
    // settings are written before the login, so the session starts with them.
    serverSql(QStringLiteral("update taxcode set out_of_vat = 'ATK' where tax_id = 5"));
    serverSql(QStringLiteral("update system_params set flag = NULL where code = 'jogcim_bontas'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    openCodes(1, [&](Tinv_booking_code_frm *w) {
        OnModal<Tinv_booking_code_insupd_frm> dialog([&](Tinv_booking_code_insupd_frm *d) {
            EXPECT_FALSE(d->Field(QStringLiteral("ebCode"))->isHidden());
            EXPECT_TRUE(d->rgDirection->isEnabled());
            // Incoming: incidental cost and the claims; the claims exclude each other.
            box(d, "cb_termtype")->click();
            // The second claim box is ticked while the first is on, and the first must go off by
            // itself.
            box(d, "cbNcarClaimDivide")->click();
            box(d, "cbUcarClaimDivide")->click();
            EXPECT_FALSE(box(d, "cbNcarClaimDivide")->isChecked());
            EXPECT_FALSE(box(d, "cb_hatosagidij")->isEnabled());
            // Outgoing clears them and allows the authority fee.
            d->rbOutgoing->click();
            // One expression covers both boxes, so it fails if either is still ticked after the
            // change of direction.
            EXPECT_FALSE(box(d, "cb_termtype")->isChecked() || box(d, "cbUcarClaimDivide")->isChecked());
            EXPECT_FALSE(box(d, "cb_termtype")->isEnabled());
            // An ASSERT, because a click on a disabled box would do nothing and the steps on the
            // fee would then fail for a misleading reason.
            ASSERT_TRUE(box(d, "cb_hatosagidij")->isEnabled());
            typeInto(d, "ebx_Description", QStringLiteral("Regisztrációs adó"));
            typeInto(d, "ebCode", QStringLiteral("regado"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // no VAT code: category 1 needs one
            auto *tax = d->findChild<QComboBox *>(QStringLiteral("cb_tax"));
            tax->setCurrentIndex(tax->findData(1));
            box(d, "cb_hatosagidij")->click();
            // The refused save should not reach the window of the related codes. Should it open
            // all the same, this handler closes it, so that the test fails on its checks and does
            // not hang.
            OnModal<Tfrm_invbookref> none([](Tfrm_invbookref *r) { r->reject(); });
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // the fee needs an out-of-scope code
            // Tax 5 was marked as out of scope at the start, so this save gets past the VAT checks
            // and on to the related codes.
            tax->setCurrentIndex(tax->findData(5));
            OnModal<Tfrm_invbookref> refs([&](Tfrm_invbookref *r) {
                QTest::mouseClick(r->b_save, Qt::LeftButton); // all four are required
                // The order is that of the combos, and the query below reads the columns in the
                // same order: 13, 10, 12 and 11 appear there joined as 13101211.
                const int ids[4] = {13, 10, 12, 11};
                for (int i = 0; i < 4; ++i)
                    r->combos[size_t(i)]->setCurrentIndex(r->combos[size_t(i)]->findData(ids[i]));
                // Copied just before the save that should succeed, so the list holds the three
                // refusals since the start of the test, in order.
                refusals = dialogs.messages();
                QTest::mouseClick(r->b_save, Qt::LeftButton);
                if (r->isVisible())
                    r->reject();
            });
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_TRUE(refs.answered());
            if (d->isVisible())
                d->reject();
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
    });
    EXPECT_EQ(refusals, (QStringList{"ÁFA kód kötelező!", "Hatósági díj csak ÁFA mentes lehet!",
                                     "Mind a négy jogcímet meg kell adni!"}));
    // The typed regado is stored in capitals. The coalesce is needed because joining a null makes
    // the whole text null; its "-" shows that the incidental cost cleared by the change of
    // direction was not saved.
    EXPECT_EQ(serverValues(
                  QStringLiteral("select booking_code || ' ' || hatosagi_dij || ' ' || ref_id_f || ref_id_p "
                                 "|| ref_id_f_out || ref_id_p_out || ' ' || def_tax_id || ' ' || "
                                 "coalesce(termtype, '-') from inv_booking_codes where book_id > 14")),
              QStringList{"REGADO y 13101211 5 -"});

    // A bank code: invoice choice grey is "y", ticked "k", and either needs an account type.
    refusals.clear();
    openCodes(4, [&](Tinv_booking_code_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("BOOK_ID"), 8));
        OnModal<Tinv_booking_code_insupd_frm> dialog([&](Tinv_booking_code_insupd_frm *d) {
            // The stored "k" of code 8 comes up as a full tick, the reading side of the mapping;
            // the writing side is checked by the grey state saved below.
            EXPECT_EQ(d->cbSzlatValaszthat->checkState(), Qt::Checked);
            EXPECT_TRUE(d->rbCustomer->isChecked());
            EXPECT_FALSE(d->rgDirection->isEnabled());
            // With neither account type chosen, the ticked invoice choice alone must stop the
            // save.
            d->rbNeither->click();
            clearMessages();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = newMessages();
            d->rbSupplier->click();
            // The grey state is set directly, so the test does not depend on how many clicks lead
            // to it.
            d->cbSzlatValaszthat->setCheckState(Qt::PartiallyChecked);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        // Ctrl+Enter opens the current row for modification; plain Enter is the key that picks a
        // row in the choosers.
        pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(dialog.answered());
    });
    EXPECT_EQ(refusals, QStringList{"At invoice selection customer or supplier must be selected !"});
    // S is the supplier just chosen and y the grey invoice choice, joined into one text.
    EXPECT_EQ(
        serverValues(QStringLiteral("select vevo_szall || szlat_valaszthat from inv_booking_codes where "
                                    "book_id = 8")),
        QStringList{"Sy"});
}

// Checks the refusals with hand-made sources first, then does a real merge from the register and
// looks at what the server holds afterwards.
TEST_F(InvBookingCodeTest, MergingNeedsTheSameDirectionAccountTypeAndCategory)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    struct Case
    {
        // Stands for the record the chooser would bring. Each source differs from the target,
        // which has direction 2, category 1 and no account type, in one respect, so one refusal is
        // expected. A key left out counts as empty and so matches the target's empty account type.
        QVariantMap source;
        const char *refusal;
    } cases[] = {
        {{{"IN_OUT_FLAG", 1}, {"BOOKING_CATEGORY_ID", 1}}, "A két jogcím iránya eltér!"},
        {{{"IN_OUT_FLAG", 2}, {"BOOKING_CATEGORY_ID", 1}, {"VEVO_SZALL", "V"}},
         "A két jogcím folyószámla típusa eltér!"},
        {{{"IN_OUT_FLAG", 2}, {"BOOKING_CATEGORY_ID", 2}}, "A két jogcím csoportja eltér!"},
        {{{"IN_OUT_FLAG", 2}, {"BOOKING_CATEGORY_ID", 1}, {"ZENTHO_CODE_FLAG", "y"}},
         "Alapértelmezett rekord nem vezethető össze!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refusal);
        clearMessages();
        OnModal<Tbook_concatenate_frm> merge([&](Tbook_concatenate_frm *d) {
            // Both fields are written by hand, so the checks are reached without going through the
            // chooser.
            d->sourceId = 7;
            d->source = c.source;
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            // A refusal leaves the dialog open. Rejecting it makes the call below return false.
            d->reject();
        });
        EXPECT_FALSE(MergeInvBookingCodes(1, QStringLiteral("ALKERT"),
                                          QStringLiteral("Alkatrész értékesítés"), 2, 1, QString()));
        EXPECT_EQ(newMessages(), QStringList{QString::fromUtf8(c.refusal)});
    }

    // From the register: the source is picked with the chooser of the same category
    // and direction; the merged code is deleted and the prefixes use the other.
    serverSql(QStringLiteral("update prefix set def_inv_book_id = 3 where prefix_id = 1"));
    openCodes(1, [&](Tinv_booking_code_frm *w) {
        // The current row is the code that stays; the one picked in the dialog as the source, code
        // 3, disappears.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("BOOK_ID"), 1));
        OnModal<Tbook_concatenate_frm> merge([&](Tbook_concatenate_frm *d) {
            QStringList offered;
            // Handlers are nested as the windows are: the chooser opens over the merge dialog,
            // which stands over the register.
            OnModal<Tinv_booking_code_frm> chooser([&](Tinv_booking_code_frm *c) {
                offered = columnTexts(c, QStringLiteral("K_JOGC_ID"));
                offered.sort();
                ASSERT_TRUE(c->LocateBy(QStringLiteral("BOOK_ID"), 3));
                pressKey(c->tv, Qt::Key_Return);
            });
            QTest::mouseClick(d->ceSourceButton, Qt::LeftButton);
            // Sorted as text, so 101001 comes before 102.
            EXPECT_EQ(offered, (QStringList{"101", "101001", "102", "900"}));
            EXPECT_EQ(d->ceSource->text(), QStringLiteral("MUNKA"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->b_abridgement, Qt::LeftButton);
        EXPECT_TRUE(merge.answered());
        // 102 is the number of code 3, and the list must have dropped it without being reopened.
        EXPECT_FALSE(columnTexts(w, QStringLiteral("K_JOGC_ID")).contains(QStringLiteral("102")));
    });
    EXPECT_EQ(serverValues(QStringLiteral("select def_inv_book_id from prefix where prefix_id = 1")),
              QStringList{"1"});
    // The merged code is marked as deleted and its row kept.
    EXPECT_EQ(serverValues(QStringLiteral("select deleted from inv_booking_codes where book_id = 3")),
              QStringList{"y"});
}

// The server's refusal of the save keeps the dialog open with what was typed: a code that
// another user wrote meanwhile is named as an existing code at the code field, any other
// refusal of the database passes without a message; nothing is saved.
TEST_F(InvBookingCodeTest, TheServersRefusalOfTheSaveKeepsTheDialogOpen)
{
    // Switches to the plain code field, the one that must receive the focus after the duplicate.
    serverSql(QStringLiteral("update system_params set flag = NULL where code = 'jogcim_bontas'"));
    // The "if exists" lets this run before the first trigger is made as well as at the end of the
    // test.
    const auto dropTrigger = [this] { serverSql(QStringLiteral("drop trigger if exists booking_code_refused")); };
    // Makes every insert of a booking code fail with the given text, replacing the trigger of the
    // previous call. The text goes into a quoted SQL literal, so it must not contain an
    // apostrophe.
    const auto refuseWith = [&](const QString &message) {
        dropTrigger();
        serverSql(QStringLiteral("create trigger booking_code_refused before insert on inv_booking_codes begin "
                                 "select raise(abort, '%1'); end")
                      .arg(message));
    };
    // Drops the trigger on every way out of the test, including a failed ASSERT.
    const auto dropped = qScopeGuard(dropTrigger);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList afterDuplicate, afterOther;
    bool openAfterDuplicate = false, openAfterOther = false, focusOnCode = false;
    openCodes(1, [&](Tinv_booking_code_frm *w) {
        OnModal<Tinv_booking_code_insupd_frm> dialog([&](Tinv_booking_code_insupd_frm *d) {
            d->rbOutgoing->click();
            typeInto(d, "ebx_Description", QStringLiteral("Versenyben írt kód"));
            typeInto(d, "ebCode", QStringLiteral("VERS1"));
            auto *tax = d->findChild<QComboBox *>(QStringLiteral("cb_tax"));
            tax->setCurrentIndex(tax->findData(1));
            // Set when the dialog is already filled in, so the refusal comes from the insert
            // itself and not from a check made on opening.
            refuseWith(QStringLiteral("ORA-20010: Code already exists !"));
            clearMessages();
            // Refusals can surface in two places, the messages and the errors list, so the
            // position in each is noted before the click and both are joined afterwards.
            const qsizetype errorsFirst = errors.size();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            afterDuplicate = newMessages() + errors.mid(errorsFirst);
            openAfterDuplicate = d->isVisible();
            focusOnCode = d->focusWidget() == d->Field(QStringLiteral("ebCode"));
            refuseWith(QStringLiteral("ORA-20900: {A jogcím nem írható}"));
            clearMessages();
            const qsizetype errorsBefore = errors.size();
            // Nothing is typed again, so this save relies on the first refusal having kept the
            // dialog and its contents.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            afterOther = newMessages() + errors.mid(errorsBefore);
            openAfterOther = d->isVisible();
            if (d->isVisible())
                d->reject();
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
    });
    EXPECT_TRUE(openAfterDuplicate);
    // The code in front of the server's text is cut off, and the message is shown once.
    EXPECT_EQ(afterDuplicate, QStringList{QStringLiteral("Code already exists !")});
    EXPECT_TRUE(focusOnCode);
    EXPECT_TRUE(openAfterOther);
    EXPECT_TRUE(afterOther.isEmpty()) << afterOther.join(u'|').toStdString();
    EXPECT_TRUE(serverValues(QStringLiteral("select book_id from inv_booking_codes where booking_code = 'VERS1'"))
                    .isEmpty());
}

} // namespace
