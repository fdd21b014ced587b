#include "crm/crmmodule.h"

#include "crm/countryregisters.h"
#include "crm/postcodes.h"
#include "crm/customerpdpfull.h"
#include "crm/customerprinttemplates.h"
#include "crm/nameday.h"
#include "crm/tasktypes.h"
#include "crm/userdata.h"
#include "crm/ziztemplates.h"
#include "shell/customerpdp.h"
#include "shell/moduleopeners.h"

#include <QVariantList>

void RegisterCrmModule()
{
    TModuleOpeners::Register(QStringLiteral("Open_ziz_template"), [](QWidget *, const QVariantList &) {
        ShowZizTemplates();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_nameday"), [](QWidget *, const QVariantList &) {
        ShowNamedayWindow();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Ttask_type_frm"), [](QWidget *, const QVariantList &) {
        qiro::masterdata::OpenRegister([](QWidget *owner) { return new Ttask_type_frm(owner); });
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tuserdata_type_frm"), [](QWidget *, const QVariantList &) {
        qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tuserdata_type_frm(owner); });
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tuserdata_frm"), [](QWidget *, const QVariantList &) {
        qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tuserdata_frm(owner); });
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowCustomerPrintTemplates"), [](QWidget *, const QVariantList &args) {
        ShowCustomerPrintTemplates(args.isEmpty() ? 0 : args.first().toInt());
        return true;
    });
    CustomerPdpConsentHook() = &ShowCustomerPdpConsentWindow;
    RegisterCountryRegisterOpeners();
    RegisterPostcodeOpeners();
    TModuleOpeners::Register(QStringLiteral("Open_task_type_link"), [](QWidget *, const QVariantList &args) {
        ShowTaskTypeChains(args.isEmpty() ? 0 : args.first().toInt());
        return true;
    });
}
