#include "controls/controlhooks.h"

#include "base/langtext.h"
#include "base/logger.h"
#include "base/programerror.h"
#include "controls/zhtmlhelp.h"
#include "controls/zform.h"
#include "controls/zmessagedlg.h"
#include "controls/zutils.h"

#include <QApplication>
#include <QThread>
#include <cstdio>

namespace {

// Shows a box now on the GUI thread, later from other threads (a worker must not
// wait for the user, nor touch widgets).
void deliver(std::function<void()> show, const QString &text)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!qobject_cast<QApplication *>(app)) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    if (QThread::currentThread() == app->thread())
        show();
    else
        QMetaObject::invokeMethod(app, std::move(show), Qt::QueuedConnection);
}

bool g_showingLoggingError = false;

} // namespace

void InstallControlLibraryHooks()
{
    qiro::EnsureFormKeyPreview();
    qiro::setProgramErrorHandler([](const QString &message) {
        deliver(
            [message] {
                AppMessageDlg(message, mtError, mbOK, mbOK, GetLangText(0, QStringLiteral("Program error")));
            },
            message);
    });
    qiro::SetMessageBoxHook([](qiro::MessageBoxKind kind, const QString &text) {
        deliver(
            [kind, text] {
                if (kind == qiro::MessageBoxKind::Error)
                    AppMessageDlg(text, mtError, mbOK);
                else
                    AppMessageDlg(text, mtCustom, mbOK);
            },
            text);
    });
    qiro::SetLoggingErrorHook([](const QString &text) {
        deliver(
            [text] {
                // The dialog logs its own creation: a logger that keeps failing must
                // not open a box from inside the box.
                if (g_showingLoggingError) {
                    std::fprintf(stderr, "%s\n", qPrintable(text));
                    return;
                }
                g_showingLoggingError = true;
                try {
                    AppMessageDlg(text, mtError, mbOK);
                } catch (...) {
                    g_showingLoggingError = false;
                    throw;
                }
                g_showingLoggingError = false;
            },
            text);
    });
    NormalizeShortDateFormat();
    static bool closeRegistered = false;
    if (!closeRegistered) {
        closeRegistered = true;
        qAddPostRoutine(qiro::CloseHtmlHelp);
    }
}
