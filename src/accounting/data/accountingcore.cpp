/*
 * Connects accounting to the rest of the program by filling service slots and registering named
 * openers. The session calls back through them: the factory makes the data modules, then the
 * startup function sets the user and loads settings, close dates and check messages. Settings
 * travel from the system parameters through TKMDataModule into the KMGlobals record, where later
 * readers find them. The module instance is looked up anew at each call, so registration can come
 * before any module exists.
 */
#include "accounting/data/accountingcore.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmappserver.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmlistoptions.h"
#include "accounting/dialogs/kmwaitmessage.h"
#include "accounting/posting/dmkontirozas.h"
#include "accounting/posting/kontirtetel.h"

#include "base/conversions.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "rpc/rpcsession.h"
#include "shell/accountingchecks.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

namespace {

// A named function rather than a lambda, because StartAccounting needs the same address to
// unregister it.
void reloadTexts(TZLanguageSource *)
{
    LoadPostingCheckMessages();
}

} // namespace

// An object that is no database session leaves everything unmade; StartAccounting then has to
// ensure the data module itself.
void MakeAccountingModules(QObject *session)
{
    auto *rpc = dynamic_cast<TZRpcClientDBSession *>(session);
    if (!rpc)
        return;
    // Eighth and ninth of the session's global data modules; the session frees them. A
    // session that has them keeps them: its windows hold on to the ones they found.
    TKMDataModule *km = TKMDataModule::Instance();
    // A module belonging to another session counts as missing, so this session gets its own.
    if (!km || km->Session() != rpc)
        new TKMDataModule(rpc, session);
    TKMAppServer *app = TKMAppServer::Instance();
    if (!app || app->parent() != session)
        new TKMAppServer(rpc, session);
}

// Can run again at any time and overwrites the globals it covers; without a data module they keep
// their previous values.
void LoadAccountingSettings()
{
    TKMDataModule *km = TKMDataModule::Instance();
    if (!km)
        return;
    TAccountingGlobals &g = KMGlobals();
    g.istestsys = km->KMGetSysParamFlag(QStringLiteral("istestsys"));
    g.kont_dim_all_write = km->KMGetSysParamFlag(QStringLiteral("kont_dim_all_write"));
    g.virtualis_nyito_hasznalat = km->KMGetSysParamFlag(QStringLiteral("virtualis_nyito_hasznalat"));
    g.nyito_egyenlegesitve = km->KMGetSysParamFlag(QStringLiteral("nyito_egyenlegesitve"));
    g.biz_sz = km->KMGetSysParamFlag(QStringLiteral("biz_sz"));
    g.ikt_sz = km->KMGetSysParamFlag(QStringLiteral("ikt_sz"));
    g.jogc_ir = km->KMGetSysParamFlag(QStringLiteral("jogc_ir"));
    g.afa_kiegyenlites = km->KMGetSysParamFlag(QStringLiteral("afa_kiegyenlites"));
    g.localityVersion = km->KMGetSysParamStr(QStringLiteral("locality_version")).left(5);
    // A number of decimals the installation does not set is the ledger's usual two.
    const QString decimalsCode = QStringLiteral("fillerek szama");
    // The existence test tells an unset parameter from one set to 0: unset gives the default, 0
    // stays 0 and a negative number becomes 0.
    g.ledgerDecimals = km->KMSysParamExists(decimalsCode) ? qMax(0, km->KMGetSysParamInt(decimalsCode))
                                                          : qiro::accounting::DefaultAmountDecimals;
    // Needs ledgerDecimals, so it must follow the line above. The negative pattern is taken from
    // the format settings at this moment; a later change there shows only after another load.
    const qiro::accounting::AmountFormats formats =
        qiro::accounting::BuildAmountFormats(g.ledgerDecimals, TFormatSettings::Current().NegCurrFormat);
    g.decimalSuffix = formats.plain;
    g.amountFormat = formats.signedFormat;
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the main data module the own company is opened with an empty site code.
    km->OpenOwnCompany(dm ? dm->OwnSiteData().code : QString());
}

void StartAccounting(int accountingUserId)
{
    // Made here when the session's factory could not (its owner no database session):
    // without it the settings, the close dates and the locality stayed unread.
    TKMDataModule *km = TKMDataModule::Ensure();
    if (!km)
        return;
    km->SetAccountingUserId(accountingUserId);
    LoadAccountingSettings();
    km->KMLoadCloseDates();
    LoadPostingCheckMessages();
    // Removing the handler first keeps it registered once when accounting is started again, so a
    // language change does not reload the messages several times.
    UnregisterLanguageHandler(&reloadTexts);
    RegisterLanguageHandler(&reloadTexts);
}

