/*
 * Connects the accounting report windows to the rest of the program without opening any of them
 * itself. It stores lambdas under string keys for the windows that menus and other areas open by
 * name, and fills three service slots through which other areas open a query or ask about the
 * queries window. An opener receives the owner widget and an argument list, and its return value
 * tells whether a window was shown.
 */
#include "accounting/reports/accountingreports.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmquerymodes.h"
#include "accounting/ledger/kiegyenlitettlen.h"
#include "accounting/ledger/konyveletlen.h"
#include "accounting/reports/bm98list.h"
#include "accounting/reports/kmlekerdezes.h"

#include "base/clock.h"
#include "shell/moduleopeners.h"

void RegisterAccountingReports()
{
    TModuleOpeners::Register(QStringLiteral("Open_bm98_new"), [](QWidget *owner, const QVariantList &) {
        ShowReportList(owner);
        return true;
    });
    // The query window's menu entries, each in its mode.
    for (int entry = 1; entry <= 14; ++entry)
        TModuleOpeners::Register(QStringLiteral("Open_KMLekerdezes_%1").arg(entry),
                                 [entry](QWidget *owner, const QVariantList &) {
                                     // The lambda captures entry by value, so each opener keeps
                                     // its own number: "Open_KMLekerdezes_3" hands 3 to
                                     // ModeOfMenuEntry however far the loop has run since.
                                     ShowAccountingQuery(kmquery::ModeOfMenuEntry(entry), owner);
                                     return true;
                                 });
    // The main window offers it once per run, before the first document list.
    TModuleOpeners::Register(QStringLiteral("ShowUnpostedVouchers"), [](QWidget *owner, const QVariantList &) {
        ShowUnpostedDocuments(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_kiegyenlitettlen"), [](QWidget *owner, const QVariantList &) {
        ShowUnsettledInvoices(owner);
        return true;
    });
    // The VAT list's call for its period: {first day, last day}.
    TModuleOpeners::Register(QStringLiteral("ShowUnsettledInvoicesForVatPeriod"),
                             [](QWidget *owner, const QVariantList &args) {
                                 // QList::value gives an invalid QVariant past the end, so a call
                                 // with fewer than two arguments yields an invalid date and
                                 // returns false instead of failing here.
                                 const QDate from = args.value(0).toDate(), to = args.value(1).toDate();
                                 if (!from.isValid() || !to.isValid())
                                     return false;
                                 ShowUnsettledInvoicesForVatPeriod(owner, from, to);
                                 return true;
                             });
    TAccountingServices::ShowAccountingQuerySlot() = [](int mode) { ShowAccountingQuery(mode); };
    // What the posting window asks of an open queries window.
    TAccountingServices::QueriesWindowDateSlot() = [] {
        const TKMLekerdezesForm *w = TKMLekerdezesForm::Instance();
        const QDate date = w ? w->PeriodDate() : QDate();
        return date.isValid() ? date : qiro::ClockToday();
    };
    TAccountingServices::QueriesWindowMainDimGroupSlot() = [] {
        const TKMLekerdezesForm *w = TKMLekerdezesForm::Instance();
        // -1 answers for the case where Instance() has no window to ask.
        return w ? w->KindGroup() : -1;
    };
}
