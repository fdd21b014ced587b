#include "vehiclesales/core/ncartools.h"

namespace qiro::vhc {

TNcarToolSet NcarToolSet(bool hasRow, bool openedForOrder, int openPage, QChar cardMode, int dealState, bool ownSite)
{
    TNcarToolSet set;
    if (!hasRow) {
        // Nothing to open: only the card tab stays, disabled.
        set.tabSale = true;
        return set;
    }
    set.saleEnabled = true;
    set.datas = true;
    set.printAndExport = true;
    set.tabFinanceAndBalance = true;
    if (openedForOrder && (openPage == 1 || openPage == 2)) {
        set.tabSearch = false;
    } else if (cardMode >= u'2' && cardMode <= u'4') {
        // Another site's deal or one being transferred: it is looked at, not worked on.
        set.copyAsNew = true;
        set.sync = true;
        set.tabReportsSet = false;
        set.tabRequest = dealState == 0 && (cardMode == u'2' || cardMode == u'3');
    } else {
        set.suspendAndDelete = true;
        set.copyAsNew = true;
        set.bid = true;
        set.dealMenu = true;
        set.sync = true;
        set.tabSendToSite = dealState == 0 && ownSite;
        set.tabRequest = dealState == 0 && !ownSite;
    }
    if (dealState == 90 || dealState == 99) {
        // A suspended or deleted deal may be restored or copied from anywhere.
        set.datas = set.suspendAndDelete = set.copyAsNew = set.printAndExport = set.bid = true;
        set.dealMenu = set.sync = set.saleEnabled = true;
        set.tabSearch = set.tabSale = set.tabFinanceAndBalance = true;
        set.tabSendToSite = set.tabRequest = false;
        set.tabReportsSet = set.tabReports = true;
    }
    return set;
}

} // namespace qiro::vhc
