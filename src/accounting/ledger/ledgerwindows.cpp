#include "accounting/ledger/ledgerwindows.h"

#include "accounting/ledger/accresult.h"
#include "accounting/ledger/autbooking.h"
#include "accounting/ledger/companygroup.h"
#include "accounting/ledger/folylfelt.h"
#include "accounting/ledger/journallists.h"
#include "accounting/ledger/ledgerextract.h"
#include "accounting/ledger/kmdimval.h"
#include "accounting/ledger/ledgerfiles.h"
#include "accounting/ledger/kmkiegyenlitesek.h"
#include "accounting/ledger/kmsysparam.h"
#include "accounting/ledger/ledgerchecks.h"
#include "accounting/ledger/monthclose.h"
#include "accounting/ledger/sapsend.h"
#include "accounting/ledger/talcakapcsol.h"
#include "accounting/ledger/vatformulawindow.h"
#include "accounting/ledger/vatlist.h"
#include "accounting/ledger/vatproportion.h"
#include "accounting/ledger/vattypes.h"
#include "accounting/ledger/volmmobilities.h"

#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

namespace {

// The view or the edit right; with neither the view right is asked again with its message.
bool ViewOrEditRight(const char *view, const char *edit)
{
    const QString v = QString::fromLatin1(view), e = QString::fromLatin1(edit);
    return HasRight(v, false) || HasRight(e, false) || HasRight(v, true);
}

} // namespace

void RegisterAccountingLedger()
{
    RegisterJournalLists();
    RegisterGeneralLedgerExtract();
    TModuleOpeners::Register(QStringLiteral("Open_KMKiegyenlitesek"), [](QWidget *owner, const QVariantList &) {
        if (ViewOrEditRight("konyvfunc_ugyfel_analitika_fut", "konyvfunc_ugyfel_analitika_edit"))
            ShowSettlements(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_talcaKapcsol"), [](QWidget *owner, const QVariantList &) {
        if (ViewOrEditRight("konyvfunc_talca_kiegykapcs_fut", "konyvfunc_talca_kiegykapcs_edit"))
            ShowTrayLinks(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_folyl_felt"), [](QWidget *owner, const QVariantList &) {
        if (HasRight(QStringLiteral("konyvfunc_folyoszla_riport_fut"), true))
            ShowAccountStatement(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_chk_kontir"), [](QWidget *owner, const QVariantList &) {
        if (HasRight(QStringLiteral("konyvfunc_konyvelest_ellenoriz"), true))
            ShowOneSidedCheck(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_utolag_konyv"), [](QWidget *owner, const QVariantList &) {
        if (HasRight(QStringLiteral("konyvfunc_setdat_kontirozas"), true))
            ShowLaterPostings(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_fkvforg_log"), [](QWidget *owner, const QVariantList &) {
        if (HasRight(QStringLiteral("konyvfunc_setdat_kontirozas"), true))
            ShowLedgerChangeLog(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_lekerd_log"), [](QWidget *owner, const QVariantList &) {
        ShowQueryConditionLog(owner);
        return true;
    });
    // The menu reads the accounting settings anew after it.
    TModuleOpeners::Register(QStringLiteral("Tkmsysparam_frm"), [](QWidget *owner, const QVariantList &) {
        if (ViewOrEditRight("konyvfunc_rendszkapcs_fut", "konyvfunc_rendszkapcs_edit"))
            ShowAccountingSysParams(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_motorliga_SAP"), [](QWidget *owner, const QVariantList &) {
        ShowSapSend(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_month_close_2"), [](QWidget *owner, const QVariantList &) {
        ShowMonthClose(owner, u'C');
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_month_close_1"), [](QWidget *owner, const QVariantList &) {
        ShowMonthClose(owner, u'R');
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_company_group"), [](QWidget *owner, const QVariantList &) {
        if (ViewOrEditRight("konyvfunc_telephelyek_lek", "konyvfunc_telephelyek_edit"))
            ShowCompanyGroup(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_Afatipus_Karb"), [](QWidget *owner, const QVariantList &) {
        if (ViewOrEditRight("konyvfunc_afa_tipus_lek", "konyvfunc_afa_tipus_edit"))
            ShowVatTypes(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_AFA_Lista_KezdoForm"), [](QWidget *owner, const QVariantList &) {
        if (ViewOrEditRight("konyvfunc_afalista_fut", "konyvfunc_afalista_zarassal"))
            ShowVatListWindow(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_aranyosit"), [](QWidget *owner, const QVariantList &) {
        if (ViewOrEditRight("konyvfunc_afa_tip_keplet_lek", "konyvfunc_afa_tip_keplet_edit"))
            ShowProportioningFormulas(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_u_afa_tipkeplet_karb"), [](QWidget *owner, const QVariantList &) {
        if (ViewOrEditRight("konyvfunc_afa_tip_keplet_lek", "konyvfunc_afa_tip_keplet_edit"))
            ShowVatTypeFormulas(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_volm_mobilities"), [](QWidget *owner, const QVariantList &) {
        ShowVolmMobilities(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_aut_booking"), [](QWidget *owner, const QVariantList &) {
        ShowAutomaticBooking(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_acc_result"), [](QWidget *owner, const QVariantList &) {
        ShowFixedAssetCarResult(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_open_xls_import"), [](QWidget *owner, const QVariantList &) {
        ShowOpeningBalanceImport(owner);
        return true;
    });
    // The ledger file download by name (the argument: unattended).
    TModuleOpeners::Register(QStringLiteral("ShowLedgerFileDownload"), [](QWidget *, const QVariantList &args) {
        return ShowLedgerFileDownload(args.value(0).toBool());
    });
    // The maintenance menu's "Számla xml beolvasás" and the start-up mode that runs it unattended.
    TModuleOpeners::Register(QStringLiteral("Open_inv_xml_send"), [](QWidget *, const QVariantList &) {
        ShowLedgerFileDownload(false);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tinv_xml_send_frm"), [](QWidget *, const QVariantList &args) {
        return ShowLedgerFileDownload(args.value(0).toBool());
    });
    TModuleOpeners::Register(QStringLiteral("Open_KMTxtInput"), [](QWidget *, const QVariantList &) {
        if (HasRight(QStringLiteral("konyvfunc_evvaltas"), true))
            KMChangeYear();
        return true;
    });
}
