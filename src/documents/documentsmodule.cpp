#include "documents/documentsmodule.h"

#include "documents/output/workerbarcodes.h"

#include "documents/formats/copytexts.h"
#include "documents/formats/formatfiles.h"
#include "documents/formats/printformatregister.h"
#include "documents/output/gridexportprint.h"
#include "documents/prefixes/impinvtypeprefix.h"
#include "documents/prefixes/invoicefooters.h"
#include "documents/prefixes/prefixeditor.h"
#include "documents/prefixes/prefixchooser.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

void RegisterDocumentsModule()
{
    InstallGridExportPrint();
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
}
