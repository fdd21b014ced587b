#pragma once
// What the deal card offers for the selected search row: its commands and its main pages,
// by whether a row is selected, how the card was opened, the card mode of the row, its
// deal state and whether it stands at the session's site.

#include <QChar>
#include <QString>

#include <functional>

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

// The card mode of a deal: '0' everywhere while the main window offers its site choice;
// otherwise by whether the deal stands at the session's site and its transfer mark
// ('1' own and marked 1, '2' in transfer, '3' another site's, '4' taken from another
// dealer). An unknown mark keeps the current mode.
QChar NcarCardMode(bool siteSelectorVisible, bool ownSite, const QString &transfer, QChar current);

// Whether the sections embedded in the card (attachments, claims, reservations and the
// like) may be changed for a deal: each section follows one of these rules by the deal
// state and whether the deal belongs to the own site.
enum class TNcarSectionRule
{
    OpenOrHandedBackOwn, // below 6 or 91, own site (attachments)
    UpToClosingOwn,      // at most 5, own site
    OpenOrSuspendedOwn,  // below 6 anywhere; 90 on the own site (claims, complaints, transport)
    UpToPreContractOwn,  // at most 2, own site (discounts)
    UpToContractOwn      // at most 3, own site (reservations)
};
bool NcarSectionEditable(TNcarSectionRule rule, int dealState, bool ownSite);

// The stock type a vehicle is invoiced with: a new vehicle 11 (12 of a vehicle kind other
// than 0); a used one keeps a stock type of its own, else 21 (22).
int NcarStockTypeForSale(bool used, int vehicleKind, int stockType);

// The page a page control's arrow steps to: one back or on, wrapping round, skipping the
// pages whose tab is hidden; the current page when no other tab is shown.
int NcarSteppedPage(int count, int current, bool forward, const std::function<bool(int)> &tabShown);

} // namespace qiro::vhc
