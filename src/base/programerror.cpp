/*
 * Keeps one process-wide handler for error messages and passes each message to it, or to stderr
 * while the handler is empty.
 */
#include "base/programerror.h"
#include "base/serviceslots.h"

#include <QMutex>

#include <cstdio>

namespace {

QMutex &handlerMutex()
{
    static QMutex mutex;
    return mutex;
}

qiro::ProgramErrorHandler &handlerSlot()
{
    static qiro::ProgramErrorHandler handler;
    QIRO_NOTE_SLOT_OR(handler, "the application core fills it at its start; before that the error goes to standard error");
    return handler;
}

} // namespace

void ShowProgramError(const QString &message)
{
    qiro::ProgramErrorHandler handler;
    {
        // The handler is copied under the lock and called after its release, so it may itself call
        // setProgramErrorHandler() without waiting on this non-recursive mutex.
        QMutexLocker lock(&handlerMutex());
        handler = handlerSlot();
    }
    if (handler) {
        handler(message);
        return;
    }
    std::fprintf(stderr, "Program error: %s\n", message.toLocal8Bit().constData());
}

namespace qiro {

ProgramErrorHandler setProgramErrorHandler(ProgramErrorHandler handler)
{
    QMutexLocker lock(&handlerMutex());
    ProgramErrorHandler previous = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return previous;
}

} // namespace qiro