// Does nothing without a data module or when the widget is not the main form. Today's date comes
// from the server, not from the workstation's clock.
void ShowAccountingCloseDateWarnings(QWidget *mainWindow)
{
    TKMDataModule *km = TKMDataModule::Instance();
    auto *form = qobject_cast<TMainForm *>(mainWindow);
    if (!km || !form)
        return;
    qiro::accounting::WarningsInput in;
    in.today = km->KMGetServerDate().date();
    in.kontyearLastDay = km->KMGetSysParamStr(QStringLiteral("kontyear_last_day"));
    in.kontyearChkDay = km->KMGetSysParamStr(QStringLiteral("kontyear_chk_day"));
    // An empty or non-numeric parameter turns into 0 here.
    in.vatLastDay = km->KMGetSysParamStr(QStringLiteral("VAT_last_day")).trimmed().toInt();
    // Kind 7 is the year's close date and kind 5 the VAT one; the same two are shown in the form
    // below, so both places must change together.
    in.yearCloseDate = km->CloseDate(7).date();
    in.vatCloseDate = km->CloseDate(5).date();
    in.notEnabledKonyvzarMessage = km->KMGetSysParamFlag(QStringLiteral("not_enabled_konyvzar_message"));
    in.enableVatDateChk = km->KMGetSysParamFlag(QStringLiteral("enable_VAT_date_chk"));
    const qiro::accounting::WarningsResult result = qiro::accounting::CheckAccountingWarnings(in);
    // The VAT notice is passed on only together with the panel that holds it.
    form->ShowAccountingWarnings(result.yearLabelsShown, result.panelShown && result.vatDue,
                                 result.panelShown, DateText(km->CloseDate(7)), DateText(km->CloseDate(5)));
}

void RegisterAccountingCore()
{
    TNeighbourServices::AccountingModulesFactorySlot() = &MakeAccountingModules;
    RegisterPostingDataModule();
    RegisterPostingItemOpener();
    TNeighbourServices::AccountingStartupSlot() = &StartAccounting;
    // Answers this one name, in exactly this spelling; any other gets an empty text.
    TNeighbourServices::AccountingTextParamSlot() = [](const QString &name) {
        // The locality as the settings load kept it (its first five characters).
        return name == QLatin1String("locality_version") ? KMGlobals().localityVersion : QString();
    };
    TAccountingServices::GetAccountingCloseDateSlot() = [](int kind) {
        TKMDataModule *km = TKMDataModule::Instance();
        // Callers get a null date and time while no data module exists.
        return km ? km->CloseDate(kind) : QDateTime();
    };
    // The small dialogs open by name as well, for the developer's launcher: the period
    // dialog with its preset, the wait message with its text, the list options.
    TModuleOpeners::Register(QStringLiteral("KMSelectPeriod"), [](QWidget *owner, const QVariantList &args) {
        QDate from, to;
        QString site = args.value(2).toString();
        return KMSelectPeriod(owner, QString(), from, to, args.value(1).toBool(), site,
                              args.value(0).toInt());
    });
    TModuleOpeners::Register(
        QStringLiteral("KMSelectPeriodWithPrior"), [](QWidget *owner, const QVariantList &) {
            const int year = KMGlobals().workingYear;
            // Preset to the whole working year and the whole year before it.
            QDate from(year, 1, 1), to(year, 12, 31), priorFrom(year - 1, 1, 1), priorTo(year - 1, 12, 31);
            QString site;
            return KMSelectPeriodWithPrior(owner, QString(), from, to, false, site, 0, priorFrom, priorTo);
        });
    TModuleOpeners::Register(QStringLiteral("ShowWaitMessage"), [](QWidget *owner, const QVariantList &args) {
        ShowWaitMessage(owner, args.value(0).toString());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowKMListOptions"), [](QWidget *owner, const QVariantList &) {
        // The options start switched on and are locals, so what is chosen here is not kept.
        bool lineGuide = true, noDataEntry = true, listAll = true;
        return ShowKMListOptions(owner, lineGuide, noDataEntry, listAll);
    });
    TModuleOpeners::Register(
        QStringLiteral("ShowKMListOptionsFile"), [](QWidget *owner, const QVariantList &) {
            bool lineGuide = true, noDataEntry = true, listAll = true;
            QString fileName = QStringLiteral("vnkini_export.txt");
            return ShowKMListOptionsFile(owner, lineGuide, noDataEntry, listAll, fileName);
        });
    // After the accounting switches changed: read them anew.
    TModuleOpeners::Register(QStringLiteral("LoadAccountingSettings"), [](QWidget *, const QVariantList &) {
        // The cache has to be emptied before the load, which would otherwise read the old values
        // back into the globals.
        if (TKMDataModule *km = TKMDataModule::Instance())
            km->KMResetSysParamCache();
        LoadAccountingSettings();
        return true;
    });
    // The main window's "Refresh settings": the parameters are read anew when next asked
    // (nothing was read yet without the module).
    TModuleOpeners::Register(QStringLiteral("ReopenAccountingSettings"), [](QWidget *, const QVariantList &) {
        // Unlike LoadAccountingSettings, this leaves the KMGlobals values as they are until the
        // next load.
        if (TKMDataModule *km = TKMDataModule::Instance())
            km->KMResetSysParamCache();
        return true;
    });
    // The owner must be the main form for anything to show; the opener returns true either way.
    TModuleOpeners::Register(QStringLiteral("AccountingWarningsInput"),
                             [](QWidget *owner, const QVariantList &) {
                                 ShowAccountingCloseDateWarnings(owner);
                                 return true;
                             });
}
