// Vehicle-deal documents on the reference server: WRITE_PRINT_HIST_NCAR records a print
// of a deal's template in the deal's print history with the deal's values as they stand
// (the base row), its option, accessory and discount lines and the snapshots of the
// site, the vehicle, the users and the parties; the combined template-data call answers
// the base row and the lines of an entry, and the print-history calls read each part on
// its own. Entries recorded before the base row was kept (the older prints) read it
// from the deal as it stands now. The deal's WLTP inputs and the values kept with a
// print live here too.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "dotprint.h"
#include "filestore.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Every column a deal template's deal, price and legacy rows read from the base row.
const char *const kNdBaseNames =
    "OwnOrderNumber FactoryOrderNumber ContractNumber PreContractDate ContractDate ContractExpiryDate "
    "PerformDate ExpectedReleaseDate NCAREXPECTEDARRIVALDATE GateReleaseDate VehicleArrivalDate "
    "BidExpiryDate BidNumber SalesType Memo INVOICING_MEMO Action ActionSource ContractUser "
    "ADMINISTRATOR_USR_NAME CurrentUser CurrentDate ColorCode ModelCode OrderCode SELL_TAX_NAME "
    "SELL_TAX_VALUE SELL_CURRENCY_NAME SELL_CURRENCY_CODE SELL_CURRENCY_RATE SELL_CURRENCY_RATE_TYPE "
    "PURC_TAX_NAME PURC_TAX_VALUE PURC_CURRENCY_NAME PURC_CURRENCY_CODE PURC_CURRENCY_RATE "
    "PURC_CURRENCY_RATE_TYPE REG_VAT_TAX_NAME REG_VAT_TAX_VALUE REG_VAT_CURRENCY_NAME "
    "REG_VAT_CURRENCY_CODE REG_VAT_CURRENCY_RATE REG_VAT_CURRENCY_RATE_TYPE FIN_CREDIT_AMOUNT "
    "FIN_SELF_SOURCE_PERCENT FIN_SELF_SOURCE_AMOUNT FIN_AMOUNT_PER_MONTH FIN_DURATION FIN_CURRENCY_NAME "
    "FIN_COMMISSION_PERCENT FIN_COMMISSION_AMOUNT FIN_MEMO FIN_CONTRACT_DATE FIN_SEND_TO_FINANCIER_DATE "
    "FIN_CREDIT_PAYMENT_DATE FIN_MISSING_DOC_WAIT_DATE FIN_MISSING_DOC_NOTIFY_DATE "
    "FIN_MISSING_DOC_DONE_DATE FIN_ACCEPTANCE_WAIT_DATE FIN_ACCEPTANCE_DONE_DATE "
    "FIN_ACCEPTANCE_NOTIFY_DATE FIN_CONTRACT_NUMBER INS_TPI_SELF_CONTRACT INS_TPI_NEW_ENTRANT "
    "INS_TPI_OLD_ENTRANT INS_TPI_PARALLEL INS_TPI_INSURER_NAME INS_TPI_PREV_INSURER_NAME "
    "INS_TPI_PREV_LIC_PLATE_NUMBER INS_TPI_PREV_POLICY_NUMBER INS_TPI_PREV_BONUS_CLASS "
    "INS_TPI_CURR_BONUS_CLASS INS_TPI_AMOUNT_PER_YEAR INS_TPI_AMOUNT_INITIAL INS_TPI_PAYMENT_TYPE_NAME "
    "INS_TPI_PAYMENT_FREQ_NAME INS_TPI_COMMISSION_PERCENT INS_TPI_COMMISSION_AMOUNT "
    "INS_TPI_CONTRACT_DATE INS_TPI_CONTRACT_NUMBER INS_CASCO_SELF_CONTRACT INS_CASCO_NO_CASCO "
    "INS_CASCO_INSURER_NAME INS_CASCO_SELF_SOURCE_PERCENT INS_CASCO_SELF_SOURCE_AMOUNT "
    "INS_CASCO_PREV_BONUS_CLASS INS_CASCO_CURR_BONUS_CLASS INS_CASCO_AMOUNT_PER_YEAR "
    "INS_CASCO_AMOUNT_INITIAL INS_CASCO_PAYMENT_TYPE_NAME INS_CASCO_PAYMENT_FREQ_NAME "
    "INS_CASCO_COMMISSION_PERCENT INS_CASCO_COMMISSION_AMOUNT INS_CASCO_CONTRACT_DATE "
    "INS_CASCO_CONTRACT_NUMBER INS_MEMO VHC_DOCUMENTS_DONE_DATE VHC_DOCUMENTS_NOTIFY_DATE "
    "VHC_LICENCE_DONE_DATE VHC_LICENCE_NOTIFY_DATE VHC_GREEN_CARD_DONE_DATE VHC_GREEN_CARD_NOTIFY_DATE "
    "VHC_GENUINENESS_DONE_DATE VHC_GENUINENESS_NOTIFY_DATE VHC_OFFICE_REGIST_DONE_DATE "
    "VHC_OFFICE_REGIST_NOTIFY_DATE VHC_INSTALLATION_MEMO RELEASE_FINAL_REVIEW_USR_NAME "
    "RELEASE_FINAL_REVIEW_DATE RELEASE_SCHEDULE_USR_NAME RELEASE_SCHEDULE_DATE RELEASE_PLANNED_DATE "
    "RELEASE_MEMO VEHICLE_PROPERTY_TAX_AMOUNT BRAND MODEL MODELYEAR TYPE DESIGN MOTORTYPE COLOR CARPET "
    "GEAR DRIVE ConditionSurveyingUsr PurchaseUsr PurchaseContractNumber ConditionSurveyingDate "
    "PurchaseDate ConsignContractReviewDate PurchasePriceBR ConsignFixPriceBR "
    "ConsignCommissionPercentage PlannedPriceMinimalBR PlannedPriceBR CAR_KEY_IDENTIFICATOR "
    "KM_WHEN_PURCHASING KM_WHEN_SELLING TAROLASI_KODSZAM TAROLASI_LOKATOR ListPriceBaseNE "
    "ListPriceBaseBR ListPriceBaseTAX ListPriceBaseWithoutRegVatNE ListPriceBaseWithoutRegVatBR "
    "ListPriceBaseWithoutRegVatTAX ListPriceFullNE ListPriceFullBR ListPriceFullTAX "
    "ListPriceFullWithoutRegVatNE ListPriceFullWithoutRegVatBR ListPriceFullWithoutRegVatTAX "
    "DepositPriceBR DepositPricePrecontractBR SellPriceBaseNE SellPriceBaseBR SellPriceBaseTAX "
    "SellPriceBaseWithoutRegVatNE SellPriceBaseWithoutRegVatBR SellPriceBaseWithoutRegVatTAX "
    "SellPriceFullNE SellPriceFullBR SellPriceFullTAX DiscountPercentageDealer DiscountPercentageAction "
    "DiscountPercentageFleet DiscountPriceFullNE DiscountPriceFullBR DiscountPriceDealerNE "
    "DiscountPriceDealerBR DiscountPriceActionNE DiscountPriceActionBR DiscountPriceFleetNE "
    "DiscountPriceFleetBR OptionsListPriceNE OptionsListPriceBR OptionsListPriceTAX "
    "AccessoriesPriceIncludedNE AccessoriesPriceIncludedBR AccessoriesPriceIncludedTAX "
    "AccessoriesPriceDetailedNE AccessoriesPriceDetailedBR AccessoriesPriceDetailedTAX "
    "AccessoriesPriceExcludedNE AccessoriesPriceExcludedBR AccessoriesPriceExcludedTAX "
    "AccessoriesPriceFullNE AccessoriesPriceFullBR AccessoriesPriceFullTAX RegVatPriceNE RegVatPriceBR "
    "Sell_Invoice_Number Purc_Invoice_Number ";

