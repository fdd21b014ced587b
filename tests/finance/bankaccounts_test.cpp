// The bank account register: the account-number and IBAN forms of the localisations, and
// the register against the reference server: a new Hungarian account gets its IBAN from the
// server on leaving the third part, a new prefix of the bank account group on Yes, and
// becomes the only default account; a number a deleted account has is refused; an account
// with statements keeps its number and IBAN; the default account keeps its flag and cannot
// be deleted, nor an account prefixes name as their bank; "Alapért" (master data kept by
// the accounting program) leaves exactly one default; the Czech bank code given by the
// system enables the third part; the non-FIFO tick is a foreign-currency account's with
// FIFO rates on.

#include "chooserfixture.h"
#include "financeprocs.h"

#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "finance/core/bankaccountnumbers.h"
#include "finance/desks/bankaccounts.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using namespace choosertest;

// Runs without the fixture, session or server: the functions called here work on plain strings and
// lists. The table is used in both directions, so a split has to give back the very list that was
// joined, empty strings included: three parts for HU, CZ and SK, six for RO.
TEST(BankAccountNumberTest, TheFormsOfTheLocalisationsAreStoredAndReadBack)
{
    const struct
    {
        const char *locality;
        QStringList parts;
        // The separators depend on the locality: HU puts hyphens between the parts, CZ and SK a
        // slash before the bank code and a hyphen before the third part, RO spaces. An empty
        // trailing part leaves no separator behind, so 11773016, 11111018 and an empty third part
        // give 11773016-11111018. The hyphen in 19-2000145399 belongs to the first part and must
        // not split it.
        const char *stored;
    } cases[] = {
        {"HU", {"11773016", "11111018", "00000000"}, "11773016-11111018-00000000"},
        {"HU", {"11773016", "11111018", ""}, "11773016-11111018"},
        {"CZ", {"19-2000145399", "0800", ""}, "19-2000145399/0800"},
        {"SK", {"2000145399", "0800", "12"}, "2000145399/0800-12"},
        {"RO", {"RO49", "AAAA", "1B31", "0075", "9384", "0000"}, "RO49 AAAA 1B31 0075 9384 0000"},
        {"RO", {"RO49", "AAAA", "", "", "", ""}, "RO49 AAAA"},
    };
    for (const auto &c : cases) {
        const QString locality = QLatin1String(c.locality);
        EXPECT_EQ(JoinAccountNumber(locality, c.parts), QLatin1String(c.stored)) << c.stored;
        EXPECT_EQ(SplitAccountNumber(locality, QLatin1String(c.stored)), c.parts) << c.stored;
    }
    // A Czech number without a slash is all account.
    EXPECT_EQ(SplitAccountNumber(QStringLiteral("CZ"), QStringLiteral("123")),
              (QStringList{QStringLiteral("123"), QString(), QString()}));
    // The first two characters are the country and the next two the check digits; the rest is read
    // in groups of four without the spaces, so HU42 1177 3016 gives HU, 42, 1177, 3016.
    const TIbanParts iban = SplitIban(QStringLiteral("HU42 1177 3016 1111 1018 0000 0000"));
    EXPECT_EQ(iban.country, QStringLiteral("HU"));
    EXPECT_EQ(iban.check, QStringLiteral("42"));
    EXPECT_EQ(iban.groups, (QStringList{"1177", "3016", "1111", "1018", "0000", "0000"}));
    EXPECT_EQ(JoinIban(iban), QStringLiteral("HU42 1177 3016 1111 1018 0000 0000"));
    // Empty groups at the end add no spaces, so a half-filled IBAN is stored as SK31 1200 0000.
    EXPECT_EQ(JoinIban({QStringLiteral("SK"), QStringLiteral("31"), {"1200", "0000", "", "", "", ""}}),
              QStringLiteral("SK31 1200 0000"));
    // With no country, check digits or groups the result is an empty string, not a row of
    // separators.
    EXPECT_TRUE(JoinIban({}).isEmpty());
    // The account is padded with zeros on the left to 16 digits and put after the four-digit bank
    // code: 2000145399 has 10 digits, so six zeros go between it and 0800, which makes 20 digits.
    EXPECT_EQ(CzechIbanBankNumber(QStringLiteral("0800"), QStringLiteral("2000145399")),
              QStringLiteral("08000000002000145399"));
    // An account longer than 16 digits is neither padded nor cut: 17 digits after 0800 give 21.
    EXPECT_EQ(CzechIbanBankNumber(QStringLiteral("0800"), QStringLiteral("12345678901234567")),
              QStringLiteral("080012345678901234567"));
}

