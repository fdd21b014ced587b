/*
 * Routes an empty slot's notice to the shell's message display.
 */
#include "shell/runslot.h"

#include "controls/controlhooks.h"
#include "shell/shellmessages_p.h"


void qiro::ShowServiceNotAvailable(const char *)
{
    qiro::detail::ShowShellMessage(NotAvailableMessage());
}
