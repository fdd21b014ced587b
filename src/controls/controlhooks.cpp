#include "controls/controlhooks.h"

#include "base/langtext.h"
#include "base/logger.h"
#include "base/programerror.h"
#include "controls/zhtmlhelp.h"
#include "controls/zform.h"
#include "controls/zmessagedlg.h"
#include "controls/zutils.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QPointer>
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

class DateFieldTabFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        auto *edit = qobject_cast<QDateTimeEdit *>(watched);
        if (!edit || !edit->hasFocus() || inGridCell(edit))
            return false;
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        if (QWidget *next = nextField(edit, forward)) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            key->accept();
            return true;
        }
        return false;
    }

private:
    static bool inGridCell(const QWidget *edit)
    {
        const QWidget *parent = edit->parentWidget();
        return parent && qobject_cast<const QAbstractItemView *>(parent->parentWidget());
    }

    // The next (or previous) widget of the window's focus chain that Tab would stop at;
    // the field's own inner line edit is no stop.
    static QWidget *nextField(QDateTimeEdit *edit, bool forward)
    {
        QWidget *window = edit->window();
        QWidget *w = edit;
        for (;;) {
            w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
            if (!w || w == edit)
                return nullptr;
            if (w->window() != window || edit->isAncestorOf(w) || w->focusProxy() == edit)
                continue;
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
                return w;
        }
    }
};

} // namespace

void InstallDateFieldTabHook()
{
    static QPointer<DateFieldTabFilter> filter;
    if (filter || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    filter = new DateFieldTabFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

void InstallControlLibraryHooks()
{
    qiro::EnsureFormKeyPreview();
    InstallDateFieldTabHook();
    qiro::setProgramErrorHandler([](const QString &message) {
        deliver(
            [message] {
                AppMessageDlg(message, mtError, mbOK, mbOK, GetLangText(0, QStringLiteral("Programhiba")));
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
