// Messages: the recipient chooser, the sending dialog recording a ZIZ (by the stored
// procedure or the server's message interface with its sending job) and an e-mail
// (through the server's mail service with its attachments, or handed to the user's
// mail program), and the view of a recorded message.

#include "registertestsupport.h"
#include "processlocalescope.h"

#include "masterdata/contacts/memostrings.h"
#include "masterdata/masterdatamodule.h"
#include "masterdata/messaging/messageviews.h"
#include "masterdata/messaging/zizsend.h"
#include "shell/zizdm.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrlQuery>

using namespace registertest;
using namespace qiro::masterdata;
using choosertest::Sent;
using qiro::test::paramsOf;
using qiro::test::typeText;

namespace {

// Fixture for the sending dialog. The mail program, the attachment picker and the job delay are
// static settings of Tfrm_ziz_send that outlive a single test, so they are saved in SetUp and put
// back in TearDown. Mail links end up in mailPrograms instead of reaching a real program.
class MessagingTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // The accessors hand out references to the settings, so the values must be copied before
        // they are overwritten below.
        m_mailHook = Tfrm_ziz_send::MailProgramHook();
        m_attachHook = Tfrm_ziz_send::AttachmentDialogHook();
        m_delay = Tfrm_ziz_send::JobPollDelay();
        // The hook captures this, so it must not stay installed once the fixture is gone; TearDown
        // replaces it. Returning true tells the dialog that the link was handed over.
        Tfrm_ziz_send::MailProgramHook() = [this](const QUrl &url) {
            mailPrograms << url;
            return true;
        };
        // With no delay between questions, a test that polls a sending job does not have to wait
        // in real time.
        Tfrm_ziz_send::JobPollDelay() = 0;
    }
    void TearDown() override
    {
        Tfrm_ziz_send::MailProgramHook() = m_mailHook;
        Tfrm_ziz_send::AttachmentDialogHook() = m_attachHook;
        Tfrm_ziz_send::JobPollDelay() = m_delay;
        RegisterTest::TearDown();
    }

    // The rows of a chooser's grid as "given|cleaned|valid".
    static QStringList rowsOf(QTableWidget *grid)
    {
        // Each row needs items in its first three columns, because they are read without a null
        // check. An empty grid gives an empty list.
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, 0)->text() + u'|' + grid->item(r, 1)->text() + u'|' + grid->item(r, 2)->text();
        return out;
    }

    QList<QUrl> mailPrograms;

private:
    std::function<bool(const QUrl &)> m_mailHook;
    std::function<QString(QWidget *)> m_attachHook;
    int m_delay = 0;
};