// The deal's values as they stand, columns named as the lower-case base names.
const QString kNdBaseSource = QStringLiteral(
    "select o.own_order_number ownordernumber, o.factory_order_number factoryordernumber, "
    "nvl(:contract, o.contract_number) contractnumber, o.precontract_date precontractdate, "
    "o.contract_date contractdate, o.expected_release_date expectedreleasedate, "
    // A contract runs for the days the installation sets from its signing; without the
    // setting it has no end.
    "datetime(o.contract_date, '+' || (select num_value from system_params where code = "
    "'ncar_contract_expiry_days') || ' day') contractexpirydate, "
    // A rate the deal fixed is "Fix"; none (or 0) means the day's rate.
    "case when nvl(o.sell_currency_rate, 0) = 0 then 'Napi' else 'Fix' end sell_currency_rate_type, "
    "case when nvl(o.purc_currency_rate, 0) = 0 then 'Napi' else 'Fix' end purc_currency_rate_type, "
    "case when nvl(o.reg_vat_currency_rate, 0) = 0 then 'Napi' else 'Fix' end reg_vat_currency_rate_type, "
    "o.expected_arrival_date ncarexpectedarrivaldate, o.memo memo, o.invoicing_memo invoicing_memo, "
    "(select nvl(displayname, username) from users where user_id = o.administrator_usr_id) "
    "administrator_usr_name, "
    "(select nvl(displayname, username) from users where user_id = nvl(o.contract_dealer_usr_id, "
    "o.precontract_dealer_usr_id)) contractuser, "
    ":cur currentuser, sysdate currentdate, o.color_code colorcode, o.model_code modelcode, o.order_code "
    "ordercode, "
    "o.sell_currency_rate sell_currency_rate, o.fin_credit_amount fin_credit_amount, "
    "o.fin_self_source_percent fin_self_source_percent, o.fin_self_source_amount fin_self_source_amount, "
    "o.fin_amount_per_month fin_amount_per_month, o.fin_duration fin_duration, o.fin_memo fin_memo, "
    "o.fin_contract_number fin_contract_number, o.fin_contract_date fin_contract_date, "
    "o.fin_commission_percent fin_commission_percent, o.fin_commission_amount fin_commission_amount, "
    "o.ins_tpi_contract_number ins_tpi_contract_number, o.ins_casco_contract_number "
    "ins_casco_contract_number, "
    "o.ins_memo ins_memo, o.release_planned_date release_planned_date, o.release_memo release_memo, "
    "o.car_key_identificator car_key_identificator, o.km_when_purchasing km_when_purchasing, "
    "o.km_when_selling km_when_selling, o.tarolasi_kodszam tarolasi_kodszam, o.tarolasi_lokator "
    "tarolasi_lokator, "
    "o.list_price_full_ne listpricefullne, o.list_price_full_br listpricefullbr, "
    "o.list_price_full_br - o.list_price_full_ne listpricefulltax, "
    "nvl(o.list_price_base_ne, o.list_price_full_ne) listpricebasene, "
    "nvl(o.list_price_base_br, o.list_price_full_br) listpricebasebr, "
    "nvl(o.list_price_base_br, o.list_price_full_br) - nvl(o.list_price_base_ne, o.list_price_full_ne) "
    "listpricebasetax, "
    // The price offered: the contracted one, else the sale price with its discounts.
    "nvl(o.contract_price_br, nvl(o.sell_price_full_br, o.list_price_full_br)) sellpricefullbr, "
    "o.deposit_price_precontract_br depositpriceprecontractbr, "
    "o.discount_percentage_dealer discountpercentagedealer, o.discount_percentage_action "
    "discountpercentageaction, "
    "o.discount_percentage_fleet discountpercentagefleet, o.discount_price_full_ne discountpricefullne, "
    "o.discount_price_full_br discountpricefullbr, o.discount_price_dealer_ne discountpricedealerne, "
    "o.discount_price_dealer_br discountpricedealerbr, o.discount_price_action_ne discountpriceactionne, "
    "o.discount_price_action_br discountpriceactionbr, o.discount_price_fleet_ne discountpricefleetne, "
    "o.discount_price_fleet_br discountpricefleetbr, "
    "o.gate_release_date gatereleasedate, "
    "o.sell_tax_value sell_tax_value, "
    "o.fin_send_to_financier_date fin_send_to_financier_date, "
    "o.fin_credit_payment_date fin_credit_payment_date, "
    "o.fin_missing_doc_wait_date fin_missing_doc_wait_date, "
    "o.fin_missing_doc_notify_date fin_missing_doc_notify_date, "
    "o.fin_missing_doc_done_date fin_missing_doc_done_date, "
    "o.fin_acceptance_wait_date fin_acceptance_wait_date, "
    "o.fin_acceptance_done_date fin_acceptance_done_date, "
    "o.fin_acceptance_notify_date fin_acceptance_notify_date, "
    "o.ins_tpi_self_contract ins_tpi_self_contract, "
    "o.ins_tpi_new_entrant ins_tpi_new_entrant, "
    "o.ins_tpi_old_entrant ins_tpi_old_entrant, "
    "o.ins_tpi_parallel ins_tpi_parallel, "
    "o.ins_tpi_prev_lic_plate_number ins_tpi_prev_lic_plate_number, "
    "o.ins_tpi_prev_policy_number ins_tpi_prev_policy_number, "
    "o.ins_tpi_amount_per_year ins_tpi_amount_per_year, "
    "o.ins_tpi_amount_initial ins_tpi_amount_initial, "
    "o.ins_tpi_commission_percent ins_tpi_commission_percent, "
    "o.ins_tpi_commission_amount ins_tpi_commission_amount, "
    "o.ins_tpi_contract_date ins_tpi_contract_date, "
    "o.ins_casco_self_contract ins_casco_self_contract, "
    "o.ins_casco_no_casco ins_casco_no_casco, "
    "o.ins_casco_self_source_percent ins_casco_self_source_percent, "
    "o.ins_casco_self_source_amount ins_casco_self_source_amount, "
    "o.ins_casco_amount_per_year ins_casco_amount_per_year, "
    "o.ins_casco_amount_initial ins_casco_amount_initial, "
    "o.ins_casco_commission_percent ins_casco_commission_percent, "
    "o.ins_casco_commission_amount ins_casco_commission_amount, "
    "o.ins_casco_contract_date ins_casco_contract_date, "
    "o.vhc_documents_done_date vhc_documents_done_date, "
    "o.vhc_documents_notify_date vhc_documents_notify_date, "
    "o.vhc_licence_done_date vhc_licence_done_date, "
    "o.vhc_licence_notify_date vhc_licence_notify_date, "
    "o.vhc_green_card_done_date vhc_green_card_done_date, "
    "o.vhc_green_card_notify_date vhc_green_card_notify_date, "
    "o.vhc_genuineness_done_date vhc_genuineness_done_date, "
    "o.vhc_genuineness_notify_date vhc_genuineness_notify_date, "
    "o.vhc_office_regist_done_date vhc_office_regist_done_date, "
    "o.vhc_office_regist_notify_date vhc_office_regist_notify_date, "
    "o.vhc_installation_memo vhc_installation_memo, "
    "o.release_final_review_date release_final_review_date, "
    "o.release_schedule_date release_schedule_date, "
    "o.vehicle_property_tax_amount vehicle_property_tax_amount, "
    "o.purchase_contract_number purchasecontractnumber, "
    "o.condition_surveying_date conditionsurveyingdate, "
    "o.purchase_date purchasedate, "
    "o.consign_contract_review_date consigncontractreviewdate, "
    "o.purchase_price_br purchasepricebr, "
    "o.consign_fix_price_br consignfixpricebr, "
    "o.consign_commission_percentage consigncommissionpercentage, "
    "o.planned_price_minimal_br plannedpriceminimalbr, "
    "o.planned_price_br plannedpricebr, "
    "o.deposit_price_br depositpricebr, "
    "o.sell_price_base_ne sellpricebasene, "
    "o.sell_price_base_br sellpricebasebr, "
    "o.options_list_price_ne optionslistpricene, "
    "o.options_list_price_br optionslistpricebr, "
    "o.reg_vat_price_ne regvatpricene, "
    "o.reg_vat_price_br regvatpricebr, "
    "o.sell_price_base_br - o.sell_price_base_ne sellpricebasetax, "
    "o.options_list_price_br - o.options_list_price_ne optionslistpricetax, "
    "(select nvl(displayname, username) from users where user_id = o.release_final_review_usr_id) "
    "release_final_review_usr_name, "
    "(select nvl(displayname, username) from users where user_id = o.release_schedule_usr_id) "
    "release_schedule_usr_name, "
    "(select nvl(displayname, username) from users where user_id = o.condition_surveying_usr_id) "
    "conditionsurveyingusr, "
    "(select nvl(displayname, username) from users where user_id = o.purchase_usr_id) purchaseusr, "
    "(select cus_name from customer where cus_id = o.ins_tpi_insurer_id) ins_tpi_insurer_name, "
    "(select cus_name from customer where cus_id = o.ins_tpi_prev_insurer_id) ins_tpi_prev_insurer_name, "
    "(select cus_name from customer where cus_id = o.ins_casco_insurer_id) ins_casco_insurer_name, "
    "(select brand from ncar_brand where brand_id = o.brand_id) brand, "
    "(select model from ncar_model where model_id = o.model_id) model, "
    "(select model_year_str from ncar_model_year where model_year_id = o.model_year_id) modelyear, "
    "(select description from car_type where cartype_id = o.car_type_id) type, "
    "(select design from ncar_design where design_id = o.design_id) design, "
    "(select motortype from ncar_motortype where ncar_motortype_id = o.ncar_motortype_id) motortype, "
    "(select code from taxcode where tax_id = o.sell_tax_id) sell_tax_name, "
    "(select code from taxcode where tax_id = o.purc_tax_id) purc_tax_name, "
    "(select tax_value from taxcode where tax_id = o.purc_tax_id) purc_tax_value, "
    "(select code from taxcode where tax_id = o.reg_vat_tax_id) reg_vat_tax_name, "
    "(select tax_value from taxcode where tax_id = o.reg_vat_tax_id) reg_vat_tax_value, "
    "(select name from currency where currency_id = o.sell_currency_id) sell_currency_name, "
    "(select iso_code from currency where currency_id = o.sell_currency_id) sell_currency_code, "
    "(select name from currency where currency_id = o.purc_currency_id) purc_currency_name, "
    "(select iso_code from currency where currency_id = o.purc_currency_id) purc_currency_code, "
    "(select name from currency where currency_id = o.reg_vat_currency_id) reg_vat_currency_name, "
    "(select iso_code from currency where currency_id = o.reg_vat_currency_id) reg_vat_currency_code, "
    "(select name from currency where currency_id = o.fin_currency_id) fin_currency_name, "
    "o.carpet_desc carpet, o.purc_currency_rate purc_currency_rate, o.reg_vat_currency_rate "
    "reg_vat_currency_rate, "
    "(select sum(t.sell_price_ne) from ncar_tartozek t where t.basic_data_id = o.basic_data_id) "
    "accessoriespricefullne, "
    "(select sum(t.sell_price_br) from ncar_tartozek t where t.basic_data_id = o.basic_data_id) "
    "accessoriespricefullbr, "
    // The values the deal keeps elsewhere: the sale's invoice, the vehicle's delivery to the
    // dealer, the deal's quotation, the names of its kinds and the prices less the
    // registration tax.
    "(select max(i.perform_date) from invoice i where i.order_no = o.own_order_number and i.inv_type_id = 8 "
    "and "
    "i.stornoflag is null and i.inv_st_id is null and i.proforma is null) performdate, "
    "o.dealer_delivery_date "
    "vehiclearrivaldate, "
    "(select b.bid_number from ncar_bid b where b.bid_id = (select max(x.bid_id) from ncar_bid x where "
    "x.ncar_basic_datas_id = o.basic_data_id or x.own_order_number = o.own_order_number)) bidnumber, "
    "(select b.bid_expiry from ncar_bid b where b.bid_id = (select max(x.bid_id) from ncar_bid x where "
    "x.ncar_basic_datas_id = o.basic_data_id or x.own_order_number = o.own_order_number)) bidexpirydate, "
    "case o.sales_type when 0 then 'Készpénz' when 1 then 'Lízing' when 2 then 'Hitel' when 3 then 'Tartós "
    "bérlet' "
    "end salestype, paramsname('ACTION', null, o.action_id) action, "
    "paramsname('ACTION_SOURCE', null, o.action_source_id) actionsource, "
    // The colour chosen for the deal (its colour option), else the vehicle's own.
    "nvl((select max(p.options_name) from ncar_options_price p where p.basic_data_id = o.basic_data_id and "
    "p.options_type = 'C'), nvl((select c.description from colour c where c.colour_code = o.color_code), "
    "(select c.colour from car c where c.car_guid = o.car_guid))) color, "
    "nvl(paramsname('NCAR_GEAR', null, o.gear_id), (select g.transmission_type from ncar_gear g where "
    "g.gear_id = "
    "o.gear_id)) gear, paramsname('NCAR_DRIVE', null, o.drive_id) drive, "
    "paramsname('INSURANCE_BONUS_CLASS_TPI', null, o.ins_tpi_prev_bonus_class_id) ins_tpi_prev_bonus_class, "
    "paramsname('INSURANCE_BONUS_CLASS_TPI', null, o.ins_tpi_curr_bonus_class_id) ins_tpi_curr_bonus_class, "
    "paramsname('INSURANCE_BONUS_CLASS_CASCO', null, o.ins_casco_prev_bonus_class_id) "
    "ins_casco_prev_bonus_class, "
    "paramsname('INSURANCE_BONUS_CLASS_CASCO', null, o.ins_casco_curr_bonus_class_id) "
    "ins_casco_curr_bonus_class, "
    "paramsname('INSURANCE_PAYM_TYPE', null, o.ins_tpi_payment_type_id) ins_tpi_payment_type_name, "
    "paramsname('INSURANCE_PAYM_FREQ_TPI', null, o.ins_tpi_payment_freq_id) ins_tpi_payment_freq_name, "
    "paramsname('INSURANCE_PAYM_TYPE', null, o.ins_casco_payment_type_id) ins_casco_payment_type_name, "
    "paramsname('INSURANCE_PAYM_FREQ_CASCO', null, o.ins_casco_payment_freq_id) ins_casco_payment_freq_name, "
    "nvl(o.list_price_base_ne, o.list_price_full_ne) - nvl(o.reg_vat_price_ne, 0) "
    "listpricebasewithoutregvatne, "
    "nvl(o.list_price_base_br, o.list_price_full_br) - nvl(o.reg_vat_price_br, 0) "
    "listpricebasewithoutregvatbr, "
    "nvl(o.list_price_base_br, o.list_price_full_br) - nvl(o.reg_vat_price_br, 0) - "
    "(nvl(o.list_price_base_ne, o.list_price_full_ne) - nvl(o.reg_vat_price_ne, 0)) "
    "listpricebasewithoutregvattax, "
    "o.list_price_full_ne - nvl(o.reg_vat_price_ne, 0) listpricefullwithoutregvatne, "
    "o.list_price_full_br - nvl(o.reg_vat_price_br, 0) listpricefullwithoutregvatbr, "
    "o.list_price_full_br - nvl(o.reg_vat_price_br, 0) - (o.list_price_full_ne - nvl(o.reg_vat_price_ne, 0)) "
    "listpricefullwithoutregvattax, "
    "o.sell_price_base_ne - nvl(o.reg_vat_price_ne, 0) sellpricebasewithoutregvatne, "
    "o.sell_price_base_br - nvl(o.reg_vat_price_br, 0) sellpricebasewithoutregvatbr, "
    "o.sell_price_base_br - nvl(o.reg_vat_price_br, 0) - (o.sell_price_base_ne - nvl(o.reg_vat_price_ne, 0)) "
    "sellpricebasewithoutregvattax "
    "from vehicle_order o where o.basic_data_id = :b");

