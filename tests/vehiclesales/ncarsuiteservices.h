#pragma once
// What the deal card's suites undo when they end: the openers and slots the vehicle-sales
// module registered, so that later suites find the area's services as they were.

#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcsalesservices.h"

namespace ncartest {

inline void ForgetDealCardServices()
{
    TModuleOpeners::Unregister(QStringLiteral("OpenNcarDealCard"));
    TModuleOpeners::Unregister(QStringLiteral("ShowNcarDealCard"));
    TModuleOpeners::Unregister(QStringLiteral("Open_ncar_alert_expected_release"));
    TModuleOpeners::Unregister(QStringLiteral("Open_vhc_discount_model"));
    TModuleOpeners::Unregister(QStringLiteral("Open_financing_missing_doc"));
    TModuleOpeners::Unregister(QStringLiteral("Open_vhc_discount_model_item"));
    TModuleOpeners::Unregister(QStringLiteral("Open_ncar_reserving_frame"));
    TVehicleSalesServices::OpenNcarDealCardSlot() = {};
    TVehicleSalesServices::ShowNcarDealCardSlot() = {};
    TVehicleSalesServices::EditVhcDiscountItemSlot() = {};
    TVehicleSalesServices::EditVhcDiscountValueSlot() = {};
    TVehicleSalesServices::ChooseVhcDiscountModelSlot() = {};
    TVehicleSalesServices::ShowVhcDepositSlot() = {};
    TVehicleSalesServices::ChooseFinancingMissingDocSlot() = {};
    TVehicleSalesServices::ShowVhcDepositInvoicesSlot() = {};
    TVehicleSalesServices::ShowBulkOperationResultsSlot() = {};
    TVehicleSalesServices::ChooseNcarVehicleGroupSlot() = {};
    TVehicleSalesServices::ChooseNcarFinanceTypeSlot() = {};
    TVehicleSalesServices::ChooseNcarBmiModelCategorySlot() = {};
    TVehicleSalesServices::ChooseStoringPositionSlot() = {};
}

} // namespace ncartest
