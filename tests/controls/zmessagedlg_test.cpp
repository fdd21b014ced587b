/*
 * Tests the program's message dialogs: which buttons, captions and results they get, how texts are
 * looked up by id, and how messages raised by base code turn into dialogs. A recorder notes each
 * dialog and normally answers it, so the call under test returns at once; built with nullopt it
 * only records and the dialog really opens. A global settings object decides whether an own
 * caption and default button count, so most cases register a fake one for their duration. The last
 * two cases install the library's hooks, which are process-wide and are cleared again afterwards.
 */
#include "base/programerror.h"
#include "controls/controlhooks.h"
#include "controls/zmessagedlg.h"
#include "controlstestsupport.h"
#include "widgets/widgettestsupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

// Registers itself as the global settings object while it exists.
class FakeGlobalData : public qiro::GlobalDialogData
{
public:
    FakeGlobalData() { qiro::SetGlobalDataInstance(this); }
    // Registers null, not whatever was registered before, so two of these must not overlap: the
    // end of one would unregister the other.
    ~FakeGlobalData() override { qiro::SetGlobalDataInstance(nullptr); }
    QString MessageDlgScanPrefix() const override { return QStringLiteral("#"); }
    QString MessageDlgScanPostfix() const override { return QStringLiteral("#"); }
};

TMessageDlgParams dialog(const QString &message, TMsgDlgType type, TMsgDlgButtons buttons)
{
    TMessageDlgParams params;
    params.Message = message;
    params.DlgType = type;
    params.Buttons = buttons;
    return params;
}

// One set of buttons with the wished default and what the dialog should make of it. The captions
// stand in the order in which the buttons are shown.
struct ButtonsCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char *name;
    TMsgDlgButtons buttons;
    // Only a wish: if this button is not in the set, the dialog picks another. "YesNoStandard"
    // asks for OK and gets Yes.
    TMsgDlgBtn requestedDefault;
    QStringList captions;
    QString defaultButton;
    // Empty when no button of the set serves as cancel, as with Abort, Retry and Ignore.
    QString cancelButton;
};

class MessageDlgButtons : public ::testing::TestWithParam<ButtonsCase>
{
};

TEST_P(MessageDlgButtons, OrderDefaultAndCancel)
{
    const ButtonsCase &c = GetParam();
    // Without this object the requested default would be ignored, and the case that asks for No
    // would get Yes.
    FakeGlobalData global;
    qiro::test::MessageDialogRecorder recorder;
    AppMessageDlg(QStringLiteral("Question?"), mtConfirmation, c.buttons, c.requestedDefault);
    ASSERT_EQ(recorder.records().size(), 1);
    const auto &r = recorder.records().first();
    EXPECT_EQ(r.ButtonCaptions, c.captions);
    EXPECT_EQ(r.DefaultButton, c.defaultButton);
    EXPECT_EQ(r.CancelButton, c.cancelButton);
}

