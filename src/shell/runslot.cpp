#include "shell/runslot.h"

#include "shell/moduleopeners.h"
#include "shell/shellmessages_p.h"

void qiro::ShowServiceNotAvailable(const char *area)
{
    qiro::detail::ShowShellMessage(TModuleOpeners::NotAvailableText({QString::fromLatin1(area)}));
}
