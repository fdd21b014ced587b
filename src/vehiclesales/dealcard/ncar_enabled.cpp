// Which parts of the deal card may be edited: by the deal's state, the card mode, the
// settings and the user's rights, decided afresh after every load and step. The rules run
// in one fixed order and a later rule may close again what an earlier one opened (an
// invoiced deal's commission panel opens inside its closed financing group, a handed-over
// deal's vehicle data close after the own site opened them).

#include "vehiclesales/dealcard/ncarform.h"

#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "crm/importerpdp.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "vehicles/sales/dmvhc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QList>
#include <QPlainTextEdit>

namespace {

void neEnable(const QList<QWidget *> &parts, bool enabled)
{
    for (QWidget *w : parts)
        if (w)
            w->setEnabled(enabled);
}

} // namespace

QList<QWidget *> TfrmNcar::EnabledStateParts(TNcarEnabledPart part) const
{
    const auto named = [this](std::initializer_list<const char *> names) {
        QList<QWidget *> found;
        for (const char *name : names)
            if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
                found << w;
        return found;
    };
    switch (part) {
    case TNcarEnabledPart::VehicleDataPage: {
        // The deal's partners and prices, the sale tab and the follow-up pages beside the
        // vehicle tracking, which has its own right.
        QList<QWidget *> page{gbPartner, findChild<QWidget *>(QStringLiteral("gbPrices")), ts_sales};
        for (int i = 0; pcFollowUp && i < pcFollowUp->count(); ++i)
            if (pcFollowUp->widget(i)->objectName() != QLatin1String("ts_factory_datas"))
                page << pcFollowUp->widget(i);
        return page;
    }
    case TNcarEnabledPart::FactoryData:
        return named({"ts_factory_datas"});
    case TNcarEnabledPart::OtherData:
        return {ts_codes};
    case TNcarEnabledPart::Memo:
        return {aMemo};
    case TNcarEnabledPart::FinanceType:
        return named({"ceNCAR_FINANCE_TYPE", "deFINANCE_CLEARING_DATE"});
    case TNcarEnabledPart::Locator:
        return named({"aTarolasiLokator", "aTarolasiLokator2", "atarolasikod"});
    case TNcarEnabledPart::SuspendedFrames:
        return named({"ts_attachment", "ts_vhc_claim", "ts_vhc_cost"});
    case TNcarEnabledPart::Fleet:
        return {cbFleet, eFleetCode};
    case TNcarEnabledPart::FleetSales:
        return {chk_fleet_company_sales, cmbe_end_user_customer, cmbe_driver_customer};
    }
    return {};
}

