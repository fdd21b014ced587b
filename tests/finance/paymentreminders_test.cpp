// Payment reminders against the reference server: candidates generated from a partner's
// overdue open items by the selection rules, hidden and listed again, reminders made of
// the groups that print on their layout or as the fixed reminder, the generated leftovers
// forgotten when the window closes, and the sent reminders listed and printed again.

#include "chooserfixture.h"
#include "qtwait.h"

#include "base/clock.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "finance/core/lettertexts.h"
#include "finance/letters/envelopes.h"
#include "finance/letters/paymentreminders.h"
#include "finance/letters/remindercandidate.h"
#include "finance/letters/sentreminders.h"
#include "partners/customerform.h"
#include "parts/common/partsservices.h"
#include "rpc/rpcdataset.h"
#include "shell/zizdm.h"
#include "textprinters.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <optional>

using namespace choosertest;

// Follows payment reminders through their whole life. Open items seeded in the server become
// candidates in riasztasok through Tfelszolitas_frm, candidates become reminders in ert_fej and
// ert_tet, and Tertesit_frm lists and prints these again. Most tests press the windows' buttons
// and then read the result back from the server by SQL or from the texts the printer backend
// collected. PaymentRemindersTest seeds the partner and keeps sending off; ReminderSendingTest
// builds on it, lets sending work again and catches the send request in a hook. The date filling
// tested first needs no server.
TEST(ReminderDateTest, TheFixedReminderFillsTheFirstPlaceholdersWithTwoDigits)
{
    const QDate day(2024, 3, 5);
    // Only the first occurrence of each placeholder is filled, so the second date in the same text
    // stays as typed. Month 3 and day 5 come out as 03 and 05, and a text without placeholders is
    // returned unchanged.
    const struct
    {
        const char *text, *filled;
    } cases[] = {
        {"yyyy.mm.dd.", "2024.03.05."},
        {"Kelt: yyyy.mm.dd., ismét yyyy.mm.dd.", "Kelt: 2024.03.05., ismét yyyy.mm.dd."},
        {"dd/mm", "05/03"},
        {"nincs dátum", "nincs dátum"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FillReminderDate(QString::fromUtf8(c.text), day), QString::fromUtf8(c.filled)) << c.text;
    // The account letters keep their own rule.
    EXPECT_EQ(FillLetterDate(QStringLiteral("yyyy.mm.dd."), day), QStringLiteral("2024.3.5."));
}

namespace {

// A partner with four items: 40 and 20 days late and open (the second in part), one not
// yet due and one late but settled; a reminder type of 30 days without a layout beside the
// seeded 15-day type that prints on the reminder layout.
class PaymentRemindersTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The output file lies in the fixture's temporary directory, which QTemporaryDir removes
        // when the fixture is destroyed.
        printers.file = dir.filePath(QStringLiteral("reminder.pdf"));
        m_previous = TPrinterBackend::Set(&printers);
        const QDate today = qiro::ClockNow().date();
        // Dates are counted from the current day, so an item stays exactly 40 or 20 days late
        // whenever the test runs. An offset of -40 gives midnight of the day forty days ago.
        const auto day = [&](int offset) { return today.addDays(offset).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"); };
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city, cus_address, main_email) values "
                                 "(97601, 'Felszólítás Próba Kft.', 'Eger', 'Dobó tér 2.', 'konyveles@probakft.hu')"));
        // By deadline, 97601 and 97604 are 40 days late, 97602 is 20 days late and 97603 falls due
        // in ten days. 97605 is the credit of 29000 that the relations below divide between two of
        // the items.
        serverSql(QStringLiteral(
                      "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                      "document_type_id, document_number, document_date, payment_deadline_date, "
                      "cus_debit_amount, cus_credit_amount, cus_debit_amount_curr, record_create_site_code, "
                      "invoice_document_guid) values "
                      "(97601, '{R-1}', 97601, 1, 1, 'SZ-R/97601', '%1', '%2', 120000, 0, 120000, '001', null), "
                      "(97602, '{R-2}', 97601, 1, 1, 'SZ-R/97602', '%3', '%4', 50000, 0, 50000, '001', '{INV-R-2}'), "
                      "(97603, '{R-3}', 97601, 1, 1, 'SZ-R/97603', '%3', '%5', 70000, 0, 70000, '001', null), "
                      "(97604, '{R-4}', 97601, 1, 1, 'SZ-R/97604', '%1', '%2', 9000, 0, 9000, '001', null), "
                      "(97605, '{R-5}', 97601, 1, 3, 'BK-R/97605', '%3', null, 0, 29000, 0, '001', null)")
                      .arg(day(-55), day(-40), day(-35), day(-20), day(10)));
        // 20000 of the credit goes to the 50000 of 97602 and leaves 30000 open. The other 9000
        // covers 97604 completely, so that item must never become a candidate although it is late.
        serverSql(QStringLiteral("insert into customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, "
                                 "amount_curr, relation_date, record_create_date) values ('{RR-1}', '{R-2}', '{R-5}', "
                                 "20000, 20000, '%1', '%1'), ('{RR-2}', '{R-4}', '{R-5}', 9000, 9000, '%1', '%1')")
                      .arg(day(-5)));
        // The type has no default format, which is what makes its reminders print as the fixed
        // reminder and not on a layout.
        serverSql(QStringLiteral("insert into felszolitas_tipus (felsz_tipus_id, azonosito, kesedelmes_napok, vevo, "
                                 "prefix_id, default_format_id) values (97, 'R3', 30, 'y', null, null)"));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('FELSZOLITAS_TIPUS', 1, 97, 'Harmincnapos felszólítás')"));
        // The reminders made here are printed only: with sending on, the window would also
        // send each by e-mail, and what that asks depends on the windows the process has
        // registered before (a partner card to complete, the sending dialog).
        noSending.emplace(server.port(), QStringLiteral("EMail_system_enabled"), false);
        // The login comes last, so the session starts with the partner, the new type and the
        // sending setting already in place.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    void TearDown() override
    {
        // The backend in use is a member of this fixture and must not stay registered after it is
        // gone.
        TPrinterBackend::Set(m_previous);
        ChooserSessionTest::TearDown();
    }

    // Gives the partner's candidates as one string, ordered by document number, each as
    // number:type:outstanding:flag with "-" for a flag that is null. An example is
    // "SZ-R/97602:1:30000:-". The document numbers hold no colon, so each entry has exactly three.
    QString candidates()
    {
        return serverValue(QStringLiteral("select group_concat(bizszam || ':' || felsz_tipus_id || ':' || "
                                          "cast(kintlevoseg as integer) || ':' || nvl(nyomtatando, '-'), ' ') from "
                                          "(select * from riasztasok where cus_id = 97601 order by bizszam)"));
    }
    // The window for the test partner with the bank date given (no question about it).
    void prepare(Tfelszolitas_frm &w)
    {
        // The partner has to be set before anything is generated, since the tests count on
        // candidates of this partner alone.
        w.show();
        w.SetCustomer(97601);
        w.d_bank->SetDate(qiro::ToDateTime(qiro::ClockNow().date()));
    }
    // Reads a field in the order the view shows its rows: RowPosition turns a view row into the
    // row of the dataset. An unknown field gives an empty list, so a comparison fails instead of a
    // null pointer being followed.
    static QStringList column(TZcxGridDBTableView *view, TZRpcClientDBQuery *rows, const char *field)
    {
        QStringList out;
        const TField *f = rows->FindField(QLatin1String(field));
        for (int r = 0; f && r < view->RowCount(); ++r)
            out << rows->ValueAt(view->RowPosition(r), f).toString();
        return out;
    }

    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    // Optional, so that a derived fixture can end the setting before the test body runs.
    std::optional<qiro::test::FlagSetting> noSending;

