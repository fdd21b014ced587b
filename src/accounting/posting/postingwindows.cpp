#include "accounting/posting/postingwindows.h"

#include "accounting/posting/kontirozas.h"

void RegisterAccountingPostingWindows()
{
    RegisterPostingWindow();
}
