// The stock vouchers of the deal card: the vehicle's receipt into stock and its issue from
// it, where the installation keeps its vehicles in stock through internal vouchers.

#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/dealcard/ncarpagebuilder.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zstdctrls.h"
#include "framework/rightnames.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace ncarload;

void TfrmNcar::buildStockVoucherButtons(QBoxLayout *row)
{
    grpbIN_OUT_INVENTORY = new QGroupBox(PageCarSale);
    grpbIN_OUT_INVENTORY->setObjectName(QStringLiteral("grpbIN_OUT_INVENTORY"));
    auto *buttons = new QHBoxLayout(grpbIN_OUT_INVENTORY);
    buttons->setContentsMargins(4, 2, 4, 2);
    Btn_Into_Inventory =
        new TZButton(GetLangText(1094654, QStringLiteral("Bevétjegy")), grpbIN_OUT_INVENTORY);
    Btn_Into_Inventory->setObjectName(QStringLiteral("Btn_Into_Inventory"));
    Btn_Into_exp = new TZButton(GetLangText(9530701, QStringLiteral("Kivétjegy")), grpbIN_OUT_INVENTORY);
    Btn_Into_exp->setObjectName(QStringLiteral("Btn_Into_exp"));
    buttons->addWidget(Btn_Into_Inventory);
    buttons->addWidget(Btn_Into_exp);
    row->addWidget(grpbIN_OUT_INVENTORY);
    connect(Btn_Into_Inventory, &QPushButton::clicked, this, [this] { Btn_Into_InventoryClick(); });
    connect(Btn_Into_exp, &QPushButton::clicked, this, [this] { Btn_Into_expClick(); });
    // Until the window is shown nobody may write a voucher from it.
    Btn_Into_Inventory->setVisible(false);
    Btn_Into_exp->setVisible(false);
    grpbIN_OUT_INVENTORY->setVisible(false);
}

void TfrmNcar::ShowStockVoucherButtons()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The right is the one of the vehicle kind the card searches: used vehicles have their own.
    const char *right = rgSearchUCAR->isChecked() ? INTV_TYPE_usedcar_inout : INTV_TYPE_newcar_inout;
    const bool vouchers = dm && dm->GetSysParamFlag(QStringLiteral("use_car_inventory_internal_voucher")) &&
                          HasRight(QLatin1String(right), false);
    Btn_Into_Inventory->setVisible(vouchers);
    Btn_Into_exp->setVisible(vouchers);
    grpbIN_OUT_INVENTORY->setVisible(!Btn_Into_Inventory->isHidden() || !Btn_Into_exp->isHidden());
}

void TfrmNcar::Btn_Into_InventoryClick()
{
    // The receipt is valued at the deal's full net purchase price.
    const double purchase = nsValue(qryDataPrices.get(), "PURCHASE_PRICE_FULL_NE").toDouble();
    if (!TVehicleSalesServices::ShowVehicleReceiptVoucher(this, ebOwnOrderNumber->text(), purchase))
        return;
    // The voucher changes the deal's stock figures: read them again.
    FReloadDeal = true;
    LoadDealDataSets();
}

void TfrmNcar::Btn_Into_expClick()
{
    if (!TVehicleSalesServices::ShowVehicleIssueVoucher(this, ebOwnOrderNumber->text(), false))
        return;
    FReloadDeal = true;
    LoadDealDataSets();
}