private:
    TPrinterBackend *m_previous = nullptr;
};

} // namespace

TEST_F(PaymentRemindersTest, GenerationMakesCandidatesOfTheOverdueOpenItemsByTheirLateness)
{
    Tfelszolitas_frm w(nullptr);
    prepare(w);
    QTest::mouseClick(w.btn_gen, Qt::LeftButton);
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // 40 days late: the 30-day type; 20 days late: the 15-day type, with what is left open.
    EXPECT_EQ(candidates(), QStringLiteral("SZ-R/97601:97:120000:- SZ-R/97602:1:30000:-"));
    EXPECT_TRUE(w.rg_tipus->button(1)->isChecked()) << "the generated candidates are shown";
    // One partner gives two groups here, because its two candidates have different reminder types.
    EXPECT_EQ(column(w.tvGroups, w.Groups(), "description").size(), 2);
    EXPECT_TRUE(w.bt_felsz->isEnabled());

    // A new generation replaces the earlier one; the amount limit and the type narrow it.
    const struct
    {
        const char *limit;
        int typeIndex; // in the type choice; 0 all
        const char *expected;
    } cases[] = {{"50000", 0, "SZ-R/97601:97:120000:-"}, {"", 0, "SZ-R/97601:97:120000:- SZ-R/97602:1:30000:-"}};
    // With a limit of 50000 only the 120000 item remains, as the other has 30000 open. The empty
    // limit then brings both back once each, which shows that a generation replaces the earlier
    // candidates and does not add to them. It also leaves two candidates for the check after the
    // loop.
    for (const auto &c : cases) {
        w.meOsszeg->setText(QString::fromLatin1(c.limit));
        w.dbc_tipus->setCurrentIndex(c.typeIndex);
        QTest::mouseClick(w.btn_gen, Qt::LeftButton);
        EXPECT_EQ(candidates(), QString::fromLatin1(c.expected)) << c.limit;
    }

    // Without a bank date the generation asks first; No leaves everything as it was.
    w.d_bank->SetDate(NoDate);
    // The limit makes a refused generation visible: had it run in spite of the No, only the 120000
    // item would be left.
    w.meOsszeg->setText(QStringLiteral("50000"));
    // The answer is queued before the click, because the question comes up while the click is
    // being handled.
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w.btn_gen, Qt::LeftButton);
    EXPECT_EQ(candidates(), QStringLiteral("SZ-R/97601:97:120000:- SZ-R/97602:1:30000:-"));
}