TEST_F(MessagingTest, TheRecipientChooserTakesOneValidAddressAndRefusesAnInvalidOne)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A single valid address (a closing ";" keeps it single) comes back cleaned, no window.
    const struct
    {
        const char *given, *cleaned;
        // 1 stands for phone numbers and 2 for e-mail addresses, here and in the calls further
        // down.
        int kind;
    } atOnce[] = {{"+36 30 555-4321", "+36305554321", 1}, {" anna@demo.hu ", "anna@demo.hu", 2}};
    for (const auto &c : atOnce) {
        QString text = QString::fromUtf8(c.given);
        EXPECT_TRUE(SelectMessageRecipients(text, c.kind)) << c.given;
        EXPECT_EQ(text, QString::fromUtf8(c.cleaned));
    }

    QStringList rows, refusals;
    QString title;
    // The handler has to exist before SelectMessageRecipients is called, since that call returns
    // only after the window has closed.
    OnModal<Tsms_select_recipient> pick([&](Tsms_select_recipient *w) {
        title = w->windowTitle();
        rows = rowsOf(w->gridData);
        // Sorted by the address as given: the invalid one is first and current.
        QTest::mouseClick(w->bOK, Qt::LeftButton);
        // Copied between the two OK clicks, so that it holds just what the refusal of the invalid
        // row produced.
        refusals = dialogs.messages();
        QTest::keyClick(w->gridData, Qt::Key_Down);
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    QString mails = QStringLiteral("kovacs.janos@demo.hu;a.nna@demo.hu");
    EXPECT_TRUE(SelectMessageRecipients(mails, 2));
    ASSERT_TRUE(pick.answered());
    EXPECT_EQ(title, QStringLiteral("E-mail addresses"));
    EXPECT_EQ(rows, (QStringList{"a.nna@demo.hu|a.nna@demo.hu|N", "kovacs.janos@demo.hu|kovacs.janos@demo.hu|Y"}));
    EXPECT_EQ(refusals, QStringList{"Point is missing!"});
    // The caller's list of two addresses has been replaced by the one picked.
    EXPECT_EQ(mails, QStringLiteral("kovacs.janos@demo.hu"));

    // The addresses sort by the session's language on a machine of every locale: in a
    // Hungarian session "cs" is a letter of its own, after "cu".
    for (const char *machine : qiro::test::kMachineLocales) {
        SCOPED_TRACE(machine);
        const qiro::test::ProcessLocaleScope locale(machine);
        ASSERT_TRUE(locale.ok()) << "the machine lacks " << machine;
        QStringList sorted;
        OnModal<Tsms_select_recipient> look([&](Tsms_select_recipient *w) {
            sorted = rowsOf(w->gridData);
            QTest::mouseClick(w->bCancel, Qt::LeftButton);
        });
        // A plain letter comparison would put csaba first, because s comes before u. The expected
        // order, cukor and then csaba, therefore shows that the Hungarian rules are applied and
        // not those of the machine's locale.
        QString two = QStringLiteral("csaba@demo.hu;cukor@demo.hu");
        EXPECT_FALSE(SelectMessageRecipients(two, 2));
        ASSERT_TRUE(look.answered());
        EXPECT_EQ(sorted, (QStringList{"cukor@demo.hu|cukor@demo.hu|Y", "csaba@demo.hu|csaba@demo.hu|Y"}));
    }

    // One number without a country code: the window with its row; OK refused, Cancel
    // leaves the caller's text alone.
    QStringList single, shown;
    OnModal<Tsms_select_recipient> cancel([&](Tsms_select_recipient *w) {
        single = rowsOf(w->gridData);
        QTest::mouseClick(w->bOK, Qt::LeftButton);
        shown = dialogs.messages();
        // A refused OK must leave the window open, otherwise the Cancel click below would have
        // nothing to close.
        EXPECT_TRUE(w->isVisible());
        QTest::mouseClick(w->bCancel, Qt::LeftButton);
    });
    QString national = QStringLiteral("06 30 555 1234;");
    EXPECT_FALSE(SelectMessageRecipients(national, 1));
    // Cleaning drops the spaces and the closing semicolon but adds no country code, so 06305551234
    // is still marked N.
    EXPECT_EQ(single, QStringList{"06 30 555 1234;|06305551234|N"});
    // Only the newest message matters, as the first window of this test already had a refusal of
    // its own.
    EXPECT_EQ(shown.last(), QStringLiteral("Country code missing! E.g.:+36"));
    EXPECT_EQ(national, QStringLiteral("06 30 555 1234;"));
}

TEST_F(MessagingTest, AZizIsRecordedWithItsTemplateAndFoldedTextOnceItHasARecipient)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    QString counter, person, type;
    // Starts as true, the opposite of what is expected, so the check fails if the handler never
    // sets it.
    bool attachmentsShown = true;
    OnModal<Tfrm_ziz_send> user([&](Tfrm_ziz_send *d) {
        person = d->e_recipientperson->text();
        type = d->e_smstype->text();
        attachmentsShown = d->btn_attachment->isVisible() || d->chk_sender_copy->isVisible();
        // The request names a customer but no recipient address, so this first send has to be
        // refused and the dialog stays open for the steps that follow.
        QTest::mouseClick(d->btn_send, Qt::LeftButton);
        refusals = dialogs.messages();
        // A handler nested in the dialog's own one: the template list opens on top of the sending
        // dialog and must be answered before the button click returns.
        OnModal<Tmemo_strings_frm> templates([](Tmemo_strings_frm *w) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 5));
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(d->btnMemoAdd, Qt::LeftButton);
        EXPECT_TRUE(templates.answered());
        counter = d->lbl_counter->text();
        d->e_recipient->setFocus();
        typeText(d->e_recipient, QStringLiteral("+36305554321"));
        QTest::mouseClick(d->btn_send, Qt::LeftButton);
    });
    TZizSendRequest message;
    message.senderId = 1;
    message.recipientCustomerId = kovacsJanosId().toInt();
    message.zizTypeId = 1;
    // One comma-separated string, which is expected to become two linked event rows, WKF-2026-16
    // and WKF-2026-17.
    message.events = QStringLiteral("WKF-2026-16,WKF-2026-17");
    // The closing space matters: the template is appended directly after it, and the expected text
    // has exactly one space there.
    message.text = QStringLiteral("Tisztelt Kovács János! ");
    const int result = ShowZizSendDialog(nullptr, message);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(person, QStringLiteral("Kovács János"));
    EXPECT_EQ(type, QStringLiteral("Munka elkészült"));
    EXPECT_FALSE(attachmentsShown);
    ASSERT_GE(refusals.size(), 1);
    EXPECT_EQ(refusals.first(), QStringLiteral("Send to required!"));
    const QString text = QStringLiteral("Tisztelt Kovács János! Gépjárműve elkészült, munkaidőben átvehető.");
    // The counter shows the characters left of 160 and then the number of parts. The joined text
    // has 66 characters, 23 from the request and 43 from the template, so the label reads 94 / 1.
    EXPECT_EQ(counter, QStringLiteral("%1 / 1").arg(160 - text.size()));
    // The result serves as the id of the new row in the queries below, so the test stops here if
    // there is none.
    ASSERT_GT(result, 100);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("The ZIZ has been recorded."));
    // The stored text has lost its accents, for example Kovács became Kovacs, while the dialog
    // worked with the accented one. The recipient's id comes from the request, the address from
    // what was typed.
    EXPECT_EQ(serverValues(
                  QStringLiteral("select ziz_recipient || '|' || ziz_text || '|' || recipient_id || '|' || "
                                 "sender_id from ziz where id = ") +
                  QString::number(result)),
              QStringList{
                  QStringLiteral(
                      "+36305554321|Tisztelt Kovacs Janos! Gepjarmuve elkeszult, munkaidoben atveheto.|%1|1")
                      .arg(kovacsJanosId())});
    EXPECT_EQ(serverValues(QStringLiteral("select e.event from ziz_event e, ziz_event_lnk l where l.event_id = e.id "
                                          "and l.ziz_id = ") +
                           QString::number(result) + QStringLiteral(" order by e.event")),
              (QStringList{"WKF-2026-16", "WKF-2026-17"}));
}

