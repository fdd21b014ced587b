#include "masterdata/masterdatamodule.h"

#include "masterdata/registers/countrycode.h"
#include "masterdata/registers/currency.h"
#include "masterdata/registers/docketing.h"
#include "shell/moduleopeners.h"

namespace {

template <class TForm> void mdRegisterWindow(const char *className)
{
    TModuleOpeners::Register(QString::fromLatin1(className), [](QWidget *, const QVariantList &) {
        qiro::masterdata::OpenRegister([](QWidget *owner) { return new TForm(owner); });
        return true;
    });
}

} // namespace

void RegisterMasterdataModule()
{
    mdRegisterWindow<Tcountry_code_frm>("Tcountry_code_frm");
    mdRegisterWindow<Tcurrency_frm>("Tcurrency_frm");
    TModuleOpeners::Register(QStringLiteral("Open_docketing_type"), [](QWidget *, const QVariantList &) {
        OpenDocketingTypes();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_docketing_folder"), [](QWidget *, const QVariantList &) {
        OpenDocketingFolders();
        return true;
    });
}