namespace {

// Adds three bank accounts that the tests below refer to by id: 30081 is a live account in
// currency 1, 30082 a deleted one, and 30083 a live one in currency 2 with an IBAN and a
// statement. Changing a currency, a number or the deleted flag here changes what several tests
// prove.
class BankAccountRegisterTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The deleted 30082 still holds the number 12345678-30082000, which a later test types
        // into a new account to have it refused.
        serverSql(QStringLiteral(
            "insert into bank_rogz (bank_id, code, name, bank_teljes_szam, deviza, dev_tip, bank_prefix, deleted) "
            "values (30081, 'TB1', 'Teszt számla', '12345678-30081000', 1, 'y', 'TB1', null), "
            "(30082, 'TB2', 'Törölt számla', '12345678-30082000', 1, 'y', 'TB2', 'y'), "
            "(30083, 'TB3', 'Kivonatos számla', '12345678-30083000', 2, 'y', 'TB3', null)"));
        // The names are stored a second time, by table, language and record id, so an account
        // added above needs its row here as well.
        serverSql(QStringLiteral(
            "insert into params_name (table_id, lang_id, record_id, description) values "
            "('BANK_ROGZ', 1, 30081, 'Teszt számla'), ('BANK_ROGZ', 1, 30082, 'Törölt számla'), "
            "('BANK_ROGZ', 1, 30083, 'Kivonatos számla')"));
        // The check digits 10 are what the dialog of 30083 is later expected to show.
        serverSql(QStringLiteral("update bank_rogz set iban_number = 'HU10 1234 5678 3008 3000 0000 0000' "
                                 "where bank_id = 30083"));
        // This one statement is what makes 30083 an account whose number and IBAN can no longer be
        // changed; 30081 has none from this setup.
        serverSql(QStringLiteral("insert into bank_document (id, guid, bank_account_id, document_number_external, "
                                 "document_date) values (30081, '{BA-1}', 30083, 1, '2020-01-02')"));
    }
    // Changes the parameter on the server alone, so it is called before login, as the Czech test
    // does; a test that doesn't call it works with the Hungarian form.
    void locality(const char *code)
    {
        serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'locality_version'")
                      .arg(QLatin1String(code)));
    }
    // Opens the register through the module openers, runs act on the window while it is open, then
    // closes it. The handler has to exist before Run, since a modal window holds up the code that
    // opened it. A failed ASSERT inside act leaves just act, so the window is still rejected and
    // the test can go on to its end.
    void openRegister(const std::function<void(TMasterRegisterForm *)> &act)
    {
        bool reached = false;
        OnModal<TMasterRegisterForm> accounts([&](TMasterRegisterForm *w) {
            reached = true;
            act(w);
            w->reject();
        });
        // The same kind of command a menu entry carries: one ShowModal call with the registered
        // window name as its argument.
        TMenuCommand command;
        command.calls.append(TMenuCall{QStringLiteral("ShowModal"),
                                       {QStringLiteral("Tbank_account_frm")},
                                       QString(),
                                       QStringLiteral("ShowModal(Tbank_account_frm)")});
        // The name in the command must have its opener registered before Run looks for it. Tests
        // that open the register twice come through here twice.
        RegisterBankAccounts();
        TModuleOpeners::Run(nullptr, command);
        // Without this check a window that never opened would skip all the expectations inside act
        // and the test would pass.
        EXPECT_TRUE(reached);
    }
    // Opens the dialog by the button on the account (0: New) and runs the action on it.
    void dialogOf(TMasterRegisterForm *w, int account, const std::function<void(TMasterEditDialog *)> &act)
    {
        // A missing row ends the helper here, before the click could open the dialog on some other
        // account.
        if (account > 0) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("BANK_ID"), account));
        }
        bool reached = false;
        // Set up before the click below, because the dialog is modal and act has to run while the
        // click is still being handled.
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            reached = true;
            act(d);
            // An act that saved successfully has already closed the dialog; one that was refused,
            // or only looked at fields, leaves it open and it is rejected here.
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(account > 0 ? w->b_mod_rec : w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(reached);
    }
    // Finds an edit of the dialog by its object name, such as e_acc_1 or e_iban_check. It uses
    // EXPECT because the ASSERT macros can stand only in functions that return nothing.
    static QLineEdit *part(TMasterEditDialog *d, const QString &name)
    {
        auto *e = d->findChild<QLineEdit *>(name);
        EXPECT_NE(e, nullptr) << name.toStdString();
        return e;
    }
    // Selects a combo box item by its data, not by its text or position. When no item has the
    // value, findData gives -1, the box is left without a selection and the last check fails.
    // Setting the index from code doesn't emit activated, so a test that depends on that signal
    // has to emit it itself.
    static void choose(TMasterEditDialog *d, const char *field, const QVariant &value)
    {
        auto *box = qobject_cast<QComboBox *>(d->Field(QLatin1String(field)));
        ASSERT_NE(box, nullptr) << field;
        box->setCurrentIndex(box->findData(value));
        ASSERT_GE(box->currentIndex(), 0) << field;
    }
};

} // namespace