// Reads the deal as it stands now and answers it under the template names. ndWritePrintHist calls
// it to keep the result with a print, and ndReadBase calls it for entries that have no kept row. A
// new base value needs its template name in kNdBaseNames and a column with the lower-case form of
// that name in kNdBaseSource.
QJsonObject ndBaseRow(Database &db, const QJsonValue &basicDataId, const QString &contract, const QString &user)
{
    // An empty contract number is bound as null so that nvl(:contract, o.contract_number) falls
    // back to the deal's own number. The query also derives prices: a base list price of 12700
    // gross and 10000 net gives a tax of 2700. With registration tax of 1270 gross and 1000 net,
    // the prices without it are 11430 and 9000, and their tax is 2430. A missing registration tax
    // counts as 0.
    const QJsonObject live = firstRow(db, kNdBaseSource,
                                      {{"b", basicDataId},
                                       {"contract", contract.isEmpty() ? QJsonValue() : QJsonValue(contract)},
                                       {"cur", user}});
    // The row is rebuilt because the query's columns have lower-case aliases while the templates
    // ask for mixed-case names, so OwnOrderNumber is filled from ownordernumber and BRAND from
    // brand.
    QJsonObject base;
    // The loop runs over the declared names, not over the columns, so a column whose name is not
    // in kNdBaseNames does not reach the row. QJsonObject keeps no undefined values, so a name
    // without a column gets no key here.
    for (const QString &name : dotNames(kNdBaseNames))
        base.insert(name, live.value(name.toLower()));
    // For a deal that was not found the live row is empty and so is this object; telling that case
    // from a found deal is left to the callers.
    return base;
}

