#pragma once
// The thread check the progress and background-task code share.

#include <QCoreApplication>
#include <QThread>

namespace qiro::detail {

// True on the application object's thread; false before there is an application.
inline bool isMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace qiro::detail
