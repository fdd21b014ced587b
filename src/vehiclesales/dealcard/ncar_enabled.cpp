// Which parts of the deal card may be edited: by the deal's state, the card mode, the
// settings and the user's rights, decided afresh after every load and step.

#include "vehiclesales/dealcard/ncarform.h"

#include "controls/zcomboedit.h"
#include "crm/importerpdp.h"
#include "controls/zdateedit.h"
#include "controls/znumedit.h"
#include "controls/zbuttons.h"
#include "controls/zstdctrls.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

void TfrmNcar::setFieldsEnabledState()
{
    if (!qryData->Active() || qryData->RecordCount() == 0)
        return;
    ShowOtherSiteWarning();
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto flag = [dm](const char *code) { return dm && dm->GetSysParamFlag(QLatin1String(code)); };
    const auto right = [](const char *code) { return HasRight(QLatin1String(code), false); };
    const bool support = dm && dm->HasSupportLevel1Role(false);
    const int state = StoredDealState();
    const QChar mode = FCardMode;
    const bool ownSite = mode == u'0' || mode == u'1';

    // The own site's deals are edited; a deal in transfer keeps only its memo.
    const bool editable = ownSite && state != 6;
    p_basic_data->setEnabled(editable);
    gbPartner->setEnabled(editable);
    aMemo->setEnabled(editable || (state != 6 && mode == u'2'));
    if (!editable && state != 6) {
        ceSALESMAN_USR->setEnabled(false);
        cmbeADMINISTRATOR_USR->setEnabled(false);
    }
    // The deposit to pay needs a buyer.
    const TField *ownsite = qryData->FindField(QStringLiteral("OWNSITE"));
    if (ceCustomer->CustomValue().toInt() == 0)
        ceDEPOSIT_PRICE_BR->setEnabled(false);
    else if (ownsite && !ownsite->IsNull() && mode != u'2')
        ceDEPOSIT_PRICE_BR->setEnabled(true);

    // The sale tab follows the vehicle data; the vehicle tracking needs the factory data
    // right, also for a deal in transfer.
    const bool factoryRight = right("ncar_func_factory_data_edit");
    ts_sales->setEnabled(editable);
    ts_koordinalas->setEnabled(editable || (state != 6 && mode == u'2'));
    if (QWidget *factory = findChild<QWidget *>(QStringLiteral("ts_factory_datas")))
        factory->setEnabled(factoryRight && (editable || (state != 6 && mode == u'2')));
    for (QWidget *w : {static_cast<QWidget *>(de_repurchase_date), static_cast<QWidget *>(cue_repurchase_amount),
                       static_cast<QWidget *>(mem_repurchase_memo)})
        w->setEnabled(chk_repurchase->isEnabled() && chk_repurchase->isChecked());
    // The sale pages reopen for each deal; the rules below close them again.
    for (QWidget *page : {ts_reserve, ts_discount, ts_financing, ts_contract, ts_invoice})
        page->setEnabled(true);
    dblcmbExportType->setEnabled(true);

    if (mode != u'2' && mode != u'3' && mode != u'4') {
        // The reservation only before the pre-contract; the sale direction is fixed from it.
        ts_reserve->setEnabled(state < 2);
        if (state >= 2)
            dblcmbExportType->setEnabled(false);
        if (state < 3 && ownSite) {
            cmbeFINANCIER_CONTACT->setEnabled(cmbeFINANCIER->CustomValue().toInt() > 0);
            for (QWidget *w : {static_cast<QWidget *>(ceDISCOUNT_PERCENTAGE_ACTION_NE),
                               static_cast<QWidget *>(ceDISCOUNT_PERCENTAGE_ACTION_BR),
                               static_cast<QWidget *>(ceDISCOUNT_PRICE_ACTION_NE),
                               static_cast<QWidget *>(ceDISCOUNT_PRICE_ACTION_BR), static_cast<QWidget *>(ceACTION)})
                w->setEnabled(cbAction->isChecked());
            for (QWidget *w : {ceDISCOUNT_PERCENTAGE_FLEET_NE, ceDISCOUNT_PERCENTAGE_FLEET_BR,
                               ceDISCOUNT_PRICE_FLEET_NE, ceDISCOUNT_PRICE_FLEET_BR})
                w->setEnabled(cbFleet->isChecked());
        }
        // Once invoiced the financing changes only with its own right.
        if (state > 3)
            ts_financing->setEnabled(right("ncar_edit_financial_data"));
        // Contracted and later the discounts are settled.
        if (state == 3 || state == 4 || state == 5 || state == 6 || state == 100)
            ts_discount->setEnabled(false);
        // The accessory list itself is never edited in place; its buttons follow the level
        // and the work orders.
        SetAccessoryButtons();
        if (state == 5 || state == 6 || state == 100) {
            ts_contract->setEnabled(false);
            ts_invoice->setEnabled(false);
        }
        // A suspended or deleted deal keeps its memo and its follow-up data open.
        if (state == 90 || state == 99) {
            ts_sales->setEnabled(false);
            ts_koordinalas->setEnabled(true);
            if (QWidget *factory = findChild<QWidget *>(QStringLiteral("ts_factory_datas")))
                factory->setEnabled(factoryRight);
        }
        // A closed deal's fleet data and financing memo are fixed.
        for (QWidget *w : {static_cast<QWidget *>(cbFleet), static_cast<QWidget *>(eFleetCode),
                           static_cast<QWidget *>(chk_fleet_company_sales), static_cast<QWidget *>(mFIN_MEMO)})
            w->setEnabled(state != 6);
        if (state != 6) {
            btnMediaAdvertisingAdd->setEnabled(cbMEDIA_ADVERTISING->isChecked());
            btnMediaAdvertisingDel->setEnabled(cbMEDIA_ADVERTISING->isChecked());
            btnMediaCustomerRecommendationAdd->setEnabled(cbMEDIA_CUSTOMER_RECOMMENDATION->isChecked());
            btnMediaCustomerRecommendationDel->setEnabled(cbMEDIA_CUSTOMER_RECOMMENDATION->isChecked());
        }
        if (flag("vhc_importer_functions_enabled") && dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4) {
            cmbePreContractDealerUsrID->setEnabled(state < 2);
            cmbeContractDealerUsrID->setEnabled(state < 3);
        }
    }

    if (mode != u'2' && mode != u'3' && mode != u'4') {
        // From the pre-contract on the buyer is fixed.
        if (state >= 2) {
            ceCustomer->setEnabled(false);
            ceCustomer_contact->setEnabled(false);
        } else {
            ceCustomer->setEnabled(true);
        }
        if (state < 3 && ownSite)
            ceCustomer_contact->setEnabled(ceCustomer->CustomValue().toInt() > 0);
        if (state > 3) {
            gbPartner->setEnabled(false);
            grpbEXPECTED_RELEASE_DATE->setEnabled(false);
        }
        if (state == 4) {
            p_basic_data->setEnabled(true);
            for (TZEdit *e : {ebFactoryOrderNumber, ebLicPlateNumber, ebVIN, ebMotorSerialNumber})
                e->setEnabled(true);
        }
        if (state == 5 || state == 6 || state == 100)
            p_basic_data->setEnabled(false);
    }
    LoadDealMessageRequests();
    AdjustCustomerButtons();
    // The deal state is changed by hand only with the right and the setting, or by support.
    bool stateEditable = false;
    if (state != 6 && ownSite)
        stateEditable = (right("ncar_func_customer_status_change") && flag("ncar_cus_stat_man_edit_enabled")) || support;
    dblcmbCustomerStatus->setEnabled(stateEditable);
    // The factory status needs the factory data right; without the stock's own vouchers an
    // invoiced stock vehicle keeps the stock status it was sold from.
    bool factoryStatus = state != 6 && (ownSite || mode == u'2') && right("ncar_func_factory_data_edit");
    if (!flag("use_car_inventory_internal_voucher") && state > 3) {
        const TField *stock = qryData->FindField(QStringLiteral("stock_factory_status_id"));
        if (stock && !stock->IsNull() && dblcmbFactoryStatus->currentData().toInt() == stock->AsInteger())
            factoryStatus = false;
    }
    dblcmbFactoryStatus->setEnabled(factoryStatus);
    if (flag("factory_orderno_edit"))
        ebFactoryOrderNumber->setEnabled(right("ncar_func_factory_data_edit") || support);
    // The deal moves to another site by hand only where the setting and the right allow,
    // until it is handed over.
    dblcmbSiteName->setEnabled(flag("vehicle_manual_site_change") && right("vehicle_manual_site_change") && state <= 4);
    // The importer's personal-data limitation of the deal; a deal of another site shows it
    // only in multi-site operation.
    const QString order = ebOwnOrderNumber->text();
    btn_importer_pdp_limitation->setVisible((ownSite || (dm && dm->IsMultiSite())) &&
                                            ImporterPdpLimitationVisible(order));
    // A dealer's card is compared with the importer's where the importer's data are shown.
    const bool compare = !flag("vhc_importer_functions_enabled") && flag("ncar_show_importer_datas") &&
                         SelectedText("IMPORTER_INDICATOR").isEmpty();
    btnImporterDif->setVisible(compare);
    btnImporterDif->setEnabled(compare);
    // The sale steps last, so that their captions follow the state just set.
    UpdateSaleSteps();
}