// The lines a print keeps: options of the vehicle's type by kind ("S" series, "E"
// extras), accessories with their invoicing kind, and the deal's discount items.
void ndKeepLines(Database &db, qint64 histId, const QJsonValue &basicDataId)
{
    // Options are found through the deal's basic_type_id, so the print keeps what is offered for
    // the vehicle's type, not a choice made on the deal. A deal without a type matches no option
    // and keeps no such lines. The option's own id becomes line_no, which ndOptions later sorts
    // by. Copying the names and prices keeps the print unchanged when the price list changes.
    execute(db,
            QStringLiteral("insert into ncar_print_hist_line (print_hist_id, list_kind, line_no, name, code, price_ne, "
                           "price_br) select :h, p.options_type, p.options_price2_id, p.options_name, p.options_code, "
                           "p.sell_price_ne, p.sell_price_br from ncar_options_price2 p, vehicle_order o "
                           "where o.basic_data_id = :b and p.basic_type_id = o.basic_type_id "
                           "and p.options_type in ('S', 'E')"),
            {{"h", histId}, {"b", basicDataId}});
    // chk_szamlara is kept as acc_kind, the value ndAccessories filters on to split the
    // accessories into included, detailed and excluded. The accessory's id becomes line_no, which
    // gives the order of adding when the list is not sorted by name.
    execute(db,
            QStringLiteral("insert into ncar_print_hist_line (print_hist_id, list_kind, line_no, name, acc_kind, "
                           "price_ne, price_br) select :h, 'A', tartozek_id, fcj_name, chk_szamlara, sell_price_ne, "
                           "sell_price_br from ncar_tartozek where basic_data_id = :b"),
            {{"h", histId}, {"b", basicDataId}});
    // Discount items marked deleted are left out at the time of the print, and an item deleted
    // later stays in the entry. Here line_no is the item's position on the deal, not an id, so
    // ndDiscounts gives the items in the deal's order.
    execute(db,
            QStringLiteral("insert into ncar_print_hist_line (print_hist_id, list_kind, line_no, name, discount, "
                           "price_ne, price_br) select :h, 'D', position, description, discount, discount_value_ne, "
                           "discount_value_br from vhc_discount where ncar_basic_data_id = :b and deleted is null"),
            {{"h", histId}, {"b", basicDataId}});
}

