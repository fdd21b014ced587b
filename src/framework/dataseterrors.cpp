/*
 * Registers a handler that forwards an Exception unchanged and wraps any other std::exception, its
 * text read as UTF-8, in one first.
 */
#include "framework/dataseterrors.h"

#include "base/exception.h"
#include "framework/appevents.h"
#include "rpc/dataset.h"

void InstallDataSetErrorDisplay()
{
    TDataSet::SetApplicationExceptionHandler([](const std::exception &error) {
        if (const auto *own = dynamic_cast<const Exception *>(&error))
            TZAppEventsList::HandleException(nullptr, *own);
        else
            TZAppEventsList::HandleException(nullptr, Exception(QString::fromUtf8(error.what())));
    });
}
