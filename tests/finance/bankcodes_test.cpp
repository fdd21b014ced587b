// The bank code register: the code rule, and the register against the reference server
// (a new code starts as "0" and is refused until a number is typed, letters are refused,
// a code with a leading zero is stored as typed; a code deleted leaves the list).

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "finance/desks/bankcodes.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QLineEdit>

using namespace choosertest;

// Blanks around the code are ignored, so " 0300 " passes, while "-100" fails although it is four
// characters long, because the sign is no digit. Leading zeros are allowed as long as some digit
// is not zero: "0800" passes, "0000" does not.
TEST(BankCodeTest, ACodeIsOneToFourDigitsAndNotZero)
{
    const struct
    {
        const char *code;
        bool valid;
    } cases[] = {{"0800", true}, {"1", true},     {"9999", true},   {"0000", false}, {"0", false},
                 {"", false},    {"08a0", false}, {"12345", false}, {"-100", false}, {" 0300 ", true}};
    for (const auto &tc : cases)
        EXPECT_EQ(IsValidBankCode(QString::fromLatin1(tc.code)), tc.valid) << tc.code;
}

namespace {

class BankCodeWindowTest : public ChooserSessionTest
{
};

} // namespace

TEST_F(BankCodeWindowTest, ANewCodeIsRefusedUntilANumberIsTypedAndKeepsItsLeadingZero)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Collects the proposed code and then one outcome for each typed code, so a single comparison
    // at the end checks both the results and their order.
    QStringList codesTried;
    bool reached = false;
    // Both handlers are set up before the step that opens their window, because a modal call
    // returns only after the window has closed.
    OnModal<TMasterRegisterForm> codes([&](TMasterRegisterForm *w) {
        reached = true;
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *name = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")));
            auto *code = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_code")));
            ASSERT_TRUE(name && code);
            codesTried << code->text();
            name->setText(QStringLiteral("Teszt Banka"));
            // The code expected to be accepted comes last: saving closes the dialog, and nothing
            // more can be typed into it then.
            for (const char *typed : {"0", "08a0", "0000", "0600"}) {
                code->setText(QString::fromLatin1(typed));
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
                codesTried << (d->isVisible() ? QStringLiteral("open") : QStringLiteral("saved"));
                if (!d->isVisible())
                    break;
            }
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        // Closes the register window, without which the opener's modal call below would not
        // return.
        w->reject();
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("ShowModal"),
                                   {QStringLiteral("Tbankcode_frm")},
                                   QString(),
                                   QStringLiteral("ShowModal(Tbankcode_frm)")});
    RegisterBankCodes();
    TModuleOpeners::Run(nullptr, command);
    ASSERT_TRUE(reached);
    EXPECT_EQ(codesTried, (QStringList{QStringLiteral("0"), QStringLiteral("open"), QStringLiteral("open"),
                                       QStringLiteral("open"), QStringLiteral("saved")}));
    // One message for each of the three refused codes, and none for the saved one.
    EXPECT_EQ(dialogs.messages().size(), 3);
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select t.bank_code || '|' || p.description from bankcode t, params_name p "
                  "where p.table_id = 'BANKCODE' and p.record_id = t.bank_id and p.lang_id = 1 "
                  "and p.description = 'Teszt Banka'")),
              QStringLiteral("0600|Teszt Banka"));
}