// Answers the option lines kept with a print. It reads only ncar_print_hist_line, so the deal or
// its price list may have changed since without any effect on the answer.
QJsonObject ndOptions(Database &db, qint64 histId, const QString &kind)
{
    // The quoted aliases are the column names the caller receives, so they must stay in this exact
    // upper-case form. The two joined columns put name and price in one text: an option "Metallic"
    // with a net price of 99.5 gives "Metallic - 99.5".
    return db.executeQuery(QStringLiteral("select name \"OPTIONS_NAME\", code \"OPTIONS_CODE\", price_ne \"PRICE_NE\", "
                                          "price_br \"PRICE_BR\", name || ' - ' || price_ne \"OPTIONS_NAME_WITH_PRICE_NE\", "
                                          "name || ' - ' || price_br \"OPTIONS_NAME_WITH_PRICE_BR\" "
                                          "from ncar_print_hist_line where print_hist_id = :h and list_kind = :k "
                                          "order by line_no"),
                           bindList({{"h", histId}, {"k", kind}}));
}

// All accessories (empty kind) or those of one invoicing kind, by name when the
// installation sorts them so, else in the order they were added.
QJsonObject ndAccessories(Database &db, qint64 histId, const QString &kind, const QString &sorting)
{
    // The sorting is compared trimmed and without regard to case, so " Name " also sorts by name.
    // Any other text, an empty one included, gives the order of line_no.
    const bool byName = sorting.trimmed().compare(QLatin1String("name"), Qt::CaseInsensitive) == 0;
    // An empty kind is bound as null, which makes ":k is null" true and lets all accessories
    // through; with kind "2" only the lines kept with acc_kind 2 remain. The sorting text itself
    // does not enter the statement: it only chooses between two fixed order clauses. When sorting
    // by name, line_no settles the order of accessories with the same name, so repeated reads
    // agree.
    return db.executeQuery(
        QStringLiteral("select name \"ACCESSORIES_NAME\", price_ne \"PRICE_NE\", price_br \"PRICE_BR\", "
                       "name || ' - ' || price_ne \"ACCESSORIES_NAME_WITH_PRICE_NE\", "
                       "name || ' - ' || price_br \"ACCESSORIES_NAME_WITH_PRICE_BR\" from ncar_print_hist_line "
                       "where print_hist_id = :h and list_kind = 'A' and (:k is null or acc_kind = :k) order by ") +
            (byName ? QStringLiteral("name, line_no") : QStringLiteral("line_no")),
        bindList({{"h", histId}, {"k", kind.isEmpty() ? QJsonValue() : QJsonValue(kind)}}));
}

// Answers the discount lines ndKeepLines stored with the print under list kind D, in the order of
// their positions.
QJsonObject ndDiscounts(Database &db, qint64 histId)
{
    // The common price columns of the line table hold the discount's values for this kind, so they
    // are renamed back to DISCOUNT_VALUE_NE and DISCOUNT_VALUE_BR. The discount column is filled
    // for D lines only.
    return db.executeQuery(QStringLiteral("select name \"DESCRIPTION\", discount \"DISCOUNT\", price_ne "
                                          "\"DISCOUNT_VALUE_NE\", price_br \"DISCOUNT_VALUE_BR\" from "
                                          "ncar_print_hist_line where print_hist_id = :h and list_kind = 'D' "
                                          "order by line_no"),
                           bindList({{"h", histId}}));
}

