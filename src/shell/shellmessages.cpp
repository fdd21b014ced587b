/*
 * Gives the shell two kinds of output: message boxes and "please wait" windows. Except for errors,
 * the boxes go through the global data object while it exists and through AppMessageDlg otherwise.
 * The wait windows are handed to the caller as unique pointers, so they stay up just as long as
 * the caller keeps the result.
 */
#include "shell/shellmessages_p.h"

#include "controls/zcaptionctrls.h"
#include "shell/logindialog.h"

#include <QApplication>

#include "controls/zmessagedlg.h"
#include "framework/ui/globaldata.h"

namespace qiro::detail {

void ShowShellMessage(const QString &text)
{
    if (TZGlobalData *global = TZGlobalData::Instance())
        global->ShowMessage(text);
    else
        AppMessageDlg(text, mtCustom, mbOK);
}

void ShowShellError(const QString &text, const QString &caption)
{
    AppMessageDlg(text, mtError, mbOK, mbOK, caption);
}

// Only an explicit Yes counts as agreement; every other result is false.
bool AskShellQuestion(const QString &text)
{
    if (TZGlobalData *global = TZGlobalData::Instance())
        return global->MessageDlg(text, mtCustom, mbYes | mbNo, 0, mbYes) == mrYes;
    return AppMessageDlg(text, mtCustom, mbYes | mbNo, mbYes) == mrYes;
}

bool AskShellOkCancel(const QString &text)
{
    if (TZGlobalData *global = TZGlobalData::Instance())
        return global->MessageDlg(text, mtCustom, mbOK | mbCancel, 0, mbOK) == mrOk;
    return AppMessageDlg(text, mtCustom, mbOK | mbCancel, mbOK) == mrOk;
}

// The test is the reverse of the other questions: whatever is not Cancel counts as agreement.
bool AskShellYesCancel(const QString &text)
{
    if (TZGlobalData *global = TZGlobalData::Instance())
        return global->MessageDlg(text, mtCustom, mbYes | mbCancel, 0, mbYes) != mrCancel;
    return AppMessageDlg(text, mtCustom, mbYes | mbCancel, mbYes) != mrCancel;
}

void ShowShellTimedMessage(const QString &text, int timeoutMs)
{
    if (TZGlobalData *global = TZGlobalData::Instance())
        global->ShowMessage(text, QString(), timeoutMs);
    else
        AppMessageDlg(text, mtCustom, mbOK);
}

} // namespace qiro::detail

std::unique_ptr<Tfrm_Connecting> qiro::detail::ShowWaitWindowOver(QWidget *owner, const QString &text)
{
    // Without a QApplication, as in a process with a plain core application, no widget may be
    // made; the caller then gets null and must work without the window.
    if (!owner || !owner->isVisible() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto window = std::make_unique<Tfrm_Connecting>(owner);
    // A tool-tip kind of window is never activated, on any platform.
    window->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    // Flags and attribute are set before show(), since changing the window flags of a shown widget
    // hides it again.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setWindowTitle(text);
    window->Label2->setText(text);
    window->show();
    // Paints the window before the blocking call starts. Keys and clicks are left in the queue,
    // not lost, so they cannot start another action in the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return window;
}

std::unique_ptr<Tfrm_Connecting> qiro::detail::ShowWaitWindow(const QString &text)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto window = std::make_unique<Tfrm_Connecting>();
    window->Label2->setText(text);
    window->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return window;
}