// Enters a new account by keyboard, saves it once and then compares three things: what the dialog
// showed, what the insert procedure was sent, and what the database holds afterwards.
TEST_F(BankAccountRegisterTest, ANewHungarianAccountGetsItsIbanAPrefixAndBecomesTheOnlyDefault)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    openRegister([&](TMasterRegisterForm *w) {
        // The deleted account is not listed, though its number still counts when a new one is
        // entered.
        EXPECT_FALSE(w->LocateBy(QStringLiteral("BANK_ID"), 30082));
        dialogOf(w, 0, [&](TMasterEditDialog *d) {
            // The dialog must be the active window, otherwise the hasFocus checks below can't
            // hold.
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            EXPECT_EQ(part(d, QStringLiteral("e_iban_country"))->text(), QStringLiteral("HU"));
            // The dialog fits a 1366x768 screen.
            EXPECT_LE(d->minimumSizeHint().height(), 740);
            EXPECT_LE(d->minimumSizeHint().width(), 1366);
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")))->setText(QStringLiteral("Új számla"));
            QLineEdit *first = part(d, QStringLiteral("e_acc_1"));
            first->setFocus();
            QTest::keyClicks(first, QStringLiteral("11773016"));
            // A full part hands the typing on.
            EXPECT_TRUE(part(d, QStringLiteral("e_acc_2"))->hasFocus());
            QTest::keyClicks(part(d, QStringLiteral("e_acc_2")), QStringLiteral("11111018"));
            // The third part is left empty on purpose. Tabbing out of it brings the IBAN, in which
            // the missing part counts as eight zeros: HU42 1177 3016 1111 1018 0000 0000, so the
            // second group is 3016.
            QLineEdit *third = part(d, QStringLiteral("e_acc_3"));
            third->setFocus();
            QTest::keyClick(third, Qt::Key_Tab);
            EXPECT_EQ(part(d, QStringLiteral("e_iban_check"))->text(), QStringLiteral("42"));
            EXPECT_EQ(part(d, QStringLiteral("e_iban_2"))->text(), QStringLiteral("3016"));
            choose(d, "dbl_deviza", 1);
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_prefix")))->setText(QStringLiteral("TBUJ"));
            qobject_cast<QCheckBox *>(d->Field(QStringLiteral("chk_default")))->setChecked(true);
            // TBUJ is not a prefix yet, so a question comes up before the account is saved. The
            // answer has to be queued beforehand, since the click doesn't return until the saving
            // is over.
            dialogs.answerNext(mrYes);
            // Drops the requests recorded so far, so that the insert counted below can come only
            // from the OK click.
            takeSent();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_FALSE(d->isVisible()) << dialogs.messages().join(u'|').toStdString();
        });
    });
    // The one message is the question about the new prefix; an error or a second question would
    // raise the count.
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    const QList<QJsonArray> insert = ProcedureCalls(takeSent(), QStringLiteral("INSERT_BANK_ROGZ"));
    ASSERT_EQ(insert.size(), 1);
    // The empty third part is left out of the stored number, while the IBAN next to it carries its
    // zeros.
    EXPECT_EQ(ProcedureParam(insert, "pbank_teljes_szam"), QStringLiteral("11773016-11111018"));
    EXPECT_EQ(ProcedureParam(insert, "piban_number"), QStringLiteral("HU42 1177 3016 1111 1018 0000 0000"));
    EXPECT_EQ(ProcedureParam(insert, "pdev_tip"), QStringLiteral("y"));
    EXPECT_EQ(serverValue(QStringLiteral("select prefix_group_id from prefix where prefix_value = 'TBUJ'")),
              QStringLiteral("18"));
    // Whichever account had the flag before must have lost it, and the next check shows that the
    // new one holds it.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from bank_rogz where alap_ert = 'y'")), QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select bank_teljes_szam from bank_rogz where alap_ert = 'y'")),
              QStringLiteral("11773016-11111018"));
}

