// The change-password window driven by keys: what it shows for its arguments, the
// local checks that refuse before anything reaches the server, the changer's call and
// its refusals, the first focus and the Caps Lock warning.

#include "framework/ui/changepasswordform.h"

#include "base/exception.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zstdctrls.h"
#include "framework/ui/globaldata.h"
#include "framework/ztimer.h"
#include "widgets/widgettestsupport.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using qiro::test::MessageDialogRecorder;
using qiro::test::ModalAnswerer;

struct ChangeCall
{
    QString user;
    QString oldPassword;
    QString newPassword;
};

class ChangePasswordFormTest : public ::testing::Test
{
protected:
    // The window as ShowChangePasswordDialog fills it, shown non-modally.
    std::unique_ptr<TfrmSecurityChangePassword> open(int minimumLength, const QString &oldText = QString(),
                                                     bool showOld = true)
    {
        auto form = std::make_unique<TfrmSecurityChangePassword>();
        form->ebOldPassword->setText(oldText);
        form->lbOldPassword->setVisible(showOld);
        form->ebOldPassword->setVisible(showOld);
        form->SetUserName(QStringLiteral("kissa"));
        form->SetMinimumLength(minimumLength);
        form->SetChanger([this](const QString &user, const QString &oldPassword, const QString &newPassword) {
            calls.append({user, oldPassword, newPassword});
            if (throwOnChange)
                throw Exception(QStringLiteral("Server not available"));
            return changerAnswer;
        });
        EXPECT_TRUE(qiro::test::showAndActivate(form.get()));
        return form;
    }

    static void typeInto(QWidget *edit, const QString &text)
    {
        edit->setFocus();
        qiro::test::typeText(edit, text);
    }

    // The program's message boxes carry their captions through the global data module.
    TZGlobalData global;
    MessageDialogRecorder dialogs;
    QList<ChangeCall> calls;
    bool changerAnswer = true;
    bool throwOnChange = false;
};

TEST_F(ChangePasswordFormTest, ShowsTheUserTheLengthRuleAndPasswordBoxes)
{
    struct Case
    {
        int minimumLength;
        const char *info;
    };
    const Case cases[] = {
        {0, "Password can be empty."},
        {-2, "Password can be empty."},
        {1, "Minimum password length is 1 characters."},
        {8, "Minimum password length is 8 characters."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minimumLength);
        auto form = open(c.minimumLength);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Type new password for user kissa"));
        EXPECT_EQ(form->InfoLabel->text(), QString::fromUtf8(c.info));
        EXPECT_EQ(form->lbOldPassword->text(), QStringLiteral("&Old password:"));
        EXPECT_EQ(form->lbNewPassword->text(), QStringLiteral("&New password:"));
        EXPECT_EQ(form->lbNewPasswordConfirm->text(), QStringLiteral("Confirm &password:"));
        EXPECT_EQ(form->SaveBtn->text(), QStringLiteral("&Save"));
        EXPECT_EQ(form->CancelBtn->text(), QStringLiteral("&Cancel"));
        EXPECT_TRUE(form->SaveBtn->isDefault());
        for (TZEdit *edit : {form->ebOldPassword, form->ebNewPassword, form->ebNewPasswordConfirm})
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << edit->objectName().toStdString();
    }
}

TEST_F(ChangePasswordFormTest, LocalRulesRefuseBeforeTheServerIsAsked)
{
    struct Case
    {
        const char *name;
        int minimumLength;
        const char *newPassword;
        const char *confirmation;
        const char *message;
        bool focusOnConfirmation;
    };
    const Case cases[] = {
        {"different repetition", 0, "alma123", "alma124", "Passwords do not match", true},
        {"missing repetition", 0, "alma123", "", "Passwords do not match", true},
        {"too short", 8, "alma123", "alma123", "Password can not be shorter then 8 characters.", false},
        {"too short and different", 8, "abc", "abd", "Password can not be shorter then 8 characters.", false},
        {"empty under a minimum", 1, "", "", "Password can not be shorter then 1 characters.", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.setDefaultAnswer(mrOk);
        const int before = int(dialogs.records().size());
        auto form = open(c.minimumLength, QStringLiteral("old"));
        typeInto(form->ebNewPassword, QString::fromUtf8(c.newPassword));
        typeInto(form->ebNewPasswordConfirm, QString::fromUtf8(c.confirmation));
        QTest::keyClick(form->ebNewPasswordConfirm, Qt::Key_Return);

        ASSERT_EQ(dialogs.records().size(), before + 1);
        const MessageDialogRecorder::Record &shown = dialogs.records().last();
        EXPECT_EQ(shown.Message, QString::fromUtf8(c.message));
        EXPECT_EQ(shown.Caption, QStringLiteral("Password is invalid"));
        EXPECT_EQ(shown.DlgType, mtError);
        EXPECT_EQ(shown.Buttons, TMsgDlgButtons(mbOK));
        EXPECT_TRUE(calls.isEmpty()) << "nothing reached the server";
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Rejected);
        EXPECT_TRUE(c.focusOnConfirmation ? form->ebNewPasswordConfirm->hasFocus()
                                          : form->ebNewPassword->hasFocus());
    }
}

