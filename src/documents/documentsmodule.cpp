#include "documents/documentsmodule.h"

#include "documents/formats/printformatregister.h"
#include "shell/moduleopeners.h"

void RegisterDocumentsModule()
{
    TModuleOpeners::Register(QStringLiteral("Open_bizonyl"), [](QWidget *owner, const QVariantList &) {
        ShowPrintFormatRegister(owner);
        return true;
    });
}