TEST_F(PaymentRemindersTest, ACandidateIsHiddenAndListedAgain)
{
    Tfelszolitas_frm w(nullptr);
    prepare(w);
    QTest::mouseClick(w.btn_gen, Qt::LeftButton);
    // Two candidates exist, but the item view lists only those of the focused group, hence one
    // row.
    ASSERT_EQ(column(w.tvItems, w.Candidates(), "bizszam").size(), 1);
    // The delete button acts on the view that was used last. With the focus on the items it hides
    // one candidate, while with the focus on the groups it deletes a whole group.
    w.tvItems->setFocus();
    w.tvItems->SetFocusedRowIndex(0);
    ASSERT_TRUE(w.btn_del->isEnabled());
    const QString hidden = column(w.tvItems, w.Candidates(), "bizszam").value(0);
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.btn_del, Qt::LeftButton);
    // Hiding keeps the row in riasztasok and only sets its nyomtatando to 'n', which is why the
    // number is still expected in the string.
    EXPECT_TRUE(candidates().contains(hidden + QStringLiteral(":")) &&
                candidates().contains(QStringLiteral(":n")))
        << candidates().toStdString();
    EXPECT_EQ(column(w.tvGroups, w.Groups(), "cus_id").size(), 1) << "the hidden one's group is gone";

    // Shown with the hidden ones, its button lists it again.
    w.cbx_deleted_too->setChecked(true);
    // Focusing a group refills the item view, so the loop walks the groups until the hidden
    // document is the one listed.
    for (int r = 0; r < w.tvGroups->RowCount(); ++r) {
        w.tvGroups->SetFocusedRowIndex(r);
        if (column(w.tvItems, w.Candidates(), "bizszam").value(0) == hidden)
            break;
    }
    // The loop can also end without a match, and the steps below would then act on another
    // candidate.
    ASSERT_EQ(column(w.tvItems, w.Candidates(), "bizszam").value(0), hidden);
    // The caption of the button depends on the focused candidate, so the row is focused before the
    // text is compared.
    w.tvItems->SetFocusedRowIndex(0);
    EXPECT_EQ(w.btn_del->text(), GetLangText(1000143, QStringLiteral("Visszaállít")));
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.btn_del, Qt::LeftButton);
    EXPECT_FALSE(candidates().contains(QStringLiteral(":n"))) << candidates().toStdString();
}

// The two groups take different ways in one run. The 30-day type has no layout, prints as the
// fixed reminder and keeps a print count of 0, while the 15-day type prints on its layout and is
// counted once.
TEST_F(PaymentRemindersTest, RemindersOfEveryGroupPrintOnTheirLayoutOrAsTheFixedReminder)
{
    Tfelszolitas_frm w(nullptr);
    prepare(w);
    QTest::mouseClick(w.btn_gen, Qt::LeftButton);
    ASSERT_EQ(column(w.tvGroups, w.Groups(), "cus_id").size(), 2);
    // Makes the button work on every group and not just on the focused one.
    w.cb_printall->setChecked(true);
    dialogs.answerNext(mrYes);
    int dialogsAnswered = 0;
    // Both print choices are answered with a print, one after the other.
    OnModal<Tfrm_choose_printer> first([&](Tfrm_choose_printer *d) {
        ++dialogsAnswered;
        QTest::mouseClick(d->b_printer, Qt::LeftButton);
    });
    // Both handlers are set up before the single click, since the second print choice appears
    // while that click is still running.
    OnModal<Tfrm_choose_printer> second([&](Tfrm_choose_printer *d) {
        ++dialogsAnswered;
        QTest::mouseClick(d->b_printer, Qt::LeftButton);
    });
    QTest::mouseClick(w.bt_felsz, Qt::LeftButton);
    EXPECT_EQ(dialogsAnswered, 2);
    ASSERT_EQ(printers.texts.size(), 2);
    // The texts are joined because the order in which the two reminders print is not part of the
    // check.
    const QString all = printers.texts.join(u' ');
    EXPECT_TRUE(all.contains(QStringLiteral("SZ-R/97601"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("SZ-R/97602"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Harmincnapos felszólítás"))) << "the fixed reminder names its type";
    EXPECT_TRUE(all.contains(QStringLiteral("Fizetendő összesen:"))) << "the layout's closing row";
    // Two reminders made with their items, each naming the invoice it is about; the layout
    // one counted, the candidates made.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(x, ' ') from (select h.felsz_tipus_id || ':' || "
                                         "t.bizszam || ':' || cast(t.kintlevoseg as integer) || ':' || "
                                         "nvl(h.print_count, 0) || ':' || nvl(t.invoice_document_guid, '-') x from "
                                         "ert_fej h join ert_tet t on t.ert_fej_id = h.id where h.cus_id = 97601 "
                                         "order by t.bizszam)")),
              QStringLiteral("97:SZ-R/97601:120000:0:- 1:SZ-R/97602:30000:1:{INV-R-2}"));
    // Each candidate must now carry the id of the reminder made of it; one still null would mean
    // that a group was passed over.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from riasztasok where cus_id = 97601 and ert_fej_id is "
                                         "null")),
              QStringLiteral("0"));
}

TEST_F(PaymentRemindersTest, ClosingForgetsTheGeneratedCandidatesNoReminderWasMadeOf)
{
    {
        // The block ends the window's life before the rows are counted, so whatever closing does
        // to them is finished by then.
        Tfelszolitas_frm w(nullptr);
        prepare(w);
        QTest::mouseClick(w.btn_gen, Qt::LeftButton);
        ASSERT_FALSE(candidates().isEmpty());
        QTest::mouseClick(w.btn_exit, Qt::LeftButton);
    }
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from riasztasok where cus_id = 97601")), QStringLiteral("0"));
    // The automatic candidates of the seed stay.
    EXPECT_NE(serverValue(QStringLiteral("select count(*) from riasztasok where ert_tipus is null")),
              QStringLiteral("0"));
}

TEST_F(PaymentRemindersTest, TheGroupsUsedLastAreDeletedWithTheirCandidates)
{
    Tfelszolitas_frm w(nullptr);
    prepare(w);
    QTest::mouseClick(w.btn_gen, Qt::LeftButton);
    ASSERT_EQ(w.tvGroups->RowCount(), 2);
    w.tvGroups->setFocus();
    // Going to row 1 and back makes sure that the focus really changes to row 0 before the delete.
    w.tvGroups->SetFocusedRowIndex(1);
    w.tvGroups->SetFocusedRowIndex(0);
    QTest::mouseClick(w.btn_del, Qt::LeftButton);
    // Only the focused group's type went.
    EXPECT_EQ(w.tvGroups->RowCount(), 1);
    // An entry of candidates() has three colons, so dividing their number by three counts the
    // candidates: one left gives 3 / 3 = 1.
    EXPECT_EQ(candidates().count(u':') / 3, 1) << candidates().toStdString();
}