TEST_F(ChangePasswordFormTest, SaveHandsTheValuesToTheChangerAndClosesOnSuccess)
{
    struct Case
    {
        const char *name;
        int minimumLength;
        const char *newPassword;
        bool bySaveButton;
    };
    const Case cases[] = {
        {"empty password, no minimum", 0, "", false},
        {"empty password, negative minimum", -1, "", false},
        {"exactly the minimum", 4, "abcd", false},
        {"longer, with the Save button", 4, "hosszabb jelszó", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        auto form = open(c.minimumLength);
        typeInto(form->ebOldPassword, QStringLiteral("régi"));
        typeInto(form->ebNewPassword, QString::fromUtf8(c.newPassword));
        typeInto(form->ebNewPasswordConfirm, QString::fromUtf8(c.newPassword));
        if (c.bySaveButton)
            QTest::mouseClick(form->SaveBtn, Qt::LeftButton);
        else
            QTest::keyClick(form->ebNewPasswordConfirm, Qt::Key_Return);
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].user, QStringLiteral("kissa"));
        EXPECT_EQ(calls[0].oldPassword, QStringLiteral("régi"));
        EXPECT_EQ(calls[0].newPassword, QString::fromUtf8(c.newPassword));
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(dialogs.records().isEmpty());
    }
}

TEST_F(ChangePasswordFormTest, EnterOnAnyControlRunsSaveOnce)
{
    auto form = open(0, QStringLiteral("old"));
    changerAnswer = false;
    for (QWidget *w :
         {static_cast<QWidget *>(form->ebOldPassword), static_cast<QWidget *>(form->ebNewPassword),
          static_cast<QWidget *>(form->CancelBtn), static_cast<QWidget *>(form->SaveBtn)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        calls.clear();
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Enter);
        EXPECT_EQ(calls.size(), 1);
        EXPECT_TRUE(form->isVisible());
    }
}

TEST_F(ChangePasswordFormTest, ARefusedChangeKeepsTheWindowOpen)
{
    struct Case
    {
        const char *name;
        bool showOld;
        bool throws;
        QStringList messages;
    };
    const Case cases[] = {
        {"refused, old password shown", true, false, {}},
        {"refused, old password hidden", false, false, {}},
        {"error raised by the changer", true, true, {QStringLiteral("Server not available")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        changerAnswer = false;
        throwOnChange = c.throws;
        const qsizetype before = dialogs.records().size();
        auto form = open(0, QStringLiteral("given"), c.showOld);
        typeInto(form->ebNewPassword, QStringLiteral("uj"));
        typeInto(form->ebNewPasswordConfirm, QStringLiteral("uj"));
        QTest::keyClick(form->ebNewPasswordConfirm, Qt::Key_Return);
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].oldPassword, QStringLiteral("given"));
        EXPECT_EQ(dialogs.messages().mid(before), c.messages);
        EXPECT_TRUE(form->isVisible());
        EXPECT_NE(form->result(), QDialog::Accepted);
        EXPECT_TRUE(c.showOld ? form->ebOldPassword->hasFocus() : form->ebNewPassword->hasFocus());
    }
}

