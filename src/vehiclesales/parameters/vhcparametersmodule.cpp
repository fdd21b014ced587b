#include "vehiclesales/parameters/vhcparametersmodule.h"

#include "shell/moduleopeners.h"
#include "vehiclesales/parameters/ncaractionstatistic.h"
#include "vehiclesales/parameters/ncarpartnermarketing.h"
#include "vehiclesales/parameters/ncarstockquery.h"
#include "vehiclesales/parameters/officialfees.h"
#include "vehiclesales/parameters/ucarconditionsdef.h"
#include "vehiclesales/parameters/vhcclaimtemplateframe.h"
#include "vehiclesales/parameters/vhcdefaulttax.h"
#include "vehiclesales/parameters/vehiclebilling.h"
#include "vehiclesales/parameters/vhcnegsubstatus.h"
#include "vehiclesales/parameters/vistareportimport.h"
#include "vehiclesales/parameters/vistastatus.h"

#include <QVariantList>

void RegisterVhcParameters()
{
    // The claim and cost templates of new (1) and of used (2) vehicles.
    TModuleOpeners::Register(QStringLiteral("Open_vhc_claim_template_frame_1"), [](QWidget *, const QVariantList &) {
        ShowVhcClaimTemplates(1, 0, 0);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_vhc_claim_template_frame_2"), [](QWidget *, const QVariantList &) {
        ShowVhcClaimTemplates(2, 0, 0);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("TUCAR_CONDITIONS_DEF_frm"), [](QWidget *, const QVariantList &) {
        ShowUcarConditionsDef();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_vhc_default_tax"), [](QWidget *, const QVariantList &) {
        ShowVhcDefaultTax();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ncar_showroom"), [](QWidget *, const QVariantList &) {
        ShowShowroomQuery();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ncar_finance"), [](QWidget *, const QVariantList &) {
        ShowNcarFinanceQuery();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tgk_hat_dijak_frm"), [](QWidget *, const QVariantList &) {
        ShowOfficialFees();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_vistastatus"), [](QWidget *, const QVariantList &) {
        ShowVistaStatuses();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_vhc_neg_substatus"), [](QWidget *, const QVariantList &) {
        ShowVhcNegSubstatuses();
        return true;
    });
    // Both menu rows of the manufacturer's vehicle invoices; no right is asked.
    TModuleOpeners::Register(QStringLiteral("Open_ford_vehicle_billing"), [](QWidget *, const QVariantList &) {
        ShowVehicleBilling();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ncar_list_action_statistic"), [](QWidget *, const QVariantList &) {
        ShowMarketingActionStatistic();
        return true;
    });
    // Opened for everyone; the brand criterion asks its own right.
    TModuleOpeners::Register(QStringLiteral("Open_ncar_marketing_sales_fmh"), [](QWidget *, const QVariantList &) {
        ShowPartnerMarketingList();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tnobcm_vista_import_frm"), [](QWidget *, const QVariantList &) {
        ShowVistaReportImport();
        return true;
    });
}
