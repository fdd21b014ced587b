#include "office/officemodule.h"

#include "office/ovapi.h"
#include "office/ovproviders.h"
#ifdef QIRO_HAVE_LIBREOFFICE
#include "office/uno/libreoffice.h"
#endif

namespace {

TZOVGlobalProvider *ZOVGlobalProvider1 = nullptr;

} // namespace

void RegisterOfficeModule()
{
    RegisterOfficePackages();
#ifdef QIRO_HAVE_LIBREOFFICE
    RegisterLibreOfficeBackEnd();
#endif
    if (ZOVGlobalProvider1)
        return;
    ZOVGlobalProvider1 = new TZOVGlobalProvider();
    // Assigned but empty: a missing package then yields no office object instead of an
    // error, and the callers test for that themselves.
    ZOVGlobalProvider1->OnPackageNotInstalled = [](TZOVOfficeProvider *, TOVOfficeKind, TOVPackage *) {};
    ZOVGlobalProvider1->OnSpreadSheetNotInstalled = [](TZOVOfficeProvider *) {};
    ZOVGlobalProvider1->OnWordProcessorNotInstalled = [](TZOVOfficeProvider *) {};
    // Microsoft Office cannot run here: the application-wide choice starts with the
    // workbook file, which works without any office suite.
    ZOVGlobalProvider1->SetOfficeKind(ovWorkbookFile);
}
