/*
 * Answers message dialogs without a user through a hook and shows startup errors. The environment
 * variable decides whether the hook is installed and whether it gives one fixed result or each
 * dialog's default answer.
 */
#include "framework/ui/startupdialogs.h"

#include "base/logger.h"
#include "controls/zmessagedlg.h"

#include <cstdio>

namespace {

// The result the dialog's default button gives: the default when present, else
// OK, Yes or Retry (the standard choice), else the first button.
int defaultAnswer(const qiro::MessageDialogRecord &record)
{
    const TMsgDlgButtons buttons = record.Buttons;
    const TMsgDlgBtn wanted = record.Form ? record.Form->Params().DefaultButton : mbOK;
    // A wanted mbOK needs no test here, as the list below tries it first.
    if (wanted != mbOK && buttons.testFlag(wanted))
        return ModalResultOf(wanted);
    for (TMsgDlgBtn kind : {mbOK, mbYes, mbRetry})
        if (buttons.testFlag(kind))
            return ModalResultOf(kind);
    // Buttons are single bits, so this takes the lowest one present.
    for (int bit = 1; bit <= int(mbHelp); bit <<= 1)
        if (buttons.testFlag(TMsgDlgBtn(bit)))
            return ModalResultOf(TMsgDlgBtn(bit));
    return mrOk;
}

} // namespace

bool qiro::InstallAutoAnswerFromEnvironment()
{
    if (!qEnvironmentVariableIsSet(AutoAnswerVariable))
        return false;
    bool fixed = false;
    const int fixedResult = qEnvironmentVariableIntValue(AutoAnswerVariable, &fixed);
    // A value of "6" answers every dialog with 6; one that is not a number selects defaultAnswer.
    InstallAutoAnswer(fixed ? std::optional<int>(fixedResult) : std::nullopt);
    return true;
}

void qiro::InstallAutoAnswer(std::optional<int> fixedResult)
{
    SetMessageDialogHook([fixedResult](const MessageDialogRecord &record) -> std::optional<int> {
        const QString text = QStringLiteral("Dialog answered: [%1] %2").arg(record.Caption, record.Message);
        // The logger may be null, so the text also goes to stderr.
        if (Logger)
            Logger->SafeLogSource(qiro::LevelInfo, QStringLiteral("AutoAnswer"), text);
        const QByteArray bytes = (text + QLatin1Char('\n')).toLocal8Bit();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
        return fixedResult ? *fixedResult : defaultAnswer(record);
    });
}

void qiro::ShowStartupFailure(const QString &text)
{
    AppMessageDlg(text, mtError, mbAbort, mbAbort);
}