// The order of the flags does not matter: Cancel | OK still shows OK first, and YesToAll, though
// named first, comes last. Cancel is the cancel button where there is one, otherwise No.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageDlgButtons,
    ::testing::Values(ButtonsCase{"YesNoStandard", mbYes | mbNo, mbOK, {"&Yes", "&No"}, "Yes", "No"},
                      ButtonsCase{"OkCancel", mbCancel | mbOK, mbOK, {"&OK", "&Cancel"}, "OK", "Cancel"},
                      ButtonsCase{"YesNoCancelDefaultNo",
                                  mbYes | mbNo | mbCancel,
                                  mbNo,
                                  {"&Yes", "&No", "&Cancel"},
                                  "No",
                                  "Cancel"},
                      ButtonsCase{"AbortRetryIgnore",
                                  mbAbort | mbRetry | mbIgnore,
                                  mbOK,
                                  {"&Abort", "&Retry", "&Ignore"},
                                  "Retry",
                                  ""},
                      ButtonsCase{"AllKindsInKindOrder",
                                  mbYesToAll | mbNoToAll | mbAll | mbYes,
                                  mbOK,
                                  {"&Yes", "&All", "N&oToAll", "Y&esToAll"},
                                  "Yes",
                                  ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MessageDlg, CaptionsAndButtonsAreTranslated)
{
    FakeLanguageSource source;
    // The standard buttons and titles have negative ids. Nothing is stored for the information
    // title, so that dialog must fall back to its built-in text.
    source.Put(-100, QStringLiteral("&Igen"), QStringLiteral("&Yes"));
    source.Put(-101, QStringLiteral("&Nem"), QStringLiteral("&No"));
    source.Put(-114, QStringLiteral("Megerősítés"), QStringLiteral("Confirm"));
    source.SetActiveLanguage(0);
    FakeGlobalData global;
    qiro::test::MessageDialogRecorder recorder;
    AppMessageDlg(QStringLiteral("Törli?"), mtConfirmation, mbYes | mbNo);
    AppMessageDlg(QStringLiteral("Kész"), mtInformation, mbOK);
    AppMessageDlg(QStringLiteral("Hello"), mtCustom, mbOK, mbOK, QStringLiteral("Own caption"));
    ASSERT_EQ(recorder.records().size(), 3);
    EXPECT_EQ(recorder.records()[0].Caption, QStringLiteral("Megerősítés"));
    EXPECT_EQ(recorder.records()[0].ButtonCaptions,
              (QStringList{QStringLiteral("&Igen"), QStringLiteral("&Nem")}));
    EXPECT_EQ(recorder.records()[1].Caption, QStringLiteral("Information")) << "untranslated: the default";
    EXPECT_EQ(recorder.records()[2].Caption, QStringLiteral("Own caption"));
}

TEST(MessageDlg, EveryButtonIsAsWideAsTheWidestCaptionNeeds)
{
    // A caption longer than the least button width: its button sets the width of all.
    FakeLanguageSource source;
    // Only Yes gets a long text; No and Cancel keep their short ones and must still grow to its
    // width.
    source.Put(-100, QStringLiteral("&Igen, minden sort feldolgozok"), QStringLiteral("&Yes"));
    source.SetActiveLanguage(0);
    std::unique_ptr<TMessageForm> form(
        CreateMessageForm(dialog(QStringLiteral("?"), mtConfirmation, mbYes | mbNo | mbCancel)));
    // The form is never shown, so this is what lays out the buttons and gives them their real
    // widths.
    form->adjustSize();
    QPushButton *yes = form->Button(mbYes);
    QPushButton *no = form->Button(mbNo);
    QPushButton *cancel = form->Button(mbCancel);
    ASSERT_TRUE(yes && no && cancel);
    EXPECT_GE(yes->width(), yes->sizeHint().width());
    // Makes sure that the captions really need different widths; otherwise the equal widths below
    // would prove nothing.
    EXPECT_GT(yes->sizeHint().width(), no->sizeHint().width());
    EXPECT_EQ(no->width(), yes->width());
    EXPECT_EQ(cancel->width(), yes->width());
}

TEST(MessageDlg, WithoutTheGlobalObjectCaptionAndDefaultAreNotApplied)
{
    // The case has no meaning if an object is still registered, so it stops here.
    ASSERT_EQ(GlobalDataInstance(), nullptr);
    qiro::test::MessageDialogRecorder recorder(mrNo);
    EXPECT_EQ(AppMessageDlg(QStringLiteral("Sure?"), mtWarning, mbYes | mbNo, mbNo, QStringLiteral("Mine")),
              mrNo);
    ASSERT_EQ(recorder.records().size(), 1);
    // "Mine" and the wish for No are both passed over: the title comes from the dialog type and
    // the default is Yes.
    EXPECT_EQ(recorder.records()[0].Caption, QStringLiteral("Warning"));
    EXPECT_EQ(recorder.records()[0].DefaultButton, QStringLiteral("Yes"));
}

TEST(MessageDlg, ShownDialogIsAnsweredByItsButtons)
{
    FakeGlobalData global;
    qiro::test::MessageDialogRecorder recorder(std::nullopt); // record only, let it show
    // Has to be in place before the dialog opens, since AppMessageDlg does not return until it is
    // answered.
    auto *answer = qiro::test::clickInNextModal(QStringLiteral("No"));
    EXPECT_EQ(AppMessageDlg(QStringLiteral("Delete the row?"), mtConfirmation, mbYes | mbNo), mrNo);
    EXPECT_TRUE(answer->answered());
    EXPECT_EQ(answer->answeredTitle(), QStringLiteral("Confirm"));
    EXPECT_EQ(recorder.messages(), QStringList{QStringLiteral("Delete the row?")});
    delete answer;
}

TEST(MessageDlg, EscapeGivesTheCancelButtonsResult)
{
    const struct
    {
        TMsgDlgButtons buttons;
        // Yes and No give the result of No, and a lone OK answers Escape itself.
        int expected;
    } cases[] = {{mbYes | mbNo, mrNo}, {mbOK | mbCancel, mrCancel}, {mbOK, mrOk}};
    for (const auto &c : cases) {
        std::unique_ptr<TMessageForm> form(
            CreateMessageForm(dialog(QStringLiteral("?"), mtConfirmation, c.buttons)));
        // Made anew in each round and before exec, which blocks until the Escape sent from here
        // closes the form.
        auto *answer =
            new qiro::test::ModalAnswerer([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        EXPECT_EQ(form->exec(), c.expected);
        delete answer;
    }
}

TEST(MessageDlg, AutoCloseShowsNoButtonsAndClosesItself)
{
    FakeGlobalData global;
    qiro::test::MessageDialogRecorder recorder(std::nullopt);
    // Taking the hook out hands back the recorder's own one, which is put back at the end. In
    // between the recorder notes nothing, as the hook below stands in its place.
    qiro::MessageDialogHook inner = qiro::SetMessageDialogHook({});
    bool autoClosed = false;
    qiro::SetMessageDialogHook([&](const qiro::MessageDialogRecord &r) -> std::optional<int> {
        // The hook runs when the form is built but not yet shown, so it can check the form and
        // still change its timer.
        EXPECT_TRUE(r.Form->findChildren<QPushButton *>().isEmpty());
        EXPECT_EQ(r.Form->CloseTimer()->interval(), 3000);
        r.Form->OnAutoClose = [&](TMessageForm *) { autoClosed = true; };
        r.Form->CloseTimer()->setInterval(0); // the test does not wait three seconds
        // No value means no answer, so the dialog goes on to open and has to close itself.
        return std::nullopt;
    });
    TMessageDlgParams params = dialog(QStringLiteral("Saved."), mtCustom, mbOK);
    params.AutoCloseInterval = 3000;
    // OK was asked for but no button is made, so closing by time gives the cancel result.
    EXPECT_EQ(ShowMessageDialog(params), mrCancel);
    EXPECT_TRUE(autoClosed);
    qiro::SetMessageDialogHook(inner);
}

TEST(MessageDlg, ScannerAnswersComeFromTheGlobalObject)
{
    FakeGlobalData global;
    std::unique_ptr<TMessageForm> form(
        CreateMessageForm(dialog(QStringLiteral("?"), mtConfirmation, mbYes | mbNo)));
    EXPECT_EQ(form->ScanPrefix(), QStringLiteral("#"));
    EXPECT_EQ(form->ScanPostfix(), QStringLiteral("#"));
    EXPECT_FALSE(form->UseCaptionPrefix());
}

TEST(LangIDs, ValidationAndJoining)
{
    FakeLanguageSource source;
    source.Put(1, QStringLiteral("Első"), QStringLiteral("First"));
    source.Put(2, QStringLiteral("Második"), QStringLiteral("Second"));
    source.Put(3, QStringLiteral("Cím"), QStringLiteral("Title"));
    source.SetActiveLanguage(1);
    // Both ids have texts, so only the lack of the global object makes this false.
    EXPECT_FALSE(ValidateLangIDs({1, 2})) << "no global object";
    FakeGlobalData global;
    EXPECT_TRUE(ValidateLangIDs({1, 2}));
    // One unknown id is enough to fail the whole list.
    EXPECT_FALSE(ValidateLangIDs({1, 99}));
    // An id given as text is an error, not converted, even though id 2 exists.
    EXPECT_THROW(ValidateLangIDs({1, QStringLiteral("2")}), Exception);
    EXPECT_EQ(JoinLangTexts({1, 2}), QStringLiteral("First\r\nSecond"));
    // Joining is all or nothing: the text of id 1 is not returned alone.
    EXPECT_EQ(JoinLangTexts({1, 99}), QString());

    qiro::test::MessageDialogRecorder recorder;
    MessageDlgByIDs({1, 2}, 3, QStringLiteral("default"), QStringLiteral("Default caption"), {});
    // Id 3 has a title, but since the message falls back to its default, the caption does too.
    MessageDlgByIDs({1, 99}, 3, QStringLiteral("default"), QStringLiteral("Default caption"), {});
    ASSERT_EQ(recorder.records().size(), 2);
    // The texts are joined with "\r\n", but the dialog's message has plain "\n" line ends.
    EXPECT_EQ(recorder.records()[0].Message, QStringLiteral("First\nSecond"));
    EXPECT_EQ(recorder.records()[0].Caption, QStringLiteral("Title"));
    EXPECT_EQ(recorder.records()[1].Message, QStringLiteral("default")) << "not partly translated";
    EXPECT_EQ(recorder.records()[1].Caption, QStringLiteral("Default caption"));

    AppMessageDlgByID(2, mtInformation, mbOK, QStringLiteral("fallback"));
    EXPECT_EQ(recorder.records()[2].Message, QStringLiteral("Second"));
}

class InstalledHooksTest : public ::testing::Test
{
protected:
    void SetUp() override { InstallControlLibraryHooks(); }
    // The hooks outlive the test that installed them, so each is replaced by an empty one;
    // otherwise later tests would open dialogs where they expect plain base messages.
    void TearDown() override
    {
        qiro::setProgramErrorHandler({});
        qiro::SetMessageBoxHook({});
        qiro::SetLoggingErrorHook({});
    }
};

TEST_F(InstalledHooksTest, BaseMessagesBecomeProgramDialogs)
{
    qiro::test::MessageDialogRecorder recorder;
    ShowProgramError(QStringLiteral("Something broke"));
    qiro::ShowBaseMessage(qiro::MessageBoxKind::Plain, QStringLiteral("Note"));
    ASSERT_EQ(recorder.records().size(), 2);
    EXPECT_EQ(recorder.records()[0].DlgType, mtError);
    EXPECT_EQ(recorder.records()[0].Message, QStringLiteral("Something broke"));
    EXPECT_EQ(recorder.records()[1].DlgType, mtCustom);
    EXPECT_EQ(recorder.records()[1].Caption, QStringLiteral("Qiro"));
}

TEST_F(InstalledHooksTest, MessagesFromOtherThreadsWaitForTheGuiThread)
{
    qiro::test::MessageDialogRecorder recorder;
    QThread *worker = QThread::create([] { ShowProgramError(QStringLiteral("from a worker")); });
    worker->start();
    // The GUI thread handles no events while it waits here, so a worker that ends in time shows
    // that telling an error does not block on the GUI thread.
    ASSERT_TRUE(worker->wait(5000));
    EXPECT_TRUE(recorder.records().isEmpty()) << "no widget was touched on the worker";
    // The message was queued for this thread and becomes a dialog only when its events are
    // handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.messages(), QStringList{QStringLiteral("from a worker")});
    // Allowed only because the wait succeeded: destroying a QThread that still runs ends the
    // program.
    delete worker;
}

} // namespace