// Tries the number of a deleted account twice, first with the other fields empty and then with
// them filled, and afterwards checks that an account with a statement keeps its number both in the
// dialog and on the server.
TEST_F(BankAccountRegisterTest, TheNumberOfADeletedAccountIsRefusedAndStatementsFixTheNumber)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    openRegister([&](TMasterRegisterForm *w) {
        dialogOf(w, 0, [&](TMasterEditDialog *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            // Together the two parts give 12345678-30082000, the number of the deleted account
            // 30082.
            part(d, QStringLiteral("e_acc_1"))->setText(QStringLiteral("12345678"));
            part(d, QStringLiteral("e_acc_2"))->setText(QStringLiteral("30082000"));
            // A new account's number is checked before its fields, the name included.
            dialogs.clear();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("már létezik")));
            EXPECT_TRUE(part(d, QStringLiteral("e_acc_1"))->hasFocus());
            // With the name and the currency filled in, the number is the one thing left to stop
            // the second attempt.
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")))->setText(QStringLiteral("Másik"));
            choose(d, "dbl_deviza", 1);
            dialogs.clear();
            takeSent();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_TRUE(d->isVisible());
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("már létezik")));
            // The refusal comes before the insert procedure is called, so nothing has to be undone
            // on the server.
            EXPECT_TRUE(ProcedureCalls(takeSent(), QStringLiteral("INSERT_BANK_ROGZ")).isEmpty());
        });
        dialogOf(w, 30083, [&](TMasterEditDialog *d) {
            EXPECT_FALSE(d->findChild<QWidget *>(QStringLiteral("pnl_account_number"))->isEnabled());
            EXPECT_FALSE(d->findChild<QWidget *>(QStringLiteral("pnl_iban"))->isEnabled());
            // The statement locks the number and the IBAN but not the currency.
            EXPECT_TRUE(d->Field(QStringLiteral("dbl_deviza"))->isEnabled());
            EXPECT_EQ(part(d, QStringLiteral("e_acc_2"))->text(), QStringLiteral("30083000"));
            EXPECT_EQ(part(d, QStringLiteral("e_iban_check"))->text(), QStringLiteral("10"));
        });
    });
    // The server keeps the number too.
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    using qiro::test::RpcTestClient;
    // Calls the update procedure directly, past the disabled fields of the dialog. The name and
    // the currency sent are those the account already has, so of the values given just the number
    // differs.
    const QJsonObject reply = admin.procedure(
        QStringLiteral("UPDATE_BANK_ROGZ"),
        QJsonArray{RpcTestClient::param(QStringLiteral("pid"), QStringLiteral("NUMBER"), 30083),
                   RpcTestClient::param(QStringLiteral("pdescription"), QStringLiteral("CHAR"),
                                        QStringLiteral("Kivonatos számla")),
                   RpcTestClient::param(QStringLiteral("pdeviza"), QStringLiteral("NUMBER"), 2),
                   RpcTestClient::param(QStringLiteral("pbank_teljes_szam"), QStringLiteral("CHAR"),
                                        QStringLiteral("99999999-99999999"))});
    EXPECT_FALSE(qiro::test::errorMessage(reply).isEmpty());
    // An error reply alone would not show that the row was left as it was, so the stored number is
    // read back.
    EXPECT_EQ(serverValue(QStringLiteral("select bank_teljes_szam from bank_rogz where bank_id = 30083")),
              QStringLiteral("12345678-30083000"));
}

