// A partner's e-mail addresses against the reference server: the list with its
// validation states, the default address kept while others live, deleting and
// restoring, the editor's arguments, choosing an address, and the card's "..." button
// recording the typed addresses before the list opens.

#include "partnerregisterfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zstdctrls.h"
#include "documents/output/gridexportprint.h"
#include "documents/output/printdialog.h"
#include "masterdata/messaging/zizsend.h"
#include "partners/cusemaillist.h"
#include "partners/partnersmodule.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <functional>

namespace {

using qiro::test::click;
using qiro::test::pressKey;
using qiro::test::typeText;

} // namespace

// Each test arms an OnModal handler before the call that opens the address list, since that call
// returns only after the handler has closed the window. Checks on the open window therefore sit in
// the handler, and checks on the returned result and the server's rows come after it.
class CusEmailListTest : public PartnerRegisterTest
{
protected:
    // Reads what the grid shows, in its row order, so deleted addresses are missing until
    // cb_deleted_too is ticked.
    QStringList emails(Tcus_email_frm *w) { return GridFieldColumn(w->tv, "EMAIL"); }
    // Must return void because of the ASSERT inside. A failed ASSERT leaves only this helper, and
    // the calling test goes on with the row focused before. The first row wins if an address is
    // listed twice.
    void focus(Tcus_email_frm *w, const QString &email)
    {
        const int row = int(emails(w).indexOf(email));
        ASSERT_GE(row, 0) << email.toStdString();
        w->tv->setFocus();
        w->tv->SetFocusedRowIndex(row);
    }
    // Packs both flags into one text with '-' for NULL: "--" is a live, ordinary address and "-y"
    // a live default one. The row is looked up by address alone, so the address must be unique
    // among all partners, and it goes into the SQL unescaped, so it may hold no quote.
    QString stored(const QString &email)
    {
        return serverValue(QStringLiteral("select coalesce(deleted, '-') || coalesce(default_flag, '-') from cus_email "
                                          "where email = '%1'")
                               .arg(email));
    }
};

