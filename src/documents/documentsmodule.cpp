#include "documents/documentsmodule.h"

#include "documents/output/workerbarcodes.h"

#include "documents/dot/dotadmin.h"
#include "documents/dot/dotdm.h"
#include "documents/dot/dotproviders.h"
#include "documents/dot/ucardot.h"

#include "documents/formats/copytexts.h"
#include "documents/formats/formatfiles.h"
#include "documents/formats/printformatregister.h"
#include "documents/output/browserform.h"
#include "documents/output/gridexportprint.h"
#include "documents/output/printerbackend.h"
#include "documents/prefixes/impinvtypeprefix.h"
#include "documents/prefixes/invoicefooters.h"
#include "documents/prefixes/prefixeditor.h"
#include "documents/prefixes/prefixchooser.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "rpc/clientidentity.h"

void RegisterDocumentsModule()
{
    InstallGridExportPrint();
    // The workstation's printers as the print dialog lists them: the printer assignments
    // of the computer (document kind -> printer) are found by their place in this list.
    qiro::SetPrinterListProvider([] { return TPrinterBackend::Current().Printers(); });
    TNeighbourServices::WorkerBarcodeListHook() = [](QWidget *owner, TDataSet *rows) { PrintWorkerBarcodeList(owner, rows); };
    // Repair orders take the prefixes of prefix group 6.
    TNeighbourServices::RepairOrderPrefixChooserHook() = [](int workType, bool showSite) {
        TPrefixFilter filter;
        filter.prefixGroup = 6;
        filter.workType = workType;
        filter.showSite = showSite;
        TPrefixChoice choice;
        return ChoosePrefixEx(filter, choice);
    };
    // The main menu's browser: no document yet, so the address bar the menu asks for is
    // where the user starts.
    TModuleOpeners::Register(QStringLiteral("Open_rwebview"), [](QWidget *, const QVariantList &args) {
        ShowBrowser(QString(), false, false, 1, QString(), args.value(0).toInt() == 1);
        return true;
    });
    // The main window's bottom bar opens the browser's help; it names what is missing, if anything.
    TModuleOpeners::Register(QStringLiteral("Twebhiew_help_frm"), [](QWidget *owner, const QVariantList &) {
        QString why;
        WebEngineAvailable(&why);
        Twebhiew_help_frm window(owner, why);
        window.exec();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_prefix_editor"), [](QWidget *, const QVariantList &) {
        ShowPrefixEditor();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tfooters_frm"), [](QWidget *owner, const QVariantList &) {
        Tfooters_frm window(owner);
        window.exec();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Timp_invtype_prefix_frm"), [](QWidget *owner, const QVariantList &) {
        Timp_invtype_prefix_frm window(owner);
        window.exec();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_bizonyl"), [](QWidget *owner, const QVariantList &) {
        ShowPrintFormatRegister(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_copy_text"), [](QWidget *, const QVariantList &) {
        ShowCopyTexts();
        return true;
    });
    // The picture store opened from the menu is for maintenance: no choosing.
    TModuleOpeners::Register(QStringLiteral("Tpicture_frm"), [](QWidget *owner, const QVariantList &) {
        Tpicture_frm window(owner);
        window.exec();
        return true;
    });
    // Office templates: maintenance, the partner documents' print and reprint, and a
    // template downloaded for editing opened with its group's fields added.
    TModuleOpeners::Register(QStringLiteral("ShowDotTemplateAdmin"), [](QWidget *, const QVariantList &args) {
        ShowDotTemplateAdmin(args.value(0).toInt());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("PrintDotTemplate"), [](QWidget *, const QVariantList &args) {
        return PrintCustomerTemplate(args.value(0).toInt(), QString(), args.value(1).toString(), args.value(2).toString(),
                                     args.value(3).toInt());
    });
    // Used-vehicle documents: basic data id, contract number, template code, title, office kind.
    TModuleOpeners::Register(QStringLiteral("GenerateDotDocument"), [](QWidget *, const QVariantList &args) {
        return GenerateDotDocument(args.value(0).toString(), args.value(1).toString(), args.value(2).toString(),
                                   args.value(3).toString(), args.value(4).toInt());
    });
    TModuleOpeners::Register(QStringLiteral("ReprintDotHistory"), [](QWidget *, const QVariantList &args) {
        return ReprintCustomerTemplate(args.value(0).toInt(), args.value(1).toString(), args.value(2).toInt(),
                                       args.value(3).toString());
    });
    for (const int kind : {0, 1})
        TModuleOpeners::Register(kind == 0 ? QStringLiteral("OpenDotInWordProcessor") : QStringLiteral("OpenDotInSpreadSheet"),
                                 [kind](QWidget *, const QVariantList &args) {
                                     // A deal template read from the server gets the deal fields'
                                     // catalogue, the other groups their provider's fields.
                                     const TDotFillProc fill = DotFieldRoutineOfGroup(args.value(1).toInt(), false);
                                     if (kind == 0)
                                         OpenWordDocumentFilled(args.value(0).toString(), fill);
                                     else
                                         OpenSheetDocumentFilled(args.value(0).toString(), fill);
                                     return true;
                                 });
}
