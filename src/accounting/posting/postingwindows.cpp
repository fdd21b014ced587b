#include "accounting/posting/postingwindows.h"

void RegisterAccountingPostingWindows() {}