TEST_F(MessagingTest, ThroughTheMessageInterfaceAZizWaitsForItsSendingJobAfterTheGatewayCheck)
{
    serverSql(QStringLiteral("insert into installed_interface (name, method) values ('ziz', 'write_ziz')"));
    serverSql(QStringLiteral("update system_params set str_value = 'SEEME' where code = 'ziz_service_provider'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The count is taken before the refused attempt, so the comparison afterwards holds whatever
    // rows the demo data brings.
    const QStringList messagesBefore = serverValues(QStringLiteral("select count(*) from ziz"));
    TZizSendRequest message;
    message.senderId = 1;
    message.zizTypeId = 20;
    message.recipient = QStringLiteral("+36301112233");
    message.text = QStringLiteral("Foglalás: 2026.12.18 8:00, rendszám: ABC-123.");
    message.note = QStringLiteral("első");
    // The gateway's settings are missing: each is reported, nothing is recorded.
    OnModal<Tfrm_ziz_send> refused([](Tfrm_ziz_send *d) {
        // The refusal leaves the dialog open, so the handler has to reject it itself; that gives
        // the result 0.
        QTest::mouseClick(d->btn_send, Qt::LeftButton);
        d->reject();
    });
    EXPECT_EQ(ShowZizSendDialog(nullptr, message), 0);
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from ziz")), messagesBefore);

    serverSql(QStringLiteral("update system_params set str_value = 'NOBODY' where code = 'ziz_service_provider'"));
    // A new login follows the change of provider, so that the session starts with the new value.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Discards the requests made so far. What is taken after the dialog then belongs to this one
    // message, and the counts below are exact.
    takeSent();
    OnModal<Tfrm_ziz_send> user([](Tfrm_ziz_send *d) {
        EXPECT_TRUE(d->ch_silent->isChecked());
        typeInto(d, "e_notes1", QStringLiteral("Szerviz hívta"));
        QTest::mouseClick(d->btn_send, Qt::LeftButton);
    });
    // The result is not used as a row id here; the recorded row is found by its type 20 instead.
    EXPECT_EQ(ShowZizSendDialog(nullptr, message), 1);
    const QList<Sent> sent = takeSent();
    const QList<QJsonArray> writes = paramsOf(sent, QStringLiteral("ziz.write_ziz"));
    // Guards the call of first() below, which needs a non-empty list.
    ASSERT_EQ(writes.size(), 1);
    const QJsonObject doc = writes.first().at(0).toObject();
    EXPECT_EQ(doc.value(QStringLiteral("message_type")).toInt(), 1);
    // The note typed in the dialog wins over the one the request brought along.
    EXPECT_EQ(doc.value(QStringLiteral("note_str1")).toString(), QStringLiteral("Szerviz hívta"));
    EXPECT_EQ(doc.value(QStringLiteral("ziz_text")).toString(),
              QStringLiteral("Foglalas: 2026.12.18 8:00, rendszam: ABC-123."));
    EXPECT_EQ(doc.value(QStringLiteral("commit")).toString(), QStringLiteral("y"));
    // The job was asked until it reported "finished".
    EXPECT_EQ(paramsOf(sent, QStringLiteral("jobs.state")).size(), 2);
    EXPECT_EQ(serverValues(QStringLiteral("select ziz_status || '|' || note_str1 from ziz where ziz_type_id = 20")),
              QStringList{"50|Szerviz hívta"});
}

TEST_F(MessagingTest, AnEmailGoesThroughTheMailServiceWithItsAttachmentsAndTheCopyIsRemembered)
{
    serverSql(QStringLiteral("insert into installed_interface (name, method) values ('ziz', 'write_ziz'), ('smtp', 'sendmail')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("számla_2026_412.pdf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 demo");
    }
    // This file is never created, which makes it the attachment that cannot be uploaded.
    const QString missing = dir.filePath(QStringLiteral("nincs.pdf"));
    const QString added = dir.filePath(QStringLiteral("munkalap.txt"));
    {
        QFile file(added);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("munkalap");
    }
    // Stands in for the file picker: the attachment button gets this path without a window to
    // answer.
    Tfrm_ziz_send::AttachmentDialogHook() = [&](QWidget *) { return added; };
    int heightBefore = 0, heightAfter = 0;
    QStringList errorsShown;
    OnModal<Tfrm_ziz_send> user([&](Tfrm_ziz_send *d) {
        EXPECT_TRUE(d->e_attachments->isVisible());
        EXPECT_EQ(d->e_recipient->toPlainText(), QStringLiteral("flotta@dunakanyar.example"));
        heightBefore = d->height();
        QTest::mouseClick(d->btn_attachment, Qt::LeftButton);
        heightAfter = d->height();
        d->e_recipient->setFocus();
        // The cursor has to be at the end before Return is pressed, so that the second address
        // gets a line of its own and does not split the first. The lines are later sent joined by
        // a semicolon.
        d->e_recipient->moveCursor(QTextCursor::End);
        QTest::keyClick(d->e_recipient, Qt::Key_Return);
        typeText(d->e_recipient, QStringLiteral("konyveles@dunakanyar.example"));
        EXPECT_FALSE(d->chk_sender_copy->isChecked());
        d->chk_sender_copy->click();
        QTest::mouseClick(d->btn_send, Qt::LeftButton);
        errorsShown = dialogs.messages();
    });
    TZizSendRequest message;
    message.senderId = 1;
    message.recipientCustomerId = dunakanyarId().toInt();
    message.zizTypeId = 18;
    message.senderEmail = QStringLiteral("admin@example.com");
    message.recipient = QStringLiteral("flotta@dunakanyar.example");
    message.text = QStringLiteral("Tisztelt Ügyfelünk! Mellékelten küldjük számláját.");
    message.subject = QStringLiteral("Számla SZ-2026/00412");
    message.attachments = {path, missing};
    // Applies to the files named in the request only: the invoice is deleted after sending, while
    // the file the user added stays.
    message.deleteAttachments = true;
    takeSent();
    const int result = ShowZizSendDialog(nullptr, message);
    ASSERT_TRUE(user.answered());
    EXPECT_GT(result, 100);
    EXPECT_TRUE(mailPrograms.isEmpty());
    EXPECT_EQ(heightAfter - heightBefore, 20);
    // The missing file is reported and left out; the temporary one is gone, the one the
    // user added is kept.
    ASSERT_EQ(errorsShown.size(), 1);
    EXPECT_TRUE(errorsShown.first().startsWith(QStringLiteral("A(z) nincs.pdf fájl mentés szerverre sikertelen!")));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(added));
    const QList<QJsonArray> mails = paramsOf(takeSent(), QStringLiteral("smtp.sendmail"));
    ASSERT_EQ(mails.size(), 1);
    const QJsonObject mail = mails.first().at(0).toObject();
    EXPECT_EQ(mail.value(QStringLiteral("send_to")).toString(),
              QStringLiteral("flotta@dunakanyar.example;konyveles@dunakanyar.example"));
    // The ticked copy box turns the sender's own address into the copy recipient.
    EXPECT_EQ(mail.value(QStringLiteral("copy_to")).toString(), QStringLiteral("admin@example.com"));
    EXPECT_EQ(mail.value(QStringLiteral("subject")).toString(), QStringLiteral("Számla SZ-2026/00412"));
    QStringList files;
    for (const QJsonValue &f : mail.value(QStringLiteral("files")).toArray())
        files << f.toString();
    // The order is that of the request followed by the added file, and the missing one leaves no
    // gap. The á of the invoice's name, code E1 in hexadecimal, appears as =E1 in the server's
    // file name.
    EXPECT_EQ(files, (QStringList{"/zcore/dav/files/tmp/sz=E1mla_2026_412.pdf", "/zcore/dav/files/tmp/munkalap.txt"}));
    // Uploaded files do not stay in the server's temporary folder.
    EXPECT_TRUE(QDir(server.filesDir() + QStringLiteral("/tmp")).entryList(QDir::Files).isEmpty());
    // The subject is stored in note_str2, and both recipients share one field.
    EXPECT_EQ(serverValues(QStringLiteral("select ziz_recipient || '|' || note_str2 from ziz where id = ") +
                           QString::number(result)),
              QStringList{"flotta@dunakanyar.example;konyveles@dunakanyar.example|Számla SZ-2026/00412"});

    // The next dialog opens with the copy box as it was left.
    bool copyChecked = false;
    OnModal<Tfrm_ziz_send> again([&](Tfrm_ziz_send *d) {
        copyChecked = d->chk_sender_copy->isChecked();
        QTest::mouseClick(d->btn_exit, Qt::LeftButton);
    });
    // The invoice was deleted by the first sending, so naming it again would only bring an upload
    // error.
    message.attachments.clear();
    EXPECT_EQ(ShowZizSendDialog(nullptr, message), 0);
    EXPECT_TRUE(copyChecked);
}

TEST_F(MessagingTest, WithoutTheMessageInterfaceAnEmailIsRecordedAndHandedToTheMailProgram)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    // Each flag starts as the opposite of the expected value, so a handler that did not run cannot
    // pass the checks.
    bool htmlShown = false, memoShown = true, templateShown = true;
    QString title;
    OnModal<Tfrm_ziz_send> user([&](Tfrm_ziz_send *d) {
        htmlShown = d->mCommentHtml->isVisible();
        memoShown = d->m_text->isVisible();
        templateShown = d->btnMemoAdd->isVisible();
        title = d->windowTitle();
        // Refused, because the request carries no sender address.
        QTest::mouseClick(d->btn_send, Qt::LeftButton);
        refusals = dialogs.messages();
        // The dialog's own copy of the request is changed while it is open; the second send works
        // only because the address is read at the time of the click.
        d->message.senderEmail = QStringLiteral("kissa@demo.example");
        QTest::mouseClick(d->btn_send, Qt::LeftButton);
    });
    TZizSendRequest message;
    message.senderId = 2;
    message.zizTypeId = 19;
    message.recipient = QStringLiteral("kovacs.janos@demo.hu");
    message.text = QStringLiteral("<HTML><body><p>Időpont: 2026.12.18 8:00 </p><p>Rendszám: ABC-123</p></body></HTML>");
    const int result = ShowZizSendDialog(nullptr, message);
    EXPECT_TRUE(htmlShown);
    EXPECT_FALSE(memoShown);
    EXPECT_FALSE(templateShown);
    EXPECT_EQ(title, QStringLiteral("Message type"));
    ASSERT_GE(refusals.size(), 1);
    EXPECT_EQ(refusals.first(), QStringLiteral("Sender E-mail required!"));
    ASSERT_GT(result, 100);
    EXPECT_EQ(serverValues(QStringLiteral("select sender_email || '|' || ziz_recipient from ziz where id = ") +
                           QString::number(result)),
              QStringList{"kissa@demo.example|kovacs.janos@demo.hu"});
    // Send was clicked twice but there is one link: the refused attempt never got as far as the
    // mail program.
    ASSERT_EQ(mailPrograms.size(), 1);
    const QUrl url = mailPrograms.first();
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("kovacs.janos@demo.hu"));
    const QUrlQuery query(url);
    // Full decoding is needed to compare the accented subject, which is percent-encoded in the
    // link. The request itself set no subject.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Időpont-foglalás visszaigazolása"));
    EXPECT_FALSE(query.hasQueryItem(QStringLiteral("cc")));
}