void TfrmNcar::setFieldsEnabledState()
{
    if (!qryData->Active() || qryData->RecordCount() == 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto flag = [dm](const char *code) { return dm && dm->GetSysParamFlag(QLatin1String(code)); };
    const auto right = [](const char *code) { return HasRight(QLatin1String(code), false); };
    const auto parts = [this](TNcarEnabledPart part) { return EnabledStateParts(part); };
    const bool support = dm && dm->HasSupportLevel1Role(false);
    const bool factoryRight = right("ncar_func_factory_data_edit");
    const int state = StoredDealState();
    const QChar mode = FCardMode;
    const bool ownSite = mode == u'0' || mode == u'1';
    const bool elsewhere = mode == u'2' || mode == u'3' || mode == u'4';

    // 1. The other-site warning locks the vehicle's identifiers first.
    ShowOtherSiteWarning();

    // 2. The own site's open deals are edited; a deal in transfer keeps its other data,
    // memo and stock finance type. Opening the page reopens the groups that the rules
    // below may have closed for the previous deal.
    if (ownSite && state != 6) {
        neEnable(parts(TNcarEnabledPart::VehicleDataPage), true);
        neEnable({p_basic_data, ts_reserve, ts_discount, ts_contract, ts_invoice, grpb_financing,
                  pFIN_MARGIN, grpbEXPECTED_RELEASE_DATE},
                 true);
        neEnable(parts(TNcarEnabledPart::OtherData) + parts(TNcarEnabledPart::Memo) +
                     parts(TNcarEnabledPart::FinanceType),
                 true);
        neEnable(parts(TNcarEnabledPart::FactoryData), factoryRight);
        neEnable({de_repurchase_date, cue_repurchase_amount, mem_repurchase_memo},
                 chk_repurchase->isEnabled() && chk_repurchase->isChecked());
    } else {
        neEnable(parts(TNcarEnabledPart::VehicleDataPage), false);
        p_basic_data->setEnabled(false);
        // A closed deal keeps nothing open; the others only in transfer.
        const bool inTransfer = state != 6 && mode == u'2';
        neEnable(parts(TNcarEnabledPart::OtherData) + parts(TNcarEnabledPart::Memo) +
                     parts(TNcarEnabledPart::FinanceType),
                 inTransfer);
        neEnable(parts(TNcarEnabledPart::FactoryData), inTransfer && factoryRight);
        if (state != 6)
            neEnable({ceORDERING_RESPONSIBLE_USR, ceSALESMAN_USR, cmbeADMINISTRATOR_USR}, false);
    }

    // 3. The deposit to pay needs a buyer.
    const TField *ownsite = qryData->FindField(QStringLiteral("OWNSITE"));
    if (ceCustomer->CustomValue().toInt() == 0)
        ceDEPOSIT_PRICE_BR->setEnabled(false);
    else if (ownsite && !ownsite->IsNull() && mode != u'2')
        ceDEPOSIT_PRICE_BR->setEnabled(true);

    // 4. The sale steps and the sale pages.
    const QString order = ebOwnOrderNumber->text();
    if (elsewhere) {
        UpdateSaleStepButtons();
        btn_importer_pdp_limitation->setVisible(dm && dm->IsMultiSite() && ImporterPdpLimitationVisible(order));
    } else {
        // 4.1, 4.3: the steps, the rounding box and the contract deletions by state and level.
        UpdateSaleStepButtons();
        // 4.2
        btn_importer_pdp_limitation->setVisible(ImporterPdpLimitationVisible(order));
        // 4.4: the reservation only before the pre-contract; from it the buyer and the sale
        // direction are fixed. A free deal reopens what a later deal closed.
        if (state < 2) {
            ts_reserve->setEnabled(true);
            ceCustomer->setEnabled(true);
            dblcmbExportType->setEnabled(true);
        } else {
            neEnable({dblcmbExportType, ceCustomer, ceCustomer_contact, ts_reserve}, false);
            btnReservingHistory->setEnabled(true);
        }
        // 4.5
        if (state < 3 && ownSite) {
            ceCustomer_contact->setEnabled(ceCustomer->CustomValue().toInt() > 0);
            cmbeFINANCIER_CONTACT->setEnabled(cmbeFINANCIER->CustomValue().toInt() > 0);
            neEnable({ceDISCOUNT_PERCENTAGE_ACTION_NE, ceDISCOUNT_PERCENTAGE_ACTION_BR, ceDISCOUNT_PRICE_ACTION_NE,
                      ceDISCOUNT_PRICE_ACTION_BR, ceACTION},
                     cbAction->isChecked());
            neEnable({ceDISCOUNT_PERCENTAGE_FLEET_NE, ceDISCOUNT_PERCENTAGE_FLEET_BR, ceDISCOUNT_PRICE_FLEET_NE,
                      ceDISCOUNT_PRICE_FLEET_BR},
                     cbFleet->isChecked());
        }
        // 4.6
        if (state < 6)
            UpdateFinancingBlock();
        // 4.7: once invoiced the partners and the promised date are fixed, the financing
        // changes only with its own right.
        if (state > 3) {
            neEnable({gbPartner, ts_reserve, grpbEXPECTED_RELEASE_DATE}, false);
            const bool financial = right("ncar_edit_financial_data");
            neEnable({grpb_financing, pFIN_MARGIN}, financial);
        }
        // 4.8: from the contract the discounts are settled; of the accessories only a
        // separately invoiced, open one is still invoiced or dropped. The discount items
        // keep their own frame's rules: it opens a settled deal's items for viewing only.
        if (state == 3 || state == 4 || state == 5 || state == 6 || state == 100) {
            ts_discount->setEnabled(false);
            if (p_accessories) {
                SoftEnableChildren(false, p_accessories);
                const TZRpcClientDBQuery *list = EnsureDmVHC() ? TdmVHC::Instance()->qryAccessories : nullptr;
                bool separate = false;
                if (list && list->Active() && list->RecordCount() > 0) {
                    const TField *kind = list->FindField(QStringLiteral("ACC_TYPE_ID"));
                    const TField *stat = list->FindField(QStringLiteral("STAT_ID"));
                    separate = kind && kind->AsString() == QLatin1String("3") && !(stat && stat->AsInteger() == 12);
                }
                neEnable({Btn_FCJ_Inv, BtnFCJDel}, separate);
            }
        }
        // 4.9
        SetAccessoryButtons();
        // 4.10: handed over, the vehicle's data, the contract and the invoicing are fixed.
        if (state == 5 || state == 6 || state == 100)
            neEnable({p_basic_data, ts_contract, ts_invoice}, false);
        // 4.11: a suspended or deleted deal keeps its memo, follow-up data, attachments,
        // claims and costs open.
        if (state == 90 || state == 99) {
            neEnable(parts(TNcarEnabledPart::VehicleDataPage), false);
            neEnable(parts(TNcarEnabledPart::FactoryData), factoryRight);
            neEnable(parts(TNcarEnabledPart::OtherData) + parts(TNcarEnabledPart::FinanceType) +
                         parts(TNcarEnabledPart::Locator) + parts(TNcarEnabledPart::Memo) +
                         parts(TNcarEnabledPart::SuspendedFrames),
                     true);
        }
        // 4.12: the invoice needs the vehicle's numbers again, and the financier's commission
        // is settled after it.
        if (state == 4)
            neEnable({ebFactoryOrderNumber, ebLicPlateNumber, ebVIN, ebMotorSerialNumber, pFIN_MARGIN}, true);
        // 4.13: a closed deal's fleet data and financing memo are fixed.
        const bool open = state != 6;
        neEnable(parts(TNcarEnabledPart::Fleet) + parts(TNcarEnabledPart::FleetSales), open);
        mFIN_MEMO->setEnabled(open);
        if (open) {
            neEnable({btnMediaAdvertisingAdd, btnMediaAdvertisingDel}, cbMEDIA_ADVERTISING->isChecked());
            neEnable({btnMediaCustomerRecommendationAdd, btnMediaCustomerRecommendationDel},
                     cbMEDIA_CUSTOMER_RECOMMENDATION->isChecked());
        }
        // 4.14: an importer names the dealer's users of the contracts until they are made.
        if (flag("vhc_importer_functions_enabled") && dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4) {
            cmbePreContractDealerUsrID->setEnabled(state < 2);
            cmbeContractDealerUsrID->setEnabled(state < 3);
        }
    }

    // 5. The buyer's ZIZ and e-mail consents.
    LoadDealMessageRequests();
    // 6. The deal state is changed by hand only with the right and the setting, or by support.
    bool stateEditable = false;
    if (state != 6 && ownSite)
        stateEditable = (right("ncar_func_customer_status_change") && flag("ncar_cus_stat_man_edit_enabled")) || support;
    dblcmbCustomerStatus->setEnabled(stateEditable);
    // 7. The factory status needs the factory data right; without the stock's own vouchers
    // an invoiced stock vehicle keeps the stock status it was sold from.
    bool factoryStatus = state != 6 && (ownSite || mode == u'2') && factoryRight;
    if (!flag("use_car_inventory_internal_voucher") && state > 3) {
        const TField *stock = qryData->FindField(QStringLiteral("stock_factory_status_id"));
        if (stock && !stock->IsNull() && dblcmbFactoryStatus->currentData().toInt() == stock->AsInteger())
            factoryStatus = false;
    }
    dblcmbFactoryStatus->setEnabled(factoryStatus);
    // 8.
    if (flag("factory_orderno_edit"))
        ebFactoryOrderNumber->setEnabled(factoryRight || support);
    // 9. The deal moves to another site by hand only where the setting and the right allow,
    // until it is handed over.
    dblcmbSiteName->setEnabled(flag("vehicle_manual_site_change") && right("vehicle_manual_site_change") && state <= 4);
    // 10. The vehicle's own card is always at hand.
    btnVehicleData->setEnabled(true);
    // 11., 12.
    SetSaleStepCaptions();
    AdjustCustomerButtons();
    // 13. A dealer's card is compared with the importer's where the importer's data are shown.
    const bool compare = !flag("vhc_importer_functions_enabled") && flag("ncar_show_importer_datas") &&
                         SelectedText("IMPORTER_INDICATOR").isEmpty();
    btnImporterDif->setVisible(compare);
    btnImporterDif->setEnabled(compare);
}
