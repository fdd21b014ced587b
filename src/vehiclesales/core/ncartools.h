#pragma once
// What the deal card offers for the selected search row: its commands and its main pages,
// by whether a row is selected, how the card was opened, the card mode of the row, its
// deal state and whether it stands at the session's site.

#include <QChar>

namespace qiro::vhc {

struct TNcarToolSet
{
    // Commands of the search page and of the functions menu.
    bool datas = false, suspendAndDelete = false, copyAsNew = false, printAndExport = false, bid = false;
    // The event log, order change, bulk operations, vehicle group link and analytics items.
    bool dealMenu = false, sync = false;
    // The card page may be entered.
    bool saleEnabled = false;
    // Tabs shown: the search, the card, the finance and profit pages, the site moves.
    bool tabSearch = true, tabSale = true, tabFinanceAndBalance = false, tabSendToSite = false, tabRequest = false;
    // The reports tab: shown when tabReportsSet, else left as it stands.
    bool tabReportsSet = true, tabReports = true;
};

// openPage: 1 the card page, 2 the finance page (only with openedForOrder); cardMode '0'
// to '4'; a suspended (90) or deleted (99) deal opens every command over its set.
TNcarToolSet NcarToolSet(bool hasRow, bool openedForOrder, int openPage, QChar cardMode, int dealState, bool ownSite);

} // namespace qiro::vhc
