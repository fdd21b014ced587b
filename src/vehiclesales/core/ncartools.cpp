/*
 * Works out which tools, tabs and sections a deal card offers from the deal's state, its site and
 * the card mode. The mode from NcarCardMode has the form NcarToolSet expects, where '2' to '4'
 * restrict the card. The functions hold no state; paging asks a callback which tabs are shown.
 */
#include "vehiclesales/core/ncartools.h"

namespace qiro::vhc {

// Fields not assigned on a path keep the defaults of TNcarToolSet.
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
    // Has to come last, since it overrides what the branches above set, including a search tab
    // hidden for an order.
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

// A blank mark counts as "0". An unknown mark keeps the current mode.
QChar NcarCardMode(bool siteSelectorVisible, bool ownSite, const QString &transfer, QChar current)
{
    if (siteSelectorVisible)
        return u'0';
    const QString mark = transfer.trimmed();
    if (mark.isEmpty() || mark == u"0")
        return ownSite ? u'0' : u'3';
    if (mark == u"1")
        return ownSite ? u'1' : u'3';
    if (mark == u"2" || mark == u"5")
        return u'2';
    if (mark == u"4")
        return u'4';
    return current;
}

int NcarStockTypeForSale(bool used, int vehicleKind, int stockType)
{
    if (!used)
        return vehicleKind != 0 ? 12 : 11;
    // A stock type already set is kept, except 0 and the new-vehicle types 11 and 12: a used
    // vehicle of kind 0 with type 12 becomes 21.
    if (stockType != 0 && stockType != 11 && stockType != 12)
        return stockType;
    return vehicleKind != 0 ? 22 : 21;
}

// Wraps at both ends and skips hidden tabs: with 4 pages, forward from 3 tries 0 and back from 0
// tries 3. If no other tab is shown, the current page stays.
int NcarSteppedPage(int count, int current, bool forward, const std::function<bool(int)> &tabShown)
{
    if (count <= 0)
        return current;
    int page = current;
    // At most once round all the pages.
    for (int i = 0; i < count; ++i) {
        page = forward ? (page + 1) % count : (page - 1 + count) % count;
        if (page == current)
            break;
        if (tabShown(page))
            return page;
    }
    return current;
}

bool NcarSectionEditable(TNcarSectionRule rule, int dealState, bool ownSite)
{
    switch (rule) {
    case TNcarSectionRule::OpenOrHandedBackOwn:
        // State 91 lies above the limit of 6 and has to be named on its own.
        return (dealState < 6 || dealState == 91) && ownSite;
    case TNcarSectionRule::UpToClosingOwn:
        return dealState <= 5 && ownSite;
    case TNcarSectionRule::OpenOrSuspendedOwn:
        return dealState < 6 || (dealState == 90 && ownSite);
    case TNcarSectionRule::UpToPreContractOwn:
        return dealState <= 2 && ownSite;
    case TNcarSectionRule::UpToContractOwn:
        return dealState <= 3 && ownSite;
    }
    // Reached only by a value outside the enumeration, which leaves the section locked.
    return false;
}

} // namespace qiro::vhc