TEST_F(CusEmailListTest, TheDefaultAddressStaysWhileOthersLiveAndDeletionsAreTakenBack)
{
    // Inserted without a default_flag, so info@ stays the default and the partner has two live
    // addresses.
    serverSql(QStringLiteral("insert into cus_email (cus_id, email) values (104, 'flotta@autohazkelet.hu')"));
    // Shows after the call that the handler ran at all; otherwise its expectations could be
    // skipped without a failure.
    bool answered = false;
    choosertest::OnModal<Tcus_email_frm> list([&](Tcus_email_frm *w) {
        answered = true;
        EXPECT_FALSE(w->b_ok->isVisible());
        QStringList captions;
        for (int c = 0; c < w->tv->ColumnCount(); ++c)
            captions << w->tv->GetColumn(c)->Caption();
        EXPECT_EQ(captions, (QStringList{QStringLiteral("E-mail cím"), QStringLiteral("Alapértelmezett"),
                                         QStringLiteral("E-mail for invoice"), QStringLiteral("email szerepkör"),
                                         QStringLiteral("Validálás állapot"), QStringLiteral("Törölt")}));
        // The order counts too: the address inserted last comes first, although the other one is
        // the default.
        EXPECT_EQ(emails(w), (QStringList{QStringLiteral("flotta@autohazkelet.hu"),
                                         QStringLiteral("info@autohazkelet.hu")}));
        // The validation state of each address.
        const TField *validated = w->q_cus_email()->FindField(QStringLiteral("validated"));
        const TField *email = w->q_cus_email()->FindField(QStringLiteral("email"));
        // Reads both fields from the same row number, so the expected state follows the address
        // and not its position: info@ is validated, flotta@ is not.
        for (int r = 0; r < w->q_cus_email()->RecordCount(); ++r)
            EXPECT_EQ(w->q_cus_email()->ValueAt(r, validated).toString(),
                      w->q_cus_email()->ValueAt(r, email).toString().startsWith(QLatin1String("info"))
                          ? QStringLiteral("validated")
                          : QStringLiteral("not_validated"));
        focus(w, QStringLiteral("info@autohazkelet.hu"));
        EXPECT_FALSE(w->b_delete->isEnabled()); // the default one while another lives
        EXPECT_FALSE(w->b_validate->isEnabled());
        focus(w, QStringLiteral("flotta@autohazkelet.hu"));
        ASSERT_TRUE(w->b_delete->isEnabled());
        // The answer is queued before the key press because the question comes up while the key is
        // being handled.
        dialogs.answerNext(mrYes);
        pressKey(w->tv, Qt::Key_Delete);
        // The row is only marked as deleted on the server; it leaves the grid because deleted rows
        // are still hidden.
        EXPECT_EQ(emails(w), QStringList{QStringLiteral("info@autohazkelet.hu")});
        // The only live one may go now; No keeps it.
        focus(w, QStringLiteral("info@autohazkelet.hu"));
        EXPECT_TRUE(w->b_delete->isEnabled());
        // The effect of No is checked at the end, where the stored flags of info@ must still read
        // "-y".
        dialogs.answerNext(mrNo);
        click(w->b_delete);
        // Deleted rows shown: the deletion is taken back.
        click(w->cb_deleted_too);
        // Three rows: info@, the flotta@ just deleted, and one that was already deleted in the
        // server's data, as only two were listed at the start.
        EXPECT_EQ(emails(w).size(), 3);
        focus(w, QStringLiteral("flotta@autohazkelet.hu"));
        // A deleted row cannot be edited, and the delete button turns into the restore button, so
        // the same click now asks the other question.
        EXPECT_FALSE(w->b_modify->isEnabled());
        EXPECT_EQ(w->b_delete->text(), QStringLiteral("Visszaállít"));
        dialogs.answerNext(mrYes);
        click(w->b_delete);
        click(w->b_exit);
    });
    const TCusEmailListResult r =
        ShowCusEmailAddresses(QStringLiteral("Autóház Kelet Kft."), 0, 104, true, true, true, true);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?")));
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Biztos, hogy visszavonja a rekord törlését?")));
    EXPECT_EQ(stored(QStringLiteral("flotta@autohazkelet.hu")), QStringLiteral("--"));
    EXPECT_EQ(stored(QStringLiteral("info@autohazkelet.hu")), QStringLiteral("-y"));
    // An address id comes back even though the window was left with the exit button.
    EXPECT_GT(r.emailId, 0);
    EXPECT_FALSE(r.hasNotification); // its role is the invoice e-mail of old
}

TEST_F(CusEmailListTest, TheEditorGetsTheRowAndANewAddressBecomesCurrent)
{
    // Overwritten by each call of the opener, so the arguments must be checked after one key press
    // and before the next.
    QVariantList received;
    // Stands in for the editor. It holds references to this test's locals, so it must be
    // unregistered before they go out of scope.
    TModuleOpeners::Register(QStringLiteral("EditCusEmail"), [&](QWidget *, const QVariantList &args) {
        received = args;
        if (args.value(10).toInt() == 0)
            serverSql(QStringLiteral("insert into cus_email (cus_id, email, email_role) values (101, "
                                     "'szamla@kovacs.hu', 'invoice_notification')"));
        return true;
    });
    TCusEmailListResult r;
    choosertest::OnModal<Tcus_email_frm> list([&](Tcus_email_frm *w) {
        // Ctrl+Enter opens the editor on the focused row, while plain Enter chooses the address
        // when the list is opened as a chooser.
        pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(received.value(0).toInt(), 3);
        EXPECT_EQ(received.value(1).toInt(), 101);
        EXPECT_TRUE(received.value(5).toBool()); // the default address
        EXPECT_EQ(received.value(9).toString(), QStringLiteral("kovacs.peter@example.hu"));
        EXPECT_EQ(received.value(10).toInt(), 1);
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_EQ(received.value(0).toInt(), 0);
        EXPECT_EQ(received.value(10).toInt(), 0);
        // The opener returns only true, without an id or an address, so the list can know the new
        // row only by reading the server again.
        EXPECT_EQ(w->CurrentEmail, QStringLiteral("szamla@kovacs.hu"));
        click(w->b_exit);
    });
    r = ShowCusEmailAddresses(QStringLiteral("Kovács Péter"), 0, 101, true, true, false, true);
    // Stands before the first ASSERT of the test body, because a failed ASSERT would leave the
    // test with the opener still registered.
    TModuleOpeners::Unregister(QStringLiteral("EditCusEmail"));
    ASSERT_TRUE(list.answered());
    // The new address has the notification role but no validation was recorded for it, so only the
    // first of the two flags is set.
    EXPECT_TRUE(r.hasNotification);
    EXPECT_FALSE(r.hasValidatedNotification);
}

