#include "parts/common/partsguard.h"

#include "base/exception.h"
#include "framework/appevents.h"

void RunPartsAction(QObject *sender, const std::function<void()> &work)
{
    try {
        work();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(sender, e);
    }
}
