#include "accounting/ledger/ledgerwindows.h"

#include "accounting/ledger/kmdimval.h"
#include "accounting/ledger/kmkiegyenlitesek.h"

#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

void RegisterAccountingLedger()
{
    // The settlements need the view or the settling right; with neither the view right is
    // asked again with its message.
    TModuleOpeners::Register(QStringLiteral("Open_KMKiegyenlitesek"), [](QWidget *owner, const QVariantList &) {
        if (!HasRight(QStringLiteral("konyvfunc_ugyfel_analitika_fut"), false) &&
            !HasRight(QStringLiteral("konyvfunc_ugyfel_analitika_edit"), false) &&
            !HasRight(QStringLiteral("konyvfunc_ugyfel_analitika_fut"), true))
            return true;
        ShowSettlements(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_KMTxtInput"), [](QWidget *, const QVariantList &) {
        if (HasRight(QStringLiteral("konyvfunc_evvaltas"), true))
            KMChangeYear();
        return true;
    });
}