// A notification address counts as validated only while it is live: a deleted one that
// was validated, listed with the deleted rows, does not make the partner's validated.
TEST_F(CusEmailListTest, ADeletedValidatedNotificationAddressDoesNotCountAsValidated)
{
    // Neither row meets both conditions: 9601 is live but not validated, 9602 is validated but
    // deleted. The first alone must set hasNotification.
    serverSql(QStringLiteral("insert into cus_email (cus_email_id, cus_id, email, email_role, deleted) values "
                             "(9601, 101, 'uj@kovacs.hu', 'invoice_notification', NULL), "
                             "(9602, 101, 'regi@kovacs.hu', 'invoice_notification', 'y')"));
    // The validation is tied to the address text, not to cus_email_id.
    serverSql(QStringLiteral("insert into email_validation_history (e_mail, validation_date) values "
                             "('regi@kovacs.hu', '2024-03-01 09:00:00')"));
    choosertest::OnModal<Tcus_email_frm> list([](Tcus_email_frm *w) {
        // The deleted row has to be in the list when it closes, or the case would not be
        // exercised. The three rows are the partner's own address and the two inserted ones.
        click(w->cb_deleted_too);
        EXPECT_EQ(w->tv->RowCount(), 3);
        click(w->b_exit);
    });
    const TCusEmailListResult r = ShowCusEmailAddresses(QStringLiteral("Kovács Péter"), 0, 101, true, true, false, true);
    ASSERT_TRUE(list.answered());
    EXPECT_TRUE(r.hasNotification);
    EXPECT_FALSE(r.hasValidatedNotification);
}

TEST_F(CusEmailListTest, AnAddressIsChosenForAPartner)
{
    choosertest::OnModal<Tcus_email_frm> list([](Tcus_email_frm *w) {
        EXPECT_TRUE(w->b_ok->isVisible());
        EXPECT_TRUE(w->ceCustomer->text().contains(QStringLiteral("Kovács Péter")));
        pressKey(w->tv, Qt::Key_Return);
    });
    // All three variables are passed in and read back: 101 names the partner whose addresses are
    // offered, and the chosen row fills in the id and the address.
    int emailId = 0, cusId = 101;
    QString email;
    EXPECT_TRUE(ChooseCusEmailAddress(emailId, cusId, email, false, false));
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(emailId, 3);
    EXPECT_EQ(cusId, 101);
    EXPECT_EQ(email, QStringLiteral("kovacs.peter@example.hu"));
}