TEST_F(PaymentRemindersTest, SentRemindersAreListedAndPrintedAgainOnTheirLayout)
{
    {
        Tfelszolitas_frm w(nullptr);
        prepare(w);
        // With the 15-day type chosen, the item 40 days late is taken under it as well and not
        // under the 30-day type. Both items then form one group, one reminder and one print.
        w.dbc_tipus->setCurrentIndex(w.dbc_tipus->findData(1));
        QTest::mouseClick(w.btn_gen, Qt::LeftButton);
        OnModal<Tfrm_choose_printer> print([](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_printer, Qt::LeftButton); });
        QTest::mouseClick(w.bt_felsz, Qt::LeftButton);
        // Without an answered print choice there would be no printed reminder for the second half
        // of the test to list.
        ASSERT_TRUE(print.answered());
    }
    ASSERT_EQ(printers.texts.size(), 1);
    Tertesit_frm s(nullptr);
    s.show();
    s.SetCustomer(97601);
    s.Bizszam->setText(QStringLiteral("sz-r/97602"));
    // The typed number and the partner take effect only when the list is run, so the views are
    // read after it.
    ASSERT_TRUE(s.List());
    ASSERT_EQ(s.tvHeads->RowCount(), 1);
    EXPECT_TRUE(s.btn_print->isEnabled());
    // One reminder of both items; the one of the number typed (in any case) is current.
    EXPECT_EQ(column(s.tvItems, s.Items(), "bizszam"),
              (QStringList{QStringLiteral("SZ-R/97601"), QStringLiteral("SZ-R/97602")}));
    EXPECT_EQ(s.tvItems->FocusedRowIndex(), 1);
    OnModal<Tfrm_choose_printer> again([](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_printer, Qt::LeftButton); });
    QTest::mouseClick(s.btn_print, Qt::LeftButton);
    ASSERT_TRUE(again.answered());
    ASSERT_EQ(printers.texts.size(), 2);
    EXPECT_TRUE(printers.texts.last().contains(QStringLiteral("Felszólítás Próba Kft."))) << printers.texts.last().toStdString();
    // The first print counted one and printing again from the sent list adds another.
    EXPECT_EQ(serverValue(QStringLiteral("select print_count from ert_fej where cus_id = 97601")), QStringLiteral("2"));

    // Another type lists nothing.
    s.dbc_tipus->setCurrentIndex(s.dbc_tipus->findData(97));
    // An empty result still returns true: finding nothing is not a failure of the listing, it only
    // leaves the print button disabled.
    ASSERT_TRUE(s.List());
    EXPECT_EQ(s.tvHeads->RowCount(), 0);
    EXPECT_FALSE(s.btn_print->isEnabled());
}

// A fixed reminder printed again after the partner moved and took a new name shows the
// partner as it stood when the reminder was made: its name and address then.
TEST_F(PaymentRemindersTest, AFixedReminderPrintedAgainNamesThePartnerAsOnTheReminder)
{
    const QString since = qiro::ClockNow().date().addYears(-1).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    // A version valid since a year ago with an open end, so it is the one in force when the
    // reminder is made.
    serverSql(QStringLiteral("insert into cus_history (cus_version_id, cus_id, cus_h_name, cus_h_city, cus_h_postcode, "
                             "cus_h_address, valid_from, valid_to) values (97601, 97601, 'Felszólítás Próba Kft.', "
                             "'Eger', '3300', 'Dobó tér 2.', '%1', null)")
                  .arg(since));
    {
        Tfelszolitas_frm w(nullptr);
        prepare(w);
        // The 30-day type takes just the item 40 days late and, having no layout, prints the fixed
        // reminder this test is about.
        w.dbc_tipus->setCurrentIndex(w.dbc_tipus->findData(97));
        QTest::mouseClick(w.btn_gen, Qt::LeftButton);
        OnModal<Tfrm_choose_printer> print([](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_printer, Qt::LeftButton); });
        QTest::mouseClick(w.bt_felsz, Qt::LeftButton);
        ASSERT_TRUE(print.answered());
    }
    ASSERT_EQ(printers.texts.size(), 1);
    EXPECT_TRUE(printers.texts.first().contains(QStringLiteral("Dobó tér 2."))) << printers.texts.first().toStdString();
    // The reminder records the partner's version at the time it is made. This link is what can
    // lead a later print back to the old name and address.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(cus_ver_id, 0) from ert_fej where cus_id = 97601")),
              QStringLiteral("97601"));
    // The partner moves and takes a new name: a new version, the old one closed.
    const QString now = qiro::ClockNow().date().toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    // The old version ends at the moment the new one begins, so the two neither overlap nor leave
    // a gap.
    serverSql(QStringLiteral("update cus_history set valid_to = '%1' where cus_version_id = 97601").arg(now));
    serverSql(QStringLiteral("insert into cus_history (cus_version_id, cus_id, cus_h_name, cus_h_city, cus_h_postcode, "
                             "cus_h_address, valid_from, valid_to) values (97602, 97601, 'Utód Kereskedő Zrt.', "
                             "'Miskolc', '3525', 'Széchenyi utca 9.', '%1', null)")
                  .arg(now));
    // The partner's own row changes too, so a reprint that read the current data would show
    // Miskolc and be caught below.
    serverSql(QStringLiteral("update customer set cus_name = 'Utód Kereskedő Zrt.', cus_city = 'Miskolc', cus_postcode = "
                             "'3525', cus_address = 'Széchenyi utca 9.' where cus_id = 97601"));
    Tertesit_frm s(nullptr);
    s.show();
    s.SetCustomer(97601);
    s.dbc_tipus->setCurrentIndex(s.dbc_tipus->findData(97));
    ASSERT_TRUE(s.List());
    ASSERT_EQ(s.tvHeads->RowCount(), 1);
    OnModal<Tfrm_choose_printer> again([](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_printer, Qt::LeftButton); });
    QTest::mouseClick(s.btn_print, Qt::LeftButton);
    ASSERT_TRUE(again.answered());
    ASSERT_EQ(printers.texts.size(), 2);
    const QString reprint = printers.texts.last();
    for (const char *then : {"Felszólítás Próba Kft.", "Dobó tér 2.", "Eger"})
        EXPECT_TRUE(reprint.contains(QString::fromUtf8(then))) << then << ": " << reprint.toStdString();
    // Finding the old data is not enough, since a print mixing both versions would pass that
    // check; none of the new data may appear.
    for (const char *later : {"Utód Kereskedő", "Széchenyi utca 9.", "Miskolc"})
        EXPECT_FALSE(reprint.contains(QString::fromUtf8(later))) << later << ": " << reprint.toStdString();
}