// WRITE_PRINT_HIST_NCAR: a document of a deal printed; a deal that does not exist
// gets no entry (-1).
QJsonObject ndWritePrintHist(Database &db, const ProcedureCall &call)
{
    // The id is taken as it was sent and passed through text() wherever it is bound, so a number
    // and a text form of the same id reach the queries alike.
    const QJsonValue basicDataId = call.value("pBASIC_DATA_ID");
    // The deal is read before anything is written. This one row shows whether the deal exists and
    // supplies the keys of the site, vehicle, user and party snapshots taken below.
    const QJsonObject order =
        firstRow(db,
                 QStringLiteral("select own_order_number, car_guid, site_id, customer_id, customer_contact_id, "
                                "financier_id, financier_contact_id, contract_dealer_usr_id, administrator_usr_id "
                                "from vehicle_order where basic_data_id = :b"),
                 {{"b", text(basicDataId)}});
    // This check has to stay ahead of dotNextHistId and the inserts, so that a blank id or an
    // unknown deal takes no history id and leaves no rows behind. The caller learns of it from the
    // -1, not from an error.
    if (order.isEmpty() || text(basicDataId).trimmed().isEmpty())
        return {{QStringLiteral("pPRINT_HIST_ID"), -1}};
    // The number sent with the call is used in two ways. The entry keeps it as sent, or null when
    // there was none, while the base row replaces a missing one with the deal's own contract
    // number.
    const QString contract = text(call.value("pCONTRACT_NUMBER"));
    // The caller's name goes into the entry as print_usr_name and into the base row as
    // CurrentUser. ndReadBase relies on the first of these when it has to build the base row
    // again.
    const QString user = dotUserName(db, call.userId);
    // One id ties the whole print together: the entry, its snapshots and its lines are all stored
    // under it, so it has to be drawn before any of them is written.
    const qint64 id = dotNextHistId(db);
    // The entry itself holds only what identifies the print: the deal, the template, who printed
    // and when. The order number is copied from the deal, so it stays as it was at the print.
    execute(db,
            QStringLiteral("insert into ncar_print_hist (print_hist_id, basic_data_id, OwnOrderNumber, contractnumber, "
                           "dot_guid, dot_name, dot_code, print_usr_name, print_date) values (:i, :b, :o, :c, :g, :n, "
                           ":k, :u, sysdate)"),
            {{"i", id},
             {"b", text(basicDataId)},
             {"o", order.value(QStringLiteral("own_order_number"))},
             {"c", contract.isEmpty() ? QJsonValue() : QJsonValue(contract)},
             {"g", call.value("pDOT_GUID")},
             {"n", call.value("pDOT_NAME")},
             {"k", call.value("pDOT_CODE")},
             {"u", user}});
    // The base row is stored under role 0 and kind "ncar", the pair ndReadBase looks for. Changing
    // either value on one side only would make a new entry look like an older one, and its values
    // would then be read from the deal as it stands at the time of reading.
    dotStoreSnapshot(db, id, 0, QStringLiteral("ncar"), ndBaseRow(db, text(basicDataId), contract, user));
    // The lines are copied along with the base row so that lists and totals of a reprint come from
    // the same moment.
    ndKeepLines(db, id, text(basicDataId));
    // Reads a numeric key from the deal row fetched above, so the snapshots below need no further
    // query on the deal.
    const auto key = [&order](const char *column) { return integer(order.value(QLatin1String(column))); };
    // A snapshot is told apart by its role and kind together: role 1 is used for the site, the
    // vehicle and the customer, and only the kind separates them. A new snapshot needs a pair that
    // is still free.
    dotSnapshot(db, id, 1, QStringLiteral("site"), dotSiteSource(), dotSiteOr(db, key("site_id")));
    // The vehicle is keyed by its car_guid, which is passed on as it was read. It does not go
    // through key(), since that helper turns a value into an integer.
    dotSnapshot(db, id, 1, QStringLiteral("vehicle"), dotVehicleSource(), order.value(QStringLiteral("car_guid")));
    // User roles: 3 is the user who prints, 4 the contract's dealer and 5 the deal's
    // administrator. Role 3 comes from the call and the other two from the deal.
    dotSnapshot(db, id, 3, QStringLiteral("user"), dotUserSource(), call.userId);
    // This role takes the contract dealer alone. ContractUser in the base row is wider: there the
    // pre-contract's dealer steps in when the deal has no contract dealer.
    dotSnapshot(db, id, 4, QStringLiteral("user"), dotUserSource(), key("contract_dealer_usr_id"));
    dotSnapshot(db, id, 5, QStringLiteral("user"), dotUserSource(), key("administrator_usr_id"));
    // Buyer, buyer's contact, financier and financier's contact are all read through the customer
    // source and stored as kind "customer", so the role number is what tells them apart. Roles 3
    // and 4 are also used by the user snapshots above, which is no clash because the kind differs.
    const QList<QPair<int, const char *>> parties{{1, "customer_id"},
                                                  {2, "customer_contact_id"},
                                                  {3, "financier_id"},
                                                  {4, "financier_contact_id"}};
    for (const auto &[role, column] : parties)
        dotSnapshot(db, id, role, QStringLiteral("customer"), dotCustomerSource(), key(column));
    // The new id is what the caller passes to the history and template-data calls to read this
    // print back.
    return {{QStringLiteral("pPRINT_HIST_ID"), id}};
}

// The base row of an entry: the one kept at the print, else (older entries) the deal now.
QJsonObject ndReadBase(Database &db, qint64 histId, bool keptOnly)
{
    // The row is looked up by the same role and kind that ndWritePrintHist stores. An empty result
    // means the entry has no kept base row, or that there is no entry with this id.
    const QJsonObject stored = firstRow(
        db, QStringLiteral("select data from dot_print_snapshot where print_hist_id = :h and role = 0 and kind = 'ncar'"),
        {{"h", histId}});
    // The kept row is stored as JSON text and is parsed back into an object here. Passing the same
    // name list as the live branch below gives both branches the same set of columns.
    if (!stored.isEmpty())
        return dotSnapshotRow(db, QJsonDocument::fromJson(text(stored.value(QStringLiteral("data"))).toUtf8()).object(),
                              dotNames(kNdBaseNames), true);
    // ndTemplateData asks for kept rows only and turns this empty object into a null base, so the
    // combined answer does not present present-day values as those of the print.
    if (keptOnly)
        return {};
    // The contract number and the user name are taken from the entry, so these two still belong to
    // the print even when the rest is read live. A deal that has been repriced since shows its new
    // price here, and CurrentDate is the day of reading.
    const QJsonObject entry = firstRow(
        db, QStringLiteral("select basic_data_id, contractnumber, print_usr_name from ncar_print_hist where print_hist_id = :h"),
        {{"h", histId}});
    // The last argument tells whether there is a row to answer: it is true for a kept row above,
    // and here it depends on the entry having been found. An unknown history id is thus not
    // treated like an entry whose values happen to be empty.
    return dotSnapshotRow(db,
                          ndBaseRow(db, entry.value(QStringLiteral("basic_data_id")),
                                    text(entry.value(QStringLiteral("contractnumber"))),
                                    text(entry.value(QStringLiteral("print_usr_name")))),
                          dotNames(kNdBaseNames), !entry.isEmpty());
}

// The combined template data: what this server assembles itself (the base row where it
// was kept, the lines); the site, vehicle, user and party snapshots are left to their
// own calls.
QJsonObject ndTemplateData(Database &db, qint64 histId)
{
    // Each part is fetched by the same helper that serves its separate call, so the combined and
    // the single answers are built by the same queries.
    QJsonObject data;
    const QJsonObject base = ndReadBase(db, histId, true);
    // The key is written even when no base row was kept, with a null value, so the caller can tell
    // "not kept" from a row of values. The lists below are filled in either case.
    data.insert(QStringLiteral("base"), base.isEmpty() ? QJsonValue() : QJsonValue(base));
    // S and E are the two option kinds ndKeepLines copies.
    data.insert(QStringLiteral("series_list"), ndOptions(db, histId, QStringLiteral("S")));
    data.insert(QStringLiteral("extras_list"), ndOptions(db, histId, QStringLiteral("E")));
    // The empty kind asks for all accessories, so an accessory can appear here and again in one of
    // the three lists below. The empty sorting means line_no order; sorting by name is available
    // only through the separate accessories call, which takes it as a parameter.
    data.insert(QStringLiteral("accessories_list"), ndAccessories(db, histId, QString(), QString()));
    // The kinds 1, 2 and 3 are values of chk_szamlara as kept with the print: included, detailed
    // and excluded. An accessory with any other value, or with none, is found only in the full
    // list above.
    data.insert(QStringLiteral("accessories_list_included"), ndAccessories(db, histId, QStringLiteral("1"), QString()));
    data.insert(QStringLiteral("accessories_list_detailed"), ndAccessories(db, histId, QStringLiteral("2"), QString()));
    data.insert(QStringLiteral("accessories_list_excluded"), ndAccessories(db, histId, QStringLiteral("3"), QString()));
    data.insert(QStringLiteral("discounts_list"), ndDiscounts(db, histId));
    return data;
}