// Two accounts resist deletion for different reasons, 30081 as the default and 30083 because a
// prefix refers to it, so the message is compared for each.
TEST_F(BankAccountRegisterTest, TheDefaultAccountKeepsItsFlagAndNamedAccountsAreNotDeleted)
{
    // Clears the flag everywhere first, so that 30081 is the only default whatever the database
    // started with.
    serverSql(QStringLiteral("update bank_rogz set alap_ert = null"));
    serverSql(QStringLiteral("update bank_rogz set alap_ert = 'y' where bank_id = 30081"));
    // def_bank_id ties the prefix TBP to 30083; this reference is what prevents the deletion
    // below.
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, in_out, description, prefix_group_id, "
                             "def_bank_id) values (30089, 'TBP', 1, 'Teszt', 18, 30083)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    openRegister([&](TMasterRegisterForm *w) {
        dialogOf(w, 30081, [&](TMasterEditDialog *d) {
            qobject_cast<QCheckBox *>(d->Field(QStringLiteral("chk_default")))->setChecked(false);
            dialogs.clear();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_TRUE(d->isVisible());
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Alapértelmezett bankszámla kötelező!"));
        });
        for (int account : {30081, 30083}) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("BANK_ID"), account));
            dialogs.clear();
            QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
            ASSERT_EQ(dialogs.messages().size(), 1) << account;
            // For the default account the text says that it can't be deleted; for the other it
            // names the prefix that uses it, so the user knows where to look.
            EXPECT_TRUE(dialogs.messages().first().contains(account == 30081 ? QStringLiteral("nem törölhető")
                                                                            : QStringLiteral(" TBP")))
                << dialogs.messages().first().toStdString();
        }
    });
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from bank_rogz where deleted is not null and bank_id in "
                                         "(30081, 30083)")),
              QStringLiteral("0"));
}

// Switches on the mode in which the accounting program keeps the accounts: New and Delete
// disappear, the button for the default takes their place, and the keys must respect the same
// limit as the buttons.
TEST_F(BankAccountRegisterTest, MakingADefaultLeavesExactlyOneWhileAccountingKeepsTheMasterData)
{
    // Set before login, so the session starts with the flag already on.
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'torzsek_konyvelesbol'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    openRegister([&](TMasterRegisterForm *w) {
        EXPECT_FALSE(w->b_new_rec->isVisibleTo(w));
        EXPECT_FALSE(w->b_del_rec->isVisibleTo(w));
        auto *makeDefault = w->findChild<TZButton *>(QStringLiteral("b_default"));
        ASSERT_NE(makeDefault, nullptr);
        EXPECT_TRUE(makeDefault->isVisibleTo(w));
        // Neither key creates or deletes what the accounting program keeps.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("BANK_ID"), 30083));
        w->tv->setFocus();
        {
            // Here the handler is a guard: if Insert did open a dialog, it would be rejected
            // instead of blocking the test, and answered() would report it. The braces end the
            // guard before the next key is sent.
            OnModal<TMasterEditDialog> created([](TMasterEditDialog *d) { d->reject(); }, 500);
            QTest::keyClick(w->tv, Qt::Key_Insert);
            EXPECT_FALSE(created.answered());
        }
        dialogs.clear();
        QTest::keyClick(w->tv, Qt::Key_Delete);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A törzsadatokat a könyvelő program kezeli!")});
        ASSERT_TRUE(w->LocateBy(QStringLiteral("BANK_ID"), 30083));
        // Makes 30083 the default without opening its dialog; the two queries at the end of the
        // test prove the change in the database.
        QTest::mouseClick(makeDefault, Qt::LeftButton);
        // A foreign-currency account's opening stock may be entered.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("BANK_ID"), 30083));
        EXPECT_TRUE(w->findChild<TZButton *>(QStringLiteral("b_opening"))->isEnabled());
        // 30081 is in currency 1, so the opening stock button has to follow the focused row and
        // become disabled.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("BANK_ID"), 30081));
        EXPECT_FALSE(w->findChild<TZButton *>(QStringLiteral("b_opening"))->isEnabled());
    });
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from bank_rogz where alap_ert = 'y'")), QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select bank_id from bank_rogz where alap_ert = 'y'")), QStringLiteral("30083"));
}