namespace {

// A made reminder of the test partner with a number holding "/", over the 40-day item and
// an item of an invoice made in another system; the reminder e-mail type's template.
class ReminderSendingTest : public PaymentRemindersTest
{
protected:
    void SetUp() override
    {
        // The base has to run first: the updates and inserts below refer to its partner 97601 and
        // its account items.
        PaymentRemindersTest::SetUp();
        // Gives the second item an invoice reference and a variable symbol. The e-mail test
        // expects that symbol in a message and no attachment for the invoice.
        serverSql(QStringLiteral("update customer_account set inv_id = 97699, inv_type_id = 22, variable_symbol = "
                                 "'VS-97602' where account_id = 97602"));
        // The second reminder belongs to another partner, whose e-mail address and mobile number
        // are removed below, so that it can reach nobody.
        serverSql(QStringLiteral("insert into ert_fej (id, cus_id, bizszam, print, ugyint_id, felsz_tipus_id, site_id) "
                                 "values (97611, 97601, 'FSZ1/2026/7', '2026-01-01 00:00:00', 1, 1, 1), "
                                 "(97612, 1, 'FSZ1/2026/8', '2026-01-01 00:00:00', 1, 1, 1)"));
        // The first reminder's two items have 120000 and 30000 outstanding, 150000 together, which
        // is the sum looked for in the letter's text.
        serverSql(QStringLiteral("insert into ert_tet (id, ert_fej_id, foly_id, bizszam, kes_nap, teljesosszeg, "
                                 "kiegy_osszeg, kintlevoseg) values (97611, 97611, 97601, 'SZ-R/97601', 40, 120000, 0, "
                                 "120000), (97612, 97611, 97602, 'SZ-R/97602', 20, 50000, 20000, 30000), "
                                 "(97613, 97612, null, 'SZ-X/1', 5, 1000, 0, 1000)"));
        serverSql(QStringLiteral("update customer set main_email = null, cus_mobil = null where cus_id = 1"));
        // A known template makes the outcome predictable: the [ 40 ] in the subject, for example,
        // must come out as the reminder's number.
        serverSql(QStringLiteral("update ziz_type set template = 'Tartozásuk: [ 39 ] ([ 38 ]).', format_type = null, "
                                 "subject = 'Fizetési felszólítás [ 40 ]' where ziz_type_id = 19"));
        // Ends the setting the base fixture made to keep sending off. The login that follows
        // starts a new session without it.
        noSending.reset();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        m_previousHook = TsmsDM::SendZizDialogHook();
        // Stands in for the sending dialog: it keeps a copy of the request and returns true as if
        // the message had gone out. It captures the fixture, so it must not outlive it.
        TsmsDM::SendZizDialogHook() = [this](QWidget *, const TZizSendRequest &request) {
            sent = request;
            // Whether the files exist is noted now, while the request is being handled, because
            // the attachment is gone by the time the test can look.
            for (const QString &f : request.attachments)
                attachedThen << QFile::exists(f);
            return true;
        };
    }
    void TearDown() override
    {
        // The hook is shared by the whole process. Left in place, it would write into a destroyed
        // fixture the next time something is sent.
        TsmsDM::SendZizDialogHook() = m_previousHook;
        PaymentRemindersTest::TearDown();
    }

    std::optional<TZizSendRequest> sent;
    QList<bool> attachedThen;

private:
    std::function<bool(QWidget *, const TZizSendRequest &)> m_previousHook;
};

} // namespace

