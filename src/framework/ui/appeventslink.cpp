#include "framework/ui/appeventslink.h"

#include "controls/zform.h"
#include "controls/zhtmlhelp.h"
#include "framework/appevents.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QHelpEvent>
#include <QStatusTipEvent>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

TZAppEventsLink::TZAppEventsLink(QObject *owner) : QObject(owner)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    // The forms' key preview first, as every application-wide filter does (zform.h).
    if (qobject_cast<QApplication *>(application))
        qiro::EnsureFormKeyPreview();
    application->installEventFilter(this);
    // A help topic about to be shown: the components may take the request themselves.
    qiro::SetHelpRequestHook([](const QString &topic) {
        TZAppEventsList *list = TZAppEventsList::Instance();
        if (!list)
            return true;
        bool callHelp = true;
        list->DoHelp(quint16(qiro::HH_DISPLAY_TOPIC), qintptr(&topic), callHelp);
        return callHelp;
    });
    if (auto *gui = qobject_cast<QApplication *>(application)) {
        connect(gui, &QApplication::focusChanged, this, [gui](QWidget *, QWidget *) {
            if (TZAppEventsList *list = TZAppEventsList::Instance())
                list->DoActiveControlChange(gui);
        });
        connect(gui, &QGuiApplication::focusWindowChanged, this, [gui](QWindow *) {
            if (TZAppEventsList *list = TZAppEventsList::Instance())
                list->DoActiveFormChange(gui);
        });
        connect(gui, &QGuiApplication::applicationStateChanged, this, [gui](Qt::ApplicationState state) {
            TZAppEventsList *list = TZAppEventsList::Instance();
            if (!list)
                return;
            if (state == Qt::ApplicationActive)
                list->DoActivate(gui);
            else if (state == Qt::ApplicationInactive)
                list->DoDeactivate(gui);
        });
    }
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(application->thread()))
        m_idle = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TZAppEventsLink::idle);
}

TZAppEventsLink::~TZAppEventsLink()
{
    disconnect(m_idle);
    qiro::SetHelpRequestHook({});
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void TZAppEventsLink::idle()
{
    // The loop has nothing more to do and is about to wait for the next event.
    if (TZAppEventsList *list = TZAppEventsList::Instance()) {
        bool done = true;
        list->DoIdle(QCoreApplication::instance(), done);
    }
}

bool TZAppEventsLink::eventFilter(QObject *watched, QEvent *event)
{
    TZAppEventsList *list = TZAppEventsList::Instance();
    if (!list || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    QObject *application = QCoreApplication::instance();
    if (event->spontaneous()) {
        bool handled = false;
        list->DoMessage(event, handled);
        if (handled)
            return true;
        if (event->type() == QEvent::KeyPress) {
            list->DoShortCut(event, handled);
            if (handled)
                return true;
        }
    }
    switch (event->type()) {
    case QEvent::StatusTip:
        list->SetHint(static_cast<QStatusTipEvent *>(event)->tip());
        break;
    case QEvent::ToolTip: {
        const QString own = widget->toolTip();
        if (own.isEmpty())
            break;
        QString hint = own;
        bool canShow = true;
        QVariant hintInfo;
        list->DoShowHint(hint, canShow, hintInfo);
        if (!canShow) {
            QToolTip::hideText();
            return true;
        }
        if (hint != own) {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), hint, widget);
            return true;
        }
        break;
    }
    case QEvent::WindowStateChange: {
        if (!widget->isWindow() || widget->parentWidget())
            break;
        const bool was = static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized;
        const bool is = widget->windowState() & Qt::WindowMinimized;
        if (is && !was)
            list->DoMinimize(application);
        else if (was && !is)
            list->DoRestore(application);
        break;
    }
    default:
        break;
    }
    return false;
}