// A plain test without the fixture, since the conversion needs neither a login nor a window.
TEST(ZizHtmlText, ThePlainTextKeepsTheGatewaysLineEnds)
{
    // Paragraphs are joined by a line feed followed by a carriage return, in that unusual order.
    // The space before the end of the first paragraph is dropped, and no line end follows the last
    // one.
    EXPECT_EQ(HtmlToPlainText(QStringLiteral("<html><body><p>Első sor </p><p>Második&nbsp;sor</p></body></html>")),
              QStringLiteral("Első sor\n\rMásodik sor"));
}

TEST_F(MessagingTest, TheSentMessageShowsItsTypeStateAndDatesAndNothingForAnUnknownId)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QStringList shown;
    QString unknown;
    OnModal<Tsms_show_frm> user([&](Tsms_show_frm *w) {
        // The order of the fields must match the expected list below, which is compared position
        // by position.
        for (QLineEdit *e : {w->e_smstype, w->e_status, w->e_sender, w->e_recipientperson, w->e_recipient,
                             w->e_sendermail, w->e_notes1, w->e_sentdate, w->e_faileddate})
            shown << e->text();
        shown << w->m_text->toPlainText();
        // The same window is filled again with an id that has no message, so anything left over
        // from message 2 would show up in unknown.
        w->messageId = 999;
        w->FormFill();
        // Goes through all line edits of the window, not just those listed above, so a field
        // missing from that list is checked for being empty too.
        for (QLineEdit *e : w->findChildren<QLineEdit *>())
            unknown += e->text();
        unknown += w->m_text->toPlainText();
        QTest::mouseClick(w->btn_ok, Qt::LeftButton);
    });
    // Has to come before ShowZizDetails, which depends on the hook this registration installs.
    RegisterMasterdataModule();
    ShowZizDetails(2); // through the data module's hook, as the other areas open it
    ASSERT_TRUE(user.answered());
    // The empty entry is the failure date: this message was sent, so it has none.
    EXPECT_EQ(shown, (QStringList{"Számla e-mailben", "Elküldve", "Kiss Anna", "Dunakanyar Flotta Kft.",
                                  "flotta@dunakanyar.example", "kissa@demo.example", "Decemberi flottaszerviz",
                                  "2026.12.01. 9:12:04", "",
                                  "Mellékelten küldjük SZ-2026/00412 számlánkat. Fizetési határidő: 2026.12.15, "
                                  "összeg: 254 000 HUF."}));
    EXPECT_TRUE(unknown.isEmpty()) << unknown.toStdString();

    // In English the names of the type and the state follow the language.
    choosertest::LanguageFileScope english(1);
    QString englishNames;
    OnModal<Tsms_show_frm> again([&](Tsms_show_frm *w) {
        englishNames = w->e_smstype->text() + u'|' + w->e_status->text();
        QTest::mouseClick(w->btn_ok, Qt::LeftButton);
    });
    ShowSentMessage(3);
    // Also fails if the window never opened, because the names would then still be empty.
    EXPECT_EQ(englishNames, QStringLiteral("Work finished|Failed"));
}

} // namespace
