#pragma once
// Which deal documents the deal card's reports page lets the user print, by the template
// code and the deal.

#include <QString>

namespace qiro::vhc {

struct TNcarDocumentDeal
{
    // The card shows a deal's order data.
    bool filled = false;
    // The stored deal state; the codes of the suspended, recorded, deleted and transferred
    // deals (90, 91, 99, 100) count as later than every sale step.
    int storedState = 0;
    // The card was opened for one deal on its vehicle data page.
    bool openedForOrderOnVehiclePage = false;
};

// Why the template of the code (compared in lower case) may not be printed for the deal, in
// words for the user; empty when it may.
QString NcarTemplateNotPrintableReason(const QString &templateCode, const TNcarDocumentDeal &deal);
// Whether the template of the code may be printed for the deal.
bool NcarTemplatePrintable(const QString &templateCode, const TNcarDocumentDeal &deal);
// The output of a template kind: 0 the word processor, 1 the spreadsheet (kind 2).
int NcarTemplateOutput(int templateKind);

} // namespace qiro::vhc