TEST_F(ReminderSendingTest, AReminderGoesByEmailWithItsPdfAndNothingIsLeftBehind)
{
    ASSERT_TRUE(SendDemandNoteByEmail(nullptr, 97611, true));
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->zizTypeId, 19);
    EXPECT_EQ(sent->recipient, QStringLiteral("konyveles@probakft.hu"));
    EXPECT_EQ(sent->recipientCustomerId, 97601);
    // The request carries the reminder's id as text, which ties the message to the reminder it was
    // sent about.
    EXPECT_EQ(sent->events, QStringLiteral("97611"));
    EXPECT_EQ(sent->subject, QStringLiteral("Fizetési felszólítás FSZ1/2026/7"));
    EXPECT_TRUE(sent->text.contains(QStringLiteral("SZ-R/97601, SZ-R/97602"))) << sent->text.toStdString();
    // Looks for the leading digits of 150000 only, so the check does not depend on how thousands
    // are separated.
    EXPECT_TRUE(sent->text.contains(QStringLiteral("150"))) << sent->text.toStdString();
    // The reminder's PDF under its number with "_", the other system's invoice left out.
    ASSERT_EQ(sent->attachments.size(), 1);
    // The "/" of FSZ1/2026/7 would divide the path into directories, so the file name has "_" in
    // its place.
    EXPECT_TRUE(sent->attachments.first().endsWith(QStringLiteral("/FSZ1_2026_7.pdf")));
    EXPECT_EQ(attachedThen, QList<bool>{true});
    EXPECT_FALSE(QFile::exists(sent->attachments.first())) << "the temporary file is removed";
    const QStringList shown = dialogs.messages();
    // The invoice that could not be attached is named to the user by its variable symbol, so it is
    // not left out silently.
    EXPECT_TRUE(shown.join(u'|').contains(QStringLiteral("\"VS-97602\""))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.last().contains(QStringLiteral("FSZ1/2026/7"))) << shown.last().toStdString();
}

// The sent reminders list gives the partner's address marked for invoices, where letters
// about its invoices go, and the main address only when it has none.
TEST_F(ReminderSendingTest, TheSentListGivesThePartnersInvoiceAddressElseItsMainOne)
{
    // The expected address is read from the server, and it must not be empty, or the cases without
    // an invoice address would prove nothing.
    const QString main = serverValue(QStringLiteral("select main_email from customer where cus_id = 97601"));
    ASSERT_FALSE(main.isEmpty());
    const struct
    {
        // A null in "shown" stands for the main address.
        const char *rows, *shown;
    } cases[] = {{"", nullptr},
                 {"(97621, 97601, 'info@probakft.hu', 'y', null, null)", nullptr},
                 {"(97622, 97601, 'regi.szamla@probakft.hu', null, 'y', 'y'), "
                  "(97623, 97601, 'penzugy@probakft.hu', null, 'y', null)",
                  "penzugy@probakft.hu"}};
    Tertesit_frm s(nullptr);
    s.show();
    s.SetCustomer(97601);
    // The rows of the cases add up. The last one has a default address without the invoice mark, a
    // deleted invoice address and a valid one, and only the valid one may be shown.
    for (const auto &c : cases) {
        // The first case has no rows, and an insert with nothing after "values" would not be valid
        // SQL.
        if (*c.rows)
            serverSql(QStringLiteral("insert into cus_email (cus_email_id, cus_id, email, default_flag, inv_email, "
                                     "deleted) values %1")
                          .arg(QString::fromUtf8(c.rows)));
        // Listed anew for each case, as the addresses are inserted while the window is already
        // open.
        ASSERT_TRUE(s.List());
        ASSERT_EQ(s.tvHeads->RowCount(), 1) << c.rows;
        EXPECT_EQ(column(s.tvHeads, s.Heads(), "cus_email"),
                  QStringList{c.shown ? QString::fromUtf8(c.shown) : main})
            << c.rows;
    }
}

TEST_F(ReminderSendingTest, APartnerWithoutAnAddressGetsNothing)
{
    dialogs.setDefaultAnswer(mrNo); // the offer to complete the partner's card is declined
    // Both ways of sending have to return false and give their own message, and neither may get as
    // far as the hook, so "sent" stays empty.
    EXPECT_FALSE(SendDemandNoteByEmail(nullptr, 97612, false));
    EXPECT_FALSE(SendDemandNoteByZiz(nullptr, 97612));
    EXPECT_FALSE(sent.has_value());
    const QStringList shown = dialogs.messages();
    EXPECT_TRUE(shown.contains(GetLangText(1005845, QStringLiteral("Az e-mail nem lett elküldve.")))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(GetLangText(1005869, QStringLiteral("A ZIZ nem lett elküldve.")))) << shown.join(u'|').toStdString();
}