// Switches between two bank codes, one that allows the third part and one that doesn't, then
// checks when the non-FIFO tick is offered, with the parameter off and on.
TEST_F(BankAccountRegisterTest, TheCzechSpecialBankCodeEnablesTheThirdPartAndFillsTheIban)
{
    locality("CZ");
    serverSql(QStringLiteral("insert into bankcode (bank_id, bank_code, description) values (30081, '0800', 'Česká "
                             "spořitelna'), (30082, '0100', 'Komerční banka')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('BANKCODE', 1, 30081, 'Česká spořitelna'), ('BANKCODE', 1, 30082, 'Komerční banka')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    openRegister([&](TMasterRegisterForm *w) {
        dialogOf(w, 0, [&](TMasterEditDialog *d) {
            auto *code = d->findChild<QComboBox *>(QStringLiteral("dbl_bank_code"));
            ASSERT_NE(code, nullptr);
            QLineEdit *third = part(d, QStringLiteral("e_acc_3"));
            part(d, QStringLiteral("e_iban_country"))->setText(QStringLiteral("CZ"));
            part(d, QStringLiteral("e_acc_1"))->setText(QStringLiteral("2000145399"));
            EXPECT_FALSE(third->isEnabled());
            code->setCurrentIndex(code->findData(QStringLiteral("0800")));
            // setCurrentIndex doesn't emit activated, which Qt keeps for a choice made by the
            // user, so the signal is sent by hand to let the dialog react.
            emit code->activated(code->currentIndex());
            EXPECT_TRUE(third->isEnabled());
            EXPECT_EQ(part(d, QStringLiteral("e_iban_1"))->text(), QStringLiteral("0800"));
            // The IBAN is built on 08000000002000145399. Followed by 1235 for CZ and 00, it leaves
            // 19 when divided by 97, and 98 - 19 = 79.
            EXPECT_EQ(part(d, QStringLiteral("e_iban_check"))->text(), QStringLiteral("79"));
            // Text is put into the third part so that the change to 0100 has something to remove;
            // disabling the field alone would leave the 12 in the number.
            third->setText(QStringLiteral("12"));
            code->setCurrentIndex(code->findData(QStringLiteral("0100")));
            emit code->activated(code->currentIndex());
            EXPECT_FALSE(third->isEnabled());
            EXPECT_TRUE(third->text().isEmpty());
            // isHidden tells whether the tick itself was hidden, whatever the state of the dialog
            // around it.
            EXPECT_TRUE(d->Field(QStringLiteral("chk_fifo"))->isHidden());
        });
        // A euro account with FIFO rates off offers no non-FIFO tick either.
        dialogOf(w, 30083, [&](TMasterEditDialog *d) { EXPECT_TRUE(d->Field(QStringLiteral("chk_fifo"))->isHidden()); });
    });
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'fifo_rate'"));
    // A new login follows the changed parameter, so that the register opens in a session started
    // with FIFO rates on.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    openRegister([&](TMasterRegisterForm *w) {
        dialogOf(w, 30083, [&](TMasterEditDialog *d) { EXPECT_FALSE(d->Field(QStringLiteral("chk_fifo"))->isHidden()); });
        // The parameter alone is not enough: 30081 is in currency 1 and still gets no tick, while
        // 30083 in currency 2 does.
        dialogOf(w, 30081, [&](TMasterEditDialog *d) { EXPECT_TRUE(d->Field(QStringLiteral("chk_fifo"))->isHidden()); });
    });
}