// Looks up the category and the WERS text kept for a deal. The query is keyed by the deal, not by
// a print, so it can be called before anything has been printed.
QJsonObject ndWers(Database &db, const ProcedureCall &call)
{
    // This parameter name is partly in lower case, unlike the pBASIC_DATA_ID of the print call,
    // and the answer's names follow the same style.
    const QJsonObject row = firstRow(db, QStringLiteral("select cat_id, wers from ncar_wltp_wers where basic_data_id = :b"),
                                     {{"b", text(call.value("pbasic_data_id"))}});
    // When the deal has no row, both values are undefined and QJsonObject does not keep them, so
    // the answer has neither name rather than an error.
    return {{QStringLiteral("pcat_id"), row.value(QStringLiteral("cat_id"))},
            {QStringLiteral("pwers"), row.value(QStringLiteral("wers"))}};
}

// One list drives the whole WLTP insert: each name serves as table column, as bind name and, with
// a leading "p", as the procedure's parameter. Adding a value here therefore needs a column of the
// same name in ncar_print_hist_wltp and a caller that sends the matching parameter.
const char *const kNdWltpColumns = "NEDC_CO2_COMBINED NEDC_CO2_URBAN NEDC_CO2_EXTRA_URBAN WLTP_FE_OVERALL WLTP_FE_LOW "
                                   "WLTP_FE_MEDIUM WLTP_FE_HIGH WLTP_FE_EXTRA_HIGH WLTP_CO2_OVERALL WLTP_CO2_LOW "
                                   "WLTP_CO2_MEDIUM WLTP_CO2_HIGH WLTP_CO2_EXTRA_HIGH";