TEST_F(PaymentRemindersTest, ACandidateGetsAnotherTypeInItsEditorAndIsOnlyShownInViewMode)
{
    Tfelszolit_insupd_frm *seen = nullptr;
    Tfelszolitas_frm w(nullptr);
    prepare(w);
    QTest::mouseClick(w.btn_gen, Qt::LeftButton);
    // The 30-day type's group: the 40 days late item.
    for (int r = 0; r < w.tvGroups->RowCount(); ++r) {
        // Each step refills the item view with the group's candidates, so its first row tells
        // whether the right group is found.
        w.tvGroups->SetFocusedRowIndex(r);
        if (column(w.tvItems, w.Candidates(), "bizszam").value(0) == QLatin1String("SZ-R/97601"))
            break;
    }
    ASSERT_EQ(column(w.tvItems, w.Candidates(), "bizszam").value(0), QStringLiteral("SZ-R/97601"));
    ASSERT_TRUE(w.btn_mod->isEnabled());
    QString outstanding, number;
    bool dateEnabled = true, listed = false;
    // The values are copied out while the dialog is open, since its controls cannot be relied on
    // once the call that showed it has returned.
    OnModal<Tfelszolit_insupd_frm> edit([&](Tfelszolit_insupd_frm *d) {
        seen = d;
        outstanding = d->ce_kintl->text();
        number = d->e_bizsz->text();
        dateEnabled = d->dattol->isEnabled();
        listed = d->cb_list->isChecked();
        // Type 2 replaces 97. The check after the dialog expects only the type of this candidate
        // to change, with the amount and the other candidate as before.
        d->dbc_tipus->setCurrentIndex(d->dbc_tipus->findData(2));
        QTest::mouseClick(d->btn_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.btn_mod, Qt::LeftButton);
    ASSERT_TRUE(edit.answered());
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(outstanding, QStringLiteral("120000"));
    EXPECT_EQ(number, QStringLiteral("SZ-R/97601"));
    EXPECT_FALSE(dateEnabled) << "a customer-side item is not held back to a day";
    EXPECT_TRUE(listed);
    EXPECT_EQ(candidates(), QStringLiteral("SZ-R/97601:2:120000:- SZ-R/97602:1:30000:-"));

    // Shown only: nothing can be changed and nothing is saved.
    TReminderCandidate c;
    // The id is looked up because the server gave it during generation. The side is then set to
    // "s" by hand, only to see how the editor treats a supplier's item.
    c.id = serverValue(QStringLiteral("select riasztas_id from riasztasok where bizszam = 'SZ-R/97602'")).toInt();
    c.side = QStringLiteral("s");
    c.typeId = 1;
    bool panelEnabled = true, okShown = true, supplierDate = false;
    OnModal<Tfelszolit_insupd_frm> view([&](Tfelszolit_insupd_frm *d) {
        panelEnabled = d->panel->isEnabled();
        okShown = d->btn_ok->isVisible();
        // The panel is disabled in this mode, and isEnabled would therefore be false for
        // everything on it. isEnabledTo leaves the panel out and shows the state of the date field
        // itself.
        supplierDate = d->dattol->isEnabledTo(d->panel);
        QTest::mouseClick(d->btn_cancel, Qt::LeftButton);
    });
    // False means that nothing was saved, and the candidates are compared once more to confirm it.
    EXPECT_FALSE(EditReminderRecord(&w, c, 1, 2));
    ASSERT_TRUE(view.answered());
    EXPECT_FALSE(panelEnabled);
    EXPECT_FALSE(okShown);
    EXPECT_TRUE(supplierDate);
    EXPECT_EQ(candidates(), QStringLiteral("SZ-R/97601:2:120000:- SZ-R/97602:1:30000:-"));
}

TEST_F(PaymentRemindersTest, ContactsAreCheckedPerGroupAndTheKeysActOnTheCurrentCandidate)
{
    Tfelszolitas_frm w(nullptr);
    prepare(w);
    QTest::mouseClick(w.btn_gen, Qt::LeftButton);
    ASSERT_EQ(w.tvGroups->RowCount(), 2);
    // The check fills columns of the groups already listed, so it comes after the generation.
    w.CheckContacts();
    // The partner has an e-mail address and no mobile: every group says so.
    EXPECT_EQ(column(w.tvGroups, w.Groups(), "e_mail_check"),
              (QStringList{QStringLiteral("y"), QStringLiteral("y")}));
    EXPECT_EQ(column(w.tvGroups, w.Groups(), "ziz_check"),
              (QStringList{QStringLiteral("n"), QStringLiteral("n")}));
    // The columns show the values as pictures: "y" the first, "n" the second, and no picture
    // for another column.
    ASSERT_TRUE(w.tvGroups->OnCellImage);
    // QIcon has no comparison of its own, so the icons are drawn at one fixed size and compared as
    // images.
    const auto picture = [](const QIcon &icon) { return icon.pixmap(16, 16).toImage(); };
    // The picture callback receives a column index, so the indexes are looked up by field name and
    // do not depend on the order of the columns.
    const int email = w.tvGroups->ColumnByFieldName(QStringLiteral("e_mail_check"))->Index();
    const int ziz = w.tvGroups->ColumnByFieldName(QStringLiteral("ziz_check"))->Index();
    const int name = w.tvGroups->ColumnByFieldName(QStringLiteral("cus_name"))->Index();
    const QImage yes = picture(ReminderContactImage(QStringLiteral("y")));
    const QImage no = picture(ReminderContactImage(QStringLiteral("n")));
    // Two null images are equal, so without these checks the comparisons below could succeed with
    // no picture at all.
    ASSERT_FALSE(yes.isNull());
    ASSERT_FALSE(no.isNull());
    EXPECT_NE(yes, no);
    EXPECT_TRUE(ReminderContactImage(QString()).isNull());
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(picture(w.tvGroups->OnCellImage(r, email)), yes);
        EXPECT_EQ(picture(w.tvGroups->OnCellImage(r, ziz)), no);
        EXPECT_TRUE(w.tvGroups->OnCellImage(r, name).isNull());
    }

    // Ctrl+Enter on "Módosít" opens the listed candidate's editor.
    bool opened = false;
    OnModal<Tfelszolit_insupd_frm> edit([&](Tfelszolit_insupd_frm *d) {
        opened = true;
        // Cancelled, so the candidate is unchanged when the next key is tried on it.
        QTest::mouseClick(d->btn_cancel, Qt::LeftButton);
    });
    QTest::keyClick(w.btn_mod, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(edit.answered());
    EXPECT_TRUE(opened);
    // "." on "Töröl" hides it after the question.
    const QString hidden = column(w.tvItems, w.Candidates(), "bizszam").value(0);
    dialogs.answerNext(mrYes);
    // The key goes to the button itself and must have the same effect as a click: the row stays
    // and is flagged 'n'.
    QTest::keyClick(w.btn_del, Qt::Key_Period);
    EXPECT_TRUE(candidates().contains(hidden + QStringLiteral(":")) && candidates().contains(QStringLiteral(":n")))
        << candidates().toStdString();
}

TEST_F(ReminderSendingTest, ASentRemindersEnvelopeIsPrintedForItsPartner)
{
    // The demo fleet partner's reminder: a partner with its registered address.
    const QString city = serverValue(QStringLiteral("select cus_city from customer where cus_id = 2"));
    ASSERT_FALSE(city.isEmpty());
    Tertesit_frm s(nullptr);
    s.show();
    // Selects one reminder directly by its id, with no partner chosen in the window.
    s.reminderId = 9301;
    ASSERT_TRUE(s.List());
    ASSERT_TRUE(s.btn_envelope->isEnabled());
    // The print is pressed first and the cancel then closes the modal window. A single collected
    // text afterwards shows that the cancel prints nothing more.
    OnModal<Tfrm_print_envelop> envelope([&](Tfrm_print_envelop *f) {
        QTest::mouseClick(f->b_print, Qt::LeftButton);
        QTest::mouseClick(f->b_cancel, Qt::LeftButton);
    });
    QTest::mouseClick(s.btn_envelope, Qt::LeftButton);
    ASSERT_TRUE(envelope.answered());
    ASSERT_EQ(printers.texts.size(), 1);
    EXPECT_TRUE(printers.texts.last().contains(QStringLiteral("Dunakanyar Flotta Kft."))) << printers.texts.last().toStdString();
    EXPECT_TRUE(printers.texts.last().contains(city)) << printers.texts.last().toStdString();
}

TEST_F(PaymentRemindersTest, ASuppliersLateInvoiceOpensAsTheSuppliersInvoice)
{
    // The account item's id 97611 and its invoice's id 97690 differ on purpose of the final check:
    // the viewer has to be given the invoice's id and not the item's.
    serverSql(QStringLiteral("insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                             "document_type_id, document_number, document_date, sup_credit_amount, "
                             "record_create_site_code, inv_id) values (97611, '{R-S1}', 97601, 2, 1, 'BE-R/97611', "
                             "'%1', 45000, '001', 97690)")
                  .arg(qiro::ClockNow().date().addDays(-40).toString(Qt::ISODate)));
    // The candidate is inserted ready made, so no generation is needed; it points to the account
    // item through biz_id.
    serverSql(QStringLiteral("insert into riasztasok (riasztas_id, cus_id, felsz_tipus_id, vevo_szalloto, ert_tipus, "
                             "riaszt_date, bizszam, site_code, biz_tip, biz_id, kes_nap, kintlevoseg, teljesosszeg) "
                             "values (97611, 97601, 97, 's', 'G', '%1', 'BE-R/97611', '001', 'S', 97611, 31, 45000, "
                             "45000)")
                  .arg(qiro::ClockNow().date().toString(Qt::ISODate)));
    int opened = 0;
    // The slot is static and the function put into it refers to a local variable. The guard
    // empties it on every way out, including a failed ASSERT, which returns early.
    TPartsServices::ShowSupplierInvoiceSlot() = [&](QWidget *, int, int id) { opened = id; };
    const auto restore = qScopeGuard([] { TPartsServices::ShowSupplierInvoiceSlot() = nullptr; });
    Tfelszolitas_frm w(nullptr);
    prepare(w);
    // Switches the window to the supplier side, where the candidate with 's' belongs.
    QTest::mouseClick(w.Ki_be_RadioGroup->button(1), Qt::LeftButton);
    // The search lists candidates that already exist, while the generate button would make new
    // ones.
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_EQ(column(w.tvItems, w.Candidates(), "bizszam"), QStringList{QStringLiteral("BE-R/97611")});
    QTest::mouseClick(w.btn_view, Qt::LeftButton);
    // The supplier's invoice, not a sales invoice of the same number.
    EXPECT_EQ(opened, 97690);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(PaymentRemindersTest, ThePartnerBoxSearchesWhenLeftWithANameButNotTowardsTheExit)
{
    // The reminders and the sent reminders have the same partner box.
    const auto check = [&](auto &w, const char *window) {
        SCOPED_TRACE(window);
        // Leaving the box is noticed through focus changes, which need a window that is shown and
        // active.
        ASSERT_TRUE(qiro::test::showAndActivate(&w));
        // Left towards "Kilép": no search.
        OnModal<TfrmCustomer> none([](TfrmCustomer *c) { c->reject(); }, 500);
        w.CE_partner->setFocus();
        w.CE_partner->insert(QStringLiteral("Felszólítás Próba"));
        w.btn_exit->setFocus();
        // Lets pending events run, so that a search put off until after the focus change would
        // have started before the checks.
        QTest::qWait(0);
        EXPECT_FALSE(none.answered());
        EXPECT_EQ(w.customerId, 0);

        // Left elsewhere with the name and no partner: the search runs and takes the one
        // partner of that name (the chooser comes up only for several).
        OnModal<TfrmCustomer> chooser(
            [&](TfrmCustomer *c) {
                QTest::mouseClick(c->btn_search, Qt::LeftButton);
                QTest::mouseClick(c->b_ok, Qt::LeftButton);
            },
            3000);
        // The name typed before is still in the box, so going back and leaving with Tab is enough
        // to start the search.
        w.CE_partner->setFocus();
        QTest::keyClick(w.CE_partner, Qt::Key_Tab);
        // The search does not finish within the key press, so the test waits up to ten seconds for
        // the partner. Whether the chooser appeared is not checked, as a single match is taken
        // without it.
        QIRO_WAIT_TRUE(w.customerId != 0, 10000);
        EXPECT_EQ(w.customerId, 97601);
        EXPECT_TRUE(w.Memo1->toPlainText().contains(QStringLiteral("Eger"))) << w.Memo1->toPlainText().toStdString();
    };
    {
        // The block closes the first window before the second is shown, so the two do not compete
        // for the focus.
        Tfelszolitas_frm w(nullptr);
        check(w, "reminders");
    }
    Tertesit_frm sent(nullptr);
    check(sent, "sent reminders");
}
