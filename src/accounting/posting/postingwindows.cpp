/*
 * Gathers the registration functions of the posting parts into a single call, so the caller needs
 * to know none of them. A part added later needs both its include and its call here.
 */
#include "accounting/posting/postingwindows.h"

#include "accounting/posting/chktmpbiz.h"
#include "accounting/posting/closedatewindow.h"
#include "accounting/posting/kontirozas.h"
#include "accounting/posting/periodchecks.h"
#include "accounting/posting/postingprints.h"
#include "accounting/posting/postingtemplates.h"
#include "accounting/posting/prepostingbatch.h"
#include "accounting/posting/yearopening.h"

void RegisterAccountingPostingWindows()
{
    RegisterPostingWindow();
    RegisterPeriodChecks();
    RegisterCloseDateWindow();
    RegisterYearOpening();
    RegisterPrePostingBatch();
    RegisterPostingTemplates();
    RegisterDocumentDifferences();
    RegisterPostingPrints();
}
