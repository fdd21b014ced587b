#include "admin/adminmodule.h"

#include "admin/aboutbox.h"
#include "admin/copyparamsname.h"
#include "admin/langeditform.h"
#include "admin/langeditor.h"
#include "admin/paramsnamelect.h"
#include "admin/proofreading.h"
#include "admin/qtlanguageadapters.h"
#include "language/langdata.h"
#include "language/langutils.h"
#include "admin/languagechooser.h"
#include "admin/mixedlog.h"
#include "admin/securitymanager.h"
#include "admin/sysparamsform.h"
#include "admin/unlockform.h"
#include "admin/userhistory.h"
#include "admin/worker.h"
#include "framework/ui/qirocore.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QFileDialog>

void RegisterAdminModule()
{
    TMainForm::LanguageChooser() = [](QWidget *, int activeIndex) { return ChooseLanguage(activeIndex); };
    // The user combo edits of every window choose among the users.
    TNeighbourServices::WorkerChooserHook() = [](QWidget *, const QString &searchText, QString &name) {
        return ChooseWorker(0, searchText, false, false, &name, nullptr, nullptr, true, false, 0, QString());
    };
    // The menu data pass the window class and the server-buttons flag.
    TModuleOpeners::Register(QStringLiteral("Open_rappversion"),
                             [](QWidget *owner, const QVariantList &args) {
                                 ShowAboutBox(owner, args.size() < 2 || args.at(1).toInt() != 0);
                                 return true;
                             });
    // The record locks; the menu shows the item to holders of "unlock", and the server
    // releases another session's lock only for them.
    TModuleOpeners::Register(QStringLiteral("Open_lockform"), [](QWidget *, const QVariantList &) {
        if (HasRight(QStringLiteral("unlock"), true))
            ShowLockList();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tworker_frm"), [](QWidget *owner, const QVariantList &) {
        ShowWorkerRegister(owner);
        return true;
    });
    // The menu data pass the multi-site flag; view only follows the right "rights".
    TModuleOpeners::Register(QStringLiteral("ShowSecurityManager"), [](QWidget *owner, const QVariantList &args) {
        Tdata_mod *dm = Tdata_mod::Instance();
        const QString language = dm ? dm->CurrentLanguageData().language_iso_code : QString();
        ShowSecurityManager(owner, language.isEmpty() ? QStringLiteral("HU") : language,
                            !args.isEmpty() && args.first().toBool(), !HasRight(QStringLiteral("rights"), false));
        return true;
    });
    // From the main menu the login history lists every user.
    TModuleOpeners::Register(QStringLiteral("Open_user_history_logins"), [](QWidget *owner, const QVariantList &) {
        ShowUserHistoryLogins(owner, 0, QString());
        return true;
    });
    TQiroCore::AboutBox() = [](QWidget *owner) { ShowAboutBox(owner, false); };
    // Areas built before this one reach the change log through the registry:
    // table name, record id, description, record guid.
    TModuleOpeners::Register(QStringLiteral("Open_sysparam"), [](QWidget *, const QVariantList &) {
        ShowSysParams();
        return true;
    });
    // The translation menu copies the dealer database's names, the accounting menu
    // passes its own back end.
    TModuleOpeners::Register(QStringLiteral("CopyParamsNames"), [](QWidget *, const QVariantList &args) {
        CopyMasterDataNames(args.isEmpty() ? QStringLiteral("default") : args.first().toString());
        return true;
    });
    // Translation: the mode switch, the language editor, the language file, the
    // translator's password, and the master-data name translator per back end.
    TModuleOpeners::Register(QStringLiteral("ToggleProofreadingService"), [](QWidget *, const QVariantList &) {
        ToggleTranslationMode(dynamic_cast<TZCustomDbLanguageSource *>(GetLanguageSource()));
        if (TMainForm *main = TMainForm::Instance())
            main->RefreshMainMenu(false);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowLanguageEditor"), [](QWidget *, const QVariantList &) {
        OpenLangEditor(0, GetLanguageSource(), false);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ReloadLanguageData"), [](QWidget *, const QVariantList &) {
        if (auto *source = dynamic_cast<TZCustomDbLanguageSource *>(GetLanguageSource()))
            LoadLanguageData(source->ActiveLanguage(), source);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("SaveLanguageData"), [](QWidget *, const QVariantList &) {
        SaveLanguageFile(QString());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("SaveLanguageDataAs"), [](QWidget *owner, const QVariantList &) {
        const QString name = QFileDialog::getSaveFileName(owner, GetLangText(-30221, QStringLiteral("Nyelvi adatok "
                                                                                              "mentése másként")),
                                                          QString(), QStringLiteral("CSV (*.csv)"));
        if (!name.isEmpty())
            SaveLanguageFile(name);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ChangeCorrixPassword"), [](QWidget *, const QVariantList &) {
        if (TCorrixSession *session = ProofreadingSession())
            session->ChangePassword();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_paramsname_lect_1"), [](QWidget *, const QVariantList &) {
        ShowParamsNameTranslator(QStringLiteral("default"));
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_paramsname_lect_2"), [](QWidget *, const QVariantList &args) {
        ShowParamsNameTranslator(args.isEmpty() ? QStringLiteral("accounting") : args.first().toString());
        return true;
    });
    InstallQtLanguageAdapters();
    // Ctrl+click on a control while no translation session handles it.
    qiro::InstallLangEditForm();
    TModuleOpeners::Register(QStringLiteral("ShowMixedLog"), [](QWidget *, const QVariantList &args) {
        ShowMixedLog(args.value(0).toString(), args.value(1).toInt(), args.value(2).toString(),
                     args.value(3).toString());
        return true;
    });
}
