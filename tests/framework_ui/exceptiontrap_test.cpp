#include "framework/ui/exceptiontrap.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "framework/ui/errorriportform.h"
#include "rpc/rpcsession.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace qiro;

namespace {

class BaseMessages
{
public:
    BaseMessages()
    {
        m_previous = SetMessageBoxHook([this](MessageBoxKind, const QString &text) { texts << text; });
    }
    ~BaseMessages() { SetMessageBoxHook(m_previous); }
    QStringList texts;

private:
    MessageBoxHook m_previous;
};

// The width of a one-button dialog with a short text: its button row sets it.
int shortDialogWidth(TMsgDlgType type)
{
    TMessageDlgParams params;
    params.Message = QStringLiteral("x");
    params.DlgType = type;
    params.Buttons = mbOK;
    std::unique_ptr<TMessageForm> form(CreateMessageForm(params));
    form->adjustSize();
    return form->width();
}

class TrapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        trap.SetActive(true);
        auto *layout = new QVBoxLayout(&window);
        plain = new QLineEdit(&window);
        plain->setObjectName(QStringLiteral("plain"));
        secret = new QLineEdit(&window);
        secret->setObjectName(QStringLiteral("secret"));
        secret->setEchoMode(QLineEdit::Password);
        layout->addWidget(plain);
        layout->addWidget(secret);
        window.setObjectName(QStringLiteral("TestWindow"));
        ASSERT_TRUE(test::showAndActivate(&window));
    }
    void TearDown() override
    {
        SetAutomaticErrorReports(false);
        SetInteractiveErrorReports(false);
    }
    QStringList keyNames() const
    {
        QStringList names;
        for (const TKeyData &k : trap.Keys())
            names << detail::KeyNameText(k.KeyData) + detail::ShiftStateText(k.ShiftState);
        return names;
    }

    TZExceptionTrap trap;
    QWidget window;
    QLineEdit *plain = nullptr;
    QLineEdit *secret = nullptr;
};

} // namespace

TEST(ExceptionTrapText, ShiftStateAndLogTail)
{
    struct Case
    {
        quint8 shift;
        QString text;
    };
    const Case cases[] = {{0, QString()},
                          {ssCtrl, QStringLiteral("[CTRL]")},
                          {ssShift | ssAlt, QStringLiteral("[ALT+SHIFT]")},
                          {ssShift | ssAlt | ssCtrl, QStringLiteral("[ALT+CTRL+SHIFT]")}};
    for (const Case &c : cases)
        EXPECT_EQ(detail::ShiftStateText(c.shift), c.text) << int(c.shift);

    const QString stamp = QStringLiteral("2024-03-01 14:05:09.123 main INFO: x: ");
    QStringList few{QStringLiteral("header"), stamp + QStringLiteral("1"), QStringLiteral("continued")};
    EXPECT_EQ(detail::LogTail(few), few);
    QStringList many{QStringLiteral("header")};
    for (int i = 0; i < 150; ++i) {
        many << stamp + QString::number(i);
        many << QStringLiteral("2024-03-01 14:05:09.123 main DEBUG: noise");
    }
    const QStringList tail = detail::LogTail(many);
    EXPECT_EQ(tail.first(), stamp + QStringLiteral("50"));
    EXPECT_EQ(tail.last(), many.last());
}

TEST_F(TrapTest, OnlyOneTrapMayExist)
{
    EXPECT_EQ(TZCustomExceptionTrap::Instance(), &trap);
    EXPECT_THROW(TZExceptionTrap second, Exception);
}

TEST_F(TrapTest, KeyRingLeavesPasswordFieldsOut)
{
    plain->setFocus();
    QTest::keyClicks(plain, QStringLiteral("ab"));
    QTest::keyClick(plain, Qt::Key_C, Qt::ControlModifier);
    secret->setFocus();
    QTest::keyClicks(secret, QStringLiteral("hunter2"));
    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_Z);
    EXPECT_EQ(keyNames(),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Control[CTRL]"),
                           QStringLiteral("C[CTRL]"), QStringLiteral("Z")}));
    EXPECT_EQ(secret->text(), QStringLiteral("hunter2")); // the field itself still gets its keys
}

TEST_F(TrapTest, FiftyFirstKeyDropsTheFirst)
{
    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_Q);
    for (int i = 0; i < TZExceptionTrap::MaxKeys; ++i)
        QTest::keyClick(plain, Qt::Key_W);
    ASSERT_EQ(trap.Keys().size(), TZExceptionTrap::MaxKeys);
    EXPECT_EQ(trap.Keys().first().KeyData, quint32(Qt::Key_W));
}

TEST_F(TrapTest, InactiveTrapShowsAShortText)
{
    trap.SetActive(false);
    BaseMessages messages;
    EConvertError error(QStringLiteral("bad number"));
    trap.HandleError(&window, &error, false, false, 0, QStringLiteral("while saving"));
    trap.HandleError(nullptr, nullptr, false, false, 0, QString());
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_EQ(messages.texts[0],
              QStringLiteral("Error EConvertError with message:\r\nbad number\r\n"
                             "Sender object is QWidget:TestWindow\r\nUser comment: while saving"));
    EXPECT_EQ(messages.texts[1],
              QStringLiteral("Trevix error riport was called, but there is nothing to report"));
}