// write_ncar_wltp_for_print: the values of an existing entry; parameters not sent stay empty.
QJsonObject ndWriteWltp(Database &db, const ProcedureCall &call)
{
    // The values belong to a print, not to the deal, so two prints of one deal can hold different
    // WLTP values.
    const qint64 histId = integer(call.value("pPRINT_HIST_ID"));
    // The entry is checked before the delete, so a wrong id ends in an error and changes nothing.
    // The constant column only serves to make the row non-empty when the entry exists.
    if (firstRow(db, QStringLiteral("select 1 x from ncar_print_hist where print_hist_id = :h"), {{"h", histId}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: No such print history entry"), -20001);
    // Deleting first makes a repeated call replace the earlier values instead of adding a second
    // row. It also means a repeated call must send the full set: a value sent the first time and
    // left out the second is gone.
    execute(db, QStringLiteral("delete from ncar_print_hist_wltp where print_hist_id = :h"), {{"h", histId}});
    // The columns, placeholders and binds start with the history id and then grow together in the
    // loop. They have to stay in step, since the statement pairs columns and placeholders by
    // position.
    QStringList columns{QStringLiteral("print_hist_id")}, values{QStringLiteral(":h")};
    // The binds are collected as name and value pairs first and turned into the JSON form that
    // executeSql takes afterwards.
    QList<QPair<QString, QJsonValue>> binds{{QStringLiteral("h"), histId}};
    // The column names are the server's own constants.
    for (const QString &column : dotNames(kNdWltpColumns)) {
        // For WLTP_FE_LOW the three steps add the column WLTP_FE_LOW, the placeholder :WLTP_FE_LOW
        // and a bind of that name holding the parameter pWLTP_FE_LOW.
        columns << column;
        values << QLatin1Char(':') + column;
        // The temporary QByteArray made by toLatin1() lives until the end of the full expression,
        // so the pointer given to call.value() is valid for the length of that call.
        binds << qMakePair(column, call.value(("p" + column).toLatin1().constData()));
    }
    QJsonArray bound;
    for (const auto &[name, value] : binds)
        bound.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    // Only the fixed column names are joined into the statement; the values sent by the caller go
    // in through the binds. With 13 WLTP names and the history id, the row has 14 columns.
    db.executeSql(QStringLiteral("insert into ncar_print_hist_wltp (") + columns.join(QStringLiteral(", ")) +
                        QStringLiteral(") values (") + values.join(QStringLiteral(", ")) + QLatin1Char(')'),
                  bound);
    // The procedure has no output parameters, so success is an empty answer and failure is the
    // exception.
    return {};
}

// Gives the deal templates their texts, one string per line. The names in braces are placeholders:
// those such as {SellPriceFullBR} or {BidNumber} are names from kNdBaseNames, while the {Ncar...}
// ones for the seller, the buyer and the chassis number are not part of the base row. A
// placeholder with the ending _LONGFORMAT stands where the sentence gives the amount again after
// "azaz".
void ndSeedTemplates(FileStore &files)
{
    // The company text has no label of its own because its role changes with the document: it
    // follows "Eladó:" in the two contracts, "Átadó:" in the handover record and "Ajánlattevő:" in
    // the bids.
    const QString company = QStringLiteral("{OwnCompanyName}, {NcarSCegIrszam} {NcarSCegVaros}, {NcarSCegUtca}, "
                                           "adószám: {NcarSCegAdoszam}");
    // The buyer and vehicle lines are the same in all five documents, so a change to either text
    // alters every one of them.
    const QString buyer = QStringLiteral("Vevő: {NcarVevoNev}, {NcarVevoIrszam} {NcarVevoVaros}, {NcarVevoUtca}");
    // No parentheses around the model year: a car without one would print "()".
    const QString vehicle = QStringLiteral("Gépjármű: {Brand} {Model}, modellév: {ModelYear}, szín: {Color}, "
                                           "alvázszám: {NcarAlvazszam}");
    // The pre-contract is identified by the order number, not by a contract number. It names the
    // full list price and the pre-contract deposit, which is a separate column from the deal's
    // ordinary deposit.
    const QStringList precontract{
        QStringLiteral("ELŐSZERZŐDÉS – {OwnOrderNumber}"), QStringLiteral("Eladó: ") + company, buyer, vehicle,
        QStringLiteral("Listaár: {ListPriceFullBR} Ft; előleg: {DepositPricePrecontractBR} Ft, azaz "
                       "{DepositPricePrecontractBR_LONGFORMAT} forint."),
        QStringLiteral("Tartozékok: {AccessoriesListNameWithPriceBR}"),
        QStringLiteral("Kelt: {NcarSCegVaros}, {CurrentDate} – Értékesítő: {ContractUser}")};
    // The price printed here is the contracted one, else the full sale price, else the full list
    // price. With no contracted price, a sale price of 9800 and a list price of 10500, the
    // contract shows 9800. {CurrentUser} is the user who printed, while the pre-contract names
    // {ContractUser}.
    const QStringList contract{
        QStringLiteral("ADÁSVÉTELI SZERZŐDÉS – {ContractNumber}"), QStringLiteral("Eladó: ") + company, buyer, vehicle,
        QStringLiteral("Vételár: {SellPriceFullBR} Ft, azaz {SellPriceFullBR_LONGFORMAT} forint."),
        QStringLiteral("Engedmények: {DiscountListDescription}"),
        QStringLiteral("Tartozékok: {AccessoriesListNameWithPriceBR}"),
        QStringLiteral("Kelt: {NcarSCegVaros}, {CurrentDate} – Ügyintéző: {CurrentUser}")};
    // The handover record carries no prices. Its date is the expected release date of the deal,
    // not the separate planned release date that the base row also holds.
    const QStringList release{QStringLiteral("ÁTADÁS-ÁTVÉTELI JEGYZŐKÖNYV – {OwnOrderNumber}"),
                              QStringLiteral("Átadó: ") + company, buyer, vehicle,
                              QStringLiteral("Tervezett átadás: {ExpectedReleaseDate}"),
                              QStringLiteral("Kelt: {NcarSCegVaros}, {CurrentDate} – Ügyintéző: {CurrentUser}")};
    // The number and the expiry date come from the same bid, the one with the highest id among
    // those linked to the deal by its id or its order number. The base list price falls back to
    // the full list price when the deal has no base price.
    const QStringList grossBid{QStringLiteral("ÁRAJÁNLAT – {BidNumber}"), QStringLiteral("Ajánlattevő: ") + company,
                               buyer, vehicle,
                               QStringLiteral("Alap listaár: {ListPriceBaseBR} Ft (nettó {ListPriceBaseNE} Ft)"),
                               QStringLiteral("Ajánlati ár: {SellPriceFullBR} Ft, azaz {SellPriceFullBR_LONGFORMAT} "
                                              "forint."),
                               QStringLiteral("Érvényes: {BidExpiryDate} – Értékesítő: {CurrentUser}")};
    // The net bid gives net amounts followed by "+ ÁFA" and has no amount in words. Its offer is
    // the net base sale price, which is read straight from the deal and has no fallback to another
    // price.
    const QStringList netBid{QStringLiteral("ÁRAJÁNLAT – {BidNumber}"), QStringLiteral("Ajánlattevő: ") + company,
                             buyer, vehicle, QStringLiteral("Alap listaár: nettó {ListPriceBaseNE} Ft + ÁFA"),
                             QStringLiteral("Ajánlati ár: nettó {SellPriceBaseNE} Ft + ÁFA"),
                             QStringLiteral("Érvényes: {BidExpiryDate} – Értékesítő: {CurrentUser}")};
    // The list hands over pointers to the local texts above, so they have to stay alive until the
    // call returns. The keys say which template a text belongs to; pairing a key with another list
    // would put the wrong document behind that template.
    dotSeedTextTemplates(files, {{"G24A0000000000000000000000002401", &precontract},
                                 {"G24A0000000000000000000000002402", &contract},
                                 {"G24A0000000000000000000000002403", &release},
                                 {"G24A0000000000000000000000002406", &grossBid},
                                 {"G24A0000000000000000000000002407", &netBid}});
}

// Connects the functions above to the server: the three procedures are called by name through the
// database, the five history readers as remote methods. It ends by seeding the template texts.
void setupFordDealDocuments(AppServer &server)
{
    // The lambdas below capture this reference and run long after the function has returned. That
    // works because they refer to the server's own database object, which therefore has to outlive
    // the registered methods.
    Database &db = server.database();
    // Either right is enough, so a user who may only view deals can still record a print. The same
    // rule holds for the WLTP values written for a print.
    db.registerProcedure(QStringLiteral("WRITE_PRINT_HIST_NCAR"), anyRightOf({"ncar_func_view", "ncar_func_edit"}), &ndWritePrintHist);
    // This one only reads, so it is open to any user as a lookup, as are the history methods
    // below.
    db.registerProcedure(QStringLiteral("get_ncar_wers_for_wltp"), anyUser(AnyUser::Lookup), &ndWers);
    db.registerProcedure(QStringLiteral("write_ncar_wltp_for_print"), anyRightOf({"ncar_func_view", "ncar_func_edit"}), &ndWriteWltp);
    // Adds the common prefix and access rule to a method name, so the calls below give only what
    // differs. The helper holds the server by reference and is used within this function only.
    const auto method = [&server](const char *name, std::function<QJsonValue(const QJsonArray &)> answer) {
        // The answer function is captured by copy, because the parameter it came in is gone once
        // the helper returns while the registered method keeps running. The request context is not
        // needed by these readers and is dropped here.
        server.registerMethod(QStringLiteral("PrintTemplateInterface.") + QLatin1String(name), anyUser(AnyUser::Lookup),
                              [answer](RpcContext &, const QJsonArray &p) { return answer(p); });
    };
    // The parameters are positional, and the first one is the history id in all five methods.
    method("get_print_template_data_new_vehicle",
           [&db](const QJsonArray &p) { return QJsonValue(ndTemplateData(db, integer(p.at(0)))); });
    // Unlike the combined call, this one passes false for keptOnly, so an entry without a kept
    // base row is answered from the deal as it stands now.
    method("get_template_print_history_ncar",
           [&db](const QJsonArray &p) { return QJsonValue(ndReadBase(db, integer(p.at(0)), false)); });
    // The second parameter is the option kind, S or E, and is matched as sent.
    method("get_template_print_history_ncar_options",
           [&db](const QJsonArray &p) { return QJsonValue(ndOptions(db, integer(p.at(0)), text(p.at(1)))); });
    // The second parameter is the invoicing kind, empty for all accessories, and the third is the
    // sorting, where "name" sorts by name.
    method("get_template_print_history_ncar_accessories", [&db](const QJsonArray &p) {
        return QJsonValue(ndAccessories(db, integer(p.at(0)), text(p.at(1)), text(p.at(2))));
    });
    method("get_template_print_history_ncar_discounts",
           [&db](const QJsonArray &p) { return QJsonValue(ndDiscounts(db, integer(p.at(0)))); });
    // The texts go to the server's file store rather than to the database used above.
    ndSeedTemplates(server.files());
}

} // namespace

// Constructing this object at namespace scope ties the area's name to its setup function, so no
// other code has to call setupFordDealDocuments, which is local to this source, by name.
const AreaRegistration fordDealDocumentsArea("interfaces.ford_deal_documents", &setupFordDealDocuments);

} // namespace qiro::server
