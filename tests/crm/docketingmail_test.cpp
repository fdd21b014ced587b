// The document register's "Emails" page against the reference server, which reads a
// mailbox served on the loopback: the unread mails listed (bold) and previewed with
// their attachments saved under cleaned names; the user's own mailbox account asked
// once; a wrong account and a broken e-mail file reported; marked mails set read or
// deleted on the mail server; marked mails filed one after the other as incoming
// filings with the e-mail itself and a chosen attachment attached, a mail of an unknown
// sender held back until its partner is chosen; a new filing pre-filled from an invoice
// and linked to it.

#include "../shell/crmfixture.h"
#include "crmmodal.h"
#include "imapsource.h"
#include "qtwait.h"
#include "samplemails.h"
#include "widgets/screenfit.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "crm/docketingform.h"
#include "crm/docketingmail.h"
#include "documents/output/webviewmodule.h"
#include "masterdata/attachments/attachmentform.h"
#include "masterdata/registers/docketing.h"
#include "rpc/rpcdataset.h"
#include "shell/credentialsdialog.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBrowser>

#include <optional>

using qiro::test::ImapSource;
using qiro::test::typeText;
using shelltest::CrmServerSuite;

namespace {

// Drives the register window with simulated clicks and typing, then checks the outcome in the
// widgets, in the server's database and request journal, and in the flags held by the loopback
// mailbox. SetUp starts a mailbox, writes its address into the server's parameters and only then
// logs in and builds the window; a fetching test adds its mails before it clicks the fetch button.
// Message boxes are recorded in dialogs.texts and answered from dialogs.answers, so a test clears
// the texts before a step whose messages it compares. Modal windows are met by an answerer armed
// before the click that opens them.
class DocketingMail : public CrmServerSuite
{
protected:
    // GoogleTest finds this static function by name, so it hides the base one, which has to be
    // called by hand. The variable enters the environment before that call, so whatever the base
    // set-up starts can inherit it.
    static void SetUpTestSuite()
    {
        // The installation's default mailbox account.
        qputenv("QIRO_IMAP_PASSWORD", "postapass");
        CrmServerSuite::SetUpTestSuite();
    }
    void SetUp() override
    {
        CrmServerSuite::SetUp();
        // The password equals the one put into the environment for the suite, so a fetch that
        // names no account can still open this mailbox.
        source = std::make_unique<ImapSource>(QStringLiteral("iktatas@qiroauto.hu"), QStringLiteral("postapass"));
        // A test that replaces the source has to repeat this update, because the stored address
        // belongs to the mailbox it was taken from.
        serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'imap_url'").arg(source->url()));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        window = std::make_unique<Tdocketing_frm>();
        window->resize(1300, 860);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->Prepare(0, QString(), true, true, true, 0);
        // The page is part of the window, so this pointer is good only until window is reset.
        page = window->ts_mails;
    }
    // The chooser hook is reached through a static accessor, so a lambda installed by one test
    // would still be there for the next. The window goes before the base tear-down, which closes
    // what the window was built on.
    void TearDown() override
    {
        TNeighbourServices::CustomerChooserHook() = nullptr;
        window.reset();
        CrmServerSuite::TearDown();
    }
    // Switches pages by clicking the tab, so the same route is exercised as with a user. A failed
    // ASSERT here returns from this helper only; the calling test runs on, though it is marked as
    // failed.
    void openMailPage()
    {
        ASSERT_TRUE(window->pc_docketing->isTabVisible(Tdocketing_frm::MailPage)) << "the server reads mail";
        const QRect tab = window->pc_docketing->tabBar()->tabRect(Tdocketing_frm::MailPage);
        QTest::mouseClick(window->pc_docketing->tabBar(), Qt::LeftButton, {}, tab.center());
        ASSERT_EQ(window->pc_docketing->currentIndex(), int(Tdocketing_frm::MailPage));
    }
    // Item views take their mouse events on the viewport, and visualItemRect answers in viewport
    // coordinates, so the click must be sent there and not to the table itself.
    void clickCell(int row, int column)
    {
        const QRect cell = page->tv_mails->visualItemRect(page->tv_mails->item(row, column));
        QTest::mouseClick(page->tv_mails->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Each click toggles the box: calling this twice for a row takes the mark off again.
    void mark(int row)
    {
        // The check box sits at the left of the mark cell.
        const QRect cell = page->tv_mails->visualItemRect(page->tv_mails->item(row, 0));
        QTest::mouseClick(page->tv_mails->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 10, cell.center().y()));
    }
    // The text the web preview shows now (empty while the engine has not drawn it).
    QString previewText()
    {
        // The engine may answer after the wait: the answer goes where it can still land.
        auto text = std::make_shared<std::optional<QString>>();
        // The lambda holds the shared pointer by value. After a time-out this function has already
        // returned, and a late answer then writes into an optional that the lambda still owns
        // instead of a dead local.
        page->WebPreview()->PlainText([text](const QString &t) { *text = t; });
        (void)QTest::qWaitFor([&] { return text->has_value(); }, 5000);
        // A time-out and an empty page both give an empty string, so one call proves nothing about
        // an empty preview; the tests poll until the expected words appear.
        return text->value_or(QString());
    }
    // Column 3 holds the subject. The texts come in row order, so comparing with an expected list
    // checks the order of the mails as well.
    QStringList subjectsListed() const
    {
        QStringList out;
        for (int r = 0; r < page->tv_mails->rowCount(); ++r)
            out << page->tv_mails->item(r, 3)->text();
        return out;
    }
    QStringList attachmentNames() const
    {
        QStringList out;
        for (int i = 0; i < page->lb_attachments->count(); ++i)
            out << page->lb_attachments->item(i)->text();
        return out;
    }
    // Takes the newest call of the method from the server's journal. If there was none, the array
    // is empty, and at(0).toObject() on it yields an empty object, so a value comparison fails
    // instead of crashing.
    static QJsonArray lastParams(const QString &method)
    {
        const QList<QJsonArray> all = qiro::test::paramsOf(s_server->requests(), method);
        return all.isEmpty() ? QJsonArray() : all.last();
    }
    // Counts the whole table, filings of other origin included. The tests therefore note the
    // number first and compare with before + 1, before + 2 and so on, not with a fixed figure.
    static int filingCount()
    {
        return serverRow(QStringLiteral("select count(*) from docketing")).at(0).toInt();
    }
    // Owned per test. Assigning a new source destroys the mailbox that SetUp started.
    std::unique_ptr<ImapSource> source;
    std::unique_ptr<Tdocketing_frm> window;
    TDocketingMailPage *page = nullptr;
};

// Needs neither server nor window, hence a plain TEST outside the fixture.
TEST(DocketingMailNames, AttachmentNamesAreCleanedToPlainFileNames)
{
    // Separators, control characters and signs such as ; # | @ ! disappear, while accents, spaces
    // and inner dots stay. Leading dots go too: "../" loses its slash, then both dots, and the
    // empty rest becomes "melleklet". The literal with \x01 is written in two pieces because a
    // following b would be read as another hex digit.
    const struct
    {
        const char *given, *saved;
    } cases[] = {
        {"kar/fotó;1.jpg", "karfotó1.jpg"},
        {"..\\..\\etc/passwd", "etcpasswd"},
        {"számla #12 | 2026.pdf", "számla 12  2026.pdf"},
        {"../", "melleklet"},
        {".bashrc", "bashrc"},
        {"", "melleklet"},
        {"a\x01" "b\nc.txt", "abc.txt"},
        {"level@cég.hu!.eml", "levelcég.hu.eml"},
    };
    // The literals hold accented letters as UTF-8 bytes, so both sides are converted explicitly
    // before they are compared.
    for (const auto &c : cases)
        EXPECT_EQ(CleanMailAttachmentName(QString::fromUtf8(c.given)), QString::fromUtf8(c.saved)) << c.given;
}

TEST_F(DocketingMail, TheUnreadMailsAreListedAndPreviewedWithTheirAttachments)
{
    // Stored first and already read: it must be missing from the first list and stand in row 0
    // once read mails are asked for too.
    source->addMail(qiro::test::Latin2Mail(), {QStringLiteral("\\Seen")});
    source->addMail(qiro::test::PlainMail());
    source->addMail(qiro::test::HtmlMailWithAttachments());
    openMailPage();
    QTest::mouseClick(page->b_fetch, Qt::LeftButton);
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(subjectsListed(), (QStringList{QStringLiteral("Flotta bővítés 2026"), QStringLiteral("Számla és fénykép")}));
    const QJsonObject asked = lastParams(QStringLiteral("imap.get_messages")).at(0).toObject();
    EXPECT_EQ(asked.value(QStringLiteral("wcrit")).toString(), QStringLiteral("UNSEEN"));
    // The limit the page sends when the test leaves its settings alone.
    EXPECT_EQ(asked.value(QStringLiteral("mail_limit")).toInt(), 50);
    EXPECT_FALSE(asked.contains(QStringLiteral("password"))) << "the installation's account";
    EXPECT_TRUE(page->tv_mails->item(0, 3)->font().bold()) << "unread";
    // The first mail has no HTML: its text is shown.
    EXPECT_TRUE(page->m_text->isVisible());
    EXPECT_TRUE(page->m_text->toPlainText().contains(QStringLiteral("öt új furgonra")));
    EXPECT_TRUE(page->lb_attachments->count() == 0);
    // No attachment means no invoice to import; the button comes alive below with the second mail.
    EXPECT_FALSE(page->b_import_invoice->isEnabled());

    clickCell(1, 3);
    // The HTML body is drawn by the browser engine.
    ASSERT_NE(page->wb_preview, nullptr);
    // Three views take turns in the preview: m_text for a mail without HTML, wb_preview for HTML
    // drawn by the engine and tb_preview for HTML that the engine is not given.
    EXPECT_TRUE(page->wb_preview->isVisible());
    EXPECT_FALSE(page->tb_preview->isVisible());
    EXPECT_FALSE(page->m_text->isVisible());
    // The long limit leaves room for the browser engine to start. Each poll can itself wait up to
    // five seconds in previewText.
    QIRO_WAIT_TRUE(previewText().contains(QStringLiteral("javítás számláját")), 60000);
    // The plain text is filled in even while its view is hidden behind the drawn HTML.
    EXPECT_EQ(page->m_text->toPlainText().trimmed(), QStringLiteral("Mellékelten küldöm a javítás számláját."));
    EXPECT_EQ(attachmentNames(), (QStringList{QStringLiteral("karfotó1.jpg"), QStringLiteral("szamla.isdoc")}));
    // Previewing alone has to put the attachment on disk, under its cleaned name; comparing the
    // bytes shows that the transfer encoding was undone.
    QFile invoice(QDir(page->LocalFolder()).filePath(QStringLiteral("szamla.isdoc")));
    ASSERT_TRUE(invoice.open(QIODevice::ReadOnly));
    EXPECT_EQ(invoice.readAll(), QByteArray("<Invoice><ID>SZ-2026/44</ID></Invoice>"));
    EXPECT_TRUE(page->b_import_invoice->isEnabled()) << "an ISDOC attachment";
    // One comparison covers both kinds of mail: flags are empty exactly when the mail is not
    // Latin2Mail, which was stored with \Seen. Had listing or previewing set \Seen on another
    // mail, its left side would turn false while the right side stayed true.
    for (const ImapSource::Mail &m : source->mails())
        EXPECT_EQ(m.Flags.isEmpty(), m.Raw != qiro::test::Latin2Mail()) << "reading left the mails unread";

    QTest::mouseClick(page->cbx_read_too, Qt::LeftButton);
    QTest::mouseClick(page->b_fetch, Qt::LeftButton);
    EXPECT_EQ(page->MailCount(), 3);
    // Row 0 is a different mail from the one checked as bold above: the list now begins with the
    // mail stored as seen.
    EXPECT_FALSE(page->tv_mails->item(0, 3)->font().bold()) << "already read";
    // Back on the search page the list is closed and its files are gone.
    const QString folder = page->LocalFolder();
    // The folder's path was noted before leaving the page, so the check below looks into the
    // folder that the closed list had used.
    window->pc_docketing->setCurrentIndex(Tdocketing_frm::SearchPage);
    EXPECT_EQ(page->MailCount(), 0);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

TEST_F(DocketingMail, TheUsersOwnAccountIsAskedOnceAndAWrongOneIsReported)
{
    // This mailbox takes a different name and password, so the fetch with the installation's
    // account has to be refused.
    source = std::make_unique<ImapSource>(QStringLiteral("kovacs.anna"), QStringLiteral("titok"));
    serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'imap_url'").arg(source->url()));
    source->addMail(qiro::test::PlainMail());
    openMailPage();
    QTest::mouseClick(page->b_fetch, Qt::LeftButton);
    // Exactly one box, and only its opening words are compared, because what follows the colon
    // depends on the error.
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.first().startsWith(QStringLiteral("A hitelesítés nem sikerült, hiba: ")))
        << dialogs.texts.first().toStdString();
    EXPECT_EQ(page->MailCount(), 0);

    dialogs.texts.clear();
    // Armed ahead of the clicks because the question is modal: the click on the fetch button
    // returns only after the dialog has closed, too late for the test to answer it.
    OnModalWindow<TCredentialsDlg> cancel([](TCredentialsDlg *d) { QTest::mouseClick(d->b_cancel, Qt::LeftButton); });
    QTest::mouseClick(page->cbx_user, Qt::LeftButton);
    QTest::mouseClick(page->b_fetch, Qt::LeftButton);
    ASSERT_TRUE(cancel.answered());
    EXPECT_FALSE(page->cbx_user->isChecked()) << "a cancelled question unchecks the box";

    // The cancelled question cleared the box, so this click ticks it again.
    QTest::mouseClick(page->cbx_user, Qt::LeftButton);
    OnModalWindow<TCredentialsDlg> ask([](TCredentialsDlg *d) {
        // Typing adds to what the box already holds, so a suggested name must be removed first.
        d->e_user->clear();
        typeText(d->e_user, QStringLiteral("kovacs.anna"));
        typeText(d->e_password, QStringLiteral("titok"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(page->b_fetch, Qt::LeftButton);
    ASSERT_TRUE(ask.answered());
    EXPECT_EQ(page->MailCount(), 1) << dialogs.texts.join(u'|').toStdString();
    QJsonObject asked = lastParams(QStringLiteral("imap.get_messages")).at(0).toObject();
    EXPECT_EQ(asked.value(QStringLiteral("username")).toString(), QStringLiteral("kovacs.anna"));
    // The mailbox accepts only kovacs.anna/titok, so the fetched mail shows the typed
    // password reached it; the server's journal keeps it masked.
    EXPECT_EQ(asked.value(QStringLiteral("password")).toString(), QStringLiteral("********"));
    // The typed name is also expected in the user's stored profile, not merely in the request.
    EXPECT_EQ(Tdata_mod::Instance()->ProfileReadString(QStringLiteral("DOCKETING_FRM"), QStringLiteral("aUserName"), QString()),
              QStringLiteral("kovacs.anna"));

    // The second fetch of the window sends the account again without asking.
    OnModalWindow<TCredentialsDlg> again([](TCredentialsDlg *d) { d->reject(); });
    // The answerer is meant to stay idle. If the question did appear, it would reject it, so the
    // test fails instead of hanging in the dialog.
    QTest::mouseClick(page->b_fetch, Qt::LeftButton);
    EXPECT_FALSE(again.answered());
    EXPECT_EQ(page->MailCount(), 1);
    // Read afresh, since the variable still holds the parameters of the first fetch.
    asked = lastParams(QStringLiteral("imap.get_messages")).at(0).toObject();
    EXPECT_EQ(asked.value(QStringLiteral("username")).toString(), QStringLiteral("kovacs.anna"));
    EXPECT_TRUE(asked.contains(QStringLiteral("password")));
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
}

TEST_F(DocketingMail, MarkedMailsAreSetReadOrDeletedOnTheMailServer)
{
    source->addMail(qiro::test::PlainMail());
    source->addMail(qiro::test::HtmlMailWithAttachments());
    source->addMail(qiro::test::Latin2Mail());
    openMailPage();
    // With read mails included, a mail stays in the list after it is set read, so the later count
    // of three holds and the row numbers match the mailbox order.
    QTest::mouseClick(page->cbx_read_too, Qt::LeftButton);
    QTest::mouseClick(page->b_fetch, Qt::LeftButton);
    ASSERT_EQ(page->MailCount(), 3);
    // The button needs both a mark and an operation. It is off with neither, still off with two
    // marks and no operation, and on once both are there.
    EXPECT_FALSE(page->b_set->isEnabled());
    mark(0);
    mark(2);
    EXPECT_TRUE(page->Marked(0));
    EXPECT_TRUE(page->Marked(2));
    EXPECT_FALSE(page->b_set->isEnabled()) << "no operation chosen";
    // Index 0 sets the mails read: mails 0 and 2 gain \Seen while the unmarked mail 1 stays
    // without it.
    QTest::mouseClick(page->rb_operation[0], Qt::LeftButton);
    ASSERT_TRUE(page->b_set->isEnabled());
    QTest::mouseClick(page->b_set, Qt::LeftButton);
    const QList<ImapSource::Mail> mails = source->mails();
    EXPECT_TRUE(mails.at(0).Flags.contains(QStringLiteral("\\Seen")));
    EXPECT_FALSE(mails.at(1).Flags.contains(QStringLiteral("\\Seen")));
    EXPECT_TRUE(mails.at(2).Flags.contains(QStringLiteral("\\Seen")));
    EXPECT_EQ(page->ChosenOperation(), -1) << "the choice is cleared and the list read again";
    EXPECT_EQ(page->MailCount(), 3);

    // Reading the list again dropped the earlier marks. Only row 1 is marked now, which is why
    // just one mail is deleted below.
    mark(1);
    // Index 3 deletes, and unlike setting mails read it asks for confirmation first.
    QTest::mouseClick(page->rb_operation[3], Qt::LeftButton);
    dialogs.answers = {mrNo};
    QTest::mouseClick(page->b_set, Qt::LeftButton);
    EXPECT_EQ(source->mails().size(), 3) << "nothing deleted without the user's word";
    // After the refusal the mark and the chosen operation are still in place, so a second click
    // asks again without any new marking.
    dialogs.answers = {mrYes};
    QTest::mouseClick(page->b_set, Qt::LeftButton);
    ASSERT_EQ(source->mails().size(), 2);
    EXPECT_EQ(subjectsListed(), (QStringList{QStringLiteral("Flotta bővítés 2026"), QStringLiteral("Időpont módosítás")}));
}

TEST_F(DocketingMail, AnEmailFileIsListedAndABrokenOneReported)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("level.eml")), bad = dir.filePath(QStringLiteral("lista.eml"));
    for (const auto &[path, data] : {std::pair{good, qiro::test::HtmlMailWithAttachments()}, std::pair{bad, qiro::test::NotAMail()}}) {
        // The file object is closed at the end of each pass, so its contents are written out
        // before the page reads them.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    openMailPage();
    // Each call arms its own answerer, clicks the load button and checks that the file dialog
    // really came up.
    const auto load = [&](const QString &path) {
        OnModalWindow<QFileDialog> chooser([path](QFileDialog *d) {
            // Typed into the name box as a user would: the dialog's own initial selection
            // may still be applied after a programmatic selectFile, and accepting an empty
            // name only opens the folder.
            if (auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            else
                d->selectFile(path);
            // QFileDialog declares accept as protected while it is public in QDialog, hence the
            // cast. The call is virtual, so the file dialog's own version still runs.
            static_cast<QDialog *>(d)->accept();
        });
        QTest::mouseClick(page->b_load_file, Qt::LeftButton);
        EXPECT_TRUE(chooser.answered());
    };
    // The broken file comes first, while the list is still empty, so the count of zero shows that
    // nothing was taken from it.
    load(bad);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.first().startsWith(QStringLiteral("Az e-mail fájl nem olvasható"))) << dialogs.texts.first().toStdString();
    EXPECT_EQ(page->MailCount(), 0);
    load(good);
    EXPECT_EQ(subjectsListed(), QStringList{QStringLiteral("Számla és fénykép")});
    EXPECT_EQ(attachmentNames(), (QStringList{QStringLiteral("karfotó1.jpg"), QStringLiteral("szamla.isdoc")}));
    EXPECT_FALSE(page->rg_operation->isEnabled()) << "a file has no mailbox";
    EXPECT_FALSE(page->cbx_set_status->isEnabled());
    EXPECT_FALSE(page->cbx_set_status->isChecked());
    // The profile keeps the folder of the file, not the file's full path.
    EXPECT_EQ(Tdata_mod::Instance()->ProfileReadString(QStringLiteral("DOCKETING_FRM"), QStringLiteral("eml_path"), QString()),
              dir.path());
}

// Each accepted filing writes one record and moves on to the next marked row. A refused one leaves
// both the row and the count as they were, so the test can correct the fields and click again.
TEST_F(DocketingMail, MarkedMailsAreFiledOneAfterTheOtherWithTheirAttachments)
{
    // The uid is kept because the attached original is named after it; a uid of 7 would give
    // 7.eml.
    const quint32 first = source->addMail(qiro::test::PlainMail());
    source->addMail(qiro::test::HtmlMailWithAttachments());
    source->addMail(qiro::test::Latin2Mail());
    // Written after the window was built, so the value must be read later than that. It shows up
    // twice: as the folder's name in the form and as the 2 that ends each record in the query
    // below.
    Tdata_mod::Instance()->ProfileWriteInteger(QStringLiteral("DOCKETING_FRM"), QStringLiteral("folder_id"), 2);
    const int before = filingCount();
    openMailPage();
    QTest::mouseClick(page->b_fetch, Qt::LeftButton);
    ASSERT_EQ(page->MailCount(), 3);
    for (int r : {0, 1, 2})
        mark(r);
    QTest::mouseClick(page->b_file, Qt::LeftButton);
    ASSERT_TRUE(page->Filing());
    EXPECT_TRUE(page->gb_filing->isVisible());
    EXPECT_FALSE(page->tv_mails->isVisible()) << "the data fields stand in the list's place";
    EXPECT_TRUE(window->ce_folder->isVisible());
    EXPECT_EQ(qiro::test::SmallScreenOverflow(window.get()), QString()) << "with the data fields beside the mail";
    // A fetch in the middle of the run would replace the rows that are being filed.
    EXPECT_FALSE(page->b_fetch->isEnabled());
    EXPECT_EQ(page->ChosenOperation(), 0) << "filed mails are marked read";
    // The first mail: a known sender brings the partner and the type.
    EXPECT_EQ(page->CurrentRow(), 0);
    EXPECT_EQ(window->ce_partner->text(), QStringLiteral("Dunakanyar Flotta Kft."));
    EXPECT_TRUE(window->ce_type->text().startsWith(QStringLiteral("BEJ")));
    EXPECT_EQ(window->ce_folder->text(), QStringLiteral("Szerviz 2026"));
    EXPECT_EQ(window->e_external->text(), QStringLiteral("Flotta bővítés 2026"));
    EXPECT_TRUE(window->m_subject->toPlainText().contains(QStringLiteral("öt új furgonra")));
    // A fixed date, so it has to come from the mail and not from the clock.
    EXPECT_EQ(window->de_date->date(), QDate(2026, 3, 3));
    EXPECT_TRUE(window->rb_incoming->isChecked());
    // Asking for the original to be attached makes an attachment type compulsory. None is chosen
    // yet, so the first click on OK must be refused.
    QTest::mouseClick(page->cbx_attach_original, Qt::LeftButton);
    QTest::mouseClick(page->b_filing_ok, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Melléklet típusa kötelező !")}) << "nothing written before";
    EXPECT_EQ(filingCount(), before);
    page->cb_attachment_type->setCurrentIndex(1);
    dialogs.texts.clear();
    QTest::mouseClick(page->b_filing_ok, Qt::LeftButton);
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
    // Fatal on failure, because the steps after it rely on the page having moved on to the second
    // mail.
    ASSERT_EQ(filingCount(), before + 1);

    // The second: an unknown sender's name waits for its partner.
    EXPECT_EQ(page->CurrentRow(), 1);
    EXPECT_EQ(window->ce_partner->text(), QStringLiteral("Szabó Éva"));
    ASSERT_EQ(attachmentNames(), (QStringList{QStringLiteral("karfotó1.jpg"), QStringLiteral("szamla.isdoc")}));
    // The tick belongs to one mail: it was set for the first and is off again here.
    EXPECT_FALSE(page->cbx_attach_original->isChecked());
    // The field shows the sender's name, but no customer has been chosen for it, so the name alone
    // is not enough to file under.
    QTest::mouseClick(page->b_filing_ok, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Customer required !")});
    EXPECT_EQ(filingCount(), before + 1);
    const int kovacs = kovacsJanosId();
    // Takes the place of the customer chooser: it writes the name into text and returns the
    // customer's id. It stays installed for the third mail as well, and TearDown removes it.
    TNeighbourServices::CustomerChooserHook() = [kovacs](QWidget *, int, QString &text, int) {
        text = QStringLiteral("Kovács János");
        return kovacs;
    };
    QTest::mouseClick(window->b_partner, Qt::LeftButton);
    QListWidgetItem *isdoc = page->lb_attachments->item(1);
    const QRect box = page->lb_attachments->visualItemRect(isdoc);
    // The check box sits at the left edge of the item, so the click lands eight pixels in from
    // there.
    QTest::mouseClick(page->lb_attachments->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 8, box.center().y()));
    ASSERT_EQ(isdoc->checkState(), Qt::Checked);
    dialogs.texts.clear();
    QTest::mouseClick(page->b_filing_ok, Qt::LeftButton);
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
    ASSERT_EQ(filingCount(), before + 2);

    // The third: unknown sender again, then the search page lists what was filed.
    EXPECT_EQ(page->CurrentRow(), 2);
    // The same hook answers again with the same customer, which is why two of the records below
    // carry one id.
    QTest::mouseClick(window->b_partner, Qt::LeftButton);
    QTest::mouseClick(page->b_filing_ok, Qt::LeftButton);
    ASSERT_EQ(filingCount(), before + 3);
    // Nobody ends the run by hand: filing the last marked row does.
    EXPECT_FALSE(page->Filing());
    EXPECT_EQ(window->pc_docketing->currentIndex(), int(Tdocketing_frm::SearchPage));
    EXPECT_TRUE(window->pc_docketing->isTabVisible(Tdocketing_frm::DataPage));
    EXPECT_TRUE(window->pc_docketing->widget(Tdocketing_frm::DataPage)->isAncestorOf(window->pnl_data))
        << "the data fields are back on their page";

    // What reached the server: the filings, their attachments and the mail state.
    const QJsonArray filed =
        serverRow(QStringLiteral("select group_concat(cus_id || ':' || inout_type || ':' || external_number "
                                 "|| ':' || docketing_folder_id, '|') "
                                 "from (select * from docketing order by docketing_id desc limit 3)"));
    // The subquery sorts by falling id, so the third mail leads. An entry reads customer,
    // direction, subject, folder; the direction 1 belongs to the incoming button that was checked.
    // The first arg fills both places marked %1.
    EXPECT_EQ(filed.at(0).toString(),
              QStringLiteral("%1:1:Időpont módosítás:2|%1:1:Számla és fénykép:2|%2:1:Flotta bővítés 2026:2")
                  .arg(kovacs)
                  .arg(dunakanyarId()));
    // Limits the result to the three newest filings: with a highest id of 12 the condition is
    // greater than 9, which leaves 10, 11 and 12. Two attachments are expected, as the photo was
    // not ticked and the third mail was filed without any.
    const QJsonArray attached =
        serverRow(QStringLiteral("select group_concat(a.attachment_name || '@' || d.external_number, '|') "
                                 "from attachment a, docketing d "
                                 "where d.docketing_id = a.docketing_id and d.docketing_id > (select "
                                 "max(docketing_id) - 3 from docketing)"));
    EXPECT_EQ(attached.at(0).toString(),
              QStringLiteral("%1.eml@Flotta bővítés 2026|szamla.isdoc@Számla és fénykép").arg(first));
    // Filing set every mail read, as announced by the operation chosen at the start of the run.
    for (const ImapSource::Mail &m : source->mails())
        EXPECT_TRUE(m.Flags.contains(QStringLiteral("\\Seen"))) << "uid " << m.Uid;

    // The filing of the first mail shows its attachments' count and opens them.
    QTest::mouseClick(window->b_crit_clear, Qt::LeftButton);
    typeText(window->e_external_crit, QStringLiteral("Flotta bővítés 2026"));
    QTest::mouseClick(window->b_search, Qt::LeftButton);
    ASSERT_EQ(window->Rows().size(), 1);
    EXPECT_EQ(window->b_attachments->text(), QStringLiteral("Mellékletek (1)"));
    // Stays 0 if the window never opens and becomes -1 if its list is missing, closed or empty, so
    // either case fails the comparison with the filing's id.
    int shownFiling = 0;
    OnModalWindow<Tattachment_frm> attachments([&](Tattachment_frm *w) {
        shownFiling = w->List() && w->List()->Active() && !w->List()->IsEmpty()
                          ? w->List()->FieldByName(QStringLiteral("DOCKETING_ID"))->AsInteger()
                          : -1;
        w->reject();
    });
    QTest::mouseClick(window->b_attachments, Qt::LeftButton);
    ASSERT_TRUE(attachments.answered());
    EXPECT_EQ(shownFiling, window->CurrentId());
}

TEST_F(DocketingMail, ANewFilingOfAnInvoiceStartsFromItAndIsLinkedToIt)
{
    // This test opens its own window through the neighbour services, so the one from SetUp goes
    // first. The page pointer must not be used from here on.
    window.reset();
    RegisterDocketingOpeners();
    QString invoiceFolder;
    // Returns the folder's id and fills in its name, which is the text expected in the form later.
    ASSERT_EQ(ChooseDocketingFolder(1, invoiceFolder, false, false), 1);
    const int before = filingCount();
    // The expected texts come from the server's own rows: position 1 is the full invoice number, 2
    // the customer's name and 3 the prefix that fills the external number.
    const QJsonArray invoice =
        serverRow(QStringLiteral("select i.inv_id, prefix_str(i.prefix, i.inv_year, i.inv_serial), "
                                 "c.cus_name, i.filing_prefix from invoice i, "
                                 "customer c where c.cus_id = i.cus_id and i.site_id = 1 and i.inv_id = 2"));
    ASSERT_FALSE(invoice.isEmpty());
    // The two memo fields, joined by a line break, are expected as the subject of the new filing.
    serverSql(QStringLiteral("update invoice set memo1 = 'Flottabővítés', memo2 = 'öt furgon' where inv_id = 2"));
    // The type chooser opens from inside this window, so its answerer is nested here and armed
    // before the click on b_type.
    OnModalWindow<Tdocketing_frm> filing([&](Tdocketing_frm *w) {
        EXPECT_EQ(w->pc_docketing->currentIndex(), int(Tdocketing_frm::DataPage));
        EXPECT_EQ(w->ce_partner->text(), invoice.at(2).toString());
        EXPECT_EQ(w->ce_invoice->text(), invoice.at(1).toString());
        EXPECT_FALSE(w->ce_invoice->isEnabled());
        EXPECT_EQ(w->e_external->text(), invoice.at(3).toString());
        EXPECT_EQ(w->m_subject->toPlainText(), QStringLiteral("Flottabővítés\nöt furgon"));
        EXPECT_EQ(w->ce_folder->text(), invoiceFolder) << "the folder of invoices";
        OnModalWindow<Tdocketing_type_frm> type([](Tdocketing_type_frm *t) {
            ASSERT_TRUE(t->LocateBy(QStringLiteral("CODE"), QStringLiteral("KIM")));
            QTest::mouseClick(t->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_type, Qt::LeftButton);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
    });
    TDocketingRequest request;
    request.invoiceId = 2;
    request.mode = 0;
    // Returns only after the answerer above has saved the window, so the new record can be counted
    // right away.
    EXPECT_TRUE(TNeighbourServices::ShowDocketing(request));
    ASSERT_TRUE(filing.answered());
    ASSERT_EQ(filingCount(), before + 1);
    const QJsonArray row = serverRow(QStringLiteral("select inv_id, cus_id, subject from docketing order by docketing_id desc limit 1"));
    EXPECT_EQ(row.at(0).toInt(), 2) << "linked to the invoice";
    // The hook is static and would outlive this test, so it is emptied here.
    TNeighbourServices::DocketingHook() = nullptr;
}

} // namespace

// An HTML body that names outside addresses in the ways a page can (a picture, a style
// sheet, a script, a frame, a background picture, a preconnect): drawn by the sealed view,
// none of it reaches the web server on the loopback that stands for the sender's tracker,
// though the engine asked for them and was refused; the mail's own text is shown.
TEST_F(DocketingMail, AnHtmlBodyFetchesNothingFromOutside)
{
    QTcpServer tracker;
    ASSERT_TRUE(tracker.listen(QHostAddress::LocalHost));
    int connections = 0;
    // Counts a connection as soon as it is made, whether or not a request follows, so a mere
    // preconnect would show up too. The loop empties the queue, as several connections may be
    // waiting.
    QObject::connect(&tracker, &QTcpServer::newConnection, &tracker, [&] {
        while (QTcpSocket *socket = tracker.nextPendingConnection()) {
            ++connections;
            socket->deleteLater();
        }
    });
    const QByteArray at = "http://127.0.0.1:" + QByteArray::number(tracker.serverPort());
    // The plain and HTML parts say the same, so either view could show the text. The embedded
    // data: picture needs no network, and the link would be followed only on a click.
    source->addMail("From: Hirlevel <hirlevel@example.hu>\r\n"
                    "To: iktatas@qiroauto.hu\r\n"
                    "Subject: Tavaszi ajanlat\r\n"
                    "Date: Thu, 05 Mar 2026 10:00:00 +0100\r\n"
                    "MIME-Version: 1.0\r\n"
                    "Content-Type: multipart/alternative; boundary=\"ALT\"\r\n"
                    "\r\n"
                    "--ALT\r\n"
                    "Content-Type: text/plain; charset=UTF-8\r\n"
                    "\r\n"
                    "Tavaszi gumicsere ajanlat.\r\n"
                    "--ALT\r\n"
                    "Content-Type: text/html; charset=UTF-8\r\n"
                    "\r\n"
                    "<html><head><link rel=\"stylesheet\" href=\"" + at + "/stilus.css\">"
                    "<link rel=\"preconnect\" href=\"" + at + "\">"
                    "<script src=\"" + at + "/kod.js\"></script></head>"
                    "<body><p>Tavaszi gumicsere ajanlat.</p>"
                    "<img src=\"" + at + "/pixel.gif\" width=\"20\" height=\"20\">"
                    "<img src=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=\">"
                    "<div style=\"width:50px;height:50px;background:url(" + at + "/hatter.png)\">x</div>"
                    "<iframe src=\"" + at + "/keret.html\"></iframe>"
                    "<a href=\"" + at + "/kattintas\">Megnezem</a></body></html>\r\n"
                    "--ALT--\r\n");
    openMailPage();
    QTest::mouseClick(page->b_fetch, Qt::LeftButton);
    ASSERT_EQ(subjectsListed(), (QStringList{QStringLiteral("Tavaszi ajanlat")}));
    clickCell(0, 3);
    ASSERT_NE(page->WebPreview(), nullptr);
    QIRO_WAIT_TRUE(previewText().contains(QStringLiteral("Tavaszi gumicsere")), 60000);
    // The picture, the style sheet, the background and the frame were asked for.
    QIRO_WAIT_TRUE(page->WebPreview()->BlockedRequests() >= 4, 30000)
        << "refused: " << page->WebPreview()->BlockedRequests();
    EXPECT_EQ(connections, 0) << "the mail fetched from the tracker";
}

// An HTML body larger than the engine takes in one piece (a newsletter with its pictures
// written into it) is shown by the text view, not left as an empty page.
TEST_F(DocketingMail, AnHtmlBodyTooLargeForTheEngineIsShownAsText)
{
    QByteArray filler;
    // 5 + 990 + 6 = 1001 bytes a line. Being an HTML comment, it adds size but no visible text.
    const QByteArray line = "<!-- " + QByteArray(990, 'k') + " -->\r\n";
    // 1700 * 1024 is 1740800 bytes. 1739 lines give 1740739, just short of it, so the loop stops
    // after 1740 lines with 1741740 bytes.
    while (filler.size() < 1700 * 1024)
        filler += line;
    source->addMail("From: Hirlevel <hirlevel@example.hu>\r\n"
                    "To: iktatas@qiroauto.hu\r\n"
                    "Subject: Nagy hirlevel\r\n"
                    "Date: Thu, 05 Mar 2026 11:00:00 +0100\r\n"
                    "MIME-Version: 1.0\r\n"
                    "Content-Type: text/html; charset=UTF-8\r\n"
                    "\r\n"
                    "<html><body><p>Nyitvatartas valtozik.</p>\r\n" +
                    filler + "</body></html>\r\n");
    openMailPage();
    QTest::mouseClick(page->b_fetch, Qt::LeftButton);
    ASSERT_EQ(subjectsListed(), (QStringList{QStringLiteral("Nagy hirlevel")}));
    clickCell(0, 3);
    EXPECT_TRUE(page->tb_preview->isVisible());
    // The engine view may not have been created at all, so the null test comes first; if it
    // exists, it must be hidden.
    EXPECT_TRUE(page->wb_preview == nullptr || !page->wb_preview->isVisible());
    EXPECT_TRUE(page->tb_preview->toPlainText().contains(QStringLiteral("Nyitvatartas valtozik."))) << "shown";
}