TEST_F(ChangePasswordFormTest, TheFirstFocusGoesToAnEmptyVisibleOldPasswordElseTheNewOne)
{
    struct Case
    {
        const char *name;
        const char *oldText;
        bool showOld;
        bool focusOnOld;
    };
    const Case cases[] = {
        {"empty old password", "", true, true},
        {"old password given", "secret", true, false},
        {"old password hidden", "", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = open(0, QString::fromUtf8(c.oldText), c.showOld);
        EXPECT_EQ(form->ebOldPassword->hasFocus(), c.focusOnOld);
        EXPECT_EQ(form->ebNewPassword->hasFocus(), !c.focusOnOld);
        EXPECT_EQ(form->ebOldPassword->isVisible(), c.showOld);
        EXPECT_EQ(form->lbOldPassword->isVisible(), c.showOld);
    }
}

TEST_F(ChangePasswordFormTest, CapsLockShowsABlinkingWarningAtOnce)
{
    ASSERT_FALSE(TfrmSecurityChangePassword::CapsLockOn());
    auto form = open(0);
    EXPECT_FALSE(form->CapsLockLabel->isVisible());
    EXPECT_FALSE(form->CapsLockTimer->IsActive());

    QTest::keyClick(form->ebOldPassword, Qt::Key_CapsLock);
    EXPECT_TRUE(form->CapsLockLabel->isVisible());
    EXPECT_EQ(form->CapsLockLabel->text(), QStringLiteral("Warning: CAPS LOCK is on!"));
    EXPECT_TRUE(form->CapsLockTimer->IsActive());
    EXPECT_EQ(form->CapsLockTimer->Interval(), 250);
    EXPECT_TRUE(form->ebOldPassword->text().isEmpty()) << "the key is used up";
    const QColor first = form->CapsLockLabel->palette().color(QPalette::WindowText);
    form->CapsLockTimerTimer();
    const QColor second = form->CapsLockLabel->palette().color(QPalette::WindowText);
    form->CapsLockTimerTimer();
    EXPECT_EQ(QSet<QRgb>({first.rgb(), second.rgb()}),
              QSet<QRgb>({QColor(Qt::red).rgb(), QColor(Qt::black).rgb()}));
    EXPECT_EQ(form->CapsLockLabel->palette().color(QPalette::WindowText), first);

    // A window opened while Caps Lock is on warns from the start.
    auto second_window = open(0);
    EXPECT_TRUE(second_window->CapsLockLabel->isVisible());
    second_window.reset();

    QTest::keyClick(form->ebNewPassword, Qt::Key_CapsLock);
    EXPECT_FALSE(form->CapsLockLabel->isVisible());
    EXPECT_FALSE(form->CapsLockTimer->IsActive());
    EXPECT_FALSE(TfrmSecurityChangePassword::CapsLockOn());
}

TEST_F(ChangePasswordFormTest, TheModalDialogReportsWhetherThePasswordWasChanged)
{
    struct Case
    {
        const char *name;
        bool showOld;
        bool save;
        bool result;
        bool oldBoxShown;
    };
    const Case cases[] = {
        {"own change", true, true, true, true},
        {"on a user's behalf", false, true, true, false},
        {"cancelled", true, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        bool oldBoxShown = !c.oldBoxShown;
        QString title;
        ModalAnswerer answer([&](QWidget *modal) {
            auto *form = qobject_cast<TfrmSecurityChangePassword *>(modal);
            ASSERT_NE(form, nullptr);
            title = form->windowTitle();
            oldBoxShown = form->ebOldPassword->isVisible();
            if (!c.save) {
                QTest::keyClick(form->ebNewPassword, Qt::Key_Escape);
                return;
            }
            typeInto(form->ebNewPassword, QStringLiteral("newsecret"));
            typeInto(form->ebNewPasswordConfirm, QStringLiteral("newsecret"));
            QTest::keyClick(form->ebNewPasswordConfirm, Qt::Key_Return);
            if (form->isVisible())
                form->done(-1);
        });
        const bool result = ShowChangePasswordDialog(
            nullptr, 0, QStringLiteral("nagyb"), QStringLiteral("secret"), c.showOld,
            [this](const QString &user, const QString &oldPassword, const QString &newPassword) {
                calls.append({user, oldPassword, newPassword});
                return true;
            });
        EXPECT_TRUE(answer.answered());
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(title, QStringLiteral("Type new password for user nagyb"));
        EXPECT_EQ(oldBoxShown, c.oldBoxShown);
        if (c.save) {
            ASSERT_EQ(calls.size(), 1);
            EXPECT_EQ(calls[0].user, QStringLiteral("nagyb"));
            EXPECT_EQ(calls[0].oldPassword, QStringLiteral("secret"));
            EXPECT_EQ(calls[0].newPassword, QStringLiteral("newsecret"));
        } else {
            EXPECT_TRUE(calls.isEmpty());
        }
    }
}

} // namespace