TEST_F(TrapTest, HotKeyReportCollectsSectionsAndRefusesASecond)
{
    plain->setFocus();
    QTest::keyClicks(plain, QStringLiteral("x"));
    QString info, errorText;
    QStringList whileOpen;
    bool busyWhileOpen = false;
    int formsShown = 0;
    trap.OnBeforeShowForm = [&](QObject *) { ++formsShown; };
    // Closed at once, as a user who pressed the keys by mistake closes it: the press that
    // opened it must not open another one on its way on to the window.
    test::OnModal<TZRPCErrorRiportForm> answer([&](TZRPCErrorRiportForm *form) {
        info = form->memo_info->toPlainText();
        errorText = form->memo_error->toPlainText();
        busyWhileOpen = trap.Busy();
        BaseMessages messages;
        trap.HandleError(nullptr, nullptr, false, false, 0, QString());
        whileOpen = messages.texts;
        form->reject();
    });
    QTest::keyClick(plain, Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(formsShown, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(busyWhileOpen);
    EXPECT_FALSE(trap.Busy());
    EXPECT_EQ(whileOpen,
              QStringList{QStringLiteral("Trevix is already trying to send a previous error riport")});
    EXPECT_TRUE(info.contains(QStringLiteral("This is a user riport")));
    EXPECT_TRUE(info.contains(QStringLiteral("Active form: QWidget:TestWindow")));
    EXPECT_TRUE(info.contains(QStringLiteral("Active control: QLineEdit:plain")));
    EXPECT_TRUE(info.contains(QStringLiteral("Sender is nil")));
    EXPECT_TRUE(info.contains(QStringLiteral("Exception is nil")));
    EXPECT_TRUE(info.contains(QStringLiteral("Last keys pressed:\nX \nControl [CTRL]\n")));
    EXPECT_EQ(errorText, QStringLiteral("User riport - no system error message"));
    // The key was spent on the report: it went to no one else and counted once.
    EXPECT_EQ(keyNames().filter(QStringLiteral("F12")).size(), 1) << keyNames().join(u' ').toStdString();
}

TEST(ErrorDialogPlace, WithoutATrapAnErrorDialogIsAsWideAsAWarning)
{
    ASSERT_EQ(TZCustomExceptionTrap::Instance(), nullptr);
    EXPECT_EQ(shortDialogWidth(mtError), shortDialogWidth(mtWarning));
}

TEST_F(TrapTest, ErrorDialogsKeepAPlaceForTheReportWhileTheTrapCanReport)
{
    TMessageDlgParams params;
    params.Message = QStringLiteral("x");
    params.DlgType = mtError;
    params.Buttons = mbOK;
    std::unique_ptr<TMessageForm> form(CreateMessageForm(params));
    form->adjustSize();
    ASSERT_EQ(form->findChildren<QPushButton *>().size(), 1) << "no button is made for the place";
    EXPECT_GE(shortDialogWidth(mtError) - shortDialogWidth(mtWarning), form->Button(mbOK)->width());

    int errorWhileBusy = 0, warningWhileBusy = 0;
    test::OnModal<TZRPCErrorRiportForm> answer([&](TZRPCErrorRiportForm *report) {
        errorWhileBusy = shortDialogWidth(mtError);
        warningWhileBusy = shortDialogWidth(mtWarning);
        report->reject();
    });
    trap.HandleError(nullptr, nullptr, false, true, 0, QString());
    ASSERT_TRUE(answer.answered());
    EXPECT_GT(warningWhileBusy, 0);
    EXPECT_EQ(errorWhileBusy, warningWhileBusy) << "a busy trap reports nothing more";
}

TEST_F(TrapTest, ExceptionFromAnEventHandlerIsReported)
{
    QString info;
    test::OnModal<TZRPCErrorRiportForm> answer([&](TZRPCErrorRiportForm *form) {
        info = form->memo_info->toPlainText();
        form->reject();
    });
    EConvertError error(QStringLiteral("'x' is not a valid number"));
    trap.TrapException(plain, error);
    ASSERT_TRUE(answer.answered());
    EXPECT_TRUE(info.contains(QStringLiteral("This is an error riport")));
    EXPECT_TRUE(info.contains(QStringLiteral("Sender: TestWindow.plain (class: QLineEdit)")));
    EXPECT_TRUE(
        info.contains(QStringLiteral("Error EConvertError with message \"'x' is not a valid number\"")));
}

TEST(LastChanceHandler, WithoutATrapTheProcessEndsWithCodeOne)
{
    EXPECT_EXIT(
        {
            InstallLastChanceHandler();
            std::set_terminate(std::get_terminate()); // keeps ours
            try {
                throw EConvertError(QStringLiteral("nothing caught this"));
            } catch (...) {
                std::terminate();
            }
        },
        ::testing::ExitedWithCode(1), "Unhandled exception: EConvertError: nothing caught this");
}