// The recipient of a mailed print, a grid export and a message is chosen among the
// partner's addresses, through the chooser the partners' module fills at the start.
TEST_F(CusEmailListTest, ThePrintExportAndMessageWindowsChooseTheRecipientAmongThePartnersAddresses)
{
    RegisterPartnersModule();
    // Each case builds its own window and returns the recipient and the partner id joined by '|',
    // so one comparison also proves that the choice left the id at 101.
    const struct
    {
        const char *window;
        std::function<QString()> choose; // the recipient the window shows after the choice
    } cases[] = {
        {"print dialog",
         [] {
             Tfrm_choose_printer d;
             d.chosenPartnerId = 101;
             d.ceEmailAddressButtonClick();
             return d.ceEmailAddress->text() + u'|' + QString::number(d.chosenPartnerId);
         }},
        {"grid export",
         [] {
             Tfrm_cxGridExportPrint w;
             w.chosenPartnerId = 101;
             w.ceEmailAddressButtonClick();
             return w.ceEmailAddress->text() + u'|' + QString::number(w.chosenPartnerId);
         }},
        {"message sender",
         [] {
             // This window keeps the recipient in its message record, so the result is read from
             // there and not from an edit field.
             Tfrm_ziz_send w;
             w.message.recipientCustomerId = 101;
             click(w.btn_email);
             return w.message.recipient + u'|' + QString::number(w.message.recipientCustomerId);
         }},
    };
    for (const auto &c : cases) {
        QString partnerShown;
        // Armed anew for each case, before choose() opens the list. The partner's name is copied
        // out here because the list window is only reachable inside the handler.
        choosertest::OnModal<Tcus_email_frm> list([&](Tcus_email_frm *w) {
            partnerShown = w->ceCustomer->text();
            pressKey(w->tv, Qt::Key_Return);
        });
        const QString shown = c.choose();
        EXPECT_TRUE(list.answered()) << c.window;
        EXPECT_TRUE(partnerShown.contains(QStringLiteral("Kovács Péter"))) << c.window;
        EXPECT_EQ(shown, QStringLiteral("kovacs.peter@example.hu|101")) << c.window;
        // The messages are not cleared between the cases, so one raised by an earlier window also
        // fails the later ones.
        EXPECT_TRUE(dialogs.messages().isEmpty()) << c.window << dialogs.messages().join(u'|').toStdString();
    }
}

// The card's e-mail field only shows the partner's addresses: it takes no typing, even on
// a card being edited, and a click on it opens the address list.
TEST_F(CusEmailListTest, TheCardsEmailFieldTakesNoTypingAndAClickOpensTheList)
{
    openKovacsPage(&TfrmCustomer::sa_finance, true);
    TfrmCustomer *w = window.get();
    // Proves that the card is really being edited, so the read-only field below is not just the
    // effect of a viewed card.
    ASSERT_TRUE(w->b_save->isEnabled());
    const QString shown = w->ce_cus_email->text();
    EXPECT_TRUE(w->ce_cus_email->isReadOnly());
    EXPECT_EQ(w->ce_cus_email->maxLength(), 128);
    w->ce_cus_email->setFocus();
    typeText(w->ce_cus_email, QStringLiteral("x@y.hu"));
    EXPECT_EQ(w->ce_cus_email->text(), shown);
    choosertest::OnModal<Tcus_email_frm> list([](Tcus_email_frm *f) { click(f->b_exit); });
    QTest::mouseClick(w->ce_cus_email, Qt::LeftButton);
    EXPECT_TRUE(list.answered());
}

TEST_F(CusEmailListTest, TheCardRecordsTheTypedAddressesBeforeTheListOpens)
{
    openKovacsPage(&TfrmCustomer::sa_finance, true);
    TfrmCustomer *w = window.get();
    // Set from code because the field takes no typing. The first address is already stored for
    // this partner, the second is new.
    w->ce_cus_email->setText(QStringLiteral("kovacs.peter@example.hu; Peter.Kovacs@Munka.hu"));
    QStringList listed;
    choosertest::OnModal<Tcus_email_frm> list([&](Tcus_email_frm *f) {
        listed = GridFieldColumn(f->tv, "EMAIL");
        click(f->b_exit);
    });
    // Nothing is saved by the test before this click, so the second address can be listed only if
    // the button wrote the field's text first.
    click(w->btn_qsearch);
    ASSERT_TRUE(list.answered());
    // Ignoring case puts "kovacs" before "Peter"; a plain sort would put the capital P first.
    // Exactly two entries also show that the address already stored was not added again.
    listed.sort(Qt::CaseInsensitive);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("kovacs.peter@example.hu"), QStringLiteral("Peter.Kovacs@Munka.hu")}));
    EXPECT_EQ(w->ce_cus_email->text(), QStringLiteral("kovacs.peter@example.hu; Peter.Kovacs@Munka.hu"));
    // Asks for the partner's text apart from the card, which shows that both addresses were stored
    // with their order and capitals kept.
    EXPECT_EQ(GetCusEmailText(101, true), QStringLiteral("kovacs.peter@example.hu; Peter.Kovacs@Munka.hu"));
}
