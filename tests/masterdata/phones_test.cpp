// Phone numbers: the Czech and Slovak normalising as a table, the phone-kind register's
// duplicate check, and a partner's numbers: the default kept, the default number not
// deleted while others exist, the number stored through the server and read back.

#include "registertestsupport.h"

#include "masterdata/contacts/phonenumbers.h"
#include "masterdata/contacts/phones.h"

#include "shell/phonecheck.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>

using namespace registertest;
using namespace qiro::masterdata;
using qiro::test::pressKey;
using qiro::test::typeText;

namespace {

// One row of the normalising table: the input, the scripted answer and the expected outcome. The
// loop in the test reads the fields by name, but the rows fill them by position, so a new field
// belongs at the end.
struct NormaliseCase
{
    const char *locality;
    const char *typed;
    bool answerForeign; // the answer to the foreign-prefix question
    bool valid;
    // Compared only when valid is true. In the refused rows it merely repeats the typed text, and
    // what the function leaves in the number there is not checked.
    const char *written;
    // Tells the two kinds of refusal apart: "12345" must fail without the question being put,
    // while "+36 30 555 1234" fails only because the question was answered with no.
    bool asked;
};

TEST(PhoneNumberNormalising, CzechAndSlovakNumbersAreWrittenInternationallyInGroups)
{
    // The rows trace the steps. "0602-123-456" loses its leading zero and dashes and gains +420,
    // "00421" becomes "+421", and an accepted foreign number is regrouped in threes, so the digits
    // 305551234 after +36 are written as "305 551 234".
    const NormaliseCase cases[] = {
        {"CZ", "602 123 456", false, true, "+420 602 123 456", false},
        {"SK", "00421 905 123 456", false, true, "+421 905 123 456", false},
        {"CZ", "0602-123-456", false, true, "+420 602 123 456", false},
        {"CZ", "+36 30 555 1234", true, true, "+36 305 551 234", true},
        {"CZ", "+36 30 555 1234", false, false, "+36 30 555 1234", true},
        {"CZ", "12345", true, false, "12345", false},
        // Fourteen characters keep every digit: the rest becomes a last group.
        {"CZ", "+420 602 123 4567", false, true, "+420 602 123 456 7", false},
    };
    for (const NormaliseCase &c : cases) {
        // The function rewrites its argument in place, so each row needs its own fresh string, and
        // a fresh flag beside it.
        QString number = QString::fromUtf8(c.typed);
        bool asked = false;
        // The callback stands in for the user. It records that the question was put and gives the
        // row's answer, so no window is needed here.
        const bool valid = NormalizeCzSkPhoneNumber(number, QLatin1String(c.locality), [&](const QString &, const QString &) {
            asked = true;
            return c.answerForeign;
        });
        EXPECT_EQ(valid, c.valid) << c.typed;
        EXPECT_EQ(asked, c.asked) << c.typed;
        if (valid) {
            EXPECT_EQ(number, QString::fromUtf8(c.written)) << c.typed;
        }
    }
}

TEST(PhoneNumberNormalising, AListIsCheckedItemByItemOnlyOnCzechAndSlovakInstallations)
{
    QString checked;
    QStringList refused;
    // The callback only appends, and the list is not emptied between calls, so it gathers the
    // refusals of every check in this test.
    const auto refuse = [&](const QString &item) { refused << item; };
    // With the HU locality nothing is normalised or refused, so even "abc" passes. The only change
    // to the text is the closing ";".
    EXPECT_TRUE(CheckPhoneNumberList(QStringLiteral("06 1 555;abc"), QStringLiteral("HU"), checked, {}, refuse));
    EXPECT_EQ(checked, QStringLiteral("06 1 555;abc;"));
    // One bad item makes the result false, yet the whole list is still worked through: the good
    // number is normalised and "abc" stays in its place as typed.
    EXPECT_FALSE(CheckPhoneNumberList(QStringLiteral("602123456;abc"), QStringLiteral("CZ"), checked, {}, refuse));
    EXPECT_EQ(checked, QStringLiteral("+420 602 123 456;abc;"));
    // Since the list was not cleared, this also proves that the earlier HU call reported nothing.
    EXPECT_EQ(refused, QStringList{"abc"});
    // A list as the card keeps it, each number ended by ";", comes back the same way,
    // however often it is checked.
    const struct
    {
        const char *locality, *typed, *checked;
    } ended[] = {{"HU", "06 1 555;", "06 1 555;"},
                 {"HU", "06 1 555;06 30 123 4567;", "06 1 555;06 30 123 4567;"},
                 {"CZ", "602123456;", "+420 602 123 456;"},
                 {"CZ", "+420 602 123 456;", "+420 602 123 456;"}};
    for (const auto &c : ended) {
        EXPECT_TRUE(CheckPhoneNumberList(QString::fromUtf8(c.typed), QString::fromLatin1(c.locality), checked, {},
                                         refuse))
            << c.typed;
        // A closing ";" must not count as the start of another, empty item. If it did, "06 1 555;"
        // would come back with a second ";" and grow at every check.
        EXPECT_EQ(checked, QString::fromUtf8(c.checked)) << c.typed;
    }
}

class PhonesTest : public RegisterTest
{
};

TEST_F(PhonesTest, APhoneKindNameTakenInTheLanguageIsRefusedAndANewOneIsStored)
{
    // The phone kinds' menu item stands under the partner groups' ("cus_params_view" or
    // "cus_params"), and the server writes a kind for a holder of "cus_params" alone.
    serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (2, 'CUS_PARAMS')"));
    // The guard is set up right after the insert, so the right is taken back even when the
    // ASSERT_TRUE further down leaves the test early.
    const auto revoke = qScopeGuard(
        [this] { serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code = 'CUS_PARAMS'")); });
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QStringList refusals;
    QString currentAfter;
    // The handler must exist before ChoosePhoneType is called, because that call returns only once
    // the window is closed, which the handler does itself with reject().
    OnModal<Tcus_phone_type_frm> user([&](Tcus_phone_type_frm *w) {
        OnModal<Tcus_phone_type_insupd_frm> dialog([&](Tcus_phone_type_insupd_frm *d) {
            typeInto(d, "ebx_Description", QStringLiteral("mobil"));
            // The refused name leaves the dialog open, which is why the next name can be typed
            // into the same dialog and confirmed again.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = dialogs.messages();
            typeInto(d, "ebx_Description", QStringLiteral("Műholdas"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        // Read before the register closes. It shows that the list moved to the new kind by itself,
        // as nothing here selects the row.
        currentAfter = current(w, QStringLiteral("DESCRIPTION"));
        w->reject();
    });
    ChoosePhoneType(0, true, true);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(refusals, QStringList{"Duplicated description!"});
    EXPECT_EQ(currentAfter, QStringLiteral("Műholdas"));
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from params_name where table_id = 'CUS_PHONE_TYPE' and "
                                          "description = 'Műholdas'")),
              QStringList{"1"});
}

TEST_F(PhonesTest, APartnersMobileNumbersKeepOneDefaultWhichStaysWhileOthersExist)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList listed, refusals;
    QString kindShown;
    // Both flags start with the opposite of the expected value, so the test cannot pass on them if
    // the handler stops before setting them.
    bool deleteOnDefault = true, deleteOnOther = false;
    int chosenId = 0;
    OnModal<Tcus_phone_frm> user([&](Tcus_phone_frm *w) {
        kindShown = w->cb_type->currentText();
        listed = columnTexts(w, QStringLiteral("PHONE"));
        // An ASSERT inside a lambda leaves only that lambda. The test body goes on after the call,
        // and its expectations are still evaluated.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("PHONE"), QStringLiteral("+36 30 555 4321")));
        deleteOnDefault = w->b_del_rec->isEnabled();
        pressKey(w->tv, Qt::Key_Delete); // nothing happens on the default number
        ASSERT_TRUE(w->LocateBy(QStringLiteral("PHONE"), QStringLiteral("+36 20 555 9876")));
        deleteOnOther = w->b_del_rec->isEnabled();
        // The default box of the default number cannot be cleared.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("PHONE"), QStringLiteral("+36 30 555 4321")));
        OnModal<Tcus_phone_insupd_frm> modify([&](Tcus_phone_insupd_frm *d) {
            // click() toggles the box. The default number opens with it ticked, so this clears it,
            // and OK is then refused with the dialog still open; hence the reject() below.
            d->findChild<QCheckBox *>(QStringLiteral("chk_default"))->click();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = dialogs.messages();
            d->reject();
        });
        pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(modify.answered());
        // A new number made the default takes the flag from the former one.
        OnModal<Tcus_phone_insupd_frm> add([&](Tcus_phone_insupd_frm *d) {
            EXPECT_FALSE(d->Field(QStringLiteral("cb_type"))->isEnabled());
            typeInto(d, "e_phone", QStringLiteral("+36 70 123 4567"));
            d->findChild<QCheckBox *>(QStringLiteral("chk_default"))->click();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(add.answered());
        // OK takes the current row, which is the number just added. Its id is what
        // EditPartnerPhones returns, as the comparison with cus_phone_id below confirms.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    chosenId = EditPartnerPhones(0, kovacsJanosId().toInt(), 5, true, true, true);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(kindShown, QStringLiteral("Mobil"));
    // The register does not put the default first: "+36 30 555 4321" is the default here and
    // stands second. The text form in the next test does begin with the default.
    EXPECT_EQ(listed, (QStringList{"+36 20 555 9876", "+36 30 555 4321"}));
    EXPECT_FALSE(deleteOnDefault);
    EXPECT_TRUE(deleteOnOther);
    EXPECT_EQ(refusals, QStringList{"Az alapértelmezett szám jelzése nem vehető le!"});
    // A single value is expected, so this checks two things at once: the new number carries the
    // flag and the former default has lost it.
    EXPECT_EQ(
        serverValues(QStringLiteral("select phone from cus_phone where cus_id = %1 and cus_phone_type_id = 3 "
                                    "and default_rec is not null")
                         .arg(kovacsJanosId())),
        QStringList{"+36 70 123 4567"});
    EXPECT_EQ(QString::number(chosenId),
              serverValue(QStringLiteral("select cus_phone_id from cus_phone where phone = '+36 70 123 4567'")));
    // The Delete key pressed on the default number must have had no effect on the server either;
    // the disabled button alone would not prove that.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from cus_phone where deleted is not null")), QStringList{"0"});
}

TEST_F(PhonesTest, NumbersStoredAsTextAreReadBackDefaultFirst)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const int kovacs = kovacsJanosId().toInt();
    // The second number in the text is one the partner already has and is the default, so it must
    // come back first although it was given last.
    ASSERT_TRUE(InsertCusPhoneText(QStringLiteral("+36 1 222 3333; +36 1 555 1234"), kovacs, 3, true));
    QString text;
    GetCusPhoneText(kovacs, true, 3, text);
    // The number the partner had already is not stored twice.
    EXPECT_EQ(text, QStringLiteral("+36 1 555 1234; +36 1 222 3333"));
    GetCusPhoneText(11, false, 5, text);
    EXPECT_EQ(text, QStringLiteral("+36 70 555 1100"));
}

TEST_F(PhonesTest, TheFormatButtonGivesTheStandardFormOrAsksForTheParts)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList formatted;
    bool askedForParts = false;
    OnModal<Tcus_phone_frm> user([&](Tcus_phone_frm *w) {
        OnModal<Tcus_phone_insupd_frm> add([&](Tcus_phone_insupd_frm *d) {
            // The format action is a child of the line edit, so it is looked up there and checked
            // for null before it is triggered.
            auto *number = d->findChild<QLineEdit *>(QStringLiteral("e_phone"));
            auto *format = number->findChild<QAction *>(QStringLiteral("btn_format"));
            ASSERT_NE(format, nullptr);
            typeInto(d, "e_phone", QStringLiteral("+36 30 123-4567"));
            // No handler for the parts window exists yet. With country and area given, "+36 30
            // 123-4567" must become "+36 (30) 123 4567" without any question.
            format->trigger();
            formatted << number->text();
            // A number without its country opens the parts window: the extension follows the number.
            OnModal<Tfrm_PhoneCheck> parts([&](Tfrm_PhoneCheck *p) {
                askedForParts = true;
                // Only the extension is typed. The other parts come from the number: the leading
                // 06 turns into +36, 1 is the area, and 12 is put at the end, giving "+36 (1) 234
                // 5678 12".
                typeText(p->ebxMellek, QStringLiteral("12"));
                QTest::mouseClick(p->btnOK, Qt::LeftButton);
            });
            typeInto(d, "e_phone", QStringLiteral("06 1 234 5678"));
            format->trigger();
            formatted << number->text();
            d->reject();
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(add.answered());
        w->reject();
    });
    EditPartnerPhones(0, 1, 5, true, true, true);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(askedForParts);
    EXPECT_EQ(formatted, (QStringList{"+36 (30) 123 4567", "+36 (1) 234 5678 12"}));
}

} // namespace
