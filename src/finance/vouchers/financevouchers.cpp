/*
 * Runs the voucher windows' own registrations, then wires the deletion of sent marks in twice, as
 * a finance service slot and as a named module opener, both ending in the same ShowSentItemsDel
 * call.
 */
#include "finance/vouchers/financevouchers.h"

#include "finance/common/financeservices.h"
#include "finance/vouchers/intvitems.h"
#include "finance/vouchers/sentitemsdel.h"
#include "finance/vouchers/vhcelabe.h"
#include "finance/vouchers/vhcfinance.h"
#include "shell/moduleopeners.h"

void RegisterFinanceVouchers()
{
    RegisterVhcElabeWindow();
    RegisterVhcFinanceFrame();
    RegisterIntvItemsWindow();
    TFinanceServices::ShowSentItemsDeletionSlot() = [](QWidget *owner) { ShowSentItemsDel(owner); };
    // "Export törlése" of the File menu.
    TModuleOpeners::Register(QStringLiteral("Open_sentitemsdel"), [](QWidget *owner, const QVariantList &) {
        ShowSentItemsDel(owner);
        return true;
    });
}