TEST_F(BankAccountRegisterTest, TheCurrencyAndTheIbanCountryAreChosenFromTheirRegisters)
{
    // The id is looked up by the ISO code instead of being written into the test. If there is no
    // such country, toInt gives 0 and the check below stops the test.
    const int slovakia =
        serverValue(QStringLiteral("select country_code_id from country_code where iso_code = 'SK'")).toInt();
    ASSERT_GT(slovakia, 0);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    openRegister([&](TMasterRegisterForm *w) {
        dialogOf(w, 0, [&](TMasterEditDialog *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            QWidget *currency = d->Field(QStringLiteral("dbl_deviza"));
            currency->setFocus();
            bool chosen = false;
            {
                // The chooser is of the same class as the bank account register already open
                // underneath. The braces limit this handler to the currency, so the country
                // chooser below gets its own.
                OnModal<TMasterRegisterForm> chooser([&](TMasterRegisterForm *c) {
                    chosen = c->LocateBy(QStringLiteral("CURRENCY_ID"), 2);
                    QTest::mouseClick(c->b_ok, Qt::LeftButton);
                });
                QTest::keyClick(currency, Qt::Key_F2);
            }
            EXPECT_TRUE(chosen);
            EXPECT_EQ(d->Value(QStringLiteral("dbl_deviza")).toInt(), 2);
            {
                OnModal<TMasterRegisterForm> chooser([&](TMasterRegisterForm *c) {
                    EXPECT_TRUE(c->LocateBy(QStringLiteral("COUNTRY_CODE_ID"), slovakia));
                    QTest::mouseClick(c->b_ok, Qt::LeftButton);
                });
                QTest::mouseClick(d->findChild<QToolButton *>(QStringLiteral("b_iban_country")), Qt::LeftButton);
            }
            // The row was found by its id, but the field receives the ISO code, which is what an
            // IBAN begins with.
            EXPECT_EQ(part(d, QStringLiteral("e_iban_country"))->text(), QStringLiteral("SK"));
        });
    });
}

TEST_F(BankAccountRegisterTest, ThePrefixAndTheIbanCountryAreMarkedAndALeftPrefixIsCheckedAtOnce)
{
    serverSql(QStringLiteral("delete from system_params where code = 'cus_required_field_cus_country_code'"));
    // The earlier row of this code is deleted first, so that this one alone decides. Its value 2
    // is expected to give a recommended mark, not a required one.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, num_value, "
                             "str_value, description) values (930142, 100, 'cus_required_field_cus_country_code', "
                             "'N', NULL, 2, NULL, 'x')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    openRegister([&](TMasterRegisterForm *w) {
        dialogOf(w, 0, [&](TMasterEditDialog *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            auto *prefix = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_prefix")));
            const TZCustomRequiredField *prefixMark = GetRequiredField(prefix);
            ASSERT_NE(prefixMark, nullptr);
            EXPECT_TRUE(prefixMark->Required());
            const TZCustomRequiredField *nameMark = GetRequiredField(d->Field(QStringLiteral("e_description")));
            ASSERT_NE(nameMark, nullptr);
            EXPECT_TRUE(nameMark->Required());
            // The country of the IBAN is as recommended as the customers' country.
            const TZCustomRequiredField *countryMark = GetRequiredField(part(d, QStringLiteral("e_iban_country")));
            ASSERT_NE(countryMark, nullptr);
            EXPECT_FALSE(countryMark->Required());
            EXPECT_TRUE(countryMark->Recommended());
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")))->setText(QStringLiteral("Prefixes"));
            // Going to "Mégsem" asks nothing; leaving for another field checks the new prefix.
            prefix->setFocus();
            QTest::keyClicks(prefix, QStringLiteral("TBL"));
            dialogs.clear();
            d->btn_Cancel->setFocus();
            EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
            prefix->setFocus();
            // Puts the cursor after TBL without selecting it, so that the typed V is added and the
            // prefix becomes TBLV instead of replacing the text.
            prefix->end(false);
            QTest::keyClicks(prefix, QStringLiteral("V"));
            // Queued before the focus moves, because the question is asked while setFocus on the
            // next field is still running.
            dialogs.answerNext(mrYes);
            part(d, QStringLiteral("e_iban_check"))->setFocus();
            EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A(z) TBLV prefix nem létezik. Létrehozza?")});
            // The prefix is on the server as soon as the question is answered, though the account
            // itself is never saved: the dialog is rejected afterwards.
            EXPECT_EQ(serverValue(QStringLiteral("select prefix_group_id from prefix where prefix_value = 'TBLV'")),
                      QStringLiteral("18"));
        });
    });
    // Rejecting the dialog doesn't take back the new prefix, so it is deleted here, along with the
    // parameter row added at the start.
    serverSql(QStringLiteral("delete from prefix where prefix_value = 'TBLV'"));
    serverSql(QStringLiteral("delete from system_params where code = 'cus_required_field_cus_country_code'"));
}
