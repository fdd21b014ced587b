#include "accounting/posting/postingwindows.h"

#include "accounting/posting/kontirozas.h"
#include "accounting/posting/postingtemplates.h"

void RegisterAccountingPostingWindows()
{
    RegisterPostingWindow();
    RegisterPostingTemplates();
}
